// Axis drawing: the line and ticks on each side, placement next to a previous axis, labels that
// tilt when they crowd, the annotation options, grids and titles.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "diagram_fixture.h"

namespace kalbro::graphics::diagrams {
namespace {

using testing_support::RunToProgramEnd;

TEST_F(DiagramTest, TicksPointAwayFromTheDiagram) {
    XYAxes();
    struct Case {
        std::int32_t axis;
        float lineAt, tickEnd;
    };
    const float h = 0.025f;  // the kernel's character height after a restart
    const Case cases[] = {
        {1, 0.15f, 0.15f - h / 2}, {-1, 0.85f, 0.85f + h / 2}, {2, 0.15f, 0.15f - h / 2}, {-2, 0.85f, 0.85f + h / 2}};
    for (const Case& c : cases) {
        Recorder().calls.clear();
        AXIS(1, c.axis);
        const std::vector<Pen> pens = Pens();
        ASSERT_EQ(pens.size(), 2u + 2u * 6u) << c.axis;
        const bool x = std::abs(c.axis) == 1;
        // The line along the whole page extent, then six ticks.
        EXPECT_NEAR(x ? pens[0].y : pens[0].x, c.lineAt, 1e-6f);
        EXPECT_NEAR(x ? pens[1].x : pens[1].y, 0.85f, 1e-6f);
        for (int i = 0; i < 6; ++i) {
            const Pen& from = pens[2 + 2 * static_cast<std::size_t>(i)];
            const Pen& to = pens[3 + 2 * static_cast<std::size_t>(i)];
            EXPECT_NEAR(x ? from.x : from.y, 0.15f + 0.14f * static_cast<float>(i), 1e-6f);
            EXPECT_NEAR(x ? to.y : to.x, c.tickEnd, 1e-6f) << c.axis;
        }
        EXPECT_NEAR(std::fabs(Diagram().current.offset), h / 2, 1e-6f);
    }
}

TEST_F(DiagramTest, ASecondAxisStandsNextToThePrevious) {
    XYAxes();
    const auto lone = RunToProgramEnd([] {
        AXIS(2, 1);
        const std::vector<Pen> pens = Pens();
        std::_Exit(pens.size() == 14u && std::fabs(pens[0].y - 0.15f) < 1e-6f ? 3 : 4);
    });
    EXPECT_EQ(lone.exit_code, 3) << lone.stdout_text;
    EXPECT_EQ(Count(lone.stdout_text, "**ZOPL ERROR        64"), 1) << lone.stdout_text;
    EXPECT_EQ(Count(lone.stdout_text, "* SEVERITY           2"), 1);
    AXIS(1, 1);
    AXALAB();
    const float below = Diagram().current.offset;
    Recorder().calls.clear();
    AXIS(2, 1);
    const std::vector<Pen> pens = Pens();
    ASSERT_FALSE(pens.empty());
    EXPECT_NEAR(pens[0].y, 0.15f + below, 1e-6f);
    // Through the pen: the axis runs at the pen's height.
    kernel::LINE(0.3f, 0.42f, 0);
    Recorder().calls.clear();
    AXIS(3, 1);
    EXPECT_NEAR(Pens()[0].y, 0.42f, 1e-6f);
    // A negative position places the axis without drawing.
    Recorder().calls.clear();
    AXIS(-1, 2);
    EXPECT_TRUE(Pens().empty());
}

// The label stack of an x axis 0 to 10 in steps of 2 on a page of 0.5 (ticks 0.1 apart).
float LabelStack(std::int32_t kind, std::int32_t width, std::int32_t decimals) {
    kernel::CSIZES(0.03f, 0.03f);
    DEFPAG(0.2f, 0.7f, 1);
    DEFAX(0.0f, 10.0f, 2.0f, 1);
    DEFAX(0.0f, 1.0f, 0.5f, 2);
    SELAX(1);
    const float before = Diagram().current.offset;
    AXLAB(kind, width, decimals);
    return Diagram().current.offset - before;
}

// The line-spacing value: the glyph takes half the character height.
constexpr float kSpacing = 0.5f;

TEST_F(DiagramTest, ShortLabelsStayHorizontal) {
    const float h = 0.03f, spacing = kSpacing;
    EXPECT_NEAR(LabelStack(1, 2, 0), -h * (0.25f + 0.5f + spacing), 1e-6f);
    EXPECT_EQ(Texts().size(), 6u);
}

TEST_F(DiagramTest, LongLabelsTiltAndComeBack) {
    const float stack = LabelStack(2, 8, 5);  // "10.00000": 8 characters
    EXPECT_LT(stack, -0.03f * 0.25f - 0.2f * std::sin(0.17f * 3.14159265f));
    std::int32_t none[1] = {0};
    float r[10] = {};
    kernel::DATCHR(none, 0, r, 10);
    EXPECT_EQ(r[7], 0.0f);  // the rotation in force before
}

TEST_F(DiagramTest, AnnotationChoosesTheLabelledTicks) {
    struct Case {
        const char* option;
        int labels;
    };
    const Case cases[] = {{"BOT", 6}, {"LAS", 5}, {"FIR", 5}, {"NONE", 4}, {"centre", 5}};
    for (const Case& c : cases) {
        AXANOT(c.option, 1);
        XYAxes();
        SELAX(1);
        Recorder().calls.clear();
        AXLAB(1, 3, 0);
        EXPECT_EQ(Texts().size(), static_cast<std::size_t>(c.labels)) << c.option;
    }
    AXANOT("CEN", 1);
    SELAX(1);
    Recorder().calls.clear();
    AXLAB(1, 3, 0);
    ASSERT_FALSE(Texts().empty());
    float width = 0.0f;
    std::int32_t lines = 0;
    kernel::DATCXC("0", width, lines);
    // Centred half a tick spacing after the first tick.
    EXPECT_NEAR(Texts()[0].x, 0.15f + 0.07f - width / 2.0f, 1e-6f);
    const auto end = RunToProgramEnd([] { AXANOT("MIDDLE", 1); });
    EXPECT_TRUE(end.returned);
    EXPECT_EQ(Count(end.stdout_text, "**ZOPL ERROR        68"), 1);
}

TEST_F(DiagramTest, GridsRunAcrossThePage) {
    XYAxes();
    SELAX(1);
    AXGRD(2, 1);
    std::vector<Pen> pens = Pens();
    ASSERT_EQ(pens.size(), 22u);
    EXPECT_EQ(Draws(pens), 11);
    EXPECT_NEAR(pens[0].y, 0.15f, 1e-6f);
    EXPECT_NEAR(pens[1].y, 0.85f, 1e-6f);
    EXPECT_NEAR(pens[2].y, 0.85f, 1e-6f);  // the next line the other way
    EXPECT_NEAR(pens[2].x, 0.15f + 0.07f, 1e-6f);
    Recorder().calls.clear();
    AXGRD(1, 0);
    EXPECT_TRUE(Pens().empty());
    // A decade grid: 1, 2, ... 9 in each decade.
    DEFAX(0.0f, 2.0f, 1.0f, 1);
    SELAX(1);
    Recorder().calls.clear();
    AXGGRD(9, 3);
    pens = Pens();
    ASSERT_EQ(pens.size(), 2u * 19u);
    EXPECT_NEAR(pens[2].x, 0.15f + 0.35f * std::log10(2.0f), 1e-6f);
}

TEST_F(DiagramTest, TitlesStackBeyondTheLabels) {
    XYAxes();
    AXIS(1, 1);
    const float before = Diagram().current.offset;
    AXTIT("Hs (m)");
    const float h = 0.025f, spacing = kSpacing;
    const float f = before - h / 4.0f;
    EXPECT_NEAR(Diagram().current.offset, f - (spacing)*h - h / 2.0f, 1e-6f);
    kernel::CROTAD(45.0f);
    Recorder().calls.clear();
    const auto end = RunToProgramEnd([] {
        AXTIT("tilted");
        std::_Exit(Pens().empty() ? 5 : 6);
    });
    EXPECT_EQ(end.exit_code, 5);
    EXPECT_EQ(Count(end.stdout_text, "**ZOPL ERROR        65"), 1);
    EXPECT_EQ(Count(end.stdout_text, "* SEVERITY           1"), 1);
}

// The texts of a y axis turn with its frame: labels and title run up along the axis, left of
// it, the labels centred on their ticks and the title ending at the top of the axis.
TEST_F(DiagramTest, TextsOfAYAxisRunUpAlongIt) {
    XYAxes();
    AXIS(1, 2);
    Recorder().calls.clear();
    AXLAB(1, 2, 0);
    AXTIT("Stress");
    struct Run {
        float x0, y0, x1, y1;
    };
    std::vector<Run> runs;
    float x = 0, y = 0;
    const std::vector<std::string> lines = Recorder().Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::istringstream in(lines[i]);
        std::string verb;
        float px = 0, py = 0;
        in >> verb;
        if (verb == "point") in >> verb;
        in >> px >> py;
        if (lines[i].rfind("point 5 ", 0) == 0) runs.push_back({x, y, px, py});
        if (lines[i].rfind("point 9 ", 0) != 0) x = px, y = py;
    }
    ASSERT_EQ(runs.size(), 7u);  // six labels and the title
    const float h = 0.025f;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Run& r = runs[i];
        EXPECT_NEAR(r.x0, r.x1, 1e-6f) << i;
        EXPECT_GT(r.y1, r.y0) << i;
        // Left of the axis (x = 0.15), beyond its ticks.
        EXPECT_LT(r.x0, 0.15f - h / 2) << i;
        if (i < 6) {
            EXPECT_NEAR((r.y0 + r.y1) / 2.0f, 0.15f + 0.14f * static_cast<float>(i), 0.2f * h) << i;
        }
    }
    EXPECT_LT(runs[6].x0, runs[0].x0);
    // Right-justified at the axis end: the last glyph ends there, its cell 0.3 of a width on.
    EXPECT_NEAR(runs[6].y1 - 0.3f * 0.0125f, 0.85f, 1e-5f);
}

TEST_F(DiagramTest, DecadeLabelsArePowersOfTen) {
    const float exponents[2] = {0.0f, 3.0f};
    DEFAXX(exponents, 2, 1);
    DEFAX(0.0f, 1.0f, 0.5f, 2);
    SELAX(1);
    Recorder().calls.clear();
    AXXLAB();
    EXPECT_EQ(Texts().size(), 4u);
}

}  // namespace
}  // namespace kalbro::graphics::diagrams
