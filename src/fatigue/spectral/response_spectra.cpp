/*
 * Computes the moments of the stress response, up to order 4, for pairs of sea spectrum and
 * direction. KBRSPM drives the work: for each direction it does not skip, it loads the transfer
 * amplitudes and their squares, then sends each spectrum to Gamma or, when that integration does
 * not apply, to Numerical on the spectrum grid. HsdpPass follows for sea states with their own
 * spectrum functions. PrepareMomentWeights may run beforehand, which lets Gamma use plain weighted
 * sums. The steps share the caller's work arrays and static buffers, so two calls must not run at
 * the same time.
 */
#include "fatigue/spectral/response_spectra.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "database/model_database.h"
#include "environment/definitions/tables/table_accessors.h"
#include "fatigue/results/work_arrays.h"
#include "fatigue/spectral/spectra/grid_spectra.h"
#include "fatigue/spectral/spectra/spectral_constants.h"
#include "fatigue/spectral/spectra/spectral_moments.h"
#include "fatigue/spectral/spectra/wave_function_tables.h"
#include "numerics/machine_constants.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/real_format.h"

namespace kalbro::fatigue {
namespace {

// The negative-moment warning has been given in this program run.
bool g_negative_warned = false;

// The moment orders of the four stored slots (slot 3 of a record is always 0).
constexpr std::array<std::int32_t, 4> kOrders = {0, 1, 2, 4};

// Only the first four characters are compared, so whatever follows them in the marker has no
// effect.
bool IsHsdp(const std::string& marker) { return std::string_view(marker).substr(0, 4) == kHsdpMarker; }

bool GammaFamily(double exponent) { return std::lround(exponent) != 0; }

float Floored(double value) {
    const float v = static_cast<float>(value);
    // The comparison is also false for NaN, so NaN is stored as 0 just like a negative moment.
    return v > 0.0f ? v : 0.0f;
}

// The work of one call beyond the caller's tables: the frequencies in double precision that
// the interpolation may write (element 0 is 0 anyway), and the points of a sea state's own
// spectrum function.
struct CallBuffers {
    std::vector<double> omega;
    std::vector<float> x, y;
    // The encounter frequencies of one direction, filled by EncounterGrid as input to WVRGRD.
    std::vector<double> column;
};

CallBuffers& Buffers() {
    // Static so that the allocated capacity carries over between calls; the contents do not, as
    // each user refills the members it needs before reading them.
    static CallBuffers b;
    return b;
}

// A count of zero or less asks for nothing and fits any size. Comparing as signed 64-bit numbers
// keeps a negative count from turning into a huge unsigned one.
bool Fits(std::size_t size, std::int64_t count) { return count <= 0 || static_cast<std::int64_t>(size) >= count; }

// The environment and the work tables hold what the dimensions ask for.
bool Consistent(const RunEnvironment& env, const SpectralWork& w) {
    // Held in 64 bits because the products below can exceed the 32-bit range: 2000 grid points,
    // 1500 spectra and 1000 directions already make 3,000,000,000.
    const std::int64_t nf = env.dimensions[kEnvFrequencies], nsw = env.dimensions[kEnvGridPoints];
    const std::int64_t ndir = env.dimensions[kEnvDirections], nspec = env.dimensions[kEnvCombinations];
    // Zero directions or zero spectra are accepted and simply leave nothing to compute; at least
    // one frequency and one grid point are needed.
    if (nf < 1 || nsw < 1 || ndir < 0 || nspec < 0) return false;
    // The arrays of nf + 1 elements keep element 0 for zero frequency, so frequency f sits at
    // index f there but at f - 1 elsewhere. The HSDP moments and sea state lists are not tested
    // here; HsdpPass and ClearHsdp check them at each access.
    return Fits(env.probabilities.size(), ndir) && Fits(env.frequencies.size(), nf) &&
           Fits(env.frequenciesDouble.size(), nf + 1) && Fits(env.grid.size(), nsw) &&
           Fits(env.ordinates.size(), nsw * nspec) && Fits(env.gammaA.size(), nspec) &&
           Fits(env.gammaB.size(), nspec) && Fits(env.gammaConstants.size(), nspec) &&
           Fits(env.gammaTables.size(), nspec) && Fits(env.markers.size(), nspec) && Fits(w.amplitudes.size(), nf) &&
           Fits(w.squared.size(), nf + 1) && Fits(w.coefficients.size(), 4 * (nf + 2)) &&
           Fits(w.encounter.size(), nsw) && Fits(w.spectrum.size(), nsw) && Fits(w.moments.size(), 5 * nspec * ndir) &&
           Fits(w.spectra.size(), nsw * nspec * ndir);
}

// The listing of the negative-moment warning: the transfer amplitudes of the direction.
void NegativeMomentWarning(const RunEnvironment& env, std::span<const float> amplitudes, std::int32_t nf) {
    support::MSGPUT(" ");
    support::MSGUSE(0);
    support::MSGPUT(kNegativeMomentsStart);
    for (std::string_view piece : kNegativeMomentsPieces) support::MSGADD(1, piece);
    support::MSGUSE(1);
    support::MSGPUT(kCurrentSpectrum);
    support::MSGADD(1, kCurrentSpectrumEnd);
    support::MSGUSE(0);
    support::MSGPUT(kListingHeader);
    support::MSGPUT(kListingRule);
    for (std::int32_t i = 1; i <= nf; ++i) {
        support::MSGPUT(" " + std::to_string(i));
        // The first argument shrinks as the number gets longer, so that digits plus argument stay
        // 4 up to i = 999 (1 + 3, 2 + 2, 3 + 1) and the columns line up.
        support::MSGARE(i < 10 ? 3 : (i < 100 ? 2 : 1), env.frequencies[static_cast<std::size_t>(i - 1)],
                        kListingFrequencyFormat, 0);
        std::array<char, kListingAmplitudeField> text;
        // Blanked first because the whole field is added to the message below, not just the
        // characters that were used.
        text.fill(' ');
        int used = 0;
        support::TXFMTR(amplitudes[static_cast<std::size_t>(i - 1)], "Right", kListingAmplitudeFormat, 0, text,
                        kListingAmplitudeWidth, used);
        support::MSGADD(2, std::string_view(text.data(), text.size()));
        support::MSGUSE(0);
    }
}

// Takes the amplitudes of a slot into the amplitude vector and their squares; false (with a
// message) when the table lacks the entry or an amplitude is not a number.
bool TakeAmplitudes(const ResponseSpectraRun& run, const ResponseSpectraInput& in, std::int32_t slot, std::int32_t d,
                    std::int32_t nf) {
    // A component of zero or less selects the fatigue table, which is read at component 1; a
    // positive one selects that component of the other table.
    const bool fatigue = in.component <= 0;
    const TransferTable& table = fatigue ? run.fatigue : run.components;
    const std::int32_t k = fatigue ? 1 : in.component;
    for (std::int32_t f = 1; f <= nf; ++f) {
        // The table is indexed by slot, which counts the directions that were not skipped; d
        // serves only for the message.
        const std::int64_t at = table.At(f, slot, in.check_point, k);
        // A missing entry becomes NaN so that it takes the same way out as a stored value that is
        // not finite.
        const float a = at >= 0 ? table.values[static_cast<std::size_t>(at)] : std::nanf("");
        // The square is tested as well because it is formed in single precision below: an
        // amplitude of 1e20 is finite, but its square of 1e40 is beyond the float range and would
        // carry infinity into the moments.
        if (!std::isfinite(a) || !std::isfinite(a * a)) {
            support::MSGPUT(kTransferNotANumber);
            support::MSGIIN(in.check_point);
            support::MSGPUT(kTransferNotANumberEnd);
            support::MSGIIN(f);
            support::MSGIIN(d);
            support::MSGUSE(2);
            return false;
        }
        run.work.amplitudes[static_cast<std::size_t>(f - 1)] = a;
    }
    // The interpolation starts at zero frequency, where the response is taken as 0; the squares
    // therefore sit one place further on than the amplitudes.
    run.work.squared[0] = 0.0;
    for (std::int32_t f = 1; f <= nf; ++f) {
        const float a = run.work.amplitudes[static_cast<std::size_t>(f - 1)];
        run.work.squared[static_cast<std::size_t>(f)] = static_cast<double>(a * a);
    }
    return true;
}

// What the numerical way shares between the spectra of one direction: the squared transfer
// amplitudes on the grid, the abscissae of the moments, and the spectra taken that way.
struct DirectionGrid {
    // The walk over the grid, made again only when the frequencies or the grid change.
    GridWalk walk;
    SquaredAmplitudes squared;
    // The abscissae of the moments and the powers they were prepared from.
    GridMomentWeights weights;
    std::vector<float> weightGrid, weightPowers;
    // One-based spectrum numbers, collected by KBRSPM for the current direction. The three lists
    // below run parallel to this one.
    std::vector<std::int32_t> spectra;
    std::vector<std::span<const float>> waves;
    // Like waves, these are views into tables owned elsewhere, rebuilt by each call of Numerical
    // that has spectra; they must not be read after the run's tables are gone, though this object
    // lives on.
    std::vector<std::span<float>> responses;
    std::vector<GridMoments> moments;
};

DirectionGrid& TheDirectionGrid() {
    // Lives for the whole program, so the walk and the weights of an earlier call can be reused;
    // Numerical compares them with the current frequencies and grid before it relies on them.
    static DirectionGrid g;
    return g;
}

// What one call of the response spectra has found of the grid for its first direction that
// goes the numerical way: the run's frequencies and grid do not change between its directions,
// so the walk and, with the powers of the grid itself, the abscissae of the moments are looked at
// once a call.
struct GridChecked {
    bool done = false;
    // Tested again after a rebuild; if the walk still does not fit, the amplitudes are put on the
    // grid by the overload that works straight from the frequencies.
    bool walkFits = false;
};

// The numerical way for the spectra j of direction d held in the grid: their response spectra
// into the table of the spectra, their moments side by side; the response spectrum vector is
// left holding the last of them.
void Numerical(const ResponseSpectraRun& run, std::int32_t d, DirectionGrid& grid, GridChecked& checked) {
    // Besides saving work, this guards the last statement, which takes back() of a list that would
    // be empty.
    if (grid.spectra.empty()) return;
    const RunEnvironment& env = run.environment;
    const std::int32_t nf = env.dimensions[kEnvFrequencies], nsw = env.dimensions[kEnvGridPoints];
    const std::int32_t nspec = env.dimensions[kEnvCombinations];
    const std::size_t n = static_cast<std::size_t>(nsw);
    const SpectralWork& w = run.work;
    // With forward speed the powers are the direction's own encounter frequencies.
    const std::span<const float> powers = run.forward_speed ? std::span<const float>(w.encounter) : env.grid;
    if (!checked.done) {
        if (!GridWalkFits(grid.walk, nf, env.frequencies, nsw, env.grid))
            PrepareGridWalk(nf, env.frequencies, nsw, env.grid, grid.walk);
        checked.walkFits = GridWalkFits(grid.walk, nf, env.frequencies, nsw, env.grid);
    }
    if (checked.walkFits)
        GridSquaredAmplitudes(grid.walk, w.amplitudes, grid.squared);
    else
        GridSquaredAmplitudes(nf, env.frequencies, w.amplitudes, nsw, env.grid, grid.squared);
    // Compares bit patterns, not values. NaN therefore matches itself and does not force endless
    // rebuilding, while 0 and -0 count as different, which costs no more than one extra
    // preparation.
    const auto same = [&](const std::vector<float>& kept, std::span<const float> now) {
        return kept.size() == n && now.size() >= n &&
               (n == 0 || std::memcmp(kept.data(), now.data(), n * sizeof(float)) == 0);
    };
    // Without forward speed the powers are the grid itself, so one look per call is enough. With
    // it, w.encounter changes from direction to direction and has to be compared each time.
    if ((!checked.done || run.forward_speed) &&
        (grid.weights.points != nsw || !same(grid.weightGrid, env.grid) || !same(grid.weightPowers, powers))) {
        PrepareGridMomentWeights(nsw, env.grid, powers, grid.weights);
        // These copies must be renewed together with the weights; otherwise the next comparison
        // would accept weights made for another grid or other powers.
        grid.weightGrid.assign(env.grid.begin(),
                               env.grid.begin() + static_cast<std::ptrdiff_t>(std::min(n, env.grid.size())));
        grid.weightPowers.assign(powers.begin(),
                                 powers.begin() + static_cast<std::ptrdiff_t>(std::min(n, powers.size())));
    }
    // Set only here because the test of the weights above still has to see the first direction as
    // unchecked.
    checked.done = true;
    grid.waves.clear();
    grid.responses.clear();
    for (const std::int32_t j : grid.spectra) {
        // The sea spectrum depends on j alone, so its ordinates are the same block for all
        // directions.
        grid.waves.emplace_back(env.ordinates.data() + static_cast<std::size_t>(j - 1) * n, n);
        // Spectrum varies faster than direction in this table. With n = 100, nspec = 3, j = 2 and
        // d = 2 the block starts at 100 * (1 + 3 * 1) = 400.
        grid.responses.push_back(w.spectra.subspan(
            n * (static_cast<std::size_t>(j - 1) + static_cast<std::size_t>(nspec) * static_cast<std::size_t>(d - 1)),
            n));
    }
    grid.moments.resize(grid.spectra.size());
    GridResponseMoments(grid.squared, grid.weights, grid.waves, grid.responses, grid.moments);
    for (std::size_t k = 0; k < grid.spectra.size(); ++k) {
        const GridMoments& m = grid.moments[k];
        float* record = w.moments.data() + MomentAt(0, grid.spectra[k], d, nspec);
        record[0] = Floored(m.m0);
        record[1] = Floored(m.m1);
        record[2] = Floored(m.m2);
        record[3] = 0.0f;
        record[4] = Floored(m.m4);
    }
    std::copy_n(grid.responses.back().begin(), n, w.spectrum.begin());
}

// Gamma integration for (spectrum j, direction d), redone once with linear interpolation when
// a moment comes out negative.
void Gamma(const ResponseSpectraRun& run, const ResponseSpectraInput& in, std::int32_t j, std::int32_t d) {
    const RunEnvironment& env = run.environment;
    const std::int32_t nf = env.dimensions[kEnvFrequencies], nspec = env.dimensions[kEnvCombinations];
    const std::size_t js = static_cast<std::size_t>(j - 1);
    const SpectralWork& w = run.work;
    const bool fatigue = in.component <= 0;
    const std::size_t slots = fatigue ? 4 : 2;  // a long-term component: m0 and m2 only
    // These are positions in kOrders, not orders. For a component, s = 1 picks position 2, which
    // is order 2; orders 1 and 4 are then not written and keep the zeros set by KBRSPM.
    constexpr std::array<std::size_t, 4> kFatigueSlots = {0, 1, 2, 3}, kComponentSlots = {0, 2, 0, 0};
    const auto& which = fatigue ? kFatigueSlots : kComponentSlots;
    const MomentWeights* weights = run.weights;
    // Falls back to interpolation when the weights have other dimensions or this spectrum was not
    // prepared. Only sizes are compared, so the weights have to be prepared again whenever the
    // frequencies or the spectrum parameters change.
    const bool fast = weights != nullptr && weights->frequencies == nf && weights->spectra == nspec &&
                      js < weights->prepared.size() && weights->prepared[js] != 0;
    const double q = env.gammaA[js], r = env.gammaB[js];
    const double a = env.gammaConstants[js][0], b = env.gammaConstants[js][1];
    float* record = w.moments.data() + MomentAt(0, j, d, nspec);
    std::int32_t order = 2;
    bool redone = false;
    CallBuffers& buf = Buffers();
    for (;;) {
        std::array<double, 4> moment{};
        if (fast) {
            // Starts at element 1, since a weight row has no entry for zero frequency, where the
            // square is 0.
            const double* y = w.squared.data() + 1;
            for (std::size_t s = 0; s < slots; ++s) {
                const std::span<const double> row = weights->Row(j, order, static_cast<std::int32_t>(which[s]));
                // The moment is linear in the squared amplitudes, so a weighted sum replaces
                // interpolation and integration: weights 0.5 and 0.25 with squares 4 and 8 give 2
                // + 2 = 4.
                double sum = 0.0;
                for (std::size_t i = 0; i < row.size(); ++i) sum += row[i] * y[i];
                moment[which[s]] = sum;
            }
        } else {
            // Coefficients and frequencies are set up afresh in each round, so the linear round
            // does not start from what the first one left behind.
            std::fill(w.coefficients.begin(), w.coefficients.end(), 0.0);
            buf.omega.assign(env.frequenciesDouble.begin(), env.frequenciesDouble.begin() + nf + 1);
            KBINTP(r, order, nf, buf.omega, w.squared.first(static_cast<std::size_t>(nf) + 1), w.coefficients);
            for (std::size_t s = 0; s < slots; ++s) {
                double m = 0.0;
                KBSPCL(m, kOrders[which[s]], kMaxMomentOrder, q, r, order, nf, a, b, w.coefficients,
                       env.gammaTables[js]);
                moment[which[s]] = m;
            }
        }
        std::int32_t negative = 0;
        for (std::size_t s = 0; s < slots; ++s) {
            const std::size_t k = which[s];
            const double m = moment[k];
            if (m < 0.0) ++negative;
            // Stored before the decision on a repeat. A second round overwrites these values, and
            // if a moment is still negative then, the 0 written here stands.
            record[kOrders[k]] = Floored(m);
        }
        if (fatigue) record[3] = 0.0f;
        // One repeat at most: redone ends the loop after the linear round whatever its signs. NaN
        // does not count as negative and so causes no repeat.
        if (negative == 0 || redone) return;
        if (!g_negative_warned) {
            NegativeMomentWarning(env, w.amplitudes, nf);
            g_negative_warned = true;
        }
        order = 1;
        redone = true;
    }
}

// The direction's encounter frequencies on the spectrum grid.
void EncounterGrid(const ResponseSpectraRun& run, std::int32_t d) {
    const RunEnvironment& env = run.environment;
    const std::int32_t nf = env.dimensions[kEnvFrequencies], nsw = env.dimensions[kEnvGridPoints];
    const SpectralWork& w = run.work;
    // With no forward speed and the same frequencies in all directions, the encounter grid is the
    // wave grid itself and needs no mapping.
    if (!run.forward_speed && env.sameDirectionFrequencies) {
        std::copy_n(env.grid.begin(), nsw, w.encounter.begin());
        return;
    }
    CallBuffers& buf = Buffers();
    buf.column.assign(static_cast<std::size_t>(nf), 0.0);
    // The frequencies are stored direction by direction: with nf = 20, direction 3 starts at 40.
    // Entries beyond the end of the table are replaced by the run's own frequencies in the loop
    // below.
    const std::size_t at = static_cast<std::size_t>(nf) * static_cast<std::size_t>(d - 1);
    for (std::size_t f = 0; f < static_cast<std::size_t>(nf); ++f)
        buf.column[f] =
            at + f < run.direction_frequencies.size() ? run.direction_frequencies[at + f] : env.frequencies[f];
    WVRGRD(nf, env.frequencies, buf.column, nsw, env.grid, w.encounter);
}

// The moments of the HSDP sea states of every direction.
bool HsdpPass(const ResponseSpectraRun& run, const ResponseSpectraInput& in, float eps) {
    const RunEnvironment& env = run.environment;
    const std::int32_t nf = env.dimensions[kEnvFrequencies], nsw = env.dimensions[kEnvGridPoints];
    const std::int32_t ndir = env.dimensions[kEnvDirections], nspec = env.dimensions[kEnvCombinations];
    const SpectralWork& w = run.work;
    CallBuffers& buf = Buffers();
    buf.x.assign(kMaxFunctionPoints, 0.0f);
    buf.y.assign(kMaxFunctionPoints, 0.0f);
    std::int32_t slot = 0;
    for (std::int32_t d = 1; d <= ndir; ++d) {
        const bool skipped = !in.short_crested && eps > env.probabilities[static_cast<std::size_t>(d - 1)];
        // Has to advance under the same condition as in KBRSPM, or the amplitudes of another
        // direction would be read.
        if (!skipped) ++slot;
        bool taken = false;
        for (std::int32_t j = 1; j <= nspec; ++j) {
            const std::size_t js = static_cast<std::size_t>(j - 1);
            if (!IsHsdp(env.markers[js]) || js >= env.combinationSeaStates.size()) continue;
            for (std::int32_t e : env.combinationSeaStates[js]) {
                if (e < 1 || e > kHsdpEntries || d > kHsdpDirections) continue;
                const std::size_t at = HsdpMomentAt(0, e, d);
                // A record takes five values, orders 0 to 4, and is passed over when it would not
                // fit entirely.
                if (at + 5 > w.hsdp_moments.size()) continue;
                float* record = w.hsdp_moments.data() + at;
                // Cleared before the test for a skipped direction, so that such a direction ends
                // with zeros and not with the values of an earlier check point. Order 3 is not set
                // later and stays 0.
                std::fill_n(record, 5, 0.0f);
                if (skipped) continue;
                // Loaded when the first sea state needs them and then kept for the direction. They
                // cannot be taken over from KBRSPM, whose loop has left the amplitudes of its last
                // direction in the work array.
                if (!taken) {
                    if (!TakeAmplitudes(run, in, slot, d, nf)) return false;
                    taken = true;
                }
                const std::size_t es = static_cast<std::size_t>(e - 1);
                const std::string name = es < env.seaFunctions.size() ? env.seaFunctions[es] : std::string(8, ' ');
                std::array<char, 16> type{};
                type.fill(' ');
                std::copy(kHsdpFunctionType.begin(), kHsdpFunctionType.end(), type.begin());
                std::array<char, 30> texts{};
                std::array<std::int32_t, 2> scales{};
                std::array<float, 20> parameters{};
                std::int32_t count = static_cast<std::int32_t>(parameters.size()), st = 0;
                environment::EFFUNA("GET", name, type, texts, 10, scales, count, parameters, st);
                // A sea state whose spectrum function cannot be read has no response.
                std::fill(buf.y.begin(), buf.y.end(), 0.0f);
                std::int32_t points = 0;
                WVFUNG(name, points, buf.x, buf.y, st);
                // Replaces the response spectrum that Numerical left in w.spectrum, so after this
                // pass the vector holds the last sea state handled here.
                WVRSPC(nf, env.frequencies, w.amplitudes, nsw, env.grid, buf.y, w.spectrum);
                const GridMoments m = WVMOMS(nsw, env.grid, env.grid, w.spectrum);
                record[0] = Floored(m.m0);
                record[1] = Floored(m.m1);
                record[2] = Floored(m.m2);
                record[4] = Floored(m.m4);
            }
        }
    }
    return true;
}

// Clears the HSDP moments of every direction (a check point without a response).
void ClearHsdp(const RunEnvironment& env, const SpectralWork& w) {
    const std::int32_t nspec = env.dimensions[kEnvCombinations];
    // Limited in the same way as in HsdpPass, which stores nothing for directions beyond
    // kHsdpDirections.
    const std::int32_t ndir = std::min(env.dimensions[kEnvDirections], kHsdpDirections);
    for (std::int32_t j = 1; j <= nspec; ++j) {
        const std::size_t js = static_cast<std::size_t>(j - 1);
        if (js >= env.markers.size() || !IsHsdp(env.markers[js]) || js >= env.combinationSeaStates.size()) continue;
        for (std::int32_t e : env.combinationSeaStates[js])
            for (std::int32_t d = 1; d <= ndir; ++d) {
                if (e < 1 || e > kHsdpEntries) continue;
                const std::size_t at = HsdpMomentAt(0, e, d);
                if (at + 5 <= w.hsdp_moments.size())
                    std::fill_n(w.hsdp_moments.begin() + static_cast<std::ptrdiff_t>(at), 5, 0.0f);
            }
    }
}

}  // namespace

// Assigns a work array to each role. KBRSPM checks their lengths before use, except that of
// hsdp_moments, which is tested record by record.
SpectralWork SpectralWorkArrays() {
    SpectralWork w;
    w.amplitudes = RealWork(WorkArray::TransferAtFrequencies);
    w.squared = DoubleWork(WorkArray::MomentWork);
    w.coefficients = DoubleWork(WorkArray::IntervalCoefficients);
    w.encounter = RealWork(WorkArray::GridWork);
    w.spectrum = RealWork(WorkArray::ResponseSpectrum);
    w.moments = RealWork(WorkArray::UnitMoments);
    w.spectra = RealWork(WorkArray::UnitResponseSpectra);
    w.hsdp_moments = RealWork(WorkArray::SeaStateMoments);
    return w;
}

// Finds the weights by sending unit vectors through the same interpolation and integration that
// Gamma uses: with a square of 1 at frequency i and 0 elsewhere, the resulting moment is the
// weight of frequency i. An environment with unsuitable sizes returns -1 and leaves the weights
// empty, so Gamma interpolates instead.
std::int32_t PrepareMomentWeights(const RunEnvironment& env, MomentWeights& weights) {
    weights = MomentWeights{};
    const std::int32_t nf = env.dimensions[kEnvFrequencies], nspec = env.dimensions[kEnvCombinations];
    if (nf < 1 || nspec < 0 || !Fits(env.frequenciesDouble.size(), nf + 1) || !Fits(env.gammaA.size(), nspec) ||
        !Fits(env.gammaB.size(), nspec) || !Fits(env.gammaConstants.size(), nspec) ||
        !Fits(env.gammaTables.size(), nspec))
        return -1;
    const std::size_t n = static_cast<std::size_t>(nf);
    weights.frequencies = nf;
    weights.spectra = nspec;
    weights.prepared.assign(static_cast<std::size_t>(nspec), 0);
    // Eight rows of n weights per spectrum: two interpolation orders times four moments. Three
    // spectra with 20 frequencies take 3 * 8 * 20 = 480 values.
    weights.values.assign(static_cast<std::size_t>(nspec) * 8 * n, 0.0);
    std::vector<double> omega(env.frequenciesDouble.begin(), env.frequenciesDouble.begin() + nf + 1);
    std::vector<double> y(n + 1, 0.0), coef(4 * (n + 2), 0.0);
    for (std::int32_t j = 1; j <= nspec; ++j) {
        const std::size_t js = static_cast<std::size_t>(j - 1);
        const double q = env.gammaA[js], r = env.gammaB[js];
        // A spectrum left out here keeps prepared at 0, which makes Gamma interpolate for it, if
        // it goes that way at all.
        if (!GammaFamily(r) || env.gammaTables[js].nodes.size() < n) continue;
        const double a = env.gammaConstants[js][0], b = env.gammaConstants[js][1];
        for (std::int32_t p = 2; p >= 1; --p)
            for (std::size_t i = 1; i <= n; ++i) {
                std::fill(y.begin(), y.end(), 0.0);
                y[i] = 1.0;
                std::fill(coef.begin(), coef.end(), 0.0);
                KBINTP(r, p, nf, omega, y, coef);
                for (std::size_t s = 0; s < 4; ++s) {
                    double m = 0.0;
                    KBSPCL(m, kOrders[s], kMaxMomentOrder, q, r, p, nf, a, b, coef, env.gammaTables[js]);
                    // Order 2 fills the first block of a spectrum and order 1 the second. With n =
                    // 20, js = 1, p = 1, s = 3 and i = 5 the index is ((2 + 1) * 4 + 3) * 20 + 4 =
                    // 304. MomentWeights::Row has to follow the same layout.
                    weights.values[((js * 2 + static_cast<std::size_t>(2 - p)) * 4 + s) * n + i - 1] = m;
                }
            }
        weights.prepared[js] = 1;
    }
    return 0;
}

// The status is -1 when the tables do not match the environment, 1 when an amplitude is missing or
// not finite, and otherwise that of the closing SETDIR call. The member speed_warning_given is
// read as well as set, so a caller that keeps the same out between calls gets the speed warning
// once.
void KBRSPM(const ResponseSpectraRun& run, const ResponseSpectraInput& in, ResponseSpectraOutput& out) {
    const RunEnvironment& env = run.environment;
    out.status = 0;
    const float eps = numerics::RMCONS(4);
    const SpectralWork& w = run.work;
    if (!Consistent(env, w)) {
        // Clears the whole array, because the dimensions have just proved unfit for working out a
        // length.
        std::fill(w.moments.begin(), w.moments.end(), 0.0f);
        support::MSGPUT("The work tables of the response moments do not match the sea environment of the run.");
        support::MSGUSE(2);
        out.status = -1;
        return;
    }
    const std::int32_t nf = env.dimensions[kEnvFrequencies];
    const std::int32_t ndir = env.dimensions[kEnvDirections], nspec = env.dimensions[kEnvCombinations];
    // Needed because skipped directions write nothing and Gamma leaves orders 1 and 4 alone for a
    // component.
    std::fill_n(w.moments.begin(), 5 * static_cast<std::size_t>(nspec) * static_cast<std::size_t>(ndir), 0.0f);
    bool hsdp = false;
    bool numerical = in.numerical_only;
    // A single spectrum outside the gamma family is enough to require the encounter grid, so the
    // search stops at the first one.
    for (std::int32_t j = 1; j <= nspec && !numerical; ++j)
        if (!GammaFamily(env.gammaB[static_cast<std::size_t>(j - 1)])) numerical = true;
    std::int32_t slot = 0, st = 0;
    GridChecked checked;
    for (std::int32_t d = 1; d <= ndir; ++d) {
        // Its counterpart SETDIR(2, st) is called on each way out from here on, including both
        // failures; a new early return has to do the same.
        database::SETDIR(1, st);
        if (!in.short_crested && eps > env.probabilities[static_cast<std::size_t>(d - 1)]) continue;
        // Counts only the directions that take part, as the transfer table does: with the second
        // of three directions skipped, d = 3 reads slot 2.
        ++slot;
        if (!TakeAmplitudes(run, in, slot, d, nf)) {
            // Drops the directions already finished too, so a failing check point has zero moments
            // throughout and not a partial sum. The HSDP moments are cleared as well because they
            // may still hold an earlier check point.
            std::fill_n(w.moments.begin(), 5 * static_cast<std::size_t>(nspec) * static_cast<std::size_t>(ndir), 0.0f);
            ClearHsdp(env, w);
            database::SETDIR(2, st);
            out.status = 1;
            return;
        }
        if (nspec >= 1 && GammaFamily(env.gammaB[0]) && run.forward_speed && !out.speed_warning_given) {
            support::MSGPUT(kSpeedWarning);
            support::MSGADD(1, kSpeedWarningEnd);
            support::MSGUSE(2);
            out.speed_warning_given = true;
        }
        // Every direction whose spectra go the numerical way gets its own encounter grid.
        if (numerical) EncounterGrid(run, d);
        DirectionGrid& grid = TheDirectionGrid();
        // The grid object outlives the call, so the list must be emptied or the spectra of the
        // previous direction would be taken again.
        grid.spectra.clear();
        for (std::int32_t j = 1; j <= nspec; ++j) {
            const std::size_t js = static_cast<std::size_t>(j - 1);
            if (in.numerical_only || !GammaFamily(env.gammaB[js]))
                grid.spectra.push_back(j);
            else
                Gamma(run, in, j, d);
            if (IsHsdp(env.markers[js])) hsdp = true;
        }
        Numerical(run, d, grid, checked);
    }
    // Runs after the loop over the directions because it reuses the amplitude, square and spectrum
    // arrays that Gamma and Numerical work from.
    if (hsdp && !HsdpPass(run, in, eps)) {
        std::fill_n(w.moments.begin(), 5 * static_cast<std::size_t>(nspec) * static_cast<std::size_t>(ndir), 0.0f);
        ClearHsdp(env, w);
        database::SETDIR(2, st);
        out.status = 1;
        return;
    }
    database::SETDIR(2, st);
    out.status = st;
}

// Lets the next negative moment produce the warning and its listing again; without this call they
// appear once in a program run.
void ResetNegativeMomentWarning() { g_negative_warned = false; }

}  // namespace kalbro::fatigue
