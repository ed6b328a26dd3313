// The dump of one check point: the stress-range distribution of every position computed from
// the moments of its sea states, and the sections the dump options ask for, written into the
// dump file and the probability-of-exceedance file.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "application/prints/dump_files.h"
#include "application/prints/print_records.h"
#include "application/prints/result_prints.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "database/named_sets.h"
#include "environment/definitions/tables/table_accessors.h"
#include "application/shell/settings/command_start.h"
#include "application/shell/selection/run_lists.h"
#include "fatigue/check/element_check.h"
#include "fatigue/check/run_record.h"
#include "fatigue/check/sea_environment.h"
#include "fatigue/geometry/elements/check_point_layout.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/result_records.h"
#include "fatigue/results/run_state.h"
#include "fatigue/results/work_arrays.h"
#include "fatigue/spectral/long_term/long_term_statistics.h"
#include "support/messages/message_buffer.h"
#include "support/messages/file_open_close.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"
#include "ui/buffers/exchange_buffer.h"

namespace kalbro::application {

namespace {

using fatigue::DumpOptions;
using R = DumpRecord;
namespace ft = kalbro::fatigue;

// Probabilities, moment products and damages not above this count as zero in the tests below,
// which keeps them out of divisors and square roots.
constexpr float kEpsilon = 1.1920929e-07f;
// Degrees per radian, 180 / pi. The angles of the run are kept in radians and printed in degrees.
constexpr float kDegrees = 57.295776f;
// Below this, the cycle count and the design life count as zero and the quotients over them are
// written as 0.
constexpr float kSmall = 1.0e-6f;
// Turns the moment ratio into a period: the moments are taken over angular frequency, so the
// zero-crossing period carries the factor 2 pi.
constexpr float kTwoPi = 6.2831855f;

// Opens a dump file; one that cannot be opened is named with the system's reason.
int OpenDumpFileTold(std::int32_t unit, std::string_view prefix, std::string_view name, std::string_view extension,
                     bool newFile, std::string& fullName) {
    // The name comes back through fullName and is used in the message, so a caller's stored file
    // name changes with this call even when the opening fails.
    const int st = OpenDumpFile(unit, prefix, name, extension, newFile, fullName);
    if (st != 0) {
        support::MSGPUT("Fatigue results dump file");
        support::MSGADD(1, support::TrimBlankRight(fullName));
        support::MSGADD(1, "cannot be opened:");
        support::MSGOPR(st);
        support::MSGUSE(2);
    }
    // The status goes back unchanged. Callers write the header only on 0 and otherwise pass this
    // value on as their own status.
    return st;
}

// A read past the end gives 0 instead of failing, so an array shorter than the number of sea
// states, frequencies or directions acts as if it were filled up with zeros. The section code
// relies on this and does no size checks of its own.
float At(const std::vector<float>& v, std::size_t i) { return i < v.size() ? v[i] : 0.0f; }
std::int32_t AtI(const std::vector<std::int32_t>& v, std::size_t i) { return i < v.size() ? v[i] : 0; }

// Holds the two file units and the first failing status. Once status is nonzero, Record and
// Records do nothing, so the sections can issue many records in a row without testing each one and
// the first error is the one returned. A unit of 0 stands for a file that is switched off, and
// records to it are dropped silently.
struct Writer {
    std::int32_t dmp = 0, pex = 0;
    int status = 0;
    void Record(std::int32_t unit, R record, std::initializer_list<support::WriteItem> items) {
        if (status == 0 && unit > 0) status = WriteDumpRecord(unit, record, items);
    }
    // The same as Record for an item list put together at run time, which a braced list cannot
    // hold.
    void Records(std::int32_t unit, R record, std::span<const support::WriteItem> items) {
        if (status == 0 && unit > 0) status = WriteDumpRecord(unit, record, items);
    }
};

// The point line of a section.
void PointLine(Writer& w, std::int32_t unit, const DumpPoint& point, const DumpPosition& position,
               const std::string& name12) {
    // A hotspot is identified by name, label and element, while a position of an element needs
    // only the element and the position number. name12 is not used in the second case.
    if (point.hotspot)
        w.Record(unit, R::HotspotPointLine, {name12, position.label, point.element});
    else
        w.Record(unit, R::ElementPointLine, {point.element, position.number});
}

// Values of one row: a leading item list followed by an array.
void RowWithArray(Writer& w, std::int32_t unit, R record, float first, std::span<const float> values) {
    // The record gets two items, the scalar and the whole array, so the number of columns follows
    // the array. A transfer row is one frequency followed by one value per direction.
    std::vector<support::WriteItem> items;
    items.emplace_back(first);
    items.emplace_back(values);
    w.Records(unit, record, items);
}

}  // namespace

// Writes the sections position by position and returns the first failing write status, or 0. The
// tables in levels are sized once and refilled for each position, so on return they hold the last
// position written, or zeros when the point has none.
int WriteCheckPointDump(std::int32_t dumpUnit, std::int32_t exceedanceUnit, const DumpOptions& options,
                        const DumpPoint& point, const DumpEnvironment& env, float life, std::int32_t levelCount,
                        DumpLevels& levels) {
    Writer w;
    // Both options need the level table and the exceedance counts, so either one switches on the
    // calculation below as well as the exceedance file.
    const bool distribution = options.On(fatigue::kDumpExceedance) || options.On(fatigue::kDumpStressRanges);
    w.dmp = options.On(fatigue::kDumpAny) ? dumpUnit : 0;
    w.pex = distribution ? exceedanceUnit : 0;
    // At least one level is kept because the spacing divides by L and level 1 is read without a
    // test. The callers refuse counts outside 1 to 200 with a message before they get here.
    const std::int32_t L = std::clamp(levelCount, 1, 200);
    const std::size_t D = env.directionAngles.size();
    const std::size_t S = env.seaDirections.size();
    const std::size_t F = env.frequencies.size();
    // The records have name columns of two widths: 12 characters for most lines and 8 for the
    // damage line per position. A longer name is cut, a shorter one filled with blanks.
    const std::string name12 = support::PadBlank(std::string_view(point.name).substr(0, 12), 12);
    const std::string name8 = support::PadBlank(std::string_view(point.name).substr(0, 8), 8);
    const std::int32_t positions = static_cast<std::int32_t>(point.positions.size());

    // The point header of the probability-of-exceedance file.
    if (w.pex > 0) {
        // WritePlainLine does not go through Writer, so its status must be stored and tested by
        // hand to keep the first error.
        w.status = WritePlainLine(w.pex, "");
        if (w.status == 0) w.status = WritePlainLine(w.pex, "");
    }
    if (w.pex > 0 && w.status == 0) {
        const std::string first = point.hotspot ? "Hotspot      Positions    " : "Element      Positions    ";
        w.status = WritePlainLine(w.pex, " " + first + "Exceedence levels   Design fatigue life");
        if (point.hotspot)
            w.Record(w.pex, R::PexHotspotHeader, {name12, L, life});
        else
            w.Record(w.pex, R::PexElementHeader, {name12, positions, L, life});
    }

    // Index 0 is kept for the extrapolated level and 1 to L hold the computed ones, hence L + 1
    // entries. The amplitudes are the only table not cleared per position: they are rewritten when
    // a distribution is asked for and stay 0 otherwise.
    levels.amplitudes.assign(static_cast<std::size_t>(L) + 1, 0.0f);
    levels.exceedances.assign(static_cast<std::size_t>(L) + 1, 0.0f);
    // With no directions one column is still allocated, so the table is never empty.
    levels.byDirection.assign((static_cast<std::size_t>(L) + 1) * std::max<std::size_t>(D, 1), 0.0f);
    levels.probabilities.assign(static_cast<std::size_t>(L) + 1, 0.0f);
    // Levels run fastest: level j of direction k (from 0) lies at j + (L + 1) * k. With L = 10,
    // level 3 of the third direction is at 3 + 11 * 2 = 25. There is no bounds check, so callers
    // must keep j within 0 to L and k below D.
    auto byDir = [&](std::int32_t j, std::size_t k) -> float& {
        return levels.byDirection[static_cast<std::size_t>(j) + (static_cast<std::size_t>(L) + 1) * k];
    };
    std::vector<float> angles(env.directionAngles.begin(), env.directionAngles.end());

    for (std::int32_t o = 1; o <= positions && w.status == 0; ++o) {
        const DumpPosition& pos = point.positions[static_cast<std::size_t>(o - 1)];

        // The stress transfer function.
        if (w.dmp > 0 && options.On(fatigue::kDumpTransferFunction)) {
            // The table of encounter frequencies depends on direction and wave frequency but not
            // on the position, so it is written once, ahead of the first position.
            if (o == 1 && env.encounterDiffers) {
                w.Record(w.dmp, R::AngularTitle, {});
                w.Record(w.dmp, R::AngularAngles, {std::span<const float>(angles)});
                w.Record(w.dmp, R::AngularHeading, {});
                for (std::size_t f = 0; f < F; ++f) {
                    // The row starts with the wave frequency in every column, so a direction for
                    // which env.encounter has no value shows the unchanged frequency rather than
                    // 0.
                    std::vector<float> row(D, env.frequencies[f]);
                    for (std::size_t k = 0; k < D; ++k)
                        if (f + F * k < env.encounter.size()) row[k] = env.encounter[f + F * k];
                    RowWithArray(w, w.dmp, R::AngularRow, env.frequencies[f], row);
                }
            }
            // Each hotspot position opens with its own banner because the label belongs to it. For
            // an element the banner names only the element, so it is written at the first position
            // and the later ones get just the title.
            if (point.hotspot) {
                w.Record(w.dmp, R::TransferTitle, {});
                w.Record(w.dmp, R::TransferHotspotStars, {name12, pos.label});
            } else {
                if (o == 1) w.Record(w.dmp, R::TransferElementStars, {point.element});
                w.Record(w.dmp, R::TransferTitle, {});
            }
            PointLine(w, w.dmp, point, pos, name12);
            w.Record(w.dmp, R::TransferAngles, {std::span<const float>(angles)});
            for (std::size_t f = 0; f < F; ++f) {
                std::vector<float> row(D, 0.0f);
                // The transfer values are stored with frequency running fastest, while a printed
                // row is one frequency across the directions. The loop therefore steps through the
                // array F values at a time.
                for (std::size_t k = 0; k < D; ++k) row[k] = At(pos.transfer, f + F * k);
                RowWithArray(w, w.dmp, R::TransferRow, env.frequencies[f], row);
            }
        }

        // The stress levels: the largest amplitude of the worst sea state over the life.
        float cycles = 0.0f;
        // The tables are shared by the positions and the counts below are added up with +=, so
        // without this clearing a position would include the counts of the one before it.
        std::fill(levels.exceedances.begin(), levels.exceedances.end(), 0.0f);
        std::fill(levels.byDirection.begin(), levels.byDirection.end(), 0.0f);
        std::fill(levels.probabilities.begin(), levels.probabilities.end(), 0.0f);
        float amplitude = 0.0f;
        if (distribution) {
            // Sea states are numbered from 1. A stored 0, meaning none was recorded, falls back to
            // the first one so that the index does not wrap around.
            const std::size_t worst = static_cast<std::size_t>(std::max(pos.worstSeaState, 1) - 1);
            const float pw = At(env.seaProbabilities, worst);
            // A worst sea state with no probability leaves the amplitude at 0, and with it every
            // level of this position.
            if (pw > 0.0f) {
                std::array<float, 1> largest{};
                float c = 0.0f;
                // With "STRESS" the routine is asked for one value, the largest amplitude over the
                // life, so the level input is empty. The cycle count returned in c is not used
                // here; the sum is built in the sea-state loop.
                fatigue::KBCYCM("STRESS", At(pos.m0, worst), At(pos.m2, worst), pw, life, 1, {}, largest, c);
                amplitude = largest[0];
            }
            // The levels go down in equal steps from the largest amplitude at level 1 to amplitude
            // / L at level L. With L = 4 and an amplitude of 80 they are 80, 60, 40 and 20.
            // Amplitude 0 is not among them.
            for (std::int32_t j = 1; j <= L; ++j)
                levels.amplitudes[static_cast<std::size_t>(j)] =
                    static_cast<float>(L - j + 1) / static_cast<float>(L) * amplitude;
            // Level 0 repeats level 1 until the extrapolation below replaces it, so the later
            // sections have a value there even when the extrapolation is left out.
            levels.amplitudes[0] = levels.amplitudes[1];
        }

        // The moments and the exceedance count.
        if (w.dmp > 0 && options.On(fatigue::kDumpMoments)) {
            w.Record(w.dmp, R::MomentsTitle, {});
            PointLine(w, w.dmp, point, pos, name12);
            w.Record(w.dmp, R::MomentsHeading, {});
        }
        // Leaves out level 0, so element 0 of this span and of counts belongs to level 1. The span
        // points into levels.amplitudes, which must not be resized while the position is being
        // worked on.
        const std::span<const float> levelSpan(levels.amplitudes.data() + 1, static_cast<std::size_t>(L));
        std::vector<float> counts(static_cast<std::size_t>(L), 0.0f);
        for (std::size_t s = 0; s < S && w.status == 0; ++s) {
            // u is the place of the direction in the run's list, counted from 1.
            const std::int32_t u = env.seaDirections[s];
            const float pd = u >= 1 ? At(env.directionProbabilities, static_cast<std::size_t>(u - 1)) : 0.0f;
            // Leaves out sea states of directions that do not occur, both from the moments table
            // and from the counts. It also drops u below 1, whose probability was set to 0, so u -
            // 1 can be used as an index further down.
            if (pd < kEpsilon) continue;
            const float m0 = At(pos.m0, s), m1 = At(pos.m1, s), m2 = At(pos.m2, s), m4 = At(pos.m4, s);
            if (w.dmp > 0 && options.On(fatigue::kDumpMoments)) {
                // Zero-crossing period 2 pi sqrt(m0 / m2). With m0 = 4 and m2 = 1 it is 6.283 * 2
                // = 12.57. A vanishing m2 has no crossings to count, and 0 is printed.
                const float tz = m2 > kEpsilon ? kTwoPi * std::sqrt(m0 / m2) : 0.0f;
                // m1 made dimensionless by sqrt(m0 * m2). The product is tested rather than the
                // two factors, since it is what stands under the root and in the divisor.
                const float ratio = m0 * m2 > kEpsilon ? m1 / std::sqrt(m0 * m2) : 0.0f;
                // This is 1 - m2 * m2 / (m0 * m4), formed from two ratios so that m2 is never
                // squared by itself. With m0 = 4, m2 = 2 and m4 = 2 it gives 1 - 0.5 * 1 = 0.5,
                // and a bandwidth of 0.707.
                const float arg = 1.0f - (m0 != 0.0f ? m2 / m0 : 0.0f) * (m4 != 0.0f ? m2 / m4 : 0.0f);
                // Rounding can push arg slightly below 0 for a very narrow spectrum, which would
                // make the root NaN. With m0 or m4 at 0 arg comes out as 1, and the product test
                // turns the result into 0.
                const float eps = m0 * m4 > kEpsilon && arg >= 0.0f ? std::sqrt(arg) : 0.0f;
                w.Record(
                    w.dmp, R::MomentsRow,
                    {static_cast<std::int32_t>(s + 1), AtI(env.seaWaveDirections, s), m0, m1, m2, m4, tz, ratio, eps});
            }
            const float ps = At(env.seaProbabilities, s);
            // A sea state without probability keeps its row in the moments table but adds no
            // cycles and no exceedances.
            if (distribution && ps > 0.0f) {
                float c = 0.0f;
                std::fill(counts.begin(), counts.end(), 0.0f);
                // With "PROBEX" the same routine takes the levels as input and returns in counts
                // how often each is exceeded in this sea state during the life, and in c the
                // cycles of the sea state.
                fatigue::KBCYCM("PROBEX", m0, m2, ps, life, L, levelSpan, counts, c);
                cycles += c;
                for (std::int32_t j = 1; j <= L; ++j) {
                    const float e = counts[static_cast<std::size_t>(j - 1)];
                    levels.exceedances[static_cast<std::size_t>(j)] += e;
                    // The per-direction table gets the same addition as the total, so its columns
                    // sum to the totals. The size test keeps a direction number beyond the list of
                    // angles out of the table.
                    if (static_cast<std::size_t>(u) <= D) byDir(j, static_cast<std::size_t>(u - 1)) += e;
                }
            }
        }

        // Level 0: the extrapolation to one exceedance.
        const float e1 = levels.exceedances.size() > 1 ? levels.exceedances[1] : 0.0f;
        // Only when the top level is exceeded more than once does the amplitude exceeded exactly
        // once lie above it and need extrapolating. Otherwise level 0 keeps the amplitude of level
        // 1 with a count of 0.
        if (distribution && e1 > 1.0f) {
            const float a1 = levels.amplitudes[1];
            // The fit reads levels 1 and 2, so L must be at least 2. cycles > e1 makes ln(cycles /
            // e1) positive, and as e1 is above 1 here ln(cycles) is positive too, which the
            // divisions and the logarithms of logarithms below depend on.
            if (L >= 2 && cycles > e1) {
                float scale = 0.0f, h1 = 0.0f;
                // Fits a two-parameter Weibull curve through levels 1 and 2. Only the shape h1 is
                // used afterwards.
                fatigue::KBWB2P(1, 2, cycles, levels.amplitudes, levels.exceedances, scale, h1);
                // On a Weibull curve the amplitude with E exceedances out of N cycles is
                // proportional to ln(N / E) to the power 1 / h. For one exceedance that is ln(N),
                // for level 1 it is ln(N / e1), so their ratio carries a1 up to level 0.
                const float lnN = std::log(cycles), lnNE = std::log(cycles / e1);
                // Example with N = 1E8, e1 = 100, a1 = 30 and h1 = 1: the logarithms are 18.42 and
                // 13.82, their ratio is 1.333 and ae becomes 40. Without a usable shape ae stays
                // at a1.
                const float ae = h1 > 0.0f ? a1 * std::pow(lnN / lnNE, 1.0f / h1) : a1;
                // On the log-log scale the Weibull curve is a straight line. c1 and c0 are its
                // ordinates at level 1 and at one exceedance, and r is their ratio.
                const float c1 = std::log(lnNE), c0 = std::log(lnN), r = c0 != 0.0f ? c1 / c0 : 0.0f;
                float amp0 = a1;
                // r = 1 would divide by zero in the next line, and both amplitudes must be
                // positive for their logarithms. When a test fails amp0 stays at a1.
                if (r != 1.0f && a1 > 0.0f && ae > 0.0f) {
                    // Solves the line through the two points for the scale q, in terms of ranges,
                    // which is why the amplitudes are doubled. From c1 = h (ln 2a1 - ln q) and c0
                    // = h (ln 2ae - ln q) the shape cancels in r. The numbers above give r = 0.901
                    // and q = 4.34.
                    const float q = std::exp((r * std::log(2.0f * ae) - std::log(2.0f * a1)) / (r - 1.0f));
                    // With q known, level 1 alone gives the shape: 2.626 / (ln 60 - ln 4.34) = 1.0
                    // in the example, so amp0 comes to 40. A zero divisor gives h = 0, which the
                    // next test turns away.
                    const float denominator = std::log(2.0f * a1) - std::log(q);
                    const float h = denominator != 0.0f ? c1 / denominator : 0.0f;
                    if (h != 0.0f && std::isfinite(h)) amp0 = a1 * std::pow(lnN / lnNE, 1.0f / h);
                }
                // An overflow in the power falls back to the amplitude of level 1, so that no
                // infinity reaches the tables or the interpolation.
                levels.amplitudes[0] = std::isfinite(amp0) ? amp0 : a1;
                levels.exceedances[0] = 1.0f;
            } else {
                // Too few levels for the fit: level 0 is the whole count at the first level.
                levels.amplitudes[0] = a1;
                levels.exceedances[0] = cycles;
            }
            // Shares the single exceedance of level 0 among the directions in the proportions of
            // level 1. With e1 = 100 made up of 60 and 40 the columns get 0.6 and 0.4. Directions
            // that do not occur keep their 0.
            for (std::size_t k = 0; k < D; ++k)
                if (At(env.directionProbabilities, k) >= kEpsilon) byDir(0, k) = byDir(1, k) / e1;
        }
        levels.cycles = cycles;

        // Damage per sea state.
        if (w.dmp > 0 && options.On(fatigue::kDumpSeaStateDamage)) {
            w.Record(w.dmp, R::SeaDamageTitle, {});
            PointLine(w, w.dmp, point, pos, name12);
            // The rows show each part as a fraction of the total, so a total of practically
            // nothing is replaced by a single line saying so.
            if (pos.damage > kEpsilon) {
                // With the same wave statistics in every direction, the sea states are taken as
                // equal blocks, one per direction that occurs, and one row gathers the same sea
                // state from all blocks. With 30 sea states and 3 such directions m is 10, and row
                // 1 adds up numbers 1, 11 and 21.
                if (env.sameStatistics) {
                    std::size_t dp = 0;
                    for (float p : env.directionProbabilities) dp += p > 0.0f ? 1 : 0;
                    w.Record(w.dmp, R::SeaDamageSameHeading, {});
                    // Without an occurring direction m is 0 and no rows are written. This also
                    // keeps the inner loop, which advances by m, from standing still.
                    const std::size_t m = dp > 0 ? S / dp : 0;
                    for (std::size_t i = 0; i < m && w.status == 0; ++i) {
                        float p = 0.0f, d = 0.0f, c = 0.0f;
                        for (std::size_t s = i; s < S; s += m) {
                            p += At(env.seaProbabilities, s);
                            d += At(pos.seaDamage, s);
                            c += At(pos.seaCycles, s);
                        }
                        // Height and period come from the first block, since they are the same in
                        // the others. Probability, damage and cycles are the sums over the blocks.
                        w.Record(w.dmp, R::SeaDamageSameRow,
                                 {static_cast<std::int32_t>(i + 1), At(env.seaHeights, i), At(env.seaPeriods, i), p, d,
                                  d / pos.damage, c});
                    }
                } else {
                    w.Record(w.dmp, R::SeaDamageHeading, {});
                    for (std::size_t s = 0; s < S && w.status == 0; ++s) {
                        const std::int32_t u = env.seaDirections[s];
                        // Directions with probability 0 have no row. The rows keep the sea-state
                        // number s + 1, so the printed numbers can have gaps but still match those
                        // of the moments table.
                        if (u < 1 || At(env.directionProbabilities, static_cast<std::size_t>(u - 1)) == 0.0f) continue;
                        const float d = At(pos.seaDamage, s);
                        w.Record(
                            w.dmp, R::SeaDamageRow,
                            {static_cast<std::int32_t>(s + 1), AtI(env.seaWaveDirections, s), At(env.seaHeights, s),
                             At(env.seaPeriods, s), At(env.directionAngles, static_cast<std::size_t>(u - 1)),
                             At(env.seaProbabilities, s), d, d / pos.damage, At(pos.seaCycles, s)});
                    }
                }
            } else {
                w.Record(w.dmp, R::DamageZero, {});
            }
        }

        // Damage per direction.
        if (w.dmp > 0 && options.On(fatigue::kDumpDirectionDamage)) {
            w.Record(w.dmp, R::DirectionDamageTitle, {});
            PointLine(w, w.dmp, point, pos, name12);
            if (pos.damage > kEpsilon) {
                w.Record(w.dmp, R::DirectionDamageHeading, {});
                for (std::size_t k = 0; k < D && w.status == 0; ++k) {
                    const float d = At(pos.directionDamage, k);
                    // Unlike the sea-state table, this one lists directions of probability 0 as
                    // well, so the numbering runs through from 1 to D.
                    w.Record(w.dmp, R::DirectionDamageRow,
                             {static_cast<std::int32_t>(k + 1), env.directionAngles[k],
                              At(env.directionProbabilities, k), d, d / pos.damage, At(pos.directionCycles, k)});
                }
            } else {
                w.Record(w.dmp, R::DamageZero, {});
            }
        }

        // Stress ranges.
        if (w.pex > 0 && options.On(fatigue::kDumpStressRanges)) {
            w.Record(w.pex, point.hotspot ? R::RangesHotspotHeading : R::RangesElementHeading, {});
            std::int32_t listed = 0;
            for (std::size_t s = 0; s < S && w.status == 0; ++s) {
                const std::int32_t u = env.seaDirections[s];
                // Writes one block per direction, at the first of its sea states. Only the
                // direction listed last is remembered, so the sea states of a direction must
                // follow one another for it to appear once.
                if (u < 1 || u == listed || static_cast<std::size_t>(u) > D) continue;
                listed = u;
                const float angle = env.directionAngles[static_cast<std::size_t>(u - 1)];
                for (std::int32_t j = 1; j <= L; ++j) {
                    // The levels are amplitudes and the file shows stress ranges, which are twice
                    // as large: an amplitude of 40 is printed as 80.
                    const float range = 2.0f * levels.amplitudes[static_cast<std::size_t>(j)];
                    const float e = byDir(j, static_cast<std::size_t>(u - 1));
                    if (point.hotspot)
                        w.Record(w.pex, R::RangesHotspotRow, {name12, pos.label, angle, j, range, e});
                    else
                        w.Record(w.pex, R::RangesElementRow, {name12, pos.number, angle, j, range, e});
                }
                w.Record(w.pex, R::RangesBlockEnd, {});
            }
            // The totals over the directions use the same columns, with the text "   All" in place
            // of the angle.
            w.Record(w.pex, R::RangesAccumulatedHeading, {});
            for (std::int32_t j = 1; j <= L; ++j) {
                const float range = 2.0f * levels.amplitudes[static_cast<std::size_t>(j)];
                const float e = levels.exceedances[static_cast<std::size_t>(j)];
                if (point.hotspot)
                    w.Record(w.pex, R::AccumulatedHotspotRow, {name12, pos.label, "   All", j, range, e});
                else
                    w.Record(w.pex, R::AccumulatedElementRow, {name12, pos.number, "   All", j, range, e});
            }
        }

        // Probabilities of exceedance.
        for (std::int32_t j = 0; j <= L; ++j)
            levels.probabilities[static_cast<std::size_t>(j)] =
                cycles < kSmall ? 0.0f : levels.exceedances[static_cast<std::size_t>(j)] / cycles;
        // The probabilities just above are worked out even when this section is off, because
        // KBDMPR copies them into the work arrays afterwards.
        if (w.pex > 0 && options.On(fatigue::kDumpExceedance)) {
            // Average number of cycles per unit of design life, written beside the damage at the
            // end of this section.
            const float perYear = life < kSmall ? 0.0f : cycles / life;
            w.Record(w.pex, R::ProbabilityHeading, {});
            for (std::int32_t j = 0; j <= L; ++j) {
                const float range = 2.0f * levels.amplitudes[static_cast<std::size_t>(j)];
                const float p = levels.probabilities[static_cast<std::size_t>(j)];
                if (point.hotspot)
                    w.Record(w.pex, R::AccumulatedHotspotRow, {name12, pos.label, "   All", j, range, p});
                else
                    w.Record(w.pex, R::AccumulatedElementRow, {name12, pos.number, "   All", j, range, p});
            }
            w.Record(w.pex, R::LevelHeading, {});
            // Nine levels 1E-8 .. 1E0 read from the table, then the closing level with range 0.
            for (std::int32_t k = -8; k <= 1; ++k) {
                // The powers run from 1E-8 up to 1, and k = 1 marks the closing row, which repeats
                // level 1. The last two rows thus share the same probability: the first has the
                // range found in the table, the second range 0 with all cycles.
                const float level = k <= 0 ? std::pow(10.0f, static_cast<float>(k)) : 1.0f;
                float range = 0.0f, exceedance = cycles;
                if (k <= 0) {
                    std::int32_t lower = 0, upper = 0;
                    // Looks up the range and the exceedance count that belong to this probability
                    // in the level table, level 0 included. The two bracketing levels come back in
                    // lower and upper and are not used here.
                    fatigue::KBEXIP(L, level, cycles, levels.amplitudes, levels.probabilities, levels.exceedances,
                                    lower, upper, range, exceedance);
                }
                if (point.hotspot)
                    w.Record(w.pex, R::LevelHotspotRow, {name12, pos.label, level, range, exceedance});
                else
                    w.Record(w.pex, R::LevelElementRow, {name12, pos.number, level, range, exceedance});
            }
            w.Record(w.pex, R::CyclesHeading, {});
            if (point.hotspot)
                w.Record(w.pex, R::CyclesHotspotRow, {name12, pos.label, pos.damage, perYear});
            else
                w.Record(w.pex, R::CyclesElementRow, {name12, pos.number, pos.damage, perYear});
            // This part lies inside the exceedance section, so the Weibull option has no effect
            // unless kDumpExceedance is on too.
            if (options.On(fatigue::kDumpWeibull)) {
                // Only tells whether a least-squares fit was made. The parameters were worked out
                // by the check and are printed as they stand.
                if (point.leastSquaresLevels > 0) {
                    w.Record(w.pex, R::LeastSquaresTitle, {});
                    w.Record(w.pex, R::LeastSquaresHeading, {});
                    w.Record(w.pex, R::LeastSquaresRow, {pos.leastSquaresScale, pos.leastSquaresShape});
                }
                w.Record(w.pex, R::TwoLevelTitle, {});
                w.Record(w.pex, R::TwoLevelHeading, {});
                // With a zero amplitude at level 0 the position has no stress levels, and there is
                // nothing to put a curve through.
                if (levels.amplitudes[0] > 0.0f) {
                    // Fits a separate curve through each pair of neighbouring levels, from 0 and 1
                    // to L - 1 and L, which gives L rows. Parameters that change little from row
                    // to row mean that one Weibull curve describes the whole distribution well.
                    for (std::int32_t j = 0; j < L; ++j) {
                        float scale = 0.0f, shape = 0.0f;
                        fatigue::KBWB2P(j, j + 1, cycles, levels.amplitudes, levels.exceedances, scale, shape);
                        w.Record(w.pex, R::TwoLevelRow, {j, support::PadBlank(std::to_string(j + 1), 4), scale, shape});
                    }
                }
            }
        }

        // Damage per position.
        if (w.dmp > 0 && options.On(fatigue::kDumpHotspotDamage)) {
            if (point.hotspot)
                w.Record(w.dmp, R::PositionDamageHotspot, {name8, pos.label, point.element, pos.damage, pos.cycles});
            else
                w.Record(w.dmp, R::PositionDamageElement, {point.element, pos.number, pos.damage, pos.cycles});
        }
    }
    return w.status;
}

namespace {

// What stays between the calls of a run: the run the files were opened for and their names.
struct DumpState {
    // -2 stands for no run. It differs from the record address of any saved run, so the next point
    // dumped opens the files.
    std::int32_t runRecord = -2;
    std::string runName = std::string(8, ' ');
    std::string dumpName = std::string(72, ' ');
    std::string exceedanceName = std::string(72, ' ');
    std::array<std::int32_t, 4> hotspotFields{};
    std::int32_t hotspotTable = 0;
    // Set after the first lookup of the hotspot fields, whether or not they were found, so that
    // the lookup is not repeated for every point.
    bool fieldsResolved = false;
};

// One state for the whole program, built at the first call. CheckPointDumpReset overwrites it in
// place, so references handed out earlier stay valid but see the new values.
DumpState& State() {
    static DumpState state;
    return state;
}

std::string SettingText(std::string_view key, std::size_t length) {
    // The buffer is filled with blanks to the full length of the setting before the read. Callers
    // that need the bare text trim it themselves.
    std::string text(length, ' ');
    database::DAGETC(key, text);
    return text;
}

// An element of a work array (indexes from 1); 0 outside its extents.
float Work(ft::WorkArray array, std::int64_t i, std::int64_t j = 1, std::int64_t k = 1) {
    const auto e = ft::WorkExtents(array);
    // A second or third extent of 0 counts as 1, so an array with fewer dimensions can be read
    // with the default indexes.
    const std::int64_t e1 = std::max<std::int64_t>(e[1], 1), e2 = std::max<std::int64_t>(e[2], 1);
    if (i < 1 || i > e[0] || j < 1 || j > e1 || k < 1 || k > e2) return 0.0f;
    const std::vector<float>& v = ft::RealWork(array);
    // The first index runs fastest. In a 5 by 4 array element (2, 3) lies at 1 + 5 * 2 = 11. The
    // size test that follows covers an array allocated smaller than its extents say.
    const std::int64_t at = (i - 1) + e[0] * ((j - 1) + e1 * (k - 1));
    return at < static_cast<std::int64_t>(v.size()) ? v[static_cast<std::size_t>(at)] : 0.0f;
}
// The integer counterpart of Work for two dimensions, with the same storage order and the same 0
// outside the extents.
std::int32_t WorkInteger(ft::WorkArray array, std::int64_t i, std::int64_t j) {
    const auto e = ft::WorkExtents(array);
    const std::int64_t e1 = std::max<std::int64_t>(e[1], 1);
    if (i < 1 || i > e[0] || j < 1 || j > e1) return 0;
    const std::vector<std::int32_t>& v = ft::IntegerWork(array);
    const std::int64_t at = (i - 1) + e[0] * (j - 1);
    return at < static_cast<std::int64_t>(v.size()) ? v[static_cast<std::size_t>(at)] : 0;
}

// The sea environment of the run as the sections read it.
DumpEnvironment EnvironmentOfRun() {
    const ft::RunEnvironment& env = ft::TheRunEnvironment();
    const ft::ApplicationState& app = ft::TheApplicationState();
    DumpEnvironment d;
    for (float a : env.runAngles) d.directionAngles.push_back(a * kDegrees);
    d.directionProbabilities = env.runProbabilities;
    // Brings the probabilities to one per angle. Missing ones become 0, which makes the sections
    // treat those directions as not occurring.
    d.directionProbabilities.resize(d.directionAngles.size(), 0.0f);
    const std::size_t seas = static_cast<std::size_t>(std::max(0, env.dimensions[ft::kEnvSeaStates]));
    for (std::size_t s = 0; s < seas; ++s) {
        // The names cross over here: seaDirections of the dump takes seaStateDirections of the
        // run, used as the index into the run's directions, while seaWaveDirections takes the
        // run's seaDirections, which is only printed. Swapping them would assign the sea states to
        // the wrong directions.
        d.seaDirections.push_back(AtI(env.seaStateDirections, s));
        d.seaWaveDirections.push_back(AtI(env.seaDirections, s));
        d.seaHeights.push_back(At(env.seaHeights, s));
        // Number of the height and period combination, counted from 1. Only the period is looked
        // up through it, and a sea state without a combination gets the period 0.
        const std::int32_t c = AtI(env.seaCombinations, s);
        d.seaPeriods.push_back(c >= 1 ? At(env.periods, static_cast<std::size_t>(c - 1)) : 0.0f);
        d.seaProbabilities.push_back(At(env.seaProbabilities, s));
    }
    d.frequencies = env.frequencies;
    d.sameStatistics = env.sameStatistics;
    // When this is false the encounter table stays empty and WriteCheckPointDump leaves its
    // section out.
    d.encounterDiffers = app.codeFourDiffers || !env.sameDirectionFrequencies;
    if (d.encounterDiffers) {
        const std::size_t f = d.frequencies.size();
        // codeFourValues has a column for each wave direction of the model, with frequency running
        // fastest. The columns are picked in the order of the run's directions, so column k here
        // belongs to directionAngles[k].
        for (std::int32_t wave : env.runDirections)
            for (std::size_t i = 0; i < f; ++i)
                d.encounter.push_back(At(app.codeFourValues, i + f * static_cast<std::size_t>(std::max(wave - 1, 0))));
    }
    return d;
}

// The results of one position from the work arrays of the check loop.
DumpPosition PositionOfRun(std::int32_t p, std::int32_t number, const DumpEnvironment& d) {
    const ft::RunEnvironment& env = ft::TheRunEnvironment();
    DumpPosition pos;
    // p is the place of the position in the work arrays, number is what the file shows. For
    // elements the two can differ, since only some of the points may be checked.
    pos.number = number;
    const std::size_t F = d.frequencies.size(), D = d.directionAngles.size(), S = d.seaDirections.size();
    pos.transfer.assign(F * D, 0.0f);
    for (std::size_t k = 0; k < D; ++k) {
        // The work array is indexed by the model's wave direction, the dump by the run's own
        // direction. A missing direction number gives 0, for which Work returns zeros.
        const std::int32_t wave = AtI(env.runDirections, k);
        for (std::size_t f = 0; f < F; ++f)
            pos.transfer[f + F * k] = Work(ft::WorkArray::SP1Results, static_cast<std::int64_t>(f + 1), wave, p);
    }
    for (std::size_t s = 1; s <= S; ++s) {
        const auto i = static_cast<std::int64_t>(s);
        pos.m0.push_back(Work(ft::WorkArray::MomentM0, i, p));
        pos.m1.push_back(Work(ft::WorkArray::MomentM1, i, p));
        pos.m2.push_back(Work(ft::WorkArray::MomentM2, i, p));
        pos.m4.push_back(Work(ft::WorkArray::MomentM4, i, p));
        pos.seaDamage.push_back(Work(ft::WorkArray::PartDamages, i, p));
        pos.seaCycles.push_back(Work(ft::WorkArray::PartCycles, i, p));
    }
    for (std::size_t k = 1; k <= D; ++k) {
        pos.directionDamage.push_back(Work(ft::WorkArray::DirectionDamage, static_cast<std::int64_t>(k), p));
        pos.directionCycles.push_back(Work(ft::WorkArray::DirectionCycles, static_cast<std::int64_t>(k), p));
    }
    pos.damage = Work(ft::WorkArray::PointDamage, p);
    pos.cycles = Work(ft::WorkArray::PointCycles, p);
    // The overall worst sea state is read from the row after the D direction rows. Nothing
    // recorded becomes 1, so that the value is always a usable sea-state number.
    pos.worstSeaState = std::max(1, WorkInteger(ft::WorkArray::MaxSeaState, static_cast<std::int64_t>(D) + 1, p));
    // The two parameters of the least-squares fit lie in rows 1 and 2 of the column of this
    // position.
    pos.leastSquaresScale = Work(ft::WorkArray::WeibullParams, 1, p);
    pos.leastSquaresShape = Work(ft::WorkArray::WeibullParams, 2, p);
    return pos;
}

// The element identifier of the hotspot's read-out point, as an element number.
std::int32_t HotspotElement(std::int32_t record, std::int32_t readOut, std::int32_t& status) {
    DumpState& state = State();
    // The field identifiers are looked up at the first call and kept until CheckPointDumpReset. A
    // field that is not found is stored as 0, which makes the read below be skipped.
    if (!state.fieldsResolved) {
        static constexpr std::string_view kFields[] = {"HOT.NME", "HOT.ELH", "HOT.ELI", "HOT.ELJ"};
        for (std::size_t i = 0; i < 4; ++i) {
            std::int32_t table = 0, kindOf = 0, st = 0;
            database::DSIDNM(kFields[i], table, state.hotspotFields[i], kindOf, st);
            if (st != 0) state.hotspotFields[i] = 0;
            if (st == 0) state.hotspotTable = table;
        }
        state.fieldsResolved = true;
    }
    // Read-out point 2 uses HOT.ELI and 3 uses HOT.ELJ. Any other value, 1 included, uses HOT.ELH.
    const std::int32_t field = state.hotspotFields[readOut == 2 ? 2 : readOut == 3 ? 3 : 1];
    std::string text(15, ' ');
    std::int32_t length = 0;
    if (field != 0 && record > 0 && state.hotspotTable != 0)
        database::DSCHR1(database::JGET, state.hotspotTable, record, field, text, length);
    // The number is read from text, which is still blank when the field could not be read. A
    // failed conversion is reported through status, while on success status is left alone so that
    // an earlier error is not wiped out.
    int st = 0;
    const std::int32_t number = support::TXREAI(support::TrimBlank(text), st);
    if (st != 0) status = st;
    return number;
}

// The design fatigue life of the run (the setting when the record holds none).
float LifeOf(std::int32_t runRecord) {
    float life = runRecord > 0 ? prints::GetReal(prints::Field("RUN.DFL"), runRecord) : 0.0f;
    // Written as a negated comparison so that a NaN life is replaced as well as a zero or negative
    // one.
    if (!(life > 0.0f)) database::DAGERC("FATIGUE LIFE", life);
    return life;
}

}  // namespace

// Also forgets the file names and the hotspot field identifiers, so the next dump looks them up
// and opens its files anew.
void CheckPointDumpReset() { State() = DumpState{}; }
const std::string& DumpFileFullName() { return State().dumpName; }
const std::string& ExceedanceFileFullName() { return State().exceedanceName; }

// Called for one check point while its results are in the work arrays. It checks the options,
// opens the files if this is a new run, gathers the point and writes its sections, and leaves the
// files open for the next point. status is only set on failure, so the caller must clear it
// beforehand.
void KBDMPR(std::string_view kind, std::int32_t elementType, std::int32_t& status) {
    ft::RunState& run = ft::TheRunState();
    const ft::ApplicationState& app = ft::TheApplicationState();
    DumpState& state = State();
    std::int32_t saved = 0, st = 0;
    database::GETDIR(saved);
    database::SETDIR(2, st);
    // Puts the caller's database directory back on every return path, the early ones included. It
    // uses a status of its own, so that restoring cannot change the result of the dump.
    struct Restore {
        std::int32_t directory;
        ~Restore() {
            std::int32_t s = 0;
            if (directory > 0) database::SETDIR(directory, s);
        }
    } restore{saved};

    // 1. Entry.
    float life = 0.0f;
    database::DAGERC("FATIGUE LIFE", life);
    const DumpOptions& options = run.Dump;
    // Padded to 8 characters like the name kept in state. Otherwise the comparison below would
    // find a difference at every point and reopen the files.
    const std::string runName = support::PadBlank(support::TrimBlank(run.RunName), 8);
    const bool distribution = options.On(ft::kDumpExceedance) || options.On(ft::kDumpStressRanges);
    if (!distribution && !options.On(ft::kDumpAny)) {
        support::MSGPUT(" ");
        support::MSGUSE(0);
        support::MSGPUT("Dump Print of Fatigue Results for run");
        support::MSGADD(1, std::string(support::TrimBlank(runName)) + ":");
        support::MSGPUT("No print options turned on. Use command");
        support::MSGADD(1, "DEFINE FATIGUE-RESULTS-DUMP");
        support::MSGUSE(1);
        return;
    }
    // The option words are numbered from 1. A count that was not given falls back to the general
    // setting, and the range test then covers both sources.
    std::int32_t levelCount = options.words[ft::kDumpLevels - 1];
    if (levelCount <= 0) database::DAGEIC("EXCEEDENCE LEVELS", levelCount);
    if (levelCount < 1 || levelCount > 200) {
        support::MSGPUT(
            "Dump print of fatigue results: the number of exceedence levels $$$$$$$$$$ is outside 1 to 200");
        support::MSGIIN(levelCount);
        support::MSGUSE(2);
        status = 1;
        return;
    }

    // 2. The files, at the first point of a run.
    const std::string checkKind(support::TrimBlank(kind));
    // Both record and name must match, so a new run that lands on the same record address under
    // another name still gets its own files.
    if (state.runRecord != run.RunRecordAddress || state.runName != runName) {
        const std::string stamp = DumpTimeStamp();
        if (options.On(ft::kDumpAny)) {
            const int os = OpenDumpFileTold(app.dumpUnit, support::TrimBlank(SettingText("DMP FIL PRFX", 80)),
                                            SettingText("DMP FIL NAME", 80), SettingText("DMP FIL EXT", 80),
                                            run.DumpNewFile, state.dumpName);
            // The header is written only if the file opened. Either way hs holds the status that
            // decides whether to go on.
            int hs = os == 0 ? WriteDumpHeader(app.dumpUnit, false, runName, stamp, checkKind, options) : os;
            if (hs != 0) {
                status = hs;
                return;
            }
        }
        if (distribution) {
            const int os = OpenDumpFileTold(app.exceedanceUnit, support::TrimBlank(SettingText("PEX FIL PRFX", 80)),
                                            SettingText("PEX FIL NAME", 80), SettingText("PEX FIL EXT", 80),
                                            run.DumpNewFile, state.exceedanceName);
            int hs = os == 0 ? WriteDumpHeader(app.exceedanceUnit, true, runName, stamp, checkKind, options) : os;
            if (hs != 0) {
                status = hs;
                return;
            }
        }
        // Recorded only after the files asked for are open and have their headers. After a failure
        // the next point finds no match and tries again.
        state.runRecord = run.RunRecordAddress;
        state.runName = runName;
    }

    // 3. The point.
    const DumpEnvironment env = EnvironmentOfRun();
    DumpPoint point;
    point.hotspot = checkKind == "HOTSPOTS";
    point.name = support::PadBlank(
        std::string_view(run.HotspotName).substr(0, std::min<std::size_t>(run.HotspotName.size(), 15)), 15);
    // Only the sign matters to WriteCheckPointDump, which writes the least-squares section when
    // this is above 0.
    point.leastSquaresLevels = run.WeibullOption == 1 ? 10 : 0;
    if (point.hotspot) {
        std::int32_t es = 0;
        point.element = HotspotElement(run.ObjectRecord, run.HotspotSelector, es);
        // A hotspot whose element identifier is not a number sets the status, but the dump of the
        // point still goes on.
        if (es != 0) status = es;
        static const std::string kLabels[] = {"Hot ", "t/2 ", "3t/2"};
        // Selectors 1, 2 and 3 give the three labels, and anything else is treated as the hotspot
        // itself. All positions of the call share this one label.
        const std::string label = run.HotspotSelector >= 1 && run.HotspotSelector <= 3
                                      ? kLabels[run.HotspotSelector - 1]
                                      : std::string("Hot ");
        const std::int32_t count = std::clamp(run.CheckPointCount, 0, 3);
        for (std::int32_t o = 1; o <= count; ++o) {
            point.positions.push_back(PositionOfRun(o, o, env));
            point.positions.back().label = label;
        }
    } else {
        point.element = run.ObjectNumber;
        std::int32_t face = 0, elementPoints = 0, checkPoints = 0;
        std::array<std::int32_t, 8> list{};
        // Gives the point numbers to check for this element type and side in list, with
        // checkPoints saying how many are filled in.
        ft::KBCPLY(kind, elementType, face, SettingText("FATIGUE CHECK SIDE", 8), elementPoints, checkPoints, list);
        // list has 8 entries, so the count is limited before it is used as an index.
        checkPoints = std::clamp(checkPoints, 0, 8);
        for (std::int32_t o = 1; o <= checkPoints; ++o)
            point.positions.push_back(PositionOfRun(o, list[static_cast<std::size_t>(o - 1)], env));
    }

    // 4. The sections; the level tables stay in the work arrays.
    DumpLevels levels;
    const int ws =
        WriteCheckPointDump(options.On(ft::kDumpAny) ? app.dumpUnit : 0, distribution ? app.exceedanceUnit : 0, options,
                            point, env, life, levelCount, levels);
    if (ws != 0) status = ws;
    // Copies as much as fits and never resizes a work array. Entries beyond the copied length keep
    // their old values.
    auto keep = [](ft::WorkArray array, const std::vector<float>& values) {
        std::vector<float>& into = ft::RealWork(array);
        std::copy_n(values.begin(), std::min(values.size(), into.size()), into.begin());
    };
    keep(ft::WorkArray::ExcLevels, levels.amplitudes);
    keep(ft::WorkArray::ExcValues, levels.exceedances);
    keep(ft::WorkArray::ExcProbabilities, levels.probabilities);
}

namespace {

void DumpOfSavedRun(bool fromCommand, std::int32_t& status);

}  // namespace

// Called at the end of a run: the run state is still in memory, so nothing is read back from the
// model file and no dialog choices apply.
void KBPDMP(std::int32_t& status) { DumpOfSavedRun(false, status); }

namespace {

// The Element and Hotspot choices of the dump dialog from the check kind of the run.
void ShowRunKind(std::int32_t record) {
    // Another text than the two below leaves both dialog states as they were.
    const std::string kind(support::TrimBlank(prints::GetText(prints::Field("RUN.CHK"), record, 8)));
    if (kind == "ELEMENT") {
        ui::KxAiSetAppState("ElementRun");
        ui::KxAiClrAppState("HotspotRun");
    } else if (kind == "HOTSPOT") {
        ui::KxAiSetAppState("HotspotRun");
        ui::KxAiClrAppState("ElementRun");
    }
}

// The dialog's updates (the model has runs): the run list presets the choices of the chosen run (the first run when
// none is chosen), Select presets the element name " DEFAULT", the other updates keep the
// element name (" Current" at the first opening and for a blank one) and preset the choices of
// the current run.
void FillDumpDialog(std::string_view action, const prints::FieldRef& nam, int& status) {
    status = 0;
    int st = 0;
    if (action == "Pri+Dmp+Lst+Upd") {
        std::int32_t count = 0, rs = 0;
        KBNRUN("SEx", count, rs);
        if (count == 0) return;
        std::string text(8, ' ');
        ui::XSGALT("PriDmpRunNam", text, st);
        std::int32_t record = -1;
        if (support::TrimBlank(text).empty()) {
            // With no run chosen the first one in creation order is taken, and its name is put
            // into the list so that the dialog and the choices shown agree.
            const std::vector<std::int32_t> runs = prints::CreationOrder(nam.table);
            if (runs.empty()) {
                support::MSGPUT("No Fatigue Check Results exist.");
                support::MSGUSE(1);
                return;
            }
            record = runs.front();
            ui::XSPALT("PriDmpRunNam", support::TrimBlank(prints::GetText(nam, record, 8)), st);
        } else {
            // The run names are looked up right-justified in 8 characters, so RUN1 is searched for
            // with four blanks in front.
            record = prints::FindKey(nam, support::RightJustified(support::TrimBlank(text), 8));
        }
        if (record > 0) ShowRunKind(record);
        return;
    }
    if (action.find("Sel+Upd") != std::string::npos) {
        ui::XSPTXT("MemNam", " DEFAULT", st);
        if (st != 0) {
            support::MSGPUT("KBDUMR Error from DS");
            support::MSGUSE(2);
        }
        return;
    }
    // Stays set for the rest of the session. The first opening shows " Current" whatever the field
    // holds; later updates read the field and keep what it contains unless it is blank.
    static bool opened = false;
    std::string name = " Current";
    if (opened) {
        std::array<char, 8> field{};
        field.fill(' ');
        int gs = 0;
        environment::EFGTRJ("MemNam", field, gs);
        const std::string given(field.data(), field.size());
        if (!support::TrimBlank(given).empty()) name = given;
    }
    opened = true;
    ui::XSPTXT("MemNam", name, st);
    const std::int32_t current = ft::TheApplicationState().currentRunAddress;
    if (current > 0) ShowRunKind(current);
}

}  // namespace

void KBDUMR(std::span<char> actionText, int& status) {
    status = 0;
    const std::string action(support::TrimBlank(std::string_view(actionText.data(), actionText.size())));
    // Must come before any look at the runs. If the superelement cannot be set up, status is
    // nonzero and the callback ends here.
    SuperelementCommand command(action, status);
    if (status != 0) return;
    const prints::FieldRef nam = prints::Field("RUN.NAM");
    // An update of a model without runs has nothing to show.
    const bool update = action.find("+Upd") != std::string::npos;
    if (update && prints::RecordCount(nam) == 0) return;
    // Tested after the check for an empty model and before the general update, since an action can
    // contain both "+Sho" and "+Upd".
    if (action.find("+Sho") != std::string::npos) return KBPRIU(actionText, status);
    if (update) return FillDumpDialog(action, nam, status);
    if (action != "Pri+Dmp+Acc") {
        support::MSGPUT("Callback to KBDUMR is illegal. Action code:");
        support::MSGADD(1, action);
        support::MSGUSE(1);
        ft::TheRunState().DumpFlag = false;
        status = 1;
        return;
    }
    std::int32_t count = 0, st = 0;
    KBNRUN("SEx", count, st);
    if (count == 0) {
        support::MSGPUT("Dump print of fatigue check results:");
        support::MSGADD(1, "Run name list is empty");
        support::MSGUSE(1);
        status = 1;
        return;
    }
    std::string text(8, ' ');
    int xs = 0;
    ui::XSGALT("PriDmpRunNam", text, xs);
    const std::string name = support::RightJustified(support::TrimBlank(text), 8);
    const std::int32_t record = prints::FindKey(nam, name);
    // A failed read of the dialog field and a name without a record are answered with the same
    // message.
    if (xs != 0 || record <= 0) {
        support::MSGPUT(" ");
        support::MSGUSE(0);
        support::MSGPUT("The Run name");
        support::MSGADD(1, support::TrimBlank(name));
        support::MSGADD(1, "you have given does not exist. Please");
        support::MSGADD(1, "try again. If in doubt use command:");
        support::MSGADD(1, "PRINT RUN or PRINT RUN-OVERVIEW to");
        support::MSGADD(1, "see all existing runs.");
        support::MSGUSE(1);
        status = 1;
        return;
    }
    ft::ApplicationState& app = ft::TheApplicationState();
    // DumpOfSavedRun restores the run by the name stored here, so both values must be set before
    // the call.
    app.currentRunName = name;
    app.currentRunAddress = record;
    ft::TheRunState().DumpFlag = false;
    // Any failure inside, including the -1 for a run without elements or hotspots, is passed to
    // the dialog as 1.
    std::int32_t ds = 0;
    DumpOfSavedRun(true, ds);
    if (ds != 0) status = 1;
}

namespace {

// The hotspots a dump of a saved hotspot run writes: after the run every hotspot of the model in
// creation order, from the command the names chosen in the dialog.
std::vector<std::string> HotspotsToDump(bool fromCommand) {
    std::vector<std::string> names;
    const prints::FieldRef nme = prints::Field("HOT.NME");
    if (!fromCommand) {
        for (std::int32_t hot : prints::CreationOrder(nme.table)) names.push_back(prints::GetText(nme, hot, 15));
        return names;
    }
    // At least one place is kept so that the buffer for the dialog list is never empty.
    std::int32_t count = std::max(prints::RecordCount(nme), 1);
    std::string texts(static_cast<std::size_t>(15 * count), ' ');
    int n = 0, st = 0;
    ui::XSGTVC("PriDmpHotNam", texts, 15, count, n, st);
    // The names lie one after another in fields of 15 characters, so the third starts at position
    // 30. If the dialog read fails the list stays empty, and the caller reports that nothing was
    // selected.
    for (int i = 0; st == 0 && i < n && i < count; ++i)
        names.push_back(texts.substr(static_cast<std::size_t>(15 * i), 15));
    return names;
}

// The saved results of the chosen hotspots of a hotspot run: for every hotspot the run checked,
// its points in the order hotspot, t/2, 3t/2, each point read back by its key and written as the
// run writes it. A hotspot the run did not check gets its note in both files. 0 or the status of
// the failing write or allocation.
int DumpSavedHotspots(bool fromCommand, const std::vector<std::int32_t>& runHotspots, const DumpEnvironment& env,
                      std::int32_t dmp, std::int32_t pex, const DumpOptions& options, float life,
                      std::int32_t levelCount) {
    ft::RunState& run = ft::TheRunState();
    const std::string shortName(support::TrimBlank(run.RunName));
    const prints::FieldRef nme = prints::Field("HOT.NME");
    if (prints::RecordCount(nme) == 0) {
        support::MSGPUT(" ");
        support::MSGUSE(0);
        support::MSGPUT("Dump print of fatigue results for run");
        support::MSGADD(1, shortName);
        support::MSGADD(0, ": No hotspots in hotspot tables,");
        support::MSGADD(1, "results can not be printed");
        support::MSGUSE(1);
        return 0;
    }
    const std::vector<std::string> names = HotspotsToDump(fromCommand);
    if (fromCommand && names.empty()) {
        support::MSGPUT(" ");
        support::MSGUSE(0);
        support::MSGPUT("No hotspots have been selected.");
        support::MSGADD(1, "Input ignored.");
        support::MSGUSE(1);
        return 0;
    }
    static const std::string kLabels[] = {"Hot ", "t/2 ", "3t/2"};
    // In the same order as the points 1 to 3 below, so that elements[p - 1] and kLabels[p - 1]
    // describe the same point.
    const prints::FieldRef elements[] = {prints::Field("HOT.ELH"), prints::Field("HOT.ELI"), prints::Field("HOT.ELJ")};
    for (const std::string& raw : names) {
        // Trimmed and filled up again to 15 characters, the form in which the hotspot table is
        // searched.
        const std::string name = support::PadBlank(support::TrimBlank(raw), 15);
        const std::int32_t hot = prints::FindKey(nme, name);
        if (hot <= 0) break;
        if (std::find(runHotspots.begin(), runHotspots.end(), hot) == runHotspots.end()) {
            support::MSGPUT("Dump Print of Fatigue Results for run");
            support::MSGADD(1, shortName + ":");
            support::MSGADD(1, "Input hotspot");
            support::MSGADD(1, support::TrimBlank(name));
            support::MSGADD(1, "is not among hotspots analysed in");
            support::MSGADD(1, "requested run. No dump print for this");
            support::MSGADD(1, "hotspot.");
            support::MSGUSE(0);
            const std::string note = support::PadBlank(
                " Hotspot " + std::string(support::TrimBlank(name)) + " is not analysed in run " + shortName, 72);
            // The note goes into whichever files are open, so that a reader of either one sees why
            // the hotspot is absent.
            for (std::int32_t unit : {dmp, pex})
                if (unit > 0) {
                    const int ws = WritePlainLine(unit, note);
                    if (ws != 0) return ws;
                }
            continue;
        }
        for (std::int32_t p = 1; p <= 3; ++p) {
            // The routines below take no arguments saying which point is meant; they find it in
            // the run state. These fields must therefore be set before the arrays are allocated
            // and the results read.
            run.ObjectRecord = hot;
            run.ObjectNumber = p;
            run.CheckPointCount = 1;
            run.HotspotSelector = p;
            std::int32_t as = 0;
            // The arrays are allocated before the results are read into them, and the second
            // allocation is tried only if the first succeeded.
            ft::KBALL2(as);
            if (as == 0) ft::KBALL4(as);
            if (as != 0) return 1;
            std::int32_t gs = 0;
            ft::KBDSPG("GET", gs);
            // A point the run did not check has no records.
            if (gs != 0) continue;
            DumpPoint point;
            point.hotspot = true;
            point.name = name;
            int es = 0;
            point.element = support::TXREAI(support::TrimBlank(prints::GetText(elements[p - 1], hot, 15)), es);
            point.leastSquaresLevels = run.WeibullOption == 1 ? 10 : 0;
            // The results of one point are read at a time, so they are always at place 1 of the
            // work arrays.
            point.positions.push_back(PositionOfRun(1, 1, env));
            point.positions.back().label = kLabels[p - 1];
            DumpLevels levels;
            const int ws = WriteCheckPointDump(dmp, pex, options, point, env, life, levelCount, levels);
            if (ws != 0) return ws;
        }
    }
    return 0;
}

// Sets up the run, checks that there is something to write, opens the files, then reads and writes
// the saved points one by one and closes the files again. The order matters: options, run record
// and member list are read from the run state, so the restore from the command must come first.
void DumpOfSavedRun(bool fromCommand, std::int32_t& status) {
    status = 0;
    ft::RunState& run = ft::TheRunState();
    ft::ApplicationState& app = ft::TheApplicationState();
    std::int32_t saved = 0, st = 0;
    database::GETDIR(saved);
    database::SETDIR(2, st);
    struct Restore {
        std::int32_t directory;
        ~Restore() {
            std::int32_t s = 0;
            if (directory > 0) database::SETDIR(directory, s);
        }
    } restore{saved};

    // 2. From the command: the run's state and environment, with the dump options defined now.
    if (fromCommand) {
        // Copies, since KBRUNR fills the run state. They are put back afterwards, so that the dump
        // follows the options in force now and not whatever the restore left there.
        const DumpOptions options = run.Dump;
        const bool newFile = run.DumpNewFile;
        ft::RunRecordFields fields;
        fields.name = app.currentRunName;
        std::int32_t rst = 0, gst = 0;
        ft::KBRUNR("GET", fields, rst);
        app.currentRunName = fields.name;
        run.RunName = fields.name;
        run.Dump = options;
        run.DumpNewFile = newFile;
        run.DumpFlag = false;
        // The environment is read only for a run that was restored. A failure of either step, or a
        // missing record address, leads to the one message below.
        if (rst == 0) ft::KBGENV("GET", false, gst);
        if (rst != 0 || gst != 0 || run.RunRecordAddress <= 0) {
            support::MSGPUT("The run");
            support::MSGADD(1, support::TrimBlank(fields.name));
            support::MSGADD(1, "could not be restored from the model file; its results are not dumped.");
            support::MSGUSE(2);
            status = 1;
            return;
        }
        if (support::TrimBlank(fields.code) == "TIME HISTORY") return prints::TimeHistoryRefused();
    } else if (support::TrimBlank(SettingText("FATIGUE CHECK", 20)) == "TIME HISTORY") {
        // The end of a time-history run: its dumps are the time-history dump files.
        return prints::TimeHistoryRefused();
    }

    // 1. Something to write.
    const DumpOptions& options = run.Dump;
    const std::string runName = support::PadBlank(support::TrimBlank(run.RunName), 8);
    const std::string shortName(support::TrimBlank(runName));
    const bool distribution = options.On(ft::kDumpExceedance) || options.On(ft::kDumpStressRanges);
    if (!distribution && !options.On(ft::kDumpAny)) {
        support::MSGPUT(" ");
        support::MSGUSE(0);
        support::MSGPUT("Dump Print of Fatigue Results for run");
        support::MSGADD(1, shortName + ":");
        support::MSGPUT("No print options turned on. Use command");
        support::MSGADD(1, "DEFINE FATIGUE-RESULTS-DUMP");
        support::MSGUSE(1);
        return;
    }
    const std::int32_t runRecord = run.RunRecordAddress;
    const std::string kind(support::TrimBlank(prints::GetText(prints::Field("RUN.FCP"), runRecord, 15)));
    const bool hotspots = kind == "HOTSPOTS";
    std::vector<std::int32_t> members;
    if (hotspots) {
        members = prints::GetDynamicInts(prints::Field("RUN.HOT"), runRecord);
    } else if (const auto list = ft::DefaultElementDriverServices().members; list != nullptr) {
        list(runRecord, members);
    }
    // From the command an element name or set chosen in the dialog narrows the dump to those
    // elements; a blank name dumps every element of the run.
    std::vector<std::int32_t> chosenElements;
    bool elementChoice = false;
    if (fromCommand && !hotspots) {
        std::array<char, 8> chosen{};
        chosen.fill(' ');
        int cs = 0;
        environment::EFGTRJ("MemNam", chosen, cs);
        const std::string given(support::TrimBlank(std::string_view(chosen.data(), chosen.size())));
        // These words are what FillDumpDialog presets, without their leading blank, and mean no
        // restriction. A blank field or a failed read means the same.
        if (cs == 0 && !given.empty() && given != "DEFAULT" && given != "Current" && given != "CURRENT") {
            elementChoice = true;
            std::int32_t selected = 0;
            // A positive result is the record of a single element, 0 means that a set was selected
            // and has to be walked, and a negative one refuses the name.
            environment::EFMSEL(std::string_view(chosen.data(), chosen.size()), selected);
            if (selected > 0) {
                chosenElements.push_back(selected);
            } else if (selected == 0) {
                std::int32_t member = database::JNOADR;
                // The walk starts from JNOADR and ends at the first address that is not positive.
                // GSMEND then closes the selection.
                for (database::GSMNXT(member); member > 0; database::GSMNXT(member)) chosenElements.push_back(member);
                database::GSMEND();
            }
            if (selected < 0) {
                status = 1;
                return;
            }
        }
    }
    if (members.empty()) {
        support::MSGPUT(" ");
        support::MSGUSE(0);
        support::MSGPUT("Dump print of fatigue results for run");
        support::MSGADD(1, shortName);
        support::MSGADD(0, hotspots ? ": The run has no hotspots, results can not be"
                                    : ": The run has no elements, results can not be");
        support::MSGADD(1, "printed");
        support::MSGUSE(1);
        // A value of its own, apart from the positive failures, for a run that has nothing to
        // dump.
        status = -1;
        return;
    }
    std::int32_t levelCount = options.words[ft::kDumpLevels - 1];
    if (levelCount <= 0) database::DAGEIC("EXCEEDENCE LEVELS", levelCount);
    if (levelCount < 1 || levelCount > 200) {
        support::MSGPUT(
            "Dump print of fatigue results: the number of exceedence levels $$$$$$$$$$ is outside 1 to 200");
        support::MSGIIN(levelCount);
        support::MSGUSE(2);
        status = 1;
        return;
    }

    // 5, 6. The files, opened for this print and closed at its end.
    const std::string stamp = DumpTimeStamp();
    DumpState& state = State();
    std::int32_t dmp = 0, pex = 0;
    // Closes the files whose units are set, which happens only after the header was written. It
    // also clears the remembered run, so that KBDMPR opens the files again instead of writing to
    // closed units.
    auto close = [&] {
        int cs = 0;
        if (pex > 0) support::UTCLOS(pex, cs);
        if (dmp > 0) support::UTCLOS(dmp, cs);
        state.runRecord = -2;
    };
    if (options.On(ft::kDumpAny)) {
        const int os = OpenDumpFileTold(app.dumpUnit, support::TrimBlank(SettingText("DMP FIL PRFX", 80)),
                                        SettingText("DMP FIL NAME", 80), SettingText("DMP FIL EXT", 80),
                                        run.DumpNewFile, state.dumpName);
        const int hs = os == 0 ? WriteDumpHeader(app.dumpUnit, false, runName, stamp, kind, options) : os;
        if (hs != 0) {
            status = hs;
            return close();
        }
        dmp = app.dumpUnit;
    }
    if (distribution) {
        const int os = OpenDumpFileTold(app.exceedanceUnit, support::TrimBlank(SettingText("PEX FIL PRFX", 80)),
                                        SettingText("PEX FIL NAME", 80), SettingText("PEX FIL EXT", 80),
                                        run.DumpNewFile, state.exceedanceName);
        const int hs = os == 0 ? WriteDumpHeader(app.exceedanceUnit, true, runName, stamp, kind, options) : os;
        if (hs != 0) {
            status = hs;
            // If the exceedance file fails, the dump file opened just before is closed here.
            return close();
        }
        pex = app.exceedanceUnit;
    }

    // 9, 10. Every element of the run from its saved results.
    const DumpEnvironment env = EnvironmentOfRun();
    const prints::FieldRef memNam = prints::Field("MEM.NAM"), memTyp = prints::Field("MEM.TYP");
    const std::string side = SettingText("FATIGUE CHECK SIDE", 8);
    if (hotspots) {
        const int hs = DumpSavedHotspots(fromCommand, members, env, dmp, pex, options, LifeOf(runRecord), levelCount);
        if (hs != 0) status = hs;
    }
    // Empty for a hotspot run, whose points were written just above, so the element loop then does
    // nothing.
    std::vector<std::int32_t> dumped = hotspots ? std::vector<std::int32_t>{} : members;
    if (elementChoice) {
        dumped.clear();
        for (std::int32_t member : chosenElements) {
            // Only chosen elements that the run has checked are dumped. The others get a message
            // and a note in the open files, and the loop carries on with the next.
            if (std::find(members.begin(), members.end(), member) != members.end()) {
                dumped.push_back(member);
                continue;
            }
            const std::string name(support::TrimBlank(prints::GetText(memNam, member, 8)));
            support::MSGPUT("Dump Print of Fatigue Results for run");
            support::MSGADD(1, shortName + ":");
            support::MSGADD(1, "Input element");
            support::MSGADD(1, name);
            support::MSGADD(1, "is not among elements analysed in");
            support::MSGADD(1, "requested run. No dump print for this");
            support::MSGADD(1, "element.");
            support::MSGUSE(0);
            const std::string note = support::PadBlank(" Element " + name + " is not analysed in run " + shortName, 72);
            for (std::int32_t unit : {dmp, pex})
                if (unit > 0 && status == 0) status = WritePlainLine(unit, note);
        }
    }
    for (std::int32_t member : dumped) {
        if (status != 0) break;
        const std::string name(support::TrimBlank(prints::GetText(memNam, member, 8)));
        int ns = 0;
        const std::int32_t element = support::TXREAI(name, ns);
        std::int32_t face = 0, elementPoints = 0, checkPoints = 0;
        std::array<std::int32_t, 8> list{};
        // The check points follow from the element type and the present side setting, the same way
        // as in KBDMPR.
        ft::KBCPLY(kind, prints::GetInt(memTyp, member), face, side, elementPoints, checkPoints, list);
        checkPoints = std::clamp(checkPoints, 0, 8);
        // An element without check points on this side is passed over before any arrays are
        // allocated for it.
        if (checkPoints == 0) continue;
        // As for hotspots, the reading routines find their element through these fields, so they
        // are set first.
        run.ObjectRecord = member;
        run.ObjectNumber = element;
        run.CheckPointCount = checkPoints;
        std::int32_t as = 0;
        ft::KBALL2(as);
        if (as == 0) ft::KBALL4(as);
        if (as != 0) {
            status = 1;
            break;
        }
        std::int32_t gs = 0;
        ft::KBDSPG("GET", gs);
        // An element without saved results is left out without a message, and the dump goes on
        // with the next one.
        if (gs != 0) continue;
        DumpPoint point;
        point.name = support::PadBlank(name, 15);
        point.element = element;
        point.leastSquaresLevels = run.WeibullOption == 1 ? 10 : 0;
        for (std::int32_t o = 1; o <= checkPoints; ++o)
            point.positions.push_back(PositionOfRun(o, list[static_cast<std::size_t>(o - 1)], env));
        DumpLevels levels;
        const int ws = WriteCheckPointDump(dmp, pex, options, point, env, LifeOf(runRecord), levelCount, levels);
        if (ws != 0) {
            status = ws;
            break;
        }
    }
    // Reached after a break out of the loop as well, so a failing element does not leave the files
    // open.
    close();
    support::MSGPUT(" ");
    support::MSGPUT("Dump print of fatigue results for run");
    support::MSGADD(1, shortName);
    support::MSGADD(1, "completed");
    support::MSGUSE(0);
}

}  // namespace

}  // namespace kalbro::application
