// Drawing a graph: the checks of its curves, the axis ranges, the layout of titles, axes, legend
// and plot texts on the display's viewport, and each curve as a polyline with markers, bars,
// a surface or contour lines. Pie graphs hand their curves to the pie drawing.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "graphics/diagrams/diagram_drawing.h"
#include "graphics/diagrams/diagram_state.h"
#include "graphics/diagrams/diagrams.h"
#include "graphics/diagrams/surface_state.h"
#include "graphics/drawing/drawing.h"
#include "graphics/drawing/drawing_state.h"
#include "graphics/drawing/graph_access.h"
#include "graphics/drawing/graph_record.h"
#include "graphics/drawing/graphs.h"
#include "graphics/kernel/routines.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::graphics::drawing {

namespace {

namespace dg = diagrams;
namespace kr = kernel;

// Largest number of X or Y values of a surface or contour grid: the regular matrix doubles it.
constexpr std::int32_t kGridValueLimit = 500;
// Largest number of contour levels a contour curve may ask for.
constexpr std::int32_t kContourLevelLimit = 1000;

// A blank axis word falls back to Z, and so does any word that does not begin with X or Y in
// either case, so a misspelt axis name is taken as Z without an error.
int AxisIndex(std::string_view axis) {
    const std::string_view word = support::TrimBlank(axis);
    const char c = word.empty() ? 'Z' : word.front();
    return (c == 'X' || c == 'x') ? 0 : (c == 'Y' || c == 'y') ? 1 : 2;
}

// The inverse of AxisIndex for 0 to 2. The letters go into messages and back into DWWRNG and
// DWWAXE, which turn them into the index again.
const char* AxisLetter(int axis) { return axis == 0 ? "X" : axis == 1 ? "Y" : "Z"; }

// Curve ids count from 1 and curve number k sits at index k - 1. The id nextCurveId has not been
// given out yet, so with nextCurveId = 4 the ids 1 to 3 are accepted and 0 and 4 give nullptr. The
// pointer leads into the shared table, not to a copy.
const Curve* CurveOf(std::int32_t curveId) {
    const CurveTable& table = Graphs().curveTable;
    if (curveId < 1 || curveId >= table.nextCurveId) return nullptr;
    return &table.curves[static_cast<std::size_t>(curveId - 1)];
}

// An unknown curve gives an empty legend, so callers can measure the result without checking the
// id first. The text is a view and must not outlive the curve's own string.
std::string_view LegendOf(std::int32_t curveId) {
    const Curve* curve = CurveOf(curveId);
    return curve == nullptr ? std::string_view() : support::TrimBlankRight(curve->legend);
}

// The closing lines that name a curve that is not drawn: "<lead> number" k, its legend when it
// has one, and "will not be drawn.".
void NotDrawn(std::string_view lead, std::int32_t position, std::int32_t curveId, int level) {
    // The caller has already put the reason into the message buffer. These lines are added below
    // it, and MSGUSE at the end issues the whole as one message.
    support::MSGPUT(std::string(lead) + " number");
    support::MSGAIN(1, position);
    const std::string_view legend = LegendOf(curveId);
    if (!support::TrimBlank(legend).empty()) {
        support::MSGADD(1, "with legend:");
        support::MSGADD(1, support::TrimBlank(legend));
    }
    support::MSGPUT("will not be drawn.");
    support::MSGUSE(level);
}

// All values of a real vector; empty when it is unknown.
std::vector<float> ValuesOf(std::int32_t id) {
    // A negative length is treated as 0 when the buffer is made. The status of DWGDAT then
    // decides: anything but 0 empties the vector, so callers test for missing data with empty() or
    // a size comparison.
    std::int32_t n = DWLDAT(id);
    std::vector<float> values(static_cast<std::size_t>(std::max(n, 0)));
    std::int32_t status = 0;
    DWGDAT(id, 1, n, values, status);
    values.resize(status == 0 ? static_cast<std::size_t>(n) : 0);
    return values;
}

// Kind of the stored vector with that id: 0 unknown, kRealVector or kTextVector.
std::int32_t VectorKind(std::int32_t id) {
    // This lets DWWRNG tell a text vector, which exists but has no numeric range, from an id that
    // is not stored at all.
    for (const DataVector& entry : Graphs().store.table) {
        if (entry.id == id) return entry.kind;
    }
    return 0;
}

// The slot of a curve in the selected graph, looked up without a state check; nullptr when none.
GraphCurveSlot* SlotInSelectedGraph(std::int32_t curveId) {
    // The selection has to be a graph before its slot number may index the graph records. The
    // result points into the record itself, so writing through it changes the graph.
    const DrawingState& module = Module();
    if (module.selectedType != kGraphType) return nullptr;
    GraphRecord& record = GraphRecordOf(module.selectedSlot);
    for (std::int32_t k = 0; k < record.curveCount; ++k) {
        if (record.curves[static_cast<std::size_t>(k)].curveId == curveId)
            return &record.curves[static_cast<std::size_t>(k)];
    }
    return nullptr;
}

// Any index other than 0 or 1 gives the Z vector, which matches the fallback of AxisIndex.
std::int32_t VectorId(const Curve& curve, int axis) {
    return axis == 0 ? curve.xId : axis == 1 ? curve.yId : curve.zId;
}

// Curves of these kinds pair each X value with one Y value. DWDGRA requires equal vector lengths
// for them and gives them, and no others, a legend.
bool IsXyGraph(std::int32_t kind) { return kind != kCurveSurface && kind != kCurveContour && kind != kCurvePie2D; }

// The edges of the axis frame and the height of the first title line, all in the coordinates of
// the display's window. DWDGRA recomputes them for each character size it tries.
struct Layout {
    float left = 0.0F, right = 0.0F, bottom = 0.0F, top = 0.0F;
    float titleStart = 0.0F;
};

}  // namespace

// n counts the values visited, not the elements spanned, and the walk also stops at the end of the
// span. With n = 3 and stride 2 on 5, 9, 2, 1, 4 it visits 5, 2 and 4 and returns 2. A stride
// below 1 counts as 1, and the 64-bit index cannot overflow when a large stride is added.
float DWVMIN(std::int32_t n, std::span<const float> values, std::int32_t stride) {
    if (n <= 0 || values.empty()) return 0.0F;
    stride = std::max(stride, 1);
    float lowest = values[0];
    for (std::int64_t i = 0, k = 0; k < n && i < static_cast<std::int64_t>(values.size()); ++k, i += stride) {
        lowest = std::min(lowest, values[static_cast<std::size_t>(i)]);
    }
    return lowest;
}

// Walks the values in the same way as DWVMIN. Empty input gives 0, which a caller cannot tell from
// a true maximum of 0, so the size has to be checked beforehand where that matters.
float DWVMAX(std::int32_t n, std::span<const float> values, std::int32_t stride) {
    if (n <= 0 || values.empty()) return 0.0F;
    stride = std::max(stride, 1);
    float highest = values[0];
    for (std::int64_t i = 0, k = 0; k < n && i < static_cast<std::int64_t>(values.size()); ++k, i += stride) {
        highest = std::max(highest, values[static_cast<std::size_t>(i)]);
    }
    return highest;
}

