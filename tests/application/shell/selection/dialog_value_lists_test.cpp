/*
 * Fills the dialogs' value lists and runs the dump dialog, then reads back what the routines left
 * in the dialog data, the database and the run state. Fill and Dump send an action text such as
 * "ElTyp+Fil" to KBCLST or KBDUMP and return the status, while Texts, Reals and Integers read a
 * list by its key. One fixture transfers a panel into a new model before each test, the other
 * starts the services without a model. Run state, application state and shown lines are reached
 * through global functions, so a test resets or writes what it depends on before it acts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "application/shell/selection/dialog_value_lists.h"
#include "application/shell/settings/dump_options.h"
#include "application/shell/selection/model_value_lists.h"
#include "application/shell/selection/result_value_lists.h"
#include "environment/definitions/command_frame.h"
#include "fatigue/check/run_record.h"
#include "fatigue/results/run_state.h"
#include "support/text_handling.h"

#include "application/shell/new_model_fixture.h"

namespace kalbro::application {
namespace {

// The texts under a key, trailing blanks cut; empty when the key holds none.
std::vector<std::string> Texts(const std::string& key, int length, bool* defined = nullptr) {
    // Room for 64 values laid end to end, so value k starts at k * length: with length 8 the third
    // value starts at character 16. A length other than the list's own would cut the values in the
    // wrong places.
    std::vector<char> chars(static_cast<std::size_t>(length) * 64, ' ');
    int n = 0, st = 0;
    ui::XSGTVC(support::PadBlank(key, 30), chars, length, 64, n, st);
    // A list counts as defined only when the read succeeds and gives at least one value, so a
    // removed list and an empty one look the same to the tests.
    if (defined != nullptr) *defined = st == 0 && n > 0;
    std::vector<std::string> texts;
    for (int k = 0; st == 0 && k < n; ++k)
        texts.emplace_back(support::TrimBlankRight(
            std::string_view(chars.data() + static_cast<std::size_t>(k) * length, static_cast<std::size_t>(length))));
    return texts;
}
std::vector<float> Reals(const std::string& key) {
    std::vector<float> values(64);
    int n = 0, st = 0;
    ui::XSGRVC(support::PadBlank(key, 30), values, 64, n, st);
    // Cut to the number of values read, or to nothing when the read fails, so that the unused
    // zeros of the 64 never enter a comparison.
    values.resize(st == 0 ? static_cast<std::size_t>(n) : 0);
    return values;
}
std::vector<std::int32_t> Integers(const std::string& key) {
    std::vector<std::int32_t> values(64);
    int n = 0, st = 0;
    ui::XSGIVC(support::PadBlank(key, 30), values, 64, n, st);
    values.resize(st == 0 ? static_cast<std::size_t>(n) : 0);
    return values;
}
// True when a line shown holds the text.
bool Holds(std::string_view text) {
    return std::any_of(Shown().begin(), Shown().end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}
int Fill(const std::string& action) {
    std::string text = action;
    // A start value the tests do not expect from a fill, so a status that was left unwritten does
    // not pass for success.
    int status = -9;
    KBCLST(text, status);
    return status;
}
int Dump(const std::string& action) {
    std::string text = action;
    int status = -9;
    KBDUMP(text, status);
    return status;
}

// Named records of a WNL or HOT table with their status.
void NamedRecords(const char* nameField, const char* statusField, std::initializer_list<const char*> statuses) {
    std::int32_t table = 0;
    // Both lookups write the same table variable, so the two fields have to belong to one table.
    const std::int32_t nme = Field(nameField, table), sta = Field(statusField, table);
    int k = 0;
    for (const char* status : statuses) {
        std::int32_t record = JNOADR, st = 0;
        database::DSRECN(table, record, st);
        // The names follow the order of the statuses: INACTIVE, ACTIVE, INACTIVE gives L1, L2 and
        // L3, of which only L2 is active.
        std::string name = support::PadBlank("L" + std::to_string(++k), 15), text = support::PadBlank(status, 15);
        std::int32_t len = 15;
        database::DSCHR1(database::JPUT, table, record, nme, name, len);
        database::DSCHR1(database::JPUT, table, record, sta, text, len);
    }
}

// Each test starts with a new model into which the panel has been transferred. The steps depend on
// each other: the services come first, then the model, the opened panel file, the chosen
// superelement and last the command that accepts the transfer.
class PanelLists : public NewModelTest {
protected:
    void SetUp() override {
        StartServices("lists", &StoreTwoCheckPositions);
        // A fatal assertion inside a helper only leaves that helper; the wrapper makes it end
        // SetUp as well.
        ASSERT_NO_FATAL_FAILURE(InitiateNewModel("LISTS"));
        ASSERT_NO_FATAL_FAILURE(OpenThePanel());
        ASSERT_NO_FATAL_FAILURE(PickTheSuperelement("MODEL", "Stiffened panel"));
        ASSERT_EQ(Command("Fil+Tra+Acc"), 0);
        // Done last, so that neither the run state nor lines shown during the set-up can satisfy a
        // check in the test.
        fatigue::RunStateReset();
        Shown().clear();
    }
    void TearDown() override {
        // These settings are made through free functions and are not held by the fixture, so
        // without the reset a test would pass them on to the next one.
        SetFatigueLoadFills({});
        SetListAllocationFailure(nullptr);
        LongTermRunSelection() = false;
        NewModelTest::TearDown();
    }
};

TEST_F(PanelLists, TheElementListsHoldTheValuesOfTheTransferredPanel) {
    EXPECT_EQ(Fill("ElTyp+Fil"), 0);
    EXPECT_EQ(Texts("ElTyp", 8), (std::vector<std::string>{"FQUS24"}));
    EXPECT_EQ(Fill("ElMat+Fil"), 0);
    EXPECT_EQ(Texts("ElMat", 8), (std::vector<std::string>{"1"}));
    EXPECT_EQ(Fill("ElThc+Fil"), 0);
    EXPECT_EQ(Reals("ElThc"), (std::vector<float>{10.0f, 12.0f}));
    // The check positions made at transfer name no curve yet: the list is removed; once they
    // name one, it is listed once.
    EXPECT_EQ(Fill("SnCrv+Fil"), 0);
    // Starts as true, so the expectation holds only if Texts has found the list undefined.
    bool defined = true;
    Texts("SnCrv", 16, &defined);
    EXPECT_FALSE(defined);
    std::int32_t table = 0;
    const std::int32_t field = Field("POS.SNC", table);
    // DSADAD steps from JNOADR to the first record and gives JNOADR back after the last. Every
    // check position gets the same curve name, so the single entry expected below shows that
    // duplicates are dropped.
    for (std::int32_t r = JNOADR;;) {
        database::DSADAD(table, database::JALLNX, r);
        if (r == JNOADR) break;
        std::string name = support::PadBlank("HWQC-I", 16);
        std::int32_t n = 1, len = 16;
        database::DSCAR1(database::JPUT, table, r, field, {std::span<char>(name), 16}, 1, n, len);
    }
    EXPECT_EQ(Fill("SnCrv+Fil"), 0);
    EXPECT_EQ(Texts("SnCrv", 16), (std::vector<std::string>{"HWQC-I"}));
    // The directory the caller had is current again, the environment bracket closed.
    std::int32_t current = 0;
    database::GETDIR(current);
    EXPECT_EQ(current, 2);
    EXPECT_FALSE(environment::EnvironmentBracketState().open);
}

TEST_F(PanelLists, WithoutRunsTheRunListsAreRemoved) {
    int st = 0;
    // Each list first gets a stale value. Finding it undefined afterwards then means that the fill
    // removed it, not that it had never been there.
    const std::array<char, 8> stale{'O', 'L', 'D', ' ', ' ', ' ', ' ', ' '};
    int stored = 0;
    for (const char* list : {"ExeRuns", "SavedExeRuns", "WavDirRun", "SeaWavDir", "WavDirRunSRD"})
        ui::XSPTVC(support::PadBlank(list, 30), stale, 8, 1, stored, st);
    for (const char* action :
         {"ExeRuns+Fil", "SavedExeRuns+Fil", "Del+Run+Upd", "WavDirRun+Fil", "SeaWavDir+Fil", "WavDirRunSRD+Fil"})
        EXPECT_EQ(Fill(action), 0) << action;
    for (const char* list : {"ExeRuns", "SavedExeRuns", "WavDirRun", "SeaWavDir", "WavDirRunSRD"}) {
        bool defined = true;
        Texts(list, 8, &defined);
        EXPECT_FALSE(defined) << list;
    }
    // No environment was generated for them.
    EXPECT_EQ(fatigue::TheRunEnvironment().dimensions[fatigue::kEnvDirections], 0);
}

TEST_F(PanelLists, TheConstantListsAndTheLongTermDefaults) {
    struct Case {
        const char* list;
        bool staticStress;
        std::vector<std::string> values;
    };
    const std::vector<std::string> probability = {"Max Stress",    "Min Stress", "Stress Amplitude", "Peak Factor",
                                                  "Return Period", "Exceedance", "Weibull Scale",    "Weibull Shape"};
    std::vector<std::string> returnPeriod = probability;
    returnPeriod[4] = "Probability Level";
    // Takes the list by value, so the shared base lists stay as they are and can be extended
    // again. The order of the additions counts, because the lists are compared entry by entry:
    // Static Stress comes before Max Amplitude Point.
    auto with = [](std::vector<std::string> v, std::initializer_list<const char*> more) {
        for (const char* m : more) v.emplace_back(m);
        return v;
    };
    const Case cases[] = {
        {"HotStrPnt", false, {"Hotspot", "1t/2", "3t/2"}},
        {"VtfStrRngPar", false, {"Stress Range", "Return Period", "Exceedance", "Weibull Scale q", "Weibull Shape h"}},
        {"LtrPrbPrtPar", false, probability},
        {"LtrPrbPrtPar", true, with(probability, {"Static Stress"})},
        {"LtrRtnPrtPar", false, returnPeriod},
        {"LtrPrbVtfPar", false, with(probability, {"Max Amplitude Point"})},
        {"LtrPrbVtfPar", true, with(probability, {"Static Stress", "Max Amplitude Point"})},
        {"LtrRtnVtfPar", true, with(returnPeriod, {"Static Stress", "Max Amplitude Point"})},
        {"LngTrmStrInp", false, {"Sp1", "Seq", "Sxx", "Syy", "Szz", "Sxy", "Szx", "Syz", "Sp2", "Sp3"}},
    };
    for (const Case& c : cases) {
        // The flag is written for every case, false included, so a case does not inherit it from
        // the one before.
        fatigue::TheRunState().StaticStressFlag = c.staticStress;
        EXPECT_EQ(Fill(std::string(c.list) + "+Fil"), 0) << c.list;
        // The stress input list is read with values of 3 characters, the others with 30.
        EXPECT_EQ(Texts(c.list, c.list == std::string("LngTrmStrInp") ? 3 : 30), c.values) << c.list;
    }
    // The return-period list differs from the probability list in one entry.
    std::size_t differ = 0;
    for (std::size_t k = 0; k < probability.size(); ++k) differ += probability[k] != returnPeriod[k];
    EXPECT_EQ(differ, 1u);
    fatigue::ApplicationState& app = fatigue::TheApplicationState();
    // With both stored lists empty the fills have to supply the defaults. The probabilities then
    // appear in three places: the user's list, the list Prob and the application state.
    app.longTermProbabilities.clear();
    app.longTermReturnPeriods.clear();
    EXPECT_EQ(Fill("UsrPrbExp+Fil"), 0);
    EXPECT_EQ(Integers("UsrPrbExp"), (std::vector<std::int32_t>{2, 4, 6, 7, 8}));
    EXPECT_EQ(Integers("Prob"), (std::vector<std::int32_t>{2, 4, 6, 7, 8}));
    EXPECT_EQ(app.longTermProbabilities, (std::vector<std::int32_t>{2, 4, 6, 7, 8}));
    EXPECT_EQ(Fill("UsrRtnPrd+Fil"), 0);
    EXPECT_EQ(Reals("UsrRtnPrd"), (std::vector<float>{0.5f, 1.0f, 5.0f, 20.0f, 50.0f}));
    EXPECT_EQ(Reals("RetPrd"), Reals("UsrRtnPrd"));
}

TEST_F(PanelLists, TheStressComponentListsFollowTheElementOnDisplay) {
    struct Case {
        std::int32_t mode, type;
        std::size_t count;
    };
    // With origin 0 the element type decides: 24 gives 15 components, 28 gives 21 and 20 gives 24.
    // With origin 2 the same type 24 gives 24 components, so the origin is looked at as well.
    for (const Case& c : {Case{0, 24, 15}, Case{0, 28, 21}, Case{0, 20, 24}, Case{2, 24, 24}}) {
        fatigue::TheRunState().StfOrigin = c.mode;
        fatigue::TheRunState().StfElementType = c.type;
        EXPECT_EQ(Fill("ElStrCmp+Fil"), 0);
        EXPECT_EQ(Texts("ElStrCmp", 8).size(), c.count) << c.type;
    }
    // No element on display: the group chosen last (the solid group at the start).
    fatigue::RunStateReset();
    EXPECT_EQ(Fill("HotStrCmp+Fil"), 0);
    EXPECT_EQ(Texts("HotStrCmp", 8).size(), 24u);
    // The list is not simply one entry for each stress point: 14 points give 11 entries.
    fatigue::TheRunState().StfStressPoints = 14;
    EXPECT_EQ(Fill("ElStrPnt+Fil"), 0);
    EXPECT_EQ(Integers("ElStrPnt").size(), 11u);
}

// The fakes of the fatigue-load fills: the actions and the calls they saw.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}
// The only one of the three that receives the action text, which it records trimmed. The fakes
// answer 7, 0 and 3, so the status returned by Fill shows which one was reached and that its
// status is passed on unchanged.
void FakeDistributions(std::span<char> action, int& status) {
    Calls().emplace_back(support::TrimBlank(std::string_view(action.data(), action.size())));
    status = 7;
}
void FakeLoads(int& status) {
    Calls().emplace_back("KBLFLO");
    status = 0;
}
void FakeExternal(int& status) {
    Calls().emplace_back("KBLEXT");
    status = 3;
}

TEST_F(PanelLists, TheFatigueLoadListsAreFilledByTheirOwnRoutines) {
    Calls().clear();
    EXPECT_EQ(Fill("LngTrmDst+Fil"), 0);  // nothing handed in: untouched
    SetFatigueLoadFills({&FakeDistributions, &FakeLoads, &FakeExternal});
    EXPECT_EQ(Fill("LngTrmDst+Fil"), 7);
    EXPECT_EQ(Fill("FatLoa+Fil"), 0);
    EXPECT_EQ(Fill("ExtLoa+Fil"), 3);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"LngTrmDst+Fil", "KBLFLO", "KBLEXT"}));
    // Actions that none of the three fills takes answer 0, even a word that has no plus sign at
    // all.
    for (const char* untouched : {"MeanSLoa+Fil", "TimRng+Fil", "Xyz+Fil", "Something"})
        EXPECT_EQ(Fill(untouched), 0) << untouched;
}

// Handed to SetListAllocationFailure, where the answer true makes the allocation count as failed.
bool NoRoom() { return true; }

TEST_F(PanelLists, AFailingFillClosesTheBracketAndGivesTheDirectoryBack) {
    std::int32_t st = 0;
    // The first test finds directory 2 current after the set-up. Choosing 1 here shows that a fill
    // gives back the caller's directory and does not just end in 2.
    database::SETDIR(1, st);
    SetListAllocationFailure(&NoRoom);
    for (const char* action : {"ElTyp+Fil", "ExeRuns+Fil", "HotStrPnt+Fil", "WavDir+Fil"}) {
        Shown().clear();
        // Status 2 stands for a failed allocation; a builder that fails answers 1, as the next
        // test shows.
        EXPECT_EQ(Fill(action), 2) << action;
        std::int32_t current = 0;
        database::GETDIR(current);
        EXPECT_EQ(current, 1) << action;
        EXPECT_FALSE(environment::EnvironmentBracketState().open) << action;
        EXPECT_TRUE(Holds("Error in dynamic allocation of arrays. Subroutine")) << action;
    }
}

TEST_F(PanelLists, AFailingBuilderAnswersOneWithTheBracketClosed) {
    // Hotspots but no run: the hotspots of the current run cannot be built.
    NamedRecords("HOT.NME", "HOT.STA", {"ACTIVE"});
    std::int32_t st = 0;
    database::SETDIR(1, st);
    EXPECT_EQ(Fill("RunHot+Fil"), 1);
    std::int32_t current = 0;
    database::GETDIR(current);
    EXPECT_EQ(current, 1);
    EXPECT_FALSE(environment::EnvironmentBracketState().open);
}

// A wave direction of positive probability whose wave statistics do not exist: the sea-state list
// cannot be generated; the fill says so at level 4, answers 1 and closes the bracket.
TEST_F(PanelLists, AnEnvironmentThatCannotBeGeneratedIsReported) {
    std::int32_t st = 0;
    database::SETDIR(1, st);
    std::int32_t table = 0;
    const std::int32_t prb = Field("FWD.PRB", table), sta = Field("FWD.STA", table);
    std::int32_t record = JNOADR;
    // One step from JNOADR gives the first wave direction, and changing that one is enough to make
    // the generation fail.
    database::DSADAD(table, database::JALLNX, record);
    ASSERT_NE(record, JNOADR);
    float p = 1.0f;
    database::DSREA1(database::JPUT, table, record, prb, p);
    std::string name = support::PadBlank("NOSUCH", 8);
    std::int32_t len = 8;
    database::DSCHR1(database::JPUT, table, record, sta, name, len);
    Shown().clear();
    EXPECT_EQ(Fill("SeaStates+Fil"), 1);
    // The lambda joins all shown lines into the failure message. It runs only when the expectation
    // fails.
    EXPECT_TRUE(Holds("Error in Kbgenv called from Kbclst")) << [] {
        std::string all;
        for (const std::string& l : Shown()) all += l + "\n";
        return all;
    }();
    EXPECT_TRUE(Holds("for sea states list"));
    EXPECT_FALSE(environment::EnvironmentBracketState().open);
    std::int32_t current = 0;
    database::GETDIR(current);
    EXPECT_EQ(current, 1);
}

TEST_F(PanelLists, TheDumpDialogShowsThePartsOfTheCheckType) {
    struct Case {
        const char* check;
        std::vector<std::string> set;
    };
    const Case cases[] = {{"STOCHASTIC", {"StocFatigue"}},
                          {"WAVE DETERMINISTIC", {"DetFatigue"}},
                          {"SBM_DETERMINISTIC", {"DetFatigue", "SBMFat"}},
                          {"TIME HISTORY", {"TimFatigue"}},
                          {"AUTO", {}}};
    for (const Case& c : cases) {
        // Clears the dialog values before each case, so that states set for one check type are not
        // read as those of the next.
        ui::AICLRB();
        database::DACHTC("FATIGUE CHECK", c.check);
        EXPECT_EQ(Dump("Def+Dmp+Upd"), 0) << c.check;
        std::vector<std::string> set = Texts("SetAppState", 80), cleared = Texts("ClrAppState", 80);
        // The order in which the states are set is not part of the check; the expected lists are
        // written in sorted order.
        std::sort(set.begin(), set.end());
        EXPECT_EQ(set, c.set) << c.check;
        // Each of the four states has to land in one of the two lists: SBM_DETERMINISTIC sets two
        // and clears two, AUTO sets none and clears all four.
        EXPECT_EQ(set.size() + cleared.size(), 4u) << c.check;
    }
}

TEST_F(PanelLists, TheDumpWordsFromTheDialog) {
    database::DACHTC("FATIGUE CHECK", "STOCHASTIC");
    fatigue::RunState& rs = fatigue::TheRunState();
    struct Case {
        const char* exceedance;
        const char* ranges;
        bool weibull, moments;
        std::int32_t levels;  // word 17
        bool any;             // word 13
    };
    // Each case enters 11 exceedance levels and 15 stress range levels. Only the third, with the
    // exceedance on and the ranges off, ends with 11 in the level word; the others end with 15.
    const Case cases[] = {
        {"On", "On", true, false, 15, true},     // the larger level count
        {"Off", "Off", true, false, 15, false},  // Weibull forced off with both distributions off
        {"On", "Off", false, false, 11, false},  // probabilities alone are no dump
        {"Off", "On", false, true, 15, true},
    };
    for (const Case& c : cases) {
        int st = 0;
        ui::AICLRB();
        ui::XSPTXT("DefDumpNam", "Run1", st);
        ui::XSPALT("DefProExc", c.exceedance, st);
        ui::XSPALT("DefStrRan", c.ranges, st);
        ui::XSPINT("DefExcLev", 11, st);
        ui::XSPINT("DefStrLev", 15, st);
        ui::XSPLOG("DefWblPar", c.weibull, st);
        ui::XSPLOG("DefMRS", c.moments, st);
        ui::XSPALT("DefDmpFil", "Old", st);
        ASSERT_EQ(Dump("Def+Dmp+Acc"), 0) << c.exceedance << c.ranges;
        const fatigue::DumpOptions& d = rs.Dump;
        // The second character tells the settings apart, 'n' in "On" and 'f' in "Off". Weibull is
        // expected only if it was asked for and at least one of the two distributions is on.
        EXPECT_EQ(d.On(fatigue::kDumpWeibull), c.weibull && (c.exceedance[1] == 'n' || c.ranges[1] == 'n'));
        EXPECT_EQ(d.On(fatigue::kDumpExceedance), c.exceedance[1] == 'n');
        EXPECT_EQ(d.On(fatigue::kDumpStressRanges), c.ranges[1] == 'n');
        EXPECT_EQ(d.On(fatigue::kDumpMoments), c.moments);
        EXPECT_EQ(d.On(fatigue::kDumpAny), c.any);
        // The kDump constants count words from 1 while the array counts from 0, so word 17 is
        // found at index 16.
        EXPECT_EQ(d.words[fatigue::kDumpLevels - 1], c.levels);
        EXPECT_FALSE(rs.DumpNewFile);
    }
    EXPECT_EQ(support::TrimBlank(rs.DumpFileName), "Run1Dmp.lis");
    EXPECT_EQ(support::TrimBlank(rs.ExceedanceFileName), "Run1Pex.lis");
    EXPECT_TRUE(rs.DumpFlag);
    // A logical word is written -1.
    EXPECT_EQ(rs.Dump.words[fatigue::kDumpStressRanges - 1], -1);
}

TEST_F(PanelLists, TheTimeHistoryWordsAndTheRangeBlocks) {
    database::DACHTC("FATIGUE CHECK", "TIME HISTORY");
    struct Case {
        const char* stress;
        const char* ranges;
        const char* blocks;
        bool stresses, rangesOn;
        std::int32_t all, sorted, levels, stored;
    };
    // The number of range blocks is stored only when the blocks are on.
    const Case cases[] = {
        {"Off", "Off", "Off", false, false, 1, 1, 0, 20},
        {"Worst Hotspot", "Unsorted", "On", true, true, 0, 0, 30, 30},
        {"All Hotspots", "Sorted", "Off", true, true, 1, 1, 0, 30},
    };
    for (const Case& c : cases) {
        int st = 0;
        ui::AICLRB();
        ui::XSPTXT("DefDumpNam", "TH", st);
        // With both distributions off, the level word checked below can only come from the range
        // blocks: 30 when they are on, 0 when they are off.
        ui::XSPALT("DefProExc", "Off", st);
        ui::XSPALT("DefStrRan", "Off", st);
        ui::XSPLOG("DefTimDam", true, st);
        ui::XSPALT("DefTimStr", c.stress, st);
        ui::XSPALT("TimRng", c.ranges, st);
        ui::XSPALT("StrRngBlck", c.blocks, st);
        ui::XSPINT("NumRngBlck", 30, st);
        ui::XSPALT("DefDmpFil", "New", st);
        ASSERT_EQ(Dump("Def+Dmp+Acc"), 0);
        const fatigue::DumpOptions& d = fatigue::TheRunState().Dump;
        EXPECT_TRUE(d.On(fatigue::kDumpTimeDamage));
        EXPECT_EQ(d.On(fatigue::kDumpTimeStresses), c.stresses) << c.stress;
        EXPECT_EQ(d.On(fatigue::kDumpTimeRanges), c.rangesOn) << c.ranges;
        EXPECT_EQ(d.words[fatigue::kDumpLevels - 1], c.levels) << c.blocks;
        // None of the expected values is negative, so a setting that was not read shows up as -1.
        std::int32_t all = -1, sorted = -1, blocks = -1;
        database::DAGEIC("DUMP TIME STRESS ALL", all);
        database::DAGEIC("STRESS RANGE SORTED", sorted);
        database::DAGEIC("STRESS RANGE BLOCKS", blocks);
        EXPECT_EQ(all, c.all) << c.stress;
        EXPECT_EQ(sorted, c.sorted) << c.ranges;
        EXPECT_EQ(blocks, c.stored) << c.blocks;
        EXPECT_TRUE(fatigue::TheRunState().DumpNewFile);
    }
}

TEST_F(PanelLists, TheDumpNameIsShownWithoutItsEndingOnly) {
    struct Case {
        const char* setting;
        const char* shown;
    };
    // The ending Dmp is cut where it is present: "Run1Dmp" is shown as "Run1" and "Dmp" alone as
    // nothing. "Kalbro" has no such ending and "ab" is shorter than it, so both are shown whole.
    for (const Case& c : {Case{"Run1Dmp", "Run1"}, Case{"Kalbro", "Kalbro"}, Case{"ab", "ab"}, Case{"Dmp", ""}}) {
        database::DACHTC("DMP FIL NAME", c.setting);
        ui::AICLRB();
        EXPECT_EQ(Dump("Def+Dmp+Upd"), 0);
        std::array<char, 72> text{};
        int st = 0;
        ui::XSGTXT("DefDumpNam", text, st);
        EXPECT_EQ(support::TrimBlank(std::string_view(text.data(), text.size())), c.shown) << c.setting;
    }
}

TEST_F(PanelLists, AnUnknownDumpActionIsIllegal) {
    EXPECT_EQ(Dump("Def+Xyz+Acc"), 1);
    EXPECT_TRUE(Holds("Callback to KBDUMP is illegal. Action code:"));
    EXPECT_TRUE(Holds("Def+Xyz+Acc"));
}

TEST_F(PanelLists, TheOrderRulesOfTheElementLists) {
    std::int32_t table = 0;
    const std::int32_t mat = Field("MEM.MAT", table), typ = Field("MEM.TYP", table);
    // Elements beyond the fourth get material 5. KBFELM keeps the order of first appearance, 7, 3,
    // 5, while KBCELM returns the same values sorted, 3, 5, 7; the repeated 7 is listed once in
    // both.
    const char* materials[] = {"7", "3", "7", "5"};
    int k = 0;
    for (std::int32_t r = JNOADR;; ++k) {
        database::DSADAD(table, database::JALLNX, r);
        if (r == JNOADR) break;
        std::string name = support::PadBlank(k < 4 ? materials[k] : "5", 8);
        support::TXEDIT(name, "Right");
        std::int32_t n = 1, len = 8;
        database::DSCAR1(database::JPUT, table, r, mat, {std::span<char>(name), 8}, 1, n, len);
        if (k == 1) {
            // The second element becomes type 20, so that the type lists have two different values
            // to show.
            std::int32_t solid = 20;
            database::DSINT1(database::JPUT, table, r, typ, solid);
        }
    }
    std::int32_t count = 0, status = -1;
    KBFELM("Mat", count, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ElementListResultVectors().integers, (std::vector<std::int32_t>{7, 3, 5}));
    ModelValueVectors v;
    // The count goes in as 10 and comes back as the number of values found, so it is set again
    // before the next KBCELM call.
    count = 10;
    KBCELM("Mat", v, count, status);
    ASSERT_EQ(count, 3);
    // Only the first three texts are compared, because the vector may hold more entries than the
    // count says.
    EXPECT_EQ(std::vector<std::string>(v.texts.begin(), v.texts.begin() + 3),
              (std::vector<std::string>{"3       ", "5       ", "7       "}));
    count = 10;
    KBCELM("Typ", v, count, status);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(v.texts[0], "FQUS24  ");
    EXPECT_EQ(v.texts[1], "IHEX20  ");
    KBFELM("Typ", count, status);
    // KBFELM gives the type names in 16 characters, KBCELM in 8, so the padding in the expected
    // texts differs.
    EXPECT_EQ(ElementListResultVectors().texts, (std::vector<std::string>{"FQUS24          ", "IHEX20          "}));
    KBFELM("Xyz", count, status);
    EXPECT_EQ(count, 0);
}

TEST_F(PanelLists, WeldNormalLinesAndHotspotsByStatus) {
    // Empty tables: the lists are removed, and KBFELM answers status 1.
    std::int32_t count = -1, status = -1;
    KBFELM("Wnl", count, status);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(Fill("WNLine+Fil"), 0);
    bool defined = true;
    Texts("WNLine", 30, &defined);
    EXPECT_FALSE(defined);
    NamedRecords("WNL.NME", "WNL.STA", {"INACTIVE", "INACTIVE"});
    NamedRecords("HOT.NME", "HOT.STA", {"INACTIVE", "ACTIVE", "INACTIVE"});
    EXPECT_EQ(Fill("WNLine+Fil"), 0);
    // A table with records of which none is active gives the single entry NONE; the list is
    // removed only when the table is empty, as above.
    EXPECT_EQ(Texts("WNLine", 30), (std::vector<std::string>{"NONE"}));
    EXPECT_EQ(Fill("AllWNLine+Fil"), 0);
    EXPECT_EQ(Texts("AllWNLine", 30), (std::vector<std::string>{"L1", "L2"}));
    EXPECT_EQ(Fill("HotLst+Fil"), 0);
    EXPECT_EQ(Texts("HotLst", 30), (std::vector<std::string>{"L2"}));
    // AHt takes the hotspots whatever their status, so all three are counted, and index 2 is the
    // inactive L3.
    KBFELM("AHt", count, status);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(ElementListResultVectors().texts[2], "L3          ");
}

TEST_F(PanelLists, TheHotspotsOfAnElementRunAreNoneAndTheElementStateIsSet) {
    ModelValueVectors v;
    // Starts at 5, so that the 0 expected later has to be written by the call.
    std::int32_t count = 5, status = -1;
    KBCELM("RHt", v, count, status);
    EXPECT_EQ(status, 1);  // no run yet
    fatigue::RunState& rs = fatigue::TheRunState();
    rs.CheckKind = "ELEMENT ";
    rs.WnlSectorOption = 1;
    fatigue::RunRecordFields run;
    run.name = "R1";
    run.type = "FATIGUE";
    std::int32_t st = 0;
    fatigue::KBRUNR("PUT", run, st);
    ASSERT_EQ(st, 0);
    // With the name emptied, KBCELM has to find the current run itself.
    fatigue::TheApplicationState().currentRunName.clear();
    ui::AICLRB();
    count = 5;
    KBCELM("RHt", v, count, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(Texts("SetAppState", 80), (std::vector<std::string>{"Element"}));
    EXPECT_EQ(Texts("ClrAppState", 80), (std::vector<std::string>{"Hotspot"}));
    // The run stored last became the current run.
    EXPECT_EQ(fatigue::TheApplicationState().currentRunName, "      R1");
    // The run lists now hold it.
    EXPECT_EQ(Fill("ExeRuns+Fil"), 0);
    // The list gives the name as R1 once trailing blanks are cut, whereas the application state
    // holds it moved to the right of 8 characters.
    EXPECT_EQ(Texts("ExeRuns", 8), (std::vector<std::string>{"R1"}));
}

// Starts the services but makes no model. The shown lines are cleared so that messages from the
// start do not count in the check that nothing was shown.
class NoModelLists : public NewModelTest {
protected:
    void SetUp() override {
        StartServices("nolists", nullptr);
        Shown().clear();
    }
};

TEST_F(NoModelLists, EveryFillAnswersNothingAndTouchesNoList) {
    int st = 0, stored = 0;
    // Put into each list before its fill: a fill that removed or rewrote the list without a model
    // would lose this value.
    const std::array<char, 8> kept{'K', 'E', 'P', 'T', ' ', ' ', ' ', ' '};
    for (const ValueListEntry& e : ValueLists()) {
        ui::XSPTVC(support::PadBlank(e.name, 30), kept, 8, 1, stored, st);
        EXPECT_EQ(Fill(std::string(e.name) + "+Fil"), 0) << e.name;
        EXPECT_EQ(Texts(std::string(e.name), 8), (std::vector<std::string>{"KEPT"})) << e.name;
    }
    // Fixes the size of the table, so adding or removing a list means changing this number too.
    EXPECT_EQ(ValueLists().size(), 47u);
    // Has to come before the dump command below, which shows a warning.
    EXPECT_TRUE(Shown().empty());
    // The dump command needs the transferred model.
    EXPECT_EQ(Dump("Def+Dmp+Upd"), 1);
    EXPECT_TRUE(Holds("WARNING - The database containing the VQN file"));
}

}  // namespace
}  // namespace kalbro::application
