// The interface status word of the message module and the entries of the message module for
// the environment's own code (NUL-terminated strings, integers by value).
//
// The status word holds a value, a severity (0 OK, 1 warning, 2 error, other unknown) and the
// names of the routine in which and of what set the status (40 characters each). MSGSTU issues
// the message buffer at the level the severity implies and resets the word.
#pragma once

#include <span>
#include <string_view>

namespace kalbro::support {

// State block of the interface status word.
struct InterfaceStatus {
    int value = 0;
    int severity = 0;
    char routine[40];
    char setter[40];
    int trace = 0;  // trace switch; while not 0 MSGSTR and MSGTRC compose report lines
};
const InterfaceStatus& InterfaceStatusState();

// Records a status (with tracing on, also composes "WARNING(status 5) set by X in Y").
void MSGSTR(std::string_view routine, std::string_view setter, int value, int severity);
// Returns the value and the severity.
void MSGSTG(int& value, int& severity);
// True (-1) when the severity is 2, else 0.
int MSGSTE();
// Issues the buffer at the level of the status severity (box by the box argument; -1 only
// empties the buffer) and resets the status word.
void MSGSTU(int box);
// Returns the two names, cut or blank-padded to the arguments.
void MSGSTN(std::span<char> routine, std::span<char> setter);
// Set / query the trace switch when the option starts with "S" or "s".
void MSGSTO(std::string_view option, int value);
void MSGSTQ(std::string_view option, int& value);
// Composes a trace line "TRACE: item set by setter in routine" when tracing is on.
void MSGTRC(std::string_view routine, std::string_view setter, std::string_view item);
// Resets the status word (value 0, severity 0, blank names).
void MSGSTZ();

// Entries for the environment (a null string counts as " ").
int CuStatusSeverity();
int CuStatusValue();
int CuStatusIsBad();
int CuStatusIsError();
void CuStatusIssue(int box);
void CuStatusReport(const char* routine, const char* setter, int value, int severity);
void CuTrace(const char* routine, const char* setter, const char* item);
// MSGPUT / MSGADD of a NUL-terminated text; a null or empty text is ignored.
void CuMsgPut(const char* text);
void CuMsgAdd(int n, const char* text);
void CuMsgAddInt(int n, int value);

}  // namespace kalbro::support
