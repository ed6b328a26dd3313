// Polygons: device polygons, clipping, software hatching and its scan lines, device hatching and
// patterns, and the pixel fills of a raster device.
#include <cmath>
#include <string>

#include "graphics/kernel/fixed_tables.h"
#include "kernel_fixture.h"

namespace kalbro::graphics::kernel {
namespace {

using testing_support::RecordedCall;
using testing_support::RunToProgramEnd;

// These are the flag words handed to Open as the device's abilities. Tests OR lower bits into
// kRaster to pick how a pattern goes out: with 0x08 it is defined once and used like a fill, with
// 0x04 it is sent as spans, with 0x02 as runs of pixel colours.
constexpr std::int32_t kPlotter = 0, kHatcher = 0x10, kRaster = 0x20;

// Gives the recorder's text for a request of a single word. A request that carries more words is
// matched by appending them to the result, as in Req(11, 3, 2) + " 4 157".
std::string Req(std::int32_t cls, std::int32_t function, std::int32_t parameter) {
    return "req " + std::to_string(RequestWord(cls, function, parameter));
}

struct Square {
    std::vector<float> x, y;
};
// The four corners run anticlockwise from (x0, y0) and the first is not repeated, so a closing
// draw in the expected lines comes from POLY itself.
Square Rectangle(float x0, float y0, float x1, float y1) { return {{x0, x1, x1, x0}, {y0, y0, y1, y1}}; }

// Each test opens a device with chosen flags, fills squares and compares the recorded lines. Both
// helpers clear the recorder, so the lines Fill returns belong to that one POLY call and not to
// the opening of the picture or an earlier fill. State such as clipping, defined hatches and the
// line type does carry over between fills of one test.
class Polygons : public KernelTest {
protected:
    void OpenPicture(std::int32_t flags, std::int32_t kind = 0) {
        Open(0, kind, flags);
        BGNPIC(1);
        Recorder().calls.clear();
    }
    std::vector<std::string> Fill(const Square& s, std::int32_t fill) {
        Recorder().calls.clear();
        POLY(static_cast<std::int32_t>(s.x.size()), s.x, s.y, fill);
        return Lines();
    }
};

TEST_F(Polygons, TooFewVerticesEndTheProgram) {
    const auto end = RunToProgramEnd([&] {
        OpenPicture(kPlotter);
        const float x[2] = {0, 1}, y[2] = {0, 1};
        POLY(2, x, y, 2);
    });
    EXPECT_EQ(end.exit_code, 1);
    EXPECT_EQ(ReportNumbers(end.stdout_text, "**ZOPL ERROR   "), std::vector<std::int32_t>{11});
    EXPECT_EQ(ReportNumbers(end.stdout_text, "* ARGUMENT NO. "), std::vector<std::int32_t>{3});
}

// An index of 2 or less goes out as an outline between request (8, 11, fill) and the same request
// with 0.
TEST_F(Polygons, DevicePolygonsAndClipping) {
    OpenPicture(kPlotter);
    const Square s = Rectangle(0.25f, 0.25f, 0.5f, 0.75f);
    EXPECT_EQ(Fill(s, 2),
              (std::vector<std::string>{Req(8, 11, 2), "move 0.25 0.25 0", "draw 0.5 0.25 0", "draw 0.5 0.75 0",
                                        "draw 0.25 0.75 0", "draw 0.25 0.25 0", Req(8, 11, 0)}));
    // Clipping stays on for the rest of the test. A square wholly outside still sends its opening
    // and closing requests with nothing between them, and a hatched one still sends its leading
    // (12, 1, 1).
    CLICTL(1);
    EXPECT_EQ(Fill(Rectangle(2, 2, 3, 3), 1), (std::vector<std::string>{Req(8, 11, 1), Req(8, 11, 0)}));
    EXPECT_EQ(Fill(Rectangle(2, 2, 3, 3), 6), (std::vector<std::string>{Req(12, 1, 1)}));
    // Cut by the right edge of the window.
    EXPECT_EQ(Fill(Rectangle(0.5f, 0.25f, 1.5f, 0.75f), 2),
              (std::vector<std::string>{Req(8, 11, 2), "move 0.5 0.25 0", "draw 1 0.25 0", "draw 1 0.75 0",
                                        "draw 0.5 0.75 0", "draw 0.5 0.25 0", Req(8, 11, 0)}));
    // The outline is closed by a draw, so the current point ends at the first vertex, (0.5, 0.25),
    // and not at the last one given.
    float x = 0, y = 0, z = 0;
    DATUSR(x, y, z);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, 0.25f);
}

TEST_F(Polygons, HorizontalHatchLinesRunInTurn) {
    OpenPicture(kPlotter);
    // Lines of index 6 lie at multiples of 0.01, here 0.03, 0.02 and 0.01, taken from the top
    // down. Every second one is drawn from right to left, so the pen starts the next line on the
    // side where it stopped.
    const std::vector<std::string> lines = Fill(Rectangle(0.005f, 0.005f, 0.035f, 0.035f), 6);
    EXPECT_EQ(lines,
              (std::vector<std::string>{Req(12, 1, 1), "move 0.005 0.03 0", "draw 0.035 0.03 0", "move 0.035 0.02 0",
                                        "draw 0.005 0.02 0", "move 0.005 0.01 0", "draw 0.035 0.01 0"}));
    // A top edge on a hatch line gets its line, a bottom edge does not.
    const std::vector<std::string> top = Fill(Rectangle(0.005f, 0.005f, 0.035f, 0.02f), 6);
    // One leading request and two lines, at 0.02 and 0.01, of a move and a draw each: 1 + 2 * 2 =
    // 5. In the next square the line at 0.01 falls on the bottom edge and is left out, which
    // leaves 1 + 2 = 3.
    ASSERT_EQ(top.size(), 5u);
    EXPECT_EQ(top[1], "move 0.005 0.02 0");
    const std::vector<std::string> bottom = Fill(Rectangle(0.005f, 0.01f, 0.035f, 0.025f), 6);
    ASSERT_EQ(bottom.size(), 3u);
    EXPECT_EQ(bottom[1], "move 0.005 0.02 0");
}

TEST_F(Polygons, FillIndicesRepeatTheEightHatches) {
    OpenPicture(kPlotter);
    const Square s = Rectangle(0.1f, 0.1f, 0.2f, 0.15f);
    EXPECT_EQ(Fill(s, 11), Fill(s, 3));
    EXPECT_EQ(Fill(s, 18), Fill(s, 10));
    EXPECT_EQ(Fill(s, 19), Fill(s, 3));
    EXPECT_NE(Fill(s, 4), Fill(s, 3));
    // Vertical lines (index 4) lie 0.01 apart across the square.
    const std::vector<std::string> vertical = Fill(s, 4);
    // A width of 0.1 holds ten or eleven lines, depending on whether those on the side edges
    // count, so the test takes either number.
    EXPECT_GE(vertical.size(), 1u + 2u * 10u);
    EXPECT_LE(vertical.size(), 1u + 2u * 11u);
}

TEST_F(Polygons, HatchedAfterADashedLineGetsTheSolidLine) {
    OpenPicture(kPlotter);
    LINE(0, 0, 0);
    LINE(0.5f, 0.5f, 3);
    // The dashed line type set just before must not reach the hatch lines, so request (8, 1, 1)
    // has to come ahead of the first move.
    const std::vector<std::string> lines = Fill(Rectangle(0.005f, 0.005f, 0.035f, 0.015f), 6);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], Req(8, 1, 1));
}

