/*
 * Brings a transfer function given at its own frequencies onto the wave grid, multiplies its
 * square with wave spectra and integrates the moments of the result. WVRSPC and the plain WVMOMS
 * do this in single calls. The same work is also split for reuse: a GridWalk keeps the
 * interpolation steps, SquaredAmplitudes the squared values of one transfer function and
 * GridMomentWeights the steps and powers of the grid, after which GridResponseMoments can run many
 * wave spectra through them. These tables are tied to the frequencies and grid they were built
 * from and must be rebuilt when those change.
 */
#include "fatigue/spectral/spectra/grid_spectra.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "numerics/machine_constants.h"

namespace kalbro::fatigue {
namespace {

constexpr float kTwoPi = 6.2831855f;

bool fits(std::size_t size, int32_t count) { return count <= 0 || static_cast<std::size_t>(count) <= size; }

// Walk shared by the response spectrum and the resampling: value(i, t) is the
// ordinate interpolated on interval (i-1, i) at fraction t, and the result at
// grid point j is value times factor(j).
template <typename Value, typename Finish>
void grid_walk(int32_t n, std::span<const float> freq, int32_t m, std::span<const float> grid, std::span<float> out,
               Value value, Finish finish) {
    // The output is cleared before anything else, so grid points that get no value, or all points
    // when there are no frequencies, read 0. The loop counts with the unsigned ms, so m must not
    // be negative here; callers return before the walk when m is below 1.
    const std::size_t ms = static_cast<std::size_t>(m);
    for (std::size_t j = 0; j < ms; ++j) out[j] = 0.0f;
    if (n < 1 || m < 1) return;
    const float eps = numerics::RMCONS(4);
    // The mean grid step carries the sign of the grid's direction. Multiplying the differences by
    // it lets the same comparisons serve an ascending grid with ascending frequencies and a
    // descending one with descending frequencies.
    const float delta = m > 1 ? (grid[ms - 1] - grid[0]) / static_cast<float>(m - 1) : 0.0f;
    std::size_t j = 0;
    // Grid points below the first transfer-function frequency stay 0.
    while (j < ms && (freq[0] - grid[j]) * delta > eps) ++j;
    if (j >= ms) return;
    const std::size_t ns = static_cast<std::size_t>(n);
    std::size_t i = 1;  // interval (i - 1, i), 0-based ends
    // The first point reached after skipped ones takes the ordinate of the first frequency itself:
    // with frequencies from 0.3 and grid points 0.25 and 0.35, the point 0.35 gets the value at
    // 0.3 without interpolation.
    if (j > 0) {
        out[j] = finish(j, value(0, 0, 0.0f));
        ++j;
    }
    // i is carried from one grid point to the next and moves only forward, so grid and frequencies
    // must run in the same order; the walk is then a single pass over both.
    for (; j < ms; ++j) {
        const float g = grid[j];
        while (i < ns && !((g - freq[i]) * delta <= eps)) ++i;
        if (i >= ns) {
            // At or just around the last frequency: its own value; beyond it 0.
            if (ns == 1 && std::fabs(g - freq[0]) * std::fabs(delta) <= eps)
                out[j] = finish(j, value(0, 0, 0.0f));
            else if (ns > 1 && (g - freq[ns - 1]) * delta <= eps)
                out[j] = finish(j, value(ns - 2, ns - 1, 1.0f));
            continue;
        }
        const float span_f = freq[i] - freq[i - 1];
        // Grid point 0.45 between frequencies 0.4 and 0.6 gives t = 0.25. Where two neighbouring
        // frequencies coincide, t = 1 takes the later ordinate instead of dividing by 0.
        const float t = span_f != 0.0f ? (g - freq[i - 1]) / span_f : 1.0f;
        out[j] = finish(j, value(i - 1, i, t));
    }
}

// The measures of the moments, as WVMOMS gives them.
void Measures(float m0, float m2, float m4, float& hs, float& tz, float& bandwidth) {
    // A NaN moment must show as NaN in the measures, never as 0.
    const bool nan = std::isnan(m0) || std::isnan(m2) || std::isnan(m4);
    // With both m2 and m4 below 1e-15 the measures keep what the caller put there, which avoids
    // quotients of almost nothing. Example: m0 = 4, m2 = 1, m4 = 1 give hs = 8, tz = 12.57 and
    // bandwidth sqrt(0.75) = 0.866. A negative radicand, which rounding can produce in q for a
    // very narrow spectrum, gives 0; NaN fails those comparisons and passes through the root.
    if (m2 >= 1e-15f || m4 >= 1e-15f || nan) {
        hs = m0 < 0.0f ? 0.0f : 4.0f * std::sqrt(m0);
        const float r = m0 / m2;
        tz = r < 0.0f ? 0.0f : kTwoPi * std::sqrt(r);
        const float q = 1.0f - m2 * m2 / (m0 * m4);
        bandwidth = q < 0.0f ? 0.0f : std::sqrt(q);
    }
}

}  // namespace

// Trapezoid sums over x with the powers taken of w, so the abscissa and the frequency in the
// moments may be different measures. For x = w = 1, 2 and s = 2, 4 the half step is 0.5 and the
// moments are m0 = 3, m1 = 5, m2 = 9 and m4 = 33. Fewer than two points or a short span leave
// zeros.
void WVMOMS(int32_t m, std::span<const float> x, std::span<const float> w, std::span<const float> s, float& m0,
            float& m1, float& m2, float& m4, float& hs, float& tz, float& bandwidth) {
    m0 = m1 = m2 = m4 = hs = tz = bandwidth = 0.0f;
    if (m < 2 || !fits(x.size(), m) || !fits(w.size(), m) || !fits(s.size(), m)) return;
    const std::size_t ms = static_cast<std::size_t>(m);
    for (std::size_t j = 0; j + 1 < ms; ++j) {
        const float wj = 0.5f * std::fabs(x[j + 1] - x[j]);
        const float a = w[j], b = w[j + 1];
        const float a2 = a * a, b2 = b * b;
        m0 += wj * (s[j] + s[j + 1]);
        m1 += wj * (std::fabs(a) * s[j] + std::fabs(b) * s[j + 1]);
        m2 += wj * (a2 * s[j] + b2 * s[j + 1]);
        m4 += wj * (a2 * a2 * s[j] + b2 * b2 * s[j + 1]);
    }
    Measures(m0, m2, m4, hs, tz, bandwidth);
}

void PrepareGridMomentWeights(int32_t m, std::span<const float> x, std::span<const float> w,
                              GridMomentWeights& weights) {
    // points is 0 while the tables are built and is set last, so weights that were refused or cut
    // short by a failed allocation count as empty. step already holds the trapezoid's factor 0.5.
    weights.points = 0;
    if (m < 2 || !fits(x.size(), m) || !fits(w.size(), m)) return;
    const std::size_t ms = static_cast<std::size_t>(m);
    weights.step.assign(ms - 1, 0.0f);
    weights.first.assign(ms, 0.0f);
    weights.second.assign(ms, 0.0f);
    weights.fourth.assign(ms, 0.0f);
    for (std::size_t j = 0; j + 1 < ms; ++j) weights.step[j] = 0.5f * std::fabs(x[j + 1] - x[j]);
    for (std::size_t j = 0; j < ms; ++j) {
        const float a = w[j], a2 = a * a;
        weights.first[j] = std::fabs(a);
        weights.second[j] = a2;
        weights.fourth[j] = a2 * a2;
    }
    weights.points = m;
}

namespace {

// Four single-precision lanes: m0, m1, m2 and m4 of one spectrum side by side. Each lane does
// the operations of its own sum in WVMOMS, in the same order.
typedef float Lanes __attribute__((vector_size(16)));

// The moments m0, m1, m2, m4 of the four lanes of a sum, with their measures.
GridMoments MomentsOfSums(const Lanes& sum) {
    GridMoments g{};
    g.m0 = sum[0];
    g.m1 = sum[1];
    g.m2 = sum[2];
    g.m4 = sum[3];
    Measures(g.m0, g.m2, g.m4, g.hs, g.tz, g.bandwidth);
    return g;
}

// The moments of K spectra at once: their sums are independent, so they run side by side.
template <std::size_t K>
void MomentsTogether(const GridMomentWeights& weights, const std::span<const float>* spectra, GridMoments* out) {
    const std::size_t ms = static_cast<std::size_t>(weights.points);
    const float* wj = weights.step.data();
    const float* p1 = weights.first.data();
    const float* p2 = weights.second.data();
    const float* p4 = weights.fourth.data();
    Lanes sum[K], before[K];
    const Lanes first = {1.0f, p1[0], p2[0], p4[0]};
    for (std::size_t q = 0; q < K; ++q) {
        sum[q] = Lanes{0.0f, 0.0f, 0.0f, 0.0f};
        // Products at the left end of the first interval. Each later point's products are kept the
        // same way, so a point is multiplied by its powers once though two intervals use it.
        before[q] = first * spectra[q][0];
    }
    for (std::size_t j = 0; j + 1 < ms; ++j) {
        const Lanes powers = {1.0f, p1[j + 1], p2[j + 1], p4[j + 1]};
        const float step = wj[j];
        for (std::size_t q = 0; q < K; ++q) {
            const Lanes after = powers * spectra[q][j + 1];
            sum[q] += step * (before[q] + after);
            before[q] = after;
        }
    }
    for (std::size_t q = 0; q < K; ++q) out[q] = MomentsOfSums(sum[q]);
}

// MomentsTogether of the response spectra of K wave spectra, each response ordinate formed as
// GridResponseSpectrum forms it (the wave ordinate times the squared amplitude on the points of
// the squared amplitudes' one run, 0 elsewhere), written out and summed in the same pass.
template <std::size_t K>
void ResponseMomentsTogether(const SquaredAmplitudes& squared, const GridMomentWeights& weights,
                             const std::span<const float>* waves, const std::span<float>* responses, GridMoments* out) {
    const std::size_t ms = static_cast<std::size_t>(weights.points);
    const float* v = squared.values.data();
    // The run becomes a half-open range inside the grid. An empty run is stored as first 1 and
    // last 0, which gives first = end = 1 and no point taken.
    const std::size_t first = std::min(squared.first, ms), end = std::min(std::max(squared.last + 1, first), ms);
    const float* wj = weights.step.data();
    const float* p1 = weights.first.data();
    const float* p2 = weights.second.data();
    const float* p4 = weights.fourth.data();
    Lanes sum[K], before[K];
    const Lanes start = {1.0f, p1[0], p2[0], p4[0]};
    for (std::size_t q = 0; q < K; ++q) {
        const float r = first == 0 && end > 0 ? waves[q][0] * v[0] : 0.0f;
        responses[q][0] = r;
        sum[q] = Lanes{0.0f, 0.0f, 0.0f, 0.0f};
        before[q] = start * r;
    }
    // The intervals (j, j + 1) for j from..to - 1 whose end point j + 1 lies inside the run of
    // points taken (Inside) or outside it.
    const auto intervals = [&]<bool Inside>(std::size_t from, std::size_t to) {
        // Outside the run the wave ordinate is not read, so an infinite or NaN value there still
        // gives 0. before and sum are carried across the three calls below, which must therefore
        // go from low to high points without a gap.
        for (std::size_t j = from; j < to; ++j) {
            const Lanes powers = {1.0f, p1[j + 1], p2[j + 1], p4[j + 1]};
            const float step = wj[j];
            for (std::size_t q = 0; q < K; ++q) {
                const float r = Inside ? waves[q][j + 1] * v[j + 1] : 0.0f;
                responses[q][j + 1] = r;
                const Lanes after = powers * r;
                sum[q] += step * (before[q] + after);
                before[q] = after;
            }
        }
    };
    // End points 1 .. first - 1 lie before the run, first .. end - 1 in it, end .. ms - 1 after it.
    const std::size_t last = ms - 1;
    // Example with 6 points and the run 2 to 4: first = 2, end = 5, inFrom = 1, inTo = 4 and last
    // = 5, so the intervals j = 0 and j = 4 end outside the run and j = 1 to 3 inside it. The
    // clamping makes the three ranges cover each interval once, also for an empty run.
    const std::size_t inFrom = std::min(first > 0 ? first - 1 : 0, last);
    const std::size_t inTo = std::clamp(end > 0 ? end - 1 : 0, inFrom, last);
    intervals.template operator()<false>(0, inFrom);
    intervals.template operator()<true>(inFrom, inTo);
    intervals.template operator()<false>(inTo, last);
    for (std::size_t q = 0; q < K; ++q) out[q] = MomentsOfSums(sum[q]);
}

}  // namespace

// Forms responses and moments in one pass where the tables allow it. Only the number of points is
// compared, so squared and weights must come from the same grid. One short span or a run with gaps
// sends the whole call through the two separate steps. Entries beyond the shortest of the three
// lists are left as they were.
void GridResponseMoments(const SquaredAmplitudes& squared, const GridMomentWeights& weights,
                         std::span<const std::span<const float>> waves, std::span<const std::span<float>> responses,
                         std::span<GridMoments> moments) {
    const std::size_t count = std::min({waves.size(), responses.size(), moments.size()});
    const int32_t m = squared.points;
    bool plain = !squared.one_run || weights.points != m || m < 2;
    for (std::size_t q = 0; q < count && !plain; ++q)
        plain = !fits(waves[q].size(), m) || !fits(responses[q].size(), m);
    if (plain) {
        // The two steps one after the other.
        for (std::size_t q = 0; q < count; ++q) {
            GridResponseSpectrum(squared, waves[q], responses[q]);
            moments[q] = WVMOMS(weights, responses[q]);
        }
        return;
    }
    // The number of spectra in a pass is a template argument, so they go in fours and one smaller
    // pass takes the rest: 7 are done as 4 and 3. Each spectrum has its own sum, whatever its
    // group.
    std::size_t q = 0;
    for (; q + 4 <= count; q += 4)
        ResponseMomentsTogether<4>(squared, weights, waves.data() + q, responses.data() + q, moments.data() + q);
    const std::size_t rest = count - q;
    if (rest == 3)
        ResponseMomentsTogether<3>(squared, weights, waves.data() + q, responses.data() + q, moments.data() + q);
    else if (rest == 2)
        ResponseMomentsTogether<2>(squared, weights, waves.data() + q, responses.data() + q, moments.data() + q);
    else if (rest == 1)
        ResponseMomentsTogether<1>(squared, weights, waves.data() + q, responses.data() + q, moments.data() + q);
}

void WVMOMS(const GridMomentWeights& weights, std::span<const std::span<const float>> spectra,
            std::span<GridMoments> moments) {
    const std::size_t count = std::min(spectra.size(), moments.size());
    const int32_t m = weights.points;
    std::size_t q = 0;
    while (q < count) {
        const std::size_t k = std::min<std::size_t>(count - q, 4);
        bool short_span = false;
        for (std::size_t i = q; i < q + k; ++i) short_span = short_span || !fits(spectra[i].size(), m);
        // A short span sends only its own group of up to four to the single form, where the
        // complete spectra still get their moments; the other groups keep the joint pass.
        if (m < 2 || short_span) {
            for (std::size_t i = q; i < q + k; ++i) moments[i] = WVMOMS(weights, spectra[i]);
        } else if (k == 4) {
            MomentsTogether<4>(weights, spectra.data() + q, moments.data() + q);
        } else if (k == 3) {
            MomentsTogether<3>(weights, spectra.data() + q, moments.data() + q);
        } else if (k == 2) {
            MomentsTogether<2>(weights, spectra.data() + q, moments.data() + q);
        } else {
            MomentsTogether<1>(weights, spectra.data() + q, moments.data() + q);
        }
        q += k;
    }
}

GridMoments WVMOMS(const GridMomentWeights& weights, std::span<const float> s) {
    GridMoments g;
    const int32_t m = weights.points;
    if (m < 2 || !fits(s.size(), m)) return g;
    const std::size_t ms = static_cast<std::size_t>(m);
    const float* wj = weights.step.data();
    const float* p1 = weights.first.data();
    const float* p2 = weights.second.data();
    const float* p4 = weights.fourth.data();
    float m0 = 0.0f, m1 = 0.0f, m2 = 0.0f, m4 = 0.0f;
    // The products of a point are the same for the two intervals it ends, so each is formed once.
    float s1a = p1[0] * s[0], s2a = p2[0] * s[0], s4a = p4[0] * s[0];
    for (std::size_t j = 0; j + 1 < ms; ++j) {
        const float sb = s[j + 1];
        const float s1b = p1[j + 1] * sb, s2b = p2[j + 1] * sb, s4b = p4[j + 1] * sb;
        m0 += wj[j] * (s[j] + sb);
        m1 += wj[j] * (s1a + s1b);
        m2 += wj[j] * (s2a + s2b);
        m4 += wj[j] * (s4a + s4b);
        s1a = s1b;
        s2a = s2b;
        s4a = s4b;
    }
    g.m0 = m0;
    g.m1 = m1;
    g.m2 = m2;
    g.m4 = m4;
    Measures(m0, m2, m4, g.hs, g.tz, g.bandwidth);
    return g;
}

GridMoments WVMOMS(int32_t m, std::span<const float> x, std::span<const float> w, std::span<const float> s) {
    GridMoments g;
    WVMOMS(m, x, w, s, g.m0, g.m1, g.m2, g.m4, g.hs, g.tz, g.bandwidth);
    return g;
}

// The amplitude is interpolated first and squared afterwards: halfway between 1 and 3 the result
// is 2 squared = 4, not the mean 5 of the squares. The wave ordinate is read only at points that
// get a value. A short span returns -1 with the output untouched.
int32_t WVRSPC(int32_t n, std::span<const float> freq, std::span<const float> amp, int32_t m,
               std::span<const float> grid, std::span<const float> wave, std::span<float> out) {
    if (!fits(freq.size(), n) || !fits(amp.size(), n) || !fits(grid.size(), m) || !fits(wave.size(), m) ||
        !fits(out.size(), m))
        return -1;
    if (m < 1) return 0;
    grid_walk(
        n, freq, m, grid, out,
        [&](std::size_t a, std::size_t b, float t) {
            const float h = amp[a] + t * (amp[b] - amp[a]);
            return h * h;
        },
        [&](std::size_t j, float v) { return wave[j] * v; });
    return 0;
}

// The part of WVRSPC that does not depend on the wave, so one transfer function is interpolated
// once for many wave spectra. points stays 0 until the tables are complete, so after -1 they count
// as empty.
int32_t GridSquaredAmplitudes(int32_t n, std::span<const float> freq, std::span<const float> amp, int32_t m,
                              std::span<const float> grid, SquaredAmplitudes& squared) {
    squared.points = 0;
    if (!fits(freq.size(), n) || !fits(amp.size(), n) || !fits(grid.size(), m)) return -1;
    if (m < 1) return 0;
    const std::size_t ms = static_cast<std::size_t>(m);
    squared.values.assign(ms, 0.0f);
    squared.taken.assign(ms, 0);
    grid_walk(
        n, freq, m, grid, std::span<float>(squared.values),
        [&](std::size_t a, std::size_t b, float t) {
            const float h = amp[a] + t * (amp[b] - amp[a]);
            return h * h;
        },
        [&](std::size_t j, float v) {
            // The flag is needed beside the value, because a squared amplitude of 0 inside the
            // range looks the same as a point outside it.
            squared.taken[j] = 1;
            return v;
        });
    // The points that get a value, as one run when they form one.
    squared.first = squared.last = 0;
    squared.one_run = true;
    bool seen = false;
    for (std::size_t j = 0; j < ms; ++j) {
        if (squared.taken[j] == 0) continue;
        if (!seen) {
            squared.first = j;
            seen = true;
        } else if (j != squared.last + 1) {
            squared.one_run = false;
        }
        squared.last = j;
    }
    if (!seen) {
        // Left at first = last = 0, the empty case would read as a run holding point 0.
        squared.first = 1;
        squared.last = 0;
    }
    squared.points = m;
    return 0;
}

// The counts are compared before the contents, since memcmp reads as many values as the walk kept.
// Compared by bits, a NaN matches itself and does not force a new walk.
bool GridWalkFits(const GridWalk& walk, int32_t n, std::span<const float> freq, int32_t m,
                  std::span<const float> grid) {
    if (walk.frequencies != n || walk.points != m || m < 1 || !fits(freq.size(), n) || !fits(grid.size(), m))
        return false;
    // Bit for bit: a value equal in another form (a zero of the other sign) only makes it again.
    const auto same = [](const std::vector<float>& kept, std::span<const float> now) {
        return kept.empty() || std::memcmp(kept.data(), now.data(), kept.size() * sizeof(float)) == 0;
    };
    return same(walk.freq, freq) && same(walk.grid, grid);
}

int32_t PrepareGridWalk(int32_t n, std::span<const float> freq, int32_t m, std::span<const float> grid,
                        GridWalk& walk) {
    walk = GridWalk{};
    if (!fits(freq.size(), n) || !fits(grid.size(), m)) return -1;
    if (m < 1) return 0;
    const std::size_t ms = static_cast<std::size_t>(m);
    walk.freq.assign(freq.begin(), freq.begin() + std::max(n, 0));
    walk.grid.assign(grid.begin(), grid.begin() + static_cast<std::ptrdiff_t>(ms));
    // The walk of GridSquaredAmplitudes, its interval ends and fractions kept in place of values.
    std::vector<float> unused(ms, 0.0f);
    // One step is filled by two callbacks: the first sets the interval ends and the fraction, the
    // second adds the grid index and stores it. This works because the walk calls value as the
    // argument of finish, hence before it and for the same point.
    GridWalk::Step step;
    grid_walk(
        n, freq, m, grid, std::span<float>(unused),
        [&](std::size_t a, std::size_t b, float t) {
            step.low = static_cast<uint32_t>(a);
            step.high = static_cast<uint32_t>(b);
            step.fraction = t;
            return 0.0f;
        },
        [&](std::size_t j, float v) {
            step.at = static_cast<uint32_t>(j);
            walk.steps.push_back(step);
            return v;
        });
    // The points taken, as GridSquaredAmplitudes finds them.
    const std::vector<float> zeros(static_cast<std::size_t>(std::max(n, 0)), 0.0f);
    // Which points are taken depends on the frequencies and the grid alone, so amplitudes of 0 are
    // enough to find the shape.
    GridSquaredAmplitudes(n, freq, zeros, m, grid, walk.shape);
    walk.frequencies = n;
    walk.points = m;
    return 0;
}

// Replays the kept steps for a set of amplitudes at the walk's frequencies, with the interpolation
// and squaring of the direct form. Whether the walk belongs to the present frequencies and grid is
// not tested here; GridWalkFits tells that.
int32_t GridSquaredAmplitudes(const GridWalk& walk, std::span<const float> amp, SquaredAmplitudes& squared) {
    if (!fits(amp.size(), walk.frequencies)) return -1;
    const std::size_t ms = static_cast<std::size_t>(std::max(walk.points, 0));
    squared.points = walk.shape.points;
    squared.taken = walk.shape.taken;
    squared.one_run = walk.shape.one_run;
    squared.first = walk.shape.first;
    squared.last = walk.shape.last;
    squared.values.assign(ms, 0.0f);
    float* values = squared.values.data();
    for (const GridWalk::Step& s : walk.steps) {
        const float a = amp[s.low], b = amp[s.high];
        const float h = a + s.fraction * (b - a);
        values[s.at] = h * h;
    }
    return 0;
}

int32_t GridResponseSpectrum(const SquaredAmplitudes& squared, std::span<const float> wave, std::span<float> out) {
    const int32_t m = squared.points;
    if (!fits(wave.size(), m) || !fits(out.size(), m)) return -1;
    const std::size_t ms = static_cast<std::size_t>(std::max(m, 0));
    if (!squared.one_run) {
        // Points with gaps between them need the flag of each one; a single run is bounded by
        // first and last and needs no test in its loop below.
        for (std::size_t j = 0; j < ms; ++j) out[j] = squared.taken[j] != 0 ? wave[j] * squared.values[j] : 0.0f;
        return 0;
    }
    const float* v = squared.values.data();
    const std::size_t first = std::min(squared.first, ms), end = std::min(std::max(squared.last + 1, first), ms);
    std::fill(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(first), 0.0f);
    for (std::size_t j = first; j < end; ++j) out[j] = wave[j] * v[j];
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(end), out.begin() + static_cast<std::ptrdiff_t>(ms), 0.0f);
    return 0;
}

int32_t WVRGRD(int32_t n, std::span<const float> x, std::span<const double> y, int32_t m, std::span<const float> grid,
               std::span<float> out) {
    if (!fits(x.size(), n) || !fits(y.size(), n) || !fits(grid.size(), m) || !fits(out.size(), m)) return -1;
    if (m < 1) return 0;
    // Interpolates in double and rounds the result to single at the end: ordinates 2 and 6 at t =
    // 0.25 give 3. Points outside the range of x get 0.
    grid_walk(
        n, x, m, grid, out,
        [&](std::size_t a, std::size_t b, float t) {
            return static_cast<float>(y[a] + static_cast<double>(t) * (y[b] - y[a]));
        },
        [](std::size_t, float v) { return v; });
    return 0;
}

}  // namespace kalbro::fatigue
