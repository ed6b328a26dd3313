#include "fatigue/geometry/stresses/hotspot_stress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cmath>
#include <random>
#include <vector>

#include "common/environment_test_support.h"
#include "database/settings_store.h"
#include "fatigue/geometry/elements/geometry_services.h"
#include "fatigue/geometry/stresses/stress_tensor.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/support_services.h"
#include "common/geometry_test_support.h"

namespace kf = kalbro::fatigue;

namespace {
// The weld-normal-line method is read from the settings store of the model.
void SetMethod(int32_t method) { kalbro::database::DACHIC("WELD NORMAL LINE METHOD", method); }
std::vector<std::string> g_calls;
void FakeLine(float, float, float, int32_t code) { g_calls.push_back("LINE3 " + std::to_string(code)); }
void FakeColour(int32_t c) { g_calls.push_back("COTIND " + std::to_string(c)); }
void FakeMarker(int32_t m) { g_calls.push_back("MARKER " + std::to_string(m)); }
int32_t FakeObjectColour(int32_t object, int32_t entry) { return object * 100 + entry; }

class Hotspot : public ::testing::Test {
protected:
    void SetUp() override {
        namespace et = kalbro::environment::testing;
        et::ModelOptions options;
        options.installLibrary = false;
        ASSERT_EQ(et::CreateModel(temp.File("model.mdb"), options), 0) << et::Messages::Text();
        int32_t st = 0;
        kalbro::database::DADEIC("WELD NORMAL LINE METHOD", 0, " ", st);
        ASSERT_EQ(st, 0) << et::Messages::Text();
        kf::GeometryServices s;
        s.LINE3 = FakeLine;
        s.COTIND = FakeColour;
        s.MARKER = FakeMarker;
        s.DWWGCO = FakeObjectColour;
        kf::InstallGeometryServices(s);
        g_calls.clear();
    }
    void TearDown() override { kf::InstallGeometryServices(kf::GeometryServices{}); }

    kalbro::environment::testing::TempDir temp;
};
}  // namespace

TEST_F(Hotspot, ExtrapolationFromTheReadOutPoints) {
    const std::array<double, 3> h = {0, 0, 0}, i = {5, 0, 0}, j = {15, 0, 0};
    std::array<float, 2> vi = {100, -4}, vj = {80, 2}, vh{};
    kf::HotspotExtrapolation(h, i, j, 2, vi, vj, vh);
    EXPECT_FLOAT_EQ(vh[0], 110.0f);
    EXPECT_FLOAT_EQ(vh[1], -7.0f);
    // At 0.5 t and 1.5 t the result is 1.5 v(I) - 0.5 v(J); other spacings follow the line.
    const std::array<double, 3> i2 = {0, 0, 4}, j2 = {0, 0, 12};
    kf::HotspotExtrapolation(h, i2, j2, 1, vi, vj, vh);
    EXPECT_FLOAT_EQ(vh[0], 1.5f * 100 - 0.5f * 80);
    const std::array<double, 3> i3 = {2, 0, 0}, j3 = {10, 0, 0};
    kf::HotspotExtrapolation(h, i3, j3, 1, vi, vj, vh);
    EXPECT_FLOAT_EQ(vh[0], 80 + 20 * 10.0f / 8.0f);
    // Fall-backs.
    kf::HotspotExtrapolation(h, i, std::array<double, 3>{5, 0, 5e-6}, 1, vi, vj, vh);
    EXPECT_EQ(vh[0], 100.0f);  // I = J
    kf::HotspotExtrapolation(i, i, j, 1, vi, vj, vh);
    EXPECT_EQ(vh[0], 100.0f);  // H = I
    kf::HotspotExtrapolation(j, i, j, 1, vi, vj, vh);
    EXPECT_EQ(vh[0], 80.0f);  // H = J
}

