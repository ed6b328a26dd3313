/*
 * Turns drawing requests into a plot file: a stream of x, y, code triples packed into records of
 * 200 floats. NEUDRV takes the calls. Request keeps the drawing state and leads to NEULIN, NEUCHR
 * and NEUMRK, whose points reach the file through PLOT and Append, while Inquiry starts the file
 * and answers questions. Two static objects are shared, the record writer and the drawing state.
 * PLOT drops points until PLOTS has opened the writer, so the set-up inquiry has to come before
 * drawing.
 */
#include "graphics/drivers/neutral_plot_file.h"

#include <algorithm>
#include <array>
#include <string>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <span>

#include "graphics/drivers/driver_requests.h"
#include "graphics/kernel/request_dispatch.h"
#include "graphics/kernel/routines.h"
#include "support/unit_io.h"

namespace kalbro::graphics::drivers {

namespace {

// A viewport extent of 1 covers 80 file units. ClipY holds y to the height, while x may run on to
// NeutralState::xLimit.
constexpr float kWidth = 80.0f;
constexpr float kHeight = 80.0f;
constexpr std::size_t kRecordWords = 200;
constexpr int kMessageUnit = 6;
// The status answered after a failed record write: error 023 at severity 2.
constexpr std::int32_t kOutputFailed = DriverErrorWord(23, 2);
// A dashed segment of more pattern cycles than this is drawn solid: a far point or a tiny dash
// scale would otherwise write without end.
constexpr float kMostCycles = 250000.0f;

// ---- the record writer ----------------------------------------------------------------------

struct Writer {
    // Ending a plot leaves this true; only PLOTRS clears it.
    bool open = false;
    std::int32_t unit = 0;
    std::array<float, kRecordWords> record{};
    std::size_t next = 0;  // the next free word, from 0
    // The first write or backspace status that was not kOk. Once set, WriteRecord discards records
    // instead of writing them.
    std::int32_t failure = 0;
    bool ended = false;  // the end of the plot is written
    std::string file;    // the file the unit was connected to at the start
};

Writer& Records() {
    static Writer writer;
    return writer;
}

void Failed(int status);

// Puts the words out low byte first whatever the machine's byte order: 1.0f, bits 3F800000,
// becomes 00 00 80 3F.
void WriteRecord() {
    Writer& w = Records();
    if (w.failure == 0) {
        std::array<std::byte, 4 * kRecordWords> bytes{};
        for (std::size_t i = 0; i < kRecordWords; ++i) {
            const std::uint32_t v = std::bit_cast<std::uint32_t>(w.record[i]);
            for (std::size_t b = 0; b < 4; ++b) bytes[4 * i + b] = static_cast<std::byte>((v >> (8 * b)) & 0xFFu);
        }
        const int status = support::UnitWriteRecord(w.unit, bytes);
        if (status != support::IoStatus::kOk) Failed(status);
    }
    // Emptied even when nothing was written: Append would otherwise find no room, take 0 words and
    // loop without end.
    w.next = 0;
}

// Triples are not aligned to records. The header and 65 points fill 198 words, so the 66th point
// has its x and y at the end of the first record and its code at the start of the second.
void Append(std::span<const float> words) {
    Writer& w = Records();
    if (!w.open) return;
    while (!words.empty()) {
        const std::size_t take = std::min(words.size(), kRecordWords - w.next);
        std::copy_n(words.begin(), take, w.record.begin() + static_cast<std::ptrdiff_t>(w.next));
        w.next += take;
        words = words.subspan(take);
        if (w.next == kRecordWords) WriteRecord();
    }
}

// Empties the buffer without writing it, so an open plot must be ended first, as PLOTS does.
void Start(std::int32_t b, std::int32_t unit) {
    Writer& w = Records();
    w.unit = unit;
    w.next = 0;
    w.open = true;
    w.failure = 0;
    w.ended = false;
    support::UnitInquiry connected;
    if (support::UnitInquire(unit, connected) == 0) w.file = connected.name;
    const float header[3] = {static_cast<float>(b), static_cast<float>(unit), 6.0f};
    Append(header);
}

// ---- the driver -----------------------------------------------------------------------------

struct Box {
    float xExtent = 1.0f, xCentre = 0.5f, yExtent = 1.0f, yCentre = 0.5f;
};

struct NeutralState {
    Box window, viewport;
    // File position = request position * scale + offset, as set by Compute.
    float sx = 1.0f, sy = 1.0f, ox = 0.0f, oy = 0.0f, xLimit = 2.0f * kWidth;
    bool valid = false;
    // cur is the target of the line step in hand; pen is the position reached so far, which the
    // file may not have been told of yet.
    float curX = 0.0f, curY = 0.0f, penX = 0.0f, penY = 0.0f;
    float secondX = 0.0f, secondY = 0.0f, thirdX = 0.0f, thirdY = 0.0f;
    // Above 0 when the file's pen may not be at penX, penY, so that the next solid or dashed draw
    // writes a move first.
    std::int32_t penState = 0;
    // The line type whose dash phase is held in element and remaining; -1 makes the next dashed
    // segment begin its pattern afresh.
    std::int32_t lineType = 1, lastPattern = -1, element = 1;
    float remaining = 0.0f;
    float dashScale = 1.0f;
    float markerSize = 0.1f;
    float widthFactor = 0.7f, heightFactor = 0.5f;
    std::int32_t pen = -1, characterSet = 2;
    bool frameActions = true, newFrame = false, penChange = true;
    std::int32_t error = 0;
};

NeutralState& State() {
    static NeutralState state;
    return state;
}

// The first failed write: kept for the close, and answered once by the status inquiry.
void Failed(int status) {
    Writer& w = Records();
    if (w.failure != 0) return;
    w.failure = status;
    State().error = kOutputFailed;
}

// The line pattern elements 1 to 8: length in dash-scale units, pen code, step to the next.
struct Element {
    float length;
    std::int32_t code, step;
};
// Index 0 is a filler. Type 3 alternates elements 1 and 2, type 4 elements 3 and 4, and type 5
// runs 5, 6, 7, 8 and steps back by 3. Element 7 has no length: it draws to the point already
// reached, leaving a dot. kCycle holds the sums, such as 0.02 + 0.25 = 0.27, and must change with
// these lengths.
constexpr Element kPattern[9] = {{0.0f, 0, 0},  {0.02f, 2, 1},  {0.25f, 3, -1}, {0.25f, 2, 1},  {0.25f, 3, -1},
                                 {0.25f, 2, 1}, {0.125f, 3, 1}, {0.0f, 2, 1},   {0.125f, 3, -3}};
// The length of one cycle of line types 3, 4 and 5.
constexpr float kCycle[3] = {0.27f, 0.5f, 0.5f};

// The marker strokes: pen bit 6, x digit bits 3 to 5, y digit bits 0 to 2; marker n uses strokes
// kMarkerStart[n] to kMarkerStart[n + 1] - 1.
constexpr std::uint8_t kMarkerStrokes[40] = {9,  75, 91, 89, 73,  0,  96, 84, 64, 16,  100, 68, 80, 16,
                                             84, 2,  98, 0,  100, 4,  96, 0,  96, 100, 68,  64, 16, 98,
                                             84, 66, 80, 8,  88,  97, 99, 92, 76, 67,  65,  72};
constexpr std::int32_t kMarkerStart[9] = {1, 6, 10, 14, 18, 22, 27, 32, 41};

// Lays the window's centre on the viewport's centre. With the default window and a viewport of x
// extent 0.5 and centre 0.25, sx is 40 and ox is 20 - 20 = 0, so x = 1 lands at 40.
void Compute() {
    NeutralState& s = State();
    const Box& w = s.window;
    const Box& v = s.viewport;
    s.sx = v.xExtent / w.xExtent * kWidth;
    s.sy = v.yExtent / w.yExtent * kHeight;
    s.ox = v.xCentre * kWidth - w.xCentre * s.sx;
    s.oy = v.yCentre * kHeight - w.yCentre * s.sy;
    s.xLimit = std::max((v.xExtent + 2.0f * v.xCentre) * kWidth, 2.0f * kWidth);
    s.valid = true;
}

// Shifts the point to the edge instead of cutting the line there, so a line that leaves the area
// changes direction. The upper x bound is applied in NEULIN.
float ClipX(float x) { return std::max(x, 0.0f); }
float ClipY(float y) { return std::clamp(y, 0.0f, kHeight); }

void Point(float x, float y, std::int32_t code) { PLOT(ClipX(x), ClipY(y), code); }

// Runs on moves as well as draws, so the codes stand ahead of what is drawn after the move.
// Changes between two line steps merge: selecting pen 2 and then pen 3 writes only pen 3.
void FrameActions() {
    NeutralState& s = State();
    if (!s.frameActions) return;
    s.frameActions = false;
    if (s.newFrame) {
        s.newFrame = false;
        PLOT(0.0f, 0.0f, 16);
    }
    if (s.penChange) {
        s.penChange = false;
        PLOT(static_cast<float>(s.pen), 0.0f, 12);
    }
}

void Dashed() {
    NeutralState& s = State();
    const float dx = s.curX - s.penX, dy = s.curY - s.penY;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d == 0.0f) return;
    // The negated test also sends a ratio that is not a number to the solid line.
    if (!(d / (kCycle[s.lineType - 3] * s.dashScale) <= kMostCycles)) {
        Point(s.curX, s.curY, 2);
        s.lastPattern = -1;
        return;
    }
    const float ux = dx / d, uy = dy / d;
    // The first elements are 1, 3 and 5 for types 3, 4 and 5. With an unchanged type the phase
    // carries over, so dashes run on evenly round the corners of a polyline.
    if (s.lineType != s.lastPattern) {
        s.element = 2 * s.lineType - 5;
        s.remaining = kPattern[s.element].length * s.dashScale;
        s.lastPattern = s.lineType;
    }
    float x = s.penX, y = s.penY, rest = d;
    // Type 4 at scale 1 over a length of 0.6 draws to 0.25, lifts to 0.5 and draws the last 0.1;
    // the 0.15 left in remaining opens the next segment. The loop ends because the pattern cycles
    // have positive length and dashScale is above 0.
    while (rest >= s.remaining) {
        x += ux * s.remaining;
        y += uy * s.remaining;
        Point(x, y, kPattern[s.element].code);
        rest -= s.remaining;
        s.element += kPattern[s.element].step;
        s.remaining = kPattern[s.element].length * s.dashScale;
    }
    Point(s.curX, s.curY, kPattern[s.element].code);
    s.remaining -= rest;
}

// A line step to the current point: a move only owes the pen's move; a draw writes it.
void NEULIN(bool draw) {
    NeutralState& s = State();
    FrameActions();
    s.curX = std::min(s.curX, s.xLimit);
    if (!draw) {
        s.penState = 2;
        s.lastPattern = -1;
    } else if (s.lineType == 2) {
        // Type 2 marks only the end point, with a move and a draw to the same place.
        Point(s.curX, s.curY, 3);
        Point(s.curX, s.curY, 2);
    } else {
        if (s.penState > 0) Point(s.penX, s.penY, 3);
        if (s.lineType >= 3 && s.lineType <= 5) {
            Dashed();
        } else {
            Point(s.curX, s.curY, 2);
            s.lastPattern = s.lineType;
        }
        s.penState = 0;
    }
    s.penX = s.curX;
    s.penY = s.curY;
}

// One stroke character at (x0, y0): cell width and height, the baseline's unit direction and the
// slant.
struct Cell {
    float x0, y0, xUnit, yUnit, ux, uy, slant;
};

// A signed 4-bit digit: 0 to 10 stand for themselves, 11 to 15 for -1 to -5.
std::int32_t Digit(std::int32_t d) { return d <= 10 ? d : 10 - d; }

struct StrokePen {
    const Cell& cell;
    bool owed = true;
    float owedX = 0.0f, owedY = 0.0f;

