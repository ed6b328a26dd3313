/*
 * Registers the callbacks on an emptied registry after starting the application services. It then
 * checks that KBRUNC resolves to its real routine, not a placeholder, and that the service table
 * used by the fatigue check points at the application's functions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "application/shell/application_start.h"
#include "application/shell/selection/element_selection.h"
#include "application/shell/registration.h"
#include "application/shell/selection/run_lists.h"
#include "fatigue/check/check_services.h"
#include "fatigue/check/run_command.h"
#include "support/callback_registry_list.h"
#include "ui/callbacks/callback_registry.h"

namespace kalbro::application {
namespace {

TEST(RunCommandEntry, TheRunCommandIsRegisteredAndItsServicesAreFilled) {
    // Emptied first, so the entries found below come from the calls in this test.
    support::CallbackRegistryClear(support::TheCallbackRegistry());
    KalbroStartServices(UpperFolderEntries{});
    KBRGCB();
    const std::vector<std::string> placeholders = PlaceholderCommands();
    EXPECT_EQ(std::count(placeholders.begin(), placeholders.end(), "KBRUNC"), 0);
    // Being absent from the placeholder list would also hold for a name that was never registered,
    // so the routine itself is compared.
    EXPECT_EQ(support::CuNameTableFind("KBRUNC")->routine,
              support::CallbackRoutine(support::CallbackTextStatus(&fatigue::KBRUNC)));
    // The run reaches the application's element selection and run deletion.
    const fatigue::CheckServices& s = fatigue::TheCheckServices();
    EXPECT_EQ(s.KBSELR, &KBSELR);
    EXPECT_EQ(s.KBDRUN, &KBDRUN);
    EXPECT_NE(s.KBFATC, nullptr);
    EXPECT_NE(s.SHLFRAH, nullptr);
}

}  // namespace
}  // namespace kalbro::application
