// The SN-curve commands in whole line-mode runs on the shipped example: two user curves are
// created in MPa, one is changed and given a thickness correction; the model keeps them and
// the untouched library, a second session on the old model changes the other, the journal
// replays the first session, and bad input is refused with the model left as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "support/text_handling.h"
#include "common/program_run.h"
#include "database/database_records.h"
#include "environment/definitions/definitions_fixture.h"
#include "environment/definitions/command_frame.h"
#include "environment/sn_curve_record.h"
#include "environment/sn_library.h"

namespace kalbro::application::program_test {
namespace {

using environment::SnCurveRecord;

// Shared opening of the new-model runs. It carries no EXIT, so SetUp can append more commands
// before it closes the session.
const std::string kOpen =
    "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
    "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n";

// The order matters: CHANGE and ASSIGN name a curve that the lines above them must already have
// created. CHANGE gives only M0, S0 and LOGN0, and the tests expect the description, both tail
// options and M1 5 to survive it. S0 thus goes from 52.63 to 60, while the second slope stays 5.
const std::string kCurves =
    "CREATE SN-CURVE NAME DMPA CURVE-TYPE USER DESCRIPTION 'D curve in MPa' M0 3 S0 52.63 LOGN0 7 SECOND-SEGMENT "
    "ARBITRARY-TAIL M1 5 THIRD-SEGMENT ALIGNED-WITH-SECOND ;\n"
    "CREATE SN-CURVE NAME DLOGA CURVE-TYPE LOGA M0 3 LOGA0 12.164 LOGN0 7 SECOND-SEGMENT DEFAULT-TAIL ;\n"
    "CHANGE SN-CURVE NAME DMPA CURVE-TYPE USER M0 3 S0 60 LOGN0 7 ;\n"
    "ASSIGN THICKNESS-CORRECTION NAME DMPA CORRECTION STANDARD-T-CURVE REFERENCE-THICKNESS 25 ;\n";

// Every SN curve of the model by name.
using Curves = std::map<std::string, SnCurveRecord>;

// Reads the model file through the database, not through the program's printed output, so a test
// sees what was really stored. The map is empty if the model can't be opened or the curve fields
// can't be looked up; callers therefore check a count or a name before they rely on the content.
Curves ReadCurves(const std::string& file, const std::string& folder) {
    Curves curves;
    ModelReader model;
    if (model.Open(file, folder) != 0) return curves;
    environment::SnCurveFields fields;
    if (!environment::LookUpSnCurveFields(fields)) return curves;
    // The names serve as map keys without trailing blanks, which is why the tests can look up
    // "DMPA" directly. 16 is the width of a curve name.
    for (const std::string& name : environment::testing::TableNames("SNC", 16)) {
        SnCurveRecord curve;
        environment::ReadSnCurve(fields, environment::FindSnCurve(fields, name), curve);
        curves[name] = curve;
    }
    return curves;
}

// The curves of a library type.
std::size_t LibraryCount(const Curves& curves) {
    std::size_t n = 0;
    for (const auto& [name, curve] : curves)
        if (environment::IsLibrarySnType(curve.type)) ++n;
    return n;
}

// Takes the map by value, so the caller's map keeps its user curves.
Curves WithoutUserCurves(Curves curves) {
    std::erase_if(curves, [](const auto& entry) { return !environment::IsLibrarySnType(entry.second.type); });
    return curves;
}

// The test framework builds a new fixture object for each test, so the first session is run anew
// every time and no test depends on what another one did to the model.
class SnCurveRuns : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CopyFile(ExampleFile(), run_.File("PANEL.VQN")));
        const ProgramResult plain = RunCommands(plain_.Path(), "PLAIN", "NEW", kOpen + "EXIT\n");
        ASSERT_TRUE(CopyFile(ExampleFile(), plain_.File("PANEL.VQN")));
        // The run name SNC gives the files SNC.MOD and SNC.JNL that the tests open later. The
        // result is kept in the fixture because the message checks need its output.
        first_ = RunCommands(run_.Path(), "SNC", "NEW", kOpen + kCurves + "EXIT\n");
        // A fatal failure in SetUp keeps the test body from running, so the tests can take a
        // finished first session for granted.
        ASSERT_EQ(first_.status, 0) << first_.out << first_.err;
    }
    RunFolder run_{"sncruns"};
    RunFolder plain_{"sncruns_plain"};
    ProgramResult first_;
};

