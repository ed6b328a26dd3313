#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "application/prints/print_records.h"
#include "application/prints/result_prints.h"
#include "application/prints/result_row_texts.h"
#include "application/shell/coordinate_transforms.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "fatigue/geometry/element_lookup.h"
#include "fatigue/results/run_environment.h"
#include "fatigue/results/run_state.h"
#include "support/element_types.h"
#include "support/message_buffer.h"
#include "support/message_issue.h"
#include "support/table_printer.h"
#include "support/text_handling.h"

namespace kalbro::application {

namespace {

using namespace prints;
namespace db = kalbro::database;

constexpr std::size_t kCell = 17;
constexpr std::array<const char*, 3> kLabels = {"HotS", "t1/2", "t3/2"};

struct HotFields {
    FieldRef run, fcp, mem, pos, key, rea, wbu, scf, cyc, ssu, ssc, ssm, ssi, thc, snc, hot, htp;
    FieldRef hotNme, hotTxt, hotRef, hotWnl, wnlAng, memNam, memTyp;
    std::array<FieldRef, 3> element, coordinates, surface, node;
};

const HotFields& Fields() {
    static HotFields f;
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
        f.ssu = Field("USE.SSU");
        f.ssc = Field("USE.SSC");
        f.ssm = Field("USE.SSM");
        f.ssi = Field("USE.SSI");
        f.thc = Field("USE.THC");
        f.snc = Field("USE.SNC");
        f.hot = Field("USE.HOT");
        f.htp = Field("USE.HTP");
        f.hotNme = Field("HOT.NME");
        f.hotTxt = Field("HOT.TXT");
        f.hotRef = Field("HOT.REF");
        f.hotWnl = Field("HOT.WNL");
        f.wnlAng = Field("WNL.ANG");
        f.memNam = Field("MEM.NAM");
        f.memTyp = Field("MEM.TYP");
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

void Text(std::int32_t table, std::string_view line, std::int32_t& st) {
    support::PTTEXT(table, support::PadBlank(line, 79), st);
}

void TextAndMessage(std::int32_t table, std::string_view line, std::int32_t& st) {
    Text(table, line, st);
    support::MSGPUT(" ");
    if (!support::TrimBlank(line).empty()) support::MSGADD(1, support::TrimBlankRight(line));
    support::MSGUSE(0);
}

std::string Integer(std::int32_t n, std::int32_t width) {
    std::string t(static_cast<std::size_t>(width), ' ');
    int used = 0;
    support::TXFMTI(n, "Left", t, width, used);
    return t;
}

}  // namespace

void Kbprht(std::int32_t table, const ResultPrintRequest& request, const ColumnSet& set, std::int32_t& status) {
    status = 0;
    const HotFields& f = Fields();
    const std::int32_t orientation = IntegerSetting("PRINT ORIENT");
    const bool portrait = orientation == 2, wide = orientation == 3;
    const bool full = support::SameText(request.format, "FULL");
    const std::string priority = support::PadBlank(request.priority, 3).substr(0, 3);
    const bool wss = priority == "WSS";
    std::int32_t st = 0;
    if (RecordCount(f.run) == 0) {
        support::PTLINE(table, 1, 1, st);
        Text(table, "The USE table contains no records", st);
        return;
    }
    if (RecordCount(f.hotNme) == 0) {
        support::PTLINE(table, 1, 1, st);
        TextAndMessage(table, "The HOTSPOT table contains no records", st);
        return;
    }
    std::vector<std::int32_t> order;
    if (priority == "FEL") {
        db::DSSORT(f.key.table, f.key.field, db::JNONE, db::JSTOFF);
        order = CreationOrder(f.run.table);
    } else {
        order = HighestKeyFirst(wss ? f.ssi : f.key);
    }
    const std::int32_t current = fatigue::TheRunState().RunRecordAddress;
    const std::vector<std::int32_t> hotList = CreationOrder(f.hotNme.table);
    const std::unordered_set<std::int32_t> hots(hotList.begin(), hotList.end());
    auto hotspotExists = [&](std::int32_t address) { return hots.contains(address); };
    // The hotspots in print order, each with the USE record that placed it.
    std::vector<std::pair<std::int32_t, std::int32_t>> kept;
    std::unordered_set<std::int32_t> keptCodes;
    for (const std::int32_t record : order) {
        if (GetInt(f.run, record) != current) continue;
        if (!support::SameText(support::TrimBlank(GetText(f.fcp, record, 15)), "HOTSPOTS")) continue;
        const std::int32_t hot = GetInt(f.hot, record);
        if (hot == -1 || !hotspotExists(hot)) continue;
        const std::int32_t htp = GetInt(f.htp, record);
        if (htp / 10000 < 1 || htp / 10000 > 3) {
            support::MSGPUT("Hotspot result of element");
            support::MSGADD(1, support::TrimBlank(GetText(f.mem, record, 8)));
            support::MSGADD(1, "names no hotspot point: the row is not printed.");
            support::MSGUSE(1);
            continue;
        }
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
    const std::string limitText(support::TrimBlank(Formatted(request.failLevel, "Left", "Pretty", 6, 3)));
    const std::string lifeText(support::TrimBlank(Formatted(request.designLife, "Left", "Pretty", 6, 3)));
    Text(table, " ", st);
    for (const auto& [code, record] : kept) {
        const std::int32_t hot = GetInt(f.hot, record);
        Text(table, "Hotspot name                 : " + GetText(f.hotNme, hot, 15), st);
        Text(table,
             ("Description of hotspot       : " + GetText(f.hotTxt, hot, 72).substr(0, portrait ? 48 : 72))
                 .substr(0, 79),
             st);
        Text(table,
             support::SameText(support::TrimBlank(GetText(f.hotRef, hot, 72)), "HIGHEST-SUPERELEMENT")
                 ? "Coordinate reference system  : Highest superelement"
                 : "Coordinate reference system  : Current superelement",
             st);
    }
    Text(table, " ", st);
    Text(table, "Status on failure            : *FAIL* when UsageFactor > " + limitText, st);
    Text(table, "Design fatigue life          : " + lifeText + " years", st);
    const fatigue::RunEnvironment& env = fatigue::TheRunEnvironment();
    bool same = true;
    for (const std::string& s : env.statistics)
        if (!support::SameText(s, env.statistics.front())) same = false;
    if (same) {
        Text(
            table,
            "Fatigue calculation based on : " + support::PadBlank(request.method, 17) + "of maximum principal stresses",
            st);
        if (support::SameText(support::TrimBlank(request.method), "Spectral moments")) {
            bool first = true;
            for (std::size_t i = 0; i < 5 && i < request.spectra.size(); ++i) {
                if (support::TrimBlank(request.spectra[i]).empty()) continue;
                Text(table, (first ? "Wave spectrum                : " : std::string(31, ' ')) + request.spectra[i],
                     st);
                first = false;
            }
        }
    }
    Text(table, " ", st);
    std::int32_t option = 1;
    support::PTHEAD(table, option, st);
    const std::string defaultCurve = TextSetting("DEFAULT SN CURVE", 16);
    std::array<float, 24> shellScf{};
    {
        std::int32_t count = 24, sst = 0;
        db::DAGERA("SHELL SCF", 24, 1, count, shellScf, sst);
    }
    const bool weibullOn = fatigue::TheRunState().WeibullOption == 1;
    std::int32_t printed = 0, failedHotspots = 0, failedPoints = 0;
    bool firstHotspot = true;
    // The first record of the run in the priority order of each hotspot-point code, found in one
    // pass for all hotspots.
    std::unordered_map<std::int32_t, std::int32_t> firstOfCode;
    for (const std::int32_t record : order)
        if (GetInt(f.run, record) == current) firstOfCode.try_emplace(GetInt(f.htp, record), record);
    // The element records of the results file, read once for the thickness of every row.
    fatigue::ElementNumberIndex elementIndex;
    for (const auto& [code, placed] : kept) {
        // The record of each point of the hotspot, in the priority order.
        std::array<std::int32_t, 3> points{-1, -1, -1};
        const std::int32_t number = code % 10000;
        for (std::int32_t k = 1; k <= 3; ++k) {
            const auto found = firstOfCode.find(10000 * k + number);
            if (found != firstOfCode.end()) points[static_cast<std::size_t>(k - 1)] = found->second;
        }
        if (request.sortTarget != 2) points[0] = placed;
        if (points[0] <= 0) continue;
        std::array<float, 3> usage{};
        for (std::size_t k = 0; k < 3; ++k) usage[k] = points[k] > 0 ? GetReal(wss ? f.ssu : f.rea, points[k]) : 0.0f;
        // The range test: the hotspot point, or any of the three with sort target 2.
        bool inRange = InPrintRange(request.range, request.limits, usage[0]);
        if (request.sortTarget == 2)
            for (std::size_t k = 1; k < 3; ++k)
                inRange = inRange || (points[k] > 0 && InPrintRange(request.range, request.limits, usage[k]));
        if (!inRange) continue;
        if (!firstHotspot) Text(table, " ", st);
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
            const double distance =
                std::sqrt((x[0] - hotPoint[0]) * (x[0] - hotPoint[0]) + (x[1] - hotPoint[1]) * (x[1] - hotPoint[1]) +
                          (x[2] - hotPoint[2]) * (x[2] - hotPoint[2]));
            if (highest) x = TopLevelCoordinates(x);
            const std::string memberName = GetText(f.mem, record, 8);
            const std::int32_t member = FindKey(f.memNam, memberName);
            const std::int32_t type = GetInt(f.memTyp, member);
            std::int32_t family = 0, fst = 0;
            support::ELTKND(type, family, fst);
            const bool shell = family == 2;
            const float u = usage[k];
            if (p == 1) ++printed;
            std::string statusText = " PASS   ";
            if (u > request.failLevel) {
                statusText = "*FAIL   ";
                if (p == 1)
                    ++failedHotspots;
                else
                    ++failedPoints;
            }
            const float life = FatigueLifeOf(request.designLife, u);
            const float cycles = GetReal(wss ? f.ssc : f.cyc, record);
            const std::string curve = f.snc.Known() ? GetText(f.snc, record, 16) : defaultCurve;
            std::vector<float> scf = GetReals(f.scf, record, 3);
            scf.resize(3, 0.0f);
            if (scf[0] <= 0.0f && scf[1] <= 0.0f && scf[2] <= 0.0f) scf = {shellScf[6], shellScf[12], shellScf[18]};
            std::array<std::string, 3> scfText;
            for (std::size_t i = 0; i < 3; ++i) {
                const std::string t = Significant(FittingFixed(scf[i], "(F9.5)", 9, 8), 9);
                scfText[i] = wide ? t.substr(0, 8) : (" " + t).substr(0, 9);
            }
            const std::int32_t pos = GetInt(f.pos, record);
            const std::vector<float> thc = GetReals(f.thc, record, 10);
            const float correction =
                pos >= 1 && static_cast<std::size_t>(pos) <= thc.size() ? thc[static_cast<std::size_t>(pos - 1)] : 1.0f;
            std::string correctionText(support::TrimBlank(Formatted(correction, "Left", "(F9.4)", 11)));
            if (correction < 1.0f) correctionText = WithoutLeadingZero(correctionText);
            correctionText = (" " + correctionText).substr(0, 7);
            std::string thicknessText;
            if (shell) {
                std::array<float, 10> thicknesses{};
                float average = 0.0f;
                std::int32_t tst = 0, elementNumber = 0;
                for (char ch : support::TrimBlank(memberName))
                    elementNumber = ch >= '0' && ch <= '9' ? elementNumber * 10 + (ch - '0') : elementNumber;
                fatigue::KBELTH2(elementIndex, elementNumber, thicknesses, average, tst);
                if (tst == 0) {
                    thicknessText = Significant(Formatted(average, "Left", "(F11.5)", 11), 11);
                    thicknessText =
                        portrait ? (" " + thicknessText).substr(0, 9) : thicknessText.substr(0, wide ? 8 : 9);
                }
            }
            const std::int32_t surface = GetInt(f.surface[k], hot);
            std::string surfaceText;
            if (shell)
                surfaceText = surface == 1 ? "-zSide" : (surface == 2 ? "+zSide" : "");
            else if (surface > 0)
                surfaceText = std::string(support::TrimBlank(Integer(surface, 8)));
            const std::int32_t nodeNumber = GetInt(f.node[k], hot);
            const std::string nodeText = nodeNumber > 0 ? Integer(nodeNumber, 8) : std::string(8, ' ');
            const std::string reference = highest ? "TopLevSup" : "CurrSupEl";
            std::vector<float> weibull = GetReals(f.wbu, record, 3);
            weibull.resize(3, 0.0f);
            const Sea sea = wss ? WorstSea(GetInt(f.ssm, record), !wide) : Sea{};
            const std::string hotName = GetText(f.hotNme, hot, 15);
            const std::string elementName = GetText(f.element[k], hot, 15);
            const std::string shortType = ElementTypeShortName(type);
            if (wide) {
                std::int32_t seq = 0;
                auto text = [&](std::string_view t) { support::PTPUTT(table, 1, ++seq, t, st); };
                auto real = [&](float v) { support::PTPUTR(table, 1, ++seq, v, st); };
                text(hotName);
                text(kLabels[k]);
                if (wss) {
                    text(sea.number);
                    text(sea.angle);
                    text(sea.height);
                    text(sea.period);
                    real(u);
                    real(life);
                    real(cycles);
                    text(sea.statistics);
                    text(sea.spectrum);
                    text(sea.spreading);
                } else {
                    text(statusText);
                    real(GetReal(f.rea, record));
                    real(life);
                    real(cycles);
                }
                text(elementName);
                text(nodeText);
                text(surfaceText);
                text(shortType);
                text(thicknessText);
                text(curve);
                for (double v : x) real(static_cast<float>(v));
                real(static_cast<float>(distance));
                text(reference);
                for (const std::string& t : scfText) text(t);
                text(correctionText);
                if (weibullOn)
                    for (float w : weibull) real(w);
                if (set.weldNormalLines) text(wnlText);
                support::PTWREC(table, st);
                if (support::PTSTOP()) return;
                continue;
            }
            std::array<float, kResultSlots> reals{};
            std::array<std::string, kResultSlots> texts;
            for (std::size_t i = 0; i < kResultSlots; ++i) {
                reals[i] = static_cast<float>(i + 1);
                texts[i] = std::string(kCell, ' ');
            }
            auto cellReal = [&](std::int32_t i, float v) { reals[static_cast<std::size_t>(i - 1)] = v; };
            auto cellText = [&](std::int32_t i, std::string_view t) {
                texts[static_cast<std::size_t>(i - 1)] = support::PadBlank(t, kCell);
            };
            const std::string curveText = " " + support::PadBlank(curve, 16);
            if (portrait) {
                cellReal(1, life);
                cellReal(2, cycles);
                cellText(3, curveText);
                cellReal(4, static_cast<float>(x[0]));
                cellReal(5, static_cast<float>(x[1]));
                cellReal(6, static_cast<float>(x[2]));
                cellText(7, scfText[0]);
                cellText(8, scfText[1]);
                cellText(9, scfText[2]);
                cellText(10, thicknessText);
                cellText(11, " " + reference);
                cellReal(12, static_cast<float>(distance));
                cellText(13, correctionText);
                std::int32_t w = 14;
                if (wss) {
                    cellText(14, sea.statistics);
                    cellText(15, sea.spectrum);
                    cellText(16, sea.spreading);
                    w = 17;
                }
                if (weibullOn)
                    for (std::int32_t i = 0; i < 3; ++i) cellReal(w + i, weibull[static_cast<std::size_t>(i)]);
            } else if (!wss) {
                cellText(1, curve);
                cellReal(2, life);
                cellReal(3, cycles);
                cellReal(4, static_cast<float>(x[0]));
                cellReal(5, static_cast<float>(x[1]));
                cellReal(6, static_cast<float>(x[2]));
                cellReal(7, static_cast<float>(distance));
                cellText(8, thicknessText);
                cellText(9, scfText[0]);
                cellText(10, scfText[1]);
                cellText(11, scfText[2]);
                cellText(12, correctionText);
                if (weibullOn) {
                    cellReal(13, weibull[0]);
                    cellReal(14, weibull[1]);
                    cellReal(15, weibull[2]);
                }
            } else {
                cellText(1, curve);
                cellReal(2, life);
                cellReal(3, cycles);
                cellText(4, sea.statistics);
                cellText(5, sea.spectrum);
                cellText(6, sea.spreading);
                cellReal(7, static_cast<float>(distance));
                cellText(8, thicknessText);
                cellReal(9, static_cast<float>(x[0]));
                cellReal(10, static_cast<float>(x[1]));
                cellReal(11, static_cast<float>(x[2]));
                cellText(12, scfText[0]);
                cellText(13, scfText[1]);
                cellText(14, scfText[2]);
                cellText(15, correctionText);
                if (weibullOn) {
                    cellReal(19, weibull[0]);
                    cellReal(20, weibull[1]);
                    cellReal(21, weibull[2]);
                }
            }
            auto put = [&](std::int32_t line, std::int32_t seq, std::string_view t) {
                if (line <= set.lines) support::PTPUTT(table, line, seq, t, st);
            };
            put(1, 1, hotName);
            put(1, 2, kLabels[k]);
            if (wss) {
                put(1, 3, sea.number.substr(0, 4));
                if (!portrait) {
                    put(1, 4, sea.height);
                    support::PTPUTR(table, 1, 5, u, st);
                    put(1, 6, elementName);
                } else {
                    support::PTPUTR(table, 1, 4, u, st);
                    put(1, 5, elementName);
                }
            } else {
                put(1, 3, statusText);
                support::PTPUTR(table, 1, 4, GetReal(f.rea, record), st);
                put(1, 5, elementName);
            }
            if (full) {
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
            for (std::int32_t i = 1; i <= set.columnCount && i <= kResultSlots; ++i) {
                const auto& place = set.places[static_cast<std::size_t>(i - 1)];
                if (place[0] == 0 || place[0] > set.lines) continue;
                if (set.types[static_cast<std::size_t>(i - 1)] == 'C')
                    support::PTPUTT(table, place[0], place[1], texts[static_cast<std::size_t>(i - 1)], st);
                else
                    support::PTPUTR(table, place[0], place[1], reals[static_cast<std::size_t>(i - 1)], st);
            }
            support::PTLINE(table, 1, 1, st);
            if (support::PTSTOP()) return;
            support::PTWREC(table, st);
            if (support::PTSTOP()) return;
        }
    }
    if (printed == 0) {
        support::PTLINE(table, 1, 1, st);
        Text(table, "No hotspots have usage factor within defined range for print-out", st);
        return;
    }
    auto count = [&](std::string_view label, std::int32_t n) {
        Text(table, support::PadBlank(label, 39) + Integer(n, 6), st);
    };
    count("Number of hotspots printed           : ", printed);
    count("Number of hotspots failed            : ", failedHotspots);
    count("Number of interpolation points failed: ", failedPoints);
    const std::int32_t width = portrait ? 79 : (wide ? std::clamp(set.separatorWidth, 1, 1024) : 131);
    support::PTTEXT(table, std::string(static_cast<std::size_t>(width), '*'), st);
}

}  // namespace kalbro::application
