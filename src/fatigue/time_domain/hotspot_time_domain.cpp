// KBTDOH: the time-domain fatigue check of one point of a hotspot, and the stores of a hotspot
// run that its calls fill.
#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "database/settings_store.h"
#include "fatigue/geometry/hotspot_points.h"
#include "fatigue/geometry/stresses/hotspot_stress.h"
#include "fatigue/geometry/member_tables.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/run_state.h"
#include "fatigue/results/work_arrays.h"
#include "fatigue/spectral/stress_blocks/check_point_read.h"
#include "fatigue/spectral/stress_blocks/sn_segments.h"
#include "fatigue/time_domain/time_domain.h"
#include "fatigue/time_domain/time_domain_lines.h"
#include "fatigue/time_domain/time_domain_steps.h"
#include "interface_file/status_codes.h"
#include "numerics/machine_constants.h"
#include "support/messages/element_types.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::fatigue {

namespace {

// Negative counts and indices become 0, so a bad extent gives an empty store and not a huge
// unsigned size.
std::size_t Extent(std::int32_t n) { return static_cast<std::size_t>(std::max(n, 0)); }

// The range is half open: with n = 3 the indices 0, 1 and 2 pass, and with n = 0 none does.
bool Inside(std::int32_t i, std::int32_t n) { return i >= 0 && i < n; }

// What the hotspot check keeps from one point to the next.
struct HotspotWords {
    CheckPointRead read;
    std::int32_t wnlFlag = 0;
    std::array<float, 3> direction{};
    float sector = 0.0f;
};
// One static instance serves the whole process. It is shared by successive KBTDOH calls until
// HotspotTimeReset replaces it.
HotspotWords& Words() {
    static HotspotWords words;
    return words;
}

// The text is sized before the query, so the result keeps its blank padding up to the given length
// and has to be trimmed before it is compared.
std::string SettingText(std::string_view key, std::size_t length) {
    std::string text(length, ' ');
    database::DAGETC(key, text);
    return text;
}

std::int32_t TypeCount(std::int32_t type) {
    switch (type) {
        case 20:
            return 6;
        case 21:
            return 1;
        case 30:
        case 32:
            return 5;
        default:
            return 2;
    }
}

}  // namespace

// ---- The stores -------------------------------------------------------------------------------

std::int32_t HotspotTimeStores::Allocate(std::int32_t stepCapacity, std::int32_t directionCount,
                                         std::int32_t hotspotCount, std::int32_t slots) {
    // Old contents are dropped first, so a repeated call never mixes two layouts or holds both
    // sets of memory.
    Release();
    const std::size_t s = Extent(stepCapacity), d = Extent(directionCount), h = Extent(hotspotCount), r = Extent(slots);
    try {
        series.assign(s * d * h * 3, 0.0f);
        // Each name starts as eight blanks. The hotspot is the fastest index here, unlike in the
        // series, where the step is.
        caseNames.assign(h * d * s, std::string(8, ' '));
        stepTimes.assign(s * d, 0.0f);
        damage.assign(d * h * 3, 0.0f);
        cycleRate.assign(d * h * 3, 0.0f);
        cycleCount.assign(d * h * 3, 0);
        ranges.assign(r * d * h * 3, 0.0f);
        // Two counts for each direction, hotspot and point: entry 0 for the counted ranges, entry
        // 1 for those kept under a threshold.
        rangeCounts.assign(2 * d * h * 3, 0);
        tensors.assign(s * d, std::array<float, 12>{});
    } catch (const std::bad_alloc&) {
        // A failure part way through leaves some vectors filled; releasing them all brings the
        // object back to its default state before -6 is returned.
        Release();
        support::MSGPUT("/KBTDOH/ ERROR IN MEMORY ALLOCATION");
        support::MSGPUT(" ");
        support::MSGUSE(2);
        return -6;
    }
    // The extents are set only after every vector has its size, because the accessors check their
    // indices against these and not against the vectors.
    steps = static_cast<std::int32_t>(s);
    directions = static_cast<std::int32_t>(d);
    hotspots = static_cast<std::int32_t>(h);
    rangeSlots = static_cast<std::int32_t>(r);
    return 0;
}

// Assigning a default object resets vectors and extents together, so the bounds checks cannot pass
// on storage that is gone.
void HotspotTimeStores::Release() { *this = HotspotTimeStores{}; }

