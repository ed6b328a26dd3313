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
