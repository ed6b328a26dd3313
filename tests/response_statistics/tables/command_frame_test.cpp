// The frame of the library's command routines: the answer to an action no branch takes, the
// directory on every way out, the not-implemented answers, the delete table and the banner.
#include <gtest/gtest.h>

#include <array>
#include <regex>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/definitions/tables/table_accessors.h"
#include "response_statistics/tables/command_frame.h"
#include "response_statistics/tables/default_settings.h"
#include "response_statistics/tables/delete_command.h"
#include "response_statistics/tables/table_access.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "rs_model_support.h"
#include "support/text_handling.h"
#include "ui/item_tree/builtin_menu.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::response_statistics {
namespace {

using namespace kalbro::database;

using Routine = void (*)(std::string_view, std::int32_t&);

// Every test starts in data-set directory 2 of a new model, with directory 1 as the common one. A
// routine that switches to the common directory and does not return shows up as Current() == 1.
class CommandFrame : public ::testing::Test {
protected:
    void SetUp() override {
        testing::CreateCommonDirectory(folder_.File("CMD.MOD"));
        std::int32_t st = 0;
        RSKEYS(14, st);
        testing::CreateDataSetDirectory(2);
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

// The cases mix unknown objects (Xyz), known objects with an unknown third word, and known words
// without the ending that would select a branch. All must give status 1 and the same two-line
// answer.
TEST_F(CommandFrame, AnActionNoBranchTakesIsIllegalAndTheDirectoryStays) {
    struct Case {
        Routine routine;
        std::string_view name, action;
    };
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
        // 9 is not a status these tests expect, so a routine that leaves it untouched fails.
        std::int32_t status = 9;
        c.routine(c.action, status);
        EXPECT_EQ(status, 1);
        // The first line names the routine and the second repeats the action text unchanged.
        EXPECT_EQ(testing::MessageLines(),
                  (std::vector<std::string>{"Callback to S/R " + std::string(c.name) + " is illegal. Action code:",
                                            std::string(c.action)}));
        EXPECT_EQ(Current(), 2);
    }
}

TEST_F(CommandFrame, AFailedFileReadLeavesTheCommonDirectoryCurrent) {
    // A failed FILE READ leaves the common directory current.
    std::int32_t status = 9;
    // Unlike the illegal action "Fil+Rea+Fil", which leaves directory 2 current, a read that gets
    // as far as the accept and fails ends in directory 1.
    TVREAD("Fil+Rea+Acc", status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(Current(), 1);
}

// The first three letters choose the routine. The answer differs from that to an illegal action:
// status 0 and no message. Messages are not cleared in the loop, so one stray line fails the later
// cases too.
TEST_F(CommandFrame, AnAcceptOfAnObjectWithoutWorkerDoesNothing) {
    for (std::string_view action : {"Cre+SPP+Upd", "Cre+SPR+Upd", "Cha+XYZ+Acc"}) {
        std::int32_t status = 9;
        (action.substr(0, 3) == "Cre" ? TVCREF : TVCHAF)(action, status);
        EXPECT_EQ(status, 0) << action;
        EXPECT_TRUE(testing::MessageLines().empty()) << action;
    }
}

// An unknown object in an accept gives a note with status 0, while "Del+WSP+Xyz", a known object
// with an unknown word, is illegal with status 1.
TEST_F(CommandFrame, DeleteWithoutAnObjectCodeIsANote) {
    std::int32_t status = 9;
    TVDELF("Del+Xyz+Acc", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(testing::MessageLines(),
              (std::vector<std::string>{"The delete action: Del+Xyz+Acc is not implemented."}));
}

TEST(DeleteTable, TheFirstCodeInTheTextWins) {
    EXPECT_EQ(DeleteKinds().size(), 10u);
    for (const DeleteKind& k : DeleteKinds()) {
        // Each code is placed as the object word of a full action and must lead back to its own
        // entry, so no entry may be hidden by another code found in "Del", "Nam" or "Fil".
        const std::string action = "Del+" + std::string(k.code) + "+Nam+Fil";
        ASSERT_NE(FindDeleteKind(action), nullptr) << action;
        EXPECT_EQ(FindDeleteKind(action)->code, k.code) << action;
        EXPECT_EQ(k.option != 0, k.code == "RCS" || k.code == "RSp" || k.code == "STR") << k.code;
        // These two kinds are kept in the common directory, so their delete has to work there; the
        // wave spectrum test below shows it for WSP.
        EXPECT_EQ(k.common, k.code == "SPP" || k.code == "WSP") << k.code;
        // Messages pad the object name with blanks so that the words after it start in a fixed
        // column; a name over 23 characters would break that.
        EXPECT_LE(k.object.size(), 23u);
    }
    // The text has a second object word, RVa, after LTR. The lookup must still settle on one
    // entry, the one whose delete type is RESPONSE.
    EXPECT_EQ(FindDeleteKind("Del+LTR+RVa+Acc")->deleteType, "RESPONSE");
    // A null result is the case behind the "is not implemented" note, so callers must test the
    // pointer before using it.
    EXPECT_EQ(FindDeleteKind("Del+Xyz+Acc"), nullptr);
}

TEST(LibraryBanner, FieldsAndUpperCaseMonth) {
    std::array<char, 11> name{}, version{}, update{}, remarks{}, date{};
    std::array<char, 72> subtitle{};
    VERSION_5(name, subtitle, version, update, remarks, date);
    // The fields are fixed-width arrays without a terminating zero, so each view is built with an
    // explicit size.
    EXPECT_EQ(support::TrimBlankRight({name.data(), name.size()}), "TAVLUND");
    EXPECT_FALSE(support::TrimBlank({subtitle.data(), subtitle.size()}).empty());
    EXPECT_FALSE(support::TrimBlank({version.data(), version.size()}).empty());
    EXPECT_TRUE(support::TrimBlank({update.data(), update.size()}).empty());
    EXPECT_TRUE(support::TrimBlank({remarks.data(), remarks.size()}).empty());
    // Taken untrimmed: the pattern needs 2 + 1 + 3 + 1 + 4 = 11 characters, the whole array.
    const std::string d(date.data(), date.size());
    EXPECT_TRUE(std::regex_match(d, std::regex("[0-9]{2}-[A-Z]{3}-[0-9]{4}"))) << d;
}

TEST(ActionTexts, HeadWordAndEnd) {
    EXPECT_EQ(ActionHead("Cha+RVa+Nam+Upd"), "Cha+RVa");
    // The head is the first two words and the action word is the third, whatever follows.
    EXPECT_EQ(ActionWord("Cha+RVa+Nam+Upd"), "Nam");
    // Without a separate third word the ending itself takes that place, so "Upd" can be both word
    // and ending.
    EXPECT_EQ(ActionWord("Cha+RVa+Upd"), "Upd");
    // A missing third word gives three blanks rather than an empty text, so comparisons with
    // three-letter words still work on equal lengths.
    EXPECT_EQ(ActionWord("Cha+RVa"), "   ");
    EXPECT_TRUE(ActionEnds("Del+WSP+Nam+Fil", "Fil"));
    // An ending longer than the text is simply no match.
    EXPECT_FALSE(ActionEnds("Fil", "+Fil"));
}

// Values through the exchange buffer, as a dialog hands them over.
std::vector<float> RealVector(std::string_view key) {
    // Room for 100 values; the vector is then cut to the number received. A failed read also gives
    // an empty vector, so callers cannot tell a missing key from an empty list.
    std::vector<float> v(100, 0.0f);
    int n = 0, st = 0;
    ui::XSGRVC(key, v, 100, n, st);
    v.resize(st == 0 ? static_cast<std::size_t>(n) : 0u);
    return v;
}

// Stores in whatever directory is current, so a caller that wants a common spectrum must switch
// with SETDIR first. One zero parameter is enough because the delete tests look just at name and
// type.
void AddSpectrum(const std::string& name, const std::string& type) {
    std::string t = support::PadBlank(type, 16), texts(3 * 72, ' ');
    std::array<std::int32_t, 2> scales{};
    std::array<float, 1> par = {0.0f};
    std::int32_t count = 1, st = 0;
    environment::EFFUNA("PUT", name, t, texts, 72, scales, count, par, st);
    ASSERT_EQ(st, 0);
}

// Looks in the current directory; tests of common spectra switch to directory 1 around the call.
bool FunctionExists(const std::string& name) { return database::DSEXIS("FUN.NAM", " ", name); }

TEST_F(CommandFrame, FrequencyRangeOfTheCurrentDataSet) {
    // Directory 3 becomes current, so the accepted range must land in the third place of the
    // setting and not in that of directory 2.
    testing::CreateDataSetDirectory(3);
    int st = 0;
    ui::XSPREA("Low", 0.2f, st);
    ui::XSPREA("Upp", 2.5f, st);
    std::int32_t status = 9;
    TVDEFF("Def+Frq+Acc", status);
    EXPECT_EQ(status, 0);
    // Filled with -1 so that an element the read does not reach cannot pass for a stored
    // frequency.
    std::vector<float> low(50, -1.0f);
    std::int32_t count = 50, dst = 0;
    DAGERA("LOWER FREQ", 50, 1, count, low, dst);
    // Guards the access to low[2].
    ASSERT_GE(count, 3);
    EXPECT_EQ(low[2], 0.2f) << "the position of directory 3";
    EXPECT_NE(low[1], 0.2f) << "the first data set keeps its range";
    EXPECT_EQ(Current(), 3);
    // Overwrites the dialog field so that the update has to fetch the stored 0.2 again; otherwise
    // 9.0 would still be there.
    ui::XSPREA("Low", 9.0f, st);
    TVDEFF("Def+Frq+Upd", status);
    EXPECT_EQ(status, 0);
    float shown = 0.0f;
    ui::XSGREA("Low", shown, st);
    EXPECT_EQ(shown, 0.2f);
}

TEST_F(CommandFrame, FroudeNumberListHoldsEachValueOnce) {
    struct Variable {
        std::string name;
        std::vector<float> froude;
    };
    // The values repeat and ROLL holds them in descending order, so the expected list 0, 0.1, 0.2,
    // 0.3 shows both the sorting and the removal of duplicates.
    const std::vector<Variable> variables = {
        {"HEAVE", {0.0f}}, {"PITCH", {0.0f, 0.2f}}, {"ROLL", {0.2f, 0.1f, 0.0f}}, {"SURGE", {0.3f, 0.2f}}};
    for (const Variable& v : variables) {
        TransferControl c;
        c.type = "RIGID-MOTION";
        std::int32_t st = 0;
        RSTRCC("PUT", v.name, c, st);
        for (std::size_t i = 0; i < v.froude.size(); ++i) {
            std::vector<float> f = {0.1f}, re = {1.0f}, im = {0.0f};
            std::int32_t n = 1;
            // Each Froude number gets its own direction (0, 10, 20) and a single frequency, the
            // least data that makes the number part of the variable.
            RSTRDP(v.name, 10.0f * static_cast<float>(i), v.froude[i], n, f, re, im, st);
        }
        // The intermediate check runs once, while HEAVE is the sole variable; the others just add
        // data.
        if (v.name != "HEAVE") continue;
        // Froude number 0 alone: the list is empty (an earlier list is replaced).
        int xs = 0, stored = 0;
        // A leftover 9.0 in the list must disappear, even though the new list is empty.
        ui::XSPRVC("FroudeList", std::vector<float>{9.0f}, 1, stored, xs);
        std::int32_t status = 9;
        TVLSTF("Froude+Fil", status);
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(RealVector("FroudeList").empty());
    }
    std::int32_t status = 9;
    TVLSTF("Froude+Fil", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(RealVector("FroudeList"), (std::vector<float>{0.0f, 0.1f, 0.2f, 0.3f}));
    EXPECT_TRUE(testing::MessageLines().empty());
    // More than ten distinct values: the first ten are kept, with a note.
    TransferControl c;
    c.type = "RIGID-MOTION";
    std::int32_t st = 0;
    RSTRCC("PUT", "YAW", c, st);
    // Twelve new values from 0.50 to 0.61 join the four above, which makes 16 distinct ones.
    for (int i = 0; i < 12; ++i) {
        std::vector<float> f = {0.1f}, re = {1.0f}, im = {0.0f};
        std::int32_t n = 1;
        RSTRDP("YAW", 0.0f, 0.5f + 0.01f * static_cast<float>(i), n, f, re, im, st);
    }
    TVLSTF("Froude+Fil", status);
    EXPECT_EQ(RealVector("FroudeList").size(), 10u);
    EXPECT_EQ(testing::MessageLines(), (std::vector<std::string>{"Only the first 10 Froude numbers are listed"}));
}

TEST_F(CommandFrame, TheBuiltInFroudeNumberListIsFilledByTheLibrary) {
    std::vector<std::string> lists;
    // Searches the text of the built-in menu, so a change of the list's identifier, callback or
    // type there fails here rather than in the dialog.
    for (const std::string& line : ui::KxBuiltInFrameText())
        if (line.find("Ident \"FroudeList\"") != std::string::npos) lists.push_back(line);
    ASSERT_EQ(lists.size(), 1u);
    const std::string& list = lists[0];
    // rfind with position 0 tests whether the line starts with the text.
    EXPECT_EQ(list.rfind("DefineList \"Froude number\"", 0), 0u) << list;
    EXPECT_NE(list.find("CbkFil TVLSTF Type \"REAL\""), std::string::npos) << list;
    // The fill's action text is the list's ActTxt with "+Fil": TVLSTF takes it.
    const std::size_t at = list.find("ActTxt \"");
    ASSERT_NE(at, std::string::npos);
    // 8 is the length of ActTxt, a blank and the opening quote; the action text runs from there to
    // the next quote.
    const std::size_t from = at + 8;
    const std::string action = list.substr(from, list.find('"', from) - from) + "+Fil";
    std::int32_t status = 9;
    TVLSTF(action, status);
    // The model has no response variables here: the fill must accept that with status 0 and no
    // message.
    EXPECT_EQ(status, 0) << action;
    EXPECT_TRUE(testing::MessageLines().empty());
}

TEST_F(CommandFrame, SpectraAreDeletedFromTheHighestNumberDown) {
    // The four blanks and the digit after "IRS" make a name of eight characters, the form in which
    // spectra are looked up by number.
    for (int i = 1; i <= 5; ++i) AddSpectrum("IRS    " + std::to_string(i), "RES-SPC-AUTO");
    AddSpectrum("IRC    1", "RES-SPC-CROSS");
    AddSpectrum("IRC    2", "RES-SPC-CROSS");
    // The counters have one place per directory. Directory 2 has the second, so its highest
    // numbers are 5 for spectra and 2 for cross spectra.
    const std::array<std::int32_t, 2> spectra = {0, 5}, cospectra = {0, 2};
    std::int32_t dst = 0;
    DACHIA("MAX_RE_SPEC", 2, spectra, 1, dst);
    DACHIA("MAX_CO_SPEC", 2, cospectra, 1, dst);
    std::int32_t status = 9;
    int st = 0, stored = 0;
    // The fill offers all existing numbers in ascending order through "Numb", the same key from
    // which the accept reads the selection.
    TVDELF("Del+RSp+Num+Fil", status);
    EXPECT_EQ(status, 0);
    std::vector<std::int32_t> listed(10, 0);
    int n = 0;
    ui::XSGIVC("Numb", listed, 10, n, st);
    listed.resize(static_cast<std::size_t>(n));
    EXPECT_EQ(listed, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));

    // A selection must be unbroken and reach the highest number. {3, 5} would leave 4 standing
    // above a gap, and {3, 4} would leave 5; both are refused.
    for (const std::vector<std::int32_t>& refused : {std::vector<std::int32_t>{3, 5}, {3, 4}}) {
        testing::MessageLines().clear();
        ui::XSPIVC("Numb", refused, 2, stored, st);
        TVDELF("Del+RSp+Acc", status);
        EXPECT_EQ(status, 1);
        ASSERT_GE(testing::MessageLines().size(), 2u);
        EXPECT_EQ(testing::MessageLines()[0], "Cannot perform this delete operation.");
        // Compares just the first 48 characters of the explanation.
        EXPECT_EQ(testing::MessageLines()[1].substr(0, 48), "The response spectra to be deleted have to be nu");
        // The selection is checked as a whole before the first delete, so a refusal leaves all
        // five spectra in place.
        for (int i = 1; i <= 5; ++i) EXPECT_TRUE(FunctionExists("IRS    " + std::to_string(i)));
    }
    testing::MessageLines().clear();
    // {4, 5} is unbroken and ends at the highest number, so it is accepted and 1 to 3 remain.
    ui::XSPIVC("Numb", std::vector<std::int32_t>{4, 5}, 2, stored, st);
    TVDELF("Del+RSp+Acc", status);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(FunctionExists("IRS    4"));
    EXPECT_FALSE(FunctionExists("IRS    5"));
    EXPECT_TRUE(FunctionExists("IRS    3"));
    EXPECT_EQ(testing::MessageLines(), (std::vector<std::string>{"Deleted Response Spectrum       :        4",
                                                                 "Deleted Response Spectrum       :        5"}));
    // Co-spectra follow their own counter: 2 is the highest although five spectra were made.
    ui::XSPIVC("Numb", std::vector<std::int32_t>{2}, 1, stored, st);
    TVDELF("Del+RCS+Acc", status);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(FunctionExists("IRC    2"));
    // Nothing chosen.
    testing::MessageLines().clear();
    // An accept with an empty selection is an error, status 1, and not a delete of nothing.
    ui::XSPIVC("Numb", std::vector<std::int32_t>{}, 0, stored, st);
    TVDELF("Del+RSp+Acc", status);
    EXPECT_EQ(status, 1);
    ASSERT_FALSE(testing::MessageLines().empty());
    EXPECT_EQ(testing::MessageLines()[0].substr(0, 27), "No Response Spectrum       ");
    EXPECT_EQ(Current(), 2);
}

TEST_F(CommandFrame, AnEmptyDeleteListIsSilentOnceAfterADelete) {
    // The last wave spectrum is deleted by name, in the common directory.
    std::int32_t dst = 0;
    // Wave spectra belong to the common directory: the test stores PM1 there and returns to 2, so
    // the delete must find it from another directory.
    SETDIR(1, dst);
    AddSpectrum("PM1", "WAV-SPC-PM");
    SETDIR(2, dst);
    int st = 0, stored = 0;
    // Names pass through the exchange buffer as blank-padded fields of 72 characters.
    std::string chosen = support::PadBlank("PM1", 72);
    ui::XSPTVC("Name", chosen, 72, 1, stored, st);
    std::int32_t status = 9;
    TVDELF("Del+WSP+Acc", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(testing::MessageLines(), (std::vector<std::string>{"Deleted Wave Spectrum           : PM1"}));
    EXPECT_EQ(Current(), 2);
    SETDIR(1, dst);
    EXPECT_FALSE(FunctionExists("PM1"));
    SETDIR(2, dst);
    testing::MessageLines().clear();
    // The delete before has emptied the list, and the first fill after it accepts that silently.
    // This state lasts for one call: the same action repeated answers with status 1 and a message.
    TVDELF("Del+WSP+Nam+Fil", status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(testing::MessageLines().empty()) << "the list became empty by the delete before";
    TVDELF("Del+WSP+Nam+Fil", status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(testing::MessageLines(),
              (std::vector<std::string>{"No Wave Spectrum           exist, thus none can be deleted."}));
}

// Searches all message lines for the fixed part of the answer to an unknown action, whichever
// routine gave it.
bool Illegal() {
    for (const std::string& line : testing::MessageLines())
        if (line.find("is illegal. Action code:") != std::string::npos) return true;
    return false;
}

TEST_F(CommandFrame, EveryListNameCheckAndFillOfCreateHasItsBranch) {
    const std::vector<std::string_view> actions = {
        "Cha+LTF+RNm+Fil", "Cre+LTF+RNm+Fil", "Cha+LTR+RNm+Fil", "Cre+LTR+RNm+Fil", "Cre+LTR+RNW+Fil",
        "Cha+LTR+PNm+Fil", "Cre+LTR+PNm+Fil", "Cre+RCS+R1N+Fil", "Cre+RCS+R2N+Fil", "Cre+RCS+Spc+Fil",
        "Cre+RSp+Spc+Fil", "Cre+RCS+Spr+Fil", "Cre+RSp+Spr+Fil", "Cre+STR+Spr+Fil", "Cre+RSp+RNm+Fil",
        "Cre+STR+RNm+Fil", "Cre+RVa+PNm+Fil", "Cre+RVa+RCN+Fil", "Cre+RVa+RFN+Fil", "Cre+RVa+RSN+Fil",
        "Cre+RVa+RNd+Fil", "Cre+RVa+RNs+Fil", "Cre+WSP+GNm+Fil", "Cre+WSP+JNm+Fil", "Cre+WSP+PNm+Fil",
        "Cre+WSP+INm+Fil", "Cha+LTR+Di1+Fil", "Cha+LTR+Di2+Fil", "Cha+LTF+Di1+Fil", "Cre+LTF+Di1+Fil",
        "Cre+LTR+Di1+Fil", "Cre+LTR+Di2+Fil", "Cre+RCS+Dir+Fil", "Cre+RSp+Dir+Fil", "Cre+STR+Dir+Fil",
        "Cre+Wor+Dir+Fil", "Cre+RVa+Nam+Acc", "Cre+SPP+Nam+Acc", "Cre+SPR+Nam+Acc", "Cre+WSP+Nam+Acc",
        "Cre+Wor+Nam+Acc", "Cre+RCS+Upd",     "Cre+RSp+Upd",     "Cre+STR+Upd",     "Cre+RVa+Upd",
        "Cre+WSP+Upd",     "Cre+Wor+Upd"};
    // The status is left unchecked because many of these lists are empty in this model and may
    // answer with 1. What counts is that a branch takes the action and that directory 2 stays
    // current.
    for (std::string_view action : actions) {
        testing::MessageLines().clear();
        std::int32_t status = 9;
        TVCREF(action, status);
        EXPECT_FALSE(Illegal()) << action;
        EXPECT_EQ(Current(), 2) << action;
    }
    // The empty lists say so while their alternative is the chosen one; the speed-reduction list
    // always ends with NONE.
    int ps = 0;
    // The point list looks at the chosen alternative of "RType", so this has to be set before the
    // fill.
    ui::XSPALT("RType", "Combined Motion", ps);
    ASSERT_EQ(ps, 0);
    testing::MessageLines().clear();
    std::int32_t status = 9;
    TVCREF("Cre+RVa+PNm+Fil", status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(testing::MessageLines(), (std::vector<std::string>{"No specfic points exist"}));
    ui::XSPALT("RType", "General Combination", ps);
    testing::MessageLines().clear();
    TVCREF("Cre+RVa+PNm+Fil", status);
    EXPECT_EQ(status, 0) << "the point list belongs to another alternative";
    EXPECT_TRUE(testing::MessageLines().empty());
    TVCREF("Cre+RSp+Spr+Fil", status);
    EXPECT_EQ(status, 0);
    // Filled with question marks so that "NONE" must really have been delivered.
    std::string names(72, '?');
    int n = 0, st = 0;
    ui::XSGTVC("WavSpr", names, 72, 1, n, st);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(support::TrimBlankRight(names), "NONE");
    // The Ochi-Hubble range takes its default with the others.
    TVCREF("Cre+WSP+Upd", status);
    EXPECT_EQ(status, 0);
    // The alternative arrives in a fixed field of 20 characters, so it is read by size and
    // trimmed.
    std::array<char, 20> range{};
    ui::XSGALT("OHFR", range, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(support::TrimBlankRight({range.data(), range.size()}), "Single");
}

TEST_F(CommandFrame, NameCheckLooksOnlyInItsOwnDirectory) {
    std::int32_t st = 0;
    // The same name is first stored in the common directory, where the check must not see it.
    SETDIR(1, st);
    TransferControl c;
    RSTRCC("PUT", "HEAVE", c, st);
    SETDIR(2, st);
    int xs = 0;
    ui::XSPTXT("Name", "HEAVE", xs);
    std::int32_t status = 9;
    TVCREF("Cre+RVa+Nam+Acc", status);
    EXPECT_EQ(status, 0) << "a response variable of another data set";
    // Now the name exists in directory 2 as well, and the same action is refused. The message
    // shows the name padded to eight characters.
    RSTRCC("PUT", "HEAVE", c, st);
    TVCREF("Cre+RVa+Nam+Acc", status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(testing::MessageLines(), (std::vector<std::string>{"Response variable HEAVE    already exists"}));
}

TEST_F(CommandFrame, DirectionListsOfDisplayTakeTheirKey) {
    std::int32_t st = 0;
    SETDIR(1, st);
    std::string text = "Head sea", statistics = "NSEA";
    float probability = 1.0f;
    // Stored as 180 before 0, while the lists below are expected in ascending order. They are
    // filled from the common directory although 2 is current.
    RSFWDA("PUT", 180.0f, text, probability, statistics, st);
    RSFWDA("PUT", 0.0f, text, probability, statistics, st);
    SETDIR(2, st);
    struct Case {
        std::string_view action, key;
    };
    // Each action must write its own key. A list written under a neighbouring key would leave the
    // expected one empty or stale.
    for (const Case& c : std::vector<Case>{{"Dis+RVa+Dir+Fil", "MWavDir"},
                                           {"Dis+RVa+Di5+Fil", "MWavDi5"},
                                           {"Dis+RVa+Di1+Fil", "WavDi1"},
                                           {"Dis+SFD+Dir+Fil", "WavDir"}}) {
        std::int32_t status = 9;
        TVDISF(c.action, status);
        EXPECT_EQ(status, 0) << c.action;
        EXPECT_EQ(RealVector(c.key), (std::vector<float>{0.0f, 180.0f})) << c.action;
    }
    testing::MessageLines().clear();
    std::int32_t status = 9;
    TVDISF("Dis+RVa+SPP+Fil", status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(testing::MessageLines(), (std::vector<std::string>{"No Specific point exist"}));
    TVDISF("Dis+Mat+Ele+Fil", status);
    EXPECT_EQ(status, 0);
    // Room for 40 codes, so the 36 received is the length of the list and not the limit of the
    // buffer; codes[35] is its last entry.
    std::vector<std::int32_t> codes(40, 0);
    int n = 0, xs = 0;
    ui::XSGIVC("Elem", codes, 40, n, xs);
    EXPECT_EQ(n, 36);
    EXPECT_EQ(codes[35], 66);
}

// Reads up to ten texts of 72 characters and returns them without trailing blanks; a failed read
// gives an empty vector.
std::vector<std::string> TextVector(std::string_view key) {
    std::string flat(72 * 10, ' ');
    int n = 0, st = 0;
    ui::XSGTVC(key, flat, 72, 10, n, st);
    std::vector<std::string> out;
    for (int i = 0; i < (st == 0 ? n : 0); ++i)
        out.emplace_back(support::TrimBlankRight(std::string_view(flat).substr(static_cast<std::size_t>(i) * 72, 72)));
    return out;
}

TEST_F(CommandFrame, WaveSpectrumParametersByTheSpectrumsType) {
    std::int32_t status = 9;
    // Without any wave spectrum the update gives a note and status 0.
    TVCHAF("Cha+WSP+Upd", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(testing::MessageLines(), (std::vector<std::string>{"No wave spectrum exits"}));
    std::int32_t st = 0;
    SETDIR(1, st);
    // One spectrum of each type, stored through two different routines, so that the parameter
    // names must follow from the stored type and not from the way it was written.
    DirectionalControl ochi;
    ochi.type = "WAV-SPC-OCHIHUBB";
    ochi.parameters = {1.0f, 2.0f};
    RSDWCC("PUT", "OH1", ochi, st);
    std::vector<float> jonswap(9, 0.0f);
    jonswap[8] = 1.0f;
    std::string type = support::PadBlank("WAV-SPC-JONSWAP", 16), texts(3 * 72, ' ');
    std::array<std::int32_t, 2> scales{};
    std::int32_t count = 9;
    environment::EFFUNA("PUT", "JS1", type, texts, 72, scales, count, jonswap, st);
    SETDIR(2, st);
    struct Case {
        std::string_view name;
        std::vector<std::string> parameters;
    };
    for (const Case& c : std::vector<Case>{{"OH1", {"HsS", "TpS", "GamS", "HsW", "TpW", "GamW"}},
                                           {"JS1", {"Hs", "Tz", "Gamma", "Sigma-A", "Sigma-B"}}}) {
        int xs = 0;
        // The name field selects the spectrum; both the update and the parameter fill below depend
        // on it.
        ui::XSPTXT("Name", c.name, xs);
        testing::MessageLines().clear();
        TVCHAF("Cha+WSP+Nam+Upd", status);
        // The fill of the stored type answers; it is no longer the not-implemented stand-in.
        for (const auto& line : testing::MessageLines())
            EXPECT_EQ(std::string(line).find("not implemented"), std::string::npos) << line;
        TVCHAF("Cha+WSP+Par+Fil", status);
        EXPECT_EQ(status, 0) << c.name;
        // Six names for the Ochi-Hubble type and five for JONSWAP: the list is replaced as a whole
        // when the spectrum changes.
        EXPECT_EQ(TextVector("Param"), c.parameters) << c.name;
        EXPECT_EQ(Current(), 2);
    }
    // Starts at 9, so the 0 must have come from the buffer.
    float rotation = 9.0f;
    int xs = 0;
    ui::XSGREA("Rot", rotation, xs);
    EXPECT_EQ(xs, 0);
    EXPECT_EQ(rotation, 0.0f);
}

// The accept of a change leaves a stored spectrum of a type without a change routine as it is,
// status 0; a name that is not stored is refused.
TEST_F(CommandFrame, TheChangeOfASpectrumOfAnUnknownTypeChangesNothing) {
    std::int32_t st = 0;
    SETDIR(1, st);
    std::vector<float> parameters = {201.0f, 2.0f, 6.0f, 0.8f};
    std::string type = support::PadBlank("WAV-SPC-FOREIGN", 16), texts(3 * 72, ' ');
    std::array<std::int32_t, 2> scales{};
    std::int32_t count = 4;
    // The name is stored padded to eight characters, while the dialog below hands over plain "FX";
    // both must lead to the same spectrum.
    environment::EFFUNA("PUT", "FX      ", type, texts, 72, scales, count, parameters, st);
    ASSERT_EQ(st, 0);
    SETDIR(2, st);
    struct Case {
        std::string_view name;
        std::int32_t status;
        std::string message;
    };
    for (const Case& c :
         std::vector<Case>{{"FX", 0, "Wave spectrum FX       is of type WAV-SPC-FOREIGN  and is not changed"},
                           {"NOPE", 1, "Wave spectrum NOPE     does not exist"}}) {
        SCOPED_TRACE(c.name);
        int xs = 0;
        ui::XSPTXT("Name", c.name, xs);
        testing::MessageLines().clear();
        std::int32_t status = 9;
        TVCHAF("Cha+WSP+Acc", status);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(testing::MessageLines(), (std::vector<std::string>{c.message}));
        EXPECT_EQ(Current(), 2);
    }
    SETDIR(1, st);
    std::string stored(16, ' ');
    std::vector<float> after(9, 0.0f);
    // On input the room available, on return the number of stored parameters. Cutting the vector
    // to it makes the comparison cover the length as well as the values.
    count = 9;
    environment::EFFUNA("GET", "FX      ", stored, texts, 72, scales, count, after, st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(stored, type);
    after.resize(static_cast<std::size_t>(count));
    EXPECT_EQ(after, parameters);
}

TEST_F(CommandFrame, TheWaveSpectrumAcceptChoosesTypeRangeAndParameters) {
    // The last three members are the expected numbers of type, range and parameter choice. The
    // ranges count Full Range 1, Scatter 2 and Single 3, with 0 for no match; Alpha OmegaP is 2
    // and Hs Tz is 1.
    struct Case {
        std::string_view type, range, hs;
        std::int32_t status, chosen, alternative, parameters;
    };
    const std::vector<Case> cases = {
        {"JONSWAP", "Scatter Diagram", "Alpha OmegaP", 0, 2, 2, 0},  // the parameter choice is not read
        {"JONSWAP", "Full Range", "Alpha OmegaP", 0, 2, 1, 2},
        {"JONSWAP", "Single", "Hs Tz", 0, 2, 3, 1},
        {"JONSWAP", "Nothing", "Hs Tz", 0, 2, 0, 0},  // no range matches: parameter choice 0
        {"Pierson", "Single", "", 0, 3, 3, 0},
        {"Ochi Hubble", "Scatter", "", 0, 6, 2, 0},
        {"User Specified", "", "", 0, 4, 0, 0},
        {"Bretschneider", "Single", "", 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::string(c.range));
        int st = 0;
        ui::XSPALT("SpcTyp", c.type, st);
        // The same text goes under the range key of every type, which also overwrites what the
        // previous case left in the buffer.
        for (std::string_view key : {"GSFR", "JSFR", "PSFR", "TSFR", "OHFR", "ISFR"}) ui::XSPALT(key, c.range, st);
        ui::XSPALT("FHsAl", c.hs, st);
        ui::XSPALT("SHsAl", c.hs, st);
        WaveSpectrumChoice choice;
        // An unknown type such as "Bretschneider" gives status 1 and leaves all three numbers 0,
        // although its range "Single" is a valid one.
        EXPECT_EQ(ChooseWaveSpectrum(choice), c.status);
        EXPECT_EQ(choice.type, c.chosen);
        EXPECT_EQ(choice.alternative, c.alternative);
        EXPECT_EQ(choice.parameters, c.parameters);
    }
}

}  // namespace
}  // namespace kalbro::response_statistics