// Returns point numbers that count from 1. A curve with a line and more than 20 points gets five
// evenly spread markers: n = 100 gives 10, 30, 50, 70 and 90, and n = 21 gives 2, 6, 10, 14 and
// 18. Line type 0 draws no line, so there every point is marked, as the markers are all that shows
// the curve.
std::vector<std::int32_t> MarkedPoints(std::int32_t n, std::int32_t lineType) {
    std::vector<std::int32_t> points;
    if (n > 20 && lineType != 0) {
        for (std::int32_t j = 0; j < 5; ++j) points.push_back(std::max((n + 2 * n * j) / 10, 1));
    } else {
        for (std::int32_t i = 1; i <= n; ++i) points.push_back(i);
    }
    return points;
}

// A negative marker asks for a choice by the curve's position k, while 0 (no marker) and positive
// codes stay as they are. Position 4 gets code 2, and position 8 starts the order again with code
// 1. Positions below 1 count as 1.
void DWWMRK(std::int32_t k, std::int32_t& marker) {
    // DELTA, PLUS, SQUARE, NABLA, CROSS, DIAMOND, CIRCLE.
    static constexpr std::int32_t kOrder[7] = {1, 3, 5, 2, 4, 6, 7};
    if (marker < 0) marker = kOrder[(std::max(k, 1) - 1) % 7];
}

// Works like DWWMRK for line types: a negative type is replaced, and 0 stays and means no line.
void DWWLTY(std::int32_t k, std::int32_t& lineType) {
    // SOLID, DASHED, DOTTED, DASH-DOT.
    static constexpr std::int32_t kOrder[4] = {1, 4, 3, 5};
    if (lineType >= 0) return;
    // In colour mode every chosen line is solid, since DWDCUR already gives the curves colours by
    // position. Otherwise position 2 gets code 4, and position 5 starts again with code 1.
    lineType = Module().colourMode ? 1 : kOrder[(std::max(k, 1) - 1) % 4];
}

// Gives the range one curve needs on one axis, in plain values and not in logarithms. The status
// is 0 for a real vector, 1 for a text vector and 2 when the curve or the vector is unknown; with
// 1 and 2 the range stays 0 to 0.
void DWWRNG(std::string_view axis, std::int32_t curveId, float& lowest, float& highest, std::int32_t& status) {
    lowest = 0.0F;
    highest = 0.0F;
    const Curve* curve = CurveOf(curveId);
    const int a = AxisIndex(axis);
    const std::int32_t kind = curve == nullptr ? 0 : VectorKind(VectorId(*curve, a));
    if (kind != kRealVector) {
        status = kind == kTextVector ? 1 : 2;
        return;
    }
    status = 0;
    const std::vector<float> values = ValuesOf(VectorId(*curve, a));
    // A real vector without values is no error: the status is 0 and the range 0 to 0.
    if (values.empty()) return;
    // The curve type belongs to the graph's slot, not to the curve. A curve that is not in the
    // selected graph is measured as plain points.
    std::int32_t type = kCurvePoints;
    if (const GraphCurveSlot* slot = SlotInSelectedGraph(curveId)) type = slot->curveType;
    const std::size_t n = values.size();
    // The X range of a histogram has to hold the whole outer bars, not just their centres. Without
    // widths, X values 1, 2 and 4 give 1 - 0.5 = 0.5 and 4 + 1 = 5, which are the outer edges of
    // the bars DWDCUR draws. The first and last values are taken as the ends, so the X values are
    // expected in rising order.
    if (a == 0 && type == kCurveHistogram) {
        const std::vector<float> widths = curve->aId >= 1 ? ValuesOf(curve->aId) : std::vector<float>();
        if (widths.size() >= n) {
            lowest = values.front() - widths.front() / 2.0F;
            highest = values.back() + widths[n - 1] / 2.0F;
        } else if (n >= 2) {
            lowest = values[0] - (values[1] - values[0]) / 2.0F;
            highest = values[n - 1] + (values[n - 1] - values[n - 2]) / 2.0F;
        } else {
            lowest = highest = values[0];
        }
    } else {
        lowest = DWVMIN(static_cast<std::int32_t>(n), values, 1);
        highest = DWVMAX(static_cast<std::int32_t>(n), values, 1);
    }
    // Bars stand on the zero line, so the Y range must contain 0: values from 3 to 8 give 0 to 8,
    // and values from -5 to -2 give -5 to 0.
    if (a == 1 && (type == kCurveHistogram || type == kCurveBar2D || type == kCurveBar3D)) {
        lowest = std::min(lowest, 0.0F);
        highest = std::max(highest, 0.0F);
    }
}

