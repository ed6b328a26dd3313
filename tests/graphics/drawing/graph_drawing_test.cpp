/*
 * Draws graphs through the DW calls and judges them by what reached the recorded device. A drawing
 * test opens a graph, adds curves and options, draws with DWDGRA or DWDCUR, and then looks at the
 * status, the messages, the diagram state or the recording. PlacedTexts, Rectangles and DeviceBox
 * turn recorded calls into boxes in device coordinates, which Overlap and Inside compare. Graph,
 * diagram and recording are shared state, so tests that loop over cases run SetUp, BeginGraph and
 * EndGraph for each one.
 */
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "graphics/diagrams/diagram_state.h"
#include "graphics/diagrams/surface_state.h"
#include "graphics/kernel/routines.h"
#include "graph_fixture.h"
#include "support/text_handling.h"

namespace kalbro::graphics::drawing {
namespace {

using GraphDrawing = GraphTest;

// A text the device was given (texts go to the device as device texts after kernel::SOFCHA(0)):
// its characters and the box of its glyphs in device coordinates, from the start of its base
// line, the end of it and the top of the character cell over the start.
struct PlacedText {
    std::string text;
    float left = 0, right = 0, bottom = 0, top = 0;
};

struct Box {
    float left = 0, right = 0, bottom = 0, top = 0;
};

// The boxes have to share more than kTouch in both directions. Neighbours that meet at an edge,
// one ending at 0.5 and the other starting there, share 0 and do not count as overlapping.
bool Overlap(const PlacedText& a, const Box& b) {
    constexpr float kTouch = 1e-4F;
    return std::min(a.right, b.right) - std::max(a.left, b.left) > kTouch &&
           std::min(a.top, b.top) - std::max(a.bottom, b.bottom) > kTouch;
}
Box BoxOf(const PlacedText& t) { return {t.left, t.right, t.bottom, t.top}; }
// Here the tolerance works the other way: a text may stick out by kTouch, so rounding at a border
// does not fail the check.
bool Inside(const PlacedText& t, const Box& b) {
    constexpr float kTouch = 1e-5F;
    return t.left >= b.left - kTouch && t.right <= b.right + kTouch && t.bottom >= b.bottom - kTouch &&
           t.top <= b.top + kTouch;
}

// A box of window coordinates in the device's coordinates: its diagonal drawn and read back.
Box DeviceBox(float left, float right, float bottom, float top) {
    // This really draws, so each call adds a move and a draw to the recording. Collect texts and
    // rectangles before calling it if the diagonal is not to be among them.
    kernel::LINE(left, bottom, 0);
    kernel::LINE(right, top, 1);
    const std::vector<std::string> strokes = Strokes();
    Box b;
    // The diagonal is the last pair of strokes. With fewer than two strokes the index is out of
    // range and at() throws, which ends the test instead of reading stale data.
    std::istringstream from(strokes.at(strokes.size() - 2)), to(strokes.back());
    std::string verb;
    from >> verb >> b.left >> b.bottom;
    to >> verb >> b.right >> b.top;
    return b;
}

// Follows the recorded device calls as a small state machine. It tracks the pen, takes start and
// up direction from one kind of call, the end of the base line from another, and closes a
// PlacedText when the characters arrive. Calls of other kinds are passed over.
std::vector<PlacedText> PlacedTexts() {
    constexpr float kGlyph = 0.5F;  // the glyph height as a part of the character cell
    std::vector<PlacedText> texts;
    float penX = 0, penY = 0, upX = 0, upY = 0, endX = 0, endY = 0;
    float startX = 0, startY = 0;
    bool open = false;
    for (const testing_support::RecordedCall& c : Recorder().calls) {
        if (c.function != 2 || c.words.empty()) continue;
        // The first word packs several fields: the low four bits and the next four select the kind
        // of call, and for a text the bits from 8 up hold the character count.
        const std::int32_t w = c.words[0];
        if ((w & 15) == 5 && c.words.size() >= 4) {
            const std::int32_t f = (w >> 4) & 15;
            const float x = std::bit_cast<float>(c.words[1]), y = std::bit_cast<float>(c.words[2]);
            // The point is relative to the pen: pen to point gives the up vector, whose length is
            // the height of the character cell. The pen itself stays where it is, as the start of
            // the base line.
            if (f == 9) {
                startX = penX;
                startY = penY;
                upX = x - penX;
                upY = y - penY;
                open = true;
            } else {
                // The last such point before the characters is the end of the base line. It counts
                // only while a text is open, so ordinary drawing does not disturb it.
                if (f == 5 && open) endX = x, endY = y;
                penX = x;
                penY = y;
            }
            continue;
        }
        // Characters without a start point before them have no known place and are skipped.
        if ((w & 255) != 7 + 16 || !open) continue;
        PlacedText t;
        // For example, a first word of 791 is 3 * 256 + 23: the low byte 23 marks a text, and the
        // count is 3.
        const std::int32_t count = w >> 8;
        for (std::int32_t i = 0; i < count; ++i) {
            // Two characters share a word, the first in the higher byte. Characters 0 and 1 come
            // from word 1, characters 2 and 3 from word 2.
            const std::int32_t packed = c.words[static_cast<std::size_t>(1 + i / 2)];
            t.text += static_cast<char>(i % 2 == 0 ? (packed >> 8) & 255 : packed & 255);
        }
        // The last character's glyph takes its body, 0.7 of its cell.
        const float n = static_cast<float>(std::max(count, 1));
        // The base line ends after the last cell, gap included, so 0.3 of one cell is taken off.
        // With 5 characters from 0 to 1 a cell is 0.2 and the end moves to 0.94. Without this, a
        // text could seem to touch its neighbour by its blank gap. n is at least 1, which keeps an
        // empty text from dividing by zero.
        endX -= 0.3F * (endX - startX) / n;
        endY -= 0.3F * (endY - startY) / n;
        // The corners are both ends of the base line and the same points raised by half the up
        // vector. Taking their minimum and maximum also works for upright and slanted texts,
        // though a slanted one gets a box larger than its glyphs, which makes the overlap checks
        // stricter.
        const float xs[4] = {startX, endX, startX + kGlyph * upX, endX + kGlyph * upX};
        const float ys[4] = {startY, endY, startY + kGlyph * upY, endY + kGlyph * upY};
        t.left = *std::min_element(xs, xs + 4);
        t.right = *std::max_element(xs, xs + 4);
        t.bottom = *std::min_element(ys, ys + 4);
        t.top = *std::max_element(ys, ys + 4);
        texts.push_back(t);
        // The next text needs a start of its own.
        open = false;
    }
    return texts;
}

// The closed axis-parallel rectangles among the recorded strokes (a move and four draws).
std::vector<Box> Rectangles() {
    std::vector<Box> boxes;
    const std::vector<std::string> strokes = Strokes();
    // Tries each move as the first corner. The bound keeps six strokes available from i on, so
    // with exactly six strokes only i = 0 is tried.
    for (std::size_t i = 0; i + 5 < strokes.size(); ++i) {
        if (strokes[i].rfind("move", 0) != 0) continue;
        std::vector<std::array<float, 2>> p;
        for (std::size_t k = i; k <= i + 5; ++k) {
            // Another move ends the run; p then stays short of six points and the candidate is
            // dropped below.
            if (k > i && strokes[k].rfind("draw", 0) != 0) break;
            std::istringstream in(strokes[k]);
            std::string verb;
            std::array<float, 2> q{};
            in >> verb >> q[0] >> q[1];
            p.push_back(q);
        }
        if (p.size() != 6) continue;
        // The box starts as the first point and grows over the others, so the direction in which
        // the outline was drawn does not matter.
        Box b{p[0][0], p[0][0], p[0][1], p[0][1]};
        for (const auto& q : p) {
            b.left = std::min(b.left, q[0]);
            b.right = std::max(b.right, q[0]);
            b.bottom = std::min(b.bottom, q[1]);
            b.top = std::max(b.top, q[1]);
        }
        // The last point has to return to the first, and the box must have width and height. A
        // line drawn forth and back closes too, but has no area and is left out.
        if (std::fabs(p[5][0] - p[0][0]) < 1e-6F && std::fabs(p[5][1] - p[0][1]) < 1e-6F && b.right > b.left &&
            b.top > b.bottom)
            boxes.push_back(b);
    }
    return boxes;
}

// Every value is computed from the start, not added to the one before, so rounding does not build
// up. Ramp(50, 0.2F, 0.04F) ends near 0.2 + 49 * 0.04 = 2.16.
std::vector<float> Ramp(int n, float start, float step) {
    std::vector<float> v;
    for (int i = 0; i < n; ++i) v.push_back(start + step * static_cast<float>(i));
    return v;
}

// The page of a graph as a reader sees it: the title over the frame, every axis title, label,
// legend and plot text whole inside the window, none over the frame or over another, and each
// legend entry and plot text inside its box. Graphs as the environment draws them: SN curves
// on decades with the legend below, one SN curve whose parameter box puts the legend on the
// right (its decades then slant under a narrower axis), and a spectrum with a long text box.
TEST_F(GraphDrawing, EveryTextOfThePageIsWholeInsideTheWindowAndClearOfTheOthers) {
    // y holds one vector per curve, all over the same x, and legends needs an entry for each of
    // them, as both are read with the same index. legendRight is the expected side, not an option
    // given to the graph.
    struct Case {
        const char* what;
        bool logarithmic;
        std::vector<float> x;
        std::vector<std::vector<float>> y;
        std::vector<std::string> legends;
        std::string xTitle, yTitle;
        std::vector<std::string> plotTexts;
        bool legendRight;
    };
    const Case cases[] = {
        {"SN curves",
         true,
         {1e4F, 1e7F, 1e12F},
         {{9e8F, 1e8F, 2e7F}, {1e9F, 1.2e8F, 2.5e7F}},
         {"HWQ2010_D-AIR", "HWQC-I"},
         "Number of cycles",
         "Stress",
         {},
         false},
        {"one SN curve with its parameter values at the right",
         true,
         {1e3F, 1e4F, 1e7F, 1e12F},
         {{1e9F, 9e8F, 1e8F, 5e6F}},
         {"HWQ2010_D-AIR"},
         "Number of cycles",
         "Stress",
         {"Parameter values", "M0               3.0", "S0       5.26421E+07", "logN0            7.0",
          "logA0         30.164", "M1               5.0", "logA1         45.606", "logK0         30.164",
          "S(lK0)           0.0"},
         true},
        {"a spectrum",
         false,
         Ramp(50, 0.2F, 0.04F),
         {Ramp(50, 5.0F, -0.1F)},
         {"JS1"},
         "Angular frequency (rad/s)",
         "Spectral density (m**2 s)",
         {"Parameter values", "Hs               4.0", "Tz               8.0", "Omega-P      0.61049",
          "Alpha    4.73531E-03", "Gamma            3.3", "Sigma-A      7.0E-02", "Sigma-B      9.0E-02",
          "Par 9            1.0"},
         true},
        {"legends and a text box below",
         false,
         Ramp(6, 0.0F, 0.2F),
         {Ramp(6, 0.0F, 6.0F), Ramp(6, 1.0F, 5.0F), Ramp(6, 2.0F, 4.0F)},
         {"1: PM1 Dir=0.0 HEAVE", "2: PM2 Dir=0.0 HEAVE", "3: PM3 Dir=0.0 HEAVE"},
         "Angular Frequency (rad/s)",
         "Response",
         {"Identical parameters", "Hs               4.0"},
         false},
        {"seven legends below",
         false,
         {1, 2},
         {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8}},
         {"Curve 1", "Curve 2", "Curve 3", "Curve 4", "Curve 5", "Curve 6", "Curve 7"},
         "Time (s)",
         "Force (N)",
         {},
         false},
    };
    for (const Case& c : cases) {
        // The test framework runs SetUp once per test, so the loop has to call it again; otherwise
        // curves and recorded strokes of the case before would mix with this one.
        SetUp();
        BeginGraph();
        // Has to come before drawing: PlacedTexts finds only texts sent as characters, not letters
        // drawn as strokes.
        kernel::SOFCHA(0);
        if (c.logarithmic) {
            for (const char* axis : {"X", "Y"}) {
                std::string scale = "LOG";
                DWOASP("PUT", axis, scale);
            }
        }
        std::string xTitle = c.xTitle, yTitle = c.yTitle, title = "Graph title";
        DWOATI("PUT", "X", xTitle);
        DWOATI("PUT", "Y", yTitle);
        DWOTIT("PUT", 5, title);
        for (std::size_t k = 0; k < c.y.size(); ++k) AddCurve(c.x, c.y[k], "Points", c.legends[k]);
        std::vector<std::string> plotTexts = c.plotTexts;
        std::int32_t count = static_cast<std::int32_t>(plotTexts.size());
        if (count > 0) DWOPTX("PUT", count, plotTexts);
        std::int32_t status = -9;
        DWDGRA(status);
        ASSERT_EQ(status, 0) << c.what << Messages::Text();

        // Texts and rectangles are taken first, as the two DeviceBox calls below add strokes of
        // their own.
        const std::vector<PlacedText> texts = PlacedTexts();
        const std::vector<Box> boxes = Rectangles();
        const diagrams::DiagramState& d = diagrams::Diagram();
        const Box frame = DeviceBox(d.pageLow[0], d.pageHigh[0], d.pageLow[1], d.pageHigh[1]);
        // The window holds left, right, bottom and top in that order, while the page limits are
        // stored as a low and a high corner.
        const auto& wi = Module().currentWindow;
        const Box window = DeviceBox(wi[0], wi[1], wi[2], wi[3]);
        // Matches the complete text, inner blanks included, so a text that was shortened or split
        // is reported as missing. The first match wins, which is why the texts looked up within a
        // case differ from one another.
        const auto find = [&](const std::string& text) -> const PlacedText* {
            for (const PlacedText& t : texts)
                if (t.text == text) return &t;
            return nullptr;
        };
        std::vector<std::string> whole = {title, c.xTitle, c.yTitle};
        whole.insert(whole.end(), c.legends.begin(), c.legends.end());
        whole.insert(whole.end(), c.plotTexts.begin(), c.plotTexts.end());
        for (const std::string& text : whole) EXPECT_NE(find(text), nullptr) << c.what << ": " << text;
        for (const PlacedText& t : texts) {
            EXPECT_TRUE(Inside(t, window))
                << c.what << ": " << t.text << " " << t.left << ".." << t.right << " x " << t.bottom << ".." << t.top
                << " frame " << frame.left << ".." << frame.right << " x " << frame.bottom << ".." << frame.top;
        }
        // j starts after i, so each pair is compared once and no text with itself.
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(Overlap(texts[i], BoxOf(texts[j])))
                    << c.what << ": " << texts[i].text << " and " << texts[j].text;
        // A missing title has already been reported above; the test on the pointer just avoids a
        // crash here.
        if (const PlacedText* t = find(title)) {
            EXPECT_GT(t->bottom, frame.top) << c.what;
        }
        // The axis titles and labels stay off the frame; legends and plot texts are boxed.
        for (const PlacedText& t : texts) {
            const bool boxed = std::find(c.legends.begin(), c.legends.end(), t.text) != c.legends.end() ||
                               std::find(c.plotTexts.begin(), c.plotTexts.end(), t.text) != c.plotTexts.end();
            if (t.text == title) continue;
            EXPECT_FALSE(Overlap(t, frame)) << c.what << ": " << t.text;
            if (boxed) {
                // One single rectangle must hold the whole text; lying partly in each of two boxes
                // is not enough.
                EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) { return Inside(t, b); }))
                    << c.what << ": " << t.text;
            }
        }
        const PlacedText* legend = find(c.legends.front());
        // ASSERT rather than EXPECT, because the comparisons below dereference the pointer.
        ASSERT_NE(legend, nullptr);
        // On the right, the left edge of the first legend lies beyond the frame; below, its top
        // lies under the frame.
        if (c.legendRight) {
            EXPECT_GT(legend->left, frame.right) << c.what;
        } else {
            EXPECT_LT(legend->top, frame.bottom) << c.what;
        }
        EndGraph();
    }
}

