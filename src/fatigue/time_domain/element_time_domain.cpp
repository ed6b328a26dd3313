// KBTIME: the time-domain fatigue check of one element.
#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "database/settings_store.h"
#include "fatigue/geometry/elements/check_point_layout.h"
#include "fatigue/geometry/stresses/hotspot_stress.h"
#include "fatigue/geometry/member_tables.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/run_state.h"
#include "fatigue/spectral/stress_blocks/check_point_read.h"
#include "fatigue/spectral/stress_blocks/rainflow.h"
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

// Positions per element. KBTIME clamps the caller's number to this, as its per-position arrays and
// the check-point list have this fixed size.
constexpr std::int32_t kMaxPositions = 8;
constexpr std::int32_t kMaxElementPoints = 10;
constexpr std::int32_t kBlockSteps = 64;  // steps whose fatigue stresses are worked together

std::string SettingText(std::string_view key, std::size_t length) {
    std::string text(length, ' ');
    database::DAGETC(key, text);
    return text;
}

}  // namespace

// Builds a fatigue stress series for each direction and position, counts each series into damage,
// sums over the directions and reports the worst position. A step that cannot be read sets status
// 1 but does not stop the check; a missing weld normal line gives status 2 and failed memory -6,
// both ending it.
void KBTIME(const ElementTimeCall& call, std::span<float> damages, std::span<float> cycles, ElementTimeResult& result) {
    // Cleared before anything can fail, so that an early return does not leave the results of a
    // previous element behind.
    result = ElementTimeResult{};
    std::fill(damages.begin(), damages.end(), 0.0f);
    std::fill(cycles.begin(), cycles.end(), 0.0f);
    ApplicationState& app = TheApplicationState();
    RestoreTimeSeries(app);
    const RunState& run = TheRunState();
    result.files = call.printDestination == 3 ? 2 : 1;

    // Settings and dump options.
    std::int32_t all = 0, sorted = 0;
    database::DAGEIC("DUMP TIME STRESS ALL", all);
    database::DAGEIC("STRESS RANGE SORTED", sorted);
    float userYears = 0.0f, scaling = 1.0f;
    database::DAGERC("DURATION TIME FATIGUE DAMAGE", userYears);
    database::DAGERC("STRESS SCALING FACTOR", scaling);
    // A factor of 0 counts as not set; used as it is, it would turn every stress into zero.
    if (scaling == 0.0f) scaling = 1.0f;
    const bool seriesDump = run.Dump.On(kDumpTimeStresses);
    const bool rangePrint = run.Dump.On(kDumpTimeRanges);
    // The time-series dump brings the range lists with it, even when these were not asked for.
    const bool rangeOutput = seriesDump || rangePrint;

    // The time window.
    TimeStepTable steps;
    if (!TimeStepTableOf(app, call.directions, steps)) {
        support::MSGPUT("Error in KBTIME");
        support::MSGPUT("No time series of a time-history results transfer");
        support::MSGUSE(2);
        result.status = 1;
        return;
    }
    const TimeWindow& window = steps.window;
    const std::int32_t N = window.steps;
    const std::int32_t D = steps.directions;
    const std::int32_t P = std::clamp(call.positions, 0, kMaxPositions);

    // The element and its check-point layout.
    std::int32_t nsp = 0, type = 0;
    std::array<std::int32_t, kMaxElementPoints> elements{};
    KBMCON(call.memberRecord, nsp, type, elements);
    // The first element of the member record is the one whose stress records are read for every
    // position.
    const std::int32_t internalElement = nsp > 0 ? elements[0] : 0;
    std::int32_t family = 0, fs = 0;
    support::ELTKND(type, family, fs);
    const std::string side = SettingText("FATIGUE CHECK SIDE", 8);
    std::int32_t layout = 2, elementPoints = 0, checkPoints = 0;
    std::array<std::int32_t, 8> list{};
    KBCPLY(call.kind, type, layout, side, elementPoints, checkPoints, list);
    ReportedPointNumbers(call.kind, side, type, list);
    elementPoints = std::clamp(elementPoints, 0, kMaxElementPoints);
    const std::int32_t stored = StoredTimeSteps();

    // Work arrays: the series (step, direction, position), the case name of each step (8 characters).
    std::vector<float> series;
    std::vector<char> caseNames;
    std::vector<std::int32_t> filled;
    // The records of a block of steps, read together once the gather is ready.
    std::vector<float> blockWords;
    try {
        // The series starts at zero, so a step that fails to read later stands in it as zero
        // stress.
        series.assign(static_cast<std::size_t>(N) * static_cast<std::size_t>(D) * static_cast<std::size_t>(P), 0.0f);
        caseNames.assign(static_cast<std::size_t>(N) * static_cast<std::size_t>(D) * 8, ' ');
        filled.assign(static_cast<std::size_t>(D), 0);
        // One slot per step, sized for the longest record: a ready gather has a length of at most
        // kRecordBufferWords, so 64 records at that stride fit.
        blockWords.assign(static_cast<std::size_t>(kBlockSteps) * kRecordBufferWords, 0.0f);
    } catch (const std::bad_alloc&) {
        support::MSGPUT("/KBTIME/ ERROR IN MEMORY ALLOCATION");
        support::MSGPUT(" ");
        support::MSGUSE(2);
        result.status = -6;
        return;
    }
    // Steps run fastest, then directions, then positions, so that the series of one direction and
    // position is contiguous and can be counted in place. With N = 100 and D = 2, step 3 of
    // direction 1 at position 2 is at 3 + 100 * (1 + 2 * 2) = 503.
    auto at = [&](std::int32_t k, std::int32_t i, std::int32_t j) {
        return static_cast<std::size_t>(k) +
               static_cast<std::size_t>(N) * (static_cast<std::size_t>(i) + static_cast<std::size_t>(D) * j);
    };
    // Names do not depend on the position, so position 0 of the same index serves, at eight
    // characters a step.
    auto caseName = [&](std::int32_t k, std::int32_t i) {
        return std::string_view(caseNames.data() + 8 * at(k, i, 0), 8);
    };

    // The stress series.
    const PhaseGrid grid = TimeDomainPhaseGrid();
    const float epsilon = numerics::RMCONS(4);
    // Looked up once for the step loop: the load-case fields and the weld-normal-line method.
    const ResultCaseFields caseFields = ResultCaseFieldsOf();
    const std::int32_t method = WeldNormalLineMethod();
    SizeStepCases(steps, call.stepCases);
    StepCase ownCase;
    const CheckPointSource pointKind = CheckPointSourceOf(call.kind, family);
    CheckPointRead read;
    StepStressGather gather;
    // Each of these changes once per element: firstRead after the first record formed, lineRead
    // after the weld normal line is read, gatherTried after the first real record, whether or not
    // the gather became ready.
    bool firstRead = true, lineRead = false, gatherTried = false;
    std::int32_t wnlFlag = 0;
    float sector = 0.0f;
    std::vector<float> wnlDirections(static_cast<std::size_t>(3 * std::max(elementPoints, 1)), 0.0f);
    // The weld-normal choice of every position, prepared at the first step that reaches it.
    std::array<RealWeldNormalChoice, kMaxPositions> choices{};
    std::array<bool, kMaxPositions> prepared{};
    bool allPrepared = false;  // every position's choice prepared
    // Where the real stresses of every position lie in the element-point words, found at the first
    // real step.
    std::array<CheckPointPlace, kMaxPositions> places{};
    std::array<bool, kMaxPositions> placed{};
    // The real stress sets of the positions of a block of steps, their fatigue stresses worked
    // together at the block's end.
    std::array<float, 6 * kMaxPositions * kBlockSteps> tensors{};
    std::array<float, kMaxPositions * kBlockSteps> values{};
    std::array<std::int32_t, kBlockSteps> blockSteps{};
    std::int32_t blockCount = 0;
    // Works the collected real steps of direction i and stores them in the series. The sets lie
    // step by step with the P positions inside each, so with P = 4 position 1 of the third
    // collected step is value 2 * 4 + 1 = 9.
    auto fatigueStresses = [&](std::int32_t i) {
        if (blockCount == 0 || P < 1) return;
        const std::size_t n = static_cast<std::size_t>(blockCount) * static_cast<std::size_t>(P);
        SelectedPrincipalStresses(std::span<const RealWeldNormalChoice>(choices.data(), static_cast<std::size_t>(P)),
                                  std::span<const float>(tensors.data(), 6 * n), std::span<float>(values.data(), n));
        for (std::int32_t b = 0; b < blockCount; ++b)
            for (std::int32_t j = 0; j < P; ++j) {
                const float v = values[static_cast<std::size_t>(b * P + j)];
                // The collected sets need not be consecutive steps, since complex and failed ones
                // are left out; blockSteps gives the step each one belongs to. A result that is
                // not finite goes in as zero, to keep it out of the counting.
                series[at(blockSteps[static_cast<std::size_t>(b)], i, j)] = std::isfinite(v) ? v : 0.0f;
            }
        blockCount = 0;
    };
    // The load cases of a block of steps and their records' pointer-table entries, read before its
    // steps are.
    std::array<StepCase, kBlockSteps> cases{};
    std::array<std::int32_t, kBlockSteps> internals{};
    std::array<std::int64_t, kBlockSteps> entries{};
    // The words of the steps' records of the block as read together (counts 0: read step by step),
    // and the record words of every position's stresses through the gather.
    std::array<std::int32_t, kBlockSteps> blockCounts{};
    std::array<std::int64_t, kBlockSteps> realEntries{};
    bool blockLoaded = false;
    std::array<GatheredPick, kMaxPositions> picks{};
    // Decided once, at the first real step after the gather became ready. State 2 is final: if one
    // position has no pick, the whole element is read step by step.
    std::int32_t picked = 0;  // 0 not yet, 1 every position has its pick, 2 read step by step
    for (std::int32_t i = 0; i < D; ++i) {
        // A direction may hold fewer steps than the window, so its own and the stored number limit
        // it. The counting and the dump later use this length and not N.
        const std::int32_t n = DirectionStepCount(window, std::min(stored, steps.OwnSteps(i)));
        filled[static_cast<std::size_t>(i)] = n;
        for (std::int32_t k = 0; k < n; ++k) {
            const std::size_t c = static_cast<std::size_t>(k % kBlockSteps);
            if (c == 0) {
                // The last block of a direction may be short: with n = 150 the one starting at
                // step 128 has 22 steps.
                const std::int32_t m = std::min(kBlockSteps, n - k);
                for (std::int32_t b = 0; b < m; ++b) {
                    const std::size_t u = static_cast<std::size_t>(b);
                    // Series index k stands for time step first + k * interval: with first 11 and
                    // interval 2, index 65 is step 141. The result is copied into cases because
                    // ownCase is handed over again for every step.
                    cases[u] = StepCaseOf(steps, window.first + (k + b) * window.interval, i, caseFields,
                                          call.stepCases, ownCase);
                    internals[u] = cases[u].status == 0 ? cases[u].internal : 0;
                }
                StressRecordEntries(read, internalElement,
                                    std::span<const std::int32_t>(internals.data(), static_cast<std::size_t>(m)),
                                    std::span<std::int64_t>(entries.data(), static_cast<std::size_t>(m)));
                // The counts of the previous block must go, or its words would be taken for the
                // steps of this one.
                blockCounts.fill(0);
                blockLoaded = false;
            }
            const StepCase& stepCase = cases[c];
            const std::int32_t complexFlag = stepCase.complexFlag, internal = stepCase.internal, st = stepCase.status;
            const std::array<char, 8>& name = stepCase.name;
            if (st != 0 || internal < 1) {
                // The step is reported and skipped; its place in the series keeps the zero and
                // still counts towards the length.
                StepReadFailure("KBTIME", interface_file::kRecordEmpty);
                result.status = 1;
                continue;
            }
            std::copy(name.begin(), name.end(), caseNames.begin() + static_cast<std::ptrdiff_t>(8 * at(k, i, 0)));
            CheckPointReadCall rc;
            rc.element = internalElement;
            rc.internal_case = internal;
            // Real and complex steps may alternate within a series, so this is set anew for each
            // step, and the gather paths below are passed by for a complex one.
            rc.parts_minus_1 = complexFlag == 1 ? 1 : 0;
            rc.first_case = firstRead ? 1 : 2;
            rc.first_frequency = 1;
            rc.kind = call.kind;
            rc.factor = scaling;
            // A record of the element's own layout is gathered, another formed in full.
            std::int32_t formed = 2;
            const float* blockRecord = nullptr;
            // The places are found while the first real step is worked, so the picks can be made
            // at the earliest one real step after it.
            if (gather.ready && rc.parts_minus_1 == 0 && picked == 0) {
                picked = 1;
                for (std::int32_t j = 0; j < P; ++j) {
                    const std::size_t u = static_cast<std::size_t>(j);
                    if (!placed[u] || !GatheredPickOf(gather, places[u], picks[u])) picked = 2;
                }
            }
            if (gather.ready && rc.parts_minus_1 == 0 && picked == 1 && !blockLoaded) {
                // The rest of the block's records, from this step on, in one pass.
                const std::int32_t m = std::min(kBlockSteps, n - (k - static_cast<std::int32_t>(c)));
                const std::size_t from = c, count = static_cast<std::size_t>(m) - c;
                // Only real steps' records: the pass stops at a complex one, read in full by itself.
                for (std::size_t u = from; u < from + count; ++u)
                    realEntries[u] = cases[u].status == 0 && cases[u].complexFlag != 1 ? entries[u] : 0;
                ReadHeldStepRecords(read, internalElement,
                                    std::span<const std::int32_t>(internals.data() + from, count),
                                    std::span<const std::int64_t>(realEntries.data() + from, count),
                                    std::span<float>(blockWords.data() + from * static_cast<std::size_t>(gather.length),
                                                     count * static_cast<std::size_t>(gather.length)),
                                    gather.length, std::span<std::int32_t>(blockCounts.data() + from, count));
                // Set even when the pass stopped early. The steps it did not reach have a count of
                // 0 and take the single read below, which clears this again.
                blockLoaded = true;
            }
            // The stresses are taken from the block's words here and read.points is not filled, so
            // later code must go through blockRecord and not through read.
            if (gather.ready && rc.parts_minus_1 == 0 && picked == 1 && blockCounts[c] > 0) {
                const std::span<const float> record(blockWords.data() + c * static_cast<std::size_t>(gather.length),
                                                    static_cast<std::size_t>(gather.length));
                if (GatheredRecordSound(gather, record, blockCounts[c])) {
                    blockRecord = record.data();
                    formed = 0;
                } else {
                    // Formed in full from the buffer, with its reports.
                    PlaceStressRecord(read, record, blockCounts[c]);
                    // Case 0 tells ReadCheckPointStresses to use the record just placed in the
                    // buffer and not to read it again.
                    rc.internal_case = 0;
                }
            } else if (gather.ready && rc.parts_minus_1 == 0) {
                formed = ReadGatheredStresses(read, rc, gather, entries[c]);
                // The record is already in the buffer, so it is formed from there without a second
                // read.
                if (formed == 2) rc.internal_case = 0;
                // The records after one read by itself are read together again from the next step.
                blockLoaded = false;
            }
            // Needs every choice prepared, because this path skips the loop that prepares them.
            if (blockRecord != nullptr && allPrepared) {
                // A sound record of the block once every position has its choice: the positions'
                // stresses straight into the block's sets, as the loop below takes them.
                float* sets = tensors.data() + static_cast<std::ptrdiff_t>(6 * blockCount * P);
                for (std::int32_t j = 0; j < P; ++j)
                    GatheredRealStresses(picks[static_cast<std::size_t>(j)], blockRecord, rc.factor,
                                         std::span<float, 6>(sets + 6 * j, 6));
                bool lineNeeded = false;
                for (std::int32_t j = 0; j < P && wnlFlag != 1; ++j)
                    lineNeeded =
                        lineNeeded || NeedsWeldNormalLine(type, std::span<const float>(sets + 6 * j, 6), epsilon);
                // When a line is missing, control falls through to the position loop, which gives
                // the message and ends the check in one place.
                if (!lineNeeded) {
                    blockSteps[static_cast<std::size_t>(blockCount++)] = k;
                    // The block is worked as soon as it is full, before another step could write
                    // past the arrays.
                    if (blockCount == kBlockSteps) fatigueStresses(i);
                    continue;
                }
            }
            // Reached by complex steps, by real ones before the gather is ready, and by records of
            // another layout or with a value that is not finite.
            if (formed == 2) formed = ReadCheckPointStresses(read, rc, layout);
            if (formed != 0) {
                if (read.record_status != 0) StepReadFailure("KBTIME", read.record_status);
                result.status = 1;
                continue;
            }
            if (!gatherTried && rc.parts_minus_1 == 0) {
                // Must come straight after a successful forming, while the buffer still holds the
                // record the markers are to replace. It is not tried again, as each attempt costs
                // two more passes.
                PrepareStepStressGather(read, rc, gather);
                gatherTried = true;
            }
            firstRead = false;
            if (!lineRead) {
                // The cosines come from the element definition in read, so this has to wait for
                // the first record formed.
                const std::vector<float> cosines = PointCosines(read.definition, elementPoints);
                KBWNLR(elementPoints, call.kind, call.memberName, cosines, wnlFlag, sector, wnlDirections);
                lineRead = true;
            }
            for (std::int32_t j = 0; j < P; ++j) {
                const std::size_t u = static_cast<std::size_t>(j);
                std::int32_t point = list[u];
                // A real step's stresses go straight into the block's sets, from the place of the
                // check point found at the first real step.
                std::array<float, 12> vector{};
                float* stresses = vector.data();
                if (rc.parts_minus_1 == 1) {
                    CheckPointVector(read, false, pointKind, elementPoints, j + 1, point, rc.parts_minus_1, vector);
                } else {
                    if (!placed[u]) {
                        places[u] = CheckPointPlaceOf(pointKind, elementPoints, j + 1, point, 0, read.points.size());
                        placed[u] = true;
                    }
                    // The direction is later looked up by the point number of the place, which may
                    // differ from the one in the list.
                    point = places[u].point;
                    stresses = tensors.data() + static_cast<std::ptrdiff_t>(6 * (blockCount * P + j));
                    if (blockRecord != nullptr)
                        GatheredRealStresses(picks[u], blockRecord, rc.factor, std::span<float, 6>(stresses, 6));
                    else
                        CheckPointRealStresses(read, places[u], std::span<float, 6>(stresses, 6));
                }
                // Tested for every position at every step, also after its choice is prepared,
                // since the need depends on the stresses of the step.
                if (wnlFlag != 1 && NeedsWeldNormalLine(type, std::span<const float>(stresses, 6), epsilon)) {
                    // Not checked: no result for the element.
                    WeldNormalLineMissing(type);
                    // Nothing from the steps already worked is kept. The reset also clears the
                    // number of files, which is therefore set again.
                    std::fill(damages.begin(), damages.end(), 0.0f);
                    std::fill(cycles.begin(), cycles.end(), 0.0f);
                    result = ElementTimeResult{};
                    result.files = call.printDestination == 3 ? 2 : 1;
                    result.status = 2;
                    return;
                }
                if (rc.parts_minus_1 != 1 && prepared[u]) continue;
                // Stays zero without a weld normal line or when the point number is out of range.
                // Directions lie three to a point, so point 3 takes entries 6 to 8.
                std::array<float, 3> direction{};
                if (wnlFlag == 1 && point >= 1 && point <= elementPoints)
                    std::copy_n(wnlDirections.begin() + 3 * (point - 1), 3, direction.begin());
                if (rc.parts_minus_1 == 1) {
                    // A complex step needs the search over the wave phase, so it is worked at once
                    // and does not join the block.
                    series[at(k, i, j)] =
                        FatigueStress(method, wnlFlag, grid, sector, direction, vector, rc.parts_minus_1);
                    continue;
                }
                choices[u] = RealWeldNormalChoiceOf(method, wnlFlag, sector, direction);
                prepared[u] = true;
            }
            if (rc.parts_minus_1 != 1) {
                allPrepared = std::all_of(prepared.begin(), prepared.begin() + P, [](bool p) { return p; });
                // Counted only after all positions have written their sets, as these are placed by
                // the old value of blockCount.
                blockSteps[static_cast<std::size_t>(blockCount++)] = k;
                if (blockCount == kBlockSteps) fatigueStresses(i);
            }
        }
        // Works the part block left at the end of a direction; carried over, its stresses would be
        // stored under the next direction.
        fatigueStresses(i);
    }

    // The damage of every position over the directions.
    const std::int32_t F = result.files;
    std::vector<float> positionDamage(static_cast<std::size_t>(P), 0.0f);
    std::vector<std::int64_t> positionCycles(static_cast<std::size_t>(P), 0);
    // Every count is kept until the end, because the range lists are written only after the worst
    // position is known.
    std::vector<std::vector<SeriesCount>> counts(static_cast<std::size_t>(P),
                                                 std::vector<SeriesCount>(static_cast<std::size_t>(D)));
    for (std::int32_t j = 0; j < P; ++j) {
        std::array<float, 10> parameters{};
        for (std::size_t q = 0; q < 10; ++q) {
            // Ten S-N parameters per position: position 2 takes words 20 to 29. Words the caller
            // did not give count as zero.
            const std::size_t w = static_cast<std::size_t>(10 * j) + q;
            parameters[q] = w < call.snParameters.size() ? call.snParameters[w] : 0.0f;
        }
        std::array<float, 9> segments{};
        std::int32_t nseg = 0;
        fd_snseg(parameters, segments, nseg);
        // The position's stress factor enters only here, in the counting; the series itself stays
        // without it.
        const float factor = static_cast<std::size_t>(j) < call.stressFactors.size()
                                 ? call.stressFactors[static_cast<std::size_t>(j)]
                                 : 1.0f;
        for (std::int32_t i = 0; i < D; ++i) {
            SeriesCount& c = counts[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)];
            const std::int32_t n = filled[static_cast<std::size_t>(i)];
            const std::span<const float> values(series.data() + at(0, i, j), static_cast<std::size_t>(n));
            CountSeries(values, window.timeStep, window.threshold, nseg, segments, factor, call.timeOption, call.life,
                        userYears, c);
            if (c.status == -6) {
                support::MSGPUT("/KBTIME/ ERROR IN MEMORY ALLOCATION");
                support::MSGPUT(" ");
                support::MSGUSE(2);
                // The totals have not yet been copied out, so damages and cycles still hold the
                // zeros set at the start.
                result.status = -6;
                return;
            }
            // Damage and cycles add up over the directions; the cycles are summed in 64 bits so
            // that many long series do not overflow.
            positionDamage[static_cast<std::size_t>(j)] += c.damage;
            positionCycles[static_cast<std::size_t>(j)] += c.cycles;
        }
    }

    // The worst position: the first with the largest damage.
    std::int32_t worst = 0;
    // A tie keeps the lower position: damages 0.4, 0.7, 0.7 give index 1.
    for (std::int32_t j = 1; j < P; ++j)
        if (positionDamage[static_cast<std::size_t>(j)] > positionDamage[static_cast<std::size_t>(worst)]) worst = j;
    if (P > 0) {
        result.damage = positionDamage[static_cast<std::size_t>(worst)];
        // The result holds 32 bits, so a larger sum is capped at the largest value and does not
        // wrap round.
        result.cycles = static_cast<std::int32_t>(
            std::min<std::int64_t>(positionCycles[static_cast<std::size_t>(worst)], 2147483647));
        // One or two positions are reported by their check-point number from the list, three or
        // more by their order from 1: index 2 of four gives 3.
        result.position = P < 3 ? list[static_cast<std::size_t>(worst)] : worst + 1;
    }
    for (std::int32_t j = 0; j < P; ++j) {
        const std::size_t u = static_cast<std::size_t>(j);
        // The caller's spans may be shorter than P, in which case the extra positions are dropped;
        // entries beyond P keep the zero from the start.
        if (u < damages.size()) damages[u] = positionDamage[u];
        if (u < cycles.size()) cycles[u] = static_cast<float>(positionCycles[u]);
    }

    // The range lists.
    const std::string element(support::TrimBlank(call.memberName));
    if (rangeOutput && call.dump != nullptr) {
        for (std::int32_t j = 0; j < P; ++j) {
            // Only the worst position is listed unless the dump of all was set.
            if (all == 0 && j != worst) continue;
            for (std::int32_t i = 0; i < D; ++i) {
                const SeriesCount& c = counts[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)];
                RangeList rl;
                rl.sorted = sorted != 0;
                rl.position = j + 1;
                rl.element = element;
                // The list is headed by the case of the direction's first step. A window without
                // steps has no names stored, so blanks stand in.
                rl.caseName = N > 0 ? caseName(0, i) : std::string_view("        ");
                rl.ranges = c.kept;
                rl.cycles = c.counted;
                rl.seriesLength = c.length;
                rl.duration = c.duration;
                rl.damage = c.damage;
                rl.zeroUpcrossingPeriod = c.zeroPeriod;
                // File 1 takes blanks as separators and file 2, present only for print destination
                // 3, semicolons.
                for (std::int32_t f = 1; f <= F; ++f)
                    for (const std::string& line : RangeListLines(rl, f == 1 ? ' ' : ';'))
                        WriteDumpLine(call.dump, f, line);
            }
        }
    }

    // The time-series dump.
    if (seriesDump && call.dump != nullptr) {
        std::vector<float> values(static_cast<std::size_t>(P), 0.0f);
        for (std::int32_t f = 1; f <= F; ++f) {
            for (std::int32_t i = 0; i < D; ++i) {
                for (std::int32_t k = 0; k < filled[static_cast<std::size_t>(i)]; ++k) {
                    // These are the stresses that went into the counting, with the stress scaling
                    // but without the position's stress factor.
                    for (std::int32_t j = 0; j < P; ++j) values[static_cast<std::size_t>(j)] = series[at(k, i, j)];
                    // The same step number as in the reading loop, so that the time belongs to the
                    // record the stress came from.
                    const std::int32_t step = window.first + k * window.interval;
                    WriteDumpLine(
                        call.dump, f,
                        SeriesDumpLine(element, caseName(k, i), steps.Time(step, i), values, f == 1 ? ' ' : ';'));
                }
            }
        }
    }
    if (rangeOutput && call.dump != nullptr) {
        WriteDumpLine(call.dump, 1, "");
        if (call.printDestination == 3) WriteDumpLine(call.dump, 2, "");
    }
}

}  // namespace kalbro::fatigue
