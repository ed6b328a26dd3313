// The menu description reader: a fixture read end to end against its golden dump, the keyword
// and variable tables, and the description errors that end the program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tree_test_support.h"
#include "ui/arguments/command_line.h"
#include "ui/item_tree/builtin_menu.h"

namespace kalbro::ui {
namespace {

using testing::FreshTree;
using ::testing::HasSubstr;

// KALBRO_TEST_DATA is a macro that the build has to define as a string. The fixture, the golden
// dumps and the include folder are all found below it.
const std::string kMenuData = std::string(KALBRO_TEST_DATA) + "/menu";

std::string WriteText(const std::string& dir, const std::string& name, const std::string& text) {
    const std::string path = dir + "/" + name;
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the path is handed back. A file of the same name is overwritten.
    std::ofstream(path) << text;
    return path;
}

MenuItem* ReadFixture() {
    MenuItem* main = FreshTree();
    // Include files are looked up through QUELM_WRK. The other two variables are removed so that
    // the environment of whoever runs the tests can't change the result. The settings stay in the
    // process, so a test that needs others has to set them itself.
    setenv("QUELM_WRK", (kMenuData + "/inc").c_str(), 1);
    unsetenv("QUELM_MAIN");
    unsetenv("QUELM_OFF");
    return KxReadMenuFile(main, kMenuData + "/fixture.mnu");
}

TEST(MenuReader, FixtureDumpEqualsGolden) {
    MenuItem* bar = ReadFixture();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(ItemTree().root->programName, "Kalbro");
    EXPECT_EQ(ItemTree().root->own.startKind, 1);
    // The dump starts at the root and not at the returned menu bar, because the program name and
    // the start items lie outside the bar.
    const std::string dump = KxMenuTreeDump(ItemTree().root);
    EXPECT_EQ(dump, testing::ReadFile(kMenuData + "/fixture.dump"));
}

// The program's own description, read whole: every menu, item, prompt, help text and default of
// the tree the session starts with.
TEST(MenuReader, BuiltInDescriptionDumpEqualsGolden) {
    FreshTree();
    // This first pass hands the text to the reader directly. The second pass below goes through
    // the hook and must give the same dump, which is held as a string and so outlives the first
    // tree.
    MenuItem* bar = KxReadMenuLines(ItemTree().mainWindow, KxBuiltInFrameText());
    ASSERT_NE(bar, nullptr);
    const std::string dump = KxMenuTreeDump(ItemTree().root);
    // With the variable set to "1" the golden file is written before it is compared, so such a run
    // checks the dump against itself. The change in the file then has to be read by hand. A
    // missing variable gives null, which must be ruled out before the string is built.
    if (const char* w = std::getenv("KALBRO_WRITE_GOLDEN"); w != nullptr && std::string(w) == "1")
        std::ofstream(kMenuData + "/builtin.dump") << dump;
    EXPECT_EQ(dump, testing::ReadFile(kMenuData + "/builtin.dump"));
    // The program reads the lines where it holds them, through the reader's hook: the same tree.
    FreshTree();
    KxMenuReaderHooks().builtInLines = KxBuiltInFrameLines;
    bar = KxReadMenuDescription(ItemTree().mainWindow);
    // The hooks are shared by the whole process. They are put back before the next ASSERT, which
    // leaves the function on failure and would otherwise carry the hook into later tests.
    KxMenuReaderHooks() = MenuReaderHooks{};
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(KxMenuTreeDump(ItemTree().root), dump);
}

TEST(MenuReader, TwoCopiesAreIndependent) {
    MenuItem* bar = ReadFixture();
    MenuItem* first = bar->child->next;  // MenuButton of the first RefCopy
    MenuItem* second = first->next;      // MenuButton of the second RefCopy
    ASSERT_EQ(first->type, kMenuButton);
    ASSERT_EQ(second->type, kMenuButton);
    MenuItem* d1 = first->child;
    MenuItem* d2 = second->child;
    ASSERT_EQ(d1->type, kDialogBox);
    ASSERT_EQ(d2->type, kDialogBox);
    EXPECT_NE(d1, d2);
    EXPECT_EQ(d1->actTxt, "PRINT-FATIGUE-CHECK");
    EXPECT_EQ(d2->actTxt, "SCATTER-DIAGRAM");
    MenuItem* f1 = d1->child;
    MenuItem* f2 = d2->child;
    ASSERT_NE(f1, f2);
    // The change is made in the second copy and looked for in the first, whose field must still
    // have no ActTxt. Shared children would show up here.
    KxMenuItemSetAttrib(f2, kAttActTxt, std::string("CHANGED"));
    EXPECT_FALSE(f1->actTxt.has_value());
    // Of the two copies the lookup by ident returns the first one, and the jump checked below
    // leads to that same dialog.
    EXPECT_EQ(DialogBoxFind("FATDLG"), d1);
    // The RefJump button jumps to the definition's own dialog.
    MenuItem* pull = second->next;
    ASSERT_EQ(pull->type, kPullDown);
    EXPECT_EQ(KxMenuItemGetRefJump(pull->child), d1);
}

TEST(MenuReader, KeywordTableIsSortedAndUnique) {
    const auto& k = KxDescKeywords();
    // A strict less-than between neighbours proves the order and the absence of duplicates
    // together. Strings compare by character code, so capitals come before small letters.
    for (int i = 1; i < kKeywordCount; ++i) EXPECT_LT(std::string(k[i - 1]), std::string(k[i])) << k[i];
    for (int i = 0; i < kKeywordCount; ++i) EXPECT_EQ(KxKeywordFind(k[i]), i);
    // The lookup respects case. The keyword is "Nolog", while the item tree calls the same
    // attribute "NoLog" in KxAttrName(34), so the two spellings must not be mixed.
    EXPECT_EQ(KxKeywordFind("NoLog"), -1);
    EXPECT_GE(KxKeywordFind("Nolog"), 0);
}

TEST(MenuReader, AttributeKeywordsMapToTheItemTreeIds) {
    // The id table of the item tree, by name (internal ids have no keyword).
    const char* names[kAttrCount] = {
        "Accel",       "Action",     "ActTxt",    "AppDef",    "Bitmap",     "Bounds",     "CbkAcc",
        "CbkEch",      "CbkFil",     "CbkHlp",    "CbkPck",    "CbkUpd",     "Default",    "Delete",
        "Exit",        "Filter",     "Graphics",  "Height",    "HelpKey",    "Ident",      "IfAppState",
        "IfFlag",      "IfState",    "Init",      "Interrupt", "JnlNewline", "JnlReplace", "",
        "LastAsDef",   "Length",     "List",      "Line",      "Loop",       "NoLabel",    "Nolog",
        "NotFromList", "Obsolete",   "PosGlob",   "PosInp",    "PosLab",     "Prompt",     "Return",
        "Select",      "SetState",   "",          "Tip",       "TopLabel",   "Transient",  "Transparent",
        "Type",        "UpdateList", "UpperCase", "Validate",  "",           "",           "Width"};
    int attributes = 0;
    for (const char* keyword : KxDescKeywords()) {
        // Keywords that are no attributes give a negative id. They have to be skipped before the
        // id is used as an index into names.
        const int id = KxKeywordAttrId(keyword);
        if (id < 0) continue;
        ++attributes;
        EXPECT_STREQ(names[id], keyword);
    }
    // The 56 entries above contain 4 blanks, which leaves 52 names. The count catches an attribute
    // that has lost its keyword, which the comparison in the loop can't notice.
    EXPECT_EQ(attributes, 52);
}

TEST(MenuReader, PredefinedVariables) {
    // The variables are kept between reads in one table, so the test starts from the predefined
    // set and restores it at the end.
    KxDescVarReset();
    const std::pair<const char*, double> hand[] = {{"hlb", 4.885714}, {"hpf", 6.185714}, {"hmx", 8.085714},
                                                   {"wtb", 3.717143}, {"htb", 1.396190}, {"xAC", 26.0},
                                                   {"iop", 0.0}};
    for (const auto& [name, value] : hand) {
        // A name is turned into an index first and the value is read by that index. The hand
        // values are given to six decimals, hence the tolerance of 1e-5.
        const int i = KxDescVarFind(name);
        ASSERT_GE(i, 0) << name;
        EXPECT_NEAR(KxDescVarValue(i), value, 1e-5) << name;
    }
    // Unlike keywords, variable names are found whatever their case.
    EXPECT_EQ(KxDescVarFind("XAC"), KxDescVarFind("xAC"));
    // Adds 187 variables, v13 to v199, which fills the table. The next definition gets -1 instead
    // of a slot.
    for (int i = 13; i < 200; ++i) EXPECT_GE(KxDescVarDefine("v" + std::to_string(i), i), 0);
    EXPECT_EQ(KxDescVarDefine("onetoomany", 1), -1);
    // An index outside the table reads as 0.0.
    EXPECT_EQ(KxDescVarValue(500), 0.0);
    KxDescVarReset();
}

TEST(MenuReader, BoundsOfTheFixtureFields) {
    MenuItem* bar = ReadFixture();
    MenuItem* d = bar->child->next->child;
    MenuItem* count = d->child;
    MenuItem* factor = count->next;
    // Both ends of the range are allowed, so 0 and 100 pass. 101 gives -2, the answer for a value
    // that is too high.
    EXPECT_EQ(KxCheckInteger("0", count->own.bounds), 1);
    EXPECT_EQ(KxCheckInteger("100", count->own.bounds), 1);
    EXPECT_EQ(KxCheckInteger("101", count->own.bounds), -2);
    // Here 0 itself is refused with -1, the answer on the low side, while even 1e30 passes on the
    // high side.
    EXPECT_EQ(KxCheckReal("0", factor->own.bounds), -1);
    EXPECT_EQ(KxCheckReal("1e30", factor->own.bounds), 1);
    EXPECT_EQ(*count->posLab, (Position{2.0f, 4.0f}));
}

TEST(MenuReader, UnopenableMenuFileFallsBackToTheBuiltInText) {
    MenuItem* main = FreshTree();
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    MenuItem* bar = KxReadMenuFile(main, "/nonexistent/menu.mnu");
    // Fetching the text also ends the capture, so both are fetched before the first ASSERT can
    // leave the test. The fallback has to be silent on both streams.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->child, nullptr);
    EXPECT_EQ(bar->child->label[0], "EXIT");
    // A folder is no menu file either.
    bar = KxReadMenuFile(FreshTree(), kMenuData);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->child->label[0], "EXIT");
}

TEST(MenuReader, LongLinesAreReadWhole) {
    const std::string dir = testing::TempDir();
    // With 300 characters the label alone is longer than a line buffer of 256 would hold, so a cut
    // or split line would show in the comparison.
    const std::string label(300, 'L');
    const std::string path =
        WriteText(dir, "long.mnu", "Kalbro:\nMenuBar {\n  MenuButton \"" + label + "\" ActTxt \"X\"\n}\n");
    MenuItem* bar = KxReadMenuFile(FreshTree(), path);
    EXPECT_EQ(bar->child->label[0], label);
}

struct ErrorCase {
    const char* name;
    // Null marks a text that Cases() generates, and an empty text marks an entry it drops. The
    // struct holds plain pointers, so the texts have to live as long as the tests.
    const char* text;
    const char* expected;  // found in the final text
};

class MenuReaderErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(MenuReaderErrors, EndsWithStatusOne) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // In the threadsafe style the death test starts the program anew and runs this body again in
    // the child, so the files and the variable below are set up there too.
    const ErrorCase& c = GetParam();
    const std::string dir = testing::TempDir();
    const std::string path = WriteText(dir, std::string(c.name) + ".mnu", c.text);
    // The two include files are written for each case, although only self_include and
    // error_in_include read them.
    WriteText(dir, "self.mnu", "% includes itself\n#include \"self.mnu\"\n");
    WriteText(dir, "bad.inc", "  RadioButton \"R\"\n  MenuButton \"Y\"\n");
    setenv("QUELM_WRK", dir.c_str(), 1);
    std::string expected = c.expected;
    const std::size_t at = expected.find("FILE");
    // FILE stands for the path of the case's own file, which is known only at run time. The 4 is
    // the length of that word, and just its first occurrence is replaced.
    if (at != std::string::npos) expected.replace(at, 4, path);
    // The exit has to come from the reader with status 1, and the text is matched against what the
    // child wrote to stderr.
    EXPECT_EXIT(KxReadMenuFile(FreshTree(), path), ::testing::ExitedWithCode(1), HasSubstr(expected));
}

