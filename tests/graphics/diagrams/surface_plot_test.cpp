// The hidden-line grid surface: the transition table, whole lines over a flat surface, node codes
// against a ray-marching oracle, and undefined nodes on the base level.
#include <cmath>
#include <set>

#include "diagram_fixture.h"
#include "graphics/diagrams/surface_state.h"
#include "graphics/kernel/transformations.h"

namespace kalbro::graphics::diagrams {
namespace {

// Marks an undefined height. In the undefined node test the centre node holds it, and its point is
// expected on the base level instead of at this height.
constexpr float U = 1.0e30f;

TEST(Transitions, EachOptionDrawsOnlyItsSides) {
    // All 27 combinations of an option o with two point codes p and c are tried. The codes are
    // those March returns: 0 hidden, 1 seen from above, 2 seen from below.
    for (std::int32_t o = 0; o <= 2; ++o)
        for (std::int32_t p = 0; p <= 2; ++p)
            for (std::int32_t c = 0; c <= 2; ++c) {
                const std::int32_t v = Transition(o, p, c);
                // Option 1 must never give 2, and option 2 below must never give 1. Option 0 is
                // held only to the rule for equal codes.
                if (o == 1) {
                    EXPECT_TRUE(v == 0 || v == 1 || v == 3) << p << c;
                }
                if (o == 2) {
                    EXPECT_TRUE(v == 0 || v == 2 || v == 3) << p << c;
                }
                // With equal codes the result is 3 exactly when that side is wanted: o 0 with
                // codes 2 and 2 gives 3, o 1 with the same codes must not, and two hidden points
                // never do.
                if (p == c) {
                    const bool drawn = c != 0 && (o == 0 || o == c);
                    EXPECT_EQ(v == 3, drawn) << o << p << c;
                }
            }
}

// Searches the text of the recorded calls, so a bad number in any argument is found, whichever
// call carried it.
bool AllFinite() {
    for (const std::string& line : Recorder().Lines())
        if (line.find("nan") != std::string::npos || line.find("inf") != std::string::npos) return false;
    return true;
}

TEST_F(DiagramTest, AFlatSurfaceDrawsEveryLineWhole) {
    std::vector<float> z(5 * 4, 2.0f);
    // The codes are packed 16 to a word, so the 20 nodes need two words.
    std::vector<std::int32_t> w(2, 0);
    PLOMA3(z, 5, 4, 0.0f, 4.0f, 0.0f, 3.0f, w, 2);
    for (std::int32_t j = 1; j <= 4; ++j)
        for (std::int32_t i = 1; i <= 5; ++i) EXPECT_EQ(GSFGET(w, i, j), 1) << i << " " << j;
    // Each entry counts the points of one unbroken piece: four rows of five nodes come first, then
    // five columns of four.
    EXPECT_EQ(Pieces(Pens()), (std::vector<int>{5, 5, 5, 5, 4, 4, 4, 4, 4}));
    // All heights are 2, yet the height range must keep a width above zero.
    EXPECT_GT(Surface().zHigh, Surface().zLow);
    EXPECT_TRUE(Surface().surfacePresent);
    EXPECT_TRUE(AllFinite());
}

// The code of a point by marching along its ray in small steps over the bilinear surface, with
// the marks set beyond a margin.
std::int32_t March(const std::vector<float>& z, int n, float h, float x, float y, float zp, float margin) {
    const SurfaceState& s = Surface();
    // The eye is homogeneous with w first. With w 0 this is the fixed direction of a parallel
    // view; otherwise it is w times the vector from the point to the eye, so one formula serves
    // both views.
    const float rx = s.eye[1] - s.eye[0] * x, ry = s.eye[2] - s.eye[0] * y, rz = s.eye[3] - s.eye[0] * zp;
    const float rxy = std::hypot(rx, ry);
    bool above = false, below = false;
    // Starts half a cell away in the xy plane, so the surface right at the point does not count,
    // and advances by a hundredth of a cell. The ray must not be vertical, because rxy is a
    // divisor.
    for (float t = 0.5f * h / rxy;; t += 0.01f * h / rxy) {
        const float px = x + t * rx, py = y + t * ry, pz = zp + t * rz;
        const float gx = (px - s.x0) / h, gy = (py - s.y0) / h;
        if (gx < 0.0f || gy < 0.0f || gx > static_cast<float>(n - 1) || gy > static_cast<float>(n - 1)) break;
        // A ray that starts no higher than zHigh and gets above it is rising, so it cannot meet
        // the surface again.
        if (pz > s.zHigh) break;
        // The clamp keeps the far border in the last cell: with n 21, gx 20 gives i 19 and fx 1
        // instead of reading past the grid.
        const int i = std::min(static_cast<int>(gx), n - 2), j = std::min(static_cast<int>(gy), n - 2);
        const float fx = gx - static_cast<float>(i), fy = gy - static_cast<float>(j);
        const float a = z[j * n + i] + fx * (z[j * n + i + 1] - z[j * n + i]);
        const float b = z[(j + 1) * n + i] + fx * (z[(j + 1) * n + i + 1] - z[(j + 1) * n + i]);
        const float zs = a + fy * (b - a);
        // A ray over the surface marks above, a ray under it marks below. Heights within the
        // margin mark neither.
        if (zs < pz - margin) above = true;
        if (zs > pz + margin) below = true;
    }
    // Both marks mean that the ray went through the surface, so the point is hidden. A ray that
    // left no mark counts as seen from above.
    if (above && below) return 0;
    return below && !above ? 2 : 1;
}

// The oracle's code, or -1 when a grazing ray makes it depend on the margin.
std::int32_t Oracle(const std::vector<float>& z, int n, float h, float x, float y, float zp) {
    const float t = Surface().tolerance;
    // A ray that dips 10 tolerances under the surface and comes out again is hidden for the narrow
    // margin but not for the wide one, so the answer is -1.
    const std::int32_t tight = March(z, n, h, x, y, zp, 0.5f * t), wide = March(z, n, h, x, y, zp, 50.0f * t);
    return tight == wide ? tight : -1;
}

TEST_F(DiagramTest, NodeCodesOfABumpAgreeWithARayMarch) {
    constexpr int n = 21;
    const float h = 4.0f / static_cast<float>(n - 1);
    std::vector<float> z(n * n);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const float x = -2.0f + h * static_cast<float>(i), y = -2.0f + h * static_cast<float>(j);
            z[j * n + i] = std::exp(-(x * x + y * y));
        }
    VUAND(20.0f, 8.0f, 0.0f);  // low, from the side
    std::vector<std::int32_t> w((n * n + 15) / 16, 0);
    PLOMA3(z, n, n, -2.0f, 2.0f, -2.0f, 2.0f, w, static_cast<std::int32_t>(w.size()));
    int compared = 0, hidden = 0;
    for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= n; ++i) {
            const float x = -2.0f + h * static_cast<float>(i - 1), y = -2.0f + h * static_cast<float>(j - 1);
            const std::int32_t expected = Oracle(z, n, h, x, y, z[(j - 1) * n + (i - 1)]);
            // Grazing nodes are skipped; the counts after the loop make sure that enough nodes,
            // hidden ones among them, were really compared.
            if (expected < 0) continue;
            ++compared;
            hidden += expected == 0 ? 1 : 0;
            EXPECT_EQ(GSFGET(w, i, j), expected) << i << " " << j;
        }
    EXPECT_GT(compared, n * n / 2);
    EXPECT_GT(hidden, 10);
    EXPECT_TRUE(AllFinite());
    // Lines that pass behind the bump are cut: more pieces than rows and columns.
    EXPECT_GT(Pieces(Pens()).size(), static_cast<std::size_t>(2 * n));

