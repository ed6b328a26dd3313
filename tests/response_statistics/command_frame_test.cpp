// The frame of the library's command routines: the answer to an action no branch takes, the
// directory on every way out, the not-implemented answers, the delete table and the banner.
#include <gtest/gtest.h>

#include <array>
#include <regex>
#include <string>
#include <vector>

#include "database/model_database.h"
#include "response_statistics/command_frame.h"
#include "response_statistics/default_settings.h"
#include "response_statistics/delete_command.h"
#include "rs_model_support.h"
#include "support/text_handling.h"

namespace kalbro::response_statistics {
namespace {

using namespace kalbro::database;

using Routine = void (*)(std::string_view, std::int32_t&);

// Gives each test a fresh model with the common directory, number 1, and a data set directory,
// number 2, which is current when the test starts. Current() then shows whether a routine left or
// restored the directory. The folder is a member, so it outlives TearDown, which closes the model
// inside it.
class CommandFrame : public ::testing::Test {
protected:
    void SetUp() override {
        testing::CreateCommonDirectory(folder_.File("CMD.MOD"));
        std::int32_t st = 0;
        RSKEYS(14, st);
        testing::CreateDataSetDirectory(2);
        // The tests compare the complete list of messages, so lines from the set-up must not
        // remain.
        testing::MessageLines().clear();
    }
    void TearDown() override { testing::CloseModel(); }
    static std::int32_t Current() {
        std::int32_t d = 0;
        GETDIR(d);
        return d;
    }
    testing::ScratchFolder folder_;
};

TEST_F(CommandFrame, AnActionNoBranchTakesIsIllegalAndTheDirectoryStays) {
    struct Case {
        Routine routine;
        std::string_view name, action;
    };
    // An action can fail on its object or on its last word: the next test shows TVCHAF taking
    // Cha+RVa+Acc, while the same head with Xyz or Nam is illegal here.
    const std::vector<Case> cases = {
        {&TVCREF, "TVCREF", "Cre+RVa+Xyz"},     {&TVCHAF, "TVCHAF", "Cha+RVa+Xyz"},
        {&TVCHAF, "TVCHAF", "Cha+RVa+Nam"},     {&TVDEFF, "TVDEFF", "Def+Con+Upd+Nam"},
        {&TVDELF, "TVDELF", "Del+WSP+Xyz"},     {&TVDISF, "TVDISF", "Dis+RVa+Xyz"},
        {&TVDISF, "TVDISF", "Dis+Xyz+Fil"},     {&TVPLOT, "TVPLOT", "Plo+Upd"},
        {&TVLSTF, "TVLSTF", "Froude+Upd"},      {&TVREAD, "TVREAD", "Fil+Rea+Fil"},
        {&TVRUNF, "TVRUNF", "Run+Equ+Dir+Upd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        testing::MessageLines().clear();
        // Neither 0 nor 1, so a routine that never sets its status is caught.
        std::int32_t status = 9;
        c.routine(c.action, status);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(testing::MessageLines(),
                  (std::vector<std::string>{"Callback to S/R " + std::string(c.name) + " is illegal. Action code:",
                                            std::string(c.action)}));
        EXPECT_EQ(Current(), 2);
    }
}

TEST_F(CommandFrame, BranchesWhoseWorkersAreMissingSayNotImplemented) {
    struct Case {
        Routine routine;
        std::string_view action;
    };
    // TVCREF is also given a Cha action, so the first word of an action does not tell which
    // routine handles it.
    for (const Case& c : std::vector<Case>{{&TVCREF, "Cre+RSp+Acc"},
                                           {&TVCREF, "Cha+LTF+Acc"},
                                           {&TVCHAF, "Cha+RVa+Acc"},
                                           {&TVDISF, "Dis+RVa+Acc"},
                                           {&TVRUNF, "Run+Equ+Acc"}}) {
        SCOPED_TRACE(c.action);
        testing::MessageLines().clear();
        std::int32_t status = 9;
        c.routine(c.action, status);
        EXPECT_EQ(status, 1);
        EXPECT_EQ(testing::MessageLines(),
                  (std::vector<std::string>{"WARNING - This functionality is not implemented ACTION=" +
                                            std::string(c.action)}));
        EXPECT_EQ(Current(), 2) << "restored after the failure";
    }
    // A failed FILE READ leaves the common directory current.
    std::int32_t status = 9;
    TVREAD("Fil+Rea+Acc", status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(Current(), 1);
}

TEST_F(CommandFrame, AnAcceptOfAnObjectWithoutWorkerDoesNothing) {
    // The first three letters pick the routine: Cre goes to TVCREF, anything else to TVCHAF.
    // Status 0 with no message at all sets these apart from the illegal and the not-implemented
    // answers above.
    for (std::string_view action : {"Cre+SPP+Upd", "Cre+SPR+Upd", "Cha+XYZ+Acc"}) {
        std::int32_t status = 9;
        (action.substr(0, 3) == "Cre" ? TVCREF : TVCHAF)(action, status);
        EXPECT_EQ(status, 0) << action;
        EXPECT_TRUE(testing::MessageLines().empty()) << action;
    }
}

TEST_F(CommandFrame, DeleteWithoutAnObjectCodeIsANote) {
    std::int32_t status = 9;
    TVDELF("Del+Xyz+Acc", status);
    // Status 0 although nothing is deleted: with Acc an unknown object counts as a note, whereas
    // Del+WSP+Xyz above is illegal and gives 1.
    EXPECT_EQ(status, 0);
    EXPECT_EQ(testing::MessageLines(),
              (std::vector<std::string>{"The delete action: Del+Xyz+Acc is not implemented."}));
}

TEST(DeleteTable, TheFirstCodeInTheTextWins) {
    EXPECT_EQ(DeleteKinds().size(), 10u);
    for (const DeleteKind& k : DeleteKinds()) {
        const std::string action = "Del+" + std::string(k.code) + "+Nam+Fil";
        // Fatal, because the next line reads through the pointer.
        ASSERT_NE(FindDeleteKind(action), nullptr) << action;
        EXPECT_EQ(FindDeleteKind(action)->code, k.code) << action;
        // Compares two truth values, so it fails both when one of the three codes lacks an option
        // and when another code has one.
        EXPECT_EQ(k.option != 0, k.code == "RCS" || k.code == "RSp" || k.code == "STR") << k.code;
        EXPECT_EQ(k.common, k.code == "SPP" || k.code == "WSP") << k.code;
        EXPECT_LE(k.object.size(), 23u);
    }
    EXPECT_EQ(FindDeleteKind("Del+LTR+RVa+Acc")->deleteType, "RESPONSE");
    EXPECT_EQ(FindDeleteKind("Del+Xyz+Acc"), nullptr);
}

TEST(LibraryBanner, FieldsAndUpperCaseMonth) {
    // Fixed-width fields without a terminating zero, which is why each one is read below through
    // its data and size.
    std::array<char, 11> name{}, version{}, update{}, remarks{}, date{};
    std::array<char, 72> subtitle{};
    VERSION_5(name, subtitle, version, update, remarks, date);
    EXPECT_EQ(support::TrimBlankRight({name.data(), name.size()}), "TAVLUND");
    EXPECT_FALSE(support::TrimBlank({subtitle.data(), subtitle.size()}).empty());
    EXPECT_FALSE(support::TrimBlank({version.data(), version.size()}).empty());
    EXPECT_TRUE(support::TrimBlank({update.data(), update.size()}).empty());
    EXPECT_TRUE(support::TrimBlank({remarks.data(), remarks.size()}).empty());
    const std::string d(date.data(), date.size());
    // The match covers the whole text: two digits, a dash, three capitals, a dash and four digits
    // are 11 characters and fill the field without padding.
    EXPECT_TRUE(std::regex_match(d, std::regex("[0-9]{2}-[A-Z]{3}-[0-9]{4}"))) << d;
}

TEST(ActionTexts, HeadWordAndEnd) {
    EXPECT_EQ(ActionHead("Cha+RVa+Nam+Upd"), "Cha+RVa");
    EXPECT_EQ(ActionWord("Cha+RVa+Nam+Upd"), "Nam");
    EXPECT_EQ(ActionWord("Cha+RVa+Upd"), "Upd");
    // Without a third word the result is three blanks, not an empty text, so a caller must compare
    // against blanks.
    EXPECT_EQ(ActionWord("Cha+RVa"), "   ");
    EXPECT_TRUE(ActionEnds("Del+WSP+Nam+Fil", "Fil"));
    // An ending longer than the action itself is simply no match.
    EXPECT_FALSE(ActionEnds("Fil", "+Fil"));
}

}  // namespace
}  // namespace kalbro::response_statistics
