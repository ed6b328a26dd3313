#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "application/display/graphics_entries.h"
#include "common/program_end.h"
#include "drawing_fixture.h"
#include "graphics/drawing/depth_store.h"
#include "graphics/drawing/element_drawing.h"
#include "graphics/drawing/graphs.h"
#include "graphics/kernel/routines.h"

namespace kalbro::graphics::drawing {
namespace {

TEST(StripPositions, EndFractionsAndContinuity) {
    struct Case {
        float length;
        float radius;
        float fraction;
    };
    const Case cases[] = {{3.0F, 1.0F, 0.45F},
                          {1.0F, 1.0F, 0.45F},
                          {4.0F, 1.0F, 0.7F - 4.0F / 12.0F},
                          {6.0F, 1.0F, 0.2F},
                          {60.0F, 2.0F, 0.2F}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(DWLSTR(1, c.length, c.radius), c.fraction) << c.length;
        EXPECT_FLOAT_EQ(DWLSTR(2, 0.0F), 0.0F);
        EXPECT_FLOAT_EQ(DWLSTR(2, 1.0F), c.length);
        // No jump where the three laws meet.
        for (float t : {0.45F, 0.55F}) {
            EXPECT_NEAR(DWLSTR(2, t - 1e-4F), DWLSTR(2, t + 1e-4F), 2e-3F * c.length) << c.length << " at " << t;
        }
        EXPECT_NEAR(DWLSTR(2, 0.45F), c.fraction * c.length, 1e-4F * c.length);
        EXPECT_NEAR(DWLSTR(2, 0.55F), (1.0F - c.fraction) * c.length, 1e-4F * c.length);
    }
    // A stubby member has equal strips.
    DWLSTR(1, 2.0F, 1.0F);
    for (int k = 0; k <= 10; ++k)
        EXPECT_NEAR(DWLSTR(2, static_cast<float>(k) / 10.0F), 0.2F * static_cast<float>(k), 1e-5F);
}

TEST(PickNames, NumbersRoundTripThroughTheirNameWords) {
    constexpr std::int64_t kBase = 3999;
    for (std::int32_t number : {0, 1, 3998, 3999, 4000, 123456, 15000000}) {
        // One word carries number + 1; two words and three words carry it in base 3999 offset by 4000.
        const std::array<std::int32_t, 1> one{number + 1};
        EXPECT_EQ(DecodePickName(101, one, 1), number);
        const std::int64_t shifted = number + 4000;
        const std::array<std::int32_t, 2> two{static_cast<std::int32_t>(shifted / kBase),
                                              static_cast<std::int32_t>(shifted % kBase)};
        EXPECT_EQ(DecodePickName(101, two, 2), number);
        const std::array<std::int32_t, 3> three{static_cast<std::int32_t>(shifted / (kBase * kBase)),
                                                static_cast<std::int32_t>((shifted / kBase) % kBase),
                                                static_cast<std::int32_t>(shifted % kBase)};
        EXPECT_EQ(DecodePickName(101, three, 3), number);
    }
    const std::array<std::int32_t, 2> other{77, 5};
    EXPECT_EQ(DecodePickName(3, other, 2), 77);
    EXPECT_EQ(DecodePickName(0, other, 2), 0);
    EXPECT_EQ(DecodePickName(101, other, 0), 0);
}

// The program hands the drawing module's own label-alignment switch to the definitions: 0 and 1
// set it, any other value leaves it.
TEST(LabelAlignment, TheEntryTheProgramHandsOnSetsTheDrawingModulesSwitch) {
    application::UpperFolderEntries entries;
    application::FillGraphicsEntries(entries);
    ASSERT_NE(entries.DWLALG, nullptr);
    for (const auto& [given, kept] : {std::pair{1, 1}, {5, 1}, {0, 0}, {-1, 0}, {1, 1}}) {
        entries.DWLALG(given);
        EXPECT_EQ(LabelAlignment(), kept) << given;
    }
    entries.DWLALG(0);
}

TEST(Members, ZeroRadiusOrLengthDrawsNothing) {
    const std::array<float, 3> a{0, 0, 0}, b{1, 0, 0}, up{0, 0, 1};
    std::int32_t status = 0;
    DWDTUB(7, a, b, up, 0.0F, status);
    EXPECT_EQ(status, -3);
    DWDCON(7, a, b, up, 1.0F, -1.0F, status);
    EXPECT_EQ(status, -3);
    DWDTUB(7, a, a, up, 1.0F, status);
    EXPECT_EQ(status, -2);
}

}  // namespace
}  // namespace kalbro::graphics::drawing

