// Rainflow counting and simulated stress series.
#include "fatigue/spectral/stress_blocks/rainflow.h"

#include <cmath>
#include <complex>
#include <new>
#include <vector>

#include "numerics/numerics_output.h"
#include "fatigue/spectral/stress_blocks/sn_segments.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::fatigue {
namespace {

// The three constants belong together: the increment shares no factor with the modulus 5^2 x 13^4,
// and 1365, the multiplier less one, is divisible by 5 and 13. That gives the generator its full
// period of 714025 states, which a change to one of them can shorten.
constexpr int64_t kRanModulus = 714025;
constexpr int64_t kRanMultiplier = 1366;
constexpr int64_t kRanIncrement = 150889;

void message(std::string_view text) {
    support::MSGPUT(text);
    support::MSGUSE(2);
}

void message_with_integer(std::string_view text, int value) {
    support::MSGPUT(text);
    support::MSGIIN(value);
    support::MSGUSE(2);
}

// The counting compares ranges with < and >, which are false for NaN, so a NaN would pass through
// the stack tests as if it closed a cycle. Callers therefore check the input with this before they
// count.
bool all_finite(std::span<const float> v) {
    for (float x : v)
        if (!std::isfinite(x)) return false;
    return true;
}

// Rainflow stack with a floor: the points below the floor are the start of
// the history, appended again when the series is closed.
class RainflowStack {
public:
    // Both vectors are held by reference and never resized here, so the caller must size them
    // beforehand and keep them alive as long as the stack.
    RainflowStack(std::vector<float>& storage, std::vector<float>& prefix) : st_(storage), prefix_(prefix) {}

    // Adds a turning point; closing = true after the last point of the series.
    template <typename Record>
    void add(float p, bool closing, Record record) {
        if (top_ < 0) {
            st_[0] = p;
            top_ = 0;
            return;
        }
        if (top_ == 0) {
            // This also covers a series with a single turning point: close() offers the same point
            // again, it is skipped, and no cycle is counted.
            if (p == st_[0]) return;  // points equal to the first are skipped
            st_[1] = p;
            top_ = 1;
        } else {
            // Turning points alternate in direction, so the replacing branch matters at the seam,
            // where the first points of the history follow the last. A rise to 3 followed by a
            // first point of 5 becomes one rise to 5.
            const float dir = st_[top_] - st_[top_ - 1];
            if ((p - st_[top_]) * dir < 0.0f) {
                st_[++top_] = p;  // a reversal
            } else {
                st_[top_] = p;  // no reversal: the point replaces the previous one
            }
        }
        test(closing, record);
    }

    // Appends the points from the bottom of the stack up to and including the
    // floor point, closing the cycles the repeated history completes.
    template <typename Record>
    void close(Record record) {
        // The points are copied first: closing cycles may remove the floor point.
        const int64_t end = floor_ <= top_ ? floor_ : top_;
        for (int64_t i = 0; i <= end; ++i) prefix_[static_cast<std::size_t>(i)] = st_[static_cast<std::size_t>(i)];
        for (int64_t i = 0; i <= end; ++i) add(prefix_[static_cast<std::size_t>(i)], true, record);
    }

private:
    // Compares the newest range x with the one before it, y, and closes y as a full cycle once x
    // is at least as large. For the turning points 1, -2, 3, -1, 2, -3 the last point gives x = 5
    // against y = 3, so 3 is recorded. Closing the series then records 3 and 6, three cycles in
    // all.
    template <typename Record>
    void test(bool closing, Record record) {
        while (top_ - 2 >= floor_) {
            const float x = std::fabs(st_[top_] - st_[top_ - 1]);
            const float y = std::fabs(st_[top_ - 1] - st_[top_ - 2]);
            if (x < y) return;
            // Here y begins at the floor, so it may still be part of a larger range that wraps
            // round the end of the series. It is not counted yet. A larger x moves the floor up
            // one point, leaving y to be completed in close(), while an equal x leaves the floor
            // where it is.
            if (!closing && top_ - 2 == floor_) {
                if (x > y) ++floor_;
                return;
            }
            record(y);
            // Drops the two end points of the counted range and moves the newest point down into
            // their place. The loop then tests again, since one large range can close several
            // smaller ones.
            st_[static_cast<std::size_t>(top_ - 2)] = st_[static_cast<std::size_t>(top_)];
            top_ -= 2;
        }
    }

