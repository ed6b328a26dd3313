/*
 * Workability here is the summed probability of the sea states in which a response stays within
 * its limit, found per wave direction and response variable. RSCWOR gathers the request from the
 * dialog buffer, has the wave environment set up and hands over to RSWORK. For each variable
 * RSWORK lets Responses fill the shared AMPSEA table with responses per unit Hs, scales them by
 * each sea state's Hs and compares them with the limit. AMPSEA is overwritten by the next
 * variable, so its values must be used before the loop moves on. The wave environment must already
 * hold the sea states of the requested directions, in the same order, when RSWORK is called.
 */
#include "response_statistics/computation/workability.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <new>

#include "database/database_records.h"
#include "database/settings_store.h"
#include "response_statistics/tables/command_frame.h"
#include "response_statistics/tables/delete_command.h"
#include "response_statistics/computation/direction_statistics.h"
#include "response_statistics/tables/name_lookups.h"
#include "response_statistics/tables/table_access.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "response_statistics/computation/wave_environment.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::response_statistics {

namespace {

// Caps the variables, limits and wave directions read from the dialog alike, and is also the
// length of the buffer the numbers are read into.
constexpr std::int32_t kMostVariables = 99999;

// The significant response per unit Hs of every sea state of every direction for one variable.
bool Responses(std::string_view variable, const WorkabilityRequest& request, std::span<const float> listed,
               float froude, std::int32_t& status) {
    WaveEnvironment& env = TheWaveEnvironment();
    DirectionEnvironment& block = TheDirectionEnvironment();
    for (std::size_t d = 0; d < request.directions.size(); ++d) {
        const float head = request.directions[d];
        const DirectionSeaStates& dir = env.directions[d];
        // Sea states of one pair with one spreading share their statistics.
        std::string lastSpectrum, lastSpreading;
        // Declared inside the direction loop because the response depends on the heading: a result
        // kept from the previous direction would be wrong even for the same spectrum and
        // spreading.
        SeaStateResponse last;
        for (std::int32_t p = 0; p < dir.NPAIRS; ++p) {
            // A pair marked HSDP has no common spectrum; each of its sea states brings its own
            // from SPCSEA.
            const bool own = support::TrimBlank(dir.SPCPAI[static_cast<std::size_t>(p)]) == "HSDP";
            for (const std::int32_t s : dir.ISEAPR[static_cast<std::size_t>(p)]) {
                // ISEAPR holds sea state numbers counted from 1, while the arrays are indexed from
                // 0.
                const std::size_t si = static_cast<std::size_t>(s - 1);
                const std::string& spreading = dir.SPRSEA[si];
                const std::string& spectrum = own ? dir.SPCSEA[si] : dir.SPCPAI[static_cast<std::size_t>(p)];
                if (spectrum != lastSpectrum || spreading != lastSpreading) {
                    // Stays empty for spreading NONE, and RSDIRS is then called with no
                    // contributing directions.
                    ContributingDirections set;
                    std::int32_t st = 0;
                    if (support::TrimBlank(spreading) != "NONE") {
                        RSSPRD(head, static_cast<std::int32_t>(listed.size()), listed, " ", spreading, set, st);
                        if (st != 0) {
                            status = -1;
                            return false;
                        }
                    }
                    RSDIRS(variable, head, froude, listed, support::TrimBlank(spreading), set,
                           support::TrimBlank(spectrum), 2, last, st);
                    if (st != 0) {
                        status = -1;
                        return false;
                    }
                    lastSpectrum = spectrum;
                    lastSpreading = spreading;
                }
                // A shared pair spectrum gives a value used as the response per unit Hs: with 1.5,
                // sea states of Hs 2 and 4 later become 3 and 6. An own spectrum already includes
                // its Hs, so 6 at Hs 3 is stored as 2 and RSWORK multiplies it back to 6. Zero Hs
                // gives 0 instead of a division by zero.
                float value = last.significant;
                if (own) value = dir.HSSEA[si] > 0.0f ? last.significant / dir.HSSEA[si] : 0.0f;
                block.AMPSEA[d][si] = value;
            }
        }
    }
    return true;
}

}  // namespace