// Follows DMPA and DLOGA from the messages to the stored records and checks the derived parameters
// against hand formulas.
TEST_F(SnCurveRuns, CurvesAreCreatedChangedAndCorrectedInTheModelsUnits) {
    for (const std::string line : {"SN-curve DMPA created", "SN-curve DLOGA created", "SN-curve DMPA modified",
                                   "Thickness correction assigned to SN-curve DMPA"})
        EXPECT_TRUE(first_.Has(line)) << line << "\n" << first_.out;

    const Curves curves = ReadCurves(run_.File("SNC.MOD"), run_.Path());
    // These two checks must be fatal, since at() below throws on a name that is missing.
    ASSERT_EQ(curves.count("DMPA"), 1u);
    ASSERT_EQ(curves.count("DLOGA"), 1u);
    const SnCurveRecord& dmpa = curves.at("DMPA");
    EXPECT_EQ(std::string(support::TrimBlankRight(dmpa.type)), "USER");
    EXPECT_EQ(std::string(support::TrimBlankRight(dmpa.text)), "D curve in MPa");
    EXPECT_EQ(std::string(support::TrimBlankRight(dmpa.options[0])), "Arbitrary tail");
    EXPECT_EQ(std::string(support::TrimBlankRight(dmpa.options[1])), "Aligned with second");
    // The intercept follows from the changed S0, not from the first one: log A0 = log N0 + m0 log
    // S0 = 7 + 3 * 1.778 = 12.334. A change that left derived values alone would still hold the
    // intercept of 52.63.
    const float loga0 = 7.0f + 3.0f * std::log10(60.0f);
    EXPECT_FLOAT_EQ(dmpa.par[0], 3.0f);
    EXPECT_FLOAT_EQ(dmpa.par[1], 60.0f);
    EXPECT_FLOAT_EQ(dmpa.par[3], loga0);
    EXPECT_FLOAT_EQ(dmpa.par[4], 5.0f);
    // The second segment has to meet the first at S0, so its intercept is log A0 + (m1 - m0) log
    // S0, here 12.334 + (5 - 3) * 1.778 = 15.891.
    EXPECT_FLOAT_EQ(dmpa.par[7], loga0 + 2.0f * std::log10(60.0f));
    // The triple is reference thickness, cut-off thickness and exponent. The standard T-curve
    // takes only the reference from the user, repeats it as the cut-off and sets the exponent
    // 0.25.
    EXPECT_EQ(dmpa.thi, (std::array<float, 3>{25.0f, 25.0f, 0.25f}));

    const SnCurveRecord& dloga = curves.at("DLOGA");
    EXPECT_EQ(std::string(support::TrimBlankRight(dloga.type)), "LOGA");
    // A LOGA curve is entered by its intercept and S0 is derived: 10^((12.164 - 7) / 3) = 52.64.
    EXPECT_NEAR(dloga.par[1], 52.6f, 0.05f);
    // The stored intercept is computed back from the stored S0, so the expected value is built
    // from par[1] and not from the 12.164 that was typed.
    EXPECT_FLOAT_EQ(dloga.par[3], environment::SnLogIntercept(3.0f, dloga.par[1], 7.0f));
    EXPECT_FLOAT_EQ(dloga.par[4], 5.0f);  // the default tail: 2 m0 - 1

    // The library is the one of a model without user curves.
    const Curves plain = ReadCurves(plain_.File("PLAIN.MOD"), plain_.Path());
    // The count also guards the comparison below, which two empty maps would pass.
    EXPECT_EQ(LibraryCount(curves), 201u);
    EXPECT_EQ(WithoutUserCurves(curves), plain);
}

