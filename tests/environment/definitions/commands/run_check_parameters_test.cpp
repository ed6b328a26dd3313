// The run and check parameter dialogs through their callback: the table's own checks, the
// round trip of every mapped alternative through a fill and an accept, the phase angles, the
// fatigue constants with their accumulated run and default SN curve, the colour levels, the
// redesign sections, the keys no installer defines and the texts the callback refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "database/settings_store.h"
#include "environment/definitions/tables/frame_family_services.h"
#include "environment/definitions/commands/run_check_parameters.h"
#include "environment/definitions/tables/time_history_file_options.h"
#include "environment/definitions/family_fixture.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::environment {
namespace {

using testing::Fakes;
using testing::Messages;

// The cast to unsigned char is needed because std::toupper is undefined for negative values, which
// a plain char can hold.
std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The values a row's fill map names, and one it does not.
std::vector<std::int32_t> SampleValues(const ParameterRow& row) {
    std::vector<std::int32_t> values;
    for (const ParameterLabel& l : row.fill) values.push_back(l.value);
    // The extra 97 makes ParameterFillLabel use the row's label for all other values. No map may
    // name 97, as the tests treat it as the unmapped value.
    values.push_back(97);
    return values;
}

// Checks the table by itself, without a model: unique items, keys that stay distinct in the store,
// and labels that lead back to their value.
TEST(RunCheckParameterTable, RowsAreConsistentAndEveryMapSurvivesARoundTrip) {
    // The items seen so far for each action. The same item name may appear under different
    // actions, but not twice under one.
    std::map<std::string, std::set<std::string>> items;
    std::map<std::string, std::string> keys;  // kind + cut key -> full key
    for (const ParameterRow& row : RunCheckParameterRows()) {
        SCOPED_TRACE(std::string(row.action) + " " + std::string(row.item));
        EXPECT_TRUE(row.action.starts_with("Def+"));
        EXPECT_TRUE(items[std::string(row.action)].insert(std::string(row.item)).second) << "item twice";
        // The store compares keys cut to 16 characters (24 for arrays) in upper case: two keys
        // of one kind must not meet there.
        const std::size_t cut = row.settingKind == ParameterSetting::RealArray ? 24 : 16;
        // The kind is put in front because keys are compared within one kind. Keys of different
        // kinds may therefore share their first 16 or 24 characters.
        const std::string stored = std::to_string(static_cast<int>(row.settingKind)) + Upper(row.key.substr(0, cut));
        const auto [at, fresh] = keys.emplace(stored, std::string(row.key));
        // Meeting a stored key again is fine when it is the same full key, as several rows may use
        // one setting. It is an error when two different keys become equal after the cut.
        if (!fresh) {
            EXPECT_EQ(at->second, row.key) << "two keys meet in the store";
        }
        if (row.settingKind == ParameterSetting::RealArray) {
            // Elements count from 1. DefineAction also uses this number as the length of the array
            // it defines.
            EXPECT_GE(row.element, 1);
        }
        // The round trip concerns alternatives stored as integers; rows of other kinds have no
        // number to map back.
        if (row.itemKind != ParameterItem::Alternative || row.settingKind != ParameterSetting::Integer) continue;
        EXPECT_FALSE(row.fillOther.empty());
        for (std::int32_t value : SampleValues(row)) {
            const std::string_view label = ParameterFillLabel(row, value);
            // Goes from number to label as a fill does, then from label to number as an accept
            // does, using the table functions directly.
            const std::int32_t back = ParameterAcceptValue(row, label);
            if (back == kKeepStored) {
                // Only a label the accept does not know keeps the stored value: FABOPT and BCSEqn
                // never show one, PhaAng shows "All".
                EXPECT_EQ(row.item, "PhaAng") << label;
                continue;
            }
            // Compares labels rather than numbers, because 97 shows the label for other values,
            // and that may lead back to a different, mapped number with the same label.
            EXPECT_EQ(ParameterFillLabel(row, back), label) << value;
            // A mapped value must return exactly. This also rules out two values of one row
            // sharing a label, since the accept could return just one of them.
            if (value != 97) {
                EXPECT_EQ(back, value) << label;
            }
        }
    }
    // The actions of the table (the command's own: "Def+Wid+Ban", "Def+MRe+Sec", "Def+Pfi",
    // "Def+Bdu" and "Def+MCd" make the 37 of the dialogs).
    EXPECT_EQ(items.size(), 32u);
}

TEST(RunCheckParameterTable, TheSwitchesOfColourCodingAndPrintKeepTheirChoiceWhateverTheCase) {
    // Looks at the flagged rows alone, so a lost flag would pass unnoticed here; the set compared
    // at the end of the test catches that.
    for (const ParameterRow& row : RunCheckParameterRows()) {
        if (!row.anyCase) continue;
        SCOPED_TRACE(row.item);
        EXPECT_EQ(ParameterAcceptValue(row, "Off"), 0);
        EXPECT_EQ(ParameterAcceptValue(row, "OFF"), 0);
        EXPECT_EQ(ParameterAcceptValue(row, "off"), 0);
        EXPECT_EQ(ParameterAcceptValue(row, "On"), row.item == "Lc_Nam" ? 1 : 1);
    }
    std::set<std::string> anyCase;
    for (const ParameterRow& row : RunCheckParameterRows())
        if (row.anyCase) anyCase.insert(std::string(row.item));
    EXPECT_EQ(anyCase, (std::set<std::string>{"TnsLab", "Lc_Nam", "LabAlig", "Col_Cod", "Shw_Val", "PrtSimp"}));
}

class RunCheckParameters : public testing::FamilyModel {
protected:
    int Def(const std::string& text) { return Call(&GCSDEF, text); }
    // Defines every setting of an action (the arrays with zeros) so that its fill fills every item.
    void DefineAction(std::string_view action) {
        // One status serves all the definitions and is not looked at; the fill that follows shows
        // whether the action is complete.
        std::int32_t st = 0;
        for (const ParameterRow& row : RunCheckParameterRows()) {
            if (row.action != action) continue;
            switch (row.settingKind) {
                case ParameterSetting::Integer:
                    database::DADEIC(row.key, 0, " ", st);
                    break;
                case ParameterSetting::Real:
                    database::DADERC(row.key, 0.0f, " ", st);
                    break;
                case ParameterSetting::Text:
                    database::DADETC(row.key, "NONE", " ", st);
                    break;
                case ParameterSetting::RealArray: {
                    // Several rows may address elements of one array. It is written when the
                    // stored one is shorter than this row needs, so a longer array, or values set
                    // earlier by FatigueDefaults, are kept.
                    const std::vector<float> zeros(static_cast<std::size_t>(row.element), 0.0f);
                    if (testing::ArraySetting(std::string(row.key)).size() < zeros.size())
                        database::DACHRA(row.key, row.element, zeros, 1, st);
                    break;
                }
            }
        }
    }
    std::string Alternative(const std::string& item) {
        std::string text(30, ' ');
        int st = 0;
        ui::XSGALT(item, text, st);
        return st == 0 ? std::string(support::TrimBlankRight(text)) : "<none>";
    }
    // The assertion stops this helper and not the calling test, which goes on after a failed put
    // with the failure recorded. The other put helpers behave the same way.
    void PutAlternative(const std::string& item, const std::string& label) {
        int st = 0;
        ui::XSPALT(item, label, st);
        ASSERT_EQ(st, 0);
    }
    void PutReal(const std::string& item, float value) {
        int st = 0;
        ui::XSPREA(item, value, st);
        ASSERT_EQ(st, 0);
    }
    void PutText(const std::string& item, const std::string& text) {
        int st = 0;
        ui::XSPTXT(item, text, st);
        ASSERT_EQ(st, 0);
    }
    void PutReals(const std::string& item, const std::vector<float>& values) {
        int put = 0, st = 0;
        ui::XSPRVC(item, values, static_cast<int>(values.size()), put, st);
        ASSERT_EQ(st, 0);
    }
    // The settings the fatigue constants read, as a new model holds them.
    void FatigueDefaults() {
        // Sets the values by hand first and lets InstallRunCheckDefaults follow. The arrays need
        // 3, 3 and 2 elements, so the bending factors take the first two of the ones.
        std::int32_t st = 0;
        for (const char* key :
             {"FATIGUE LIFE", "FATIGUE EXPOSURE", "DEFAULT FATIGUE SF", "GLOBAL FPD", "MARSHALL FACTOR"})
            database::DADERC(key, 1.0f, " ", st);
        database::DADETC("ACCUMULATE FATIGUE RUN", "NONE", " ", st);
        database::DADETC("DEFAULT SN CURVE", "HWQC-I", " ", st);
        const std::vector<float> three = {2.5f, 2.5f, 2.5f}, ones = {1.0f, 1.0f, 1.0f};
        database::DACHRA("MINIMUM SCF", 3, three, 1, st);
        database::DACHRA("GLOBAL SCF", 3, ones, 1, st);
        database::DACHRA("BENDING SCF FAC", 2, ones, 1, st);
        InstallRunCheckDefaults(st);
        ASSERT_EQ(st, 0);
    }
};

// The same round trip as in the table test, but through the callback, the exchange buffer and the
// stored settings. The whole action is filled and accepted, although one item is compared at a
// time.
TEST_F(RunCheckParameters, EveryMappedValueComesBackThroughFillAndAccept) {
    for (const ParameterRow& row : RunCheckParameterRows()) {
        if (row.itemKind != ParameterItem::Alternative || row.settingKind != ParameterSetting::Integer) continue;
        // The fatigue settings come first, because DefineAction would otherwise define them as
        // zeros and "NONE".
        if (row.action == "Def+Fat") FatigueDefaults();
        DefineAction(row.action);
        for (std::int32_t value : SampleValues(row)) {
            SCOPED_TRACE(std::string(row.action) + " " + std::string(row.item) + " " + std::to_string(value));
            database::DACHIC(row.key, value);
            // Rows with this rule get known, unequal and nonzero limits for force and moment
            // before each fill.
            if (row.rule == ParameterRule::RatioLimit) {
                database::DACHRC("FORCE RATIO LIMIT", 0.5f);
                database::DACHRC("MOMENT RATIO LIMIT", 0.25f);
            }
            // The buffer is cleared so that the label read below, and all that the accept
            // receives, comes from this fill.
            ui::AICLRB();
            ASSERT_EQ(Def(std::string(row.action) + "+Upd"), 0) << Messages::Text();
            const std::string shown = Alternative(std::string(row.item));
            EXPECT_EQ(shown, ParameterFillLabel(row, value));
            // The dialog gives back what it was shown (an environment upper-cases nothing).
            const int accepted = Def(std::string(row.action) + "+Acc");
            EXPECT_EQ(accepted, 0) << Messages::Text();
            const std::int32_t stored = testing::IntegerSetting(std::string(row.key));
            const std::int32_t expected = ParameterAcceptValue(row, shown);
            // A label the accept does not know leaves the setting alone, so the number written
            // before the fill is expected back.
            EXPECT_EQ(stored, expected == kKeepStored ? value : expected);
            if (value != 97) {
                EXPECT_EQ(stored, value);
            }
        }
    }
}

TEST_F(RunCheckParameters, PhaseAnglesAreSortedThinnedAndReplaced) {
    std::int32_t st = 0;
    std::vector<float> stale(24);
    // 24 angles 0.2617994 apart, which is 15 degrees in radians. The old list is longer than the
    // new ones, so a write that left the tail in place would give the wrong length.
    for (std::size_t k = 0; k < stale.size(); ++k) stale[k] = static_cast<float>(k) * 0.2617994f;
    database::DACHRA("PHASE ANGLES", 24, stale, 1, st);
    DefineAction("Def+Def");
    struct Step {
        std::vector<float> degrees;
        int status;
        std::vector<float> radians;
        bool kept;
    };
    const float pi = 3.1415927f;
    // In the first step 0.005 is dropped beside 0 and the rest are sorted. The last step gives no
    // angles: it is refused and keeps the single 10 degrees of the step before, so the order of
    // the steps matters.
    const std::vector<Step> steps = {
        {{90.0f, 0.0f, 0.005f, 45.0f}, 0, {0.0f, pi / 4, pi / 2}, false},
        {{10.0f}, 0, {10.0f * pi / 180.0f}, false},
        {{}, 1, {10.0f * pi / 180.0f}, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.degrees.size());
        ui::AICLRB();
        // The other items of the dialog are put again in each step, because the buffer has just
        // been cleared.
        PutReal("MFac", 1.15f);
        PutReal("Gra", 9.81f);
        PutReal("Ang", 15.0f);
        if (!s.degrees.empty()) PutReals("Phi", s.degrees);
        Messages::Clear();
        EXPECT_EQ(Def("Def+Def+Acc"), s.status);
        const std::vector<float> stored = testing::ArraySetting("PHASE ANGLES");
        ASSERT_EQ(stored.size(), s.radians.size());
        for (std::size_t i = 0; i < stored.size(); ++i) EXPECT_NEAR(stored[i], s.radians[i], 1e-6f) << i;
        EXPECT_EQ(Messages::Has("No phase angles given; the stored angles are kept."), s.kept) << Messages::Text();
    }
    // The 15 degrees given as "Ang" are stored in radians: 15 * pi / 180 = pi / 12.
    EXPECT_NEAR(testing::RealSetting("BRACE TOLERANCE"), pi / 12, 1e-6f);
    // The fill shows them in degrees.
    ui::AICLRB();
    ASSERT_EQ(Def("Def+Def+Upd"), 0);
    std::vector<float> shown(50, 0.0f);
    int n = 0;
    ui::XSGRVC("Phi", shown, 50, n, st);
    // The buffer has room for 50 angles, so the count is what shows that a single one came back.
    ASSERT_EQ(n, 1);
    EXPECT_NEAR(shown[0], 10.0f, 1e-4f);
}

// One model runs through all cases, so each starts from the run and curve left by the one before.
// The run and curve expected after a refusal follow from that.
TEST_F(RunCheckParameters, FatigueConstantsCheckTheRunAndTheCurve) {
    FatigueDefaults();
    testing::AddRun("FAT1", "FATIGUE", "", 0, 0, {});
    testing::AddRun("YLD1", "YIELD", "", 0, 0, {});
    struct Case {
        std::string run;
        std::string curve;
        int status;
        std::string accumulate;
        std::string defaultCurve;
        std::string message;
        int positions;
        float marshall;  // stored only when both checks pass
    };
    // The positions are worked out again when the curve changes: from the first curve to the
    // second and then to "$NONE", but not when the same one is accepted again. NOSUCH follows the
    // accepted FAT1, so its "NONE" is a reset. The refused cases keep "$NONE".
    const std::vector<Case> cases = {
        {"", "HWQC-I", 0, "NONE", "HWQC-I", "FATIGUE CONSTANTS DEFINED.", 0, 0.7f},
        {"USERSPEC", "HWQ2010_D-AIR", 0, "USERSPEC", "HWQ2010_D-AIR", "FATIGUE CONSTANTS DEFINED.", 1, 0.7f},
        {"    NONE", "HWQ2010_D-AIR", 0, "NONE", "HWQ2010_D-AIR", "FATIGUE CONSTANTS DEFINED.", 0, 0.7f},
        {"FAT1", "", 0, "FAT1", "$NONE", "Warning: Default SN curve is missing!", 1, 0.7f},
        {"NOSUCH", "HWQC-I", 1, "NONE", "$NONE", "exist. Accumulate fatigue run is", 0, 0.1f},
        {"YLD1", "HWQC-I", 1, "NONE", "$NONE", "run, not a FATIGUE run. Accumulate", 0, 0.1f},
        {"", "NOSUCH", 1, "NONE", "$NONE", "SN curve NOSUCH does not exist.", 0, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run + "/" + c.curve);
        // Set to 0.1 before each case, so that 0.7 afterwards shows the accept went on past both
        // checks.
        database::DACHRC("MARSHALL FACTOR", 0.1f);
        ui::AICLRB();
        // The fill supplies all the items of the dialog; the puts below then change just those the
        // case is about.
        ASSERT_EQ(Def("Def+Fat+Upd"), 0) << Messages::Text();
        PutReal("Fat", 25.0f);
        PutText("FatAcc", c.run);
        PutText("SNCHelp", c.curve);
        PutReal("Mar", 0.7f);
        // The counter is reset for each case, so the number expected is that of this accept alone.
        Fakes().positionsCalls = 0;
        Messages::Clear();
        EXPECT_EQ(Def("Def+Fat+Acc"), c.status);
        EXPECT_TRUE(Messages::Text().find(c.message) != std::string::npos) << Messages::Text();
        // Step 1 is stored before either check refuses.
        EXPECT_FLOAT_EQ(testing::RealSetting("FATIGUE LIFE"), 25.0f);
        EXPECT_EQ(support::TrimBlank(testing::TextSetting("ACCUMULATE FATIGUE RUN")), c.accumulate);
        EXPECT_EQ(testing::TextSetting("DEFAULT SN CURVE"), c.defaultCurve);
        EXPECT_FLOAT_EQ(testing::RealSetting("MARSHALL FACTOR"), c.marshall);
        EXPECT_EQ(Fakes().positionsCalls, c.positions);
    }
}

// Compares the wording line by line. The two refusals begin alike and part at the third line, so
// both are spelled out in full.
TEST_F(RunCheckParameters, TheRunRefusalsSpeakInTheirLines) {
    FatigueDefaults();
    testing::AddRun("YLD1", "YIELD", "", 0, 0, {});
    for (const auto& [run, lines] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"XYZ",
              {"The Run Name: XYZ", "you have defined to be added to the", "total accumulated fatigue, does not",
               "exist. Accumulate fatigue run is", "reset to NONE.  Please try again."}},
             {"YLD1",
              {"The Run Name: YLD1", "you have defined to be added to the", "total accumulated fatigue, is a YIELD",
               "run, not a FATIGUE run. Accumulate", "fatigue run is reset to NONE.  Please try again."}}}) {
        SCOPED_TRACE(run);
        ui::AICLRB();
        ASSERT_EQ(Def("Def+Fat+Upd"), 0);
        PutText("FatAcc", run);
        Messages::Clear();
        EXPECT_EQ(Def("Def+Fat+Acc"), 1);
        // Blank lines are left out, so the texts compared are the first ones said, in order.
        // Further lines after them are allowed.
        std::vector<std::string> said;
        for (const std::string& l : Messages::Lines())
            if (!support::TrimBlank(l).empty()) said.emplace_back(support::TrimBlank(l));
        ASSERT_GE(said.size(), lines.size()) << Messages::Text();
        for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_NE(said[i].find(lines[i]), std::string::npos) << i;
    }
}

