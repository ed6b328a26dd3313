// Fills the Gamma tables of a spectrum from the complementary incomplete
// Gamma function, as the run's sea-environment set-up does.
#pragma once

#include <cmath>
#include <vector>

#include "numerics/numerical_library.h"
#include "fatigue/spectral/spectra/spectral_moments.h"

namespace kalbro::testing_support {

using namespace kalbro::fatigue;
using namespace kalbro::numerics;

inline GammaTables FillGammaTables(int p, double q, double r, double b,
                                   const std::vector<double>& omega /* w_1..w_N */) {
    GammaTables t;
    const double xn = b * std::pow(omega.back(), -r);
    for (int n = 0; n <= kMaxMomentOrder; ++n) {
        for (int k = 1; k <= p; ++k) {
            const double a = k + (q - 1.0 - n) / r;
            t.complete[n][k] = DGAMMA(a);
            t.tail[n][k] = DGAMIC(a, xn);
            t.lower[n][k] = LowerIncompleteGamma(a, xn);
        }
    }
    for (double w : omega) {
        std::array<double, 8> g{};
        const double x = b * std::pow(w, -r);
        for (int j = 0; j < 8; ++j) g[j] = DGAMIC((q - 1.0 - j) / r, x);
        t.nodes.push_back(g);
    }
    return t;
}

}  // namespace kalbro::testing_support
