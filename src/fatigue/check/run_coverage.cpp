/*
 * Gathers, in one process-wide record, facts that qualify a fatigue run's results, and turns them
 * into messages at the end. StartRunCoverage has to come first, because it wipes whatever was
 * noted before; the Note and Count functions then add to the record, and ReportRunCoverage reads
 * it without clearing it. The element counts, selection names and thickness count are only read
 * here, so they have to be set through the reference from TheRunCoverage after the reset. Nothing
 * here locks the record.
 */
#include "fatigue/check/run_coverage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "fatigue/check/environment_precheck.h"
#include "fatigue/spectral/spectra/grid_energy.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::fatigue {

namespace {

// The buffer holds the longest float printed with "%.3f": 39 digits, a point, 3 decimals and a
// sign make 44 characters. Anything beyond 47 would be cut, not overrun.
std::string Number(const char* format, double value) {
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// One message of the paragraphs given, each begun on a line of its own and its words wrapped as
// the message lines take them.
void Issue(const std::vector<std::string>& paragraphs, int level) {
    for (const std::string& paragraph : paragraphs) support::MessagePutWords(paragraph);
    support::MSGUSE(level);
}

}  // namespace

RunCoverage& TheRunCoverage() {
    static RunCoverage coverage;
    return coverage;
}

void StartRunCoverage() { TheRunCoverage() = RunCoverage{}; }

// Replaces the energy list on each call, so only the last environment noted is reported. The
// frequency limits are the first and last entries, which gives the true range only when the
// frequencies are in ascending order.
void NoteSeaStateEnergy(const RunEnvironment& env, std::span<const float> shares,
                        std::span<const std::string_view> periodNames) {
    RunCoverage& c = TheRunCoverage();
    c.energy.clear();
    if (!env.frequencies.empty()) {
        c.lowFrequency = env.frequencies.front();
        c.highFrequency = env.frequencies.back();
    }
    const std::size_t seas =
        std::min({shares.size(), env.seaDirections.size(), env.seaCombinations.size(), env.seaHeights.size()});
    std::vector<std::int32_t> ordinal(env.statistics.size(), 0);
    for (std::size_t s = 0; s < seas; ++s) {
        // The stored indices count from 1. A 0 turns into a huge unsigned value here and is
        // dropped by the range test below.
        const std::size_t d = static_cast<std::size_t>(env.seaDirections[s] - 1);
        const std::size_t k = static_cast<std::size_t>(env.seaCombinations[s] - 1);
        if (d >= ordinal.size() || k >= env.periods.size()) continue;
        // Counted before the share test so that the number is the position in the direction's
        // diagram: with directions 1, 1, 2, 1 and only the last over the limit, it is reported as
        // sea state 3.
        ++ordinal[d];
        if (!(shares[s] > kGridEnergyWarningShare)) continue;
        SeaStateEnergy e;
        e.direction = d < env.anglesDegrees.size() ? env.anglesDegrees[d] : 0.0f;
        e.statistics = support::TrimBlank(env.statistics[d]);
        e.seaState = ordinal[d];
        e.height = env.seaHeights[s];
        e.period = env.periods[k];
        // Copies the view, not the text, so the characters behind periodNames must still exist
        // when the report is issued.
        if (s < periodNames.size()) e.periodName = periodNames[s];
        e.share = shares[s];
        c.energy.push_back(e);
    }
}

void NoteScatterTotal(std::string_view statistics, float sum) {
    // A sum of 0.9995 passes silently, while 0.99 is kept. For a name already noted, the first sum
    // stands.
    if (!(std::fabs(sum - 1.0f) > 0.001f)) return;
    RunCoverage& c = TheRunCoverage();
    const std::string name(support::TrimBlank(statistics));
    if (std::ranges::any_of(c.scatterTotals, [&](const ScatterTotal& t) { return t.statistics == name; })) return;
    c.scatterTotals.push_back({name, sum});
}

void CountCheckedPositions(std::span<const float> damages, std::int32_t positions, std::uint32_t sectorMissed) {
    RunCoverage& c = TheRunCoverage();
    const std::int32_t n = std::clamp(positions, 0, static_cast<std::int32_t>(damages.size()));
    for (std::int32_t p = 0; p < n; ++p) {
        ++c.points;
        if (damages[static_cast<std::size_t>(p)] != 0.0f) continue;
        ++c.zeroPoints;
        // Bit 0 belongs to the first position: damages {0, 2, 0} with sectorMissed 5 add 3 points,
        // 2 without damage and 2 sector misses. The p < 32 test comes first because shifting a
        // 32-bit value further is undefined.
        if (p < 32 && (sectorMissed >> p & 1u) != 0) ++c.sectorPoints;
    }
}

void ReportRunCoverage(bool hotspots) {
    const RunCoverage& c = TheRunCoverage();
    const std::string points = hotspots ? "hotspot points" : "check points";
    // False for a full check and when the model count was left at 0.
    const bool selectionShown = !hotspots && c.modelElements > 0 && c.checkedElements < c.modelElements;
    if (selectionShown) {
        Issue({std::to_string(c.checkedElements) + " of the " + std::to_string(c.modelElements) +
               " elements of superelement " + c.superelement + " are checked (selection " + c.selection + ")"},
              1);
    }
    for (const ScatterTotal& t : c.scatterTotals)
        EnvironmentMessage(true)
            .Line("Sum of sea state probabilities of wave statistics")
            .Add(t.statistics)
            .Add("is")
            .Real(t.sum)
            .Add("usually be 1.000. Apply results with")
            .Add("care")
            .Issue(1);
    if (!c.energy.empty()) {
        const bool one = c.energy.size() == 1;
        Issue({std::string(one ? "The wave spectrum of " : "The wave spectra of ") + std::to_string(c.energy.size()) +
               (one ? " sea state leaves" : " sea states leave") + " more than " +
               Number("%g", 100.0 * kGridEnergyWarningShare) + (one ? " % of its" : " % of their") +
               " energy outside the frequencies " + Number("%.3f", c.lowFrequency) + " to " +
               Number("%.3f", c.highFrequency) +
               " rad/s of the transfer functions; the results lack the damage of that part of the sea:"},
              2);
        for (const SeaStateEnergy& e : c.energy)
            Issue({"Direction " + Number("%.1f", e.direction) + ", statistics " + e.statistics + ", sea state " +
                   std::to_string(e.seaState) + " (Hs " + Number("%g", e.height) + ", " + std::string(e.periodName) +
                   " " + Number("%g", e.period) + "): " + Number("%.2f", 100.0 * e.share) + " %"},
                  2);
    }
    if (c.zeroPoints > 0) {
        std::string line =
            std::to_string(c.zeroPoints) + " of " + std::to_string(c.points) + " " + points + " have no damage";
        // Sector misses are counted only among zero-damage points, so they explain a part of that
        // total and need no message of their own.
        if (c.sectorPoints > 0)
            line += ": " + std::to_string(c.sectorPoints) +
                    " because no principal stress lies in the sector of their weld normal line (method Sector "
                    "Stress)";
        Issue({line}, 1);
    }
    if (c.withoutThickness > 0)
        Issue({std::to_string(c.withoutThickness) + (hotspots ? " hotspot points were" : " elements were") +
               " checked without thickness correction: no nominal thickness"},
              2);
}

}  // namespace kalbro::fatigue