// Status is 0 on success and -1 on any failure. Results are stored variable by variable, so a
// failure at a later variable returns with the earlier ones already written.
void RSWORK(const WorkabilityRequest& request, std::int32_t& status) {
    status = 0;
    // Variables and limits are matched by position, and whatever exceeds the shorter list is
    // ignored.
    const std::size_t nrv = std::min(request.variables.size(), request.limits.size());
    const std::size_t ndir = std::min(request.directions.size(), static_cast<std::size_t>(kMostDirections));
    if (nrv == 0 || ndir == 0) {
        status = -1;
        return;
    }
    try {
        std::vector<float> listed, froudes;
        std::int32_t st = 0;
        // The heading list and the Froude value come from the first variable only and are used for
        // the others too.
        RSTRDF(FixedText(request.variables.front(), 8), listed, froudes, st);
        if (st != 0 || froudes.empty()) {
            status = -1;
            return;
        }
        const float froude = froudes.front();
        WaveEnvironment& env = TheWaveEnvironment();
        const DirectionEnvironment& block = TheDirectionEnvironment();
        // One flag per sea state, starting at 1. A variable over its limit clears it and nothing
        // sets it again, so after the loop a flag still set means that all variables were within
        // their limits.
        std::vector<std::vector<char>> workable(ndir);
        for (std::size_t d = 0; d < ndir; ++d)
            workable[d].assign(static_cast<std::size_t>(env.directions[d].NSEAST), 1);
        std::vector<float> work(ndir, 0.0f);
        // The copy is cut to ndir directions so that Responses visits exactly those for which
        // workable and work have room.
        WorkabilityRequest request1 = request;
        request1.directions.resize(ndir);
        for (std::size_t i = 0; i < nrv; ++i) {
            const std::string variable = FixedText(request.variables[i], 8);
            const float level = request.limits[i];
            TransferControl control;
            RSTRCC("GET", variable, control, st);
            if (st != 0) {
                status = -1;
                return;
            }
            const std::string_view type = support::TrimBlank(control.type);
            if (type == "DRIFT-FORCE" || type == "MEAN-DRIFT-FORCE") {
                support::MSGPUT("Cannot included drift forces in a workability analysis");
                support::MSGUSE(0);
                status = -1;
                return;
            }
            support::MSGPUT("Response variable $$$$$$$$ is analysed");
            support::MSGITX(variable);
            support::MSGUSE(0);
            if (!Responses(variable, request1, listed, froude, status)) return;
            for (std::size_t d = 0; d < ndir; ++d) {
                const DirectionSeaStates& dir = env.directions[d];
                work[d] = 0.0f;
                for (std::size_t s = 0; s < static_cast<std::size_t>(dir.NSEAST); ++s) {
                    // A response equal to the limit still counts as workable. With limit 5,
                    // responses 3, 5 and 6 and probabilities 0.5, 0.3 and 0.2, work becomes 0.8.
                    if (dir.HSSEA[s] * block.AMPSEA[d][s] > level)
                        workable[d][s] = 0;
                    else
                        work[d] += dir.PRBSEA[s];
                }
            }
            // The control record is written once, before the first result but after the first
            // variable has been computed, so a failure in that computation stores nothing. Both
            // lists are brought to ndir entries to match the directions.
            if (i == 0) {
                WorkabilityControl wac;
                wac.text = request.text;
                wac.directions = request1.directions;
                wac.statistics = request.statistics;
                wac.occurrences = request.thirdParameter;
                wac.statistics.resize(ndir, std::string(8, ' '));
                wac.occurrences.resize(ndir, 0.0f);
                RSWACC("PUT", request.name, wac, st);
                if (st != 0) {
                    status = -1;
                    return;
                }
            }
            RSWADP(request.name, variable, level, work, st);
            if (st != 0) {
                status = -1;
                return;
            }
        }
        // The combined result needs the flags, since it can't be derived from the separate sums.
        // If probabilities are 0.5, 0.3 and 0.2, and one variable allows the first two sea states
        // and the other the last two, the sums are 0.8 and 0.5 but the combination is 0.3. The
        // last limit is merely stored with it and plays no part in the sum.
        if (nrv > 1) {
            for (std::size_t d = 0; d < ndir; ++d) {
                const DirectionSeaStates& dir = env.directions[d];
                work[d] = 0.0f;
                for (std::size_t s = 0; s < static_cast<std::size_t>(dir.NSEAST); ++s)
                    if (workable[d][s] != 0) work[d] += dir.PRBSEA[s];
            }
            RSWADP(request.name, "WAA_COMB", request.limits[nrv - 1], work, st);
            if (st != 0) status = -1;
        }
    } catch (const std::bad_alloc&) {
        status = -1;
    }
}