TEST_F(Hotspot, WeldNormalLineChoiceByMethod) {
    // Directions: rows (1,0,0), (0,1,0), (0,0,1).
    const std::array<float, 9> d = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const std::array<float, 3> along_y = {0, 2, 0};
    int32_t index = 7;
    SetMethod(0);
    kf::KBWNLM(d, along_y, 30.0f, index);
    EXPECT_EQ(index, -1);
    kf::KBWNLM(d, std::array<float, 3>{1, 0, 0}, 30.0f, index);
    EXPECT_EQ(index, 1);
    SetMethod(1);
    kf::KBWNLM(d, along_y, 30.0f, index);
    EXPECT_EQ(index, 2);
    // Static form takes the magnitude order.
    kf::KBWNLM(d, std::array<float, 3>{0, 1, 1}, 46.0f, std::array<int32_t, 3>{3, 2, 1}, index);
    EXPECT_EQ(index, 3);
    // None inside the sector: the closest direction.
    kf::KBWNLM(d, std::array<float, 3>{0.1f, 1, 0.2f}, 1.0f, index);
    EXPECT_EQ(index, 2);
    // Sector 90 degrees: everything not perpendicular passes; method 1 takes the largest.
    kf::KBWNLM(d, std::array<float, 3>{1, 1, 1}, 90.0f, std::array<int32_t, 3>{2, 1, 3}, index);
    EXPECT_EQ(index, 2);
    SetMethod(5);
    index = 9;
    kf::KBWNLM(d, along_y, 30.0f, index);
    EXPECT_EQ(index, 9);
}

// A principal direction exactly on the sector's edge (its cosine to the line equal to the
// sector's, delta 0) lies inside the sector, for method 0 and for the first choice of method 1
// in both forms. The line (a, b, 0) is of length exactly 1 with one of a, b the sector's cosine
// as the choice computes it, so the edge is met exactly.
TEST_F(Hotspot, ADirectionOnTheSectorsEdgeIsInside) {
    const float sector = 60.0f;
    const float c = std::fabs(std::cos(3.1415927f * sector / 180.0f));
    float other = std::sqrt(1.0f - c * c);
    bool exact = false;
    for (int step = 0; step < 64 && !exact; ++step) {
        const float y = step % 2 == 0 ? other + static_cast<float>(step / 2) * 6e-8f
                                      : other - static_cast<float>(step / 2 + 1) * 6e-8f;
        const volatile float sum = c * c + y * y;
        if (std::sqrt(static_cast<float>(sum)) == 1.0f) {
            other = y;
            exact = true;
        }
    }
    ASSERT_TRUE(exact);
    const std::array<float, 9> d = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    struct Row {
        const char* what;
        int32_t method;
        std::array<float, 3> line;
        bool staticForm;
        std::array<int32_t, 3> order;
        int32_t index;  // with the edge inside; the edge outside would give the other
    };
    const Row rows[] = {
        {"method 0, the first direction on the edge", 0, {c, other, 0}, false, {1, 2, 3}, 1},
        {"method 1 static form, the largest stress on the edge", 1, {other, c, 0}, true, {2, 1, 3}, 2},
        {"method 1 phase-search form, the first direction on the edge", 1, {c, other, 0}, false, {1, 2, 3}, 1},
    };
    for (const Row& r : rows) {
        SetMethod(r.method);
        int32_t index = 7;
        if (r.staticForm)
            kf::KBWNLM(d, r.line, sector, r.order, index);
        else
            kf::KBWNLM(d, r.line, sector, index);
        EXPECT_EQ(index, r.index) << r.what;
    }
}

