// Global positions of natural coordinates in elements of a results file written word by
// word with the results-file test builder.
#include "fatigue/geometry/element_lookup.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

// The results-file builder of the interface-file tests is compiled into this program.
#include "common/results_file_fixture.h"
#include "common/geometry_test_support.h"
#include "fatigue/geometry/stresses/check_point_stresses.h"
#include "fatigue/geometry/elements/element_catalogue.h"
#include "fatigue/geometry/stresses/element_point_stresses.h"
#include "fatigue/geometry/geometry_cache.h"
#include "fatigue/geometry/shapes/point_location.h"
#include "interface_file/record_read.h"
#include "interface_file/record_store.h"

namespace kf = kalbro::fatigue;
namespace it = kalbro::interface_file::test;

namespace {

// 1/sqrt(3). The outer stress points lie at this natural coordinate and not at +-1, so corner
// values have to be extrapolated from them.
constexpr float kG = 0.57735026f;
// Linear in x, y and z, so linear extrapolation gives it back up to rounding. The 10 * c term sets
// the components apart, so a swapped one shows: at (100, 0, -5) component 0 is 285 and component 1
// is 295.
double Field(double x, double y, double z, int c) { return 100 + 2 * x - y + 3 * z + 10 * c; }

// SetUp and TearDown run around each test, so each one reads a newly written file. Tests pass the
// internal numbers 1 to 4; results and messages carry the external numbers 101 to 104.
class ElementLookup : public ::testing::Test {
protected:
    // The order matters: the toolkit is started before the builder writes the file, and the file
    // must be opened and its superelement selected before a lookup can read records.
    void SetUp() override {
        it::reset_all();
        ASSERT_EQ(it::start_toolkit(), 0) << it::dump();
        dir = it::temp_dir();
        it::VqnBuilder b;
        auto& gcoord = b.group("GCOORD", 21, {20, 1, 1}, {20, 0, 0});
        // Plate nodes 1..4 (100 x 100 at z = 0), a second plate sharing 2, 3 (nodes 5, 6).
        const float xy[6][2] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {200, 0}, {200, 100}};
        // The record key and the second word are both the node number; the coordinates follow.
        for (int k = 1; k <= 6; ++k) b.add(gcoord, {k, 0, 0}, it::words({0, float(k), xy[k - 1][0], xy[k - 1][1], 0}));
        // Beam nodes 7, 8.
        b.add(gcoord, {7, 0, 0}, it::words({0, 7, 0, 0, 50}));
        b.add(gcoord, {8, 0, 0}, it::words({0, 8, 100, 0, 50}));
        auto& gelmnt = b.group("GELMNT1", 31, {4, 1, 1}, {4, 0, 0});
        // The words after the leading 0 are external number, internal number and element type; the
        // node list starts at the sixth word.
        b.add(gelmnt, {1, 0, 0}, it::words({0, 101, 1, 24, 0, 1, 2, 3, 4}));
        // The node order fixes the natural axes: (-1, -1) is node 2 and (1, -1) is node 5, which
        // the eccentric shell test relies on.
        b.add(gelmnt, {2, 0, 0}, it::words({0, 102, 2, 24, 0, 2, 5, 6, 3}));
        b.add(gelmnt, {3, 0, 0}, it::words({0, 103, 3, 15, 0, 7, 8}));
        b.add(gelmnt, {4, 0, 0}, it::words({0, 104, 4, 24, 0, 1, 2}));  // node list cut short
        // Element 3 is left without a record, and element 4 names geometry number 9, which GELTH
        // does not hold; the thickness test uses both as failures.
        auto& gelref = b.group("GELREF1", 21, {4, 1, 1}, {4, 0, 0});
        // Element 1: one geometry number (1), no eccentricity; element 2: per-node thicknesses
        // (geometry numbers 2..5) and one eccentricity (1).
        b.add(gelref, {1, 0, 0}, it::words({0, 1, 7, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}));
        // With -1 in place of a geometry number, the numbers come from the list at the end, in
        // node order: nodes 2, 5, 6, 3 get numbers 2, 3, 4, 5 and so thicknesses 10, 12, 14, 16.
        b.add(gelref, {2, 0, 0}, it::words({0, 2, 7, 0, 0, 0, 0, 0, 0, -1, 0, 1, 0, 2, 3, 4, 5}));
        b.add(gelref, {4, 0, 0}, it::words({0, 4, 7, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0}));
        auto& gelth = b.group("GELTH", 21, {5, 1, 1}, {5, 0, 0});
        const float th[5] = {10, 10, 12, 14, 16};
        for (int k = 1; k <= 5; ++k) b.add(gelth, {k, 0, 0}, it::words({0, float(k), th[k - 1]}));
        auto& geccen = b.group("GECCEN", 21, {1, 1, 1}, {1, 0, 0});
        // Eccentricity number 1 is the vector (0, 0, 5), which lifts the mid-surface of element 2
        // to z = 5.
        b.add(geccen, {1, 0, 0}, it::words({0, 1, 0, 0, 5}));
        // Stress points of element 1: five per surface on a 3 x 3 grid (corners and centre).
        auto& rdpoints = b.group("RDPOINTS", 2, {1, 4, 1}, {1, 4, 0});
        auto& rdielcor = b.group("RDIELCOR", 1, {1, 1, 1}, {1, 0, 0});
        auto& rvstress = b.group("RVSTRESS", 22, {2, 4, 1}, {2, 4, 0});
        {
            // The header gives 10 stress points and the grid packed in one word: 2 surfaces of 3 x
            // 3 positions make 20303.
            std::vector<float> r = {0, 1, 1, 1, 24, 10, 2 * 10000 + 3 * 100 + 3, 0, 0};
            const float nat[3] = {-kG, 0, kG};
            std::vector<float> values;
            int p = 0;
            for (int k = 0; k < 2; ++k)
                for (int j = 0; j < 3; ++j)
                    for (int i = 0; i < 3; ++i) {
                        // A grid position without a stress point still takes one word, -1, so that
                        // the positions after it keep their place. The points left are numbered 1,
                        // 2 (corners), 3 (centre), 4, 5 (corners) on the lower surface and 6 to 10
                        // on the upper.
                        if (!((i != 1 && j != 1) || (i == 1 && j == 1))) {
                            r.push_back(-1);
                            continue;
                        }
                        const float ze = k ? 1.0f : -1.0f;
                        r.insert(r.end(), {float(++p), nat[i], nat[j], ze});
                        // Natural to global for plate 1: 100 wide from the origin and 10 thick
                        // about z = 0. For nat = -kG, x is about 21.13.
                        const double x = 50 * (1 + nat[i]), y = 50 * (1 + nat[j]), z = 5 * ze;
                        // Two values are stored per component, the second -0.25 times the first,
                        // so a mix-up of the two parts changes both sign and size. One point takes
                        // 12 words.
                        for (int c = 0; c < 6; ++c) {
                            values.push_back(static_cast<float>(Field(x, y, z, c)));
                            values.push_back(static_cast<float>(-0.25 * Field(x, y, z, c)));
                        }
                    }
            b.add(rdpoints, {1, 1, 0}, it::words(r));
            // The grid coordinates here must agree with ze and nat above: -1, 1 for the surfaces,
            // then the three in-plane values twice.
            b.add(rdielcor, {1, 0, 0}, it::words({0, 1, 0, -1, 1, -kG, 0, kG, -kG, 0, kG}));
            std::vector<float> rv = {0, 1, 1, 1, 24};
            rv.insert(rv.end(), values.begin(), values.end());
            // Five header words, then 10 points x 6 components x 2 parts = 120 values, in the
            // point order of RDPOINTS.
            b.add(rvstress, {1, 1, 0}, it::words(rv));
            // A damaged definition for element 2: a point number beyond NSP.
            b.add(rdpoints, {1, 2, 0}, it::words({0, 1, 2, 1, 24, 1, 10101, 0, 0, 5, 0, 0, 0}));
        }
        auto& rsuptran = b.group("RSUPTRAN", 21, {1, 1, 1}, {1, 0, 0});
        // After two leading words come the 16 matrix words: a scale of 2 on the diagonal and the
        // translation 10, 20, 30 in the thirteenth to fifteenth.
        b.add(rsuptran, {1, 0, 0}, it::words({0, 1, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 10, 20, 30, 1}));
        std::vector<it::Group*> all;
        // These are plain pointers into groups that the builder owns, so b has to live until the
        // file is written.
        for (auto& g : b.groups) all.push_back(g.get());
        b.superelement(1, all);
        ASSERT_TRUE(b.write(4, dir + "/geom.VQN")) << it::dump();
        // The status goes in as the open mode and comes back as the kind of file found.
        std::string status = "READ";
        kalbro::interface_file::OPEN73(1, "", dir + "/geom", ".VQN", status);
        ASSERT_EQ(status, "RESULTS") << it::dump();
        // st starts at -1 so that a call which never sets it cannot pass the check.
        int ref = 0, st = -1;
        kalbro::interface_file::CSEL73(ref, st);
        ASSERT_EQ(st, 0) << it::dump();
        // Capture starts after the file is open, so the texts searched by the tests come from the
        // lookups.
        kf::test::CaptureMessages();
    }
    void TearDown() override {
        kf::test::ReleaseMessages();
        it::reset_all();
    }
    std::string dir;
};

}  // namespace

