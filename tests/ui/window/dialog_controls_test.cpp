// How the controls of a dialog work together: an AttDialogBox in front of the controls around
// it, a Transparent RadioButton and its field, the dialog growing with an automatic-width list,
// the default button while the focus is in a field that takes Enter itself, and the rules of
// single controls (field length, Exit, unlabelled buttons, F1, repeated list selections, the
// Enter mode after a Matrix overwrite, TextEdit lines, conditional options, the start step).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdio>
#include <string>
#include <vector>

#include "support/callback_registry_list.h"
#include "support/text_handling.h"
#include "ui/callbacks/callback_registry.h"
#include "ui/buffers/exchange_binding.h"
#include "ui/item_tree/item_conditions.h"
#include "ui/command_loop/journal.h"
#include "ui/messages/messages.h"
#include "ui/command_loop/program_entry.h"
#include "ui/command_loop/start_step.h"
#include "ui/window/choice_widgets.h"
#include "ui/window/dialog_window.h"
#include "ui/window/list_widgets.h"
#include "ui/window/control_helpers.h"
#include "ui/window/main_window.h"
#include "ui/window/menu_entries.h"
#include "ui/window/start_dialog.h"
#include "ui/window/window_handles.h"
#include "window_session.h"

namespace kalbro::ui::window {
namespace {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

std::vector<std::string>& Shown() {
    static std::vector<std::string> texts;
    return texts;
}

// The code and owner window of each message shown.
struct Box {
    int code;
    int owner;
};
std::vector<Box>& Boxes() {
    static std::vector<Box> boxes;
    return boxes;
}

// The routine of the probes records its action text (and writes it where a test that ends the
// process can see it).
void ProbeRoutine(char* text, int& status) {
    Calls().push_back(text != nullptr ? text : "");
    std::fprintf(stderr, "routine: %s\n", Calls().back().c_str());
    status = 0;
}

MenuItem* FindLabel(MenuItem* from, const std::string& label) {
    for (MenuItem* c = from->child; c != nullptr; c = c->next) {
        if (!c->label.empty() && support::TrimBlank(c->label[0]) == label) return c;
        if (MenuItem* f = FindLabel(c, label)) return f;
    }
    return nullptr;
}

// A fresh main window with the probe read, the routine installed and messages kept instead of
// shown in boxes that would wait for a click; gives the DialogBox under the menu entry.
MenuItem* ProbeDialog(const char* description, const std::string& entry) {
    testing::FreshMainWindow();
    Calls().clear();
    Shown().clear();
    Boxes().clear();
    Messages().display = [](int code, const MsgBox& box, std::string_view text) {
        Shown().emplace_back(text);
        Boxes().push_back({code, box.window});
        std::fprintf(stderr, "message: %s\n", Shown().back().c_str());
    };
    KxCbkInstall(support::CallbackCText(&ProbeRoutine), "PRBCMD", 2);
    if (testing::ReadDescription(description) == nullptr) return nullptr;
    WiInstallSlotsTree(ItemTree().root);
    MenuItem* dialog = FindLabel(ItemTree().root, entry);
    while (dialog != nullptr && dialog->type != kDialogBox) dialog = dialog->child;
    return dialog;
}

QWidget* Control(std::uintptr_t handle) { return WiHandleWidget(handle); }

QPushButton* Button(MenuItem* dialog, const char* text) {
    for (QPushButton* b : WiHandleWidget(dialog->widgetWindow)->findChildren<QPushButton*>())
        if (b->text().trimmed() == QString::fromLatin1(text)) return b;
    return nullptr;
}

void Focus(QWidget* w, bool in) {
    QFocusEvent event(in ? QEvent::FocusIn : QEvent::FocusOut);
    QApplication::sendEvent(w, &event);
}

// ---- AttDialogBox ----

const char* kAttached =
    "Att:\n"
    "MenuBar \"Att\" {\n"
    "  PullDownMenu \"File\" {\n"
    "    MenuButton \"Edit\" {\n"
    "      DialogBox \"Edit\" ActTxt \"Edt\" {\n"
    "        Name \"First\" Ident \"First\" Length 8 Width 8 PosLab (1, 1) PosInp (10, 1)\n"
    "        PushButton \"More\" PosLab (1, 2) {\n"
    "          AttDialogBox {\n"
    "            Name \"Extra\" Ident \"Extra\" Length 8 Width 8 PosLab (30, 1) PosInp (40, 1)\n"
    "            PushButton \"Done\" Return Delete PosLab (30, 2)\n"
    "          }\n"
    "        }\n"
    "        Name \"Second\" Ident \"Second\" Length 8 Width 8 PosLab (1, 3) PosInp (10, 3)\n"
    "        FinalButtons CbkAcc PRBCMD Action (\"OK\", \"Cancel\") PosLab (1, 5)\n"
    "        Name \"After\" Ident \"After\" Length 8 Width 8 PosLab (1, 7) PosInp (10, 7)\n"
    "      }\n"
    "    }\n"
    "  }\n"
    "}\n";

// The AttDialogBox disables the controls around it up to the first item without a control (the
// FinalButtons), shows its own and its default button; closing it gives back exactly those.
TEST(AttachedDialogs, CoverExactlyTheControlsAroundThemAndGiveThemBack) {
    MenuItem* dialog = ProbeDialog(kAttached, "Edit");
    ASSERT_NE(dialog, nullptr);
    WiDialogOpen(dialog);
    struct Case {
        const char* label;
        bool covered;  // disabled while the AttDialogBox is in front
    };
    const std::vector<Case> around{{"First", true}, {"More", true},    {"Second", true},
                                   {"OK", false},   {"Cancel", false}, {"After", false}};
    MenuItem* extra = FindLabel(dialog, "Extra");
    MenuItem* done = FindLabel(dialog, "Done");
    ASSERT_TRUE(extra != nullptr && done != nullptr);
    QPushButton* ok = Button(dialog, "OK");
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    auto check = [&](bool front, const char* when) {
        for (const Case& c : around) {
            MenuItem* item = FindLabel(dialog, c.label);
            ASSERT_NE(item, nullptr) << c.label;
            const bool off = front && c.covered;
            EXPECT_EQ(item->disabled != 0, off) << c.label << " " << when;
            EXPECT_EQ(Control(item->widgetWindow)->isEnabled(), !off) << c.label << " " << when;
            if (QWidget* label = Control(item->labelWindow)) {
                EXPECT_EQ(label->isEnabled(), !off) << c.label << " " << when;
            }
            EXPECT_TRUE(Control(item->widgetWindow)->isVisible()) << c.label << " " << when;
        }
        EXPECT_EQ(Control(extra->widgetWindow) != nullptr && Control(extra->widgetWindow)->isVisible(), front) << when;
        EXPECT_EQ(ok->isDefault(), !front) << when;
        if (QWidget* d = Control(done->widgetWindow)) {
            EXPECT_EQ(static_cast<QPushButton*>(d)->isDefault(), front) << when;
        }
    };
    check(false, "before");
    QTest::mouseClick(Button(dialog, "More"), Qt::LeftButton);
    ASSERT_NE(Control(done->widgetWindow), nullptr);
    check(true, "in front");
    // The dialog holds the AttDialogBox's controls.
    const QRect field = Control(extra->widgetWindow)->geometry();
    EXPECT_GE(WiHandleWidget(dialog->widgetWindow)->width(), field.right() + 1);
    QTest::mouseClick(static_cast<QPushButton*>(Control(done->widgetWindow)), Qt::LeftButton);
    check(false, "closed");
    EXPECT_TRUE(WiHandleWidget(dialog->widgetWindow)->isVisible()) << "closing it leaves its dialog open";

    // The dialog closed while the AttDialogBox is in front opens again with every control usable.
    QTest::mouseClick(Button(dialog, "More"), Qt::LeftButton);
    check(true, "in front again");
    WiHandleWidget(dialog->widgetWindow)->close();
    WiDialogOpen(dialog);
    check(false, "reopened");
}

// ---- Transparent RadioButton ----

const char* kRadios =
    "Radio:\n"
    "MenuBar \"Radio\" {\n"
    "  PullDownMenu \"File\" {\n"
    "    MenuButton \"Mode\" {\n"
    "      DialogBox \"Mode\" ActTxt \"Mod\" {\n"
    "        RadioBox \"Mode\" Ident \"Mode\" Default \"Fast\" PosLab (1, 1) {\n"
    "          RadioButton \"Fast\" {\n"
    "            Real \"Speed\" Ident \"Speed\" PosLab (16, 2) PosInp (24, 2)\n"
    "          }\n"
    "          RadioButton \"Custom\" Transparent {\n"
    "            Real \"Factor\" Ident \"Factor\" PosInp (16, 3)\n"
    "          }\n"
    "        }\n"
    "        FinalButtons CbkAcc PRBCMD Action (\"OK\", \"Cancel\") PosLab (1, 6)\n"
    "      }\n"
    "    }\n"
    "  }\n"
    "}\n";

// The Transparent button shows its field's label and keeps the field shown while the other
// button is chosen; typing into that field chooses the button.
TEST(TransparentRadio, KeepsItsFieldShownAndTypingChoosesIt) {
    MenuItem* dialog = ProbeDialog(kRadios, "Mode");
    ASSERT_NE(dialog, nullptr);
    MenuItem* box = KxItemFindByIdent(dialog, "Mode");
    MenuItem* fast = FindLabel(dialog, "Fast");
    MenuItem* custom = FindLabel(dialog, "Custom");
    MenuItem* speed = KxItemFindByIdent(dialog, "Speed");
    MenuItem* factor = KxItemFindByIdent(dialog, "Factor");
    ASSERT_TRUE(box != nullptr && fast != nullptr && custom != nullptr && speed != nullptr && factor != nullptr);
    WiDialogOpen(dialog);
    auto* fastButton = qobject_cast<QRadioButton*>(Control(fast->widgetWindow));
    auto* customButton = qobject_cast<QRadioButton*>(Control(custom->widgetWindow));
    auto* factorEdit = qobject_cast<QLineEdit*>(Control(factor->widgetWindow));
    ASSERT_TRUE(fastButton != nullptr && customButton != nullptr && factorEdit != nullptr);
    EXPECT_EQ(customButton->text().toStdString(), "Factor");
    EXPECT_EQ(factor->labelWindow, 0u) << "the button shows the field's label";
    struct State {
        const char* when;
        MenuItem* chosen;
        bool speedShown;
    };
    auto check = [&](const State& s) {
        EXPECT_EQ(box->own.selected, s.chosen) << s.when;
        EXPECT_EQ(fastButton->isChecked(), s.chosen == fast) << s.when;
        EXPECT_EQ(customButton->isChecked(), s.chosen == custom) << s.when;
        EXPECT_EQ(Control(speed->widgetWindow)->isVisible(), s.speedShown) << s.when;
        EXPECT_TRUE(factorEdit->isVisible()) << s.when;
    };
    check({"opened", fast, true});
    Focus(factorEdit, true);
    QTest::keyClicks(factorEdit, "2.5");
    check({"typed into the field", custom, false});
    QTest::mouseClick(fastButton, Qt::LeftButton);
    check({"the other button", fast, true});
    QTest::mouseClick(fastButton, Qt::LeftButton);
    check({"the chosen button again", fast, true});
}

// ---- automatic list width ----

const char* kWideList =
    "Wide:\n"
    "MenuBar \"Wide\" {\n"
    "  PullDownMenu \"File\" {\n"
    "    MenuButton \"Curves\" {\n"
    "      DialogBox \"Curves\" ActTxt \"Crv\" {\n"
    "        ListBox \"Curve\" Ident \"Curve\" Height 4 PosLab (1, 1)\n"
    "        FinalButtons CbkAcc PRBCMD Action (\"OK\", \"Cancel\") PosLab (1, 7)\n"
    "      }\n"
    "    }\n"
    "  }\n"
    "}\n";

TEST(AutomaticListWidth, GrowsTheDialogUnlessInit) {
    for (const bool init : {false, true}) {
        MenuItem* dialog = ProbeDialog(kWideList, "Curves");
        ASSERT_NE(dialog, nullptr);
        MenuItem* curve = KxItemFindByIdent(dialog, "Curve");
        ASSERT_NE(curve, nullptr);
        curve->init = init ? 1 : 0;
        WiDialogOpen(dialog);
        QWidget* window = WiHandleWidget(dialog->widgetWindow);
        QListWidget* list = WiListWidget(curve);
        ASSERT_NE(list, nullptr);
        const int before = window->width();
        curve->own.part.values = {"A-CURVE-WITH-A-NAME-FAR-WIDER-THAN-THE-BUTTONS"};
        curve->slots.listChanged(curve);
        // 46 characters of 7 pixels and the margins; three values do not fill four rows.
        EXPECT_EQ(list->width(), 46 * 7 + 8) << init;
        const int grown = list->geometry().right() + 1 + 7 + 3;
        ASSERT_GT(grown, before);
        EXPECT_EQ(window->width(), init ? before : grown) << init;
        EXPECT_GE(window->height(), init ? 0 : list->geometry().bottom() + 1 + 21 + 3) << init;
    }
}

// ---- the default button around fields that take Enter ----

const char* kEnterFields =
    "Enter:\n"
    "MenuBar \"Enter\" {\n"
    "  PullDownMenu \"File\" {\n"
    "    MenuButton \"Rows\" {\n"
    "      DialogBox \"Rows\" ActTxt \"Row\" {\n"
    "        ListBox \"Curve\" Ident \"Curve\" Height 3 Filter PosLab (1, 1)\n"
    "        Matrix (\"Pairs\", \"Hs\", \"Tp\") Ident (\"Hs\", \"Tp\") Type (\"REAL\", \"REAL\") PosLab (30, 1)\n"
    "        PFListBox \"Levels\" Ident \"Levels\" Height 3 PosLab (1, 14)\n"
    "        Name \"Plain\" Ident \"Plain\" Length 8 Width 8 PosLab (1, 20) PosInp (10, 20)\n"
    "        FinalButtons CbkAcc PRBCMD Action (\"OK\", \"Cancel\") PosLab (1, 22)\n"
    "      }\n"
    "    }\n"
    "  }\n"
    "}\n";

// While the focus is in the Mask field, a Matrix column or a PFListBox value, Enter belongs to
// the field: the dialog shows no default button until the focus leaves it. An ordinary field
// leaves the default alone.
TEST(DefaultButton, LeavesWhileTheFocusIsInAFieldThatTakesEnter) {
    MenuItem* dialog = ProbeDialog(kEnterFields, "Rows");
    ASSERT_NE(dialog, nullptr);
    MenuItem* curve = KxItemFindByIdent(dialog, "Curve");
    MenuItem* levels = KxItemFindByIdent(dialog, "Levels");
    MenuItem* pairs = nullptr;
    for (MenuItem* c = dialog->child; c != nullptr; c = c->next)
        if (c->type == kMatrix) pairs = c;
    ASSERT_TRUE(curve != nullptr && levels != nullptr && pairs != nullptr);
    WiDialogOpen(dialog);
    QPushButton* ok = Button(dialog, "OK");
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(ok->isDefault());
    struct Case {
        const char* name;
        MenuItem* field;
        bool takesEnter;
    };
    const std::vector<Case> cases{{"mask", curve->own.part.maskField, true},
                                  {"first column", pairs->own.columnFields[0], true},
                                  {"last column", pairs->own.columnFields[1], true},
                                  {"prompt value", levels->own.entryField, true},
                                  {"plain field", KxItemFindByIdent(dialog, "Plain"), false}};
    for (const Case& c : cases) {
        ASSERT_NE(c.field, nullptr) << c.name;
        QWidget* edit = Control(c.field->widgetWindow);
        ASSERT_NE(edit, nullptr) << c.name;
        Focus(edit, true);
        EXPECT_EQ(ok->isDefault(), !c.takesEnter) << c.name;
        Focus(edit, false);
        EXPECT_TRUE(ok->isDefault()) << c.name;
    }
}

// Enter in an ordinary field presses the default button (and the field checks its text); the
// fields that take Enter themselves keep it.
TEST(DefaultButton, EnterInAnOrdinaryFieldPressesIt) {
    MenuItem* dialog = ProbeDialog(kEnterFields, "Rows");
    ASSERT_NE(dialog, nullptr);
    MenuItem* curve = KxItemFindByIdent(dialog, "Curve");
    MenuItem* levels = KxItemFindByIdent(dialog, "Levels");
    MenuItem* pairs = nullptr;
    for (MenuItem* c = dialog->child; c != nullptr; c = c->next)
        if (c->type == kMatrix) pairs = c;
    ASSERT_TRUE(curve != nullptr && levels != nullptr && pairs != nullptr);
    WiDialogOpen(dialog);
    struct Case {
        const char* name;
        MenuItem* field;
        std::size_t calls;  // routine calls after its Enter
    };
    const std::vector<Case> cases{{"mask", curve->own.part.maskField, 0},
                                  {"last column", pairs->own.columnFields[1], 0},
                                  {"prompt value", levels->own.entryField, 0},
                                  {"plain field", KxItemFindByIdent(dialog, "Plain"), 1}};
    for (const Case& c : cases) {
        auto* edit = qobject_cast<QLineEdit*>(Control(c.field->widgetWindow));
        ASSERT_NE(edit, nullptr) << c.name;
        // The plain field holds a name, which the OK its Enter presses needs.
        if (c.calls != 0) {
            QTest::keyClicks(edit, "P1");
            // And the list a choice, which the OK needs too.
            curve->own.valueText = std::string("C1");
        }
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(Calls().size(), c.calls) << c.name;
    }
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_NE(Calls()[0].find("Row"), std::string::npos) << Calls()[0];
}

// ---- single controls ----

const char* kFields =
    "Fields:\n"
    "MenuBar \"Fields\" {\n"
    "  PullDownMenu \"File\" {\n"
    "    MenuButton \"Names\" {\n"
    "      DialogBox \"Names\" ActTxt \"Nam\" {\n"
    "        Name \"Short\" Ident \"Short\" Length 4 Width 8 PosLab (1, 1) PosInp (10, 1)\n"
    "        Name \"Even\" Ident \"Even\" Length 8 Width 8 PosLab (1, 2) PosInp (10, 2)\n"
    "        Name \"Long\" Ident \"Long\" Length 12 Width 8 PosLab (1, 3) PosInp (10, 3)\n"
    "        Name \"Helped\" Ident \"Helped\" Length 8 Width 8 CbkHlp PRBCMD CbkPck PRBCMD ActTxt \"Hlp\" PosLab (1, 4) "
    "PosInp (10, 4)\n"
    "        PushButton \"Go\" Return PosLab (1, 6)\n"
    "        PushButton \"Quit\" Exit CbkAcc PRBCMD ActTxt \"Quit\" PosLab (10, 6)\n"
    "        PushButton \"Nameless\" PosLab (20, 6)\n"
    "        PushButton \"Bye\" CbkAcc PRBCMD ActTxt \"Bye\" PosLab (30, 6)\n"
    "      }\n"
    "    }\n"
    "  }\n"
    "}\n";

// A field whose Length does not pass its Width holds no more than it shows, so it never
// scrolls; a longer Length lets the text scroll up to that many characters.
TEST(Fields, LengthNotPastTheWidthDoesNotScroll) {
    MenuItem* dialog = ProbeDialog(kFields, "Names");
    ASSERT_NE(dialog, nullptr);
    WiDialogOpen(dialog);
    struct Case {
        const char* ident;
        const char* kept;
    };
    for (const Case& c : std::vector<Case>{{"Short", "ABCDEFGH"}, {"Even", "ABCDEFGH"}, {"Long", "ABCDEFGHIJKL"}}) {
        MenuItem* field = KxItemFindByIdent(dialog, c.ident);
        ASSERT_NE(field, nullptr) << c.ident;
        auto* edit = qobject_cast<QLineEdit*>(Control(field->widgetWindow));
        ASSERT_NE(edit, nullptr) << c.ident;
        QTest::keyClicks(edit, "ABCDEFGHIJKLMNOPQRST");
        EXPECT_EQ(edit->text().toStdString(), c.kept) << c.ident;
        EXPECT_EQ(edit->width(), 8 * 7 + 6) << c.ident;
    }
}

// F1 in a field gives its help routine though the dialog never sees the key.
TEST(Fields, HelpKeyReachesTheHelpRoutineNotTheDialog) {
    MenuItem* dialog = ProbeDialog(kFields, "Names");
    ASSERT_NE(dialog, nullptr);
    WiDialogOpen(dialog);
    struct KeyCount : QObject {
        int keys = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)
                if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) ++keys;
            return false;
        }
    } counter;
    QWidget* window = WiHandleWidget(dialog->widgetWindow);
    window->installEventFilter(&counter);
    auto* edit = qobject_cast<QLineEdit*>(Control(KxItemFindByIdent(dialog, "Helped")->widgetWindow));
    ASSERT_NE(edit, nullptr);
    QTest::keyClick(edit, Qt::Key_F1);
    window->removeEventFilter(&counter);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_NE(Calls()[0].find("Hlp"), std::string::npos) << Calls()[0];
    EXPECT_EQ(counter.keys, 0);
}