const ErrorCase kErrorCases[] = {
    {"case_note", "Kalbro:\nMenuBar {\n  MenuButton \"X\" NoLog\n}\n",
     "Error in menu file\nNOTE: NoLog looks like Nolog, but uses different case.\nsyntax error\n"
     "Error near line 4 in FILE\n"},
    {"empty_string", "Kalbro:\nMenuBar {\n  MenuButton \"\"\n}\n", "SCAN:Character constant cannot be empty.Line 3\n"},
    {"jump_only",
     "Kalbro:\nMenuBar {\n  PullDownMenu \"P\" { PushButton \"B\" { RefJump DialogBox DLG } }\n}\n"
     "DLG: { DialogBox \"D\" }\n",
     "There is no RefCopy to: DLG\nError near line 5 in FILE\n"},
    {"bounds_on_name", "Kalbro:\nMenuBar {\n  DialogBox \"D\" {\n    Name \"N\" Bounds [0:1]\n  }\n}\n",
     "The Bounds attribute cannot be used with Name\n"},
    {"unknown_type", "Kalbro:\nMenuBar {\n  DialogBox \"D\" {\n    ListBox \"L\" Type \"FOO\"\n  }\n}\n",
     "Illegal type specification: FOO\n"},
    {"eleven_types",
     "Kalbro:\nMenuBar {\n  DialogBox \"D\" {\n    Matrix \"M\" Type (\"REAL\",\"REAL\",\"REAL\","
     "\"REAL\",\"REAL\",\"REAL\",\"REAL\",\"REAL\",\"REAL\",\"REAL\",\"REAL\")\n  }\n}\n",
     "Too many arguments to Type attribute. Max allowed: 10\n"},
    {"radio_in_dialog", "Kalbro:\nMenuBar {\n  DialogBox \"D\" {\n    RadioButton \"R\"\n  }\n}\n",
     "RadioButton cannot be a child of: DialogBox\n"},
    {"missing_include", "Kalbro:\n#include \"nothere.inc\"\nMenuBar { }\n",
     "Cannot open menu file: nothere.inc\nError near line 2 in FILE\n"},
    {"self_include", "Kalbro:\n#include \"self.mnu\"\nMenuBar { }\n",
     "Menu file includes itself: self.mnu\nError near line 2 in "},
    {"error_in_include", "Kalbro:\nMenuBar {\n#include \"bad.inc\"\n}\n", "Included at line 3 in FILE\n"},
    {"refcopy_inside_own_definition",
     "Kalbro:\nMenuBar {\n  RefCopy DialogBox DLG\n}\n"
     "DLG: { DialogBox \"D\" { PushButton \"More\" { RefCopy DialogBox DLG } } }\n",
     "RefCopy to DLG inside its own definition\n"},
    {"too_many_ref_attributes",
     "Kalbro:\nMenuBar {\n  RefCopy DialogBox DLG Init Init Init Init Init Init Init Init Init "
     "Init Init Init Init Init Init Init Init Init Init Init Init\n}\n",
     "Too many attributes on Ref: DLGOnly 20 attributes allowed.\n"},
    {"too_many_variables", nullptr, "Too many variables. Cannot create v187\n"},
    {"stack_overflow", nullptr, "yacc stack overflow\n"},
    {"separator_with_label", "Kalbro:\nMenuBar {\n  DialogBox \"D\" {\n    Separator \"S\"\n  }\n}\n",
     "Separator cannot have a label.\nError near line 5 in FILE\n"},
    {"list_not_defined",
     "Kalbro:\nDefineList \"L\" Ident \"L\" Type \"NAME\"\nMenuBar {\n  DialogBox \"D\" {\n"
     "    ListBox \"B\" List \"NOLIST\"\n  }\n}\n",
     "There is no List with Ident: NOLIST\nError in the argument for the List attribute in ListBox "
     "declaration\n"},
    {"length_given_a_text", "Kalbro:\nMenuBar {\n  DialogBox \"D\" {\n    Text \"T\" Length \"long\"\n  }\n}\n",
     "Error in the argument for the Length attribute in Text declaration\n"},
    {"refjump_on_a_dialog",
     "Kalbro:\nMenuBar {\n  RefCopy DialogBox DLG\n  DialogBox \"E\" { RefJump DialogBox DLG }\n}\n",
     "Error near line 4 in FILE\n"},
    {"builtin_text_is_named", "", ""},
};