TEST_F(ElementLookup, PlateThroughItsThicknessAndAnEccentricShell) {
    std::array<double, 3> g{};
    // Third coordinate 1 is the upper surface, and (0, 0) the middle of the plate.
    ASSERT_EQ(kf::KBHXYZ(1, std::array<double, 4>{0, 0, 1, 0}, g), 0) << it::dump();
    EXPECT_NEAR(g[0], 50, 1e-9);
    EXPECT_NEAR(g[1], 50, 1e-9);
    EXPECT_NEAR(g[2], 5, 1e-9);  // half of the one thickness 10
    ASSERT_EQ(kf::KBHXYZ(2, std::array<double, 4>{-1, -1, 1, 0}, g), 0) << it::dump();
    EXPECT_NEAR(g[0], 100, 1e-9);
    EXPECT_NEAR(g[2], 5 + 5, 1e-9);  // eccentricity 5, node 2's thickness 10
    ASSERT_EQ(kf::KBHXYZ(2, std::array<double, 4>{1, -1, -1, 0}, g), 0);
    EXPECT_NEAR(g[2], 5 - 6, 1e-9);  // node 5: thickness 12
    // Starts non-zero, so the 0 expected below must have been written by KBELCO.
    int32_t status = 9;
    kf::KBELCO(1, std::array<double, 4>{1, 1, -1, 0}, g, status);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(g[0], 100, 1e-9);
    EXPECT_NEAR(g[2], -5, 1e-9);
}

