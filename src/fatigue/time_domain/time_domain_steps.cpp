/*
 * Carries the time-history steps from the model database to counted fatigue cycles.
 * RestoreTimeSeries fills the application state with one row and one column of step records per
 * direction, and TimeStepTableOf turns that state into the table and window of a run. StepCaseOf
 * then resolves a step to its load case, FatigueStress reduces the stresses of a step to one
 * value, and CountSeries turns the series of such values into damage and cycles. Steps count from
 * 1 and directions from 0 throughout, with the steps of a direction stored next to each other.
 */
#include "fatigue/time_domain/time_domain_steps.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/environment_defaults.h"
#include "fatigue/geometry/stresses/hotspot_stress.h"
#include "fatigue/geometry/member_tables.h"
#include "fatigue/geometry/elements/element_catalogue.h"
#include "fatigue/spectral/stress_blocks/rainflow.h"
#include "interface_file/record_read.h"
#include "interface_file/status_codes.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::fatigue {

// The bounds are tested on step and direction separately because a flat index alone would hide an
// overrun: with capacity 100, step 101 of direction 0 would land on step 1 of direction 1. Step 3
// of direction 2 is entry 2 + 200 = 202. Anything outside gives -1.
std::int32_t TimeStepTable::Record(std::int32_t step, std::int32_t direction) const {
    if (step < 1 || step > capacity || direction < 0 || direction >= directions) return -1;
    const std::size_t at = static_cast<std::size_t>(step - 1) + static_cast<std::size_t>(capacity) * direction;
    return at < records.size() ? records[at] : -1;
}

// The direction's own step count from its row, which can be smaller than the capacity shared by
// all directions.
std::int32_t TimeStepTable::OwnSteps(std::int32_t direction) const {
    if (direction < 0 || static_cast<std::size_t>(direction) >= rows.size()) return 0;
    const float n = rows[static_cast<std::size_t>(direction)][3];
    return std::isfinite(n) ? std::clamp(static_cast<std::int32_t>(std::lround(n)), 0, capacity) : 0;
}

// `step` is the stored index, not the count of steps read, so the row's plain time step applies
// and not the window's, which includes the interval. Start 0.5 and time step 0.25 put step 5 at
// 1.5. A direction outside the rows takes the nearest one.
float TimeStepTable::Time(std::int32_t step, std::int32_t direction) const {
    const std::size_t d = std::min<std::size_t>(static_cast<std::size_t>(std::max(direction, 0)), rows.size() - 1);
    if (rows.empty()) return 0.0f;
    return rows[d][0] + static_cast<float>(step - 1) * rows[d][2];
}

bool RestoreTimeSeries(ApplicationState& app) {
    // A table already in memory wins; the database is read only when there is none.
    if (!app.timeSeriesTable.empty()) return true;
    std::int32_t saved = 0, st = 0;
    database::GETDIR(saved);
    database::SETDIR(1, st);
    std::int32_t table = 0, tim = 0, res = 0;
    std::vector<std::array<float, 15>> rows;
    std::vector<std::vector<std::int32_t>> steps;
    if (database::LookUpFields({{"DWD.TIM", &tim}, {"DWD.RES", &res}}, table) == 0 && table > 0) {
        // JNOADR starts the walk over the records and also marks its end.
        std::int32_t record = database::JNOADR;
        for (database::DSADAD(table, database::JALLNX, record); record != database::JNOADR;
             database::DSADAD(table, database::JALLNX, record)) {
            std::array<float, 15> row{};
            std::int32_t n = 0;
            database::DSRAR1(database::JGET, table, record, tim, row, 15, n);
            const float count = row[3];
            // The count sizes the allocation below, so a row that is incomplete or has a count
            // outside 1 to 1.0e8 is left out together with its steps. This keeps `rows` and
            // `steps` parallel.
            if (n < 15 || !std::isfinite(count) || count < 1.0f || count > 1.0e8f) continue;
            std::vector<std::int32_t> column(static_cast<std::size_t>(count), database::JNOADR);
            std::int32_t got = 0;
            database::DSIAR1(database::JGET, table, record, res, column, static_cast<std::int32_t>(column.size()), got);
            // Cut to the number of records delivered, which may be below the count in the row.
            column.resize(
                static_cast<std::size_t>(std::clamp<std::int32_t>(got, 0, static_cast<std::int32_t>(column.size()))));
            rows.push_back(row);
            steps.push_back(std::move(column));
        }
    }
    // The directory is put back before the early return, so a caller finds its own one current on
    // either outcome.
    if (saved > 0) database::SETDIR(saved, st);
    if (rows.empty()) return false;
    std::size_t longest = 0;
    for (const auto& s : steps) longest = std::max(longest, s.size());
    app.timeSteps = static_cast<std::int32_t>(longest);
    // The columns are made equally long so that a flat index works. Directions of 3 and 5 steps
    // give 10 entries, the second starting at entry 5, and the two unused places of the first hold
    // JNOADR.
    app.directionSteps.assign(longest * steps.size(), database::JNOADR);
    for (std::size_t j = 0; j < steps.size(); ++j)
        std::copy(steps[j].begin(), steps[j].end(),
                  app.directionSteps.begin() + static_cast<std::ptrdiff_t>(j * longest));
    app.timeSeriesTable = rows;
    app.timeSeriesCount = static_cast<std::int32_t>(rows.size());
    return true;
}