TEST_F(SnCurveRuns, TheCurvesPersistAndASecondSessionChangesOne) {
    const Curves before = ReadCurves(run_.File("SNC.MOD"), run_.Path());
    const ProgramResult second = RunCommands(
        run_.Path(), "SNC", "OLD", "CHANGE SN-CURVE NAME DLOGA CURVE-TYPE LOGA M0 3 LOGA0 12.5 LOGN0 7 ;\nEXIT\n");
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    EXPECT_TRUE(second.Has("SN-curve DLOGA modified")) << second.out;
    const Curves after = ReadCurves(run_.File("SNC.MOD"), run_.Path());
    ASSERT_EQ(after.count("DLOGA"), 1u);
    // With log A0 12.5 the new S0 is 10^((12.5 - 7) / 3) = 68.13.
    EXPECT_NEAR(after.at("DLOGA").par[1], std::pow(10.0f, 5.5f / 3.0f), 0.01f);
    // Compares the whole record, thickness correction included, so a change of one curve can't
    // touch its neighbour unnoticed.
    EXPECT_EQ(after.at("DMPA"), before.at("DMPA"));

    // The user list: the USER curves, then the LOGA curves, each group in key order.
    ModelReader model;
    ASSERT_EQ(model.Open(run_.File("SNC.MOD"), run_.Path()), 0);
    std::string action = environment::testing::Action("SNCuser+Fil");
    // Starts at -1, so a worker that never sets the status can't pass for a success.
    int status = -1;
    environment::EFCLST(action, status);
    EXPECT_EQ(status, 0);
    // By name alone DLOGA would come first; DMPA leads because its type is USER.
    EXPECT_EQ(environment::testing::PutTexts("SNCuser", 16), (std::vector<std::string>{"DMPA", "DLOGA"}));
}

