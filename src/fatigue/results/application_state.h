// The application state: what the start, the model initiation, the results transfer and the
// fatigue check share for the life of a program run. One struct, owned here so that the
// application shell and the fatigue engine reach it without a cycle.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::fatigue {

// The choices of the VTF export of fatigue results, saved with the run state so that a Define
// serves the next element check run also after the model is opened again: the VTF-defined mark
// (the next element check run writes the file at its end and clears it), the switches (export
// on, per element, per element node, accumulated damage, part damage, per wave direction, per
// sea state, long-term parameters, new file, probability-level input, one scatter diagram for
// every direction), the numbers (parameter code, wave direction, sea state, frequency,
// long-term direction mode, long-term parameter count, stress component count), the long-term
// parameter codes, the reals (upper plot limit of the fatigue life, probability exponent, return
// period, direction angle, frequency) and the texts (file name, stress component, wave direction
// text, the long-term stress components three characters each). A new program run starts with a
// new file and the usage factor.
struct VtfSavedChoices {
    bool defined = false;
    std::array<bool, 11> switches{false, false, false, false, false, false, false, false, true, false, false};
    std::array<std::int32_t, 7> numbers{1, 1, 1, 1, 1, 0, 0};
    std::array<std::int32_t, 11> codes{};
    std::array<float, 5> reals{};
    std::string fileName = std::string(72, ' ');
    std::string stressComponent = std::string(3, ' ');
    std::string waveDirection = std::string(8, ' ');
    std::string components = std::string(30, ' ');
};

struct ApplicationState {
    // Program identification from the banner (11 characters each, the subtitle 72).
    std::string programName;
    std::string programVersion;
    std::string programDate;
    std::string programSubtitle;
    std::string programUpdate;
    std::string programFifth;

    // The model file was created by the current initiation.
    bool newFile = false;
    // Open-database id: the model unit while a model is open, else 0.
    std::int32_t openDatabase = 0;

    // Units.
    std::int32_t screenUnit = 6;
    std::int32_t databaseUnit = 9;
    std::int32_t plotUnit = 18;
    std::int32_t printUnit = 0;
    std::int32_t dumpUnit = 31;
    // The probability-of-exceedance file of the fatigue results dump.
    std::int32_t exceedanceUnit = 32;
    std::int32_t timeSeriesUnits[2] = {89, 90};
    std::int32_t vtfUnits[2] = {35, 36};
    std::int32_t longTermListUnit = 37;
    std::int32_t statisticsInstallerValue = 14;

    // Wave data of the model: result-case references (frequencies x directions, column by
    // column), direction angles and frequencies.
    std::int32_t waveDirections = 0;
    std::int32_t waveFrequencies = 0;
    std::vector<std::int32_t> resultCases;
    std::vector<float> directionAngles;
    std::vector<float> frequencies;

    // Result directories of the current superelement: the eight fatigue result directories and
    // the base of the long-term directories.
    std::array<std::int32_t, 8> resultDirectories{};
    std::int32_t longTermBase = 0;

    // The current run: record address (-1 none) and name (8 characters).
    std::int32_t currentRunAddress = -1;
    std::string currentRunName;

    // Long-term response defaults.
    std::vector<std::int32_t> longTermProbabilities;
    std::vector<float> longTermReturnPeriods;
    std::int32_t probabilityFitMethod = 0;
    std::int32_t returnPeriodFitMethod = 0;
    std::int32_t exceedanceLevels = 0;
    std::int32_t longTermStressOption = 0;
    float longTermStressValue = 0.0f;

    // Stress component codes (3 characters each).
    std::array<std::string, 10> componentCodes{};

    // Model transfer: the model key written into the MAT, JNT and MEM records, the units index
    // written into MAT.UTS, and the number of materials transferred.
    std::int32_t modelKey = 0;
    std::int32_t unitsIndex = 0;
    std::int32_t materialCount = 0;
    // Bounding box of the transferred joints: x min, x max, y min, y max, z min, z max.
    std::array<float, 6> modelBox{1.0e10f, -1.0e10f, 1.0e10f, -1.0e10f, 1.0e10f, -1.0e10f};
    // The distinct element types among the transferred elements, and the distinct plate
    // thicknesses of the file (GELTH records, in key order).
    std::vector<std::int32_t> elementTypes;
    std::vector<float> thicknesses;