TEST_F(Hotspot, PhaseSearchAgreesWithABruteForceScan) {
    std::mt19937 rng(31);
    std::uniform_real_distribution<float> u(-100, 100);
    const std::vector<int32_t> counts = {5, 3, 3, 4, 1};
    const float two_pi = 6.2831855f;
    const std::vector<float> steps = {two_pi / 5, two_pi / 15, two_pi / 45, two_pi / 180, two_pi / 180};
    SetMethod(1);
    std::uniform_real_distribution<float> phase0(0.0f, 6.2831855f), small(-5, 5);
    for (int trial = 0; trial < 20; ++trial) {
        // One dominant in-phase tensor (a single lobe of the largest principal stress over the
        // phase, so that the nested search and the scan look at the same peak) plus noise.
        const float a[6] = {100 + small(rng), 20 + small(rng), small(rng), 30 + small(rng), small(rng), small(rng)};
        const float p0 = phase0(rng);
        std::array<float, 12> t{};
        for (std::size_t c = 0; c < 6; ++c) {
            t[2 * c] = a[c] * std::cos(p0) + 0.05f * u(rng);
            t[2 * c + 1] = -a[c] * std::sin(p0) + 0.05f * u(rng);
        }
        const std::array<float, 3> line = {1, 0.2f, 0};
        for (int32_t flag : {0, 1}) {
            float largest = 0, phase = 0;
            std::array<float, 3> p{};
            std::array<double, 9> dirs{};
            int32_t index = 0, status = 9;
            kf::KBWNLS(flag, 1, 5, counts, steps, 30.0f, line, t, largest, p, dirs, phase, index, status);
            EXPECT_EQ(status, 0);
            // Brute force over a fine phase grid.
            double best = -1;
            for (int k = 0; k < 3600; ++k) {
                const double phi = k * 2 * M_PI / 3600;
                double s[6];
                for (int c = 0; c < 6; ++c)
                    s[c] = t[static_cast<std::size_t>(2 * c)] * std::cos(phi) -
                           t[static_cast<std::size_t>(2 * c + 1)] * std::sin(phi);
                std::array<double, 3> pr{};
                std::array<double, 9> dc{};
                kf::KBPRIN(std::span<const double, 6>(s, 6), pr, dc);
                int32_t chosen = 1;
                if (flag) {
                    std::array<float, 9> fc{};
                    for (int q = 0; q < 9; ++q)
                        fc[static_cast<std::size_t>(q)] = static_cast<float>(dc[static_cast<std::size_t>(q)]);
                    kf::WeldNormalLineChoice(1, fc, line, 30.0f, std::array<int32_t, 3>{1, 2, 3}, false, chosen);
                    if (chosen == -1) chosen = 1;
                }
                best = std::max(best, std::fabs(pr[static_cast<std::size_t>(chosen - 1)]));
            }
            double big = 0;
            for (float v : t) big = std::max(big, static_cast<double>(std::fabs(v)));
            // Within the resolution of the last level (2 degrees): 1 - cos(1 deg) of the scale,
            // plus the jumps of the sector choice.
            EXPECT_NEAR(std::fabs(largest), best, 3 * big * (1 - std::cos(M_PI / 180)) + 1e-4 * big)
                << trial << " " << flag;
        }
    }
}

TEST_F(Hotspot, RealTensorAndMethodZeroWithoutADirectionInTheSector) {
    const std::array<float, 6> t = {100, 0, 0, 0, 0, 0};
    float largest = 0, phase = 9;
    std::array<float, 3> p{};
    std::array<double, 9> dirs{};
    int32_t index = 0, status = 9;
    SetMethod(0);
    kf::KBWNLS(1, 0, 0, {}, {}, 30.0f, std::array<float, 3>{0, 1, 0}, t, largest, p, dirs, phase, index, status);
    EXPECT_EQ(p, (std::array<float, 3>{0, 0, 0}));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(phase, 0.0f);
    kf::KBWNLS(0, 0, 0, {}, {}, 30.0f, std::array<float, 3>{0, 1, 0}, t, largest, p, dirs, phase, index, status);
    EXPECT_FLOAT_EQ(largest, 100.0f);
    // A complex tensor with zero imaginary parts: the real result at phase 0.
    const std::array<float, 12> c = {50, 0, -10, 0, 0, 0, 5, 0, 0, 0, 0, 0};
    const std::vector<int32_t> counts = {5, 3, 3, 4, 1};
    const std::vector<float> steps = {1.2566371f, 0.41887903f, 0.13962634f, 0.034906585f, 0.034906585f};
    kf::KBWNLS(0, 1, 5, counts, steps, 30.0f, std::array<float, 3>{0, 1, 0}, c, largest, p, dirs, phase, index, status);
    EXPECT_EQ(phase, 0.0f);
    EXPECT_NEAR(largest, p[0], 1e-4);
    EXPECT_NEAR(largest, 20 + std::sqrt(925.0f), 1e-4);
}

