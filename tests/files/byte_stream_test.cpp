/*
 * Checks the byte layer by replacing its system calls with hooks, so a test decides what each
 * read, write, sleep or clock query answers and then inspects what was asked. The hooks record
 * into globals that SetUp clears before each test, while the text to read and the scripted write
 * answers are set by the tests that use them. Text crosses the interface as one character per
 * 32-bit word, converted on the way in and out by two small helpers. Opening, closing and one
 * write are also run on real files in a temporary directory.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "files/byte_stream.h"
#include "test_fixture.h"

namespace kalbro::files {
namespace {

std::vector<unsigned long> g_writes;
std::string g_input;
std::size_t g_pos = 0;
std::size_t g_chunk = 80;
std::vector<std::int64_t> g_sleeps;

long fake_write(int, const void*, unsigned long n) {
    g_writes.push_back(n);
    return static_cast<long>(n);
}
// Hands out at most g_chunk bytes per call and returns 0 once the input is used up, which the
// reader takes as end of file. g_pos must not exceed the input size, because the unsigned
// subtraction would wrap.
long fake_read(int, void* data, unsigned long n) {
    const std::size_t k = std::min<std::size_t>({n, g_chunk, g_input.size() - g_pos});
    std::memcpy(data, g_input.data() + g_pos, k);
    g_pos += k;
    return static_cast<long>(k);
}

// Goes through unsigned char so that bytes above 127 become 128 to 255 instead of negative words.
std::vector<std::int32_t> words(std::string_view s) {
    std::vector<std::int32_t> w;
    for (char c : s) w.push_back(static_cast<unsigned char>(c));
    return w;
}
std::string text(const std::vector<std::int32_t>& w, std::int64_t n) {
    std::string s;
    for (std::int64_t i = 0; i < n; ++i) s += static_cast<char>(w[static_cast<std::size_t>(i)]);
    return s;
}

class BytesTest : public ::testing::Test {
protected:
    void SetUp() override {
        byte_stream_hooks() = ByteStreamHooks{};
        byte_stream_hooks().write = &fake_write;
        byte_stream_hooks().read = &fake_read;
        byte_stream_hooks().sleep_ms = [](std::int64_t ms) { g_sleeps.push_back(ms); };
        g_writes.clear();
        g_sleeps.clear();
        g_pos = 0;
        g_chunk = 80;
        // Bytes left over from an earlier read are kept between calls, so they must be dropped or
        // they would leak into the next test.
        CioReadReset();
        // Writes to a descriptor that was not accepted fail with EBADF before the hook is reached,
        // so 5 is registered here.
        CioAcceptDescriptor(5);
    }
    void TearDown() override { byte_stream_hooks() = ByteStreamHooks{}; }
};

TEST_F(BytesTest, WritesInChunksOfEighty) {
    const auto w = words(std::string(200, 'a'));
    EXPECT_EQ(CioWriteBytes(5, w, 200), 200);
    EXPECT_EQ(g_writes, (std::vector<unsigned long>{80, 80, 40}));
    g_writes.clear();
    EXPECT_EQ(CioWriteBytes(5, w, 80), 80);
    EXPECT_EQ(g_writes, (std::vector<unsigned long>{80}));
    g_writes.clear();
    // Counts of zero or less come back unchanged and never reach the hook.
    EXPECT_EQ(CioWriteBytes(5, w, 0), 0);
    EXPECT_EQ(CioWriteBytes(5, w, -3), -3);
    EXPECT_TRUE(g_writes.empty());
}

// Each scripted answer of the write hook: a byte count (at most what was asked), or -1 with errno.
struct WriteAnswer {
    long bytes;
    int error;
};
std::vector<WriteAnswer> g_answers;
std::string g_written;

long scripted_write(int, const void* data, unsigned long n) {
    g_writes.push_back(n);
    if (g_answers.empty()) return -1;
    const WriteAnswer a = g_answers.front();
    g_answers.erase(g_answers.begin());
    if (a.bytes < 0) {
        errno = a.error;
        return -1;
    }
    // The copy is limited to n although the full scripted count is returned, so an answer of 81 to
    // a request for 80 does not read past the caller's buffer.
    const std::size_t k = std::min<std::size_t>(static_cast<std::size_t>(a.bytes), n);
    g_written.append(static_cast<const char*>(data), k);
    return a.bytes;
}

TEST_F(BytesTest, WriteResultsAreChecked) {
    struct Case {
        const char* what;
        std::vector<WriteAnswer> answers;
        std::int64_t result;
        std::vector<unsigned long> asked;
        std::size_t written;
    };
    // A short write is completed within its own chunk: after 30 of 80 bytes the next request is
    // 50, not the 70 still to go, and then 20 follow. EINTR repeats the same request, while a zero
    // or oversized answer ends the call with -1.
    const std::vector<Case> cases = {
        {"whole writes", {{80, 0}, {20, 0}}, 100, {80, 20}, 100},
        {"short write, then the rest", {{30, 0}, {50, 0}, {20, 0}}, 100, {80, 50, 20}, 100},
        {"interrupted, then repeated", {{-1, EINTR}, {80, 0}, {-1, EINTR}, {20, 0}}, 100, {80, 80, 20, 20}, 100},
        {"write error", {{80, 0}, {-1, EIO}}, -1, {80, 20}, 80},
        {"error at once", {{-1, ENOSPC}}, -1, {80}, 0},
        {"no progress", {{0, 0}}, -1, {80}, 0},
        {"more than asked", {{81, 0}}, -1, {80}, 80},
    };
    std::string data(100, ' ');
    // The 26-letter cycle does not divide 80, so a chunk that is skipped, repeated or shifted
    // changes the text.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>('a' + i % 26);
    const auto w = words(data);
    byte_stream_hooks().write = &scripted_write;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_writes.clear();
        g_written.clear();
        g_answers = c.answers;
        // Accepting the descriptor again clears the error kept from a failed case; otherwise the
        // next case would be refused without a write.
        CioAcceptDescriptor(5);
        EXPECT_EQ(CioWriteBytes(5, w, 100), c.result);
        EXPECT_EQ(g_writes, c.asked);
        EXPECT_EQ(g_written, data.substr(0, c.written));
    }
}

// Only what the byte layer opened (and standard output) is written; the first error is kept and
// later writes to that descriptor are refused until it is closed.
TEST_F(BytesTest, DescriptorsAreCheckedAndTheFirstErrorKept) {
    const auto w = words("abc");
    EXPECT_EQ(CioWriteBytes(6, w, 3), -1);
    EXPECT_EQ(CioWriteError(6), EBADF);
    EXPECT_TRUE(g_writes.empty());
    EXPECT_EQ(CioWriteError(5), 0);
    byte_stream_hooks().write = &scripted_write;
    g_answers = {{-1, ENOSPC}};
    EXPECT_EQ(CioWriteBytes(5, w, 3), -1);
    EXPECT_EQ(CioWriteError(5), ENOSPC);
    // This answer would let the write succeed, so -1 with no recorded request shows that the
    // refusal comes before the hook.
    g_answers = {{3, 0}};
    g_writes.clear();
    EXPECT_EQ(CioWriteBytes(5, w, 3), -1);
    EXPECT_TRUE(g_writes.empty());
    EXPECT_EQ(CioWriteError(5), ENOSPC);

    byte_stream_hooks().write = nullptr;
    const std::string path = test::temp_dir() + "/kept.txt";
    const int fd = CioOpenPath(words(path), static_cast<std::int64_t>(path.size()));
    ASSERT_GT(fd, 1);
    EXPECT_EQ(CioWriteBytes(fd, w, 3), 3);
    EXPECT_EQ(CioWriteError(fd), 0);
    EXPECT_EQ(CioCloseFd(fd), 0);
    EXPECT_EQ(CioWriteBytes(fd, w, 3), -1);
    EXPECT_EQ(CioWriteError(fd), EBADF);
}

TEST_F(BytesTest, ReadsLineByLine) {
    g_input = "first line\nsecond\n";
    std::vector<std::int32_t> out(40);
    const auto n1 = CioReadBytes(5, out, 40);
    EXPECT_EQ(text(out, n1), "first line");
    const auto n2 = CioReadBytes(5, out, 40);
    EXPECT_EQ(text(out, n2), "second");  // delivered with the first read, kept
    EXPECT_EQ(CioReadBytes(5, out, 40), 0);
}

TEST_F(BytesTest, LongLinesAreCutAndConsumed) {
    // The small chunk splits lines across several reads. Only three words fit, so "34" is thrown
    // away up to the newline and the next read starts at "next".
    g_input = "12,34\nnext\n";
    g_chunk = 2;
    std::vector<std::int32_t> out(3);
    const auto n = CioReadBytes(5, out, 3);
    EXPECT_EQ(text(out, n), "12,");
    std::vector<std::int32_t> more(10);
    EXPECT_EQ(text(more, CioReadBytes(5, more, 10)), "next");
    g_input = "no newline";
    // The position is 11 by now and the new input has 10 bytes, so without this reset 10 - 11
    // would wrap in fake_read.
    g_pos = 0;
    EXPECT_EQ(text(more, CioReadBytes(5, more, 10)), "no newline");
}

TEST_F(BytesTest, LongPathsAreOpenedWhole) {
    const std::string dir = test::temp_dir();
    std::string path = dir + "/";
    // Pads the name so that the whole path is 100 characters, the last four being ".plt"; the
    // directory part must leave room for that.
    path += std::string(100 - path.size() - 4, 'p') + ".plt";
    ASSERT_EQ(path.size(), 100u);
    const auto w = words(path);
    const int fd = CioOpenPath(w, 100);
    ASSERT_GT(fd, 0);
    EXPECT_EQ(CioCloseFd(fd), 0);
    EXPECT_TRUE(std::filesystem::exists(path));
    // A path cut to 79 characters would have created this file instead.
    EXPECT_FALSE(std::filesystem::exists(path.substr(0, 79)));
    EXPECT_EQ(CioOpenPath(w, 0), -1);
    EXPECT_EQ(CioCloseFd(fd), -1);
}

TEST_F(BytesTest, SleepClamps) {
    CioSleep(0);
    CioSleep(25000);
    CioSleep(-1);
    CioSleep(250);
    // Zero becomes one second, while a negative or too large value becomes the limit of ten
    // seconds.
    EXPECT_EQ(g_sleeps, (std::vector<std::int64_t>{1000, 10000, 10000, 250}));
}

TEST_F(BytesTest, TimeTextFromAnInjectedClock) {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    byte_stream_hooks().clock = [] { return static_cast<std::time_t>(1798371621); };  // Sun Dec 27 11:40:21 2026
    std::vector<std::int32_t> out(30);
    std::int64_t n = 0;
    CioTimeText(3, out, n);
    EXPECT_EQ(text(out, n), "Sun Dec 27 2026");
    CioTimeText(4, out, n);
    EXPECT_EQ(text(out, n), "11:40:21");
    CioTimeText(5, out, n);
    EXPECT_EQ(text(out, n), "Sun Dec 27 11:40:21 2026");
    CioTimeText(6, out, n);
    EXPECT_EQ(n, 0);
}

TEST_F(BytesTest, MemoryBlocksByHandle) {
    const std::int64_t h = CioAlloc(40);
    ASSERT_NE(h, 0);
    std::vector<std::int32_t> a = {1, 2, 3};
    // Positions count from 1 in four-byte words, so 40 bytes hold words 1 to 10: three words from
    // 8 just fit, three from 9 do not. The last argument is 1 to store into the block and 0 to
    // fetch from it.
    EXPECT_EQ(CioCopyWords(h, 8, a, 3, 1), 0);
    std::vector<std::int32_t> b(3);
    EXPECT_EQ(CioCopyWords(h, 8, b, 3, 0), 0);
    EXPECT_EQ(b, a);
    EXPECT_EQ(CioCopyWords(h, 9, b, 3, 0), -1);  // past the block
    EXPECT_EQ(CioCopyWords(h, 0, b, 1, 0), -1);
    EXPECT_EQ(CioCopyWords(h + 100, 1, b, 1, 0), -1);
    CioFree(h);
    EXPECT_EQ(CioCopyWords(h, 1, b, 1, 0), -1);
    EXPECT_EQ(CioAlloc(0), 0);
}

}  // namespace
}  // namespace kalbro::files