// An accept writes the levels one by one while checking them, so a refusal leaves the earlier
// levels stored. The cases pin down how far it gets.
TEST_F(RunCheckParameters, ColourLimitsMustDescend) {
    // The three lists run in parallel: index k gives the colour, the item prefix and the word in
    // the setting keys of level k + 1, so index 1 stands for "SecLev" and "COLOR TWO".
    const std::vector<std::string> colours = {"RED", "ORANGE", "YELLOW", "GREEN", "CYAN", "MAGENTA", "VIOLET", "BLUE"};
    const std::vector<std::string> prefix = {"Fir", "Sec", "Thr", "Fou", "Fiv", "Six", "Sev", "Eig"};
    const std::vector<std::string> names = {"ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT"};
    struct Case {
        std::vector<float> limits;  // levels 1 .. n; the rest repeat the last
        int status;
        // For 100, 50, 60 this is 3: the level that breaks the order is itself stored, and the
        // fourth is not. With 100, 50, 50, 20 the equal neighbours are allowed and all eight are
        // stored.
        std::size_t stored;  // levels stored
    };
    // The refused levels first: the model holds no colour level before.
    for (const Case& c : std::vector<Case>{{{100, 50, 60}, 1, 3}, {{100, 50, 50, 20}, 0, 8}}) {
        SCOPED_TRACE(c.limits.size());
        ui::AICLRB();
        PutAlternative("TnsLab", "On");
        PutAlternative("Lc_Nam", "Split");
        PutAlternative("LabAlig", "On");
        PutAlternative("Col_Cod", "Off");
        for (std::size_t k = 0; k < 8; ++k) {
            // Past the end of the list the last limit is repeated, so levels 4 to 8 of the second
            // case all get 20.
            const float limit = c.limits[std::min(k, c.limits.size() - 1)];
            PutText(prefix[k] + "Lev", colours[k]);
            // The digit is the number of the level itself, such as "SecLim2" for k = 1; the accept
            // is given this one item of the twelve that the fill shows.
            PutReal(prefix[k] + "Lim" + std::to_string(k + 1), limit);
        }
        // The ninth level has a colour but no limit.
        PutText("NinLev", "DARK-GREEN");
        Messages::Clear();
        EXPECT_EQ(Def("Def+Pre+CCP+Acc"), c.status);
        EXPECT_EQ(Messages::Has("Limit values must be in descending order"), c.status == 1) << Messages::Text();
        for (std::size_t k = 0; k < 8; ++k) {
            SCOPED_TRACE(names[k]);
            if (k < c.stored) {
                EXPECT_EQ(testing::TextSetting("COLOR " + names[k]), colours[k]);
                EXPECT_FLOAT_EQ(testing::RealSetting("CCLIM " + names[k]), c.limits[std::min(k, c.limits.size() - 1)]);
            } else {
                // Works for the refused case because it runs first; after the accepted one all
                // eight colours are defined.
                EXPECT_EQ(testing::TextSetting("COLOR " + names[k]), "<undefined>");
            }
        }
        // The switches are expected in both cases, so they are stored even when the limits are
        // refused.
        EXPECT_EQ(testing::IntegerSetting("TENSION LABEL"), 1);
        EXPECT_EQ(testing::IntegerSetting("LOADCASE NAME"), 2);
        EXPECT_EQ(Fakes().alignments.back(), 1);
        EXPECT_EQ(testing::TextSetting("COLOR NINE"), c.status == 0 ? "DARK-GREEN" : "<undefined>");
    }
    // The fill shows each level's limit in all twelve of its items.
    ui::AICLRB();
    // Differs from the 50 left by the accepted case, so the items below must have been read from
    // the store.
    database::DACHRC("CCLIM TWO", 42.0f);
    ASSERT_EQ(Def("Def+Pre+CCP+Upd"), 0) << Messages::Text();
    for (int n = 1; n <= 12; ++n) {
        float value = 0.0f;
        int st = 0;
        ui::XSGREA("SecLim" + std::to_string(n), value, st);
        EXPECT_EQ(st, 0);
        EXPECT_FLOAT_EQ(value, 42.0f);
    }
    EXPECT_EQ(Alternative("TnsLab"), "On");
}

