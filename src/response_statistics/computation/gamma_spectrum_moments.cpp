/*
 * Computes the moments m0, m1 and m2 of a response in a General Gamma sea state without
 * integrating numerically. GAMMOM copies its input to arrays that start at the origin, GAMMAF
 * tabulates the gamma functions, INTP turns the curve into polynomial pieces, and SPCLL combines
 * both into one moment. The tables and pieces have to be built for the same frequencies, exponent
 * and order before SPCLL runs. A count or order above the array limits ends the program.
 */
#include "response_statistics/computation/gamma_spectrum_moments.h"

#include <cmath>
#include <string>

#include "fatigue/spectral/spectra/wave_spectra.h"
#include "numerics/numerical_library.h"
#include "support/messages/message_buffer.h"
#include "support/messages/system_error.h"

namespace kalbro::response_statistics {

namespace {

// A violated array limit ends the program: its lines with the value and the limit, then the
// system-error path naming the routine.
[[noreturn]] void Limit(std::string_view routine, std::string_view first, std::string_view second,
                        std::string_view third, int value, int limit) {
    support::MSGPUT(first);
    support::MSGIIN(value);
    support::MSGPUT(second);
    support::MSGIIN(limit);
    support::MSGPUT(third);
    support::MSGSYS(routine);
}

// Has to precede any indexing by frequency: the tables hold indices 0 to 60 and the pieces one
// more for the tail, so exactly 60 still fits.
void CheckFrequencies(std::string_view routine, std::int32_t n) {
    if (n > kGammaMostFrequencies)
        Limit(routine, " TO MANY FREQUENCIES $$$", " WHILE ARRAY LIMITATION IS $$$",
              " REMEDY : CHANGE MXOMG IN " + std::string(routine), n, kGammaMostFrequencies);
}

void CheckOrder(std::string_view routine, std::int32_t iorder) {
    if (iorder > kGammaMostOrder)
        Limit(routine, " TO HIGH ORDER OF INTERPOLATION $$", " WHILE   ARRAY   LIMITATION  IS $$",
              " REMEDY : CHANGE MXPOL IN " + std::string(routine), iorder, kGammaMostOrder);
}

}  // namespace

void GAMMAF(std::int32_t nmom, std::int32_t n, std::int32_t iorder, double l, double nexp,
            std::span<const double> omega, double d, GammaTables& tables) {
    CheckFrequencies("GAMMAF", n);
    if (nmom > kGammaMostMoment)
        Limit("GAMMAF", " TO HIGH ORDER OF SPECTRAL MOMENTS $$", " WHILE  ARRAY  LIMITATION  IS $$",
              " REMEDY : CHANGE MXMOMT IN GAMMAF", nmom, kGammaMostMoment);
    CheckOrder("GAMMAF", iorder);
    if (n < 1 || nmom < 0 || iorder < 0 || omega.size() < static_cast<std::size_t>(n + 1)) return;
    // Under u = D w^-nexp the range from 0 to a frequency w becomes u from D w^-nexp to infinity.
    // Upper incomplete functions therefore cover the range below a frequency and lower ones the
    // tail above it; xn is that limit at the last frequency.
    const double xn = d * std::pow(omega[static_cast<std::size_t>(n)], -nexp);
    for (std::int32_t i = 0; i <= nmom; ++i) {
        const double a = (l - 1.0 - i) / nexp;
        tables.gam[i][0] = 0.0;
        for (std::int32_t j = 1; j <= iorder; ++j) tables.gam[i][j] = numerics::DGAMMA(a + j);
        for (std::int32_t j = 0; j <= iorder; ++j) tables.gic[i][j] = numerics::DGAMIC(a + j, xn);
        // This is 0 - GIC, as gam is 0 in this column. In SPCLL's tail it meets only c[1][n + 1],
        // which INTP sets to 0, so it adds nothing to a moment.
        tables.low[i][0] = -tables.gic[i][0];
        for (std::int32_t j = 1; j <= iorder; ++j) tables.low[i][j] = numerics::LowerIncompleteGamma(a + j, xn);
    }
    // SPCLL reads row k + 1 + q, so the rows must reach nmom + iorder + 1: 4 for moments up to 2
    // and linear pieces. m starts at 1 because omega(0) = 0 has no finite negative power.
    for (std::int32_t k = 1; k <= nmom + iorder + 1; ++k)
        for (std::int32_t m = 1; m <= n; ++m)
            tables.gic2[k][m] =
                numerics::DGAMIC((l - k) / nexp, d * std::pow(omega[static_cast<std::size_t>(m)], -nexp));
}

void INTP(double nexp, std::int32_t iorder, std::int32_t n, std::span<const double> omega, std::span<const double> t,
          PieceCoefficients& c) {
    CheckFrequencies("INTP", n);
    CheckOrder("INTP", iorder);
    if (iorder <= 0) {
        support::MSGPUT(" ORDER OF INTERPOLATION $$");
        support::MSGIIN(iorder);
        support::MSGPUT(" <= 0 has no meaning ");
        support::MSGSYS("INTP");
    }
    if (iorder == 3) {
        support::MSGPUT(" QUBIC SPLINES IS NOT INCLUDED");
        support::MSGSYS("INTP");
    }
    if (n < 1 || omega.size() < static_cast<std::size_t>(n + 1) || t.size() < static_cast<std::size_t>(n + 1)) return;
    for (auto& row : c) row.fill(0.0);
    // Index 0 is the origin and 1 ... n are the given points. Neighbouring frequencies must
    // differ, since their differences are divisors below.
    auto W = [&](std::int32_t i) { return omega[static_cast<std::size_t>(i)]; };
    auto T = [&](std::int32_t i) { return t[static_cast<std::size_t>(i)]; };
    if (iorder == 1) {
        c[1][1] = 0.0;
        c[2][1] = T(1) / W(1);
        for (std::int32_t i = 2; i <= n; ++i) {
            // Slope and intercept of the line through both ends. Points (1, 3) and (2, 5) give
            // slope 2 and intercept 1, and the first piece has slope 3.
            c[2][i] = (T(i - 1) - T(i)) / (W(i - 1) - W(i));
            c[1][i] = (W(i - 1) * T(i) - T(i - 1) * W(i)) / (W(i - 1) - W(i));
        }
    } else {
        // Quadratic pieces: the parabola through the piece's ends and the next frequency (the
        // one before for the last piece), the first piece through the origin.
        for (std::int32_t i = 1; i <= n; ++i) {
            // For n = 3 the pieces use points 0-1-2, 1-2-3 and again 1-2-3, so the last one does
            // not reach past the data.
            const std::int32_t a = i == n && n >= 2 ? i - 2 : i - 1;
            const std::int32_t b = a + 1, e = std::min(a + 2, n);
            if (e == b) {  // one frequency: the line from the origin
                c[2][i] = T(b) / W(b);
                continue;
            }
            const double x0 = W(a), x1 = W(b), x2 = W(e), y0 = T(a), y1 = T(b), y2 = T(e);
            // Divided differences give the parabola. Through (0, 0), (1, 1) and (2, 4) they are 1
            // and 3, so c2 = 1, c1 = 0 and the constant is 0.
            const double d01 = (y1 - y0) / (x1 - x0), d12 = (y2 - y1) / (x2 - x1);
            const double c2 = (d12 - d01) / (x2 - x0);
            const double c1 = d01 - c2 * (x0 + x1);
            c[3][i] = c2;
            c[2][i] = c1;
            c[1][i] = y0 - c1 * x0 - c2 * x0 * x0;
        }
    }
    c[1][n + 1] = 0.0;
    // The tail is this factor times w^-nexp, which equals T(n) at the last frequency, so the curve
    // continues without a jump.
    c[2][n + 1] = T(n) * std::pow(W(n), nexp);
    // SPCLL integrates every piece from 0 to its upper end, so each holds only its difference from
    // the next. Slopes 3 and 2 become 1 and 2, and both add up to 3 below the first frequency. i
    // must ascend, as the next piece has to be undifferenced when it is subtracted. Piece n is
    // left whole, because the tail covers another range with other powers.
    for (std::int32_t i = 1; i <= n - 1; ++i)
        for (std::int32_t q = 1; q <= kGammaMostOrder + 1; ++q) c[q][i] -= c[q][i + 1];
}

double SPCLL(std::int32_t k, std::int32_t nmom, double l, double nexp, std::int32_t iorder, std::int32_t n, double f,
             double d, const PieceCoefficients& c, const GammaTables& tables) {
    if (k < 0 || k > nmom) {
        support::MSGPUT(" REQUESTED SPECTRAL MOMENT CANNOT BE CALCULATED");
        support::MSGPUT(" REQUESTED SPECTRAL MOMENT IS $$");
        support::MSGIIN(k);
        support::MSGSYS("SPCLL");
    }
    CheckFrequencies("SPCLL", n);
    CheckOrder("SPCLL", iorder);
    if (iorder < 1 || n < 1) return 0.0;
    double body = 0.0;
    // Each power q of w shifts the gamma argument by q / nexp and brings the factor D^(q / nexp);
    // what all terms share is applied in the return line.
    for (std::int32_t i = 1; i <= n; ++i)
        for (std::int32_t q = 0; q <= iorder; ++q)
            body += c[q + 1][i] * std::pow(d, q / nexp) * tables.gic2[k + 1 + q][i];
    double tail = 0.0;
    for (std::int32_t q = 0; q <= iorder; ++q) tail += tables.low[k][q] * c[q + 1][n + 1] / std::pow(d, q);
    return std::pow(d, (1.0 - l + k) / nexp) * (f / nexp) * (body + tail);
}

void GAMMOM(std::int32_t n, std::span<const float> omega, std::span<const float> t, float hs, float tz, float l,
            float nexp, float& m0, float& m1, float& m2, std::int32_t& status) {
    status = 0;
    m0 = m1 = m2 = 0.0f;
    CheckFrequencies("GAMMAF", n);
    if (n < 1 || omega.size() < static_cast<std::size_t>(n) || t.size() < static_cast<std::size_t>(n)) return;
    // Zero-filled, so element 0 is the origin (0, 0) that the first piece starts from.
    std::array<double, kGammaMostFrequencies + 1> w{}, tt{};
    for (std::int32_t i = 1; i <= n; ++i) {
        w[static_cast<std::size_t>(i)] = omega[static_cast<std::size_t>(i - 1)];
        tt[static_cast<std::size_t>(i)] = t[static_cast<std::size_t>(i - 1)];
    }
    double f = 0.0, d = 0.0;
    fatigue::WVGAMC(tz, l, nexp, f, d);
    GammaTables tables;
    PieceCoefficients c{};
    GAMMAF(2, n, 1, l, nexp, w, d, tables);
    INTP(nexp, 1, n, w, tt, c);
    // The spectrum is proportional to Hs^2 and SPCLL works for Hs = 1, so the factor is applied
    // once per moment.
    const double h2 = static_cast<double>(hs) * hs;
    m0 = static_cast<float>(h2 * SPCLL(0, 2, l, nexp, 1, n, f, d, c, tables));
    m1 = static_cast<float>(h2 * SPCLL(1, 2, l, nexp, 1, n, f, d, c, tables));
    m2 = static_cast<float>(h2 * SPCLL(2, 2, l, nexp, 1, n, f, d, c, tables));
}

}  // namespace kalbro::response_statistics
