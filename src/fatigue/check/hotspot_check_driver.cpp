// The hotspot check driver: for every point of every active hotspot its element data, the check
// loop of the method and the point's usage-factor record; the run's hotspot list, progress during
// the walk and the run summary after it. A time-history run first prepares the work arrays of
// the time-domain routine and opens the dump files.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "database/model_database.h"
#include "database/named_sets.h"
#include "database/settings_store.h"
#include "environment/definitions/tables/time_history_file_options.h"
#include "fatigue/check/check_driver_skeleton.h"
#include "fatigue/check/run_coverage.h"
#include "fatigue/check/check_services.h"
#include "fatigue/check/hotspot_check.h"
#include "fatigue/check/time_history_dump_files.h"
#include "fatigue/check/time_history_setup.h"
#include "fatigue/geometry/elements/geometry_services.h"
#include "fatigue/results/record_lookup.h"
#include "fatigue/results/run_state.h"
#include "fatigue/results/work_arrays.h"
#include "fatigue/spectral/stress_blocks/rainflow.h"
#include "fatigue/spectral/stress_blocks/sn_segments.h"
#include "fatigue/time_domain/time_domain.h"
#include "support/messages/element_types.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::fatigue {

namespace {

constexpr std::int32_t kMaxPoints = 10;
constexpr std::int32_t kSupportedTypes = 200;

HotspotDriverServices& Installed() {
    static HotspotDriverServices services = DefaultHotspotDriverServices();
    return services;
}

// The product of the extents, or -1 when it does not fit the index range.
std::int64_t Product(std::initializer_list<std::int64_t> extents) {
    std::int64_t n = 1;
    for (std::int64_t e : extents) {
        if (e < 0) return -1;
        if (e != 0 && n > std::numeric_limits<std::int32_t>::max() / e) return -1;
        n *= e;
    }
    return n;
}

// The open dump files of a time-history run and what they are for.
struct DumpFiles {
    std::string base;
    bool damage = false, stresses = false, ranges = false, all = false;
    std::int32_t seriesFiles = 0;
    DumpCase header;
    bool damageHeaderWritten = false;
    bool sortedRanges = false;
    std::int32_t timeOption = 0;
    float life = 0.0f, userYears = 0.0f;
};

// The stress-range tables: the stress ranges of the points of a complete hotspot (every point, or the
// one with the largest damage when not all are dumped) per load case, counted from the series of
// the point as the time-domain routine left it.
void WriteRangeTables(const DumpFiles& dump, std::int32_t ordinal, std::string_view hotspot,
                      const HotspotTimeArrays& a) {
    const std::int64_t n = std::clamp<std::int64_t>(dump.header.steps, 0, a.steps);
    const float dt = dump.header.increment;
    std::vector<float> series(static_cast<std::size_t>(n), 0.0f);
    std::vector<float> ranges(static_cast<std::size_t>(n / 2 + 1), 0.0f);
    auto damageAt = [&](std::int64_t lc, std::int64_t point) {
        const std::int64_t i = (lc - 1) + a.cases * ((ordinal - 1) + a.hotspots * (point - 1));
        return i >= 0 && i < static_cast<std::int64_t>(a.damage.size()) ? a.damage[static_cast<std::size_t>(i)] : 0.0f;
    };
    for (std::int64_t lc = 1; lc <= a.cases; ++lc) {
        std::int64_t worst = 1;
        for (std::int64_t point = 2; point <= 3; ++point)
            if (damageAt(lc, point) > damageAt(lc, worst)) worst = point;
        for (std::int64_t point = 1; point <= 3; ++point) {
            if (!dump.all && point != worst) continue;
            for (std::int64_t step = 1; step <= n; ++step) {
                const std::int64_t i =
                    (step - 1) + a.steps * ((lc - 1) + a.cases * ((ordinal - 1) + a.hotspots * (point - 1)));
                series[static_cast<std::size_t>(step - 1)] = i >= 0 && i < static_cast<std::int64_t>(a.stresses.size())
                                                                 ? a.stresses[static_cast<std::size_t>(i)]
                                                                 : 0.0f;
            }
            RainflowResult counted;
            std::ranges::fill(ranges, 0.0f);
            const std::array<float, 9> segments{};
            const bool ok = n > 0 && RainflowCount(series, dt, 0, segments, 1.0f, 1, ranges, counted);
            const std::size_t kept =
                ok ? static_cast<std::size_t>(std::clamp<std::int64_t>(counted.cycles, 0, std::ssize(ranges))) : 0;
            RangeTable t;
            t.sorted = dump.sortedRanges;
            t.hotspot = hotspot;
            t.loadCase = static_cast<std::int32_t>(lc);
            t.position = static_cast<std::int32_t>(point);
            t.label = HotspotPointLabel(static_cast<std::int32_t>(point));
            t.ranges = std::span<const float>(ranges.data(), kept);
            t.cycles = ok ? static_cast<std::int32_t>(std::min<std::int64_t>(counted.cycles, 2147483647)) : 0;
            t.seriesLength = static_cast<float>(n) * dt;
            t.duration = FatigueDuration(dump.timeOption, t.seriesLength, dump.life, dump.userYears);
            t.damage = damageAt(lc, point);
            t.zeroPeriod = ok && counted.zero_upcrossings > 0
                               ? t.seriesLength / static_cast<float>(counted.zero_upcrossings)
                               : 0.0f;
            for (std::int32_t file = 0; file < dump.seriesFiles; ++file)
                for (const std::string& l : RangeTableLines(t, file == 0 ? ' ' : ';'))
                    WriteDumpLine(file == 0 ? kSeriesDumpUnit : kCsvDumpUnit, l);
        }
    }
}

// The lines the driver writes into the dump files once a hotspot is complete.
void WriteHotspotDump(const DumpFiles& dump, bool& damageHeaderWritten, std::int32_t ordinal, std::string_view hotspot,
                      std::string_view curve, const HotspotTimeArrays& a) {
    if (dump.damage) {
        if (!damageHeaderWritten) {
            for (const std::string& l : DumpRunHeader(dump.base, dump.header, ' ')) WriteDumpLine(kDamageDumpUnit, l);
            damageHeaderWritten = true;
        } else {
            WriteDumpLine(kDamageDumpUnit, "");
        }
        for (const std::string& l : DamageHeading(dump.all)) WriteDumpLine(kDamageDumpUnit, l);
        // The points in label order: the hotspot, t/2, 3t/2.
        auto at = [&](std::int64_t lc, std::int64_t point) {
            return (lc - 1) + a.cases * ((ordinal - 1) + a.hotspots * (point - 1));
        };
        for (std::int64_t lc = 1; lc <= a.cases; ++lc) {
            std::int64_t worst = 1;
            for (std::int64_t point = 1; point <= 3; ++point) {
                const std::int64_t i = at(lc, point);
                if (i < 0 || i >= static_cast<std::int64_t>(a.damage.size())) continue;
                if (dump.all) {
                    WriteDumpLine(kDamageDumpUnit, DamageLine(HotspotPointLabel(static_cast<std::int32_t>(point)),
                                                              hotspot, a.damage[static_cast<std::size_t>(i)],
                                                              a.cycles[static_cast<std::size_t>(i)], curve));
                } else if (a.damage[static_cast<std::size_t>(i)] > a.damage[static_cast<std::size_t>(at(lc, worst))]) {
                    worst = point;
                }
            }
            const std::int64_t w = at(lc, worst);
            if (!dump.all && w >= 0 && w < static_cast<std::int64_t>(a.damage.size()))
                WriteDumpLine(kDamageDumpUnit, DamageLine(HotspotPointLabel(static_cast<std::int32_t>(worst)), hotspot,
                                                          a.damage[static_cast<std::size_t>(w)],
                                                          a.cycles[static_cast<std::size_t>(w)], curve));
        }
    }
    if (dump.stresses) {
        const TimeHistoryArrays& th = TheTimeHistoryArrays();
        for (std::int32_t file = 0; file < dump.seriesFiles; ++file) {
            const std::int32_t unit = file == 0 ? kSeriesDumpUnit : kCsvDumpUnit;
            const char sep = file == 0 ? ' ' : ';';
            if (ordinal == 1)
                for (const std::string& l : DumpRunHeader(dump.base, dump.header, sep)) WriteDumpLine(unit, l);
            for (const std::string& l : StressHeading(sep)) WriteDumpLine(unit, l);
            for (std::int64_t lc = 1; lc <= a.cases; ++lc) {
                for (std::int64_t step = 1; step <= a.steps; ++step) {
                    std::array<float, 3> s{};
                    for (std::int64_t point = 1; point <= 3; ++point) {
                        const std::int64_t i =
                            (step - 1) + a.steps * ((lc - 1) + a.cases * ((ordinal - 1) + a.hotspots * (point - 1)));
                        if (i >= 0 && i < static_cast<std::int64_t>(a.stresses.size()))
                            s[static_cast<std::size_t>(point - 1)] = a.stresses[static_cast<std::size_t>(i)];
                    }
                    const std::int64_t t = (step - 1) + th.steps * (lc - 1);
                    const float time = t >= 0 && t < static_cast<std::int64_t>(th.instants.size())
                                           ? th.instants[static_cast<std::size_t>(t)]
                                           : 0.0f;
                    WriteDumpLine(unit, StressLine(hotspot, static_cast<std::int32_t>(lc), time, s, sep));
                }
            }
        }
        if (dump.ranges) WriteRangeTables(dump, ordinal, hotspot, a);
    }
}

void CloseDumpFiles() {
    for (std::int32_t unit : {kDamageDumpUnit, kSeriesDumpUnit, kCsvDumpUnit}) CloseDumpFile(unit);
}

}  // namespace

