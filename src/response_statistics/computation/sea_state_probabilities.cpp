/*
 * Works out how probable each sea state is and keeps the resulting table for repeated lookups.
 * RSTZTV fills a table of conditional period probabilities; Compute weights such a table with the
 * probabilities of its rows and of the wave heights, and PRSEAS hands out single cells. The cells
 * of one direction live in a static shared by all calls, so PrseasInvalidate must be called when
 * the model changes but the direction does not.
 */
#include "response_statistics/computation/sea_state_probabilities.h"

#include <algorithm>
#include <cmath>

#include "numerics/machine_constants.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::response_statistics {

namespace {

constexpr std::int32_t kCells = 625;
constexpr double kLowSum = 0.9900000095367432;  // 0.99 in single precision, widened

struct KeptCells {
    std::int32_t direction = 0;  // 0: nothing kept
    std::array<float, kCells> cells{};
};

KeptCells& Kept() {
    static KeptCells kept;
    return kept;
}

// Indices count from 1, and one outside the span reads as 0.
float At(std::span<const float> values, std::int32_t i) {
    return i >= 1 && static_cast<std::size_t>(i) <= values.size() ? values[static_cast<std::size_t>(i - 1)] : 0.0f;
}

void Compute(const NordenstromCells& m) {
    KeptCells& kept = Kept();
    kept.cells.fill(0.0f);
    const std::int32_t tzClasses = std::clamp(m.tzClasses, 0, kMostNordenstromClasses);
    const std::int32_t rows = std::clamp(m.rows, 0, kMostNordenstromRows);
    const std::int32_t hsClasses = std::clamp(m.hsClasses, 0, kCells);
    const float delta = hsClasses > 0 ? m.hsmax / static_cast<float>(hsClasses) : 0.0f;
    std::array<double, kCells> acc{};
    for (std::int32_t i = 1; i <= tzClasses; ++i) {
        std::fill(acc.begin(), acc.end(), 0.0);
        for (std::int32_t r = 1; r <= rows; ++r) {
            // Each row starts at its threshold height with exceedance 1, and a class gets the drop
            // across it: 1 to 0.7 to 0.4 gives 0.3 and 0.3. Classes ending at or below the
            // threshold get 0.
            float edge = At(m.h0wthr, r), exceedance = 1.0f;
            // Without a table every cell becomes 0 and the low-sum warning follows.
            const float p = m.ptztvw != nullptr
                                ? (*m.ptztvw)[static_cast<std::size_t>((r - 1) * kMostNordenstromClasses + (i - 1))]
                                : 0.0f;
            for (std::int32_t l = 1; l <= hsClasses; ++l) {
                // The class midpoint is tested: hsmax 15 in 10 classes gives delta 1.5 and
                // midpoint 5.25 for class 4. The indicator scales only the contribution; the
                // exceedance still advances.
                const float indicator =
                    (static_cast<float>(l) - 0.5f) * delta <= At(m.hslimt, i) * m.length ? 1.0f : 0.0f;
                // Inverts h = ah * hv^bh at the upper edge of the class: with ah 2 and bh 1,
                // height 6 gives 3.
                const float hv = std::pow(static_cast<float>(l) * delta / m.ah, 1.0f / m.bh);
                float probability = 0.0f;
                if (hv > edge) {
                    const float qr = std::pow(std::exp(-(hv - At(m.h0wthr, r)) / At(m.hch0wt, r)), At(m.gamwth, r));
                    probability = exceedance - qr;
                    exceedance = qr;
                    edge = hv;
                }
                acc[static_cast<std::size_t>(l - 1)] +=
                    static_cast<double>(At(m.prbtvw, r)) * p * indicator * probability;
            }
        }
        for (std::int32_t l = 1; l <= hsClasses; ++l) {
            // With 10 height classes, period class 3 and height class 4 share cell 2 * 10 + 4 =
            // 24. Cells past 625 are dropped.
            const std::int32_t cell = (i - 1) * hsClasses + l;
            if (cell <= kCells) kept.cells[static_cast<std::size_t>(cell - 1)] = static_cast<float>(acc[l - 1]);
        }
    }
    double sum = 0.0;
    for (float c : kept.cells) sum += c;
    // Only a warning: the table is kept and used as it is.
    if (sum < kLowSum) {
        support::MSGPUT("Warning from routine PRSEAS, sum of scatter diagram");
        support::MSGPUT("is low: DPRSUM = $$$$$$G$$$");
        support::MSGIRD(sum);
        support::MSGUSE(2);
    }
}

// The type of the value picks the integer or real message item at compile time, so it must suit
// the field in the line.
void Report(std::string_view line, auto value) {
    support::MSGPUT("ERROR IN INPUT TO S/R REDSPD");
    support::MSGPUT(line);
    if constexpr (std::is_integral_v<decltype(value)>)
        support::MSGIIN(value);
    else
        support::MSGIRE(value);
    support::MSGUSE(2);
}

}  // namespace

