/*
 * Stores the usage factors of a check run and prints the closing summary. KBUSEW is called once
 * per checked position: it adds a USE record and raises the running maxima, both in RunMaxima and
 * in the settings MAX FACTOR and MAX SEA USAGE FACTOR. KBRSUM runs after the last of them, because
 * its sort keys are relative to the final maxima. It collects the run's records from the end of
 * the table, writes and sorts the keys, lists failures or one pass row, and stores the failure
 * count on the run record. Both work in the model directory and put the caller's directory back on
 * return.
 */
#include "fatigue/check/usage_records.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "fatigue/results/run_state.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::fatigue {

namespace {

namespace db = kalbro::database;

// The largest usage factor of a run maps to key 1000000000, so ordinary keys stay below the one
// for negative usage.
constexpr float kKeyScale = 1.0e9f;
// Highest key given out. It fits a signed 32-bit integer, whose limit is 2147483647, and puts
// negative usage ahead of all ordinary factors.
constexpr std::int32_t kNegativeKey = 2000000000;
constexpr std::int32_t kModelDirectory = 2;
constexpr std::size_t kRemarkLength = 60;

// The summary box.
constexpr std::string_view kMemberHeading[] = {
    " ",
    "--------------------------------------------",
    "|  H I G H E S T  U S A G E  F A C T O R S  |",
    "|-------------------------------------------|",
    "|  **FAIL** = Usage Factor > $$.$$$         |",
    "|...........................................|",
    "|  Member          Usage       Conclusion   |",
    "|                  Factor                   |",
    "|-------------------------------------------|",
};
constexpr std::string_view kHotspotHeading[] = {
    " ",
    "-------------------------------------------------------",
    "|       H I G H E S T  U S A G E  F A C T O R S       |",
    "|-----------------------------------------------------|",
    "|  **FAIL** = Usage Factor > $$.$$$                   |",
    "|.....................................................|",
    "|  Hotspot       Point         Usage     Conclusion   |",
    "|  Name                        Factor                 |",
    "|-----------------------------------------------------|",
};
// Row forms of the box. KBRSUM supplies values in the order of the $ fields: name, point for
// hotspots, factor, conclusion. The Euler rows have no factor or conclusion field, so a change of
// form needs a matching change in those calls.
constexpr std::string_view kMemberRow = "|  $$$$$$$$   | $$$$$.$$$$$ |  $$$$$$$$$$   |";
constexpr std::string_view kMemberRowWide = "|  $$$$$$$$   | $$$$$$$$$.$ |  $$$$$$$$$$   |";
constexpr std::string_view kMemberRowExponent = "|  $$$$$$$$   | $$$$$$$E$$$ |  $$$$$$$$$$   |";
constexpr std::string_view kMemberEuler = "|  $$$$$$$$   | ** Euler stress exceeded ** |";
constexpr std::string_view kMemberPass = "|  $$$$$$$$   | $.$$$$$$$$$ |  $$$$$$$$$$   |";
constexpr std::string_view kHotspotRow = "|  $$$$$$$$   |  $$$$$$$$  |$$$$.$$$$$ |  $$$$$$$$$$  |";
constexpr std::string_view kHotspotRowWide = "|  $$$$$$$$   |  $$$$$$$$  |$$$$$$$$.$ |  $$$$$$$$$$  |";
constexpr std::string_view kHotspotRowExponent = "|  $$$$$$$$   |  $$$$$$$$  |$$$$$$E$$$ |  $$$$$$$$$$  |";
constexpr std::string_view kHotspotEuler = "   |  $$$$$$$$   |  $$$$$$$$  |** Euler stress exceeded *|";
constexpr std::string_view kHotspotPass = "|  $$$$$$$$   |  $$$$$$$$ | $.$$$$$$$$$ | $$$$$$$$$$  |";
constexpr std::string_view kMemberClosing = "---------------------------------------------";
constexpr std::string_view kHotspotClosing = "-------------------------------------------------------";
// Indexed by point kind minus 1. The texts are compared whole, so the trailing blank of the first
// one counts.
constexpr std::string_view kPointKinds[] = {"Hotspot ", "Intp1t/2", "Intp3t/2"};

// Field numbers of the USE table, 0 until looked up. The sort keys intKey and ssi are written by
// KBRSUM alone, since they depend on the maxima of the finished run.
struct UseFields {
    std::int32_t table = 0, jnt = 0, mem = 0, res = 0, rea = 0, intKey = 0, cyc = 0, pos = 0, wbu = 0, fcp = 0, srf = 0,
                 run = 0, hot = 0, htp = 0, snc = 0, scf = 0, thc = 0, ssu = 0, ssc = 0, ssi = 0, ssm = 0, ssp = 0;
};

std::int32_t LookUpNames(UseFields& f);

// The field numbers of the USE table of the current directory (status -1 when one is missing).
// A check writes one record per position: the numbers are kept while the table stays the same.
std::int32_t LookUp(UseFields& f) {
    // The cache is tied to both the database unit and the table number, as another model could
    // give its USE table the same number.
    static UseFields cached;
    static std::int32_t cachedUnit = 0;
    const std::int32_t unit = db::ModelDatabaseUnit();
    const std::int32_t table = db::LookUpTable("USE");
    if (table > 0 && unit == cachedUnit && table == cached.table) {
        f = cached;
        return 0;
    }
    const std::int32_t st = LookUpNames(f);
    // Only a complete lookup is kept; after a failed one the next call searches again.
    if (st == 0 && f.table > 0) {
        cached = f;
        cachedUnit = unit;
    }
    return st;
}

std::int32_t LookUpNames(UseFields& f) {
    return db::LookUpFields(
        {{"USE.JNT", &f.jnt}, {"USE.MEM", &f.mem}, {"USE.RES", &f.res}, {"USE.REA", &f.rea}, {"USE.INT", &f.intKey},
         {"USE.CYC", &f.cyc}, {"USE.POS", &f.pos}, {"USE.WBU", &f.wbu}, {"USE.FCP", &f.fcp}, {"USE.SRF", &f.srf},
         {"USE.RUN", &f.run}, {"USE.HOT", &f.hot}, {"USE.HTP", &f.htp}, {"USE.SNC", &f.snc}, {"USE.SCF", &f.scf},
         {"USE.THC", &f.thc}, {"USE.SSU", &f.ssu}, {"USE.SSC", &f.ssc}, {"USE.SSI", &f.ssi}, {"USE.SSM", &f.ssm},
         {"USE.SSP", &f.ssp}},
        f.table);
}

// Makes the model directory current for the life of the object.
class ModelDirectory {
public:
    // The directory is switched only when another one is current. Callers must test Status before
    // they use a table.
    ModelDirectory() {
        db::GETDIR(saved_);
        if (saved_ != kModelDirectory) db::SETDIR(kModelDirectory, status_);
    }
    // Runs on every return path, early error returns included. The status of the switch back is
    // dropped, as a destructor has no way to hand it on.
    ~ModelDirectory() {
        std::int32_t st = 0;
        if (saved_ > 0 && saved_ != kModelDirectory) db::SETDIR(saved_, st);
    }
    // A copy would switch the directory back a second time, at the end of its own life.
    ModelDirectory(const ModelDirectory&) = delete;
    ModelDirectory& operator=(const ModelDirectory&) = delete;
    std::int32_t Status() const { return status_; }

private:
    std::int32_t saved_ = 0, status_ = 0;
};

// DSCHR1 serves reading and writing alike and takes the text and length as variables, hence the
// local copies.
void PutText(const UseFields& f, std::int32_t record, std::int32_t field, std::string_view text, std::size_t length) {
    std::string t = support::PadBlank(text, length);
    std::int32_t len = static_cast<std::int32_t>(length);
    db::DSCHR1(db::JPUT, f.table, record, field, t, len);
}

std::string GetText(std::int32_t table, std::int32_t record, std::int32_t field, std::size_t length) {
    std::string t(length, ' ');
    std::int32_t len = static_cast<std::int32_t>(length);
    db::DSCHR1(db::JGET, table, record, field, t, len);
    return t;
}

// The number of values stored follows the span handed in, so the caller's array size decides it.
void PutReals(const UseFields& f, std::int32_t record, std::int32_t field, std::span<const float> values) {
    std::vector<float> v(values.begin(), values.end());
    std::int32_t n = static_cast<std::int32_t>(v.size());
    db::DSRAR1(db::JPUT, f.table, record, field, v, n, n);
}

// The argument is the last word of the sentence: "reached" gives "The usage-factor records of the
// run cannot be reached." The callers set the status themselves.
void Fail(std::string_view what) {
    support::MSGPUT("The usage-factor records of the run cannot be");
    support::MSGADD(1, what);
    support::MSGADD(0, ".");
    support::MSGUSE(2);
}

// The check-point kind stored for the element family: solids keep no mid-plane results.
std::string StoredCheckPoints(std::string_view checkPoints, std::int32_t family) {
    std::string text = support::PadBlank(checkPoints, 15);
    // Family 5 alone is translated: MEMBRANE becomes STRS-PNT and CENT-MEMB becomes CENT-MIDP,
    // while for other families both are stored as given.
    if (family != 5) return text;
    const std::string_view kind = support::TrimBlank(text);
    if (kind == "MID-PLAN" || kind == "MEMBRANE") return support::PadBlank("STRS-PNT", 15);
    if (kind == "CENT-MEMB") return support::PadBlank("CENT-MIDP", 15);
    return text;
}

// The result keeps its trailing blanks, so callers trim it before comparing or printing.
std::string Setting(std::string_view key, std::size_t length) {
    std::string text(length, ' ');
    db::DAGETC(key, text);
    return text;
}

// One record of the run as the summary reads it.
struct RunRecordEntry {
    // The usage keeps its sign here: a negative value is reported as Euler stress exceeded, and
    // taking the magnitude early would lose that.
    std::int32_t record = db::JNOADR;
    float usage = 0.0f;
};

}  // namespace

