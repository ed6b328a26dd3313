// The common dialogs driven through Qt's own dialogs, the edit and list helpers, the tips and the
// bitmap sizes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/program_run.h"
#include "ui/window/browse_step.h"
#include "ui/window/common_dialogs.h"
#include "ui/window/dialog_window.h"
#include "ui/window/window_handles.h"
#include "ui/window/control_helpers.h"
#include "window_session.h"

namespace kalbro::ui::window {
namespace {

namespace pt = kalbro::application::program_test;
namespace fs = std::filesystem;

// Chooses a path in the next file dialog (empty: cancel).
void ChooseInNextDialog(const std::string& path) {
    // The path is captured by value because the handler runs after this function has returned,
    // when the code under test opens its modal dialog. It must be set before that call, which does
    // not come back until the dialog is ended.
    testing::OnNextModal([path](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        // A failed ASSERT returns from this handler, not from the test that set it.
        ASSERT_NE(dialog, nullptr);
        if (path.empty()) {
            dialog->reject();
            return;
        }
        testing::SelectInFileDialog(dialog, QString::fromStdString(path));
        // QFileDialog declares accept as protected while QDialog has it public. The call through
        // the base type is virtual, so the file dialog's own accept still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
}

// The tests of this fixture drive real file dialogs. The plain TEST cases further down need no
// dialog setup and start the session themselves where they make widgets.
class CommonDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        testing::StartSession();
        // The handlers find the dialog as a modal QFileDialog and select in it, which needs Qt's
        // own dialog instead of the platform's.
        WiCommonDialogsNonNative(true);
    }
};

TEST_F(CommonDialogs, FolderGivesOneTrailingSeparator) {
    pt::RunFolder folder("browse_folder");
    // The folder has to exist before it can be chosen in the dialog.
    fs::create_directories(folder.File("models"));
    struct Case {
        std::string chosen;
        std::string expected;
    };
    // A chosen folder gains one separator, the root already ends in one and must not become "//",
    // and a cancelled dialog gives an empty text instead of a lone "/".
    const std::vector<Case> cases{
        {folder.File("models"), folder.File("models") + "/"},
        {"/", "/"},
        {"", ""},
    };
    for (const Case& c : cases) {
        // Set again for each case, since a handler serves one dialog.
        ChooseInNextDialog(c.chosen);
        EXPECT_EQ(WiBrowseFolder(0, "Folder", folder.Path()), c.expected) << c.chosen;
    }
}

TEST_F(CommonDialogs, FileDialogFollowsItsModeAndGivesThePositions) {
    pt::RunFolder folder("open_file");
    pt::WriteFile(folder.File("run.jnl"), "EXIT\n");
    // Kept to check after the dialog that browsing in another folder left the working folder of
    // the process as it was.
    const fs::path before = fs::current_path();
    // A file that must exist: the dialog is in the existing-file mode.
    testing::OnNextModal([](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        // Each label and pattern pair becomes one entry with the pattern in parentheses. The label
        // keeps the parentheses it already had, hence the two groups in "Journal file (*.JNL)
        // (*.jnl)".
        EXPECT_EQ(dialog->nameFilters(), (QStringList{"Journal file (*.JNL) (*.jnl)", "All files (*.*) (*.*)"}));
        EXPECT_EQ(dialog->selectedNameFilter(), QStringLiteral("Journal file (*.JNL) (*.jnl)"));
        testing::SelectInFileDialog(dialog, QStringLiteral("run.jnl"));
        static_cast<QDialog*>(dialog)->accept();
    });
    // The first of the two closing flags decides the mode: true asks for an existing file here,
    // and false in the save call below accepts a new name.
    FileChoice c = WiOpenFileDialog(0, "Command Input File", "Journal file (*.JNL)|*.jnl|All files (*.*)|*.*",
                                    folder.Path(), "", "jnl", true, true);
    ASSERT_TRUE(c.path.has_value());
    EXPECT_EQ(*c.path, folder.File("run.jnl"));
    // Both positions are zero-based indexes into the path. With the folder "/tmp/x" the path is
    // "/tmp/x/run.jnl", 14 characters long: the separator is at 6, the length of the folder, and
    // the dot at 14 - 4 = 10.
    EXPECT_EQ(c.lastSeparator, static_cast<int>(folder.Path().size()));
    EXPECT_EQ(c.extensionDot, static_cast<int>(c.path->size()) - 4);
    EXPECT_EQ(fs::current_path(), before);
    // Any file: a new name in an existing folder.
    testing::OnNextModal([](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->fileMode(), QFileDialog::AnyFile);
        testing::SelectInFileDialog(dialog, QStringLiteral("new.jnl"));
        static_cast<QDialog*>(dialog)->accept();
    });
    c = WiOpenFileDialog(0, "Save", "Journal file (*.jnl)", folder.Path(), "", "jnl", false, true);
    ASSERT_TRUE(c.path.has_value());
    // No new.jnl was written to the folder, so this also shows that the file need not exist.
    EXPECT_EQ(*c.path, folder.File("new.jnl"));
    // Cancelled: no path, both positions 0.
    ChooseInNextDialog("");
    // The result variable still holds the saved path and its positions, so the empty path and the
    // zeros checked next must come from this call.
    c = WiOpenFileDialog(0, "Open", "*.jnl", folder.Path(), "", "jnl", true, true);
    EXPECT_FALSE(c.path.has_value());
    EXPECT_EQ(c.lastSeparator, 0);
    EXPECT_EQ(c.extensionDot, 0);
}

// A dialog with file fields whose browse buttons are driven.
const char* kFiles =
    "Probe:\n"
    "MenuBar \"Probe\" {\n"
    "  PullDownMenu \"File\" {\n"
    "    MenuButton \"Open\" {\n"
    "      DialogBox \"Files\" {\n"
    "        Filename \"Old\" Ident \"Old\" Select Type (\"OLD\", \"*.jnl\", \"Journal\") Length 80 Width 20 "
    "PosLab (1, 1) PosInp (10, 1)\n"
    "        Filename \"Any\" Ident \"Any\" Select Type (\"*.jnl\", \"Journal\") Length 80 Width 20 "
    "PosLab (1, 2) PosInp (10, 2)\n"
    "      }\n"
    "    }\n"
    "  }\n"
    "}\n";

TEST_F(CommonDialogs, BrowseButtonOfAFileFieldFollowsItsType) {
    pt::RunFolder folder("browse_step");
    pt::WriteFile(folder.File("run.jnl"), "EXIT\n");
    const fs::path before = fs::current_path();
    // The field is expected to show a bare file name, which depends on the chosen file lying in
    // the working folder.
    fs::current_path(folder.Path());
    testing::FreshMainWindow();
    ASSERT_NE(testing::ReadDescription(kFiles), nullptr);
    MenuItem* dialog = ItemTree().root;
    // The walk goes down to the child where there is one and otherwise on to the next item, and
    // does not climb back. That reaches the DialogBox because each item above it in the
    // description is the sole child of its parent.
    while (dialog != nullptr && dialog->type != kDialogBox)
        dialog = dialog->child != nullptr ? dialog->child : dialog->next;
    ASSERT_NE(dialog, nullptr);
    WiDialogOpen(dialog);
    struct Case {
        const char* field;
        QFileDialog::FileMode mode;
    };
    // The two fields differ in the leading "OLD" of their type list, which asks for a file that
    // exists.
    for (const Case& c : std::vector<Case>{{"Old", QFileDialog::ExistingFile}, {"Any", QFileDialog::AnyFile}}) {
        MenuItem* field = dialog->child;
        while (field != nullptr && field->label[0] != c.field) field = field->next;
        ASSERT_NE(field, nullptr) << c.field;
        auto* button = qobject_cast<QPushButton*>(WiHandleWidget(WiBrowseButton(field)));
        ASSERT_NE(button, nullptr) << c.field;
        EXPECT_TRUE(button->isVisible());
        EXPECT_EQ(button->toolTip().toStdString(), "Browse for file");
        // Starts as a mode neither case expects, so a handler that did not run shows up as a
        // mismatch.
        QFileDialog::FileMode mode = QFileDialog::Directory;
        // The local variable can be captured by reference because the dialog runs inside the click
        // below and has ended before the variable goes out of scope.
        testing::OnNextModal([&mode](QWidget* modal) {
            auto* d = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(d, nullptr);
            mode = d->fileMode();
            testing::SelectInFileDialog(d, QStringLiteral("run.jnl"));
            static_cast<QDialog*>(d)->accept();
        });
        button->click();
        EXPECT_EQ(mode, c.mode) << c.field;
        // A file in the working folder is given by its name only.
        auto* edit = qobject_cast<QLineEdit*>(WiHandleWidget(field->widgetWindow));
        EXPECT_EQ(edit->text().toStdString(), "run.jnl") << c.field;
    }
    // The working folder belongs to the whole process, so later tests in the same run would
    // otherwise start in this test's folder.
    fs::current_path(before);
}

const char* kPrefixed =
    "Probe:\n"
    "MenuBar \"Probe\" {\n"
    "  PullDownMenu \"File\" {\n"
    "    MenuButton \"Open\" {\n"
    "      DialogBox \"Files\" {\n"
    "        Dirname \"Folder\" Ident \"Folder\" Length 80 Width 20 PosLab (1, 1) PosInp (10, 1)\n"
    "        Filename \"Name\" Ident (\"Name\", \"Folder\") Select Type (\"*.jnl\", \"Journal\") Length 80 "
    "Width 20 PosLab (1, 2) PosInp (10, 2)\n"
    "        Filename \"Alone\" Ident \"Alone\" Select Type (\"*.jnl\", \"Journal\") Length 80 Width 20 "
    "PosLab (1, 3) PosInp (10, 3)\n"
    "      }\n"
    "    }\n"
    "  }\n"
    "}\n";

// Cancelling the file dialog leaves the typed texts (the field's and its prefix field's) as they
// were; a chosen file replaces them.
TEST_F(CommonDialogs, CancelledBrowseKeepsWhatWasTyped) {
    pt::RunFolder folder("browse_cancel");
    pt::WriteFile(folder.File("run.jnl"), "EXIT\n");
    const fs::path before = fs::current_path();
    fs::current_path(folder.Path());
    testing::FreshMainWindow();
    ASSERT_NE(testing::ReadDescription(kPrefixed), nullptr);
    MenuItem* dialog = ItemTree().root;
    while (dialog != nullptr && dialog->type != kDialogBox)
        dialog = dialog->child != nullptr ? dialog->child : dialog->next;
    ASSERT_NE(dialog, nullptr);
    WiDialogOpen(dialog);
    // Finds the field by its Ident on each call; the Idents passed must be in the description
    // above, as the result of the search is not checked.
    auto edit = [&](const char* ident) {
        return qobject_cast<QLineEdit*>(WiHandleWidget(KxItemFindByIdent(dialog, ident)->widgetWindow));
    };
    struct Case {
        const char* field;
        std::string chosen;  // empty: cancelled
        std::string folderAfter, fieldAfter;
    };
    // "Name" has "Folder" as its prefix field, so a choice is split over both: run.jnl in the
    // working folder leaves the folder text empty and gives "run" without its extension. "Alone"
    // has no prefix field and holds the whole file name.
    const std::vector<Case> cases{
        {"Name", "", "typed/", "draft"}, {"Alone", "", "typed/", "draft.jnl"}, {"Name", "run.jnl", "", "run"}};
    for (const Case& c : cases) {
        // Both texts are typed anew in each pass, so that no case depends on what the one before
        // left.
        edit("Folder")->setText("typed/");
        edit(c.field)->setText(std::string(c.field) == "Name" ? "draft" : "draft.jnl");
        ChooseInNextDialog(c.chosen);
        // Runs the browse step directly, without going through the button.
        WiBrowseStep(KxItemFindByIdent(dialog, c.field));
        EXPECT_EQ(edit("Folder")->text().toStdString(), c.folderAfter) << c.field << " " << c.chosen;
        EXPECT_EQ(edit(c.field)->text().toStdString(), c.fieldAfter) << c.field << " " << c.chosen;
    }
    fs::current_path(before);
}

TEST(BrowseFilter, FromTheTypeList) {
    // "OLD" is taken out of the list and sets mustExist. The rest is read as pattern and label,
    // turned round to label and pattern; "*.*" has no label and stands for itself in both places.
    // The extension comes from the first pattern.
    BrowseFilter f = WiBrowseFilter({"OLD", "*.jnl", "Journal", "*.*"}, false);
    EXPECT_TRUE(f.mustExist);
    EXPECT_EQ(f.filter, "Journal|*.jnl|*.*|*.*");
    EXPECT_EQ(f.extension, "jnl");
    // The second argument turns the pattern and the extension to upper case but leaves the label
    // "Model" as it is.
    f = WiBrowseFilter({"*.mod", "Model"}, true);
    EXPECT_FALSE(f.mustExist);
    EXPECT_EQ(f.filter, "Model|*.MOD");
    EXPECT_EQ(f.extension, "MOD");
    // An extension with a wildcard in it cannot be added to a file name, so none is given.
    EXPECT_EQ(WiBrowseFilter({"*.v*", "Many"}, false).extension, "");
    EXPECT_EQ(WiBrowseFilter({}, false).filter, "");
}

TEST(FilterText, BarsBecomeQtEntries) {
    struct Case {
        const char* filter;
        const char* qt;
    };
    // Qt separates entries by ";;" and the patterns within one entry by blanks, so "*.mod;*.MOD"
    // becomes "(*.mod *.MOD)". A text without a bar passes unchanged.
    const std::vector<Case> cases{
        {"Journal file (*.JNL)|*.jnl|All files (*.*)|*.*", "Journal file (*.JNL) (*.jnl);;All files (*.*) (*.*)"},
        {"Models|*.mod;*.MOD", "Models (*.mod *.MOD)"},
        {"*.jnl", "*.jnl"},
    };
    for (const Case& c : cases) EXPECT_EQ(WiFilterText(c.filter), c.qt) << c.filter;
    EXPECT_EQ(WiPrinterEntry("office"), "office,CUPS,office");
}

TEST(EditAppend, PastItsLimitDropsWholeLinesFromTheFront) {
    testing::StartSession();
    QPlainTextEdit edit;
    std::string all;
    // The 400 lines are 32 to 34 characters each, 13490 in all, so the limit of 10000 is passed on
    // the way.
    for (int k = 0; k < 400; ++k) {
        const std::string line = "line " + std::to_string(k) + " of the message area text\n";
        WiEditAppend(&edit, line, 10000);
        all += line;
    }
    const std::string text = edit.toPlainText().toStdString();
    ASSERT_LE(text.size(), 10000u);
    // Whole lines went, from the front: what is left is the end of everything appended.
    EXPECT_EQ(all.substr(all.size() - text.size()), text);
    // Searching backwards from position 0 is a test of the beginning: the text left starts at the
    // start of a line.
    EXPECT_EQ(text.rfind("line ", 0), 0u);
    // Guards against dropping far more than about half of the text at once.
    EXPECT_GE(text.size(), 4000u);
    // A text with no line feed after its middle loses its older half at the middle character.
    QPlainTextEdit plain;
    WiEditAppend(&plain, std::string(60, 'a'), 100);
    WiEditAppend(&plain, std::string(60, 'b'), 100);
    // 60 and 60 would make 120, past the limit of 100. The older 60 are cut at their middle,
    // leaving 30, and the result is 90 long.
    EXPECT_EQ(plain.toPlainText().toStdString(), std::string(30, 'a') + std::string(60, 'b'));
    // A text alone reaching the limit replaces all.
    WiEditAppend(&plain, std::string(100, 'c'), 100);
    EXPECT_EQ(plain.toPlainText().toStdString(), std::string(100, 'c'));
    // A lone line feed gains a carriage return, while an existing pair is not given a second one.
    EXPECT_EQ(WiTextToCrLf("\na\nb\r\n"), "\r\na\r\nb\r\n");
}

TEST(ListWrappers, FollowTheirRules) {
    // Comes before the widgets below, as Qt cannot make a widget without its application object.
    testing::StartSession();
    QListWidget list;
    // Rows 0 and 2 are selected together later, which the default single selection would not
    // allow.
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Adding, inserting and replacing.
    WiListAddText(&list, std::nullopt);
    EXPECT_EQ(WiListCount(&list), 0);
    // The value returned is the new number of entries, not the row used. These three inserts build
    // a, b, d.
    EXPECT_EQ(WiListInsertText(&list, 5, "b"), 1);           // empty list: appended
    EXPECT_EQ(WiListInsertText(&list, 0, "a"), 2);           // before the first
    EXPECT_EQ(WiListInsertText(&list, 7, "d"), 3);           // outside: appended
    EXPECT_EQ(WiListInsertText(&list, 2, std::nullopt), 3);  // no text: the count only
    // Replacing "d" keeps the count and leaves a, b, c.
    EXPECT_EQ(WiListReplace(&list, 2, "c"), 3);
    EXPECT_EQ(WiListText(&list, 2), std::optional<std::string>("c"));
    EXPECT_EQ(WiListText(&list, -1), std::nullopt);
    EXPECT_EQ(WiListText(&list, 9), std::nullopt);
    WiListAddText(&list, "");
    // An empty entry reads like a row outside the list, yet it is there: adding "" makes a fourth
    // row, which the next line deletes, while adding no text at all made none.
    EXPECT_EQ(WiListText(&list, 3), std::nullopt);  // an entry of length 0
    EXPECT_EQ(WiListDelete(&list, 3), 3);
    EXPECT_EQ(WiListReplace(&list, 1, std::nullopt), 2);  // no text only deletes
    // Puts back the "b" the line before deleted, so the selections below work on a, b, c.
    EXPECT_EQ(WiListInsertText(&list, 1, "b"), 3);
    // Selections.
    WiListSetSelection(&list, 0, true);
    WiListSetSelection(&list, 2, true);
    EXPECT_EQ(WiListSelectedTexts(&list), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(WiListSelectedCount(&list), 2);
    // The search begins at the given row, so the selected row 0 is passed over.
    EXPECT_EQ(WiListFirstSelected(&list, 1), 2);
    EXPECT_EQ(WiListIsSelected(&list, 1), 0);
    // Row -1 stands for every row, so both selections go.
    WiListSetSelection(&list, -1, false);
    EXPECT_EQ(WiListSelectedCount(&list), 0);
    EXPECT_EQ(WiListFirstSelected(&list, 0), -1);
    EXPECT_EQ(WiListCurrent(&list), -1);
    EXPECT_EQ(WiListSelectText(&list, "B"), 1);  // case ignored
    EXPECT_EQ(WiListCurrent(&list), 1);
    EXPECT_EQ(WiListSelectText(&list, "   "), -1);  // blank: no selection
    EXPECT_EQ(WiListCurrent(&list), -1);
    // No window.
    EXPECT_EQ(WiListCount(nullptr), 0);
    EXPECT_EQ(WiListSelectedCount(nullptr), 0);
    EXPECT_EQ(WiListCurrent(nullptr), -1);
    WiListEmpty(nullptr);
    WiListEmpty(&list);
    EXPECT_EQ(WiListCount(&list), 0);
    // Combo boxes and buttons.
    QComboBox combo;
    WiComboAddText(&combo, "x");
    WiComboAddText(&combo, std::nullopt);
    EXPECT_EQ(WiComboCount(&combo), 1);
    WiComboSetCurrent(&combo, 0);
    EXPECT_EQ(WiComboCurrent(&combo), 0);
    WiComboEmpty(&combo);
    EXPECT_EQ(WiComboCount(&combo), 0);
    QCheckBox box;
    WiButtonSetCheck(&box, 7);
    // Any value other than 0 checks the box, and it reads back as 1, not as the 7 given.
    EXPECT_EQ(WiButtonCheck(&box), 1);
    WiButtonSetCheck(&box, 0);
    EXPECT_EQ(WiButtonCheck(&box), 0);
}

TEST(Bitmaps, SizeOfAPictureAndItsButton) {
    testing::StartSession();
    pt::RunFolder folder("bitmaps");
    // The sides differ so that an exchange of width and height would be noticed.
    QImage up(23, 21, QImage::Format_RGB32);
    up.fill(Qt::gray);
    ASSERT_TRUE(up.save(QString::fromStdString(folder.File("UP.png"))));
    // This file exists but cannot be decoded, unlike none.png, which is not there; both give a
    // size of 0.
    pt::WriteFile(folder.File("broken.png"), "not a picture");
    EXPECT_EQ(WiBitmapSize(folder.File("UP.png")).width, 23);
    EXPECT_EQ(WiBitmapSize(folder.File("UP.png")).height, 21);
    EXPECT_EQ(WiBitmapSize(folder.File("broken.png")).width, 0);
    EXPECT_EQ(WiBitmapSize(folder.File("none.png")).height, 0);
    QPushButton button(QStringLiteral("status"));
    // The first picture decides the result: with it readable the button is drawn although the
    // second is missing, and with it broken the call below gives 0.
    EXPECT_EQ(WiDrawBitmapButton(&button, 23, 21, folder.File("UP.png"), folder.File("none.png")), 1);
    EXPECT_FALSE(button.icon().isNull());
    EXPECT_EQ(WiDrawBitmapButton(&button, 23, 21, folder.File("broken.png"), ""), 0);
    WiTipAdd(&button, "<b>plain</b>");
    // Qt shows a tip that looks like markup as rich text, so the text is escaped and its tags
    // appear as typed.
    EXPECT_EQ(button.toolTip(), QStringLiteral("&lt;b&gt;plain&lt;/b&gt;"));
}

}  // namespace
}  // namespace kalbro::ui::window
