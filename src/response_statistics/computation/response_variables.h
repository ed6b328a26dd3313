// The create worker of derived response variables: the dialog of "Cre+RVa" read, checked and
// handed to the computation of the chosen kind (a motion at a specific point, a first or second
// derivative, a general combination); and the change worker of "Cha+RVa" (mirroring, or new
// values typed for one direction).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::response_statistics {

// Status 0 when the variable was created, 1 otherwise.
void CRERVA(std::int32_t& status);

// How a response variable turns on mirroring about the ship's centre plane (a wave direction D
// onto 360 - D): kept, sign changed, or not mirrored at all.
enum class MirrorSymmetry { kKept, kSignChanged, kNone };
MirrorSymmetry MirrorClass(std::string_view name);

// Copies the values of each named variable at every direction that is neither head nor following
// sea onto the mirrored direction, with the sign of its symmetry; names of no symmetry are
// skipped. Every name is blank afterwards. Status 0, or -1 when the last table access failed.
void RSRVMR(std::vector<std::string>& names, std::int32_t& status);

// Replaces the description of the variable and its values at the dialog's direction "WavDir" and
// Froude number "Froud" (the only one when it has one) by the dialog's table "Freq", "RPart",
// "IPart", sorted by frequency. Status 0 when stored, 1 otherwise.
void RSRVCH(std::string_view name, std::string_view text, std::int32_t& status);

}  // namespace kalbro::response_statistics