// A negative level selects the default of 1.0. Zero is a level of its own and is returned
// unchanged.
float RunFailureCriterion() {
    const float level = TheRunState().RunFailLevel;
    return level < 0.0f ? 1.0f : level;
}

std::int32_t UsageSortKey(float usage, float largest) {
    // In single precision, as the keys have always been computed.
    const float top = largest == 0.0f ? 100.0f : largest;
    // Any negative usage becomes minus twice the top, so the division gives -2 and the magnitude
    // is 2000000000 whatever the original size.
    const float u = usage < 0.0f ? -2.0f * top : usage;
    const float key = std::fabs(std::trunc(u / top * kKeyScale));
    // The limit is tested before the conversion, because converting a float beyond the 32-bit
    // range to an integer is undefined.
    return key >= static_cast<float>(kNegativeKey) ? kNegativeKey : static_cast<std::int32_t>(key);
}

// Adds one USE record for a checked position. When the table cannot be reached or a record cannot
// be made, status is 1 and neither the maxima nor the settings have changed.
void KBUSEW(const UsagePoint& point, RunMaxima& maxima, std::int32_t& status) {
    status = 0;
    ModelDirectory directory;
    UseFields f;
    if (directory.Status() != 0 || LookUp(f) != 0 || f.table <= 0) {
        Fail("reached");
        status = 1;
        return;
    }
    std::int32_t record = db::JNOADR, st = 0;
    db::DSRECN(f.table, record, st);
    if (st != 0 || record == db::JNOADR) {
        Fail("written");
        status = 1;
        return;
    }
    const float absolute = std::fabs(point.usage);
    // With equality included, a tie moves to the newer record: two positions at 0.8 leave the
    // second as largest. KBRSUM uses this record for its pass row.
    if (absolute >= maxima.largestUsage) {
        maxima.largestUsage = absolute;
        maxima.largestRecord = record;
    }
    // The setting holds a magnitude and is only ever raised here, so a usage of -1.5 counts as
    // 1.5. KBRSUM takes its print form and its pass test from it.
    float setting = 0.0f;
    db::DAGERC("MAX FACTOR", setting);
    if (absolute > setting) db::DACHRC("MAX FACTOR", absolute);
    // A running count; when the run has records, KBRSUM replaces it with the number of failures it
    // lists.
    if (point.usage >= RunFailureCriterion()) ++maxima.failures;
    const float sea = std::fabs(point.seaStateUsage);
    if (sea > maxima.largestSeaStateUsage) maxima.largestSeaStateUsage = sea;
    db::DAGERC("MAX SEA USAGE FACTOR", setting);
    if (sea > setting) db::DACHRC("MAX SEA USAGE FACTOR", sea);

    // The joint name is written for joint checks only; the element name is stored for every kind.
    if (point.kind == "JOINT") PutText(f, record, f.jnt, point.joint, 8);
    PutText(f, record, f.mem, point.element, 8);
    PutText(f, record, f.res, point.resultCase, 8);
    // The database calls take variables, so each value passes through a local that is reused for
    // the next field.
    float value = point.usage;
    db::DSREA1(db::JPUT, f.table, record, f.rea, value);
    value = point.cycles;
    db::DSREA1(db::JPUT, f.table, record, f.cyc, value);
    std::int32_t word = point.position;
    db::DSINT1(db::JPUT, f.table, record, f.pos, word);
    PutReals(f, record, f.wbu, point.weibull);
    PutText(f, record, f.fcp, StoredCheckPoints(point.checkPoints, point.family), 15);
    word = point.surface;
    db::DSINT1(db::JPUT, f.table, record, f.srf, word);
    word = point.runRecord;
    db::DSINT1(db::JPUT, f.table, record, f.run, word);
    word = point.hotspotRecord;
    db::DSINT1(db::JPUT, f.table, record, f.hot, word);
    // Packs two numbers in one field: kind 2 with ordinal 17 is stored as 20017, and KBRSUM gets
    // the kind back by dividing by 10000. The ordinal must stay below 10000, or it would change
    // the kind.
    word = point.pointKind * 10000 + point.hotspotOrdinal;
    db::DSINT1(db::JPUT, f.table, record, f.htp, word);
    PutText(f, record, f.snc, point.snCurve, 16);
    PutReals(f, record, f.scf, point.scf);
    PutReals(f, record, f.thc, point.thickness);
    value = point.seaStateUsage;
    db::DSREA1(db::JPUT, f.table, record, f.ssu, value);
    value = point.seaStateValue;
    db::DSREA1(db::JPUT, f.table, record, f.ssc, value);
    word = point.seaStateFirst;
    db::DSINT1(db::JPUT, f.table, record, f.ssm, word);
    word = point.seaStateSecond;
    db::DSINT1(db::JPUT, f.table, record, f.ssp, word);
}

