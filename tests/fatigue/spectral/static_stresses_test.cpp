// Static stresses of the check points from the static load cases of the geometry results file:
// two static basic cases (real records of plate 1), load combinations of them, and the six
// dynamic cases of the file.
#include "fatigue/spectral/static_stresses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/results_file_fixture.h"
#include "database/settings_store.h"
#include "fatigue/geometry/elements/check_point_layout.h"
#include "fatigue/geometry/geometry_model_database.h"
#include "fatigue/geometry/stresses/stress_tensor.h"
#include "fatigue/results/run_state.h"
#include "fatigue/results/work_arrays.h"

namespace kf = kalbro::fatigue;
namespace ft = kalbro::fatigue::test;
namespace it = kalbro::interface_file::test;
namespace et = kalbro::environment::testing;

namespace {

// The two static basic cases (internal 7 and 8): s1 the field of the file, s2 another.
double S1(const std::array<double, 3>& x, int c) { return ft::StressField(x[0], x[1], x[2], c); }
// Depends on component, x and z in another way than S1, so a mixed-up case or weight shows in the
// sums. At (50, 50, -5) component 1 is 10 + 50 + 2.5 = 62.5.
double S2(const std::array<double, 3>& x, int c) { return 10.0 * c + x[0] - 0.5 * x[2]; }

// Keeps the four corners and the centre of a 3 x 3 Gauss grid on each surface, ten points in all.
// x runs fastest and the surface at z = -5 comes first, so points p and p + 5 lie opposite each
// other; 3 and 8 are the centres. The order must match that of the stress records, which are
// filled from this list.
std::vector<std::array<double, 3>> PlatePoints() {
    const double g[3] = {-ft::kGaussPoint, 0, ft::kGaussPoint};
    std::vector<std::array<double, 3>> at;
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                if ((i != 1 && j != 1) || (i == 1 && j == 1))
                    at.push_back({50.0 * (1 + g[i]), 50.0 * (1 + g[j]), k ? 5.0 : -5.0});
    return at;
}

// Result cases (word 2 the reference, the record's key): 1..6 dynamic, 7 and 8 static basic
// cases, and
// the static combinations 9 = 0.5 x 7 + 1.5 x 8, 10 = 7 + dynamic 3, 11 = dynamic 3 alone,
// 12 = 2 x 7 with a count of 50 basic cases in a record of one.
void StaticRecords(it::VqnBuilder& b, it::Group& rvstress) {
    // The last word of a reference record separates the dynamic cases (1) from the static ones and
    // the combinations (0).
    auto& ref = b.group("RDRESREF", 21, {12, 1, 1}, {12, 0, 0});
    for (int k = 1; k <= 12; ++k)
        b.add(ref, {k, 0, 0}, it::words({0, float(k), 0, float(100 + k), k <= 6 ? 1.0f : 0.0f}));
    // After four leading words, the last being the count of basic cases, a record holds three
    // words per case: its number, its factor and a zero. Record 12 states 50 cases but holds one
    // such triple, so a reader that trusts the count would run past its end.
    auto& cmb = b.group("RDRESCMB", 21, {12, 1, 1}, {12, 0, 0});
    b.add(cmb, {9, 0, 0}, it::words({0, 9, 0, 2, 7, 0.5f, 0, 8, 1.5f, 0}));
    b.add(cmb, {10, 0, 0}, it::words({0, 10, 0, 2, 7, 1.0f, 0, 3, 1.0f, 0}));
    b.add(cmb, {11, 0, 0}, it::words({0, 11, 0, 1, 3, 1.0f, 0}));
    b.add(cmb, {12, 0, 0}, it::words({0, 12, 0, 50, 7, 2.0f, 0}));
    const auto at = PlatePoints();
    for (int k : {7, 8}) {
        // Five leading words, with the case second and element type 24 last, then six components
        // for each of ten points: 65 words. The key names element 1, so element 2 has no static
        // stresses.
        std::vector<float> rv = {0, float(k), 1, 1, 24};
        for (const auto& x : at)
            for (int c = 0; c < 6; ++c) rv.push_back(static_cast<float>(k == 7 ? S1(x, c) : S2(x, c)));
        b.add(rvstress, {k, 1, 0}, it::words(rv));
    }
}

// The message text with its wrapped lines joined: every run of blanks and line ends as one blank.
std::string Joined(const std::string& text) {
    std::string out;
    for (char ch : text) {
        const bool blank = ch == ' ' || ch == '\n';
        // Skips a blank at the start or after another blank, so "a", a line end, two spaces and
        // "b" become "a b". One blank may remain at the end.
        if (blank && (out.empty() || out.back() == ' ')) continue;
        out.push_back(blank ? ' ' : ch);
    }
    return out;
}

// Removes blanks and line ends altogether, so a message compares equal wherever it was wrapped,
// provided both sides go through here.
std::string Unblanked(const std::string& text) {
    std::string out;
    for (char ch : text)
        if (ch != ' ' && ch != '\n') out.push_back(ch);
    return out;
}

// Model database extended by the static cases, with the run state reset around each test. The run
// state is shared by the whole program, so a flag or load case set in one test would otherwise
// reach the next.
class StaticStresses : public ft::GeometryModelDatabase {
protected:
    void Tables() override {
        // Cases 7 to 12 of StaticRecords.
        geometry.extra_cases = 6;
        geometry.more_records = &StaticRecords;
    }
    void SetUp() override {
        ft::GeometryModelDatabase::SetUp();
        kf::RunStateReset();
    }
    void TearDown() override {
        kf::RunStateReset();
        ft::GeometryModelDatabase::TearDown();
    }
    // A failed ASSERT here leaves this helper alone; the calling test goes on with the failure
    // recorded.
    void Kind(const char* kind) {
        int32_t st = 0;
        kalbro::database::DADETC("FATIGUE CHECK POINTS", kind, " ", st);
        ASSERT_EQ(st, 0);
    }
};

// The weights a and b include the load factor: combination 9 with factor 2 gives a = 2 x 0.5 = 1
// and b = 2 x 1.5 = 3.
struct StaticCase {
    const char* name;
    int reference;
    float load_factor;
    double a, b;  // expected a s1 + b s2
};

}  // namespace

