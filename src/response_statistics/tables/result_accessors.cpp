// Long-term fatigue, long-term response and second-order entries, SN curves of the library, and
// the second-order reference readers of the results interface file.
#include "response_statistics/tables/result_accessors.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "database/database_records.h"
#include "database/field_access.h"
#include "interface_file/record_read.h"
#include "interface_file/status_codes.h"
#include "response_statistics/tables/command_frame.h"
#include "response_statistics/tables/table_access.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::response_statistics {

using namespace kalbro::database;

namespace {

// Most direction entries of a control record looked at.
constexpr std::size_t kMostEntries = 10000;

// Issues one two-part message: what is missing, with the name brought to the eight characters of
// the placeholder, and then what the caller did not do because of it.
void NamedMissing(std::string_view what, std::string_view name, std::string_view second) {
    support::MSGPUT(std::string(what) + " named $$$$$$$$ does not exist");
    support::MSGITX(FixedText(name, 8));
    support::MSGPUT(second);
    support::MSGUSE(2);
}

// The entry of a control record's direction lists (radians) and Froude numbers matching the
// directions (degrees; direction2 only when two lists are given) and the Froude number: its
// position, or the position after the last entry when none matches.
std::size_t MatchingEntry(const std::vector<float>& first, const std::vector<float>* second,
                          const std::vector<float>& froude, std::size_t count, float direction1, float direction2,
                          float froudeNumber) {
    // The caller must pass a count no larger than any of the lists, since they are indexed without
    // a further check. The first entry within all tolerances wins. At a direction tolerance of 1,
    // a stored 1.5708 (about 90 degrees) matches a request for 90.5.
    const float td = RealSetting("TOLER DIR DEG"), tf = RealSetting("TOLER FROUDE");
    count = std::min(count, kMostEntries);
    for (std::size_t i = 0; i < count; ++i) {
        if (std::fabs(first[i] * kDegreesPerRadian - direction1) > td) continue;
        if (second != nullptr && std::fabs((*second)[i] * kDegreesPerRadian - direction2) > td) continue;
        if (std::fabs(froude[i] - froudeNumber) > tf) continue;
        return i;
    }
    // Writers use this position to append, while readers must test for it before indexing.
    return count;
}

// Writes the whole list, not one entry, so callers read the list, change it and hand all of it
// back. The length already stored decides between the replace mode and a first JPUT.
void WriteIntegers(std::int32_t table, std::int32_t record, std::int32_t field, std::vector<std::int32_t> values) {
    std::int32_t stored = 0, n = static_cast<std::int32_t>(values.size());
    DEDYNE(table, record, field, stored);
    DEDYIA(stored > 0 ? kReplaceDirection : JPUT, table, record, field, 1, n, values);
}

// The data record of entry i of an address list: the stored one when it is a record of the data
// table, else a new one written into the list (grown to i + 1). JNOADR when none can be made.
std::int32_t DataRecord(std::vector<std::int32_t>& addresses, std::size_t i, std::int32_t dataTable) {
    // New slots are filled with JNOADR, so a gap does not pass for an address that was really
    // assigned.
    if (addresses.size() <= i) addresses.resize(i + 1, JNOADR);
    if (DSRECQ(addresses[i], dataTable)) return addresses[i];
    std::int32_t address = JNOADR, st = 0;
    DEDYRN(dataTable, address, st);
    // The list may already have grown at this point, but the callers return on JNOADR before they
    // write any list back, so the stored control record keeps its old contents.
    if (st != 0 || address == JNOADR) return JNOADR;
    addresses[i] = address;
    return address;
}

// Puts value at position i of a list, growing it.
template <typename T>
void PutAt(std::vector<T>& list, std::size_t i, const T& value, const T& fill) {
    // Slots between the old end and i receive fill: a list of 2 entries with i = 4 grows to 5,
    // with fill at 2 and 3 and the value at 4.
    if (list.size() <= i) list.resize(i + 1, fill);
    list[i] = value;
}

std::vector<float> Values(std::span<const float> s) { return {s.begin(), s.end()}; }

}  // namespace

