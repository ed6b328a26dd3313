/*
 * Turns the kernel's requests into calls on the printer layer, working in dots of the page. PRTDRV
 * separates requests, inquiries and the end call, and PRTREQ decodes the first request word and
 * updates one static state that the helpers share. Points pass through Transform's scale into the
 * current position, then into a line buffer or a fill buffer, and leave for the layer when a run
 * ends, fills up or is flushed. The open must come first, since it resets the state and sets the
 * page size that scales the later requests. Text, markers and fills flush the line buffer so that
 * output keeps the order of the requests.
 */
#include "graphics/window/printer_driver.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/drivers/device_tables.h"
#include "graphics/drivers/driver_requests.h"
#include "graphics/drivers/neutral_plot_file.h"
#include "graphics/kernel/request_dispatch.h"
#include "graphics/kernel/routines.h"
#include "graphics/window/printer_layer.h"

namespace kalbro::graphics::window {

// Index i of the array holds description integer i + 1. A highest index of 1 or less counts as a
// two-colour printer, which changes the integers at indexes 16 and 18: highest 1 gives 1 and 0,
// highest 255 gives 0 and 2.
std::array<std::int32_t, 25> PrinterDescription(std::int32_t highest) {
    const bool two = highest <= 1;
    std::array<std::int32_t, 25> w{};
    w[2] = 10;
    w[7] = 4;
    w[8] = 1;
    w[9] = 1;
    w[10] = 1;
    w[12] = 33;
    w[13] = 16;
    w[14] = 1;
    w[15] = 3;
    w[16] = two ? 1 : 0;
    w[17] = highest;
    w[18] = two ? 0 : 2;
    w[19] = 2;
    w[22] = 1;
    w[23] = 4095;
    w[24] = 1;
    return w;
}

namespace {

constexpr std::int32_t kBuffer = 200;
constexpr double kDegrees = 180.0 / 3.1415926535;

// The attributes that request 13/2 keeps and puts back. There is one slot, so a second save
// replaces the first, and a restore without a save takes these defaults.
struct Saved {
    float px = 0, py = 0, heightFactor = 1;
    std::int32_t lineType = 1, width = 0, colour = 1, marker = -1, font = 0, set = 2;
};

// Positions here are dots, already transformed. W and H are the largest dot coordinates and U the
// smaller of them, the length of one picture unit. penState is 0 while the buffer ends at the pen,
// 2 when the next line must start anew at px, py, and 1 after a text whose end lies in endX, endY.
// A fill above 0 means that an area is being collected. fresh is true while the frame has nothing
// drawn in it.
struct PrinterState {
    std::int32_t W = 1, H = 1, U = 1;
    float widthMm = 1.0f;
    std::array<float, 4> window{1.0f, 0.5f, 1.0f, 0.5f}, viewport{1.0f, 0.5f, 1.0f, 0.5f};
    float xs = 1, ys = 1, xo = 0, yo = 0;
    bool valid = false;
    float cx = 0, cy = 0, px = 0, py = 0, sx = 0, sy = 0, tx = 0, ty = 0;
    std::int32_t penState = 0;
    std::array<std::int32_t, kBuffer> bx{}, by{};
    std::int32_t count = 0, bColour = -1, bType = -1, bWidth = -1;
    std::int32_t lineType = 1, width = 0, colour = 1, marker = -1, font = 0, set = 2;
    float widthFactor = 1, heightFactor = 1, alignment = 0;
    std::int32_t fill = 0, bank = 0, patternMax = 0;
    std::array<std::int32_t, kBuffer> fx{}, fy{};
    std::int32_t fillCount = 0;
    std::int32_t mode = 0, picture = 0;
    bool fresh = true;
    std::int32_t status = 0;
    Saved saved;
    std::int32_t endX = 0, endY = 0;
    std::int32_t highest = 1;
};

PrinterState& P() {
    static PrinterState state;
    return state;
}

kernel::RequestArea& Area() { return kernel::Requests(); }
std::int32_t Word(int i) { return i >= 1 && i <= 120 ? Area().Word(i) : 0; }
float Real(int i) { return i >= 1 && i <= 120 ? Area().RealWord(i) : 0.0f; }

// Builds the factors for dots = value * scale + offset. Elements 0 and 2 of window and viewport
// are the x and y extents, and 1 and 3 the points laid on each other. With the defaults and U =
// 2000, xs is 2000 and xo 0.5, so 0.25 becomes 500.5 and is cut to dot 500. The window extents are
// divisors and must not be zero.
void Transform() {
    PrinterState& s = P();
    const float u = static_cast<float>(s.U);
    s.xs = s.viewport[0] / s.window[0] * u;
    s.ys = s.viewport[2] / s.window[2] * u;
    // The added 0.5 makes the later cut to an integer round to the nearest dot.
    s.xo = 0.5f - s.window[1] * s.xs + s.viewport[1] * u;
    s.yo = 0.5f - s.window[3] * s.ys + s.viewport[3] * u;
    s.valid = true;
}

// Sends the gathered points but leaves them in the buffer, so the caller has to set count to 0. A
// single point is not a line and is not sent.
void DrawBuffer() {
    PrinterState& s = P();
    if (s.count >= 2 && Printer().PrnPolyline != nullptr)
        Printer().PrnPolyline(std::span(s.bx.data(), static_cast<std::size_t>(s.count)),
                              std::span(s.by.data(), static_cast<std::size_t>(s.count)), s.bColour, s.bType, s.bWidth);
}

// Once the run is out, penState 2 makes the next Draw put px, py in first, so the line goes on
// from the pen. With fewer than two points nothing changes.
void Flush() {
    PrinterState& s = P();
    if (s.count >= 2) {
        DrawBuffer();
        s.count = 0;
        s.penState = 2;
    }
}

void Append(std::int32_t x, std::int32_t y) {
    PrinterState& s = P();
    // Draw empties a full buffer before it appends, so this test only guards the array bounds.
    if (s.count >= kBuffer) return;
    s.bx[static_cast<std::size_t>(s.count)] = x;
    s.by[static_cast<std::size_t>(s.count)] = y;
    ++s.count;
}

void Draw() {
    PrinterState& s = P();
    // While an area is collected a drawn point becomes a corner and no line is output. Beyond 200
    // corners the last slot is overwritten, so it holds the latest corner and fillCount stays at
    // 200.
    if (s.fill > 0) {
        const std::size_t i = static_cast<std::size_t>(std::min(s.fillCount, kBuffer - 1));
        s.fx[i] = static_cast<std::int32_t>(s.cx);
        s.fy[i] = static_cast<std::int32_t>(s.cy);
        s.fillCount = std::min(s.fillCount + 1, kBuffer);
        s.px = s.cx;
        s.py = s.cy;
        return;
    }
    const bool same = s.bColour == s.colour && s.bWidth == s.width && s.bType == s.lineType;
    // The run goes on only with the same attributes, room in the buffer and an unmoved pen.
    if (!(same && s.count < kBuffer && s.penState == 0)) {
        s.bColour = s.colour;
        s.bWidth = s.width;
        s.bType = s.lineType;
        // With fewer than two points and no pen move there is no line to send, so the buffer is
        // kept and the new point joins it.
        if (!(s.count < 2 && s.penState == 0)) {
            DrawBuffer();
            s.count = 0;
            // The new run starts at the last pen position, so a path of more than 200 points has
            // no gap: point 200 ends one polyline and also begins the next.
            Append(static_cast<std::int32_t>(s.px), static_cast<std::int32_t>(s.py));
        }
    }
    Append(static_cast<std::int32_t>(s.cx), static_cast<std::int32_t>(s.cy));
    s.px = s.cx;
    s.py = s.cy;
    s.penState = 0;
    s.fresh = false;
}

// Draws a marker as short strokes through the shared line buffer, which is why pending lines are
// flushed first and the buffer is left empty. The pen position itself stays where it was.
void Marker(std::int32_t p) {
    PrinterState& s = P();
    Flush();
    s.bColour = s.colour;
    // Strokes use line type 1 and width 0 whatever the current line attributes are; only the
    // colour is taken over.
    s.bType = 1;
    s.bWidth = 0;
    // A number outside 0 to 8 is drawn as marker 0.
    const std::int32_t m = p < 9 && p >= 0 ? p : 0;
    const std::int32_t step = s.marker / 2;
    // Grid value 2 falls on the pen: with step 5 and px 100 the origin is 90, and 90 + 2 * 5 is
    // 100. A marker size of -1 gives step 0, which puts every grid point on the pen.
    const std::int32_t ox = static_cast<std::int32_t>(s.px) - 2 * step, oy = static_cast<std::int32_t>(s.py) - 2 * step;
    const auto strokes = drivers::NeutralMarkerStrokes();
    const auto starts = drivers::NeutralMarkerStarts();
    const auto one = [&](std::int32_t k) {
        const std::int32_t first = starts[static_cast<std::size_t>(k)];
        // The start table counts strokes from 1, hence the i - 1 below. Marker 8 has no following
        // entry, so 41 is its end.
        const std::int32_t last = k + 1 < 9 ? starts[static_cast<std::size_t>(k + 1)] : 41;
        for (std::int32_t i = first; i < last; ++i) {
            // A stroke packs x into bits 3 to 5, y into bits 0 to 2 and the pen into bit 6. For
            // example 96 is 64 + 4 * 8 + 0, a line to grid point (4, 0).
            const std::int32_t b = strokes[static_cast<std::size_t>(i - 1)];
            const std::int32_t x = ox + ((b >> 3) & 7) * step, y = oy + (b & 7) * step;
            // Without bit 6 the point begins a new stroke, so the strokes gathered so far go out
            // first.
            if ((b & 64) == 0) {
                DrawBuffer();
                s.count = 0;
            }
            Append(x, y);
        }
        // Unlike DrawBuffer this also sends a single point, which the Qt layer plots as a dot.
        if (s.count >= 1 && Printer().PrnPolyline != nullptr)
            Printer().PrnPolyline(std::span(s.bx.data(), static_cast<std::size_t>(s.count)),
                                  std::span(s.by.data(), static_cast<std::size_t>(s.count)), s.bColour, s.bType,
                                  s.bWidth);
        s.count = 0;
    };
    // Marker 8 is markers 3 and 4 drawn on top of each other.
    if (m == 8) {
        one(3);
        one(4);
    } else {
        one(m);
    }
    s.count = 0;
    s.penState = 2;
    s.fresh = false;
}

// Reads characters two to a word, the high byte first: 16706 is 65 * 256 + 66 and gives 65, then
// 66. A replacement of 0 from the national set keeps the code as it is.
std::vector<std::int32_t> Unpack(int first, std::int32_t n, std::int32_t set) {
    std::vector<std::int32_t> chars;
    // Limits n to what the 120 request words can hold, 238 characters from word 2, and turns a
    // negative n into 0.
    n = std::clamp(n, 0, (120 - first + 1) * 2);
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t word = Word(first + i / 2);
        std::int32_t c = (i % 2 == 0 ? word >> 8 : word) & 255;
        if (const std::int32_t r = drivers::NationalReplacement(set, c); r != 0) c = r;
        chars.push_back(c);
    }
    return chars;
}

// The text of n characters along b with up vector u: measured, and drawn when draw is set.
// Answers the width in dots (0 when nothing is written).
std::int32_t PlaceText(std::int32_t n, float bx, float by, float ux, float uy, bool draw, int first, std::int32_t& ax,
                       std::int32_t& ay, float& angle) {
    PrinterState& s = P();
    const float L = std::max(std::hypot(bx, by), 1.0f);
    const float a = n > 0 ? L / static_cast<float>(n) : L;
    // The cross product divided by L is the part of the up vector at right angles to the baseline.
    // A baseline (100, 0) with up vector (0, 20) gives 2000 / 100, a height of 20 dots.
    const float cross = bx * uy - by * ux;
    const float h = cross / L * s.heightFactor;
    angle = -1.0f;
    // A baseline shorter than one dot both ways has no direction and leaves the angle at -1, which
    // is later taken as 0. Otherwise the angle is brought into 0 to 360 degrees, and a value just
    // under 360 becomes 0.
    if (std::fabs(bx) >= 1.0f || std::fabs(by) >= 1.0f) {
        angle = static_cast<float>(std::atan2(by, bx) * kDegrees);
        if (angle < 0.0f) angle += 360.0f;
        if (angle > 359.995f) angle = 0.0f;
    }
    // A text that directly follows a left-aligned one starts where that one ended, as measured by
    // the layer, and not at the pen.
    if (s.penState == 1 && draw) {
        ax = s.endX;
        ay = s.endY;
    } else {
        // Finds the anchor's share of the baseline, less the unused part of the last character
        // cell. With L 100, 10 characters, width factor 0.8 and alignment 0.5 it is (100 - 2) /
        // 100 * 0.5 = 0.49.
        const float f = (L - a * (1.0f - s.widthFactor)) / L * s.alignment;
        ax = static_cast<std::int32_t>(s.px + bx * f);
        ay = static_cast<std::int32_t>(s.py + by * f);
    }
    // Text under one dot high, without characters or with its up vector on the wrong side of the
    // baseline is not written. The anchor and the angle are already set, as the caller uses them.
    if (h < 1.0f || cross < 1.0f || n <= 0) return 0;
    const std::vector<std::int32_t> chars = Unpack(first, n, s.set);
    PrinterTextParameters t;
    t.x = ax;
    t.y = ay;
    t.colour = s.colour;
    t.font = s.font;
    t.height = static_cast<std::int32_t>(h);
    t.alignment = static_cast<std::int32_t>(s.alignment * 1000.0f);
    std::int32_t width = 0;
    // The layer takes the alignment in thousandths and the angle in tenths of a degree; 0 as the
    // last flag asks for the width only.
    if (Printer().PrnText != nullptr)
        Printer().PrnText(chars, t, static_cast<std::int32_t>(std::max(angle, 0.0f) * 10.0f), draw ? 1 : 0, width);
    return width;
}

// Needs the baseline end and the up point from the class 5 functions 5 and 9, since both vectors
// are taken relative to the pen. Afterwards the pen stands at the baseline end.
void Text(std::int32_t n) {
    PrinterState& s = P();
    Flush();
    // No more characters than the request holds.
    if (Area().count >= 1) n = std::min(n, (Area().count - 1) * 2);
    std::int32_t ax = 0, ay = 0;
    float angle = 0;
    const std::int32_t width = PlaceText(n, s.sx - s.px, s.sy - s.py, s.tx - s.px, s.ty - s.py, true, 2, ax, ay, angle);
    // Only with alignment 0 is the anchor the left end, so that adding the measured width along
    // the angle gives the text's end. Other alignments leave nothing to continue from.
    if (s.alignment == 0.0f) {
        const double r = std::max(angle, 0.0f) / kDegrees;
        s.endX = ax + static_cast<std::int32_t>(std::cos(r) * width);
        s.endY = ay + static_cast<std::int32_t>(std::sin(r) * width);
        s.penState = 1;
    } else {
        s.penState = 2;
    }
    s.px = s.sx;
    s.py = s.sy;
    s.fresh = false;
}

// A new document begins only if something was drawn since the last frame, so repeated frame
// requests give no empty ones. A parameter of 255 or more just marks the frame as fresh.
void NewFrame(std::int32_t p) {
    PrinterState& s = P();
    if (p < 255 && !s.fresh && Printer().PrnNewDocument != nullptr) Printer().PrnNewDocument(0);
    if (p < 255) {
        s.marker = -1;
        // Colour -1 in the buffer differs from the ordinary colour indexes, so the next Draw takes
        // up the attributes again.
        s.bColour = -1;
        s.bType = -1;
    }
    s.fresh = true;
}

// One request serves both ends of an area. While an area is being collected, a call with whatever
// parameter outputs it and ends the collection; otherwise p chooses the style and starts one.
void FillArea(std::int32_t p) {
    PrinterState& s = P();
    if (s.fill > 0) {
        if (Printer().PrnFillArea != nullptr && s.fillCount > 0)
            Printer().PrnFillArea(std::span(s.fx.data(), static_cast<std::size_t>(s.fillCount)),
                                  std::span(s.fy.data(), static_cast<std::size_t>(s.fillCount)), s.colour, s.fill);
        s.fill = 0;
        s.fillCount = 0;
        s.count = 0;
        s.penState = 2;
        s.fresh = false;
        return;
    }
    if (p < 1) return;
    if (p == 2)
        s.fill = 0;
    else if (p == 1 || s.mode == 1)
        s.fill = 1;
    else if (p >= 128 && p + 128 * s.bank - 127 <= s.patternMax)
        s.fill = p + 128 * s.bank;
    else
        s.fill = 0;
    s.fillCount = 0;
    // Lines gathered before the area have to go out first, or they would be drawn over it.
    Flush();
}

// Gives a picture its starting line attributes. A mode other than 0 draws in colour 0, otherwise
// colour 1 is used.
void PictureAttributes() {
    PrinterState& s = P();
    if (!s.valid) Transform();
    s.lineType = 1;
    s.width = 0;
    s.colour = s.mode != 0 ? 0 : 1;
}

}  // namespace

