#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "application/shell/application_start.h"
#include "application/shell/registration.h"
#include "fatigue/check/check_services.h"
#include "fatigue/check/run_command.h"
#include "support/callback_registry_list.h"
#include "ui/callback_registry.h"

namespace kalbro::application {
namespace {

TEST(RunCommandEntry, TheRunCommandIsRegisteredAndItsServicesAreFilled) {
    support::CallbackRegistryClear(support::TheCallbackRegistry());
    KalbroStartServices(UpperFolderEntries{});
    KBRGCB();
    const std::vector<std::string> placeholders = PlaceholderCommands();
    EXPECT_EQ(std::count(placeholders.begin(), placeholders.end(), "KBRUNC"), 0);
    EXPECT_EQ(support::CuNameTableFind("KBRUNC")->routine,
              support::CallbackRoutine(support::CallbackTextStatus(&fatigue::KBRUNC)));
    // Every entry of the services is filled; the ones not built yet are listed as placeholders.
    const fatigue::CheckServices& s = fatigue::TheCheckServices();
    EXPECT_NE(s.KBSELR, nullptr);
    EXPECT_NE(s.KBDRUN, nullptr);
    EXPECT_NE(s.KBFATC, nullptr);
    EXPECT_NE(s.SHLFRAH, nullptr);
    const std::vector<std::string>& entries = PlaceholderServiceEntries();
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "check.KBSELR"), 1);
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "check.KBDRUN"), 1);
}

}  // namespace
}  // namespace kalbro::application
