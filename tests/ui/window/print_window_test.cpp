// The print window: its title, size, limit and buttons, printed lines handed to it by the print
// core, Stop, and hardcopies written as PDF files with the next free name (read back with
// pdftotext, an independent reader).
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/program_run.h"
#include "ui/session/environment_state.h"
#include "ui/messages/messages.h"
#include "ui/session/print_view.h"
#include "ui/window/main_window.h"
#include "ui/window/print_window.h"
#include "window_session.h"

namespace kalbro::ui::window {
namespace {

namespace pt = kalbro::application::program_test;
namespace fs = std::filesystem;

// One list serves the whole test binary run: the message hook appends to it and the tests read it.
// It outlives each test, so SetUp has to empty it.
std::vector<std::string>& Shown() {
    static std::vector<std::string> shown;
    return shown;
}

// The text of a PDF file as pdftotext reads it; fails under CI when the reader is missing.
bool ReadPdf(const std::string& file, std::string& text) {
    // The shell's own lookup decides whether the reader is there. Without it the result is false
    // and callers skip their checks of the text; the absence counts as a failure only when CI is
    // exactly "true".
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) {
        const char* ci = std::getenv("CI");
        if (ci != nullptr && std::string(ci) == "true") ADD_FAILURE() << "pdftotext is missing";
        return false;
    }
    // The name goes between single quotes in the shell command, so it must not hold one itself.
    // The text lands beside the PDF, as KALBRO_print_001.pdf.txt, and is removed once read.
    const std::string out = file + ".txt";
    if (std::system(("pdftotext -layout '" + file + "' '" + out + "'").c_str()) != 0) return false;
    text = pt::ReadFile(out);
    fs::remove(out);
    return true;
}

class PrintWindow : public ::testing::Test {
protected:
    // Every test starts from a fresh main window and an empty print state, since both are shared
    // by the whole process. KxPrintStart comes last because it needs the number of the main window
    // and runs in the prepared working folder.
    void SetUp() override {
        testing::FreshMainWindow();
        WiTextWindowsReset();
        InstallWindowFrontEnd();
        Environment().programName = "KALBRO";
        Printing() = PrintState{};
        // The hook gets a view, so the text is copied into a string that stays valid after the
        // call.
        WiMessageHook([](std::string_view text) { Shown().emplace_back(text); });
        // Emptied before KxPrintStart: a message given while printing starts would count in the
        // tests that compare the whole list.
        Shown().clear();
        folder = std::make_unique<pt::RunFolder>("print_window");
        fs::create_directories(folder->File("config"));
        // The tests must not depend on the settings of the user who runs them, so the
        // configuration folder is an empty one inside the run folder.
        setenv("XDG_CONFIG_HOME", folder->File("config").c_str(), 1);
        before = fs::current_path();
        // The tests name the PDF files without a path, so the working folder decides where they
        // are looked for.
        fs::current_path(folder->Path());
        KxPrintStart("KALBRO", static_cast<int>(MainWindow().mainWindow));
    }
    // The process leaves the run folder first; the folder object itself goes later, with the
    // fixture.
    void TearDown() override {
        fs::current_path(before);
        WiTextWindowsReset();
        Printing() = PrintState{};
    }
    // The text is compared whole, blanks included: " Stop " finds the button and "Stop" gives
    // null.
    QPushButton* Button(const std::string& label) {
        for (QPushButton* b : WiTextWindowFrame(WiPrintWindowNumber())->findChildren<QPushButton*>())
            if (b->text().toStdString() == label) return b;
        return nullptr;
    }
    std::unique_ptr<pt::RunFolder> folder;
    fs::path before;
};

TEST_F(PrintWindow, TitleButtonsAndTips) {
    ASSERT_TRUE(Printing().printWindow);
    QWidget* frame = WiTextWindowFrame(WiPrintWindowNumber());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->windowTitle().toStdString(), "KALBRO    Print");
    EXPECT_TRUE(WiTextWindowEdit(WiPrintWindowNumber())->isReadOnly());
    struct Expected {
        const char* label;
        const char* tip;
    };
    for (const Expected& e : std::vector<Expected>{{" Clear ", "Remove all text from window"},
                                                   {" Stop ", "Stop adding text to window"},
                                                   {" Print All ", "Hardcopy of all text"},
                                                   {" Print Selected ", "Hardcopy of selected text"}}) {
        QPushButton* b = Button(e.label);
        ASSERT_NE(b, nullptr) << e.label;
        EXPECT_EQ(b->toolTip().toStdString(), e.tip);
    }
    EXPECT_EQ(kPrintWindowLimit, 30000);
}

