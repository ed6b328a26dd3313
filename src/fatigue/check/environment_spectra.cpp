// The spectra of the spectrum combinations of a run environment on its fine frequency grid,
// their gamma tables, the direction weights of the spreading pairs and the cosine-spreading
// data of a stored run.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/definitions/tables/table_accessors.h"
#include "fatigue/check/environment_precheck.h"
#include "fatigue/check/stored_value_checks.h"
#include "fatigue/check/run_coverage.h"
#include "fatigue/check/sea_environment.h"
#include "fatigue/spectral/spectra/grid_energy.h"
#include "fatigue/spectral/spectra/wave_directions.h"
#include "fatigue/spectral/spectra/wave_function_tables.h"
#include "fatigue/spectral/spectra/wave_spectra.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::fatigue {

namespace {

namespace db = kalbro::database;

// Relative direction angles at 270, 90 and 360 degrees in single precision; tests against the
// first two use kAngleTolerance, since sums of stored angles seldom meet them exactly.
constexpr float kThreePiOverTwo = 4.712389f, kPiOverTwo = 1.5707964f, kTwoPi = 6.2831855f;
constexpr float kIsscPeriodFactor = 0.92044175f, kPeakToZeroCrossing = 1.4077158f;

// One function of FUN: whether it exists, its type (16), texts (3 x 10), scales and parameters.
struct Function {
    bool found = false;
    std::string type = std::string(16, ' ');
    std::string texts = std::string(30, ' ');
    std::array<std::int32_t, 2> scales{};
    std::array<float, 7> parameters{};
    std::int32_t count = 0;
};

// A missing table, field or record all end the same way: `record` keeps JNOADR and the caller gets
// found = false with a blank type and zero parameters. A blank type matches none of the names
// given to Is.
Function ReadFunction(std::string_view name) {
    Function fn;
    std::int32_t table = 0;
    const std::int32_t nam = db::LookUpFieldId("FUN.NAM", table);
    std::int32_t at = 0, record = db::JNOADR;
    if (table > 0 && nam > 0) db::DSKEYC(table, nam, support::PadBlank(name, 8), at, record);
    if (record == db::JNOADR) return fn;
    fn.found = true;
    fn.count = 7;
    std::int32_t st = 0;
    environment::EFFUNA("GET", support::PadBlank(name, 8), fn.type, fn.texts, 10, fn.scales, fn.count, fn.parameters,
                        st);
    return fn;
}

// The abscissas and ordinates of a user spreading table (at most `points` each).
void ReadTable(std::string_view name, std::int32_t points, std::vector<float>& angles, std::vector<float>& weights) {
    // The vectors are sized and zeroed before the record is looked up, so a missing function
    // leaves `points` zeros in each. `points` must not be negative; SpreadingOf has already held
    // it to 1..36.
    std::int32_t table = 0, frq = 0, amp = 0;
    const std::int32_t nam = db::LookUpFieldId("FUN.NAM", table);
    db::LookUpFields({{"FUN.FRQ", &frq}, {"FUN.AMP", &amp}}, table);
    angles.assign(static_cast<std::size_t>(points), 0.0f);
    weights.assign(static_cast<std::size_t>(points), 0.0f);
    std::int32_t at = 0, record = db::JNOADR;
    if (table > 0 && nam > 0) db::DSKEYC(table, nam, support::PadBlank(name, 8), at, record);
    if (record == db::JNOADR || points <= 0) return;
    std::int32_t n = points;
    db::DEDYAR(db::JGET, table, record, frq, 1, n, angles);
    // The count is set again so that the second read asks for all the points, whatever the first
    // call left in `n`.
    n = points;
    db::DEDYAR(db::JGET, table, record, amp, 1, n, weights);
}

std::string Type(const Function& fn) { return fn.type.substr(0, 16); }
// The whole padded 16 characters are compared, so a type that merely begins with the name does not
// match.
bool Is(const std::string& type, std::string_view name) { return type == support::PadBlank(name, 16); }

// The spreading settings: points (0 cosine, 1 long-crested, more a user table), power, table.
struct Spreading {
    // The defaults describe a long-crested sea: one point at angle 0 with weight 1. A caller that
    // finds no spreading function passes them on unchanged, and `used` stays false.
    std::int32_t points = 1, power = 0;
    std::vector<float> angles{0.0f}, weights{1.0f};
    bool cosine = false, used = false;
};

// The spreading of a found function of a spreading type; false for another type. Status -1
// when a user table exceeds its limit.
bool SpreadingOf(std::string_view name, const Function& fn, Spreading& s, std::int32_t& status) {
    // The result and `status` answer different questions. A known type with unacceptable values
    // returns true with status -1, so a caller must test `status` as well. For an unknown type, or
    // a point count outside its limits, `s` keeps what it held before.
    const std::string type = Type(fn);
    if (Is(type, "WAV-SPR-COS")) {
        // Everything is reset first because CosineData passes the same object for one sea state
        // after another; the table of an earlier user function must not remain beside a cosine
        // power.
        s = Spreading{};
        s.points = 0;
        // The power is stored as a real and rounded to the nearest integer, 3.6 to 4, while the
        // range check below gets the unrounded value.
        s.power = static_cast<std::int32_t>(std::lround(fn.parameters[0]));
        s.angles.clear();
        s.weights.clear();
        s.cosine = s.used = true;
        if (!SpreadingFunctionInRange(name, true, fn.parameters[0], {})) status = -1;
        return true;
    }
    if (Is(type, "WAV-SPR-USER")) {
        const std::int32_t points = static_cast<std::int32_t>(std::lround(fn.parameters[0]));
        // The count is checked before ReadTable because it sizes the arrays there.
        if (points > kMaxSpreadingPoints || points < 1) {
            EnvironmentMessage(true)
                .Line("Wave spreading function")
                .Add(support::PadBlank(name, 8))
                .Add("has")
                .Number(points)
                .Add("points; the number of points must be from 1 to")
                .Number(kMaxSpreadingPoints)
                .Tight(". Cannot perform a fatigue analysis.")
                .Issue(2);
            status = -1;
            return true;
        }
        s = Spreading{};
        s.points = points;
        ReadTable(name, points, s.angles, s.weights);
        s.used = true;
        // The stored weights as their input takes them: none below 0, at least one above.
        if (!SpreadingFunctionInRange(name, false, 0.0f, s.weights)) status = -1;
        return true;
    }
    return false;
}

void Weights(const RunEnvironment& env, const Spreading& s, float main, std::span<float> out, std::int32_t& status) {
    // `out` receives one weight per wave direction and must have room for kEnvDirections values;
    // `main` is the direction, in radians, around which the spreading is laid.
    const std::int32_t ndir = env.dimensions[kEnvDirections];
    WVDIRM(s.points, s.power, s.angles, s.weights, ndir, env.angles, main, kAngleTolerance, out, status);
}

// The spectrum of a combination at the frequencies given, for a sea state of the wave height
// given (only the spectra formed per sea state depend on it).
using ShapeDensity = std::function<void(std::span<const float> omega, std::span<float> s, float height)>;

// A spectrum of WAVESP: its shape code and the values it reads, the same at every call (wave
// height, period, alpha and peak frequency are passed as copies; gravity 1).
ShapeDensity WavespDensity(std::int32_t code, float hs, float period, float alpha, float peak, float gamma,
                           float sigmaA, float sigmaB) {
    // Captured by value because the function outlives the Spectrum call that makes it:
    // FormEnvironmentSpectra keeps it for the energy check. The copies inside are made afresh at
    // each call, as WAVESP takes these values as variables, and the height argument is ignored.
    return [=](std::span<const float> omega, std::span<float> out, float) {
        float h = hs, p = period, a = alpha, w = peak;
        std::int32_t ws = 0;
        WAVESP(code, static_cast<std::int32_t>(omega.size()), omega, out, h, p, a, w, 0.0f, gamma, sigmaA, sigmaB, 1.0f,
               ws);
    };
}

// Spectrum of combination k; `density` forms the same spectrum on other frequencies.
void Spectrum(RunEnvironment& env, std::size_t k, bool& twoPeak, ShapeDensity& density, std::int32_t& status) {
    // Fills row k of the ordinates and the gamma data of combination k, whose arrays
    // FormEnvironmentSpectra must have sized. JONSWAP, Ochi-Hubble and Torsethaugen return early
    // and keep zero exponents and empty gamma tables; the Pierson-Moskowitz, ISSC and General
    // Gamma shapes run on to the end, where the tables are formed.
    const std::int32_t ndir = env.dimensions[kEnvDirections];
    const float period = env.periods[k];
    const std::string& name = env.spectrumNames[k];
    // The ordinates of all combinations lie in one array, kGridPoints values for each, so
    // combination k starts at k * kGridPoints.
    std::span<float> s(env.ordinates.data() + k * kGridPoints, kGridPoints);
    std::fill(s.begin(), s.end(), 0.0f);
    const Function fn = ReadFunction(name);
    std::string type = Type(fn);
    if (!fn.found) {
        EnvironmentMessage(true)
            .Line("Wave spectrum shape with name")
            .Add(name)
            .Add("does not exist. Pierson-Moskowitz shape")
            .Add("assumed")
            .Issue(1);
        // Only the local type is replaced. The parameters of the missing function stay zero, which
        // does no harm as the Pierson-Moskowitz branch reads none of them.
        type = support::PadBlank("WAV-SHA-PM", 16);
    }
    // A diagram of peak periods (HSTP-...): the shapes that take a zero-crossing period get it.
    bool peakPeriods = false;
    const std::vector<std::int32_t>& states = env.combinationSeaStates[k];
    // The first sea state of the combination stands for all of them in finding the diagram type.
    // Sea state and direction numbers count from 1, hence the subtractions; the capacity of 0 asks
    // for the type without any sea states.
    if (!states.empty()) {
        const std::int32_t d = env.seaDirections[static_cast<std::size_t>(states.front() - 1)];
        std::int32_t stored = 0;
        const WaveStatisticsRecord w = ReadWaveStatistics(env.statistics[static_cast<std::size_t>(d - 1)], 0, stored);
        peakPeriods = w.found && support::PadBlank(w.type, 4) == "HSTP";
    }
    env.gammaA[k] = env.gammaB[k] = 0.0;
    const auto& par = fn.parameters;
    // The shapes are formed for a wave height of 1, so one set of ordinates can serve sea states
    // of different heights.
    float hs = 1.0f, per = period, alpha = 0.0f, wp = 0.0f;
    if (Is(type, "WAV-SHA-JONSWAP")) {
        if (!JonswapShapeInRange(name, par)) {
            status = -1;
            return;
        }
        // The shape code tells WAVESP which period it is given: 22 for a diagram of peak periods,
        // 2 otherwise. The period itself is not converted here.
        density = WavespDensity(peakPeriods ? 22 : 2, hs, per, alpha, wp, par[1], par[2], par[3]);
        density(env.grid, s, 1.0f);
        return;
    }
    if (Is(type, "WAV-SHA-OCHIHUBB")) {
        const float h = env.heights[k];
        // `par` is a reference to a local array, but capture by value copies the array itself, so
        // the function stays valid after Spectrum returns. The third parameter is divided by the
        // combination's height to match the unit height of the call: 3 at a height of 6 gives 0.5.
        // A height of 0 gives 0 instead of a division by zero.
        density = [=](std::span<const float> omega, std::span<float> out, float) {
            float hsOut = 0.0f, tzOut = 0.0f;
            WVOCHI(static_cast<std::int32_t>(omega.size()), omega, 1.0f, period, par[1], h != 0.0f ? par[2] / h : 0.0f,
                   par[3], par[4], hsOut, tzOut, out);
        };
        density(env.grid, s, 1.0f);
        twoPeak = true;
        return;
    }
    if (Is(type, "WAV-SHA-TORS")) {
        if (ndir > kMaxTwoPeakDirections) {
            EnvironmentMessage(true)
                .Line("A Torsethaugen spectrum is used with")
                .Number(ndir)
                .Add("wave directions; the limit is")
                .Number(kMaxTwoPeakDirections)
                .Tight(". Cannot perform a fatigue analysis.")
                .Issue(2);
            status = -1;
            return;
        }
        // The marker tells NoteEnergyOutsideGrid that this shape changes with the wave height and
        // must be evaluated for each sea state. It is compared as 8 characters, so the blanks
        // count.
        env.markers[k] = "HSDP    ";
        twoPeak = true;
        float gravity = 9.81f;
        db::DAGERC("GRAVITY", gravity);
        const std::int32_t code = support::PadBlank(fn.texts.substr(0, 10), 4) == "Full" ? 3 : 5;
        density = [=](std::span<const float> omega, std::span<float> out, float height) {
            float h = height, p = period, a = 0.0f, w = kTwoPi / period;
            std::int32_t ws = 0;
            WAVESP(code, static_cast<std::int32_t>(omega.size()), omega, out, h, p, a, w, 0.0f, 1.0f, 0.07f, 0.09f,
                   gravity, ws);
        };
        // The spectra of this type go into one stored function per sea state through this buffer;
        // the combination's own row of ordinates stays zero.
        std::vector<float> buffer(kGridPoints, 0.0f);
        for (std::int32_t sea : states) {
            std::string own = "L" + std::to_string(ndir + 1) + "_" + std::to_string(sea);
            // With at most 36 directions and 7500 sea states the longest name is "L37_7500", which
            // just fills the 8 characters of a function name. For 8 directions, sea state 12 gets
            // "L9_12" and three blanks.
            own = support::PadBlank(own, 8);
            const Function existing = ReadFunction(own);
            // A Torsethaugen function already stored under this name is written over, so a
            // repeated run can reuse its names; one of another type stops the run and is kept.
            // Functions written for earlier sea states of the loop remain stored.
            if (existing.found && !Is(Type(existing), "WAV-SHA-TORS")) {
                EnvironmentMessage(true)
                    .Line("Function")
                    .Add(own)
                    .Add("exists with another type; rename it to run a Torsethaugen spectrum")
                    .Issue(2);
                status = -1;
                return;
            }
            float h = env.seaHeights[static_cast<std::size_t>(sea - 1)], p = period, a = 0.0f, w = kTwoPi / period;
            std::int32_t ws = 0;
            WAVESP(code, kGridPoints, env.grid, buffer, h, p, a, w, 0.0f, 1.0f, 0.07f, 0.09f, gravity, ws);
            std::string typeText = support::PadBlank("WAV-SHA-TORS", 16), texts = fn.texts;
            std::array<std::int32_t, 2> scales = fn.scales;
            // These are read after the WAVESP call, so h, p and w are stored as that call leaves
            // them, while the last value is the combination's period unchanged.
            std::array<float, 5> parameters{static_cast<float>(kGridPoints), h, p, w, period};
            std::int32_t count = 5, es = 0;
            environment::EFFUNA("PUT", own, typeText, texts, 10, scales, count, parameters, es);
            WVFUNN(own, kGridPoints, env.grid, buffer, es);
            env.seaFunctions[static_cast<std::size_t>(sea - 1)] = own;
        }
        return;
    }
    if (Is(type, "WAV-SHA-GAMMA")) {
        if (!GeneralGammaShapeInRange(name, par)) {
            status = -1;
            return;
        }
        density = [=](std::span<const float> omega, std::span<float> out, float) {
            WVGAMS(static_cast<std::int32_t>(omega.size()), omega, 1.0f, period, par[1], par[2], out);
        };
        density(env.grid, s, 1.0f);
    } else if (!Is(type, "WAV-SHA-PM") && !Is(type, "WAV-SHA-ISSC")) {
        // The message is at level 2, yet the run goes on: status stays 0 and the changed type
        // leads into the Pierson-Moskowitz branch below.
        EnvironmentMessage(true)
            .Line("Unknown spectrum shape type.")
            .Tight(". Pierson-Moskowitz shape assumed.")
            .Issue(2);
        type = support::PadBlank("WAV-SHA-PM", 16);
    }
    double tc = period;
    if (Is(type, "WAV-SHA-PM")) {
        // Exponents of the form A w^-a1 exp(-scale w^-a2), here w^-5 and w^-4. The ISSC shape has
        // the same pair and differs in the period used for its constants.
        env.gammaA[k] = 5.0;
        env.gammaB[k] = 4.0;
        per = peakPeriods ? period / kPeakToZeroCrossing : period;
        tc = per;
        density = WavespDensity(1, hs, per, alpha, wp, 1.0f, 0.07f, 0.09f);
        density(env.grid, s, 1.0f);
    } else if (Is(type, "WAV-SHA-ISSC")) {
        env.gammaA[k] = 5.0;
        env.gammaB[k] = 4.0;
        // Only the gamma constants take the converted period, 9.204 s for 10 s; WAVESP gets the
        // stored period with shape code 4.
        tc = static_cast<double>(kIsscPeriodFactor * period);
        density = WavespDensity(4, hs, per, alpha, wp, 1.0f, 0.07f, 0.09f);
        density(env.grid, s, 1.0f);
    } else {
        env.gammaA[k] = par[1];
        env.gammaB[k] = par[2];
    }
    auto& c = env.gammaConstants[k];
    // This must come before KBGAMF, which takes c[1] as the scale in its exponent.
    WVGAMC(tc, env.gammaA[k], env.gammaB[k], c[0], c[1]);
    // The first element is skipped, so frequenciesDouble must hold one value more than the number
    // of frequencies.
    const std::span<const double> x(env.frequenciesDouble.data() + 1,
                                    static_cast<std::size_t>(env.dimensions[kEnvFrequencies]));
    // Moments up to 4 are tabulated with order 2, below the limit of 3 above which KBGAMF would
    // end the program.
    KBGAMF(4, env.dimensions[kEnvFrequencies], 3, 2, env.gammaA[k], env.gammaB[k], x, c[1], env.gammaTables[k]);
}

// The share of every sea state's energy that lies outside the frequencies of the transfer
// functions, kept for the run summary.
void NoteEnergyOutsideGrid(const RunEnvironment& env, std::span<const ShapeDensity> densities) {
    const std::size_t nsea = env.seaCombinations.size();
    // A combination share of -1 means not yet calculated. Shapes that do not depend on the height
    // are then integrated once and the result is reused for their other sea states.
    std::vector<float> shares(nsea, 0.0f), combinationShares(densities.size(), -1.0f);
    // The period axis of each direction's scatter diagram.
    std::vector<std::string_view> directionPeriods(env.statistics.size(), "Tz");
    for (std::size_t d = 0; d < env.statistics.size(); ++d) {
        if (NoneName(env.statistics[d])) continue;
        std::int32_t stored = 0;
        const WaveStatisticsRecord w = ReadWaveStatistics(env.statistics[d], 0, stored);
        const std::string kind = support::PadBlank(w.type, 4).substr(0, 4);
        if (w.found && kind == "HSTP") directionPeriods[d] = "Tp";
        if (w.found && kind == "ISSC") directionPeriods[d] = "T1";
    }
    std::vector<std::string_view> periodNames(nsea, "Tz");
    for (std::size_t s = 0; s < nsea; ++s) {
        const std::size_t k = static_cast<std::size_t>(env.seaCombinations[s] - 1);
        // A combination number of 0 turns into a very large unsigned index here and is skipped
        // like one beyond the list; such a sea state keeps the share 0 and the period name "Tz".
        if (k >= densities.size() || !densities[k]) continue;
        const bool perSeaState = env.markers[k] == "HSDP    ";
        const std::size_t d = static_cast<std::size_t>(env.seaDirections[s] - 1);
        if (d < directionPeriods.size()) periodNames[s] = directionPeriods[d];
        if (!perSeaState && combinationShares[k] >= 0.0f) {
            shares[s] = combinationShares[k];
            continue;
        }
        const float height = perSeaState ? env.seaHeights[s] : 1.0f;
        shares[s] = EnergyOutsideGrid(env.frequencies, [&](std::span<const float> omega, std::vector<float>& out) {
            out.assign(omega.size(), 0.0f);
            densities[k](omega, out, height);
            return true;
        });
        if (!perSeaState) combinationShares[k] = shares[s];
    }
    NoteSeaStateEnergy(env, shares, periodNames);
}

// Expects `status` to be 0 on entry, because the loop over the sea states returns on any other
// value.
void CosineData(RunEnvironment& env, std::int32_t& status) {
    const std::int32_t n = env.dimensions[kEnvDirections];
    const auto& a = env.angles;
    env.equalSpacing = true;
    if (n >= 2) {
        const float delta = std::fabs(a[1] - a[0]);
        for (std::int32_t d = 1; d < n && env.equalSpacing; ++d)
            if (std::fabs(std::fabs(a[static_cast<std::size_t>(d)] - a[static_cast<std::size_t>(d - 1)]) - delta) >
                kAngleTolerance)
                env.equalSpacing = false;
        // The gap from the last direction back to the first must equal the step too. Eight
        // directions from 0 to 315 degrees close with 45 and are equally spaced; 0 to 180 in steps
        // of 45 close with 180 and are not. A single direction counts as equally spaced.
        const float closing = kTwoPi - std::fabs(a[static_cast<std::size_t>(n - 1)] - a[0]);
        if (env.equalSpacing && std::fabs(closing - delta) > kAngleTolerance) env.equalSpacing = false;
    }
    const std::size_t nn = static_cast<std::size_t>(n);
    env.spreadingMatrix.assign(nn * nn, 0.0f);
    env.warningDirections = env.cosineDirections = env.assignedDirections = 0;
    std::vector<float> rel(nn);
    for (std::size_t d = 0; d < nn; ++d) {
        for (std::size_t j = 0; j < nn; ++j) {
            rel[j] = a[j] - a[d];
            // Brings the angle relative to direction d into one turn from 0: direction 0 seen from
            // 90 degrees gives -90, which becomes 270.
            if (rel[j] < 0.0f) rel[j] += kTwoPi;
        }
        auto& cover = env.coverage[d];
        cover = {};
        env.warningAngles[d] = 0.0f;
        // Counts the directions within 90 degrees on each side, the ends included by the
        // tolerance; direction d itself, at 0, belongs to neither side. At a 45 degree spacing the
        // left side holds 270 and 315, the right side 45 and 90, two each.
        for (float r : rel) {
            if (std::fabs(r - kThreePiOverTwo) <= kAngleTolerance) cover[kCoverMinus90] = 1;
            if (std::fabs(r - kPiOverTwo) <= kAngleTolerance) cover[kCoverPlus90] = 1;
            if (r >= kThreePiOverTwo - kAngleTolerance && r < kTwoPi) ++cover[kCoverLeft];
            if (r > 0.0f && r <= kPiOverTwo + kAngleTolerance) ++cover[kCoverRight];
        }
        std::span<float> row(env.spreadingMatrix.data() + d * nn, nn);
        std::int32_t stored = 0;
        const WaveStatisticsRecord w = NoneName(env.statistics[d])
                                           ? WaveStatisticsRecord{}
                                           : ReadWaveStatistics(env.statistics[d], kMaxDiagramPoints, stored);
        if (!w.found) {
            // The value -1 marks a direction without readable statistics, distinct from a weight
            // of 0.
            std::fill(row.begin(), row.end(), -1.0f);
            continue;
        }
        ++env.assignedDirections;
        Spreading s;
        // Each spreading function found writes the whole row again, so the last one read decides
        // it, except that the first cosine function ends the loop and keeps its row.
        for (std::size_t p = 0; p < w.spreadings.size(); ++p) {
            const std::string& name = w.spreadings[p];
            const Function fn = NoneName(name) ? Function{} : ReadFunction(name);
            if (!fn.found) {
                // Without a function the first sea state sets a long-crested row, all weight on
                // direction d; a later one leaves the row as it is.
                if (p == 0) {
                    std::fill(row.begin(), row.end(), 0.0f);
                    row[d] = 1.0f;
                }
                continue;
            }
            SpreadingOf(name, fn, s, status);
            if (status != 0) return;
            std::int32_t ws = 0;
            Weights(env, s, a[d], row, ws);
            if (s.cosine) {
                env.cosineUsed = true;
                ++env.cosineDirections;
                cover[kCoverWarning] = 1;
                break;
            }
            env.otherSpreadingUsed = true;
        }
        if (cover[kCoverWarning] != 0) {
            // The warning set by a cosine function is withdrawn only if directions exist at both
            // -90 and +90 degrees and the two sides hold equally many. With directions 0, 45 and
            // 90 only, direction 0 has nothing at -90, so it keeps the warning and its angle is
            // recorded.
            if (cover[kCoverMinus90] != 0 && cover[kCoverPlus90] != 0 && cover[kCoverLeft] == cover[kCoverRight]) {
                cover[kCoverWarning] = 0;
            } else {
                ++env.warningDirections;
                env.warningAngles[d] = a[d];
            }
        }
    }
}

}  // namespace

