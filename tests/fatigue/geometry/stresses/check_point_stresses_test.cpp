/*
 * Builds stress-point and stress records as word lists in memory and checks how they are turned
 * into the element stress arrays. ReadStressPointDefinition first decodes the grid, and
 * ElementStressArray then uses that definition to spread a stress record over six slots per point,
 * once for the main array and once for the long-term array. The two arrays have separate rules for
 * factors and rotation, so they are checked separately. Values start at index 5, which puts slot s
 * of point p at 5 + (p - 1) * 6 + (s - 1). Damaged input must be refused with a negative status
 * and a shown message.
 */
#include "fatigue/geometry/stresses/check_point_stresses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "fatigue/geometry/elements/element_catalogue.h"
#include "common/geometry_test_support.h"

namespace kf = kalbro::fatigue;

namespace {

// RDPOINTS words of a grid NOK x NOJ x NOI with points numbered in grid order, optional
// transformation values (9 per point) after the grid table.
std::vector<float> PointRecord(int type, int nok, int noj, int noi, int nsptra,
                               const std::vector<std::array<float, 9>>& matrices = {}) {
    // The header takes nine words, with the grid packed into one of them: 2 x 2 x 2 becomes 20202.
    // Four words per point follow, so that grid gives 9 + 8 * 4 = 41 words.
    const int nsp = nok * noj * noi;
    std::vector<float> w = {0,
                            0,
                            0,
                            1,
                            static_cast<float>(type),
                            static_cast<float>(nsp),
                            static_cast<float>(nok * 10000 + noj * 100 + noi),
                            static_cast<float>(nsptra),
                            0};
    int p = 0;
    // The last grid direction runs fastest. In a 2 x 1 x 1 grid, point 1 therefore lies on side 1
    // and point 2 on side 2, which the two-point tests below rely on.
    for (int k = 0; k < nok; ++k)
        for (int j = 0; j < noj; ++j)
            for (int i = 0; i < noi; ++i) {
                w.push_back(static_cast<float>(++p));
                w.push_back(i * 0.5f);
                w.push_back(j * 0.5f);
                w.push_back(k * 0.5f);
            }
    // The number of matrices is not tied to nsptra, so a test can announce transformations that
    // the record does not hold.
    for (const auto& m : matrices) w.insert(w.end(), m.begin(), m.end());
    return w;
}

kf::StressPointDefinition Definition(const std::vector<float>& words, int32_t expected = 0) {
    kf::StressPointDefinition d;
    // EXPECT is needed here because ASSERT cannot be used in a function that returns a value. The
    // 7 is the element number that shows up as IELNO in the reports.
    EXPECT_EQ(kf::ReadStressPointDefinition(words, static_cast<int32_t>(words.size()), 7, d), expected);
    return d;
}

// RVSTRESS words: header then the values.
std::vector<float> StressRecord(int element, int header, const std::vector<float>& values) {
    // The first word is the length of the whole record, header included: 12 values give 17.
    std::vector<float> r = {static_cast<float>(5 + values.size()), 0, static_cast<float>(element), 1,
                            static_cast<float>(header)};
    r.insert(r.end(), values.begin(), values.end());
    return r;
}

class CheckPointStresses : public ::testing::Test {
protected:
    void SetUp() override { kf::test::CaptureMessages(); }
    void TearDown() override { kf::test::ReleaseMessages(); }
};

}  // namespace

TEST_F(CheckPointStresses, ShellRecordWithThreeComponentsFillsTheSixSlots) {
    const auto def = Definition(PointRecord(24, 2, 2, 2, 0));
    ASSERT_EQ(def.stress_points, 8);
    EXPECT_EQ(def.points_met.size(), 8u);
    std::vector<float> values;
    for (int p = 1; p <= 8; ++p) values.insert(values.end(), {10.0f * p, 1.0f * p, 0.5f});
    const auto rec = StressRecord(7, 24, values);
    // The third value of each point goes to slot 4, not slot 3. For point 2 the record holds 20,
    // 2, 0.5, and the array gets 20, 2, 0, 0.5, 0, 0 from index 11 on.
    const std::vector<int32_t> slots = {1, 2, 4};
    kf::StressRecordInput in;
    in.kind = "STRS-PNT";
    in.family = 2;
    in.components = 3;
    in.slots = slots;
    in.record = rec;
    in.words_read = static_cast<int32_t>(rec.size());
    std::vector<float> main(kf::kElementStressWords), lt(kf::kElementStressWords);
    ASSERT_EQ(kf::ElementStressArray(in, def, main, lt), 0);
    // The count is that of the expanded array, 53 words, and not the 5 + 8 * 3 = 29 of the record
    // read.
    EXPECT_EQ(main[0], 5 + 8 * 6);
    EXPECT_EQ(main[2], 7.0f);
    for (int p = 1; p <= 8; ++p) {
        const std::size_t b = static_cast<std::size_t>(5 + (p - 1) * 6);
        EXPECT_EQ(main[b + 0], 10.0f * p);
        EXPECT_EQ(main[b + 1], 1.0f * p);
        EXPECT_EQ(main[b + 2], 0.0f);
        EXPECT_EQ(main[b + 3], 0.5f);
        EXPECT_EQ(main[b + 4], 0.0f);
        EXPECT_EQ(main[b + 5], 0.0f);
    }
    EXPECT_EQ(lt, main);
}

