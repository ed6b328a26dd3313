/*
 * Gathers output codes in a buffer of the driver and writes them to its descriptor in blocks.
 * GFOOPN comes first; the appending routines then store codes and count the column, and several of
 * them flush once the fill reaches the limit. After a failure GFOFLU only empties the buffer, so
 * drivers can go on appending. Helpers for angles and for the window-to-device scale stand beside
 * this and do not touch the buffer.
 */
#include "graphics/drivers/byte_output.h"

#include <cmath>
#include <cstdlib>

#include "files/byte_stream.h"

namespace kalbro::graphics::drivers {

namespace {

constexpr float kPi = 3.1415927f;

void Put(OutputState& out, std::int32_t code) {
    // The buffer doubles when full, so appending between two limit tests cannot overrun it: code
    // 4097 enlarges 4096 cells to 8192.
    if (static_cast<std::size_t>(out.fill) >= out.buffer.size()) out.buffer.resize(out.buffer.size() * 2);
    out.buffer[static_cast<std::size_t>(out.fill++)] = code;
}

void PutCounted(OutputState& out, std::int32_t code) {
    ++out.column;
    Put(out, code);
}

void TestLimit(OutputState& out) {
    if (out.fill > 0 && out.fill >= out.limit) GFOFLU(out);
}

}  // namespace

void GFOOPN(OutputState& out, int descriptor, std::int32_t limit) {
    out.descriptor = descriptor;
    out.limit = limit;
    out.fill = 0;
    out.column = 0;
    out.writeResult = 0;
    out.failed = descriptor < 0;
}

void GFOFLU(OutputState& out) {
    if (out.fill <= 0) return;
    if (!out.failed) {
        out.writeResult = files::CioWriteBytes(out.descriptor, out.buffer, out.fill);
        if (out.writeResult < 0) out.failed = true;
    }
    // The fill is cleared after a failure too, otherwise a failed driver would grow its buffer
    // without end.
    out.fill = 0;
}

void GFORAW(OutputState& out, std::int32_t code) { Put(out, code); }

void GFOTXT(OutputState& out, std::string_view text) {
    for (const char c : text) {
        if (c == '^') {
            if (out.column > 0) {
                Put(out, 10);
                out.column = 0;
            }
            continue;
        }
        PutCounted(out, static_cast<unsigned char>(c));
        TestLimit(out);
    }
}

void GFOCHR(OutputState& out, std::int32_t code) {
    PutCounted(out, code);
    TestLimit(out);
}

void GFONLN(OutputState& out, std::int32_t n) {
    // A line break is written only after more than n counted characters, so n = 0 ends any line
    // that is not empty.
    if (out.column > n) {
        Put(out, 10);
        out.column = 0;
    }
}

void GFOHEX(OutputState& out, std::int32_t value) {
    // Two lower-case digits cover values from 0 to 255: 171 gives "ab".
    const std::int32_t digits[2] = {value / 16, value % 16};
    for (const std::int32_t d : digits) {
        PutCounted(out, d < 10 ? '0' + d : 'a' + d - 10);
        TestLimit(out);
    }
}

void AppendDigits(OutputState& out, std::int64_t value) {
    if (value < 0) PutCounted(out, '-');
    std::int64_t v = std::llabs(value) % 1000000;
    char digits[8];
    int n = 0;
    // The digits come out lowest first and are appended backwards. The loop runs at least once, so
    // zero gives "0".
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0);
    while (n > 0) PutCounted(out, digits[--n]);
}

// The limit is not tested here, so a due flush waits for a later routine that does.
void GFOINT(OutputState& out, std::int32_t value) {
    AppendDigits(out, value);
    PutCounted(out, ' ');
}

void AppendReal(OutputState& out, float value, std::int32_t decimals) {
    const std::int32_t d = decimals < 1 ? 1 : (decimals > 3 ? 3 : decimals);
    // Half a unit of the last decimal is added and the rest cut off: 1.26 with one decimal becomes
    // 1.31 and is written as 1.3.
    const float r = d == 1 ? 0.05f : (d == 2 ? 0.005f : 0.0005f);
    const float m = std::fabs(value) + r;
    if (value < 0.0f) PutCounted(out, '-');
    const float whole = std::trunc(m);
    AppendDigits(out, static_cast<std::int64_t>(whole));
    float f = m - whole;
    std::int32_t digit[3] = {};
    std::int32_t k = 0;
    for (std::int32_t i = 0; i < d; ++i) {
        f = f * 10.0f;
        digit[i] = static_cast<std::int32_t>(f);
        f = f - static_cast<float>(digit[i]);
        // This remembers the last non-zero decimal, so 2.5 with three decimals is written as "2.5"
        // and 2 as "2" without a point.
        if (digit[i] != 0) k = i + 1;
    }
    if (k > 0) {
        PutCounted(out, '.');
        for (std::int32_t i = 0; i < k; ++i) PutCounted(out, '0' + digit[i]);
    }
}

void GFOREA(OutputState& out, float value, std::int32_t decimals) {
    AppendReal(out, value, decimals);
    PutCounted(out, ' ');
    TestLimit(out);
}

float GFOANG(float dx, float dy) {
    float a = std::atan2(dy, dx) * 180.0f / kPi;
    if (a < 0.0f) a += 360.0f;
    // Angles just below 360 become 0, as 359.997 would round to 360.00 with two decimals.
    if (a > 359.995f) a = 0.0f;
    return a;
}

void GFOWVF(WindowToDevice& w) {
    // The scale is worked out once, so code that changes the window, viewport or extents must
    // clear the flag.
    if (w.valid) return;
    w.sx = (w.viewport[0] / w.window[0]) * w.ex;
    w.sy = (w.viewport[2] / w.window[2]) * w.ey;
    // The offset places the window centre on the viewport centre. Window width 2 and centre 1,
    // viewport width 1 and centre 0.5 and extent 100 give scale 50 and offset 0, so x = 1 lands on
    // 50.
    w.tx = w.viewport[1] * w.ex - w.window[1] * w.sx;
    w.ty = w.viewport[3] * w.ey - w.window[3] * w.sy;
    w.valid = true;
}

}  // namespace kalbro::graphics::drivers
