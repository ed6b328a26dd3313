// The result display in graphics mode under the offscreen platform: the demo's model with its run
// R1 made in line mode, then the program in graphics mode on that model. The Fatigue Check
// Results dialog is opened from the Display menu, filled and accepted; the graphics area then
// shows the results on the model as the golden picture does. The View panel of graphics mode
// turns the picture with the angle typed into it, and the Presentation dialog draws it again with
// hidden surfaces.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <regex>
#include <vector>

#include "common/program_run.h"
#include "database/settings_store.h"
#include "demo_session.h"
#include "graphics/window/golden_images.h"
#include "graphics/window/window_layer.h"
#include "support/text_handling.h"
#include "ui/item_tree/menu_item.h"
#include "ui/window/command_panel.h"
#include "ui/window/main_window.h"
#include "ui/window/scripted_run.h"
#include "ui/window/window_handles.h"
#include "environment/definitions/tables/frame_family_services.h"
#include "ui/command_loop/debug_menu.h"
#include "ui/command_loop/journal.h"
#include "ui/command_loop/line_mode.h"

namespace kalbro::application::program_test {
namespace {

namespace fs = std::filesystem;
namespace uw = kalbro::ui::window;
using uw::testing::FindItem;
using uw::testing::OpenDialog;
using uw::testing::Within;

// A step that chooses the entry of a menu of the main window.
std::function<bool()> Choose(const char* menu, const char* entry) {
    return [=] {
        QAction* open = uw::testing::MenuAction(menu, entry);
        if (open == nullptr) return false;
        open->trigger();
        return true;
    };
}

template <typename W>
W* WidgetOf(const char* dialogLabel, int type, const std::string& label) {
    ui::MenuItem* dialog = OpenDialog(dialogLabel);
    ui::MenuItem* item = dialog != nullptr ? FindItem(dialog, type, label) : nullptr;
    return qobject_cast<W*>(uw::WiHandleWidget(item != nullptr ? item->widgetWindow : 0));
}

bool Press(const char* dialogLabel, const std::string& button) {
    auto* b = WidgetOf<QPushButton>(dialogLabel, ui::kPushButton, button);
    if (b == nullptr || !b->isVisible()) return false;
    QTest::mouseClick(b, Qt::LeftButton);
    return true;
}

bool Type(const char* dialogLabel, const std::string& field, const char* text) {
    auto* edit = WidgetOf<QLineEdit>(dialogLabel, ui::kInputField, field);
    if (edit == nullptr || !edit->isVisible()) return false;
    edit->clear();
    QTest::keyClicks(edit, text);
    return true;
}

// An entry of the menu bar itself (not a pull-down menu).
QAction* BarAction(const std::string& name) {
    auto* main = qobject_cast<QMainWindow*>(uw::WiHandleWidget(uw::MainWindow().mainWindow));
    if (main == nullptr) return nullptr;
    for (QAction* a : main->menuBar()->actions())
        if (a->menu() == nullptr && a->objectName().toStdString() == "menu" + name) return a;
    return nullptr;
}

bool Grab(const char* file) {
    QWidget* area = graphics::window::WinWidget(1);
    if (area == nullptr) return false;
    return area->grab().save(file);
}

// Counts the message boxes shown from the moment it is installed.
class BoxCounter : public QObject {
public:
    static int& Shown() {
        static int count = 0;
        return count;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched) != nullptr) ++Shown();
        return false;
    }
};

// The pixels of the graphics area grabbed, as the area's own coordinates (y from the top).
QImage GraphicsImage() {
    QWidget* area = graphics::window::WinWidget(1);
    return area != nullptr ? area->grab().toImage() : QImage();
}

bool Blue(QRgb c) { return qRed(c) < 40 && qGreen(c) < 40 && qBlue(c) > 200; }
// A hidden-surface shade: a grey lighter than the black background.
bool Shade(QRgb c) { return qRed(c) > 40 && std::abs(qRed(c) - qGreen(c)) < 8 && std::abs(qRed(c) - qBlue(c)) < 8; }