// PUT stores the text and curve name, creating the record if needed; TDM stores the damages of an
// existing record; any other option reads all three back. Only PUT can succeed for a name that is
// not there yet.
void RSFACC(std::string_view option, std::string_view name, FatigueControl& control, std::span<float> damages,
            std::int32_t& count, std::int32_t& status) {
    status = 0;
    // The numbers passed to h.Field are positions in this list, so its order must stay in step
    // with the calls below.
    static FieldHandles h{"FAC.NAM", "FAC.TXT", "FAC.SNC", "FAC.TDM"};
    try {
        const std::string_view action = support::TrimBlank(option);
        // When the fields cannot be resolved the table is 0, and that case then takes the same
        // path as a missing record.
        const std::int32_t table = h.Resolve() ? h.Table(0) : 0;
        std::int32_t record = table > 0 ? FindNamedRecord(table, h.Field(0), name, 8) : JNOADR;
        if (action == "PUT") {
            if (record == JNOADR) record = table > 0 ? CreateNamed(table, h.Field(0), name) : JNOADR;
            if (record == JNOADR) {
                status = -1;
                return;
            }
            std::string text = FixedText(control.text, 72), curve = FixedText(control.snCurve, 16);
            std::int32_t len = 72;
            DSCHR1(JPUT, table, record, h.Field(1), text, len);
            // The two fields differ in width, so len is set again before each call.
            len = 16;
            DSCHR1(JPUT, table, record, h.Field(2), curve, len);
            return;
        }
        if (record == JNOADR) {
            NamedMissing("Long term fatigue", name, "No long term fatigue control data returned");
            // For TDM count is the caller's input, the number of damages to store, and is left
            // alone; for a read it is an output and must say that nothing was returned.
            if (action != "TDM") count = 0;
            status = -1;
            return;
        }
        if (action == "TDM") {
            // A negative count stores nothing, and a count beyond the span is cut to its size, so
            // the range copied below stays inside damages.
            const std::size_t n =
                std::clamp<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), 0, damages.size());
            WriteReals(table, record, h.Field(3), std::vector<float>(damages.begin(), damages.begin() + n));
            return;
        }
        // Both strings get their full field width before the read, matching the lengths 72 and 16
        // passed in len.
        control.text.assign(72, ' ');
        control.snCurve.assign(16, ' ');
        std::int32_t len = 72;
        DSCHR1(JGET, table, record, h.Field(1), control.text, len);
        len = 16;
        DSCHR1(JGET, table, record, h.Field(2), control.snCurve, len);
        const std::vector<float> stored = DynamicValues<float>(table, record, h.Field(3));
        // Copies no more than the caller's span holds, and count reports the number copied, which
        // can be less than the number stored.
        const std::size_t n = std::min(stored.size(), damages.size());
        std::copy_n(stored.begin(), n, damages.begin());
        count = static_cast<std::int32_t>(n);
    } catch (const std::bad_alloc&) {
        status = -1;
    }
}

namespace {

// Shared by RSFADP and RSFADG so that both use the same numbering: 0 to 6 are fields of the
// control table FAC, 7 to 10 those of the data table FAD. Table(7) therefore gives the data table.
FieldHandles& FatigueHandles() {
    static FieldHandles h{"FAC.NAM", "FAC.DIR", "FAC.FWS", "FAC.SCA", "FAC.PRO", "FAC.SDM",
                          "FAC.FAD", "FAD.HSV", "FAD.TZV", "FAD.OCC", "FAD.PDM"};
    return h;
}

}  // namespace

