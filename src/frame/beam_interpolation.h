// Displacements between the end nodes of a beam element from its end displacements and
// rotations with the beam shape functions, and the external number of an internal element.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::frame {

// Displacement and rotation at natural coordinate xi of a beam element of length L. End values:
// node 1's u, v, w, rx, ry, rz, then node 2's (global axes); complex end values: per node the 6
// real parts and the 6 imaginary parts, node 1 first. The matrix is the member's 3 x 3
// direction-cosine matrix by columns. Mode "RIG" rigid, "REL" relative (bending only), any
// other text the full shape functions; system "GLO..." delivers global axes, any other member
// axes. Complex flag 0 fills the real result, 1 the complex one, any other value both.
void FWEDIP(std::string_view system, std::string_view mode, float xi, float length, std::span<const float, 9> matrix,
            std::span<const float, 12> realEnds, std::span<const float, 24> complexEnds, std::int32_t complexFlag,
            std::span<float, 6> real, std::span<float, 12> complex);

// Shape function values at xi: linear (2), slope (4) and transverse (4).
void FWSHPF(float xi, float length, std::string_view mode, std::span<float, 2> linear, std::span<float, 4> slope,
            std::span<float, 4> transverse);
// Applies them to 12 end values in member axes.
void FWSHPA(std::span<const float, 12> ends, std::span<const float, 2> linear, std::span<const float, 4> slope,
            std::span<const float, 4> transverse, std::span<float, 6> result);

// External element number of an internal one from the current results file (-1 not found).
// Status 0 found; -1 not found or a read failure; a failing record count's status is passed on.
void GTEEXT(std::int32_t internal, std::int32_t& external, std::int32_t& status);

}  // namespace kalbro::frame
