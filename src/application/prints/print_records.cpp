/*
 * Resolves field names of the model database into table and field numbers, and reads single
 * values, arrays and record lists through them. Field supplies the FieldRef that the readers take,
 * and an unresolved one makes them return blanks, zero, an empty list or -1 instead of calling the
 * database. For repeated key lookups, ReadKeyTexts loads a table's keys into a sorted list that
 * KeyTexts::Find searches, with FindKey as the fallback. The last functions read settings and
 * issue a message.
 */
#include "application/prints/print_records.h"

#include <algorithm>
#include <array>
#include <utility>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::application::prints {

namespace db = kalbro::database;

FieldRef Field(std::string_view name) {
    FieldRef f;
    std::int32_t kind = 0, st = 0;
    db::DSIDNM(name, f.table, f.field, kind, st);
    // A nonzero status discards whatever numbers were filled in, so Known() is false and one test
    // covers every failed lookup.
    if (st != 0) f = FieldRef{};
    return f;
}

std::int32_t FieldOrNone(const FieldRef& f) { return f.Known() ? f.field : db::JNONE; }

// Needs only the table number, unlike the value readers, which also need the field.
std::int32_t RecordCount(const FieldRef& f) {
    std::int32_t n = 0;
    if (f.table > 0) db::DSNREC(f.table, n);
    return std::max(n, 0);
}

std::string GetText(const FieldRef& f, std::int32_t record, std::int32_t length) {
    // The length must not be negative, because the cast would turn it into a huge size.
    std::string t(static_cast<std::size_t>(length), ' ');
    if (!f.Known() || record <= 0) return t;
    std::int32_t len = length;
    db::DSCHR1(db::JGET, f.table, record, f.field, t, len);
    return t;
}

std::int32_t GetInt(const FieldRef& f, std::int32_t record) {
    std::int32_t v = 0;
    if (f.Known() && record > 0) db::DSINT1(db::JGET, f.table, record, f.field, v);
    return v;
}

float GetReal(const FieldRef& f, std::int32_t record) {
    float v = 0.0f;
    if (f.Known() && record > 0) db::DSREA1(db::JGET, f.table, record, f.field, v);
    return v;
}

std::vector<float> GetReals(const FieldRef& f, std::int32_t record, std::int32_t capacity) {
    std::vector<float> v(static_cast<std::size_t>(capacity), 0.0f);
    if (!f.Known() || record <= 0) return {};
    std::int32_t n = 0;
    db::DSRAR1(db::JGET, f.table, record, f.field, v, capacity, n);
    // The reported count is held within 0 to capacity: with capacity 10, a count of 14 yields 10
    // values and a count of 3 yields 3.
    v.resize(static_cast<std::size_t>(std::clamp(n, 0, capacity)));
    return v;
}

std::vector<std::int32_t> GetInts(const FieldRef& f, std::int32_t record, std::int32_t capacity) {
    std::vector<std::int32_t> v(static_cast<std::size_t>(capacity), 0);
    if (!f.Known() || record <= 0) return {};
    std::int32_t n = 0;
    db::DSIAR1(db::JGET, f.table, record, f.field, v, capacity, n);
    v.resize(static_cast<std::size_t>(std::clamp(n, 0, capacity)));
    return v;
}

std::int32_t StoredLength(const FieldRef& f, std::int32_t record) {
    if (!f.Known() || record <= 0) return 0;
    std::int32_t n = 0;
    db::DEDYNE(f.table, record, f.field, n);
    return std::max(n, 0);
}

std::vector<std::int32_t> GetDynamicInts(const FieldRef& f, std::int32_t record) {
    const std::int32_t n = StoredLength(f, record);
    if (n <= 0) return {};
    std::vector<std::int32_t> v(static_cast<std::size_t>(n), 0);
    // Passed in as the room available and read back as the count obtained; the clamp below keeps
    // the result within the n elements allocated.
    std::int32_t got = n;
    db::DEDYIA(db::JGET, f.table, record, f.field, 1, got, v);
    v.resize(static_cast<std::size_t>(std::clamp(got, 0, n)));
    return v;
}

