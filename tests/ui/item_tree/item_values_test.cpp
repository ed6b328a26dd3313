// Value transfer between items and the exchange buffer, checked through the buffer's exchange
// text, and the DefineLists with their fill callbacks and flags.
#include <unistd.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tree_test_support.h"
#include "ui/callbacks/callback_registry.h"
#include "ui/buffers/data_buffer.h"
#include "ui/buffers/exchange_buffer.h"
#include "ui/item_tree/item_values.h"

namespace kalbro::ui {
namespace {

using testing::FreshTree;
using testing::Make;

// The exchange buffer written in its exchange format, without the header lines.
std::string Buffer() {
    // Selected before the write, as in ClearBuffer, so that both work on the same buffer whatever
    // was selected in between.
    KxAiSelect();
    // Date and time are pinned so that the written text can't vary with the clock.
    DataBuffers().fixedDate = "01-JAN-2026";
    DataBuffers().fixedTime = "00:00:00";
    // The process id keeps test processes that run side by side from sharing a file.
    const std::string path = testing::TempDir() + "/buffer_" + std::to_string(::getpid()) + ".txt";
    BfBufWrite(&path);
    std::string text = testing::ReadFile(path);
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a newline is still taken: end becomes the size, start then passes it
        // and the loop stops. The result has a newline after each line either way.
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        if (line.rfind("%", 0) != 0) out += line + "\n";
        start = end + 1;
    }
    return out;
}

// The expected buffer texts are compared whole, so an extra key or a changed layout fails as well
// as a wrong value.
std::string Golden(const char* name) { return testing::ReadFile(std::string(KALBRO_TEST_DATA) + "/menu/" + name); }

// Called before the items are filled from the buffer and again before they send to it, so that the
// text compared holds what the items sent and not what the test put in.
void ClearBuffer() {
    KxAiSelect();
    BfClearBuffer();
}

TEST(Values, IntegerFieldWithTextIsUndefinedAndWarns) {
    FreshTree();
    MenuItem* d = testing::MakeDialog();
    MenuItem* f = Make(d, kInputField, "Count", kKindInteger);
    f->ident = {"CNT"};
    f->own.valueText = "abc";
    ClearBuffer();
    ::testing::internal::CaptureStdout();
    FieldItemtoAi(f);
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("Error from FieldItemtoAi"), std::string::npos);
    EXPECT_EQ(Buffer(), Golden("undefined_cnt.buf"));
    // Sent again without clearing the buffer: the number has to replace the undefined state left
    // by the first transfer.
    f->own.valueText = "17";
    FieldItemtoAi(f);
    std::int32_t v = 0;
    EXPECT_EQ(KxAiGetInt("CNT", v), 0);
    EXPECT_EQ(v, 17);
}

TEST(Values, NameTrimsAndUppercasesTextKeepsBlanks) {
    FreshTree();
    MenuItem* d = testing::MakeDialog();
    MenuItem* name = Make(d, kInputField, "Curve", kKindName);
    name->ident = {"CRV"};
    name->own.upperCase = 1;
    // Set on the field whose defaults are checked below. The title field goes without it and still
    // takes its value from the buffer.
    name->appDef = 1;
    MenuItem* text = Make(d, kInputField, "Title", kKindText);
    text->ident = {"TTL"};
    ClearBuffer();
    // Both values have outer blanks, and only the Name field may lose them.
    KxAiPutTxt("CRV", std::string("  dnv-c1 "));
    KxAiPutTxt("TTL", std::string("  a title "));
    FieldAiToItem(name);
    FieldAiToItem(text);
    EXPECT_EQ(name->own.valueText, "DNV-C1");
    EXPECT_EQ(name->defaults, (TextList{"DNV-C1"}));
    EXPECT_EQ(text->own.valueText, "  a title ");
}

