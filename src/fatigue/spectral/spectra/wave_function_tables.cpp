/*
 * Moves function points and deterministic wave data between the model database and memory. Each
 * entry point resolves its field names first; the function routines then find one record by key,
 * while the wave loader walks the DWD table record by record. The loader switches to directory 1
 * for the reading, restores the caller's directory and only then hands the collected records to
 * DeterministicWaveSetup, which fills the wave arrays and sets the status. The overload without a
 * waves argument works on one instance shared by the whole program run.
 */
#include "fatigue/spectral/spectra/wave_function_tables.h"

#include <algorithm>
#include <array>
#include <new>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/model_database.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::fatigue {
namespace {

using database::JGET;
using database::JNOADR;
using database::JPUT;

// DEDYAR mode that deletes the stored array and appends the new values.
constexpr int32_t kReplaceArray = 5;
constexpr std::size_t kFunctionNameLength = 8;
constexpr std::size_t kDistributionLength = 20;

struct FunctionFields {
    int32_t table = 0, name = 0, abscissas = 0, ordinates = 0;
};

// The three names are looked up separately, so each yields its own table number. The result is
// true only when all three agree, because the callers use f.table together with every field
// identifier. On false, f may be partly filled and must not be used.
bool function_fields(FunctionFields& f) {
    int32_t t1 = 0, t2 = 0, t3 = 0;
    if (!database::LookUpField("FUN.NAM", t1, f.name) || !database::LookUpField("FUN.FRQ", t2, f.abscissas) ||
        !database::LookUpField("FUN.AMP", t3, f.ordinates))
        return false;
    f.table = t1;
    return t1 == t2 && t1 == t3;
}

// The record of the function named, JNOADR when there is none.
int32_t function_record(const FunctionFields& f, std::string_view name) {
    // The key has exactly 8 characters: "WAVE1" gets three trailing blanks and "SPECTRUM1" is cut
    // to "SPECTRUM". Names that agree in their first 8 characters therefore reach the same record.
    std::string key(name.substr(0, std::min(name.size(), kFunctionNameLength)));
    key.resize(kFunctionNameLength, ' ');
    int32_t position = 0, record = JNOADR;
    database::DSKEYC(f.table, f.name, key, position, record);
    return record;
}

// Stores the values as the dynamic array of the field: a new array when none
// is stored, otherwise the stored one is replaced.
void store_points(const FunctionFields& f, int32_t record, int32_t field, std::span<float> values) {
    int32_t stored = 0;
    database::DEDYNE(f.table, record, field, stored);
    int32_t n = static_cast<int32_t>(values.size());
    database::DEDYAR(stored > 0 ? kReplaceArray : JPUT, f.table, record, field, 1, n, values);
}

// Number of elements stored in a variable-length array field of a record.
int32_t stored_length(int32_t table, int32_t record, int32_t field) {
    int32_t room = 0, stored = 0, text_room = 0, text_length = 0;
    database::DSFLDL(table, record, field, room, stored, text_room, text_length);
    // The callers convert this to an unsigned size, where a negative length would become a huge
    // count.
    return std::max(stored, 0);
}

// Reads a real list of at most limit + 1 values (one more than the arrays
// hold, so that the set-up sees a list that is too long).
std::vector<float> real_list(int32_t table, int32_t record, int32_t field, std::size_t limit) {
    // With a limit of 10 and 25 stored values, 11 are read: enough to show that the limit is
    // exceeded without loading the rest.
    const std::size_t n =
        std::min<std::size_t>(static_cast<std::size_t>(stored_length(table, record, field)), limit + 1);
    std::vector<float> values(n, 0.0f);
    int32_t got = 0;
    database::DSRAR1(JGET, table, record, field, values, static_cast<int32_t>(n), got);
    // The count reported by the read is confined to 0..n, so the list can shrink to what was
    // delivered but never grow by values that were not read.
    values.resize(std::min(n, static_cast<std::size_t>(std::max(got, 0))));
    return values;
}

std::vector<int32_t> integer_list(int32_t table, int32_t record, int32_t field, std::size_t limit) {
    const std::size_t n =
        std::min<std::size_t>(static_cast<std::size_t>(stored_length(table, record, field)), limit + 1);
    std::vector<int32_t> values(n, 0);
    int32_t got = 0;
    database::DSIAR1(JGET, table, record, field, values, static_cast<int32_t>(n), got);
    values.resize(std::min(n, static_cast<std::size_t>(std::max(got, 0))));
    return values;
}

struct WaveDirectionFields {
    int32_t table = 0, dir = 0, ang = 0, res = 0, dis = 0, hgt = 0, per = 0, occ = 0, nst = 0, daf = 0;
};

// True only when the lookup returns 0; it also supplies the one table number used for all nine
// fields.
bool wave_direction_fields(WaveDirectionFields& w) {
    return database::LookUpFields({{"DWD.DIR", &w.dir},
                                   {"DWD.ANG", &w.ang},
                                   {"DWD.RES", &w.res},
                                   {"DWD.DIS", &w.dis},
                                   {"DWD.HGT", &w.hgt},
                                   {"DWD.PER", &w.per},
                                   {"DWD.OCC", &w.occ},
                                   {"DWD.NST", &w.nst},
                                   {"DWD.DAF", &w.daf}},
                                  w.table) == 0;
}

// Every DWD record of the current directory in creation order.
void read_wave_directions(std::vector<DeterministicWaveRecord>& records) {
    WaveDirectionFields w;
    // Without the DWD fields the list stays empty and no error is raised here; the set-up then
    // receives an empty list and decides the status.
    if (!wave_direction_fields(w)) return;
    // JNOADR serves as both start and end mark: the first step from it gives the first record, and
    // getting it back ends the loop.
    int32_t record = JNOADR;
    for (;;) {
        database::DSADAD(w.table, database::JALLNX, record);
        if (record == JNOADR) break;
        // A new object for each pass keeps values of the previous record from leaking into this
        // one.
        DeterministicWaveRecord r;
        database::DSINT1(JGET, w.table, record, w.dir, r.direction);
        database::DSREA1(JGET, w.table, record, w.ang, r.angle);
        r.result_cases = integer_list(w.table, record, w.res, kMaxDeterministicResultCases);
        // The text keeps its full width of 20 characters with trailing blanks, since the returned
        // length is not applied. Comparisons with shorter names have to allow for the padding.
        std::array<char, kDistributionLength> dis{};
        dis.fill(' ');
        int32_t length = 0;
        database::DSCHR1(JGET, w.table, record, w.dis, dis, length);
        r.distribution.assign(dis.begin(), dis.end());
        r.heights = real_list(w.table, record, w.hgt, kMaxIndividualWaves);
        r.periods = real_list(w.table, record, w.per, kMaxIndividualWaves);
        r.occurrences = real_list(w.table, record, w.occ, kMaxIndividualWaves);
        const std::vector<int32_t> counts = integer_list(w.table, record, w.nst, kMaxIndividualWaves);
        r.result_case_counts.assign(counts.begin(), counts.end());
        r.amplification = real_list(w.table, record, w.daf, kMaxIndividualWaves);
        records.push_back(std::move(r));
    }
}

}  // namespace