HotspotTimeArrays& TheHotspotTimeArrays() {
    static HotspotTimeArrays arrays;
    return arrays;
}

void ReleaseHotspotTimeArrays() { TheHotspotTimeArrays() = HotspotTimeArrays{}; }

bool AllocateHotspotTimeArrays(std::int64_t steps, std::int64_t cases, std::int64_t hotspots, std::int64_t halfCycles) {
    ReleaseHotspotTimeArrays();
    const std::int64_t series = Product({steps, cases, hotspots, 3});
    const std::int64_t doubles = Product({cases, hotspots, steps});
    const std::int64_t points = Product({cases, hotspots, 3});
    const std::int64_t halves = Product({cases, hotspots, 3, halfCycles});
    const std::int64_t pairs = Product({cases, hotspots, 3, 2});
    if (series < 0 || doubles < 0 || points < 0 || halves < 0 || pairs < 0) return false;
    HotspotTimeArrays& a = TheHotspotTimeArrays();
    try {
        a.stresses.assign(static_cast<std::size_t>(series), 0.0f);
        a.series.assign(static_cast<std::size_t>(doubles), 0.0);
        a.damage.assign(static_cast<std::size_t>(points), 0.0f);
        a.second.assign(static_cast<std::size_t>(points), 0.0f);
        a.cycles.assign(static_cast<std::size_t>(points), 0);
        a.halves.assign(static_cast<std::size_t>(halves), 0.0f);
        a.pairs.assign(static_cast<std::size_t>(pairs), 0.0f);
    } catch (const std::bad_alloc&) {
        ReleaseHotspotTimeArrays();
        return false;
    }
    a.steps = steps;
    a.cases = cases;
    a.hotspots = hotspots;
    a.halfCycles = halfCycles;
    a.held = true;
    return true;
}

