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
#include "environment/definitions/tables/time_history_file_options.h"
#include "fatigue/check/check_driver_skeleton.h"
#include "fatigue/check/run_coverage.h"
#include "fatigue/check/element_check.h"
#include "fatigue/geometry/elements/check_point_layout.h"
#include "fatigue/geometry/elements/geometry_services.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/record_lookup.h"
#include "fatigue/results/run_state.h"
#include "fatigue/results/work_arrays.h"
#include "fatigue/spectral/stress_blocks/sn_segments.h"
#include "support/messages/element_types.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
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

namespace {

// The state of one element run, shared by its steps.
struct ElementRun {
    ElementRun()
        : sv(TheElementDriverServices()),
          run(TheRunState()),
          env(TheRunEnvironment()),
          shared(TheCheckLoopState()),
          switches(TheElementCheckSwitches()) {}
    const ElementDriverServices& sv;
    RunState& run;
    const RunEnvironment& env;
    CheckLoopState& shared;
    ElementCheckSwitches& switches;
    std::int32_t done = 0;
    std::string kind, method, side, runName, dumpName;
    float life = 0.0f;
    std::int32_t timeOption = 0, selected = 0, st = 0;
    bool timeHistory = false;
    std::vector<std::int32_t> members;
    std::int32_t total = 0, m = 0;
    std::int32_t printDestination = 1;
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

