// The name dictionary ID of a directory: every table name and every field name "TAB.FLD" with
// its numbers, so that every subsystem finds its tables and fields by name (DSIDNM).
//
// ID.KEY is a 16-character key; ID.TBL holds (table, -1, 0) for a table and (table, field,
// dynamic kind or -1) for a field. DEDIDT describes ID right after a directory is opened and
// DEDCID fills it after the definition phase. The numbers that later lookups need are kept in
// caches that are refreshed whenever the current directory differs from the one they were
// filled for, or a directory was described or the dictionary grew since (the epoch).
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/descriptor_words.h"
#include "database/record_internals.h"

namespace kalbro::database {

namespace {

// It starts at 1 and only grows, so one increment makes every cache filled under a smaller value
// count as outdated, whatever directory it was filled for.
std::uint64_t& Epoch() {
    static std::uint64_t epoch = 1;
    return epoch;
}

// Four stored words unpack to 16 characters, the length of ID.KEY, so DEDCID can use the result as
// a dictionary key without padding it.
std::string Name16(std::int64_t position) {
    std::string name(16, ' ');
    DSUNPK(name, WordSpan(position, 4), 4, 16);
    return name;
}

// Cache of the first field entry of tables 1..256.
struct FirstEntryCache {
    // The directory and epoch under which the addresses below were read; DEIDFF refills the cache
    // as soon as CurrentIdentity returns something else.
    DirectoryIdentity identity;
    bool filled = false;
    // Indexed by table number minus one and holding record addresses. JNOADR marks a table without
    // field entries, so DEIDFF overwrites the initial zeros before the first use.
    std::array<std::int32_t, 256> first{};
    // Highest table number with an address in the array, 0 if there is none; the search for tables
    // above 256 starts from it.
    std::int32_t highest = 0;
    // Numbers of ID and ID.TBL from the last fill. An idTable of 0 means that the dictionary could
    // not be found, and DEIDFF then answers JNOADR.
    std::int32_t idTable = 0, tblField = 0;
};

FirstEntryCache& FirstEntries() {
    static FirstEntryCache cache;
    return cache;
}

void ReadTbl(std::int32_t idTable, std::int32_t tblField, std::int32_t record, std::array<std::int32_t, 3>& tbl) {
    std::int32_t n2 = 0;
    DSIAR1(JGET, idTable, record, tblField, tbl, 3, n2);
}

}  // namespace

// These numbers are kept once for the whole program and not per directory, so DSIDNM checks them
// against the current directory before it relies on them.
DictionaryNumbers& Dictionary() {
    static DictionaryNumbers numbers;
    return numbers;
}

void NewDictionaryEpoch() { ++Epoch(); }

// When sizia is 0 only the epoch is set, and the two slot words are read only for a slot of 1 or
// more; the other members keep their defaults.
DirectoryIdentity CurrentIdentity() {
    DirectoryIdentity id;
    id.epoch = Epoch();
    if (Kernel().sizia == 0) return id;
    DSDIRG(id.unit, id.directory);
    id.slot = CurrentSlot();
    if (id.slot >= 1) {
        id.control = SlotWord(kCMDIR, id.slot);
        id.firstRecord = SlotWord(kDBDIR, id.slot);
    }
    return id;
}

// The numbers of the previous description go in through locals, and the shared record is replaced
// in one step after the last definition.
void DEDIDT(std::int32_t& istat) {
    istat = 0;
    NewDictionaryEpoch();
    DictionaryNumbers& d = Dictionary();
    const std::string blank(72, ' ');
    std::int32_t table = d.table, key = d.key, tbl = d.tbl, keyTable = d.keyTable > 0 ? d.keyTable : 0;
    DSTAB(table, "ID", JINIT, blank);
    // The key length of 16 and the array length of 3 below must agree with the padding in DSIDNM
    // and with the triple that ReadTbl and DEDCID transfer.
    DSFLD(key, "ID.KEY", JCKEY, keyTable, 100, JNONE, 16, blank);
    std::int32_t none = JNONE;
    DSFLD(tbl, "ID.TBL", JIARF, none, JNONE, 3, JNONE, blank);
    d = {table, key, tbl, keyTable};
}

// The three outputs are written only when istat ends as 0; on every early return they keep the
// caller's values.
void DSIDNM(std::string_view name, std::int32_t& idtab, std::int32_t& idfld, std::int32_t& kdfld, std::int32_t& istat) {
    istat = -1;
    const DictionaryNumbers& d = Dictionary();
    if (Kernel().sizia == 0 || CurrentSlot() < 1 || d.table < 1 || d.table > DirWord(kDMXTAB)) return;
    const std::int32_t mxfld = DirWord(kDMXFLD);
    if (d.key < 1 || d.key > mxfld || d.tbl < 1 || d.tbl > mxfld) return;
    // Numbers left from another directory may be in range here and still denote other fields, so
    // kind and owning table of both fields must fit as well.
    if (Fld(d.key, kFldKind) != JCKEY || Fld(d.key, kFldTable) != d.table || Fld(d.tbl, kFldKind) != JIARF ||
        Fld(d.tbl, kFldTable) != d.table)
        return;
    // The name is cut or padded to exactly 16 characters, the form in which DEDCID stores it: "DM"
    // is searched with 14 trailing blanks, a 20-character name by its first 16.
    std::string key(name.substr(0, std::min<std::size_t>(name.size(), 16)));
    key.resize(16, ' ');
    std::int32_t ixkey = 0, iarec = JNOADR;
    DSKEYC(d.table, d.key, key, ixkey, iarec);
    if (iarec == JNOADR) return;
    std::array<std::int32_t, 3> tbl{};
    ReadTbl(d.table, d.tbl, iarec, tbl);
    idtab = tbl[0];
    idfld = tbl[1];
    kdfld = tbl[2];
    istat = 0;
}

// A field name yields a table too, because its entry begins with the owning table: for an entry
// (7, 12, -1) the result is 7. Zero means that the name is unknown.
std::int32_t LookUpTable(std::string_view name) {
    std::int32_t t = 0, f = 0, kind = 0, st = -1;
    DSIDNM(name, t, f, kind, st);
    return st == 0 ? t : 0;
}

bool LookUpField(std::string_view name, std::int32_t& table, std::int32_t& field) {
    std::int32_t t = 0, f = 0, kind = 0, st = -1;
    DSIDNM(name, t, f, kind, st);
    // A table entry has field -1, so the name of a table is refused here although DSIDNM finds it.
    if (st != 0 || t <= 0 || f <= 0) return false;
    table = t;
    field = f;
    return true;
}

std::int32_t LookUpFieldId(std::string_view name, std::int32_t& table) {
    std::int32_t field = 0;
    return LookUpField(name, table, field) ? field : 0;
}

// Successful lookups are remembered per directory identity, so a repeated call needs no key
// search. For an unknown name the result is 0 and the table argument stays unchanged.
std::int32_t KeptFieldId(std::string_view name, std::int32_t& table) {
    struct Known {
        std::string name;
        std::int32_t table = 0, field = 0;
    };
    struct Directory {
        DirectoryIdentity identity;
        std::vector<Known> names;
    };
    static std::vector<Directory> kept;
    const DirectoryIdentity now = CurrentIdentity();
    auto at = std::find_if(kept.begin(), kept.end(), [&](const Directory& d) { return d.identity == now; });
    if (at == kept.end()) {
        // Identities of an older epoch never come back: forget them now and then.
        if (kept.size() >= 32) kept.clear();
        kept.push_back({now, {}});
        at = kept.end() - 1;
    }
    for (const Known& k : at->names)
        if (k.name == name) {
            table = k.table;
            return k.field;
        }
    std::int32_t t = 0;
    const std::int32_t field = LookUpFieldId(name, t);
    // Only a known name is kept: an unknown one may be entered later.
    if (field > 0) {
        at->names.push_back({std::string(name), t, field});
        table = t;
    }
    return field;
}

// A missing name does not end the loop: its number keeps the old value, the rest are still looked
// up and the status becomes -1. The table returned is that of the last name found.
std::int32_t LookUpFields(std::initializer_list<FieldName> fields, std::int32_t& table) {
    std::int32_t status = 0;
    for (const FieldName& f : fields) {
        if (!LookUpField(f.name, table, *f.id)) status = -1;
    }
    return status;
}

// Spans of different length give -1, yet their common part is still looked up: with three names
// and two ids, the first two names are tried.
std::int32_t LookUpFields(std::span<const std::string_view> names, std::span<std::int32_t> ids, std::int32_t& table) {
    std::int32_t status = names.size() == ids.size() ? 0 : -1;
    for (std::size_t i = 0; i < names.size() && i < ids.size(); ++i) {
        if (!LookUpField(names[i], table, ids[i])) status = -1;
    }
    return status;
}

void DEDCID(std::int32_t& istat) {
    istat = 0;
    const DictionaryNumbers& d = Dictionary();
    if (CurrentSlot() < 1 || d.table < 1) {
        istat = -1;
        return;
    }
    bool added = false;
    auto enter = [&](const std::string& name, const std::array<std::int32_t, 3>& values) {
        std::int32_t ixkey = 0, iarec = JNOADR;
        DSKEYC(d.table, d.key, name, ixkey, iarec);
        // An existing entry keeps its stored numbers, so a repeated run adds just the new names
        // and makes no duplicates.
        if (iarec != JNOADR) return true;
        std::int32_t status = 0;
        DSRECN(d.table, iarec, status);
        if (status != 0 || iarec == JNOADR) return false;
        std::string text = name;
        std::int32_t len = 16;
        DSCHR1(JPUT, d.table, iarec, d.key, text, len);
        std::array<std::int32_t, 3> tbl = values;
        std::int32_t n2 = 3;
        DSIAR1(JPUT, d.table, iarec, d.tbl, tbl, 3, n2);
        added = true;
        return true;
    };
    const std::int32_t mxtab = DirWord(kDMXTAB);
    const std::int32_t mxfld = DirWord(kDMXFLD);
    // The first name that cannot be entered ends this loop and the next with istat -1; entries
    // made up to then stay in the dictionary.
    for (std::int32_t t = 1; t <= mxtab && istat == 0; ++t) {
        if (Tab(t, kTabCode) != JAPPL) continue;
        if (!enter(Name16(TablePosition(t, kTabName)), {t, -1, 0})) istat = -1;
    }
    for (std::int32_t f = 1; f <= mxfld && istat == 0; ++f) {
        if (Fld(f, kFldKind) == 0) continue;
        if (!enter(Name16(FieldPosition(f, kFldName)), {Fld(f, kFldTable), f, DynamicKind(f)})) istat = -1;
    }
    // Caches filled earlier do not know the new entries. If nothing was added they remain valid,
    // and the epoch stays as it is.
    if (added) NewDictionaryEpoch();
}

// Gives the first ID record that describes a field of the table, or JNOADR. Tables up to 256 are
// answered from a cache built in one pass over ID; higher numbers cost a walk per call.
void DEIDFF(std::int32_t idtab, std::int32_t& iarec) {
    iarec = JNOADR;
    FirstEntryCache& c = FirstEntries();
    const DirectoryIdentity now = CurrentIdentity();
    if (!c.filled || !(c.identity == now)) {
        c.first.fill(JNOADR);
        c.highest = 0;
        c.identity = now;
        // Set before the lookup, so that a directory without a dictionary is not searched again
        // until its identity changes.
        c.filled = true;
        std::int32_t kind = 0, status = 0;
        c.idTable = 0;
        c.tblField = 0;
        DSIDNM("ID.TBL", c.idTable, c.tblField, kind, status);
        if (status != 0) {
            c.idTable = 0;
        } else {
            std::int32_t record = JNOADR;
            DSADAD(c.idTable, JALLNX, record);
            while (record != JNOADR) {
                std::array<std::int32_t, 3> tbl{};
                ReadTbl(c.idTable, c.tblField, record, tbl);
                // The field test skips the entry of the table itself, and the JNOADR test keeps
                // the first record met: of (3, -1, 0), (3, 8, -1) and (3, 9, -1) the second one is
                // cached for table 3.
                if (tbl[1] >= 0 && tbl[0] >= 1 && tbl[0] <= 256 &&
                    c.first[static_cast<std::size_t>(tbl[0] - 1)] == JNOADR) {
                    c.first[static_cast<std::size_t>(tbl[0] - 1)] = record;
                    c.highest = std::max(c.highest, tbl[0]);
                }
                DSADAD(c.idTable, JALLNX, record);
            }
        }
    }
    if (idtab < 1 || c.idTable == 0) return;
    if (idtab <= 256) {
        iarec = c.first[static_cast<std::size_t>(idtab - 1)];
        return;
    }
    if (c.highest == 0) return;
    // Starting at the first field entry of the highest cached table spares the walk the records
    // that come before it.
    std::int32_t record = c.first[static_cast<std::size_t>(c.highest - 1)];
    while (record != JNOADR) {
        std::array<std::int32_t, 3> tbl{};
        ReadTbl(c.idTable, c.tblField, record, tbl);
        if (tbl[0] == idtab && tbl[1] >= 0) {
            iarec = record;
            return;
        }
        DSADAD(c.idTable, JALLNX, record);
    }
}

}  // namespace kalbro::database
