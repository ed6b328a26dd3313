// The direction environment of the response-statistics analyses: one process-wide block of at
// most 36 wave directions that the environment set-up of an analysis fills and the long-term
// computations read afterwards. Directions are numbered 1..NDIR in the order of the caller's
// direction list; the short-term statistics are kept per direction and sea-state slot
// (1..2500).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "response_statistics/computation/sea_state_probabilities.h"

namespace kalbro::response_statistics {

inline constexpr std::int32_t kMostDirections = 36;
inline constexpr std::int32_t kMostSeaStates = 625;
inline constexpr std::int32_t kMostSeaStateSlots = 2500;

inline constexpr std::int32_t kMostPairs = 2500;

using SlotValues = std::array<std::array<float, kMostSeaStateSlots>, kMostDirections>;

struct DirectionEnvironment {
    // Short-term statistics of each sea-state slot: the response amplitude parameter (four times
    // the root of m0; for slamming the relative motion), the non-dimensional zero-crossing period
    // and the relative-velocity amplitude (slamming only); the second set at the second speed.
    SlotValues AMPSEA{}, TZRSEA{}, VELSEA{};
    SlotValues AMPSE2{}, TZRSE2{}, VELSE2{};
    // The largest Hs of each direction.
    std::array<float, kMostDirections> HSMAXD{};
};

// The sea states of one direction as the environment set-up leaves them. Sea states and pairs
// are numbered from 1; the arrays are indexed from 0.
struct DirectionSeaStates {
    float PRBDIR = 0.0f;
    std::int32_t KNDSTA = 0;  // 2 scatter diagram, 1 Nordenstrom model
    std::int32_t NSEAST = 0, NPAIRS = 0;
    std::string SPRDIR = std::string(8, ' ');
    std::int32_t ISWSEA = 0, ISWLTD = 0, ISWSTD = 0;
    bool peakPeriods = false;  // the periods of the diagram are peak periods
    std::array<float, kMostSeaStates> HSSEA{}, PRBSEA{};
    std::array<std::int32_t, kMostSeaStates> IPAIRS{};
    std::vector<std::string> SPRSEA, SPCSEA;  // 8 characters per sea state
    // Per pair: its period and shape, its spectrum ("HSDP": one per sea state in SPCSEA) and the
    // numbers of its sea states in increasing order (NSEAPR is their count).
    std::vector<float> periods;
    std::vector<std::string> shapes, SPCPAI;
    std::vector<std::vector<std::int32_t>> ISEAPR;
    // Nordenstrom model.
    std::int32_t NWROWS = 0, NHSCLS = 0, NTZCLS = 0;
    float AHNORD = 1.0f, BHNORD = 1.0f;
    std::array<float, kMostNordenstromRows> PRBTVW{}, H0WTHR{}, HCH0WT{}, GAMWTH{};
    std::array<float, kMostNordenstromClasses> HSLIMT{};
    ConditionalTable PTZTVW{};
};

struct WaveEnvironment {
    std::array<DirectionSeaStates, kMostDirections> directions;
    // 1 when the direction probabilities of the last long-term set-up sum to 1.
    std::int32_t allDirections = 0;
    // The angular frequencies the spectra are generated on.
    std::vector<float> frequencies;
};

/// The sea states of the program run.
WaveEnvironment& TheWaveEnvironment();

// What the environment set-up is asked for: mode 1 long-term response and slamming, 2 long-term
// fatigue and workability; the directions (degrees, each with a wave-direction record), the Tz
// tolerance, gravity and the characteristic length.
struct EnvironmentRequest {
    std::int32_t mode = 2;
    std::vector<float> directions;
    float tzTolerance = 0.0f, gravity = 9.81f, length = 1.0f;
    // The second line of a refusal, naming the analysis asked for; blank: the text of the mode.
    std::string refusal{};
};
// The wave-statistics name (8) and the third statistics parameter of each direction.
struct EnvironmentNames {
    std::vector<std::string> statistics;
    std::vector<float> thirdParameter;
};

/// Sets up directions 1..n of the environment from the wave directions and their wave statistics
/// (common directory) and writes the spectrum of each Tz/shape pair into FUN there. Status 0, or
/// -1 after a level-2 message (the directions handled before stay as written).
void RSENVD(const EnvironmentRequest& request, EnvironmentNames& names, std::int32_t& status);

/// Every spectrum name the set-up wrote for directions 1..n (pair spectra and per-sea-state
/// spectra), each 8 characters; they live in the common directory.
std::vector<std::string> EnvironmentSpectra(std::int32_t n);

/// The request of an analysis of the given mode in a data-set directory: the directory's "CHAR
/// LENGTH", "GRAVITY" and "TOLERANCE TZ" (directions left empty).
EnvironmentRequest AnalysisEnvironment(std::int32_t mode, std::int32_t directory);

/// Deletes every spectrum the set-up wrote for directions 1..n from the common directory; the
/// caller's directory is current afterwards.
void RemoveEnvironmentSpectra(std::int32_t n);

/// The name of a pair's spectrum ("L_d_p") or of a sea state's own spectrum ("H_d_i").
std::string EnvironmentSpectrumName(char letter, std::int32_t direction, std::int32_t number);

/// The block of the program run.
DirectionEnvironment& TheDirectionEnvironment();

/// The value of direction d and slot s (both from 1); 0 outside the block.
inline float SlotValue(const SlotValues& values, std::int32_t d, std::int32_t s) {
    if (d < 1 || d > kMostDirections || s < 1 || s > kMostSeaStateSlots) return 0.0f;
    return values[static_cast<std::size_t>(d - 1)][static_cast<std::size_t>(s - 1)];
}

}  // namespace kalbro::response_statistics
