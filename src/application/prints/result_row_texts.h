// Texts of the result rows that the element and the hotspot prints share: numbers formatted and
// cut after their last significant digit, the readable spectrum names and the worst sea state
// of a row from the run's sea environment.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "application/prints/print_records.h"

namespace kalbro::application::prints {

// The value by TXFMTR in a text of `width` characters.
std::string Formatted(float value, std::string_view justification, std::string_view format, std::int32_t width,
                      int digits = 0);
// The value by the fixed-point edit specification (as "(F9.5)") in `width` characters, or in
// E format with as many digits as fit `most` characters (0: the width) where the fixed form
// does not fit: never asterisks.
std::string FittingFixed(float value, std::string_view format, std::int32_t width, std::int32_t most = 0);
// A number text cut after its last significant digit ("12." keeps one more character) and to at
// most `most` characters.
std::string Significant(std::string_view text, std::size_t most);
// Without the leading zero of a value below 1 ("0.95" -> ".95").
std::string WithoutLeadingZero(std::string text);
// The sector-angle text of a check point whose weld normal line is the WNL record `line` (the
// field `angle` is WNL.ANG): the angle by "(F7.3)", left-justified and cut after its last
// significant digit to at most 7 characters; "---" for a point without a line (`line` not
// positive).
std::string SectorAngleText(const FieldRef& angle, std::int32_t line);
// "PDPM" -> "PM", "PDJO" -> "Jonswap", "PDGM" -> "GenGamma", "PDIS" -> "ISSC", "PDOH" -> "OchiHubb".
std::string SpectrumName(std::string_view code);

// The worst sea state of a row: its number, direction angle, wave height and period texts and
// the names of its wave statistics, spectrum and spreading function ("---" each when the number
// is not a sea state of the run's environment). `narrow`: Landscape and Portrait, where each
// name gets one leading blank.
struct Sea {
    bool known = false;
    std::string number, angle, height, period, statistics, spectrum, spreading;
};
Sea WorstSea(std::int32_t seaState, bool narrow);

}  // namespace kalbro::application::prints