// A range of zero height cannot be scaled, so DWWAXE widens it and says so in a message while
// status stays 0. The value 3 gets 1.5 to 4.5, half of it on either side; 0 has no size to take a
// part of and gets -1 to 1.
TEST_F(GraphDrawing, AxisLimitsOfIdenticalValues) {
    struct Case {
        float value;
        float lower;
        float upper;
    };
    for (const Case& c : {Case{3.0F, 1.5F, 4.5F}, Case{-2.0F, -3.0F, -1.5F}, Case{0.0F, -1.0F, 1.0F}}) {
        SetUp();
        BeginGraph();
        AddCurve({1, 2, 3}, {c.value, c.value, c.value}, "Points", "Flat");
        std::array<float, 2> limits{};
        float step = 0.0F;
        std::int32_t status = -9;
        DWWAXE("Y", limits, step, status);
        EXPECT_EQ(status, 0);
        EXPECT_FLOAT_EQ(limits[0], c.lower) << c.value;
        EXPECT_FLOAT_EQ(limits[1], c.upper) << c.value;
        EXPECT_TRUE(Messages::Has("The Y values are all identical.")) << Messages::Text();
        // The whole graph draws on the widened limits, and no diagram error is reached.
        Messages::Clear();
        DWDGRA(status);
        EXPECT_EQ(status, 0) << Messages::Text();
        // Compared with <= and >= because the drawn axis may reach further than the limits it was
        // given.
        EXPECT_LE(diagrams::Diagram().start[1], c.lower);
        EXPECT_GE(diagrams::Diagram().end[1], c.upper);
        EndGraph();
    }
}

