#include "window_session.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unistd.h>

#include "ui/item_tree/item_conditions.h"
#include "ui/item_tree/menu_reader.h"
#include "ui/messages/messages.h"
#include "ui/window/dialog_window.h"
#include "ui/window/main_window.h"
#include "ui/window/window_handles.h"

// The sanitizer's leak check skips the system libraries named in the suppression file.
extern "C" const char* __lsan_default_suppressions() {
    static const std::string text = [] {
        std::ifstream in(std::string(KALBRO_TEST_DATA) + "/ui/window_lsan.supp");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return text.c_str();
}

namespace kalbro::ui::window::testing {

std::string SuppressionFile() { return std::string(KALBRO_TEST_DATA) + "/ui/window_lsan.supp"; }

void StartSession() {
    if (QApplication::instance() != nullptr) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static std::string runtime = [] {
        char pattern[] = "/tmp/kalbro_window_XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made != nullptr ? made : "/tmp");
    }();
    // The folder goes with the test program; a forked child leaves it to its parent.
    static const struct RuntimeFolder {
        pid_t owner = ::getpid();
        ~RuntimeFolder() {
            if (::getpid() != owner || runtime == "/tmp") return;
            std::error_code ec;
            std::filesystem::remove_all(runtime, ec);
        }
    } folder;
    (void)folder;
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    WiSetTestMetrics(7.0f, 21.0f, 0.6f);
    static int argc = 1;
    static char name[] = "window_test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

MenuItem* FreshMainWindow() {
    StartSession();
    if (QWidget* old = WiHandleWidget(MainWindow().mainWindow)) delete old;
    MainWindow() = MainWindowState{};
    Metrics().controlIdentifier = 10000;
    Dialogs() = DialogState{};
    KxItemTreeReset();
    ConditionStateReset();
    MenuItem* root = KxItemTreeStart();
    (void)root;
    // Messages reach the front end as in the program, after its message start.
    KxMsgStart("KALBRO", MsgBox::Unowned());
    WiStart("KALBRO");
    WiMainChildren();
    return ItemTree().mainWindow;
}

MenuItem* ReadDescription(const std::string& text) {
    const std::string path = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/probe.mnu";
    std::ofstream(path) << text;
    MenuItem* bar = KxReadMenuFile(ItemTree().mainWindow, path);
    ItemTree().menuBar = bar;
    KxCollectConds();
    return bar;
}

QPointer<QTimer> OnNextModal(std::function<void(QWidget*)> action) {
    auto* timer = new QTimer();
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return;
        timer->stop();
        timer->deleteLater();
        action(modal);
        modal->close();
    });
    timer->start(10);
    return timer;
}

void SelectInFileDialog(QFileDialog* dialog, const QString& file) {
    // The dialog writes a chosen name into its name field only while that field has no focus
    // (it keeps what a user is typing); a dialog that has come up already gave it the focus.
    if (QWidget* focused = dialog->focusWidget()) focused->clearFocus();
    dialog->selectFile(file);
}

QWidget* Child(QWidget* parent, const std::string& name) {
    return parent != nullptr ? parent->findChild<QWidget*>(QString::fromStdString(name)) : nullptr;
}

}  // namespace kalbro::ui::window::testing