// The focus in a field makes the nearest field with a pick routine the target of graphics picks.
TEST(Fields, FocusMakesAPickFieldThePickTarget) {
    MenuItem* dialog = ProbeDialog(kFields, "Names");
    ASSERT_NE(dialog, nullptr);
    WiDialogOpen(dialog);
    MenuItem* helped = KxItemFindByIdent(dialog, "Helped");
    Journal().pickItem = nullptr;
    struct Case {
        const char* ident;
        MenuItem* target;
    };
    for (const Case& c : std::vector<Case>{{"Short", helped}, {"Helped", helped}, {"Even", helped}}) {
        Focus(Control(KxItemFindByIdent(dialog, c.ident)->widgetWindow), true);
        EXPECT_EQ(Journal().pickItem, c.target) << c.ident;
    }
    EXPECT_EQ(Journal().pickMode, 0);
}

// A Return button is the default; a button without a label warns once, naming its parent, and
// shows "?Label?".
TEST(Buttons, ReturnIsTheDefaultAndNoLabelWarnsOnce) {
    MenuItem* dialog = ProbeDialog(kFields, "Names");
    ASSERT_NE(dialog, nullptr);
    MenuItem* nameless = FindLabel(dialog, "Nameless");
    ASSERT_NE(nameless, nullptr);
    nameless->label.clear();
    WiDialogOpen(dialog);
    EXPECT_TRUE(Button(dialog, "Go")->isDefault());
    EXPECT_FALSE(Button(dialog, "Quit")->isDefault());
    ASSERT_NE(Button(dialog, "?Label?"), nullptr);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0], "WARNING: PushButton has no label. Parent is: Names\n\n");
    dialog->slots.hideWidget(dialog);
    WiDialogOpen(dialog);
    EXPECT_EQ(Shown().size(), 1u) << "the control is made once";
}

