// The time-domain fatigue check of one element (KBTIME) or one hotspot point (KBTDOH): the stress
// series of every check position and time-history wave direction is read step by step from the
// results file, reduced to the fatigue stress, counted by rainflow against the position's SN curve
// and scaled to the fatigue duration of the setting FATIGUE TIME OPTION.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::fatigue {

// Seconds of a year.
inline constexpr float kSecondsPerYear = 3.1536e7f;

// The time window of the check from one row of the time-series table (15 values: 1 start, 2 end,
// 3 time step, 4 number of steps, 7 window start, 8 window end, 9 first step, 10 last step, 11
// step interval, 12 threshold stress range). A row whose window was never defined (last step
// below 1) stands for the whole series.
struct TimeWindow {
    std::int32_t first = 1;     // first step index read (from 1)
    std::int32_t last = 0;      // last step index of the window
    std::int32_t interval = 1;  // step interval (at least 1)
    std::int32_t steps = 0;     // steps of the window within the capacity
    float timeStep = 0.0f;      // time between two steps read (step times interval)
    float start = 0.0f;         // window start time
    float duration = 0.0f;      // window end minus window start
    float threshold = 0.0f;     // ranges not above it are dropped from the range lists
};
// `capacity` is the number of steps the step tables hold per direction.
TimeWindow TimeWindowOf(std::span<const float, 15> row, std::int32_t capacity);

// The steps of a direction: (min(last, stored steps) - first) / interval + 1, 0 when none.
std::int32_t DirectionStepCount(const TimeWindow& window, std::int32_t storedSteps);

// The fatigue duration in seconds of FATIGUE TIME OPTION (0 Unit Time, 1 Time Series Duration,
// 2 Unit Year, 3 Target Fatigue Life, 4 User Time, another value as 0), at least 1: the series
// length is that of the counted series, the life and the user time in years.
float FatigueDuration(std::int32_t option, float seriesLength, float lifeYears, float userYears);

// The dialog text of a FATIGUE TIME OPTION ("" for another value).
std::string_view FatigueTimeOptionText(std::int32_t option);

// Writes one line into time-history dump file 1 (blank separated, .TMS) or 2 (semicolon
// separated, .csv). Null: nothing is written.
using TimeDumpWriter = void (*)(std::int32_t file, std::string_view line);

// The pause after the weld-normal-line message: whole seconds. The default sleeps; a test sets
// its own. Input from a command file or a journal (or not from a terminal) gets no pause.
using TimeDomainPause = void (*)(std::int32_t seconds);
void SetTimeDomainPause(TimeDomainPause pause);
// Whether the program's input comes from somebody at the screen; a test sets its own answer.
using InteractiveInput = bool (*)();
void SetInteractiveInput(InteractiveInput interactive);

// ---- Elements -------------------------------------------------------------------------------

// The load cases of the steps as KBRCAS answers them, each read at the first element (or hotspot
// point) that needs it and kept for the others of the run: the driver keeps one table a run (the step
// records do not change while it runs). An entry whose record is not the step's is read again.
struct StepCase {
    std::int32_t record = -1;
    bool read = false;
    std::int32_t kind = 0;
    std::int32_t complexFlag = 0;
    std::int32_t internal = 0;
    std::array<char, 8> name{};
    std::int32_t status = -1;
};
struct StepCaseTable {
    std::vector<StepCase> cases;  // by (step, direction) as the step tables of the run
};

// What the element driver hands the check of one element.
struct ElementTimeCall {
    std::int32_t memberRecord = -1;        // the element's MEM record
    std::string_view memberName;           // MEM.NAM (8 characters), for the weld normal line
    std::string_view kind;                 // FATIGUE CHECK POINTS (15 characters)
    std::int32_t positions = 0;            // check positions of the element
    std::int32_t directions = 0;           // time-history wave directions of the run
    std::int32_t timeOption = 0;           // FATIGUE TIME OPTION
    float life = 0.0f;                     // target fatigue life in years
    std::span<const float> snParameters;   // ten per position
    std::span<const float> stressFactors;  // one per position (multiplies the counted ranges)
    std::int32_t printDestination = 1;     // PRINT DESTIN (3: the .csv file too)
    TimeDumpWriter dump = nullptr;
    StepCaseTable* stepCases = nullptr;  // the run's table (null: every step read here)
};

struct ElementTimeResult {
    float damage = 0.0f;        // largest damage of the positions
    std::int32_t cycles = 0;    // cycles in the fatigue duration at that position
    std::int32_t position = 0;  // the worst position (its check-point index below 3 positions)
    std::int32_t files = 1;     // dump files written: 2 when PRINT DESTIN is 3
    // 0 done; 1 a step could not be read (the element is still evaluated); 2 not checked (no weld
    // normal line: message issued, zero results); -6 no room for the work arrays.
    std::int32_t status = 0;
};

