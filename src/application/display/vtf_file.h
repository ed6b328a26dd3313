// The VTF file of the 3-D results viewer: the export state, the number formats of its data
// lines, the opener KBVTFO with its header and comment block, the recovery of the counters when
// a "ContourPlot" file is extended, and the closing geometry block.
//
// Every line goes through VtfPutLine, which checks the write; a failing write or close leaves
// the file as written so far (an extension of it is then refused, since it no longer ends with a
// geometry block).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::application {

// The state of the VTF export, kept for the program run.
struct VtfExportState {
    std::int32_t vtfUnit = 35;
    std::int32_t scratchUnit = 36;
    std::int32_t elementBlock = 0;   // id of the last *ELEMENTS block
    std::int32_t resultBlock = 0;    // id of the last *RESULTS and *GLVIEWSCALAR block
    std::int32_t geometryCount = 0;  // element blocks the *GLVIEWGEOMETRY block lists
    std::int32_t parameterCode = 1;  // 1..26
    bool exportOn = false;
    bool perElement = false;
    bool perNode = false;
    bool accumulated = false;
    bool partDamage = false;           // a part damage of one wave direction or sea state
    bool perDirection = false;         // of one wave direction (wins over perSeaState)
    bool perSeaState = false;          // of one sea state
    bool oneStatisticsForAll = false;  // every direction of the run has the same sea states
    std::int32_t selectedDirection = 1;
    std::int32_t selectedSeaState = 1;
    std::int32_t selectedFrequency = 1;
    // The direction (among those with a probability) whose sea states the dialogs' list shows,
    // 0 none kept; the long-term choice marks of the run chosen in the Print dialog (the run's
    // saved logical entries 41, 90 and 91, each true when the entry is off).
    std::int32_t seaStateListDirection = 0;
    std::array<bool, 3> longTermMarks{};
    // The long-term parameters of a run and the texts the view names carry.
    bool longTerm = false;
    std::string stressComponent = "Sp1";
    bool globalSystem = false;
    bool probabilityInput = false;  // false: return-period input
    float probabilityExponent = 0.0f;
    float returnPeriod = 0.0f;
    bool weibullFit = true;
    std::string waveDirectionText;
    float directionAngle = 0.0f;
    float frequency = 0.0f;
    bool longTermAvailable = false;  // the run has long-term results
    bool scfApplied = false;
    bool staticIncluded = false;
    std::string parameterLine;  // the "# Parameter printed" line of the last long-term block
    // The long-term choices of a command: the stress components and parameter codes in their
    // order, and the wave direction (1 all directions, k + 1 the k-th direction with a probability).
    std::vector<std::string> longTermComponents;
    std::vector<std::int32_t> longTermCodes;
    std::int32_t longTermDirection = 1;
    bool newFile = true;
    bool headerPending = false;
    bool shells = false;
    bool twoSides = false;
    bool scratchInUse = false;
    std::int32_t scratchLines = 3;
    float upperLife = 0.0f;      // upper plot limit of the fatigue life, 0: none
    std::int32_t hierarchy = 1;  // hierarchy reference of the superelement
    std::string runName = std::string(16, ' ');
    std::string kindText;   // the check-point kind text of the last call
    std::string checkKind;  // the check-point kind of the current export, trimmed
    std::string checkSide;  // the check side of the current export ("BOTTOM", "TOP", "BOTH")
    std::string programName = "KALBRO";
    std::string version;
    std::string releaseDate;
    std::string title;
    std::string filePrefix;
    std::string fileName = "Kalbro";
    std::string fileExtension = "vtf";
    std::string lastFileName;  // the name the last opening used
    // A print of an executed run in progress: the run's name and check-point kind.
    bool printInProgress = false;
    std::string printRun;
    std::string printKind;
    float printLife = 0.0f;
    // The member records of the last *ELEMENTS block, in the order of its element lines.
    std::vector<std::int32_t> writtenMembers;
    // The node-order row (1..10) of each of those elements.
    std::vector<std::int32_t> writtenSlots;
};
VtfExportState& TheVtfExportState();

// Data line formats: node (I8,3(1X,1PE16.8)), element (21(1X,I8)) with the node ids in the
// kind's node order (entries 1..n of `order` give the element node of each VTF position), value
// (1P,E12.4), code-26 value (I4, truncated toward zero), step (I6).
std::string VtfNodeLine(std::int32_t id, float x, float y, float z);
std::string VtfElementLine(std::int32_t id, std::span<const std::int32_t> nodeIds, std::span<const std::int32_t> order);
std::string VtfValueLine(float value, std::int32_t code);
std::string VtfStepLine(std::int32_t id);
// The value lines of several values at once, joined by newlines (one format pass).
std::string VtfValueLines(std::span<const float> values, std::int32_t code);
// A text for a double-quoted %NAME or %DESCRIPTION: a '"' becomes "'", a control character a
// blank.
std::string VtfQuotedText(std::string_view text);
// The "# Fatigue points : " text of a check-point kind; empty for a kind of no text.
std::string_view VtfCheckPointText(std::string_view kind);
// A real in the general number format, left-justified and trimmed ("45.0", "0.5").
std::string VtfGeneralNumber(float value);
// The long-term lines of the comment block (fit, component, factors, static stresses, level,
// parameter, wave direction) for the state's current result; none unless the run has long-term
// results and a long-term result is written. A code of no long-term name repeats the parameter
// line of the last block.
std::vector<std::string> VtfLongTermLines();
// The *GLVIEWGEOMETRY block listing the element blocks 1..count.
std::vector<std::string> VtfGeometryLines(std::int32_t count, std::int32_t hierarchy);

// Reads the counters back from the end of a "ContourPlot" file: the element block count n from
// the last line, the result block number from the step line (n-1)/10 + 6 lines before the end,
// and the byte length of the file up to and including that step line. Status 0, or 1 when the
// file does not end with a geometry block listing 1..n (n >= 1).
std::int32_t VtfRecoverCounters(const std::string& path, std::int32_t& blocks, std::int32_t& results,
                                std::uintmax_t& keep);

// Writes one line on a unit at its trimmed length; a failure is reported with the file name and
// sets status 1 (a status already set is kept).
void VtfPutLine(std::int32_t unit, std::string_view line, std::int32_t& status);

// Opens the VTF file of the state on the VTF unit. statusText "NEW" creates it (counters 0,
// header lines), anything else extends it ("APPEND"; a "ContourPlot" file has its counters
// recovered and its geometry block cut off, a "CurvePlot" file is continued at its end). The
// comment block is written on every call. statusText out: "NEW" or "APPEND", "UNKNOWN" when the
// file cannot be opened. Status 0, the open error, or 1 (refused extension, failed write).
void KBVTFO(std::string& statusText, std::string_view fileType, std::string_view kind, std::int32_t& status);

// The closing *GLVIEWGEOMETRY block: raises the geometry count and writes the list. Status as
// VtfPutLine.
void VtfWriteGeometry(std::int32_t& status);

// Closes the VTF unit (and the scratch unit in use); a close error is reported, status 1.
void VtfCloseUnits(std::int32_t& status);

}  // namespace kalbro::application
