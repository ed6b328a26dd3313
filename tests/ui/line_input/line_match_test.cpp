// Conditions, walks, line-mode matching of typed words, the tokenizer and the number checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/item_tree/tree_test_support.h"
#include "support/string_utilities.h"
#include "ui/buffers/exchange_buffer.h"

namespace kalbro::ui {
namespace {

using testing::FreshTree;
using testing::Make;

// ---------------------------------------------------------------- conditions

TEST(Conditions, NoneStatePassesEveryIfState) {
    // An ifState list does not restrict an item while no state has been set, nor after the state
    // is set to "None". With another state the list counts, without regard to case: "Basic" fails
    // against "Expert" and "EXPERT" passes.
    FreshTree();
    MenuItem* d = testing::MakeDialog();
    MenuItem* f = Make(d, kInputField, "F", kKindReal);
    f->ifState = {"Expert"};
    EXPECT_TRUE(KxItemStateOk(f));
    KxSetState("None", 0);
    EXPECT_TRUE(KxItemStateOk(f));
    KxSetState("Basic", 0);
    EXPECT_FALSE(KxItemStateOk(f));
    KxSetState("EXPERT", 0);
    EXPECT_TRUE(KxItemStateOk(f));
}

TEST(Conditions, AppStateNeedsAMatchingState) {
    FreshTree();
    MenuItem* d = testing::MakeDialog();
    MenuItem* f = Make(d, kInputField, "F", kKindReal);
    // Unlike ifState, an application state blocks from the start: with none set the item is
    // inactive, and it is so again once the state is cleared.
    f->ifAppState = {"ModelOpen"};
    EXPECT_FALSE(KxItemIsActive(f));
    KxSetAppStates(1, {"ModelOpen"}, 0);
    EXPECT_TRUE(KxItemIsActive(f));
    KxClrAppStates(1, {"ModelOpen"}, 0);
    EXPECT_FALSE(KxItemIsActive(f));
}

TEST(Conditions, ValidateAndObsolete) {
    FreshTree();
    MenuItem* d = testing::MakeDialog();
    MenuItem* f = Make(d, kInputField, "F", kKindReal);
    // With validate on, validity 0 makes the item both inactive and unselectable. The value -1
    // lets it be active, so validity must not be tested for being 1.
    f->validate = 1;
    f->validity = 0;
    EXPECT_FALSE(KxItemIsActive(f));
    EXPECT_FALSE(KxItemIsSelectable(f));
    f->validity = -1;
    EXPECT_TRUE(KxItemIsActive(f));
    // An obsolete item is inactive even though its validity passes. The switch that brings it
    // back, showObsolete, sits in the shared condition state and not on the item.
    f->obsolete = 1;
    EXPECT_FALSE(KxItemIsActive(f));
    Conditions().showObsolete = 1;
    EXPECT_TRUE(KxItemIsActive(f));
}

// Kept at namespace scope because the layout slot hands its function nothing but the menu item.
int g_menuLayouts = 0;
void CountLayout(MenuItem*) { ++g_menuLayouts; }

TEST(Conditions, FlagUsedByTheMenuLaysTheMenuBarOut) {
    FreshTree();
    MenuItem* d = testing::MakeDialog();
    // The flag goes on the menu button, the dialog's parent, so that a change of it concerns the
    // menu bar.
    d->parent->ifFlag = {"HasRuns"};
    MenuItem* bar = ItemTree().menuBar;
    bar->slots.layoutWidget = CountLayout;
    // Called once the flag is on the button, since the expectations below depend on which flags
    // the menu uses.
    KxCollectConds();
    // From here the count follows real changes only: the unused flag leaves 0, setting HasRuns
    // gives 1 and repeating it still 1, clearing it gives 2, the state "Expert" gives 3, and
    // "EXPERT" stays at 3 because case does not make a new state.
    g_menuLayouts = 0;
    KxSetAppFlags(1, {"Other"}, 1);
    EXPECT_EQ(g_menuLayouts, 0);
    KxSetAppFlags(1, {"HasRuns"}, 1);
    EXPECT_EQ(g_menuLayouts, 1);
    KxSetAppFlags(1, {"HasRuns"}, 1);  // already set: nothing changes
    EXPECT_EQ(g_menuLayouts, 1);
    KxClrAppFlags(1, {"HasRuns"}, 1);
    EXPECT_EQ(g_menuLayouts, 2);
    // A flag that no menu item uses is stored all the same; it just causes no layout.
    EXPECT_EQ(Instructions().appFlags, (TextList{"Other"}));
    KxSetState("Expert", 1);
    EXPECT_EQ(g_menuLayouts, 3);
    KxSetState("EXPERT", 1);
    EXPECT_EQ(g_menuLayouts, 3);
}

TEST(Conditions, OkAndApplyAreNeverAskable) {
    FreshTree();
    MenuItem* d = testing::MakeDialog();
    MenuItem* fb = Make(d, kFinalButtons);
    KxMenuItemSetAction(fb, {"OK", "Apply", "Cancel"});
    for (MenuItem* b = fb->child; b != nullptr; b = b->next) {
        // Even with line set to 1 a final button is not asked for in line mode. Cancel is in the
        // list too, so the rule holds for it as well as for OK and Apply.
        b->line = 1;
        EXPECT_FALSE(KxTtyIsAskable(b)) << b->label[0];
    }
    EXPECT_FALSE(KxTtyIsAskable(fb));
    MenuItem* sep = Make(d, kSeparator);
    EXPECT_FALSE(KxTtyIsAskable(sep));
}

TEST(Conditions, LineModeOrderOfTheFixtureDialog) {
    MenuItem* main = FreshTree();
    // Set before the file is read, and with overwriting on, so that a value from the user's own
    // environment cannot change the result.
    setenv("QUELM_WRK", (std::string(KALBRO_TEST_DATA) + "/menu/inc").c_str(), 1);
    MenuItem* bar = KxReadMenuFile(main, std::string(KALBRO_TEST_DATA) + "/menu/fixture.mnu");
    // Goes by position: the first child of the bar's second entry. The type check stops the test
    // if the fixture is rearranged.
    MenuItem* dialog = bar->child->next->child;
    ASSERT_EQ(dialog->type, kDialogBox);
    std::string order;
    MenuItem* item = dialog;
    // Each step continues from the item returned before. The limit turns an endless walk into a
    // text mismatch instead of a hanging test; a fixture with more than 50 items to visit would
    // need a higher one.
    for (int guard = 0; guard < 50; ++guard) {
        item = KxTtyNextItem(item);
        if (item == nullptr) break;
        order += KxMenuItemTypeName(item->type) + " " + item->label[0] + "\n";
    }
    EXPECT_EQ(order, testing::ReadFile(std::string(KALBRO_TEST_DATA) + "/menu/fixture.order"));
}

TEST(Conditions, WalksStayInsideTheDialogAndFollowTheSelectedBranch) {
    // The tree used below: the dialog holds A, Box, B and C; Box holds R1 and R2; R2 holds Inner.
    // The expected walks rely on children standing in the order of their creation.
    FreshTree();
    MenuItem* d = testing::MakeDialog();
    MenuItem* a = Make(d, kInputField, "A", kKindReal);
    MenuItem* box = Make(d, kRadioBox, "Box");
    MenuItem* r1 = Make(box, kRadioButton, "R1");
    MenuItem* r2 = Make(box, kRadioButton, "R2");
    MenuItem* inner = Make(r2, kInputField, "Inner", kKindReal);
    MenuItem* b = Make(d, kInputField, "B", kKindReal);
    MenuItem* hidden = Make(d, kInputField, "C", kKindReal);
    hidden->ifFlag = {"Never"};
    // The walk goes depth first: from Box down to R1, from Inner back up and on to B. After the
    // dialog's last item it ends with null and does not continue into the menu.
    EXPECT_EQ(KxDialogWalkNext(a), box);
    EXPECT_EQ(KxDialogWalkNext(box), r1);
    EXPECT_EQ(KxDialogWalkNext(inner), b);
    EXPECT_EQ(KxDialogWalkNext(hidden), nullptr);
    // With R2 selected, the active walk goes from Box straight to R2 and skips R1. From B it ends,
    // because the only item left, C, needs a flag that is not set.
    box->own.selected = r2;
    EXPECT_EQ(KxDialogWalkNextActive(box), r2);
    EXPECT_EQ(KxDialogWalkNextActive(b), nullptr);
    // Reachability depends on the selection above an item as well as on its own conditions: Inner
    // is lost when R1 is selected, C because of its own flag.
    EXPECT_TRUE(KxItemReachable(inner));
    box->own.selected = r1;
    EXPECT_FALSE(KxItemReachable(inner));
    EXPECT_FALSE(KxItemReachable(hidden));
    // The ancestor is the first argument, and the relation spans several levels: Inner lies three
    // below the dialog.
    EXPECT_TRUE(KxItemIsAncestor(d, inner));
    EXPECT_FALSE(KxItemIsAncestor(inner, d));
    EXPECT_EQ(KxItemFirstActive(d), a);
    EXPECT_EQ(KxItemNextActiveSibling(b), nullptr);
    EXPECT_EQ(KxItemNextActiveSibling(r1), nullptr);  // none below a RadioBox
    MenuItem* bar = ItemTree().menuBar;
    EXPECT_EQ(KxMenuWalkNext(bar), bar->child);
    // The dots mark a button that leads to a dialog, but an empty label stays empty and does not
    // become "...".
    EXPECT_EQ(KxItemLabelText(d->parent), "");
    d->parent->label = {"Open"};
    EXPECT_EQ(KxItemLabelText(d->parent), "Open...");
}

TEST(Conditions, LabelKeyword) {
    // The first argument chooses upper case (1) or the case as written (0). Blanks inside become
    // hyphens, and in the first call the outer ones are dropped.
    EXPECT_EQ(KxLabelKeyword(1, "  print fatigue check "), "PRINT-FATIGUE-CHECK");
    EXPECT_EQ(KxLabelKeyword(0, "Scatter diagram"), "Scatter-diagram");
}

// ---------------------------------------------------------------- matching

struct MatchCase {
    // Selects one of the two trees built in the test, because the order of the matches differs:
    // child order under a MenuBar, natural order under a dialog.
    bool underMenuBar;
    const char* word;
    std::vector<std::string> expected;
};

class Matching : public ::testing::TestWithParam<MatchCase> {};

TEST_P(Matching, Keywords) {
    FreshTree();
    const MatchCase& c = GetParam();
    MenuItem* parent = nullptr;
    if (c.underMenuBar) {
        parent = KxMenuItemNew(ItemTree().mainWindow, kMenuBar, 0);
        ItemTree().menuBar = parent;
        for (const char* l : {"PRINT FATIGUE CHECK", "SCATTER DIAGRAM", "EXIT", "NODE10", "NODE2", "PRINT"}) {
            // The button gets no label of its own; the text stands on the dialog below it. A match
            // under the bar therefore has to come from the dialog's label.
            MenuItem* b = KxMenuItemNew(parent, kMenuButton, 0);
            Make(b, kDialogBox, l);
        }
    } else {
        parent = testing::MakeDialog();
        for (const char* l : {"NODE10", "NODE2", "SCATTER DIAGRAM", "NODE1"}) Make(parent, kInputField, l, kKindReal);
    }
    EXPECT_EQ(KxTtyMatchItems(parent, c.word), c.expected) << c.word;
}

// Each part between hyphens may be shortened, so P-F finds PRINT-FATIGUE-CHECK, but EXIT has to be
// typed in full: EXI finds nothing. A star stands for any run of characters and & for exactly one,
// so NODE& takes NODE2 and NODE&& takes NODE10. Natural order compares the digits as numbers and
// puts NODE2 before NODE10.
INSTANTIATE_TEST_SUITE_P(
    Table, Matching,
    ::testing::Values(MatchCase{true, "P-F", {"PRINT-FATIGUE-CHECK"}},
                      MatchCase{true, "PRINT-FATIGUE-CHECK", {"PRINT-FATIGUE-CHECK"}}, MatchCase{true, "EXI", {}},
                      MatchCase{true, "exit", {"EXIT"}}, MatchCase{true, "*-DIAG*", {"SCATTER-DIAGRAM"}},
                      MatchCase{true, "NODE&", {"NODE2"}},
                      MatchCase{true, "N*", {"NODE10", "NODE2"}},  // child order under a MenuBar
                      MatchCase{true, "PR", {"PRINT-FATIGUE-CHECK", "PRINT"}},
                      MatchCase{false, "N*", {"NODE1", "NODE2", "NODE10"}},  // natural order elsewhere
                      MatchCase{false, "NODE&&", {"NODE10"}}, MatchCase{false, "XYZ", {}}));

// A transparent button is left out of the matches and of the plain keyword search; the last
// argument of KxItemFindByKeyword, set to 1, brings it in.
TEST(MatchingExtra, TransparentButtonsAndNoMatch) {
    FreshTree();
    MenuItem* d = testing::MakeDialog();
    MenuItem* box = Make(d, kRadioBox, "Mode");
    Make(box, kRadioButton, "FAST");
    MenuItem* t = Make(box, kRadioButton, "VALUE");
    t->own.transparent = 1;
    EXPECT_EQ(KxTtyMatchItems(box, "*"), (TextList{"FAST"}));
    EXPECT_EQ(KxItemFindByKeyword(box, "value", 0), nullptr);
    EXPECT_EQ(KxItemFindByKeyword(box, "value", 1), t);
    ::testing::internal::CaptureStdout();
    KxTtyNoMatch(box, "ZZZ");
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("There is no item matching or starting with: ZZZ"),
              std::string::npos);
}

TEST(MatchingExtra, AlternativeList) {
    const TextList names = {"Node 1", "Node 2", "Element"};
    // Runs parallel to the names: the nonzero entry marks "Node 2", which therefore comes back in
    // parentheses.
    const std::vector<int> selected = {0, 1, 0};
    EXPECT_EQ(KxAltMatchList("NO", names, 3, &selected, 0), (TextList{"NODE-1", "(NODE-2)"}));
    // Without a pattern and with 1 as the last argument, the names come back as written and not as
    // upper-case keywords.
    EXPECT_EQ(KxAltMatchList(nullptr, names, 3, nullptr, 1), names);
    // The count of 2 cuts "Element" off, the only name that the pattern would match.
    EXPECT_EQ(KxAltMatchList("*ME*", names, 2, nullptr, 0), TextList{});
}

// ---------------------------------------------------------------- tokens

struct TokenCase {
    const char* line;
    int kind;
    const char* text;
    // What remains after the token, untouched: "42 x" leaves " x" with its blank.
    const char* rest;
};

class Tokenizer : public ::testing::TestWithParam<TokenCase> {};

TEST_P(Tokenizer, FirstToken) {
    testing::ResetUi();
    const TokenCase& c = GetParam();
    std::string rest;
    ::testing::internal::CaptureStdout();
    const Token t = KxTtyToken(c.line, rest);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(t.kind, c.kind) << c.line;
    EXPECT_EQ(t.text, c.text) << c.line;
    EXPECT_EQ(rest, c.rest) << c.line;
}

// A doubled quote inside quotes stands for one, so 'it''s' reads as it's. Two points make a range
// before a number is considered, as in 1..5. The marks # and @ are split from what follows, while
// % and ! take the rest of the line into their token. Words such as "End" are recognised in mixed
// case and keep it.
INSTANTIATE_TEST_SUITE_P(
    Table, Tokenizer,
    ::testing::Values(TokenCase{"   ", kTokEnd, "", ""}, TokenCase{"42 x", kTokInteger, "42", " x"},
                      TokenCase{"2.5e3", kTokReal, "2.5e3", ""}, TokenCase{"'it''s' x", kTokQuoted, "it's", " x"},
                      TokenCase{"SEL)", kTokName, "SEL", ")"}, TokenCase{"A/B", kTokOther, "A/B", ""},
                      TokenCase{": x", kTokColon, ":", " x"}, TokenCase{";", kTokSemicolon, ";", ""},
                      TokenCase{"PRINT?", kTokHelp, "PRINT", ""}, TokenCase{"1..5", kTokRange, "1..5", ""},
                      TokenCase{"#EXIT", kTokHash, "#", "EXIT"},
                      TokenCase{"% note here", kTokComment, " note here", ""},
                      TokenCase{"$a=1$ X", kTokProgram, "a=1", " X"}, TokenCase{"!ls -l", kTokOsCommand, "ls -l", ""},
                      TokenCase{"PR??", kTokList, "PR", ""}, TokenCase{"-?", kTokMinusHelp, "-?", ""},
                      TokenCase{"@?", kTokAtHelp, "@?", ""}, TokenCase{"@cmd.inp", kTokCommandFile, "@", "cmd.inp"},
                      TokenCase{"loop", kTokLoop, "loop", ""}, TokenCase{"End", kTokLoopEnd, "End", ""},
                      TokenCase{"@..", kTokAtRange, "@..", ""}, TokenCase{"(A", kTokOpen, "(", "A"},
                      TokenCase{")", kTokClose, ")", ""}, TokenCase{"A<<<B", kTokTriple, "A<<<B", ""}));

TEST(TokenizerExtra, MissingQuoteIsAddedWithAWarning) {
    testing::ResetUi();
    std::string rest;
    ::testing::internal::CaptureStdout();
    // The missing end quote does not change the kind of the token, so the caller goes on as with a
    // closed text; the printed warning is the sign of the repair.
    const Token t = KxTtyToken("'abc", rest);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(t.kind, kTokQuoted);
    EXPECT_EQ(t.text, "abc");
    EXPECT_NE(out.find("Warning: Added missing ' at end of: abc"), std::string::npos);
}

TEST(TokenizerExtra, LineQueueTakesOutOsCommandsAndFillsEmptyLines) {
    FreshTree();
    // The list is compared as a whole below, so a command left by another test would break the
    // check.
    KxTokenOsCommands().clear();
    KxTtyTokenizeLine("PRINT FAT ; !echo hi");
    std::vector<int> kinds;
    while (auto t = KxTokenQueuePop()) kinds.push_back(t->kind);
    EXPECT_EQ(kinds, (std::vector<int>{kTokName, kTokName, kTokSemicolon}));
    EXPECT_EQ(KxTokenOsCommands(), (std::vector<std::string>{"echo hi"}));
    // For a blank line KxTtyToken alone reports kTokEnd, but the line queue receives a colon, so
    // the reader gets one token to act on.
    KxTtyTokenizeLine("   ");
    auto colon = KxTokenQueuePop();
    ASSERT_TRUE(colon.has_value());
    EXPECT_EQ(colon->kind, kTokColon);
    EXPECT_FALSE(KxTokenQueuePop().has_value());
}

// ---------------------------------------------------------------- value checks

TEST(ValueChecks, IntegerRealDouble) {
    const BoundsList none;
    // Both ranges run from 0 to 2. The codes 2 and 4 include the end at 2, whereas 1 and 3 shut
    // both ends out: "2" gives 1 with zeroTwo but -2 with open.
    const BoundsList zeroTwo{BoundsRange{2, 4, 0.0, 2.0}};
    const BoundsList open{BoundsRange{1, 3, 0.0, 2.0}};
    // Results: 1 is accepted, 0 is not a number of this type, -1 lies below the range and -2 above
    // it.
    EXPECT_EQ(KxCheckInteger("2.5", none), 0);
    EXPECT_EQ(KxCheckInteger("3", zeroTwo), -2);
    EXPECT_EQ(KxCheckInteger("-1", zeroTwo), -1);
    EXPECT_EQ(KxCheckInteger("2", zeroTwo), 1);
    EXPECT_EQ(KxCheckInteger("2", open), -2);
    EXPECT_EQ(KxCheckInteger("0", open), -1);
    // The largest 32-bit signed integer still passes; one more gives 0, the same answer as for
    // text.
    EXPECT_EQ(KxCheckInteger("2147483647", none), 1);
    EXPECT_EQ(KxCheckInteger("2147483648", none), 0);
    EXPECT_EQ(KxCheckInteger("abc", none), 0);
    // The largest float is about 3.4028e38, so 4e38 fails as a real and passes as a double.
    EXPECT_EQ(KxCheckReal("4e38", none), 0);
    EXPECT_EQ(KxCheckReal("3.4e38", none), 1);
    EXPECT_EQ(KxCheckDouble("4e38", none), 1);
    EXPECT_EQ(KxCheckDouble("1.5", open), 1);
}

TEST(ValueChecks, NumberFormatsArePinned) {
    testing::ResetUi();
    const NumberFormats f = KxNumberFormats();
    EXPECT_EQ(f.realFormat, "%.6g");
    EXPECT_EQ(f.doubleFormat, "%.14g");
    support::CuSetFloatFormat(nullptr);
    support::CuSetDoubleFormat(nullptr);
}

}  // namespace
}  // namespace kalbro::ui
