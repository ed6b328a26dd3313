/*
 * Builds long-term exceedance curves by weighting the short-term response of every sea state with
 * its probability and its rate of cycles. RSCLTR reads the command, has RSENVD set up the shared
 * wave environment and calls RSLTRS or RSLTRD for the chosen response. Both go through Run:
 * Prepare reads the transfer function, FirstPass fills the shared direction block for one Froude
 * number, Integrate reads that block for each direction, and a store step writes the results. The
 * next FirstPass overwrites the block, so a Froude number has to be integrated before the next one
 * starts.
 */
#include "response_statistics/computation/long_term_response.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>

#include "database/database_records.h"
#include "database/settings_store.h"
#include "numerics/machine_constants.h"
#include "response_statistics/tables/command_frame.h"
#include "response_statistics/tables/delete_command.h"
#include "response_statistics/computation/direction_statistics.h"
#include "response_statistics/computation/long_term_fits.h"
#include "response_statistics/computation/long_term_tables.h"
#include "response_statistics/tables/name_lookups.h"
#include "response_statistics/computation/point_motions.h"
#include "response_statistics/tables/result_accessors.h"
#include "response_statistics/computation/short_term_distributions.h"
#include "response_statistics/computation/spectrum_helpers.h"
#include "response_statistics/tables/table_access.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "response_statistics/computation/wave_environment.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::response_statistics {

