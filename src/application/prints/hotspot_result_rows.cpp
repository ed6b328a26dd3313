/*
 * Prints the hotspot result table of the current run, with up to three rows for a hotspot: the
 * hotspot point and two interpolation points. The USE records are first reduced to a list of
 * hotspots in print order, which feeds the heading block; a second pass finds the records of the
 * three points and applies the range test. The rows are tied together by the point code, 10000
 * times the point number plus a number shared by the points of one hotspot. A row goes out either
 * in the wide layout or as cells on fixed lines, and the counts close the table.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "application/prints/print_records.h"
#include "application/prints/result_prints.h"
#include "application/prints/result_row_texts.h"
#include "application/prints/result_row_writer.h"
#include "application/shell/settings/coordinate_transforms.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "fatigue/geometry/element_lookup.h"
#include "fatigue/results/run_state.h"
#include "support/messages/element_types.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/tables/table_printer.h"
#include "support/text_handling.h"

namespace kalbro::application {

namespace {

using namespace prints;
namespace db = kalbro::database;

// Indexed by point number less one, so that codes 1xxxx, 2xxxx and 3xxxx print as HotS, t1/2 and
// t3/2. The arrays in HotFields use the same index, so the orders must stay in step.
constexpr std::array<const char*, 3> kLabels = {"HotS", "t1/2", "t3/2"};

// The fields of the hotspot rows besides those every row reads.
struct HotFields {
    // hot and htp are read at a USE record. The value of hot is the address at which the hotspot's
    // own fields are then read, while memTyp is read at the address that FindKey returns for the
    // member name.
    FieldRef hot, htp, hotNme, hotTxt, hotRef, hotWnl, wnlAng, memNam, memTyp;
    std::array<FieldRef, 3> element, coordinates, surface, node;
};

// Resolves the names on the first call and keeps the references in a static, with hot as the mark
// that this has been done. As long as USE.HOT stays unknown, each call resolves again, so a call
// made too early is made good by a later one.
const HotFields& Fields() {
    using F = HotFields;
    static constexpr FieldName<F> kNames[] = {
        {&F::hot, "USE.HOT"},    {&F::htp, "USE.HTP"},    {&F::hotNme, "HOT.NME"},
        {&F::hotTxt, "HOT.TXT"}, {&F::hotRef, "HOT.REF"}, {&F::hotWnl, "HOT.WNL"},
        {&F::wnlAng, "WNL.ANG"}, {&F::memNam, "MEM.NAM"}, {&F::memTyp, "MEM.TYP"}};
    static F f;
    if (!f.hot.Known()) {
        ResolveFields<F>(f, kNames);
        const char* elements[] = {"HOT.ELH", "HOT.ELI", "HOT.ELJ"};
        const char* coordinates[] = {"HOT.COH", "HOT.COI", "HOT.COJ"};
        const char* surfaces[] = {"HOT.SUH", "HOT.SUI", "HOT.SUJ"};
        const char* nodes[] = {"HOT.NDH", "HOT.NDI", "HOT.NDJ"};
        for (std::size_t k = 0; k < 3; ++k) {
            f.element[k] = Field(elements[k]);
            f.coordinates[k] = Field(coordinates[k]);
            f.surface[k] = Field(surfaces[k]);
            f.node[k] = Field(nodes[k]);
        }
    }
    return f;
}

// Sends one line to both the table and the messages. The message starts out blank and gets text
// only if the line has some, so a blank line still gives a message of its own. Only trailing
// blanks are cut, which keeps the indent of the command hints.
void TextAndMessage(std::int32_t table, std::string_view line, std::int32_t& st) {
    TableLine(table, line, st);
    support::MSGPUT(" ");
    if (!support::TrimBlank(line).empty()) support::MSGADD(1, support::TrimBlankRight(line));
    support::MSGUSE(0);
}

}  // namespace

// Works in three steps that depend on each other: select the hotspots into kept, print their
// headings, print their rows. It ends early with a text when no hotspot is kept or none lies in
// the range. When the end of a row returns true, it ends at once and the count lines are not
// printed.
void Kbprht(std::int32_t table, const ResultPrintRequest& request, const ColumnSet& set, std::int32_t& status) {
    status = 0;
    const UseRowFields& u = UseRow();
    const HotFields& f = Fields();
    const RowRequest r = DecodeRowRequest(request);
    const bool portrait = r.portrait, wide = r.wide, wss = r.wss;
    std::int32_t st = 0;
    if (AnswerEmptyTables(table, f.hotNme, "The HOTSPOT table contains no records", true, st)) return;
    const std::vector<std::int32_t> order = PrintOrder(u, r);
    const std::int32_t current = fatigue::TheRunState().RunRecordAddress;
    const std::vector<std::int32_t> hotList = CreationOrder(f.hotNme.table);
    // A set, so that the hotspot address found in a USE record can be tested before any field is
    // read through it. An address that is not in the table drops the record without a message.
    const std::unordered_set<std::int32_t> hots(hotList.begin(), hotList.end());
    auto hotspotExists = [&](std::int32_t address) { return hots.contains(address); };
    // The hotspots in print order, each with the USE record that placed it.
    std::vector<std::pair<std::int32_t, std::int32_t>> kept;
    std::unordered_set<std::int32_t> keptCodes;
    for (const std::int32_t record : order) {
        if (GetInt(u.run, record) != current) continue;
        if (!support::SameText(support::TrimBlank(GetText(u.fcp, record, 15)), "HOTSPOTS")) continue;
        const std::int32_t hot = GetInt(f.hot, record);
        if (hot == -1 || !hotspotExists(hot)) continue;
        const std::int32_t htp = GetInt(f.htp, record);
        // The code 20007 means point 2 of number 7. Integer division lets 10000 to 39999 through,
        // while 9999 gives 0 and 40000 gives 4, and both of these are refused with a message.
        if (htp / 10000 < 1 || htp / 10000 > 3) {
            support::MSGPUT("Hotspot result of element");
            support::MSGADD(1, support::TrimBlank(GetText(u.mem, record, 8)));
            support::MSGADD(1, "names no hotspot point: the row is not printed.");
            support::MSGUSE(1);
            continue;
        }
        // With sort target 2 any of the three points can bring in the hotspot, so its
        // highest-placed point sets the position. The code is rewritten to that of point 1: if
        // 20007 comes before 10007, both become 10007 and only the first is kept. Otherwise only
        // point 1 records count, and they are not tested for duplicates.
        if (request.sortTarget == 2) {
            const std::int32_t code = 10000 + htp % 10000;
            if (keptCodes.insert(code).second) kept.emplace_back(code, record);
        } else if (htp / 10000 == 1) {
            kept.emplace_back(htp, record);
        }
    }
    const std::string name(support::TrimBlank(request.runName));
    if (kept.empty()) {
        support::PTLINE(table, 1, 1, st);
        TextAndMessage(table, " ", st);
        TextAndMessage(table, "** Run " + name + ": No results exist since no hotspots are available.", st);
        TextAndMessage(table, "   Command PRINT RUN-OVERVIEW RUNS prints overview of executed runs", st);
        TextAndMessage(table, "   Command PRINT RUN-OVERVIEW HOTSPOTS prints overview of thehotspots", st);
        return;
    }
    TableLine(table, " ", st);
    // The headings cover all kept hotspots. The range test comes later, so a hotspot can be
    // described here and still have no rows below.
    for (const auto& [code, record] : kept) {
        const std::int32_t hot = GetInt(f.hot, record);
        TableLine(table, "Hotspot name                 : " + GetText(f.hotNme, hot, 15), st);
        // The label takes 31 characters, so 48 characters of the description fill the line up to
        // its limit of 79.
        TableLine(table,
                  ("Description of hotspot       : " + GetText(f.hotTxt, hot, 72).substr(0, portrait ? 48 : 72))
                      .substr(0, 79),
                  st);
        TableLine(table,
                  support::SameText(support::TrimBlank(GetText(f.hotRef, hot, 72)), "HIGHEST-SUPERELEMENT")
                      ? "Coordinate reference system  : Highest superelement"
                      : "Coordinate reference system  : Current superelement",
                  st);
    }
    TableLine(table, " ", st);
    RunLines(table, request, 29, "*FAIL*", st);
    const RowSettings settings = ReadRowSettings();
    const bool weibullOn = settings.weibull;
    std::int32_t printed = 0, failedHotspots = 0, failedPoints = 0;
    bool firstHotspot = true;
    // The first record of the run in the priority order of each hotspot-point code, found in one
    // pass for all hotspots.
    std::unordered_map<std::int32_t, std::int32_t> firstOfCode;
    // try_emplace leaves an existing entry alone, so the earliest record in the order wins. A
    // plain assignment would keep the last one instead.
    for (const std::int32_t record : order)
        if (GetInt(u.run, record) == current) firstOfCode.try_emplace(GetInt(f.htp, record), record);
    // The element records of the results file, read once for the thickness of every row.
    fatigue::ElementNumberIndex elementIndex;
    for (const auto& [code, placed] : kept) {
        // The record of each point of the hotspot, in the priority order.
        std::array<std::int32_t, 3> points{-1, -1, -1};
        // The code 10007 gives number 7, and the loop then looks up 10007, 20007 and 30007. A
        // point without a record stays at -1 and gets no row.
        const std::int32_t number = code % 10000;
        for (std::int32_t k = 1; k <= 3; ++k) {
            const auto found = firstOfCode.find(10000 * k + number);
            if (found != firstOfCode.end()) points[static_cast<std::size_t>(k - 1)] = found->second;
        }
        // Here the first point is the very record that was kept, so two kept records with the same
        // code each print their own usage factor. The interpolation points still come from the
        // shared map.
        if (request.sortTarget != 2) points[0] = placed;
        // A hotspot can be kept through an interpolation point alone. Without a record for its
        // first point it is skipped, because the distances and the weld normal text are taken from
        // that point.
        if (points[0] <= 0) continue;
        std::array<float, 3> usage{};
        // The 0.0 of a missing point is only a filler. The tests on the interpolation points
        // therefore check for a record first, since 0.0 could otherwise fall within the range.
        for (std::size_t k = 0; k < 3; ++k) usage[k] = points[k] > 0 ? GetReal(wss ? u.ssu : u.rea, points[k]) : 0.0f;
        // The range test: the hotspot point, or any of the three with sort target 2.
        bool inRange = InPrintRange(request.range, request.limits, usage[0]);
        if (request.sortTarget == 2)
            for (std::size_t k = 1; k < 3; ++k)
                inRange = inRange || (points[k] > 0 && InPrintRange(request.range, request.limits, usage[k]));
        if (!inRange) continue;
        if (!firstHotspot) TableLine(table, " ", st);
        firstHotspot = false;
        std::array<double, 3> hotPoint{};
        std::string wnlText;
        for (std::int32_t p = 1; p <= 3; ++p) {
            const std::int32_t record = points[static_cast<std::size_t>(p - 1)];
            if (record <= 0) continue;
            const std::size_t k = static_cast<std::size_t>(p - 1);
            const std::int32_t hot = GetInt(f.hot, record);
            const bool highest =
                support::SameText(support::TrimBlank(GetText(f.hotRef, hot, 72)), "HIGHEST-SUPERELEMENT");
            std::array<double, 3> x{};
            if (f.coordinates[k].Known()) {
                std::int32_t n = 0;
                db::DSDAR1(db::JGET, f.coordinates[k].table, hot, f.coordinates[k].field, x, 3, n);
            }
            if (p == 1) {
                hotPoint = x;
                if (set.weldNormalLines) wnlText = SectorAngleText(f.wnlAng, GetInt(f.hotWnl, hot));
            }
            // Measured before x is turned into top-level coordinates, because hotPoint holds the
            // values as stored; after the change the two could lie in different systems. The first
            // point gives 0, and a point 3 and 4 away along two axes gives 5.
            const double distance =
                std::sqrt((x[0] - hotPoint[0]) * (x[0] - hotPoint[0]) + (x[1] - hotPoint[1]) * (x[1] - hotPoint[1]) +
                          (x[2] - hotPoint[2]) * (x[2] - hotPoint[2]));
            if (highest) x = TopLevelCoordinates(x);
            const std::string memberName = GetText(u.mem, record, 8);
            const std::int32_t member = FindKey(f.memNam, memberName);
            const std::int32_t type = GetInt(f.memTyp, member);
            std::int32_t family = 0, fst = 0;
            support::ELTKND(type, family, fst);
            const bool shell = family == 2;
            const float uf = usage[k];
            if (p == 1) ++printed;
            std::string statusText = " PASS   ";
            // A usage factor equal to the fail level still passes. The first row counts for the
            // hotspot itself, the other two for the interpolation points.
            if (uf > request.failLevel) {
                statusText = "*FAIL   ";
                if (p == 1)
                    ++failedHotspots;
                else
                    ++failedPoints;
            }
            const RowValues v = ReadRowValues(u, record, uf, request, r, settings);
            const Sea& sea = v.sea;
            const std::string correctionText = (" " + v.correction).substr(0, 7);
            std::string thicknessText;
            if (shell) {
                if (const std::optional<std::string> t = ThicknessText(elementIndex, memberName))
                    thicknessText = portrait ? (" " + *t).substr(0, 9) : t->substr(0, wide ? 8 : 9);
            }
            const std::int32_t surface = GetInt(f.surface[k], hot);
            std::string surfaceText;
            // For shells the surface number stands for a side and other values leave the text
            // empty. For other elements the number itself is printed if it is positive.
            if (shell)
                surfaceText = surface == 1 ? "-zSide" : (surface == 2 ? "+zSide" : "");
            else if (surface > 0)
                surfaceText = std::string(support::TrimBlank(IntegerText(surface, 8)));
            const std::int32_t nodeNumber = GetInt(f.node[k], hot);
            const std::string nodeText = nodeNumber > 0 ? IntegerText(nodeNumber, 8) : std::string(8, ' ');
            const std::string reference = highest ? "TopLevSup" : "CurrSupEl";
            const std::string hotName = GetText(f.hotNme, hot, 15);
            const std::string elementName = GetText(f.element[k], hot, 15);
            const std::string shortType = ElementTypeShortName(type);
            // The calls of the wide row carry no line or slot number, so their order places the
            // values. The weld normal text is repeated on each row here, while the other layouts
            // print it with the first point only.
            if (wide) {
                WideRow w{table, st};
                w.Text(hotName);
                w.Text(kLabels[k]);
                w.Usage(wss, sea.number, statusText, uf, v);
                w.Text(elementName);
                w.Text(nodeText);
                w.Text(surfaceText);
                w.Text(shortType);
                w.Text(thicknessText);
                w.Text(v.curve);
                w.Point(x);
                w.Real(static_cast<float>(distance));
                w.Text(reference);
                w.Texts(v.scf);
                w.Text(correctionText);
                if (weibullOn) w.Reals(v.weibull);
                if (set.weldNormalLines) w.Text(wnlText);
                if (w.End()) return;
                continue;
            }
            RowCells cells;
            const std::string curveText = " " + support::PadBlank(v.curve, 16);
            if (portrait) {
                cells.Real(1, v.life);
                cells.Real(2, v.cycles);
                cells.Text(3, curveText);
                cells.Point(4, x);
                cells.Texts(7, v.scf);
                cells.Text(10, thicknessText);
                cells.Text(11, " " + reference);
                cells.Real(12, static_cast<float>(distance));
                cells.Text(13, correctionText);
                if (wss) cells.SeaNames(14, sea);
                // With wss set, the sea state is put in from slot 14, so the Weibull values start
                // at 17.
                if (weibullOn) cells.Reals(wss ? 17 : 14, v.weibull);
            } else {
                cells.Text(1, v.curve);
                cells.Real(2, v.life);
                cells.Real(3, v.cycles);
                // The worst sea state's names take the place of the coordinates, which follow
                // the thickness.
                const std::int32_t point = wss ? 9 : 4, scf = wss ? 12 : 9;
                if (wss) cells.SeaNames(4, sea);
                cells.Point(point, x);
                cells.Real(7, static_cast<float>(distance));
                cells.Text(8, thicknessText);
                cells.Texts(scf, v.scf);
                cells.Text(scf + 3, correctionText);
                if (weibullOn) cells.Reals(wss ? 19 : 13, v.weibull);
            }
            auto put = [&](std::int32_t line, std::int32_t seq, std::string_view t) {
                PutFixed(table, set, line, seq, t, st);
            };
            put(1, 1, hotName);
            put(1, 2, kLabels[k]);
            // In landscape the wave height takes slot 4 of the first line, which moves the usage
            // factor to 5 and the element name to 6. In portrait the height goes to a line of its
            // own further down, and the usage factor stays in 4.
            if (wss) {
                put(1, 3, sea.number.substr(0, 4));
                if (!portrait) {
                    put(1, 4, sea.height);
                    support::PTPUTR(table, 1, 5, uf, st);
                    put(1, 6, elementName);
                } else {
                    support::PTPUTR(table, 1, 4, uf, st);
                    put(1, 5, elementName);
                }
            } else {
                put(1, 3, statusText);
                support::PTPUTR(table, 1, 4, GetReal(u.rea, record), st);
                put(1, 5, elementName);
            }
            if (r.full) {
                put(2, 2, nodeText);
                if (wss && !portrait) {
                    put(2, 3, sea.angle.substr(0, 5));
                    put(2, 4, sea.period);
                    put(2, 6, shortType);
                } else {
                    if (wss) {
                        put(2, 3, sea.angle);
                        put(3, 3, sea.height);
                        put(4, 3, sea.period);
                    }
                    put(2, 5, shortType);
                    if (portrait) put(3, 5, surfaceText);
                }
                if (p == 1 && set.weldNormalLines) put(portrait ? 4 : 3, portrait ? 5 : (wss ? 6 : 5), wnlText);
            }
            cells.Put(table, set, st);
            if (EndRow(table, st)) return;
        }
    }
    // Reached with zero when each kept hotspot was out of range or had no record for its first
    // point. The headings are already printed by then.
    if (printed == 0) {
        AnswerLine(table, "No hotspots have usage factor within defined range for print-out", st);
        return;
    }
    CountLine(table, "Number of hotspots printed           : ", printed, st);
    CountLine(table, "Number of hotspots failed            : ", failedHotspots, st);
    CountLine(table, "Number of interpolation points failed: ", failedPoints, st);
    ClosingLine(table, r, set, st);
}

}  // namespace kalbro::application
