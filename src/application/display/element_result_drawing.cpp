/*
 * Draws one result object at a time: a hotspot as two lines through three points, or an element
 * read from the results file, with labels, colour and edge style. DSPHOT and KBPELE run much the
 * same course: check the record address, gather points and names, keep the current colours, set
 * labels and verdict colour, call the drawing routines and put the colours back. Colours and edge
 * style are state of the drawing module, not arguments of a draw call, so KeptColours has to be
 * built before EdgeColour changes them.
 */
#include "application/display/element_result_drawing.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "application/prints/print_records.h"
#include "database/database_records.h"
#include "fatigue/geometry/hotspot_points.h"
#include "fatigue/geometry/stresses/hotspot_stress.h"
#include "fatigue/geometry/shapes/point_location.h"
#include "graphics/drawing/drawing.h"
#include "graphics/drawing/drawing_state.h"
#include "graphics/drawing/element_drawing.h"
#include "interface_file/record_read.h"
#include "support/messages/element_types.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::application {

namespace {

namespace dw = kalbro::graphics::drawing;

constexpr int kElementWords = 1100;
constexpr int kNodeWords = 500;
// ResultLabels has 21 entries, entry 0 for the element and 1 to 20 for its nodes, so this limit
// and that array size belong together.
constexpr std::size_t kMostNodes = 20;

// The colours of the three object kinds and the edge style, kept at the start of a drawing and
// put back at its end.
struct KeptColours {
    std::string edge, surface, line;
    std::int32_t styleType = 0, styleWidth = 0;
    KeptColours() {
        dw::DWOCOL("GET", "Element-edge", 0, edge);
        dw::DWOCOL("GET", "Polygon-Surface", 0, surface);
        dw::DWOCOL("GET", "Line", 0, line);
        dw::DWOEST("GET", styleType, styleWidth);
    }
    void PutBack() {
        dw::DWOCOL("PUT", "Element-edge", 0, edge);
        dw::DWOCOL("PUT", "Polygon-Surface", 0, surface);
        dw::DWOCOL("PUT", "Line", 0, line);
        dw::DWOEST("PUT", styleType, styleWidth);
    }
};

// The colour of the edges; a line element (a beam, the lines of a hotspot) is drawn as a line, so
// its line takes the colour too. Where the colour cannot be shown (a drawing without colours, or
// the hidden display's grey table, which holds no result colours) the verdict is drawn in the
// edges' line style instead.
void EdgeColour(std::string_view colour, bool lineElement) {
    // The name is cut to 20 characters and then trimmed, so a blank-padded colour name still
    // matches the table.
    std::string c(support::TrimBlank(colour.substr(0, std::min<std::size_t>(20, colour.size()))));
    if (!dw::ColourDrawing() || dw::ColourIndexOf(c) < 0) {
        const VerdictStyle style = VerdictStyleOf(c);
        std::int32_t type = style.lineType, width = style.widthTenths;
        // A colour without a verdict has line type 0 and leaves the edge style as it is;
        // ANTI-BACKGROUND, used for the element under a hotspot, is such a colour.
        if (type > 0) dw::DWOEST("PUT", type, width);
    }
    // Without the colour in the table the edges keep their colour, rather than the colour being
    // refused once for every element.
    if (dw::ColourIndexOf(c) < 0) return;
    dw::DWOCOL("PUT", "Element-Edge", 0, c);
    if (lineElement) dw::DWOCOL("PUT", "Line", 0, c);
}

// The buffer is zeroed first, so words the record does not hold read as 0. A read with status 0
// but no words counts as failed. True promises one word at least; a caller that goes further must
// test `words` itself, as KBPELE does for the coordinates.
bool Record(std::string_view group, int key, std::vector<float>& buffer, int room, int& words) {
    buffer.assign(static_cast<std::size_t>(room), 0.0f);
    const std::array<int, 1> keys = {key};
    int st = 0;
    words = 0;
    interface_file::GRES73(group, words, keys, 1, buffer, room, st);
    return st == 0 && words >= 1;
}

// Numbers in the results file come as floats and are rounded back here. The limit 2.0e9 lies below
// the largest 32-bit value, 2147483647, so the cast cannot overflow; NaN and infinity are refused
// as well. On false `value` keeps what it had, so the caller sets its default beforehand.
bool Whole(float word, std::int32_t& value) {
    if (!std::isfinite(word) || std::fabs(word) > 2.0e9f) return false;
    value = static_cast<std::int32_t>(std::lround(word));
    return true;
}

std::string Digits(std::int32_t value) {
    std::string field(8, ' ');
    int digits = 0;
    support::TXFMTI(value, "Left", field, 8, digits);
    return std::string(support::TrimBlank(field));
}

// The label lines of a slot; a slot that shows a result value is ranked by it.
void SetLabels(std::int32_t identity, std::int32_t slot, const std::vector<std::string>& lines,
               const ResultLabel* result = nullptr) {
    // Without lines the slot is not touched, which is not the same as clearing it.
    if (lines.empty()) return;
    std::vector<std::string_view> views(lines.begin(), lines.end());
    // The views point into `lines`, which must outlive this call. The line count handed over is at
    // most 2.
    dw::DWSETX(identity, slot, static_cast<std::int32_t>(std::min<std::size_t>(views.size(), 2)), views);
    if (result != nullptr && result->shown) dw::DWSETR(identity, slot, result->rank);
}

}  // namespace

