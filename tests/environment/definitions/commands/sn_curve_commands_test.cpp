// The SN-curve commands at routine level: the three forms of a user curve with their derived
// parameters, the tail options, the consistency checks, the one name space with the library and
// the refusal to alter a library curve, the dialog fills, and the thickness correction.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "support/text_handling.h"
#include "database/database_records.h"
#include "environment/definitions/definitions_fixture.h"
#include "environment/definitions/tables/table_accessors.h"
#include "environment/definitions/tables/workers.h"
#include "environment/sn_curve_record.h"
#include "environment/sn_library.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::environment {
namespace {

using support::PadBlank;
using testing::Action;
using testing::Messages;

// Adds nothing to the fixture; it only gives these tests their suite name.
class SnCurveCommands : public testing::DefinitionsModel {};

// The values of one dialog page: texts (alternatives and descriptions) and reals by key.
struct Page {
    // The curve type is the text the dialog shows, such as "User" or "LogA". The record holds a
    // different spelling, "USER" or "LOGA".
    std::string name, curveType;
    // The keys depend on the form: plain for a user curve ("M0"), with A in front for LogA
    // ("AM0"), S for Stochastic ("SM0") and U for Uncertainty ("USdlK0"). A value under another
    // form's key does not reach the form under test.
    std::map<std::string, std::string> texts;
    std::map<std::string, float> reals;
};

// Clears the exchange buffer before it puts the page, so an optional value such as M1 from the
// page before can't leak into this one. Texts are padded to the width of their field: 16 for
// names, 72 for type and description, 20 for the segment alternatives.
void PutPage(const Page& page) {
    ui::AICLRB();
    int st = 0;
    ui::XSPTXT("Name", PadBlank(page.name, 16), st);
    ui::XSPALT("Curvtype", PadBlank(page.curveType, 72), st);
    for (const auto& [key, text] : page.texts) {
        // Tail choices are alternatives and need another put routine than free text. They are told
        // apart by "segm" in the key, so a new text key must not contain it.
        if (key.find("segm") != std::string::npos)
            ui::XSPALT(key, PadBlank(text, 20), st);
        else
            ui::XSPTXT(key, PadBlank(text, 72), st);
    }
    for (const auto& [key, value] : page.reals) ui::XSPREA(key, value, st);
}

// The worker takes a writable span, hence the local copy of the action code. Status starts at -1,
// which differs from both results the tests expect, 0 for done and 1 for refused.
int Call(void (*worker)(std::span<char>, int&), const std::string& text) {
    std::string action = Action(text);
    int status = -1;
    worker(action, status);
    return status;
}

// Looks the curve up in the database, so the answer doesn't depend on what the dialog buffer
// holds. On false the caller's record is left as it was.
bool Stored(const std::string& name, SnCurveRecord& curve) {
    SnCurveFields fields;
    if (!LookUpSnCurveFields(fields)) return false;
    const std::int32_t record = FindSnCurve(fields, name);
    if (record == database::JNOADR) return false;
    ReadSnCurve(fields, record, curve);
    return true;
}

// Puts only the values that all user curves need. Callers add M1, M2 or a logN1 key when the tail
// choice asks for them. The description "mine" is relied on by the test that changes a curve with
// a blank description.
Page UserPage(const std::string& name, float m0, float s0, float logn0, const std::string& second,
              const std::string& third = "Aligned with second") {
    return {name,
            "User",
            {{"Descr", "mine"}, {"Dir2segm", second}, {"Dir3segm", third}},
            {{"M0", m0}, {"S0", s0}, {"logN0", logn0}}};
}

// Creates one curve for each combination of form and tail and compares all ten stored parameters,
// zeros included.
TEST_F(SnCurveCommands, TheFormsGiveTheirDerivedParameters) {
    struct Case {
        std::string what;
        Page page;
        // Order of the parameters: m0, S0, log N0, log A0 for segment 1; m1, S1, log N1, log A1
        // for segment 2; m2, log A2 for segment 3. S1 and log N1 mark the point where segment 3
        // begins.
        std::array<float, 10> par;
        float slk;
        // Wider for the rows with a third segment, since their expected S1 is written with only
        // four decimals.
        float tolerance;
    };
    Page arbitrary = UserPage("ARB", 3, 100, 7, "Arbitrary tail", "Arbitrary tail");
    arbitrary.reals["M1"] = 5;
    arbitrary.reals["logN1"] = 8;
    arbitrary.reals["M2"] = 7;
    Page aligned = UserPage("ALI", 3, 100, 7, "Arbitrary tail", "Aligned with second");
    aligned.reals["M1"] = 5;
    // The end of segment 2 has a key for each kind of third segment: logN1 for arbitrary, logN1a
    // for aligned and logN1h for horizontal.
    aligned.reals["logN1a"] = 8;
    Page alignedNoN1 = UserPage("ALI0", 3, 100, 7, "Arbitrary tail", "Aligned with second");
    alignedNoN1.reals["M1"] = 5;
    Page horizontal = UserPage("HOR", 3, 100, 7, "Arbitrary tail", "Horisontal tail");
    horizontal.reals["M1"] = 5;
    horizontal.reals["logN1h"] = 9;
    const Page loga{"LGA",
                    "LogA",
                    {{"ADescr", "d"}, {"ADir2segm", "Default tail"}, {"ADir3segm", "Aligned with second"}},
                    {{"AM0", 3}, {"AlogA0", 12.164f}, {"AlogN0", 7}}};
    const Page stochastic{"STO",
                          "Stochastic",
                          {{"SDescr", "s"}, {"SDir2segm", "Aligned with first"}, {"SDir3segm", "Aligned with second"}},
                          {{"SM0", 3}, {"SlogK0", 12.5f}, {"SSdlK0", 0.2f}, {"SlogN0", 7}}};
    // Both forms are entered by an intercept, so the expected S0 has to be derived. LogA uses its
    // value as it is and gives 52.64; Stochastic first takes off two standard deviations, 12.5 -
    // 0.4 = 12.1, and gives 50.12.
    const float s0loga = SnStressAt(12.164f, 7.0f, 3.0f);
    const float s0sto = SnStressAt(12.5f - 2.0f * 0.2f, 7.0f, 3.0f);
    // With m0 3, S0 100 and log N0 7, log A0 is 7 + 3 * 2 = 13. The default tail has m1 = 2 * 3 -
    // 1 = 5 and log A1 = 13 + 2 * 2 = 17. With log N1 8, S1 is 10^((17 - 8) / 5) = 63.0957 and,
    // for m2 7, log A2 is 8 + 7 * 1.8 = 20.6. A horizontal segment is stored as slope 0 and
    // intercept 0.
    const std::vector<Case> cases = {
        {"default tail", UserPage("DEF", 3, 100, 7, "Default tail"), {3, 100, 7, 13, 5, 0, 0, 17, 0, 0}, 0, 1e-5f},
        {"aligned with first",
         UserPage("AWF", 3, 100, 7, "Aligned with first"),
         {3, 100, 7, 13, 3, 0, 0, 13, 0, 0},
         0,
         1e-5f},
        {"horizontal second",
         UserPage("HS", 3, 100, 7, "Horisontal tail"),
         {3, 100, 7, 13, 0, 0, 0, 0, 0, 0},
         0,
         1e-5f},
        {"arbitrary third", arbitrary, {3, 100, 7, 13, 5, 63.0957f, 8, 17, 7, 20.6f}, 0, 1e-3f},
        {"aligned with second", aligned, {3, 100, 7, 13, 5, 63.0957f, 8, 17, 5, 17}, 0, 1e-3f},
        // Without logN1 the aligned third segment is the second continued: two segments (M2 0).
        {"aligned without logN1", alignedNoN1, {3, 100, 7, 13, 5, 0, 0, 17, 0, 0}, 0, 1e-5f},
        {"horizontal third", horizontal, {3, 100, 7, 13, 5, 39.8107f, 9, 17, 0, 0}, 0, 1e-3f},
        {"loga",
         loga,
         {3, s0loga, 7, SnLogIntercept(3, s0loga, 7), 5, 0, 0, SnLogIntercept(3, s0loga, 7) + 2 * std::log10(s0loga), 0,
          0},
         0,
         1e-5f},
        {"stochastic", stochastic, {3, s0sto, 7, 12.1f, 3, 0, 0, 12.1f, 0, 0}, 0.2f, 1e-4f},
    };
    // All rows go into the same model, so each page needs a name of its own; a repeated one would
    // be refused as a duplicate.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PutPage(c.page);
        Messages::Clear();
        ASSERT_EQ(Call(EFCSNC, "Cre+SNC+Acc"), 0) << Messages::Text();
        EXPECT_TRUE(Messages::Has("SN-curve " + c.page.name + " created")) << Messages::Text();
        SnCurveRecord curve;
        ASSERT_TRUE(Stored(c.page.name, curve));
        for (std::size_t i = 0; i < 10; ++i) EXPECT_NEAR(curve.par[i], c.par[i], c.tolerance) << "parameter " << i;
        EXPECT_FLOAT_EQ(curve.slk, c.slk);
        // A new curve has no thickness correction.
        EXPECT_EQ(curve.thi, (std::array<float, 3>{0, 0, 0}));
        EXPECT_EQ(curve.type, PadBlank(c.page.curveType == "LogA"   ? "LOGA"
                                       : c.page.curveType == "User" ? "USER"
                                                                    : "STOCHASTIC",
                                       72));
        // PutPage has cleared the buffer and the variable starts at 0, so the 1 read here was put
        // there by the accept action.
        std::int32_t marker = 0;
        int st = -1;
        ui::XSGINT("SDVunc", marker, st);
        EXPECT_EQ(st, 0);
        EXPECT_EQ(marker, 1);
    }
    SnCurveRecord stored;
    ASSERT_TRUE(Stored("LGA", stored));
    EXPECT_NEAR(stored.par[1], 52.6f, 0.05f);
    ASSERT_TRUE(Stored("STO", stored));
    EXPECT_NEAR(stored.par[1], 50.12f, 0.01f);
}

