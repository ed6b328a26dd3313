// The result print command on a model database made by the test: the limits the dialog update
// puts (0.8 and 0.5 at first, a "Between" print's limits kept for the next update), the
// updates of the list and of the Display dialog and the refusals of a print. The prints
// themselves are tested through the program.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "application/prints/result_prints.h"
#include "common/environment_test_support.h"
#include "fatigue/check/run_record.h"
#include "fatigue/results/result_model.h"
#include "fatigue/results/run_state.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::application {
namespace {

namespace ft = kalbro::fatigue::test;
namespace et = kalbro::environment::testing;

class PrintCommand : public ft::ResultModel {
protected:
    void SetUp() override {
        ResultModel::SetUp();
        fatigue::TheRunState().CheckKind = "ELEMENT ";
        fatigue::TheRunState().WnlSectorOption = 1;
    }
    // A fatigue run of that name (no results).
    void Run(const char* name) {
        fatigue::RunRecordFields run;
        run.name = name;
        run.type = "FATIGUE";
        run.code = "SPECTRAL";
        run.checkPosition = "STRS-PNT";
        run.designLife = 20.0f;
        run.failLevel = 1.0f;
        std::int32_t st = 0;
        fatigue::KBRUNR("PUT", run, st);
        ASSERT_EQ(st, 0) << et::Messages::Text();
    }
    static int Call(std::string action) {
        int status = -9;
        KBPRIU(action, status);
        return status;
    }
    static float Real(const char* key) {
        float value = -1.0f;
        int st = 0;
        ui::XSGREA(key, value, st);
        return st == 0 ? value : -99.0f;
    }
    static void Choose(const char* key, const char* value) {
        int st = 0;
        ui::XSPALT(key, value, st);
    }
    static void Put(const char* key, float value) {
        int st = 0;
        ui::XSPREA(key, value, st);
    }
};

TEST_F(PrintCommand, TheFirstUpdatePutsTheDefaultLimitsAndABetweenPrintIsKept) {
    Run("R1");
    et::Messages::Clear();
    EXPECT_EQ(Call("Pri+Fcf+Upd"), 0) << et::Messages::Text();
    EXPECT_FLOAT_EQ(Real("Above"), 0.8f);
    EXPECT_FLOAT_EQ(Real("Maximum"), 0.8f);
    EXPECT_FLOAT_EQ(Real("Below"), 0.5f);
    EXPECT_FLOAT_EQ(Real("Minimum"), 0.5f);
    // A print between 0.3 and 0.6.
    int st = 0;
    ui::XSPTXT("RunNam", "R1", st);
    Choose("Format", "Full");
    Choose("ElmPriority", "Worst Usage Factor");
    Choose("Range", "Between");
    Choose("SortUF", "Hotspots");
    Put("Minimum", 0.3f);
    Put("Maximum", 0.6f);
    Call("Pri+Fcf+Acc");
    // The next update shows the limits of that print in Minimum and Maximum; Above stays 0.8.
    Put("Minimum", 0.0f);
    Put("Maximum", 0.0f);
    EXPECT_EQ(Call("Pri+Fcf+Upd"), 0) << et::Messages::Text();
    EXPECT_FLOAT_EQ(Real("Minimum"), 0.3f);
    EXPECT_FLOAT_EQ(Real("Maximum"), 0.6f);
    EXPECT_FLOAT_EQ(Real("Above"), 0.8f);
}

TEST_F(PrintCommand, TheListUpdatePutsNoLimitsAndTheDisplayUpdateItsFlags) {
    Run("R1");
    Put("Above", 0.25f);
    EXPECT_EQ(Call("Pri+Fcf+Lst+Upd"), 0) << et::Messages::Text();
    EXPECT_FLOAT_EQ(Real("Above"), 0.25f);
    EXPECT_EQ(Call("Dis+Fcr+Upd"), 0) << et::Messages::Text();
    std::string flags(36, ' ');
    int n = 0, st = 0;
    ui::XSGTVC("SetAppFlag", flags, 12, 3, n, st);
    ASSERT_EQ(st, 0);
    // An element run: the element parameters are offered.
    EXPECT_NE(flags.find("DispElmt"), std::string::npos) << flags;
}

TEST_F(PrintCommand, APrintRefusesAModelWithoutRunsAndAnUnknownRun) {
    int st = 0;
    ui::XSPTXT("RunNam", "R1", st);
    et::Messages::Clear();
    EXPECT_EQ(Call("Pri+Fcf+Acc"), 1);
    EXPECT_NE(et::Messages::Text().find("Run name list is empty"), std::string::npos) << et::Messages::Text();
    Run("R1");
    ui::XSPTXT("RunNam", "NOSUCH", st);
    et::Messages::Clear();
    EXPECT_EQ(Call("Pri+Fcf+Acc"), 1);
    EXPECT_NE(et::Messages::Text().find("you have given does not exist. Please"), std::string::npos)
        << et::Messages::Text();
}

}  // namespace
}  // namespace kalbro::application
