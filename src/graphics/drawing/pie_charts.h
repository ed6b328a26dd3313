// The place of one pie in the grid that the pies of a graph share.
#pragma once

#include <cstdint>

namespace kalbro::graphics::drawing {

struct PiePlacement {
    float x = 0.0F;  // centre
    float y = 0.0F;
    float radius = 0.0F;
    float cellLeft = 0.0F;  // the pie's cell: left edge (centring shift included), top, width, height
    float cellTop = 0.0F;
    float cellWidth = 0.0F;
    float cellHeight = 0.0F;
    std::int32_t rows = 1;
};

// Pie i (0-based) of c in the frame: columns x rows by c (1, 2 x 1, 2 x 2 up to 4, 3 x 2 up to 6,
// 3 x 3 up to 9, then 4 rows), an incomplete last row centred.
PiePlacement PlacePie(std::int32_t c, std::int32_t i, float left, float right, float top, float bottom);

}  // namespace kalbro::graphics::drawing
