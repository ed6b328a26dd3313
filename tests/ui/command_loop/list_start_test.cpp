// Every list of the built-in menu starts a line-mode command from its own start: each
// multiple-choice list and each matrix of every dialog (hidden ones too) is given what an earlier
// command could have left in it, and the dialog's entry puts it back at the menu's Default choice
// or empty; only the lists the application fills with the model's state (AppDef) keep their fill.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ui/command_loop/callback_dispatch.h"
#include "ui/command_loop/line_mode.h"
#include "ui/item_tree/builtin_menu.h"
#include "ui/item_tree/item_conditions.h"
#include "ui/item_tree/tree_test_support.h"

namespace kalbro::ui {
namespace {

bool IsDialog(const MenuItem* item) { return item->type == kDialogBox || item->type == kAttDialogBox; }
bool IsList(const MenuItem* item) { return item->type == kMListBox || item->type == kMatrix; }

void Dialogs(MenuItem* item, std::vector<MenuItem*>& out) {
    for (MenuItem* c = item->child; c != nullptr; c = c->next) {
        if (IsDialog(c)) out.push_back(c);
        Dialogs(c, out);
    }
}

void Lists(MenuItem* item, int& count) {
    for (MenuItem* c = item->child; c != nullptr; c = c->next) {
        if (IsList(c)) ++count;
        Lists(c, count);
    }
}

std::string Name(const MenuItem* dialog, const MenuItem* list) {
    auto first = [](const MenuItem* i) { return i->label.empty() ? std::string("-") : i->label[0]; };
    return first(dialog) + " / " + first(list) + (list->ident.empty() ? std::string() : " (" + list->ident[0] + ")");
}

// What an earlier command leaves in the list: a choice, a row.
void Keep(MenuItem* list) {
    if (list->type == kMListBox) {
        list->own.chosen = {"KEPT"};
        return;
    }
    KxMatrixSetUp(list);
    for (int c = 0; c < list->own.columns; ++c) list->own.columnValues[static_cast<std::size_t>(c)] = {"7"};
    list->own.rows = 1;
}

bool StillKept(const MenuItem* list) {
    if (list->type == kMListBox) return list->own.chosen == std::vector<std::string>{"KEPT"};
    return list->own.rows == 1;
}

bool AtItsStart(const MenuItem* list) {
    if (list->type == kMListBox) return list->own.chosen == list->defaults;
    if (list->own.rows != 0) return false;
    for (const auto& column : list->own.columnValues)
        if (!column.empty()) return false;
    return true;
}

TEST(ListStart, EveryListOfTheMenuStartsEachCommandFromItsOwnStart) {
    testing::FreshTree();
    ASSERT_NE(KxReadMenuLines(ItemTree().mainWindow, KxBuiltInFrameText()), nullptr);
    std::vector<MenuItem*> dialogs;
    Dialogs(ItemTree().root, dialogs);
    int inTree = 0;
    Lists(ItemTree().root, inTree);
    int reached = 0, reset = 0, filled = 0, withDefault = 0;
    for (MenuItem* dialog : dialogs) {
        std::vector<MenuItem*> lists;
        WalkDialogItems(dialog, [&](MenuItem* c) {
            if (IsList(c)) lists.push_back(c);
        });
        for (MenuItem* list : lists) Keep(list);
        KxTtyListsStart(dialog);
        for (MenuItem* list : lists) {
            SCOPED_TRACE(Name(dialog, list));
            ++reached;
            if (list->appDef != 0) {
                ++filled;
                EXPECT_TRUE(StillKept(list)) << "a list the application fills keeps that fill";
                continue;
            }
            ++reset;
            if (!list->defaults.empty()) ++withDefault;
            EXPECT_TRUE(AtItsStart(list)) << "kept from the earlier command";
        }
    }
    // Every list of the tree lies in a dialog and was walked.
    EXPECT_EQ(reached, inTree);
    EXPECT_GT(reset, 100);
    std::printf("%d lists of %d dialogs: %d reset (%d to a menu default), %d filled by the application\n", reached,
                static_cast<int>(dialogs.size()), reset, withDefault, filled);
    ::testing::Test::RecordProperty("ListsReset", reset);
    ::testing::Test::RecordProperty("ListsFilledByTheApplication", filled);
}

// The dialog's keyword path ("PRINT SN-CURVE-SORTED").
std::string Path(const MenuItem* dialog) {
    std::string path;
    for (const MenuItem* a = dialog->parent; a != nullptr; a = a->parent)
        if ((a->type == kPullDown || a->type == kMenuButton) && !a->label.empty())
            path = KxLabelKeyword(1, a->label[0]) + (path.empty() ? "" : " ") + path;
    return path;
}

bool Hidden(const MenuItem* dialog) {
    for (const MenuItem* a = dialog; a != nullptr; a = a->parent)
        for (const std::string& s : a->ifState)
            if (s == "NotUsed") return true;
    return false;
}

// The names of tests/data/list_start/*.txt, each with the file that holds it. Two tests may each
// give one list (a name in two files); a name twice in one file, or in not_given.txt and a test's
// file, is a fault of the files.
std::map<std::string, std::string> NamesOfTheFiles(std::vector<std::string>& twice) {
    std::map<std::string, std::string> names;
    std::set<std::pair<std::string, std::string>> seen;
    const std::filesystem::path folder = std::filesystem::path(KALBRO_TEST_DATA) / "list_start";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".txt") continue;
        const std::string file = entry.path().filename().string();
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            if (!seen.emplace(line, file).second) {
                twice.push_back(line);
                continue;
            }
            const auto [at, added] = names.emplace(line, file);
            if (!added && (at->second == "not_given.txt" || file == "not_given.txt")) twice.push_back(line);
        }
    }
    return names;
}

