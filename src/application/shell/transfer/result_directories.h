// The result directories of a superelement: the eight fatigue result directories above the
// superelement's directory, then the long-term directory and its twenty component-moment
// directories. "OLD" opens them, any other mode creates them with their tables.
#pragma once

#include <cstdint>
#include <string_view>

namespace kalbro::application {

// Directories d+1 .. d+8 (FS1, FS2, PCS, PDS, MM0, MM1, MM2, MM4); sets their numbers and the
// long-term base d+9 in the application state. Status 0 or the first failing call's status.
void KBDSRS(std::string_view mode, std::int32_t base, std::int32_t& status);
// The long-term directory (STA) and the twenty component-moment directories above it.
void KBDMXX(std::string_view mode, std::int32_t& status);

}  // namespace kalbro::application