// The centre of the largest square of the fill colour (the fill of a drawn element: blue, or a
// shade with hidden surfaces) in a strip of the picture, or (-1, -1).
QPoint FillCentre(const QImage& image, int fromX, int toX, bool (*fill)(QRgb) = &Blue) {
    const auto filled = [&](int x, int y) { return fill(image.pixel(x, y)); };
    for (int half = 8; half >= 2; --half) {
        for (int y = half; y < image.height() - half; y += 2)
            for (int x = std::max(fromX, half); x < std::min(toX, image.width() - half); x += 2) {
                bool all = true;
                for (int dy = -half; dy <= half && all; dy += half)
                    for (int dx = -half; dx <= half && all; dx += half) all = filled(x + dx, y + dy);
                if (all) return {x, y};
            }
    }
    return {-1, -1};
}

// What the picks of the graphics-mode run below found, and where they were made.
std::array<std::string, 3> picked;
std::array<QPoint, 2> points;

// The program in graphics mode on a model made in line mode (its display device DUMMY) with a
// command file given at the start: the file runs to its end without an information box to
// answer, the results are drawn into the graphics area, and the element pick's entry, as GCXMEM
// calls it with the picked pixel, gives the element drawn at two pixels far apart (two names)
// and nothing off the model. The model keeps its stored device for line mode.
TEST(ResultDisplayWindow, AModelMadeInLineModeDrawsAndItsElementsArePicked) {
    RunFolder folder("resultdisplay_linemodel");
    ASSERT_TRUE(CopyFile(ExampleFile(), folder.File("PANEL.VQN")));
    const ProgramResult line = RunCommands(folder.Path(), "WIN", "NEW", DemoCheck() + "EXIT\n");
    ASSERT_EQ(line.status, 0) << line.out << line.err;
    ASSERT_TRUE(WriteFile(folder.File("g.txt"),
                          "DISPLAY FATIGUE-CHECK-RESULTS RUN R1 PARAMETER USAGE-FACTOR RANGE ABOVE "
                          "ABOVE-LIMIT 0.5 ;\n"));
    EXPECT_EXIT(
        {
            alarm(240);
            if (std::freopen(folder.File("out.txt").c_str(), "w", stdout) == nullptr) std::_Exit(98);
            uw::testing::RunScripted(folder.Path(), {"/NAME=WIN", "/STATUS=OLD", "/COMMAND-FILE=g.txt"},
                                     {Within(90, 81,
                                             [] {
                                                 static BoxCounter* counter = nullptr;
                                                 if (counter == nullptr) {
                                                     counter = new BoxCounter;
                                                     qApp->installEventFilter(counter);
                                                 }
                                                 return uw::MainWindow().mainWindow != 0 && ui::KxCifIsOpen() == 0;
                                             }),
                                      Within(20, 82, [] { return Grab("drawn.png"); }),
                                      Within(20, 84,
                                             [] {
                                                 // The element pick's entry (as GCXMEM calls it) at the pixels of two
                                                 // drawn elements far apart and at a pixel off the model.
                                                 const QImage image = GraphicsImage();
                                                 points = {FillCentre(image, 0, image.width() / 3),
                                                           FillCentre(image, 2 * image.width() / 3, image.width())};
                                                 const environment::FrameFamilyServices& family =
                                                     environment::FrameFamilyServicesTable();
                                                 const auto pickAt = [&](QPoint p) {
                                                     std::int32_t count = 0, identity = 0;
                                                     family.DWPKAT(p.x(), image.height() - p.y(), 0, count, identity);
                                                     std::array<char, 8> name{};
                                                     name.fill(' ');
                                                     if (count > 0) family.GNMNAM(identity, ' ', name);
                                                     return std::string(name.data(), name.size());
                                                 };
                                                 for (std::size_t k = 0; k < 2; ++k)
                                                     picked[k] = points[k].x() < 0 ? "" : pickAt(points[k]);
                                                 picked[2] = pickAt(QPoint(3, 3));
                                                 std::printf("picked [%s] [%s] [%s]\n", picked[0].c_str(),
                                                             picked[1].c_str(), picked[2].c_str());
                                                 std::printf("boxes %d\n", BoxCounter::Shown());
                                                 std::int32_t device = 0;
                                                 database::DAGEIC("DISP DEVICE", device);
                                                 std::printf("session device %d\n", device);
                                                 std::fflush(stdout);
                                                 return true;
                                             }),
                                      [] {
                                          uw::WiCommandLine(false, "EXIT\n");
                                          return true;
                                      }});
        },
        ::testing::ExitedWithCode(0), "");
    const std::string out = ReadFile(folder.File("out.txt"));
    EXPECT_NE(out.find("boxes 0"), std::string::npos) << out;
    // The picture of the results, not an empty area.
    const QImage drawn(QString::fromStdString(folder.File("drawn.png")));
    ASSERT_FALSE(drawn.isNull()) << out;
    EXPECT_GT(FillCentre(drawn, 0, drawn.width()).x(), 0) << "no element drawn";
    const std::size_t at = out.find("picked [");
    ASSERT_NE(at, std::string::npos) << out;
    const std::string line1 = out.substr(at, out.find('\n', at) - at);
    static const std::regex kPicked(R"(picked \[ *(\d+) *\] \[ *(\d+) *\] \[ *\])");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(line1, m, kPicked)) << line1;
    EXPECT_NE(m[1].str(), m[2].str()) << line1;
    EXPECT_NE(out.find("session device 72"), std::string::npos) << out;
    // The stored device is still the one line mode uses.
    ModelReader model;
    ASSERT_EQ(model.Open(folder.File("WIN.MOD"), folder.Path()), 0);
    EXPECT_EQ(model.IntegerSetting("DISP DEVICE"), 1);
}

