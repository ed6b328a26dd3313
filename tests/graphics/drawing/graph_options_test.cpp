/*
 * Puts settings into the selected graph and reads them back, either through the same routine or
 * straight from the stored record. One string argument carries the value in both directions, which
 * is why names are copied into a variable first. A refusal shows as a status where the routine has
 * one, otherwise as a captured message, often with a check that the old value is still there.
 * Steps within a test build on the state left by earlier ones, so their order matters.
 */
#include <string>
#include <vector>

#include "graph_fixture.h"
#include "support/text_handling.h"

namespace kalbro::graphics::drawing {
namespace {

using GraphOptions = GraphTest;

// Every style name and curve type goes in through PUT and comes back through GET as the same
// name, and lands on its code in the record.
TEST_F(GraphOptions, EveryNameRoundTripsToItsCode) {
    BeginGraph();
    // The first curve of the fresh graph lands in slot 0, so the checks below read curves[0] while
    // the routines are given the id.
    const std::int32_t curve = AddCurve({1, 2}, {3, 4}, "Points");
    struct Case {
        const char* object;
        const char* name;
        std::int32_t code;
    };
    const Case styles[] = {
        {"CURVE-LINE", "DEFAULT", -1},   {"CURVE-LINE", "BLANK", 0},      {"CURVE-LINE", "SOLID", 1},
        {"CURVE-LINE", "END-POINTS", 2}, {"CURVE-LINE", "DOTTED", 3},     {"CURVE-LINE", "DASHED", 4},
        {"CURVE-LINE", "DASH-DOT", 5},   {"CURVE-MARKER", "DEFAULT", -1}, {"CURVE-MARKER", "NONE", 0},
        {"CURVE-MARKER", "DELTA", 1},    {"CURVE-MARKER", "NABLA", 2},    {"CURVE-MARKER", "PLUS", 3},
        {"CURVE-MARKER", "CROSS", 4},    {"CURVE-MARKER", "SQUARE", 5},   {"CURVE-MARKER", "DIAMOND", 6},
        {"CURVE-MARKER", "CIRCLE", 7},   {"CURVE-FILL", "DEFAULT", -1},   {"CURVE-FILL", "HOLLOW", 0},
        {"CURVE-FILL", "HATCHED", 1},    {"CURVE-FILL", "SOLID", 2},      {"TEXT", "STANDARD", 1},
        {"TEXT", "SIMPLEX-ROMAN", 2},    {"TEXT", "COMPLEX-ROMAN", 3},    {"TEXT", "COMPLEX-ITALIC", 4},
        {"TEXT", "DUPLEX-ITALIC", 5},
    };
    for (const Case& c : styles) {
        std::string value = c.name;
        DWOTYP("PUT", c.object, curve, value);
        const GraphCurveSlot& slot = Record().curves[0];
        const std::string object = c.object;
        // The text style is kept on the display, not on the curve, although the call takes a curve
        // id here too; the other three are fields of the curve's slot.
        const std::int32_t stored = object == "TEXT"           ? SelectedDisplay()->font
                                    : object == "CURVE-LINE"   ? slot.lineType
                                    : object == "CURVE-MARKER" ? slot.marker
                                                               : slot.fill;
        EXPECT_EQ(stored, c.code) << c.object << " " << c.name;
        std::string back;
        DWOTYP("GET", c.object, curve, back);
        // A style name comes back filled with blanks to 20 characters: SOLID is 5 letters and 15
        // blanks. Curve types below use a field of 12.
        EXPECT_EQ(back, c.name + std::string(20 - std::string(c.name).size(), ' ')) << c.object;
    }
    const Case types[] = {{"", "Points", 1}, {"", "Histogram", 2}, {"", "Bar2D", 3},   {"", "Bar3D", 4},
                          {"", "Pie2D", 5},  {"", "Surface", 11},  {"", "Contour", 12}};
    for (const Case& c : types) {
        std::string value = c.name;
        DWOCTY("PUT", curve, value);
        EXPECT_EQ(Record().curves[0].curveType, c.code) << c.name;
        std::string back;
        DWOCTY("GET", curve, back);
        EXPECT_EQ(back, c.name + std::string(12 - std::string(c.name).size(), ' '));
    }
    // Has to stand before the refusals below, which add messages on purpose.
    EXPECT_TRUE(Messages::Lines().empty());
    // Abbreviations and mixed case as the environment writes them.
    std::string value = "Hatched";
    DWOTYP("PUT", "Curve-Fill", curve, value);
    EXPECT_EQ(Record().curves[0].fill, 1);
    // The loop left the line type at DASH-DOT, 5, so a 4 shows that DASHE was resolved. It fits
    // DASHED alone, while DASH begins both DASHED and DASH-DOT.
    value = "DASHE";
    DWOTYP("PUT", "CURVE-LINE", curve, value);
    EXPECT_EQ(Record().curves[0].lineType, 4);
    // An abbreviation of two names names neither.
    value = "DASH";
    DWOTYP("PUT", "CURVE-LINE", curve, value);
    EXPECT_TRUE(Messages::Has("DWOTYP called with illegal TYPE: DASH when setting CURVE-LINE")) << Messages::Text();
    EXPECT_EQ(Record().curves[0].lineType, 4);
    value = "SPARKLE";
    DWOTYP("PUT", "CURVE-LINE", curve, value);
    EXPECT_TRUE(Messages::Has("DWOTYP called with illegal TYPE: SPARKLE when setting CURVE-LINE")) << Messages::Text();
    EXPECT_EQ(Record().curves[0].lineType, 4);
    value = "Ribbon";
    DWOCTY("PUT", curve, value);
    EXPECT_TRUE(Messages::Has("DWOCTY called with illegal curve type: Ribbon")) << Messages::Text();
    EndGraph();
}

TEST_F(GraphOptions, CurvesTitlesScalesAndLevels) {
    // The 51st curve is refused and leaves the graph as it was.
    std::vector<std::int32_t> curves;
    std::int32_t status = -9;
    // Creating a curve and adding it to a graph are separate steps, so a 51st curve can exist
    // although the graph takes 50.
    for (int k = 0; k < 51; ++k) {
        std::int32_t id = -1;
        DWSCRV(-1, -1, -1, -1, "", id, status);
        curves.push_back(id);
    }
    for (int k = 0; k < 50; ++k) {
        DWOCUR("ADD", curves[static_cast<std::size_t>(k)], "Points", status);
        ASSERT_EQ(status, 0);
    }
    DWOCUR("ADD", curves[50], "Points", status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(Record().curveCount, 50);
    // The graph is already full, yet the answer is 2 and not 1: an id that names no curve is
    // reported ahead of the limit.
    DWOCUR("ADD", 0, "Points", status);
    EXPECT_EQ(status, 2);
    DWOCUR("ADD", 99, "Points", status);
    EXPECT_EQ(status, 2);

    // A locked title keeps its text until unlocked.
    std::string title = "Stress range";
    DWOATI("PUT", "X", title);
    std::string lock;
    DWOATI("L", "X", lock);
    title = "Ignored";
    DWOATI("PUT", "X", title);
    std::string back;
    DWOATI("G", "X", back);
    EXPECT_EQ(support::TrimBlankRight(back), "Stress range");
    DWOATI("U", "X", lock);
    DWOATI("PUT", "X", title);
    DWOATI("G", "X", back);
    EXPECT_EQ(support::TrimBlankRight(back), "Ignored");

    // The second letter of the scale text decides.
    struct Scale {
        const char* text;
        bool logarithmic;
    };
    // LOG has an O in second place and LINEAR an I. X has no second letter and still counts as
    // logarithmic, so a text need not spell LOG to select that scale.
    for (const Scale& s : {Scale{"LOG", true}, Scale{"log", true}, Scale{"X", true}, Scale{"LINEAR", false},
                           Scale{"lin", false}, Scale{"Logarithmic", true}}) {
        std::string text = s.text;
        DWOASP("PUT", "Y", text);
        EXPECT_EQ(Record().axes[1].logarithmic, s.logarithmic) << s.text;
        std::string got;
        DWOASP("G", "Y", got);
        EXPECT_EQ(got, s.logarithmic ? "LOG" : "LINEAR");
    }

    // Contour levels: the four-value refusal and an accepted falling set.
    float lo = 0.0F, hi = 1.0F, step = -0.1F;
    // Going from 0 to 1 in steps of -0.1 never arrives, so the set is refused; the step read back
    // is 1.0, not the -0.1 offered.
    DWOCON("PUT", lo, hi, step);
    EXPECT_TRUE(Messages::Has("DWOCON called with unusable contour levels:")) << Messages::Text();
    EXPECT_TRUE(Messages::Has("This setting is ignored."));
    float gl = 0, gh = 0, gs = 0;
    DWOCON("G", gl, gh, gs);
    EXPECT_EQ(gs, 1.0F);
    lo = 1.0F, hi = 0.0F, step = -0.1F;
    DWOCON("PUT", lo, hi, step);
    DWOCON("G", gl, gh, gs);
    EXPECT_EQ(gl, 1.0F);
    EXPECT_EQ(gh, 0.0F);
    EXPECT_EQ(gs, -0.1F);

    // Histogram takes its default fill only while the fill is unset.
    std::string fill = "HATCHED";
    // The curves were added in order, so slots 0 and 1 hold curves[0] and curves[1]. Slot 0 gets a
    // fill of its own before the type changes; slot 1 is left unset and takes the global value.
    Record().curves[0].fill = 1;
    std::string type = "Histogram";
    DWOCTY("PUT", curves[0], type);
    EXPECT_EQ(Record().curves[0].fill, 1);
    DWOCTY("PUT", curves[1], type);
    EXPECT_EQ(Record().curves[1].fill, Graphs().globals.histogramFill);

    // Unknown options name their routine.
    Messages::Clear();
    std::string text;
    DWOGAD("Z", text);
    text = "Sometimes";
    DWOGAD("P", text);
    EXPECT_TRUE(Messages::Has("DWOGAD called with unimplemented option: Z")) << Messages::Text();
    EXPECT_TRUE(Messages::Has("DWOGAD called with illegal CADJ: Sometimes"));
    text = "Fixed";
    DWOGAD("P", text);
    DWOGAD("G", text);
    EXPECT_EQ(text, "Fixed");

    // Plot texts: at most 20 are kept, each of 26 characters.
    std::vector<std::string> lines(25, "Hs  = 4.000000 m and more text");
    std::int32_t count = 25;
    DWOPTX("P", count, lines);
    EXPECT_EQ(count, 20);
    std::vector<std::string> out(3);
    count = 30;
    DWOPTX("G", count, out);
    // Reading is limited by the room in the caller's vector: asking for 30 with space for 3 yields
    // 3.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(out[0], "Hs  = 4.000000 m and more ");

    // Title lines need no display.
    std::string line = "Wave spectrum";
    DWOTIT("P", 9, line);
    DWOTIT("P", 2, line);
    DWOTIT("G", 9, back);
    EXPECT_EQ(support::TrimBlankRight(back), "");
    DWOTIT("G", 2, back);
    EXPECT_EQ(support::TrimBlankRight(back), "Wave spectrum");
}

}  // namespace
}  // namespace kalbro::graphics::drawing