std::vector<ErrorCase> Cases() {
    // The cases keep pointers into these two strings. Being static, they outlive the call, and the
    // empty() checks keep a second call from rebuilding them under pointers already handed out.
    static std::string manyVars;
    static std::string deep;
    if (deep.empty()) {
        // 600 open parentheses have to be held at once before the first one closes, which is more
        // than the parser's stack takes.
        deep = "Kalbro:\nx = " + std::string(600, '(') + "1" + std::string(600, ')') + "\nMenuBar { }\n";
    }
    if (manyVars.empty()) {
        manyVars = "Kalbro:\n";
        // Defines v0 to v187. The first 187 fill the table beside the predefined variables, as in
        // PredefinedVariables, so v187 is the first to be refused.
        for (int i = 0; i < 188; ++i) manyVars += "v" + std::to_string(i) + " = 1\n";
        manyVars += "MenuBar { }\n";
    }
    std::vector<ErrorCase> cases(std::begin(kErrorCases), std::end(kErrorCases));
    // Null texts must be filled in before the removal below, which reads the first character of
    // each text.
    for (auto& c : cases)
        if (c.text == nullptr) c.text = std::string_view(c.name) == "stack_overflow" ? deep.c_str() : manyVars.c_str();
    // The built-in text has no errors; its error texts are checked through a broken copy below.
    cases.erase(std::remove_if(cases.begin(), cases.end(), [](const ErrorCase& c) { return *c.text == '\0'; }),
                cases.end());
    return cases;
}

