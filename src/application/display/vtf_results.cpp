/*
 * Turns the values of an element's check points into the value lines of the result blocks.
 * VtfNodeValues spreads check-point values over the element nodes for two sides, and KBVTFS writes
 * such node values in file order, or a single value per element, after a header that is written
 * once per block. For part damage, KBVTFR first replaces a position's value with the share of one
 * wave direction or sea state, cut from the work arrays and chosen by VtfPartValue. Block numbers,
 * the pending header and the scratch line count live in the export state.
 */
#include "application/display/vtf_results.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "application/display/vtf_file.h"
#include "fatigue/results/run_environment.h"
#include "fatigue/results/run_state.h"
#include "fatigue/results/work_arrays.h"
#include "support/messages/element_types.h"
#include "support/text_handling.h"

namespace kalbro::application {

float VtfWrittenValue(std::int32_t code, float value, float designLife, float upperLife) {
    if (code != 2) return value;
    // With a design life of 20, a usage factor of 0.5 gives 40, and an upper limit of 30 then cuts
    // it to 30. The floor on the factor also avoids a division by zero.
    float life = designLife / std::max(value, 1e-10f);
    if (upperLife > 0.0f) life = std::min(life, upperLife);
    return life;
}

void KBVTFS(std::span<const float> values, std::int32_t representative, float designLife, float upperLife,
            std::span<const float> firstSide, std::span<const float> secondSide, std::span<const std::int32_t> order,
            std::int32_t& status) {
    status = 0;
    VtfExportState& st = TheVtfExportState();
    const std::int32_t code = st.parameterCode;
    // With neither form of output chosen nothing is written, and a pending header stays pending.
    if (!st.perElement && !st.perNode) return;
    // Only output per node can have a second side; output per element goes to the main unit alone.
    const bool second = st.perNode && !st.perElement && st.scratchInUse;
    if (st.headerPending) {
        const std::string per(st.perElement ? "%PER_ELEMENT #" : "%PER_ELEMENT_NODE #");
        // The main unit takes the next number and the scratch unit the one after: from 4, the
        // first side becomes block 5 and the second 6. KBVTFG relies on this when it names the
        // first side as the block number less 1.
        ++st.resultBlock;
        VtfPutLine(st.vtfUnit, "*RESULTS " + std::to_string(st.resultBlock), status);
        VtfPutLine(st.vtfUnit, "%DIMENSION 1", status);
        VtfPutLine(st.vtfUnit, per + std::to_string(st.elementBlock), status);
        if (second) {
            ++st.resultBlock;
            VtfPutLine(st.scratchUnit, "*RESULTS " + std::to_string(st.resultBlock), status);
            VtfPutLine(st.scratchUnit, "%DIMENSION 1", status);
            VtfPutLine(st.scratchUnit, per + std::to_string(st.elementBlock), status);
            // The count restarts with the three header lines. KBVTFG copies back exactly this many
            // lines, so each line put on the scratch unit has to be counted.
            st.scratchLines = 3;
        }
        st.headerPending = false;
    }
    if (st.perElement) {
        // A representative below 1 is taken as 1, and one beyond the values gives 0, which for
        // code 2 is written as a long life and not as 0.
        const std::size_t r = static_cast<std::size_t>(std::max(representative, 1) - 1);
        const float v = r < values.size() ? values[r] : 0.0f;
        VtfPutLine(st.vtfUnit, VtfValueLine(VtfWrittenValue(code, v, designLife, upperLife), code), status);
        return;
    }
    auto at = [](std::span<const float> side, std::int32_t position) {
        // For a position of 0 the index wraps to a huge number, but the test on position below
        // comes first, so it is never used.
        const std::size_t p = static_cast<std::size_t>(position - 1);
        return position >= 1 && p < side.size() ? side[p] : 0.0f;
    };
    // The element's lines of a side go to the unit in one write.
    auto lines = [&](std::span<const float> side) {
        std::array<float, 20> written{};
        std::size_t n = 0;
        // The loop runs over file positions and order names the element node for each: side values
        // 10, 20, 30 with order 1, 3, 2 are written as 10, 30, 20.
        for (const std::int32_t position : order) {
            if (n == written.size()) break;
            written[n++] = VtfWrittenValue(code, at(side, position), designLife, upperLife);
        }
        return VtfValueLines(std::span<const float>(written.data(), n), code);
    };
    if (order.empty()) return;
    VtfPutLine(st.vtfUnit, lines(firstSide), status);
    if (!second) return;
    VtfPutLine(st.scratchUnit, lines(secondSide), status);
    // One line per entry of order, added to the three header lines: ten elements of 8 nodes bring
    // the count to 83.
    st.scratchLines += static_cast<std::int32_t>(order.size());
}

namespace {

// The same four type codes mark shells in KBVTFM; the two tests have to agree.
bool ShellType(std::int32_t type) { return type == 24 || type == 25 || type == 26 || type == 28; }
bool SolidType(std::int32_t type) {
    return type == 20 || type == 21 || type == 30 || type == 31 || type == 32 || type == 33;
}
// Types whose midside nodes are filled from the corners at the end of VtfNodeValues.
bool QuadraticType(std::int32_t type) { return type == 20 || type == 26 || type == 28 || type == 30 || type == 31; }

}  // namespace

std::int32_t VtfNodeValues(std::int32_t type, std::string_view kind, std::string_view side,
                           std::span<const std::int32_t> pointNodes, std::span<const float> v,
                           std::array<float, 20>& first, std::array<float, 20>& second) {
    first.fill(0.0f);
    second.fill(0.0f);
    if (!ShellType(type) && !SolidType(type)) return -1;
    const std::string_view k = support::TrimBlank(kind);
    const std::string_view s = support::TrimBlank(side);
    const bool centre = k.find("CENT-") != std::string_view::npos;
    const bool both = s == "BOTH";
    const std::int32_t points = static_cast<std::int32_t>(pointNodes.size());
    // Check-point numbers count from 1, and a number outside the values reads as 0.
    auto value = [&](std::int32_t j) {
        const std::size_t i = static_cast<std::size_t>(j - 1);
        return j >= 1 && i < v.size() ? v[i] : 0.0f;
    };
    auto node = [&](std::int32_t point) { return pointNodes[static_cast<std::size_t>(point - 1)]; };
    // Nodes outside 1..20 are dropped. When two points lie at the same node, the later one wins.
    auto put = [](std::array<float, 20>& to, std::int32_t at, float x) {
        if (at >= 1 && at <= 20) to[static_cast<std::size_t>(at - 1)] = x;
    };
    if (ShellType(type)) {
        // Points and values both hold the first side in their front half and the second side in
        // the back half, but the halves may differ in length because some points have no value.
        const std::int32_t h = points / 2;
        const std::int32_t g = static_cast<std::int32_t>(v.size()) / 2;
        // Cases with one set of values for both sides: the second side then repeats the first at
        // the same nodes.
        const bool sameBoth = k == "MID-PLAN" || k == "MEMBRANE" || s == "BOTTOM" || s == "TOP";
        std::int32_t j = 0;
        for (std::int32_t p = 1; p <= h; ++p) {
            // Point 3 of these types has no value of its own, so p moves on while j stays. With 10
            // points and 8 values, point 4 takes value 3 for the first side and value 4 + 3 = 7
            // for the second, at the node of point 9.
            if (p == 3 && (type == 24 || type == 25)) continue;
            ++j;
            const float a = centre ? value(1) : value(j);
            const float b = centre ? value(both ? 2 : 1) : (sameBoth ? value(j) : value(g + j));
            put(first, node(p), a);
            put(second, sameBoth ? node(p) : node(h + p), b);
        }
    } else {
        std::int32_t j = 0;
        for (std::int32_t p = 1; p <= points; ++p) {
            // Here too the skipped points use up no value: with 8 points, point 4 reads value 3
            // and point 8 reads value 6.
            if ((p == 3 || p == 7) && (type == 30 || (type == 32 && points == 8))) continue;
            ++j;
            // For a centre kind checked on both sides, the first half of the points takes value 1
            // and the second half value 2; otherwise all take value 1.
            const float x =
                centre ? value(both && p > points / 2 ? 2 : 1) : (type == 32 && points == 2 ? value(p) : value(j));
            const std::int32_t r = node(p);
            // Two points stand for three consecutive nodes each: a point at node 4 also fills
            // nodes 5 and 6.
            const std::int32_t spread = type == 32 && points == 2 ? 3 : 1;
            for (std::int32_t n = 0; n < spread; ++n) {
                // Solids have no separate sides, so both arrays get the same values.
                put(first, r + n, x);
                put(second, r + n, x);
            }
        }
    }
    // Has to follow the loops above, since it reads the corner values they stored. Corners of 4
    // and 6 give 5 at the node between them, replacing anything put there before.
    if (QuadraticType(type)) {
        std::int32_t sides = 0, ts = 0;
        support::ELTCNT(type, sides, ts);
        for (std::int32_t i = 1; ts == 0 && i <= sides; ++i) {
            std::array<std::int32_t, 3> edge{};
            std::int32_t count = 0, ls = 0;
            support::ELLINE(type, i, count, edge, ls);
            // Only an edge of three nodes has a midside node; it is the middle entry.
            if (ls != 0 || count != 3) continue;
            const auto [a, m, b] = edge;
            if (a < 1 || a > 20 || m < 1 || m > 20 || b < 1 || b > 20) continue;
            const auto ia = static_cast<std::size_t>(a - 1), im = static_cast<std::size_t>(m - 1),
                       ib = static_cast<std::size_t>(b - 1);
            first[im] = (first[ia] + first[ib]) / 2.0f;
            second[im] = (second[ia] + second[ib]) / 2.0f;
        }
    }
    return 0;
}

float VtfPartValue(const VtfPartSelection& selection, std::span<const float> directionDamage,
                   std::span<const float> directionCycles, std::span<const float> seaDamage,
                   std::span<const float> seaCycles, std::span<const float> directionStress, float current) {
    const std::int32_t code = selection.code;
    double total = 0.0;
    for (const float d : directionDamage) total += d;
    const bool fraction = code == 12;
    // Tested before the selection, so an undamaged position gives 0 even when nothing is selected,
    // and the divisor below is never 0.
    if (fraction && total == 0.0) return 0.0f;
    const float divisor = fraction ? static_cast<float>(total) : 1.0f;
    auto pick = [](std::span<const float> w, std::int32_t i, bool& found) {
        const std::size_t at = static_cast<std::size_t>(i - 1);
        found = i >= 1 && at < w.size();
        return found ? w[at] : 0.0f;
    };
    bool found = false;
    if (selection.perDirection) {
        // Stays empty for a code without values per direction, so pick finds nothing and the
        // current value is returned.
        std::span<const float> w;
        if (code == 11 || code == 12) w = directionDamage;
        if (code == 13) w = directionCycles;
        if (code == 17) w = directionStress;
        const float x = pick(w, selection.direction, found);
        return found ? x / divisor : current;
    }
    if (!selection.perSeaState) return current;
    std::span<const float> w;
    if (code == 11 || code == 12) w = seaDamage;
    if (code == 13) w = seaCycles;
    // Without common statistics the sea state number runs through the whole list, over all
    // directions.
    if (!selection.oneStatisticsForAll) {
        const float x = pick(w, selection.seaState, found);
        return found ? x / divisor : current;
    }
    const std::int32_t m = static_cast<std::int32_t>(directionDamage.size());
    if (m < 1) return current;
    // The list holds the sea states direction by direction. With 12 values and 3 directions there
    // are 4 each, and sea state 2 adds values 2, 6 and 10.
    const std::int32_t perDirection = static_cast<std::int32_t>(w.size()) / m;
    if (selection.seaState < 1 || selection.seaState > perDirection) return current;
    float sum = 0.0f;
    for (std::int32_t d = 0; d < m; ++d) sum += pick(w, selection.seaState + d * perDirection, found) / divisor;
    return sum;
}

std::vector<float> VtfDirectionStress(std::int32_t p, std::int32_t frequency, std::int32_t directions) {
    std::vector<float> stress(static_cast<std::size_t>(std::max(directions, 0)), 0.0f);
    // The fatigue stress of the element's positions per frequency and wave direction (all the
    // environment's directions); the run's directions are those with a probability.
    const fatigue::WorkArray table = fatigue::WorkArray::SPMResults;
    if (!fatigue::WorkArrayAllocated(table)) return stress;
    const std::vector<float>& sp = fatigue::RealWork(table);
    const auto e = fatigue::WorkExtents(table);
    const std::vector<std::int32_t>& runDirections = fatigue::TheRunEnvironment().runDirections;
    const std::int64_t f = frequency - 1, at0 = p - 1;
    if (f < 0 || f >= e[0] || at0 < 0 || at0 >= e[2]) return stress;
    for (std::size_t r = 0; r < stress.size() && r < runDirections.size(); ++r) {
        // The run's directions are a selection, so the entry gives the direction's number in the
        // full table; using r itself would read another direction's stress.
        const std::int64_t d = runDirections[r] - 1;
        if (d < 0 || d >= e[1]) continue;
        // Frequency runs fastest, then direction, then position. With 10 frequencies and 4
        // directions, frequency 3, direction 2 and position 2 give 2 + 10 * (1 + 4) = 52.
        const std::int64_t at = f + e[0] * (d + e[1] * at0);
        if (at < static_cast<std::int64_t>(sp.size())) stress[r] = sp[static_cast<std::size_t>(at)];
    }
    return stress;
}

void KBVTFR(std::int32_t p, std::span<float> values) {
    const VtfExportState& st = TheVtfExportState();
    if (!st.exportOn || !st.perNode || !st.partDamage || p < 1) return;
    const std::size_t at = static_cast<std::size_t>(p - 1);
    if (at >= values.size()) return;
    // Column p of an array of one column per position.
    auto column = [p](fatigue::WorkArray array) -> std::span<const float> {
        if (!fatigue::WorkArrayAllocated(array)) return {};
        const std::vector<float>& data = fatigue::RealWork(array);
        const std::int64_t rows = fatigue::WorkExtents(array)[0];
        const std::int64_t from = rows * (p - 1);
        // A column that does not lie wholly in the data counts as absent; with 6 rows, column 3
        // covers elements 12 to 17 and needs 18 stored.
        if (rows <= 0 || from + rows > static_cast<std::int64_t>(data.size())) return {};
        return std::span<const float>(data).subspan(static_cast<std::size_t>(from), static_cast<std::size_t>(rows));
    };
    VtfPartSelection selection;
    selection.code = st.parameterCode;
    selection.perDirection = st.perDirection;
    selection.perSeaState = st.perSeaState;
    selection.oneStatisticsForAll = st.oneStatisticsForAll;
    selection.direction = st.selectedDirection;
    selection.seaState = st.selectedSeaState;
    const std::span<const float> directionDamage = column(fatigue::WorkArray::DirectionDamage);
    // Stresses are gathered only for code 17, the one code that reads them. The length of the
    // damage column gives the number of run directions.
    const std::vector<float> stress =
        st.parameterCode == 17
            ? VtfDirectionStress(p, st.selectedFrequency, static_cast<std::int32_t>(directionDamage.size()))
            : std::vector<float>{};
    // The value already in place is passed as the current one, so it must be set before this call:
    // it stays when the selection finds nothing.
    values[at] = VtfPartValue(selection, directionDamage, column(fatigue::WorkArray::DirectionCycles),
                              column(fatigue::WorkArray::PartDamages), column(fatigue::WorkArray::PartCycles), stress,
                              values[at]);
}

}  // namespace kalbro::application
