// Drawings as a person sees them, compared with their golden pictures: a small box of shell
// polygons in the hidden display with the axis cross, the frame and the head band (company name,
// fixed date, logo) on PostScript rendered by Ghostscript, and the "Default" colour table as
// labelled swatches with a legend box on SVG rendered by rsvg-convert.
#include <array>
#include <ctime>
#include <string>
#include <vector>

#include "common/plot_readers.h"
#include "common/png_pictures.h"
#include "graphics/drawing/session_fixture.h"
#include "support/messages/dates_host.h"
#include "support/text_handling.h"

namespace kalbro::graphics::drawing::testing {
namespace {

// The head band prints the date, so a golden picture can only match if the clock stands still. The
// base set-up runs first and the fixed time is put in place after it.
class Pictures : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        std::tm fixed{};
        // std::tm counts years from 1900 and months from zero, so a 5 is the sixth month.
        fixed.tm_year = 2026 - 1900;
        fixed.tm_mon = 5;
        fixed.tm_mday = 17;
        fixed.tm_hour = 9;
        fixed.tm_min = 30;
        // A negative value lets mktime work out whether summer time applies, so the local time
        // reads 09:30 in any zone.
        fixed.tm_isdst = -1;
        support::SetFixedClock(std::mktime(&fixed));
    }
    // Without this, later tests in the same process would go on seeing the fixed time.
    void TearDown() override { support::SetFixedClock(std::nullopt); }

    static std::string Golden(const std::string& name) {
        return std::string(KALBRO_TEST_DATA) + "/graphics/drawing/" + name;
    }
};

// One face of the box as 2 x 2 shells: corner c, edge vectors u and v.
void Face(std::array<float, 3> c, std::array<float, 3> u, std::array<float, 3> v) {
    // Each pass makes one of four cells, half an edge long in both directions.
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 2; ++j) {
            std::array<float, 4> x{}, y{}, z{};
            // Factors along u and v for the four corners, listed in order round the cell. For i =
            // j = 0 they are (0,0), (0.5,0), (0.5,0.5) and (0,0.5), so the outline does not cross
            // itself.
            const float a[4] = {0.5F * i, 0.5F * (i + 1), 0.5F * (i + 1), 0.5F * i};
            const float b[4] = {0.5F * j, 0.5F * j, 0.5F * (j + 1), 0.5F * (j + 1)};
            for (std::size_t k = 0; k < 4; ++k) {
                x[k] = c[0] + a[k] * u[0] + b[k] * v[0];
                y[k] = c[1] + a[k] * u[1] + b[k] * v[1];
                z[k] = c[2] + a[k] * u[2] + b[k] * v[2];
            }
            std::int32_t status = 0;
            DWDPOL(1, -1, 4, x, y, z, 0, 1, status);
            // A failed ASSERT leaves only this helper; the calling test carries on with its next
            // statement.
            ASSERT_EQ(status, 0);
        }
    }
}

TEST_F(Pictures, BoxOfShellsInTheHiddenDisplay) {
    KALBRO_NEED_TOOL("gs");
    environment::testing::TempDir dir;
    Start("HWQ QUELM PROG VERS DATE");
    Module().companyName = support::PadBlank("NORTH SEA STRUCTURES", 60);
    Module().plotName = "BOX";
    Module().settings.plotColour = 1;
    std::int32_t st = 0;
    DWNDIS("3D", "BOX", st);
    // Lower and upper limit for each axis in turn, 0.2 beyond the box on every side: x runs from
    // -0.2 to 1.2 for a box of length 1.
    const std::array<float, 6> window{-0.2F, 1.2F, -0.2F, 1.4F, -0.2F, 1.0F};
    DWSWIN("3D", "BOX", window, st);
    // The device has to be chosen before DWBDRW, since DWSDEV is refused once a drawing has begun.
    DWSDEV(90, st);
    DWBDRW(st);
    ASSERT_EQ(st, 0) << Text();
    DWBDIS("3D", "BOX", st);
    ASSERT_EQ(st, 0) << Text();
    // Switched on before the first face, so that the polygons are gathered for DWBHID instead of
    // being drawn one by one.
    DWSHID("ON", 1.0F, st);
    ASSERT_EQ(st, 0);
    // A box 1 x 1.2 x 0.8 of 24 shells.
    Face({0, 0, 0}, {1, 0, 0}, {0, 1.2F, 0});
    Face({0, 0, 0.8F}, {1, 0, 0}, {0, 1.2F, 0});
    Face({0, 0, 0}, {1, 0, 0}, {0, 0, 0.8F});
    Face({0, 1.2F, 0}, {1, 0, 0}, {0, 0, 0.8F});
    Face({0, 0, 0}, {0, 1.2F, 0}, {0, 0, 0.8F});
    Face({1, 0, 0}, {0, 1.2F, 0}, {0, 0, 0.8F});
    DWBHID();
    // Six faces of 2 x 2 shells make the 24 polygons, so a lost or repeated shell changes the
    // count.
    EXPECT_TRUE(Said("Hidden display created using     24 polygons")) << Text();
    DWSHID("OFF", 1.0F, st);
    DWDFRM();
    DWEDIS(st);
    DWEDRW(st);
    ASSERT_EQ(st, 0) << Text();
    // The module is shut down before Ghostscript opens the plot file, which takes its name from
    // the plot name set above.
    DWEXIT();
    const testing_support::ToolRun run =
        testing_support::RunTool("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r40 -sOutputFile=box.png BOX.PS");
    ASSERT_EQ(run.status, 0) << run.err;
    testing_support::ExpectLikeGolden("box.png", Golden("box_hidden_display.png"));
}

