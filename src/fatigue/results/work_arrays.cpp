/*
 * Turns the counts of the current run into sized, zero-filled storage and hands it out by array
 * identifier. Two constant tables drive it: one lists the counts each group depends on, the other
 * the type, copies and dimensions of each array. A KBALL routine collects the counts and passes
 * its groups to Groups, which goes through HandleGroup to Allocate and turns a failure into a
 * message and a status. Storage, recorded sizes and the test hook sit in one static state, so the
 * accessors reflect the latest allocation. Call the matching KBALL routine before filling an
 * array, and fetch references again after a later one.
 */
#include "fatigue/results/work_arrays.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <string>

#include "database/settings_store.h"
#include "fatigue/results/run_state.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::fatigue {

namespace {

using C = WorkCount;
using T = WorkType;
using A = WorkArray;

constexpr WorkDimension D(C count) { return {1, count, 0}; }
// Bounds run from 0 to count + offset. With NLEV = 10, Zero(NLEV) has 11 elements; with NFREQ =
// 30, Zero(NFREQ, 1) covers 0..31, which is 32 elements.
constexpr WorkDimension Zero(C count, std::int32_t offset = 0) { return {0, count, offset}; }
// With NRDIR = 8, Plus(NRDIR, 1) covers 1..9, one entry more than there are directions.
constexpr WorkDimension Plus(C count, std::int32_t offset) { return {1, count, offset}; }
// The upper bound travels in the offset field, because DimensionExtent takes the count as 0 for
// None. Fixed(0, 4) thus gives 4 - 0 + 1 = 5 elements whatever the run.
constexpr WorkDimension Fixed(std::int32_t lower, std::int32_t upper) { return {lower, C::None, upper}; }
constexpr WorkDimension kNoDim{1, C::None, 1};

// A row must name each count that the dimensions of its group's arrays use. HandleGroup compares
// these counts alone, so one left out could change without the arrays being resized. Unfilled
// places are None.
constexpr WorkGroup kGroups[] = {
    {1, 'A', {C::NRDIR, C::NLEV}},
    {1, 'B', {C::NFREQ, C::NDIR, C::NSIDE}},
    {1, 'C', {C::NCOMB, C::NGRID, C::NFREQ, C::NDIR}},
    {1, 'S', {C::NFREQ, C::NDIR}},
    {1, 'D', {C::NFREQ, C::NGRID}},
    {2, '1', {C::NPNT, C::NRDIR, C::NFREQ, C::NDIR}},
    {2, '2', {C::NPNT, C::NSEA}},
    {4, ' ', {C::NSEA, C::NRDIR, C::NPNT}},
    {5, ' ', {C::NFREQ, C::NRDIR, C::NDIR, C::NPNT, C::NSEA, C::NCMP}},
    {6, ' ', {C::NFREQ, C::NDIR, C::NCMP}},
    {7, ' ', {C::NRDIR, C::NPT}},
    {8, ' ', {C::NPT}},
};

// clang-format off
constexpr WorkArrayShape kShapes[] = {
    {A::ExcLevels, 1, 'A', "ExcLevels", T::Real, 1, 1, {Zero(C::NLEV)}},
    {A::ExcProbabilities, 1, 'A', "ExcProbabilities", T::Real, 1, 1, {Zero(C::NLEV)}},
    {A::ExcValues, 1, 'A', "ExcValues", T::Real, 1, 1, {Zero(C::NLEV)}},
    {A::ExcByDirection, 1, 'A', "ExcByDirection", T::Real, 1, 2, {Zero(C::NLEV), D(C::NRDIR)}},
    {A::SideWork, 1, 'B', "SideWork", T::Real, 1, 3, {D(C::NFREQ), D(C::NDIR), D(C::NSIDE)}},
    {A::UnitResponseSpectra, 1, 'C', "UnitResponseSpectra", T::Real, 1, 3, {D(C::NGRID), D(C::NCOMB), D(C::NDIR)}},
    {A::UnitMoments, 1, 'C', "UnitMoments", T::Real, 1, 3, {Fixed(0, 4), D(C::NCOMB), D(C::NDIR)}},
    {A::StressTensorA, 1, 'C', "StressTensorA", T::Real, 1, 3, {Fixed(1, 12), D(C::NFREQ), D(C::NDIR)}},
    {A::StressTensorB, 1, 'C', "StressTensorB", T::Real, 1, 3, {Fixed(1, 12), D(C::NFREQ), D(C::NDIR)}},
    {A::SpareA, 1, 'C', "SpareA", T::Real, 1, 2, {D(C::NFREQ), D(C::NDIR)}},
    {A::SpareB, 1, 'C', "SpareB", T::Real, 1, 2, {D(C::NFREQ), D(C::NDIR)}},
    {A::SpareC, 1, 'C', "SpareC", T::Real, 1, 2, {D(C::NFREQ), D(C::NDIR)}},
    {A::SeaStateMoments, 1, 'C', "SeaStateMoments", T::Real, 1, 3, {Fixed(0, 4), Fixed(1, 7500), Fixed(1, 36)}},
    {A::SpareD, 1, 'S', "SpareD", T::Double, 1, 2, {D(C::NFREQ), D(C::NDIR)}},
    {A::GridWork, 1, 'D', "GridWork", T::Real, 1, 1, {D(C::NGRID)}},
    {A::TransferAtFrequencies, 1, 'D', "TransferAtFrequencies", T::Real, 1, 1, {D(C::NFREQ)}},
    {A::ResponseSpectrum, 1, 'D', "ResponseSpectrum", T::Real, 1, 1, {D(C::NGRID)}},
    {A::MomentWork, 1, 'D', "MomentWork", T::Double, 1, 1, {Zero(C::NFREQ)}},
    {A::IntervalCoefficients, 1, 'D', "IntervalCoefficients", T::Double, 1, 2, {Fixed(0, 3), Zero(C::NFREQ, 1)}},
    {A::SP1Results, 2, '1', "SP1Results", T::Real, 1, 3, {D(C::NFREQ), D(C::NDIR), D(C::NPNT)}},
    {A::SP2Results, 2, '1', "SP2Results", T::Real, 1, 3, {D(C::NFREQ), D(C::NDIR), D(C::NPNT)}},
    {A::SP3Results, 2, '1', "SP3Results", T::Real, 1, 3, {D(C::NFREQ), D(C::NDIR), D(C::NPNT)}},
    {A::SPMResults, 2, '1', "SPMResults", T::Real, 1, 3, {D(C::NFREQ), D(C::NDIR), D(C::NPNT)}},
    {A::WeibullParams, 2, '1', "WeibullParams", T::Real, 1, 2, {Fixed(1, 3), D(C::NPNT)}},
    {A::MaxSeaState, 2, '1', "MaxSeaState", T::Integer, 1, 2, {Plus(C::NRDIR, 1), D(C::NPNT)}},
    {A::DirectionResults, 2, '1', "DirectionResults", T::Real, 1, 2, {Plus(C::NRDIR, 1), D(C::NPNT)}},
    {A::PointResults, 2, '1', "PointResults", T::Real, 1, 1, {D(C::NPNT)}},
    {A::ComponentMaxSeaState, 2, '1', "ComponentMaxSeaState", T::Integer, 1, 2, {Plus(C::NRDIR, 1), D(C::NPNT)}},
    {A::MomentM0, 2, '2', "MomentM0", T::Real, 1, 2, {D(C::NSEA), D(C::NPNT)}},
    {A::MomentM1, 2, '2', "MomentM1", T::Real, 1, 2, {D(C::NSEA), D(C::NPNT)}},
    {A::MomentM2, 2, '2', "MomentM2", T::Real, 1, 2, {D(C::NSEA), D(C::NPNT)}},
    {A::MomentM4, 2, '2', "MomentM4", T::Real, 1, 2, {D(C::NSEA), D(C::NPNT)}},
    {A::ComponentM0Read, 2, '2', "ComponentM0Read", T::Real, 1, 2, {D(C::NSEA), D(C::NPNT)}},
    {A::ComponentM2Read, 2, '2', "ComponentM2Read", T::Real, 1, 2, {D(C::NSEA), D(C::NPNT)}},
    {A::PointDamage, 4, ' ', "PointDamage", T::Real, 1, 1, {D(C::NPNT)}},
    {A::PointCycles, 4, ' ', "PointCycles", T::Real, 1, 1, {D(C::NPNT)}},
    {A::DirectionDamage, 4, ' ', "DirectionDamage", T::Real, 1, 2, {D(C::NRDIR), D(C::NPNT)}},
    {A::DirectionCycles, 4, ' ', "DirectionCycles", T::Real, 1, 2, {D(C::NRDIR), D(C::NPNT)}},
    {A::PartDamages, 4, ' ', "PartDamages", T::Real, 1, 2, {D(C::NSEA), D(C::NPNT)}},
    {A::PartCycles, 4, ' ', "PartCycles", T::Real, 1, 2, {D(C::NSEA), D(C::NPNT)}},
    {A::ComponentM0, 5, ' ', "ComponentM0", T::Real, 1, 3, {D(C::NSEA), D(C::NPNT), D(C::NCMP)}},
    {A::ComponentM2, 5, ' ', "ComponentM2", T::Real, 1, 3, {D(C::NSEA), D(C::NPNT), D(C::NCMP)}},
    {A::ComponentTransfer, 5, ' ', "ComponentTransfer", T::Real, 1, 4, {D(C::NFREQ), D(C::NDIR), D(C::NPNT), D(C::NCMP)}},
    {A::ComponentStatic, 5, ' ', "ComponentStatic", T::Real, 1, 2, {D(C::NPNT), D(C::NCMP)}},
    {A::ComponentDirA, 5, ' ', "ComponentDirA", T::Real, 1, 3, {Plus(C::NRDIR, 1), D(C::NPNT), D(C::NCMP)}},
    {A::ComponentDirB, 5, ' ', "ComponentDirB", T::Real, 1, 3, {Plus(C::NRDIR, 1), D(C::NPNT), D(C::NCMP)}},
    {A::HotspotTransfer, 6, ' ', "HotspotTransfer", T::Real, 1, 2, {D(C::NFREQ), D(C::NDIR)}},
    {A::HotspotComponentTransfer, 6, ' ', "HotspotComponentTransfer", T::Real, 1, 3, {D(C::NFREQ), D(C::NDIR), D(C::NCMP)}},
    {A::HotspotComponentValues, 6, ' ', "HotspotComponentValues", T::Real, 1, 1, {D(C::NCMP)}},
    {A::LongTermLevelTables, 7, ' ', "LongTermLevelTables", T::Real, 10, 3, {Fixed(1, 5), D(C::NPT), Plus(C::NRDIR, 1)}},
    {A::LongTermTables, 7, ' ', "LongTermTables", T::Real, 7, 2, {D(C::NPT), Plus(C::NRDIR, 1)}},
    {A::LongTermPointValues, 7, ' ', "LongTermPointValues", T::Real, 1, 1, {D(C::NPT)}},
    {A::VtfLongTermTables, 8, ' ', "VtfLongTermTables", T::Real, 11, 2, {Fixed(1, 8), D(C::NPT)}},
};
// clang-format on
static_assert(std::size(kShapes) == kWorkArrayCount);

constexpr int kGroupCount = static_cast<int>(std::size(kGroups));

// Storage of one array. Only the member matching the shape's type is filled; the others stay
// empty. Real arrays hold one vector per copy, integer and double arrays a single vector.
struct ArrayStore {
    std::vector<std::vector<float>> reals;
    std::vector<std::int32_t> integers;
    std::vector<double> doubles;
    std::array<std::int64_t, 4> extents{};
};

// What HandleGroup remembers of a group. The sizes follow the order of the counts in the group's
// row, so for group 'A' of routine 1 they are NRDIR, NLEV and four zeros. They mean something only
// while allocated is true.
struct GroupRecord {
    bool allocated = false;
    std::array<std::int32_t, 6> sizes{};
};

struct WorkState {
    std::array<ArrayStore, kWorkArrayCount> arrays;
    std::array<GroupRecord, kGroupCount> records;
    WorkAllocationHook hook = nullptr;
};

// The state is built on first use and lives until the program ends, so arrays outlast the routine
// that allocated them.
WorkState& State() {
    static WorkState state;
    return state;
}

// Both routine and name must match, since the name ' ' occurs for several routines. Callers use
// the result as an index, so the pair they pass must have a row in kGroups.
int GroupIndex(std::int32_t routine, char name) {
    for (int g = 0; g < kGroupCount; ++g)
        if (kGroups[g].routine == routine && kGroups[g].name == name) return g;
    return -1;
}

// Swapping with an empty temporary gives the memory back; clear() would keep the capacity. The
// extents go to zero too, so a freed array reports no size.
void Free(ArrayStore& store) {
    std::vector<std::vector<float>>().swap(store.reals);
    std::vector<std::int32_t>().swap(store.integers);
    std::vector<double>().swap(store.doubles);
    store.extents = {};
}

// Allocates one array to the counts; false when the allocation fails.
bool Allocate(const WorkArrayShape& shape, const WorkCounts& counts) {
    WorkState& st = State();
    ArrayStore& store = st.arrays[static_cast<std::size_t>(shape.id)];
    // The product covers one copy. LongTermLevelTables with NPT = 20 and NRDIR = 8 has 5 * 20 * 9
    // = 900 elements. One dimension of extent 0 makes the array empty, which still counts as a
    // successful allocation.
    std::int64_t elements = 1;
    std::array<std::int64_t, 4> extents{};
    for (int d = 0; d < shape.rank; ++d) {
        extents[d] = DimensionExtent(shape.dims[d], counts);
        elements *= extents[d];
    }
    // The hook sees the elements of all copies together, 9000 for the ten copies of 900. A refusal
    // leaves the store as it was, already emptied by HandleGroup.
    if (st.hook != nullptr && !st.hook(shape.name, elements * shape.copies)) return false;
    try {
        const auto n = static_cast<std::size_t>(elements);
        if (shape.type == T::Real) {
            store.reals.resize(static_cast<std::size_t>(shape.copies));
            // Each copy is a separate zeroed vector. If a later copy can't be had, the handlers
            // below free the earlier ones as well, so the array is either complete or empty.
            for (auto& copy : store.reals) copy.assign(n, 0.0f);
        } else if (shape.type == T::Integer) {
            store.integers.assign(n, 0);
        } else {
            store.doubles.assign(n, 0.0);
        }
    } catch (const std::bad_alloc&) {
        Free(store);
        // An ordinary shortage of memory arrives here; a count above what a vector can ever hold
        // arrives as length_error below. Both are reported to the caller as the same failure.
        return false;
    } catch (const std::length_error&) {
        Free(store);
        return false;
    }
    // Stored only once the memory is there, so the extents describe an array that exists.
    store.extents = extents;
    return true;
}

// The number in the message is that of the routine called, not the owner of the group: KBALL3
// failing on group 'A' of routine 1 reports KBALL3.
void AllocationFailure(std::int32_t routine, std::int32_t& status) {
    support::MSGPUT("/KBALL" + std::to_string(routine) + "/ ERROR IN MEMORY ALLOCATION");
    support::MSGPUT(" ");
    support::MSGUSE(2);
    status = -6;
}

// The allocate-or-keep rule for one group; false after an allocation failure.
bool HandleGroup(std::int32_t routine, char name, const WorkCounts& counts) {
    WorkState& st = State();
    const int g = GroupIndex(routine, name);
    const WorkGroup& group = kGroups[g];
    GroupRecord& record = st.records[static_cast<std::size_t>(g)];
    // Unused places stay 0 here and in the record, so comparing the whole arrays is enough. If
    // NLEV goes from 10 to 20 with NRDIR = 8, {8, 10, 0...} differs from {8, 20, 0...} and group
    // 'A' of routine 1 is rebuilt.
    std::array<std::int32_t, 6> sizes{};
    for (std::size_t k = 0; k < group.counts.size(); ++k)
        if (group.counts[k] != C::None) sizes[k] = counts[static_cast<std::size_t>(group.counts[k])];
    // A kept group also keeps its old values, so a caller that needs a clean start must reset them
    // itself, as KBALL2 does for some of its arrays.
    if (record.allocated && record.sizes == sizes) return true;
    // Cleared before anything is freed and set again only after the last array succeeds. After a
    // failure part of the group may hold memory, but the next call sees the group as unallocated
    // and starts over.
    record.allocated = false;
    // The whole group is freed before the first new array is requested, so old and new arrays need
    // not fit in memory together.
    for (const WorkArrayShape& shape : kShapes)
        if (shape.routine == routine && shape.group == name) Free(st.arrays[static_cast<std::size_t>(shape.id)]);
    for (const WorkArrayShape& shape : kShapes)
        if (shape.routine == routine && shape.group == name && !Allocate(shape, counts)) return false;
    record.sizes = sizes;
    record.allocated = true;
    return true;
}

// The counts of the current run; the routine-specific ones are set by the caller.
WorkCounts RunCounts() {
    const RunEnvironment& env = TheRunEnvironment();
    WorkCounts c{};
    c[static_cast<std::size_t>(C::NDIR)] = env.dimensions[kEnvDirections];
    c[static_cast<std::size_t>(C::NRDIR)] = env.dimensions[kEnvRunDirections];
    c[static_cast<std::size_t>(C::NFREQ)] = env.dimensions[kEnvFrequencies];
    c[static_cast<std::size_t>(C::NGRID)] = env.dimensions[kEnvGridPoints];
    c[static_cast<std::size_t>(C::NSEA)] = env.dimensions[kEnvSeaStates];
    c[static_cast<std::size_t>(C::NCOMB)] = env.dimensions[kEnvCombinations];
    c[static_cast<std::size_t>(C::NPNT)] = TheRunState().CheckPointCount;
    return c;
}

void Set(WorkCounts& counts, C count, std::int32_t value) { counts[static_cast<std::size_t>(count)] = value; }

// Works in list order and stops at the first failure. Groups finished before it stay allocated
// with their sizes recorded, so a repeated call with the same counts keeps them and resumes at the
// failed one.
bool Groups(std::int32_t routine, std::initializer_list<std::pair<std::int32_t, char>> groups, const WorkCounts& counts,
            std::int32_t& status) {
    for (const auto& [owner, name] : groups) {
        if (!HandleGroup(owner, name, counts)) {
            AllocationFailure(routine, status);
            return false;
        }
    }
    return true;
}

}  // namespace

