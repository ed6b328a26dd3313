/*
 * Checks SCTPRO, which turns the dimensions of a beam section into an array of properties and a
 * set of stress points. Results are compared with closed formulas, with hand values, or with a
 * second section type that must agree. Each test first gets a new model in a temporary directory,
 * because the setting EXTREME FIBRE is read from that model's settings store. Messages are
 * captured too, so that a test can compare what was printed or show that nothing was.
 */
#include "fatigue/geometry/elements/cross_sections.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "common/environment_test_support.h"
#include "database/settings_store.h"
#include "common/geometry_test_support.h"

namespace kf = kalbro::fatigue;

namespace {
// The setting "EXTREME FIBRE" is read from the settings store of the model.
void SetExtremeFibre(int32_t value) { kalbro::database::DACHIC("EXTREME FIBRE", value); }

struct Section {
    std::array<float, 20> p{};
    // Neither starting value is expected by a test, so an output that is not written fails its
    // check.
    int32_t n = -1, status = 9;
    std::array<kf::SectionStressPoint, 24> pts{};
};

class CrossSections : public ::testing::Test {
protected:
    void SetUp() override { StartModel(true); }
    // A new model, with the setting "EXTREME FIBRE" (off) when defined is true.
    void StartModel(bool defined) {
        namespace et = kalbro::environment::testing;
        et::ModelOptions options;
        options.installLibrary = false;
        ASSERT_EQ(et::CreateModel(temp.File("model.mdb"), options), 0) << et::Messages::Text();
        int32_t st = 0;
        // With defined false this step is skipped and st stays 0, which leaves a valid model
        // without the setting.
        if (defined) kalbro::database::DADEIC("EXTREME FIBRE", 0, " ", st);
        ASSERT_EQ(st, 0) << et::Messages::Text();
        // Capture begins once the model is ready, so messages from creating it are not among the
        // lines a test compares.
        kf::test::CaptureMessages();
    }
    void TearDown() override { kf::test::ReleaseMessages(); }

    kalbro::environment::testing::TempDir temp;
    Section Compute(std::string_view type, std::vector<float> geo, bool points = true) {
        Section s;
        // The marker -7 shows which property slots SCTPRO left alone.
        s.p.fill(-7.0f);
        kf::SCTPRO(type, geo, points, s.p, s.n, s.pts, s.status);
        return s;
    }
};

void Rel(float value, double expected, const char* what) {
    // The bound is relative because the properties are floats of very different size; the small
    // constant keeps it above zero when expected is 0.
    EXPECT_NEAR(value, expected, 1e-5 * std::fabs(expected) + 1e-12) << what;
}
}  // namespace

TEST_F(CrossSections, RectangleAsASymmetricBar) {
    const float H = 40, W = 15;
    // With both widths equal the trapezoid becomes a rectangle, so the plain formulas hold: A = 40
    // * 15 = 600 and Iy = 15 * 40^3 / 12 = 80000.
    const auto s = Compute("GBARM   ", {H, W, W, 1, 1});
    ASSERT_EQ(s.status, 0);
    EXPECT_EQ(s.p[0], 0.0f);
    Rel(s.p[1], H * W, "A");
    Rel(s.p[3], W * H * H * H / 12, "Iy");
    Rel(s.p[4], H * W * W * W / 12, "Iz");
    Rel(s.p[16], H / 2, "g");
    EXPECT_NEAR(s.p[12], 0.0f, 1e-5);
    EXPECT_EQ(s.p[18], -7.0f);  // values 18..20 untouched
    EXPECT_EQ(s.n, 9);
    EXPECT_EQ(s.pts[2].z, H / 2);
}

TEST_F(CrossSections, TrapezoidBar) {
    const float H = 30, W1 = 60, W2 = 20;
    const auto s = Compute("GBARM", {H, W1, W2, 1, 1});
    // The centroid lies 30 / 3 * (60 + 2 * 20) / (60 + 20) = 12.5 from the W1 edge. Slot 16 holds
    // the distance from the W2 edge, 30 - 12.5 = 17.5.
    Rel(s.p[16], 17.5, "g");
    Rel(s.p[3], H * H * H * (W1 * W1 + 4 * W1 * W2 + W2 * W2) / (36 * (W1 + W2)), "Iy formula");
    Rel(s.p[3], 82500, "Iy");
    Rel(s.p[1], H * (W1 + W2) / 2, "A");
}

