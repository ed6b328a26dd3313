// Response spectra and spectral moments of one check point: for every processed wave direction
// and every environment spectrum of the run the moments m0, m1, m2 and m4 of the response
// spectrum, numerically on the spectrum grid or, for a spectrum of the gamma family, by
// piecewise closed-form integration; and the moments of the sea states of HSDP spectra.
//
// The moments of a check point under a gamma-family spectrum are linear in its squared transfer
// function, so the weights of every frequency can be prepared once per run (MomentWeights):
// KBRSPM then forms each moment as a short dot product, equal to the per-term integration to
// rounding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "fatigue/results/run_environment.h"
#include "fatigue/spectral/stress_blocks/check_loop_state.h"

namespace kalbro::fatigue {

/// The work tables that KBRSPM fills and KBMDIR reads (allocated by KBALL1; column-major).
struct SpectralWork {
    std::span<float> amplitudes;     // NF: transfer amplitude of the current direction
    std::span<double> squared;       // 0..NF: element 0 is 0, element i amplitude i squared
    std::span<double> coefficients;  // 4 by NF + 2: interval polynomials of the squared amplitudes
    std::span<float> encounter;      // NSW: encounter frequency of each grid frequency
    std::span<float> spectrum;       // NSW: a response spectrum (KBMDIR: the directional sum)
    std::span<float> moments;        // 5 by NSPEC by NDIR: m0, m1, m2, 0, m4 of (spectrum, direction)
    std::span<float> spectra;        // NSW by NSPEC by NDIR: response spectra (numerical way)
    std::span<float> hsdp_moments;   // 5 by 7500 by 36: moments of the HSDP sea states
};

/// The work tables of the run's work arrays (after KBALL1).
SpectralWork SpectralWorkArrays();

/// Position of moment slot k (0..4) of (spectrum j, direction d), j and d from 1, in the moment
/// table; of (sea state e, direction d) in the HSDP moment table.
inline std::size_t MomentAt(std::int32_t k, std::int32_t j, std::int32_t d, std::int32_t spectra) {
    return static_cast<std::size_t>(k) +
           5 * (static_cast<std::size_t>(j - 1) + static_cast<std::size_t>(spectra) * static_cast<std::size_t>(d - 1));
}
inline std::size_t HsdpMomentAt(std::int32_t k, std::int32_t e, std::int32_t d) {
    return static_cast<std::size_t>(k) + 5 * (static_cast<std::size_t>(e - 1) + 7500 * static_cast<std::size_t>(d - 1));
}

/// The weights of the closed-form moments of a run: for every gamma-family spectrum j, both
/// interpolation orders p (2 quadratic, 1 linear) and the orders m0, m1, m2, m4, the weight of
/// every squared amplitude y_1..y_NF, so that the moment is the sum of weight times y.
struct MomentWeights {
    std::int32_t frequencies = 0;
    std::int32_t spectra = 0;
    // Per spectrum: the weights exist (a gamma-family spectrum).
    std::vector<char> prepared;
    // values[(((j - 1) * 2 + (2 - p)) * 4 + slot) * NF + i - 1], slot 0..3 for m0, m1, m2, m4.
    std::vector<double> values;
    std::span<const double> Row(std::int32_t j, std::int32_t p, std::int32_t slot) const {
        const std::size_t nf = static_cast<std::size_t>(frequencies);
        const std::size_t at = ((static_cast<std::size_t>(j - 1) * 2 + static_cast<std::size_t>(2 - p)) * 4 +
                                static_cast<std::size_t>(slot)) *
                               nf;
        return std::span<const double>(values).subspan(at, nf);
    }
};

/// Prepares the weights of every gamma-family spectrum of the environment (once per run, after
/// the environment is formed). Returns 0, or -1 when the environment's tables do not match its
/// dimensions (no weights then).
std::int32_t PrepareMomentWeights(const RunEnvironment& environment, MomentWeights& weights);

/// The arguments of KBRSPM, in their order.
struct ResponseSpectraInput {
    std::int32_t component = 0;    // 0 or less: fatigue stress component; k >= 1: long-term component k
    std::int32_t check_point = 1;  // check point within the element or hotspot
    bool short_crested = false;    // every wave direction is processed
    bool numerical_only = false;   // every spectrum goes the numerical way (the RAINFLOW OPTION)
};

struct ResponseSpectraOutput {
    // In and out: set once the forward-speed warning has been given (each calling loop keeps one
    // such flag, false at program start and never reset).
    bool speed_warning_given = false;
    // 0; 1 when a transfer amplitude is not a number (message issued, the point's moments 0);
    // else the status of the directory switch.
    std::int32_t status = 0;
};

/// The run words and tables KBRSPM works on.
struct ResponseSpectraRun {
    const RunEnvironment& environment;
    // The fatigue-component transfer table (frequency, slot, check point) and the long-term
    // component table (frequency, slot, check point, component).
    TransferTable fatigue;
    TransferTable components;
    // The results carry encounter frequencies, and the frequency of each (frequency, direction),
    // NF x NDIR, column by direction.
    bool forward_speed = false;
    std::span<const float> direction_frequencies{};
    // Weights prepared for the run (null: every moment is integrated term by term).
    const MomentWeights* weights = nullptr;
    SpectralWork work;
};

/// Response spectra and moments of one check point for every direction and spectrum.
void KBRSPM(const ResponseSpectraRun& run, const ResponseSpectraInput& in, ResponseSpectraOutput& out);

/// Test hook: forgets that the negative-moment warning was given in this program run.
void ResetNegativeMomentWarning();

}  // namespace kalbro::fatigue
