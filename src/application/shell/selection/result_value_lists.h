// The lists that describe results rather than the model: the stress component names that fit the
// element on display, the stress-point numbers of that element, and the wave directions,
// angular frequencies and sea states of the current sea environment.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::application {

// Stress component groups: solid (24 names), curved shell (21) and flat shell (15).
enum class StressGroup : std::int8_t { Solid, CurvedShell, FlatShell };
std::span<const std::string_view> StressComponentNames(StressGroup group);

// The group of a component table kind of the stress transfer function display (1 flat shell,
// 2 curved shell, 3 and any other value solid).
StressGroup StressGroupOfKind(std::int32_t kind);

// "Str": the names of the group that fits the stress transfer function display's last element
// (the run state's cells: all 24 for hotspots and the global frame), cut to the element length
// when that is below 8, at most `capacity` of them, into `texts`; `ignored` the names that did
// not fit; the group chosen becomes the run state's component table kind (without a last element
// the kind chosen last stays). Too small a capacity or element length is reported. Any other
// kind: count 0.
void KBFTXT(std::string_view kind, std::int32_t elementLength, std::int32_t capacity, std::int32_t& count,
            std::vector<std::string>& texts, std::int32_t& ignored);

// Puts 1..n for the n stress points of the display's last element (at most 11) under "ElStrPnt", or
// removes the key when there is none. Status 0.
void KBFESP(std::int32_t& status);

// The wave direction (from 1) whose sea states "Sea" delivers when the directions do not share
// their wave statistics; the prints and the export set it while they walk the directions.
std::int32_t& CurrentWaveDirection();

// "Wav" all wave directions, "WaU"/"WaR" those with a positive probability (degrees), "Frq" the
// angular frequencies, into `reals`; "Sea" and "SeW" the sea-state numbers into `integers`. Both
// vectors are zeroed over the capacity first; `ignored` the values that did not fit. The
// environment's counts are not changed.
void KBFENV(std::string_view kind, std::int32_t capacity, std::int32_t& count, std::span<float> reals,
            std::span<std::int32_t> integers, std::int32_t& ignored);

}  // namespace kalbro::application
