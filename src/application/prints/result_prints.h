// Printed fatigue results of the runs: the command routine of the Print menu's result prints
// (KBPRIU), the result table driver (KBPRTB) with its page header (KBPRHD), the column sets of
// the three page layouts, the element result rows (Kbprel), the list of runs (KBPRUN) and the
// run overview (KBPROW).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::application {

// ---- Command routine -------------------------------------------------------------------
// The command routine behind PRINT FATIGUE-CHECK-RESULTS, PRINT RUN, PRINT RUN-OVERVIEW and the
// Show buttons, called with the action text of the dialog item. Status 0 done or nothing to
// do, 1 after an error message.
void KBPRIU(std::span<char> action, int& status);
// The callback of the dialog "Add Run Fatigues": fills its defaults, checks the runs and keeps
// the accepted runs with their factors and the table options, or sets the VTF output selection.
// Prints nothing. Status 0, or 1 after an error message.
void KBPRAD(std::span<char> action, int& status);
// What the dialog kept from its last acceptance (for the program run).
struct AddedFatigueChoice {
    std::string checkType;                   // "Element" or "Hotspot" (none before the first)
    std::vector<std::string> acceptedNames;  // run names (8, right-adjusted), sized to the names entered
    std::vector<float> acceptedFactors;
    std::int32_t acceptedCount = 0;
    std::string pointKind;                         // check-point kind of the first accepted element run (15)
    std::int32_t firstPosition = 0;                // its place in the list (from 1)
    std::string printType;                         // "Tab" or "Vtf" (none at first)
    std::string checkWord = std::string(16, ' ');  // "ELEMENT" or "HOTSPOT"
    std::string checkShort;                        // "ELM" or "HOT"
    std::string format = std::string(24, ' ');     // "FULL" or "SUMMARY"
    std::string priority = std::string(32, ' ');   // "MWL" or "FEL"
    std::string range = std::string(7, ' ');       // "ABOVE", "BELOW" or "BETWEEN"
    float lower = 0.0f, upper = 0.0f;
    std::int32_t sortTarget = 1;  // hotspots: 1 hotspots, 2 with the interpolation points
};
const AddedFatigueChoice& KeptAddedFatigue();
void AddedFatigueReset();
// The run wave direction (from 1) whose angle, in degrees to two decimals, is within 1e-4 of the
// requested one: -2 when that direction was not analysed (its value in `analysed` is 0), -1 when
// none matches. `angle` gets the angle of the last direction examined (unchanged without any).
std::int32_t MatchWaveDirection(std::span<const float> radians, std::span<const float> analysed, float requested,
                                float& angle);
// Hands the command routines of this folder to the registration table.
void RegisterResultPrints();

// ---- Result table driver -----------------------------------------------------------------
struct ResultPrintRequest {
    std::string format = "FULL   ";  // "FULL" or "SUMMARY" (7)
    std::string kind = "ELM";        // requested kind "HOT" or "ELM"
    std::string priority = "MWL";    // "MWL", "WSS" or "FEL" (first three characters)
    std::string range = "ABOVE  ";   // "ABOVE", "BELOW", "BETWEEN"; any other text: no range
    std::array<float, 2> limits{0.0f, 0.0f};
    std::string runName = std::string(8, ' ');
    std::string code = std::string(20, ' ');             // code of practice (RUN.COD)
    std::string method = std::string(20, ' ');           // calculation method (RUN.FCM)
    std::array<std::string, 6> spectra{};                // RUN.WSP
    float designLife = 0.0f;                             // RUN.DFL
    std::string referenceSystem = std::string(72, ' ');  // RUN.CRS
    std::int32_t sortTarget = 1;
    float failLevel = 0.0f;  // RUN.FLV
};
// Prints the check results of the current run; status 0, -1 after a user stop, else what the
// row print left.
void KBPRTB(ResultPrintRequest& request, std::int32_t& status);
// The header lines of a result table (59 characters each) and their count.
void KBPRHD(const ResultPrintRequest& request, bool hotspot, std::string_view superelement,
            std::vector<std::string>& lines);

