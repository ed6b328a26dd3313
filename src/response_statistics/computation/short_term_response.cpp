/*
 * Builds curves of response against sea-state period and stores each as a function record. RSCSTR
 * reads the user's choices, checks the numbered spectrum family and calls RSSTRS once for each
 * selected variable. RSSTRS loops over directions, then Froude numbers, then spectra; one pass
 * over the spectra yields one curve, which takes the next free record number. The running number
 * lives in the database under MAX_ST_RESP, is read at the start of RSSTRS and written back at its
 * end.
 */
#include "response_statistics/computation/short_term_response.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "database/database_records.h"
#include "database/settings_store.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "environment/definitions/tables/table_accessors.h"
#include "fatigue/spectral/spectra/wave_function_tables.h"
#include "response_statistics/tables/command_frame.h"
#include "response_statistics/computation/direction_statistics.h"
#include "response_statistics/tables/function_records.h"
#include "response_statistics/tables/name_lookups.h"
#include "response_statistics/computation/spectrum_helpers.h"
#include "response_statistics/tables/table_access.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::response_statistics {

namespace {

// Serves both as the limit of the record numbers and as the highest member number of a spectrum
// family.
constexpr std::int32_t kMostResponses = 99999;

// The period of a sea-state spectrum (its third parameter); false when it is not stored.
bool SeaStatePeriod(std::string_view name, float& period) {
    FunctionControl control;
    if (!ReadFunctionControl(name, control)) return false;
    // A spectrum with fewer than three parameters still counts as found and gives period 0.
    period = control.parameters.size() >= 3 ? control.parameters[2] : 0.0f;
    return true;
}

}  // namespace

void RSSTRS(std::string_view variable, std::span<const float> directions, const std::vector<std::string>& spectra,
            std::string_view spreading, std::int32_t& status) {
    status = 0;
    DirectoryGuard guard;
    const std::int32_t d = CurrentDirectory();
    const bool spread = support::TrimBlank(spreading) != "NONE";
    // One counter for each of up to 50 data sets, preset to 0 for the case that the read fills
    // nothing.
    std::vector<std::int32_t> counters(50, 0);
    {
        std::int32_t count = 50, st = 0;
        database::DAGEIA("MAX_ST_RESP", 50, 1, count, counters, st);
    }
    // A reference into counters: the loop advances it in place and the write-back at the end
    // stores the result. The clamp keeps the index inside the 50 entries.
    std::int32_t& number = counters[static_cast<std::size_t>(std::clamp(d, 1, 50) - 1)];
    // A stored counter outside 0..99999 names no response: it counts as 0 or as full.
    number = std::clamp(number, 0, kMostResponses);
    float tolerance = 0.0f;
    database::DAGERC("TOLER DIR DEG", tolerance);
    TransferControl control;
    std::int32_t st = 0;
    // The returns from here to the loop come before a number is taken, so they can leave without
    // writing the counter back.
    RSTRCC("GET", variable, control, st);
    if (st != 0) {
        status = -1;
        return;
    }
    const std::string_view type = support::TrimBlank(control.type);
    const bool drift = type == "DRIFT-FORCE" || type == "MEAN-DRIFT-FORCE";
    std::vector<float> listed, froude;
    RSTRDF(variable, listed, froude, st);
    if (st != 0) {
        status = -1;
        return;
    }
    const std::string first = spectra.empty() ? std::string() : std::string(support::TrimBlank(spectra.front()));
    const std::string last = spectra.empty() ? std::string() : std::string(support::TrimBlank(spectra.back()));
    bool reported = false;
    for (const float head : directions) {
        if (status != 0) break;
        // A direction that matches none of the variable's listed directions within the tolerance
        // is passed over without changing the status.
        if (environment::EFFTOL(head, listed, static_cast<std::int32_t>(listed.size()), tolerance) < 0) continue;
        ContributingDirections set;
        if (spread) {
            // The contributing directions depend on the heading alone, so they are found once and
            // reused for each Froude number and spectrum. Without spreading the set stays empty.
            RSSPRD(head, static_cast<std::int32_t>(listed.size()), listed, " ", spreading, set, st);
            if (st != 0) {
                status = -1;
                break;
            }
        }
        for (const float fro : froude) {
            if (status != 0) break;
            std::vector<float> periods, values;
            for (const std::string& s : spectra) {
                float period = 0.0f;
                if (!SeaStatePeriod(support::TrimBlank(s), period)) {
                    support::MSGPUT("Cannot find wavespectrum: " + std::string(support::TrimBlank(s)));
                    support::MSGUSE(1);
                    status = -1;
                    break;
                }
                SeaStateResponse r;
                // The form argument is 1 for a drift force and 2 for other responses, matching the
                // two value labels written with the record below.
                RSDIRS(variable, head, fro, listed, spreading, set, support::TrimBlank(s), drift ? 1 : 2, r, st);
                if (st != 0) {
                    status = st;
                    break;
                }
                periods.push_back(period);
                values.push_back(r.significant);
            }
            // The breaks above leave just the spectrum loop. Without this test a curve cut short
            // by a failed sea state would be stored.
            if (status != 0) break;
            std::string name(8, ' ');
            std::int32_t ns = 0;
            // A number whose name is in use is passed over: no stored record is overwritten.
            std::int32_t next = number;
            bool free = false;
            while (!free && next < kMostResponses) {
                // With the counter at 7 and the name for 8 in use, 8 is passed over, 9 is taken
                // and the counter becomes 9.
                ++next;
                environment::EFNIRS(6, next, name, ns);
                free = !database::DSEXIS("FUN.NAM", " ", name);
            }
            if (!free) {
                support::MSGPUT("Warning: Total number of short term responses");
                support::MSGPUT("cannot be more than 99999");
                support::MSGUSE(2);
                status = -1;
                break;
            }
            // The number counts as used before the record is written, so a failed write does not
            // give it back.
            number = next;
            const std::string text = RSDTXT(first, last, head, fro, variable, " ", spreading);
            std::string typeText = support::PadBlank("SHO-TRM-RESP", 16);
            // Three texts of 72 characters in one string: the description, the label of the
            // periods and the label of the values. The width 72 passed to EFFUNA must match this
            // padding.
            std::string texts =
                support::PadBlank(text, 72) + support::PadBlank("Zero upcrossing period (s)", 72) +
                support::PadBlank(drift ? "Expected value (unit per HS*HS)" : "Significant response (unit per HS)", 72);
            std::array<std::int32_t, 2> scales{1, 1};
            std::vector<float> parameters{static_cast<float>(spectra.size())};
            std::int32_t count = 1, ps = 0;
            environment::EFFUNA("PUT", name, typeText, texts, 72, scales, count, parameters, ps);
            // The points are added under the name EFFUNA has just put, so this runs after it and
            // not when it failed.
            if (ps == 0) fatigue::WVFUNN(name, static_cast<std::int32_t>(periods.size()), periods, values, ps);
            if (ps != 0) {
                status = -1;
                break;
            }
            if (!reported) {
                support::MSGPUT("Created short term response");
                support::MSGUSE(0);
                reported = true;
            }
            support::MSGPUT("  Number: $$$$$");
            support::MSGIIN(number);
            support::MSGADD(2, "using:");
            support::MSGADD(1, support::TrimBlankRight(text));
            support::MSGUSE(0);
        }
    }
    const std::array<std::int32_t, 1> back{number};
    // Reached after a failure inside the loops as well, so the numbers of records already written
    // stay taken.
    database::DACHIA("MAX_ST_RESP", 1, back, std::clamp(d, 1, 50), st);
}

