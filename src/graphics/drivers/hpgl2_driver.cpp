/*
 * Turns the kernel's drawing requests into an HP-GL/2 byte stream. HP2DRV hands a request to
 * HP2REQ or an inquiry to HP2CTL, and both work on the one Hp2State, which HP2BGN resets at
 * set-up, so set-up has to come before drawing. Moves, pens and line types are first only
 * recorded; SendAttributes and Primitive write them once something is drawn, comparing with the
 * values last sent. Every byte passes through Char into a buffer that Flush writes out. An open
 * run of encoded coordinates has to be closed with CloseBlock before another instruction follows.
 */
#include "graphics/drivers/hpgl2_driver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "files/byte_stream.h"
#include "graphics/drivers/driver_requests.h"
#include "graphics/drivers/hpgl_numbers.h"
#include "graphics/kernel/request_dispatch.h"

namespace kalbro::graphics::drivers {

namespace {

// The status answered after a failed write: error 023 at severity 2.
constexpr std::int32_t kOutputFailed = DriverErrorWord(23, 2);
// Buffer limit in bytes, one byte to each 32-bit cell. Char flushes on reaching it, so between
// calls the buffer holds at most 227 cells.
constexpr std::size_t kCells = 228;

// Three kinds of value live here: what the requests asked for, what the device was last told (the
// sent fields), and where the pen stands. The sent fields start outside the normal range, at -1 or
// -1000, so that the first comparison fails and the setting goes out.
struct Hp2State {
    std::vector<std::int32_t> buffer;
    int handle = 1;
    bool pcl = true, rotated = false;
    std::int32_t colourMode = 0;
    float L = 11200.0f, H = 7800.0f, base = 7800.0f, fx = 1.0f, fy = 1.0f;
    std::int32_t highestPen = 1, highestGrey = 255, fillPatterns = 7;
    std::array<std::int32_t, 256> grey{};
    // Extent and centre for x, then extent and centre for y. The window below has the same layout,
    // and Mapping combines the two.
    float viewport[4] = {1.0f, 0.5f, 1.0f, 0.5f};
    float window[4] = {1.0f, 0.5f, 1.0f, 0.5f};
    float sx = 1.0f, ox = 0.0f, sy = 1.0f, oy = 0.0f;
    bool valid = false;
    std::int32_t pen = 1, fillPen = 1, lineType = 1;
    float patternFactor = 1.0f, width = 0.2f, markerSize = 80.0f;
    std::int32_t fillMode = 0, fillLevel = 0, savedPen = -1;
    bool filling = false;
    std::int32_t sentPen = -1, sentLineType = -1, sentFill = -1;
    float sentFactor = -1.0f, sentWidth = -1.0f;
    // block is true while a PE instruction is open. absolute makes the next Primitive send a PA
    // position instead of a step from lastX, lastY.
    bool pending = false, block = false, penDown = false, absolute = false;
    std::int32_t lastX = 0, lastY = 0;
    // Start point of the next stroke, held back until something is drawn from it.
    std::int32_t moveX = 0, moveY = 0;
    // 0 when the pen already stands at the current point, 1 after a label, 2 after a move. A line
    // or arc sends the held move for 1 and 2, but Label sends it for 2 only, so a label straight
    // after another goes on where the device left off.
    std::int32_t pendingState = 0;
    // Current, end and up points stay in float for the label and arc geometry. An arc takes the up
    // point as its centre.
    float curX = 0.0f, curY = 0.0f, endX = 0.0f, endY = 0.0f, upX = 0.0f, upY = 0.0f;
    float widthFactor = 0.67f, heightFactor = 0.5f;
    std::int32_t characterSet = 2, font = 0;
    std::array<std::int32_t, 5> sentFont = {-1, -1, -1, -1, -1};
    float sentSize[2] = {-1.0f, -1.0f}, sentDirection[2] = {-1000.0f, -1000.0f};
    float sentSpace = -1000.0f, sentSlant = -1000.0f;
    std::int32_t status = 0;
    bool failed = false;
    // A raster pattern definition whose pixel list goes on in the next request.
    bool patternOpen = false;
};

Hp2State& State() {
    static Hp2State state;
    return state;
}

// The buffer is emptied whether or not the write worked. A short write sets failed, and later
// output is then dropped until HP2BGN resets the state.
void Flush() {
    Hp2State& s = State();
    if (s.buffer.empty()) return;
    if (!s.failed) {
        const std::int64_t n = static_cast<std::int64_t>(s.buffer.size());
        if (files::CioWriteBytes(s.handle, s.buffer, n) != n) s.failed = true;
    }
    s.buffer.clear();
}

void Char(std::int32_t c) {
    Hp2State& s = State();
    s.buffer.push_back(c & 255);
    if (s.buffer.size() >= kCells) Flush();
}

void Text(std::string_view t) {
    for (char c : t) Char(static_cast<unsigned char>(c));
}

void Int(std::int64_t v) { Text(HpglInt(v)); }

void Real(float v) { Text(HpglReal(v)); }

// PE data uses letters as digits, so without this semicolon the device would read the next
// mnemonic as more coordinates.
void CloseBlock() {
    Hp2State& s = State();
    if (s.block) {
        Char(';');
        s.block = false;
    }
}

// Writes one PE number in base 32, lowest digit first, with the sign in the lowest bit. Digits
// that have a successor go out as 63 + digit and the last as 95 + digit, which marks the end of
// the number. For -20, w is 41: the bytes are 63 + 9 = 72 and 95 + 1 = 96.
void Encoded(std::int32_t v) {
    std::int32_t w = 2 * std::abs(v) + (v < 0 ? 1 : 0);
    while (w >= 32) {
        Char(63 + w % 32);
        w /= 32;
    }
    Char(95 + w);
}

// Moves (pen 0) or draws (pen 1) to a device point.
void Primitive(std::int32_t X, std::int32_t Y, std::int32_t pen) {
    Hp2State& s = State();
    // This branch ignores the pen argument and travels with the pen raised. It anchors the device
    // again after text, a fill or passed-through bytes, when its real position may no longer match
    // lastX, lastY.
    if (s.absolute) {
        CloseBlock();
        if (s.penDown) {
            Text("PU");
            s.penDown = false;
        }
        Text("PA");
        Int(X);
        Char(',');
        Int(Y);
        s.absolute = false;
    } else {
        // Steps are differences of whole device points, not sums of rounded steps, so rounding
        // does not build up along a line. A zero step writes nothing, for a move as for a draw.
        const std::int32_t dx = X - s.lastX, dy = Y - s.lastY;
        if (dx == 0 && dy == 0) return;
        if (!s.block) {
            // The 7 selects the base-32 form that Encoded writes.
            Text("PE7");
            s.block = true;
        }
        if (pen == 0) {
            // The < lifts the pen for the next pair only. Each underscore is an encoded 0, so the
            // two make a zero-length step with the pen down at the target; that is why penDown
            // becomes true after a move as well.
            Char('<');
            Encoded(dx);
            Encoded(dy);
            Text("__");
        } else {
            Encoded(dx);
            Encoded(dy);
        }
        s.penDown = true;
    }
    s.lastX = X;
    s.lastY = Y;
}

// Brings pen, line type and width on the device up to date, sending just what differs from the
// sent values. It returns at once unless pending is set, so code that changes one of these fields
// must set pending too.
void SendAttributes() {
    Hp2State& s = State();
    if (!s.pending) return;
    s.pending = false;
    if (s.pen != s.sentPen) {
        CloseBlock();
        Text("SP");
        Int(s.pen);
        s.sentPen = s.pen;
    }
    const float keptWidth = s.width;
    bool raised = false;
    if (s.lineType != s.sentLineType || std::fabs(s.patternFactor - s.sentFactor) > 1e-6f) {
        CloseBlock();
        const std::int32_t t = s.lineType;
        if (t % 10 == 2 || t % 10 == 3) {
            Text("LA1,4");
            if (s.width < 0.36f) {
                s.width = 0.36f;
                raised = true;
            }
        } else if (s.sentLineType >= 0 && (s.sentLineType % 10 == 2 || s.sentLineType % 10 == 3)) {
            // A bare LA restores the default line attributes after a type that had changed them.
            Text("LA");
        }
        Text("LT");
        // The last digit of the type picks the pattern and the tens give its length. Type 4 with
        // factor 1 has no tens and becomes LT2,5.0,1, a length in millimetres. Type 128 has tens
        // 12, so it gets a minus sign and length 2, doubled for pattern 6: LT-6,4.0,0, a
        // percentage. Types ending in 0, 1 or 2 leave a bare LT, a solid line.
        if (t % 10 > 2) {
            const std::int32_t pattern = kHpglPatterns[t % 10];
            std::int32_t tens = t / 10;
            if (tens >= 10) {
                Char('-');
                tens -= 10;
            }
            Int(pattern);
            Char(',');
            float length = tens == 0 ? 5.0f * s.patternFactor : static_cast<float>(tens);
            if (t % 10 == 3) length *= 0.5f;
            if (pattern == 6 || pattern == 8) length *= 2.0f;
            Real(length);
            Char(',');
            Int(tens == 0 ? 1 : 0);
        }
        s.sentLineType = t;
        s.sentFactor = s.patternFactor;
    }
    if (std::fabs(s.width - s.sentWidth) > 1e-6f) {
        CloseBlock();
        Text("PW");
        Real(s.width);
        s.sentWidth = s.width;
    }
    if (raised) {
        s.width = keptWidth;
        s.pending = true;
    }
}

// Computes device = world * s + o for each axis, so that the window centre falls on the viewport
// centre. With the default arrays and base 7800, sx is 7800 and ox is 0, and x = 0.25 becomes
// 1950. The window extents must not be zero.
void Mapping() {
    Hp2State& s = State();
    s.sx = s.viewport[0] / s.window[0] * s.base;
    s.ox = s.viewport[1] * s.base - s.window[1] * s.sx;
    s.sy = s.viewport[2] / s.window[2] * s.base;
    s.oy = s.viewport[3] * s.base - s.window[3] * s.sy;
    s.valid = true;
}

// Takes red, green, blue triples for consecutive pens starting at first. An incomplete last triple
// is dropped, pens below 0 are skipped and pens above highestPen are cut off; k still counts from
// first, so the remaining pens keep their own triples.
void Colours(std::int32_t first, std::span<const std::int32_t> rgb) {
    Hp2State& s = State();
    const std::int32_t count = static_cast<std::int32_t>(rgb.size() / 3);
    const std::int32_t last = std::min(first + count - 1, s.highestPen);
    for (std::int32_t p = std::max(first, 0); p <= last; ++p) {
        const std::size_t k = static_cast<std::size_t>(p - first) * 3;
        const std::int32_t R = rgb[k], G = rgb[k + 1], B = rgb[k + 2];
        if (s.colourMode == 1 || s.colourMode == 3) {
            Text("PC");
            Int(p);
            Char(',');
            Int(R);
            Char(',');
            Int(G);
            Char(',');
            Int(B);
        } else if (p < 256) {
            // Stored as percent of ink, the form FT10 takes: white gives 100 - 100 = 0, black
            // gives 100, pure red 100 - 30 = 70.
            s.grey[static_cast<std::size_t>(p)] = 100 - (30 * R + 59 * G + 11 * B) / 255;
        }
    }
}

// Raster pattern k (word 2: k in the low 8 bits, signed, a continuation flag above): RF with the
// pattern number k - 2, width and height (at most 63, else 64), then the pen of every pixel.
void RasterPattern(kernel::RequestArea& a) {
    Hp2State& s = State();
    const std::int32_t word = a.Word(2);
    const std::int32_t k = static_cast<std::int8_t>(word & 0xFF);
    const bool continued = (word >> 8) != 0;
    if (k > 10) return;
    CloseBlock();
    std::int32_t first = 3;
    // A continuation carries pixels from word 3 on; only the first request has the sizes in words
    // 3 and 4. Between the two the RF instruction stays without its semicolon, so nothing else may
    // be written until the last part arrives.
    if (!s.patternOpen) {
        const auto side = [](std::int32_t v) { return v > 63 ? 64 : v; };
        Text("RF");
        // The same numbering as in FillArea: k = 3 defines pattern 1, which fill 3 selects as
        // level 1.
        Int(k - 2);
        Char(',');
        Int(side(a.Word(3)));
        Char(',');
        Int(side(a.Word(4)));
        first = 5;
    }
    for (std::int32_t i = first; i <= a.count; ++i) {
        const std::int32_t pen = a.Word(i);
        Char(',');
        Int(pen > s.highestPen ? 1 : pen);
    }
    s.patternOpen = continued;
    if (!continued) Char(';');
}

// Option i sits in exchange word 6 + i, so option 1 is word 7.
std::int32_t Option(kernel::RequestArea& a, int i) { return a.Exchange(6 + i); }

// Starts a job: clears the state, works out the plot area, fills the reply words and writes the
// opening sequence. Everything sent before is forgotten, including an earlier write failure.
void HP2BGN(kernel::RequestArea& a) {
    Hp2State& s = State();
    s = Hp2State{};
    s.pcl = Option(a, 3) == 0;
    s.colourMode = Option(a, 5) > 3 || Option(a, 5) < 0 ? 0 : Option(a, 5);
    s.rotated = Option(a, 8) > 0;
    if (Option(a, 6) >= 1 && Option(a, 7) >= 1) {
        // The sheet size arrives in millimetres, at 40 device units each, less 600 units (15 mm)
        // in total per direction. 297 by 210 gives 11280 by 7800.
        s.L = 40.0f * static_cast<float>(Option(a, 6)) - 600.0f;
        s.H = 40.0f * static_cast<float>(Option(a, 7)) - 600.0f;
    } else {
        const bool m2 = s.colourMode == 2;
        switch (Option(a, 4)) {
            case 10:
                s.L = 46080.0f, s.H = 33200.0f;
                break;
            case 1:
                s.L = 32160.0f, s.H = 22280.0f;
                break;
            case 2:
                s.L = 23320.0f, s.H = 15320.0f;
                break;
            case 3:
                s.L = m2 ? 15320.0f : 16000.0f, s.H = m2 ? 11440.0f : 11200.0f;
                break;
            default:
                s.L = m2 ? 10440.0f : 11200.0f, s.H = 7800.0f;
                break;
        }
    }
    // The shorter side is the unit of the normalised coordinates, so one of fx and fy is 1 and the
    // other at least 1. For 11200 by 7800, fx is about 1.436.
    s.base = std::min(s.L, s.H);
    s.fx = s.L / s.base;
    s.fy = s.H / s.base;
    if (s.rotated) std::swap(s.fx, s.fy);
    s.handle = std::max({1, Option(a, 1), a.Exchange(1) & 255});
    s.characterSet = a.Exchange(3) & 255;
    a.Exchange(4) = 0;
    a.Exchange(5) = 0;
    a.Exchange(6) = s.colourMode == 2 ? 1 : 1033;
    Mapping();
    // Cleared again so that the first picture start recomputes the mapping with the viewport set
    // by then.
    s.valid = false;
    if (s.pcl) {
        Char(27);
        Text("E");
        Char(27);
        // Lower-case letters chain the fields of one PCL sequence and the capital E ends it, so
        // the order of these calls forms a single command. Rotation is done here by page
        // orientation.
        Text("&l26a");
        Int(s.rotated ? 0 : 1);
        Char('o');
        Int(Option(a, 2) != 0 ? 2 : 1);
        Text("h0E");
        Char(27);
        Text("*p0x0Y");
        Char(27);
        Text("*c");
        // The picture frame is given in decipoints, about 0.709 per device unit, plus 180. The
        // default 11200 by 7800 area gives 8121 by 5710.
        Int(static_cast<std::int64_t>(s.base * s.fx * 0.709f + 0.5f) + 180);
        Char('x');
        Int(static_cast<std::int64_t>(s.base * s.fy * 0.709f + 0.5f) + 180);
        Text("y0T");
        Char(27);
        Text("%0B");
    }
    Text("IN");
    // Without a PCL page around it the plot has to be turned by HP-GL/2 itself; IP then sets the
    // scaling points anew for the turned axes.
    if (!s.pcl && s.rotated) Text("RO90;IP;");
    if (s.colourMode == 0) {
        // fillPatterns counts the shaded fills from 128 up, seven to a pen: 7 covers pen 1, and 49
        // covers pens 1 to 7.
        s.highestPen = 1;
        s.highestGrey = 255;
        s.fillPatterns = 7;
    } else if (s.colourMode == 2) {
        Text("NP8");
        s.highestPen = 7;
    } else {
        Text("NP256");
        s.highestPen = 255;
        s.highestGrey = 255;
        s.fillPatterns = 49;
    }
    Text(s.colourMode == 2 ? ";" : "TR0AC;");
    // Makes byte 7 the label terminator, which Label relies on to end its text.
    Text("DT");
    Char(7);
    if (s.colourMode != 2) {
        // Start colours of pens 0 to 7: white, black, red, green, blue, cyan, magenta, yellow.
        // Colours cuts the list at highestPen, so with one pen only the first two count.
        static constexpr std::int32_t kDefault[24] = {255, 255, 255, 0, 0,   0,   255, 0, 0,   0,   255, 0,
                                                      0,   0,   255, 0, 255, 255, 255, 0, 255, 255, 255, 0};
        Colours(0, kDefault);
    }
    Flush();
}

// Ends a page. Inside PCL it leaves HP-GL/2 and either feeds the page and enters HP-GL/2 again,
// or, from 255 on, resets the printer to end the job. Without PCL the pen goes to the origin and
// PG advances the page.
void EndOfPage(std::int32_t p) {
    Hp2State& s = State();
    if (s.pcl) {
        CloseBlock();
        Char(27);
        Text("%0A");
        if (p < 255) {
            Char(12);
            Char(27);
            Text("%0B");
        } else {
            Char(27);
            Char('E');
        }
    } else {
        Primitive(0, 0, 0);
        Char(';');
        s.block = false;
        if (p == 255) Text("SP");
        Text("PG;");
    }
    Char(13);
    Char(10);
    // Forgets the sent pen, fill, line type and width, so the next page starts by sending them
    // again.
    s.sentPen = s.sentFill = s.sentLineType = -1;
    s.sentWidth = s.sentFactor = -1.0f;
    s.pending = true;
    Flush();
}

// Works as a pair of calls. The first picks the fill and sets filling; the next move then opens a
// polygon with PM and the draws after it add its corners. The second call, whatever its p, closes
// the polygon, fills it and puts back a borrowed pen.
void FillArea(std::int32_t p) {
    Hp2State& s = State();
    if (s.filling) {
        Text(";PM2FP");
        s.block = false;
        if (s.savedPen >= 0) {
            s.pen = s.savedPen;
            s.savedPen = -1;
            if (s.pen != s.sentPen) s.pending = true;
        }
        // The pen position after the fill is not tracked, so the next stroke has to begin with an
        // absolute move.
        s.pendingState = 2;
        s.fillMode = 0;
        s.filling = false;
        s.absolute = true;
        return;
    }
    if (p == 0 || s.colourMode == 2) return;
    if (p == 2 || (p >= 11 && p <= 127)) {
        s.fillMode = 0;
    } else if (p == 1) {
        // With a single pen, solid fill is imitated by a shade taken from the grey table;
        // otherwise FT1 fills in the pen's own colour.
        if (s.colourMode == 0 && s.fillPen >= 1) {
            s.fillMode = 10;
            s.fillLevel = s.grey[static_cast<std::size_t>(std::min(s.fillPen, 255))];
        } else {
            s.fillMode = 1;
            s.fillLevel = 0;
        }
    } else if (p >= 3 && p <= 10) {
        s.fillMode = 11;
        s.fillLevel = p - 2;
    } else if (p >= 128) {
        // Fills from 128 up run through seven shades for one pen, then for the next. In colour,
        // 137 has offset 9: shade 9 % 7 = 2 is 15 percent, pen 9 / 7 + 1 = 2.
        static constexpr std::int32_t kShades[7] = {2, 5, 15, 30, 40, 60, 90};
        s.fillMode = 10;
        s.fillLevel = kShades[(p - 128) % 7];
        s.savedPen = s.pen;
        s.pen = std::min((p - 128) / 7 + 1, s.highestPen);
        s.pending = true;
        if (p - 127 > s.fillPatterns) s.fillMode = 0;
    }
    if (s.fillMode == 0) return;
    s.lineType = 1;
    s.pending = true;
    SendAttributes();
    CloseBlock();
    // Mode and level in one number for the comparison. They stay distinct while colour parts lie
    // in 0 to 255, as the level is then at most 100 and mode 11 starts at level 1: 10,100 gives
    // 1100 and 11,1 gives 1101.
    const std::int32_t code = s.fillMode * 100 + s.fillLevel;
    if (code != s.sentFill) {
        Text("FT");
        Int(s.fillMode);
        if (s.fillMode != 1) {
            Char(',');
            Int(s.fillLevel);
        }
        s.sentFill = code;
    }
    s.filling = true;
}

// Draws the marker as solid strokes around the held move point, then restores the line type.
// pendingState stays as it was, so a line drawn next still starts from the marker's centre.
void Marker(std::int32_t p) {
    const auto& kStrokes = kHpglMarkerStrokes;
    Hp2State& s = State();
    const std::int32_t kept = s.lineType;
    s.lineType = 1;
    if (kept != 1) s.pending = true;
    SendAttributes();
    // Grid point 2 is the centre: size 80 gives half 40 and step 20, so grid 0 to 4 runs from -40
    // to +40.
    const std::int32_t half = static_cast<std::int32_t>(s.markerSize) / 2;
    const std::int32_t step = half / 2;
    auto draw = [&](std::string_view strokes) {
        // Strokes are three characters each. Each list begins with M, so a waiting absolute
        // position is used up by a move and no stroke is lost to it.
        for (std::size_t i = 0; i + 2 < strokes.size(); i += 3) {
            const std::int32_t gx = strokes[i + 1] - '0', gy = strokes[i + 2] - '0';
            Primitive(s.moveX - half + gx * step, s.moveY - half + gy * step, strokes[i] == 'D' ? 1 : 0);
        }
    };
    if (p >= 0 && p <= 7) {
        draw(kStrokes[p]);
    } else if (p == 8) {
        draw(kStrokes[3]);
        draw(kStrokes[4]);
    } else {
        draw(kStrokes[0]);
    }
    s.lineType = kept;
    if (kept != 1) s.pending = true;
}

// The pending move as an absolute position.
void SendPendingMove() {
    Hp2State& s = State();
    s.absolute = true;
    Primitive(s.moveX, s.moveY, 0);
}

// Writes n characters along the line from the current point to the end point, with the up point
// giving height and slant. Font, size, direction, spacing and slant go out only when they differ
// enough from the last label's.
void Label(kernel::RequestArea& a, std::int32_t n) {
    static constexpr std::int32_t kSymbolSets[13] = {0, 21, 4, 19, 39, 38, 37, 9, 83, 21, 4, 19, 0};
    static constexpr std::int32_t kFonts[8][4] = {{48, 0, 0, 1}, {52, 0, 0, 1},  {5, 0, 0, 1}, {5, 0, 1, 1},
                                                  {52, 3, 0, 1}, {101, 0, 0, 1}, {5, 3, 0, 1}, {3, 0, 0, 0}};
    Hp2State& s = State();
    // Two characters fit in a word and word 1 holds the operation, so this bound keeps the text
    // loop inside the request area.
    n = std::clamp(n, 0, 2 * (static_cast<std::int32_t>(a.words.size()) - 1));
    SendAttributes();
    CloseBlock();
    if (s.pendingState == 2) SendPendingMove();
    const std::int32_t set = kSymbolSets[std::clamp(s.characterSet, 0, 12)];
    const std::int32_t* f = kFonts[std::clamp(s.font, 0, 7)];
    // Same order as the SD fields below: symbol set, spacing, posture, weight, typeface.
    const std::array<std::int32_t, 5> font = {set, f[3], f[2], f[1], f[0]};
    if (font != s.sentFont) {
        Text("SD1,");
        Int(set);
        Text(",2,");
        Int(f[3]);
        Text(",5,");
        Int(f[2]);
        Text(",6,");
        Int(f[1]);
        Text(",7,");
        Int(f[0]);
        Text("SS");
        s.sentFont = font;
    }
    const float bx = s.endX - s.curX, by = s.endY - s.curY;
    const float hx = s.upX - s.curX, hy = s.upY - s.curY;
    const float b = std::hypot(bx, by);
    // A baseline under one unit has no usable direction, and width divides by n, so such a label
    // stops here without text.
    if (b < 1.0f || n < 1) return;
    const float cross = bx * hy - by * hx;
    // SI wants centimetres, 400 units each. Ten characters on 4000 units with factor 0.67 become
    // 0.67 wide. The height uses cross / b, the distance of the up point from the baseline.
    const float width = s.widthFactor * b / static_cast<float>(n) / 400.0f;
    const float height = s.heightFactor * std::fabs(cross) / b / 400.0f;
    if (std::fabs(width - s.sentSize[0]) > 0.0005f || std::fabs(height - s.sentSize[1]) > 0.0005f) {
        Text("SI");
        Real(width);
        Char(',');
        Real(height);
        s.sentSize[0] = width;
        s.sentSize[1] = height;
    }
    // Scales the direction so that its larger part is at most 127, keeping the ratio; a baseline
    // of 4000,0 becomes 127,0.
    const float larger = std::max(std::fabs(bx), std::fabs(by));
    const float scale = larger > 127.0f ? 127.0f / larger : 1.0f;
    const float dx = bx * scale, dy = by * scale;
    if (std::fabs(dx - s.sentDirection[0]) > 1.0f || std::fabs(dy - s.sentDirection[1]) > 1.0f) {
        Text("DI");
        Real(dx);
        Char(',');
        Real(dy);
        s.sentDirection[0] = dx;
        s.sentDirection[1] = dy;
    }
    // Makes width * (1 + space) equal to 0.7 of a character's share of the baseline; factor 0.67
    // gives about 0.045.
    const float space = s.widthFactor != 0.0f ? (0.7f - s.widthFactor) / s.widthFactor : 0.0f;
    if (std::fabs(space - s.sentSpace) > 0.0005f) {
        Text("ES");
        Real(space);
        s.sentSpace = space;
    }
    // The tangent of the lean: 0 when the up point stands square on the baseline. Below 0.01 a
    // bare SL switches slant off.
    const float slant = cross != 0.0f ? (bx * hx + by * hy) / cross : 0.0f;
    if (slant != s.sentSlant) {
        Text("SL");
        if (std::fabs(slant) >= 0.01f) Real(slant);
        s.sentSlant = slant;
    }
    // Flushing first lets a label that fits the buffer go out in one write with its terminator.
    if (s.buffer.size() + static_cast<std::size_t>(n) + 6 > kCells) Flush();
    Text("LB");
    for (std::int32_t i = 0; i < n; ++i) {
        // Characters are packed two to a word, high byte first.
        const std::int32_t w = a.Word(2 + i / 2);
        Char(i % 2 == 0 ? (w >> 8) & 127 : w & 127);
    }
    Char(7);
    s.curX = s.endX;
    s.curY = s.endY;
    s.moveX = static_cast<std::int32_t>(s.endX);
    s.moveY = static_cast<std::int32_t>(s.endY);
    s.pendingState = 1;
    // The device moves its own pen along the text, so lastX, lastY no longer apply and the next
    // point has to be absolute.
    s.absolute = true;
}

// Draws a circular arc from the current point to the end point around the up point. AA starts from
// where the pen is, so the held move goes out first.
void Arc(std::int32_t p) {
    Hp2State& s = State();
    SendAttributes();
    CloseBlock();
    if (s.pendingState != 0) {
        SendPendingMove();
        s.pendingState = 0;
    }
    if (!s.penDown) {
        Text("PD");
        s.penDown = true;
    }
    // Differences under one unit count as zero, so rounding noise cannot pass for a radius or a
    // chord.
    auto cut = [](float v) { return std::fabs(v) < 1.0f ? 0.0f : v; };
    const float cx = cut(s.endX - s.curX), cy = cut(s.endY - s.curY);
    const float rx = cut(s.upX - s.curX), ry = cut(s.upY - s.curY);
    if (rx == 0.0f && ry == 0.0f) return;
    const float dot = cx * rx + cy * ry, cross = cx * ry - cy * rx;
    // The angle between chord and radius gives the sweep. From 100,0 to 0,100 around 0,0, dot and
    // cross are both 10000, so the angle is 45 and the sweep 2 * (90 - 45) = 90. A centre equally
    // far from both ends makes dot zero only when they coincide, and -90 then yields the full 360.
    const float angle = dot == 0.0f ? -90.0f : std::atan(cross / dot) * 57.29578f;
    float sweep = 2.0f * (90.0f - angle);
    // Parameter 1 goes the other way round: 90 becomes -270. A full circle stays at 360.
    if (p == 1 && sweep != 360.0f) sweep -= 360.0f;
    const float r = std::hypot(rx, ry);
    Text("AA");
    Int(static_cast<std::int32_t>(s.upX));
    Char(',');
    Int(static_cast<std::int32_t>(s.upY));
    Char(',');
    Real(sweep);
    Char(',');
    // Chord angle in degrees: 5 up to radius 1600, then finer, for instance 2 at radius 4000, so
    // that large arcs stay smooth.
    Real(std::min(5.0f, 8000.0f / r));
    Char(';');
    s.curX = s.endX;
    s.curY = s.endY;
    // AA leaves the pen at the end point, so relative steps can go on from there.
    s.lastX = static_cast<std::int32_t>(s.endX);
    s.lastY = static_cast<std::int32_t>(s.endY);
}

// Carries out one drawing request, chosen by class and function. Unknown ones are ignored.
void HP2REQ(kernel::RequestArea& a) {
    Hp2State& s = State();
    const Operation op = DecodeOperation(a.Word(1));
    const std::int32_t p = op.parameter;
    switch (op.cls) {
        case 4:
            if (op.function == 6) {
                s.markerSize = a.RealWord(2) * s.base;
                if (s.markerSize < 5.0f) s.markerSize = 80.0f;
            } else if (op.function == 7) {
                s.widthFactor = a.RealWord(2);
                s.heightFactor = a.RealWord(3);
            } else if (op.function >= 8 && op.function <= 11) {
                float* target = op.function <= 9 ? s.viewport : s.window;
                for (int i = 0; i < 4; ++i) target[i] = a.RealWord(2 + i);
                // A new viewport takes effect with the next window request or picture start; a new
                // window recomputes the mapping at once.
                if (op.function <= 9)
                    s.valid = false;
                else
                    Mapping();
            }
            break;
        case 5: {
            const float X = a.RealWord(2) * s.sx + s.ox, Y = a.RealWord(3) * s.sy + s.oy;
            const std::int32_t iX = static_cast<std::int32_t>(X), iY = static_cast<std::int32_t>(Y);
            if (op.function <= 2) {
                if (s.filling) {
                    // The first corner has to be sent at once, since PM starts the polygon at the
                    // pen's position.
                    s.absolute = true;
                    Primitive(iX, iY, 0);
                    Text("PM");
                    s.pendingState = 0;
                } else {
                    // Outside a fill the move is only noted, so of several moves in a row just the
                    // last one reaches the device.
                    s.moveX = iX;
                    s.moveY = iY;
                    s.pendingState = 2;
                }
                s.curX = X;
                s.curY = Y;
            } else if (op.function == 5) {
                s.endX = X;
                s.endY = Y;
            } else if (op.function == 9) {
                s.upX = X;
                s.upY = Y;
            } else if (op.function == 3) {
                SendAttributes();
                if (s.pendingState != 0) {
                    // The held move goes first and also uses up a waiting absolute flag, which
                    // would otherwise turn the stroke into a move. Line type 2 travels without
                    // drawing.
                    Primitive(s.moveX, s.moveY, 0);
                    s.pendingState = 0;
                    Primitive(iX, iY, s.lineType == 2 ? 0 : 1);
                } else {
                    Primitive(iX, iY, s.lineType == 2 ? 0 : 1);
                }
                s.moveX = iX;
                s.moveY = iY;
                s.curX = X;
                s.curY = Y;
            }
            break;
        }
        case 8:
            switch (op.function) {
                case 0:
                    Marker(p);
                    break;
                case 1: {
                    // Types ending in 0, 1 or 2 carry no pattern, so their tens are dropped: 12
                    // becomes 2.
                    const std::int32_t t = p % 10 < 3 ? p % 10 : p;
                    if (t != s.sentLineType || t == 2) s.pending = true;
                    if (t == 2) s.sentLineType = -1;
                    s.lineType = t;
                    break;
                }
                case 4:
                    EndOfPage(p);
                    break;
                case 8:
                case 9:
                    Arc(p);
                    break;
                case 11:
                    FillArea(p);
                    break;
                case 12:
                    s.characterSet = p;
                    break;
                case 13:
                    s.font = p > 7 || p < 0 ? 0 : p;
                    break;
                default:
                    break;
            }
            break;
        case 7:
            if (op.function == 1) Label(a, p);
            break;
        case 10:
            // Nothing above the low four bits means the end of the picture: pen up and buffer out.
            // Any other value starts a picture with default attributes.
            if (static_cast<std::int32_t>(static_cast<std::uint32_t>(a.Word(1)) / 16u) < 1) {
                CloseBlock();
                if (s.penDown) {
                    Text("PU;");
                    s.penDown = false;
                }
                Flush();
            } else {
                if (!s.valid) Mapping();
                s.lineType = 1;
                s.patternFactor = 1.0f;
                s.pen = 1;
                s.fillPen = 1;
                s.width = 0.2f;
                s.pending = true;
                s.absolute = true;
            }
            break;
        case 11:
            if (op.function == 0) {
                const std::int32_t v = a.Word(2);
                // Two limits for one number: on a one-pen device, pen 5 draws with pen 1 but stays
                // 5 as the fill pen for the grey table.
                s.pen = v > s.highestPen || v < 0 ? 1 : v;
                s.fillPen = v > s.highestGrey || v < 0 ? 1 : v;
                if (s.pen != s.sentPen) s.pending = true;
            } else if (op.function == 1 && s.colourMode != 2) {
                std::vector<std::int32_t> rgb;
                const std::int32_t count = (a.count - 2) / 3;
                for (std::int32_t i = 0; i < 3 * count; ++i) rgb.push_back(a.Word(3 + i));
                Colours(a.Word(2), rgb);
            } else if (op.function == 2 && s.colourMode != 2) {
                RasterPattern(a);
            }
            break;
        case 12:
            if (op.function == 2) {
                // Tenths of the 0.2 mm normal width: 25 gives 0.5, 0 means normal, and 5 mm is the
                // ceiling.
                s.width = p == 0 ? 0.2f : std::min(0.2f * (static_cast<float>(p) / 10.0f), 5.0f);
                s.pending = true;
            } else if (op.function == 3) {
                s.patternFactor = p == 0 ? 1.0f : static_cast<float>(p) / 10.0f;
                s.pending = true;
            }
            break;
        default:
            break;
    }
}

void HP2CTL(kernel::RequestArea& a) {
    Hp2State& s = State();
    switch (InquiryCode(a.command)) {
        case 0:
            HP2BGN(a);
            break;
        case 1: {
            std::int32_t words[24] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 33, 8, 1, 3, 1, 0, 1, 1, 8, 0, 0, 0};
            words[17] = s.highestPen;
            if (s.colourMode == 1) words[16] = 0;
            if (s.colourMode == 2) {
                words[15] = 1;
                words[16] = 0;
                words[18] = 0;
            }
            // The area relative to base, its size in metres at 40000 units per metre (7800 gives
            // 0.195), and one device unit in normalised terms.
            const float reals[6] = {s.fx, s.fy, 10000.0f, s.base / 40000.0f, 1.0f / s.base, 5.0f};
            CopyDescription(a, words, reals);
            break;
        }
        case 3:
            // status is handed over once and cleared, while failed stays set, so a write failure
            // is reported by every inquiry until the next set-up.
            a.Exchange(1) =
                s.status != 0 ? s.status : (s.failed || files::CioWriteError(s.handle) != 0 ? kOutputFailed : 0);
            s.status = 0;
            break;
        case 7:
            Flush();
            break;
        case 9:
            SendAttributes();
            CloseBlock();
            // One byte per word, at most 120. Attributes and the open block were finished above,
            // so the bytes start between instructions.
            if (a.Exchange(1) == 2324 && a.Exchange(2) > 0) {
                const std::int32_t n = std::min(a.Exchange(2), 120);
                for (std::int32_t i = 1; i <= n; ++i) Char(a.Word(i));
                // The passed-through bytes may have moved the pen, so the next stroke repositions
                // absolutely.
                s.pendingState = 2;
                s.absolute = true;
            }
            break;
        default:
            break;
    }
}

}  // namespace

// Both kinds work on the kernel's shared request area, which also carries the replies back.
void HP2DRV(std::int32_t& kind) {
    if (kind == kCallRequest)
        HP2REQ(kernel::Requests());
    else if (kind == kCallInquiry)
        HP2CTL(kernel::Requests());
}

}  // namespace kalbro::graphics::drivers