// Step varies fastest, then direction, hotspot and point. With 10 steps, 2 directions and 3
// hotspots, the entry (4, 1, 2, 1) lies at 4 + 10 * (1 + 2 * (2 + 3 * 1)) = 114. An index out of
// range gives a scratch value set to zero, so such reads return 0 and such writes are lost.
float& HotspotTimeStores::Series(std::int32_t step, std::int32_t direction, std::int32_t hotspot, std::int32_t point) {
    if (!Inside(step, steps) || !Inside(direction, directions) || !Inside(hotspot, hotspots) || !Inside(point, 3))
        return scratchReal_ = 0.0f;
    return series[Extent(step) + Extent(steps) * (Extent(direction) +
                                                  Extent(directions) * (Extent(hotspot) + Extent(hotspots) * point))];
}

// Hotspot varies fastest, then direction and step: with 3 hotspots and 2 directions, (2, 1, 4)
// lies at 2 + 3 * (1 + 2 * 4) = 29. Out of range, the scratch name is blanked again on each call.
std::string& HotspotTimeStores::CaseName(std::int32_t hotspot, std::int32_t direction, std::int32_t step) {
    if (!Inside(step, steps) || !Inside(direction, directions) || !Inside(hotspot, hotspots))
        return scratchName_ = std::string(8, ' ');
    return caseNames[Extent(hotspot) + Extent(hotspots) * (Extent(direction) + Extent(directions) * step)];
}

float& HotspotTimeStores::StepTime(std::int32_t step, std::int32_t direction) {
    if (!Inside(step, steps) || !Inside(direction, directions)) return scratchReal_ = 0.0f;
    return stepTimes[Extent(step) + Extent(steps) * direction];
}

// Direction varies fastest: with 2 directions and 3 hotspots, (1, 2, 1) lies at 1 + 2 * (2 + 3 *
// 1) = 11. CycleRate and CycleCount use the same layout.
float& HotspotTimeStores::Damage(std::int32_t direction, std::int32_t hotspot, std::int32_t point) {
    if (!Inside(direction, directions) || !Inside(hotspot, hotspots) || !Inside(point, 3)) return scratchReal_ = 0.0f;
    return damage[Extent(direction) + Extent(directions) * (Extent(hotspot) + Extent(hotspots) * point)];
}

float& HotspotTimeStores::CycleRate(std::int32_t direction, std::int32_t hotspot, std::int32_t point) {
    if (!Inside(direction, directions) || !Inside(hotspot, hotspots) || !Inside(point, 3)) return scratchReal_ = 0.0f;
    return cycleRate[Extent(direction) + Extent(directions) * (Extent(hotspot) + Extent(hotspots) * point)];
}

std::int32_t& HotspotTimeStores::CycleCount(std::int32_t direction, std::int32_t hotspot, std::int32_t point) {
    if (!Inside(direction, directions) || !Inside(hotspot, hotspots) || !Inside(point, 3)) return scratchInteger_ = 0;
    return cycleCount[Extent(direction) + Extent(directions) * (Extent(hotspot) + Extent(hotspots) * point)];
}

// The slots of one direction, hotspot and point are contiguous. Slots past rangeSlots fall to the
// scratch value.
float& HotspotTimeStores::Range(std::int32_t slot, std::int32_t direction, std::int32_t hotspot, std::int32_t point) {
    if (!Inside(slot, rangeSlots) || !Inside(direction, directions) || !Inside(hotspot, hotspots) || !Inside(point, 3))
        return scratchReal_ = 0.0f;
    return ranges[Extent(slot) +
                  Extent(rangeSlots) *
                      (Extent(direction) + Extent(directions) * (Extent(hotspot) + Extent(hotspots) * point))];
}

std::int32_t& HotspotTimeStores::RangeCount(std::int32_t which, std::int32_t direction, std::int32_t hotspot,
                                            std::int32_t point) {
    if (!Inside(which, 2) || !Inside(direction, directions) || !Inside(hotspot, hotspots) || !Inside(point, 3))
        return scratchInteger_ = 0;
    return rangeCounts[Extent(which) +
                       2 * (Extent(direction) + Extent(directions) * (Extent(hotspot) + Extent(hotspots) * point))];
}

// There is no hotspot index, so each hotspot overwrites the tensors of the one before. Point 3
// must therefore be checked after point 2 of the same hotspot and before the next hotspot starts.
std::array<float, 12>& HotspotTimeStores::Tensor(std::int32_t step, std::int32_t direction) {
    if (!Inside(step, steps) || !Inside(direction, directions)) return scratchTensor_ = {};
    return tensors[Extent(step) + Extent(steps) * direction];
}

// ---- The check of one point -------------------------------------------------------------------

void HotspotTimeReset() {
    // Assigned from a named fresh block: GCC 12 takes the members of a temporary for unset.
    const HotspotWords fresh;
    Words() = fresh;
}