// Enters the values of a library curve as a user curve. The comparison is exact on purpose: a
// computation in another precision or order could differ in the last bit and still pass a
// tolerance check.
TEST_F(SnCurveCommands, AUserCurveGetsTheInterceptOfTheLibraryBitForBit) {
    const PointCurve& library = LedgerCurves()[0];
    const LibraryCurve composed = ComposePoint(library);
    PutPage(UserPage("SAME", library.m0, library.s0, library.logn0, "Aligned with first"));
    ASSERT_EQ(Call(EFCSNC, "Cre+SNC+Acc"), 0) << Messages::Text();
    SnCurveRecord curve;
    ASSERT_TRUE(Stored("SAME", curve));
    EXPECT_EQ(curve.par[3], composed.par[3]);
}

// Checks the geometry rather than stored numbers. On each segment log N = log A - m log S, so
// neighbouring segments must give the same log N at the stress they share.
TEST_F(SnCurveCommands, TheSegmentsMeet) {
    Page page = UserPage("MEET", 3, 100, 7, "Arbitrary tail", "Arbitrary tail");
    page.reals["M1"] = 5;
    page.reals["logN1"] = 8;
    page.reals["M2"] = 7;
    PutPage(page);
    ASSERT_EQ(Call(EFCSNC, "Cre+SNC+Acc"), 0);
    SnCurveRecord c;
    ASSERT_TRUE(Stored("MEET", c));
    const auto& p = c.par;
    // Traced through: log S0 is 2 and log S1 is 1.8. At S0 both 13 - 3 * 2 and 17 - 5 * 2 give 7;
    // at S1 both 17 - 5 * 1.8 and 20.6 - 7 * 1.8 give 8.
    const double logS0 = std::log10(double(p[1])), logS1 = std::log10(double(p[5]));
    EXPECT_NEAR(p[3] - p[0] * logS0, p[2], 1e-5);                 // segment 1 ends at N0
    EXPECT_NEAR(p[3] - p[0] * logS0, p[7] - p[4] * logS0, 1e-5);  // segments 1 and 2 meet at S0
    EXPECT_NEAR(p[7] - p[4] * logS1, p[6], 1e-4);                 // segment 2 reaches N1 at S1
    EXPECT_NEAR(p[7] - p[4] * logS1, p[9] - p[8] * logS1, 1e-4);  // segments 2 and 3 meet at S1
}

