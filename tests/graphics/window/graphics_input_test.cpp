// The requests for points of graphics mode driven as a user drives them, in the whole program
// under the offscreen platform on a panel model: every press, click and key goes in at the
// platform level (QTest on the QWindow, through QWindowSystemInterface), so that it passes the
// application's event filters as real input does. View > Zoom In with two clicks in the graphics
// area narrows the view round the rectangle, Zoom Out widens it, Pan moves it; Escape during a
// request cancels it, leaves the view alone, and the menus answer again. Every entry of the
// graphics-mode parts of the menu description is pressed: each one that asks for points ends
// after its points and, pressed again, after Escape.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QMainWindow>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/program_run.h"
#include "graphics/drawing/drawing.h"
#include "graphics/window/window_layer.h"
#include "support/text_handling.h"
#include "ui/item_tree/item_conditions.h"
#include "ui/item_tree/menu_item.h"
#include "ui/window/command_panel.h"
#include "ui/window/graphics_area.h"
#include "ui/window/main_window.h"
#include "ui/window/print_window.h"
#include "ui/window/scripted_run.h"
#include "ui/window/window_handles.h"

namespace kalbro::graphics::window {
namespace {

namespace pt = kalbro::application::program_test;
namespace uw = kalbro::ui::window;
using Step = std::function<bool()>;

// ---- input at the platform level ----

// A left click at the point of the widget, given to the native window that holds it.
void ClickAt(QWidget* w, QPoint at) {
    QWidget* top = w->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(top, at));
}

// Escape pressed in the native window of the widget's top-level window.
void EscapeIn(QWidget* w) { QTest::keyClick(w->window()->windowHandle(), Qt::Key_Escape); }

// A click on a push button that may start a request: given once the script's step has returned,
// since the request waits in a loop of its own until its points come.
void PressLater(QWidget* w, QPoint at, bool* done) {
    *done = false;
    QTimer::singleShot(0, [w, at, done] {
        ClickAt(w, at);
        *done = true;
    });
}
void PressLater(QPushButton* b, bool* done) { PressLater(b, b->rect().center(), done); }

QMainWindow* Main() { return qobject_cast<QMainWindow*>(uw::WiHandleWidget(uw::MainWindow().mainWindow)); }

// The text of a menu entry without its mnemonic mark and the "..." of an entry that opens a dialog.
QString Plain(QString text) {
    text.remove(QLatin1Char('&'));
    if (text.endsWith(QStringLiteral("..."))) text.chop(3);
    return text;
}

// The entry of the menu bar with the text, clicked where the bar shows it.
bool ClickMenuBar(const QString& text) {
    QMainWindow* main = Main();
    if (main == nullptr) return false;
    for (QAction* a : main->menuBar()->actions())
        if (Plain(a->text()) == text) {
            const QRect r = main->menuBar()->actionGeometry(a);
            if (r.isEmpty()) return false;
            ClickAt(main->menuBar(), r.center());
            return true;
        }
    return false;
}

QMenu* OpenPopup() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m != nullptr && m->isVisible()) return m;
    return nullptr;
}

QWidget* Area() { return WinWidget(1); }

QPoint AreaPoint(double fx, double fy) {
    QWidget* a = Area();
    return {static_cast<int>(fx * a->width()), static_cast<int>(fy * a->height())};
}

std::string Messages() {
    auto* area = qobject_cast<QPlainTextEdit*>(uw::WiHandleWidget(uw::MainWindow().messageArea));
    return area != nullptr ? area->toPlainText().toStdString() : std::string();
}

// The view window of the display (x from, to, y from, to), printed with a name.
void PrintView(const char* name) {
    std::array<float, 6> w{};
    drawing::DWWIND("GETtemp", w);
    std::printf("view %s %.6g %.6g %.6g %.6g\n", name, w[0], w[1], w[2], w[3]);
    std::fflush(stdout);
}

QPushButton* ViewButton(const std::string& label) {
    ui::MenuItem* dialog = uw::testing::OpenDialog("View");
    ui::MenuItem* b = dialog != nullptr ? uw::testing::FindItem(dialog, ui::kPushButton, label) : nullptr;
    auto* button = qobject_cast<QPushButton*>(uw::WiHandleWidget(b != nullptr ? b->widgetWindow : 0));
    return button != nullptr && button->isVisible() ? button : nullptr;
}

// The model: the panel transferred in line mode; graphics mode then draws it on the screen.
void MakeModel(const pt::RunFolder& folder) {
    ASSERT_TRUE(pt::CopyFile(pt::ExampleFile(), folder.File("PANEL.VQN")));
    const pt::ProgramResult line = pt::RunCommands(folder.Path(), "PTS", "NEW",
                                                   "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
                                                   "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Panel' ;\nEXIT\n");
    ASSERT_EQ(line.status, 0) << line.out << line.err;
}

