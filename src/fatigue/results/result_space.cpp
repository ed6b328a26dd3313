#include "fatigue/results/result_space.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/result_tables.h"

namespace kalbro::fatigue {

namespace {

namespace db = kalbro::database;

DirectorySpaceHook& Hook() {
    static DirectorySpaceHook hook = nullptr;
    return hook;
}

// Deletes the records of the run from the one table of the current directory.
void DeleteRunRecords(std::string_view tableName, std::int32_t runAddress) {
    std::int32_t table = 0, field = 0, kind = 0, st = 0;
    db::DSIDNM(std::string(tableName) + ".IDT", table, field, kind, st);
    if (st != 0 || table <= 0 || field <= 0) return;
    std::int32_t records = 0;
    db::DSNREC(table, records);
    if (records <= 0) return;
    db::DSSORT(table, field, db::JNONE, db::JSTON);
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

}  // namespace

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

void KBDSDL(std::int32_t runAddress, std::int32_t& status) {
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
        db::SETDIR(app.longTermBase + offset, status);
        if (status != 0) break;
        std::string table = "STA", moment, component;
        if (offset > 0) ComponentMomentTable(offset, table, moment, component);
        DeleteRunRecords(table, runAddress);
    }
    if (saved > 0) db::SETDIR(saved, st);
}

std::int64_t KBDSPL(PlacementState& state, std::int64_t start, std::int64_t words, std::int64_t minimumGap) {
    std::int32_t version = 0, bytesInt = 0, bytesReal = 0, bytesDouble = 0, textLength = 0, pages = 0, pageWords = 0;
    db::DSPARQ(version, bytesInt, bytesReal, bytesDouble, textLength, pages, pageWords);
    const std::int64_t kPage = pageWords;
    std::int64_t size = words + (words % 2);
    if (size > kPage) size = (size + kPage - 1) / kPage * kPage;
    if (!state.started) {
        state.started = true;
        state.pagePosition = start;
        state.gaps.fill(-1);
    }
    // A gap large enough takes the record, the largest first.
    for (std::int64_t& gap : state.gaps) {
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
        if (rest >= minimumGap && rest < size) {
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
