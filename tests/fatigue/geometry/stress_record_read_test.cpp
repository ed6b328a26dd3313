// The element stress array of a stress record with the stress-point definition read from a
// results file written word by word.
#include "fatigue/geometry/stress_record_read.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/results_file_fixture.h"
#include "fatigue/geometry/elements/element_catalogue.h"
#include "common/geometry_test_support.h"
#include "interface_file/record_read.h"
#include "interface_file/record_store.h"

namespace kf = kalbro::fatigue;
namespace it = kalbro::interface_file::test;

namespace {

constexpr float kG = 0.57735026f;

class StressRecordRead : public ::testing::Test {
protected:
    void SetUp() override {
        it::reset_all();
        ASSERT_EQ(it::start_toolkit(), 0) << it::dump();
        const std::string dir = it::temp_dir();
        it::VqnBuilder b;
        auto& rdpoints = b.group("RDPOINTS", 2, {1, 4, 1}, {1, 4, 0});
        // Element 1, an FQUS24: five stress points per surface on a 3 x 3 grid.
        std::vector<float> r = {0, 1, 1, 1, 24, 10, 2 * 10000 + 3 * 100 + 3, 0, 0};
        const float nat[3] = {-kG, 0, kG};
        int p = 0;
        for (int k = 0; k < 2; ++k)
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) {
                    if (!((i != 1 && j != 1) || (i == 1 && j == 1))) {
                        r.push_back(-1);
                        continue;
                    }
                    r.insert(r.end(), {float(++p), nat[i], nat[j], k ? 1.0f : -1.0f});
                }
        b.add(rdpoints, {1, 1, 0}, it::words(r));
        std::vector<it::Group*> all;
        for (auto& g : b.groups) all.push_back(g.get());
        b.superelement(1, all);
        ASSERT_TRUE(b.write(4, dir + "/glb.VQN")) << it::dump();
        std::string status = "READ";
        kalbro::interface_file::OPEN73(1, "", dir + "/glb", ".VQN", status);
        ASSERT_EQ(status, "RESULTS") << it::dump();
        int ref = 0, st = -1;
        kalbro::interface_file::CSEL73(ref, st);
        ASSERT_EQ(st, 0) << it::dump();
        kf::test::CaptureMessages();
    }
    void TearDown() override {
        kf::test::ReleaseMessages();
        it::reset_all();
    }
    // A complex record of element `element` with six components at ten points.
    static std::vector<float> Record(int element, float base) {
        std::vector<float> rv = {5 + 120, 1, float(element), 1, 24};
        for (int k = 0; k < 120; ++k) rv.push_back(base + static_cast<float>(k));
        return rv;
    }
};

}  // namespace

TEST_F(StressRecordRead, StressPointsScaledAndTheDefinitionKept) {
    const std::vector<int32_t> slots = {1, 2, 3, 4, 5, 6};
    kf::StressRecordCall call;
    call.scale = true;
    call.first_case = call.first_frequency = 1;
    call.components = 6;
    call.parts_minus_1 = 1;
    call.slots = slots;
    call.kind = "STRS-PNT";
    call.scf = {1.2f, 1.2f, 1.2f};
    std::vector<float> main(kf::kElementStressWords), lt(kf::kElementStressWords);
    kf::StressPointDefinition d;
    int32_t type = 0;
    auto rv = Record(1, 10.0f);
    ASSERT_EQ(kf::KBGLB(call, rv, static_cast<int32_t>(rv.size()), main, lt, d, type), 0) << kf::test::AllShownText();
    EXPECT_EQ(type, 24);
    EXPECT_EQ(d.stress_points, 10);
    EXPECT_EQ(main[0], 125.0f);
    for (std::size_t k = 5; k < 125; ++k) {
        EXPECT_FLOAT_EQ(main[k], 1.2f * rv[k]) << k;
        EXPECT_FLOAT_EQ(lt[k], rv[k]) << k;  // the long-term stresses without the factors
    }
    // The next frequency: the kept definition, no read.
    call.first_case = call.first_frequency = 0;
    it::reset_all();  // the file is no longer there to read
    rv = Record(1, 50.0f);
    ASSERT_EQ(kf::KBGLB(call, rv, static_cast<int32_t>(rv.size()), main, lt, d, type), 0);
    EXPECT_FLOAT_EQ(main[5], 60.0f);
}

TEST_F(StressRecordRead, FailuresLeaveTheArraysEmpty) {
    const std::vector<int32_t> slots = {1, 2, 3, 4, 5, 6};
    kf::StressRecordCall call;
    call.first_case = call.first_frequency = 1;
    call.components = 6;
    call.parts_minus_1 = 1;
    call.slots = slots;
    call.kind = "CORN-PNT";
    std::vector<float> main(kf::kElementStressWords, 9.0f), lt(kf::kElementStressWords, 9.0f);
    kf::StressPointDefinition d;
    int32_t type = 0;
    // Element 3 has no stress-point definition in the file.
    auto rv = Record(3, 1.0f);
    EXPECT_NE(kf::KBGLB(call, rv, static_cast<int32_t>(rv.size()), main, lt, d, type), 0);
    EXPECT_EQ(main[0], 0.0f);
    EXPECT_EQ(lt[0], 0.0f);
    EXPECT_NE(kf::test::AllShownText().find("ERROR IN S/R KBGLB WHEN READING STRESS POINT DEF."), std::string::npos);
    // Later frequencies of that element are refused too (no definition kept).
    call.first_case = call.first_frequency = 0;
    main[0] = 9.0f;
    EXPECT_EQ(kf::KBGLB(call, rv, static_cast<int32_t>(rv.size()), main, lt, d, type), -1);
    EXPECT_EQ(main[0], 0.0f);
    // A record cut short before its header ends.
    EXPECT_EQ(kf::KBGLB(call, rv, 4, main, lt, d, type), -1);
}
