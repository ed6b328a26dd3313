// Pictures a person looks at, drawn by the diagram and surface levels through the PostScript and
// SVG devices and rendered by Ghostscript and rsvg-convert: a hidden-line surface with its wall
// grids and 3-D axes, a labelled contour plot of a saddle, and an x-y diagram with curves,
// markers, hatched bars, a decade axis with its grid, a legend and a pie. Each rendering is
// compared with its golden picture (at most 0.5 % of the pixels may differ by more than 32 in a
// channel); KALBRO_WRITE_GOLDEN=1 keeps the new renderings as goldens.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/plot_readers.h"
#include "files/byte_stream.h"
#include "graphics/diagrams/diagram_state.h"
#include "graphics/diagrams/diagrams.h"
#include "graphics/diagrams/surface_state.h"
#include "graphics/drivers/driver_entries.h"
#include "graphics/drivers/driver_harness.h"
#include "common/png_pictures.h"
#include "graphics/kernel/error_report.h"
#include "graphics/kernel/kernel_services.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/routines.h"

namespace kalbro::graphics::diagrams {
namespace {

namespace dt = drivers::testing;
namespace pictures = kalbro::testing_support;

// The comparison uses "at most", so a picture of 100 by 100 pixels passes with 50 differing pixels
// and fails with 51.
constexpr double kShare = 0.005;
constexpr int kThreshold = 32;

// Draws the bell exp(-(x*x + y*y)) on a 41 by 41 grid: the peak of 1 is at i = j = 20, where x and
// y are 0, and the corners fall to exp(-8), about 0.0003.
void Surface3D() {
    constexpr int n = 41;
    std::vector<float> z(n * n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // Index 40 gives 2.0, so the grid covers the same -2 to 2 that is passed to PLOMA3. A
            // change of n needs a new step here.
            const float x = -2.0f + 0.1f * static_cast<float>(i), y = -2.0f + 0.1f * static_cast<float>(j);
            z[static_cast<std::size_t>(j * n + i)] = std::exp(-(x * x + y * y));
        }
    // One word for 16 grid points, rounded up: (1681 + 15) / 16 = 106. The same buffer goes from
    // PLOMA3 to both M3GRID calls, and nothing here clears or resizes it in between.
    std::vector<std::int32_t> w((n * n + 15) / 16, 0);
    kernel::CSIZES(0.012f, 0.018f);
    PLOMA3(z, n, n, -2.0f, 2.0f, -2.0f, 2.0f, w, static_cast<std::int32_t>(w.size()));
    M3GRID(32, 1, 1, 1, 1, 0, z, n, w);
    M3GRID(64, 1, 1, 1, 2, 1, z, n, w);
    const char* const titles[3] = {"X position", "Y position", "Height"};
    for (std::int32_t a = 1; a <= 3; ++a) {
        // AXALAB and AXTIT take no axis number and work on the current axis, so AXIS3 has to come
        // first in each round.
        AXIS3(a);
        AXALAB();
        AXTIT(titles[a - 1]);
    }
}

// The surface x*x - y*y is 0 along both diagonals and reaches 1 and -1 at the middles of the
// sides, so its contours form two families of hyperbolas.
void SaddleContours() {
    constexpr int n = 31;
    std::vector<float> z(n * n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // Index 30 gives -1 + 30 / 15 = 1, which keeps the data on the same range as the two
            // axes defined below.
            const float x = -1.0f + static_cast<float>(i) / 15.0f, y = -1.0f + static_cast<float>(j) / 15.0f;
            z[static_cast<std::size_t>(j * n + i)] = x * x - y * y;
        }
    std::vector<std::int32_t> w(4000, 0);
    kernel::CSIZES(0.01f, 0.015f);
    PLOCON(z, n, n, -0.9f, 0.9f, 0.2f, 1, w, static_cast<std::int32_t>(w.size()));
    DEFAX(-1.0f, 1.0f, 0.5f, 1);
    DEFAX(-1.0f, 1.0f, 0.5f, 2);
    for (std::int32_t a = 1; a <= 2; ++a) {
        AXIS(1, a);
        AXALAB();
    }
}

void XyDiagram() {
    // The marker for an undefined value, the same number that UNDEF returns. It leaves a hole
    // inside each curve, at the fourth point of y1 and the sixth of y2.
    const float u = 1.0e30f;
    kernel::CSIZES(0.01f, 0.015f);
    // The plot ends at 0.6 across the page, which leaves room for the pie: around 0.8 with radius
    // 0.1 it covers 0.7 to 0.9.
    DEFPAG(0.2f, 0.6f, 1);
    DEFPAG(0.15f, 0.85f, 2);
    // The decade axis is defined by exponents, so -1 to 2 stands for 0.1 to 100. The x values of
    // the curves and the bar positions are exponents too.
    const float exponents[2] = {-1.0f, 2.0f};
    DEFAXX(exponents, 2, 1);
    DEFAX(0.0f, 10.0f, 2.0f, 2);
    AXIS(1, 1);
    AXXLAB();
    AXTIT("Frequency");
    AXGGRD(9, 1);
    // Makes axis 2 current; the labels and the title that follow belong to it and no longer to the
    // decade axis.
    AXIS(1, 2);
    AXALAB();
    AXTIT("Response");
    // The calls pass a count of 7; the eighth element of each array only repeats the seventh and
    // lies outside that count.
    const float x[8] = {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 2.0f};
    const float y1[8] = {1.0f, 2.5f, 4.0f, u, 6.5f, 7.0f, 6.0f, 6.0f};
    const float y2[8] = {0.5f, 1.0f, 2.0f, 3.0f, 2.5f, u, 4.5f, 4.5f};
    PLOTAB(x, y1, 7, 1);
    PLOMAR(x, y1, 7, 2);
    PLOTAB(x, y2, 7, 1);
    PLOMAR(x, y2, 7, 3);
    const float positions[3] = {-0.5f, 0.5f, 1.5f}, low[3] = {0.0f, 0.0f, 0.0f}, high[3] = {2.0f, 3.5f, 1.5f};
    HACBAR(positions, low, high, 3, 0.3f, 45.0f, 1);
    // TABLEG and BARLEG take no coordinates, so the pen has to be put at the start of the legend
    // before them.
    kernel::LINE(0.15f, 0.8f, 0);
    // The legend repeats by hand what was drawn: marker 2 for y1, marker 3 for y2, and the bars'
    // hatch angle of 45. Change them together.
    TABLEG(1, 2, "First curve");
    TABLEG(1, 3, "Second curve");
    BARLEG(0.0f, 45.0f, "Bars");
    DEFPIE(0.8f, 0.5f, 0.1f);
    const std::int32_t outside[1] = {0};
    PIESET("INS", outside, {});
    // The values add up to 100, so each one is also its percentage.
    const float values[5] = {40.0f, 25.0f, 15.0f, 12.0f, 8.0f};
    PIEDEF(values, 5);
    const char* const names[5] = {"Head sea", "Beam", "Quartering", "Following", "Other"};
    for (std::int32_t s = 1; s <= 5; ++s) {
        // Odd segments are hatched at 30, 90 and 150 degrees, even ones are filled, so one pie
        // covers both segment routines.
        if (s % 2 == 1)
            HACSEG(s, names[s - 1], 30.0f * static_cast<float>(s));
        else
            FILSEG(s, names[s - 1], s);
    }
}

class DiagramPictures : public ::testing::Test {
protected:
    // Runs before each test and again before each picture inside the tests, so it must bring the
    // kernel, the drivers and both levels back to a fresh state however often it is called.
    void SetUp() override {
        dt::FixClock();
        kernel::InstallKernelServices(kernel::KernelServices{});
        kernel::ZOPL();
        drivers::InstallDriverEntries();
        ResetDiagramLevel();
        ResetSurfaceLevel();
        InstallDiagramEntries();
    }
    void TearDown() override { kernel::InstallKernelServices(kernel::KernelServices{}); }

