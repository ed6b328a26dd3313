// The damage of the check points of one FQUS24 shell from the stress records of a results file:
// the same complex stress Sxx = 3 + 4i at every frequency of one wave direction, so |H| = 5 at
// every check point; its transfer functions, response moments, sea-state moments and damage
// for one sea state of probability 1 and a one-slope SN curve against the closed form
// D = T nu0 (2 sqrt(2 m0))^m Gamma(1 + m/2) / a, with m0 = |H|^2 Hs^2 / 16.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "common/results_file_fixture.h"
#include "database/model_database.h"
#include "fatigue/geometry/elements/check_point_layout.h"
#include "fatigue/geometry/geometry_model_database.h"
#include "fatigue/results/run_state.h"
#include "fatigue/spectral/element_transfer_functions.h"
#include "fatigue/spectral/response_spectra.h"
#include "fatigue/spectral/short_term_damage.h"
#include "fatigue/spectral/spectra/wave_spectra.h"
#include "gamma_tables.h"

namespace kf = kalbro::fatigue;
namespace ft = kalbro::fatigue::test;
namespace it = kalbro::interface_file::test;
namespace et = kalbro::environment::testing;
namespace ts = kalbro::testing_support;

namespace {

constexpr int kFrequencies = 6;

// Cases 7 to 12 of plate 1: Sxx = 3 + 4i at every stress point, the other components 0.
void UniformRecords(it::VqnBuilder& b, it::Group& rvstress) {
    for (int k = 7; k <= 12; ++k) {
        std::vector<float> rv = {0, float(k), 1, 1, 24};
        for (int p = 0; p < 10; ++p) rv.insert(rv.end(), {3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        b.add(rvstress, {k, 1, 0}, it::words(rv));
    }
}

class CheckPointDamage : public ft::GeometryModelDatabase {
protected:
    void Tables() override {
        geometry.extra_cases = 6;
        geometry.more_records = &UniformRecords;
        int32_t st = 0;
        kalbro::database::SETDIR(1, st);
        for (int k = 1; k <= ft::kResultCases + 6; ++k) {
            const int32_t r = ft::NewRecord("RES.NAM", {}, true);
            ft::PutText(r, "RES.NAM", "IRS000" + std::to_string(10 + k), 8);
            ft::PutInt(r, "RES.IRS", k);
            ft::PutInt(r, "RES.CAL", 3);
            ft::PutInt(r, "RES.CPX", 1);
            cases.push_back(r);
        }
        kalbro::database::SETDIR(2, st);
    }
    void SetUp() override {
        ft::GeometryModelDatabase::SetUp();
        kf::RunStateReset();
    }
    void TearDown() override {
        kf::RunStateReset();
        ft::GeometryModelDatabase::TearDown();
    }
    std::vector<int32_t> cases;
};

TEST_F(CheckPointDamage, UniformComplexStressGivesTheClosedFormDamage) {
    // The transfer functions of the check points: one direction, the six uniform cases.
    const std::vector<int32_t> own(cases.begin() + 6, cases.begin() + 12);
    const std::vector<float> probabilities = {1.0f};
    int32_t face = 0, e = 0, n = 0;
    std::array<int32_t, 8> list{};
    kf::KBCPLY("STRS-PNT", 24, face, "", e, n, list);
    ASSERT_GT(n, 0);
    kf::CheckLoopState loop;
    kf::TransferContext context{loop, 1, kFrequencies, probabilities, own, false, {}};
    kf::ElementTransferCall call;
    call.element = 1;
    call.element_points = e;
    call.kind = "STRS-PNT";
    call.check_points = n;
    call.point_list = list;
    call.family = 2;
    call.grid = kf::StandardPhaseGrid();
    std::vector<float> spm(static_cast<std::size_t>(kFrequencies * n), -1.0f);
    const kf::TransferTable transfer{spm, kFrequencies, 1, n, 1};
    const kf::TransferTable components{{}, kFrequencies, 1, n, 0};
    kf::KBSTOM(context, call, transfer, components);
    ASSERT_EQ(call.status, 0) << et::Messages::Text();

    struct Case {
        const char* what;
        double q, r, tz;
        float hs;
        double tolerance;
    };
    // Pierson-Moskowitz falls off as w^-5: the part of its m2 beyond the last frequency (some
    // 1e-3) is missing from the zero-crossing frequency; a steeper gamma spectrum has none.
    const Case table[] = {{"Pierson-Moskowitz", 5.0, 4.0, 8.0, 3.0f, 3e-3},
                          {"gamma q = 12", 12.0, 4.0, 7.0, 2.5f, 1e-5}};
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        kf::RunEnvironment env;
        env.dimensions[kf::kEnvFrequencies] = kFrequencies;
        env.dimensions[kf::kEnvGridPoints] = kf::kGridPoints;
        env.dimensions[kf::kEnvDirections] = 1;
        env.dimensions[kf::kEnvCombinations] = 1;
        env.dimensions[kf::kEnvSeaStates] = 1;
        env.frequenciesDouble = {0.0};
        for (int f = 0; f < kFrequencies; ++f) {
            env.frequencies.push_back(float(0.1 * std::pow(105.0, f / 5.0)));
            env.frequenciesDouble.push_back(env.frequencies.back());
        }
        for (int g = 0; g < kf::kGridPoints; ++g)
            env.grid.push_back(0.1f + (env.frequencies.back() - 0.1f) * float(g) / float(kf::kGridPoints - 1));
        double a = 0.0, b = 0.0;
        kf::WVGAMC(c.tz, c.q, c.r, a, b);
        env.gammaA = {c.q};
        env.gammaB = {c.r};
        env.gammaConstants = {{a, b}};
        env.gammaTables = {ts::FillGammaTables(
            2, c.q, c.r, b, std::vector<double>(env.frequenciesDouble.begin() + 1, env.frequenciesDouble.end()))};
        env.ordinates.assign(kf::kGridPoints, 0.0f);
        env.markers = {"        "};
        env.combinationSeaStates = {{1}};
        env.probabilities = probabilities;
        env.runNumbers = {1};
        env.weights = {1.0f};
        env.seaCombinations = {1};
        env.seaPairs = {1};
        env.seaDirections = {1};
        env.seaHeights = {c.hs};
        env.seaProbabilities = {1.0f};

        std::vector<float> amplitudes(kFrequencies), encounter(kf::kGridPoints), spectrum(kf::kGridPoints), moments(5),
            spectra(kf::kGridPoints), hsdp(5 * 7500 * 36);
        std::vector<double> squared(kFrequencies + 1), coefficients(4 * (kFrequencies + 2));
        const kf::SpectralWork work{amplitudes, squared, coefficients, encounter, spectrum, moments, spectra, hsdp};
        kf::MomentWeights weights;
        ASSERT_EQ(kf::PrepareMomentWeights(env, weights), 0);
        const std::array<float, 10> curve = {3.0f, 0.0f, 0.0f, 12.164f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
        const std::vector<float> thickness(static_cast<std::size_t>(n), 1.0f);
        // The closed form: m0 = 25 Hs^2/16, m2 = 25 Hs^2 (A/r) B^(-(q-3)/r) Gamma((q-3)/r).
        const double h2 = 25.0 * double(c.hs) * c.hs;
        const double m0 = h2 / 16.0;
        const double m2 = h2 * (a / c.r) * std::pow(b, -(c.q - 3.0) / c.r) * std::tgamma((c.q - 3.0) / c.r);
        const double nu0 = std::sqrt(m2 / m0) / (2.0 * std::numbers::pi);
        const double expected = 31536000.0 * 20.0 * nu0 * std::pow(2.0 * std::sqrt(2.0 * m0), 3.0) * std::tgamma(2.5) /
                                std::pow(10.0, 12.164);
        for (int point = 1; point <= n; ++point) {
            EXPECT_NEAR(spm[static_cast<std::size_t>(kFrequencies * (point - 1))], 5.0f, 1.5e-4 * 5.0f);
            kf::ResponseSpectraRun run{
                .environment = env, .fatigue = transfer, .components = components, .weights = &weights, .work = work};
            kf::ResponseSpectraOutput out;
            kf::KBRSPM(run, {.check_point = point}, out);
            ASSERT_EQ(out.status, 0) << et::Messages::Text();
            const kf::DirectionalMomentsRun words{.environment = env, .response_spectrum = false, .work = work};
            kf::DirectionalMomentsOutput sea;
            kf::KBMDIR(words, {.check_point = point, .sea_state = 1, .thickness_factors = thickness}, sea);
            // |H| comes out of the phase search to some 1e-4.
            EXPECT_NEAR(sea.m0, m0, 3e-4 * m0) << point;
            float damage = 0.0f;
            std::int32_t status = -9;
            kf::KBDAMD(20.0f, sea.m0, sea.m2, sea.m4, "USER-CURVE", curve, damage, status);
            EXPECT_EQ(status, 0);
            // The same with the moments of the exact |H| = 5.
            const double scale = std::pow(double(sea.m0) / m0, 1.5);
            EXPECT_NEAR(damage / scale, expected, c.tolerance * expected) << point;
        }
    }
}

}  // namespace
