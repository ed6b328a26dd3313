// The request area, the emitters, the device commands and the dispatcher, with the answer of a
// device type that has no driver.
#include <bit>

#include "kernel_fixture.h"

namespace kalbro::graphics::kernel {
namespace {

using testing_support::RunToProgramEnd;

// Point requests have a fixed length of one word and three coordinates, so the word holds function
// and parameter only: 5 + 16 * 1 = 21 and 5 + 16 * 3 = 53. Other requests add 256 times the number
// of data words, so two words give 11 + 16 + 512 = 539.
TEST_F(KernelTest, PointRequestsCarryNoCount) {
    Open(0);
    const float xyz[3] = {0.25f, 0.5f, 0.0f};
    GEMITN(5, 1, std::span<const float>(xyz));
    GEMITN(5, 3, std::span<const float>(xyz));
    const std::int32_t two[2] = {7, 9};
    GEMITN(11, 1, std::span<const std::int32_t>(two));
    ASSERT_EQ(Recorder().calls.size(), 3u);
    EXPECT_EQ(Recorder().calls[0].count, 4);
    EXPECT_EQ(Recorder().RequestWords(), (std::vector<std::int32_t>{21, 53, 11 + 16 + 512}));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"move 0.25 0.5 0", "draw 0.25 0.5 0", "req 539 7 9"}));
    EXPECT_EQ(Recorder().calls[2].count, 3);
}

TEST_F(KernelTest, CommandWordsOfOpenStatusAndFlush) {
    testing_support::InstallRecorder(0);
    NITDEV(0);
    UPDAT(1);
    std::vector<std::int32_t> commands;
    // Function 4 carries the device commands; the filter leaves out the announcement, which is
    // function 1.
    for (const auto& c : Recorder().calls)
        if (c.function == 4) commands.push_back(c.command);
    EXPECT_EQ(commands, (std::vector<std::int32_t>{4160, 323, 71}));
    EXPECT_EQ(Recorder().calls.front().function, 1);  // announced first
}

TEST_F(KernelTest, WithNoCurrentSlotTheDispatcherCallsTypeZero) {
    testing_support::InstallRecorder(0);
    // The slot is cleared by hand and no device is opened, so the call can reach the recorder only
    // through the fallback to type 0.
    CurrentSlot() = 0;
    Requests().command = 71;
    std::int32_t f = 4;
    GDRIVR(f);
    ASSERT_EQ(Recorder().calls.size(), 1u);
    EXPECT_EQ(Recorder().calls[0].command, 71);
    // Without a driver for type 0 the kernel's own entry ignores the flush.
    InstallKernelServices(KernelServices{});
    // Command 71 is still in the request area and the child inherits it, so the same flush now
    // meets the kernel's own entry.
    const auto end = RunToProgramEnd([] {
        std::int32_t g = 4;
        GDRIVR(g);
    });
    EXPECT_TRUE(end.returned);
    EXPECT_EQ(end.stdout_text, "");
}

TEST_F(KernelTest, TheDummyDeviceAnswersNothing) {
    // No recorder is installed here: type 1 opens without a driver, unlike type 3 further down,
    // which ends the program.
    NITDEV(1);
    EXPECT_EQ(Requests().Exchange(4), 0);
    EXPECT_EQ(Requests().Exchange(5), 0);
    EXPECT_EQ(Requests().Exchange(6), 0);
    EXPECT_EQ(CurrentRecord().kind, 0);
    EXPECT_EQ(CurrentRecord().flags, 1);
    EXPECT_EQ(CurrentDriverType(), 1);
}

TEST_F(KernelTest, DriverInquiry) {
    struct Case {
        std::int32_t type;
        bool recorder;
        std::int32_t status;
    };
    // 1 means the type can be used, -1 that it has no driver. Numbers with a variant, such as 172
    // and 190, give -2 even when a driver for the type is installed. Types 0 and 1 need no
    // installed driver.
    const Case cases[] = {{2, false, -1},  {172, false, -2}, {190, true, -2}, {72, true, 1},
                          {72, false, -1}, {1, false, 1},    {0, false, 1},   {95, false, -1}};
    for (const Case& c : cases) {
        // Each case starts from empty services, or the recorder of an earlier case would still
        // answer for type 72.
        InstallKernelServices(KernelServices{});
        if (c.recorder) testing_support::InstallRecorder(c.type % 100);
        const auto end = RunToProgramEnd([&] {
            std::int32_t status = 0;
            INQDRV(c.type, status);
            // Exit codes cannot be negative, so the status is shifted by 10: -2 leaves as 8.
            std::_Exit(status + 10);
        });
        EXPECT_EQ(end.exit_code, c.status + 10) << c.type;
        EXPECT_EQ(end.stdout_text, "") << c.type;
    }
    std::int32_t status = 0;
    INQDRV(2, status);
    // An inquiry must leave no trace: no device becomes current and the slot is back at 0.
    EXPECT_EQ(Devices().currentEntry, 0);
    EXPECT_EQ(CurrentSlot(), 0);
}

