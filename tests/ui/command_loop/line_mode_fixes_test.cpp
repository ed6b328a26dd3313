// Line-mode runs through the File Open dialog: the flag that the initiation routine sets opens the
// item, and the dialog's keywords, values and radio button labels are told apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/text_handling.h"
#include "ui/item_tree/tree_test_support.h"
#include "ui/callbacks/application_stand_ins.h"
#include "ui/item_tree/builtin_menu.h"
#include "ui/command_loop/callback_dispatch.h"
#include "ui/callbacks/callback_registry.h"
#include "ui/buffers/exchange_buffer.h"
#include "ui/command_loop/program_entry.h"
#include "ui/session/ui_test_helpers.h"

namespace kalbro::ui {
namespace {

std::string Key(const char* name) {
    BfText value;
    if (KxAiGetTxt(name, value) != 0 || !value) return "<none>";
    std::string t = *value;
    while (!t.empty() && (t.back() == ' ' || t.back() == '\0')) t.pop_back();
    return t;
}

// Which routine of the start opens the File Open item.
enum class FlagFrom { InitiationAccept, StartApplication, Nobody };
FlagFrom gFlagFrom = FlagFrom::InitiationAccept;

// Initiation accept that opens the File Open item, as the application does once a model is ready.
void FLGINIT(std::span<char> text, int& status) {
    std::printf("FLGINIT(%s)\n", std::string(support::TrimBlankRight({text.data(), text.size()})).c_str());
    std::fflush(stdout);
    if (gFlagFrom == FlagFrom::InitiationAccept) KxAiSetAppFlag("VqnOpen");
    status = 0;
}

// The routine called once before the first command.
void STARTAPP(std::span<char> text, int& status) {
    (void)text;
    std::printf("STARTAPP\n");
    std::fflush(stdout);
    if (gFlagFrom == FlagFrom::StartApplication) KxAiSetAppFlag("VqnOpen");
    status = 0;
}

// Shows what the Open dialog handed over.
void SHOWOPN(std::span<char> text, int& status) {
    std::printf("SHOWOPN(%s) Prefix=[%s] Name=[%s] Format=[%s]\n",
                std::string(support::TrimBlankRight({text.data(), text.size()})).c_str(), Key("Prefix").c_str(),
                Key("Name").c_str(), Key("Format").c_str());
    std::fflush(stdout);
    status = 0;
}

void TestInit() {
    StandInKBRGCB();
    AIRGCB(1, support::CallbackTextStatus(&FLGINIT), "FLGINIT");
    AIRGCB(1, support::CallbackTextStatus(&SHOWOPN), "SHOWOPN");
    AIRGCB(1, support::CallbackTextStatus(&STARTAPP), "StartApplication");
}

const std::string kMenu = std::string(KALBRO_TEST_DATA) + "/line_mode/open_transfer.mnu";

class LineModeFixes : public ::testing::Test {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "fast");
        dir = testing::TempDir();
    }

    void RunProgram(const std::string& script, int expectedStatus = 0, const char* errors = "") {
        const std::string in = dir + "/script.txt";
        const std::string out = dir + "/stdout.txt";
        std::ofstream(in) << script;
        std::vector<std::string> args{"kalbro",    "-L",         "/MENUFILE='" + kMenu + "'", "/PREFIX='" + dir + "/'",
                                      "/NAME=RUN", "/STATUS=NEW"};
        EXPECT_EXIT(
            {
                if (std::freopen(in.c_str(), "r", stdin) == nullptr) std::_Exit(99);
                if (std::freopen(out.c_str(), "w", stdout) == nullptr) std::_Exit(98);
                std::filesystem::current_path(dir);
                KxSetApplicationInit(&TestInit);
                std::vector<char*> argv;
                for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
                argv.push_back(nullptr);
                KalbroMain(static_cast<int>(args.size()), argv.data());
                std::_Exit(97);
            },
            ::testing::ExitedWithCode(expectedStatus), errors);
        output = testing::ReadFile(out);
    }

