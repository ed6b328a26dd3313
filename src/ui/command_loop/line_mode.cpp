#include "ui/command_loop/line_mode.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include "support/session_signals.h"
#include "support/string_utilities.h"
#include "ui/command_loop/callback_dispatch.h"
#include "ui/callbacks/callback_registry.h"
#include "ui/arguments/command_line.h"
#include "ui/buffers/exchange_buffer.h"
#include "ui/item_tree/item_conditions.h"
#include "ui/item_tree/item_values.h"
#include "ui/command_loop/item_input.h"
#include "ui/command_loop/journal.h"
#include "ui/line_input/line_match.h"
#include "ui/messages/message_lines.h"
#include "ui/messages/messages.h"
#include "ui/session/parent_link.h"
#include "ui/session/print_view.h"
#include "ui/session/environment_state.h"
#include "ui/command_loop/program_entry.h"
#include "ui/line_input/program_symbols.h"
#include "ui/command_loop/start_step.h"

namespace kalbro::ui {

LineModeState& LineMode() {
    static LineModeState state;
    return state;
}

void LineModeReset() {
    LineModeState& s = LineMode();
    for (CommandInputFile& f : s.files)
        if (f.file != nullptr) std::fclose(f.file);
    s = LineModeState{};
}

bool StartStepRunning() { return LineMode().startStep; }

// ---------------------------------------------------------------- tokens of a line

namespace {

std::string Upper(std::string t) {
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t;
}

}  // namespace

std::vector<TtyToken> KxTtyLineTokens(const std::string& line) {
    std::vector<TtyToken> tokens;
    KxTokenQueueClear();
    KxTokenOsCommands().clear();
    KxTokenProgramFailedClear();
    KxTtyTokenizeLine(line);
    // A failed programming-mode statement has dropped the rest of the line: the line failed.
    if (KxTokenProgramFailed()) {
        KxTokenProgramFailedClear();
        LineMode().abort = 1;
    }
    // "!" commands run at once, with waiting; the whole rest of the line is the command.
    std::vector<std::string> commands = std::move(KxTokenOsCommands());
    KxTokenOsCommands().clear();
    for (const std::string& command : commands) {
        std::fflush(stdout);
        KxOsCommand(command.c_str(), 0);
    }
    while (auto t = KxTokenQueuePop()) {
        TtyToken token;
        token.kind = t->kind;
        token.intValue = t->intValue;
        token.doubleValue = t->dblValue;
        token.text = t->text;
        token.echo = t->raw;
        tokens.push_back(std::move(token));
    }
    return tokens;
}

// ---------------------------------------------------------------- command stack

namespace {

void Push(MenuItem* item) { LineMode().stack.push_back(CommandFrame{item, nullptr}); }

void Pop() {
    LineModeState& s = LineMode();
    if (!s.stack.empty()) {
        CommandFrame& top = s.stack.back();
        if (top.loop && top.item != nullptr) top.item->loop.reset();
        s.stack.pop_back();
    }
    if (s.stack.empty()) Push(s.base);
}

void DropToBase() {
    LineModeState& s = LineMode();
    while (s.stack.size() > 1) {
        if (s.stack.back().loop) {
            KxJnlStoreToken(kJnlEnd, std::string("END"), s.stack.back().item);
            KxJnlFlush(0, 1);
        }
        Pop();
    }
    if (s.stack.empty()) Push(s.base);
    s.stack.front().item = s.base;
}

// The frame index of the innermost loop, or -1.
int InnermostLoop() {
    LineModeState& s = LineMode();
    for (int i = static_cast<int>(s.stack.size()) - 1; i >= 0; --i)
        if (s.stack[static_cast<std::size_t>(i)].loop) return i;
    return -1;
}

void PopToFrame(int index) {
    LineModeState& s = LineMode();
    while (static_cast<int>(s.stack.size()) - 1 > index && s.stack.size() > 1) Pop();
}

bool IsAncestorOrSelf(const MenuItem* a, const MenuItem* b) {
    for (const MenuItem* p = b; p != nullptr; p = p->parent)
        if (p == a) return true;
    return false;
}

// Makes the item the current one: frames that do not enclose it are left first.
void MoveTo(MenuItem* item) {
    LineModeState& s = LineMode();
    while (s.stack.size() > 1 && !IsAncestorOrSelf(s.stack.back().item, item) && !s.stack.back().loop) Pop();
    if (s.stack.back().item != item) Push(item);
}

// Ends the loop of the frame: its passes are journalled, the pass under way is dropped, and the
// command goes back to the enclosing loop or to the base (a loop inside a dialog ends its command
// as well).
void EndLoop(int loop) {
    LineModeState& s = LineMode();
    MenuItem* loopItem = s.stack[static_cast<std::size_t>(loop)].item;
    KxJnlStoreToken(kJnlEnd, std::string("END"), loopItem);
    KxJnlFlush(0, 1);
    KxJnlDropTokens(0);
    PopToFrame(loop);
    s.stack.back().loop.reset();
    if (loopItem != nullptr) loopItem->loop.reset();
    if (s.stack.size() > 1) Pop();
    while (s.stack.size() > 1 && !s.stack.back().loop) Pop();
    if (s.stack.size() <= 1) KxJnlFlush(0, 1);
}

}  // namespace

MenuItem* KxTtyCurrentItem() {
    LineModeState& s = LineMode();
    if (s.stack.empty()) return s.base;
    return s.stack.back().item;
}

void KxTtyReset(int steps) {
    LineModeState& s = LineMode();
    s.queue.clear();
    if (steps == -2) {
        PopToFrame(0);
    } else if (steps == -1 || steps == 0) {
        int loop = InnermostLoop();
        PopToFrame(loop < 0 ? 0 : loop);
    } else {
        for (int i = 0; i < steps && s.stack.size() > 1; ++i) Pop();
    }
    KxJnlDropTokens(steps == -2 ? -2 : steps);
    s.consecutiveErrors = 0;
}

void KxTtyInit(MenuItem* root) {
    LineModeState& s = LineMode();
    EnvironmentState& e = Environment();
    s.base = e.menuBar != nullptr ? e.menuBar : root;
    s.stack.clear();
    Push(s.base);
    KxTtyProgInit();
    if (e.graphicsMode == 0) KxPrintStart(e.programName, 0);
}

// ---------------------------------------------------------------- prompt

std::string KxTtyPromptText() {
    LineModeState& s = LineMode();
    MenuItem* item = KxTtyCurrentItem();
    std::string label = KxTtyPromptLabel(item);
    auto def = KxTtyDefaultText(item);
    // A numerical default is the programming-mode variable "default".
    double number = 0.0;
    if (def && support::CuParseDouble(def->c_str(), number) == 1) {
        KxTtyProgInit();
        KxTtySymSetVariable("default", "Default value", number);
    }
    const bool atBase = s.stack.size() <= 1;
    if (atBase) {
        if (!label.empty() && def) return label + "/" + *def + "/";
        if (!label.empty()) return label;
        if (def) return "/" + *def + "/";
        return std::string();
    }
    if (!label.empty() && def) return label + "? /" + *def + "/";
    if (!label.empty()) return label + "? ";
    if (def) return "? /" + *def + "/";
    return "? ";
}

std::vector<std::string> KxTtyPromptAlternatives() { return KxTtyAlternatives(KxTtyCurrentItem()); }

// ---------------------------------------------------------------- input errors and banners

namespace {

void ShowError(const std::string& text) {
    KxMsgAppend(text);
    KxMsgShowLines(kMsgError);
}

// The unfinished command is dropped whole: its tokens, its items and its journal tokens.
void DropUnfinishedCommand() {
    LineModeState& s = LineMode();
    s.queue.clear();
    s.continuation.clear();
    s.hasContinuation = false;
    PopToFrame(0);
    while (KxJnlHasTokens() != 0) {
        std::size_t before = Journal().tokens.size();
        KxJnlDropTokens(-2);
        if (Journal().tokens.size() == before) break;
    }
}

// Ends the program through the Exit item (the model closed as by EXIT) with the status.
[[noreturn]] void ForcedExit(int status) {
    DropUnfinishedCommand();
    KxTerminatePending(status);
    KxTerminate(status);
    std::exit(status);
}

[[noreturn]] void InputFileErrorExit() {
    KxMsgAppend("Input file error. Please correct command.\n");
    KxMsgAppend("Forgot Exit at end of input file or\nFORCED-EXIT on command line?\n");
    KxMsgBlankLines(2);
    KxMsgAppend(" ***************************************************\n");
    KxMsgAppend(" *     INPUT FILE ERROR -- FORCED EXIT OF PROGRAM  *\n");
    KxMsgAppend(" ***************************************************\n");
    KxMsgShowLines(kMsgError);
    ForcedExit(1);
}

// A person types the commands: standard input is a terminal, and no command input file or
// parent gives them.
bool TypedAtTerminal() {
    const LineModeState& s = LineMode();
    return ::isatty(STDIN_FILENO) == 1 && s.input == nullptr && s.files.empty() && Environment().parentLinkWanted == 0;
}

// A safe point of the command loop: a noted SIGTERM or SIGHUP ends the session as EXIT would,
// with 128 + the signal's number; a SIGINT drops the command and, typed at a terminal, lets the
// prompt come again (true), else ends the session with 130. What a running command had done is
// taken back before it returns here (a run removes itself); the command is not journalled.
bool SignalPoint() {
    static bool ending = false;  // the session is being ended: its EXIT runs undisturbed
    const int signal = support::PendingSessionSignal();
    if (signal == 0 || ending) return false;
    if (signal != SIGINT || !TypedAtTerminal()) {
        ending = true;
        KxMsgBlankLines(1);
        KxMsgAppend(std::string(signal == SIGINT ? "Interrupted" : "Ended") + " by " +
                    support::SessionSignalName(signal) +
                    ": the command in progress is dropped and the session ends as after EXIT.\n");
        KxMsgShowLines(kMsgError);
        ForcedExit(support::SignalExitStatus(signal));
    }
    support::ClearSessionInterrupt();
    DropUnfinishedCommand();
    KxMsgBlankLines(1);
    KxMsgAppend("Interrupted: the command is dropped.\n");
    KxMsgShowLines(kMsgWarning);
    return true;
}

[[noreturn]] void EndOfInputExit() {
    KxMsgBlankLines(2);
    KxMsgAppend(" ***************************************************\n");
    KxMsgAppend(" *     END OF INPUT  --  FORCED EXIT OF PROGRAM    *\n");
    KxMsgAppend(" ***************************************************\n");
    KxMsgShowLines(kMsgError);
    KxTerminatePending(0);
    KxTerminate(0);
    std::exit(0);
}

// A token failed: in line mode the first input error ends the program; during the start step it
// stops the step.
[[noreturn]] void TooManyErrorsExit() {
    KxMsgAppend("More than 1000 consecutive errors. Aborts execution.\n");
    KxMsgAppend(" ***************************************************\n");
    KxMsgAppend(" *     TO MANY ERRORS  --  FORCED EXIT OF PROGRAM  *\n");
    KxMsgAppend(" ***************************************************\n");
    KxMsgShowLines(kMsgError);
    LineMode().queue.clear();
    KxTerminatePending(1);
    KxTerminate(1);
    std::exit(1);
}

// In the command field the user types again: from the second error in a row a hint, after more
// than 1000 the program ends.
void CommandFieldError() {
    LineModeState& s = LineMode();
    if (s.consecutiveErrors > 1000) TooManyErrorsExit();
    if (s.consecutiveErrors < 2) return;
    std::string hint = "You may use ? or ?? or HELP to get more help";
    if (s.consecutiveErrors >= 3) hint += ", or .. to abort the command";
    KxMsgAppend(hint + ".\n");
    KxMsgShowLines(kMsgInformation);
}

void InputError() {
    LineModeState& s = LineMode();
    ++s.consecutiveErrors;
    s.abort = 1;
    if (s.startStep) return;
    // A command stopped by a signal has failed for that reason, not for its input.
    if (s.commandField == 0 && SignalPoint()) {
        s.consecutiveErrors = 0;
        return;
    }
    if (s.commandField != 0) {
        CommandFieldError();
        return;
    }
    InputFileErrorExit();
}

void ShowPending(int code) {
    if (!Messages().pieces.empty()) KxMsgShowLines(code);
}

void LogToken(const TtyToken& token, MenuItem* item) {
    if ((token.kind == kJnlColon && token.echo == ":") || (token.kind == kJnlSemicolon && token.echo == ";")) return;
    int kind = token.kind;
    KxJnlStoreToken(kind, token.echo, item);
}

bool IsDialogItem(const MenuItem* item) {
    return item != nullptr && (item->type == kDialogBox || item->type == kAttDialogBox);
}

bool InDialog(const MenuItem* item) {
    for (const MenuItem* p = item != nullptr ? item->parent : nullptr; p != nullptr; p = p->parent)
        if (IsDialogItem(p)) return true;
    return false;
}

bool IsActionButton(const MenuItem* item) {
    return item != nullptr && (item->type == kPushButton || item->type == kMenuButton);
}

// The command is complete: back to the base (or the innermost loop), journal written.
void CommandDone() {
    LineModeState& s = LineMode();
    int loop = InnermostLoop();
    if (loop > 0) {
        PopToFrame(loop);
        KxJnlFlush(0, 1);
        return;
    }
    PopToFrame(0);
    s.stack.front().item = s.base;
    KxJnlFlush(0, 1);
}

// Runs an activation; gives false when the command must be dropped (the error handling is done).
bool Activate(MenuItem* item) {
    if (!item->jnlReplace.empty()) {
        KxJnlStoreToken(kJnlReplace, Text{}, item);
        for (const std::string& w : item->jnlReplace) KxJnlStoreToken(kJnlValue, w, item);
    }
    Dispatch().fillFailure = 0;
    int status = KxItemActivate(1, item);
    if (status == 0) return true;
    // A list that cannot be filled leaves the command unfinishable: an error like any other
    // (a command file ends with a failure), not the soft refusal of a cancelled pick.
    if (Dispatch().softFailure != 0 && Dispatch().fillFailure == 0) {
        KxTtyReset(-2);
        return false;
    }
    KxTtyReset(-2);
    InputError();
    return false;
}

void Advance(MenuItem* reached, bool chosen);

}  // namespace

// A list of a dialog keeps what its last use left in it: the choice of a multiple-choice list,
// the rows of a matrix. In line mode a command gives its lists anew, and the values typed in
// "( )" are added to what the list holds, so a command would silently act on what an earlier one
// gave as well ("( 1000 )" after "( 100 )" defining the periods 100 and 1000). Its dialog
// therefore opens with every such list at its start: the menu's Default choice, or empty. A list
// the application fills (AppDef) shows the current state of the model and keeps that fill (the
// journal of a windowed session writes every list with ONLY and replays the same).
void KxTtyListsStart(MenuItem* dialog) {
    WalkDialogItems(dialog, [](MenuItem* c) {
        if (c->appDef != 0) return;
        if (c->type == kMListBox) {
            c->own.chosen = c->defaults;
            c->own.selectedFlags.assign(c->own.selectedFlags.size(), 0);
        } else if (c->type == kMatrix) {
            MatrixAiToItem(c);  // without AppDef: the rows emptied, nothing read
        }
    });
}

namespace {

// A button of a dialog that opens another dialog: it is pressed and its dialog entered.
bool IsJumpButton(const MenuItem* item) {
    return IsActionButton(item) && item->child != nullptr && IsDialogItem(item->child) && InDialog(item);
}

void Jump(MenuItem* button) {
    if (!Activate(button)) return;
    Advance(button->child, true);
}

// Moves on from an item that was chosen or completed.
void Advance(MenuItem* reached, bool chosen) {
    LineModeState& s = LineMode();
    MenuItem* item = reached;
    if (chosen) {
        if (IsDialogItem(item)) {
            Push(item);
            KxTtyListsStart(item);
            if (!Activate(item)) return;
            if (KxTtyNewTry() != 0) return;
            MenuItem* next = KxTtyNextItem(item);
            if (next == nullptr || next == item) {
                if (!Activate(item)) return;
                CommandDone();
                return;
            }
            if (IsActionButton(next) && next->child == nullptr) {
                if (!Activate(next)) return;
                CommandDone();
                return;
            }
            if (IsJumpButton(next)) {
                Jump(next);
                return;
            }
            Push(next);
            return;
        }
        if (!InDialog(item)) {
            // A menu entry: descend to its first askable item, or carry it out.
            MenuItem* first = KxTtyFirstAskable(item);
            if (first != nullptr) {
                Push(item);
                return;
            }
            if (KxTtyIsMenuLike(item)) {
                KxMsgAppend("Error in " + KxMenuItemTypeName(item->type) +
                            " item with label: " + (item->label.empty() ? std::string() : item->label[0]) +
                            "\nCannot find a valid alternative. The command is aborted.");
                KxMsgShowLines(kMsgError);
                KxTtyReset(-2);
                InputError();
                return;
            }
            if (!Activate(item)) return;
            CommandDone();
            return;
        }
        // Inside a dialog: a chosen button is pressed, a chosen branch is entered.
        // A chosen radio button with a routine of its own runs it, as a click on it does: its
        // accept routine, else its update routine, before its branch is asked.
        if (item->type == kRadioButton && item->cbkAcc) {
            if (!Activate(item)) return;
        } else if (item->type == kRadioButton && item->cbkUpd && KxCbkUpdate(1, item) != 0) {
            KxTtyReset(-2);
            InputError();
            return;
        }
        if (IsActionButton(item)) {
            if (!Activate(item)) return;
            if (KxTtyNewTry() != 0) return;
        } else if (KxTtyFirstAskable(item) != nullptr || item->select != 0) {
            MenuItem* next = KxTtyNextItem(item);
            if (next != nullptr && next != item) {
                MoveTo(next);
                return;
            }
        }
    }
    // A value item of a dialog with an update routine of its own: the routine sees the value
    // before the next item is asked (a name that loads the dialog's values and states).
    if (!chosen && InDialog(item) && item->cbkUpd && !IsDialogItem(item) && !IsActionButton(item)) {
        if (KxCbkUpdate(1, item) != 0) {
            KxTtyReset(-2);
            InputError();
            return;
        }
    }
    // The item is complete: the next item of its dialog.
    MenuItem* next = KxTtyNextItem(item);
    if (next == nullptr) {
        CommandDone();
        return;
    }
    if (IsActionButton(next) && next->child == nullptr && InDialog(next)) {
        if (!Activate(next)) return;
        if (KxTtyNewTry() != 0) return;
        CommandDone();
        return;
    }
    if (IsJumpButton(next)) {
        Jump(next);
        return;
    }
    if (IsDialogItem(next) && next != item) {
        Advance(next, true);
        return;
    }
    MoveTo(next);
    (void)s;
}

std::string FileWithExtension(const std::string& name) {
    std::size_t slash = name.rfind('/');
    std::size_t component = slash == std::string::npos ? 0 : slash + 1;
    if (name.find('.', component) != std::string::npos) return name;
    return name + (LineMode().lowerCaseJournal != 0 ? ".jnl" : ".JNL");
}

bool ReadLine(std::FILE* file, std::string& line) {
    line.clear();
    char* buffer = nullptr;
    std::size_t size = 0;
    ssize_t got = ::getline(&buffer, &size, file);
    if (got < 0) {
        std::free(buffer);
        return false;
    }
    line.assign(buffer, static_cast<std::size_t>(got));
    std::free(buffer);
    return true;
}

// Refuses an input file that cannot be read as a file: "(is a directory)", or the system's
// reason.  Result 3 after the refusal.
int CannotRead(const std::string& path, const std::string& reason) {
    KxMsgAppend("Cannot read input file: " + path + " (" + reason + ")");
    KxMsgShowLines(kMsgWarning);
    return 3;
}

// Whether the open input file is the file of the path: by name, or the same file reached by
// another name (a relative and an absolute path, a link).
bool SameInputFile(const CommandInputFile& open, const std::string& path) {
    if (open.name == path) return true;
    struct stat mine {};
    struct stat other {};
    if (open.file == nullptr || ::fstat(::fileno(open.file), &mine) != 0) return false;
    if (::stat(path.c_str(), &other) != 0) return false;
    return mine.st_dev == other.st_dev && mine.st_ino == other.st_ino;
}

}  // namespace

// ---------------------------------------------------------------- token handling

void KxTtyExecToken(TtyToken token) {
    LineModeState& s = LineMode();
    MenuItem* item = KxTtyCurrentItem();
    switch (token.kind) {
        case kJnlHelp:
            KxTtyListAlternatives(item, token.text);
            return;
        case kJnlHelpAll:
            KxTtyItemHelp(item, token.text);
            return;
        case kJnlShowPending:
            KxJnlEchoPending();
            return;
        case kJnlWhereAmI: {
            if (s.files.empty()) {
                KxMsgAppend("No input file is open.");
            } else {
                const CommandInputFile& f = s.files.back();
                KxMsgAppend("Reading command input from " + f.name + " at line " + std::to_string(f.line) + "\n");
                for (std::size_t k = s.files.size() - 1; k-- > 0;)
                    KxMsgAppend("Opened from " + s.files[k].name + " at line " + std::to_string(s.files[k].line - 1) +
                                "\n");
            }
            KxMsgShowLines(kMsgWarning);
            return;
        }
        case kJnlCommandStart:
            // The command under way is dropped; the rest of the line starts a new one.
            PopToFrame(0);
            KxJnlDropTokens(-2);
            s.consecutiveErrors = 0;
            DropToBase();
            KxJnlStoreToken(kJnlCommandStart, std::string("#"), nullptr);
            KxPickArm(0);
            return;
        case kJnlComment:
            if (token.echo.compare(0, 2, "%%") == 0) return;
            KxJnlStoreComment(token.echo);
            if (s.stack.size() <= 1) KxJnlFlush(0, 1);
            return;
        case kJnlInputFile: {
            std::vector<TtyToken> rest;
            int result = KxCifRead(&rest);
            s.queue = std::move(rest);
            if (result == 3) {
                s.abort = 1;
                if (!s.startStep) InputError();
            }
            return;
        }
        case kJnlLoop: {
            const char* refusal = nullptr;
            if (s.stack.size() <= 1)
                refusal = "It is not possible to start a LOOP at the top command level";
            else if (s.stack.back().loop)
                refusal = "Repeated use of LOOP ignored";
            else if (KxItemInSelection(item))
                refusal = "LOOP cannot be used inside a selection.";
            if (refusal != nullptr) {
                KxMsgAppend(refusal);
                KxMsgShowLines(kMsgWarning);
                s.abort = 1;
                return;
            }
            s.stack.back().loop = std::make_shared<std::string>("End");
            item->loop = std::string("End");
            KxJnlStoreToken(kJnlLoop, std::string("LOOP"), item);
            return;
        }
        case kJnlEnd: {
            int loop = InnermostLoop();
            if (loop < 0) {
                KxMsgAppend("No loop is in effect at: " + KxItemKeyword(item));
                KxMsgShowLines(kMsgWarning);
                s.abort = 1;
                return;
            }
            EndLoop(loop);
            return;
        }
        case kJnlCloseFile:
            if (s.files.empty()) {
                KxMsgAppend("Cannot close a command input file. No file is open.");
                KxMsgShowLines(kMsgWarning);
                return;
            }
            KxMsgAppend("Closing input file: " + s.files.back().name);
            KxMsgShowLines(kMsgInformation);
            std::fclose(s.files.back().file);
            s.files.pop_back();
            return;
        case kJnlAbort: {
            // "@../x" reads as one range word, which would drop the command without a word; the
            // file was meant, so say how to give it and count it as a failed command.
            if (token.echo.size() > 1 && token.echo[0] == '@' && token.echo != "@..") {
                KxMsgAppend("Cannot understand input: " + token.echo + "\n");
                KxMsgAppend("A file name that holds .. must be quoted: @ '" + token.echo.substr(1) + "'");
                KxMsgShowLines(kMsgWarning);
                KxTtyReset(-2);
                InputError();
                return;
            }
            int report = 0;
            KxTtyMenuItemInput(item, token, report);
            KxMsgClear();
            while (InnermostLoop() > 0) {
                int loop = InnermostLoop();
                KxJnlDropTokens(0);
                KxJnlStoreToken(kJnlEnd, std::string("END"), s.stack[static_cast<std::size_t>(loop)].item);
                KxJnlFlush(0, 1);
                PopToFrame(loop);
                s.stack.back().loop.reset();
                Pop();
            }
            KxTtyReset(-2);
            DropToBase();
            return;
        }
        case kJnlBack: {
            KxTtyReset(0);
            return;
        }
        case kJnlExpression:
            // The statement as a comment line of the journal; its values follow as answers.
            KxJnlStoreToken(kJnlExpression, token.echo, item);
            if (s.stack.size() <= 1) KxJnlFlush(0, 1);
            return;
        case kJnlOsCommand:
            return;
        default:
            break;
    }

    // Answers: values, keywords, ":", ";", "(" and ")".
    for (int guard = 0; guard < 100000; ++guard) {
        item = KxTtyCurrentItem();
        if (token.kind == kJnlSemicolon && !KxTtyDefaultText(item)) return;
        // The keyword of a dialog item in front of its value.
        if (MenuItem* target = KxTtyDialogKeywordTarget(item, token)) {
            KxMsgClear();
            s.consecutiveErrors = 0;
            KxJnlStoreToken(kJnlWord, KxItemKeyword(target), target);
            if (target != item) MoveTo(target);
            return;
        }
        TtyToken answer = token;
        int report = 0;
        MenuItem* reached = KxTtyMenuItemInput(item, answer, report);
        if (report == kInputRefused) {
            ShowPending(kMsgError);
            InputError();
            return;
        }
        KxMsgClear();
        s.consecutiveErrors = 0;
        if (report == kInputChosenSelf) {
            int loop = InnermostLoop();
            // A default taken at the looping item is its END; a ";" goes on below the loop.
            if (loop > 0 && (token.kind == kJnlColon || token.kind == kJnlSemicolon) &&
                s.stack[static_cast<std::size_t>(loop)].item == item) {
                EndLoop(loop);
                if (token.kind == kJnlSemicolon && s.stack.size() > 1) continue;
                return;
            }
            PopToFrame(loop < 0 ? 0 : loop);
            return;
        }
        LogToken(answer, reached != nullptr ? reached : item);
        if (report == kInputMore) {
            if (token.kind == kJnlSemicolon && answer.echo != ";") continue;
            return;
        }
        const std::size_t depthBefore = s.stack.size();
        (void)depthBefore;
        Advance(reached != nullptr ? reached : item, report == kInputChild);
        if (s.abort != 0) return;
        if (token.kind != kJnlSemicolon) return;
        if (s.stack.size() <= 1) return;
    }
}

// ---------------------------------------------------------------- line interpreter

std::string KxTtyExecLine(const std::string& text) {
    LineModeState& s = LineMode();
    std::string line = text;
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) line = " ";
    if (s.hasContinuation) {
        line = s.continuation + line;
        s.continuation.clear();
        s.hasContinuation = false;
    }
    if (!line.empty() && line.back() == '\\') {
        line.pop_back();
        s.continuation = line;
        s.hasContinuation = true;
        return ">> ";
    }
    bool blank = true;
    for (char c : line)
        if (c != ' ' && c != '\t' && c != '\r') blank = false;
    // An empty line in a command input file is no answer; typed, it takes the default.
    if (blank && s.readingFiles != 0) return KxTtyPromptText();
    std::vector<TtyToken> tokens = KxTtyLineTokens(line);
    std::vector<TtyToken> outer = std::move(s.queue);
    s.queue = tokens;
    while (!s.queue.empty()) {
        if (s.abort != 0 && s.readingFiles != 0) break;
        TtyToken token = s.queue.front();
        s.queue.erase(s.queue.begin());
        if (s.startStep && (token.kind == kJnlCommandStart || token.kind == kJnlInputFile)) {
            ShowError(token.text + " cannot be used at this stage");
            s.queue.clear();
            InputError();
            break;
        }
        s.dotsPending = token.kind == kJnlAbort;
        KxTtyExecToken(token);
        if (s.abort != 0 && s.startStep) break;
        // Items on the stack that are no longer active abort the command.
        bool inactive = false;
        for (std::size_t k = 1; k < s.stack.size(); ++k)
            if (s.stack[k].item != nullptr && !KxItemIsActive(s.stack[k].item)) inactive = true;
        if (inactive) {
            std::string pending = KxJnlPendingText();
            KxMsgAppend("The following command is presently not valid and is therefore aborted:\n" + pending);
            KxMsgShowLines(kMsgWarning);
            KxTtyReset(-2);
            DropToBase();
        }
    }
    s.queue = std::move(outer);
    return KxTtyPromptText();
}

