// The sea environment of a run through the built program: the demo's model gets wave statistics
// assigned to every wave direction, a RUN record R1 and the environment of R1 stored (written
// here, as a run would write them); the model reopens with the environment formed again. When
// the scatter diagram was deleted after the run, the reopen says why the environment cannot be
// formed and the model still opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/program_run.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "fatigue/check/run_record.h"
#include "fatigue/check/sea_environment.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/run_state.h"

namespace kalbro::application::program_test {
namespace {

namespace kd = kalbro::database;

const std::string kDemo =
    "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
    "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n"
    "EXIT\n";

// Works on its own copy of the text, filling it with blanks or cutting it to the field's length:
// "SC1" with length 8 is written as SC1 and five blanks.
void PutText(std::int32_t table, std::int32_t record, std::int32_t field, std::string text, std::int32_t length) {
    text.resize(static_cast<std::size_t>(length), ' ');
    std::int32_t len = length;
    kd::DSCHR1(kd::JPUT, table, record, field, text, len);
}

// The spectrum S-PM and the two-state scatter diagram SC1 in directory 1, assigned with equal
// probabilities to every wave direction.
bool AssignWaveStatistics() {
    // The table numbers start at 0 and are filled in by the field lookups, so a lookup in a table
    // has to come before the first record call on it.
    std::int32_t fun = 0, wst = 0, fwd = 0, record = 0, st = 0;
    const std::int32_t fnam = kd::LookUpFieldId("FUN.NAM", fun), ftyp = kd::LookUpFieldId("FUN.TYP", fun),
                       fpar = kd::LookUpFieldId("FUN.PAR", fun);
    const std::vector<std::int32_t> one = {1}, fparIds = {fpar};
    kd::DEDYRV(fun, 1, one, fparIds, record, st);
    if (st != 0) return false;
    PutText(fun, record, fnam, "S-PM", 8);
    PutText(fun, record, ftyp, "WAV-SHA-PM", 16);
    const std::int32_t wnam = kd::LookUpFieldId("WST.NAM", wst), wtyp = kd::LookUpFieldId("WST.TYP", wst),
                       wpar = kd::LookUpFieldId("WST.PAR", wst), hsi = kd::LookUpFieldId("WST.HSI", wst),
                       tzi = kd::LookUpFieldId("WST.TZI", wst), prb = kd::LookUpFieldId("WST.PRB", wst),
                       spc = kd::LookUpFieldId("WST.SPC", wst), spr = kd::LookUpFieldId("WST.SPR", wst);
    const std::vector<std::int32_t> wparIds = {wpar};
    kd::DEDYRV(wst, 1, one, wparIds, record, st);
    if (st != 0) return false;
    PutText(wst, record, wnam, "SC1", 8);
    PutText(wst, record, wtyp, "SCATTER", 72);
    // The same index in each array describes one sea state: 1.0 with 8.0 and 2.0 with 10.0, each
    // with probability 0.5, so the diagram sums to 1.
    std::vector<float> hs = {1.0f, 2.0f}, tz = {8.0f, 10.0f}, p = {0.5f, 0.5f};
    std::int32_t n = 2;
    kd::DEDYAR(kd::JPUT, wst, record, hsi, 1, n, hs);
    // Set again before each array call, so that the count given is 2 whatever the previous call
    // left in n.
    n = 2;
    kd::DEDYAR(kd::JPUT, wst, record, tzi, 1, n, tz);
    n = 2;
    kd::DEDYAR(kd::JPUT, wst, record, prb, 1, n, p);
    // Two names of 8 characters stand end to end in one string; the 8 passed with the span is the
    // length of one name. S-PM is the spectrum stored above.
    std::string spectra = "S-PM    S-PM    ", spreadings = "NONE    NONE    ";
    n = 2;
    kd::DEDYAC(kd::JPUT, wst, record, spc, 1, n, {std::span<char>(spectra), 8});
    n = 2;
    kd::DEDYAC(kd::JPUT, wst, record, spr, 1, n, {std::span<char>(spreadings), 8});
    const std::int32_t sta = kd::LookUpFieldId("FWD.STA", fwd), fprb = kd::LookUpFieldId("FWD.PRB", fwd);
    std::int32_t count = 0;
    kd::DSNREC(fwd, count);
    // Without a wave direction the loop below would assign the diagram to nothing, so this counts
    // as a failed set-up.
    if (count < 1) return false;
    std::int32_t d = kd::JNOADR;
    for (kd::DSADAD(fwd, kd::JALLNX, d); d != kd::JNOADR; kd::DSADAD(fwd, kd::JALLNX, d)) {
        PutText(fwd, d, sta, "SC1", 8);
        // Equal shares that sum to 1: with 4 directions each one gets 0.25.
        float probability = 1.0f / static_cast<float>(count);
        kd::DSREA1(kd::JPUT, fwd, d, fprb, probability);
    }
    return true;
}

// Wave statistics, the RUN record R1 and its stored environment written into the model file;
// the status of the environment's PUT.
std::int32_t WriteRunWithEnvironment(const std::string& model, bool deleteDiagramAfter) {
    // The codes -100 to -103 tell which preparation step failed. The reader is local, so it is
    // gone when the function returns, before a test runs the program on the same file.
    ModelReader edit;
    if (edit.OpenInPlace(model) != 0 || edit.OpenSuperelement() != 0) return -100;
    std::int32_t st = 0;
    kd::SETDIR(1, st);
    if (!AssignWaveStatistics()) return -101;
    fatigue::RunStateReset();
    fatigue::RunState& rs = fatigue::TheRunState();
    rs.CheckKind = "ELEMENT ";
    rs.WnlSectorOption = 1;
    fatigue::RunRecordFields run;
    run.name = "R1";
    // The run record goes into directory 2, while the wave definitions were written in directory
    // 1.
    kd::SETDIR(2, st);
    fatigue::KBRUNR("PUT", run, st);
    if (st != 0) return -102;
    // KBGENV is given no run name, so R1 is made the current run before the call.
    fatigue::TheApplicationState().currentRunName = "R1";
    fatigue::KBGENV("PUT", true, st);
    // A failed PUT is returned before the deletion, so its status is not replaced by that of
    // DSRECD.
    if (st != 0 || !deleteDiagramAfter) return st;
    // The diagram was stored in directory 1, so that directory is made current again before the
    // key lookup.
    kd::SETDIR(1, st);
    std::int32_t wst = 0, at = 0, record = kd::JNOADR;
    const std::int32_t nam = kd::LookUpFieldId("WST.NAM", wst);
    kd::DSKEYC(wst, nam, "SC1     ", at, record);
    if (record == kd::JNOADR) return -103;
    kd::DSRECD(wst, record, st);
    return st;
}

class SeaEnvironmentReopen : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CopyFile(ExampleFile(), folder.File("PANEL.VQN")));
        const ProgramResult first = RunCommands(folder.Path(), "DEMO", "NEW", kDemo);
        ASSERT_EQ(first.status, 0) << first.out;
    }
    RunFolder folder{"seaenv"};
};