void PRTOPN() {
    PrinterState& s = P();
    kernel::RequestArea& a = Area();
    // Read before the state is replaced below, then put into the new state.
    const std::int32_t set = a.Exchange(3) & 255;
    for (int i = 0; i < 3; ++i) a.Exchange(4 + i) = kPrinterSetupAnswers[static_cast<std::size_t>(i)];
    const std::int32_t colours = a.Exchange(16), orientation = a.Exchange(15);
    std::array<std::int32_t, 20> first{}, second{};
    std::array<std::int32_t, 1> lengths{};
    std::array<char, 40> texts{};
    kernel::GDEVTX(first, second, lengths, texts, 1, 40);
    s = PrinterState{};
    s.set = set;
    if (Printer().PrnOpen == nullptr) {
        // The error stays in status until inquiry 3 collects it.
        s.status = 234;
        return;
    }
    if (Printer().PrnInit != nullptr) Printer().PrnInit(0, 0);
    std::array<std::int32_t, 5> out{};
    std::int32_t status = 0;
    Printer().PrnOpen(colours, orientation, out, status);
    if (status != 0) {
        s.status = 234;
        return;
    }
    // Extents become the largest coordinates, hence the - 1. The lower limit of 1 keeps later
    // divisions by W and U from dividing by zero.
    s.W = std::max(out[0] - 1, 1);
    s.H = std::max(out[1] - 1, 1);
    s.U = std::min(s.W, s.H);
    s.widthMm = static_cast<float>(out[2]);
    s.highest = std::max(out[3], 1);
    const std::int32_t m = std::min(s.highest, 26);
    // Counts 24 patterns for each pair of colours up to m: highest 1 gives 24, and 26 or more
    // gives 351 * 24 = 8424.
    s.patternMax = m * (m + 1) / 2 * 24;
    if (Printer().PrnDefaultFont != nullptr) Printer().PrnDefaultFont();
    // Loads entries 2 to 15 at most, which is last - 1 entries; 0 and 1 stay as PrnOpen left them.
    if (s.highest > 1 && Printer().PrnSetPalette != nullptr) {
        const std::int32_t last = std::min(s.highest, 15);
        std::vector<std::int32_t> rgb;
        for (std::int32_t i = 2; i <= last; ++i) {
            const drivers::Rgb& c = drivers::kDefaultColours[static_cast<std::size_t>(i)];
            rgb.insert(rgb.end(), {c.red, c.green, c.blue});
        }
        Printer().PrnSetPalette(2, rgb, last - 1);
    }
}

