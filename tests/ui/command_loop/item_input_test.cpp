/*
 * Feeds typed tokens to single items of a menu tree and checks the report, the echo, the stored
 * value and the pending message that come back. The fixture builds a fresh tree from a small
 * description for its tests, and its Input helper calls the item directly, without the command
 * loop, so an open parenthesis, a chosen action or a half-typed group carries over from one call
 * to the next. Callbacks registered under the names used in the description fill the lists and
 * record what they were handed. The tests at the end do without the fixture: they load the
 * built-in frame and build the Help menu, and so reset the shared state themselves.
 */
#include "ui/command_loop/item_input.h"

#include <gtest/gtest.h>

#include <functional>

#include "ui/callbacks/application_stand_ins.h"
#include "ui/item_tree/builtin_menu.h"
#include "ui/command_loop/callback_dispatch.h"
#include "ui/callbacks/callback_registry.h"
#include "ui/command_loop/debug_menu.h"
#include "ui/buffers/debug_settings.h"
#include "ui/item_tree/define_lists.h"
#include "ui/buffers/exchange_buffer.h"
#include "ui/line_input/field_checks.h"
#include "ui/line_input/help.h"
#include "ui/item_tree/item_conditions.h"
#include "ui/command_loop/journal.h"
#include "ui/command_loop/line_mode.h"
#include "ui/item_tree/menu_reader.h"
#include "ui/messages/messages.h"
#include "ui/command_loop/program_entry.h"
#include "ui/command_loop/start_step.h"
#include "ui/session/ui_test_helpers.h"