// Exit ends the program through the environment's termination, which runs the exit item it
// was given (here one whose routine records its action) and ends with status 0: the click never
// returns.
TEST(Buttons, ExitEndsTheProgramThroughTheTermination) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            MenuItem* dialog = ProbeDialog(kFields, "Names");
            if (dialog == nullptr) std::_Exit(3);
            WiDialogOpen(dialog);
            KxSetExitItem(FindLabel(dialog, "Bye"));
            QTest::mouseClick(Button(dialog, "Quit"), Qt::LeftButton);
            std::_Exit(4);
        },
        ::testing::ExitedWithCode(0), "routine: NamBye\\+Acc");
}

const char* kManyProbe =
    "Many:\n"
    "MenuBar \"Many\" {\n"
    "  PullDownMenu \"File\" {\n"
    "    MenuButton \"Dirs\" {\n"
    "      DialogBox \"Dirs\" ActTxt \"Drs\" {\n"
    "        MListBox \"Directions\" Ident \"Dirs\" Height 3 ActTxt \"Dir\" CbkAcc PRBCMD PosLab (1, 1)\n"
    "        FinalButtons Action (\"OK\", \"Cancel\") PosLab (1, 6)\n"
    "      }\n"
    "    }\n"
    "  }\n"
    "}\n";

