// The power-loss sweep of a run through the built program: a second RUN FATIGUE-CHECK on the
// demo's model that holds a run, with the power failing at every fsync of the session on the
// model file, its before-image files and their folder (the open, the run and EXIT), under each
// loss pattern of common/power_loss.h (the suite takes a chosen part of the fsyncs, the tool
// script tools/power_loss_sweep.sh every one). The plan is put into the program by a small library loaded
// with LD_PRELOAD (common/power_loss_preload.cpp), which installs the unit layer's seams from the
// environment before the program starts. Every image the loss leaves opens with its last completed
// step: the model holds the earlier run as it was, with the new run whole or not at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "common/power_loss.h"
#include "common/program_run.h"
#include "model_runs.h"

namespace kalbro::application::program_test {
namespace {

namespace tf = kalbro::testing_faults;

const std::string kSelection = "DEFINE ALLOW-WNL-SECTOR-ANGLE ON ;\nSELECT ELEMENTS ONLY GROUP 1 2 1 ;\n";

std::string ElementRun(const std::string& name) {
    return "RUN FATIGUE-CHECK NAME " + name + " TEXT 'Demo stochastic check' EXECUTE ELEMENT-FATIGUE-CHECK " +
           "SAVE-ELEMENT-RESULTS YES ;\n";
}

// The session of the sweep with the power-loss plan in the program's environment.
ProgramResult UnderPowerLoss(const RunFolder& folder, std::int64_t at, tf::Loss loss, const std::string& count = "") {
    ::setenv("LD_PRELOAD", KALBRO_POWER_LOSS_PRELOAD, 1);
    // The sanitizers' runtime need not come first for a library that is loaded before the program.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asanBefore = asan == nullptr ? "" : asan;
    ::setenv("ASAN_OPTIONS", (asanBefore + (asanBefore.empty() ? "" : ":") + "verify_asan_link_order=0").c_str(), 1);
    ::setenv("KALBRO_POWER_LOSS_PREFIX", "DEMO.MOD", 1);
    ::setenv("KALBRO_POWER_LOSS_AT", std::to_string(at).c_str(), 1);
    ::setenv("KALBRO_POWER_LOSS_PATTERN", tf::LossName(loss), 1);
    ::setenv("KALBRO_POWER_LOSS_COUNT", count.c_str(), 1);
    ProgramResult r = RunCommands(folder.Path(), "DEMO", "OLD", kSelection + ElementRun("R1") + "EXIT\n");
    for (const char* name : {"LD_PRELOAD", "KALBRO_POWER_LOSS_PREFIX", "KALBRO_POWER_LOSS_AT",
                             "KALBRO_POWER_LOSS_PATTERN", "KALBRO_POWER_LOSS_COUNT"})
        ::unsetenv(name);
    if (asan == nullptr) {
        ::unsetenv("ASAN_OPTIONS");
    } else {
        ::setenv("ASAN_OPTIONS", asanBefore.c_str(), 1);
    }
    return r;
}

// The fsyncs at which the power fails: every one when KALBRO_SWEEP_POINTS asks for as many (the
// long variant of tools/power_loss_sweep.sh), else the last kEnd of them (the run's end, EXIT and
// the close: where the model goes over to holding the new run) and a spread of the others chosen
// with a fixed seed, the first always in; each point costs about a second and a half in a
// sanitized build.
constexpr std::int64_t kEnd = 8;
constexpr std::int64_t kSpread = 8;

std::vector<std::int64_t> Points(std::int64_t count) {
    std::int64_t most = kEnd + kSpread;
    if (const char* wanted = std::getenv("KALBRO_SWEEP_POINTS"); wanted != nullptr && std::atoll(wanted) > 1)
        most = std::atoll(wanted);
    std::set<std::int64_t> chosen;
    if (count <= most) {
        for (std::int64_t n = 1; n <= count; ++n) chosen.insert(n);
    } else {
        const std::int64_t end = std::min(kEnd, most - 1);
        for (std::int64_t n = count - end + 1; n <= count; ++n) chosen.insert(n);
        chosen.insert(1);
        std::mt19937_64 random(20270102);
        std::uniform_int_distribution<std::int64_t> pick(1, count - end);
        while (static_cast<std::int64_t>(chosen.size()) < most) chosen.insert(pick(random));
    }
    return {chosen.begin(), chosen.end()};
}

class PowerLostRun : public ::testing::TestWithParam<tf::Loss> {
protected:
    static void SetUpTestSuite() {
        base_ = std::make_unique<RunFolder>("power_lost_run_base");
        ASSERT_TRUE(CopyFile(ExampleFile(), base_->File("PANEL.VQN")));
        const ProgramResult made =
            RunCommands(base_->Path(), "DEMO", "NEW", DemoUpToTheRun(true) + ElementRun("R0") + "EXIT\n");
        ASSERT_EQ(made.status, 0) << made.out << made.err;
        ASSERT_TRUE(made.Has("Run R0 completed.")) << made.out;
        before_ = RunAndUsageRecords(*base_);
        // The same session without a loss gives the model after the run.
        RunFolder done("power_lost_run_done");
        Fresh(done);
        const ProgramResult r = RunCommands(done.Path(), "DEMO", "OLD", kSelection + ElementRun("R1") + "EXIT\n");
        ASSERT_EQ(r.status, 0) << r.out;
        ASSERT_TRUE(r.Has("Run R1 completed.")) << r.out;
        after_ = RunAndUsageRecords(done);
    }
    static void TearDownTestSuite() { base_.reset(); }
    static void Fresh(const RunFolder& folder) {
        for (const char* name : {"PANEL.VQN", "DEMO.MOD"}) ASSERT_TRUE(CopyFile(base_->File(name), folder.File(name)));
    }
    static std::unique_ptr<RunFolder> base_;
    static std::vector<std::string> before_, after_;
};
std::unique_ptr<RunFolder> PowerLostRun::base_;
std::vector<std::string> PowerLostRun::before_, PowerLostRun::after_;

TEST_P(PowerLostRun, KeepsTheEarlierRunAndTheNewOneWholeOrNotAtAll) {
    ASSERT_FALSE(before_.empty());
    ASSERT_NE(before_, after_);
    const tf::Loss loss = GetParam();
    std::int64_t count = 0;
    {
        RunFolder folder("power_lost_run_count");
        Fresh(folder);
        const ProgramResult r = UnderPowerLoss(folder, 0, loss, folder.File("syncs.txt"));
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        ASSERT_TRUE(r.Has("Run R1 completed.")) << r.out;
        EXPECT_EQ(RunAndUsageRecords(folder), after_);
        count = std::atoll(ReadFile(folder.File("syncs.txt")).c_str());
    }
    ASSERT_GT(count, 0);
    const std::vector<std::int64_t> points = Points(count);
    std::int64_t asBefore = 0, asAfter = 0, lost = 0;
    for (const std::int64_t n : points) {
        RunFolder folder("power_lost_run");
        Fresh(folder);
        const ProgramResult r = UnderPowerLoss(folder, n, loss);
        ASSERT_EQ(r.status, tf::kKilledExit) << "fsync " << n << " of " << count << "\n" << r.out << r.err;
        // The image opens (a killed run's images put back) and the session ends cleanly.
        const ProgramResult opened = RunCommands(folder.Path(), "DEMO", "OLD", "PRINT RUN\nEXIT\n", "reopen.jnl");
        const std::vector<std::string> now = RunAndUsageRecords(folder);
        const bool before = now == before_;
        const bool after = now == after_;
        if (opened.status != 0 || (!before && !after)) {
            ++lost;
            ADD_FAILURE() << "power lost at fsync " << n << " of " << count << ": exit " << opened.status << "\n"
                          << opened.out;
            continue;
        }
        EXPECT_TRUE(opened.Has("R0")) << opened.out;
        ++(before ? asBefore : asAfter);
    }
    std::printf("%zu of %lld fsyncs: %lld as before, %lld as after, %lld lost\n", points.size(),
                static_cast<long long>(count), static_cast<long long>(asBefore), static_cast<long long>(asAfter),
                static_cast<long long>(lost));
    EXPECT_GT(asBefore, 0);
    EXPECT_GT(asAfter, 0);
}

INSTANTIATE_TEST_SUITE_P(Sweeps, PowerLostRun,
                         ::testing::Values(tf::Loss::kFirstPiece, tf::Loss::kMiddlePiece, tf::Loss::kLastPiece,
                                           tf::Loss::kAll),
                         [](const ::testing::TestParamInfo<tf::Loss>& info) { return tf::LossName(info.param); });

}  // namespace
}  // namespace kalbro::application::program_test