    std::span<const std::int32_t> LayoutPoints() const {
        return std::span<const std::int32_t>(list.data(), static_cast<std::size_t>(positions));
    }
};

// The counters and accumulators of the run; the dump that DEFINE FATIGUE-RESULTS-DUMP asked for
// and the VTF file that DEFINE FATIGUE-RESULTS-VTF asked for serve this run. The settings; the
// run works in directory 2.
void StartRun(ElementRun& r) {
    r.run.ElementCounter = 0;
    r.switches.dumpRequested = r.run.DumpFlag;
    r.switches.vtfRequested = TheApplicationState().vtfSaved.defined;
    if (r.sv.usageStart != nullptr) r.sv.usageStart();
    if (r.switches.exceedanceLevels == 0) database::DAGEIC("EXCEEDENCE LEVELS", r.switches.exceedanceLevels);
    r.kind = DriverSetting("FATIGUE CHECK POINTS", 15);
    r.method = DriverSetting("FATIGUE CHECK", 20);
    r.side = DriverSetting("FATIGUE CHECK SIDE", 8);
    r.runName = DriverSetting("RUN NAME", 8);
    database::DAGERC("FATIGUE LIFE", r.life);
    database::DAGEIC("FATIGUE TIME OPTION", r.timeOption);
    database::DAGEIC("ELEMENTS SO FAR", r.selected);
    database::SETDIR(2, r.st);
    r.timeHistory = std::string_view(r.method).starts_with("TIME HISTORY");
    // No key sorting of the usage factors while the records are written.
    GCSORT("MEMBER", "OFF");
    r.dumpName = support::PadBlank(std::string(support::TrimBlank(DriverSetting("DMP FIL PRFX", 8))) +
                                       std::string(support::TrimBlank(DriverSetting("DMP FIL NAME", 8))),
                                   16);
}

// Once before the loop: the time-history files, the check-point work arrays, the VTF output of
// the run, the member list and the heading of the damage dump.
void SetUpRun(ElementRun& r, std::int32_t& ss) {
    const ElementDriverServices& sv = r.sv;
    ElementCheckSwitches& switches = r.switches;
    // A time-history run: its damage results file and dump files.
    if (r.timeHistory) {
        if (sv.timeHistory == nullptr)
            return DriverFail("The time-history check of elements is not available in this version", ss);
        database::DAGEIC("PRINT DESTIN", r.printDestination);
        if (r.printDestination == 0) r.printDestination = 1;
        // The damage results file: a failure is reported and the preparation goes on.
        switches.timeHistoryToFile = environment::THToFile();
        if (switches.timeHistoryToFile && sv.thToFileOpen != nullptr) {
            std::int32_t fs = 0;
            sv.thToFileOpen(fs);
        }
    }

    // The check-point work arrays.
    database::SETDIR(2, r.st);
    if (sv.allocate == nullptr || sv.usageRecord == nullptr)
        return DriverFail("The element check has no work arrays or usage-factor records", ss);
    sv.allocate(1, switches.exceedanceLevels, ss);
    if (ss != 0) return;

    // VTF output during the run.
    switches.elementVtf = false;
    if (switches.vtfRequested && !switches.vtfPrintInProgress && !r.run.SaveResultsFlag &&
        !std::string_view(r.kind).starts_with("HOTSPOTS") && sv.vtfFile != nullptr) {
        switches.elementVtf = true;
        sv.vtfFile(1, ss);
        if (ss != 0) return;
    }

    // The member list.
    if (sv.members != nullptr) sv.members(r.run.RunRecordAddress, r.members);
    r.total = static_cast<std::int32_t>(r.members.size());

    // The heading of the damage dump.
    if (r.timeHistory && switches.damageDump && sv.dumpLine != nullptr) {
        sv.dumpLine(1, "");
        sv.dumpLine(1, "Overall Worst Damage:");
        sv.dumpLine(1, std::string(21, '-'));
        sv.dumpLine(1, "Elements     Hotspot    Damage          Cycles      SN-curve");
    }
}

// After an element checked or passed over: the progress of the loop.
void ElementDone(ElementRun& r) {
    ++r.done;
    if (std::string_view(r.run.CheckKind).starts_with("ELEMENT") && r.selected >= 10 && r.sv.progress != nullptr)
        r.sv.progress(1, r.done, r.total);
}

// The element of the record: its name, number, connectivity, family and check-point layout.
void ReadElement(ElementRun& r) {
    const ElementDriverServices& sv = r.sv;
    RunState& run = r.run;
    r.usage = ElementUsage{};
    r.usage.kind = r.kind;
    r.usage.runRecord = run.RunRecordAddress;
    std::array<char, 8> name{};
    name.fill(' ');
    if (sv.memberName != nullptr) sv.memberName(r.record, name);
    r.memberName.assign(name.data(), name.size());
    r.usage.memberName = r.memberName;
    run.ObjectRecord = r.record;
    run.HotspotName = support::PadBlank(support::TrimBlank(r.memberName), 15);
    std::int32_t numberStatus = 0;
    run.ObjectNumber = support::TXREAI(support::TrimBlank(r.memberName), numberStatus);
    if (numberStatus != 0) run.ObjectNumber = 0;
    r.points = 0;
    r.type = 0;
    r.elements.fill(0);
    if (sv.memberConnectivity != nullptr) sv.memberConnectivity(r.record, r.points, r.type, r.elements);
    r.points = std::clamp(r.points, 0, kMaxPoints);
    r.shared.PointCount = r.points;
    r.switches.internalElement = r.points > 0 ? r.elements[0] : 1;
    std::int32_t fs = 0;
    support::ELTKND(r.type, r.family, fs);
    r.usage.family = r.family;
    r.layout = 2;
    r.elementPoints = 0;
    r.positions = 0;
    r.list.fill(0);
    KBCPLY(r.kind, r.type, r.layout, r.side, r.elementPoints, r.positions, r.list);
    r.positions = std::clamp(r.positions, 0, 8);
    r.elementPoints = std::clamp(r.elementPoints, 0, kMaxPoints);
    r.usage.layout = r.layout;
    run.CheckPointCount = r.positions;
}

// The next member, read as far as the room check: false at the end of the list. A non-positive
// address is passed over (and counts as done).
bool NextElement(ElementRun& r, ObjectStep& step) {
    if (r.m >= r.total) return false;
    r.record = r.members[static_cast<std::size_t>(r.m++)];
    if (r.record <= 0) {
        step = ObjectStep::Passed;
        return true;
    }
    ReadElement(r);
    // The room of the result directories is checked next.
    step = ObjectStep::Checked;
    return true;
}

// Work arrays for the positions and the environment; false when one failed.
bool AllocatePositionArrays(ElementRun& r) {
    const RunEnvironment& env = r.env;
    const std::int32_t size = r.positions * std::max(1, env.dimensions[kEnvSeaStates]) *
                              std::max(1, env.dimensions[kEnvDirections]) *
                              std::max(1, env.dimensions[kEnvFrequencies]);
    std::int32_t ws = 0;
    if (size != r.previousSize) {
        r.sv.allocate(2, 0, ws);
        if (ws == 0) r.sv.allocate(4, 0, ws);
        if (ws != 0) return false;
        r.previousSize = size;
    }
    r.sv.allocate(5, std::max(1, r.run.LongTermComponentCount), ws);
    return ws == 0;
}

// The element heading of the time-series dump.
void WriteSeriesHeading(const ElementRun& r) {
    if (!r.timeHistory || !r.switches.timeStressDump || r.sv.dumpLine == nullptr) return;
    for (std::int32_t file = 2; file <= (r.printDestination == 3 ? 3 : 2); ++file) {
        const char sep = file == 3 ? ';' : ' ';
        const std::string s(1, sep);
        r.sv.dumpLine(file, "");
        r.sv.dumpLine(file, "Stress data values of current analysis:");
        r.sv.dumpLine(file, std::string(46, '-'));
        r.sv.dumpLine(
            file, "Element" + s + "    LC " + s + "          Time(s)" + s + "        Principal Stresses - Hotspots ");
        const std::string line = ElementSeriesLine(r.memberName, r.LayoutPoints(), sep);
        r.sv.dumpLine(file, line);
        r.sv.dumpLine(file, std::string(line.size(), '-'));
    }
}

// The check loop of the method, stochastic or time history, for the element.
ObjectStep RunMethodLoop(ElementRun& r) {
    const ElementDriverServices& sv = r.sv;
    const std::span<const float, 3> kSpan(r.data.kFactors);
    const std::span<const float> factors(r.data.factors);
    ++r.run.ElementCounter;
    r.pointNumbers.fill(1);
    std::int32_t ls = 0;
    if (!r.timeHistory) {
        if (sv.stochastic == nullptr) {
            DriverFail("The element check has no stochastic check loop", ls);
            return ObjectStep::Failed;
        }
        sv.stochastic(r.type, r.data.curve, r.data.parameters, factors, kSpan, r.layout, r.pointNumbers, 0,
                      r.usage.worst, ls);
    } else {
        r.positionDamages.assign(static_cast<std::size_t>(std::max(r.positions, 1)), 0.0f);
        r.positionCycles.assign(r.positionDamages.size(), 0.0f);
        TimeHistoryElement th{
            r.dumpName, r.memberName, r.printDestination, r.record, r.points, r.positions,       r.kind, kSpan,
            0,          r.timeOption, r.LayoutPoints(),   r.family, r.life,   r.data.parameters, factors};
        th.directions = r.env.dimensions[kEnvDirections];
        TimeHistoryWorst thWorst;
        sv.timeHistory(th, r.positionDamages, r.positionCycles, thWorst, ls);
        database::SETDIR(2, r.st);
        // Not checked: no record, the element counts as done.
        if (ls == 2) return ObjectStep::Passed;
        if (ls == 0 && r.switches.damageDump && sv.dumpLine != nullptr)
            sv.dumpLine(1, WorstDamageRow(r.memberName, thWorst.point, thWorst.damage, thWorst.cycles, r.data.curve));
    }
    return ls != 0 ? ObjectStep::Failed : ObjectStep::Checked;
}

// The governing position, the usage-factor record and the element's VTF output; false when one
// failed.
bool WriteUsageRecord(ElementRun& r) {
    const ElementDriverServices& sv = r.sv;
    RunState& run = r.run;
    ReportedPointNumbers(r.kind, r.side, r.type, r.list);
    std::span<const float> damages, cycles, weibull;
    if (r.timeHistory) {
        damages = r.positionDamages;
        cycles = r.positionCycles;
    } else {
        damages = RealWork(WorkArray::PointDamage);
        cycles = RealWork(WorkArray::PointCycles);
        weibull = RealWork(WorkArray::WeibullParams);
    }
    GoverningResult g;
    run.ObjectRecord = r.record;
    if (!TakeGoverning(damages, cycles, weibull, r.positions, r.memberName, g)) return false;
    CountCheckedPositions(damages, r.positions, r.timeHistory ? 0u : r.shared.SectorMissedPoints);
    const std::int32_t governing = g.position;
    if (g.found) {
        r.usage.damage = g.damage;
        r.usage.cycles = g.cycles;
        r.usage.point = r.list[static_cast<std::size_t>(governing - 1)];
        r.usage.weibull = g.weibull;
    }
    r.switches.worstPosition = governing;
    std::int32_t us = 0;
    sv.usageRecord(r.usage, us);
    if (us != 0) return false;
    if (r.switches.elementVtf && sv.vtfElement != nullptr) {
        const std::span<const float, 3> kSpan(r.data.kFactors);
        const std::span<const float> factors(r.data.factors);
        std::int32_t vs = 0;
        if (run.ElementCounter == 1) sv.allocate(8, 1, vs);
        if (vs == 0) sv.vtfElement(r.positions, r.layout, r.LayoutPoints(), r.life, factors, kSpan, vs);
        // The record is written: the element counts as checked, and the run fails after it.
        if (vs != 0) return false;
    }
    return true;
}

// The check of the element: work arrays, element data, the dump heading, the check loop of the
// method and the usage-factor record.
ObjectStep CheckElement(ElementRun& r) {
    if (!AllocatePositionArrays(r)) return ObjectStep::Failed;
    // Material, SN curves, K-factors and thickness correction.
    std::int32_t ds = 0;
    GatherObjectElementData(r.sv, r.record, r.run.HotspotName, r.points, r.family,
                            {r.elementPoints, false, r.memberName}, r.data, ds);
    if (ds != 0 || !KFactorsInRange(r.memberName, r.data.kFactors)) return ObjectStep::Failed;
    r.usage.curve = r.data.curve;
    r.usage.kFactors = r.data.kFactors;
    std::copy(r.data.factors.begin(), r.data.factors.end(), r.usage.thicknessFactors.begin());
    WriteSeriesHeading(r);
    const ObjectStep checked = RunMethodLoop(r);
    if (checked != ObjectStep::Checked) return checked;
    return WriteUsageRecord(r) ? ObjectStep::Checked : ObjectStep::Failed;
}

// The end of the loop: the superelement reference on the damage results file of a whole
// THToFile run.
void EndLoop(const ElementRun& r, bool whole) {
    if (whole && r.timeHistory && r.switches.timeHistoryToFile && r.sv.thToFileClose != nullptr) {
        std::int32_t cs = 0;
        r.sv.thToFileClose(cs);
    }
}

// The VTF request of the run is used up.
void VtfDone(ElementRun& r) {
    r.switches.vtfRequested = false;
    TheApplicationState().vtfSaved.defined = false;
    r.switches.elementVtf = false;
}

}  // namespace