    // Knows nothing of the device: the caller has opened one with NITDEV, so the same picture
    // function serves PostScript and SVG.
    static void Draw(void (*picture)()) {
        kernel::BGNPIC(1);
        picture();
        kernel::ENDPIC();
    }

    // The PostScript document of one picture, rendered at 60 dots an inch.
    static std::string PostScript(const std::string& name, void (*picture)()) {
        const std::string path = dt::TempFolder() + "/" + name + ".ps";
        // CioOpenPath takes the path as one integer per character.
        const std::vector<std::int32_t> chars(path.begin(), path.end());
        const int fd = files::CioOpenPath(chars, static_cast<std::int64_t>(chars.size()));
        // EXPECT and not ASSERT, because ASSERT needs a void function and this one returns the
        // path.
        EXPECT_GT(fd, 1);
        const std::int32_t options[10] = {fd, 0, 1, 1};
        kernel::NITOPT(options, 4);
        kernel::NITDEV(90);
        Draw(picture);
        // The device is released before its descriptor is closed, so that it can still write the
        // end of the document, and Ghostscript reads the file only after both.
        kernel::RLSDEV(90);
        files::CioCloseFd(fd);
        const testing_support::ToolRun run = testing_support::RunTool(
            "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r60 -sOutputFile='" + path + ".png' '" + path + "'");
        EXPECT_EQ(run.status, 0) << run.err;
        return path + ".png";
    }