void TakeWorstSeaState(const WorstSeaState& worst, UsagePoint& point) {
    point.seaStateUsage = worst.damage;
    point.seaStateValue = worst.cycles;
    point.seaStateFirst = worst.seaState;
    point.seaStateSecond = worst.point;
}

const HotspotDriverServices& TheHotspotDriverServices() { return Installed(); }
void SetHotspotDriverServices(const HotspotDriverServices& services) { Installed() = services; }

namespace {

// The state of one hotspot run, shared by its steps.
struct HotspotRun {
    HotspotRun()
        : sv(TheHotspotDriverServices()),
          run(TheRunState()),
          shared(TheCheckLoopState()),
          switches(TheElementCheckSwitches()) {}
    const HotspotDriverServices& sv;
    RunState& run;
    CheckLoopState& shared;
    ElementCheckSwitches& switches;
    RunMaxima maxima{};
    std::int32_t counted = 0, completed = 0;
    std::vector<std::int32_t> buffer;
    bool allocationFailed = false;
    std::string kind, method, runName;
    std::int32_t st = 0;
    std::int32_t timeOption = 0;
    std::array<std::int32_t, kSupportedTypes> supported{};
    bool timeHistory = false;
    DumpFiles dump;
    std::int32_t printDestination = 1;
    // The point of the walk.
    std::int32_t member = -1;
    std::array<std::int32_t, kMaxPoints> elements{};
    std::array<std::int32_t, kMaxPoints> pointNumbers{};
    std::array<char, 8> elementName{};
    std::string name = std::string(15, ' ');
    std::string memberName;
    ObjectElementData data;
    std::int32_t hotRecord = -1, ordinal = 0, selector = 1, walkActive = 0, type = 0, points = 0, family = 0;
    // The current hotspot lost a read-out point (its type is not checked, or the time-domain
    // routine did not check it): its hotspot point is not checked either.
    bool readOutMissing = false, readOutSkippedByType = false;
    // What the check loop of the method left for the usage-factor record.
    std::int32_t layout = 2;
    WorstSeaState worst;

