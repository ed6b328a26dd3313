/*
 * Keeps the attributes of text, markers, lines and colours in one shared state and hands them back
 * on inquiry. A setter enters through GENTRY, which notes the routine number for error reports,
 * and where it checks a range it first sets Entry().argument so that a report names the right
 * argument. Line width and colour index also go to the device at once, so those two routines need
 * an open picture; the other setters only store, some of them raising a pending flag.
 */
#include <cmath>

#include "graphics/kernel/error_report.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/request_dispatch.h"
#include "graphics/kernel/routines.h"

namespace kalbro::graphics::kernel {

namespace {

constexpr float kDegree = 0.017453292f;

// Copies at most limit values of an answer into the caller's area.
template <typename T, std::size_t N>
void Answer(std::span<T> area, std::int32_t n, const T (&values)[N]) {
    // A negative n counts as zero. The shortest of n, the area and the values ends the copy, and
    // elements beyond it keep what the caller had there.
    for (std::size_t i = 0; i < N && i < static_cast<std::size_t>(std::max(n, 0)) && i < area.size(); ++i)
        area[i] = values[i];
}

}  // namespace

void SOFCHA(std::int32_t on) {
    if (!GENTRY(90, -1)) return;
    Entry().argument = 1;
    Attributes().softwareChars = GCHKAR(on, 0, 1);
}

void CESCAP(std::int32_t code) {
    if (!GENTRY(91, -1)) return;
    Entry().argument = 1;
    Attributes().escape = GCHKAR(code, 32, 127);
}

// The width is kept in tenths: 0.54 becomes 5, and DATATR gives it back as 0.5. The range 0 to 255
// thus admits widths up to about 25.5.
void LINWID(float width) {
    if (!GENTRY(188, 0)) return;
    Entry().argument = 1;
    const std::int32_t w = GCHKAR(static_cast<std::int32_t>(std::lround(width * 10.0f)), 0, 255);
    Attributes().lineWidth = w;
    GEMIT3(12, 2, w);
}

void CSIZES(float width, float height) {
    if (!GENTRY(190, -1)) return;
    AttributeState& a = Attributes();
    a.charWidth = width;
    a.charHeight = height;
    a.sizesSet = 1;
}

// Angle, sine and cosine must stay in step, since DATCHR returns all three.
void CROTA(float radians) {
    if (!GENTRY(193, -1)) return;
    AttributeState& a = Attributes();
    a.angle = radians;
    a.sine = std::sin(radians);
    a.cosine = std::cos(radians);
}

// The stored angle is in radians whichever routine set it: 90 degrees is kept as about 1.5708.
void CROTAD(float degrees) {
    if (!GENTRY(194, -1)) return;
    AttributeState& a = Attributes();
    a.angle = degrees * kDegree;
    a.sine = std::sin(a.angle);
    a.cosine = std::cos(a.angle);
}

void CJUST(float horizontal, float vertical) {
    if (!GENTRY(195, -1)) return;
    AttributeState& a = Attributes();
    a.justifyX = horizontal;
    a.justifyY = vertical;
    a.justifyPending = true;
}

void CFONT(std::int32_t font) {
    if (!GENTRY(196, -1)) return;
    Entry().argument = 1;
    AttributeState& a = Attributes();
    a.font = GCHKAR(font, 0, 127);
    // Fonts 0 to 7 serve as their own type; font 12 is kept as 12 but has type 0.
    a.fontType = a.font <= 7 ? a.font : 0;
    a.fontPending = true;
}

void MSIZE(float size) {
    if (!GENTRY(198, -1)) return;
    Entry().argument = 1;
    // Code 112 has severity 2, so GERROR returns and the earlier marker size stays in force.
    if (size < 0.0f) {
        GERROR(112, static_cast<std::int32_t>(size));
        return;
    }
    AttributeState& a = Attributes();
    a.markerSize = size;
    a.markerSizePending = true;
}

void COTIND(std::int32_t index) {
    if (!GENTRY(200, 0)) return;
    Entry().argument = 1;
    index = GCHKAR(index, 0, 32767);
    Attributes().colourIndex = index;
    const DeviceRecord& r = CurrentRecord();
    // A device with a colour table gets the index itself; other devices get a pen from the map
    // that COTRGB and COTHLS change.
    if ((r.flags & 1) != 0) {
        const std::int32_t word[1] = {index};
        GEMITN(11, 0, std::span<const std::int32_t>(word));
        return;
    }
    // The pen map ends at entry 7, so index 12 is drawn with the pen of index 1, while colourIndex
    // still holds 12.
    const std::int32_t entry = index > 7 ? 1 : index;
    GEMIT3(8, 3, r.penMap[static_cast<std::size_t>(entry)]);
}

void CLICTL(std::int32_t on) {
    if (!GENTRY(22, -1)) return;
    Entry().argument = 1;
    Attributes().clipping = GCHKAR(on, 0, 1);
}

void DATWIN(std::span<float, 6> limits) {
    if (!GENTRY(306, -1)) return;
    const TransformState& t = Transform();
    for (std::size_t i = 0; i < 3; ++i) {
        // Limits are interleaved by axis: elements 0 and 1 are the minimum and maximum of the
        // first axis, 4 and 5 those of the third.
        limits[2 * i] = t.windowMin[i];
        limits[2 * i + 1] = t.windowMax[i];
    }
}

void DATATR(std::span<std::int32_t> integers, std::int32_t n, std::span<float> reals, std::int32_t m) {
    if (!GENTRY(310, -1)) return;
    // Argument numbers are places in the parameter list: n is the second, m the fourth.
    Entry().argument = 2;
    n = GCHKAR(n, 0, 10000);
    Entry().argument = 4;
    m = GCHKAR(m, 0, 10000);
    const AttributeState& a = Attributes();
    const std::int32_t ints[5] = {0, 0, 0, 1, a.colourIndex};
    const float reals2[2] = {0.5f, static_cast<float>(a.lineWidth) / 10.0f};
    Answer(integers, n, ints);
    Answer(reals, m, reals2);
}

void DATCIR(std::int32_t& count, float& tolerance) {
    if (!GENTRY(311, -1)) return;
    count = 1;
    tolerance = 0.0f;
}

void DATCHR(std::span<std::int32_t> integers, std::int32_t n, std::span<float> reals, std::int32_t m) {
    if (!GENTRY(313, -1)) return;
    Entry().argument = 2;
    n = GCHKAR(n, 0, 10000);
    Entry().argument = 4;
    m = GCHKAR(m, 0, 10000);
    const AttributeState& a = Attributes();
    // The escape character as a four-character word: the character, then three blanks.
    const std::int32_t escapeWord = static_cast<std::int32_t>((static_cast<std::uint32_t>(a.escape) << 24) | 0x202020u);
    // For escape code 64 the word is 0x40202020; codes up to 127 leave the sign bit clear.
    const std::int32_t ints[4] = {a.softwareChars, escapeWord, 2, a.font};
    const float values[10] = {a.charWidth, a.charHeight, a.proportionX, a.proportionY, a.sine,
                              a.cosine,    0.0f,         a.angle,       a.justifyX,    a.justifyY};
    Answer(integers, n, ints);
    Answer(reals, m, values);
}

void DATMAR(float& size) {
    if (!GENTRY(318, -1)) return;
    size = Attributes().markerSize;
}

void DATUSR(float& x, float& y, float& z) {
    if (!GENTRY(320, -1)) return;
    // Without an open picture the answer is zero on all three axes and no error is raised.
    if (Segments().openId <= 0) {
        x = y = z = 0.0f;
        return;
    }
    const AttributeState& a = Attributes();
    x = a.userPosition[0];
    y = a.userPosition[1];
    z = a.userPosition[2];
}

}  // namespace kalbro::graphics::kernel