namespace {

// Divides a significant response to give the first parameter of the short-term distribution in the
// speed-reduction branch of Integrate.
constexpr float kTwoRootTwo = 2.828427f;
// Turns the power-of-ten exponents into the natural logarithms GETRSP takes.
constexpr float kLn10 = 2.302585f;
// The fitted form may not use more levels than COMLTD holds (10), and the curve form not more than
// CHCKPR takes (1000); both cut a larger count without a message.
constexpr std::int32_t kFittedLevels = 10, kCurveLevels = 1000;
// The curve of the last pass is taken as it is, without another level check.
constexpr std::int32_t kMostPasses = 5;
// The direction under which the combination of all directions is stored; it lies beyond 360
// degrees, so no real heading can have it.
constexpr float kAllDirections = 361.0f;

// What every direction of one analysis shares.
struct Analysis {
    // Borrowed from the caller of Run and valid for the duration of that call.
    const LongTermResponseRequest* request = nullptr;
    std::string variable, velocity;  // the response (slamming: relative motion) and relative velocity
    std::vector<float> listed, froudes;
    std::int32_t code = 0;
    // The two scales enter the short-term amplitudes before the integration, while factor is
    // applied when the results are stored.
    float scale = 1.0f, velocityScale = 1.0f, factor = 1.0f;
    // Exponents k of the probability levels 10^-k, each at least 1; Prepare ends the call when
    // there are none.
    std::vector<std::int32_t> exponents;
    // The window in which the probability of the highest level should lie, used by CHCKPR.
    float qmin = 0.0f, qmax = 0.0f;
    float eps = 0.0f;
    bool Slamming() const { return request->slamming == 1; }
    // Slamming overrides the speed-reduction switch. When this is true the Froude loop runs once,
    // for all speeds together.
    bool Reduced() const { return request->speedReduction == 1 && !Slamming(); }
    // The slamming index of the short-term routines: 1 for slamming, 0 an ordinary response.
    std::int32_t SlamIndex() const { return Slamming() ? 1 : 0; }
};

// The result of the integration of one direction.
struct DirectionCurve {
    std::vector<float> x;
    std::vector<double> q;
    float meanPeriod = 0.0f;
    std::int32_t passes = 1, iswltd = 1;
    float xlimit = 0.0f;
    // False when no sea state contributed; the fit then keeps its zeros and FITLTD is not called
    // for this direction.
    bool has = false;
    std::array<float, 4> fit{};
};

// The unit of the stored response, built from gravity, length and density by response code. Code 4
// with gravity 9.81 and length 100 gives sqrt(981) = 31.32; a code not listed leaves the value as
// it is.
float ResponseFactor(std::int32_t code, const LongTermResponseRequest& r) {
    switch (code) {
        case 0:
            return r.gravity * 10000.0f;
        case 1:
        case 8:
        case 9:
            return r.length;
        case 4:
            return std::sqrt(r.gravity * r.length);
        case 5:
            return r.gravity;
        case 6:
            return r.density * (r.length / 6.5f) * r.length * r.length;
        case 7:
            return r.density * (r.length / 6.5f) * r.length * r.length * r.length;
        default:
            return 1.0f;
    }
}

// The transfer function's directions and Froude numbers and its response type; false when they
// cannot be read or it is a drift force (the analysis then ends with status 0).
bool ReadVariable(std::string_view name, const LongTermResponseRequest& r, Analysis& a, float& scale) {
    // Read into local lists first, so the analysis keeps its own lists when a later step refuses
    // the variable.
    std::vector<float> listed, froudes;
    std::int32_t st = 0;
    RSTRDF(FixedText(name, 8), listed, froudes, st);
    if (st != 0) return false;
    TransferControl control;
    RSTRCC("GET", FixedText(name, 8), control, st);
    if (st != 0) return false;
    const std::string_view type = support::TrimBlank(control.type);
    if (type == "DRIFT-FORCE" || type == "MEAN-DRIFT-FORCE") {
        support::MSGPUT("Cannot create long term response for drift forces");
        support::MSGUSE(0);
        return false;
    }
    RSRTYP(name, control.type, r.density, r.gravity, r.length, a.code, scale);
    // Slamming comes here twice, and the lists of the velocity replace those of the motion.
    // FirstPass then uses this one set for both responses.
    a.listed = std::move(listed);
    a.froudes = std::move(froudes);
    return true;
}

// Steps shared by both forms before the Froude loop: false ends the call (status set).
bool Prepare(const LongTermResponseRequest& r, Analysis& a, std::int32_t& status) {
    a.request = &r;
    a.eps = numerics::RMCONS(1);
    std::array<std::int32_t, 10> values{};
    std::int32_t count = 10, st = 0;
    // count goes in as the room in the array and is clamped after the call before it is used as a
    // limit.
    database::DAGEIA("L_T_PROBABILITY", 10, 1, count, values, st);
    if (st < 0) {
        status = -1;
        return false;
    }
    // The first value below 1 ends the list, so entries behind a zero are not read.
    for (std::int32_t i = 0; i < std::clamp(count, 0, 10) && values[static_cast<std::size_t>(i)] >= 1; ++i)
        a.exponents.push_back(values[static_cast<std::size_t>(i)]);
    if (a.exponents.empty()) {
        support::MSGPUT("No long term probability levels are defined");
        support::MSGUSE(2);
        status = -1;
        return false;
    }
    if (a.Slamming()) {
        a.variable = std::string(kSlamMotion);
        a.velocity = std::string(kSlamVelocity);
        // A false return leaves status at the 0 set by Run, so a variable that cannot be read ends
        // this analysis without failing the command.
        if (!ReadVariable(a.variable, r, a, a.scale) || !ReadVariable(a.velocity, r, a, a.velocityScale)) return false;
        // Slamming is treated as code 0 whatever RSRTYP returned: this selects the factor, the
        // wider window below and the three-parameter distributions in Integrate.
        a.code = 0;
    } else {
        a.variable = FixedText(r.name, 8);
        if (!ReadVariable(a.variable, r, a, a.scale)) return false;
    }
    a.factor = ResponseFactor(a.code, r);
    // The last exponent sets the window. For k = 8 it is 1e-10 to 1e-8, and for code 0 it is 1e-7
    // to 1e-6.
    const float k = static_cast<float>(a.exponents.back());
    a.qmax = a.code == 0 ? 100.0f * std::pow(10.0f, -k) : std::pow(10.0f, -k);
    // Code 0 with a small exponent would reach 1 or more (k = 1 gives 10), which no exceedance
    // probability can pass; the window is then 0.01 to 0.1.
    if (a.qmax >= 1.0f) a.qmax = 0.1f;
    a.qmin = a.code == 0 ? a.qmax / 10.0f : a.qmax / 100.0f;
    return true;
}

// The spreading set of a main direction, or an empty set for "NONE"; false when it cannot be set
// up.
bool Spreading(const Analysis& a, float head, std::string_view spreading, ContributingDirections& set) {
    // Cleared first, so that NONE gives an empty set and nothing of an earlier direction remains.
    set = {};
    if (support::TrimBlank(spreading) == "NONE") return true;
    std::int32_t st = 0;
    RSSPRD(head, static_cast<std::int32_t>(a.listed.size()), a.listed, " ", support::TrimBlank(spreading), set, st);
    return st == 0;
}

// The short-term response parameters of every sea state at the Froude number. 0, 1 to end the
// call with status 0, -1 for a spreading that cannot be set up.
std::int32_t FirstPass(const Analysis& a, float froude, bool directionSpreading) {
    const LongTermResponseRequest& r = *a.request;
    WaveEnvironment& env = TheWaveEnvironment();
    DirectionEnvironment& block = TheDirectionEnvironment();
    // Makes the periods dimensionless. Gravity 9.81 and length 100 give 0.3132, so a period of 8
    // becomes 2.506.
    const float root = std::sqrt(r.gravity / r.length);
    for (std::size_t d = 0; d < r.directions.size() && d < static_cast<std::size_t>(kMostDirections); ++d) {
        const DirectionSeaStates& dir = env.directions[d];
        const float head = r.directions[d];
        ContributingDirections directionSet;
        // Slamming uses this set for every sea state of the direction. In the curve form of an
        // ordinary response the sea states set up their own, and a failure here ends the call
        // before any of them is computed.
        if ((a.Slamming() || directionSpreading) && !Spreading(a, head, dir.SPRDIR, directionSet)) return -1;
        // The last computed response is kept with its spectrum and spreading names, so that
        // neighbouring sea states with the same pair do not integrate again. It starts empty for
        // each direction because the heading is part of the result.
        std::string lastSpectrum, lastSpreading;
        SeaStateResponse last;
        for (std::size_t p = 0; p < static_cast<std::size_t>(dir.NPAIRS) && p < dir.SPCPAI.size(); ++p) {
            // HSDP marks a pair whose sea states each name their own spectrum, with the wave
            // height already contained in the response.
            const bool own = support::TrimBlank(dir.SPCPAI[p]) == "HSDP";
            const std::vector<std::int32_t>& states = dir.ISEAPR[p];
            std::int32_t st = 0;
            if (a.Slamming()) {
                const std::string spectrum(support::TrimBlank(dir.SPCPAI[p]));
                const std::string spreading(support::TrimBlank(dir.SPRDIR));
                SeaStateResponse motion, velocity;
                // Slamming needs one motion and one velocity response for each pair; the results
                // are then copied to all sea states of that pair.
                RSDIRS(a.variable, head, froude, a.listed, spreading, directionSet, spectrum, 2, motion, st);
                if (st != 0) return 1;
                RSDIRS(a.velocity, head, froude, a.listed, spreading, directionSet, spectrum, 2, velocity, st);
                if (st != 0) return 1;
                for (const std::int32_t s : states) {
                    // Sea-state numbers count from 1, and those outside the block are passed over
                    // because they would index past its arrays.
                    if (s < 1 || s > kMostSeaStateSlots) continue;
                    const std::size_t si = static_cast<std::size_t>(s - 1);
                    block.AMPSEA[d][si] = a.scale * motion.significant;
                    block.TZRSEA[d][si] = root * motion.period;
                    block.VELSEA[d][si] = a.velocityScale * velocity.significant;
                    // The block is shared between analyses, so the second set of values is cleared
                    // to keep those of an earlier run out of this one.
                    block.AMPSE2[d][si] = block.TZRSE2[d][si] = block.VELSE2[d][si] = 0.0f;
                }
                continue;
            }
            for (const std::int32_t s : states) {
                if (s < 1 || s > kMostSeaStates) continue;
                const std::size_t si = static_cast<std::size_t>(s - 1);
                block.AMPSEA[d][si] = block.TZRSEA[d][si] = 0.0f;
                block.AMPSE2[d][si] = block.TZRSE2[d][si] = 0.0f;
                const std::string spreading(support::TrimBlank(si < dir.SPRSEA.size() ? dir.SPRSEA[si] : "NONE"));
                const std::string spectrum(
                    support::TrimBlank(own && si < dir.SPCSEA.size() ? dir.SPCSEA[si] : dir.SPCPAI[p]));
                // RSDIRS depends on the sea state through these two names alone, so a change in
                // either one calls for a new response.
                if (spectrum != lastSpectrum || spreading != lastSpreading) {
                    ContributingDirections set;
                    if (!Spreading(a, head, spreading, set)) return -1;
                    RSDIRS(a.variable, head, froude, a.listed, spreading, set, spectrum, 2, last, st);
                    if (st != 0) return 1;
                    lastSpectrum = spectrum;
                    lastSpreading = spreading;
                }
                float amplitude = a.scale * last.significant;
                // Brings the response back to unit wave height like that of the other pairs: 6 at
                // a height of 3 is kept as 2. A state without height gets 0 instead of a division
                // by zero.
                if (own) amplitude = dir.HSSEA[si] > 0.0f ? amplitude / dir.HSSEA[si] : 0.0f;
                block.AMPSEA[d][si] = amplitude;
                block.TZRSEA[d][si] = root * last.period;
            }
        }
    }
    return 0;
}

// Gathers what PRSEAS needs to compute a sea-state probability. The ptztvw member points into dir,
// so the cells must not outlive that direction's environment.
NordenstromCells Cells(const DirectionSeaStates& dir, float hsmax, float length) {
    NordenstromCells c;
    c.iswsea = dir.ISWSEA;
    c.length = length;
    c.hslimt = dir.HSLIMT;
    c.ptztvw = &dir.PTZTVW;
    c.rows = dir.NWROWS;
    c.prbtvw = dir.PRBTVW;
    c.h0wthr = dir.H0WTHR;
    c.hch0wt = dir.HCH0WT;
    c.gamwth = dir.GAMWTH;
    c.hsClasses = dir.NHSCLS;
    c.hsmax = hsmax;
    c.ah = dir.AHNORD;
    c.bh = dir.BHNORD;
    c.tzClasses = dir.NTZCLS;
    return c;
}

// The long-term exceedance curve of direction d at nlev levels with the level check. 0, or 1
// to end the call with status 0.
std::int32_t Integrate(const Analysis& a, std::size_t d, std::int32_t nlev, DirectionCurve& curve) {
    const LongTermResponseRequest& r = *a.request;
    const DirectionSeaStates& dir = TheWaveEnvironment().directions[d];
    const DirectionEnvironment& block = TheDirectionEnvironment();
    const float head = r.directions[d];
    // Code 0, which includes slamming, takes kind 2 for the short-term and the long-term
    // distribution alike; other codes use the kinds set for the direction.
    const std::int32_t iswstd = a.code == 0 ? 2 : dir.ISWSTD;
    curve.iswltd = a.code == 0 ? 2 : dir.ISWLTD;
    const float hsmax = block.HSMAXD[d];
    const NordenstromCells cells = Cells(dir, hsmax, r.length);
    const std::int32_t direction = static_cast<std::int32_t>(d) + 1;
    const std::size_t levels = static_cast<std::size_t>(nlev);
    curve.x.assign(levels, 0.0f);
    curve.q.assign(levels, 0.0);
    // Holds one sea state until all its levels have passed, so that a state dropped half way
    // leaves no part in the sum.
    std::vector<double> local(levels, 0.0);
    // The level scale INIRSP works with; CHCKPR corrects it between passes.
    float s = 1.0f;
    // Each pass starts from cleared sums and new levels. It ends when the highest level falls in
    // the window, when nothing contributes, on a failure or at the pass limit.
    for (curve.passes = 1;; ++curve.passes) {
        std::fill(curve.q.begin(), curve.q.end(), 0.0);
        std::fill(curve.x.begin(), curve.x.end(), 0.0f);
        curve.has = false;
        double sum = 0.0;
        std::int32_t ierr = 0;
        INIRSP(a.SlamIndex(), r.speedReduction, direction, iswstd, nlev, r.gravity, hsmax, r.length, s, r.threshold,
               r.slamCoefficients, block, curve.x, ierr);
        if (ierr < 0) return 1;
        std::array<float, 3> par{};
        // A placeholder that differs from the usual names, NONE included, so the first sea state
        // sets up its own spreading.
        std::string lastSpreading = "?";
        ContributingDirections set;
        for (std::int32_t i = 1; i <= std::min(dir.NSEAST, kMostSeaStates); ++i) {
            const std::size_t si = static_cast<std::size_t>(i - 1);
            // The probability is either computed from the cells for this state or taken from the
            // table of the direction.
            const float p = dir.KNDSTA == 1 ? PRSEAS(direction, i, cells) : dir.PRBSEA[si];
            const float hs = dir.HSSEA[si];
            float tz = 0.0f;
            if (a.Reduced()) {
                const std::int32_t pair = dir.IPAIRS[si];
                // Pair numbers count from 1; a state without a valid pair has no spectrum and is
                // left out.
                if (pair < 1 || static_cast<std::size_t>(pair) > dir.SPCPAI.size()) continue;
                const bool own = support::TrimBlank(dir.SPCPAI[static_cast<std::size_t>(pair - 1)]) == "HSDP";
                const std::string spectrum(support::TrimBlank(
                    own && si < dir.SPCSEA.size() ? dir.SPCSEA[si] : dir.SPCPAI[static_cast<std::size_t>(pair - 1)]));
                const std::string spreading(support::TrimBlank(si < dir.SPRSEA.size() ? dir.SPRSEA[si] : "NONE"));
                if (spreading != lastSpreading) {
                    if (!Spreading(a, head, spreading, set)) return 1;
                    lastSpreading = spreading;
                }
                SeaStateResponse reduced;
                std::int32_t st = 0;
                // Takes the wave height and the whole list of Froude numbers, which is why the
                // result cannot be prepared per Froude number in FirstPass.
                RSREDS(a.variable, head, hs, a.froudes, a.listed, spreading, set, spectrum, 2, reduced, st);
                if (st != 0) return 1;
                tz = reduced.period;
                // A spectrum of the sea state's own already contains the wave height; the others
                // are for unit height and are multiplied by hs. Scale 1, significant response 2,
                // height 3 and length 100 give 0.06 / 2.828 = 0.0212.
                par = {a.scale * reduced.significant * (own ? 1.0f : hs) / r.length / kTwoRootTwo, tz, 0.0f};
            } else {
                STDPAR(a.SlamIndex(), 0, direction, i, iswstd, r.gravity, r.threshold, hs, r.length, r.slamCoefficients,
                       r.relativeHeights, block, tz, par);
            }
            // A state without a period has no rate; it is kept out of the curve and out of the sum
            // of rates.
            if (!(tz > a.eps)) continue;
            bool dropped = false;
            for (std::size_t k = 0; k < levels; ++k) {
                local[k] = 0.0;
                const float q = CDFSTD(curve.x[k], par, iswstd);
                // Negative results are codes: below -4 the call ends, from -4 up to but not
                // including -1 the whole sea state is dropped, and from -1 up to 0 the state adds
                // nothing at this level.
                if (q < -4.0f) return 1;
                if (q < -1.0f) {
                    dropped = true;
                    break;
                }
                // The exceedance probability times the rate of the state: 0.2 with probability
                // 0.01 and period 8 adds 0.00025.
                if (q >= 0.0f) local[k] = static_cast<double>(q) * p / tz;
            }
            if (dropped) continue;
            for (std::size_t k = 0; k < levels; ++k) curve.q[k] += local[k];
            sum += static_cast<double>(p) / tz;
            // For slamming the limit is the second parameter of the last sea state that
            // contributed.
            curve.xlimit = a.Slamming() ? par[1] : 0.0f;
        }
        // An empty direction is no failure: has stays false, the mean period is 0 and the other
        // directions go on.
        if (!(sum > a.eps)) {
            std::fill(curve.q.begin(), curve.q.end(), 0.0);
            curve.meanPeriod = 0.0f;
            return 0;
        }
        // Dividing by the summed rates makes the curve a mean over cycles and not over time, so
        // short-period states weigh more than their probability alone would say.
        for (double& q : curve.q) q /= sum;
        curve.meanPeriod = static_cast<float>(1.0 / sum);
        curve.has = true;
        if (!a.Slamming()) curve.xlimit = 0.0f;
        // Tested before CHCKPR, so that passes and the stored curve belong to the same
        // integration.
        if (curve.passes >= kMostPasses) return 0;
        bool badlyPlaced = false;
        ierr = 0;
        // When the highest level misses the window, s comes back changed and the next pass builds
        // its levels from it.
        CHCKPR(curve.x, curve.q, nlev, curve.xlimit, curve.iswltd, a.qmin, a.qmax, s, badlyPlaced, ierr);
        if (ierr < 0) return 1;
        if (!badlyPlaced) return 0;
    }
}

std::array<std::string, 3> TextLines(const Analysis& a, std::string_view spreading, bool fitted) {
    const std::string prefix = a.Slamming() ? "Long term slamming in: " : "Long term response for: ";
    const std::string_view crest =
        support::TrimBlank(spreading) != "NONE" ? "using short crested sea" : "using long crested sea";
    const std::string name = FixedText(a.request->name, 8);
    // Padding to 33 starts the crest text in the same column for both prefixes: 24 + 8 characters
    // leave one blank after the name, 23 + 8 leave two. The curve form trims the name and uses a
    // single blank.
    std::string line = fitted ? support::PadBlank(prefix + name, 33) + std::string(crest)
                              : prefix + std::string(support::TrimBlankRight(name)) + " " + std::string(crest);
    return {line, "-Log(Q)", "Long term response"};
}

void DirectionMessage(const Analysis& a, float froude, float head) {
    if (a.Reduced()) {
        support::MSGPUT("Speed Reduction is inferred. Wave direction: $$$$F$$$");
        support::MSGIRE(head);
    } else {
        support::MSGPUT("Forward speed $$$F$$$$ and wave direction $$$$F$$$");
        support::MSGIRE(froude);
        support::MSGIRE(head);
    }
    support::MSGUSE(0);
}

// Runs the Froude loop of either form; `store` writes the directions of one Froude number.
template <typename Store>
void Run(const LongTermResponseRequest& r, bool fitted, std::int32_t& status, Store store) {
    // Set first, because several returns below end the call without an error of their own.
    status = 0;
    Analysis a;
    if (!Prepare(r, a, status)) return;
    // With speed reduction one loop covers all speeds, as RSREDS receives the full list of Froude
    // numbers.
    const std::size_t loops = a.Reduced() ? 1 : a.froudes.size();
    const std::size_t ndir = std::min(r.directions.size(), static_cast<std::size_t>(kMostDirections));
    const WaveEnvironment& env = TheWaveEnvironment();
    const std::int32_t nlev = fitted ? kFittedLevels : kCurveLevels;
    for (std::size_t f = 0; f < loops; ++f) {
        const float froude = a.froudes.empty() ? 0.0f : a.froudes[f];
        // Has to finish for all directions before the integration, which reads the amplitudes and
        // periods from the shared block. The curve form also asks for the spreading of each
        // direction as a whole.
        const std::int32_t first = FirstPass(a, froude, !fitted);
        if (first < 0) status = -1;
        if (first != 0) return;
        std::vector<DirectionCurve> curves(ndir);
        for (std::size_t d = 0; d < ndir; ++d) {
            DirectionMessage(a, froude, r.directions[d]);
            // Ends the call with status 0. Nothing of this Froude number is stored, and entries of
            // earlier ones stay.
            if (Integrate(a, d, nlev, curves[d]) != 0) return;
        }
        // The control record is written once, after the first Froude number has been integrated,
        // so an analysis that fails there leaves no record behind. Its text takes the spreading of
        // the last direction for all of them.
        if (f == 0) {
            LongTermControl control;
            control.type = a.Slamming() ? "SLAMMING" : "RESPONSE";
            control.text = TextLines(a, ndir > 0 ? env.directions[ndir - 1].SPRDIR : "NONE", fitted);
            std::int32_t st = 0;
            RSLTCC("PUT", a.request->name, control, st);
            if (st != 0) return;
        }
        // Speed-reduced results belong to no single speed and are stored under Froude number 0.
        if (!store(a, a.Reduced() ? 0.0f : froude, curves)) {
            status = -1;
            return;
        }
    }
}

// Stores one direction entry; false after a failed store.
bool StoreEntry(const Analysis& a, float direction, float froude, std::span<const float> parameters,
                std::span<const float> probabilities, std::span<const float> responses) {
    std::int32_t st = 0;
    RSLTDP(a.request->name, direction, froude, parameters, probabilities, responses, st);
    return st == 0;
}

bool StoreFitted(const Analysis& a, float froude, std::vector<DirectionCurve>& curves) {
    const LongTermResponseRequest& r = *a.request;
    const WaveEnvironment& env = TheWaveEnvironment();
    const std::size_t ndir = curves.size();
    // A direction without data keeps a fit of zeros; GETRSP gives 0 for it because its slope is
    // not above eps.
    for (DirectionCurve& c : curves) {
        if (c.has) FITLTD(c.x, c.q, kFittedLevels, c.xlimit, c.iswltd, c.fit);
    }
    std::vector<float> fits, periods, probabilities;
    std::vector<std::int32_t> codes;
    float xmax = 0.0f;
    for (std::size_t d = 0; d < ndir; ++d) {
        // Four values a direction, one after the other, the layout COMLTD and GETRSP index by.
        fits.insert(fits.end(), curves[d].fit.begin(), curves[d].fit.end());
        periods.push_back(curves[d].meanPeriod);
        probabilities.push_back(env.directions[d].PRBDIR);
        codes.push_back(curves[d].iswltd);
        // The largest top level of all directions becomes the upper end of the combined levels, so
        // no direction's range is cut.
        xmax = std::max(xmax, curves[d].x.back());
    }
    std::size_t entries = ndir;
    std::array<float, 4> combined{};
    float combinedPeriod = 0.0f;
    if (env.allDirections == 1 && ndir > 0) {
        // COMLTD takes one kind for all distributions; that of the last direction stands for them
        // and for the new fit.
        const std::int32_t code = curves.back().iswltd;
        COMLTD(fits, periods, probabilities, static_cast<std::int32_t>(ndir), xmax, kFittedLevels, code, code, combined,
               combinedPeriod);
        // The combination joins the lists as one more distribution behind the directions, at index
        // ndir. Without a combined period no such entry is made.
        if (combinedPeriod > a.eps) {
            fits.insert(fits.end(), combined.begin(), combined.end());
            periods.push_back(combinedPeriod);
            codes.push_back(code);
            ++entries;
        }
    }
    const std::size_t nltp = a.exponents.size();
    std::vector<float> exponents, lnq;
    // ln of 10^-k: k = 8 gives -18.42.
    for (std::int32_t k : a.exponents) {
        exponents.push_back(static_cast<float>(k));
        lnq.push_back(-static_cast<float>(k) * kLn10);
    }
    // GETRSP writes ten rows for each entry whatever the number of exponents, and limits the
    // entries by this size, so the room must not follow nltp.
    std::vector<float> rsp(static_cast<std::size_t>(kMostLongTermLevels) * std::max<std::size_t>(entries, 1), 0.0f);
    if (entries > 0)
        GETRSP(fits, periods, static_cast<std::int32_t>(entries), lnq, static_cast<std::int32_t>(nltp), 1, codes,
               a.factor, rsp);
    auto responses = [&](std::size_t j) {
        // The first nltp rows of entry j; nltp is at most ten since Prepare reads no more
        // exponents than that.
        return std::span<const float>(rsp).subspan(j * static_cast<std::size_t>(kMostLongTermLevels), nltp);
    };
    for (std::size_t d = 0; d < ndir; ++d) {
        const DirectionCurve& c = curves[d];
        const std::array<float, 9> par{a.factor,
                                       env.directions[d].PRBDIR,
                                       static_cast<float>(c.passes),
                                       c.meanPeriod,
                                       c.fit[0] * a.factor,
                                       c.fit[1],
                                       c.fit[2],
                                       c.fit[3],
                                       static_cast<float>(c.iswltd)};
        if (!StoreEntry(a, r.directions[d], froude, par, exponents, responses(d))) return false;
    }
    if (entries > ndir) {
        // The combined entry has eight values where a direction has nine: direction probability
        // and number of passes are 0, and the kind is left out.
        const std::array<float, 8> par{a.factor,    0.0f,        0.0f,       combinedPeriod, combined[0] * a.factor,
                                       combined[1], combined[2], combined[3]};
        if (!StoreEntry(a, kAllDirections, froude, par, exponents, responses(ndir))) return false;
    }
    return true;
}

// The return periods of "RETURN PERIOD" (years), cut before the first one not above 0.
std::vector<float> ReturnPeriods() {
    // The zeros matter: an element that was not filled ends the list below.
    std::array<float, 5> values{};
    std::int32_t count = 5, st = 0;
    database::DAGERA("RETURN PERIOD", 5, 1, count, values, st);
    std::vector<float> periods;
    for (std::int32_t i = 0; i < std::clamp(count, 0, 5) && values[static_cast<std::size_t>(i)] > 0.0f; ++i)
        periods.push_back(values[static_cast<std::size_t>(i)]);
    return periods;
}

// -log10 of the probability of exceeding once in T years for events of mean period tm.
float ReturnLevel(float tm, float years) { return tm > 0.0f ? -std::log10(tm / (years * 3.1536e7f)) : 0.0f; }

// Stores responses read straight from the curve by interpolation, without a fitted distribution.
// Each direction is stored first; the combination needs the columns of all of them and comes last.
bool StoreCurves(const Analysis& a, float froude, std::vector<DirectionCurve>& curves) {
    const LongTermResponseRequest& r = *a.request;
    const WaveEnvironment& env = TheWaveEnvironment();
    const std::size_t ndir = curves.size();
    const std::size_t nltp = a.exponents.size();
    const std::vector<float> years = ReturnPeriods();
    // The part behind returnsAt has nltp places, so no more return periods than exponents are
    // used.
    const std::size_t nret = std::min(nltp, years.size());
    // Probability levels from entry 1, return periods from entry 6 (after the probability levels
    // when there are more than five).
    const std::size_t returnsAt = std::max<std::size_t>(5, nltp);
    // With three exponents and three return periods there are eight places: 0 to 2 hold the
    // exponents, 3 and 4 stay 0, and 5 to 7 hold the years.
    std::vector<float> probabilities(returnsAt + nltp, 0.0f);
    for (std::size_t i = 0; i < nltp; ++i) probabilities[i] = static_cast<float>(a.exponents[i]);
    for (std::size_t i = 0; i < nret; ++i) probabilities[returnsAt + i] = years[i];
    std::vector<float> exponents(nltp);
    for (std::size_t i = 0; i < nltp; ++i) exponents[i] = static_cast<float>(a.exponents[i]);
    const std::size_t levels = static_cast<std::size_t>(kCurveLevels);
    // lev has one column more than there are directions, into which COMLTT writes the combined
    // responses.
    std::vector<float> lev(levels * (ndir + 1), 0.0f), nlq(levels * std::max<std::size_t>(ndir, 1), 0.0f);
    std::vector<float> periods, weights;
    float xmax = 0.0f;
    for (std::size_t d = 0; d < ndir; ++d) {
        const DirectionCurve& c = curves[d];
        bool anything = false;
        for (std::size_t k = 0; k < levels; ++k) {
            // The factor is applied to the levels here, so interpolated responses need no further
            // scaling.
            lev[d * levels + k] = a.factor * c.x[k];
            const double q = c.q[k];
            // -log10 turns 0.001 into 3, the same scale as the exponents. A q of 0 has no
            // logarithm and is entered as 0.
            nlq[d * levels + k] = q > 0.0 ? static_cast<float>(-std::log10(q)) : 0.0f;
            anything = anything || q > 0.0;
        }
        xmax = std::max(xmax, c.x.empty() ? 0.0f : c.x.back());
        // Same layout as probabilities, so a response and its level share an index; an empty curve
        // stores zeros.
        std::vector<float> responses(returnsAt + nltp, 0.0f);
        if (anything) {
            const std::span<const float> y(nlq.data() + d * levels, levels), x(lev.data() + d * levels, levels);
            std::int32_t st = 0;
            std::vector<float> found(nltp, 0.0f);
            // The curve is read the other way round, with -log10 Q as the argument and the
            // response as the value.
            NEARIN(y, x, kCurveLevels, exponents, static_cast<std::int32_t>(nltp), found, st);
            std::copy(found.begin(), found.end(), responses.begin());
            std::vector<float> ys(nret);
            // A mean period of 8 and a return period of 20 years give -log10(8 / 6.3072e8) =
            // 7.897, which is looked up like an exponent.
            for (std::size_t i = 0; i < nret; ++i) ys[i] = ReturnLevel(c.meanPeriod, years[i]);
            found.assign(nret, 0.0f);
            NEARIN(y, x, kCurveLevels, ys, static_cast<std::int32_t>(nret), found, st);
            std::copy(found.begin(), found.end(), responses.begin() + static_cast<std::ptrdiff_t>(returnsAt));
        }
        // The four places of the fit stay 0; the other values stand where the fitted form has
        // them.
        const std::array<float, 9> par{
            a.factor, env.directions[d].PRBDIR,    static_cast<float>(c.passes), c.meanPeriod, 0.0f, 0.0f, 0.0f,
            0.0f,     static_cast<float>(c.iswltd)};
        if (!StoreEntry(a, r.directions[d], froude, par, probabilities, responses)) return false;
        periods.push_back(c.meanPeriod);
        weights.push_back(env.directions[d].PRBDIR);
    }
    if (env.allDirections != 1 || ndir == 0) return true;
    // The combined mean period is known before the combination: the returns' levels need it.
    double rate = 0.0;
    for (std::size_t d = 0; d < ndir; ++d)
        if (periods[d] > a.eps) rate += weights[d] / periods[d];
    // No direction with a period means no combination, which is no failure since the direction
    // entries are already stored.
    if (!(rate > a.eps)) return true;
    const float combinedPeriod = static_cast<float>(1.0 / rate);
    // COMLTT's result column has five places for exponents before the return levels begin, so no
    // more than five are combined.
    const std::size_t nout = std::min<std::size_t>(nltp, 5);
    std::vector<std::int32_t> ipr(a.exponents.begin(), a.exponents.begin() + static_cast<std::ptrdiff_t>(nout));
    std::vector<float> rpl(nout, 0.0f);
    for (std::size_t i = 0; i < std::min(nout, nret); ++i) rpl[i] = ReturnLevel(combinedPeriod, years[i]);
    float tzout = 0.0f;
    // The highest level is given with the factor because the levels in lev already carry it.
    COMLTT(lev, nlq, periods, weights, static_cast<std::int32_t>(ndir), a.factor * xmax, kCurveLevels, ipr, rpl,
           static_cast<std::int32_t>(nout), tzout);
    if (!(tzout > a.eps)) return true;
    const std::span<const float> column(lev.data() + ndir * levels, levels);
    std::vector<float> responses(returnsAt + nltp, 0.0f);
    for (std::size_t i = 0; i < nout; ++i) responses[i] = column[i];
    // The return values move from their fixed place 5 in the column to returnsAt, which lies
    // further back when there are more than five exponents.
    for (std::size_t i = 0; i < std::min(nout, nret); ++i) responses[returnsAt + i] = column[5 + i];
    const std::array<float, 8> par{a.factor, 0.0f, 0.0f, tzout, 0.0f, 0.0f, 0.0f, 0.0f};
    return StoreEntry(a, kAllDirections, froude, par, probabilities, responses);
}

}  // namespace

