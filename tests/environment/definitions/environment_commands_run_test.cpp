// The environment commands in whole line-mode runs on the shipped example: the rainflow-counting
// options of the Define menu are kept by the model and the journal replays them; a scatter
// diagram of the user's is deleted in a second session on the old model; bad input is refused
// with line mode's own messages and leaves the model as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/program_run.h"
#include "database/settings_store.h"
#include "definitions_fixture.h"

namespace kalbro::application::program_test {
namespace {

const std::string kFirstSession =
    "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
    "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n"
    "DEFINE FATIGUE-RAINFLOW-COUNTING RAINFLOW-COUNTING ON TIME-STEP 0.1 STEP-EXPONENT 12 SEED 4711 ;\n"
    "EXIT\n";

struct ModelState {
    std::int32_t option = -1, steps = -1, seed = -1;
    float timeStep = -1.0f;
    std::vector<std::string> statistics;
    bool operator==(const ModelState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ModelState& s) {
    out << "option " << s.option << " step " << s.timeStep << " steps " << s.steps << " seed " << s.seed << " WST";
    for (const std::string& n : s.statistics) out << " " << n;
    return out;
}

ModelState ReadBack(const std::string& file, const std::string& folder) {
    ModelState s;
    ModelReader model;
    if (model.Open(file, folder) != 0) return s;
    s.option = model.IntegerSetting("RAINFLOW OPTION");
    s.steps = model.IntegerSetting("RAINFLOW NOF STEPS");
    s.seed = model.IntegerSetting("RAINFLOW SEED");
    database::DAGERC("RAINFLOW TIME STEPS", s.timeStep);
    s.statistics = environment::testing::TableNames("WST", 8);
    return s;
}

// The journal's command lines (its comment lines start with "%").
std::vector<std::string> JournalCommands(const std::string& journal) {
    std::vector<std::string> commands;
    for (const std::string& line : Lines(journal))
        if (!line.empty() && line[0] != '%') commands.push_back(line);
    return commands;
}

// The journal of the last session: an OLD model's journal is appended to.
std::string LastSession(const std::string& journal) {
    const std::size_t at = journal.rfind("%% Opened");
    return at == std::string::npos ? journal : journal.substr(at);
}

// Replays a journal on a new model in a folder of its own; the model's state.
ModelState Replay(const std::string& journal, const std::string& tag) {
    RunFolder again(tag);
    EXPECT_TRUE(CopyFile(ExampleFile(), again.File("PANEL.VQN")));
    EXPECT_TRUE(WriteFile(again.File("SESSION.JNL"), journal));
    const ProgramResult r = RunProgram(again.Path(), {"/NAME=AGAIN", "/STATUS=NEW"}, "@SESSION.JNL\n");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    return ReadBack(again.File("AGAIN.MOD"), again.Path());
}

class EnvironmentRuns : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CopyFile(ExampleFile(), run_.File("PANEL.VQN")));
        first_ = RunCommands(run_.Path(), "ENV", "NEW", kFirstSession);
        ASSERT_EQ(first_.status, 0) << first_.out << first_.err;
    }
    // Adds the scatter diagram DELME (four sea states) as the database routines write one.
    void AddScatterDiagram() {
        ModelReader model;
        ASSERT_EQ(model.OpenInPlace(run_.File("ENV.MOD")), 0);
        environment::testing::AddWaveStatistics("DELME", "SCATTER", 4);
        ASSERT_EQ(model.Close(), 0);
    }
    RunFolder run_{"envruns"};
    ProgramResult first_;
};

TEST_F(EnvironmentRuns, TheRainflowOptionsAreKeptAndTheJournalReplaysThem) {
    const ModelState state = ReadBack(run_.File("ENV.MOD"), run_.Path());
    EXPECT_EQ(state.option, 1);
    EXPECT_FLOAT_EQ(state.timeStep, 0.1f);
    EXPECT_EQ(state.steps, 12);
    EXPECT_EQ(state.seed, 4711);
    const std::string journal = ReadFile(run_.File("ENV.JNL"));
    const std::vector<std::string> commands = JournalCommands(journal);
    std::string all;
    for (const std::string& c : commands) all += c + "\n";
    EXPECT_NE(all.find("DEFINE FATIGUE-RAINFLOW-COUNTING"), std::string::npos) << journal;
    EXPECT_EQ(Replay(journal, "envruns_replay"), state);
}