// The damage and the cycles in the fatigue duration of every position go to `damages` and
// `cycles` in position order (as many as both hold).
void KBTIME(const ElementTimeCall& call, std::span<float> damages, std::span<float> cycles, ElementTimeResult& result);

// ---- Hotspots -------------------------------------------------------------------------------

// The stores of a hotspot run that the point calls fill, owned by the hotspot driver and sized
// once per run. Indexes are from 0 in the accessors; every accessor checks its indexes (an index
// outside the extents reaches a scratch cell).
struct HotspotTimeStores {
    std::int32_t steps = 0;                      // step capacity per direction
    std::int32_t directions = 0;                 // wave directions of the run
    std::int32_t hotspots = 0;                   // hotspots of the run
    std::int32_t rangeSlots = 0;                 // stress-range slots per series
    std::vector<float> series;                   // (step, direction, hotspot, point 0..2)
    std::vector<std::string> caseNames;          // (hotspot, direction, step), 8 characters
    std::vector<float> stepTimes;                // (step, direction)
    std::vector<float> damage;                   // (direction, hotspot, point)
    std::vector<float> cycleRate;                // (direction, hotspot, point)
    std::vector<std::int32_t> cycleCount;        // (direction, hotspot, point)
    std::vector<float> ranges;                   // (slot, direction, hotspot, point)
    std::vector<std::int32_t> rangeCounts;       // (0 all, 1 above the threshold; direction, hotspot, point)
    std::vector<std::array<float, 12>> tensors;  // the t/2 stress sets (step, direction)

    // Sizes and zeroes every store. Status 0; -6 (message issued) when there is no room; a
    // negative extent counts as 0.
    std::int32_t Allocate(std::int32_t stepCapacity, std::int32_t directionCount, std::int32_t hotspotCount,
                          std::int32_t slots);
    void Release();

    float& Series(std::int32_t step, std::int32_t direction, std::int32_t hotspot, std::int32_t point);
    std::string& CaseName(std::int32_t hotspot, std::int32_t direction, std::int32_t step);
    float& StepTime(std::int32_t step, std::int32_t direction);
    float& Damage(std::int32_t direction, std::int32_t hotspot, std::int32_t point);
    float& CycleRate(std::int32_t direction, std::int32_t hotspot, std::int32_t point);
    std::int32_t& CycleCount(std::int32_t direction, std::int32_t hotspot, std::int32_t point);
    float& Range(std::int32_t slot, std::int32_t direction, std::int32_t hotspot, std::int32_t point);
    std::int32_t& RangeCount(std::int32_t which, std::int32_t direction, std::int32_t hotspot, std::int32_t point);
    std::array<float, 12>& Tensor(std::int32_t step, std::int32_t direction);

private:
    float scratchReal_ = 0.0f;
    std::int32_t scratchInteger_ = 0;
    std::string scratchName_;
    std::array<float, 12> scratchTensor_{};
};

// What the hotspot driver hands the check of one point. The driver calls the t/2 point (2), then
// the 3t/2 point (3), then the hotspot (1) of each hotspot.
struct HotspotTimeCall {
    std::int32_t elementType = 0;         // interface-file type of the point's element
    std::int32_t internalElement = 0;     // internal number of the point's element
    std::int32_t hotspotRecord = -1;      // the HOT record
    std::string_view hotspotName;         // HOT.NME (15 characters), for the weld normal line
    std::int32_t point = 1;               // 1 the hotspot, 2 the t/2 point, 3 the 3t/2 point
    std::int32_t hotspot = 1;             // the hotspot's counter in the stores (from 1)
    std::int32_t side = 1;                // the current side number (1 for hotspots)
    std::int32_t directions = 0;          // time-history wave directions of the run
    std::int32_t timeOption = 0;          // FATIGUE TIME OPTION
    bool weldNormalLines = false;         // weld normal lines are assigned
    std::span<const float> snRows;        // ten per side
    std::span<const float> rangeFactors;  // one per side
    std::array<float, 3> scf{1, 1, 1};
    StepCaseTable* stepCases = nullptr;  // the run's table (null: every step read here)
};

struct HotspotTimeResult {
    std::int32_t typeCount = 2;  // 6 type 20, 1 type 21, 5 types 30 and 32, else 2
    float damage = 0.0f;         // damage of the point (last direction) in the fatigue duration
    float cycles = 0.0f;         // its cycles in the fatigue duration
    // 0 done; 1 a step could not be read; 2 not checked (no weld normal line, message issued);
    // -6 no room for the work arrays; the element family's status when the type is unknown.
    std::int32_t status = 0;
};

void KBTDOH(const HotspotTimeCall& call, HotspotTimeStores& stores, HotspotTimeResult& result);
// Forgets what the hotspot check keeps between points (header reference, check-point kind, the
// weld-normal-line direction of the last t/2 point).
void HotspotTimeReset();

}  // namespace kalbro::fatigue