// ---------------------------------------------------------------- command input files

int KxCifIsOpen() { return LineMode().files.empty() ? 0 : 1; }

namespace {

int ReadFiles() {
    LineModeState& s = LineMode();
    if (s.files.empty()) {
        KxMsgAppend("No input file is open.");
        KxMsgShowLines(kMsgWarning);
        return 5;
    }
    // This call reads the newest file; a file opened from it is read by the nested call of its
    // "@" line, so each call reads only its own file.
    std::size_t depth = s.files.size();
    const int wasReading = s.readingFiles;
    int linesLeft = s.linesToRead;
    while (depth >= 1 && s.files.size() >= depth) {
        if (s.abort != 0 || s.interrupt || support::SessionStopRequested()) break;
        // The reading flag names the file whose lines are executed (1 the oldest).
        s.readingFiles = static_cast<int>(depth);
        CommandInputFile& f = s.files[depth - 1];
        std::string line;
        errno = 0;
        if (!ReadLine(f.file, line)) {
            // A failed read is no end of file: the file is refused and the reading fails.
            if (std::ferror(f.file) != 0) {
                const int error = errno;
                CannotRead(f.name, std::strerror(error != 0 ? error : EIO));
                std::fclose(f.file);
                ++s.filesClosed;
                s.files.erase(s.files.begin() + static_cast<long>(depth - 1));
                s.abort = 1;
                break;
            }
            KxMsgAppend("Closing input file: " + f.name);
            KxMsgShowLines(kMsgInformation);
            std::fclose(f.file);
            ++s.filesClosed;
            s.files.erase(s.files.begin() + static_cast<long>(depth - 1));
            // Reading goes on in the enclosing file when its flag says so; an enclosing file
            // that is being read by a caller goes on in that caller.
            if (wasReading != 0 || depth < 2 || !s.files[depth - 2].readOn) break;
            --depth;
            continue;
        }
        ++f.line;
        std::string shown = line;
        if (!shown.empty() && shown.back() == '\n') shown.pop_back();
        KxMsgAppend(shown + "\n");
        KxMsgShow(kMsgPlain, MsgBox::None());
        const int closedBefore = s.filesClosed;
        KxTtyExecLine(line);
        if (linesLeft > 0 && --linesLeft == 0) break;
        // A file opened from this one has ended: go on here only while this file's flag is set.
        if (s.filesClosed != closedBefore && s.files.size() >= depth && !s.files[depth - 1].readOn) break;
    }
    s.readingFiles = wasReading;
    s.interrupt = false;
    s.linesToRead = 0;
    return s.abort != 0 ? 3 : 5;
}

}  // namespace