    // The SVG page of one picture, rendered 700 pixels wide.
    static std::string Svg(const std::string& name, void (*picture)()) {
        const std::string folder = dt::TempFolder();
        {
            // The device gets only a bare name and writes into the current folder, so the drawing
            // runs inside the temporary one. The block ends that stay before the converter is
            // started with full paths.
            const dt::InFolder inside(folder);
            const std::int32_t options[10] = {0, 0, 0, 0, 0, 297, 210};
            kernel::NITOPT(options, 7);
            const std::vector<std::string_view> texts = {name, name};
            kernel::DEVOPT({}, 0, {}, 0, texts, 2);
            kernel::NITDEV(95);
            Draw(picture);
            kernel::RLSDEV(95);
        }
        const std::string path = folder + "/" + name + ".svg";
        const testing_support::ToolRun run =
            testing_support::RunTool("rsvg-convert -w 700 -b white -o '" + path + ".png' '" + path + "'");
        EXPECT_EQ(run.status, 0) << run.err;
        return path + ".png";
    }

    // A skip or a failed ASSERT leaves only this function, so the calling loop still goes on to
    // its next picture.
    static void ExpectLikeGolden(const std::string& rendered, const std::string& golden) {
        if (!pictures::HavePng()) {
            // On CI a missing library must fail, or the comparison could drop out unnoticed.
            if (std::getenv("CI") != nullptr) FAIL() << "libpng is not built in, and CI is set";
            GTEST_SKIP() << "libpng is not built in (libpng-dev): the picture comparison is skipped";
        }
        const std::string path = std::string(KALBRO_TEST_DATA) + "/graphics/diagrams/" + golden;
        // Only the value "1" writes. The comparison below then reads the copy just made, so it
        // mainly shows that the file can be read.
        if (const char* w = std::getenv("KALBRO_WRITE_GOLDEN"); w != nullptr && std::string(w) == "1") {
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            std::filesystem::copy_file(rendered, path, std::filesystem::copy_options::overwrite_existing);
        }
        pictures::Picture want, got;
        std::string reason;
        ASSERT_TRUE(pictures::ReadPng(path, want, reason)) << path << ": " << reason;
        ASSERT_TRUE(pictures::ReadPng(rendered, got, reason)) << rendered << ": " << reason;
        EXPECT_EQ(got.width, want.width);
        EXPECT_EQ(got.height, want.height);
        EXPECT_LE(pictures::DifferingShare(got, want, kThreshold), kShare) << rendered << " against " << path;
    }
};

struct Case {
    // Serves as the name of the output file and as the first part of the golden's name, such as
    // surface_svg.png; a new name needs new goldens.
    const char* name;
    void (*picture)();
};

const Case kPictures[] = {{"surface", &Surface3D}, {"contours", &SaddleContours}, {"diagram", &XyDiagram}};

TEST_F(DiagramPictures, ThroughPostScript) {
    KALBRO_NEED_TOOL("gs");
    for (const Case& c : kPictures) {
        SCOPED_TRACE(c.name);
        // The fixture has set up only once for the whole loop. Without this call the second
        // picture would start with the axes, character sizes and options left by the first.
        SetUp();
        ExpectLikeGolden(PostScript(c.name, c.picture), std::string(c.name) + "_postscript.png");
    }
}

TEST_F(DiagramPictures, ThroughSvg) {
    KALBRO_NEED_TOOL("rsvg-convert");
    for (const Case& c : kPictures) {
        SCOPED_TRACE(c.name);
        SetUp();
        ExpectLikeGolden(Svg(c.name, c.picture), std::string(c.name) + "_svg.png");
    }
}

}  // namespace
}  // namespace kalbro::graphics::diagrams