TEST_F(Polygons, DeviceHatchingDefinedOncePerDevice) {
    OpenPicture(kHatcher);
    const Square s = Rectangle(0.1f, 0.1f, 0.2f, 0.2f);
    const std::vector<std::string> first = Fill(s, 4);
    // Nine lines are a leading request, the hatch definition, the opening request, one move, four
    // draws and the closing request. Once the hatch is defined the same fill takes eight.
    ASSERT_EQ(first.size(), 9u);
    // The definition carries the hatch index and 100 times its angle in radians, cut to a whole
    // number: a right angle of 1.5708 gives 157.
    EXPECT_EQ(first[1], Req(11, 3, 2) + " 4 157");
    EXPECT_EQ(first[2], Req(8, 11, 4));
    EXPECT_EQ(first[8], Req(8, 11, 0));
    EXPECT_EQ(Fill(s, 4).size(), 8u);
    const std::vector<std::string> twelve = Fill(s, 12);  // hatches as 4, already defined
    ASSERT_EQ(twelve.size(), 8u);
    EXPECT_EQ(twelve[1], Req(8, 11, 12));
    ENDPIC();
    // Releasing the device also drops the record of what was defined on it, so the hatch has to be
    // sent again after the device is reopened.
    RLSDEV(0);
    OpenPicture(kHatcher);
    EXPECT_EQ(Fill(s, 4).size(), 9u);
}

