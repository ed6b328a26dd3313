// Import of one WAMIT run: its text output converted into a scratch results interface file
// (file number 1), which is then read like any other results interface file.
#pragma once

#include <array>
#include <string_view>

namespace kalbro::response_statistics::wamit {

// The file-group options the import hands to the conversion (the first-order groups).
std::array<int, 16> ImportOptions(bool forces3, bool forces2);

// Converts the run prefix + name; file number out (always 1), status 0 done or -1 failed.
// The scratch file stays connected as file 1 for the caller to read and release.
void RWIMPT(std::string_view prefix, std::string_view name, int& fileNumber, int& status);

}  // namespace kalbro::response_statistics::wamit