TEST_F(Hotspot, MethodReadOnceGivesTheSameChoiceAsTheSettingReadEachTime) {
    // Principal stresses +100 and -100 tie in magnitude; both directions lie in the sector around
    // the line at 45 degrees, so method 1 takes the first of the tie in the principal numbering.
    const std::array<float, 6> t = {100, -100, 0, 0, 0, 0};
    const std::array<float, 3> line = {1, 1, 0};
    std::array<double, 3> pr{};
    std::array<double, 9> dc{};
    const std::array<double, 6> td = {100, -100, 0, 0, 0, 0};
    kf::KBPRIN(td, pr, dc);
    int32_t first = 0;
    for (int32_t k = 1; k <= 3 && first == 0; ++k)
        if (std::fabs(std::fabs(pr[static_cast<std::size_t>(k - 1)]) - 100.0) < 1e-6) first = k;
    ASSERT_GT(first, 0);
    for (int32_t method : {0, 1}) {
        SetMethod(method);
        EXPECT_EQ(kf::WeldNormalLineMethod(), method);
        for (int32_t flag : {0, 1}) {
            float largest = 0, phase = 0, given = 0, phaseGiven = 0;
            std::array<float, 3> p{}, q{};
            std::array<double, 9> dirs{}, dirsGiven{};
            int32_t index = 0, status = 9, indexGiven = 0, statusGiven = 9;
            kf::KBWNLS(flag, 0, 0, {}, {}, 46.0f, line, t, largest, p, dirs, phase, index, status);
            kf::WeldNormalLineSearch(flag != 0 ? kf::WeldNormalLineMethod() : 0, flag, 0, 0, {}, {}, 46.0f, line, t,
                                     given, q, dirsGiven, phaseGiven, indexGiven, statusGiven);
            EXPECT_EQ(status, statusGiven);
            EXPECT_EQ(largest, given);
            EXPECT_EQ(index, indexGiven);
            EXPECT_EQ(p, q);
            if (method == 1 && flag == 1) {
                EXPECT_EQ(index, first);
                EXPECT_EQ(largest, static_cast<float>(pr[static_cast<std::size_t>(first - 1)]));
            }
        }
    }
}

TEST_F(Hotspot, MarkerThroughTheGraphicsServices) {
    int32_t status = 9;
    kf::KBHMRK(0, std::array<float, 3>{1, 2, 3}, 5, 7, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"LINE3 0", "COTIND 407", "MARKER 5"}));
    g_calls.clear();
    kf::KBHMRK(1, std::array<float, 3>{1, 2, 3}, 5, 7, status);
    EXPECT_TRUE(g_calls.empty());
}

TEST(HotspotServices, AnEmptyEntryIsASystemErrorNamingTheEntry) {
    kf::InstallGeometryServices(kf::GeometryServices{});
    kalbro::support::InstallSupportServices(kalbro::support::LineModeServices());
    kalbro::support::MSGINI(6, 5, 2);
    int32_t status = 0;
    EXPECT_DEATH(kf::KBHMRK(0, std::array<float, 3>{1, 2, 3}, 5, 7, status), "DWWGCO");
}