// Runs the program on the model PTS with the steps in a child process that must end with status
// 0 within the seconds; gives what it printed.
std::string RunSession(const pt::RunFolder& folder, const std::vector<Step>& steps, unsigned seconds,
                       const std::string& status = "OLD") {
    EXPECT_EXIT(
        {
            alarm(seconds);
            if (std::freopen(folder.File("out.txt").c_str(), "w", stdout) == nullptr) std::_Exit(98);
            uw::testing::RunScripted(folder.Path(), {"/NAME=PTS", "/STATUS=" + status}, steps);
        },
        ::testing::ExitedWithCode(0), "");
    return pt::ReadFile(folder.File("out.txt"));
}

// The entry reached through the menu bar and its pull-downs by clicks, one level a turn.
Step Trigger(std::vector<QString> path) {
    return [path, level = std::make_shared<std::size_t>(0)]() mutable {
        if (*level == 0) {
            if (!ClickMenuBar(path[0])) return false;
            *level = 1;
            return false;
        }
        QMenu* menu = nullptr;  // the popup opened last
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMenu*>(w); m != nullptr && m->isVisible()) {
                for (QAction* a : m->actions())
                    if (Plain(a->text()) == path[*level]) menu = m;
            }
        if (menu == nullptr) return false;
        for (QAction* a : menu->actions())
            if (Plain(a->text()) == path[*level]) {
                ClickAt(menu, menu->actionGeometry(a).center());
                if (++*level == path.size()) return true;
            }
        return false;
    };
}

// The push button of the shown dialog, clicked.
Step Press(const char* dialog, const char* button) {
    return [dialog, button] {
        ui::MenuItem* d = uw::testing::OpenDialog(dialog);
        ui::MenuItem* b = d != nullptr ? uw::testing::FindItem(d, ui::kPushButton, button) : nullptr;
        auto* w = qobject_cast<QPushButton*>(uw::WiHandleWidget(b != nullptr ? b->widgetWindow : 0));
        if (w == nullptr || !w->isVisible()) return false;
        ClickAt(w, w->rect().center());
        return true;
    };
}

// The input field of the shown dialog clicked and its text typed over, key by key.
Step TypeInto(const char* dialog, const char* field, const char* text) {
    return [dialog, field, text] {
        ui::MenuItem* d = uw::testing::OpenDialog(dialog);
        ui::MenuItem* f = d != nullptr ? uw::testing::FindItem(d, ui::kInputField, field) : nullptr;
        auto* edit = qobject_cast<QLineEdit*>(uw::WiHandleWidget(f != nullptr ? f->widgetWindow : 0));
        if (edit == nullptr || !edit->isVisible()) return false;
        ClickAt(edit, edit->rect().center());
        QWindow* window = edit->window()->windowHandle();
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        for (const char* c = text; *c != '\0'; ++c) QTest::keyClick(window, *c);
        return edit->text() == QString::fromLatin1(text);
    };
}

// The text of the print window, where graphics mode prints.
std::string PrintWindowText() {
    QPlainTextEdit* edit = uw::WiTextWindowEdit(uw::WiPrintWindowNumber());
    return edit != nullptr ? edit->toPlainText().toStdString() : std::string();
}

Step Drawn() {
    return uw::testing::Within(60, 81, [] {
        if (uw::MainWindow().mainWindow == 0) return false;
        uw::WiCommandLine(false, "SET DISPLAY DEVICE WINDOWS ;\n");
        uw::WiCommandLine(false, "DISPLAY SUPERELEMENT\n");
        return Area() != nullptr;
    });
}

Step Exit() {
    return [] {
        std::printf("messages\n%s\nend of messages\n", Messages().c_str());
        std::fflush(stdout);
        uw::WiCommandLine(false, "EXIT\n");
        return true;
    };
}

struct View {
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    double Width() const { return x1 - x0; }
    double Cx() const { return 0.5 * (x0 + x1); }
    double Cy() const { return 0.5 * (y0 + y1); }
};

View ViewOf(const std::string& out, const std::string& name) {
    const std::regex line("view " + name + " (\\S+) (\\S+) (\\S+) (\\S+)\\n");
    std::smatch m;
    if (!std::regex_search(out, m, line)) return {};
    return {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])};
}

bool busyPress = false;  // the press given later has returned

// The steps of one request of two points from the View dialog: the button pressed, then a click
// at each point once the message asks for it anew.
void TwoPoints(std::vector<Step>& steps, int code, const std::string& button, QPointF a, QPointF b) {
    const auto asked = [](int k) {
        return pt::Occurrences(Messages(), "Mark point " + std::to_string(k) + " of 2 within graphics display.");
    };
    auto before = std::make_shared<std::array<int, 2>>();
    steps.push_back(uw::testing::Within(20, code, [button, before, asked] {
        QPushButton* p = ViewButton(button);
        if (p == nullptr) return false;
        *before = {asked(1), asked(2)};
        PressLater(p, &busyPress);
        return true;
    }));
    const auto point = [before, asked](int k, QPointF at) {
        return [k, at, before, asked] {
            if (!uw::WiGraphicsIsBusy() || asked(k) <= (*before)[static_cast<std::size_t>(k - 1)]) return false;
            ClickAt(Area(), AreaPoint(at.x(), at.y()));
            return true;
        };
    };
    steps.push_back(uw::testing::Within(20, code + 1, point(1, a)));
    steps.push_back(uw::testing::Within(20, code + 2, point(2, b)));
    steps.push_back(uw::testing::Within(20, code + 3, [] { return busyPress && !uw::WiGraphicsIsBusy(); }));
}

