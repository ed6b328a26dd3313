// The element check driver: for every member of the run its data, the check loop of the method,
// the governing position and the usage-factor record; progress during the loop, the run summary
// after it.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "database/model_database.h"
#include "database/named_sets.h"
#include "database/settings_store.h"
#include "environment/definitions/time_history_file_options.h"
#include "fatigue/check/environment_precheck.h"
#include "fatigue/check/element_check.h"
#include "fatigue/check/progress_monitor.h"
#include "fatigue/geometry/check_point_layout.h"
#include "fatigue/geometry/geometry_services.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/record_lookup.h"
#include "fatigue/results/run_state.h"
#include "fatigue/results/work_arrays.h"
#include "fatigue/spectral/sn_segments.h"
#include "support/element_types.h"
#include "support/message_buffer.h"
#include "support/message_issue.h"
#include "support/session_signals.h"
#include "support/text_handling.h"

namespace kalbro::fatigue {

CheckLoopState& TheCheckLoopState() {
    static CheckLoopState state;
    return state;
}

ElementCheckSwitches& TheElementCheckSwitches() {
    static ElementCheckSwitches switches;
    return switches;
}

namespace {

constexpr std::int32_t kMaxPoints = 10;
constexpr std::int32_t kMaterialValues = 20;
constexpr float kEqualDamage = 1.0e-7f;

ElementDriverServices& Installed() {
    static ElementDriverServices services = DefaultElementDriverServices();
    return services;
}

std::string SettingText(std::string_view key, std::size_t length) {
    std::string text(length, ' ');
    database::DAGETC(key, text);
    return text;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

constexpr DumpColumn kWorstDamageColumns[] = {
    {"element", 1}, {"point", 16}, {"damage", 25}, {"cycles", 41}, {"curve", 53},
};
constexpr DumpColumn kElementLineColumns[] = {
    {"separator", 12},
    {"time", 28},
    {"separator", 40},
    {"points", 44},
};
constexpr std::int32_t kPointStep = 11;

void Place(std::string& line, std::int32_t column, std::string_view text) {
    const std::size_t at = static_cast<std::size_t>(column - 1);
    if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
    line.replace(at, text.size(), text);
}

std::int32_t Column(std::span<const DumpColumn> columns, std::string_view field, std::int32_t nth = 0) {
    for (const DumpColumn& c : columns)
        if (c.field == field && nth-- == 0) return c.column;
    return 1;
}

void Fail(std::string_view text, std::int32_t& status) {
    support::MSGPUT(text);
    support::MSGUSE(2);
    status = 1;
}

}  // namespace

const ElementDriverServices& TheElementDriverServices() { return Installed(); }
void SetElementDriverServices(const ElementDriverServices& services) { Installed() = services; }

std::int32_t GoverningPosition(std::span<const float> damages) {
    std::int32_t governing = 1;
    float largest = 0.0f;
    for (std::size_t i = 0; i < damages.size(); ++i) {
        if (damages[i] > largest) {
            largest = damages[i];
            governing = static_cast<std::int32_t>(i) + 1;
        }
    }
    // Every damage within a relative 1e-7 of the largest (all zero too): position 1.
    const bool allEqual =
        std::ranges::all_of(damages, [largest](float u) { return std::fabs(u - largest) <= kEqualDamage * largest; });
    return allEqual ? 1 : governing;
}

std::span<const DumpColumn> WorstDamageColumns() { return kWorstDamageColumns; }
std::span<const DumpColumn> ElementLineColumns() { return kElementLineColumns; }

std::string WorstDamageRow(std::string_view element, std::int32_t point, float damage, float cycles,
                           std::string_view curve) {
    const std::span<const DumpColumn> c = kWorstDamageColumns;
    std::string line;
    Place(line, Column(c, "element"), support::PadBlank(element, 8));
    Place(line, Column(c, "point"), std::to_string(point));
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%14.7E", static_cast<double>(damage));
    Place(line, Column(c, "damage"), text.data());
    std::snprintf(text.data(), text.size(), "%.3E", static_cast<double>(cycles));
    Place(line, Column(c, "cycles"), text.data());
    Place(line, Column(c, "curve"), support::TrimBlankRight(curve));
    return std::string(support::TrimBlankRight(line));
}

std::string ElementSeriesLine(std::string_view element, std::span<const std::int32_t> points, char separator) {
    const std::span<const DumpColumn> c = kElementLineColumns;
    const std::string sep(1, separator);
    std::string line(support::TrimBlankRight(element));
    line += sep;
    Place(line, Column(c, "separator", 0), sep);
    Place(line, Column(c, "time"), "T");
    Place(line, Column(c, "separator", 1), sep);
    const std::int32_t first = Column(c, "points");
    for (std::size_t k = 0; k < points.size(); ++k) {
        std::string field = support::PadBlank(std::to_string(points[k]), 3);
        if (k + 1 < points.size()) field += sep;
        Place(line, first + kPointStep * static_cast<std::int32_t>(k), field);
    }
    return std::string(support::TrimBlankRight(line));
}

void KBFATC(std::int32_t& status) {
    status = 0;
    const ElementDriverServices& sv = TheElementDriverServices();
    RunState& run = TheRunState();
    const RunEnvironment& env = TheRunEnvironment();
    CheckLoopState& shared = TheCheckLoopState();
    ElementCheckSwitches& switches = TheElementCheckSwitches();

    // 1. The counters and accumulators of the run; the dump that DEFINE FATIGUE-RESULTS-DUMP
    // asked for serves this run.
    run.ElementCounter = 0;
    switches.dumpRequested = run.DumpFlag;
    // The VTF file that DEFINE FATIGUE-RESULTS-VTF asked for is written by this run.
    switches.vtfRequested = TheApplicationState().vtfSaved.defined;
    std::int32_t done = 0;
    if (sv.usageStart != nullptr) sv.usageStart();

    // 2. Settings; the run works in directory 2.
    if (switches.exceedanceLevels == 0) database::DAGEIC("EXCEEDENCE LEVELS", switches.exceedanceLevels);
    const std::string kind = SettingText("FATIGUE CHECK POINTS", 15);
    const std::string method = SettingText("FATIGUE CHECK", 20);
    const std::string side = SettingText("FATIGUE CHECK SIDE", 8);
    std::string runName = SettingText("RUN NAME", 8);
    float life = 0.0f;
    database::DAGERC("FATIGUE LIFE", life);
    std::int32_t timeOption = 0, selected = 0;
    database::DAGEIC("FATIGUE TIME OPTION", timeOption);
    database::DAGEIC("ELEMENTS SO FAR", selected);
    std::int32_t st = 0;
    database::SETDIR(2, st);
    const bool timeHistory = StartsWith(method, "TIME HISTORY");

    // 3. No key sorting of the usage factors while the records are written.
    GCSORT("MEMBER", "OFF");

    bool stopped = false, whole = false;
    std::vector<std::int32_t> members;
    std::int32_t printDestination = 1;
    const std::string dumpName = support::PadBlank(std::string(support::TrimBlank(SettingText("DMP FIL PRFX", 8))) +
                                                       std::string(support::TrimBlank(SettingText("DMP FIL NAME", 8))),
                                                   16);

    auto finish = [&] {
        // 25. Every end of the run.
        database::GSMEND();
        run.CheckPointCount = 0;
    };

    // 4. A time-history run: its damage results file and dump files.
    if (timeHistory) {
        if (sv.timeHistory == nullptr) {
            Fail("The time-history check of elements is not available in this version", status);
            return finish();
        }
        database::DAGEIC("PRINT DESTIN", printDestination);
        if (printDestination == 0) printDestination = 1;
        // The damage results file: a failure is reported and the preparation goes on.
        switches.timeHistoryToFile = environment::THToFile();
        if (switches.timeHistoryToFile && sv.thToFileOpen != nullptr) {
            std::int32_t fs = 0;
            sv.thToFileOpen(fs);
        }
    }

    // 5. The check-point work arrays.
    database::SETDIR(2, st);
    if (sv.allocate == nullptr || sv.usageRecord == nullptr) {
        Fail("The element check has no work arrays or usage-factor records", status);
        return finish();
    }
    std::int32_t as = 0;
    sv.allocate(1, switches.exceedanceLevels, as);
    if (as != 0) {
        status = 1;
        return finish();
    }

    // 6. VTF output during the run.
    switches.elementVtf = false;
    if (switches.vtfRequested && !switches.vtfPrintInProgress && !run.SaveResultsFlag &&
        !StartsWith(kind, "HOTSPOTS") && sv.vtfFile != nullptr) {
        switches.elementVtf = true;
        std::int32_t vs = 0;
        sv.vtfFile(1, vs);
    }

    // 7. The member list.
    if (sv.members != nullptr) sv.members(run.RunRecordAddress, members);
    const std::int32_t total = static_cast<std::int32_t>(members.size());

    // 8. The heading of the damage dump.
    if (timeHistory && switches.damageDump && sv.dumpLine != nullptr) {
        sv.dumpLine(1, "");
        sv.dumpLine(1, "Overall Worst Damage:");
        sv.dumpLine(1, std::string(21, '-'));
        sv.dumpLine(1, "Elements     Hotspot    Damage          Cycles      SN-curve");
    }

    auto progress = [&] {
        ++done;
        if (StartsWith(run.CheckKind, "ELEMENT") && selected >= 10 && sv.progress != nullptr)
            sv.progress(1, done, total);
    };

    std::int32_t previousSize = -1;
    std::vector<float> material(static_cast<std::size_t>(kMaterialValues * kMaxPoints));
    std::vector<float> parameters(static_cast<std::size_t>(10 * kMaxPoints));
    std::vector<float> thickness(static_cast<std::size_t>(3 * kMaxPoints));
    std::vector<std::int32_t> thicknessFlags(static_cast<std::size_t>(kMaxPoints));
    std::array<std::int32_t, kMaxPoints> elements{};
    std::array<std::int32_t, kMaxPoints> pointNumbers{};
    std::vector<float> positionDamages, positionCycles;

    whole = true;
    for (std::int32_t m = 1; m <= total; ++m) {
        // A signal to the session stops the run here; the run is then taken back.
        if (support::SessionStopRequested()) {
            stopped = true;
            whole = false;
            break;
        }
        const std::int32_t record = members[static_cast<std::size_t>(m - 1)];
        // 9. A non-positive address is passed over (and counts as done).
        if (record <= 0) {
            progress();
            continue;
        }
        // 10. The element.
        ElementUsage usage;
        usage.kind = kind;
        usage.runRecord = run.RunRecordAddress;
        std::array<char, 8> name{};
        name.fill(' ');
        if (sv.memberName != nullptr) sv.memberName(record, name);
        const std::string memberName(name.data(), name.size());
        usage.memberName = memberName;
        run.ObjectRecord = record;
        run.HotspotName = support::PadBlank(support::TrimBlank(memberName), 15);
        std::int32_t numberStatus = 0;
        run.ObjectNumber = support::TXREAI(support::TrimBlank(memberName), numberStatus);
        if (numberStatus != 0) run.ObjectNumber = 0;
        std::int32_t points = 0, type = 0;
        elements.fill(0);
        if (sv.memberConnectivity != nullptr) sv.memberConnectivity(record, points, type, elements);
        points = std::clamp(points, 0, kMaxPoints);
        shared.PointCount = points;
        switches.internalElement = points > 0 ? elements[0] : 1;
        std::int32_t family = 0, fs = 0;
        support::ELTKND(type, family, fs);
        usage.family = family;
        std::int32_t layout = 2, elementPoints = 0, positions = 0;
        std::array<std::int32_t, 8> list{};
        KBCPLY(kind, type, layout, side, elementPoints, positions, list);
        positions = std::clamp(positions, 0, 8);
        elementPoints = std::clamp(elementPoints, 0, kMaxPoints);
        usage.layout = layout;
        run.CheckPointCount = positions;

        // 11. Room of the result directories.
        if (run.SaveResultsFlag && run.ElementCounter >= run.RunObjectCapacity && sv.capacity != nullptr) {
            std::int32_t cs = 0;
            sv.capacity(cs);
            if (cs > 0) {
                stopped = true;
                whole = false;
                break;
            }
        }

        // 12. Work arrays for the positions and the environment.
        const std::int32_t size = positions * std::max(1, env.dimensions[kEnvSeaStates]) *
                                  std::max(1, env.dimensions[kEnvDirections]) *
                                  std::max(1, env.dimensions[kEnvFrequencies]);
        std::int32_t ws = 0;
        if (size != previousSize) {
            sv.allocate(2, 0, ws);
            if (ws == 0) sv.allocate(4, 0, ws);
            if (ws != 0) {
                status = 1;
                break;
            }
            previousSize = size;
        }
        sv.allocate(5, std::max(1, run.LongTermComponentCount), ws);
        if (ws != 0) {
            status = 1;
            break;
        }

        // 13. Material and SN curves.
        std::int32_t ds = 0;
        std::ranges::fill(material, 0.0f);
        std::ranges::fill(parameters, 0.0f);
        std::ranges::fill(thickness, 0.0f);
        std::ranges::fill(thicknessFlags, 0);
        if (sv.material != nullptr) sv.material(record, run.HotspotName, points, material, ds);
        if (ds != 0) {
            status = 1;
            break;
        }
        std::string curve(16, ' ');
        if (sv.snCurves != nullptr)
            sv.snCurves(record, points, material, curve, parameters, thickness, thicknessFlags, ds);
        if (ds != 0) {
            status = 1;
            break;
        }
        usage.curve = curve;

        // 14. K-factors; none assigned: the default shell factors.
        std::array<float, 3> k{};
        if (sv.kFactors != nullptr) sv.kFactors(record, k);
        if (!std::ranges::all_of(k, [&](float f) {
                return StoredValueInRange("K-factor of element " + std::string(support::TrimBlank(memberName)), f,
                                          kStoredKFactorRange);
            })) {
            status = 1;
            break;
        }
        if (k[0] <= 0.0f && k[1] <= 0.0f && k[2] <= 0.0f) {
            std::array<float, 24> scf{};
            std::int32_t count = 0, ss = 0;
            database::DAGERA("SHELL SCF", 24, 1, count, scf, ss);
            k = {scf[6], scf[12], scf[18]};
        }
        switches.allKFactorsEqual = k[0] == k[1] && k[1] == k[2];
        usage.kFactors = k;

        // 15. The thick-plate curve under large K-factors.
        if (support::PadBlank(curve, 9).substr(0, 9) == "HWQ2010_T" &&
            std::ranges::any_of(k, [](float f) { return f > 10.0f; })) {
            for (std::int32_t p = 0; p < kMaxPoints; ++p) thickness[static_cast<std::size_t>(3 * p + 2)] = 0.3f;
        }

        // 16. Thickness correction.
        std::array<float, kMaxPoints> factors{};
        factors.fill(1.0f);
        if (family == 2) {
            std::array<float, 10> t{};
            std::int32_t ts = 0;
            if (sv.shellThickness != nullptr) sv.shellThickness(run.ObjectNumber, t, ts);
            const float unit = ApplicationUnitsState().third;
            float lengthFactor = 1.0f;
            database::DAGERC("UNIT LEN FACTOR", lengthFactor);
            bool failed = false;
            for (std::int32_t p = 0; p < elementPoints; ++p) {
                if (thicknessFlags[static_cast<std::size_t>(p)] == 0) continue;
                std::span<float, 3> data(thickness.data() + 3 * p, 3);
                for (int i = 0; i < 2; ++i) data[i] = unit > 1.0e-9f ? data[i] / unit : data[i] * lengthFactor;
                std::int32_t fs2 = 0;
                SNTHCF(data, t[static_cast<std::size_t>(p)], factors[static_cast<std::size_t>(p)], fs2);
                if (fs2 < 0) failed = true;
            }
            if (failed) {
                status = 1;
                break;
            }
        }
        std::copy(factors.begin(), factors.end(), usage.thicknessFactors.begin());

        // 17. The element heading of the time-series dump.
        const std::span<const std::int32_t> layoutPoints(list.data(), static_cast<std::size_t>(positions));
        if (timeHistory && switches.timeStressDump && sv.dumpLine != nullptr) {
            for (std::int32_t file = 2; file <= (printDestination == 3 ? 3 : 2); ++file) {
                const char sep = file == 3 ? ';' : ' ';
                const std::string s(1, sep);
                sv.dumpLine(file, "");
                sv.dumpLine(file, "Stress data values of current analysis:");
                sv.dumpLine(file, std::string(46, '-'));
                sv.dumpLine(file, "Element" + s + "    LC " + s + "          Time(s)" + s +
                                      "        Principal Stresses - Hotspots ");
                const std::string line = ElementSeriesLine(memberName, layoutPoints, sep);
                sv.dumpLine(file, line);
                sv.dumpLine(file, std::string(line.size(), '-'));
            }
        }

        // 18. The check of the method.
        ++run.ElementCounter;
        pointNumbers.fill(1);
        std::int32_t ls = 0;
        const std::span<const float, 3> kSpan(k);
        if (!timeHistory) {
            if (sv.stochastic == nullptr) {
                Fail("The element check has no stochastic check loop", status);
                break;
            }
            sv.stochastic(type, curve, parameters, factors, kSpan, layout, pointNumbers, 0, usage.worst, ls);
        } else {
            positionDamages.assign(static_cast<std::size_t>(std::max(positions, 1)), 0.0f);
            positionCycles.assign(positionDamages.size(), 0.0f);
            TimeHistoryElement th{dumpName, memberName, printDestination, record, points, positions,  kind,   kSpan,
                                  0,        timeOption, layoutPoints,     family, life,   parameters, factors};
            th.directions = env.dimensions[kEnvDirections];
            TimeHistoryWorst thWorst;
            sv.timeHistory(th, positionDamages, positionCycles, thWorst, ls);
            database::SETDIR(2, st);
            if (ls == 2) {
                // Not checked: no record, the element counts as done.
                progress();
                continue;
            }
            if (ls == 0 && switches.damageDump && sv.dumpLine != nullptr)
                sv.dumpLine(1, WorstDamageRow(memberName, thWorst.point, thWorst.damage, thWorst.cycles, curve));
        }
        if (ls != 0) {
            status = 1;
            break;
        }

        // 19. The governing position and the usage-factor record.
        ReportedPointNumbers(kind, side, type, list);
        std::span<const float> damages, cycles, weibull;
        if (timeHistory) {
            damages = positionDamages;
            cycles = positionCycles;
        } else {
            damages = RealWork(WorkArray::PointDamage);
            cycles = RealWork(WorkArray::PointCycles);
            weibull = RealWork(WorkArray::WeibullParams);
        }
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(positions), damages.size());
        const std::int32_t governing = GoverningPosition(damages.first(n));
        if (n > 0) {
            const std::size_t g = static_cast<std::size_t>(governing - 1);
            usage.damage = damages[g];
            usage.cycles = g < cycles.size() ? cycles[g] : 0.0f;
            usage.point = list[g];
            for (std::size_t i = 0; i < 3; ++i)
                usage.weibull[i] = 3 * g + i < weibull.size() ? weibull[3 * g + i] : 0.0f;
        }
        run.ObjectRecord = record;
        if (!std::isfinite(usage.damage) || !std::isfinite(usage.cycles)) {
            support::MSGPUT("Fatigue damage of element $$$$$$$$ position $$$ is not a finite number");
            support::MSGITX(memberName);
            support::MSGIIN(governing);
            support::MSGUSE(2);
            status = 1;
            break;
        }
        switches.worstPosition = governing;
        std::int32_t us = 0;
        sv.usageRecord(usage, us);
        if (us != 0) {
            status = 1;
            break;
        }
        if (switches.elementVtf && sv.vtfElement != nullptr) {
            std::int32_t vs = 0;
            if (run.ElementCounter == 1) sv.allocate(8, 1, vs);
            sv.vtfElement(positions, layout, layoutPoints, life, factors, kSpan, vs);
        }

        // 20. Progress.
        progress();
    }
    if (status != 0) return finish();

