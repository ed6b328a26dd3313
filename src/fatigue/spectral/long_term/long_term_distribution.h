// The long-term description of the stress at a check point once its sea states are processed:
// the long-term stress range distribution with its Weibull fit (KBLTWF), and the long-term
// components of the static stresses of the check points (KBPPOS).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "fatigue/results/run_environment.h"
#include "fatigue/spectral/long_term/long_term_statistics.h"

namespace kalbro::fatigue {

/// Long-term stress range distribution of check point `point` (from 1) over `life` years: ten
/// levels up to the most probable largest amplitude a of the point's reference sea state for
/// all directions (row ND+1 of the reference table), the Rayleigh exceedances of every sea
/// state whose direction has a probability of at least 2^-23, and their two-parameter Weibull
/// fit on the ranges. Gives the Weibull scale and shape and the largest range 2a; all three 0
/// when no distribution is formed (reference sea state without probability or moment, at most
/// one cycle in the life, or no cycles at all). Sea states with m0 <= 1e-30 add nothing.
/// Status 0.
void KBLTWF(std::int32_t point, float life, const RunEnvironment& env, const LongTermMoments& moments, float& scale,
            float& shape, float& largest_range, std::int32_t& status);

/// The moment tables the check loops keep in the work arrays: m0 and m2 of every sea state at
/// every check point (MomentM0, MomentM2) and the reference sea state of every check point
/// (MaxSeaState); no static stresses. The spans stay valid until the arrays are allocated anew.
LongTermMoments CheckLoopMoments();

/// The run words KBPPOS reads: whether a long-term stress is defined, its components (code
/// number 1 Sp1, 2 Seq, 3 Sxx ... 8 Syz, 9 Sp2, 10 Sp3, and the three-character code of each,
/// in the order of the definition), the save-results option, the VTF-only flag with the
/// three-character code of the component the VTF file takes, and the number of check points.
struct StaticComponentWords {
    bool defined = false;
    std::int32_t count = 0;
    std::array<std::int32_t, 10> codes{};
    std::array<std::string, 10> names{};
    bool saveResults = false;
    bool vtfOnly = false;
    std::string vtfComponent = "   ";
    std::int32_t points = 0;
};

/// The words of the current run (run state and application state).
StaticComponentWords StaticComponentWordsOfRun();

/// The three-character code of the long-term component that a run writing long-term parameters
/// to the VTF file without saving its results takes (set by the VTF export; blank: none).
void SetVtfStaticComponent(std::string_view code);

/// Code number (1..10) of a three-character component code, 0 when unknown.
std::int32_t ComponentCodeNumber(std::string_view code);

/// Long-term components of the static stresses (six per check point: Sxx, Syy, Szz, Sxy, Szx,
/// Syz) into `table` (check points x components, leading dimension `rows`, column-major): the
/// components of the definition when results are saved, only the VTF component when the
/// VTF-only flag is set, none otherwise or without a definition. Entries outside the table or
/// the stresses are not written. Status 0.
void KBPPOS(std::span<const float> stresses, const StaticComponentWords& words, std::span<float> table,
            std::int32_t rows, std::int32_t& status);

/// KBPPOS for the run: its words, into the static long-term component table of the work arrays.
void KBPPOS(std::span<const float> stresses, std::int32_t& status);

}  // namespace kalbro::fatigue