TEST(Values, LabelWithUndefinedKeyShowsABlank) {
    FreshTree();
    MenuItem* d = testing::MakeDialog();
    MenuItem* l = Make(d, kLabel, "Status");
    l->ident = {"STS"};
    ClearBuffer();
    // An undefined key blanks the label even though appDef is not set; it is a defined value that
    // needs appDef to be shown.
    KxAiUndefine("STS");
    LabelAiToItem(l);
    EXPECT_EQ(l->label[0], " ");
    KxAiPutTxt("STS", std::string("Open"));
    LabelAiToItem(l);
    EXPECT_EQ(l->label[0], " ");  // without AppDef the label stays
    l->appDef = 1;
    LabelAiToItem(l);
    EXPECT_EQ(l->label[0], "Open");
}

TEST(Values, ListBoxWithoutAppDefTakesItsDefaultAfterARefill) {
    FreshTree();
    MenuItem* d = testing::MakeDialog();
    MenuItem* lb = Make(d, kListBox, "Curves");
    lb->ident = {"LCRV"};
    KxMenuItemSetAttrib(lb, kAttDefault, TextList{"C2"});
    ClearBuffer();
    // The buffer offers C3, but without appDef the list box keeps to its default, C2.
    KxAiPutTxt("LCRV", std::string("C3"));
    ListBoxAiToItem(lb);
    EXPECT_EQ(lb->own.valueText, "C2");
    ClearBuffer();
    const std::vector<BfText> alts = {std::string("C1"), std::string("C2"), std::string("C3")};
    KxAiPutTvc("LCRV", 3, alts);
    // Moved off the default on purpose, so that the C2 expected after the refill can't be a value
    // that was simply left in place.
    lb->own.valueText = "C3";
    ListBoxVecAiToItem(lb);
    EXPECT_EQ(lb->own.part.values, (std::vector<std::string>{"C1", "C2", "C3"}));
    EXPECT_EQ(lb->own.valueText, "C2");
    // The alternatives were put under the same key, so they are removed before the list box sends
    // its own value.
    ClearBuffer();
    ListBoxItemToAi(lb);
    EXPECT_EQ(Buffer(), Golden("listbox.buf"));
}

TEST(Values, MatrixWithAnUnequalColumnEndsEmpty) {
    FreshTree();
    MenuItem* d = testing::MakeDialog();
    MenuItem* m = Make(d, kMatrix);
    // The first label is the title of the matrix and the column labels follow, while ident starts
    // with the first column. Label index 2, "Tz", therefore goes with ident index 1, "TZ", as the
    // error text shows.
    m->label = {"Diagram", "Hs", "Tz"};
    m->ident = {"HS", "TZ"};
    m->appDef = 1;
    KxMenuItemSetAttrib(m, kAttType, TypeList{2, 2, 7, 7, 7, 7, 7, 7, 7, 7});
    ClearBuffer();
    const std::vector<float> hs = {1.0f, 2.0f, 3.0f};
    const std::vector<float> tz = {4.0f, 5.0f};
    KxAiPutRvc("HS", 3, hs);
    // Two values against the three of HS. The matrix is left with no rows at all and is not cut to
    // the shorter column.
    KxAiPutRvc("TZ", 2, tz);
    ::testing::internal::CaptureStderr();
    MatrixAiToItem(m);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Error in Matrix: Tz.     Ident: TZ\nAll columns in a matrix must have same length"),
              std::string::npos);
    EXPECT_EQ(m->own.rows, 0);
    // Only TZ is put again; HS still has its three values in the buffer, so the columns now agree.
    KxAiPutRvc("TZ", 3, std::vector<float>{4.0f, 5.0f, 6.0f});
    MatrixAiToItem(m);
    EXPECT_EQ(m->own.rows, 3);
    ClearBuffer();
    MatrixItemToAi(m);
    EXPECT_EQ(Buffer(), Golden("matrix.buf"));
    // The buffer still holds two equal columns, but without appDef the transfer empties the
    // matrix, from 3 rows to 0.
    m->appDef = 0;
    MatrixAiToItem(m);
    EXPECT_EQ(m->own.rows, 0);
}

