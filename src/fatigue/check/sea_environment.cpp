/*
 * Builds the sea environment of the current run in the shared RunEnvironment, either from the wave
 * directions and their statistics or from the run's stored ENV record. KBGENV drives it: it finds
 * the RUN record in directory 2, works on ENV in directory 1, then calls ReadBack or Generate,
 * numbers the sea states by run direction, forms the spectra and, for "PUT", calls Store. Sea
 * states are kept as parallel lists whose one-based numbers point to shared spectrum/period
 * combinations, angle/spreading pairs and wave directions. ReadBack and Store must agree on the
 * fields, counts and numbering of the record.
 */
#include "fatigue/check/sea_environment.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/table_schemas.h"
#include "fatigue/check/environment_precheck.h"
#include "fatigue/check/run_coverage.h"
#include "fatigue/geometry/elements/geometry_services.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/run_state.h"
#include "fatigue/spectral/spectra/spectral_moments.h"
#include "fatigue/spectral/spectra/wave_directions.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::fatigue {

namespace {

namespace db = kalbro::database;

// The table of run environments of the common directory: one record per run.
constexpr environment::FieldSchema kEnvFields[] = {
    {"ENV.NAM", db::JCKEY, db::JNONE, 8, "RUN name (db::JCKEY)"},
    {"ENV.NSZ", db::JIARF, 9, db::JNONE, "Array dimensions parameters (db::JIARF)"},
    {"ENV.PRD", db::JRARV, db::JNONE, db::JNONE, "Wave direction probabilities (db::JRARV)"},
    {"ENV.ANG", db::JRARV, db::JNONE, db::JNONE, "Wave directions of run (db::JRARV)"},
    {"ENV.SPR", db::JCAVF, db::JNONE, 8, "Wave spreading functions (db::JCAVF)"},
    {"ENV.SPC", db::JCAVF, db::JNONE, 8, "Wave spectrum shapes (db::JCAVF)"},
    {"ENV.TZC", db::JRARV, db::JNONE, db::JNONE, "Combinations of upcrossing periods (db::JRARV)"},
    {"ENV.HSC", db::JRARV, db::JNONE, db::JNONE, "Combinations of wave heights (db::JRARV)"},
    {"ENV.KTZ", db::JIARV, db::JNONE, db::JNONE, "Combinations number of TZ for seastates (db::JIARV)"},
    {"ENV.KDI", db::JIARV, db::JNONE, db::JNONE, "Combinations number of HS for seastates (db::JIARV)"},
    {"ENV.KMW", db::JIARV, db::JNONE, db::JNONE, "Wave direction number of seastates (db::JIARV)"},
    {"ENV.HSS", db::JRARV, db::JNONE, db::JNONE, "Wave heights of the seastates (db::JRARV)"},
    {"ENV.PRS", db::JRARV, db::JNONE, db::JNONE, "Wave direction probabilities of the seastates (db::JRARV)"},
    {"ENV.WDS", db::JCAVF, db::JNONE, 8, "Wave direction statistics names(db::JCAVF)"},
};

// Field numbers of the ENV table in the directory current at lookup. They start at 0, and callers
// test for values above 0 before relying on the table.
struct EnvFields {
    std::int32_t table = 0, nam = 0, nsz = 0, prd = 0, ang = 0, spr = 0, spc = 0, tzc = 0, hsc = 0, ktz = 0, kdi = 0,
                 kmw = 0, hss = 0, prs = 0, wds = 0;
};

// Resolves the names by string in the current directory, so KBGENV must select directory 1 first.
EnvFields Env() {
    EnvFields f;
    db::LookUpFields({{"ENV.NAM", &f.nam},
                      {"ENV.NSZ", &f.nsz},
                      {"ENV.PRD", &f.prd},
                      {"ENV.ANG", &f.ang},
                      {"ENV.SPR", &f.spr},
                      {"ENV.SPC", &f.spc},
                      {"ENV.TZC", &f.tzc},
                      {"ENV.HSC", &f.hsc},
                      {"ENV.KTZ", &f.ktz},
                      {"ENV.KDI", &f.kdi},
                      {"ENV.KMW", &f.kmw},
                      {"ENV.HSS", &f.hss},
                      {"ENV.PRS", &f.prs},
                      {"ENV.WDS", &f.wds}},
                     f.table);
    return f;
}

// Gives the eight-character key form used for both RUN and ENV lookups: "RUN1" becomes four blanks
// followed by "RUN1". Any other form would miss the stored key.
std::string RightAdjusted(std::string_view name) {
    std::string n = support::PadBlank(name, 8);
    support::TXEDIT(n, "Right");
    return n;
}

// The RUN record of the run name in directory 2 (JNOADR when there is none).
std::int32_t RunRecord(const std::string& name) {
    // Leaves directory 2 selected on return; KBGENV notes the caller's directory before this call
    // and selects directory 1 after it.
    std::int32_t st = 0, record = db::JNOADR;
    db::SETDIR(2, st);
    if (st != 0) return record;
    std::int32_t table = 0;
    const std::int32_t nam = db::LookUpFieldId("RUN.NAM", table);
    if (table > 0 && nam > 0) {
        std::int32_t at = 0;
        db::DSKEYC(table, nam, name, at, record);
    }
    return record;
}

// Equal analysis frequencies: the once-per-program warning and the run's flag.
void EqualFrequencyCheck(const RunEnvironment& env) {
    // Static, so the message comes once per program, while the flag below is set anew for every
    // environment.
    static bool warned = false;
    std::vector<float> equal;
    const auto& f = env.frequencies;
    // Compares every pair exactly and adds one entry per equal pair: 0.4, 0.5, 0.5 lists 0.5 once,
    // but three equal values give three entries.
    for (std::size_t i = 0; i < f.size(); ++i)
        for (std::size_t j = i + 1; j < f.size(); ++j)
            if (f[i] == f[j]) equal.push_back(f[i]);
    // Set before the early return, so a list without equal values also clears a flag left by an
    // earlier environment.
    SetEqualFrequenciesFlag(!equal.empty());
    if (equal.empty() || warned) return;
    warned = true;
    support::MSGPUT(" ");
    support::MSGPUT("*** WARNING ***");
    support::MSGADD(1, "Two or more wave frequencies are of");
    support::MSGADD(1, "are equal magnitude.");
    support::MSGPUT("Number of frequencies =");
    support::MSGAIN(1, static_cast<int>(f.size()));
    support::MSGADD(0, ":");
    auto list = [](const std::vector<float>& values) {
        // Prints six values to a line in cells ten wide; 14 values give lines of 6, 6 and 2.
        for (std::size_t k = 0; k < values.size(); k += 6) {
            std::string line;
            for (std::size_t m = k; m < std::min(values.size(), k + 6); ++m) {
                char cell[32];
                std::snprintf(cell, sizeof cell, "%10.4f", static_cast<double>(values[m]));
                line += cell;
            }
            support::MSGPUT(line);
        }
    };
    list(f);
    support::MSGPUT("Equal frequencies:");
    list(equal);
    support::MSGUSE(1);
}

// The frequency list of the reference direction, its double-precision copy and the fine grid.
void SetFrequencies(RunEnvironment& env, const std::vector<float>& omega) {
    // The count comes from the dimensions, not from omega, so the caller must set kEnvFrequencies
    // first. A shorter omega leaves zeros at the end, and a longer one is cut.
    const std::int32_t n = env.dimensions[kEnvFrequencies];
    env.frequencies.assign(static_cast<std::size_t>(n), 0.0f);
    for (std::int32_t i = 0; i < n && static_cast<std::size_t>(i) < omega.size(); ++i)
        env.frequencies[static_cast<std::size_t>(i)] = omega[static_cast<std::size_t>(i)];
    // One-based copy: element 0 stays 0.0 and frequency i of the zero-based list is found at i +
    // 1.
    env.frequenciesDouble.assign(static_cast<std::size_t>(n + 1), 0.0);
    for (std::int32_t i = 0; i < n; ++i)
        env.frequenciesDouble[static_cast<std::size_t>(i + 1)] = env.frequencies[static_cast<std::size_t>(i)];
    env.dimensions[kEnvGridPoints] = kGridPoints;
    env.grid.assign(kGridPoints, 0.0f);
    const float first = n > 0 ? env.frequencies.front() : 0.0f, last = n > 0 ? env.frequencies.back() : 0.0f;
    // The points span kGridPoints - 1 equal steps, so the grid starts at the first frequency and
    // ends, apart from rounding, at the last. With one frequency the step is 0 and all points
    // coincide.
    env.gridStep = (last - first) / static_cast<float>(kGridPoints - 1);
    for (std::int32_t i = 0; i < kGridPoints; ++i)
        env.grid[static_cast<std::size_t>(i)] = first + static_cast<float>(i) * env.gridStep;
    EqualFrequencyCheck(env);
}

// The per-direction arrays for the directions of the environment.
void SizeDirections(RunEnvironment& env, std::int32_t ndir) {
    // Resets the contents as well as the sizes, so it must run before any of these arrays is
    // filled. The three run lists are emptied rather than sized because they grow by one entry for
    // each direction that takes part in the run.
    const std::size_t n = static_cast<std::size_t>(ndir);
    env.angles.assign(n, 0.0f);
    env.anglesDegrees.assign(n, 0.0f);
    env.probabilities.assign(n, 0.0f);
    env.statistics.assign(n, std::string(8, ' '));
    env.runNumbers.assign(n, 0);
    env.coverage.assign(n, {});
    env.warningAngles.assign(n, 0.0f);
    env.runAngles.clear();
    env.runProbabilities.clear();
    env.runDirections.clear();
}

// Empties five lists indexed by sea state, three by combination and two by pair. Generate appends
// to them while counting in the dimensions, so leftovers would shift the entries away from their
// numbers.
void ClearSeaStates(RunEnvironment& env) {
    env.seaCombinations.clear();
    env.seaPairs.clear();
    env.seaDirections.clear();
    env.seaHeights.clear();
    env.seaProbabilities.clear();
    env.spectrumNames.clear();
    env.periods.clear();
    env.heights.clear();
    env.pairAngles.clear();
    env.pairNames.clear();
}

// The sea environment words its messages of the direction walk in its own way.
constexpr DirectionWalkWording kWording{.seaEnvironment = true};

// Generation from FWD and WST (op not "GET"). Status 0 or -1.
void Generate(RunEnvironment& env, bool put, bool report, std::int32_t& status) {
    // Works directly on the shared environment, so a return with status -1 can leave it partly
    // filled; ReadBack, in contrast, replaces it only on success.
    auto& dim = env.dimensions;
    const std::vector<std::int32_t> records = WaveDirectionRecords();
    if (records.empty()) {
        EnvironmentMessage(true)
            .Line("No frequency wave directions found.")
            .Add("Cannot perform a fatigue analysis")
            .Issue(2);
        status = -1;
        return;
    }
    const std::int32_t ndir = static_cast<std::int32_t>(records.size());
    dim[kEnvDirections] = ndir;
    // These are the counters incremented or maximised below, so they must start at 0. The
    // frequency and grid counts are set with the first direction.
    for (int k : {kEnvRunDirections, kEnvSeaStates, kEnvSeaStateCapacity, kEnvSpreadingPairs, kEnvCombinations,
                  kEnvLargestDiagram})
        dim[static_cast<std::size_t>(k)] = 0;
    SizeDirections(env, ndir);
    ClearSeaStates(env);
    env.sameStatistics = true;
    env.sameDirectionFrequencies = true;
    float sum = 0.0f;
    std::string previous;
    std::int32_t firstCount = 0;
    float lengthFactor = 1.0f;
    db::DAGERC("UNIT LEN FACTOR", lengthFactor);
    // For built-in diagrams this value takes precedence over the length factor: a height of 3 with
    // lengthUnit 0.5 becomes 6. With lengthUnit 0 the height is multiplied by lengthFactor
    // instead, so a factor of 2 also gives 6.
    const float lengthUnit = ApplicationUnitsState().third;
    std::vector<WaveDirectionRecord> directions;
    for (std::int32_t d = 0; d < ndir; ++d) {
        const WaveDirectionRecord w = ReadWaveDirection(records[static_cast<std::size_t>(d)]);
        directions.push_back(w);
        const std::size_t du = static_cast<std::size_t>(d);
        env.angles[du] = w.angle;
        env.anglesDegrees[du] = w.angle * kDegreesPerRadian;
        const std::int32_t nfr = static_cast<std::int32_t>(w.resultCases.size());
        // The first direction fixes the frequency count and list that the later directions are
        // compared with. It must come first because the size of resultCases and the offsets into
        // it depend on nfr.
        if (d == 0) {
            firstCount = nfr;
            dim[kEnvFrequencies] = nfr;
            env.resultCases.assign(static_cast<std::size_t>(nfr * ndir), 0);
            SetFrequencies(env, w.omega);
        } else if (!SameFrequencyCount(w, nfr, firstCount, kWording)) {
            status = -1;
            return;
        }
        // Result cases lie direction after direction: with 30 frequencies, those of the third
        // direction (d = 2) start at element 60.
        std::copy(w.resultCases.begin(), w.resultCases.end(),
                  env.resultCases.begin() + static_cast<std::ptrdiff_t>(du * static_cast<std::size_t>(nfr)));
        // The frequencies are compared exactly, and a missing value counts as a difference. This
        // merely clears a flag; unlike a differing count, it does not stop the generation.
        for (std::int32_t i = 0; i < nfr; ++i)
            if (static_cast<std::size_t>(i) >= w.omega.size() ||
                w.omega[static_cast<std::size_t>(i)] != env.frequencies[static_cast<std::size_t>(i)])
                env.sameDirectionFrequencies = false;
        env.statistics[du] = w.statistics;
        // A direction of zero probability keeps its angle, result cases and statistics name but
        // gets no run number and no sea states. Its runNumbers entry stays 0.
        if (w.probability == 0.0f) continue;
        // This message object takes the caller's report flag; the others in this function are
        // built with true.
        EnvironmentMessage fail(report);
        std::int32_t stored = 0;
        WaveStatisticsRecord s;
        // Passes the number the direction would get, one above the current count; the counter
        // itself is raised further down, once the diagram has been accepted. The previous name and
        // sameStatistics are carried from one direction to the next.
        if (!DirectionStatistics(w, kMaxDiagramPoints, dim[kEnvRunDirections] + 1, kWording, fail, previous,
                                 env.sameStatistics, stored, s)) {
            status = -1;
            return;
        }
        if (stored > kMaxDiagramPoints) {
            EnvironmentMessage(true)
                .Line("Wave statistics with name")
                .Add(w.statistics)
                .Add("has")
                .Number(stored)
                .Add("seastates; the limit is")
                .Number(kMaxDiagramPoints)
                .Tight(".")
                .Add("Cannot perform a fatigue analysis.")
                .Issue(2);
            status = -1;
            return;
        }
        // Scatter totals are noted for "PUT" alone, so forming an environment without storing it
        // does not record them.
        if (put) {
            float total = 0.0f;
            for (float p : s.probabilities) total += p;
            NoteScatterTotal(w.statistics, total);
        }
        env.probabilities[du] = w.probability;
        sum += w.probability;
        // Run numbers count the participating directions from 1: probabilities 0.5, 0 and 0.5 give
        // run numbers 1, 0 and 2, and runDirections 1 and 3.
        const std::int32_t number = ++dim[kEnvRunDirections];
        env.runNumbers[du] = number;
        env.runAngles.push_back(w.angle);
        env.runProbabilities.push_back(w.probability);
        env.runDirections.push_back(d + 1);
        const std::int32_t n = static_cast<std::int32_t>(s.periods.size());
        // Holds the size of the largest single diagram, not the sum over the directions.
        dim[kEnvLargestDiagram] = std::max(dim[kEnvLargestDiagram], n);
        // The name is padded to eight characters so that it compares equal to the blank-filled
        // constants whatever its own trailing blanks.
        const bool builtIn =
            support::PadBlank(w.statistics, 8) == "HWQ-WW  " || support::PadBlank(w.statistics, 8) == "HWQ-NA  ";
        for (std::int32_t p = 0; p < n; ++p) {
            const std::size_t pu = static_cast<std::size_t>(p);
            // Tested before anything is appended, so exactly kMaxEnvSeaStates sea states are still
            // accepted, summed over the directions.
            if (dim[kEnvSeaStates] + 1 > kMaxEnvSeaStates) {
                EnvironmentMessage(true)
                    .Line("Total number of seastates when summed")
                    .Add("over all wave directions is too large.")
                    .Add("Number must be less than")
                    .Number(kMaxEnvSeaStates)
                    .Tight(", or about")
                    .Number(kMaxEnvSeaStates / ndir)
                    .Add("seastates in each scatter diagram when")
                    .Number(ndir)
                    .Add("directions.")
                    .Add("Cannot perform a fatigue analysis.")
                    .Issue(2);
                status = -1;
                return;
            }
            const std::string& spectrum = s.spectra[pu];
            const std::string& spreading = s.spreadings[pu];
            float height = s.heights[pu];
            // The built-in diagrams are in metres: into the length unit of the model, or by the
            // length factor setting when the model has none.
            if (builtIn) height = lengthUnit > 1e-9f ? height / lengthUnit : height * lengthFactor;
            const float period = s.periods[pu];
            // Looks for an existing combination with the same spectrum name and a period within a
            // tolerance relative to this sea state's period. The first match wins, and 0 means
            // none was found, which is why the numbers start at 1.
            std::int32_t combination = 0;
            for (std::size_t k = 0; k < env.spectrumNames.size() && combination == 0; ++k)
                if (env.spectrumNames[k] == spectrum && std::fabs(env.periods[k] - period) <= kPeriodTolerance * period)
                    combination = static_cast<std::int32_t>(k + 1);
            if (combination == 0) {
                if (dim[kEnvCombinations] + 1 > kMaxCombinations) {
                    EnvironmentMessage(true)
                        .Line("Total number of wave spectrum/period")
                        .Add("combinations too large. Number of")
                        .Add("different combinations must be less than")
                        .Number(kMaxCombinations)
                        .Tight(". Cannot perform a fatigue analysis.")
                        .Issue(2);
                    status = -1;
                    return;
                }
                // The height stored with a combination is that of the sea state that created it.
                // Later sea states sharing the combination keep their own heights in seaHeights.
                env.spectrumNames.push_back(spectrum);
                env.periods.push_back(period);
                env.heights.push_back(height);
                combination = ++dim[kEnvCombinations];
            }
            // Pairs are matched by spreading name and direction angle, here with an absolute
            // tolerance. Sea states of one direction with the same spreading function therefore
            // share one pair.
            std::int32_t pair = 0;
            for (std::size_t k = 0; k < env.pairNames.size() && pair == 0; ++k)
                if (env.pairNames[k] == spreading && std::fabs(env.pairAngles[k] - w.angle) <= kAngleTolerance)
                    pair = static_cast<std::int32_t>(k + 1);
            if (pair == 0) {
                if (dim[kEnvSpreadingPairs] + 1 > kMaxSpreadingPairs) {
                    EnvironmentMessage(true)
                        .Line("Total number of wave directions/wave")
                        .Add("spreading functions too large. Number")
                        .Add("of different pairs must be less than")
                        .Number(kMaxSpreadingPairs)
                        .Tight(". Cannot perform a fatigue analysis.")
                        .Issue(2);
                    status = -1;
                    return;
                }
                env.pairNames.push_back(spreading);
                env.pairAngles.push_back(w.angle);
                pair = ++dim[kEnvSpreadingPairs];
            }
            // Both counters rise together, because ReadBack accepts a record only when the
            // sea-state count and the capacity are equal.
            ++dim[kEnvSeaStates];
            ++dim[kEnvSeaStateCapacity];
            env.seaCombinations.push_back(combination);
            env.seaPairs.push_back(pair);
            env.seaDirections.push_back(d + 1);
            env.seaHeights.push_back(height);
            // The probability of a sea state is that of its direction times its share in the
            // diagram: 0.25 and 0.1 give 0.025.
            env.seaProbabilities.push_back(w.probability * s.probabilities[pu]);
        }
    }
    // The checks of the probability sum below apply to "PUT" alone; other operations finish here
    // with status 0.
    if (!put) return;
    if (sum < 0.001f) {
        EnvironmentMessage(true)
            .Line("Sum of wave direction probabilities is zero.")
            .Add("Cannot perform a fatigue analysis.")
            .Issue(2);
        status = -1;
        return;
    }
    // Unlike the near-zero sum above, this is a warning that leaves the status at 0. A sum of 0.95
    // triggers it, while 1.0005 lies within the tolerance and passes silently.
    if (std::fabs(sum - 1.0f) > 0.001f)
        EnvironmentMessage(true)
            .Line("Sum of wave direction probabilities is")
            .Real(sum)
            .Add("usually be 1.000. Apply results with")
            .Add("care")
            .Issue(1);
}

// Edits a copy, since the right-adjusted name is still the caller's key; the message shows it
// left-adjusted without trailing blanks.
void Damaged(const std::string& name, std::int32_t& status) {
    std::string shown = name;
    support::TXEDIT(shown, "Left");
    EnvironmentMessage(true)
        .Line("Damaged environment record of run")
        .Add(shown.substr(0, static_cast<std::size_t>(support::TXTLEN(shown))))
        .Issue(2);
    status = -1;
}

// Sizes the vector before the reader fills it, and succeeds when the number of values delivered
// equals the number asked for. A short array therefore marks the record as damaged instead of
// leaving zeros unnoticed.
template <class T, class Reader>
bool ReadArray(std::vector<T>& values, std::int32_t count, Reader reader) {
    values.assign(static_cast<std::size_t>(std::max(count, 0)), T{});
    std::int32_t n = 0;
    reader(values, count, n);
    return n == count;
}

// Read-back of the ENV record (op "GET"). Status 0 or -1.
void ReadBack(RunEnvironment& env, const EnvFields& f, std::int32_t record, const std::string& name,
              std::int32_t& status) {
    std::array<std::int32_t, 9> nsz{};
    std::int32_t n = 0;
    db::DSIAR1(db::JGET, f.table, record, f.nsz, nsz, 9, n);
    const std::vector<std::int32_t> records = WaveDirectionRecords();
    // Checked before any count is used to size or read an array. The direction count must also
    // equal the model's present one, so a record made with 8 directions is refused once the model
    // has 12. Combinations cannot outnumber sea states, because Generate creates a combination
    // only for a sea state that needs one.
    const bool sound =
        n == 9 && nsz[kEnvDirections] >= 1 && nsz[kEnvDirections] <= kMaxWaveDirections &&
        nsz[kEnvDirections] == static_cast<std::int32_t>(records.size()) && nsz[kEnvRunDirections] >= 0 &&
        nsz[kEnvRunDirections] <= nsz[kEnvDirections] && nsz[kEnvFrequencies] >= 1 &&
        nsz[kEnvFrequencies] <= kMaxEnvFrequencies && nsz[kEnvGridPoints] == kGridPoints && nsz[kEnvSeaStates] >= 0 &&
        nsz[kEnvSeaStates] <= kMaxEnvSeaStates && nsz[kEnvSeaStateCapacity] == nsz[kEnvSeaStates] &&
        nsz[kEnvSpreadingPairs] >= 0 && nsz[kEnvSpreadingPairs] <= kMaxSpreadingPairs && nsz[kEnvCombinations] >= 0 &&
        nsz[kEnvCombinations] <= kMaxCombinations && nsz[kEnvCombinations] <= nsz[kEnvSeaStates] &&
        nsz[kEnvLargestDiagram] >= 0 && nsz[kEnvLargestDiagram] <= kMaxDiagramPoints;
    if (!sound) {
        Damaged(name, status);
        return;
    }
    // Everything is assembled in this local object and moved to env at the end, so a damaged
    // record leaves the previous environment unchanged.
    RunEnvironment back;
    back.dimensions = nsz;
    const std::int32_t ndir = nsz[kEnvDirections], npair = nsz[kEnvSpreadingPairs], ncomb = nsz[kEnvCombinations],
                       nsea = nsz[kEnvSeaStates];
    // Returns a reader bound to one field. The field number is captured by value because the
    // parameter of the outer lambda is gone when the reader runs.
    auto reals = [&](std::int32_t field) {
        return [&, field](std::vector<float>& v, std::int32_t c, std::int32_t& got) {
            db::DSRAR1(db::JGET, f.table, record, field, v, c, got);
        };
    };
    auto integers = [&](std::int32_t field) {
        return [&, field](std::vector<std::int32_t>& v, std::int32_t c, std::int32_t& got) {
            db::DSIAR1(db::JGET, f.table, record, field, v, c, got);
        };
    };
    // Names are read into one flat buffer and cut every eight characters: three names take 24
    // characters, and the second starts at offset 8.
    auto texts = [&](std::int32_t field, std::int32_t count, std::vector<std::string>& out) {
        std::string chars(static_cast<std::size_t>(std::max(count, 0)) * 8, ' ');
        std::int32_t got = 0, len = 8;
        db::DSCAR1(db::JGET, f.table, record, field, {std::span<char>(chars), 8}, count, got, len);
        out.clear();
        for (std::int32_t k = 0; k < count; ++k) out.push_back(chars.substr(static_cast<std::size_t>(k) * 8, 8));
        return got == count;
    };
    bool ok = ReadArray(back.probabilities, ndir, reals(f.prd)) && ReadArray(back.pairAngles, npair, reals(f.ang)) &&
              ReadArray(back.periods, ncomb, reals(f.tzc)) && ReadArray(back.heights, ncomb, reals(f.hsc)) &&
              ReadArray(back.seaHeights, nsea, reals(f.hss)) && ReadArray(back.seaProbabilities, nsea, reals(f.prs)) &&
              ReadArray(back.seaCombinations, nsea, integers(f.ktz)) &&
              ReadArray(back.seaPairs, nsea, integers(f.kdi)) && ReadArray(back.seaDirections, nsea, integers(f.kmw)) &&
              texts(f.spr, npair, back.pairNames) && texts(f.spc, ncomb, back.spectrumNames) &&
              texts(f.wds, ndir, back.statistics);
    // The numbers are one-based indexes into the lists just read. KBGENV later uses seaDirections
    // minus 1 as a subscript of runNumbers, so a value of 0 or above ndir must be stopped here.
    for (std::int32_t s = 0; ok && s < nsea; ++s) {
        const std::size_t su = static_cast<std::size_t>(s);
        ok = back.seaCombinations[su] >= 1 && back.seaCombinations[su] <= ncomb && back.seaPairs[su] >= 1 &&
             back.seaPairs[su] <= npair && back.seaDirections[su] >= 1 && back.seaDirections[su] <= ndir;
    }
    if (!ok) {
        Damaged(name, status);
        return;
    }
    // The directions of the model: angles, result cases, numbering and the same-statistics flag.
    std::vector<std::string> statistics = back.statistics;
    // Both copies are needed because SizeDirections blanks the names and zeroes the probabilities
    // that were just read from the record.
    std::vector<float> probabilities = back.probabilities;
    SizeDirections(back, ndir);
    back.statistics = statistics;
    back.probabilities = probabilities;
    back.sameStatistics = true;
    back.sameDirectionFrequencies = true;
    // Clamped so that the loop below is certain to reach it: with 8 directions, 0 becomes 1 and 12
    // becomes 8. Without a match the frequencies and the grid would never be set.
    const std::int32_t reference = std::clamp(TheApplicationState().frequencyReferenceDirection, 1, ndir);
    std::string first;
    for (std::int32_t d = 0; d < ndir; ++d) {
        const std::size_t du = static_cast<std::size_t>(d);
        const WaveDirectionRecord w = ReadWaveDirection(records[du]);
        back.angles[du] = w.angle;
        back.anglesDegrees[du] = w.angle * kDegreesPerRadian;
        // The frequency count and the result cases come from the model's present directions, not
        // from the record. A later direction with a different count ends the read as damaged.
        if (d == 0) {
            back.dimensions[kEnvFrequencies] = static_cast<std::int32_t>(w.resultCases.size());
            back.resultCases.assign(w.resultCases.size() * static_cast<std::size_t>(ndir), 0);
        }
        const std::size_t nfr = static_cast<std::size_t>(back.dimensions[kEnvFrequencies]);
        if (w.resultCases.size() != nfr) {
            Damaged(name, status);
            return;
        }
        std::copy(w.resultCases.begin(), w.resultCases.end(),
                  back.resultCases.begin() + static_cast<std::ptrdiff_t>(du * nfr));
        // The run numbering is not stored but rebuilt from the probabilities, in direction order
        // as in Generate.
        if (back.probabilities[du] > 0.0f) {
            back.runNumbers[du] = static_cast<std::int32_t>(back.runAngles.size()) + 1;
            back.runAngles.push_back(w.angle);
            back.runProbabilities.push_back(back.probabilities[du]);
            back.runDirections.push_back(d + 1);
            // The names read back are eight characters long even when blank, so an empty string
            // can only mean that no participating direction has been seen yet.
            if (first.empty())
                first = back.statistics[du];
            else if (back.statistics[du] != first)
                back.sameStatistics = false;
        }
        // SetFrequencies takes its count from back.dimensions, which the pass for d = 0 has
        // already set.
        if (d + 1 == reference) SetFrequencies(back, w.omega);
    }
    // Needs a second pass over the directions: the reference direction may come late in the loop
    // above, and the frequencies it supplies are not known before that.
    for (const WaveDirectionRecord& w : [&] {
             std::vector<WaveDirectionRecord> all;
             for (std::int32_t r : records) all.push_back(ReadWaveDirection(r));
             return all;
         }())
        for (std::size_t i = 0; i < back.frequencies.size(); ++i)
            if (i >= w.omega.size() || w.omega[i] != back.frequencies[i]) back.sameDirectionFrequencies = false;
    // Cross-checks the rebuilt numbering against the stored count, so a record whose probabilities
    // and dimensions disagree is refused.
    if (static_cast<std::int32_t>(back.runAngles.size()) != nsz[kEnvRunDirections]) {
        Damaged(name, status);
        return;
    }
    env = std::move(back);
}

// Writes the ENV record of the run (an earlier record of the name is replaced). Status 0 or -1.
void Store(const RunEnvironment& env, const EnvFields& f, const std::string& name, std::int32_t& status) {
    // Deletes records until the lookup finds no more of this name, so that a later "GET" cannot
    // meet an older one. The address is reset before each lookup, so a deleted record's address
    // cannot keep the loop going.
    std::int32_t at = 0, old = db::JNOADR, st = 0;
    db::DSKEYC(f.table, f.nam, name, at, old);
    while (old != db::JNOADR) {
        db::DSRECD(f.table, old, st);
        old = db::JNOADR;
        db::DSKEYC(f.table, f.nam, name, at, old);
    }
    const auto& dim = env.dimensions;
    const std::int32_t ndir = dim[kEnvDirections], npair = dim[kEnvSpreadingPairs], ncomb = dim[kEnvCombinations],
                       nsea = dim[kEnvSeaStates];
    // Identifiers and sizes correspond position by position, so a new field must be added at the
    // same place in both lists and the count of 12 raised. ENV.NAM and ENV.NSZ are absent because
    // their lengths are fixed in the schema.
    const std::array<std::int32_t, 12> ids{f.prd, f.ang, f.spr, f.spc, f.tzc, f.hsc,
                                           f.ktz, f.kdi, f.kmw, f.hss, f.prs, f.wds};
    const std::array<std::int32_t, 12> sizes{ndir, npair, npair, ncomb, ncomb, ncomb,
                                             nsea, nsea,  nsea,  nsea,  nsea,  ndir};
    std::array<std::int32_t, 12> room{};
    // Room for at least one value is requested for every array, even when its count is 0.
    for (std::size_t k = 0; k < sizes.size(); ++k) room[k] = std::max(1, sizes[k]);
    std::int32_t record = db::JNOADR;
    if (f.table > 0) db::DSRECV(f.table, 12, room, ids, record, st);
    if (f.table <= 0 || st != 0 || record == db::JNOADR) {
        EnvironmentMessage(true)
            .Line("KBGENV: DS database error in creating new record")
            .Add("for environmental data. Directory")
            .Number(1)
            .Issue(2);
        status = -1;
        return;
    }
    std::string key = name;
    std::int32_t len = 8;
    db::DSCHR1(db::JPUT, f.table, record, f.nam, key, len);
    // The nine dimensions are what ReadBack takes its array lengths from, so they must match the
    // counts written below.
    std::array<std::int32_t, 9> nsz = dim;
    std::int32_t n = 9;
    db::DSIAR1(db::JPUT, f.table, record, f.nsz, nsz, 9, n);
    // Takes the values by copy, so resizing them to the count does not touch the environment. With
    // a count of 0 nothing is written.
    auto reals = [&](std::int32_t field, std::vector<float> values, std::int32_t count) {
        values.resize(static_cast<std::size_t>(std::max(count, 1)));
        std::int32_t c = count;
        if (count > 0) db::DSRAR1(db::JPUT, f.table, record, field, values, count, c);
    };
    auto integers = [&](std::int32_t field, std::vector<std::int32_t> values, std::int32_t count) {
        values.resize(static_cast<std::size_t>(std::max(count, 1)));
        std::int32_t c = count;
        if (count > 0) db::DSIAR1(db::JPUT, f.table, record, field, values, count, c);
    };
    // Joins the names into fixed cells of eight characters, the layout in which ReadBack cuts them
    // apart again.
    auto texts = [&](std::int32_t field, const std::vector<std::string>& values, std::int32_t count) {
        std::string chars;
        for (std::int32_t k = 0; k < count; ++k) chars += support::PadBlank(values[static_cast<std::size_t>(k)], 8);
        std::int32_t c = count, l = 8;
        if (count > 0) db::DSCAR1(db::JPUT, f.table, record, field, {std::span<char>(chars), 8}, count, c, l);
    };
    reals(f.prd, env.probabilities, ndir);
    // ENV.ANG holds the angles of the spreading pairs and belongs with the names in ENV.SPR, entry
    // by entry; it is not a list of one angle per wave direction.
    reals(f.ang, env.pairAngles, npair);
    reals(f.tzc, env.periods, ncomb);
    reals(f.hsc, env.heights, ncomb);
    reals(f.hss, env.seaHeights, nsea);
    reals(f.prs, env.seaProbabilities, nsea);
    integers(f.ktz, env.seaCombinations, nsea);
    // ENV.KDI carries the pair number of each sea state, and ENV.KTZ above its combination number.
    // Both must go back into the same lists in ReadBack.
    integers(f.kdi, env.seaPairs, nsea);
    integers(f.kmw, env.seaDirections, nsea);
    texts(f.spr, env.pairNames, npair);
    texts(f.spc, env.spectrumNames, ncomb);
    texts(f.wds, env.statistics, ndir);
}

}  // namespace

