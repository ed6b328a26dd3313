// Data set and superelement table.
#include "response_statistics/prints/superelement_print.h"

#include <algorithm>
#include <array>
#include <string>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/print_unit.h"
#include "support/tables/table_printer.h"

namespace kalbro::response_statistics {

using namespace kalbro::database;

namespace {

// Prints the superelements in SUP, or the same records as data sets, and then names the current
// one. RSSUPP notes the caller's database directory, switches to directory 1 to read SUP, and puts
// the noted directory back on every way out. DefineTable sets up the table that the rows are
// written to, and both must number the columns alike. For data sets, PrintLines may add text from
// the body record found in the caller's directory. The result is 0 for a finished or stopped print
// and 1 for a missing SUP table or a printer failure.
constexpr std::string_view kTableName = "POINTS";

// Switches only when the noted number is positive and differs from the current directory, so
// calling it again after the directory is back does nothing.
void RestoreDirectory(std::int32_t directory) {
    std::int32_t now = 0, st = 0;
    GETDIR(now);
    if (directory > 0 && now != directory) SETDIR(directory, st);
}

// Issues the table printer's text of a status.
void PrinterFailure(std::int32_t status) {
    std::array<char, 72> text{};
    support::PTPFTX(status, text);
    support::MSGPUT(support::TrimBlankRight(std::string_view(text.data(), text.size())));
    support::MSGUSE(2);
}

// Holds both wordings of a column: sup for superelements, dat for data sets. An empty dat means
// the column is left out of the data set table.
struct Column {
    std::string_view name, type;
    std::int32_t width;
    std::string_view sup, dat;
};
constexpr std::array<Column, 4> kColumns = {{
    {"Name", "A", 16, "Name of the super element", "Name of the data set / body"},
    {"Type", "I", 8, "Super element type", ""},
    {"Index", "I", 8, "Super element index", ""},
    {"Text", "A", 50, "Text for the super element", "Text for the data set / body"},
}};

// Defines and activates "POINTS"; the table number, or 0 after the failure message.
std::int32_t DefineTable(bool sup) {
    std::int32_t st = 0, table = 0, exists = 0;
    support::PTDELT(kTableName, st);
    st = 0;
    support::PTDEFT(kTableName, 3, table, exists, st);
    // Tests the status after each printer call. On failure it issues the message first, because
    // the delete then overwrites st, and it removes the partly defined table so the caller has
    // nothing to clean up.
    auto ok = [&]() {
        if (st == 0) return true;
        PrinterFailure(st);
        support::PTDELT(kTableName, st);
        return false;
    };
    if (!ok()) return 0;
    support::PTTITL(table, sup ? "Super elements" : "Data sets", st);
    if (!ok()) return 0;
    support::PTBREC(table, st);
    if (!ok()) return 0;
    std::int32_t sequence = 0;
    for (const Column& c : kColumns) {
        // Skipped columns do not use up a number: Text is column 4 for superelements but column 2
        // for data sets. The row loop in RSSUPP counts in the same way.
        if (!sup && c.dat.empty()) continue;
        ++sequence;
        support::PTDEFF(table, 1, sequence, c.name, sup ? c.sup : c.dat, c.type, st);
        if (!ok()) return 0;
        support::PTFWID(table, 1, sequence, c.width, 0, st);
        if (!ok()) return 0;
    }
    support::PTEREC(table, st);
    if (!ok()) return 0;
    support::PTENDT(table, st);
    if (!ok()) return 0;
    support::PTOPEN(kTableName, table, st);
    if (!ok()) return 0;
    return table;
}

// Lines of a text array field up to its first blank line.
void PrintLines(std::int32_t table, std::int32_t bod, std::int32_t record, std::int32_t field) {
    // A negative field number means the lookup did not find the field, and nothing is printed. The
    // buffer holds ten lines of 72 characters, hence the limit on n2; line i = 2 is characters 144
    // to 215.
    if (field < 0) return;
    std::string chars(72 * 10, ' ');
    std::int32_t n2 = 0, len = 0, st = 0;
    DSCAR1(JGET, bod, record, field, TextArray{chars, 72}, 10, n2, len);
    for (std::int32_t i = 0; i < std::min(n2, 10); ++i) {
        const std::string line(
            support::TrimBlankRight(std::string_view(chars).substr(static_cast<std::size_t>(i) * 72, 72)));
        if (line.empty()) break;
        support::PTTEXT(table, line, st);
    }
}

}  // namespace

std::int32_t RSSUPP(std::string_view kind) {
    // Only the first three letters count, and case matters: "Superelement" selects superelements,
    // while "SUP" or a shorter word selects data sets.
    const bool sup = kind.substr(0, std::min<std::size_t>(3, kind.size())) == "Sup";
    std::int32_t noted = 0, st = 0;
    // The directory must be noted before the switch to 1; it is needed for every restore and again
    // at the end to decide whether body text is printed.
    GETDIR(noted);
    SETDIR(1, st);
    std::int32_t supTable = 0, t2 = 0, nam = -1, typ = -1, idx = -1, txt = -1;
    // All four fields must be found. Later code uses their numbers without testing them again.
    if (!LookUpField("SUP.NAM", supTable, nam) ||
        LookUpFields({{"SUP.TYP", &typ}, {"SUP.IDX", &idx}, {"SUP.TXT", &txt}}, t2) != 0) {
        RestoreDirectory(noted);
        support::MSGPUT("Superelement table SUP is not defined");
        support::MSGUSE(2);
        return 1;
    }
    support::PTBEGN();
    const std::int32_t table = DefineTable(sup);
    if (table == 0) {
        RestoreDirectory(noted);
        return 1;
    }
    // A printer status other than a stop by the user fails the print: its text, the table
    // definition deleted, the directory put back, status 1.
    auto failed = [&](std::int32_t status) {
        // A stop is not treated as a failure even with a nonzero status. The current row then runs
        // on to the PTSTOP test after its record, which ends the print with 0 and no message.
        if (status == 0 || support::PTSTOP()) return false;
        PrinterFailure(status);
        std::int32_t ds = 0;
        support::PTDELT(kTableName, ds);
        RestoreDirectory(noted);
        return true;
    };
    support::PTTEXT(table, " ", st);
    if (failed(st)) return 1;
    std::int32_t option = 2;
    support::PTHEAD(table, option, st);
    if (failed(st)) return 1;
    if (support::PTSTOP()) {
        support::PTDELT(kTableName, st);
        RestoreDirectory(noted);
        return 0;
    }
    const std::array<std::string_view, 1> blank = {" "};
    support::MAIHDG(blank, 0, 0);
    support::SUBHDG(blank, 0, 0);
    support::TABHDG(blank, 0);

    std::int32_t n = 0;
    DSNREC(supTable, n);
    // Positions run from 1 to n and DSADIX turns each into the record to read; a position that
    // yields no positive record number is skipped.
    for (std::int32_t position = 1; position <= n; ++position) {
        std::int32_t record = JNOADR;
        DSADIX(supTable, nam, JNONE, position, record);
        if (record <= 0) continue;
        std::string name(16, ' '), text(72, ' ');
        std::int32_t len = 16, type = 0, index = 0;
        DSCHR1(JGET, supTable, record, nam, name, len);
        // The length is set to the size of the buffer before each character read, 16 for the name
        // and 72 for the text.
        len = 72;
        DSCHR1(JGET, supTable, record, txt, text, len);
        DSINT1(JGET, supTable, record, typ, type);
        DSINT1(JGET, supTable, record, idx, index);
        std::int32_t sequence = 1;
        support::PTPUTT(table, 1, sequence++, name, st);
        if (failed(st)) return 1;
        if (sup) {
            support::PTPUTI(table, 1, sequence++, type, st);
            if (failed(st)) return 1;
            support::PTPUTI(table, 1, sequence++, index, st);
            if (failed(st)) return 1;
        }
        // The text is read at 72 characters but cut to the 50 of its column.
        support::PTPUTT(table, 1, sequence, std::string_view(text).substr(0, 50), st);
        if (failed(st)) return 1;
        support::PTWREC(table, st);
        if (failed(st)) return 1;
        if (support::PTSTOP()) {
            support::PTDELT(kTableName, st);
            RestoreDirectory(noted);
            return 0;
        }
    }

    // SUP has been read, so the caller's directory is put back before the lookups in BOD further
    // down, which must run there.
    RestoreDirectory(noted);
    std::string current(80, ' ');
    DAGETC("BODY NAME", current);
    if (sup) {
        // FILE TRANSFER names the current superelement in "SUPERELEMENT".
        std::string superelement(80, ' ');
        // The search for this name needs directory 1 again, because supTable and nam belong to it.
        // The name is cut or padded to 16 characters, the length used for SUP names, and a blank
        // one is not searched for. Only a name found in SUP replaces the body name; otherwise the
        // body name is printed as the current superelement.
        DAGETC("SUPERELEMENT", superelement);
        superelement.resize(16);
        std::int32_t position = 0, record = JNOADR;
        SETDIR(1, st);
        if (!support::TrimBlankRight(superelement).empty()) DSKEYC(supTable, nam, superelement, position, record);
        RestoreDirectory(noted);
        if (record != JNOADR) current = superelement;
    }
    current.resize(16);
    support::PTTEXT(table, " ", st);
    if (failed(st)) return 1;
    support::PTTEXT(table,
                    (sup ? "Current super element is : " : "Current data set is : ") +
                        std::string(support::TrimBlankRight(current)),
                    st);
    if (failed(st)) return 1;
    // Skipped when the caller was already in directory 1. If BOD.NAM is not found no search is
    // made, record stays JNOADR and no text is printed; a missing BOD.TEX or BOD.DAT only drops
    // its own lines.
    if (!sup && noted != 1) {
        std::int32_t bod = 0;
        std::int32_t bnam = -1, tex = -1, dat = -1;
        LookUpField("BOD.NAM", bod, bnam);
        LookUpFields({{"BOD.TEX", &tex}, {"BOD.DAT", &dat}}, t2);
        std::int32_t position = 0, record = JNOADR;
        if (bnam >= 0) DSKEYC(bod, bnam, current, position, record);
        if (record != JNOADR) {
            PrintLines(table, bod, record, tex);
            support::PTTEXT(table, " ", st);
            PrintLines(table, bod, record, dat);
        }
    }
    support::PTDELT(kTableName, st);
    return 0;
}

}  // namespace kalbro::response_statistics