TEST_F(PrintWindow, PrintedLinesGoToTheWindowUntilStop) {
    // AIPRLN drops the trailing blanks and ends the line itself, while WiPrintText is given its
    // line end as "\r\n". Both show in the window as a plain "\n".
    AIPRLN("FIRST LINE   ");
    EXPECT_EQ(WiPrintText("SECOND LINE\r\n"), 1);
    EXPECT_EQ(WiTextWindowEdit(WiPrintWindowNumber())->toPlainText().toStdString(), "FIRST LINE\nSECOND LINE\n");
    EXPECT_TRUE(WiTextWindowFrame(WiPrintWindowNumber())->isVisible());
    QTest::mouseClick(Button(" Stop "), Qt::LeftButton);
    // The result tells what became of the text: 1 when it was added, 2 once Stop was pressed. The
    // poll reports the same 2, and the window keeps its two lines.
    EXPECT_EQ(WiPrintText("LATER\r\n"), 2);
    EXPECT_EQ(WiPrintPoll(), 2);
    EXPECT_EQ(WiTextWindowEdit(WiPrintWindowNumber())->toPlainText().toStdString(), "FIRST LINE\nSECOND LINE\n");
    KxPrintReset();  // the next command
    // The reset lifts the stop, so text is added again and the result is back to 1.
    EXPECT_EQ(WiPrintText("AGAIN\r\n"), 1);
    QTest::mouseClick(Button(" Clear "), Qt::LeftButton);
    EXPECT_TRUE(WiTextWindowEdit(WiPrintWindowNumber())->toPlainText().isEmpty());
}

TEST_F(PrintWindow, HardcopiesTakeTheNextFreeFile) {
    for (int k = 1; k <= 3; ++k) AIPRLN("PRINTED ROW " + std::to_string(k));
    QTest::mouseClick(Button(" Print All "), Qt::LeftButton);
    ASSERT_TRUE(fs::exists("KALBRO_print_001.pdf"));
    std::string text;
    if (ReadPdf("KALBRO_print_001.pdf", text)) {
        for (int k = 1; k <= 3; ++k)
            EXPECT_NE(text.find("PRINTED ROW " + std::to_string(k)), std::string::npos) << text;
    }
    EXPECT_EQ(WiPrintHardcopyEntry(), 1);
    EXPECT_TRUE(fs::exists("KALBRO_print_002.pdf"));
    // Any file of that name blocks the number, even one that is no PDF. With 001 and 002 taken by
    // the hardcopies and 003 by this file, the next one goes to 004 and 003 keeps its content.
    pt::WriteFile("KALBRO_print_003.pdf", "kept");
    EXPECT_EQ(WiPrintHardcopyEntry(), 1);
    EXPECT_TRUE(fs::exists("KALBRO_print_004.pdf"));
    EXPECT_EQ(pt::ReadFile("KALBRO_print_003.pdf"), "kept");
    // Each hardcopy says where it went, and nothing else is said.
    EXPECT_EQ(Shown(),
              (std::vector<std::string>{"Printed to KALBRO_print_001.pdf\n", "Printed to KALBRO_print_002.pdf\n",
                                        "Printed to KALBRO_print_004.pdf\n"}));
}

