// Object colours and styles: the colours by name, the defaults of the object kinds and of the
// curve positions, monochrome drawing, the primitive map and the two placement factors.
#include "drawing_fixture.h"
#include "graphics/drawing/depth_store.h"

namespace kalbro::graphics::drawing {
namespace {

// Gives each test a selected 3D display without beginning a drawing. Messages are cleared at the
// end, so the checks see only what the test itself caused.
class ColoursTest : public DrawingTest {
protected:
    void SetUp() override {
        // The override replaces the base set-up, so it has to call it, and do so before the first
        // drawing routine runs.
        DrawingTest::SetUp();
        std::int32_t status = 0;
        DWNDIS("3D", "MODEL", status);
        DWSDIS("3D", "MODEL", status);
        ASSERT_EQ(status, 0);
        Messages::Clear();
    }
};

// Values are held to 0..1: 1.7 is kept as 1, -0.2 as 0, and 0.35 unchanged. The calls also mix
// full words, single letters and lower case for the option.
TEST_F(ColoursTest, PlacementFactorsAreClamped) {
    struct Case {
        float put, kept;
    };
    const Case cases[] = {{1.7F, 1.0F}, {-0.2F, 0.0F}, {0.35F, 0.35F}};
    for (const Case& c : cases) {
        float shrink = c.put, label = c.put;
        DWOSRK("PUT", shrink);
        DWOSLP("P", label);
        // Lies outside the permitted range, so a read that wrote nothing could not pass for a kept
        // value.
        float got = -1;
        DWOSRK("G", got);
        EXPECT_FLOAT_EQ(got, c.kept) << c.put;
        DWOSLP("get", got);
        EXPECT_FLOAT_EQ(got, c.kept) << c.put;
    }
    float factor = 0.5F;
    DWOSRK("X", factor);
    EXPECT_TRUE(Messages::Has("DWOSRK called with unimplemented option: X")) << Messages::Text();
    DWOSLP("Z", factor);
    EXPECT_TRUE(Messages::Has("DWOSLP called with unimplemented option: Z")) << Messages::Text();
}

// Colour -1 asks for the default of the object, while a given colour is drawn as it is, such as 4
// for kind 3. Negative objects are curve positions, and their defaults repeat after thirteen: -14
// gives 7 as -1 does, and -15 gives 5 as -2 does.
TEST_F(ColoursTest, DefaultsOfKindsAndCurvePositions) {
    struct Case {
        std::int32_t object, colour, drawn;
    };
    const Case cases[] = {{1, -1, 1}, {2, -1, 1},  {5, -1, 7},  {6, -1, 5},  {7, -1, 2},    {8, -1, 1},   {3, 4, 4},
                          {2, 0, 0},  {-1, -1, 7}, {-2, -1, 5}, {-4, -1, 1}, {-13, -1, 13}, {-14, -1, 7}, {-15, -1, 5}};
    for (const Case& c : cases) EXPECT_EQ(DWWGCO(c.object, c.colour), c.drawn) << c.object << " " << c.colour;
    // Kind 12 has no default, so the routine reports the misuse and falls back to colour 1.
    EXPECT_EQ(DWWGCO(12, -1), 1);
    EXPECT_TRUE(Messages::Has("Illegal use of DWWGCO: Trying to get a")) << Messages::Text();
}

TEST_F(ColoursTest, MonochromeDrawsEveryColourButTheBackgroundInTheForeground) {
    Module().colourMode = false;
    const std::int32_t red = ColourIndexOf("RED");
    // Red must differ from the foreground index 1, or the next check could not tell the two modes
    // apart.
    ASSERT_GT(red, 1);
    EXPECT_EQ(DWWGCO(2, red), 1);
    // Index 0 is the background and stays 0; turning it into the foreground would make it visible.
    EXPECT_EQ(DWWGCO(2, 0), 0);
    EXPECT_EQ(DWWGCO(-3, -1), 1);
    Module().colourMode = true;
    EXPECT_EQ(DWWGCO(2, red), red);
}

TEST_F(ColoursTest, ColoursByName) {
    std::string colour;
    DWOCOL("GET", "LINE", 0, colour);
    EXPECT_EQ(colour, "DEFAULT");
    colour = "red";
    // Object names may be shortened and colour names may be in lower case; reading back gives the
    // full "RED".
    DWOCOL("PUT", "Li", 0, colour);
    // Emptied before the read, because the same string carries values both in and out.
    colour.clear();
    DWOCOL("GET", "LINE", 0, colour);
    EXPECT_EQ(colour, "RED");
    // Edge number 0 puts all ten edge colours.
    colour = "BLUE";
    DWOCOL("PUT", "POLYGON-EDGE", 0, colour);
    for (std::int32_t edge = 1; edge <= 10; ++edge) {
        colour.clear();
        DWOCOL("GET", "POLYGON-EDGE", edge, colour);
        EXPECT_EQ(colour, "BLUE") << edge;
    }
    // One past the ten edges, so the number is refused and named in the message.
    DWOCOL("GET", "POLYGON-EDGE", 11, colour);
    EXPECT_TRUE(Messages::Has("edge number: 11")) << Messages::Text();
    colour = "GREEN";
    // The colour is valid here and the object is not; the TEXT call below reverses this, so each
    // message has a single cause.
    DWOCOL("PUT", "SUNSHINE", 0, colour);
    EXPECT_TRUE(Messages::Has("DWOCOL called with illegal OBJECT: SUNSHINE")) << Messages::Text();
    colour = "CHARTREUSE-NOT";
    DWOCOL("PUT", "TEXT", 0, colour);
    EXPECT_TRUE(Messages::Has("DWOCOL called with illegal COLOUR: CHARTREUSE-NOT")) << Messages::Text();
    // The primitive map: lines take the element edge colour.
    colour = "MAGENTA";
    DWOCOL("PUT", "ELEMENT-EDGE", 0, colour);
    DWWCIN("LINE", "ELEMENT-EDGE");
    EXPECT_EQ(PrimitiveColour(1), ColourIndexOf("MAGENTA"));
    // Going back to DEFAULT gives lines their own colour again, which is the red put near the
    // start of this test.
    DWWCIN("LINE", "DEFAULT");
    EXPECT_EQ(PrimitiveColour(1), ColourIndexOf("RED"));
    DWWCIN("CIRCLE", "DEFAULT");
    EXPECT_TRUE(Messages::Has("DWWCIN called with illegal primitive: CIRCLE")) << Messages::Text();
}

// The number passed for a curve is its id, not its position: 9 finds the second entry, and the
// first keeps -1, the mark for a default colour.
TEST_F(DrawingTest, CurveColoursLiveInTheGraphRecord) {
    std::int32_t status = 0;
    DWNDIS("GRAPH", "SN", status);
    DWSDIS("GRAPH", "SN", status);
    ASSERT_EQ(status, 0);
    GraphRecord& record = GraphRecordOf(Module().selectedSlot);
    record.curveCount = 2;
    record.curves[0].curveId = 4;
    record.curves[1].curveId = 9;
    std::string colour = "GREEN";
    DWOCOL("PUT", "CURVE", 9, colour);
    EXPECT_EQ(record.curves[1].colour, ColourIndexOf("GREEN"));
    EXPECT_EQ(record.curves[0].colour, -1);
    DWOCOL("GET", "CURVE", 9, colour);
    EXPECT_EQ(colour, "GREEN");
    DWOCOL("GET", "DEFAULT", 4, colour);
    EXPECT_EQ(colour, "DEFAULT");
    // No curve has id 5, so the text left by the previous read must be replaced by an empty one.
    DWOCOL("GET", "CURVE", 5, colour);
    EXPECT_EQ(colour, "");
}

}  // namespace
}  // namespace kalbro::graphics::drawing
