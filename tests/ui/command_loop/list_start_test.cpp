// Every list of the built-in menu starts a line-mode command from its own start: each
// multiple-choice list and each matrix of every dialog (hidden ones too) is given what an earlier
// command could have left in it, and the dialog's entry puts it back at the menu's Default choice
// or empty; only the lists the application fills with the model's state (AppDef) keep their fill.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ui/command_loop/callback_dispatch.h"
#include "ui/command_loop/line_mode.h"
#include "ui/item_tree/builtin_menu.h"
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

}  // namespace
}  // namespace kalbro::ui
