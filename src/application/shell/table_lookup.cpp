/*
 * Looks a key up in a table's NAM field, first in the caller's directory and then in directory 1,
 * as far as the table code allows each. Search works on whatever directory is current, so KBCADR
 * switches directories around it and goes back to the caller's at the end.
 */
#include "application/shell/table_lookup.h"

#include <string>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "support/message_buffer.h"
#include "support/system_error.h"

namespace kalbro::application {

namespace {

using database::JNOADR;

// The record of the key in the table's name field of the current directory (JNOADR when the
// field is unknown there or the key is absent); the table handle out.
std::int32_t Search(const std::string& field, std::string_view key, std::int32_t& idtab) {
    std::int32_t idfld = 0;
    idtab = 0;
    if (!database::LookUpField(field, idtab, idfld)) return JNOADR;
    std::int32_t position = 0, record = JNOADR;
    database::DSKEYC(idtab, idfld, key, position, record);
    return record;
}

}  // namespace

void KBCADR(std::string_view table, std::string_view key, std::int32_t& directory, std::int32_t& record,
            std::int32_t& status) {
    const std::string code(table.substr(0, std::min<std::size_t>(3, table.size())));
    const bool inCurrent = code == "MEM" || code == "SEC" || code == "JNT" || code == "MAT";
    const bool inCommon = code == "SEC" || code == "MAT" || code == "SNC";
    // TYP belongs to neither group, so it passes this check, skips both searches and ends with
    // status -2.
    if (!inCurrent && !inCommon && code != "TYP") {
        support::MSGPUT("Programming error. Sorry!");
        support::MSGPUT("Routine GNCADR with a $$$ argument.");
        support::MSGITX(code);
        support::MSGPUT("Program deliberately crashed for traceback");
        support::MSGPUT("Please contact your QUELM representative");
        support::MSGPUT("Program execution terminated.");
        support::MSGSYS("KBCADR");
    }
    std::int32_t current = 0;
    database::GETDIR(current);
    directory = current;
    record = JNOADR;
    status = 0;
    std::int32_t idtab = 0;
    if (inCurrent) record = Search(code + ".NAM", key, idtab);
    if (record == JNOADR) {
        if (!inCommon) {
            status = -2;
            return;
        }
        std::int32_t st = 0;
        database::SETDIR(1, st);
        // The second search runs only when directory 1 could be made current; otherwise the key
        // counts as not found.
        if (st == 0) record = Search(code + ".NAM", key, idtab);
        if (record == JNOADR) {
            status = -2;
            database::SETDIR(current, st);
            return;
        }
        directory = 1;
    }
    // This must run before the directory is switched back, because idtab and record belong to the
    // directory of the hit. A MAT record found in directory 1 with VIS 1 gives status -1, with
    // record and directory still filled in.
    if (code == "SEC" || code == "MAT") {
        std::int32_t vtab = 0, vfld = 0, kind = 0, st = 0;
        database::DSIDNM(code + ".VIS", vtab, vfld, kind, st);
        if (st == 0 && vfld > 0) {
            std::int32_t vis = 0;
            database::DSINT1(0, idtab, record, vfld, vis);
            if (vis == 1) status = -1;
        }
    }
    std::int32_t st = 0;
    database::SETDIR(current, st);
}

}  // namespace kalbro::application