int KxCifRead() {
    std::vector<TtyToken> rest;
    int result = KxCifRead(&rest);
    LineMode().queue = std::move(rest);
    return result;
}

int KxCifRead(std::vector<TtyToken>* rest) {
    LineModeState& s = LineMode();
    if (s.queue.empty()) {
        if (s.readingFiles != 0) {
            s.linesToRead = 0;
            for (CommandInputFile& f : s.files) f.readOn = false;
            return 5;
        }
        return ReadFiles();
    }
    TtyToken nameToken = s.queue.front();
    s.queue.erase(s.queue.begin());
    std::string name = nameToken.kind == kJnlValue ? nameToken.text : nameToken.echo;
    std::string path = FileWithExtension(name);
    for (std::size_t k = 0; k < s.files.size(); ++k) {
        if (!SameInputFile(s.files[k], path)) continue;
        // The current file is rewound when asked from outside it (the terminal, the parent, or
        // a file it was opened from); asked by a line of the file itself it would be read for
        // ever, and is refused as an enclosing file is.
        const bool readingIt = s.readingFiles != 0 && static_cast<int>(k) < s.readingFiles;
        if (k + 1 == s.files.size() && !readingIt) {
            KxMsgAppend("Reading from start of file: " + path);
            KxMsgShowLines(kMsgInformation);
            std::rewind(s.files[k].file);
            s.files[k].line = 1;
            s.files[k].readOn = true;
            *rest = std::move(s.queue);
            s.queue.clear();
            return ReadFiles();
        }
        KxMsgAppend(path + "  is already in use as an input file\n");
        KxMsgAppend("It is not possible to read recursively from the same file.");
        KxMsgShowLines(kMsgWarning);
        s.linesToRead = 0;
        return 3;
    }
    int lines = 0;
    if (!s.queue.empty()) {
        TtyToken count = s.queue.front();
        s.queue.erase(s.queue.begin());
        if (count.kind == kJnlInteger) {
            if (count.intValue < 1) {
                KxMsgAppend("Please specify a positive number of lines to read.");
                KxMsgShowLines(kMsgWarning);
                return 3;
            }
            lines = count.intValue;
        } else {
            KxMsgAppend("Cannot understand input: @ " + count.echo + "\n");
            KxMsgAppend("Please use HELP COMMAND-INPUT-FILE to get more information.");
            KxMsgShowLines(kMsgWarning);
            return 3;
        }
    }
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) {
        KxMsgAppend("Cannot open file: " + path);
        KxMsgShowLines(kMsgWarning);
        return 3;
    }
    // A directory opens for reading but gives no line.
    struct stat info {};
    if (::fstat(::fileno(file), &info) == 0 && S_ISDIR(info.st_mode)) {
        std::fclose(file);
        s.linesToRead = 0;
        return CannotRead(path, "is a directory");
    }
    // The file is open before its first message, which then belongs to the running file.
    s.files.push_back(CommandInputFile{file, path, 1, true});
    KxMsgAppend("Reading from file: " + path);
    KxMsgShowLines(kMsgInformation);
    s.linesToRead = lines;
    *rest = std::move(s.queue);
    s.queue.clear();
    return ReadFiles();
}

