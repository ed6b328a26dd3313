// Deletion of one response-statistics object with its data records.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "response_statistics/tables/command_frame.h"
#include "response_statistics/tables/delete_command.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::response_statistics {

using namespace kalbro::database;

namespace {

struct DeletionTables {
    std::string_view key, addresses;  // the control table's key and data-address fields
};

bool TablesOf(std::string_view type, DeletionTables& t) {
    if (type == "RESPONSE" || type == "SLAMMING") {
        t = {"LTC.NAM", "LTC.LTD"};
    } else if (type == "RES-SPC-CROSS" || type == "RES-SPC-AUTO" || type == "SHO-TRM-RESP" ||
               type.substr(0, std::min<std::size_t>(7, type.size())) == "WAV-SPC") {
        t = {"FUN.NAM", ""};
    } else if (type.substr(0, std::min<std::size_t>(7, type.size())) == "RES-VAR") {
        t = {"TRC.NAM", "TRC.TFD"};
    } else if (type == "SPEC-POINT") {
        t = {"SPP.NAM", ""};
    } else if (type == "WORK-ANALY") {
        t = {"WAC.NAM", "WAC.WAD"};
    } else if (type == "FAT-CALC") {
        t = {"FAC.NAM", "FAC.FAD"};
    } else {
        return false;
    }
    return true;
}

// The data table of an address field: the table whose records the addresses name.
std::string_view DataTable(std::string_view addresses) {
    if (addresses == "LTC.LTD") return "LTD";
    if (addresses == "TRC.TFD") return "TRD";
    if (addresses == "WAC.WAD") return "WAD";
    return "FAD";
}

// After a spectrum of a numbered kind is deleted its counter names the highest number of that
// kind still stored in the data set, so the next one created is numbered after every one that
// remains, whichever was deleted.
void ResetCounter(std::string_view key, std::string_view type, std::string_view prefix) {
    std::vector<std::int32_t> values(50, 0);
    std::int32_t count = 50, st = 0;
    DAGEIA(key, 50, 1, count, values, st);
    const std::int32_t d = CurrentDirectory();
    if (st != 0 || d > count || d > 50) return;
    std::vector<std::string> names;
    std::int32_t listed = 0;
    environment::EFFLNA("FUN.NAM", type, listed, names, 8);
    std::int32_t highest = 0;
    for (const std::string& name : names) {
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        std::int32_t number = 0, flag = 0;
        environment::EFNPFX(name, number, flag);
        if (flag == 0) highest = std::max(highest, number);
    }
    const std::array<std::int32_t, 1> stored = {highest};
    DACHIA(key, 1, stored, d, st);
}

}  // namespace

void RSDELF(std::string_view name, std::string_view type, std::int32_t& status) {
    status = 0;
    const std::string_view t = support::TrimBlank(type);
    DeletionTables tables;
    if (!TablesOf(t, tables)) {
        support::MSGPUT("RSDELF called with illegal type:");
        support::MSGADD(1, t);
        support::MSGUSE(5);
        status = -1;
        return;
    }
    std::int32_t table = 0, keyField = -1;
    if (!LookUpField(tables.key, table, keyField)) {
        status = 1;
        return;
    }
    const std::int32_t record = FindNamedRecord(table, keyField, name, 8);
    if (record == JNOADR) {
        status = 1;
        return;
    }
    if (!tables.addresses.empty()) {
        std::int32_t t2 = 0, field = -1;
        const std::int32_t data = LookUpTable(DataTable(tables.addresses));
        if (LookUpField(tables.addresses, t2, field) && data > 0) {
            std::int32_t count = 0;
            DEDYNE(table, record, field, count);
            std::vector<std::int32_t> addresses(static_cast<std::size_t>(std::max(count, 0)));
            std::int32_t n = count;
            if (count > 0) DEDYIA(JGET, table, record, field, 1, n, addresses);
            for (std::int32_t i = 0; i < std::clamp(n, 0, count); ++i) {
                const std::int32_t a = addresses[static_cast<std::size_t>(i)];
                // An address that names no record of the data table is passed over.
                if (DSRECQ(a, data)) DEDYRD(data, a);
            }
        }
    }
    if (tables.key == "SPP.NAM") {
        std::int32_t st = 0;
        DSRECD(table, record, st);
    } else {
        DEDYRD(table, record);
    }
    if (t == "RES-SPC-AUTO") ResetCounter("MAX_RE_SPEC", t, "IRS");
    if (t == "RES-SPC-CROSS") ResetCounter("MAX_CO_SPEC", t, "IRC");
}

}  // namespace kalbro::response_statistics
