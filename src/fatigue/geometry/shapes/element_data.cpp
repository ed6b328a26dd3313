/*
 * Derives element and curve data from its arguments alone and keeps no state between calls. The
 * interpolation for curved shells feeds the element-point thicknesses, and the scale taken from
 * Young's modulus is the kind of factor the SN-curve conversion expects. The rest blends tapered
 * sections, reports failed calls and maps element points to nodes.
 */
#include "fatigue/geometry/shapes/element_data.h"

#include <algorithm>
#include <cmath>

#include "fatigue/geometry/elements/element_catalogue.h"
#include "fatigue/geometry/shapes/shape_functions.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::fatigue {

void KBTHIP(int32_t type, int32_t& mode, std::span<const float> nodal, std::span<float> points) {
    // The mode is normalised before the size tests, so it changes even when short spans or another
    // type leave the points unwritten.
    if (mode != 2) mode = 1;
    if (type == 28) {
        if (nodal.size() < 8 || points.size() < 8) return;
        constexpr double a = 0.5773502691896258;
        const double pts[4][2] = {{a, a}, {-a, a}, {a, -a}, {-a, -a}};
        const int corner_nodes[4] = {1, 3, 5, 7};
        // SHPQ08 is called with the corners as k 1 to 4 and the midside nodes as 5 to 8, so
        // function 5 takes the value of node 2.
        const int all_nodes[8] = {1, 3, 5, 7, 2, 4, 6, 8};
        for (std::size_t p = 0; p < 4; ++p) {
            double v = 0.0;
            if (mode == 1) {
                for (int k = 1; k <= 4; ++k)
                    v += SHPQ04(pts[p][0], pts[p][1], k) * nodal[static_cast<std::size_t>(corner_nodes[k - 1] - 1)];
            } else {
                for (int k = 1; k <= 8; ++k)
                    v += SHPQ08(pts[p][0], pts[p][1], k) * nodal[static_cast<std::size_t>(all_nodes[k - 1] - 1)];
            }
            points[p] = static_cast<float>(v);
            points[p + 4] = static_cast<float>(v);
        }
    } else if (type == 26) {
        if (nodal.size() < 6 || points.size() < 6) return;
        const double l[3][3] = {{2.0 / 3, 1.0 / 6, 1.0 / 6}, {1.0 / 6, 2.0 / 3, 1.0 / 6}, {1.0 / 6, 1.0 / 6, 2.0 / 3}};
        for (std::size_t p = 0; p < 3; ++p) {
            const double l1 = l[p][0], l2 = l[p][1], l3 = l[p][2];
            double v;
            if (mode == 1) {
                v = l1 * nodal[0] + l2 * nodal[1] + l3 * nodal[2];
            } else {
                // Midside values sit behind the corners. At point 1 the weights are 2/9, -1/9,
                // -1/9, 4/9, 1/9 and 4/9: they sum to 1, but the negative ones can carry the
                // result outside the nodal range.
                v = l1 * (2 * l1 - 1) * nodal[0] + l2 * (2 * l2 - 1) * nodal[1] + l3 * (2 * l3 - 1) * nodal[2] +
                    4 * l1 * l2 * nodal[3] + 4 * l2 * l3 * nodal[4] + 4 * l3 * l1 * nodal[5];
            }
            points[p] = static_cast<float>(v);
            points[p + 3] = static_cast<float>(v);
        }
    }
}

