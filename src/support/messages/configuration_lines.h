// The installation's configuration lines and the lookup of values on them.
//
// Configuration lines come from the text file named by the environment variable
// KALBRO_CONFIG, read once on first use; without it there are none. Tests set them directly.
// A line starts with a key followed by blank-separated values; a line starting with a blank
// continues the values of the line before; "KEY:value" holds a tail value.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::support {

inline constexpr int kConfigLineLength = 70;
inline constexpr char kConfigEnvironmentVariable[] = "KALBRO_CONFIG";

// Configuration lookup. values holds `room` elements of elementLength characters each.
// "GET": the words after "KEY " on the first matching line and its continuations;
// "GET-TAIL": the text after "KEY:"; "IDENTS": the first word of every line starting with the
// key. Blank elements within the room become ",".
void UTCFGL(std::string_view option, std::string_view key, std::span<char> values, int elementLength, int room,
            int& count);
// Word number n after the first word of a configuration line ("GET"); blank when missing.
void UTWORD(std::string_view option, std::string_view line, int n, std::span<char> value);

// Configuration lines: set directly (tests) or read from the file named by KALBRO_CONFIG.
void UtConfigLinesSet(std::vector<std::string> lines);
const std::vector<std::string>& UtConfigLines();
// Forgets the configuration lines: the next lookup reads the file again (start-up reset, tests).
void ConfigurationLinesReset();

}  // namespace kalbro::support
