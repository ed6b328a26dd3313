/*
 * Fills the global run environment with a synthetic sea, so that a spectral fatigue check can run
 * without reading any environment data. It first clears the old contents, then sets the
 * dimensions, the frequencies and their even grid, the gamma tables, the directions and the sea
 * states. The later parts build on the earlier ones: grid and gamma tables need the frequencies.
 */
#include "sea_environment_fixture.h"

#include <cstdint>
#include <vector>

#include "common/environment_test_support.h"
#include "fatigue/results/run_state.h"
#include "fatigue/spectral/gamma_tables.h"
#include "fatigue/spectral/spectra/wave_spectra.h"

namespace kf = kalbro::fatigue;
namespace ts = kalbro::testing_support;

void BenchmarkSeaEnvironment(int frequencies, int directions, int perDirection) {
    kf::RunEnvironment& env = kf::TheRunEnvironment();
    env = {};
    auto& d = env.dimensions;
    d[kf::kEnvFrequencies] = frequencies;
    d[kf::kEnvGridPoints] = kf::kGridPoints;
    d[kf::kEnvDirections] = directions;
    d[kf::kEnvRunDirections] = directions;
    d[kf::kEnvCombinations] = 1;
    d[kf::kEnvSeaStates] = directions * perDirection;
    d[kf::kEnvSpreadingPairs] = directions;
    // The leading zero makes this list count from 1, unlike env.frequencies; the gamma tables skip
    // it.
    env.frequenciesDouble = {0.0};
    for (int f = 0; f < frequencies; ++f) {
        env.frequencies.push_back(0.15f + 0.1f * static_cast<float>(f));
        env.frequenciesDouble.push_back(env.frequencies.back());
    }
    const float first = env.frequencies.front(), last = env.frequencies.back();
    for (int g = 0; g < kf::kGridPoints; ++g)
        env.grid.push_back(first + (last - first) * static_cast<float>(g) / static_cast<float>(kf::kGridPoints - 1));
    double a = 0.0, b = 0.0;
    kf::WVGAMC(8.0, 5.0, 4.0, a, b);
    env.gammaA = {5.0};
    env.gammaB = {4.0};
    env.gammaConstants = {{a, b}};
    env.gammaTables = {ts::FillGammaTables(
        2, 5.0, 4.0, b, std::vector<double>(env.frequenciesDouble.begin() + 1, env.frequenciesDouble.end()))};
    env.ordinates.assign(kf::kGridPoints, 0.0f);
    env.markers = {"        "};
    for (int dir = 1; dir <= directions; ++dir) {
        env.angles.push_back(1.5707964f * static_cast<float>(dir - 1));
        // A fixed quarter, like the right-angle step above, so the probabilities add up to 1 only
        // with four directions.
        env.probabilities.push_back(0.25f);
        env.runNumbers.push_back(dir);
        env.runDirections.push_back(dir);
        env.runProbabilities.push_back(0.25f);
        env.pairAngles.push_back(env.angles.back());
        // Each direction has full weight on itself and none on the others, so no energy is spread.
        for (int k = 1; k <= directions; ++k) env.weights.push_back(k == dir ? 1.0f : 0.0f);
    }
    std::vector<std::int32_t> seas;
    for (int dir = 1; dir <= directions; ++dir) {
        for (int s = 1; s <= perDirection; ++s) {
            // Taken before the height is added, so numbering starts at 1; with 50 per direction
            // the second direction starts at 51.
            seas.push_back(static_cast<std::int32_t>(env.seaHeights.size()) + 1);
            env.seaCombinations.push_back(1);
            env.seaPairs.push_back(dir);
            env.seaDirections.push_back(dir);
            env.seaStateDirections.push_back(dir);
            env.seaHeights.push_back(1.0f + 0.1f * static_cast<float>(s));
            env.seaProbabilities.push_back(0.25f / perDirection);
        }
    }
    env.combinationSeaStates = {seas};
}