// Joins the ranges of the drawable curves into the limits of one axis, or takes the fixed limits.
// On a logarithmic axis the limits are returned as exponents of ten. Status 1 holds until the last
// line, so each early return reports failure, and limits is written on success alone.
void DWWAXE(std::string_view axis, std::span<float, 2> limits, float& step, std::int32_t& status) {
    status = 1;
    GraphRecord* record = GraphBeingDrawn("DWWAXE");
    if (record == nullptr) return;
    const int a = AxisIndex(axis);
    const GraphAxis& target = record->axes[static_cast<std::size_t>(a)];
    float lower = 0.0F;
    float upper = 0.0F;
    bool noData = false;  // no curve gave a range: nothing to say about identical values
    // Fixed limits are used without looking at the curves. Values that do not suit a logarithmic
    // axis are therefore not noticed here, but by DWDCUR.
    if (target.fixedLimits) {
        lower = target.lower;
        upper = target.upper;
        step = target.step;
        if (target.logarithmic) {
            if (lower <= 0.0F || upper <= 0.0F) {
                support::MSGPUT("The fixed limits on the");
                support::MSGADD(1, AxisLetter(a));
                support::MSGADD(1, "axis are not");
                support::MSGPUT("both positive. Please change the limits or");
                support::MSGPUT("select a linear axis.");
                support::MSGUSE(2);
                return;
            }
            // Fixed limits of 1 and 1000 become 0 and 3, and a step of 1 is one decade. The step
            // stored for the axis is not used on a logarithmic axis.
            lower = std::log10(lower);
            upper = std::log10(upper);
            step = 1.0F;
        } else if (step <= 0.0F) {
            support::MSGPUT("The step between ticks on the");
            support::MSGADD(1, AxisLetter(a));
            support::MSGADD(1, "axis is not");
            support::MSGPUT("positive. A default value has been used.");
            support::MSGUSE(2);
            step = 0.1F * (upper - lower);
        }
    } else {
        bool any = false;
        for (std::int32_t k = 0; k < record->curveCount; ++k) {
            GraphCurveSlot& slot = record->curves[static_cast<std::size_t>(k)];
            // Curves that failed an earlier check must not widen the axis, since they will not be
            // drawn.
            if (!slot.drawable) continue;
            float low = 0.0F;
            float high = 0.0F;
            std::int32_t found = 0;
            DWWRNG(AxisLetter(a), slot.curveId, low, high, found);
            // DWDGRA has already checked the lengths of the vectors, so an id that cannot be found
            // at this point is treated as an internal error and ends the drawing.
            if (found == 2) {
                support::MSGPUT("Internal storage confusion. Cannot find ID");
                support::MSGPUT("for");
                support::MSGADD(1, AxisLetter(a));
                support::MSGADD(1, "vector in graph number");
                support::MSGAIN(1, k + 1);
                support::MSGUSE(5);
                return;
            }
            // The curve is dropped before its range is merged, so that the range of the remaining
            // curves stays positive and its logarithm can be taken. The cleared flag stays in the
            // graph's slot and also keeps the curve out of the following axes, the legend and the
            // drawing.
            if (target.logarithmic && low <= 0.0F) {
                support::MSGPUT("One or more values on the");
                support::MSGADD(1, AxisLetter(a));
                support::MSGADD(1, "axis is 0 or");
                support::MSGPUT("negative.");
                NotDrawn("Graph", k + 1, slot.curveId, 2);
                slot.drawable = false;
                continue;
            }
            // The first accepted curve sets the range. Comparing it with the initial zeros would
            // force 0 into the range, so that values from 5 to 8 would give 0 to 8.
            lower = any ? std::min(lower, low) : low;
            upper = any ? std::max(upper, high) : high;
            any = true;
        }
        noData = !any;
        // With no curve left the axis gets -1 to 1. The logarithm below is skipped in that case,
        // because it does not exist for -1.
        if (noData) {
            lower = -1.0F;
            upper = 1.0F;
        }
        if (target.logarithmic && any) {
            lower = std::log10(lower);
            upper = std::log10(upper);
            step = 1.0F;
        } else {
            step = 0.1F * (upper - lower);
        }
    }
    // An axis needs some extent, so a single value is spread: 4 gives 2 to 6, -4 gives -6 to -3,
    // and 0 gives -1 to 1. On a logarithmic axis the value is already an exponent, so data that
    // are all 100 give 2 and then the decades 1 to 3. Equal fixed limits come through here too.
    if (upper == lower && !noData) {
        const float v = lower;
        if (v > 0.0F) {
            lower = 0.5F * v;
            upper = 1.5F * v;
        } else if (v < 0.0F) {
            lower = 1.5F * v;
            upper = 0.75F * v;
        } else {
            lower = -1.0F;
            upper = 1.0F;
        }
        // An automatic logarithmic axis keeps its step of one decade, while the others get a tenth
        // of the new range, for example 0.4 for 2 to 6.
        if (!target.logarithmic || target.fixedLimits) step = 0.1F * (upper - lower);
        support::MSGPUT("The");
        support::MSGADD(1, AxisLetter(a));
        support::MSGADD(1, "values are all identical.");
        support::MSGPUT("Using axis limits: ");
        support::MSGARE(1, lower, "Pretty", 7);
        support::MSGARE(1, upper, "Pretty", 7);
        support::MSGUSE(1);
    }
    limits[0] = lower;
    limits[1] = upper;
    status = 0;
}

namespace {

// The legend anchor of the graph being drawn, placed by DWDGRA and used by DWDCUR.
struct LegendAnchor {
    // These values outlast a single call, because DWDCUR needs them after DWDGRA has placed the
    // legend. A height of 0 means that no layout has been made yet, and DWDCUR then uses the
    // current character height. Pie graphs leave the anchor unchanged.
    float x = 0.0F;
    float y = 0.0F;
    float h = 0.0F;  // the character height the layout was made with
};
LegendAnchor& Anchor() {
    static LegendAnchor anchor;
    return anchor;
}

// The LINE call with code 0 sets the point at which CHARC starts to write, so the two calls must
// stay together and in this order.
void WriteText(float x, float y, std::string_view text) {
    kr::LINE(x, y, 0);
    kr::CHARC(support::TrimBlankRight(text));
}

// Without a selected display, or with a font code of 0 or less, the current font stays in use.
void SelectDisplayFont() {
    if (const Display* display = SelectedDisplay(); display != nullptr && display->font > 0) kr::CFONT(display->font);
}

// DWDGRA uses level 1 when it starts to shrink the characters and level 2 when it gives up.
void ViewportTooSmall(std::string_view how, int level) {
    support::MSGPUT("Viewport is too small -");
    support::MSGADD(1, how);
    support::MSGUSE(level);
}

// The layout treats a length of 0 as no text: such titles and legends get no line and no room.
int TextLength(std::string_view text) { return support::TXTLEN(text); }

// The axis label codes of one axis by its label format code.
void LabelAxis(const GraphAxis& axis, std::int32_t number) {
    // Each format has two calls, one for linear and one for logarithmic axes. They take the axis
    // drawn last, so this must run between an axis call and the next one. The widths and decimals
    // of codes 1 and 2 are repeated in FirstLabelWidth and have to be changed in both places.
    switch (axis.labelFormat) {
        case 0:
            axis.logarithmic ? dg::AXXLAB() : dg::AXALAB();
            break;
        case 1:
            axis.logarithmic ? dg::AXGLAB(1, 8, 0) : dg::AXLAB(1, 8, 0);
            break;
        case 2:
            axis.logarithmic ? dg::AXGLAB(2, 8, 3) : dg::AXLAB(2, 8, 3);
            break;
        default:
            dg::AXANOT("LAST", number);
            axis.logarithmic ? dg::AXGLAB(3, 8, 1) : dg::AXLAB(3, 8, 1);
            if (!axis.logarithmic) dg::AXANOT("BOTH", number);
            break;
    }
}

// The width of the label the current axis gets at its first tick from LabelAxis; 0 when that
// tick gets none.
float FirstLabelWidth(const GraphAxis& axis) {
    // The current axis is the one drawn last, so the width has to be asked for right after the
    // AXIS call. Format codes above 2 give 0, since LabelAxis leaves out their first label.
    const dg::CurrentAxis& c = dg::Diagram().current;
    if (c.axis == 0 || c.count < 1 || axis.labelFormat > 2) return 0.0F;
    // These starting values repeat what LabelAxis passes for codes 1 and 2. For code 0 they are
    // replaced below by the format that NIGFMT or NICFMT works out from the tick range.
    std::int32_t kind = axis.labelFormat == 0 ? 0 : axis.labelFormat;
    std::int32_t width = 8;
    std::int32_t decimals = axis.labelFormat == 1 ? 0 : 3;
    const float last = static_cast<float>(c.count) * c.step + c.firstTick;
    float value = c.firstTick;
    if (axis.logarithmic) {
        if (kind == 0) dg::NIGFMT(c.firstTick, last, kind, width, decimals);
        // The tick of a logarithmic axis is an exponent. It is rounded to the nearest whole
        // number, halves away from zero, so 1.5 gives 2 and -1.5 gives -2, and the label value is
        // ten to that power.
        value = std::pow(10.0F, c.firstTick < 0.0F ? std::ceil(c.firstTick - 0.5F) : std::floor(c.firstTick + 0.5F));
    } else if (kind == 0) {
        dg::NICFMT(c.firstTick, last, c.step, kind, width, decimals);
    }
    float extent = 0.0F;
    std::int32_t lines = 0;
    // The extent is measured for the text the label would show and depends on the current
    // characters, so those must be the ones the labels are written with.
    kr::DATCXC(dg::GLBTXT(value, kind, width, decimals, 30), extent, lines);
    return extent;
}

}  // namespace