std::span<const WorkArrayShape> WorkArrayShapes() { return kShapes; }
std::span<const WorkGroup> WorkGroups() { return kGroups; }
// The enum value is the row number, so kShapes must stay in the order of WorkArray. The
// static_assert checks only that the lengths agree; two swapped rows would still compile.
const WorkArrayShape& ShapeOf(WorkArray array) { return kShapes[static_cast<std::size_t>(array)]; }

std::int64_t DimensionExtent(const WorkDimension& dimension, const WorkCounts& counts) {
    const std::int64_t upper =
        (dimension.count == C::None ? 0 : counts[static_cast<std::size_t>(dimension.count)]) + dimension.offset;
    // Both bounds are included, hence the + 1. A count of 0 with lower bound 1 gives 0, and a
    // negative count is held at 0 instead of making the element product negative.
    return std::max<std::int64_t>(0, upper - dimension.lower + 1);
}

void KBALL1(std::int32_t nlev, std::int32_t& status) {
    status = 0;
    std::array<char, 15> points{};
    // Blanks first, so that any character the read leaves untouched compares as a blank and not as
    // a zero byte.
    points.fill(' ');
    database::DAGETC("FATIGUE CHECK POINTS", points);
    const std::string text(points.data(), points.size());
    WorkCounts counts = RunCounts();
    Set(counts, C::NLEV, nlev);
    // rfind with position 0 can match only at the start, so this is a prefix test: text beginning
    // with HOTSPOTS gives SideWork two sides, other text one.
    Set(counts, C::NSIDE, text.rfind("HOTSPOTS", 0) == 0 ? 2 : 1);
    Groups(1, {{1, 'A'}, {1, 'B'}, {1, 'C'}, {1, 'S'}, {1, 'D'}}, counts, status);
}