// ---- Column sets ---------------------------------------------------------------------------
inline constexpr std::int32_t kResultSlots = 32;

struct ColumnChoice {
    std::int32_t orientation = 1;  // "PRINT ORIENT": 3 wide, 2 portrait, other landscape
    bool hotspot = false;
    bool worstSeaState = false;    // priority "WSS"
    bool full = true;              // format "FULL"
    std::int32_t family = 2;       // element family of the run (2 shell)
    std::string pointKind;         // check-point kind ("CORN-PNT", "STRS-PNT", ...)
    bool weibull = false;          // the Weibull-parameters option of the run
    bool weldNormalLines = false;  // the printed run was made with weld normal lines
    std::int32_t weldNormalMethod = 0;
    float failLevel = 0.0f;
};

struct ColumnField {
    std::int32_t line = 1, sequence = 1;
    std::string heading, text;
    std::string type;  // "A", "E", "I", "F"
    std::int32_t width = 0, decimals = 0;
    std::int32_t tie = 0;  // placement mode towards line 1 (0 none)
};

struct ColumnSet {
    std::vector<ColumnField> fields;  // in definition order, line by line
    std::int32_t lines = 1;
    std::vector<std::int32_t> lineModes;  // per record line (0 the printer's default)
    std::int32_t columnCount = 0, perLine = 0;
    std::array<char, kResultSlots> types{};                          // "E" real, "C" text
    std::array<std::array<std::int32_t, 2>, kResultSlots> places{};  // (line, sequence), 0 none
    std::int32_t separatorWidth = 0;
    bool forcesFull = false;       // the wide set always prints the full format
    bool weldNormalLines = false;  // the set holds the sector-angle column "WnlAng"
};

// The record layout of the result table for the choice (a pure function of the choice).
ColumnSet ChooseColumns(const ColumnChoice& choice);
// The status column text of the layout.
std::string StatusColumnText(bool wideElement, float failLevel);
// Defines the fields of the set in the table being defined; status of the last printer call.
void DefineColumns(std::int32_t table, const ColumnSet& set, std::int32_t& status);
// The three sets by orientation, as the driver calls them.
void KBCSWL(std::int32_t table, const ColumnChoice& choice, ColumnSet& set, std::int32_t& status);
void KBCSPT(std::int32_t table, const ColumnChoice& choice, ColumnSet& set, std::int32_t& status);
void KBCSLS(std::int32_t table, const ColumnChoice& choice, ColumnSet& set, std::int32_t& status);

// ---- Rows ------------------------------------------------------------------------------------
// Prints the hotspot rows of the current run into the active table, three rows a hotspot.
void Kbprht(std::int32_t table, const ResultPrintRequest& request, const ColumnSet& set, std::int32_t& status);
// Prints the element rows of the current run into the active table.
void Kbprel(std::int32_t table, const ResultPrintRequest& request, const ColumnSet& set, std::int32_t& status);
// A point stored in the current superelement's system (as hotspots and check points are) in the
// system of the highest superelement: the inverse of the superelement transformation applied.
std::array<double, 3> TopLevelCoordinates(std::span<const double, 3> stored);
// The element-type texts: long (13 characters) and short (6) names of a type; blank otherwise.
std::string ElementTypeShortName(std::int32_t type);
// Fatigue life of a usage factor: design life / u, u taken as 1e-12 when |u| <= 1e-12.
float FatigueLifeOf(float designLife, float usage);
// The range test on a usage factor (strict at both limits).
bool InPrintRange(std::string_view range, std::span<const float, 2> limits, float usage);

// ---- Run list and overview -------------------------------------------------------------------
void KBPRUN(int& status);
struct OverviewSections {
    bool runs = false, hotspots = false, elements = false, sets = false, weldLines = false, kFactors = false,
         directions = false, probabilities = false, all = false, materials = false, loadCases = false;
};
void KBPROW(std::string_view action, std::string_view priority, OverviewSections& sections);

}  // namespace kalbro::application
