// Spectra on a frequency grid: response spectrum of a transfer function,
// resampling onto a grid, and the trapezoidal moments of a spectrum.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kalbro::fatigue {

/// Moments and sea-state measures of a grid spectrum (single precision).
struct GridMoments {
    float m0 = 0.0f, m1 = 0.0f, m2 = 0.0f, m4 = 0.0f;
    float hs = 0.0f;         // 4 sqrt(m0)
    float tz = 0.0f;         // 2 pi sqrt(m0 / m2)
    float bandwidth = 0.0f;  // sqrt(1 - m2^2 / (m0 m4))
};

/// Trapezoidal moments over the step abscissae x of the spectrum s, with the
/// powers taken of the moment abscissae w (the same array or another one of
/// equal length).  Fewer than two points (or spans shorter than m) give all
/// outputs 0.  A NaN ordinate passes through to the outputs.
void WVMOMS(int32_t m, std::span<const float> x, std::span<const float> w, std::span<const float> s, float& m0,
            float& m1, float& m2, float& m4, float& hs, float& tz, float& bandwidth);
GridMoments WVMOMS(int32_t m, std::span<const float> x, std::span<const float> w, std::span<const float> s);

/// What WVMOMS forms of the abscissae alone, for the spectra of one grid: the half step of
/// each interval and |w|, w^2 and w^4 of each point (points 0 when the grid has fewer than two).
struct GridMomentWeights {
    int32_t points = 0;
    std::vector<float> step, first, second, fourth;
};
void PrepareGridMomentWeights(int32_t m, std::span<const float> x, std::span<const float> w,
                              GridMomentWeights& weights);
/// The moments and measures of WVMOMS (the same numbers) from the prepared abscissae.
GridMoments WVMOMS(const GridMomentWeights& weights, std::span<const float> s);
/// The same for several spectra of the grid at once, moments[q] of spectra[q].
void WVMOMS(const GridMomentWeights& weights, std::span<const std::span<const float>> spectra,
            std::span<GridMoments> moments);

/// Response spectrum on a grid: |H| interpolated linearly between the n
/// transfer-function frequencies, squared, times the wave-spectrum ordinates;
/// 0 outside the transfer-function range.  Returns 0, or -1 when a span is
/// shorter than its count (nothing written).
int32_t WVRSPC(int32_t n, std::span<const float> freq, std::span<const float> amp, int32_t m,
               std::span<const float> grid, std::span<const float> wave, std::span<float> out);

/// The part of WVRSPC that does not depend on the wave spectrum: the squared interpolated
/// amplitude at each grid point and whether the point gets a value (the others stay 0).
/// GridResponseSpectrum then gives the response spectrum of WVRSPC (the same numbers) for a
/// wave spectrum on the grid. Both return 0, or -1 when a span is shorter than its count.
struct SquaredAmplitudes {
    int32_t points = 0;
    std::vector<float> values;
    std::vector<unsigned char> taken;
    // The points taken are first ... last, all of them (none: first past last).
    bool one_run = true;
    std::size_t first = 0, last = 0;
};
int32_t GridSquaredAmplitudes(int32_t n, std::span<const float> freq, std::span<const float> amp, int32_t m,
                              std::span<const float> grid, SquaredAmplitudes& squared);
int32_t GridResponseSpectrum(const SquaredAmplitudes& squared, std::span<const float> wave, std::span<float> out);
/// GridResponseSpectrum of each wave spectrum waves[q] into responses[q] and the moments of each
/// response as WVMOMS gives them from the prepared abscissae, into moments[q], in one pass: the
/// same numbers.
void GridResponseMoments(const SquaredAmplitudes& squared, const GridMomentWeights& weights,
                         std::span<const std::span<const float>> waves, std::span<const std::span<float>> responses,
                         std::span<GridMoments> moments);

/// The walk of GridSquaredAmplitudes over one grid and one set of transfer-function
/// frequencies, made once for the transfer amplitudes of many directions: for each grid point
/// that gets a value, the interval ends and the fraction. The squared amplitudes from the walk
/// are the numbers GridSquaredAmplitudes gives for the same frequencies and grid.
struct GridWalk {
    int32_t frequencies = 0, points = 0;
    std::vector<float> freq, grid;  // what the walk was made for
    struct Step {
        uint32_t at = 0, low = 0, high = 0;
        float fraction = 0.0f;
    };
    std::vector<Step> steps;
    SquaredAmplitudes shape;  // points, taken, one run, first and last; values all 0
};
/// True when the walk was made for these frequencies and this grid.
bool GridWalkFits(const GridWalk& walk, int32_t n, std::span<const float> freq, int32_t m, std::span<const float> grid);
int32_t PrepareGridWalk(int32_t n, std::span<const float> freq, int32_t m, std::span<const float> grid, GridWalk& walk);
/// The squared amplitudes of GridSquaredAmplitudes through the walk; -1 when amp is shorter
/// than the walk's frequencies.
int32_t GridSquaredAmplitudes(const GridWalk& walk, std::span<const float> amp, SquaredAmplitudes& squared);

/// The same walk without squaring and without the spectrum factor.
int32_t WVRGRD(int32_t n, std::span<const float> x, std::span<const double> y, int32_t m, std::span<const float> grid,
               std::span<float> out);

}  // namespace kalbro::fatigue
