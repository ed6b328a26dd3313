// Pie graphs: every drawable Pie2D curve of the graph is one pie, its X vector the segment sizes
// and its Label vector the segment labels; the pies share the graph frame in a grid whose last,
// incomplete row is centred.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "graphics/diagrams/diagrams.h"
#include "graphics/drawing/drawing.h"
#include "graphics/drawing/drawing_state.h"
#include "graphics/drawing/graph_access.h"
#include "graphics/drawing/graph_record.h"
#include "graphics/drawing/graphs.h"
#include "graphics/drawing/pie_charts.h"
#include "graphics/kernel/routines.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::graphics::drawing {

namespace {

namespace dg = diagrams;

// Draws one pie of a graph per call, after placing it among the graph's other drawable pies.
// DWWPIE counts those pies in the graph record, checks and reads the segment data, and has
// PlacePie turn count and position into a cell, centre and radius. The diagram routines then
// receive the pie, its options and its segments, in that order. A graph has to be in the course of
// being drawn, and a pie with unusable data is reported and marked as not drawable.
constexpr std::int32_t kPieSegments = 30;
// The diagram level cannot share out a pie whose segment sizes add up to less than this.
constexpr float kSmallestPie = 1.0e-6F;

void PieNotDrawn(std::int32_t position, std::string_view legend) {
    support::MSGPUT("Pie number");
    support::MSGAIN(1, position);
    if (!support::TrimBlank(legend).empty()) {
        support::MSGADD(1, "with legend:");
        support::MSGADD(1, support::TrimBlank(legend));
    }
    support::MSGPUT("will not be drawn.");
    support::MSGUSE(2);
}

// Columns and rows of the grid of c pies.
std::array<std::int32_t, 2> Grid(std::int32_t c) {
    if (c <= 1) return {1, 1};
    if (c == 2) return {2, 1};
    if (c <= 4) return {2, 2};
    if (c <= 6) return {3, 2};
    if (c <= 9) return {3, 3};
    return {(c + 3) / 4, 4};
}

// How many cell widths pie i (0-based) of c moves right to centre an incomplete last row.
float Shift(std::int32_t c, std::int32_t i) {
    if ((c == 3 && i == 2) || (c == 5 && i > 2) || (c == 8 && i > 5) || (c == 11 && i > 8) || (c == 15 && i > 11)) {
        return 0.5F;
    }
    if ((c == 7 && i == 6) || (c == 10 && i > 8) || (c == 14 && i > 11)) return 1.0F;
    if (c == 13 && i == 12) return 1.5F;
    return 0.0F;
}

void Set(std::string_view option, std::int32_t integer, float real = 0.0F) {
    const std::int32_t integers[1] = {integer};
    const float reals[1] = {real};
    dg::PIESET(option, integers, reals);
}

}  // namespace

PiePlacement PlacePie(std::int32_t c, std::int32_t i, float left, float right, float top, float bottom) {
    const auto [columns, rows] = Grid(c);
    PiePlacement place;
    place.rows = rows;
    place.cellWidth = (right - left) / static_cast<float>(columns);
    place.cellHeight = (top - bottom) / static_cast<float>(rows);
    const std::int32_t column = i % columns;
    const std::int32_t row = i / columns;
    place.cellTop = top - static_cast<float>(row) * place.cellHeight;
    place.cellLeft = left + (static_cast<float>(column) + Shift(c, i)) * place.cellWidth;
    const float factor = 0.75F - 0.1F * static_cast<float>(std::min(columns - 1, 3));
    place.radius = 0.5F * std::min(place.cellWidth, place.cellHeight) * factor;
    place.x = place.cellLeft + place.cellWidth / 2.0F;
    // The centre is raised a little above the middle of the cell, which leaves more room below the
    // pie for its legend.
    place.y = place.cellTop - place.cellHeight / 2.0F + 0.5F * place.radius * (1.0F - factor);
    return place;
}

