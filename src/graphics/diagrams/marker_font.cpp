// The marker font as data: stroke lists first, then the code entries.
#include "graphics/diagrams/marker_font.h"

#include <array>

namespace kalbro::graphics::diagrams {

namespace {

// Each list below ends in O or Z, so no stroke is left open at its last point; an O partway
// through a list separates two strokes.
constexpr PenAction C = kContinue, O = kEndOpen, Z = kEndClosed;

// clang-format off
constexpr StrokePoint kSquare[] = {{-20, -20, C}, {-20, 20, C}, {20, 20, C}, {20, -20, Z}};
constexpr StrokePoint kTriangle[] = {{-34, -20, C}, {34, -20, C}, {0, 40, Z}};
constexpr StrokePoint kPlus[] = {{-30, 0, C}, {30, 0, O}, {0, -30, C}, {0, 30, O}};
constexpr StrokePoint kCross[] = {{-25, -25, C}, {25, 25, O}, {-25, 25, C}, {25, -25, O}};
constexpr StrokePoint kDiamond[] = {{0, -30, C}, {30, 0, C}, {0, 30, C}, {-30, 0, Z}};
// A regular octagon stands for the circle: its corners lie about 31.4 from the centre, and 12 / 29
// is close to the tangent of 22.5 degrees.
constexpr StrokePoint kCircle[] = {{12, -29, C}, {29, -12, C}, {29, 12, C}, {12, 29, C},
                                   {-12, 29, C}, {-29, 12, C}, {-29, -12, C}, {-12, -29, Z}};
// The diagonals stop at 21 because 21 x 1.414 is about 30, which gives all four strokes the same
// length.
constexpr StrokePoint kAsterisk[] = {{-30, 0, C}, {30, 0, O}, {0, -30, C}, {0, 30, O},
                                     {-21, -21, C}, {21, 21, O}, {-21, 21, C}, {21, -21, O}};
constexpr StrokePoint kLargeSquare[] = {{-30, -30, C}, {-30, 30, C}, {30, 30, C}, {30, -30, Z}};
constexpr StrokePoint kDot[] = {{-5, -5, C}, {-5, 5, C}, {5, 5, C}, {5, -5, Z}};
constexpr StrokePoint kHexagon[] = {{15, -26, C}, {30, 0, C}, {15, 26, C}, {-15, 26, C}, {-30, 0, C}, {-15, -26, Z}};
constexpr StrokePoint kArrow[] = {{0, -30, C}, {0, 30, O}, {-15, 15, C}, {0, 30, C}, {15, 15, O}};
// The order of the corners matters: the second and the closing edge cross at the centre, and
// swapping the last two points would give a plain rectangle.
constexpr StrokePoint kHourglass[] = {{-25, -30, C}, {25, -30, C}, {-25, 30, C}, {25, 30, Z}};
constexpr StrokePoint kDash[] = {{-30, 0, C}, {30, 0, O}};
constexpr StrokePoint kBracket[] = {{-20, -30, C}, {-30, -30, C}, {-30, 30, C}, {-20, 30, O},
                                    {20, -30, C}, {30, -30, C}, {30, 30, C}, {20, 30, O}};
constexpr StrokePoint kPentagon[] = {{0, 30, C}, {29, 9, C}, {18, -24, C}, {-18, -24, C}, {-29, 9, Z}};
// Outer points at a radius of about 35 alternate with inner ones at 13 to 14.
constexpr StrokePoint kStar[] = {{0, 35, C}, {8, 11, C}, {33, 11, C}, {13, -4, C}, {21, -28, C},
                                 {0, -13, C}, {-21, -28, C}, {-13, -4, C}, {-33, 11, C}, {-8, 11, Z}};
constexpr StrokePoint kRectangle[] = {{-30, -15, C}, {-30, 15, C}, {30, 15, C}, {30, -15, Z}};
constexpr StrokePoint kCorner[] = {{-30, -30, C}, {30, -30, C}, {-30, 30, Z}};
// The centre is repeated because each arm is a stroke of its own; the arms are 30 long and 120
// degrees apart.
constexpr StrokePoint kFork[] = {{0, 0, C}, {0, -30, O}, {0, 0, C}, {-26, 15, O}, {0, 0, C}, {26, 15, O}};
constexpr StrokePoint kTee[] = {{-30, 30, C}, {30, 30, O}, {0, 30, C}, {0, -30, O}};
constexpr StrokePoint kFrame[] = {{-35, -35, C}, {-35, 35, C}, {35, 35, C}, {35, -35, Z}};
// Half of kTriangle, point by point; the small diamond and circle are halved from their larger
// forms in the same way.
constexpr StrokePoint kSmallTriangle[] = {{-17, -10, C}, {17, -10, C}, {0, 20, Z}};
constexpr StrokePoint kSmallDiamond[] = {{0, -15, C}, {15, 0, C}, {0, 15, C}, {-15, 0, Z}};
constexpr StrokePoint kSmallCircle[] = {{6, -14, C}, {14, -6, C}, {14, 6, C}, {6, 14, C},
                                        {-6, 14, C}, {-14, 6, C}, {-14, -6, C}, {-6, -14, Z}};
constexpr StrokePoint kBowtie[] = {{-30, -20, C}, {30, 20, C}, {30, -20, C}, {-30, 20, Z}};

// The position here is the list number that the entries use, so a new list may not be inserted
// between the others. Entry 702 is list 7 (kLargeSquare) with list 2 (kPlus), and shape 51 = 1 + 2
// x 25 is kTriangle after two quarter turns.
constexpr std::array<std::span<const StrokePoint>, kStrokeLists> kLists = {
    kSquare, kTriangle, kPlus, kCross, kDiamond, kCircle, kAsterisk, kLargeSquare, kDot, kHexagon,
    kArrow, kHourglass, kDash, kBracket, kPentagon, kStar, kRectangle, kCorner, kFork, kTee,
    kFrame, kSmallTriangle, kSmallDiamond, kSmallCircle, kBowtie};

// Codes 0-39 are outlines; 40-79 are codes 0-39 with their closed polygons filled; 80-89 are the
// large square, triangle, diamond, circle and pentagon filled, each with a plus and with a cross.
constexpr std::array<std::int16_t, kMarkerCodes> kEntries = {
    0, 1, 2, 3, 4, 5, 6, 51, 26, 76,
    7, 8, 9, 10, 60, 11, 36, 12, 37, 14,
    15, 16, 41, 17, 42, 67, 92, 18, 68, 19,
    20, 21, 71, 22, 23, 24, 49, 702, 703, 504,
    0, 1, 2, 3, 4, 5, 6, 51, 26, 76,
    7, 8, 9, 10, 60, 11, 36, 12, 37, 14,
    15, 16, 41, 17, 42, 67, 92, 18, 68, 19,
    20, 21, 71, 22, 23, 24, 49, 702, 703, 504,
    702, 703, 102, 103, 402, 403, 502, 503, 1402, 1403};
// clang-format on

}  // namespace

// A number out of range gives the square, so the result is not empty. The span refers to constant
// data and stays valid for the whole run.
std::span<const StrokePoint> StrokeList(std::int32_t list) {
    return list >= 0 && list < kStrokeLists ? kLists[static_cast<std::size_t>(list)] : kLists[0];
}

// Codes 3 and 43 both give entry 3, so the entry does not tell an outline from a filled marker;
// that has to come from the code. A code out of range gives the entry of code 0.
std::int32_t MarkerEntry(std::int32_t code) {
    return code >= 0 && code < kMarkerCodes ? kEntries[static_cast<std::size_t>(code)] : 0;
}

}  // namespace kalbro::graphics::diagrams
