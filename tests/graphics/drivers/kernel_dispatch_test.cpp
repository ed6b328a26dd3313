// The drivers as the kernel reaches them: the entries installed into the driver table, a device
// opened with its option words and device texts, a picture drawn through the kernel's routines,
// and the device released, which ends the document.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "driver_harness.h"
#include "files/byte_stream.h"
#include "graphics/drivers/driver_entries.h"
#include "graphics/kernel/error_report.h"
#include "graphics/kernel/kernel_services.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/routines.h"

namespace kalbro::graphics::drivers {
namespace {

class DriversThroughKernel : public ::testing::Test {
protected:
    // The order counts: the services are in place before the kernel is opened, and the driver
    // entries are installed into the opened kernel.
    void SetUp() override {
        // A fixed clock keeps times in the output the same from run to run.
        testing::FixClock();
        kernel::InstallKernelServices(kernel::KernelServices{});
        kernel::ZOPL();
        InstallDriverEntries();
    }
    void TearDown() override { kernel::InstallKernelServices(kernel::KernelServices{}); }

    // The third argument of LINE is 0 for a move and 1 for a stroke, so this draws two strokes in
    // colour 2. Both documents are later searched for that colour as pure red.
    static void Picture() {
        kernel::BGNPIC(1);
        kernel::COTIND(2);
        kernel::LINE(0.1f, 0.1f, 0);
        kernel::LINE(0.6f, 0.1f, 1);
        kernel::LINE(0.6f, 0.7f, 1);
        kernel::COTIND(4);
        kernel::MARKER(3);
        kernel::ENDPIC();
    }
};

TEST_F(DriversThroughKernel, EntriesAreInstalledForTheirTypes) {
    EXPECT_NE(kernel::DriverEntryOf(90), nullptr);
    EXPECT_NE(kernel::DriverEntryOf(95), nullptr);
    std::int32_t status = 0;
    kernel::INQDRV(90, status);
    EXPECT_EQ(status, 1);
}

TEST_F(DriversThroughKernel, PostScriptDocumentOfOnePicture) {
    const std::string path = testing::TempFolder() + "/kernel.ps";
    // The open routine takes the name as one character code per integer, not as a string.
    const std::vector<std::int32_t> chars(path.begin(), path.end());
    const int fd = files::CioOpenPath(chars, static_cast<std::int64_t>(chars.size()));
    // Above 1 excludes a failed open as well as standard input and output.
    ASSERT_GT(fd, 1);
    const std::int32_t options[10] = {fd, 0, 1, 1};
    kernel::NITOPT(options, 4);
    kernel::NITDEV(90);
    Picture();
    // Releasing the device writes the trailer, so the file may be closed and read only after it.
    kernel::RLSDEV(90);
    files::CioCloseFd(fd);
    const std::string text = testing::ReadFile(path);
    EXPECT_NE(text.find("%%Page: ? 1\n"), std::string::npos);
    EXPECT_NE(text.find("1 0 0 RGB\n"), std::string::npos);
    EXPECT_NE(text.find(" Mark\n"), std::string::npos);
    EXPECT_NE(text.find("%%Trailer\n"), std::string::npos);
    testing::ExpectGhostscriptReads(path);
}

TEST_F(DriversThroughKernel, SvgPageFileOfOnePicture) {
    std::string text;
    {
        // The device forms the file name from the first text and writes into the current folder.
        // The block puts the former folder back before the full path is used.
        const testing::InFolder inside(testing::TempFolder());
        const std::int32_t options[10] = {0, 0, 0, 0, 0, 297, 210};
        kernel::NITOPT(options, 7);
        // The first text becomes kernel.svg, the second the title element.
        const std::vector<std::string_view> texts = {"kernel", "Through the kernel"};
        kernel::DEVOPT({}, 0, {}, 0, texts, 2);
        kernel::NITDEV(95);
        Picture();
        kernel::RLSDEV(95);
    }
    const std::string path = testing::TempFolder() + "/kernel.svg";
    text = testing::ReadFile(path);
    EXPECT_NE(text.find("<title>Through the kernel</title>"), std::string::npos) << text;
    EXPECT_NE(text.find("stroke=\"#ff0000\""), std::string::npos) << text;
    // The closing tag with its newline is seven characters, and nothing may follow it.
    EXPECT_EQ(text.substr(text.size() - 7), "</svg>\n");
    testing::ExpectSvgReaders(path);
}

}  // namespace
}  // namespace kalbro::graphics::drivers
