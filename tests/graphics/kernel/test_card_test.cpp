// The kernel test card: one picture with the eight hatches (on a plotter) or the eight patterns
// (on a raster device), a text in each font with a rotated and a justified line, and the nine
// basic colours; kept as the readable request dump of both devices and as the picture code of
// the card kept for a screen-like device.
#include <sstream>
#include <string>

#include "common/golden_files.h"
#include "common/program_run.h"
#include "graphics/kernel/fixed_tables.h"
#include "pictures_fixture.h"

namespace kalbro::graphics::kernel {
namespace {

using application::program_test::ExpectGoldenText;

void DrawCard(std::int32_t picture) {
    BGNPIC(picture);
    for (std::int32_t fill = 3; fill <= 10; ++fill) {
        const float x0 = 0.05f + 0.1125f * static_cast<float>(fill - 3), y0 = 0.8f;
        const float x[4] = {x0, x0 + 0.1f, x0 + 0.1f, x0}, y[4] = {y0, y0, y0 + 0.0625f, y0 + 0.0625f};
        POLY(4, x, y, fill);
    }
    for (std::int32_t font = 0; font <= 7; ++font) {
        CFONT(font);
        LINE(0.05f, 0.7f - 0.05f * static_cast<float>(font), 0);
        CHARC("Font*L AB*U[*S.");
    }
    CFONT(0);
    CROTAD(30);
    LINE(0.6f, 0.3f, 0);
    CHARC("Rotated");
    CROTAD(0);
    CJUST(0.5f, 0.5f);
    LINE(0.75f, 0.6f, 0);
    CHARC("Centred*NText");
    CJUST(0, 0);
    std::array<float, 9> r{}, g{}, b{};
    std::int32_t i = 0;
    for (const BasicColour& c : BasicColours()) {
        r[static_cast<std::size_t>(i)] = static_cast<float>(c.red) / 255.0f;
        g[static_cast<std::size_t>(i)] = static_cast<float>(c.green) / 255.0f;
        b[static_cast<std::size_t>(i)] = static_cast<float>(c.blue) / 255.0f;
        ++i;
    }
    COTRGB(0, r, g, b, 9);
    for (std::int32_t colour = 0; colour < 9; ++colour) {
        COTIND(colour);
        const float x0 = 0.05f + 0.1f * static_cast<float>(colour);
        const float x[4] = {x0, x0 + 0.08f, x0 + 0.08f, x0}, y[4] = {0.05f, 0.05f, 0.1f, 0.1f};
        POLY(4, x, y, 2);
    }
    ENDPIC();
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST_F(KeptPictures, KernelTestCard) {
    Open(0);
    DrawCard(1);
    std::string dump = "plotter\n" + Joined(Lines(0));
    RLSDEV(0);
    Open(0, 0, 0x20 | 0x02 | 0x01);
    Recorder().reals = {1, 1, 1, 1, 1.0f / 256.0f, 1, 1.0f / 256.0f};
    DrawCard(1);
    dump += "raster\n" + Joined(Lines(0));
    ExpectGoldenText(std::string(KALBRO_TEST_DATA) + "/graphics/kernel/test_card.golden", dump);
    RLSDEV(0);
    OpenScreen();
    DrawCard(1);
    std::ostringstream code;
    std::int32_t n = 0;
    for (const std::int32_t half : Code(1)) code << half << (++n % 16 == 0 ? "\n" : " ");
    code << "\n";
    ExpectGoldenText(std::string(KALBRO_TEST_DATA) + "/graphics/kernel/test_card_code.golden", code.str());
}

}  // namespace
}  // namespace kalbro::graphics::kernel
