// The drawing settings of the model, copied into the module, the displays and the graph records.
#include <algorithm>
#include <array>
#include <string>

#include "database/settings_store.h"
#include "graphics/drawing/drawing.h"
#include "graphics/drawing/drawing_state.h"
#include "graphics/drawing/graph_record.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::graphics::drawing {

namespace {

// The value starts at 0, so 0 is what the caller gets if the store leaves it untouched.
std::int32_t Integer(std::string_view key) {
    std::int32_t value = 0;
    database::DAGEIC(key, value);
    return value;
}

float Real(std::string_view key) {
    float value = 0.0F;
    database::DAGERC(key, value);
    return value;
}

// The string has its full length in blanks before the call, so the store is handed exactly as many
// characters as the caller asked for.
std::string Text(std::string_view key, std::size_t length) {
    std::string value(length, ' ');
    database::DAGETC(key, value);
    return value;
}

// A negative setting gives 0, zero gives 2 and a positive one gives 1, so a stored -1 becomes 0
// and a stored 3 becomes 1.
std::int32_t FillMode(std::int32_t value) { return value < 0 ? 0 : value == 0 ? 2 : 1; }

// The graph slots created so far (the reserved one included).
std::int32_t GraphSlots() {
    // The next free slot less one is the last slot handed out: with 4 as the next free one, slots
    // 1 to 3 exist. The cap keeps the copy loop of DWRSET within the graph records.
    return std::min<std::int32_t>(Module().nextFree[static_cast<std::size_t>(kGraphType)] - 1, kGraphDisplaySlots);
}

}  // namespace