TEST(Values, RadioBoxRefusesAPrefixAndTakesTheFirstActiveButton) {
    FreshTree();
    MenuItem* d = testing::MakeDialog();
    MenuItem* box = Make(d, kRadioBox, "Mode");
    box->ident = {"MODE"};
    MenuItem* first = Make(box, kRadioButton, "Stochastic");
    MenuItem* second = Make(box, kRadioButton, "Time domain");
    ClearBuffer();
    // Only the beginning of "Time domain", which must not count as a match. The box reports it and
    // falls back to its first button.
    KxAiPutTxt("MODE", std::string("Time"));
    ::testing::internal::CaptureStderr();
    RadioBoxAiToItem(box);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("Time isn't a legal alternative in RadioBox: Mode"),
              std::string::npos);
    EXPECT_EQ(box->own.selected, first);
    KxAiPutTxt("MODE", std::string("time   domain"));
    RadioBoxAiToItem(box);
    EXPECT_EQ(box->own.selected, first);  // inner blanks do not all become one hyphen
    // Matches "Time domain": case is ignored and one hyphen stands for the single blank.
    KxAiPutTxt("MODE", std::string("time-DOMAIN"));
    RadioBoxAiToItem(box);
    EXPECT_EQ(box->own.selected, second);
    ClearBuffer();
    RadioBoxItemtoAi(box);
    EXPECT_EQ(Buffer(), Golden("radiobox.buf"));
}

TEST(Values, BlankPFListBoxSendsNothing) {
    FreshTree();
    MenuItem* d = testing::MakeDialog();
    MenuItem* pf = Make(d, kPFListBox, "Parameters");
    pf->ident = {"PFL"};
    ClearBuffer();
    const std::vector<BfText> prompts = {std::string("Alpha"), std::string("Beta")};
    KxAiPutTvc("PFL", 2, prompts);
    PFListBoxVecAiToItem(pf);
    // The vector gives the prompts, here two, and each gets a value of blanks.
    EXPECT_EQ(pf->own.pfValues, (std::vector<std::string>{"      ", "      "}));
    ClearBuffer();
    PFListBoxItemToAi(pf);
    EXPECT_EQ(Buffer(), Golden("undefined_pfl.buf"));
    // One filled value is enough for the list to be sent, with the blank one beside it.
    pf->own.pfValues = {"1", " "};
    ClearBuffer();
    PFListBoxItemToAi(pf);
    EXPECT_EQ(Buffer(), Golden("pflistbox.buf"));
}

TEST(Values, ToggleAndTextEdit) {
    FreshTree();
    MenuItem* d = testing::MakeDialog();
    MenuItem* t = Make(d, kToggleButton, "Save");
    t->ident = {"SAV"};
    t->appDef = 1;
    ClearBuffer();
    // Neither 0 nor 1, to show that the toggle is brought to 1 and its default to "ON".
    KxAiPutInt("SAV", 5);
    ToggleBtnAiToItem(t);
    EXPECT_EQ(t->own.toggle, 1);
    EXPECT_EQ(t->defaults, (TextList{"ON"}));
    MenuItem* e = Make(d, kTextEdit, "Notes");
    e->ident = {"NTS"};
    e->own.lines = {"one", "two"};
    // Removes the 5 put under SAV, so that the value compared is the one the toggle sends.
    ClearBuffer();
    TextEditItemtoAi(e);
    ToggleBtnItemtoAi(t);
    EXPECT_EQ(Buffer(), Golden("toggle_textedit.buf"));
}

// ---------------------------------------------------------------- lists

std::vector<std::string> g_fillValues;
// The action text of the latest call of TestFill. A test that clears it first can tell from an
// empty text that the routine was not called.
std::string g_fillAction;

// Stands in for a program's fill routine and answers with g_fillValues. From "RUNS+Fil" it takes
// "RUNS", the part before the plus sign, as the key to answer under. With no values it makes the
// key undefined, which empties the list.
void TestFill(char* actionText, int& status) {
    g_fillAction = actionText;
    std::vector<BfText> texts(g_fillValues.begin(), g_fillValues.end());
    // The fill routine answers under the Ident of the list that called it.
    const std::string ident = g_fillAction.substr(0, g_fillAction.find('+'));
    if (texts.empty())
        KxAiUndefine(ident);
    else
        KxAiPutTvc(ident, static_cast<int>(texts.size()), texts);
    status = 0;
}

