// The time-history dump files of a check run: the damage dump (.DMP), the time series (.TMS,
// blank-separated) and its semicolon-separated copy (.csv). Both check drivers name and open them
// here and write their own lines through the line builders; the time-domain routines write into
// the same units.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::fatigue {

// The units of the three files.
inline constexpr std::int32_t kDamageDumpUnit = 41, kSeriesDumpUnit = 42, kCsvDumpUnit = 43;

// The base name: the name alone when the prefix is blank, else the prefix, "D" and the name from
// its second character on; trailing blanks cut.
std::string DumpBaseName(std::string_view prefix, std::string_view name);
// The base name from the settings DMP FIL PRFX and DMP FIL NAME.
std::string DumpBaseNameFromSettings();

// Opens base + extension as a new formatted file on the unit (an old file is kept as .bak),
// closing the unit and trying once more when the first open fails. Status 0, or 1 after the
// second failure with "Error when opening <base><extension>, Ensure that the file is not in
// use" at level 2. Only the file routines see the name.
void OpenDumpFile(std::int32_t unit, std::string_view base, std::string_view extension, std::int32_t& status);
// Closes the unit when it is open.
void CloseDumpFile(std::int32_t unit);
// Writes one line (what shows on the page) to the unit; nothing when it is not open.
void WriteDumpLine(std::int32_t unit, std::string_view line);

// The case line values of the header: steps used, increment, start and end time of the series
// and the wave direction of the first load case.
struct DumpCase {
    std::int32_t steps = 0;
    float increment = 0.0f;
    float start = 0.0f;
    float end = 0.0f;
    float direction = 0.0f;
};

// One field of a dump line: its item, its text or value name, its column (from 1), its format
// ("I" integer, "P" the readable real form, or an edit specification) and its width.
struct DumpField {
    std::int32_t item;
    std::string_view name;
    std::int32_t column;
    std::string_view format;
    std::int32_t width;
};
std::span<const DumpField> DumpFields();

// The header of a run (blank line, title, "=" line, case line, "-" line, column line, value
// line), with the separator of its file.
std::vector<std::string> DumpRunHeader(std::string_view base, const DumpCase& values, char separator);
// The heading of the damage table: all points, or the worst one per load case.
std::vector<std::string> DamageHeading(bool allPoints);
// A row of the damage table.
std::string DamageLine(std::string_view label, std::string_view hotspot, float damage, std::int32_t cycles,
                       std::string_view curve);
// The heading of the stress series of a hotspot, with the separator of its file.
std::vector<std::string> StressHeading(char separator);
// A line of the stress series: the hotspot, load case, time and the principal stresses at the
// hotspot, t/2 and 3t/2 points.
std::string StressLine(std::string_view hotspot, std::int32_t loadCase, float time, std::span<const float, 3> stresses,
                       char separator);

// The stress ranges of one point of a hotspot in one load case, as the rainflow count of its
// series gave them, and the figures of the count.
struct RangeTable {
    bool sorted = false;
    std::string_view hotspot;
    std::int32_t loadCase = 1;
    std::int32_t position = 1;  // 1 the hotspot, 2 t/2, 3 3t/2
    std::string_view label;     // "Hots", "t1/2", "t3/2"
    std::span<const float> ranges;
    std::int32_t cycles = 0;
    float seriesLength = 0.0f;
    float duration = 0.0f;
    float damage = 0.0f;
    float zeroPeriod = 0.0f;
};
// The table of the ranges (title, the point's position, the column line, one line a range in
// counting order or by decreasing range, and the figures of the count), with the separator of
// its file.
std::vector<std::string> RangeTableLines(const RangeTable& table, char separator);

// The damage results file of a time-history run with time histories to file: a results interface
// file on data file 4, named from FIL THD PRFX and FIL THD NAME with the extension ".VQN".
inline constexpr std::int32_t kDamageResultsFile = 4;
// Its name: the left-adjusted prefix, trimmed, followed by the left-adjusted name, trimmed (the
// name alone when the prefix is blank).
std::string DamageResultsFileName(std::string_view prefix, std::string_view name);
// Creates the file as new (an old one is kept as .bak) and stores its identification record;
// then the loadsets are checked again and the results file the check reads is current again,
// with the run's superelement selected. Status 0, or 1 when the file could not be made (a
// message at level 1 names it); the results file of the check is current in both cases. Only
// the file routines see the name.
void OpenDamageResultsFile(std::int32_t& status);
// After the check loop has gone through all its points: superelement reference 1 on the damage
// results file, and the results file the check reads current again. Status 0, or 1 (message at
// level 1). Nothing when the file was not made in this run.
void CloseDamageResultsFile(std::int32_t& status);

}  // namespace kalbro::fatigue
