/*
 * Fills the positions and external node numbers of an element's points for one check-point kind.
 * CheckPointPositions finds the nodes behind the points, starts from node coordinates or
 * stress-point positions, and sends the latter through KBCOEX when surface points are wanted.
 * Mid-plane averaging and the step into the highest superelement come last and work in place, so
 * the order of the steps matters. A nonzero status can follow after some outputs have been
 * written, so they count only when the status is 0.
 */
#include "fatigue/geometry/check_point_positions.h"

#include <algorithm>
#include <vector>

#include "fatigue/geometry/elements/check_point_layout.h"
#include "fatigue/geometry/elements/element_catalogue.h"
#include "fatigue/geometry/shapes/element_data.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::fatigue {

int32_t KBCOEX(int32_t element, const ExtrapolationSetup& setup, std::string_view kind, int32_t check_face,
               std::span<float> positions) {
    const int32_t type = setup.type;
    // A known type with an invalid setup takes this path too, and gets the same message and -2
    // with the positions unchanged.
    if (ElementTypeFind(type) == nullptr || !setup.valid) {
        using namespace kalbro::support;
        MSGPUT("S/R KBCOEX: KALBRO DOES NOT SUPPORT ELEMENT TYPE");
        MSGPUT("ELEMENT NUMBER : $$$$$$");
        MSGIIN(element);
        MSGPUT("ELEMENT TYPE   : $$$$$$");
        MSGIIN(type);
        MSGPUT("ERROR FLAG     : $$$$$$");
        MSGIIN(-2);
        MSGUSE(2);
        return -2;
    }
    // The span is both source and destination, so the input is copied first; without the copy
    // KBXTHK would read values it had already replaced.
    std::vector<float> in(positions.begin(), positions.end()), work(positions.size());
    int32_t status = 0;
    if (support::SameText(kind, "SURF-PNT") && !IsTetrahedron(type)) {
        KBXTHK(type, 3, 0, check_face, setup.grid, setup.noi, setup.noj, setup.nok, setup.t, in, positions, status);
        return status;
    }
    // For shells the thickness step feeds the corner step through `work`. Other types, and
    // tetrahedra asked for surface points, go to the corner step with their positions as given.
    if (IsShellType(type)) {
        KBXTHK(type, 3, 0, check_face, setup.grid, setup.noi, setup.noj, setup.nok, setup.t, in, work, status);
    } else {
        work = in;
    }
    KBXCRN(type, 3, 0, setup.layers, setup.corner_count, setup.corners, setup.e, static_cast<int32_t>(work.size()),
           work, positions, status);
    return status;
}

