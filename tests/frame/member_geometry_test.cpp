// Member segments at relative positions, local axes of two-node elements read from a results
// file, and member names by status class.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <random>

#include "frame/member_geometry.h"
#include "frame_model_support.h"
#include "support/text_handling.h"

namespace kalbro::frame {
namespace {

using testing::Records;

// Each test gets a new model file in a scratch folder, closed again in TearDown. Opening is
// separate from SetUp so that a derived fixture can ask for another record layout.
class MemberModel : public ::testing::Test {
protected:
    void Open(const testing::ModelShape& shape) {
        testing::CreateModel(folder_.File("MEM.MOD"), shape);
        // The directory gets the same shape as the model, so that both describe the same fields.
        testing::CreateSuperelementDirectory(2, shape);
    }
    void SetUp() override { Open({}); }
    void TearDown() override { testing::CloseModel(); }
    // Members are destroyed after TearDown has run, so the model is closed before its folder
    // object goes away.
    testing::ScratchFolder folder_;
};

// Asks for the segment at each position and returns the numbers; the stored segment count goes to
// m if a pointer is given. The output starts at -9, which is no valid answer, so an entry that
// GNMSEG left alone would show up in the comparison.
std::vector<std::int32_t> Segments(std::int32_t record, const std::vector<float>& positions,
                                   std::int32_t* m = nullptr) {
    std::vector<std::int32_t> out(positions.size(), -9);
    const std::int32_t stored = GNMSEG(record, static_cast<std::int32_t>(positions.size()), positions, out);
    if (m != nullptr) *m = stored;
    return out;
}

TEST_F(MemberModel, SegmentsAtPositions) {
    const std::int32_t two = testing::AddMember("M2", 1, {2.0f, 3.0f});
    const std::int32_t zero = testing::AddMember("M0", 2, {0.0f});
    const std::int32_t none = testing::AddMember("MX", 3, {});
    const std::int32_t three = testing::AddMember("M3", 4, {-1.0f, 1.0f, 2.0f});
    struct Case {
        std::int32_t record;
        std::vector<float> positions;
        std::vector<std::int32_t> segments;
        std::int32_t stored;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // For lengths 2 and 3 the boundary is at 2 / 5 = 0.4. A position on it still belongs to the
    // first segment, and 0.41 is in the second. A total length of zero puts every position within
    // the member in segment 1, positions outside 0..1 and NaN give 0, and a member without lengths
    // gives 0 throughout.
    const std::vector<Case> cases = {
        {two, {0.0f, 0.4f, 0.41f, 1.0f, 0.99995f, 0.00005f}, {1, 1, 2, 2, 2, 1}, 2},
        {zero, {0.0f, 1.0f, 0.5f}, {1, 1, 1}, 1},
        {two, {1.5f, -0.5f, nan}, {0, 0, 0}, 2},
        {none, {0.0f, 0.5f, 1.0f}, {0, 0, 0}, 0},
        // Absolute lengths count: total 4, boundaries at 1 and 2.
        {three, {0.25f, 0.26f, 0.5f, 0.51f}, {1, 2, 2, 3}, 3},
    };
    for (const Case& c : cases) {
        std::int32_t m = -1;
        EXPECT_EQ(Segments(c.record, c.positions, &m), c.segments);
        EXPECT_EQ(m, c.stored);
    }
}

TEST_F(MemberModel, SegmentsOfAMemberWithManyLengthsReadWhole) {
    std::vector<float> lengths(200, 1.0f);
    const std::int32_t record = testing::AddMember("LONG", 1, lengths);
    std::int32_t m = 0;
    // With 200 equal lengths a position times 200 gives the distance: 0.999 lies at 199.8 in
    // segment 200, and 0.9 at 180, the end of segment 180. Numbers this high only come out if all
    // the lengths were read.
    EXPECT_EQ(Segments(record, {0.999f, 0.9f, 1.0f}, &m), (std::vector<std::int32_t>{200, 180, 200}));
    EXPECT_EQ(m, 200);
}

TEST_F(MemberModel, SegmentsNeverWritePastTheOutput) {
    const std::int32_t record = testing::AddMember("M2", 1, {2.0f, 3.0f});
    std::vector<float> positions = {0.0f, 1.0f, 0.5f};
    std::vector<std::int32_t> out(2, -9);
    // The count says 3 but the output has room for 2. The first two positions are answered and the
    // third is dropped.
    GNMSEG(record, 3, positions, out);
    EXPECT_EQ(out, (std::vector<std::int32_t>{1, 2}));
    // Not a member record: no segments.
    out.assign(2, -9);
    // The entries must turn from -9 to 0: for an address without a member the output is still
    // written, so a caller never sees old numbers.
    EXPECT_EQ(GNMSEG(12345, 2, positions, out), 0);
    EXPECT_EQ(out, (std::vector<std::int32_t>{0, 0}));
}

TEST_F(MemberModel, NamesOfLiveMembers) {
    const std::int32_t live = testing::AddMember("LIVE", 1, {1.0f});
    // The negative key marks the member as deleted; the record still exists and can be addressed.
    const std::int32_t deleted = testing::AddMember("GONE", -4, {1.0f});
    // The x characters show that the whole field is replaced. Later calls reuse the string without
    // resetting it, so a blank result also proves that the previous name was wiped.
    std::string name(8, 'x');
    GNMNAM(live, ' ', name);
    EXPECT_EQ(name, "LIVE    ");
    GNMNAM(deleted, ' ', name);
    EXPECT_EQ(name, "        ");
    GNMNAM(99999, ' ', name);
    EXPECT_EQ(name, "        ");
    // Without a status field the classes read (0, 0): no member counts.
    GNMNAM(live, 'B', name);
    EXPECT_EQ(name, "        ");
    GNMNAM(live, 'C', name);
    EXPECT_EQ(name, "        ");
}

class MemberStatusModel : public MemberModel {
protected:
    // Opens the model itself and does not call the base SetUp, which would first create one
    // without the status field.
    void SetUp() override {
        testing::ModelShape shape;
        shape.withSta = true;
        Open(shape);
    }
};

TEST_F(MemberStatusModel, NamesByStatusClass) {
    struct Case {
        std::pair<std::int32_t, std::int32_t> status;
        bool b, c;
    };
    // Either number of the pair can bring a member into a class: 2 or 3 counts for B, 1 or 3 for
    // C. So (2, 1) is in both. A negative number counts for neither, although -1 has all its bits
    // set: (-1, 2) is in B through the 2 alone.
    const std::vector<Case> cases = {
        {{0, 0}, false, false}, {{1, 0}, false, true}, {{2, 0}, true, false},  {{0, 2}, true, false},
        {{3, 0}, true, true},   {{0, 1}, false, true}, {{-1, 2}, true, false}, {{2, 1}, true, true},
    };
    int k = 0;
    for (const Case& c : cases) {
        const std::string n = "S" + std::to_string(++k);
        const std::int32_t record = testing::AddMember(n, k, {1.0f}, c.status);
        std::string name(8, 'x');
        GNMNAM(record, 'B', name);
        EXPECT_EQ(support::TrimBlankRight(name), c.b ? n : "") << c.status.first << "," << c.status.second;
        GNMNAM(record, 'C', name);
        EXPECT_EQ(support::TrimBlankRight(name), c.c ? n : "") << c.status.first << "," << c.status.second;
        // Class A does not depend on the status: even the member with (0, 0) is named.
        GNMNAM(record, 'A', name);
        EXPECT_EQ(support::TrimBlankRight(name), n);
    }
}

// ---- Element axes -----------------------------------------------------------------------

using Vec = std::array<float, 3>;

// The defaults describe a valid element along global x with its unit vector along z, so each test
// changes only the value it is about.
struct Beam {
    int element = 1, type = 15, first = 1, second = 2;
    Vec a{0, 0, 0}, b{1, 0, 0};
    float reference = 7;
    Vec u{0, 0, 1};
    std::vector<float> tail;  // words after word 13 of GELREF1
};

// Writes the records that GNELAX needs for one element. The type is at index 3 of GELMNT1, the
// nodes are at 5 and 6, and the coordinates start at index 2 of GCOORD. Existing records with the
// same keys are replaced, which lets a test repair earlier damage by calling this again.
void Put(const Beam& beam) {
    Records()[{"GELMNT1", beam.element}] = {
        0, static_cast<float>(beam.element), static_cast<float>(beam.element), static_cast<float>(beam.type),
        0, static_cast<float>(beam.first),   static_cast<float>(beam.second)};
    Records()[{"GCOORD", beam.first}] = {0, static_cast<float>(beam.first), beam.a[0], beam.a[1], beam.a[2]};
    Records()[{"GCOORD", beam.second}] = {0, static_cast<float>(beam.second), beam.b[0], beam.b[1], beam.b[2]};
    std::vector<float> ref(13, 0.0f);
    // Word 13 is index 12. The tail goes behind it, so an empty tail leaves a record of exactly 13
    // words.
    ref[12] = beam.reference;
    ref.insert(ref.end(), beam.tail.begin(), beam.tail.end());
    Records()[{"GELREF1", beam.element}] = ref;
    // A unit vector is stored only for a positive reference, which is its record number. For a
    // zero or negative one, u is not written anywhere, and a test that needs a vector adds the
    // record itself. The finite check comes first because converting NaN or infinity to int is
    // undefined.
    if (std::isfinite(beam.reference) && beam.reference > 0) {
        Records()[{"GUNIVEC", static_cast<int>(beam.reference)}] = {0, beam.reference, beam.u[0], beam.u[1], beam.u[2]};
    }
}

class ElementAxes : public ::testing::Test {
protected:
    void SetUp() override {
        testing::ResetRecords();
        testing::InstallRecords();
    }
    void TearDown() override { testing::ResetRecords(); }
    std::int32_t Axes(int element, std::array<float, 12>& axes) {
        // The value 99 is none of the expected results, so a status that was not set is noticed.
        std::int32_t status = 99;
        GNELAX(element, axes, status);
        return status;
    }
};

// The twelve numbers are the x, y and z axes, three each, followed by three zeros. The zeros are
// compared exactly, the axes within a tolerance.
void ExpectAxes(const std::array<float, 12>& axes, const Vec& x, const Vec& y, const Vec& z) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(axes[i], x[i], 1e-6);
        EXPECT_NEAR(axes[3 + i], y[i], 1e-6);
        EXPECT_NEAR(axes[6 + i], z[i], 1e-6);
        EXPECT_EQ(axes[9 + i], 0.0f);
    }
}

TEST_F(ElementAxes, BeamAlongGlobalX) {
    Put(Beam{});
    std::array<float, 12> axes{};
    ASSERT_EQ(Axes(1, axes), 0);
    // The z axis follows the unit vector, and y is z cross x: (0, 0, 1) cross (1, 0, 0) = (0, 1,
    // 0).
    ExpectAxes(axes, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
}

TEST_F(ElementAxes, NodeWiseReferenceFromTheEnd) {
    Beam beam;
    beam.reference = -1;
    beam.tail = {4, 9, 0, -3};  // last word -3, then 0, then 9: reference 9
    beam.u = {0, 1, 0};
    Put(beam);
    // A negative reference made Put skip the unit vector, so record 9 is added here. With z along
    // (0, 1, 0), z cross x gives y = (0, 0, -1).
    Records()[{"GUNIVEC", 9}] = {0, 9, 0, 1, 0};
    std::array<float, 12> axes{};
    ASSERT_EQ(Axes(1, axes), 0);
    ExpectAxes(axes, {1, 0, 0}, {0, 0, -1}, {0, 1, 0});
    // Beyond the last four words nothing is searched.
    beam.tail = {9, 0, 0, 0, -2};
    // The 9 is now fifth from the end. Record 9 still exists, so the failure comes from the limit
    // of the search and not from a missing vector.
    Put(beam);
    EXPECT_EQ(Axes(1, axes), -1);
    // A node-wise reference in a record of exactly 13 words finds nothing positive.
    beam.tail = {};
    // The last four words are now 0, 0, 0 and the reference -1 itself.
    Put(beam);
    EXPECT_EQ(Axes(1, axes), -1);
}

TEST_F(ElementAxes, StatusTable) {
    struct Case {
        const char* what;
        Beam beam;
        std::int32_t status;
    };
    // Status 1 stands for data that were read but define no axes, because of a parallel vector, a
    // zero length or a missing second node. Status -1 stands for data that are absent or unknown.
    std::vector<Case> cases;
    {
        Beam b;
        b.u = {1, 0, 0};
        cases.push_back({"unit vector along the axis", b, 1});
    }
    {
        Beam b;
        b.b = b.a;
        cases.push_back({"coincident nodes", b, 1});
    }
    {
        Beam b;
        b.type = 11;
        cases.push_back({"one-node type", b, 1});
    }
    {
        Beam b;
        b.reference = 0;
        cases.push_back({"no transformation", b, -1});
    }
    {
        Beam b;
        b.type = 9999;
        cases.push_back({"unknown element type", b, -1});
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        // Without this, the unit vector of an earlier case would remain for the case that has no
        // transformation.
        Records().clear();
        Put(cases[i].beam);
        std::array<float, 12> axes{};
        EXPECT_EQ(Axes(1, axes), cases[i].status);
    }
}

TEST_F(ElementAxes, MissingOrDamagedRecords) {
    std::array<float, 12> axes{};
    EXPECT_EQ(Axes(1, axes), -1) << "no element record";
    // Complete records are written before each new damage, so every check fails for one reason
    // only.
    Put(Beam{});
    Records().erase({"GCOORD", 2});
    EXPECT_EQ(Axes(1, axes), -1) << "missing GCOORD";
    Put(Beam{});
    Records()[{"GELREF1", 1}].resize(12);
    EXPECT_EQ(Axes(1, axes), -1) << "short GELREF1";
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), 1e30f, -5.0f, std::numeric_limits<float>::infinity()}) {
        Put(Beam{});
        // The same value also goes to the end of the record, so a search through the last words
        // finds no usable reference either. For -5 those words are 0, 0, -5 and -5, none of them
        // positive.
        Records()[{"GELREF1", 1}][12] = bad;
        Records()[{"GELREF1", 1}].push_back(bad);
        EXPECT_EQ(Axes(1, axes), -1) << bad;
        Put(Beam{});
        Records()[{"GELMNT1", 1}][3] = bad;
        EXPECT_EQ(Axes(1, axes), -1) << bad;
        Put(Beam{});
        // Index 6 is the second node; the first one stays valid.
        Records()[{"GELMNT1", 1}][6] = bad;
        EXPECT_EQ(Axes(1, axes), -1) << "node word " << bad;
        Put(Beam{});
        Records()[{"GCOORD", 1}][3] = std::numeric_limits<float>::quiet_NaN();
        EXPECT_EQ(Axes(1, axes), -1) << "coordinate";
    }
    Put(Beam{});
    Records().erase({"GUNIVEC", 7});
    EXPECT_EQ(Axes(1, axes), -1) << "missing GUNIVEC";
}

