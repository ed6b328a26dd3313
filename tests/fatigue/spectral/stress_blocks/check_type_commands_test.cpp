// The check-type selection and the stress-block getters on a new model database.
#include "fatigue/spectral/stress_blocks/check_type_commands.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "common/environment_test_support.h"
#include "database/settings_store.h"

namespace kf = kalbro::fatigue;
namespace kd = kalbro::database;
namespace et = kalbro::environment::testing;

namespace {

// Sends action codes to the check-type routines as a menu would and looks at three results: the
// returned status, the messages and the settings stored in the model database. The fixture creates
// a new model with default settings for each test, Call runs a routine on an action, and Setting
// reads a text setting back without its trailing blanks. Settings persist within a test, so each
// action starts from what the previous one left. The last test runs without a model.
std::string Setting(std::string_view key) {
    std::array<char, kd::kSettingTextLength> text{};
    text.fill(' ');
    kd::DAGETC(key, text);
    std::string v(text.data(), text.size());
    while (!v.empty() && (v.back() == ' ' || v.back() == '\0')) v.pop_back();
    return v;
}

// The action is taken by value because the routines want a span of writable characters. The preset
// -9 is returned if the routine sets no status, and no test expects it.
int Call(void (*routine)(std::span<char>, int&), std::string action) {
    int status = -9;
    routine(std::span<char>(action.data(), action.size()), status);
    return status;
}

class CheckTypeCommands : public ::testing::Test {
protected:
    void SetUp() override {
        et::ModelOptions options;
        options.installLibrary = false;
        ASSERT_EQ(et::CreateModel(temp.File("model.mdb"), options), 0) << et::Messages::Text();
        std::int32_t st = 0;
        kd::DADETC("FATIGUE CHECK", "AUTO", " ", st);
        kd::DADETC("FATIGUE CHK METH", "NONE", " ", st);
        kd::DADERC("WEIBULL SHAPE PA", 1.0f, " ", st);
        kd::DADERC("WEIBULL NUM CYCLE", 8.0f, " ", st);
        kd::DADEIC("NUM STRESS BLCKS", 20, " ", st);
        ASSERT_EQ(st, 0);
        et::Messages::Install();
        // Messages from creating the model and its settings are dropped, so a test sees just those
        // of its own calls.
        et::Messages::Clear();
    }
    // The model is closed here, before the destructor of temp, which runs after TearDown.
    void TearDown() override { et::CloseModel(); }
    et::TempDir temp;
};

}  // namespace

TEST_F(CheckTypeCommands, MethodsAndTheStochasticCheck) {
    struct Case {
        const char* action;
        const char* type;
        const char* method;
    };
    // The fourth part of the code picks the method under the deterministic check. One action
    // carries trailing blanks, which must not stop it from being recognised.
    const Case table[] = {
        {"Sel+Fat+Det+Wei+Acc", "SBM_DETERMINISTIC", "Weibull Combination"},
        {"Sel+Fat+Det+Dam+Acc", "SBM_DETERMINISTIC", "Stress Block Damage Combination"},
        {"Sel+Fat+Det+Str+Acc", "SBM_DETERMINISTIC", "Stress Block Load Combination"},
        {"Sel+Fat+Det+Max+Acc", "SBM_DETERMINISTIC", "Stress Block Max Stress"},
        {"Sel+Fat+Det+Max+Acc", "SBM_DETERMINISTIC", "Stress Block Max Stress"},  // twice: the same
        {"Sel+Fat+Det+Equ+Acc   ", "SBM_DETERMINISTIC", "Stress Block Equivalent Stress"},
        // The stochastic check can be chosen again after a stress-block method.
        {"Sel+Fat+Sto+Acc", "STOCHASTIC", "NONE"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.action);
        // Without this, the repeated row would pass on the messages of the row before it.
        et::Messages::Clear();
        EXPECT_EQ(Call(&kf::KBCLCOM, c.action), 0);
        EXPECT_EQ(Setting("FATIGUE CHECK"), c.type);
        EXPECT_EQ(Setting("FATIGUE CHK METH"), c.method);
        EXPECT_TRUE(et::Messages::Has(std::string("Fatigue check type is set to ........ : ") + c.type))
            << et::Messages::Text();
        EXPECT_TRUE(et::Messages::Has(std::string("Fatigue check method is set to ...... : ") + c.method))
            << et::Messages::Text();
    }
}

TEST_F(CheckTypeCommands, OtherActionsChangeNothing) {
    // Puts both settings at values other than the fixture's AUTO and NONE, so an action that
    // resets them to those defaults would be noticed.
    ASSERT_EQ(Call(&kf::KBCLCOM, "Sel+Fat+Det+Max+Acc"), 0);
    for (const char* action : {"Sel+Fat+Non+Acc", "Sel+Fat+STm+Acc", "Sel+Fat+Xyz+Acc"}) {
        SCOPED_TRACE(action);
        et::Messages::Clear();
        EXPECT_EQ(Call(&kf::KBCLCOM, action), 1);
        EXPECT_EQ(Setting("FATIGUE CHECK"), "SBM_DETERMINISTIC");
        EXPECT_EQ(Setting("FATIGUE CHK METH"), "Stress Block Max Stress");
        EXPECT_NE(et::Messages::Text().find("Callback to S/R SetDetMethod_Int is illegal. Action code:"),
                  std::string::npos)
            << et::Messages::Text();
    }
    // The stress-block defaults accept any other action silently; the load dialogs every one.
    et::Messages::Clear();
    // Unlike KBCLCOM, which answers an unknown action with status 1 and a message, these two
    // return 0 and print nothing.
    EXPECT_EQ(Call(&kf::KBSBMDefPar, "Def+Xyz+Acc"), 0);
    EXPECT_EQ(Call(&kf::KBDTRF, "Cre+Loa+Acc"), 0);
    EXPECT_TRUE(et::Messages::Lines().empty()) << et::Messages::Text();
}

TEST_F(CheckTypeCommands, GettersReadTheModelSettings) {
    std::int32_t blocks = 0;
    float shape = 0, cycles = 0;
    kf::KBNSBK(blocks);
    kf::KBDWSH(shape);
    kf::KBDWNC(cycles);
    EXPECT_EQ(blocks, 20);
    EXPECT_EQ(shape, 1.0f);
    EXPECT_EQ(cycles, 8.0f);
    // The settings are changed after a first read, so a getter that kept its earlier value would
    // fail below.
    kd::DACHIC("NUM STRESS BLCKS", 25);
    kd::DACHRC("WEIBULL SHAPE PA", 1.5f);
    kf::KBNSBK(blocks);
    kf::KBDWSH(shape);
    EXPECT_EQ(blocks, 25);
    EXPECT_EQ(shape, 1.5f);
}

// A plain TEST, because the fixture would open a model. FreshProgram comes first so that no
// earlier test's database counts as open; the same action returns 0 when a model exists.
TEST(CheckTypeCommandsWithoutModel, TheDatabaseNotOpenedWarning) {
    et::FreshProgram();
    et::Messages::Install();
    et::Messages::Clear();
    EXPECT_EQ(Call(&kf::KBCLCOM, "Sel+Fat+Det+Max+Acc"), 1);
    EXPECT_NE(et::Messages::Text().find("WARNING - The database containing the VQN file data has not been opened"),
              std::string::npos)
        << et::Messages::Text();
}