TEST_F(ElementLookup, FailuresAreReportedAndLeaveTheResult) {
    // Recognisable values: a failing call must leave them as they are.
    std::array<double, 3> keep{7, 8, 9};
    EXPECT_EQ(kf::KBHXYZ(3, std::array<double, 4>{0, 0, 0, 0}, keep), 1);  // a beam
    EXPECT_EQ(keep, (std::array<double, 3>{7, 8, 9}));
    EXPECT_NE(kf::test::AllShownText().find("Element type is not handled by Kalbro."), std::string::npos);
    // Cleared between cases so that a text from the case before cannot satisfy the next search.
    kf::test::Shown().clear();
    EXPECT_EQ(kf::KBHXYZ(9, std::array<double, 4>{0, 0, 0, 0}, keep), 1);  // no such element
    EXPECT_NE(kf::test::AllShownText().find("Could not find element among the GELMNT1 records"), std::string::npos);
    EXPECT_NE(kf::test::AllShownText().find("STATUS RETURNED FROM ROUTINE GRES73"), std::string::npos);
    kf::test::Shown().clear();
    EXPECT_EQ(kf::KBHXYZ(4, std::array<double, 4>{0, 0, 0, 0}, keep), 1);  // node list beyond the words
    EXPECT_EQ(keep, (std::array<double, 3>{7, 8, 9}));
}

