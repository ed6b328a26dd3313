// The model file through the built program: a session killed with SIGKILL at any moment of FILE
// TRANSFER or just after it leaves a model that reopens as before the transfer or as after it, and
// a transfer then succeeds; a model file with a damaged page or cut short is refused by an OLD
// open, which ends with exit 1 and leaves the file's bytes as they were.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "common/program_run.h"

namespace kalbro::application::program_test {
namespace {

const std::string kOpen = "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n";
const std::string kTransfer = "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n";
const std::string kGeometryAnchor = "Transferring Geometry of Superelement";
const std::string kLoadsetAnchor = "Your current loadset is";

// A panel large enough that its transfer takes a measurable time, small enough for twenty runs.
interface_file::PanelParameters KillPanel() {
    interface_file::PanelParameters p = SmallPanel();
    p.nx = 16;
    p.ny = 16;
    p.directions = 2;
    p.frequencies = 4;
    return p;
}

std::size_t Hash(const std::string& bytes) { return std::hash<std::string>{}(bytes); }

// The number of MEM records of the superelement and the superelement setting of the model.
struct Found {
    std::string superelement;
    std::int32_t members = -1;
};

Found Read(const RunFolder& run, const std::string& model) {
    Found f;
    ModelReader reader;
    if (reader.Open(run.File(model), run.Path()) != 0) return f;
    f.superelement = reader.Setting("SUPERELEMENT");
    // Directory 2 is asked for only when the model names a superelement (a missing directory
    // stops the reader).
    if (f.superelement != "$NONE" && reader.OpenSuperelement() == 0) f.members = reader.RecordCount("MEM");
    return f;
}

class Durability : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(WritePanelKinds(files_.Path(), "PANEL", KillPanel()), 0);
        members_ = interface_file::panel_counts(KillPanel()).elements;
    }
    void Fresh(const RunFolder& run) const { ASSERT_TRUE(CopyFile(files_.File("PANEL.VQN"), run.File("PANEL.VQN"))); }
    RunFolder files_{"durability_files"};
    std::int32_t members_ = 0;
};

TEST_F(Durability, ASessionKilledAtAnyMomentOfTheTransferLeavesAModelThatReopensAndTransfers) {
    // The transfer's time, measured once on a session that ends with EXIT.
    RunFolder run("durability_kill");
    Fresh(run);
    const auto start = std::chrono::steady_clock::now();
    const ProgramResult whole = RunCommands(run.Path(), "M", "NEW", kOpen + kTransfer + "EXIT\n");
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    ASSERT_EQ(whole.status, 0) << whole.out << whole.err;
    const int span = std::max<int>(50, static_cast<int>(took.count()));

    std::mt19937 random(4711);
    int asBefore = 0, asAfter = 0;
    for (int k = 0; k < 20; ++k) {
        RunFolder one("durability_kill_one");
        Fresh(one);
        // The empty model, then a session killed while it transfers (after the geometry's
        // heading) or after it (once the loadset is named).
        ASSERT_EQ(RunCommands(one.Path(), "M", "NEW", "EXIT\n").status, 0);
        const bool late = k % 4 == 3;
        const int delay = std::uniform_int_distribution<int>(0, late ? span / 4 : span)(random);
        const ProgramResult killed = RunCommandsKilled(one.Path(), "M", "OLD", kOpen + kTransfer + "EXIT\n",
                                                       late ? kLoadsetAnchor : kGeometryAnchor, delay);
        ASSERT_TRUE(killed.signal == SIGKILL || killed.status == 0) << killed.out;

        const ProgramResult reopen = RunCommands(one.Path(), "M", "OLD", "EXIT\n");
        ASSERT_EQ(reopen.status, 0) << "kill " << k << " after " << delay << " ms\n" << reopen.out << reopen.err;
        const Found found = Read(one, "M.MOD");
        if (found.superelement == "MODEL") {
            // As after the transfer: the whole geometry is there.
            ++asAfter;
            EXPECT_EQ(found.members, members_) << "kill " << k << " after " << delay << " ms";
            continue;
        }
        // As before the transfer: nothing of it, and the next transfer succeeds.
        ++asBefore;
        ASSERT_EQ(found.superelement, "$NONE") << "kill " << k;
        EXPECT_EQ(found.members, -1) << "kill " << k;
        const ProgramResult again = RunCommands(one.Path(), "M", "OLD", kOpen + kTransfer + "EXIT\n");
        ASSERT_EQ(again.status, 0) << "kill " << k << " after " << delay << " ms\n" << again.out << again.err;
        EXPECT_NE(again.out.find(kLoadsetAnchor), std::string::npos) << again.out;
        EXPECT_EQ(Read(one, "M.MOD").members, members_) << "kill " << k;
    }
    std::printf("20 kills: %d found as before, %d as after\n", asBefore, asAfter);
}

TEST_F(Durability, ADamagedOrShortModelFileIsRefusedAndLeftAsItWas) {
    RunFolder run("durability_damage");
    Fresh(run);
    ASSERT_EQ(RunCommands(run.Path(), "M", "NEW", kOpen + kTransfer + "EXIT\n").status, 0);
    const std::string good = ReadFile(run.File("M.MOD"));
    constexpr std::size_t kPage = 16384;
    ASSERT_GT(good.size(), 4 * kPage);
    // The record of the superelement directory's control data: in the middle of the file.
    const auto flipped = [](std::string bytes, std::size_t at) {
        for (std::size_t i = at; i < at + 200 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(~bytes[i]);
        return bytes;
    };
    ModelReader reader;
    ASSERT_EQ(reader.Open(run.File("M.MOD"), run.Path()), 0);
    reader.Close();
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"page 0 flipped", flipped(good, 40)},
        {"a middle page flipped", flipped(good, (good.size() / kPage / 2) * kPage)},
        {"cut short", good.substr(0, good.size() / 2 / kPage * kPage)},
    };
    for (const Case& c : cases) {
        RunFolder one("durability_damage_one");
        ASSERT_TRUE(WriteFile(one.File("M.MOD"), c.bytes));
        const ProgramResult opened = RunCommands(one.Path(), "M", "OLD", "PRINT SUPERELEMENT\nEXIT\n");
        const std::string now = ReadFile(one.File("M.MOD"));
        EXPECT_EQ(Hash(now), Hash(c.bytes)) << c.name << "\n" << opened.out;
        EXPECT_EQ(now.size(), c.bytes.size()) << c.name;
        EXPECT_EQ(opened.status, 1) << c.name << "\n" << opened.out << opened.err;
        EXPECT_NE(opened.out.find("DATABASE file"), std::string::npos) << c.name << "\n" << opened.out;
    }
}

}  // namespace
}  // namespace kalbro::application::program_test
