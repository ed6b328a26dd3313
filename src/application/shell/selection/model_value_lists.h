// The distinct values the transferred model offers for choices: element type names, material
// numbers, shell thicknesses and SN-curve names of the elements, and the names of weld normal
// lines and hotspots. KBCELM fills the dialog lists; KBFELM serves the delete, weld-normal-line
// assignment, print and stress-display commands, which read its kept result vectors.
//
// Kinds: "Typ" type names of the members of supported types; "Mat" material numbers; "Thc" the
// thicknesses of the supported shell elements of the results file; "Snc" the SN-curve names of
// the members' check positions (MEM.SNC without a check-position field); "Wnl" the active weld
// normal lines ("NONE" when none is), "AWn" all of them ("NONE" when there is none); "Hot" the
// active hotspots (at least one entry, blank when none is active), "AHt" all hotspots, "RHt" the
// hotspots of the current run. Members with a negative key are passed over. Values are distinct,
// in order of first appearance; KBCELM sorts "Mat" and "Thc" ascending.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::application {

// The caller's vectors of KBCELM: texts for "Typ" and "Mat" (8 characters), "Snc" (16), the name
// kinds (30) and the direction texts "WUS"/"WRS" (8); reals for "Thc".
struct ModelValueVectors {
    std::vector<std::string> texts;
    std::vector<float> reals;
};

// count in: the capacity; out: the values delivered. "WUS" and "WRS" write "ALL" followed by the
// directions of the current environment with positive probability (of the definitions, or of
// the current run's) as texts; nothing when there is none. Status 0; 1 for "RHt" without a run;
// 2 when a vector cannot be had; otherwise that of a failing lookup.
void KBCELM(std::string_view kind, ModelValueVectors& vectors, std::int32_t& count, std::int32_t& status);

// Result vectors of KBFELM, kept until its next call: integers for "Mat", reals for "Thc", texts
// of 16 for "Typ" and "Snc", texts of 12 for the weld-normal-line and hotspot names.
struct ElementListResults {
    std::vector<std::int32_t> integers;
    std::vector<float> reals;
    std::vector<std::string> texts;
};
const ElementListResults& ElementListResultVectors();

// count out; status 1 (count 0) when the table a name kind walks has no record; any other kind
// counts 0.
void KBFELM(std::string_view kind, std::int32_t& count, std::int32_t& status);

// The number of records of the table of that key field in directory 2 (0 without the table).
std::int32_t SuperelementRecords(std::string_view keyField);

}  // namespace kalbro::application
