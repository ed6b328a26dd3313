// Single-precision matrix, vector and sorting routines.
#include "numerics/matrix_library.h"

#include <cmath>
#include <cstddef>
#include <cstring>

namespace kalbro::numerics {
namespace {

// Number of elements an M x N matrix needs, or -1 when it cannot be formed.
int64_t cells(int32_t m, int32_t n) {
    // A dimension below 1 gives 0, which holds() accepts for any array. The product is formed in
    // 64 bits because 50000 x 50000 already exceeds an int32_t.
    if (m < 1 || n < 1) return 0;
    return static_cast<int64_t>(m) * static_cast<int64_t>(n);
}

// The sign is tested first, since a negative count cast to unsigned would turn into a huge one.
bool holds(std::size_t size, int64_t needed) { return needed <= 0 || static_cast<uint64_t>(needed) <= size; }

float length3(const float v[3]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// The results go through locals, so c may be the same array as a or b.
void cross3(const float a[3], const float b[3], float c[3]) {
    const float c0 = a[1] * b[2] - a[2] * b[1];
    const float c1 = a[2] * b[0] - a[0] * b[2];
    const float c2 = a[0] * b[1] - a[1] * b[0];
    c[0] = c0;
    c[1] = c1;
    c[2] = c2;
}

// Tries the plane of two side vectors; true when the normal is long enough.
bool plane_of_sides(const float u_in[3], float lu, const float v_in[3], float lv, float normtol,
                    std::span<const float, 3> p1, std::span<float, 4> plane) {
    // With both sides at unit length the length of their cross product is the sine of the angle
    // between them, so normtol is a bound on that sine and does not depend on the size of the
    // triangle.
    float u[3] = {u_in[0] / lu, u_in[1] / lu, u_in[2] / lu};
    float v[3] = {v_in[0] / lv, v_in[1] / lv, v_in[2] / lv};
    float nrm[3];
    cross3(u, v, nrm);
    const float len = length3(nrm);
    // Written as a negated comparison so that a NaN length is rejected as well. The plane is not
    // touched on this path.
    if (!(len >= normtol) || len <= 0.0f) return false;
    for (int i = 0; i < 3; ++i) plane[i] = nrm[i] / len;
    // The plane is stored as normal and right-hand side, n . x = plane[3], the form that MXPROJ
    // takes.
    plane[3] = plane[0] * p1[0] + plane[1] * p1[1] + plane[2] * p1[2];
    return true;
}

}  // namespace

// Column-major product of A (m x k) and B (k x n). A k below 1 gives a zero C. C must not overlap
// A or B, because their elements are still needed after the first results are stored.
int32_t MXMULT(std::span<const float> a, std::span<const float> b, std::span<float> c, int32_t m, int32_t k,
               int32_t n) {
    if (m < 1 || n < 1) return 0;
    const int32_t kk = k < 0 ? 0 : k;
    if (!holds(a.size(), cells(m, kk)) || !holds(b.size(), cells(kk, n)) || !holds(c.size(), cells(m, n)))
        return kShortArray;
    const std::size_t ms = static_cast<std::size_t>(m);
    const std::size_t ks = static_cast<std::size_t>(kk);
    for (std::size_t j = 0; j < static_cast<std::size_t>(n); ++j) {
        for (std::size_t i = 0; i < ms; ++i) {
            // Even and odd terms are summed apart and joined at the end. For k = 3 the sum is
            // (term 0 + term 2) + term 1; another order can change the last bits of the result.
            float even = 0.0f;
            float odd = 0.0f;
            std::size_t l = 0;
            for (; l + 1 < ks; l += 2) {
                even += a[i + l * ms] * b[l + j * ks];
                odd += a[i + (l + 1) * ms] * b[l + 1 + j * ks];
            }
            if (l < ks) even += a[i + l * ms] * b[l + j * ks];
            c[i + j * ms] = even + odd;
        }
    }
    return 0;
}

// Fills INDEX with 1-based positions in sorted order and leaves VALUES alone; a negative n asks
// for descending order. Values 3, 1, 2 give 2, 3, 1 for n = 3 and 1, 3, 2 for n = -3.
int32_t MXORDR(int32_t n, std::span<const float> values, std::span<int32_t> index) {
    if (n == 0) return 0;
    // Widened before the sign change, since the most negative int32_t has no positive counterpart.
    const int64_t count = n < 0 ? -static_cast<int64_t>(n) : n;
    if (!holds(values.size(), count) || !holds(index.size(), count)) return kShortArray;
    const std::size_t cnt = static_cast<std::size_t>(count);
    for (std::size_t i = 0; i < cnt; ++i) index[i] = static_cast<int32_t>(i + 1);
    // Selection by repeated minimum search over the indices not yet placed;
    // on equal values the lowest index wins.
    for (std::size_t place = 0; place < cnt; ++place) {
        std::size_t best = place;
        for (std::size_t cand = place + 1; cand < cnt; ++cand) {
            const float vc = values[static_cast<std::size_t>(index[cand] - 1)];
            const float vb = values[static_cast<std::size_t>(index[best] - 1)];
            // The positions must be compared on a tie, because earlier swaps may have put a higher
            // position ahead of a lower one.
            if (vc < vb || (vc == vb && index[cand] < index[best])) best = cand;
        }
        const int32_t t = index[place];
        index[place] = index[best];
        index[best] = t;
    }
    // Descending order is the ascending one reversed, so here equal values come with the highest
    // position first.
    if (n < 0) {
        for (std::size_t i = 0, j = cnt - 1; i < j; ++i, --j) {
            const int32_t t = index[i];
            index[i] = index[j];
            index[j] = t;
        }
    }
    return 0;
}

// Radix sort, ascending, four bits a pass from the lowest digit, with COMPANION moved along with
// its key. Equal keys keep their order. Both work arrays need n elements.
int32_t MXRSRT(int32_t n, std::span<int32_t> keys, std::span<int32_t> companion, std::span<int32_t> work1,
               std::span<int32_t> work2) {
    if (n < 1) return 0;
    if (!holds(keys.size(), n) || !holds(companion.size(), n) || !holds(work1.size(), n) || !holds(work2.size(), n))
        return kShortArray;
    const std::size_t cnt = static_cast<std::size_t>(n);
    // Tested before anything moves, so a negative key leaves both arrays as they were; its
    // remainder would also index outside the counters.
    for (std::size_t i = 0; i < cnt; ++i)
        if (keys[i] < 0) return -1;
    std::span<int32_t> src_k = keys, src_c = companion, dst_k = work1, dst_c = work2;
    int64_t divisor = 1;
    for (;;) {
        int64_t start[17] = {};
        bool more = false;
        for (std::size_t i = 0; i < cnt; ++i) {
            const int64_t q = src_k[i] / divisor;
            if (q >= 16) more = true;
            // Counts are stored one place up, so that after the running sum start[d] is the first
            // output position for digit d.
            ++start[(q % 16) + 1];
        }
        for (int d = 1; d <= 16; ++d) start[d] += start[d - 1];
        // Going through the elements in order keeps the result of the earlier passes among equal
        // digits, without which the sort would fail.
        for (std::size_t i = 0; i < cnt; ++i) {
            const int64_t digit = (src_k[i] / divisor) % 16;
            const auto pos = static_cast<std::size_t>(start[digit]++);
            dst_k[pos] = src_k[i];
            dst_c[pos] = src_c[i];
        }
        std::swap(src_k, dst_k);
        std::swap(src_c, dst_c);
        // The number of passes follows the largest key: 300 gives the quotients 300, 18 and 1, so
        // the third pass is the last. The largest int32_t takes eight.
        if (!more) break;
        divisor *= 16;
    }
    // After an odd number of passes the result lies in the work arrays and has to be copied back.
    if (src_k.data() != keys.data()) {
        std::memcpy(keys.data(), src_k.data(), cnt * sizeof(int32_t));
        std::memcpy(companion.data(), src_c.data(), cnt * sizeof(int32_t));
    }
    return 0;
}

// Factorises in place with row pivoting through PERM; rows are not moved, so the factors have
// meaning only together with that list. Returns -2 at a zero pivot, with the matrix already partly
// overwritten.
int32_t MXLUDC(std::span<float> lu, std::span<int32_t> perm, int32_t n) {
    if (n < 1) return -1;
    if (!holds(lu.size(), cells(n, n)) || !holds(perm.size(), n)) return kShortArray;
    const std::size_t ns = static_cast<std::size_t>(n);
    auto at = [&](std::size_t r, std::size_t c) -> float& { return lu[(r - 1) + (c - 1) * ns]; };
    for (std::size_t i = 0; i < ns; ++i) perm[i] = static_cast<int32_t>(i + 1);
    for (std::size_t i = 1; i <= ns; ++i) {
        std::size_t pivot_pos = i;
        float pivot_abs = std::fabs(at(static_cast<std::size_t>(perm[i - 1]), i));
        for (std::size_t p = i + 1; p <= ns; ++p) {
            const float v = std::fabs(at(static_cast<std::size_t>(perm[p - 1]), i));
            // The strict comparison keeps the earlier row when two candidates are equal in size.
            if (v > pivot_abs) {
                pivot_abs = v;
                pivot_pos = p;
            }
        }
        const int32_t t = perm[i - 1];
        perm[i - 1] = perm[pivot_pos - 1];
        perm[pivot_pos - 1] = t;
        const std::size_t prow = static_cast<std::size_t>(perm[i - 1]);
        const float pivot = at(prow, i);
        if (pivot == 0.0f) return -2;
        for (std::size_t p = i + 1; p <= ns; ++p) {
            const std::size_t r = static_cast<std::size_t>(perm[p - 1]);
            const float mult = at(r, i) / pivot;
            at(r, i) = mult;
            for (std::size_t c = i + 1; c <= ns; ++c) at(r, c) -= mult * at(prow, c);
        }
    }
    return 0;
}

// Takes the factors and the list from MXLUDC. Unknown i is returned at x[perm[i - 1] - 1], not at
// x[i - 1]; MXINVS shows the reordering.
int32_t MXLUSL(std::span<const float> lu, std::span<const int32_t> perm, int32_t n, std::span<float> x,
               std::span<const float> b) {
    if (n < 1) return -1;
    if (!holds(lu.size(), cells(n, n)) || !holds(perm.size(), n) || !holds(x.size(), n) || !holds(b.size(), n))
        return kShortArray;
    const std::size_t ns = static_cast<std::size_t>(n);
    // The entries index LU, X and B, so their range is checked before use. A repeated entry is not
    // detected.
    for (std::size_t i = 0; i < ns; ++i)
        if (perm[i] < 1 || perm[i] > n) return kShortArray;
    auto at = [&](std::size_t r, std::size_t c) { return lu[(r - 1) + (c - 1) * ns]; };
    auto pr = [&](std::size_t i) { return static_cast<std::size_t>(perm[i - 1]); };
    for (std::size_t i = 1; i <= ns; ++i) {
        float sum = b[pr(i) - 1];
        for (std::size_t j = 1; j < i; ++j) sum -= at(pr(i), j) * x[pr(j) - 1];
        x[pr(i) - 1] = sum;
    }
    for (std::size_t i = ns; i >= 1; --i) {
        float sum = x[pr(i) - 1];
        for (std::size_t j = i + 1; j <= ns; ++j) sum -= at(pr(i), j) * x[pr(j) - 1];
        const float diag = at(pr(i), i);
        // On this return x holds a mixture of forward sums and finished unknowns.
        if (diag == 0.0f) return -2;
        x[pr(i) - 1] = sum / diag;
    }
    return 0;
}

// WORK needs n * (n + 2) elements, for n = 3 nine for the factors, three for the solution and
// three for the unit vector. A is copied before AINV is written, so both may be the same array.
int32_t MXINVS(std::span<const float> a, int32_t n, std::span<float> ainv, std::span<float> work,
               std::span<int32_t> perm) {
    if (n < 1) return -1;
    if (!holds(a.size(), cells(n, n)) || !holds(ainv.size(), cells(n, n)) || !holds(work.size(), cells(n, n + 2)) ||
        !holds(perm.size(), n))
        return kShortArray;
    const std::size_t ns = static_cast<std::size_t>(n);
    const std::size_t nn = ns * ns;
    int32_t status = MXCOPY(a, work, n, n);
    if (status != 0) return status;
    status = MXLUDC(work.subspan(0, nn), perm, n);
    if (status != 0) return status;
    std::span<float> sol = work.subspan(nn, ns);
    std::span<float> unit = work.subspan(nn + ns, ns);
    for (std::size_t j = 0; j < ns; ++j) {
        for (std::size_t i = 0; i < ns; ++i) unit[i] = i == j ? 1.0f : 0.0f;
        status = MXLUSL(work.subspan(0, nn), perm, n, sol, unit);
        if (status != 0) return status;
        for (std::size_t i = 0; i < ns; ++i) ainv[i + j * ns] = sol[static_cast<std::size_t>(perm[i] - 1)];
    }
    return 0;
}

// Plane through three points from two sufficiently long sides. Whichever pair is used, the normal
// points along (p3 - p1) x (p2 - p1): the points (0,0,0), (1,0,0), (0,1,0) give (0,0,-1).
void MXTRAX(std::span<const float, 3> p1, std::span<const float, 3> p2, std::span<const float, 3> p3, float sidetol,
            float normtol, bool& found, std::span<float, 4> plane) {
    found = false;
    for (float& v : plane) v = 0.0f;
    float side[3][3];
    float len[3];
    for (int i = 0; i < 3; ++i) {
        side[0][i] = p3[i] - p2[i];
        side[1][i] = p3[i] - p1[i];
        side[2][i] = p2[i] - p1[i];
    }
    for (int s = 0; s < 3; ++s) len[s] = length3(side[s]);
    // Takes the first two sides that pass the length test; the third is kept for the retry below.
    int first = -1, second = -1;
    for (int s = 0; s < 3; ++s) {
        if (len[s] >= sidetol && len[s] > 0.0f) {
            if (first < 0)
                first = s;
            else if (second < 0)
                second = s;
        }
    }
    // One short side still leaves two usable ones, two short sides leave no plane, and the result
    // stays zero with found false.
    if (second < 0) return;
    if (plane_of_sides(side[first], len[first], side[second], len[second], normtol, p1, plane)) {
        found = true;
        return;
    }
    // Any other pair already contains the third side, and the side left out was too short, so
    // there is nothing more to try.
    if (first != 0 || second != 1) return;
    // Sides 1 and 2 were nearly parallel: try 1 with 3, then 2 with 3.
    if (len[2] >= sidetol && len[2] > 0.0f) {
        if (plane_of_sides(side[0], len[0], side[2], len[2], normtol, p1, plane) ||
            plane_of_sides(side[1], len[1], side[2], len[2], normtol, p1, plane)) {
            found = true;
            return;
        }
    }
    for (float& v : plane) v = 0.0f;
}

// Builds local axes with the origin at p0, the first axis towards p1 and the third normal to the
// plane of the points. AXES gets a 3 x 3 matrix R and a shift t, with local = R x + t. For a bad
// triangle it returns -1 and leaves AXES unwritten.
int32_t MXLAXS(std::span<const float, 3> p0, std::span<const float, 3> p1, std::span<const float, 3> p2, float tol,
               std::span<float, 12> axes) {
    float e1[3], e2[3], e3[3];
    for (int i = 0; i < 3; ++i) {
        e1[i] = p1[i] - p0[i];
        e2[i] = p2[i] - p0[i];
    }
    const float l1 = length3(e1);
    const float l2 = length3(e2);
    if (!(l1 > tol) || !(l2 > tol)) return -1;
    for (int i = 0; i < 3; ++i) {
        e1[i] /= l1;
        e2[i] /= l2;
    }
    cross3(e1, e2, e3);
    const float l3 = length3(e3);
    // The sides are unit vectors here, so tol now bounds the sine of their angle, while above it
    // bounded lengths.
    if (!(l3 > tol)) return -1;
    for (float& v : e3) v /= l3;
    // Replaces the second side by the true perpendicular; it needs no scaling because e3 and e1
    // are perpendicular unit vectors.
    cross3(e3, e1, e2);
    // Columns e1, e2, e3, then transposed: the rows are the axes.
    for (int i = 0; i < 3; ++i) {
        axes[i] = e1[i];
        axes[3 + i] = e2[i];
        axes[6 + i] = e3[i];
    }
    MXTRNS(axes.subspan(0, 9), 3);
    float t[3];
    MXMULT(axes.subspan(0, 9), p0, t, 3, 3, 1);
    // The shift is -R p0, which sends p0 to the local origin. With axes parallel to the global
    // ones and p0 = (1, 2, 3) it is (-1, -2, -3).
    for (int i = 0; i < 3; ++i) axes[9 + i] = -t[i];
    return 0;
}

// PLANE holds n normal components and the right-hand side; the normal need not have unit length.
// For x = (1, 5) and plane (0, 2, 4), a = (4 - 10) / 4 = -1.5, the foot is (1, 2), the distance 3
// and the side +1.
int32_t MXPROJ(std::span<const float> x, std::span<const float> plane, int32_t n, std::span<float> foot, float& dist,
               float& side) {
    if (n < 1) return -1;
    if (!holds(x.size(), n) || !holds(plane.size(), static_cast<int64_t>(n) + 1) || !holds(foot.size(), n))
        return kShortArray;
    const std::size_t ns = static_cast<std::size_t>(n);
    float nn = 0.0f, nx = 0.0f;
    for (std::size_t i = 0; i < ns; ++i) {
        nn += plane[i] * plane[i];
        nx += plane[i] * x[i];
    }
    if (!(nn > 0.0f)) {
        // A zero normal defines no plane: the point stays where it is.
        for (std::size_t i = 0; i < ns; ++i) foot[i] = x[i];
        dist = 0.0f;
        side = 1.0f;
        return -1;
    }
    const float a = (plane[ns] - nx) / nn;
    for (std::size_t i = 0; i < ns; ++i) foot[i] = x[i] + a * plane[i];
    dist = std::sqrt(nn) * std::fabs(a);
    // The side is +1 where the normal points and also for a point exactly on the plane.
    side = a > 0.0f ? -1.0f : 1.0f;
    return 0;
}

// Foot of the perpendicular on the infinite line: t is not limited to 0..1. For x = (3, 4), p1 =
// (0, 0), p2 = (2, 0), t = 6 / 4 = 1.5, the foot is (3, 0) and the distance 4.
int32_t MXLDST(std::span<const float> x, std::span<const float> p1, std::span<const float> p2, int32_t n,
               std::span<float> foot, float& dist, float& t) {
    if (n < 1) {
        dist = 0.0f;
        t = 0.0f;
        return -1;
    }
    if (!holds(x.size(), n) || !holds(p1.size(), n) || !holds(p2.size(), n) || !holds(foot.size(), n))
        return kShortArray;
    const std::size_t ns = static_cast<std::size_t>(n);
    float dd = 0.0f, dx = 0.0f;
    for (std::size_t i = 0; i < ns; ++i) {
        const float d = p2[i] - p1[i];
        dd += d * d;
        dx += d * (x[i] - p1[i]);
    }
    // Coinciding points define no line; t = 0 makes p1 the foot.
    t = dd > 0.0f ? dx / dd : 0.0f;
    float sum = 0.0f;
    for (std::size_t i = 0; i < ns; ++i) {
        foot[i] = t * p2[i] + (1.0f - t) * p1[i];
        // x is read after the foot is stored, so FOOT must not be the same array as X, or the
        // distance would come out as zero.
        const float d = foot[i] - x[i];
        sum += d * d;
    }
    dist = std::sqrt(sum);
    return 0;
}

float MXDIST(int32_t n, std::span<const float> a, std::span<const float> b) {
    // Short arrays and n below 1 give 0, the same answer as for coinciding points.
    if (n < 1 || !holds(a.size(), n) || !holds(b.size(), n)) return 0.0f;
    float sum = 0.0f;
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
        const float d = a[i] - b[i];
        sum += d * d;
    }
    return std::sqrt(sum);
}

void MXDOTP(std::span<const float> a, std::span<const float> b, int32_t n, float& sum) {
    sum = 0.0f;
    if (n < 1 || !holds(a.size(), n) || !holds(b.size(), n)) return;
    const std::size_t ns = static_cast<std::size_t>(n);
    // Four partial sums, with the remainder added to the first: for n = 6 part[0] collects the
    // terms 0, 4 and 5. The grouping fixes how the result is rounded.
    float part[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    std::size_t i = 0;
    for (; i + 4 <= ns; i += 4)
        for (std::size_t l = 0; l < 4; ++l) part[l] += a[i + l] * b[i + l];
    for (; i < ns; ++i) part[0] += a[i] * b[i];
    sum = (part[0] + part[1]) + (part[2] + part[3]);
}

// A vector of zero length is copied unchanged and still returns 0.
int32_t MXNORM(std::span<const float> a, int32_t n, std::span<float> b) {
    if (n < 1) return -1;
    if (!holds(a.size(), n) || !holds(b.size(), n)) return kShortArray;
    const std::size_t ns = static_cast<std::size_t>(n);
    float sum = 0.0f;
    for (std::size_t i = 0; i < ns; ++i) sum += a[i] * a[i];
    const float len = std::sqrt(sum);
    // Element-wise, so that A and B may be one array.
    for (std::size_t i = 0; i < ns; ++i) b[i] = len > 0.0f ? a[i] / len : a[i];
    return 0;
}

void MXCROS(std::span<const float, 3> a, std::span<const float, 3> b, std::span<float, 3> c) {
    const float av[3] = {a[0], a[1], a[2]};
    const float bv[3] = {b[0], b[1], b[2]};
    float cv[3];
    cross3(av, bv, cv);
    for (int i = 0; i < 3; ++i) c[i] = cv[i];
}

int32_t MXTRNS(std::span<float> a, int32_t n) {
    if (n < 2) return 0;
    if (!holds(a.size(), cells(n, n))) return kShortArray;
    const std::size_t ns = static_cast<std::size_t>(n);
    // Only elements below the diagonal are visited; going through all of them would swap each pair
    // twice and restore the matrix.
    for (std::size_t j = 0; j < ns; ++j)
        for (std::size_t i = j + 1; i < ns; ++i) {
            const float t = a[i + j * ns];
            a[i + j * ns] = a[j + i * ns];
            a[j + i * ns] = t;
        }
    return 0;
}

int32_t MXUNIT(std::span<float> a, int32_t m, int32_t n) {
    if (m < 1 || n < 1) return -1;
    if (!holds(a.size(), cells(m, n))) return kShortArray;
    const std::size_t ms = static_cast<std::size_t>(m);
    const std::size_t total = ms * static_cast<std::size_t>(n);
    for (std::size_t i = 0; i < total; ++i) a[i] = 0.0f;
    // A rectangular matrix gets ones up to its shorter dimension, the rest stays zero.
    const std::size_t d = static_cast<std::size_t>(m < n ? m : n);
    for (std::size_t i = 0; i < d; ++i) a[i + i * ms] = 1.0f;
    return 0;
}

int32_t MXFILL(int32_t n, float value, std::span<float> a) {
    if (n < 1) return 0;
    if (!holds(a.size(), n)) return kShortArray;
    // Copied as bytes, which stores the bit pattern as it is, even when it is not an ordinary
    // number.
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) std::memcpy(&a[i], &value, sizeof(float));
    return 0;
}

int32_t MXFILL(int32_t n, int32_t value, std::span<int32_t> a) {
    if (n < 1) return 0;
    if (!holds(a.size(), n)) return kShortArray;
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) a[i] = value;
    return 0;
}

// Copies in ascending order, so overlapping arrays work only when B starts at or before A.
int32_t MXCOPY(std::span<const float> a, std::span<float> b, int32_t m, int32_t n) {
    if (m < 1 || n < 1) return 0;
    if (!holds(a.size(), cells(m, n)) || !holds(b.size(), cells(m, n))) return kShortArray;
    const std::size_t total = static_cast<std::size_t>(cells(m, n));
    for (std::size_t i = 0; i < total; ++i) b[i] = a[i];
    return 0;
}

// Double-precision counterpart of MXCOPY; KBMINV uses it to keep its input matrix intact.
int32_t MXCPYD(std::span<const double> a, std::span<double> b, int32_t m, int32_t n) {
    if (m < 1 || n < 1) return 0;
    if (!holds(a.size(), cells(m, n)) || !holds(b.size(), cells(m, n))) return kShortArray;
    const std::size_t total = static_cast<std::size_t>(cells(m, n));
    for (std::size_t i = 0; i < total; ++i) b[i] = a[i];
    return 0;
}

}  // namespace kalbro::numerics
