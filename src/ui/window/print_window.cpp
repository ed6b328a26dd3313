/*
 * Keeps numbered text output windows, writes lines into them and prints their text on a printer or
 * into a PDF file. Callers hold a number, not a pointer: Find turns it into the record in the
 * shared TextWindowState, and Make builds the Qt frame and edit for that record when it has none.
 * Buttons are collected with WiAddButton first and taken over by the next WiTextWindowNew.
 * WiTextAppend puts a line both into the edit and into the record's full text, which Print All and
 * the hardcopy entry hand to WiHardcopy. The print window is one of them.
 */
#include "ui/window/print_window.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "support/text_handling.h"
#include "ui/arguments/command_line.h"
#include "ui/session/environment_state.h"
#include "ui/messages/messages.h"
#include "ui/session/print_view.h"
#include "ui/window/control_helpers.h"
#include "ui/window/main_window.h"
#include "ui/window/window_fonts.h"
#include "ui/window/window_handles.h"

namespace kalbro::ui::window {

namespace {

struct PendingButton {
    std::string label;
    std::string tip;
    TextWindowAction action = nullptr;
};

// The record outlives its widgets. The QPointers turn null when Qt destroys the frame, for
// instance together with its owner, and that null tells Make to build the widgets again from what
// is kept here.
struct TextWindow {
    std::string title, caption, icon;
    std::uintptr_t owner = 0;
    QPointer<QWidget> frame;
    QPointer<QPlainTextEdit> edit;
    std::vector<PendingButton> buttons;
    // Everything appended since the window was made or cleared: the edit keeps only its last
    // characters within its limit, a hardcopy of all text prints this whole.
    std::string whole;
    // The width and height count characters and lines, not pixels; CharacterSize converts them.
    int limit = 0, width = 80, height = 24;
    bool keepLimit = true;
    // The rectangle has a meaning only while this is true; until the first close PlaceFrame
    // chooses the spot.
    bool rectKnown = false;
    QRect rect;
};

// Records are appended and not removed singly, so a number keeps its meaning until
// WiTextWindowsReset. Numbers start at 1, which leaves 0 free to mean that there is no print
// window yet.
struct TextWindowState {
    std::vector<TextWindow> windows;  // number k is windows[k - 1]
    std::vector<PendingButton> pending;
    int printWindow = 0;
};

TextWindowState& TextWindows() {
    static TextWindowState state;
    return state;
}

// Zero, negative numbers and numbers past the end give null, so callers may pass an unchecked
// number. The pointer must not be kept across WiTextWindowNew, because a growing vector can move
// its records.
TextWindow* Find(int window) {
    auto& w = TextWindows().windows;
    if (window < 1 || window > static_cast<int>(w.size())) return nullptr;
    return &w[static_cast<std::size_t>(window - 1)];
}

// The frame remembers its rectangle when it is closed, so it can be made again there.
class TextFrame : public QWidget {
public:
    TextFrame(QWidget* owner, int number) : QWidget(owner, Qt::Window), number_(number) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        if (TextWindow* w = Find(number_)) {
            // geometry() leaves out the window manager's border, which matches the setGeometry
            // call in Make; with frameGeometry() a remade window would come out shifted and
            // larger.
            w->rect = geometry();
            w->rectKnown = true;
        }
        QWidget::closeEvent(event);
    }

private:
    int number_;
};

// The size of a text window of its character width and height.
QSize CharacterSize(const TextWindow& w) {
    const QFontMetrics m(WiFixedFont());
    return {m.horizontalAdvance(QLatin1Char('M')) * w.width + 30,
            m.lineSpacing() * w.height + (w.buttons.empty() ? 10 : 45)};
}

// An empty rectangle overlaps nothing, which is how a hidden main window or menu bar drops out of
// the placement. Rectangles that merely touch do not overlap either.
bool Overlap(const Rect& a, const Rect& b) {
    return a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0 && a.x < b.x + b.width && b.x < a.x + a.width &&
           a.y < b.y + b.height && b.y < a.y + a.height;
}

Rect ScreenRect(const QWidget* w) {
    if (w == nullptr || !w->isVisible()) return {};
    const QPoint at = w->mapToGlobal(QPoint(0, 0));
    return {at.x(), at.y(), w->width(), w->height()};
}

// The main window's frame and its menu bar on the screen (none while it is not shown), and the
// margins its frame adds round its client area (left, top, right, bottom), which a text window's
// frame is taken to add too.
struct MainPlace {
    Rect frame, menuBar;
    int left = 0, top = 0, right = 0, bottom = 0;
};
MainPlace MainRects() {
    MainPlace p;
    auto* window = qobject_cast<QMainWindow*>(WiHandleWidget(MainWindow().mainWindow));
    // The empty rectangles and zero margins returned here leave the desktop alone to decide the
    // place.
    if (window == nullptr || !window->isVisible()) return p;
    const QRect f = window->frameGeometry();
    const QRect g = window->geometry();
    p.frame = {f.x(), f.y(), f.width(), f.height()};
    p.menuBar = ScreenRect(window->menuBar());
    // Each margin is the gap between the outer frame and the client area. A frame at x 100 and 808
    // wide round a client area at x 104 and 800 wide gives left 4 and right 100 + 808 - 104 - 800
    // = 4.
    p.left = g.x() - f.x();
    p.top = g.y() - f.y();
    p.right = f.x() + f.width() - g.x() - g.width();
    p.bottom = f.y() + f.height() - g.y() - g.height();
    return p;
}

// Places a frame whose client area has the size above `stacked` pixels of text windows at the
// desktop's bottom.
void PlaceFrame(QWidget* frame, QSize size, int stacked) {
    // The placement works on outer sizes while setGeometry expects the client area, so the margins
    // are added before the call and taken off again after it.
    const MainPlace m = MainRects();
    const Rect r = WiTextWindowPlace(WiDesktopRect(), size.width() + m.left + m.right, size.height() + m.top + m.bottom,
                                     stacked, m.frame, m.menuBar);
    frame->setGeometry(r.x + m.left, r.y + m.top, std::max(r.width - m.left - m.right, 1),
                       std::max(r.height - m.top - m.bottom, 1));
}

// What the shown text windows other than `except` take at the desktop's bottom.
int StackedHeight(const TextWindow* except) {
    int stacked = 0;
    for (const TextWindow& w : TextWindows().windows)
        if (&w != except && w.frame != nullptr && !w.frame->isHidden()) stacked += w.frame->frameGeometry().height();
    return stacked;
}

bool Make(int number) {
    TextWindow* w = Find(number);
    if (w == nullptr) return false;
    // A closed frame still counts as present, since closing merely hides it (WA_DeleteOnClose is
    // off below).
    if (w->frame != nullptr) return true;
    QWidget* owner = WiHandleWidget(w->owner);
    auto* frame = new TextFrame(owner, number);
    frame->setObjectName(QStringLiteral("KxTextWindow%1").arg(number));
    frame->setWindowTitle(QString::fromStdString(w->title));
    frame->setAttribute(Qt::WA_DeleteOnClose, false);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(3, 3, 3, 3);
    auto* edit = new QPlainTextEdit(frame);
    edit->setObjectName(QStringLiteral("KxTextEdit"));
    edit->setReadOnly(true);
    edit->setFont(WiFixedFont());
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, QColor(192, 192, 192));
    edit->setPalette(p);
    column->addWidget(edit, 1);
    if (!w->buttons.empty()) {
        auto* row = new QHBoxLayout();
        for (std::size_t k = 0; k < w->buttons.size(); ++k) {
            const PendingButton& b = w->buttons[k];
            auto* button = new QPushButton(QString::fromStdString(b.label), frame);
            button->setObjectName(QStringLiteral("KxTextButton%1").arg(1000 + static_cast<int>(k)));
            button->setFont(WiVariableFont());
            button->setAutoDefault(false);
            WiTipAdd(button, b.tip);
            // The handler gets copies of the action and the number. A reference to the button or
            // its record could dangle once the vector of windows grows.
            const TextWindowAction action = b.action;
            QObject::connect(button, &QPushButton::clicked, [action, number] { action(number); });
            row->addWidget(button);
        }
        row->addStretch(1);
        column->addLayout(row);
    }
    if (w->rectKnown)
        frame->setGeometry(w->rect);
    else
        PlaceFrame(frame, CharacterSize(*w), StackedHeight(w));
    w->frame = frame;
    w->edit = edit;
    return true;
}