    std::string dir;
    std::string output;
};

TEST_F(LineModeFixes, FlagSetByTheInitiationAcceptOpensTheItem) {
    gFlagFrom = FlagFrom::InitiationAccept;
    RunProgram("FILE OPEN 'P/' 'M.VQN' ;\nEXIT\n");
    EXPECT_NE(output.find("FLGINIT(Initiate+Acc)"), std::string::npos) << output;
    EXPECT_NE(output.find("Prefix=[P/] Name=[M.VQN]"), std::string::npos) << output;
}

TEST_F(LineModeFixes, FlagSetByTheStartRoutineOpensTheItem) {
    gFlagFrom = FlagFrom::StartApplication;
    RunProgram("FILE OPEN 'Q/' 'N.VQN' ;\nEXIT\n");
    gFlagFrom = FlagFrom::InitiationAccept;
    EXPECT_NE(output.find("STARTAPP"), std::string::npos) << output;
    EXPECT_NE(output.find("Prefix=[Q/] Name=[N.VQN]"), std::string::npos) << output;
}

TEST_F(LineModeFixes, ItemStaysClosedWithoutTheFlag) {
    gFlagFrom = FlagFrom::Nobody;
    RunProgram("FILE OPEN 'R/' 'N.VQN' ;\nEXIT\n", 1);
    gFlagFrom = FlagFrom::InitiationAccept;
    EXPECT_EQ(output.find("SHOWOPN"), std::string::npos) << output;
}

// Dialog answers go to the fields in dialog order; the full keyword of the field being asked, or
// of one asked after it, may stand in front of a value (the fields passed keep their values); a
// quoted word, an abbreviation and the keyword of a field already passed are values; a radio
// button is chosen by its label keyword (blanks as hyphens), in full or abbreviated by hyphen parts.
struct OpenCase {
    const char* name;
    const char* line;
    int exitStatus;
    const char* expected;  // part of the output; for a refused line the error shown
};

class OpenLines : public LineModeFixes, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenLines, AnswersFollowTheDialogOrder) {
    const OpenCase& c = GetParam();
    if (c.exitStatus == 0) {
        RunProgram(std::string(c.line) + "\nEXIT\n");
        EXPECT_NE(output.find(c.expected), std::string::npos) << c.line << "\n" << output;
    } else {
        // The refused answer is an input error, which ends a line-mode run.
        RunProgram(std::string(c.line) + "\nEXIT\n", c.exitStatus, c.expected);
        EXPECT_EQ(output.find("SHOWOPN"), std::string::npos) << c.line << "\n" << output;
    }
}

const OpenCase kOpenCases[] = {
    // The Prefix passed has no value (the fixture has no update routine to give one).
    {"KeywordOfALaterFieldMovesToIt", "FILE OPEN NAME PANEL ;", 0,
     "Prefix=[<none>] Name=[PANEL] Format=[VQN Direct Access]"},
    {"KeywordsOfEveryField", "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;", 0,
     "Prefix=[<none>] Name=[PANEL] Format=[VQN Direct Access]"},
    {"KeywordOfTheFieldAsked", "FILE OPEN PREFIX 'P/' NAME PANEL FORMAT VQF-FORMATTED", 0,
     "Prefix=[P/] Name=[PANEL] Format=[VQF Formatted]"},
    {"LowerCaseKeyword", "file open name panel ;", 0, "Prefix=[<none>] Name=[panel]"},
    {"QuotedKeywordIsAValue", "FILE OPEN 'NAME' PANEL ;", 0, "Prefix=[NAME] Name=[PANEL]"},
    {"AbbreviatedKeywordIsAValue", "FILE OPEN NAM PANEL ;", 0, "Prefix=[NAM] Name=[PANEL]"},
    {"KeywordOfAFieldPassedIsAValue", "FILE OPEN ' ' PREFIX ;", 0, "Prefix=[] Name=[PREFIX]"},
    {"BlankPrefixThenName", "FILE OPEN ' ' 'B.VQN' ;", 0, "Prefix=[] Name=[B.VQN] Format=[VQN Direct Access]"},
    {"HyphenatedLabelKeyword", "FILE OPEN ' ' 'C.VQF' VQF-FORMATTED", 0, "Name=[C.VQF] Format=[VQF Formatted]"},
    {"FirstButtonInFull", "FILE OPEN 'P/' 'D' VQN-DIRECT-ACCESS", 0, "Prefix=[P/] Name=[D] Format=[VQN Direct Access]"},
    {"AbbreviatedByHyphenParts", "FILE OPEN ' ' 'E' VQU-U", 0, "Name=[E] Format=[VQU Unformatted]"},
    {"LabelWithBlanksAsOneQuotedWordIsRefused", "FILE OPEN ' ' 'F' 'VQF Formatted'", 1,
     "Input: 'VQF Formatted' does not match alternative list"},
    {"KeywordOfAFieldPassedIsNoChoice", "FILE OPEN ' ' G NAME ;", 1, "Input: NAME does not match alternative list"},
};