TEST_F(SeaEnvironmentReopen, AStoredEnvironmentIsFormedAgainAtTheReopen) {
    ASSERT_EQ(WriteRunWithEnvironment(folder.File("DEMO.MOD"), false), 0);
    {
        // The inner scope ends the reader before the program opens the same model.
        ModelReader model;
        ASSERT_EQ(model.Open(folder.File("DEMO.MOD"), folder.Path()), 0);
        std::int32_t env = 0, n = 0;
        const std::int32_t nam = kd::LookUpFieldId("ENV.NAM", env);
        ASSERT_GT(nam, 0);
        kd::DSNREC(env, n);
        EXPECT_EQ(n, 1);
    }
    const ProgramResult again = RunCommands(folder.Path(), "DEMO", "OLD", "EXIT\n");
    EXPECT_EQ(again.status, 0) << again.out;
    // An exit status of 0 does not settle the matter, since the session also ends with 0 when the
    // environment cannot be formed; the printed text tells the two cases apart.
    EXPECT_FALSE(again.Has("No Fatigue Check Results exist.")) << again.out;
    EXPECT_FALSE(again.Has("The sea environment of run")) << again.out;
}

TEST_F(SeaEnvironmentReopen, ChangedWaveDefinitionsAreReportedAndTheModelOpens) {
    // Zero here also covers the deletion of the diagram, whose status is the last one returned.
    ASSERT_EQ(WriteRunWithEnvironment(folder.File("DEMO.MOD"), true), 0);
    const ProgramResult again = RunCommands(folder.Path(), "DEMO", "OLD", "EXIT\n");
    EXPECT_EQ(again.status, 0) << again.out;
    EXPECT_TRUE(again.Has("The sea environment of run R1")) << again.out;
    EXPECT_TRUE(again.Has("cannot be formed from the current wave")) << again.out;
    EXPECT_FALSE(again.Has("An error occured during initialization")) << again.out;
}

}  // namespace
}  // namespace kalbro::application::program_test
