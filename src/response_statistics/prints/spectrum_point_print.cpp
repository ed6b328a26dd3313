// The response-spectrum and workability tables of the PRINT command.
#include "response_statistics/prints/spectrum_point_print.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "database/settings_store.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "environment/definitions/tables/table_accessors.h"
#include "response_statistics/tables/table_access.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "support/messages/print_unit.h"
#include "support/tables/table_printer.h"
#include "support/text_handling.h"

namespace kalbro::response_statistics {

using namespace kalbro::database;

namespace {

// Prints spectra row by row through RSSPEP and a whole workability analysis through RSWRKP, both
// by way of the table printer. RSSPEP is called repeatedly: operation 1 defines the table and
// keeps its number and kind in function-local statics, operation 2 reads one spectrum and writes
// one record into that table, and operation 3 deletes it. RSWRKP carries no state from call to
// call and defines and fills both its tables within one call. Most printer calls run only while
// the status is still zero, so a failure skips the steps chained after it.
constexpr std::string_view kTable = "RSPFUN";

struct Column {
    std::string_view name, type, text;
    std::int32_t width, decimals;
};

// Number of the open table, 0 when there is none. It is static because the operations arrive as
// separate RSSPEP calls, so only one such table can be open at a time.
std::int32_t& ActiveTable() {
    static std::int32_t table = 0;
    return table;
}
// Kind the open table was defined for. A row of the other kind would put its values under the
// wrong columns, so RSSPEP compares this first. Operation 3 leaves it as it is, because a zero
// ActiveTable already refuses rows.
std::int32_t& ActiveKind() {
    static std::int32_t kind = 0;
    return kind;
}

// Value 1 adds a description column to the spectrum tables; 1 and 3 also change how many
// directions RSWRKP puts in a block.
std::int32_t Orientation() {
    std::int32_t v = 0;
    DAGEIC("PRINT ORIENT", v);
    return v;
}

// The order here is a contract with operation 2 of RSSPEP, which addresses cells by column number.
// Inserting or moving a column means changing the numbers there as well. The description must stay
// last: it is column 8 for kind 1 and column 6 for kind 2.
std::vector<Column> Columns(std::int32_t kind) {
    const bool orient = Orientation() == 1;
    if (kind == 1) {
        std::vector<Column> c = {{"Number", "I", "Response spectrum number", 6, 0},
                                 {"Response", "E", "Significant response", 10, 3},
                                 {"RespTz", "F", "Zero upcrossing period for the response spectrum", 7, 3},
                                 {"Moment0", "E", "Zero spectrum moment", 10, 3},
                                 {"Moment1", "E", "First spectrum moment", 10, 3},
                                 {"Moment2", "E", "Second spectrum moment", 10, 3},
                                 {"Moment4", "E", "Fourth spectrum moment", 10, 3}};
        if (orient) c.push_back({"Description", "A", "Description of the response spectrum", 50, 0});
        return c;
    }
    std::vector<Column> c = {{"Number", "I", "Response Cross spectrum number", 6, 0},
                             {"CoVariance", "E", "Covariance of the response variables", 10, 3},
                             {"CorCoeff", "E", "Correlation coeffient", 10, 3},
                             {"Moment01", "E", "Zero spectrum moment for the first variable", 10, 3},
                             {"Moment02", "E", "Zero spectrum moment for the second variable", 10, 3}};
    if (orient) c.push_back({"Description", "A", "Description of the cross spectrum", 50, 0});
    return c;
}

bool Define(std::int32_t kind, std::int32_t& status) {
    std::int32_t st = 0, table = 0, exists = 0;
    // A definition of the same name may remain from an earlier print. The status of this delete is
    // dropped, so that having nothing to delete does not stop the new definition.
    support::PTDELT(kTable, st);
    st = 0;
    support::PTDEFT(kTable, 3, table, exists, st);
    if (st == 0) support::PTTITL(table, kind == 1 ? "Response Spectra" : "Response Cross Spectra", st);
    if (st == 0) support::PTBREC(table, st);
    std::int32_t sequence = 0;
    // Columns are numbered from 1 in list order, and each gets its field definition before its
    // width. The record must be closed, the table ended and then opened, in that order, before
    // rows are written.
    for (const Column& c : Columns(kind)) {
        if (st != 0) break;
        support::PTDEFF(table, 1, ++sequence, c.name, c.text, c.type, st);
        if (st == 0) support::PTFWID(table, 1, sequence, c.width, c.decimals, st);
    }
    if (st == 0) support::PTEREC(table, st);
    if (st == 0) support::PTENDT(table, st);
    if (st == 0) support::PTOPEN(kTable, table, st);
    status = st;
    // A failed definition clears both values, so a later operation 2 is refused instead of writing
    // to a half-defined table.
    ActiveTable() = st == 0 ? table : 0;
    ActiveKind() = st == 0 ? kind : 0;
    return st == 0;
}

// A stop by the user takes precedence over the printer's own status, so callers see -1 whatever st
// holds.
std::int32_t Finish(std::int32_t status) { return support::PTSTOP() ? -1 : status; }

}  // namespace

void RSSPEP(std::int32_t operation, std::int32_t kind, std::int32_t number, std::int32_t& status) {
    status = 0;
    std::int32_t st = 0;
    if (operation == 1 && (kind == 1 || kind == 2)) {
        support::PTBEGN();
        if (!Define(kind, status)) return;
        const std::int32_t table = ActiveTable();
        support::PTNOMN(table, st);
        if (st == 0) support::PTTEXT(table, " ", st);
        if (st == 0) support::PTTEXT(table, " ", st);
        std::int32_t multiple = 0;
        DAGEIC("MULTIPLE BODY", multiple);
        // The body line appears only when "MULTIPLE BODY" is positive. The name is read into an
        // 80-character blank-filled buffer, of which the first 8 characters are printed without
        // trailing blanks.
        if (st == 0 && multiple > 0) {
            std::string body(80, ' ');
            DAGETC("BODY NAME", body);
            support::PTTEXT(table, "Current body: " + std::string(support::TrimBlankRight(body.substr(0, 8))), st);
            if (st == 0) support::PTTEXT(table, " ", st);
        }
        std::int32_t form = 2;
        if (st == 0) support::PTHEAD(table, form, st);
        status = Finish(st);
        return;
    }
    if (operation == 3) {
        support::PTDELT(kTable, st);
        ActiveTable() = 0;
        return;
    }
    // Operation 1 with a kind other than 1 or 2 also ends up here, as does a row requested before
    // a successful operation 1 or after operation 3.
    if (operation != 2 || ActiveTable() == 0 || kind != ActiveKind()) {
        status = -1;
        return;
    }
    const std::array<std::string_view, 1> blank = {" "};
    support::MAIHDG(blank, 0, 0);
    support::SUBHDG(blank, 0, 0);
    support::TABHDG(blank, 0);
    std::string name(8, ' ');
    std::int32_t gst = 0;
    environment::EFNIRS(kind == 1 ? 5 : 4, number, name, gst);
    std::string type(16, ' '), texts(3 * 72, ' ');
    std::array<std::int32_t, 2> scales{};
    std::vector<float> par(20, 0.0f);
    std::int32_t count = 20;
    // The spectrum is read before any cell is filled, so an unreadable one returns its status
    // without leaving a partly filled row.
    environment::EFFUNA("GET", name, type, texts, 72, scales, count, par, status);
    if (status != 0) return;
    const std::int32_t table = ActiveTable();
    support::PTPUTI(table, 1, 1, number, st);
    if (kind == 1) {
        // The significant response is four times the root of the zero moment: m0 = 2.25 gives 4 *
        // 1.5 = 6. The threshold prints 0 for a vanishing moment and also keeps a negative one
        // away from the square root.
        const float m0 = par[1];
        if (st == 0) support::PTPUTR(table, 1, 2, m0 > 1e-30f ? 4.0f * std::sqrt(m0) : 0.0f, st);
        if (st == 0) support::PTPUTR(table, 1, 3, par[6], st);
        // The moments par[1] to par[4] go to columns 4 to 7, after the number, the significant
        // response and the period from par[6].
        for (std::int32_t i = 0; i < 4 && st == 0; ++i)
            support::PTPUTR(table, 1, 4 + i, par[static_cast<std::size_t>(1 + i)], st);
    } else {
        // For a cross spectrum the same four positions hold covariance, correlation coefficient
        // and the two zero moments, and go to columns 2 to 5.
        for (std::int32_t i = 0; i < 4 && st == 0; ++i)
            support::PTPUTR(table, 1, 2 + i, par[static_cast<std::size_t>(1 + i)], st);
    }
    // The description column exists only if the setting was 1 when the table was defined, so the
    // setting must not change between operations 1 and 2. Only the first of the three 72-character
    // text lines is printed.
    if (st == 0 && Orientation() == 1)
        support::PTPUTT(table, 1, kind == 1 ? 8 : 6, support::TrimBlankRight(texts.substr(0, 72)), st);
    if (st == 0) support::PTWREC(table, st);
    status = Finish(st);
}

namespace {

// Defines and activates a workability table; 0 when it could not be defined.
std::int32_t DefineWorkability(std::string_view name, const std::vector<Column>& columns,
                               std::span<const std::string> titles, std::span<const std::string> names,
                               std::span<const std::string> texts) {
    // Entries of names and texts replace the column's own by position; columns beyond their end
    // keep what Column holds. Empty spans therefore use the column list unchanged, as the first
    // workability table does. Column holds only views, so wording built at run time must live in
    // strings that the caller keeps until this returns.
    std::int32_t st = 0, table = 0, exists = 0;
    // This also removes a table left by a print that was stopped before its own delete. The status
    // is reset because the outcome does not matter.
    support::PTDELT(name, st);
    st = 0;
    support::PTDEFT(name, 3, table, exists, st);
    for (const std::string& t : titles)
        if (st == 0) support::PTTITL(table, t, st);
    if (st == 0) support::PTBREC(table, st);
    for (std::size_t i = 0; i < columns.size() && st == 0; ++i) {
        const std::int32_t sequence = static_cast<std::int32_t>(i) + 1;
        support::PTDEFF(table, 1, sequence, i < names.size() ? std::string_view(names[i]) : columns[i].name,
                        i < texts.size() ? std::string_view(texts[i]) : columns[i].text, columns[i].type, st);
        if (st == 0) support::PTFWID(table, 1, sequence, columns[i].width, columns[i].decimals, st);
    }
    if (st == 0) support::PTEREC(table, st);
    if (st == 0) support::PTENDT(table, st);
    if (st == 0) support::PTOPEN(name, table, st);
    return st == 0 ? table : 0;
}

void BlankPageHeadings() {
    const std::array<std::string_view, 1> blank = {" "};
    support::MAIHDG(blank, 0, 0);
    support::SUBHDG(blank, 0, 0);
    support::TABHDG(blank, 0);
}

}  // namespace

void RSWRKP(std::string_view name, std::int32_t& status) {
    status = 0;
    const std::int32_t orient = Orientation();
    WorkabilityControl analysis;
    RSWACC("GET", name, analysis, status);
    if (status != 0) return;
    // The cap of 360 applies to both tables, since the blocks further down run over the same
    // count.
    const std::size_t directions = std::min<std::size_t>(analysis.directions.size(), 360);
    std::int32_t st = 0;
    support::PTBEGN();
    // The directions with their scatter diagrams.
    const std::vector<Column> first = {
        {"WaveDir", "F", "Wave direction in degrees", 8, 3},
        {"ScatterDiagram", "A", "Name of scatter diagram assigned to wave direction", 14, 0},
        {"Occurence", "I", "Total number of occurencies in scatter diagram", 9, 0},
        {"Probability", "E", "Total probability in scatter diagram", 11, 4}};
    const std::array<std::string, 2> titles = {"Workability Analysis",
                                               std::string(support::TrimBlankRight(analysis.text.substr(0, 40)))};
    std::int32_t table = DefineWorkability("WAATB1", first, titles, {}, {});
    if (table == 0) {
        status = -1;
        return;
    }
    support::PTNOMN(table, st);
    if (st == 0) support::PTTEXT(table, " ", st);
    std::int32_t multiple = 0;
    DAGEIC("MULTIPLE BODY", multiple);
    if (st == 0 && multiple > 0) {
        std::string body(80, ' ');
        DAGETC("BODY NAME", body);
        support::PTTEXT(table, "Current body: " + std::string(support::TrimBlankRight(body.substr(0, 8))), st);
        if (st == 0) support::PTTEXT(table, " ", st);
    }
    if (st == 0)
        support::PTTEXT(table, "Workability Analysis " + std::string(support::TrimBlankRight(FixedText(name, 8))), st);
    if (st == 0) support::PTTEXT(table, " ", st);
    std::int32_t form = 2;
    if (st == 0) support::PTHEAD(table, form, st);
    BlankPageHeadings();
    for (std::size_t i = 0; i < directions && st == 0; ++i) {
        support::PTPUTR(table, 1, 1, analysis.directions[i], st);
        if (st == 0 && i < analysis.statistics.size())
            support::PTPUTT(table, 1, 2, support::TrimBlankRight(analysis.statistics[i]), st);
        // A value above 1 is taken as a number of occurrences and rounded into column 3; anything
        // else is taken as a probability for column 4. So 1461.0 prints as 1461 under the
        // occurrences, while 0.25, and also exactly 1.0, prints under the probability. A direction
        // without an entry prints probability 0. Each row fills just one of the two columns.
        const float occurrence = i < analysis.occurrences.size() ? analysis.occurrences[i] : 0.0f;
        if (st == 0) {
            if (occurrence > 1.0f) {
                support::PTPUTI(table, 1, 3, static_cast<std::int32_t>(std::lround(occurrence)), st);
            } else {
                support::PTPUTR(table, 1, 4, occurrence, st);
            }
        }
        if (st == 0) support::PTWREC(table, st);
        if (support::PTSTOP()) {
            status = -1;
            return;
        }
    }
    if (st == 0) support::PTTEXT(table, " ", st);
    if (st == 0) support::PTTEXT(table, " ", st);
    // The first table is deleted before the second is defined, and the status is cleared so that a
    // printer error in the first does not suppress the second.
    support::PTDELT("WAATB1", st);
    st = 0;

    // The workability of each response variable, a block of directions at a time.
    std::vector<std::string> variables;
    RSWARV(name, variables, status);
    if (status != 0) return;
    // With 14 directions, setting 1 gives blocks of 9 and 5, setting 3 one block of 14, and other
    // settings 6, 6 and 2. The lower bound of 1 keeps the loop step positive; with no directions
    // no block is printed.
    const std::size_t block = orient == 3 ? std::max<std::size_t>(directions, 1) : orient == 1 ? 9 : 6;
    for (std::size_t from = 0; from < directions; from += block) {
        const std::size_t columns = std::min(block, directions - from);
        std::vector<Column> second = {{"RespVar", "A", "Name of response variable included", 8, 0},
                                      {"RMSallow", "E", "Allowable response level", 10, 3}};
        std::vector<std::string> names = {"RespVar", "RMSallow"},
                                 texts = {"Name of response variable included", "Allowable response level"};
        for (std::size_t c = 0; c < columns; ++c) {
            std::array<char, 16> field{};
            // The direction itself becomes the column name: 45 degrees gives "  45.000", eight
            // characters wide. The pushed Column has empty name and text because DefineWorkability
            // takes both from names and texts, which must therefore grow in step with second.
            std::snprintf(field.data(), field.size(), "%8.3f", static_cast<double>(analysis.directions[from + c]));
            second.push_back({"", "F", "", 8, 4});
            names.emplace_back(field.data());
            texts.push_back("Wave direction: " + std::string(field.data()));
        }
        RSPTMD(3);
        table = DefineWorkability("WAATB2", second, std::array<std::string, 1>{"Workability Analysis"}, names, texts);
        if (table == 0) {
            status = -1;
            return;
        }
        // The block starts on a page that holds all its rows.
        support::PTLINE(table, static_cast<std::int32_t>(variables.size()) + 7, 0, st);
        if (st == 0) support::PTTEXT(table, "Workability measurement as percentage of occurencies:", st);
        if (st == 0) support::PTTEXT(table, "=====================================================", st);
        if (st == 0) support::PTTEXT(table, " ", st);
        if (st == 0) support::PTHEAD(table, form, st);
        BlankPageHeadings();
        for (std::size_t v = 0; v < variables.size() && st == 0; ++v) {
            float allowable = 0.0f;
            std::vector<float> values;
            std::int32_t rst = 0;
            // The status is local to the variable: one that cannot be read is left out, and the
            // print goes on with the next.
            RSWADG(name, variables[v], allowable, values, rst);
            if (rst != 0) continue;
            // With more than one variable, the last in the list is taken as the combined result,
            // so this depends on the order RSWARV delivers. Of three variables the first two print
            // under their names, and the third prints as "Combined" below a dashed line written as
            // a record of its own. A single variable keeps its name.
            const bool combined = variables.size() > 1 && v + 1 == variables.size();
            if (combined) {
                std::int32_t adjustment = 2;
                support::PTPUTA(table, 1, 1, std::string(80, '-'), adjustment, st);
                if (st == 0) support::PTWREC(table, st);
            }
            if (st == 0)
                support::PTPUTT(table, 1, 1, combined ? "Combined" : support::TrimBlankRight(variables[v]), st);
            if (st == 0) support::PTPUTR(table, 1, 2, allowable, st);
            // Values are indexed over all directions and columns within the block, offset by the
            // two leading columns: in the block starting at 6, c = 2 puts values[8] in column 5.
            // Directions beyond the end of the values get no cell.
            for (std::size_t c = 0; c < columns && st == 0; ++c)
                if (from + c < values.size())
                    support::PTPUTR(table, 1, static_cast<std::int32_t>(c) + 3, values[from + c], st);
            if (st == 0) support::PTWREC(table, st);
            if (support::PTSTOP()) {
                status = -1;
                return;
            }
        }
        if (st == 0) support::PTTEXT(table, " ", st);
        std::int32_t dst = 0;
        support::PTDELT("WAATB2", dst);
    }
    status = support::PTSTOP() ? -1 : 0;
}

}  // namespace kalbro::response_statistics
