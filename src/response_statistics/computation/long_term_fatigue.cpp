/*
 * Runs the long-term fatigue command and its analysis. RSCLTF sets up the wave environment, then
 * for each selected variable checks whether results exist, reads the SN curve name and calls
 * RSLTFT. RSLTFT goes through the Froude numbers and wave directions, has DirectionDamage sum the
 * damage over the sea states, and stores each direction's result and the weighted totals.
 * Directions in the request and in TheWaveEnvironment() are matched by index, so both must keep
 * the same order.
 */
#include "response_statistics/computation/long_term_fatigue.h"

#include <algorithm>
#include <array>
#include <new>

#include "database/database_records.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "response_statistics/tables/command_frame.h"
#include "response_statistics/tables/delete_command.h"
#include "response_statistics/computation/direction_statistics.h"
#include "response_statistics/tables/function_records.h"
#include "response_statistics/computation/long_term_tables.h"
#include "response_statistics/tables/name_lookups.h"
#include "response_statistics/tables/result_accessors.h"
#include "response_statistics/tables/table_access.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "response_statistics/computation/wave_environment.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::response_statistics {

namespace {

// Rayleigh scale of the response ranges per significant response: 1 / sqrt(2).
constexpr float kRangeScale = 0.70710677f;

// The SN curve as the damage formula reads it: ten parameters and the option texts at positions
// 1 and 2.
struct DamageCurve {
    std::array<float, 10> par{};
    std::vector<std::string> options;
};

// The response of one sea state and what the cache of the last one needs to know.
struct LastResponse {
    std::string spectrum, spreading;
    // Compared only when the speed reduction is on; valid is what tells whether there is anything
    // to reuse.
    float hs = -1.0f;
    SeaStateResponse response;
    bool valid = false;
};

// The damage sum of one direction at one Froude number; false after a failure that ends the
// analysis with status (set), or when the response cannot be formed (status left 0).
bool DirectionDamage(const LongTermFatigueRequest& request, std::size_t d, float froude, std::span<const float> listed,
                     std::span<const float> froudes, const DamageCurve& curve, float tzLowest, double& sum,
                     FatigueSeaStates& seaStates, std::int32_t& status) {
    const DirectionSeaStates& dir = TheWaveEnvironment().directions[d];
    const float head = request.directions[d];
    const bool reduced = request.speedReduction == 1;
    const std::size_t n = static_cast<std::size_t>(std::clamp(dir.NSEAST, 0, kMostSeaStates));
    // Sized and zeroed up front, so a sea state that is skipped below keeps its place with zero
    // occurrence and damage.
    seaStates.hs.assign(n, 0.0f);
    seaStates.tz.assign(n, 0.0f);
    seaStates.occurrence.assign(n, 0.0f);
    seaStates.damage.assign(n, 0.0f);
    sum = 0.0;
    LastResponse last;
    std::string periodSpectrum;
    float period = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        // Pair numbers count from 1. A number outside the list marks a sea state without a usable
        // spectrum, which then adds nothing to the sum.
        const std::int32_t pair = dir.IPAIRS[i];
        if (pair < 1 || static_cast<std::size_t>(pair) > dir.SPCPAI.size()) continue;
        const std::string& pairSpectrum = dir.SPCPAI[static_cast<std::size_t>(pair - 1)];
        // A pair named "HSDP" takes its spectrum from the sea state's own entry. This flag also
        // decides which control parameter gives the period and whether the response is scaled by
        // hs below.
        const bool own = support::TrimBlank(pairSpectrum) == "HSDP";
        const std::string spectrum(support::TrimBlank(own && i < dir.SPCSEA.size() ? dir.SPCSEA[i] : pairSpectrum));
        const std::string spreading(support::TrimBlank(i < dir.SPRSEA.size() ? dir.SPRSEA[i] : "NONE"));
        // The spectrum's control data are read once for the sea states that share it.
        if (spectrum != periodSpectrum) {
            FunctionControl control;
            ReadFunctionControl(spectrum, control);
            period = control.Parameter(own ? 4 : 2);
            periodSpectrum = spectrum;
        }
        const float hs = dir.HSSEA[i];
        // Sea states of one spectrum and spreading share their response, unless the attainable
        // speed depends on their Hs.
        if (!last.valid || last.spectrum != spectrum || last.spreading != spreading || (reduced && last.hs != hs)) {
            // Starts empty for every new response, so without spreading no directions from an
            // earlier sea state remain in it.
            ContributingDirections set;
            std::int32_t st = 0;
            if (spreading != "NONE") {
                RSSPRD(head, static_cast<std::int32_t>(listed.size()), listed, " ", spreading, set, st);
                if (st != 0) {
                    status = -1;
                    return false;
                }
            }
            SeaStateResponse r;
            // With speed reduction the call gets the whole Froude number list and hs, otherwise
            // just the one Froude number of the current pass.
            if (reduced)
                RSREDS(request.variable, head, hs, froudes, listed, spreading, set, spectrum, 2, r, st);
            else
                RSDIRS(request.variable, head, froude, listed, spreading, set, spectrum, 2, r, st);
            if (st != 0) return false;
            // Remembered only after success. The next sea state with the same key then skips both
            // the spreading and the response calculation.
            last = {spectrum, spreading, hs, r, true};
        }
        float q = last.response.significant * kRangeScale;
        // A shared pair spectrum gives the response per unit of hs, so it is scaled here for each
        // sea state. A significant response of 2 gives 1.414, and hs = 3 makes it 4.243. An own
        // spectrum already includes its wave height.
        if (!own) q *= hs;
        // The rate of response cycles. A period below the set tolerance, or one that is not
        // positive, gives 0 instead of a very large or infinite rate.
        const float nu =
            last.response.period >= tzLowest && last.response.period > 0.0f ? 1.0f / last.response.period : 0.0f;
        float rate = 0.0f;
        std::int32_t ds = 0;
        RSLTDM(q, 2.0f, nu, curve.par, curve.options, rate, ds);
        const float p = dir.PRBSEA[i];
        seaStates.hs[i] = hs;
        seaStates.tz[i] = period;
        seaStates.occurrence[i] = p;
        seaStates.damage[i] = p * rate;
        // Summed in double, so many small contributions are not lost beside a large one; the
        // stored value per sea state is a float.
        sum += static_cast<double>(p) * static_cast<double>(rate);
    }
    return true;
}

}  // namespace

