#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <sys/wait.h>

#include "support/messages/module_banners.h"
#include "ui/callbacks/callback_registry.h"
#include "ui/session/ui_test_helpers.h"

namespace kalbro::ui {
namespace {

class OsCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::ResetUi();
        dir_ = testing::TempDir();
    }
    std::string dir_;
};

TEST_F(OsCommandTest, QuotesSemicolonsAndRedirectionRunExactlyOnce) {
    std::string counter = dir_ + "/count.txt";
    struct Case {
        std::string command;
        std::string file;
        std::string expected;
    } cases[] = {
        {"echo 'single quoted  text' > '" + dir_ + "/q1.txt'", dir_ + "/q1.txt", "single quoted  text\n"},
        {"echo \"double \\\"quoted\\\"\" > \"" + dir_ + "/q2.txt\"", dir_ + "/q2.txt", "double \"quoted\"\n"},
        {"echo one > '" + dir_ + "/s.txt'; echo two >> '" + dir_ + "/s.txt'", dir_ + "/s.txt", "one\ntwo\n"},
        {"echo run >> '" + counter + "'", counter, "run\n"},
    };
    for (const auto& c : cases) {
        KxOsCommand(c.command.c_str(), 0);
        EXPECT_EQ(testing::ReadFile(c.file), c.expected) << c.command;
    }
}

TEST_F(OsCommandTest, LongCommandIsNotCut) {
    std::string head = "printf '%s' '";
    std::string tail = "' > '" + dir_ + "/long.txt'";
    ASSERT_LT(head.size() + tail.size(), 1000u);
    std::string payload(2000 - head.size() - tail.size(), 'x');
    std::string command = head + payload + tail;
    ASSERT_EQ(command.size(), 2000u);
    KxOsCommand(command.c_str(), 0);
    EXPECT_EQ(testing::ReadFile(dir_ + "/long.txt"), payload);
}

TEST_F(OsCommandTest, NoWaitCommandLeavesNoZombie) {
    std::string done = dir_ + "/done.txt";
    std::string command = "sleep 0.2; echo done > '" + done + "'";
    auto start = std::chrono::steady_clock::now();
    KxOsCommand(command.c_str(), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));  // not waited
    for (int i = 0; i < 100 && testing::ReadFile(done).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(testing::ReadFile(done), "done\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    int status = 0;
    errno = 0;
    EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);  // no child of ours is left behind
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(OsCommandTest, SystemCommandEntryRunsThroughTheService) {
    std::string file = dir_ + "/entry.txt";
    std::string command = "echo entry > '" + file + "'    ";
    support::CuSystemCommand(command);
    EXPECT_EQ(testing::ReadFile(file), "entry\n");
    KxOsCommand(nullptr, 0);  // nothing to run: nothing happens
}

}  // namespace
}  // namespace kalbro::ui