// The match is exact in case and ignores surrounding blanks: " RED " gives solid and thick, "Red"
// gives line type 0.
VerdictStyle VerdictStyleOf(std::string_view colour) {
    const std::string_view c = support::TrimBlank(colour);
    if (c == "RED") return {kSolidLine, kThickTenths};
    if (c == "YELLOW") return {kDashedLine, kNormalTenths};
    if (c == "GREEN") return {kSolidLine, kThinTenths};
    return {};
}

void DSPHOT(std::int32_t hotspotRecord, std::span<const bool, 2> labelOptions, bool nodeNumbers,
            const ResultLabels& labels, std::string_view colour, std::int32_t shapeCode, std::int32_t& status) {
    status = 0;
    const prints::FieldRef hotNme = prints::Field("HOT.NME");
    if (hotspotRecord <= 0 || !hotNme.Known() || !database::DSRECQ(hotspotRecord, hotNme.table)) {
        support::MSGPUT("Error in DSPHOT: Hotspot address illegal");
        support::MSGPUT("IARHOT=$$$$$$$$");
        support::MSGIIN(hotspotRecord);
        support::MSGUSE(1);
        status = -1;
        return;
    }
    KeptColours kept;
    // Code 0 gives labels, coloured segments and markers; codes 1 and 3 give the plain segments of
    // DWDLIN; codes 2 and 4 give both. With another code nothing is drawn and the status stays 0.
    const bool drawLabels = shapeCode == 0 || shapeCode == 2 || shapeCode == 4;
    const bool drawLines = shapeCode >= 1 && shapeCode <= 4;
    const std::string name = prints::GetText(hotNme, hotspotRecord, 15);
    const fatigue::HotspotReadOutPoints read = fatigue::HotspotReadOutPointsOf(hotspotRecord);
    // The points are held in the order h, i, j, so segment 0 joins h to i and segment 1 joins i to
    // j.
    std::array<std::array<float, 3>, 3> points{};
    for (std::size_t i = 0; i < 3; ++i) {
        points[0][i] = static_cast<float>(read.h[i]);
        points[1][i] = static_cast<float>(read.i[i]);
        points[2][i] = static_cast<float>(read.j[i]);
    }
    for (std::int32_t k = 1; k <= 3; ++k) {
        std::vector<std::string> lines;
        // The hotspot's name goes to the first point alone, as the line above its result value,
        // and either flag asks for it. Entry k of `labels` belongs to point k; entry 0 is not used
        // for a hotspot.
        if (k == 1 && (labelOptions[0] || nodeNumbers)) lines.push_back(" " + name.substr(0, 8));
        const ResultLabel& entry = labels[static_cast<std::size_t>(k)];
        if (entry.shown) lines.push_back(" " + entry.text);
        if (drawLabels) SetLabels(hotspotRecord, k, lines, &entry);
    }
    if (drawLabels) {
        EdgeColour(colour, true);
        for (std::size_t segment = 0; segment < 2; ++segment) {
            // One segment is passed as x, y, z of its first end in ends[0] to ends[2], then its
            // second end in ends[3] to ends[5].
            std::array<float, 6> ends{};
            for (std::size_t i = 0; i < 3; ++i) {
                ends[i] = points[segment][i];
                ends[3 + i] = points[segment + 1][i];
            }
            std::int32_t st = 0;
            dw::DWDELE(hotspotRecord, 0, {}, ends, 15, st);
            if (st == -1) {
                status = -3;
                return;
            }
        }
        for (std::size_t p = 0; p < 3; ++p) {
            std::int32_t st = 0;
            fatigue::KBHMRK(0, points[p], p == 0 ? 8 : 4, 0, st);
            if (st == -1) {
                status = -3;
                return;
            }
        }
    }
    if (drawLines) {
        for (std::size_t segment = 0; segment < 2; ++segment) {
            const std::array<float, 2> x = {points[segment][0], points[segment + 1][0]};
            const std::array<float, 2> y = {points[segment][1], points[segment + 1][1]};
            const std::array<float, 2> z = {points[segment][2], points[segment + 1][2]};
            std::int32_t st = 0;
            dw::DWDLIN(0, x, y, z, 4, st);
            if (st == -1) {
                status = -3;
                return;
            }
        }
    }
    kept.PutBack();
}

