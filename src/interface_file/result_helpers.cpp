// Result record helpers.
#include "interface_file/result_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace kalbro::interface_file {

// Codes above 6 become -1 in IACC and the rest are copied as they are, so zero and negative codes
// also count in NVALID. Codes 3, 7, 0 give 3, -1, 0 with NVALID 2. With N of zero or less, IACC is
// left untouched.
void KBRCMP(std::span<const int> ICODES, int N, int& NVALID, std::span<int> IACC, int& ISTAT) {
    ISTAT = 0;
    if (N <= 0) {
        NVALID = 0;
        return;
    }
    int valid = 0;
    // The shortest of the three lengths bounds the loop, so NVALID covers just the codes looked
    // at, which may be fewer than N.
    const std::size_t n = std::min({static_cast<std::size_t>(N), ICODES.size(), IACC.size()});
    for (std::size_t i = 0; i < n; ++i) {
        IACC[i] = ICODES[i] > 6 ? -1 : ICODES[i];
        if (ICODES[i] <= 6) ++valid;
    }
    NVALID = valid;
}

// IACC[g] is the 1-based place of component g. With NPLACE 3, IACC 2, -1, 1 and real VALUES 5, 6,
// 7, PLACED becomes 7, 5, 0. If two components name one place, the later one wins.
void KBRSCT(std::span<const float> VALUES, int NCOUNT, int NCOMP, std::span<const int> IACC, int ICMPLX, int NPLACE,
            std::span<float> PLACED, int& ISTAT) {
    if (NCOUNT <= 0 || NPLACE <= 0) {
        ISTAT = -1;
        return;
    }
    const bool complex = ICMPLX == 1;
    const std::size_t clear = std::min(PLACED.size(), static_cast<std::size_t>(complex ? 2 * NPLACE : NPLACE));
    for (std::size_t i = 0; i < clear; ++i) PLACED[i] = 0.0F;
    const std::size_t n = std::min(static_cast<std::size_t>(std::max(NCOMP, 0)), IACC.size());
    for (std::size_t g = 0; g < n; ++g) {
        const int b = IACC[g];
        // Found during the scatter, so on -3 PLACED is already cleared and holds the components
        // before this one.
        if (b > NPLACE) {
            ISTAT = -3;
            return;
        }
        // A skipped component still uses up its position in VALUES, since g indexes both.
        if (b <= 0) continue;
        const std::size_t p = static_cast<std::size_t>(b - 1);
        if (complex) {
            if (2 * g + 1 < VALUES.size() && 2 * p + 1 < PLACED.size()) {
                PLACED[2 * p] = VALUES[2 * g];
                PLACED[2 * p + 1] = VALUES[2 * g + 1];
            }
        } else if (g < VALUES.size() && p < PLACED.size()) {
            PLACED[p] = VALUES[g];
        }
    }
    ISTAT = 0;
}

// Scales by FACTOR, turns by ANGLE in radians and adds the result to what OUT already holds, so
// the caller sets its starting values. Layout 0 is real only, 1 interleaves real and imaginary
// parts, 2 puts the N imaginary parts after the N real ones.
void KBSROT(int N, int LIN, std::span<const float> IN, float FACTOR, float ANGLE, int LOUT, std::span<float> OUT,
            int& ISTAT) {
    const float c = std::cos(ANGLE), s = std::sin(ANGLE);
    if (N <= 0) {
        ISTAT = -1;
        return;
    }
    if (LIN < 0 || LIN > 2) {
        ISTAT = -2;
        return;
    }
    if (LOUT < 0 || LOUT > 2) {
        ISTAT = -3;
        return;
    }
    const std::size_t n = static_cast<std::size_t>(N);
    const std::size_t need_in = LIN == 0 ? n : 2 * n, need_out = LOUT == 0 ? n : 2 * n;
    if (IN.size() < need_in || OUT.size() < need_out) {
        ISTAT = -1;
        return;
    }
    ISTAT = 0;
    // Each combination of layouts in its own loop, input layout first.
    auto re_in = [&](std::size_t i) { return LIN == 0 ? IN[i] : (LIN == 1 ? IN[2 * i] : IN[i]); };
    auto im_in = [&](std::size_t i) { return LIN == 0 ? 0.0F : (LIN == 1 ? IN[2 * i + 1] : IN[n + i]); };
    for (int lin = 0; lin <= 2; ++lin) {
        if (lin != LIN) continue;
        for (int lout = 0; lout <= 2; ++lout) {
            if (lout != LOUT) continue;
            for (std::size_t i = 0; i < n; ++i) {
                const float x = re_in(i), y = im_in(i);
                // The complex product of x + iy with FACTOR * (c + is): 1 + 0i with FACTOR 2 and a
                // quarter turn gives about 0 + 2i.
                const float re = FACTOR * (c * x - s * y);
                const float im = FACTOR * (s * x + c * y);
                if (lout == 0) {
                    // A real output drops the imaginary part, here leaving about 0 of that 2i.
                    OUT[i] += re;
                } else if (lout == 1) {
                    OUT[2 * i] += re;
                    OUT[2 * i + 1] += im;
                } else {
                    OUT[i] += re;
                    OUT[n + i] += im;
                }
            }
        }
    }
}

}  // namespace kalbro::interface_file