float Dot(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

TEST_F(ElementAxes, ObliqueBeamsGiveRightHandedFrames) {
    // The fixed seed makes the generator repeat its sequence. The distribution may still differ
    // between standard libraries, so the checks below hold for any beam and not for particular
    // numbers.
    std::mt19937 random(20261231u);
    std::uniform_real_distribution<float> coordinate(-50.0f, 50.0f);
    int checked = 0;
    for (int trial = 0; trial < 200; ++trial) {
        Beam beam;
        // Braced lists are evaluated from left to right, so the order in which the coordinates are
        // drawn is fixed.
        beam.a = {coordinate(random), coordinate(random), coordinate(random)};
        beam.b = {coordinate(random), coordinate(random), coordinate(random)};
        Vec u{coordinate(random), coordinate(random), coordinate(random)};
        const float n = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
        for (float& v : u) v /= n;
        beam.u = u;
        Records().clear();
        Put(beam);
        std::array<float, 12> axes{};
        // A random beam may be refused, for example when the vector lies almost along it. It is
        // skipped here, and the count after the loop keeps the test from passing with most beams
        // skipped.
        if (Axes(1, axes) != 0) continue;
        ++checked;
        const float* x = &axes[0];
        const float* y = &axes[3];
        const float* z = &axes[6];
        EXPECT_NEAR(Dot(x, x), 1.0f, 1e-4);
        EXPECT_NEAR(Dot(y, y), 1.0f, 1e-4);
        EXPECT_NEAR(Dot(z, z), 1.0f, 1e-4);
        EXPECT_NEAR(Dot(x, y), 0.0f, 1e-4);
        EXPECT_NEAR(Dot(y, z), 0.0f, 1e-4);
        EXPECT_NEAR(Dot(x, z), 0.0f, 1e-4);
        // Right-handed: x cross y = z.
        EXPECT_NEAR(x[1] * y[2] - x[2] * y[1], z[0], 1e-4);
        EXPECT_NEAR(x[2] * y[0] - x[0] * y[2], z[1], 1e-4);
        EXPECT_NEAR(x[0] * y[1] - x[1] * y[0], z[2], 1e-4);
        // x along B - A.
        Vec d{beam.b[0] - beam.a[0], beam.b[1] - beam.a[1], beam.b[2] - beam.a[2]};
        const float dl = std::sqrt(Dot(d.data(), d.data()));
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(x[i], d[i] / dl, 1e-4);
        // z in the plane of x and u, on the side of u.
        EXPECT_NEAR(Dot(y, u.data()), 0.0f, 1e-4);
        // Together with y being perpendicular to u, this settles the sign: a frame with y and z
        // both reversed would still be right-handed but would fail here.
        EXPECT_GT(Dot(z, u.data()), 0.0f);
        EXPECT_EQ(axes[9], 0.0f);
        EXPECT_EQ(axes[10], 0.0f);
        EXPECT_EQ(axes[11], 0.0f);
    }
    EXPECT_GT(checked, 190);
}

}  // namespace
}  // namespace kalbro::frame