TEST_F(Hotspot, WeldNormalLineDirectionsByFrameAndTarget) {
    const std::array<float, 16> identity4 = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Point system turned by 90 degrees about z: columns of A map first-level directions.
    const std::vector<float> a = {0, -1, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::array<float, 6> d{};
    int32_t flag = 9;
    const std::array<float, 3> x = {1, 0, 0};
    kf::WeldNormalLineDirections("CORN-PNT", "ACTIVE", x, "1.LevSup", identity4, 2, a, flag, d);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(d, (std::array<float, 6>{0, -1, 0, 1, 0, 0}));
    kf::WeldNormalLineDirections("CORN-PNT", "ACTIVE", x, "CurEle", identity4, 2, a, flag, d);
    EXPECT_EQ(d, (std::array<float, 6>{1, 0, 0, 1, 0, 0}));
    kf::WeldNormalLineDirections("HOTSPOTS", "ACTIVE", x, "CurEle", identity4, 1, a, flag, d);
    EXPECT_EQ(d[0], 0.0f);
    EXPECT_EQ(d[1], 1.0f);
    kf::WeldNormalLineDirections("HOTSPOTS", "ACTIVE", x, "1.LevSup", identity4, 1, a, flag, d);
    EXPECT_EQ(d[0], 1.0f);
    // The highest-level frame goes through the superelement transformation first.
    const std::array<float, 16> swap = {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    kf::WeldNormalLineDirections("HOTSPOTS", "ACTIVE", x, "HiLevSup", swap, 1, a, flag, d);
    EXPECT_EQ(d[0], 0.0f);
    EXPECT_EQ(d[1], 1.0f);
    // Inactive lines and zero directions are not applied.
    kf::WeldNormalLineDirections("CORN-PNT", "INACTIVE       ", x, "CurEle", identity4, 2, a, flag, d);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(d, (std::array<float, 6>{}));
    kf::WeldNormalLineDirections("CORN-PNT", "ACTIVE", std::array<float, 3>{0, 0, 5e-7f}, "CurEle", identity4, 2, a,
                                 flag, d);
    EXPECT_EQ(flag, 0);
}

TEST_F(Hotspot, SuperelementTransformationAndItsInverse) {
    std::vector<float> w = {0, 0, 2, 0, 0, 0, 0, 2, 1e-12f, 0, 0, 0, 2, 0, 10, 20, 30, 1};
    std::array<float, 16> t{}, inv{};
    ASSERT_EQ(kf::SuperelementTransformation(w, 18, t, inv), 0);
    EXPECT_EQ(t[6], 0.0f);
    EXPECT_EQ(inv[0], 0.5f);
    EXPECT_EQ(inv[12], -5.0f);
    kalbro::fatigue::test::CaptureMessages();
    EXPECT_EQ(kf::SuperelementTransformation(w, 17, t, inv), -1);
    EXPECT_EQ(t[0], 1.0f);  // identity on failure
    EXPECT_NE(kalbro::fatigue::test::AllShownText().find(
                  "ERROR IN S/R KBCTRN: DAMAGED SUPERELEMENT TRANSFORMATION RECORD RSUPTRAN"),
              std::string::npos);
    std::vector<float> singular(18, 0.0f);
    EXPECT_NE(kf::SuperelementTransformation(singular, 18, t, inv), 0);
    EXPECT_NE(kalbro::fatigue::test::AllShownText().find("ERROR IN S/R KBCTRN WHEN INVERTING TRANSFORMATION MATRIX"),
              std::string::npos);
    kalbro::fatigue::test::ReleaseMessages();
}

namespace {
// A random stress set of kind 0 to 11: 0 and 10, 11 plane; 1 pure shear after rotation; 2 equal
// normal stresses; 3 uniaxial; 4 pure shear; 5 no shear; 6 zero; 7 out-of-plane components too;
// 8 both in-plane principal stresses negative; 9 both positive and near each other.
std::array<float, 6> RandomStressSet(std::mt19937& random, int kind) {
    std::uniform_real_distribution<float> value(-300.0f, 300.0f);
    std::array<float, 6> s = {value(random), value(random), 0.0f, value(random), 0.0f, 0.0f};
    if (kind == 1) s[1] = -s[0];
    if (kind == 2) s[1] = s[0];
    if (kind == 3) s[1] = s[3] = 0.0f;
    if (kind == 4) s[0] = s[1] = 0.0f;
    if (kind == 5) s[3] = 0.0f;
    if (kind == 6) s = {};
    if (kind == 7) s[2] = value(random), s[4] = value(random), s[5] = value(random);
    if (kind == 8) s[0] = -std::fabs(s[0]), s[1] = -std::fabs(s[1]);
    if (kind == 9) s[0] = std::fabs(s[0]) + 1.0f, s[1] = std::fabs(s[1]) + 1.0f, s[3] *= 0.01f;
    return s;
}
}  // namespace

// The fatigue stress of a real stress set as the time-domain check forms it, against its plain
// form (all three directions formed, then chosen from), bit for bit, on a million random stress
// sets: plane ones with lines in and out of the plane, wide and narrow sectors, both methods
// and without a line, ties of the normal stresses, pure shear, uniaxial and zero sets (the
// closed form declines those), and sets with out-of-plane components (the general solution).
TEST(SelectedPrincipalStress, FormingOnlyTheDirectionsAskedForGivesThePlainFormsNumber) {
    std::mt19937 random(69);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f), angle(0.0f, 90.0f);
    int plane = 0, zero = 0;
    for (int t = 0; t < 1000000; ++t) {
        const int kind = t % 12;
        const std::array<float, 6> s = RandomStressSet(random, kind);
        std::array<float, 3> line = {unit(random), unit(random), t % 3 == 0 ? 0.0f : unit(random)};
        if (t % 17 == 0) line = {1.0f, 0.0f, 0.0f};
        const float sector = t % 5 == 0 ? 89.9f : angle(random);
        const int32_t method = t % 2, flag = t % 11 == 0 ? 0 : 1;
        const kf::RealWeldNormalChoice choice = kf::RealWeldNormalChoiceOf(method, flag, sector, line);
        const float fast = kf::SelectedPrincipalStress(choice, s);
        const float plain = kf::SelectedPrincipalStressByDirections(choice, s);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(fast), std::bit_cast<std::uint32_t>(plain))
            << "set " << t << ": " << s[0] << " " << s[1] << " " << s[3] << " method " << method << " flag " << flag
            << " line " << line[0] << " " << line[1] << " " << line[2] << " sector " << sector << ": " << fast
            << " against " << plain;
        if (kind != 7) ++plane;
        if (fast == 0.0f) ++zero;
    }
    EXPECT_GT(plane, 800000);
    EXPECT_GT(zero, 10000);        // sets whose line lies in no principal direction's sector
    EXPECT_LT(zero, 1000000 / 2);  // and many that give a stress
}