void KBALL2(std::int32_t& status) {
    status = 0;
    // After a failure the starting values are not set, so the contents can be relied on only when
    // status is 0.
    if (!Groups(2, {{2, '1'}, {2, '2'}}, RunCounts(), status)) return;
    // Allocation fills with 0, but these two start at 1, and a kept group still holds the previous
    // values. The fill therefore runs on each successful call, whether or not the group was
    // reallocated.
    for (A a : {A::MaxSeaState, A::ComponentMaxSeaState}) std::ranges::fill(IntegerWork(a), 1);
    // Needed for a kept group; after a new allocation the values are already 0. ComponentM0Read
    // and ComponentM2Read are not in the list, so in a kept group they retain their earlier
    // contents.
    for (A a : {A::WeibullParams, A::DirectionResults, A::MomentM0, A::MomentM1, A::MomentM2, A::MomentM4,
                A::SP1Results, A::SP2Results, A::SP3Results, A::SPMResults, A::PointResults})
        std::ranges::fill(RealWork(a), 0.0f);
}

// Passing a different nlev than KBALL1 did rebuilds the exceedance arrays and loses their
// contents, while groups 'B', 'C' and 'D' stay untouched.
void KBALL3(std::int32_t nlev, std::int32_t& status) {
    status = 0;
    WorkCounts counts = RunCounts();
    Set(counts, C::NLEV, nlev);
    Groups(3, {{1, 'A'}, {1, 'S'}}, counts, status);
}

