/*
 * Runs the course shared by the check drivers and gathers the element data they need.
 * RunCheckDriver takes the kind-specific steps as callbacks and keeps their order: set-up, object
 * loop, loop end, summary, VTF end, dump and clean-up. After the steps that may write, it compares
 * the database's write-failure count with the count at its start. The other functions serve a
 * step's work on one object: GatherObjectElementData fills material, curve, K-factors and
 * thickness factors, and TakeGoverning picks the deciding position from the damages.
 */
#include "fatigue/check/check_driver_skeleton.h"

#include <algorithm>
#include <cmath>

#include "database/model_database.h"
#include "database/settings_store.h"
#include "fatigue/check/check_services.h"
#include "fatigue/check/element_check.h"
#include "fatigue/check/environment_precheck.h"
#include "fatigue/check/progress_monitor.h"
#include "fatigue/check/run_coverage.h"
#include "fatigue/geometry/elements/geometry_services.h"
#include "fatigue/results/k_factors.h"
#include "fatigue/results/run_state.h"
#include "fatigue/spectral/stress_blocks/sn_segments.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/session_signals.h"
#include "support/text_handling.h"

namespace kalbro::fatigue {

// A failure ends the course at once, while a stop only leaves the loop: the loop end, summary, VTF
// and dump steps still run for the objects already checked.
void RunCheckDriver(const CheckDriverSteps& steps, std::int32_t& status) {
    status = kCheckCompleted;
    RunState& run = TheRunState();
    ElementCheckSwitches& switches = TheElementCheckSwitches();
    run.CheckedObjectCount = 0;
    // A write of the model file that fails ends the run: its records cannot be kept.
    const std::int32_t writeFailures = database::WriteFailureCount();
    // Compared with the count at the start, so failures from before this run do not fail it.
    auto writesFailed = [&] { return database::WriteFailureCount() != writeFailures; };
    // Every return after this point goes through here, which is what guarantees the clean-up, also
    // when the set-up itself failed halfway. cleanUp must therefore cope with a partial set-up.
    auto end = [&](std::int32_t outcome) {
        status = outcome;
        if (steps.cleanUp) steps.cleanUp();
    };

    if (steps.setUp) {
        std::int32_t ss = 0;
        steps.setUp(ss);
        if (ss != 0 || writesFailed()) return end(kCheckFailed);
    }

    // The objects, one at a time.
    bool stopped = false, failed = false;
    std::int32_t checked = 0;
    for (;;) {
        // A signal to the session stops the run here; the run is then taken back.
        if (support::SessionStopRequested()) {
            stopped = true;
            break;
        }
        // Preset to Checked, so a next step that leaves it untouched sends the object on to its
        // check.
        ObjectStep step = ObjectStep::Checked;
        if (!steps.next(step)) break;
        if (step == ObjectStep::Checked) {
            // Room of the result directories, once the objects with room are checked.
            if (run.SaveResultsFlag && run.ElementCounter >= run.RunObjectCapacity && steps.capacity != nullptr) {
                // Asked before the check, so an object without room is neither checked nor
                // counted. Until ElementCounter reaches RunObjectCapacity the question is skipped,
                // which saves the directory queries. Only a positive status stops the loop.
                std::int32_t cs = 0;
                steps.capacity(cs);
                if (cs > 0) {
                    stopped = true;
                    break;
                }
            }
            step = steps.check();
        }
        // Objects passed over reach the progress step below but are not counted.
        if (step == ObjectStep::Checked) ++checked;
        if (step == ObjectStep::Failed || writesFailed()) {
            failed = true;
            break;
        }
        if (steps.done) steps.done();
    }
    // Stored ahead of the loop end and summary so that those steps can read it, and before the
    // failure exit so that a failed run has its count too.
    run.CheckedObjectCount = checked;
    if (failed) return end(kCheckFailed);
    // The first argument is false after a session signal as well as after a lack of room.
    if (steps.loopEnd) {
        std::int32_t ls = 0;
        steps.loopEnd(!stopped, ls);
        if (ls != 0 || writesFailed()) return end(kCheckFailed);
    }

    // The run summary.
    run.ProgressKind = "POS";
    // When this returns false, both the summary step and the coverage report are left out, but the
    // run goes on to the VTF and dump steps.
    const bool summarised = AnnounceRunSummary(stopped);
    if (summarised && steps.summary) {
        std::int32_t ss = 0;
        steps.summary(ss);
        if (ss != 0 || writesFailed()) return end(kCheckFailed);
        ReportRunCoverage(std::string_view(run.CheckKind).starts_with("HOTSPOT"));
    }

    // The end of the run's VTF output; the request is used up by a run that gets this far.
    if (steps.vtfEnd) {
        std::int32_t vs = 0;
        steps.vtfEnd(vs);
        if (vs != 0 || writesFailed()) return end(kCheckFailed);
    }
    // Independent of vtfEnd: a kind without that step still has its request marked as used.
    if (steps.vtfDone) steps.vtfDone();

    // The dump of the run.
    const std::string runName(support::TrimBlank(steps.runName));
    if (switches.dumpRequested && !switches.dumpPrintInProgress) {
        // Without saved results there is nothing to read back, so only the completion message is
        // given.
        if (!run.SaveResultsFlag) {
            support::MSGPUT(" ");
            support::MSGPUT("Dump print of fatigue results for run " + runName + " completed");
            support::MSGUSE(0);
        } else if (steps.dumpSaved) {
            // A run without objects to dump (-1) does not fail.
            std::int32_t ds = 0;
            steps.dumpSaved(ds);
            if (ds > 0) {
                // The row of $ signs is the field for the number that MSGIIN supplies next, so the
                // two calls must stay in this order.
                support::MSGPUT("The fatigue results dump of run " + runName + " could not be written, status $$$$$");
                support::MSGIIN(ds);
                support::MSGUSE(2);
                failed = true;
            }
        }
    }
    // Both switches are cleared even when the dump failed, so the request does not carry over to
    // the next run.
    switches.dumpRequested = false;
    run.DumpFlag = false;
    if (failed || writesFailed()) return end(kCheckFailed);
    // A session signal and a lack of room both end with kCheckCapacityStop.
    end(stopped ? kCheckCapacityStop : kCheckCompleted);
}

// Returns the text with its padding; whoever compares it has to trim it.
std::string DriverSetting(std::string_view key, std::size_t length) {
    std::string text(length, ' ');
    database::DAGETC(key, text);
    return text;
}

void DriverFail(std::string_view text, std::int32_t& status) {
    support::MSGPUT(text);
    support::MSGUSE(2);
    status = kCheckFailed;
}

// The result is reset first, so nothing from an earlier object survives. No positions at all is
// not an error: found stays false, the zeros are finite and the function returns true.
bool TakeGoverning(std::span<const float> damages, std::span<const float> cycles, std::span<const float> weibull,
                   std::int32_t positions, std::string_view element, GoverningResult& result) {
    result = GoverningResult{};
    // A negative count becomes 0 and a count beyond the damages is cut to their size, so first(n)
    // stays within the span.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(positions, 0)), damages.size());
    result.position = GoverningPosition(damages.first(n));
    if (n > 0) {
        // Positions count from 1, the arrays from 0. Position 3 gives g = 2 and the Weibull values
        // 6, 7 and 8.
        const std::size_t g = static_cast<std::size_t>(result.position - 1);
        result.found = true;
        result.damage = damages[g];
        result.cycles = g < cycles.size() ? cycles[g] : 0.0f;
        for (std::size_t i = 0; i < 3; ++i) result.weibull[i] = 3 * g + i < weibull.size() ? weibull[3 * g + i] : 0.0f;
    }
    if (std::isfinite(result.damage) && std::isfinite(result.cycles)) return true;
    support::MSGPUT("Fatigue damage of element $$$$$$$$ position $$$ is not a finite number");
    support::MSGITX(element);
    support::MSGIIN(result.position);
    support::MSGUSE(2);
    return false;
}

bool KFactorsInRange(std::string_view memberName, std::span<const float, 3> kFactors) {
    // The element's name is put together only for the message of a value out of range.
    return std::ranges::all_of(kFactors, [&](float f) {
        // The first call tests silently; only if it fails does the second repeat the test with the
        // name and report. all_of stops at the first bad factor, so one element gives at most one
        // message.
        return StoredValueInRange({}, f, kStoredKFactorRange, false) ||
               StoredValueInRange("K-factor of element " + std::string(support::TrimBlank(memberName)), f,
                                  kStoredKFactorRange);
    });
}

// The steps depend on each other: the curve routine reads the material values, and the thickness
// correction reads the values the curve routine and the large K-factor rule left in
// data.thickness.
void GatherObjectElementData(const ObjectDriverRoutines& routines, std::int32_t record, std::string_view name,
                             std::int32_t points, std::int32_t family, const ThicknessCorrection& correction,
                             ObjectElementData& data, std::int32_t& status) {
    status = 0;
    RunState& run = TheRunState();

    // Material and SN curves.
    std::ranges::fill(data.material, 0.0f);
    // The data object may be reused from one element to the next, so old values are cleared in
    // case a routine is null or fills fewer points.
    std::ranges::fill(data.parameters, 0.0f);
    std::ranges::fill(data.thickness, 0.0f);
    std::ranges::fill(data.thicknessFlags, 0);
    std::int32_t ds = 0;
    if (routines.material != nullptr) routines.material(record, name, points, data.material, ds);
    if (ds != 0) {
        status = 1;
        return;
    }
    data.curve.assign(16, ' ');
    if (routines.snCurves != nullptr)
        routines.snCurves(record, points, data.material, data.curve, data.parameters, data.thickness,
                          data.thicknessFlags, ds);
    if (ds != 0) {
        status = 1;
        return;
    }

    // K-factors; none assigned (three zeros, none of them an assigned 0): the default shell factors.
    std::array<float, 3>& k = data.kFactors;
    // Zeros mean that nothing is assigned, so a null routine also leads to the default factors.
    k = {};
    if (routines.kFactors != nullptr) routines.kFactors(record, k);
    if (!KFactorsAssigned(k)) {
        std::array<float, 24> scf{};
        std::int32_t count = 0, ss = 0;
        database::DAGERA("SHELL SCF", 24, 1, count, scf, ss);
        k = {scf[6], scf[12], scf[18]};
    }
    // Must follow the test above, because the mark is what tells an assigned 0 from no factor, and
    // precede the comparison and the limit of 10 below, which need plain values.
    KFactorsUnmarked(k);
    TheElementCheckSwitches().allKFactorsEqual = k[0] == k[1] && k[1] == k[2];

    // The thick-plate curve under large K-factors.
    if (support::PadBlank(data.curve, 9).substr(0, 9) == "HWQ2010_T" &&
        std::ranges::any_of(k, [](float f) { return f > 10.0f; })) {
        // Replaces the third value of each point's triple, the exponent, for all ten points and
        // not just those in use. It has to come before the correction below, which reads the
        // triple.
        for (std::int32_t p = 0; p < kObjectMaxPoints; ++p) data.thickness[static_cast<std::size_t>(3 * p + 2)] = 0.3f;
    }

    // Thickness correction of shells.
    data.factors.fill(1.0f);
    // Elements other than shells keep the factor 1 just filled in.
    if (family != 2) return;
    std::array<float, 10> t{};
    std::int32_t ts = 0;
    if (routines.shellThickness != nullptr) routines.shellThickness(run.ObjectNumber, t, ts);
    const float unit = ApplicationUnitsState().third;
    float lengthFactor = 1.0f;
    database::DAGERC("UNIT LEN FACTOR", lengthFactor);
    bool withoutThickness = false;
    // Keeps the loop inside the ten-point arrays; a zero or negative count corrects nothing.
    const std::int32_t corrected = std::clamp(correction.points, 0, kObjectMaxPoints);
    for (std::int32_t p = 0; p < corrected; ++p) {
        const std::size_t at = static_cast<std::size_t>(p);
        if (data.thicknessFlags[at] == 0) continue;
        std::span<float, 3> values(data.thickness.data() + 3 * p, 3);
        // Only the first two values are lengths; the exponent stays as it is. With a unit of 0.001
        // a thickness of 0.025 becomes 25. A unit near zero cannot be divided by, so the length
        // factor is used instead. The span points into data.thickness, so the caller sees the
        // converted values.
        for (int i = 0; i < 2; ++i) values[i] = unit > 1.0e-9f ? values[i] / unit : values[i] * lengthFactor;
        std::int32_t fs = 0;
        ThicknessCorrectionFactor(values, t[at], data.factors[at], fs);
        if (fs == 0) continue;
        if (correction.positiveGivesOne) data.factors[at] = 1.0f;
        // Only noted here, so an element with several such points gives one warning and counts
        // once in the run coverage.
        withoutThickness = true;
    }
    // The element is checked with the factor 1 where it has no thickness: said once, naming it.
    if (!withoutThickness) return;
    support::MSGPUT(kNoNominalThickness);
    support::MSGADD(1, "in element");
    support::MSGADD(1, support::TrimBlank(correction.element.empty() ? name : correction.element));
    support::MSGUSE(2);
    ++TheRunCoverage().withoutThickness;
}

}  // namespace kalbro::fatigue
