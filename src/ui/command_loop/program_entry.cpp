#include "ui/command_loop/program_entry.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "support/messages/file_open_close.h"
#include "support/text_handling.h"
#include "support/string_utilities.h"
#include "ui/callbacks/application_stand_ins.h"
#include "ui/item_tree/builtin_menu.h"
#include "ui/command_loop/callback_dispatch.h"
#include "ui/callbacks/callback_registry.h"
#include "ui/arguments/command_line.h"
#include "ui/command_loop/debug_menu.h"
#include "ui/item_tree/define_lists.h"
#include "ui/buffers/exchange_binding.h"
#include "ui/buffers/exchange_buffer.h"
#include "ui/session/front_end_services.h"
#include "ui/line_input/help.h"
#include "ui/item_tree/item_conditions.h"
#include "ui/command_loop/journal.h"
#include "ui/line_input/line_match.h"
#include "ui/command_loop/line_mode.h"
#include "ui/item_tree/menu_reader.h"
#include "ui/messages/message_lines.h"
#include "ui/messages/messages.h"
#include "ui/session/parent_link.h"
#include "ui/command_loop/start_step.h"
#include "ui/session/startup_info.h"
#include "ui/session/ui_services.h"

namespace kalbro::ui {

void KxSetApplicationInit(ApplicationInit init) { Environment().applicationInit = init; }

bool KxEnvironmentLineMode() { return Environment().graphicsMode == 0; }

namespace {

std::string Upper(std::string t) {
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t;
}

std::string Label(const MenuItem* item) {
    return item != nullptr && !item->label.empty() ? item->label[0] : std::string();
}

MenuItem* FindExitItem(MenuItem* item) {
    for (MenuItem* c = item != nullptr ? item->child : nullptr; c != nullptr; c = c->next) {
        if ((c->type == kMenuButton || c->type == kPushButton) && c->own.exit != 0) return c;
        if (MenuItem* found = FindExitItem(c)) return found;
    }
    return nullptr;
}

MenuItem* NewButton(MenuItem* parent, int type, const std::string& label, const char* actTxt, const char* callback) {
    MenuItem* item = KxMenuItemNew(parent, type, 0);
    if (item == nullptr) return nullptr;
    item->label = {label};
    if (actTxt != nullptr) item->actTxt = std::string(actTxt);
    if (callback != nullptr) item->cbkAcc = std::string(callback);
    return item;
}

}  // namespace

// ---------------------------------------------------------------- entry

int KalbroMain(int argc, char** argv) {
    EnvironmentState& e = Environment();
    // The usage text asked for: nothing is started, opened or written.
    if (HelpAsked(argc, argv)) {
        std::fputs(UsageText("kalbro").c_str(), stdout);
        std::fflush(stdout);
        return 0;
    }
    // 1. The application's registration.
    if (e.applicationInit != nullptr)
        e.applicationInit();
    else
        StandInKBRGCB();
    InstallUiServices();
    // 2. The program name and version from the banner routine.
    std::array<char, 20> name{};
    name.fill(' ');
    GETVRS(kReservedVersion0, "PROGRAM", name);
    std::string programName(support::TrimBlankRight({name.data(), name.size()}));
    if (programName.empty()) programName = argc > 0 && argv[0] != nullptr ? argv[0] : "KALBRO";
    // 3. The argument vector: the program name, then the whole command line.
    std::vector<std::string> args{programName};
    std::string whole;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) whole += ' ';
        whole += argv[i];
    }
    if (argc > 1) args.push_back(whole);
    // 6. The command line into the argument table.
    ParseCommandLine(nullptr, argc, argv);
    KxInit(args);
    KxStart();
}