    bool IsSupported(std::int32_t t) const {
        return t >= 1 && t <= kSupportedTypes && supported[static_cast<std::size_t>(t - 1)] == t;
    }
};

// The values of the run; all four run maxima start afresh. The dump that DEFINE
// FATIGUE-RESULTS-DUMP asked for serves this run. The settings; the run works in directory 2.
void StartRun(HotspotRun& r) {
    r.run.ProgressTimes = {};
    r.run.ElementCounter = 0;
    r.switches.dumpRequested = r.run.DumpFlag;
    r.buffer.reserve(kHotspotListBatch);
    if (r.switches.exceedanceLevels == 0) database::DAGEIC("EXCEEDENCE LEVELS", r.switches.exceedanceLevels);
    r.kind = DriverSetting("FATIGUE CHECK POINTS", 15);
    r.method = DriverSetting("FATIGUE CHECK", 20);
    r.runName = DriverSetting("RUN NAME", 8);
    database::SETDIR(2, r.st);
    std::int32_t count = 0;
    database::DAGEIC("FATIGUE TIME OPTION", r.timeOption);
    database::DAGEIA("KALBRO ELEMENTS", kSupportedTypes, 1, count, r.supported, r.st);
    r.timeHistory = std::string_view(r.method).starts_with("TIME HISTORY");
    if (r.sv.runStart != nullptr) r.sv.runStart();
    // No key sorting of the usage factors while the records are written.
    GCSORT("MEMBER", "OFF");
}

// A time-history run: its work arrays, damage results file and dump files.
void PrepareTimeHistory(HotspotRun& r, std::int32_t& ss) {
    const HotspotDriverServices& sv = r.sv;
    DumpFiles& dump = r.dump;
    if (sv.timeHistory == nullptr) {
        DriverFail("The time-history check of hotspots is not available in this version", ss);
        return;
    }
    std::int32_t all = 0, sorted = 0, stepCount = 0;
    database::DAGEIC("DUMP TIME STRESS ALL", all);
    database::DAGEIC("STRESS RANGE SORTED", sorted);
    database::DAGEIC("RAINFLOW NOF STEPS TIME", stepCount);
    const TimeHistoryArrays& th = TheTimeHistoryArrays();
    const std::int64_t cases = std::max(1, th.directions);
    std::int64_t cycles = std::max(0, stepCount);
    if (th.steps > 0) cycles = std::min<std::int64_t>(cycles, th.steps);
    if (!AllocateHotspotTimeArrays(cycles, cases, std::max(1, HotspotWalkLength()), cycles / 2)) {
        r.allocationFailed = true;
        ss = kCheckFailed;
        return;
    }
    std::int32_t ds = 0;
    database::DADEIC("PRINT DESTIN", 1, " ", ds);
    database::DAGEIC("PRINT DESTIN", r.printDestination);
    // The damage results file: a failure is reported and the preparation goes on.
    r.switches.timeHistoryToFile = environment::THToFile();
    if (r.switches.timeHistoryToFile && sv.thToFileOpen != nullptr) {
        std::int32_t fs = 0;
        sv.thToFileOpen(fs);
    }
    dump.base = DumpBaseNameFromSettings();
    dump.damage = r.run.Dump.On(kDumpTimeDamage);
    dump.stresses = r.run.Dump.On(kDumpTimeStresses);
    dump.ranges = r.run.Dump.On(kDumpTimeRanges);
    dump.all = all != 0;
    dump.sortedRanges = sorted != 0;
    dump.timeOption = r.timeOption;
    database::DAGERC("FATIGUE LIFE", dump.life);
    database::DAGERC("DURATION TIME FATIGUE DAMAGE", dump.userYears);
    dump.header.steps = static_cast<std::int32_t>(cycles);
    if (!th.instants.empty()) {
        dump.header.start = th.instants.front();
        const std::size_t last = static_cast<std::size_t>(std::max<std::int64_t>(cycles, 1) - 1);
        dump.header.end = last < th.instants.size() ? th.instants[last] : th.instants.back();
        if (th.instants.size() > 1) dump.header.increment = th.instants[1] - th.instants[0];
    }
    if (!th.anglesDegrees.empty()) dump.header.direction = th.anglesDegrees.front();
    std::int32_t os = 0;
    if (dump.damage) OpenDumpFile(kDamageDumpUnit, dump.base, ".DMP", os);
    if (os == 0 && (dump.stresses || dump.ranges)) {
        OpenDumpFile(kSeriesDumpUnit, dump.base, ".TMS", os);
        dump.seriesFiles = 1;
        if (os == 0 && r.printDestination == 3) {
            OpenDumpFile(kCsvDumpUnit, dump.base, ".csv", os);
            dump.seriesFiles = 2;
        }
    }
    if (os != 0) {
        CloseDumpFiles();
        ss = kCheckFailed;
    }
}

// Once before the walk: the time-history preparation, the check-point work arrays, and the walk
// set to start at a new hotspot.
void SetUpRun(HotspotRun& r, std::int32_t& ss) {
    const HotspotDriverServices& sv = r.sv;
    if (sv.walk == nullptr || sv.allocate == nullptr || sv.usageRecord == nullptr)
        return DriverFail("The hotspot check has no hotspot walk, work arrays or usage-factor records", ss);
    ReleaseHotspotTimeArrays();
    if (r.timeHistory) {
        PrepareTimeHistory(r, ss);
        if (ss != 0) return;
    }
    sv.allocate(1, r.switches.exceedanceLevels, ss);
    if (ss != 0) {
        CloseDumpFiles();
        return;
    }
    r.run.HotspotSelector = 1;
    r.run.ProgressKind = "ANA";
    database::GSMEND();
}

// After a point checked or passed over: the progress of the walk, counted by hotspots.
void PointDone(HotspotRun& r) {
    if (r.selector != 1) return;
    ++r.completed;
    if (r.walkActive >= 10 && r.sv.progress != nullptr) r.sv.progress(1, r.completed, r.walkActive);
}

// The element of the point: its name, number, connectivity and family.
void ReadPointElement(HotspotRun& r) {
    const HotspotDriverServices& sv = r.sv;
    r.elementName.fill(' ');
    if (sv.memberName != nullptr) sv.memberName(r.member, r.elementName);
    r.memberName.assign(r.elementName.data(), r.elementName.size());
    std::int32_t numberStatus = 0;
    r.run.ObjectNumber = support::TXREAI(support::TrimBlank(r.memberName), numberStatus);
    if (numberStatus != 0) r.run.ObjectNumber = 0;
    r.points = 0;
    r.elements.fill(0);
    if (sv.memberConnectivity != nullptr) sv.memberConnectivity(r.member, r.points, r.type, r.elements);
    r.points = std::clamp(r.points, 0, kMaxPoints);
    std::int32_t fs = 0;
    support::ELTKND(r.type, r.family, fs);
    r.switches.internalElement = r.points > 0 ? r.elements[0] : 1;
}

// The next point of the walk, read as far as the room check: false at the end of the walk. A
// point in an element type that is not checked, and the hotspot point of a hotspot that lost a
// read-out point, are passed over.
bool NextPoint(HotspotRun& r, ObjectStep& step) {
    std::int32_t ws = 0;
    r.sv.walk(r.member, r.name, r.hotRecord, r.ordinal, ws);
    if (ws < 0) {
        step = ObjectStep::Failed;
        return true;
    }
    if (r.member == -1) return false;
    r.selector = r.run.HotspotSelector;
    r.walkActive = HotspotWalkActiveCount();
    // The hotspot and the point.
    r.run.ObjectRecord = r.hotRecord;
    r.run.HotspotName = support::PadBlank(support::TrimBlank(r.name), 15);
    if (r.selector == 2) r.readOutMissing = r.readOutSkippedByType = false;

    // An element type that is not checked.
    r.type = 0;
    if (r.sv.memberType != nullptr) r.sv.memberType(r.member, r.type);
    if (!r.IsSupported(r.type)) {
        if (r.selector != 1) r.readOutMissing = r.readOutSkippedByType = true;
        step = ObjectStep::Passed;
        return true;
    }
    if (r.selector == 1 && r.readOutMissing) {
        if (r.readOutSkippedByType) {
            support::MSGPUT(
                "Hotspot $$$$$$$$$$$$$$$ is not checked: a read-out point lies in an element type "
                "that is not checked.");
            support::MSGITX(r.run.HotspotName);
            support::MSGUSE(1);
        }
        step = ObjectStep::Passed;
        return true;
    }

    ReadPointElement(r);
    ++r.counted;
    r.run.CheckPointCount = 1;
    // The room of the result directories is checked next.
    step = ObjectStep::Checked;
    return true;
}

// The result work arrays, allocated at the first point checked; false when one failed.
bool AllocateResultArrays(HotspotRun& r) {
    if (r.counted != 1) return true;
    std::int32_t rs = 0;
    const std::int32_t components = std::max(1, r.run.LongTermComponentCount);
    r.sv.allocate(2, 0, rs);
    if (rs == 0) r.sv.allocate(4, 0, rs);
    if (rs == 0) r.sv.allocate(5, components, rs);
    if (rs == 0) r.sv.allocate(6, components, rs);
    return rs == 0;
}

// The check loop of the method, stochastic or time history, for the point.
ObjectStep RunMethodLoop(HotspotRun& r) {
    const HotspotDriverServices& sv = r.sv;
    const std::span<const float, 3> kSpan(r.data.kFactors);
    const std::span<const float> factors(r.data.factors);
    ++r.run.ElementCounter;
    r.shared.Position = 1;
    r.shared.PointCount = r.points;
    r.pointNumbers.fill(1);
    r.layout = 2;
    r.worst = WorstSeaState{};
    std::int32_t ls = 0;
    if (!r.timeHistory) {
        if (sv.stochastic == nullptr) {
            DriverFail("The hotspot check has no stochastic check loop", ls);
            return ObjectStep::Failed;
        }
        sv.stochastic(r.type, r.data.curve, r.data.parameters, factors, kSpan, r.layout, r.pointNumbers, r.worst, ls);
    } else {
        HotspotTimePoint tp;
        tp.elementType = r.type;
        tp.timeOption = r.timeOption;
        tp.curve = r.data.curve;
        tp.snParameters = r.data.parameters;
        tp.thicknessFactors = factors;
        tp.kFactors = r.data.kFactors;
        tp.ordinal = r.ordinal;
        tp.selector = r.selector;
        tp.dumpName = r.dump.base;
        tp.printDestination = r.printDestination;
        tp.arrays = &TheHotspotTimeArrays();
        sv.timeHistory(tp, r.layout, r.pointNumbers, r.worst, ls);
        database::SETDIR(2, r.st);
        if (ls == 2) {
            // Not checked: no record; a hotspot without both read-out points is not
            // checked at its hotspot point either.
            if (r.selector != 1) r.readOutMissing = true;
            return ObjectStep::Passed;
        }
    }
    return ls != 0 ? ObjectStep::Failed : ObjectStep::Checked;
}

// The governing position of the point and its usage-factor record; false when it failed.
bool WriteUsageRecord(HotspotRun& r) {
    const std::vector<float>& damages = RealWork(WorkArray::PointDamage);
    const std::vector<float>& cycles = RealWork(WorkArray::PointCycles);
    const std::vector<float>& weibull = RealWork(WorkArray::WeibullParams);
    GoverningResult g;
    if (!TakeGoverning(damages, cycles, weibull, r.run.CheckPointCount, r.memberName, g)) return false;
    // The hotspot point's transfer functions are those the 3t/2 point extrapolated.
    const std::uint32_t missed = r.timeHistory ? 0u : r.shared.SectorMissedPoints >> (r.selector == 1 ? 1 : 0) & 1u;
    CountCheckedPositions(damages, r.run.CheckPointCount, missed);
    const std::int32_t governing = g.position;
    UsagePoint u;
    u.element = r.memberName;
    u.usage = g.damage;
    u.cycles = g.cycles;
    u.weibull = g.weibull;
    u.position = governing;
    r.switches.worstPosition = governing;

    u.checkPoints = r.kind;
    u.surface = r.layout;
    u.runRecord = r.run.RunRecordAddress;
    u.snCurve = r.data.curve;
    u.scf = r.data.kFactors;
    std::copy(r.data.factors.begin(), r.data.factors.end(), u.thickness.begin());
    u.hotspotRecord = r.hotRecord;
    u.hotspotOrdinal = r.ordinal;
    u.pointKind = r.selector;
    u.family = r.family;
    TakeWorstSeaState(r.worst, u);
    std::int32_t us = 0;
    r.sv.usageRecord(u, r.maxima, us);
    return us == 0;
}

// The point's hotspot into the run's hotspot list, written a batch at a time; false when a
// batch failed.
bool ExtendHotspotList(HotspotRun& r) {
    r.buffer.push_back(r.hotRecord);
    if (static_cast<std::int32_t>(r.buffer.size()) != kHotspotListBatch || r.sv.hotspotList == nullptr) return true;
    std::int32_t hs = 0;
    r.sv.hotspotList("HOT", r.run.RunRecordAddress, r.buffer, hs);
    r.buffer.clear();
    return hs == 0;
}

// The check of the point: result work arrays, element data, the check loop of the method, the
// dump lines of a complete hotspot, the usage-factor record and the run's hotspot list.
ObjectStep CheckPoint(HotspotRun& r) {
    if (!AllocateResultArrays(r)) return ObjectStep::Failed;
    // Material, SN curve, stress concentration factors and thickness correction.
    std::int32_t ds = 0;
    GatherObjectElementData(r.sv, r.member, r.run.HotspotName, r.points, r.family, {r.points, true, r.memberName},
                            r.data, ds);
    if (ds != 0 || !KFactorsInRange(r.memberName, r.data.kFactors)) return ObjectStep::Failed;
    const ObjectStep checked = RunMethodLoop(r);
    if (checked != ObjectStep::Checked) return checked;
    if (r.timeHistory && r.selector == 1)
        WriteHotspotDump(r.dump, r.dump.damageHeaderWritten, r.ordinal, r.run.HotspotName, r.data.curve,
                         TheHotspotTimeArrays());
    if (!WriteUsageRecord(r) || !ExtendHotspotList(r)) return ObjectStep::Failed;
    return ObjectStep::Checked;
}

// The end of the walk; after a whole walk the superelement reference on the damage results
// file; the rest of the run's hotspot list.
void EndWalk(HotspotRun& r, bool whole, std::int32_t& ls) {
    if (r.timeHistory && whole && r.switches.timeHistoryToFile && r.sv.thToFileClose != nullptr) {
        std::int32_t cs = 0;
        r.sv.thToFileClose(cs);
    }
    r.run.ProgressKind = "POS";
    if (!r.buffer.empty() && r.sv.hotspotList != nullptr) r.sv.hotspotList("HOT", r.run.RunRecordAddress, r.buffer, ls);
    if (ls == 0) r.run.RunHotspotCount = r.run.CheckedObjectCount;
}

// Every end of the run, also a failure: the dump files closed, directory 2 current.
void CleanUpRun(HotspotRun& r) {
    CloseDumpFiles();
    r.maxima.largestUsage = 0.0f;
    database::GSMEND();
    database::SETDIR(2, r.st);
    if (r.allocationFailed) {
        support::MSGPUT("/SHLFRAH/ ERROR IN MEMORY ALLOCATION");
        support::MSGPUT(" ");
        support::MSGUSE(2);
    }
}

}  // namespace