// Every list the reset rule puts back at its start is given by effect, through the program, by a
// case of a test: each such test owns a file of tests/data/list_start (or a section of one) and
// checks that each name there is given by one of its cases. A list new to the menu, or one the
// files leave out, fails here; so does a name of a file that no reset list of the menu has. A
// name two dialogs share is told apart by the dialog's keyword path: " in PRINT SN-CURVE-SORTED".
// not_given.txt is the one file no test owns: the lists whose effect no command shows, each
// with its reason.
TEST(ListStart, EveryListTheCommandResetsIsGivenByATestThroughTheProgram) {
    testing::FreshTree();
    ASSERT_NE(KxReadMenuLines(ItemTree().mainWindow, KxBuiltInFrameText()), nullptr);
    std::vector<std::string> twice;
    const std::map<std::string, std::string> names = NamesOfTheFiles(twice);
    for (const std::string& name : twice) ADD_FAILURE() << "named twice in the files: " << name;
    std::vector<MenuItem*> dialogs;
    Dialogs(ItemTree().root, dialogs);
    std::vector<std::pair<MenuItem*, MenuItem*>> reset;
    std::map<std::string, int> shared;
    for (MenuItem* dialog : dialogs)
        WalkDialogItems(dialog, [&](MenuItem* c) {
            if (!IsList(c) || c->appDef != 0) return;
            reset.emplace_back(dialog, c);
            ++shared[Name(dialog, c)];
        });
    std::map<std::string, int> menu;
    int hidden = 0;
    for (const auto& [dialog, list] : reset) {
        std::string name = Name(dialog, list);
        if (shared[name] > 1) name += " in " + Path(dialog);
        hidden += Hidden(dialog) ? 1 : 0;
        EXPECT_EQ(++menu[name], 1) << "two lists of one dialog share the name " << name;
        EXPECT_EQ(names.count(name), 1u) << "no test gives this list by effect: " << name << "  [" << Path(dialog)
                                         << (Hidden(dialog) ? ", hidden" : "") << "]";
    }
    for (const auto& [name, file] : names)
        EXPECT_EQ(menu.count(name), 1u) << file << " names a list the reset rule does not reset: " << name;
    EXPECT_GT(reset.size(), 100u);
    int notGiven = 0;
    for (const auto& [name, file] : names) notGiven += file == "not_given.txt" ? 1 : 0;
    std::printf("%zu lists reset (%d of hidden dialogs), %zu names in the files, %d of them not given by effect\n",
                reset.size(), hidden, names.size(), notGiven);
    ::testing::Test::RecordProperty("ListsNotGivenByEffect", notGiven);
}

}  // namespace
}  // namespace kalbro::ui