TEST(GraphicsInput, ZoomPanAndEscapeWithClicksInTheGraphicsArea) {
    pt::RunFolder folder("graphics_input");
    MakeModel(folder);
    if (::testing::Test::HasFatalFailure()) return;
    setenv("KALBRO_TEST_PLATFORM", uw::testing::OffscreenPlatform(folder.Path(), 1400, 900).c_str(), 1);
    std::vector<Step> steps{Drawn(), uw::testing::Within(20, 82, [] {
                                if (!ClickMenuBar(QStringLiteral("View"))) return false;
                                PrintView("drawn");
                                return true;
                            })};
    steps.push_back(uw::testing::Within(20, 83, [] {
        QPushButton* zoom = ViewButton("Zoom In");
        if (zoom == nullptr) return false;
        // Where the dialog opened: its frame and the graphics area's on the screen.
        const QRect d = zoom->window()->frameGeometry();
        const QRect g(Area()->mapToGlobal(QPoint(0, 0)), Area()->size());
        std::printf("dialog %d %d %d %d area %d %d %d %d\n", d.x(), d.y(), d.width(), d.height(), g.x(), g.y(),
                    g.width(), g.height());
        return true;
    }));
    // Zoom In on the rectangle of the upper left quarter's middle.
    TwoPoints(steps, 84, "Zoom In", {0.25, 0.25}, {0.5, 0.5});
    steps.push_back([] {
        PrintView("zoomed");
        return true;
    });
    TwoPoints(steps, 88, "Zoom Out", {0.4, 0.4}, {0.6, 0.6});
    steps.push_back([] {
        PrintView("widened");
        return true;
    });
    // Pan from the middle to the right.
    TwoPoints(steps, 92, "Pan", {0.5, 0.5}, {0.75, 0.5});
    steps.push_back([] {
        PrintView("panned");
        return true;
    });
    // Zoom In again, ended with Escape; while it waits, a click on the menu bar opens no menu.
    steps.push_back(uw::testing::Within(20, 96, [] {
        QPushButton* p = ViewButton("Zoom In");
        if (p == nullptr) return false;
        PressLater(p, &busyPress);
        return true;
    }));
    steps.push_back(uw::testing::Within(20, 97, [] {
        if (!uw::WiGraphicsIsBusy()) return false;
        ClickMenuBar(QStringLiteral("File"));
        std::printf("menu while waiting %d\n", OpenPopup() != nullptr ? 1 : 0);
        EscapeIn(ViewButton("Zoom In"));
        return true;
    }));
    steps.push_back(uw::testing::Within(20, 98, [] {
        if (!busyPress || uw::WiGraphicsIsBusy()) return false;
        PrintView("escaped");
        return ClickMenuBar(QStringLiteral("Select"));
    }));
    // The menus answer again: Select > Elements opens its dialog, offset from the View dialog.
    steps.push_back(uw::testing::Within(20, 99, [] {
        QMenu* menu = OpenPopup();
        if (menu == nullptr) return false;
        for (QAction* a : menu->actions())
            if (Plain(a->text()) == QStringLiteral("Elements")) {
                ClickAt(menu, menu->actionGeometry(a).center());
                return true;
            }
        return false;
    }));
    steps.push_back(uw::testing::Within(20, 100, [] {
        ui::MenuItem* elements = uw::testing::OpenDialog("Elements");
        QWidget* e = uw::WiHandleWidget(elements != nullptr ? elements->widgetWindow : 0);
        QPushButton* zoom = ViewButton("Zoom In");
        if (e == nullptr || zoom == nullptr) return false;
        const QPoint a = zoom->window()->frameGeometry().topLeft(), b = e->frameGeometry().topLeft();
        std::printf("second dialog %d %d\n", b.x() - a.x(), b.y() - a.y());
        return true;
    }));
    steps.push_back(Exit());
    const std::string out = RunSession(folder, steps, 240);
    const View drawn = ViewOf(out, "drawn"), zoomed = ViewOf(out, "zoomed"), widened = ViewOf(out, "widened"),
               panned = ViewOf(out, "panned"), escaped = ViewOf(out, "escaped");
    ASSERT_GT(drawn.Width(), 0.0) << out;
    // Zoom In: the view narrows to about the rectangle (a quarter of the area's side) and its
    // centre moves to the rectangle's, left of and above the old one.
    EXPECT_LT(zoomed.Width(), 0.5 * drawn.Width()) << out;
    EXPECT_GT(zoomed.Width(), 0.1 * drawn.Width()) << out;
    EXPECT_LT(zoomed.Cx(), drawn.Cx()) << out;
    EXPECT_GT(zoomed.Cy(), drawn.Cy()) << out;
    // Zoom Out on a rectangle of a fifth of the side widens it.
    EXPECT_GT(widened.Width(), 2.0 * zoomed.Width()) << out;
    // Pan to the right moves the view to the left, as wide as it was.
    EXPECT_LT(panned.Cx(), widened.Cx()) << out;
    EXPECT_NEAR(panned.Width(), widened.Width(), 1e-3 * widened.Width()) << out;
    EXPECT_NEAR(panned.Cy(), widened.Cy(), 1e-3 * widened.Width()) << out;
    // Escape: the request ended with nothing changed and said so; no menu opened meanwhile.
    EXPECT_EQ(escaped.x0, panned.x0) << out;
    EXPECT_EQ(escaped.y1, panned.y1) << out;
    EXPECT_NE(out.find("menu while waiting 0"), std::string::npos) << out;
    const std::string boxes = pt::ReadFile(folder.File("boxes.txt"));
    EXPECT_EQ(pt::Occurrences(boxes + out, "Command cancelled within pick sequence."), 1) << boxes << out;
    // The View dialog opened beside the graphics area, and the second dialog one step lower and
    // further right.
    static const std::regex kDialog(R"(dialog (-?\d+) (-?\d+) (\d+) (\d+) area (-?\d+) (-?\d+) (\d+) (\d+))");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, kDialog)) << out;
    const QRect dialog(std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]));
    const QRect area(std::stoi(m[5]), std::stoi(m[6]), std::stoi(m[7]), std::stoi(m[8]));
    EXPECT_FALSE(dialog.intersects(area)) << out;
    EXPECT_NE(out.find("second dialog 24 24"), std::string::npos) << out;
}