    std::vector<float>& st_;
    std::vector<float>& prefix_;
    // Index of the newest point; -1 while the stack is empty.
    int64_t top_ = -1;
    // Lowest index from which a range may be tested. It only rises, and the points up to and
    // including it are those that close() appends again.
    int64_t floor_ = 0;
};

}  // namespace

bool RainflowCount(std::span<const float> series, float dt, int32_t nseg, std::span<const float, 9> segments,
                   float scale, int32_t copy_flag, std::span<float> ranges, RainflowResult& result) {
    result = RainflowResult{};
    const int64_t n = static_cast<int64_t>(series.size());
    // A turning point needs a neighbour on each side, so fewer than three samples give a valid
    // result of all zeros.
    if (n < 3) return true;
    std::vector<float> turning, stack, prefix;
    try {
        turning.reserve(static_cast<std::size_t>(n));
        // At most n - 2 turning points are added, and close() adds at most as many again, so 2n +
        // 2 places hold every push without a bounds check in the stack.
        stack.assign(2 * static_cast<std::size_t>(n) + 2, 0.0f);
        prefix.assign(static_cast<std::size_t>(n) + 2, 0.0f);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Zero up-crossings over the raw samples.
    for (int64_t j = 1; j < n; ++j)
        if (series[static_cast<std::size_t>(j - 1)] < 0.0f && series[static_cast<std::size_t>(j)] >= 0.0f)
            ++result.zero_upcrossings;
    // Turning points, a run of equal samples counting as one sample; the first
    // and the last sample are never turning points.
    {
        std::size_t prev = 0;  // index of the last sample of the previous run
        std::size_t j = 1;
        while (j < series.size()) {
            std::size_t run_end = j;
            while (run_end + 1 < series.size() && series[run_end + 1] == series[j]) ++run_end;
            if (run_end + 1 >= series.size()) break;  // the run reaches the last sample
            const float x = series[j];
            // The product is positive only when both neighbouring runs lie on the same side of x.
            // In 0, 2, 2, 1 the run of 2 gives (0 - 2)(1 - 2) = 2, a peak. A flat start gives a
            // zero factor and so no turning point.
            if ((series[prev] - x) * (series[run_end + 1] - x) > 0.0f) {
                turning.push_back(x);
                if (series[prev] < x) ++result.peaks;
            }
            prev = run_end;
            j = run_end + 1;
        }
    }
    double sum = 0.0;
    int64_t count = 0;
    const bool copy = copy_flag == 1;
    const SnDamage sn(nseg, segments);
    auto record = [&](float range) {
        // The count goes on when ranges is full, so the cycle total and the damage do not depend
        // on the capacity of the copy.
        if (copy && static_cast<std::size_t>(count) < ranges.size()) ranges[static_cast<std::size_t>(count)] = range;
        ++count;
        sum += sn(static_cast<double>(range) * scale);
    };
    RainflowStack rf(stack, prefix);
    for (float p : turning) rf.add(p, false, record);
    if (!turning.empty()) rf.close(record);
    result.cycles = count;
    // The rate stays 0 for a time step that is not positive, though the cycles are still counted
    // and returned.
    if (count > 0 && dt > 0.0f) {
        // nu = n_c / (N dt) times the mean damage per cycle.
        result.damage_rate = static_cast<float>(sum / (static_cast<double>(n) * dt));
    }
    return true;
}

void rfcdam(std::span<const float> series, int32_t n, float dt, int32_t nseg, std::span<const float, 9> segments,
            float scale, float& damage_rate, int32_t& cycles, int32_t copy_flag, std::span<float> ranges,
            int32_t& zero_upcrossings, int32_t& peaks, int32_t& status) {
    damage_rate = 0.0f;
    cycles = zero_upcrossings = peaks = 0;
    // Status 1 and zero results are set first, so each early return already reports failure. The
    // results are filled only after the count has succeeded.
    status = 1;
    if (n <= 0) {
        message("/rfcdam/ EMPTY STRESS SERIES");
        return;
    }
    // Must come before first(), whose behaviour is undefined for a count beyond the span.
    if (static_cast<std::size_t>(n) > series.size()) {
        message_with_integer("/rfcdam/ SERIES ARRAY SHORTER THAN $$$$$$$$$$ POINTS", n);
        return;
    }
    const std::span<const float> used = series.first(static_cast<std::size_t>(n));
    if (!all_finite(used) || !std::isfinite(scale)) {
        message("/rfcdam/ STRESS SERIES VALUE IS NOT A FINITE NUMBER");
        return;
    }
    RainflowResult r;
    if (!RainflowCount(used, dt, nseg, segments, scale, copy_flag, ranges, r)) {
        message("/rfcdam/ ERROR IN MEMORY ALLOCATION");
        return;
    }
    damage_rate = r.damage_rate;
    cycles = static_cast<int32_t>(r.cycles);
    zero_upcrossings = static_cast<int32_t>(r.zero_upcrossings);
    peaks = static_cast<int32_t>(r.peaks);
    status = 0;
}

void Ran2Start(Ran2State& g, int32_t seed) {
    int64_t s = (kRanIncrement + static_cast<int64_t>(seed)) % kRanModulus;
    // The remainder of a negative number is negative in C++. A seed of -200000 gives -49111, which
    // becomes 664914.
    if (s < 0) s += kRanModulus;
    for (int j = 0; j < 97; ++j) {
        s = (kRanMultiplier * s + kRanIncrement) % kRanModulus;
        g.table[j] = s;
    }
    s = (kRanMultiplier * s + kRanIncrement) % kRanModulus;
    g.y = s;
    g.state = s;
}

// The previous output picks the table entry to return next, and a fresh congruential value refills
// that entry. Ran2Start must have filled the table first.
float RAN2(Ran2State& g) {
    // With y in 0 to 714024 the index lies in 0 to 96; for example, y = 357012 gives 48.
    const int64_t j = (97 * g.y) / kRanModulus;
    if (j < 0 || j > 96) {
        numerics::WriteNumericsRecord(" ** Fatal error in routine RAN2 **");
        numerics::EndNumericsProgram(1);
    }
    g.y = g.table[j];
    g.state = (kRanMultiplier * g.state + kRanIncrement) % kRanModulus;
    g.table[j] = g.state;
    // The factor is 1/714025, which scales the integer to a fraction below 1.
    return static_cast<float>(g.y) * 1.4005112e-6f;
}

bool InverseRealTransform(std::span<const float> coefficients, int64_t n, std::span<float> x) {
    // A power of two has a single bit set, so n & (n - 1) is 0 for 8 but 8 for 12.
    if (n < 2 || (n & (n - 1)) != 0) {
        numerics::WriteNumericsRecord(" FFT LENGTH IS NOT A POWER OF TWO");
        return false;
    }
    const int64_t half = n / 2;
    if (coefficients.size() < static_cast<std::size_t>(2 * (half + 1)) || x.size() < static_cast<std::size_t>(n))
        return false;
    using cf = std::complex<float>;
    auto c = [&](int64_t k) {
        return cf(coefficients[static_cast<std::size_t>(2 * k)], coefficients[static_cast<std::size_t>(2 * k + 1)]);
    };
    // Hermitian full spectrum F with x(t) = sum F_k exp(2 pi i k t / N):
    // F_0 = Re c_0, F_(N/2) = Re c_(N/2), F_k = c_k / 2, F_(N-k) = conj(c_k) / 2.
    auto f = [&](int64_t k) -> cf {
        if (k == 0) return cf(c(0).real(), 0.0f);
        if (k == half) return cf(c(half).real(), 0.0f);
        if (k < half) return 0.5f * c(k);
        return 0.5f * std::conj(c(n - k));
    };
    std::vector<cf> z;
    try {
        z.resize(static_cast<std::size_t>(half));
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Even and odd samples from one transform of half the length:
    // z_t = x_2t + i x_(2t+1) = sum over k < N/2 of (E_k + i O_k) exp(2 pi i k t / (N/2)).
    const double step = 2.0 * 3.14159265358979323846 / static_cast<double>(n);
    // Bins k and k + N/2 have equal factors at even samples and opposite ones at odd samples,
    // hence the sum and the difference. The factor w accounts for the shift by one sample. Both
    // sample sets are real, so multiplying the odd one by i lets them share one complex transform.
    for (int64_t k = 0; k < half; ++k) {
        const cf fk = f(k), fm = f(k + half);
        const cf w(static_cast<float>(std::cos(step * k)), static_cast<float>(std::sin(step * k)));
        const cf e = fk + fm;
        const cf o = (fk - fm) * w;
        z[static_cast<std::size_t>(k)] = e + cf(0.0f, 1.0f) * o;
    }
    // In-place radix-2 transform with the positive exponent.
    const std::size_t m = static_cast<std::size_t>(half);
    // Puts the elements in bit-reversed order, with j counting as i does but from the highest bit
    // down. For m = 8 this swaps 1 with 4 and 3 with 6; the test i < j keeps a pair from being
    // swapped back.
    for (std::size_t i = 1, j = 0; i < m; ++i) {
        std::size_t bit = m >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(z[i], z[j]);
    }
    // Twiddle factors exp(2 pi i k / m), k < m / 2, computed once per call.
    std::vector<cf> twiddle;
    try {
        twiddle.resize(m / 2 > 0 ? m / 2 : 1);
    } catch (const std::bad_alloc&) {
        return false;
    }
    const double tstep = 2.0 * 3.14159265358979323846 / static_cast<double>(m);
    for (std::size_t k = 0; k < m / 2; ++k)
        twiddle[k] = cf(static_cast<float>(std::cos(tstep * static_cast<double>(k))),
                        static_cast<float>(std::sin(tstep * static_cast<double>(k))));
    // Merges transforms of half the length into transforms of length len. The stride picks exp(2
    // pi i k / len) out of the table made for m: with m = 8 and len = 4 it uses entries 0 and 2.
    // No division by the length follows, as the sum is defined without one.
    for (std::size_t len = 2; len <= m; len <<= 1) {
        const std::size_t stride = m / len;
        const std::size_t h = len / 2;
        for (std::size_t i = 0; i < m; i += len) {
            for (std::size_t k = 0; k < h; ++k) {
                const cf u = z[i + k];
                const cf v = z[i + k + h] * twiddle[k * stride];
                z[i + k] = u + v;
                z[i + k + h] = u - v;
            }
        }
    }
    for (std::size_t t = 0; t < m; ++t) {
        x[2 * t] = z[t].real();
        x[2 * t + 1] = z[t].imag();
    }
    return true;
}

void fd_rfcdam(std::span<const float> s, std::span<const float> freq, int32_t m, int32_t n, int32_t seed, float dt,
               int32_t nseg, std::span<const float, 9> segments, float scale, float& damage_rate, int32_t& cycles,
               int32_t copy_flag, std::span<float> ranges, std::span<float> series, int32_t& status) {
    damage_rate = 0.0f;
    cycles = 0;
    status = 1;
    if (n < 1 || n > kMaxRainflowExponent) {
        message_with_integer("/fd_rfcdam/ STEP EXPONENT $$$$$ OUTSIDE 1 TO 30", n);
        return;
    }
    if (m < 1 || static_cast<std::size_t>(m) > s.size() || static_cast<std::size_t>(m) > freq.size()) {
        message_with_integer("/fd_rfcdam/ NUMBER OF FREQUENCIES $$$$$$$$$$ NOT AVAILABLE", m);
        return;
    }
    const std::size_t ms = static_cast<std::size_t>(m);
    if (!all_finite(s.first(ms)) || !all_finite(freq.first(ms)) || !std::isfinite(scale)) {
        message("/fd_rfcdam/ SPECTRUM VALUE IS NOT A FINITE NUMBER");
        return;
    }
    // Written as a negated comparison so that NaN is refused as well; infinity needs the second
    // test.
    if (!(dt > 0.0f) || !std::isfinite(dt)) {
        message("/fd_rfcdam/ TIME STEP IS NOT POSITIVE");
        return;
    }
    const int64_t total = int64_t{1} << n;
    if (series.size() < static_cast<std::size_t>(total)) {
        message_with_integer("/fd_rfcdam/ SERIES ARRAY SHORTER THAN 2** $$ POINTS", n);
        return;
    }
    const int64_t half = total / 2;
    std::vector<float> coefficients;
    try {
        coefficients.assign(static_cast<std::size_t>(2 * (half + 1)), 0.0f);
    } catch (const std::bad_alloc&) {
        message("/fd_rfcdam/ ERROR IN MEMORY ALLOCATION");
        return;
    }
    // The frequency step follows from the length of the series: 1024 points at 0.5 s give
    // 6.2831855 / 512 = 0.01227. The last coefficient, at N/2, then lies at pi / dt.
    const float dw = 6.2831855f / (static_cast<float>(total) * dt);
    const double e = 0.5 * static_cast<double>(dw) * static_cast<double>(total);
    // The direction is judged from the two end frequencies alone, so the bisection relies on the
    // values between them being in order.
    const bool ascending = ms < 2 || freq[0] <= freq[ms - 1];
    const float lo = ascending ? freq[0] : freq[ms - 1];
    const float hi = ascending ? freq[ms - 1] : freq[0];
    Ran2State gen;
    Ran2Start(gen, seed);
    const double two_pi = 6.2831855;
    for (int64_t i = 0; i <= half; ++i) {
        const float w = static_cast<float>(i) * dw;
        float si = 0.0f;
        // A single ordinate is applied at every frequency step. With more than one, steps outside
        // the given frequencies keep a zero ordinate, without extrapolation.
        if (ms == 1) {
            si = s[0];
        } else if (w >= lo && w <= hi) {
            // Bisection for the interval that holds w.
            std::size_t a = 0, b = ms - 1;
            while (b - a > 1) {
                const std::size_t mid = (a + b) / 2;
                const bool below = ascending ? w < freq[mid] : w > freq[mid];
                if (below)
                    b = mid;
                else
                    a = mid;
            }
            const float x1 = freq[a], x2 = freq[b];
            // Linear interpolation that works in either direction, because the signs cancel when
            // x2 < x1. Ordinates 4 and 8 at frequencies 1 and 2 give 5 at w = 1.25. Equal
            // frequencies would divide by zero, so the first ordinate is taken.
            si = x2 != x1 ? ((x2 - w) * s[a] + (w - x1) * s[b]) / (x2 - x1) : s[a];
        }
        // A number is drawn even where the ordinate is zero, so the phase of step i depends on the
        // seed and i, not on the spectrum.
        const double phase = static_cast<double>(RAN2(gen)) * two_pi;
        // Negative ordinates count as zero, which keeps the square root real. Together with the
        // next step the amplitude becomes sqrt(2 S dw): S = 8 and dw = 0.01 give 0.4, whose cosine
        // has the variance 0.08 = S dw.
        const double amp = si > 0.0f ? std::sqrt(static_cast<double>(si) * e) : 0.0;
        // Scaled so that the variance of the series equals the sum of S dw.
        const double c = amp * 2.0 / std::sqrt(static_cast<double>(total));
        coefficients[static_cast<std::size_t>(2 * i)] = static_cast<float>(c * std::cos(phase));
        coefficients[static_cast<std::size_t>(2 * i + 1)] = static_cast<float>(c * std::sin(phase));
    }
    if (total == 2) {
        // Two points: the transform reduces to sum and difference.
        series[0] = coefficients[0] + coefficients[2];
        series[1] = coefficients[0] - coefficients[2];
    } else if (!InverseRealTransform(coefficients, total, series)) {
        message("/fd_rfcdam/ ERROR IN MEMORY ALLOCATION");
        return;
    }
    RainflowResult r;
    // The caller's array may be longer than the simulated series, so only its first N values are
    // counted.
    if (!RainflowCount(series.first(static_cast<std::size_t>(total)), dt, nseg, segments, scale, copy_flag, ranges,
                       r)) {
        message("/fd_rfcdam/ ERROR IN MEMORY ALLOCATION");
        return;
    }
    damage_rate = r.damage_rate;
    cycles = static_cast<int32_t>(r.cycles);
    status = 0;
}

}  // namespace kalbro::fatigue