void KxInit(std::vector<std::string>& args) {
    EnvironmentState& e = Environment();
    e.programName = args.empty() ? std::string("KALBRO") : args[0];
    Startup().firstArgument = e.programName;
    int status = 0;
    if (IsArgGiven("INTERFACE") != 0) {
        auto value = GetKnownArg("INTERFACE", status);
        if (status == 0 && value && !value->empty() && support::CuAbbrevMatch("LINE", Upper(*value).c_str()) != 0)
            e.graphicsMode = 0;
    }
    if (IsArgGiven("PARENT-NETADDR") != 0) e.graphicsMode = 0;
    if (e.graphicsMode != 0 && FrontEnd().WiOpenDisplay != nullptr && FrontEnd().WiOpenDisplay()) {
        // The windowed front end: the main window exists before the description is read, so
        // that positions are measured in its font.
        if (FrontEnd().WiStart != nullptr) FrontEnd().WiStart(e.programName);
    } else if (e.graphicsMode != 0) {
        // No front end linked, or no display reached: the run goes on in line mode.
        KxMsgAppend("Graphics mode is not available; the program runs in line mode.\n");
        KxMsgShowBeforeLog(kMsgInformation, MsgBox::None());
        e.graphicsMode = 0;
        e.graphicsNoteShown = true;
    }
    ParentLinkPrepare();
    // Built-in routines.
    KxCbkInstall(support::CallbackCText(&CBKMsgErr), "CBKMsgErr", 2);
    KxCbkInstall(support::CallbackCText(&CBKMsgOK), "CBKMsgOK", 2);
    KxCbkInstall(support::CallbackCText(&CBKDumErr), "CBKDumErr", 2);
    KxCbkInstall(support::CallbackCText(&support::CBKDumOK), "CBKDumOK", 2);
    KxDebugRegister();
    KxStartupInfo(1);
    ReadArgFile(e.programName);
    if (const std::string problem = ModelArgumentsProblem(); !problem.empty()) {
        // Refused before anything is created: no name is cut or made up.
        std::fputs((problem + "\n").c_str(), stdout);
        KxTerminate(1);
        return;
    }
    KxMsgStart(e.programName, MsgBox::Unowned());
    KxMsgSetHook(&KxJnlLogMessage);
    KxNumberFormats();
    bool helpFound = false;
    if (IsArgGiven("HELPFILE") != 0) {
        auto file = GetKnownArg("HELPFILE", status);
        if (status == 0 && file) helpFound = KxHelpOpen(*file) != 0;
    }
    if (!helpFound) {
        std::string base = e.programName;
        if (base.size() >= 8) {
            std::string up = Upper(base);
            std::size_t at = up.find(".EXE");
            if (at != std::string::npos) base = base.substr(0, at);
        }
        KxHelpOpen(base + ".hlp");
    }
    KxSetState("None", 0);
    KxSetAppFlags(1, {"AlwaysActive"}, 0);
    MenuItem* root = KxRootCreate();
    e.root = root;
    if (root != nullptr && !root->programName.empty()) {
        e.programName = root->programName;
        if (!args.empty()) args[0] = root->programName;
    }
    KxTtyInit(root);
    e.initialised = 1;
}

MenuItem* KxRootCreate() {
    EnvironmentState& e = Environment();
    MenuItem* root = KxItemTreeStart();
    if (root == nullptr) return nullptr;
    // The reader takes the start dialog and the built-in text (when no MENUFILE can be read)
    // from the start step and the built-in frame.
    MenuReaderHooks& hooks = KxMenuReaderHooks();
    hooks.builtInText = &KxBuiltInFrameText;
    hooks.builtInLines = &KxBuiltInFrameLines;
    hooks.startItemBuilder = &KxJnlDbsBuildDialog;
    hooks.startItemAttrib = &KxJnlDbsSetAttrib;
    // Lists are filled through the dispatch's fill flow.
    ListFillFlow() = &KxCbkFillFlow;
    MenuItem* menuBar = KxReadMenuDescription(ItemTree().mainWindow);
    e.menuBar = menuBar;
    ItemTree().menuBar = menuBar;
    KxCollectConds();
    KxHelpMenu(root);
    KxFileMenuCreate(menuBar);
    KxDebugMenuFind(menuBar);
    if (e.exitItem == nullptr) e.exitItem = FindExitItem(root);
    KxHelpOpen(root->programName + ".hlp");
    return root;
}