// Every entry of the graphics-mode parts of the menu description that the menu bar reaches (items
// marked Graphics and what lies below them: push buttons and menu entries with an accept
// routine), pressed in turn, its dialog or pull-down menu opened first: an entry whose press
// opens a request for points is given clicks until the request ends, then is pressed again and
// ended with Escape. A common dialog an entry opens is closed.
struct Walk {
    std::vector<ui::MenuItem*> entries;
    std::size_t next = 0;
    int phase = 0, clicks = 0, ticks = 0;
};

void Collect(ui::MenuItem* item, bool graphics, std::vector<ui::MenuItem*>& found) {
    for (ui::MenuItem* c = item != nullptr ? item->child : nullptr; c != nullptr; c = c->next) {
        const bool g = graphics || c->graphics != 0;
        if (g && (c->type == ui::kPushButton || c->type == ui::kMenuButton) && c->cbkAcc) found.push_back(c);
        Collect(c, g, found);
    }
}

std::string LabelOf(const ui::MenuItem* item) {
    return item->label.empty() ? std::string() : std::string(support::TrimBlank(item->label[0]));
}

// Opens the dialog that holds the entry through the menu entry above it: on the menu bar with a
// click, in a pull-down by its action.
void OpenDialogOf(const ui::MenuItem* entry) {
    const ui::MenuItem* dialog = entry->parent;
    while (dialog != nullptr && dialog->type != ui::kDialogBox) dialog = dialog->parent;
    if (dialog == nullptr || dialog->parent == nullptr) return;
    const QString label = QString::fromStdString(LabelOf(dialog->parent));
    if (ClickMenuBar(label)) return;
    for (QMenu* m : Main()->menuBar()->findChildren<QMenu*>())
        for (QAction* a : m->actions())
            if (Plain(a->text()) == label) {
                a->trigger();
                return;
            }
}

bool WalkStep(Walk& w) {
    if (w.entries.empty()) {
        // The entries the menu bar reaches (not the blocks of the description they are copied from).
        Collect(ui::ItemTree().menuBar, false, w.entries);
        std::printf("entries %zu\n", w.entries.size());

        if (w.entries.empty()) return true;
    }
    if (w.next >= w.entries.size()) return true;
    ui::MenuItem* entry = w.entries[w.next];
    const std::string name = LabelOf(entry);
    ++w.ticks;
    // A modal window the entry opened (a common dialog) is closed: it asks for no points.
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && uw::WiGraphicsIsBusy() == false)
        if (auto* d = qobject_cast<QDialog*>(modal); d != nullptr && qobject_cast<QMessageBox*>(d) == nullptr) {
            d->done(QDialog::Rejected);
            return false;
        }
    // An entry the program's state does not offer now is not pressed.
    if (w.phase == 0 && !ui::KxItemIsSelectable(entry)) {
        std::printf("entry %s not offered\n", name.c_str());
        ++w.next;
        return false;
    }
    switch (w.phase) {
        case 0:  // the entry pressed: a button of its dialog, or an entry of its pull-down menu
        case 3:
            if (entry->type == ui::kMenuButton) {
                QMenu* menu = OpenPopup();
                if (menu == nullptr) {
                    if (w.ticks % 10 == 1) ClickMenuBar(QString::fromStdString(LabelOf(entry->parent)));
                    return false;
                }
                for (QAction* a : menu->actions())
                    if (Plain(a->text()) == Plain(QString::fromStdString(name))) {
                        PressLater(menu, menu->actionGeometry(a).center(), &busyPress);
                        w.ticks = 0;
                        ++w.phase;
                        return false;
                    }
                return false;
            }
            if (auto* button = qobject_cast<QPushButton*>(uw::WiHandleWidget(entry->widgetWindow));
                button != nullptr && button->isVisible()) {
                PressLater(button, button->rect().center(), &busyPress);
                w.ticks = 0;
                ++w.phase;
            } else if (w.ticks % 10 == 1) {
                OpenDialogOf(entry);
            }
            return false;
        case 1:  // points asked, or the entry done without
            if (uw::WiGraphicsIsBusy()) {
                ++w.clicks;
                ClickAt(Area(), AreaPoint(0.2 + 0.15 * w.clicks, 0.3 + 0.1 * w.clicks));
                return false;
            }
            if (!busyPress || w.ticks < 5) return false;
            if (w.clicks == 0) {
                std::printf("entry %s points 0\n", name.c_str());
                ++w.next;
                w.phase = 0;
            } else {
                w.phase = 3;
            }
            return false;
        case 4:  // pressed again: Escape once it waits
            if (uw::WiGraphicsIsBusy()) {
                EscapeIn(Area());
                w.phase = 5;
            }
            return false;
        default:  // the request ended by Escape
            if (!busyPress || uw::WiGraphicsIsBusy()) return false;
            std::printf("entry %s points %d escaped\n", name.c_str(), w.clicks);
            std::fflush(stdout);
            ++w.next;
            w.phase = 0;
            w.clicks = 0;
            return false;
    }
}

