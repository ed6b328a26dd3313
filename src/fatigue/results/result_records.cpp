/*
 * Moves the fatigue results of one element or hotspot between the work arrays of a run and the
 * result tables of the model. KBDSPG stores or reads the full set, KBDSPD reads the part a display
 * needs, and KBDSLT handles the moments and static stresses of the stress components. A record is
 * found by the run, object record and object number in the run state, with the component as a
 * fourth value in the long-term tables. Lengths follow from the run's counts, and a read accepts
 * no other length. The caller's directory is set back at the end.
 */
#include "fatigue/results/result_records.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/result_space.h"
#include "fatigue/results/result_tables.h"
#include "fatigue/results/run_state.h"
#include "fatigue/results/run_state_slots.h"
#include "fatigue/results/work_arrays.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::fatigue {

namespace {

namespace db = kalbro::database;
using A = WorkArray;

// Messages of the result records.
constexpr std::string_view kCapacityHead = "Exceeding capasity of database directory";
constexpr std::string_view kCapacityFs1 = "(Stress results data I):";
constexpr std::string_view kCapacityPcs = "(Part Cycles of Sea States):";
constexpr std::string_view kCapacityM0 = "(Component stress spectral moment M0):";
constexpr std::string_view kReduceFs1 = "assiged parameters below.";
constexpr std::string_view kReduceOther = "assigned parameters below.";
constexpr std::string_view kNotFound = "Could not get fatigue results data from database.";
constexpr std::string_view kNotSaved = "Data not saved or error in input address";
constexpr std::string_view kCreateFailed = ": DS database error in creating new record";
constexpr std::string_view kNotAllocated = ": the work arrays of the run do not hold this record.";

// Capacity bookkeeping slots of the run state.
constexpr int kCapacityFs1Slot = 0, kCapacityPcsSlot = 1, kCapacityM0Slot = 2;

// The fields of one result table, looked up by name in its directory.
struct TableFields {
    // data follows the order of the names given to Lookup, at most four, so the index k of the put
    // and get helpers is a place in that list and not a field number.
    std::int32_t table = 0, idt = 0, fcc = 0, nsz = 0;
    std::array<std::int32_t, 4> data{};
    bool ok = false;
};

// The head fields and the named data fields of table `name` in the current directory.
TableFields Lookup(const std::string& name, std::initializer_list<std::string_view> data) {
    TableFields f;
    // Takes the table number of the later lookups, which is not used: the one from the IDT lookup
    // stands for the whole table.
    std::int32_t table = 0;
    // A read looks the fields up once per record: their numbers are kept per directory.
    f.idt = db::KeptFieldId(name + ".IDT", f.table);
    f.fcc = db::KeptFieldId(name + ".FCC", table);
    f.nsz = db::KeptFieldId(name + ".NSZ", table);
    // One field that is not found clears ok, and FindRecord then reports no record instead of
    // searching.
    f.ok = f.table > 0 && f.idt > 0 && f.fcc > 0 && f.nsz > 0;
    std::size_t k = 0;
    for (std::string_view d : data) {
        f.data[k] = db::KeptFieldId(name + "." + std::string(d), table);
        f.ok = f.ok && f.data[k] > 0;
        ++k;
    }
    return f;
}

// The counts of the record's run: frequencies, run directions, transfer-function directions, sea
// states and positions.
struct Counts {
    std::int32_t nfr = 0, nwd = 0, ndt = 0, nss = 0, npos = 0;
};

// The number of positions is that of the current check. A store and KBDSLT use it as it stands,
// while Get works with the number stored in FS1.
Counts RunCounts() {
    const RunEnvironment& env = TheRunEnvironment();
    Counts c;
    c.ndt = env.dimensions[kEnvDirections];
    c.nwd = env.dimensions[kEnvRunDirections];
    c.nfr = env.dimensions[kEnvFrequencies];
    c.nss = env.dimensions[kEnvSeaStates];
    c.npos = TheRunState().CheckPointCount;
    return c;
}

// The key of the current record; `component` adds the fourth value.
std::array<std::int32_t, 4> Key(std::int32_t component = 0) {
    // All four values are built every time; the key length of 3 or 4 that the caller passes
    // decides whether the component takes part.
    const RunState& rs = TheRunState();
    return {rs.RunRecordAddress, rs.ObjectRecord, rs.ObjectNumber, component};
}

// Whether the work arrays hold the record's counts: points, directions and frequencies within the
// extents they were allocated with.
bool ArraysHold(const Counts& c, std::int32_t positions) {
    // A position count of 0, which FindRecord leaves when it reads none, is refused here, so Get
    // needs no separate test for it.
    if (positions < 1 || c.nfr < 0 || c.nwd < 0 || c.ndt < 0 || c.nss < 0) return false;
    for (A a : {A::SP1Results, A::MomentM0, A::PartCycles})
        if (!WorkArrayAllocated(a)) return false;
    const auto sp = WorkExtents(A::SP1Results);
    const auto smx = WorkExtents(A::MaxSeaState);
    const auto sea = WorkExtents(A::PartCycles);
    const auto mom = WorkExtents(A::MomentM0);
    // SP1 and SP2 are filled by run direction, SP3 and SPM by transfer-function direction, all
    // with the extents of SP1. The second extent must therefore hold the larger count: with 8 run
    // directions and 12 transfer-function directions it must be at least 12. The sea-state index
    // array has one row more than there are run directions.
    return sp[0] >= c.nfr && sp[1] >= std::max(c.nwd, c.ndt) && sp[2] >= positions && smx[0] >= c.nwd + 1 &&
           smx[1] >= positions && sea[0] >= c.nss && sea[1] >= positions && mom[0] >= c.nss && mom[1] >= positions &&
           WorkExtents(A::WeibullParams)[1] >= positions && WorkExtents(A::DirectionCycles)[0] >= c.nwd;
}

// Leading block (n0, n1, n2) of an array allocated with extents (e0, e1, e2), packed by index.
template <typename V>
std::vector<V> Pack(const std::vector<V>& array, std::span<const std::int64_t, 4> e, std::int64_t n0, std::int64_t n1,
                    std::int64_t n2 = 1, std::int64_t offset = 0) {
    // The first index runs fastest. The result holds just the used block, without the gaps the
    // allocated extents leave: with extents 5 x 4 and a block of 3 x 2 the elements 0, 1, 2, 5, 6,
    // 7 are taken. The offset moves the block to the plane of one component.
    std::vector<V> out(static_cast<std::size_t>(n0 * n1 * n2));
    std::size_t k = 0;
    const std::int64_t e1 = std::max<std::int64_t>(e[1], 1);
    for (std::int64_t i2 = 0; i2 < n2; ++i2)
        for (std::int64_t i1 = 0; i1 < n1; ++i1)
            for (std::int64_t i0 = 0; i0 < n0; ++i0)
                out[k++] = array[static_cast<std::size_t>(offset + i0 + e[0] * (i1 + e1 * i2))];
    return out;
}

// The inverse of Pack, with the same loop order, which must stay the same in both or stored
// records are read back scrambled. values must hold at least n0 * n1 * n2 entries. Elements of the
// array outside the block keep what they held before.
template <typename V>
void Unpack(const std::vector<V>& values, std::vector<V>& array, std::span<const std::int64_t, 4> e, std::int64_t n0,
            std::int64_t n1, std::int64_t n2 = 1, std::int64_t offset = 0) {
    std::size_t k = 0;
    const std::int64_t e1 = std::max<std::int64_t>(e[1], 1);
    for (std::int64_t i2 = 0; i2 < n2; ++i2)
        for (std::int64_t i1 = 0; i1 < n1; ++i1)
            for (std::int64_t i0 = 0; i0 < n0; ++i0)
                array[static_cast<std::size_t>(offset + i0 + e[0] * (i1 + e1 * i2))] = values[k++];
}

void CreateFailed(std::string_view routine, std::int32_t directory) {
    support::MSGPUT(std::string(routine) + std::string(kCreateFailed));
    support::MSGADD(1, "on directory");
    support::MSGAIN(1, directory);
    support::MSGUSE(-1);
}

// Gives -6, to be told from the -1 of a record not found and the 1 of a directory without room.
void NotAllocated(std::string_view routine, std::int32_t& status) {
    support::MSGPUT(std::string(routine) + std::string(kNotAllocated));
    support::MSGUSE(-1);
    status = -6;
}

void NotFound(std::int32_t directory, std::int32_t& status) {
    // Filled with blanks first, so the message prints blanks and not stray characters for whatever
    // the setting does not fill.
    std::array<char, 8> runName{};
    runName.fill(' ');
    db::DAGETC("RUN NAME", runName);
    support::MSGPUT(kNotFound);
    support::MSGADD(1, "directory");
    support::MSGAIN(1, directory);
    support::MSGADD(0, ".");
    support::MSGPUT(kNotSaved);
    support::MSGADD(1, "parameters.");
    support::MSGPUT("Address parameters: Run name =");
    support::MSGADD(1, std::string_view(runName.data(), runName.size()));
    support::MSGADD(0, ". Element/hotspot record =");
    support::MSGAIN(1, TheRunState().ObjectRecord);
    support::MSGUSE(-1);
    status = -1;
}

// The capacity check of one directory for a record of `size` words; false (message issued) when
// the directory has no room for it.
bool Capacity(int slot, std::int32_t directory, std::int64_t size, const Counts& c) {
    RunState& rs = TheRunState();
    // Position 0 makes this a test of the prefix: each check kind that begins with HOTSPOT counts
    // as a hotspot, any other as an element.
    const bool element = rs.CheckKind.rfind("HOTSPOT", 0) != 0;
    // Elements up to the run's object capacity pass without asking the database for its space.
    // Beyond it, and for hotspots from the first one, the directory is measured.
    if (element && rs.ElementCounter <= rs.RunObjectCapacity) return true;
    std::int32_t total = 0, used = 0, free = 0, st = 0;
    KBDSFS(directory, total, used, free, st);
    std::int64_t previous = rs.PreviousUsed[static_cast<std::size_t>(slot)];
    // The first measurement of a run has no earlier one to compare with, so the record size stands
    // in for the growth. With 2000 words used and a size of 500, previous becomes 1500 and the
    // requirement 500.
    if (rs.FirstCheck[static_cast<std::size_t>(slot)]) {
        previous = used - size;
        rs.FirstCheck[static_cast<std::size_t>(slot)] = false;
    }
    // Later checks take the growth of the directory since the last measurement as the need of the
    // next record: used going from 2000 to 2600 requires 600 free words, whatever size is passed
    // in. A directory that shrank requires 0, not a negative amount.
    const std::int64_t required = std::max<std::int64_t>(0, used - previous);
    rs.PreviousUsed[static_cast<std::size_t>(slot)] = used;
    if (free >= required) return true;
    support::MSGPUT(" ");
    support::MSGPUT(kCapacityHead);
    support::MSGAIN(1, directory);
    support::MSGADD(1, slot == kCapacityFs1Slot ? kCapacityFs1 : slot == kCapacityPcsSlot ? kCapacityPcs : kCapacityM0);
    if (element) {
        support::MSGPUT("Processing element");
        support::MSGAIN(1, rs.ElementCounter);
        support::MSGADD(1, "of total");
        support::MSGAIN(1, rs.RunElementCount);
        support::MSGADD(1, "elements.");
    } else {
        support::MSGPUT("Processing hotspot");
        support::MSGADD(1, rs.HotspotName);
        support::MSGADD(0, ".");
    }
    support::MSGPUT("Required record size");
    support::MSGAIN(1, static_cast<int>(required));
    support::MSGADD(1, "exceeds free space");
    support::MSGAIN(1, free);
    support::MSGADD(1, "on directory");
    support::MSGPUT("Too big problem to save all data. Reduce");
    support::MSGADD(1, slot == kCapacityFs1Slot ? kReduceFs1 : kReduceOther);
    support::MSGPUT("Elements =");
    support::MSGAIN(1, element ? rs.RunElementCount : rs.RunHotspotCount);
    support::MSGADD(0, ". Wave directions =");
    support::MSGAIN(1, c.nwd);
    if (slot != kCapacityFs1Slot) {
        support::MSGADD(0, ". Scatter points =");
        // The sea states of all run directions are counted together, so 96 sea states over 8
        // directions are reported as 12 scatter points. Without directions 0 is printed and the
        // division avoided.
        support::MSGAIN(1, c.nwd > 0 ? c.nss / c.nwd : 0);
    }
    support::MSGUSE(-1);
    return false;
}

// Creates a record with its variable fields and writes the head (IDT, NSZ, FCC). Status of the
// creation.
std::int32_t CreateRecord(std::string_view routine, std::int32_t directory, const TableFields& f,
                          std::span<const std::int32_t> sizes, std::int32_t keyLength, std::int32_t component,
                          std::int32_t& record) {
    // The sizes pair with the first fields named in the lookup, so both lists must be in the same
    // order and there may be no more sizes than names.
    std::vector<std::int32_t> ids;
    for (std::size_t k = 0; k < sizes.size(); ++k) ids.push_back(f.data[k]);
    std::int32_t st = 0;
    // Set before the call so that a creation which reports status 0 but gives no address is still
    // caught below, where it is returned as -1 and never as success.
    record = db::JNOADR;
    db::DSRECV(f.table, static_cast<std::int32_t>(sizes.size()), sizes, ids, record, st);
    if (st != 0 || record == db::JNOADR) {
        CreateFailed(routine, directory);
        return st != 0 ? st : -1;
    }
    std::array<std::int32_t, 4> key = Key(component);
    std::int32_t n = keyLength;
    db::DSIAR1(db::JPUT, f.table, record, f.idt, key, keyLength, n);
    // The number of positions goes into the record because the reading side compares it with its
    // own count, or in FS1 takes its lengths from it.
    std::array<std::int32_t, 1> nsz{TheRunState().CheckPointCount};
    n = 1;
    db::DSIAR1(db::JPUT, f.table, record, f.nsz, nsz, 1, n);
    std::string fcc = TheRunState().CheckKind;
    // The text is padded or cut to exactly 8 characters, the length passed to the write.
    fcc.resize(8, ' ');
    std::int32_t len = 8;
    db::DSCHR1(db::JPUT, f.table, record, f.fcc, fcc, len);
    return 0;
}

// The length of the vector is the number of values written, so callers pack to the same size they
// created the field with.
void PutReals(const TableFields& f, std::int32_t record, int k, std::vector<float> values) {
    std::int32_t n = static_cast<std::int32_t>(values.size());
    db::DSRAR1(db::JPUT, f.table, record, f.data[static_cast<std::size_t>(k)], values, n, n);
}

void PutIntegers(const TableFields& f, std::int32_t record, int k, std::vector<std::int32_t> values) {
    std::int32_t n = static_cast<std::int32_t>(values.size());
    db::DSIAR1(db::JPUT, f.table, record, f.data[static_cast<std::size_t>(k)], values, n, n);
}

// Reads exactly `expected` values of a data field; false when the stored length differs.
bool GetReals(const TableFields& f, std::int32_t record, int k, std::int64_t expected, std::vector<float>& values) {
    values.assign(static_cast<std::size_t>(expected), 0.0f);
    std::int32_t n = 0;
    db::DSRAR1(db::JGET, f.table, record, f.data[static_cast<std::size_t>(k)], values,
               static_cast<std::int32_t>(expected), n);
    // A record stored under other counts of frequencies, directions or sea states fails here,
    // before Unpack could spread its values with the wrong stride.
    return n == expected;
}

bool GetIntegers(const TableFields& f, std::int32_t record, int k, std::int64_t expected,
                 std::vector<std::int32_t>& values) {
    values.assign(static_cast<std::size_t>(expected), 0);
    std::int32_t n = 0;
    db::DSIAR1(db::JGET, f.table, record, f.data[static_cast<std::size_t>(k)], values,
               static_cast<std::int32_t>(expected), n);
    return n == expected;
}

// The record of the current key in the table, and its stored number of positions (0 when the
// record is missing or its count is not one the work arrays can hold).
std::int32_t FindRecord(const TableFields& f, std::int32_t keyLength, std::int32_t component, std::int32_t& positions) {
    positions = 0;
    if (!f.ok) return db::JNOADR;
    const std::array<std::int32_t, 4> key = Key(component);
    std::int32_t at = 0, record = db::JNOADR;
    db::DSKIA1(f.table, f.idt, db::JNONE, key, keyLength, at, record);
    if (record == db::JNOADR) return record;
    std::array<std::int32_t, 1> nsz{};
    std::int32_t n = 0;
    db::DSIAR1(db::JGET, f.table, record, f.nsz, nsz, 1, n);
    // The count is taken only when exactly one value was read; otherwise it stays 0, which no
    // caller accepts as a match.
    if (n == 1) positions = nsz[0];
    return record;
}

// The sums per run direction and the totals per position of a per-sea-state array.
void SumByDirection(const std::vector<float>& perSea, std::span<const std::int64_t, 4> e, std::int32_t nss,
                    std::int32_t nwd, std::int32_t positions, A sums, A totals) {
    std::vector<float>& bySum = RealWork(sums);
    std::vector<float>& byTotal = RealWork(totals);
    const auto se = WorkExtents(sums);
    const std::vector<std::int32_t>& direction = TheRunEnvironment().seaStateDirections;
    // The work arrays outlive the record, and the loop below adds to them, so the block in use is
    // cleared first.
    for (std::int32_t p = 0; p < positions; ++p) {
        for (std::int32_t d = 0; d < nwd; ++d) bySum[static_cast<std::size_t>(d + se[0] * p)] = 0.0f;
        byTotal[static_cast<std::size_t>(p)] = 0.0f;
    }
    for (std::int32_t s = 0; s < nss; ++s) {
        // Direction numbers start at 1. A sea state past the end of the list gets 0, and a number
        // outside 1 to nwd adds to the total only.
        const std::int32_t d =
            static_cast<std::size_t>(s) < direction.size() ? direction[static_cast<std::size_t>(s)] : 0;
        for (std::int32_t p = 0; p < positions; ++p) {
            const float v = perSea[static_cast<std::size_t>(s + e[0] * p)];
            // With two directions, sea states in directions 1, 2, 2 and values 0.1, 0.2, 0.3, the
            // sums become 0.1 and 0.5 and the total 0.6.
            if (d >= 1 && d <= nwd) bySum[static_cast<std::size_t>(d - 1 + se[0] * p)] += v;
            byTotal[static_cast<std::size_t>(p)] += v;
        }
    }
}

// Steps of a GET: "all" reads FS1, FS2, PCS, PDS and the moment tables, else the display's four.
void Get(std::string_view routine, bool all, std::int32_t& status) {
    (void)routine;
    // Fields are unpacked as soon as they are read, so a failure at a later table leaves the work
    // arrays with a part of the new record. They are to be used only when the status is 0. The
    // directory is left changed; the callers set it back.
    status = 0;
    const ApplicationState& app = TheApplicationState();
    const Counts c = RunCounts();
    std::int32_t st = 0;
    std::int32_t positions = 0;
    // FS1 gives the stored number of positions for all later tables.
    db::SETDIR(app.resultDirectories[0], st);
    TableFields fs1 = Lookup("FS1", {"SP1", "SP2", "SMX"});
    std::int32_t record = FindRecord(fs1, 3, 0, positions);
    // The check of the arrays must follow the search, since the stored number of positions comes
    // from the record, and must precede the first Unpack, which does no range check of its own.
    if (record == db::JNOADR || !ArraysHold(c, positions)) return NotFound(app.resultDirectories[0], status);
    std::vector<float> values;
    std::vector<std::int32_t> integers;
    const auto sp = WorkExtents(A::SP1Results);
    const std::int64_t spLength = std::int64_t{c.nwd} * c.nfr * positions;
    if (!GetIntegers(fs1, record, 2, std::int64_t{c.nwd + 1} * positions, integers))
        return NotFound(app.resultDirectories[0], status);
    Unpack(integers, IntegerWork(A::MaxSeaState), WorkExtents(A::MaxSeaState), c.nwd + 1, positions);
    if (!GetReals(fs1, record, 0, spLength, values)) return NotFound(app.resultDirectories[0], status);
    Unpack(values, RealWork(A::SP1Results), sp, c.nfr, c.nwd, positions);
    if (!GetReals(fs1, record, 1, spLength, values)) return NotFound(app.resultDirectories[0], status);
    Unpack(values, RealWork(A::SP2Results), sp, c.nfr, c.nwd, positions);
    // FS2.
    db::SETDIR(app.resultDirectories[1], st);
    TableFields fs2 = Lookup("FS2", {"SP3", "SPM", "WBP"});
    std::int32_t stored = 0;
    record = FindRecord(fs2, 3, 0, stored);
    // SP3 and SPM cover the transfer-function directions, not the run directions of SP1 and SP2.
    // With 30 frequencies, 8 positions, 12 transfer-function and 8 run directions the lengths are
    // 2880 and 1920.
    const std::int64_t fullLength = std::int64_t{c.ndt} * c.nfr * positions;
    if (record == db::JNOADR || stored != positions) return NotFound(app.resultDirectories[1], status);
    if (!GetReals(fs2, record, 0, fullLength, values)) return NotFound(app.resultDirectories[1], status);
    Unpack(values, RealWork(A::SP3Results), sp, c.nfr, c.ndt, positions);
    if (!GetReals(fs2, record, 1, fullLength, values)) return NotFound(app.resultDirectories[1], status);
    Unpack(values, RealWork(A::SPMResults), sp, c.nfr, c.ndt, positions);
    if (!GetReals(fs2, record, 2, std::int64_t{3} * positions, values))
        return NotFound(app.resultDirectories[1], status);
    Unpack(values, RealWork(A::WeibullParams), WorkExtents(A::WeibullParams), 3, positions);
    // Part cycles and part damages with their sums per direction and totals.
    struct PerSea {
        const char* table;
        std::size_t directory;
        A array, sums, totals;
    };
    // A::Count in the last two places marks a table without sums. The order matters: a display
    // read stops at the first such table, so PCS and PDS must stay ahead of the moment tables.
    const PerSea perSea[] = {{"PCS", 2, A::PartCycles, A::DirectionCycles, A::PointCycles},
                             {"PDS", 3, A::PartDamages, A::DirectionDamage, A::PointDamage},
                             {"MM0", 4, A::MomentM0, A::Count, A::Count},
                             {"MM1", 5, A::MomentM1, A::Count, A::Count},
                             {"MM2", 6, A::MomentM2, A::Count, A::Count},
                             {"MM4", 7, A::MomentM4, A::Count, A::Count}};
    for (const PerSea& t : perSea) {
        if (!all && t.sums == A::Count) break;
        const std::int32_t directory = app.resultDirectories[t.directory];
        db::SETDIR(directory, st);
        TableFields f = Lookup(t.table, {t.table});
        record = FindRecord(f, 3, 0, stored);
        if (record == db::JNOADR || stored != positions) return NotFound(directory, status);
        if (!GetReals(f, record, 0, std::int64_t{c.nss} * positions, values)) return NotFound(directory, status);
        const auto e = WorkExtents(t.array);
        Unpack(values, RealWork(t.array), e, c.nss, positions);
        // The sums and totals are not stored in these tables; they are rebuilt from the values per
        // sea state after each read.
        if (t.sums != A::Count) SumByDirection(RealWork(t.array), e, c.nss, c.nwd, positions, t.sums, t.totals);
    }
}

// Component number (1..10) of a component name, 0 when it is none of the ten.
std::int32_t ComponentNumber(std::string_view name) {
    for (std::int32_t i = 1; i <= 10; ++i) {
        std::string table, moment, component;
        // Each component has two consecutive tables, and the odd offset names the first of them:
        // component 3 is asked for at offset 5. The name must come without trailing blanks, as the
        // callers trim it.
        ComponentMomentTable(2 * i - 1, table, moment, component);
        if (component == name) return i;
    }
    return 0;
}

// The chosen components of the run: indexes c (1 ...) into the run's component list.
std::vector<std::int32_t> ChosenComponents(const RunState& rs) {
    std::vector<std::int32_t> chosen;
    // An empty list is a valid answer with a meaning of its own: KBDSLT then works without
    // component moments. It results when the long-term response option is not 1, when the count is
    // 0, or when the chosen name is not in the list.
    if (rs.LongTermSettings[kLongTermResponseOption] != 1) return chosen;
    // The run state keeps at most ten names, so the count is held to 0 to 10 before it is used as
    // an index.
    const std::int32_t count = std::clamp(rs.LongTermComponentCount, 0, 10);
    if (rs.LongTermSettings[kLongTermAllComponents] == 1) {
        for (std::int32_t c = 1; c <= count; ++c) chosen.push_back(c);
        return chosen;
    }
    for (std::int32_t c = 1; c <= count; ++c)
        if (support::TrimBlankRight(rs.ComponentNames[static_cast<std::size_t>(c - 1)]) ==
            support::TrimBlankRight(rs.ChosenComponent)) {
            chosen.push_back(c);
            break;
        }
    return chosen;
}

}  // namespace

