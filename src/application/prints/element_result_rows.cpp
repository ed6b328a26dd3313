/*
 * Prints the table of fatigue results per element for one run, one row for each check point within
 * the asked usage range. Kbprel first pairs the run's result records with their member records,
 * then reads, filters and formats them one by one, and ends with the counts of printed and failed
 * rows. Each row takes one of three forms, wide, Landscape or Portrait, which share the same
 * computed values but place them differently. The small helpers before it turn codes and numbers
 * into texts, and the work objects are reused from row to row, so what a row may leave unfilled
 * must be reset first.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "application/prints/print_records.h"
#include "application/prints/result_prints.h"
#include "application/prints/result_row_texts.h"
#include "application/prints/result_row_writer.h"
#include "application/shell/settings/coordinate_transforms.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "fatigue/geometry/check_point_position_read.h"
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

// The fields of the element rows besides those every row reads.
struct MemberFields {
    // The table of memNam also serves as the table number for reading the other MEM fields; wnlAng
    // belongs to the weld normal lines and is passed on for the angle text.
    FieldRef memNam, memTyp, memCon, memNsp, memWnl, wnlAng;
};

// Pairs each member of the struct with its database name and has them resolved on every call. The
// object is static, so the returned reference stays valid after the call.
const MemberFields& Fields() {
    using F = MemberFields;
    static constexpr FieldName<F> kNames[] = {{&F::memNam, "MEM.NAM"}, {&F::memTyp, "MEM.TYP"},
                                              {&F::memCon, "MEM.CON"}, {&F::memNsp, "MEM.NSP"},
                                              {&F::memWnl, "MEM.WNL"}, {&F::wnlAng, "WNL.ANG"}};
    static F f;
    ResolveFields<F>(f, kNames);
    return f;
}

// What a row prints of its member record, read in two calls: the type, the number of result
// points, the weld normal line and the first element of the member.
struct MemberRecord {
    std::int32_t type = 0, stressPoints = 0, weldNormalLine = 0;
    std::array<std::int32_t, 4> elements{};
    std::int32_t elementCount = 0;
};

// The record is cleared first because the caller uses one object for all rows: without it, a
// missing record would show the type and elements of the member before. With no table or record
// number the result stays all zero.
void ReadMemberRecord(const MemberFields& f, std::int32_t record, MemberRecord& m) {
    m = MemberRecord{};
    const std::int32_t table = f.memNam.table;
    if (table <= 0 || record <= 0) return;
    database::DSINT3(database::JGET, table, record, FieldOrNone(f.memTyp), m.type, FieldOrNone(f.memNsp),
                     m.stressPoints, FieldOrNone(f.memWnl), m.weldNormalLine);
    if (f.memCon.Known())
        database::DSIAR1(database::JGET, table, record, f.memCon.field, m.elements, 4, m.elementCount);
    // The array holds four elements, so the count is limited to 0..4 and can be used as a bound
    // for it whatever the read returned.
    m.elementCount = std::clamp(m.elementCount, 0, 4);
}

// The short names fit their columns: six characters in Portrait, at most eight in Landscape. A new
// entry must keep to these widths.
struct CheckPointNames {
    std::string_view kind, portrait, landscape;
};
constexpr CheckPointNames kPointNames[] = {
    {"STRS-PNT", "StrsPt", "StrsPnt"},   {"CORN-PNT", "CornPt", "CornPnt"},  {"SURF-PNT", "SurfPt", "SurfPnt"},
    {"MID-PLAN", "MidPln", "MidPlane"},  {"MEMBRANE", "Membrn", "Membrane"}, {"CENT-STRS", "CntStr", "CntStrPt"},
    {"CENT-SURF", "CntSrf", "CntSrfPt"}, {"CENT-MIDP", "CntrEl", "CntrEle"}, {"CENT-MEMB", "CntMbr", "CntMmbrn"},
};

// A kind that is not in the table is shown by its own first eight characters in both layouts, so
// an unlisted kind still prints something recognisable.
std::string PointName(std::string_view kind, bool portrait) {
    const std::string_view k = support::TrimBlank(kind);
    for (const CheckPointNames& n : kPointNames)
        if (n.kind == k) return std::string(portrait ? n.portrait : n.landscape);
    return std::string(k.substr(0, std::min<std::size_t>(8, k.size())));
}

bool MidPlaneKind(std::string_view k) {
    return k == "MID-PLAN" || k == "MEMBRANE" || k == "CENT-MIDP" || k == "CENT-MEMB";
}

// The position text (number with the side mark of shells) and the side text.
void PositionTexts(std::int32_t number, std::string_view kind, bool shell, std::int32_t stressPoints,
                   std::string_view checkSide, std::string& position, std::string& side) {
    // The number stands at the left of eight characters, which leaves the places from the third on
    // free for the side mark.
    position = support::PadBlank(support::TrimBlank(IntegerText(number, 8)), 8);
    side = std::string(11, ' ');
    // Only shells have sides, so other elements keep the bare number and a side text of 11 blanks.
    if (!shell) return;
    const std::string_view k = support::TrimBlank(kind);
    // The points in the first half of the numbering are taken as the lower side. With 8 result
    // points, point 4 is on -z and point 5 on +z, since 5 > 8 / 2.
    const bool upperHalf = number > stressPoints / 2;
    std::string mark;
    std::string sideText = upperHalf ? "+zSide" : "-zSide";
    const bool top = support::SameText(support::TrimBlank(checkSide), "TOP");
    const bool both = support::SameText(support::TrimBlank(checkSide), "BOTH");
    if (MidPlaneKind(k)) {
        mark = "(z=0)";
        sideText = "MidPlane";
    } else if (k == "STRS-PNT" || k == "CORN-PNT" || k == "SURF-PNT") {
        mark = upperHalf ? "(+z)" : "(-z)";
    } else if (k == "CENT-STRS" || k == "CENT-SURF") {
        if (top || (both && (number == 7 || number == 8))) mark = "(+z)";
        if (top || (both && number == 2)) sideText = "+zSide";
    }
    // The mark replaces as many blanks as it has characters, so the text stays eight wide. Point 3
    // on the lower side becomes 3, a blank, (-z) and two blanks; point 10 becomes 10(-z) and two
    // blanks. A number of three digits would lose its last digit, but the caller lets through 1 to
    // 10 only.
    if (!mark.empty()) position.replace(2, std::min<std::size_t>(5, mark.size()), mark);
    side = support::PadBlank(sideText, 11);
}

}  // namespace

std::array<double, 3> TopLevelCoordinates(std::span<const double, 3> stored) {
    // The transformation takes top-level points into the superelement; its inverse takes the
    // stored points back to the top.
    std::array<double, 16> matrix{}, inverse{};
    KBCTRD(matrix, inverse);
    // The fourth coordinate of 1 makes the translation part of the 4 x 4 matrix count; with 0 the
    // point would only be rotated. It is dropped again from the result.
    const std::array<double, 4> point{stored[0], stored[1], stored[2], 1.0};
    std::array<double, 4> top{};
    KBMXVC(4, inverse, point, top);
    return {top[0], top[1], top[2]};
}

// Each name is six characters, and an unknown type gives six blanks, so the column keeps its
// width.
std::string ElementTypeShortName(std::int32_t type) {
    switch (type) {
        case 20:
            return "IHEX20";
        case 21:
            return "LHEX21";
        case 24:
            return "FQUS24";
        case 25:
            return "FTRS25";
        case 26:
            return "SCTS26";
        case 28:
            return "SCQS28";
        case 30:
            return "IPRI30";
        case 31:
            return "ITET31";
        case 32:
            return "TPRI32";
        case 33:
            return "TETR33";
        default:
            return std::string(6, ' ');
    }
}

// A usage within 1.0e-12 of zero is replaced by that value, which keeps the life finite. With a
// design life of 20, a usage of 0.5 gives 40 and a usage of 0 gives about 2.0e13.
float FatigueLifeOf(float designLife, float usage) {
    const float u = std::fabs(usage) <= 1.0e-12f ? 1.0e-12f : usage;
    return designLife / u;
}

bool InPrintRange(std::string_view range, std::span<const float, 2> limits, float usage) {
    const std::string_view r = support::TrimBlank(range);
    if (r == "ABOVE") return usage > limits[0];
    if (r == "BELOW") return usage < limits[0];
    if (r == "BETWEEN") return usage > limits[0] && usage < limits[1];
    return true;
}

void Kbprel(std::int32_t table, const ResultPrintRequest& request, const ColumnSet& set, std::int32_t& status) {
    status = 0;
    const UseRowFields& u = UseRow();
    const MemberFields& f = Fields();
    const RowRequest r = DecodeRowRequest(request);
    const bool portrait = r.portrait, wide = r.wide, landscape = r.landscape, wss = r.wss;
    std::int32_t st = 0;
    if (AnswerEmptyTables(table, f.memNam, "The MEMBER table contains no records", false, st)) return;
    const std::vector<std::int32_t> order = PrintOrder(u, r);
    const std::int32_t current = fatigue::TheRunState().RunRecordAddress;
    // The records of the run whose member exists, each with its member record (the members'
    // names read once for all of them).
    std::vector<std::int32_t> selected, selectedMembers;
    selected.reserve(order.size());
    selectedMembers.reserve(order.size());
    {
        const KeyTexts members = ReadKeyTexts(f.memNam, 8);
        std::array<char, 8> name{};
        for (const std::int32_t record : order) {
            if (GetInt(u.run, record) != current) continue;
            // The buffer is blanked for each record, so a shorter name cannot keep the last
            // letters of the one before, and the lookup compares all eight characters.
            name.fill(' ');
            std::int32_t length = 8;
            if (u.mem.Known()) database::DSCHR1(database::JGET, u.mem.table, record, u.mem.field, name, length);
            if (const std::int32_t member = members.Find(std::string_view(name.data(), name.size())); member > 0) {
                // The two lists grow together, so the same index gives a record and its member in
                // the row loop. A result whose member is not found is left out of both.
                selected.push_back(record);
                selectedMembers.push_back(member);
            }
        }
    }
    // Each line of this answer goes to the table and is also issued as a message of its own. The
    // header block is not printed in this case.
    if (selected.empty()) {
        support::PTLINE(table, 1, 1, st);
        const std::string name(support::TrimBlank(request.runName));
        TableLine(table, " ", st);
        for (const std::string& line :
             {"** Run " + name + ": No results exist since no elements are available.",
              std::string("   Command PRINT RUN-OVERVIEW RUNS prints overview of executed runs"),
              std::string("   Command PRINT RUN-OVERVIEW ELEMENTS prints overview of selected elements")}) {
            TableLine(table, line, st);
            support::MSGPUT(" ");
            support::MSGADD(0, line);
            support::MSGUSE(0);
        }
        return;
    }
    // Header block.
    const bool highest = support::SameText(support::TrimBlank(request.referenceSystem), "HIGHEST-SUPERELEMENT");
    TableLine(table, " ", st);
    TableLine(table,
              highest ? "Coordinate reference system    : Highest superelement"
                      : "Coordinate reference system    : Current superelement",
              st);
    RunLines(table, request, 31, "*FAIL", st);
    // Settings and the transformation back to the top level.
    const std::string checkSide = fatigue::TheRunState().CheckSide;
    const RowSettings settings = ReadRowSettings();
    std::int32_t printed = 0, failed = 0;
    bool stopped = false;
    // The element records of the results file, read once for the thickness of every row.
    fatigue::ElementNumberIndex elementIndex;
    // The nodes of the rows' elements, each read once for the coordinates of every row, and the
    // element records that index has read (for the thickness of a shell) not read again.
    fatigue::CheckPointNodes nodesRead;
    // Both readers share one element index, so an element record read for the coordinates also
    // serves the thickness. The pointer refers to a local object, which must outlive nodesRead.
    nodesRead.elements = &elementIndex;
    // Positions are asked for in the current superelement whatever the request says; the change to
    // the highest level is made later, on the single point that the row prints.
    const std::string positionSystem = support::PadBlank("CURRENT-SUPERELEMENT", 72);
    // What every row fills anew, kept with its room from row to row.
    UseRecord use;
    MemberRecord memberRecord;
    RowValues v;
    RowCells cells;
    std::string statusText, thicknessText, shortType, position, side, pointName, cornerNode, wnlText, curveText;
    std::string memberName, paddedCurve;
    std::array<float, 3 * 64> positions{};
    std::array<std::int32_t, 64> nodes{};
    std::array<std::int32_t, 10> nodeTable{};
    for (std::size_t row = 0; row < selected.size(); ++row) {
        const std::int32_t record = selected[row];
        ReadUseRecord(u, record, wss, use);
        if (use.run != current) continue;
        const std::string_view kind = use.Kind();
        memberName.assign(use.Member());
        const std::int32_t pos = use.pos;
        const float rea = use.rea, ssu = use.ssu;
        // One value decides the range test, the PASS or FAIL mark and the figure printed: ssu when
        // wss is on, otherwise rea.
        const float usage = wss ? ssu : rea;
        if (!InPrintRange(request.range, request.limits, usage)) continue;
        const std::int32_t member = selectedMembers[row];
        ReadMemberRecord(f, member, memberRecord);
        const std::int32_t type = memberRecord.type;
        std::int32_t family = 0, fst = 0;
        support::ELTKND(type, family, fst);
        const bool shell = family == 2;
        // Check-point coordinates of the element.
        positions.fill(0.0f);
        nodes.fill(0);
        nodeTable.fill(0);
        // The status starts as not read. A member without elements skips the call, and the row is
        // then printed with zero coordinates and a blank corner node.
        std::int32_t count = 0, cst = -1;
        if (memberRecord.elementCount > 0)
            fatigue::KBCPOS(nodesRead, memberRecord.elements[0], kind, use.surface, positionSystem, positions, nodes,
                            nodeTable, count, cst);
        // The fixed range 1 to 10 is tested in every case, the element's own count only when the
        // positions were read. With a count of 8, point 9 is refused; if the read failed, point 9
        // is still printed. The test must come before the arrays are indexed with pos - 1.
        const bool posBad = pos < 1 || pos > 10 || (cst == 0 && pos > count);
        if (posBad) {
            support::MSGPUT("Element");
            support::MSGADD(1, support::TrimBlank(memberName));
            support::MSGADD(1, "has a result of check point");
            support::MSGAIN(1, pos);
            support::MSGADD(1, "that the element does not hold: the row is not printed.");
            support::MSGUSE(1);
            continue;
        }
        // Counted only after the range and position tests, so the closing totals cover the rows
        // that are really printed.
        ++printed;
        statusText.assign(" PASS ");
        // A usage equal to the fail level still passes.
        if (usage > request.failLevel) {
            statusText.assign("*FAIL ");
            ++failed;
        }
        FillRowValues(use, usage, request, r, settings, v);
        const Sea& sea = v.sea;
        // Thickness.
        thicknessText.clear();
        if (shell) {
            if (const std::optional<std::string> t = ThicknessText(elementIndex, memberName))
                thicknessText = portrait ? WithoutLeadingZero(*t).substr(0, 7) : t->substr(0, 8);
        }
        shortType = ElementTypeShortName(type);
        PositionTexts(pos, kind, shell, memberRecord.stressPoints, checkSide, position, side);
        pointName = PointName(kind, portrait);
        const bool corner = support::SameText(support::TrimBlank(kind), "CORN-PNT");
        cornerNode.assign(8, ' ');
        if (corner && cst == 0) cornerNode = IntegerText(nodes[static_cast<std::size_t>(pos - 1)], 8);
        // Coordinates of the check point.
        std::array<double, 3> xyz{};
        if (cst == 0) {
            // The coordinates lie in threes, point after point: point 2 is found at indexes 3, 4
            // and 5.
            for (std::size_t k = 0; k < 3; ++k) xyz[k] = positions[3 * static_cast<std::size_t>(pos - 1) + k];
            if (highest) xyz = TopLevelCoordinates(xyz);
        }
        wnlText.clear();
        if (set.weldNormalLines) wnlText = SectorAngleText(f.wnlAng, memberRecord.weldNormalLine);
        // The wide form names no column numbers, so the order of these calls is the order of the
        // cells. The row is ended here, and the loop goes on without touching the numbered cells
        // below.
        if (wide) {
            WideRow w{table, st};
            w.Text(LeftJustified(memberName, 8));
            w.Usage(wss, sea.number.substr(0, 5), statusText, usage, v);
            w.Text(shortType);
            w.Text(position.substr(0, 7));
            w.Text(pointName);
            if (corner) w.Text(cornerNode);
            w.Text(side);
            w.Text(thicknessText);
            w.Text(v.curve);
            w.Point(xyz);
            w.Texts(v.scf);
            if (settings.weibull) w.Reals(v.weibull);
            w.Text(v.correction.substr(0, 7));
            if (set.weldNormalLines) w.Text(wnlText);
            if (w.End()) {
                stopped = true;
                break;
            }
            continue;
        }
        // The optional columns.
        cells.Clear();
        const bool weibullOn = settings.weibull;
        {
            const std::string_view t = support::TrimBlank(v.curve);
            curveText.assign(1, ' ');
            // Portrait cuts a curve name of 12 or more characters to 11, unless its eighth
            // character is an underscore, in which case the whole name is kept. The leading blank
            // is added in both cases.
            curveText.append(portrait && t.size() >= 12 && t[7] != '_' ? t.substr(0, 11) : t);
        }
        cells.Real(1, v.life);
        cells.Real(2, v.cycles);
        // Landscape keeps the Weibull shape beside the coordinates and the scale and the third
        // parameter at the end of the record; Portrait has the three together at the end.
        if (landscape && !wss) {
            cells.Point(3, xyz);
            // The coordinates take cells 3 to 5. With the Weibull shape in cell 6 the correction
            // moves to 7 and the factors to 8 to 10; without it they start at 6 and 7, so no empty
            // cell is left between.
            const std::int32_t b = weibullOn ? 6 : 5;
            if (weibullOn) cells.Real(6, v.weibull[2]);
            cells.Text(b + 1, v.correction);
            cells.Texts(b + 2, v.scf);
            if (weibullOn) cells.Reals(11, std::span(v.weibull).first(2));
        } else if (landscape) {
            cells.SeaNames(3, sea);
            // Here the numbers do not shift: cell 6 is simply left unfilled when the Weibull
            // parameters are off, and the coordinates begin at 7 either way.
            if (weibullOn) cells.Real(6, v.weibull[2]);
            cells.Point(7, xyz);
            cells.Texts(10, v.scf);
            cells.Text(13, v.correction);
            if (weibullOn) cells.Reals(18, std::span(v.weibull).first(2));
        } else {
            cells.Text(3, curveText);
            cells.Point(4, xyz);
            cells.Texts(7, v.scf);
            cells.Text(10, v.correction);
            if (wss) cells.SeaNames(11, sea);
            // The sea texts occupy cells 11 to 13 when wss is on, so the three Weibull values
            // follow from 14; otherwise they take their place from 11.
            if (weibullOn) cells.Reals(wss ? 14 : 11, v.weibull);
        }
        // Direct puts of the fixed block.
        auto put = [&](std::int32_t line, std::int32_t seq, std::string_view t) {
            PutFixed(table, set, line, seq, t, st);
        };
        put(1, 1, LeftJustified(memberName, 8));
        if (landscape) {
            if (wss) {
                put(1, 2, sea.number.substr(0, 4));
                put(1, 3, sea.height);
                support::PTPUTR(table, 1, 4, ssu, st);
                put(1, 5, position);
                put(1, 6, pointName);
                // The curve name is cut or padded to exactly 16 characters, so a short name also
                // fills its whole field.
                paddedCurve.assign(v.curve, 0, std::min<std::size_t>(v.curve.size(), 16));
                paddedCurve.resize(16, ' ');
                put(1, 7, paddedCurve);
                if (r.full) {
                    put(2, 2, sea.angle.substr(0, 5));
                    put(2, 3, sea.period);
                    if (corner) put(2, 5, cornerNode);
                    put(2, 6, shortType);
                    if (shell) put(2, 7, thicknessText);
                    if (set.weldNormalLines) put(3, 5, wnlText);
                }
            } else {
                put(1, 2, statusText);
                support::PTPUTR(table, 1, 3, usage, st);
                put(1, 4, position);
                put(1, 5, pointName);
                paddedCurve.assign(v.curve, 0, std::min<std::size_t>(v.curve.size(), 16));
                paddedCurve.resize(16, ' ');
                put(1, 6, paddedCurve);
                if (r.full) {
                    if (corner) put(2, 4, cornerNode);
                    // The weld normal angle goes below the corner node when there is one and
                    // otherwise takes its line.
                    if (set.weldNormalLines) put(corner ? 3 : 2, 4, wnlText);
                    put(2, 5, shortType);
                    if (shell) put(2, 6, thicknessText);
                }
            }
        } else {
            if (wss) {
                put(1, 2, sea.number.substr(0, 4));
                support::PTPUTR(table, 1, 3, ssu, st);
            } else {
                put(1, 2, statusText);
                support::PTPUTR(table, 1, 3, usage, st);
            }
            put(1, 4, position);
            put(1, 5, pointName);
            if (r.full) {
                if (wss) {
                    put(2, 2, sea.angle);
                    put(3, 2, sea.height);
                    put(4, 2, sea.period);
                }
                std::int32_t line = 2;
                if (corner) put(line++, 4, cornerNode);
                if (shell) put(line++, 4, side.substr(0, 8));
                if (set.weldNormalLines) put(line, 4, wnlText);
                put(2, 5, shortType);
                if (shell) put(3, 5, thicknessText);
            }
        }
        cells.Put(table, set, st);
        // When ending the row reports a stop, the loop is left and the method returns without
        // totals or a closing line, since the counts would cover only part of the run.
        if (EndRow(table, st)) {
            stopped = true;
            break;
        }
    }
    if (stopped) return;
    if (printed > 0) {
        CountLine(table, "Number of elements printed : ", printed, st);
        CountLine(table, "Number of elements failed  : ", failed, st);
        // As wide as the table line of the page: the page width in Landscape and Portrait.
        ClosingLine(table, r, set, st);
    } else {
        // Reached when the run has results but each row was passed over, by the range or by a
        // check point that its element does not hold.
        AnswerLine(table, "No elements have usage factor within defined range for print-out", st);
    }
}

}  // namespace kalbro::application