TEST(GraphicsInput, EveryEntryThatAsksForPointsEndsAfterItsPointsAndAfterEscape) {
    pt::RunFolder folder("graphics_input_walk");
    MakeModel(folder);
    if (::testing::Test::HasFatalFailure()) return;
    setenv("KALBRO_TEST_PLATFORM", uw::testing::OffscreenPlatform(folder.Path(), 1400, 900).c_str(), 1);
    static Walk walk;
    std::vector<Step> steps{Drawn(), uw::testing::Within(120, 85, [] { return WalkStep(walk); }), Exit()};
    const std::string out = RunSession(folder, steps, 240);
    static const std::regex kEntry(R"(entry (.+) points (\d+)( escaped)?\n)");
    const int hidden = pt::Occurrences(out, " not offered\n");
    int asking = 0, without = 0;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), kEntry); it != std::sregex_iterator(); ++it) {
        const int points = std::stoi((*it)[2]);
        if (points == 0) {
            ++without;
            continue;
        }
        ++asking;
        // A request ended after at most the points it asked for, each click one point.
        EXPECT_LE(points, 3) << (*it)[0];
        EXPECT_TRUE((*it)[3].matched) << (*it)[0];
    }
    static const std::regex kCount(R"(entries (\d+))");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, kCount)) << out;
    // Every entry was walked, some asked for points and some did not.
    EXPECT_EQ(asking + without + hidden, std::stoi(m[1])) << out;
    EXPECT_GT(asking, 0) << out;
    EXPECT_GT(without, 0) << out;
    // Each Escape cancelled its command, as the message area says.
    EXPECT_EQ(pt::Occurrences(out, "Command cancelled within pick sequence."), asking) << out;
}

// The Show button of each K-factor dialog, clicked with the element name typed: the applied
// K-factors of the current selection are printed where graphics mode prints, the print window.
// The SN Curve dialog's Show surveys the elements of its name and prints nothing: for a name of
// no element it says so.
TEST(GraphicsInput, TheKFactorShowsPrintTheAppliedFactorsTheSNCurveShowSurveys) {
    pt::RunFolder folder("graphics_input_kfactors");
    MakeModel(folder);
    if (::testing::Test::HasFatalFailure()) return;
    setenv("KALBRO_TEST_PLATFORM", uw::testing::OffscreenPlatform(folder.Path(), 1400, 900).c_str(), 1);
    const auto command = [](const char* line) {
        return [line] {
            uw::WiCommandLine(false, line);
            return true;
        };
    };
    // What the print window holds after each Show, printed with the dialog's name.
    const auto printed = [](const char* dialog) {
        return [dialog, frames = std::make_shared<int>(0)] {
            if (++*frames < 10) return false;
            std::printf("printed by %s\n%s\nend of print\n", dialog, PrintWindowText().c_str());
            std::fflush(stdout);
            return true;
        };
    };
    std::vector<Step> steps{Drawn(), command("SELECT ELEMENTS ONLY ALL ;\n"),
                            command("ASSIGN FATIGUE-ELEMENT K-FACTORS ELEMENT-NAME ALL KGEOMETRIC 1.0 KWELD 2.5 "
                                    "KECCENTRICITY 1.0 KANGULAR 1.0 KLATERAL 1.0 ;\n")};
    // Each dialog opened from the menu bar, the element name typed, Show pressed, then closed.
    int code = 82;
    for (const char* dialog : {"K-factors", "Stress Type K-factors"}) {
        steps.push_back(uw::testing::Within(
            20, code++,
            Trigger({QStringLiteral("Assign"), QStringLiteral("Fatigue Element"), QString::fromLatin1(dialog)})));
        steps.push_back(uw::testing::Within(20, code++, TypeInto(dialog, "Element Name", "ALL")));
        steps.push_back(uw::testing::Within(20, code++, Press(dialog, "Show")));
        steps.push_back(printed(dialog));
        steps.push_back(uw::testing::Within(20, code++, Press(dialog, "Cancel")));
    }
    steps.push_back(uw::testing::Within(
        20, code++,
        Trigger({QStringLiteral("Assign"), QStringLiteral("Fatigue Element"), QStringLiteral("SN Curve")})));
    steps.push_back(uw::testing::Within(20, code++, TypeInto("SN Curve", "Element Name", "NOSUCH")));
    steps.push_back(uw::testing::Within(20, code++, Press("SN Curve", "Show")));
    steps.push_back(printed("SN Curve"));
    steps.push_back(Exit());
    const std::string out = RunSession(folder, steps, 180);
    const std::string messages = out.substr(std::min(out.find("messages\n"), out.size()));
    EXPECT_EQ(pt::Occurrences(messages, "Element NOSUCH does not exist."), 1) << messages;
    // The SN Curve survey printed nothing: the print window holds the two K-factor prints only.
    EXPECT_EQ(pt::Occurrences(out, "K-factors (SCFs) of the elements"), 1 + 2 + 2) << out;
    // The print window keeps what was printed before: the second Show adds a second print.
    int shows = 0;
    for (const char* dialog : {"K-factors", "Stress Type K-factors"}) {
        SCOPED_TRACE(dialog);
        ++shows;
        const std::string head = std::string("printed by ") + dialog + "\n";
        const std::size_t from = out.find(head);
        ASSERT_NE(from, std::string::npos) << out;
        const std::size_t to = out.find("end of print\n", from);
        ASSERT_NE(to, std::string::npos) << out;
        const std::string print = out.substr(from + head.size(), to - from - head.size());
        EXPECT_EQ(pt::Occurrences(print, "K-factors (SCFs) of the elements"), shows) << print;
        EXPECT_EQ(pt::Occurrences(print, "Assigned K-factors of current element selection:"), shows) << print;
        // A row of the first element with the factor assigned before (1.0 * 2.5 * 1.0 * 1.0 * 1.0).
        EXPECT_NE(print.find("Current"), std::string::npos) << print;
        EXPECT_NE(print.find("2.5"), std::string::npos) << print;
    }
}

