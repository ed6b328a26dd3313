/*
 * Checks that KBPRIF runs a print routine handed in through UpperFolderEntries and stays a
 * placeholder when none is given. Both tests clear the shared callback registry, then call
 * KalbroStartServices and only after it KBRGCB, which registers what was handed in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "application/shell/application_start.h"
#include "application/shell/registration.h"
#include "support/callback_registry_list.h"
#include "ui/callbacks/callback_registry.h"

namespace kalbro::application {
namespace {

std::string g_seen;
// Answers 0 only for the exact action, so an action that kept its trailing blanks would come back
// as 1.
void FakePrint(std::string_view action, std::int32_t& status) {
    g_seen = std::string(action);
    status = action == "Pri+Sup+Acc" ? 0 : 1;
}

TEST(PrintCommandEntry, AHandedInPrintRoutineIsRegisteredAndSeesTheActionWithoutTrailingBlanks) {
    support::CallbackRegistryClear(support::TheCallbackRegistry());
    UpperFolderEntries upper;
    upper.KBPRIF = &FakePrint;
    KalbroStartServices(upper);
    KBRGCB();
    const std::vector<std::string> placeholders = PlaceholderCommands();
    EXPECT_EQ(std::count(placeholders.begin(), placeholders.end(), "KBPRIF"), 0);

    std::string action = "Pri+Sup+Acc   ";
    // Neither answer of FakePrint, so an untouched status shows.
    int status = -7;
    ui::KxCbkCallRoutine("KBPRIF", action.data(), status);
    EXPECT_EQ(g_seen, "Pri+Sup+Acc");
    EXPECT_EQ(status, 0);

    std::string other = "Pri+Xyz";
    ui::KxCbkCallRoutine("KBPRIF", other.data(), status);
    EXPECT_EQ(g_seen, "Pri+Xyz");
    EXPECT_EQ(status, 1);
    // The routine outlives this test unless it is taken back here.
    SetCommandRoutine("KBPRIF", nullptr);
}

TEST(PrintCommandEntry, WithoutAPrintRoutineThePlaceholderStays) {
    support::CallbackRegistryClear(support::TheCallbackRegistry());
    SetCommandRoutine("KBPRIF", nullptr);
    KalbroStartServices(UpperFolderEntries{});
    KBRGCB();
    const std::vector<std::string> placeholders = PlaceholderCommands();
    EXPECT_EQ(std::count(placeholders.begin(), placeholders.end(), "KBPRIF"), 1);
}

}  // namespace
}  // namespace kalbro::application