// The calls for one hotspot depend on each other: point 2 stores its tensors and weld normal
// words, point 3 uses them and also fills the series of point 1. For the kind HOTSPOTS the order
// is thus 2, 3, 1. The first half fills the series of the point, the second half counts its damage
// for each direction.
void KBTDOH(const HotspotTimeCall& call, HotspotTimeStores& stores, HotspotTimeResult& result) {
    // Cleared before anything can return early, so no result of the previous point survives.
    result = HotspotTimeResult{};
    HotspotWords& words = Words();
    ApplicationState& app = TheApplicationState();
    RestoreTimeSeries(app);
    RunState& run = TheRunState();

    // The element family and the type count.
    std::int32_t family = 0, fs = 0;
    support::ELTKND(call.elementType, family, fs);
    // This is only the starting status; failures further down overwrite it with 1, 2 or -6.
    result.status = fs;
    result.typeCount = TypeCount(call.elementType);
    if (call.point < 1 || call.point > 3) {
        // The message is repeated for each direction, and given once even when the call has none.
        for (std::int32_t d = 0; d < std::max(call.directions, 1); ++d) {
            support::MSGPUT("/KBTDOH/ Fatigue point not found");
            support::MSGPUT(" ");
            support::MSGUSE(2);
        }
        return;
    }

    // Settings, the window and the duration.
    float scaling = 1.0f, userYears = 0.0f, life = 0.0f;
    database::DAGERC("STRESS SCALING FACTOR", scaling);
    // A stored factor of zero counts as not set and is replaced by 1.
    if (scaling == 0.0f) scaling = 1.0f;
    database::DAGERC("DURATION TIME FATIGUE DAMAGE", userYears);
    database::DAGERC("FATIGUE LIFE", life);
    const std::string kind = SettingText("FATIGUE CHECK POINTS", 15);
    TimeStepTable steps;
    // No more directions are asked for than the stores can hold.
    if (!TimeStepTableOf(app, std::min(call.directions, stores.directions), steps)) {
        support::MSGPUT("Error in KBTDOH");
        support::MSGPUT("No time series of a time-history results transfer");
        support::MSGUSE(2);
        result.status = 1;
        return;
    }
    TimeWindow window = steps.window;
    // The step count is capped by the capacity of the stores, since the loop index j is also the
    // store index.
    window.steps = std::min(window.steps, stores.steps);
    const std::int32_t D = steps.directions;
    // Hotspots and points are numbered from 1 in the call and from 0 in the stores.
    const std::int32_t h = call.hotspot - 1;
    const std::int32_t p = call.point - 1;
    const std::int32_t stored = StoredTimeSteps();

    // The step times of the directions.
    const std::int32_t times = std::min((window.last - window.first + window.interval) / window.interval, stores.steps);
    for (std::int32_t d = 0; d < D; ++d)
        for (std::int32_t k = 0; k < times; ++k)
            stores.StepTime(k, d) = steps.Time(window.first + k * window.interval, d);

    // The time loop; the hotspot itself of the kind HOTSPOTS has its series from the 3t/2 point.
    const PhaseGrid grid = TimeDomainPhaseGrid();
    const float epsilon = numerics::RMCONS(4);
    // The setting comes padded to 15 characters, hence the trim before the comparison.
    const bool hotspots = support::SameText(support::TrimBlank(kind), "HOTSPOTS");
    const std::int32_t P = std::max(run.CheckPointCount, 1);
    // Looked up once for the time loop: the load-case fields, the weld-normal-line method and
    // the hotspot's read-out points.
    const ResultCaseFields caseFields = ResultCaseFieldsOf();
    SizeStepCases(steps, call.stepCases);
    StepCase ownCase;
    const CheckPointSource pointKind = CheckPointSourceOf(kind, 0);
    RealWeldNormalChoice choice;
    bool prepared = false;
    const std::int32_t method = WeldNormalLineMethod();
    HotspotReadOutPoints readOut;
    bool readOutRead = false;
    bool firstRead = true;
    // Steps taken per direction, carried from the time loop to the damage loop.
    std::vector<std::int32_t> filled(Extent(D), 0);
    // Returns true when no weld normal line is at hand (flag other than 1) but these stresses need
    // one. It has then already set status 2 and zeroed the totals, so the caller returns at once
    // and skips the damage loop.
    auto missing = [&](std::span<const float> stresses, std::int32_t flag) {
        if (flag == 1 || !NeedsWeldNormalLine(call.elementType, stresses, epsilon)) return false;
        WeldNormalLineMissing(call.elementType);
        result.status = 2;
        result.damage = result.cycles = 0.0f;
        return true;
    };
    for (std::int32_t d = 0; d < D; ++d) {
        const std::int32_t n = DirectionStepCount(window, std::min(stored, steps.OwnSteps(d)));
        // Recorded before the skip below, because the damage loop needs the count for point 1 as
        // well.
        filled[Extent(d)] = n;
        if (call.point == 1 && hotspots) continue;
        for (std::int32_t j = 0; j < n; ++j) {
            const std::int32_t s = window.first + j * window.interval;
            const StepCase& stepCase = StepCaseOf(steps, s, d, caseFields, call.stepCases, ownCase);
            const std::int32_t complexFlag = stepCase.complexFlag, internal = stepCase.internal, st = stepCase.status;
            const std::array<char, 8>& name = stepCase.name;
            // A failed step is reported and passed over, but keeps its place j. Its series entry
            // holds what was there before, which is zero in freshly allocated stores, and still
            // enters the count.
            if (st != 0 || internal < 1) {
                StepReadFailure("KBTDOH", interface_file::kRecordEmpty);
                result.status = 1;
                continue;
            }
            CheckPointReadCall rc;
            rc.element = call.internalElement;
            rc.internal_case = internal;
            rc.parts_minus_1 = complexFlag == 1 ? 1 : 0;
            // Stays 1 until a read succeeds, since firstRead is cleared only after that; failed
            // steps at the start do not use it up.
            rc.first_case = firstRead ? 1 : 2;
            rc.first_frequency = 1;
            rc.kind = kind;
            rc.hotspot_record = call.hotspotRecord;
            rc.selector = call.point;
            rc.scf = call.scf;
            rc.factor = scaling;
            run.HotspotSelector = call.point;
            std::int32_t face = 0;
            if (ReadCheckPointStresses(words.read, rc, face) != 0) {
                if (words.read.record_status != 0) StepReadFailure("KBTDOH", words.read.record_status);
                result.status = 1;
                continue;
            }
            std::int32_t flag = 0;
            // Pi is the sector used when no weld normal line is read.
            float sector = 3.1415927f;
            std::array<float, 3> direction{};
            // The lines are read once per call, after the first successful read, because
            // PointCosines works on the definition held in words.read.
            if (firstRead && call.weldNormalLines) {
                std::vector<float> dirs(static_cast<std::size_t>(3 * P), 0.0f);
                const std::vector<float> cosines = PointCosines(words.read.definition, P);
                KBWNLR(P, kind, call.hotspotName, cosines, flag, sector, dirs);
                // The side is forced into 1 to P, then made an offset: with P = 4, side 7 becomes
                // 4, at is 3, and the direction is taken from entries 9 to 11.
                const std::int32_t at = std::clamp(call.side, 1, P) - 1;
                if (flag == 1) std::copy_n(dirs.begin() + 3 * at, 3, direction.begin());
                if (call.point == 2) {
                    words.wnlFlag = flag;
                    words.direction = direction;
                    words.sector = sector;
                }
            } else if (firstRead && call.point == 2) {
                // Without weld normal lines, point 2 must clear the kept words, or the line of an
                // earlier hotspot would still apply.
                words.wnlFlag = 0;
                words.direction = {};
                words.sector = sector;
            }
            firstRead = false;
            // Taken from the kept words at every step and for every point, so point 3 is checked
            // with the line that point 2 left.
            flag = words.wnlFlag;
            direction = words.direction;
            sector = words.sector;
            // The weld-normal choice of the point, the same at every step: prepared once.
            if (!prepared) {
                choice = RealWeldNormalChoiceOf(method, flag, sector, direction);
                prepared = true;
            }
            // A complex case passes all twelve values with the phase grid; a real case needs only
            // the first six and the choice prepared above.
            auto stress = [&](const std::array<float, 12>& t) {
                return rc.parts_minus_1 == 1 ? FatigueStress(method, flag, grid, sector, direction, t, 1)
                                             : FatigueStress(choice, std::span<const float, 6>(t.data(), 6));
            };
            std::int32_t point = P;
            std::array<float, 12> v{};
            CheckPointVector(words.read, false, pointKind, 0, P, point, rc.parts_minus_1, v);
            const std::span<const float> own(v.data(), 6);
            if (call.point == 2) {
                // Stored before any stress is formed, because point 3 needs the whole tensor of
                // the same step for its extrapolation.
                stores.Tensor(j, d) = v;
                if (missing(own, flag)) return;
                stores.Series(j, d, h, 1) = stress(v);
                // Built from pointer and length, as the eight characters carry no terminator.
                stores.CaseName(h, d, j) = std::string(name.data(), name.size());
            } else if (call.point == 3) {
                const std::array<float, 12> vi = stores.Tensor(j, d);
                std::array<float, 12> at{};
                // The read-out points of the hotspot, read at the first step that extrapolates.
                if (!readOutRead) {
                    readOut = HotspotReadOutPointsOf(call.hotspotRecord);
                    readOutRead = true;
                }
                // The tensors are extrapolated component by component before a stress is taken
                // from the result. The stress of point 3 comes from v, that of point 1 from at.
                HotspotSeriesExtrapolation(readOut, 12, vi, v, at);
                if (missing(own, flag)) return;
                stores.Series(j, d, h, 2) = stress(v);
                stores.Series(j, d, h, 0) = stress(at);
            }
        }
    }

    // The damage of the point over the directions.
    const std::int32_t side = std::max(call.side, 1);
    std::array<float, 10> parameters{};
    for (std::size_t q = 0; q < 10; ++q) {
        // Each side has ten values in snRows: side 3 reads entries 20 to 29. Entries past the end
        // count as 0.
        const std::size_t w = static_cast<std::size_t>(10 * (side - 1)) + q;
        parameters[q] = w < call.snRows.size() ? call.snRows[w] : 0.0f;
    }
    std::array<float, 9> segments{};
    std::int32_t nseg = 0;
    fd_snseg(parameters, segments, nseg);
    const float factor = Extent(side - 1) < call.rangeFactors.size() ? call.rangeFactors[Extent(side - 1)] : 1.0f;
    double damage = 0.0, cycles = 0.0;
    for (std::int32_t d = 0; d < D; ++d) {
        const std::int32_t n = std::min(filled[Extent(d)], stores.steps);
        std::vector<float> values(Extent(n), 0.0f);
        for (std::int32_t j = 0; j < n; ++j) values[Extent(j)] = stores.Series(j, d, h, p);
        SeriesCount c;
        CountSeries(values, window.timeStep, window.threshold, nseg, segments, factor, call.timeOption, life, userYears,
                    c);
        // Directions counted before this one stay in the stores, but the totals of the result are
        // not set.
        if (c.status == -6) {
            support::MSGPUT("/KBTDOH/ ERROR IN MEMORY ALLOCATION");
            support::MSGPUT(" ");
            support::MSGUSE(2);
            result.status = -6;
            return;
        }
        stores.Damage(d, h, p) = c.damage;
        stores.CycleRate(d, h, p) = c.cycleRate;
        stores.CycleCount(d, h, p) = c.cycles;
        // Only as many ranges are copied as there are slots, while the counts are stored uncapped.
        // A reader has to limit them to rangeSlots.
        const std::int32_t copied =
            std::min<std::int32_t>(static_cast<std::int32_t>(c.ranges.size()), stores.rangeSlots);
        for (std::int32_t r = 0; r < copied; ++r) stores.Range(r, d, h, p) = c.ranges[Extent(r)];
        stores.RangeCount(0, d, h, p) = c.counted;
        stores.RangeCount(1, d, h, p) = 0;
        // With a threshold, the kept ranges overwrite the first slots. If 5 ranges were copied and
        // 3 are kept, slots 0 to 2 hold the kept ones and 3 and 4 still hold the earlier copy, so
        // entry 1 of RangeCount marks where the kept ones end.
        if (window.threshold > 0.0f && c.counted >= 1) {
            const std::int32_t kept =
                std::min<std::int32_t>(static_cast<std::int32_t>(c.kept.size()), stores.rangeSlots);
            for (std::int32_t r = 0; r < kept; ++r) stores.Range(r, d, h, p) = c.kept[Extent(r)];
            stores.RangeCount(1, d, h, p) = static_cast<std::int32_t>(c.kept.size());
        }
        // Summed in double over the directions and narrowed to float only once at the end.
        damage += c.damage;
        cycles += c.cycles;
    }
    result.damage = static_cast<float>(damage);
    result.cycles = static_cast<float>(cycles);
    std::vector<float>& pointDamage = RealWork(WorkArray::PointDamage);
    std::vector<float>& pointCycles = RealWork(WorkArray::PointCycles);
    // Only the first entry is written, and only if the work array has one. The early returns above
    // leave both arrays as they were.
    if (!pointDamage.empty()) pointDamage[0] = result.damage;
    if (!pointCycles.empty()) pointCycles[0] = result.cycles;
}

}  // namespace kalbro::fatigue