// The View dialog opens with the angles and positions its operations use: the values its
// routine gives when the dialog opens, first the initial ones (10 degrees a step, Rotate To -20,
// -20, 0, Position 1, 1, 1), after a rotation about the X axis by a typed angle that angle.
TEST(GraphicsInput, TheViewDialogOpensWithTheValuesItsOperationsUse) {
    pt::RunFolder folder("graphics_input_view_values");
    MakeModel(folder);
    if (::testing::Test::HasFatalFailure()) return;
    setenv("KALBRO_TEST_PLATFORM", uw::testing::OffscreenPlatform(folder.Path(), 1400, 900).c_str(), 1);
    static const std::vector<const char*> kFields = {
        "Up/Down Angle", "Left/Right Angle", "Clockwise Angle", "X Axis Angle", "Y Axis Angle", "Z Axis Angle",
        "X Angle",       "Y Angle",          "Z Angle",         "X Position",   "Y Position",   "Z Position"};
    // The texts of the fields, printed on one line with a name.
    const auto fields = [](const char* name) {
        return [name] {
            ui::MenuItem* d = uw::testing::OpenDialog("View");
            if (d == nullptr) return false;
            std::string line = std::string("fields ") + name;
            for (const char* label : kFields) {
                ui::MenuItem* f = uw::testing::FindItem(d, ui::kInputField, label);
                auto* edit = qobject_cast<QLineEdit*>(uw::WiHandleWidget(f != nullptr ? f->widgetWindow : 0));
                if (edit == nullptr || !edit->isVisible()) return false;
                line += " " + edit->text().toStdString();
            }
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
            return true;
        };
    };
    std::vector<Step> steps{Drawn(),
                            uw::testing::Within(20, 82, [] { return ClickMenuBar(QStringLiteral("View")); }),
                            uw::testing::Within(20, 83, fields("opened")),
                            uw::testing::Within(20, 84, TypeInto("View", "X Axis Angle", "25")),
                            uw::testing::Within(20, 85, Press("View", "Rotate X Axis")),
                            uw::testing::Within(20, 86, Press("View", "Cancel")),
                            uw::testing::Within(20, 87, [] { return uw::testing::OpenDialog("View") == nullptr; }),
                            uw::testing::Within(20, 88, [] { return ClickMenuBar(QStringLiteral("View")); }),
                            uw::testing::Within(20, 89, fields("again")),
                            Exit()};
    const std::string out = RunSession(folder, steps, 120);
    EXPECT_NE(out.find("fields opened 10.0 10.0 10.0 10.0 10.0 10.0 -20.0 -20.0 0.0 1.0 1.0 1.0\n"), std::string::npos)
        << out;
    EXPECT_NE(out.find("fields again 10.0 10.0 10.0 25.0 10.0 10.0 -20.0 -20.0 0.0 1.0 1.0 1.0\n"), std::string::npos)
        << out;
}

// The width a list needs inside (its viewport) to show its longest entry whole: the text and the
// margins the item view draws round it.
int NeededInside(QListWidget* list) {
    int longest = 0;
    for (int k = 0; k < list->count(); ++k)
        longest = std::max(longest, list->fontMetrics().horizontalAdvance(list->item(k)->text()));
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    return longest + 2 * margin;
}

