// Section forces of a member at positions along it, in member axes, for the load cases of table
// RES: the forces at the result points of each element from the results file (or a table of the
// model database), picked or interpolated at the positions and turned into member axes.
#pragma once

#include <cstdint>
#include <span>

namespace kalbro::frame {

// Member forces of a load case record of RES (-1 none) at n positions, each an element number
// and a natural coordinate (-1 .. +1). Real forces: Fx, Fy, Fz, Mx, My, Mz per position; complex
// forces: the 6 real parts, then the 6 imaginary parts, per position. Status 0 done; 1 some
// positions have no result; 2 none has; -1 no load case; -2 illegal load combination; -3
// earthquake case without member forces; other negative values a failed read.
void FWMFLC(std::int32_t n, std::span<const std::int32_t> elements, std::span<const float> coordinates,
            std::int32_t member, std::int32_t loadCase, std::int32_t& type, std::int32_t& complexFlag,
            std::span<char> name, std::span<float> real, std::span<float> complex, std::int32_t& status);

// Forces of one result case (results-file index, negative: held in the database directory of
// that number) at the positions, with the member's 3 x 3 matrix (by columns) as FWMFLC passes
// it. Status 0 all positions found, 1 some without result, 2 none, negative a failure.
void FWGBLC(std::int32_t n, std::span<const std::int32_t> elements, std::span<const float> coordinates,
            std::span<const float, 9> matrix, std::int32_t fileIndex, std::int32_t resultCase, std::span<float> real,
            std::span<float> complex, std::int32_t& status);

// Coefficients (highest power first) of the polynomial of degree n through the n + 1 points.
// Status 0; -1 for n of 6 or more (or below 0, or short spans); -2 singular.
void FWPFIT(std::int32_t n, std::span<const float> x, std::span<const float> y, std::span<float> coefficients,
            std::int32_t& status);
// Values of that polynomial at count abscissae.
void FWPEVL(std::int32_t n, std::span<const float> coefficients, std::int32_t count, std::span<const float> x,
            std::span<float> values);

// Forgets the saved member, records and field handles (a new model or results file).
void ResetMemberForces();

}  // namespace kalbro::frame
