// The run part of the application state: what a fatigue run, its result store and the prints of
// its results share between commands. One struct, owned here beside the application state, so
// that the result store, the spectral routines and the check folder all reach it. Most of it is
// saved with the run's RUN record and restored when the run is selected again (the slot table of
// the run-state save).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "fatigue/results/run_environment.h"

namespace kalbro::fatigue {

// Positions (from 0) of the long-term setting words.
inline constexpr int kLongTermResponseOption = 0;  // 1: the run stores long-term component moments
inline constexpr int kLongTermAllComponents = 1;   // 1: every component of the list, 0: the one named

// The options of DEFINE FATIGUE-RESULTS-DUMP that the check drivers, the check loops and the dump
// prints read: seventeen words, a logical one true when its lowest bit is set (written -1).
// Words (from 1): 1 Weibull parameters, 2 probabilities of exceedance, 3 hotspot stress transfer
// function, 4 moments of the response spectrum, 5 damage per sea state, 6 damage per hotspot,
// 7 damage per wave direction, 8 HSR, 9 DamD, 10 DamH, 11 SRD, 12 stress ranges, 13 any dump
// (word 1 or any of 3 to 12), 14 time-history damage, 15 time-history stresses, 16 time-history
// stress ranges, 17 the number of exceedance levels (for a time-history check 0, or -1 and then
// the number of range blocks).
inline constexpr int kDumpWeibull = 1, kDumpExceedance = 2, kDumpTransferFunction = 3, kDumpMoments = 4,
                     kDumpSeaStateDamage = 5, kDumpHotspotDamage = 6, kDumpDirectionDamage = 7, kDumpHsr = 8,
                     kDumpDamD = 9, kDumpDamH = 10, kDumpSrd = 11, kDumpStressRanges = 12, kDumpAny = 13,
                     kDumpTimeDamage = 14, kDumpTimeStresses = 15, kDumpTimeRanges = 16, kDumpLevels = 17;
struct DumpOptions {
    std::array<std::int32_t, 17> words{};
    bool On(int word) const { return (words[static_cast<std::size_t>(word - 1)] & 1) != 0; }
    void Set(int word, bool on) { words[static_cast<std::size_t>(word - 1)] = on ? -1 : 0; }
    std::int32_t& Word(int word) { return words[static_cast<std::size_t>(word - 1)]; }
};

// The weld-normal-line switch kept with a run: not recorded, off, on.
inline constexpr std::int32_t kWnlRunNotRecorded = 0, kWnlRunOff = 1, kWnlRunOn = 2;

struct RunState {
    // Check kind of the run, "ELEMENT " or "HOTSPOT " (8 characters), the run name (8,
    // right-justified) and the fatigue check side of shell elements (8).
    std::string CheckKind = std::string(8, ' ');
    std::string RunName = std::string(8, ' ');
    std::string CheckSide = std::string(8, ' ');
    // RUN record of the current run (-1: none), and the RUN records of the model.
    std::int32_t RunRecordAddress = -1;
    std::int32_t RunRecordCount = 0;
    // Checked objects of the run and its blocks of 5000.
    std::int32_t RunElementCount = 0;
    std::int32_t RunHotspotCount = 0;
    std::int32_t RunBlockCount = 0;
    // Points the run checked: one per usage-factor record its check driver wrote (elements, or
    // hotspots with their interpolation points); 0 for a run stored without the count.
    std::int32_t CheckedObjectCount = 0;
    // Objects for which the capacity check of the run found space.
    std::int32_t RunObjectCapacity = 0;
    // 1: WNL sector angles of 45 degrees or more are allowed.
    std::int32_t WnlSectorOption = 0;
    // The weld-normal-line switch the run was made with (kWnlRun...); a run stored before the
    // switch was kept with its run holds 0 and prints as a run without lines.
    std::int32_t WeldNormalLinesOfRun = 0;
    // Option for the Weibull parameters.
    std::int32_t WeibullOption = 0;
    // Stress-range probability exponents: active flag, count of leading positive ones, values.
    std::int32_t ExponentsActive = 0;
    std::int32_t ExponentCount = 0;
    std::array<std::int32_t, 5> Exponents{};
    // Long-term stress components of the run: their number, their 3-character names in list
    // order (blank past the count), the name chosen for a single-component run, and the ten
    // long-term setting words.
    std::int32_t LongTermComponentCount = 0;
    std::array<std::string, 10> ComponentNames{};
    std::string ChosenComponent = std::string(3, ' ');
    std::array<std::int32_t, 10> LongTermSettings{};
    // The run saved its part results; the long-term run reader's flag; the run stored long-term
    // component records.
    bool SaveResultsFlag = false;
    bool LongTermRunFlag = false;
    bool HoldsLongTermResults = false;
    // Design fatigue life read before a save, the word the long-term run reader takes, and the
    // start of the run (seconds).
    float FatigueLife = 0.0f;
    float LongTermRunValue = 0.0f;
    double RunStartTime = 0.0;
    // Sizes of the saved state vectors (integers, reals, logicals, texts).
    std::array<std::int32_t, 4> SaveSizes{};

