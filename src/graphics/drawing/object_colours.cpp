// Object colours and styles of the displays: the colour of each object kind by colour table name,
// the primitive-to-object map, the colour actually drawn (defaults, monochrome devices), and the
// two element placement factors.
#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "graphics/drawing/depth_store.h"
#include "graphics/drawing/drawing.h"
#include "graphics/drawing/drawing_state.h"
#include "graphics/drawing/graph_record.h"
#include "graphics/kernel/routines.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::graphics::drawing {

namespace {

// Object kinds by number (1..10).
constexpr std::array<std::string_view, 10> kObjectNames{
    "POINT",        "LINE", "POLYGON-SURFACE", "POLYGON-EDGE", "ELEMENT-CENTROID", "ELEMENT-NODE",
    "ELEMENT-EDGE", "TEXT", "CURVE",           "DEFAULT"};
// A colour of -1 in a display falls back to this table. Counting from 0, entry 5 makes element
// centroids colour 7, entry 6 nodes 5 and entry 7 element edges 2; the other kinds get 1.
constexpr std::array<std::int32_t, 9> kDefaultColour{1, 1, 1, 1, 1, 7, 5, 2, 1};  // by kind, index 0 unused
// Neighbouring curves or pie segments get different colours, and the row starts again after 13 of
// them.
constexpr std::array<std::int32_t, 13> kCurveCycle{7, 5, 3, 1, 6, 2, 4, 8, 9, 10, 11, 12, 13};
constexpr std::array<std::string_view, kPrimitives> kPrimitiveNames{"POINT", "LINE", "POLYGON-SURFACE", "POLYGON-EDGE",
                                                                    "TEXT"};
// Runs parallel to kPrimitiveNames. The two numberings differ: text is the fifth primitive but not
// the fifth object kind.
constexpr std::array<std::int32_t, kPrimitives> kPrimitiveKind{kPoint, kLine, kPolygonSurface, kPolygonEdge, kText};
constexpr std::int32_t kCurve = 9;
constexpr std::int32_t kDefaultObject = 10;

std::string Upper(std::string_view text) {
    std::string upper(support::TrimBlank(text));
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char above 127 may have.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// Gives the 1-based position of the name, and 0 both for blank text and for text without a usable
// match, so callers need to test for 0 only.
int Match(std::string_view text, std::span<const std::string_view> names) {
    const std::string upper = Upper(text);
    if (upper.empty()) return 0;
    return std::max(0, support::TXABBR(upper, names, static_cast<int>(names.size())));
}

void Report(std::string_view line, std::string_view value) {
    support::MSGPUT(line);
    support::MSGADD(1, support::TrimBlank(value));
    support::MSGUSE(2);
}

// The reverse of the lookup in DWOCOL: -1 reads as "DEFAULT", and an index outside the colour
// table as an empty name.
std::string ColourName(std::int32_t index) {
    if (index == -1) return "DEFAULT";
    const DrawingState& m = Module();
    if (index < 0 || index >= m.colourCount || index >= static_cast<std::int32_t>(m.colours.size())) return "";
    return Upper(m.colours[static_cast<std::size_t>(index)].name);
}

// The display's colour slot of an object kind, nullptr for none.
std::int32_t* ColourSlot(Display& d, std::int32_t kind, std::int32_t edge) {
    // Polygon edges have a colour for each edge, numbered from 1; the other kinds have one colour
    // each and ignore edge.
    if (kind == kPolygonEdge) {
        if (edge < 1 || edge > kPolygonEdges) return nullptr;
        return &d.edgeColours[static_cast<std::size_t>(edge - 1)];
    }
    if (kind < 1 || kind > kText) return nullptr;
    return &d.colours[static_cast<std::size_t>(kind)];
}

// Searches the selected graph only. The pointer leads into the graph's own record, so writing
// through it changes the graph.
GraphCurveSlot* CurveOf(std::int32_t id) {
    GraphRecord& g = GraphRecordOf(Module().selectedSlot);
    for (std::int32_t i = 0; i < g.curveCount && i < kGraphCurveSlots; ++i)
        if (g.curves[static_cast<std::size_t>(i)].curveId == id) return &g.curves[static_cast<std::size_t>(i)];
    return nullptr;
}

void PlacementFactor(std::string_view routine, std::string_view option, float& factor, bool shrink) {
    Display* d = SelectedDisplay();
    const std::string o = Upper(option);
    // Only the first letter counts, in either case: "G", "get" and "GET" all read the factor.
    const char letter = o.empty() ? ' ' : o[0];
    if (letter != 'G' && letter != 'P') {
        Report(std::string(routine) + " called with unimplemented option:", option);
        return;
    }
    if (d == nullptr) return;
    float& kept = shrink ? d->shrink : d->labelFactor;
    // Reading hands the kept factor out. Writing limits it to 0 to 1, so 1.7 is kept as 1.0 while
    // the caller's variable stays at 1.7.
    if (letter == 'G')
        factor = kept;
    else
        kept = std::clamp(factor, 0.0F, 1.0F);
}

}  // namespace

// The colour argument works both ways: it receives the name on "GET" and supplies it on any other
// option. The index is a curve number for curves and an edge number for polygon edges; the
// remaining kinds ignore it.
void DWOCOL(std::string_view option, std::string_view object, std::int32_t index, std::string& colour) {
    if (DWWCHK("Selected DIS", false, true, "DWOCOL")) return;
    const int kind = Match(object, kObjectNames);
    if (kind == 0) {
        Report("DWOCOL called with illegal OBJECT:", object);
        return;
    }
    const bool get = support::TrimBlankRight(option) == "GET";
    std::int32_t put = -1;
    if (!get) {
        // The colour table is asked first, so a table colour wins over an abbreviation of DEFAULT.
        put = ColourIndexOf(colour);
        if (put < 0) {
            const std::string upper = Upper(colour);
            // Any leading part of the word will do: "DEF" passes, "DEFAULTS" and a blank name do
            // not.
            if (upper.empty() || std::string_view("DEFAULT").substr(0, upper.size()) != upper) {
                Report("DWOCOL called with illegal COLOUR:", colour);
                return;
            }
            put = -1;
        }
    }
    // Curve colours are kept in the graph record and not in the display, so a graph has to be
    // selected. For a curve the graph does not have, reading gives an empty name and writing
    // changes nothing.
    if (kind == kCurve || kind == kDefaultObject) {
        if (DWWCHK("Selected GRA", false, true, "DWOCOL")) return;
        GraphCurveSlot* curve = CurveOf(index);
        if (get)
            colour = curve != nullptr ? ColourName(curve->colour) : "";
        else if (curve != nullptr)
            curve->colour = put;
        return;
    }
    Display& d = *SelectedDisplay();
    if (kind == kPolygonEdge) {
        if (get) {
            if (index < 1 || index > kPolygonEdges) {
                support::MSGPUT("DWOCOL called with GET and illegal polygon");
                support::MSGPUT("edge number:");
                support::MSGAIN(1, index);
                support::MSGUSE(2);
                return;
            }
            colour = ColourName(d.edgeColours[static_cast<std::size_t>(index - 1)]);
            return;
        }
        // An edge number below 1 sets all edges at once, and one above the last changes nothing.
        // Reading needs one definite edge, hence the stricter test above.
        if (index < 1)
            d.edgeColours.fill(put);
        else if (index <= kPolygonEdges)
            d.edgeColours[static_cast<std::size_t>(index - 1)] = put;
        return;
    }
    // Curves, DEFAULT and polygon edges have been dealt with above, so the kind left here has a
    // slot and the pointer is not null.
    std::int32_t* slot = ColourSlot(d, kind, 1);
    if (get)
        colour = ColourName(*slot);
    else
        *slot = put;
}

void DWWCIN(std::string_view primitive, std::string_view object) {
    if (DWWCHK("Selected DIS", false, true, "DWWCIN")) return;
    const int p = Match(primitive, kPrimitiveNames);
    if (p == 0) {
        Report("DWWCIN called with illegal primitive:", primitive);
        return;
    }
    static constexpr std::array<std::string_view, 4> kHigher{"DEFAULT", "ELEMENT-CENTROID", "ELEMENT-NODE",
                                                             "ELEMENT-EDGE"};
    const int o = Match(object, kHigher);
    if (o == 0) {
        Report("DWWCIN called with illegal high-level object:", object);
        return;
    }
    // DEFAULT becomes 0, which PrimitiveObject reads as "not mapped". The other names count up
    // from kElementCentroid, so kHigher must list them in the order of the kind numbers.
    const std::int32_t kind = o == 1 ? 0 : kElementCentroid + (o - 2);
    DrawingState& m = Module();
    m.primitiveMap[static_cast<std::size_t>(std::clamp(m.selectedSlot, 0, kMostSlots))]
                  [static_cast<std::size_t>(p - 1)] = kind;
}

// The order of the tests matters: the monochrome rule comes before explicit colours, so colour 5
// and the default -1 both end as foreground there, while background 0 stays 0.
std::int32_t DWWGCO(std::int32_t object, std::int32_t colour) {
    constexpr std::int32_t kBackground = 0, kForeground = 1;
    if (!Module().colourMode && colour != kBackground) return kForeground;
    if (colour >= 0) return colour;
    // Negative objects are curves or pie segments: -1 gives colour 7, -2 gives 5, -13 gives 13,
    // and -14 starts again with 7.
    if (object < 0) return kCurveCycle[static_cast<std::size_t>((-object - 1) % 13)];
    if (object >= 1 && object <= kText) return kDefaultColour[static_cast<std::size_t>(object)];
    support::MSGPUT("Illegal use of DWWGCO: Trying to get a");
    support::MSGPUT("default colour for an unknown object");
    support::MSGPUT("number:");
    support::MSGAIN(1, object);
    support::MSGUSE(2);
    return kForeground;
}

void DWOSRK(std::string_view option, float& factor) { PlacementFactor("DWOSRK", option, factor, true); }

void DWOSLP(std::string_view option, float& factor) { PlacementFactor("DWOSLP", option, factor, false); }

void DWOEST(std::string_view option, std::int32_t& lineType, std::int32_t& widthTenths) {
    DrawingState& m = Module();
    if (support::TrimBlank(option) == "GET") {
        lineType = m.edgeStyleType;
        widthTenths = m.edgeStyleWidth;
        return;
    }
    // Both values are limited to 0 to 255 as they are stored; the caller's variables are not
    // changed.
    m.edgeStyleType = std::clamp(lineType, 0, 255);
    m.edgeStyleWidth = std::clamp(widthTenths, 0, 255);
}

bool ColourDrawing() { return Module().colourMode; }

// Primitives count from 0 here, whereas DWWCIN matches names from 1 and stores at p - 1. A number
// out of range is moved to the nearest valid one.
std::int32_t PrimitiveObject(std::int32_t primitive) {
    const DrawingState& m = Module();
    const std::size_t p = static_cast<std::size_t>(std::clamp(primitive, 0, kPrimitives - 1));
    const std::int32_t mapped = m.primitiveMap[static_cast<std::size_t>(std::clamp(m.selectedSlot, 0, kMostSlots))][p];
    return mapped == 0 ? kPrimitiveKind[p] : mapped;
}

std::int32_t PrimitiveColour(std::int32_t primitive, std::int32_t edge) {
    Display* d = SelectedDisplay();
    const std::int32_t kind = PrimitiveObject(primitive);
    if (d == nullptr) return DWWGCO(kind, -1);
    // The edge is brought into range first, so 0 takes the first edge's colour and too large a
    // number the last one's.
    const std::int32_t* slot = ColourSlot(*d, kind, std::clamp(edge, 1, kPolygonEdges));
    return DWWGCO(kind, slot != nullptr ? *slot : -1);
}

// Colour 1 is passed explicitly, so the result is 1 on colour and monochrome devices alike.
void SelectFrameColour() { graphics::kernel::COTIND(DWWGCO(kLine, 1)); }

}  // namespace kalbro::graphics::drawing
