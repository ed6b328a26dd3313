// The commands of docs/ that the reference runs on hydrodynamic results (the session blocks
// "kalbro hydrodynamic setup", "kalbro bodies setup", "kalbro speeds setup", "kalbro
// second-order setup" and "kalbro sections setup" and the paragraphs marked to run after them):
// each runs alone, after its block, in a folder that holds the shipped example and the results
// files G1.VQN (a heaving body), G2.VQN (two), G3.VQN (one at two speeds), G4.VQN
// (difference-frequency forces) and G5.VQN (sectional loads of ten sections), with a menu that
// offers FILE READ; as documented, status 0 or a quoted refusal.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/docs_examples.h"
#include "common/program_run.h"
#include "common/body_results_writer.h"
#include "common/results_file_menu.h"
#include "response_statistics/tables/table_access.h"

namespace kalbro::application::program_test {
namespace {

// The set-ups on hydrodynamic results: one heaving body (G1), two (G2), one at two speeds (G3),
// one with difference-frequency forces (G4), one with sectional loads (G5).
const std::vector<std::string> kSetups = {"hydrodynamic", "bodies", "speeds", "second-order", "sections"};

namespace {
bool OnHeaveResults(const std::string& setup) {
    for (const std::string& s : kSetups)
        if (setup == s) return true;
    return false;
}

std::vector<ProseCommand> HydrodynamicCommands() {
    std::vector<ProseCommand> out;
    for (const ProseCommand& c : ProseCommands())
        if (OnHeaveResults(c.span.setup)) out.push_back(c);
    return out;
}

}  // namespace
// In `folder`, which keeps the model DOCS.MOD afterwards.
ProgramResult RunOnHeaveResults(const std::string& commands, const RunFolder& folder) {
    if (!WriteFile(folder.File("docs.mnu"), MenuWithFileRead()) || !WriteHeaveResults(folder.File("G1")) ||
        !WriteHeaveResults(folder.File("G2"), 2) || !WriteHeaveResults(folder.File("G3"), 1, true) ||
        !WriteSecondOrderResults(folder.File("G4")) || !WriteSectionResults(folder.File("G5")) ||
        !CopyFile(ShippedExampleFile(), folder.File("PANEL.VQN")))
        return {};
    WriteFile(folder.File("commands.jnl"), commands + "EXIT\n");
    return RunProgram(folder.Path(), {"/MENUFILE='" + folder.File("docs.mnu") + "'", "/NAME=DOCS", "/STATUS=NEW",
                                      "/COMMAND-FILE=commands.jnl"});
}

ProgramResult RunOnHeaveResults(const std::string& commands) {
    RunFolder folder("docs_hydro");
    return RunOnHeaveResults(commands, folder);
}

TEST(DocsHydrodynamicSetup, RunsAndIsUsed) {
    int blocks = 0;
    for (const DocsBlock& b : SessionBlocks()) {
        if (!OnHeaveResults(b.name)) continue;
        ++blocks;
        const ProgramResult r = RunOnHeaveResults(b.commands);
        EXPECT_EQ(r.status, 0) << b.commands << r.out << r.err;
    }
    EXPECT_EQ(blocks, 5);
    for (const std::string& setup : kSetups) {
        int commands = 0;
        for (const ProseCommand& c : HydrodynamicCommands()) commands += c.span.setup == setup ? 1 : 0;
        EXPECT_GE(commands, 1) << setup;
    }
}

class DocsHydrodynamicExamples : public ::testing::TestWithParam<ProseCommand> {};

TEST_P(DocsHydrodynamicExamples, RunAsDocumented) {
    const ProseCommand& c = GetParam();
    ExpectAsDocumented(c, RunOnHeaveResults(c.setup + TypedCommand(c)));
}

// The session block of one named set-up.
std::string SetupCommands(const std::string& name) {
    for (const DocsBlock& b : SessionBlocks())
        if (b.name == name) return b.commands;
    return {};
}

// What a run printed (words joined) from the last echo of `command` on; empty when it never ran.
std::string PrintedFrom(const ProgramResult& r, const std::string& command) {
    const std::string printed = JoinedWords(r.out + "\n" + r.err);
    const std::size_t from = printed.rfind(JoinedWords(command.substr(0, command.find('\n'))));
    return from == std::string::npos ? std::string() : printed.substr(from);
}

// After the set-up's long-term response of PITCH, one of HEAVE is made and the refusal of a second
// PITCH names PITCH, whichever variable came first.
TEST(HydrodynamicLongTermResponse, ExistingOneOfAnotherVariableDoesNotBlock) {
    const std::string setup = SetupCommands("hydrodynamic");
    ASSERT_FALSE(setup.empty());
    const std::string heave =
        "CREATE LONG-TERM-RESPONSE TYPE NO-WEIBULL-FIT VARIABLES ( HEAVE ) WAVE-DIRECTION ( 0 ) ;\n";
    const ProgramResult made = RunOnHeaveResults(setup + heave);
    const std::string after = PrintedFrom(made, heave);
    EXPECT_EQ(made.status, 0) << after;
    EXPECT_NE(after.find("Creating long term response for variable HEAVE"), std::string::npos) << after;
    EXPECT_EQ(after.find("already exist"), std::string::npos) << after;

    const ProgramResult again = RunOnHeaveResults(setup + heave + heave);
    const std::string tail = PrintedFrom(again, heave);
    EXPECT_EQ(again.status, 1) << tail;
    EXPECT_NE(tail.find("Long term response already exist for HEAVE"), std::string::npos) << tail;
    EXPECT_EQ(tail.find("PITCH"), std::string::npos) << tail;
}

// A long-term fatigue analysis of PITCH after one of HEAVE runs PITCH alone: the list of the
// earlier command is not kept.
TEST(HydrodynamicLongTermFatigue, AnalysesOnlyTheVariablesGiven) {
    const std::string setup = SetupCommands("hydrodynamic");
    ASSERT_FALSE(setup.empty());
    auto fatigue = [](const std::string& action, const std::string& variable) {
        return action + " LONG-TERM-FATIGUE RESPONSE-VARIABLES ( " + variable +
               " ) WAVE-DIRECTION ( 0 ) SN-CURVE HWQ2010_D-AIR ;\n";
    };
    const std::string second = fatigue("CREATE", "PITCH");
    const std::string changed = fatigue("CHANGE", "PITCH");
    const ProgramResult r = RunOnHeaveResults(setup + fatigue("CREATE", "HEAVE") + second + changed);
    const std::string after = PrintedFrom(r, second);
    EXPECT_EQ(r.status, 0) << after;
    EXPECT_NE(after.find("Creating long term fatigue for variable PITCH"), std::string::npos) << after;
    EXPECT_EQ(after.find("HEAVE"), std::string::npos) << after;
}

// The set-up made response spectra of PM48 and SEA1 ... SEA4; one of PM48 alone makes one.
TEST(HydrodynamicResponseSpectrum, UsesOnlyTheSpectraGiven) {
    const std::string setup = SetupCommands("hydrodynamic");
    ASSERT_FALSE(setup.empty());
    const std::string spectrum =
        "CREATE RESPONSE-SPECTRUM RESPONSE-VARIABLE ( HEAVE ) WAVE-DIRECTION ( 0 ) WAVE-SPECTRUM "
        "( PM48 ) SPREADING-FUNCTION NONE ;\n";
    const ProgramResult r = RunOnHeaveResults(setup + spectrum);
    const std::string after = PrintedFrom(r, spectrum);
    EXPECT_EQ(r.status, 0) << after;
    EXPECT_NE(after.find("Number: 6 using: PM48"), std::string::npos) << after;
    EXPECT_EQ(after.find("SEA1"), std::string::npos) << after;
}

// A display or print of chosen spectra takes the choice of its own command only: after a display
// of 1 and 3, a display of 2 draws the picture a display of 2 alone draws, and a print of 2 after
// one of 1 has the row of 2 alone.
TEST(HydrodynamicListCommands, TakeOnlyTheChoiceOfTheirOwnCommand) {
    const std::string setup = SetupCommands("hydrodynamic");
    ASSERT_FALSE(setup.empty());
    const std::string plot = "SET PLOT FORMAT SVG PAGE-SIZE A4 PREFIX ' ' NAME SHOWN ;\nPLOT\n";
    const std::string second = "PRINT RESPONSE-SPECTRA SPECTRUM-STATISTICS ( 2 ) ;";
    RunFolder after("docs_hydro_lists");
    const ProgramResult r =
        RunOnHeaveResults(setup + "DISPLAY RESPONSE-SPECTRUM ( 1 3 ) ;\nDISPLAY RESPONSE-SPECTRUM ( 2 ) ;\n" + plot +
                              "PRINT RESPONSE-SPECTRA SPECTRUM-STATISTICS ( 1 ) ;\n" + second + "\nEXIT\n",
                          after);
    ASSERT_EQ(r.status, 0) << PrintedFrom(r, "DISPLAY RESPONSE-SPECTRUM");
    RunFolder alone("docs_hydro_alone");
    const ProgramResult a = RunOnHeaveResults(setup + "DISPLAY RESPONSE-SPECTRUM ( 2 ) ;\n" + plot + "EXIT\n", alone);
    ASSERT_EQ(a.status, 0) << PrintedFrom(a, "DISPLAY RESPONSE-SPECTRUM");
    const std::string drawn = ReadFile(after.File("SHOWN.svg"));
    ASSERT_FALSE(drawn.empty());
    EXPECT_TRUE(drawn == ReadFile(alone.File("SHOWN.svg"))) << "the display of 2 drew other spectra as well";

    std::vector<std::string> rows;
    for (const std::string& line : LinesFrom(r.out, second))
        if (line.rfind("     ", 0) == 0 && line.size() > 6 && line[5] != ' ') rows.push_back(line.substr(0, 7));
    EXPECT_EQ(rows, (std::vector<std::string>{"     2 "})) << PrintedFrom(r, second);
}

// A directional user spectrum lives in the common directory: right after the set-up made D2 (headings
// 0 and 90), with the body's data set current, CHANGE finds it and turns its headings.
TEST(HydrodynamicWaveSpectrum, DirectionalSpectrumIsRotatedInTheSameSession) {
    const std::string setup = SetupCommands("hydrodynamic");
    ASSERT_FALSE(setup.empty());
    RunFolder folder("docs_hydro_2d");
    const std::string change =
        "CHANGE WAVE-SPECTRUM NAME D2 DESCRIPTION 'two headings' SPECTRUM-TYPE 2D-USER-SPECIFIED ROTATION -30 ;\n";
    ASSERT_NE(setup.find("CREATE WAVE-SPECTRUM NAME D2 "), std::string::npos);
    const ProgramResult r = RunOnHeaveResults(setup + change, folder);
    const std::string after = PrintedFrom(r, change);
    EXPECT_EQ(r.status, 0) << after;
    EXPECT_EQ(after.find("does not exist"), std::string::npos) << after;
    ModelReader model;
    ASSERT_EQ(model.Open(folder.File("DOCS.MOD"), folder.Path()), 0);
    std::vector<float> headings;
    std::int32_t st = 0;
    response_statistics::RSDWCH("D2", headings, st);
    EXPECT_EQ(st, 0);
    for (float& h : headings) h = std::round(h * 1000.0f) / 1000.0f;
    EXPECT_EQ(headings, (std::vector<float>{30.0f, 120.0f}));
}

// A command after the hydrodynamic set-up that must be refused: the first failure of a command
// file ends the program with status 1, its message named, and no report of success.
struct RefusalCase {
    std::string label, commands, message, absent;
};

class HydrodynamicRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(HydrodynamicRefusals, EndWithFailureAndNameTheObject) {
    const RefusalCase& c = GetParam();
    const std::string setup = SetupCommands("hydrodynamic");
    ASSERT_FALSE(setup.empty());
    const ProgramResult r = RunOnHeaveResults(setup + c.commands + "PRINT SPECIFIC-POINTS NAME ( P1 ) ;\n");
    EXPECT_EQ(r.signal, 0);
    const std::string after = PrintedFrom(r, c.commands);
    ASSERT_FALSE(after.empty()) << r.out << r.err;
    EXPECT_EQ(r.status, 1) << after;
    EXPECT_NE(after.find(c.message), std::string::npos) << after;
    if (!c.absent.empty()) {
        EXPECT_EQ(after.find(c.absent), std::string::npos) << after;
    }
    // The command file ends at the refusal: the print after it does not run.
    EXPECT_EQ(after.find("X-coord"), std::string::npos) << after;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, HydrodynamicRefusals,
    ::testing::Values(
        RefusalCase{"CreateLongTermResponseTwice",
                    "CREATE LONG-TERM-RESPONSE TYPE NO-WEIBULL-FIT VARIABLES ( PITCH ) WAVE-DIRECTION ( 0 ) ;\n",
                    "Long term response already exist for PITCH", "Creating long term response for variable PITCH"},
        RefusalCase{"ChangeMissingLongTermResponse",
                    "CHANGE LONG-TERM-RESPONSE TYPE NO-WEIBULL-FIT VARIABLES ( HEAVE ) WAVE-DIRECTION ( 0 ) ;\n",
                    "Long term response does not exist for HEAVE", "Creating long term response"},
        RefusalCase{"CreateLongTermFatigueTwice",
                    "CREATE LONG-TERM-FATIGUE RESPONSE-VARIABLES ( HEAVE ) WAVE-DIRECTION ( 0 ) SN-CURVE "
                    "HWQ2010_D-AIR ;\nCREATE LONG-TERM-FATIGUE RESPONSE-VARIABLES ( HEAVE ) WAVE-DIRECTION ( 0 ) "
                    "SN-CURVE HWQ2010_D-AIR ;\n",
                    "Long term fatigue already exist for HEAVE", ""},
        // The body's forces are stored for direction 0 only; the set-up's direction 90 has none.
        RefusalCase{"EquationOfMotionWhereTheForcesAreMissing",
                    "RUN EQUATION-OF-MOTION WAVE-DIRECTION ( 90 ) FREQUENCIES EXCITATION-FORCE-FREQUENCIES ;\n",
                    "No excitation force FORCE1 for wave direction", "Equation of motion solved"},
        RefusalCase{"ResponseSpectrumOfAnUnknownDirection",
                    "CREATE RESPONSE-SPECTRUM RESPONSE-VARIABLE ( HEAVE ) WAVE-DIRECTION ( 45 ) WAVE-SPECTRUM ( PM48 ) "
                    "SPREADING-FUNCTION NONE ;\n",
                    "No wave directions selected.", "Created response spectrum"},
        RefusalCase{"ChangeMissingLongTermFatigue",
                    "CHANGE LONG-TERM-FATIGUE RESPONSE-VARIABLES ( HEAVE ) WAVE-DIRECTION ( 0 ) SN-CURVE "
                    "HWQ2010_D-AIR ;\n",
                    "Long term fatigue does not exist for HEAVE", "Creating long term fatigue"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.label; });

INSTANTIATE_TEST_SUITE_P(Docs, DocsHydrodynamicExamples, ::testing::ValuesIn(HydrodynamicCommands()),
                         PageCaseName<ProseCommand>);

}  // namespace
}  // namespace kalbro::application::program_test