TEST_F(PrintWindow, PrintAllPrintsWhatTheWindowNoLongerShows) {
    // A print twice as long as the window keeps: its heading has left the window.
    AIPRLN("HEADING OF THE PRINTED TABLE");
    // A row has 10 characters, its number, 50 dots and a line end, so row 1 takes 62. The thousand
    // rows come to 63,893 characters, more than twice the limit of 30000.
    for (int k = 1; k <= 1000; ++k) AIPRLN("TABLE ROW " + std::to_string(k) + std::string(50, '.'));
    const std::string shown = WiTextWindowEdit(WiPrintWindowNumber())->toPlainText().toStdString();
    // The test proves something only if the heading is really gone from the window, so this is
    // checked before printing.
    ASSERT_EQ(shown.find("HEADING"), std::string::npos);
    QTest::mouseClick(Button(" Print All "), Qt::LeftButton);
    ASSERT_TRUE(fs::exists("KALBRO_print_001.pdf"));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Printed to KALBRO_print_001.pdf\n"}));
    std::string text;
    if (!ReadPdf("KALBRO_print_001.pdf", text)) return;
    std::size_t at = text.find("HEADING OF THE PRINTED TABLE");
    ASSERT_NE(at, std::string::npos) << text.substr(0, 400);
    for (int k = 1; k <= 1000; ++k) {
        // The dot after the number keeps "TABLE ROW 1" from matching "TABLE ROW 10". Searching on
        // from the last hit also checks the order of the rows.
        at = text.find("TABLE ROW " + std::to_string(k) + ".", at);
        ASSERT_NE(at, std::string::npos) << k;
    }
    // Clear empties what a later Print All prints.
    QTest::mouseClick(Button(" Clear "), Qt::LeftButton);
    AIPRLN("AFTER CLEAR");
    ASSERT_EQ(WiPrintHardcopyEntry(), 1);
    if (ReadPdf("KALBRO_print_002.pdf", text)) {
        EXPECT_EQ(text.find("TABLE ROW"), std::string::npos) << text;
    }
}

TEST_F(PrintWindow, LongPrintsGoOnNewPages) {
    for (int k = 1; k <= 200; ++k) AIPRLN("ROW " + std::to_string(k));
    ASSERT_EQ(WiPrintHardcopyEntry(), 1);
    std::string text;
    if (!ReadPdf("KALBRO_print_001.pdf", text)) return;
    // pdftotext ends each page with a form feed, so their number is the number of pages.
    const auto pages = std::count(text.begin(), text.end(), '\f');
    EXPECT_GE(pages, 2) << text;
    // Every line once, in order, on whichever page.
    std::size_t at = 0;
    for (int k = 1; k <= 200; ++k) {
        // The line end after the number keeps "ROW 1" from matching "ROW 10", and the search goes
        // on from the row before.
        at = text.find("ROW " + std::to_string(k) + "\n", at);
        ASSERT_NE(at, std::string::npos) << k;
    }
}

TEST_F(PrintWindow, AFolderThatCannotBeWrittenGivesAWarningAndNoFile) {
    AIPRLN("PRINTED ROW");
    // A working folder that is gone takes no file, whoever runs the test.
    fs::create_directories("gone");
    // Linux lets a process remove the folder it stands in. Relative names can then no longer be
    // created, not even by root, whom permission bits would not stop.
    fs::current_path("gone");
    fs::remove(fs::current_path());
    EXPECT_EQ(WiPrintHardcopyEntry(), -1);
    // Back in the run folder, so that the last check looks for the file in a folder that exists.
    fs::current_path(folder->Path());
    ASSERT_EQ(Shown().size(), 1u);
    // The warning names the pattern with NNN, not one numbered file.
    EXPECT_NE(Shown().front().find("KALBRO_print_NNN.pdf"), std::string::npos) << Shown().front();
    EXPECT_FALSE(fs::exists("KALBRO_print_001.pdf"));
}

