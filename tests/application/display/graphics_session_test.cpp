// The main window in graphics mode under an offscreen screen of 1400 by 900, on the model of a
// panel made in line mode.
// - The model is displayed, then the main window is made larger and smaller. After each change
//   the picture is drawn anew at the area's new size: its frame reaches every edge of the new
//   area and the model takes the same place in it, which neither the old picture stretched nor
//   the old picture cut off or padded would give. The redraws write nothing to the journal.
// - An SN curve's graph is drawn again by the replot of the environment definitions.
// - A print opens the print window beside the main window, clear of its menu bar and inside the
//   screen.
#include <gtest/gtest.h>

#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QRect>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include "common/program_run.h"
#include "graphics/window/window_layer.h"
#include "ui/window/command_panel.h"
#include "ui/window/main_window.h"
#include "ui/window/print_window.h"
#include "ui/window/scripted_run.h"
#include "ui/window/window_handles.h"

namespace kalbro::application::program_test {
namespace {

namespace uw = kalbro::ui::window;

using uw::testing::Within;

QMainWindow* Main() { return qobject_cast<QMainWindow*>(uw::WiHandleWidget(uw::MainWindow().mainWindow)); }

// What a grabbed picture shows: the box of its drawn (not black) pixels and the box of the
// model's blue fill.
struct Extent {
    int left = -1, right = -1, top = -1, bottom = -1;
    int blueLeft = -1, blueRight = -1, blueTop = -1, blueBottom = -1;
};
Extent ExtentOf(const QImage& image) {
    Extent e;
    e.left = image.width();
    e.top = image.height();
    e.blueLeft = image.width();
    e.blueTop = image.height();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if ((c & 0xffffff) == 0) continue;
            e.left = std::min(e.left, x), e.right = std::max(e.right, x);
            e.top = std::min(e.top, y), e.bottom = std::max(e.bottom, y);
            if (qBlue(c) > 200 && qRed(c) < 40 && qGreen(c) < 40) {
                e.blueLeft = std::min(e.blueLeft, x), e.blueRight = std::max(e.blueRight, x);
                e.blueTop = std::min(e.blueTop, y), e.blueBottom = std::max(e.blueBottom, y);
            }
        }
    return e;
}

// The share of pixels of two pictures of one size that differ.
double Differing(const QImage& a, const QImage& b) {
    long count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xffffff) != (b.pixel(x, y) & 0xffffff)) ++count;
    return static_cast<double>(count) / (static_cast<double>(a.width()) * a.height());
}

// The model of the panel, made in line mode in the folder as WIN, and the screen of 1400 by 900.
void MakeModel(const RunFolder& folder) {
    ASSERT_TRUE(CopyFile(ExampleFile(), folder.File("PANEL.VQN")));
    const ProgramResult line = RunCommands(folder.Path(), "WIN", "NEW",
                                           "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
                                           "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\nEXIT\n");
    ASSERT_EQ(line.status, 0) << line.out << line.err;
    setenv("KALBRO_TEST_PLATFORM", uw::testing::OffscreenPlatform(folder.Path(), 1400, 900).c_str(), 1);
}

// The program in graphics mode on the model WIN of the folder, its standard output in out.txt:
// once the main window is up the line-mode commands run, then the steps, then EXIT. A step that
// waits too long ends the run with its code (81: the main window never came).
void RunSession(const RunFolder& folder, std::vector<std::string> commands, std::vector<std::function<bool()>> steps) {
    EXPECT_EXIT(
        {
            alarm(240);  // a step that blocks ends the run, and fails
            if (std::freopen(folder.File("out.txt").c_str(), "w", stdout) == nullptr) std::_Exit(98);
            steps.insert(steps.begin(), Within(60, 81, [commands] {
                             if (uw::MainWindow().mainWindow == 0) return false;
                             for (const std::string& c : commands) uw::WiCommandLine(false, c + "\n");
                             return true;
                         }));
            steps.push_back([] {
                uw::WiCommandLine(false, "EXIT\n");
                return true;
            });
            uw::testing::RunScripted(folder.Path(), {"/NAME=WIN", "/STATUS=OLD"}, std::move(steps));
        },
        ::testing::ExitedWithCode(0), "");
}

// A step that makes the main window wider and taller by the pixels given.
std::function<bool()> Resize(int wider, int taller) {
    return [=] {
        Main()->resize(Main()->width() + wider, Main()->height() + taller);
        return true;
    };
}

