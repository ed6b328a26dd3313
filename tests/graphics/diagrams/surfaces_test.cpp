// The surface level: its entry and stack limit, the gridding of irregular and scattered data with
// its guards, and the view that fits the data box into the plot box.
#include <cmath>

#include "diagram_fixture.h"
#include "graphics/diagrams/surface_state.h"
#include "graphics/kernel/routine_table.h"
#include "graphics/kernel/transformations.h"

namespace kalbro::graphics::diagrams {
namespace {

using testing_support::RunToProgramEnd;

// Marks a missing height in the input, and is expected in output nodes that get no value.
constexpr float U = 1.0e30f;

// Linear along x and along y, with a product term. Interpolation within a cell reproduces it
// exactly, and so does extending a border cell outwards, so only rounding error remains.
float Bilinear(float x, float y) { return 1.5f + 2.0f * x - 0.75f * y + 0.5f * x * y; }

TEST(SurfaceNumbers, EveryNumberNamesItsRoutine) {
    const std::pair<std::int32_t, const char*> rows[] = {
        {kM3TRN, "M3TRN"},   {kVUANG, "VUANG"},   {kVUAND, "VUAND"},   {kVUSCA, "VUSCA"},   {kPTSMAT, "PTSMAT"},
        {kIRRMAT, "IRRMAT"}, {kBLACIR, "BLACIR"}, {kBLAARC, "BLAARC"}, {kDEFPIE, "DEFPIE"}, {kPIEDEF, "PIEDEF"},
        {kPIESET, "PIESET"}, {kHACSEG, "HACSEG"}, {kFILSEG, "FILSEG"}, {kPLARRW, "PLARRW"}, {kM3LIN, "M3LIN"},
        {kAXIS3, "AXIS3"},   {kM3GRID, "M3GRID"}};
    for (const auto& [number, name] : rows) {
        std::string got(kernel::NameOfRoutine(number));
        // Strips the leading blanks of the stored name before comparing.
        got.erase(0, got.find_first_not_of(' '));
        EXPECT_EQ(got, name) << number;
    }
}

TEST_F(DiagramTest, IrregularGridsResampleBilinearFieldsExactly) {
    // The spacing is uneven on purpose, so a method that assumed equal steps would fail.
    const float x[4] = {0.0f, 0.3f, 1.1f, 2.0f}, y[3] = {-1.0f, 0.5f, 2.0f};
    float input[12];
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 4; ++i) input[j * 4 + i] = Bilinear(x[i], y[j]);
    // The output reaches beyond the input grid on every side.
    constexpr int nx = 7, ny = 9;
    float z[nx * ny];
    // Work space with one entry for each output column and row.
    std::int32_t k[nx + ny];
    IRRMAT(x, 4, y, 3, input, z, nx, ny, k, -0.5f, 2.5f, -1.5f, 2.5f);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const float xt = -0.5f + 0.5f * static_cast<float>(i), yt = -1.5f + 0.5f * static_cast<float>(j);
            // The tolerance grows with the value but keeps a floor of 2e-5 where the field is near
            // zero.
            EXPECT_NEAR(z[j * nx + i], Bilinear(xt, yt), 2e-5f * (1.0f + std::fabs(Bilinear(xt, yt)))) << i << " " << j;
        }
    // The surface level must be closed again on return.
    EXPECT_EQ(kernel::Entry().levels.depth, 0);
}