// ---------------------------------------------------------------- start step and loop

namespace {

std::optional<std::string> ReadCommand(const std::string& prompt) {
    LineModeState& s = LineMode();
    if (Environment().parentLinkWanted != 0) {
        PrTlkSet("Parent");
        if (PrTlkIsOpen() != 0) return PrTlkReceiveCommand(prompt);
    }
    std::FILE* in = s.input != nullptr ? s.input : stdin;
    std::string shown = prompt;
    for (;;) {
        std::fputs(shown.c_str(), stdout);
        std::fflush(stdout);
        std::string line;
        bool read = false;
        {
            // A signal ends the wait for the line at once; one noted before it is not waited on.
            support::InterruptibleWait wait;
            if (support::PendingSessionSignal() == 0) read = ReadLine(in, line);
        }
        if (read) return line;
        if (support::PendingSessionSignal() == 0) return std::string();
        // Interrupted: the line typed so far is dropped.
        std::clearerr(in);
        std::fputs("\n", stdout);
        if (s.startStep || !SignalPoint()) return std::string();
        shown = KxTtyPromptText();
    }
}

}  // namespace

int KxTtyJnlDbs(MenuItem* startItem) {
    LineModeState& s = LineMode();
    MenuItem* savedBase = s.base;
    const int savedType = startItem->type;
    startItem->type = kMenuBar;
    s.base = startItem;
    s.stack.clear();
    Push(startItem);

    std::vector<std::string> answers;
    {
        int status = 0;
        auto prefix = GetKnownArg("PREFIX", status);
        bool hasPrefix = status == 0 && prefix;
        auto name = GetKnownArg("NAME", status);
        bool hasName = status == 0 && name;
        auto stat = GetKnownArg("STATUS", status);
        bool hasStatus = status == 0 && stat;
        if (hasPrefix || hasName || hasStatus) {
            auto answer = [](bool has, const std::optional<std::string>& v) {
                if (!has) return std::string(" ");
                bool blank = true;
                for (char c : *v)
                    if (!std::isspace(static_cast<unsigned char>(c))) blank = false;
                return blank ? std::string(" ") : KxJnlQuoteValue(*v);
            };
            answers.push_back(answer(hasPrefix, prefix));
            answers.push_back(answer(hasName, name));
            answers.push_back(answer(hasStatus, stat));
        }
    }

    s.startStep = true;
    s.abort = 0;
    MenuItem* dialog = StartStep().dialog;
    std::string prompt = KxTtyExecLine(dialog != nullptr && !dialog->label.empty() ? KxJnlQuoteValue(dialog->label[0])
                                                                                   : std::string("JnlDbs"));
    int result = 1;
    bool done = s.abort == 0 && s.stack.size() <= 1;
    if (s.abort != 0) result = 0;
    std::size_t next = 0;
    int count = 0;
    while (result == 1 && !done) {
        if (++count > 1000) {
            KxMsgAppend(
                "Command line argument: Specify database/journal file prefix, name and "
                "status\n");
            KxMsgBlankLines(2);
            KxMsgAppend(" *********************************\n");
            KxMsgAppend(" *     FORCED EXIT OF PROGRAM    *\n");
            KxMsgAppend(" *********************************\n");
            KxMsgShowLines(kMsgError);
            result = -2;
            break;
        }
        std::string line;
        bool fromArgument = false;
        if (next < answers.size()) {
            line = answers[next++];
            fromArgument = true;
        } else {
            auto read = ReadCommand(prompt);
            if (!read) {
                result = 0;
                break;
            }
            line = *read;
            std::string text = line;
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
            if (line.empty() || text == kEndOfInputMarker) {
                s.startStep = false;
                EndOfInputExit();
            }
        }
        const std::size_t depth = s.stack.size();
        MenuItem* before = KxTtyCurrentItem();
        prompt = KxTtyExecLine(line);
        if (s.abort != 0) {
            result = -2;
            break;
        }
        if (s.stack.size() <= 1) {
            done = true;
            break;
        }
        if (fromArgument && depth == s.stack.size() && before == KxTtyCurrentItem()) {
            result = -2;
            break;
        }
    }
    // A step left without its OK (".." or Cancel) ends the program without a journal.
    if (result == 1 && !StartStep().accepted) result = 0;
    startItem->type = savedType;
    s.startStep = false;
    s.base = savedBase;
    s.stack.clear();
    Push(s.base);
    // The answers of the start step are not part of the journal.
    Journal().tokens.clear();
    return result;
}