namespace kalbro::ui {
namespace {

// The tests find items by the labels given here, and the CbkFil, CbkHlp and CbkAcc names must
// agree with those installed in SetUp. The limits matter to the expected results: Curve holds 8
// characters, Title 10, Count starts at 1, and Required has no action to begin with.
const std::vector<std::string> kDescription = {
    "TEST:",
    "DefineList \"SN curves\" Ident \"CURVES\" CbkFil TSTFILL Type \"NAME\"",
    "DefineList \"Sets\" Ident \"SETS\" CbkFil TSTSETS Type \"NAME\"",
    "MenuBar \"# \" {",
    "  PullDownMenu \"Define\" {",
    "    MenuButton \"Items\" {",
    "      DialogBox \"Items\" {",
    "        Integer \"Count\" Ident \"CNT\" Bounds [1:*",
    "        Real \"Factor\" Ident \"FAC\"",
    "        Double \"Big\" Ident \"BIG\"",
    "        Name \"Curve\" Ident \"CRV\" Length 8",
    "        Name \"Fresh\" Ident \"FRE\" NotFromList \"CURVES\"",
    "        Text \"Title\" Ident \"TIT\" Length 10",
    "        ToggleButton \"Print\" Ident \"PRT\"",
    "        ListBox \"Pick\" Ident \"PCK\" List \"CURVES\" CbkHlp TSTHLP",
    "        RadioBox \"Mode\" Ident \"MODE\" {",
    "          RadioButton \"Fast\"",
    "          RadioButton \"Custom\" Transparent {",
    "            Real \"Speed\" Ident \"SPD\"",
    "          }",
    "        }",
    "        TextEdit \"Notes\" Ident \"NOTE\"",
    "        MListBox \"Groups\" Ident \"GRP\" List \"SETS\"",
    "        MListBox \"Required\" Ident \"REQ\" List \"SETS\" Action \"REQUIRED\"",
    "        PFListBox \"Parameters\" Ident \"PAR\" Type \"REAL\"",
    "        Matrix (\"Levels\", \"Level\") Ident \"LEV\" Type \"REAL\"",
    "        Selection \"Elements\" Ident \"ELS\" CbkAcc TSTSEL",
    "          Action (\"Include\", \"Exclude\", \"Complement\") {",
    "          Name \"Element\" Ident \"ELM\"",
    "        }",
    "        FinalButtons CbkAcc CBKDumOK Action (\"OK\", \"Cancel\")",
    "      }",
    "    }",
    "  }",
    "}",
};

// Fills the list behind Pick and the NotFromList check of Fresh. DNV-C is also the start of
// DNV-C2, so typing DNV-C must settle on the exact name, DN stays ambiguous, and API is enough for
// API-X.
void TSTFILL(std::span<char> text, int& status) {
    (void)text;
    const BfText values[] = {std::string("DNV-C"), std::string("DNV-C2"), std::string("API-X")};
    KxAiPutTvc("CURVES", 3, values);
    status = 0;
}

// Fills the list behind Groups and Required. The names are chosen for patterns: A* takes A1, AB1C
// and ABXC, while AB&C* takes just AB1C and ABXC.
void TSTSETS(std::span<char> text, int& status) {
    (void)text;
    const BfText values[] = {std::string("A1"), std::string("AB1C"), std::string("ABXC"), std::string("B2")};
    KxAiPutTvc("SETS", 4, values);
    status = 0;
}

// Filled by TSTSEL in the order of the calls, so a test can check both the actions and their
// sequence. SetUp empties it.
std::vector<std::string> g_selections;
// Holds what the latest TSTHLP call received. SetUp leaves it alone, so a test that reads it gives
// it a known content first.
std::vector<std::string> g_helpList;

// Empties the record before asking for HelpItemList, so a call without such a list leaves nothing
// from an earlier one.
void TSTHLP(std::span<char> text, int& status) {
    (void)text;
    int count = 0;
    std::vector<BfText> values;
    g_helpList.clear();
    if (KxAiGetTvc("HelpItemList", count, values) == 0)
        for (const BfText& v : values) g_helpList.push_back(v.value_or(""));
    status = 0;
}

// Records the callback text and the value of ELM as one string, for example "+Include+Acc:E12".
// Trailing blanks of the text are cut so that it compares exactly, and an element without a value
// leaves nothing after the colon.
void TSTSEL(std::span<char> text, int& status) {
    std::string t(text.data(), text.size());
    while (!t.empty() && t.back() == ' ') t.pop_back();
    BfText element;
    KxAiGetTxt("ELM", element);
    g_selections.push_back(t + ":" + element.value_or(""));
    status = 0;
}

// Searches depth first and compares the first label only; the starting item itself is not
// compared. The first hit wins, so "Items" gives the MenuButton and not the DialogBox of the same
// name inside it. A null item or an unknown label gives null.
MenuItem* Find(MenuItem* item, const std::string& label) {
    for (MenuItem* c = item != nullptr ? item->child : nullptr; c != nullptr; c = c->next) {
        if (!c->label.empty() && c->label[0] == label) return c;
        if (MenuItem* f = Find(c, label)) return f;
    }
    return nullptr;
}

class ItemInputTest : public ::testing::Test {
protected:
    // The tree, lists, conditions, journal and line-mode state are shared by the whole program, so
    // they are reset before the tree is built, or one test would see the leftovers of another.
    // KxItemTreeStart has to precede the reading, which hangs the menu under
    // ItemTree().mainWindow.
    void SetUp() override {
        testing::ResetUi();
        KxItemTreeReset();
        ConditionStateReset();
        ListStateReset();
        StartStepReset();
        KxJnlReset();
        PickReset();
        LineModeReset();
        KxCbkInstall(support::CallbackTextStatus(&TSTFILL), "TSTFILL", 1);
        KxCbkInstall(support::CallbackTextStatus(&TSTSETS), "TSTSETS", 1);
        KxCbkInstall(support::CallbackTextStatus(&TSTSEL), "TSTSEL", 1);
        KxCbkInstall(support::CallbackTextStatus(&TSTHLP), "TSTHLP", 1);
        g_selections.clear();
        KxItemTreeStart();
        menuBar = KxReadMenuLines(ItemTree().mainWindow, kDescription);
        ASSERT_NE(menuBar, nullptr);
    }

    struct Result {
        int report;
        std::string echo;
        std::string message;
    };

    // Hands over only the first token of the line, so an answer of several words needs several
    // calls, unless it is quoted. The echo is read from the token after the call, because the item
    // writes it there. Messages are cleared before and after, which ties the returned text to this
    // one input. The item must not be null.
    Result Input(MenuItem* item, const std::string& line) {
        std::vector<TtyToken> tokens = KxTtyLineTokens(line);
        TtyToken token;
        if (!tokens.empty()) token = tokens.front();
        KxMsgClear();
        Result r{};
        KxTtyMenuItemInput(item, token, r.report);
        r.echo = token.echo;
        r.message = KxMsgPendingText();
        KxMsgClear();
        return r;
    }