TEST_F(RunCheckParameters, RedesignSectionsMustExist) {
    testing::AddSection("TUB1", 0);
    testing::AddSection("TUB2", 0);
    testing::AddSection("IPE3", 0);
    // The second argument marks this section as deleted; the message for it differs from the one
    // for a name that does not exist.
    testing::AddSection("OLD", 1);
    std::int32_t st = 0;
    database::DADEIC("MEMBER RED ANTSEC", 0, " ", st);
    struct Case {
        std::vector<std::string> names;
        int status;
        std::string message;
        std::int32_t count;
    };
    // One name more than the 500 allowed. The name itself exists, so the number alone causes the
    // refusal.
    const std::vector<std::string> many(501, "TUB1");
    // The three refused lists come first and expect a count of 0, although two of them begin with
    // an existing section. The accepted list comes last, and its names are read back at the end.
    for (const Case& c : std::vector<Case>{
             {many, 1, "Maximum allowed number of sections is  500.", 0},
             {{"tub1", "NOSUCH"}, 1, "Section   NOSUCH does not exist.", 0},
             {{"TUB1", "OLD"}, 1, "Section      OLD has been deleted.", 0},
             {{"tub1", "Tub2", "IPE3"}, 0, "", 3},
         }) {
        SCOPED_TRACE(c.names.size());
        ui::AICLRB();
        testing::PutNames("MSecTab", c.names, 8);
        Messages::Clear();
        EXPECT_EQ(Def("Def+MRe+Sec+Acc"), c.status);
        if (!c.message.empty()) {
            EXPECT_NE(Messages::Text().find(c.message), std::string::npos) << Messages::Text();
        }
        EXPECT_EQ(testing::IntegerSetting("MEMBER RED ANTSEC"), c.count);
    }
    ui::AICLRB();
    ASSERT_EQ(Def("Def+MRe+Sec+Upd"), 0);
    // The names were entered as "tub1" and "Tub2"; they come back in capitals and in the order
    // entered.
    EXPECT_EQ(testing::PutTexts("MSecTab", 8), (std::vector<std::string>{"TUB1", "TUB2", "IPE3"}));
}

