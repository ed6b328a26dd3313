// Widget help: F1 on a control shows the item's help and the text of its widget type, as one
// message. Each text equals its golden file; the Matrix text's numbered lines are checked too.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/golden_files.h"
#include "common/program_run.h"
#include "ui/window/main_window.h"
#include "ui/window/widget_help.h"
#include "window_session.h"

namespace kalbro::ui::window {
namespace {

namespace pt = kalbro::application::program_test;

// Filled by the message hook and emptied by both SetUp and HelpOf, because it lives on from test
// to test.
std::vector<std::string>& Shown() {
    static std::vector<std::string> shown;
    return shown;
}

// One dialog with an item for each help text under test. The two matrices differ in their number
// of columns, which selects different golden files, and the mask test relies on "Names", declared
// with Filter, having a mask field.
const char* kWidgets =
    "Probe:\n"
    "MenuBar \"Probe\" {\n"
    "  PullDownMenu \"File\" {\n"
    "    MenuButton \"Open\" {\n"
    "      DialogBox \"Widgets\" {\n"
    "        Text \"Comment\" Ident \"Comment\" Length 20 Width 20\n"
    "        ListBox \"Names\" Ident \"Names\" Filter\n"
    "        MListBox \"Many\" Ident \"Many\"\n"
    "        Matrix (\"Points\", \"X\", \"Y\") Ident (\"X\", \"Y\") Type (\"REAL\", \"REAL\")\n"
    "        Matrix (\"Factors\", \"Factor\") Ident \"Fac\" Type \"REAL\"\n"
    "        PFListBox \"Values\" Ident \"Values\" Type \"REAL\"\n"
    "        Selection \"Members\" Ident \"Members\"\n"
    "      }\n"
    "    }\n"
    "  }\n"
    "}\n";

class WidgetHelp : public ::testing::Test {
protected:
    void SetUp() override {
        testing::FreshMainWindow();
        // Reading the description fills the item tree that Find walks. A fatal failure here keeps
        // the test body from running on an empty tree.
        ASSERT_NE(testing::ReadDescription(kWidgets), nullptr);
        // What a box would show goes to the message area only: no item here has a control.
        WiMessageHook([](std::string_view text) { Shown().emplace_back(text); });
        Shown().clear();
    }
    // Searches depth first, an item's children before its next sibling, and compares only the
    // first label, so a matrix is found by "Points" and not by "X". The starting item itself is
    // not compared; without one the search begins below the root.
    MenuItem* Find(const std::string& label, MenuItem* from = nullptr) {
        for (MenuItem* c = (from != nullptr ? from : ItemTree().root)->child; c != nullptr; c = c->next) {
            if (!c->label.empty() && c->label[0] == label) return c;
            if (MenuItem* f = Find(label, c)) return f;
        }
        return nullptr;
    }
    // Clearing first makes the count of one apply to this key alone. The check is not a fatal one,
    // since those cannot be used in a function that returns a value; hence the empty string when
    // nothing was shown.
    std::string HelpOf(MenuItem* item) {
        Shown().clear();
        WiHelpKey(item);
        EXPECT_EQ(Shown().size(), 1u) << "one message";
        return Shown().empty() ? std::string() : Shown().front();
    }
    static std::string Golden(const std::string& name) {
        return std::string(KALBRO_TEST_DATA) + "/ui/window/help/" + name + ".txt";
    }
};

TEST_F(WidgetHelp, EachWidgetTypeGivesItsText) {
    struct Case {
        const char* label;
        const char* golden;
    };
    const std::vector<Case> cases{
        {"Comment", "input_field"}, {"Names", "list_box"},    {"Many", "mlist_box"},    {"Points", "matrix"},
        {"Factors", "matrix_one"},  {"Values", "pflist_box"}, {"Members", "selection"},
    };
    for (const Case& c : cases) {
        MenuItem* item = Find(c.label);
        ASSERT_NE(item, nullptr) << c.label;
        pt::ExpectGoldenText(Golden(c.golden), HelpOf(item));
    }
}

TEST_F(WidgetHelp, IncludeButtonOfAMatrixGivesTheMatrixHelp) {
    MenuItem* matrix = Find("Points");
    ASSERT_NE(matrix, nullptr);
    // The button is made by hand as a child of the matrix, because the help must be found through
    // its parent.
    MenuItem* include = KxMenuItemNew(matrix, kPushButton, 0);
    ASSERT_NE(include, nullptr);
    include->label = {"Include"};
    // Each call empties the list but returns a copy, so the two texts can be compared in whichever
    // order they are made.
    EXPECT_EQ(HelpOf(include), HelpOf(matrix));
    pt::ExpectGoldenText(Golden("matrix"), HelpOf(include));
}

TEST_F(WidgetHelp, MaskFieldGivesOnlyTheMaskingText) {
    MenuItem* list = Find("Names");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->own.part.maskField, nullptr);
    const std::string text = HelpOf(list->own.part.maskField);
    pt::ExpectGoldenText(Golden("mask"), text);
    EXPECT_EQ(text.find("Click on the field"), std::string::npos);
}

TEST_F(WidgetHelp, PFListBoxHelpEndsWithItsFieldAndAnEmptyTitle) {
    const std::string text = HelpOf(Find("Values"));
    const std::vector<std::string> lines = pt::Lines(text);
    ASSERT_GE(lines.size(), 3u);
    // The last line is a title with an empty text: hyphens around two blanks.
    std::string last = lines.back();
    // Steps back over blank lines to the last one with text. The first turn reads the final line
    // again; with "-  -" followed by an empty line, the second turn finds the title and the loop
    // ends.
    for (std::size_t k = lines.size(); k-- > 0 && last.find_first_not_of(' ') == std::string::npos;) last = lines[k];
    EXPECT_NE(last.find("-  -"), std::string::npos) << last;
    EXPECT_NE(text.find("edit the field using the keyboard and/or the mouse."), std::string::npos);
    EXPECT_EQ(text.find("activate the default pushbutton"), std::string::npos);
}

TEST(WidgetHelpTexts, MatrixListHasItsThirtyFiveLinesWithinSeventyCharacters) {
    const std::vector<HelpTextLine>& lines = WiHelpText("Matrix");
    EXPECT_EQ(lines.size(), 35u);
    // The size counts bytes, which equals characters as long as the text is plain ASCII.
    for (const HelpTextLine& l : lines) EXPECT_LE(std::string_view(l.text).size(), 70u) << l.text;
    // Zero columns take the singular title as well; the plural starts at 2.
    EXPECT_EQ(WiMatrixHelpTitle(0), "Matrix with 1 column");
    EXPECT_EQ(WiMatrixHelpTitle(1), "Matrix with 1 column");
    EXPECT_EQ(WiMatrixHelpTitle(2), "Matrix with 2 columns");
    EXPECT_EQ(WiMatrixHelpTitle(10), "Matrix with 10 columns");
}

}  // namespace
}  // namespace kalbro::ui::window
