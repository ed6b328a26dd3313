// Every dialog of the program's menu as a user sees it, in the whole program under the offscreen
// platform with the metrics measured from its fonts: each DialogBox of the command tree opened
// on a model with a transferred panel, no two of its visible controls covering each other, all
// inside the dialog, every text fitting its control and every list and option menu as wide as
// its entries.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/program_run.h"
#include "dialog_geometry.h"
#include "scripted_run.h"

namespace kalbro::ui::window {
namespace {

namespace pt = kalbro::application::program_test;

TEST(DialogLayout, EveryDialogOfTheMenuShowsItsControlsApartAndWhole) {
    pt::RunFolder folder("gui_layout");
    // The screen of the user who found the faults.
    setenv("KALBRO_TEST_PLATFORM", testing::OffscreenPlatform(folder.Path(), 1400, 900).c_str(), 1);
    EXPECT_EXIT(testing::RunScripted(folder.Path(), {"/NAME=LAYOUT", "/STATUS=NEW"}, {[] {
                                         const int opened = testing::DialogGeometryWalk("faults.txt");
                                         std::_Exit(opened > 0 ? 0 : 3);
                                         return true;
                                     }}),
                ::testing::ExitedWithCode(0), "");
    const std::string faults = pt::ReadFile(folder.File("faults.txt"));
    std::string shown;
    int count = 0;
    for (const std::string& line : pt::Lines(faults))
        if (line.find(": not shown") == std::string::npos && line.rfind("dialogs opened:", 0) != 0)
            shown += line + "\n", ++count;
    EXPECT_EQ(count, 0) << shown;
    EXPECT_NE(faults.find("dialogs opened: "), std::string::npos);
    std::printf("%s\n", pt::LinesFrom(faults, "dialogs opened: ").front().c_str());
}

}  // namespace
}  // namespace kalbro::ui::window