    // 21. The superelement reference on the damage results file of a whole THToFile run.
    if (whole && timeHistory && switches.timeHistoryToFile && sv.thToFileClose != nullptr) {
        std::int32_t cs = 0;
        sv.thToFileClose(cs);
    }

    // 22. The run summary.
    if (AnnounceRunSummary(stopped) && sv.runSummary != nullptr) {
        std::int32_t rs = 0;
        sv.runSummary(run.RunRecordAddress, rs);
    }

    // 23. The end of the run's VTF output.
    if (switches.vtfRequested && !switches.vtfPrintInProgress && sv.vtfFile != nullptr) {
        std::int32_t vs = 0;
        sv.vtfFile(run.SaveResultsFlag ? 0 : 3, vs);
    }
    switches.vtfRequested = false;
    TheApplicationState().vtfSaved.defined = false;
    switches.elementVtf = false;

    // 24. The dump of the run.
    if (switches.dumpRequested && !switches.dumpPrintInProgress) {
        if (!run.SaveResultsFlag) {
            support::MSGPUT(" ");
            support::MSGPUT("Dump print of fatigue results for run " + std::string(support::TrimBlank(runName)) +
                            " completed");
            support::MSGUSE(0);
        } else if (sv.dumpSaved != nullptr) {
            std::int32_t ds = 0;
            sv.dumpSaved(ds);
        }
    }
    switches.dumpRequested = false;
    run.DumpFlag = false;
    if (stopped) status = 2;
    finish();
}

}  // namespace kalbro::fatigue
