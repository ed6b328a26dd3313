// Line mode: the command stack, the read loop, the line interpreter, the token handling, the
// prompt and the command input files ("@" files; journals replay as such files).
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ui/item_tree/menu_item.h"

namespace kalbro::ui {

// One token of a typed line (kinds as in the journal's token table, 0-23).
struct TtyToken {
    int kind = 0;
    std::int32_t intValue = 0;
    double doubleValue = 0.0;
    std::string text;  // the value text (quotes removed, "?" cut, ...)
    std::string echo;  // what the journal receives
};

struct CommandFrame {
    MenuItem* item = nullptr;
    std::shared_ptr<std::string> loop;  // loop mark ("End"), shared with the next frame or own
};

struct CommandInputFile {
    std::FILE* file = nullptr;
    std::string name;
    int line = 1;
    bool readOn = true;
};

// State block of line mode.
struct LineModeState {
    std::vector<CommandFrame> stack;  // bottom first
    MenuItem* base = nullptr;
    int consecutiveErrors = 0;
    int abort = 0;
    int readingFiles = 0;
    int linesToRead = 0;
    std::string continuation;
    bool hasContinuation = false;
    bool startStep = false;
    std::string initialPrompt;
    bool dotsPending = false;
    std::vector<CommandInputFile> files;  // newest last
    int filesClosed = 0;
    std::vector<TtyToken> queue;  // tokens of the line being executed
    bool restoreStartType = false;
    int startItemType = 0;
    int lowerCaseJournal = 0;
    bool interrupt = false;
    // Input: null reads standard input.
    std::FILE* input = nullptr;
    bool stayInDialog = false;
    // Set while the lines come from the command field of the main window (graphics mode): input
    // errors are then counted and answered with hints instead of ending the program.
    int commandField = 0;
    // Set by a routine that keeps the keyboard focus where it is after the next line of the
    // command field; cleared once that line has run.
    bool noFocus = false;
};
LineModeState& LineMode();
void LineModeReset();

[[noreturn]] void KxTtyStart();
int KxTtyJnlDbs(MenuItem* startItem);
[[noreturn]] void KxTtyLoop(std::string prompt);
std::string KxTtyExecLine(const std::string& line);
void KxTtyExecToken(TtyToken token);
std::string KxTtyPromptText();
MenuItem* KxTtyCurrentItem();
std::vector<std::string> KxTtyPromptAlternatives();
int KxCifIsOpen();
int KxCifRead();
// The same; the tokens of the line after the file name and count are handed back in rest.
int KxCifRead(std::vector<TtyToken>* rest);
void KxTtyReset(int steps);
void KxTtyInit(MenuItem* root);
// A dialog entered by a command: its multiple-choice lists at the menu's Default choice (most
// have none), its matrices empty; lists the application fills (AppDef) keep that fill.
void KxTtyListsStart(MenuItem* dialog);
bool StartStepRunning();

// The tokens of one line (operating-system commands run at once, with waiting).
std::vector<TtyToken> KxTtyLineTokens(const std::string& line);

// The end-of-input marker a parent sends.
inline constexpr const char* kEndOfInputMarker = "@@@ KALBRO END OF INPUT MARKER @@@@";

}  // namespace kalbro::ui
