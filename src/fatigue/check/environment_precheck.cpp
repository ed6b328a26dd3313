/*
 * Reads the wave directions and their wave statistics from the model database, refuses values a
 * fatigue run cannot use and counts what the run will hold. KBENVP walks the direction records
 * and, for each direction with a probability, lets DirectionStatistics fetch and check the sea
 * states; counts, probabilities and angles end up in the shared run environment. Messages are put
 * together piece by piece in EnvironmentMessage, which can be inactive so that the same checks run
 * quietly. KBGAMF stands apart from this walk and tabulates gamma function values for given
 * abscissas.
 */
#include "fatigue/check/environment_precheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "fatigue/geometry/elements/geometry_services.h"
#include "fatigue/results/run_state.h"
#include "numerics/numerical_library.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/system_error.h"
#include "ui/line_input/field_checks.h"

namespace kalbro::fatigue {

namespace {

namespace db = kalbro::database;

// The numbers start at zero, and GetText and the list readers skip the database call for a field
// that is not above zero.
struct FwdFields {
    std::int32_t table = 0, dir = 0, ang = 0, prb = 0, sta = 0, omg = 0, res = 0;
};

// Nothing is kept between calls, so ReadWaveDirection repeats the look-up for each record it
// reads.
FwdFields Fwd() {
    FwdFields f;
    db::LookUpFields({{"FWD.DIR", &f.dir},
                      {"FWD.ANG", &f.ang},
                      {"FWD.PRB", &f.prb},
                      {"FWD.STA", &f.sta},
                      {"FWD.OMG", &f.omg},
                      {"FWD.RES", &f.res}},
                     f.table);
    return f;
}

// The text starts as blanks of the full length, so a field that was not found still gives a string
// that can be compared with blank-padded names.
std::string GetText(std::int32_t table, std::int32_t record, std::int32_t field, std::size_t length) {
    std::string text(length, ' ');
    std::int32_t len = static_cast<std::int32_t>(length);
    if (field > 0) db::DSCHR1(db::JGET, table, record, field, text, len);
    return text;
}

// The list gets its full length before the read: with count 12 and no such field the result is 12
// zeros, so lists read with the same count can share an index. The count must not be negative,
// because it is cast to an unsigned size.
void ReadReals(std::int32_t table, std::int32_t record, std::int32_t field, std::int32_t count,
               std::vector<float>& values) {
    values.assign(static_cast<std::size_t>(count), 0.0f);
    std::int32_t n = count;
    if (field > 0 && count > 0) db::DEDYAR(db::JGET, table, record, field, 1, n, values);
}

// Entries are eight characters wide and lie end to end: entry 2, counted from 0, is characters 16
// to 23. Blanks are kept, and a missing field gives count blank names.
void ReadTexts(std::int32_t table, std::int32_t record, std::int32_t field, std::int32_t count,
               std::vector<std::string>& texts) {
    std::string chars(static_cast<std::size_t>(count) * 8, ' ');
    std::int32_t n = count;
    if (field > 0 && count > 0) db::DEDYAC(db::JGET, table, record, field, 1, n, {std::span<char>(chars), 8});
    texts.clear();
    for (std::int32_t k = 0; k < count; ++k) texts.push_back(chars.substr(static_cast<std::size_t>(k) * 8, 8));
}

// First entry of the list with the same name and a value within the tolerance (absolute, or
// relative to the new value), from 1; 0 when there is none.
std::int32_t FindPair(const std::vector<std::string>& names, const std::vector<float>& values, std::string_view name,
                      float value, float tolerance) {
    // Names are compared with their blanks, so both sides need the eight-character form of
    // ReadTexts. The tolerance is taken as an absolute width and a relative one must be multiplied
    // out by the caller. With 0.1, a value of 8.05 finds a stored 8.0 and 8.2 does not.
    for (std::size_t k = 0; k < names.size(); ++k)
        if (names[k] == name && std::fabs(values[k] - value) <= tolerance) return static_cast<std::int32_t>(k + 1);
    return 0;
}

}  // namespace

// The message counts as started even when it is inactive, so Add, Number and the others take the
// same path with and without output.
EnvironmentMessage& EnvironmentMessage::Line(std::string_view text) {
    if (active_) support::MSGPUT(text);
    started_ = true;
    return *this;
}

// The first piece opens a line of its own, since there is nothing yet to add to.
EnvironmentMessage& EnvironmentMessage::Add(std::string_view text) {
    if (!started_) return Line(text);
    if (active_) support::MSGADD(1, text);
    return *this;
}

// Differs from Add only in the 0 handed to MSGADD, for text such as a full stop that belongs
// directly to the number before it.
EnvironmentMessage& EnvironmentMessage::Tight(std::string_view text) {
    if (!started_) return Line(text);
    if (active_) support::MSGADD(0, text);
    return *this;
}

// A number cannot open a message by itself, so an empty line is put first when nothing has been
// started.
EnvironmentMessage& EnvironmentMessage::Number(std::int32_t value) {
    if (!started_) Line("");
    if (active_) support::MSGAIN(1, value);
    return *this;
}

// Angles are stored in radians and shown in degrees: 1.5708 appears as about 90.
EnvironmentMessage& EnvironmentMessage::Angle(float radians) { return Real(radians * kDegreesPerRadian); }

EnvironmentMessage& EnvironmentMessage::Real(float value) { return Real(value, "Pretty"); }

EnvironmentMessage& EnvironmentMessage::Real(float value, std::string_view format) {
    if (!started_) Line("");
    if (active_) support::MSGARE(1, value, format, 4);
    return *this;
}

// Clearing the started flag lets one object carry several messages in turn, as the one in KBENVP
// may; otherwise the next Add would be joined to a message already issued. An inactive or empty
// message issues nothing.
void EnvironmentMessage::Issue(int level) {
    if (active_ && started_) support::MSGUSE(level);
    started_ = false;
}

// Only code 1 from the range check passes. With report off the answer is the same but no message
// is written.
bool StoredValueInRange(std::string_view what, float value, const ui::BoundsRange& range, bool report,
                        std::string_view closing) {
    // NaN and infinity get code 0 here and never reach RangeCheck, which has no sensible place for
    // them in a range.
    const int code = std::isfinite(value) ? ui::RangeCheck(value, range) : 0;
    if (code == 1) return true;
    if (!report) return false;
    char number[32];
    std::snprintf(number, sizeof number, "%g", static_cast<double>(value));
    const std::string line = code == 0 ? std::string(what) + ": " + number + " is not a finite number."
                                       : ui::RangeRefusal(what, number, range, code);
    // The value and the rule on lines of their own: the message lines are short.
    const std::size_t rule = line.find(" It must be");
    // When the rule is not in the text, find returns npos, the first part is then the whole line
    // and no second line is put. The +1 drops the blank in front of the rule.
    support::MSGPUT(line.substr(0, rule));
    if (rule != std::string::npos) support::MSGPUT(line.substr(rule + 1));
    support::MSGPUT(closing);
    support::MSGUSE(2);
    return false;
}

// Entries 1 to 3 are tested and entry 0 is left alone, hence the need for four values. The tests
// stop at the first refusal, so one message at most appears, and a list that is too short gives
// false with no message.
bool JonswapShapeInRange(std::string_view name, std::span<const float> par, std::string_view closing) {
    const std::string of = " of wave spectrum shape " + std::string(support::TrimBlank(name));
    return par.size() >= 4 && StoredValueInRange("Gamma" + of, par[1], kJonswapGammaRange, true, closing) &&
           StoredValueInRange("Sigma A" + of, par[2], kJonswapWidthRange, true, closing) &&
           StoredValueInRange("Sigma B" + of, par[3], kJonswapWidthRange, true, closing);
}

// Works as the JONSWAP check does, on entries 1 and 2, so three values are enough.
bool GeneralGammaShapeInRange(std::string_view name, std::span<const float> par, std::string_view closing) {
    const std::string of = " of wave spectrum shape " + std::string(support::TrimBlank(name));
    return par.size() >= 3 && StoredValueInRange("L" + of, par[1], kGeneralGammaLRange, true, closing) &&
           StoredValueInRange("N" + of, par[2], kGeneralGammaNRange, true, closing);
}

// The upper limit is 100 metres expressed in the model's length unit: 100 for metres, 328 for feet
// (100 / 0.3048 = 328.08, rounded).
ui::BoundsRange WaveHeightRange() {
    const float unit = ApplicationUnitsState().third;  // the model's length unit in metres
    ui::BoundsRange range = kWaveHeightRange;
    // Written as a negated comparison so that a NaN unit is caught together with zero and negative
    // ones; the division below needs a positive unit.
    if (!(unit > 1e-9f)) return range;  // a model of no known unit: not negative only
    range.highCode = 4;
    // In whole units of the model: the single-precision unit (0.001) gives 100000, not 99999.995.
    range.high = std::round(100.0 / static_cast<double>(unit));
    return range;
}

namespace {

// The label of the period column of a wave statistics type.
std::string_view PeriodLabel(std::string_view type) {
    // The label serves the message text only; the same period range applies whatever the type.
    // SCAT falls through to Tz.
    const std::string t = support::PadBlank(type, 4);
    if (t == "ISSC") return "T1";
    if (t == "HSTP" || t == "ALL-") return "Tp";
    return "Tz";
}

}  // namespace

// The period list sets the number of sea states, and heights or probabilities that run out earlier
// are no longer tested. An empty period list passes. Each state is tested in the order height,
// period, probability, and the first refusal ends the walk.
bool SeaStatesInRange(std::string_view name, std::span<const float> heights, std::span<const float> periods,
                      std::span<const float> probabilities, std::string_view type, bool report,
                      std::string_view closing) {
    const std::string_view period = PeriodLabel(type);
    for (std::size_t p = 0; p < periods.size(); ++p) {
        const std::string where =
            " of sea state " + std::to_string(p + 1) + " of wave statistics " + std::string(support::TrimBlank(name));
        if (p < heights.size() && !StoredValueInRange("Hs" + where, heights[p], WaveHeightRange(), report, closing))
            return false;
        if (!StoredValueInRange(std::string(period) + where, periods[p], kWavePeriodRange, report, closing))
            return false;
        if (p < probabilities.size() &&
            !StoredValueInRange("Probability" + where, probabilities[p], kProbabilityRange, report, closing))
            return false;
    }
    return true;
}

// A blank name is not taken as none; it goes on to the look-up by name.
bool NoneName(std::string_view name) {
    const std::string n = support::PadBlank(name, 8);
    return n == "NONE    " || n == "$NONE   ";
}

// Three tests in order: the record exists, its type is accepted, its values are in range. The
// output record and the stored count are set before the tests, so they may be filled even when the
// result is false.
bool ReadRunStatistics(const WaveDirectionRecord& w, std::int32_t capacity, std::int32_t& stored,
                       EnvironmentMessage& fail, WaveStatisticsRecord& statistics) {
    statistics = ReadWaveStatistics(w.statistics, capacity, stored);
    if (!statistics.found) {
        fail.Line("Wave statistics with name")
            .Add(w.statistics)
            .Add("does not exist, but is referred from")
            .Add("direction")
            .Angle(w.angle)
            .Tight(". Cannot perform a fatigue analysis.")
            .Issue(2);
        return false;
    }
    if (!ScatterType(statistics.type)) {
        fail.Line("Wave statistics with name")
            .Add(w.statistics)
            .Add("is referred from direction")
            .Angle(w.angle)
            .Add("and is type")
            .Add(statistics.type)
            .Add("but must be SCATTER for fatigue.")
            .Line("Cannot perform a fatigue analysis.")
            .Issue(2);
        return false;
    }
    // The range check writes its messages itself and not through the message object, so the
    // object's switch has to be passed on.
    return SeaStatesInRange(w.statistics, statistics.heights, statistics.periods, statistics.probabilities,
                            statistics.type, fail.Active());
}

// The message is built active, so it appears even when the caller walks the directions quietly.
// The wording changes only its closing full stop.
bool SameFrequencyCount(const WaveDirectionRecord& w, std::int32_t count, std::int32_t first,
                        DirectionWalkWording wording) {
    if (count == first) return true;
    EnvironmentMessage(true)
        .Line("Number of wave frequencies must be the")
        .Add("same for all wave directions,")
        .Add("but is varying,")
        .Number(count)
        .Add("for direction")
        .Angle(w.angle)
        .Add("degrees and")
        .Number(first)
        .Add(wording.seaEnvironment ? "for previous." : "for previous")
        .Issue(2);
    return false;
}

// Called once per run direction, with previous and sameStatistics carried from call to call. The
// caller sets sameStatistics to true before the first call, as it is only ever cleared here.
bool DirectionStatistics(const WaveDirectionRecord& w, std::int32_t capacity, std::int32_t number,
                         DirectionWalkWording wording, EnvironmentMessage& fail, std::string& previous,
                         bool& sameStatistics, std::int32_t& stored, WaveStatisticsRecord& statistics) {
    if (NoneName(w.statistics)) {
        fail.Line("Wave statistics have not been assigned to").Add("wave direction").Angle(w.angle);
        if (wording.seaEnvironment)
            fail.Tight(". Cannot perform a fatigue analysis.");
        else
            fail.Add("Cannot perform a fatigue analysis");
        fail.Issue(2);
        return false;
    }
    if (!ReadRunStatistics(w, capacity, stored, fail, statistics)) return false;
    // Comparing neighbours is enough because the flag never returns to true: names A, A, B, B
    // leave it true, true, false, false. The first direction has no predecessor and is not
    // compared.
    if (number > 1 && w.statistics != previous) sameStatistics = false;
    previous = w.statistics;
    return true;
}

// A type added here also needs a look at PeriodLabel, which gives Tz to names it does not list.
bool ScatterType(std::string_view type) {
    const std::string t = support::PadBlank(type, 4);
    return t == "SCAT" || t == "ISSC" || t == "ALL-" || t == "HSTP";
}

// The record numbers are collected before a record is read, so the walk through the table is
// finished when the reading starts. A missing table gives an empty list, which KBENVP reports as
// no directions.
std::vector<std::int32_t> WaveDirectionRecords() {
    std::vector<std::int32_t> records;
    const FwdFields f = Fwd();
    if (f.table <= 0) return records;
    std::int32_t record = db::JNOADR;
    // JNOADR has two roles: as input it starts the walk, as output it ends it.
    for (db::DSADAD(f.table, db::JALLNX, record); record != db::JNOADR; db::DSADAD(f.table, db::JALLNX, record))
        records.push_back(record);
    return records;
}

// The record must come from WaveDirectionRecords, which has already found the table; it is not
// tested again here. Both lists are sized to their limits for the read and then cut to the number
// returned.
WaveDirectionRecord ReadWaveDirection(std::int32_t record) {
    const FwdFields f = Fwd();
    WaveDirectionRecord w;
    w.record = record;
    db::DSINT1(db::JGET, f.table, record, f.dir, w.key);
    db::DSREA2(db::JGET, f.table, record, f.ang, w.angle, f.prb, w.probability);
    w.statistics = GetText(f.table, record, f.sta, 8);
    w.resultCases.assign(kMaxEnvFrequencies, 0);
    std::int32_t n = 0;
    db::DSIAR1(db::JGET, f.table, record, f.res, w.resultCases, kMaxEnvFrequencies, n);
    // The count is kept before the clamp below. After it, a direction above the limit would look
    // like one exactly at the limit, and KBENVP could not refuse it.
    w.storedResultCases = n;
    w.resultCases.resize(static_cast<std::size_t>(std::clamp(n, 0, kMaxEnvFrequencies)));
    w.omega.assign(kMaxDirectionFrequencies, 0.0f);
    n = 0;
    db::DSRAR1(db::JGET, f.table, record, f.omg, w.omega, kMaxDirectionFrequencies, n);
    w.omega.resize(static_cast<std::size_t>(std::clamp(n, 0, kMaxDirectionFrequencies)));
    return w;
}

// An unknown name or a missing table returns a record with found still false, and stored 0. The
// capacity must not be negative, as it bounds the list sizes.
WaveStatisticsRecord ReadWaveStatistics(std::string_view name, std::int32_t capacity, std::int32_t& stored) {
    WaveStatisticsRecord w;
    stored = 0;
    std::int32_t table = 0, nam = 0, typ = 0, hsi = 0, tzi = 0, prb = 0, spc = 0, spr = 0;
    db::LookUpFields({{"WST.NAM", &nam},
                      {"WST.TYP", &typ},
                      {"WST.HSI", &hsi},
                      {"WST.TZI", &tzi},
                      {"WST.PRB", &prb},
                      {"WST.SPC", &spc},
                      {"WST.SPR", &spr}},
                     table);
    if (table <= 0 || nam <= 0) return w;
    std::int32_t at = 0, record = db::JNOADR;
    db::DSKEYC(table, nam, support::PadBlank(name, 8), at, record);
    if (record == db::JNOADR) return w;
    w.found = true;
    w.type = GetText(table, record, typ, 72).substr(0, 16);
    std::int32_t count = 0;
    // The length of the period list stands for all five lists, so without a period field they all
    // come back empty.
    if (tzi > 0) db::DEDYNE(table, record, tzi, count);
    stored = std::max(0, count);
    // The count in stored is not cut: 250 stored states with a capacity of 200 give lists of 200
    // and stored 250, so a caller can see that some were left out.
    const std::int32_t n = std::min(stored, capacity);
    ReadReals(table, record, hsi, n, w.heights);
    ReadReals(table, record, tzi, n, w.periods);
    ReadReals(table, record, prb, n, w.probabilities);
    ReadTexts(table, record, spc, n, w.spectra);
    ReadTexts(table, record, spr, n, w.spreadings);
    return w;
}

// Status is 0 or -1. With report off the range and statistics messages, the zero-probability
// notice and the closing tests are dropped, while messages built with true still appear. After a
// failure the counts hold only what the walk had reached.
void KBENVP(bool report, std::int32_t& status) {
    status = 0;
    RunEnvironment& env = TheRunEnvironment();
    auto& dim = env.dimensions;
    // The environment is shared and two of these counts are incremented during the walk, so
    // without the reset a second call would add to the first.
    for (int k : {kEnvDirections, kEnvRunDirections, kEnvFrequencies, kEnvGridPoints, kEnvSeaStates, kEnvSpreadingPairs,
                  kEnvCombinations})
        dim[static_cast<std::size_t>(k)] = 0;
    env.sameStatistics = true;
    std::int32_t saved = 0, st = 0;
    // The current directory is remembered and put back at the end, because the walk reads from
    // directory 1.
    db::GETDIR(saved);
    db::SETDIR(1, st);
    std::vector<std::string> spectrumNames, spreadingNames;
    std::vector<float> spectrumPeriods, spreadingAngles;
    EnvironmentMessage fail(report);
    // The walk sits in a lambda so that each early return leaves only the walk and still comes to
    // the line that restores the directory.
    [&] {
        const std::vector<std::int32_t> records = WaveDirectionRecords();
        if (records.empty()) {
            EnvironmentMessage(true)
                .Line("No frequency wave directions found")
                .Line("Cannot perform a fatigue analysis")
                .Issue(2);
            status = -1;
            return;
        }
        const std::int32_t ndir = static_cast<std::int32_t>(records.size());
        dim[kEnvDirections] = ndir;
        // One entry more than there are directions, all zero; only the directions with a
        // probability are filled in, packed from the front. Of 8 directions with 2 at zero
        // probability, entries 0 to 5 of 9 are used.
        env.runProbabilities.assign(static_cast<std::size_t>(ndir + 1), 0.0f);
        env.runAngles.assign(static_cast<std::size_t>(ndir + 1), 0.0f);
        std::string previous;
        for (std::int32_t i = 0; i < ndir; ++i) {
            const WaveDirectionRecord w = ReadWaveDirection(records[static_cast<std::size_t>(i)]);
            // A direction stored before its probability was checked may hold one outside [0, 1].
            char angle[32];
            std::snprintf(angle, sizeof angle, "%g", static_cast<double>(w.angle * kDegreesPerRadian));
            if (!StoredValueInRange(std::string("Probability of wave direction ") + angle, w.probability,
                                    kProbabilityRange, report)) {
                status = -1;
                return;
            }
            // This is a notice and not a failure. The frequency tests below still apply to such a
            // direction.
            if (w.probability == 0.0f && report)
                EnvironmentMessage(true)
                    .Line("Zero probability.")
                    .Add("Fatigue check not performed for wave")
                    .Add("direction")
                    .Real(w.angle * kDegreesPerRadian, "(F7.2)")
                    .Issue(1);
            // The number of frequencies is the length of the result-case list (the angular
            // frequencies hold the frequencies and then their code-4 values).
            const std::int32_t nfr = w.storedResultCases;
            if (nfr > kMaxEnvFrequencies) {
                EnvironmentMessage(true)
                    .Line("Number of wave frequencies")
                    .Number(nfr)
                    .Add("for direction")
                    .Angle(w.angle)
                    .Add("degrees is above the limit")
                    .Number(kMaxEnvFrequencies)
                    .Tight(".")
                    .Line("Cannot perform a fatigue analysis")
                    .Issue(2);
                status = -1;
                return;
            }
            // The first record sets the count the others must match, even if its own probability
            // is zero.
            if (i == 0) {
                dim[kEnvFrequencies] = nfr;
                dim[kEnvGridPoints] = kGridPoints;
            } else if (!SameFrequencyCount(w, nfr, dim[kEnvFrequencies], {})) {
                status = -1;
                return;
            }
            // Skipped directions stay in kEnvDirections but not in kEnvRunDirections, and their
            // statistics are not read, so they may have none assigned.
            if (w.probability == 0.0f) continue;
            const std::int32_t number = ++dim[kEnvRunDirections];
            env.runProbabilities[static_cast<std::size_t>(number - 1)] = w.probability;
            env.runAngles[static_cast<std::size_t>(number - 1)] = w.angle;
            std::int32_t points = 0;
            WaveStatisticsRecord s;
            // The number counts run directions from 1, so the first one with a probability gets 1
            // even when skipped records come before it.
            if (!DirectionStatistics(w, kMaxPrecheckPoints, number, {}, fail, previous, env.sameStatistics, points,
                                     s)) {
                status = -1;
                return;
            }
            for (std::size_t p = 0; p < s.periods.size(); ++p) {
                ++dim[kEnvSeaStates];
                const float period = s.periods[p];
                // The tolerance grows with the period: a relative 0.01 would mean 0.1 at period 10
                // and 0.05 at period 5.
                if (FindPair(spectrumNames, spectrumPeriods, s.spectra[p], period, kPeriodTolerance * period) == 0) {
                    // Tested before the new entry is added, so the list may hold exactly the limit
                    // and the next distinct spectrum is refused.
                    if (static_cast<std::int32_t>(spectrumNames.size()) >= kMaxDistinctSpectra) {
                        EnvironmentMessage(true)
                            .Line("More than")
                            .Number(kMaxDistinctSpectra)
                            .Add("distinct wave spectra in the wave statistics.")
                            .Add("Cannot perform a fatigue analysis.")
                            .Issue(2);
                        status = -1;
                        return;
                    }
                    spectrumNames.push_back(s.spectra[p]);
                    spectrumPeriods.push_back(period);
                }
                // Spreadings are paired with the direction angle: five sea states of one direction
                // with the same spreading make one pair, and the same name at another angle makes
                // a second.
                if (FindPair(spreadingNames, spreadingAngles, s.spreadings[p], w.angle, kAngleTolerance) == 0) {
                    spreadingNames.push_back(s.spreadings[p]);
                    spreadingAngles.push_back(w.angle);
                }
            }
        }
        // Both are set only after a complete walk and stay zero when it ends early.
        dim[kEnvCombinations] = static_cast<std::int32_t>(spectrumNames.size());
        dim[kEnvSpreadingPairs] = static_cast<std::int32_t>(spreadingNames.size());
        // With report off, a run with no directions or no sea states still ends with status 0, so
        // the caller has to look at the counts.
        if (!report) return;
        if (dim[kEnvRunDirections] == 0) {
            EnvironmentMessage(true).Line("No wave directions with assigned probability.").Issue(2);
            status = -1;
        } else if (dim[kEnvSeaStates] == 0) {
            EnvironmentMessage(true).Line("No wave statistics assigned.").Issue(2);
            status = -1;
        }
    }();
    if (saved > 0) db::SETDIR(saved, st);
}

// Fills the tables for moment orders k = 0 to n1 and interpolation orders p up to npol. The
// argument is d - k*c + p: a1 = 5 and a2 = 4 give c = 0.25, b = 1.25 and d = 1, so k = 2 and p = 1
// use 1.5. a2 must not be zero.
void KBGAMF(std::int32_t n1, std::int32_t n2, std::int32_t mxpol, std::int32_t npol, double a1, double a2,
            std::span<const double> x, double scale, GammaTables& tables) {
    // The tables have fixed sizes, so the orders are tested before any index is formed. A node row
    // holds 8 values: n1 = 4 with mxpol = 3 needs 8 and fits, mxpol = 4 needs 9 and does not.
    if (npol > mxpol || mxpol > kMaxInterpolationOrder || n1 > kMaxMomentOrder ||
        n1 + mxpol + 1 > static_cast<std::int32_t>(std::tuple_size_v<std::array<double, 8>>)) {
        support::MSGPUT(" TO HIGH ORDER OF INTERPOLATION $$");
        support::MSGIIN(npol);
        support::MSGPUT(" WHILE   ARRAY   LIMITATION  IS $$");
        support::MSGIIN(mxpol);
        support::MSGPUT(" REMEDY : CHANGE MXPOL IN KBGAMF");
        support::MSGPUT("Program execution terminated.");
        support::MSGSYS("KBGAMF");
    }
    const std::int32_t n = std::clamp<std::int32_t>(n2, 0, static_cast<std::int32_t>(x.size()));
    const double c = 1.0 / a2, b = a1 * c, d = b - c;
    // With positive scale and a2 the result falls as w grows: scale 1 and a2 = 4 turn w = 2 into
    // 0.0625. w = 0 would give infinity.
    auto z = [&](double w) { return scale * std::pow(w, -a2); };
    tables.complete = {};
    tables.tail = {};
    tables.lower = {};
    // p starts at 1 because d - k*c may be zero or negative, where the gamma function has poles:
    // in the example above, k = 4 gives exactly 0.
    for (std::int32_t k = 0; k <= n1; ++k)
        for (std::int32_t p = 1; p <= npol; ++p)
            tables.complete[static_cast<std::size_t>(k)][static_cast<std::size_t>(p)] = numerics::DGAMMA(d - k * c + p);
    // With no abscissas there is no last point, so tail and lower stay zero and nodes ends up
    // empty.
    if (n > 0) {
        const double zn = z(x[static_cast<std::size_t>(n - 1)]);
        for (std::int32_t k = 0; k <= n1; ++k)
            for (std::int32_t p = 0; p <= npol; ++p) {
                // The upper incomplete function exists for zero and negative arguments as long as
                // zn is positive, so p = 0 is included here; the lower one diverges there and
                // starts at p = 1.
                tables.tail[static_cast<std::size_t>(k)][static_cast<std::size_t>(p)] =
                    numerics::DGAMIC(d - k * c + p, zn);
                if (p >= 1)
                    tables.lower[static_cast<std::size_t>(k)][static_cast<std::size_t>(p)] =
                        numerics::LowerIncompleteGamma(d - k * c + p, zn);
            }
    }
    // Row i holds the values for j = 1 .. n1 + 1 + npol at positions 0 ...
    tables.nodes.assign(static_cast<std::size_t>(n), {});
    // Since b - j*c equals d - (j-1)*c, position k of a row belongs to moment order k at p = 0:
    // with b = 1.25 and c = 0.25, j = 3 gives 0.5 at position 2.
    for (std::int32_t i = 0; i < n; ++i) {
        const double zi = z(x[static_cast<std::size_t>(i)]);
        for (std::int32_t j = 1; j <= n1 + 1 + npol; ++j)
            tables.nodes[static_cast<std::size_t>(i)][static_cast<std::size_t>(j - 1)] =
                numerics::DGAMIC(b - j * c, zi);
    }
}

}  // namespace kalbro::fatigue
