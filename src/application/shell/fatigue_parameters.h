// The DEFINE dialogs of the fatigue run options: Weibull parameters, the weld-normal-line
// sector-angle rule, long-term probability levels and return periods, long-term stress
// components and amplitude, the wide-band correction, the static load case and the time window
// of a time-history check. The options are fields of the run state, saved with every run.
#pragma once

#include <span>

namespace kalbro::application {

// "+Upd" puts the current values into the dialog, "+Acc" takes them; "Def+THD..." is the
// damage-file dialog's. Status 0 done, 1 refused (message issued).
void KBDFPA(std::span<char> action, int& status);

}  // namespace kalbro::application
