// The environment dialogs the menu keeps hidden, reached with a menu file made from the
// built-in text with their hiding conditions removed: Assign Individual Wave on the shipped
// example, which is a frequency-domain model without deterministic wave directions, and the
// earthquake damping functions and spectra with their assignment to the global directions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/text_handling.h"
#include "common/one_shell_file.h"
#include "common/program_run.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "definitions_fixture.h"
#include "ui/item_tree/builtin_menu.h"

namespace kalbro::application::program_test {
namespace {

// The built-in menu description with the hidden environment dialogs offered.
std::string MenuWithHiddenDefinitions() {
    std::string text;
    // The loop takes a copy of each line because the matching ones are edited before they are
    // joined.
    for (std::string line : ui::KxBuiltInFrameText()) {
        // The second pattern has no closing quote, so it matches every button whose title begins
        // with Earthquake, while the first matches one exact title.
        if (line.find("MenuButton \"Individual Wave\"") != std::string::npos ||
            line.find("MenuButton \"Earthquake") != std::string::npos) {
            // The leading blank belongs to the searched text, so erasing it leaves the rest of the
            // line with its normal spacing.
            const std::string hidden = " IfState \"NotUsed\"";
            const std::size_t at = line.find(hidden);
            // A matching button without the condition passes through unchanged; erasing at npos
            // would throw std::out_of_range.
            if (at != std::string::npos) line.erase(at, hidden.size());
        }
        text += line + "\n";
    }
    return text;
}

// The same command is refused twice for different reasons. With the edited menu it gets as far as
// the check for deterministic directions; with the built-in menu the word itself is not among the
// alternatives. The two messages keep these cases apart, since both runs end with status 1.
TEST(HiddenDefinitions, IndividualWavesNeedADeterministicModel) {
    RunFolder run("hiddendefs");
    ASSERT_TRUE(CopyFile(ExampleFile(), run.File("PANEL.VQN")));
    ASSERT_TRUE(WriteFile(run.File("menu.txt"), MenuWithHiddenDefinitions()));
    // The transfer comes before the assignment, so the model M exists when the command is refused,
    // and the second run below can open it with /STATUS=OLD.
    ASSERT_TRUE(WriteFile(run.File("waves.jnl"),
                          "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
                          "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n"
                          "ASSIGN INDIVIDUAL-WAVE DIRECTION 0 DISTRIBUTION LINEAR TOTAL 1E8 ;\n"
                          "EXIT\n"));
    const ProgramResult r =
        RunProgram(run.Path(), {"/NAME=M", "/STATUS=NEW", "/COMMAND-FILE=waves.jnl", "/MENUFILE=menu.txt"});
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_TRUE(r.Has("No deterministic wave directions exist")) << r.out;

    // The built-in menu itself does not offer the command.
    ASSERT_TRUE(WriteFile(run.File("again.jnl"), "ASSIGN INDIVIDUAL-WAVE DIRECTION 0 ;\nEXIT\n"));
    // No /MENUFILE is given here, so the built-in menu is in force although menu.txt still lies in
    // the run folder.
    const ProgramResult hidden = RunProgram(run.Path(), {"/NAME=M", "/STATUS=OLD", "/COMMAND-FILE=again.jnl"});
    EXPECT_EQ(hidden.status, 1);
    EXPECT_NE(hidden.err.find("INDIVIDUAL-WAVE does not match alternative list"), std::string::npos) << hidden.err;
}

// On a model of deterministic waves (one shell whose real cases are waves of three heights) the
// command runs as typed: the dialog fills its occurrence list as it opens, before a direction is
// chosen, and that fill no longer stops the command file. The distribution is stored and stays
// after a reopen.
TEST(HiddenDefinitions, AnIndividualWaveDistributionIsStoredForADeterministicDirection) {
    RunFolder run("hiddenwaves");
    ASSERT_EQ(kalbro::test::WriteOneShellFile(run.Path(), "DW", kalbro::test::DeterministicWaves({2.0f, 4.0f, 6.0f})),
              0);
    ASSERT_TRUE(WriteFile(run.File("menu.txt"), MenuWithHiddenDefinitions()));
    ASSERT_TRUE(WriteFile(run.File("make.jnl"),
                          "FILE OPEN NAME DW FORMAT VQN-DIRECT-ACCESS ;\n"
                          "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Wave heights' ;\nEXIT\n"));
    const ProgramResult made =
        RunProgram(run.Path(), {"/NAME=M", "/STATUS=NEW", "/COMMAND-FILE=make.jnl", "/MENUFILE=menu.txt"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    // This guards the premise: if the three heights were not taken as deterministic waves, the
    // assignment would meet the refusal of the test above.
    ASSERT_TRUE(made.Has("DETERMINISTIC")) << made.out;
    // The DWD records before the assignment are the baseline for the comparison below. They must
    // not be empty, or a later difference could mean just that the first records had appeared.
    const std::vector<std::string> before = TableRecords(run.File("M.MOD"), run.Path(), {"DWD"}, {"DWD"});
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(
        WriteFile(run.File("waves.jnl"), "ASSIGN INDIVIDUAL-WAVE DIRECTION 0 DISTRIBUTION LINEAR TOTAL 1E8 ;\nEXIT\n"));
    const ProgramResult r =
        RunProgram(run.Path(), {"/NAME=M", "/STATUS=OLD", "/COMMAND-FILE=waves.jnl", "/MENUFILE=menu.txt"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.Has("Wave direction       0.00 updated")) << r.out;
    // The callback's name must not turn up in the output either, since a message about the fill
    // could be printed while the session still ends with status 0.
    EXPECT_FALSE(r.Has("KxCbkFill")) << r.out;
    const std::vector<std::string> after = TableRecords(run.File("M.MOD"), run.Path(), {"DWD"}, {"DWD"});
    // This read opens the model file after the session has ended, so it sees what was saved. A
    // difference alone does not tell what changed, hence the two searches that follow.
    EXPECT_NE(after, before);
    // The records are joined so that the searches need not know which of them holds the
    // distribution.
    std::string stored;
    for (const std::string& record : after) stored += record + "\n";
    EXPECT_NE(stored.find("LINEAR"), std::string::npos) << stored;
    // The total typed as 1E8 appears in the record text as 1e+08.
    EXPECT_NE(stored.find("1e+08"), std::string::npos) << stored;
}

// The EQD records of the model: direction, damping, spectrum, scale.
std::vector<std::string> EarthquakeDirections(const std::string& file, const std::string& folder) {
    // Each row is built as name, damping, spectrum and scale with one blank between them. A model
    // that does not open, or a field that is not found, gives an empty list, which then fails the
    // caller's comparison.
    std::vector<std::string> rows;
    ModelReader model;
    if (model.Open(file, folder) != 0) return rows;
    std::int32_t table = 0, nam = 0, dmp = 0, spc = 0, scl = 0;
    // The lookup fills in the table number and the four field numbers that the reads below need,
    // so nothing can be read before it succeeds.
    if (database::LookUpFields({{"EQD.NAM", &nam}, {"EQD.DMP", &dmp}, {"EQD.SPC", &spc}, {"EQD.SCL", &scl}}, table) !=
        0)
        return rows;
    for (const std::string& name : environment::testing::TableNames("EQD", 8)) {
        // Names are padded to the eight characters of the key before the record is looked up.
        std::string key = support::PadBlank(name, 8);
        // DSKEYC receives the record variable, which starts as JNOADR, and the three field reads
        // then use it to address the direction's record.
        std::int32_t position = 0, record = database::JNOADR;
        database::DSKEYC(table, nam, key, position, record);
        std::string d(8, ' '), s(8, ' ');
        std::int32_t len = 8;
        database::DSCHR1(database::JGET, table, record, dmp, d, len);
        // The length is passed as a variable that the first call may change, so it is set to the
        // full field width again before the second read.
        len = 8;
        database::DSCHR1(database::JGET, table, record, spc, s, len);
        float scale = 0.0f;
        database::DSREA1(database::JGET, table, record, scl, scale);
        // std::to_string writes six decimals, so a scale of 1.5 becomes 1.500000 in the expected
        // rows.
        rows.push_back(name + " " + std::string(support::TrimBlankRight(d)) + " " +
                       std::string(support::TrimBlankRight(s)) + " " + std::to_string(scale));
    }
    return rows;
}

// Gives the names in the FUN table, where damping functions, earthquake spectra and spreading
// functions stand together. A model that does not open gives an empty list.
std::vector<std::string> Functions(const std::string& file, const std::string& folder) {
    ModelReader model;
    if (model.Open(file, folder) != 0) return {};
    return environment::testing::TableNames("FUN", 8);
}

// Three sessions work on one model file, and each depends on what the one before it saved: create
// and assign the spectrum, assign the damping, then try a name that is already taken.
TEST(HiddenDefinitions, EarthquakeFunctionsAreStoredAndSurviveAReopen) {
    RunFolder run("hiddendefs_eq");
    ASSERT_TRUE(CopyFile(ExampleFile(), run.File("PANEL.VQN")));
    ASSERT_TRUE(WriteFile(run.File("menu.txt"), MenuWithHiddenDefinitions()));
    // Both functions are created before the assignment that refers to one by name. EQD1 is left
    // unassigned here, so that the second session has to find it in the reopened model.
    ASSERT_TRUE(WriteFile(run.File("eq.jnl"),
                          "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
                          "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n"
                          "CREATE EARTHQUAKE-DAMPING-FUNCTION NAME EQD1 TYPE CONSTANT COEFFICIENT 0.05 ;\n"
                          "CREATE EARTHQUAKE-SPECTRUM NAME EQS1 TYPE ACCELERATION SPECTRUM ( 2 0.7 1 0.5 ) ;\n"
                          "ASSIGN EARTHQUAKE-SPECTRUM DIRECTION Z NAME EQS1 SCALE 1.5 ;\n"
                          "EXIT\n"));
    const ProgramResult first =
        RunProgram(run.Path(), {"/NAME=M", "/STATUS=NEW", "/COMMAND-FILE=eq.jnl", "/MENUFILE=menu.txt"});
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    for (const std::string line :
         {"Earthquake DAMPING function EQD1 is created.", "Earthquake spectrum function EQS1 is created.",
          "Earthquake spectrum function EQS1 has been assigned at direction Z"})
        EXPECT_TRUE(first.Has(line)) << line << "\n" << first.out;
    // No damping has been assigned yet, so that column reads UNDEFINE, which fills its eight
    // characters exactly.
    EXPECT_EQ(EarthquakeDirections(run.File("M.MOD"), run.Path()),
              (std::vector<std::string>{"Z UNDEFINE EQS1 1.500000"}));

    // A second session: the damping joins the direction's record, which keeps its spectrum.
    ASSERT_TRUE(WriteFile(run.File("eq2.jnl"), "ASSIGN EARTHQUAKE-DAMPING-FUNCTION DIRECTION Z NAME EQD1 ;\nEXIT\n"));
    const ProgramResult second =
        RunProgram(run.Path(), {"/NAME=M", "/STATUS=OLD", "/COMMAND-FILE=eq2.jnl", "/MENUFILE=menu.txt"});
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    EXPECT_EQ(EarthquakeDirections(run.File("M.MOD"), run.Path()), (std::vector<std::string>{"Z EQD1 EQS1 1.500000"}));
    // Both names are read from the file after the second session, so they have survived a reopen
    // and a further save.
    const std::vector<std::string> functions = Functions(run.File("M.MOD"), run.Path());
    EXPECT_NE(std::find(functions.begin(), functions.end(), "EQD1"), functions.end());
    EXPECT_NE(std::find(functions.begin(), functions.end(), "EQS1"), functions.end());

    // A name of any function is refused, a spreading function's included.
    {
        // The block ends the reader's scope before the program runs on the same file. The model is
        // opened in place because a function is added to it, and the checked Close comes before
        // the next session.
        ModelReader model;
        ASSERT_EQ(model.OpenInPlace(run.File("M.MOD")), 0);
        environment::testing::AddFunction("COS2", "WAV-SPR-COS");
        ASSERT_EQ(model.Close(), 0);
    }
    // The list is taken after COS2 was added, so the last comparison shows that the refused
    // command neither added nor removed a name.
    const std::vector<std::string> withSpreading = Functions(run.File("M.MOD"), run.Path());
    ASSERT_TRUE(WriteFile(run.File("eq3.jnl"),
                          "CREATE EARTHQUAKE-SPECTRUM NAME COS2 TYPE VELOCITY SPECTRUM ( 1 1 ) ;\nEXIT\n"));
    const ProgramResult third =
        RunProgram(run.Path(), {"/NAME=M", "/STATUS=OLD", "/COMMAND-FILE=eq3.jnl", "/MENUFILE=menu.txt"});
    EXPECT_EQ(third.status, 1);
    // Both streams are searched together, and the message is checked in three pieces, so the test
    // does not depend on the stream or on the text between them.
    const std::string said = third.out + third.err;
    EXPECT_NE(said.find("Function COS2"), std::string::npos) << said;
    EXPECT_NE(said.find("already exists"), std::string::npos) << said;
    EXPECT_NE(said.find("as function type: WAV-SPR-COS"), std::string::npos) << said;
    EXPECT_EQ(Functions(run.File("M.MOD"), run.Path()), withSpreading);
}

}  // namespace
}  // namespace kalbro::application::program_test
