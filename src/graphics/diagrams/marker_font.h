// The built-in marker font: 25 stroke lists on a grid of 80 units across the marker (coordinates
// -40 to 39 about its centre), each point with its pen action, and the entries of the 90 marker
// codes (first shape x 100 + second shape; a shape is a stroke list + 25 x quarter turns).
#pragma once

#include <cstdint>
#include <span>

namespace kalbro::graphics::diagrams {

enum PenAction : std::int8_t { kContinue = 0, kEndOpen = 1, kEndClosed = 2 };

struct StrokePoint {
    std::int8_t x, y;
    PenAction action;
};

inline constexpr int kStrokeLists = 25;
inline constexpr int kMarkerCodes = 90;

std::span<const StrokePoint> StrokeList(std::int32_t list);
std::int32_t MarkerEntry(std::int32_t code);

}  // namespace kalbro::graphics::diagrams
