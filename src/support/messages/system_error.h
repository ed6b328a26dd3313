// System errors, misuse reports of the message module, the walkback and the windup guard.
//
// MSGSYS(name) ends the program on an internal inconsistency: the buffer is shown as an error
// (code 102), the interface-file windup runs, the walkback is written and the program exits
// with code 1. MSGILL reports misuse of the message module on the current output unit and ends
// the program the same way, unless MSGILL("NO ABORT", " ", 0) was called just before.
//
// The misuse report and the walkback go to the current output unit (UTUNIT option 2) and also
// straight to standard output (file descriptor 1); while the output unit is standard output
// itself they are written once.
#pragma once

#include <span>
#include <string_view>

namespace kalbro::support {

// System error in the named routine. Never returns (exit code 1).
[[noreturn]] void MSGSYS(std::string_view name);
// Misuse report of routine with text and value; aborts unless announced by "NO ABORT".
void MSGILL(std::string_view routine, std::string_view text, int value);
// Writes the six walkback records to the current output unit (and standard output).
void WALK();

// Windup guard: cleared, set, read (-1 true, 0 false).
void UTWDGC();
void UTWDGS();
void UTWDGG(int& flag);

// Height of the terminal screen in lines: always 0 (unknown).
void UTSCRH(int& lines);

// Identification hook ("PUT-IDENT" and three texts): has no effect.
void UTIDNT(std::string_view option, std::string_view text1, std::string_view text2, std::string_view text3);
// User name of the session (UTUSER) and the batch flag (UTBTCH, -1 true / 0 false).
void UTIDNT(std::span<char> userName, int& batch);

// Writes one record to the current output unit and, when that unit is not standard output,
// also straight to file descriptor 1. Used by the misuse reports (also of the print unit).
void WriteOutputAndStdout(std::string_view record);

}  // namespace kalbro::support
