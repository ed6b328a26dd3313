/*
 * Picks the element points at which fatigue is checked, from a table with one row per element
 * type. KBCPLY copies the row's full point list, sets the count and face by kind, and for shells
 * narrows them by side. ReportedPointNumbers is a separate pass over a list the caller holds,
 * overwriting entries with the numbers to report for centre kinds. Both rely on IsCentreKind, so
 * they agree on which kinds those are.
 */
#include "fatigue/geometry/elements/check_point_layout.h"

#include <algorithm>

#include "support/text_handling.h"

namespace kalbro::fatigue {

namespace {

struct Layout {
    int32_t type;
    int32_t element_points;
    int32_t list_length;
    std::array<int32_t, 8> list;
    int32_t surface_count;
    int32_t centre_count;        // solids: the centre kinds but CENT-MIDP and CENT-MEMB
    int32_t centroid_count;      // solids: CENT-MIDP and CENT-MEMB
    std::array<int32_t, 4> top;  // shells: the side-2 points that start the list for TOP
    int32_t top_length;
};

// Zeros pad the fixed-size arrays and are not point numbers: only the first list_length or
// top_length entries are copied. A nonzero top_length is also what marks a row as a shell, here
// types 24, 25, 26 and 28.
constexpr std::array<Layout, 10> kLayouts = {{
    {20, 8, 8, {1, 2, 3, 4, 5, 6, 7, 8}, 8, 2, 1, {}, 0},
    {21, 8, 8, {1, 2, 3, 4, 5, 6, 7, 8}, 8, 2, 1, {}, 0},
    {24, 10, 8, {1, 2, 4, 5, 6, 7, 9, 10}, 8, 1, 1, {6, 7, 9, 10}, 4},
    {25, 8, 6, {1, 2, 4, 5, 6, 8, 0, 0}, 6, 1, 1, {5, 6, 8, 0}, 3},
    {26, 6, 6, {1, 2, 3, 4, 5, 6, 0, 0}, 6, 1, 1, {4, 5, 6, 0}, 3},
    {28, 8, 8, {1, 2, 3, 4, 5, 6, 7, 8}, 8, 1, 1, {5, 6, 7, 8}, 4},
    {30, 8, 6, {1, 2, 4, 5, 6, 8, 0, 0}, 6, 2, 1, {}, 0},
    {31, 4, 4, {1, 2, 3, 4, 0, 0, 0, 0}, 4, 1, 1, {}, 0},
    {32, 8, 6, {1, 2, 4, 5, 6, 8, 0, 0}, 6, 2, 1, {}, 0},
    {33, 4, 4, {1, 2, 3, 4, 0, 0, 0, 0}, 4, 1, 1, {}, 0},
}};

}  // namespace

bool IsCentreKind(std::string_view kind) { return kind.find("CENT-") != std::string_view::npos; }

void KBCPLY(std::string_view kind, int32_t type, int32_t& check_face, std::string_view side, int32_t& element_points,
            int32_t& check_points, std::span<int32_t, 8> list) {
    check_face = 2;
    const auto it = std::find_if(kLayouts.begin(), kLayouts.end(), [&](const Layout& l) { return l.type == type; });
    if (it == kLayouts.end()) return;
    const Layout& l = *it;
    element_points = l.element_points;
    for (int32_t i = 0; i < l.list_length; ++i) list[static_cast<std::size_t>(i)] = l.list[static_cast<std::size_t>(i)];
    const bool shell = l.top_length > 0;
    const bool centre = IsCentreKind(kind);
    if (centre) {
        if (shell) {
            check_points = support::SameText(side, "BOTH") ? 2 : 1;
        } else {
            const bool centroid = support::SameText(kind, "CENT-MIDP") || support::SameText(kind, "CENT-MEMB");
            check_points = centroid ? l.centroid_count : l.centre_count;
        }
    } else {
        check_points = l.surface_count;
    }
    if (type == 20) check_face = 6;
    if (type == 21) check_face = 1;
    if (type == 30 || type == 32) check_face = 5;
    // Only the surface points of shells are divided by side. Centre kinds of a shell leave here
    // with face 2 and the full list.
    if (!shell || centre) return;
    const int32_t half = l.surface_count / 2;
    // Tested before the side, so these kinds ignore it and use the first half of the list.
    if (support::SameText(kind, "MID-PLAN") || support::SameText(kind, "MEMBRANE")) {
        check_points = half;
        check_face = 2;
    } else if (support::SameText(side, "BOTTOM")) {
        check_points = half;
        check_face = 1;
    } else if (support::SameText(side, "TOP")) {
        check_points = half;
        check_face = 2;
        // Type 24 turns {1, 2, 4, 5, 6, 7, 9, 10} into {6, 7, 9, 10, 6, 7, 9, 10}; with
        // check_points 4 only the first four count.
        for (int32_t i = 0; i < l.top_length; ++i)
            list[static_cast<std::size_t>(i)] = l.top[static_cast<std::size_t>(i)];
    } else {
        check_points = l.surface_count;
        check_face = 2;
    }
}

namespace {

// The point-number substitutions of the centre kinds, applied in order.
constexpr PointSubstitution kSubstitutions[] = {
    {"", 0, 1, 3}, {"", 24, 2, 8}, {"", 25, 2, 7}, {"TOP", 24, 1, 8}, {"TOP", 25, 1, 7},
};

}  // namespace

std::span<const PointSubstitution> PointSubstitutions() { return kSubstitutions; }

void ReportedPointNumbers(std::string_view kind, std::string_view side, std::int32_t type,
                          std::span<std::int32_t, 8> list) {
    if (!IsCentreKind(kind)) return;
    const std::string_view s = support::TrimBlank(side);
    // Later rows overwrite earlier ones, so the TOP rows must stay last: type 24 with TOP gets 3
    // in entry 1, then 8 in entry 2, then 8 in entry 1.
    for (const PointSubstitution& r : kSubstitutions) {
        if (!r.side.empty() && r.side != s) continue;
        if (r.type != 0 && r.type != type) continue;
        list[static_cast<std::size_t>(r.entry - 1)] = r.pointNumber;
    }
}

}  // namespace kalbro::fatigue
