#include "scripted_run.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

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
    QObject::connect(timer, &QTimer::timeout, [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible()) {
                box->accept();
                return;
            }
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

}  // namespace kalbro::ui::window::testing
