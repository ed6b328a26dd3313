// Open failures that need a particular process state: a permission refusal seen by an
// unprivileged process (also when the tests run as root) and a program file in use.
#include "support/unit_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace kalbro::support {
namespace {

namespace fs = std::filesystem;

class UnitIoStates : public ::testing::Test {
protected:
    void SetUp() override {
        UnitLayerReset();
        char pattern[] = "/tmp/kalbro_unit_states_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        // Open for every user, so that an unprivileged child reaches the file itself.
        fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    }
    void TearDown() override {
        UnitLayerReset();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    fs::path dir_;
};

OpenSettings Old(const fs::path& file, bool read_only) {
    OpenSettings s;
    s.file = file.string();
    s.status = "OLD";
    s.read_only = read_only;
    return s;
}

// A file without permissions gives 600 for a process that is not privileged. Under root the
// check runs in a child that gives up its privileges first.
TEST_F(UnitIoStates, FileWithoutPermissionsGives600) {
    const fs::path file = dir_ / "locked.txt";
    std::ofstream(file) << "secret\n";
    fs::permissions(file, fs::perms::none);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        if (::geteuid() == 0) ::_exit(3);
        const int reading = UnitOpen(40, Old(file, true));
        const int writing = UnitOpen(41, Old(file, false));
        ::_exit(reading == IoStatus::kAccessDenied && writing == IoStatus::kAccessDenied ? 0 : 1);
    }
    int wait_status = 0;
    ASSERT_EQ(::waitpid(child, &wait_status, 0), child);
    ASSERT_TRUE(WIFEXITED(wait_status));
    if (WEXITSTATUS(wait_status) == 3) GTEST_SKIP() << "privileges cannot be given up here";
    EXPECT_EQ(WEXITSTATUS(wait_status), 0);
    EXPECT_FALSE(UnitIsConnected(40));
    EXPECT_FALSE(UnitIsConnected(41));
}

// A program file that is running cannot be opened for writing: 607, and the unit stays free.
// Reading it is allowed.
TEST_F(UnitIoStates, RunningProgramFileRefusesWritingWith607) {
    const fs::path program = dir_ / "waiter";
    const fs::path source = fs::exists("/bin/sleep") ? fs::path("/bin/sleep") : fs::path("/usr/bin/sleep");
    if (!fs::exists(source)) GTEST_SKIP() << "no sleep program to run";
    fs::copy_file(source, program);
    fs::permissions(program, fs::perms::owner_all);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        ::fcntl(ready[1], F_SETFD, FD_CLOEXEC);  // closed by a successful exec: the program runs
        ::execl(program.c_str(), program.c_str(), "30", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 0);  // end of pipe: exec has happened
    ::close(ready[0]);

    const int writing = UnitOpen(42, Old(program, false));
    const int reading = UnitOpen(43, Old(program, true));
    ::kill(child, SIGKILL);
    int wait_status = 0;
    ::waitpid(child, &wait_status, 0);

    EXPECT_EQ(writing, IoStatus::kReadOnlyFileSystem);
    EXPECT_FALSE(UnitIsConnected(42));
    EXPECT_EQ(reading, 0);
    EXPECT_EQ(UnitClose(43), 0);
}

}  // namespace
}  // namespace kalbro::support
