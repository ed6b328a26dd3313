// Creation, change and print of specific points.
#include "response_statistics/tables/specific_points.h"

#include <string>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "response_statistics/tables/table_access.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/print_unit.h"
#include "support/tables/table_printer.h"
#include "support/text_handling.h"

namespace kalbro::response_statistics {

using namespace kalbro::database;

namespace {

// The same name serves to delete, define and open the table, so those three calls must keep
// agreeing on it.
constexpr std::string_view kTable = "POINTS";

struct Column {
    std::string_view name, type, text;
    std::int32_t width, decimals;
};

// The table number of the active print, 0 when none is begun.
std::int32_t& ActiveTable() {
    // The value outlives the call: Define sets it, and later RSPPTP calls read it to find the
    // table begun earlier. There is one such number for the program, hence one active print at a
    // time.
    static std::int32_t table = 0;
    return table;
}

// Builds the table from title to opened output. Each step runs only while st is 0, so the first
// failure ends the chain and is what status returns. The table number is remembered only after
// complete success; otherwise it is reset to 0, which makes RSPPTP refuse rows.
bool Define(std::int32_t& status) {
    std::int32_t orient = 0;
    DAGEIC("PRINT ORIENT", orient);
    // The first four columns take 8 + 3 * 10 = 38 characters, so the description width brings the
    // total to 68 when orient is 2 and to 108 otherwise, separators not counted.
    const std::array<Column, 5> columns = {{
        {"Name", "A", "Name of the specific point", 8, 0},
        {"X-coord", "E", "X-coordinate of the point", 10, 3},
        {"Y-coord", "E", "Y-coordinate of the point", 10, 3},
        {"Z-coord", "E", "Z-coordinate of the point", 10, 3},
        {"Description", "A", "Description of the specific point", orient == 2 ? 30 : 70, 0},
    }};
    std::int32_t st = 0, table = 0, exists = 0;
    support::PTDELT(kTable, st);
    // The outcome of the delete is dropped here; left in st, it could stop the definition steps
    // below.
    st = 0;
    support::PTDEFT(kTable, 3, table, exists, st);
    if (st == 0) support::PTTITL(table, "Specific Points", st);
    if (st == 0) support::PTBREC(table, st);
    std::int32_t sequence = 0;
    // Columns are numbered 1 to 5 in array order. RSPPTP fills its row by these numbers, so a
    // reordering here must be followed there.
    for (const Column& c : columns) {
        if (st != 0) break;
        support::PTDEFF(table, 1, ++sequence, c.name, c.text, c.type, st);
        if (st == 0) support::PTFWID(table, 1, sequence, c.width, c.decimals, st);
    }
    if (st == 0) support::PTEREC(table, st);
    if (st == 0) support::PTENDT(table, st);
    if (st == 0) support::PTOPEN(kTable, table, st);
    status = st;
    ActiveTable() = st == 0 ? table : 0;
    return st == 0;
}

}  // namespace

// Any mode other than 1 is handled as a change. Both refusals come before the first write, so they
// leave the stored point as it was.
void RSSPPC(std::int32_t mode, std::string_view name, std::string_view text, const std::array<float, 3>& xyz,
            std::int32_t& status) {
    status = 0;
    static FieldHandles h{"SPP.NAM", "SPP.TXT", "SPP.PAR"};
    if (!h.Resolve()) {
        status = 1;
        return;
    }
    const std::int32_t table = h.Table(0);
    std::int32_t record = FindNamedRecord(table, h.Field(0), name, 8);
    if (mode == 1 && record != JNOADR) {
        support::MSGPUT("Specific point named $$$$$$$$ already exist");
        support::MSGPUT("Creation of specific point terminated");
        support::MSGITX(FixedText(name, 8));
        support::MSGUSE(2);
        status = 1;
        return;
    }
    if (mode != 1 && record == JNOADR) {
        support::MSGPUT("Specific point named $$$$$$$$ does not exist");
        support::MSGPUT("Changing the specific point is terminated");
        support::MSGITX(FixedText(name, 8));
        support::MSGUSE(2);
        status = 1;
        return;
    }
    // Only mode 1 can arrive here without a record, because the other modes have returned above.
    // The name is written for a new record alone; text and coordinates are written in both cases.
    if (record == JNOADR) {
        std::int32_t st = 0;
        DSRECN(table, record, st);
        if (st != 0 || record == JNOADR) {
            status = 1;
            return;
        }
        std::string key = FixedText(name, 8);
        std::int32_t len = 8;
        DSCHR1(JPUT, table, record, h.Field(0), key, len);
    }
    std::string t = FixedText(text, 72);
    std::int32_t len = 72;
    DSCHR1(JPUT, table, record, h.Field(1), t, len);
    std::array<float, 3> values = xyz;
    std::int32_t n = 3;
    DSRAR1(JPUT, table, record, h.Field(2), values, 3, n);
}

// Operation 1 must succeed before 2 or 4, since a row needs the table number kept by Define; 3
// clears that number again.
void RSPPTP(std::int32_t operation, std::string_view name, std::int32_t& status) {
    status = 0;
    std::int32_t st = 0;
    if (operation == 1) {
        support::PTBEGN();
        if (!Define(status)) return;
        const std::int32_t table = ActiveTable();
        support::PTTEXT(table, " ", st);
        if (st == 0) support::PTTEXT(table, " ", st);
        std::int32_t option = 2;
        if (st == 0) support::PTHEAD(table, option, st);
        // A stopped print takes precedence: status is -1 even when st is 0.
        status = support::PTSTOP() ? -1 : st;
        return;
    }
    // Ending the print reports status 0 whatever the delete put in st, and is accepted even when
    // no print was begun.
    if (operation == 3) {
        support::PTDELT(kTable, st);
        ActiveTable() = 0;
        return;
    }
    if ((operation != 2 && operation != 4) || ActiveTable() == 0) {
        status = -1;
        return;
    }
    std::string text;
    std::array<float, 3> xyz{};
    // Both readers fill the same text and coordinates, so one row layout serves both kinds of
    // point.
    if (operation == 2) {
        RSSPPG(name, text, xyz, status);
    } else {
        RSRMPG(name, text, xyz, status);
    }
    if (status != 0) return;
    const std::array<std::string_view, 1> blank = {" "};
    support::MAIHDG(blank, 0, 0);
    support::SUBHDG(blank, 0, 0);
    support::TABHDG(blank, 0);
    const std::int32_t table = ActiveTable();
    support::PTPUTT(table, 1, 1, FixedText(name, 8), st);
    // Coordinates 0, 1 and 2 go to columns 2, 3 and 4, after the name in column 1; the first
    // failure ends the loop.
    for (std::int32_t i = 0; i < 3 && st == 0; ++i)
        support::PTPUTR(table, 1, i + 2, xyz[static_cast<std::size_t>(i)], st);
    if (st == 0) support::PTPUTT(table, 1, 5, support::TrimBlankRight(text), st);
    if (st == 0) support::PTWREC(table, st);
    status = support::PTSTOP() ? -1 : st;
}

}  // namespace kalbro::response_statistics