TEST_F(ElementLookup, StressRecordToCornerStressesThroughTheResultsFile) {
    // The extrapolation setup is held by reference in a cache shared across calls, so the cache is
    // reset before this test fills it.
    kf::GeometryCacheReset();
    kf::StressPointDefinition d;
    auto& setup = kf::ExtrapolationCache();
    ASSERT_EQ(kf::ReadElementExtrapolation(1, 1, 2, d, setup), 0) << it::dump() << kf::test::AllShownText();
    EXPECT_EQ(d.stress_points, 10);
    EXPECT_TRUE(setup.valid);
    // The stress record into the buffer of its largest size, then the element stress array.
    std::vector<float> buffer(kf::kRvstressBufferWords);
    int nw = 0, st = 0;
    const int keys[2] = {1, 1};
    kalbro::interface_file::GRES73("RVSTRESS", nw, keys, 2, buffer, kf::kRvstressBufferWords, st);
    ASSERT_EQ(st, 0);
    // Components keep their own order, so index c in the output is the c of Field.
    const std::vector<int32_t> slots = {1, 2, 3, 4, 5, 6};
    kf::StressRecordInput in;
    in.kind = "CORN-PNT";
    in.family = 2;
    in.components = 6;
    in.parts_minus_1 = 1;
    in.slots = slots;
    in.record = buffer;
    in.words_read = nw;
    std::vector<float> main(kf::kElementStressWords), lt(kf::kElementStressWords);
    ASSERT_EQ(kf::ElementStressArray(in, d, main, lt), 0);
    std::vector<float> out(200);
    int32_t count = 0;
    ASSERT_EQ(kf::ElementPointStresses(setup, "CORN-PNT", "BOTH", 12, 1, 2, main, out, count), 0);
    // Point 3, the centre, is left out. The corners below follow the numbering, x running before
    // y, not the node order round the plate.
    const int points[4] = {1, 2, 4, 5};
    const double corners[4][2] = {{0, 0}, {100, 0}, {0, 100}, {100, 100}};
    for (int side = 0; side < 2; ++side)
        for (int q = 0; q < 4; ++q)
            for (int c = 0; c < 6; ++c) {
                // The upper surface starts five points later: q = 2 on side 1 is point 9, whose 12
                // words start at index 96.
                const int p = points[q] + 5 * side;
                const double f = Field(corners[q][0], corners[q][1], side ? 5 : -5, c);
                // The tolerance is relative to the field's size: its largest value at a corner is
                // 365, at (100, 0, 5) for c = 5.
                EXPECT_NEAR(out[static_cast<std::size_t>((p - 1) * 12 + 2 * c)], f, 1e-5 * 400) << p << " " << c;
                EXPECT_NEAR(out[static_cast<std::size_t>((p - 1) * 12 + 2 * c + 1)], -0.25 * f, 1e-5 * 400);
            }
    // The setup is kept for the next element of the same grid.
    kf::StressPointDefinition again;
    ASSERT_EQ(kf::ReadElementExtrapolation(1, 1, 2, again, setup), 0);
    // A damaged definition and a missing one are refused.
    EXPECT_EQ(kf::ReadElementExtrapolation(2, 1, 2, again, setup), -2);
    // Element 3 has no RDPOINTS record, so the read itself fails.
    EXPECT_NE(kf::ReadElementExtrapolation(3, 1, 2, again, setup), 0);
    EXPECT_NE(kf::test::AllShownText().find("ERROR READING RDPOINTS FAILED IN S/R KBEXTM."), std::string::npos);
}

