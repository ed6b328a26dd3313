// The hotspot part of a fatigue run: the hotspot walk KBHACT, which hands out the points of the
// active hotspots one at a time (t/2, 3t/2, then the hotspot itself), the hotspot check driver
// SHLFRAH, which gathers each point's element data, calls the check loop of the method and
// writes the point's usage-factor record, and the hotspot stochastic check loop KBHSTO.
//
// As in the element check, the routines they call are reached through tables of function
// pointers whose default binding calls the real routines; tests bind their own.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fatigue/check/element_check.h"
#include "fatigue/check/usage_records.h"

namespace kalbro::fatigue {

// ---- The walk ---------------------------------------------------------------------------------

// The next hotspot point. member -1 on entry starts a new walk; on return the MEM record of the
// point's element, or -1 at the end of the walk. name receives HOT.NME (15), hotRecord the HOT
// record (-1 at the end), ordinal the ordinal of the hotspot in the walk (0 at the end). The run
// state's HotspotSelector is the point index (2 after the t/2 point, 3 after the 3t/2 point, 1
// after the hotspot point) and its HotspotName the point's element name. Status -1 without a
// hotspot or without an active one, -2 when the point's element is not in the model (reported);
// left as it was otherwise.
void KBHACT(std::int32_t& member, std::string& name, std::int32_t& hotRecord, std::int32_t& ordinal,
            std::int32_t& status);
// Forgets the walk (as at program start).
void HotspotWalkReset();
// The number of active hotspots the current walk found at its start.
std::int32_t HotspotWalkActiveCount();
// The number of hotspots a walk visits (every one not INACTIVE): the extent of the ordinals.
std::int32_t HotspotWalkLength();

// The point labels in selector order (1 the hotspot, 2 t/2, 3 3t/2).
std::string_view HotspotPointLabel(std::int32_t selector);

// ---- The stochastic loop ----------------------------------------------------------------------

// The check-point layout code of a hotspot point by element type, and whether the type forces
// the hotspot transformation flag on.
struct HotspotTypeRule {
    std::int32_t type;  // 0: every other type
    std::int32_t layout;
    bool transformed;
};
std::span<const HotspotTypeRule> HotspotTypeRules();
std::int32_t HotspotLayoutCode(std::int32_t elementType);
bool HotspotTypeTransformed(std::int32_t elementType);

// What the loop hands the hotspot stress routines.
struct HotspotTransferRequest {
    std::int32_t element = 1;
    std::int32_t elementType = 0;
    std::int32_t family = 0;
    std::int32_t hotRecord = -1;
    std::int32_t transformed = 0;
    std::int32_t layout = 2;
    std::string_view kind;
    std::int32_t firstComponent = 1;
    std::int32_t lastComponent = 0;
    bool crossDirection = false;
    std::array<float, 3> kFactors{1, 1, 1};
    std::span<const float> statics;  // six per position
    std::span<const float> longTermStatics;
    float scaling = 1.0f;
};

// The hotspot routines of the loop; the spectra, moments, damage, fit and store come from the
// element check engine.
struct HotspotCheckEngine {
    // Once per run, at its first point: what the routines resolve for the run.
    void (*runStart)() = nullptr;
    // HOT.TRN of the hotspot record.
    std::int32_t (*transformation)(std::int32_t hotRecord) = nullptr;
    // Static stresses of the point (KBSTAR with the hotspot record), six per position, and the
    // long-term static stresses.
    void (*staticStresses)(const HotspotTransferRequest& request, std::span<float> statics,
                           std::span<float> longTermStatics, std::int32_t& status) = nullptr;
    // Extrapolation of n values from the t/2 and 3t/2 points to the hotspot (KBHSEX).
    void (*extrapolate)(std::int32_t hotRecord, std::span<const float> atI, std::span<const float> atJ,
                        std::span<float> atH) = nullptr;
    // The long-term components of extrapolated long-term static stresses (KBPPOS).
    void (*staticComponents)(std::span<const float> stresses) = nullptr;
    // Stress transfer functions of a read-out point (KBSTOC); status 1 when they cannot be formed.
    void (*transferFunctions)(const HotspotTransferRequest& request, std::int32_t& status) = nullptr;
};
HotspotCheckEngine DefaultHotspotCheckEngine();
const HotspotCheckEngine& TheHotspotCheckEngine();
void SetHotspotCheckEngine(const HotspotCheckEngine& engine);

// The hotspot stochastic check loop for the point the run state names (HotspotSelector,
// ObjectRecord the HOT record, HotspotName). layout receives the check-point layout code,
// pointNumbers the position of each result, worst the worst sea state. Status 0, or the status of
// the last failing call (1: nothing of the point is stored).
void KBHSTO(std::int32_t elementType, std::string_view curve, std::span<const float> snParameters,
            std::span<const float> thicknessFactors, std::span<const float, 3> kFactors, std::int32_t& layout,
            std::span<std::int32_t> pointNumbers, WorstSeaState& worst, std::int32_t& status);
// Forgets the values of the run, the kept read-out tensors and the rainflow series.
void HotspotCheckLoopReset();

// ---- The driver -------------------------------------------------------------------------------

// The time-history work arrays of a hotspot run (zero-filled; column-major, first index fastest):
// stresses (steps, load cases, hotspots, 3), the double series (load cases, hotspots, steps),
// damage, second value and cycle count (load cases, hotspots, 3), half cycles (load cases,
// hotspots, 3, half cycles) and pairs (load cases, hotspots, 3, 2). Point 1 the hotspot, 2 t/2,
// 3 3t/2.
struct HotspotTimeArrays {
    std::int64_t steps = 0, cases = 0, hotspots = 0, halfCycles = 0;
    std::vector<float> stresses;
    std::vector<double> series;
    std::vector<float> damage;
    std::vector<float> second;
    std::vector<std::int32_t> cycles;
    std::vector<float> halves;
    std::vector<float> pairs;
    bool held = false;
};
HotspotTimeArrays& TheHotspotTimeArrays();
// Releases the arrays.
void ReleaseHotspotTimeArrays();
// Allocates and clears them; false when a size overflows or cannot be allocated (nothing held).
bool AllocateHotspotTimeArrays(std::int64_t steps, std::int64_t cases, std::int64_t hotspots, std::int64_t halfCycles);

// One point of a time-history hotspot run as the driver hands it to the time-domain routine.
struct HotspotTimePoint {
    std::int32_t elementType = 0;
    std::int32_t timeOption = 0;
    std::string_view curve;
    std::span<const float> snParameters;
    std::span<const float> thicknessFactors;
    std::array<float, 3> kFactors{};
    std::int32_t ordinal = 0;  // hotspot ordinal of the walk: the index into the work arrays
    std::int32_t selector = 1;
    std::string_view dumpName;
    std::int32_t printDestination = 1;
    HotspotTimeArrays* arrays = nullptr;
};
// The time-domain routine of a hotspot point (KBTDOH): the check-point layout code, a position
// per result and the worst sea state out, the damage and cycles of the point in the result work
// arrays. Status 0, 2 the point is not checked, other values failed (reported).
using HotspotTimeRoutine = void (*)(const HotspotTimePoint& point, std::int32_t& layout,
                                    std::span<std::int32_t> pointNumbers, WorstSeaState& worst, std::int32_t& status);

// The routines of the hotspot driver: those of the object's element (the work arrays KBALL1, 2,
// 4, 5 and 6) and these.
struct HotspotDriverServices : ObjectDriverRoutines {
    // At the start of every run: what the routines resolve for the run.
    void (*runStart)() = nullptr;
    void (*walk)(std::int32_t& member, std::string& name, std::int32_t& hotRecord, std::int32_t& ordinal,
                 std::int32_t& status) = nullptr;
    void (*memberType)(std::int32_t record, std::int32_t& type) = nullptr;
    void (*usageRecord)(const UsagePoint& point, RunMaxima& maxima, std::int32_t& status) = nullptr;
    void (*runSummary)(std::string_view kind, std::int32_t runRecord, RunMaxima& maxima,
                       std::int32_t& status) = nullptr;
    void (*hotspotList)(std::string_view selector, std::int32_t runRecord, std::span<const std::int32_t> addresses,
                        std::int32_t& status) = nullptr;
    void (*progress)(std::int32_t mode, std::int32_t done, std::int32_t total) = nullptr;
    void (*stochastic)(std::int32_t elementType, std::string_view curve, std::span<const float> snParameters,
                       std::span<const float> thicknessFactors, std::span<const float, 3> kFactors,
                       std::int32_t& layout, std::span<std::int32_t> pointNumbers, WorstSeaState& worst,
                       std::int32_t& status) = nullptr;
    // Null until the time-domain check of hotspots is bound: a TIME HISTORY run then fails.
    HotspotTimeRoutine timeHistory = nullptr;
    // The damage results file of a time-history run, created before the walk, and the
    // superelement reference on it after a whole walk (null: nothing to create); the dump print
    // of saved results (null: nothing to print).
    void (*thToFileOpen)(std::int32_t& status) = nullptr;
    void (*thToFileClose)(std::int32_t& status) = nullptr;
    void (*dumpSaved)(std::int32_t& status) = nullptr;
};
HotspotDriverServices DefaultHotspotDriverServices();
// The worst sea state of a checked position into its usage-factor record (USE.SSU, SSC, SSM and
// SSP), as both check drivers write it.
void TakeWorstSeaState(const WorstSeaState& worst, UsagePoint& point);

const HotspotDriverServices& TheHotspotDriverServices();
void SetHotspotDriverServices(const HotspotDriverServices& services);

// The hotspot check driver. Status 0 completed, 1 failed (message issued), 2 stopped by the
// capacity check (the summary is printed).
void SHLFRAH(std::int32_t& status);

// The size of the hotspot list buffer appended to RUN.HOT.
inline constexpr std::int32_t kHotspotListBatch = 1000;

}  // namespace kalbro::fatigue