// Checks the dialog input before any environment is built, and turns each failure, including the
// -1 of RSWORK, into status 1.
void RSCWOR(std::int32_t& status) {
    status = 0;
    DirectoryGuard guard;
    const std::int32_t entry = guard.Entry();
    try {
        WorkabilityRequest request;
        EnvironmentRequest environment = AnalysisEnvironment(2, entry);
        std::array<char, 8> name{};
        std::array<char, 72> text{};
        name.fill(' ');
        text.fill(' ');
        int st = 0;
        ui::XSGTXT("Name", name, st);
        if (st == 0) ui::XSGTXT("Descr", text, st);
        if (st != 0) {
            status = 1;
            return;
        }
        request.name.assign(name.data(), name.size());
        request.text.assign(text.data(), text.size());
        std::int32_t count = 0, length = 0, bs = 0;
        RSBFNL("Resp", count, length, bs);
        int n = 0;
        std::string flat;
        if (bs == 0 && count > 0) {
            count = std::min(count, kMostVariables);
            const int element = length > 0 ? length : 72;
            flat.assign(static_cast<std::size_t>(count) * static_cast<std::size_t>(element), ' ');
            ui::XSGTVC("Resp", flat, element, count, n, st);
            // A failed read is treated like an empty list and ends in the message below.
            if (st != 0) n = 0;
            for (int i = 0; i < n; ++i) {
                // The names lie end to end in flat, each element characters wide: at width 72 the
                // third starts at offset 144.
                std::string v = FixedText(flat.substr(static_cast<std::size_t>(i) * static_cast<std::size_t>(element),
                                                      static_cast<std::size_t>(element)),
                                          8);
                // The unsigned char parameter matters, because toupper is undefined for negative
                // char values.
                std::transform(v.begin(), v.end(), v.begin(),
                               [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
                request.variables.push_back(v);
            }
        }
        if (request.variables.empty()) {
            support::MSGPUT("No response variables specified");
            support::MSGUSE(2);
            status = 1;
            return;
        }
        // One unknown name stops the whole analysis, even a name that would later be dropped for
        // want of a limit.
        for (const std::string& v : request.variables) {
            if (!database::DSEXIS("TRC.NAM", " ", v)) {
                support::MSGPUT("Response variable $$$$$$$$ does not exist");
                support::MSGPUT("Combination terminated");
                support::MSGITX(v);
                support::MSGUSE(2);
                status = 1;
                return;
            }
        }
        std::vector<float> values(static_cast<std::size_t>(kMostVariables), 0.0f);
        int nl = 0, nd = 0;
        ui::XSGRVC("Allow", values, kMostVariables, nl, st);
        if (st != 0) nl = 0;
        // The limits must be copied out here because the same buffer receives the wave directions
        // next. The clamp keeps the end iterator inside the buffer.
        request.limits.assign(values.begin(), values.begin() + std::clamp(nl, 0, kMostVariables));
        ui::XSGRVC("WavDir", values, kMostVariables, nd, st);
        if (st != 0 || nd < 1) {
            support::MSGPUT("No wave directions selected.");
            support::MSGUSE(2);
            status = 1;
            return;
        }
        environment.directions.assign(values.begin(), values.begin() + std::min(nd, kMostVariables));
        // The number of variables is the number of levels given.
        request.variables.resize(std::min(request.variables.size(), request.limits.size()));
        // Cuts the other way: two variables with three levels keep two levels, so both lists end
        // equally long.
        request.limits.resize(request.variables.size());
        if (request.variables.empty()) {
            support::MSGPUT("No response variable specified exists.");
            support::MSGPUT("Workability analysis is terminated.");
            support::MSGUSE(2);
            status = 1;
            return;
        }
        EnvironmentNames names;
        std::int32_t es = 0;
        RSENVD(environment, names, es);
        if (es == 0) {
            request.directions = environment.directions;
            request.statistics = names.statistics;
            request.thirdParameter = names.thirdParameter;
            RSWORK(request, es);
        }
        status = es == 0 ? 0 : 1;
        // The environment's spectra are temporary.
        RemoveEnvironmentSpectra(static_cast<std::int32_t>(environment.directions.size()));
    } catch (const std::bad_alloc&) {
        status = 1;
    }
}

}  // namespace kalbro::response_statistics