bool ElementPointThicknesses(int32_t type, int32_t geometry_numbers, int32_t nodes, std::span<const float> nodal,
                             std::span<float, 10> points, float& average) {
    average = 0.0f;
    if (nodes < 1 || static_cast<int32_t>(nodal.size()) < nodes) return false;
    bool varying = false;
    float sum = 0.0f;
    for (int32_t i = 0; i < nodes; ++i) {
        const float t = geometry_numbers == nodes ? nodal[static_cast<std::size_t>(i)] : nodal[0];
        sum += t;
        if (t != nodal[0]) varying = true;
    }
    // Formed before the type and count tests, so a solid gets its average along with the false
    // return.
    average = sum / static_cast<float>(nodes);
    const bool shell = IsShellType(type);
    if (!shell) return false;
    if (geometry_numbers == 1 || (geometry_numbers == nodes && !varying)) {
        std::fill(points.begin(), points.end(), nodal[0]);
        return true;
    }
    if (geometry_numbers != nodes) return false;
    // Nodes 1 to 4 go to points 1, 2, 5 and 4, and again five places on. Thicknesses 10, 12, 14,
    // 16 put 14 at points 5 and 10, and the average 13 at the centres 3 and 8.
    if (type == 24) {
        const int place[4][2] = {{1, 6}, {2, 7}, {5, 10}, {4, 9}};
        for (int n = 0; n < 4; ++n)
            for (int s = 0; s < 2; ++s)
                points[static_cast<std::size_t>(place[n][s] - 1)] = nodal[static_cast<std::size_t>(n)];
        points[2] = average;
        points[7] = average;
        return true;
    }
    if (type == 25) {
        const int place[3][2] = {{1, 5}, {2, 6}, {4, 8}};
        for (int n = 0; n < 3; ++n)
            for (int s = 0; s < 2; ++s)
                points[static_cast<std::size_t>(place[n][s] - 1)] = nodal[static_cast<std::size_t>(n)];
        points[2] = average;
        points[6] = average;
        return true;
    }
    int32_t mode = 2;
    std::array<float, 10> interpolated{};
    KBTHIP(type, mode, nodal, interpolated);
    std::copy(interpolated.begin(), interpolated.end(), points.begin());
    return true;
}

float LibraryCurveScale(float young_modulus, float units_third, float units_fourth) {
    // Only the sign of d matters. A third value near zero gives -1, which avoids the division and
    // turns the snapping on.
    const float d = units_third > 1e-9f ? units_fourth / (units_third * units_third) : -1.0f;
    float g = young_modulus / 2.1e11f;
    if (d <= 0.0f) {
        // E = 2.09e8 gives about 0.000995, within 1 % of 0.001, so 0.001 is returned; E = 2.07e11
        // gives about 0.986 and is returned unsnapped.
        if (std::fabs(g - 1.0f) <= 0.01f)
            g = 1.0f;
        else if (std::fabs(g / 100.0f - 1.0f) < 0.01f)
            g = 100.0f;
        else if (std::fabs(g / 1000.0f - 1.0f) < 0.01f)
            g = 1000.0f;
        else if (std::fabs(g / 0.001f - 1.0f) < 0.01f)
            g = 0.001f;
        else if (std::fabs(g / 0.01f - 1.0f) < 0.01f)
            g = 0.01f;
    }
    return g;
}

void ConvertLibraryCurve(float g, std::span<float, 10> p) {
    if (!(g > 0.0f)) return;
    // p[0] m1, p[1] S1, p[2] log N at S1, p[3] log a1, p[4] m2, p[5] S2, p[7] log a2,
    // p[8] m3, p[9] log a3.
    p[1] = g * p[1];
    // Cycle counts carry no stress unit, so log N stays and log a1 follows from the scaled S1: g =
    // 1e-6, S1 = 1e8, m1 = 3 and log N = 7 give S1 = 100 and log a1 = 7 + 3 * 2 = 13.
    p[3] = p[2] + p[0] * std::log10(p[1]);
    if (p[4] > 0.0f && p[1] > 0.0f) {
        p[5] = g * p[5];
        // Both branches must meet at S1: with m2 = 5 in that example log a2 = 13 + 2 * 2 = 17, and
        // 17 - 5 * 2 is again 7.
        p[7] = p[3] + (p[4] - p[0]) * std::log10(p[1]);
    }
    // The same joint at S2, so it needs S2 and log a2 already converted.
    if (p[8] > 0.0f && p[5] > 0.0f) p[9] = p[7] + (p[8] - p[4]) * std::log10(p[5]);
}

