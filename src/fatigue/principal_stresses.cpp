/*
 * Solves the symmetric 3 x 3 eigenproblem by cyclic Jacobi rotations and tests whether the first
 * principal direction falls inside a weld sector. KBPRIN writes its directions in the row layout
 * that KBWNLM reads, but in double, so a caller converts them to float in between. Neither
 * function keeps state between calls.
 */
#include "fatigue/principal_stresses.h"

#include <algorithm>
#include <cmath>

namespace kalbro::fatigue {

// Weak definitions: the element-geometry routines with the same calls take
// precedence at link time once they are built.
[[gnu::weak]] void KBPRIN(std::span<const double, 6> stress, std::span<double, 3> principal,
            std::span<double, 9> cosines) {
  // Dividing by the largest component makes the 1e-30 convergence limit relative to the stress
  // level. The floor also keeps a zero tensor from dividing by zero: the sweeps then stop at once
  // and leave zero stresses and unit axes.
  double scale = 1e-30;
  for (double v : stress) scale = std::max(scale, std::fabs(v));
  // a = symmetric matrix (scaled), v = eigenvectors (columns).
  double a[3][3] = {{stress[0] / scale, stress[3] / scale, stress[4] / scale},
                    {stress[3] / scale, stress[1] / scale, stress[5] / scale},
                    {stress[4] / scale, stress[5] / scale, stress[2] / scale}};
  double v[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int sweep = 0; sweep < 50; ++sweep) {
    const double off = a[0][1] * a[0][1] + a[0][2] * a[0][2] + a[1][2] * a[1][2];
    if (off < 1e-30) break;
    for (int p = 0; p < 2; ++p) {
      for (int q = p + 1; q < 3; ++q) {
        if (a[p][q] == 0.0) continue;
        const double theta = (a[q][q] - a[p][p]) / (2.0 * a[p][q]);
        // Taking the smaller root keeps the rotation within 45 degrees. Pure shear Sxy = 100 gives
        // theta 0 and t 1, and one rotation yields 100, 0 and -100.
        const double t = (theta >= 0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
        const double c = 1.0 / std::sqrt(t * t + 1.0), s = t * c;
        for (int k = 0; k < 3; ++k) {
          const double akp = a[k][p], akq = a[k][q];
          a[k][p] = c * akp - s * akq;
          a[k][q] = s * akp + c * akq;
        }
        for (int k = 0; k < 3; ++k) {
          const double apk = a[p][k], aqk = a[q][k];
          a[p][k] = c * apk - s * aqk;
          a[q][k] = s * apk + c * aqk;
        }
        for (int k = 0; k < 3; ++k) {
          const double vkp = v[k][p], vkq = v[k][q];
          v[k][p] = c * vkp - s * vkq;
          v[k][q] = s * vkp + c * vkq;
        }
      }
    }
  }
  int order[3] = {0, 1, 2};
  std::sort(order, order + 3, [&](int x, int y) { return a[x][x] > a[y][y]; });
  for (int k = 0; k < 3; ++k) {
    principal[static_cast<std::size_t>(k)] = a[order[k]][order[k]] * scale;
    for (int j = 0; j < 3; ++j) cosines[static_cast<std::size_t>(k + 3 * j)] = v[j][order[k]];
  }
}

[[gnu::weak]] void KBWNLM(std::span<const float, 9> cosines, std::span<const float, 3> wnl, float sector_degrees,
            int32_t& index) {
  const float len = std::sqrt(wnl[0] * wnl[0] + wnl[1] * wnl[1] + wnl[2] * wnl[2]);
  float dot = 0.0f;
  for (int j = 0; j < 3; ++j) dot += cosines[static_cast<std::size_t>(3 * j)] * wnl[static_cast<std::size_t>(j)];
  // The sense of the line does not matter, hence the absolute value. A 45 degree sector gives the
  // limit 0.707, so a direction 30 degrees off (0.866) yields 1.
  const float c = len > 0.0f ? std::fabs(dot) / len : 0.0f;
  const float limit = std::fabs(std::cos(sector_degrees * 0.017453292f));
  index = c >= limit ? 1 : -1;
}

}  // namespace kalbro::fatigue