TEST_F(CheckPointStresses, StressConcentrationFactors) {
    const auto def = Definition(PointRecord(24, 2, 1, 1, 0));  // one point per side
    const auto rec = StressRecord(7, 24, {10, 0, 0, 2, 0, 0, 30, 0, 0, 2, 0, 0});
    const std::vector<int32_t> slots = {1, 2, 3, 4, 5, 6};
    kf::StressRecordInput in;
    in.kind = "CORN-PNT";
    in.family = 2;
    in.components = 6;
    in.slots = slots;
    in.record = rec;
    in.words_read = static_cast<int32_t>(rec.size());
    in.scale = true;
    // With unequal factors the two sides are combined. Stresses 10 and 30 have a mean of 20 and a
    // half difference of 10; factors 1 and 2 give 20 - 2 * 10 = 0 on side 1 and 20 + 2 * 10 = 40
    // on side 2.
    in.scf = {1.0f, 2.0f, 1.0f};
    std::vector<float> main(kf::kElementStressWords), lt(kf::kElementStressWords);
    ASSERT_EQ(kf::ElementStressArray(in, def, main, lt), 0);
    EXPECT_EQ(main[5], 0.0f);    // side 1
    EXPECT_EQ(main[11], 40.0f);  // side 2
    EXPECT_EQ(lt[5], 10.0f);     // long-term stays unscaled without "Scf Yes"
    // Equal factors reduce to plain scaling: 10 becomes 12, the shear 2 in slot 4 becomes 2.4, and
    // 30 on side 2 becomes 36.
    in.scf = {1.2f, 1.2f, 1.2f};
    in.long_term.with_scf = true;
    ASSERT_EQ(kf::ElementStressArray(in, def, main, lt), 0);
    EXPECT_FLOAT_EQ(main[5], 12.0f);
    EXPECT_FLOAT_EQ(main[8], 2.4f);
    EXPECT_FLOAT_EQ(lt[11], 36.0f);
}

TEST_F(CheckPointStresses, TransverseShearRulesOfCurvedShells) {
    const auto def = Definition(PointRecord(28, 2, 1, 1, 0));
    const auto rec = StressRecord(7, 28, {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6});
    const std::vector<int32_t> slots = {1, 2, 3, 4, 5, 6};
    struct Case {
        const char* kind;
        double zeta;
        float szz, szx;
    };
    // The recorded value in slot 5 is 5. The expected values follow a parabola through the
    // thickness, 1.5 * (1 - zeta * zeta): 7.5 at mid-plane, 5.625 at zeta 0.5 and zero at the
    // surfaces. At zeta 1.2 the parabola would be negative, so 0 is expected. STRS-PNT keeps the
    // recorded 5, and MEMBRANE also drops slot 3.
    const std::vector<Case> cases = {{"SURF-PNT", 0, 3, 0},
                                     {"CORN-PNT", 0, 3, 0},
                                     {"MEMBRANE", 0, 0, 0},
                                     {"MID-PLAN", 0, 3, 7.5f},
                                     {"HOTSPOTS", 0.5, 3, 5 * 1.5f * 0.75f},
                                     {"HOTSPOTS", 1.2, 3, 0},
                                     {"STRS-PNT", 0, 3, 5}};
    for (const auto& c : cases) {
        kf::StressRecordInput in;
        in.kind = c.kind;
        in.family = 2;
        in.components = 6;
        in.slots = slots;
        in.record = rec;
        in.words_read = static_cast<int32_t>(rec.size());
        in.hotspot_zeta = c.zeta;
        std::vector<float> main(kf::kElementStressWords), lt(kf::kElementStressWords);
        ASSERT_EQ(kf::ElementStressArray(in, def, main, lt), 0) << c.kind;
        EXPECT_FLOAT_EQ(main[5 + 2], c.szz) << c.kind;
        EXPECT_FLOAT_EQ(main[5 + 4], c.szx) << c.kind << " " << c.zeta;
    }
}

