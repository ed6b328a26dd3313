/*
 * Runs the command panel, turning typed lines, picked alternatives and button clicks into
 * line-mode input. These sources end in WiCommandLine, which executes one line and hands the next
 * prompt to WiShowPrompt, where the label and the alternatives are renewed. Widgets are made on
 * first need and found again through the handles in the main window's state. That state, the
 * line-mode state and a refilling flag are shared by the routines; the flag keeps changes made by
 * the program from being taken for a user's choice.
 */
#include "ui/window/command_panel.h"

#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>

#include "support/text_handling.h"
#include "ui/arguments/command_line.h"
#include "ui/item_tree/item_conditions.h"
#include "ui/command_loop/journal.h"
#include "ui/command_loop/line_mode.h"
#include "ui/session/print_view.h"
#include "ui/window/common_dialogs.h"
#include "ui/window/control_helpers.h"
#include "ui/window/graphics_area.h"
#include "ui/window/main_window.h"
#include "ui/window/window_fonts.h"
#include "ui/window/window_handles.h"

namespace kalbro::ui::window {

namespace {

// True while the program itself changes the list. Clearing a list can send itemSelectionChanged,
// and AlternativeChosen would otherwise take that for a click.
bool& Refilling() {
    static bool on = false;
    return on;
}

// Null while there is no main window; the two create routines then do nothing and can be called
// again later.
QWidget* Client() {
    auto* main = qobject_cast<QMainWindow*>(WiHandleWidget(MainWindow().mainWindow));
    return main != nullptr ? main->centralWidget() : nullptr;
}

QPlainTextEdit* Field() { return qobject_cast<QPlainTextEdit*>(WiHandleWidget(MainWindow().commandField)); }
QListWidget* List() { return qobject_cast<QListWidget*>(WiHandleWidget(MainWindow().alternatives)); }

// No current item counts as the menu bar. Otherwise a command is under way: WiCommandLine opens
// the panel for it, and WiTogglePanel aborts it on closing.
bool AskingMenuBar() {
    MenuItem* asked = KxTtyCurrentItem();
    return asked == nullptr || asked == ItemTree().menuBar || asked->type == kMenuBar;
}

// The echo comes first, so whatever the command writes to the message area stands below it. The
// line must bring its own line end.
void EchoAndRun(const std::string& line, bool showPrompt) {
    WiMessageAppend(line);
    WiCommandLine(showPrompt, line);
}

// Called on every change of the text, but acts once the text ends in a line break, as after Enter
// at its end. The edit's "\n" is replaced by "\r\n": "abc\n" is run as "abc\r\n".
void FieldChanged() {
    QPlainTextEdit* field = Field();
    if (field == nullptr || !MainWindow().panelShown || WiGraphicsIsBusy()) return;
    const QString text = field->toPlainText();
    if (!text.endsWith(QLatin1Char('\n'))) return;
    std::string line = text.toStdString();
    line.pop_back();
    EchoAndRun(line + "\r\n", true);
}

void AlternativeChosen() {
    QListWidget* list = List();
    if (list == nullptr || Refilling() || WiGraphicsIsBusy()) return;
    QListWidgetItem* item = list->currentItem();
    // The signal also comes when a selection is taken away, while the current item can remain;
    // such an item is not run.
    if (item == nullptr || !item->isSelected()) return;
    const std::string text = item->text().toStdString();
    if (text == kAlternativesSeparator) {
        // The separator is not a command. Its selection is removed so that a later click on it is
        // again a change, and the flag keeps this removal from coming back here.
        Refilling() = true;
        list->clearSelection();
        list->setCurrentRow(-1);
        Refilling() = false;
        if (QPlainTextEdit* field = Field()) field->setFocus();
        return;
    }
    EchoAndRun(text + "\r\n", true);
}

}  // namespace

// The order is that of the handles in commandButtons, which must have room for one per row. The
// text on a button and the line it runs may differ: "//" sends ":". The two help rows leave the
// shown prompt and alternatives as they are.
const std::vector<CommandButton>& CommandButtons() {
    static const std::vector<CommandButton> table{
        {983, "..", "Abort current command", "..", true},
        {984, "#", "Insert new command", "#", true},
        {985, "//", "Select current default", ":", true},
        {986, ";", "Select default repeatedly", ";", true},
        {987, "?", "Simple help", "?", false},
        {988, "??", "Extended help", "??", false},
        {989, "@", "Read current command input file", "@", true},
        {990, "@1", "Read one line from file", "@ 1", true},
    };
    return table;
}

std::string WiCommandFileLine(std::string_view path) {
    // The journal's quoting doubles apostrophes; a name it would leave bare is quoted all the same.
    std::string quoted = KxJnlQuoteValue(path);
    // A name returned bare gets its quotes here: plot.jnl gives @ 'plot.jnl', while a'b.jnl,
    // quoted already, gives @ 'a''b.jnl'.
    if (quoted.empty() || quoted.front() != '\'') quoted = "'" + quoted + "'";
    return "@ " + quoted;
}

std::vector<std::string> WiArrangeAlternatives(std::vector<std::string> alternatives) {
    for (std::size_t k = 0; k < alternatives.size(); ++k) {
        const std::string& a = alternatives[k];
        if (a.size() >= 4 && support::SameTextNoCase(std::string_view(a).substr(0, 4), "EXIT")) {
            // A copy is needed, because the reference into the vector does not survive the erase.
            std::string exit = a;
            alternatives.erase(alternatives.begin() + static_cast<std::ptrdiff_t>(k));
            alternatives.push_back(kAlternativesSeparator);
            alternatives.push_back(exit);
            // Without leaving here the loop would come to the moved entry at the end and move it
            // again. EXIT, A, B becomes A, B, separator, EXIT; a second entry starting with EXIT
            // stays in place.
            break;
        }
    }
    return alternatives;
}

// Does nothing once the field exists, so callers need not check before calling it.
void WiCreateCommandField() {
    MainWindowState& s = MainWindow();
    QWidget* client = Client();
    if (client == nullptr || s.commandField != 0) return;
    auto* label = new QLabel(QStringLiteral("#"), client);
    label->setObjectName(QStringLiteral("ctl%1").arg(kPromptId));
    label->setTextFormat(Qt::PlainText);
    label->setFont(WiFixedFont());
    label->hide();
    s.promptLabel = WiHandleAdd(label);
    auto* field = new QPlainTextEdit(client);
    field->setObjectName(QStringLiteral("ctl%1").arg(kCommandFieldId));
    field->setFont(WiFixedFont());
    field->setLineWrapMode(QPlainTextEdit::NoWrap);
    field->hide();
    s.commandField = WiHandleAdd(field);
    QObject::connect(field, &QPlainTextEdit::textChanged, [] { FieldChanged(); });
}

void WiCreateAlternatives() {
    MainWindowState& s = MainWindow();
    QWidget* client = Client();
    if (client == nullptr || s.alternatives != 0) return;
    auto* list = new QListWidget(client);
    list->setObjectName(QStringLiteral("KxAlternatives"));
    list->setWindowTitle(QString::fromLatin1(kAlternativesTitle));
    list->setFont(WiFixedFont());
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->hide();
    s.alternatives = WiHandleAdd(list);
    QObject::connect(list, &QListWidget::itemSelectionChanged, [] { AlternativeChosen(); });
    // Counts along with the table, so handle k belongs to row k of CommandButtons.
    std::size_t k = 0;
    for (const CommandButton& b : CommandButtons()) {
        auto* button = new QPushButton(QString::fromLatin1(b.text), client);
        button->setObjectName(QStringLiteral("ctl%1").arg(b.id));
        button->setFont(WiVariableFont());
        button->setAutoDefault(false);
        WiTipAdd(button, b.tip);
        button->hide();
        const int id = b.id;
        QObject::connect(button, &QPushButton::clicked, [id] { WiCommandButton(id); });
        s.commandButtons[k++] = WiHandleAdd(button);
    }
}

// Works on buttons that exist already; a handle without a push button is passed over. Clicks are
// ignored while the graphics area is busy.
void WiConnectPanelButtons() {
    const MainWindowState& s = MainWindow();
    auto connect = [](std::uintptr_t handle, void (*routine)()) {
        if (auto* b = qobject_cast<QPushButton*>(WiHandleWidget(handle)))
            QObject::connect(b, &QPushButton::clicked, [routine] {
                if (!WiGraphicsIsBusy()) routine();
            });
    };
    connect(s.toolbarButtons[0], &WiTogglePanel);
    connect(s.toolbarButtons[2], &WiOpenCommandFile);
    connect(s.toolbarButtons[3], &WiCloseCommandFile);
}

void WiShowPrompt(const std::string& prompt) {
    MainWindowState& s = MainWindow();
    if (auto* label = qobject_cast<QLabel*>(WiHandleWidget(s.promptLabel)))
        label->setText(QString::fromStdString(prompt));
    if (QListWidget* list = List()) {
        // The flag covers the clearing and the refill, both of which may change the selection.
        Refilling() = true;
        list->clear();
        s.alternativesShown = WiArrangeAlternatives(KxTtyPromptAlternatives());
        for (const std::string& a : s.alternativesShown) WiListAddText(list, a);
        Refilling() = false;
    }
    // A command file was opened or closed since the state was noted, so the window is laid out and
    // painted anew.
    if ((KxCifIsOpen() != 0) != s.commandFileOpen) {
        WiLayout();
        if (QWidget* main = WiHandleWidget(s.mainWindow)) main->update();
    }
}

// Runs the line, then renews the panel and empties the field. Line mode may ask for more input
// after a line run from a dialog; with showPrompt the panel then opens by itself.
void WiCommandLine(bool showPrompt, const std::string& line) {
    MainWindowState& s = MainWindow();
    LineModeState& lm = LineMode();
    std::string text = line;
    // A pending interrupt takes the place of the line: the abort ".." is run and the given line is
    // dropped.
    if (lm.interrupt) {
        text = "..\r\n";
        lm.interrupt = false;
    }
    // A new command: the print window's Stop state goes.
    KxPrintReset();
    // A count rather than a flag, so that a line run from within another leaves it above zero
    // until the outer one has ended.
    ++lm.commandField;
    std::string prompt = KxTtyExecLine(text);
    --lm.commandField;
    // An interrupt raised during the run is spent with it and does not abort the next line.
    lm.interrupt = false;
    if (prompt.empty()) prompt = " ";
    if ((KxCifIsOpen() != 0) != s.commandFileOpen) WiLayout();
    if (showPrompt) {
        if (s.panelShown) {
            WiShowPrompt(prompt);
        } else if (!AskingMenuBar()) {
            WiCreateCommandField();
            WiCreateAlternatives();
            // Set before the layout, so that the layout finds the panel open.
            s.panelShown = true;
            WiLayout();
            WiShowPrompt(prompt);
        }
    }
    if (QPlainTextEdit* field = Field()) {
        // This can run from within FieldChanged; blocking the signal keeps the clearing from
        // entering it again.
        field->blockSignals(true);
        field->clear();
        field->blockSignals(false);
        if (!lm.noFocus) field->setFocus();
    }
    // The wish to leave the focus alone holds for one line.
    lm.noFocus = false;
}

// Opens or closes the panel. Closing during a command aborts it first; as the panel then counts as
// closed, WiCommandLine opens it again if line mode still asks something other than the menu bar.
void WiTogglePanel() {
    MainWindowState& s = MainWindow();
    std::string prompt;
    if (s.panelShown) {
        prompt = KxTtyPromptText();
        s.panelShown = false;
        if (!AskingMenuBar()) {
            WiMessageAppend("..\r\n");
            WiCommandLine(true, "..\r\n");
            // The abort has changed what line mode asks, so the prompt is fetched again.
            prompt = KxTtyPromptText();
        }
    } else {
        prompt = KxTtyPromptText();
        s.panelShown = true;
    }
    WiCreateCommandField();
    WiCreateAlternatives();
    WiShowPrompt(prompt.empty() ? " " : prompt);
    WiLayout();
    if (QWidget* main = WiHandleWidget(s.mainWindow)) main->update();
}

// Starts in the folder of the last chosen command file, or else in the journal's. Cancelling
// changes nothing.
void WiOpenCommandFile() {
    MainWindowState& s = MainWindow();
    std::string folder = s.lastCommandFolder;
    if (folder.empty()) {
        if (auto dir = GetPathDir(Journal().path.c_str())) folder = *dir;
    }
    const FileChoice choice = WiOpenFileDialog(s.mainWindow, kCommandFileTitle, kCommandFileFilter, folder, "",
                                               kCommandFileExtension, true, true);
    if (!choice.path) return;
    if (auto dir = GetPathDir(choice.path->c_str())) s.lastCommandFolder = *dir;
    // Goes straight to WiCommandLine, so this line is not echoed to the message area as typed ones
    // are.
    WiCommandLine(true, WiCommandFileLine(*choice.path) + "\r\n");
}

void WiCloseCommandFile() { EchoAndRun("@..\r\n", true); }

void WiCommandButton(int id) {
    if (!MainWindow().panelShown || WiGraphicsIsBusy()) return;
    for (const CommandButton& b : CommandButtons()) {
        if (b.id != id) continue;
        if (id == 990) {
            // Line mode reads "@ 1" as a file named 1: one line of the open file is "@" alone
            // with a line count of one.
            WiMessageAppend(std::string(b.line) + "\r\n");
            // Set before the command runs, as the limit applies to the reading that "@" starts.
            LineMode().linesToRead = 1;
            WiCommandLine(b.showPrompt, "@\r\n");
            return;
        }
        EchoAndRun(std::string(b.line) + "\r\n", b.showPrompt);
    }
}

}  // namespace kalbro::ui::window