void RSCSTR(std::int32_t& status) {
    status = 0;
    DirectoryGuard guard;
    std::vector<float> directions;
    if (!ReadWaveDirections(directions)) {
        status = 1;
        return;
    }
    int st = 0;
    std::array<char, 4> prefix{};
    prefix.fill(' ');
    std::int32_t minimum = 0, maximum = 0;
    // Each read is skipped once an earlier one has failed, so st keeps the first failure.
    ui::XSGTXT("Prefix", prefix, st);
    if (st == 0) ui::XSGINT("MinS", minimum, st);
    if (st == 0) ui::XSGINT("MaxS", maximum, st);
    if (st != 0) {
        status = 1;
        return;
    }
    const std::string stem(support::TrimBlank(std::string_view(prefix.data(), prefix.size())));
    // Every member name is a spectrum name of at most eight characters, and a family holds at
    // most 99999 members.
    if (maximum >= minimum && (maximum > kMostResponses || stem.size() + std::to_string(maximum).size() > 8 ||
                               stem.size() + std::to_string(minimum).size() > 8)) {
        support::MSGPUT("The wave spectra " + stem + std::to_string(minimum) + " to " + stem + std::to_string(maximum) +
                        " cannot be wave spectrum names");
        support::MSGPUT("The numbers run up to 99999 and a name has at most 8 characters");
        support::MSGUSE(2);
        status = 1;
        return;
    }
    // Each member gives one point of the stored response function.
    if (std::int64_t{maximum} - std::int64_t{minimum} >= fatigue::kMaxFunctionPoints) {
        support::MSGPUT("A short term response holds at most $$$$ sea states");
        support::MSGIIN(fatigue::kMaxFunctionPoints);
        support::MSGPUT("No short term response is created");
        support::MSGUSE(2);
        status = 1;
        return;
    }
    std::vector<std::string> spectra;
    for (std::int32_t k = minimum; k <= maximum; ++k)
        spectra.push_back(support::PadBlank(stem + std::to_string(k), 72));
    std::string spread;
    if (!ReadSpreadingName(spread)) {
        status = 1;
        return;
    }
    std::vector<std::string> variables;
    if (!ReadSelectedVariables("ResNam", variables)) {
        status = 1;
        return;
    }
    // A variable that fails does not stop the ones after it.
    for (const std::string& variable : variables) {
        std::int32_t result = 0;
        RSSTRS(FixedText(variable, 8), directions, spectra, spread, result);
        status = result == 0 ? 0 : 1;
    }
}

}  // namespace kalbro::response_statistics