// Running out of memory becomes status -1 here; entries stored before that stay.
void RSLTRS(const LongTermResponseRequest& request, std::int32_t& status) {
    try {
        Run(request, true, status, [](const Analysis& a, float froude, std::vector<DirectionCurve>& curves) {
            return StoreFitted(a, froude, curves);
        });
    } catch (const std::bad_alloc&) {
        status = -1;
    }
}

// Differs from RSLTRS in the number of levels, 1000 instead of 10, and in reading the responses
// from the curve instead of from a fit.
void RSLTRD(const LongTermResponseRequest& request, std::int32_t& status) {
    try {
        Run(request, false, status, [](const Analysis& a, float froude, std::vector<DirectionCurve>& curves) {
            return StoreCurves(a, froude, curves);
        });
    } catch (const std::bad_alloc&) {
        status = -1;
    }
}

namespace {

// The hint is chosen by the word "already" in the first line, so the wording of that line is part
// of the logic.
void Conflict(std::string_view first, std::string_view name) {
    support::MSGPUT(first);
    support::MSGPUT(first.find("already") != std::string_view::npos ? "It can be modified by use of the CHANGE command"
                                                                    : "It can be created by use of the CREATE command");
    support::MSGITX(name);
    support::MSGUSE(2);
}

std::string Upper(std::string text) {
    support::TXEDIT(text, "Upper");
    return text;
}

}  // namespace