// The list of the shown dialog once it holds entries: its longest entry, the width it has
// inside and needs inside, and whether the dialog holds it, printed with the dialog's name.
Step MeasureList(const char* dialog, const char* label, int type) {
    return [dialog, label, type] {
        ui::MenuItem* d = uw::testing::OpenDialog(dialog);
        ui::MenuItem* l = d != nullptr ? uw::testing::FindItem(d, type, label) : nullptr;
        auto* list = qobject_cast<QListWidget*>(uw::WiHandleWidget(l != nullptr ? l->widgetWindow : 0));
        if (list == nullptr || !list->isVisible() || list->count() == 0) return false;
        QWidget* window = list->window();
        std::printf("list %s|%s inside %d needs %d held %d\n", dialog, label, list->viewport()->width(),
                    NeededInside(list), window->rect().contains(list->geometry()) ? 1 : 0);
        std::fflush(stdout);
        return true;
    };
}

// Filled lists are as wide as their longest entry and their dialogs hold them: the Transfer
// dialog's superelement list, and the run lists of the print and display dialogs after a run.
TEST(GraphicsInput, AFilledListIsAsWideAsItsLongestEntry) {
    pt::RunFolder folder("graphics_input_lists");
    ASSERT_TRUE(pt::CopyFile(pt::ExampleFile(), folder.File("PANEL.VQN")));
    setenv("KALBRO_TEST_PLATFORM", uw::testing::OffscreenPlatform(folder.Path(), 1400, 900).c_str(), 1);
    std::vector<Step> steps{uw::testing::Within(60, 81, [] { return uw::MainWindow().mainWindow != 0; }),
                            uw::testing::Within(20, 82, Trigger({QStringLiteral("File"), QStringLiteral("Open")})),
                            uw::testing::Within(20, 83, TypeInto("Open", "Name", "PANEL")),
                            uw::testing::Within(20, 84, Press("Open", "OK")),
                            uw::testing::Within(20, 85, Trigger({QStringLiteral("File"), QStringLiteral("Transfer")})),
                            uw::testing::Within(20, 86, MeasureList("Transfer", "Superelement", ui::kListBox)),
                            uw::testing::Within(20, 87, Press("Transfer", "OK")),
                            Exit()};
    const std::string out = RunSession(folder, steps, 180, "NEW");
    static const std::regex kList(R"(list (.+) inside (\d+) needs (\d+) held (\d)\n)");
    int lists = 0;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), kList); it != std::sregex_iterator(); ++it) {
        ++lists;
        EXPECT_GE(std::stoi((*it)[2]), std::stoi((*it)[3])) << (*it)[0];
        EXPECT_EQ((*it)[4], "1") << (*it)[0];
    }
    EXPECT_EQ(lists, 1) << out;
    // A run of the model in line mode; its name lists in the print and display dialogs.
    const std::string setup = pt::ReadFile(std::string(KALBRO_TEST_DATA) + "/environment/demo_sea.jnl") +
                              "SELECT ELEMENTS ONLY ALL ;\n"
                              "ASSIGN FATIGUE-ELEMENT SN-CURVE ELEMENT-NAME ALL SN-CURVE-NAME HWQ2010_D-AIR ;\n"
                              "DEFINE ALLOW-WNL-SECTOR-ANGLE ON ;\n"
                              "RUN FATIGUE-CHECK NAME LONGRUN1 TEXT 'Lists' ;\nEXIT\n";
    pt::RunFolder runFolder("graphics_input_run_lists");
    MakeModel(runFolder);
    if (::testing::Test::HasFatalFailure()) return;
    const pt::ProgramResult made = pt::RunCommands(runFolder.Path(), "PTS", "OLD", setup, "setup.jnl");
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    std::vector<Step> runs{
        uw::testing::Within(60, 81, [] { return uw::MainWindow().mainWindow != 0; }),
        uw::testing::Within(20, 82, Trigger({QStringLiteral("Print"), QStringLiteral("Fatigue Check Results")})),
        uw::testing::Within(20, 83, MeasureList("Fatigue Check Results", "Run", ui::kListBox)), Exit()};
    const std::string second = RunSession(runFolder, runs, 180);
    lists = 0;
    for (auto it = std::sregex_iterator(second.begin(), second.end(), kList); it != std::sregex_iterator(); ++it) {
        ++lists;
        EXPECT_GE(std::stoi((*it)[2]), std::stoi((*it)[3])) << (*it)[0];
        EXPECT_EQ((*it)[4], "1") << (*it)[0];
    }
    EXPECT_EQ(lists, 1) << second;
}