    MenuItem* menuBar = nullptr;
};

// A null value or message skips that check, whereas an empty message demands that nothing is
// pending, as for ":" at Count.
struct Case {
    const char* label;
    const char* typed;
    int report;
    const char* value;    // the item's value afterwards (InputField/ListBox), or null
    const char* message;  // the pending message (refusals), or null
};

// The rows pair inputs that differ in one respect. 4e38 is beyond the range of a float, so Factor
// refuses it and Big takes it. A name that is too long is cut to fit Curve, but a text that is too
// long for Title is refused. 2.1e3 is 2100, hence a whole number, and is kept as typed.
TEST_F(ItemInputTest, FieldsAndListsAnswerTypedTokens) {
    const Case cases[] = {
        {"Count", "0", kInputRefused, nullptr, "Count: 0 is too small. It must be >= 1.0.\n"},
        {"Count", "1.5", kInputRefused, nullptr, "Count: 1.5 is not a whole number.\n"},
        {"Count", "2.1e3", kInputComplete, "2.1e3", nullptr},
        {"Count", ":", kInputMore, nullptr, ""},
        {"Factor", "4e38", kInputRefused, nullptr, "Factor: 4e38 is not a numerical value.\n"},
        {"Big", "4e38", kInputComplete, "4e38", nullptr},
        {"Curve", "ABCDEFGHIJ", kInputComplete, "ABCDEFGH", nullptr},
        {"Curve", "a*b", kInputRefused, nullptr, "Curve: a*b is not a name.\n"},
        {"Curve", "''", kInputRefused, nullptr, "No input to: Curve.\n"},
        {"Fresh", "DNV-C2", kInputRefused, nullptr, "Fresh: DNV-C2 matches the name of an existing SN curves.\n"},
        {"Fresh", "NEWCURVE", kInputComplete, "NEWCURVE", nullptr},
        {"Title", "'0123456789A'", kInputRefused, nullptr, "0123456789A is longer than 10 characters.\n"},
        {"Pick", "API", kInputComplete, "API-X", nullptr},
        {"Pick", "DNV-C", kInputComplete, "DNV-C", nullptr},
        {"Pick", "DN", kInputRefused, nullptr, "Ambiguous input: DN\n"},
        {"Pick", "XYZ", kInputRefused, nullptr, "Input: XYZ does not match alternative list\n"},
    };
    for (const Case& c : cases) {
        MenuItem* item = Find(menuBar, c.label);
        ASSERT_NE(item, nullptr) << c.label;
        // Several rows use the same item, so the value left by an earlier row must go first;
        // otherwise it could pass for the result of this one.
        item->own.valueText.reset();
        Result r = Input(item, c.typed);
        EXPECT_EQ(r.report, c.report) << c.label << " " << c.typed;
        if (c.value != nullptr) {
            EXPECT_EQ(item->own.valueText.value_or("<none>"), c.value) << c.typed;
        }
        if (c.message != nullptr) {
            EXPECT_EQ(r.message, c.message) << c.label << " " << c.typed;
        }
    }
}

// The code 1 means accepted and 0 means the wrong form, such as 2.5 for a whole number. Negative
// codes tell the other causes apart: -1 below the bound, -3 a name over its length, -9 a text over
// its length, -101 a name already in the list, compared without regard to case. A -3 does not end
// in refusal when typed, since Curve then stores the cut name.
TEST_F(ItemInputTest, CheckCodesOfTheFieldKinds) {
    struct C {
        const char* label;
        const char* text;
        int code;
    } cases[] = {{"Count", "3", 1},          {"Count", "0", -1},          {"Count", "x", 0},
                 {"Count", "2.5", 0},        {"Factor", "4e38", 0},       {"Big", "4e38", 1},
                 {"Curve", "ABCDEFGHI", -3}, {"Curve", "1abc", 1},        {"Curve", "a b", 0},
                 {"Fresh", "DNV-C", -101},   {"Fresh", "dnv-c2", -101},   {"Fresh", "XX", 1},
                 {"Title", "0123456789", 1}, {"Title", "0123456789A", -9}};
    for (const C& c : cases) EXPECT_EQ(FieldCheck(Find(menuBar, c.label), c.text), c.code) << c.label << " " << c.text;
}

TEST_F(ItemInputTest, UnlabelledFieldExplainsItsSyntax) {
    // Made by hand because the items of the description have labels. Without one, the message
    // cannot name the field and gives the expected syntax instead; compare "No input to: Curve."
    MenuItem* anon = KxMenuItemNew(Find(menuBar, "Items"), kInputField, kKindInteger);
    ASSERT_NE(anon, nullptr);
    Result r = Input(anon, "''");
    EXPECT_EQ(r.report, kInputRefused);
    EXPECT_EQ(r.message, "No input. <WHOLE NUMBER>.\n");
}

TEST_F(ItemInputTest, TruncatedNameWarnsAndEchoesTheCutValue) {
    MenuItem* curve = Find(menuBar, "Curve");
    ::testing::internal::CaptureStdout();
    // The warning is printed during the call and not left pending, so the capture has to start
    // before this input and r.message would not show it.
    Result r = Input(curve, "ABCDEFGHIJ");
    std::string shown = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(shown.find("Curve: ABCDEFGHIJ has been truncated to ABCDEFGH (8 characters)"), std::string::npos)
        << shown;
    EXPECT_EQ(r.echo, "ABCDEFGH");
}

// Words may be shortened as long as they stay unique, in either case: OF can only be OFF, while O
// fits both ON and OFF and is refused.
TEST_F(ItemInputTest, ToggleButtonWords) {
    MenuItem* print = Find(menuBar, "Print");
    struct T {
        const char* typed;
        int report;
        int state;
    } cases[] = {{"O", kInputRefused, -1},   {"OF", kInputComplete, 0}, {"on", kInputComplete, 1},
                 {"OFF", kInputComplete, 0}, {"1", kInputRefused, -1},  {"YES", kInputRefused, -1}};
    for (const T& c : cases) {
        // 7 is neither on nor off, so a refused input that still wrote to the toggle would be
        // noticed.
        print->own.toggle = 7;
        Result r = Input(print, c.typed);
        EXPECT_EQ(r.report, c.report) << c.typed;
        if (c.state >= 0) {
            EXPECT_EQ(print->own.toggle, c.state) << c.typed;
            EXPECT_EQ(r.echo, c.state != 0 ? "ON" : "OFF");
        } else {
            EXPECT_EQ(print->own.toggle, 7) << c.typed;
        }
    }
    EXPECT_EQ(Input(print, "O").message, "Input: O does not match: On or Off.\nAmbiguous input: O\n");
}

// A number matches no button label, so it goes through the Transparent button Custom into its
// field Speed and selects Custom on the way. That finishes the item, whereas naming an ordinary
// button reports kInputChild.
TEST_F(ItemInputTest, NumberAtARadioBoxSelectsItsTransparentButton) {
    MenuItem* mode = Find(menuBar, "Mode");
    MenuItem* speed = Find(menuBar, "Speed");
    Result r = Input(mode, "7.5");
    EXPECT_EQ(r.report, kInputComplete);
    ASSERT_NE(mode->own.selected, nullptr);
    EXPECT_EQ(mode->own.selected->label[0], "Custom");
    EXPECT_EQ(speed->own.valueText.value_or(""), "7.5");
    r = Input(mode, "FA");
    EXPECT_EQ(r.report, kInputChild);
    EXPECT_EQ(mode->own.selected->label[0], "Fast");
    EXPECT_EQ(r.echo, "FAST");
    r = Input(mode, "cust");
    EXPECT_EQ(r.report, kInputRefused) << "a Transparent button is never typed itself";
}

// An opening parenthesis keeps the item asking until the closing one, and the lines in between are
// collected in order. A single line without parentheses completes at once and becomes the whole
// text.
TEST_F(ItemInputTest, TextEditWithParentheses) {
    MenuItem* notes = Find(menuBar, "Notes");
    EXPECT_EQ(Input(notes, "(").report, kInputMore);
    EXPECT_EQ(Input(notes, "'line one'").report, kInputMore);
    EXPECT_EQ(Input(notes, "two").report, kInputMore);
    EXPECT_EQ(Input(notes, ")").report, kInputComplete);
    EXPECT_EQ(notes->own.lines, (std::vector<std::string>{"line one", "two"}));
    // With no parenthesis open, a closing one is still accepted and is echoed as an empty pair.
    Result r = Input(notes, ")");
    EXPECT_EQ(r.report, kInputComplete);
    EXPECT_EQ(r.echo, "( )");
    EXPECT_EQ(Input(notes, "'single'").report, kInputComplete);
    EXPECT_EQ(notes->own.lines, (std::vector<std::string>{"single"}));
    Result bad = Input(notes, "#");
    EXPECT_EQ(bad.report, kInputRefused);
}

TEST_F(ItemInputTest, MultipleSelectionWithPatternsAndActions) {
    MenuItem* groups = Find(menuBar, "Groups");
    // A* includes A1, AB1C and ABXC; EXCL then switches the action within the same parentheses,
    // and AB&C* takes out AB1C and ABXC, so only A1 is left.
    const char* steps[] = {"(", "A*", "EXCL", "AB&C*"};
    for (const char* t : steps) EXPECT_EQ(Input(groups, t).report, kInputMore) << t;
    EXPECT_EQ(KxTtyPromptLabel(groups), "Groups (EXCLUDE)");
    EXPECT_EQ(Input(groups, ")").report, kInputComplete);
    EXPECT_EQ(groups->own.chosen, (std::vector<std::string>{"A1"}));
    // A single operation: ONLY with one value.
    EXPECT_EQ(Input(groups, "ONLY").report, kInputMore);
    EXPECT_EQ(Input(groups, "B2").report, kInputComplete);
    EXPECT_EQ(groups->own.chosen, (std::vector<std::string>{"B2"}));
    // A word that equals an alternative exactly is that alternative.
    Result r = Input(groups, "A1");
    EXPECT_EQ(r.report, kInputComplete);
    // The plain A1 is added to the B2 chosen by ONLY, since the action has gone back to INCLUDE
    // after that single operation. A1 stands first although it was added last.
    EXPECT_EQ(groups->own.chosen, (std::vector<std::string>{"A1", "B2"}));
    EXPECT_EQ(Input(groups, "ZZ").message, "Groups (INCLUDE): Cannot match: ZZ\n");

    // This list starts without an action, so even a valid value is refused until one is chosen.
    // INC is enough to choose INCLUDE, and the value after it then completes the item.
    MenuItem* required = Find(menuBar, "Required");
    r = Input(required, "A1");
    EXPECT_EQ(r.report, kInputRefused);
    EXPECT_EQ(r.message, "Cannot understand: A1. Please select an action.\n");
    EXPECT_EQ(KxTtyPromptLabel(required), "Required (Select Action)");
    r = Input(required, "INC");
    EXPECT_EQ(r.report, kInputMore);
    EXPECT_EQ(r.echo, "INCLUDE");
    EXPECT_EQ(Input(required, "B*").report, kInputComplete);
    EXPECT_EQ(required->own.chosen, (std::vector<std::string>{"B2"}));
}

TEST_F(ItemInputTest, PromptListIsAnsweredRowByRow) {
    MenuItem* par = Find(menuBar, "Parameters");
    // The rows are set directly, with one value for each prompt. These present values serve as the
    // defaults offered while the rows are asked in turn.
    par->own.prompts = {"Height", "Period"};
    par->own.pfValues = {"1.0", "2.0"};
    EXPECT_EQ(Input(par, "3.5").report, kInputMore);
    EXPECT_EQ(KxTtyPromptLabel(par), "Period");
    EXPECT_EQ(KxTtyDefaultText(par).value_or(""), "2.0");
    // A refused value does not move on to another row: the ":" that follows still answers Period,
    // keeps its 2.0 and, as this is the last row, completes the item.
    EXPECT_EQ(Input(par, "abc").report, kInputRefused);
    EXPECT_EQ(Input(par, ":").report, kInputComplete);
    EXPECT_EQ(par->own.pfValues, (std::vector<std::string>{"3.5", "2.0"}));
}

TEST_F(ItemInputTest, MatrixGroupsAndRowChoice) {
    MenuItem* m = Find(menuBar, "Levels");
    ASSERT_NE(m, nullptr);
    auto rows = [&] { return m->own.columnValues[0]; };
    // Types the words one after another and gives only the report of the last, so a refusal in the
    // middle shows up just through the final report or the rows.
    auto type = [&](std::vector<const char*> words) {
        int last = 0;
        for (const char* w : words) last = Input(m, w).report;
        return last;
    };
    // The group runs from 1 to 2 in steps of 0.5 and includes its end value: 1, 1.5, 2.
    EXPECT_EQ(type({"GROUP", "1", "2", "0.5"}), kInputComplete);
    EXPECT_EQ(rows(), (std::vector<std::string>{"1", "1.5", "2"}));
    EXPECT_EQ(type({"ONLY", "7"}), kInputComplete);
    EXPECT_EQ(rows(), (std::vector<std::string>{"7"}));
    EXPECT_EQ(type({"EXCLUDE", "7"}), kInputComplete);
    EXPECT_EQ(m->own.rows, 0);
    // A falling group, 2 to 1 by -0.5, is valid, but its values are stored in rising order.
    EXPECT_EQ(type({"GROUP", "2", "1", "-0.5"}), kInputComplete);
    EXPECT_EQ(rows(), (std::vector<std::string>{"1", "1.5", "2"}));
    EXPECT_EQ(Input(m, "GROUP").report, kInputMore);
    EXPECT_EQ(Input(m, "5").report, kInputMore);
    Result r = Input(m, "5");
    EXPECT_EQ(r.report, kInputRefused);
    EXPECT_EQ(r.message, "The group TO value: 5 must be different from the group  FROM value: 5\n");
    // Leaves the unfinished group. After the refusal the item still waits for the TO value, so the
    // next GROUP would otherwise be read as a part of the old one.
    Input(m, "..");
    r = Input(m, "GROUP");
    Input(m, "1");
    Input(m, "2");
    // From 1 to 2 by -1 moves away from the end value and would never reach it, so the step is
    // refused rather than filling the matrix without end.
    r = Input(m, "-1");
    EXPECT_EQ(r.report, kInputRefused);
    EXPECT_NE(r.message.find("will create an infinite number of values"), std::string::npos);
    Input(m, "..");
    // The first number names an existing row and the second is the new value, so 9 lands just
    // ahead of 1.5. The position holds for this one operation: the 3 and 4 included next go to the
    // bottom.
    EXPECT_EQ(type({"INSERT-BEFORE", "1.5", "9"}), kInputComplete);
    EXPECT_EQ(rows(), (std::vector<std::string>{"1", "9", "1.5", "2"}));
    EXPECT_EQ(type({"(", "INCLUDE", "3", "4", ")"}), kInputComplete);
    EXPECT_EQ(rows(), (std::vector<std::string>{"1", "9", "1.5", "2", "3", "4"}));
    // The message names the column, Level, and not the item, Levels.
    EXPECT_EQ(Input(m, "abc").message, "Level: abc is not a numerical value.\n");
}

// COMPLEMENT needs no objects, so it calls its button at once and leaves Include as the default
// for E12. EXCL waits for an object and, unlike the action in Groups, stays in force afterwards:
// E4 in the later parentheses is excluded too.
TEST_F(ItemInputTest, SelectionActionsCallTheirButtons) {
    MenuItem* sel = Find(menuBar, "Elements");
    ASSERT_NE(sel, nullptr);
    EXPECT_EQ(KxTtyPromptLabel(sel), "Elements (Include)");
    Result r = Input(sel, "COMPLEMENT");
    EXPECT_EQ(r.report, kInputComplete);
    EXPECT_EQ(r.echo, "COMPLEMENT");
    EXPECT_EQ(Input(sel, "E12").report, kInputComplete);
    EXPECT_EQ(Input(sel, "EXCL").report, kInputMore);
    EXPECT_EQ(KxTtyPromptLabel(sel), "Elements (Exclude)");
    EXPECT_EQ(Input(sel, "E3").report, kInputComplete);
    EXPECT_EQ(g_selections, (std::vector<std::string>{"+Complement+Acc:", "+Include+Acc:E12", "+Exclude+Acc:E3"}));
    EXPECT_EQ(Input(sel, "(").report, kInputMore);
    EXPECT_EQ(Input(sel, "E4").report, kInputMore);
    EXPECT_EQ(Input(sel, ")").report, kInputComplete);
    EXPECT_EQ(g_selections.back(), "+Exclude+Acc:E4");
}

// What is listed follows from what the item waits for: values when an action is set, actions when
// one must still be chosen, and an explanation of the next number inside a half-typed group.
TEST_F(ItemInputTest, ListingsOfTheMultiValueItems) {
    auto listing = [](MenuItem* item, const std::string& pattern) {
        ::testing::internal::CaptureStdout();
        KxTtyListAlternatives(item, pattern);
        return ::testing::internal::GetCapturedStdout();
    };
    MenuItem* groups = Find(menuBar, "Groups");
    Input(groups, "A1");
    std::string shown = listing(groups, "");
    EXPECT_NE(shown.find("Available values (selected values are shown in parentheses):\n"
                         "     (A1)   AB1C   ABXC   B2     \n"),
              std::string::npos)
        << shown;
    EXPECT_NE(listing(Find(menuBar, "Required"), "")
                  .find("Please type ( or select between the actions:\n"
                        "     INCLUDE  EXCLUDE  ONLY\n"),
              std::string::npos);
    MenuItem* m = Find(menuBar, "Levels");
    Input(m, "GROUP");
    EXPECT_NE(listing(m, "").find("Please specify the starting numerical value in the group (<FROM> <to> <step>)."),
              std::string::npos);
    // Drops the group begun above; while it is open the listing would explain its FROM value
    // instead of the actions.
    Input(m, "..");
    shown = listing(m, "INS*");
    EXPECT_NE(shown.find("   INSERT-BEFORE <value>   Insert the next value(s) before <value>.\n"), std::string::npos)
        << shown;
    EXPECT_EQ(shown.find("EXCLUDE "), std::string::npos) << shown;
    EXPECT_EQ(KxTtyAlternatives(Find(menuBar, "Elements")),
              (std::vector<std::string>{"(", "INCLUDE", "EXCLUDE", "COMPLEMENT"}));
}

TEST_F(ItemInputTest, HelpWithAPatternHandsTheMatchingAlternatives) {
    MenuItem* pick = Find(menuBar, "Pick");
    // A marker that TSTHLP overwrites, so the test fails if the help callback is not reached.
    g_helpList = {"untouched"};
    KxTtyItemHelp(pick, "DN");
    EXPECT_EQ(g_helpList, (std::vector<std::string>{"DNV-C", "DNV-C2"}));
    KxTtyItemHelp(pick, "*X");
    EXPECT_EQ(g_helpList, (std::vector<std::string>{"API-X"}));
    // The list is offered only while the help callback runs; afterwards the flag must be down
    // again.
    EXPECT_FALSE(Dispatch().hasHelpItemList);
}

TEST_F(ItemInputTest, HelpPagesOfTheMultiValueItems) {
    auto help = [](MenuItem* item) {
        ::testing::internal::CaptureStdout();
        KxTtyItemHelp(item, "");
        return ::testing::internal::GetCapturedStdout();
    };
    std::string shown = help(Find(menuBar, "Groups"));
    EXPECT_NE(shown.find("Multiple selection in list of items - Line mode"), std::string::npos) << shown;
    EXPECT_NE(shown.find("action used, and is initially set to: INCLUDE"), std::string::npos);
    // The two positions are compared because the order is part of the page: Groups shows the form
    // without a keyword first, while Elements, further down, shows the INCLUDE form first.
    std::size_t bare = shown.find("<objects>            Include <objects> in the current selection.");
    std::size_t keyed = shown.find("INCLUDE   <objects>  Include <objects> in the current selection.");
    ASSERT_NE(bare, std::string::npos);
    EXPECT_LT(bare, keyed);
    EXPECT_NE(shown.find("SELECT OBJECT ( AB* EXCL AB&C* )    % INCLUDE is the default"), std::string::npos);
    shown = help(Find(menuBar, "Levels"));
    EXPECT_NE(shown.find("Matrix with 1 column"), std::string::npos) << shown;
    EXPECT_NE(shown.find("You are currently specyfing a value to be included at the bottom."), std::string::npos);
    shown = help(Find(menuBar, "Elements"));
    keyed = shown.find("INCLUDE   <objects>  Include <objects> in the current selection.");
    bare = shown.find("<objects>            Include <objects> in the current selection.");
    ASSERT_NE(keyed, std::string::npos) << shown;
    EXPECT_LT(keyed, bare);
    EXPECT_NE(shown.find("                     set. This does not change the default action."), std::string::npos);
    EXPECT_EQ(shown.find("UNDO"), std::string::npos) << "only the actions the Selection offers";
}

// The prompt is made from the frame on top of the stack, which is set here by hand. With only the
// bar it is the bar's own label; with Count on top it is the field's label, followed by the
// default between slashes if there is one.
TEST_F(ItemInputTest, PromptsOfTheCommandStack) {
    LineModeState& s = LineMode();
    s.base = menuBar;
    s.stack = {CommandFrame{menuBar, nullptr}};
    EXPECT_EQ(KxTtyPromptText(), "# ");
    MenuItem* count = Find(menuBar, "Count");
    count->defaults = {"5"};
    s.stack.push_back(CommandFrame{count, nullptr});
    EXPECT_EQ(KxTtyPromptText(), "Count? /5/");
    count->defaults.clear();
    EXPECT_EQ(KxTtyPromptText(), "Count? ");
}

// ---------------------------------------------------------------- the built-in frame

TEST(BuiltInFrame, LoadsWithItsMenusInOrderAndItsRoutines) {
    testing::ResetUi();
    KxItemTreeReset();
    ConditionStateReset();
    StartStepReset();
    EnvironmentReset();
    KxItemTreeStart();
    // The hooks are reached by reference and shared with later readings. They must be in place
    // before the built-in description is read, and they are emptied right after it so that other
    // tests read their menus without them.
    MenuReaderHooks& hooks = KxMenuReaderHooks();
    hooks.builtInText = &KxBuiltInFrameText;
    hooks.startItemBuilder = &KxJnlDbsBuildDialog;
    hooks.startItemAttrib = &KxJnlDbsSetAttrib;
    MenuItem* bar = KxReadMenuLines(ItemTree().mainWindow, KxBuiltInDescription());
    hooks = MenuReaderHooks{};
    ASSERT_NE(bar, nullptr);
    Environment().menuBar = bar;
    Environment().root = ItemTree().root;
    EXPECT_EQ(ItemTree().root->programName, "KALBRO");
    std::vector<std::string> labels;
    for (MenuItem* c = bar->child; c != nullptr; c = c->next) labels.push_back(c->label[0]);
    // View twice: the line-mode pull-down and the graphics-mode panel.
    EXPECT_EQ(labels,
              (std::vector<std::string>{"File", "Task", "Assign", "Change", "Create", "Define", "Delete", "Display",
                                        "Plot", "Print", "Run", "Select", "Set", "View", "View", "Exit"}));
    EXPECT_EQ(bar->setState.value_or(""), "All");
    MenuItem* file = bar->child;
    ASSERT_NE(file->child, nullptr);
    // The File menu ends with Exit (Open and Transfer come before it).
    MenuItem* exitButton = file->child;
    // Items without a label are passed over before label[0] is looked at. If there is no Exit the
    // loop ends on null, which the assertion catches before the pointer is used.
    while (exitButton != nullptr && (exitButton->label.empty() || exitButton->label[0] != "Exit"))
        exitButton = exitButton->next;
    ASSERT_NE(exitButton, nullptr);
    EXPECT_EQ(exitButton->next, nullptr);
    EXPECT_EQ(exitButton->actTxt.value_or(""), "Fil+Exit");
    EXPECT_EQ(exitButton->jnlReplace, (TextList{"EXIT"}));
    EXPECT_EQ(exitButton->own.exit, 1);
    EXPECT_EQ(exitButton->own.accel.value_or(""), "E");
    // The start dialog: the second child of the root, run by the initiation routine.
    StartStepState& start = StartStep();
    ASSERT_NE(start.dialog, nullptr);
    EXPECT_EQ(ItemTree().root->child->next, start.dialog);
    EXPECT_EQ(start.dialog->actTxt.value_or(""), "Initiate");
    EXPECT_EQ(start.dialog->cbkUpd.value_or(""), "KBINIT");
    ASSERT_NE(start.ok, nullptr);
    EXPECT_EQ(start.ok->cbkAcc.value_or(""), "KBINIT");
    EXPECT_TRUE(start.upperCase);
    EXPECT_EQ(start.prefix->own.length, 255);
    EXPECT_EQ(start.name->own.typeTexts, (TextList{"*.MOD", "Database files (*.MOD)"}));
    EXPECT_EQ(KxJnlDbsExtension(), ".JNL");
    // Every routine the frame names is registered by the application's registration.
    StandInKBRGCB();
    for (const char* name : {"KBINIT", "KBEXIT", "VERSION_0"})
        EXPECT_FALSE(std::holds_alternative<std::monostate>(KxCbkFindRoutine(name))) << name;
}

TEST(HelpMenu, HoldsTheEnvironmentEntriesAndOverallOnlyWithRootHelp) {
    testing::ResetUi();
    KxItemTreeReset();
    EnvironmentReset();
    KxHelpReset();
    KxItemTreeStart();
    MenuItem* root = ItemTree().root;
    MenuItem* bar = KxMenuItemNew(ItemTree().mainWindow, kMenuBar, 0);
    // Both are set before KxHelpMenu runs, since the menu it builds is expected as the first child
    // of this bar.
    Environment().menuBar = bar;
    Environment().root = root;
    root->programName = "KALBRO";
    KxHelpMenu(root);
    MenuItem* help = bar->child;
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->label[0], "Help");
    EXPECT_EQ(help->actTxt.value_or(""), "Hlp");
    std::vector<std::string> entries;
    for (MenuItem* c = help->child; c != nullptr; c = c->next) entries.push_back(c->label[0]);
    EXPECT_EQ(entries, (std::vector<std::string>{"About Help", "Command Input File", "Line Mode", "Programming Mode"}));
    EXPECT_TRUE(std::holds_alternative<support::CallbackCText>(KxCbkFindRoutine("HelpLineCommCbk")));

    // With a help file and a help key on the root, Overall appears and answers 0 even when the
    // block says that no more help follows.
    std::string dir = testing::TempDir();
    std::string file = dir + "/k.hlp";
    FILE* f = std::fopen(file.c_str(), "w");
    // One help block: the key line, whose ROOT must equal the helpKey given to the root item
    // below, then the text, then the line that says nothing follows.
    std::fputs("..KEY.. ROOT\nThe overall help text.\n..NO MORE..\n", f);
    std::fclose(f);
    ASSERT_EQ(KxHelpOpen(file), 1);
    // The Help menu built without a help file is taken off the bar first, so that the second
    // KxHelpMenu builds it anew with the file open and the key set.
    KxMenuItemUnlink(help);
    root->helpKey = {"ROOT"};
    KxHelpMenu(root);
    MenuItem* overall = Find(bar, "Overall");
    ASSERT_NE(overall, nullptr);
    ::testing::internal::CaptureStdout();
    int status = KxItemActivate(1, overall);
    std::string shown = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    EXPECT_NE(shown.find("The overall help text."), std::string::npos) << shown;
}

}  // namespace
}  // namespace kalbro::ui
