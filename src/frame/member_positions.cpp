// Member positions, member element lists and the load-case walk.
#include "frame/member_positions.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/named_sets.h"
#include "environment/definitions/tables/table_accessors.h"
#include "frame/beam_interpolation.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/system_error.h"
#include "support/text_handling.h"

namespace kalbro::frame {

using namespace kalbro::database;

namespace {

// Sizes of the fixed arrays on the stack; segments or positions beyond them are not delivered.
constexpr std::int32_t kSegmentRoom = 150, kPositionRoom = 300;

// Holds two things between calls: field handles, looked up until they are found and then reused,
// and the load-case walk. While walking is set the cases come from the selection set, otherwise
// from single, which is handed out once.
struct PositionState {
    bool memResolved = false, chkResolved = false, resResolved = false;
    std::int32_t mem = 0, con = -1, len = -1, nam = -1, chk = -1, pos = 0, val = -1, res = 0, resNam = -1;
    bool walking = false;
    std::int32_t single = JNOADR, selection = 0;
};

// One state serves all callers, so starting a second walk replaces the first.
PositionState& State() {
    static PositionState state;
    return state;
}

// A member name right-adjusted in 8 characters.
std::string RightAdjusted(const std::string& text) {
    // Names longer than 8 characters lose their tail; "_12" becomes five blanks followed by "_12",
    // the form used for the key lookups.
    std::string out = text.substr(0, std::min<std::size_t>(8, text.size()));
    return std::string(8 - out.size(), ' ') + out;
}

}  // namespace

void SetLoadCaseSelection(std::int32_t set) { State().selection = set; }
// The selection set number goes too, so it has to be set again after a reset before the selection
// can be walked.
void ResetMemberPositions() { State() = PositionState{}; }

// Builds a list by segment and one by element in a single pass, picks one by the mode, and then
// writes as much of it as the spans hold.
void GTELEN(std::int32_t member, std::string_view mode, std::int32_t& number, std::span<std::int32_t> identifiers,
            std::span<float> lengths, std::span<float> positions, std::span<std::int32_t> indexes) {
    PositionState& s = State();
    number = 0;
    if (!s.memResolved) {
        std::int32_t t = 0;
        s.memResolved = LookUpFields({{"MEM.CON", &s.con}, {"MEM.LEN", &s.len}, {"MEM.NAM", &s.nam}}, t) == 0;
        s.mem = t;
    }
    std::array<std::int32_t, kSegmentRoom> con{};
    std::array<float, kSegmentRoom> len{};
    std::int32_t nc = 0, nl = 0;
    if (s.memResolved && DSRECQ(member, s.mem)) {
        DSIAR1(JGET, s.mem, member, s.con, con, kSegmentRoom, nc);
        DSRAR1(JGET, s.mem, member, s.len, len, kSegmentRoom, nl);
    }
    // A segment needs both an element and a length, so the shorter of the two arrays decides.
    const std::int32_t segments = std::clamp(std::min(nc, nl), 0, kSegmentRoom);
    struct Entry {
        std::int32_t id;
        float length;
        std::int32_t index;
    };
    std::vector<Entry> bySegment, byElement;
    for (std::int32_t k = 0; k < segments; ++k) {
        const float l = len[static_cast<std::size_t>(k)];
        // This form also drops a NaN length, and it guarantees the positive lengths by which
        // FWMPOS divides.
        if (!(l > 0.0f)) continue;
        const std::int32_t e = con[static_cast<std::size_t>(k)];
        bySegment.push_back({e, l, k + 1});
        // Only neighbouring segments with the same signed number are merged. Elements 7, 7, -9
        // with lengths 1, 2, 3 give 7 with length 3 from segment 1, and -9 with length 3 from
        // segment 3. An element that returns after another one gets a second entry.
        if (!byElement.empty() && byElement.back().id == e) {
            byElement.back().length += l;
        } else {
            byElement.push_back({e, l, k + 1});
        }
    }
    std::vector<Entry> list;
    // Only the first six characters of the mode are compared, so a longer spelling with the same
    // start is accepted.
    if (mode.substr(0, std::min<std::size_t>(6, mode.size())) == "BY-SEG") {
        list = bySegment;
    } else if (mode.substr(0, std::min<std::size_t>(6, mode.size())) == "BY-ELE") {
        list = byElement;
    } else if (mode.substr(0, std::min<std::size_t>(6, mode.size())) == "BY-ADR") {
        list = byElement;
        // The element number is turned into its external number, and a member of that name is
        // looked up, first with a leading underscore and then without. For 12 that is "_12", then
        // "12"; if neither exists the entry keeps its place with JNOADR.
        for (Entry& entry : list) {
            std::int32_t external = -1, st = 0;
            GTEEXT(std::abs(entry.id), external, st);
            std::int32_t address = JNOADR, at = 0;
            if (st == 0 && s.memResolved) {
                const std::string number10 = std::to_string(external);
                DSKEYC(s.mem, s.nam, RightAdjusted("_" + number10), at, address);
                if (address == JNOADR) DSKEYC(s.mem, s.nam, RightAdjusted(number10), at, address);
            }
            entry.id = address;
        }
    } else {
        support::MSGPUT("Programming error. Sorry!");
        support::MSGSYS("GTELEN");
    }
    // The positions span needs one value more than the others, for the closing 1.
    const std::size_t room = std::min({identifiers.size(), lengths.size(), indexes.size(),
                                       positions.empty() ? std::size_t{0} : positions.size() - 1});
    const std::size_t m = std::min(list.size(), room);
    float total = 0.0f;
    // The total covers only the entries delivered, so the positions still run from 0 to 1 when the
    // list is cut short. Lengths 2, 3, 5 give 0, 0.2, 0.5 and 1.
    for (std::size_t k = 0; k < m; ++k) total += list[k].length;
    float before = 0.0f;
    for (std::size_t k = 0; k < m; ++k) {
        identifiers[k] = list[k].id;
        lengths[k] = list[k].length;
        indexes[k] = list[k].index;
        positions[k] = total > 0.0f ? before / total : 0.0f;
        before += list[k].length;
    }
    // The end is written as exactly 1 rather than summed up, which avoids rounding. An empty list
    // still gets this one value.
    if (!positions.empty()) positions[m] = 1.0f;
    number = static_cast<std::int32_t>(m);
}

void FWMCHP(std::int32_t member, std::int32_t& number, std::span<float> positions) {
    PositionState& s = State();
    number = 0;
    // The position table is looked up only after MEM.CHK has been found; as long as either is
    // missing, the next call tries again.
    if (!s.chkResolved) {
        std::int32_t t = 0;
        const bool chk = LookUpField("MEM.CHK", t, s.chk);
        s.mem = chk ? t : s.mem;
        s.chkResolved = chk && LookUpField("POS.VAL", s.pos, s.val);
    }
    if (!s.chkResolved || !DSRECQ(member, s.mem)) return;
    std::int32_t record = JNOADR;
    DSINT1(JGET, s.mem, member, s.chk, record);
    // The member stores only the address of its position record. With no address, or one that
    // leads to no record, the number stays 0.
    if (record == JNOADR || !DSRECQ(record, s.pos)) return;
    std::array<float, kPositionRoom> values{};
    std::int32_t stored = 0;
    DSRAR1(JGET, s.pos, record, s.val, values, kPositionRoom, stored);
    const std::size_t count =
        std::min({static_cast<std::size_t>(std::clamp(stored, 0, kPositionRoom)), positions.size()});
    for (std::size_t k = 0; k < count; ++k) positions[k] = std::clamp(values[k], 0.0f, 1.0f);
    number = static_cast<std::int32_t>(count);
}

void FWMPOS(std::int32_t member, std::int32_t n, std::span<float> positions, std::span<std::int32_t> elements,
            std::span<float> coordinates) {
    if (n < 1) {
        support::MSGPUT("No positions given on member");
        support::MSGSYS("FWMPOS");
    }
    std::array<std::int32_t, kSegmentRoom> ids{}, indexes{};
    std::array<float, kSegmentRoom> lengths{};
    std::array<float, kSegmentRoom + 1> relative{};
    std::int32_t m = 0;
    // Merged elements are needed here, because the natural coordinate runs over the whole element
    // and not over one of its segments. The sign of the number gives the element's direction along
    // the member.
    GTELEN(member, "BY-ELE", m, ids, lengths, relative, indexes);
    float total = 0.0f;
    for (std::int32_t k = 0; k < m; ++k) total += lengths[static_cast<std::size_t>(k)];
    const std::size_t count =
        std::min({static_cast<std::size_t>(n), positions.size(), elements.size(), coordinates.size()});
    // Positions are clamped in place, so the caller sees the values really used. For a member
    // without elements the inner loop does not run and the two output spans are left unchanged.
    for (std::size_t i = 0; i < count; ++i) {
        positions[i] = std::clamp(positions[i], 0.0f, 1.0f);
        const float d = total * positions[i];
        float before = 0.0f;
        for (std::int32_t k = 0; k < m; ++k) {
            const float l = lengths[static_cast<std::size_t>(k)];
            const float upTo = before + l;
            // The factor keeps a point at an element's end in that element when rounding leaves
            // the running sum just below the distance.
            if (upTo >= 0.999999f * d) {
                const std::int32_t e = ids[static_cast<std::size_t>(k)];
                // Maps the distance inside the element to -1..1. With lengths 4 and 6, position
                // 0.55 is distance 5.5, which lies 1.5 into the second element and gives -0.5. An
                // element running against the member turns this into 0.5.
                float xi = 2.0f * (d - before) / l - 1.0f;
                if (e < 0) xi = -xi;
                elements[i] = std::abs(e);
                coordinates[i] = xi;
                break;
            }
            before = upTo;
        }
    }
}

void FWLCST(std::string_view name, std::int32_t& status) {
    PositionState& s = State();
    std::int32_t previous = 1, st = 0;
    // The load cases are looked up in directory 1; the caller's directory is put back on either
    // path, before any result is reported.
    GETDIR(previous);
    SETDIR(1, st);
    if (!s.resResolved) s.resResolved = LookUpField("RES.NAM", s.res, s.resNam);
    std::string key(support::TrimBlank(name));
    key = RightAdjusted(key);
    // The comparison is by exact spelling after the name is right-adjusted, so "ALL" is looked up
    // as an ordinary load-case name.
    if (key == "        " || key == " CURRENT" || key == " Current" || key == "     All") {
        // The set is a record of the set table of the caller's directory (the superelement
        // directory keeps the set tables); its members are RES records of directory 1, whose
        // names the key routine reads there.
        SETDIR(previous, st);
        if (s.selection > 0 && s.resResolved) {
            DMSORT(s.selection, 1, 0, s.res, 2, true, 0, &environment::EFNKEY, s.resNam);
            DMOPEN(s.selection);
            DMITYP(s.selection, s.res);
            s.walking = true;
            status = 0;
        } else {
            support::MSGPUT("A Selection of Load cases is not defined.");
            support::MSGUSE(1);
            status = -1;
        }
        return;
    }
    std::int32_t at = 0, address = JNOADR;
    // This lookup has to come before the directory is switched back, as the RES names are those of
    // directory 1.
    if (s.resResolved) DSKEYC(s.res, s.resNam, key, at, address);
    SETDIR(previous, st);
    if (address != JNOADR) {
        s.walking = false;
        s.single = address;
        status = address;
        return;
    }
    support::MSGPUT("Loadcase $$$$$$$$ does not exist.");
    support::MSGITX(support::TrimBlank(name));
    support::MSGUSE(1);
    status = -1;
}

void FWLCNX(std::int32_t& address) {
    PositionState& s = State();
    address = JNOADR;
    if (s.walking) {
        if (s.selection > 0) {
            std::int32_t directory = 0, sub = 0, type = 0, identifier = JNOADR;
            DMNEXT(s.selection, directory, sub, type, identifier);
            // An identifier that is not positive counts as the end of the walk.
            address = identifier > 0 ? identifier : JNOADR;
        } else {
            support::MSGPUT("A Selection of Loadcases is not defined.");
            support::MSGUSE(1);
        }
        return;
    }
    // Clearing the stored case makes the next call report the end, so callers can use the same
    // loop for one case and for a selection.
    address = s.single;
    s.single = JNOADR;
}

// Reaching the end in FWLCNX does not close the set; this call does. After a single case, or when
// called twice, it does nothing.
void FWLCEN() {
    PositionState& s = State();
    if (!s.walking) return;
    if (s.selection > 0) DMCLOS(s.selection);
    s.walking = false;
}

}  // namespace kalbro::frame
