// The options of the time-history results file and of the fatigue damage file of a run: the
// DEFINE dialog "Def+THD" fills them from the settings of the model and stores what is accepted,
// and the switch held for the program run tells the time-history writers whether the time
// histories go to a file.
#pragma once

#include <span>

namespace kalbro::environment {

// The time-history-to-file switch: off at program start, on after an accepted "Quelm" type, off
// after an accepted "Off". Only GCDTHO changes it.
bool THToFile();

// "Def+THD+Upd" and "Def+THD+Acc" (the first 11 characters count); any other text changes
// nothing, the status included. Status 0 done, else the binding's status or 1 for a refused
// file name.
void GCDTHO(std::span<char> action, int& status);

// The switch back to its start (the tests' fresh program).
void ResetTimeHistorySwitch();

}  // namespace kalbro::environment
