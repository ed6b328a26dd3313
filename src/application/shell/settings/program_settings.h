// DEFINE of the program settings: the general constants, the shell fatigue constants, the
// stress presentation, the units and the print switch (KBSDEF); and the default check
// positions that follow a changed default SN curve (KBPOSD).
#pragma once

#include <cstdint>
#include <span>

namespace kalbro::application {

// The callback of the settings dialogs ("Def+Def", "Def+Shl+Fat", "Def+Pre+Str", "Def+Pri",
// "Def+Uni", "Def+Pfi" with "+Upd" or "+Acc"). Status 0 done, 1 refused (message issued).
void KBSDEF(std::span<char> action, int& status);

// Two new default check-position records of the superelement (the member positions, and the
// four positions of a shell element with the setting DEFAULT SN CURVE at each); the elements of
// the supported types whose record names no curve but the previous default are pointed at the
// second. The elements given a curve of their own keep their record. Status 0.
void KBPOSD(std::int32_t& status);

}  // namespace kalbro::application
