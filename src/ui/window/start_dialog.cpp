/*
 * Runs the start step before the application: it settles the file values and then opens the
 * journal. Values from the command line go through the line mode step; otherwise a modal dialog is
 * built from the item tree in StartStep() and its OK and Cancel buttons are rewired to end it.
 * Cancel ends the program, while OK leads on to OpenJournalOrEnd.
 */
#include "ui/window/start_dialog.h"

#include <QDialog>
#include <QPushButton>

#include "ui/command_loop/callback_dispatch.h"
#include "ui/arguments/command_line.h"
#include "ui/session/environment_state.h"
#include "ui/command_loop/journal.h"
#include "ui/messages/messages.h"
#include "ui/command_loop/program_entry.h"
#include "ui/command_loop/start_step.h"
#include "ui/window/dialog_window.h"
#include "ui/window/main_window.h"
#include "ui/window/window_handles.h"

namespace kalbro::ui::window {

namespace {

void Abort() {
    KxMsgAppend("Program aborted");
    KxMsgShow(kMsgError, MsgBox::Unowned());
    KxTerminate(0);
}

bool FileValuesGiven() {
    // One of the three names is enough to skip the dialog.
    for (const char* name : {"PREFIX", "NAME", "STATUS"})
        if (IsArgGiven(name) != 0) return true;
    return false;
}

void OpenJournalOrEnd() {
    // A journal that cannot be opened ends the run as a failure, after its message.
    if (KxJnlOpen(StartStep().startItem) == 0) KxTerminate(1);
}

}  // namespace

int KxCreateJnlDbs() {
    StartStepState& s = StartStep();
    if (s.dialog == nullptr) return 0;
    if (s.ok == nullptr || s.cancel == nullptr) {
        KxMsgAppend("FATAL ERROR found in KxCreateJnlDbs\n");
        KxMsgAppend("QuelmJnl/Dbs dialog box has not been initialized");
        KxMsgShow(kMsgError, MsgBox::Unowned());
        Abort();
        return 1;
    }
    if (FileValuesGiven()) {
        // The values of the command line answer the dialog as line mode answers it.
        const int step = KxTtyJnlDbsRun();
        if (step == 0) KxTerminate(0);
        if (step == -2) KxTerminate(1);
        if (step == 1) OpenJournalOrEnd();
        return 0;
    }
    s.active = true;
    QDialog dialog(WiHandleWidget(MainWindow().mainWindow));
    dialog.setObjectName(QStringLiteral("KXSTARTUP"));
    dialog.setWindowTitle(QString::fromStdString(Environment().programName));
    const std::uintptr_t handle = WiHandleAdd(&dialog);
    WiDialogBuildOn(s.dialog, handle);
    auto buttonOf = [](MenuItem* item) { return qobject_cast<QPushButton*>(WiHandleWidget(item->widgetWindow)); };
    bool cancelled = false;
    if (QPushButton* ok = buttonOf(s.ok)) {
        // Existing click handlers are removed first, so that a click runs just the handler
        // connected below.
        QObject::disconnect(ok, &QPushButton::clicked, nullptr, nullptr);
        QObject::connect(ok, &QPushButton::clicked, &dialog, [&] {
            // The controls are read into their items before the callback runs, so that it sees
            // what the user typed.
            for (MenuItem* c = s.dialog->child; c != nullptr; c = c->next)
                if (c->slots.readWidget != nullptr && c->widgetWindow != 0) c->slots.readWidget(c);
            const bool callback = s.ok->cbkAcc || s.ok->cbkUpd;
            // A nonzero result from the activation keeps the dialog open; without a callback OK
            // closes it at once.
            if (!callback || KxItemActivate(0, s.ok) == 0) dialog.accept();
        });
    }
    if (QPushButton* cancel = buttonOf(s.cancel)) {
        QObject::disconnect(cancel, &QPushButton::clicked, nullptr, nullptr);
        QObject::connect(cancel, &QPushButton::clicked, &dialog, [&] {
            cancelled = true;
            dialog.reject();
        });
    }
    if (QWidget* main = WiHandleWidget(MainWindow().mainWindow))
        dialog.move(main->geometry().center() - dialog.rect().center());
    const int result = dialog.exec();
    s.active = false;
    // The dialog is a local object and is gone after the return, so its item must not keep the
    // handle.
    s.dialog->widgetWindow = 0;
    // Closing the dialog by its window frame also gives a result other than Accepted and ends the
    // program like Cancel.
    if (cancelled || result != QDialog::Accepted) KxTerminate(0);
    OpenJournalOrEnd();
    return 0;
}

}  // namespace kalbro::ui::window