TEST(ResultDisplayWindow, TheDialogDrawsTheResultsInTheGraphicsArea) {
    RunFolder folder("resultdisplay_window");
    ASSERT_TRUE(CopyFile(ExampleFile(), folder.File("PANEL.VQN")));
    const ProgramResult line = RunCommands(folder.Path(), "WIN", "NEW", DemoCheck() + "EXIT\n");
    ASSERT_EQ(line.status, 0) << line.out << line.err;
    EXPECT_EXIT(
        {
            alarm(240);  // a step that blocks ends the run, and fails
            if (std::freopen(folder.File("out.txt").c_str(), "w", stdout) == nullptr) std::_Exit(98);
            uw::testing::RunScripted(
                folder.Path(), {"/NAME=WIN", "/STATUS=OLD"},
                {Within(60, 81,
                        [] {
                            if (uw::MainWindow().mainWindow == 0) return false;
                            // The model made in line mode keeps its display device DUMMY.
                            uw::WiCommandLine(false, "SET DISPLAY DEVICE WINDOWS ;\n");
                            return true;
                        }),
                 Within(20, 80, Choose("Display", "Fatigue Check Results")),
                 Within(20, 82,
                        [] {
                            // The run R1 chosen from the executed runs, the usage factors above 0.5.
                            auto* runs = WidgetOf<QListWidget>("Fatigue Check Results", ui::kListBox, "Run");
                            if (runs == nullptr || !runs->isVisible()) return false;
                            QListWidgetItem* r1 = nullptr;
                            for (int k = 0; k < runs->count(); ++k)
                                if (support::TrimBlank(runs->item(k)->text().toStdString()) == "R1") r1 = runs->item(k);
                            if (r1 == nullptr) return false;
                            runs->setCurrentItem(r1);
                            auto* usage =
                                WidgetOf<QRadioButton>("Fatigue Check Results", ui::kRadioButton, "Usage Factor");
                            if (usage == nullptr) return false;
                            QTest::mouseClick(usage, Qt::LeftButton);
                            return Type("Fatigue Check Results", "Above Limit", "0.5");
                        }),
                 Within(20, 83, [] { return Press("Fatigue Check Results", "OK"); }),
                 Within(20, 84, [] { return Grab("results.png"); }),
                 // The View panel: the picture turned up by the angle of its field.
                 Within(20, 85,
                        [] {
                            QAction* view = BarAction("View");
                            if (view == nullptr) return false;
                            view->trigger();
                            return true;
                        }),
                 Within(20, 86, [] { return Type("View", "Up/Down Angle", "30"); }),
                 Within(20, 87, [] { return Press("View", "Rotate Up"); }),
                 Within(20, 88, [] { return Grab("turned.png"); }),
                 // Display > Presentation: the same picture with hidden surfaces.
                 Within(20, 89, Choose("Display", "Presentation")),
                 Within(20, 90,
                        [] {
                            auto* hidden = WidgetOf<QRadioButton>("Presentation", ui::kRadioButton, "Hidden Surface");
                            if (hidden == nullptr || !hidden->isVisible()) return false;
                            QTest::mouseClick(hidden, Qt::LeftButton);
                            return true;
                        }),
                 Within(20, 91, [] { return Press("Presentation", "OK"); }),
                 Within(20, 92, [] { return Grab("hidden.png"); }), [] {
                     uw::WiCommandLine(false, "EXIT\n");
                     return true;
                 }});
        },
        ::testing::ExitedWithCode(0), "");
    const std::string out = ReadFile(folder.File("out.txt"));
    ASSERT_TRUE(fs::exists(folder.File("results.png"))) << out;
    graphics::window::testing::ExpectLikeGoldenImage(QImage(QString::fromStdString(folder.File("results.png"))),
                                                     "result_display_screen.png", 0.02);
    ASSERT_TRUE(fs::exists(folder.File("turned.png"))) << out;
    graphics::window::testing::ExpectLikeGoldenImage(QImage(QString::fromStdString(folder.File("turned.png"))),
                                                     "result_display_turned.png", 0.02);
    // With hidden surfaces the model is shaded; the legend box, the axis cross and the head band
    // stay as they were.
    ASSERT_TRUE(fs::exists(folder.File("hidden.png"))) << out;
    graphics::window::testing::ExpectLikeGoldenImage(QImage(QString::fromStdString(folder.File("hidden.png"))),
                                                     "result_display_hidden.png", 0.02);
    EXPECT_NE(QImage(QString::fromStdString(folder.File("turned.png"))),
              QImage(QString::fromStdString(folder.File("hidden.png"))));
    // The turn changed the picture.
    EXPECT_NE(QImage(QString::fromStdString(folder.File("results.png"))),
              QImage(QString::fromStdString(folder.File("turned.png"))));
    EXPECT_EQ(out.find("Action code not recognized"), std::string::npos) << out;
    // The dialog's display is journalled as the line-mode command; the View panel is not.
    const std::string journal = ReadFile(folder.File("WIN.JNL"));
    EXPECT_NE(journal.find("DISPLAY FATIGUE-CHECK-RESULTS"), std::string::npos) << journal;
    EXPECT_EQ(journal.find("VIEW"), std::string::npos) << journal;
}

