// Hotspot stress transfer functions from the stress records of the geometry results file: the
// read-out points at t/2 and 3t/2 of a hotspot on the top surface of plate 1, where the stress
// field is linear, so the extrapolated hotspot stresses are the field at the hotspot.
#include "fatigue/spectral/hotspot_transfer_functions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "common/results_file_fixture.h"
#include "database/model_database.h"
#include "fatigue/geometry/geometry_model_database.h"
#include "fatigue/geometry/stresses/stress_tensor.h"
#include "fatigue/results/run_state.h"

namespace kf = kalbro::fatigue;
namespace ft = kalbro::fatigue::test;
namespace et = kalbro::environment::testing;

namespace {

// Runs KBSTOC on one hotspot of plate 1 and compares the tables it fills with amplitudes worked
// out directly from the test's stress field. Tables writes the hotspot record and the result-case
// records, SetUp lines the cases up by direction and frequency, and the test hands both to KBSTOC
// through the context and the call. The two read-out points are processed in turn with the same
// loop state and the same tables, because the hotspot value needs both. ExpectedAmplitude supplies
// the reference for each point and case.
constexpr int kDirections = 2, kFrequencies = 3;
// The points lie on one line in x at the spacing the extrapolation assumes: 1.5 * 25 - 0.5 * 35 =
// 20, the x of kH. Moving one point alone breaks this relation and with it the expected hotspot
// values.
constexpr std::array<double, 3> kH{20, 50, 5}, kI{25, 50, 5}, kJ{35, 50, 5};

// One factor scales all six components alike, so the principal stresses are found once for the
// unscaled field and multiplied by the modulus of the factor. Comparing |p[0]| with |p[2]| lets a
// compressive stress govern when it is larger in size.
double ExpectedAmplitude(const std::array<double, 3>& x, int k) {
    std::array<double, 6> s{};
    for (int c = 0; c < 6; ++c) s[c] = ft::StressField(x[0], x[1], x[2], c);
    std::array<double, 3> p{};
    std::array<double, 9> dc{};
    kf::KBPRIN(s, p, dc);
    const auto f = ft::CaseFactor(k);
    return std::hypot(f[0], f[1]) * std::max(std::fabs(p[0]), std::fabs(p[2]));
}

class HotspotTransferFunctions : public ft::GeometryModelDatabase {
protected:
    void Tables() override {
        const int32_t r = ft::NewRecord("HOT.NME", {});
        ft::PutText(r, "HOT.NME", "HS1", 15);
        ft::PutText(r, "HOT.REF", "1.LevelSuperElementSystem", 72);
        ft::PutDoubles(r, "HOT.COH", {kH[0], kH[1], kH[2]});
        ft::PutDoubles(r, "HOT.COI", {kI[0], kI[1], kI[2]});
        ft::PutDoubles(r, "HOT.COJ", {kJ[0], kJ[1], kJ[2]});
        // Natural coordinates in plate 1: x = 50 (1 + xi), y = 50 (1 + eta), top surface.
        ft::PutDoubles(r, "HOT.XIH", {kH[0] / 50 - 1, kH[1] / 50 - 1, 1, 0});
        // x = 25 gives 25 / 50 - 1 = -0.5 and y = 50 gives 0. Global and natural coordinates come
        // from the same constants, so the two descriptions of a point stay in step.
        ft::PutDoubles(r, "HOT.XII", {kI[0] / 50 - 1, kI[1] / 50 - 1, 1, 0});
        ft::PutDoubles(r, "HOT.XIJ", {kJ[0] / 50 - 1, kJ[1] / 50 - 1, 1, 0});
        ft::PutInt(r, "HOT.SUH", 0);
        ft::PutInt(r, "HOT.WNL", -1);
        hot = r;
        int32_t st = 0;
        kalbro::database::SETDIR(1, st);
        for (int k = 1; k <= ft::kResultCases; ++k) {
            const int32_t c = ft::NewRecord("RES.NAM", {}, true);
            ft::PutText(c, "RES.NAM", "IRS0000" + std::to_string(k), 8);
            ft::PutInt(c, "RES.IRS", k);
            ft::PutInt(c, "RES.CAL", 3);
            ft::PutInt(c, "RES.CPX", 1);
            cases.push_back(c);
        }
        kalbro::database::SETDIR(2, st);
    }
    void SetUp() override {
        // The loop below indexes cases, which is filled only in Tables, so the base SetUp has to
        // come first.
        ft::GeometryModelDatabase::SetUp();
        kf::RunStateReset();
        // Frequency runs fastest: direction 2, frequency 1 takes cases[0 + 3 * 1], the fourth
        // case. The 3 stands for kFrequencies, and since the index is unchecked, cases must hold
        // at least 2 * 3 = 6 records.
        for (int d = 1; d <= kDirections; ++d)
            for (int f = 1; f <= kFrequencies; ++f)
                records.push_back(cases[static_cast<std::size_t>(f - 1 + 3 * (d - 1))]);
    }
    void TearDown() override {
        kf::RunStateReset();
        ft::GeometryModelDatabase::TearDown();
    }
    std::vector<int32_t> cases, records;
    int32_t hot = -1;
};

}  // namespace