TEST_F(ElementLookup, PointsLocatedAmongResultsFileElements) {
    const std::vector<int32_t> plates = {1, 2};
    kf::LocationResult r;
    // The point is on the shared edge. Plate 2 is 13 thick there about z = 5, from -1.5 to 11.5,
    // so z = 0 lies in both plates.
    ASSERT_EQ(kf::LocateInElements(plates, false, std::array<double, 3>{100, 50, 0}, 0.001, 0, "Id-hot", r), 0);
    EXPECT_EQ(r.found, (std::vector<int32_t>{101, 102}));
    // 15 above an interior point of plate 1 (t = 10): inside its widened box only, in no
    // element, plate 1 the closest at distance 10.
    ASSERT_EQ(kf::LocateInElements(plates, false, std::array<double, 3>{30, 40, 15}, 0.001, 0, "Id-hot", r), 0);
    EXPECT_TRUE(r.found.empty());
    // The closest entry is a pair of doubles: external element number, then distance, here 15 - 5
    // from the upper surface.
    EXPECT_EQ(r.closest[0], 101.0);
    EXPECT_NEAR(r.closest[1], 10.0, 1e-6);
    // A given beam: the three-line message, and the search goes on.
    const std::vector<int32_t> beam_first = {3, 1};
    ASSERT_EQ(kf::LocateInElements(beam_first, true, std::array<double, 3>{30, 40, 1}, 0.001, 0, "Id-hot", r), 0);
    EXPECT_EQ(r.found, (std::vector<int32_t>{101}));
    EXPECT_NE(kf::test::AllShownText().find("* Selected element is an element type not supported by KALBRO."),
              std::string::npos);
    EXPECT_NE(kf::test::AllShownText().find("  Element number:   103,  Element type:  15"), std::string::npos);
    // An element record that cannot be read ends the location.
    const std::vector<int32_t> damaged = {4};
    EXPECT_EQ(kf::LocateInElements(damaged, false, std::array<double, 3>{30, 40, 1}, 0.001, 0, "Id-hot", r), -1);
    EXPECT_NE(kf::test::AllShownText().find("ERROR: Could not find element definition"), std::string::npos);
}

TEST_F(ElementLookup, ShellThicknessesAtTheElementPoints) {
    std::array<float, 10> t{};
    float avg = 0;
    ASSERT_EQ(kf::ElementThicknessesFromFile(2, 102, 24, t, avg), 0) << kf::test::AllShownText();
    // Points 4 and 5 take the fourth and third node, hence 16 before 14. The centre is the mean
    // (10 + 12 + 14 + 16) / 4 = 13, and the second surface repeats the first.
    EXPECT_EQ(t, (std::array<float, 10>{10, 12, 13, 16, 14, 10, 12, 13, 16, 14}));
    EXPECT_EQ(avg, 13.0f);
    ASSERT_EQ(kf::ElementThicknessesFromFile(1, 101, 24, t, avg), 0);
    EXPECT_EQ(t[2], 10.0f);
    // Missing thickness records and missing geometry numbers: a status and nothing written.
    std::array<float, 10> keep{};
    keep.fill(-1);
    EXPECT_EQ(kf::ElementThicknessesFromFile(4, 104, 24, keep, avg), 1);  // geometry number 9 has no GELTH
    EXPECT_EQ(kf::ElementThicknessesFromFile(3, 103, 24, keep, avg), 1);  // no GELREF1 record
    EXPECT_EQ(keep[0], -1.0f);
    EXPECT_NE(kf::test::AllShownText().find("EXTERNAL ELEMENT NO.: 104"), std::string::npos);
}

TEST_F(ElementLookup, SuperelementTransformationOfTheFile) {
    std::array<float, 16> t{}, inv{};
    // The inverse must undo the scale as well as the shift: inv[0] = 1 / 2, and inv[13] = -20 / 2
    // = -10.
    ASSERT_EQ(kf::KBCTRN(t, inv), 0) << it::dump();
    EXPECT_EQ(t[0], 2.0f);
    EXPECT_EQ(t[12], 10.0f);
    EXPECT_EQ(inv[0], 0.5f);
    EXPECT_EQ(inv[13], -10.0f);
}