    // Row segments from a node seen to a hidden one: the pen's cut point lies within 1/1024 of the
    // segment from the transition of the point test (a fine scan), and inside the band where the
    // oracle's answer changes from seen to hidden (the ray grazes the bump there).
    kernel::BGNTRN();
    // GSFSEG is called directly here with model coordinates, so the surface transformation has to
    // be in force until ENDTRN.
    kernel::MODTRN(0);
    kernel::COMP(Surface().transformation);
    int cutsCompared = 0;
    for (int j = 1; j <= n && cutsCompared < 6; ++j)
        for (int i = 1; i < n && cutsCompared < 6; ++i) {
            if (GSFGET(w, i, j) != 1 || GSFGET(w, i + 1, j) != 0) continue;
            const float x0 = -2.0f + h * static_cast<float>(i - 1), y = -2.0f + h * static_cast<float>(j - 1);
            const float z0 = z[(j - 1) * n + (i - 1)], z1 = z[(j - 1) * n + i];
            constexpr int steps = 4096;
            // A value of -1 means not found yet.
            float scanned = -1.0f, seen = -1.0f, hiddenAt = -1.0f;
            for (int k = 0; k <= steps; ++k) {
                const float t = static_cast<float>(k) / steps;
                // The code changed somewhere between the previous step and this one, so the middle
                // of that step is taken: a change first noticed at k 1024 gives 0.25 less 1/8192.
                if (scanned < 0.0f && GSFVIS(z, x0 + t * h, y, z0 + t * (z1 - z0)) != 1) scanned = t - 0.5f / steps;
                // The oracle marches twice per point, so it is asked only at every 16th step and
                // no more once a hidden point is found. That leaves seen at the last seen sample
                // before it; undecided samples change neither value.
                if (k % 16 != 0 || hiddenAt >= 0.0f) continue;
                const std::int32_t code = Oracle(z, n, h, x0 + t * h, y, z0 + t * (z1 - z0));
                if (code == 1) seen = t;
                if (code == 0) hiddenAt = t;
            }
            if (scanned < 0.0f || seen < 0.0f || hiddenAt < 0.0f) continue;
            Recorder().calls.clear();
            // The call with 0 places the start of the segment and the call with 1 runs to its end.
            // The recorder was cleared, so the pens belong to this segment alone.
            GSFSEG(z, w, x0, y, z0, i, j, 0);
            GSFSEG(z, w, x0 + h, y, z1, i + 1, j, 1);
            const std::vector<Pen> pens = Pens();
            // The start and the cut only: the hidden end must not leave a point.
            ASSERT_EQ(pens.size(), 2u) << i << " " << j;
            kernel::Point4 a{}, b{};
            kernel::GTRPNT(kernel::Point4{x0, y, z0, 1.0f}, Surface().transformation, a);
            kernel::GTRPNT(kernel::Point4{x0 + h, y, z1, 1.0f}, Surface().transformation, b);
            const float ax = a[0] / a[3], ay = a[1] / a[3], bx = b[0] / b[3], by = b[1] / b[3];
            // The fraction of the cut along the projected segment. The view is parallel
            // (perspective 0), so it equals the fraction along the segment in model space and can
            // be compared with the scan.
            const float t = ((pens[1].x - ax) * (bx - ax) + (pens[1].y - ay) * (by - ay)) /
                            ((bx - ax) * (bx - ax) + (by - ay) * (by - ay));
            // The allowance for the cut plus one scan step, about 0.00122 of the segment.
            const float within = 1.0f / 1024.0f + 1.0f / steps;
            EXPECT_NEAR(t, scanned, within) << i << " " << j;
            EXPECT_GE(t, seen - within) << i << " " << j;
            EXPECT_LE(t, hiddenAt + within) << i << " " << j;
            ++cutsCompared;
        }
    kernel::ENDTRN();
    EXPECT_GT(cutsCompared, 3);
}