TEST_F(EnvironmentRuns, DeletingAScatterDiagramAndSwitchingRainflowOffPersist) {
    AddScatterDiagram();
    const ModelState before = ReadBack(run_.File("ENV.MOD"), run_.Path());
    ASSERT_EQ(before.statistics, (std::vector<std::string>{"DELME", "HWQ-NA", "HWQ-WW"}));
    const ProgramResult second = RunCommands(run_.Path(), "ENV", "OLD",
                                             "DELETE WAVE-STATISTICS NAME DELME ;\n"
                                             "DEFINE FATIGUE-RAINFLOW-COUNTING RAINFLOW-COUNTING OFF ;\n"
                                             "EXIT\n");
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    const ModelState after = ReadBack(run_.File("ENV.MOD"), run_.Path());
    EXPECT_EQ(after.option, 0);
    EXPECT_FLOAT_EQ(after.timeStep, 0.1f);
    EXPECT_EQ(after.steps, 12);
    EXPECT_EQ(after.seed, 4711);
    EXPECT_EQ(after.statistics, (std::vector<std::string>{"HWQ-NA", "HWQ-WW"}));

    // The journal of the second session holds the keyword in front of the name; replayed after
    // the first session's journal (on a model with DELME added the same way) it gives the same
    // model.
    const std::string journal = LastSession(ReadFile(run_.File("ENV.JNL")));
    std::string commands;
    for (const std::string& c : JournalCommands(journal)) commands += c + "\n";
    EXPECT_NE(commands.find("DELETE WAVE-STATISTICS NAME"), std::string::npos) << journal;
    EXPECT_NE(commands.find("DELME"), std::string::npos) << journal;

    RunFolder again("envruns_again");
    ASSERT_TRUE(CopyFile(ExampleFile(), again.File("PANEL.VQN")));
    const ProgramResult one = RunCommands(again.Path(), "AGAIN", "NEW", kFirstSession);
    ASSERT_EQ(one.status, 0) << one.out;
    {
        ModelReader model;
        ASSERT_EQ(model.OpenInPlace(again.File("AGAIN.MOD")), 0);
        environment::testing::AddWaveStatistics("DELME", "SCATTER", 4);
        ASSERT_EQ(model.Close(), 0);
    }
    ASSERT_TRUE(WriteFile(again.File("SESSION.JNL"), journal));
    const ProgramResult two = RunProgram(again.Path(), {"/NAME=AGAIN", "/STATUS=OLD"}, "@SESSION.JNL\n");
    ASSERT_EQ(two.status, 0) << two.out << two.err;
    EXPECT_EQ(ReadBack(again.File("AGAIN.MOD"), again.Path()), after);
}

// A rainflow definition that leaves a field out keeps that field's stored setting: the time step
// of the first session stays 0.1 (before, the 0 of the missing value was stored, a step no run
// can simulate with), the step exponent and seed given are taken.
TEST_F(EnvironmentRuns, ARainflowFieldLeftOutKeepsItsStoredSetting) {
    const ProgramResult second =
        RunCommands(run_.Path(), "ENV", "OLD",
                    "DEFINE FATIGUE-RAINFLOW-COUNTING RAINFLOW-COUNTING ON STEP-EXPONENT 8 SEED 99 ;\n"
                    "EXIT\n");
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    const ModelState after = ReadBack(run_.File("ENV.MOD"), run_.Path());
    EXPECT_EQ(after.option, 1);
    EXPECT_FLOAT_EQ(after.timeStep, 0.1f);
    EXPECT_EQ(after.steps, 8);
    EXPECT_EQ(after.seed, 99);
}

TEST_F(EnvironmentRuns, BadInputIsRefusedAndTheModelStaysAsItWas) {
    AddScatterDiagram();
    const ModelState before = ReadBack(run_.File("ENV.MOD"), run_.Path());
    struct Case {
        std::string command, message;
    };
    const std::vector<Case> cases = {
        {"DEFINE FATIGUE-RAINFLOW-COUNTING RAINFLOW-COUNTING MAYBE ;", "Input: MAYBE does not match alternative list"},
        {"DEFINE FATIGUE-RAINFLOW-COUNTING RAINFLOW-COUNTING ON SEED 1.5 ;", "Seed: 1.5 is not a whole number."},
        {"DELETE WAVE-STATISTICS NAME NOSUCH ;", "Name (INCLUDE): Cannot match: NOSUCH"},
        {"DELETE SN-CURVE NAME HWQ2010_D-AIR ;", "Cannot match: HWQ2010_D-AIR"},
        {"DELETE WAVE-SPREADING-FUNCTION NAME X ;", "Cannot match: X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const ProgramResult r = RunCommands(run_.Path(), "ENV", "OLD", c.command + "\nEXIT\n");
        EXPECT_EQ(r.status, 1) << r.out;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(ReadBack(run_.File("ENV.MOD"), run_.Path()), before);
    }
}

}  // namespace
}  // namespace kalbro::application::program_test
