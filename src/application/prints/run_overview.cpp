/*
 * Prints the overview chosen by the section switches into the one-column table FATIGUE, for the
 * screen, a file or a semicolon-separated CSV file. KBPROW settles the destination, defines and
 * opens the table, selects directory 2 and then calls a printing function for each section asked
 * for; afterwards it deletes the table, restores the directory and clears the switches. The
 * functions share one Printer, which carries the table number and the layout choices, and they
 * read their records from the directory KBPROW has set. Most of the layout is done by padding text
 * to fixed columns, so headings and rows must be changed together. Directions also re-forms the
 * global run environment for each run, and so has to put back the run name and record address it
 * found.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "application/prints/print_records.h"
#include "application/prints/result_prints.h"
#include "application/shell/settings/coordinate_transforms.h"
#include "database/database_records.h"
#include "fatigue/results/k_factors.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/named_sets.h"
#include "database/print_destination.h"
#include "database/settings_store.h"
#include "environment/definitions/tables/table_accessors.h"
#include "fatigue/check/sea_environment.h"
#include "fatigue/geometry/member_tables.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/run_environment.h"
#include "fatigue/results/run_state.h"
#include "interface_file/record_read.h"
#include "support/real_format.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/tables/table_printer.h"
#include "support/text_handling.h"

namespace kalbro::application {

namespace {

using namespace prints;
namespace db = kalbro::database;

constexpr std::string_view kTable = "FATIGUE ";

// The table and layout choices handed to each section. KBPROW fills it once: csv for destination
// 3, narrow for orientation 2. Line() replaces an empty text by one blank, so a row that was
// trimmed to nothing still goes out as a line.
struct Printer {
    std::int32_t table = 0;
    bool csv = false;
    bool narrow = true;
    std::int32_t orientation = 2, destination = 1;
    std::int32_t st = 0;
    void Line(std::string_view text) { support::PTTEXT(table, text.empty() ? std::string_view(" ") : text, st); }
};

void Runs(Printer& p) {
    p.Line(" ");
    p.Line("Current selection of executed Runs");
    p.Line(std::string(34, '*'));
    const FieldRef runNam = Field("RUN.NAM"), runTxt = Field("RUN.TXT"), runLrs = Field("RUN.LRS"),
                   useRun = Field("USE.RUN"), useFcp = Field("USE.FCP");
    const std::vector<std::int32_t> runs = CreationOrder(runNam.table);
    if (runs.empty()) {
        p.Line("* No runs are executed or all runs are deleted.");
        return;
    }
    if (p.csv) {
        p.Line("        ;         ; Part   ; ");
        p.Line("        ;         ; results; ");
        p.Line("Run name; Check of; saved  ;Run text");
    } else {
        p.Line("                    Part");
        p.Line("                    results");
        p.Line("Run name  Check of  saved   Run text");
    }
    p.Line(std::string(36, '-'));
    const std::vector<std::int32_t> uses = CreationOrder(useRun.table);
    bool none = false;
    for (const std::int32_t run : runs) {
        // NONE remains when no USE record refers to the run, and it triggers the note below the
        // table. The first matching USE in creation order decides otherwise, and a check that is
        // not HOTSPOTS is shown as ELEMENTS.
        std::string kind = "NONE";
        for (const std::int32_t use : uses)
            if (GetInt(useRun, use) == run) {
                kind = support::SameText(support::TrimBlank(GetText(useFcp, use, 15)), "HOTSPOTS") ? "HOTSPOTS"
                                                                                                   : "ELEMENTS";
                break;
            }
        none = none || kind == "NONE";
        const std::vector<std::int32_t> logicals = GetInts(runLrs, run, 150);
        // The tenth logical is stored as 1 for false, so 1 prints No. A run with fewer than ten
        // stored logicals prints Yes.
        const std::string saved = logicals.size() >= 10 && logicals[9] == 1 ? "No" : "Yes";
        // The cut of 50 keeps the row inside the 79-column field: 8 + 2 + 8 + 2 + 8 + 50 = 78, and
        // the CSV form with its extra semicolon comes to 79. Trailing blanks are removed once the
        // row is put together.
        const std::string text = GetText(runTxt, run, 72).substr(0, p.narrow ? 50 : 72);
        const std::string separator = p.csv ? "; " : "  ";
        p.Line(std::string(support::TrimBlankRight(LeftJustified(GetText(runNam, run, 8), 8) + separator +
                                                   support::PadBlank(kind, 8) + separator +
                                                   support::PadBlank(saved, 8) + (p.csv ? ";" : "") + text)));
    }
    if (none) {
        p.Line(" ");
        p.Line("** Check of = NONE --> No fatigue analysis performed since no elements or ");
        p.Line("                       hotspots are available!!!");
    }
}

// Names right-justified in the width of the longest, N to a line.
void NameList(Printer& p, const std::vector<std::string>& names, std::int32_t minimum, bool elements) {
    std::size_t width = 0;
    for (const std::string& n : names) width = std::max(width, support::TrimBlank(n).size());
    if (width == 0) width = static_cast<std::size_t>(minimum);
    const std::int32_t w = static_cast<std::int32_t>(width) + 1;
    std::int32_t perLine = 0;
    if (p.orientation == 2)
        perLine = 73 / w;
    else if (p.orientation == 3)
        perLine = p.destination == 1 ? 132 / w : 100;
    else
        perLine = (elements ? 131 : 132) / w;
    // A name wider than the line makes the division give 0. The counter below would then never
    // equal perLine, and the whole list would end up in one line, so at least one name to a line
    // is forced.
    perLine = std::max(perLine, 1);
    std::string line;
    std::int32_t on = 0;
    for (const std::string& n : names) {
        if (on > 0) line += p.csv ? ";" : " ";
        line += support::RightJustified(n, width);
        if (++on == perLine) {
            p.Line(line);
            line.clear();
            on = 0;
        }
    }
    // Writes the last, partly filled line. When the count is a multiple of perLine, on is 0 here
    // and no empty line is added.
    if (on > 0) p.Line(line);
}

// Left-justified with the trailing blanks kept, so that the result can serve as a column of fixed
// width. Callers that want the bare digits trim it themselves.
std::string Number(std::int32_t n, std::int32_t width) {
    std::string t(static_cast<std::size_t>(width), ' ');
    int used = 0;
    support::TXFMTI(n, "Left", t, width, used);
    return t;
}

std::string Exponent(double v, std::string_view format, std::int32_t width) {
    std::string t(static_cast<std::size_t>(width), ' ');
    int used = 0;
    support::TXFMTD(v, "Right", format, 0, t, width, used);
    return t;
}

// Unlike Number and Exponent this gives a trimmed text, so a caller that needs a column has to pad
// it.
std::string Pretty(float v) {
    std::string t(11, ' ');
    int used = 0;
    support::TXFMTR(v, "Left", "Pretty", 7, t, 11, used);
    return std::string(support::TrimBlank(t));
}

// Writes text over line from a column counted from 1, and first lengthens the line with blanks if
// it is too short. At("Run", 14, "Element") grows the line to 13 + 7 = 20 characters and fills
// positions 14 to 20. What already stands in those columns is overwritten, and the rest of the
// line is kept. column must be at least 1, because column - 1 is unsigned and would wrap.
std::string At(std::string line, std::size_t column, std::string_view text) {
    if (line.size() < column - 1 + text.size()) line.resize(column - 1 + text.size(), ' ');
    line.replace(column - 1, text.size(), text);
    return line;
}

void Hotspots(Printer& p) {
    p.Line(" ");
    p.Line("Current selection of Hotspots");
    p.Line(std::string(29, '*'));
    const FieldRef nme = Field("HOT.NME"), txt = Field("HOT.TXT"), sta = Field("HOT.STA"), ref = Field("HOT.REF");
    const std::vector<std::int32_t> hots = CreationOrder(nme.table);
    if (hots.empty()) {
        p.Line("* No hotspots have been created");
        return;
    }
    p.Line(p.csv ? "Name        ; Status  ; Description" : "Name          Status    Description");
    const std::string sep = p.csv ? "; " : "  ";
    // Narrow rows fill the field exactly: 12 + 2 + 8 + 2 + 55 = 79 characters. The name is trimmed
    // before it is padded, so names stored with leading blanks still line up on the left.
    for (const std::int32_t h : hots)
        p.Line(std::string(support::TrimBlankRight(support::PadBlank(support::TrimBlank(GetText(nme, h, 15)), 12) +
                                                   sep + support::PadBlank(GetText(sta, h, 15), 8) + sep +
                                                   GetText(txt, h, 72).substr(0, p.narrow ? 55 : 72))));
    p.Line(" ");
    p.Line("Positions of the hotspots");
    p.Line(std::string(25, '*'));
    static constexpr std::array<const char*, 3> kPoints = {"HotS", "t1/2", "t3/2"};
    static constexpr std::array<const char*, 3> kElements = {"HOT.ELH", "HOT.ELI", "HOT.ELJ"};
    static constexpr std::array<const char*, 3> kCoordinates = {"HOT.COH", "HOT.COI", "HOT.COJ"};
    bool first = true;
    for (const std::int32_t h : hots) {
        if (!first) p.Line(" ");
        first = false;
        std::string head = "Hotspot: " + support::PadBlank(support::TrimBlank(GetText(nme, h, 15)), 8);
        head = At(head, 63, "(" + std::string(support::TrimBlank(GetText(sta, h, 15))) + ")");
        p.Line(head);
        p.Line(std::string(head.size(), '-'));
        std::string columns =
            At(At(At(At(At(At(At("", 1, "Pnt"), 7, "X-coord."), 20, "Y-coord."), 33, "Z-coord."), 45, "DistToHotS"), 56,
                  "Element"),
               65, "CoordRef");
        p.Line(columns);
        const bool highest = support::SameText(support::TrimBlank(GetText(ref, h, 72)), "HIGHEST-SUPERELEMENT");
        // Holds the first point, HotS, as the origin of the distances. It is set in the pass with
        // k = 0, so that point has to stay first in the three arrays above, which are read with
        // the same index.
        std::array<double, 3> hot{};
        for (std::size_t k = 0; k < 3; ++k) {
            const FieldRef co = Field(kCoordinates[k]);
            // Starts at zero for each point, so a database without the coordinate field prints
            // zeros and not the values of the point before.
            std::array<double, 3> x{};
            if (co.Known()) {
                std::int32_t n = 0;
                db::DSDAR1(db::JGET, co.table, h, co.field, x, 3, n);
            }
            if (k == 0) hot = x;
            const double distance = std::sqrt((x[0] - hot[0]) * (x[0] - hot[0]) + (x[1] - hot[1]) * (x[1] - hot[1]) +
                                              (x[2] - hot[2]) * (x[2] - hot[2]));
            // Only the printed coordinates are transformed for HIGHEST-SUPERELEMENT. The distance
            // has already been taken from the stored ones, with both points in the same system.
            std::array<double, 3> shown = x;
            if (highest) shown = TopLevelCoordinates(x);
            std::string row = At("", 1, kPoints[k]);
            row = At(row, 6, Exponent(shown[0], "(1PE12.5)", 12));
            row = At(row, 19, Exponent(shown[1], "(1PE12.5)", 12));
            row = At(row, 32, Exponent(shown[2], "(1PE12.5)", 12));
            if (k > 0) row = At(row, 44, Exponent(distance, "(1PE11.4)", 11));
            row = At(row, 56, support::PadBlank(support::TrimBlank(GetText(Field(kElements[k]), h, 15)), 8));
            row = At(row, 65, highest ? "HiLevSup" : "1.LevSup");
            // Columns 5, 18, 31, 55 and 64 are the gaps between fields. Column 44 is the first of
            // the distance field, which is blank there because a distance is not negative and
            // needs 10 of its 11 characters. This must come after the text at column 65 is placed,
            // since that makes the row long enough for each of these positions.
            if (p.csv)
                for (const std::size_t c : {5u, 18u, 31u, 44u, 55u, 64u}) row[c - 1] = ';';
            p.Line(row);
        }
    }
}

// Appends to records and returns the names in the same order, so that records[i] and names[i] are
// the same element; callers pass an empty vector. The answer of EFMSEL has three cases: 0 means a
// selection to walk with GSMNXT, a positive value is itself the record of a single element, and a
// negative value gives empty lists.
std::vector<std::string> SelectedElements(std::vector<std::int32_t>& records) {
    std::vector<std::string> names;
    const FieldRef nam = Field("MEM.NAM");
    std::int32_t st = 0;
    db::GSMEND();
    environment::EFMSEL(" ", st);
    if (st == 0) {
        // The walk ends at the first record that is not positive. The limit on walked only keeps
        // it from running on if that end never comes.
        for (std::int32_t member = db::JNOADR, walked = 0; walked < 10000000; ++walked) {
            db::GSMNXT(member);
            if (member <= 0) break;
            records.push_back(member);
            names.push_back(GetText(nam, member, 8));
        }
    } else if (st > 0) {
        records.push_back(st);
        names.push_back(GetText(nam, st, 8));
    }
    db::GSMEND();
    return names;
}

void Elements(Printer& p) {
    p.Line(" ");
    p.Line(" ");
    p.Line("Current selection of elements");
    p.Line(std::string(29, '*'));
    // With nothing selected the function leaves before SelectedElements is called. KFactors and
    // Materials make the same test.
    if (IntegerSetting("ELEMENTS SO FAR") == 0) {
        p.Line("* No elements have been selected");
        return;
    }
    std::vector<std::int32_t> records;
    const std::vector<std::string> names = SelectedElements(records);
    NameList(p, names, 8, true);
    p.Line("Number of elements in selection = " + Number(static_cast<std::int32_t>(names.size()), 8));
}

void NamedSets(Printer& p) {
    p.Line(" ");
    p.Line(" ");
    p.Line("Current selection of named element sets");
    p.Line(std::string(39, '*'));
    const FieldRef setNam = Field("SET.NAM"), memNam = Field("MEM.NAM");
    const std::vector<std::int32_t> sets = CreationOrder(setNam.table);
    if (sets.empty()) {
        p.Line("* No named sets are present");
        return;
    }
    bool any = false;
    for (const std::int32_t s : sets) {
        const std::string name = GetText(setNam, s, 8);
        // Leaves out nameless sets and the CURRENT and ALL sets. The comparison is with the full
        // eight characters, leading blanks included, so the name must not be trimmed before this
        // test.
        if (support::TrimBlank(name).empty() || name == " CURRENT" || name == " Current" || name == "     ALL" ||
            name == "     All")
            continue;
        std::int32_t set = 0;
        bool found = false;
        db::DMFNAM(name, memNam.table, set, found);
        // The name is looked up again among the sets belonging to the element table, and the set
        // is printed only if that lookup leads back to this same record. A record whose name finds
        // nothing, or finds a different set, is passed over.
        if (!found || set != s) continue;
        any = true;
        std::vector<std::string> members;
        db::DMOPEN(set);
        for (std::int32_t guard = 0; guard < 10000000; ++guard) {
            // id starts at -1 in each pass, so a DMNEXT that delivers nothing also ends the loop.
            // Entries of other tables are skipped without ending it.
            std::int32_t dir = 0, sub = 0, type = 0, id = -1;
            db::DMNEXT(set, dir, sub, type, id);
            if (id <= 0) break;
            if (type == memNam.table) members.push_back(GetText(memNam, id, 8));
        }
        db::DMCLOS(set);
        // Shorter names come first and equal lengths are compared as text, so E2 comes before E10,
        // where plain text order would put E10 first. Blanks around the names are ignored, as they
        // would otherwise count in the length.
        std::sort(members.begin(), members.end(), [](const std::string& a, const std::string& b) {
            const std::string_view x = support::TrimBlank(a), y = support::TrimBlank(b);
            return x.size() != y.size() ? x.size() < y.size() : x < y;
        });
        p.Line(" ");
        const std::string head = "Elements of set " + std::string(support::TrimBlank(name)) + ":";
        p.Line(head);
        p.Line(std::string(head.size(), '-'));
        if (members.empty()) {
            p.Line("No elements in set");
            continue;
        }
        NameList(p, members, 8, false);
        p.Line("Number of elements in set = " + Number(static_cast<std::int32_t>(members.size()), 8));
    }
    // Reached with sets on the database when none of them got past the two tests above; the case
    // without sets has returned earlier.
    if (!any) {
        p.Line(" ");
        p.Line("* Print overview Named Element Sets: No named element sets are present");
    }
}

void WeldLines(Printer& p) {
    p.Line(" ");
    p.Line("Current selection of Weld Normal (WN) lines:");
    p.Line(std::string(44, '*'));
    const FieldRef nme = Field("WNL.NME"), txt = Field("WNL.TXT"), sta = Field("WNL.STA"), nod = Field("WNL.NOD"),
                   crd = Field("WNL.CRD"), ang = Field("WNL.ANG"), ref = Field("WNL.REF"), set = Field("WNL.SET");
    const std::vector<std::int32_t> lines = CreationOrder(nme.table);
    if (lines.empty()) {
        p.Line("* No lines have been created");
        return;
    }
    p.Line(p.csv ? "Name        ; Status  ; Description" : "Name          Status    Description");
    // The name, status and separators take 12 + 2 + 8 + 2 = 24 characters, so narrow rows end at
    // 24 + 48 = 72. A longer description goes on in lines indented by the same 24: a text of 100
    // characters is printed as 48, 48 and 4.
    const std::size_t textWidth = p.narrow ? 48 : 106;
    const std::string sep = p.csv ? "; " : "  ";
    for (const std::int32_t l : lines) {
        const std::string text(support::TrimBlank(GetText(txt, l, 132)));
        const std::string head = support::PadBlank(support::TrimBlank(GetText(nme, l, 15)), 15).substr(0, 12) + sep +
                                 support::PadBlank(GetText(sta, l, 15), 8) + sep;
        p.Line(std::string(support::TrimBlankRight(head + text.substr(0, textWidth))));
        for (std::size_t from = textWidth; from < text.size(); from += textWidth)
            p.Line(std::string(head.size(), ' ') + text.substr(from, textWidth));
    }
    p.Line(" ");
    p.Line("Data of WN lines and angles of related stress sectors:");
    p.Line(std::string(55, '*'));
    p.Line("Name         Node   Point 1       Point 2       CoordRef  Sector");
    p.Line("                    coordinates   coordinates             Angle");
    for (const std::int32_t l : lines) {
        std::vector<std::int32_t> nodes = GetInts(nod, l, 4);
        // The stored arrays can be shorter than asked for. Filling them up with zeros makes the
        // fixed indices below valid, and a node number of 0 is then printed as dashes.
        nodes.resize(2, 0);
        std::vector<float> c = GetReals(crd, l, 6);
        c.resize(6, 0.0f);
        auto exp = [](float v) { return Exponent(v, "(1PE13.6)", 13); };
        const std::string node1 = nodes[0] > 0 ? Number(nodes[0], 6) : "---   ";
        const std::string node2 = nodes[1] > 0 ? Number(nodes[1], 6) : "--    ";
        // One weld line takes three rows, one for each coordinate: c[0] to c[2] run down the first
        // column for point 1 and c[3] to c[5] down the second for point 2. The first row has 12 +
        // 1 + 6 + 1 = 20 characters before the coordinates, which is why the second starts with 13
        // blanks and a 6-character node and the third with 20 blanks.
        p.Line(support::PadBlank(support::TrimBlank(GetText(nme, l, 15)), 12) + " " + node1 + " " + exp(c[0]) + " " +
               exp(c[3]) + " " + support::PadBlank(GetText(ref, l, 72), 8) + "  " + Pretty(GetReal(ang, l)));
        p.Line(std::string(13, ' ') + node2 + " " + exp(c[1]) + " " + exp(c[4]));
        p.Line(std::string(20, ' ') + exp(c[2]) + " " + exp(c[5]));
        p.Line(" ");
    }
    p.Line("Current assigments of WN lines to elements and hotspots:");
    p.Line(std::string(57, '*'));
    const FieldRef memWnl = Field("MEM.WNL"), memNam = Field("MEM.NAM"), hotWnl = Field("HOT.WNL"),
                   hotNme = Field("HOT.NME");
    bool assigned = false;
    for (const std::int32_t m : CreationOrder(memNam.table))
        if (GetInt(memWnl, m) > 0) assigned = true;
    for (const std::int32_t h : CreationOrder(hotNme.table))
        if (GetInt(hotWnl, h) > 0) assigned = true;
    // One message covers two cases: no element or hotspot refers to a weld line, or the
    // application state has weld normal lines switched off. In the second case assignments may
    // still be on the database, but they are not listed.
    if (!assigned || !fatigue::TheApplicationState().weldNormalLines) {
        p.Line("!! Assignments turned off, deleted or not defined. No WN lines are applied.");
        return;
    }
    bool first = true;
    for (const std::int32_t l : lines) {
        if (!first) p.Line(" ");
        first = false;
        const std::string head = "Assigments of WN line " + std::string(support::TrimBlank(GetText(nme, l, 15))) + ":";
        p.Line(head);
        p.Line(std::string(head.size(), '-'));
        p.Line("Assigned elements of set " + std::string(support::TrimBlank(GetText(set, l, 15))) + ":");
        std::vector<std::string> members, hots;
        // The link is stored on the element and hotspot side: MEM.WNL and HOT.WNL hold the record
        // number of the weld line. The lists are therefore found by going through the elements and
        // hotspots, while WNL.SET only supplies the name in the heading.
        for (const std::int32_t m : CreationOrder(memNam.table))
            if (GetInt(memWnl, m) == l) members.push_back(GetText(memNam, m, 8));
        if (members.empty()) {
            p.Line("!! No assignments.");
        } else {
            NameList(p, members, 8, false);
            p.Line("Number of elements in set = " + Number(static_cast<std::int32_t>(members.size()), 8));
        }
        p.Line(" ");
        p.Line("Hotspots:");
        for (const std::int32_t h : CreationOrder(hotNme.table))
            if (GetInt(hotWnl, h) == l) hots.push_back(GetText(hotNme, h, 15));
        if (hots.empty()) {
            p.Line("!! No assignments.");
        } else {
            NameList(p, hots, 15, false);
            p.Line("Number of hotspots = " + Number(static_cast<std::int32_t>(hots.size()), 8));
        }
    }
}

// Places a row under the headings built in KFactors, with the same columns 14, 24, 37 and 50.
// values must hold at least three numbers, in the order axial, bending, shear. The row is trimmed
// on the right, and KFactors can still add the point name at column 63 because At lengthens it
// again.
std::string FactorRow(std::string_view first, std::string_view element, std::span<const float> values) {
    auto value = [](float v) {
        std::string t(12, ' ');
        int used = 0;
        support::TXFMTR(v, "Left", "(1PE10.4)", 0, t, 12, used);
        return t;
    };
    std::string row = At("", 1, first);
    row = At(row, 14, support::TrimBlank(element));
    row = At(row, 24, value(values[0]));
    row = At(row, 37, value(values[1]));
    row = At(row, 50, value(values[2]));
    return std::string(support::TrimBlankRight(row));
}

// With show set, only the assignments of the current element selection are listed after the
// defaults. Without it the factors used by the executed runs come first, and the selection follows
// under the same columns.
void KFactors(Printer& p, bool show) {
    p.Line(" ");
    p.Line(" ");
    p.Line("K-factors (SCFs) of the elements");
    p.Line(std::string(32, '*'));
    std::array<float, 24> scf{};
    std::int32_t count = 24, st = 0;
    db::DAGERA("SHELL SCF", 24, 1, count, scf, st);
    p.Line("Default values applies for elements which have no assigned K-factors.");
    p.Line("Only SHELL elements may have stress type dependent K-factors.");
    p.Line(" ");
    p.Line("Current default values of K-factors:");
    p.Line(At("", 24, p.csv ? "Axial       ;Bending     ;Shear      ;" : "Axial        Bending      Shear"));
    const std::array<float, 3> defaults{scf[6], scf[12], scf[18]};
    p.Line(FactorRow("", "", defaults));
    p.Line(" ");
    const std::string heading = At(At(At(At("Run", 14, "Element"), 24, "Axial"), 37, "Bending"), 50, "Shear");
    if (show) {
        p.Line("Assigned K-factors of current element selection:");
        p.Line(std::string(48, '-'));
    } else {
        p.Line("K-factors of executed runs and assignments to elements of current selection:");
        p.Line(std::string(75, '-'));
        const FieldRef runNam = Field("RUN.NAM"), useRun = Field("USE.RUN"), useMem = Field("USE.MEM"),
                       useScf = Field("USE.SCF"), useFcp = Field("USE.FCP"), useHtp = Field("USE.HTP"),
                       useHot = Field("USE.HOT"), hotNme = Field("HOT.NME");
        const std::vector<std::int32_t> uses = CreationOrder(useRun.table);
        for (const std::int32_t run : CreationOrder(runNam.table)) {
            bool begun = false;
            for (const std::int32_t use : uses) {
                if (GetInt(useRun, use) != run) continue;
                std::vector<float> v = GetReals(useScf, use, 3);
                // The spans below have a fixed extent of three, so the vector must have three
                // values even if fewer were stored. The test for assigned factors comes before
                // KFactorsUnmarked, which gets v as a writable span and so may alter what the test
                // needs to see.
                v.resize(3, 0.0f);
                if (!fatigue::KFactorsAssigned(std::span<const float, 3>(v.data(), 3))) continue;
                fatigue::KFactorsUnmarked(std::span<float, 3>(v.data(), 3));
                const bool hotspot = support::SameText(support::TrimBlank(GetText(useFcp, use, 15)), "HOTSPOTS");
                // The heading waits for the first use with assigned factors, so a run without any
                // leaves no trace in the list. That first use also decides between the hotspot and
                // the element heading for the run.
                if (!begun) {
                    p.Line(" ");
                    if (hotspot) {
                        p.Line("Hotspot fatigue check: K-factors of elements related to ");
                        p.Line("                       Hotspots and Interpolation points");
                        p.Line(At(heading, 63, "Point"));
                    } else {
                        p.Line("Element fatigue check:");
                        p.Line(heading);
                    }
                    begun = true;
                }
                std::string row = FactorRow(LeftJustified(GetText(runNam, run, 8), 8), GetText(useMem, use, 8), v);
                if (hotspot) {
                    const std::int32_t htp = GetInt(useHtp, use);
                    const std::string point =
                        htp > 30000   ? "IntpPnt 3t/2"
                        : htp > 20000 ? "IntpPnt 1t/2"
                                      : std::string(support::TrimBlank(GetText(hotNme, GetInt(useHot, use), 15)));
                    row = At(row, 63, point);
                }
                p.Line(row);
            }
        }
    }
    if (IntegerSetting("ELEMENTS SO FAR") == 0) {
        p.Line(" ");
        p.Line("* No elements in current element selection");
        return;
    }
    std::vector<std::int32_t> records;
    const std::vector<std::string> names = SelectedElements(records);
    const FieldRef kfc = Field("MEM.KFC");
    bool begun = false;
    for (std::size_t i = 0; i < records.size(); ++i) {
        std::vector<float> v = GetReals(kfc, records[i], 3);
        v.resize(3, 0.0f);
        if (!fatigue::KFactorsAssigned(std::span<const float, 3>(v.data(), 3))) continue;
        fatigue::KFactorsUnmarked(std::span<float, 3>(v.data(), 3));
        // The column heading is held back until an element with assigned factors turns up. If none
        // does, begun stays false and the note about the default values is printed instead.
        if (!begun) {
            p.Line(heading);
            begun = true;
        }
        p.Line(FactorRow("Current", names[i], v));
    }
    if (!begun) {
        p.Line(" ");
        p.Line("* No assigned K-factors to elements of current selection. Default values apply.");
    }
}

void Probabilities(Printer& p) {
    p.Line(" ");
    p.Line("Long Term Probability Data of Executed Runs:");
    p.Line(std::string(44, '*'));
    const FieldRef runNam = Field("RUN.NAM"), runChk = Field("RUN.CHK"), runSpe = Field("RUN.SPE"),
                   runIrs = Field("RUN.IRS"), runLrs = Field("RUN.LRS");
    // The saved logical of the probability levels' Weibull fit (slot 15; a slot holds 1 for false).
    constexpr std::size_t kWeibullFitSlot = 14;
    const std::vector<std::int32_t> runs = CreationOrder(runNam.table);
    if (runs.empty()) {
        p.Line("* No runs are executed or all runs are deleted.");
        return;
    }
    p.Line("             Status  Curve fit  Probability    Print of Weibull parameters");
    p.Line("RunName      On/Off  method     exponents      in fatigue results table");
    p.Line(std::string(74, '-'));
    // Leaves out entries that are zero or negative, so unused places in the array do not show: 4,
    // 8, 0, 0, 0 becomes "4 8".
    auto exponents = [](std::span<const std::int32_t> values) {
        std::string t;
        for (const std::int32_t v : values)
            if (v > 0) t += std::string(support::TrimBlank(Number(v, 4))) + " ";
        return std::string(support::TrimBlankRight(t));
    };
    for (const std::int32_t run : runs) {
        if (support::SameText(support::TrimBlank(GetText(runChk, run, 8)), "HOTSPOT")) continue;
        const std::vector<std::int32_t> spe = GetInts(runSpe, run, 5);
        // The first stored exponent alone decides between On and Off; a run without the array
        // counts as Off.
        const bool on = !spe.empty() && spe[0] > 0;
        const std::vector<std::int32_t> irs = GetInts(runIrs, run, 1);
        const bool weibull = !irs.empty() && irs[0] != 0;
        const std::vector<std::int32_t> logicals = GetInts(runLrs, run, 150);
        // Since 1 stands for false, a slot that is not 1 means the Weibull fit. An array too short
        // to have the slot is shown as Numerical.
        const bool fitted = logicals.size() > kWeibullFitSlot && logicals[kWeibullFitSlot] != 1;
        std::string row = support::PadBlank(LeftJustified(GetText(runNam, run, 8), 8), 13) +
                          support::PadBlank(on ? "On" : "Off", 8) +
                          support::PadBlank(fitted ? "Weibull" : "Numerical", 11) +
                          support::PadBlank(exponents(spe), 15) + (weibull ? "Yes" : "No");
        p.Line(row);
    }
    const fatigue::RunState& rs = fatigue::TheRunState();
    p.Line(" ");
    p.Line("Current settings:");
    p.Line(std::string(17, '-'));
    // This part shows the settings now in the run state, not those stored with a run. Its On/Off
    // comes from a switch of its own, not from the exponents as in the rows above.
    if (rs.ExponentsActive != 0) {
        p.Line("Status On/Off        : On");
        p.Line(rs.ProbabilityFitWeibull ? "Curve fit method     : Weibull" : "Curve fit method     : Numerical");
        // The clamp keeps a count outside 0 to 5 from making the span negative or longer than five
        // entries.
        p.Line("Probability exponents: " +
               exponents(std::span<const std::int32_t>(rs.Exponents.data(),
                                                       static_cast<std::size_t>(std::clamp(rs.ExponentCount, 0, 5)))));
        p.Line(rs.WeibullOption == 1 ? "Weibull parameters   : Will be printed in the fatigue results table"
                                     : "Weibull parameters   : Will not be printed in the fatigue results table");
    } else {
        p.Line("Status On/Off     : Off");
    }
}

// Indexed by the analysis type less one, so the order of the texts is fixed by the type numbers on
// the cards.
constexpr std::array<std::string_view, 11> kAnalysisTypes = {"Static Linear",
                                                             "Free Harmonic Eigenvalue",
                                                             "Forced Linear Harmonic Frequency",
                                                             "Forced Linear Arbitrary  Time",
                                                             "Static Non-Linear",
                                                             "Forced Non-Linear Arbitrary Time",
                                                             "Quasi-Static Linear",
                                                             "Forced LinearNon-Harm. Frequency",
                                                             "Axissymetric",
                                                             "Linear Buckling",
                                                             "Combined Result Case"};

// The cards deliver whole numbers as reals. A plain cast would cut 2.9999998 to 2, whereas
// rounding gives 3.
std::int32_t Rounded(float v) { return static_cast<std::int32_t>(std::lround(v)); }

void LoadCases(Printer& p) {
    namespace iff = kalbro::interface_file;
    int count = 0, nref = 0, st = 0;
    std::array<int, 3> highest{};
    iff::GNRC73("RDRESREF", count, highest, nref, st);
    std::int32_t printed = 0;
    if (st == 0 && count > 0) {
        p.Line(" ");
        p.Line("Load cases on VQN file RDRESREF cards:");
        p.Line(std::string(38, '*'));
        p.Line("ILC : Internal Load Case Number");
        p.Line("ELC : External Load Case Number");
        p.Line("RNO : Run Number (separates results from different analysis)");
        p.Line("IREF: Identification number of Value/Direction");
        iff::RWDG73("RDRESREF", 0, st);
        std::vector<float> buf(4096, 0.0f);
        bool waveHeading = false, otherHeading = false;
        // After the rewind each GREC73 call gives the next card, until it reports a nonzero status
        // or a card with fewer than five words. Words up to buf[4] are read without a further
        // test, which is what the limit of five is for.
        for (int guard = 0; st == 0 && guard < 1000000; ++guard) {
            std::string name = "RDRESREF";
            int nw = 0;
            iff::GREC73(name, nw, buf, static_cast<int>(buf.size()), st);
            if (st != 0 || nw < 5) break;
            const std::int32_t ilc = Rounded(buf[1]), rno = Rounded(buf[2]), elc = Rounded(buf[3]),
                               type = Rounded(buf[4]);
            // The number of entries is in buf[6], so a card with fewer than seven words has none.
            // A negative number is taken as 0.
            const std::int32_t entries = nw >= 7 ? std::max(0, Rounded(buf[6])) : 0;
            std::int32_t iref = 0;
            float direction = 0.0f, frequency = 0.0f;
            bool wave = false;
            // An entry is three words from buf[7] on: kind, reference and value. The second
            // condition stops at the last complete entry whatever number the card states. With nw
            // = 13, entries 0 and 1 end at words 9 and 12 and are read; entry 2 would end at 15
            // and is not.
            for (std::int32_t e = 0; e < entries && 7 + 3 * e + 2 < nw; ++e) {
                const std::int32_t kind = Rounded(buf[static_cast<std::size_t>(7 + 3 * e)]);
                const std::int32_t reference = Rounded(buf[static_cast<std::size_t>(8 + 3 * e)]);
                const float value = buf[static_cast<std::size_t>(9 + 3 * e)];
                // What an entry means depends on the analysis type. For types from 1 up, kind 5
                // gives a direction in radians, so 1.5708 is printed as about 90 degrees, and kind
                // 7 gives a frequency, which makes the row a wave row if its reference is at least
                // 1. For type 0 only kind 10 is used. When a kind occurs twice the later entry
                // wins.
                if (type >= 1 && kind == 5) {
                    iref = reference;
                    direction = value * 180.0f / 3.14159265f;
                } else if (type >= 1 && kind == 7) {
                    frequency = value;
                    wave = wave || reference >= 1;
                } else if (type == 0 && kind == 10) {
                    iref = reference;
                }
            }
            // Wave and other load cases have separate headings, each printed once, at the first
            // row of its kind. The rows themselves stay in the order of the file.
            if (wave && !waveHeading) {
                p.Line(" ");
                p.Line("ILC  ELC  RNO IREF WaveDir. WaveFrequency  Analysis Type (ICALTY)");
                p.Line(std::string(78, '-'));
                waveHeading = true;
            } else if (!wave && !otherHeading) {
                p.Line(" ");
                p.Line("ILC  ELC  RNO IREF                         Analysis Type (ICALTY)");
                p.Line(std::string(78, '-'));
                otherHeading = true;
            }
            std::string row = Number(ilc, 4) + " " + Number(elc, 4) + " " + Number(rno, 4) + " " + Number(iref, 4);
            // Direction and frequency bring the row from 19 to 39 characters. The analysis type
            // starts at column 44 with or without them, because At fills the gap.
            if (wave) {
                std::string d(9, ' '), f(10, ' ');
                int used = 0;
                support::TXFMTR(direction, "Right", "(F9.3)", 0, d, 9, used);
                support::TXFMTR(frequency, "Right", "(1PE10.3)", 0, f, 10, used);
                row += d + " " + f;
            }
            // Types 1 to 11 have a text, for instance 7 gives "Quasi-Static Linear". Other types,
            // 0 among them, are printed as their number, which also keeps the index inside the
            // array.
            const std::string typeText = type >= 1 && type <= 11
                                             ? std::string(kAnalysisTypes[static_cast<std::size_t>(type - 1)])
                                             : std::string(support::TrimBlank(Number(type, 4)));
            row = At(row, 44, typeText);
            p.Line(row);
            ++printed;
        }
    }
    p.Line(" ");
    p.Line("Print of VQN file load cases completed.");
    support::MSGPUT("Print of");
    support::MSGAIN(1, printed);
    support::MSGADD(1, "VQN file load cases completed.");
    support::MSGUSE(0);
}

// The rows of the wave directions of the environment formed last: those with a probability.
bool DirectionRows(Printer& p, std::string_view first) {
    // Reads the global environment, so the caller must have formed it with KBGENV for the run it
    // wants just before this call. The result tells whether a row was printed.
    const fatigue::RunEnvironment& env = fatigue::TheRunEnvironment();
    bool any = false;
    for (std::size_t d = 0; d < env.angles.size() && d < env.probabilities.size(); ++d) {
        // Written as a negation so that a probability that is not a number is skipped along with
        // zero and negative ones.
        if (!(env.probabilities[d] > 0.0f)) continue;
        // The sea states of the direction and the spreading function of its first one.
        std::int32_t firstSea = 0, lastSea = 0;
        std::string spreading = "NONE";
        // Direction numbers in seaDirections count from 1, hence d + 1. The first and last match
        // are kept and printed as a range: with 1, 1, 2, 2, 2 the second direction gives "3-5".
        // Both stay 0 for a direction without sea states, and the column is then left empty.
        for (std::size_t s = 0; s < env.seaDirections.size(); ++s) {
            if (env.seaDirections[s] != static_cast<std::int32_t>(d + 1)) continue;
            if (firstSea == 0) {
                firstSea = static_cast<std::int32_t>(s + 1);
                // seaPairs also counts from 1 into pairNames. A number outside the list or a blank
                // name leaves the spreading function at NONE.
                const std::int32_t pair = s < env.seaPairs.size() ? env.seaPairs[s] : 0;
                if (pair >= 1 && static_cast<std::size_t>(pair) <= env.pairNames.size() &&
                    !support::TrimBlank(env.pairNames[static_cast<std::size_t>(pair - 1)]).empty())
                    spreading = std::string(support::TrimBlank(env.pairNames[static_cast<std::size_t>(pair - 1)]));
            }
            lastSea = static_cast<std::int32_t>(s + 1);
        }
        const std::string separator = p.csv ? ";" : " ";
        std::string row =
            support::PadBlank(any ? "" : first, 8) + separator +
            support::PadBlank(support::TrimBlank(Number(static_cast<std::int32_t>(d + 1), 3)), 3) + separator +
            support::PadBlank(Pretty(env.angles[d] * 57.295776f), 8) + separator +
            support::PadBlank(Pretty(env.probabilities[d]), 11) + separator +
            support::PadBlank(d < env.statistics.size() ? support::TrimBlank(env.statistics[d]) : "", 10) + separator +
            support::PadBlank(spreading, 11) + separator;
        if (firstSea > 0)
            row = At(row, 62,
                     std::string(support::TrimBlank(Number(firstSea, 8))) + "-" +
                         std::string(support::TrimBlank(Number(lastSea, 8))));
        p.Line(std::string(support::TrimBlankRight(row)));
        any = true;
    }
    return any;
}

void Directions(Printer& p) {
    p.Line(" ");
    p.Line("Current setting of wave direction data");
    p.Line(std::string(38, '*'));
    fatigue::ApplicationState& app = fatigue::TheApplicationState();
    fatigue::RunState& rs = fatigue::TheRunState();
    // KBGENV works on the run named in the application state, so the loops below overwrite
    // currentRunName. The name and the record address are kept here so that printing does not
    // change which run is current.
    const std::string savedName = app.currentRunName;
    const std::int32_t savedRecord = rs.RunRecordAddress;
    std::int32_t st = 0;
    app.currentRunName = std::string(8, ' ');
    // The blank run name goes with the "NON" request for the current settings, while the loop over
    // the runs uses "GET" with the name of a run. Directory 2 is set again after each of these
    // calls, because the run records are read from there.
    fatigue::KBGENV("NON", false, st);
    db::SETDIR(2, st);
    const bool current = st == 0 && [&] {
        for (const float probability : fatigue::TheRunEnvironment().probabilities)
            if (probability > 0.0f) return true;
        return false;
    }();
    if (!current) {
        p.Line(" ");
        p.Line("* No wave directions with assigned probability");
    } else {
        p.Line(p.csv ? "        ;Dir;Angle   ;Probability;Statistics; WaveSpread;SeaStates;"
                     : "Name     Dir Angle    Probability Statistics  WaveSpread SeaStates");
        DirectionRows(p, "Current");
    }
    const FieldRef runNam = Field("RUN.NAM");
    const std::vector<std::int32_t> runs = CreationOrder(runNam.table);
    if (!runs.empty()) {
        p.Line(" ");
        p.Line("Wave direction data of executed Runs:");
        p.Line(std::string(37, '*'));
        p.Line(p.csv ? "RunName ;Dir;Angle   ;Probability;Statistics; Spreading;SeaStates;"
                     : "RunName  Dir Angle    Probability Statistics  WaveSpread SeaStates");
        bool first = true;
        for (const std::int32_t run : runs) {
            const std::string name = GetText(runNam, run, 8);
            app.currentRunName = name;
            fatigue::KBGENV("GET", false, st);
            db::SETDIR(2, st);
            if (st != 0) continue;
            if (!first) p.Line(" ");
            first = false;
            // A run without a direction of positive probability still gets a line with its name,
            // so it can be seen that it was looked at.
            if (!DirectionRows(p, LeftJustified(name, 8))) p.Line(LeftJustified(name, 8));
        }
    }
    // The environment of the run that was current before.
    app.currentRunName = savedName;
    // With a blank name there was no current run whose environment could be fetched, and the step
    // is left out.
    if (!support::TrimBlank(savedName).empty()) {
        fatigue::KBGENV("GET", false, st);
        db::SETDIR(2, st);
    }
    // Comes after the last KBGENV call, so that nothing in this function can change the address
    // afterwards.
    rs.RunRecordAddress = savedRecord;
}

void Materials(Printer& p) {
    p.Line(" ");
    p.Line(" ");
    p.Line("Material Data of current selection of elements");
    p.Line(std::string(46, '*'));
    if (IntegerSetting("ELEMENTS SO FAR") == 0) {
        p.Line("* No elements have been selected");
        return;
    }
    p.Line(" ");
    p.Line(" Element Pos      E-Modulus        Density   PoissonRatio    TermalCoeff");
    p.Line(std::string(72, '-'));
    std::vector<std::int32_t> records;
    const std::vector<std::string> names = SelectedElements(records);
    for (std::size_t i = 0; i < records.size(); ++i) {
        // The material of the element's one segment: E, Poisson ratio, density, damping and the
        // thermal coefficient as the transfer stores them.
        const std::array<float, 1> positions{0.5f};
        std::array<float, 20> values{};
        std::int32_t count = 20, st = 0;
        fatigue::KBTMRM("MAT", records[i], names[i], 1, positions, count, values, st);
        // An element whose material cannot be read gets no row, but it is still in the number
        // printed at the end, which counts the selection.
        if (st != 0) continue;
        auto exp = [](float v) { return Exponent(v, "(1PE13.6)", 13); };
        // The values are printed in the order of the heading, not as stored: density is values[2]
        // and comes before the Poisson ratio in values[1]. values[3], the damping, is not printed.
        p.Line(support::RightJustified(names[i], 8) + "   1 " + exp(values[0]) + "  " + exp(values[2]) + "  " +
               exp(values[1]) + "  " + exp(values[4]));
    }
    p.Line("Number of elements in selection = " + Number(static_cast<std::int32_t>(records.size()), 8));
}

}  // namespace

// An action containing "Sho", in exactly these letters, prints to the screen in orientation 2
// whatever the print settings say; other actions follow the settings. sections is input and
// output: the switches are read here and are cleared on each way out, so a caller has to set them
// anew for the next print.
void KBPROW(std::string_view action, std::string_view priority, OverviewSections& sections) {
    (void)priority;
    const bool show = action.find("Sho") != std::string_view::npos;
    std::int32_t saved = 0, st = 0;
    db::GETDIR(saved);
    std::int32_t destination = IntegerSetting("PRINT DESTIN");
    const std::int32_t orientation = show ? 2 : IntegerSetting("PRINT ORIENT");
    if (show) destination = 1;
    database::ActivatePrintDestination(destination, show, st);
    // At this point no table is defined and the directory is unchanged, so reporting the failure
    // and clearing the switches is all that is needed before leaving.
    if (st != 0) {
        std::string text(60, ' ');
        support::PTPFTX(st, text);
        support::MSGPUT(" ");
        support::MSGUSE(0);
        support::MSGPUT("Error return from subroutine PTGOUN called in ");
        support::MSGADD(1, "KBPROW.");
        support::MSGPUT("Failed to get print device unit number. Input");
        support::MSGADD(1, "device name =");
        support::MSGADD(1, destination == 1 ? "SCREEN" : (destination == 2 ? "FILE" : "CSVFILE"));
        support::MSGPUT("Error message:");
        support::MSGADD(1, support::TrimBlank(text));
        support::MSGADD(0, ".");
        support::MSGPUT(" ");
        support::MSGUSE(1);
        sections = OverviewSections{};
        return;
    }
    Printer p;
    p.csv = destination == 3;
    p.narrow = orientation == 2;
    p.orientation = orientation;
    p.destination = destination;
    std::int32_t exists = 0;
    support::PTBEGN();
    support::PTDEFT(kTable, 3, p.table, exists, st);
    // An answer of -1 leads to deleting the table of this name and defining it again. Without the
    // limit of ten, an answer that stays -1 would loop for ever.
    for (int guard = 0; exists == -1 && guard < 10; ++guard) {
        support::PTDELT(kTable, st);
        support::PTDEFT(kTable, 3, p.table, exists, st);
    }
    std::vector<std::string> titles;
    if (sections.all) {
        titles = {"Overview of current selections of:",     "-  Executed Runs",
                  "-  Hotspots, Elements and Element Sets", "-  Weld Normal Lines and K-factors of Elements",
                  "-  Long Term Probability Data",          std::string(46, '-')};
    } else if (sections.loadCases) {
        titles = {"Overview of VQN file load cases:", std::string(34, '-')};
    } else {
        // The title names one section, the first switch found set in this order, although the
        // calls below print every section that is switched on. With runs and elements both set,
        // the title says Executed Runs and both lists follow.
        std::string section;
        if (sections.runs)
            section = "-  Executed Runs";
        else if (sections.hotspots)
            section = "-  Hotspots";
        else if (sections.elements)
            section = "-  Elements";
        else if (sections.sets)
            section = "-  Named Element Sets";
        else if (sections.weldLines)
            section = "-  Weld Normal Lines";
        else if (sections.kFactors)
            section = "-  K-factors of Elements";
        else if (sections.directions)
            section = "-  Wave direction data";
        else if (sections.probabilities)
            section = "-  Long term probability data";
        else if (sections.materials)
            section = "-  Element material data";
        titles = {"Overview of current selection of:", section, std::string(34, '-')};
    }
    // Titles are padded to at least 44 characters; a longer one, such as the 46 dashes of the full
    // overview, keeps its own length.
    for (const std::string& t : titles)
        support::PTTITL(p.table, support::PadBlank(t, std::max<std::size_t>(44, t.size())), st);
    support::PTBREC(p.table, st);
    support::PTDEFF(p.table, 1, 1, " ", " ", "A", st);
    // Each line of a section goes into this single field, so 79 is the width that the narrow
    // layouts are cut to fit.
    support::PTFWID(p.table, 1, 1, 79, 0, st);
    support::PTEREC(p.table, st);
    support::PTENDT(p.table, st);
    std::int32_t opened = 0;
    support::PTOPEN(kTable, opened, st);
    // The sections look up their fields and records in directory 2, so this must come before the
    // first of them.
    db::SETDIR(2, st);
    if (sections.runs || sections.all) Runs(p);
    if (sections.hotspots || sections.all) Hotspots(p);
    if (sections.elements || sections.all) Elements(p);
    if (sections.sets || sections.all) NamedSets(p);
    if (sections.weldLines || sections.all) WeldLines(p);
    if (sections.kFactors || sections.all) KFactors(p, show);
    if (sections.directions || sections.all) Directions(p);
    if (sections.probabilities || sections.all) Probabilities(p);
    // Materials and load cases are not part of the full overview. They are printed only when asked
    // for without it.
    if (sections.materials && !sections.all) Materials(p);
    if (sections.loadCases && !sections.all) LoadCases(p);
    support::PTDELT(kTable, st);
    if (saved > 0) db::SETDIR(saved, st);
    if (!show) {
        // The texts are tested in the same order as the titles. Wave directions, probabilities and
        // load cases have none here and leave the pointer null, so no closing message is given;
        // LoadCases issues its own.
        const char* finished = sections.all         ? "All finished"
                               : sections.runs      ? "Runs finished"
                               : sections.hotspots  ? "Hotspots finished"
                               : sections.elements  ? "Elements finished"
                               : sections.sets      ? "Named Element Sets finished"
                               : sections.weldLines ? "Weld Normal Lines finished"
                               : sections.kFactors  ? "Assigned K-factors finished"
                               : sections.materials ? "Element Material Data finished"
                                                    : nullptr;
        if (finished != nullptr) {
            support::MSGPUT("Print Run Overview");
            support::MSGADD(1, finished);
            support::MSGUSE(0);
        }
    }
    sections = OverviewSections{};
    // Showing on the screen replaced the active destination. The setting is read again because the
    // local variable was overwritten with 1, and the configured destination is made active for
    // later prints.
    if (show) database::ActivatePrintDestination(IntegerSetting("PRINT DESTIN"), false, st);
}

}  // namespace kalbro::application
