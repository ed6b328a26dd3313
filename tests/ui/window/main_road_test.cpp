// The main road of a fatigue check walked through the menus and dialogs only, as a new user
// would, in the whole program under the offscreen platform on a 1400 x 900 screen: synthetic
// clicks and key presses open a small panel, transfer it, enter a scatter diagram of four sea
// states (first into a dialog that is cancelled, then again into one that is accepted), make
// the assignments, run the check, print its results and exit. The journal replayed in line mode
// gives the same list file, and the model holds four sea states of total probability 1.00. The
// dialogs on the way are kept as pictures and compared with the kept ones.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <functional>
#include <unistd.h>
#include <string>
#include <vector>

#include "common/program_run.h"
#include "support/text_handling.h"
#include "ui/item_tree/menu_item.h"
#include "ui/window/main_window.h"
#include "ui/window/window_handles.h"
#include "dialog_geometry.h"
#include "scripted_run.h"

namespace kalbro::ui::window {
namespace {

namespace pt = kalbro::application::program_test;
using testing::FindItem;
using testing::MenuAction;
using testing::OpenDialog;
using Step = std::function<bool()>;

QWidget* WidgetOf(const MenuItem* item) { return item != nullptr ? WiHandleWidget(item->widgetWindow) : nullptr; }

Step Menu(const std::string& menu, const std::string& entry) {
    return [=] {
        QAction* action = MenuAction(menu, entry);
        if (action == nullptr || !action->isEnabled()) return false;
        action->trigger();
        return true;
    };
}

// A visible edit of the dialog's field: its text replaced by the typed one.
bool TypeInto(QLineEdit* edit, const std::string& text) {
    if (edit == nullptr || !edit->isVisible() || !edit->isEnabled()) return false;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, QString::fromStdString(text));
    return true;
}

Step Type(const std::string& dialog, const std::string& field, const std::string& text) {
    return [=] {
        return TypeInto(qobject_cast<QLineEdit*>(WidgetOf(FindItem(OpenDialog(dialog), kInputField, field))), text);
    };
}

Step Press(const std::string& dialog, const std::string& button) {
    return [=] {
        auto* b = qobject_cast<QPushButton*>(WidgetOf(FindItem(OpenDialog(dialog), kPushButton, button)));
        if (b == nullptr || !b->isVisible() || !b->isEnabled()) return false;
        QTest::mouseClick(b, Qt::LeftButton);
        return true;
    };
}

Step Radio(const std::string& dialog, const std::string& button) {
    return [=] {
        auto* b = qobject_cast<QRadioButton*>(WidgetOf(FindItem(OpenDialog(dialog), kRadioButton, button)));
        if (b == nullptr || !b->isVisible()) return false;
        QTest::mouseClick(b, Qt::LeftButton);
        return true;
    };
}

// An entry equal to the text, or the number it shows equal to the text's.
bool SameEntry(std::string_view shown, const std::string& entry) {
    if (shown == entry) return true;
    bool a = false, b = false;
    const double x = QString::fromUtf8(shown.data(), static_cast<int>(shown.size())).toDouble(&a);
    const double y = QString::fromStdString(entry).toDouble(&b);
    return a && b && x == y;
}

// The option of the dialog's option menu chosen.
Step Option(const std::string& dialog, const std::string& menu, const std::string& option) {
    return [=] {
        auto* c = qobject_cast<QComboBox*>(WidgetOf(FindItem(OpenDialog(dialog), kOptionMenu, menu)));
        if (c == nullptr || !c->isVisible()) return false;
        const int k = c->findText(QString::fromStdString(option));
        if (k < 0) return false;
        c->setCurrentIndex(k);
        Q_EMIT c->activated(k);
        return true;
    };
}

// The entry of the dialog's list clicked.
Step Pick(const std::string& dialog, int type, const std::string& list, const std::string& entry) {
    return [=] {
        auto* l = qobject_cast<QListWidget*>(WidgetOf(FindItem(OpenDialog(dialog), type, list)));
        if (l == nullptr || !l->isVisible()) return false;
        for (int k = 0; k < l->count(); ++k)
            if (SameEntry(support::TrimBlank(l->item(k)->text().toStdString()), entry)) {
                l->scrollToItem(l->item(k));
                QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(k)).center());
                return true;
            }
        return false;
    };
}

// The row typed into the column fields of the dialog's matrix, then Include.
Step Row(const std::string& dialog, const std::string& matrix, std::vector<std::string> values) {
    return [=] {
        MenuItem* d = OpenDialog(dialog);
        MenuItem* m = FindItem(d, kMatrix, matrix);
        if (m == nullptr) return false;
        for (std::size_t j = 0; j < values.size(); ++j)
            if (!TypeInto(qobject_cast<QLineEdit*>(WidgetOf(m->own.columnFields[j])), values[j])) return false;
        for (QPushButton* b : WidgetOf(d)->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Include") && b->isVisible()) {
                QTest::mouseClick(b, Qt::LeftButton);
                return true;
            }
        return false;
    };
}

