// The element lookup over a results file written word by word and a model database made as
// model initiation makes it.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

// The results-file builder of the interface-file tests and the model set-up of the
// environment tests are compiled into this program.
#include "common/environment_test_support.h"
#include "common/results_file_fixture.h"
#include "database/settings_store.h"
#include "fatigue/geometry/elements/element_catalogue.h"
#include "fatigue/geometry/element_lookup.h"
#include "interface_file/record_read.h"
#include "interface_file/record_store.h"

namespace kf = kalbro::fatigue;
namespace it = kalbro::interface_file::test;
namespace et = kalbro::environment::testing;

namespace {

class ElementCheck : public ::testing::Test {
protected:
    void SetUp() override {
        et::FreshProgram();
        et::Messages::Install();
        model = temp.File("model.mdb");
        ASSERT_EQ(et::CreateModel(model), 0) << et::Messages::Text();
    }
    void OpenResults() {
        it::reset_all();
        ASSERT_EQ(it::start_toolkit(), 0) << it::dump();
        it::VqnBuilder b;
        auto& gelmnt = b.group("GELMNT1", 31, {3, 1, 1}, {3, 0, 0});
        b.add(gelmnt, {1, 0, 0}, it::words({0, 101, 1, 24, 0, 1, 2, 3, 4}));
        if (damaged)
            b.add(gelmnt, {2, 0, 0}, it::words({0, 115}));
        else
            b.add(gelmnt, {2, 0, 0}, it::words({0, 115, 2, 15, 0, 1, 2}));
        b.add(gelmnt, {3, 0, 0}, it::words({0, 133, 3, 33, 0, 1, 2, 3, 4}));
        auto& gelref = b.group("GELREF1", 21, {3, 1, 1}, {3, 0, 0});
        b.add(gelref, {1, 0, 0}, it::words({0, 1, 7, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 1, 2, 3, 4}));
        auto& gelth = b.group("GELTH", 21, {4, 1, 1}, {4, 0, 0});
        for (int k = 1; k <= 4; ++k) b.add(gelth, {k, 0, 0}, it::words({0, float(k), 8.0f + 2 * k}));
        std::vector<it::Group*> all;
        for (auto& g : b.groups) all.push_back(g.get());
        b.superelement(1, all);
        const std::string dir = it::temp_dir();
        ASSERT_TRUE(b.write(4, dir + "/check.VQN")) << it::dump();
        std::string status = "READ";
        kalbro::interface_file::OPEN73(1, "", dir + "/check", ".VQN", status);
        ASSERT_EQ(status, "RESULTS") << it::dump();
        int ref = 0, st = -1;
        kalbro::interface_file::CSEL73(ref, st);
        ASSERT_EQ(st, 0);
        et::Messages::Install();
    }
    struct Result {
        int32_t status = 99, ext = -9, internal = -9, type = -9, family = -9, nodes = -9, dim = -9, points = -9;
    };
    Result Check(int32_t number) {
        Result r;
        r.status = kf::KBELCH(number, r.ext, r.internal, r.type, r.family, r.nodes, r.dim, r.points);
        return r;
    }
    et::TempDir temp;
    std::string model;
    bool damaged = false;
};

}  // namespace

TEST_F(ElementCheck, ModelWithoutSuperelementsAndIllegalNumbers) {
    OpenResults();
    const auto r = Check(101);
    EXPECT_EQ(r.status, -1);
    EXPECT_NE(et::Messages::Text().find("Error return from KBELCH. Model does not exist in current directory."),
              std::string::npos)
        << et::Messages::Text();
}

TEST_F(ElementCheck, ElementsFoundSupportedAndNot) {
    et::CreateSuperelementDirectory(2);
    const auto defaults = kf::DefaultSupportedTypes();
    int32_t st = 0;
    kalbro::database::DACHIA("KALBRO ELEMENTS", kf::kSupportedTypeEntries, defaults, 1, st);
    std::array<int32_t, 200> back{};
    int32_t count = 200;
    kalbro::database::DAGEIA("KALBRO ELEMENTS", 200, 1, count, back, st);
    ASSERT_EQ(st, 0) << "the setting could not be defined: " << et::Messages::Text();
    OpenResults();
    auto r = Check(101);
    EXPECT_EQ(r.status, 0) << et::Messages::Text();
    EXPECT_EQ(r.internal, 1);
    EXPECT_EQ(r.family, 2);
    EXPECT_EQ(r.nodes, 4);
    EXPECT_EQ(r.dim, 2);
    EXPECT_EQ(r.points, 10);
    r = Check(133);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.points, 4);
    r = Check(115);  // a beam: found, not supported
    EXPECT_EQ(r.status, 7200);
    EXPECT_EQ(r.internal, 2);
    EXPECT_EQ(r.type, 15);
    r = Check(999);
    EXPECT_EQ(r.status, 7210);
    EXPECT_EQ(r.ext, 133);  // the last record read
    r = Check(0);
    EXPECT_EQ(r.status, -1);
    EXPECT_NE(et::Messages::Text().find("Error return from KBELCH. Input element number 0 is illegal."),
              std::string::npos);
}