// Stores the result for one direction and Froude number. A matching entry of the control record is
// overwritten and its data record reused; otherwise an entry is appended with a new data record.
// The named control record must already exist.
void RSFADP(std::string_view name, float direction, float froude, std::string_view statistics, float probability,
            float damage, const FatigueSeaStates& seaStates, std::int32_t& status) {
    status = 0;
    FieldHandles& h = FatigueHandles();
    try {
        const std::int32_t fac = h.Resolve() ? h.Table(0) : 0;
        const std::int32_t record = fac > 0 ? FindNamedRecord(fac, h.Field(0), name, 8) : JNOADR;
        if (record == JNOADR) {
            NamedMissing("Long term fatigue", name, "No long term fatigue data stored");
            status = -1;
            return;
        }
        const std::size_t m = seaStates.hs.size();
        // The four lists describe the same sea states index by index. Unequal lengths are refused
        // with -3 before anything is written.
        if (seaStates.tz.size() != m || seaStates.occurrence.size() != m || seaStates.damage.size() != m) {
            status = -3;
            return;
        }
        std::vector<float> dirs = DynamicValues<float>(fac, record, h.Field(1));
        std::vector<float> fws = DynamicValues<float>(fac, record, h.Field(2));
        std::vector<std::string> sca = ReadTexts(fac, record, h.Field(3), 8);
        std::vector<float> pro = DynamicValues<float>(fac, record, h.Field(4));
        std::vector<float> sdm = DynamicValues<float>(fac, record, h.Field(5));
        std::vector<std::int32_t> fad = DynamicValues<std::int32_t>(fac, record, h.Field(6));
        // Direction, Froude number and address together make an entry, so the shortest list sets
        // the count. With 3 directions, 3 Froude numbers and 2 addresses, the third entry is
        // dropped and a new one goes to index 2. The other lists do not count, as PutAt fills
        // their gaps.
        const std::size_t n = std::min({dirs.size(), fws.size(), fad.size()});
        dirs.resize(n);
        fws.resize(n);
        fad.resize(n);
        const std::size_t i = MatchingEntry(dirs, nullptr, fws, n, direction, 0.0f, froude);
        // The data record is obtained before the control lists are written, so no stored entry is
        // left pointing to a record that could not be made.
        const std::int32_t data = DataRecord(fad, i, h.Table(7));
        if (data == JNOADR) {
            status = -1;
            return;
        }
        // Directions arrive in degrees and are stored in radians, 90 becoming about 1.5708. On a
        // match within tolerance the stored direction and Froude number also take the new values.
        PutAt(dirs, i, direction * kRadiansPerDegree, 0.0f);
        PutAt(fws, i, froude, 0.0f);
        PutAt(sca, i, FixedText(statistics, 8), std::string(8, ' '));
        PutAt(pro, i, probability, 0.0f);
        PutAt(sdm, i, damage, 0.0f);
        WriteReals(fac, record, h.Field(1), dirs);
        WriteReals(fac, record, h.Field(2), fws);
        WriteTexts(fac, record, h.Field(3), 8, sca);
        WriteReals(fac, record, h.Field(4), pro);
        WriteReals(fac, record, h.Field(5), sdm);
        WriteIntegers(fac, record, h.Field(6), fad);
        const std::int32_t fadTable = h.Table(7);
        // The sea states go into the data record that entry i of the address list names; its
        // previous lists are replaced when the entry existed.
        WriteReals(fadTable, data, h.Field(7), seaStates.hs);
        WriteReals(fadTable, data, h.Field(8), seaStates.tz);
        WriteReals(fadTable, data, h.Field(9), seaStates.occurrence);
        WriteReals(fadTable, data, h.Field(10), seaStates.damage);
    } catch (const std::bad_alloc&) {
        status = -1;
    }
}

