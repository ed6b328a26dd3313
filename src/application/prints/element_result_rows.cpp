#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "application/prints/print_records.h"
#include "application/prints/result_prints.h"
#include "application/prints/result_row_texts.h"
#include "application/shell/coordinate_transforms.h"
#include "database/database_records.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "fatigue/geometry/check_point_position_read.h"
#include "fatigue/geometry/element_lookup.h"
#include "fatigue/results/run_environment.h"
#include "fatigue/results/run_state.h"
#include "support/element_types.h"
#include "support/message_buffer.h"
#include "support/message_issue.h"
#include "support/real_format.h"
#include "support/table_printer.h"
#include "support/text_handling.h"

namespace kalbro::application {

namespace {

using namespace prints;
std::string TypeShort(std::int32_t type) { return ElementTypeShortName(type); }
namespace db = kalbro::database;

constexpr std::size_t kCell = 17;

struct UseFields {
    FieldRef run, fcp, mem, pos, key, rea, wbu, scf, cyc, srf, ssu, ssc, ssm, ssi, thc, snc;
    FieldRef memNam, memTyp, memCon, memNsp, memWnl, wnlAng;
};

const UseFields& Fields() {
    static UseFields f;
    if (!f.run.Known()) {
        f.run = Field("USE.RUN");
        f.fcp = Field("USE.FCP");
        f.mem = Field("USE.MEM");
        f.pos = Field("USE.POS");
        f.key = Field("USE.INT");
        f.rea = Field("USE.REA");
        f.wbu = Field("USE.WBU");
        f.scf = Field("USE.SCF");
        f.cyc = Field("USE.CYC");
        f.srf = Field("USE.SRF");
        f.ssu = Field("USE.SSU");
        f.ssc = Field("USE.SSC");
        f.ssm = Field("USE.SSM");
        f.ssi = Field("USE.SSI");
        f.thc = Field("USE.THC");
        f.snc = Field("USE.SNC");
        f.memNam = Field("MEM.NAM");
        f.memTyp = Field("MEM.TYP");
        f.memCon = Field("MEM.CON");
        f.memNsp = Field("MEM.NSP");
        f.memWnl = Field("MEM.WNL");
        f.wnlAng = Field("WNL.ANG");
    }
    return f;
}

struct CheckPointNames {
    std::string_view kind, portrait, landscape;
};
constexpr CheckPointNames kPointNames[] = {
    {"STRS-PNT", "StrsPt", "StrsPnt"},   {"CORN-PNT", "CornPt", "CornPnt"},  {"SURF-PNT", "SurfPt", "SurfPnt"},
    {"MID-PLAN", "MidPln", "MidPlane"},  {"MEMBRANE", "Membrn", "Membrane"}, {"CENT-STRS", "CntStr", "CntStrPt"},
    {"CENT-SURF", "CntSrf", "CntSrfPt"}, {"CENT-MIDP", "CntrEl", "CntrEle"}, {"CENT-MEMB", "CntMbr", "CntMmbrn"},
};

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
    std::string digits(8, ' ');
    int used = 0;
    support::TXFMTI(number, "Left", digits, 8, used);
    position = support::PadBlank(support::TrimBlank(digits), 8);
    side = std::string(11, ' ');
    if (!shell) return;
    const std::string_view k = support::TrimBlank(kind);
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
    if (!mark.empty()) position.replace(2, std::min<std::size_t>(5, mark.size()), mark);
    side = support::PadBlank(sideText, 11);
}

void Text(std::int32_t table, std::string_view line, std::int32_t& st) {
    support::PTTEXT(table, support::PadBlank(line, 79), st);
}

}  // namespace