std::int32_t FindKey(const FieldRef& f, std::string_view key) {
    std::int32_t position = 0, record = db::JNOADR;
    if (f.Known()) db::DSKEYC(f.table, f.field, key, position, record);
    // Any non-positive address becomes -1, so callers have a single "not found" value.
    return record > 0 ? record : -1;
}

namespace {

// The cast matters where char is signed: byte 0xE9 would compare as -23 and pass as below 128.
bool SevenBit(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 128; });
}

}  // namespace

KeyTexts ReadKeyTexts(const FieldRef& key, std::int32_t length) {
    KeyTexts k;
    // Key and length are set before the early return, so Find can still hand its lookup to
    // FindKey.
    k.key = key;
    k.length = length;
    if (!key.Known() || length <= 0) return k;
    const std::vector<std::int32_t> records = CreationOrder(key.table);
    k.sorted.reserve(records.size());
    bool sound = true;
    for (const std::int32_t record : records) {
        std::string text = GetText(key, record, length);
        // The test must precede the move on the next line, which gives the text away.
        sound = sound && SevenBit(text);
        k.sorted.emplace_back(std::move(text), record);
    }
    // Sorting serves both the binary search in Find and the duplicate check, since equal texts end
    // up side by side.
    std::sort(k.sorted.begin(), k.sorted.end());
    for (std::size_t i = 1; i < k.sorted.size() && sound; ++i) sound = k.sorted[i].first != k.sorted[i - 1].first;
    k.whole = sound;
    if (!sound) k.sorted.clear();
    return k;
}

std::int32_t KeyTexts::Find(std::string_view text) const {
    // A text of another length could not equal a stored key here, so FindKey decides how it
    // matches.
    if (!whole || static_cast<std::int32_t>(text.size()) != length || !SevenBit(text)) return FindKey(key, text);
    const auto at = std::lower_bound(sorted.begin(), sorted.end(), text,
                                     [](const auto& entry, std::string_view t) { return entry.first < t; });
    // lower_bound gives the first key not less than the text, so equality must be tested: with
    // keys "AA" and "AC", "AB" lands on "AC" and yields -1.
    return at != sorted.end() && at->first == text ? at->second : -1;
}

std::vector<std::int32_t> CreationOrder(std::int32_t table) {
    std::vector<std::int32_t> records;
    if (table <= 0) return records;
    std::int32_t record = db::JNOADR;
    // Each call steps on from the address left in record, starting from JNOADR, until a
    // non-positive address ends the walk.
    for (db::DSADAD(table, db::JALLNX, record); record > 0; db::DSADAD(table, db::JALLNX, record))
        records.push_back(record);
    return records;
}

std::vector<std::int32_t> HighestKeyFirst(const FieldRef& f) {
    std::vector<std::int32_t> records;
    if (!f.Known()) return records;
    const std::int32_t n = RecordCount(f);
    db::DSSORT(f.table, f.field, db::JNONE, db::JSTON);
    for (std::int32_t k = 1; k <= n; ++k) {
        std::int32_t record = db::JNOADR;
        // Index positions count from 1 in ascending key order, so n + 1 - k runs backwards: with n
        // = 3 it visits 3, 2, 1.
        db::DSADIX(f.table, f.field, db::JNONE, n + 1 - k, record);
        if (record <= 0) break;
        records.push_back(record);
    }
    return records;
}

std::string LeftJustified(std::string_view name, std::size_t length) {
    return support::PadBlank(support::TrimBlank(name), length);
}

std::string TextSetting(std::string_view key, std::size_t length) {
    // The buffer has at least one character even for length 0; substr then cuts the result back to
    // the length asked for.
    std::string t(std::max<std::size_t>(length, 1), ' ');
    db::DAGETC(key, t);
    return t.substr(0, length);
}

std::int32_t IntegerSetting(std::string_view key) {
    std::int32_t v = 0;
    db::DAGEIC(key, v);
    return v;
}

void TimeHistoryRefused() {
    support::MSGPUT(" ");
    // The trailing blank separates this text from the words MSGADD appends to the same line.
    support::MSGPUT("This command is not available for ");
    support::MSGADD(1, "Time Domain Fatigue");
    support::MSGPUT(" ");
    support::MSGPUT("Please check the command ");
    support::MSGADD(1, "DEFINE FATIGUE-RESULTS-DUMP");
    support::MSGUSE(0);
}

}  // namespace kalbro::application::prints