float TaperedGeometry(std::span<const float> lengths, int32_t segment, float u, std::span<const float> g1,
                      std::span<const float> g2, std::span<float> out) {
    const std::size_t n = std::min(g1.size(), out.size());
    // Copied before the tests so that each early return leaves the first section in out.
    std::copy(g1.begin(), g1.begin() + static_cast<std::ptrdiff_t>(n), out.begin());
    if (segment < 1 || static_cast<std::size_t>(segment) > lengths.size() || g2.empty()) return 0.0f;
    float total = 0.0f, before = 0.0f;
    for (std::size_t k = 0; k < lengths.size(); ++k) {
        total += lengths[k];
        if (static_cast<int32_t>(k) < segment - 1) before += lengths[k];
    }
    if (total <= 0.0f) return 0.0f;
    const float w = before / total;
    const float v = w + lengths[static_cast<std::size_t>(segment - 1)] / total;
    // Lengths 2, 3, 5 and segment 2 give w = 0.2 and v = 0.5, so u = 0.35 yields t = 0.5, the mean
    // of both sections. The width test keeps the divisor away from zero.
    if (u < w + 0.001f || u > v || v - w < 0.001f) return 0.0f;
    const float t = (u - w) / (v - w);
    for (std::size_t k = 0; k < n; ++k) {
        const float b = k < g2.size() ? g2[k] : 0.0f;
        out[k] = (1 - t) * g1[k] + t * b;
    }
    return t;
}

void KBCERR(int32_t code, std::string_view called, std::string_view caller, std::string_view operation,
            int32_t& status) {
    status = 0;
    if (code == 0) return;
    status = -1;
    using namespace kalbro::support;
    MSGPUT("Error occured during $$$$$$$$$$$$$$$$$$$$$$$$$:");
    MSGITX(operation);
    MSGUSE(3);
    MSGPUT("Routine $$$$$$$$$$$$$$, call to $$$$$$$$$$$$$$, IERR = $$$$$$$");
    // The sentence names the caller first, although called comes first in the parameter list, so
    // the order of these two calls matters.
    MSGITX(caller);
    MSGITX(called);
    MSGIIN(code);
    MSGUSE(3);
}

bool ElementPointNodes(int32_t type, int32_t tpri32_noj, std::array<int32_t, 10>& nodes, int32_t& count) {
    auto set = [&](std::initializer_list<int32_t> list) {
        nodes.fill(0);
        std::copy(list.begin(), list.end(), nodes.begin());
        count = static_cast<int32_t>(list.size());
        return true;
    };
    switch (type) {
        case 20:
            return set({1, 3, 7, 5, 13, 15, 19, 17});
        case 21:
            return set({3, 4, 2, 1, 7, 8, 6, 5});
        // Types 24, 25, 26 and 28 repeat their list because both sides share the nodes; the centre
        // points of 24 and 25 carry node 1.
        case 24:
            return set({1, 2, 1, 4, 3, 1, 2, 1, 4, 3});
        case 25:
            return set({1, 2, 1, 3, 1, 2, 1, 3});
        case 26:
            return set({1, 2, 3, 1, 2, 3});
        case 28:
            return set({1, 3, 7, 5, 1, 3, 7, 5});
        case 30:
            return set({1, 3, 1, 5, 10, 12, 10, 14});
        case 31:
            return set({1, 3, 5, 10});
        case 32:
            if (tpri32_noj == 3) return set({1, 2, 1, 3, 4, 5, 4, 6});
            if (tpri32_noj == 2) return set({1, 2, 3, 4, 5, 6});
            if (tpri32_noj == 1) return set({1, 4});
            return false;
        case 33:
            return set({1, 2, 3, 4});
        default:
            return false;
    }
}

}  // namespace kalbro::fatigue