// ---- the print window's buttons ----

void ClearAction(int window) {
    // Both copies of the text must go, or Print All would still print what was cleared from the
    // edit.
    if (QPlainTextEdit* e = WiTextWindowEdit(window)) e->clear();
    if (TextWindow* w = Find(window)) w->whole.clear();
}

// All text of the window from its first line, also what its edit no longer shows.
std::string WholeText(int window) {
    TextWindow* w = Find(window);
    return w != nullptr ? w->whole : std::string();
}

void StopAction(int) { Printing().stopPressed = true; }

void PrintAllAction(int window) { WiHardcopy(window, WholeText(window)); }

void PrintSelectedAction(int window) {
    if (auto text = WiEditSelection(WiTextWindowEdit(window))) WiHardcopy(window, *text);
}

void Warn(const std::string& text) {
    KxMsgAppend(text + "\n");
    KxMsgShow(kMsgWarning, MsgBox::None());
}

// Carriage returns are dropped wherever they stand, and the last line needs no line end.
// "a\r\n\nb" gives "a", "" and "b", "a\n" gives just "a", and an empty text gives no lines at all.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string current;
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n') {
            lines.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) lines.push_back(current);
    return lines;
}

}  // namespace

// The printer of the profile: "name,driver,port"; none when the entry is missing or incomplete.
std::optional<std::string> WiProfilePrinter() {
    auto file = ProgramProfileFile();
    if (!file) return std::nullopt;
    auto entry = ProfileValue("windows", "device", file->c_str());
    if (!entry) return std::nullopt;
    const std::size_t comma = entry->find(',');
    // The name must be followed by a comma: "lp1,drv,port" gives "lp1", while "lp1" alone or
    // ",drv,port" counts as incomplete.
    if (comma == std::string::npos || comma == 0) return std::nullopt;
    return entry->substr(0, comma);
}