// Both axes are fixed to 0 to 4 and the curve goes from (0, 0) to (4, 4), so its ends must fall on
// two opposite corners of the frame. A wrong scale or offset at any level in between would move
// them away.
TEST_F(GraphDrawing, ACurveLandsOnTheAxisFrameThroughTheWholeChain) {
    BeginGraph();
    for (const char* axis : {"X", "Y"}) {
        bool fixed = true;
        float lower = 0.0F, upper = 4.0F, step = 1.0F;
        DWOALM("PUT", axis, fixed, lower, upper, step);
    }
    // Without grid and markers there are fewer strokes that could be mistaken for the axes or the
    // curve.
    Record().gridCode = 0;
    Record().markersOn = false;
    const std::int32_t curve = AddCurve({0, 4}, {0, 4}, "Points");
    // A solid line reaches the device as one draw; dashes would break up the single
    // corner-to-corner stroke searched for below.
    std::string solid = "SOLID";
    DWOTYP("PUT", "CURVE-LINE", curve, solid);
    std::int32_t status = -9;
    DWDGRA(status);
    ASSERT_EQ(status, 0) << Messages::Text();
    // The axes come first: the X axis along the bottom of the frame, the Y axis up its left side.
    // The curve runs from corner to corner of the frame they drew, at the device's coordinates.
    struct Stroke {
        std::string verb;
        float x = 0, y = 0;
    };
    std::vector<Stroke> strokes;
    for (const std::string& line : Strokes()) {
        std::istringstream in(line);
        Stroke st;
        in >> st.verb >> st.x >> st.y;
        strokes.push_back(st);
    }
    ASSERT_GE(strokes.size(), 4U);
    // Relies on the X axis being drawn first and from the left: stroke 0 is the move to the
    // origin, stroke 1 the draw to the right end.
    const Stroke origin = strokes[0];
    const float right = strokes[1].x;
    // The top of the Y axis is the highest point straight above the origin, which avoids relying
    // on how many strokes the axis is made of.
    float top = origin.y;
    for (const Stroke& st : strokes)
        if (std::fabs(st.x - origin.x) < 1e-5F) top = std::max(top, st.y);
    EXPECT_GT(right, origin.x);
    EXPECT_GT(top, origin.y);
    // The frame's corners are where the diagram level put its page, in the same proportion.
    const diagrams::DiagramState& d = diagrams::Diagram();
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0, z = 0;
    kernel::WINNDC(d.pageLow[0], d.pageLow[1], 0.0F, x0, y0, z);
    kernel::WINNDC(d.pageHigh[0], d.pageHigh[1], 0.0F, x1, y1, z);
    // Only the ratio of width to height is compared, so the check holds even if device and
    // normalized coordinates differ in scale and offset.
    EXPECT_NEAR((right - origin.x) / (top - origin.y), (x1 - x0) / (y1 - y0), 1e-3F);
    bool found = false;
    for (std::size_t i = 0; i + 1 < strokes.size() && !found; ++i) {
        const Stroke& p = strokes[i];
        const Stroke& q = strokes[i + 1];
        // Looks for a move to the origin directly followed by a draw to the opposite corner. No
        // single axis stroke matches, since the far end differs from the origin in both x and y.
        found = p.verb == "move" && q.verb == "draw" && std::fabs(p.x - origin.x) < 1e-5F &&
                std::fabs(p.y - origin.y) < 1e-5F && std::fabs(q.x - right) < 1e-5F && std::fabs(q.y - top) < 1e-5F;
    }
    EXPECT_TRUE(found) << ::testing::PrintToString(Strokes());
    EndGraph();
}

