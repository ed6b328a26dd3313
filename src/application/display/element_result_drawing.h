// One hotspot or one member element drawn into the display being drawn, with the labels and the
// edge colour the result display prepared for it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kalbro::application {

// A label of the result display: entry 1 the element (or hotspot) itself, entry k + 1 node k of
// the element or point k of the hotspot.
struct ResultLabel {
    std::string text = std::string(72, ' ');
    bool shown = false;
    float value = 0.0f;
    float usage = 0.0f;
    // The label's place among the labels of the display: the larger rank is placed first and is
    // never left out (the value, or for the fatigue life the value negated).
    float rank = 0.0f;
};
using ResultLabels = std::array<ResultLabel, 21>;

// The line style of an element's edges that tells its verdict where colours cannot: RED (fails)
// solid and thick, YELLOW (in the range) dashed, GREEN (passes) thin; any other colour none
// (line type 0). The line type is the kernel's (1 solid, 4 dashed), the width in tenths of the
// normal width.
inline constexpr std::int32_t kSolidLine = 1, kDashedLine = 4;
inline constexpr std::int32_t kThickTenths = 40, kNormalTenths = 10, kThinTenths = 5;
struct VerdictStyle {
    std::int32_t lineType = 0;
    std::int32_t widthTenths = 0;
};
VerdictStyle VerdictStyleOf(std::string_view colour);

// The hotspot of a HOT record: its two read-out lines, markers and labels. Status 0, -1 an
// illegal record address, -3 a drawing failure.
void DSPHOT(std::int32_t hotspotRecord, std::span<const bool, 2> labelOptions, bool nodeNumbers,
            const ResultLabels& labels, std::string_view colour, std::int32_t shapeCode, std::int32_t& status);

// The element of a member record with its labels in the colour. Mode 1 in every call. Status 0,
// -1 a member whose element cannot be read, -3 a drawing failure.
void KBPELE(std::int32_t memberRecord, std::int32_t mode, std::span<const bool, 2> labelOptions, bool nodeNumbers,
            const ResultLabels& labels, std::string_view colour, std::int32_t shapeCode, std::int32_t& status);

}  // namespace kalbro::application
