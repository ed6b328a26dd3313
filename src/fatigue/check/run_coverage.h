// What a fatigue run covered, beside its usage factors: the elements of the model it checked and
// the selection they came from, the sea states whose spectrum lies partly outside the frequencies
// of the transfer functions, the scatter diagrams whose probabilities do not add up to 1, the
// check points that got no damage and why, and the elements checked without the thickness
// correction their SN curve asks for. The run gathers it while it forms its environment and
// checks its objects; the end of its summary reports it, so that a result that looks sound but
// is not says so where the engineer reads the run.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fatigue/results/run_environment.h"

namespace kalbro::fatigue {

// A sea state whose spectrum leaves more than kGridEnergyWarningShare of its energy outside the
// frequencies of the transfer functions.
struct SeaStateEnergy {
    float direction = 0.0f;     // degrees
    std::string statistics;     // wave statistics name
    std::int32_t seaState = 0;  // number in its scatter diagram, from 1
    float height = 0.0f, period = 0.0f;
    std::string_view periodName = "Tz";
    float share = 0.0f;  // of m0, 0 .. 1
};

// A scatter diagram of the run whose probabilities add up to more than 0.001 away from 1.
struct ScatterTotal {
    std::string statistics;
    float sum = 0.0f;
};

struct RunCoverage {
    // The environment of the run.
    std::vector<SeaStateEnergy> energy;
    float lowFrequency = 0.0f, highFrequency = 0.0f;
    std::vector<ScatterTotal> scatterTotals;
    // The elements: of the model's superelement, the run's, and the selection they came from.
    std::int32_t modelElements = 0, checkedElements = 0;
    std::string superelement, selection;
    // The check positions checked, those without damage and, of them, those whose weld normal
    // line's sector held no principal stress under the sector-stress method.
    std::int32_t points = 0, zeroPoints = 0, sectorPoints = 0;
    // The objects checked with thickness factor 1 for want of a nominal thickness.
    std::int32_t withoutThickness = 0;
};

RunCoverage& TheRunCoverage();
// A new run: nothing covered yet.
void StartRunCoverage();

// Keeps the sea states of the environment formed for the run whose spectrum leaves out more than
// kGridEnergyWarningShare: `shares` and `periodNames` hold the share and the name of the period
// axis of every sea state.
void NoteSeaStateEnergy(const RunEnvironment& env, std::span<const float> shares,
                        std::span<const std::string_view> periodNames);
// Keeps a scatter diagram the run uses whose probabilities add up to `sum` (once per name).
void NoteScatterTotal(std::string_view statistics, float sum);

// The positions of one checked object: their damages (the first `positions`) and the positions
// (bit p - 1 of `sectorMissed`) whose weld normal line's sector held no principal stress.
void CountCheckedPositions(std::span<const float> damages, std::int32_t positions, std::uint32_t sectorMissed);

// The lines that end the run summary (elements, or hotspot points).
void ReportRunCoverage(bool hotspots);

}  // namespace kalbro::fatigue
