// PRINT LONG-TERM-RESPONSE: the long-term response of chosen stress components of the runs
// whose part results were saved, per element (or fatigue point) or hotspot position and wave
// direction, at the chosen probability levels or return periods, into the LTR list file.
//
// The command (long_term_print_command.cpp): KBDLTR, the registered callback, and its element
// and hotspot variants KBDLE and KBDLH. The list file (long_term_list_file.cpp): its open, the
// header block of a run and component, the headings, the response table and the section of the
// unscaled maximum-level values.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fatigue/spectral/long_term/long_term_statistics.h"

namespace kalbro::application {

// ---- The command --------------------------------------------------------------------------------

void KBDLTR(std::span<char> actionText, int& status);
void KBDLE(std::span<char> actionText, int& status);
void KBDLH(std::span<char> actionText, int& status);

// The ten response parameters: the name the print accepts (upper case) and the 12-character
// heading of the table.
struct LongTermParameter {
    std::string_view name;
    std::string_view heading;
};
std::span<const LongTermParameter> LongTermParameters();
inline constexpr int kStaticStressParameter = 9;
// The index (0..9) of a parameter name compared in upper case over 20 characters; -1 none.
int LongTermParameterIndex(std::string_view name);
// A stress component code normalised (lower case, then the first letter upper case) and its
// index 1..10 in Sp1, Seq, Sxx, Syy, Szz, Sxy, Szx, Syz, Sp2, Sp3; 0 when not one of them.
std::string NormalisedComponent(std::string_view code);
int ComponentIndex(std::string_view normalised);

// The moments, reference sea states and static stresses of one component at an element, as the
// long-term statistics read them.
struct LongTermElementTables {
    std::vector<float> m0, m2, statics;
    std::vector<std::int32_t> reference;
    std::int32_t seaStates = 0, rows = 0;
};
// Reads the saved results of the run state's current element (its result record and element
// number set, the work arrays allocated): the check's moments, or those of stress component
// `component` (from 1) of the long-term records. False (with the message) when a record is
// missing.
bool ReadLongTermElementResults(const std::string& runName, std::int32_t member, std::int32_t element,
                                std::int32_t component, bool fromComponentRecords, LongTermElementTables& t);
// The same tables from the work arrays as they stand (the element just checked by a run, or one
// whose saved results were read).
void LongTermElementTablesFromWork(std::int32_t component, bool fromComponentRecords, LongTermElementTables& t);

// ---- The list file ------------------------------------------------------------------------------

// Opens the list file on the unit: "New" closes the unit first (a failing close: its status, no
// message) and opens with NEW (an old file is kept as .bak), "Old" with APPEND; a failing open is
// tried again with UNKNOWN; a second failure gives the "Error return from OPENSQ" message. A name
// that is empty or holds control characters is refused the same way. 0 or the failing status.
int OpenLongTermList(std::int32_t unit, std::string_view fullName, bool append);

struct LongTermHeader {
    std::string programName, description, version, releaseDate;
    std::string runName, date, time;
    std::string checkPointKind;
    bool returnPeriods = false;
    bool weibullFit = true;
    std::vector<std::int32_t> exponents;
    std::vector<float> periods;
    bool maxAllDirections = false;
    std::int32_t exceedanceLevels = 10;
    std::vector<std::string> directionTexts;
    std::vector<std::string> parameterNames;  // as chosen, trimmed
    std::string component = "Sp1";
    bool hotspot = false;
    bool pointResults = false;
    bool globalSystem = false;
    bool staticIncluded = false;
    bool scfApplied = false;
};
// The description of a check-point kind in the header ("" for an unknown kind).
std::string_view CheckPointKindText(std::string_view kind);
std::vector<std::string> LongTermHeaderLines(const LongTermHeader& header);

// The response of one printed check point: its number and, per direction of the printed range
// (increasing), the statistics and the heading; the static stress of the point.
struct LongTermPointResult {
    std::int32_t number = 0;
    std::vector<fatigue::LongTermResponseOutput> directions;
    float staticStress = 0.0f;
};

struct LongTermTable {
    std::vector<int> parameters;  // indexes 0..9, in the order chosen
    std::vector<std::string> directionHeadings;
    std::vector<LongTermPointResult> points;
    bool returnPeriods = false;
    std::vector<std::int32_t> exponents;
    std::vector<float> periods;
    bool everyPoint = false;   // Element Fatigue Point Results (else the largest point per row)
    bool weibullData = false;  // the run holds Weibull data sets
};

// The heading of an element ("ELEMENT: name" and its rule) and of a hotspot position.
std::vector<std::string> ElementHeadingLines(std::string_view name, bool returnPeriods);
std::vector<std::string> HotspotHeadingLines(std::string_view name, int position, std::string_view element,
                                             std::int32_t node, bool returnPeriods);
// The response table and the section of the unscaled maximum-level values.
std::vector<std::string> LongTermTableLines(const LongTermTable& table);

// Writes lines on the unit; the first failing status or 0.
int WriteLongTermLines(std::int32_t unit, std::span<const std::string> lines);

}  // namespace kalbro::application