void DWWPIE(std::int32_t curveId, float left, float right, float top, float bottom, std::int32_t& status) {
    // The status is set ahead of each stage so that an early return carries it: 3 without a graph
    // being drawn, 2 for a curve that is not a drawable pie of it, 1 for refused data, 0 once
    // drawn.
    status = 3;
    GraphRecord* record = GraphBeingDrawn("DWWPIE");
    if (record == nullptr) return;
    DrawingState& module = Module();

    // The pies of the graph and this one's place among them.
    std::int32_t c = 0;
    std::int32_t i = -1;
    std::int32_t position = 0;
    GraphCurveSlot* slot = nullptr;
    // Runs to the end even after the pie is found, since the grid depends on the total c. Here i
    // is the place among the pies and position the place among all curves, which the messages use.
    for (std::int32_t k = 0; k < record->curveCount; ++k) {
        GraphCurveSlot& candidate = record->curves[static_cast<std::size_t>(k)];
        if (candidate.curveType != kCurvePie2D || !candidate.drawable) continue;
        if (candidate.curveId == curveId && slot == nullptr) {
            slot = &candidate;
            i = c;
            position = k + 1;
        }
        ++c;
    }
    const CurveTable& table = Graphs().curveTable;
    if (slot == nullptr || curveId < 1 || curveId >= table.nextCurveId) {
        status = 2;
        return;
    }
    const Curve& curve = table.curves[static_cast<std::size_t>(curveId - 1)];
    const std::string_view legend = support::TrimBlankRight(curve.legend);
    status = 1;
    auto refuse = [&](std::string_view first, std::string_view second) {
        support::MSGPUT(first);
        if (!second.empty()) support::MSGPUT(second);
        PieNotDrawn(position, legend);
        // The loop above skips such a slot, so on a later call this pie no longer takes up a cell.
        slot->drawable = false;
    };

    std::int32_t n = DWLDAT(curve.xId);
    const std::int32_t labelCount = curve.labelId >= 1 ? DWLDAT(curve.labelId) : 0;
    if (n == 0) {
        refuse("No pie segment sizes defined.", "");
        return;
    }
    // Having no labels at all is allowed. The comparison uses the full count, before the cut to
    // kPieSegments.
    if (labelCount > 0 && labelCount != n) {
        refuse("Number of pie segment labels does not match", "number of values");
        return;
    }
    if (n > kPieSegments) {
        support::MSGPUT("The number of segments in a pie cannot be larger");
        support::MSGPUT("than");
        support::MSGAIN(1, kPieSegments);
        support::MSGPUT("Only the first");
        support::MSGAIN(1, kPieSegments);
        support::MSGADD(1, "segments will be drawn");
        if (!legend.empty()) {
            support::MSGADD(1, "for pie:");
            support::MSGADD(1, support::TrimBlank(legend));
        }
        support::MSGUSE(1);
        n = kPieSegments;
    }
    std::vector<float> values(static_cast<std::size_t>(n));
    std::int32_t read = n;
    std::int32_t found = 0;
    DWGDAT(curve.xId, 1, read, values, found);
    // read goes in as the number wanted and is compared afterwards, so a short read is refused
    // too.
    if (found != 0 || read != n) {
        refuse("Cannot access pie segment values.", "");
        return;
    }
    float sum = 0.0F;
    // Sizes count by magnitude, so 3 and -3 add up to 6 and not to zero.
    for (float v : values) sum += std::fabs(v);
    // Written as a negated comparison so that a sum that is not a number is refused as well.
    if (!(sum >= kSmallestPie)) {
        refuse("The pie segment sizes add up to zero.", "");
        return;
    }
    // Filled with blanks first, so without a label vector the segments get empty labels.
    std::vector<std::string> labels(static_cast<std::size_t>(n), std::string(kGraphTextLength, ' '));
    if (labelCount > 0) {
        std::int32_t got = n;
        DWGTXT(curve.labelId, 1, got, labels, found, kGraphTextLength);
    }

    // The cell and the pie in it.
    if (const Display* display = SelectedDisplay(); display != nullptr && display->font > 0)
        kernel::CFONT(display->font);
    const float w = module.characterWidth;
    const float h = module.characterHeight;
    const PiePlacement place = PlacePie(c, i, left, right, top, bottom);
    const float cx = place.x;
    const float cy = place.y;
    const float radius = place.radius;
    const float y0 = place.cellTop;
    const float cellHeight = place.cellHeight;
    const std::int32_t rows = place.rows;
    dg::DEFPIE(cx, cy, radius);
    dg::PIEDEF(values, n);
    if (!legend.empty()) {
        kernel::COTIND(1);
        // Centred under the pie by half the text width. The line stands three character heights
        // below the pie, but not lower than the cell's bottom edge.
        kernel::LINE(cx - 0.5F * w * static_cast<float>(legend.size()),
                     std::max(cy - radius - 3.0F * h, y0 - cellHeight), 0);
        kernel::CHARC(legend);
    }

    // Options.
    Set("DEFAULT", 0);
    if (record->pieLabelsShown && record->pieValueLabels) {
        // At most one of DATA and PERCENT is switched on.
        Set("DATA", record->pieValuesAsPercent ? 0 : 1);
        Set("PERCENT", record->pieValuesAsPercent ? 1 : 0);
    } else {
        Set("PERCENT", 0);
        Set("DATA", 0);
    }
    Set("INSIDE", std::clamp(record->pieLabelPosition, 0, 2));
    Set("ROTATE", std::clamp(record->pieLabelOrientation, 0, 1));
    Set("OUTLINE", 1);
    Set("FRAMECOL", 1);
    Set("TEXTCOL", 1);

    // The segments.
    std::int32_t fill = slot->fill;
    // A negative fill means no choice was made: colour drawings then fill the segments, monochrome
    // ones use style 0.
    if (fill < 0) fill = module.colourMode ? 2 : 0;
    const std::string_view exploded = support::TrimBlank(record->pieExplodedSegment);
    std::vector<std::string_view> names;
    // The views point into labels, which must not change while names is in use.
    for (const std::string& label : labels) names.push_back(support::TrimBlankRight(label));
    // Matched against the labels even when these are not shown. The result counts from 1, so 0
    // fits no segment.
    const int explodedIndex =
        exploded.empty() ? 0 : support::TXABBR(exploded, std::span<const std::string_view>(names), static_cast<int>(n));
    for (std::int32_t j = 1; j <= n; ++j) {
        // Set for each segment, so that the offset does not carry over to the next. It shrinks
        // with the grid: 0.04 with one row, 0.01 with four.
        Set("EXPLODE", j == explodedIndex ? 1 : 0, j == explodedIndex ? 0.04F / static_cast<float>(rows) : 0.0F);
        kernel::COTIND(DWWGCO(-j, -1));
        const std::string_view label =
            record->pieLabelsShown ? names[static_cast<std::size_t>(j - 1)] : std::string_view();
        if (fill == 0) {
            dg::HACSEG(j, label, -1.0F);
        } else if (fill == 1) {
            // Neighbours differ in two ways: HACREP gets 1 and 0 in turn, and the last value for
            // HACSEG rises by 15, as in 30, 45, 60.
            dg::HACREP(1, 0.0F, j % 2, 0.0F);
            dg::HACSEG(j, label, 30.0F + 15.0F * static_cast<float>(j - 1));
        } else {
            dg::FILSEG(j, label, 1);
        }
    }
    // Leaves colour 1 set, and not that of the last segment, for whatever is drawn next.
    kernel::COTIND(1);
    status = 0;
}

}  // namespace kalbro::graphics::drawing
