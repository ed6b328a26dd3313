// Services of the higher folders that the support library calls: the environment's message
// window, message box and print window, the callback registry and the last call-by-name
// status, the banner query, the operating-system command service, the program option store and
// the interface-file toolkit's windup.
//
// support/ may not include a header of a higher folder, so each upward call goes through one
// typed function pointer of SupportServices. The program's start-up fills every entry with the
// real service (InstallSupportServices); tests install recording fakes. Until then the line-mode
// stand-ins of LineModeServices() are in place, and InstallSupportServices puts them in place of
// every null entry, so no entry of this table is ever empty. The stand-ins, their option store and
// ServiceEntryMissing are in line_mode_services.cpp, above the routines of the folder they use
// (messages, files, start-up); the table and the calls through it need none of them:
//   AIMSGS / KxMsgShow / AIMSGB / AIMSGL  pending lines to standard output (trailing blanks cut),
//                                         codes 2 and 102 to standard error; the shown text is
//                                         then written to the message log (MSGLOG)
//   AIPRLN                                no print window exists: the line is dropped
//   KxPrintView                           no captured pages: 1 (go on)
//   KxCbkFindRoutine / KxCbkRoutineKind   over the registry entry list (callback_registry_list.h)
//   DPSTAT                                one module-wide last call-by-name status
//   GETVRS                                banner query through CuFindRoutine / CuCallRoutine12
//   KxOsCommand                           /bin/sh -c <command>, waited for
//   GetKnownArgInt / GetKnownArg /
//   GetKnownArgNum                        an option table that starts empty (LineModeOptionSet)
//   WINDUP                                the windup guard protocol, with no files to save
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "support/callback_registry_list.h"
#include "support/string_utilities.h"

namespace kalbro::support {

struct SupportServices {
    // Message entry: code -1 appends a line to the pending message; 0, 1, 2 (plus 100 for a
    // box) and 110 show the pending message and write it to the message log. kind is -1.
    void (*AIMSGS)(int code, int kind, std::string_view text) = nullptr;
    // Shows a complete message text (lines joined by newlines) with a code and logs it.
    void (*KxMsgShow)(int code, std::string_view text) = nullptr;
    // Message box with code 100, 101, 102 or 110.
    void (*AIMSGB)(int code, std::string_view text) = nullptr;
    // Status 0 appends a line to the pending message, > 0 shows it as information.
    void (*AIMSGL)(int status, std::string_view text) = nullptr;
    // One line to the print window (dropped when there is none or Stop was pressed).
    void (*AIPRLN)(std::string_view text) = nullptr;
    // Page end of printing to the screen: 1 go on, 2 stop.
    int (*KxPrintView)() = nullptr;

    // Callback registry: the routine registered under the name (exact, or case-independent
    // for kind 1), or no routine (std::monostate); the kind (1, 2) of the first entry that
    // holds the routine, 0 when none holds it or for no routine.
    CallbackRoutine (*KxCbkFindRoutine)(const char* name) = nullptr;
    int (*KxCbkRoutineKind)(const CallbackRoutine& routine) = nullptr;
    // Last call-by-name status: mode 1 reads it, mode 2 sets it.
    void (*DPSTAT)(int mode, int& status) = nullptr;
    // Banner query: the text the key's first character selects from the banner registered
    // under the name ("Error in GETVRS" for a key other than P S V I R D).
    void (*GETVRS)(std::string_view name, std::string_view key, std::span<char> answer) = nullptr;
    // Runs a command through the command interpreter; waits unless noWait is not 0.
    void (*KxOsCommand)(const char* command, int noWait) = nullptr;

    // Program options (unique abbreviations of the known names). Status 0 found, 1 none,
    // 2 ambiguous, -1 not a whole number (integer lookup), -99 out of memory.
    int (*GetKnownArgInt)(const char* name, int& status) = nullptr;
    CuText (*GetKnownArg)(const char* name, int& status) = nullptr;
    float (*GetKnownArgNum)(const char* name, int& status) = nullptr;

    // Windup of the interface-file toolkit (saves and closes its files; see WINDUP below).
    void (*WINDUP)() = nullptr;
};

// The table in use (line-mode stand-ins until InstallSupportServices).
const SupportServices& Services();
// Installs a table; null entries are filled with the line-mode stand-ins.
void InstallSupportServices(const SupportServices& services);
// The line-mode stand-ins.
SupportServices LineModeServices();
// True when every entry of the table is set.
bool ServicesComplete(const SupportServices& services);

// Every services table of the program answers an empty entry that is called in the same way: a
// programming error that ends the program through the system-error stop, whose report names the
// table and the entry.
// table is the word of the message ("geometry"), stopName the routine name the stop reports.
[[noreturn]] void ServiceEntryMissing(std::string_view table, std::string_view entry, std::string_view stopName);

// Calls through the table, for the routines of the support library and its callers.
void AIMSGS(int code, int kind, std::string_view text);
void KxMsgShow(int code, std::string_view text);
void AIMSGB(int code, std::string_view text);
void AIMSGL(int status, std::string_view text);
void AIPRLN(std::string_view text);
int KxPrintView();
CallbackRoutine KxCbkFindRoutine(const char* name);
int KxCbkRoutineKind(const CallbackRoutine& routine);
void DPSTAT(int mode, int& status);
void GETVRS(std::string_view name, std::string_view key, std::span<char> answer);
void KxOsCommand(const char* command, int noWait);
int GetKnownArgInt(const char* name, int& status);
CuText GetKnownArg(const char* name, int& status);
float GetKnownArgNum(const char* name, int& status);
void WINDUP();

// Option table of the line-mode stand-in (starts empty). An integer option is stored as its
// text and read as a whole number.
void LineModeOptionSet(std::string_view name, std::string_view value);
void LineModeOptionsClear();

}  // namespace kalbro::support