TEST_F(RunCheckParameters, AnAcceptDefinesTheKeysNoInstallerDefines) {
    // Guards the point of the test: if the model already had this key, the accept would not be the
    // one defining it.
    ASSERT_FALSE(database::DAEXIS("RC", "MERGE FRACTION"));
    ui::AICLRB();
    // A fill leaves the items of undefined keys without a value.
    ASSERT_EQ(Def("Def+JPm+Upd"), 0) << Messages::Text();
    int st = 0;
    float value = 0.0f;
    ui::XSGREA("MFrac", value, st);
    // The fill itself succeeded, so an undefined setting is no error; its item simply stays
    // without a value.
    EXPECT_NE(st, 0);
    PutReal("MFrac", 0.4f);
    PutAlternative("GMROpt", "Fixed");
    PutAlternative("JCrit", "NON CRITICAL");
    PutAlternative("JGrout", "DOUBLE SKIN");
    EXPECT_EQ(Def("Def+JPm+Acc"), 0) << Messages::Text();
    EXPECT_FLOAT_EQ(testing::RealSetting("MERGE FRACTION"), 0.4f);
    // The label is stored as text in capitals, unlike the two below it, which are mapped to
    // numbers: "NON CRITICAL" to 0 and "DOUBLE SKIN" to 2.
    EXPECT_EQ(testing::TextSetting("MIN. GAP CONTROL"), "FIXED");
    EXPECT_EQ(testing::IntegerSetting("CRITICAL JOINT"), 0);
    EXPECT_EQ(testing::IntegerSetting("GROUTED JOINT"), 2);
    // The fill shows the text with its first letter kept.
    ui::AICLRB();
    ASSERT_EQ(Def("Def+JPm+Upd"), 0);
    EXPECT_EQ(Alternative("GMROpt"), "Fixed");
    // Without GMROpt the accept ends after the lengths and fractions.
    ui::AICLRB();
    PutReal("MFrac", 0.6f);
    PutAlternative("JCrit", "CRITICAL");
    // Shows the order of the accept. The fraction 0.6 is stored before the missing item ends it,
    // and "CRITICAL" is not reached, so that setting keeps its 0.
    EXPECT_EQ(Def("Def+JPm+Acc"), 1);
    EXPECT_FLOAT_EQ(testing::RealSetting("MERGE FRACTION"), 0.6f);
    EXPECT_EQ(testing::IntegerSetting("CRITICAL JOINT"), 0);
}

