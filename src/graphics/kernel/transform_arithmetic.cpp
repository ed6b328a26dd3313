/*
 * Does the matrix and clipping arithmetic behind the transformation routines. An elementary
 * transformation arrives in the shared work matrix, and Concatenate multiplies it into the current
 * matrix m in the order set by the mode, or copies it when none is active. TransformPoint carries
 * points through m and leaves w undivided. ClipLine takes such homogeneous ends, divides by w and
 * moves an outside end with ClipStep until Outcode gives zero or the line is rejected. Window
 * limits and m live in the state behind Transform(), so they must be set first.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "graphics/kernel/error_report.h"
#include "graphics/kernel/transformations.h"

namespace kalbro::graphics::kernel {

namespace {

constexpr float kBehindEye = 1.0e-6f;

float& At(std::span<float, 16> m, int i, int j) { return m[static_cast<std::size_t>(j * 4 + i)]; }

// Moves p along the segment to q onto the window plane of the highest bit of its outcode.
void ClipStep(Point4& p, const Point4& q, std::int32_t code) {
    const TransformState& t = Transform();
    int bit = 5;
    while (bit > 0 && (code & (1 << bit)) == 0) --bit;
    // Bits come in pairs per axis, minimum then maximum: code 9 has bits 0 and 3 set, so bit 3 is
    // taken, giving axis 1 and its upper limit.
    const int axis = bit / 2;
    const float limit =
        (bit % 2 == 0) ? t.windowMin[static_cast<std::size_t>(axis)] : t.windowMax[static_cast<std::size_t>(axis)];
    const float pa = p[static_cast<std::size_t>(axis)], qa = q[static_cast<std::size_t>(axis)];
    // The divisor cannot be zero: the caller has rejected lines with both ends beyond the same
    // plane, so q lies on or inside this limit while p is outside. With limit 0, p = (-5, 2) and q
    // = (5, 6), s is -5 / -10 = 0.5 and p becomes (0, 4).
    const float s = (pa - limit) / (pa - qa);
    for (int i = 0; i < 3; ++i) {
        if (i == axis) continue;
        p[static_cast<std::size_t>(i)] += s * (q[static_cast<std::size_t>(i)] - p[static_cast<std::size_t>(i)]);
    }
    p[static_cast<std::size_t>(axis)] = limit;
}

void Divide(Point4& p) {
    if (p[3] != 0.0f && p[3] != 1.0f) {
        for (int i = 0; i < 3; ++i) p[static_cast<std::size_t>(i)] /= p[3];
        p[3] = 1.0f;
    }
}

}  // namespace

// Gauss-Jordan elimination with full pivoting, done in place after scaling columns and then rows
// to a largest entry of 1, so that the pivot threshold is relative to the matrix and not to its
// units.
void GINVMT(std::span<float, 16> m, std::int32_t& status) {
    status = 0;
    std::array<float, 4> columnScale{1, 1, 1, 1}, rowScale{1, 1, 1, 1};
    for (int j = 0; j < 4; ++j) {
        float big = 0.0f;
        for (int i = 0; i < 4; ++i) big = std::max(big, std::fabs(At(m, i, j)));
        if (big > 0.0f) {
            columnScale[static_cast<std::size_t>(j)] = big;
            for (int i = 0; i < 4; ++i) At(m, i, j) /= big;
        }
    }
    for (int i = 0; i < 4; ++i) {
        float big = 0.0f;
        for (int j = 0; j < 4; ++j) big = std::max(big, std::fabs(At(m, i, j)));
        // A zero row cannot be scaled: it is left as it is and the pivot search finds it singular.
        if (big > 0.0f && big < 1.0f) {
            rowScale[static_cast<std::size_t>(i)] = big;
            for (int j = 0; j < 4; ++j) At(m, i, j) /= big;
        }
    }
    std::array<int, 4> pivotRow{}, pivotColumn{};
    std::array<bool, 4> usedRow{}, usedColumn{};
    for (int step = 0; step < 4; ++step) {
        float big = -1.0f;
        int pr = -1, pc = -1;
        for (int i = 0; i < 4; ++i) {
            if (usedRow[static_cast<std::size_t>(i)]) continue;
            for (int j = 0; j < 4; ++j) {
                if (usedColumn[static_cast<std::size_t>(j)]) continue;
                const float v = std::fabs(At(m, i, j));
                if (v > big) big = v, pr = i, pc = j;
            }
        }
        if (!(big > 1.0e-6f)) {
            status = -1;
            return;
        }
        // Swap the pivot onto the diagonal: rows pr and pc are exchanged.
        if (pr != pc)
            for (int j = 0; j < 4; ++j) std::swap(At(m, pr, j), At(m, pc, j));
        pivotRow[static_cast<std::size_t>(step)] = pr;
        pivotColumn[static_cast<std::size_t>(step)] = pc;
        usedRow[static_cast<std::size_t>(pc)] = true;
        usedColumn[static_cast<std::size_t>(pc)] = true;
        const float pivot = At(m, pc, pc);
        // The 1 placed here before the division leaves 1 / pivot, and the zeros stored below
        // before the subtraction leave -f / pivot: the inverse grows in the columns that
        // elimination clears.
        At(m, pc, pc) = 1.0f;
        for (int j = 0; j < 4; ++j) At(m, pc, j) /= pivot;
        for (int i = 0; i < 4; ++i) {
            if (i == pc) continue;
            const float f = At(m, i, pc);
            At(m, i, pc) = 0.0f;
            for (int j = 0; j < 4; ++j) At(m, i, j) -= f * At(m, pc, j);
        }
    }
    // Exchanging rows of a matrix exchanges columns of its inverse, so the swaps are undone on
    // columns, last one first.
    for (int step = 3; step >= 0; --step) {
        const int pr = pivotRow[static_cast<std::size_t>(step)], pc = pivotColumn[static_cast<std::size_t>(step)];
        if (pr != pc)
            for (int i = 0; i < 4; ++i) std::swap(At(m, i, pr), At(m, i, pc));
    }
    // The inverse of D_r A D_c is D_c^-1 A^-1 D_r^-1.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            At(m, i, j) /= columnScale[static_cast<std::size_t>(i)] * rowScale[static_cast<std::size_t>(j)];
}

void GTRPNT(std::span<const float, 4> p, std::span<const float, 16> m, std::span<float, 4> r) {
    for (int i = 0; i < 4; ++i) {
        float sum = 0.0f;
        for (int j = 0; j < 4; ++j) sum += m[static_cast<std::size_t>(j * 4 + i)] * p[static_cast<std::size_t>(j)];
        r[static_cast<std::size_t>(i)] = sum;
    }
}

void MatrixProduct(std::span<const float, 16> a, std::span<const float, 16> b, std::span<float, 16> c) {
    // Collected apart and copied at the end, so c may be the same storage as a or b.
    std::array<float, 16> out{};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k) {
            float sum = 0.0f;
            for (int j = 0; j < 4; ++j) {
                const float aij = a[static_cast<std::size_t>(j * 4 + i)];
                if (aij == 0.0f) continue;
                sum += aij * b[static_cast<std::size_t>(k * 4 + j)];
            }
            out[static_cast<std::size_t>(k * 4 + i)] = sum;
        }
    std::copy(out.begin(), out.end(), c.begin());
}

void Concatenate() {
    TransformState& t = Transform();
    if (t.active != 0) {
        const Matrix m = t.m;
        // Mode 1 puts the new matrix on the left, so it acts after the existing transformation;
        // otherwise it stands on the right and acts on the points first.
        if (t.mode == 1)
            MatrixProduct(t.work, m, t.m);
        else
            MatrixProduct(m, t.work, t.m);
    } else {
        t.m = t.work;
        t.active = -1;
    }
}

void TransformPoint(Point4& p) {
    const Matrix& m = Transform().m;
    Point4 r{0, 0, 0, 0};
    for (int j = 0; j < 4; ++j) {
        const float v = p[static_cast<std::size_t>(j)];
        if (v == 0.0f) continue;
        for (int i = 0; i < 4; ++i) r[static_cast<std::size_t>(i)] += m[static_cast<std::size_t>(j * 4 + i)] * v;
    }
    p = r;
}

std::int32_t Outcode(const Point4& p) {
    const TransformState& t = Transform();
    std::int32_t code = 0;
    // Strict comparisons count a point lying on a limit as inside, which lets an end that ClipStep
    // placed on a plane pass.
    if (p[0] < t.windowMin[0]) code |= 1;
    if (p[0] > t.windowMax[0]) code |= 2;
    if (p[1] < t.windowMin[1]) code |= 4;
    if (p[1] > t.windowMax[1]) code |= 8;
    if (t.windowDimension != 2) {
        if (p[2] < t.windowMin[2]) code |= 16;
        if (p[2] > t.windowMax[2]) code |= 32;
    }
    return code;
}

std::int32_t ClipLine(Point4& p0, Point4& p1) {
    const TransformState& t = Transform();
    std::int32_t result = 0;
    if (t.windowDimension == 3) {
        // Dividing by a negative w would mirror the end through the eye, so for a
        // three-dimensional window such an end is cut off before the division.
        const bool behind0 = p0[3] < kBehindEye, behind1 = p1[3] < kBehindEye;
        if (behind0 && behind1) return 4;
        if (behind0 || behind1) {
            Point4& back = behind0 ? p0 : p1;
            const Point4& front = behind0 ? p1 : p0;
            Point4 f = front;
            Divide(f);
            const float zmax = t.windowMax[2];
            if (f[2] > zmax) return 4;
            // From the point in front toward the one behind, to the plane z = zmax w.
            const float a1 = front[3] * zmax - front[2], a0 = back[3] * zmax - back[2];
            // With front (0, 0, 0, 1), back (4, 0, 6, -0.5) and zmax 2, a1 is 2 and a0 is -7, so s
            // = 2/9; the cut has z 4/3 and w 2/3, which divides to z = 2.
            const float s = a1 / (a1 - a0);
            Point4 cut{};
            for (int i = 0; i < 4; ++i)
                cut[static_cast<std::size_t>(i)] =
                    front[static_cast<std::size_t>(i)] +
                    s * (back[static_cast<std::size_t>(i)] - front[static_cast<std::size_t>(i)]);
            Divide(cut);
            cut[2] = zmax;
            back = cut;
            result |= behind0 ? 1 : 2;
        }
    }
    Divide(p0);
    Divide(p1);
    std::int32_t c0 = Outcode(p0), c1 = Outcode(p1);
    if (c0 == 0 && c1 == 0) return result;
    // One step per window plane at most: an end still outside after six is outside the window.
    for (int step = 0; c0 != 0; ++step) {
        if ((c0 & c1) != 0 || step == 6) return 4;
        ClipStep(p0, p1, c0);
        c0 = Outcode(p0);
        result |= 1;
    }
    for (int step = 0; c1 != 0; ++step) {
        if ((c0 & c1) != 0 || step == 6) return 4;
        ClipStep(p1, p0, c1);
        c1 = Outcode(p1);
        result |= 2;
    }
    return result;
}

float RealRangeCheck(float value, float lower, float upper) {
    if (value >= lower && value <= upper) return value;
    GERROR(113, -9999);
    // NaN fails each comparison and comes back as the lower limit; 12 against 0 to 10 comes back
    // as 10.
    return value < lower ? lower : (value > upper ? upper : lower);
}

}  // namespace kalbro::graphics::kernel
