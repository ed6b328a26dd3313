/*
 * Gathers distinct values from the members of directory 2, the results file and the current run,
 * and hands them out in two ways. Collect picks the walk for a kind code and fills one Found,
 * whose vector in use depends on the kind. KBCELM copies the outcome into the caller's vectors,
 * cut to the capacity passed in, while KBFELM keeps it whole in a static result that
 * ElementListResultVectors exposes until the next KBFELM call. Both need an open superelement
 * directory, except for the two direction kinds of KBCELM, and both put the caller's directory
 * back through DirectoryNote.
 */
#include "application/shell/selection/model_value_lists.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>

#include "application/shell/settings/command_start.h"
#include "application/shell/selection/result_value_lists.h"
#include "application/shell/selection/run_lists.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "fatigue/check/run_record.h"
#include "fatigue/geometry/elements/element_catalogue.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/run_environment.h"
#include "fatigue/results/run_state.h"
#include "interface_file/record_read.h"
#include "interface_file/toolkit.h"
#include "support/messages/element_types.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/real_format.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_buffer.h"

namespace kalbro::application {

namespace {

namespace db = kalbro::database;

// Number of hotspot addresses read at a time from RUN.HOT. With 12000 stored, RunHotspots reads
// from 1, 5001 and 10001, the last block holding 2000.
constexpr std::int32_t kRunHotBlock = 5000;
// Size of the record buffers in Thicknesses, which is also the limit handed to GRES73, so the two
// must change together.
constexpr int kRecordWords = 1100;

// Notes the current directory on construction and selects it again on destruction, so that early
// returns and exceptions restore it too. It must be constructed before SETDIR(2), otherwise it
// would note directory 2 instead of the caller's. Copying is barred because a second object would
// restore the directory a second time.
class DirectoryNote {
public:
    DirectoryNote() { db::GETDIR(noted_); }
    ~DirectoryNote() {
        std::int32_t st = 0;
        // A directory number that is not positive is not set again; the status is dropped because
        // a destructor has no way to report it.
        if (noted_ > 0) db::SETDIR(noted_, st);
    }
    DirectoryNote(const DirectoryNote&) = delete;
    DirectoryNote& operator=(const DirectoryNote&) = delete;

private:
    std::int32_t noted_ = 0;
};

// Reads a text field at full length, trailing blanks included. A field that was not found (number
// 0 or less) gives all blanks, so callers can pass on an optional field without testing it first.
std::string Text(std::int32_t table, std::int32_t record, std::int32_t field, std::int32_t length) {
    std::string t(static_cast<std::size_t>(length), ' ');
    if (field <= 0) return t;
    std::int32_t len = length;
    db::DSCHR1(db::JGET, table, record, field, t, len);
    return t;
}

// Linear search, so the order of first appearance is kept without a second container; the cost
// grows with the number of distinct values. Equality is exact: texts differing in blanks, or
// thicknesses differing in the last bit, stay separate entries.
template <typename T>
void AddDistinct(std::vector<T>& list, const T& value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

// What one walk found: names (full field length), numbers or thicknesses, in order of first
// appearance.
struct Found {
    std::vector<std::string> texts;
    std::vector<std::int32_t> integers;
    std::vector<float> reals;
};

// An unknown type gives an empty name instead of a null dereference; Types pads it to 8 blanks.
std::string_view TypeName(std::int32_t type) {
    const fatigue::ElementTypeEntry* e = fatigue::ElementTypeFind(type);
    return e == nullptr ? std::string_view() : e->name;
}

// Reads the list of supported element types from the settings store. Entries that are not
// delivered stay 0 from the initialisation. Types and Thicknesses fetch it once before their walk,
// not per element.
std::array<std::int32_t, fatigue::kSupportedTypeEntries> Supported() {
    std::array<std::int32_t, fatigue::kSupportedTypeEntries> supported{};
    std::int32_t count = fatigue::kSupportedTypeEntries, st = 0;
    db::DAGEIA("KALBRO ELEMENTS", fatigue::kSupportedTypeEntries, 1, count, supported, st);
    return supported;
}

// Converts a whole trimmed text to an integer: "  12 " gives 12 and "-7" gives -7, while blank
// text, "-", "+5" and "12A" are refused. On refusal the number is left untouched.
bool MaterialNumber(std::string_view text, std::int32_t& number) {
    const std::string_view t = support::TrimBlank(text);
    // At most 9 characters, sign included, so the largest value is 999999999 and the accumulation
    // below cannot overflow 32 bits.
    if (t.empty() || t.size() > 9) return false;
    std::int32_t value = 0;
    std::size_t k = 0;
    const bool negative = t[0] == '-';
    if (negative) k = 1;
    if (k >= t.size()) return false;
    for (; k < t.size(); ++k) {
        if (t[k] < '0' || t[k] > '9') return false;
        value = value * 10 + (t[k] - '0');
    }
    number = negative ? -value : value;
    return true;
}

// The members of directory 2 (key not negative).
template <typename Visit>
void Members(Visit visit) {
    std::int32_t table = 0, t = 0;
    const std::int32_t key = db::LookUpFieldId("MEM.KEY", table);
    if (table <= 0) return;
    const std::int32_t typ = db::LookUpFieldId("MEM.TYP", t), mat = db::LookUpFieldId("MEM.MAT", t);
    std::int32_t fck = 0;
    if (!db::LookUpField("MEM.FCK", t, fck)) fck = 0;
    std::int32_t snc = 0;
    if (!db::LookUpField("MEM.SNC", t, snc)) snc = 0;
    // JNOADR serves both as the start value that asks for the first record and as the answer that
    // ends the walk, so record must not be changed inside the loop.
    for (std::int32_t record = db::JNOADR;;) {
        db::DSADAD(table, db::JALLNX, record);
        if (record == db::JNOADR) break;
        std::int32_t k = 0;
        if (key > 0) db::DSINT1(db::JGET, table, record, key, k);
        if (k < 0) continue;
        visit(table, record, typ, mat, fck, snc);
    }
}

// Distinctness is judged on the padded name, not the number, so two supported types with the same
// name give one entry.
void Types(Found& found) {
    const auto supported = Supported();
    Members([&](std::int32_t table, std::int32_t record, std::int32_t typ, std::int32_t, std::int32_t, std::int32_t) {
        std::int32_t type = 0;
        db::DSINT1(db::JGET, table, record, typ, type);
        if (!fatigue::TypeIsSupported(supported, type)) return;
        AddDistinct(found.texts, support::PadBlank(TypeName(type), 8));
    });
}

// The texts of a text-array field of a record (its stored entries, at most 1000).
std::vector<std::string> TextArray(std::int32_t table, std::int32_t record, std::int32_t field, std::int32_t length) {
    std::vector<std::string> texts;
    std::int32_t n1 = 0, n2 = 0, l1 = 0, l2 = 0;
    if (field <= 0) return texts;
    db::DSFLDL(table, record, field, n1, n2, l1, l2);
    if (n2 <= 0 || n2 > 1000) return texts;
    std::string chars(static_cast<std::size_t>(n2 * length), ' ');
    std::int32_t n = 0, len = length;
    db::DSCAR1(db::JGET, table, record, field, {std::span<char>(chars), length}, n2, n, len);
    // The count returned by the read is clamped to the allocated entries, which keeps substr
    // inside the buffer. Entry k starts at k * length: with length 8 the third text begins at
    // character 16.
    for (std::int32_t k = 0; k < std::clamp(n, 0, n2); ++k)
        texts.push_back(chars.substr(static_cast<std::size_t>(k * length), static_cast<std::size_t>(length)));
    return texts;
}

// A member may hold several materials. Entries that are not whole numbers, blank ones included,
// are passed over, and "5" and "005" merge because the comparison is on the integer.
void Materials(Found& found) {
    Members([&](std::int32_t table, std::int32_t record, std::int32_t, std::int32_t mat, std::int32_t, std::int32_t) {
        for (const std::string& name : TextArray(table, record, mat, 8)) {
            std::int32_t number = 0;
            if (MaterialNumber(name, number)) AddDistinct(found.integers, number);
        }
    });
}

// A member's curves come from one of two places: when the table has an FCK field, from the POS
// record it points to, otherwise from the member's own SNC field. The choice follows the table
// layout, so a member with an unusable pointer adds nothing and does not fall back to SNC.
void SnCurves(Found& found) {
    std::int32_t posTable = 0, posSnc = 0;
    if (!db::LookUpField("POS.SNC", posTable, posSnc)) posTable = 0;
    Members(
        [&](std::int32_t table, std::int32_t record, std::int32_t, std::int32_t, std::int32_t fck, std::int32_t snc) {
            if (fck > 0) {
                std::int32_t position = db::JNOADR;
                db::DSINT1(db::JGET, table, record, fck, position);
                // The stored address is checked to be a record of the POS table before it is read,
                // since it is data from another record.
                if (posTable <= 0 || position <= 0 || !db::DSRECQ(position, posTable)) return;
                for (const std::string& name : TextArray(posTable, position, posSnc, 16))
                    AddDistinct(found.texts, name);
            } else if (snc > 0) {
                for (const std::string& name : TextArray(table, record, snc, 16)) AddDistinct(found.texts, name);
            }
        });
}

// The supported shell elements of the results file and the thickness of their first GEONO.
void Thicknesses(Found& found) {
    const auto supported = Supported();
    int nrec = 0, nref = 0, st = 0;
    std::array<int, 4> nmax{};
    interface_file::GNRC73("GELMNT1", nrec, nmax, nref, st);
    if (st != 0 || nrec <= 0) return;
    std::vector<float> buf(static_cast<std::size_t>(kRecordWords)), th(static_cast<std::size_t>(kRecordWords));
    for (int k = 1; k <= nrec; ++k) {
        int nw = 0;
        const std::array<int, 1> key{k};
        interface_file::GRES73("GELMNT1", nw, key, 1, buf, kRecordWords, st);
        if (st != 0) break;  // a failing read ends the walk with what was found
        // Both words are checked before rounding: the limits of 1.0e6 and 1.0e9 fit a 32-bit
        // integer, and a record shorter than 4 words would leave values of the previous element in
        // the reused buffer.
        if (nw < 4 || !std::isfinite(buf[3]) || !std::isfinite(buf[2]) || std::fabs(buf[3]) > 1.0e6f ||
            std::fabs(buf[2]) > 1.0e9f)
            continue;
        const std::int32_t type = static_cast<std::int32_t>(std::lround(buf[3]));
        std::int32_t family = 0, fs = 0;
        if (!fatigue::TypeIsSupported(supported, type)) continue;
        support::ELTKND(type, family, fs);
        if (fs != 0 || family != 2) continue;
        std::array<int, 18> geono{};
        int count = 0, gs = 0;
        interface_file::VQFGF1("GEONO", static_cast<int>(std::lround(buf[2])), 18, count, geono, gs);
        if (gs != 0 || count < 1) continue;
        const std::array<int, 1> geo{geono[0]};
        int tw = 0, ts = 0;
        interface_file::GRES73("GELTH", tw, geo, 1, th, kRecordWords, ts);
        // A non-finite thickness must not reach the list: a NaN equals nothing, so AddDistinct
        // would add it every time, and it would break the ordering std::sort relies on in KBCELM.
        if (ts != 0 || tw < 3 || !std::isfinite(th[2])) continue;
        AddDistinct(found.reals, th[2]);
    }
}

// Names of WNL or HOT records: only the active ones, or all.
void Names(const char* nameField, const char* statusField, bool activeOnly, Found& found) {
    std::int32_t table = 0, t = 0;
    const std::int32_t nme = db::LookUpFieldId(nameField, table);
    const std::int32_t sta = db::LookUpFieldId(statusField, t);
    if (table <= 0 || nme <= 0) return;
    for (std::int32_t record = db::JNOADR;;) {
        db::DSADAD(table, db::JALLNX, record);
        if (record == db::JNOADR) break;
        if (activeOnly && support::TrimBlank(Text(table, record, sta, 15)) != "ACTIVE") continue;
        AddDistinct(found.texts, Text(table, record, nme, 15));
    }
}

// The hotspots of the current run (the run stored last when no run is current). Status 1 when
// there is no run.
void RunHotspots(Found& found, std::int32_t& status) {
    std::int32_t table = 0, t = 0;
    const std::int32_t nam = db::LookUpFieldId("RUN.NAM", table);
    if (table <= 0 || nam <= 0) {
        status = 1;
        return;
    }
    std::int32_t last = db::JNOADR;
    db::DSADAD(table, db::JALLPV, last);
    if (last == db::JNOADR) {
        status = 1;
        return;
    }
    fatigue::ApplicationState& app = fatigue::TheApplicationState();
    if (support::TrimBlank(app.currentRunName).empty()) app.currentRunName = Text(table, last, nam, 8);
    fatigue::RunRecordFields run;
    run.name = app.currentRunName;
    std::int32_t st = 0;
    fatigue::KBRUNR("GET", run, st);
    const fatigue::RunState& rs = fatigue::TheRunState();
    // Directory 2 is selected again after KBRUNR, because the RUN and HOT reads below depend on
    // it.
    db::SETDIR(2, st);
    status = 0;
    // No run record, or a check kind that does not begin with "HOTSPOT", counts as success with an
    // empty list, so the callers report 0 entries and status 0.
    if (rs.RunRecordAddress == db::JNOADR || rs.CheckKind.rfind("HOTSPOT", 0) != 0) {
        ui::KxAiSetAppState("Element");
        ui::KxAiClrAppState("Hotspot");
        return;
    }
    const std::int32_t hot = db::LookUpFieldId("RUN.HOT", t);
    std::int32_t hotTable = 0;
    const std::int32_t hotName = db::LookUpFieldId("HOT.NME", hotTable);
    std::int32_t stored = 0;
    if (hot > 0) db::DEDYNE(table, rs.RunRecordAddress, hot, stored);
    std::vector<std::int32_t> block(static_cast<std::size_t>(kRunHotBlock));
    std::int32_t previous = db::JNOADR;
    bool ended = false;
    for (std::int32_t from = 1; from <= stored && !ended; from += kRunHotBlock) {
        std::int32_t n = std::min(kRunHotBlock, stored - from + 1);
        db::DEDYIA(db::JGET, table, rs.RunRecordAddress, hot, from, n, block);
        for (std::int32_t k = 0; k < n; ++k) {
            const std::int32_t address = block[static_cast<std::size_t>(k)];
            // An address below 1 marks the end of the used entries; the flag is needed to leave
            // the outer block loop as well.
            if (address < 1) {
                ended = true;
                break;
            }
            // Skips repeats that follow each other, also across a block border. Addresses 7, 7, 9,
            // 7 give the names of 7, 9 and 7, since names are appended here without AddDistinct.
            if (address == previous) continue;
            previous = address;
            if (hotTable > 0 && db::DSRECQ(address, hotTable))
                found.texts.push_back(Text(hotTable, address, hotName, 15));
        }
    }
    // A hotspot run without readable hotspots still yields one blank name, so the list is not
    // empty.
    if (found.texts.empty()) found.texts.emplace_back(15, ' ');
    ui::KxAiSetAppState("Hotspot");
    ui::KxAiClrAppState("Element");
}

void AllocationFailure() {
    support::MSGPUT(" ");
    support::MSGPUT("Error in dynamic allocation of arrays. Subroutine");
    support::MSGADD(1, "Kbclst");
    support::MSGUSE(4);
}

// The kinds whose entries are record names; KBFELM pads these to 12 characters and the other texts
// to 16.
bool NameKind(std::string_view kind) {
    return kind == "Wnl" || kind == "AWn" || kind == "Hot" || kind == "AHt" || kind == "RHt";
}

// The walk of a kind with directory 2 current. Status 1 when the table a name kind walks is
// empty ("RHt": when there is no run); -1 for an unknown kind.
void Collect(std::string_view kind, Found& found, std::int32_t& status) {
    status = 0;
    if (kind == "Typ") {
        Types(found);
    } else if (kind == "Mat") {
        Materials(found);
    } else if (kind == "Thc") {
        Thicknesses(found);
    } else if (kind == "Snc") {
        SnCurves(found);
    } else if (kind == "Wnl" || kind == "AWn") {
        if (SuperelementRecords("WNL.NME") == 0) {
            status = 1;
            return;
        }
        Names("WNL.NME", "WNL.STA", kind == "Wnl", found);
        // Records exist but none is active: a "NONE" entry stands in for the list. The "Hot" kind
        // uses a blank name for the same case.
        if (found.texts.empty()) found.texts.push_back(support::PadBlank("NONE", 15));
    } else if (kind == "Hot" || kind == "AHt") {
        if (SuperelementRecords("HOT.NME") == 0) {
            status = 1;
            return;
        }
        Names("HOT.NME", "HOT.STA", kind == "Hot", found);
        if (kind == "Hot" && found.texts.empty()) found.texts.emplace_back(15, ' ');
    } else if (kind == "RHt") {
        RunHotspots(found, status);
    } else {
        status = -1;
    }
}

// One instance for the program run, created at the first call. KBFELM overwrites it, so a
// reference obtained earlier shows the new values and a caller that needs the old ones must copy
// them.
ElementListResults& Kept() {
    static ElementListResults results;
    return results;
}

}  // namespace

// Gives 0 both for an empty table and when no superelement is open or the key field is unknown. It
// notes and restores the directory itself, so Collect can call it with directory 2 current and go
// on in the same directory.
std::int32_t SuperelementRecords(std::string_view keyField) {
    if (!SuperelementDirectoryOpen()) return 0;
    const DirectoryNote note;
    std::int32_t st = 0, table = 0, field = 0, n = 0;
    db::SETDIR(2, st);
    if (db::LookUpField(keyField, table, field) && table > 0) db::DSNREC(table, n);
    return std::max(n, 0);
}

const ElementListResults& ElementListResultVectors() { return Kept(); }

// On entry count is the capacity, on return the number of entries filled. The vector used is sized
// to the capacity, not the count: capacity 50 with 3 types gives 50 texts, the last 47 blank, and
// count 3. Surplus entries are dropped without a message.
void KBCELM(std::string_view kind, ModelValueVectors& vectors, std::int32_t& count, std::int32_t& status) {
    status = 0;
    const std::int32_t capacity = std::max(count, 0);
    count = 0;
    if (kind == "WUS" || kind == "WRS") {
        // "ALL" and the directions with positive probability as texts.
        try {
            std::vector<float> angles(static_cast<std::size_t>(std::max(capacity, 1)));
            std::vector<std::int32_t> unused(1);
            std::int32_t found = 0, ignored = 0;
            // One place less than the capacity is asked for, because "ALL" takes the first. Three
            // directions then give count 4; with none found the count stays 0 and "ALL" is not
            // offered either.
            KBFENV(kind == "WUS" ? "WaU" : "WaR", capacity - 1, found, angles, unused, ignored);
            if (found <= 0) return;
            vectors.texts.assign(static_cast<std::size_t>(capacity), std::string(8, ' '));
            vectors.texts[0] = support::PadBlank("ALL", 8);
            for (std::int32_t k = 0; k < found && k + 1 < capacity; ++k) {
                std::string text(8, ' ');
                int used = 0;
                support::TXFMTR(angles[static_cast<std::size_t>(k)], "Left", "Pretty", 3, text, 8, used);
                vectors.texts[static_cast<std::size_t>(k + 1)] = text;
                count = k + 2;
            }
        } catch (const std::bad_alloc&) {
            AllocationFailure();
            status = 2;
        }
        return;
    }
    if (!SuperelementDirectoryOpen()) {
        status = 1;
        return;
    }
    const DirectoryNote note;
    std::int32_t st = 0;
    db::SETDIR(2, st);
    Found found;
    try {
        Collect(kind, found, status);
        if (status != 0) {
            // An unknown kind is turned into status 0 with count 0, so it looks like an empty list
            // to the caller; status 1 passes through.
            if (status < 0) status = 0;
            return;
        }
        if (kind == "Mat") {
            // Sorted as integers before conversion to text, so 9 comes before 10, and before the
            // cut to capacity, so the lowest numbers are the ones kept.
            std::sort(found.integers.begin(), found.integers.end());
            for (std::int32_t m : found.integers) found.texts.push_back(support::PadBlank(std::to_string(m), 8));
        } else if (kind == "Thc") {
            std::sort(found.reals.begin(), found.reals.end());
            vectors.reals.assign(static_cast<std::size_t>(capacity), 0.0f);
            count = std::min(capacity, static_cast<std::int32_t>(found.reals.size()));
            std::copy_n(found.reals.begin(), count, vectors.reals.begin());
            return;
        }
        const std::size_t length = kind == "Typ" || kind == "Mat" ? 8 : (kind == "Snc" ? 16 : 30);
        vectors.texts.assign(static_cast<std::size_t>(capacity), std::string(length, ' '));
        count = std::min(capacity, static_cast<std::int32_t>(found.texts.size()));
        for (std::int32_t k = 0; k < count; ++k)
            vectors.texts[static_cast<std::size_t>(k)] =
                support::PadBlank(found.texts[static_cast<std::size_t>(k)], length);
    } catch (const std::bad_alloc&) {
        AllocationFailure();
        status = 2;
    }
}

// Unlike KBCELM there is no capacity and no sorting: materials and thicknesses stay in order of
// first appearance, and materials stay integers. Without an open superelement the status is 0 with
// count 0, where KBCELM gives 1.
void KBFELM(std::string_view kind, std::int32_t& count, std::int32_t& status) {
    status = 0;
    count = 0;
    ElementListResults& kept = Kept();
    // Cleared before any check, so that after an early return the result vectors are empty rather
    // than those of the previous kind.
    kept = ElementListResults{};
    if (!SuperelementDirectoryOpen()) return;
    const DirectoryNote note;
    std::int32_t st = 0;
    db::SETDIR(2, st);
    Found found;
    try {
        Collect(kind, found, status);
        if (status != 0) {
            if (status < 0) status = 0;
            return;
        }
        if (kind == "Mat") {
            kept.integers = std::move(found.integers);
            count = static_cast<std::int32_t>(kept.integers.size());
        } else if (kind == "Thc") {
            kept.reals = std::move(found.reals);
            count = static_cast<std::int32_t>(kept.reals.size());
        } else {
            const std::size_t length = NameKind(kind) ? 12 : 16;
            for (const std::string& t : found.texts) kept.texts.push_back(support::PadBlank(t, length));
            count = static_cast<std::int32_t>(kept.texts.size());
        }
    } catch (const std::bad_alloc&) {
        // Drops a partly filled text list, so the kept vectors agree with a failed call.
        kept = ElementListResults{};
        AllocationFailure();
        status = 2;
    }
}

}  // namespace kalbro::application
