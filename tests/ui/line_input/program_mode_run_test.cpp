// Programming mode in whole line-mode runs on the shipped example: numbers computed between
// dollars reach a real command, the journal keeps the statements as comments and the numbers in
// the command and replays to the same model; a bad statement stops the run with its message and
// stores nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/program_run.h"
#include "database/settings_store.h"

namespace kalbro::application::program_test {
namespace {

// Both tests put this first. It opens PANEL.VQN, which must already be copied into the run folder,
// and transfers superelement 1 into the new model.
const std::string kOpen =
    "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
    "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n";

// Worked through: dt is 1/8 = 0.125, so dt*0.8 gives 0.1; 2**3 + 4 gives 12; mod(47110, 10000)
// gives 7110. Being built from kOpen, this string must stay below it, since globals of one source
// file are initialised in order of definition.
const std::string kSession = kOpen +
                             "$ dt = 1/8 $\n"
                             "DEFINE FATIGUE-RAINFLOW-COUNTING RAINFLOW-COUNTING ON TIME-STEP $ dt*0.8 $ "
                             "STEP-EXPONENT $ 2**3 + 4 $ SEED $ mod(47110, 10000) $ ;\n"
                             "$ ? dt\n"
                             "EXIT\n";

// The -1 defaults mark a value that was not read, so a failed read cannot match the 1, 0.1, 12 and
// 7110 expected below.
struct Rainflow {
    std::int32_t option = -1, steps = -1, seed = -1;
    float timeStep = -1.0f;
    bool operator==(const Rainflow&) const = default;
};

// gtest prints a Rainflow through this operator when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Rainflow& r) {
    return out << "option " << r.option << " step " << r.timeStep << " steps " << r.steps << " seed " << r.seed;
}

Rainflow ReadBack(const std::string& file, const std::string& folder) {
    Rainflow r;
    ModelReader model;
    // A model that does not open gives back the record with -1 in all four fields.
    if (model.Open(file, folder) != 0) return r;
    r.option = model.IntegerSetting("RAINFLOW OPTION");
    r.steps = model.IntegerSetting("RAINFLOW NOF STEPS");
    r.seed = model.IntegerSetting("RAINFLOW SEED");
    // This call is not handed the reader, so it stays after the successful Open.
    database::DAGERC("RAINFLOW TIME STEPS", r.timeStep);
    return r;
}

TEST(ProgramModeRuns, ComputedNumbersReachTheCommandAndTheJournalReplays) {
    RunFolder run("progmode_session");
    ASSERT_TRUE(CopyFile(ExampleFile(), run.File("PANEL.VQN")));
    const ProgramResult r = RunCommands(run.Path(), "PRG", "NEW", kSession);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.Has("  dt = 0.125 is a variable\n")) << r.out;
    const Rainflow stored = ReadBack(run.File("PRG.MOD"), run.Path());
    EXPECT_EQ(stored.option, 1);
    EXPECT_FLOAT_EQ(stored.timeStep, 0.1f);
    EXPECT_EQ(stored.steps, 12);
    EXPECT_EQ(stored.seed, 7110);

    // The statements are comment lines; the numbers stand in the command.
    const std::string journal = ReadFile(run.File("PRG.JNL"));
    const std::vector<std::string> all = LinesFrom(journal, "%  dt = 1/8");
    // The journal breaks the command at each statement: the statement becomes a comment line, and
    // its number starts the next line, followed by the words up to the next statement.
    const std::vector<std::string> expected = {"%  dt = 1/8 ",
                                               "DEFINE FATIGUE-RAINFLOW-COUNTING RAINFLOW-COUNTING ON TIME-STEP",
                                               "    %  dt*0.8 ",
                                               "    0.1 STEP-EXPONENT",
                                               "    %  2**3 + 4 ",
                                               "    12 SEED",
                                               "    %  mod(47110, 10000) ",
                                               "    7110",
                                               "%  ? dt",
                                               "EXIT"};
    // The size is asserted first because the prefix taken below would otherwise run past the end
    // of the vector.
    ASSERT_GE(all.size(), expected.size()) << journal;
    EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + static_cast<long>(expected.size())), expected)
        << journal;

    // Reopened, the model keeps the values; the journal replayed on a new model gives the same.
    const ProgramResult reopened = RunCommands(run.Path(), "PRG", "OLD", "$ ? dt\nEXIT\n", "again.jnl");
    ASSERT_EQ(reopened.status, 0) << reopened.out << reopened.err;
    EXPECT_EQ(ReadBack(run.File("PRG.MOD"), run.Path()), stored);
    RunFolder again("progmode_replay");
    // The journal begins with the FILE OPEN command, so the replay folder needs its own copy of
    // the example.
    ASSERT_TRUE(CopyFile(ExampleFile(), again.File("PANEL.VQN")));
    ASSERT_TRUE(WriteFile(again.File("SESSION.JNL"), journal));
    const ProgramResult replay = RunProgram(again.Path(), {"/NAME=AGAIN", "/STATUS=NEW"}, "@SESSION.JNL\n");
    ASSERT_EQ(replay.status, 0) << replay.out << replay.err;
    // The time step is compared exactly here, which works because the journal holds the number 0.1
    // itself as command text.
    EXPECT_EQ(ReadBack(again.File("AGAIN.MOD"), again.Path()), stored);
}

TEST(ProgramModeRuns, BadStatementsStopTheRunAndStoreNothing) {
    RunFolder run("progmode_bad");
    ASSERT_TRUE(CopyFile(ExampleFile(), run.File("PANEL.VQN")));
    const ProgramResult first = RunCommands(run.Path(), "BAD", "NEW", kOpen + "EXIT\n");
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    // This is the state after opening and transferring alone, the baseline for all the bad runs.
    const Rainflow before = ReadBack(run.File("BAD.MOD"), run.Path());
    struct Case {
        std::string statement, message;
    };
    // One case for each way to fail: a value outside a function's range, text that does not parse,
    // a name without a value, and a string holding an operating-system command.
    const std::vector<Case> cases = {
        {"$ sqrt(-1) $", "Illegal argument value: sqrt\n"},
        {"$ 2 ^ 3 $", "syntax error\n"},
        {"$ undefined_step $", "undefined_step is undefined\n"},
        {"$ \"! touch made_by_string\" $", "Operating-system commands cannot be given from programming mode\n"},
    };
    // The cases share one model and reopen it as OLD, so anything stored by one run would still
    // show in the checks of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        const ProgramResult r =
            RunCommands(run.Path(), "BAD", "OLD",
                        "DEFINE FATIGUE-RAINFLOW-COUNTING RAINFLOW-COUNTING ON TIME-STEP " + c.statement +
                            " STEP-EXPONENT 9 ;\n"
                            "EXIT\n");
        EXPECT_EQ(r.status, 1) << r.out;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(ReadBack(run.File("BAD.MOD"), run.Path()), before);
    }
    EXPECT_FALSE(std::filesystem::exists(run.File("made_by_string")));
}

}  // namespace
}  // namespace kalbro::application::program_test
