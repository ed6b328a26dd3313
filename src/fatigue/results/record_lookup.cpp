#include "fatigue/results/record_lookup.h"

#include <algorithm>
#include <string>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/system_error.h"

namespace kalbro::fatigue {

namespace {

namespace db = kalbro::database;

// The table and field of a "TAB.FLD" name in the current directory; false (both 0) when it has none.
bool FieldOf(std::string_view name, std::int32_t& table, std::int32_t& field) {
    table = 0;
    field = 0;
    return db::LookUpField(name, table, field);
}

// The record of the name in the key field of the current directory, or JNOADR.
std::int32_t Find(std::string_view keyField, std::string_view name, std::int32_t& table) {
    std::int32_t field = 0, position = 0, address = db::JNOADR;
    if (!FieldOf(keyField, table, field)) return db::JNOADR;
    db::DSKEYC(table, field, name, position, address);
    return address;
}

[[noreturn]] void ProgrammingError(std::string_view kind) {
    support::MSGPUT("Programming error. Sorry!");
    support::MSGPUT("Routine GNCADR with a $$$ argument.");
    support::MSGITX(kind);
    support::MSGPUT("Program deliberately crashed for traceback");
    support::MSGPUT("Please contact your QUELM representative");
    support::MSGSYS("GNCADR");
}

}  // namespace

void GNCADR(std::string_view kind, std::string_view name, std::int32_t& directory, std::int32_t& address,
            std::int32_t& status) {
    std::int32_t saved = 0, st = 0;
    db::GETDIR(saved);
    directory = saved;
    status = 0;
    address = db::JNOADR;
    std::string key;
    if (kind == "MEM" || kind == "SEC" || kind == "JNT" || kind == "MAT")
        key = std::string(kind) + ".NAM";
    else if (kind != "SNC")
        ProgrammingError(kind);
    std::int32_t table = 0;
    if (!key.empty()) address = Find(key, name, table);
    if (address == db::JNOADR) {
        if (kind == "MEM" || kind == "JNT") {
            status = -2;
            return;
        }
        db::SETDIR(1, st);
        address = Find(std::string(kind) + ".NAM", name, table);
        if (address == db::JNOADR && kind == "SNC") address = Find("SN2.NAM", name, table);
        if (address == db::JNOADR) {
            status = -2;
            db::SETDIR(saved, st);
            return;
        }
        directory = 1;
        status = 1;
    }
    if (kind == "SEC" || kind == "MAT") {
        std::int32_t visTable = 0, visField = 0, visible = 0;
        if (FieldOf(std::string(kind) + ".VIS", visTable, visField)) {
            db::DSINT1(db::JGET, visTable, address, visField, visible);
            if (visible == 1) status = -1;
        }
    }
    db::SETDIR(saved, st);
}

void KBDYNL(std::int32_t table, std::int32_t record, std::int32_t field, std::int32_t& count) {
    count = 0;
    if (table <= 0 || record <= 0 || field <= 0) return;
    // The element count of the field's pointer (nothing stored: none).
    std::int32_t n = 0;
    database::DEDYNE(table, record, field, n);
    count = std::max(n, 0);
}

void GCSORT(std::string_view kind, std::string_view mode) {
    const std::int32_t sort = mode == "OFF" ? db::JSTOFF : db::JSTON;
    const bool member = kind == "MEMBER";
    for (const char* key : {"PCH.NAM", "USE.INT", "USB.INT"}) {
        if (member && std::string_view(key) != "USE.INT") continue;
        std::int32_t table = 0, field = 0;
        // The code-check tables are not part of every model: a key field the directory does not
        // hold is passed over.
        if (FieldOf(key, table, field)) db::DSSORT(table, field, db::JNONE, sort);
    }
}

}  // namespace kalbro::fatigue