// Reads back what RSFADP stores. It issues no message itself; status -1 covers both an unknown
// name and an entry that is not there. In these cases statistics, probability and damage keep the
// caller's values while seaStates is empty.
void RSFADG(std::string_view name, float direction, float froude, std::string& statistics, float& probability,
            float& damage, FatigueSeaStates& seaStates, std::int32_t& status) {
    status = 0;
    seaStates = {};
    FieldHandles& h = FatigueHandles();
    try {
        const std::int32_t fac = h.Resolve() ? h.Table(0) : 0;
        const std::int32_t record = fac > 0 ? FindNamedRecord(fac, h.Field(0), name, 8) : JNOADR;
        if (record == JNOADR) {
            status = -1;
            return;
        }
        const std::vector<float> dirs = DynamicValues<float>(fac, record, h.Field(1));
        const std::vector<float> fws = DynamicValues<float>(fac, record, h.Field(2));
        const std::vector<std::int32_t> fad = DynamicValues<std::int32_t>(fac, record, h.Field(6));
        const std::size_t n = std::min({dirs.size(), fws.size(), fad.size()});
        const std::size_t i = MatchingEntry(dirs, nullptr, fws, n, direction, 0.0f, froude);
        // The bound is tested first because MatchingEntry returns n when nothing matches, and
        // fad[n] need not exist. The address must also still name a record of the data table.
        if (i >= n || !DSRECQ(fad[i], h.Table(7))) {
            status = -1;
            return;
        }
        const std::vector<std::string> sca = ReadTexts(fac, record, h.Field(3), 8);
        const std::vector<float> pro = DynamicValues<float>(fac, record, h.Field(4));
        const std::vector<float> sdm = DynamicValues<float>(fac, record, h.Field(5));
        // These three lists may be shorter than the entry lists, so a missing value is returned as
        // blanks or 0 rather than treated as an error.
        statistics = i < sca.size() ? sca[i] : std::string(8, ' ');
        probability = i < pro.size() ? pro[i] : 0.0f;
        damage = i < sdm.size() ? sdm[i] : 0.0f;
        seaStates.hs = DynamicValues<float>(h.Table(7), fad[i], h.Field(7));
        seaStates.tz = DynamicValues<float>(h.Table(7), fad[i], h.Field(8));
        seaStates.occurrence = DynamicValues<float>(h.Table(7), fad[i], h.Field(9));
        seaStates.damage = DynamicValues<float>(h.Table(7), fad[i], h.Field(10));
    } catch (const std::bad_alloc&) {
        // Memory may run out after some of the lists are filled; clearing them keeps a caller from
        // seeing lists of different lengths.
        seaStates = {};
        status = -1;
    }
}

// Follows the same steps as RSFADP for long-term responses, with the three lists of an entry held
// in an LTD record.
void RSLTDP(std::string_view name, float direction, float froude, std::span<const float> parameters,
            std::span<const float> probabilities, std::span<const float> responses, std::int32_t& status) {
    status = 0;
    static FieldHandles h{"LTC.NAM", "LTC.DIR", "LTC.FWS", "LTC.LTD", "LTD.PAR", "LTD.QJF", "LTD.XDM"};
    try {
        const std::int32_t ltc = h.Resolve() ? h.Table(0) : 0;
        const std::int32_t record = ltc > 0 ? FindNamedRecord(ltc, h.Field(0), name, 8) : JNOADR;
        if (record == JNOADR) {
            NamedMissing("Long term response", name, "No long term response data stored");
            status = -1;
            return;
        }
        // Probabilities and responses form pairs and must be equally long; parameters is a
        // separate list of free length.
        if (probabilities.size() != responses.size()) {
            status = -3;
            return;
        }
        std::vector<float> dirs = DynamicValues<float>(ltc, record, h.Field(1));
        std::vector<float> fws = DynamicValues<float>(ltc, record, h.Field(2));
        std::vector<std::int32_t> ltd = DynamicValues<std::int32_t>(ltc, record, h.Field(3));
        // The lists are cut to a common length so that one index means the same entry in all
        // three, and an appended entry lands at the same position in each.
        const std::size_t n = std::min({dirs.size(), fws.size(), ltd.size()});
        dirs.resize(n);
        fws.resize(n);
        ltd.resize(n);
        const std::size_t i = MatchingEntry(dirs, nullptr, fws, n, direction, 0.0f, froude);
        // Comes before every write, so a failure to get a data record leaves the control record as
        // it was.
        const std::int32_t data = DataRecord(ltd, i, h.Table(4));
        if (data == JNOADR) {
            status = -1;
            return;
        }
        PutAt(dirs, i, direction * kRadiansPerDegree, 0.0f);
        PutAt(fws, i, froude, 0.0f);
        WriteReals(ltc, record, h.Field(1), dirs);
        WriteReals(ltc, record, h.Field(2), fws);
        WriteIntegers(ltc, record, h.Field(3), ltd);
        WriteReals(h.Table(4), data, h.Field(4), Values(parameters));
        WriteReals(h.Table(4), data, h.Field(5), Values(probabilities));
        WriteReals(h.Table(4), data, h.Field(6), Values(responses));
    } catch (const std::bad_alloc&) {
        status = -1;
    }
}