    // Shifts the point along the baseline by slant * py, then turns it to the baseline's
    // direction. Pen-up steps are only remembered, so a run of them writes one move and a trailing
    // one writes nothing.
    void To(std::int32_t dx, std::int32_t dy, bool down) {
        const float px = static_cast<float>(dx) * cell.xUnit, py = static_cast<float>(dy) * cell.yUnit;
        const float x = cell.x0 + cell.ux * (px + cell.slant * py) - cell.uy * py;
        const float y = cell.y0 + cell.uy * (px + cell.slant * py) + cell.ux * py;
        if (!down) {
            owed = true;
            owedX = x;
            owedY = y;
            return;
        }
        if (owed) Point(owedX, owedY, 3);
        owed = false;
        Point(x, y, 2);
    }
};

constexpr int kMostCalls = 5;

// Runs one stroke program. The top three bits of a byte choose the action: 0 returns, 1 sets x, 2
// sets y, 3 sets y and takes x from the next byte, 4 to 7 call the program at a 12-bit address.
// Bit 4 puts the pen down: byte 53 = 32 + 16 + 5 draws to x = 5 at the same y. A called program
// shares x and y, so it goes on from the caller's position.
void RunStrokes(std::int32_t position, StrokePen& pen, std::int32_t& x, std::int32_t& y, int depth) {
    for (;;) {
        const std::int32_t b = kernel::FNTBYT(position++);
        const std::int32_t g = b / 32;
        if (g == 0) return;
        if (g >= 4) {
            const std::int32_t address = (b & 15) * 256 + kernel::FNTBYT(position++);
            // Both address bytes are already consumed, so a call nested too deep is skipped and
            // the caller goes on with its next byte.
            if (depth < kMostCalls) RunStrokes(address, pen, x, y, depth + 1);
            continue;
        }
        const std::int32_t d = Digit(b & 15);
        if (g == 1) x = d;
        if (g == 2) y = d;
        if (g == 3) {
            y = d;
            x = Digit(kernel::FNTBYT(position++) & 15);
        }
        pen.To(x, y, (b & 16) != 0);
    }
}

// Spreads n characters from the pen position to the second point; the third point gives height and
// slant. Cross product over length is the third point's signed distance from the baseline. A
// length of 4 with n = 4 gives an advance of 1; at width factor 0.7 the grid unit is 0.175, so
// four units take 0.7 and 0.3 stays as the gap.
void NEUCHR(std::int32_t n) {
    NeutralState& s = State();
    const kernel::RequestArea& a = kernel::Requests();
    // Characters are packed two to a word from words[1] on; the bound keeps the loop inside the
    // request area.
    n = std::min<std::int32_t>(n, 2 * (static_cast<std::int32_t>(a.words.size()) - 1));
    const float dx = s.secondX - s.penX, dy = s.secondY - s.penY;
    const float ex = s.thirdX - s.penX, ey = s.thirdY - s.penY;
    const float L = std::sqrt(dx * dx + dy * dy);
    const float cross = dx * ey - dy * ex;
    // L and cross are divisors below. A box too short or too flat draws nothing, but the pen still
    // goes on to the second point.
    if (n >= 1 && L >= 0.01f && std::fabs(cross) >= 0.0001f) {
        const float h = cross / L, advance = L / static_cast<float>(n);
        Cell cell{s.penX, s.penY, advance * s.widthFactor / 4.0f, h * s.heightFactor / 6.0f,
                  dx / L, dy / L, (ex * dx + ey * dy) / cross};
        const float stepX = dx / static_cast<float>(n), stepY = dy / static_cast<float>(n);
        for (std::int32_t i = 0; i < n; ++i) {
            const std::int32_t word = a.words[static_cast<std::size_t>(1 + i / 2)];
            const std::int32_t code = (i % 2 == 0 ? word >> 8 : word) & 127;
            StrokePen pen{cell};
            pen.owedX = cell.x0;
            pen.owedY = cell.y0;
            std::int32_t x = 0, y = 0;
            RunStrokes(kernel::FNTCHR(code, s.characterSet), pen, x, y, 0);
            cell.x0 += stepX;
            cell.y0 += stepY;
        }
    }
    s.penX = s.secondX;
    s.penY = s.secondY;
    s.penState = 1;
}

// S is half the marker's side: digit 2 is the centre (x0 - S + 2 * S / 2 = x0), 0 and 4 are the
// edges. Stroke numbers count from 1, hence the i - 1.
void MarkerStrokes(std::int32_t m, float x0, float y0, float S) {
    for (std::int32_t i = kMarkerStart[m]; i < kMarkerStart[m + 1]; ++i) {
        const std::int32_t b = kMarkerStrokes[i - 1];
        const float x = x0 - S + static_cast<float>((b >> 3) & 7) * S / 2.0f;
        const float y = std::min(y0 - S + static_cast<float>(b & 7) * S / 2.0f, kHeight);
        PLOT(std::max(x, 0.0f), std::max(y, 0.0f), (b & 64) != 0 ? 2 : 3);
    }
}

void NEUMRK(std::int32_t m) {
    NeutralState& s = State();
    // kMarkerStart has no entry after index 8 to close a range, so marker 8 is built from markers
    // 3 and 4 drawn over each other.
    if (m == 8) {
        MarkerStrokes(3, s.penX, s.penY, s.markerSize);
        MarkerStrokes(4, s.penX, s.penY, s.markerSize);
    } else {
        MarkerStrokes(m, s.penX, s.penY, s.markerSize);
    }
    s.penState = 2;
}

// Only notes the change for FrameActions to write. The initial pen of -1 lets the first selection
// of a real pen count as a change.
void SelectPen(std::int32_t pen) {
    NeutralState& s = State();
    if (pen == s.pen) return;
    s.pen = pen;
    s.penChange = true;
    s.frameActions = true;
}

Box ReadBox(const kernel::RequestArea& a) { return {a.RealWord(2), a.RealWord(3), a.RealWord(4), a.RealWord(5)}; }

void Request() {
    NeutralState& s = State();
    kernel::RequestArea& a = kernel::Requests();
    const Operation op = DecodeOperation(a.Word(1));
    switch (op.cls) {
        case 4:
            if (op.function == 6) {
                s.markerSize = a.RealWord(2) * 0.5f * kWidth;
                // Also catches a size that is not a number. A request of 0.02 gives 0.8, a marker
                // 1.6 units wide.
                if (!(s.markerSize > 1e-5f)) s.markerSize = 0.1f;
            } else if (op.function == 7) {
                s.widthFactor = a.RealWord(2);
                s.heightFactor = a.RealWord(3);
            } else if (op.function == 8 || op.function == 9) {
                s.viewport = ReadBox(a);
                // The old scale stays in use until a window request, or a class 10 request that
                // finds valid false, computes the new one.
                s.valid = false;
            } else if (op.function == 10 || op.function == 11) {
                s.window = ReadBox(a);
                Compute();
            }
            break;
        case 5: {
            if (op.function > 11) break;
            const float x = a.RealWord(2) * s.sx + s.ox, y = a.RealWord(3) * s.sy + s.oy;
            // Bits 2 and 3 choose the point and, for the current point, bit 1 chooses the draw:
            // function 2 draws, 5 sets the second point, 9 the third.
            const std::int32_t kind = (op.function >> 2) & 3;
            if (kind == 1) {
                s.secondX = x;
                s.secondY = y;
            } else if (kind == 2) {
                s.thirdX = x;
                s.thirdY = y;
            } else {
                s.curX = x;
                s.curY = y;
                NEULIN((op.function & 2) != 0);
            }
            break;
        }
        case 7:
            if (op.function == 1) NEUCHR(op.parameter);
            break;
        case 8:
            if (op.function == 0) {
                NEUMRK(op.parameter < 9 ? op.parameter : 0);
            } else if (op.function == 1) {
                s.lineType = op.parameter;
            } else if (op.function == 4) {
                if (op.parameter != 255) {
                    s.newFrame = true;
                    s.frameActions = true;
                }
            } else if (op.function == 8 || op.function == 9) {
                s.penX = s.secondX;
                s.penY = s.secondY;
                s.penState = 2;
            } else if (op.function == 12) {
                s.characterSet = op.parameter;
            }
            break;
        case 10:
            if (op.parameter == 0) break;
            if (!s.valid) Compute();
            s.lineType = 1;
            SelectPen(1);
            break;
        case 11:
            if (op.function == 0) {
                std::int32_t pen = a.Word(2);
                if (pen > 7) pen = 1;
                SelectPen(pen);
            }
            break;
        default:
            break;
    }
}

void Inquiry() {
    NeutralState& s = State();
    kernel::RequestArea& a = kernel::Requests();
    const std::int32_t code = InquiryCode(a.command);
    if (code == 0) {
        // The larger of the two unit numbers offered wins; a result of 1 is replaced by 13.
        std::int32_t unit = std::max({1, a.Exchange(7), (a.Exchange(1) & 255) & 127});
        if (unit == 1) unit = 13;
        // A device set up anew writes a new plot file: the writer of an earlier one (ended, its
        // failures answered in the status) starts afresh, so the new file gets its header.
        if (Records().ended) {
            // A further plot on the same file goes on after the last one's end records; a file
            // opened anew on the unit (another name, or empty) starts afresh.
            support::UnitInquiry connected;
            const bool sameFile = support::UnitInquire(unit, connected) == 0 && connected.opened &&
                                  connected.name == Records().file && connected.size != 0;
            if (!sameFile) PLOTRS();
        }
        PLOTS(0, 0, unit);
        s.characterSet = a.Exchange(3) & 255;
        a.Exchange(4) = 0;
        a.Exchange(5) = 0;
        a.Exchange(6) = 1;
    } else if (code == 1) {
        std::array<std::int32_t, 24> integers{};
        integers[12] = 33;
        integers[13] = 1;
        integers[15] = 1;
        integers[17] = 7;
        const float reals[6] = {45.0f, 1.0f, 10000.0f, kHeight / 100.0f, 0.0000625f, 1.0f};
        CopyDescription(a, integers, reals);
    } else if (code == 3) {
        a.Exchange(1) = s.error;
        // The writer keeps its own failure, so records are still discarded after this has been
        // answered.
        s.error = 0;
    } else if (code == 9) {
        // A dash length scale of 0 or below (or no number) would never finish a dashed line.
        if (a.Exchange(1) == 9 * 256 + 13 && a.Exchange(4) > 0 && a.RealReply(1) > 0.0f) s.dashScale = a.RealReply(1);
    }
}

}  // namespace

