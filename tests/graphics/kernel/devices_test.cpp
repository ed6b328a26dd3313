// Opening, selecting, clearing and releasing devices, the device record of the open answer, the
// viewport and the open status.
#include "kernel_fixture.h"
#include "graphics/kernel/picture_buffer.h"

namespace kalbro::graphics::kernel {
namespace {

using testing_support::RunToProgramEnd;

TEST_F(KernelTest, OpenWordsOfTheCgmDevice) {
    Open(0);
    testing_support::InstallRecorder(35);
    const std::int32_t options[3] = {4, 5, 6};
    // The options must be set before NITDEV, because the open request takes them along: they are
    // expected from exchange[6] on, with 0 after the third.
    NITOPT(options, 3);
    NITDEV(335);
    // The driver is announced before it is opened, so the open command is the second call
    // recorded.
    ASSERT_GE(Recorder().calls.size(), 2u);
    const auto& open = Recorder().calls[1];
    EXPECT_EQ(open.command, 4160);
    // In 335 the hundreds digit 3 is the variant and 35 the type. The word joins the variant with
    // 4096 times the zero-based entry, here 4099.
    EXPECT_EQ(open.exchange[0], 3 + 4096 * 1);  // second entry
    EXPECT_EQ(open.exchange[1], 0);             // no picture buffer
    EXPECT_EQ(open.exchange[2], 8962);
    EXPECT_EQ(open.exchange[6], 4);
    EXPECT_EQ(open.exchange[8], 6);
    EXPECT_EQ(open.exchange[9], 0);
    EXPECT_EQ(Attributes().options1[0], 0);  // consumed by the open
    EXPECT_EQ(CurrentDriverType(), 35);
}

TEST_F(KernelTest, PatternAndHatchLimitsOfTheCapabilityWord) {
    struct Case {
        std::int32_t bits, limit;
    };
    // The limit is the four-bit field plus 2, so 4 gives 6 and 14 gives 16. The field values 0 and
    // 15 both stand for 127.
    const Case cases[] = {{0, 127}, {15, 127}, {4, 6}, {1, 3}, {14, 16}};
    for (const Case& c : cases) {
        // Type 0 can be open just once, so each pass must start the kernel afresh before it opens
        // the type again.
        ZOPL();
        // The two fields lie side by side, at bits 7 to 10 and 11 to 14. Both get the same value
        // here, so each case checks both limits.
        Open(0, 0, (c.bits << 7) | (c.bits << 11));
        EXPECT_EQ(CurrentRecord().patternLimit, c.limit) << c.bits;
        EXPECT_EQ(CurrentRecord().hatchLimit, c.limit) << c.bits;
        EXPECT_EQ(CurrentRecord().penMap, (std::array<std::int32_t, 8>{100, 0, 60, 30, 20, 50, 10, 40}));
    }
}

// 172 is variant 1 of type 72 and so clashes with the open 72. The second part fills the four
// device entries, and the fifth type, 90, is the one reported.
TEST_F(KernelTest, OneTypeIsOpenOnceWhateverItsVariant) {
    const auto end = RunToProgramEnd([] {
        Open(72);
        NITDEV(172);
    });
    EXPECT_EQ(end.exit_code, 1);
    EXPECT_EQ(ReportNumbers(end.stdout_text, "**ZOPL ERROR   "), std::vector<std::int32_t>{13});
    const auto five = RunToProgramEnd([] {
        for (std::int32_t t : {0, 35, 72, 95, 90}) Open(t);
    });
    EXPECT_EQ(five.exit_code, 1);
    EXPECT_EQ(ReportNumbers(five.stdout_text, "* VALUE        "), std::vector<std::int32_t>{90});
}

TEST_F(KernelTest, ReleaseKeepsOrDropsTheCurrentDevice) {
    Open(0);
    Open(72);
    RLSDEV(0);
    EXPECT_EQ(CurrentDriverType(), 72);
    EXPECT_EQ(Lines(0), (std::vector<std::string>{"req " + std::to_string(8 + 64 + 256 * 255), "release"}));
    // A release empties the entry where it stands. Entry numbers count from 1, and 0 means no
    // current device; once the current device is released, no other takes its place.
    EXPECT_EQ(Devices().entries[0], 0);
    RLSDEV(72);
    EXPECT_EQ(Devices().currentEntry, 0);
    EXPECT_EQ(CurrentDriverType(), -1);
    EXPECT_EQ(Devices().entries, (std::array<std::int32_t, 4>{}));
}

TEST_F(KernelTest, ClearOfAKeepingDeviceDeletesItsSegmentsOnly) {
    std::vector<std::int32_t> buffer(2000);
    Open(0, 1);
    Open(72, 1);
    NITBUF(buffer, 2000);
    // Type 72 was opened last and is current, so picture 1 belongs to entry 2. Picture 2 is drawn
    // after SELDEV(0) and belongs to entry 1. SegmentKey takes the entry first, then the picture.
    BGNPIC(1);
    ENDPIC();
    SELDEV(0);
    BGNPIC(2);
    ENDPIC();
    CLRDEV(72, 0);
    EXPECT_EQ(FindRecord(1, SegmentKey(2, 1)), 0);
    EXPECT_NE(FindRecord(1, SegmentKey(1, 2)), 0);
    EXPECT_EQ(CurrentDriverType(), 0);
    EXPECT_EQ(buffer[4], 2);  // deleted words
}

TEST_F(KernelTest, SelectionWithAPictureOpenFlushesTheOldDeviceFirst) {
    const auto end = RunToProgramEnd([] {
        Open(0);
        Open(72);
        SELDEV(0);
        BGNPIC(1);
        Recorder().calls.clear();
        SELDEV(72);
        const std::vector<std::string> old = {"cmd 71 → 0", "req 10", "cmd 66 → 0"};
        // A check inside the body cannot use EXPECT, as its result would stay in the child
        // process. It leaves with code 3 instead, and then end.returned is false.
        if (Lines(0) != old || !Lines(72).empty() || CurrentDriverType() != 72) std::_Exit(3);
    });
    EXPECT_TRUE(end.returned) << end.exit_code;
}

TEST_F(KernelTest, ViewportAxisTooSmallKeepsTheViewport) {
    struct Case {
        float xl, xh, yl, yh;
        std::int32_t value, axes;
    };
    const Case cases[] = {
        {0.2f, 0.2f, 0.0f, 1.0f, 1, 0}, {0.0f, 1.0f, 0.5f, 0.5f, 3, 0}, {0.1f, 0.5f, 0.2f, 0.6f, 0, 2}};
    for (const Case& c : cases) {
        const auto end = RunToProgramEnd([&] {
            VPORT(c.xl, c.xh, c.yl, c.yh);
            // The offset 10 keeps the result apart from exit code 1, which a fatal report uses.
            std::_Exit(Transform().viewportAxes + 10);
        });
        EXPECT_EQ(end.exit_code, c.axes + 10);
        const auto values = ReportNumbers(end.stdout_text, "* VALUE        ");
        EXPECT_EQ(values, c.value == 0 ? std::vector<std::int32_t>{} : std::vector<std::int32_t>{c.value});
    }
    VPORT(0.1f, 0.5f, 0.2f, 0.6f);
    EXPECT_FLOAT_EQ(Transform().viewportSize[0], 0.4f);
    EXPECT_FLOAT_EQ(Transform().viewportCentre[1], 0.4f);
}

TEST_F(KernelTest, AnOpenStatusOfSeverityTwoIsReportedAndTheDeviceUsed) {
    const auto end = RunToProgramEnd([] {
        testing_support::InstallRecorder(0);
        // The last digit of a status is the severity and the rest the error number. 52 is error 5
        // with severity 2, and the program goes on; 233 is error 23 with severity 3, which ends
        // it.
        Recorder().status = 52;
        NITDEV(0);
        std::_Exit(Devices().currentEntry == 1 ? 5 : 6);
    });
    EXPECT_EQ(end.exit_code, 5);
    EXPECT_EQ(ReportNumbers(end.stdout_text, "**ZOPL ERROR   "), std::vector<std::int32_t>{5});
    const auto severe = RunToProgramEnd([] {
        testing_support::InstallRecorder(0);
        Recorder().status = 233;
        NITDEV(0);
    });
    EXPECT_EQ(severe.exit_code, 1);
    EXPECT_EQ(ReportNumbers(severe.stdout_text, "**ZOPL ERROR   "), std::vector<std::int32_t>{23});
}

TEST_F(KernelTest, DeviceWindowSelection) {
    Open(72);
    SELDWI(3);
    EXPECT_EQ(CurrentRecord().window, 3);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"req " + std::to_string(50 + 256 * 3), "cmd 67 → 0"}));
    const auto end = RunToProgramEnd([] {
        // 1001 is error 100 with severity 1. The child starts with window 3 from the parent's
        // call, and the refused selection must leave it there, hence exit code 3.
        Recorder().status = 1001;
        SELDWI(4);
        std::_Exit(CurrentRecord().window);
    });
    EXPECT_EQ(end.exit_code, 3);
    EXPECT_EQ(ReportNumbers(end.stdout_text, "**ZOPL ERROR   "), std::vector<std::int32_t>{100});
}

}  // namespace
}  // namespace kalbro::graphics::kernel