TEST_F(Pictures, DefaultColoursAsLabelledSwatches) {
    KALBRO_NEED_TOOL("xmllint");
    KALBRO_NEED_TOOL("rsvg-convert");
    environment::testing::TempDir dir;
    Start("QUELM PROG VERS DATE");
    Module().plotName = "COLOURS";
    Module().settings.plotColour = 1;
    std::int32_t st = 0;
    DWNDIS("2D", "COLOURS", st);
    const std::array<float, 6> window{0, 7, -0.8F, 6.5F, -1, 1};
    DWSWIN("2D", "COLOURS", window, st);
    // Looking straight down on the x-y plane.
    DWSDIS("2D", "COLOURS", st);
    DWSPOS(2, 0, 0, 1);
    DWSDEV(95, st);
    DWBDRW(st);
    ASSERT_EQ(st, 0) << Text();
    DWBDIS("2D", "COLOURS", st);
    ASSERT_EQ(st, 0) << Text();
    // A character size can be set only while a display is open, hence after DWBDIS.
    DWSCHS("ABSOLUTE", 0.8F);
    // Guards the loop below, which reads the table at fixed indices up to 33, and the legend,
    // which states the same count.
    ASSERT_EQ(Module().colourCount, 34);
    for (std::int32_t index = 0; index < 34; ++index) {
        // Six swatches to a row, filled from the top left. Index 33 falls in column 3 of row 5,
        // which puts its corner at x = 0.2 + 3.3 = 3.5 and y = 5.6 - 5 = 0.6.
        const float x0 = 0.2F + static_cast<float>(index % 6) * 1.1F;
        const float y0 = 5.6F - static_cast<float>(index / 6) * 1.0F;
        const std::array<float, 4> x{x0, x0 + 0.9F, x0 + 0.9F, x0}, y{y0, y0, y0 + 0.6F, y0 + 0.6F}, z{0, 0, 0, 0};
        DWDPOL(index + 1, index, 4, x, y, z, 0, 1, st);
        ASSERT_EQ(st, 0);
        // A string of its own, because the label array holds only a view that must stay valid
        // through DWDTXT.
        const std::string name(support::TrimBlank(Module().colours[static_cast<std::size_t>(index)].name));
        const std::array<std::string_view, 1> label{name};
        DWDTXT(0, x0, y0 - 0.25F, 0, label, 1, st);
    }
    const std::array<std::string_view, 3> legend{"Colour table Default", "34 colours, index 0..33",
                                                 "hue, lightness, saturation"};
    DWDMON(0.7F, 0.1F, 3, legend, st);
    EXPECT_EQ(st, 0) << Text();
    DWEDIS(st);
    DWEDRW(st);
    ASSERT_EQ(st, 0) << Text();
    DWEXIT();
    const testing_support::ToolRun lint = testing_support::RunTool("xmllint --noout COLOURS.svg");
    EXPECT_EQ(lint.status, 0) << lint.err;
    const testing_support::ToolRun run =
        testing_support::RunTool("rsvg-convert -w 842 -b white -o colours.png COLOURS.svg");
    ASSERT_EQ(run.status, 0) << run.err;
    testing_support::ExpectLikeGolden("colours.png", Golden("default_colours.png"));
}

}  // namespace
}  // namespace kalbro::graphics::drawing::testing
