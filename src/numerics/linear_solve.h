// Small dense helpers of the element-geometry routines: LU factorisation with row pivoting
// through a pivot list (rows are never moved), its substitution, matrix inverse and
// product (column-major, double precision), and the frame of two vectors.
#pragma once

#include <cstdint>
#include <span>

namespace kalbro::numerics {

/// Factorises the N x N matrix in place.  Status -1 for N < 1, -2 at an exactly zero pivot.
void KBLUDC(std::span<double> a, std::span<int32_t> pivot, int32_t n, int32_t& status);
/// Solves with the factors; unknown k is returned at position pivot(k) of X.  Status -1 for
/// N < 1, -2 at an exactly zero diagonal element.
void KBLUSL(std::span<const double> a, std::span<const int32_t> pivot, int32_t n, std::span<double> x,
            std::span<const double> b, int32_t& status);
/// Inverse of the N x N matrix A; WORK holds N x (N + 2) values, PIVOT N integers.
void KBMINV(int32_t n, std::span<const double> a, std::span<double> ainv, std::span<double> work,
            std::span<int32_t> pivot, int32_t& ierr);
/// C = A B with A of L x M and B of M x N; nothing is computed for L < 1.
void KBMMUL(int32_t l, int32_t m, int32_t n, std::span<const double> a, std::span<const double> b, std::span<double> c);
/// Single-precision frame of a and b: rows e1 = a/|a|, e2, e3 = (a x b)/|a x b|
/// (column-major).  Status always 0; zero lengths are not tested.
void KBFRAM(std::span<const float, 3> a, std::span<const float, 3> b, std::span<float, 9> frame, int32_t& status);

}  // namespace kalbro::numerics