void PRTREQ() {
    PrinterState& s = P();
    kernel::RequestArea& a = Area();
    const drivers::Operation op = drivers::DecodeOperation(a.Word(1));
    const std::int32_t p = op.parameter;
    // The length of one picture unit in metres: W dots cover widthMm, and a unit is U dots.
    const float unitMetres =
        static_cast<float>(s.widthMm) * static_cast<float>(s.U) / static_cast<float>(s.W) / 1000.0f;
    // Class and function form one key, so 7 * 16 + 1 is class 7, function 1. In class 10 the
    // function is left out of the key and only the parameter counts.
    switch (op.cls * 16 + (op.cls == 10 ? 0 : op.function)) {
        case 4 * 16 + 4:
            s.alignment = Real(2);
            break;
        case 4 * 16 + 6: {
            float mm = Real(2) * 1000.0f * unitMetres;
            // Sizes under 0.5 mm become 2.5 mm. With 2000 dots over 200 mm that is 25 dots, stored
            // as 12; Marker halves it to a step of 6, so four grid steps cover 24 dots.
            if (mm < 0.5f) mm = 2.5f;
            s.marker = static_cast<std::int32_t>(mm / (1000.0f * unitMetres) * static_cast<float>(s.U)) / 2;
            break;
        }
        case 4 * 16 + 7:
            s.widthFactor = Real(2);
            s.heightFactor = Real(3);
            break;
        case 4 * 16 + 8:
        case 4 * 16 + 9:
            for (int i = 0; i < 4; ++i) s.viewport[static_cast<std::size_t>(i)] = Real(2 + i);
            // The scale is worked out again at the next point, while a window change below does it
            // at once, unless a zero extent would make it divide by zero.
            s.valid = false;
            break;
        case 4 * 16 + 10:
        case 4 * 16 + 11:
            for (int i = 0; i < 4; ++i) s.window[static_cast<std::size_t>(i)] = Real(2 + i);
            if (s.window[0] != 0.0f && s.window[2] != 0.0f) Transform();
            break;
        case 7 * 16 + 1:
            Text(p);
            break;
        case 8 * 16 + 0:
            Marker(p);
            break;
        case 8 * 16 + 1:
            s.lineType = p < 11 ? p : 1;
            break;
        case 8 * 16 + 2: {
            // Turns the parameter into a width step: 192 gives 76.75 / 25.5, cut to 3, plus 1 is
            // 4. Results of 1 or less mean the thinnest line, 0.
            const std::int32_t c = static_cast<std::int32_t>((static_cast<float>(p) - 115.25f) / 25.5f) + 1;
            s.width = c > 1 ? c : 0;
            break;
        }
        case 8 * 16 + 4:
            NewFrame(p);
            break;
        case 8 * 16 + 8:
        case 8 * 16 + 9:
            Flush();
            s.bColour = s.colour;
            s.bType = s.lineType;
            s.bWidth = s.width;
            s.px = s.sx;
            s.py = s.sy;
            s.penState = 2;
            break;
        case 8 * 16 + 11:
            FillArea(p);
            break;
        case 8 * 16 + 12:
            s.set = p >= 12 ? 11 : p;
            break;
        case 8 * 16 + 13:
            s.font = p < 16 ? p : 0;
            break;
        case 10 * 16:
            s.picture = p;
            if (p == 0)
                Flush();
            else
                PictureAttributes();
            break;
        case 11 * 16 + 0:
            // An index above the highest becomes 1. With a mode other than 0 the request is
            // ignored, so the picture keeps the colour that PictureAttributes chose.
            if (s.mode == 0) s.colour = Word(2) > s.highest ? 1 : Word(2);
            break;
        case 11 * 16 + 1: {
            const std::int32_t firstIndex = Word(2);
            // Two words precede the colours and each colour takes three, so a count of 8 holds two
            // colours; from index 2 they fill 2 and 3.
            const std::int32_t k = std::clamp((a.count - 2) / 3, 0, (120 - 2) / 3);
            const std::int32_t last = std::min(firstIndex + k - 1, s.highest);
            if (s.highest <= 1 || s.highest < firstIndex || firstIndex < 0 || last < firstIndex) break;
            // The layer looks colours up when it draws, so gathered lines must go out before their
            // entries change.
            Flush();
            std::vector<std::int32_t> rgb;
            for (std::int32_t i = 0; i < 3 * (last - firstIndex + 1); ++i) rgb.push_back(Word(3 + i) & 255);
            if (Printer().PrnSetPalette != nullptr) Printer().PrnSetPalette(firstIndex, rgb, last - firstIndex + 1);
            break;
        }
        case 11 * 16 + 6: {
            Flush();
            // Pixels begin at word 4, at most 117 of them, which is below the 200 of a block, so
            // the loop below sends one block at most.
            const std::int32_t n = std::clamp(a.count - 3, 0, 120 - 3);
            if (s.mode != 0) {
                // With a mode other than 0 the row becomes one line in colour 0 over the same
                // dots, from x to x + count - 4.
                const std::array<std::int32_t, 2> xs{Word(2), Word(2) + a.count - 4}, ys{Word(3), Word(3)};
                if (Printer().PrnPolyline != nullptr) Printer().PrnPolyline(xs, ys, 0, 1, 0);
            } else {
                std::vector<std::int32_t> values;
                for (std::int32_t i = 0; i < n; ++i) values.push_back(Word(4 + i) > s.highest ? 1 : Word(4 + i));
                for (std::int32_t at = 0; at < n; at += kBuffer)
                    if (Printer().PrnPixelRow != nullptr)
                        Printer().PrnPixelRow(
                            Word(2) + at, Word(3),
                            std::span(values.data() + at, static_cast<std::size_t>(std::min(kBuffer, n - at))));
            }
            s.fresh = false;
            break;
        }
        case 12 * 16 + 1:
            s.bank = static_cast<std::int32_t>(static_cast<std::uint32_t>(a.Word(1)) / 1024u);
            break;
        case 12 * 16 + 2: {
            const std::int32_t c =
                std::min(6, static_cast<std::int32_t>(static_cast<std::uint32_t>(a.Word(1)) / 2560u));
            s.width = c <= 1 ? 0 : c;
            break;
        }
        case 13 * 16 + 0:
            NewFrame(0);
            break;
        case 13 * 16 + 1:
            Flush();
            PictureAttributes();
            s.penState = 2;
            s.fresh = false;
            break;
        case 13 * 16 + 2:
            if (p == 1) {
                // Scaling, alignment and the width factor are not part of the saved set.
                s.saved = {s.px, s.py, s.heightFactor, s.lineType, s.width, s.colour, s.marker, s.font, s.set};
            } else {
                Flush();
                s.px = s.saved.px;
                s.py = s.saved.py;
                s.heightFactor = s.saved.heightFactor;
                s.lineType = s.saved.lineType;
                s.width = s.saved.width;
                s.colour = s.saved.colour;
                s.marker = s.saved.marker;
                s.font = s.saved.font;
                s.set = s.saved.set;
                s.penState = 2;
            }
            break;
        case 13 * 16 + 3:
            // The current colour does not change here; PictureAttributes picks it by the mode when
            // it next runs.
            s.mode = p;
            Flush();
            break;
        default:
            // Class 5 carries a point in words 2 and 3. Function 3 draws to it, functions up to 2
            // move the pen, and 5 and 9 only note the baseline end and the up point for a text.
            if (op.cls == 5) {
                if (!s.valid) Transform();
                s.cx = Real(2) * s.xs + s.xo;
                s.cy = Real(3) * s.ys + s.yo;
                if (op.function == 3) {
                    Draw();
                } else if (op.function <= 2) {
                    s.px = s.cx;
                    s.py = s.cy;
                    // A move ends the current run. While an area is collected there is no run to
                    // end, and the move adds no corner.
                    if (s.fill == 0) s.penState = 2;
                } else if (op.function == 5) {
                    s.sx = s.cx;
                    s.sy = s.cy;
                } else if (op.function == 9) {
                    s.tx = s.cx;
                    s.ty = s.cy;
                }
            }
            break;
    }
}