INSTANTIATE_TEST_SUITE_P(Cases, OpenLines, ::testing::ValuesIn(kOpenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- runs with the built-in menu

std::string IntKey(const char* name) {
    std::int32_t value = 0;
    if (KxAiGetInt(name, value) != 0) return "<none>";
    return std::to_string(value);
}

// The initiation opens both File items, as the application does once a model is ready and a
// results file could be connected.
void BLTINIT(std::span<char> text, int& status) {
    (void)text;
    KxAiSetAppFlag("VqnOpen");
    KxAiSetAppFlag("VqnTran");
    status = 0;
}

// Stands for the results-file routine: fills the superelement list and shows what it received.
void BLTRESF(std::span<char> text, int& status) {
    const std::string action(support::TrimBlankRight({text.data(), text.size()}));
    std::printf("KBRESF(%s)", action.c_str());
    if (action == "Fil+Opn+Upd") {
        // The file named last (none in a new model).
        KxAiPutTxt("Prefix", std::string());
        KxAiPutTxt("Name", std::string());
    } else if (action == "Fil+Tra+Sup+Fil") {
        const std::int32_t keys[] = {1, 2};
        KxAiPutIvc("Super", 2, keys);
    } else if (action == "Fil+Opn+Acc") {
        std::printf(" Prefix=[%s] Name=[%s] Format=[%s]", Key("Prefix").c_str(), Key("Name").c_str(),
                    Key("Format").c_str());
    } else if (action == "Fil+Tra+Acc") {
        std::printf(" Super=[%s] SupNam=[%s] Text=[%s]", IntKey("Super").c_str(), Key("SupNam").c_str(),
                    Key("Text").c_str());
    }
    std::printf("\n");
    std::fflush(stdout);
    status = 0;
}

void BLTDISP(std::span<char> text, int& status) {
    std::printf("KBDISP(%s)\n", std::string(support::TrimBlankRight({text.data(), text.size()})).c_str());
    std::fflush(stdout);
    status = 0;
}

void BuiltInInit() {
    StandInKBRGCB();
    AIRGCB(1, support::CallbackTextStatus(&BLTINIT), "KBINIT");
    AIRGCB(1, support::CallbackTextStatus(&BLTRESF), "KBRESF");
    AIRGCB(1, support::CallbackTextStatus(&BLTDISP), "KBDISP");
}

class BuiltInRun : public LineModeFixes {
protected:
    void RunBuiltIn(const std::string& name, const std::string& script, int expectedStatus = 0) {
        const std::string in = dir + "/script.txt";
        const std::string out = dir + "/stdout.txt";
        std::ofstream(in) << script;
        std::vector<std::string> args{"kalbro", "-L", "/PREFIX='" + dir + "/'", "/NAME=" + name, "/STATUS=NEW"};
        EXPECT_EXIT(
            {
                if (std::freopen(in.c_str(), "r", stdin) == nullptr) std::_Exit(99);
                if (std::freopen(out.c_str(), "w", stdout) == nullptr) std::_Exit(98);
                std::filesystem::current_path(dir);
                KxSetApplicationInit(&BuiltInInit);
                std::vector<char*> argv;
                for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
                argv.push_back(nullptr);
                KalbroMain(static_cast<int>(args.size()), argv.data());
                std::_Exit(97);
            },
            ::testing::ExitedWithCode(expectedStatus), "");
        output = testing::ReadFile(out);
    }

    std::string JournalBody(const std::string& name) {
        std::string text = testing::ReadFile(dir + "/" + name + ".JNL"), body, line;
        std::istringstream lines(text);
        while (std::getline(lines, line))
            if (line.rfind("%%", 0) != 0) body += line + "\n";
        return body;
    }

    // The routine lines of the output, in order.
    std::string Calls() {
        std::istringstream lines(output);
        std::string line, calls;
        while (std::getline(lines, line)) {
            // A call made while the prompt stands stays on the prompt's line.
            std::size_t at = std::min(line.find("KBRESF("), line.find("KBDISP("));
            if (at != std::string::npos) calls += line.substr(at) + "\n";
        }
        return calls;
    }
};

// The open and transfer lines of the demonstration: every field named by its keyword, the rest
// taken from the defaults; the journal replays them to the same calls.
TEST_F(BuiltInRun, OpenAndTransferLinesNameTheirFields) {
    const std::string script =
        "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
        "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n"
        "EXIT\n";
    const std::string calls =
        "KBRESF(Fil+Opn+Upd)\n"
        "KBRESF(Fil+Opn+Acc) Prefix=[] Name=[PANEL] Format=[VQN Direct Access]\n"
        "KBRESF(Fil+Tra+Upd)\n"
        "KBRESF(Fil+Tra+Sup+Fil)\n"
        "KBRESF(Fil+Tra+Acc) Super=[1] SupNam=[MODEL] Text=[Stiffened panel]\n";
    const std::string journal =
        "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS\n"
        "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' LOADS\n"
        "EXIT\n";
    RunBuiltIn("DEMO", script);
    EXPECT_EQ(Calls(), calls) << output;
    EXPECT_EQ(JournalBody("DEMO"), journal);
    RunBuiltIn("AGAIN", "@ '" + dir + "/DEMO.JNL'\n");
    EXPECT_EQ(Calls(), calls) << output;
    EXPECT_EQ(JournalBody("AGAIN"), journal);
}

// Plot of the File menu is journalled as PLOT, which runs the same routine at the top level.
TEST_F(BuiltInRun, FilePlotIsJournalledAsTheTopLevelPlot) {
    RunBuiltIn("PLOT", "FILE PLOT\nPLOT\nEXIT\n");
    EXPECT_EQ(Calls(), "KBDISP(Plot+Acc)\nKBDISP(Plot+Acc)\n") << output;
    EXPECT_EQ(JournalBody("PLOT"), "PLOT\nPLOT\nEXIT\n");
}

// ---------------------------------------------------------------- the built-in File menu

std::string First(const TextList& list) { return list.empty() ? std::string() : list[0]; }

MenuItem* ChildLabelled(MenuItem* parent, const std::string& label) {
    for (MenuItem* c = parent == nullptr ? nullptr : parent->child; c != nullptr; c = c->next)
        if (First(c->label) == label) return c;
    return nullptr;
}

MenuItem* ChildOfType(MenuItem* parent, int type) {
    for (MenuItem* c = parent == nullptr ? nullptr : parent->child; c != nullptr; c = c->next)
        if (c->type == type) return c;
    return nullptr;
}

MenuItem* BuiltInFileMenu() {
    testing::FreshTree();
    MenuItem* bar = KxReadMenuLines(ItemTree().mainWindow, KxBuiltInFrameText());
    return ChildLabelled(bar, "File");
}

TEST(BuiltInFileMenu, OpenAndTransferStandBeforeExitUnderTheirFlags) {
    MenuItem* file = BuiltInFileMenu();
    ASSERT_NE(file, nullptr);
    std::vector<std::string> labels;
    for (MenuItem* c = file->child; c != nullptr; c = c->next)
        if (c->type == kMenuButton) labels.push_back(First(c->label));
    ASSERT_GE(labels.size(), 3u);
    EXPECT_EQ(labels[0], "Open");
    EXPECT_EQ(labels[1], "Transfer");
    EXPECT_EQ(labels.back(), "Exit");
    // Open, Transfer, Read (FILE READ of hydrodynamic results), a separator, Plot, a separator, Exit.
    std::vector<int> types;
    for (MenuItem* c = file->child; c != nullptr; c = c->next) types.push_back(c->type);
    EXPECT_EQ(types, (std::vector<int>{kMenuButton, kMenuButton, kMenuButton, kSeparator, kMenuButton, kSeparator,
                                       kMenuButton}));
    EXPECT_EQ(labels, (std::vector<std::string>{"Open", "Transfer", "Read", "Plot", "Exit"}));
    MenuItem* plot = ChildLabelled(file, "Plot");
    EXPECT_EQ(plot->cbkAcc.value_or(""), "KBDISP");
    EXPECT_EQ(KxCbkActionTxt(plot, kFlowAccept), "Plot+Acc");
    EXPECT_EQ(plot->jnlReplace, TextList{"PLOT"});
    EXPECT_EQ(ChildLabelled(file, "Open")->ifFlag, TextList{"VqnOpen"});
    EXPECT_EQ(ChildLabelled(file, "Transfer")->ifFlag, TextList{"VqnTran"});
    EXPECT_TRUE(ChildLabelled(file, "Read")->ifFlag.empty()) << "FILE READ needs no superelement";
}

struct DialogItem {
    std::string label;
    std::string ident;  // "" when the item has none
    int type;
    int kind;  // field kind of an InputField
    int length;
    std::string defaultText;
    std::vector<std::string> ifState;
};

struct FileDialog {
    std::string entry;
    std::string title;  // the window title (graphics mode)
    std::string code;   // action text of the dialog without its event
    std::vector<DialogItem> items;
};

const FileDialog kFileDialogs[] = {
    {"Open",
     "Open Quelm Interface File",
     "Fil+Opn",
     {{"Prefix", "Prefix", kInputField, kKindFilename, 72, "", {}},
      {"Name", "Name", kInputField, kKindFilename, 72, "", {}},
      {"Format", "Format", kRadioBox, 0, 0, "VQN Direct Access", {}}}},
    {"Transfer",
     "Transfer Superelement",
     "Fil+Tra",
     {{"Superelement", "Super", kListBox, 0, 0, "", {}},
      {"Name", "SupNam", kInputField, kKindName, 16, "MODEL", {}},
      {"Text", "Text", kInputField, kKindText, 72, "None", {}},
      {"Load Set", "", kInputField, kKindText, 80, "LOADS", {}},  // the reader's length of a Text field
      {"All", "", kPushButton, 0, 0, "", {"Ph2"}}}},
};

TEST(BuiltInFileMenu, DialogsNameTheResultsFileRoutineAndHoldTheirItems) {
    for (const FileDialog& want : kFileDialogs) {
        SCOPED_TRACE(want.entry);
        MenuItem* dialog = ChildOfType(ChildLabelled(BuiltInFileMenu(), want.entry), kDialogBox);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(First(dialog->label), want.entry);
        EXPECT_EQ(dialog->own.topLabel.value_or(""), want.title);
        EXPECT_EQ(dialog->cbkUpd.value_or(""), "KBRESF");
        EXPECT_EQ(KxCbkActionTxt(dialog, kFlowUpdate), want.code + "+Upd");
        MenuItem* buttons = ChildOfType(dialog, kFinalButtons);
        ASSERT_NE(buttons, nullptr);
        EXPECT_EQ(buttons->cbkAcc.value_or(""), "KBRESF");
        EXPECT_EQ(KxCbkActionTxt(buttons, kFlowAccept), want.code + "+Acc");
        std::vector<std::string> labels, wanted;
        for (MenuItem* c = dialog->child; c != nullptr; c = c->next)
            if (c->type != kFinalButtons) labels.push_back(First(c->label));
        for (const DialogItem& i : want.items) wanted.push_back(i.label);
        ASSERT_EQ(labels, wanted);
        for (const DialogItem& i : want.items) {
            SCOPED_TRACE(i.label);
            MenuItem* item = ChildLabelled(dialog, i.label);
            EXPECT_EQ(item->type, i.type);
            EXPECT_EQ(First(item->ident), i.ident);
            EXPECT_EQ(First(item->defaults), i.defaultText);
            EXPECT_EQ(item->ifState, i.ifState);
            if (i.type == kInputField) {
                EXPECT_EQ(item->own.kind, i.kind);
                EXPECT_EQ(item->own.length, i.length);
            }
        }
    }
}

TEST(BuiltInFileMenu, OpenOffersTheDirectAccessFileAndTransferFillsItsSuperelements) {
    MenuItem* open = ChildOfType(ChildLabelled(BuiltInFileMenu(), "Open"), kDialogBox);
    ASSERT_NE(open, nullptr);
    MenuItem* format = ChildLabelled(open, "Format");
    ASSERT_NE(format, nullptr);
    std::vector<std::string> buttons, ph2;
    for (MenuItem* b = format->child; b != nullptr; b = b->next) {
        buttons.push_back(First(b->label));
        if (First(b->ifState) == "Ph2") ph2.push_back(First(b->label));
    }
    EXPECT_EQ(buttons, (std::vector<std::string>{"VQN Direct Access", "VQF Formatted", "VQU Unformatted"}));
    EXPECT_TRUE(ph2.empty()) << "every format is offered";
    EXPECT_NE(ChildLabelled(open, "Prefix")->appDef, 0);
    EXPECT_NE(ChildLabelled(open, "Name")->appDef, 0);

    MenuItem* transfer = ChildOfType(ChildLabelled(BuiltInFileMenu(), "Transfer"), kDialogBox);
    ASSERT_NE(transfer, nullptr);
    MenuItem* super = ChildLabelled(transfer, "Superelement");
    ASSERT_NE(super, nullptr);
    EXPECT_EQ(super->cbkFil.value_or(""), "KBRESF");
    EXPECT_EQ(KxCbkActionTxt(super, kFlowFill), "Fil+Tra+Sup+Fil");
    EXPECT_NE(ChildLabelled(transfer, "Name")->own.upperCase, 0);
}

}  // namespace
}  // namespace kalbro::ui

namespace kalbro::ui {
namespace {

// Print > Superelement runs the superelement print with the action text "Pri+Sup+Acc".
TEST(BuiltInPrintMenu, SuperelementRunsTheSuperelementPrint) {
    testing::FreshTree();
    MenuItem* bar = KxReadMenuLines(ItemTree().mainWindow, KxBuiltInFrameText());
    MenuItem* print = ChildLabelled(bar, "Print");
    ASSERT_NE(print, nullptr);
    MenuItem* superelement = ChildLabelled(print, "Superelement");
    ASSERT_NE(superelement, nullptr);
    EXPECT_EQ(superelement->type, kMenuButton);
    EXPECT_EQ(superelement->cbkAcc.value_or(""), "KBPRIF");
    EXPECT_EQ(KxCbkActionTxt(superelement, kFlowAccept), "Pri+Sup+Acc");
}

}  // namespace
}  // namespace kalbro::ui
