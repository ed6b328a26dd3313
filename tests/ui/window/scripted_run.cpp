#include "scripted_run.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sys/stat.h>

#include "support/text_handling.h"
#include "ui/window/main_window.h"
#include "ui/window/window_handles.h"
#include "window_session.h"

int KalbroProgramMain(int argc, char** argv);

namespace kalbro::ui::window::testing {

void RunScripted(const std::string& folder, std::vector<std::string> args, std::vector<std::function<bool()>> steps) {
    std::filesystem::current_path(folder);
    // The leak check of the child skips the system libraries under Qt.
    (void)SuppressionFile();
    const std::string runtime = folder + "/runtime";
    ::mkdir(runtime.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    // Offscreen, unless a test under a display server asks for its platform.
    const char* platform = std::getenv("KALBRO_TEST_PLATFORM");
    setenv("QT_QPA_PLATFORM", platform != nullptr && *platform != '\0' ? platform : "offscreen", 1);
    static int argc = 1;
    static char name[] = "kalbro";
    static char* argv0[] = {name, nullptr};
    new QApplication(argc, argv0);
    auto* timer = new QTimer();
    static std::vector<std::function<bool()>> script;
    static std::size_t next = 0;
    script = std::move(steps);
    // Boxes are closed by a timer of their own: a step whose action opens a box waits in the
    // box's loop, where the step's timer does not fire again.
    // A box closed takes the place of the next step's turn, so the action that showed it goes on
    // before the next step runs.
    static bool closed = false;
    auto* boxes = new QTimer();
    QObject::connect(boxes, &QTimer::timeout, [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible()) {
                // The texts of the boxes closed on the way, for the test to look at.
                std::ofstream("boxes.txt", std::ios::app) << box->text().toStdString() << "\n";
                box->accept();
                closed = true;
                return;
            }
        }
    });
    boxes->start(20);
    QObject::connect(timer, &QTimer::timeout, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible()) return;
        if (closed) {
            closed = false;
            return;
        }
        if (next < script.size() && script[next]()) ++next;
    });
    timer->start(20);
    args.insert(args.begin(), "kalbro");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    KalbroProgramMain(static_cast<int>(args.size()), argv.data());
    std::_Exit(97);
}

std::function<bool()> Within(double seconds, int code, std::function<bool()> step) {
    auto tries = std::make_shared<int>(0);
    const int limit = static_cast<int>(seconds * 50.0);
    return [=] {
        if (step()) return true;
        if (++*tries > limit) {
            std::fflush(stdout);
            std::_Exit(code);
        }
        return false;
    };
}

std::string OffscreenPlatform(const std::string& folder, int width, int height) {
    const std::string path = folder + "/screen.json";
    std::ofstream(path) << "{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, \"width\": " << width
                        << ", \"height\": " << height
                        << ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}\n";
    return "offscreen:configfile=" + path;
}

MenuItem* FindItem(MenuItem* from, int type, const std::string& label) {
    for (MenuItem* c = from != nullptr ? from->child : nullptr; c != nullptr; c = c->next) {
        if (c->type == type && !c->label.empty() && support::TrimBlank(c->label[0]) == label) return c;
        if (MenuItem* f = FindItem(c, type, label)) return f;
    }
    return nullptr;
}

MenuItem* OpenDialog(const std::string& label, MenuItem* from) {
    for (MenuItem* c = (from != nullptr ? from : ItemTree().root)->child; c != nullptr; c = c->next) {
        if (c->type == kDialogBox && !c->label.empty() && c->label[0] == label) {
            QWidget* w = WiHandleWidget(c->widgetWindow);
            if (w != nullptr && w->isVisible()) return c;
        }
        if (MenuItem* f = OpenDialog(label, c)) return f;
    }
    return nullptr;
}

QAction* MenuAction(const std::string& menu, const std::string& name) {
    auto* main = qobject_cast<QMainWindow*>(WiHandleWidget(MainWindow().mainWindow));
    if (main == nullptr) return nullptr;
    for (QMenu* m : main->menuBar()->findChildren<QMenu*>())
        if (m->objectName().toStdString() == "menu" + menu)
            for (QAction* a : m->actions())
                if (a->objectName().toStdString() == "menu" + name) return a;
    return nullptr;
}

}  // namespace kalbro::ui::window::testing
