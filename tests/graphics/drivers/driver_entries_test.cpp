// The driver table after the installer: the kernel's driver inquiry answers every type this folder
// has a driver for, and its probe leaves a command file's record untouched.
#include <gtest/gtest.h>

#include <cstdint>

#include "driver_harness.h"
#include "graphics/drivers/command_file.h"
#include "graphics/drivers/driver_entries.h"
#include "graphics/kernel/error_report.h"
#include "graphics/kernel/kernel_services.h"
#include "graphics/kernel/request_dispatch.h"
#include "graphics/kernel/routines.h"

namespace kalbro::graphics::drivers {
namespace {

TEST(DriverEntries, TheDriverInquiryAnswersEveryInstalledType) {
    testing::FixClock();
    kernel::InstallKernelServices(kernel::KernelServices{});
    kernel::ZOPL();
    InstallDriverEntries();
    for (const std::int32_t type : {0, 4, 8, 9, 13, 18, 35, 80, 83, 90, 93, 95}) {
        std::int32_t status = 0;
        kernel::INQDRV(type, status);
        EXPECT_EQ(status, 1) << type;
    }
    kernel::InstallKernelServices(kernel::KernelServices{});
}

// The kernel's probe is a request of operation word 0 with whatever count the area holds.
TEST(DriverEntries, TheProbeIsNoCommandFileRequest) {
    testing::InFolder here(testing::TempFolder());
    std::int32_t load = 1;
    CMFDRV(load);
    testing::Driver d(&CMFDRV, "probed.zpl", {}, false, {"probed.zpl"});
    d.Open(8);
    d.RawRequest(0, {5, 6, 7});
    d.RawRequest(kernel::RequestWord(8, 1, 3));
    std::int32_t end = 3;
    CMFDRV(end);
    const std::string bytes = testing::ReadFile("probed.zpl");
    ASSERT_EQ(bytes.size(), 1128u);
    EXPECT_EQ(bytes.substr(4, 4), "QZPL");
    const auto word = [&](std::size_t i) {
        std::uint32_t v = 0;
        for (int b = 0; b < 4; ++b)
            v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[8 + 4 * i + b])) << (8 * b);
        return static_cast<std::int32_t>(v);
    };
    EXPECT_EQ(word(0), kernel::RequestWord(8, 1, 3));
    EXPECT_EQ(word(1), 0);
}

}  // namespace
}  // namespace kalbro::graphics::drivers
