// Item types: attribute acceptance, names, the parent/child rule, FinalButtons, Matrix set-up and
// copies.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tree_test_support.h"
#include "ui/messages/messages.h"

namespace kalbro::ui {
namespace {

using testing::FreshTree;
using testing::Make;

// What each type's setter takes, by attribute id, written down from the item-type records (a
// second source besides the per-type name lists the setter is built from).
struct IdRow {
    int type;
    std::vector<int> ids;
};
// Both ends are included, so Range(18, 21) gives 18, 19, 20, 21. With a greater than b the result
// is empty.
std::vector<int> Range(int a, int b) {
    std::vector<int> r;
    for (int i = a; i <= b; ++i) r.push_back(i);
    return r;
}
// Joins the parts in the order given and keeps duplicates. Neither order nor repetition matters to
// the test below, which turns each row into a set first.
std::vector<int> Ids(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
// A row has to be complete for its type, because an id left out of it is asserted to be refused.
// Types without a row are not checked against the setter at all.
const std::vector<IdRow>& IdTable() {
    static const std::vector<IdRow> table = {
        {kAttDialogBox, {2, 9, 11, 12, 20, 21, 22, 23, 25, 32, 40, 42}},
        {kDefineList, {2, 8, 19, 21, 49}},
        {kDialogBox,
         {2, 9, 11, 12, 18, 19, 23, 25, 26, 28, 32, 34, 40, 42, 50, 0, 16, 20, 21, 22, 31, 36, 37, 44, 46, 47, 52, 53}},
        {kFinalButtons, Ids({{2, 6, 9, 11}, Range(18, 24), {39, 50, 52, 53, 1, 38}})},
        {kInputField, Ids({{2, 3, 6, 7},
                           Range(9, 12),
                           Range(18, 23),
                           {25, 28, 39, 40, 42, 50, 52, 53, 5, 29, 35, 38, 46, 49, 51, 54, 55}})},
        {kLabel, Ids({{2, 3, 4, 9, 12}, Range(18, 22), {25, 28, 39, 42, 52, 53, 31, 44}})},
        {kListBox,
         Ids({{2, 3}, Range(6, 12), Range(18, 23), {25, 28, 39, 40, 50, 52, 53, 15, 17, 30, 33, 38, 49, 55, 41, 54}})},
        {kMatrix, Ids({{2, 3, 6, 9, 12}, Range(18, 22), {25, 39, 40, 52, 53, 1, 5, 17, 29, 33, 38, 49, 55}})},
        {kMenuBar, {2, 11, 18, 40, 43}},
        {kMenuButton, Ids({{2, 4, 6, 9, 16}, Range(18, 22), {24, 25, 26, 31, 34, 36, 43, 50, 52, 53, 0, 14}})},
        {kMListBox, Ids({{2, 3, 6, 8, 9, 11, 12}, Range(18, 23), {25, 39, 40, 52, 53, 1, 15, 17, 30, 33, 38, 49, 55}})},
        {kOptionButton, Ids({{2, 6, 9, 11, 12}, Range(18, 25), {32, 42, 50, 52, 53, 13, 27, 44, 48}})},
        {kOptionMenu, Ids({{2, 3, 9, 12}, Range(18, 22), {25, 28, 32, 39, 40, 52, 53, 38, 44, 54}})},
        {kPFListBox, Ids({{2, 3, 8, 9, 12}, Range(18, 22), {25, 39, 40, 42, 52, 53, 5, 17, 29, 33, 38, 49, 55}})},
        {kPullDown, {2, 11, 12, 16, 18, 19, 25, 26, 28, 31, 32, 36, 40, 52, 53, 20, 21, 22, 44}},
        {kPushButton,
         Ids({{2, 4, 6, 9, 11, 16}, Range(18, 26), {31, 34, 36, 39, 40, 42, 43, 45, 50, 52, 53, 0, 13, 14, 27, 41}})},
        {kRadioBox, Ids({{2, 3, 9, 12}, Range(18, 22), {25, 28, 32, 39, 40, 52, 53, 38, 44, 54}})},
        {kRadioButton, Ids({{2, 6, 9, 11, 12}, Range(18, 23), {25, 32, 40, 42, 50, 52, 53, 27, 44, 48}})},
        {kSelection, Ids({{2, 6, 9, 11}, Range(18, 23), {25, 34, 39, 40, 52, 53, 1, 31, 38}})},
        {kSeparator, {20, 21, 22, 39, 52, 53}},
        {kTextEdit, Ids({{2, 3, 9, 12}, Range(18, 23), {25, 28, 39, 40, 52, 53, 17, 29, 38, 51, 55}})},
        {kToggleButton, Ids({{2, 3, 6, 9, 11, 12}, Range(18, 23), {25, 39, 40, 50, 52, 53, 54}})},
        {kToolBar, {19, 20, 21, 22}},
    };
    return table;
}

// A value of the right kind for the id on an item of the type.
AttrValue ValueFor(int type, int id) {
    // Ids without a case here are offered an integer. An attribute of another kind needs its own
    // case, or the setter refuses the value for its kind and the test wrongly blames the id.
    switch (id) {
        case kAttAccel:
        case kAttActTxt:
        case kAttCbkAcc:
        case kAttCbkEch:
        case kAttCbkFil:
        case kAttCbkHlp:
        case kAttCbkPck:
        case kAttCbkUpd:
        case kAttInterrupt:
        case kAttLoop:
        case kAttSetState:
        case kAttTip:
        case kAttTopLabel:
            return std::string("x");
        case kAttValueText:
            // The text has to be one the type itself accepts, since a refused value can't be told
            // apart from a refused id in the result.
            return std::string(type == kToggleButton ? "ON" : "A");
        // FinalButtons and Selection make one button per action label and know only certain
        // labels, so they get one of their own. An unknown label makes the call return 0, as
        // UnknownActionIsReportedAndTheOthersMade shows.
        case kAttAction:
            if (type == kFinalButtons) return TextList{"OK"};
            if (type == kSelection) return TextList{"Clear"};
            return TextList{"ONLY"};
        case kAttBitmap:
        case kAttDefault:
        case kAttHelpKey:
        case kAttIdent:
        case kAttIfAppState:
        case kAttIfFlag:
        case kAttIfState:
        case kAttJnlReplace:
        case kAttList:
        case kAttNotFromList:
        case kAttPrompt:
        case kAttUpdateList:
            return TextList{"A"};
        case kAttBounds:
            return BoundsList{BoundsRange{2, 4, 0.0, 1.0}};
        case kAttPosGlob:
        case kAttPosInp:
        case kAttPosLab:
            return Position{1.0f, 2.0f};
        // The same id carries two kinds of value: a list of texts on an InputField, such as a file
        // name pattern, and a list of ten type numbers on the others.
        case kAttType:
            if (type == kInputField) return TextList{"*.MOD"};
            return TypeList{1, 2, 7, 7, 7, 7, 7, 7, 7, 7};
        // The cast selects the item pointer kind of the value. Null is enough here, because the
        // test asks whether the id is taken and not what it points to.
        case kAttRefJump:
        case kAttSelected:
            return static_cast<MenuItem*>(nullptr);
        default:
            // The exact type matters: the value is a variant, and the setter looks at which kind
            // it holds.
            return std::int32_t{1};
    }
}

// Tries each row against the whole id range, so it fails both when a type refuses an id of its row
// and when it takes one outside it.
TEST(ItemAttributes, SettersAcceptExactlyTheTabledIds) {
    for (const auto& row : IdTable()) {
        const std::set<int> wanted(row.ids.begin(), row.ids.end());
        for (int id = 0; id < kAttrCount; ++id) {
            // A new tree for each id keeps a value set in one round from influencing the next.
            FreshTree();
            // The dialog holds the item whatever its type, even a MenuBar, which LegalMenuChild
            // refuses there. The test therefore relies on items being made without that rule being
            // applied.
            MenuItem* holder = Make(ItemTree().root, kDialogBox, "holder");
            // Integer fields take Bounds; the text-only Type attribute belongs to Filename fields.
            MenuItem* item = Make(holder, row.type, "item", kKindInteger);
            ASSERT_NE(item, nullptr) << KxMenuItemTypeName(row.type);
            // These two types get one button below them, labelled with the same "A" that ValueFor
            // hands out as text, so a value that names a button has one to match.
            if (row.type == kOptionMenu || row.type == kRadioBox)
                Make(item, row.type == kOptionMenu ? kOptionButton : kRadioButton, "A");
            const int got = KxMenuItemSetAttrib(item, id, ValueFor(row.type, id));
            // count() on a set is 0 or 1, the same two answers the setter gives.
            EXPECT_EQ(got, wanted.count(id) ? 1 : 0) << KxMenuItemTypeName(row.type) << " id " << id;
        }
    }
}

// An integer offered to a text attribute and a text offered to a list attribute both return 0. The
// third call shows that a refusal leaves the attribute usable.
TEST(ItemAttributes, WrongValueKindIsRefused) {
    FreshTree();
    MenuItem* d = testing::MakeDialog();
    EXPECT_EQ(KxMenuItemSetAttrib(d, kAttActTxt, std::int32_t{1}), 0);
    EXPECT_EQ(KxMenuItemSetAttrib(d, kAttIdent, std::string("x")), 0);
    EXPECT_EQ(KxMenuItemSetAttrib(d, kAttActTxt, std::string("A")), 1);
    AttrValue v;
    // ASSERT stops the test here on failure. Otherwise std::get would throw if v did not hold a
    // string.
    ASSERT_EQ(KxMenuItemGetAttrib(d, kAttActTxt, v), 1);
    EXPECT_EQ(std::get<std::string>(v), "A");
}

TEST(ItemAttributes, BoundsOnlyOnNumberFields) {
    FreshTree();
    MenuItem* d = testing::MakeDialog();
    const BoundsList b{BoundsRange{2, 4, 0.0, 1.0}};
    // Kinds 1 to 3 are the number fields. From kind 4 on the same bounds are refused.
    for (int kind = 1; kind <= 7; ++kind) {
        MenuItem* f = Make(d, kInputField, "F", kind);
        EXPECT_EQ(KxMenuItemSetBounds(f, b), kind <= 3 ? 1 : 0) << kind;
    }
}

TEST(ItemAttributes, PosLabOverwritesInPlaceAndNullItemsAnswerNothing) {
    FreshTree();
    MenuItem* d = testing::MakeDialog();
    MenuItem* f = Make(d, kInputField, "F", kKindReal);
    // The V form takes the two coordinates as loose arguments instead of a Position. The second
    // call has to replace the first pair, so (3, 4) is read back and nothing of (1.5, 2.5)
    // remains.
    ASSERT_EQ(KxMenuItemSetAttribV(f, kAttPosLab, 1.5, 2.5), 1);
    ASSERT_EQ(KxMenuItemSetAttribV(f, kAttPosLab, 3.0, 4.0), 1);
    EXPECT_EQ(*f->posLab, (Position{3.0f, 4.0f}));
    AttrValue v;
    // A null item is answered with 0 or a null pointer, so callers may pass on the result of a
    // failed lookup.
    EXPECT_EQ(KxMenuItemGetAttrib(nullptr, kAttPosLab, v), 0);
    EXPECT_EQ(KxMenuItemSetAttrib(nullptr, kAttPosLab, Position{}), 0);
    EXPECT_EQ(KxMenuItemGetSelected(nullptr), nullptr);
}

// The dialog hangs below the button that opens it. A condition or the Graphics flag set on the
// dialog is handed up to that button, so the two agree.
TEST(ItemAttributes, DialogConditionsAndFlagsReachItsButton) {
    FreshTree();
    MenuItem* d = testing::MakeDialog();
    MenuItem* button = d->parent;
    ASSERT_EQ(KxMenuItemSetAttrib(d, kAttIfFlag, TextList{"F1"}), 1);
    ASSERT_EQ(KxMenuItemSetAttrib(d, kAttGraphics, std::int32_t{1}), 1);
    EXPECT_EQ(button->ifFlag, (TextList{"F1"}));
    EXPECT_EQ(button->graphics, 1);
    // The flag name is listed once, although both the dialog and its button now hold it.
    EXPECT_EQ(Lists().flagNamesInUse, (TextList{"F1"}));
}

// A second set adds to the conditions instead of replacing them. A, B followed by B, C gives A, B,
// C: the shared B is kept once and first appearance decides the order.
TEST(ItemAttributes, PullDownConditionsAreTheUnion) {
    FreshTree();
    MenuItem* bar = KxMenuItemNew(ItemTree().mainWindow, kMenuBar, 0);
    MenuItem* p = Make(bar, kPullDown, "File");
    KxMenuItemSetAttrib(p, kAttIfState, TextList{"A", "B"});
    KxMenuItemSetAttrib(p, kAttIfState, TextList{"B", "C"});
    EXPECT_EQ(p->ifState, (TextList{"A", "B", "C"}));
}

TEST(ItemNames, TablesAndUnknowns) {
    EXPECT_EQ(KxMenuItemTypeName(30), "??????");
    EXPECT_EQ(KxMenuItemTypeName(17), "PullDown");
    EXPECT_EQ(KxAttrName(18), "??????");
    EXPECT_EQ(KxAttrName(34), "NoLog");
    EXPECT_EQ(KxAttrName(55), "Width");
    EXPECT_EQ(KxFieldKindName(5), "Filename");
    EXPECT_EQ(KxFieldKindName(8), "??????");
    int named = 0;
    // The comparison adds 1 for each id that has a real name, so giving a name to another id
    // changes the expected 49.
    for (int id = 0; id < kAttrCount; ++id) named += KxAttrName(id) != "??????";
    EXPECT_EQ(named, 49);
}

TEST(ItemTree, LegalMenuChildRule) {
    FreshTree();
    EXPECT_EQ(LegalMenuChild(kMainWindow, kMenuBar), 1);
    ::testing::internal::CaptureStderr();
    // Two refusals with different reports: a MenuBar has a rule that excludes this parent, while
    // Root is not known as a child at all and is reported with its type number.
    EXPECT_EQ(LegalMenuChild(kDialogBox, kMenuBar), 0);
    EXPECT_EQ(LegalMenuChild(kDialogBox, kRoot), 0);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("MenuBar cannot be a child of: DialogBox\n"), std::string::npos);
    EXPECT_NE(err.find("Unknown menuitem: Root  Number: 21\nidentified in routine: LegalMenuChild\n"),
              std::string::npos);
}

TEST(ItemTree, NoConstructorForFixedTypes) {
    FreshTree();
    ::testing::internal::CaptureStderr();
    // A Slider can't be made through KxMenuItemNew. The caller gets null, and the report names
    // both the refused type and the intended parent.
    EXPECT_EQ(KxMenuItemNew(ItemTree().mainWindow, kSlider, 0), nullptr);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("KxMenuItemNew called with illegal menuitem type: Slider\nParent is: MainWindow"),
              std::string::npos);
}

TEST(ItemTree, WalksAndInherit) {
    FreshTree();
    MenuItem* d = testing::MakeDialog();
    MenuItem* rb = Make(d, kRadioBox, "Box");
    MenuItem* b1 = Make(rb, kRadioButton, "One");
    // The search starts at the item itself and climbs through the parents. From the radio button
    // it passes the box and stops at d, from d it stops at once, and from the button above d it
    // finds no dialog and returns null.
    EXPECT_EQ(KxItemDialog(b1), d);
    EXPECT_EQ(KxItemDialog(d), d);
    EXPECT_EQ(KxItemDialog(d->parent), nullptr);
    EXPECT_EQ(KxItemRoot(b1), ItemTree().root);
    d->ifFlag = {"X"};
    // The new item takes over the parent's conditions and points to its parent, but it is not
    // linked into the child list. The loop at the end checks this: a walk over the children never
    // meets it.
    MenuItem* companion = KxMenuItemNewInherit(d, kInputField, kKindText);
    EXPECT_EQ(companion->parent, d);
    EXPECT_EQ(companion->ifFlag, (TextList{"X"}));
    for (MenuItem* c = d->child; c != nullptr; c = c->next) EXPECT_NE(c, companion);
}

TEST(ItemTypes, FinalButtonsMakeTheirButtons) {
    FreshTree();
    MenuItem* d = testing::MakeDialog();
    MenuItem* fb = Make(d, kFinalButtons);
    // The callback is set before the action list because SetAction makes the buttons. OK takes the
    // callback over from fb, Cancel does not.
    fb->cbkAcc = "KBFAT";
    ASSERT_EQ(KxMenuItemSetAction(fb, {"OK", "Apply", "Cancel"}), 1);
    std::vector<MenuItem*> buttons;
    for (MenuItem* c = fb->child; c != nullptr; c = c->next) buttons.push_back(c);
    ASSERT_EQ(buttons.size(), 3u);
    // Labels are padded with blanks on both sides: two each for OK, giving 6 characters, and one
    // each for Apply and Cancel, giving 7 and 8.
    EXPECT_EQ(buttons[0]->label[0], "  OK  ");
    EXPECT_EQ(buttons[1]->label[0], " Apply ");
    EXPECT_EQ(buttons[2]->label[0], " Cancel ");
    EXPECT_EQ(buttons[0]->own.returnFlag, 1);
    EXPECT_EQ(buttons[1]->own.returnFlag, 0);
    EXPECT_EQ(buttons[2]->own.returnFlag, 0);
    EXPECT_EQ(buttons[0]->cbkAcc, "KBFAT");
    EXPECT_FALSE(buttons[2]->cbkAcc.has_value());
    EXPECT_EQ(buttons[2]->own.deleteFlag, 1);
    EXPECT_EQ(buttons[1]->tip, "Accept input data and leave dialog open");
}

TEST(ItemTypes, UnknownActionIsReportedAndTheOthersMade) {
    FreshTree();
    MenuItem* d = testing::MakeDialog();
    MenuItem* fb = Make(d, kFinalButtons);
    ::testing::internal::CaptureStderr();
    // A result of 0 does not mean that nothing was done. The known labels still get their buttons,
    // and the stored action list keeps just those, so list and buttons stay in step.
    EXPECT_EQ(KxMenuItemSetAction(fb, {"OK", "Frobnicate", "Help"}), 0);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Illegal Action label: Frobnicate   in FinalBtns item"), std::string::npos);
    int n = 0;
    for (MenuItem* c = fb->child; c != nullptr; c = c->next) ++n;
    EXPECT_EQ(n, 2);
    AttrValue v;
    ASSERT_EQ(KxMenuItemGetAttrib(fb, kAttAction, v), 1);
    EXPECT_EQ(std::get<TextList>(v), (TextList{"OK", "Help"}));
}

TEST(ItemTypes, MatrixColumns) {
    FreshTree();
    MenuItem* d = testing::MakeDialog();
    MenuItem* m = Make(d, kMatrix);
    // The first label is the title of the whole matrix and the column labels follow it. Four
    // labels and three idents therefore make three columns, and column 0 is labelled "Hs".
    m->label = {"Diagram", "Hs", "Tz", "Probability"};
    m->ident = {"HS", "TZ", "PRB"};
    KxMatrixSetUp(m);
    ASSERT_EQ(m->own.columns, 3);
    EXPECT_EQ(m->own.columnFields[0]->label[0], "Hs");
    EXPECT_EQ(m->own.columnFields[2]->label[0], "Probability");
    // The label position is absent: it counts as (1, 1).
    EXPECT_FLOAT_EQ(m->own.columnFields[0]->posLab->x, 1.0f);

    MenuItem* big = Make(d, kMatrix);
    // One title and twelve column labels, matched by twelve idents. The set-up keeps ten columns
    // and reports the excess.
    for (int i = 0; i < 13; ++i) big->label.push_back("L" + std::to_string(i));
    for (int i = 0; i < 12; ++i) big->ident.push_back("I" + std::to_string(i));
    ::testing::internal::CaptureStderr();
    KxMatrixSetUp(big);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(big->own.columns, 10);
    EXPECT_NE(err.find("Too many columns in Matrix.\nThe maximal number of columns in a Matrix is: 10\n"),
              std::string::npos);
}

TEST(ItemTypes, CopiesAreIndependentAndChildless) {
    FreshTree();
    MenuItem* d = testing::MakeDialog();
    // A window number belongs to the item on the screen, so the copy must start with 0 and not
    // with 77.
    d->widgetWindow = 77;
    d->actTxt = "SRC";
    Make(d, kInputField, "F", kKindReal);
    MenuItem* other = Make(ItemTree().root, kPushButton, "Other");
    // KxMenuItemCopy copies the one item and links it below the new parent. The children come only
    // with KxMenuItemCopyTree, which makes new ones for the copy.
    MenuItem* copy = KxMenuItemCopy(d, other);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->widgetWindow, 0u);
    EXPECT_EQ(copy->child, nullptr);
    EXPECT_EQ(other->child, copy);
    KxMenuItemCopyTree(d, copy);
    ASSERT_NE(copy->child, nullptr);
    EXPECT_NE(copy->child, d->child);
    KxMenuItemSetAttrib(copy, kAttActTxt, std::string("COPY"));
    EXPECT_EQ(d->actTxt, "SRC");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(KxMenuItemCopy(ItemTree().root, other), nullptr);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("KxMenuItemCopy called with illegal menuitem: Root"),
              std::string::npos);
}