// The graphics area grabbed once the redraw asked by a change of its size has run and its picture
// spans it.
std::function<bool()> GrabWhenRedrawn(const char* file) {
    return [file] {
        QWidget* area = graphics::window::WinWidget(1);
        if (area == nullptr || graphics::window::WinRedrawPending()) return false;
        const QImage image = area->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const Extent e = ExtentOf(image);
        if (e.right < image.width() - 3 || e.bottom < image.height() - 3) return false;
        std::printf("%s main %dx%d area %dx%d\n", file, Main()->width(), Main()->height(), area->width(),
                    area->height());
        std::fflush(stdout);
        return image.save(file);
    };
}

// The names and sizes of a folder's files, one a line, in name order.
std::string Listing(const std::string& folder) {
    std::vector<std::string> lines;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.is_regular_file()) lines.push_back(e.path().filename().string() + " " + std::to_string(e.file_size()));
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}
std::string& FolderListing() {
    static std::string listing;
    return listing;
}

// A step that lets the program run for about `seconds`.
std::function<bool()> Pause(double seconds) {
    auto ticks = std::make_shared<int>(static_cast<int>(seconds * 50.0));
    return [=] { return --*ticks <= 0; };
}

TEST(GraphicsSession, ThePictureIsDrawnAgainAtTheNewSizeOfTheWindow) {
    RunFolder folder("graphics_area_resize");
    ASSERT_NO_FATAL_FAILURE(MakeModel(folder));
    // The model made in line mode keeps its display device DUMMY.
    RunSession(
        folder, {"SET DISPLAY DEVICE WINDOWS ;", "DISPLAY SUPERELEMENT"},
        {Within(20, 82, GrabWhenRedrawn("first.png")), Resize(300, 150), Within(20, 83, GrabWhenRedrawn("grown.png")),
         Resize(-450, -350), Within(20, 84, GrabWhenRedrawn("shrunk.png")),
         // While displays go to the plot file a change of size writes no page and leaves
         // the screen as it is.
         [] {
             uw::WiCommandLine(false, "SET DISPLAY DESTINATION FILE ;\n");
             FolderListing() = Listing(".");
             return true;
         },
         Resize(200, 200), Pause(0.5),
         [] {
             const std::string after = Listing(".");
             std::printf("files before the resize:\n%sfiles after it:\n%s", FolderListing().c_str(), after.c_str());
             QWidget* area = graphics::window::WinWidget(1);
             const QImage image = area->grab().toImage().convertToFormat(QImage::Format_RGB32);
             std::printf("kept picture reaches %d of %d\n", ExtentOf(image).right, image.width());
             std::fflush(stdout);
             return true;
         }});
    const std::string out = ReadFile(folder.File("out.txt"));
    const QImage first(QString::fromStdString(folder.File("first.png")));
    const QImage grown(QString::fromStdString(folder.File("grown.png")));
    const QImage shrunk(QString::fromStdString(folder.File("shrunk.png")));
    ASSERT_FALSE(first.isNull() || grown.isNull() || shrunk.isNull()) << out;
    EXPECT_GT(grown.width(), first.width());
    EXPECT_LT(shrunk.width(), first.width());
    struct Case {
        const char* name;
        const QImage& image;
    };
    // The model's box in shares of the area's side.
    const auto modelBox = [](const QImage& image) {
        const Extent e = ExtentOf(image);
        const double side = image.width();
        return std::array<double, 4>{e.blueLeft / side, e.blueRight / side, e.blueTop / side, e.blueBottom / side};
    };
    const std::array<double, 4> box0 = modelBox(first);
    for (const Case& c : {Case{"first", first}, Case{"grown", grown}, Case{"shrunk", shrunk}}) {
        // The area is square, and the picture's frame lies on its four edges.
        EXPECT_EQ(c.image.width(), c.image.height()) << c.name;
        const Extent e = ExtentOf(c.image);
        EXPECT_LE(e.left, 2) << c.name;
        EXPECT_LE(e.top, 2) << c.name;
        EXPECT_GE(e.right, c.image.width() - 3) << c.name;
        EXPECT_GE(e.bottom, c.image.height() - 3) << c.name;
        // The model is fitted as in the first drawing: its box takes the same place in the area.
        const std::array<double, 4> box = modelBox(c.image);
        for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(box[k], box0[k], 0.02) << c.name << " side " << k;
    }
    // Not the old picture stretched: its lines would be thicker and its texts blurred.
    const QImage stretched =
        first.scaled(grown.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation).convertToFormat(grown.format());
    const double differing = Differing(stretched, grown);
    std::printf("grown picture against the first one stretched: %.1f %% of the pixels differ\n", 100.0 * differing);
    EXPECT_GT(differing, 0.01);
    // A change of size is no command: the journal holds the one display and nothing more.
    const std::string journal = ReadFile(folder.File("WIN.JNL"));
    std::size_t displays = 0;
    for (const std::string& l : Lines(journal))
        if (l.rfind("DISPLAY", 0) == 0) ++displays;
    EXPECT_EQ(displays, 1u) << journal;
    EXPECT_FALSE(std::filesystem::exists(folder.File("boxes.txt"))) << ReadFile(folder.File("boxes.txt"));
    // With the plot file as destination nothing changed on the screen or in the folder.
    const std::string beforeMark = "files before the resize:\n", afterMark = "files after it:\n";
    const std::size_t before = out.find(beforeMark), after = out.find(afterMark);
    const std::size_t kept = out.find("kept picture reaches");
    ASSERT_TRUE(before != std::string::npos && after != std::string::npos && kept != std::string::npos) << out;
    EXPECT_EQ(out.substr(before + beforeMark.size(), after - before - beforeMark.size()),
              out.substr(after + afterMark.size(), kept - after - afterMark.size()));
    int reach = 0, width = 0;
    ASSERT_EQ(std::sscanf(out.c_str() + kept, "kept picture reaches %d of %d", &reach, &width), 2) << out;
    EXPECT_LT(reach, width - 100) << out;
}