TEST_F(Polygons, PatternsOnADeviceWithoutPixelsArriveSolid) {
    OpenPicture(kRaster);
    const std::vector<std::string> lines = Fill(Rectangle(0.1f, 0.1f, 0.2f, 0.2f), 5);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], Req(12, 1, 2));
    // Pattern 5 is replaced by fill 2, a solid outline, because none of the bits 0x08, 0x04 and
    // 0x02 is set. No pattern definition is sent either, hence eight lines and not nine.
    EXPECT_EQ(lines[1], Req(8, 11, 2));
}

TEST_F(Polygons, DevicePatternsAndSpans) {
    OpenPicture(kRaster | 0x08);
    const Square s = Rectangle(0.125f, 0.125f, 0.171875f, 0.15625f);
    std::vector<std::string> lines = Fill(s, 3);
    ASSERT_EQ(lines.size(), 9u);
    // The parameter counts the words that follow: index, columns, rows and then the cells. A 2 by
    // 2 pattern gives 3 + 4 = 7, the 4 by 4 pattern below gives 3 + 16 = 19.
    EXPECT_EQ(lines[1], Req(11, 2, 7) + " 3 2 2 0 1 1 0");
    EXPECT_EQ(lines[2], Req(8, 11, 3));
    EXPECT_EQ(Fill(s, 10)[1], Req(11, 2, 19) + " 10 4 4 0 0 0 0 0 1 0 0 1 1 1 0 0 1 0 0");
    ENDPIC();
    RLSDEV(0);
    OpenPicture(kRaster | 0x04);
    Recorder().reals = {1, 1, 1, 1, 0.015625f, 1, 1};  // 64 pixels to the unit
    lines = Fill(s, 3);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], Req(11, 2, 7) + " 3 2 2 0 1 1 0");
    EXPECT_EQ(lines[2], "cmd 65 → 0");
    const std::vector<RecordedCall>& calls = Recorder().calls;
    // At 64 pixels to the unit the square covers x from 8 to 11 and y from 8 to 10. Rows are taken
    // from the top, and as with hatch lines the top edge counts and the bottom one does not, so
    // rows 10 and 9 are sent and row 8 is not.
    const float rows[2] = {10, 9};
    for (int i = 0; i < 2; ++i) {
        const std::vector<std::int32_t>& w = calls[static_cast<std::size_t>(3 + i)].words;
        ASSERT_EQ(w.size(), 4u);
        EXPECT_EQ(w[0], RequestWord(11, 8, 3));
        EXPECT_EQ(std::bit_cast<float>(w[1]), 8.0f);
        EXPECT_EQ(std::bit_cast<float>(w[2]), 11.0f);
        EXPECT_EQ(std::bit_cast<float>(w[3]), rows[i]);
    }
}

TEST_F(Polygons, PixelRunsAnchoredAtPixelZero) {
    OpenPicture(kRaster | 0x02);
    Recorder().reals = {1, 1, 1, 1, 0.015625f, 1, 0.015625f};
    // Each run carries its first pixel, its row and one colour a pixel. The square spans 8 to 11,
    // the end is left out, and so three colours follow: 2 + 3 = 5 words. Rows 10 and 9 take
    // opposite rows of the 2 by 2 checker, 1 0 1 against 0 1 0.
    const std::vector<std::string> lines = Fill(Rectangle(0.125f, 0.125f, 0.171875f, 0.15625f), 3);
    EXPECT_EQ(lines,
              (std::vector<std::string>{Req(12, 1, 2), "cmd 65 → 0", Req(12, 0, 1), Req(11, 6, 5) + " 8 10 1 0 1",
                                        Req(11, 6, 5) + " 8 9 0 1 0", Req(12, 0, 0)}));
    // A long span goes out in runs of at most 117 colours.
    Recorder().reals = {1, 1, 1, 1, 1.0f / 1024.0f, 1, 1.0f / 1024.0f};
    const std::vector<std::string> wide =
        Fill(Rectangle(0.0f, 100.0f / 1024.0f, 300.0f / 1024.0f, 101.0f / 1024.0f), 9);
    const std::vector<RecordedCall>& calls = Recorder().calls;
    // The 300 pixels of the single row 101 split into 117, 117 and 66. With the first pixel and
    // the row in front the parameters are 119, 119 and 68, and each run starts where the previous
    // one ended.
    ASSERT_EQ(wide.size(), 7u);
    EXPECT_EQ(calls[3].words[0], RequestWord(11, 6, 119));
    EXPECT_EQ(calls[4].words[0], RequestWord(11, 6, 119));
    EXPECT_EQ(calls[5].words[0], RequestWord(11, 6, 2 + 300 - 2 * 117));
    EXPECT_EQ(calls[4].words[1], calls[3].words[1] + 117);
    EXPECT_EQ(calls[5].words[2], 101);
}

