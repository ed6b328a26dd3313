/*
 * Checks where pies are placed, which pies are refused or cut short, and how a finished page
 * looks. The placement test calls PlacePie directly and works out the expected centre and radius
 * itself. The graph tests build curves through AddPie, draw them with DWDGRA and then read the
 * messages, the curve records and the shared pie state, which holds the pie drawn last. The
 * picture test goes through the whole cycle from start to exit, since the plot file is read back
 * only after DWEXIT, and compares the rendering with a golden picture.
 */
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/diagrams/diagram_state.h"
#include "graphics/diagrams/pie_state.h"
#include "common/plot_readers.h"
#include "common/png_pictures.h"
#include "graph_fixture.h"
#include "session_fixture.h"
#include "graphics/drawing/pie_charts.h"

namespace kalbro::graphics::drawing {
namespace {

using PieCharts = GraphTest;

// The expected values are worked out anew for each row from the grid size, in a frame of unit
// width and height, so cell sizes are simply 1/columns and 1/rows.
TEST(PiePlacement, GridsAndCentredLastRows) {
    // The frame 0..1 x 0..1; cell column, cell row and the shift of the last row in cells.
    struct Case {
        std::int32_t c;
        std::int32_t i;
        float column;
        std::int32_t row;
        std::int32_t columns;
        std::int32_t rows;
    };
    // A short last row is centred by half a cell for each empty place. Five pies fill a 3 x 2 grid
    // with one place empty, so pies 3 and 4 stand at columns 0.5 and 1.5. Thirteen pies in 4
    // columns leave three empty, which puts the last one at 1.5.
    const Case cases[] = {
        {1, 0, 0, 0, 1, 1},   {2, 1, 1, 0, 2, 1},      {3, 2, 0.5F, 1, 2, 2}, {4, 3, 1, 1, 2, 2},
        {5, 0, 0, 0, 3, 2},   {5, 2, 2, 0, 3, 2},      {5, 3, 0.5F, 1, 3, 2}, {5, 4, 1.5F, 1, 3, 2},
        {7, 6, 1, 2, 3, 3},   {8, 7, 1.5F, 2, 3, 3},   {10, 9, 1, 3, 3, 4},   {13, 12, 1.5F, 3, 4, 4},
        {14, 13, 2, 3, 4, 4}, {15, 14, 2.5F, 3, 4, 4},
    };
    for (const Case& c : cases) {
        const PiePlacement p = PlacePie(c.c, c.i, 0.0F, 1.0F, 1.0F, 0.0F);
        const float w = 1.0F / static_cast<float>(c.columns);
        const float h = 1.0F / static_cast<float>(c.rows);
        // Pies take a smaller part of their cell as columns are added: 0.75 for one column, 0.55
        // for three, and 0.45 for four, where the reduction stops.
        const float factor = 0.75F - 0.1F * static_cast<float>(std::min(c.columns - 1, 3));
        // The smaller side of the cell decides, so the pie fits both ways. For five pies that is
        // 0.5 * 1/3 * 0.55, about 0.092.
        const float r = 0.5F * std::min(w, h) * factor;
        EXPECT_FLOAT_EQ(p.radius, r) << c.c << "/" << c.i;
        EXPECT_FLOAT_EQ(p.x, (c.column + 0.5F) * w) << c.c << "/" << c.i;
        // Rows count downwards from the top edge, and the centre is then raised a little. For the
        // first of five pies this gives 1 - 0.25 + 0.5 * 0.092 * 0.45, about 0.771.
        EXPECT_FLOAT_EQ(p.y, 1.0F - (static_cast<float>(c.row) + 0.5F) * h + 0.5F * r * (1.0F - factor))
            << c.c << "/" << c.i;
    }
}

class PieGraph : public GraphTest {
protected:
    // Stores the values, then the labels if there are any, joins them in a curve and adds that
    // curve to the graph as a pie. The order matters, because DWSCRV needs the ids which the first
    // two calls hand back.
    std::int32_t AddPie(const std::vector<float>& values, const std::vector<std::string>& labels,
                        std::string_view legend) {
        // An id of -1 asks for a new series, and the routine replaces it. The status begins at -9
        // so that a call which never sets it cannot look like success.
        std::int32_t xId = -1, labelId = -1, curve = 0, status = -9;
        DWSDAT(xId, static_cast<std::int32_t>(values.size()), values, status);
        EXPECT_EQ(status, 0);
        // Without labels the id stays -1, which DWSCRV is given in the same way for the other
        // series that a pie does not use.
        if (!labels.empty()) {
            DWSTXT(labelId, static_cast<std::int32_t>(labels.size()), labels, 60, status);
            EXPECT_EQ(status, 0);
        }
        DWSCRV(xId, -1, -1, labelId, legend, curve, status);
        DWOCUR("ADD", curve, "Pie2D", status);
        EXPECT_EQ(status, 0);
        return curve;
    }
};

// The first pie has four values but three labels, and the second adds up to zero, so neither can
// be drawn. Both are named by number, counted from 1, and by legend, while the call as a whole
// still returns 0.
TEST_F(PieGraph, RefusedPiesAreNamedAndTheOthersDrawn) {
    BeginGraph();
    AddPie({1, 2, 3, 4}, {"A", "B", "C"}, "Short of labels");
    AddPie({0, 0, 0}, {}, "Nothing in it");
    AddPie({5, 3}, {"Steel", "Concrete"}, "Good");
    std::int32_t status = -9;
    DWDGRA(status);
    EXPECT_EQ(status, 0) << Messages::Text();
    EXPECT_TRUE(Messages::Has("Number of pie segment labels does not match")) << Messages::Text();
    EXPECT_TRUE(Messages::Has("Pie number 1 with legend: Short of labels"));
    EXPECT_TRUE(Messages::Has("Pie number 2 with legend: Nothing in it"));
    EXPECT_FALSE(Record().curves[0].drawable);
    EXPECT_FALSE(Record().curves[1].drawable);
    EXPECT_TRUE(Record().curves[2].drawable);
    // The shared state describes the last pie drawn, here the good one with its two values, 5 and
    // 3.
    EXPECT_EQ(diagrams::Pie().n, 2);
    EXPECT_FLOAT_EQ(diagrams::Pie().values[0], 5.0F);
    EndGraph();
}

// Run with and without labels, as both kinds must be cut to the limit. The pie is still drawn, and
// the status stays 0.
TEST_F(PieGraph, ThirtySegmentsAtMost) {
    struct Case {
        bool labelled;
    };
    for (const Case& c : {Case{true}, Case{false}}) {
        // The framework prepares the fixture only once for each test, so the second case has to
        // renew it by hand.
        SetUp();
        BeginGraph();
        // One segment more than the limit of 30, all of equal size.
        std::vector<float> values(31, 1.0F);
        std::vector<std::string> labels;
        if (c.labelled)
            for (int k = 1; k <= 31; ++k) labels.push_back("Segment " + std::to_string(k));
        AddPie(values, labels, "Many");
        std::int32_t status = -9;
        DWDGRA(status);
        EXPECT_EQ(status, 0) << Messages::Text();
        EXPECT_TRUE(Messages::Has("The number of segments in a pie cannot be larger")) << Messages::Text();
        EXPECT_TRUE(Messages::Has("Only the first 30 segments will be drawn for pie: Many")) << Messages::Text();
        EXPECT_EQ(diagrams::Pie().n, 30);
        EndGraph();
    }
}

}  // namespace
}  // namespace kalbro::graphics::drawing

