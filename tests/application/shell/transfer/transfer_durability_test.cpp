// A model file that survives a kill or a write failure at any moment of FILE TRANSFER, of EXIT's
// final save and of an OLD open: through the unit layer's fault seam each counted call on the
// model file, its before-image file and their folder is made to end the process or to fail, in a
// child process; the reopened model must be the one of before the command or the one of after it,
// and a transfer into a model found as before must then succeed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "application/shell/model_initiation.h"
#include "common/power_loss.h"
#include "common/unit_faults.h"
#include "support/messages/dates_host.h"

#include "application/shell/new_model_fixture.h"

namespace kalbro::application {
namespace {

namespace tf = kalbro::testing_faults;

constexpr const char* kModel = "DEMO.MOD";

std::int32_t Records(const char* field) {
    std::int32_t table = 0, id = 0, kind = 0, st = 0;
    database::DSIDNM(field, table, id, kind, st);
    if (st != 0 || table <= 0) return -1;
    std::int32_t n = 0;
    database::DSNREC(table, n);
    return n;
}

// The texts of a text field over the records of its table, in record order.
std::string Texts(const char* field, std::size_t length) {
    std::int32_t table = 0;
    const std::int32_t id = Field(field, table);
    if (id == 0) return "-";
    std::string all;
    for (std::int32_t record = JNOADR;;) {
        database::DSADAD(table, database::JALLNX, record);
        if (record == JNOADR) break;
        all += Text(table, record, id, length) + "|";
    }
    return all;
}

// What the comparison of two models looks at: the settings of the transfer, the records of the
// common directory's tables (RIF, SUP, RES, LST, FWD) and of the superelement's (MAT, JNT, MEM,
// POS).
std::string Digest() {
    std::ostringstream d;
    for (const char* key : {"SUPERELEMENT", "LOADSET", "FATIGUE CHECK"}) d << key << "=" << Setting(key) << ";";
    std::int32_t current = 0, st = 0;
    database::GETDIR(current);
    d << "dir=" << current << ";";
    if (current == 2) {
        for (const char* f : {"MAT.NAM", "JNT.NAM", "MEM.NAM", "POS.VAL"}) d << f << "=" << Records(f) << ";";
        d << Texts("MAT.NAM", 16);
    }
    database::SETDIR(1, st);
    for (const char* f : {"RIF.NAM", "SUP.NAM", "RES.NAM", "LST.NAM", "FWD.DIR"}) d << f << "=" << Records(f) << ";";
    d << Texts("SUP.NAM", 16) << Texts("LST.NAM", 16) << Texts("RES.NAM", 16) << Texts("RIF.NAM", 16);
    if (current > 0) database::SETDIR(current, st);
    return d.str();
}

int Initiate(const char* status) {
    int st = 0;
    ui::XSPTXT("Prefix", " ", st);
    ui::XSPTXT("Model", "DEMO", st);
    ui::XSPALT("Status", status, st);
    ui::XSPTXT("Device", "DUMMY", st);
    std::string text = "Initiate+Acc";
    int result = 0;
    KBINIT(text, result);
    return result;
}

// The panel connected and its one superelement picked; false when a step fails.
bool ReadyToTransfer() {
    int st = 0;
    ui::XSPTXT("Prefix", " ", st);
    ui::XSPTXT("Name", "PANEL", st);
    ui::XSPALT("Format", "VQN Direct Access", st);
    if (Command("Fil+Opn+Acc") != 0 || Command("Fil+Tra+Upd") != 0 || Command("Fil+Tra+Sup+Fil") != 0) return false;
    if (TheResultsFileState().offered.size() != 1) return false;
    const std::array<std::int32_t, 1> key{TheResultsFileState().offered[0]};
    int nstored = 0;
    ui::XSPIVC("Super", key, 1, nstored, st);
    ui::XSPTXT("SupNam", "PANEL1", st);
    ui::XSPTXT("Text", "Stiffened panel", st);
    return true;
}

int Exit() {
    std::string text = "Fil+Exit+Acc";
    int status = 0;
    KBEXIT(text, status);
    return status;
}

void Save(const std::string& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

std::string Load(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The messages shown, for the parent to read.
void SaveShown() {
    std::string all;
    for (const std::string& l : Shown()) all += l + "\n";
    Save("failure.txt", all);
}

// Runs `body` in a child process; its exit code (-1 for a signal).
int InChild(const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) ::_exit(body());
    int wstatus = 0;
    ::waitpid(child, &wstatus, 0);
    return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
}

// The counted calls at which the sweep stops: all of 1..count, or `most` of them spread with a
// fixed seed (the first and the last always in). Each point costs about a second in a sanitized
// build; KALBRO_SWEEP_POINTS sets another number for every sweep.
std::vector<std::int64_t> Points(std::int64_t count, std::int64_t most) {
    if (const char* wanted = std::getenv("KALBRO_SWEEP_POINTS"); wanted != nullptr && std::atoll(wanted) > 1)
        most = std::atoll(wanted);
    std::vector<std::int64_t> points;
    if (count <= most) {
        for (std::int64_t n = 1; n <= count; ++n) points.push_back(n);
        return points;
    }
    std::mt19937_64 random(20261231);
    std::set<std::int64_t> chosen = {1, count};
    std::uniform_int_distribution<std::int64_t> pick(1, count);
    while (static_cast<std::int64_t>(chosen.size()) < most) chosen.insert(pick(random));
    return {chosen.begin(), chosen.end()};
}

enum class Step { kTransfer, kExit, kOpen };

class TransferDurability : public NewModelTest {
protected:
    void SetUp() override {
        StartServices("durability", &StoreTwoCheckPositions);
        std::filesystem::copy_file(std::string(KALBRO_MM_EXAMPLE), dir_ / "PANEL.VQN");
        // The model never transferred, and the one transferred, each closed by EXIT.
        ASSERT_EQ(InChild([] { return Initiate("New") == 0 && Exit() == 0 ? 0 : 1; }), 0);
        std::filesystem::copy_file(kModel, "NEVER.MOD");
        ASSERT_EQ(
            InChild([] {
                return Initiate("Old") == 0 && ReadyToTransfer() && Command("Fil+Tra+Acc") == 0 && Exit() == 0 ? 0 : 1;
            }),
            0);
        std::filesystem::copy_file(kModel, "DONE.MOD");
        never_ = DigestOf("NEVER.MOD");
        done_ = DigestOf("DONE.MOD");
        ASSERT_NE(never_, done_);
        ASSERT_NE(done_.find("MEM.NAM="), std::string::npos) << done_;
    }
    void TearDown() override {
        tf::StopPlan();
        NewModelTest::TearDown();
    }

    // The clock of a step's child, fixed: its preparation at one time, the step a minute later.
    // A save leaves a record that already holds its words as it is, so a step whose dates and
    // times fell in the second of those stored before it would make fewer calls than one that
    // did not; so every run of a step makes the same calls, the time texts of each new.
    enum class Phase { kPreparation, kStep };
    static void ClockOf(Phase phase) {
        constexpr std::time_t kPreparation = 1798761600;  // 2027-01-01 00:00:00 UTC
        support::SetFixedClock(phase == Phase::kPreparation ? kPreparation : kPreparation + 60);
    }

    // The model file made `source` again, with no before-image file.
    static void Restore(const char* source) {
        for (const char* extra : {".BIM", ".BIM1", ".BIM.new"}) std::filesystem::remove(std::string(kModel) + extra);
        std::filesystem::copy_file(source, kModel, std::filesystem::copy_options::overwrite_existing);
    }
    // The digest of the model reopened from `source` (a reopen that fails gives "open failed").
    static std::string DigestOf(const char* source) {
        Restore(source);
        return Reopened();
    }
    static std::string Reopened() {
        std::filesystem::remove("digest.txt");
        InChild([] {
            Save("digest.txt", Initiate("Old") == 0 ? Digest() : "open failed");
            return 0;
        });
        return Load("digest.txt");
    }

    // The step run in a child process with the plan in force during the step only: the file the
    // step starts from, then the step. The child's exit: 0 done, 1 the step answered a failure,
    // kKilledExit ended by the plan, 2 the preparation failed.
    static int RunStep(Step step, std::int64_t failAt, int error, bool every) {
        return RunStepUnder(
            step, [=] { tf::StartPlan(kModel, failAt, error, every); }, [] { tf::StopPlan(); });
    }
    // The same with the seams that `start` installs and `stop` removes.
    static int RunStepUnder(Step step, const std::function<void()>& start, const std::function<void()>& stop) {
        return InChild([=] {
            ClockOf(Phase::kPreparation);
            if (step == Step::kOpen) {
                Shown().clear();
                ClockOf(Phase::kStep);
                start();
                const int st = Initiate("Old");
                stop();
                if (st != 0) SaveShown();
                return st == 0 ? 0 : 1;
            }
            if (Initiate("Old") != 0 || !ReadyToTransfer()) return 2;
            if (step == Step::kExit && Command("Fil+Tra+Acc") != 0) return 2;
            Shown().clear();
            ClockOf(Phase::kStep);
            start();
            const int st = step == Step::kTransfer ? Command("Fil+Tra+Acc") : Exit();
            stop();
            if (st != 0) SaveShown();
            // The run ends here as a kill would end it: nothing more is written.
            return st == 0 ? 0 : 1;
        });
    }
    // The number of counted calls of the step when nothing fails.
    static std::int64_t CallsOf(Step step, const char* source) {
        Restore(source);
        std::filesystem::remove("calls.txt");
        const int code = InChild([=] {
            ClockOf(Phase::kPreparation);
            if (step != Step::kOpen && (Initiate("Old") != 0 || !ReadyToTransfer())) return 2;
            if (step == Step::kExit && Command("Fil+Tra+Acc") != 0) return 2;
            ClockOf(Phase::kStep);
            tf::StartPlan(kModel, 0, 0);
            const int st = step == Step::kTransfer ? Command("Fil+Tra+Acc")
                           : step == Step::kExit   ? Exit()
                                                   : Initiate("Old");
            const std::int64_t calls = tf::Plan().calls;
            tf::StopPlan();
            Save("calls.txt", std::to_string(calls));
            return st;
        });
        EXPECT_EQ(code, 0);
        return std::stoll(Load("calls.txt"));
    }
    // After the reopened model was found as before the transfer: a transfer succeeds and the
    // model then reopens as a clean transfer's.
    void TransferAgain(std::int64_t n) {
        ASSERT_EQ(
            InChild([] { return Initiate("Old") == 0 && ReadyToTransfer() && Command("Fil+Tra+Acc") == 0 ? 0 : 1; }), 0)
            << "a transfer after the stop at call " << n;
        EXPECT_EQ(Reopened(), done_) << "after the stop at call " << n;
    }

    // The sweep of one step: for every chosen call, the step stopped there (error 0) or failing
    // there (and, with every, at each call after it).
    void Sweep(Step step, const char* source, int error, bool every, std::int64_t most, int shard = 0, int shards = 1) {
        const std::int64_t count = CallsOf(step, source);
        ASSERT_GT(count, 0);
        // A shard takes every shards-th of the chosen points, so the shards of one sweep run side
        // by side and together cover all of them.
        std::vector<std::int64_t> points;
        const std::vector<std::int64_t> chosen = Points(count, most);
        for (std::size_t i = static_cast<std::size_t>(shard); i < chosen.size(); i += static_cast<std::size_t>(shards))
            points.push_back(chosen[i]);
        std::int64_t asBefore = 0, asAfter = 0;
        for (std::int64_t n : points) {
            Restore(source);
            std::filesystem::remove("failure.txt");
            const int code = RunStep(step, n, error, every);
            ASSERT_TRUE(code == 0 || code == 1 || code == tf::kKilledExit) << "call " << n << " exit " << code;
            if (error != 0) {
                // A write that fails fails the step, and the report names the file and why.
                EXPECT_EQ(code, 1) << "call " << n << " of " << count;
                const std::string failure = Load("failure.txt");
                EXPECT_NE(failure.find("No space left on device"), std::string::npos) << "call " << n << failure;
                EXPECT_NE(failure.find(kModel), std::string::npos) << "call " << n << failure;
                // The model file failed, not the reading of the results file.
                EXPECT_EQ(failure.find("reading of Results File"), std::string::npos) << "call " << n << failure;
            }
            const std::string now = Reopened();
            const bool before = now == (step == Step::kTransfer ? never_ : done_);
            const bool after = now == done_;
            ASSERT_TRUE(before || after) << "stop at call " << n << " of " << count << ":\n"
                                         << now << "\nbefore:\n"
                                         << never_ << "\nafter:\n"
                                         << done_;
            if (step == Step::kTransfer && before && !after) {
                ++asBefore;
                ASSERT_NO_FATAL_FAILURE(TransferAgain(n));
            } else {
                ++asAfter;
            }
        }
        RecordProperty("points", static_cast<int>(points.size()));
        std::printf("%zu points of %lld calls: %lld as before, %lld as after\n", points.size(),
                    static_cast<long long>(count), static_cast<long long>(asBefore), static_cast<long long>(asAfter));
        if (step == Step::kTransfer) {
            EXPECT_GT(asBefore, 0);
        }
    }

    std::string never_, done_;
};

// The kill sweeps: every counted call of the step, or 300 of them spread with a fixed seed when
// there are more, each sweep split into shards that ctest runs side by side.
struct KillSweep {
    const char* name;
    Step step;
    const char* source;
    int shard;
    int shards;
};

constexpr std::int64_t kKillPoints = 300;

std::vector<KillSweep> KillSweeps() {
    std::vector<KillSweep> sweeps;
    const KillSweep kinds[] = {{"Transfer", Step::kTransfer, "NEVER.MOD", 0, 10},
                               {"Exit", Step::kExit, "NEVER.MOD", 0, 10},
                               {"Open", Step::kOpen, "DONE.MOD", 0, 5}};
    for (const KillSweep& k : kinds)
        for (int shard = 0; shard < k.shards; ++shard) sweeps.push_back({k.name, k.step, k.source, shard, k.shards});
    return sweeps;
}

class KilledStep : public TransferDurability, public ::testing::WithParamInterface<KillSweep> {};

// A transfer, an EXIT or an OLD open killed at any counted call leaves the model exactly as
// before the command or exactly as after it (for the transfer, a second transfer then succeeds).
TEST_P(KilledStep, LeavesTheModelAsBeforeOrAsAfter) {
    const KillSweep& k = GetParam();
    Sweep(k.step, k.source, 0, false, kKillPoints, k.shard, k.shards);
}

INSTANTIATE_TEST_SUITE_P(Sweeps, KilledStep, ::testing::ValuesIn(KillSweeps()),
                         [](const ::testing::TestParamInfo<KillSweep>& info) {
                             return std::string(info.param.name) + "Shard" + std::to_string(info.param.shard);
                         });

// The making of a new model (/STATUS=NEW up to its first prompt) killed at every counted call:
// the model is absent, whole (it reopens as one made without a kill), or refused by name by the
// next OLD open, which writes nothing and prints no walkback; a NEW open then makes it again.
class KilledNewModel : public TransferDurability, public ::testing::WithParamInterface<int> {};

constexpr int kNewModelShards = 3;

TEST_P(KilledNewModel, IsAbsentWholeOrRefusedByName) {
    const auto remove = [] {
        for (const char* extra : {"", ".BIM", ".BIM1", ".BIM.new", ".BIM1.new", ".bak"})
            std::filesystem::remove(std::string(kModel) + extra);
        std::filesystem::remove("dsdump.dmp");
    };
    remove();
    std::filesystem::remove("calls.txt");
    ASSERT_EQ(InChild([] {
                  ClockOf(Phase::kStep);
                  tf::StartPlan(kModel, 0, 0);
                  const int st = Initiate("New");
                  Save("calls.txt", std::to_string(tf::Plan().calls));
                  tf::StopPlan();
                  return st;
              }),
              0);
    const std::int64_t count = std::stoll(Load("calls.txt"));
    ASSERT_GT(count, 0);
    std::int64_t absent = 0, whole = 0, refused = 0, points = 0;
    for (std::int64_t n = 1 + GetParam(); n <= count; n += kNewModelShards) {
        ++points;
        remove();
        const int code = InChild([n] {
            ClockOf(Phase::kStep);
            tf::StartPlan(kModel, n, 0);
            const int st = Initiate("New");
            tf::StopPlan();
            return st == 0 ? 0 : 1;
        });
        ASSERT_TRUE(code == tf::kKilledExit || code == 0) << "call " << n << " exit " << code;
        if (!std::filesystem::exists(kModel)) {
            ++absent;
            continue;
        }
        std::filesystem::remove("digest.txt");
        InChild([] {
            Shown().clear();
            std::string all = "refused\n";
            if (Initiate("Old") == 0) {
                all = Digest();
            } else {
                for (const std::string& l : Shown()) all += l + "\n";
            }
            Save("digest.txt", all);
            return 0;
        });
        const std::string seen = Load("digest.txt");
        ASSERT_FALSE(seen.empty()) << "the OLD open after the kill at call " << n << " ended the process";
        EXPECT_FALSE(std::filesystem::exists("dsdump.dmp")) << "call " << n;
        EXPECT_EQ(seen.find("WALKBACK"), std::string::npos) << "call " << n << seen;
        if (!seen.starts_with("refused")) {
            ++whole;
            EXPECT_EQ(seen, never_) << "call " << n;
            continue;
        }
        ++refused;
        EXPECT_NE(seen.find("Model DEMO.MOD was never completed (its making was interrupted)."), std::string::npos)
            << "call " << n << seen;
        EXPECT_NE(seen.find("Make it again with /STATUS=NEW."), std::string::npos) << "call " << n << seen;
        EXPECT_FALSE(std::filesystem::exists(std::string(kModel) + ".BIM.new")) << "call " << n;
        ASSERT_EQ(InChild([] { return Initiate("New") == 0 && Exit() == 0 ? 0 : 1; }), 0) << "call " << n;
        EXPECT_EQ(Reopened(), never_) << "made again after the kill at call " << n;
    }
    std::printf("%lld points of %lld calls: %lld absent, %lld whole, %lld refused by name\n",
                static_cast<long long>(points), static_cast<long long>(count), static_cast<long long>(absent),
                static_cast<long long>(whole), static_cast<long long>(refused));
}

INSTANTIATE_TEST_SUITE_P(Sweeps, KilledNewModel, ::testing::Range(0, kNewModelShards),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Shard" + std::to_string(info.param);
                         });

// The power-loss sweeps: a transfer and an EXIT, the power failing at every fsync of the model
// file, its before-image files and their folder, with each loss pattern. Every image the power
// loss leaves opens with its last completed step: the model as before the command or as after it
// (for the transfer, a second transfer then succeeds).
struct PowerLossSweep {
    Step step;
    const char* source;
    tf::Loss loss;
};

std::vector<PowerLossSweep> PowerLossSweeps() {
    std::vector<PowerLossSweep> sweeps;
    for (const tf::Loss loss : {tf::Loss::kFirstPiece, tf::Loss::kMiddlePiece, tf::Loss::kLastPiece, tf::Loss::kAll}) {
        sweeps.push_back({Step::kTransfer, "NEVER.MOD", loss});
        sweeps.push_back({Step::kExit, "NEVER.MOD", loss});
    }
    return sweeps;
}

class PowerLost : public TransferDurability, public ::testing::WithParamInterface<PowerLossSweep> {};

TEST_P(PowerLost, LeavesTheModelAsBeforeOrAsAfter) {
    const PowerLossSweep& k = GetParam();
    Restore(k.source);
    std::filesystem::remove("calls.txt");
    ASSERT_EQ(RunStepUnder(
                  k.step, [] { tf::StartPowerLoss(kModel, 0, tf::Loss::kAll); },
                  [] {
                      Save("calls.txt", std::to_string(tf::LossPlan().syncs));
                      tf::StopPowerLoss();
                  }),
              0);
    const std::int64_t count = std::stoll(Load("calls.txt"));
    ASSERT_GT(count, 0);
    std::int64_t asBefore = 0, asAfter = 0, lost = 0;
    for (std::int64_t n = 1; n <= count; ++n) {
        Restore(k.source);
        const tf::Loss loss = k.loss;
        const int code = RunStepUnder(
            k.step, [=] { tf::StartPowerLoss(kModel, n, loss); }, [] { tf::StopPowerLoss(); });
        ASSERT_EQ(code, tf::kKilledExit) << "fsync " << n << " of " << count;
        const std::string now = Reopened();
        const bool before = now == (k.step == Step::kTransfer ? never_ : done_);
        const bool after = now == done_;
        if (!before && !after) {
            ++lost;
            ADD_FAILURE() << "power lost at fsync " << n << " of " << count << ":\n" << now;
            continue;
        }
        if (k.step == Step::kTransfer && before && !after) {
            ++asBefore;
            ASSERT_NO_FATAL_FAILURE(TransferAgain(n));
        } else {
            ++asAfter;
        }
    }
    std::printf("%lld fsyncs: %lld as before, %lld as after, %lld lost\n", static_cast<long long>(count),
                static_cast<long long>(asBefore), static_cast<long long>(asAfter), static_cast<long long>(lost));
}

INSTANTIATE_TEST_SUITE_P(Sweeps, PowerLost, ::testing::ValuesIn(PowerLossSweeps()),
                         [](const ::testing::TestParamInfo<PowerLossSweep>& info) {
                             return std::string(info.param.step == Step::kTransfer ? "Transfer" : "Exit") +
                                    tf::LossName(info.param.loss);
                         });

TEST_F(TransferDurability, AFailedWriteFailsTheTransferAndLeavesTheModelAsBefore) {
    Sweep(Step::kTransfer, "NEVER.MOD", ENOSPC, true, 16);
}

// A full disk from some call on: EXIT and a reopen both fail, and the model stays as it was.
TEST_F(TransferDurability, AFullDiskFailsTheExitAndTheReopen) {
    Sweep(Step::kExit, "NEVER.MOD", ENOSPC, true, 8);
    Sweep(Step::kOpen, "DONE.MOD", ENOSPC, true, 8);
}

}  // namespace
}  // namespace kalbro::application