TEST_F(PrintWindow, NextFreeNameNeverOverwrites) {
    pt::WriteFile("KALBRO_print_001.pdf", "one");
    auto name = NextFreePrintFile();
    ASSERT_TRUE(name.has_value());
    EXPECT_EQ(*name, "KALBRO_print_002.pdf");
    EXPECT_EQ(pt::ReadFile("KALBRO_print_001.pdf"), "one");
    // The test writes no file 002 itself, yet the second call moves on to 003: a name handed out
    // once is not offered again.
    EXPECT_EQ(NextFreePrintFile(), std::optional<std::string>("KALBRO_print_003.pdf"));
}

// Where a text window made for the first time goes: at the desktop's bottom left above the text
// windows stacked there, beside the main window when that would cover it and the desktop has
// room, never over the main window's menu bar, always on the desktop.
TEST(TextWindowPlace, BesideTheMainWindowOrBelowItsMenuBarAndOnTheDesktop) {
    // Read from the metrics, not written as a number, so the expected place beside the main window
    // follows the gap in use.
    const int gap = Metrics().horizontalGap;
    // The print window's frame: 80 characters by 24 lines with its buttons.
    const int width = 590, height = 357;
    const Rect wide{0, 0, 1400, 900};
    struct Case {
        const char* name;
        Rect desktop;
        // Height already taken at the desktop's bottom by other text windows.
        int stacked;
        Rect main, bar;
        Rect expected;
    };
    // The usual top is desktop height less stacked height less window height: 900 - 357 = 543, or
    // 343 with 200 stacked. Beside a main window ending at 570 the frame would reach past 1160 on
    // a desktop 1024 wide, so it stays at the left, at 768 - 357 = 411. On the short desktop 380 -
    // 357 = 23 would touch the bar, which ends at 30; the top moves to 30 and the height shrinks
    // to 350.
    const std::vector<Case> cases{
        {"room right of the main window",
         wide,
         0,
         {8, 8, 648, 751},
         {8, 8, 644, 30},
         {8 + 648 + gap, 543, width, height}},
        {"clear of the main window already", wide, 0, {700, 8, 648, 751}, {700, 8, 644, 30}, {0, 543, width, height}},
        {"no room beside: at the bottom, below the bar",
         {0, 0, 1024, 768},
         0,
         {10, 10, 560, 660},
         {10, 10, 556, 30},
         {0, 411, width, height}},
        {"a short desktop: below the bar, shortened",
         {0, 0, 800, 380},
         0,
         {0, 0, 800, 380},
         {0, 0, 800, 30},
         {0, 30, width, 350}},
        {"above the windows stacked, no main window", wide, 200, {}, {}, {0, 343, width, height}},
        {"larger than the desktop", {0, 0, 500, 300}, 0, {}, {}, {0, 0, 500, 300}},
    };
    for (const Case& c : cases) {
        const Rect r = WiTextWindowPlace(c.desktop, width, height, c.stacked, c.main, c.bar);
        EXPECT_EQ(r, c.expected) << c.name << ": " << r.x << "," << r.y << " " << r.width << "x" << r.height;
        // These bounds hold for every case, whatever place it expects, so a new case with a wrong
        // expected rectangle is caught too.
        EXPECT_GE(r.x, c.desktop.x) << c.name;
        EXPECT_GE(r.y, c.desktop.y) << c.name;
        EXPECT_LE(r.x + r.width, c.desktop.x + c.desktop.width) << c.name;
        EXPECT_LE(r.y + r.height, c.desktop.y + c.desktop.height) << c.name;
        // The comparisons are strict, so a window starting at 30 just under a bar that ends at 30
        // does not overlap it. An empty bar, as in the cases without a main window, is left out by
        // its width.
        const bool overBar = c.bar.width > 0 && r.x < c.bar.x + c.bar.width && c.bar.x < r.x + r.width &&
                             r.y < c.bar.y + c.bar.height && c.bar.y < r.y + r.height;
        EXPECT_FALSE(overBar) << c.name;
    }
}

}  // namespace
}  // namespace kalbro::ui::window