// The t/2 point (column 2) and then the 3t/2 point (column 3): each stores its own amplitude,
// the hotspot table is written only at the 3t/2 point, with the amplitude of 1.5 vI - 0.5 vJ;
// the long-term tables follow the save-results option.
TEST_F(HotspotTransferFunctions, ReadOutPointsAndTheExtrapolatedHotspot) {
    struct Case {
        const char* name;
        bool save_results;
    };
    const Case table[] = {{"save results off", false}, {"save results on", true}};
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        auto& run = kf::TheRunState();
        run.LongTermStressesOn = true;
        run.VtfOnlyFlag = true;  // plays no part for hotspots
        run.SaveResultsFlag = c.save_results;
        const std::array<float, kDirections> probabilities = {0.5f, 0.5f};
        const std::array<int32_t, 1> codes = {3};  // Sxx
        kf::CheckLoopState loop;
        kf::TransferContext context{loop, kDirections, kFrequencies, probabilities, records, false, codes};
        const int cells = kFrequencies * kDirections;
        // An amplitude cannot be negative, so an entry still at -7 was never written.
        std::vector<float> spm(static_cast<std::size_t>(cells * 3), -7.0f), cmp(spm.size(), -7.0f);
        std::vector<float> hs(static_cast<std::size_t>(cells), -7.0f), hcmp(hs.size(), -7.0f);
        const kf::HotspotTables tables{{spm, kFrequencies, kDirections, 3, 1},
                                       {cmp, kFrequencies, kDirections, 3, 1},
                                       {hs, kFrequencies, kDirections, 1, 1},
                                       {hcmp, kFrequencies, kDirections, 1, 1}};
        // Point 2 has to come before point 3, and loop and tables live outside this loop so that
        // what the first call leaves is there for the second.
        for (int selector : {2, 3}) {
            SCOPED_TRACE(selector);
            run.HotspotSelector = selector;
            run.CheckPointCount = selector;
            kf::HotspotTransferCall call;
            call.element = 1;
            call.hotspot_record = hot;
            call.grid = kf::StandardPhaseGrid();
            call.first_component = 1;
            call.last_component = 1;
            kf::KBSTOC(context, call, tables);
            ASSERT_EQ(call.status, 0) << et::Messages::Text();
            EXPECT_EQ(loop.Position, selector);
            EXPECT_EQ(loop.CaseComplex, 1);
            if (selector == 2) {
                EXPECT_EQ(hs, std::vector<float>(hs.size(), -7.0f));
            }  // not yet
        }
        for (int s = 1; s <= kDirections; ++s)
            for (int f = 1; f <= kFrequencies; ++f) {
                const int k = f + 3 * (s - 1);
                // Tables are stored column by column with 3 * 2 = 6 cells each, so column 2 starts
                // at offset 6 and column 3 at 12. Direction 2, frequency 1 is cell 3, hence spm[9]
                // and spm[15].
                const std::size_t i = static_cast<std::size_t>((f - 1) + kFrequencies * (s - 1));
                EXPECT_EQ(spm[i], -7.0f);  // column 1 untouched
                const double ai = ExpectedAmplitude(kI, k), aj = ExpectedAmplitude(kJ, k),
                             ah = ExpectedAmplitude(kH, k);
                EXPECT_NEAR(spm[i + cells], ai, 1.5e-4 * ai);
                EXPECT_NEAR(spm[i + 2 * cells], aj, 1.5e-4 * aj);
                EXPECT_NEAR(hs[i], ah, 1.5e-4 * ah);
                const auto m = ft::CaseFactor(k);
                // Sxx keeps its sign here and also scales the tolerance below, so the field must
                // have a positive Sxx at the hotspot for the comparison to be able to pass.
                const double sxx = std::hypot(m[0], m[1]) * ft::StressField(kH[0], kH[1], kH[2], 0);
                if (c.save_results) {
                    EXPECT_NEAR(hcmp[i], sxx, 1.5e-4 * sxx);
                    EXPECT_GT(cmp[i + cells], 0.0f);
                } else {
                    EXPECT_EQ(hcmp[i], -7.0f);
                    EXPECT_EQ(cmp[i + cells], -7.0f);
                }
            }
    }
}