int32_t CheckPointPositions(int32_t element, const ElementGeometry& g, const StressPointDefinition& d,
                            const ExtrapolationSetup& setup, std::string_view kind, int32_t check_face, float last_k,
                            bool highest, std::span<const float, 16> inverse, std::span<float> positions,
                            std::span<int32_t> node_numbers, std::array<int32_t, 10>& node_table, int32_t& count) {
    count = 0;
    if (!ElementPointNodes(g.type, d.noj, node_table, count)) return -2;
    const std::size_t nodes = g.x.size();
    // Three floats are needed per point: 8 points take 24 positions and 8 node numbers. The check
    // precedes the writes to both spans.
    if (static_cast<int32_t>(positions.size()) < 3 * count || static_cast<int32_t>(node_numbers.size()) < count ||
        g.y.size() != nodes || g.z.size() != nodes || g.external_nodes.size() < nodes)
        return -1;
    // Node numbers in the table count from 1, and the whole table is checked here because the next
    // loop indexes the coordinates with n - 1.
    for (int32_t k = 0; k < count; ++k) {
        const int32_t n = node_table[static_cast<std::size_t>(k)];
        if (n < 1 || static_cast<std::size_t>(n) > nodes) return -1;
    }
    const bool corner_kind = support::SameText(kind, "CORN-PNT");
    const bool flat = g.type == 24 || g.type == 25;
    std::vector<std::array<float, 3>> corner(static_cast<std::size_t>(count));
    for (int32_t k = 0; k < count; ++k) {
        const auto n = static_cast<std::size_t>(node_table[static_cast<std::size_t>(k)] - 1);
        node_numbers[static_cast<std::size_t>(k)] = g.external_nodes[n];
        corner[static_cast<std::size_t>(k)] = {static_cast<float>(g.x[n]), static_cast<float>(g.y[n]),
                                               static_cast<float>(g.z[n])};
        if (corner_kind && !flat)
            for (int c = 0; c < 3; ++c)
                positions[static_cast<std::size_t>(3 * k + c)] =
                    corner[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)];
    }
    // Corner points of solids are finished at this stage: the node coordinates written above are
    // their positions.
    if (!(corner_kind && g.family == 5)) {
        // The stress-point positions, by point number (all points, for the moves below).
        const int32_t all = std::max(count, d.stress_points);
        std::vector<float> pos(static_cast<std::size_t>(3 * all), 0.0f);
        // Points that the grid below does not name keep these starting values, which are the node
        // coordinates for corner points of types other than 24 and 25, and otherwise whatever the
        // caller passed in.
        for (int32_t k = 0; k < 3 * count; ++k)
            pos[static_cast<std::size_t>(k)] = positions[static_cast<std::size_t>(k)];
        for (std::size_t gpos = 0; gpos < d.grid.size(); ++gpos) {
            const int32_t p = d.grid[gpos];
            // Grid entries outside 1 to `all` name no point and are skipped. If a point number
            // occurs twice, the later entry wins.
            if (p < 1 || p > all) continue;
            for (int c = 0; c < 3; ++c)
                pos[static_cast<std::size_t>(3 * (p - 1) + c)] = d.positions[gpos][static_cast<std::size_t>(c)];
        }
        if (!flat) {
            if (corner_kind && (g.type == 26 || g.type == 28)) {
                // last_k is the divisor below, so a zero ends the call here. Node numbers and
                // corner coordinates have been written by then.
                if (last_k == 0.0f) return -1;
                const int32_t half = count / 2;
                for (int32_t k = 0; k < half; ++k) {
                    for (int c = 0; c < 3; ++c) {
                        const auto a = static_cast<std::size_t>(3 * k + c),
                                   b = static_cast<std::size_t>(3 * (k + half) + c);
                        // Points k and k + half are the two ends of one line through the
                        // thickness. Half their distance, scaled from last_k out to 1, is laid off
                        // on both sides of the nodes. With z of -0.5 and 0.5 and last_k 0.5, v is
                        // 1, so nodes at z = 0 give -1 and 1.
                        const float v = (pos[b] - pos[a]) * 0.5f / last_k;
                        pos[a] = corner[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] - v;
                        pos[b] = corner[static_cast<std::size_t>(k + half)][static_cast<std::size_t>(c)] + v;
                    }
                }
            } else if (support::SameText(kind, "SURF-PNT") && !IsTetrahedron(g.type)) {
                // The extrapolation gets all stress points, not just the first `count`, because
                // the moved values may depend on the others. A failure returns before `positions`
                // is overwritten from `pos`.
                const int32_t status = KBCOEX(element, setup, kind, check_face, pos);
                if (status != 0) return status;
            }
        }
        std::copy(pos.begin(), pos.begin() + 3 * count, positions.begin());
    }
    if (IsShellType(g.type) && (support::SameText(kind, "MID-PLAN") || support::SameText(kind, "MEMBRANE"))) {
        const int32_t half = count / 2;
        for (int32_t k = 0; k < half; ++k)
            for (int c = 0; c < 3; ++c) {
                const auto a = static_cast<std::size_t>(3 * k + c), b = static_cast<std::size_t>(3 * (k + half) + c);
                // Both points of a pair receive the mean, so z values of 2 and 4 both become 3.
                const float m = (positions[a] + positions[b]) / 2;
                positions[a] = positions[b] = m;
            }
    }
    if (highest) {
        for (int32_t k = 0; k < count; ++k) {
            // The point is copied before the product, since its coordinates are overwritten one by
            // one while the later rows still need the old ones. The fourth value 1 brings in the
            // translation: row 0 uses inverse[0], [4], [8] and [12].
            const float v[4] = {positions[static_cast<std::size_t>(3 * k)],
                                positions[static_cast<std::size_t>(3 * k + 1)],
                                positions[static_cast<std::size_t>(3 * k + 2)], 1.0f};
            for (std::size_t i = 0; i < 3; ++i) {
                float s = 0.0f;
                for (std::size_t j = 0; j < 4; ++j) s += inverse[i + 4 * j] * v[j];
                positions[static_cast<std::size_t>(3 * k) + i] = s;
            }
        }
    }
    return 0;
}

}  // namespace kalbro::fatigue
