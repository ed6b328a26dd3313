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
#include "environment/definitions/frame_family_services.h"
#include "ui/command_loop/journal.h"
#include "ui/command_loop/line_mode.h"

namespace kalbro::application::program_test {
namespace {

namespace fs = std::filesystem;
namespace uw = kalbro::ui::window;
using uw::testing::FindItem;
using uw::testing::OpenDialog;
using uw::testing::Within;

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

// The centre of the largest square of pure blue (the fill of a drawn element) in a strip of the
// picture, or (-1, -1).
QPoint BlueCentre(const QImage& image, int fromX, int toX) {
    const auto blue = [&](int x, int y) {
        const QRgb c = image.pixel(x, y);
        return qRed(c) < 40 && qGreen(c) < 40 && qBlue(c) > 200;
    };
    for (int half = 8; half >= 2; --half) {
        for (int y = half; y < image.height() - half; y += 2)
            for (int x = std::max(fromX, half); x < std::min(toX, image.width() - half); x += 2) {
                bool all = true;
                for (int dy = -half; dy <= half && all; dy += half)
                    for (int dx = -half; dx <= half && all; dx += half) all = blue(x + dx, y + dy);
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
                                                 points = {BlueCentre(image, 0, image.width() / 3),
                                                           BlueCentre(image, 2 * image.width() / 3, image.width())};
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
    EXPECT_GT(BlueCentre(drawn, 0, drawn.width()).x(), 0) << "no element drawn";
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
                 Within(20, 80,
                        [] {
                            QAction* open = uw::testing::MenuAction("Display", "Fatigue Check Results");
                            if (open == nullptr) return false;
                            open->trigger();
                            return true;
                        }),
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
                 Within(20, 89,
                        [] {
                            QAction* open = uw::testing::MenuAction("Display", "Presentation");
                            if (open == nullptr) return false;
                            open->trigger();
                            return true;
                        }),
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

}  // namespace
}  // namespace kalbro::application::program_test