// A session of picks in graphics mode on the demo's model made in line mode: the command file
// draws the results (with hidden surfaces first when asked); then Select > Elements with the
// Element criterion, its Element Name field clicked into (which arms it for picks), and a click
// of the mouse into the graphics area at the fill of an element at each end of the picture and
// at a corner off the model, the field cleared before each. The field's text after each click is
// printed as "field [..]"; the dialog's Only then selects the element of the last click, and a
// click at the first element after the dialog's Cancel has closed it.
struct PickRun {
    std::string out, shown, area, journal;  // shown: the boxes and the message area
    std::array<std::string, 3> fields;      // after the clicks off the model and at the two elements
};

std::array<QPoint, 3> clicks;  // off the model, at an element on the left, at one on the right

PickRun ClickPicks(const std::string& name, bool hidden) {
    RunFolder folder(name);
    PickRun run;
    if (!CopyFile(ExampleFile(), folder.File("PANEL.VQN"))) return run;
    const ProgramResult line = RunCommands(folder.Path(), "PCK", "NEW", DemoCheck() + "EXIT\n");
    EXPECT_EQ(line.status, 0) << line.out << line.err;
    const std::string display =
        std::string(hidden ? "DISPLAY PRESENTATION MODE HIDDEN-SURFACE ;\n" : "") +
        "DISPLAY FATIGUE-CHECK-RESULTS RUN R1 PARAMETER USAGE-FACTOR RANGE ABOVE ABOVE-LIMIT 0.5 ;\n";
    EXPECT_TRUE(WriteFile(folder.File("g.txt"), display));
    static bool hiddenFill = false;
    hiddenFill = hidden;
    const auto field = [] { return WidgetOf<QLineEdit>("Elements", ui::kInputField, "Element Name"); };
    // One click of the left button at the point of the graphics area, the field cleared first.
    const auto click = [field](std::size_t k) {
        return [field, k] {
            QLineEdit* edit = field();
            QWidget* area = graphics::window::WinWidget(1);
            if (edit == nullptr || area == nullptr || ui::PickArmed() == nullptr) return false;
            edit->clear();
            if (clicks[k].x() >= 0) QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier, clicks[k]);
            std::printf("field [%s]\n", edit->text().toStdString().c_str());
            std::fflush(stdout);
            return true;
        };
    };
    EXPECT_EXIT(
        {
            alarm(240);
            if (std::freopen(folder.File("out.txt").c_str(), "w", stdout) == nullptr) std::_Exit(98);
            uw::testing::RunScripted(
                folder.Path(), {"/NAME=PCK", "/STATUS=OLD", "/COMMAND-FILE=g.txt"},
                {Within(90, 81, [] { return uw::MainWindow().mainWindow != 0 && ui::KxCifIsOpen() == 0; }),
                 Within(20, 82,
                        [] {
                            const QImage image = GraphicsImage();
                            if (image.isNull()) return false;
                            bool (*fill)(QRgb) = hiddenFill ? &Shade : &Blue;
                            clicks = {QPoint(3, 3), FillCentre(image, 0, image.width() / 3, fill),
                                      FillCentre(image, 2 * image.width() / 3, image.width(), fill)};
                            std::printf("clicks at (%d,%d) (%d,%d)\n", clicks[1].x(), clicks[1].y(), clicks[2].x(),
                                        clicks[2].y());
                            return true;
                        }),
                 Within(20, 83, Choose("Select", "Elements")),
                 Within(20, 84,
                        [field] {
                            auto* element = WidgetOf<QRadioButton>("Elements", ui::kRadioButton, "Element");
                            QLineEdit* edit = field();
                            if (element == nullptr || edit == nullptr || !element->isVisible()) return false;
                            QTest::mouseClick(element, Qt::LeftButton);
                            edit->window()->activateWindow();
                            return true;
                        }),
                 Within(20, 85,
                        [field] {
                            QLineEdit* edit = field();
                            if (edit == nullptr) return false;
                            QTest::mouseClick(edit, Qt::LeftButton);
                            return ui::PickArmed() != nullptr;
                        }),
                 Within(20, 86, click(0)), Within(20, 87, click(1)), Within(20, 88, click(2)),
                 // The element picked last selected (with hidden surfaces none was picked).
                 Within(20, 91, [] { return hiddenFill || Press("Elements", "Only"); }),
                 Within(5, 90,
                        [] {
                            return hiddenFill ||
                                   ReadFile("PCK.JNL").find("SELECT ELEMENTS ONLY ELEMENT") != std::string::npos;
                        }),
                 // The dialog closed, a click on an element picks nothing.
                 Within(20, 92, [] { return hiddenFill || Press("Elements", "Cancel"); }),
                 Within(20, 93,
                        [] {
                            if (!hiddenFill)
                                QTest::mouseClick(graphics::window::WinWidget(1), Qt::LeftButton, Qt::NoModifier,
                                                  clicks[1]);
                            return true;
                        }),
                 [] {
                     // What the message area shows, for the test to look at.
                     auto* area = qobject_cast<QPlainTextEdit*>(uw::WiHandleWidget(uw::MainWindow().messageArea));
                     if (area != nullptr) WriteFile("area.txt", area->toPlainText().toStdString());
                     uw::WiCommandLine(false, "EXIT\n");
                     return true;
                 }});
        },
        ::testing::ExitedWithCode(0), "");
    run.out = ReadFile(folder.File("out.txt"));
    // What the session showed: its message boxes and its message area.
    if (fs::exists(folder.File("area.txt"))) run.area = ReadFile(folder.File("area.txt"));
    run.shown = (fs::exists(folder.File("boxes.txt")) ? ReadFile(folder.File("boxes.txt")) : "") + run.area;
    run.journal = ReadFile(folder.File("PCK.JNL"));
    static const std::regex kField(R"(field \[([^\]]*)\])");
    std::size_t k = 0;
    const std::string& out = run.out;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), kField); it != std::sregex_iterator() && k < 3; ++it)
        run.fields[k++] = support::TrimBlank((*it)[1].str());
    return run;
}

