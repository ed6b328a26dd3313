/*
 * Forecasts, measures and frees the space of a run's result records. The forecast takes the
 * positions of each check object, turns them into record sizes and places these page by page with
 * KBDSPL, whose state the caller holds, one for each directory. ObjectPositions and
 * DeleteRunRecords work in whatever directory is current, so their callers set it first. Those
 * public functions note the current directory at the start and go back to it at the end.
 */
#include "fatigue/results/result_space.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "fatigue/results/application_state.h"
#include "database/named_sets.h"
#include "database/settings_store.h"
#include "fatigue/results/result_tables.h"
#include "fatigue/results/run_state.h"

namespace kalbro::fatigue {

namespace {

namespace db = kalbro::database;

DirectorySpaceHook& Hook() {
    static DirectorySpaceHook hook = nullptr;
    return hook;
}

// Deletes the records of the run from the one table of the current directory.
void DeleteRunRecords(std::string_view tableName, std::int32_t runAddress) {
    std::int32_t table = 0, field = 0;
    if (!db::LookUpField(std::string(tableName) + ".IDT", table, field)) return;
    std::int32_t records = 0;
    db::DSNREC(table, records);
    if (records <= 0) return;
    db::DSSORT(table, field, db::JNONE, db::JSTON);
    // Runs from the last sorted position down, so that a deletion leaves the positions still to
    // visit in place: after deleting position 4 of 5, positions 3 to 1 are unchanged.
    for (std::int32_t position = records; position >= 1; --position) {
        std::int32_t address = db::JNOADR;
        db::DSADIX(table, field, db::JNONE, position, address);
        if (address == db::JNOADR) break;
        std::array<std::int32_t, 4> key{};
        std::int32_t n = 0;
        db::DSIAR1(db::JGET, table, address, field, key, 4, n);
        if (n >= 1 && key[0] == runAddress) db::DEDYRD(table, address);
    }
}

std::int64_t PageWords() {
    std::int32_t version = 0, bytesInt = 0, bytesReal = 0, bytesDouble = 0, textLength = 0, pages = 0, words = 0;
    db::DSPARQ(version, bytesInt, bytesReal, bytesDouble, textLength, pages, words);
    return words;
}

// Words a record of the table takes beside its variable areas: the fixed part of the layout (a
// variable field holds a descriptor there), the record head, the link words and one key-index
// entry of the key and its address, rounded up to even.
std::int64_t RecordOverhead(std::string_view tableName) {
    // With 4-byte integers, 46 bytes of fields and a key of 3 words this gives 12 + 7 + 3 + 1 =
    // 23, rounded up to 24. A table name that is not found counts no fields and gives 8.
    const ResultTable* table = FindResultTable(tableName);
    std::int64_t bytes = 0, key = 0;
    if (table != nullptr) {
        for (const ResultTableField& f : table->fields) {
            std::int32_t element = 0, size = 0;
            if (db::FieldSize(f.kind, f.lafld, f.lsfld, element, size)) bytes += size < 0 ? -size : size;
            if (db::IsKeyKind(f.kind)) key = std::max<std::int64_t>(f.lafld, 1);
        }
    }
    std::int32_t version = 0, bytesInt = 0, bytesReal = 0, bytesDouble = 0, textLength = 0, pages = 0, words = 0;
    db::DSPARQ(version, bytesInt, bytesReal, bytesDouble, textLength, pages, words);
    constexpr std::int64_t kHeadAndLinks = 5 + 2;
    std::int64_t overhead = (bytes + bytesInt - 1) / bytesInt + kHeadAndLinks + key + 1;
    return overhead + overhead % 2;
}

// The check objects of the run, each with the positions of its result records: an element one
// record of all its positions, a hotspot one record of one position for each of its 3 points.
std::vector<std::vector<std::int32_t>> ObjectPositions() {
    std::vector<std::vector<std::int32_t>> positions;
    const RunState& rs = TheRunState();
    std::array<char, 15> points{};
    points.fill(' ');
    db::DAGETC("FATIGUE CHECK POINTS", points);
    const std::string kind(points.data(), points.size());
    std::int32_t runTable = 0, memTable = 0, hotTable = 0, t = 0;
    if (rs.CheckKind.rfind("HOTSPOT", 0) == 0) {
        const std::int32_t status = db::LookUpFieldId("HOT.STA", hotTable);
        if (status <= 0) return positions;
        for (std::int32_t record = db::JNOADR;;) {
            db::DSADAD(hotTable, db::JALLNX, record);
            if (record == db::JNOADR) break;
            std::string text(15, ' ');
            std::int32_t len = 15;
            db::DSCHR1(db::JGET, hotTable, record, status, text, len);
            if (text.rfind("ACTIVE", 0) == 0 && text.find_first_not_of(' ', 6) == std::string::npos)
                positions.push_back({1, 1, 1});
        }
        return positions;
    }
    const std::int32_t nsp = db::LookUpFieldId("MEM.NSP", memTable), typ = db::LookUpFieldId("MEM.TYP", t);
    const std::int32_t memField = db::LookUpFieldId("RUN.MEM", runTable);
    std::vector<std::int32_t> members;
    std::int32_t count = 0;
    // The members named in the RUN record are used; the model is walked only when it names none or
    // there is no valid RUN record.
    if (memField > 0 && rs.RunRecordAddress != db::JNOADR && db::DSRECQ(rs.RunRecordAddress, runTable))
        db::DEDYNE(runTable, rs.RunRecordAddress, memField, count);
    if (count > 0) {
        members.assign(static_cast<std::size_t>(count), db::JNOADR);
        db::DEDYIA(db::JGET, runTable, rs.RunRecordAddress, memField, 1, count, members);
        members.resize(static_cast<std::size_t>(std::max(0, count)));
    } else {
        for (std::int32_t member = db::JNOADR, walked = 0; walked < 10000000; ++walked) {
            db::GSMNXT(member);
            if (member == db::JNOADR) break;
            members.push_back(member);
        }
    }
    const bool centre = kind.find("CENT-") != std::string::npos;
    const bool both = rs.CheckSide.rfind("BOTH", 0) == 0;
    for (std::int32_t member : members) {
        std::int32_t points = 0, type = 0;
        if (nsp > 0 && db::DSRECQ(member, memTable)) {
            db::DSINT1(db::JGET, memTable, member, nsp, points);
            if (typ > 0) db::DSINT1(db::JGET, memTable, member, typ, type);
        }
        if (type == 24 || type == 25 || type == 30 || type == 32) points -= 2;
        // A centre check replaces the count from the model, including the reduction above: one
        // position, or two when both sides are checked.
        if (centre) points = both ? 2 : 1;
        // A member without positions still takes a place in the list, and its record still costs
        // the overhead.
        positions.push_back({std::max(0, points)});
    }
    return positions;
}

}  // namespace

// The caller supplies `used` and `capacity`; `used` grows from the given value, while `fits` ends
// as the number of leading objects that stay below capacity. Status 1 means that at least one
// directory runs out. The loop still goes to the end, so `used` shows the full need.
void KBDSSZ(std::array<DirectoryForecast, 3>& forecast, std::int32_t& status) {
    status = 0;
    std::int32_t saved = 0, st = 0;
    db::GETDIR(saved);
    db::SETDIR(2, st);
    const RunEnvironment& env = TheRunEnvironment();
    const std::int64_t c = env.dimensions[kEnvDirections], d = env.dimensions[kEnvRunDirections];
    const std::int64_t e = env.dimensions[kEnvFrequencies], s = env.dimensions[kEnvSeaStates];
    // Words per position: FS1 the two principal stresses of the run directions and the sea-state
    // indexes; FS2 the two stresses of all directions, the Weibull parameters and the reserved
    // static-stress words; PCS one value per sea state.
    const std::array<std::int64_t, 3> perPosition{d + 2 * c * e + 1, 2 * c * e + 3 + 6, s};
    const std::array<std::int64_t, 3> overhead{RecordOverhead("FS1"), RecordOverhead("FS2"), RecordOverhead("PCS")};
    const std::int64_t page = PageWords();
    std::array<PlacementState, 3> placement{};
    const std::vector<std::vector<std::int32_t>> objects = ObjectPositions();
    for (auto& f : forecast) f.fits = 0;
    std::int32_t ordinal = 0;
    for (const std::vector<std::int32_t>& records : objects) {
        ++ordinal;
        for (std::size_t k = 0; k < 3; ++k) {
            DirectoryForecast& f = forecast[k];
            for (std::int32_t npos : records) {
                // Matters for the first record of a directory only; afterwards KBDSPL follows the
                // page position in its own state.
                const std::int64_t start = page > 0 ? f.used % page : 0;
                // The database starts a record that does not fit the rest of a page on the next page.
                f.used += KBDSPL(placement[k], start, overhead[k] + perPosition[k] * npos, 2, false);
            }
            // Reaching the capacity exactly already counts as full.
            if (f.used < f.capacity)
                f.fits = ordinal;
            else
                status = 1;
        }
    }
    if (saved > 0) db::SETDIR(saved, st);
}

// The figures stay 0 when the directory cannot be made current. Going back to the former directory
// reports into `st`, so the returned status is not overwritten.
void KBDSFS(std::int32_t directory, std::int32_t& total, std::int32_t& used, std::int32_t& free, std::int32_t& status) {
    total = used = free = 0;
    std::int32_t saved = 0, st = 0;
    db::GETDIR(saved);
    db::SETDIR(directory, status);
    if (status == 0) {
        std::array<char, 80> name{}, t1{}, t2{}, t3{}, t4{};
        std::int32_t mxtab = 0, mxfld = 0, msdir = 0, iw5 = 0, iw7 = 0, iw8 = 0;
        db::DSDIRQ(name, t1, t2, t3, t4, mxtab, mxfld, msdir, iw5, iw7, iw8);
        total = msdir;
        used = iw5;
        if (Hook() != nullptr) Hook()(directory, total, used);
        free = total - used;
    }
    if (saved > 0) db::SETDIR(saved, st);
}

// Stops at the first directory that cannot be made current and returns its status; what was
// deleted before stays deleted.
void KBDSDL(std::int32_t runAddress, std::int32_t& status) {
    // Paired by index with app.resultDirectories: the order must match, and that list must not be
    // longer than these eight names.
    static constexpr const char* kTables[] = {"FS1", "FS2", "PCS", "PDS", "MM0", "MM1", "MM2", "MM4"};
    status = 0;
    std::int32_t saved = 0, st = 0;
    db::GETDIR(saved);
    const ApplicationState& app = TheApplicationState();
    for (std::size_t i = 0; i < app.resultDirectories.size() && status == 0; ++i) {
        db::SETDIR(app.resultDirectories[i], status);
        if (status == 0) DeleteRunRecords(kTables[i], runAddress);
    }
    // The long-term directory and the component-moment directories hold records of the run too.
    for (std::int32_t offset = 0; offset <= 20 && status == 0 && app.longTermBase > 0; ++offset) {
        // With a base of 30, directory 30 is cleared of STA records and 31 to 50 of
        // component-moment records.
        db::SETDIR(app.longTermBase + offset, status);
        if (status != 0) break;
        std::string table = "STA", moment, component;
        if (offset > 0) ComponentMomentTable(offset, table, moment, component);
        DeleteRunRecords(table, runAddress);
    }
    if (saved > 0) db::SETDIR(saved, st);
}

// Returns the words a record uses up, including page space lost by placing it, so records must be
// passed in storage order. On pages of 1000 at position 900, 300 words without gap reuse cost 100
// + 300 = 400 and leave the position at 300.
std::int64_t KBDSPL(PlacementState& state, std::int64_t start, std::int64_t words, std::int64_t minimumGap,
                    bool reuseGaps) {
    std::int32_t version = 0, bytesInt = 0, bytesReal = 0, bytesDouble = 0, textLength = 0, pages = 0, pageWords = 0;
    db::DSPARQ(version, bytesInt, bytesReal, bytesDouble, textLength, pages, pageWords);
    const std::int64_t kPage = pageWords;
    // Sizes are even, and a record longer than a page takes whole pages: 2301 words on pages of
    // 1000 become 2302, then 3000.
    std::int64_t size = words + (words % 2);
    if (size > kPage) size = (size + kPage - 1) / kPage * kPage;
    if (!state.started) {
        state.started = true;
        state.pagePosition = start;
        state.gaps.fill(-1);
    }
    // A gap large enough takes the record, the largest first.
    for (std::int64_t& gap : state.gaps) {
        // Gaps are sorted in descending order with -1 for unused entries, so the first test meets
        // the largest. The record goes into space passed earlier, hence pagePosition stays.
        if (gap >= size && size <= kPage) {
            gap -= size;
            if (gap < minimumGap) gap = -1;
            std::ranges::sort(state.gaps, std::greater<>());
            state.used += size;
            return size;
        }
    }
    std::int64_t occupied = size;
    const std::int64_t rest = kPage - state.pagePosition;
    if (size > rest || size > kPage) {
        // The rest of the page is taken by the record that moves on, unless it is kept as a gap.
        if (!reuseGaps && state.pagePosition > 0) {
            occupied += rest;
        } else if (rest >= minimumGap && rest < size) {
            // A kept gap is not added to `occupied`; its words count once a later record takes
            // them. With no free entry, the smallest gap, last in the order, gives way to a larger
            // one.
            auto empty = std::ranges::find(state.gaps, -1);
            if (empty != state.gaps.end())
                *empty = rest;
            else
                state.gaps.back() = std::max(state.gaps.back(), rest);
            std::ranges::sort(state.gaps, std::greater<>());
        }
        state.pagePosition = 0;
    }
    std::int64_t end = state.pagePosition + size;
    const std::int64_t left = kPage - (end % kPage);
    // A remainder below the minimum gap is charged to this record: with a minimum of 4, a record
    // ending at 998 of 1000 also takes the last 2 words. On a page boundary `left` equals a whole
    // page and nothing is added.
    if (left < minimumGap && left != kPage) {
        occupied += left;
        end += left;
    }
    state.pagePosition = end % kPage;
    state.used += occupied;
    return occupied;
}

void SetDirectorySpaceHook(DirectorySpaceHook hook) { Hook() = hook; }

}  // namespace kalbro::fatigue