TEST(ItemTypes, SelectionActionsAndDecide) {
    FreshTree();
    MenuItem* d = testing::MakeDialog();
    MenuItem* s = Make(d, kSelection, "Select");
    ASSERT_EQ(KxMenuItemSetAction(s, {"Clear", "Include", "List"}), 1);
    // The buttons hang in the order of the action list, so the chain of next pointers can be read
    // off as Clear, Include, List.
    MenuItem* clear = s->child;
    MenuItem* include = clear->next;
    MenuItem* list = include->next;
    EXPECT_EQ(clear->actTxt, "+Clear");
    EXPECT_EQ(list->noLog, 1);
    // Clear can be carried out without any further input. Include has to wait until the Objects
    // field of the same Selection holds a value.
    EXPECT_EQ(SelectionDecide(clear), 1);
    MenuItem* objects = Make(s, kInputField, "Objects", kKindName);
    EXPECT_EQ(SelectionDecide(include), 0);
    objects->own.valueText = "NODE1";
    EXPECT_EQ(SelectionDecide(include), 1);
    EXPECT_FALSE(RadioButtonSelectable(Make(Make(d, kRadioBox, "B"), kRadioButton, "R")));
}

TEST(ItemTypes, DefaultLabelPositionOfTransparentButtons) {
    FreshTree();
    MenuItem* d = testing::MakeDialog();
    MenuItem* box = Make(d, kRadioBox, "Box");
    Make(box, kRadioButton, "A");
    MenuItem* b = Make(box, kRadioButton, "B");
    // The flag is set on the second button, so the expected place of its field depends on the
    // buttons before it.
    b->own.transparent = 1;
    MenuItem* f = Make(b, kInputField, "F", kKindReal);
    // The RadioBox has no input position: (1, 1) is taken.
    EXPECT_EQ(KxItemDefaultLabelPos(f), 1);
    // Counted from (1, 1), the label goes two to the right and one down, level with the second
    // button.
    EXPECT_EQ(*f->posLab, (Position{3.0f, 2.0f}));
    // This field sits directly in the dialog, where no button shifts it, so it gets plain (1, 1).
    MenuItem* g = Make(d, kInputField, "G", kKindReal);
    KxItemDefaultLabelPos(g);
    EXPECT_EQ(*g->posLab, (Position{1.0f, 1.0f}));
}

}  // namespace
}  // namespace kalbro::ui
