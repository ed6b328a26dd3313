// The dialog "Add Run Fatigues" on a model database made by the test: the defaults the run
// selection puts, the checks of the acceptance (counts, check types, check-point kinds), the
// sizes of what it keeps, the table options, the VTF choice with its settings and the matching
// of a requested wave direction.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "application/prints/dialog_states.h"
#include "application/prints/result_prints.h"
#include "common/environment_test_support.h"
#include "database/settings_store.h"
#include "fatigue/check/run_record.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/result_model.h"
#include "fatigue/results/run_state.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::application {
namespace {

namespace ft = kalbro::fatigue::test;
namespace et = kalbro::environment::testing;

// Drives the dialog as its user would, without a window: a test puts values under string keys in
// the exchange buffer, sends an action string, then reads back the buffer, the message text and
// the choice the dialog keeps. The order matters, since an action works on what the keys hold when
// it is called. The kept choice, the settings and the buffer are reached through free functions
// and are not members of the fixture.
class AddedFatigue : public ft::ResultModel {
protected:
    void SetUp() override {
        ResultModel::SetUp();
        // The kept choice lives outside the fixture, so without this reset a test expecting an
        // empty printType or no accepted names could see what an earlier test had accepted.
        AddedFatigueReset();
        std::int32_t st = 0;
        // Known VTF settings for the tests below: the blank prefix and the extension "vtf" make
        // the name AddedUF come out as "AddedUF.vtf", and the two names differ so that a test can
        // tell which of them the dialog took.
        database::DADETC("VTF FIL PRFX", " ", " ", st);
        database::DADETC("VTF FIL NAME", "Kalbro", " ", st);
        database::DADETC("VTF FIL EXT", "vtf", " ", st);
        database::DADETC("VTF FIL NAME USAGE FACTOR", "UsageVtf", " ", st);
    }
    // A fatigue run of the check type ("ELEMENT " or "HOTSPOT ") and check-point kind.
    void Run(const char* name, const char* check, const char* kind, float life = 20.0f) {
        // A failed ASSERT_EQ returns from this helper only; the calling test goes on without the
        // run record.
        ASSERT_EQ(program_test::PutRunRecord(name, check, kind, life), 0) << et::Messages::Text();
    }
    static int Call(std::string action) {
        // No test expects -9, so an action that leaves the status unset fails the comparison
        // instead of passing as 0.
        int status = -9;
        KBPRAD(action, status);
        return status;
    }
    static void Choose(const char* key, const char* value) {
        int st = 0;
        ui::XSPALT(key, value, st);
    }
    static void Names(const char* key, const std::vector<std::string>& names) {
        int undefined = 0;
        // An empty list marks the key undefined instead of storing a vector of no names; this is
        // how the tests say that nothing was entered.
        if (names.empty()) return ui::AIUNDF(key, undefined);
        std::string texts;
        // The names travel as one string of cells 15 wide, so two names give 30 characters. The
        // width here must equal the one passed to XSPTVC, or the names would be cut at the wrong
        // places.
        for (const std::string& n : names) texts += support::PadBlank(n, 15);
        int stored = 0, st = 0;
        ui::XSPTVC(key, texts, 15, static_cast<int>(names.size()), stored, st);
    }
    // The number of factors is stored independently of the number of names, which lets a test
    // enter counts that disagree.
    static void Factors(const char* key, const std::vector<float>& values) {
        int undefined = 0;
        if (values.empty()) return ui::AIUNDF(key, undefined);
        int stored = 0, st = 0;
        ui::XSPRVC(key, values, static_cast<int>(values.size()), stored, st);
    }
    static std::vector<float> ReadFactors(const char* key) {
        std::vector<float> values(100, 0.0f);
        int n = 0, st = 0;
        ui::XSGRVC(key, values, 100, n, st);
        // Cut to the count the buffer reports. A failed read gives an empty vector, so it cannot
        // pass for a list of zero factors.
        values.resize(st == 0 ? static_cast<std::size_t>(n) : 0);
        return values;
    }
    static float Real(const char* key) {
        float value = -1.0f;
        int st = 0;
        ui::XSGREA(key, value, st);
        // Two sentinels: -99 means the read failed, -1 that it reported success but left the value
        // alone.
        return st == 0 ? value : -99.0f;
    }
    static std::string Text(const char* key) {
        std::string t(72, ' ');
        int st = 0;
        ui::XSGTXT(key, t, st);
        return st == 0 ? std::string(support::TrimBlank(t)) : "<none>";
    }
    // The messages with their line breaks as blanks.
    static std::string Said() {
        std::string t = et::Messages::Text();
        // A message may be broken across lines at a blank; with each break turned back into a
        // blank, a test can search for the whole sentence.
        for (char& c : t)
            if (c == '\n') c = ' ';
        return t;
    }
    static std::vector<std::string> States(const char* key) { return program_test::DialogStates(key); }
    // Accepts the element runs with their factors as a table print of the options given.
    static int AcceptTable(const std::vector<std::string>& names, const std::vector<float>& factors,
                           const char* priority = "Worst usage factor", const char* range = "Above") {
        // Only the options passed in and the fixed ones are put. The limits of the range are not,
        // so a test that cares about them must store them before this call.
        Choose("PriAddFatTyp", "Element");
        Names("PriAddEleRunNam", names);
        Factors("PriAddEleFac", factors);
        Choose("PriAddEleSel", "Table Print");
        Choose("PriAddEleFormat", "Full");
        Choose("PriAddElePrior", priority);
        Choose("PriAddEleRange", range);
        return Call("Pri+Add+Acc");
    }
};

TEST_F(AddedFatigue, TheRunSelectionPutsTheMeanLifeAndEqualFactorsOfElementRuns) {
    Run("R1", "ELEMENT ", "STRS-PNT", 20.0f);
    Run("R2", "ELEMENT ", "STRS-PNT", 25.0f);
    Run("R3", "ELEMENT ", "STRS-PNT", 30.0f);
    Choose("PriAddFatTyp", "Element");
    Names("PriAddEleRunNam", {"R1", "R2", "R3"});
    EXPECT_EQ(Call("Pri+Add+Run+Upd"), 0) << et::Messages::Text();
    // The mean of the three lives: (20 + 25 + 30) / 3 = 25.
    EXPECT_FLOAT_EQ(Real("PriAddEleFatLif"), 25.0f);
    const std::vector<float> factors = ReadFactors("PriAddEleFac");
    ASSERT_EQ(factors.size(), 3u);
    // Each of n runs gets the factor 1/n. One third has no exact float, hence the comparison with
    // tolerance; the halves of the hotspot test can be compared exactly.
    for (float f : factors) EXPECT_FLOAT_EQ(f, 1.0f / 3.0f);
    // The default comes from the usage factor setting made in SetUp, not from the general file
    // name "Kalbro".
    EXPECT_EQ(Text("PriAddVtfNam"), "UsageVtf");
    // The states of the other run type are cleared and those of the chosen type set; PrintAddRes
    // is set for either type.
    EXPECT_EQ(States("ClrAppState"), (std::vector<std::string>{"PrintAddHot"}));
    EXPECT_EQ(States("SetAppState"), (std::vector<std::string>{"PrintAddEle", "PrintAddRes"}));
}

TEST_F(AddedFatigue, TheRunSelectionOfHotspotRunsLeavesTheVtfNameAlone) {
    Run("H1", "HOTSPOT ", "HOTSPOTS", 10.0f);
    Run("H2", "HOTSPOT ", "HOTSPOTS", 30.0f);
    int st = 0;
    // Put before the update, so that a default written over it would show.
    ui::XSPTXT("PriAddVtfNam", "Mine", st);
    Choose("PriAddFatTyp", "Hotspot");
    Names("PriAddHotRunNam", {"H1", "H2"});
    EXPECT_EQ(Call("Pri+Add+Run+Upd"), 0) << et::Messages::Text();
    EXPECT_FLOAT_EQ(Real("PriAddHotFatLif"), 20.0f);
    EXPECT_EQ(ReadFactors("PriAddHotFac"), (std::vector<float>{0.5f, 0.5f}));
    EXPECT_EQ(Text("PriAddVtfNam"), "Mine");
    EXPECT_EQ(States("SetAppState"), (std::vector<std::string>{"PrintAddHot", "PrintAddRes"}));
}

TEST_F(AddedFatigue, TheDialogOpensWithAllStatesAndNoRunsClearsThem) {
    // Opening sets all three states before any run is chosen; the later update with an undefined
    // name list has to clear the same three.
    EXPECT_EQ(Call("Pri+Add+Upd"), 0);
    EXPECT_EQ(States("SetAppState"), (std::vector<std::string>{"PrintAddEle", "PrintAddHot", "PrintAddRes"}));
    Choose("PriAddFatTyp", "Element");
    Names("PriAddEleRunNam", {});
    EXPECT_EQ(Call("Pri+Add+Run+Upd"), 0);
    EXPECT_EQ(States("ClrAppState"), (std::vector<std::string>{"PrintAddEle", "PrintAddHot", "PrintAddRes"}));
}

TEST_F(AddedFatigue, AnotherCountOfFactorsKeepsNothing) {
    Run("R1", "ELEMENT ", "STRS-PNT");
    Run("R2", "ELEMENT ", "STRS-PNT");
    et::Messages::Clear();
    // Both runs are valid, so the three factors for two names are the only ground for refusal. The
    // status is still 0: the refusal shows in the messages and in a kept choice that stays empty.
    EXPECT_EQ(AcceptTable({"R1", "R2"}, {0.5f, 0.3f, 0.2f}), 0);
    const std::string m = Said();
    EXPECT_NE(m.find("Add run fatigues of elements:"), std::string::npos) << m;
    EXPECT_NE(m.find("The number run factors 3 does not coincide with the number of runs to be added."),
              std::string::npos)
        << m;
    EXPECT_EQ(KeptAddedFatigue().acceptedCount, 0);
    EXPECT_TRUE(KeptAddedFatigue().acceptedNames.empty());
    EXPECT_TRUE(KeptAddedFatigue().printType.empty());
}

TEST_F(AddedFatigue, NoRunNamesIsReportedAndIgnored) {
    et::Messages::Clear();
    // Zero names and zero factors agree in number, so this must be reported as missing runs and
    // not as a wrong count.
    EXPECT_EQ(AcceptTable({}, {}), 0);
    EXPECT_NE(Said().find("No runs have been entered. Print is ignored."), std::string::npos) << et::Messages::Text();
    EXPECT_TRUE(KeptAddedFatigue().acceptedNames.empty());
}

TEST_F(AddedFatigue, ElementRunsOfAnotherCheckPointKindAreIgnored) {
    Run("R1", "ELEMENT ", "SURF-PNT");
    Run("R2", "ELEMENT ", "STRS-PNT");
    Run("R3", "ELEMENT ", "SURF-PNT");
    et::Messages::Clear();
    // R1 is the first accepted run and fixes the kind as SURF-PNT; R2 is then dropped, while R3
    // matches and stays.
    EXPECT_EQ(AcceptTable({"R1", "R2", "R3"}, {0.5f, 0.3f, 0.2f}), 0);
    const std::string m = Said();
    EXPECT_NE(
        m.find("Fatigue check position STRS-PNT of run R2 differs from position SURF-PNT of run R1. Run ignored."),
        std::string::npos)
        << m;
    const AddedFatigueChoice& k = KeptAddedFatigue();
    ASSERT_EQ(k.acceptedCount, 2);
    // Kept names are right-aligned in eight characters: six blanks and "R1".
    EXPECT_EQ(k.acceptedNames[0], "      R1");
    EXPECT_EQ(k.acceptedNames[1], "      R3");
    EXPECT_FLOAT_EQ(k.acceptedFactors[0], 0.5f);
    // A factor stays with its run: R3 keeps its 0.2 after moving up to second place, and the 0.3
    // of R2 goes out with R2.
    EXPECT_FLOAT_EQ(k.acceptedFactors[1], 0.2f);
    EXPECT_EQ(support::TrimBlank(k.pointKind), "SURF-PNT");
    EXPECT_EQ(k.printType, "Tab");
}

TEST_F(AddedFatigue, AHotspotRunOrAnUnknownNameDoesNotFixTheKind) {
    Run("H1", "HOTSPOT ", "HOTSPOTS");
    Run("R2", "ELEMENT ", "STRS-PNT");
    Run("R3", "ELEMENT ", "STRS-PNT");
    et::Messages::Clear();
    // The kind must come from the first run that is accepted. If H1 fixed it as HOTSPOTS, R2 and
    // R3 would both be refused as differing from it.
    EXPECT_EQ(AcceptTable({"NOSUCH", "H1", "R2", "R3"}, {0.1f, 0.2f, 0.3f, 0.4f}), 0);
    const std::string m = Said();
    EXPECT_NE(m.find("The Run name NOSUCH you have given does not exist. Run name is ignored."), std::string::npos)
        << m;
    EXPECT_NE(m.find("Run H1 is not an element fatigue check. Run ignored."), std::string::npos) << m;
    const AddedFatigueChoice& k = KeptAddedFatigue();
    EXPECT_EQ(k.acceptedCount, 2);
    // Counted from 1 in the list as entered, refused names included: NOSUCH is 1, H1 is 2, R2 is
    // 3.
    EXPECT_EQ(k.firstPosition, 3);
    EXPECT_EQ(support::TrimBlank(k.pointKind), "STRS-PNT");
}

TEST_F(AddedFatigue, HotspotRunsAreAcceptedWhateverTheirKind) {
    Run("H1", "HOTSPOT ", "HOTSPOTS");
    Run("H2", "HOTSPOT ", "CORN-PNT");
    Run("R1", "ELEMENT ", "STRS-PNT");
    Choose("PriAddFatTyp", "Hotspot");
    // H1 and H2 have different kinds and both are kept, unlike element runs; R1 is refused for its
    // check type alone.
    Names("PriAddHotRunNam", {"H1", "H2", "R1"});
    Factors("PriAddHotFac", {1.0f, 0.5f, 0.25f});
    Choose("PriAddHotFormat", "Summary");
    Choose("PriAddHotPrior", "Selected hotspots");
    Choose("PriAddHotRange", "Between");
    int st = 0;
    ui::XSPREA("PriAddHotMinimum", 0.2f, st);
    ui::XSPREA("PriAddHotMaximum", 0.7f, st);
    Choose("PriAddHotSortUF", "Hotspots and interpolation points");
    et::Messages::Clear();
    EXPECT_EQ(Call("Pri+Add+Acc"), 0) << et::Messages::Text();
    EXPECT_NE(Said().find("Run R1 is not a hotspot fatigue check. Run ignored."), std::string::npos) << Said();
    const AddedFatigueChoice& k = KeptAddedFatigue();
    EXPECT_EQ(k.acceptedCount, 2);
    EXPECT_EQ(k.printType, "Tab");
    EXPECT_EQ(support::TrimBlank(k.checkWord), "HOTSPOT");
    EXPECT_EQ(k.checkShort, "HOT");
    EXPECT_EQ(support::TrimBlank(k.format), "SUMMARY");
    // "Selected hotspots" gives the same code as "Selected elements" does for element runs.
    EXPECT_EQ(support::TrimBlank(k.priority), "FEL");
    EXPECT_EQ(k.range, "BETWEEN");
    EXPECT_FLOAT_EQ(k.lower, 0.2f);
    EXPECT_FLOAT_EQ(k.upper, 0.7f);
    EXPECT_EQ(k.sortTarget, 2);
}

TEST_F(AddedFatigue, NoRunOfTheTypeIsReported) {
    Run("H1", "HOTSPOT ", "HOTSPOTS");
    et::Messages::Clear();
    // The list is not empty here, but its only run is refused for its type, which leads to a
    // different message from that for no names at all.
    EXPECT_EQ(AcceptTable({"H1"}, {1.0f}), 0);
    EXPECT_NE(Said().find("No runs are element fatigue check runs. Print is ignored."), std::string::npos)
        << et::Messages::Text();
    EXPECT_TRUE(KeptAddedFatigue().printType.empty());
}

TEST_F(AddedFatigue, TheKeptArraysFollowTheNumberOfNamesEntered) {
    for (const char* name : {"R1", "R2", "R3", "R4", "R5"}) Run(name, "ELEMENT ", "STRS-PNT");
    struct Case {
        std::vector<std::string> names;
        std::vector<float> factors;
    };
    // The sizes go 3, 5, 3 without a reset between them, so the kept arrays have to grow and then
    // shrink; entries left from the five-run case would fail the last one.
    const Case cases[] = {{{"R1", "R2", "R3"}, {0.2f, 0.3f, 0.5f}},
                          {{"R1", "R2", "R3", "R4", "R5"}, {0.2f, 0.2f, 0.2f, 0.2f, 0.2f}},
                          {{"R5", "R4", "R3"}, {0.1f, 0.1f, 0.8f}}};
    for (const Case& c : cases) {
        EXPECT_EQ(AcceptTable(c.names, c.factors), 0) << et::Messages::Text();
        const AddedFatigueChoice& k = KeptAddedFatigue();
        EXPECT_EQ(k.acceptedNames.size(), c.names.size());
        EXPECT_EQ(k.acceptedFactors, c.factors);
        EXPECT_EQ(k.acceptedCount, static_cast<std::int32_t>(c.names.size()));
    }
}

TEST_F(AddedFatigue, TheTableOptionsOfElementRuns) {
    Run("R1", "ELEMENT ", "STRS-PNT");
    struct Case {
        const char* priority;
        const char* range;
        int status;
        const char* code;
        const char* word;
        float lower, upper;
    };
    // "Above" and "Below" both put their single limit in lower; only "Between" fills upper as
    // well. An unknown range is accepted with status 0 and falls back to "Above" in mixed case
    // with zero limits, not to the 0.2 and 0.9 of the row before. An unknown priority gives status
    // 1. The first two rows differ in letter case and must give the same code.
    const Case cases[] = {
        {"Worst Usage Factor", "Above", 0, "MWL", "ABOVE", 0.6f, 0.0f},
        {"Worst usage factor", "Below", 0, "MWL", "BELOW", 0.3f, 0.0f},
        {"Selected elements", "Between", 0, "FEL", "BETWEEN", 0.2f, 0.9f},
        {"Selected elements", "Nowhere", 0, "FEL", "Above", 0.0f, 0.0f},
        {"Worst Sea State", "Above", 1, "FEL", "Above", 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        int st = 0;
        // The four limits all differ, so the value kept shows which key was read: 0.6 can only
        // have come from the "Above" key.
        ui::XSPREA("PriAddEleAbove", 0.6f, st);
        ui::XSPREA("PriAddEleBelow", 0.3f, st);
        ui::XSPREA("PriAddEleMinimum", 0.2f, st);
        ui::XSPREA("PriAddEleMaximum", 0.9f, st);
        et::Messages::Clear();
        EXPECT_EQ(AcceptTable({"R1"}, {1.0f}, c.priority, c.range), c.status) << c.priority << " " << c.range;
        const AddedFatigueChoice& k = KeptAddedFatigue();
        EXPECT_EQ(support::TrimBlank(k.priority), c.code) << c.priority;
        EXPECT_EQ(support::TrimBlank(k.format), "FULL");
        // After a refused priority only the priority code, the format and the message are checked;
        // the range and limits of that row are not compared.
        if (c.status == 0) {
            EXPECT_EQ(support::TrimBlank(k.range), c.word) << c.range;
            EXPECT_FLOAT_EQ(k.lower, c.lower) << c.range;
            // For "Below" nothing is asserted about upper, so the 0.0 in that row has no effect.
            if (std::string(c.range) != "Below") {
                EXPECT_FLOAT_EQ(k.upper, c.upper) << c.range;
            }
        } else {
            EXPECT_NE(Said().find("WORST-USAGE-FACTOR or SELECTED-ELEMENTS-OR-HOTSPOTS"), std::string::npos)
                << et::Messages::Text();
        }
    }
}

TEST_F(AddedFatigue, AVtfChoiceSetsTheFileSettingsAndTheSelection) {
    Run("R1", "ELEMENT ", "STRS-PNT");
    int st = 0;
    ui::XSPTXT("PriAddVtfNam", "AddedUF", st);
    Choose("PriAddVtfRes", "Element Fatigue Point Results");
    Choose("PriAddVtfResPnt", "Accumulated Damage");
    Choose("PriAddVtfAccDam", "Stress Cycles");
    Choose("PriAddFatTyp", "Element");
    Names("PriAddEleRunNam", {"R1"});
    Factors("PriAddEleFac", {1.0f});
    Choose("PriAddEleSel", "Print to VTF File");
    EXPECT_EQ(Call("Pri+Add+Acc"), 0) << et::Messages::Text();
    const fatigue::ApplicationState& app = fatigue::TheApplicationState();
    // Made of the blank prefix, the name entered in the dialog and the extension from SetUp.
    EXPECT_EQ(support::TrimBlank(app.vtfFileName), "AddedUF.vtf");
    EXPECT_EQ(app.vtfSelection, (std::array<std::int32_t, 8>{-1, 0, -1, -1, 0, 0, 0, 0}));
    EXPECT_EQ(app.vtfParameter, 3);
    std::string name(16, ' '), usage(16, ' ');
    // The entered name must reach both settings, replacing "Kalbro" as well as "UsageVtf".
    database::DAGETC("VTF FIL NAME", name);
    database::DAGETC("VTF FIL NAME USAGE FACTOR", usage);
    EXPECT_EQ(support::TrimBlank(name), "AddedUF");
    EXPECT_EQ(support::TrimBlank(usage), "AddedUF");
    EXPECT_EQ(KeptAddedFatigue().printType, "Vtf");
}

TEST_F(AddedFatigue, AWaveDirectionMatchesToTwoDecimals) {
    const std::vector<float> radians = {0.0f, 0.785398f, 1.570796f};
    const std::vector<float> analysed = {0.25f, 0.5f, 0.0f};
    struct Case {
        float requested;
        std::int32_t index;
        float angle;
    };
    // A match gives the position counted from 1; -1 means no direction matched, and -2 that the
    // matching one has 0 in the analysed list, as 90 degrees has here. 0.785398 radians is about
    // 44.99999 degrees and still matches 45, while a request of 45.001 does not. Without a match
    // the angle holds 90, the last direction in the list.
    const Case cases[] = {{45.0f, 2, 45.0f}, {45.001f, -1, 90.0f}, {0.0f, 1, 0.0f}, {90.0f, -2, 90.0f}};
    for (const Case& c : cases) {
        float angle = -7.0f;
        EXPECT_EQ(MatchWaveDirection(radians, analysed, c.requested, angle), c.index) << c.requested;
        EXPECT_FLOAT_EQ(angle, c.angle) << c.requested;
    }
    float angle = -7.0f;
    // With no directions to look at, the angle keeps the value the caller gave it.
    EXPECT_EQ(MatchWaveDirection({}, {}, 45.0f, angle), -1);
    EXPECT_FLOAT_EQ(angle, -7.0f);
}

TEST_F(AddedFatigue, AnUnknownActionDoesNothing) {
    Run("R1", "ELEMENT ", "STRS-PNT");
    et::Messages::Clear();
    // Neither action string may report, fail or keep anything; the messages are cleared after the
    // run record is made, so that only these calls could have written one.
    EXPECT_EQ(Call("Pri+Add+Whatever"), 0);
    EXPECT_EQ(Call("Pri+Add+Lst+Upd"), 0);
    EXPECT_TRUE(et::Messages::Text().empty()) << et::Messages::Text();
    EXPECT_TRUE(KeptAddedFatigue().printType.empty());
}

}  // namespace
}  // namespace kalbro::application