// Writes the summary of a run. The kind HOTSPOTS selects the hotspot layout and anything else the
// member layout. Status is 1 only when the USE table cannot be reached; a run without records
// still gets the heading and the closing lines.
void KBRSUM(std::string_view kind, std::int32_t runRecord, RunMaxima& maxima, std::int32_t& status) {
    status = 0;
    ModelDirectory directory;
    UseFields f;
    if (directory.Status() != 0 || LookUp(f) != 0 || f.table <= 0) {
        Fail("reached");
        status = 1;
        return;
    }
    const bool hotspots = kind == "HOTSPOTS";
    const std::string runName = Setting("RUN NAME", 8);
    const bool fatigue = support::TrimBlank(Setting("CHECK TYPE", 16)) == "FATIGUE";
    float maxFactor = 0.0f, maxSea = 0.0f;
    db::DAGERC("MAX FACTOR", maxFactor);
    db::DAGERC("MAX SEA USAGE FACTOR", maxSea);
    const float criterion = RunFailureCriterion();
    // The settings may hold more than the caller's maxima, so the larger of each pair becomes the
    // divisor of the sort keys.
    if (maxFactor > maxima.largestUsage) maxima.largestUsage = maxFactor;
    if (maxSea > maxima.largestSeaStateUsage) maxima.largestSeaStateUsage = maxSea;
    // The caller sees this replacement as well: after a run with zero usage throughout, the maxima
    // come back as 100.
    if (maxima.largestUsage == 0.0f) maxima.largestUsage = 100.0f;
    if (maxima.largestSeaStateUsage == 0.0f) maxima.largestSeaStateUsage = 100.0f;

    // The run's own records: the newest of the table, walked back while they name the run.
    std::vector<RunRecordEntry> records;
    // Starting from no record, the backward step gives the newest one first. The walk ends at the
    // first record of another run, so it relies on the records of a run standing together at the
    // end of the table.
    for (std::int32_t record = db::JNOADR;;) {
        db::DSADAD(f.table, db::JALLPV, record);
        if (record == db::JNOADR) break;
        std::int32_t run = db::JNOADR;
        db::DSINT1(db::JGET, f.table, record, f.run, run);
        if (run != runRecord) break;
        RunRecordEntry e;
        e.record = record;
        db::DSREA1(db::JGET, f.table, record, f.rea, e.usage);
        records.push_back(e);
    }
    const std::int32_t n = static_cast<std::int32_t>(records.size());

    for (std::string_view line : hotspots ? std::span(kHotspotHeading) : std::span(kMemberHeading))
        support::MSGPUT(line);
    // Fills the $$.$$$ field of the heading just queued, so it must come before the buffer is
    // issued.
    support::MSGIRE(criterion);
    support::MSGUSE(0);

    std::int32_t hotTable = 0, hotName = 0;
    if (hotspots) hotName = db::LookUpFieldId("HOT.NME", hotTable);
    // Members carry their name in the USE record; a hotspot is named through its HOT record. The
    // name is empty when that table, field or record cannot be found.
    auto objectName = [&](std::int32_t record) {
        if (!hotspots) return std::string(support::TrimBlank(GetText(f.table, record, f.mem, 8)));
        std::int32_t hot = db::JNOADR;
        db::DSINT1(db::JGET, f.table, record, f.hot, hot);
        if (hotTable <= 0 || hotName <= 0 || !db::DSRECQ(hot, hotTable)) return std::string();
        return std::string(support::TrimBlank(GetText(hotTable, hot, hotName, 15)));
    };
    // Undoes the packing of KBUSEW: 30005 gives kind 3, "Intp3t/2". A kind outside 1 to 3 gives
    // eight blanks, which keeps the column width.
    auto pointKind = [&](std::int32_t record) {
        std::int32_t htp = 0;
        db::DSINT1(db::JGET, f.table, record, f.htp, htp);
        const std::int32_t k = htp / 10000;
        return k >= 1 && k <= 3 ? std::string(kPointKinds[static_cast<std::size_t>(k - 1)]) : std::string(8, ' ');
    };

    // The pass row: the record of the largest usage factor when it is one of the run's.
    std::int32_t passRecord = db::JNOADR;
    float passUsage = maxFactor;
    // A largest factor equal to the criterion also starts the scan below. With both at 1.0 no row
    // fails, and the scan supplies the record for the pass row.
    const bool reachesCriterion = !(criterion > maxFactor);
    if (!reachesCriterion && n > 0) {
        // The recorded largest need not belong to this run, so it is looked for among the
        // collected records before it is used.
        const bool own = std::any_of(records.begin(), records.end(),
                                     [&](const RunRecordEntry& e) { return e.record == maxima.largestRecord; });
        if (own) {
            passRecord = maxima.largestRecord;
        } else {
            // Compares magnitudes. Among equals the first is taken, which is the newest, since the
            // records were collected backwards.
            const auto top = std::max_element(records.begin(), records.end(), [](const auto& a, const auto& b) {
                return std::fabs(a.usage) < std::fabs(b.usage);
            });
            passRecord = top->record;
        }
    }

    // Without records there are no keys to write and no failure count to store; only the notice is
    // printed and the usage index is sorted.
    if (n == 0) {
        support::MSGPUT(" ");
        if (fatigue) {
            support::MSGPUT(hotspots ? "Each hotspot checked has zero damage and fatigue lifes are  "
                                     : "Each element checked has zero damage and fatigue lifes are  ");
            support::MSGPUT("infinite. Are you sure your Wave/SN/Scf data are correct?");
        }
        support::MSGUSE(0);
        db::DSSORT(f.table, f.intKey, db::JNONE, db::JSTON);
    } else {
        // The keys are written with both key indexes unsorted, and sorted once after.
        db::DSSORT(f.table, f.intKey, db::JNONE, db::JSTOFF);
        db::DSSORT(f.table, f.ssi, db::JNONE, db::JSTOFF);
        for (const RunRecordEntry& e : records) {
            float sea = 0.0f;
            db::DSREA1(db::JGET, f.table, e.record, f.ssu, sea);
            // The signed usage goes in, so negative values receive the top key.
            std::int32_t key = UsageSortKey(e.usage, maxima.largestUsage);
            db::DSINT1(db::JPUT, f.table, e.record, f.intKey, key);
            // The sea-state usage goes in as a magnitude, so its sign never earns the top key.
            key = UsageSortKey(std::fabs(sea), maxima.largestSeaStateUsage);
            db::DSINT1(db::JPUT, f.table, e.record, f.ssi, key);
        }
        // The scan below reads records by their position in this index, so the sort must come
        // first.
        db::DSSORT(f.table, f.intKey, db::JNONE, db::JSTON);
        db::DSSORT(f.table, f.ssi, db::JNONE, db::JSTON);

        std::int32_t failures = 0;
        if (reachesCriterion) {
            std::int32_t all = 0;
            db::DSNREC(f.table, all);
            bool first = true;
            // The index ascends, so going down from the last position lists negative usage first
            // and then the factors from largest to smallest. It covers the whole table, which is
            // why records of other runs have to be skipped.
            for (std::int32_t position = all; position >= 1; --position) {
                std::int32_t record = db::JNOADR, run = db::JNOADR;
                db::DSADIX(f.table, f.intKey, db::JNONE, position, record);
                if (record == db::JNOADR) continue;
                db::DSINT1(db::JGET, f.table, record, f.run, run);
                if (run != runRecord) continue;
                float w = 0.0f;
                db::DSREA1(db::JGET, f.table, record, f.rea, w);
                const std::string point = hotspots ? pointKind(record) : std::string();
                // Chooses the record for a possible pass row. Members take the first one met,
                // which has the highest key; hotspots take the first at the hotspot itself,
                // leaving out the t/2 and 3t/2 points.
                if (hotspots ? (passRecord == db::JNOADR && point == kPointKinds[0]) : first) {
                    passRecord = record;
                    passUsage = w;
                }
                first = false;
                // Negative usage fails whatever the criterion is, and its row shows a fixed text
                // in place of a factor.
                if (w < 0.0f) {
                    ++failures;
                    support::MSGPUT(hotspots ? kHotspotEuler : kMemberEuler);
                    support::MSGITX(objectName(record));
                    if (hotspots) support::MSGITX(point);
                    support::MSGUSE(0);
                } else if (w > criterion) {
                    ++failures;
                    // The widest fixed form while the largest factor fits it, E format beyond.
                    const bool wide = hotspots ? maxFactor > 9999.99f : maxFactor > 99999.99f;
                    const bool exponent = hotspots ? maxFactor > 99999999.9f : maxFactor > 999999999.9f;
                    support::MSGPUT(hotspots   ? (exponent ? kHotspotRowExponent
                                                  : wide   ? kHotspotRowWide
                                                           : kHotspotRow)
                                    : exponent ? kMemberRowExponent
                                    : wide     ? kMemberRowWide
                                               : kMemberRow);
                    support::MSGITX(objectName(record));
                    if (hotspots) support::MSGITX(point);
                    support::MSGIRE(w);
                    support::MSGITX("**Fail**");
                    support::MSGUSE(0);
                }
            }
        }
        // Printed only when nothing failed, so the box holds either failure rows or a single pass
        // row.
        if (failures == 0 && passRecord != db::JNOADR) {
            support::MSGPUT(hotspots ? kHotspotPass : kMemberPass);
            support::MSGITX(objectName(passRecord));
            if (hotspots) support::MSGITX(pointKind(passRecord));
            support::MSGIRE(passUsage);
            support::MSGITX("  Pass  ");
            support::MSGUSE(0);
        }
        support::MSGPUT(hotspots ? kHotspotClosing : kMemberClosing);
        // A run that computed no damage at all passes every object: that is said before the pass.
        if (failures == 0 && std::ranges::all_of(records, [](const RunRecordEntry& e) { return e.usage == 0.0f; })) {
            // Issues the closing line of the box at level 0 first, so that it does not become part
            // of the level 2 message that follows.
            support::MSGUSE(0);
            support::MSGPUT("No damage was computed for any check point of run");
            support::MSGADD(1, support::TrimBlank(runName));
            support::MSGUSE(2);
        }
        if (failures > 0) {
            support::MSGPUT("Number of fatigue failures =");
            support::MSGAIN(1, failures);
        } else {
            support::MSGPUT(" ");
            support::MSGPUT(hotspots ? "All hotspots in the check have passed"
                                     : "All elements in the check have passed");
            support::MSGADD(1, "without fatigue failure");
        }
        support::MSGUSE(0);
        // From here the count equals the rows listed as failed, and the same number goes to
        // RUN.NFL when the run record exists.
        maxima.failures = failures;
        std::int32_t runTable = 0;
        const std::int32_t nfl = db::LookUpFieldId("RUN.NFL", runTable);
        if (runTable > 0 && nfl > 0 && db::DSRECQ(runRecord, runTable))
            db::DSINT1(db::JPUT, runTable, runRecord, nfl, failures);
    }

    // The run's remarks.
    std::int32_t runTable = 0;
    const std::int32_t msg = db::LookUpFieldId("RUN.MSG", runTable);
    if (runTable > 0 && msg > 0 && db::DSRECQ(runRecord, runTable)) {
        std::int32_t count = 0;
        db::DEDYNE(runTable, runRecord, msg, count);
        if (count > 0) {
            // All remarks are read into one block of 60 characters each, so the third starts at
            // offset 120.
            std::string texts(static_cast<std::size_t>(count) * kRemarkLength, ' ');
            std::int32_t got = count;
            db::DEDYAC(db::JGET, runTable, runRecord, msg, 1, got,
                       {std::span<char>(texts), static_cast<std::int32_t>(kRemarkLength)});
            // The count read back may differ from the one asked for; the smaller of the two keeps
            // the loop inside the block.
            for (std::int32_t k = 0; k < std::min(got, count); ++k) {
                // A blank line sets the remarks apart and is queued only when there is at least
                // one.
                if (k == 0) support::MSGPUT(" ");
                support::MSGPUT(support::TrimBlankRight(
                    std::string_view(texts).substr(static_cast<std::size_t>(k) * kRemarkLength, kRemarkLength)));
                support::MSGUSE(0);
            }
        }
    }
    // The hint on printing closes every summary, with or without records; the command itself is
    // added for fatigue checks only.
    support::MSGPUT(" ");
    support::MSGPUT("To print the results from the run");
    support::MSGADD(1, support::TrimBlank(runName));
    support::MSGADD(0, ", use command:");
    if (fatigue) {
        support::MSGPUT("PRINT FATIGUE-CHECK-RESULTS <run name> and");
        support::MSGADD(1, "select sorting method.");
    }
    support::MSGUSE(0);
}

}  // namespace kalbro::fatigue