TEST_F(RunCheckParameters, AModelWithoutTheFatigueDefaultsReceivesThemAtTheFill) {
    // The test needs a model without this setting, so that the values below can only have come
    // from the fill.
    ASSERT_FALSE(database::DAEXIS("IC", "GLOBAL FAB TOL OPT"));
    ui::AICLRB();
    ASSERT_EQ(Def("Def+Fat+Upd"), 0) << Messages::Text();
    EXPECT_EQ(Alternative("FABOPT"), "0.15ts");
    EXPECT_EQ(Alternative("BCSEqn"), "HWQRL-RPC203-2014");
    EXPECT_EQ(Alternative("Scfo"), "Global");
    // Starts at -1, a value the fill is not expected to give, so an item left unread would show.
    float value = -1.0f;
    int st = 0;
    ui::XSGREA("Scfp", value, st);
    EXPECT_EQ(st, 0);
    EXPECT_FLOAT_EQ(value, 0.7f);
    ui::XSGREA("MSbwcn", value, st);
    EXPECT_FLOAT_EQ(value, 1.0f);
    // A value stored before is kept.
    database::DACHIC("GLOBAL FAB TOL OPT", 4);
    ASSERT_EQ(Def("Def+Fat+Upd"), 0);
    EXPECT_EQ(Alternative("FABOPT"), "Manual");
}

