// The printer layer of the printer driver (device type 6) as one table of entries, and the
// arithmetic of the page that does not need the printing services: the orientation mode, the
// extents and margins, the point mapping of lines, texts and pixel columns, the colours. The
// program installs the Qt layer (QtPrinterLayer); a test may install a recording one.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace kalbro::graphics::window {

struct PrinterTextParameters {
    std::int32_t x = 0, y = 0;  // anchor in picture dots
    std::int32_t colour = 1;
    std::int32_t font = 0;
    std::int32_t height = 0;     // character height in dots
    std::int32_t alignment = 0;  // thousandths
};

struct PrinterLayer {
    void (*PrnInit)(std::int64_t window, std::int32_t unused) = nullptr;
    // out: picture width and height in dots, picture width in mm, highest colour index twice.
    void (*PrnOpen)(std::int32_t coloursWanted, std::int32_t orientationWanted, std::span<std::int32_t, 5> out,
                    std::int32_t& status) = nullptr;
    void (*PrnNewDocument)(std::int32_t unused) = nullptr;
    void (*PrnClose)() = nullptr;
    void (*PrnPolyline)(std::span<const std::int32_t> x, std::span<const std::int32_t> y, std::int32_t colour,
                        std::int32_t lineType, std::int32_t width) = nullptr;
    void (*PrnFillArea)(std::span<const std::int32_t> x, std::span<const std::int32_t> y, std::int32_t colour,
                        std::int32_t style) = nullptr;
    // Characters one per word (Latin-1); angle in tenths of a degree; mode 1 draws, else measures.
    void (*PrnText)(std::span<const std::int32_t> characters, const PrinterTextParameters& text, std::int32_t angle,
                    std::int32_t mode, std::int32_t& width) = nullptr;
    void (*PrnPixelRow)(std::int32_t x, std::int32_t y, std::span<const std::int32_t> pixels) = nullptr;
    void (*PrnSetPalette)(std::int32_t first, std::span<const std::int32_t> rgb, std::int32_t count) = nullptr;
    void (*PrnDefaultFont)() = nullptr;
};

const PrinterLayer& Printer();
void InstallPrinterLayer(const PrinterLayer& layer);
PrinterLayer QtPrinterLayer();

inline constexpr const char* kPrinterDocumentName = "ZOPL Printer";

// The page: the orientation mode (0 along the paper, 1 a quarter turn counter-clockwise, -1
// clockwise), the extents along the picture's x and y axes (E1, E2) in dots and millimetres, the
// dots per millimetre of the one-millimetre margins, the pen unit and the colours.
struct PrinterPage {
    std::int32_t mode = 0;
    std::int32_t e1 = 0, e2 = 0, e1mm = 1, e2mm = 1;
    std::int32_t m1 = 0, m2 = 0;
    std::int32_t penUnit = 1;
    std::int32_t colours = 2;
};
// The page of a device with H by V dots on Hmm by Vmm millimetres and the bits per pixel it
// reports (a raster device takes at least 256 colours when 0 are wanted).
PrinterPage PrinterPageOf(std::int32_t h, std::int32_t v, std::int32_t hmm, std::int32_t vmm,
                          std::int32_t coloursWanted, std::int32_t orientationWanted, std::int32_t bits, bool raster);
// The open's description: picture width and height in dots, width in mm, highest colour twice.
std::array<std::int32_t, 5> PrinterDescriptionOf(const PrinterPage& page);
struct DevicePoint {
    std::int32_t x = 0, y = 0;
    bool operator==(const DevicePoint&) const = default;
};
DevicePoint MapLinePoint(const PrinterPage& page, std::int32_t x, std::int32_t y);
DevicePoint MapTextPoint(const PrinterPage& page, std::int32_t x, std::int32_t y);
// Where pixel i (0 first) of a row of count pixels at (x, y) lands on the device.
DevicePoint MapPixel(const PrinterPage& page, std::int32_t x, std::int32_t y, std::int32_t i);

}  // namespace kalbro::graphics::window
