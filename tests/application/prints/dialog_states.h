// For the tests of the print dialogs on a model the test makes: a run record as a fatigue run
// writes it, and the application states a dialog update sets or clears.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kalbro::application::program_test {

// Writes the run record of a fatigue run of the name: check kind "ELEMENT " or "HOTSPOT ", the
// check-point kind and the design life; with `saved` its part results are saved (else the run
// state's switch is left as it is). The status of the record's write.
std::int32_t PutRunRecord(const std::string& name, const char* check, const char* kind, float life = 20.0f,
                          bool saved = false);

// The states under an instruction key of the exchange buffer ("SetAppState", "ClrAppState"),
// trimmed and sorted.
std::vector<std::string> DialogStates(const char* key);

}  // namespace kalbro::application::program_test
