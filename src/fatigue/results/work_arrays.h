// The work arrays of a fatigue run: the arrays that the check loops fill and the result store,
// the prints, the displays and the VTF export read. Eight allocation routines, KBALL1 to KBALL8,
// each (re)allocate their groups of arrays to the counts of the current run before a caller
// fills them. A group is left as it is while its counts equal those it was last allocated with;
// otherwise it is freed and allocated anew (contents never survive). All arrays are
// column-major, first index fastest.
//
// KBALL3 shares the exceedance arrays and SpareD with KBALL1: each shared group keeps one record
// of its sizes that both routines read, so neither keeps arrays that the other resized.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kalbro::fatigue {

// The counts that dimension the arrays.
enum class WorkCount : std::int8_t { None, NDIR, NRDIR, NFREQ, NGRID, NSEA, NCOMB, NPNT, NLEV, NCMP, NPT, NSIDE };
inline constexpr int kWorkCountKinds = 12;

enum class WorkType : std::int8_t { Real, Integer, Double };

// The arrays, in the order of the shape table.
enum class WorkArray : std::int16_t {
    ExcLevels,
    ExcProbabilities,
    ExcValues,
    ExcByDirection,
    SideWork,
    UnitResponseSpectra,
    UnitMoments,
    StressTensorA,
    StressTensorB,
    SpareA,
    SpareB,
    SpareC,
    SeaStateMoments,
    SpareD,
    GridWork,
    TransferAtFrequencies,
    ResponseSpectrum,
    MomentWork,
    IntervalCoefficients,
    SP1Results,
    SP2Results,
    SP3Results,
    SPMResults,
    WeibullParams,
    MaxSeaState,
    DirectionResults,
    PointResults,
    ComponentMaxSeaState,
    MomentM0,
    MomentM1,
    MomentM2,
    MomentM4,
    ComponentM0Read,
    ComponentM2Read,
    PointDamage,
    PointCycles,
    DirectionDamage,
    DirectionCycles,
    PartDamages,
    PartCycles,
    ComponentM0,
    ComponentM2,
    ComponentTransfer,
    ComponentStatic,
    ComponentDirA,
    ComponentDirB,
    HotspotTransfer,
    HotspotComponentTransfer,
    HotspotComponentValues,
    LongTermLevelTables,
    LongTermTables,
    LongTermPointValues,
    VtfLongTermTables,
    Count
};
inline constexpr int kWorkArrayCount = static_cast<int>(WorkArray::Count);

// One dimension: lower bound, and upper bound = the count's value + offset (offset alone for
// WorkCount::None).
struct WorkDimension {
    std::int32_t lower;
    WorkCount count;
    std::int32_t offset;
};

// A group of arrays allocated together: the routine that owns its record (1..8), its name
// ('A'...'D', 'S' for SpareD, '1', '2', or ' ' for the one group of a routine) and the counts of
// its heading.
struct WorkGroup {
    std::int32_t routine;
    char name;
    std::array<WorkCount, 6> counts;
};

// One array: its group, name, type, number of copies (arrays of the same shape allocated
// together, e.g. the ten long-term level tables) and dimensions.
struct WorkArrayShape {
    WorkArray id;
    std::int32_t routine;
    char group;
    std::string_view name;
    WorkType type;
    std::int32_t copies;
    std::int32_t rank;
    std::array<WorkDimension, 4> dims;
};

std::span<const WorkArrayShape> WorkArrayShapes();
std::span<const WorkGroup> WorkGroups();
const WorkArrayShape& ShapeOf(WorkArray array);

// The values of the counts, indexed by WorkCount.
using WorkCounts = std::array<std::int32_t, kWorkCountKinds>;
// Extent of one dimension for the counts (0 when the upper bound is below the lower).
std::int64_t DimensionExtent(const WorkDimension& dimension, const WorkCounts& counts);

// The allocation routines. STATUS 0, or -6 after an allocation failure (message issued).
void KBALL1(std::int32_t nlev, std::int32_t& status);
void KBALL2(std::int32_t& status);
void KBALL3(std::int32_t nlev, std::int32_t& status);
void KBALL4(std::int32_t& status);
void KBALL5(std::int32_t ncmp, std::int32_t& status);
void KBALL6(std::int32_t ncmp, std::int32_t& status);
void KBALL7(std::int32_t npt, std::int32_t& status);
void KBALL8(std::int32_t npt, std::int32_t& status);

// The arrays (copy 0 .. copies-1) and the extents they were allocated with (rank entries).
std::vector<float>& RealWork(WorkArray array, std::int32_t copy = 0);
std::vector<std::int32_t>& IntegerWork(WorkArray array);
std::vector<double>& DoubleWork(WorkArray array);
std::span<const std::int64_t, 4> WorkExtents(WorkArray array);
// Whether the group of the array is allocated.
bool WorkArrayAllocated(WorkArray array);

// Test hook: called before each array is allocated with its name and element count; false makes
// that allocation fail. Null: allocate.
using WorkAllocationHook = bool (*)(std::string_view array, std::int64_t elements);
void SetWorkAllocationHook(WorkAllocationHook hook);
// Frees every array and forgets every recorded size.
void WorkArraysReset();

}  // namespace kalbro::fatigue