// A selection that equals the last one changes nothing and activates nothing.
TEST(Lists, SelectionEqualToTheLastActivatesNothing) {
    MenuItem* dialog = ProbeDialog(kManyProbe, "Dirs");
    ASSERT_NE(dialog, nullptr);
    MenuItem* dirs = KxItemFindByIdent(dialog, "Dirs");
    ASSERT_NE(dirs, nullptr);
    dirs->own.part.values = {"0", "90", "180"};
    WiDialogOpen(dialog);
    dirs->slots.listChanged(dirs);
    QListWidget* list = WiListWidget(dirs);
    ASSERT_EQ(list->count(), 3);
    struct Step {
        std::vector<int> rows;
        std::size_t calls;  // routine calls so far
    };
    for (const Step& s : std::vector<Step>{{{0, 2}, 1}, {{0, 2}, 1}, {{1}, 2}, {{1}, 2}}) {
        {
            const QSignalBlocker quiet(list);
            list->clearSelection();
            for (int r : s.rows) list->item(r)->setSelected(true);
        }
        WiEventDispatch(dialog->widgetWindow, kEventSelection, dirs);
        EXPECT_EQ(Calls().size(), s.calls) << s.rows.size();
    }
    EXPECT_EQ(dirs->own.chosen, std::vector<std::string>{"90"});
}