// The case name becomes part of the test name, so it has to be unique and may contain only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, MenuReaderErrors, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

TEST(MenuReaderErrorsExtra, EmptyStringShowsNoBox) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    const std::string dir = testing::TempDir();
    const std::string path = WriteText(dir, "e.mnu", "Kalbro:\nMenuBar { MenuButton \"\" }\n");
    // The scanner ends the program with its own message, which the empty_string case checks. The
    // heading used for syntax errors must not appear with it.
    EXPECT_EXIT(KxReadMenuFile(FreshTree(), path), ::testing::ExitedWithCode(1),
                ::testing::Not(HasSubstr("Error in menu file")));
}

TEST(MenuReaderErrorsExtra, BuiltInTextIsNamedAsTheSource) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // Lines passed in directly have no path, so the report names a fixed source instead. As in
    // case_note, the line given is one past the wrong word: Bogus is the third string.
    EXPECT_EXIT(KxReadMenuLines(FreshTree(), {"Kalbro:", "MenuBar {", "  Bogus", "}"}), ::testing::ExitedWithCode(1),
                HasSubstr("syntax error\nError near line 4 in menu description (built-in)\n"));
}

TEST(MenuReader, MenuFileArgumentIsRead) {
    MenuItem* main = FreshTree();
    // argv below points into this string, so it has to stay alive until the command line is
    // parsed.
    const std::string arg = "/MENUFILE='" + kMenuData + "/inc/small.mnu'";
    const char* argv[] = {"kalbro", arg.c_str()};
    ASSERT_EQ(ParseCommandLine(nullptr, 2, argv), 0);
    MenuItem* bar = KxReadMenuDescription(main);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(ItemTree().root->programName, "Small");
    EXPECT_EQ(bar->child->label[0], "QUIT");
    FreshTree();
    // The argument does not carry over to the new tree: the second read gives the built-in
    // description again, with its program name.
    bar = KxReadMenuDescription(ItemTree().mainWindow);
    EXPECT_EQ(ItemTree().root->programName, "Kalbro");
}