// Call it before the first store of a run. Otherwise the first capacity check would take the
// growth since the last measurement of the earlier run as the size of a record.
void ResultRecordsRunStart() { TheRunState().FirstCheck = {true, true, true}; }

// An operation other than GET and PUT changes nothing and returns 0. Status 1 means that a
// directory has no room, -6 that the work arrays are too small; other values come from the read or
// from the creation of a record.
void KBDSPG(std::string_view operation, std::int32_t& status) {
    status = 0;
    std::int32_t saved = 0, st = 0;
    db::GETDIR(saved);
    const ApplicationState& app = TheApplicationState();
    const Counts c = RunCounts();
    if (operation == "GET") {
        Get("KBDSPG", true, status);
    } else if (operation == "PUT") {
        // Tested before any record is created, so a store that cannot pack its values leaves the
        // tables untouched.
        if (!ArraysHold(c, c.npos)) {
            NotAllocated("KBDSPG", status);
            db::SETDIR(saved, st);
            return;
        }
        const auto sp = WorkExtents(A::SP1Results);
        const std::int32_t spLength = c.nwd * c.nfr * c.npos, smxLength = (c.nwd + 1) * c.npos;
        const std::int32_t fullLength = c.ndt * c.nfr * c.npos, seaLength = c.nss * c.npos;
        std::int32_t record = db::JNOADR;
        // FS1.
        const std::int32_t fs1Directory = app.resultDirectories[0];
        db::SETDIR(fs1Directory, st);
        TableFields fs1 = Lookup("FS1", {"SP1", "SP2", "SMX"});
        if (!Capacity(kCapacityFs1Slot, fs1Directory, 2 * std::int64_t{spLength} + smxLength, c)) {
            // Every later step asks for status 0, so a directory without room for FS1 stops the
            // whole store and not this table alone.
            status = 1;
        } else {
            const std::array<std::int32_t, 3> sizes{spLength, spLength, smxLength};
            status = CreateRecord("KBDSPG", fs1Directory, fs1, sizes, 3, 0, record);
        }
        if (status == 0) {
            PutIntegers(fs1, record, 2,
                        Pack(IntegerWork(A::MaxSeaState), WorkExtents(A::MaxSeaState), c.nwd + 1, c.npos));
            PutReals(fs1, record, 0, Pack(RealWork(A::SP1Results), sp, c.nfr, c.nwd, c.npos));
            PutReals(fs1, record, 1, Pack(RealWork(A::SP2Results), sp, c.nfr, c.nwd, c.npos));
            // FS2; its static-stress field is reserved, not written.
            db::SETDIR(app.resultDirectories[1], st);
            TableFields fs2 = Lookup("FS2", {"SP3", "SPM", "WBP", "STA"});
            const std::array<std::int32_t, 4> sizes{fullLength, fullLength, 3 * c.npos, 6 * c.npos};
            status = CreateRecord("KBDSPG", app.resultDirectories[1], fs2, sizes, 3, 0, record);
            if (status == 0) {
                PutReals(fs2, record, 0, Pack(RealWork(A::SP3Results), sp, c.nfr, c.ndt, c.npos));
                PutReals(fs2, record, 1, Pack(RealWork(A::SPMResults), sp, c.nfr, c.ndt, c.npos));
                PutReals(fs2, record, 2, Pack(RealWork(A::WeibullParams), WorkExtents(A::WeibullParams), 3, c.npos));
            }
        }
        struct PerSea {
            const char* table;
            std::size_t directory;
            A array;
        };
        const PerSea perSea[] = {{"PCS", 2, A::PartCycles}, {"PDS", 3, A::PartDamages}, {"MM0", 4, A::MomentM0},
                                 {"MM1", 5, A::MomentM1},   {"MM2", 6, A::MomentM2},    {"MM4", 7, A::MomentM4}};
        for (const PerSea& t : perSea) {
            if (status != 0) break;
            const std::int32_t directory = app.resultDirectories[t.directory];
            db::SETDIR(directory, st);
            TableFields f = Lookup(t.table, {t.table});
            // Room is measured for the PCS directory only. The five tables after it store records
            // of the same length, each in its own directory.
            if (t.directory == 2 && !Capacity(kCapacityPcsSlot, directory, seaLength, c)) {
                status = 1;
                break;
            }
            const std::array<std::int32_t, 1> sizes{seaLength};
            status = CreateRecord("KBDSPG", directory, f, sizes, 3, 0, record);
            if (status == 0) PutReals(f, record, 0, Pack(RealWork(t.array), WorkExtents(t.array), c.nss, c.npos));
        }
    }
    db::SETDIR(saved, st);
}