// The missing driver gives error 13 with severity 3 at the open. The text names type 3 as META,
// but type 72 by its four-digit number.
TEST_F(KernelTest, OpeningATypeWithoutADriverEndsTheProgram) {
    const auto end = RunToProgramEnd([] { NITDEV(3); });
    EXPECT_EQ(end.exit_code, 1);
    EXPECT_EQ(Count(end.stdout_text, "META-Driver not impl. or at least not loaded\n"), 1) << end.stdout_text;
    EXPECT_EQ(ReportNumbers(end.stdout_text, "**ZOPL ERROR   "), std::vector<std::int32_t>{13});
    EXPECT_EQ(ReportNumbers(end.stdout_text, "* SEVERITY     "), std::vector<std::int32_t>{3});
    // A build type whose driver is not installed answers the same way under its number.
    const auto screen = RunToProgramEnd([] { NITDEV(72); });
    EXPECT_EQ(screen.exit_code, 1);
    EXPECT_EQ(Count(screen.stdout_text, "0072-Driver not impl. or at least not loaded\n"), 1);
}

TEST_F(KernelTest, APictureRequestToATypeWithoutADriverIsFatal) {
    const auto end = RunToProgramEnd([] {
        Open(0);
        // The slot is switched by hand after a good open, because opening type 5 itself would
        // already end the program. The picture request then meets the missing driver, which is
        // severity 4 here and not 3 as at an open.
        CurrentSlot() = SlotOfType(5);
        GEMIT3(8, 0, 1);
    });
    EXPECT_EQ(end.exit_code, 1);
    EXPECT_EQ(ReportNumbers(end.stdout_text, "**ZOPL ERROR   "), std::vector<std::int32_t>{13});
    EXPECT_EQ(ReportNumbers(end.stdout_text, "* SEVERITY     "), std::vector<std::int32_t>{4});
    EXPECT_EQ(ReportNumbers(end.stdout_text, "* VALUE        "), std::vector<std::int32_t>{2});
}

TEST_F(KernelTest, AFailedPictureRequestIsADriverError) {
    const auto end = RunToProgramEnd([] {
        Open(0);
        // The driver's own status appears as the value, while the error number is 23 whatever the
        // status digits are. An open status is instead split into number and severity.
        Recorder().pictureStatus = 7;
        GEMIT3(8, 0, 1);
    });
    EXPECT_EQ(end.exit_code, 1);
    EXPECT_EQ(ReportNumbers(end.stdout_text, "**ZOPL ERROR   "), std::vector<std::int32_t>{23});
    EXPECT_EQ(ReportNumbers(end.stdout_text, "* VALUE        "), std::vector<std::int32_t>{7});
}

TEST_F(KernelTest, ServicesListTheEmptyDriverTypes) {
    KernelServices s;
    InstallKernelServices(s);
    const std::vector<std::string> empty = EmptyKernelEntries();
    ASSERT_EQ(empty.size(), 14u);  // GCALBY and 13 driver types; type 0 has the kernel's entry
    EXPECT_EQ(empty.front(), "GCALBY");
    EXPECT_EQ(empty[1], "DRIVER 0004");
    EXPECT_EQ(empty.back(), "DRIVER 0095");
    // Filling the slot of type 72 takes one name off the list, 14 to 13. Type 2 has no slot to
    // fill, so its entry is refused and the count stays.
    EXPECT_TRUE(InstallDriverEntry(72, &testing_support::RecordingEntry));
    EXPECT_FALSE(InstallDriverEntry(2, &testing_support::RecordingEntry));
    EXPECT_EQ(EmptyKernelEntries().size(), 13u);
}

}  // namespace
}  // namespace kalbro::graphics::kernel