TEST_F(StaticStresses, BasicCasesAndCombinationsAtTheStressPoints) {
    Kind("STRS-PNT");
    const StaticCase table[] = {
        {"basic case", 7, 1.0f, 1, 0},
        {"load factor 2 doubles the stresses only", 7, 2.0f, 2, 0},
        {"combination 0.5 and 1.5", 9, 1.0f, 0.5, 1.5},
        {"a dynamic basic case is left out", 10, 1.0f, 1, 0},
        {"the basic-case count is bounded by the record", 12, 1.0f, 2, 0},
        {"combination and load factor", 9, 2.0f, 1, 3},
    };
    const auto at = PlatePoints();
    auto& run = kf::TheRunState();
    for (const StaticCase& c : table) {
        SCOPED_TRACE(c.name);
        int32_t face = 0, e = 0, n = 0;
        std::array<int32_t, 8> list{};
        // Supplies the face, the element point count e, the check point count n and the point list
        // that KBSTAR takes below. n also has to go into the run state before that call.
        kf::KBCPLY("STRS-PNT", 24, face, "", e, n, list);
        run.CheckPointCount = n;
        run.StaticStressFlag = true;
        run.StaticLoadCase = c.reference;
        run.StaticLoadFactor = c.load_factor;
        // Room for six components at ten points. The preset -7 shows which values KBSTAR wrote.
        std::vector<float> out(60, -7.0f), lt(60, -7.0f);
        int32_t type = 0, status = -1;
        const std::array<float, 3> scf = {1, 1, 1};
        kf::KBSTAR(1, type, e, 2, -1, face, scf, list, out, lt, status);
        ASSERT_EQ(status, 0) << et::Messages::Text();
        EXPECT_EQ(type, 24);
        EXPECT_TRUE(run.StaticStressFlag);
        for (int q = 1; q <= n; ++q)
            for (int k = 0; k < 6; ++k) {
                // The list holds element point numbers from 1, so one is taken off to index the
                // coordinates.
                const auto& x = at[static_cast<std::size_t>(list[static_cast<std::size_t>(q - 1)] - 1)];
                const double want = c.a * S1(x, k) + c.b * S2(x, k);
                // The fixed part of the tolerance matters where the expected stress is near zero.
                EXPECT_NEAR(out[static_cast<std::size_t>(6 * (q - 1) + k)], want, 1e-4 * std::abs(want) + 1e-4)
                    << q << " " << k;
            }
        EXPECT_EQ(out[static_cast<std::size_t>(6 * n)], -7.0f);  // past the check points
        EXPECT_EQ(lt, std::vector<float>(60, -7.0f));            // no long-term pass
    }
}

