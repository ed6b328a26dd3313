#include "ui/command_loop/debug_menu.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ui/command_loop/callback_dispatch.h"
#include "ui/callbacks/callback_registry.h"
#include "ui/buffers/debug_settings.h"
#include "ui/buffers/exchange_binding.h"
#include "ui/buffers/exchange_buffer.h"
#include "ui/item_tree/item_conditions.h"
#include "ui/command_loop/journal.h"
#include "ui/item_tree/menu_reader.h"
#include "ui/messages/messages.h"
#include "ui/session/ui_test_helpers.h"

namespace kalbro::ui {
namespace {

int g_hitCount = 1;
int g_descCount = 1;

void TSTPCK(std::span<char> text, int& status) {
    (void)text;
    std::vector<BfText> values, descs;
    for (int i = 0; i < g_hitCount; ++i) values.push_back("NODE" + std::to_string(10 + i));
    for (int i = 0; i < g_descCount; ++i) descs.push_back("node " + std::to_string(10 + i));
    if (!values.empty()) KxAiPutTvc("PickHitValue", static_cast<int>(values.size()), values);
    if (!descs.empty()) KxAiPutTvc("PickHitDesc", static_cast<int>(descs.size()), descs);
    status = 0;
}

void TSTONE(std::span<char> text, int& status) {
    (void)text;
    status = 1;
}

const std::vector<std::string> kMenu = {
    "PICK:",
    "MenuBar \"# \" {",
    "  PullDownMenu \"Debug\" ActTxt \"Dbg\" {",
    "    MenuButton \"Visible\" ActTxt \"+Vis\" CbkAcc KxDebugVisCbk",
    "    MenuButton \"Hidden\" ActTxt \"+Hid\" CbkAcc KxDebugVisCbk",
    "  }",
    "  PullDownMenu \"Select\" ActTxt \"Sel\" {",
    "    MenuButton \"Node\" {",
    "      DialogBox \"Node\" ActTxt \"+Nod\" {",
    "        Name \"First\" Ident \"N1\" CbkPck TSTPCK",
    "        Name \"Second\" Ident \"N2\" CbkPck TSTPCK",
    "        FinalButtons CbkAcc CBKDumOK Action (\"OK\", \"Cancel\")",
    "      }",
    "    }",
    "    MenuButton \"Focus\" {",
    "      DialogBox \"Focus\" ActTxt \"+Foc\" {",
    "        Name \"PickA\" Ident \"FA\" CbkPck TSTPCK",
    "        Name \"Plain\" Ident \"F0\"",
    "        Name \"PickB\" Ident \"FB\" CbkPck TSTPCK IfAppState \"PickSecond\"",
    "        FinalButtons CbkAcc CBKDumOK Action (\"OK\", \"Cancel\")",
    "      }",
    "    }",
    "  }",
    "}",
};

MenuItem* Find(MenuItem* item, const std::string& label) {
    for (MenuItem* c = item != nullptr ? item->child : nullptr; c != nullptr; c = c->next) {
        if (!c->label.empty() && c->label[0] == label) return c;
        if (MenuItem* f = Find(c, label)) return f;
    }
    return nullptr;
}

class DebugPickTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::ResetUi();
        KxItemTreeReset();
        ConditionStateReset();
        KxJnlReset();
        PickReset();
        DispatchReset();
        Debug() = DebugSettings{};
        KxDebugRegister();
        KxCbkInstall(support::CallbackTextStatus(&TSTPCK), "TSTPCK", 1);
        KxCbkInstall(support::CallbackTextStatus(&TSTONE), "TSTONE", 1);
        KxItemTreeStart();
        bar = KxReadMenuLines(ItemTree().mainWindow, kMenu);
        ASSERT_NE(bar, nullptr);
        KxDebugMenuFind(bar);
        g_hitCount = 1;
        g_descCount = 1;
    }
    void TearDown() override { Debug() = DebugSettings{}; }
    MenuItem* bar = nullptr;
};

// The application state that makes the second pick item of the Focus dialog selectable.
void SetPickSecond(bool on) {
    auto& states = Conditions().appStates;
    states.erase(std::remove(states.begin(), states.end(), std::string("PickSecond")), states.end());
    if (on) states.push_back("PickSecond");
}