// The graph of the environment definitions on the screen is drawn again by its own replot.
TEST(GraphicsSession, AnSnCurveGraphIsDrawnAgainAtTheNewSize) {
    RunFolder folder("graphics_area_resize_sn");
    ASSERT_NO_FATAL_FAILURE(MakeModel(folder));
    RunSession(
        folder, {"SET DISPLAY DEVICE WINDOWS ;", "DISPLAY SN-CURVE NAME ( HWQ2010_D-AIR ) ;"},
        {Within(20, 82, GrabWhenRedrawn("first.png")), Resize(300, 150), Within(20, 83, GrabWhenRedrawn("grown.png"))});
    const QImage first(QString::fromStdString(folder.File("first.png")));
    const QImage grown(QString::fromStdString(folder.File("grown.png")));
    ASSERT_FALSE(first.isNull() || grown.isNull()) << ReadFile(folder.File("out.txt"));
    EXPECT_GT(grown.width(), first.width());
    EXPECT_EQ(grown.width(), grown.height());
}

TEST(GraphicsSession, ThePrintWindowOpensBesideTheMainWindowClearOfItsMenuBar) {
    RunFolder folder("print_window_place");
    ASSERT_NO_FATAL_FAILURE(MakeModel(folder));
    RunSession(folder, {"PRINT SUPERELEMENT"}, {Within(20, 82, [] {
                   QWidget* print = uw::WiTextWindowFrame(uw::WiPrintWindowNumber());
                   if (print == nullptr || !print->isVisible()) return false;
                   const auto show = [](const char* what, QRect r) {
                       std::printf("%s %d %d %d %d\n", what, r.x(), r.y(), r.width(), r.height());
                   };
                   show("print", print->frameGeometry());
                   show("main", Main()->frameGeometry());
                   show("bar", QRect(Main()->menuBar()->mapToGlobal(QPoint(0, 0)), Main()->menuBar()->size()));
                   std::fflush(stdout);
                   return true;
               })});
    const std::string out = ReadFile(folder.File("out.txt"));
    const auto rect = [&](const char* what) {
        const std::size_t at = out.find(std::string(what) + " ");
        int x = 0, y = 0, w = 0, h = 0;
        if (at == std::string::npos ||
            std::sscanf(out.c_str() + at + std::strlen(what), "%d %d %d %d", &x, &y, &w, &h) != 4)
            ADD_FAILURE() << what << " not found in " << out;
        return QRect(x, y, w, h);
    };
    const QRect print = rect("print"), main = rect("main"), bar = rect("bar");
    ASSERT_FALSE(print.isEmpty());
    EXPECT_FALSE(print.intersects(bar)) << out;
    // The screen has room beside the main window: nothing of it is covered.
    EXPECT_FALSE(print.intersects(main)) << out;
    EXPECT_TRUE(QRect(0, 0, 1400, 900).contains(print)) << out;
    // The print reached the window.
    EXPECT_NE(ReadFile(folder.File("WIN.JNL")).find("PRINT SUPERELEMENT"), std::string::npos);
}

}  // namespace
}  // namespace kalbro::application::program_test