const std::vector<std::string>& HookText() {
    // Static because a reference is returned. The first line also asks for a start item, which
    // makes the reader call the builder hook.
    static const std::vector<std::string> lines = {"Hooked: QuelmJnl ActTxt \"J\"", "MenuBar {",
                                                   "  MenuButton \"STOP\" Exit", "}"};
    return lines;
}
// The start value differs from the expected 0, so the check also fails if the builder was never
// called.
int g_builderKind = -5;
MenuItem* HookBuilder(MenuItem* root, int kind) {
    g_builderKind = kind;
    // Passes the call on after noting the kind, so the start item is still made and can be checked
    // in the tree.
    return KxJnlDbsCreate(root, kind);
}

TEST(MenuReader, HooksReplaceTheStandIns) {
    MenuItem* main = FreshTree();
    KxMenuReaderHooks().builtInText = HookText;
    KxMenuReaderHooks().startItemBuilder = HookBuilder;
    MenuItem* bar = KxReadMenuDescription(main);
    KxMenuReaderHooks() = MenuReaderHooks{};
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(ItemTree().root->programName, "Hooked");
    EXPECT_EQ(g_builderKind, 0);
    // The start item hangs beside the main window, below the root, and not in the menu bar. Its
    // ActTxt comes from the first line of HookText.
    MenuItem* start = ItemTree().mainWindow->next;
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->actTxt, "J");
    EXPECT_EQ(bar->child->label[0], "STOP");
}

TEST(MenuReaderErrorsExtra, NoMenuBarEndsSilently) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    const std::string dir = testing::TempDir();
    const std::string path = WriteText(dir, "n.mnu", "Kalbro:\nx = 1\n");
    // The text is valid as far as it goes but has no MenuBar. The program then ends with status 1
    // and writes nothing to stderr.
    EXPECT_EXIT(KxReadMenuFile(FreshTree(), path), ::testing::ExitedWithCode(1), ::testing::IsEmpty());
}

}  // namespace
}  // namespace kalbro::ui