void WiAddButton(const std::string& label, const std::string& tip, TextWindowAction action) {
    auto& pending = TextWindows().pending;
    if (label.empty() || action == nullptr || pending.size() >= 10) return;
    pending.push_back({label, tip, action});
}

int WiTextWindowNew(std::uintptr_t owner, const std::string& title, const std::string& caption, const std::string& icon,
                    int width, int height, int style, int limit) {
    (void)style;
    TextWindowState& s = TextWindows();
    // Closed windows count towards the limit too, because their records stay.
    if (s.windows.size() >= static_cast<std::size_t>(kTextWindowLimit)) return 0;
    TextWindow w;
    w.title = title;
    w.caption = caption;
    w.icon = icon;
    w.owner = owner;
    w.width = width > 0 ? width : 80;
    w.height = height > 0 ? height : 24;
    w.limit = limit;
    w.buttons = std::move(s.pending);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly; the next window
    // must not inherit these buttons.
    s.pending.clear();
    s.windows.push_back(std::move(w));
    const int number = static_cast<int>(s.windows.size());
    if (!Make(number)) return 0;
    return number;
}

int WiTextAppend(int window, std::string_view text) {
    TextWindow* w = Find(window);
    if (w == nullptr || !Make(window)) return 0;
    std::string line(text);
    if (line.empty() || line.back() != '\n') line += '\n';
    // The window is shown (made again when its frame was closed) before the text goes in.
    if (w->frame->isHidden()) w->frame->show();
    w->whole += line;
    WiEditAppend(w->edit, line, w->keepLimit ? w->limit : 0);
    return 1;
}

