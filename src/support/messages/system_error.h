// System errors, and the screen-height and identification queries of the utilities.
//
// MSGSYS(name) ends the program on an internal inconsistency: the buffer is shown as an error
// (code 102), the interface-file windup runs, the walkback is written (walkback.h) and the
// program exits with code 1. The misuse reports of the message module (MSGILL) are beside the
// buffer they report on (message_buffer.h).
#pragma once

#include <span>
#include <string_view>

namespace kalbro::support {

// System error in the named routine. Never returns (exit code 1).
[[noreturn]] void MSGSYS(std::string_view name);
// Height of the terminal screen in lines: always 0 (unknown).
void UTSCRH(int& lines);

// Identification hook ("PUT-IDENT" and three texts): has no effect.
void UTIDNT(std::string_view option, std::string_view text1, std::string_view text2, std::string_view text3);
// User name of the session (UTUSER) and the batch flag (UTBTCH, -1 true / 0 false).
void UTIDNT(std::span<char> userName, int& batch);

}  // namespace kalbro::support