// Stores one second-order transfer function, found by two directions and a Froude number. The four
// value lists run in parallel, element k of each belonging to the same frequency pair.
void RS2TDP(std::string_view name, float direction1, float direction2, float froude, std::span<const float> frequency1,
            std::span<const float> frequency2, std::span<const float> real, std::span<const float> imaginary,
            std::int32_t& status) {
    status = 0;
    static FieldHandles h{"2TC.NAM", "2TC.DI1", "2TC.DI2", "2TC.FWS", "2TC.TFD",
                          "2TD.FR1", "2TD.FR2", "2TD.REA", "2TD.IMA"};
    try {
        const std::int32_t table = h.Resolve() ? h.Table(0) : 0;
        const std::int32_t record = table > 0 ? FindNamedRecord(table, h.Field(0), name, 8) : JNOADR;
        if (record == JNOADR) {
            support::MSGPUT("Second order transfer function named");
            support::MSGADD(1, support::TrimBlankRight(FixedText(name, 8)));
            support::MSGADD(1, "does not exist.");
            support::MSGADD(1, "No transfer function data stored");
            support::MSGUSE(2);
            status = -1;
            return;
        }
        const std::size_t m = frequency1.size();
        // Checked before any list is changed; status -3 means that nothing was stored.
        if (frequency2.size() != m || real.size() != m || imaginary.size() != m) {
            status = -3;
            return;
        }
        std::vector<float> d1 = DynamicValues<float>(table, record, h.Field(1));
        std::vector<float> d2 = DynamicValues<float>(table, record, h.Field(2));
        std::vector<float> fws = DynamicValues<float>(table, record, h.Field(3));
        std::vector<std::int32_t> tfd = DynamicValues<std::int32_t>(table, record, h.Field(4));
        const std::size_t n = std::min({d1.size(), d2.size(), fws.size(), tfd.size()});
        d1.resize(n);
        d2.resize(n);
        fws.resize(n);
        tfd.resize(n);
        // The directions are compared in order, so (30, 60) and (60, 30) are separate entries
        // unless the tolerance spans the difference of 30.
        const std::size_t i = MatchingEntry(d1, &d2, fws, n, direction1, direction2, froude);
        const std::int32_t data = DataRecord(tfd, i, h.Table(5));
        if (data == JNOADR) {
            status = -1;
            return;
        }
        PutAt(d1, i, direction1 * kRadiansPerDegree, 0.0f);
        PutAt(d2, i, direction2 * kRadiansPerDegree, 0.0f);
        PutAt(fws, i, froude, 0.0f);
        // The control lists are written back complete, followed by the four value lists in the
        // data record. Field positions 5 to 8 belong to the 2TD table, which is why Table(5) is
        // used for them.
        WriteReals(table, record, h.Field(1), d1);
        WriteReals(table, record, h.Field(2), d2);
        WriteReals(table, record, h.Field(3), fws);
        WriteIntegers(table, record, h.Field(4), tfd);
        WriteReals(h.Table(5), data, h.Field(5), Values(frequency1));
        WriteReals(h.Table(5), data, h.Field(6), Values(frequency2));
        WriteReals(h.Table(5), data, h.Field(7), Values(real));
        WriteReals(h.Table(5), data, h.Field(8), Values(imaginary));
    } catch (const std::bad_alloc&) {
        status = -1;
    }
}

