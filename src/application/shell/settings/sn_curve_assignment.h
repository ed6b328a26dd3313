// ASSIGN FATIGUE-ELEMENT SN-CURVE: every check position of the selected elements gets the SN
// curve. An element's check-position record (MEM.FCK) may serve several elements, so it is
// copied with the new curve at every position; consecutive elements that shared a record share
// the copy, and the elements outside the selection keep the old record.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kalbro::application {

// Kept for the program run.
struct SnAssignmentState {
    // The old check-position record of the previous element handled (-1: none).
    std::int32_t previousOld = -1;
    // The position labels and the curve found by the last survey, the element name last read,
    // and whether the last walk covered at most one element.
    std::vector<std::string> labels;
    std::string curveFound;
    std::string name = std::string(8, ' ');
    bool singleWalk = false;
};
SnAssignmentState& TheSnAssignment();

// The callback of the SN Curve and SN Curve Sorted dialogs: openings and updates survey the
// selection, "+Fil" puts the position labels, "+Acc" assigns. Status 0 done, 1 refused.
void KBMSNC(std::span<char> action, int& status);

}  // namespace kalbro::application