void RSLTFT(const LongTermFatigueRequest& request, std::int32_t& status) {
    status = 0;
    try {
        const float tzLowest = RealSetting("TOLERANCE TZ");
        DamageCurve curve;
        {
            // The SN curve is read from the common directory. The block ends before the transfer
            // functions are looked up, which happens in the caller's directory again.
            DirectoryGuard guard;
            DirectoryGuard::Common();
            environment::SnCurveRecord sn;
            std::int32_t units = 0;
            RSSNCG(request.snCurve, sn, units, status);
            if (status != 0) return;
            curve.par = sn.par;
            // The first entry is a blank filler, because the damage formula expects the two option
            // texts at positions 1 and 2.
            curve.options = {std::string(20, ' '), sn.options[0], sn.options[1]};
        }
        const std::string variable = FixedText(request.variable, 8);
        std::vector<float> listed, froudes;
        std::int32_t st = 0;
        RSTRDF(variable, listed, froudes, st);
        if (st != 0) return;
        const bool reduced = request.speedReduction == 1;
        if (!reduced && froudes.empty()) return;
        // With speed reduction the speed follows from each sea state, so there is one pass and one
        // total. Otherwise each Froude number gets its own.
        const std::size_t loops = reduced ? 1 : froudes.size();
        const std::size_t ndir = std::min({request.directions.size(), static_cast<std::size_t>(kMostDirections)});
        const WaveEnvironment& env = TheWaveEnvironment();
        std::vector<float> totals(loops, 0.0f);
        for (std::size_t f = 0; f < loops; ++f) {
            // With speed reduction this is the first listed number, or 0 for an empty list, and it
            // serves only as the key for storing the result.
            const float froude = froudes.empty() ? 0.0f : froudes[f];
            TransferControl control;
            RSTRCC("GET", variable, control, st);
            if (st != 0) return;
            const std::string_view type = support::TrimBlank(control.type);
            // Checked before the control record is written, so a refused variable gets no fatigue
            // entry.
            if (type == "DRIFT-FORCE" || type == "MEAN-DRIFT-FORCE") {
                support::MSGPUT("Cannot include drift forces in a fatigue analysis");
                support::MSGUSE(0);
                status = -1;
                return;
            }
            support::MSGPUT("Response variable $$$$$$$$ is analysed");
            support::MSGITX(variable);
            support::MSGUSE(0);
            FatigueControl fac{request.text, request.snCurve};
            std::int32_t none = 0;
            // The control record with the description and the SN curve goes in before the results
            // of the directions.
            RSFACC("PUT", variable, fac, {}, none, st);
            if (st != 0) return;
            double total = 0.0;
            for (std::size_t d = 0; d < ndir; ++d) {
                double sum = 0.0;
                FatigueSeaStates seaStates;
                // Either kind of failure ends the analysis at once. Directions stored before stay,
                // but the totals at the end are not written.
                if (!DirectionDamage(request, d, froude, listed, froudes, curve, tzLowest, sum, seaStates, status))
                    return;
                const float probability = env.directions[d].PRBDIR;
                const std::string statistics = d < request.statistics.size() ? request.statistics[d] : "";
                RSFADP(variable, request.directions[d], froude, statistics, probability, static_cast<float>(sum),
                       seaStates, st);
                // A failed store is remembered in the status, yet the other directions are still
                // computed and stored.
                if (st != 0) status = -1;
                // Each direction counts by its probability. Sums of 0.4 and 0.2 with probabilities
                // 0.25 and 0.75 give 0.1 + 0.15 = 0.25.
                total += static_cast<double>(probability) * sum;
            }
            totals[f] = static_cast<float>(total);
        }
        FatigueControl unused;
        std::int32_t count = static_cast<std::int32_t>(totals.size());
        // Written once after all passes, with one total per Froude number in the order of the
        // list.
        RSFACC("TDM", variable, unused, totals, count, st);
        if (st != 0) status = -1;
    } catch (const std::bad_alloc&) {
        status = -1;
    }
}