    // The object being checked or read: its MEM or HOT record, its external element number or
    // read-out point number, its check positions, its counter in the run and the hotspot name.
    std::int32_t ObjectRecord = -1;
    std::int32_t ObjectNumber = 0;
    std::int32_t CheckPointCount = 0;
    std::int32_t ElementCounter = 0;
    std::string HotspotName;

    // Used space of the FS1, PCS and M0 component directories found by the previous capacity
    // check of each, and whether the next check of each is its first of the run.
    std::array<std::int32_t, 3> PreviousUsed{};
    std::array<bool, 3> FirstCheck{true, true, true};

    // Static stresses of the check and the stress reading of the check points. The static load
    // case (DEFINE STATIC-LOAD-CASE): the static-stress flag, set while a static case is applied
    // and cleared when the case is not found; the method (0 static reduction factor, 1 added to
    // the dynamic loads); the load case reference (external number); the load factor; the limit
    // factors in compression and in tension; whether the run was told the case is no static
    // case. The hotspot point the stresses are read at (1 the hotspot, 2 the t/2 point, 3 the
    // 3t/2 point). The long-term stress options ("On", "Scf Yes", "Global") and the VTF-only
    // flag of the run.
    bool StaticStressFlag = false;
    std::int32_t StaticMethod = 0;
    std::int32_t StaticLoadCase = 0;
    float StaticLoadFactor = 1.0f;
    float StaticLimitCompression = 0.6f;
    float StaticLimitTension = 1.0f;
    bool StaticCaseWarned = false;
    std::int32_t HotspotSelector = 1;
    bool LongTermStressesOn = false;
    bool LongTermWithScf = false;
    bool LongTermGlobal = false;
    bool VtfOnlyFlag = false;

    // The dump options, the full names of the dump file and of the probability-of-exceedance
    // file (72 characters), whether the dump file is a new file, and the dump flag of the run
    // (set when any dump is chosen).
    DumpOptions Dump;
    std::string DumpFileName = std::string(72, ' ');
    std::string ExceedanceFileName = std::string(72, ' ');
    bool DumpNewFile = true;
    bool DumpFlag = false;

    // The damage failure criterion of the run (the setting; a negative one counts as 1.0).
    float RunFailLevel = 1.0f;
    // Element kinds of the run, compacted in slot order: their number, per kind the element type,
    // VTF keyword (20), slot (1 to 10), element count and node order; the kind-present switch of
    // each slot and whether a shell kind is present.
    std::int32_t ElementKindCount = 0;
    std::array<std::int32_t, 10> KindTypes{};
    std::array<std::string, 10> KindKeywords{};
    std::array<std::int32_t, 10> KindSlots{};
    std::array<std::int32_t, 10> KindCounts{};
    std::array<std::array<std::int32_t, 20>, 10> KindNodeOrders{};
    std::array<bool, 10> KindPresent{};
    bool ShellKindPresent = false;
    // The progress monitor: the kind word of the loop ("ANA", "SOP"; 3 characters) and its nine
    // time accumulators (the loop's processor time, the average per item, the estimate, the sum
    // of the stretches, the last four stretches, the time of the previous report).
    std::string ProgressKind = "ANA";
    std::array<double, 9> ProgressTimes{};

    // The fatigue-parameter options of the DEFINE dialogs. Long-term probability levels and
    // return periods: each switched on; the long-term response requested (either on); the
    // definition switched on last; the Weibull fit (else the numerical fit) of each; the number
    // of exceedance levels; the valid return periods (years) and their count.
    bool LongTermProbabilityOption = false;
    bool LongTermReturnOption = false;
    bool LongTermRequested = false;
    bool LastLongTermDefinition = false;
    bool ProbabilityFitWeibull = false;
    bool ReturnPeriodFitWeibull = false;
    std::int32_t LongTermExceedanceLevels = 10;
    std::int32_t ReturnPeriodCount = 0;
    std::array<float, 5> ReturnPeriods{};
    // Long-term stresses with the static stresses included; the long-term stress amplitude as
    // the largest over all wave directions (else per direction); the wide-band correction; the
    // static load case switched on, and its copy for the long-term print.
    bool LongTermStressStatic = false;
    bool LongTermAmplitudeAllDirections = false;
    bool WideBandCorrection = false;
    bool StaticLoadCaseOption = false;
    bool StaticLoadCasePrint = false;

    // The stress transfer function display: the stress origin (0 results-file point, 1 element,
    // 2 hotspot), the last element (external and internal number, type code), its stress point
    // count for the chosen position, the reference frame (0 local, 1 global) and the component
    // table kind (1 plane, 2 without Szz, 3 all 24 components).
    std::int32_t StfOrigin = 0;
    std::int32_t StfElementExternal = 0;
    std::int32_t StfElementInternal = 0;
    std::int32_t StfElementType = 0;
    std::int32_t StfStressPoints = 0;
    std::int32_t StfFrame = 0;
    std::int32_t StfComponentKind = 3;
};

RunState& TheRunState();
// The sea environment of the current run.
RunEnvironment& TheRunEnvironment();
// Back to the state of a program without a run.
void RunStateReset();

}  // namespace kalbro::fatigue