TEST_F(CheckPointStresses, LargestComplexSolidRecordAndHotspotRotation) {
    // IHEX20 with 27 stress points, complex: 5 + 27 * 6 * 2 = 329 words.
    const auto def = Definition(PointRecord(20, 3, 3, 3, 0));
    std::vector<float> values(27 * 12);
    // Each value equals its own position, so a shifted or dropped word shows up: index 328 of the
    // array must hold value 328 - 5 = 323.
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<float>(i);
    const auto rec = StressRecord(9, 20, values);
    ASSERT_EQ(rec.size(), 329u);
    const std::vector<int32_t> slots = {1, 2, 3, 4, 5, 6};
    kf::StressRecordInput in;
    in.kind = "CORN-PNT";
    in.family = 5;
    in.components = 6;
    in.parts_minus_1 = 1;
    in.slots = slots;
    in.record = rec;
    in.words_read = 329;
    std::vector<float> main(kf::kElementStressWords), lt(kf::kElementStressWords);
    ASSERT_EQ(kf::ElementStressArray(in, def, main, lt), 0);
    EXPECT_EQ(main[0], 329.0f);
    EXPECT_EQ(main[328], 323.0f);
    // A point whose system is turned by 90 degrees about z is rotated for HOTSPOTS only.
    const std::array<float, 9> turn = {0, 1, 0, -1, 0, 0, 0, 0, 1};
    const auto def2 = Definition(PointRecord(24, 2, 1, 1, 1, {turn}));
    EXPECT_EQ(def2.identity[0], 0);
    const auto rec2 = StressRecord(7, 24, {10, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0});
    in.family = 2;
    // The input is reused from the solid, so the parts have to go back to one: the new record has
    // 2 * 6 = 12 values, while two parts would need 24.
    in.parts_minus_1 = 0;
    in.record = rec2;
    in.words_read = static_cast<int32_t>(rec2.size());
    in.kind = "HOTSPOTS";
    ASSERT_EQ(kf::ElementStressArray(in, def2, main, lt), 0);
    // A quarter turn about z moves the stress of 10 from the first slot to the second; the
    // tolerance allows for rounding in the rotation.
    EXPECT_NEAR(main[5], 0.0f, 1e-6);
    EXPECT_NEAR(main[6], 10.0f, 1e-6);
    EXPECT_EQ(lt[5], 10.0f);  // long-term not rotated unless "Global" or "On"
    in.long_term.global = true;
    // The roles are now swapped: with this kind the main array stays unrotated, while the global
    // option turns the long-term one.
    in.kind = "CORN-PNT";
    ASSERT_EQ(kf::ElementStressArray(in, def2, main, lt), 0);
    EXPECT_EQ(main[5], 10.0f);
    EXPECT_NEAR(lt[6], 10.0f, 1e-6);
}

TEST_F(CheckPointStresses, DamagedRecordsAreRefused) {
    const auto def = Definition(PointRecord(24, 2, 1, 1, 0));
    const std::vector<int32_t> slots = {1, 2, 3, 4, 5, 6};
    auto run = [&](std::vector<float> rec, int32_t words_read, std::vector<int32_t> s) {
        kf::StressRecordInput in;
        in.kind = "CORN-PNT";
        in.family = 2;
        in.components = static_cast<int32_t>(s.size());
        in.slots = s;
        in.record = rec;
        in.words_read = words_read;
        // Filled with 5 so that the zeros checked after a refusal must have been written by the
        // call.
        std::vector<float> main(kf::kElementStressWords, 5.0f), lt(kf::kElementStressWords, 5.0f);
        const int32_t status = kf::ElementStressArray(in, def, main, lt);
        if (status != 0) {
            EXPECT_EQ(main[0], 0.0f);
            EXPECT_EQ(lt[0], 0.0f);
        }
        return status;
    };
    auto rec = StressRecord(7, 24, std::vector<float>(12, 1.0f));
    EXPECT_EQ(run(rec, 17, slots), 0);
    EXPECT_EQ(run(rec, 12, slots), -1);  // word 1 beyond the words read
    auto nan = rec;
    // Converting a NaN to an integer is undefined in C++, so the length word has to be checked
    // while it is still a float.
    nan[0] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(run(nan, 17, slots), -1);
    EXPECT_EQ(run(rec, 17, {1, 2, 7, 4, 5, 6}), -1);  // slot out of range
    // Length word and words read agree at 11 here, so the refusal has to come from the need of the
    // grid: two points with six components take 12 values.
    auto short_rec = StressRecord(7, 24, std::vector<float>(6, 1.0f));
    EXPECT_EQ(run(short_rec, 11, slots), -1);  // fewer values than two points need
    EXPECT_NE(kf::test::AllShownText().find("ERROR IN S/R KBGLB: STRESS RECORD REFUSED."), std::string::npos);
}