const char* kMatrixRows =
    "Rows:\n"
    "MenuBar \"Rows\" {\n"
    "  PullDownMenu \"File\" {\n"
    "    MenuButton \"Curve\" {\n"
    "      DialogBox \"Curve\" ActTxt \"Crv\" {\n"
    "        Matrix (\"Pairs\", \"Hs\", \"Tp\") Ident (\"Hs\", \"Tp\") Type (\"REAL\", \"REAL\") PosLab (1, 1)\n"
    "        FinalButtons CbkAcc PRBCMD Action (\"OK\", \"Cancel\") PosLab (1, 14)\n"
    "      }\n"
    "    }\n"
    "  }\n"
    "}\n";

// The matrix dialog of the probe opened, with its list of rows and its two column fields; the
// pointers after the first that cannot be found are null.
struct MatrixDialog {
    MenuItem* dialog = nullptr;
    MenuItem* matrix = nullptr;
    QListWidget* rows = nullptr;
    QLineEdit* hs = nullptr;
    QLineEdit* tp = nullptr;
};

MatrixDialog OpenMatrixRows() {
    MatrixDialog m;
    m.dialog = ProbeDialog(kMatrixRows, "Curve");
    if (m.dialog == nullptr) return m;
    m.matrix = m.dialog->child;
    while (m.matrix != nullptr && m.matrix->type != kMatrix) m.matrix = m.matrix->next;
    if (m.matrix == nullptr) return m;
    WiDialogOpen(m.dialog);
    m.rows = WiListWidget(m.matrix);
    m.hs = qobject_cast<QLineEdit*>(Control(m.matrix->own.columnFields[0]->widgetWindow));
    m.tp = qobject_cast<QLineEdit*>(Control(m.matrix->own.columnFields[1]->widgetWindow));
    return m;
}

// After an overwrite of the last row the next Enter in the last column adds a row; after one of
// an earlier row the next row is selected and the next Enter overwrites it.
TEST(MatrixRows, OverwriteDecidesWhatTheNextEnterDoes) {
    struct Case {
        int overwritten;
        int rowsAfterEnter;
        std::vector<std::string> hs;  // the first column after OK
    };
    const std::vector<Case> cases{{2, 4, {"1", "2", "9", "7"}}, {0, 3, {"9", "7", "3"}}};
    for (const Case& c : cases) {
        const auto [dialog, matrix, rows, hs, tp] = OpenMatrixRows();
        ASSERT_TRUE(rows != nullptr && hs != nullptr && tp != nullptr);
        auto type = [&](const char* a, const char* b) {
            hs->setText(QString::fromLatin1(a));
            tp->setText(QString::fromLatin1(b));
        };
        for (const char* v : {"1", "2", "3"}) {
            type(v, "10");
            QTest::mouseClick(Button(dialog, "Include"), Qt::LeftButton);
        }
        ASSERT_EQ(rows->count(), 3);
        rows->clearSelection();
        rows->item(c.overwritten)->setSelected(true);
        type("9", "10");
        QTest::mouseClick(Button(dialog, "Overwrite"), Qt::LeftButton);
        type("7", "10");
        QTest::keyClick(tp, Qt::Key_Return);
        EXPECT_EQ(rows->count(), c.rowsAfterEnter) << c.overwritten;
        QTest::mouseClick(Button(dialog, "OK"), Qt::LeftButton);
        EXPECT_EQ(matrix->own.columnValues[0], c.hs) << c.overwritten;
    }
}

const char* kTexts =
    "Texts:\n"
    "MenuBar \"Texts\" {\n"
    "  PullDownMenu \"File\" {\n"
    "    MenuButton \"Kind\" {\n"
    "      DialogBox \"Kind\" ActTxt \"Knd\" {\n"
    "        OptionMenu \"Kind\" Ident \"Kind\" PosLab (1, 1) {\n"
    "          OptionButton \"Always\"\n"
    "          OptionButton \"Ready\" IfAppState \"Ready\"\n"
    "          OptionButton \"Later\"\n"
    "        }\n"
    "        TextEdit \"Notes\" Ident \"Notes\" Width 20 Height 3 PosLab (1, 3)\n"
    "        FinalButtons CbkAcc PRBCMD Action (\"OK\", \"Cancel\") PosLab (1, 8)\n"
    "      }\n"
    "    }\n"
    "  }\n"
    "}\n";

// An OptionMenu whose options carry conditions lists only the active ones at each refresh.
TEST(Options, ConditionalMenuShowsTheActiveOptionsAtEachRefresh) {
    MenuItem* dialog = ProbeDialog(kTexts, "Kind");
    ASSERT_NE(dialog, nullptr);
    MenuItem* menu = KxItemFindByIdent(dialog, "Kind");
    ASSERT_NE(menu, nullptr);
    WiDialogOpen(dialog);
    QComboBox* combo = WiOptionCombo(menu);
    ASSERT_NE(combo, nullptr);
    auto entries = [&] {
        std::vector<std::string> texts;
        for (int i = 0; i < combo->count(); ++i) texts.push_back(combo->itemText(i).toStdString());
        return texts;
    };
    struct Step {
        bool ready;
        std::vector<std::string> shown;
    };
    for (const Step& s : std::vector<Step>{
             {false, {"Always", "Later"}}, {true, {"Always", "Ready", "Later"}}, {false, {"Always", "Later"}}}) {
        if (s.ready)
            KxSetAppStates(1, {"Ready"}, 0);
        else
            KxClrAppStates(1, {"Ready"}, 0);
        menu->slots.refreshWidget(menu);
        EXPECT_EQ(entries(), s.shown) << s.ready;
    }
}

