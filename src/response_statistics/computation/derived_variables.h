// Response variables derived from stored ones: the first and second time derivative of a
// variable and a linear combination of variables with real coefficients, each a new first-order
// transfer function of the current directory.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::response_statistics {

// The first (i we H) and second (-we^2 H) derivative of source, we the encounter frequency of
// each direction and Froude number. Status 0, or 1 when the source's control data or directions
// cannot be read.
void RSRVD1(std::string_view name, std::string_view text, std::string_view source, std::int32_t& status);
void RSRVD2(std::string_view name, std::string_view text, std::string_view source, std::int32_t& status);

// The sum of coefficient k times variable k over the directions and Froude numbers of the first
// variable; a variable whose counts of directions, Froude numbers or frequencies differ is left
// out where they differ, with a message. Status 0, or 1 when control data or directions cannot
// be read.
void RSRVGC(std::string_view name, std::string_view text, const std::vector<std::string>& variables,
            std::span<const float> coefficients, std::int32_t& status);

// A variable typed as a table, one row per value: zero speed ("UDir", "UFreq", "Real", "Imag")
// or, when the option is "Speed-included", with Froude numbers ("SFronu", "SUDir", "SUFreq",
// "SReal", "SImag"). The rows are stored sorted, one entry per direction and Froude number, and
// each direction is entered in the wave-direction table. Status 0, or 1 (nothing stored for an
// empty table).
void RSUSRV(std::string_view name, std::string_view text, float depth, std::string_view speedOption,
            std::int32_t& status);

}  // namespace kalbro::response_statistics