// The rows the dialog's matrix shows.
int RowsShown(const std::string& dialog, const std::string& matrix) {
    auto* list = qobject_cast<QListWidget*>(WidgetOf(FindItem(OpenDialog(dialog), kMatrix, matrix)));
    return list != nullptr ? list->count() : -1;
}

// The picture of the dialog, kept in the run folder under the name.
Step Shot(const std::string& dialog, const std::string& file) {
    return [=] {
        QWidget* w = WidgetOf(OpenDialog(dialog));
        if (w == nullptr || !w->isVisible()) return false;
        QApplication::processEvents();
        return testing::Picture(w).save(QString::fromStdString(file));
    };
}

Step Record(const std::string& file, std::function<std::string()> what) {
    return [=] { return pt::WriteFile(file, what()); };
}

std::string Data(const std::string& name) { return std::string(KALBRO_TEST_DATA) + "/ui/window/" + name; }

TEST(MainRoad, DialogSessionReplaysToTheSameResults) {
    pt::RunFolder folder("gui_road");
    ASSERT_EQ(pt::WritePanelKinds(folder.Path(), "PANEL", pt::SmallPanel()), 0);
    setenv("KALBRO_TEST_PLATFORM", testing::OffscreenPlatform(folder.Path(), 1400, 900).c_str(), 1);
    const std::vector<std::string> sea{"2", "6", "0.3", "2", "8", "0.2", "4", "6", "0.2", "4", "8", "0.3"};
    std::vector<Step> steps{Menu("File", "Open"),
                            Type("Open", "Name", "PANEL"),
                            Shot("Open", "open.png"),
                            Press("Open", "OK"),
                            Menu("File", "Transfer"),
                            Pick("Transfer", kListBox, "Superelement", "1"),
                            Shot("Transfer", "transfer.png"),
                            Press("Transfer", "OK"),
                            Menu("Create", "Wave Statistics"),
                            Type("Wave Statistics", "Name", "SCAT")};
    const auto rows = [&](std::vector<Step>& s) {
        for (int r = 0; r < 4; ++r)
            s.push_back(Row("Wave Statistics", "Sea States",
                            {sea[static_cast<std::size_t>(3 * r)], sea[static_cast<std::size_t>(3 * r + 1)],
                             sea[static_cast<std::size_t>(3 * r + 2)]}));
    };
    rows(steps);
    steps.push_back(Press("Wave Statistics", "Cancel"));
    steps.push_back(Menu("Create", "Wave Statistics"));
    steps.push_back(Record("reopened.txt", [] { return std::to_string(RowsShown("Wave Statistics", "Sea States")); }));
    steps.push_back(Type("Wave Statistics", "Name", "SCAT"));
    rows(steps);
    steps.push_back(Shot("Wave Statistics", "wave_statistics.png"));
    steps.push_back(Press("Wave Statistics", "OK"));
    const std::vector<Step> road{
        // Both wave directions of the panel take the scatter diagram, with equal probability.
        Menu("Assign", "Wave Statistics"), Pick("Wave Statistics", kListBox, "Direction", "0"),
        Pick("Wave Statistics", kListBox, "Name", "SCAT"), Press("Wave Statistics", "Apply"),
        Pick("Wave Statistics", kListBox, "Direction", "180"), Pick("Wave Statistics", kListBox, "Name", "SCAT"),
        Press("Wave Statistics", "OK"), Menu("Assign", "Wave Direction Probability"),
        Pick("Wave Direction Probability", kListBox, "Direction", "0"),
        Type("Wave Direction Probability", "Probability", "0.5"), Press("Wave Direction Probability", "Apply"),
        Pick("Wave Direction Probability", kListBox, "Direction", "180"),
        Type("Wave Direction Probability", "Probability", "0.5"), Press("Wave Direction Probability", "OK"),
        Menu("Assign", "Wave Spectrum Shape"), Pick("Wave Spectrum Shape", kListBox, "Name", "SCAT"),
        Option("Wave Spectrum Shape", "Spectrum Type", "Jonswap"), Type("Wave Spectrum Shape", "Gamma", "3.3"),
        Type("Wave Spectrum Shape", "Sigma A", "0.07"), Type("Wave Spectrum Shape", "Sigma B", "0.09"),
        Press("Wave Spectrum Shape", "OK"), Menu("Define", "Allow WNL Sector Angle"),
        Radio("Allow WNL Sector Angle", "On"), Press("Allow WNL Sector Angle", "OK"),
        // All elements selected, given their SN curve and K-factors.
        Menu("Select", "Elements"), Radio("Elements", "All"), Press("Elements", "Only"), Press("Elements", "OK"),
        Menu("Fatigue Element", "SN Curve"), Shot("SN Curve", "sn_curve.png"), Type("SN Curve", "Element Name", "ALL"),
        Type("SN Curve", "SN Curve Name", "HWQ2010_D-AIR"), Press("SN Curve", "OK"),
        Menu("Fatigue Element", "K-factors"), Type("K-factors", "Element Name", "ALL"), Press("K-factors", "OK"),
        // The run, its results printed to the list file ROAD.LIS.
        Menu("Run", "Fatigue Check"), Type("Fatigue Check", "Name", "R1"), Type("Fatigue Check", "Text", "Road check"),
        Shot("Fatigue Check", "fatigue_check.png"), Press("Fatigue Check", "OK"), Menu("Set", "Print"),
        Radio("Print", "File"), Radio("Print", "Landscape"), Type("Print", "Lines per Page", "60"),
        Type("Print", "Lines per Screen", "24"), Type("Print", "Name", "ROAD"), Press("Print", "OK"),
        Menu("Print", "Fatigue Check Results"), Pick("Fatigue Check Results", kListBox, "Run", "R1"),
        Type("Fatigue Check Results", "Above Limit", "-1"), Press("Fatigue Check Results", "OK")};
    steps.insert(steps.end(), road.begin(), road.end());
    steps.push_back([] {
        QWidget* main = WiHandleWidget(MainWindow().mainWindow);
        return testing::Picture(main).save("/tmp/f73_main.png");
    });
    steps.push_back(Record("messages.txt", [] {
        auto* area = qobject_cast<QPlainTextEdit*>(WiHandleWidget(MainWindow().messageArea));
        return area != nullptr ? area->toPlainText().toStdString() : std::string();
    }));
    steps.push_back(Menu("File", "Exit"));
    // The number of the last step done goes to progress.txt; a step that never comes ends the run.
    for (std::size_t k = 0; k < steps.size(); ++k)
        steps[k] = [k, step = steps[k]] { return step() && pt::WriteFile("progress.txt", std::to_string(k + 1)); };
    EXPECT_EXIT(
        {
            alarm(240);
            testing::RunScripted(folder.Path(), {"/NAME=ROAD", "/STATUS=NEW"}, steps);
        },
        ::testing::ExitedWithCode(0), "");
    // Every step ran; the last one, Exit, ends the program.
    EXPECT_EQ(pt::ReadFile(folder.File("progress.txt")), std::to_string(steps.size() - 1));
    // What the user saw when the cancelled dialog came back: none of the rows never accepted.
    EXPECT_EQ(pt::ReadFile(folder.File("reopened.txt")), "0");
    const std::string journal = pt::ReadFile(folder.File("ROAD.JNL"));
    std::printf("%s\n%s\n", journal.c_str(), pt::ReadFile(folder.File("messages.txt")).c_str());
    // The journal replayed in line mode on a new model gives the same list file, digit for digit.
    const std::string replay = folder.File("replay");
    ASSERT_TRUE(std::filesystem::create_directories(replay));
    ASSERT_TRUE(pt::CopyFile(folder.File("PANEL.VQN"), replay + "/PANEL.VQN"));
    const pt::ProgramResult line = pt::RunCommands(replay, "REPLAY", "NEW", journal);
    EXPECT_EQ(line.status, 0) << line.out << line.err;
    const std::string list = pt::ReadFile(folder.File("ROAD.LIS"));
    EXPECT_NE(list.find("Element fatigue results") == std::string::npos && list.size() < 200, true) << list;
    EXPECT_EQ(pt::MaskDatesAndTimes(pt::ReadFile(replay + "/ROAD.LIS")), pt::MaskDatesAndTimes(list));
    // Every command of the journal replays (the print's left-out limits take their defaults).
    EXPECT_EQ(line.out.find("Input file error"), std::string::npos) << line.out;
    EXPECT_EQ(pt::Occurrences(pt::ReadFile(replay + "/REPLAY.JNL"), "\nPRINT FATIGUE-CHECK-RESULTS"), 1);
    EXPECT_NE(line.out.find("Total probability of scatter diagram SCAT is:   1.00"), std::string::npos) << line.out;
    // No step met an error or a warning.
    EXPECT_EQ(pt::ReadFile(folder.File("boxes.txt")), "");
    for (const char* picture : {"open.png", "transfer.png", "wave_statistics.png", "sn_curve.png", "fatigue_check.png"})
        EXPECT_EQ(testing::PictureDifference(QImage(QString::fromStdString(folder.File(picture))), Data(picture)), "")
            << picture;
}

}  // namespace
}  // namespace kalbro::ui::window
