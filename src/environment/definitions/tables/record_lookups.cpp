/*
 * Finds records by name through the database's key search and reports a type or an address. Both
 * lookups turn a "TABLE.FIELD" text into handles first and treat an unknown field like a missing
 * result, never searching with handle 0. EFGTYP stays in the current directory, while EFCADR may
 * move to directory 1 and has to put the caller's directory back on each path that moved.
 */
#include "environment/definitions/tables/record_lookups.h"

#include <algorithm>
#include <string>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/system_error.h"

namespace kalbro::environment {

namespace {

using database::JNOADR;

struct TypeFields {
    std::int32_t table = 0, nam = 0, typ = 0;
};

// If either field is unknown all handles come back 0, even those already found, so the caller's
// one test covers both failures.
TypeFields LookUpTypeFields(std::string_view table) {
    TypeFields f;
    std::int32_t kind = 0, st = 0, t = 0;
    database::DSIDNM(std::string(table) + ".NAM", f.table, f.nam, kind, st);
    if (st != 0) return TypeFields{};
    database::DSIDNM(std::string(table) + ".TYP", t, f.typ, kind, st);
    if (st != 0) return TypeFields{};
    return f;
}

// The record of the key in the table's name field of the current directory (JNOADR when the
// field is unknown there or the key is absent); the table handle out.
std::int32_t Search(const std::string& field, std::string_view key, std::int32_t& idtab) {
    std::int32_t idfld = 0, kind = 0, st = 0;
    idtab = 0;
    database::DSIDNM(field, idtab, idfld, kind, st);
    if (st != 0 || idtab <= 0 || idfld <= 0) return JNOADR;
    std::int32_t position = 0, record = JNOADR;
    database::DSKEYC(idtab, idfld, key, position, record);
    return record;
}

}  // namespace

void EFGTYP(std::string_view table, std::string_view name, std::span<char> type, std::int32_t& status) {
    std::fill(type.begin(), type.end(), ' ');
    status = 0;
    const std::string code(support::TrimBlankRight(table));
    // The handles are looked up at every call: a program run may open more than one model.
    const TypeFields fields = LookUpTypeFields(code);
    const TypeFields* f = &fields;
    if (f->table <= 0 || f->nam <= 0 || f->typ <= 0) {
        status = -1;
        return;
    }
    // The key search packs the name at the key field's own length (16 characters for an SN
    // curve); the name is not cut before.
    std::int32_t position = 0, record = JNOADR;
    database::DSKEYC(f->table, f->nam, support::TrimBlankRight(name), position, record);
    if (record == JNOADR) {
        status = 1;
        return;
    }
    std::string found(16, ' ');
    std::int32_t len = 16;
    database::DSCHR1(database::JGET, f->table, record, f->typ, found, len);
    // At most 16 characters are delivered: a type buffer of 8 takes the first 8, and one of 20
    // keeps 4 blanks at its end.
    std::copy_n(found.begin(), std::min(found.size(), type.size()), type.begin());
}

void EFCADR(std::string_view kind, std::string_view name, std::int32_t& directory, std::int32_t& record,
            std::int32_t& status) {
    const std::string code(kind.substr(0, std::min<std::size_t>(3, kind.size())));
    // The two flags steer the search: SEC and MAT set both, MEM and JNT only the first, SNC only
    // the second. TYP sets neither, so it passes the check below but is never searched.
    const bool inCurrent = code == "MEM" || code == "SEC" || code == "JNT" || code == "MAT";
    const bool inCommon = code == "SEC" || code == "MAT" || code == "SNC";
    if (!inCurrent && !inCommon && code != "TYP") {
        support::MSGPUT("Programming error. Sorry!");
        support::MSGPUT("Routine GNCADR with a $$$ argument.");
        support::MSGITX(code);
        support::MSGPUT("Program deliberately crashed for traceback");
        support::MSGPUT("Please contact your QUELM representative");
        support::MSGPUT("Program execution terminated.");
        // The code after this block counts on one of the six kinds, so this call must not return.
        support::MSGSYS("KBCADR");
    }
    std::int32_t current = 0;
    database::GETDIR(current);
    directory = current;
    record = JNOADR;
    status = 0;
    std::int32_t idtab = 0;
    if (inCurrent) record = Search(code + ".NAM", name, idtab);
    // Reached without a search for SNC and TYP, whose record is still JNOADR. The exit for kinds
    // outside directory 1 comes before SETDIR, so it has nothing to restore.
    if (record == JNOADR) {
        if (!inCommon) {
            status = -2;
            return;
        }
        std::int32_t st = 0;
        database::SETDIR(1, st);
        if (st == 0) record = Search(code + ".NAM", name, idtab);
        // SN2 is tried only when the change to directory 1 worked and SNC had no such name; a
        // curve present in both tables is therefore taken from SNC.
        if (record == JNOADR && st == 0 && code == "SNC") record = Search("SN2.NAM", name, idtab);
        if (record == JNOADR) {
            status = -2;
            database::SETDIR(current, st);
            return;
        }
        directory = 1;
    }
    // The mark is read while the directory of the find is still current, because idtab, record and
    // vfld belong to it; restoring the directory must stay after this block. A marked record still
    // delivers its address and directory with status -1.
    if (code == "SEC" || code == "MAT") {
        std::int32_t vtab = 0, vfld = 0, k = 0, st = 0;
        database::DSIDNM(code + ".VIS", vtab, vfld, k, st);
        if (st == 0 && vfld > 0) {
            std::int32_t vis = 0;
            database::DSINT1(0, idtab, record, vfld, vis);
            if (vis == 1) status = -1;
        }
    }
    std::int32_t st = 0;
    database::SETDIR(current, st);
}

}  // namespace kalbro::environment
