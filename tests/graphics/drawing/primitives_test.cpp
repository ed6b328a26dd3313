// Lines, polygons and texts of a display being drawn: the window test, the edge count check, the
// text line count, the label lines and the refusals outside a display.
#include <functional>

#include "drawing_fixture.h"

namespace kalbro::graphics::drawing {
namespace {

TEST_F(DrawingTest, ALineOutsideTheWindowFeedsTheCentreButIsNotDrawn) {
    Begin("2D");
    std::int32_t status = 0;
    const std::array<float, 2> x{20, 30}, y{1, 2}, z{5, 5};
    DWDLIN(1, x, y, z, 0, status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(Strokes().empty());
    const ViewCentre& v = Module().viewCentre;
    EXPECT_EQ(v.count, 2);
    EXPECT_FLOAT_EQ(v.all[1], 30.0F);
    // A line crossing the window is drawn: a move and a draw.
    const std::array<float, 2> across{-5, 5};
    DWDLIN(2, across, y, z, 0, status);
    EXPECT_EQ(Strokes().size(), 2U);
    // And with the hidden display on, the outside line is not stored either.
    DWSHID("ON", 1.0F, status);
    DWDLIN(3, x, y, z, 0, status);
    EXPECT_EQ(Module().hiddenPick.store.count, 0);
    DWDLIN(4, across, y, z, 0, status);
    EXPECT_EQ(Module().hiddenPick.store.count, 1);
    DWBHID();
    DWSHID("OFF", 1.0F, status);
    End();
}

TEST_F(DrawingTest, PolygonEdgeCountsOutsideThreeToTenAreRefused) {
    Begin("3D");
    const std::vector<float> x(11, 1.0F), y(11, 2.0F), z(11, 3.0F);
    struct Case {
        bool values;
        std::int32_t n;
        const char* first;
    };
    const Case cases[] = {{false, 11, "DWDPOL: No. of Polygon edges = 11,"},
                          {false, 2, "DWDPOL: No. of Polygon edges =  2,"},
                          {true, 11, "DWVPOL: No. of Polygon edges = 11,"}};
    for (const Case& c : cases) {
        Messages::Clear();
        std::int32_t status = 0;
        if (c.values)
            DWVPOL(1, -1, c.n, x, y, z, x, 0, 1, status);
        else
            DWDPOL(1, -1, c.n, x, y, z, 0, 1, status);
        EXPECT_EQ(status, -1);
        EXPECT_TRUE(Messages::Has(c.first)) << Messages::Text();
        EXPECT_TRUE(Messages::Has("should be [3,10]")) << Messages::Text();
        EXPECT_TRUE(Strokes().empty());
    }
    // More edges than the arrays hold are refused the same way.
    Messages::Clear();
    std::int32_t status = 0;
    DWDPOL(1, -1, 5, std::span(x).first(4), y, z, 0, 1, status);
    EXPECT_EQ(status, -1);
    // A square is filled and edged.
    const std::array<float, 4> sx{1, 4, 4, 1}, sy{1, 1, 4, 4}, sz{5, 5, 5, 5};
    DWDPOL(1, -1, 4, sx, sy, sz, 0, 1, status);
    EXPECT_EQ(status, 0);
    const std::vector<std::string> strokes = Strokes();
    // The fill comes first, then the outline: one move and four draws back to the start.
    ASSERT_GT(strokes.size(), 5U);
    const std::size_t edges = strokes.size() - 5;
    EXPECT_EQ(strokes[edges].rfind("move", 0), 0U);
    for (std::size_t i = edges + 1; i < strokes.size(); ++i) EXPECT_EQ(strokes[i].rfind("draw", 0), 0U) << i;
    EXPECT_EQ(std::count_if(strokes.begin(), strokes.begin() + static_cast<std::ptrdiff_t>(edges),
                            [](const std::string& s) { return s[0] == 'm'; }),
              1)
        << "the fill";
    End();
}

TEST_F(DrawingTest, TextLinesAndLabels) {
    Begin("2D");
    const std::array<std::string_view, 5> texts{"one", "two", "three", "four", "five"};
    for (const std::int32_t n : {0, -3}) {
        std::int32_t status = 0;
        DWDTXT(0, 1, 1, 1, texts, n, status);
        EXPECT_EQ(status, -1) << n;
    }
    std::int32_t status = 0;
    DWDTXT(0, 1, 1, 1, texts, 2, status);
    EXPECT_EQ(status, 0);
    DWSETX(42, 3, 5, texts);
    const ElementLabels& labels = Module().labels;
    EXPECT_EQ(labels.identity, 42);
    EXPECT_EQ(labels.lineCount[3], 2);
    EXPECT_EQ(labels.lines[3][0], support::PadBlank("one", 30));
    EXPECT_EQ(labels.lines[3][1], support::PadBlank("two", 30));
    // A slot outside the table is ignored.
    DWSETX(43, kLabelSlots, 1, texts);
    EXPECT_EQ(labels.identity, 42);
    End();
}

TEST_F(DrawingTest, RoutinesRefuseTheStatesTheyMustNotRunIn) {
    struct Refusal {
        bool drawing;  // between DWBDRW and DWEDRW, no display open
        const char* routine;
        std::function<void(std::int32_t&)> call;
        const char* line;
        std::int32_t status;  // the status answered, 99 for a routine without one
    };
    const std::array<float, 2> x{1, 2}, y{1, 2}, z{1, 2};
    const std::array<float, 3> px{1, 2, 1}, py{1, 1, 2}, pz{1, 1, 1};
    const std::array<std::string_view, 1> texts{"legend"};
    std::array<float, 4> box{};
    std::string colour = "RED";
    // Those that need no drawing first: nothing is selected yet.
    const std::vector<Refusal> table = {
        {false, "DWDFRM", [](std::int32_t&) { DWDFRM(); }, "DWBDRW has not been called", 99},
        {false, "DWWCIN", [](std::int32_t&) { DWWCIN("LINE", "DEFAULT"); }, "No display is currently selected", 99},
        {false, "DWOCOL", [&](std::int32_t&) { DWOCOL("PUT", "LINE", 0, colour); }, "No display is currently selected",
         99},
        {true, "DWDLIN", [&](std::int32_t& st) { DWDLIN(1, x, y, z, 0, st); }, "A display is not being drawn", -1},
        {true, "DWDPOL", [&](std::int32_t& st) { DWDPOL(1, -1, 3, px, py, pz, 0, 1, st); },
         "A display is not being drawn", -1},
        {true, "DWVPOL", [&](std::int32_t& st) { DWVPOL(1, -1, 3, px, py, pz, px, 0, 1, st); },
         "A display is not being drawn", -1},
        {true, "DWDTXT", [&](std::int32_t& st) { DWDTXT(0, 1, 1, 1, texts, 1, st); }, "A display is not being drawn",
         -1},
        {true, "DWDMON", [&](std::int32_t& st) { DWDMON(0.5F, 0.5F, 1, texts, st); }, "A display is not being drawn",
         -1},
        {true, "DW2TXT", [](std::int32_t&) { DW2TXT("X"); }, "A display is not being drawn", 99},
        {true, "DWDHWQ", [&](std::int32_t& st) { DWDHWQ("UL", 0, 1, "H", 0.1F, box, st); },
         "A display is not being drawn", -1},
    };
    for (const Refusal& r : table) {
        SCOPED_TRACE(r.routine);
        std::int32_t st = 0;
        if (r.drawing) DWBDRW(st);
        Recorder().calls.clear();
        Messages::Clear();
        st = 99;
        r.call(st);
        EXPECT_EQ(st, r.status);
        EXPECT_TRUE(Messages::Has(std::string("Programming error using Plotra routine: ") + r.routine))
            << Messages::Text();
        EXPECT_TRUE(Messages::Has(r.line)) << Messages::Text();
        EXPECT_TRUE(Strokes().empty());
        if (r.drawing) DWEDRW(st);
    }
}

}  // namespace
}  // namespace kalbro::graphics::drawing