    // Load-case and wave-data transfer. The results file has WDRESREF records.
    bool wdresref = false;
    // The wave direction (1 ...) whose frequencies form the frequency list.
    std::int32_t frequencyReferenceDirection = 1;
    // Per frequency and direction (same layout as resultCases) the value of the case's reserved
    // code 4 attribute, and whether any of them differs from the wave frequency.
    std::vector<float> codeFourValues;
    bool codeFourDiffers = false;
    // Time-history load cases: one row of 15 reals per time series (1 start, 2 end, 3 time step,
    // 7..12 the time window of the check); the rows of the transferred directions follow in
    // direction order and hold 4 number of steps, 5 direction identifier, 6 direction number.
    std::int32_t timeSeriesCount = 0;
    std::vector<std::array<float, 15>> timeSeriesTable;
    // Per step and direction (steps of the longest series x directions, column by column) the
    // RES address of the step's result case (-1 past a shorter series).
    std::int32_t timeSteps = 0;
    std::vector<std::int32_t> directionSteps;

    // The VTF output selection (set by the VTF choice of the added-fatigue dialog, read by the
    // VTF export): the file name (72); eight flags, -1 set and 0 clear (output requested,
    // element results, fatigue point results, accumulated damage, part damage, part damage of
    // one wave direction, two further flags); the result parameter code (1 usage factor, 2
    // fatigue life, 3 stress cycles; 11, 12, 13 usage factor, damage fraction and stress cycles
    // of one wave direction's part damage; 0 none); the wave direction's index in the run's
    // sea environment and its angle in degrees.
    std::string vtfFileName = std::string(72, ' ');
    std::array<std::int32_t, 8> vtfSelection{};
    std::int32_t vtfParameter = 0;
    std::int32_t vtfDirectionIndex = 0;
    float vtfDirectionAngle = 0.0f;

    // The VTF export choices saved with the run state, and the shell-fatigue option of the
    // program settings (off in a new program run; it marks the stresses of a run as global).
    VtfSavedChoices vtfSaved;
    bool shellFatigueOption = false;

    // The weld-normal-line switch: on while weld normal lines are in use (every assignment of a
    // line turns it on, ASSIGN WELD-NORMAL-LINE SWITCH OFF and the deletion of all assignments
    // turn it off). The stress routines of the checks and the result prints read it.
    bool weldNormalLines = false;
};

ApplicationState& TheApplicationState();
// Back to the state of a program that has not initiated a model.
void ApplicationStateReset();

// The weld-normal-line switch is kept with the model in the integer setting "WNL SWITCH" (1 on,
// 0 off; a model without the setting has the switch off), so that it survives the closing of
// the model. The first sets the switch of the application state and the setting of the open
// model (status 0, else the setting could not be written and the switch holds for this program
// run only); the second takes the switch from the setting of the model just opened.
inline constexpr std::string_view kWeldNormalLineSwitchSetting = "WNL SWITCH";
std::int32_t SetWeldNormalLineSwitch(bool on);
void RestoreWeldNormalLineSwitch();

// One external load of the stress-block method: the result cases that fill its six slots.
// The results transfer fills the list (KBXLAD, KBXLPG, KBXLFR); the stress-block check reads it.
struct ExternalLoadNode {
    std::int32_t load = 0;                // external load number (RES.ERS)
    std::array<std::int32_t, 6> slots{};  // internal number filling each slot (0: empty)
    std::array<float, 6> values{};        // the case's first REF value
    std::array<float, 6> identifiers{};   // the case's first IDR value
    std::string name = std::string(15, ' ');
};

// The list as it stands (for the stress-block method and for tests), and the list to fill.
const std::vector<ExternalLoadNode>& ExternalLoadList();
std::vector<ExternalLoadNode>& ExternalLoads();

}  // namespace kalbro::fatigue