void PRTDRV(std::int32_t& kind) {
    PrinterState& s = P();
    kernel::RequestArea& a = Area();
    if (kind == drivers::kCallRequest) {
        PRTREQ();
        return;
    }
    if (kind == drivers::kCallEnd) {
        // Lines still in the buffer would be lost once the layer closes its document.
        Flush();
        if (Printer().PrnClose != nullptr) Printer().PrnClose();
        return;
    }
    if (kind != drivers::kCallInquiry) return;
    switch (drivers::InquiryCode(a.command)) {
        case 0:
            PRTOPN();
            break;
        case 1: {
            const float u = static_cast<float>(s.U);
            // Lengths are given in picture units: a page of W 2000 and H 3000 has U 2000 and
            // answers 1.0 and 1.5.
            const std::array<float, 6> reals = {static_cast<float>(s.W) / u,
                                                static_cast<float>(s.H) / u,
                                                10000.0f,
                                                s.widthMm * u / static_cast<float>(s.W) / 1000.0f,
                                                1.0f / u,
                                                0.1f};
            drivers::CopyDescription(a, PrinterDescription(s.highest), reals);
            break;
        }
        case 3:
            a.Exchange(1) = s.status;
            // Reading the status clears it, so an error is reported once.
            s.status = 0;
            break;
        case 7:
            Flush();
            break;
        case 9:
            s.status = 0;
            if (s.picture != 0) Flush();
            break;
        case 10: {
            // The text extent, two characters to a request word: the baseline vector scaled to
            // the measured width, in units of the picture's unit.
            Flush();
            const float u = static_cast<float>(s.U);
            const std::int32_t n = std::abs(a.Exchange(1));
            const float bx = a.RealExchange(2) * u, by = a.RealExchange(3) * u;
            const float ux = a.RealExchange(4) * u, uy = a.RealExchange(5) * u;
            std::int32_t ax = 0, ay = 0;
            float angle = 0;
            const std::int32_t saved = s.penState;
            s.penState = 0;
            // Here the characters start at word 1, as no operation word precedes them, and the
            // text is only measured.
            const std::int32_t width = PlaceText(n, bx, by, ux, uy, false, 1, ax, ay, angle);
            s.penState = saved;
            const float L = std::hypot(bx, by);
            // Scales the baseline to the measured width: 80 dots on a baseline of 100 gives 0.8. A
            // text that cannot be written has width 0 and answers a zero vector.
            const float f = L > 0.0f ? static_cast<float>(width) / L : 0.0f;
            a.SetRealExchange(2, a.RealExchange(2) * f);
            a.SetRealExchange(3, a.RealExchange(3) * f);
            break;
        }
        default:
            break;
    }
}

}  // namespace kalbro::graphics::window