void KxTtyLoop(std::string prompt) {
    LineModeState& s = LineMode();
    for (;;) {
        s.interrupt = false;
        auto line = ReadCommand(prompt);
        if (!line) {
            // The parent link failed: the run did not end as asked.
            KxTerminatePending(1);
            KxTerminate(1);
        }
        std::string text = *line;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        if (line->empty() || text == kEndOfInputMarker) EndOfInputExit();
        s.abort = 0;
        prompt = KxTtyExecLine(*line);
        if (SignalPoint()) prompt = KxTtyPromptText();
        if (Environment().parentLinkWanted != 0) ParentLinkCommandDone(prompt, Dispatch().stayInDialog);
        std::fflush(stdout);
    }
}

void KxTtyStart() {
    EnvironmentState& e = Environment();
    int step = KxTtyJnlDbsRun();
    if (step == 0) {
        KxTerminate(0);
    } else if (step == -2) {
        KxTerminate(1);
    } else if (step == 1) {
        if (KxJnlOpen(e.root) == 0) KxTerminate(1);
    }
    if (KxStartApplication() != 0) KxTerminate(1);
    if (e.parentLinkWanted != 0 && Dispatch().stayInDialog == 0) ParentLinkStart();
    LineModeState& s = LineMode();
    std::string prompt;
    int status = 0;
    auto commandFile = GetKnownArg("COMMAND-FILE", status);
    // From here on a signal ends the session cleanly or interrupts the command.
    support::InstallSessionSignals();
    if (status == 0 && commandFile) {
        s.abort = 0;
        prompt = KxTtyExecLine("@ " + KxJnlQuoteValue(*commandFile));
        if (SignalPoint()) prompt = KxTtyPromptText();
        if (s.abort != 0) InputFileErrorExit();
        s.initialPrompt = prompt;
    }
    auto forced = GetKnownArg("FORCED-EXIT", status);
    if (status == 0 && forced && Upper(*forced) == "ON") {
        KxMsgAppend("\nProgram exit requested from command line\n");
        KxMsgShowLines(kMsgInformation);
        KxTerminatePending(0);
        KxTerminate(0);
    }
    KxTtyLoop(s.initialPrompt.empty() ? KxTtyPromptText() : s.initialPrompt);
}

}  // namespace kalbro::ui