TEST_F(RunCheckParameters, AnUnknownToleranceOptionLeavesTheStoredOne) {
    FatigueDefaults();
    // Stored before the fill and compared after the accept. Both labels put in between are unknown
    // to the table, so ParameterAcceptValue gives kKeepStored for them.
    database::DACHIC("GLOBAL FAB TOL OPT", 3);
    database::DACHIC("BUTTWELD CONE SCF EQN", 2);
    ui::AICLRB();
    ASSERT_EQ(Def("Def+Fat+Upd"), 0);
    PutAlternative("FABOPT", "0.20ts");
    PutAlternative("BCSEqn", "Other");
    // An unknown label is no refusal here: the accept answers 0 and goes on.
    EXPECT_EQ(Def("Def+Fat+Acc"), 0) << Messages::Text();
    EXPECT_EQ(testing::IntegerSetting("GLOBAL FAB TOL OPT"), 3);
    EXPECT_EQ(testing::IntegerSetting("BUTTWELD CONE SCF EQN"), 2);
}

TEST_F(RunCheckParameters, TextsTheCallbackRefusesOrHandsOn) {
    struct Case {
        std::string action;
        int status;
        std::string message;
    };
    // "Def+Fat" is a known action without its ending and is refused like an unknown one. Two of
    // the texts are answered with 0 and no message at all.
    const std::vector<Case> cases = {
        {"Def+XYZ+Acc", 1, "Callback to S/R GCSDEF is illegal. Action code : Def+XYZ+Acc"},
        {"Def+Fat", 1, "Callback to S/R GCSDEF is illegal. Action code : Def+Fat"},
        {"Def+FET+Upd", 0, ""},
        {"TimRng+Fil", 0, ""},
        {"Def+Pre+Str+Def+FST+Acc", 1, "This functionality is not implemented ACTION=Def+Pre+Str+Def+FST+Acc"},
    };
    // Replaces the fixture's services by an empty set, so the text handed on in the last case is
    // answered as not implemented.
    InstallFrameFamilyServices(FrameFamilyServices{});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        Messages::Clear();
        EXPECT_EQ(Def(c.action), c.status);
        if (c.message.empty())
            EXPECT_TRUE(Messages::Lines().empty()) << Messages::Text();
        else
            EXPECT_NE(Messages::Text().find(c.message), std::string::npos) << Messages::Text();
    }
    // The flags of "+Pfi", "+Bdu" and "+MCd" are the command's own.
    ui::AICLRB();
    int st = 0;
    ui::XSPLOG("Bdu", true, st);
    EXPECT_EQ(Def("Def+Bdu+Acc"), 0);
    // The buffer is cleared between accept and fill, so the flag read back must have been kept by
    // the command itself.
    ui::AICLRB();
    EXPECT_EQ(Def("Def+Bdu+Upd"), 0);
    bool value = false;
    ui::XSGLOG("Bdu", value, st);
    EXPECT_TRUE(value);
    EXPECT_EQ(Def("Def+Pfi+Upd"), 0);
    ui::XSGLOG("Pfi", value, st);
    // value was true from the flag before, so false shows that the fill wrote this one.
    EXPECT_FALSE(value);
    // The units are said and the accept answers as not built.
    ui::AICLRB();
    PutAlternative("Length", "m");
    PutAlternative("Force", "N");
    PutAlternative("Temp", "C");
    Messages::Clear();
    // The status is 0 although the text says that the accept is not implemented, so a caller
    // cannot tell from the status that nothing was stored.
    EXPECT_EQ(Def("Def+Uni+Acc"), 0);
    EXPECT_TRUE(Messages::Text().find("Length unit      :  m") != std::string::npos) << Messages::Text();
    EXPECT_TRUE(Messages::Text().find("Callback to S/R GCSDEF is not implemented.") != std::string::npos);
}

TEST_F(RunCheckParameters, TimeHistoryTextsGoToTheFileOptions) {
    // The file settings are defined here because the fixture does not provide them for this
    // dialog. The name "F7" is the one the fill has to show.
    std::int32_t st = 0;
    database::DADEIC("FIL THD FRST", 1, " ", st);
    for (const char* key : {"FIL THD PRFX", "FIL THD EXT1", "FIL THD EXT2"}) database::DADETC(key, " ", " ", st);
    database::DADETC("FIL THD NAME", "F7", " ", st);
    ui::AICLRB();
    EXPECT_EQ(Def("Def+THD+Upd"), 0) << Messages::Text();
    std::string name(80, ' ');
    int got = 0;
    // The last argument receives the status, so 0 in got means that the name was read.
    ui::XSGTXT("Name", name, got);
    EXPECT_EQ(got, 0);
    EXPECT_EQ(support::TrimBlankRight(name), "F7");
    EXPECT_EQ(Alternative("THToFile"), "Off");
}

}  // namespace
}  // namespace kalbro::environment
