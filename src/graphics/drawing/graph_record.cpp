// The graph state block and the initial values of a graph record.
#include "graphics/drawing/graph_record.h"

#include "support/text_handling.h"

namespace kalbro::graphics::drawing {

namespace {

// The state is built once, on the first call, and later calls return the same object. The texts
// need filling here because default-made strings are empty, not blank-padded.
GraphState& Block() {
    static GraphState state = [] {
        GraphState fresh;
        for (GraphRecord& record : fresh.records) ResetGraphRecord(record);
        for (std::string& line : fresh.globals.titleLines) line = support::PadBlank("", kGraphTextLength);
        for (Curve& curve : fresh.curveTable.curves) curve.legend = support::PadBlank("", kGraphTextLength);
        return fresh;
    }();
    return state;
}

}  // namespace

GraphState& Graphs() { return Block(); }

GraphRecord& GraphRecordOf(std::int32_t slot) {
    // A bad slot number falls back to slot 1, so the reference is always valid.
    if (slot < 1 || slot > kGraphDisplaySlots) slot = 1;
    return Block().records[static_cast<std::size_t>(slot - 1)];
}

void ResetGraphRecord(GraphRecord& record) {
    // Drops all curves, options and title locks at once. It also empties the strings, so the
    // padding below must follow it.
    record = GraphRecord{};
    static constexpr std::string_view kTitles[3] = {"X", "Y", "Z"};
    for (std::size_t axis = 0; axis < record.axes.size(); ++axis) {
        record.axes[axis].title = support::PadBlank(kTitles[axis], kGraphTextLength);
    }
    record.legendTitle = support::PadBlank("", kGraphTextLength);
    for (std::string& text : record.plotTexts) text = support::PadBlank("", kGraphPlotTextLength);
    record.pieExplodedSegment = support::PadBlank("", kGraphTextLength);
}

void ResetGraphRecord(std::int32_t slot) {
    // Unlike GraphRecordOf there is no fallback, so a wrong number cannot wipe slot 1.
    if (slot < 1 || slot > kGraphDisplaySlots) return;
    ResetGraphRecord(Block().records[static_cast<std::size_t>(slot - 1)]);
}

void ResetGraphGlobals() {
    GraphGlobals& globals = Block().globals;
    // Fills already copied into curve slots are not affected.
    globals = GraphGlobals{};
    for (std::string& line : globals.titleLines) line = support::PadBlank("", kGraphTextLength);
}

}  // namespace kalbro::graphics::drawing