// Runs in a fixed order: check the data, find the axis ranges, fit the frame, define the axes,
// write the titles and the plot texts, draw the axes, then the curves and the legend box. Status 1
// stands for every early exit. A single curve that fails later does not change the final status of
// 0.
void DWDGRA(std::int32_t& status) {
    status = 1;
    GraphRecord* record = GraphBeingDrawn("DWDGRA");
    if (record == nullptr) return;
    DrawingState& module = Module();
    kr::COTIND(1);
    SelectDisplayFont();
    // The first curve decides the kind of the whole graph, and with it the number of axes, the
    // legend and the data checks. A graph without curves counts as a points graph and ends at the
    // check for drawable curves.
    const std::int32_t kind = record->curveCount > 0 ? record->curves[0].curveType : kCurvePoints;
    const bool xy = IsXyGraph(kind);
    const bool surface = kind == kCurveSurface;
    const bool pie = kind == kCurvePie2D;
    const bool adjust = record->adjust == 1;

    // The curves' data.
    for (std::int32_t k = 0; k < record->curveCount; ++k) {
        GraphCurveSlot& slot = record->curves[static_cast<std::size_t>(k)];
        const Curve* curve = CurveOf(slot.curveId);
        // An unknown curve counts as an empty X vector, so both cases give the same message.
        const std::int32_t nx = curve == nullptr ? 0 : DWLDAT(curve->xId);
        if (nx == 0) {
            support::MSGPUT("The length of the X vector is 0");
        } else if (xy && DWLDAT(curve->yId) != nx) {
            support::MSGPUT("The length of the X and Y vector is not");
            support::MSGPUT("the same");
        } else {
            // A curve that passes leaves the loop body here. What follows is reached only with a
            // reason already in the message buffer, which NotDrawn completes.
            continue;
        }
        NotDrawn("Graph", k + 1, slot.curveId, 2);
        // The routines here only clear this flag and do not set it again, so a curve dropped once
        // stays out of all later steps.
        slot.drawable = false;
    }

    // Axis ranges.
    std::array<std::array<float, 2>, 3> limits{};
    std::array<float, 3> steps{};
    if (!pie) {
        // A contour graph has an X and a Y axis only, as its Z values show up as contour levels.
        const int axes = surface ? 3 : 2;
        for (int a = 0; a < axes; ++a) {
            std::int32_t found = 0;
            DWWAXE(AxisLetter(a), limits[static_cast<std::size_t>(a)], steps[static_cast<std::size_t>(a)], found);
            // DWWAXE has already issued its message, so the drawing ends without another one.
            if (found == 1) return;
        }
    }
    // This test has to follow the axis ranges, because DWWAXE can drop further curves on
    // logarithmic axes.
    const bool anyDrawable = std::any_of(record->curves.begin(), record->curves.begin() + record->curveCount,
                                         [](const GraphCurveSlot& slot) { return slot.drawable; });
    if (!anyDrawable) {
        support::MSGPUT("There is no graph with legal data.");
        support::MSGPUT("No display has been performed.");
        support::MSGUSE(2);
        return;
    }

    // Legend and plot text sizes.
    // The viewport in the graph's own coordinates: the window, widened to the viewport's shape.
    const std::array<float, 6>& window = module.currentWindow;
    const float xl = window[0];
    const float xh = window[1];
    const float yl = window[2];
    const float yh = window[3];
    const bool legendTitle = TextLength(record->legendTitle) > 0;
    std::int32_t legendLines = 0;
    int longestLegend = 0;
    if (xy) {
        // The legend title takes a line of its own, so the count can be 1 even when no curve has a
        // legend.
        legendLines = legendTitle ? 1 : 0;
        for (std::int32_t k = 0; k < record->curveCount; ++k) {
            const GraphCurveSlot& slot = record->curves[static_cast<std::size_t>(k)];
            const int length = TextLength(LegendOf(slot.curveId));
            if (slot.drawable && length > 0) {
                ++legendLines;
                // Four characters are added to each legend text, so that the column is wider than
                // the text itself.
                longestLegend = std::max(longestLegend, length + 4);
            }
        }
    }
    int longestPlotText = 0;
    for (std::int32_t k = 0; k < record->plotTextCount; ++k) {
        longestPlotText = std::max(longestPlotText, TextLength(record->plotTexts[static_cast<std::size_t>(k)]));
    }

    // Title lines.
    std::vector<std::string_view> titles;
    int titleWidth = 0;
    for (const std::string& line : Graphs().globals.titleLines) {
        // Blank title lines are skipped and take no room. The stored titles are views into the
        // global title lines, which must not change until they have been written.
        if (TextLength(line) == 0) continue;
        titles.push_back(support::TrimBlankRight(line));
        titleWidth = std::max(titleWidth, TextLength(line));
    }
    const auto k = static_cast<float>(titles.size());

    // Legend position: 4 right, 3 below, 0 none.
    int position = record->legendPosition;
    // The value -1 asks for an automatic choice. Up to 7 legend lines and 8 plot texts go below
    // the frame, and more than that go to the right. A position given by the user is kept,
    // including 2, which puts the legend to the left of the frame.
    if (position == -1) {
        if (legendLines > 7 || record->plotTextCount > 8) {
            position = 4;
        } else if (legendLines > 0 || record->plotTextCount > 0) {
            position = 3;
        } else {
            position = 0;
        }
    }
    const bool xTitleBlank = TextLength(record->axes[0].title) == 0;
    const bool yTitleBlank = TextLength(record->axes[1].title) == 0;

    // The axis frame, shrinking the characters while it does not fit.
    const Display* display = SelectedDisplay();
    // The factor on entry is kept so that it can be put back if no size fits. After a successful
    // fit the shrunken factor stays in force.
    const float originalFactor = display != nullptr ? display->characterFactor : 1.0F;
    float factor = originalFactor;
    Layout layout;
    float w = 0.0F;
    float h = 0.0F;
    float t = 0.0F;
    float u = 0.0F;
    for (int shrinks = 0;; ++shrinks) {
        // Character width and height are read again on every pass, because DWSCHS has changed the
        // character size in between and all margins are multiples of them.
        w = module.characterWidth;
        h = module.characterHeight;
        t = std::max(static_cast<float>(TextLength(record->legendTitle)) * w, static_cast<float>(longestLegend) * w);
        u = static_cast<float>(longestPlotText) * w;
        layout.left = xl + 2.0F * h;
        if (!(adjust && yTitleBlank)) layout.left += 2.0F * h;
        layout.right = xh - 5.0F * w;
        // With adjust on, the margin follows the longest text. Otherwise it is a fixed 26
        // characters from the window's edge. With a character width of 0.01, a right edge of 1 and
        // a longest text of 0.12, the frame ends at 0.79 with adjust and at 0.74 without.
        if (position == 4) layout.right = adjust ? layout.right - std::max(t, u) - 4.0F * w : xh - 26.0F * w;
        if (position == 2) layout.left += adjust ? 4.0F * w + std::max(t, u) : 24.0F * w;
        layout.top = yh - 2.0F * h;
        layout.titleStart = layout.top - h;
        // The titles are written 1.25 times as large, so the room for them is scaled likewise: two
        // lines take 1.25 * 3.5 = 4.375 character heights.
        if (!titles.empty()) layout.top -= 1.25F * (k + 1.5F) * h;
        layout.bottom = (adjust && xTitleBlank) ? yl + 2.0F * h : yl + 3.0F * h;
        // A legend at the right narrows the x axis, so that its labels are slanted: the band under
        // the axis then takes their slanted extent before the axis title.
        if (position == 4 && !xTitleBlank) layout.bottom += 2.5F * h;
        // Below the frame the legend and the plot texts stand side by side, so the larger count
        // sets the height and not the sum. With adjust on, 5 legend lines and 3 plot texts take 7
        // character heights.
        if (position == 3) {
            layout.bottom +=
                adjust ? static_cast<float>(std::max(legendLines, record->plotTextCount) + 2) * h : 9.0F * h;
        }
        // The frame fits once it has a positive width and height.
        if (layout.right > layout.left && layout.top > layout.bottom) break;
        // Ten reductions by 0.8 bring the characters down to about 0.11 of their first size. If
        // that is still too large, the original size is restored before giving up.
        if (shrinks == 10) {
            ViewportTooSmall("adjustment of character size failed.", 2);
            DWSCHS("ABSOLUTE", originalFactor);
            return;
        }
        if (shrinks == 0) ViewportTooSmall("adjusting character size.", 1);
        factor *= 0.8F;
        DWSCHS("ABSOLUTE", factor);
    }
    // The frame has to be set before the axes are defined and drawn, first across (1) and then up
    // (2).
    dg::DEFPAG(layout.left, layout.right, 1);
    dg::DEFPAG(layout.bottom, layout.top, 2);

    // Axes.
    if (!pie) {
        const int axes = surface ? 3 : 2;
        for (int a = 0; a < axes; ++a) {
            const GraphAxis& axis = record->axes[static_cast<std::size_t>(a)];
            const auto& range = limits[static_cast<std::size_t>(a)];
            // Fixed limits are passed on together with their step. Automatic axes receive just the
            // two limits as if they were data, so the step from DWWAXE is not used for them. For
            // logarithmic axes the limits are already exponents.
            if (axis.fixedLimits) {
                dg::DEFAX(range[0], range[1], steps[static_cast<std::size_t>(a)], a + 1);
            } else if (axis.logarithmic) {
                dg::DEFAXX(range, 2, a + 1);
            } else {
                dg::DEFAXA(range, 2, a + 1);
            }
        }
    }
    if (surface) {
        const float xr = std::fabs(limits[0][1] - limits[0][0]);
        const float yr = std::fabs(limits[1][1] - limits[1][0]);
        const float zr = std::fabs(limits[2][1] - limits[2][0]);
        for (int a = 0; a < 3; ++a) {
            // The scales below divide by the Y and Z ranges, so a range of 0 must end the drawing
            // first.
            if (std::fabs(limits[static_cast<std::size_t>(a)][1] - limits[static_cast<std::size_t>(a)][0]) != 0.0F)
                continue;
            support::MSGPUT(std::string("Upper and lower bound on the ") + AxisLetter(a) + " axsis is the");
            support::MSGPUT("same point. Surface plot is therefore not");
            support::MSGPUT("possible");
            support::MSGUSE(1);
            return;
        }
        // x across, y in depth at the x range, z up at half of it.
        diagrams::VUSCA(xr / yr, 2);
        // With ranges of 10 in X, 5 in Y and 2 in Z the scales are 2 and 2.5. The box is then 10
        // across, 10 deep and 5 high, whatever the units of the data.
        diagrams::VUSCA(0.5F * xr / zr, 3);
        diagrams::VUAND(50.0F, 40.0F, 1.0F / (5.0F * std::sqrt(xr * xr + yr * yr + zr * zr)));
    }

    // Title lines.
    if (!titles.empty()) {
        DWSCHS("RELATIVE", 1.25F);
        // The width is read after the enlargement, since w still holds the smaller width of the
        // layout.
        const float wide = module.characterWidth;
        float y = layout.titleStart;
        for (std::string_view line : titles) {
            // The block is centred on 0.5 by its longest line and all lines share the same left
            // edge. A longest line of 40 characters of width 0.01 starts at 0.3.
            WriteText(0.5F - 0.5F * wide * static_cast<float>(titleWidth), y, line);
            y -= h;
        }
        // Back to the layout's characters: a relative factor of 1 would keep the enlarged ones
        // for the legend, the plot texts and the curves.
        DWSCHS("ABSOLUTE", factor);
    }

    if (!pie) {
        // Legend anchor, legend title and plot texts.
        LegendAnchor& anchor = Anchor();
        // Position 2 starts at the window's left edge. Position 3 starts below the frame, one line
        // lower when room is kept for an X axis title. All other positions start to the right of
        // the frame.
        if (position == 2) {
            anchor = {xl + 3.0F * w, layout.top - h};
        } else if (position == 3) {
            anchor = {xl + 3.0F * w, layout.bottom - 3.5F * h - ((adjust && xTitleBlank) ? 0.0F : h)};
        } else {
            anchor = {layout.right + 3.0F * w, layout.top - h};
        }
        // DWDCUR spaces the legend entries by this height, so they keep to the layout even if the
        // characters change later.
        anchor.h = h;
        if (legendTitle) WriteText(anchor.x, anchor.y, record->legendTitle);
        if (record->plotTextCount > 0) {
            float x = anchor.x;
            float y = anchor.y;
            // Below the frame the plot texts go to the right end, beside the legend. Otherwise
            // they go under it: 4 legend lines move them down by 5 * 1.1 = 5.5 character heights,
            // which clears the entries that DWDCUR sets 1.05 apart.
            if (position == 3) {
                x = xh - u - 3.0F * w;
            } else if (legendLines > 0) {
                y -= static_cast<float>(legendLines + 1) * 1.1F * h;
            }
            const auto count = static_cast<float>(record->plotTextCount);
            // The box leaves one character at each side and half a line under the last text. With
            // three texts the last stands 2 heights below the first, and the box ends at 2.5.
            dg::PLOREC(x - w, x + u + w, y - (count - 0.5F) * h, y + h, 1);
            for (std::int32_t line = 0; line < record->plotTextCount; ++line) {
                WriteText(x, y - static_cast<float>(line) * h, record->plotTexts[static_cast<std::size_t>(line)]);
            }
        }

        // Axes, labels, grids and titles.
        // A surface has its three axes on the edges of its box that face the viewer.
        kr::COTIND(1);
        DWSCHS("RELATIVE", 1.0F);
        // Both axes start at the frame's corner: the label of the Y axis there runs along the
        // axis, half of it below the X axis, and is left out when it would meet the X axis' first
        // label, which runs to the left of the corner.
        float firstX = 0.0F;
        for (int a = 0; a < (surface ? 3 : 2); ++a) {
            const GraphAxis& axis = record->axes[static_cast<std::size_t>(a)];
            surface ? dg::AXIS3(a + 1) : dg::AXIS(1, a + 1);
            const dg::CurrentAxis& current = dg::Diagram().current;
            // The first tick counts as standing at the corner when it is within a ten-thousandth
            // of the axis length. A surface has no such shared corner to test.
            const bool atCorner = !surface && std::fabs(current.firstDistance) <= 1.0e-4F * current.length;
            const float reach = 0.75F * h;  // from an axis to its labels: the ticks and a quarter line
            bool meet = false;
            if (a == 0 && atCorner) firstX = FirstLabelWidth(axis);
            // Both labels must be wider than twice the reach, 1.5 character heights, before the Y
            // label is left out. If the X axis has no tick at the corner, firstX is still 0 and
            // the Y label stays. This relies on the X axis being drawn first.
            if (a == 1 && atCorner && firstX > 2.0F * reach) meet = FirstLabelWidth(axis) > 2.0F * reach;
            if (meet) dg::AXANOT("LAST", 2);
            LabelAxis(axis, a + 1);
            // The setting for the Y axis is put back, so that the left-out label does not carry
            // over to axes drawn later.
            if (meet) dg::AXANOT("BOTH", 2);
            // The grid of a surface lies on the walls of its box and is drawn together with the
            // surface in DrawGridCurve.
            if (record->gridCode != 0 && !surface) {
                axis.logarithmic ? dg::AXGGRD(record->gridCode, 1) : dg::AXGRD(record->gridCode, 1);
            }
            // The title call names no axis and applies to the one just drawn, so it has to come
            // before the next axis.
            dg::AXTIT(support::TrimBlankRight(axis.title));
        }

        for (std::int32_t c = 0; c < record->curveCount; ++c) {
            const GraphCurveSlot& slot = record->curves[static_cast<std::size_t>(c)];
            if (!slot.drawable) continue;
            std::int32_t drawn = 0;
            // The result is not used: a curve that cannot be drawn has issued its own message, and
            // the others still follow.
            DWDCUR(slot.curveId, drawn);
        }
        if (legendLines > 0) {
            kr::COTIND(1);
            // The box uses the same spacing of 1.05 as the entries. With four lines the last entry
            // stands 3.15 heights below the anchor and the box ends at 3.675.
            dg::PLOREC(anchor.x - w, anchor.x + t + w, anchor.y - (static_cast<float>(legendLines) - 0.5F) * 1.05F * h,
                       anchor.y + h, 1);
        }
    } else {
        for (std::int32_t c = 0; c < record->curveCount; ++c) {
            const GraphCurveSlot& slot = record->curves[static_cast<std::size_t>(c)];
            if (!slot.drawable) continue;
            std::int32_t drawn = 0;
            // The top edge is passed before the bottom edge here, unlike the order of the fields
            // in Layout.
            DWWPIE(slot.curveId, layout.left, layout.right, layout.top, layout.bottom, drawn);
        }
    }
    status = 0;
}