// The focus moves the dialog's picks to the nearest item that takes them: the focused item
// itself, else the next ones from it, else the first from the dialog's start; one that can no
// longer be selected is given up.
TEST_F(DebugPickTest, TheFocusGivesThePicksToTheNearestPickItem) {
    MenuItem* first = Find(bar, "PickA");
    MenuItem* plain = Find(bar, "Plain");
    MenuItem* second = Find(bar, "PickB");
    ASSERT_NE(plain, nullptr);
    MenuItem* dialog = KxItemDialogBox(first);
    ASSERT_NE(dialog, nullptr);
    struct Case {
        const char* name;
        bool secondSelectable;
        MenuItem* focused;
        MenuItem* expected;
    };
    for (const Case& c : {Case{"the focused item itself", true, second, second},
                          Case{"the next one after the focus", true, plain, second},
                          Case{"from the start when none follows", false, plain, first},
                          Case{"a pick item itself focused", false, first, first}}) {
        SCOPED_TRACE(c.name);
        SetPickSecond(c.secondSelectable);
        ASSERT_EQ(KxItemIsSelectable(second), c.secondSelectable);
        DialogBoxPickFocus(c.focused);
        EXPECT_EQ(dialog->own.pickItem, c.expected);
        EXPECT_EQ(Journal().pickItem, c.expected);
        EXPECT_EQ(Journal().dialogPickItem, c.expected);
    }
    // The dialog's pick item that can no longer be selected is dropped even when no other item
    // takes the picks.
    SetPickSecond(true);
    dialog->own.pickItem = second;
    SetPickSecond(false);
    first->cbkPck = Text{};
    DialogBoxPickFocus(plain);
    EXPECT_EQ(dialog->own.pickItem, nullptr);
}

// The focus of a field arms it for the picks of the graphics area; the dialog closed gives the
// picks up, and a pick then changes nothing. Closing another dialog leaves the armed item.
TEST_F(DebugPickTest, TheFocusArmsAFieldUntilItsDialogCloses) {
    MenuItem* first = Find(bar, "First");
    MenuItem* pickA = Find(bar, "PickA");
    DialogBoxPickFocus(first);
    EXPECT_EQ(PickArmed(), first);
    DialogBoxPickClosed(KxItemDialogBox(pickA));
    EXPECT_EQ(PickArmed(), first);
    ::testing::internal::CaptureStdout();
    KxGraPointPicked(3, 120, 45, 1, 0);
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("Picked: node 10"), std::string::npos);
    EXPECT_EQ(first->own.valueText.value_or(""), "NODE10");
    first->own.valueText.reset();
    DialogBoxPickClosed(KxItemDialogBox(first));
    EXPECT_EQ(PickArmed(), nullptr);
    EXPECT_EQ(Journal().dialogPickItem, nullptr);
    ::testing::internal::CaptureStdout();
    KxGraPointPicked(3, 120, 45, 1, 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout().find("Picked"), std::string::npos);
    EXPECT_FALSE(first->own.valueText.has_value());
}

TEST_F(DebugPickTest, PickFillsTheArmedFieldAndArmsTheNext) {
    MenuItem* first = Find(bar, "First");
    MenuItem* second = Find(bar, "Second");
    KxPickSetItem(first, 0);
    ::testing::internal::CaptureStdout();
    KxGraPointPicked(3, 120, 45, 1, 0);
    std::string shown = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(shown.find("Picked: node 10"), std::string::npos) << shown;
    EXPECT_EQ(first->own.valueText.value_or(""), "NODE10");
    EXPECT_EQ(PickArmed(), second);
}

TEST_F(DebugPickTest, DescriptionsOfAnotherCountAreIgnored) {
    g_hitCount = 2;
    g_descCount = 1;
    MenuItem* first = Find(bar, "First");
    KxPickSetItem(first, 0);
    ::testing::internal::CaptureStdout();
    KxGraPointPicked(3, 1, 2, 3, 2);
    std::string shown = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(shown.find("Picked: NODE10"), std::string::npos) << shown;
    EXPECT_EQ(Pick().button, 3);
}

TEST_F(DebugPickTest, NothingArmedOrNoHitsChangesNothing) {
    MenuItem* first = Find(bar, "First");
    KxGraPointPicked(3, 1, 2, 1, 0);
    EXPECT_FALSE(first->own.valueText.has_value());
    g_hitCount = 0;
    g_descCount = 0;
    KxPickSetItem(first, 0);
    ::testing::internal::CaptureStdout();
    KxGraPointPicked(3, 1, 2, 1, 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout().find("Picked"), std::string::npos);
    EXPECT_FALSE(first->own.valueText.has_value());
    KxGraPointPicked(0, 1, 2, 1, 0);  // no window
    EXPECT_EQ(PickArmed(), first);
}

