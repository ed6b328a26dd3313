// The command input panel inside the whole program (offscreen, in a child process): a line typed
// into the command field runs when Enter ends it, its table shows in the print window and the
// journal holds it; the alternatives end with EXIT after the separator; help buttons leave the
// prompt and the list; closing the panel aborts a half-entered command; a command input file
// whose name holds blanks, "!" and an apostrophe runs as exactly that file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/program_run.h"
#include "ui/item_tree/item_conditions.h"
#include "ui/command_loop/item_input.h"
#include "ui/command_loop/line_mode.h"
#include "ui/item_tree/menu_item.h"
#include "ui/window/command_panel.h"
#include "ui/window/common_dialogs.h"
#include "ui/window/main_window.h"
#include "ui/window/print_window.h"
#include "ui/window/window_handles.h"
#include "scripted_run.h"
#include "window_session.h"

namespace kalbro::ui::window {
namespace {

namespace pt = kalbro::application::program_test;

// The panel's controls are found by object name, "ctl" and the id, below the main window. The
// result is null while there is no main window. Script steps test for that and return false
// without doing anything when the controls they need are not there yet.
QWidget* Control(int id) {
    auto* main = qobject_cast<QMainWindow*>(WiHandleWidget(MainWindow().mainWindow));
    return main != nullptr ? testing::Child(main, "ctl" + std::to_string(id)) : nullptr;
}
// qobject_cast passes a null on and also gives null for a widget of another class, so one test by
// the caller covers both.
QPlainTextEdit* Field() { return qobject_cast<QPlainTextEdit*>(Control(kCommandFieldId)); }
QListWidget* List() { return qobject_cast<QListWidget*>(WiHandleWidget(MainWindow().alternatives)); }

// Joins the prompt and the alternatives into one text, each alternative after a "|", so a single
// comparison shows whether either has changed. A control that is missing adds nothing.
std::string PromptAndList() {
    std::string out;
    if (auto* label = qobject_cast<QLabel*>(Control(kPromptId))) out = label->text().toStdString();
    if (QListWidget* list = List())
        for (int k = 0; k < list->count(); ++k) out += "|" + list->item(k)->text().toStdString();
    return out;
}

// Carries the text of PromptAndList from one script step to the next. The steps are lambdas
// without captures, so what they share has to live outside them.
std::string& Before() {
    static std::string text;
    return text;
}

// Runs an action after the present step: a box it opens is closed by the script meanwhile.
void Later(std::function<void()> action) { QTimer::singleShot(0, std::move(action)); }

// Does nothing when the button is missing; the test then fails on what the click should have
// changed.
void Click(int id) {
    if (auto* b = qobject_cast<QPushButton*>(Control(id))) QTest::mouseClick(b, Qt::LeftButton);
}

// The script runs in a child process, so its findings reach the test through this file in the run
// folder. The stream is closed at the end of the statement, which puts the line on disk before the
// program can exit.
void Report(const std::string& line) { std::ofstream("report.txt", std::ios::app) << line << "\n"; }

// Leaves through the Exit entry of the File menu, as a user would. Returns false when the window
// or the entry cannot be found.
bool ExitProgram() {
    auto* main = qobject_cast<QMainWindow*>(WiHandleWidget(MainWindow().mainWindow));
    if (main == nullptr) return false;
    for (QAction* a : main->menuBar()->actions())
        if (a->menu() != nullptr && a->menu()->title() == QStringLiteral("File"))
            for (QAction* e : a->menu()->actions())
                if (e->text() == QStringLiteral("Exit")) {
                    e->trigger();
                    return true;
                }
    return false;
}

// The commands of a journal file, without empty lines and lines that begin with "%%".
std::vector<std::string> Commands(const std::string& path) {
    std::vector<std::string> out;
    for (const std::string& line : pt::Lines(pt::ReadFile(path)))
        if (!line.empty() && line.rfind("%%", 0) != 0) out.push_back(line);
    return out;
}

TEST(CommandPanel, TypedLinesRunAndShareTheJournal) {
    pt::RunFolder folder("gui_panel");
    const std::string out = folder.File("out.txt");
    // The program runs and exits in a child process, and what it changes in memory is lost to the
    // test. The checks after this statement therefore use the files it leaves: report.txt,
    // print.txt, out.txt and the journal. Exit code 98 marks a failed redirection of standard
    // output; the test wants 0.
    EXPECT_EXIT(
        {
            if (std::freopen(out.c_str(), "w", stdout) == nullptr) std::_Exit(98);
            testing::RunScripted(
                folder.Path(), {"/NAME=PANEL1", "/STATUS=NEW"},
                {[] {
                     auto* toggle = qobject_cast<QPushButton*>(Control(kToggleId));
                     if (toggle == nullptr || !toggle->isVisible()) return false;
                     QTest::mouseClick(toggle, Qt::LeftButton);
                     return true;
                 },
                 [] {
                     QPlainTextEdit* field = Field();
                     if (field == nullptr || !field->isVisible()) return false;
                     Report("list " + PromptAndList());
                     // The line is typed without Enter. Events are processed before the report so
                     // that a command run too early would already have filled the print window,
                     // whose size must still be 0.
                     QTest::keyClicks(field, "PRINT SUPERELEMENT");
                     QApplication::processEvents();
                     const QPlainTextEdit* print = WiTextWindowEdit(WiPrintWindowNumber());
                     Report("typed only: " + field->toPlainText().toStdString() + " / print " +
                            std::to_string(print != nullptr ? print->toPlainText().size() : 0));
                     QTest::keyClick(field, Qt::Key_Return);
                     return true;
                 },
                 [] {
                     // The text of the print window is saved to a file, since the test needs it
                     // after the child process has ended.
                     const QPlainTextEdit* print = WiTextWindowEdit(WiPrintWindowNumber());
                     std::ofstream("print.txt") << (print != nullptr ? print->toPlainText().toStdString() : "");
                     Report("field after: [" + Field()->toPlainText().toStdString() + "]");
                     // The help buttons leave the prompt and the list (their boxes are closed by
                     // the script, so the clicks come after this step).
                     Before() = PromptAndList();
                     Later([] { Click(987); });
                     return true;
                 },
                 [] {
                     Later([] { Click(988); });
                     return true;
                 },
                 [] {
                     Report(std::string("help kept ") + (PromptAndList() == Before() ? "yes" : "no"));
                     // The separator only clears the selection.
                     QListWidget* list = List();
                     // Making the separator row current must leave no row selected and must not
                     // enter its text as a command, which would change the prompt.
                     for (int k = 0; k < list->count(); ++k)
                         if (list->item(k)->text() == QString::fromLatin1(kAlternativesSeparator))
                             list->setCurrentRow(k);
                     Report("separator selection " + std::to_string(list->selectedItems().size()) + " prompt " +
                            (PromptAndList() == Before() ? "same" : "changed"));
                     // A half-entered command is aborted when the panel closes.
                     Later([] {
                         // PRINT alone needs a further choice, so the program stays inside the
                         // command and shows the prompt for it.
                         QTest::keyClicks(Field(), "PRINT");
                         QTest::keyClick(Field(), Qt::Key_Return);
                     });
                     return true;
                 },
                 [] {
                     // Everything before the first "|" is the prompt without the alternatives.
                     Report("half " + PromptAndList().substr(0, PromptAndList().find('|')));
                     // The toggle that opened the panel closes it here.
                     Later([] { Click(kToggleId); });
                     return true;
                 },
                 [] {
                     // Back at the menu bar means that no command is in progress any longer. The
                     // panel must be hidden as well.
                     Report(std::string("aborted ") + (KxTtyCurrentItem() == ItemTree().menuBar ? "yes" : "no") +
                            " shown " + (MainWindow().panelShown ? "yes" : "no"));
                     return true;
                 },
                 [] { return ExitProgram(); }});
        },
        ::testing::ExitedWithCode(0), "");
    const std::vector<std::string> report = pt::Lines(pt::ReadFile(folder.File("report.txt")));
    // One line for each Report call of the script. Fewer lines mean that it ended early, and the
    // ASSERT keeps the indexes below within range.
    ASSERT_EQ(report.size(), 7u) << pt::ReadFile(folder.File("report.txt"));
    // The alternatives of the menu bar: EXIT last, after the separator.
    EXPECT_EQ(report[0].substr(report[0].size() - std::string("|HELP|- - - - - -|EXIT").size()),
              "|HELP|- - - - - -|EXIT")
        << report[0];
    EXPECT_EQ(report[1], "typed only: PRINT SUPERELEMENT / print 0");
    EXPECT_EQ(report[2], "field after: []");
    EXPECT_EQ(report[3], "help kept yes");
    EXPECT_EQ(report[4], "separator selection 0 prompt same");
    EXPECT_EQ(report[5].substr(0, 4), "half");
    // The prompt must have moved on from "#" once PRINT was entered.
    EXPECT_NE(report[5], "half #");
    EXPECT_EQ(report[6], "aborted yes shown no");
    const std::string printed = pt::ReadFile(folder.File("print.txt"));
    EXPECT_NE(printed.find("COMMON"), std::string::npos) << printed;
    // The table went to the print window, not to standard output.
    const std::vector<std::string> rows = pt::Lines(printed);
    ASSERT_FALSE(rows.empty());
    // Short rows are skipped because they prove nothing: an empty row, for one, is found in any
    // text, as find then returns 0.
    for (const std::string& row : rows)
        if (row.size() > 10) {
            EXPECT_EQ(pt::ReadFile(out).find(row), std::string::npos) << row;
        }
    const std::vector<std::string> journal = Commands(folder.File("PANEL1.JNL"));
    // The typed line is journalled in the same way as a command from line mode, as the full text
    // that was entered.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "PRINT SUPERELEMENT"), journal.end())
        << pt::ReadFile(folder.File("PANEL1.JNL"));
}

// Counts the printed tables by their heading, starting each search one character after the last
// hit. Without a print window the count is 0.
int PrintedTables() {
    const QPlainTextEdit* print = WiTextWindowEdit(WiPrintWindowNumber());
    const std::string text = print != nullptr ? print->toPlainText().toStdString() : "";
    int count = 0;
    for (std::size_t at = text.find("Current super element"); at != std::string::npos;
         at = text.find("Current super element", at + 1))
        ++count;
    return count;
}

// Writes the number of tables and whether the close button and button 990, "@1", can be seen. A
// button that does not exist is reported as hidden too.
void ReportFileState(const std::string& when) {
    QWidget* close = Control(kCloseId);
    Report(when + ": tables " + std::to_string(PrintedTables()) + " close " +
           (close != nullptr && close->isVisible() ? "shown" : "hidden") + " at 1 " +
           (Control(990) != nullptr && Control(990)->isVisible() ? "shown" : "hidden"));
}

TEST(CommandPanel, OneLineAtATimeFromAnOpenCommandFile) {
    pt::RunFolder folder("gui_oneline");
    // Three equal commands, each printing one table, so the number of tables tells how many lines
    // of the file have run.
    pt::WriteFile(folder.File("cmds.jnl"), "PRINT SUPERELEMENT\nPRINT SUPERELEMENT\nPRINT SUPERELEMENT\n");
    EXPECT_EXIT(testing::RunScripted(folder.Path(), {"/NAME=ONE", "/STATUS=NEW"},
                                     {[] {
                                          if (Control(kToggleId) == nullptr) return false;
                                          Later([] { Click(kToggleId); });
                                          return true;
                                      },
                                      [] {
                                          if (Field() == nullptr || !Field()->isVisible()) return false;
                                          ReportFileState("start");
                                          Later([] {
                                              // The 1 after the name runs one line and leaves the
                                              // file open, so both buttons appear with one table
                                              // printed.
                                              QTest::keyClicks(Field(), "@cmds.jnl 1");
                                              QTest::keyClick(Field(), Qt::Key_Return);
                                          });
                                          return true;
                                      },
                                      [] {
                                          ReportFileState("opened");
                                          // Button 990 enters "@ 1", which runs the next line of
                                          // the open file and brings the count to 2.
                                          Later([] { Click(990); });
                                          return true;
                                      },
                                      [] {
                                          ReportFileState("one more");
                                          // Closing the file hides both buttons. The count stays
                                          // at 2, as the third line is not run.
                                          Later([] { Click(kCloseId); });
                                          return true;
                                      },
                                      [] {
                                          ReportFileState("closed");
                                          return ExitProgram();
                                      }}),
                ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(pt::Lines(pt::ReadFile(folder.File("report.txt"))),
              (std::vector<std::string>{
                  "start: tables 0 close hidden at 1 hidden", "opened: tables 1 close shown at 1 shown",
                  "one more: tables 2 close shown at 1 shown", "closed: tables 2 close hidden at 1 hidden"}));
}

// The entries of a menu of the bar as keywords, and what line mode lists at that menu.
std::string MenuAgainstLineMode(const std::string& name) {
    auto* main = qobject_cast<QMainWindow*>(WiHandleWidget(MainWindow().mainWindow));
    std::string shown, listed;
    for (QAction* a : main->menuBar()->actions()) {
        if (a->menu() == nullptr || a->menu()->title().toStdString() != name) continue;
        // The menu is not really opened here, so the signal is sent by hand and whatever is
        // connected to it runs before the entries are read.
        Q_EMIT a->menu()->aboutToShow();
        for (QAction* e : a->menu()->actions()) {
            if (e->isSeparator() || !e->isVisible()) continue;
            // Entries greyed now, and those offered in graphics mode only, are not listed there.
            auto byWindow = [](const MenuItem* i, std::uintptr_t key) {
                // Matches the item whose window key is stored in the menu action. Pull-down items
                // are passed over even when their key is equal.
                return i->type != kPullDown && i->widgetWindow == key;
            };
            // The plus sign turns the lambda into a plain function pointer, which only works
            // without captures. That is why the key is passed as an argument of the search.
            const MenuItem* item =
                KxItemSearch(ItemTree().menuBar, +byWindow, static_cast<std::uintptr_t>(e->data().toULongLong()));
            if (!e->isEnabled() || item == nullptr || item->graphics != 0) continue;
            std::string text = e->text().toStdString();
            // Menu texts that open a dialog end in "...", which is no part of the keyword:
            // "Open..." is cut to "Open". A text of just three dots is left as it is.
            if (text.size() > 3 && text.compare(text.size() - 3, 3, "...") == 0) text.resize(text.size() - 3);
            shown += " " + KxLabelKeyword(1, text);
        }
    }
    // The menus of the bar are a linked list. The one whose first label equals the name supplies
    // the list for line mode.
    for (MenuItem* c = ItemTree().menuBar->child; c != nullptr; c = c->next)
        if (!c->label.empty() && c->label[0] == name)
            for (const std::string& a : KxTtyAlternatives(c)) listed += " " + a;
    // Both lists put a blank before each keyword, as in "File: A B / A B", so the caller can
    // compare the two halves as they stand.
    return name + ":" + shown + " /" + listed;
}

TEST(BuiltInMenu, HoldsTheEntriesLineModeLists) {
    pt::RunFolder folder("gui_builtin");
    EXPECT_EXIT(testing::RunScripted(folder.Path(), {"/NAME=MENU", "/STATUS=NEW"}, {[] {
                                         if (Control(kToggleId) == nullptr) return false;
                                         for (const char* m : {"File", "Set", "Print", "Help"})
                                             Report(MenuAgainstLineMode(m));
                                         return ExitProgram();
                                     }}),
                ::testing::ExitedWithCode(0), "");
    const std::vector<std::string> report = pt::Lines(pt::ReadFile(folder.File("report.txt")));
    ASSERT_EQ(report.size(), 4u) << pt::ReadFile(folder.File("report.txt"));
    for (const std::string& line : report) {
        const std::size_t colon = line.find(':'), slash = line.find(" /");
        ASSERT_NE(slash, std::string::npos) << line;
        // At least one entry must be shown, or two empty lists would pass as equal. For "Set: /"
        // the colon is at 3 and the slash part at 4, which is not greater than 3 + 1.
        EXPECT_GT(slash, colon + 1) << line;
        // In "File: A / A" the colon is at 4 and " /" at 7. The two halves are then the 2
        // characters from 5 and the rest from 9, both " A".
        EXPECT_EQ(line.substr(colon + 1, slash - colon - 1), line.substr(slash + 2)) << line;
    }
}

TEST(CommandFileNames, AreQuotedSoTheyStayOneName) {
    // Quotes keep the blanks, the 1 and the "!" inside the name, and an apostrophe in it is
    // doubled. Without them the 1 could be read as a line count, as in "@cmds.jnl 1".
    EXPECT_EQ(WiCommandFileLine("run 1 !x's.jnl"), "@ 'run 1 !x''s.jnl'");
    EXPECT_EQ(WiCommandFileLine("/a/b.jnl"), "@ '/a/b.jnl'");
    // EXIT is moved to the end behind the separator and the others keep their order. A list
    // without EXIT gets no separator.
    EXPECT_EQ(WiArrangeAlternatives({"FILE", "EXIT", "HELP"}),
              (std::vector<std::string>{"FILE", "HELP", "- - - - - -", "EXIT"}));
    EXPECT_EQ(WiArrangeAlternatives({"A", "B"}), (std::vector<std::string>{"A", "B"}));
    struct Expected {
        int id;
        const char* text;
        const char* tip;
        const char* line;
        bool prompt;
    };
    // The text on a button and the line it enters can differ: "//" enters ":" and "@1" enters "@
    // 1". The two help buttons are the ones that do not show the prompt.
    const std::vector<Expected> table{
        {983, "..", "Abort current command", "..", true},
        {984, "#", "Insert new command", "#", true},
        {985, "//", "Select current default", ":", true},
        {986, ";", "Select default repeatedly", ";", true},
        {987, "?", "Simple help", "?", false},
        {988, "??", "Extended help", "??", false},
        {989, "@", "Read current command input file", "@", true},
        {990, "@1", "Read one line from file", "@ 1", true},
    };
    // The sizes must agree before the loop uses the same index on both tables. The order of the
    // buttons is checked with them.
    ASSERT_EQ(CommandButtons().size(), table.size());
    for (std::size_t k = 0; k < table.size(); ++k) {
        EXPECT_EQ(CommandButtons()[k].id, table[k].id);
        EXPECT_STREQ(CommandButtons()[k].text, table[k].text);
        EXPECT_STREQ(CommandButtons()[k].tip, table[k].tip);
        EXPECT_STREQ(CommandButtons()[k].line, table[k].line);
        EXPECT_EQ(CommandButtons()[k].showPrompt, table[k].prompt);
    }
    EXPECT_STREQ(kAlternativesTitle, "Kovaxi ListBox");
    EXPECT_STREQ(kCommandFileTitle, "Command Input File");
    EXPECT_STREQ(kCommandFileExtension, "jnl");
    EXPECT_STREQ(kCommandFileFilter, "Journal file (*.JNL)|*.jnl|All files (*.*)|*.*");
}

TEST(CommandFileNames, AChosenFileRunsAsExactlyThatFile) {
    pt::RunFolder folder("gui_cmdfile");
    // Decoys that an unquoted name would reach.
    pt::WriteFile(folder.File("run"), "PRINT WAVE-STATISTICS\n");
    pt::WriteFile(folder.File("run.jnl"), "PRINT WAVE-STATISTICS\n");
    pt::WriteFile(folder.File("run.JNL"), "PRINT WAVE-STATISTICS\n");
    // The chosen file holds another command than the decoys, so the journal shows which file was
    // run.
    pt::WriteFile(folder.File("run 1 !x's.jnl"), "PRINT SUPERELEMENT\n");
    EXPECT_EXIT(testing::RunScripted(folder.Path(), {"/NAME=CMDF", "/STATUS=NEW"},
                                     {[] {
                                          auto* open = qobject_cast<QPushButton*>(Control(kOpenId));
                                          if (open == nullptr) return false;
                                          // The script has to find the dialog among Qt's own
                                          // widgets and operate it, which a dialog of the platform
                                          // would not allow. The setting must be made before the
                                          // click that opens it.
                                          WiCommonDialogsNonNative(true);
                                          // The dialog is modal and keeps the click from returning
                                          // until it closes. Queued, the click lets this step
                                          // finish, and the next one can work on the open dialog.
                                          Later([] { Click(kOpenId); });
                                          return true;
                                      },
                                      [] {
                                          // Null until the dialog has opened, in which case the
                                          // step returns false and changes nothing.
                                          auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                                          if (dialog == nullptr) return false;
                                          Report(dialog->windowTitle().toStdString());
                                          testing::SelectInFileDialog(dialog, QStringLiteral("run 1 !x's.jnl"));
                                          // accept is protected in QFileDialog but public in
                                          // QDialog. It is virtual, so the call through the base
                                          // class still runs the version of the file dialog.
                                          static_cast<QDialog*>(dialog)->accept();
                                          return true;
                                      },
                                      [] { return ExitProgram(); }}),
                ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(pt::ReadFile(folder.File("report.txt")), "Command Input File\n");
    // The journal must hold the command from the file and nothing else; neither a command of a
    // decoy nor the "@" line itself may appear.
    EXPECT_EQ(Commands(folder.File("CMDF.JNL")), (std::vector<std::string>{"PRINT SUPERELEMENT"}))
        << pt::ReadFile(folder.File("CMDF.JNL"));
}

}  // namespace
}  // namespace kalbro::ui::window