// Each slope must be greater than the one before it, and log N1 must be greater than log N0. Equal
// values are refused too, as the "<=" in the messages shows.
TEST_F(SnCurveCommands, InconsistentValuesAreRefusedAndNothingIsStored) {
    struct Case {
        std::string what;
        Page page;
        std::vector<std::string> lines;
    };
    Page m1 = UserPage("U1", 3, 100, 7, "Arbitrary tail", "Aligned with second");
    m1.reals["M1"] = 2;
    Page logn1 = UserPage("U2", 3, 100, 7, "Arbitrary tail", "Arbitrary tail");
    logn1.reals["M1"] = 5;
    logn1.reals["logN1"] = 6;
    logn1.reals["M2"] = 7;
    Page m2 = logn1;
    m2.name = "U3";
    // The copy brings along log N1 6, which is refused in the case before. It is raised to 8 so
    // that only M2 4 against M1 5 is left to fail.
    m2.reals["logN1"] = 8;
    m2.reals["M2"] = 4;
    const Page s0 = UserPage("U4", 3, 0, 7, "Default tail");
    const Page stochastic{"U5",
                          "Stochastic",
                          {{"SDir2segm", "Default tail"}, {"SDir3segm", "Aligned with second"}},
                          {{"SM0", 3}, {"SlogK0", 0}, {"SlogN0", 7}}};
    const Page loga{"U6",
                    "LogA",
                    {{"ADir2segm", "Default tail"}, {"ADir3segm", "Aligned with second"}},
                    {{"AM0", 3}, {"AlogA0", -1}, {"AlogN0", 0}}};
    // The last row expects three messages for one page: the checks go on after the first bad
    // value, and the closing line comes once for the curve. The fragments must match to the blank,
    // as with the two blanks before log(K0).
    const std::vector<Case> cases = {
        {"M1 below M0", m1, {"Non-consistent value of M1", "<= m0", "SN-curve U1 is NOT created"}},
        {"logN1 below logN0", logn1, {"Non-consistent value of logN1", "<= logN0", "SN-curve U2 is NOT created"}},
        {"M2 below M1", m2, {"Non-consistent value of M2", "<= m1", "SN-curve U3 is NOT created"}},
        {"no S0", s0, {"Non-consistent value of S0", "SN-curve U4 is NOT created"}},
        {"no logK0", stochastic, {"Non-consistent value of  log(K0) =", "SN-curve U5 is NOT created"}},
        {"no logA0 and no logN0",
         loga,
         {"Non-consistent value of logA0", "Non-consistent value of S0", "Non-consistent value of logN0",
          "SN-curve U6 is NOT created"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PutPage(c.page);
        Messages::Clear();
        EXPECT_EQ(Call(EFCSNC, "Cre+SNC+Acc"), 1);
        for (const std::string& line : c.lines)
            EXPECT_NE(Messages::Text().find(line), std::string::npos) << line << "\n" << Messages::Text();
        SnCurveRecord curve;
        EXPECT_FALSE(Stored(c.page.name, curve));
    }
    // The filled line of the first case.
    PutPage(m1);
    Messages::Clear();
    Call(EFCSNC, "Cre+SNC+Acc");
    const std::string text = Messages::Text();
    const std::size_t at = text.find("Non-consistent value of M1");
    ASSERT_NE(at, std::string::npos);
    // Only the 60 characters from the start of the message are searched, so a "2." elsewhere in
    // the text doesn't count. substr stops at the end of the text if fewer are left.
    EXPECT_NE(text.substr(at, 60).find(" = "), std::string::npos);
    EXPECT_NE(text.substr(at, 60).find("2."), std::string::npos) << text;
}

// Library and user curves share one set of names, and only user curves can be changed. The test
// needs both kinds, so it takes a curve from the library and creates MINE itself.
TEST_F(SnCurveCommands, NamesAreUniqueAcrossTheLibraryAndLibraryCurvesStayAsTheyAre) {
    SnCurveRecord library;
    ASSERT_TRUE(Stored("HWQ2010_D-AIR", library));
    ASSERT_TRUE(IsLibrarySnType(library.type));

    // A create on a library name and on a user name.
    for (const std::string& name : {std::string("HWQ2010_D-AIR"), std::string("MINE")}) {
        PutPage(UserPage(name, 3, 50, 7, "Default tail"));
        Messages::Clear();
        ASSERT_EQ(Call(EFCSNC, "Cre+SNC+Acc"), name == "MINE" ? 0 : 1);
    }
    PutPage(UserPage("MINE", 3, 50, 7, "Default tail"));
    Messages::Clear();
    EXPECT_EQ(Call(EFCSNC, "Cre+SNC+Acc"), 1);
    EXPECT_TRUE(Messages::Has("SN curve MINE exists. Names must be unique. SN curve is NOT created."))
        << Messages::Text();
    PutPage(UserPage("HWQ2010_D-AIR", 3, 50, 7, "Default tail"));
    Messages::Clear();
    EXPECT_EQ(Call(EFCSNC, "Cre+SNC+Acc"), 1);
    EXPECT_TRUE(Messages::Has("SN curve HWQ2010_D-AIR exists. Names must be unique. SN curve is NOT created."))
        << Messages::Text();

    // A change and the uncertainty form on a library curve.
    Page change = UserPage("HWQ2010_D-AIR", 3, 50, 7, "Default tail");
    // The copy keeps the user-form values, but its type selects the uncertainty form, which has
    // its standard deviation under USdlK0.
    Page uncertainty = change;
    uncertainty.curveType = "Uncertainty";
    uncertainty.reals["USdlK0"] = 0.3f;
    for (const Page& page : {change, uncertainty}) {
        SCOPED_TRACE(page.curveType);
        PutPage(page);
        Messages::Clear();
        EXPECT_EQ(Call(EFCSNC, "Cha+SNC+Acc"), 1);
        EXPECT_TRUE(Messages::Has("SN curve HWQ2010_D-AIR is a library curve and cannot be changed."))
            << Messages::Text();
        SnCurveRecord after;
        ASSERT_TRUE(Stored("HWQ2010_D-AIR", after));
        // Comparing whole records also catches a partial write before the refusal.
        EXPECT_EQ(after, library);
    }
    // The uncertainty form makes a user curve stochastic and changes nothing else.
    SnCurveRecord mine;
    ASSERT_TRUE(Stored("MINE", mine));
    uncertainty.name = "MINE";
    PutPage(uncertainty);
    EXPECT_EQ(Call(EFCSNC, "Cha+SNC+Acc"), 0);
    SnCurveRecord after;
    ASSERT_TRUE(Stored("MINE", after));
    EXPECT_EQ(after.type, PadBlank("STOCHASTIC", 72));
    EXPECT_FLOAT_EQ(after.slk, 0.3f);
    // The two fields that may differ are set back, so the comparison covers all the rest. In
    // particular log A0 stays 7 + 3 log 50 = 12.097; it is not lowered by 2 * 0.3, as it would be
    // for a curve created as stochastic.
    after.type = mine.type;
    after.slk = mine.slk;
    EXPECT_EQ(after, mine);
}

TEST_F(SnCurveCommands, AChangeRewritesTheCurveAndKeepsItsThickness) {
    PutPage(UserPage("DMPA", 3, 52.63f, 7, "Default tail"));
    ASSERT_EQ(Call(EFCSNC, "Cre+SNC+Acc"), 0);
    std::array<float, 3> thickness = {25, 25, 0.25f};
    std::int32_t st = 0;
    // Creation leaves the triple at zero, so a correction is stored directly first; otherwise the
    // check after the change could not tell kept from never set.
    EFTSNC("PUT", PadBlank("DMPA", 16), thickness, st);
    ASSERT_EQ(st, 0);
    Page change = UserPage("DMPA", 3, 60, 7, "Aligned with first");
    change.texts["Descr"] = "";
    PutPage(change);
    Messages::Clear();
    ASSERT_EQ(Call(EFCSNC, "Cha+SNC+Acc"), 0);
    EXPECT_TRUE(Messages::Has("SN-curve DMPA modified")) << Messages::Text();
    SnCurveRecord curve;
    ASSERT_TRUE(Stored("DMPA", curve));
    EXPECT_FLOAT_EQ(curve.par[1], 60.0f);
    // Derived again from the new S0: 7 + 3 log 60 = 12.334.
    EXPECT_FLOAT_EQ(curve.par[3], SnLogIntercept(3, 60, 7));
    EXPECT_EQ(curve.thi, thickness);
    EXPECT_EQ(curve.text, PadBlank("mine", 72));  // a blank description keeps the stored one
    // A change of a curve that does not exist: status 1 without a message.
    PutPage(UserPage("NOSUCH", 3, 60, 7, "Default tail"));
    Messages::Clear();
    EXPECT_EQ(Call(EFCSNC, "Cha+SNC+Acc"), 1);
    EXPECT_TRUE(Messages::Lines().empty()) << Messages::Text();
}

// Goes through the fill in its three states: a new curve, a named curve, and a change before a
// name is chosen.
TEST_F(SnCurveCommands, TheDialogIsFilledWithTheDefaultsAndWithTheNamedCurve) {
    ui::AICLRB();
    ASSERT_EQ(Call(EFCSNC, "Cre+SNC+Upd"), 0);
    EXPECT_EQ(testing::PutTexts("Descr", 72), (std::vector<std::string>{"NONE"}));
    // One buffer of the widest field, 72, serves for all alternatives read here; the trailing
    // blanks are trimmed before each comparison.
    std::string alternative(72, ' ');
    int st = 0;
    ui::XSGALT("Curvtype", alternative, st);
    EXPECT_EQ(std::string(support::TrimBlankRight(alternative)), "Stochastic");
    ui::XSGALT("SDir2segm", alternative, st);
    EXPECT_EQ(std::string(support::TrimBlankRight(alternative)), "Arbitrary tail");
    EXPECT_EQ(testing::PutReals("SM0"), (std::vector<float>{3.0f}));
    // Follows from the default slope 3 by the rule of the default tail, 2 * 3 - 1 = 5.
    EXPECT_EQ(testing::PutReals("SM1"), (std::vector<float>{5.0f}));

    Page page = UserPage("FILL", 3, 100, 7, "Arbitrary tail", "Horisontal tail");
    page.reals["M1"] = 5;
    page.reals["logN1h"] = 9;
    PutPage(page);
    ASSERT_EQ(Call(EFCSNC, "Cre+SNC+Acc"), 0);
    ui::AICLRB();
    ui::XSPTXT("Name", PadBlank("FILL", 16), st);
    // Starts from a value that differs from the stored one, so the 3 read for M0 below must come
    // from the curve.
    ui::XSPREA("M0", 0.0f, st);
    ui::XSPREA("logN1", 0.0f, st);
    ASSERT_EQ(Call(EFCSNC, "Cha+SNC+Nam+Upd"), 0);
    ui::XSGALT("Curvtype", alternative, st);
    EXPECT_EQ(std::string(support::TrimBlankRight(alternative)), "User");
    ui::XSGALT("Dir3segm", alternative, st);
    EXPECT_EQ(std::string(support::TrimBlankRight(alternative)), "Horisontal tail");
    EXPECT_EQ(testing::PutReals("M0"), (std::vector<float>{3.0f}));
    // The limit comes back under the key of the horizontal tail, the one it was entered by.
    EXPECT_EQ(testing::PutReals("logN1h"), (std::vector<float>{9.0f}));
    float value = 0.0f;
    // The fields of the other forms are filled as well, so the user can switch the type and still
    // see matching values.
    ui::XSGREA("SlogK0", value, st);
    EXPECT_FLOAT_EQ(value, 13.0f);  // logA0 + 2 sigma with sigma 0

    // Before a name is chosen the dialog gets the values of a new curve with a blank
    // description; an unknown name gives status 1.
    ui::AICLRB();
    EXPECT_EQ(Call(EFCSNC, "Cha+SNC+Upd"), 0);
    ui::XSGALT("Dir2segm", alternative, st);
    EXPECT_EQ(std::string(support::TrimBlankRight(alternative)), "Arbitrary tail");
    EXPECT_EQ(testing::PutReals("SM1"), (std::vector<float>{5.0f}));
    EXPECT_EQ(testing::PutTexts("Descr", 72), (std::vector<std::string>{""}));
    // Only the name is added to the buffer; that is enough to turn the fill from defaults, status
    // 0, into a look-up that fails.
    ui::XSPTXT("Name", PadBlank("NOSUCH", 16), st);
    EXPECT_EQ(Call(EFCSNC, "Cha+SNC+Upd"), 1);
}

// The action codes belong to the worker that gets them: EFCLST accepts a code ending in Fil, while
// EFASNT refuses one. The message names the routine that was called.
TEST_F(SnCurveCommands, AnUnknownActionIsRefused) {
    Messages::Clear();
    EXPECT_EQ(Call(EFCSNC, "Cre+SNC+Pck"), 1);
    EXPECT_NE(Messages::Text().find("Callback to S/R EFCSNC is illegal. Action code:"), std::string::npos)
        << Messages::Text();
    Messages::Clear();
    EXPECT_EQ(Call(EFASNT, "Ass+SNT+Fil"), 1);
    EXPECT_NE(Messages::Text().find("Callback to S/R EFASNT is illegal. Action code:"), std::string::npos);
}

// The kind isn't stored; it is worked out from the triple. Cut-off equal to reference with
// exponent 0.25 is the standard curve, a cut-off of 32 against 25 makes it arbitrary, and an
// exponent as small as 0.0005 counts as none even though a thickness is set.
TEST_F(SnCurveCommands, TheThicknessCorrectionIsShownByItsKind) {
    struct Case {
        std::array<float, 3> triple;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {{25, 25, 0.25f}, "Standard T curve"}, {{25, 32, 0.25f}, "Arbitrary"}, {{25, 25, 0.0005f}, "None"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // A copy, because EFTSNC also writes into this argument when it gets a triple, and the
        // case is const.
        std::array<float, 3> triple = c.triple;
        std::int32_t st = 0;
        EFTSNC("PUT", PadBlank("HWQ2010_D-AIR", 16), triple, st);
        ui::AICLRB();
        int xs = 0;
        ui::XSPTXT("Name", PadBlank("HWQ2010_D-AIR", 16), xs);
        ASSERT_EQ(Call(EFASNT, "Ass+SNT+Upd"), 0);
        std::string alternative(20, ' ');
        ui::XSGALT("Tcorr", alternative, xs);
        EXPECT_EQ(std::string(support::TrimBlankRight(alternative)), c.shown);
        // The reference is filled under the keys of both forms, whichever kind is shown.
        EXPECT_EQ(testing::PutReals("ThickRef"), (std::vector<float>{25.0f}));
        EXPECT_EQ(testing::PutReals("ThickRefStdT"), (std::vector<float>{25.0f}));
    }
}

// Assigns to a library curve and expects success: the ban on changing library curves does not
// extend to the thickness correction.
TEST_F(SnCurveCommands, TheThicknessCorrectionIsAssigned) {
    struct Case {
        std::string correction;
        std::map<std::string, float> reals;
        std::array<float, 3> stored;
        std::string message;
    };
    // The rows run in this order on one curve, so the third has to overwrite 22, 30, 0.2 with
    // zeros. A standard curve with reference 0 stores no exponent either, yet it reports an
    // assignment; only None has its own message.
    const std::vector<Case> cases = {
        {"Standard T curve", {{"ThickRefStdT", 25}}, {25, 25, 0.25f}, "Thickness correction assigned to SN-curve"},
        {"Arbitrary",
         {{"ThickRef", 22}, {"ThickCut", 30}, {"Exponent", 0.2f}},
         {22, 30, 0.2f},
         "Thickness correction assigned to SN-curve"},
        {"Standard T curve", {{"ThickRefStdT", 0}}, {0, 0, 0}, "Thickness correction assigned to SN-curve"},
        {"None", {}, {0, 0, 0}, "No thickness correction assigned to SN-curve"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.correction);
        ui::AICLRB();
        int st = 0;
        ui::XSPTXT("Name", PadBlank("HWQ2010_D-AIR", 16), st);
        ui::XSPALT("Tcorr", PadBlank(c.correction, 20), st);
        for (const auto& [key, value] : c.reals) ui::XSPREA(key, value, st);
        Messages::Clear();
        ASSERT_EQ(Call(EFASNT, "Ass+SNT+Acc"), 0);
        EXPECT_TRUE(Messages::Has(c.message + " HWQ2010_D-AIR")) << Messages::Text();
        // Read back with GET, so the check covers the stored triple and not the values in the
        // dialog.
        std::array<float, 3> triple{};
        std::int32_t found = 0;
        EFTSNC("GET", PadBlank("HWQ2010_D-AIR", 16), triple, found);
        EXPECT_EQ(triple, c.stored);
    }
    // An unknown curve, and a value that cannot be read.
    ui::AICLRB();
    int st = 0;
    ui::XSPTXT("Name", PadBlank("NOSUCH", 16), st);
    ui::XSPALT("Tcorr", PadBlank("Standard T curve", 20), st);
    ui::XSPREA("ThickRefStdT", 25, st);
    EXPECT_EQ(Call(EFASNT, "Ass+SNT+Acc"), 1);
    // The name is valid now, so the refusal comes from the values: the buffer holds only
    // ThickRefStdT, which belongs to the standard curve, and nothing under the three keys of the
    // arbitrary one.
    ui::XSPTXT("Name", PadBlank("HWQ2010_D-AIR", 16), st);
    ui::XSPALT("Tcorr", PadBlank("Arbitrary", 20), st);
    EXPECT_EQ(Call(EFASNT, "Ass+SNT+Acc"), 1);
}

}  // namespace
}  // namespace kalbro::environment
