/*
 * Sizes and fills the one shared set of work arrays for a time-domain fatigue run. FTGTIM takes
 * the step and load-case counts from the settings, allocates a steps by directions block, then
 * walks the DWD records in directory 1 to fill angles, result cases and instants. The instants
 * come from the restored time series table, matched to the DWD records by position.
 */
#include "fatigue/check/time_history_setup.h"

#include <algorithm>
#include <new>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/environment_defaults.h"
#include "fatigue/check/environment_precheck.h"
#include "fatigue/results/application_state.h"
#include "fatigue/time_domain/time_domain_steps.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::fatigue {

namespace db = kalbro::database;

// One object lives for the whole process; a later FTGTIM run replaces its contents, so pointers
// into its vectors do not survive that call.
TimeHistoryArrays& TheTimeHistoryArrays() {
    static TimeHistoryArrays arrays;
    return arrays;
}

void FTGTIM(std::int32_t& directions, std::int32_t& steps, std::int32_t& status) {
    status = 0;
    std::int32_t loadCases = 0;
    // The count of time steps that the results transfer writes.
    db::DAGEIC(environment::kTimeHistoryStepsKey, steps);
    db::DAGEIC("TIME HISTORY LOAD CASES", loadCases);
    if (steps < 1) {
        // This exit gives the unraised load-case count, possibly 0, and leaves the arrays of an
        // earlier run untouched.
        directions = loadCases;
        support::MSGPUT("No time steps. Time fatigue check aborted");
        status = 1;
        return;
    }
    directions = std::max(1, loadCases);
    TimeHistoryArrays& t = TheTimeHistoryArrays();
    // Starting from an empty set also drops the block and the step cases of the previous run,
    // which are not refilled here.
    t = TimeHistoryArrays{};
    try {
        const std::size_t cells = static_cast<std::size_t>(steps) * static_cast<std::size_t>(directions);
        t.instants.assign(cells, 0.0f);
        t.resultCases.assign(cells, 0);
        t.anglesDegrees.assign(static_cast<std::size_t>(directions), 0.0f);
    } catch (const std::bad_alloc&) {
        t = TimeHistoryArrays{};
        support::MSGPUT("/FTGTIM/ ERROR IN MEMORY ALLOCATION");
        support::MSGPUT(" ");
        support::MSGUSE(2);
        status = -6;
        return;
    }
    t.steps = steps;
    t.directions = directions;
    std::int32_t saved = 0, st = 0;
    db::GETDIR(saved);
    db::SETDIR(1, st);
    std::int32_t table = 0, ang = 0, res = 0;
    db::LookUpFields({{"DWD.ANG", &ang}, {"DWD.RES", &res}}, table);
    // A model opened again holds its time series in the directions' records only.
    RestoreTimeSeries(TheApplicationState());
    const auto& series = TheApplicationState().timeSeriesTable;
    std::int32_t record = db::JNOADR, k = 0;
    if (table > 0) {
        // Records past the allocated directions are ignored; directions without a record keep
        // their zeros.
        for (db::DSADAD(table, db::JALLNX, record); record != db::JNOADR && k < directions;
             db::DSADAD(table, db::JALLNX, record), ++k) {
            const std::size_t ku = static_cast<std::size_t>(k);
            float angle = 0.0f;
            db::DSREA1(db::JGET, table, record, ang, angle);
            t.anglesDegrees[ku] = angle * kDegreesPerRadian;
            std::span<std::int32_t> column(t.resultCases.data() + ku * static_cast<std::size_t>(steps),
                                           static_cast<std::size_t>(steps));
            std::int32_t n = 0;
            db::DSIAR1(db::JGET, table, record, res, column, steps, n);
            if (ku < series.size()) {
                const auto& row = series[ku];
                // The stored count is limited to the column: with 100 steps a row asking for 120
                // instants fills 100. Start 10 and increment 0.5 put instant 3 at 11.5.
                const std::int32_t instants = std::clamp(static_cast<std::int32_t>(row[3]), 0, steps);
                for (std::int32_t i = 0; i < instants; ++i)
                    t.instants[static_cast<std::size_t>(i) + ku * static_cast<std::size_t>(steps)] =
                        row[0] + static_cast<float>(i) * row[2];
            }
        }
    }
    if (saved > 0) db::SETDIR(saved, status);
}

}  // namespace kalbro::fatigue
