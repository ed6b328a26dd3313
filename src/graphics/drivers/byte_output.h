// The character output of the file drivers: codes collected in a buffer of the driver's own and
// written to its descriptor in blocks, with the small appending operations every such driver uses
// ("^" in a text is a line break written only when the current line is not empty), and the
// window-to-device scale of a driver.
//
// A driver whose descriptor failed (a failed open, a refused descriptor or a write error) writes
// nothing more; `failed` says so, and the driver answers it in its status.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kalbro::graphics::drivers {

struct OutputState {
    int descriptor = 1;
    std::int32_t limit = 300;
    std::int32_t fill = 0;
    std::int32_t column = 0;
    std::int64_t writeResult = 0;
    bool failed = false;
    std::vector<std::int32_t> buffer = std::vector<std::int32_t>(4096, 0);
};

// Starts the output on a descriptor (a negative one is a failed open) with a flush limit.
void GFOOPN(OutputState& out, int descriptor, std::int32_t limit);
void GFOTXT(OutputState& out, std::string_view text);
void GFOCHR(OutputState& out, std::int32_t code);
void GFOFLU(OutputState& out);
void GFONLN(OutputState& out, std::int32_t n);
void GFOHEX(OutputState& out, std::int32_t value);
void GFOINT(OutputState& out, std::int32_t value);
void GFOREA(OutputState& out, float value, std::int32_t decimals);
float GFOANG(float dx, float dy);
// Appends a code without counting it in the column or testing the limit (a line feed).
void GFORAW(OutputState& out, std::int32_t code);

// The window-to-device record: window and viewport as width, centre x, height, centre y.
struct WindowToDevice {
    float window[4] = {1.0f, 0.5f, 1.0f, 0.5f};
    float viewport[4] = {1.0f, 0.5f, 1.0f, 0.5f};
    float ex = 1.0f, ey = 1.0f;
    float sx = 1.0f, sy = 1.0f, tx = 0.0f, ty = 0.0f;
    bool valid = false;
};
void GFOWVF(WindowToDevice& w);

// The digits of |v| (its six lowest) appended with a leading "-" for a negative value; no blank.
void AppendDigits(OutputState& out, std::int64_t value);
// A real with 1 to 3 decimals, rounded half up in magnitude, trailing zero decimals dropped; no
// blank.
void AppendReal(OutputState& out, float value, std::int32_t decimals);

}  // namespace kalbro::graphics::drivers