void KxFileMenuCreate(MenuItem* menuBar) {
    if (menuBar == nullptr) return;
    MenuItem* file = nullptr;
    for (MenuItem* c = menuBar->child; c != nullptr; c = c->next)
        if (c->type == kPullDown && Label(c) == "File") file = c;
    if (file != nullptr) {
        KxMenuItemNew(file, kSeparator, 0);
    } else {
        file = KxMenuItemNew(menuBar, kPullDown, 0);
        if (file == nullptr) return;
        file->label = {"File"};
        // The new menu stands first.
        KxMenuItemUnlink(file);
        file->parent = menuBar;
        file->next = menuBar->child;
        menuBar->child = file;
    }
    KxCbkInstall(support::CallbackCText(&FileMenuCbk), "FileMenuCbk", 2);
    auto button = [&](const char* label, const char* act, TextList states) {
        MenuItem* b = NewButton(file, kMenuButton, label, act, "FileMenuCbk");
        if (b == nullptr) return;
        b->noLog = 1;
        b->graphics = 1;
        b->ifAppState = std::move(states);
    };
    button("Select Printer...", "Fil+Pri+Set", {});
    MenuItem* sep = KxMenuItemNew(file, kSeparator, 0);
    if (sep != nullptr) sep->ifAppState = {"NoClipboardToolbar", "NoLinemodeToolbar"};
    button("Enable Command Line Input", "Fil+Linemode+On", {"NoLinemodeToolbar"});
    button("Show Clipboard Buttons", "Fil+Clipboard+On", {"NoClipboardToolbar"});
}

void FileMenuCbk(char* actionText, int& status) {
    status = 0;
    std::string text = actionText != nullptr ? actionText : "";
    if (text == "Fil+Linemode+On+Acc")
        KxAiClrAppState("NoLinemodeToolbar");
    else if (text == "Fil+Clipboard+On+Acc")
        KxAiClrAppState("NoClipboardToolbar");
    // "Fil+Pri+Set+Acc": the printer selection needs the graphical front end.
}

// ---------------------------------------------------------------- start, stop

void KxStart() {
    if (Environment().initialised == 0) {
        std::printf("PROGRAMMING ERROR: KxInit has not been called before KxStart.\n");
        std::fflush(stdout);
        std::exit(1);
    }
    if (Environment().graphicsMode != 0 && FrontEnd().WiMainLoop != nullptr) KxTerminate(FrontEnd().WiMainLoop());
    KxTtyStart();
}

void KxTerminate(int status) {
    EnvironmentState& e = Environment();
    if (e.terminating) return;
    e.terminating = true;
    if (e.pendingStatus > 0 && status == 0) status = e.pendingStatus;
    KxJnlClose();
    if (e.parentLinkWanted != 0) ParentLinkEnd();
    std::fflush(nullptr);
    support::CuExit(status);
}

void KxTerminatePending(int status) {
    EnvironmentState& e = Environment();
    if (e.terminating) return;
    e.pendingStatus = status;
    // An unfinished command is not written to the journal.
    Journal().tokens.clear();
    if (e.exitItem != nullptr) KxItemActivate(1, e.exitItem);
    KxTerminate(status);
}

void KxSetExitItem(MenuItem* item) { Environment().exitItem = item; }

int KxStartApplication() {
    CallbackRoutine routine = KxCbkFindRoutine(kReservedStartApplication);
    if (std::holds_alternative<std::monostate>(routine)) return 0;
    AICLRB();
    KxAiPrepare(CallbackContext{});
    const TextList statesBefore = Instructions().appStates;
    const TextList flagsBefore = Instructions().appFlags;
    int status = KxCbkCall(std::string(kReservedStartApplication), " ");
    if (status != 0) return status;
    // The states and flags the routine sets take effect on the items at once.
    KxCbkApplyInstructions(nullptr, statesBefore, flagsBefore);
    return 0;
}

void KxMainWindowShow() {
    // No main window without a graphical front end.
}

}  // namespace kalbro::ui
