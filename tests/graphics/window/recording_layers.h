// Recording window and printer layers for the driver tests: every layer call is kept as a record
// of its name and its integers, and the request words are fed straight to the driver entries.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace kalbro::graphics::window::testing {

struct Call {
    std::string name;
    std::vector<std::int32_t> x, y;  // points or values
    std::vector<std::int32_t> args;  // the other integers, in the order of the entry
};

std::vector<Call>& Calls();
// The calls of one name.
std::vector<Call> CallsNamed(const std::string& name);

// Installs the recording screen layer; its windows measure width by height pixels, the display
// is 1000 by 800 pixels on 250 mm with the given highest colour index.
void InstallRecordingScreen(std::int32_t width = 200, std::int32_t height = 200, std::int32_t highest = 255);
// Installs the recording printer layer: a page of h by v dots on hmm by vmm millimetres.
void InstallRecordingPrinter(std::int32_t h = 2480, std::int32_t v = 3508, std::int32_t hmm = 210,
                             std::int32_t vmm = 297, std::int32_t highest = 255);
// The width the recording layers answer for a text: 10 pixels a character.
inline constexpr std::int32_t kCharacterWidth = 10;

// Requests and inquiries to an entry (SCRDRV or PRTDRV).
using Entry = void (*)(std::int32_t&);
void Request(Entry entry, std::int32_t cls, std::int32_t function, std::int32_t parameter,
             const std::vector<std::int32_t>& words = {});
void RealRequest(Entry entry, std::int32_t cls, std::int32_t function, std::int32_t parameter,
                 const std::vector<float>& words);
void Inquiry(Entry entry, std::int32_t code);
// The set-up of the device (inquiry 0) with option words 1 to 10.
void DeviceSetup(Entry entry, std::initializer_list<std::int32_t> options = {});
// A move (function 1) or a draw (3) to a point in window units.
void Point(Entry entry, std::int32_t function, float x, float y);
// A text of the characters with its baseline end and up point, in window units.
void Text(Entry entry, const std::string& text, float x, float y, float bx, float by, float ux, float uy);

}  // namespace kalbro::graphics::window::testing

namespace kalbro::graphics::window::testing {

// The card a person looks at, in window units of the unit square: lines in colours 2 to 9,
// markers 0 to 8, a solid and a hatched fill and a pixel row at pixel (x, y) of the device.
void DrawCard(Entry entry, std::int32_t pixelX, std::int32_t pixelY);

}  // namespace kalbro::graphics::window::testing
