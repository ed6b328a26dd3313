/*
 * Moves element stresses from their stress points to the grid corners, the surfaces and the centre
 * by building small weight matrices and multiplying the point values by them. For corners and
 * surfaces, KBEXPM builds E and T, KBGPNO names the points in E's row order, and KBXCRN and KBXTHK
 * apply the matrices to a copy of the data. For the centre, CentreMatrix builds Z, and
 * CentreValues gathers points in Z's row order and multiplies, or combines two centre points
 * through T. Nothing is kept between calls; the functions depend on agreeing about point order,
 * layer order and thickness direction, so change such an order in both partners.
 */
#include "fatigue/geometry/stresses/stress_extrapolation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "fatigue/geometry/elements/check_point_layout.h"
#include "fatigue/geometry/elements/element_catalogue.h"
#include "numerics/matrix_library.h"
#include "support/messages/element_types.h"
#include "support/text_handling.h"

namespace kalbro::fatigue {

namespace {

// Corner-only and midside-node elements share a family, because E and Z are built from a basis
// with one term per corner whatever the node count. For kNone, KBEXPM returns status -1 and
// CentreMatrix -2.
enum class Family { kQuad, kTriangle, kHex, kPrism, kTet, kNone };

// The dimension has to be tested first because node counts repeat: 4 nodes are a quadrilateral in
// 2D but a tetrahedron in 3D, 6 a triangle or a prism, 8 a quadrilateral or a hexahedron.
Family FamilyOf(int32_t dimension, int32_t nodes) {
    if (dimension == 2) {
        if (nodes == 4 || nodes == 8 || nodes == 9) return Family::kQuad;
        if (nodes == 3 || nodes == 6) return Family::kTriangle;
    } else if (dimension == 3) {
        if (nodes == 8 || nodes == 20) return Family::kHex;
        if (nodes == 6 || nodes == 15) return Family::kPrism;
        if (nodes == 4 || nodes == 10) return Family::kTet;
    }
    return Family::kNone;
}

// Snaps values within 1e-4 of 0, 0.5 or 1 in magnitude to exactly that value, keeping the sign, so
// that rounding from the inversion does not leave tiny weights behind. For example 0.00003 becomes
// 0 and -0.49997 becomes -0.5, while 0.134 passes through.
float Clean(float x) {
    const float m = std::fabs(x);
    if (m < 1e-4f) return 0.0f;
    if (std::fabs(m - 1.0f) < 1e-4f) return x < 0 ? -1.0f : 1.0f;
    if (std::fabs(m - 0.5f) < 1e-4f) return x < 0 ? -0.5f : 0.5f;
    return x;
}

// Basis rows of the families.
void QuadBasis(float xi, float et, float* p) {
    // The order of the terms must be the same wherever a basis is evaluated, since E = C .
    // inverse(M) pairs the columns of C and M. The constant term in each family lets a uniform
    // stress come out unchanged.
    p[0] = xi * et;
    p[1] = xi;
    p[2] = et;
    p[3] = 1.0f;
}
void TriangleBasis(float p_, float q, float* p) {
    p[0] = p_;
    p[1] = q;
    p[2] = 1.0f;
}
void HexBasis(float xi, float et, float ze, float* p) {
    p[0] = xi * et * ze;
    p[1] = xi * et;
    p[2] = et * ze;
    p[3] = xi * ze;
    p[4] = xi;
    p[5] = et;
    p[6] = ze;
    p[7] = 1.0f;
}
void PrismBasis(float p_, float q, float ze, float* p) {
    p[0] = p_ * ze;
    p[1] = q * ze;
    p[2] = p_;
    p[3] = q;
    p[4] = ze;
    p[5] = 1.0f;
}

// The three in-plane (p, q) points of the triangle family.
void TrianglePoints(int32_t noi, int32_t noj, const std::array<float, 2>& i, const std::array<float, 2>& j,
                    float pq[3][2]) {
    // A single in-plane point would give three equal rows and a singular matrix, so three fixed,
    // distinct points stand in for it.
    if (noi == 1 && noj == 1) {
        const float s[3][2] = {{-0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, 0.0f}};
        for (int r = 0; r < 3; ++r) pq[r][0] = s[r][0], pq[r][1] = s[r][1];
        return;
    }
    // p runs along J and q against I, and the third point sits at q = 0, midway along I. With the
    // coordinates -1 and 1 in both directions this gives (-1, 1), (-1, -1), (1, 0), which are
    // exactly kTriangleCorners, so E becomes the identity.
    pq[0][0] = j[0], pq[0][1] = -i[0];
    pq[1][0] = j[0], pq[1][1] = -i[1];
    pq[2][0] = j[1], pq[2][1] = 0.0f;
}
constexpr float kTriangleCorners[3][2] = {{-1, 1}, {-1, -1}, {1, 0}};
// The centroid of those corners, where the triangles' and prisms' centre values belong (the
// point p = q = 0 lies halfway between the first edge's midpoint and the third corner).
constexpr float kTriangleCentroid[2] = {-1.0f / 3.0f, 0.0f};

// E = C . inverse(M) for n x n matrices (row k of M and C the basis at point/corner k).
bool CornerMatrix(int32_t n, const std::vector<float>& m, const std::vector<float>& c, std::span<float> e) {
    std::vector<float> minv(static_cast<std::size_t>(n * n)), work(static_cast<std::size_t>(n * (n + 2)));
    std::vector<int32_t> perm(static_cast<std::size_t>(n));
    // A nonzero return means that M could not be inverted; e has not been written then, and the
    // caller has to fill it.
    if (numerics::MXINVS(m, n, minv, work, perm) != 0) return false;
    numerics::MXMULT(c, minv, e, n, n, n);
    return true;
}

// Row-major filling of a column-major n x n matrix.
void SetRow(std::vector<float>& a, int32_t n, int32_t row, const float* values) {
    // n is both the row length and the column stride, so it must be the full order of the matrix.
    for (int32_t j = 0; j < n; ++j) a[static_cast<std::size_t>(row + n * j)] = values[j];
}

// The grid coordinate pairs ordered so that the thickness direction comes last.
void Permuted(int32_t type, int32_t check_face, const GridCoordinates& g, std::array<float, 2>& a,
              std::array<float, 2>& b, std::array<float, 2>& c) {
    // A direction of -1 falls into the last branch and is treated as K, the same default that
    // KBXTHK uses.
    const int32_t d = ThicknessDirection(type, check_face);
    if (d == 0) {
        a = g.j, b = g.k, c = g.i;
    } else if (d == 1) {
        a = g.i, b = g.k, c = g.j;
    } else {
        a = g.i, b = g.j, c = g.k;
    }
}

// Zero-based offset into the stress data; point counts from 1, while comp and part count from 0.
// With 6 components and 2 parts, point 2, comp 1, part 0 gives ((2 - 1) * 6 + 1) * 2 + 0 = 14. No
// range check is made here, so callers compare the point number with the number of points first.
std::size_t Index(int32_t point, int32_t comp, int32_t part, int32_t components, int32_t parts) {
    return static_cast<std::size_t>(((point - 1) * components + comp) * parts + part);
}

}  // namespace

// Each corner is weighted 1.927051 on its own point and -0.309017 on the other three. A row sums
// to 1.927051 - 3 * 0.309017 = 1, so a uniform stress is kept.
std::array<float, 16> TetrahedronCornerMatrix() {
    std::array<float, 16> e{};
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = 0; j < 4; ++j) e[i + 4 * j] = i == j ? 1.927051f : -0.309017f;
    return e;
}