// Makes a list that is filled through TestFill. The action text must equal the ident, because
// TestFill takes its key from it, and "TSTFIL" must be installed, which the fixture does.
MenuItem* NewList(const std::string& ident, int type) {
    // The lists made here share one root; ListNew reports a second one.
    MenuItem* list = ListNew(ItemTree().root);
    list->label = {ident};
    list->ident = {ident};
    list->actTxt = ident;
    list->cbkFil = "TSTFIL";
    list->own.listType = type;
    return list;
}

class Lists_ : public ::testing::Test {
protected:
    void SetUp() override {
        FreshTree();
        KxCbkInstall(support::CallbackRoutine(support::CallbackCText(TestFill)), "TSTFIL", 2);
        // The globals outlive a test, so the values of the one before are dropped. The action text
        // is not reset here.
        g_fillValues.clear();
    }
};

TEST_F(Lists_, FillSetsAndClearsTheFlagOfTheList) {
    MenuItem* list = NewList("RUNS", kKindText);
    MenuItem* d = testing::MakeDialog();
    MenuItem* label = Make(d, kLabel, "Runs exist");
    // Ties the label to the flag named after the list: it is inactive until the fill brings
    // values.
    KxMenuItemSetAttrib(label, kAttIfFlag, TextList{"RUNS"});
    EXPECT_FALSE(KxItemIsActive(label));
    g_fillValues = {"R1", "R2"};
    ListFill(1, nullptr, {"RUNS"});
    EXPECT_EQ(g_fillAction, "RUNS+Fil");
    EXPECT_EQ(ListCount(list), 2);
    EXPECT_TRUE(KxItemIsActive(label));
    // Serves two checks: the next ListFill must leave the two values alone, as the list is already
    // filled, and the later update must find nothing and empty it.
    g_fillValues.clear();
    ListFill(1, nullptr, {"RUNS"});  // already filled: no second call
    EXPECT_EQ(ListCount(list), 2);
    // The open dialog is laid out again when the list empties.
    Lists().currentDialog = d;
    // Taken just before the update, so that the check below asks for exactly one new layout.
    const int layouts = Lists().dialogLayouts;
    ClearBuffer();
    // ListUpdateAll runs with the list's key in the buffer, and the list is filled again although
    // it was already filled.
    KxAiPutInt("RUNS", 1);
    ListUpdateAll(1, nullptr);
    EXPECT_EQ(ListCount(list), 0);
    EXPECT_FALSE(KxItemIsActive(label));
    EXPECT_EQ(Lists().dialogLayouts, layouts + 1);
}

TEST_F(Lists_, TwoListBoxesOnOneListBothReload) {
    NewList("CURVES", kKindText);
    MenuItem* d = testing::MakeDialog();
    MenuItem* a = Make(d, kListBox, "A");
    MenuItem* b = Make(d, kListBox, "B");
    // Both boxes name the same list, so the single fill below has to reach each of them and not
    // just the last one tied to it.
    KxMenuItemSetAttrib(a, kAttList, TextList{"CURVES"});
    KxMenuItemSetAttrib(b, kAttList, TextList{"CURVES"});
    g_fillValues = {"C1", "C2"};
    ListFill(1, nullptr, {"CURVES"});
    EXPECT_EQ(a->own.part.values, (std::vector<std::string>{"C1", "C2"}));
    EXPECT_EQ(b->own.part.values, (std::vector<std::string>{"C1", "C2"}));
}

TEST_F(Lists_, NameAndTextListsGiveTypeSevenUnsorted) {
    MenuItem* names = NewList("NODES", kKindName);
    MenuItem* texts = NewList("TEXTS", kKindText);
    // The values are set by hand without a fill, so the list box is reloaded explicitly further
    // down.
    names->own.listValues = {"NODE2", "NODE10"};
    texts->own.listValues = {"b", "a"};
    MenuItem* d = testing::MakeDialog();
    MenuItem* lb = Make(d, kListBox, "L");
    KxMenuItemSetAttrib(lb, kAttList, TextList{"NODES", "TEXTS"});
    EXPECT_EQ(lb->own.part.type, kKindText);
    ListPartReload(lb);
    // The values stand in the order the lists are named, each list in its own order. Sorting would
    // have put "a" before "b".
    EXPECT_EQ(lb->own.part.values, (std::vector<std::string>{"NODE2", "NODE10", "b", "a"}));
}