// The status is set to 1 on a setting in error but never cleared here, so the caller must preset
// it. Neither warning stops the routine; the remaining settings are still copied.
void DWRSET(std::int32_t& status) {
    DrawingState& m = Module();
    DrawingSettings& s = m.settings;
    s.displayDevice = Integer("DISP DEVICE ");
    s.plotDevice = Integer("PLOT DEVICE ");
    s.destination = Integer("DISP DESTINA");
    std::int32_t deviceStatus = 0;
    // Destination 1 selects the display device, and any other value selects the plot device.
    DWSDEV(s.destination == 1 ? s.displayDevice : s.plotDevice, deviceStatus);
    if (deviceStatus != 0) {
        IssueLines({"WARNING: Display device setting is in error"}, 1);
        status = 1;
    }
    std::array<std::int32_t, 4> window{Integer("DISP WI LEFT"), Integer("DISP WI RIGH"), Integer("DISP WI BOTT"),
                                       Integer("DISP WI TOP ")};
    std::int32_t windowStatus = 0;
    DWOWWS("PUT", window, windowStatus);
    if (windowStatus != 0) {
        IssueLines({"WARNING: Workstation-Window setting is in error"}, 1);
        status = 1;
    }
    const std::array<float, 3> eye{Real("DRAW EYE X"), Real("DRAW EYE Y"), Real("DRAW EYE Z")};
    // The test is on the squared length, so an eye direction shorter than about 0.003, above all
    // an unset 0, 0, 0, leaves the eyes of the displays as they are. The loops run over the whole
    // slot limit of both types, not just over the slots created so far.
    if (eye[0] * eye[0] + eye[1] * eye[1] + eye[2] * eye[2] > 0.00001F)
        for (std::int32_t type : {k2DType, k3DType})
            for (std::int32_t slot = 1; slot <= kDisplaySlotLimit[static_cast<std::size_t>(type)]; ++slot)
                DisplayAt(type, slot).eye = eye;
    s.softwareCharacters = Integer("DRAW CHARACT");
    s.fontSizeKind = Integer("DRAW FONT SZ");
    s.fontFactor = Real("DRAW FONT FA");
    s.fontMillimetres = Real("DRAW FONT MM");
    std::int32_t page = Integer("PLOT PAGE-SI");
    DWOPSC("PUT", page);
    s.displayColour = Integer("DISP COLOUR ");
    s.plotColour = Integer("PLOT COLOUR ");
    m.plotPrefix = Text("FIL PLO PRFX", 72);
    m.plotName = Text("FIL PLO NAME", 72);
    m.companyName = Text("COMPANY NAME", 60);
    const std::int32_t font = Integer("DRAW FONT");
    // Unlike the eye, the font goes only to slots already handed out, those below the next free
    // one of each type.
    for (std::int32_t type = 1; type <= 3; ++type)
        for (std::int32_t slot = 1; slot < m.nextFree[static_cast<std::size_t>(type)] && slot <= kMostSlots; ++slot)
            DisplayAt(type, slot).font = font;

    // The graph settings go into graph slot 1 and are copied to the others.
    GraphRecord& g = GraphRecordOf(1);
    const std::int32_t grid = Integer("DRAW GRID");
    // A stored grid setting of 1 becomes code 3; other values pass through unchanged.
    g.gridCode = grid == 1 ? 3 : grid;
    std::array<std::int32_t, kGraphCurveSlots> lineTypes{};
    std::array<std::int32_t, kGraphCurveSlots> markerTypes{};
    std::int32_t count = kGraphCurveSlots;
    std::int32_t arrayStatus = 0;
    database::DAGEIA("GRA LIN L-TY", kGraphCurveSlots, 1, count, lineTypes, arrayStatus);
    // A status of -1 counts as no entries. Otherwise the count is forced into the range of the
    // array, so the loops over it cannot run past the curves.
    const std::int32_t lineCount = arrayStatus == -1 ? 0 : std::clamp(count, 0, kGraphCurveSlots);
    // The count is set again because the first read may have changed it to the number of line
    // types found.
    count = kGraphCurveSlots;
    database::DAGEIA("GRA LIN M-TY", kGraphCurveSlots, 1, count, markerTypes, arrayStatus);
    const std::int32_t markerCount = arrayStatus == -1 ? 0 : std::clamp(count, 0, kGraphCurveSlots);
    // Only the curves that have a stored entry are changed; those beyond the count keep the line
    // type they had.
    for (std::int32_t i = 0; i < lineCount; ++i)
        g.curves[static_cast<std::size_t>(i)].lineType = lineTypes[static_cast<std::size_t>(i)];
    g.markersOn = Integer("GRA LIN MARK") == 1;
    g.markerSize = Real("GRA LIN M-SI");
    for (std::int32_t i = 0; i < markerCount; ++i)
        g.curves[static_cast<std::size_t>(i)].marker = markerTypes[static_cast<std::size_t>(i)];
    GraphGlobals& globals = Graphs().globals;
    // The fill modes lie in the globals and not in a graph record, so the copy loop at the end has
    // no need to carry them.
    globals.histogramFill = FillMode(Integer("GRA HIS FILL"));
    globals.barFill = FillMode(Integer("GRA BAR FILL"));
    globals.pieFill = FillMode(Integer("GRA PIE FILL"));
    constexpr std::array<std::string_view, 3> kAxes = {"X", "Y", "Z"};
    for (std::size_t a = 0; a < 3; ++a) {
        // The axis letter is made a string so that it can be joined into the key: the first pass
        // reads "GRA X DEC-FO", the second "GRA Y DEC-FO".
        const std::string axis(kAxes[a]);
        GraphAxis& x = g.axes[a];
        x.labelFormat = Integer("GRA " + axis + " DEC-FO");
        x.fixedLimits = Integer("GRA " + axis + " FIX/FR") == 1;
        // With free limits the old lower, upper and step values stay in the record. With fixed
        // limits the step is a tenth of the range, so 0 to 50 gives 5.
        if (x.fixedLimits) {
            x.lower = Real("GRA " + axis + " MIN");
            x.upper = Real("GRA " + axis + " MAX");
            x.step = (x.upper - x.lower) / 10.0F;
        }
        x.logarithmic = Integer("GRA " + axis + " LOGLIN") == 2;
        // The same key is read first as an integer and then as text. The integer 1 leaves the
        // title unlocked and its text untouched; any other value takes the stored text and locks
        // it.
        if (Integer("GRA " + axis + " TITLE") != 1) {
            x.title = Text("GRA " + axis + " TITLE", kGraphTextLength);
            x.titleLocked = true;
        } else {
            x.titleLocked = false;
        }
    }
    g.pieExplodedSegment =
        Integer("GRA PIE EXPL") == 2 ? Text("GRA PIE SEGM", kGraphTextLength) : support::PadBlank("", kGraphTextLength);
    g.pieLabelsShown = Integer("GRA PIE LAB VIS") == 2;
    // The setting counts from 1 and the record from 0, so a stored 1 becomes 0. The label position
    // below is shifted in the same way.
    g.pieLabelOrientation = Integer("GRA PIE LAB ORI") - 1;
    g.pieValueLabels = Integer("GRA PIE LAB VAL") == 2;
    g.pieLabelPosition = Integer("GRA PIE LAB POS") - 1;
    // Only the first four lines have a key, "TITLE USER 1" to "TITLE USER 4"; the lines after them
    // are blanked.
    for (std::int32_t line = 0; line < kGraphTitleLines; ++line)
        globals.titleLines[static_cast<std::size_t>(line)] =
            line < 4 ? Text("TITLE USER " + std::to_string(line + 1), kGraphTextLength)
                     : support::PadBlank("", kGraphTextLength);
    // Slot 1 must be complete before this loop, as it is the source of every copy. For a curve
    // just the line type and marker are taken over, so whatever else the curves of the other
    // graphs hold survives, while the axes are replaced whole, titles and limits included.
    for (std::int32_t slot = 2; slot <= GraphSlots(); ++slot) {
        GraphRecord& other = GraphRecordOf(slot);
        other.gridCode = g.gridCode;
        other.markersOn = g.markersOn;
        other.markerSize = g.markerSize;
        for (std::size_t i = 0; i < g.curves.size(); ++i) {
            other.curves[i].lineType = g.curves[i].lineType;
            other.curves[i].marker = g.curves[i].marker;
        }
        other.axes = g.axes;
        other.pieExplodedSegment = g.pieExplodedSegment;
        other.pieLabelsShown = g.pieLabelsShown;
        other.pieLabelOrientation = g.pieLabelOrientation;
        other.pieValueLabels = g.pieValueLabels;
        other.pieLabelPosition = g.pieLabelPosition;
    }
}

}  // namespace kalbro::graphics::drawing
