// The sea environment of the current run as the check loops, the result store, the spectral
// routines and the prints see it: its dimensions, the wave directions with their probabilities,
// the frequency list and its fine grid, every sea state, the distinct spectrum combinations with
// their ordinates and gamma tables, the spreading pairs with their direction weights, and the
// cosine-spreading data of the run. Plain data, filled when the environment of a run is formed
// or read back (the sea-environment routines of the fatigue check), read by reference.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kalbro::fatigue {

// Positions of the dimensions (from 0): wave directions, directions with a non-zero
// probability, frequencies, points of the fine frequency grid, sea states over all directions,
// sea-state capacity, spreading pairs, spectrum combinations, largest scatter diagram.
inline constexpr int kEnvDirections = 0, kEnvRunDirections = 1, kEnvFrequencies = 2, kEnvGridPoints = 3,
                     kEnvSeaStates = 4, kEnvSeaStateCapacity = 5, kEnvSpreadingPairs = 6, kEnvCombinations = 7,
                     kEnvLargestDiagram = 8;

/// Highest interpolation order the gamma tables hold.
inline constexpr std::int32_t kMaxInterpolationOrder = 3;  // MXPOL
/// Moments the gamma tables hold: n = 0..4.
inline constexpr std::int32_t kMaxMomentOrder = 4;

/// Gamma tables of one spectrum:
///   complete[n][k] = Gamma(k + (q - 1 - n) / r),
///   tail[n][k]     = Gamma(k + (q - 1 - n) / r, B w_N^-r)   (column 0 is 0),
///   nodes[i - 1][j] = Gamma((q - 1 - j) / r, B w_i^-r)     (i = 1..N, j = 0..7).
struct GammaTables {
    std::array<std::array<double, kMaxInterpolationOrder + 1>, kMaxMomentOrder + 1> complete{};
    std::array<std::array<double, kMaxInterpolationOrder + 1>, kMaxMomentOrder + 1> tail{};
    // The lower incomplete gamma values at the last frequency, the parts of `complete` below it.
    std::array<std::array<double, kMaxInterpolationOrder + 1>, kMaxMomentOrder + 1> lower{};
    std::vector<std::array<double, 8>> nodes;
};

// Points of the fine frequency grid.
inline constexpr std::int32_t kGridPoints = 201;

// Elements of the coverage record of a wave direction (from 0): a cosine spreading needs a
// warning, a direction exists at -90 degrees relative, one at +90 degrees, directions on the
// left side, directions on the right side.
inline constexpr int kCoverWarning = 0, kCoverMinus90 = 1, kCoverPlus90 = 2, kCoverLeft = 3, kCoverRight = 4;

struct RunEnvironment {
    std::array<std::int32_t, 9> dimensions{};
    // Per sea state of the run (in the run's order), the run wave direction (1 ...) it belongs to.
    std::vector<std::int32_t> seaStateDirections;

    // Per wave direction (FWD order): angle in radians and degrees, probability (0 where the
    // direction has none), wave statistics name (8), number among the directions with a
    // probability (0: none), the result cases (frequencies x directions, column by direction),
    // the coverage record and the warning angle (radians).
    std::vector<float> angles;
    std::vector<float> anglesDegrees;
    std::vector<float> probabilities;
    std::vector<std::string> statistics;
    std::vector<std::int32_t> runNumbers;
    std::vector<std::int32_t> resultCases;
    std::vector<std::array<std::int32_t, 5>> coverage;
    std::vector<float> warningAngles;

    // Per direction with a probability, in FWD order: angle (radians), probability and the wave
    // direction number.
    std::vector<float> runAngles;
    std::vector<float> runProbabilities;
    std::vector<std::int32_t> runDirections;

    // The frequency list, the same in double precision preceded by a 0, the fine grid from the
    // first to the last frequency and its step.
    std::vector<float> frequencies;
    std::vector<double> frequenciesDouble;
    std::vector<float> grid;
    float gridStep = 0.0f;

    // Per sea state: spectrum combination, spreading pair, wave direction (all from 1), wave
    // height, probability (direction probability times scatter-diagram probability), and for a
    // sea state of a two-peak (Torsethaugen) combination the function that holds its spectrum.
    std::vector<std::int32_t> seaCombinations;
    std::vector<std::int32_t> seaPairs;
    std::vector<std::int32_t> seaDirections;
    std::vector<float> seaHeights;
    std::vector<float> seaProbabilities;
    std::vector<std::string> seaFunctions;

    // Per spectrum combination: shape name (8), period, the wave height of the sea state that
    // created it, its sea states (numbers from 1, in sea-state order), the marker "HSDP" for a
    // spectrum formed per sea state, the ordinates on the fine grid for wave height 1
    // (combinations x grid points, row by combination), the gamma-form exponents, the two
    // gamma-form constants and the gamma tables.
    std::vector<std::string> spectrumNames;
    std::vector<float> periods;
    std::vector<float> heights;
    std::vector<std::vector<std::int32_t>> combinationSeaStates;
    std::vector<std::string> markers;
    std::vector<float> ordinates;
    std::vector<double> gammaA;
    std::vector<double> gammaB;
    std::vector<std::array<double, 2>> gammaConstants;
    std::vector<GammaTables> gammaTables;

    // Per spreading pair: main angle (radians), spreading function name (8) and the weight of
    // every wave direction (directions x pairs, column by pair).
    std::vector<float> pairAngles;
    std::vector<std::string> pairNames;
    std::vector<float> weights;

    // The spreading matrix of the cosine-spreading warnings (directions x directions, row d at
    // d * directions; -1 throughout for a direction without usable wave statistics).
    std::vector<float> spreadingMatrix;

    // Flags and counts of the run: every direction with a probability has the same statistics;
    // every direction carries the frequency list; the directions are equally spaced; a cosine
    // and another spreading were used; directions with cosine spreading, directions that need a
    // warning, directions with assigned statistics.
    bool sameStatistics = true;
    bool sameDirectionFrequencies = true;
    bool equalSpacing = true;
    bool cosineUsed = false;
    bool otherSpreadingUsed = false;
    std::int32_t cosineDirections = 0;
    std::int32_t warningDirections = 0;
    std::int32_t assignedDirections = 0;
};

}  // namespace kalbro::fatigue