TEST_F(StaticStresses, MidPlaneMeanOfTheTwoSurfaces) {
    Kind("MID-PLAN");
    auto& run = kf::TheRunState();
    int32_t face = 0, e = 0, n = 0;
    std::array<int32_t, 8> list{};
    kf::KBCPLY("MID-PLAN", 24, face, "", e, n, list);
    ASSERT_GE(n, 1);
    run.CheckPointCount = n;
    run.StaticStressFlag = true;
    // The load factor is not set here, so the expected plain mean of S1 rests on the value that
    // RunStateReset leaves.
    run.StaticLoadCase = 7;
    std::vector<float> out(60, -7.0f), lt(60, -7.0f);
    int32_t type = 0, status = -1;
    const std::array<float, 3> scf = {1, 1, 1};
    kf::KBSTAR(1, type, e, 2, -1, face, scf, list, out, lt, status);
    ASSERT_EQ(status, 0) << et::Messages::Text();
    const auto at = PlatePoints();
    for (int q = 1; q <= n; ++q) {
        const int p = list[static_cast<std::size_t>(q - 1)];
        for (int k = 0; k < 6; ++k) {
            // Half of the element points lie on each surface, so p + e / 2 is the point opposite
            // p. With ten points, 2 is averaged with 7.
            const double want =
                (S1(at[static_cast<std::size_t>(p - 1)], k) + S1(at[static_cast<std::size_t>(p - 1 + e / 2)], k)) / 2;
            EXPECT_NEAR(out[static_cast<std::size_t>(6 * (q - 1) + k)], want, 1e-4 * std::abs(want)) << q << " " << k;
        }
    }
}

TEST_F(StaticStresses, LongTermPassFillsTheStaticComponentTable) {
    Kind("STRS-PNT");
    auto& run = kf::TheRunState();
    int32_t face = 0, e = 0, n = 0;
    std::array<int32_t, 8> list{};
    kf::KBCPLY("STRS-PNT", 24, face, "", e, n, list);
    ASSERT_GE(n, 1);
    run.CheckPointCount = n;
    run.StaticStressFlag = true;
    run.StaticLoadCase = 7;
    // Together with the static flag and the component names, these settings make KBSTAR fill lt
    // and the static component table, besides out.
    run.LongTermStressesOn = true;
    run.SaveResultsFlag = true;
    run.LongTermComponentCount = 2;
    run.ComponentNames[0] = "Sxx";
    run.ComponentNames[1] = "Sp1";
    // The reset has to come before KBALL5, and KBALL5 for the two components before KBSTAR, which
    // fills the table read below.
    kf::WorkArraysReset();
    int32_t st = 0;
    kf::KBALL5(2, st);
    ASSERT_EQ(st, 0);
    std::vector<float> out(60, -7.0f), lt(60, -7.0f);
    int32_t type = 0, status = -1;
    const std::array<float, 3> scf = {1, 1, 1};
    kf::KBSTAR(1, type, e, 2, -1, face, scf, list, out, lt, status);
    ASSERT_EQ(status, 0) << et::Messages::Text();
    const std::vector<float>& table = kf::RealWork(kf::WorkArray::ComponentStatic);
    // The first extent is the distance between components: check point q has Sxx at q - 1 and Sp1
    // at q - 1 + rows. With 8 rows, Sp1 of point 3 is at index 10.
    const auto rows = static_cast<std::size_t>(kf::WorkExtents(kf::WorkArray::ComponentStatic)[0]);
    ASSERT_GE(rows, static_cast<std::size_t>(n));
    for (int q = 1; q <= n; ++q) {
        const auto at = static_cast<std::size_t>(6 * (q - 1));
        std::array<double, 6> tensor{};
        // KBPRIN takes doubles, so the float tensor is widened first.
        for (std::size_t k = 0; k < 6; ++k) tensor[k] = lt[at + k];
        std::array<double, 3> principal{};
        std::array<double, 9> cosines{};
        kf::KBPRIN(tensor, principal, cosines);
        const auto i = static_cast<std::size_t>(q - 1);
        // Sxx must equal the tensor's first component exactly, while Sp1 is recomputed here and
        // gets a tolerance.
        EXPECT_EQ(table[i], lt[at]) << q;
        EXPECT_NEAR(table[i + rows], principal[0], 1e-4 * std::abs(principal[0]) + 1e-4) << q;
    }
    // The fixture's TearDown resets the run state but not the work arrays, so the table is dropped
    // here.
    kf::WorkArraysReset();
}

