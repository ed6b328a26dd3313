// The states and flags that the initiation accept leaves in the exchange buffer all reach the
// items: a state set in the same callback as a flag must not drop the flag.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ui/callbacks/application_stand_ins.h"
#include "ui/callbacks/callback_registry.h"
#include "ui/buffers/exchange_binding.h"
#include "ui/buffers/exchange_buffer.h"
#include "ui/item_tree/item_conditions.h"
#include "ui/command_loop/program_entry.h"
#include "ui/session/ui_test_helpers.h"

namespace kalbro::ui {
namespace {

// What the initiation accept leaves, in the order it leaves it.
enum class Order { FlagThenState, StateThenFlag, FlagThenStateThroughXs, FlagOnly };
Order gOrder = Order::FlagThenState;

void SetStateThroughXs(const char* name) {
    std::string field(12, ' ');
    std::string n(name);
    field.replace(0, n.size(), n);
    int stored = 0, status = 0;
    XSPTVC("SetAppState", std::span<const char>(field.data(), field.size()), 12, 1, stored, status);
}

// Initiation accept of a new model: opens the File Open item and sets the program's state.
void NEWINIT(std::span<char> text, int& status) {
    std::string t(text.data(), text.size());
    std::printf("NEWINIT(%s)\n", t.c_str());
    std::fflush(stdout);
    switch (gOrder) {
        case Order::FlagThenState:
            KxAiSetAppFlag("VqnOpen");
            KxAiSetAppState("Kalbro");
            break;
        case Order::StateThenFlag:
            KxAiSetAppState("Kalbro");
            KxAiSetAppFlag("VqnOpen");
            break;
        case Order::FlagThenStateThroughXs:
            KxAiSetAppFlag("VqnOpen");
            SetStateThroughXs("Kalbro");
            break;
        case Order::FlagOnly:
            KxAiSetAppFlag("VqnOpen");
            break;
    }
    status = 0;
}

void SHOWOPN(std::span<char> text, int& status) {
    (void)text;
    std::printf("SHOWOPN reached\n");
    std::fflush(stdout);
    status = 0;
}

void TestInit() {
    StandInKBRGCB();
    AIRGCB(1, support::CallbackTextStatus(&NEWINIT), "FLGINIT");
    AIRGCB(1, support::CallbackTextStatus(&SHOWOPN), "SHOWOPN");
}

const std::string kMenu = std::string(KALBRO_TEST_DATA) + "/line_mode/open_transfer.mnu";

struct OrderCase {
    const char* name;
    Order order;
};

class InitiationFlags : public ::testing::TestWithParam<OrderCase> {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "fast");
        dir = testing::TempDir();
    }

    // Runs the program in line mode through the start step (whose accept calls NEWINIT).
    void RunProgram(const std::string& script) {
        const std::string in = dir + "/script.txt";
        const std::string out = dir + "/stdout.txt";
        std::ofstream(in) << script;
        std::vector<std::string> args{"kalbro",    "-L",         "/MENUFILE='" + kMenu + "'", "/PREFIX='" + dir + "/'",
                                      "/NAME=RUN", "/STATUS=NEW"};
        EXPECT_EXIT(
            {
                if (std::freopen(in.c_str(), "r", stdin) == nullptr) std::_Exit(99);
                if (std::freopen(out.c_str(), "w", stdout) == nullptr) std::_Exit(98);
                std::filesystem::current_path(dir);
                KxSetApplicationInit(&TestInit);
                std::vector<char*> argv;
                for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
                argv.push_back(nullptr);
                KalbroMain(static_cast<int>(args.size()), argv.data());
                std::_Exit(97);
            },
            ::testing::ExitedWithCode(0), "");
        output = testing::ReadFile(out);
    }

    std::string dir;
    std::string output;
};

TEST_P(InitiationFlags, OpenItemIsReachableAfterTheAccept) {
    gOrder = GetParam().order;
    RunProgram("FILE OPEN 'P/' 'M.VQN' ;\nEXIT\n");
    gOrder = Order::FlagThenState;
    EXPECT_NE(output.find("NEWINIT(Initiate+Acc)"), std::string::npos) << output;
    EXPECT_NE(output.find("SHOWOPN reached"), std::string::npos) << output;
}

const OrderCase kOrders[] = {
    {"FlagThenState", Order::FlagThenState},
    {"StateThenFlag", Order::StateThenFlag},
    {"FlagThenStateThroughXs", Order::FlagThenStateThroughXs},
    {"FlagOnly", Order::FlagOnly},
};

INSTANTIATE_TEST_SUITE_P(Orders, InitiationFlags, ::testing::ValuesIn(kOrders),
                         [](const ::testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

// Setting states from code keeps a flag that a callback left and that is not carried out yet,
// and setting flags keeps a pending state.
TEST(InitiationFlagsRecord, ChangingOneListKeepsTheOtherListsPendingNames) {
    testing::ResetUi();
    InstructionRecord& r = Instructions();
    const TextList statesBefore = r.appStates;
    const TextList flagsBefore = r.appFlags;
    r.appFlags.push_back("PendingFlag");
    KxSetAppStates(1, {"SomeState"}, 0);
    EXPECT_NE(std::find(r.appFlags.begin(), r.appFlags.end(), "PendingFlag"), r.appFlags.end());
    EXPECT_NE(std::find(r.appStates.begin(), r.appStates.end(), "SomeState"), r.appStates.end());
    r.appStates.push_back("PendingState");
    KxSetAppFlags(1, {"SomeFlag"}, 0);
    EXPECT_NE(std::find(r.appStates.begin(), r.appStates.end(), "PendingState"), r.appStates.end());
    EXPECT_NE(std::find(r.appFlags.begin(), r.appFlags.end(), "SomeFlag"), r.appFlags.end());
    KxClrAppStates(1, {"SomeState"}, 0);
    KxClrAppFlags(1, {"SomeFlag"}, 0);
    r.appStates = statesBefore;
    r.appFlags = flagsBefore;
}

}  // namespace
}  // namespace kalbro::ui