// A repeated call for the open unit changes nothing and the plot goes on. Another unit first ends
// the open plot, end records included, before the new header is written.
void PLOTS(std::int32_t /*a*/, std::int32_t b, std::int32_t unit) {
    Writer& w = Records();
    if (w.open) {
        if (unit == w.unit) return;
        char line[64];
        std::snprintf(line, sizeof line, " **IRREGULAR OPEN CALL ENCOUNTERED TO PLOT FILE:%5d", unit);
        support::UnitWriteLine(kMessageUnit, line);
        PLOT(0.0f, 0.0f, 999);
    }
    Start(b, unit);
}

// A code of 32 or more ends the plot: the last record is filled up with zeros, and two records
// holding -1 to -200 follow as the end mark.
void PLOT(float x, float y, std::int32_t code) {
    Writer& w = Records();
    if (!w.open) return;
    const float triple[3] = {x, y, static_cast<float>(code)};
    Append(triple);
    if (code < 32) return;
    // At 0 the triple has just completed a record and Append has written it; another would hold
    // nothing but zeros.
    if (w.next >= 1) {
        std::fill(w.record.begin() + static_cast<std::ptrdiff_t>(w.next), w.record.end(), 0.0f);
        WriteRecord();
    }
    for (int copy = 0; copy < 2; ++copy) {
        for (std::size_t i = 0; i < kRecordWords; ++i) w.record[i] = -static_cast<float>(i + 1);
        WriteRecord();
    }
    if (w.failure == 0) {
        // Steps back over the second end record, so a further plot on this unit takes its place
        // and one end record stays between the two.
        const int status = support::UnitBackspace(w.unit);
        if (status != support::IoStatus::kOk) Failed(status);
    }
    w.ended = true;
}

