// View changes of the selected display, read back through the kernel: the view along a direction,
// pan and zoom, the view centre's frame and the character size.
#include <array>
#include <cmath>

#include "graphics/drawing/session_fixture.h"
#include "graphics/kernel/routines.h"

namespace kalbro::graphics::drawing::testing {
namespace {

using ViewChanges = SessionTest;

// Takes a model point through the kernel's present view to window coordinates. The callers
// subtract the image of the origin, so the position of the window drops out and the direction on
// the screen remains.
std::array<float, 3> WindowOf(float x, float y, float z) {
    std::array<float, 3> w{};
    kernel::USRWIN(x, y, z, w[0], w[1], w[2]);
    return w;
}

TEST_F(ViewChanges, TheAnglesOfAViewDirection) {
    struct Case {
        std::array<float, 3> d;
        float azimuth, elevation;
    };
    // Elevation has the opposite sign to z, so (1, 0, 1) gives -45. Looking along -y gives an
    // azimuth of 360 and not 0, and a zero vector gives two zeros.
    const Case cases[] = {
        {{0, 0, 1}, 0, -90}, {{1, 0, 0}, 90, 0}, {{0, -1, 0}, 360, 0},
        {{0, 1, 0}, 180, 0}, {{0, 0, 0}, 0, 0},  {{1, 0, 1}, 90, -45},
    };
    for (const Case& c : cases) {
        // Starting at -1, which is no expected angle, makes an output that was never set fail the
        // comparison.
        float a = -1, e = -1;
        ViewDirectionAngles(c.d[0], c.d[1], c.d[2], a, e);
        EXPECT_NEAR(a, c.azimuth, 1e-4) << c.d[0] << " " << c.d[1] << " " << c.d[2];
        EXPECT_NEAR(e, c.elevation, 1e-4) << c.d[0] << " " << c.d[1] << " " << c.d[2];
    }
}

TEST_F(ViewChanges, TheViewDirectionPointsOutOfTheScreen) {
    Start();
    std::int32_t st = 0;
    DWNDIS("3D", "MODEL", st);
    DWSDIS("3D", "MODEL", st);
    for (const auto& d : {std::array<float, 3>{0, 0, 1}, std::array<float, 3>{1, 0, 0}, std::array<float, 3>{0, -1, 0},
                          std::array<float, 3>{0.6F, -1.0F, 0.5F}}) {
        DWSPOS(2, d[0], d[1], d[2]);
        // The direction is scaled to unit length, so its end must lie exactly one unit from the
        // origin in depth. For (0.6, -1, 0.5) the divisor is about 1.27.
        const float length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        const auto o = WindowOf(0, 0, 0);
        const auto p = WindowOf(d[0] / length, d[1] / length, d[2] / length);
        EXPECT_NEAR(p[0] - o[0], 0.0F, 1e-5) << d[0] << " " << d[1] << " " << d[2];
        EXPECT_NEAR(p[1] - o[1], 0.0F, 1e-5);
        // The step along the direction changes depth by one and nothing else; the absolute value
        // leaves the sign of the depth open.
        EXPECT_NEAR(std::fabs(p[2] - o[2]), 1.0F, 1e-5);
        // Up on the screen is the model's z (for a direction that is not z itself).
        if (d[0] != 0 || d[1] != 0) {
            // Along z itself this point would fall on the origin's image, and the test for a
            // positive height could not hold.
            const auto up = WindowOf(0, 0, 1);
            EXPECT_GT(up[1] - o[1], 0.0F);
            EXPECT_NEAR(up[0] - o[0], 0.0F, 1e-5);
        }
    }
}

TEST_F(ViewChanges, APanMovesTheWindowThatTheKernelShows) {
    Start();
    std::int32_t st = 0;
    DWNDIS("2D", "PLAN", st);
    DWSWIN("2D", "PLAN", std::array<float, 6>{0, 10, 0, 10, -1, 1}, st);
    DWSDIS("2D", "PLAN", st);
    std::array<float, 6> before{};
    DWWIND("GETtemp", before);
    DWWPAN(0.2F, 0.3F, 0.4F, 0.3F);
    std::array<float, 6> after{};
    DWWIND("GETtemp", after);
    // Window units for one unit of page width. The pan goes from x 0.2 to 0.4 at the same y, so
    // both x limits fall by 0.2 of this, the width stays, and the lower y limit does not move.
    const float perNdc = (before[1] - before[0]) / (Module().marginX * 1.0F);
    EXPECT_NEAR(after[0] - before[0], -0.2F * perNdc, 1e-3);
    EXPECT_NEAR(after[1] - before[1], -0.2F * perNdc, 1e-3);
    EXPECT_NEAR(after[2], before[2], 1e-4);
    // Selected again, the kernel draws through the moved window.
    DWSDIS("2D", "PLAN", st);
    std::array<float, 6> kernelWindow{};
    kernel::DATWIN(kernelWindow);
    EXPECT_NEAR(kernelWindow[0], after[0], 1e-4);
    EXPECT_NEAR(kernelWindow[1], after[1], 1e-4);
}

TEST_F(ViewChanges, ZoomPointsTooCloseChangeNothing) {
    Start();
    std::int32_t st = 0;
    DWNDIS("2D", "PLAN", st);
    DWSDIS("2D", "PLAN", st);
    std::array<float, 6> before{};
    DWWIND("GETtemp", before);
    Messages::Clear();
    // The points are 0.0005 apart in x but 0.3 in y: one axis that is too short is enough for the
    // refusal.
    DWWZOM(1, 0.3F, 0.3F, 0.3005F, 0.6F);
    EXPECT_TRUE(Said("Zoom points are too close to each other.")) << Text();
    std::array<float, 6> after{};
    DWWIND("GETtemp", after);
    // Compared exactly, because a refused zoom must not even recompute the window.
    EXPECT_EQ(after, before);
    // A real rectangle of a quarter of the page shows a window half as wide.
    DWWZOM(1, 0.25F, 0.25F, 0.75F, 0.75F);
    DWWIND("GETtemp", after);
    EXPECT_NEAR(after[1] - after[0], 0.5F * (before[1] - before[0]), 0.02F * (before[1] - before[0]));
    Messages::Clear();
    DWWZOM(3, 0.25F, 0.25F, 0.75F, 0.75F);
    EXPECT_TRUE(Said("Unrecognized zoom option : 3")) << Text();
}

TEST_F(ViewChanges, TheFrameOfFewPointsIsTheWindow) {
    Start();
    std::int32_t st = 0;
    DWNDIS("3D", "MODEL", st);
    DWSWIN("3D", "MODEL", std::array<float, 6>{-2, 2, -2, 2, -2, 2}, st);
    DWBDRW(st);
    DWBDIS("3D", "MODEL", st);
    std::array<float, 2> x{0.0F, 1.0F}, y{0.0F, 1.0F}, z{0.0F, 1.0F};
    // The second argument is a variable since its use depends on the option: the number of points
    // for ADD, an answer from FRAME.
    std::int32_t n = 2;
    DWWCTR("ADD", n, x, y, z);
    std::array<float, 2> fx{}, fy{}, fz{};
    std::int32_t flag = 0;
    DWWCTR("FRAME", flag, fx, fy, fz);
    EXPECT_EQ(flag, 2);
    const auto& w = Module().currentWindow;
    EXPECT_EQ((std::array<float, 6>{fx[0], fx[1], fy[0], fy[1], fz[0], fz[1]}), w);
    // A third point: the frame is the cube round all of them, fitted to the viewport.
    std::array<float, 1> x3{2.0F}, y3{0.0F}, z3{0.0F};
    n = 1;
    DWWCTR("ADD", n, x3, y3, z3);
    DWWCTR("FRAME", flag, fx, fy, fz);
    // The points have x values 0, 1 and 2, so the frame has to reach at least from 0 to 2; fitting
    // it to the viewport may widen it.
    EXPECT_LE(fx[0], 0.0F);
    EXPECT_GE(fx[1], 2.0F);
    DWEDIS(st);
    DWEDRW(st);
}

TEST_F(ViewChanges, ARelativeCharacterSizeKeepsTheDisplaysFactor) {
    Start();
    std::int32_t st = 0;
    DWNDIS("GRAPH", "CURVES", st);
    DWBDRW(st);
    DWBDIS("GRAPH", "CURVES", st);
    const float width = Module().characterWidth;
    const float height = Module().characterHeight;
    // With a width of zero the doubled size below would agree without proving anything.
    ASSERT_GT(width, 0.0F);
    // A lower-case letter is accepted. The relative size doubles the current width and height but
    // leaves the factor stored with the display at 1.
    DWSCHS("r", 2.0F);
    EXPECT_FLOAT_EQ(Module().characterWidth, 2.0F * width);
    EXPECT_FLOAT_EQ(Module().characterHeight, 2.0F * height);
    EXPECT_FLOAT_EQ(DisplayAt(kGraphType, 2).characterFactor, 1.0F);
    DWSCHS("ABSOLUTE", 3.0F);
    // The absolute factor counts from the display's original size: three times the width and not
    // three times the doubled one, which would be six. This factor is stored.
    EXPECT_FLOAT_EQ(Module().characterWidth, 3.0F * width);
    EXPECT_FLOAT_EQ(DisplayAt(kGraphType, 2).characterFactor, 3.0F);
    Messages::Clear();
    DWSCHS("Q", 2.0F);
    EXPECT_TRUE(Said("DWSCHS called with illegal OPTION: Q and factor: 2.0")) << Text();
    DWEDIS(st);
    DWEDRW(st);
}

}  // namespace
}  // namespace kalbro::graphics::drawing::testing