void KBALL4(std::int32_t& status) {
    status = 0;
    Groups(4, {{4, ' '}}, RunCounts(), status);
}

void KBALL5(std::int32_t ncmp, std::int32_t& status) {
    status = 0;
    WorkCounts counts = RunCounts();
    // At least one component is dimensioned, so ncmp = 0 doesn't make the component arrays empty.
    // Values 0 and 1 give equal sizes, and switching between them keeps the group.
    Set(counts, C::NCMP, std::max(1, ncmp));
    Groups(5, {{5, ' '}}, counts, status);
}

void KBALL6(std::int32_t ncmp, std::int32_t& status) {
    status = 0;
    WorkCounts counts = RunCounts();
    Set(counts, C::NCMP, std::max(1, ncmp));
    Groups(6, {{6, ' '}}, counts, status);
}

void KBALL7(std::int32_t npt, std::int32_t& status) {
    status = 0;
    WorkCounts counts = RunCounts();
    // Taken as given, without a lower limit: npt = 0 yields empty arrays, yet the group counts as
    // allocated and status stays 0.
    Set(counts, C::NPT, npt);
    Groups(7, {{7, ' '}}, counts, status);
}

// Has its own record although KBALL7 also depends on NPT, so either can be resized without
// disturbing the other. With npt = 20 each of the 11 copies holds 8 * 20 = 160 values.
void KBALL8(std::int32_t npt, std::int32_t& status) {
    status = 0;
    WorkCounts counts = RunCounts();
    Set(counts, C::NPT, npt);
    Groups(8, {{8, ' '}}, counts, status);
}