TEST_F(GraphDrawing, UnusableCurvesAreDroppedAndNamed) {
    BeginGraph();
    // An empty X vector: curve 1 goes, and with it the graph.
    std::int32_t empty = -1, status = -9, curve = 0;
    DWSDAT(empty, 0, std::span<const float>(), status);
    // The same empty vector serves as X and Y. Storing it is allowed; it is the drawing that
    // rejects the curve, and with no other curve left DWDGRA returns 1.
    DWSCRV(empty, empty, -1, -1, "Nothing", curve, status);
    DWOCUR("ADD", curve, "Points", status);
    DWDGRA(status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(Messages::Has("The length of the X vector is 0")) << Messages::Text();
    EXPECT_TRUE(Messages::Has("Graph number 1 with legend: Nothing")) << Messages::Text();
    EXPECT_TRUE(Messages::Has("There is no graph with legal data."));
    EndGraph();

    // A log axis and a curve through 0: that curve is dropped, the other drawn.
    SetUp();
    BeginGraph();
    std::string scale = "LOG";
    DWOASP("PUT", "X", scale);
    // The logarithm of 0 does not exist, so this curve cannot be placed on the X axis, though its
    // other points could.
    AddCurve({0, 1, 10}, {1, 2, 3}, "Points", "Through zero");
    AddCurve({1, 10, 100}, {1, 2, 3}, "Points", "Positive");
    DWDGRA(status);
    EXPECT_EQ(status, 0) << Messages::Text();
    EXPECT_TRUE(Messages::Has("One or more values on the X axis is 0 or")) << Messages::Text();
    EXPECT_TRUE(Messages::Has("Graph number 1 with legend: Through zero"));
    // Messages count curves from 1, the record from 0: graph number 1 is curves[0].
    EXPECT_FALSE(Record().curves[0].drawable);
    EXPECT_TRUE(Record().curves[1].drawable);
    // On a logarithmic axis the diagram holds exponents. The remaining curve runs from 1 to 100,
    // that is from 0 to 2.
    EXPECT_LE(diagrams::Diagram().start[0], 0.0F);
    EXPECT_GE(diagrams::Diagram().end[0], 2.0F);
    EndGraph();
}

// Checks the switch at its boundary: 7 legend lines still go below the graph, 8 go to the right.
// The page limits are worked out from the window edges in character widths w and heights h.
TEST_F(GraphDrawing, LegendGoesRightBeyondSevenLines) {
    struct Case {
        int curves;
        bool right;
    };
    for (const Case& c : {Case{1, false}, Case{7, false}, Case{8, true}}) {
        SetUp();
        BeginGraph();
        // The second y value grows with k, so the curves differ, but all share the five-letter
        // legend on which the expected width depends.
        for (int k = 0; k < c.curves; ++k) AddCurve({1, 2}, {1, static_cast<float>(k + 2)}, "Points", "Curve");
        std::int32_t status = -9;
        DWDGRA(status);
        ASSERT_EQ(status, 0) << Messages::Text();
        const DrawingState& m = Module();
        const float w = m.characterWidth;
        const float h = m.characterHeight;
        const diagrams::DiagramState& d = diagrams::Diagram();
        // On the right the page gives up 5 + 9 + 4 = 18 widths, and 3 + 2.5 = 5.5 heights at the
        // bottom. Below, the height grows with the legend: 3 + 3 = 6 heights for one curve, 3 + 9
        // = 12 for seven.
        if (c.right) {
            // Adjust: room for "Curve" and four characters of line, and four more.
            EXPECT_NEAR(d.pageHigh[0], m.currentWindow[1] - 5 * w - 9 * w - 4 * w, 1e-5) << c.curves;
            // Under the narrower axis a band for slanted labels before the axis title.
            EXPECT_NEAR(d.pageLow[1], m.currentWindow[2] + 3 * h + 2.5F * h, 1e-5);
        } else {
            EXPECT_NEAR(d.pageHigh[0], m.currentWindow[1] - 5 * w, 1e-5) << c.curves;
            // Below the axis: room for the legend lines and two more.
            EXPECT_NEAR(d.pageLow[1], m.currentWindow[2] + 3 * h + static_cast<float>(c.curves + 2) * h, 1e-5);
        }
        EndGraph();
    }
}

// Needs no fixture, as MarkedPoints is called with just the number of points and the line type and
// no graph is open.
TEST(GraphMarkers, FiveMarkersOnALongCurveWithALine) {
    struct Case {
        std::int32_t n;
        std::int32_t lineType;
        std::vector<std::int32_t> points;
    };
    // On a long curve with a line the spacing is the number of points divided by five, rounded
    // down: 25 gives steps of 5 and 21 steps of 4, both from point 2. Three points are too few to
    // thin out and are all marked.
    const Case cases[] = {
        {25, 1, {2, 7, 12, 17, 22}},
        {21, 4, {2, 6, 10, 14, 18}},
        {25, 0, {}},
        {3, 1, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        std::vector<std::int32_t> expected = c.points;
        // Without a line the markers are all there is to see, so every point is expected; the list
        // is built here instead of being written out in the table.
        if (c.lineType == 0)
            for (std::int32_t i = 1; i <= c.n; ++i) expected.push_back(i);
        EXPECT_EQ(MarkedPoints(c.n, c.lineType), expected) << c.n << " " << c.lineType;
    }
}

TEST_F(GraphDrawing, SurfacesWithoutARangeAreRefused) {
    struct Case {
        const char* what;
        std::vector<float> x, y, z;
    };
    // The number of z values tells the two forms apart: 2 by 2 positions with 4 values are a grid,
    // while 3 x, 3 y and 3 z are scattered points. In both, x and y need a range, and the
    // positions of a grid have to rise.
    const Case cases[] = {
        {"equal X of a grid", {2, 2}, {0, 1}, {1, 2, 3, 4}},
        {"equal Y of scattered points", {0, 1, 2}, {5, 5, 5}, {1, 2, 3}},
        {"a grid running down", {1, 0}, {0, 1}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SetUp();
        BeginGraph();
        std::int32_t xId = -1, yId = -1, zId = -1, curve = 0, status = -9;
        DWSDAT(xId, static_cast<std::int32_t>(c.x.size()), c.x, status);
        DWSDAT(yId, static_cast<std::int32_t>(c.y.size()), c.y, status);
        DWSDAT(zId, static_cast<std::int32_t>(c.z.size()), c.z, status);
        DWSCRV(xId, yId, zId, -1, "", curve, status);
        DWOCUR("ADD", curve, "Contour", status);
        // DWDCUR reports the refused curve itself with status 1, and the curve is marked as not
        // drawable.
        DWDCUR(curve, status);
        EXPECT_EQ(status, 1) << c.what;
        EXPECT_TRUE(Messages::Has("Curve number 1")) << c.what << Messages::Text();
        EXPECT_TRUE(Messages::Has("will not be drawn."));
        EXPECT_FALSE(Record().curves[0].drawable);
        EndGraph();
    }
    // A grid of more than 500 values on an axis is refused, not allocated.
    SetUp();
    BeginGraph();
    std::int32_t xId = -1, yId = -1, zId = -1, curve = 0, status = -9;
    // Both axes rise and the 600 * 2 = 1200 z values match the grid, so the length of the X axis
    // is the only reason left to refuse it.
    const std::vector<float> x = Ramp(600, 0, 1), y = Ramp(2, 0, 1), z(1200, 1.0F);
    DWSDAT(xId, 600, x, status);
    DWSDAT(yId, 2, y, status);
    DWSDAT(zId, 1200, z, status);
    DWSCRV(xId, yId, zId, -1, "Big", curve, status);
    DWOCUR("ADD", curve, "Surface", status);
    DWDCUR(curve, status);
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(Messages::Has("Curve number 1 with legend: Big")) << Messages::Text();
    EndGraph();
}

// Bilinear interpolation reproduces a function made of a constant, x, y and xy terms, whatever the
// cell sizes. Any deviation in the finer matrix therefore comes from IRRMAT, not from the method.
TEST_F(GraphDrawing, ABilinearSurfaceGridIsReproduced) {
    BeginGraph();
    // The x steps of 1 and 2 are unequal on purpose, so an interpolation that takes the grid as
    // regular would fail.
    const std::vector<float> x{0, 1, 3}, y{0, 2};
    std::vector<float> z;
    // x runs fastest, the order in which the matrix is read below too. The last value, at x = 3
    // and y = 2, is 1 + 6 + 1 + 1.5 = 9.5.
    for (float yv : y)
        for (float xv : x) z.push_back(1.0F + 2.0F * xv + 0.5F * yv + 0.25F * xv * yv);
    std::int32_t xId = -1, yId = -1, zId = -1, curve = 0, status = -9;
    DWSDAT(xId, 3, x, status);
    DWSDAT(yId, 2, y, status);
    DWSDAT(zId, 6, z, status);
    DWSCRV(xId, yId, zId, -1, "", curve, status);
    DWOCUR("ADD", curve, "Surface", status);
    DWDGRA(status);
    EXPECT_EQ(status, 0) << Messages::Text();
    EXPECT_TRUE(Record().curves[0].drawable);
    EndGraph();
    // The regular matrix the surface is drawn from, twice as fine, holds the bilinear z exactly.
    const std::int32_t mx = 6, my = 4;
    std::vector<float> matrix(static_cast<std::size_t>(mx * my));
    std::vector<std::int32_t> intervals(static_cast<std::size_t>(mx + my) + 2U);
    diagrams::IRRMAT(x, 3, y, 2, z, matrix, mx, my, intervals, 0.0F, 3.0F, 0.0F, 2.0F);
    for (std::int32_t j = 0; j < my; ++j) {
        for (std::int32_t i = 0; i < mx; ++i) {
            // The matrix spans the range with both ends included, hence mx - 1 and my - 1 steps.
            // For i = 1 and j = 1 this is x = 0.6 and y = 0.667, where z is about 2.633.
            const float xv = 3.0F * static_cast<float>(i) / (mx - 1), yv = 2.0F * static_cast<float>(j) / (my - 1);
            EXPECT_NEAR(matrix[static_cast<std::size_t>(i + j * mx)], 1.0F + 2.0F * xv + 0.5F * yv + 0.25F * xv * yv,
                        1e-4F)
                << i << "," << j;
        }
    }
}

// A surface stands in its box: three axes on the box edges that face the viewer, each with its
// labels and title, and, while the graph has a grid, grid lines on the box walls.
TEST_F(GraphDrawing, ASurfaceHasItsAxesOnTheBoxAndGridsOnItsWalls) {
    // One stroke count per pass: first without a grid, then with one, for the comparison after the
    // loop.
    std::vector<std::size_t> strokes;
    for (const std::int32_t grid : {0, 3}) {
        SetUp();
        BeginGraph();
        kernel::SOFCHA(0);
        // Set after BeginGraph and before drawing, and the only setting that differs between the
        // passes.
        Record().gridCode = grid;
        // x runs to 5 and y to 8, so z = xy reaches 40; these ends are the labels looked for
        // below. The 6 * 5 grid gives the 30 z values stored.
        const std::vector<float> x = Ramp(6, 0, 1), y = Ramp(5, 0, 2);
        std::vector<float> z;
        for (float yv : y)
            for (float xv : x) z.push_back(xv * yv);
        std::int32_t xId = -1, yId = -1, zId = -1, curve = 0, status = -9;
        DWSDAT(xId, 6, x, status);
        DWSDAT(yId, 5, y, status);
        DWSDAT(zId, 30, z, status);
        DWSCRV(xId, yId, zId, -1, "", curve, status);
        DWOCUR("ADD", curve, "Surface", status);
        std::string titles[3] = {"Length", "Width", "Height"};
        // Picks the axis name by index: 0, 1 and 2 give "X", "Y" and "Z".
        for (int a = 0; a < 3; ++a) DWOATI("PUT", std::string(1, "XYZ"[a]), titles[a]);
        DWDGRA(status);
        ASSERT_EQ(status, 0) << Messages::Text();
        EXPECT_TRUE(diagrams::Diagram().current.framed);
        const std::vector<PlacedText> texts = PlacedTexts();
        for (const std::string& title : titles)
            EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const PlacedText& t) { return t.text == title; }))
                << title;
        // Labels of the three axes: 0 .. 5 along x, 0 .. 8 along y, 0 .. 40 up z.
        for (const char* label : {"5", "8", "40"})
            EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const PlacedText& t) { return t.text == label; }))
                << label;
        strokes.push_back(Strokes().size());
        EndGraph();
    }
    // Data, titles and axes are the same in both passes, so the extra strokes come from the grid
    // lines. The margin of 20 asks for more than a few stray lines.
    EXPECT_GT(strokes[1], strokes[0] + 20U);
}

// A curve of type Bar2D is accepted with status 0, so a caller does not see it as an error.
TEST_F(GraphDrawing, BarsDrawNothingAndSucceed) {
    BeginGraph();
    const std::int32_t curve = AddCurve({1, 2, 3}, {4, 5, 6}, "Bar2D");
    std::int32_t status = -9;
    DWDCUR(curve, status);
    EXPECT_EQ(status, 0);
    // Their Y range reaches down to zero.
    float low = 0, high = 0;
    DWWRNG("Y", curve, low, high, status);
    // The smallest y is 4, but the range starts at 0, while the upper end stays at the largest
    // value, 6.
    EXPECT_EQ(low, 0.0F);
    EXPECT_EQ(high, 6.0F);
    EndGraph();
}

}  // namespace
}  // namespace kalbro::graphics::drawing