TEST_F(CrossSections, PipeAndFullBar) {
    const float D = 10, T = 1, d = D - 2 * T;
    const auto s = Compute("GPIPE", {0, D, T, 1, 1});
    Rel(s.p[1], M_PI * (D * D - d * d) / 4, "A");
    Rel(s.p[3], M_PI * (std::pow(D, 4) - std::pow(d, 4)) / 64, "Iy");
    Rel(s.p[2], M_PI * (std::pow(D, 4) - std::pow(d, 4)) / 32, "IT");
    // The 24 points are 15 degrees apart, so index 6 is at 6 * 15 = 90 degrees on the outer radius
    // D / 2 = 5.
    EXPECT_EQ(s.n, 24);
    EXPECT_NEAR(s.pts[6].y, 0.0f, 1e-5);  // 90 degrees
    EXPECT_NEAR(s.pts[6].z, 5.0f, 1e-5);
    EXPECT_EQ(s.pts[23].label, " 24");
    // A wall of 0.5 equals the radius, so the inner diameter is 0 and the pipe becomes a solid
    // bar.
    const auto full = Compute("GPIPE", {0, 1, 0.5f, 1, 1});
    Rel(full.p[1], M_PI / 4, "A full");
    Rel(full.p[2], M_PI / 32, "IT full");
    Rel(full.p[3], M_PI / 64, "Iy full");
}

TEST_F(CrossSections, SymmetricBoxWithBredtTorsion) {
    const float HZ = 200, TY = 10, T = 12, B = 100;
    const auto s = Compute("GBOX", {HZ, TY, T, T, B, 1, 1});
    // Two flanges of 100 * 12 and two webs of 10 * 176 give 2400 + 3520 = 5920.
    Rel(s.p[1], 5920, "A");
    const float hw = HZ - 2 * T;
    Rel(s.p[3], (B * HZ * HZ * HZ - (B - 2 * TY) * hw * hw * hw) / 12, "Iy");
    const double da = HZ - T, db = B - TY;
    // Bredt's formula works on the wall midline, here 188 by 90: four times the enclosed area
    // squared, divided by the sum of length over thickness, 15 + 37.6 = 52.6.
    Rel(s.p[2], 4 * (da * db) * (da * db) / (2 * db / T + 2 * da / TY), "IT Bredt");
    Rel(s.p[16], HZ / 2, "zc");
    EXPECT_EQ(s.n, 16);
    EXPECT_NEAR(s.pts[0].y, (B - TY) / 2, 1e-5);
    // With the setting off the first point lies on the web midline, y = (100 - 10) / 2 = 45. With
    // it on, the point moves to the outer edge, y = 50.
    SetExtremeFibre(1);
    const auto e = Compute("GBOX", {HZ, TY, T, T, B, 1, 1});
    EXPECT_NEAR(e.pts[0].y, B / 2, 1e-5);
    EXPECT_NEAR(e.pts[2].z, HZ / 2, 1e-4);
    SetExtremeFibre(0);
}

class CrossSectionsWithoutTheSetting : public CrossSections {
protected:
    void SetUp() override { StartModel(false); }
};

TEST_F(CrossSectionsWithoutTheSetting, AnUndefinedExtremeFibreIsOffAndSaysNothing) {
    const float HZ = 200, TY = 10, T = 12, B = 100;
    const auto s = Compute("GBOX", {HZ, TY, T, T, B, 1, 1});
    EXPECT_EQ(s.status, 0);
    EXPECT_EQ(s.n, 16);
    EXPECT_NEAR(s.pts[0].y, (B - TY) / 2, 1e-5);
    EXPECT_TRUE(kf::test::ShownLines().empty());
}