// Overwrites only DWD.TIM in records that already exist, pairing rows and records by their order;
// the walk stops at the shorter of the two. The step records in DWD.RES are not touched.
void SaveTimeSeries(const ApplicationState& app) {
    std::int32_t saved = 0, st = 0;
    database::GETDIR(saved);
    database::SETDIR(1, st);
    std::int32_t table = 0, tim = 0;
    if (database::LookUpFields({{"DWD.TIM", &tim}}, table) == 0 && table > 0) {
        std::size_t j = 0;
        std::int32_t record = database::JNOADR;
        for (database::DSADAD(table, database::JALLNX, record);
             record != database::JNOADR && j < app.timeSeriesTable.size();
             database::DSADAD(table, database::JALLNX, record), ++j) {
            std::array<float, 15> row = app.timeSeriesTable[j];
            std::int32_t n = 15;
            database::DSRAR1(database::JPUT, table, record, tim, row, 15, n);
        }
    }
    if (saved > 0) database::SETDIR(saved, st);
}

bool TimeStepTableOf(const ApplicationState& app, std::int32_t runDirections, TimeStepTable& table) {
    // Reset first, so a false return leaves an empty table and not the one of an earlier run.
    table = TimeStepTable{};
    if (app.timeSeriesTable.empty()) return false;
    table.capacity = std::max(app.timeSteps, 0);
    table.rows = app.timeSeriesTable;
    table.records = app.directionSteps;
    const std::int32_t columns =
        table.capacity > 0
            ? static_cast<std::int32_t>(app.directionSteps.size() / static_cast<std::size_t>(table.capacity))
            : 0;
    table.directions = std::clamp(runDirections, 0, columns);
    // The window comes from the first direction's row and holds for all directions; shorter
    // directions are handled by DirectionStepCount.
    table.window = TimeWindowOf(app.timeSeriesTable.front(), table.capacity);
    return true;
}

std::int32_t StoredTimeSteps() {
    std::int32_t steps = 0;
    database::DAGEIC(environment::kTimeHistoryStepsKey, steps);
    return steps;
}

// Each level divides one step of the level before it. In degrees the steps are 72, 24, 8, 2 and 2:
// five steps of 72 cover the circle, three of 24 cover 72, three of 8 cover 24 and four of 2 cover
// 8. Counts and steps must therefore be changed together.
PhaseGrid TimeDomainPhaseGrid() {
    constexpr float kTwoPi = 6.2831855f;
    PhaseGrid g;
    g.levels = 5;
    g.counts = {5, 3, 3, 4, 1};
    g.steps = {kTwoPi / 5.0f, kTwoPi / 15.0f, kTwoPi / 45.0f, kTwoPi / 180.0f, kTwoPi / 180.0f * 1.0f};
    return g;
}

float FatigueStress(std::int32_t method, std::int32_t wnlFlag, const PhaseGrid& grid, float sector,
                    std::span<const float, 3> direction, std::span<const float, 12> stresses,
                    std::int32_t partsMinus1) {
    // Only a value of 1 leads to the phase search over all 12 stresses. Otherwise the first six
    // are enough and the grid is not used.
    if (partsMinus1 != 1)
        return FatigueStress(RealWeldNormalChoiceOf(method, wnlFlag, sector, direction), stresses.first<6>());
    float largest = 0.0f, phase = 0.0f;
    std::array<float, 3> principal{};
    std::array<double, 9> directions{};
    std::int32_t index = 0, status = 0;
    WeldNormalLineSearch(wnlFlag != 0 ? method : 0, wnlFlag, partsMinus1, grid.levels,
                         std::span<const std::int32_t>(grid.counts.data(), 8),
                         std::span<const float>(grid.steps.data(), 8), sector, direction, stresses, largest, principal,
                         directions, phase, index, status);
    // A non-finite stress becomes 0, so it cannot spoil the series that is counted later.
    return std::isfinite(largest) ? largest : 0.0f;
}