// Needs the dimensions, angles, sea states, combinations and spreading pairs of `env` filled
// beforehand. `put` adds the energy note and the cosine data; the Torsethaugen functions are
// stored either way. On a status other than 0 it returns at once and leaves `env` partly filled.
void FormEnvironmentSpectra(RunEnvironment& env, bool put, std::int32_t& status) {
    status = 0;
    const auto& dim = env.dimensions;
    const std::size_t ncomb = static_cast<std::size_t>(dim[kEnvCombinations]);
    const std::size_t npair = static_cast<std::size_t>(dim[kEnvSpreadingPairs]);
    const std::size_t ndir = static_cast<std::size_t>(dim[kEnvDirections]);
    const std::size_t nsea = static_cast<std::size_t>(dim[kEnvSeaStates]);
    env.combinationSeaStates.assign(ncomb, {});
    // Inverts the sea state to combination list, which Spectrum relies on. Combinations 1, 2, 1
    // for three sea states give the lists {1, 3} and {2}, numbered from 1.
    for (std::size_t s = 0; s < nsea; ++s)
        env.combinationSeaStates[static_cast<std::size_t>(env.seaCombinations[s] - 1)].push_back(
            static_cast<std::int32_t>(s + 1));
    for (std::size_t k = 0; k < ncomb; ++k)
        if (static_cast<std::int32_t>(env.combinationSeaStates[k].size()) > kMaxCombinationSeaStates) {
            EnvironmentMessage(true)
                .Line("Wave spectrum")
                .Add(env.spectrumNames[k])
                .Add("is used by")
                .Number(static_cast<std::int32_t>(env.combinationSeaStates[k].size()))
                .Add("seastates; the limit is")
                .Number(kMaxCombinationSeaStates)
                .Tight(". Cannot perform a fatigue analysis.")
                .Issue(2);
            status = -1;
            return;
        }
    env.markers.assign(ncomb, std::string(8, ' '));
    env.ordinates.assign(ncomb * kGridPoints, 0.0f);
    env.gammaA.assign(ncomb, 0.0);
    env.gammaB.assign(ncomb, 0.0);
    env.gammaConstants.assign(ncomb, {});
    env.gammaTables.assign(ncomb, {});
    env.seaFunctions.assign(nsea, std::string(8, ' '));
    env.cosineUsed = env.otherSpreadingUsed = false;
    bool twoPeak = false;
    std::vector<ShapeDensity> densities(ncomb);
    for (std::size_t k = 0; k < ncomb; ++k) {
        Spectrum(env, k, twoPeak, densities[k], status);
        if (status != 0) return;
    }
    // Runs only after the loop has formed every density, since the sea states refer to the
    // combinations in any order.
    if (put) NoteEnergyOutsideGrid(env, densities);
    bool spread = false;
    env.weights.assign(ndir * npair, 0.0f);
    for (std::size_t p = 0; p < npair; ++p) {
        // A new object for each pair, so a pair named NONE, a missing function or an unknown type
        // falls back to the long-crested defaults instead of the previous pair's spreading.
        Spreading s;
        const std::string& name = env.pairNames[p];
        if (!NoneName(name)) {
            const Function fn = ReadFunction(name);
            if (!fn.found) {
                EnvironmentMessage(true)
                    .Line("Wave spreading function")
                    .Add(name)
                    .Add("does not exist. Long crested sea assumed")
                    .Issue(2);
            } else if (!SpreadingOf(name, fn, s, status)) {
                EnvironmentMessage(true)
                    .Line("Unknown spreading function shape type")
                    .Add(Type(fn))
                    .Tight(". Long crested sea assumed.")
                    .Issue(2);
            }
            if (status != 0) return;
        }
        spread = spread || s.used;
        std::int32_t ws = 0;
        Weights(env, s, env.pairAngles[p], std::span<float>(env.weights.data() + p * ndir, ndir), ws);
        // A failure to discretise is only reported; the run continues with the weights as WVDIRM
        // left them.
        if (ws != 0)
            EnvironmentMessage(true)
                .Add("Error discretising spreading function")
                .Add(name)
                .Add("for wave dir")
                .Angle(env.pairAngles[p])
                .Issue(1);
    }
    if (put) {
        CosineData(env, status);
        if (status != 0) return;
    }
    // Static, so the warning appears once in the life of the program, however many runs combine
    // two-peak spectra with spreading.
    static bool warned = false;
    if (twoPeak && spread && !warned) {
        warned = true;
        support::MSGPUT(" ");
        support::MSGUSE(0);
        support::MSGPUT("*** WARNING ***");
        support::MSGADD(1, "Two peak spectra (Torsethaugen and Ochi-Hubble)");
        support::MSGADD(1, "with wave spreading is implemented same as ");
        support::MSGADD(1, "single peak spectra.");
        support::MSGPUT("For more information, check Kalbro User Manual");
        support::MSGPUT(" ");
        support::MSGUSE(0);
    }
}

}  // namespace kalbro::fatigue
