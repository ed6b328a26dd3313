// The fatigue check points of an element: the check-point kinds and sides, and the layout
// that picks the check points of a type, kind and side out of the element points.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::fatigue {

struct CheckPointKind {
    std::string_view kind;
    std::string_view description;
};

/// The values of "FATIGUE CHECK POINTS" with their descriptions.
inline constexpr std::array<CheckPointKind, 10> kCheckPointKinds = {{
    {"STRS-PNT", "At element stress points"},
    {"SURF-PNT", "At element surface points"},
    {"CORN-PNT", "At element corner points"},
    {"MID-PLAN", "At shell element middle plane points"},
    {"MEMBRANE", "At shell element middle plane, membrane stresses"},
    {"HOTSPOTS", "At user specified hotspots"},
    {"CENT-STRS", "At element centre stress points"},
    {"CENT-SURF", "At element centre surface points"},
    {"CENT-MIDP", "At element centroid point"},
    {"CENT-MEMB", "At element centroid point, membrane stresses"},
}};

/// The values of "FATIGUE CHECK SIDE".
inline constexpr std::array<std::string_view, 3> kCheckSides = {"BOTTOM", "TOP", "BOTH"};

/// True when the kind text holds "CENT-" anywhere.
bool IsCentreKind(std::string_view kind);

/// Check-point layout of an element type for a kind and side: the check face, the number of
/// element points, the number of check points and the list of element points (1-based, 8
/// entries) that the check points use.  A type outside the ten leaves all but the check
/// face (2) untouched.
void KBCPLY(std::string_view kind, int32_t type, int32_t& check_face, std::string_view side, int32_t& element_points,
            int32_t& check_points, std::span<int32_t, 8> list);

// The point numbers the usage-factor record reports for the check positions of a layout: the
// layout's list with the substitutions of the centre kinds.
struct PointSubstitution {
    std::string_view side;     // "" any side, else the side it applies to
    std::int32_t type;         // 0 any element type
    std::int32_t entry;        // entry of the list, from 1
    std::int32_t pointNumber;  // the point number put there
};
std::span<const PointSubstitution> PointSubstitutions();
void ReportedPointNumbers(std::string_view kind, std::string_view side, std::int32_t type,
                          std::span<std::int32_t, 8> list);

}  // namespace kalbro::fatigue