namespace {

// The diagram level takes at most this many points in one polyline or marker call.
constexpr std::size_t kPointsPerCall = 10000;

// A polyline of any length, in pieces that share their end points.
void Polyline(std::span<const float> x, std::span<const float> y, std::int32_t lineCode) {
    // Each piece starts at the last point of the one before, since a gap would show in the line
    // otherwise. 25000 points give pieces starting at 0, 9999 and 19998 with 10000, 10000 and 5002
    // points. The loop condition prevents a last piece of one point, and fewer than two points
    // draw nothing.
    const std::size_t n = std::min(x.size(), y.size());
    for (std::size_t from = 0; from + 1 < n; from += kPointsPerCall - 1) {
        const std::size_t count = std::min(kPointsPerCall, n - from);
        dg::PLOTAB(x.subspan(from, count), y.subspan(from, count), static_cast<std::int32_t>(count), lineCode);
    }
}

// Unlike the pieces of a polyline these do not overlap, because a shared point would get its
// marker twice. 25000 points give 10000, 10000 and 5000.
void Markers(std::span<const float> x, std::span<const float> y, std::int32_t marker) {
    const std::size_t n = std::min(x.size(), y.size());
    for (std::size_t from = 0; from < n; from += kPointsPerCall) {
        const std::size_t count = std::min(kPointsPerCall, n - from);
        dg::PLOMAR(x.subspan(from, count), y.subspan(from, count), static_cast<std::int32_t>(count), marker);
    }
}

// The refusal of a surface or contour whose X or Y values span no range.
void SameBounds(int axis) {
    // The message is left open, and the caller's refusal adds the curve's name and issues it.
    support::MSGPUT(std::string("Upper and lower bound on the ") + AxisLetter(axis) + " axsis is the");
    support::MSGPUT("same point. Surface plot is therefore not");
    support::MSGPUT("possible");
}

// Draws a surface or contour curve; false (with the first message lines given) when it cannot.
bool DrawGridCurve(const GraphRecord& record, const GraphCurveSlot& slot, std::span<const float> x,
                   std::span<const float> y, std::span<const float> z, std::int32_t marker, std::int32_t lineType) {
    // Turns the data into a regular matrix, which the surface and contour calls need. On refusal
    // only the reason is put into the message buffer, and DWDCUR completes it. The values arrive
    // with any logarithms already taken.
    const auto nx = static_cast<std::int32_t>(x.size());
    const auto ny = static_cast<std::int32_t>(y.size());
    const auto nz = static_cast<std::int32_t>(z.size());
    const float xmin = DWVMIN(nx, x, 1);
    const float xmax = DWVMAX(nx, x, 1);
    const float ymin = DWVMIN(ny, y, 1);
    const float ymax = DWVMAX(ny, y, 1);
    // The gridding divides by both ranges: a curve without one is refused here.
    if (xmax == xmin || ymax == ymin) {
        // When both ranges are empty, the X axis is the one named.
        SameBounds(xmax == xmin ? 0 : 1);
        return false;
    }
    std::int32_t mx = 0;
    std::int32_t my = 0;
    std::vector<float> matrix;
    // The lengths decide how the data are read. With 4 X values, 5 Y values and 20 Z values, Z is
    // a full grid; otherwise the three vectors are the coordinates of scattered points. The
    // product is formed in 64 bits so that long vectors cannot overflow it.
    if (static_cast<std::int64_t>(nx) * ny == nz) {
        if (nx > kGridValueLimit || ny > kGridValueLimit) {
            support::MSGPUT("The number of points on the X or Y axis is larger");
            support::MSGPUT("than");
            support::MSGAIN(1, kGridValueLimit);
            return false;
        }
        // The regular matrix is interpolated between grid lines that must run upwards.
        const auto increasing = [](std::span<const float> v) {
            // Looks for a neighbouring pair in which the first value is not smaller than the
            // second, so equal neighbours are refused as well as falling ones.
            return std::adjacent_find(v.begin(), v.end(), std::greater_equal<float>()) == v.end();
        };
        if (!increasing(x) || !increasing(y)) {
            support::MSGPUT("The X and Y values of a surface grid must");
            support::MSGPUT("increase.");
            return false;
        }
        // The matrix is twice as fine as the data in each direction, so the limit of 500 values
        // keeps it at 1000 by 1000.
        mx = 2 * nx;
        my = 2 * ny;
        matrix.assign(static_cast<std::size_t>(mx) * static_cast<std::size_t>(my), 0.0F);
        std::vector<std::int32_t> intervals(static_cast<std::size_t>(mx + my) + 2U, 0);
        dg::IRRMAT(x, nx, y, ny, z, matrix, mx, my, intervals, xmin, xmax, ymin, ymax);
    } else {
        if (nx != ny || nx != nz) {
            support::MSGPUT("The number of points specified on the X Y and");
            support::MSGPUT("Z axis do not match each other.");
            return false;
        }
        // The matrix size grows with the square root of the number of points, so that its cells
        // grow in step with the data: 50 points give 7 and so a matrix of 14 by 14.
        const auto u = static_cast<std::int32_t>(std::lround(std::sqrt(static_cast<double>(nx))));
        mx = 2 * u;
        my = 2 * u;
        matrix.assign(static_cast<std::size_t>(mx) * static_cast<std::size_t>(my), 0.0F);
        std::vector<float> work(
            static_cast<std::size_t>(mx) * static_cast<std::size_t>(my) + 2U * static_cast<std::size_t>(nx) + 100U,
            0.0F);
        dg::PTSMAT(x, y, z, nx, matrix, mx, my, work, xmin, xmax, ymin, ymax);
    }
    const std::int32_t points = nz;
    if (slot.curveType == kCurveSurface) {
        std::vector<std::int32_t> work(static_cast<std::size_t>(mx) * static_cast<std::size_t>(my) + 100U, 0);
        dg::PLOMA3(matrix, mx, my, xmin, xmax, ymin, ymax, work, static_cast<std::int32_t>(work.size()));
        // Only scattered points reach the marker loop. A full grid could have as many Z as X
        // values only with a single Y value, and that has been refused above. Beyond 40 points the
        // markers are left out.
        if (points <= 40 && marker > 0 && nx == nz) {
            kr::BGNTRN();
            // M3TRN is called between BGNTRN and ENDTRN, so the transformation for the
            // three-dimensional points is meant for these markers alone and every BGNTRN needs its
            // ENDTRN.
            dg::M3TRN();
            for (std::int32_t i = 0; i < points; ++i) {
                kr::LINE3(x[static_cast<std::size_t>(i)], y[static_cast<std::size_t>(i)],
                          z[static_cast<std::size_t>(i)], 0);
                kr::MARKER(marker);
            }
            kr::ENDTRN();
        }
        if (record.gridCode != 0) {
            // Grid lines on the walls of the box: the back walls as seen from above the surface,
            // then the front walls where the surface does not hide them.
            std::array<std::int32_t, 3> lines{};
            for (std::size_t a = 0; a < 3; ++a) lines[a] = record.axes[a].logarithmic ? -9 : 1;
            kr::COTIND(1);
            // The grid calls take the same matrix and the work array that was handed to PLOMA3, so
            // they must come after it and the array must not be changed in between.
            dg::M3GRID(32, lines[0], lines[1], lines[2], 1, 1, matrix, mx, work);
            dg::M3GRID(64, lines[0], lines[1], lines[2], 2, 1, matrix, mx, work);
        }
    } else {
        const std::array<float, 3>& levels = slot.contourLevels;
        // The levels hold the lowest value, the highest value and the step: 0, 50 and 5 give a
        // count of 10. A step of 0 gives 0 instead of a division by zero.
        const double count = levels[2] != 0.0F ? std::round((levels[1] - levels[0]) / levels[2]) : 0.0;
        // Written as a negated range test so that a count that is not a number is refused too, as
        // well as a negative one from a step of the wrong sign. The count must be checked before
        // it sizes the work array.
        if (!(count >= 0.0 && count <= kContourLevelLimit)) {
            support::MSGPUT("The number of contour levels is larger than");
            support::MSGAIN(1, kContourLevelLimit);
            return false;
        }
        std::vector<std::int32_t> work(
            static_cast<std::size_t>(mx) * static_cast<std::size_t>(my) + 300U * static_cast<std::size_t>(count), 0);
        // Line type 0 would draw no contours at all, so at least the solid type 1 is used.
        dg::PLOCON(matrix, mx, my, levels[0], levels[1], levels[2], std::max(lineType, 1), work,
                   static_cast<std::int32_t>(work.size()));
        if (points <= 40 && marker > 0 && nx == nz) Markers(x, y, marker);
    }
    return true;
}

}  // namespace

