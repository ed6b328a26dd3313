// Services of the frame model shared by other subsystems: the segment of a member at given
// relative positions, the local axes of a two-node element from the results file, and the name
// of a member from its record.
#pragma once

#include <cstdint>
#include <span>

namespace kalbro::frame {

// The segment (from 1) of the member at each relative position (0 first end, 1 second end),
// from the segment lengths MEM.LEN of the current directory. A position in no segment (beyond
// either end, or not a number) gets 0, and so does every position of a member without stored
// lengths. Returns the number of stored segments. At most the smaller of count and the span
// sizes is handled.
std::int32_t GNMSEG(std::int32_t record, std::int32_t count, std::span<const float> positions,
                    std::span<std::int32_t> segments);

// Local axes of the element with that internal number from the current results file: 12 reals,
// the local x, y and z axes as unit vectors in global coordinates, then a zero translation. x
// runs from the first to the second node, z lies in the plane of x and the element's unit
// vector (GUNIVEC) on its side, y = z x x. Status 0 done; 1 fewer than two nodes, or the axes
// are degenerate; -1 a record is missing, damaged or too short, the element type is unknown,
// or the element has no transformation reference.
void GNELAX(std::int32_t element, std::span<float, 12> axes, std::int32_t& status);

// The name of a live, not deleted member, or blank. Class "B": only with a status value of 2 or
// more; class "C": only with a status value of 1 or of 3 or more; any other class: every member.
// Without a status field the status pair reads as (0, 0).
void GNMNAM(std::int32_t record, char statusClass, std::span<char> name);

}  // namespace kalbro::frame