// A click of the mouse on an element of the drawn results, while the Element Name field of the
// element selection waits for a pick, puts the element's name into the field (GCXMEM answers
// the pick); two elements far apart give two names, and a click off the model leaves the field
// empty. The selection's Only selects the element picked last; once the dialog is closed a click
// picks nothing. No warning of hidden surfaces.
TEST(ResultDisplayWindow, AClickOnTheDrawnModelPicksTheElementUnderIt) {
    const PickRun run = ClickPicks("resultdisplay_click", false);
    ASSERT_NE(run.out.find("clicks at"), std::string::npos) << run.out;
    ASSERT_EQ(run.out.find("(-1,-1)"), std::string::npos) << "no element fill found\n" << run.out;
    ASSERT_EQ(Occurrences(run.out, "field ["), 3) << run.out << run.shown;
    EXPECT_EQ(run.fields[0], "") << "a click off the model\n" << run.out;
    static const std::regex kNumber(R"(\d+)");
    for (std::size_t k = 1; k < 3; ++k) {
        ASSERT_TRUE(std::regex_match(run.fields[k], kNumber) && run.fields[k].size() <= 8) << run.out << run.shown;
        // The pick is shown with the element's name in its field of eight.
        EXPECT_NE(run.shown.find("Picked: Member: " + std::string(8 - run.fields[k].size(), ' ') + run.fields[k]),
                  std::string::npos)
            << run.shown;
    }
    EXPECT_NE(run.fields[1], run.fields[2]) << run.out;
    EXPECT_EQ(Occurrences(run.area, "Picked: "), 2) << "a pick after the dialog was closed\n" << run.area;
    EXPECT_NE(run.journal.find("SELECT ELEMENTS ONLY ELEMENT " + run.fields[2] + "\n"), std::string::npos)
        << run.journal << run.out << run.shown;
    EXPECT_NE(run.shown.find("Number of Elements in DEFAULT selection..............: 1\n"), std::string::npos)
        << run.shown;
    EXPECT_EQ(Occurrences(run.shown, "cannot be used when hidden display is enabled."), 0) << run.out << run.shown;
}

// With hidden surfaces a pick cannot be answered: the warning comes at the first pick asked and
// not again at the later ones of the session, and no element is picked.
TEST(ResultDisplayWindow, APickOnAHiddenDisplayWarnsOnceInTheSession) {
    const PickRun run = ClickPicks("resultdisplay_hiddenclick", true);
    ASSERT_NE(run.out.find("clicks at"), std::string::npos) << run.out;
    ASSERT_EQ(run.out.find("(-1,-1)"), std::string::npos) << "no shaded element found\n" << run.out;
    ASSERT_EQ(Occurrences(run.out, "field ["), 3) << run.out << run.shown;
    EXPECT_EQ(Occurrences(run.shown, "cannot be used when hidden display is enabled."), 1) << run.out << run.shown;
    for (const std::string& f : run.fields) EXPECT_EQ(f, "") << run.out;
}

}  // namespace
}  // namespace kalbro::application::program_test
