// The arithmetic of the transformations: the 4 x 4 inversion, point and matrix products, the
// concatenation of the work matrix into the modelling matrix, the line clipping against the
// window and the real range check. Matrices are stored by columns and act on column vectors.
#pragma once

#include <cstdint>
#include <span>

#include "graphics/kernel/kernel_state.h"

namespace kalbro::graphics::kernel {

// Inverts in place: status 0, or -1 for a singular matrix (the matrix is then unspecified).
void GINVMT(std::span<float, 16> m, std::int32_t& status);
// r = M p.
void GTRPNT(std::span<const float, 4> p, std::span<const float, 16> m, std::span<float, 4> r);
// C = A B.
void MatrixProduct(std::span<const float, 16> a, std::span<const float, 16> b, std::span<float, 16> c);
// Folds the work matrix into the modelling matrix by the concatenation mode.
void Concatenate();
// p := M p, columns added only for nonzero components.
void TransformPoint(Point4& p);
// Clips the line p0-p1 (divided points) against the window: 0 visible and unchanged, 1 start
// moved, 2 end moved, 3 both, 4 invisible. Homogeneous inputs with w as given.
std::int32_t ClipLine(Point4& p0, Point4& p1);
// Outcode of a divided point against the window.
std::int32_t Outcode(const Point4& p);
float RealRangeCheck(float value, float lower, float upper);

}  // namespace kalbro::graphics::kernel