TEST_F(ElementCheck, NodalThicknessesOfAShellByExternalNumber) {
    et::CreateSuperelementDirectory(2);
    const auto defaults = kf::DefaultSupportedTypes();
    int32_t st = 0;
    kalbro::database::DACHIA("KALBRO ELEMENTS", kf::kSupportedTypeEntries, defaults, 1, st);
    OpenResults();
    std::array<float, 10> t{};
    float avg = 0;
    kf::KBELTH2(101, t, avg, st);
    EXPECT_EQ(st, 0) << et::Messages::Text();
    EXPECT_EQ(t, (std::array<float, 10>{10, 12, 13, 16, 14, 10, 12, 13, 16, 14}));
    EXPECT_EQ(avg, 13.0f);
    // A beam and an unknown element: the lookup's status and report, nothing written.
    std::array<float, 10> keep{};
    keep.fill(-1);
    kf::KBELTH2(115, keep, avg, st);
    EXPECT_EQ(st, 7200);
    kf::KBELTH2(999, keep, avg, st);
    EXPECT_EQ(st, 7210);
    kf::KBELTH2(133, keep, avg, st);  // a solid: no thickness
    EXPECT_EQ(st, 1);
    EXPECT_EQ(keep[0], -1.0f);
    const auto text = et::Messages::Text();
    EXPECT_NE(text.find("is not a Kalbro element."), std::string::npos) << text;
    EXPECT_NE(text.find("is not found in current model."), std::string::npos);
}

// The index of the element records answers every number as the scan does: status, outputs and
// reports; a damaged record stops it where it stops the scan.
TEST_F(ElementCheck, TheIndexAnswersAsTheScanOfTheRecords) {
    et::CreateSuperelementDirectory(2);
    const auto defaults = kf::DefaultSupportedTypes();
    int32_t st = 0;
    kalbro::database::DACHIA("KALBRO ELEMENTS", kf::kSupportedTypeEntries, defaults, 1, st);
    struct Case {
        bool damaged;  // record 2 holds too few words
        std::vector<int32_t> numbers;
    };
    const Case table[] = {{false, {101, 133, 115, 999, 0, 101}}, {true, {101, 133, 999, 101}}};
    for (const Case& c : table) {
        SCOPED_TRACE(c.damaged ? "damaged record" : "sound records");
        damaged = c.damaged;
        OpenResults();
        kf::ElementNumberIndex index;
        for (int32_t number : c.numbers) {
            SCOPED_TRACE(number);
            et::Messages::Clear();
            const Result scan = Check(number);
            const std::string scanText = et::Messages::Text();
            et::Messages::Clear();
            Result r;
            r.status = kf::KBELCH(index, number, r.internal, r.type, r.family, r.nodes, r.dim, r.points);
            EXPECT_EQ(r.status, scan.status);
            EXPECT_EQ(r.internal, scan.internal);
            EXPECT_EQ(r.type, scan.type);
            EXPECT_EQ(r.family, scan.family);
            EXPECT_EQ(r.nodes, scan.nodes);
            EXPECT_EQ(r.dim, scan.dim);
            EXPECT_EQ(r.points, scan.points);
            EXPECT_EQ(et::Messages::Text(), scanText);
        }
        EXPECT_EQ(Check(133).status, c.damaged ? 7220 : 0);
        // The element records the build read whole are kept as their reads give them, up to the
        // damaged record, which a reader of the element reads (and reports) itself.
        for (int32_t k = 0; k <= 4; ++k) {
            SCOPED_TRACE("record " + std::to_string(k));
            const std::span<const float> kept = kf::KeptElementRecord(index, k);
            if (k < 1 || k > 3 || (c.damaged && k >= 2)) {
                EXPECT_TRUE(kept.empty());
                continue;
            }
            std::vector<float> buf(1100, 0.0f);
            int nw = 0, rs = 0;
            const int key[1] = {k};
            kalbro::interface_file::GRES73("GELMNT1", nw, key, 1, buf, 1100, rs);
            ASSERT_EQ(rs, 0);
            EXPECT_EQ(std::vector<float>(kept.begin(), kept.end()), std::vector<float>(buf.begin(), buf.begin() + nw));
        }
        // The thicknesses through the index are those of the scan.
        std::array<float, 10> a{}, b{};
        float avgA = 0, avgB = 0;
        int32_t sa = 0, sb = 0;
        kf::KBELTH2(101, a, avgA, sa);
        kf::KBELTH2(index, 101, b, avgB, sb);
        EXPECT_EQ(sb, sa);
        EXPECT_EQ(b, a);
        EXPECT_EQ(avgB, avgA);
        // The thickness of each geometry number read is kept with the index, as its record
        // holds it; a later element of that number takes it from there instead of the record.
        ASSERT_EQ(index.geometryThicknesses.size(), 4u);
        for (int32_t k = 1; k <= 4; ++k) EXPECT_EQ(index.geometryThicknesses.at(k), 8.0f + 2.0f * k) << k;
        kf::KBELTH2(index, 101, b, avgB, sb);
        EXPECT_EQ(b, a);
        EXPECT_EQ(avgB, avgA);
        EXPECT_EQ(index.geometryThicknesses.size(), 4u);
        index.geometryThicknesses[4] = 40.0f;
        kf::KBELTH2(index, 101, b, avgB, sb);
        EXPECT_EQ(sb, 0);
        EXPECT_NE(b, a);
        EXPECT_GT(avgB, avgA);
    }
}
