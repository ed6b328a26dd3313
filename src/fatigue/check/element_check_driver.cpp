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
#include "fatigue/check/check_driver_skeleton.h"
#include "fatigue/check/run_coverage.h"
#include "fatigue/check/element_check.h"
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
constexpr float kEqualDamage = 1.0e-7f;

ElementDriverServices& Installed() {
    static ElementDriverServices services = DefaultElementDriverServices();
    return services;
}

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
    const std::string kind = DriverSetting("FATIGUE CHECK POINTS", 15);
    const std::string method = DriverSetting("FATIGUE CHECK", 20);
    const std::string side = DriverSetting("FATIGUE CHECK SIDE", 8);
    const std::string runName = DriverSetting("RUN NAME", 8);
    float life = 0.0f;
    database::DAGERC("FATIGUE LIFE", life);
    std::int32_t timeOption = 0, selected = 0;
    database::DAGEIC("FATIGUE TIME OPTION", timeOption);
    database::DAGEIC("ELEMENTS SO FAR", selected);
    std::int32_t st = 0;
    database::SETDIR(2, st);
    const bool timeHistory = std::string_view(method).starts_with("TIME HISTORY");

    // 3. No key sorting of the usage factors while the records are written.
    GCSORT("MEMBER", "OFF");

    std::vector<std::int32_t> members;
    std::int32_t total = 0, m = 0;
    std::int32_t printDestination = 1;
    const std::string dumpName =
        support::PadBlank(std::string(support::TrimBlank(DriverSetting("DMP FIL PRFX", 8))) +
                              std::string(support::TrimBlank(DriverSetting("DMP FIL NAME", 8))),
                          16);

    // The element being checked.
    std::int32_t record = 0, points = 0, type = 0, family = 0, layout = 2, elementPoints = 0, positions = 0;
    std::string memberName;
    ElementUsage usage;
    std::array<std::int32_t, 8> list{};
    std::int32_t previousSize = -1;
    ObjectElementData data;
    std::array<std::int32_t, kMaxPoints> elements{};
    std::array<std::int32_t, kMaxPoints> pointNumbers{};
    std::vector<float> positionDamages, positionCycles;

    CheckDriverSteps steps;
    steps.runName = runName;
    steps.capacity = sv.capacity;

    steps.setUp = [&](std::int32_t& ss) {
        // 4. A time-history run: its damage results file and dump files.
        if (timeHistory) {
            if (sv.timeHistory == nullptr)
                return DriverFail("The time-history check of elements is not available in this version", ss);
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
        if (sv.allocate == nullptr || sv.usageRecord == nullptr)
            return DriverFail("The element check has no work arrays or usage-factor records", ss);
        sv.allocate(1, switches.exceedanceLevels, ss);
        if (ss != 0) return;

        // 6. VTF output during the run.
        switches.elementVtf = false;
        if (switches.vtfRequested && !switches.vtfPrintInProgress && !run.SaveResultsFlag &&
            !std::string_view(kind).starts_with("HOTSPOTS") && sv.vtfFile != nullptr) {
            switches.elementVtf = true;
            sv.vtfFile(1, ss);
            if (ss != 0) return;
        }

        // 7. The member list.
        if (sv.members != nullptr) sv.members(run.RunRecordAddress, members);
        total = static_cast<std::int32_t>(members.size());

        // 8. The heading of the damage dump.
        if (timeHistory && switches.damageDump && sv.dumpLine != nullptr) {
            sv.dumpLine(1, "");
            sv.dumpLine(1, "Overall Worst Damage:");
            sv.dumpLine(1, std::string(21, '-'));
            sv.dumpLine(1, "Elements     Hotspot    Damage          Cycles      SN-curve");
        }
    };

    // 20. Progress.
    auto progress = [&] {
        ++done;
        if (std::string_view(run.CheckKind).starts_with("ELEMENT") && selected >= 10 && sv.progress != nullptr)
            sv.progress(1, done, total);
    };
    steps.done = progress;

    steps.next = [&](ObjectStep& step) {
        if (m >= total) return false;
        record = members[static_cast<std::size_t>(m++)];
        // 9. A non-positive address is passed over (and counts as done).
        if (record <= 0) {
            step = ObjectStep::Passed;
            return true;
        }
        // 10. The element.
        usage = ElementUsage{};
        usage.kind = kind;
        usage.runRecord = run.RunRecordAddress;
        std::array<char, 8> name{};
        name.fill(' ');
        if (sv.memberName != nullptr) sv.memberName(record, name);
        memberName.assign(name.data(), name.size());
        usage.memberName = memberName;
        run.ObjectRecord = record;
        run.HotspotName = support::PadBlank(support::TrimBlank(memberName), 15);
        std::int32_t numberStatus = 0;
        run.ObjectNumber = support::TXREAI(support::TrimBlank(memberName), numberStatus);
        if (numberStatus != 0) run.ObjectNumber = 0;
        points = 0;
        type = 0;
        elements.fill(0);
        if (sv.memberConnectivity != nullptr) sv.memberConnectivity(record, points, type, elements);
        points = std::clamp(points, 0, kMaxPoints);
        shared.PointCount = points;
        switches.internalElement = points > 0 ? elements[0] : 1;
        std::int32_t fs = 0;
        support::ELTKND(type, family, fs);
        usage.family = family;
        layout = 2;
        elementPoints = 0;
        positions = 0;
        list.fill(0);
        KBCPLY(kind, type, layout, side, elementPoints, positions, list);
        positions = std::clamp(positions, 0, 8);
        elementPoints = std::clamp(elementPoints, 0, kMaxPoints);
        usage.layout = layout;
        run.CheckPointCount = positions;
        // 11. The room of the result directories is checked next.
        step = ObjectStep::Checked;
        return true;
    };

    steps.check = [&] {
        // 12. Work arrays for the positions and the environment.
        const std::int32_t size = positions * std::max(1, env.dimensions[kEnvSeaStates]) *
                                  std::max(1, env.dimensions[kEnvDirections]) *
                                  std::max(1, env.dimensions[kEnvFrequencies]);
        std::int32_t ws = 0;
        if (size != previousSize) {
            sv.allocate(2, 0, ws);
            if (ws == 0) sv.allocate(4, 0, ws);
            if (ws != 0) return ObjectStep::Failed;
            previousSize = size;
        }
        sv.allocate(5, std::max(1, run.LongTermComponentCount), ws);
        if (ws != 0) return ObjectStep::Failed;

        // 13. - 16. Material, SN curves, K-factors and thickness correction.
        std::int32_t ds = 0;
        GatherObjectElementData(sv, record, run.HotspotName, points, family, {elementPoints, false, memberName}, data,
                                ds);
        if (ds != 0 || !KFactorsInRange(memberName, data.kFactors)) return ObjectStep::Failed;
        usage.curve = data.curve;
        usage.kFactors = data.kFactors;
        std::copy(data.factors.begin(), data.factors.end(), usage.thicknessFactors.begin());
        const std::string& curve = data.curve;
        const std::span<const float, 3> kSpan(data.kFactors);
        const std::span<const float> factors(data.factors);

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
        if (!timeHistory) {
            if (sv.stochastic == nullptr) {
                DriverFail("The element check has no stochastic check loop", ls);
                return ObjectStep::Failed;
            }
            sv.stochastic(type, curve, data.parameters, factors, kSpan, layout, pointNumbers, 0, usage.worst, ls);
        } else {
            positionDamages.assign(static_cast<std::size_t>(std::max(positions, 1)), 0.0f);
            positionCycles.assign(positionDamages.size(), 0.0f);
            TimeHistoryElement th{
                dumpName, memberName, printDestination, record, points, positions,       kind,   kSpan,
                0,        timeOption, layoutPoints,     family, life,   data.parameters, factors};
            th.directions = env.dimensions[kEnvDirections];
            TimeHistoryWorst thWorst;
            sv.timeHistory(th, positionDamages, positionCycles, thWorst, ls);
            database::SETDIR(2, st);
            // Not checked: no record, the element counts as done.
            if (ls == 2) return ObjectStep::Passed;
            if (ls == 0 && switches.damageDump && sv.dumpLine != nullptr)
                sv.dumpLine(1, WorstDamageRow(memberName, thWorst.point, thWorst.damage, thWorst.cycles, curve));
        }
        if (ls != 0) return ObjectStep::Failed;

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
        GoverningResult g;
        run.ObjectRecord = record;
        if (!TakeGoverning(damages, cycles, weibull, positions, memberName, g)) return ObjectStep::Failed;
        CountCheckedPositions(damages, positions, timeHistory ? 0u : shared.SectorMissedPoints);
        const std::int32_t governing = g.position;
        if (g.found) {
            usage.damage = g.damage;
            usage.cycles = g.cycles;
            usage.point = list[static_cast<std::size_t>(governing - 1)];
            usage.weibull = g.weibull;
        }
        switches.worstPosition = governing;
        std::int32_t us = 0;
        sv.usageRecord(usage, us);
        if (us != 0) return ObjectStep::Failed;
        if (switches.elementVtf && sv.vtfElement != nullptr) {
            std::int32_t vs = 0;
            if (run.ElementCounter == 1) sv.allocate(8, 1, vs);
            if (vs == 0) sv.vtfElement(positions, layout, layoutPoints, life, factors, kSpan, vs);
            // The record is written: the element counts as checked, and the run fails after it.
            if (vs != 0) return ObjectStep::Failed;
        }
        return ObjectStep::Checked;
    };

    // 21. The superelement reference on the damage results file of a whole THToFile run.
    steps.loopEnd = [&](bool whole, std::int32_t&) {
        if (whole && timeHistory && switches.timeHistoryToFile && sv.thToFileClose != nullptr) {
            std::int32_t cs = 0;
            sv.thToFileClose(cs);
        }
    };

    // 22. The run summary.
    if (sv.runSummary != nullptr) steps.summary = [&](std::int32_t& ss) { sv.runSummary(run.RunRecordAddress, ss); };

    // 23. The end of the run's VTF output.
    if (switches.vtfRequested && !switches.vtfPrintInProgress && sv.vtfFile != nullptr)
        steps.vtfEnd = [&](std::int32_t& vs) { sv.vtfFile(run.SaveResultsFlag ? 0 : 3, vs); };
    steps.vtfDone = [&] {
        switches.vtfRequested = false;
        TheApplicationState().vtfSaved.defined = false;
        switches.elementVtf = false;
    };

    // 24. The dump of the run.
    if (sv.dumpSaved != nullptr) steps.dumpSaved = sv.dumpSaved;

    // 25. Every end of the run.
    steps.cleanUp = [&] {
        database::GSMEND();
        run.CheckPointCount = 0;
    };

    RunCheckDriver(steps, status);
}

}  // namespace kalbro::fatigue