TEST_F(SnCurveRuns, AOneSlopeCurveAndAStochasticCurve) {
    const ProgramResult r = RunCommands(run_.Path(), "SNC", "OLD",
                                        "CREATE SN-CURVE NAME ONE CURVE-TYPE USER M0 3 S0 50 LOGN0 7 SECOND-SEGMENT "
                                        "ALIGNED-WITH-FIRST ;\n"
                                        "CREATE SN-CURVE NAME STO CURVE-TYPE STOCHASTIC M0 3 LOGK0 12.5 SD-LOGK0 0.2 "
                                        "LOGN0 7 SECOND-SEGMENT DEFAULT-TAIL ;\nEXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const Curves curves = ReadCurves(run_.File("SNC.MOD"), run_.Path());
    ASSERT_EQ(curves.count("ONE"), 1u);
    ASSERT_EQ(curves.count("STO"), 1u);
    const SnCurveRecord& one = curves.at("ONE");
    EXPECT_EQ(std::string(support::TrimBlankRight(one.options[0])), "Aligned with first");
    // Aligned with first means that slope and intercept of segment 2 are copies of those of
    // segment 1.
    EXPECT_FLOAT_EQ(one.par[4], one.par[0]);
    EXPECT_FLOAT_EQ(one.par[7], one.par[3]);
    const SnCurveRecord& sto = curves.at("STO");
    EXPECT_EQ(std::string(support::TrimBlankRight(sto.type)), "STOCHASTIC");
    // The design curve lies two standard deviations below the mean: 12.5 - 2 * 0.2 = 12.1. S0 then
    // follows from the lowered value as 10^((12.1 - 7) / 3) = 50.12.
    EXPECT_NEAR(sto.par[3], 12.1f, 1e-5f);
    EXPECT_FLOAT_EQ(sto.slk, 0.2f);
    EXPECT_NEAR(sto.par[1], 50.12f, 0.01f);
}

TEST_F(SnCurveRuns, TheJournalReplaysTheCurves) {
    const std::string journal = ReadFile(run_.File("SNC.JNL"));
    EXPECT_NE(journal.find("CREATE SN-CURVE"), std::string::npos) << journal;
    // A separate folder and the name AGAIN keep the replay apart from the first model, so both can
    // be read and compared at the end.
    RunFolder again("sncruns_replay");
    ASSERT_TRUE(CopyFile(ExampleFile(), again.File("PANEL.VQN")));
    ASSERT_TRUE(WriteFile(again.File("SESSION.JNL"), journal));
    const ProgramResult r = RunProgram(again.Path(), {"/NAME=AGAIN", "/STATUS=NEW"}, "@SESSION.JNL\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(ReadCurves(again.File("AGAIN.MOD"), again.Path()), ReadCurves(run_.File("SNC.MOD"), run_.Path()));
}

TEST_F(SnCurveRuns, BadInputIsRefusedAndTheModelStaysAsItWas) {
    const Curves before = ReadCurves(run_.File("SNC.MOD"), run_.Path());
    struct Case {
        std::string command;
        // Fragments looked for one by one in the joined output. A message with values or a line
        // break in the middle is therefore given in pieces, as with the long library name.
        std::vector<std::string> messages;
    };
    // Each command has one reason to be refused. In U2, for instance, M1 5 is above M0 3 and
    // passes, so only LOGN1 6 against LOGN0 7 is left to fail. A library name in CHANGE is stopped
    // by the alternative list, as an unknown name is in ASSIGN.
    const std::vector<Case> cases = {
        {"CREATE SN-CURVE NAME U1 CURVE-TYPE USER M0 3 S0 100 LOGN0 7 SECOND-SEGMENT ARBITRARY-TAIL M1 2 ;",
         {"Non-consistent value of M1", "<= m0", "SN-curve U1 is NOT created"}},
        {"CREATE SN-CURVE NAME U2 CURVE-TYPE USER M0 3 S0 100 LOGN0 7 SECOND-SEGMENT ARBITRARY-TAIL M1 5 "
         "THIRD-SEGMENT ARBITRARY-TAIL LOGN1 6 M2 7 ;",
         {"Non-consistent value of logN1", "<= logN0", "SN-curve U2 is NOT created"}},
        {"CREATE SN-CURVE NAME HWQ2010_D-AIR CURVE-TYPE USER M0 3 S0 50 LOGN0 7 ;",
         {"SN curve HWQ2010_D-AIR exists. Names must be unique. SN curve is NOT", "created."}},
        {"CREATE SN-CURVE NAME DMPA CURVE-TYPE USER M0 3 S0 50 LOGN0 7 ;",
         {"SN curve DMPA exists. Names must be unique. SN curve is NOT created."}},
        {"CHANGE SN-CURVE NAME HWQ2010_D-AIR CURVE-TYPE USER M0 3 S0 50 LOGN0 7 ;",
         {"Input: HWQ2010_D-AIR does not match alternative list"}},
        {"ASSIGN THICKNESS-CORRECTION NAME NOSUCH CORRECTION NONE ;",
         {"Input: NOSUCH does not match alternative list"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Each case is a session of its own on the same model, and the curves are read again after
        // it, so damage is reported under the command that did it.
        const ProgramResult r = RunCommands(run_.Path(), "SNC", "OLD", c.command + "\nEXIT\n");
        EXPECT_EQ(r.status, 1) << r.out;
        const std::string all = r.out + r.err;
        for (const std::string& m : c.messages) EXPECT_NE(all.find(m), std::string::npos) << m << "\n" << all;
        EXPECT_EQ(ReadCurves(run_.File("SNC.MOD"), run_.Path()), before);
    }
}

}  // namespace
}  // namespace kalbro::application::program_test