TEST_F(DiagramTest, BadGridsAreRefusedWithUndefinedValues) {
    struct Case {
        const char* what;
        std::vector<float> x;
        std::int32_t nx;
        float xmax;
    };
    // Each case breaks one condition on x, while the y grid stays valid.
    const Case cases[] = {
        {"one input point", {0.0f}, 2, 1.0f},
        {"repeated input value", {0.0f, 0.5f, 0.5f, 1.0f}, 2, 1.0f},
        {"one output column", {0.0f, 1.0f}, 1, 1.0f},
        {"empty output range", {0.0f, 1.0f}, 2, 0.0f},
    };
    for (const Case& c : cases) {
        const auto end = RunToProgramEnd([&] {
            const float y[2] = {0.0f, 1.0f};
            std::vector<float> input(c.x.size() * 2, 1.0f);
            // Filled with zeros first, so finding U proves that the refused call wrote every
            // output value.
            std::vector<float> z(static_cast<std::size_t>(std::max(c.nx, 1)) * 3, 0.0f);
            std::int32_t k[8];
            IRRMAT(c.x, static_cast<std::int32_t>(c.x.size()), y, 2, input, z, c.nx, 3, k, 0.0f, c.xmax, 0.0f, 1.0f);
            // The exit code carries the result out of the run: 5 for a value that is not U, 6 for
            // a level left open, 4 when both checks hold. Severity 2 returns to the caller, so
            // these lines are reached.
            for (float v : z)
                if (v != U) std::_Exit(5);
            std::_Exit(kernel::Entry().levels.depth == 0 ? 4 : 6);
        });
        EXPECT_EQ(end.exit_code, 4) << c.what;
        EXPECT_EQ(Count(end.stdout_text, "**ZOPL ERROR        11"), 1) << c.what;
        EXPECT_EQ(Count(end.stdout_text, "* SEVERITY           2"), 1) << c.what;
        EXPECT_EQ(Count(end.stdout_text, "* ROUTINE NO.      731"), 1) << c.what;
    }
    const auto scattered = RunToProgramEnd([] {
        const float x[1] = {0.5f}, y[1] = {0.5f}, z[1] = {1.0f};
        float m[4], w[4];
        // The x range is empty, from 1 to 1.
        PTSMAT(x, y, z, 1, m, 2, 2, w, 1.0f, 1.0f, 0.0f, 1.0f);
        for (float v : m)
            if (v != U) std::_Exit(5);
        std::_Exit(4);
    });
    EXPECT_EQ(scattered.exit_code, 4);
    EXPECT_EQ(Count(scattered.stdout_text, "* ROUTINE NO.      730"), 1);
}

TEST_F(DiagramTest, ScatteredPointsWeighByInverseDistance) {
    // The nodes lie at 0, 1, 2 and 3 both ways. The third point sits exactly on node (2, 2) but
    // its height is undefined, so it must be left out or it would dominate there.
    const float x[3] = {0.5f, 2.0f, 1.0f}, y[3] = {0.5f, 2.0f, 1.0f}, z[3] = {2.0f, 5.0f, U};
    float m[16], w[16];
    PTSMAT(x, y, z, 3, m, 4, 4, w, 0.0f, 3.0f, 0.0f, 3.0f);
    auto at = [&](int i, int j) { return m[(j - 1) * 4 + (i - 1)]; };
    EXPECT_FLOAT_EQ(at(1, 1), 2.0f);                                   // only the first point in reach
    // The weight is one over the squared distance: 1/0.5 = 2 for the first point and 1/2 = 0.5 for
    // the second, which gives 6.5/2.5 = 2.6.
    EXPECT_NEAR(at(2, 2), (2.0f * 2.0f + 0.5f * 5.0f) / 2.5f, 1e-5f);  // weights 2 and 0.5
    EXPECT_NEAR(at(3, 3), 5.0f, 1e-4f);                                // a point on the node dominates
    EXPECT_NEAR(at(4, 4), 5.0f, 1e-6f);
    // The nearest defined point is about 2.24 away here, while node (4, 4) still takes its value
    // from one about 1.41 away.
    EXPECT_EQ(at(4, 1), U);  // no point within reach
    EXPECT_EQ(at(1, 4), U);
}