std::array<double, 3> TopLevelCoordinates(std::span<const double, 3> stored) {
    // The transformation takes top-level points into the superelement; its inverse takes the
    // stored points back to the top.
    std::array<double, 16> matrix{}, inverse{};
    KBCTRD(matrix, inverse);
    const std::array<double, 4> point{stored[0], stored[1], stored[2], 1.0};
    std::array<double, 4> top{};
    KBMXVC(4, inverse, point, top);
    return {top[0], top[1], top[2]};
}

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
    const UseFields& f = Fields();
    const std::int32_t orientation = IntegerSetting("PRINT ORIENT");
    const bool portrait = orientation == 2, wide = orientation == 3, landscape = !portrait && !wide;
    const bool full = support::SameText(request.format, "FULL");
    const std::string priority = support::PadBlank(request.priority, 3).substr(0, 3);
    const bool wss = priority == "WSS";
    std::int32_t st = 0;
    const std::int32_t uses = RecordCount(f.run);
    if (uses == 0) {
        support::PTLINE(table, 1, 1, st);
        Text(table, "The USE table contains no records", st);
        return;
    }
    if (RecordCount(f.memNam) == 0) {
        support::PTLINE(table, 1, 1, st);
        Text(table, "The MEMBER table contains no records", st);
        return;
    }
    // Order and selection.
    std::vector<std::int32_t> order;
    if (priority == "FEL") {
        db::DSSORT(f.key.table, f.key.field, db::JNONE, db::JSTOFF);
        order = CreationOrder(f.run.table);
    } else {
        order = HighestKeyFirst(wss ? f.ssi : f.key);
    }
    const std::int32_t current = fatigue::TheRunState().RunRecordAddress;
    // The records of the run whose member exists, each with its member record.
    std::vector<std::int32_t> selected, selectedMembers;
    selected.reserve(order.size());
    selectedMembers.reserve(order.size());
    for (const std::int32_t record : order) {
        if (GetInt(f.run, record) != current) continue;
        if (const std::int32_t member = FindKey(f.memNam, GetText(f.mem, record, 8)); member > 0) {
            selected.push_back(record);
            selectedMembers.push_back(member);
        }
    }
    const std::string limitText(support::TrimBlank(Formatted(request.failLevel, "Left", "Pretty", 6, 3)));
    if (selected.empty()) {
        support::PTLINE(table, 1, 1, st);
        const std::string name(support::TrimBlank(request.runName));
        Text(table, " ", st);
        for (const std::string& line :
             {"** Run " + name + ": No results exist since no elements are available.",
              std::string("   Command PRINT RUN-OVERVIEW RUNS prints overview of executed runs"),
              std::string("   Command PRINT RUN-OVERVIEW ELEMENTS prints overview of selected elements")}) {
            Text(table, line, st);
            support::MSGPUT(" ");
            support::MSGADD(0, line);
            support::MSGUSE(0);
        }
        return;
    }
    // Header block.
    const bool highest = support::SameText(support::TrimBlank(request.referenceSystem), "HIGHEST-SUPERELEMENT");
    Text(table, " ", st);
    Text(table,
         highest ? "Coordinate reference system    : Highest superelement"
                 : "Coordinate reference system    : Current superelement",
         st);
    Text(table, "Status on failure              : *FAIL when UsageFactor > " + limitText, st);
    Text(table,
         "Design fatigue life            : " +
             std::string(support::TrimBlank(Formatted(request.designLife, "Left", "Pretty", 6, 3))) + " years",
         st);
    const fatigue::RunEnvironment& env = fatigue::TheRunEnvironment();
    bool sameStatistics = true;
    for (const std::string& s : env.statistics)
        if (!env.statistics.empty() && !support::SameText(s, env.statistics.front())) sameStatistics = false;
    if (sameStatistics) {
        Text(table,
             "Fatigue calculation based on   : " + support::PadBlank(request.method, 17) +
                 "of maximum principal stresses",
             st);
        if (support::SameText(support::TrimBlank(request.method), "Spectral moments")) {
            bool first = true;
            for (std::size_t i = 0; i < 5 && i < request.spectra.size(); ++i) {
                if (support::TrimBlank(request.spectra[i]).empty()) continue;
                Text(table, (first ? "Wave spectrum                  : " : std::string(33, ' ')) + request.spectra[i],
                     st);
                first = false;
            }
        }
    }
    Text(table, " ", st);
    std::int32_t option = 1;
    support::PTHEAD(table, option, st);
    // Settings and the transformation back to the top level.
    const std::string checkSide = fatigue::TheRunState().CheckSide;
    const std::string defaultCurve = TextSetting("DEFAULT SN CURVE", 16);
    std::array<float, 24> shellScf{};
    {
        std::int32_t count = 24, sst = 0;
        db::DAGERA("SHELL SCF", 24, 1, count, shellScf, sst);
    }
    std::int32_t printed = 0, failed = 0;
    bool stopped = false;
    // The element records of the results file, read once for the thickness of every row.
    fatigue::ElementNumberIndex elementIndex;
    for (std::size_t row = 0; row < selected.size(); ++row) {
        const std::int32_t record = selected[row];
        if (GetInt(f.run, record) != current) continue;
        const std::string kind = GetText(f.fcp, record, 15);
        const std::string memberName = GetText(f.mem, record, 8);
        const std::int32_t pos = GetInt(f.pos, record);
        const float rea = GetReal(f.rea, record), ssu = GetReal(f.ssu, record);
        const float usage = wss ? ssu : rea;
        if (!InPrintRange(request.range, request.limits, usage)) continue;
        const std::int32_t member = selectedMembers[row];
        const std::int32_t type = GetInt(f.memTyp, member);
        std::int32_t family = 0, fst = 0;
        support::ELTKND(type, family, fst);
        const bool shell = family == 2;
        // Check-point coordinates of the element.
        const std::vector<std::int32_t> elements = GetInts(f.memCon, member, 4);
        std::array<float, 3 * 64> positions{};
        std::array<std::int32_t, 64> nodes{};
        std::array<std::int32_t, 10> nodeTable{};
        std::int32_t count = 0, cst = -1;
        if (!elements.empty())
            fatigue::KBCPOS(elements[0], kind, GetInt(f.srf, record),
                            std::string(72, ' ').replace(0, 21, "CURRENT-SUPERELEMENT "), positions, nodes, nodeTable,
                            count, cst);
        const std::vector<float> thc = GetReals(f.thc, record, 10);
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
        ++printed;
        std::string statusText = " PASS ";
        if (usage > request.failLevel) {
            statusText = "*FAIL ";
            ++failed;
        }
        const float life = FatigueLifeOf(request.designLife, usage);
        const float cycles = GetReal(wss ? f.ssc : f.cyc, record);
        std::string curve = f.snc.Known() ? GetText(f.snc, record, 16) : defaultCurve;
        // K-factors.
        std::vector<float> scf = GetReals(f.scf, record, 3);
        scf.resize(3, 0.0f);
        if (scf[0] <= 0.0f && scf[1] <= 0.0f && scf[2] <= 0.0f) scf = {shellScf[6], shellScf[12], shellScf[18]};
        std::array<std::string, 3> scfText;
        for (std::size_t k = 0; k < 3; ++k) {
            std::string t = Significant(FittingFixed(scf[k], "(F9.5)", 9, 8), 9);
            scfText[k] = wide ? t.substr(0, 8) : (" " + t).substr(0, 9);
        }
        // Thickness and thickness correction.
        std::string thicknessText;
        if (shell) {
            std::array<float, 10> thicknesses{};
            float average = 0.0f;
            std::int32_t tst = 0;
            const std::string digits(support::TrimBlank(memberName));
            std::int32_t number = 0;
            for (char ch : digits) number = ch >= '0' && ch <= '9' ? number * 10 + (ch - '0') : number;
            fatigue::KBELTH2(elementIndex, number, thicknesses, average, tst);
            if (tst == 0) {
                thicknessText = Significant(Formatted(average, "Left", "(F11.5)", 11), 11);
                if (portrait)
                    thicknessText = WithoutLeadingZero(thicknessText).substr(0, 7);
                else
                    thicknessText = thicknessText.substr(0, 8);
            }
        }
        const float correction =
            static_cast<std::size_t>(pos) <= thc.size() ? thc[static_cast<std::size_t>(pos - 1)] : 1.0f;
        std::string correctionText(support::TrimBlank(Formatted(correction, "Left", "(F9.4)", 11)));
        if (correction < 1.0f) correctionText = WithoutLeadingZero(correctionText);
        const std::string shortType = TypeShort(type);
        std::string position, side;
        PositionTexts(pos, kind, shell, GetInt(f.memNsp, member), checkSide, position, side);
        const std::string pointName = PointName(kind, portrait);
        const bool corner = support::SameText(support::TrimBlank(kind), "CORN-PNT");
        std::string cornerNode(8, ' ');
        if (corner && cst == 0) {
            int used = 0;
            support::TXFMTI(nodes[static_cast<std::size_t>(pos - 1)], "Left", cornerNode, 8, used);
        }
        // Coordinates of the check point.
        std::array<double, 3> xyz{};
        if (cst == 0) {
            for (std::size_t k = 0; k < 3; ++k) xyz[k] = positions[3 * static_cast<std::size_t>(pos - 1) + k];
            if (highest) xyz = TopLevelCoordinates(xyz);
        }
        const std::vector<float> weibull = [&] {
            std::vector<float> w = GetReals(f.wbu, record, 3);
            w.resize(3, 0.0f);
            return w;
        }();
        const Sea sea = wss ? WorstSea(GetInt(f.ssm, record), !wide) : Sea{};
        const std::string wnlText = set.weldNormalLines ? SectorAngleText(f.wnlAng, GetInt(f.memWnl, member)) : "";
        if (wide) {
            std::int32_t seq = 0;
            auto text = [&](std::string_view t) { support::PTPUTT(table, 1, ++seq, t, st); };
            auto real = [&](float v) { support::PTPUTR(table, 1, ++seq, v, st); };
            text(LeftJustified(memberName, 8));
            if (wss) {
                text(sea.number.substr(0, 5));
                text(sea.angle);
                text(sea.height);
                text(sea.period);
                real(ssu);
                real(life);
                real(cycles);
                text(sea.statistics);
                text(sea.spectrum);
                text(sea.spreading);
            } else {
                text(statusText);
                real(usage);
                real(life);
                real(cycles);
            }
            text(shortType);
            text(position.substr(0, 7));
            text(pointName);
            if (corner) text(cornerNode);
            text(side);
            text(thicknessText);
            text(curve);
            for (double v : xyz) real(static_cast<float>(v));
            for (const std::string& t : scfText) text(t);
            if (fatigue::TheRunState().WeibullOption == 1)
                for (float w : weibull) real(w);
            text(correctionText.substr(0, 7));
            if (set.weldNormalLines) text(wnlText);
            support::PTWREC(table, st);
            if (support::PTSTOP()) {
                stopped = true;
                break;
            }
            continue;
        }
        // Row buffers of the optional columns.
        std::array<float, kResultSlots> reals{};
        std::array<std::string, kResultSlots> texts;
        for (std::size_t k = 0; k < kResultSlots; ++k) {
            reals[k] = static_cast<float>(k + 1);
            texts[k] = std::string(kCell, ' ');
        }
        auto cellReal = [&](std::int32_t k, float v) { reals[static_cast<std::size_t>(k - 1)] = v; };
        auto cellText = [&](std::int32_t k, std::string_view t) {
            texts[static_cast<std::size_t>(k - 1)] = support::PadBlank(t, kCell);
        };
        const bool weibullOn = fatigue::TheRunState().WeibullOption == 1;
        const std::string curveText = [&] {
            std::string t(support::TrimBlank(curve));
            if (portrait && t.size() >= 12 && t[7] != '_') t = t.substr(0, 11);
            return " " + t;
        }();
        cellReal(1, life);
        cellReal(2, cycles);
        if (landscape && !wss) {
            cellReal(3, static_cast<float>(xyz[0]));
            cellReal(4, static_cast<float>(xyz[1]));
            cellReal(5, static_cast<float>(xyz[2]));
            const std::int32_t b = weibullOn ? 6 : 5;
            if (weibullOn) cellReal(6, weibull[2]);
            cellText(b + 1, correctionText);
            cellText(b + 2, scfText[0]);
            cellText(b + 3, scfText[1]);
            cellText(b + 4, scfText[2]);
            if (weibullOn) {
                cellReal(11, weibull[0]);
                cellReal(12, weibull[1]);
            }
        } else if (landscape) {
            cellText(3, sea.statistics);
            cellText(4, sea.spectrum);
            cellText(5, sea.spreading);
            if (weibullOn) cellReal(6, weibull[2]);
            cellReal(7, static_cast<float>(xyz[0]));
            cellReal(8, static_cast<float>(xyz[1]));
            cellReal(9, static_cast<float>(xyz[2]));
            cellText(10, scfText[0]);
            cellText(11, scfText[1]);
            cellText(12, scfText[2]);
            cellText(13, correctionText);
            if (weibullOn) {
                cellReal(18, weibull[0]);
                cellReal(19, weibull[1]);
            }
        } else {
            cellText(3, curveText);
            cellReal(4, static_cast<float>(xyz[0]));
            cellReal(5, static_cast<float>(xyz[1]));
            cellReal(6, static_cast<float>(xyz[2]));
            cellText(7, scfText[0]);
            cellText(8, scfText[1]);
            cellText(9, scfText[2]);
            cellText(10, correctionText);
            const std::int32_t w = wss ? 14 : 11;
            if (wss) {
                cellText(11, sea.statistics);
                cellText(12, sea.spectrum);
                cellText(13, sea.spreading);
            }
            if (weibullOn)
                for (std::int32_t k = 0; k < 3; ++k) cellReal(w + k, weibull[static_cast<std::size_t>(k)]);
        }
        // Direct puts of the fixed block.
        auto put = [&](std::int32_t line, std::int32_t seq, std::string_view t) {
            if (line <= set.lines) support::PTPUTT(table, line, seq, t, st);
        };
        put(1, 1, LeftJustified(memberName, 8));
        if (landscape) {
            if (wss) {
                put(1, 2, sea.number.substr(0, 4));
                put(1, 3, sea.height);
                support::PTPUTR(table, 1, 4, ssu, st);
                put(1, 5, position);
                put(1, 6, pointName);
                put(1, 7, support::PadBlank(curve, 16));
                if (full) {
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
                put(1, 6, support::PadBlank(curve, 16));
                if (full) {
                    if (corner) put(2, 4, cornerNode);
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
            if (full) {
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
        for (std::int32_t k = 1; k <= set.columnCount && k <= kResultSlots; ++k) {
            const auto& place = set.places[static_cast<std::size_t>(k - 1)];
            if (place[0] == 0 || place[0] > set.lines) continue;
            if (set.types[static_cast<std::size_t>(k - 1)] == 'C')
                support::PTPUTT(table, place[0], place[1], texts[static_cast<std::size_t>(k - 1)], st);
            else
                support::PTPUTR(table, place[0], place[1], reals[static_cast<std::size_t>(k - 1)], st);
        }
        support::PTLINE(table, 1, 1, st);
        if (support::PTSTOP()) {
            stopped = true;
            break;
        }
        support::PTWREC(table, st);
        if (support::PTSTOP()) {
            stopped = true;
            break;
        }
    }
    if (stopped) return;
    if (printed > 0) {
        auto number = [](std::int32_t n) {
            std::string t(6, ' ');
            int used = 0;
            support::TXFMTI(n, "Left", t, 6, used);
            return t;
        };
        Text(table, "Number of elements printed : " + number(printed), st);
        Text(table, "Number of elements failed  : " + number(failed), st);
        // As wide as the table line of the page: the page width in Landscape and Portrait.
        const std::int32_t width = portrait ? 79 : (wide ? std::clamp(set.separatorWidth, 1, 1024) : 131);
        support::PTTEXT(table, std::string(static_cast<std::size_t>(width), '*'), st);
    } else {
        support::PTLINE(table, 1, 1, st);
        Text(table, "No elements have usage factor within defined range for print-out", st);
    }
}

}  // namespace kalbro::application