TEST_F(CheckPointStresses, DamagedStressPointDefinitions) {
    auto good = PointRecord(24, 2, 1, 1, 0);
    struct Case {
        int word;
        float value;
    };
    // Words are counted from 1: word 6 is the number of points, word 7 the packed grid and word 10
    // the first point number in the grid. The good record has two points, so point number 5 is out
    // of range, and 1e30 does not fit a 32-bit integer.
    const std::vector<Case> cases = {
        {6, 0},  {6, 28},    {6, 1e30f},
        {7, 0},  {7, 40404},  // 4 x 4 x 4 > 27
        {10, 5}, {10, 0},    {10, std::numeric_limits<float>::quiet_NaN()},
    };
    for (const auto& c : cases) {
        auto w = good;
        w[static_cast<std::size_t>(c.word - 1)] = c.value;
        kf::StressPointDefinition d;
        // The marker 99 shows that a refused record leaves the caller's definition as it was.
        d.stress_points = 99;
        EXPECT_EQ(kf::ReadStressPointDefinition(w, static_cast<int32_t>(w.size()), 7, d), -2)
            << c.word << " " << c.value;
        EXPECT_EQ(d.stress_points, 99);
    }
    kf::StressPointDefinition d;
    // The good record has 9 + 2 * 4 = 17 words; 12 end just before the last coordinate of the
    // first point.
    EXPECT_EQ(kf::ReadStressPointDefinition(good, 12, 7, d), -2);  // grid beyond the words read
    // Transformation values missing from the record.
    auto t = PointRecord(24, 2, 1, 1, 2);
    EXPECT_EQ(kf::ReadStressPointDefinition(t, static_cast<int32_t>(t.size()), 7, d), -2);
    // An empty position in the grid.
    auto e = good;
    // An empty position takes the single word -1 in place of the four words of a point, which
    // shortens the record from 17 to 14 words.
    e.erase(e.begin() + 9, e.begin() + 13);
    e.insert(e.begin() + 9, -1.0f);
    e[5] = 1;
    ASSERT_EQ(kf::ReadStressPointDefinition(e, static_cast<int32_t>(e.size()), 7, d), -2);  // point 2 > NSP 1
    // The count bounds the point numbers and need not equal the number of filled positions: point
    // 2 alone is accepted with a count of 2, and the empty position reads as 0 in the grid.
    e[5] = 2;
    ASSERT_EQ(kf::ReadStressPointDefinition(e, static_cast<int32_t>(e.size()), 7, d), 0);
    EXPECT_EQ(d.grid, (std::vector<int32_t>{0, 2}));
    EXPECT_NE(kf::test::AllShownText().find("ERROR IN S/R KBGLB WHEN READING STRESS POINT DEF."), std::string::npos);
}

TEST_F(CheckPointStresses, InconsistentTransformationCountGivesTheConsistencyReport) {
    auto w = PointRecord(24, 2, 1, 1, 0);
    w[7] = 3;  // NSPTRA 3 with NSP 2
    kf::StressPointDefinition d;
    // The last argument comes back as ISPALT in the report. The status is -1 here, unlike the -2
    // of a damaged record, and the whole message list is compared, so an extra line would fail
    // too.
    EXPECT_EQ(kf::ReadStressPointDefinition(w, static_cast<int32_t>(w.size()), 7, d, 2), -1);
    EXPECT_EQ(kf::test::ShownLines(), (std::vector<std::string>{"ERROR DETECTED IN S/R CRAXPM:,  IELNO =      7",
                                                                "ISPALT =      2, NOK =      2,  NOJ    =      1",
                                                                "NOI    =      1, NSP =      2,  NSPTRA =      3",
                                                                "LEAVING S/R CRAXPM WITH ERROR   STATUS =     -1"}));
}