TEST_F(DiagramTest, UndefinedNodesLieOnTheBaseLevel) {
    // The centre node is undefined and the lowest defined height is 1, which becomes the base
    // level.
    std::vector<float> z = {1.0f, 2.0f, 2.0f, 2.0f, U, 2.0f, 2.0f, 2.0f, 2.0f};
    std::vector<std::int32_t> w(1, 0);
    PLOMA3(z, 3, 3, 0.0f, 2.0f, 0.0f, 2.0f, w, 1);
    EXPECT_EQ(Surface().baseLevel, 1.0f);
    // The recorded points of the floor under the undefined node and of the edge down to it.
    std::set<std::pair<long, long>> recorded;
    // Rounded to 1/10000 so that points reached by different arithmetic can be looked up as equal.
    for (const Pen& p : Pens()) recorded.insert({std::lround(p.x * 1e4f), std::lround(p.y * 1e4f)});
    for (const kernel::Point4 model :
         {kernel::Point4{1.0f, 1.0f, 1.0f, 1.0f}, kernel::Point4{0.0f, 1.0f, 1.0f, 1.0f}}) {
        kernel::Point4 r{};
        kernel::GTRPNT(model, Surface().transformation, r);
        EXPECT_EQ(recorded.count({std::lround(r[0] / r[3] * 1e4f), std::lround(r[1] / r[3] * 1e4f)}), 1u)
            << model[0] << " " << model[1];
    }
    EXPECT_TRUE(AllFinite());
}

TEST_F(DiagramTest, SevereSurfaceReportsEndTheProgram) {
    struct Case {
        const char* what;
        void (*call)();
        const char* report;
    };
    // The calls are plain function pointers, so the lambdas capture nothing and build their own
    // arrays.
    const Case cases[] = {
        {"equal x",
         [] {
             std::vector<float> z(4, 1.0f);
             std::vector<std::int32_t> w(1, 0);
             PLOMA3(z, 2, 2, 1.0f, 1.0f, 0.0f, 1.0f, w, 1);
         },
         "**ZOPL ERROR        11"},
        {"small work array",
         [] {
             std::vector<float> z(400, 1.0f);
             std::vector<std::int32_t> w(1, 0);
             // 400 nodes need 25 words and only one is given.
             PLOMA3(z, 20, 20, 0.0f, 1.0f, 0.0f, 1.0f, w, 1);
         },
         "**ZOPL ERROR        71"},
        {"grid over 1000",
         [] {
             std::vector<float> z(4, 1.0f);
             std::vector<std::int32_t> w(1, 0);
             // The work array is too small for this grid as well, so report 11 instead of 71 shows
             // that the grid limit is checked first.
             PLOMA3(z, 1001, 2, 0.0f, 1.0f, 0.0f, 1.0f, w, 1);
         },
         "**ZOPL ERROR        11"},
    };
    for (const Case& c : cases) {
        const auto end = testing_support::RunToProgramEnd(c.call);
        EXPECT_EQ(end.exit_code, 1) << c.what;
        EXPECT_EQ(Count(end.stdout_text, c.report), 1) << c.what << "\n" << end.stdout_text;
    }
}

}  // namespace
}  // namespace kalbro::graphics::diagrams
