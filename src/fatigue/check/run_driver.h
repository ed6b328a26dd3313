// The fatigue check driver of RUN FATIGUE-CHECK: the run settings, the sea environment of the
// run, the run record, the room of the result directories, the run heading, and the check
// driver of the run's kind (through the check services).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kalbro::fatigue {

// Status out: 0 the run completed; 1 it failed (reported); 2 the capacity check stopped it
// midway (its table printed). The run record may exist after a nonzero status: the caller
// removes the run.
void KBRUND(std::int32_t& status);

// The spectrum kinds a stochastic run records (RUN.WSP): the names, 20 characters each, of the
// kinds whose code starts any of the distinct spectrum names given, in the fixed kind order,
// blank entries after the last.
std::array<std::string, 6> RunSpectrumKinds(std::span<const std::string> names);

// The text behind "The Fatigue check points are located at" for a check-point kind (empty for
// a kind of no text).
std::string_view CheckPointLocationText(std::string_view checkPoints);
// The 43-character label of an element type of a run (empty for a type of no label).
std::string_view ElementTypeLabel(std::int32_t type);

// The count of ACTIVE hotspots of the HOT table; records out: the table's records. -1 without
// the table or its status field.
std::int32_t ActiveHotspots(std::int32_t& records);

}  // namespace kalbro::fatigue