// An array that is unallocated or not of type Real has no copies, so it takes the same path as a
// copy number out of range and yields an empty vector.
std::vector<float>& RealWork(WorkArray array, std::int32_t copy) {
    static std::vector<float> none;
    auto& reals = State().arrays[static_cast<std::size_t>(array)].reals;
    if (copy < 0 || static_cast<std::size_t>(copy) >= reals.size()) {
        // The fallback vector is shared by all such calls and can be changed through the returned
        // reference, so it is emptied again each time.
        none.clear();
        return none;
    }
    return reals[static_cast<std::size_t>(copy)];
}

// For an array of another type, or one not allocated, this is the array's own empty vector.
// Pointers to elements end with the next reallocation of the group.
std::vector<std::int32_t>& IntegerWork(WorkArray array) {
    return State().arrays[static_cast<std::size_t>(array)].integers;
}

std::vector<double>& DoubleWork(WorkArray array) { return State().arrays[static_cast<std::size_t>(array)].doubles; }

// A view of the stored extents, so it changes with the next allocation; places beyond the rank are
// 0. They give the strides: with extents 11 and 8, element (2, 3) of ExcByDirection, bounds from 0
// and 1, lies at 2 + (3 - 1) * 11 = 24.
std::span<const std::int64_t, 4> WorkExtents(WorkArray array) {
    return State().arrays[static_cast<std::size_t>(array)].extents;
}

// Answers for the group as a whole: after a failed allocation it is false even for an array of the
// group that did get its memory.
bool WorkArrayAllocated(WorkArray array) {
    const WorkArrayShape& shape = ShapeOf(array);
    return State().records[static_cast<std::size_t>(GroupIndex(shape.routine, shape.group))].allocated;
}

// Stays in force until replaced; WorkArraysReset does not remove it. A group that is kept requests
// no memory, so the hook isn't called for it.
void SetWorkAllocationHook(WorkAllocationHook hook) { State().hook = hook; }

void WorkArraysReset() {
    WorkState& st = State();
    for (ArrayStore& store : st.arrays) Free(store);
    // Records must go together with the arrays. If they stayed, the next call with equal counts
    // would keep a group whose arrays are empty.
    st.records = {};
}

}  // namespace kalbro::fatigue