// Reading is the only operation here; anything else returns -1 without touching the directory or
// the work arrays.
void KBDSPD(std::string_view operation, std::int32_t& status) {
    status = -1;
    if (operation != "GET") return;
    std::int32_t saved = 0, st = 0;
    db::GETDIR(saved);
    Get("KBDSPD", false, status);
    db::SETDIR(saved, st);
}

// For a PUT without chosen components, flag 0 stores the static stresses of the current run and
// any other value stores nothing, with status 0. A GET does not look at the flag.
void KBDSLT(std::string_view operation, std::int32_t flag, std::int32_t& status) {
    status = 0;
    std::int32_t saved = 0, st = 0;
    db::GETDIR(saved);
    const ApplicationState& app = TheApplicationState();
    const RunState& rs = TheRunState();
    const Counts c = RunCounts();
    const std::int32_t longTerm = app.longTermBase;
    const bool put = operation == "PUT";
    if (!put && operation != "GET") {
        db::SETDIR(saved, st);
        return;
    }
    // The components of the record's run: those of the current run for a store, those saved with
    // the run of the key for a read.
    RunState run = rs;
    if (!put) {
        // The saved run is read into copies, so neither the current run state nor the application
        // state takes on its values. Only the component choices of the copy are used below; the
        // counts and the key remain those of the current run.
        ApplicationState runApp = app;
        db::SETDIR(2, st);
        if (!SavedRunStateRead(rs.RunRecordAddress, run, runApp)) {
            NotFound(2, status);
            db::SETDIR(saved, st);
            return;
        }
    }
    std::vector<std::int32_t> chosen = ChosenComponents(run);
    const bool noComponents = chosen.empty();
    if (noComponents && put && flag != 0) {
        db::SETDIR(saved, st);
        return;
    }
    // Without components a store writes the static stresses alone, and a read takes the moments
    // of the MM0 and MM2 tables.
    if (noComponents) chosen.push_back(1);
    const bool staticOnly = noComponents && put, fromMoments = noComponents && !put;
    // The search for the largest component needs a list that is not empty, which the added entry
    // guarantees. The third extent must reach that component, since each one has its own plane:
    // components 1, 2 and 6 need 6 planes.
    const bool hold = ArraysHold(c, c.npos) && WorkArrayAllocated(A::ComponentM0) &&
                      WorkExtents(A::ComponentM0)[0] >= c.nss && WorkExtents(A::ComponentM0)[1] >= c.npos &&
                      WorkExtents(A::ComponentM0)[2] >= *std::ranges::max_element(chosen) &&
                      WorkExtents(A::ComponentDirA)[0] >= c.nwd + 1;
    if (!hold) {
        NotAllocated("KBDSLT", status);
        db::SETDIR(saved, st);
        return;
    }
    const std::int32_t seaLength = c.nss * c.npos, smxLength = (c.nwd + 1) * c.npos;
    for (std::int32_t component : chosen) {
        const auto cm = WorkExtents(A::ComponentM0);
        // Start of the component's plane: with extents 100 x 8, component 3 begins at 100 * 8 * 2
        // = 1600. The allocated extents count here, not the sea states and positions in use.
        const std::int64_t seaOffset = cm[0] * cm[1] * (component - 1);
        const auto cs = WorkExtents(A::ComponentStatic);
        const auto cd = WorkExtents(A::ComponentDirA);
        if (fromMoments) {
            for (std::int32_t moment = 0; moment < 2; ++moment) {
                const std::int32_t directory = app.resultDirectories[moment == 0 ? 4 : 6];
                const std::string table = moment == 0 ? "MM0" : "MM2";
                db::SETDIR(directory, st);
                TableFields f = Lookup(table, {table});
                std::int32_t stored = 0;
                std::vector<float> values;
                const std::int32_t record = FindRecord(f, 3, 0, stored);
                if (record == db::JNOADR || stored != c.npos ||
                    !GetReals(f, record, 0, std::int64_t{seaLength}, values)) {
                    NotFound(directory, status);
                    break;
                }
                Unpack(values, RealWork(moment == 0 ? A::ComponentM0 : A::ComponentM2), cm, c.nss, c.npos);
            }
            if (status != 0) break;
        } else if (!staticOnly) {
            // Two numbers are at work. component is the place in the run's list and selects the
            // plane and the fourth key value; number is the fixed place among the ten names and
            // selects the table and directory. A name that is none of the ten is passed over, its
            // static stresses included.
            const std::int32_t number =
                ComponentNumber(support::TrimBlankRight(run.ComponentNames[static_cast<std::size_t>(component - 1)]));
            if (number == 0) continue;
            for (std::int32_t moment = 0; moment < 2; ++moment) {
                // Component number 3 has its M0 table at offset 5 and its M2 table at offset 6
                // from the long-term base. Offset 0 is the base directory itself, which holds STA.
                const std::int32_t offset = 2 * number - 1 + moment;
                const std::int32_t directory = longTerm + offset;
                std::string table, name, componentName;
                ComponentMomentTable(offset, table, name, componentName);
                db::SETDIR(directory, st);
                TableFields f = Lookup(table, {table});
                std::vector<float>& array = RealWork(moment == 0 ? A::ComponentM0 : A::ComponentM2);
                std::int32_t record = db::JNOADR;
                if (put) {
                    if (moment == 0 && !Capacity(kCapacityM0Slot, directory, seaLength, c)) {
                        status = 1;
                        db::SETDIR(saved, st);
                        return;
                    }
                    const std::array<std::int32_t, 1> sizes{seaLength};
                    status = CreateRecord("KBDSLT", directory, f, sizes, 4, component, record);
                    if (status != 0) break;
                    PutReals(f, record, 0, Pack(array, cm, c.nss, c.npos, 1, seaOffset));
                } else {
                    std::int32_t stored = 0;
                    std::vector<float> values;
                    record = FindRecord(f, 4, component, stored);
                    if (record == db::JNOADR || stored != c.npos ||
                        !GetReals(f, record, 0, std::int64_t{seaLength}, values)) {
                        NotFound(directory, status);
                        break;
                    }
                    Unpack(values, array, cm, c.nss, c.npos, 1, seaOffset);
                }
            }
            // The breaks above leave only the loop over the two moments; this one ends the loop
            // over the components, so the failing status is not overwritten by the STA step.
            if (status != 0) break;
        }
        // The static stresses and sea-state indexes of the component in the long-term directory.
        db::SETDIR(longTerm, st);
        TableFields f = Lookup("STA", {"STR", "SMX"});
        std::vector<float>& dirA = RealWork(A::ComponentDirA);
        const std::int64_t dirOffset = cd[0] * cd[1] * (component - 1);
        std::int32_t record = db::JNOADR;
        if (put) {
            const std::array<std::int32_t, 2> sizes{c.npos, smxLength};
            status = CreateRecord("KBDSLT", longTerm, f, sizes, 4, component, record);
            if (status != 0) break;
            // The static stresses are laid out as positions by components, so one component is a
            // single column: with a first extent of 8, component 3 starts at 16.
            PutReals(f, record, 0, Pack(RealWork(A::ComponentStatic), cs, c.npos, 1, 1, cs[0] * (component - 1)));
            std::vector<float> indexes = Pack(dirA, cd, c.nwd + 1, c.npos, 1, dirOffset);
            // The work array keeps the sea-state indexes as reals while the SMX field holds
            // integers. The conversion cuts off any fraction; whole numbers up to 16777216 pass
            // through a float unchanged.
            std::vector<std::int32_t> asIntegers(indexes.size());
            std::ranges::transform(indexes, asIntegers.begin(), [](float v) { return static_cast<std::int32_t>(v); });
            PutIntegers(f, record, 1, asIntegers);
        } else {
            std::int32_t stored = 0;
            std::vector<float> values;
            std::vector<std::int32_t> integers;
            record = FindRecord(f, 4, component, stored);
            // Both fields are read before either is unpacked, so a wrong length in one leaves the
            // static stresses and the indexes of this component as they were.
            if (record == db::JNOADR || stored != c.npos || !GetReals(f, record, 0, c.npos, values) ||
                !GetIntegers(f, record, 1, smxLength, integers)) {
                NotFound(longTerm, status);
                break;
            }
            Unpack(values, RealWork(A::ComponentStatic), cs, c.npos, 1, 1, cs[0] * (component - 1));
            std::vector<float> indexes(integers.begin(), integers.end());
            Unpack(indexes, dirA, cd, c.nwd + 1, c.npos, 1, dirOffset);
        }
    }
    // Reached also after a break, so the caller gets its directory back whether or not a component
    // failed.
    db::SETDIR(saved, st);
}

}  // namespace kalbro::fatigue
