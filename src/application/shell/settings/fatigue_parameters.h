// The DEFINE dialogs of the fatigue run options: Weibull parameters, the weld-normal-line
// sector-angle rule, long-term probability levels and return periods, long-term stress
// components and amplitude, the wide-band correction, the static load case and the time window
// of a time-history check. The options are fields of the run state, saved with every run.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::application {

// "+Upd" puts the current values into the dialog, "+Acc" takes them; "Def+THD..." is the
// damage-file dialog's. Status 0 done, 1 refused (message issued).
void KBDFPA(std::span<char> action, int& status);

// The fatigue duration chosen for a time-history check (FATIGUE TIME OPTION returns to its
// default at every opening) kept under a key of its own that outlives the session.
inline constexpr std::string_view kKeptTimeOptionKey = "TIME HIST OPTION";
void KeepFatigueTimeOption(std::int32_t option);

// A model with time histories opened again: the time series and the window chosen in an earlier
// session, the kept fatigue duration and time step interval, and the application state "TIMEH"
// that offers the Time Domain Fatigue dialog.
void RestoreTimeHistoryState();

}  // namespace kalbro::application
