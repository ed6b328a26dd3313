// The message buffer of the MESSAG module: one global buffer of 24 lines of 80 characters in
// which every routine of the program composes its messages, with "$" fill-in fields in the
// message texts that later calls fill with values.
//
// The module is initialised by MSGINI (message_issue.h), which sets the log unit, the star
// column and the levels.
//
// Composing a message: MSGPUT starts a line (MSGADD appends to the current one), the fill-in
// routines MSGITX / MSGIIN / MSGIRE / MSGIRD fill the fields in the order in which they appear,
// and MSGUSE (message_issue.h) issues the buffer once, or MSGCLR drops it.
//
// Fill-in field grammar (found strictly from the scan position onwards):
//   "$$$$"          integer or text field, width 4 (a run of "$" not followed by . E F G)
//   "$$$.$$"        real field, kind F, width 6, 2 decimals
//   "$$$$$$$E$$$"   real field, kind E, width 11, 3 decimals
//   "$$$$$G$$$"     real field, kind G, width 9, 3 decimals
//   "E$$"           a kind letter directly followed by "$" is a real field too (kind E, 2 decimals)
//
// RULE FOR OUTSIDE TEXTS. The field search looks at every character from the scan position to
// the end of the buffer, including characters that came in through MSGPUT or MSGADD. A "$" in a
// file name, a name read from a results file or a user's input would therefore be taken as a
// field: it swallows the next value meant for a later field, and a text such as "E$$." ends the
// program (a real field followed by "." is a misuse). So a text that comes from outside the
// program enters a message ONLY
//   - through MSGITX into a field of the message template (the text is written into the field
//     and the scan position moves past it, so its characters are never scanned), or
//   - after the last fill of the message (no fill-in call follows it).
// Never pass an outside text to MSGPUT or MSGADD while fill-in calls are still to come.
#pragma once

#include <span>
#include <string_view>

namespace kalbro::support {

inline constexpr int kMessageLineCount = 24;
inline constexpr int kMessageLineLength = 80;
inline constexpr int kMessageCapacity = kMessageLineCount * kMessageLineLength;  // 1920
inline constexpr int kMessageMaxLevel = 10;

// State block of the message module (one global instance).
struct MessageBuffer {
    int unit = 0;                                       // output unit of the message log
    char lines[kMessageLineCount][kMessageLineLength];  // blank-padded lines, line 1 first
    int lineCount = 0;                                  // lines in use, 0..24
    int scan = 1;                                       // 1-based scan position in the 1920-character text
    int nstars = 0;                                     // width of the star column
    int mstaru = 0;                                     // highest level (at most 10)
    int lstaru = 0;                                     // default level
    int levelOff[kMessageMaxLevel + 1] = {};            // nesting counters of switched-off levels
    int iwar = 2;                                       // warning threshold
    int ierr = 4;                                       // error threshold
    bool initialised = false;
    bool abortFlag = true;  // false only between "NO ABORT" and the next report
};

// Read access to the module state (used by the issue and misuse routines and by tests).
const MessageBuffer& MessageBufferState();
MessageBuffer& MessageBufferMutable();

// Text of buffer line i (1-based) without trailing blanks; empty view when i is out of range.
std::string_view MSGLINE(int i);

// Option 0 marks the module initialised; any other option checks it and ends the program with
// "MESSAG HAS NOT BEEN INITIALISED" when MSGINI has not run.
void MSGICK(int option);
// Misuse report of the message module: routine, text and value go to the current output unit
// (and standard output, walkback.h) with the lines of the buffer, then the interface-file windup
// and the walkback run and the program exits with code 1, unless MSGILL("NO ABORT", " ", 0) was
// called just before.
void MSGILL(std::string_view routine, std::string_view text, int value);

// Starts one or more new lines with the text (over 80 characters: continuation lines with "&").
void MSGPUT(std::string_view text);
// Starts a new line with the first word of the text and appends each further word after one
// blank, so that a long text wraps between its words as the message lines take them.
void MessagePutWords(std::string_view text);
// Appends the text to the last line after n blanks, wrapping at the last blank before column
// min(80, 78 - NSTARS).
void MSGADD(int n, std::string_view text);
// Appends an integer after n blanks.
void MSGAIN(int n, int value);
// Appends a real after n blanks, formatted by TXFMTR/TXFMTD with justification "Left", the
// option ("Pretty" or an edit specification) and the digits into a 30-character field.
void MSGARE(int n, float value, std::string_view option, int digits);
void MSGARD(int n, double value, std::string_view option, int digits);

// Finds the next fill-in field from the scan position: its line and column (1-based), width,
// decimals and kind 'I', 'F', 'E', 'G', or ' ' when no field is left (with a misuse report that
// does not abort).
void FINDLC(int& line, int& column, int& width, int& decimals, char& kind);

// Fill the next field; with no field left the value is appended to the last line after one blank.
void MSGITX(std::string_view text);
void MSGIIN(int value);
void MSGIRE(float value);
void MSGIRD(double value);

// Empties the buffer.
void MSGCLR();
// Takes line 1 out of the buffer: text blank-padded/cut to its size, length its trimmed length,
// or a blank text and length -1 when the buffer is empty.
void MSGPOP(std::span<char> text, int& length);
// Adds one line with the text of a run-time input/output error number (UTIOER).
void MSGOPR(int errorNumber);

// Writes value into a field of width w as MSGIRE/MSGIRD do for kind 'F', 'E' or 'G' with d
// decimals; a value that does not fit fills the field with '*'.
void MessageFormatReal(double value, char kind, int width, int decimals, std::span<char> field);

}  // namespace kalbro::support
