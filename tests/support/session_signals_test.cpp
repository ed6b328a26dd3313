#include "support/session_signals.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

namespace kalbro::support {
namespace {

class SessionSignalsTest : public ::testing::Test {
protected:
    void SetUp() override { InstallSessionSignals(); }
    void TearDown() override { RemoveSessionSignals(); }
};

// A signal is only noted: the process goes on, the ending signals take precedence over SIGINT,
// and only SIGINT is forgotten once its command is taken back.
TEST_F(SessionSignalsTest, SignalsAreNotedNotActedOn) {
    EXPECT_EQ(PendingSessionSignal(), 0);
    EXPECT_FALSE(SessionStopRequested());
    ASSERT_EQ(std::raise(SIGINT), 0);
    EXPECT_EQ(PendingSessionSignal(), SIGINT);
    EXPECT_TRUE(SessionStopRequested());
    ASSERT_EQ(std::raise(SIGHUP), 0);
    EXPECT_EQ(PendingSessionSignal(), SIGHUP);
    ClearSessionInterrupt();
    EXPECT_EQ(PendingSessionSignal(), SIGHUP);
    EXPECT_TRUE(SessionStopRequested());
    RemoveSessionSignals();
    EXPECT_EQ(PendingSessionSignal(), 0);
}

// Reads one byte from a pipe while another thread signals the reading thread and, later, writes
// the byte: the read's result and errno.
struct ReadOutcome {
    ssize_t got = 0;
    int error = 0;
};
ReadOutcome ReadWhileSignalled(bool interruptible) {
    int ends[2] = {-1, -1};
    if (::pipe(ends) != 0) return {-2, errno};
    const pthread_t reader = ::pthread_self();
    std::thread other([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ::pthread_kill(reader, SIGTERM);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        (void)!::write(ends[1], "x", 1);
    });
    ReadOutcome outcome;
    char byte = 0;
    if (interruptible) {
        InterruptibleWait wait;
        outcome.got = ::read(ends[0], &byte, 1);
    } else {
        outcome.got = ::read(ends[0], &byte, 1);
    }
    outcome.error = outcome.got < 0 ? errno : 0;
    other.join();
    ::close(ends[0]);
    ::close(ends[1]);
    return outcome;
}

// Other system calls are restarted after a signal; the wait of the prompt is ended by it.
TEST_F(SessionSignalsTest, OnlyAnInterruptibleWaitIsEndedBySignals) {
    const ReadOutcome restarted = ReadWhileSignalled(false);
    EXPECT_EQ(restarted.got, 1);
    EXPECT_EQ(PendingSessionSignal(), SIGTERM);
    RemoveSessionSignals();
    InstallSessionSignals();
    const ReadOutcome ended = ReadWhileSignalled(true);
    EXPECT_EQ(ended.got, -1);
    EXPECT_EQ(ended.error, EINTR);
    EXPECT_EQ(PendingSessionSignal(), SIGTERM);
}

}  // namespace
}  // namespace kalbro::support