// The choice depends on method, flag, sector and direction but not on the stresses, so one choice
// can serve many steps.
float FatigueStress(const RealWeldNormalChoice& choice, std::span<const float, 6> stresses) {
    const float value = SelectedPrincipalStress(choice, stresses);
    return std::isfinite(value) ? value : 0.0f;
}

// Returns a reference either into the run's table or to `own`. It holds only until `own` is used
// again or SizeStepCases refills the table. Without a table, or with one not yet sized, the step
// is read into `own`.
const StepCase& StepCaseOf(const TimeStepTable& steps, std::int32_t step, std::int32_t direction,
                           const ResultCaseFields& fields, StepCaseTable* table, StepCase& own) {
    const std::int32_t record = steps.Record(step, direction);
    StepCase* c = &own;
    if (table != nullptr && step >= 1 && step <= steps.capacity) {
        const std::size_t at =
            static_cast<std::size_t>(step - 1) + static_cast<std::size_t>(steps.capacity) * direction;
        if (at < table->cases.size()) c = &table->cases[at];
    }
    // The record is compared as well, so an entry left from other steps is read again. The status
    // is kept with the entry: a failed read is answered from the table and not repeated.
    if (c != &own && c->read && c->record == record) return *c;
    *c = StepCase{};
    c->record = record;
    c->read = true;
    c->name.fill(' ');
    KBRCAS(fields, record, c->kind, c->complexFlag, c->internal, c->name, c->status);
    return *c;
}

// Entries survive when the size is unchanged; the record test in StepCaseOf then decides whether
// they still apply.
void SizeStepCases(const TimeStepTable& steps, StepCaseTable* table) {
    if (table != nullptr && table->cases.size() != steps.records.size())
        table->cases.assign(steps.records.size(), StepCase{});
}

void StepReadFailure(std::string_view routine, std::int32_t status) {
    std::array<char, 72> text{};
    text.fill(' ');
    interface_file::reported_status_text(status, text);
    support::MSGPUT("Error in " + std::string(routine));
    support::MSGPUT(std::string_view(text.data(), text.size()));
    support::MSGUSE(2);
}

void CountSeries(std::span<const float> values, float timeStep, float threshold, std::int32_t nseg,
                 std::span<const float, 9> segments, float factor, std::int32_t option, float lifeYears,
                 float userYears, SeriesCount& count) {
    count = SeriesCount{};
    const std::int32_t n = static_cast<std::int32_t>(values.size());
    // Each value stands for one full time step, so 1000 values at 0.5 s make 500 s, not 499.5.
    count.length = static_cast<float>(n) * timeStep;
    count.duration = FatigueDuration(option, count.length, lifeYears, userYears);
    if (n < 1) return;
    try {
        // Room for half as many ranges as values, plus one: 9 values give 5 slots.
        count.ranges.assign(static_cast<std::size_t>(n / 2 + 1), 0.0f);
    } catch (const std::bad_alloc&) {
        count.status = -6;
        return;
    }
    float rate = 0.0f;
    std::int32_t cycles = 0, zero = 0, peaks = 0, st = 0;
    rfcdam(values, n, timeStep, nseg, segments, factor, rate, cycles, 1, count.ranges, zero, peaks, st);
    // On a failed count, damage and cycles stay as reset, while length and duration are already
    // set.
    if (st != 0) {
        count.status = 1;
        count.ranges.clear();
        return;
    }
    count.counted = cycles;
    count.ranges.resize(std::min<std::size_t>(count.ranges.size(), static_cast<std::size_t>(std::max(cycles, 0))));
    count.damage = rate * count.duration;
    if (count.length > 0.0f) {
        count.cycleRate = static_cast<float>(cycles) / count.length;
        // Scaled in double and clamped before the cast, because long durations can exceed 32 bits.
        // 80 cycles in 500 s over a year of 3.1536e7 s become 5045760.
        const double c = static_cast<double>(cycles) * static_cast<double>(count.duration) / count.length;
        count.cycles = static_cast<std::int32_t>(std::clamp(c, 0.0, 2147483647.0));
    }
    count.zeroPeriod = zero > 0 ? count.length / static_cast<float>(zero) : 0.0f;
    // The threshold only selects what goes into `kept`; the damage above already includes the
    // smaller ranges. A range equal to the threshold is dropped, and without a positive threshold
    // `kept` stays empty.
    if (threshold > 0.0f)
        for (float r : count.ranges)
            if (std::fabs(r) > threshold) count.kept.push_back(r);
}

}  // namespace kalbro::fatigue