// Draws one curve into the axes that DWDGRA has set up. The status is 3 when no graph is being
// drawn, 2 when the curve is not in the graph, 1 when it is refused and 0 otherwise.
void DWDCUR(std::int32_t curveId, std::int32_t& status) {
    status = 3;
    GraphRecord* record = GraphBeingDrawn("DWDCUR");
    if (record == nullptr) return;
    DrawingState& module = Module();
    // Position k among the drawn curves, and the legend line m of the curve's entry below the
    // anchor: the anchor's own line holds the legend title, when there is one, and every earlier
    // entry takes a line.
    std::int32_t k = 0;
    std::int32_t m = TextLength(record->legendTitle) > 0 ? 1 : 0;
    std::int32_t position = 0;
    GraphCurveSlot* slot = nullptr;
    for (std::int32_t c = 0; c < record->curveCount; ++c) {
        GraphCurveSlot& candidate = record->curves[static_cast<std::size_t>(c)];
        if (candidate.curveId == curveId) {
            slot = &candidate;
            // The position in messages counts every slot, dropped curves included, whereas k
            // counts drawable ones only.
            position = c + 1;
            break;
        }
        // Dropped curves use up neither a style nor a legend line. With a legend title and the
        // curves A, B (dropped) and C, all with legends, C gets k = 2 and m = 2, directly below A.
        if (!candidate.drawable) continue;
        ++k;
        if (TextLength(LegendOf(candidate.curveId)) > 0) ++m;
    }
    if (slot == nullptr) {
        status = 2;
        return;
    }
    ++k;
    const Curve* curve = CurveOf(curveId);
    const std::string_view legend = curve == nullptr ? std::string_view() : support::TrimBlankRight(curve->legend);
    status = 1;
    auto refuse = [&] {
        NotDrawn("Curve", position, curveId, 2);
        // Clearing the flag also frees the curve's style and legend line for the curves drawn
        // after it.
        slot->drawable = false;
    };
    if (curve == nullptr) {
        refuse();
        return;
    }
    // These are copies, so taking logarithms below leaves the stored vectors unchanged.
    std::vector<float> x = ValuesOf(curve->xId);
    std::vector<float> y = ValuesOf(curve->yId);
    std::vector<float> z = ValuesOf(curve->zId);
    const std::vector<float> a = curve->aId >= 1 ? ValuesOf(curve->aId) : std::vector<float>();
    const std::array<std::vector<float>*, 3> axes{&x, &y, &z};
    for (int axis = 0; axis < 3; ++axis) {
        std::vector<float>& values = *axes[static_cast<std::size_t>(axis)];
        if (!record->axes[static_cast<std::size_t>(axis)].logarithmic || values.empty()) continue;
        // The check is needed here as well as in DWWAXE, which does not look at the data when the
        // limits are fixed. Z values are not checked.
        if (axis < 2 && DWVMIN(static_cast<std::int32_t>(values.size()), values, 1) <= 0.0F) {
            support::MSGPUT(std::string("One or more values on the ") + AxisLetter(axis) + " axis is 0 or");
            support::MSGPUT("negative.");
            refuse();
            return;
        }
        // X and Y values are all positive at this point. A Z value of 0 or below is kept as it is,
        // because it has no logarithm.
        for (float& v : values) v = v > 0.0F ? std::log10(v) : v;
    }

    // Colour, characters, legend point, marker and line type.
    kr::COTIND(DWWGCO(-k, slot->colour));
    SelectDisplayFont();
    const float w = module.characterWidth;
    const float h = module.characterHeight;
    // The legend lines go at the spacing of the characters the layout was made with.
    const float legendH = Anchor().h > 0.0F ? Anchor().h : h;
    const float legendX = Anchor().x;
    const float legendY = Anchor().y - 1.05F * legendH * static_cast<float>(m);
    // An entry is written while it stays a line above the window's bottom.
    const float legendFloor = module.currentWindow[2] + legendH;
    std::int32_t marker = 0;
    // With markers off the code stays 0, and neither markers nor their legend samples are drawn.
    if (record->markersOn) {
        marker = slot->marker;
        DWWMRK(k, marker);
        if (marker > 0 && record->markerSize > 0.0F) {
            float dx = 0.0F;
            float dy = 0.0F;
            dg::MMLENG("NDC", dx, dy);
            kr::MSIZE(dx * record->markerSize);
        }
    }
    std::int32_t lineType = slot->lineType;
    DWWLTY(k, lineType);
    (void)w;

    const auto n = static_cast<std::int32_t>(x.size());
    switch (slot->curveType) {
        case kCurvePoints: {
            // DWDGRA compares the lengths only if the graph's first curve is of an X-Y kind, so a
            // points curve has to be checked again before y is indexed by the positions of x.
            if (y.size() != x.size()) {
                support::MSGPUT("The length of the X and Y vector is not the");
                support::MSGPUT("same");
                refuse();
                return;
            }
            if (marker > 0) {
                std::vector<float> mxs;
                std::vector<float> mys;
                for (std::int32_t point : MarkedPoints(n, lineType)) {
                    // Point numbers count from 1, the vectors from 0.
                    mxs.push_back(x[static_cast<std::size_t>(point - 1)]);
                    mys.push_back(y[static_cast<std::size_t>(point - 1)]);
                }
                Markers(mxs, mys, marker);
            }
            if (lineType > 0 && n >= 2) Polyline(x, y, lineType);
            if (!legend.empty() && legendY > legendFloor) {
                kr::LINE(legendX, legendY, 0);
                // The legend sample takes the same line type and marker as the curve, so the two
                // must be settled before this call.
                dg::TABLEG(lineType, marker, legend);
            }
            break;
        }
        case kCurveHistogram: {
            if (y.size() != x.size()) {
                support::MSGPUT("The length of the X and Y vector is not the");
                support::MSGPUT("same");
                refuse();
                return;
            }
            std::int32_t fill = slot->fill;
            // A negative fill asks for a choice: filled bars in colour mode, outlines otherwise.
            // Of the remaining codes 0 is outline, 1 is hatched, and any other value is filled.
            if (fill < 0) fill = module.colourMode ? 2 : 0;
            for (std::int32_t i = 0; i < n; ++i) {
                const auto at = static_cast<std::size_t>(i);
                float centre = x[at];
                float width = 0.0F;
                // Given widths are used only when there is one for every bar. A shorter vector is
                // ignored, and the widths follow from the spacing of the X values.
                if (a.size() >= x.size()) {
                    width = a[at];
                } else if (n == 1) {
                    width = 1.0F;
                } else if (i == 0) {
                    width = x[1] - x[0];
                } else if (i == n - 1) {
                    width = x[at] - x[at - 1];
                } else {
                    // The edges of an inner bar lie halfway to its neighbours, so uneven spacing
                    // moves the centre. For X values 1, 2 and 4 the middle bar has width 1.5 and
                    // centre 2.25 and runs from 1.5 to 3. It touches the first bar, 0.5 to 1.5,
                    // and the last, 3 to 5.
                    width = (x[at + 1] - x[at - 1]) / 2.0F;
                    centre = (x[at - 1] + 2.0F * x[at] + x[at + 1]) / 4.0F;
                }
                // The bar routines take arrays, so each bar is passed as arrays of one value. This
                // allows every bar its own width.
                const float base[1] = {0.0F};
                const float top[1] = {y[at]};
                const float where[1] = {centre};
                if (fill == 0) {
                    dg::PLOBAR(where, base, top, 1, width, 1);
                } else if (fill == 1) {
                    dg::HACBAR(where, base, top, 1, width, 45.0F, 1);
                } else {
                    dg::FILBAR(where, base, top, 1, width, 1, 1);
                }
            }
            if (!legend.empty() && legendY > legendFloor) {
                kr::LINE(legendX, legendY, 0);
                if (fill == 2) {
                    dg::FILLEG(0.0F, 1, legend);
                } else {
                    // The sample repeats the hatching angle of the bars, and -1 stands for bars
                    // without hatching.
                    dg::BARLEG(0.0F, fill == 1 ? 45.0F : -1.0F, legend);
                }
            }
            break;
        }
        case kCurveSurface:
        case kCurveContour:
            // A false result has left its reason in the message buffer, and refuse must follow at
            // once to complete and issue it.
            if (!DrawGridCurve(*record, *slot, x, y, z, marker, lineType)) {
                refuse();
                return;
            }
            break;
        default:
            // Bar2D, Bar3D and other types draw nothing.
            break;
    }
    // Curve types that draw nothing also end here and report success.
    status = 0;
}

}  // namespace kalbro::graphics::drawing
