// A small sea environment and moment tables for the long-term statistics: sea states with their
// wave direction, probability and response moments at a few check positions, and the reference
// sea state of every position.
#pragma once

#include <cstdint>
#include <vector>

#include "fatigue/results/run_environment.h"
#include "fatigue/spectral/long_term/long_term_statistics.h"

namespace kalbro::fatigue::test {

struct LongTermSea {
    std::int32_t direction = 1;  // wave direction (from 1)
    float probability = 1.0f;
    std::vector<float> m0;  // per position
    std::vector<float> m2;
};

// The environment and the tables of a set of sea states over `directions` wave directions with
// the given probabilities (a direction without probability has no run number).
struct LongTermFixture {
    RunEnvironment env;
    std::vector<float> m0, m2, statics;
    std::vector<std::int32_t> reference;
    std::int32_t positions = 1;
    std::int32_t seas = 0;

    LongTermFixture(const std::vector<float>& direction_probabilities, const std::vector<LongTermSea>& states,
                    std::int32_t point_count) {
        positions = point_count;
        seas = static_cast<std::int32_t>(states.size());
        const auto nd = static_cast<std::int32_t>(direction_probabilities.size());
        env.dimensions[kEnvDirections] = nd;
        std::int32_t run = 0;
        for (float p : direction_probabilities) {
            env.probabilities.push_back(p);
            env.runNumbers.push_back(p > 0.0f ? ++run : 0);
            if (p > 0.0f) env.runProbabilities.push_back(p);
        }
        env.dimensions[kEnvRunDirections] = run;
        env.dimensions[kEnvSeaStates] = seas;
        m0.assign(static_cast<std::size_t>(seas * positions), 0.0f);
        m2 = m0;
        for (std::int32_t j = 0; j < seas; ++j) {
            const LongTermSea& s = states[static_cast<std::size_t>(j)];
            env.seaDirections.push_back(s.direction);
            env.seaStateDirections.push_back(env.runNumbers[static_cast<std::size_t>(s.direction - 1)]);
            env.seaProbabilities.push_back(s.probability);
            for (std::int32_t k = 0; k < positions && k < static_cast<std::int32_t>(s.m0.size()); ++k) {
                m0[static_cast<std::size_t>(j + seas * k)] = s.m0[static_cast<std::size_t>(k)];
                m2[static_cast<std::size_t>(j + seas * k)] = s.m2[static_cast<std::size_t>(k)];
            }
        }
        reference.assign(static_cast<std::size_t>((run + 1) * positions), 1);
        statics.assign(static_cast<std::size_t>(positions), 0.0f);
    }

    std::int32_t Rows() const { return env.dimensions[kEnvRunDirections] + 1; }
    void SetReference(std::int32_t row, std::int32_t position, std::int32_t sea) {
        reference[static_cast<std::size_t>((row - 1) + Rows() * (position - 1))] = sea;
    }
    LongTermMoments Moments() const { return {m0, m2, seas, reference, Rows(), statics}; }
};

}  // namespace kalbro::fatigue::test