// TextEdit lines: shown each ended by CR LF, read back split at line ends, empty lines kept.
TEST(TextEdits, LinesSplitAtLineEnds) {
    MenuItem* dialog = ProbeDialog(kTexts, "Kind");
    ASSERT_NE(dialog, nullptr);
    MenuItem* notes = KxItemFindByIdent(dialog, "Notes");
    ASSERT_NE(notes, nullptr);
    WiDialogOpen(dialog);
    auto* edit = qobject_cast<QPlainTextEdit*>(Control(notes->widgetWindow));
    ASSERT_NE(edit, nullptr);
    struct Case {
        const char* typed;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases{{"one\r\ntwo\r\n", {"one", "two"}},
                                  {"one\r\n\r\nthree", {"one", "", "three"}},
                                  {"one\ntwo", {"one", "two"}},
                                  {"", {}}};
    for (const Case& c : cases) {
        edit->setPlainText(QString::fromLatin1(c.typed));
        notes->slots.readWidget(notes);
        EXPECT_EQ(notes->own.lines, c.lines) << c.typed;
        // Shown again, the lines read back the same.
        notes->slots.refreshWidget(notes);
        notes->slots.readWidget(notes);
        EXPECT_EQ(notes->own.lines, c.lines) << c.typed;
    }
}

// The start step without its OK or Cancel button gives its fatal error, then "Program aborted",
// and ends the program; without a start dialog it does nothing.
TEST(StartStep, MissingButtonsAbortWithTheirTexts) {
    ASSERT_NE(ProbeDialog(kFields, "Names"), nullptr);
    StartStep() = StartStepState{};
    EXPECT_EQ(KxCreateJnlDbs(), 0) << "no start dialog";
    EXPECT_TRUE(Shown().empty());
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            MenuItem* dialog = ProbeDialog(kFields, "Names");
            StartStep() = StartStepState{};
            StartStep().dialog = dialog;
            StartStep().cancel = FindLabel(dialog, "Go");
            KxCreateJnlDbs();
            std::_Exit(4);
        },
        ::testing::ExitedWithCode(0),
        "message: FATAL ERROR found in KxCreateJnlDbs\nQuelmJnl/Dbs dialog box has not been initialized\n"
        "message: Program aborted");
}

// ---- checks of typed values ----

const char* kCount =
    "Count:\n"
    "MenuBar \"Count\" {\n"
    "  PullDownMenu \"File\" {\n"
    "    MenuButton \"Count\" {\n"
    "      DialogBox \"Count\" ActTxt \"Cnt\" {\n"
    "        Integer \"Count\" Ident \"Count\" Length 4 Width 4 PosLab (1, 1) PosInp (10, 1)\n"
    "        FinalButtons CbkAcc PRBCMD Action (\"OK\", \"Cancel\") PosLab (1, 3)\n"
    "      }\n"
    "    }\n"
    "  }\n"
    "}\n";

const char* kLongName =
    "LongName:\n"
    "MenuBar \"LongName\" {\n"
    "  PullDownMenu \"File\" {\n"
    "    MenuButton \"Curve\" {\n"
    "      DialogBox \"Curve\" ActTxt \"Crv\" {\n"
    "        Name \"Curve Name\" Ident \"Crv\" Length 8 Width 20 UpperCase PosLab (1, 1) PosInp (12, 1)\n"
    "        FinalButtons CbkAcc PRBCMD Action (\"OK\", \"Cancel\") PosLab (1, 3)\n"
    "      }\n"
    "    }\n"
    "  }\n"
    "}\n";

// A name longer than its field's length is cut to it with a message saying so; the field then
// shows the name as it is kept, whether Enter checked it or OK read it, and the value is the cut
// name, so that it is the name used again later.
TEST(Fields, ANameCutToItsLengthShowsAsItIsKept) {
    for (const bool enter : {true, false}) {
        MenuItem* dialog = ProbeDialog(kLongName, "Curve");
        ASSERT_NE(dialog, nullptr);
        WiDialogOpen(dialog);
        MenuItem* name = KxItemFindByIdent(dialog, "Crv");
        auto* edit = qobject_cast<QLineEdit*>(Control(name->widgetWindow));
        ASSERT_NE(edit, nullptr);
        QTest::keyClicks(edit, "HWQ2010_D-AIR");
        ASSERT_EQ(edit->text().toStdString(), "HWQ2010_D-AIR") << enter;
        if (enter) QTest::keyClick(edit, Qt::Key_Return);
        QTest::mouseClick(Button(dialog, "OK"), Qt::LeftButton);
        EXPECT_EQ(edit->text().toStdString(), "HWQ2010_") << enter;
        ASSERT_TRUE(KxMenuItemGetValueText(name).has_value()) << enter;
        EXPECT_EQ(*KxMenuItemGetValueText(name), "HWQ2010_") << enter;
        EXPECT_FALSE(Calls().empty()) << enter;  // the accept ran (Enter may press OK as well)
        std::string said;
        for (const std::string& t : Shown()) said += t;
        EXPECT_NE(said.find("has been truncated to HWQ2010_ (8 characters)"), std::string::npos) << said;
    }
}

// A text that fails its field's check shows the error box owned by the field (when the focus
// leaves it and again when OK reads it) and the accept stops without the routine; a valid text
// then goes through.
TEST(Fields, AnInvalidValueStopsTheNextAccept) {
    for (const bool leaveFirst : {true, false}) {
        MenuItem* dialog = ProbeDialog(kCount, "Count");
        ASSERT_NE(dialog, nullptr);
        WiDialogOpen(dialog);
        MenuItem* count = KxItemFindByIdent(dialog, "Count");
        auto* edit = qobject_cast<QLineEdit*>(Control(count->widgetWindow));
        ASSERT_NE(edit, nullptr);
        QTest::keyClicks(edit, "abc");
        if (leaveFirst) Focus(edit, false);
        QTest::mouseClick(Button(dialog, "OK"), Qt::LeftButton);
        EXPECT_TRUE(Calls().empty()) << leaveFirst;
        ASSERT_EQ(Boxes().size(), leaveFirst ? 2u : 1u) << leaveFirst;
        for (const Box& b : Boxes()) {
            EXPECT_EQ(b.code, kMsgError) << leaveFirst;
            EXPECT_EQ(b.owner, static_cast<int>(count->widgetWindow)) << leaveFirst;
        }
        EXPECT_FALSE(KxMenuItemGetValueText(count).has_value()) << "an invalid text is dropped";
        edit->clear();
        QTest::keyClicks(edit, "12");
        QTest::mouseClick(Button(dialog, "OK"), Qt::LeftButton);
        EXPECT_EQ(Calls().size(), 1u) << leaveFirst;
        ASSERT_TRUE(KxMenuItemGetValueText(count).has_value());
        EXPECT_EQ(*KxMenuItemGetValueText(count), "12");
    }
}

