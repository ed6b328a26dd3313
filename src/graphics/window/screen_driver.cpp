/*
 * Translates the kernel's drawing requests and inquiries into calls on the installed window layer,
 * with one ScreenState carrying everything between calls. SCRDRV hands a call to SCRREQ or SCRINQ;
 * class 5 requests turn coordinates into pixels and move the pen, collect line points or set text
 * vectors. Line points wait in a batch, so whatever draws by another route, moves to another
 * window or waits for input flushes first to keep the picture in order. The set-up inquiry has to
 * come before drawing, because it resets the state, opens device window 1 and makes it current; a
 * picture start then measures and selects that window. Layer entries are tested for null before
 * use, so a partly filled layer skips the operations it lacks.
 */
#include "graphics/window/screen_driver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "graphics/drivers/driver_requests.h"
#include "graphics/drivers/neutral_plot_file.h"
#include "graphics/kernel/request_dispatch.h"
#include "graphics/kernel/routines.h"
#include "graphics/window/screen_state.h"

namespace kalbro::graphics::window {

using drivers::DriverErrorWord;

// Built on the first call. Setup resets it by assignment, so references taken earlier stay valid
// but see the fresh values.
ScreenState& Scr() {
    static ScreenState state;
    return state;
}

// The driver table is indexed by the colour number itself, the extra table from 16 on: index 17
// gives entry 1, {192, 192, 192}. Numbers outside 2 to 19 give black.
drivers::Rgb ScreenDefaultColour(std::int32_t index) {
    if (index >= 2 && index <= 15) return drivers::kDefaultColours[static_cast<std::size_t>(index)];
    if (index >= 16 && index <= 19) return kScreenExtraColours[static_cast<std::size_t>(index - 16)];
    return {0, 0, 0};
}

// Words 17 to 19 depend on the device. A highest index of 1 or less gives 1, highest, 0; more
// colours give 0, highest and then 2 if colours are definable, else 1.
std::array<std::int32_t, 27> ScreenDescription(std::int32_t highest, std::int32_t definable) {
    const bool two = highest <= 1;
    const std::int32_t m1 = two ? 1 : 0;
    const std::int32_t m2 = two ? 0 : (definable > 0 ? 2 : 1);
    return {0, 1, 10, 0, 1, 0, 12, 4, 1, 1, 0, 1, 33, 16, 1, 2, m1, highest, m2, 2, 0, 0, 1, 4095, 0, 30, 235};
}

// A number outside 1 to kMostWindows yields a shared default record, whose state 0 reads as
// closed, so callers need no range check of their own.
const ScreenWindowRecord& ScreenWindow(std::int32_t window) {
    static const ScreenWindowRecord none;
    if (window < 1 || window > kMostWindows) return none;
    return Scr().windows[static_cast<std::size_t>(window)];
}
std::int32_t ScreenCurrentWindow() { return Scr().current; }
std::int32_t ScreenErrorWord() { return Scr().error; }

namespace {

kernel::RequestArea& Area() { return kernel::Requests(); }
// A request word that lies inside the area (0 beyond it).
std::int32_t W(int i) { return i >= 1 && i <= 120 ? Area().Word(i) : 0; }
// The real-number twin of W, with the same limits: words outside 1 to 120 read as 0.
float R(int i) { return i >= 1 && i <= 120 ? Area().RealWord(i) : 0.0f; }

// Unchecked access for internal use; n must be a valid window number. ScreenWindow is the checked
// way in.
ScreenWindowRecord& Rec(std::int32_t n) { return Scr().windows[static_cast<std::size_t>(n)]; }

// The layer answers with the highest pixel coordinates, hence the added one: 799 and 599 give 800
// by 600 and a base of 600. The lower limit of 1 keeps the base usable as a divisor even when no
// size could be obtained.
void Measure(std::int32_t n) {
    std::int32_t mx = 0, my = 0, x0 = 0, y0 = 0;
    if (Screen().WinClientSize != nullptr) Screen().WinClientSize(1, n, 1, mx, my, x0, y0);
    ScreenWindowRecord& w = Rec(n);
    w.width = std::max(mx + 1, 1);
    w.height = std::max(my + 1, 1);
    w.base = static_cast<float>(std::min(w.width, w.height));
}

// The smaller side of the current window in pixels, the unit in which viewports, marker sizes and
// text extents are expressed.
float Base() { return Rec(Scr().current).base; }

// Elements 0 and 2 of viewport and window are scales, 1 and 3 origins. The added half makes the
// later truncation to integers round positive coordinates. With base 400, viewport 1 and 0, window
// 2 and 1, xs is 200 and xo is -199.5, so x = 2 lands on 200.5 and is drawn at pixel 200. Both
// window scales must be nonzero, as they are divisors.
void Transform() {
    ScreenState& s = Scr();
    const float b = Base();
    s.xs = s.viewport[0] / s.window[0] * b;
    s.ys = s.viewport[2] / s.window[2] * b;
    s.xo = s.viewport[1] * b + 0.5f - s.window[1] * s.xs;
    s.yo = s.viewport[3] * b + 0.5f - s.window[3] * s.ys;
    s.valid = true;
}

// Brings the layer and the transformation into line with s.current. A clean window is measured
// again, so a change of size takes effect when a new picture begins on it. Describe passes false
// to keep the window clean, so the picture start that follows still measures it.
void SelectWindow(bool clearClean) {
    ScreenState& s = Scr();
    ScreenWindowRecord& w = Rec(s.current);
    // layerCurrent is the window last selected in the layer; ReleaseWindows sets it to -1 so that
    // this test succeeds the next time.
    if (s.current != s.layerCurrent || w.clean) {
        if (w.clean) Measure(s.current);
        Transform();
        if (Screen().WinSelect != nullptr) Screen().WinSelect(s.current);
        s.layerCurrent = s.current;
        if (clearClean) w.clean = false;
    } else if (!s.valid) {
        Transform();
    }
}

// Sends the points with the attributes stored when the batch began, not the current ones. That
// lets attribute requests change colour, width or type without flushing. A lone point makes no
// line and is dropped.
void DrawBatch() {
    ScreenState& s = Scr();
    if (s.batchCount >= 2 && Screen().WinPolyline != nullptr)
        Screen().WinPolyline(std::span(s.bx.data(), static_cast<std::size_t>(s.batchCount)),
                             std::span(s.by.data(), static_cast<std::size_t>(s.batchCount)), s.batchColour,
                             s.batchLineType, s.batchWidth);
    s.batchCount = 0;
}

// A pending batch drawn before an operation that must not overtake it; the next draw starts a
// batch of its own at the pen position.
void Flush() { DrawBatch(); }

// Points beyond the capacity are ignored; Draw empties a full batch beforehand, so its own points
// are kept.
void Append(std::int32_t x, std::int32_t y) {
    ScreenState& s = Scr();
    if (s.batchCount >= kBatch) return;
    s.bx[static_cast<std::size_t>(s.batchCount)] = x;
    s.by[static_cast<std::size_t>(s.batchCount)] = y;
    ++s.batchCount;
}

// Extends the line from the pen position to (cx, cy) and moves the pen there. While an area is
// open, the point becomes a corner of the area instead.
void Draw() {
    ScreenState& s = Scr();
    if (s.fill > 0) {
        // Once kBatch corners are held, further ones overwrite the last slot, which keeps the
        // index inside the arrays.
        const std::size_t i = static_cast<std::size_t>(std::min(s.fillCount, kBatch - 1));
        s.fx[i] = static_cast<std::int32_t>(s.cx);
        s.fy[i] = static_cast<std::int32_t>(s.cy);
        s.fillCount = std::min(s.fillCount + 1, kBatch);
        s.px = s.cx;
        s.py = s.cy;
        return;
    }
    // A change of attribute, a full batch or a broken line (newLine not 0) starts a new batch. It
    // opens with the old pen position, so a polyline split at kBatch points continues without a
    // gap: the new batch holds the last point sent and the new one.
    if (s.colour != s.batchColour || s.width != s.batchWidth || s.lineType != s.batchLineType ||
        s.batchCount >= kBatch || s.newLine != 0 || s.batchCount == 0) {
        if (s.batchCount >= 2) DrawBatch();
        s.batchCount = 0;
        s.batchColour = s.colour;
        s.batchLineType = s.lineType;
        s.batchWidth = s.width;
        Append(static_cast<std::int32_t>(s.px), static_cast<std::int32_t>(s.py));
    }
    Append(static_cast<std::int32_t>(s.cx), static_cast<std::int32_t>(s.cy));
    s.newLine = 0;
    s.px = s.cx;
    s.py = s.cy;
}

// Places a marker's strokes on a grid of g pixels, with grid position (2, 2) on the current point.
// They go straight to the layer with line type 1 and width 0, whatever the current line attributes
// are.
void Marker(std::int32_t type) {
    ScreenState& s = Scr();
    Flush();
    const auto strokes = drivers::NeutralMarkerStrokes();
    const auto starts = drivers::NeutralMarkerStarts();
    const std::int32_t g = s.markerHalf / 2;
    const std::int32_t ox = static_cast<std::int32_t>(s.cx) - 2 * g, oy = static_cast<std::int32_t>(s.cy) - 2 * g;
    const auto one = [&](std::int32_t m) {
        // The start table counts strokes from 1, hence the i - 1 below; a marker ends where the
        // next one starts.
        const std::int32_t first = starts[static_cast<std::size_t>(m)];
        const std::int32_t last = m + 1 < 9 ? starts[static_cast<std::size_t>(m + 1)] : 41;
        std::vector<std::int32_t> xs, ys;
        const auto out = [&] {
            if (xs.size() >= 2 && Screen().WinPolyline != nullptr) Screen().WinPolyline(xs, ys, s.colour, 1, 0);
            xs.clear();
            ys.clear();
        };
        for (std::int32_t i = first; i < last; ++i) {
            // Bits 3 to 5 hold the grid column and bits 0 to 2 the row. A clear bit 6 lifts the
            // pen: the stroke collected so far is drawn and a new one begins at this point.
            const std::int32_t b = strokes[static_cast<std::size_t>(i - 1)];
            const std::int32_t x = ox + ((b >> 3) & 7) * g, y = oy + (b & 7) * g;
            if ((b & 64) == 0) out();
            xs.push_back(x);
            ys.push_back(y);
        }
        out();
    };
    if (type == 8) {
        // Type 8 is markers 3 and 4 drawn over each other; a type outside 0 to 8 falls back to
        // marker 0.
        one(3);
        one(4);
    } else {
        one(type >= 0 && type <= 7 ? type : 0);
    }
    s.newLine = 2;
}

// The characters of a text from request word `first` on, two to a word (bits 8 to 15 first),
// with the national replacements of the character set.
std::vector<std::int32_t> Unpack(int first, std::int32_t n, std::int32_t set) {
    // With first = 2 and n = 3 the characters are the high byte of word 2, its low byte and the
    // high byte of word 3. The count is cut to what fits up to word 120, and a replacement of 0
    // keeps the character as it is.
    std::vector<std::int32_t> chars;
    const std::int32_t room = (120 - first + 1) * 2;
    n = std::clamp(n, 0, room);
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t word = W(first + i / 2);
        std::int32_t c = (i % 2 == 0 ? word >> 8 : word) & 255;
        if (const std::int32_t r = drivers::NationalReplacement(set, c); r != 0) c = r;
        chars.push_back(c);
    }
    return chars;
}

// Text placement in pixels: the baseline vector, its length L (at least 1), the height h, the
// angle in tenths of a degree and the slant flag.
struct TextGeometry {
    float bx = 0, by = 0, L = 1, h = 0;
    std::int32_t escapement = 0, slant = 0;
};

// Derives height, angle and slant from the baseline vector b and the up vector u. It also reads
// the height factor and font from the state, so those must be set before the text.
TextGeometry Geometry(float bx, float by, float ux, float uy) {
    const ScreenState& s = Scr();
    TextGeometry g;
    g.bx = bx;
    g.by = by;
    g.L = std::max(std::hypot(bx, by), 1.0f);
    // The cross product over the length is the part of u perpendicular to the baseline. Baseline
    // (100, 0) and up (0, 20) give 2000 / 100 = 20 pixels. Vectors turned the other way give a
    // negative height, which Text and TextExtent treat as nothing to draw.
    const float cross = bx * uy - by * ux;
    g.h = cross / g.L * s.heightFactor;
    // -1 marks a baseline shorter than one pixel in both directions, which is then taken as
    // horizontal. Angles just under 360 become 0.
    float angle = -1.0f;
    if (std::fabs(bx) >= 1.0f || std::fabs(by) >= 1.0f) {
        angle = static_cast<float>(std::atan2(by, bx) * 180.0 / kPi);
        if (angle < 0.0f) angle += 360.0f;
        if (angle > 359.995f) angle = 0.0f;
    }
    // The cast comes before the factor, so angles are cut to whole degrees: 30.7 gives 300.
    g.escapement = angle < 0.0f ? 0 : static_cast<std::int32_t>(angle) * 10;
    // This ratio is the tangent of the lean of u along the baseline. An up vector (5, 20) on
    // baseline (100, 0) gives 500 / 2000 = 0.25 and so a slant; fonts above 7 are slanted
    // regardless.
    const float slant = cross != 0.0f ? (ux * bx + uy * by) / cross : 0.0f;
    g.slant = slant > 0.1f || s.font > 7 ? 1 : 0;
    return g;
}

// Uses three points set by earlier class 5 requests: the pen as the anchor, (sx, sy) as the end of
// the baseline and (tx, ty) as the tip of the up vector.
void Text(std::int32_t n) {
    ScreenState& s = Scr();
    Flush();
    const float bx = s.sx - s.px, by = s.sy - s.py, ux = s.tx - s.px, uy = s.ty - s.py;
    const TextGeometry g = Geometry(bx, by, ux, uy);
    if (g.h < 1.0f || n <= 0) {
        s.newLine = 2;
        return;
    }
    // No more characters than the request holds.
    if (Area().count >= 1) n = std::min(n, (Area().count - 1) * 2);
    const std::vector<std::int32_t> chars = Unpack(2, n, s.characterSet);
    if (chars.empty()) return;
    const float pitch = g.L / static_cast<float>(chars.size());
    float ax = 0, ay = 0;
    // newLine 1 means that a left-aligned text was the last thing drawn. The next one then
    // continues at its measured end rather than at the pen, so consecutive pieces join. A move or
    // another drawing operation sets newLine to something else and breaks the chain.
    if (s.alignment == 0.0f && s.newLine == 1) {
        ax = s.textEndX;
        ay = s.textEndY;
    } else {
        // Moves the anchor along the baseline by the alignment, after taking off the part of the
        // last character cell that the width factor leaves empty. Alignment 0.5, length 100, 10
        // characters and width factor 0.8 give 0.5 * (100 - 2) / 100 = 0.49.
        const float f = s.alignment * (g.L - pitch * (1.0f - s.widthFactor)) / g.L;
        ax = s.px + f * bx;
        ay = s.py + f * by;
    }
    TextParameters t;
    t.x = static_cast<std::int32_t>(ax);
    t.y = static_cast<std::int32_t>(ay);
    t.colour = s.colour;
    t.font = s.font;
    t.height = static_cast<std::int32_t>(g.h);
    t.escapement = g.escapement;
    t.slant = g.slant;
    t.alignment = static_cast<std::int32_t>(s.alignment * 1000.0f);
    std::int32_t width = 0;
    if (Screen().WinText != nullptr) Screen().WinText(chars, t, 1, width);
    if (s.alignment == 0.0f) {
        // The end is found from the exact baseline angle and the width the layer returned, not
        // from the requested baseline length.
        const double a = std::atan2(by, bx);
        s.textEndX = ax + static_cast<float>(std::cos(a)) * static_cast<float>(width);
        s.textEndY = ay + static_cast<float>(std::sin(a)) * static_cast<float>(width);
        s.newLine = 1;
    } else {
        s.newLine = 2;
    }
}

// The text extent of command 74: the text of inquiry word 1 characters (two to a request word)
// with baseline and up vectors in units of the base size; the answer is the baseline vector with
// the drawn width as its length, and the up vector, in the same units.
void TextExtent() {
    ScreenState& s = Scr();
    kernel::RequestArea& a = Area();
    Flush();
    const std::int32_t n = std::abs(a.Exchange(1));
    const float b = Base();
    const float bx = a.RealExchange(2) * b, by = a.RealExchange(3) * b;
    const float ux = a.RealExchange(4) * b, uy = a.RealExchange(5) * b;
    const TextGeometry g = Geometry(bx, by, ux, uy);
    std::int32_t width = 0;
    if (g.h >= 1.0f && n > 0 && Screen().WinText != nullptr) {
        const std::vector<std::int32_t> chars = Unpack(1, n, s.characterSet);
        TextParameters t;
        t.font = s.font;
        t.height = static_cast<std::int32_t>(g.h);
        t.escapement = g.escapement;
        t.slant = g.slant;
        Screen().WinText(chars, t, 0, width);
    }
    const float L = std::hypot(bx, by);
    // Scales the baseline words in place. A baseline of 0.5 at base 400 is 200 pixels; a measured
    // width of 150 gives f = 0.75 and the answer 0.375. Text that is empty or under one pixel high
    // answers a zero baseline. The up vector words stay untouched.
    const float f = L > 0.0f ? static_cast<float>(width) / L : 0.0f;
    a.SetRealExchange(2, a.RealExchange(2) * f);
    a.SetRealExchange(3, a.RealExchange(3) * f);
}

// Windows that are closed or still clean are skipped. Marking the others clean makes the next
// SelectWindow measure them again.
void ClearWindows() {
    Flush();
    for (std::int32_t n = 1; n <= kMostWindows; ++n) {
        ScreenWindowRecord& w = Rec(n);
        if (w.state == 0 || w.clean) continue;
        if (Screen().WinClear != nullptr) Screen().WinClear(n);
        w.clean = true;
    }
}

// Closes the windows in the layer and resets their records. Child windows (state 2) get no control
// call of their own, and adopted ones (state 4) are passed 0 instead of 1. Pending lines must be
// flushed before this, as SCRREQ does.
void ReleaseWindows() {
    ScreenState& s = Scr();
    for (std::int32_t n = 1; n <= kMostWindows; ++n) {
        ScreenWindowRecord& w = Rec(n);
        if (w.state == 0) continue;
        if (w.state != 2 && Screen().WinControl != nullptr) Screen().WinControl(1, n, w.state == 4 ? 0 : 1, 0);
        w = ScreenWindowRecord{};
    }
    if (Screen().WinDeleteFont != nullptr) Screen().WinDeleteFont();
    s.inputList.clear();
    s.layerCurrent = -1;
}

// Opens or closes an area. If one is open, p is ignored: the collected corners are drawn and the
// area ends. Otherwise p picks the style, and a nonzero s.fill makes Draw collect corners.
void FillArea(std::int32_t p) {
    ScreenState& s = Scr();
    if (s.fill > 0) {
        if (Screen().WinFillArea != nullptr && s.fillCount > 0)
            Screen().WinFillArea(std::span(s.fx.data(), static_cast<std::size_t>(s.fillCount)),
                                 std::span(s.fy.data(), static_cast<std::size_t>(s.fillCount)), s.colour, s.fill);
        s.fill = 0;
        s.fillCount = 0;
        s.newLine = 2;
        return;
    }
    if (p == 0) return;
    if (p == 2)
        s.fill = 0;
    else if (p == 1 || s.mode == 1 || s.mode == 2)
        s.fill = 1;
    else if (p >= 128 && p - 127 + 128 * s.bank <= s.patternMax)
        s.fill = p + 128 * s.bank;
    else
        s.fill = 0;
    s.fillCount = 0;
    // Lines drawn before the area go out now, so that the area cannot end up beneath them.
    Flush();
}

// Sets the line attributes a picture starts with. In mode 1 drawing uses the window's background
// colour, which erases; in mode 2 the fixed colour is handed to the layer again.
void PictureReset() {
    ScreenState& s = Scr();
    s.lineType = 1;
    s.width = 0;
    s.colour = s.mode == 1 ? Rec(s.current).background : 1;
    if (s.mode == 2 && Screen().WinColourOverride != nullptr) Screen().WinColourOverride(2, s.fixedColour);
}

// Words 2 and 3 are the position, used directly as pixels without the transformation; the pixel
// values start at word 4. In modes other than 0 the row becomes a background-coloured line: x = 10
// with 5 pixels runs from 10 to 14.
void PixelRow() {
    ScreenState& s = Scr();
    kernel::RequestArea& a = Area();
    Flush();
    const std::int32_t n = std::clamp(a.count - 3, 0, 120 - 3);
    const std::int32_t x = W(2), y = W(3);
    if (s.mode == 0) {
        std::vector<std::int32_t> values(static_cast<std::size_t>(n));
        for (std::int32_t i = 0; i < n; ++i) {
            const std::int32_t v = W(4 + i);
            values[static_cast<std::size_t>(i)] = v > s.highest ? 1 : v;
        }
        for (std::int32_t at = 0; at < n; at += kBatch) {
            const std::size_t len = static_cast<std::size_t>(std::min(kBatch, n - at));
            if (Screen().WinPixelRow != nullptr) Screen().WinPixelRow(x + at, y, std::span(values.data() + at, len));
        }
    } else {
        const std::array<std::int32_t, 2> xs{x, x + n - 1}, ys{y, y};
        if (Screen().WinPolyline != nullptr) Screen().WinPolyline(xs, ys, Rec(s.current).background, 1, 0);
    }
    s.newLine = 2;
}

void SetPalette() {
    ScreenState& s = Scr();
    kernel::RequestArea& a = Area();
    const std::int32_t first = W(2);
    if (first > s.highest || first < 0 || s.highest <= 1) return;
    Flush();
    // The number of colours is limited by the triples the request holds, by the indices left up to
    // the highest and by the request area. A count of 8 words gives 2 colours; starting at 14 with
    // highest 15 also allows 2.
    const std::int32_t k = std::min({(a.count - 2) / 3, s.highest - first + 1, (120 - 2) / 3});
    if (k <= 0) return;
    std::vector<std::int32_t> rgb(static_cast<std::size_t>(3 * k));
    for (std::int32_t i = 0; i < 3 * k; ++i) rgb[static_cast<std::size_t>(i)] = W(3 + i) & 255;
    if (Screen().WinSetPalette != nullptr) Screen().WinSetPalette(first, rgb, k);
}

// p = 1 saves, other values restore. Alignment, width factor, mode and transformation are not
// among the saved attributes and keep their current values.
void SaveOrRestore(std::int32_t p) {
    ScreenState& s = Scr();
    if (p == 1) {
        s.saved = {s.px, s.py, s.heightFactor, s.lineType, s.width, s.colour, s.markerHalf, s.font, s.characterSet};
        return;
    }
    Flush();
    const SavedAttributes& v = s.saved;
    s.px = v.px;
    s.py = v.py;
    s.heightFactor = v.heightFactor;
    s.lineType = v.lineType;
    s.width = v.width;
    s.colour = v.colour;
    s.markerHalf = v.markerHalf;
    s.font = v.font;
    s.characterSet = v.characterSet;
    s.newLine = 2;
    // Selects the window directly instead of through SelectWindow, so the clean flag and the
    // measured size stay as they are.
    if (s.layerCurrent != s.current && Screen().WinSelect != nullptr) {
        Screen().WinSelect(s.current);
        s.layerCurrent = s.current;
    }
}

}  // namespace

