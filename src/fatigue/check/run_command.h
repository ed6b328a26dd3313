// The command routine of RUN FATIGUE-CHECK (the "Fatigue Check" dialog of the Run menu).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::fatigue {

// "Run+Fat+Upd" fills the dialog, "Run+Fat+Acc" runs the check, "Run+Acc" does nothing. Status
// 0 done, 1 refused or failed (reported). A failed or stopped run leaves no record of itself.
void KBRUNC(std::span<char> actionText, int& status);

// Whether a run name and an element set name are the same name, compared in their stored forms
// (the run name right-justified in 8, the set name as the set table keeps it).
bool RunNameIsSetName(std::string_view runName, std::string_view setName);

}  // namespace kalbro::fatigue
