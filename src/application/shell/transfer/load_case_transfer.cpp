/*
 * Turns the RDRESREF records of the results file into RES records of the model database. KBCRES
 * resets the outputs and calls Transfer, which reads the records in sequence and, for each,
 * decodes it, finds its name and text, applies WDRESREF replacements and stores it. Combinations
 * get their basic cases last, by looking up RES records already stored. Time values met on the way
 * are gathered into one series, which after the loop sets the fatigue settings and the application
 * state. An error stops the transfer, with the records made so far still listed in the addresses.
 */
#include "application/shell/transfer/load_case_transfer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <string>
#include <string_view>

#include "application/shell/settings/fatigue_parameters.h"
#include "environment/results_toolkit.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/environment_defaults.h"
#include "fatigue/results/application_state.h"
#include "interface_file/record_read.h"
#include "interface_file/status_codes.h"
#include "interface_file/text_groups.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "ui/buffers/exchange_buffer.h"

namespace kalbro::application {

namespace {

using database::JNOADR;
using database::JPUT;

// Size in words of both read buffers. An RDRESREF record has 7 words before its triples, so at
// most 364 attributes fit: 7 + 3 * 364 = 1099.
constexpr int kReadWords = 1100;
constexpr int kMaxBasicCases = 550;
// Passing this number only brings a warning after the transfer; no case is left out.
constexpr std::int32_t kWarnRecords = 110000;

// Points only to string literals, so the pointer given out by LastLoadCaseAppState stays valid. It
// is empty until a transfer has run to its end.
const char* g_lastAppState = "";

// A name right-adjusted in its 8 characters (a longer name keeps its first 8).
std::string RightAdjusted(std::string_view name) {
    // The case number "12" becomes six blanks followed by 12.
    const std::string t(support::TrimBlank(name));
    if (t.size() >= 8) return t.substr(0, 8);
    return std::string(8 - t.size(), ' ') + t;
}

// Only reports; the caller still has to return its own status. The called name and status appear
// in the message, so a damaged record shows up as status -1.
void ReadError(std::string_view called, int status) {
    environment::ReportResultsFileCause(called, status);
    support::MSGPUT(" ");
    support::MSGPUT("An error occurred during the reading of loadcases");
    support::MSGPUT("Routine KBCRES, Call to $$$$$$, Status = $$$$$");
    support::MSGITX(called);
    support::MSGIIN(status);
    support::MSGPUT("Please contact your local QUELM representative");
    support::MSGUSE(0);
}

// Field numbers of the RES table. The fields atr, idr and ref hold the attribute codes, numbers
// and values as parallel arrays; cnm, cfc and cph do the same for the basic cases, with cnb as
// their count.
struct ResFields {
    std::int32_t table = 0;
    std::int32_t nam = 0, txt = 0, rif = 0, irs = 0, ers = 0, cal = 0, cpx = 0, lim = 0, fac = 0;
    std::int32_t atr = 0, idr = 0, ref = 0, cnb = 0, cnm = 0, cfc = 0, cph = 0;
};

bool LookUp(ResFields& f) {
    // LookUpFields must answer 0, so one missing field makes the whole lookup fail.
    return database::LookUpFields({{"RES.NAM", &f.nam},
                                   {"RES.TXT", &f.txt},
                                   {"RES.RIF", &f.rif},
                                   {"RES.IRS", &f.irs},
                                   {"RES.ERS", &f.ers},
                                   {"RES.CAL", &f.cal},
                                   {"RES.CPX", &f.cpx},
                                   {"RES.LIM", &f.lim},
                                   {"RES.FAC", &f.fac},
                                   {"RES.ATR", &f.atr},
                                   {"RES.IDR", &f.idr},
                                   {"RES.REF", &f.ref},
                                   {"RES.CNB", &f.cnb},
                                   {"RES.CNM", &f.cnm},
                                   {"RES.CFC", &f.cfc},
                                   {"RES.CPH", &f.cph}},
                                  f.table) == 0;
}

// One RDRESREF record as read, with the reserved entry n+1 of its attributes.
struct ResultCase {
    // The three vectors run in parallel and have n+1 entries. The last one is the reserved entry,
    // all zero until a code 7 attribute or a WDRESREF type 4 entry fills it.
    std::int32_t irs = 0, ers = 0, cal = 0, cpx = 0;
    std::vector<std::int32_t> codes, ids;
    std::vector<float> values;
};

// Decodes an RDRESREF record: words 2, 4..7 and the n triples from word 8. False for a damaged
// record (a count or code that is no integer, n < 0, or triples beyond the words read).
bool Decode(std::span<const float> buf, int nw, ResultCase& rc) {
    // The 7 fixed words must be there, and a record longer than the buffer is refused, not decoded
    // in part.
    if (nw < 7 || nw > static_cast<int>(buf.size())) return false;
    std::int32_t n = 0;
    if (!RecordInteger(buf[1], rc.irs) || !RecordInteger(buf[3], rc.ers) || !RecordInteger(buf[4], rc.cal) ||
        !RecordInteger(buf[5], rc.cpx) || !RecordInteger(buf[6], n))
        return false;
    // Worked out in 64 bits so that a huge n from a damaged record cannot overflow. Two attributes
    // need 7 + 3 * 2 = 13 words.
    if (n < 0 || static_cast<long long>(7) + 3LL * n > nw) return false;
    rc.codes.assign(static_cast<std::size_t>(n) + 1, 0);
    rc.ids.assign(static_cast<std::size_t>(n) + 1, 0);
    rc.values.assign(static_cast<std::size_t>(n) + 1, 0.0f);
    for (std::int32_t i = 0; i < n; ++i) {
        // Triple i starts at index 7 + 3i, so the second one is at indices 10 to 12: code, number,
        // value.
        const std::size_t w = 7 + 3 * static_cast<std::size_t>(i);
        if (!RecordInteger(buf[w], rc.codes[static_cast<std::size_t>(i)]) ||
            !RecordInteger(buf[w + 1], rc.ids[static_cast<std::size_t>(i)]))
            return false;
        // Attribute values (directions, frequencies, heights, times) are numbers to sort and
        // key by: a value that is not finite marks a damaged record.
        if (!std::isfinite(buf[w + 2])) return false;
        rc.values[static_cast<std::size_t>(i)] = buf[w + 2];
    }
    // A wave frequency is also kept as the reserved code 4 entry.
    for (std::int32_t i = 0; i < n; ++i)
        if (rc.codes[static_cast<std::size_t>(i)] == 7) {
            rc.codes[static_cast<std::size_t>(n)] = 4;
            rc.ids[static_cast<std::size_t>(n)] = rc.ids[static_cast<std::size_t>(i)];
            rc.values[static_cast<std::size_t>(n)] = rc.values[static_cast<std::size_t>(i)];
            break;
        }
    return true;
}

// The WDRESREF entries of a case replace its direction (type 1 -> code 5), its frequency
// (type 2 -> code 7) and the reserved entry (type 4 -> code 4). Status 0, or the failing
// read's status (-1 for a damaged record).
int ApplyWdresref(ResultCase& rc, std::span<float> buf, std::string& called) {
    const std::array<int, 1> key{rc.irs};
    int nw = 0, st = 0;
    // Set before the read so that the caller can name the routine in its error message.
    called = "GRES73";
    interface_file::GRES73("WDRESREF", nw, key, 1, buf, kReadWords, st);
    // A case without a WDRESREF record keeps the values of its RDRESREF record.
    if (interface_file::IsRecordOrGroupMissing(st)) return 0;
    if (st != 0) return st;
    std::int32_t m = 0;
    // Four fixed words come first, the last of them the count m, then m triples; m = 2 needs at
    // least 10 words.
    if (nw < 4 || nw > kReadWords || !RecordInteger(buf[3], m) || m < 0 || static_cast<long long>(4) + 3LL * m > nw)
        return -1;
    const std::size_t reserved = rc.codes.size() - 1;
    for (std::int32_t i = 0; i < m; ++i) {
        const std::size_t w = 4 + 3 * static_cast<std::size_t>(i);
        std::int32_t type = 0, id = 0;
        if (!RecordInteger(buf[w], type) || !RecordInteger(buf[w + 1], id) || !std::isfinite(buf[w + 2])) return -1;
        const float value = buf[w + 2];
        // Other types give 0 and are skipped, though their words have already been checked.
        const int code = type == 1 ? 5 : type == 2 ? 7 : type == 4 ? 4 : 0;
        if (code == 0) continue;
        // The reserved entry is written directly, even when the case has no code 7. A type 2 entry
        // does not touch it, so it keeps the RDRESREF frequency unless a type 4 entry comes as
        // well.
        if (code == 4) {
            rc.codes[reserved] = 4;
            rc.ids[reserved] = id;
            rc.values[reserved] = value;
            continue;
        }
        // The search stops before the reserved entry and changes the first match only. A case that
        // lacks the code stays as it is; no attribute is added.
        for (std::size_t a = 0; a < reserved; ++a)
            if (rc.codes[a] == code) {
                rc.ids[a] = id;
                rc.values[a] = value;
                break;
            }
    }
    return 0;
}

// The combination of a case (RDRESCMB): basic cases by their RES address, factors and phase
// angles. Status 0 or the failing read's status (-1 for a damaged record or more than 550
// basic cases).
int WriteCombination(const ResFields& f, std::int32_t record, std::int32_t irs, std::span<float> buf,
                     std::string& called) {
    // The record is read with the case number as its key, the same number that RES.IRS holds.
    const std::array<int, 1> key{irs};
    int nw = 0, st = 0;
    called = "GRES73";
    interface_file::GRES73("RDRESCMB", nw, key, 1, buf, kReadWords, st);
    std::int32_t m = 0;
    if (interface_file::IsRecordOrGroupMissing(st)) {
        // No combination record is not an error: the count is stored as 0 and the arrays are left
        // alone.
        database::DSINT1(JPUT, f.table, record, f.cnb, m);
        return 0;
    }
    if (st != 0) return st;
    if (nw < 4 || nw > kReadWords || !RecordInteger(buf[3], m) || m < 0 || m > kMaxBasicCases ||
        static_cast<long long>(4) + 3LL * m > nw)
        return -1;
    std::vector<std::int32_t> names(static_cast<std::size_t>(m), JNOADR);
    std::vector<float> factors(static_cast<std::size_t>(m)), phases(static_cast<std::size_t>(m));
    for (std::int32_t i = 0; i < m; ++i) {
        const std::size_t w = 4 + 3 * static_cast<std::size_t>(i);
        std::int32_t basic = 0;
        if (!RecordInteger(buf[w], basic)) return -1;
        factors[static_cast<std::size_t>(i)] = buf[w + 1];
        phases[static_cast<std::size_t>(i)] = buf[w + 2];
        std::int32_t ix = 0, found = JNOADR;
        // Finds only RES records that are already stored, so a basic case has to come earlier in
        // the file than the combinations that use it.
        database::DSKEYI(f.table, f.irs, basic, ix, found);
        // An unknown basic case brings a message but does not stop the transfer. JNOADR stays in
        // its place, so the factors and phases at the same index still belong together.
        if (found == JNOADR) {
            support::MSGPUT("Error in load combination from Results file.");
            support::MSGPUT("Combination: $$$$$$$$  Resultcase: $$$$$$$$ ");
            support::MSGIIN(irs);
            support::MSGIIN(basic);
            support::MSGUSE(2);
        }
        names[static_cast<std::size_t>(i)] = found;
    }
    // Nothing is written before every triple has been decoded, so a damaged record leaves the
    // combination fields untouched.
    database::DSINT1(JPUT, f.table, record, f.cnb, m);
    if (m > 0) {
        // n is set again before each call, so every array is stored with length m whatever the
        // call before left in n.
        std::int32_t n = m;
        database::DEDYIA(JPUT, f.table, record, f.cnm, 1, n, names);
        n = m;
        database::DEDYAR(JPUT, f.table, record, f.cfc, 1, n, factors);
        n = m;
        database::DEDYAR(JPUT, f.table, record, f.cph, 1, n, phases);
    }
    return 0;
}

// Name and text of a case from TDRESREF (found: 0 or 7304). Status 0 or the failing read's.
int CaseName(std::int32_t irs, std::string& name, std::string& text) {
    std::array<char, 64> cname{};
    std::array<char, 72> lines{};
    cname.fill(' ');
    lines.fill(' ');
    const std::array<int, 1> key{irs};
    int nname = 0, nlines = 0, ts = 0;
    interface_file::GTXT73("TDRESREF", key, 1, cname, nname, 1, 72, lines, nlines, ts);
    // Defaults come first and hold when the record, its name or its text is missing: case 12 is
    // then called by its number, right-adjusted, with the text "NONE".
    name = RightAdjusted(std::to_string(irs));
    text = support::PadBlank("NONE", 72);
    // A text group longer than the buffer counts as read, because only one name and one line of 72
    // characters are wanted.
    if (ts == 0 || ts == interface_file::kGroupLongerThanBuffer) {
        // The name count is 0 or 1; the name fills the buffer, blank-padded.
        const std::string given =
            nname > 0 ? std::string(support::TrimBlank(std::string_view(cname.data(), cname.size()))) : std::string();
        if (!given.empty()) name = RightAdjusted(given);
        const std::string t =
            nlines > 0 ? std::string(support::TrimBlank(std::string_view(lines.data(), lines.size()))) : std::string();
        if (!t.empty()) text = support::PadBlank(t, 72);
        return 0;
    }
    if (interface_file::IsRecordOrGroupMissing(ts)) return 0;
    return ts;
}

// Gathered over all cases of the file: the number of time values, the first, the second minus the
// first, and the last.
struct TimeSeries {
    std::int32_t steps = 0;
    float start = 0.0f, step = 0.0f, last = 0.0f;
};

// Returns 0 when done, 1 after a read or storage error or when no case was read, -1 when the file
// holds no RDRESREF records, and -6 when memory runs out. The count and addresses grow during the
// loop and keep their contents on failure.
int Transfer(std::int32_t fileIndex, std::int32_t& count, std::vector<std::int32_t>& addresses) {
    fatigue::ApplicationState& app = fatigue::TheApplicationState();
    support::MSGPUT("Transferring Loadcases............... : Please wait");
    support::MSGUSE(0);

    std::array<int, 4> highest{};
    int nrec = 0, nref = 0, gs = 0;
    interface_file::GNRC73("WDRESREF", nrec, highest, nref, gs);
    // A missing group is a normal answer here and simply means there are no replacements.
    if (gs != 0 && !interface_file::IsGroupMissing(gs)) {
        ReadError("GNRC73", gs);
        return 1;
    }
    // Kept in the application state and used in the loop, so that no WDRESREF read is tried when
    // the file has none.
    app.wdresref = gs == 0 && nrec > 0;
    std::int32_t records = 0;
    interface_file::GNRC73("RDRESREF", nrec, highest, nref, gs);
    if (gs != 0 && !interface_file::IsGroupMissing(gs)) {
        ReadError("GNRC73", gs);
        return 1;
    }
    records = gs == 0 ? nrec : 0;
    if (records <= 0) {
        support::MSGPUT(" ");
        support::MSGPUT(" ");
        support::MSGUSE(0);
        support::MSGPUT("No RDRESREF cards found on the interface");
        support::MSGADD(1, "file.");
        support::MSGUSE(2);
        return -1;
    }

    ResFields f;
    if (!LookUp(f)) {
        ReadError("DSIDNM", -1);
        return 1;
    }
    int rs = 0;
    interface_file::RWDG73("RDRESREF", 0, rs);
    // The end of the group and a missing pointer table are no errors; they skip the loop, and the
    // count of 0 then gives status 1.
    if (rs != 0 && rs != interface_file::kEndOfGroupType && rs != interface_file::kNoPointerTable) {
        ReadError("RWDG73", rs);
        return 1;
    }
    // The loop reads the case itself into buf, while the WDRESREF and RDRESCMB records go into
    // aux.
    std::vector<float> buf(kReadWords, 0.0f), aux(kReadWords, 0.0f);
    std::int32_t loadCases = 0, modeShapes = 0;
    TimeSeries series;
    while (rs == 0) {
        std::string group = "RDRESREF";
        int nw = 0;
        interface_file::GREC73(group, nw, buf, kReadWords, rs);
        if (rs == interface_file::kEndOfGroupType || rs == interface_file::kNoPointerTable) break;
        if (rs != 0) {
            ReadError("GREC73", rs);
            return 1;
        }
        ResultCase rc;
        if (!Decode(buf, nw, rc)) {
            ReadError("GREC73", -1);
            return 1;
        }
        ++count;
        // Mode shapes are counted apart for the closing messages only; they are stored like the
        // other cases and are part of count.
        if (rc.cal == 1)
            ++modeShapes;
        else
            ++loadCases;

        std::string name, text;
        if (const int ts = CaseName(rc.irs, name, text); ts != 0) {
            ReadError("GTXT73", ts);
            return 1;
        }
        std::string called;
        // Replacements come before the record is stored, so RES gets the replaced values.
        if (app.wdresref) {
            if (const int ws = ApplyWdresref(rc, aux, called); ws != 0) {
                ReadError(called, ws);
                return 1;
            }
        }
        const std::size_t entries = rc.codes.size();
        // Code 2 marks a time value, and the reserved last entry is not looked at. The times 0.5,
        // 1.0 and 1.5 give start 0.5, step 0.5, last 1.5 and 3 steps. Later intervals are not
        // compared with the first, and a single time leaves step at 0.
        for (std::size_t a = 0; a + 1 < entries; ++a) {
            if (rc.codes[a] != 2) continue;
            const float t = rc.values[a];
            ++series.steps;
            if (series.steps == 1)
                series.start = t;
            else if (series.steps == 2)
                series.step = t - series.start;
            series.last = t;
        }

        const std::int32_t n = static_cast<std::int32_t>(entries);
        // The three arrays of the new record are sized with the reserved entry included, so a case
        // without attributes still gets arrays of length 1.
        const std::array<std::int32_t, 3> sizes{n, n, n};
        const std::array<std::int32_t, 3> ids{f.atr, f.idr, f.ref};
        std::int32_t record = JNOADR, cs = 0;
        database::DEDYRV(f.table, 3, sizes, ids, record, cs);
        if (cs != 0 || record == JNOADR) {
            ReadError("DEDYRV", cs != 0 ? cs : -1);
            return 1;
        }
        // Listed before the fields are filled, so the caller also knows of a record whose storing
        // fails further on.
        addresses.push_back(record);
        std::int32_t len = 8;
        database::DSCHR1(JPUT, f.table, record, f.nam, name, len);
        len = 72;
        database::DSCHR1(JPUT, f.table, record, f.txt, text, len);
        std::int32_t rif = fileIndex;
        database::DSINT1(JPUT, f.table, record, f.rif, rif);
        database::DSINT4(JPUT, f.table, record, f.irs, rc.irs, f.ers, rc.ers, f.cal, rc.cal, f.cpx, rc.cpx);
        std::string lim = support::PadBlank("NORMAL", 6);
        len = 6;
        database::DSCHR1(JPUT, f.table, record, f.lim, lim, len);
        float factor = 1.0f;
        database::DSREA1(JPUT, f.table, record, f.fac, factor);
        std::int32_t stored = n;
        database::DSIAR2(JPUT, f.table, record, f.atr, rc.codes, n, stored, f.idr, rc.ids, n, stored);
        database::DSRAR1(JPUT, f.table, record, f.ref, rc.values, n, stored);
        // A cal value of 100 or more marks a combination. Its RES record must exist by now, since
        // the basic cases are written into it.
        if (rc.cal >= 100) {
            if (const int ms = WriteCombination(f, record, rc.irs, aux, called); ms != 0) {
                ReadError(called, ms);
                return 1;
            }
        }
    }

    support::MSGPUT("Number of Loadcases Transferred...... :");
    support::MSGAIN(1, loadCases);
    support::MSGUSE(0);
    // Compares the record count the file announced, not the number of cases read.
    if (records > kWarnRecords) {
        support::MSGPUT(" ");
        support::MSGPUT("Warning: Number of loadcases is greater than");
        support::MSGADD(1, "the maximum allowed.");
        support::MSGUSE(0);
    }
    if (modeShapes > 0) {
        support::MSGPUT("Number of Modeshapes Transferred..... :");
        support::MSGAIN(1, modeShapes);
        support::MSGUSE(0);
    }
    support::MSGPUT(" ");
    support::MSGUSE(0);
    // Reached when the group was announced but gave no record; the settings below then keep their
    // old values.
    if (count == 0) return 1;

    // All time values of the file form a single series, so this is 0 or 1.
    const std::int32_t seriesCount = series.steps > 0 ? 1 : 0;
    // Written with 0 as well, so the counts of an earlier transfer do not stay behind; the series
    // table is cleared for the same reason.
    database::DACHIC(environment::kTimeHistoryStepsKey, series.steps);
    database::DACHIC("TIME HISTORY LOAD CASES", seriesCount);
    app.timeSeriesCount = seriesCount;
    app.timeSeriesTable.clear();
    // The fatigue settings change only when the file has time values; otherwise the current ones
    // stay.
    if (series.steps > 0) {
        database::DACHTC("FATIGUE CHECK", "TIME HISTORY");
        database::DACHIC("RAINFLOW OPTION", 1);
        database::DACHIC("RAINFLOW NOF STEPS", series.steps);
        database::DACHRC("RAINFLOW TIME STEPS", series.step);
        database::DACHIC("DAMAGE FACTORS OPTION", 0);
        database::DACHIC("FATIGUE TIME OPTION", 1);
        KeepFatigueTimeOption(1);
        std::array<float, 15> row{};
        // The row holds start, last, step and number of steps, for instance 0.5, 1.5, 0.5 and 3;
        // the other eleven entries stay 0.
        row[0] = series.start;
        row[1] = series.last;
        row[2] = series.step;
        row[3] = static_cast<float>(series.steps);
        try {
            app.timeSeriesTable.push_back(row);
        } catch (const std::bad_alloc&) {
            support::MSGPUT("/KBCRES/ ERROR IN MEMORY ALLOCATION");
            support::MSGPUT(" ");
            support::MSGUSE(2);
            // By now the settings have been changed, but the application state has not, and
            // g_lastAppState is still empty.
            return -6;
        }
    }
    g_lastAppState = series.steps > 0 ? "TIMEH" : "AUTO";
    ui::KxAiSetAppState(g_lastAppState);
    return 0;
}

}  // namespace

// Rounds to the nearest integer, so 2.6 gives 3. On false the value keeps what it had, so the
// caller must test the result before using it.
bool RecordInteger(float word, std::int32_t& value) {
    if (!std::isfinite(word)) return false;
    const double rounded = std::round(static_cast<double>(word));
    // Tested as a double before the cast, because casting a number outside the 32-bit range is
    // undefined. 2147483648 is refused, while -2147483648 still passes.
    if (rounded < -2147483648.0 || rounded > 2147483647.0) return false;
    value = static_cast<std::int32_t>(rounded);
    return true;
}

const char* LastLoadCaseAppState() { return g_lastAppState; }

void KBCRES(std::int32_t fileIndex, std::int32_t& count, std::vector<std::int32_t>& addresses, std::int32_t& status) {
    // Reset before anything can fail, so the results of an earlier call are never mistaken for
    // those of this one.
    count = 0;
    addresses.clear();
    g_lastAppState = "";
    try {
        status = Transfer(fileIndex, count, addresses);
    } catch (const std::bad_alloc&) {
        support::MSGPUT("/KBCRES/ ERROR IN MEMORY ALLOCATION");
        support::MSGPUT(" ");
        support::MSGUSE(2);
        status = -6;
    }
}

}  // namespace kalbro::application
