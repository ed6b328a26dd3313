// Single-precision matrix, vector and sorting routines of the engine.
//
// Matrices are column-major: element (i, j) of an M-row matrix is at
// position (i - 1) + (j - 1) * M of its span (1-based i, j).  Index arrays
// hold 1-based positions.  Statuses: 0 success, -1 empty problem (a size
// below 1) or a negative key, -2 singular matrix, and kShortArray when a
// span is shorter than the counts ask for (nothing is written then).
#pragma once

#include <cstdint>
#include <span>

namespace kalbro::numerics {

/// Status of a matrix routine whose span cannot hold what its counts ask.
inline constexpr int32_t kShortArray = -3;

/// C = A * B with A of M x K, B of K x N and C of M x N.  C must not overlap
/// A or B.  M or N below 1 leaves C untouched.  Returns 0, or kShortArray.
int32_t MXMULT(std::span<const float> a, std::span<const float> b, std::span<float> c, int32_t m, int32_t k, int32_t n);

/// Index ordering of |n| values by repeated minimum search: ascending, equal
/// values in ascending index order; a negative n reverses the result.
int32_t MXORDR(int32_t n, std::span<const float> values, std::span<int32_t> index);

/// Stable ascending radix sort (base 16) of non-negative keys carrying the
/// companions along.  A negative key gives -1 before anything moves.
int32_t MXRSRT(int32_t n, std::span<int32_t> keys, std::span<int32_t> companion, std::span<int32_t> work1,
               std::span<int32_t> work2);

/// LU decomposition with row pivoting through PERM (rows are not moved).
int32_t MXLUDC(std::span<float> lu, std::span<int32_t> perm, int32_t n);

/// Solves L U x = b with the factors of MXLUDC; x of unknown i is left in
/// X(PERM(i)).
int32_t MXLUSL(std::span<const float> lu, std::span<const int32_t> perm, int32_t n, std::span<float> x,
               std::span<const float> b);

/// Inverse of the N x N matrix A; WORK holds N x (N + 2) reals, PERM N ints.
int32_t MXINVS(std::span<const float> a, int32_t n, std::span<float> ainv, std::span<float> work,
               std::span<int32_t> perm);

/// Plane through three points: PLANE = (unit normal, normal . P1).
void MXTRAX(std::span<const float, 3> p1, std::span<const float, 3> p2, std::span<const float, 3> p3, float sidetol,
            float normtol, bool& found, std::span<float, 4> plane);

/// Local axes of three points: AXES(1..9) the rotation (rows e1, e2, e3,
/// column-major), AXES(10..12) the translation -(R . P0).
int32_t MXLAXS(std::span<const float, 3> p0, std::span<const float, 3> p1, std::span<const float, 3> p2, float tol,
               std::span<float, 12> axes);

/// Projection of X onto the hyperplane PLANE(1..N) . y = PLANE(N+1).
int32_t MXPROJ(std::span<const float> x, std::span<const float> plane, int32_t n, std::span<float> foot, float& dist,
               float& side);

/// Foot of the perpendicular from X on the line P1-P2; DIST is not squared.
int32_t MXLDST(std::span<const float> x, std::span<const float> p1, std::span<const float> p2, int32_t n,
               std::span<float> foot, float& dist, float& t);

/// Euclidean distance of A and B; 0 for N below 1.
float MXDIST(int32_t n, std::span<const float> a, std::span<const float> b);

/// SUM = A . B; 0 for N below 1.
void MXDOTP(std::span<const float> a, std::span<const float> b, int32_t n, float& sum);

/// B = A / |A|; a zero vector is copied unchanged.  A and B may be the same
/// array (normalisation in place).
int32_t MXNORM(std::span<const float> a, int32_t n, std::span<float> b);

/// C = A x B (C may be A or B).
void MXCROS(std::span<const float, 3> a, std::span<const float, 3> b, std::span<float, 3> c);

/// Transposes the N x N matrix A in place; N below 2 does nothing.
int32_t MXTRNS(std::span<float> a, int32_t n);

/// A = 0, then A(i, i) = 1 for i = 1 .. min(M, N).
int32_t MXUNIT(std::span<float> a, int32_t m, int32_t n);

/// Sets the first N words of A to VALUE (integer or real words).
int32_t MXFILL(int32_t n, float value, std::span<float> a);
int32_t MXFILL(int32_t n, int32_t value, std::span<int32_t> a);

/// Copies an M x N real (MXCOPY) or double-precision (MXCPYD) matrix.
int32_t MXCOPY(std::span<const float> a, std::span<float> b, int32_t m, int32_t n);
int32_t MXCPYD(std::span<const double> a, std::span<double> b, int32_t m, int32_t n);

}  // namespace kalbro::numerics
