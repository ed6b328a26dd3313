// The pick callback of the field "Element Name" of the element selection: the member drawn at
// the picked window position becomes the value offered for the field.
#pragma once

#include <span>

namespace kalbro::environment {

// An action text ending in "Pck": reads PickX and PickY, asks the drawing module for the object
// there and puts the member's name as PickHitValue with "Member: " and the name as stored as
// PickHitDesc; nothing hit marks both undefined. Status 0, or 1 for another text or a failed
// exchange-buffer call.
void GCXMEM(std::span<char> action, int& status);

}  // namespace kalbro::environment