// Pictures of the screen under a real X server (xvfb-run, KALBRO_TEST_PLATFORM=xcb), for a person
// to look at: the View dialog beside the drawing, the Transfer dialog's list, and the print of the
// K-factors after their dialog's Show. Written into the folder KALBRO_SCREEN_SHOTS names.
TEST(GraphicsInput, DISABLED_ScreenPicturesForALook) {
    const char* target = std::getenv("KALBRO_SCREEN_SHOTS");
    ASSERT_NE(target, nullptr);
    static std::string shots = target;
    pt::RunFolder folder("graphics_shots");
    ASSERT_TRUE(pt::CopyFile(pt::ExampleFile(), folder.File("PANEL.VQN")));
    const auto shot = [](const char* name) {
        return [name] {
            QApplication::processEvents();
            // Where the message area's scroll bar stands, and an enlarged picture of the area.
            if (auto* area = qobject_cast<QPlainTextEdit*>(uw::WiHandleWidget(uw::MainWindow().messageArea))) {
                const QScrollBar* bar = area->verticalScrollBar();
                std::printf("%s: message scroll %d of %d\n", name, bar->value(), bar->maximum());
                // The handle's place in its groove (Fusion draws the handle light, the groove darker).
                QStyleOptionSlider opt;
                opt.initFrom(bar);
                opt.orientation = bar->orientation();
                opt.minimum = bar->minimum();
                opt.maximum = bar->maximum();
                opt.sliderPosition = bar->sliderPosition();
                opt.sliderValue = bar->value();
                opt.pageStep = bar->pageStep();
                opt.singleStep = bar->singleStep();
                const QRect slider =
                    bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, bar);
                const QRect groove =
                    bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarGroove, bar);
                std::printf("%s: handle %d..%d in groove %d..%d\n", name, slider.top(), slider.bottom(), groove.top(),
                            groove.bottom());
                const QRect r(area->mapToGlobal(QPoint(0, 0)), area->size());
                QGuiApplication::primaryScreen()
                    ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
                    .scaled(2 * r.width(), 2 * r.height())
                    .save(QString::fromStdString(shots + "/messages_" + name));
            }
            return QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(shots + "/" + name));
        };
    };
    const auto trigger = Trigger;
    const auto press = Press;
    // Half a second for the screen to show what changed.
    const auto settle = [] { return [frames = std::make_shared<int>(0)] { return ++*frames >= 25; }; };
    const auto command = [](const char* line) {
        return [line] {
            uw::WiCommandLine(false, line);
            return true;
        };
    };
    const auto typeName = [] {
        ui::MenuItem* d = uw::testing::OpenDialog("Open");
        ui::MenuItem* f = d != nullptr ? uw::testing::FindItem(d, ui::kInputField, "Name") : nullptr;
        auto* edit = qobject_cast<QLineEdit*>(uw::WiHandleWidget(f != nullptr ? f->widgetWindow : 0));
        if (edit == nullptr || !edit->isVisible()) return false;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("PANEL"));
        return true;
    };
    const auto firstSuperelement = [] {
        ui::MenuItem* d = uw::testing::OpenDialog("Transfer");
        ui::MenuItem* l = d != nullptr ? uw::testing::FindItem(d, ui::kListBox, "Superelement") : nullptr;
        auto* list = qobject_cast<QListWidget*>(uw::WiHandleWidget(l != nullptr ? l->widgetWindow : 0));
        if (list == nullptr || !list->isVisible() || list->count() == 0) return false;
        ClickAt(list->viewport(), list->visualItemRect(list->item(0)).center());
        return true;
    };
    std::vector<Step> steps{
        uw::testing::Within(60, 81, [] { return uw::MainWindow().mainWindow != 0; }),
        trigger({QStringLiteral("File"), QStringLiteral("Open")}),
        typeName,
        press("Open", "OK"),
        trigger({QStringLiteral("File"), QStringLiteral("Transfer")}),
        firstSuperelement,
        settle(),
        shot("transfer_list.png"),
        press("Transfer", "OK"),
        command("SET DISPLAY DEVICE WINDOWS ;\n"),
        command("DISPLAY SUPERELEMENT\n"),
        command("SELECT ELEMENTS ONLY ALL ;\n"),
        command("ASSIGN FATIGUE-ELEMENT K-FACTORS ELEMENT-NAME ALL KGEOMETRIC 1.0 KWELD 1.5 "
                "KECCENTRICITY 1.0 KANGULAR 1.0 KLATERAL 1.0 ;\n"),
        [] { return ClickMenuBar(QStringLiteral("View")); },
        settle(),
        shot("view_beside_drawing.png"),
        trigger({QStringLiteral("Assign"), QStringLiteral("Fatigue Element"), QStringLiteral("K-factors")}),
        settle(),
        [] {
            ui::MenuItem* d = uw::testing::OpenDialog("K-factors");
            ui::MenuItem* f = d != nullptr ? uw::testing::FindItem(d, ui::kInputField, "Element Name") : nullptr;
            auto* edit = qobject_cast<QLineEdit*>(uw::WiHandleWidget(f != nullptr ? f->widgetWindow : 0));
            if (edit == nullptr || !edit->isVisible()) return false;
            edit->setFocus();
            QTest::keyClicks(edit, QStringLiteral("ALL"));
            return true;
        },
        press("K-factors", "Show"),
        settle(),
        shot("kfactor_show.png"),
        Exit()};
    std::printf("%s", RunSession(folder, steps, 120, "NEW").c_str());
}

}  // namespace
}  // namespace kalbro::graphics::window
