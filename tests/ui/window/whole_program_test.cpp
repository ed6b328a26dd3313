// The whole program in graphics mode under the offscreen platform, driven in its own process:
// FILE > Open through its menu action, PANEL typed into the Name field, OK pressed, then
// File > Exit; the journal holds the line that line mode writes and replays with "@" in line
// mode. Without PREFIX, NAME and STATUS the start dialog shows: Cancel ends with status 0 and no
// journal, a model that cannot be opened ends the program with status 1. Message boxes on the
// way are recorded and closed.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "common/program_run.h"
#include "support/text_handling.h"
#include "ui/item_tree/menu_item.h"
#include "ui/command_loop/start_step.h"
#include "ui/window/main_window.h"
#include "ui/window/window_handles.h"
#include "scripted_run.h"
#include "window_session.h"

int KalbroProgramMain(int argc, char** argv);

namespace kalbro::ui::window {
namespace {

namespace pt = kalbro::application::program_test;
using testing::FindItem;
using testing::MenuAction;
using testing::OpenDialog;
using testing::RunScripted;

// Runs the program in a child process without a display server: DISPLAY names one that does not
// exist and no platform is chosen. Standard input from the text, standard output to out.txt; at
// the way the output tells whether an application object was ever made.
void RunWithoutDisplay(const std::string& folder, std::vector<std::string> args, const std::string& input) {
    std::filesystem::current_path(folder);
    pt::WriteFile(folder + "/in.txt", input);
    if (std::freopen((folder + "/in.txt").c_str(), "r", stdin) == nullptr) std::_Exit(99);
    if (std::freopen((folder + "/out.txt").c_str(), "w", stdout) == nullptr) std::_Exit(98);
    setenv("DISPLAY", ":97", 1);
    unsetenv("QT_QPA_PLATFORM");
    unsetenv("WAYLAND_DISPLAY");
    // A watcher reports an application object the moment one exists (one made would live until
    // the end of the run).
    std::thread([] {
        for (;;) {
            if (QCoreApplication::instance() != nullptr) {
                const char text[] = "APPLICATION OBJECT\n";
                (void)!::write(1, text, sizeof text - 1);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }).detach();
    args.insert(args.begin(), "kalbro");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    KalbroProgramMain(static_cast<int>(args.size()), argv.data());
    std::_Exit(97);
}

std::vector<std::string> Commands(const std::string& path) {
    std::vector<std::string> out;
    for (const std::string& line : pt::Lines(pt::ReadFile(path)))
        if (!line.empty() && line.rfind("%%", 0) != 0) out.push_back(line);
    return out;
}

TEST(WholeProgram, DialogSessionWritesTheLineModeJournal) {
    pt::RunFolder folder("gui_whole");
    ASSERT_TRUE(pt::CopyFile(pt::ExampleFile(), folder.File("PANEL.VQN")));
    EXPECT_EXIT(RunScripted(folder.Path(), {"/NAME=GUI1", "/STATUS=NEW"},
                            {[] {
                                 QAction* open = MenuAction("File", "Open");
                                 if (open == nullptr) return false;
                                 open->trigger();
                                 return true;
                             },
                             [] {
                                 MenuItem* dialog = OpenDialog("Open");
                                 MenuItem* field = FindItem(dialog, kInputField, "Name");
                                 auto* edit = qobject_cast<QLineEdit*>(
                                     WiHandleWidget(field != nullptr ? field->widgetWindow : 0));
                                 if (edit == nullptr || !edit->isVisible()) return false;
                                 // The field shows the name of the last results file (R1 at
                                 // first): the new name is typed over it.
                                 edit->selectAll();
                                 QTest::keyClicks(edit, "PANEL");
                                 return true;
                             },
                             [] {
                                 MenuItem* dialog = OpenDialog("Open");
                                 MenuItem* ok = FindItem(dialog, kPushButton, "OK");
                                 auto* button =
                                     qobject_cast<QPushButton*>(WiHandleWidget(ok != nullptr ? ok->widgetWindow : 0));
                                 if (button == nullptr) return false;
                                 QTest::mouseClick(button, Qt::LeftButton);
                                 return true;
                             },
                             [] {
                                 QAction* exit = MenuAction("File", "Exit");
                                 if (exit == nullptr) return false;
                                 exit->trigger();
                                 return true;
                             }}),
                ::testing::ExitedWithCode(0), "");
    // The accepted dialog is journaled as its command with the values in order.
    const std::vector<std::string> journal = Commands(folder.File("GUI1.JNL"));
    const auto open = std::find_if(journal.begin(), journal.end(),
                                   [](const std::string& l) { return l.rfind("FILE OPEN ", 0) == 0; });
    ASSERT_NE(open, journal.end()) << pt::ReadFile(folder.File("GUI1.JNL"));
    EXPECT_EQ(*open, "FILE OPEN ' ' PANEL VQN-DIRECT-ACCESS");
    // Line mode replays the dialog session with "@" on a new model and journals the same line.
    ASSERT_TRUE(pt::CopyFile(folder.File("GUI1.JNL"), folder.File("replay.jnl")));
    const pt::ProgramResult replay = pt::RunCommands(folder.Path(), "GUI2", "NEW", "@replay.jnl\nEXIT\n");
    EXPECT_EQ(replay.status, 0) << replay.out << replay.err;
    EXPECT_EQ(Commands(folder.File("GUI2.JNL")), (std::vector<std::string>{*open, "EXIT"}));
}

TEST(WholeProgram, StartDialogCancelEndsWithoutJournal) {
    pt::RunFolder folder("gui_cancel");
    EXPECT_EXIT(RunScripted(folder.Path(), {}, {[] {
                                QDialog* dialog = nullptr;
                                for (QWidget* w : QApplication::topLevelWidgets())
                                    if (w->objectName() == QStringLiteral("KXSTARTUP") && w->isVisible())
                                        dialog = qobject_cast<QDialog*>(w);
                                if (dialog == nullptr) return false;
                                for (QPushButton* b : dialog->findChildren<QPushButton*>())
                                    if (support::TrimBlank(b->text().toStdString()) == "Cancel") {
                                        QTest::mouseClick(b, Qt::LeftButton);
                                        return true;
                                    }
                                return false;
                            }}),
                ::testing::ExitedWithCode(0), "");
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        EXPECT_NE(entry.path().extension(), ".JNL") << entry.path();
}

// The start dialog's OK pressed with the model name typed into it.
bool StartWith(const char* model) {
    StartStepState& start = StartStep();
    if (!start.active || start.name == nullptr || start.ok == nullptr) return false;
    auto* name = qobject_cast<QLineEdit*>(WiHandleWidget(start.name->widgetWindow));
    auto* ok = qobject_cast<QPushButton*>(WiHandleWidget(start.ok->widgetWindow));
    if (name == nullptr || ok == nullptr || !name->isVisible()) return false;
    name->clear();
    QTest::keyClicks(name, model);
    QTest::mouseClick(ok, Qt::LeftButton);
    return true;
}

TEST(WholeProgram, AModelThatCannotBeOpenedFromTheStartDialogEndsWithStatusOne) {
    pt::RunFolder folder("gui_nomodel");
    const pt::ProgramResult made = pt::RunCommands(folder.Path(), "GUI4", "NEW", "EXIT\n");
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    // The model named first does not exist: the program ends there, before a second name
    // (of a model that opens) can be given.
    EXPECT_EXIT(
        {
            alarm(120);
            if (std::freopen(folder.File("out.txt").c_str(), "w", stdout) == nullptr) std::_Exit(98);
            RunScripted(folder.Path(), {},
                        {[] { return StartWith("MISSING"); },
                         [] {
                             if (!StartWith("GUI4")) return false;
                             std::fflush(stdout);
                             std::_Exit(83);
                         }});
        },
        ::testing::ExitedWithCode(1), "");
    const std::string out = pt::ReadFile(folder.File("out.txt"));
    EXPECT_NE(out.find("S/R KBINIT, Call to DSDBFO, Status ="), std::string::npos) << out;
    EXPECT_EQ(out.find("Current Graphics Device"), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists(folder.File("MISSING.MOD"))) << out;
}

TEST(WholeProgram, JournalThatCannotBeOpenedEndsWithStatusOne) {
    pt::RunFolder folder("gui_nojournal");
    // Folders in the place of the journal and of its backup: the model is made, its journal
    // cannot be.
    ASSERT_TRUE(std::filesystem::create_directories(folder.File("GUI3.JNL")));
    ASSERT_TRUE(std::filesystem::create_directories(folder.File("GUI3.JNL.bak/keep")));
    EXPECT_EXIT(RunScripted(folder.Path(), {"/NAME=GUI3", "/STATUS=NEW"}, {}), ::testing::ExitedWithCode(1), "");
    EXPECT_TRUE(std::filesystem::exists(folder.File("GUI3.MOD")));
}

TEST(WholeProgram, WithoutDisplayLineModeRunsWithoutQt) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool note;  // the graphics-mode note is printed
        const char* model;
    };
    const std::vector<Case> cases{{"display not reachable", {"/NAME=NODISP", "/STATUS=NEW"}, true, "NODISP"},
                                  {"line mode asked for", {"-L", "/NAME=LINE", "/STATUS=NEW"}, false, "LINE"}};
    for (const Case& c : cases) {
        pt::RunFolder folder("gui_nodisplay");
        EXPECT_EXIT(RunWithoutDisplay(folder.Path(), c.args, "EXIT\n"), ::testing::ExitedWithCode(0), "") << c.name;
        const std::string out = pt::ReadFile(folder.File("out.txt"));
        // Once: the note is shown before the message log is open, and is not written a second time
        // to the standard output that the log's unit still is.
        const std::string note = "Graphics mode is not available; the program runs in line mode.";
        std::size_t count = 0;
        for (std::size_t at = out.find(note); at != std::string::npos; at = out.find(note, at + 1)) ++count;
        EXPECT_EQ(count, c.note ? 1u : 0u) << c.name << "\n" << out;
        EXPECT_EQ(Commands(folder.File(std::string(c.model) + ".JNL")), (std::vector<std::string>{"EXIT"})) << c.name;
        EXPECT_EQ(out.find("APPLICATION OBJECT"), std::string::npos) << c.name;
    }
}

}  // namespace
}  // namespace kalbro::ui::window