// The fatigue stresses of the positions of a step worked together (the plane sets of method 0
// two at a time) against the plain form one by one, bit for bit: a million sets in batches of 1
// to 9, mixed methods, lines and kinds of set within a batch, so that pairs of every mix occur.
TEST(SelectedPrincipalStress, ManySetsTogetherGiveTheNumbersOfThePlainFormOneByOne) {
    std::mt19937 random(70);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f), angle(0.0f, 90.0f);
    std::vector<kf::RealWeldNormalChoice> choices;
    std::vector<float> sets, values;
    int sets_done = 0, in_sector = 0;
    for (int batch = 0; sets_done < 1000000; ++batch) {
        const std::size_t n = 1 + static_cast<std::size_t>(batch % 9);
        choices.clear();
        sets.clear();
        for (std::size_t i = 0; i < n; ++i, ++sets_done) {
            const std::array<float, 6> s = RandomStressSet(random, static_cast<int>(random() % 12));
            std::array<float, 3> line = {unit(random), unit(random), random() % 3 == 0 ? 0.0f : unit(random)};
            if (random() % 17 == 0) line = {};
            const int32_t method = random() % 4 == 0 ? 1 : 0, flag = random() % 11 == 0 ? 0 : 1;
            choices.push_back(kf::RealWeldNormalChoiceOf(method, flag, angle(random), line));
            sets.insert(sets.end(), s.begin(), s.end());
        }
        values.assign(n, -1.0f);
        kf::SelectedPrincipalStresses(choices, sets, values);
        for (std::size_t i = 0; i < n; ++i) {
            const float plain =
                kf::SelectedPrincipalStressByDirections(choices[i], std::span<const float, 6>(sets.data() + 6 * i, 6));
            ASSERT_EQ(std::bit_cast<std::uint32_t>(values[i]), std::bit_cast<std::uint32_t>(plain))
                << "batch " << batch << " set " << i << ": " << sets[6 * i] << " " << sets[6 * i + 1] << " "
                << sets[6 * i + 3] << " method " << choices[i].method << " flag " << choices[i].wnl_flag << ": "
                << values[i] << " against " << plain;
            if (plain != 0.0f) ++in_sector;
        }
    }
    EXPECT_GT(in_sector, 100000);
}

