/*
 * Writes and reads the damage records through the database layer, with one shared writer
 * (WriteDamage) and one shared reader (Walk) for both DMD and DMDH; the prefix chooses the field
 * names. Table and field numbers are looked up again on each call. What persists between calls is
 * a single static DamageWords, shared by all callers: the address KBDMRP last set and one position
 * for each walk. ReadDamageResultSet therefore finds nothing until KBDMRP has run.
 */
#include "fatigue/results/result_records_dmr.h"

#include <algorithm>
#include <array>
#include <string>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "support/text_handling.h"

namespace kalbro::fatigue {

namespace db = kalbro::database;

namespace {

// The current DMR record and the record each walker stands on.
struct DamageWords {
    // KBDMRP sets this even when the creation fails, so a failed call also replaces the set that
    // was current before.
    std::int32_t currentSet = db::JNOADR;
    // The two walks keep separate positions, so an element walk and a hotspot walk can be
    // interleaved; two loops over the same table would move each other's position.
    std::int32_t elementWalk = db::JNOADR;
    std::int32_t hotspotWalk = db::JNOADR;
};
DamageWords& Words() {
    static DamageWords words;
    return words;
}

// Stores no more values than the span holds, whatever the count asks: a count of 96 with 90 values
// stores 90. A count below 1 or an empty span leaves the field untouched. The values go through a
// copy because the input is const, while DEDYAR also fills its array on JGET.
void PutReals(std::int32_t table, std::int32_t record, std::int32_t field, std::span<const float> values,
              std::int32_t count) {
    const std::int32_t n0 = std::clamp<std::int32_t>(count, 0, static_cast<std::int32_t>(values.size()));
    if (n0 < 1) return;
    std::vector<float> copy(values.begin(), values.begin() + n0);
    std::int32_t n = n0;
    db::DEDYAR(db::JPUT, table, record, field, 1, n, copy);
}

// Asks for the stored length first and cuts the result to the number really delivered; an empty
// field gives an empty vector.
std::vector<float> GetReals(std::int32_t table, std::int32_t record, std::int32_t field) {
    std::int32_t count = 0;
    db::DEDYNE(table, record, field, count);
    std::vector<float> values(static_cast<std::size_t>(std::max(count, 0)), 0.0f);
    if (count > 0) {
        std::int32_t n = count;
        db::DEDYAR(db::JGET, table, record, field, 1, n, values);
        values.resize(static_cast<std::size_t>(std::clamp(n, 0, count)));
    }
    return values;
}

void WriteDamage(std::string_view prefix, std::span<const std::int32_t> key, std::int32_t blocks,
                 std::int32_t directions, std::span<const float> blockDirection, std::span<const float> block,
                 std::int32_t& status) {
    status = 0;
    const std::string p(prefix);
    std::int32_t table = 0;
    const std::int32_t keyField = db::LookUpFieldId(p + ".KEY", table);
    const std::int32_t sbd = db::LookUpFieldId(p + ".SBD", table);
    const std::int32_t sum = db::LookUpFieldId(p + (p == "DMD" ? ".POS" : ".HSP"), table);
    // The table number comes out of the look-ups themselves. Without the table or its key field
    // the call ends before a record is created.
    if (table <= 0 || keyField <= 0) {
        status = -1;
        return;
    }
    // The record holds dynamic arrays: it is created with their pointers.
    std::int32_t record = db::JNOADR;
    db::DEDYRN(table, record, status);
    if (status != 0 || record == db::JNOADR) return;
    std::vector<std::int32_t> k(key.begin(), key.end());
    std::int32_t n = static_cast<std::int32_t>(k.size());
    db::DSIAR1(db::JPUT, table, record, keyField, k, n, n);
    // Multiplied in 64 bits, since two large counts could overflow 32; the limit of 1 << 30 keeps
    // the cast in range. 12 blocks and 8 directions ask for 96 values, a negative count for none.
    const std::int64_t cells = static_cast<std::int64_t>(std::max(blocks, 0)) * std::max(directions, 0);
    PutReals(table, record, sbd, blockDirection, static_cast<std::int32_t>(std::min<std::int64_t>(cells, 1 << 30)));
    PutReals(table, record, sum, block, blocks);
}

// Moves `at`, a reference into DamageWords, to the next record and reads it. `out` is cleared
// first, so a false return leaves an empty record. At the end of the table `at` is JNOADR again,
// so a further call without restart begins anew at the first record.
bool Walk(std::string_view prefix, std::int32_t restart, std::int32_t& at, std::int32_t keys, BlockDamageRecord& out) {
    out = BlockDamageRecord{};
    const std::string p(prefix);
    std::int32_t table = 0;
    const std::int32_t keyField = db::LookUpFieldId(p + ".KEY", table);
    const std::int32_t sbd = db::LookUpFieldId(p + ".SBD", table);
    const std::int32_t sum = db::LookUpFieldId(p + (p == "DMD" ? ".POS" : ".HSP"), table);
    if (table <= 0 || keyField <= 0) return false;
    if ((restart & 1) != 0) at = db::JNOADR;
    db::DSADAD(table, db::JALLNX, at);
    if (at == db::JNOADR) return false;
    std::array<std::int32_t, 2> k{};
    std::int32_t n = 0;
    db::DSIAR1(db::JGET, table, at, keyField, std::span<std::int32_t>(k.data(), static_cast<std::size_t>(keys)), keys,
               n);
    out.element = k[0];
    out.position = keys > 1 ? k[1] : 0;
    out.blockDirection = GetReals(table, at, sbd);
    out.block = GetReals(table, at, sum);
    return true;
}

}  // namespace

void KBDMRP(std::string_view name, std::string_view text, std::span<const std::int32_t> components, std::int32_t method,
            std::int32_t& status) {
    status = 0;
    std::int32_t table = 0;
    const std::int32_t nam = db::LookUpFieldId("DMR.NAM", table), txt = db::LookUpFieldId("DMR.TXT", table);
    const std::int32_t ac = db::LookUpFieldId("DMR.AC", table), met = db::LookUpFieldId("DMR.MET", table);
    if (table <= 0 || nam <= 0) {
        status = -1;
        return;
    }
    std::int32_t record = db::JNOADR;
    db::DEDYRN(table, record, status);
    Words().currentSet = record;
    if (status > 0) return;
    status = 0;
    // Padded to the field widths, because the lengths 15 and 72 are passed with these strings.
    std::string n = support::PadBlank(name, 15), t = support::PadBlank(text, 72);
    std::int32_t len = 15;
    db::DSCHR1(db::JPUT, table, record, nam, n, len);
    len = 72;
    db::DSCHR1(db::JPUT, table, record, txt, t, len);
    if (!components.empty()) {
        std::vector<std::int32_t> c(components.begin(), components.end());
        std::int32_t count = static_cast<std::int32_t>(c.size());
        db::DEDYIA(db::JPUT, table, record, ac, 1, count, c);
    }
    std::int32_t m = method;
    db::DSINT1(db::JPUT, table, record, met, m);
}

// Name and text come back as read, without trimming the padding blanks, so a comparison must allow
// for them.
bool ReadDamageResultSet(DamageResultSet& set) {
    set = DamageResultSet{};
    const std::int32_t record = Words().currentSet;
    std::int32_t table = 0;
    const std::int32_t nam = db::LookUpFieldId("DMR.NAM", table), txt = db::LookUpFieldId("DMR.TXT", table);
    const std::int32_t ac = db::LookUpFieldId("DMR.AC", table), met = db::LookUpFieldId("DMR.MET", table);
    if (table <= 0 || nam <= 0 || record == db::JNOADR) return false;
    std::string n(15, ' '), t(72, ' ');
    std::int32_t len = 15;
    db::DSCHR1(db::JGET, table, record, nam, n, len);
    len = 72;
    db::DSCHR1(db::JGET, table, record, txt, t, len);
    set.name = n;
    set.text = t;
    std::int32_t count = 0;
    db::DEDYNE(table, record, ac, count);
    if (count > 0) {
        set.components.assign(static_cast<std::size_t>(count), 0);
        std::int32_t got = count;
        db::DEDYIA(db::JGET, table, record, ac, 1, got, set.components);
        set.components.resize(static_cast<std::size_t>(std::clamp(got, 0, count)));
    }
    db::DSINT1(db::JGET, table, record, met, set.method);
    return true;
}

void KBDMDP(std::int32_t element, std::int32_t position, std::int32_t blocks, std::int32_t directions,
            std::span<const float> blockDirection, std::span<const float> block, std::int32_t& status) {
    // Element first, then position: FindElementBlockDamage searches with the same order.
    const std::array<std::int32_t, 2> key = {element, position};
    WriteDamage("DMD", key, blocks, directions, blockDirection, block, status);
}

void WriteHotspotBlockDamage(std::int32_t hotspot, std::int32_t blocks, std::int32_t directions,
                             std::span<const float> blockDirection, std::span<const float> block,
                             std::int32_t& status) {
    const std::array<std::int32_t, 1> key = {hotspot};
    WriteDamage("DMDH", key, blocks, directions, blockDirection, block, status);
}

bool NextElementBlockDamage(std::int32_t restart, BlockDamageRecord& record) {
    return Walk("DMD", restart, Words().elementWalk, 2, record);
}

bool NextHotspotBlockDamage(std::int32_t restart, BlockDamageRecord& record) {
    return Walk("DMDH", restart, Words().hotspotWalk, 1, record);
}

std::int32_t FindElementBlockDamage(std::int32_t element, std::int32_t position) {
    const std::array<std::int32_t, 2> key = {element, position};
    std::int32_t st = 0;
    return db::DSKEYN("DMD.KEY", 2, key, "FORWARD", st);
}

}  // namespace kalbro::fatigue