// Only a button with an accept routine checks what was typed: Cancel leaves without a box.
TEST(Fields, OnlyAnAcceptingButtonReportsInvalidTexts) {
    struct Case {
        const char* button;
        const char* typed;
        std::size_t boxes, calls;
    };
    for (const Case& c : std::vector<Case>{{"Cancel", "abc", 0, 0}, {"OK", "abc", 1, 0}, {"OK", "12", 0, 1}}) {
        MenuItem* dialog = ProbeDialog(kCount, "Count");
        ASSERT_NE(dialog, nullptr);
        WiDialogOpen(dialog);
        QTest::keyClicks(qobject_cast<QLineEdit*>(Control(KxItemFindByIdent(dialog, "Count")->widgetWindow)), c.typed);
        QTest::mouseClick(Button(dialog, c.button), Qt::LeftButton);
        EXPECT_EQ(Boxes().size(), c.boxes) << c.button << " " << c.typed;
        EXPECT_EQ(Calls().size(), c.calls) << c.button << " " << c.typed;
    }
}

// ---- Selection List action ----

void ListRoutine(char* text, int& status) {
    const std::string action = text != nullptr ? text : "";
    Calls().push_back(action);
    status = 0;
    if (action.find("+List") == std::string::npos) return;
    int stored = 0;
    const std::string values = "E1  (E2)E3  ";
    XSPTVC("SelectList", values, 4, 3, stored, status);
}

const char* kListAction =
    "Picks:\n"
    "MenuBar \"Picks\" {\n"
    "  PullDownMenu \"File\" {\n"
    "    MenuButton \"Members\" {\n"
    "      DialogBox \"Members\" ActTxt \"Mem\" {\n"
    "        Selection \"Elements\" Ident \"ElementSel\" ActTxt \"+Sel\" CbkAcc PRBLST PosLab (1, 1)\n"
    "          Action (\"Include\", \"List\")\n"
    "        {\n"
    "          Name \"Element Name\" Ident \"Element\" Length 8 Width 8 PosLab (1, 4) PosInp (16, 4)\n"
    "        }\n"
    "        FinalButtons Action (\"OK\", \"Cancel\") PosLab (1, 7)\n"
    "      }\n"
    "    }\n"
    "  }\n"
    "}\n";

// The List action shows the alternatives its routine gave as information owned by the
// Selection; the other actions show nothing.
TEST(SelectionList, ShowsTheAlternativesTheRoutineGave) {
    MenuItem* dialog = ProbeDialog(kListAction, "Members");
    ASSERT_NE(dialog, nullptr);
    KxCbkInstall(support::CallbackCText(&ListRoutine), "PRBLST", 2);
    WiDialogOpen(dialog);
    MenuItem* sel = KxItemFindByIdent(dialog, "ElementSel");
    ASSERT_NE(sel, nullptr);
    auto* edit = qobject_cast<QLineEdit*>(Control(KxItemFindByIdent(dialog, "Element")->widgetWindow));
    QTest::keyClicks(edit, "E1");
    QTest::mouseClick(Button(dialog, "Include"), Qt::LeftButton);
    EXPECT_TRUE(Boxes().empty());
    QTest::mouseClick(Button(dialog, "List"), Qt::LeftButton);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].code, kMsgInformation);
    EXPECT_EQ(Boxes()[0].owner, static_cast<int>(sel->widgetWindow));
    const std::string& text = Shown()[0];
    EXPECT_EQ(text.rfind("Available values (selected values are shown in parentheses):\n", 0), 0u) << text;
    for (const char* value : {"E1", "(E2)", "E3"}) EXPECT_NE(text.find(value), std::string::npos) << value;
}

// ---- more list and matrix rules ----

const char* kMaskedMany =
    "Many:\n"
    "MenuBar \"Many\" {\n"
    "  PullDownMenu \"File\" {\n"
    "    MenuButton \"Dirs\" {\n"
    "      DialogBox \"Dirs\" ActTxt \"Drs\" {\n"
    "        MListBox \"Directions\" Ident \"Dirs\" Height 3 Filter PosLab (1, 1)\n"
    "        FinalButtons Action (\"OK\", \"Cancel\") PosLab (1, 8)\n"
    "      }\n"
    "    }\n"
    "  }\n"
    "}\n";

// A mask shows only the matching values; chosen values it hides stay chosen and are marked again
// when the mask goes.
TEST(Lists, MaskedOutChoicesStayChosen) {
    MenuItem* dialog = ProbeDialog(kMaskedMany, "Dirs");
    ASSERT_NE(dialog, nullptr);
    MenuItem* dirs = KxItemFindByIdent(dialog, "Dirs");
    ASSERT_NE(dirs, nullptr);
    dirs->own.part.values = {"0", "90", "180", "270"};
    WiDialogOpen(dialog);
    dirs->slots.listChanged(dirs);
    QListWidget* list = WiListWidget(dirs);
    ASSERT_EQ(list->count(), 4);
    list->item(0)->setSelected(true);
    list->item(2)->setSelected(true);
    ASSERT_EQ(dirs->own.chosen, (std::vector<std::string>{"0", "180"}));
    auto* mask = qobject_cast<QLineEdit*>(Control(dirs->own.part.maskField->widgetWindow));
    ASSERT_NE(mask, nullptr);
    struct Step {
        const char* mask;
        std::vector<std::string> shown, marked;
    };
    for (const Step& s : std::vector<Step>{
             {"2*", {"270"}, {}}, {"1*", {"180"}, {"180"}}, {"", {"0", "90", "180", "270"}, {"0", "180"}}}) {
        mask->setText(QString::fromLatin1(s.mask));
        QTest::keyClick(mask, Qt::Key_Return);
        std::vector<std::string> shown, marked;
        for (int i = 0; i < list->count(); ++i) {
            shown.push_back(list->item(i)->text().toStdString());
            if (list->item(i)->isSelected()) marked.push_back(shown.back());
        }
        EXPECT_EQ(shown, s.shown) << s.mask;
        EXPECT_EQ(marked, s.marked) << s.mask;
        EXPECT_EQ(dirs->own.chosen, (std::vector<std::string>{"0", "180"})) << s.mask;
    }
}