// The plane sets of method 0 four at a time decide most sets by the squares of the cosine to the
// line and leave those near the sector's edge to the single-precision steps: sets whose cosine
// lies within 3e-4 of the sector's (on both sides of the margin of that decision), and lines of
// lengths at and beyond its range, give the plain form's numbers bit for bit.
TEST(SelectedPrincipalStress, SetsAtTheSectorsEdgeTogetherGiveThePlainFormsNumbers) {
    std::mt19937 random(71);
    std::uniform_real_distribution<double> unit(-1.0, 1.0), near(-3e-4, 3e-4);
    std::uniform_real_distribution<float> value(-300.0f, 300.0f);
    const std::array<float, 6> scales = {1.0f, 1e-11f, 1e-9f, 1e9f, 1e11f, 0.0f};
    std::vector<kf::RealWeldNormalChoice> choices;
    std::vector<float> sets, values;
    int in = 0, out = 0;
    for (int batch = 0; batch < 20000; ++batch) {
        choices.clear();
        sets.clear();
        for (int i = 0; i < 8; ++i) {
            const std::array<float, 6> s = {value(random), value(random), 0.0f, value(random), 0.0f, 0.0f};
            const float scale = i == 7 ? scales[static_cast<std::size_t>(batch) % scales.size()] : 1.0f;
            const std::array<float, 3> line = {static_cast<float>(unit(random)) * scale,
                                               static_cast<float>(unit(random)) * scale,
                                               batch % 2 == 0 ? 0.0f : static_cast<float>(unit(random)) * scale};
            // The direction of the larger in-plane principal stress and its cosine to the line.
            const double theta = 0.5 * std::atan2(2.0 * s[3], static_cast<double>(s[0]) - s[1]);
            const double length =
                std::sqrt(static_cast<double>(line[0]) * line[0] + static_cast<double>(line[1]) * line[1] +
                          static_cast<double>(line[2]) * line[2]);
            const double cosine =
                length > 0.0 ? std::fabs(line[0] * std::cos(theta) + line[1] * std::sin(theta)) / length : 0.5;
            const double target = std::clamp(cosine + near(random), 0.0, 1.0);
            const float sector = static_cast<float>(std::acos(target) * 180.0 / 3.14159265358979);
            choices.push_back(kf::RealWeldNormalChoiceOf(0, 1, sector, line));
            sets.insert(sets.end(), s.begin(), s.end());
        }
        values.assign(8, -1.0f);
        kf::SelectedPrincipalStresses(choices, sets, values);
        for (std::size_t i = 0; i < 8; ++i) {
            const float plain =
                kf::SelectedPrincipalStressByDirections(choices[i], std::span<const float, 6>(sets.data() + 6 * i, 6));
            ASSERT_EQ(std::bit_cast<std::uint32_t>(values[i]), std::bit_cast<std::uint32_t>(plain))
                << "batch " << batch << " set " << i << ": " << sets[6 * i] << " " << sets[6 * i + 1] << " "
                << sets[6 * i + 3] << " line " << choices[i].line[0] << " " << choices[i].line[1] << " "
                << choices[i].line[2] << " cosine " << choices[i].sector_cosine << ": " << values[i] << " against "
                << plain;
            ++(plain != 0.0f ? in : out);
        }
    }
    // Both sides of the edge are met often.
    EXPECT_GT(in, 20000);
    EXPECT_GT(out, 20000);
}
