// DEFINE FATIGUE-RESULTS-DUMP: the dump dialog filled by the fatigue check type, and the dump
// options, the dump and probability-of-exceedance file names and the dump settings stored from
// it (the options live in the run state, fatigue/results/run_state.h).
#pragma once

#include <span>

namespace kalbro::application {

// "Def+Dmp+Upd" fills the dialog, "Def+Dmp+Acc" stores the choices. Status 0 done; 1 no model
// with a transferred superelement, an exchange-buffer failure or an unknown action (each with its
// message); otherwise the status of the superelement check.
void KBDUMP(std::span<char> actionText, int& status);

}  // namespace kalbro::application
