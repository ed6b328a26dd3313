/*
 * Carries out the requests of the kernel on the metafile device. CGMDRV passes drawing requests to
 * CGMREQ and inquiries to CGMCTL, whose open code sets up the state and writes the metafile start.
 * Moves and draws gather points in Device(), and these become a POLYLINE or POLYGON only when
 * something forces them out. Attributes are compared with the caches in Cgm() and written only on
 * a change, so pending lines must be flushed before an attribute that affects them is written.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "files/byte_stream.h"
#include "graphics/drivers/cgm_driver.h"
#include "graphics/drivers/cgm_encoding.h"
#include "graphics/drivers/driver_requests.h"
#include "graphics/kernel/request_dispatch.h"

namespace kalbro::graphics::drivers {

namespace {

// The status answered after a failed open or write: error 023 at severity 2.
constexpr std::int32_t kOutputFailed = DriverErrorWord(23, 2);
// A longer line is split into several POLYLINE elements of at most this many points.
constexpr std::size_t kMostPoints = 128;

// What has to be remembered between requests: the mapping, the positions, the points not yet
// written and the attributes asked for. The attributes already written are in the caches of
// CgmState.
struct CgmDevice {
    float xResolution = 512.0f, yResolution = 512.0f, px = 1.0f, py = 1.0f;
    // Both arrays hold the scale and offset for x, then the scale and offset for y.
    float viewport[4] = {1.0f, 0.5f, 1.0f, 0.5f};
    float window[4] = {1.0f, 0.5f, 1.0f, 0.5f};
    float Sx = 1.0f, Tx = 0.0f, Sy = 1.0f, Ty = 0.0f;
    bool mappingValid = false;
    float newX = 0.0f, newY = 0.0f, curX = 0.0f, curY = 0.0f;
    float endX = 0.0f, endY = 0.0f, upX = 0.0f, upY = 0.0f;
    // Zero means that the last pending point is the current position and a draw can extend the
    // line. Any other value makes the next draw start a new line at the current position.
    std::int32_t lineState = 0;
    std::vector<std::array<float, 2>> points;
    bool fillOpen = false;
    std::int32_t fillStyle = 1;
    std::int32_t requestedLineType = 1, cgmLineType = 1, colour = 1;
    float lineWidth = 1.0f, markerSize = 0.003f;
    std::int32_t fillKind = 0, fillExtension = 0;
    // Cell counts of the defined patterns, indexed by fill code 3 to 10.
    std::array<std::int32_t, 11> patternWidth{}, patternHeight{};
    // The pattern size last written; -1 matches no real size and so forces the first
    // PatternSizeAttribute.
    std::int32_t sizeCacheW = -1, sizeCacheH = -1;
    std::int32_t patternW = 0, patternH = 0;
    // A pattern table can arrive in several requests, and its element stays open between them.
    bool patternOpen = false;
    std::int32_t patternCells = 0, patternWritten = 0;
    std::int32_t status = 0;
    bool openFailed = false;
    float widthFactor = 0.7f, heightFactor = 1.0f;
    std::int32_t characterSet = 1, font = 1;
    // The colour pair last defined for each extended pattern code 1 to 24 (b + 8 a; 0 none).
    std::array<std::int32_t, 25> pairs{};
};

CgmDevice& Device() {
    static CgmDevice device;
    return device;
}

std::int32_t Option(kernel::RequestArea& area, int i) { return area.Exchange(6 + i); }

// Chooses scale and offset so that the window offset lands on the viewport offset times S. With
// both arrays at 1 and 0.5 and S at 19, Sx is 19 and Tx is 0, so 0.5 maps to 9.5.
void ComputeMapping() {
    CgmDevice& d = Device();
    const float S = Cgm().S;
    d.Sx = d.viewport[0] / d.window[0] * S;
    d.Tx = d.viewport[1] * S - d.window[1] * d.Sx;
    d.Sy = d.viewport[2] / d.window[2] * S;
    d.Ty = d.viewport[3] * S - d.window[3] * d.Sy;
    d.mappingValid = true;
}

// Writes one attribute element when its value differs from the one cached.
void IntAttribute(std::int32_t& cache, std::int32_t id, std::int32_t value, std::int32_t written) {
    if (cache == value) return;
    cache = value;
    CGMELM(5, id);
    CGMINT(written);
    CGMEND();
}

void RealAttribute(float& cache, std::int32_t id, float value) {
    // Differences up to 0.00001 count as equal, so rounding noise does not produce elements. The
    // cache keeps the value last written.
    if (std::fabs(cache - value) <= 1e-5f) return;
    cache = value;
    CGMELM(5, id);
    CGMREA(value);
    CGMEND();
}

void LineTypeAttribute(std::int32_t t) { IntAttribute(Cgm().caches.lineType, 2, t, t); }
void LineColourAttribute(std::int32_t v) { IntAttribute(Cgm().caches.lineColour, 4, v, v); }
void LineWidthAttribute() { RealAttribute(Cgm().caches.lineWidth, 3, Device().lineWidth); }
// Interior styles 1 to 5; the clear text writes them by name.
void StyleAttribute(std::int32_t s) {
    static constexpr std::string_view kStyles[5] = {"HOLLOW", "SOLID", "PAT", "HATCH", "EMPTY"};
    std::int32_t& cache = Cgm().caches.interiorStyle;
    if (cache == s) return;
    cache = s;
    CGMELM(5, 22);
    // The enumerated value is one less than the style: SOLID is style 2 and is written as 1.
    CGMKEY(s >= 1 && s <= 5 ? kStyles[s - 1] : "HOLLOW", s - 1);
    CGMEND();
}
void FillColourAttribute(std::int32_t v) { IntAttribute(Cgm().caches.fillColour, 23, v, v); }

// Writes the height vector and then the width vector, in coordinates. It reads the cached cell
// counts, so FillStart updates those before the call.
void PatternSizeAttribute() {
    CgmDevice& d = Device();
    CGMELM(5, 33);
    CGMREA(0.0f);
    CGMREA(static_cast<float>(d.sizeCacheH) * d.py);
    CGMREA(static_cast<float>(d.sizeCacheW) * d.px);
    CGMREA(0.0f);
    CGMEND();
}

void FillAttributes() {
    CgmDevice& d = Device();
    StyleAttribute(d.fillStyle);
    // A pattern brings its own colours from the pattern table, so the fill colour matters only for
    // the other styles.
    if (d.fillStyle != 3) FillColourAttribute(d.colour);
}

// Writes out the pending points: a POLYLINE, or inside a fill area the POLYGON of the vertices
// so far (its fill attributes through the caches first). Fewer than two points make no POLYLINE.
void CGMPLN() {
    CgmDevice& d = Device();
    CgmState& c = Cgm();
    if (d.fillOpen) {
        // Attributes are elements of their own, so they have to be complete before the POLYGON is
        // opened.
        FillAttributes();
        CGMELM(4, 7);
    } else {
        if (d.points.size() < 2) {
            d.points.clear();
            d.lineState = 2;
            return;
        }
        CGMELM(4, 1);
    }
    // CGMELM cleared this flag, so it can only be set after the element is open. In the character
    // encoding the points after the first then become differences.
    c.relativePoints = true;
    c.firstPoint = true;
    for (const auto& p : d.points) CGMPNT(p[0], p[1]);
    CGMEND();
    d.points.clear();
    d.lineState = 2;
}

// A single pending point is only the start of a line and is left in place.
void FlushPending() {
    if (Device().points.size() > 1) CGMPLN();
}

void Draw() {
    CgmDevice& d = Device();
    CgmState& c = Cgm();
    const std::array<float, 2> p = {d.newX, d.newY};
    // Inside a fill area a draw only adds a vertex; the line attributes play no part, because the
    // POLYGON uses the fill attributes.
    if (d.fillOpen) {
        if (d.points.size() < kMostPoints) d.points.push_back(p);
        d.curX = p[0];
        d.curY = p[1];
        return;
    }
    // The pending line was drawn with the old colour and width, so it goes out before either is
    // changed.
    if (d.colour != c.caches.lineColour || std::fabs(d.lineWidth - c.caches.lineWidth) > 1e-5f) {
        FlushPending();
        LineColourAttribute(d.colour);
        LineWidthAttribute();
    }
    // Requested type 2 draws no connection, only a point at the new position. A POLYLINE needs two
    // points, so the same one is given twice, with a solid line.
    if (d.requestedLineType == 2) {
        FlushPending();
        LineTypeAttribute(1);
        d.points = {p, p};
        CGMPLN();
        d.lineState = 0;
        d.curX = p[0];
        d.curY = p[1];
        return;
    }
    if (d.points.size() >= kMostPoints) {
        // The last point of the full line is repeated as the first of the next, so the two
        // elements join without a gap. CGMPLN leaves the state at 2, which has to go back to 0 to
        // continue from that point.
        const std::array<float, 2> last = d.points.back();
        CGMPLN();
        d.points = {last};
        d.lineState = 0;
    }
    // A change of line type splits the line in the same way, and the old part must be written
    // before the new type.
    if (d.cgmLineType != c.caches.lineType) {
        if (d.points.size() > 1) {
            const std::array<float, 2> last = d.points.back();
            CGMPLN();
            d.points = {last};
            d.lineState = 0;
        }
        LineTypeAttribute(d.cgmLineType);
    }
    // A move writes nothing itself. The line before it is flushed here, at the first draw after
    // the move, and the new one starts from the current position.
    if (d.lineState != 0) {
        FlushPending();
        d.points = {{d.curX, d.curY}};
    }
    d.points.push_back(p);
    d.lineState = 0;
    d.curX = p[0];
    d.curY = p[1];
}

// Writes one marker at the current position, with its own type, colour and size caches, so the
// line attributes are untouched. Numbers outside 0 to 8 give type 1.
void Marker(std::int32_t n) {
    static constexpr std::int32_t kTypes[] = {1, -1, -2, 2, 5, -5, -6, 4, 3};
    CgmDevice& d = Device();
    CgmState& c = Cgm();
    FlushPending();
    const std::int32_t t = n >= 0 && n <= 8 ? kTypes[n] : 1;
    IntAttribute(c.caches.markerType, 6, t, t);
    IntAttribute(c.caches.markerColour, 8, d.colour, d.colour);
    RealAttribute(c.caches.markerSize, 7, d.markerSize);
    CGMELM(4, 3);
    CGMPNT(d.curX, d.curY);
    CGMEND();
    d.lineState = 2;
}

// Only records the type; Draw or Arc writes the element when it is needed. Number 2 maps to solid
// because Draw handles it separately, and numbers above 6 pass through negated.
void LineType(std::int32_t n) {
    static constexpr std::int32_t kTypes[] = {0, 1, 1, 3, 2, 4, 5};
    CgmDevice& d = Device();
    d.requestedLineType = n;
    d.cgmLineType = n > 6 ? -n : (n >= 0 ? kTypes[n] : 1);
}

void FillStart(std::int32_t n) {
    CgmDevice& d = Device();
    CgmState& c = Cgm();
    // Lines drawn so far must be written before fillOpen is set, or their points would become
    // vertices of the POLYGON.
    FlushPending();
    d.points.clear();
    std::int32_t s = 1;
    if (n == 1) {
        s = 2;
    } else if (n == 2) {
        s = 1;
    } else {
        // Codes above 127 are extended by the value of the earlier class 12 request: n of 130 with
        // an extension of 2 gives 386.
        const std::int32_t v = n > 127 ? d.fillExtension * 128 + n : n;
        std::int32_t index = 0;
        if (d.fillKind == 1) {
            // Hatch indexes start at 1 for code 128. Smaller codes leave the style at 1, hollow.
            if (v > 127) {
                s = 4;
                IntAttribute(c.caches.hatch, 24, v - 127, v - 127);
            }
        } else if (v <= 10) {
            s = 3;
            // Codes 3 to 10 use table indexes 1 to 8, the same shift by 2 with which PatternTable
            // defined them.
            index = v - 2;
            d.patternW = d.patternWidth[static_cast<std::size_t>(v)];
            d.patternH = d.patternHeight[static_cast<std::size_t>(v)];
        } else if (v > 127) {
            std::int32_t i = v - 128;
            // There are 24 patterns for each of 28 colour pairs, so 671 is the last combination;
            // anything beyond falls back to the first.
            if (i > 671) i = 0;
            s = 3;
            // The remainder picks the pattern and the quotient the colour pair. Code 178 gives i =
            // 50, hence pattern 3 and pair 2.
            const std::int32_t code = i % 24 + 1, k = i / 24;
            // The pairs with a below b are numbered (0,1), (0,2), (1,2), (0,3) and so on. The loop
            // finds the largest b whose group starts at or before k: pair 2 gives b = 2 and a = 1,
            // and pair 27 gives (6,7).
            std::int32_t b = 1;
            while ((b + 1) * b / 2 <= k) ++b;
            const std::int32_t a = k - b * (b - 1) / 2;
            // The table is written again only when the pattern is wanted in another pair. As b is
            // at least 1, a stored pair is never the 0 that means undefined.
            if (d.pairs[static_cast<std::size_t>(code)] != b + 8 * a) {
                d.pairs[static_cast<std::size_t>(code)] = b + 8 * a;
                CGMPAT(code, a, b);
            }
            // Extended patterns occupy indexes 9 to 32, after the eight that requests can define.
            index = code + 8;
            d.patternW = d.patternH = 8;
        }
        if (s == 3) {
            if (d.patternW != d.sizeCacheW || d.patternH != d.sizeCacheH) {
                d.sizeCacheW = d.patternW;
                d.sizeCacheH = d.patternH;
                PatternSizeAttribute();
            }
            IntAttribute(c.caches.pattern, 25, index, index);
        }
    }
    // Kept because CGMPLN writes the fill attributes again from it before the POLYGON.
    d.fillStyle = s;
    FillAttributes();
    // Set last, so that the flush at the top still treated the pending points as a line.
    d.fillOpen = true;
}

void FillEnd() {
    CgmDevice& d = Device();
    if (d.fillOpen)
        CGMPLN();
    else
        FlushPending();
    d.points.clear();
    d.fillOpen = false;
    d.lineState = 2;
}

// The up point is the centre and the arc runs from the current position to the end point. With
// centre (0.5, 0.5), current (1, 0.5) and end (0.5, 1), the directions are (0.5, 0) and (0, 0.5)
// and r is 0.5.
void Arc(std::int32_t n) {
    CgmDevice& d = Device();
    CgmState& c = Cgm();
    FlushPending();
    const float r = std::hypot(d.curX - d.upX, d.curY - d.upY);
    // Equal start and end mean a full circle. A CIRCLE is a filled element, so it takes the fill
    // colour and the hollow style, and only its outline is shown.
    if (std::fabs(d.curX - d.endX) <= 1e-5f && std::fabs(d.curY - d.endY) <= 1e-5f) {
        FillColourAttribute(d.colour);
        StyleAttribute(1);
        CGMELM(4, 12);
        CGMPNT(d.upX, d.upY);
        CGMREA(r);
        CGMEND();
    } else {
        LineTypeAttribute(d.cgmLineType);
        LineColourAttribute(d.colour);
        LineWidthAttribute();
        CGMELM(4, 15);
        CGMPNT(d.upX, d.upY);
        // The element wants directions from the centre rather than points, so the centre is
        // subtracted.
        const float cx = d.curX - d.upX, cy = d.curY - d.upY;
        const float px = d.endX - d.upX, py = d.endY - d.upY;
        // The element has one fixed sense of rotation, so exchanging the two directions selects
        // the other part of the circle.
        if (n == 1) {
            CGMPNT(px, py);
            CGMPNT(cx, cy);
        } else {
            CGMPNT(cx, cy);
            CGMPNT(px, py);
        }
        CGMREA(r);
        CGMEND();
    }
    (void)c;
    d.curX = d.endX;
    d.curY = d.endY;
    d.lineState = 2;
}

// One text along the baseline to the end point, upright towards the up point: its attributes,
// colour, character set and font as they changed, then the TEXT element. The current position
// moves to the end point whether or not the text is written.
void CGMTXR(kernel::RequestArea& area, std::int32_t n) {
    CgmDevice& d = Device();
    CgmState& c = Cgm();
    FlushPending();
    const CgmTextFrame frame{d.curX, d.curY, d.endX, d.endY, d.upX, d.upY, d.widthFactor, d.heightFactor};
    if (CgmTextAttributes(frame, n)) {
        IntAttribute(c.caches.textColour, 14, d.colour, d.colour);
        IntAttribute(c.caches.characterSet, 19, d.characterSet, d.characterSet);
        IntAttribute(c.caches.textFont, 10, d.font, d.font);
        // CGMTXT may lower the count, so it works on a copy.
        std::int32_t count = n;
        // The characters begin in the second word of the request, after the operation word.
        CGMTXT(std::span<const std::int32_t>(area.words).subspan(1), count, d.curX, d.curY);
    }
    d.curX = d.endX;
    d.curY = d.endY;
    d.lineState = 1;
}

void ColourTable(kernel::RequestArea& area) {
    const std::int32_t f = area.Word(2);
    // Word 2 is the first index and the colours follow as triples: a count of 8 gives two colours.
    const std::int32_t k = (area.count - 2) / 3;
    if (f > 255 || k <= 0) return;
    std::vector<CgmRgb> triples(static_cast<std::size_t>(k));
    for (std::int32_t i = 0; i < k; ++i)
        triples[static_cast<std::size_t>(i)] = {area.Word(3 + 3 * i), area.Word(4 + 3 * i), area.Word(5 + 3 * i)};
    CGMDCT(f, triples);
}

// A pattern definition: the PATTERN TABLE holds exactly nx × ny cells, padded with index 0 and
// extra cells dropped; fill codes 3 to 10 only.
void PatternTable(kernel::RequestArea& area) {
    CgmDevice& d = Device();
    const std::int32_t code = area.Word(2) % 256;
    // A value above zero here says that more requests for the same table will follow, so the
    // element is not closed yet.
    const std::int32_t more = area.Word(2) / 256;
    if (!d.patternOpen) {
        if (code < 3 || code > 10) return;
        const std::int32_t nx = area.Word(3), ny = area.Word(4);
        // The upper limit also keeps nx times ny well within 32 bits, at most 16777216.
        if (nx < 1 || ny < 1 || nx > 4096 || ny > 4096) return;
        // Pending lines must be written before the element opens, since it may stay open beyond
        // this request.
        FlushPending();
        d.patternWidth[static_cast<std::size_t>(code)] = nx;
        d.patternHeight[static_cast<std::size_t>(code)] = ny;
        CGMELM(5, 32);
        CGMINT(code - 2);
        CGMINT(nx);
        CGMINT(ny);
        CGMINT(0);
        d.patternOpen = true;
        d.patternCells = nx * ny;
        d.patternWritten = 0;
    }
    // Cells start at word 5 in the first request and in each continuation alike.
    for (std::int32_t i = 5; i <= area.count; ++i) {
        if (d.patternWritten >= d.patternCells) break;
        CGMINT(area.Word(i));
        ++d.patternWritten;
    }
    if (more == 0) {
        // An 8 by 8 table that received 60 cells gets 4 zeros, so the number of cells agrees with
        // the size already written.
        for (; d.patternWritten < d.patternCells; ++d.patternWritten) CGMINT(0);
        CGMEND();
        d.patternOpen = false;
    }
}

// Writes one row of N cells from word 4 on, one unit high. The three corner points are scaled by
// px and py from device units: N = 100 at x0 = 10 reaches to 110.
void CellArray(kernel::RequestArea& area) {
    CgmDevice& d = Device();
    const std::int32_t N = area.count - 3;
    if (N < 1) return;
    FlushPending();
    const float x0 = static_cast<float>(area.Word(2)), y0 = static_cast<float>(area.Word(3));
    const float xn = x0 + static_cast<float>(N);
    CGMELM(4, 9);
    CGMPNT(x0 * d.px, y0 * d.py);
    CGMPNT(xn * d.px, (y0 - 1.0f) * d.py);
    CGMPNT(xn * d.px, y0 * d.py);
    CGMINT(std::array<std::int32_t, 4>{N, 1, 0, 1});
    for (std::int32_t i = 4; i <= area.count; ++i) CGMINT(area.Word(i));
    CGMEND();
}

bool OutputFailed() {
    const CgmState& c = Cgm();
    // The clear text goes through the run-time unit and keeps its own status; the other encodings
    // ask the byte stream.
    if (c.encoding == kCgmClearText) return Device().openFailed || c.textFailure != 0;
    return Device().openFailed || files::CioWriteError(c.descriptor) != 0;
}

// Reads the options from the exchange words, resets the device and writes the metafile start and
// the first picture. The encoding, the size and the character set must be settled before CGMBEG,
// which uses them all.
void CGMOPN(kernel::RequestArea& area) {
    CgmDevice& d = Device();
    CgmState& c = Cgm();
    c.openCharacterSet = area.Exchange(3) & 255;
    c.descriptor = std::max({1, Option(area, 1), area.Exchange(1) & 255});
    area.Exchange(4) = 0;
    area.Exchange(5) = 0;
    area.Exchange(6) = 1067;
    const std::int32_t e = Option(area, 3);
    // Any value other than the three known encodings selects the character encoding.
    c.encoding = e >= 2 && e <= 4 ? e : kCgmCharacter;
    d.openFailed = false;
    c.textFailure = 0;
    c.metric = Option(area, 2) > 0;
    c.vdcExtent = true;
    if (c.metric) {
        const std::int32_t o6 = Option(area, 6), o7 = Option(area, 7);
        // A negative size leaves the extent element out, but its magnitude still sets X or Y.
        if (o6 < 0 || o7 < 0) c.vdcExtent = false;
        c.X = o6 != 0 ? static_cast<float>(std::abs(o6)) : 27.0f;
        c.Y = o7 != 0 ? static_cast<float>(std::abs(o7)) : 19.0f;
    } else {
        // Without metric scaling the sizes come in hundredths: 142 gives 1.42.
        c.X = Option(area, 6) > 0 ? static_cast<float>(Option(area, 6)) / 100.0f : 1.42f;
        c.Y = Option(area, 7) > 0 ? static_cast<float>(Option(area, 7)) / 100.0f : 1.0f;
    }
    // The shorter side is the unit, so a normalised square fits into the picture in both
    // directions.
    c.S = std::min(c.X, c.Y);
    if (Option(area, 4) == 0) {
        d.xResolution = d.yResolution = 512.0f;
    } else {
        d.xResolution = static_cast<float>(Option(area, 4));
        d.yResolution = Option(area, 5) != 0 ? static_cast<float>(Option(area, 5)) : d.xResolution;
    }
    // The size of one device cell in coordinates, used for cell arrays and pattern sizes.
    d.px = c.S / d.xResolution;
    d.py = c.S / d.yResolution;
    std::fill(std::begin(d.window), std::end(d.window), 0.0f);
    d.window[0] = d.window[2] = 1.0f;
    d.window[1] = d.window[3] = 0.5f;
    std::copy(std::begin(d.window), std::end(d.window), std::begin(d.viewport));
    ComputeMapping();
    // The mapping can already be used; clearing the flag makes the next class 10 request compute
    // it again.
    d.mappingValid = false;
    d.sizeCacheW = d.sizeCacheH = -1;
    d.points.clear();
    d.lineState = 0;
    d.status = 0;
    d.fillOpen = false;
    d.patternOpen = false;
    d.requestedLineType = d.cgmLineType = d.colour = 1;
    d.lineWidth = 1.0f;
    d.markerSize = c.metric ? 0.3f : 0.003f;
    d.widthFactor = 0.7f;
    d.heightFactor = 1.0f;
    d.characterSet = c.openCharacterSet;
    d.font = 1;
    // A new metafile has no pattern tables yet, so every extended pattern must be defined again on
    // first use.
    d.pairs.fill(0);
    c.pictures = 0;
    c.pictureOpen = false;
    c.ended = false;
    c.buffer.clear();
    if (d.openFailed) return;
    CGMBEG(Option(area, 8));
    CGMPIC(0);
}

void CGMCTL(kernel::RequestArea& area) {
    CgmDevice& d = Device();
    CgmState& c = Cgm();
    switch (InquiryCode(area.command)) {
        case 0:
            CGMOPN(area);
            break;
        case 1: {
            static constexpr std::int32_t kWords[24] = {0,  0, 0, 0, 0, 0,   0, 0, 0, 0, 0, 1,
                                                        33, 1, 1, 4, 0, 255, 1, 2, 8, 0, 1, 0};
            const float reals[7] = {c.X / c.S,
                                    c.Y / c.S,
                                    10000.0f,
                                    c.metric ? c.S / 100.0f : c.S,
                                    1.0f / (d.xResolution + 0.1f),
                                    10.0f,
                                    1.0f / (d.yResolution + 0.1f)};
            // Answers no more words than the caller has asked for, and at most the 24 of the
            // table.
            const std::int32_t w = std::min(area.Exchange(1), 24);
            for (std::int32_t i = 1; i <= w; ++i) area.Word(i) = kWords[i - 1];
            // The area holds six reals; the seventh is not answered.
            const std::int32_t m = area.Exchange(3) < 1 ? 6 : std::min(area.Exchange(3), 6);
            for (std::int32_t i = 1; i <= m; ++i) area.SetRealWord(80 + i, reals[i - 1]);
            break;
        }
        case 3:
            // A recorded status takes precedence over a write failure. Reading clears the status,
            // but not the failure.
            area.Exchange(1) = d.status != 0 ? d.status : (OutputFailed() ? kOutputFailed : 0);
            d.status = 0;
            break;
        case 7:
            FlushPending();
            break;
        default:
            break;
    }
}

void CGMREQ(kernel::RequestArea& area) {
    CgmDevice& d = Device();
    CgmState& c = Cgm();
    if (d.openFailed) return;
    const Operation op = DecodeOperation(area.Word(1));
    const std::int32_t n = op.parameter;
    switch (op.cls) {
        case 4:
            if (op.function == 6) {
                d.markerSize = area.RealWord(2) * c.S;
                // A marker below about a third of the default size is raised to the default:
                // without metric the limit is near 0.00097 and the result 0.003.
                const float dm = c.metric ? 0.3f : 0.003f;
                if (dm / 3.1f > d.markerSize) d.markerSize = dm;
            } else if (op.function == 7) {
                d.widthFactor = area.RealWord(2);
                d.heightFactor = area.RealWord(3);
            } else if (op.function >= 8 && op.function <= 11) {
                float* target = op.function <= 9 ? d.viewport : d.window;
                for (int i = 0; i < 4; ++i) target[i] = area.RealWord(2 + i);
                // A new viewport takes effect with the next class 10 request, a new window at
                // once.
                if (op.function <= 9)
                    d.mappingValid = false;
                else
                    ComputeMapping();
            }
            break;
        case 5:
            // All position requests are mapped here first, and the function then decides which of
            // the positions takes the result.
            d.newX = area.RealWord(2) * d.Sx + d.Tx;
            d.newY = area.RealWord(3) * d.Sy + d.Ty;
            if (op.function <= 2) {
                d.curX = d.newX;
                d.curY = d.newY;
                // The line before the move stays pending until the next draw or flush writes it.
                d.lineState = 2;
            } else if (op.function == 3) {
                Draw();
            } else if (op.function == 5) {
                d.endX = d.newX;
                d.endY = d.newY;
            } else if (op.function == 9) {
                d.upX = d.newX;
                d.upY = d.newY;
            }
            break;
        case 8:
            switch (op.function) {
                case 0:
                    Marker(n);
                    break;
                case 1:
                    LineType(n);
                    break;
                case 2:
                    // Up to 128 the width is n / 128, so 64 gives 0.5 and 128 gives 1. Above that
                    // each step adds a sixteenth: 143 gives 2.
                    d.lineWidth =
                        n <= 128 ? static_cast<float>(n) / 128.0f : static_cast<float>(n - 127) / 16.0f + 1.0f;
                    break;
                case 4:
                    // Everything pending belongs to the picture that CGMPIC is about to end, so it
                    // is written first.
                    FlushPending();
                    if (d.fillOpen) FillEnd();
                    CGMPIC(n);
                    break;
                case 8:
                case 9:
                    Arc(n);
                    break;
                case 11:
                    if (n > 0)
                        FillStart(n);
                    else
                        FillEnd();
                    break;
                case 12:
                    d.characterSet = n;
                    break;
                case 13:
                    d.font = n + 1;
                    break;
                default:
                    break;
            }
            break;
        case 7:
            if (op.function == 1) CGMTXR(area, n);
            break;
        case 10:
            // A positive parameter starts with default line type, colour and width; otherwise the
            // pending line and then the buffer are written out.
            if (n > 0) {
                if (!d.mappingValid) ComputeMapping();
                d.requestedLineType = d.cgmLineType = d.colour = 1;
                d.lineWidth = 1.0f;
            } else {
                FlushPending();
                CGMFLU();
            }
            break;
        case 11:
            // A colour index outside 0 to 255 is replaced by 1.
            if (op.function == 0)
                d.colour = area.Word(2) > 255 || area.Word(2) < 0 ? 1 : area.Word(2);
            else if (op.function == 1)
                ColourTable(area);
            else if (op.function == 2)
                PatternTable(area);
            else if (op.function == 6)
                CellArray(area);
            break;
        case 12:
            if (op.function == 1) {
                d.fillExtension = n;
                // Bits 8 and 9 of the operation word choose how FillStart reads the codes above 2;
                // 1 stands for hatching.
                d.fillKind = (area.Word(1) >> 8) % 4;
            } else if (op.function == 2) {
                // The width comes in tenths and is kept at 0.1 or more: 25 gives 2.5.
                d.lineWidth = std::max(static_cast<float>((area.Word(1) >> 8)) * 0.1f, 0.1f);
            }
            break;
        default:
            break;
    }
}

}  // namespace

// Other call kinds are ignored, and kind itself is left unchanged.
void CGMDRV(std::int32_t& kind) {
    if (kind == kCallRequest)
        CGMREQ(kernel::Requests());
    else if (kind == kCallInquiry)
        CGMCTL(kernel::Requests());
}

}  // namespace kalbro::graphics::drivers