// The spans view static tables and stay valid for the whole run. The starts count strokes from 1,
// so subtract 1 to index the strokes.
std::span<const std::uint8_t, 40> NeutralMarkerStrokes() { return std::span<const std::uint8_t, 40>(kMarkerStrokes); }
std::span<const std::int32_t, 9> NeutralMarkerStarts() { return std::span<const std::int32_t, 9>(kMarkerStart); }

// Hands back the first failure and resets the writer. It writes nothing: words still in the buffer
// are lost unless PLOT has ended the plot before.
std::int32_t PLOTRS() {
    Writer& w = Records();
    const std::int32_t failure = w.failure;
    w = Writer{};
    return failure;
}

void NEUDRV(std::int32_t& kind) {
    switch (kind) {
        case kCallLoad: {
            // A write failure not yet reported outlives the reset, so the next status inquiry
            // still answers it. The writer is left alone, and an open plot file goes on.
            const std::int32_t error = State().error;
            State() = NeutralState{};
            State().error = error;
            break;
        }
        case kCallRequest:
            Request();
            break;
        case kCallEnd:
            PLOT(0.0f, 0.0f, 999);
            break;
        case kCallInquiry:
            Inquiry();
            break;
        default:
            break;
    }
}

}  // namespace kalbro::graphics::drivers