// Defines the table from kEnvFields; the names there must stay identical to those Env looks up.
void KBTENV(std::int32_t& status) {
    environment::DefineTable("ENV", "Table identifying environmental data of a run", kEnvFields, status);
}

void KBGENV(std::string_view operation, bool report, std::int32_t& status) {
    status = 0;
    RunEnvironment& env = TheRunEnvironment();
    std::string op = support::PadBlank(operation, 3);
    const std::string name = RightAdjusted(TheApplicationState().currentRunName);
    std::int32_t saved = 0, st = 0;
    // Noted before RunRecord, which switches to directory 2.
    db::GETDIR(saved);
    const std::int32_t run = RunRecord(name);
    // Set for every operation, so it becomes JNOADR when the current run has no RUN record.
    TheRunState().RunRecordAddress = run;
    db::SETDIR(1, st);
    // The work runs in a lambda so that its early returns still reach the directory restore at the
    // end.
    [&] {
        // A run without a RUN record is treated as "NON": the environment is generated from the
        // present definitions but not stored.
        if (op == "GET" && run == db::JNOADR) op = "NON";
        const EnvFields f = Env();
        if (op == "GET") {
            std::int32_t at = 0, record = db::JNOADR;
            if (f.table > 0 && f.nam > 0) db::DSKEYC(f.table, f.nam, name, at, record);
            if (record != db::JNOADR) {
                ReadBack(env, f, record, name, status);
                // A damaged record ends the call here; it does not fall back to generation as a
                // missing one does.
                if (status != 0) return;
            } else {
                // A run without an environment record: formed as for the current definitions.
                op = "NON";
            }
        }
        // Evaluated after op may have changed to "NON", so a "GET" that falls back to generation
        // does not write a record.
        const bool put = op == "PUT";
        if (op != "GET") {
            KBENVP(false, status);
            if (status != 0) return;
            if (env.dimensions[kEnvDirections] == 0 || env.dimensions[kEnvFrequencies] == 0) {
                EnvironmentMessage(true).Line("KBGENV: No wave data found.").Issue(2);
                status = -1;
                return;
            }
            Generate(env, put, report, status);
            if (status != 0) return;
        }
        // Translates each sea state's wave direction into its run number. With runNumbers 1, 0, 2,
        // a sea state of direction 3 gets 2. This is done here for both paths, since neither
        // ReadBack nor Generate fills the list.
        env.seaStateDirections.assign(env.seaDirections.size(), 0);
        for (std::size_t s = 0; s < env.seaDirections.size(); ++s)
            env.seaStateDirections[s] = env.runNumbers[static_cast<std::size_t>(env.seaDirections[s] - 1)];
        FormEnvironmentSpectra(env, put, status);
        if (status != 0) return;
        // Comes last, so a record is written only after generation and spectra have both ended
        // with status 0.
        if (put) Store(env, f, name, status);
    }();
    if (saved > 0) db::SETDIR(saved, st);
}

}  // namespace kalbro::fatigue