// The element is found in steps that build on each other: the first number of MEM.CON is the key
// of the GELMNT1 record, that record gives the type and the node keys, the type gives the node
// count, and each node key gives a GCOORD record. A failure on the way ends in `illegal`, before a
// colour or label has been changed.
void KBPELE(std::int32_t memberRecord, std::int32_t, std::span<const bool, 2> labelOptions, bool nodeNumbers,
            const ResultLabels& labels, std::string_view colour, std::int32_t shapeCode, std::int32_t& status) {
    status = 0;
    auto illegal = [&] {
        support::MSGPUT("Error in KBPELE: Member address illegal");
        support::MSGPUT("IARMEM=$$$$$$$$");
        support::MSGIIN(memberRecord);
        support::MSGUSE(1);
        status = -1;
    };
    if (memberRecord <= 0) return illegal();
    const std::vector<std::int32_t> con = prints::GetInts(prints::Field("MEM.CON"), memberRecord, 10);
    if (con.empty() || con[0] <= 0) return illegal();
    std::vector<float> words;
    int read = 0;
    fatigue::ElementRecord element;
    if (!Record("GELMNT1", con[0], words, kElementWords, read) || fatigue::ReadElementRecord(words, read, element) != 0)
        return illegal();
    const std::int32_t external = element.external, type = element.type;
    std::int32_t n = 0, dimension = 0, st = 0;
    support::ELNNOD(type, n, st);
    // The node list may be longer than n but not shorter, because the loops below index it up to n
    // - 1.
    if (st != 0 || n < 1 || static_cast<std::size_t>(n) > kMostNodes ||
        element.nodes.size() < static_cast<std::size_t>(n))
        return illegal();
    support::ELTDIM(type, dimension, st);
    if (st != 0) return illegal();
    std::vector<float> coordinates(static_cast<std::size_t>(3 * n), 0.0f);
    const std::vector<std::int32_t>& nodes = element.nodes;
    std::vector<float> buffer;
    for (std::int32_t k = 0; k < n; ++k) {
        if (!Record("GCOORD", nodes[static_cast<std::size_t>(k)], buffer, kNodeWords, read) || read < 5)
            return illegal();
        // Words 3 to 5 of the record are x, y and z, hence the test for five words above. The
        // third node, k = 2, fills coordinates[6] to coordinates[8].
        for (std::size_t i = 0; i < 3; ++i) coordinates[static_cast<std::size_t>(3 * k) + i] = buffer[2 + i];
    }
    KeptColours kept;
    const bool drawLabels = shapeCode == 0 || shapeCode == 2 || shapeCode == 4;
    std::vector<std::string> elementLines;
    if (labelOptions[0]) elementLines.push_back(" " + Digits(external));
    if (labelOptions[1]) {
        const std::string material = prints::GetText(prints::Field("MEM.MAT"), memberRecord, 8);
        elementLines.push_back(" " + std::string(support::TrimBlank(material)));
    }
    if (labels[0].shown) elementLines.push_back(labels[0].text);
    if (drawLabels) {
        EdgeColour(colour, dimension <= 1);
        SetLabels(memberRecord, 0, elementLines, &labels[0]);
    }
    // Node k counts from 1: it has slot k and entry k of `labels`, while its key stands at nodes[k
    // - 1]. Slot 0 is the element's own.
    for (std::int32_t k = 1; k <= n; ++k) {
        std::vector<std::string> lines;
        if (nodeNumbers) {
            // When the GNODE record cannot be read the label shows 0, and the element is drawn all
            // the same.
            std::int32_t externalNode = 0;
            if (Record("GNODE", nodes[static_cast<std::size_t>(k - 1)], buffer, kNodeWords, read) && read >= 2)
                Whole(buffer[1], externalNode);
            lines.push_back(Digits(externalNode));
        }
        if (k < 21 && labels[static_cast<std::size_t>(k)].shown)
            lines.push_back(labels[static_cast<std::size_t>(k)].text);
        if (drawLabels) SetLabels(memberRecord, k, lines, k < 21 ? &labels[static_cast<std::size_t>(k)] : nullptr);
    }
    // Shape codes 1 and 3 draw no element at all; with them just the plain lines of a hotspot
    // appear.
    if (drawLabels) {
        dw::DWDELE(memberRecord, 0, {}, coordinates, type, st);
        if (st == -1) {
            status = -3;
            return;
        }
    }
    kept.PutBack();
}

}  // namespace kalbro::application