void RSCLTF(std::string_view action, std::int32_t& status) {
    status = 0;
    DirectoryGuard guard;
    const std::int32_t entry = guard.Entry();
    // Anything that does not begin with "Cre" is handled as a change of existing results.
    const bool create = action.substr(0, 3) == "Cre";
    try {
        EnvironmentRequest environment = AnalysisEnvironment(2, entry);
        environment.refusal = "Cannot perform long-term fatigue analysis";
        if (!ReadWaveDirections(environment.directions, "WavDi1")) {
            status = 1;
            return;
        }
        EnvironmentNames names;
        std::int32_t es = 0;
        RSENVD(environment, names, es);
        // Without an environment there are no sea states to sum over, so the command ends before
        // any variable is touched.
        if (es != 0) {
            status = 1;
            return;
        }
        std::vector<std::string> variables;
        if (!ReadSelectedVariables("ResNam", variables)) {
            status = 1;
            return;
        }
        // The field is filled to its full 16 characters with blanks and has no terminator, which
        // is why its size is passed when it is copied to the request.
        std::array<char, 16> sn{};
        sn.fill(' ');
        LongTermFatigueRequest request;
        request.directions = environment.directions;
        request.statistics = names.statistics;
        request.speedReduction = SpeedReduction() ? 1 : 0;
        for (const std::string& given : variables) {
            std::string name = FixedText(support::TrimBlank(given), 8);
            support::TXEDIT(name, "Upper");
            const bool exists = database::DSEXIS("FAC.NAM", " ", name);
            // One comparison covers both refusals: creating what already exists (true and true)
            // and changing what does not (false and false).
            if (create == exists) {
                // The other names still run; the refusal fails the command.
                support::MSGPUT(create ? "Long term fatigue already exist for $$$$$$$$ "
                                       : "Long term fatigue does not exist for $$$$$$$$ ");
                support::MSGPUT(create ? "It can be modified by use of the CHANGE command"
                                       : "It can be created by use of the CREATE command");
                support::MSGITX(name);
                support::MSGUSE(2);
                status = 1;
                continue;
            }
            // A change is a delete followed by a new analysis, so no direction or Froude number of
            // the old results is left among the new ones.
            if (!create) {
                std::int32_t ds = 0;
                RSDELF(name, support::PadBlank("FAT-CALC", 16), ds);
            }
            int st = 0;
            ui::XSGTXT("SncD", sn, st);
            if (st != 0) {
                status = 1;
                // Leaves the loop rather than the function, so that the spectra are still removed
                // below. The same holds after a failed analysis.
                break;
            }
            support::MSGPUT("Creating long term fatigue for variable $$$$$$$$ ");
            support::MSGITX(name);
            support::MSGUSE(0);
            request.variable = name;
            // The text is copied anew for each variable, since the exchange field is read inside
            // the loop.
            request.snCurve.assign(sn.data(), sn.size());
            std::int32_t ls = 0;
            RSLTFT(request, ls);
            if (ls != 0) {
                status = 1;
                break;
            }
        }
        // The environment's spectra are temporary; they go after a failed analysis too.
        RemoveEnvironmentSpectra(static_cast<std::int32_t>(environment.directions.size()));
    } catch (const std::bad_alloc&) {
        status = 1;
    }
}

}  // namespace kalbro::response_statistics
