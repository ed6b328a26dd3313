// The pre-check of the sea environment of a run and the gamma tables of a spectrum of the gamma
// family, with the readers of the wave tables (FWD, WST, FUN) and the message joining that the
// sea-environment routines share.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fatigue/results/run_environment.h"
#include "ui/item_tree/menu_item.h"

namespace kalbro::fatigue {

// Limits of the sea environment of a run.
inline constexpr std::int32_t kMaxEnvFrequencies = 360, kMaxEnvSeaStates = 7500, kMaxSpreadingPairs = 72,
                              kMaxDiagramPoints = 625, kMaxCombinations = 2000, kMaxCombinationSeaStates = 1800,
                              kMaxDistinctSpectra = 10000, kMaxTwoPeakDirections = 36, kMaxSpreadingPoints = 36,
                              kMaxDirectionFrequencies = 720, kMaxPrecheckPoints = 10000;
// Degrees per radian, the angle tolerance (0.01 degree) and the relative period tolerance.
inline constexpr float kDegreesPerRadian = 57.295776f, kAngleTolerance = 1.7453292e-4f, kPeriodTolerance = 0.001f;

// The ranges the definition commands allow for the values a run reads from the model: a model
// stored before these checks may still hold a value outside them. The K-factors of an element
// are the products of their five component factors, each at most 100.
inline constexpr ui::BoundsRange kFatigueLifeRange{1, 4, 0.0, 10000.0}, kWaveHeightRange{2, 0, 0.0, 0.0},
    kWavePeriodRange{1, 0, 0.0, 0.0}, kProbabilityRange{2, 4, 0.0, 1.0}, kStoredKFactorRange{2, 4, 0.0, 1.0e10},
    kJonswapGammaRange{2, 4, 1.0, 20.0}, kJonswapWidthRange{1, 0, 0.0, 0.0}, kSectorAngleRange{1, 0, 0.0, 0.0},
    kSpreadingWeightRange{2, 0, 0.0, 0.0}, kSpreadingPowerRange{2, 0, 1.0, 0.0}, kStoredLogA0Range{1, 3, 0.0, 38.5},
    kGeneralGammaLRange{1, 0, 3.0, 0.0}, kGeneralGammaNRange{1, 0, 0.0, 0.0};

// A value of the stored model against the range of its input: true inside it; otherwise false
// after one message at level 2, "<what>: -6 is too small. It must be > 0.0." (or "... is not a
// finite number.") and the closing line of the analysis, "Cannot perform a fatigue analysis." for
// a run (no message when `report` is false).
bool StoredValueInRange(std::string_view what, float value, const ui::BoundsRange& range, bool report = true,
                        std::string_view closing = "Cannot perform a fatigue analysis.");
// The Hs, period and probability of every sea state of the statistics within the ranges of their
// input; the first one outside is reported naming the sea state and the statistics, with the
// closing line of the analysis.
bool SeaStatesInRange(std::string_view name, std::span<const float> heights, std::span<const float> periods,
                      std::span<const float> probabilities, std::string_view type, bool report,
                      std::string_view closing = "Cannot perform a fatigue analysis.");
// The gamma and the two widths of a stored JONSWAP shape (parameters 2 to 4) within the ranges
// of their input (the widths > 0: a width of 0 divides by zero in the peak enhancement); the
// failure is reported naming the shape, the parameter and the value.
bool JonswapShapeInRange(std::string_view name, std::span<const float> parameters,
                         std::string_view closing = "Cannot perform a fatigue analysis.");
// The L and N of a stored General Gamma shape (parameters 2 and 3) within the ranges of their
// input: L > 3 (the gamma functions that scale the spectrum have no value for 3 or less) and
// N > 0 (the exponent divides by it); the failure is reported naming the shape, the parameter
// and the value.
bool GeneralGammaShapeInRange(std::string_view name, std::span<const float> parameters,
                              std::string_view closing = "Cannot perform a fatigue analysis.");
// The largest significant wave height of any sea, 100 m, in the model's length unit.
ui::BoundsRange WaveHeightRange();

// Builds one message from pieces: a piece that starts the message or a line begins a new line,
// every other piece follows after one blank, or directly when it is tight.
class EnvironmentMessage {
public:
    explicit EnvironmentMessage(bool active) : active_(active) {}
    EnvironmentMessage& Line(std::string_view text);
    EnvironmentMessage& Add(std::string_view text);
    EnvironmentMessage& Tight(std::string_view text);
    EnvironmentMessage& Number(std::int32_t value);
    // An angle in radians, shown in degrees.
    EnvironmentMessage& Angle(float radians);
    EnvironmentMessage& Real(float value);
    // A real in the edit specification of the format, e.g. "(F7.2)".
    EnvironmentMessage& Real(float value, std::string_view format);
    // Issues the message at the level (nothing when inactive).
    void Issue(int level);
    bool Active() const { return active_; }

private:
    bool active_ = true;
    bool started_ = false;
};

// One FWD record: key, angle (radians), probability, wave statistics name (8), result cases and
// angular frequencies (n frequencies then n code-4 values).
struct WaveDirectionRecord {
    std::int32_t record = -1, key = 0;
    float angle = 0.0f, probability = 0.0f;
    std::string statistics = std::string(8, ' ');
    std::vector<std::int32_t> resultCases;
    std::int32_t storedResultCases = 0;
    std::vector<float> omega;
};

// One WST record: type (16), wave heights, periods, probabilities and the spectrum and
// spreading names (8 each) of its sea states.
struct WaveStatisticsRecord {
    bool found = false;
    std::string type;
    std::vector<float> heights, periods, probabilities;
    std::vector<std::string> spectra, spreadings;
};

// The FWD records of the current directory in creation order (empty without the table).
std::vector<std::int32_t> WaveDirectionRecords();
WaveDirectionRecord ReadWaveDirection(std::int32_t record);
// The wave statistics named (8 characters); at most `capacity` sea states are read, and the
// count of the stored ones in `stored`.
WaveStatisticsRecord ReadWaveStatistics(std::string_view name, std::int32_t capacity, std::int32_t& stored);
// The wave statistics of a direction of a fatigue run, read as ReadWaveStatistics reads them;
// false, after the message through `fail`, when they do not exist or are not a scatter type.
bool ReadRunStatistics(const WaveDirectionRecord& w, std::int32_t capacity, std::int32_t& stored,
                       EnvironmentMessage& fail, WaveStatisticsRecord& statistics);
// Whether the statistics type is one of the scatter types.
bool ScatterType(std::string_view type);
// "NONE" or "$NONE".
bool NoneName(std::string_view name);

// The steps that the pre-check of the wave directions and the making of the sea environment both
// take for each direction. The two word their messages apart: the pre-check ends the message of
// a varying count with "for previous" and the one of unassigned statistics on a line of its own,
// the sea environment with "for previous." and ". Cannot perform a fatigue analysis.".
struct DirectionWalkWording {
    bool seaEnvironment = false;
};
// A direction whose count of frequencies is not the first direction's: false, after the message.
bool SameFrequencyCount(const WaveDirectionRecord& w, std::int32_t count, std::int32_t first,
                        DirectionWalkWording wording);
// The wave statistics of a direction with a probability: false, after the message through
// `fail`, when none are assigned or they cannot be read (ReadRunStatistics). `previous`: the
// statistics of the direction before; `number` the direction's number among those with a
// probability; sameStatistics is cleared when a later direction has other statistics.
bool DirectionStatistics(const WaveDirectionRecord& w, std::int32_t capacity, std::int32_t number,
                         DirectionWalkWording wording, EnvironmentMessage& fail, std::string& previous,
                         bool& sameStatistics, std::int32_t& stored, WaveStatisticsRecord& statistics);

// Checks that the wave directions and their statistics can make up a sea environment and
// fills the first dimensions of the run environment: directions, directions with a probability
// with their probabilities and angles, frequencies, grid points, sea states, distinct spreading
// pairs and spectra. Status 0 passed, -1 not usable, 2 no room for the direction arrays.
void KBENVP(bool report, std::int32_t& status);

// Fills the gamma tables of one spectrum A w^-a1 exp(-scale w^-a2): n1 the highest moment, n2
// the frequencies x (x[0..n2-1]), mxpol the order limit, npol the order asked for. An order
// above the limit ends the program.
void KBGAMF(std::int32_t n1, std::int32_t n2, std::int32_t mxpol, std::int32_t npol, double a1, double a2,
            std::span<const double> x, double scale, GammaTables& tables);

}  // namespace kalbro::fatigue
