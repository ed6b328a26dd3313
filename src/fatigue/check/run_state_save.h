// The save and restore of the run state with a run's RUN record (the slots are those of
// fatigue/results/run_state_slots.h).
#pragma once

#include <cstdint>
#include <string_view>

#include "fatigue/results/run_state_slots.h"

namespace kalbro::fatigue {

// "PUT"/"Put" saves the run state into the RUN record at `address`, "GET"/"Get" restores it.
// A model without RUN records is left alone. Status 0, -6 after an allocation failure, -1 for a
// record whose saved sizes are damaged (message issued, state unchanged).
// "GET" keeps the VTF export choices and mark the session holds (see SavedVtfChoices).
void KBRESV(std::string_view option, std::int32_t address, std::int32_t& status);

// The VTF export choices and mark saved in the RUN record at `address` into `choices`; false,
// leaving them, when the record cannot be read. Only the model initiation takes them from a
// record.
bool SavedVtfChoices(std::int32_t address, VtfSavedChoices& choices);

// Saves into the RUN record at `address` only the items of the run state whose names begin with
// `prefix` (the choices a session makes after the run, such as the VTF export's, "VTF"); the
// rest of the record keeps the run's own state. Status 0, 1 when nothing could be written.
void SaveRunItems(std::string_view prefix, std::int32_t address, std::int32_t& status);

// Test hook: when set and returning false, the work vector cannot be allocated.
void SetSaveAllocationHook(bool (*hook)());

}  // namespace kalbro::fatigue