void SHLFRAH(std::int32_t& status) {
    status = kCheckCompleted;
    HotspotRun r;
    StartRun(r);

    CheckDriverSteps steps;
    steps.runName = r.runName;
    steps.capacity = r.sv.capacity;
    // The work arrays and, for a time-history run, the dump files.
    steps.setUp = [&r](std::int32_t& ss) { SetUpRun(r, ss); };
    // The next point of the walk.
    steps.next = [&r](ObjectStep& step) { return NextPoint(r, step); };
    // The check of the point and its usage-factor record.
    steps.check = [&r] { return CheckPoint(r); };
    // The progress of the walk.
    steps.done = [&r] { PointDone(r); };
    // The end of the walk and the rest of the hotspot list.
    steps.loopEnd = [&r](bool whole, std::int32_t& ls) { EndWalk(r, whole, ls); };
    // The run summary.
    if (r.sv.runSummary != nullptr)
        steps.summary = [&r](std::int32_t& ss) { r.sv.runSummary("HOTSPOTS", r.run.RunRecordAddress, r.maxima, ss); };
    // The dump of the saved results.
    if (r.sv.dumpSaved != nullptr) steps.dumpSaved = r.sv.dumpSaved;
    // Every end of the run.
    steps.cleanUp = [&r] { CleanUpRun(r); };

    RunCheckDriver(steps, status);
}

}  // namespace kalbro::fatigue