TEST_F(DiagramTest, TheViewFitsTheDataBoxIntoThePlotBox) {
    DEFAX(-2.0f, 2.0f, 1.0f, 1);
    DEFAX(0.0f, 10.0f, 2.0f, 2);
    DEFAX(0.0f, 1.0f, 0.5f, 3);
    struct Case {
        float azimuth, elevation, p;
    };
    // A negative p skips VUAND, so the first case tests the default view. The last one puts the
    // eye 50 units from the centre.
    const Case cases[] = {{0.0f, 0.0f, -1.0f}, {30.0f, 20.0f, 0.0f}, {120.0f, 45.0f, 0.0f}, {30.0f, 20.0f, 0.02f}};
    for (const Case& c : cases) {
        if (c.p >= 0.0f) VUAND(c.azimuth, c.elevation, c.p);
        GSFVEW();
        const SurfaceState& s = Surface();
        float span = 0.0f;
        std::array<float, 3> low{1, 1, 1}, high{0, 0, 0};
        // The three bits of corner choose the low or high end of x, y and z: corner 5 is (2, 0,
        // 1).
        for (int corner = 0; corner < 8; ++corner) {
            const kernel::Point4 p{corner & 1 ? 2.0f : -2.0f, corner & 2 ? 10.0f : 0.0f, corner & 4 ? 1.0f : 0.0f,
                                   1.0f};
            kernel::Point4 r{};
            kernel::GTRPNT(p, s.transformation, r);
            for (std::size_t a = 0; a < 3; ++a) {
                const float v = r[a] / r[3];
                EXPECT_GE(v, 0.15f - 1e-5f) << c.azimuth << " " << a;
                EXPECT_LE(v, 0.85f + 1e-5f) << c.azimuth << " " << a;
                low[a] = std::min(low[a], v), high[a] = std::max(high[a], v);
            }
        }
        for (std::size_t a = 0; a < 3; ++a) span = std::max(span, high[a] - low[a]);
        // The largest of the three extents must fill the plot box from 0.15 to 0.85; staying
        // inside alone would also allow a view that is too small.
        EXPECT_NEAR(span, 0.7f, 1e-5f) << c.azimuth;
        if (c.p > 0.0f) {
            // The eye lies 1/p from the centre of the data box.
            const float ex = s.eye[1] / s.eye[0], ey = s.eye[2] / s.eye[0], ez = s.eye[3] / s.eye[0];
            // The centre of the data box is (0, 5, 0.5).
            EXPECT_NEAR(std::hypot(ex - 0.0f, ey - 5.0f, ez - 0.5f), 1.0f / c.p, 1e-2f / c.p);
            EXPECT_FALSE(s.parallel);
        } else {
            // With w 0 the eye is a direction, not a point, so it must not be divided by w.
            EXPECT_EQ(s.eye[0], 0.0f);
            EXPECT_TRUE(s.parallel);
        }
    }
}

TEST_F(DiagramTest, ANegativePerspectiveIsAParallelView) {
    const auto end = RunToProgramEnd([] {
        VUAND(10.0f, 10.0f, -1.0f);
        // The view must be set in spite of the report: viewKind 4 ends the run with 3.
        std::_Exit(Surface().viewKind == 4 ? 3 : 4);
    });
    EXPECT_EQ(end.exit_code, 3);
    EXPECT_EQ(Count(end.stdout_text, "**ZOPL ERROR        11"), 1);
    EXPECT_EQ(Count(end.stdout_text, "* SEVERITY           2"), 1);
}

TEST_F(DiagramTest, ASixthSurfaceLevelKeepsFiveEntries) {
    const auto seen = RunToProgramEnd([] {
        // The handler ends the run at the first report, while the levels are still open, and
        // passes the depth out as the exit code. Any report other than 16 gives 20.
        kernel::InstallErrorTrace(+[](kernel::ErrorRecord& record) {
            GCALBY(record);
            std::_Exit(record[0] == 16 ? kernel::Entry().levels.depth : 20);
        });
        // No level is closed in between, so the sixth entry exceeds the limit and the depth must
        // still read 5.
        for (int i = 0; i < 6; ++i) GSFENT(kPTSMAT);
    });
    EXPECT_EQ(seen.exit_code, 5);
}

}  // namespace
}  // namespace kalbro::graphics::diagrams