// Gets a curve by its trimmed name together with the integer in its uts field. On failure curve is
// not touched and units is 0.
void RSSNCG(std::string_view name, environment::SnCurveRecord& curve, std::int32_t& units, std::int32_t& status) {
    status = 0;
    units = 0;
    environment::SnCurveFields fields;
    const std::string wanted(support::TrimBlank(name));
    // Fields that cannot be looked up give -1, so this case and an unknown curve end in the same
    // message and status.
    const std::int32_t record =
        environment::LookUpSnCurveFields(fields) ? environment::FindSnCurve(fields, wanted) : -1;
    if (record <= 0) {
        support::MSGPUT("SN-curve named");
        support::MSGADD(1, wanted);
        support::MSGADD(1, "does not exist. Cannot get SN-curve data");
        support::MSGUSE(2);
        status = -1;
        return;
    }
    environment::ReadSnCurve(fields, record, curve);
    DSINT1(JGET, fields.table, record, fields.uts, units);
}

namespace {

// Most words of a second-order record and of a reference record read.
constexpr int kRecordRoom = 64;

// Record words arrive as floats, so a key read as 1.9999 still becomes 2. NaN and infinity have no
// usable lround result and become -1.
int Rounded(float v) { return std::isfinite(v) ? static_cast<int>(std::lround(v)) : -1; }

// The pieces build up one message, issued once at the end, with the group name as its last part.
void BadReference(std::string_view group) {
    support::MSGPUT("VQN file error: First order WDRESREF card");
    support::MSGPUT("referenced from second order response");
    support::MSGPUT("variable card:");
    support::MSGADD(1, group);
    support::MSGUSE(2);
}

// One record of a second-order group with its reference resolved: the direction pair (degrees),
// the frequency pair and the six complex values.
struct PairRecord {
    DirectionPair directions;
    SecondOrderRecord values;
};

// Walks the group's records of the body key, calling take for each; take returns false to stop
// the walk with status 1. Status 0, -2 (no such group), -1 after the reference message or the
// toolkit's status on a read error.
template <typename Take>
std::int32_t WalkGroup(std::string_view group, std::int32_t bodyKey, Take take) {
    int st = 0;
    interface_file::RWDG73(group, 0, st);
    // A missing group and one without records both give -2. Of the other failures, negative codes
    // are passed on and positive ones also become -2.
    if (interface_file::IsGroupMissing(st) || st == interface_file::kEndOfGroupType) return -2;
    if (st != 0) return st < 0 ? st : -2;
    std::array<float, kRecordRoom> buf{}, ref{};
    // The bound ends the walk even if the end of the group is never reported; running out of it
    // gives status 0, like the normal end.
    for (long long guard = 0; guard < 100000000; ++guard) {
        // The name is built anew on each pass, so whatever GREC73 leaves in it does not reach the
        // next read.
        std::string name = support::PadBlank(group, 8);
        int nw = 0;
        interface_file::GREC73(name, nw, buf, kRecordRoom, st);
        if (st < 0) return st;
        if (st != 0) return 0;  // the end of the group
        // 16 words are needed because the last value read below is buf[15]. Shorter records and
        // those of other bodies are skipped without an error.
        if (nw < 16 || Rounded(buf[1]) != bodyKey) continue;
        const std::array<int, 1> key{Rounded(buf[2])};
        int rw = 0, rs = 0;
        interface_file::GRES73("WDRESREF", rw, key, 1, ref, kRecordRoom, rs);
        // A negative status counts as a read error only if words were returned. With rs negative
        // and rw 0 the next test applies, giving the reference message and -1.
        if (rs < 0 && rw > 0) return rs;
        // 14 words are needed because ref[13] is read below. Words 3, 4 and 9 must be 2, 1 and 2
        // for the positions of the directions and frequencies to be accepted.
        if (rs != 0 || rw < 14 || Rounded(ref[3]) != 2 || Rounded(ref[4]) != 1 || Rounded(ref[9]) != 2) {
            BadReference(group);
            return -1;
        }
        PairRecord r;
        constexpr float kDegrees = 180.0f / 3.1415927f;
        r.directions = {ref[6] * kDegrees, ref[8] * kDegrees};
        r.values.frequency1 = ref[11];
        r.values.frequency2 = ref[13];
        // Real and imaginary parts alternate from word 4 on: c = 0 takes words 4 and 5, c = 5
        // takes 14 and 15.
        for (std::size_t c = 0; c < 6; ++c) {
            r.values.real[c] = buf[4 + 2 * c];
            r.values.imaginary[c] = buf[5 + 2 * c];
        }
        if (!take(r)) return 1;
    }
    return 0;
}

bool SamePair(const DirectionPair& a, const DirectionPair& b, float tolerance) {
    return std::fabs(a.first - b.first) <= tolerance && std::fabs(a.second - b.second) <= tolerance;
}

}  // namespace