void KBFATC(std::int32_t& status) {
    status = 0;
    ElementRun r;
    StartRun(r);

    CheckDriverSteps steps;
    steps.runName = r.runName;
    steps.capacity = r.sv.capacity;
    // The work arrays, the VTF output and the member list.
    steps.setUp = [&r](std::int32_t& ss) { SetUpRun(r, ss); };
    // The next member of the list.
    steps.next = [&r](ObjectStep& step) { return NextElement(r, step); };
    // The check of the element and its usage-factor record.
    steps.check = [&r] { return CheckElement(r); };
    // The progress of the loop.
    steps.done = [&r] { ElementDone(r); };
    // The end of the loop.
    steps.loopEnd = [&r](bool whole, std::int32_t&) { EndLoop(r, whole); };
    // The run summary.
    if (r.sv.runSummary != nullptr)
        steps.summary = [&r](std::int32_t& ss) { r.sv.runSummary(r.run.RunRecordAddress, ss); };
    // The end of the run's VTF output.
    if (r.switches.vtfRequested && !r.switches.vtfPrintInProgress && r.sv.vtfFile != nullptr)
        steps.vtfEnd = [&r](std::int32_t& vs) { r.sv.vtfFile(r.run.SaveResultsFlag ? 0 : 3, vs); };
    // The VTF request used up.
    steps.vtfDone = [&r] { VtfDone(r); };
    // The dump of the saved results.
    if (r.sv.dumpSaved != nullptr) steps.dumpSaved = r.sv.dumpSaved;
    // Every end of the run.
    steps.cleanUp = [&r] {
        database::GSMEND();
        r.run.CheckPointCount = 0;
    };

    RunCheckDriver(steps, status);
}

}  // namespace kalbro::fatigue
