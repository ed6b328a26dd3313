/*
 * Carries out a print of fatigue results: it scans the USE records of the current run to see
 * whether they hold hotspot results, element results or both, then builds, prints and deletes one
 * table for each kind found. For each table the title lines and the columns for the page
 * orientation go in between definition and opening, and the resulting column set is handed to the
 * print that writes the rows. A static state keeps the table number and the last scanned kind from
 * call to call, which is how the notices reach the table and choose their wording. A run without
 * usable results ends in a notice before any table is defined.
 */
#include <algorithm>
#include <array>
#include <string>

#include "application/prints/print_records.h"
#include "application/prints/result_prints.h"
#include "database/database_records.h"
#include "database/model_database.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/run_state.h"
#include "support/messages/element_types.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/real_format.h"
#include "support/tables/table_printer.h"
#include "support/text_handling.h"

namespace kalbro::application {

namespace {

using namespace prints;

// The table is defined, opened and deleted under this one name, so only one result table exists at
// a time and each must be deleted before the next is defined.
constexpr std::string_view kTable = "FATIGUE ";

// The check-point kind last read by a scan; it names the notice of a run without results.
struct DriverState {
    // Blank until a scan has read a record, and blank counts as not hotspot, so the notice then
    // speaks of elements. KBPRTB does not reset it: without any USE records the kind of the
    // previous call still decides.
    std::string lastKind = std::string(15, ' ');
    std::int32_t table = 0;
};
DriverState& State() {
    static DriverState s;
    return s;
}

// `column` must be at least 1. A short line is filled with blanks up to the end of the text: "de"
// at column 6 of "abc" gives "abc  de". The line is a copy, so the caller has to use the result.
std::string Put(std::string line, std::size_t column, std::string_view text) {
    // Writes the text into the line from the 1-based column.
    if (line.size() < column - 1 + text.size()) line.resize(column - 1 + text.size(), ' ');
    line.replace(column - 1, text.size(), text);
    return line;
}

// The result keeps its full width, blanks included; KBPRHD relies on this when it sets numbers at
// fixed columns.
std::string Formatted(float value, std::string_view justification, std::string_view format, std::int32_t width) {
    std::string t(static_cast<std::size_t>(width), ' ');
    int used = 0;
    support::TXFMTR(value, justification, format, 0, t, width, used);
    return t;
}

// A notice line: to the table printer (which answers 101 when no table is open) and as a
// level-0 message.
void Notice(std::string_view line) {
    // The status stays local, so a table that is not open does not count as a failure of the print
    // and the message below is still issued.
    std::int32_t st = 0;
    support::PTTEXT(State().table, support::PadBlank(line, 79), st);
    support::MSGPUT(" ");
    // A blank line adds no text to the message; it serves as spacing in the table.
    if (!support::TrimBlank(line).empty()) support::MSGADD(0, support::TrimBlankRight(line));
    support::MSGUSE(0);
}

// Only the first eight characters count, because the kinds are read as 15 characters and may carry
// blanks or more text after the word.
bool IsHotspotKind(std::string_view kind) {
    return support::SameText(kind.substr(0, std::min<std::size_t>(8, kind.size())), "HOTSPOTS");
}

}  // namespace

void KBPRHD(const ResultPrintRequest& request, bool hotspot, std::string_view superelement,
            std::vector<std::string>& lines) {
    // Five is the most that the steps below can fill: title, run, priority, usage range and design
    // life. `add` writes by index and does not grow the vector, so a further line needs a larger
    // number here. Lines not used are cut off at the end.
    lines.assign(5, std::string(59, ' '));
    const std::string name = LeftJustified(request.runName, 8);
    const std::string code = support::PadBlank(request.code, 12);
    std::size_t count = 0;
    auto add = [&](std::string text) { lines[count++] = support::PadBlank(text, 59); };
    add(code + (hotspot ? "   HOTSPOT fatigue check results" : "   ELEMENT fatigue check results"));
    add("Run: " + name + "  Superelement " + support::PadBlank(superelement, 16));
    const std::string p = support::PadBlank(request.priority, 3).substr(0, 3);
    const std::int32_t target = request.sortTarget;
    if (p == "MWL" || p == "WSS") {
        const bool mwl = p == "MWL";
        // For elements this priority has one wording whatever the sort target; the target matters
        // in the branches below.
        if (!hotspot && mwl) {
            add("Priority.....: Worst Usage Factor");
        } else if (target == 1) {
            add(mwl ? "Priority.....: Worst Usage Factor. Hotspots" : "Priority.....: Worst Sea State. Hotspots");
        } else if (target == 2) {
            add(mwl ? "Priority.....: Worst Usage Factor Hot&IntPnt" : "Priority.....: Worst Sea State. Hot&IntPnt");
        } else {
            ++count;  // the priority line stays blank
        }
    } else if (p == "FEL") {
        add(hotspot ? "Priority.....: Selected Hotspots" : "Priority.....: Selected Elements");
    }
    const std::string range = std::string(support::TrimBlank(request.range));
    // Any other range text gives no line at all, and the design life moves up.
    if (range == "ABOVE" || range == "BELOW") {
        std::string line = range == "ABOVE" ? "Usage factor : Above" : "Usage factor : Below";
        // The wording is 20 characters long, so the number follows directly at column 21. Its
        // right justification provides the gap: 1.0 becomes "  1.00" and the line ends in "Above
        // 1.00".
        add(Put(line, 21, Formatted(request.limits[0], "Right", "(F6.2)", 6)));
    } else if (range == "BETWEEN") {
        std::string line = "Usage factor : Between        and";
        // The first limit takes columns 23 to 28 of the gap before "and", which ends at column 33;
        // the second follows from 34. Limits 0.5 and 1.0 read "Between  0.50  and  1.00". A change
        // of the wording shifts these columns.
        line = Put(line, 23, Formatted(request.limits[0], "Right", "(F6.2)", 6));
        add(Put(line, 34, Formatted(request.limits[1], "Right", "(F6.2)", 6)));
    }
    // The number takes columns 22 to 27 and the padding to 28 keeps a blank before "Years", even
    // when all six characters are in use.
    std::string life = Put("Design Fatigue Life: ", 22, Formatted(request.designLife, "Left", "(F6.1)", 6));
    life = support::PadBlank(life, 28) + "Years";
    add(life);
    lines.resize(count);
}

// Changes the request: the run name is left-justified to 8 characters and the format may become
// "FULL". `status` stays 0 for a run without results and is -1 when the user stops before the
// rows; otherwise it is left to the row prints.
void KBPRTB(ResultPrintRequest& request, std::int32_t& status) {
    namespace db = kalbro::database;
    status = 0;
    DriverState& ds = State();
    const FieldRef useRun = Field("USE.RUN"), useFcp = Field("USE.FCP"), useMem = Field("USE.MEM"),
                   useHot = Field("USE.HOT"), useInt = Field("USE.INT"), memNam = Field("MEM.NAM"),
                   memTyp = Field("MEM.TYP"), hotSta = Field("HOT.STA"), hotNme = Field("HOT.NME");
    const std::int32_t current = fatigue::TheRunState().RunRecordAddress;
    const std::int32_t uses = RecordCount(useRun);
    bool hotspotFound = false, elementFound = false;
    std::string hotspotKind(15, ' '), elementKind(15, ' ');
    // Holds when the member of the last record is not found or ELTKND reports an error.
    std::int32_t family = 2;
    request.runName = LeftJustified(request.runName, 8);
    // Returns nothing, so that `return noResults()` can give the notice and leave KBPRTB in one
    // statement.
    auto noResults = [&]() {
        std::int32_t st = 0;
        support::PTLINE(ds.table, 1, 1, st);
        const std::string name(support::TrimBlank(request.runName));
        const bool hot = IsHotspotKind(ds.lastKind);
        Notice(" ");
        Notice("** Run " + name +
               (hot ? ": No results exist since no hotspots are available."
                    : ": No results exist since no elements are available."));
        Notice("   Command PRINT RUN-OVERVIEW RUNS prints overview of executed runs.");
        Notice(hot ? "   Command PRINT RUN-OVERVIEW HOTSPOTS prints overview of the hotspots."
                   : "  Command PRINT RUN-OVERVIEW ELEMENTS prints overview of selected elements.");
    };
    if (uses == 0) return noResults();
    const std::int32_t hots = RecordCount(hotNme);
    std::vector<std::int32_t> order;
    if (support::PadBlank(request.priority, 3).substr(0, 3) == "FEL") {
        db::DSSORT(useInt.table, useInt.field, db::JNONE, db::JSTOFF);
        order = CreationOrder(useRun.table);
    } else {
        // The order decides at which record the scan below ends, and with it the element family
        // and the kind texts chosen for the columns.
        order = HighestKeyFirst(useInt);
    }
    // The element family of the columns is that of the member of the last record looked at: its
    // member is looked up once, after the scan.
    std::int32_t lastRecord = 0;
    for (const std::int32_t record : order) {
        // Records of other runs are passed over before anything is noted, so the last kind and the
        // last record belong to the current run.
        if (GetInt(useRun, record) != current) continue;
        const std::string kind = GetText(useFcp, record, 15);
        ds.lastKind = kind;
        lastRecord = record;
        if (IsHotspotKind(kind)) {
            // Without any HOT record the first hotspot result met ends the print, even if element
            // results were found before it. The kind was stored above, so the notice speaks of
            // hotspots.
            if (hots == 0) return noResults();
            const std::int32_t hot = GetInt(useHot, record);
            // A hotspot result counts only when it refers to a HOT record that is active. A run
            // with nothing but inactive hotspots and no element results therefore ends in the
            // notice after the scan.
            if (hot > 0 && support::SameText(GetText(hotSta, hot, 15), "ACTIVE")) {
                hotspotFound = true;
                hotspotKind = kind;
            }
        } else {
            elementFound = true;
            elementKind = kind;
        }
        // Once both kinds are found, further records could not add a table.
        if (hotspotFound && elementFound) break;
    }
    if (lastRecord > 0) {
        if (const std::int32_t member = FindKey(memNam, GetText(useMem, lastRecord, 8)); member > 0) {
            std::int32_t f = 0, st = 0;
            support::ELTKND(GetInt(memTyp, member), f, st);
            if (st == 0) family = f;
        }
    }
    if (!hotspotFound && !elementFound) return noResults();
    db::DSSORT(useInt.table, useInt.field, db::JNONE, db::JSTOFF);
    std::vector<std::string> kinds;
    // Hotspots come first, so a run with both kinds prints the hotspot table before the element
    // table.
    if (hotspotFound) kinds.push_back("HOT");
    if (elementFound) kinds.push_back("ELM");
    const std::int32_t orientation = IntegerSetting("PRINT ORIENT");
    const std::string superelement = TextSetting("SUPERELEMENT", 16);
    const fatigue::RunState& rs = fatigue::TheRunState();
    for (const std::string& kind : kinds) {
        const bool hotspot = kind == "HOT";
        std::int32_t st = 0, exists = 0;
        support::PTBEGN();
        support::PTDEFT(kTable, 3, ds.table, exists, st);
        // As long as PTDEFT answers -1, the table of this name is deleted and defined again. The
        // guard ends this after ten rounds, so a table that cannot be removed does not hold the
        // program here.
        for (int guard = 0; exists == -1 && guard < 10; ++guard) {
            support::PTDELT(kTable, st);
            support::PTDEFT(kTable, 3, ds.table, exists, st);
        }
        const std::int32_t table = ds.table;
        std::vector<std::string> header;
        KBPRHD(request, hotspot, superelement, header);
        for (const std::string& line : header) support::PTTITL(table, line, st);
        ColumnChoice choice;
        choice.orientation = orientation;
        choice.hotspot = hotspot;
        choice.worstSeaState = support::PadBlank(request.priority, 3).substr(0, 3) == "WSS";
        choice.full = support::SameText(request.format, "FULL");
        choice.family = family;
        choice.pointKind = hotspot ? hotspotKind : elementKind;
        choice.weibull = rs.WeibullOption == 1;
        choice.weldNormalLines = rs.WeldNormalLinesOfRun == fatigue::kWnlRunOn;
        choice.weldNormalMethod = IntegerSetting("WELD NORMAL LINE METHOD");
        choice.failLevel = request.failLevel;
        ColumnSet set;
        if (orientation == 3)
            KBCSWL(table, choice, set, st);
        else if (orientation == 2)
            KBCSPT(table, choice, set, st);
        else
            KBCSLS(table, choice, set, st);
        // Has to happen before the row print gets the request, so that its format agrees with the
        // columns just defined. The change stays in the request, so a second table in this call is
        // asked for in full as well.
        if (set.forcesFull) request.format = "FULL   ";
        support::PTEREC(table, st);
        support::PTENDT(table, st);
        std::int32_t opened = 0;
        support::PTOPEN(kTable, opened, st);
        support::MSGPUT(hotspot ? "Hotspot fatigue results printed for run"
                                : "Element fatigue results printed for run");
        support::MSGADD(1, support::PadBlank(request.runName, 8));
        support::MSGUSE(0);
        support::PTNOMN(table, st);
        // Leaving the loop skips the deletion at its end; the one after the loop then removes the
        // table.
        if (support::PTSTOP()) {
            status = -1;
            break;
        }
        // The notice belongs to the kind that was not asked for. A request for "ELM" on a run with
        // both kinds gets it above the hotspot table and not above the element table.
        if (kind != request.kind.substr(0, 3)) {
            support::PTLINE(table, 1, 1, st);
            const std::string name(support::TrimBlank(request.runName));
            Notice(" ");
            Notice(("* Run " + name + (hotspot ? ": Element " : ": Hotspot ") +
                    "results are selected for print, but the run")
                       .substr(0, 79));
            Notice(hotspot ? "  performs hotspot check. Hotspot results are printed!"
                           : "  performs element check. Element results are printed!");
            Notice("  Command PRINT RUN-OVERVIEW RUNS prints overview of executed runs.");
        }
        if (hotspot)
            Kbprht(table, request, set, status);
        else
            Kbprel(table, request, set, status);
        support::PTDELT(kTable, st);
    }
    std::int32_t st = 0;
    support::PTDELT(kTable, st);
}

}  // namespace kalbro::application