void WiSetTitle(int window, const std::string& title, const std::string& caption) {
    TextWindow* w = Find(window);
    if (w == nullptr) return;
    // The record is updated even without a frame, as Make and WiHardcopy take the title from it.
    w->title = title;
    w->caption = caption;
    if (w->frame != nullptr) w->frame->setWindowTitle(QString::fromStdString(title));
}

QWidget* WiTextWindowFrame(int window) {
    TextWindow* w = Find(window);
    return w != nullptr ? w->frame.data() : nullptr;
}

QPlainTextEdit* WiTextWindowEdit(int window) {
    TextWindow* w = Find(window);
    return w != nullptr ? w->edit.data() : nullptr;
}

void WiTextWindowsReset() {
    // Deleting a frame also deletes its edit and buttons, which are its children. This comes
    // before the records are dropped, since they hold the pointers to the frames.
    for (TextWindow& w : TextWindows().windows) delete w.frame.data();
    TextWindows() = TextWindowState{};
}

void WiStackTextWindows() {
    int stacked = 0;
    for (TextWindow& w : TextWindows().windows) {
        if (w.frame == nullptr || w.frame->isHidden()) continue;
        // Windows are stacked in the order of their numbers, the lowest number at the bottom. The
        // size is computed afresh, so one changed by hand is lost.
        const QSize size = CharacterSize(w);
        PlaceFrame(w.frame, size, stacked);
        stacked += w.frame->frameGeometry().height();
    }
}

Rect WiTextWindowPlace(const Rect& desktop, int width, int height, int stacked, const Rect& mainWindow,
                       const Rect& menuBar) {
    const int gap = Metrics().horizontalGap;
    // On a desktop 1080 high, a window 400 high goes to y 680 with nothing stacked and to y 280
    // above 400 stacked pixels.
    Rect r{desktop.x, desktop.y + desktop.height - stacked - height, width, height};
    r = WiFitToDesktop(r, desktop);
    if (Overlap(r, mainWindow)) {
        const int right = mainWindow.x + mainWindow.width + gap;
        if (right + r.width <= desktop.x + desktop.width) r.x = right;
    }
    // This check comes last because a move to the right may already have cleared the menu bar.
    // With the bar ending at y 60 on a desktop 1080 high, a height of 1050 is cut to 1020, while
    // 400 stays as it is.
    if (Overlap(r, menuBar)) {
        const int below = menuBar.y + menuBar.height;
        r.height = std::max(1, std::min(r.height, desktop.y + desktop.height - below));
        r.y = below;
    }
    return r;
}

int WiPrintWindow(const std::string& programName, std::uintptr_t owner) {
    TextWindowState& s = TextWindows();
    const std::string title = programName + "    Print";
    // An existing print window is reused under its new title, so the four buttons are added just
    // once for it.
    if (s.printWindow != 0) {
        WiSetTitle(s.printWindow, title, title);
        return s.printWindow;
    }
    WiAddButton(" Clear ", "Remove all text from window", &ClearAction);
    WiAddButton(" Stop ", "Stop adding text to window", &StopAction);
    WiAddButton(" Print All ", "Hardcopy of all text", &PrintAllAction);
    WiAddButton(" Print Selected ", "Hardcopy of selected text", &PrintSelectedAction);
    s.printWindow = WiTextWindowNew(owner, title, title, "PRINTWIN", 80, 24, 0, kPrintWindowLimit);
    return s.printWindow;
}

int WiPrintWindowNumber() { return TextWindows().printWindow; }