TEST_F(CrossSections, SymmetricIBeamAndChannel) {
    const float HZ = 300, TY = 8, B = 150, TF = 12;
    const float hw = HZ - 2 * TF;
    const auto i = Compute("GIORH", {HZ, TY, B, TF, B, TF, 1, 1});
    Rel(i.p[3], (B * HZ * HZ * HZ - (B - TY) * hw * hw * hw) / 12, "Iy I");
    Rel(i.p[16], HZ / 2, "zc I");
    const auto ir = Compute("GIORHR", {HZ, TY, B, TF, B, TF, 1, 1});
    // Compares all 20 slots exactly, including those that still hold the marker.
    EXPECT_EQ(i.p, ir.p);
    const auto c = Compute("GCHAN", {HZ, TY, B, TF, 1, 1, 0, 1});
    // Moving the web sideways does not change how the area is spread over the height, so the
    // I-beam formula serves the channel too.
    Rel(c.p[3], (B * HZ * HZ * HZ - (B - TY) * hw * hw * hw) / 12, "Iy channel");
    const auto cr = Compute("GCHANR", {HZ, TY, B, TF, 1, 1, 0, 1});
    EXPECT_EQ(c.p, cr.p);
    // Torsion rules: equal thicknesses use the 1.2 rule, one different the 1.3 rule.
    const auto eq = Compute("GIORH", {HZ, 10, B, 10, B, 10, 1, 1});
    // Here t^3 = 1000 and 1.2 * t = 12 is taken off the summed length: 1000 * (150 + 280 + 150 -
    // 12) / 3, about 189333.
    Rel(eq.p[2], 1000.0 * (B + (HZ - 20) + B - 12) / 3, "IT equal");
    const auto ne = Compute("GIORH", {HZ, 8, B, 10, B, 10, 1, 1});
    Rel(ne.p[2], 1.3 * (B * 1000 + (HZ - 20) * 512 + B * 1000) / 3, "IT 1.3");
    // Channel stress points mirror when K rounds to 1.
    const auto k14 = Compute("GCHAN", {HZ, TY, B, TF, 1, 1, 0, 1.4f});
    const auto k16 = Compute("GCHAN", {HZ, TY, B, TF, 1, 1, 0, 1.6f});
    EXPECT_EQ(k14.pts[0].y, -k16.pts[0].y);
    EXPECT_EQ(k14.n, 11);
}

TEST_F(CrossSections, AngleAndUnsymmetricI) {
    const auto l = Compute("GLSEC", {100, 8, 80, 10, 1, 1, 1, 0});
    const auto lr = Compute("GLSECR", {100, 8, 80, 10, 1, 1, 1, 0});
    EXPECT_EQ(l.p, lr.p);
    // The web counts without the flange thickness, 100 - 10 = 90, so the corner is not counted
    // twice: 720 + 800 = 1520.
    Rel(l.p[1], 8 * 90 + 800, "A angle");
    EXPECT_EQ(l.n, 9);
    // A symmetric GUSYI (flanges centred on the web) is the I-beam.
    const float HZ = 300, TY = 8, B = 150, TF = 12;
    const auto u = Compute("GUSYI", {HZ, TY, B, B / 2, TF, B, B / 2, TF, 1, 1});
    const auto i = Compute("GIORH", {HZ, TY, B, TF, B, TF, 1, 1});
    Rel(u.p[1], i.p[1], "A");
    Rel(u.p[3], i.p[3], "Iy");
    Rel(u.p[4], i.p[4], "Iz");
    // An absolute bound is used because the expected value is 0, where Rel would allow only 1e-12.
    EXPECT_NEAR(u.p[5], 0.0f, 1e-3);
}

TEST_F(CrossSections, AcceptedTypesWithoutPropertiesAndAnIllegalType) {
    auto g = Compute("GBEAMG", {1, 2, 3});
    EXPECT_EQ(g.status, 0);
    EXPECT_EQ(g.p[0], 0.0f);
    EXPECT_EQ(g.p[1], -7.0f);
    EXPECT_EQ(g.n, 0);
    for (const char* t : {"GRINGT", "GRINGF"}) EXPECT_EQ(Compute(t, {1}).status, 0);
    auto bad = Compute("GXYZ", {1, 2, 3});
    EXPECT_EQ(bad.status, -1);
    EXPECT_EQ(bad.p[0], -7.0f);
    // Comparing the whole vector also shows that the accepted types above printed nothing.
    EXPECT_EQ(kf::test::ShownLines(), (std::vector<std::string>{"S/R SCTPRO called with illegal section type GXYZ"}));
}
