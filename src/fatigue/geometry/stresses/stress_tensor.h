// Operations on the symmetric stress tensor (Sxx, Syy, Szz, Sxy, Szx, Syz): principal
// stresses and directions, rotation into another system, and the direction cosines of a
// stress point from the stress-point definition record.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>

namespace kalbro::fatigue {

/// Principal stresses Sp1 >= Sp2 >= Sp3 of the tensor and their directions: cosines[k + 3 j]
/// is component j of the direction of principal stress k (row k of a column-major 3 x 3).
/// Always succeeds; a zero tensor gives zeros and the unit axes.
void KBPRIN(std::span<const double, 6> stress, std::span<double, 3> principal, std::span<double, 9> cosines);

/// The principal stresses of KBPRIN alone (the same numbers, without the directions).
void PrincipalValues(std::span<const double, 6> stress, std::span<double, 3> principal);

/// The principal stresses of a plane-stress tensor (Szz, Szx and Syz zero) in closed form: the
/// in-plane pair, mean +- radius of Mohr's circle, and the zero normal stress, in the order of
/// PrincipalValues (Sp1 >= Sp2 >= Sp3).
inline void PlanePrincipalValues(double sxx, double syy, double sxy, std::span<double, 3> principal) {
    const double mean = (sxx + syy) / 2.0, half = (sxx - syy) / 2.0;
    const double radius = std::sqrt(half * half + sxy * sxy);
    const double high = mean + radius, low = mean - radius;
    principal[0] = std::max(high, 0.0);
    principal[1] = low >= 0.0 ? low : std::min(high, 0.0);
    principal[2] = std::min(low, 0.0);
}

/// The closed form of a plane-stress tensor (Szz, Szx and Syz zero) prepared for
/// PlanePrincipalStresses and for choices that need only some of its directions: the values in
/// KBPRIN's order and which of its three orders they fall in.
struct PlanePrincipalCase {
    enum Order { kBothPositive, kBothNegative, kOfBothSigns };
    double sxx = 0.0, syy = 0.0, sxy = 0.0;
    double high = 0.0, low = 0.0;  // mean +- radius of Mohr's circle
    Order order = kOfBothSigns;
    std::array<double, 3> principal{};
};
/// False, nothing written, where PlanePrincipalStresses declines the tensor.
bool PlanePrincipalCaseOf(double sxx, double syy, double sxy, PlanePrincipalCase& plane);
/// Direction k (1..3) of the prepared tensor: components 1..3 as PlanePrincipalStresses gives them.
void PlanePrincipalDirection(const PlanePrincipalCase& plane, int k, std::span<double, 3> direction);

/// The principal stresses and directions of KBPRIN for a plane-stress tensor (Szz, Szx and Syz
/// zero) in closed form: the values of PlanePrincipalValues in KBPRIN's order, and each direction
/// with the sign KBPDIR gives it. False, nothing written, where the tensor lies near a case
/// whose directions turn on rounding (an in-plane principal stress near zero, the two in-plane
/// ones near each other, Sxx and Syy near but not equal, a zero tensor): the caller solves
/// those with KBPRIN.
bool PlanePrincipalStresses(double sxx, double syy, double sxy, std::span<double, 3> principal,
                            std::span<double, 9> cosines);

/// The first principal stress of PrincipalValues alone, the same number at about half the cost
/// (for searches that compare it sample by sample).
double FirstPrincipalValue(std::span<const double, 6> stress);

/// Directions of the principal values of the scaled tensor P (column-major 3 x 3).
void KBPDIR(std::span<const double, 9> p, std::span<const double, 3> values, std::span<double, 9> directions);

/// The tensor rotated into the system whose axes are the columns of the column-major
/// direction-cosine matrix: R = A^T S A, cleaned below 1e-10 of its largest component.
void KBTROT(std::span<const float, 6> stress, std::span<const float, 9> cosines, std::span<float, 6> rotated);

/// Direction-cosine matrix (column-major) of stress point p whose nine values start at the
/// 1-based position q0 + 9 (p - 1) of the record words.  identity -1 when the point needs
/// no rotation, else 0.  Returns 0, or -1 (identity matrix and flag -1) when the nine values
/// lie outside the record.
int32_t KBSPDC(int32_t point, int32_t q0, std::span<const float> record, std::span<float, 9> cosines,
               int32_t& identity);

}  // namespace kalbro::fatigue