void RSCLTR(std::string_view action, std::int32_t& status) {
    status = 0;
    DirectoryGuard guard;
    const std::int32_t entry = guard.Entry();
    // Any action that does not begin with "Cre" is handled as a change.
    const bool create = action.substr(0, 3) == "Cre";
    try {
        LongTermResponseRequest request;
        EnvironmentRequest environment = AnalysisEnvironment(1, entry);
        request.length = environment.length;
        request.gravity = environment.gravity;
        database::DAGERC("WATER DENSITY", request.density);
        request.speedReduction = SpeedReduction() ? 1 : 0;
        std::array<char, 20> kind{};
        kind.fill(' ');
        int st = 0;
        ui::XSGALT("LTRTyp", kind, st);
        if (st != 0) {
            status = 1;
            return;
        }
        const std::string_view chosen = support::TrimBlank({kind.data(), kind.size()});
        // The choice is tested by exclusion: whatever is not one of the two ordinary choices is
        // slamming, and slamming also counts as fitted.
        const bool fitted = chosen != "No Weibull-fit";
        const bool slamming = chosen != "Response Variable" && chosen != "No Weibull-fit";
        // Each form of the input has its own field names, so the key must match the choice read
        // above.
        const std::string_view directionKey = slamming ? "WavDi2" : (fitted ? "WavDi1" : "WavDi1NW");
        if (!ReadWaveDirections(environment.directions, directionKey)) {
            status = 1;
            return;
        }
        // Must be the very list RSENVD gets, since directions and environment are matched by index
        // later on.
        request.directions = environment.directions;
        EnvironmentNames names;
        std::int32_t es = 0;
        RSENVD(environment, names, es);
        if (es != 0) {
            status = 1;
            return;
        }
        if (!slamming) {
            std::vector<std::string> variables;
            if (!ReadSelectedVariables(fitted ? "ResNam" : "ResNamNW", variables)) {
                status = 1;
                return;
            }
            for (const std::string& given : variables) {
                const std::string name = Upper(FixedText(support::TrimBlank(given), 8));
                const bool exists = database::DSEXIS("LTC.NAM", " ", name);
                // Both refusals in one test: creating needs a name that does not exist yet,
                // changing needs one that does.
                if (create == exists) {
                    // The other names still run; the refusal fails the command.
                    Conflict(create ? "Long term response already exist for $$$$$$$$ "
                                    : "Long term response does not exist for $$$$$$$$ ",
                             name);
                    status = 1;
                    continue;
                }
                // The old analysis is removed before the new run, because Run adds entries and
                // does not clear earlier ones.
                if (!create) {
                    std::int32_t ds = 0;
                    RSDELF(name, support::PadBlank("RESPONSE", 16), ds);
                }
                support::MSGPUT("Creating long term response for variable $$$$$$$$ ");
                support::MSGITX(name);
                support::MSGUSE(0);
                request.name = name;
                std::int32_t ls = 0;
                if (fitted)
                    RSLTRS(request, ls);
                else
                    RSLTRD(request, ls);
                // Unlike a refused name, a failed computation stops the remaining variables; the
                // break still leads to the removal of the spectra below.
                if (ls != 0) {
                    status = 1;
                    break;
                }
            }
        } else {
            std::array<char, 8> point{};
            point.fill(' ');
            ui::XSGTXT("PoiNam", point, st);
            if (st != 0) {
                status = 1;
                return;
            }
            const std::string name = Upper(std::string(point.data(), point.size()));
            const bool exists = database::DSEXIS("LTC.NAM", " ", name);
            if (create == exists) {
                Conflict(create ? "Long term slamming already exist in $$$$$$$$ "
                                : "Long term slamming does not exist in $$$$$$$$ ",
                         name);
                status = 1;
            } else {
                if (!create) {
                    std::int32_t ds = 0;
                    RSDELF(name, support::PadBlank("SLAMMING", 16), ds);
                }
                float slam = 0.0f, threshold = 0.0f;
                ui::XSGREA("Slam", slam, st);
                // Read only when the first value was accepted, so a single test of st covers both.
                if (st == 0) ui::XSGREA("Thres", threshold, st);
                if (st != 0) {
                    status = 1;
                    return;
                }
                const std::vector<std::string> motions{"SURGE", "SWAY", "HEAVE", "ROLL", "PITCH", "YAW"};
                float z = 0.0f;
                std::int32_t ps = 0;
                // Slamming has no variable of its own: motion and velocity at the point are
                // created under two fixed names, which Prepare reads. z comes back from this first
                // call.
                RSPMOT(kSlamMotion, "Internal relative motion in point: " + std::string(support::TrimBlank(name)), name,
                       motions, kPointDisplacement, kRelativeMotion, 3, true, z, ps);
                // The velocity is made only after the motion succeeded, so ps tells of a failure
                // in either of them.
                if (ps == 0) {
                    float unused = 0.0f;
                    RSPMOT(kSlamVelocity,
                           "Internal relative velocity in point: " + std::string(support::TrimBlank(name)), name,
                           motions, kPointVelocity, kRelativeMotion, 3, true, unused, ps);
                }
                if (ps != 0) {
                    status = 1;
                } else {
                    support::MSGPUT("Creating long term slamming in station $$$$$$$$ ");
                    support::MSGITX(name);
                    support::MSGUSE(0);
                    request.name = name;
                    request.slamming = 1;
                    // Reduced() ignores the switch for slamming, but Integrate hands the raw value
                    // to INIRSP, so it has to be cleared here.
                    request.speedReduction = 0;
                    request.threshold = threshold;
                    request.slamCoefficients = {slam};
                    // The height over the length with its sign turned: z = -5 and length 100 give
                    // 0.05. A length of 0 gives 0 instead of a division by zero.
                    request.relativeHeights = {request.length > 0.0f ? -z / request.length : 0.0f};
                    std::int32_t ls = 0;
                    RSLTRS(request, ls);
                    if (ls != 0) status = 1;
                }
                std::int32_t ds = 0;
                // Both temporary variables are removed after a failure as well, because the next
                // slamming command uses the same names.
                RSDELF(kSlamMotion, support::PadBlank("RES-VAR", 16), ds);
                RSDELF(kSlamVelocity, support::PadBlank("RES-VAR", 16), ds);
            }
        }
        // The environment's spectra are temporary.
        RemoveEnvironmentSpectra(static_cast<std::int32_t>(environment.directions.size()));
    } catch (const std::bad_alloc&) {
        status = 1;
    }
}

}  // namespace kalbro::response_statistics