float PRSEAS(std::int32_t direction, std::int32_t cell, const NordenstromCells& model) {
    if (model.iswsea != 1) {
        support::MSGPUT("Unknown wave statistics, ISWSEA = $$$");
        support::MSGIIN(model.iswsea);
        support::MSGUSE(2);
        return 0.0f;
    }
    KeptCells& kept = Kept();
    // Direction 0 is the mark for nothing kept, so it is computed anew on every call. The model
    // itself is not compared.
    if (kept.direction == 0 || kept.direction != direction) {
        Compute(model);
        kept.direction = direction;
    }
    if (cell < 1 || cell > kCells) return 0.0f;
    return kept.cells[static_cast<std::size_t>(cell - 1)];
}

void PrseasInvalidate() { Kept().direction = 0; }

void RSTZTV(std::span<const float> tz, float w, std::int32_t tzClasses, std::span<const float> tv, std::int32_t rows,
            float at, float bt, float c, float p1, float distribution, float p2, float z, ConditionalTable& ptztvw) {
    const float eps2 = numerics::RMCONS(4);
    const std::int32_t nt = std::clamp(tzClasses, 0, kMostNordenstromClasses);
    const std::int32_t nr = std::clamp(rows, 0, kMostNordenstromRows);
    // Standard deviation of ln t for a lognormal variable with coefficient of variation c: c = 0.1
    // gives about 0.0998.
    const float s = std::sqrt(std::log(1.0f + c * c));
    // A class runs from tz * exp(-w/2) to tz * exp(w/2), and the divisor is the square root of 2
    // pi: w = 0.2 gives 0.2003 / 2.5066 = 0.0799.
    const float width = (std::exp(w / 2.0f) - std::exp(-w / 2.0f)) / 2.5066283f;
    const float h = std::sqrt(p1 / p2);
    for (std::int32_t r = 1; r <= nr; ++r) {
        const float g = h / (at * std::pow(At(tv, r), bt));
        for (std::int32_t i = 1; i <= nt; ++i) {
            const float t = At(tz, i) * g;
            float value = 0.0f;
            // Below 1 the distribution is normal about t = 1, otherwise lognormal. The class width
            // grows with t, hence the factor t here; in the lognormal density it cancels against
            // 1/t.
            if (distribution < 1.0f) {
                const float a = (t - 1.0f) / (1.4142135f * c);
                value = std::exp(-(a * a)) * (width / c) * t;
            } else {
                const float a = std::log(t) / (1.4142135f * s);
                value = std::exp(-(a * a)) * (width / s);
            }
            // The row stride is the fixed maximum, not nt, and must match the index in Compute.
            ptztvw[static_cast<std::size_t>((r - 1) * kMostNordenstromClasses + (i - 1))] = value;
        }
    }
    for (std::int32_t r = 1; r <= nr; ++r)
        for (std::int32_t i = 1; i <= nt; ++i) {
            float& v = ptztvw[static_cast<std::size_t>((r - 1) * kMostNordenstromClasses + (i - 1))];
            if (std::fabs(v - z) <= eps2) v = 0.0f;
        }
}

void REDSPD(std::int32_t heading, std::int32_t period, std::int32_t parameters, float shipLength, float hs,
            std::span<const float>, std::span<const float>, float, float, std::span<float, 3> out, float& periodOut) {
    out[0] = out[1] = out[2] = 0.0f;
    periodOut = 0.0f;
    const float spfac = 0.0f;
    if (heading < 1 || heading > 36)
        Report("IHDG = $$$", heading);
    else if (period < 1 || period > 75)
        Report("IWPER = $$$", period);
    else if (parameters < 1 || parameters > 3)
        Report("NPAR = $$$", parameters);
    else if (shipLength < 1e-4f)
        Report("ACTLPP = $$$$$$G$$$", shipLength);
    else if (hs < 1e-4f)
        Report("HSG = $$$$$$G$$$", hs);
    else
        Report("SPFAC = $$$$$$G$$$", spfac);
}

}  // namespace kalbro::response_statistics