// Overwrite needs exactly one selected row: none and two give their warnings (code 101, owned
// by the list) and change nothing; a value wider than its column rebuilds every row wider.
TEST(MatrixRows, OverwriteNeedsOneRowAndWideValuesWidenEveryRow) {
    const auto [dialog, matrix, rows, hs, tp] = OpenMatrixRows();
    ASSERT_TRUE(rows != nullptr && hs != nullptr && tp != nullptr);
    auto add = [&](const char* a, const char* b) {
        hs->setText(QString::fromLatin1(a));
        tp->setText(QString::fromLatin1(b));
        QTest::mouseClick(Button(dialog, "Include"), Qt::LeftButton);
    };
    add("1", "10");
    add("2", "20");
    add("3", "30");
    struct Case {
        std::vector<int> selected;
        const char* warning;
    };
    for (const Case& c : std::vector<Case>{{{}, "Cannot Overwrite: No item is selected\n"},
                                           {{0, 2}, "Cannot Overwrite: More than one item is selected\n"}}) {
        rows->clearSelection();
        for (int r : c.selected) rows->item(r)->setSelected(true);
        Boxes().clear();
        Shown().clear();
        hs->setText("9");
        tp->setText("90");
        QTest::mouseClick(Button(dialog, "Overwrite"), Qt::LeftButton);
        ASSERT_EQ(Boxes().size(), 1u) << c.warning;
        EXPECT_EQ(Boxes()[0].code, kMsgWarning);
        EXPECT_EQ(Boxes()[0].owner, static_cast<int>(matrix->widgetWindow));
        EXPECT_EQ(Shown()[0], c.warning);
        EXPECT_EQ(rows->count(), 3);
    }
    rows->clearSelection();
    // The second column starts where the first, now 12 wide, ends, in every row.
    add("123456789012", "40");
    ASSERT_EQ(rows->count(), 4);
    for (int r = 0; r < rows->count(); ++r) {
        const std::string row = rows->item(r)->text().toStdString();
        EXPECT_EQ(row.find_first_not_of(' ', 12), 15u) << row;
    }
}

// ---- pictures ----

// The program's own pictures: every name the windows use has its up, down and inactive picture,
// 23 by 23 pixels; a name without pictures has none.
TEST(Pictures, EveryNameTheWindowsUseIsThereInItsSize) {
    testing::StartSession();
    for (const std::string name : {"TTYINP", "STATUS", "JNLO", "JNLC", "CUT", "COPY", "PASTE", "FILS"}) {
        for (const std::string kind : {"U", "D", "I"}) {
            const std::string path = WiBitmapPath(name + kind);
            ASSERT_FALSE(path.empty()) << name << kind;
            EXPECT_EQ(WiBitmapSize(path).width, 23) << name << kind;
            EXPECT_EQ(WiBitmapSize(path).height, 23) << name << kind;
        }
    }
    EXPECT_TRUE(WiBitmapPath("NOSUCHU").empty());
    EXPECT_TRUE(WiBitmapPath("").empty());
}

const char* kPictures =
    "Pictures:\n"
    "ToolBar \"Tools\" {\n"
    "  PushButton \"Run\" ActTxt \"Run\" CbkAcc PRBCMD CbkHlp PRBCMD Bitmap \"COPY\"\n"
    "}\n"
    "MenuBar \"Pictures\" {\n"
    "  PullDownMenu \"File\" {\n"
    "    MenuButton \"Look\" {\n"
    "      DialogBox \"Look\" ActTxt \"Lok\" {\n"
    "        PushButton \"Find\" Bitmap \"FILS\" PosLab (1, 1)\n"
    "        PushButton \"Other\" Bitmap (\"FILS\", \"CUTI\") PosLab (6, 1)\n"
    "        PushButton \"Plain\" Bitmap \"NONE\" PosLab (12, 1)\n"
    "        FinalButtons CbkAcc PRBCMD Action (\"OK\", \"Cancel\") PosLab (1, 3)\n"
    "      }\n"
    "    }\n"
    "  }\n"
    "}\n";

// A Bitmap button shows its pictures in their size instead of its text (the inactive one named
// second when given); a name without pictures leaves the text button. A toolbar button takes
// its pictures too, and F1 on it gives its help.
TEST(Pictures, BitmapButtonsInDialogsAndToolbars) {
    MenuItem* dialog = ProbeDialog(kPictures, "Look");
    ASSERT_NE(dialog, nullptr);
    WiDialogOpen(dialog);
    struct Case {
        const char* label;
        const char* inactive;  // null: a text button
    };
    auto image = [](const QIcon& icon, QIcon::Mode mode) {
        return icon.pixmap(QSize(23, 23), mode).toImage().convertToFormat(QImage::Format_RGB32);
    };
    for (const Case& c : std::vector<Case>{{"Find", "FILSI"}, {"Other", "CUTI"}, {"Plain", nullptr}}) {
        MenuItem* item = FindLabel(dialog, c.label);
        ASSERT_NE(item, nullptr) << c.label;
        auto* b = qobject_cast<QPushButton*>(Control(item->widgetWindow));
        ASSERT_NE(b, nullptr) << c.label;
        if (c.inactive == nullptr) {
            EXPECT_TRUE(b->icon().isNull()) << c.label;
            EXPECT_EQ(b->text().toStdString(), c.label);
            EXPECT_EQ(b->size(), QSize(5 * 7 + 10, 21)) << c.label;
            continue;
        }
        EXPECT_TRUE(b->text().isEmpty()) << c.label;
        EXPECT_EQ(b->size(), QSize(23, 23)) << c.label;
        const QImage up(QString::fromStdString(WiBitmapPath("FILSU")));
        const QImage inactive(QString::fromStdString(WiBitmapPath(c.inactive)));
        EXPECT_EQ(image(b->icon(), QIcon::Normal), up.convertToFormat(QImage::Format_RGB32)) << c.label;
        EXPECT_EQ(image(b->icon(), QIcon::Disabled), inactive.convertToFormat(QImage::Format_RGB32)) << c.label;
    }

    MenuItem* toolbar = ItemTree().mainWindow->child;
    while (toolbar != nullptr && toolbar->type != kToolBar) toolbar = toolbar->next;
    ASSERT_NE(toolbar, nullptr);
    MenuItem* run = toolbar->child;
    WiToolBarsCreate();
    auto* button = qobject_cast<QPushButton*>(Control(run->widgetWindow));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_TRUE(button->text().isEmpty());
    QTest::keyClick(button, Qt::Key_F1);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_NE(Calls()[0].find("Run"), std::string::npos) << Calls()[0];
}

}  // namespace
}  // namespace kalbro::ui::window
