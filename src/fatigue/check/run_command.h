// The command routine of RUN FATIGUE-CHECK (the "Fatigue Check" dialog of the Run menu).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::fatigue {

// "Run+Fat+Upd" fills the dialog, "Run+Fat+Acc" runs the check, "Run+Acc" does nothing. Status
// 0 done, 1 refused or failed (reported). A failed or stopped run leaves no record of itself.
void KBRUNC(std::span<char> actionText, int& status);

// Removes every record of a failed run of the name (8, right-justified): its part results
// (KBDSDL, when the RUN record exists), its ENV record, and through the run deletion its usage
// factors, member set and RUN record; without a RUN record its member set directly.
void RemoveFailedRun(std::string_view runName);

// Whether a run name and an element set name are the same name, compared in their stored forms
// (the run name right-justified in 8, the set name as the set table keeps it).
bool RunNameIsSetName(std::string_view runName, std::string_view setName);

}  // namespace kalbro::fatigue
