// The view of the selected display changed from the View dialogs ("ViG" in graphics mode, "ViL"
// in line mode): zoom, frame, pan, rotations and the eye position, with picked points where the
// operation needs them, then the result display drawn again.
#pragma once

#include <array>
#include <span>

namespace kalbro::application {

// The values last used, by operation (1..14) and parameter (1..3), shown when a dialog opens.
using ViewValues = std::array<std::array<float, 3>, 14>;
ViewValues& TheViewValues();
// Back to the values of program start.
void ResetViewValues();

// The view command. Status 0 done, 1 failed.
void KBVIEW(std::span<char> actionText, int& status);

}  // namespace kalbro::application
