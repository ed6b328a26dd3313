// The shape in which the frame model is drawn (undeformed, deformed or both) with the load case
// and the deformation scale, and the extremes of a load case's node displacements and member
// forces, kept per load case in table XTR of the superelement's directory.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::frame {

// Display shape: shape text (N, D or O first), load case name, scale type ("R"elative or any
// other), model size, scale factor, phase angle copied to the second word of the scale result,
// interpolation option ("L"inear or any other). Shape result: the shape code (0 undeformed, 1/3
// deformed, 2/4 both; 1 and 2 straight, 3 and 4 through 15 points) and the load case record in
// RES (-1 none). Scale result: the deformation scale and the phase angle. Status 0 done, -1
// illegal shape text (code 0), -2 blank or unknown load case name (code 0).
void GTCSHP(std::string_view shape, std::string_view loadCase, std::string_view scaleType, float modelSize,
            float factor, float phase, std::string_view option, std::span<std::int32_t, 2> shapeResult,
            std::span<float, 2> scaleResult, std::int32_t& status);

// Extremes of a load case record of RES (-99 no single load case): kind "N-DISP" (14 values a
// node) or "E-FORC" (12 values a result position), option "MIN", "MAX" or "MAX-ABS". At most
// `capacity` values go to `values`; count out. Status 0 done, 1 the capacity was below the vector
// length (values truncated) or the computation failed.
void GETXTR(std::int32_t loadCase, std::string_view kind, std::string_view option, std::int32_t capacity,
            std::span<float> values, std::int32_t& count, std::int32_t& status);

// Displacement extremes over every node of the results file (14 values). Status 0 done, 1
// capacity below 14 (the first values are delivered), -1 a node could not be read, -2 no node
// records.
void XTRDIS(std::int32_t loadCase, std::int32_t capacity, std::span<float> minimum, std::span<float> maximum,
            std::int32_t& count, std::int32_t& status);

// Force extremes over every member and check position (12 values); load case -99 walks the
// current load-case selection. Status 0 done, 1 capacity below 12, the selection status when
// the member walk cannot start, -1 the forces of a member could not be read.
void XTRFRC(std::int32_t& loadCase, std::int32_t capacity, std::span<float> minimum, std::span<float> maximum,
            std::int32_t& count, std::int32_t& status);

// Nothing is kept between calls (the fields are looked up on each, the cache is table XTR): a new
// model needs no reset; kept for the callers that reset every module.
void ResetDisplayShape();

}  // namespace kalbro::frame