std::optional<std::string> NextFreePrintFile() {
    std::string program = Environment().programName;
    if (support::TrimBlank(program).empty()) program = "kalbro";
    program = std::string(support::TrimBlank(program));
    for (int n = 1; n <= 999; ++n) {
        char number[8];
        std::snprintf(number, sizeof number, "%03d", n);
        const std::string name = program + "_print_" + number + ".pdf";
        // O_EXCL makes the test for a free name and its creation one step; a separate existence
        // test would let two processes choose the same name.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd >= 0) {
            ::close(fd);
            return name;
        }
        // A taken name leads on to the next number. Other errors, such as a folder without write
        // permission, would meet the following numbers as well, so the search ends.
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

int WiHardcopy(int window, std::string_view text) {
    TextWindow* w = Find(window);
    const std::vector<std::string> lines = SplitLines(text);
    if (lines.empty()) return 0;
    const std::string title = w != nullptr && !w->title.empty() ? w->title : "Hardcopy";
    QPrinter printer(QPrinter::HighResolution);
    std::string file;
    if (auto name = WiProfilePrinter()) {
        printer.setPrinterName(QString::fromStdString(*name));
        if (!printer.isValid()) {
            Warn("WARNING: The hardcopy could not be printed on " + *name);
            return -1;
        }
    } else {
        auto next = NextFreePrintFile();
        if (!next) {
            std::string program(support::TrimBlank(Environment().programName));
            if (program.empty()) program = "kalbro";
            Warn("WARNING: The hardcopy could not be written: no file " + program +
                 "_print_NNN.pdf can be made in the working folder");
            return -1;
        }
        file = *next;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(file));
    }
    printer.setDocName(QString::fromStdString(title));
    printer.setCreator(QString::fromStdString(title));
    QPainter painter;
    bool ok = painter.begin(&printer);
    if (ok) {
        QFont font = WiFixedFont();
        font.setPointSize(9);
        painter.setFont(font);
        // The metrics are taken for the printer, not the screen, because row positions are in
        // printer pixels at its high resolution.
        const QFontMetrics m(painter.font(), &printer);
        const int step = m.height() + m.leading();
        const int pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
        // A page 13200 pixels high with a step of 150 holds 88 rows. Both limits of 1 guard
        // against a division by zero and a page that takes no row.
        const int perPage = std::max(1, pageHeight / std::max(1, step));
        int row = 0;
        for (const std::string& line : lines) {
            // The page is turned just before a line that needs the room, so a text that exactly
            // fills a page leaves no blank page behind it.
            if (row == perPage) {
                if (!printer.newPage()) {
                    ok = false;
                    break;
                }
                row = 0;
            }
            // drawText takes the baseline, so the ascent is added to keep the first row from being
            // cut off at the top.
            painter.drawText(0, row * step + m.ascent(), QString::fromStdString(line));
            ++row;
        }
        // Ending the painter completes the output, so it must come before the file's size is
        // looked at, and it is done after a failed page change too.
        if (!painter.end()) ok = false;
    }
    std::error_code ec;
    // NextFreePrintFile has already created the file empty; a size of 0 therefore shows that no
    // output reached it.
    if (ok && !file.empty() && std::filesystem::file_size(file, ec) == 0) ok = false;
    if (!ok) {
        // Removing the file frees its number again and leaves no broken PDF behind.
        if (!file.empty()) std::filesystem::remove(file, ec);
        Warn("WARNING: The hardcopy could not be written: " + (file.empty() ? title : file));
        return -1;
    }
    // The user learns where the hardcopy went.
    KxMsgAppend((file.empty() ? "Printed on " + *WiProfilePrinter() : "Printed to " + file) + "\n");
    KxMsgShow(kMsgInformation, MsgBox::None());
    return 1;
}

int WiPrintMakeEntry(const std::string& programName) {
    return WiPrintWindow(programName, MainWindow().mainWindow) != 0 ? 1 : 0;
}

int WiPrintAppendEntry(const std::string& text) {
    const int window = TextWindows().printWindow;
    return window != 0 ? WiTextAppend(window, text) : 0;
}

int WiPrintHardcopyEntry() {
    const int window = TextWindows().printWindow;
    // Without a print window the number is 0, for which the edit is null, so this one test covers
    // both a missing window and a missing edit.
    if (WiTextWindowEdit(window) == nullptr) return 0;
    return WiHardcopy(window, WholeText(window));
}

}  // namespace kalbro::ui::window