void WVFUNN(std::string_view name, int32_t n, std::span<const float> x, std::span<const float> y, int32_t& status) {
    status = -1;
    if (n < 0) return;
    const std::size_t count = static_cast<std::size_t>(n);
    if (x.size() < count || y.size() < count) return;
    FunctionFields f;
    if (!function_fields(f)) return;
    const int32_t record = function_record(f, name);
    if (record == JNOADR) return;
    try {
        // The points are copied because store_points takes a writable span while the caller's data
        // are const. The same vector is refilled with the ordinates, which have the same count and
        // so fit the memory it already owns.
        std::vector<float> values(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(count));
        store_points(f, record, f.abscissas, values);
        values.assign(y.begin(), y.begin() + static_cast<std::ptrdiff_t>(count));
        store_points(f, record, f.ordinates, values);
    } catch (const std::bad_alloc&) {
        return;
    }
    status = 0;
}

void WVFUNG(std::string_view name, int32_t& n, std::span<float> x, std::span<float> y, int32_t& status) {
    status = -1;
    FunctionFields f;
    if (!function_fields(f)) return;
    const int32_t record = function_record(f, name);
    if (record == JNOADR) return;
    // The smallest of the three sizes limits both reads, so x and y are always asked for the same
    // number of points.
    const std::size_t capacity = std::min({static_cast<std::size_t>(kMaxFunctionPoints), x.size(), y.size()});
    const int32_t wanted = static_cast<int32_t>(capacity);
    int32_t nx = 0, ny = 0;
    if (wanted > 0) {
        // The count goes in as the number wanted and is taken back as the number read. If 12
        // abscissas but only 10 ordinates come back, n becomes 10 and the entries of x from index
        // 10 on have no meaning.
        nx = wanted;
        database::DEDYAR(JGET, f.table, record, f.abscissas, 1, nx, x.first(capacity));
        ny = wanted;
        database::DEDYAR(JGET, f.table, record, f.ordinates, 1, ny, y.first(capacity));
    }
    // Only complete pairs count.
    n = std::max(0, std::min(nx, ny));
    status = 0;
}

void WVDETF(DeterministicWaves& waves, int32_t& ndir, int32_t& status) {
    int32_t saved = 0, st = 0;
    database::GETDIR(saved);
    std::vector<DeterministicWaveRecord> records;
    // Running out of memory is only noted here, so that control still reaches the restoring of the
    // directory below.
    bool complete = true;
    try {
        database::SETDIR(1, st);
        if (st == 0) read_wave_directions(records);
    } catch (const std::bad_alloc&) {
        complete = false;
    }
    // Nothing needs restoring when directory 1 was already current, or when no positive directory
    // number was reported at entry.
    if (saved > 0 && saved != 1) database::SETDIR(saved, st);
    if (!complete) {
        // A partial list is not used: the arrays are emptied, so no data of an earlier load
        // survive, while ndir tells how many records had been read before memory ran out.
        waves = DeterministicWaves{};
        ndir = static_cast<int32_t>(records.size());
        support::MSGPUT("Out of memory for the deterministic waves");
        support::MSGPUT("Cannot perform a fatigue analysis");
        support::MSGUSE(2);
        status = -1;
        return;
    }
    DeterministicWaveSetup(records, waves, ndir, status);
}

DeterministicWaves& DeterministicWaveArrays() {
    // Created on the first call and kept until the program ends; every caller gets a reference to
    // this same object, so a new load changes what all of them see.
    static DeterministicWaves arrays;
    return arrays;
}

void WVDETF(int32_t& ndir, int32_t& status) { WVDETF(DeterministicWaveArrays(), ndir, status); }

}  // namespace kalbro::fatigue
