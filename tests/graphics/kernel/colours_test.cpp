// Colour definitions: the requests of a device with a colour table, the conversion from hue,
// lightness and saturation, and the pen map of a plotter.
#include <set>
#include <tuple>

#include "graphics/kernel/fixed_tables.h"
#include "kernel_fixture.h"

namespace kalbro::graphics::kernel {
namespace {

using testing_support::RunToProgramEnd;

// The sets drop duplicates, so a repeated triple or pen in a table of nine rows would leave a size
// of 8.
TEST(ColourTables, NineDistinctBasicColours) {
    std::set<std::tuple<int, int, int>> triples;
    std::set<int> pens;
    for (const BasicColour& c : BasicColours()) {
        for (const int v : {c.red, c.green, c.blue}) EXPECT_TRUE(v == 0 || v == 127 || v == 255) << c.pen;
        triples.insert({c.red, c.green, c.blue});
        pens.insert(c.pen);
    }
    EXPECT_EQ(triples.size(), 9u);
    EXPECT_EQ(pens.size(), 9u);
}

TEST(ColourTables, HueLightnessSaturation) {
    // Worked by hand from the two-value construction and checked with an independent converter.
    struct Case {
        float h, l, s, r, g, b;
    };
    // Take hue 200, lightness 0.6, saturation 0.3. The upper value is 0.6 + 0.3 - 0.18 = 0.72 and
    // the lower 1.2 - 0.72 = 0.48. Blue takes the upper and red the lower; green is 0.48 + 0.24 *
    // (240 - 200) / 60 = 0.64. With saturation 0 the hue has no effect, and 360 must give the same
    // red as 0.
    const Case cases[] = {
        {0, 0.5f, 1, 1, 0, 0},
        {120, 0.5f, 1, 0, 1, 0},
        {240, 0.5f, 1, 0, 0, 1},
        {60, 0.5f, 1, 1, 1, 0},
        {0, 0.25f, 1, 0.5f, 0, 0},
        {180, 0.75f, 0.5f, 0.625f, 0.875f, 0.875f},
        {30, 0.5f, 1, 1, 0.5f, 0},
        {300, 0.4f, 0.6f, 0.64f, 0.16f, 0.64f},
        {200, 0.6f, 0.3f, 0.48f, 0.64f, 0.72f},
        {77, 0.3f, 0, 0.3f, 0.3f, 0.3f},
        {360, 0.5f, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        // The start value -1 is no valid component, so an output that HlsToRgb leaves unwritten
        // fails the comparison.
        float r = -1, g = -1, b = -1;
        HlsToRgb(c.h, c.l, c.s, r, g, b);
        EXPECT_NEAR(r, c.r, 1e-5) << c.h << " " << c.l << " " << c.s;
        EXPECT_NEAR(g, c.g, 1e-5) << c.h << " " << c.l << " " << c.s;
        EXPECT_NEAR(b, c.b, 1e-5) << c.h << " " << c.l << " " << c.s;
    }
}

TEST_F(KernelTest, ColourTableRequests) {
    // The 1 in the third argument makes the colour requests reach the recorder; PlotterPenMap
    // opens without it and gets none.
    Open(0, 0, 1);
    const float h[1] = {0}, l[1] = {0.5f}, s[1] = {1};
    COTHLS(4, h, l, s, 1);
    EXPECT_EQ(Lines(), std::vector<std::string>{"req " + std::to_string(RequestWord(11, 1, 4)) + " 4 255 0 0"});
    Recorder().calls.clear();
    // Levels are cut, not rounded: 0.999 * 255 = 254.7 gives 254. Two colours make 7 data words,
    // one start index and two triples.
    const float levels[2] = {1.0f, 0.999f}, zero[2] = {0, 0};
    COTRGB(0, levels, zero, levels, 2);
    EXPECT_EQ(Lines(),
              std::vector<std::string>{"req " + std::to_string(RequestWord(11, 1, 7)) + " 0 255 0 255 254 0 254"});
    Recorder().calls.clear();
    // 45 colours do not fit one request. The first carries 39 of them (1 + 3 * 39 = 118 data
    // words), the second the other 6, and its start index moves on to 10 + 39 = 49.
    std::vector<float> grey(45, 0.5f);
    COTRGB(10, grey, grey, grey, 45);
    ASSERT_EQ(Recorder().calls.size(), 2u);
    EXPECT_EQ(Recorder().calls[0].words[0], RequestWord(11, 1, 1 + 3 * 39));
    EXPECT_EQ(Recorder().calls[0].words[1], 10);
    EXPECT_EQ(Recorder().calls[1].words[0], RequestWord(11, 1, 1 + 3 * 6));
    EXPECT_EQ(Recorder().calls[1].words[1], 10 + 39);
    EXPECT_EQ(Recorder().calls[1].words[2], 127);
}

TEST_F(KernelTest, PlotterPenMap) {
    Open(0);
    const float r[3] = {1, 0, 0}, g[3] = {0, 1, 0}, b[3] = {0, 0, 1};
    COTRGB(2, r, g, b, 3);
    EXPECT_TRUE(Lines().empty());
    struct Case {
        float r, g, b;
        std::int32_t pen;
    };
    const Case cases[] = {
        {0.6f, 0.3f, 0.0f, 50}, {0.2f, 0.2f, 0.2f, 100}, {0.7f, 0.2f, 0.7f, 10},
        {0.3f, 0.3f, 0.3f, 0},  {0.0f, 1.0f, 1.0f, 70},  {1.0f, 1.0f, 1.0f, 0},
    };
    // This is a reference, so the COTRGB calls in the loop below show through it without another
    // lookup.
    const std::array<std::int32_t, 8>& map = CurrentRecord().penMap;
    EXPECT_EQ(map[2], 60);
    EXPECT_EQ(map[3], 30);
    EXPECT_EQ(map[4], 20);
    for (const Case& c : cases) {
        const float one[1] = {c.r}, two[1] = {c.g}, three[1] = {c.b};
        // Index 7 is the last of the eight map entries, and each case overwrites it. The greys 0.2
        // and 0.3 must land on different pens, 100 and 0.
        COTRGB(7, one, two, three, 1);
        EXPECT_EQ(map[7], c.pen) << c.r << " " << c.g << " " << c.b;
    }
    // Indices above 7 have no pen.
    const std::array<std::int32_t, 8> before = map;
    const float one[1] = {1}, zero[1] = {0};
    COTRGB(8, one, zero, zero, 1);
    // The comparison needs the copy taken before the call, since map itself follows the record.
    EXPECT_EQ(map, before);
}

TEST_F(KernelTest, ColourArgumentsOutOfRangeEndTheProgram) {
    struct Case {
        std::int32_t first, count;
        float component;
        std::int32_t argument;
    };
    // The arrays below hold one element, so a count of 2 is blamed on argument 5. A start of 32767
    // is itself accepted, and the count that would run past it is reported instead.
    const Case cases[] = {{-1, 1, 0.5f, 1}, {32767, 1, 0.5f, 5}, {0, 1, 1.5f, 2}, {0, 2, 0.5f, 5}};
    for (const Case& c : cases) {
        const auto end = RunToProgramEnd([&] {
            Open(0, 0, 1);
            const float v[1] = {c.component}, half[1] = {0.5f};
            COTRGB(c.first, v, half, half, c.count);
        });
        EXPECT_EQ(end.exit_code, 1) << c.argument;
        EXPECT_EQ(ReportNumbers(end.stdout_text, "* ARGUMENT NO. "), std::vector<std::int32_t>{c.argument});
    }
}

}  // namespace
}  // namespace kalbro::graphics::kernel