// Sorts the group's records by direction pair in order of first appearance. Too many pairs show up
// in status as 1, too many records of a pair only in that pair's overflow flag, so a caller has to
// look at both. Pairs gathered before an error stay in the list.
void RSW2GR(std::string_view group, std::int32_t bodyKey, std::int32_t pairRoom, std::int32_t recordRoom,
            std::vector<DirectionPairRecords>& pairs, std::int32_t& status) {
    pairs.clear();
    const float tolerance = RealSetting("TOLER DIR DEG");
    bool morePairs = false;
    try {
        status = WalkGroup(group, bodyKey, [&](const PairRecord& r) {
            auto at = std::find_if(pairs.begin(), pairs.end(), [&](const DirectionPairRecords& p) {
                return SamePair(p.pair, r.directions, tolerance);
            });
            if (at == pairs.end()) {
                if (static_cast<std::int32_t>(pairs.size()) >= pairRoom) {
                    // Returning true keeps the walk going: later records can still belong to pairs
                    // already listed, and a later read error still reaches status.
                    morePairs = true;
                    return true;
                }
                pairs.push_back({r.directions, {}, false});
                // push_back may move the elements and invalidate the iterator, so at is taken
                // again.
                at = pairs.end() - 1;
            }
            // With recordRoom 0 each pair is listed without records and with overflow set, which
            // is how RSW1RF uses it.
            if (static_cast<std::int32_t>(at->records.size()) >= recordRoom)
                at->overflow = true;
            else
                at->records.push_back(r.values);
            return true;
        });
        // Only a clean end is turned into 1; a negative status from the walk must not be hidden.
        if (status == 0 && morePairs) status = 1;
    } catch (const std::bad_alloc&) {
        status = -1;
    }
}

void RSW1RF(std::string_view group, std::int32_t bodyKey, std::int32_t room, std::vector<DirectionPair>& pairs,
            std::int32_t& status) {
    std::vector<DirectionPairRecords> gathered;
    // Asks for no records, since only the direction pairs are wanted. A status of 1 then means
    // that there are more than room pairs, and negative codes pass through.
    RSW2GR(group, bodyKey, room, 0, gathered, status);
    pairs.clear();
    for (const DirectionPairRecords& p : gathered) pairs.push_back(p.pair);
}

void RSW2RF(std::string_view group, std::int32_t bodyKey, DirectionPair pair, std::int32_t room,
            std::vector<SecondOrderRecord>& records, std::int32_t& status) {
    records.clear();
    std::vector<DirectionPairRecords> gathered;
    // The number of pairs is left practically unlimited because the wanted pair may be the last
    // one in the group; only the records per pair are held to room.
    RSW2GR(group, bodyKey, std::numeric_limits<std::int32_t>::max(), room, gathered, status);
    if (status < 0) return;
    // If no pair matches, the caller gets status 0 and an empty list, so the size of records has
    // to be checked as well.
    status = 0;
    const float tolerance = RealSetting("TOLER DIR DEG");
    for (DirectionPairRecords& p : gathered) {
        if (!SamePair(p.pair, pair, tolerance)) continue;
        // The gathered list is local and ends with this call, so its records are moved out instead
        // of copied. Status 1 tells that the pair has more records than room allowed.
        records = std::move(p.records);
        status = p.overflow ? 1 : 0;
        return;
    }
}

}  // namespace kalbro::response_statistics
