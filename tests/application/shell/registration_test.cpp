/*
 * Checks what the start-up leaves in the callback registry: which names are registered and in what
 * order, which of them answer as placeholders, and what the program banner fills in. The fixture
 * starts the services with nothing handed in from above and diverts messages into a list that the
 * tests read. Most tests then call KBRGCB to fill the registry and look names up or call them
 * through it. Registry, message list and handed-in routines outlive a single test, so they are
 * reset by the fixture or by the test that changed them.
 */
#include <gtest/gtest.h>

#include <array>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "application/shell/application_start.h"
#include "application/shell/registration.h"
#include "common/banner_dates.h"
#include "environment/definitions/command_frame.h"
#include "support/callback_registry_list.h"
#include "support/messages/message_buffer.h"
#include "support/messages/module_banners.h"
#include "support/messages/support_services.h"
#include "ui/item_tree/builtin_menu.h"
#include "ui/callbacks/callback_registry.h"

namespace kalbro::application {
namespace {

std::vector<std::string>& Shown() {
    static std::vector<std::string> lines;
    return lines;
}
// Keeps only messages with code -1, without their first character and trailing blanks: " ab  " is
// stored as "ab".
void SinkAimsgs(int code, int, std::string_view text) {
    if (code != -1) return;
    // The size check keeps substr(1) from throwing on an empty text.
    std::string line(text.size() > 1 ? text.substr(1) : std::string_view{});
    while (!line.empty() && line.back() == ' ') line.pop_back();
    Shown().push_back(line);
}

class Registration : public ::testing::Test {
protected:
    // The sink goes in after the services have started, and the list is emptied last, so a test
    // sees only the lines it causes itself.
    void SetUp() override {
        support::CallbackRegistryClear(support::TheCallbackRegistry());
        KalbroStartServices(UpperFolderEntries{});
        support::SupportServices s = support::LineModeServices();
        s.AIMSGS = &SinkAimsgs;
        support::InstallSupportServices(s);
        Shown().clear();
    }
};

// Follows the registry's linked list from its first entry, so the names come out in list order.
// The pointers only look; the entries stay owned by the list.
std::vector<std::string> RegistryNames() {
    std::vector<std::string> names;
    for (auto* e = support::TheCallbackRegistry().first.get(); e != nullptr; e = e->next.get())
        names.push_back(e->name);
    return names;
}

TEST_F(Registration, TheTableHoldsSixtyNamesInItsOrder) {
    const auto& table = RegistrationTable();
    ASSERT_EQ(table.size(), 60u);
    EXPECT_EQ(table.front(), "VERSION_0");
    EXPECT_EQ(table[18], "VERSION_18");
    EXPECT_EQ(table[19], "TVCHAF");
    EXPECT_EQ(table.back(), "KBSBMDefPar");
    // Compares every pair, since a name listed twice would make a lookup by name ambiguous.
    for (std::size_t i = 0; i < table.size(); ++i)
        for (std::size_t j = i + 1; j < table.size(); ++j) EXPECT_NE(table[i], table[j]);
}

TEST_F(Registration, EveryNameResolvesInOrderAndTheSecondSetCommandReplacesTheFirst) {
    KBRGCB();
    const std::vector<std::string> got = RegistryNames();
    // Banners of modules not in the program (drawing, response statistics, settings library)
    // and positions 17 and 18 are not registered.
    std::vector<std::string> expected;
    for (const std::string& n : RegistrationTable()) {
        if (n == "VERSION_2" || n == "VERSION_5" || n == "VERSION_6" || n == "VERSION_17" || n == "VERSION_18")
            continue;
        expected.push_back(n);
    }
    // These names are not taken from the table and follow it in the registry. Comparing whole
    // vectors checks the order too, and a missing or extra entry fails.
    expected.push_back("DACSET");
    for (const char* n : {"EFCASS", "EFCCRE", "EFCDEL", "EFCDIS", "EFCPRI", "EFCLST"}) expected.push_back(n);
    EXPECT_EQ(got, expected);
    for (const std::string& n : expected) {
        // std::monostate is the variant's empty state, so a name that resolves must hold some
        // other alternative.
        const support::CallbackRoutine r = ui::KxCbkFindRoutine(n.c_str());
        EXPECT_FALSE(std::holds_alternative<std::monostate>(r)) << n;
        EXPECT_EQ(support::CuNameTableFind(n.c_str())->kind, 1) << n;
    }
    // The environment's callbacks are its own routines, not placeholders.
    const std::vector<std::string> placeholders = PlaceholderCommands();
    for (const char* n : {"EFCASS", "EFCCRE", "EFCDEL", "EFCDIS", "EFCPRI", "EFCLST"}) {
        EXPECT_EQ(std::count(placeholders.begin(), placeholders.end(), n), 0) << n;
        // get_if gives null when the variant holds another signature, so this also pins the kind
        // of routine that is stored.
        EXPECT_NE(std::get_if<support::CallbackTextStatus>(&support::CuNameTableFind(n)->routine), nullptr) << n;
    }
    EXPECT_EQ(support::CuNameTableFind("EFCDEL")->routine,
              support::CallbackRoutine(support::CallbackTextStatus(&environment::EFCDEL)));
    EXPECT_EQ(std::string(support::CuQueryRoutine("VERSION_3", "P").get()), "MORSKA");
    EXPECT_EQ(std::string(support::CuQueryRoutine("VERSION_3", "S").get()), "Environment and Fatigue module");
    EXPECT_EQ(std::string(support::CuQueryRoutine("VERSION_3", "V").get()), "D3.5-5");
}

TEST_F(Registration, EveryRoutineTheBuiltInMenuNamesIsRegistered) {
    // A name the menu text calls that no one registered would only show when the user picks the
    // item; after the start-up every one of them must resolve.
    KBRGCB();
    // The second group is the routine name: "CbkAcc KBPRIF" yields KBPRIF. The set keeps one copy
    // of a name that several items call.
    const std::regex callback(R"(Cbk(Upd|Acc|Fil|Hlp|Ech|Pck)\s+([A-Za-z_][A-Za-z0-9_]*))");
    std::set<std::string> named;
    for (const std::string& line : ui::KxBuiltInFrameText())
        for (std::sregex_iterator m(line.begin(), line.end(), callback), end; m != end; ++m)
            named.insert((*m)[2].str());
    // Guards the loop below: if the pattern stopped matching the menu text, the set would be empty
    // and the loop would pass without checking anything.
    for (const char* expected : {"KBINIT", "KBEXIT", "KBRESF", "KBPRIF", "DACSET", "KBDISP"})
        EXPECT_TRUE(named.count(expected)) << expected << " is not in the menu text";
    for (const std::string& n : named) {
        const support::CallbackRoutine r = ui::KxCbkFindRoutine(n.c_str());
        EXPECT_FALSE(std::holds_alternative<std::monostate>(r)) << n;
    }
}

TEST_F(Registration, PlaceholdersWarnWithTheActionAndAnswerOne) {
    KBRGCB();
    const std::vector<std::string> placeholders = PlaceholderCommands();
    EXPECT_FALSE(placeholders.empty());
    EXPECT_EQ(std::count(placeholders.begin(), placeholders.end(), "KBINIT"), 0);
    ASSERT_EQ(std::count(placeholders.begin(), placeholders.end(), "KBDVTF"), 1);
    // The result display is handed in from above; without it its name answers as a placeholder.
    EXPECT_EQ(std::count(placeholders.begin(), placeholders.end(), "KBDISP"), 1);
    // Status starts at 0 and the list is emptied on each pass, so the 1 and the first line shown
    // both come from the routine just called.
    for (const char* routine : {"KBDVTF", "KBDISP"}) {
        std::string action = "Dis+Fcr+Acc   ";
        int status = 0;
        Shown().clear();
        ui::KxCbkCallRoutine(routine, action.data(), status);
        EXPECT_EQ(status, 1) << routine;
        ASSERT_FALSE(Shown().empty()) << routine;
        EXPECT_EQ(Shown().front(), "  ** WARNING - This functionality is not implemented ACTION=Dis+Fcr+Acc");
    }
}

// Answers 42, which can't be mistaken for the 1 of a placeholder.
void Handed(std::span<char>, int& status) { status = 42; }

TEST_F(Registration, AHandedInRoutineTakesThePlaceOfItsPlaceholder) {
    // A name that is not known is refused with false. The known one is handed in before KBRGCB,
    // which then registers it instead of the placeholder.
    EXPECT_FALSE(SetCommandRoutine("NOSUCH", &Handed));
    ASSERT_TRUE(SetCommandRoutine("KBPRIU", &Handed));
    KBRGCB();
    std::string action = "Pri+Run+Acc";
    int status = 0;
    ui::KxCbkCallRoutine("KBPRIU", action.data(), status);
    EXPECT_EQ(status, 42);
    const std::vector<std::string> placeholders = PlaceholderCommands();
    EXPECT_EQ(std::count(placeholders.begin(), placeholders.end(), "KBPRIU"), 0);
    // Handing in null brings the placeholder back without another KBRGCB, and leaves the commands
    // as later tests expect them.
    SetCommandRoutine("KBPRIU", nullptr);
    const std::vector<std::string> back = PlaceholderCommands();
    EXPECT_EQ(std::count(back.begin(), back.end(), "KBPRIU"), 1);
}

// Length of the caller's date field, and how many characters of the 11-character date fit into it.
struct DateCase {
    std::size_t length;
    std::size_t expectedLength;
};

TEST_F(Registration, ProgramBannerFieldsAndTheDateCutToItsField) {
    // An exact fit, a longer field that is padded with blanks, and a shorter one that gets only
    // the first 6 characters.
    for (const DateCase c : {DateCase{11, 11}, DateCase{20, 11}, DateCase{6, 6}}) {
        std::array<char, 20> name{}, version{}, update{};
        std::array<char, 255> subtitle{};
        std::array<char, 100> remarks{};
        // Filled with '?', so a position the banner leaves unwritten fails the comparisons below.
        std::vector<char> date(c.length, '?');
        VERSION_0(name, subtitle, version, update, remarks, date);
        EXPECT_EQ(std::string(name.data(), name.size()), "KALBRO" + std::string(14, ' '));
        EXPECT_EQ(std::string(subtitle.data(), 37), "Postprocessor for stochastic fatigue ");
        // The text takes 37 of the 255 characters, and the other 218 must be blanks, not zeros.
        EXPECT_EQ(std::string(subtitle.data() + 37, 218), std::string(218, ' '));
        EXPECT_EQ(std::string(version.data(), 6), "4.1-02");
        EXPECT_EQ(std::string(update.data(), update.size()), std::string(20, ' '));
        EXPECT_EQ(std::string(remarks.data(), remarks.size()), std::string(100, ' '));
        // A second call with a field of exactly 11 characters gives the full date to compare the
        // cut or padded one with.
        std::array<char, 11> full{};
        VERSION_0(name, subtitle, version, update, remarks, full);
        ASSERT_TRUE(testing_dates::IsBannerDate(std::string_view(full.data(), full.size())))
            << std::string(full.data(), full.size());
        const std::string dd(date.begin(), date.end());
        EXPECT_EQ(dd.substr(0, c.expectedLength), std::string(full.data(), c.expectedLength));
        if (c.length > 11) {
            // For the field of 20 characters this checks the last 9.
            EXPECT_EQ(dd.substr(11), std::string(c.length - 11, ' '));
        }
    }
}

}  // namespace
}  // namespace kalbro::application
