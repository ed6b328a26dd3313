// The graph side of the drawing module's state: the graph record of every GRAPH display slot,
// the options shared by all graphs, and the two program-wide stores the graphs are drawn from
// (the data vector store and the curve table). One block owns them all; the display routines
// reset a slot's record when they initialise its display, the settings reader writes the graph
// settings into every record, and the graph routines read and change the selected slot's.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::graphics::drawing {

inline constexpr int kGraphDisplaySlots = 6;     // GRAPH displays; slot 1 is the reserved one
inline constexpr int kGraphCurveSlots = 50;      // curves one graph shows
inline constexpr int kGraphPlotTexts = 20;       // plot texts of one graph
inline constexpr int kGraphPlotTextLength = 26;  // characters of one plot text
inline constexpr int kGraphTextLength = 60;      // titles, legends, the exploded segment
inline constexpr int kGraphTitleLines = 8;       // title lines every graph shows
inline constexpr int kDataVectorLimit = 100;     // vectors the data vector store holds
inline constexpr int kDataValueLimit = 20000;    // values of all real vectors together
inline constexpr int kCurveLimit = 100;          // curves of the curve table

// Curve type codes.
inline constexpr std::int32_t kCurvePoints = 1;
inline constexpr std::int32_t kCurveHistogram = 2;
inline constexpr std::int32_t kCurveBar2D = 3;
inline constexpr std::int32_t kCurveBar3D = 4;
inline constexpr std::int32_t kCurvePie2D = 5;
inline constexpr std::int32_t kCurveSurface = 11;
inline constexpr std::int32_t kCurveContour = 12;

// One curve of a graph: which curve it shows and how. -1 in a style field is the default.
struct GraphCurveSlot {
    std::int32_t curveId = -1;
    std::int32_t colour = -1;    // colour index
    std::int32_t marker = -1;    // 0 none, 1..7
    std::int32_t lineType = -1;  // 0..5
    std::int32_t fill = -1;      // 0 hollow, 1 hatched, 2 solid
    std::int32_t curveType = kCurvePoints;
    bool drawable = true;                                  // cleared by the drawing when the curve's data are unusable
    std::array<float, 3> contourLevels{0.0F, 0.2F, 1.0F};  // Min, Max, Step
};

// One axis (X, Y, Z) of a graph.
struct GraphAxis {
    bool logarithmic = false;
    bool fixedLimits = false;
    float lower = 0.0F;
    float upper = 1.0F;
    float step = 0.1F;
    std::int32_t labelFormat = 0;
    std::string title;  // kGraphTextLength characters, blank-padded
    bool titleLocked = false;
};

// The graph record of one GRAPH display.
struct GraphRecord {
    std::int32_t curveCount = 0;  // 0..kGraphCurveSlots
    std::array<GraphCurveSlot, kGraphCurveSlots> curves{};
    std::int32_t adjust = 1;    // 0 Fixed, 1 Adjust
    std::int32_t gridCode = 3;  // 0 no grid
    bool markersOn = true;
    float markerSize = 2.0F;
    std::array<GraphAxis, 3> axes{};                       // X, Y, Z
    std::int32_t legendPosition = -1;                      // -1 automatic, 2 left, 3 below, 4 right
    std::string legendTitle;                               // kGraphTextLength, blank-padded
    std::int32_t plotTextCount = 0;                        // 0..kGraphPlotTexts
    std::array<std::string, kGraphPlotTexts> plotTexts{};  // kGraphPlotTextLength each
    bool pieLabelsShown = true;
    bool pieValueLabels = false;
    bool pieValuesAsPercent = true;
    std::int32_t pieLabelPosition = 1;
    std::int32_t pieLabelOrientation = 0;
    std::string pieExplodedSegment;  // kGraphTextLength, blank-padded
};

// Options shared by every graph.
struct GraphGlobals {
    std::array<std::string, kGraphTitleLines> titleLines{};  // kGraphTextLength each
    std::int32_t histogramFill = 2;                          // default fill of Histogram curves
    std::int32_t barFill = 0;                                // of Bar2D and Bar3D curves
    std::int32_t pieFill = 2;                                // of Pie2D curves
};

// One entry of the data vector store's table.
struct DataVector {
    std::int32_t id = 0;
    std::int32_t count = 0;       // number of values (texts)
    std::int32_t textLength = 0;  // 0 for a real vector
    std::int32_t kind = 1;        // 1 real, 2 text
    std::int32_t first = 1;       // position of the first value in its pool, from 1
};

inline constexpr std::int32_t kRealVector = 1;
inline constexpr std::int32_t kTextVector = 2;

// The data vector store: real vectors packed in the value pool, text vectors in the text pool.
struct DataVectorStore {
    std::vector<float> values = std::vector<float>(kDataValueLimit, 0.0F);
    std::string texts;  // the used characters of the text pool
    std::int32_t usedValues = 0;
    std::int32_t nextId = 1;
    std::vector<DataVector> table;  // at most kDataVectorLimit entries, in the order of storing
};

// One curve of the curve table. -1 in a vector id is none.
struct Curve {
    std::int32_t xId = -1;
    std::int32_t yId = -1;
    std::int32_t zId = -1;
    std::int32_t labelId = -1;
    std::int32_t aId = -1;  // bar widths
    std::string legend;     // kGraphTextLength, blank-padded
};

struct CurveTable {
    std::int32_t currentCurve = 0;  // 0 or -1: none
    std::int32_t nextCurveId = 1;   // 1..kCurveLimit + 1; a curve's id is its slot
    std::array<Curve, kCurveLimit> curves{};
};

struct GraphState {
    std::array<GraphRecord, kGraphDisplaySlots> records{};
    GraphGlobals globals{};
    DataVectorStore store{};
    CurveTable curveTable{};
};

// The one block of graph state of the program.
GraphState& Graphs();

// The graph record of GRAPH display slot `slot` (1..kGraphDisplaySlots); slot numbers outside
// that range give slot 1's record.
GraphRecord& GraphRecordOf(std::int32_t slot);

// Puts the initial values into a graph record, as initialising its display does.
void ResetGraphRecord(GraphRecord& record);

// Puts the initial values into the graph record of GRAPH display slot `slot`; a slot outside
// 1..kGraphDisplaySlots is ignored.
void ResetGraphRecord(std::int32_t slot);

// Blanks the title lines of every graph and puts back the default fills.
void ResetGraphGlobals();

// Data vector store: `id` below 0 empties the whole store; otherwise removes the vector with that
// id and packs its pool; an unknown id is ignored.
void DWKDAT(std::int32_t id);

// Curve table: `id` below 0 deletes every curve; any other id is refused with a message.
void DWKCUR(std::int32_t id);

}  // namespace kalbro::graphics::drawing