namespace kalbro::graphics::drawing {
namespace {

// Five labelled pies, three above and two centred below, drawn to an SVG plot file and rendered
// by rsvg-convert: at most 0.5 % of the pixels may differ by more than 32 in a channel from the
// golden picture. KALBRO_WRITE_GOLDEN=1 keeps a new rendering as the golden picture.
class PiePicture : public testing::SessionTest {};

TEST_F(PiePicture, FivePiesThreeAboveTwoBelow) {
    KALBRO_NEED_TOOL("rsvg-convert");
    if (!testing_support::HavePng()) {
        // FAIL also returns from the test, so a CI run without libpng ends here as a failure,
        // while elsewhere the test is skipped.
        if (std::getenv("CI") != nullptr) FAIL() << "libpng is not built in, and CI is set";
        GTEST_SKIP() << "libpng is not built in (libpng-dev): the picture comparison is skipped";
    }
    environment::testing::TempDir dir;
    Start();
    Module().plotName = "FIVEPIES";
    Module().settings.plotColour = 1;
    std::int32_t status = 0;
    DWNDIS("GRAPH", "PIES", status);
    DWSDEV(95, status);
    ASSERT_EQ(status, 0);
    DWBDRW(status);
    ASSERT_EQ(status, 0);
    DWBDIS("GRAPH", "PIES", status);
    ASSERT_EQ(status, 0);
    std::string line = "Damage by sea state";
    DWOTIT("PUT", 1, line);
    const std::vector<std::string> labels{"Head", "Beam", "Quartering", "Following"};
    // Plain amounts, not percentages: the second pie has 1 four times and so shows equal quarters.
    const float shares[5][4] = {{4, 3, 2, 1}, {1, 1, 1, 1}, {6, 1, 2, 1}, {1, 5, 1, 3}, {2, 2, 5, 1}};
    for (int pie = 0; pie < 5; ++pie) {
        // Declared inside the loop so that every pie begins with -1 and gets series of its own;
        // ids kept from the pie before would refer to that pie's data.
        std::int32_t xId = -1, labelId = -1, curve = 0;
        DWSDAT(xId, 4, shares[pie], status);
        DWSTXT(labelId, 4, labels, 20, status);
        DWSCRV(xId, -1, -1, labelId, "Joint " + std::to_string(pie + 1), curve, status);
        DWOCUR("ADD", curve, "Pie2D", status);
        ASSERT_EQ(status, 0);
    }
    DWDGRA(status);
    EXPECT_EQ(status, 0) << Text();
    DWEDIS(status);
    DWEDRW(status);
    DWEXIT();
    const std::string svg = (dir.Path() / "FIVEPIES.svg").string();
    // Checked first, so that a missing plot file is reported with the module's messages and not as
    // a failure of a reader.
    ASSERT_TRUE(std::filesystem::exists(svg)) << Text();
    testing_support::ExpectSvgReaders(svg);
    const testing_support::ToolRun run =
        testing_support::RunTool("rsvg-convert -w 1169 -b white -o '" + svg + ".png' '" + svg + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string golden = std::string(KALBRO_TEST_DATA) + "/graphics/drawing/five_pies.png";
    // Only the exact value "1" replaces the golden picture. The copy is made before the
    // comparison, which then reads the picture just written.
    if (const char* w = std::getenv("KALBRO_WRITE_GOLDEN"); w != nullptr && std::string(w) == "1") {
        std::filesystem::create_directories(std::filesystem::path(golden).parent_path());
        std::filesystem::copy_file(svg + ".png", golden, std::filesystem::copy_options::overwrite_existing);
    }
    testing_support::Picture want, got;
    std::string reason;
    // Unreadable pictures end the test here with the reader's reason, before any pixels are
    // compared.
    ASSERT_TRUE(testing_support::ReadPng(golden, want, reason)) << golden << ": " << reason;
    ASSERT_TRUE(testing_support::ReadPng(svg + ".png", got, reason)) << reason;
    EXPECT_LE(testing_support::DifferingShare(got, want, 32), 0.005);
}

}  // namespace
}  // namespace kalbro::graphics::drawing
