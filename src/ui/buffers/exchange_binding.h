// The application-side binding of the exchange buffer: the XS* and AI* routines through which
// application code reads and writes dialog values, markers and instruction keys.
//
// Texts are blank-padded fields (the span carries the length); keys lose their trailing blanks
// and are compared exactly, case included. STATUS receives the environment status code:
// 0 ok, 1 no entry, 254 another kind, 253 index out of range or fewer values delivered than
// stored, 252 text cut, 251 vector texts cut, 157 out of memory, 166 other.
//
// NOTE FOR CALLERS: every access issues or empties the message buffer (see exchange_buffer.h):
// issue your own message before touching the exchange buffer.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "support/callback_registry_list.h"

namespace kalbro::ui {

// Scalar values.
void XSGTXT(std::string_view key, std::span<char> text, int& status);
void XSGALT(std::string_view key, std::span<char> text, int& status);
void XSPTXT(std::string_view key, std::string_view text, int& status);
void XSPALT(std::string_view key, std::string_view text, int& status);
void XSGINT(std::string_view key, std::int32_t& value, int& status);
void XSPINT(std::string_view key, std::int32_t value, int& status);
void XSGREA(std::string_view key, float& value, int& status);
void XSPREA(std::string_view key, float value, int& status);
void XSGDBL(std::string_view key, double& value, int& status);
void XSPDBL(std::string_view key, double value, int& status);
void XSGLOG(std::string_view key, bool& value, int& status);
void XSPLOG(std::string_view key, bool value, int& status);

// Vectors. Text arrays are consecutive fields of elementLength characters.
void XSGTVC(std::string_view key, std::span<char> texts, int elementLength, int maxn, int& n, int& status);
void XSGIVC(std::string_view key, std::span<std::int32_t> values, int maxn, int& n, int& status);
void XSGRVC(std::string_view key, std::span<float> values, int maxn, int& n, int& status);
void XSGTV1(std::string_view key, int index, std::span<char> text, int& status);
void XSPTVC(std::string_view key, std::span<const char> texts, int elementLength, int n, int& nstored, int& status);
void XSPIVC(std::string_view key, std::span<const std::int32_t> values, int n, int& nstored, int& status);
void XSPRVC(std::string_view key, std::span<const float> values, int n, int& nstored, int& status);
// The count of values the key holds (0, status 1, for a key with no entry), read before a vector
// so that a list longer than the object keeps is refused rather than cut.
void XSGNVL(std::string_view key, int& n, int& status);
// The room a read of the columns (by key) needs: the most values one of them holds, at least
// `least`; a list longer than its object keeps is then read whole and refused by its count.
int XSROOM(std::span<const std::string_view> keys, int least);
// The columns (by key) of a repeated list of a dialog within the most rows its object holds. When
// one holds more: the message "<list>: <n> rows given, at most <most> can be stored." with the
// closing line (none when empty), and false; the caller then stores nothing.
bool XSLIST(std::span<const std::string_view> keys, std::string_view list, int most, std::string_view closing);

// Markers and control.
void AIUNDF(std::string_view key, int& status);
void AIVALD(std::string_view key, std::int32_t value, int& status);
void AINTRY(std::int32_t value);
void AICLRB();

// Tests and start-up information.
bool XSTEST(std::string_view kind, std::string_view name);
bool XSMTCH(std::string_view text, int ntext, std::string_view pattern, int npattern);
void XSVERS(std::int32_t onlyModule, support::BannerRoutine banner);

// Banner routine of the binding module (registered by the application's start as VERSION_1).
void KOVAXIB(std::span<char> name, std::span<char> subtitle, std::span<char> version, std::span<char> update,
             std::span<char> remarks, std::span<char> date);

}  // namespace kalbro::ui