// A comb of n teeth: 2 n crossings on the hatch lines through the teeth.
Square Comb(int n) {
    // The base runs along y = 0, then the teeth are added from right to left, each a triangle 0.02
    // wide rising from 0.005 to a tip at 0.05. That makes 2 n + 3 vertices.
    Square s{{0.0f, 0.02f * static_cast<float>(n)}, {0.0f, 0.0f}};
    for (int i = n - 1; i >= 0; --i) {
        s.x.push_back(0.02f * static_cast<float>(i) + 0.02f);
        s.y.push_back(0.005f);
        s.x.push_back(0.02f * static_cast<float>(i) + 0.01f);
        s.y.push_back(0.05f);
    }
    s.x.push_back(0.0f);
    s.y.push_back(0.005f);
    return s;
}

TEST_F(Polygons, TooManyCrossingsEndTheProgram) {
    const auto end = RunToProgramEnd([&] {
        OpenPicture(kPlotter);
        Fill(Comb(11), 6);
    });
    EXPECT_EQ(end.exit_code, 1);
    EXPECT_EQ(ReportNumbers(end.stdout_text, "**ZOPL ERROR   "), std::vector<std::int32_t>{53});
    OpenPicture(kPlotter);
    // Ten teeth give 20 crossings on a line and pass, eleven give 22 and end the program with
    // error 53. The five lines lie at 0.01 to 0.05; the last one only touches the tips, and each
    // tip still yields a move and a draw.
    const std::vector<std::string> ten = Fill(Comb(10), 6);
    EXPECT_EQ(ten.size(), 1u + 5u * 10u * 2u);  // five hatch lines of ten pairs
}

TEST_F(Polygons, HatchingThroughTheModellingTransformation) {
    OpenPicture(kPlotter);
    XLAT3(0.5f, 0.0f, 0.0f);
    const std::vector<std::string> lines = Fill(Rectangle(0.005f, 0.005f, 0.035f, 0.015f), 6);
    EXPECT_EQ(lines, (std::vector<std::string>{Req(12, 1, 1), "move 0.505 0.01 0", "draw 0.535 0.01 0"}));
    // Clipped first, then taken back and hatched in the window.
    CLICTL(1);
    // Shifted by 0.5 the square runs from 0.98 to 1.02, and the window cuts it at 1. The hatch
    // line ends there and the shift is applied only once.
    const std::vector<std::string> clipped = Fill(Rectangle(0.48f, 0.005f, 0.52f, 0.015f), 6);
    EXPECT_EQ(clipped, (std::vector<std::string>{Req(12, 1, 1), "move 0.98 0.01 0", "draw 1 0.01 0"}));
}

TEST(PolygonTables, HatchAndPatternTables) {
    std::int32_t index = 3;
    for (const HatchStyle& h : HatchTable()) {
        EXPECT_EQ(h.index, index++);
        EXPECT_EQ(h.sent, static_cast<std::int32_t>(std::trunc(100.0 * static_cast<double>(h.angle))));
        EXPECT_GE(h.angle, 0.0f);
        EXPECT_LT(h.angle, 3.1416f);
    }
    index = 3;
    for (const FillPattern& p : PatternTable()) {
        EXPECT_EQ(p.index, index++);
        EXPECT_EQ(p.columns, p.index <= 5 ? 2 : 4);
        EXPECT_EQ(p.rows, p.columns);
        for (std::size_t c = 0; c < p.cells.size(); ++c) {
            if (static_cast<std::int32_t>(c) >= p.columns * p.rows) {
                EXPECT_EQ(p.cells[c], 0) << p.index;
            }
            EXPECT_TRUE(p.cells[c] == 0 || p.cells[c] == 1 || p.index == 5) << p.index;
        }
    }
    // The table starts at index 3, so element 2 is pattern 5, the one pattern whose cells may hold
    // values other than 0 and 1.
    const FillPattern& five = PatternTable()[2];
    EXPECT_EQ((std::vector<std::int32_t>(five.cells.begin(), five.cells.begin() + 4)),
              (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(ReducedFillIndex(1), 3);
    EXPECT_EQ(ReducedFillIndex(11), 3);
    EXPECT_EQ(ReducedFillIndex(18), 10);
    // Worked out, 127 - 11 = 116, the remainder by 8 is 4, and the result is 7. Indices from 11 up
    // thus walk through 3 to 10 again, while an index below 3 such as 1 gives 3.
    EXPECT_EQ(ReducedFillIndex(127), 3 + (127 - 11) % 8);
}

}  // namespace
}  // namespace kalbro::graphics::kernel