TEST_F(DebugPickTest, DebugMenuIsShownAndHidden) {
    MenuItem* debug = Pick().debugMenu;
    ASSERT_NE(debug, nullptr);
    debug->obsolete = 1;
    EXPECT_FALSE(KxItemIsActive(debug));
    EXPECT_EQ(KxItemActivate(1, Find(bar, "Visible")), 0);
    EXPECT_EQ(debug->obsolete, 0);
    EXPECT_EQ(KxItemActivate(1, Find(bar, "Visible")), 0);
    EXPECT_EQ(debug->obsolete, 0);
    EXPECT_EQ(KxItemActivate(1, Find(bar, "Hidden")), 0);
    EXPECT_EQ(debug->obsolete, 1);
    char other[] = "Dbg+Other+Acc";
    int status = 0;
    KxDebugVisCbk(other, status);
    EXPECT_EQ(status, 1);
}

TEST_F(DebugPickTest, DebugSettingsAndTheCallTrace) {
    char upd[] = "Dbg+Cbk+Upd";
    int status = -5;
    AICLRB();
    KxDebugCbkCbk(upd, status);
    EXPECT_EQ(status, 0);
    BfText header;
    ASSERT_EQ(KxAiGetTxt("Header", header), 0);
    EXPECT_EQ(header.value_or(""), "Off");
    KxAiPutTxt("Header", std::string("All"));
    KxAiPutTxt("XSPr", std::string("Error"));
    KxAiPutTxt("Buffer", std::string("From KovaXi"));
    char acc[] = "Dbg+Cbk+Acc";
    ::testing::internal::CaptureStdout();
    KxDebugCbkCbk(acc, status);
    std::string shown = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Debug().callbackTraceLevel, 2);
    EXPECT_EQ(Debug().xsPrintSwitch, 1);
    EXPECT_EQ(Debug().bufferDumpSwitch, 1);
    EXPECT_NE(shown.find("Setting Callback Header Debug option to: All"), std::string::npos);
    EXPECT_NE(shown.find("Setting data buffer dump switch to: From KovaXi"), std::string::npos);

    Debug().bufferDumpSwitch = 0;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(KxCbkCall(std::string("TSTONE"), "Sel+Nod+Acc"), 1);
    EXPECT_EQ(KxCbkCall(std::string("NOSUCH"), "X+Acc"), 0);
    shown = ::testing::internal::GetCapturedStdout();
    std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find("Calling: TSTONE(Sel+Nod+Acc)"), std::string::npos) << shown;
    EXPECT_NE(errors.find("Call of: TSTONE(Sel+Nod+Acc) returned status = 1"), std::string::npos) << errors;
    EXPECT_NE((shown + errors).find("Unknown: NOSUCH(X+Acc). Not installed."), std::string::npos);

    char bad[] = "Dbg+Cbk+Zzz";
    ::testing::internal::CaptureStderr();
    KxDebugCbkCbk(bad, status);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("KxDebugCbkCbk called with illegal Action: Dbg+Cbk+Zzz"),
              std::string::npos);
    EXPECT_EQ(status, 1);
}

TEST_F(DebugPickTest, ActionTextsChainTheAncestors) {
    MenuItem* first = Find(bar, "First");
    EXPECT_EQ(KxCbkActionTxt(first, kFlowAccept), "Sel+Nod+Acc");
    EXPECT_EQ(KxCbkActionTxt(first, kFlowUpdate), "Sel+Nod+Upd");
    EXPECT_EQ(KxCbkActionTxt(first, kFlowFill), "Sel+Nod+Fil");
    EXPECT_EQ(KxCbkActionTxt(first, kFlowHelp), "Sel+Nod+Hlp");
    EXPECT_EQ(KxCbkActionTxt(first, kFlowPick), "Sel+Nod+Pck");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(KxCbkActionTxt(first, 9), "Sel+Nod");
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("KxCbkActionTxt called with unknown callback type"),
              std::string::npos);
}

}  // namespace
}  // namespace kalbro::ui