namespace kalbro::graphics::drawing {
namespace {

class ElementDrawing : public DrawingTest {
protected:
    // Polygon records in the hidden display's store.
    static int StoredPolygons() {
        const DepthStore& store = Module().hiddenPick.store;
        int n = 0;
        for (std::int32_t i = 0; i < store.count; ++i) {
            const auto word = static_cast<std::int32_t>(
                store.words[static_cast<std::size_t>(store.addresses[static_cast<std::size_t>(i)])]);
            if (word % 100 == 1) ++n;
        }
        return n;
    }
    static std::array<float, 4> Extent(const std::vector<std::string>& strokes) {
        std::array<float, 4> box{1e30F, -1e30F, 1e30F, -1e30F};
        for (const std::string& s : strokes) {
            std::istringstream in(s);
            std::string verb;
            float x = 0, y = 0;
            in >> verb >> x >> y;
            box = {std::min(box[0], x), std::max(box[1], x), std::min(box[2], y), std::max(box[3], y)};
        }
        return box;
    }
};

TEST_F(ElementDrawing, ShrinkDrawsEachSideAtItsFactorRoundTheCentroid) {
    Begin("3D");
    // A 4-node shell, 4 x 2 about (5, 5, 5).
    const std::vector<float> quad{3, 4, 5, 7, 4, 5, 7, 6, 5, 3, 6, 5};
    std::int32_t status = -9;
    DWDELE(11, 0, {}, quad, 24, status);
    ASSERT_EQ(status, 0);
    const std::array<float, 4> full = Extent(Strokes());
    Recorder().calls.clear();
    float half = 0.5F;
    DWOSRK("P", half);
    DWDELE(11, 0, {}, quad, 24, status);
    const std::array<float, 4> shrunk = Extent(Strokes());
    End();
    const float cx = (full[0] + full[1]) / 2, cy = (full[2] + full[3]) / 2;
    EXPECT_NEAR((shrunk[0] + shrunk[1]) / 2, cx, 1e-4F);
    EXPECT_NEAR((shrunk[2] + shrunk[3]) / 2, cy, 1e-4F);
    EXPECT_NEAR(shrunk[1] - shrunk[0], 0.5F * (full[1] - full[0]), 1e-4F);
    EXPECT_NEAR(shrunk[3] - shrunk[2], 0.5F * (full[3] - full[2]), 1e-4F);
    EXPECT_GT(full[1] - full[0], 0.0F);
}

TEST_F(ElementDrawing, NodeLabelsFollowTheLabelFactorNotTheShrink) {
    Begin("3D");
    const std::vector<float> quad{3, 4, 5, 7, 4, 5, 7, 6, 5, 3, 6, 5};
    std::int32_t status = -9;
    DWDELE(12, 0, {}, quad, 24, status);
    ASSERT_FALSE(Strokes().empty());
    const std::string corner = Strokes().front();  // node 1 at full size
    struct Case {
        float labelFactor;
        bool atCorner;
    };
    for (const Case& c : {Case{1.0F, true}, Case{0.5F, false}}) {
        Recorder().calls.clear();
        float half = 0.5F;
        DWOSRK("P", half);
        float factor = c.labelFactor;
        DWOSLP("P", factor);
        const std::array<std::string_view, 1> label{"N1"};
        DWSETX(12, 1, 1, label);
        DWDELE(12, 0, {}, quad, 24, status);
        // The labels are drawn once the model is drawn.
        DrawKeptLabels();
        const std::vector<std::string> strokes = Strokes();
        EXPECT_EQ(std::count(strokes.begin(), strokes.end(), corner), c.atCorner ? 1 : 0) << c.labelFactor;
        // The labels are used up by the drawing.
        EXPECT_EQ(Module().labels.identity, 0);
    }
    End();
}

// Ranked labels are placed by rank, the largest first, each clear of those placed before it:
// three labels at the centre of the same element. On a small face only the largest finds room: it
// is drawn where it stands, as it is alone, and the others are counted as left out. On a large
// face the others are moved beside it and none is left out. Labels without rank stay where they
// are, one over the other.
TEST_F(ElementDrawing, RankedLabelsArePlacedClearOfEachOtherTheLargestFirst) {
    struct Label {
        const char* text;
        float rank;
    };
    const std::vector<Label> crowd{{"1.00E+01", 1.0F}, {"5.00E+05", 5.0F}, {"3.00E+03", 3.0F}};
    bool begun = false;
    // The label strokes of the elements (one quad, ranked labels at its centre) and the count left
    // out; the labels are drawn after the model.
    const auto draw = [&](const std::vector<float>& quad, const std::vector<Label>& labels, bool ranked,
                          std::int32_t& leftOut) {
        std::int32_t status = 0;
        if (!begun) {
            Begin("3D");
            begun = true;
        } else {
            DWBDIS("3D", "TEST", status);
            EXPECT_EQ(status, 0);
        }
        for (const Label& l : labels) {
            const std::array<std::string_view, 1> text{l.text};
            DWSETX(30, 0, 1, text);
            if (ranked) DWSETR(30, 0, l.rank);
            DWDELE(30, 0, {}, quad, 24, status);
            EXPECT_EQ(status, 0);
        }
        Recorder().calls.clear();
        DWDLAB(leftOut);
        std::vector<std::string> strokes = Strokes();
        DWEDIS(status);
        std::sort(strokes.begin(), strokes.end());
        return strokes;
    };
    const std::vector<float> small{4.8F, 4.8F, 5, 5.2F, 4.8F, 5, 5.2F, 5.2F, 5, 4.8F, 5.2F, 5};
    const std::vector<float> large{1, 1, 5, 9, 1, 5, 9, 9, 5, 1, 9, 5};
    std::int32_t leftOut = -1, alone = -1;
    const std::vector<std::string> largest = draw(small, {crowd[1]}, true, alone);
    EXPECT_EQ(alone, 0);
    ASSERT_FALSE(largest.empty());
    EXPECT_EQ(draw(small, crowd, true, leftOut), largest);
    EXPECT_EQ(leftOut, 2);
    EXPECT_NE(draw(small, {crowd[0]}, true, alone), largest);

    const std::vector<std::string> spread = draw(large, crowd, true, leftOut);
    EXPECT_EQ(leftOut, 0);
    const std::vector<std::string> first = draw(large, {crowd[1]}, true, alone);
    EXPECT_TRUE(std::includes(spread.begin(), spread.end(), first.begin(), first.end()));
    EXPECT_GT(spread.size(), first.size());

    // Without ranks nothing is moved or left out: the three texts start at the same point.
    const std::vector<std::string> stacked = draw(small, crowd, false, leftOut);
    EXPECT_EQ(leftOut, 0);
    EXPECT_GT(stacked.size(), largest.size());
    std::int32_t status = 0;
    DWEDRW(status);
}

TEST_F(ElementDrawing, AThinWalledMemberIsDrawnPieceByPiece) {
    Begin("3D");
    std::int32_t on = 0;
    DWSHID("ON", 1.0F, on);
    ASSERT_EQ(on, 0);
    const std::array<float, 3> a{2, 5, 5}, b{8, 5, 5}, up{2, 5, 9}, ref{0, 0, 1};
    // An angle section: two walls of 1 from the heel.
    const std::vector<float> starts{0, 0, 0, 0}, ends{1, 0, 0, 1}, thick{0.1F, 0.1F};
    std::int32_t status = -9;
    DWDTWS(3, a, b, up, ref, 2, starts, ends, thick, status);
    EXPECT_EQ(status, 0);
    // Length 6 over the longest wall 1: 2 x round(6) = 12 pieces a wall.
    EXPECT_EQ(StoredPolygons(), 24);
    const std::vector<float> none{0.0F, -1.0F};
    DWDTWS(3, a, b, up, ref, 2, starts, ends, none, status);
    EXPECT_EQ(status, -3);
    DWDTWS(3, a, a, up, ref, 2, starts, ends, thick, status);
    EXPECT_EQ(status, -2);
    DWBHID();
    std::int32_t off = 0;
    DWSHID("OFF", 1.0F, off);
    End();
}

TEST_F(ElementDrawing, HiddenDisplayDrawsTheSidesThatFaceTheEye) {
    Begin("3D");
    std::int32_t status = -9;
    DWSHID("ON", 1.0F, status);
    ASSERT_EQ(status, 0);
    // A unit cube turned so that its diagonal points up the z axis: three faces look up.
    const float s2 = std::sqrt(2.0F), s3 = std::sqrt(3.0F), s6 = std::sqrt(6.0F);
    auto turn = [&](float x, float y, float z) {
        return std::array<float, 3>{5 + (x - y) / s2, 5 + (x + y - 2 * z) / s6, 4 + (x + y + z) / s3};
    };
    const float corners[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                 {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    std::vector<float> hex;
    for (const auto& c : corners)
        for (float v : turn(c[0], c[1], c[2])) hex.push_back(v);
    DWDELE(21, 0, {}, hex, 21, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(StoredPolygons(), 3);

    // A flat 8-node side with its mid-side nodes on the edges is one quadrilateral; bent, strips.
    struct Case {
        float bend;
        bool one;
    };
    for (const Case& c : {Case{0.0F, true}, Case{0.4F, false}}) {
        FreeStore();
        const std::vector<float> quad8{2, 2, 5, 5, 2, 5 + c.bend, 8, 2, 5, 8, 5, 5,
                                       8, 8, 5, 5, 8, 5 + c.bend, 2, 8, 5, 2, 5, 5};
        DWDELE(28, 0, {}, quad8, 28, status);
        EXPECT_EQ(status, 0);
        if (c.one)
            EXPECT_EQ(StoredPolygons(), 1);
        else
            EXPECT_GT(StoredPolygons(), 1);
    }
    DWBHID();
    DWSHID("OFF", 1.0F, status);
    End();
}

// The object at a picked point is the one the pick picture holds there; a point off the model
// hits nothing. A picture drawn with the hidden display has no pick picture: its pick answers
// nothing, with the warning once in the program run.
TEST_F(ElementDrawing, AnObjectIsPickedAtAPointOfThePickPicture) {
    Recorder().keptLength = -1;  // the kernel keeps the pictures
    Begin("3D");
    std::int32_t status = -9;
    DWSPCK("ON", status);
    ASSERT_EQ(status, 0);
    const std::vector<float> quad{3, 4, 5, 7, 4, 5, 7, 6, 5, 3, 6, 5};
    DWDELE(42, 0, {}, quad, 24, status);
    float wx = 0, wy = 0, wz = 0, nx = 0, ny = 0, nz = 0;
    kernel::USRWIN(5.0F, 5.0F, 5.0F, wx, wy, wz);
    kernel::WINNDC(wx, wy, wz, nx, ny, nz);
    DWBPCK();
    End();
    std::int32_t count = -1, identity = -1;
    DWPKAT(nx, ny, 0, count, identity);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(identity, 42);
    DWPKAT(0.01F, 0.01F, 0, count, identity);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(identity, 0);

    const std::string warning = "cannot be used when hidden display is enabled.";
    DWBDRW(status);
    DWBDIS("3D", "TEST", status);
    DWSHID("ON", 1.0F, status);
    DWDELE(42, 0, {}, quad, 24, status);
    DWBHID();
    End();
    Messages::Clear();
    for (int pick = 0; pick < 2; ++pick) {
        DWPKAT(nx, ny, 0, count, identity);
        EXPECT_EQ(count, 0);
    }
    const std::string said = Messages::Text();
    const std::size_t first = said.find(warning);
    EXPECT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find(warning, first + 1), std::string::npos) << said;
}

TEST_F(ElementDrawing, OutsideA3DDisplayNothingIsDrawn) {
    Begin("2D");
    const std::vector<float> quad{3, 4, 5, 7, 4, 5, 7, 6, 5, 3, 6, 5};
    std::int32_t status = 0;
    DWDELE(11, 0, {}, quad, 24, status);
    EXPECT_EQ(status, -2);
    // Too few coordinates for the type draw nothing.
    End();
    Begin("3D");
    DWDELE(11, 0, {}, std::span<const float>(quad).first(6), 24, status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(Strokes().empty());
    End();
}

}  // namespace
}  // namespace kalbro::graphics::drawing
