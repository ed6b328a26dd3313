// The screen and printer drivers exist only in graphics mode: without a reachable display no
// application object is made and the kernel answers types 72 and 6 as types without a driver;
// once the display opened both answer, and the file drivers' entries stay as they were.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "graphics/drivers/driver_entries.h"
#include "graphics/kernel/error_report.h"
#include "graphics/kernel/kernel_services.h"
#include "graphics/kernel/routines.h"
#include "graphics/window/printer_driver.h"
#include "graphics/window/screen_driver.h"
#include "graphics/window/window_drivers.h"
#include "ui/window/window_session.h"

namespace kalbro::graphics::window {
namespace {

std::int32_t Answer(std::int32_t type) {
    std::int32_t status = 0;
    kernel::INQDRV(type, status);
    return status;
}

TEST(WindowDrivers, OnlyAReachedDisplayInstallsThem) {
    kernel::InstallKernelServices(kernel::KernelServices{});
    kernel::ZOPL();
    drivers::InstallDriverEntries();
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("DISPLAY", ":97", 1);
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_FALSE(OpenDisplayWithDrivers());
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
    EXPECT_EQ(Answer(72), -1);
    EXPECT_EQ(Answer(6), -1);
    EXPECT_EQ(Answer(90), 1);
    ui::window::testing::StartSession();
    EXPECT_TRUE(OpenDisplayWithDrivers());
    EXPECT_EQ(kernel::DriverEntryOf(72), &SCRDRV);
    EXPECT_EQ(kernel::DriverEntryOf(6), &PRTDRV);
    EXPECT_EQ(Answer(72), 1);
    EXPECT_EQ(Answer(6), 1);
    EXPECT_EQ(Answer(90), 1);
    EXPECT_EQ(Answer(95), 1);
}

}  // namespace
}  // namespace kalbro::graphics::window