TEST_F(StaticStresses, FailuresLeaveTheOutputsAlone) {
    Kind("STRS-PNT");
    auto& run = kf::TheRunState();
    // The element defaults to 1, which has stress records for cases 7 and 8; the row about a
    // missing record sets 2.
    struct Failure {
        const char* name;
        bool flag;
        int reference;
        int32_t status;
        bool flag_after;
        const char* message;  // nullptr: none
        int32_t element = 1;
    };
    // The order of the rows matters. The run state is not reset between them, and the last row
    // expects silence because the row before it has already given the warning. Both still return
    // status 1 and clear the flag.
    const Failure table[] = {
        {"flag clear: nothing read", false, 7, 0, false, nullptr},
        {"no static basic case in the combination", true, 11, 1, true,
         "No static basic case of load combination 11 could be read. Static stresses are not included."},
        {"the element has no record of the case", true, 7, 1, true,
         "Error when reading RVSTRESS record for load case 7 (external load case 7). Static stresses is not included "
         "in fatigue evaluation",
         2},
        {"a dynamic case clears the flag", true, 1, 1, false,
         "Static load case 1 is not a static result case of the results file. Static stresses are not included in "
         "the fatigue evaluation."},
        {"the warning is given once a run", true, 999, 1, false, nullptr},
    };
    for (const Failure& c : table) {
        SCOPED_TRACE(c.name);
        // Clearing per row keeps an earlier row's text from satisfying or breaking this row's
        // message check.
        et::Messages::Clear();
        run.CheckPointCount = 2;
        // Set again for each row because a refused load case clears it.
        run.StaticStressFlag = c.flag;
        run.StaticLoadCase = c.reference;
        std::vector<float> out(60, -7.0f), lt(60, -7.0f);
        int32_t type = -3, status = -1, face = 0;
        const std::array<float, 3> scf = {1, 1, 1};
        const std::array<int32_t, 8> list = {1, 2, 3, 4, 5, 6, 7, 8};
        kf::KBSTAR(c.element, type, 10, 2, -1, face, scf, list, out, lt, status);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(run.StaticStressFlag, c.flag_after);
        // The presets -3 and -7 must survive both the early return with status 0 and the failures
        // with status 1.
        EXPECT_EQ(type, -3);
        EXPECT_EQ(out, std::vector<float>(60, -7.0f));
        const std::string text = Joined(et::Messages::Text());
        // A line may also break where a part follows a number directly: compared without blanks.
        if (c.message != nullptr)
            EXPECT_NE(Unblanked(text).find(Unblanked(c.message)), std::string::npos) << text;
        else
            EXPECT_EQ(text.find("Static"), std::string::npos) << text;
    }
}