// Decodes word 1 into class, function and parameter and acts on them. Most attribute requests only
// store a value that later drawing picks up; unknown classes and functions are ignored.
void SCRREQ() {
    ScreenState& s = Scr();
    kernel::RequestArea& a = Area();
    const drivers::Operation op = drivers::DecodeOperation(a.Word(1));
    const std::int32_t p = op.parameter;
    switch (op.cls) {
        case 2:
            ScreenWindowRequest(op.function, p);
            break;
        case 4:
            switch (op.function) {
                case 4:
                    s.alignment = R(2);
                    break;
                case 6: {
                    // The request gives the size as a fraction of the base; it is converted to
                    // millimetres so that sizes under 0.5 mm can be replaced by 2.5 mm, then back
                    // to pixels. At 0.25 mm per pixel, 2.5 mm is 10 pixels and markerHalf becomes
                    // 5.
                    const float mm = Base() * s.mmPerPixel;
                    float size = R(2) * mm;
                    if (size < 0.5f) size = 2.5f;
                    s.markerHalf = static_cast<std::int32_t>(mm > 0.0f ? size / mm * Base() : 0.0f) / 2;
                    break;
                }
                case 7:
                    s.widthFactor = R(2);
                    s.heightFactor = R(3);
                    break;
                case 8:
                case 9:
                    for (int i = 0; i < 4; ++i) s.viewport[static_cast<std::size_t>(i)] = R(2 + i);
                    // The new viewport takes effect with the next class 5 request, which
                    // recomputes the transformation when it is marked invalid.
                    s.valid = false;
                    break;
                case 10:
                case 11:
                    for (int i = 0; i < 4; ++i) s.window[static_cast<std::size_t>(i)] = R(2 + i);
                    // Skipped while either scale is zero, since Transform divides by both.
                    if (s.window[0] != 0.0f && s.window[2] != 0.0f) Transform();
                    break;
                default:
                    break;
            }
            break;
        case 5: {
            if (!s.valid) Transform();
            // Done for every class 5 request; the function then decides whether the point is a
            // move, a draw, the baseline end (5) or the up point (9).
            s.cx = R(2) * s.xs + s.xo;
            s.cy = R(3) * s.ys + s.yo;
            switch (op.function) {
                case 0:
                case 1:
                case 2:
                    s.px = s.cx;
                    s.py = s.cy;
                    if (s.fill == 0) s.newLine = 2;
                    break;
                case 3:
                    Draw();
                    break;
                case 5:
                    s.sx = s.cx;
                    s.sy = s.cy;
                    break;
                case 9:
                    s.tx = s.cx;
                    s.ty = s.cy;
                    break;
                default:
                    break;
            }
            break;
        }
        case 7:
            if (op.function == 1) Text(p);
            break;
        case 8:
            switch (op.function) {
                case 0:
                    Marker(p);
                    break;
                case 1:
                    s.lineType = p <= 10 ? p : 1;
                    break;
                case 2: {
                    // Maps the parameter to a width in steps of 25.5: 140 gives c = 1 and is
                    // stored as 0, 141 gives 2, and 167 gives 3. Width 1 does not occur; 0 takes
                    // its place.
                    const std::int32_t c = static_cast<std::int32_t>((static_cast<float>(p) - 115.25f) / 25.5f) + 1;
                    s.width = c > 1 ? c : 0;
                    break;
                }
                case 4:
                    if (p < 255) {
                        ClearWindows();
                    } else {
                        Flush();
                        ReleaseWindows();
                    }
                    break;
                case 8:
                case 9:
                    Flush();
                    // The pen jumps to the baseline end, and newLine 2 keeps the next line or text
                    // from joining what came before.
                    s.px = s.sx;
                    s.py = s.sy;
                    s.newLine = 2;
                    break;
                case 11:
                    FillArea(p);
                    break;
                case 12:
                    s.characterSet = std::min(p, 11);
                    break;
                case 13:
                    s.font = p <= 15 ? p : 0;
                    break;
                default:
                    break;
            }
            break;
        case 10:
            if (p >= 1) {
                // The flag makes the escape inquiry flush after its work as long as the picture is
                // open.
                s.picture = true;
                SelectWindow(true);
                PictureReset();
            } else {
                s.picture = false;
                Flush();
            }
            break;
        case 11:
            if (op.function == 0) {
                // In the other modes the colour stays as PictureReset set it. Indices above the
                // highest become 1.
                if (s.mode == 0) s.colour = W(2) > s.highest ? 1 : W(2);
            } else if (op.function == 1) {
                SetPalette();
            } else if (op.function == 6) {
                PixelRow();
            }
            break;
        case 12:
            if (op.function == 1) {
                // Divided as unsigned, so a word with its top bit set still gives a positive bank.
                s.bank = static_cast<std::int32_t>(static_cast<std::uint32_t>(a.Word(1)) / 1024u);
            } else if (op.function == 2) {
                // Tenths, capped at 6: 20 to 29 give 2, 60 and above give 6, and below 20 the
                // width is 0.
                const std::int32_t c = std::min(p / 10, 6);
                s.width = c > 1 ? c : 0;
            }
            break;
        case 13:
            switch (op.function) {
                case 0:
                    ClearWindows();
                    break;
                case 1:
                    // Pending lines belong to the window selected so far, so they go out before
                    // another is selected.
                    Flush();
                    SelectWindow(true);
                    PictureReset();
                    break;
                case 2:
                    SaveOrRestore(p);
                    break;
                case 3:
                    s.mode = p;
                    // The batch carries its own colour, so changing the mode first does not
                    // recolour it.
                    Flush();
                    break;
                case 4:
                    if (p == 1) {
                        // Stored here; PictureReset passes the colour to the layer.
                        s.fixedColour = W(2);
                        s.mode = 2;
                    } else {
                        s.mode = 0;
                        Flush();
                        if (Screen().WinColourOverride != nullptr) Screen().WinColourOverride(0, 0);
                    }
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

namespace {

// Opens the device and window 1 from the device text, or from inquiry words 7 to 16 when both the
// window's first integers at 8 and 9 are zero. Failure leaves an error word for inquiry 3 and no
// window opened here.
void Setup() {
    ScreenState& s = Scr();
    kernel::RequestArea& a = Area();
    const std::int32_t set = a.Exchange(3) & 255;
    for (int i = 0; i < 3; ++i) a.Exchange(4 + i) = kScreenSetupAnswers[static_cast<std::size_t>(i)];
    std::array<std::int32_t, 20> first{}, second{};
    std::array<std::int32_t, 1> lengths{};
    std::array<char, 40> texts{};
    kernel::GDEVTX(first, second, lengths, texts, 0, 40);
    if (first[9] == 0 && first[8] == 0)
        for (int i = 0; i < 10; ++i) first[static_cast<std::size_t>(i)] = a.Exchange(7 + i);
    const std::int64_t host = first[13];
    const std::int64_t instance = first[14] != 0 ? first[14] : 1;
    // Drop what an earlier set-up left (its windows belong to a device the kernel released).
    for (std::int32_t n = 1; n <= kMostWindows; ++n)
        if (Rec(n).state != 0 && Rec(n).state != 2 && Screen().WinControl != nullptr)
            Screen().WinControl(1, n, Rec(n).state == 4 ? 0 : 1, 0);
    // Follows the closing loop because it wipes the records that loop reads; the character set was
    // read into a local beforehand and is put back afterwards.
    s = ScreenState{};
    s.characterSet = set;
    if (Screen().WinInit == nullptr || Screen().WinOpen == nullptr) {
        s.error = DriverErrorWord(23, 4);
        return;
    }
    Screen().WinInit(host, instance);
    std::array<std::int32_t, 5> out{};
    std::int32_t status = 0;
    Screen().WinOpen(first[9] >= 0 ? first[9] : -1, first[8], out, status);
    if (status != 0) {
        s.error = kOpenFailed;
        return;
    }
    // The lower limits of 1 keep maxX usable as a divisor for the millimetres per pixel.
    s.maxX = std::max(out[0] - 1, 1);
    s.maxY = std::max(out[1] - 1, 1);
    s.widthMm = std::max(out[2], 1);
    s.highest = std::max(out[3], 1);
    s.definable = out[4];
    s.mmPerPixel = static_cast<float>(s.widthMm) / static_cast<float>(s.maxX);
    // A highest index of 15 gives 15 * 16 / 2 * 24 = 2880 patterns; an index of 1 gives 24.
    const std::int32_t m = std::min(s.highest, 26);
    s.patternMax = m * (m + 1) / 2 * 24;
    const bool inside = first[15] != 0 && host != 0;
    WindowOptionWords o;
    o.kind = inside ? 3 : 1;
    o.parent = inside ? host : 0;
    OpenDeviceWindow(1, o, "");
    s.current = 1;
    if (Screen().WinDefaultFont != nullptr) Screen().WinDefaultFont();
    if (s.highest > 1 && Screen().WinSetPalette != nullptr) {
        // Colours 0 and 1 are left alone. With a highest index of 15, the 14 colours from 2 to 15
        // are sent; from 19 on it is 18.
        const std::int32_t last = std::min(19, s.highest);
        std::vector<std::int32_t> rgb;
        for (std::int32_t i = 2; i <= last; ++i) {
            const drivers::Rgb c = ScreenDefaultColour(i);
            rgb.insert(rgb.end(), {c.red, c.green, c.blue});
        }
        Screen().WinSetPalette(2, rgb, last - 1);
    }
    s.error = 0;
}

// The sizes are in units of the base, so an 800 by 600 window answers 1.333 and 1. The fourth real
// is the base in metres: 500 mm over a maxX of 2000 with base 600 gives 0.15. The fifth is
// slightly less than one pixel in base units.
void Describe() {
    ScreenState& s = Scr();
    SelectWindow(false);
    const ScreenWindowRecord& w = Rec(s.current);
    const std::array<std::int32_t, 27> words = ScreenDescription(s.highest, s.definable);
    const float b = w.base;
    const std::array<float, 6> reals = {static_cast<float>(w.width) / b,
                                        static_cast<float>(w.height) / b,
                                        10000.0f,
                                        static_cast<float>(s.widthMm) * b / static_cast<float>(s.maxX) / 1000.0f,
                                        1.0f / (b + 0.1f),
                                        0.1f};
    drivers::CopyDescription(Area(), words, reals);
}

}  // namespace

void SCRINQ() {
    ScreenState& s = Scr();
    kernel::RequestArea& a = Area();
    switch (drivers::InquiryCode(a.command)) {
        case 0:
            Setup();
            break;
        case 1:
            Describe();
            break;
        case 3:
            // Reading the error clears it, so each error is reported once.
            a.Exchange(1) = s.error;
            s.error = 0;
            break;
        case 6:
            // Makes pending lines visible before the driver waits for the user.
            Flush();
            ScreenInputWait();
            break;
        case 7:
            // An open area holds its corners apart from the line batch, so it is closed and drawn
            // here instead of flushed.
            if (s.fill > 0)
                FillArea(0);
            else
                Flush();
            break;
        case 8:
            ScreenInputAnswer();
            break;
        case 9:
            ScreenEscape();
            if (s.picture) Flush();
            break;
        case 10:
            TextExtent();
            break;
        default:
            break;
    }
}

// Kinds other than request and inquiry are ignored, and kind itself is not changed.
void SCRDRV(std::int32_t& kind) {
    if (kind == drivers::kCallRequest)
        SCRREQ();
    else if (kind == drivers::kCallInquiry)
        SCRINQ();
}

// Flush and Measure are local to the unnamed namespace; these two wrappers make them callable from
// outside it.
void ScreenFlush() { Flush(); }
void ScreenMeasure(std::int32_t window) { Measure(window); }

}  // namespace kalbro::graphics::window