// The direction picks the coordinate pair for T in KBEXPM, the line direction in KBXTHK and the
// permutation in CentreMatrix, so all three follow a change here. The hexahedra 20 and 21 number
// their faces differently, hence the separate tables; types 24, 25, 26 and 28 give K whatever the
// face.
int32_t ThicknessDirection(int32_t type, int32_t check_face) {
    switch (type) {
        case 20:
            if (check_face == 1 || check_face == 2) return 0;
            if (check_face == 3 || check_face == 4) return 1;
            if (check_face == 5 || check_face == 6) return 2;
            return -1;
        case 21:
            if (check_face == 3 || check_face == 5) return 0;
            if (check_face == 2 || check_face == 4) return 1;
            if (check_face == 1 || check_face == 6) return 2;
            return -1;
        case 30:
        case 32:
            return (check_face == 4 || check_face == 5) ? 2 : -1;
        case 24:
        case 25:
        case 26:
        case 28:
            return 2;
        default:
            return -1;
    }
}

// T is formed first and for every family, so it is valid even when status comes back as -1. E then
// follows by evaluating the family's basis at the stress points (M) and at the corners (C). Row r
// of both must mean the same corner that KBGPNO stores at position r.
void KBEXPM(int32_t type, int32_t dimension, int32_t nodes, int32_t nok, int32_t noj, int32_t noi,
            const GridCoordinates& coords, int32_t check_face, std::span<float> e, std::span<float, 4> t,
            int32_t& status) {
    status = 0;
    // Through the thickness.
    float d = 1.0f, f_end = 1.0f;
    // With no thickness direction, d and f_end both stay 1, delta is 0 and T becomes the identity,
    // so KBXTHK leaves the line ends as they are.
    const int32_t dir = ThicknessDirection(type, check_face);
    if (dir == 0) d = coords.i[0], f_end = coords.i[1];
    if (dir == 1) d = coords.j[0], f_end = coords.j[1];
    if (dir == 2) d = coords.k[0], f_end = coords.k[1];
    const float delta = f_end - d;
    if (std::fabs(delta) < 1e-16f) {
        t[0] = 1, t[1] = 0, t[2] = 0, t[3] = 1;
    } else {
        // Linear extrapolation to -1 and +1 from two points placed symmetrically about 0. For
        // points at -0.57735 and 0.57735, delta is 1.1547 and f is 0.866, so T holds 1.366 and
        // -0.366; end values 100 and 200 become 63.4 and 236.6. Each pair of weights sums to 1.
        const float f = 1.0f / delta;
        t[0] = 0.5f + f, t[1] = 0.5f - f, t[2] = 0.5f - f, t[3] = 0.5f + f;
    }

    const Family family = FamilyOf(dimension, nodes);
    switch (family) {
        case Family::kQuad: {
            // A span too short for the family's matrix leaves the switch and ends in status -1
            // with E untouched.
            if (e.size() < 16) break;
            std::vector<float> m(16), c(16);
            const float pts[4][2] = {{coords.i[0], coords.j[0]},
                                     {coords.i[1], coords.j[0]},
                                     {coords.i[0], coords.j[1]},
                                     {coords.i[1], coords.j[1]}};
            const float corners[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
            for (int32_t r = 0; r < 4; ++r) {
                float p[4];
                QuadBasis(pts[r][0], pts[r][1], p);
                SetRow(m, 4, r, p);
                QuadBasis(corners[r][0], corners[r][1], p);
                SetRow(c, 4, r, p);
            }
            // With one in-plane point M is singular. Ones in the first column and zeros elsewhere
            // give every corner the value of that point.
            if (noi == 1 && noj == 1) {
                for (std::size_t i = 0; i < 16; ++i) e[i] = i < 4 ? 1.0f : 0.0f;
                return;
            }
            // An uninvertible M, for instance when one coordinate pair holds two equal values,
            // yields a zero E while status stays 0. In the regular case with points at ±0.57735,
            // the first row is 1.866, -0.5, -0.5, 0.134, which again sums to 1; Clean makes the
            // -0.5 exact.
            if (!CornerMatrix(4, m, c, e)) std::fill(e.begin(), e.begin() + 16, 0.0f);
            for (std::size_t i = 0; i < 16; ++i) e[i] = Clean(e[i]);
            return;
        }
        case Family::kTriangle: {
            if (e.size() < 9) break;
            // This is settled before TrianglePoints is called, so its substitute points serve the
            // prism and the centre matrix but not this case.
            if (noi == 1 && noj == 1) {
                for (std::size_t i = 0; i < 9; ++i) e[i] = i < 3 ? 1.0f : 0.0f;
                return;
            }
            std::vector<float> m(9), c(9);
            float pq[3][2];
            TrianglePoints(noi, noj, coords.i, coords.j, pq);
            for (int32_t r = 0; r < 3; ++r) {
                float p[3];
                TriangleBasis(pq[r][0], pq[r][1], p);
                SetRow(m, 3, r, p);
                TriangleBasis(kTriangleCorners[r][0], kTriangleCorners[r][1], p);
                SetRow(c, 3, r, p);
            }
            if (!CornerMatrix(3, m, c, e)) {
                std::fill(e.begin(), e.begin() + 9, 0.0f);
                return;
            }
            for (std::size_t i = 0; i < 9; ++i) e[i] = Clean(e[i]);
            return;
        }
        case Family::kHex: {
            if (e.size() < 64) break;
            std::vector<float> m(64), c(64);
            for (int32_t r = 0; r < 8; ++r) {
                // The bits of r choose the end of each direction: bit 0 for I, bit 1 for J, bit 2
                // for K. Row 5 (binary 101) is therefore last I, first J, last K. The corner signs
                // below use the same bits, and KBGPNO lists its eight points in this order.
                const float xi = coords.i[static_cast<std::size_t>(r & 1)],
                            et = coords.j[static_cast<std::size_t>((r >> 1) & 1)],
                            ze = coords.k[static_cast<std::size_t>((r >> 2) & 1)];
                float p[8];
                HexBasis(xi, et, ze, p);
                SetRow(m, 8, r, p);
                HexBasis((r & 1) ? 1.0f : -1.0f, (r & 2) ? 1.0f : -1.0f, (r & 4) ? 1.0f : -1.0f, p);
                SetRow(c, 8, r, p);
            }
            if (!CornerMatrix(8, m, c, e)) std::fill(e.begin(), e.begin() + 64, 0.0f);
            for (std::size_t i = 0; i < 64; ++i) e[i] = Clean(e[i]);
            return;
        }
        case Family::kPrism: {
            if (e.size() < 36) break;
            std::vector<float> m(36), c(36);
            float pq[3][2];
            TrianglePoints(noi, noj, coords.i, coords.j, pq);
            // One layer would repeat the same three rows and make M singular, so two levels at
            // -0.5 and 0.5 are assumed instead.
            const float levels[2] = {nok == 1 ? -0.5f : coords.k[0], nok == 1 ? 0.5f : coords.k[1]};
            for (int32_t layer = 0; layer < 2; ++layer)
                for (int32_t r = 0; r < 3; ++r) {
                    float p[6];
                    PrismBasis(pq[r][0], pq[r][1], levels[layer], p);
                    SetRow(m, 6, layer * 3 + r, p);
                    PrismBasis(kTriangleCorners[r][0], kTriangleCorners[r][1], layer == 0 ? -1.0f : 1.0f, p);
                    SetRow(c, 6, layer * 3 + r, p);
                }
            if (!CornerMatrix(6, m, c, e)) std::fill(e.begin(), e.begin() + 36, 0.0f);
            for (std::size_t i = 0; i < 36; ++i) e[i] = Clean(e[i]);
            return;
        }
        case Family::kTet: {
            if (e.size() < 16) break;
            const auto tet = TetrahedronCornerMatrix();
            std::copy(tet.begin(), tet.end(), e.begin());
            return;
        }
        case Family::kNone:
            break;
    }
    status = -1;
}

void KBGPNO(int32_t type, std::span<const int32_t> grid, int32_t noi, int32_t noj, int32_t nok,
            std::span<int32_t, 8> corners, int32_t& count) {
    int32_t nodes = 0, dimension = 0, status = 0;
    kalbro::support::ELNNOD(type, nodes, status);
    kalbro::support::ELTDIM(type, dimension, status);
    // Set ahead of the checks, so an empty direction, a short grid or an element type without a
    // branch below returns -1 with corners untouched.
    count = -1;
    if (noi < 1 || noj < 1 || nok < 1) return;
    const std::size_t size =
        static_cast<std::size_t>(noi) * static_cast<std::size_t>(noj) * static_cast<std::size_t>(nok);
    if (grid.size() < size) return;
    auto at = [&](int32_t i, int32_t j, int32_t k) {
        return grid[static_cast<std::size_t>((i - 1) + noi * ((j - 1) + noj * (k - 1)))];
    };
    // The middle position, rounded up for even counts: 3 points give 2, and 2 points also give 2.
    const int32_t m = noi / 2 + 1, mj = noj / 2 + 1;
    const bool quad = (dimension == 2 && (nodes == 4 || nodes == 8)) || type == 20 || type == 21;
    const bool tri = (dimension == 2 && (nodes == 3 || nodes == 6)) || type == 30 || type == 32;
    if (dimension == 1) {
        corners[0] = at(1, 1, 1);
        corners[1] = at(noi, 1, 1);
        count = 2;
    } else if (quad) {
        // Both layers are listed even when nok is 1. The second then repeats the points of the
        // first, and count is still 8 (or 6 for the triangular shapes).
        const int32_t ks[2] = {1, nok};
        for (int32_t l = 0; l < 2; ++l) {
            const auto o = static_cast<std::size_t>(4 * l);
            corners[o + 0] = at(1, 1, ks[l]);
            corners[o + 1] = at(noi, 1, ks[l]);
            corners[o + 2] = at(1, noj, ks[l]);
            corners[o + 3] = at(noi, noj, ks[l]);
        }
        count = 8;
    } else if (tri) {
        const int32_t ks[2] = {1, nok};
        for (int32_t l = 0; l < 2; ++l) {
            const auto o = static_cast<std::size_t>(3 * l);
            corners[o + 0] = at(1, 1, ks[l]);
            corners[o + 1] = at(noi, 1, ks[l]);
            corners[o + 2] = at(std::min(m, noi), noj, ks[l]);
        }
        count = 6;
    } else if (IsTetrahedron(type)) {
        corners[0] = at(1, 1, 1);
        corners[1] = at(noi, 1, 1);
        corners[2] = at(std::min(m, noi), noj, 1);
        corners[3] = at(std::min(m, noi), std::min(mj, noj), nok);
        count = 4;
    }
}

// Reads from in and writes to out, so a corner named more than once, within a layer or by both
// layers, is computed from original values each time. The two spans must therefore not overlap.
// Status is 0 on every path; when a check fails, out is simply the copy.
void KBXCRN(int32_t /*type*/, int32_t components, int32_t parts_minus_1, int32_t layers, int32_t corner_count,
            std::span<const int32_t> corners, std::span<const float> e, int32_t words, std::span<const float> in,
            std::span<float> out, int32_t& status) {
    status = 0;
    const int32_t parts = parts_minus_1 + 1;
    // The shortest of the three lengths bounds the copy and also the number of points accepted
    // below; a negative word count acts as 0.
    const std::size_t n_words = std::min({static_cast<std::size_t>(std::max(words, 0)), in.size(), out.size()});
    std::copy(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(n_words), out.begin());
    if (components < 1 || parts < 1 || layers < 1 || corner_count < 1 || corner_count % layers != 0) return;
    const int32_t points = static_cast<int32_t>(n_words) / (components * parts);
    const int32_t per_layer = corner_count / layers;
    // per_layer is also the column stride of E, so layers has to fit the matrix: the 8 x 8
    // hexahedron matrix covers both layers at once and needs layers = 1 with 8 corners, a 4 x 4
    // quadrilateral matrix takes layers = 2 with 8 corners.
    if (static_cast<int32_t>(corners.size()) < corner_count || static_cast<int32_t>(e.size()) < per_layer * per_layer ||
        per_layer > kMaxGridCorners)
        return;
    // All corners are tested before the first write, so the result is either fully extrapolated or
    // an unchanged copy, not a mixture.
    for (int32_t c = 0; c < corner_count; ++c) {
        const int32_t p = corners[static_cast<std::size_t>(c)];
        if (p < 1 || p > points) return;
    }
    for (int32_t l = 0; l < layers; ++l)
        for (int32_t q = 0; q < parts; ++q)
            for (int32_t comp = 0; comp < components; ++comp) {
                float v[kMaxGridCorners];
                for (int32_t r = 0; r < per_layer; ++r)
                    v[r] = in[Index(corners[static_cast<std::size_t>(l * per_layer + r)], comp, q, components, parts)];
                for (int32_t r = 0; r < per_layer; ++r) {
                    float sum = 0.0f;
                    for (int32_t s = 0; s < per_layer; ++s)
                        sum += e[static_cast<std::size_t>(r + per_layer * s)] * v[s];
                    out[Index(corners[static_cast<std::size_t>(l * per_layer + r)], comp, q, components, parts)] = sum;
                }
            }
}

// Walks every grid line along the thickness and rewrites its two end points; points between them
// keep their copied values. T must come from KBEXPM for the same type and check face, or its
// weights belong to another direction.
void KBXTHK(int32_t type, int32_t components, int32_t parts_minus_1, int32_t check_face, std::span<const int32_t> grid,
            int32_t noi, int32_t noj, int32_t nok, std::span<const float, 4> t, std::span<const float> in,
            std::span<float> out, int32_t& status) {
    status = 0;
    const int32_t parts = parts_minus_1 + 1;
    const std::size_t n = std::min(in.size(), out.size());
    std::copy(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(n), out.begin());
    if (noi < 1 || noj < 1 || nok < 1 || components < 1 || parts < 1) return;
    if (grid.size() < static_cast<std::size_t>(noi) * static_cast<std::size_t>(noj) * static_cast<std::size_t>(nok))
        return;
    const int32_t points = static_cast<int32_t>(n) / (components * parts);
    int32_t dir = ThicknessDirection(type, check_face);
    if (dir < 0) dir = 2;
    const int32_t dims[3] = {noi, noj, nok};
    const int32_t len = dims[dir];
    auto at = [&](int32_t i, int32_t j, int32_t k) {
        return grid[static_cast<std::size_t>((i - 1) + noi * ((j - 1) + noj * (k - 1)))];
    };
    // The two remaining directions follow cyclically. For dir = 1 (J), a runs over K and b over I,
    // and point() puts the indices back in I, J, K order.
    const int32_t a_dim = dims[(dir + 1) % 3], b_dim = dims[(dir + 2) % 3];
    for (int32_t a = 1; a <= a_dim; ++a)
        for (int32_t b = 1; b <= b_dim; ++b) {
            auto point = [&](int32_t s) {
                int32_t idx[3];
                idx[dir] = s;
                idx[(dir + 1) % 3] = a;
                idx[(dir + 2) % 3] = b;
                return at(idx[0], idx[1], idx[2]);
            };
            // One missing or out-of-range point anywhere on the line, not just at an end, leaves
            // the whole line as copied.
            bool complete = true;
            for (int32_t s = 1; s <= len; ++s)
                if (point(s) < 1 || point(s) > points) complete = false;
            if (!complete) continue;
            const int32_t first = point(1), last = point(len);
            for (int32_t q = 0; q < parts; ++q)
                for (int32_t c = 0; c < components; ++c) {
                    // Both ends are read before either is written. On a line of one point, first
                    // and last coincide and the second write stands; since t[1] + t[3] = 1, the
                    // value is kept apart from rounding.
                    const float va = in[Index(first, c, q, components, parts)];
                    const float vb = in[Index(last, c, q, components, parts)];
                    out[Index(first, c, q, components, parts)] = t[0] * va + t[2] * vb;
                    out[Index(last, c, q, components, parts)] = t[1] * va + t[3] * vb;
                }
        }
}

// Each column of Z holds the weights that turn the gathered point values into one centre output,
// found as the basis at that centre times inverse(M). Rows 0 to 3 belong to the first layer and 4
// to 7 to the second, the layout into which CentreValues gathers. With a nonzero status Z is all
// zero.
void CentreMatrix(int32_t type, int32_t dimension, int32_t nodes, int32_t check_face, int32_t nok, int32_t noj,
                  int32_t noi, const GridCoordinates& coords, std::span<float, 40> z, int32_t& status) {
    status = 0;
    std::fill(z.begin(), z.end(), 0.0f);
    std::array<float, 2> a{}, b{}, c{};
    Permuted(type, check_face, coords, a, b, c);
    const float delta = c[1] - c[0];
    // Weight of the near layer and of the other layer for a surface value, the same linear rule as
    // T in KBEXPM; equal coordinates give 1 and 0, so that each surface takes its own layer's
    // value.
    float mw = 1.0f, ow = 0.0f;
    if (std::fabs(delta) >= 1e-16f) {
        mw = 0.5f + 1.0f / delta;
        ow = 0.5f - 1.0f / delta;
    }
    auto put = [&](int32_t row, int32_t col, float v) { z[static_cast<std::size_t>(row + 8 * col)] = v; };
    const Family family = FamilyOf(dimension, nodes);
    if (family == Family::kQuad || family == Family::kTriangle) {
        const int32_t n = family == Family::kQuad ? 4 : 3;
        std::vector<float> m(static_cast<std::size_t>(n * n)), minv(static_cast<std::size_t>(n * n)),
            work(static_cast<std::size_t>(n * (n + 2)));
        std::vector<int32_t> perm(static_cast<std::size_t>(n));
        std::vector<float> w(static_cast<std::size_t>(n), 0.0f);
        if (family == Family::kQuad) {
            const float pts[4][2] = {{a[0], b[0]}, {a[1], b[0]}, {a[0], b[1]}, {a[1], b[1]}};
            for (int32_t r = 0; r < 4; ++r) {
                float p[4];
                QuadBasis(pts[r][0], pts[r][1], p);
                SetRow(m, 4, r, p);
            }
        } else {
            float pq[3][2];
            TrianglePoints(noi, noj, a, b, pq);
            for (int32_t r = 0; r < 3; ++r) {
                float p[3];
                TriangleBasis(pq[r][0], pq[r][1], p);
                SetRow(m, 3, r, p);
            }
        }
        if (numerics::MXINVS(m, n, minv, work, perm) == 0) {
            // w = b . inverse(M) with b the basis at the element centre: (0, 0, 0, 1) for the
            // quadrilateral, the centroid (-1/3, 0) for the triangle.
            float b[4];
            if (family == Family::kQuad)
                QuadBasis(0.0f, 0.0f, b);
            else
                TriangleBasis(kTriangleCentroid[0], kTriangleCentroid[1], b);
            for (int32_t j = 0; j < n; ++j) {
                float sum = 0.0f;
                for (int32_t k = 0; k < n; ++k) sum += b[k] * minv[static_cast<std::size_t>(k + n * j)];
                w[static_cast<std::size_t>(j)] = Clean(sum);
            }
        } else if (family == Family::kTriangle) {
            std::fill(w.begin(), w.end(), 1.0f);
        } else {
            w[0] = 1.0f;  // one in-plane point: the centre takes its value
        }
        // In-plane weights w serve both layers, and the centroid takes half of each. For a
        // triangle with its points at the corners, w is 1/3 each, so column 0 holds 1/6 in six
        // rows.
        for (int32_t r = 0; r < n; ++r) {
            const float v = w[static_cast<std::size_t>(r)];
            put(r, 0, v / 2), put(r + 4, 0, v / 2);
            put(r, 1, v);
            put(r + 4, 2, v);
            // For type 24 the surface columns equal the layer columns, without extrapolation.
            // CentreValues does not read Z for types 24 and 25, which it forms from their own
            // centre points.
            if (type == 24) {
                put(r, 3, v);
                put(r + 4, 4, v);
            } else {
                put(r, 3, mw * v), put(r + 4, 3, ow * v);
                put(r, 4, ow * v), put(r + 4, 4, mw * v);
            }
        }
        return;
    }
    if (family == Family::kHex || family == Family::kPrism) {
        const int32_t n = family == Family::kHex ? 8 : 6;
        std::vector<float> m(static_cast<std::size_t>(n * n)), minv(static_cast<std::size_t>(n * n)),
            work(static_cast<std::size_t>(n * (n + 2)));
        std::vector<int32_t> perm(static_cast<std::size_t>(n));
        if (family == Family::kHex) {
            for (int32_t r = 0; r < 8; ++r) {
                float p[8];
                // The permuted pairs put the thickness third, so row r >= 4 is the second layer
                // whichever face is checked. HexahedronCentreOrder has to list the points to
                // match.
                HexBasis(a[static_cast<std::size_t>(r & 1)], b[static_cast<std::size_t>((r >> 1) & 1)],
                         c[static_cast<std::size_t>((r >> 2) & 1)], p);
                SetRow(m, 8, r, p);
            }
        } else {
            float pq[3][2];
            TrianglePoints(noi, noj, a, b, pq);
            // As in KBEXPM, a single layer is replaced by two assumed levels to keep M invertible.
            const float levels[2] = {nok == 1 ? -0.5f : c[0], nok == 1 ? 0.5f : c[1]};
            for (int32_t layer = 0; layer < 2; ++layer)
                for (int32_t r = 0; r < 3; ++r) {
                    float p[6];
                    PrismBasis(pq[r][0], pq[r][1], levels[layer], p);
                    SetRow(m, 6, layer * 3 + r, p);
                }
        }
        if (numerics::MXINVS(m, n, minv, work, perm) != 0) {
            status = -2;
            return;
        }
        // Thickness positions of the five columns: mid-plane, the two layer centres, then the two
        // surfaces, first side before second in each pair.
        const float zetas[5] = {0.0f, -0.57735026f, 0.57735026f, -1.0f, 1.0f};
        for (int32_t col = 0; col < 5; ++col) {
            float p[8];
            if (family == Family::kHex)
                HexBasis(0, 0, zetas[col], p);
            else
                PrismBasis(kTriangleCentroid[0], kTriangleCentroid[1], zetas[col], p);
            for (int32_t j = 0; j < n; ++j) {
                float sum = 0.0f;
                for (int32_t k = 0; k < n; ++k) sum += p[k] * minv[static_cast<std::size_t>(k + n * j)];
                // Prism rows: three of the first layer, then three of the second at rows 5..7.
                const int32_t row = family == Family::kHex ? j : (j < 3 ? j : j + 1);
                put(row, col, sum);
            }
        }
        return;
    }
    if (family == Family::kTet) {
        // The centroid is the plain mean of the four points. Columns 1 to 4 stay zero, so a
        // tetrahedron gets zero layer and surface values.
        for (int32_t r = 0; r < 4; ++r) put(r, 0, 0.25f);
        return;
    }
    status = -2;
}

// Entry r is the element point for row r of Z, and the order also fixes which layer counts as
// first: kOrderC is kOrderD with its layers exchanged.
const std::array<int32_t, 8>* HexahedronCentreOrder(int32_t type, int32_t check_face) {
    static constexpr std::array<int32_t, 8> kOrderA = {3, 7, 4, 8, 1, 5, 2, 6};
    static constexpr std::array<int32_t, 8> kOrderB = {1, 3, 5, 7, 2, 4, 6, 8};
    static constexpr std::array<int32_t, 8> kOrderC = {5, 6, 7, 8, 1, 2, 3, 4};
    static constexpr std::array<int32_t, 8> kOrderD = {1, 2, 3, 4, 5, 6, 7, 8};
    // Faces of IHEX20 and the same faces under the LHEX21 numbering.
    static constexpr int32_t kHex20Faces[6] = {1, 2, 3, 4, 5, 6};
    // Position f in both face lists means the same physical face, so type 21 face 1 shares kOrderD
    // with type 20 face 6. The pairing has to agree with ThicknessDirection, which gives 2 for
    // both.
    static constexpr int32_t kHex8Faces[6] = {3, 5, 4, 2, 6, 1};
    static constexpr const std::array<int32_t, 8>* kOrders[6] = {&kOrderA, &kOrderB, &kOrderA,
                                                                 &kOrderB, &kOrderC, &kOrderD};
    for (int f = 0; f < 6; ++f) {
        if (type == 20 && check_face == kHex20Faces[f]) return kOrders[f];
        if (type == 21 && check_face == kHex8Faces[f]) return kOrders[f];
    }
    return nullptr;
}

// Three stages: types with centre points of their own are finished directly with T; the others are
// gathered into g and multiplied by Z; types 26 and 28 then get their shear values adjusted. The
// output is cleared first, so it is all zero whenever status is -1.
void CentreValues(int32_t type, std::string_view kind, int32_t components, int32_t parts_minus_1, int32_t check_face,
                  int32_t element_points, std::span<const int32_t, 8> list, std::span<const float> data,
                  std::span<const float, 4> t, std::span<const float, 40> z, std::span<float, 60> centre,
                  int32_t& status) {
    status = 0;
    std::fill(centre.begin(), centre.end(), 0.0f);
    const int32_t parts = parts_minus_1 + 1;
    const int32_t comps = std::min(components, 6);
    // The output has 12 rows, six components of two parts, so more parts cannot be stored. With
    // one part, rows 0 to 5 are used. Components beyond the sixth are ignored but still count in
    // the data stride.
    if (parts < 1 || parts > 2 || components < 1) {
        status = -1;
        return;
    }
    const int32_t points = static_cast<int32_t>(data.size()) / (components * parts);
    auto value = [&](int32_t p, int32_t c, int32_t q) { return data[Index(p, c, q, components, parts)]; };
    auto put = [&](int32_t c, int32_t q, int32_t col, float v) {
        centre[static_cast<std::size_t>((c * parts + q) + 12 * col)] = v;
    };
    const bool membrane = support::SameText(kind, "CENT-MEMB");
    // A prism array of its six grid-corner points alone (no face-centre points) goes through the
    // centre matrix below.
    const bool prism_corners = (type == 30 || type == 32) && points == 6 && element_points == 6;
    if ((type == 24 || type == 25 || type == 30 || type == 32) && !prism_corners) {
        // Point numbers of the centre points on the first and second side. They are fixed per
        // type, so list and Z play no part in this branch.
        const int32_t pb = 3, pt = type == 24 ? 8 : 7;
        if (points < pt) {
            status = -1;
            return;
        }
        for (int32_t q = 0; q < parts; ++q)
            for (int32_t c = 0; c < comps; ++c) {
                const float b = value(pb, c, q), s = value(pt, c, q);
                put(c, q, 1, b);
                put(c, q, 2, s);
                // The surface values extrapolate the two centre points with the same weights
                // KBXTHK applies to a line; the centroid is their mean.
                put(c, q, 3, t[0] * b + t[2] * s);
                put(c, q, 4, t[1] * b + t[3] * s);
                put(c, q, 0, (b + s) / 2);
                // For the membrane kind, the last three components of these two types vanish at
                // the centroid only; the layer and surface columns keep theirs.
                if (membrane && (type == 24 || type == 25) && c >= 3) put(c, q, 0, 0.0f);
            }
        return;
    }
    // Points per layer, rounded up: 8 points give 4 and 6 give 3. A tetrahedron's 4 give 2, and
    // its two halves simply follow each other.
    const int32_t w = (element_points + 1) / 2;
    std::array<int32_t, 8> chosen{};
    // The face order takes precedence over the given list; list is used for other types and for
    // faces without an order.
    const auto* face_order = HexahedronCentreOrder(type, check_face);
    for (int32_t i = 0; i < 8; ++i)
        chosen[static_cast<std::size_t>(i)] =
            face_order ? (*face_order)[static_cast<std::size_t>(i)] : list[static_cast<std::size_t>(i)];
    // Columns of the gathered matrix: the first layer from column 1, the second from column
    // 5 (the four-point tetrahedron in columns 1 to 4).
    std::array<float, 96> g{};  // 12 x 8
    const bool tet = IsTetrahedron(type);
    for (int32_t s = 0; s < 2 * w && s < 8; ++s) {
        const int32_t p = chosen[static_cast<std::size_t>(s)];
        if (p < 1 || p > points) {
            status = -1;
            return;
        }
        // With three points per layer the second layer must skip a column to meet rows 4 to 6 of
        // Z: s = 3, 4, 5 go to columns 4, 5, 6, and column 3 stays zero. Four-point layers and the
        // tetrahedron are already contiguous.
        const int32_t col = (tet || w == 4 || s < w) ? s : 4 + (s - w);
        for (int32_t q = 0; q < parts; ++q)
            for (int32_t c = 0; c < comps; ++c)
                g[static_cast<std::size_t>((c * parts + q) + 12 * col)] = value(p, c, q);
    }
    numerics::MXMULT(g, z, centre, 12, 8, 5);
    // This has to follow the multiplication, which overwrites the whole of centre.
    if (type == 26 || type == 28) {
        for (int32_t q = 0; q < parts; ++q)
            for (int32_t c = 2; c < comps; ++c) {
                auto at = [&](int32_t col) -> float& {
                    return centre[static_cast<std::size_t>((c * parts + q) + 12 * col)];
                };
                if (membrane) {
                    if (c == 2 || c == 4 || c == 5) at(0) = 0.0f;
                } else if (c == 4 || c == 5) {
                    // Matches a parabolic shear profile through the thickness, which is zero at
                    // both surfaces and peaks at 1.5 times its mean: a mean of 20 gives 30 at
                    // mid-plane. The layer columns 1 and 2 are left as computed.
                    at(0) *= 1.5f;
                    at(3) = 0.0f;
                    at(4) = 0.0f;
                }
            }
    }
}

}  // namespace kalbro::fatigue
