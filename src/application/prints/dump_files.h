// The fatigue results dump files of a stochastic run: the dump file (DMP: stress transfer
// functions, moments of the response spectra, damages) and the probability-of-exceedance file
// (PEX: stress-range distribution, exceedance probabilities, cycles and Weibull parameters).
//
// The writer (dump_file_writer.cpp) owns the open of the two files, the time stamp, the header
// and every record layout; the check-point dump (check_point_dump.cpp) gathers one check point's
// results from the work arrays of the run, or takes them from a caller, and writes its sections.
// The dump during a run (KBDMPR) and the dump print of a saved run both write through them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fatigue/results/run_state.h"
#include "support/format_io.h"

namespace kalbro::application {

// ---- The writer -------------------------------------------------------------------------------

// The record layouts of the two files, each an edit list run through the format engine.
enum class DumpRecord : std::int16_t {
    Banner,
    PexHotspotHeader,
    PexElementHeader,
    HotspotPointLine,
    ElementPointLine,
    AngularTitle,
    AngularAngles,
    AngularHeading,
    AngularRow,
    TransferTitle,
    TransferHotspotStars,
    TransferElementStars,
    TransferAngles,
    TransferRow,
    MomentsTitle,
    MomentsHeading,
    MomentsRow,
    SeaDamageTitle,
    SeaDamageSameHeading,
    SeaDamageSameRow,
    SeaDamageHeading,
    SeaDamageRow,
    DamageZero,
    DirectionDamageTitle,
    DirectionDamageHeading,
    DirectionDamageRow,
    RangesHotspotHeading,
    RangesElementHeading,
    RangesHotspotRow,
    RangesElementRow,
    RangesBlockEnd,
    RangesAccumulatedHeading,
    AccumulatedHotspotRow,
    AccumulatedElementRow,
    ProbabilityHeading,
    LevelHeading,
    LevelHotspotRow,
    LevelElementRow,
    CyclesHeading,
    CyclesHotspotRow,
    CyclesElementRow,
    LeastSquaresTitle,
    LeastSquaresHeading,
    LeastSquaresRow,
    TwoLevelTitle,
    TwoLevelHeading,
    TwoLevelRow,
    PositionDamageHotspot,
    PositionDamageElement,
    Count
};

struct DumpLayout {
    DumpRecord record;
    std::string_view editList;
};
// Every layout, in the order of DumpRecord.
std::span<const DumpLayout> DumpLayouts();
std::string_view DumpEditList(DumpRecord record);

// Writes one record layout with its values on the unit; the unit layer's status.
int WriteDumpRecord(std::int32_t unit, DumpRecord record, std::initializer_list<support::WriteItem> items);
int WriteDumpRecord(std::int32_t unit, DumpRecord record, std::span<const support::WriteItem> items);
// A line of one blank followed by the text padded to 72 characters.
int WriteListLine(std::int32_t unit, std::string_view text);
// A line written as it is (an empty text: an empty line).
int WritePlainLine(std::int32_t unit, std::string_view text);

// The 19-character stamp "yyyy-mm-dd hh:mm:ss" of the clock in use (the local time unless a
// test installs its own clock; null restores the local time).
using DumpClock = std::string (*)();
void SetDumpClock(DumpClock clock);
std::string DumpTimeStamp();

// Opens a dump file on the unit: the unit is closed first (a failing close answers its status);
// "New" opens with NEW, keeping an old file as its .bak; "Old" opens with APPEND; a failing open
// is tried once more with NEW. A name that is empty or holds control characters
// is refused (status 43). 0, or the status of the failing operation.
int OpenDumpFile(std::int32_t unit, std::string_view prefix, std::string_view name, std::string_view extension,
                 bool newFile, std::string& fullName);

// The header of a dump file: two empty lines, the banner (with the run name and the stamp;
// HOTSPOTS for a hotspot run), "PRINT OF:", the section lines of the options, the stress-source
// line of the check-point kind, the note lines of the file and a line of asterisks.
int WriteDumpHeader(std::int32_t unit, bool exceedanceFile, std::string_view runName, std::string_view stamp,
                    std::string_view kind, const fatigue::DumpOptions& options);

// ---- One check point ---------------------------------------------------------------------------

// The results of one check position.
struct DumpPosition {
    std::int32_t number = 1;      // point number (elements) or position (hotspots)
    std::string label = "Hot ";   // hotspot position label (4)
    std::vector<float> transfer;  // frequencies x used directions, column by direction
    std::vector<float> m0, m1, m2, m4;
    float damage = 0.0f;
    float cycles = 0.0f;
    std::vector<float> seaDamage, seaCycles;              // per sea state
    std::vector<float> directionDamage, directionCycles;  // per used direction
    std::int32_t worstSeaState = 1;
    float leastSquaresScale = 0.0f;
    float leastSquaresShape = 0.0f;
};

// The sea environment the sections read. Directions are the used ones (probability > 0).
struct DumpEnvironment {
    std::vector<float> directionAngles;           // degrees
    std::vector<float> directionProbabilities;    // per used direction
    std::vector<std::int32_t> seaDirections;      // per sea state: the used direction (1 ..), 0 none
    std::vector<std::int32_t> seaWaveDirections;  // per sea state: its wave direction's index
    std::vector<float> seaHeights, seaPeriods, seaProbabilities;
    std::vector<float> frequencies;
    std::vector<float> encounter;  // frequencies x used directions (empty: the wave frequencies)
    bool encounterDiffers = false;
    bool sameStatistics = true;
};

// One check point: hotspot or element, its name (15), element number, positions.
struct DumpPoint {
    bool hotspot = false;
    std::string name = std::string(15, ' ');
    std::int32_t element = 0;
    std::vector<DumpPosition> positions;
    std::int32_t leastSquaresLevels = 0;  // the run's least-squares Weibull levels (0: none)
};

// The level tables of the last position written: amplitudes, exceedances for all directions
// and per used direction (levels 0..L, direction after direction), probabilities, N.
struct DumpLevels {
    std::vector<float> amplitudes;
    std::vector<float> exceedances;
    std::vector<float> byDirection;
    std::vector<float> probabilities;
    float cycles = 0.0f;
};

// Writes the sections of one check point on the two units (a unit below 1: that file is not
// written). life in years, L levels (1..200). The level tables of every position are left in
// `levels` (the last position's) and in `perPosition` when given.
int WriteCheckPointDump(std::int32_t dumpUnit, std::int32_t exceedanceUnit, const fatigue::DumpOptions& options,
                        const DumpPoint& point, const DumpEnvironment& env, float life, std::int32_t levelCount,
                        DumpLevels& levels);

// The dump of the current check point of a running stochastic check (called by the check loops
// once per check point): the check-point kind (the value of FATIGUE CHECK POINTS), the element
// type, status out (0, or the status of a failing open or write; unchanged otherwise).
void KBDMPR(std::string_view kind, std::int32_t elementType, std::int32_t& status);
// The dump of a run from its saved part results (called at the end of a run whose results are
// saved, when a dump was asked for): every element of the run's member list, the files opened
// for the call (New or Old as defined) and closed at its end. Status 0; -1 the run has no
// elements; otherwise the status of the failing file operation or allocation.
void KBPDMP(std::int32_t& status);
// PRINT FATIGUE-RESULTS-DUMP: the dump of a saved run chosen in the dialog ("Pri+Dmp+Acc"), with
// the dump options defined now.
void KBDUMR(std::span<char> actionText, int& status);
// Forgets the run the files were last opened for (a new program run, and tests).
void CheckPointDumpReset();
// The full names of the two files last opened (72 characters each, blank when none).
const std::string& DumpFileFullName();
const std::string& ExceedanceFileFullName();

}  // namespace kalbro::application
