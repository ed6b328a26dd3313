// The pieces the element and the hotspot time-domain checks share inside the folder: the
// weld-normal-line message, the range-list and series-dump lines and the number edits.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fatigue/time_domain/time_domain.h"

namespace kalbro::fatigue {

// The message that an element of the type needs a weld normal line, then the pause of 5 seconds
// when somebody is at the screen.
void WeldNormalLineMissing(std::int32_t elementType);
// Whether the point of an element of the type cannot be evaluated without a weld normal line:
// FQUS and FTRS always; SCTS and SCQS when Szz, Szx and Syz (stresses 3, 5 and 6) are all within
// epsilon of zero.
bool NeedsWeldNormalLine(std::int32_t elementType, std::span<const float> stresses, float epsilon);

// The value in the edit (for example "(1PE10.3)") right-justified in the width.
std::string Edited(float value, std::string_view edit, int width);

// The range list of one position and direction with its summary.
struct RangeList {
    bool sorted = false;
    std::int32_t position = 1;
    std::string_view element;
    std::string_view caseName;
    std::span<const float> ranges;  // the ranges kept, in counting order
    std::int32_t cycles = 0;        // counted cycles of the series
    float seriesLength = 0.0f;
    float duration = 0.0f;
    float damage = 0.0f;
    float zeroUpcrossingPeriod = 0.0f;
};
std::vector<std::string> RangeListLines(const RangeList& list, char separator);

// One line of the time-series dump: the element, the step's result case, the time and the
// fatigue stress of every position from column 44 on, 11 columns apart.
std::string SeriesDumpLine(std::string_view element, std::string_view caseName, float time,
                           std::span<const float> stresses, char separator);

// Writes a line into dump file 1 or 2 ("Non existing file extension." for another).
void WriteDumpLine(TimeDumpWriter dump, std::int32_t file, std::string_view line);

}  // namespace kalbro::fatigue
