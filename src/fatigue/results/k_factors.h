// The K-factors of an element as its record holds them (MEM.KFC, three reals: axial, bending,
// shear). A member never assigned holds three zeros, and a factor of 0 may be assigned (it makes
// that stress type's stress 0), so an assigned 0 is stored with its sign bit set (-0.0): still the
// real 0 of the record's layout, read as "none assigned" by a program that does not know the mark.
#pragma once

#include <span>

namespace kalbro::fatigue {

// The value an assignment stores for the factor: a 0 marked as assigned.
float KFactorToStore(float factor);

// False when the member holds no assigned factor: all three are 0 or less and none is a
// marked 0 (the run then takes the defaults of "SHELL SCF").
bool KFactorsAssigned(std::span<const float, 3> stored);

// The factors as a run uses them: a marked 0 becomes the plain 0.
void KFactorsUnmarked(std::span<float, 3> factors);

}  // namespace kalbro::fatigue