TEST_F(Lists_, TwoNameListsAreSortedNaturally) {
    MenuItem* n1 = NewList("N1", kKindName);
    MenuItem* n2 = NewList("N2", kKindName);
    n1->own.listValues = {"NODE10", "NODE3"};
    n2->own.listValues = {"NODE2"};
    MenuItem* d = testing::MakeDialog();
    MenuItem* lb = Make(d, kListBox, "L");
    KxMenuItemSetAttrib(lb, kAttList, TextList{"N1", "N2"});
    EXPECT_EQ(lb->own.part.type, kKindName);
    ListPartReload(lb);
    // Sorted over both lists together and by the number in the name: 2, 3, 10. A plain text
    // comparison would put NODE10 first.
    EXPECT_EQ(lb->own.part.values, (std::vector<std::string>{"NODE2", "NODE3", "NODE10"}));
    // A Name list filled by its callback is sorted as well.
    g_fillValues = {"NODE10", "NODE9"};
    // Marked as not filled, because ListFill passes over a list that already is.
    n1->own.listFilled = 0;
    ListFill(1, nullptr, {"N1"});
    EXPECT_EQ(n1->own.listValues, (std::vector<std::string>{"NODE9", "NODE10"}));
}

TEST_F(Lists_, FilterSendsTheMaskKey) {
    MenuItem* d = testing::MakeDialog();
    MenuItem* lb = Make(d, kListBox, "L");
    lb->ident = {"LCRV"};
    // A list box without a filter, sent into the same buffer, so that the expected text shows the
    // mask key for the filtered one only.
    MenuItem* plain = Make(d, kListBox, "P");
    plain->ident = {"PLAIN"};
    plain->own.valueText = "X";
    KxMenuItemSetAttrib(lb, kAttFilter, std::int32_t{1});
    lb->own.part.maskField->own.valueText = "C*";
    lb->own.valueText = "C1";
    ClearBuffer();
    ListBoxItemToAi(lb);
    ListBoxItemToAi(plain);
    EXPECT_EQ(Buffer(), Golden("filter.buf"));
    // The mask that MaskAccepts goes by is set here directly; the text of the mask field above
    // served the transfer. "C*" takes C12 and refuses D1.
    lb->own.part.maskText = "C*";
    EXPECT_TRUE(MaskAccepts(lb, "C12"));
    EXPECT_FALSE(MaskAccepts(lb, "D1"));
}

int g_flowCalls = 0;
// Only counts and never calls the fill routine, so a fill that goes through it leaves g_fillAction
// empty.
int CountingFlow(int, MenuItem*) {
    ++g_flowCalls;
    return 0;
}

TEST_F(Lists_, InstalledFillFlowIsUsed) {
    NewList("RUNS", kKindText);
    ListFillFlow() = CountingFlow;
    // An earlier test may have left its action text here, which would look like a call of
    // TestFill.
    g_fillAction.clear();
    ListFill(1, nullptr, {"RUNS"});
    // Taken out before the checks, so that the tests that follow fill their lists through TestFill
    // again.
    ListFillFlow() = nullptr;
    EXPECT_EQ(g_flowCalls, 1);
    EXPECT_EQ(g_fillAction, "");
}

TEST_F(Lists_, SecondRootIsReported) {
    // The first list settles which root the lists belong to; the next call names another node.
    NewList("A", kKindText);
    ::testing::internal::CaptureStderr();
    MenuItem* other = ListNew(ItemTree().mainWindow);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("ListNew called with two different root nodes."),
              std::string::npos);
    // The second root is reported, but the caller still gets a list back.
    EXPECT_NE(other, nullptr);
}

}  // namespace
}  // namespace kalbro::ui
