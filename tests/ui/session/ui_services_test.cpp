/*
 * Checks that the support library reaches the ui through its table of services. ResetUi installs
 * that table, after which the tests call the support library's own entry points and look for the
 * effect in the ui: stored arguments, printed lines, messages and registered callbacks.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "support/messages/module_banners.h"
#include "support/messages/support_services.h"
#include "ui/callbacks/callback_registry.h"
#include "ui/arguments/command_line.h"
#include "ui/messages/messages.h"
#include "ui/session/print_view.h"
#include "ui/session/ui_services.h"
#include "ui_test_helpers.h"

namespace kalbro::ui {
namespace {

class UiServicesTest : public ::testing::Test {
protected:
    void SetUp() override { testing::ResetUi(); }
};

TEST_F(UiServicesTest, EveryEnvironmentEntryIsFilled) {
    support::SupportServices s{};
    FillSupportServices(s);
    EXPECT_EQ(s.WINDUP, nullptr);  // served by the interface-file toolkit
    // WINDUP is the one entry the ui leaves empty here. A dummy takes its place, so the check
    // fails only if some other entry is missing.
    s.WINDUP = [] {};
    EXPECT_TRUE(support::ServicesComplete(s));
}

TEST_F(UiServicesTest, OptionReadersOfTheSupportLibraryReadTheArgumentStore) {
    const char* argv[] = {"kalbro", "/READ-SUPER=7", "/EYEDIR-X=1.5", "/COMPANY-NAME='Plate Works AS'"};
    ::testing::internal::CaptureStdout();
    ParseCommandLine(nullptr, 4, argv);
    ::testing::internal::GetCapturedStdout();
    // Status starts at -5 so that a 0 shows it was set by the call.
    int value = 0, status = -5;
    // The argument was given as READ-SUPER and is found under the longer name; COMPANY below finds
    // COMPANY-NAME the other way round.
    support::CuGetOptInt("READ-SUPERELEMENT", value, status);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(status, 0);
    float real = 0;
    support::CuGetOptReal("EYEDIR-X", real, status);
    EXPECT_EQ(real, 1.5f);
    EXPECT_EQ(status, 0);
    std::array<char, 20> text{};
    support::CuGetOptText("COMPANY", text, status);
    // The 14 characters are filled up with blanks to 20 and have no terminator, so the length is
    // passed.
    EXPECT_EQ(std::string(text.data(), 20), "Plate Works AS      ");
    EXPECT_EQ(status, 0);
    support::CuGetOptInt("NOSUCH", value, status);
    EXPECT_EQ(status, 1);
}

TEST_F(UiServicesTest, MessagesPrintsAndCallsOfTheSupportLibraryReachTheEnvironment) {
    KxPrintStart("KALBRO", 0);
    ::testing::internal::CaptureStdout();
    support::AIPRLN("printed line   ");
    support::AIMSGS(-1, -1, "message line   ");
    support::AIMSGS(0, -1, "");
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "printed line\nmessage line\n");
    EXPECT_EQ(Printing().lines, std::vector<std::string>{"printed line"});

    auto routine = support::CallbackCText{CBKDumErr};
    KxCbkInstall(routine, "CBKDumErr", 2);
    EXPECT_EQ(support::KxCbkRoutineKind(support::KxCbkFindRoutine("CBKDumErr")), 2);
    std::array<char, 8> text{};
    text.fill(' ');
    int status = 0;
    support::CuCallRoutineText(support::KxCbkFindRoutine("CBKDumErr"), text, status);
    EXPECT_EQ(status, 1);
    // Starts at -1, so the 0 must come from the call.
    int last = -1;
    DPSTAT(1, last);
    EXPECT_EQ(last, 0);
}

}  // namespace
}  // namespace kalbro::ui
