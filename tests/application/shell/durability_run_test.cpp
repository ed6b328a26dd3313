// The model file through the built program: a session killed with SIGKILL at any moment of FILE
// TRANSFER or just after it leaves a model that reopens as before the transfer or as after it, and
// a transfer then succeeds; a model file with a damaged page or cut short is refused by an OLD
// open, which ends with exit 1 and leaves the file's bytes as they were.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "common/program_run.h"

namespace kalbro::application::program_test {
namespace {

namespace fs = std::filesystem;

const std::string kOpen = "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n";
const std::string kTransfer = "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n";
const std::string kGeometryAnchor = "Transferring Geometry of Superelement";
const std::string kLoadsetAnchor = "Your current loadset is";

// A panel large enough that its transfer takes a measurable time, small enough for twenty runs.
interface_file::PanelParameters KillPanel() {
    interface_file::PanelParameters p = SmallPanel();
    p.nx = 12;
    p.ny = 12;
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

    // The empty model every kill starts from.
    RunFolder empty("durability_kill_empty");
    ASSERT_EQ(RunCommands(empty.Path(), "M", "NEW", "EXIT\n").status, 0);

    std::mt19937 random(4711);
    int asBefore = 0, asAfter = 0;
    for (int k = 0; k < 20; ++k) {
        RunFolder one("durability_kill_one");
        Fresh(one);
        // The empty model, then a session killed while it transfers (after the geometry's
        // heading) or after it (once the loadset is named).
        ASSERT_TRUE(CopyFile(empty.File("M.MOD"), one.File("M.MOD")));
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

// A real full disk: a small tmpfs in a mount namespace of the test's own (skipped where the
// system allows none). The new model fits, then a filler takes the rest of the disk: the demo
// fails with the model file named and the system's reason, and exit 1; a reopen on the still-full
// disk fails as well; once the filler is gone the model reopens as before the demo and transfers.
TEST_F(Durability, OnAFullDiskTheDemoAndTheReopenEndWithExitOne) {
    if (std::system("unshare -rm true > /dev/null 2>&1") != 0) GTEST_SKIP() << "no mount namespace (unshare -rm)";
    RunFolder run("durability_full");
    Fresh(run);
    ASSERT_TRUE(WriteFile(run.File("new.jnl"), "EXIT\n"));
    ASSERT_TRUE(WriteFile(run.File("demo.jnl"), kOpen + kTransfer + "EXIT\n"));
    ASSERT_TRUE(WriteFile(run.File("exit.jnl"), "EXIT\n"));
    const std::string disk = run.File("disk");
    const std::string program = "'" + ProgramPath() + "' -L /NAME=M";
    // Each program run's exit status and output land beside the disk, outside the mount.
    const std::string script =
        "set -u; cd '" + run.Path() + "'; mkdir disk && mount -t tmpfs -o size=64m tmpfs disk || exit 99; " +
        "cp PANEL.VQN new.jnl demo.jnl exit.jnl disk/ && cd disk || exit 98; " + program +
        " /STATUS=NEW /COMMAND-FILE=new.jnl > ../new.out 2>&1; echo $? > ../new.rc; " +
        "dd if=/dev/zero of=filler bs=4096 > /dev/null 2>&1; sync; " + program +
        " /STATUS=OLD /COMMAND-FILE=demo.jnl > ../demo.out 2>&1; echo $? > ../demo.rc; " + program +
        " /STATUS=OLD /COMMAND-FILE=exit.jnl > ../full.out 2>&1; echo $? > ../full.rc; rm -f filler; " + program +
        " /STATUS=OLD /COMMAND-FILE=demo.jnl > ../again.out 2>&1; echo $? > ../again.rc; cd ..; umount disk";
    ASSERT_TRUE(WriteFile(run.File("full.sh"), script));
    const int rc = std::system(("unshare -rm sh '" + run.File("full.sh") + "' > /dev/null 2>&1").c_str());
    if (WIFEXITED(rc) && WEXITSTATUS(rc) == 99) GTEST_SKIP() << "tmpfs cannot be mounted here";
    const auto status = [&](const char* name) { return ReadFile(run.File(std::string(name) + ".rc")); };
    ASSERT_EQ(status("new"), "0\n") << ReadFile(run.File("new.out"));
    const std::string demo = ReadFile(run.File("demo.out"));
    EXPECT_EQ(status("demo"), "1\n") << demo;
    EXPECT_NE(demo.find("M.MOD"), std::string::npos) << demo;
    EXPECT_NE(demo.find("No space left on device"), std::string::npos) << demo;
    EXPECT_EQ(status("full"), "1\n") << ReadFile(run.File("full.out"));
    const std::string again = ReadFile(run.File("again.out"));
    EXPECT_EQ(status("again"), "0\n") << again;
    EXPECT_NE(again.find(kLoadsetAnchor), std::string::npos) << again;
}

// EXIT on a disk that is full by then (a filler written from the session itself): the database's
// message names the model and the system's reason, the session ends with exit 1, with no internal
// error or walkback (the end of the input after the failed EXIT meets no file half closed), and the
// model reopens as at its last save.
TEST_F(Durability, OnAFullDiskExitFailsByNameAndKeepsTheLastSave) {
    if (std::system("unshare -rm true > /dev/null 2>&1") != 0) GTEST_SKIP() << "no mount namespace (unshare -rm)";
    RunFolder run("durability_full_exit");
    Fresh(run);
    ASSERT_TRUE(WriteFile(run.File("new.jnl"), kOpen + kTransfer + "EXIT\n"));
    ASSERT_TRUE(WriteFile(run.File("full.jnl"),
                          "SELECT ELEMENTS ONLY ALL ;\nDEFINE ALLOW-WNL-SECTOR-ANGLE ON ;\n"
                          "! dd if=/dev/zero of=filler bs=4096 > /dev/null 2>&1\nEXIT\n"));
    const std::string program = "'" + ProgramPath() + "' -L /NAME=M";
    const std::string script =
        "set -u; cd '" + run.Path() + "'; mkdir disk && mount -t tmpfs -o size=64m tmpfs disk || exit 99; " +
        "cp PANEL.VQN new.jnl full.jnl disk/ && cd disk || exit 98; " + program +
        " /STATUS=NEW /COMMAND-FILE=new.jnl > ../new.out 2>&1; echo $? > ../new.rc; cp M.MOD ../SAVED.MOD; " + program +
        " /STATUS=OLD /COMMAND-FILE=full.jnl > ../full.out 2>&1; echo $? > ../full.rc; rm -f filler; " +
        "cp M.MOD ../M.MOD; ls M.MOD.BIM* > ../bim.out 2>&1; cd ..; umount disk";
    ASSERT_TRUE(WriteFile(run.File("full.sh"), script));
    const int rc = std::system(("unshare -rm sh '" + run.File("full.sh") + "' > /dev/null 2>&1").c_str());
    if (WIFEXITED(rc) && WEXITSTATUS(rc) == 99) GTEST_SKIP() << "tmpfs cannot be mounted here";
    ASSERT_EQ(ReadFile(run.File("new.rc")), "0\n") << ReadFile(run.File("new.out"));
    const std::string full = ReadFile(run.File("full.out"));
    EXPECT_EQ(ReadFile(run.File("full.rc")), "1\n") << full;
    EXPECT_NE(full.find("No space left on device"), std::string::npos) << full;
    EXPECT_NE(full.find("M.MOD"), std::string::npos) << full;
    EXPECT_NE(full.find("it is kept as at its last save"), std::string::npos) << full;
    for (const char* internal : {"FATAL", "INTERNAL", "WALKBACK", "dsdump"})
        EXPECT_EQ(full.find(internal), std::string::npos) << internal << "\n" << full;
    EXPECT_FALSE(fs::exists(run.File("dsdump.dmp")));
    // The images of the failed close were put back: the model is the last save's, its members all.
    const Found saved = Read(run, "SAVED.MOD");
    const Found now = Read(run, "M.MOD");
    EXPECT_EQ(saved.superelement, "MODEL");
    EXPECT_EQ(now.superelement, saved.superelement);
    EXPECT_EQ(now.members, members_);
    EXPECT_EQ(now.members, saved.members);
    const ProgramResult again = RunCommands(run.Path(), "M", "OLD", "PRINT SUPERELEMENT\nEXIT\n", "again.jnl");
    EXPECT_EQ(again.status, 0) << again.out;
    EXPECT_TRUE(again.Has("Current super element is : MODEL")) << again.out;
}

// A transfer that fails for lack of room gives back what it took: on a tmpfs left with about half
// the room the transfer needs, the transfer fails by name and the session ends with exit 1; once
// the room is made the retry succeeds, and the model ends at the size of one transferred on a
// large disk (the room of the failed transfer was given back before the session closed it).
TEST_F(Durability, AFailedTransferGivesBackItsRoomAndTheRetryEndsAtTheSizeOfOneTransfer) {
    if (std::system("unshare -rm true > /dev/null 2>&1") != 0) GTEST_SKIP() << "no mount namespace (unshare -rm)";
    RunFolder run("durability_give_back");
    Fresh(run);
    ASSERT_TRUE(WriteFile(run.File("new.jnl"), "EXIT\n"));
    ASSERT_TRUE(WriteFile(run.File("transfer.jnl"), kOpen + kTransfer + "EXIT\n"));
    const std::string program = "'" + ProgramPath() + "' -L /NAME=M";
    // The large disk's model first (on the same tmpfs, then removed), then the small disk: a filler
    // leaves half the room that model took.
    const std::string script =
        "set -u; cd '" + run.Path() + "'; mkdir disk && mount -t tmpfs -o size=64m tmpfs disk || exit 99; " +
        "mkdir disk/large && cp PANEL.VQN new.jnl transfer.jnl disk/ && cp PANEL.VQN transfer.jnl disk/large/ && " +
        "cd disk/large || exit 98; " + program + " /STATUS=NEW /COMMAND-FILE=transfer.jnl > ../../large.out 2>&1; " +
        "echo $? > ../../large.rc; stat -c %s M.MOD > ../../large.size; cd .. && rm -rf large; " + program +
        " /STATUS=NEW /COMMAND-FILE=new.jnl > ../new.out 2>&1; echo $? > ../new.rc; " +
        "avail=$(df -k --output=avail . | tail -1); size=$(cat ../large.size); " +
        "dd if=/dev/zero of=filler bs=1024 count=$((avail - size / 2048)) > /dev/null 2>&1; sync; " + program +
        " /STATUS=OLD /COMMAND-FILE=transfer.jnl > ../small.out 2>&1; echo $? > ../small.rc; " +
        "stat -c %s M.MOD > ../failed.size; rm -f filler; " + program +
        " /STATUS=OLD /COMMAND-FILE=transfer.jnl > ../retry.out 2>&1; echo $? > ../retry.rc; " +
        "stat -c %s M.MOD > ../retry.size; cp M.MOD ../M.MOD; cd ..; umount disk";
    ASSERT_TRUE(WriteFile(run.File("give_back.sh"), script));
    const int rc = std::system(("unshare -rm sh '" + run.File("give_back.sh") + "' > /dev/null 2>&1").c_str());
    if (WIFEXITED(rc) && WEXITSTATUS(rc) == 99) GTEST_SKIP() << "tmpfs cannot be mounted here";
    ASSERT_EQ(ReadFile(run.File("large.rc")), "0\n") << ReadFile(run.File("large.out"));
    ASSERT_EQ(ReadFile(run.File("new.rc")), "0\n") << ReadFile(run.File("new.out"));
    const std::string small = ReadFile(run.File("small.out"));
    EXPECT_EQ(ReadFile(run.File("small.rc")), "1\n") << small;
    EXPECT_NE(small.find("No space left on device"), std::string::npos) << small;
    EXPECT_NE(small.find("The superelement is not transferred"), std::string::npos) << small;
    const std::string retry = ReadFile(run.File("retry.out"));
    EXPECT_EQ(ReadFile(run.File("retry.rc")), "0\n") << retry;
    EXPECT_NE(retry.find(kLoadsetAnchor), std::string::npos) << retry;
    const double large = std::stod(ReadFile(run.File("large.size")));
    const double failed = std::stod(ReadFile(run.File("failed.size")));
    const double retried = std::stod(ReadFile(run.File("retry.size")));
    EXPECT_GT(large, 0.0);
    std::printf("large disk %.0f bytes, after the failed transfer %.0f, after the retry %.0f\n", large, failed,
                retried);
    // The failed transfer left the model at its size before the transfer, far below half of it.
    EXPECT_LT(failed, 0.25 * large) << "after the failed transfer " << failed << " bytes";
    EXPECT_NEAR(retried / large, 1.0, 0.05) << "large disk " << large << " bytes, after the retry " << retried;
    const Found now = Read(run, "M.MOD");
    EXPECT_EQ(now.superelement, "MODEL");
    EXPECT_EQ(now.members, members_);
    const ProgramResult again = RunCommands(run.Path(), "M", "OLD", "PRINT SUPERELEMENT\nEXIT\n", "again.jnl");
    EXPECT_EQ(again.status, 0) << again.out;
    EXPECT_TRUE(again.Has("Current super element is : MODEL")) << again.out;
}

}  // namespace
}  // namespace kalbro::application::program_test
