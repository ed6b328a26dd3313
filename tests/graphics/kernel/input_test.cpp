// Graphic input: the locator request and the hit sample, their tool checks and the replies of the
// driver.
#include <string>

#include "graphics/kernel/segment_store.h"
#include "kernel_fixture.h"

namespace kalbro::graphics::kernel {
namespace {

using testing_support::RecordedCall;
using testing_support::RunToProgramEnd;

// Finds the first driver command with the code in its low byte; the part above it counts the
// exchange words, as in 5 * 256 + 70. It gives null when there was no such command. The pointer
// leads into the recorded calls, so it must not be used after they are cleared or more are added.
const RecordedCall* Command(std::int32_t code) {
    for (const RecordedCall& c : Recorder().calls)
        if (c.function == 4 && c.command % 256 == code) return &c;
    return nullptr;
}

TEST_F(KernelTest, LocatorToolsAndTheirCodes) {
    // Each refused tool ends the program, so it is tried through RunToProgramEnd, and the device
    // is opened anew for the good request below.
    for (const std::int32_t tool : {200, 300, 3}) {
        const auto end = RunToProgramEnd([&] {
            Open(0);
            float x = 0, y = 0;
            REQLOC(tool, x, y);
        });
        EXPECT_EQ(end.exit_code, 1) << tool;
        EXPECT_EQ(ReportNumbers(end.stdout_text, "**ZOPL ERROR   "), std::vector<std::int32_t>{11}) << tool;
    }
    Open(0);
    Recorder().toolReals = {0.25f, 0.75f};
    float x = 0, y = 0;
    REQLOC(201, x, y);
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_FLOAT_EQ(y, 0.75f);
    const RecordedCall* wait = Command(70);
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->command, 5 * 256 + 70);
    EXPECT_EQ((std::vector<std::int32_t>(wait->exchange.begin(), wait->exchange.begin() + 4)),
              (std::vector<std::int32_t>{1, 1, 0, 0}));
    EXPECT_FLOAT_EQ(std::bit_cast<float>(wait->exchange[4]), -1.0f);
    const RecordedCall* get = Command(72);
    ASSERT_NE(get, nullptr);
    EXPECT_EQ((std::vector<std::int32_t>(get->exchange.begin(), get->exchange.begin() + 5)),
              (std::vector<std::int32_t>{513, 0, 1, 2, 81}));
    EXPECT_EQ(Lines().back(), "cmd 67 → 0");
    // A cancelled request gives the previous position again.
    Recorder().calls.clear();
    // With the wait answered by -1 the tool is not read at all: command 72 is missing and the 0.9
    // values do not appear.
    Recorder().waitReply = -1;
    Recorder().toolReals = {0.9f, 0.9f};
    REQLOC(250, x, y);
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_FLOAT_EQ(y, 0.75f);
    EXPECT_EQ(Command(72), nullptr);
    // Deferred output is brought up to date before the wait.
    Recorder().calls.clear();
    // A deferral state of 2 makes command 71 the first call of the request, ahead of the wait.
    Store().deferral[0] = 2;
    REQLOC(201, x, y);
    EXPECT_EQ(Recorder().calls.front().command, 71);
}

TEST_F(KernelTest, WaitRepliesOutsideTheListEndTheProgram) {
    struct Case {
        std::int32_t reply, error;
    };
    // The request waits on a single tool, so 1 is the good reply and -1 the cancelled one. Zero
    // has an error number of its own, while 2 and -2 share another.
    const Case cases[] = {{0, 40}, {2, 19}, {-2, 19}};
    for (const Case& c : cases) {
        const auto end = RunToProgramEnd([&] {
            Open(0);
            Recorder().waitReply = c.reply;
            float x = 0, y = 0;
            REQLOC(201, x, y);
        });
        EXPECT_EQ(end.exit_code, 1) << c.reply;
        EXPECT_EQ(ReportNumbers(end.stdout_text, "**ZOPL ERROR   "), std::vector<std::int32_t>{c.error}) << c.reply;
    }
    // A failed exchange is raised as the driver reports it.
    const auto failed = RunToProgramEnd([] {
        Open(0);
        Recorder().status = 232;
        float x = 0, y = 0;
        REQLOC(201, x, y);
    });
    // Unlike the bad replies above, a failed exchange does not end the program: error 23 is
    // reported once and REQLOC returns.
    ASSERT_TRUE(failed.returned);
    EXPECT_EQ(ReportNumbers(failed.stdout_text, "**ZOPL ERROR   "), std::vector<std::int32_t>{23});
}

TEST_F(KernelTest, HitSamples) {
    Open(0);
    std::array<std::int32_t, 10> ids{};
    std::int32_t count = -1;
    // A zero ends the list, so the 9 behind it is not counted and the count is 2.
    Recorder().toolIntegers = {7, 12, 0, 9};
    SMPHIT(3, 3, ids, count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(ids[0], 7);
    EXPECT_EQ(ids[1], 12);
    // Looked up and checked before the next SMPHIT, as further calls may move the recorded list
    // and leave the pointer dangling.
    const RecordedCall* put = Command(73);
    ASSERT_NE(put, nullptr);
    EXPECT_EQ((std::vector<std::int32_t>(put->exchange.begin(), put->exchange.begin() + 5)),
              (std::vector<std::int32_t>{3, 1, 1, 0, 81}));
    // At most n identifiers, whatever the driver wrote.
    Recorder().toolIntegers = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    SMPHIT(3, 4, ids, count);
    EXPECT_EQ(count, 4);
    SMPHIT(3, 10, ids, count);
    EXPECT_EQ(count, 10);
    // The values on both sides of the range 1 to 10 end the program and name argument 2.
    for (const std::int32_t n : {0, 11}) {
        const auto end = RunToProgramEnd([&] { SMPHIT(3, n, ids, count); });
        EXPECT_EQ(end.exit_code, 1) << n;
        EXPECT_EQ(ReportNumbers(end.stdout_text, "* ARGUMENT NO. "), std::vector<std::int32_t>{2}) << n;
    }
    // Tool 201 serves the locator above but is refused for a hit sample.
    const auto tool = RunToProgramEnd([&] { SMPHIT(201, 1, ids, count); });
    EXPECT_EQ(tool.exit_code, 1);
}

}  // namespace
}  // namespace kalbro::graphics::kernel
