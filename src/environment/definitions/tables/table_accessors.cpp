/*
 * Reads and writes the records of functions, SN curves and direction angles, sets which members a
 * command works on, and supplies the text, search and sort helpers around this. The table routines
 * share one path: Field turns a "TABLE.FIELD" text into handles, a key or index search gives the
 * record address, and a typed call moves the data. A handle of 0 or the address JNOADR marks a
 * failed step. Two states outlive a call: the stochastic switch kept here and the member selection
 * reached through MEMSEL, which EFMSEL changes.
 */
#include "environment/definitions/tables/table_accessors.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/named_sets.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/real_format.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::environment {

using namespace kalbro::database;

namespace {

void Blank(std::span<char> text) { std::fill(text.begin(), text.end(), ' '); }

// Copies the value to the field from position at, cut at the field's end.
std::size_t Place(std::span<char> field, std::size_t at, std::string_view value) {
    // The result is the position after the last character written, so calls can be chained; once
    // the field is full, further calls write nothing.
    std::size_t i = 0;
    for (; i < value.size() && at + i < field.size(); ++i) field[at + i] = value[i];
    return at + i;
}

// An unknown field gives 0, which callers test with "<= 0" before they use the handle.
std::int32_t Field(std::string_view name, std::int32_t& table) {
    std::int32_t field = 0, kind = 0, st = 0;
    DSIDNM(name, table, field, kind, st);
    return st == 0 ? field : 0;
}

struct FunctionFields {
    std::int32_t table = 0, nam = 0, typ = 0, txt = 0, scl = 0, par = 0;
};

// The SN2 half is filled only when the SNC search finds nothing.
struct CurveFields {
    std::int32_t sncTable = 0, sncName = 0, sncThickness = 0;
    std::int32_t sn2Table = 0, sn2Name = 0, sn2Thickness = 0;
};

std::int32_t& StochasticSwitch() {
    static std::int32_t value = 1;
    return value;
}

// Single-precision nearest integer, halves away from zero.
std::int32_t Nearest(float value) { return static_cast<std::int32_t>(std::lround(value)); }

// One loop serves any number of companion arrays: each exchange of two values is repeated in the
// index and in every companion, so the rows stay together.
template <typename... Companions>
void ExchangeSort(std::int32_t mode, std::int32_t count, std::span<float> values, std::span<std::int32_t> index,
                  Companions&... companions) {
    // The count is cut to the shortest array, and a negative count becomes 0, so no access leaves
    // an array.
    std::int32_t n = std::max(
        0, std::min({count, static_cast<std::int32_t>(values.size()), static_cast<std::int32_t>(index.size())}));
    ((n = std::min(n, static_cast<std::int32_t>(companions.size()))), ...);
    for (std::int32_t i = 0; i < n; ++i) index[i] = i + 1;
    for (std::int32_t i = 0; i + 1 < n; ++i) {
        for (std::int32_t j = i + 1; j < n; ++j) {
            // Ascending order leaves equal values alone, while descending order exchanges them
            // too: 5, 5 comes back with the index 2, 1. Ascending 3, 1, 2 becomes 1, 2, 3 with the
            // index 2, 3, 1. Comparisons with a NaN are false in both modes.
            const bool exchange = mode == 1 ? values[i] > values[j] : values[i] <= values[j];
            if (!exchange) continue;
            std::swap(values[i], values[j]);
            std::swap(index[i], index[j]);
            (companions.Exchange(static_cast<std::size_t>(i), static_cast<std::size_t>(j)), ...);
        }
    }
}

}  // namespace

// Any operation other than "PUT" reads. On entry count is the number of parameters offered or
// wanted, on return the number actually held, never more than was asked for.
void EFFUNA(std::string_view operation, std::string_view name, std::span<char> type, std::span<char> texts,
            std::int32_t textLength, std::span<std::int32_t> scales, std::int32_t& count, std::span<float> parameters,
            std::int32_t& status) {
    status = 0;
    const bool put = support::TrimBlankRight(operation) == "PUT";
    // The handles are looked up at every call: FUN exists in the common directory and in the
    // body directories of the response statistics, and a program run may open more than one
    // model.
    FunctionFields f;
    {
        f.nam = Field("FUN.NAM", f.table);
        std::int32_t t = 0;
        f.typ = Field("FUN.TYP", t);
        f.txt = Field("FUN.TXT", t);
        f.scl = Field("FUN.SCL", t);
        f.par = Field("FUN.PAR", t);
    }
    const std::string key(name.substr(0, std::min<std::size_t>(8, name.size())));
    std::int32_t position = 0, record = JNOADR;
    if (f.table > 0 && f.nam > 0) DSKEYC(f.table, f.nam, key, position, record);
    if (record == JNOADR && !put) {
        support::MSGPUT("Function named $$$$$$$$ does not exist");
        support::MSGITX(key);
        support::MSGPUT("No function control data return");
        support::MSGUSE(2);
        count = 0;
        status = -1;
        return;
    }
    // Only a PUT gets this far without handles, because a read has already left with its message.
    if (f.table <= 0 || f.nam <= 0) {
        status = -1;
        return;
    }
    // A PUT under a new name creates the record with room for count parameters and stores the name
    // at once; a PUT under a known name writes into the record that is there.
    if (record == JNOADR) {
        const std::int32_t sizes[] = {std::max(0, count)};
        const std::int32_t fields[] = {f.par};
        std::int32_t st = 0;
        DEDYRV(f.table, 1, sizes, fields, record, st);
        if (st != 0 || record == JNOADR) {
            status = -1;
            return;
        }
        std::string padded(key);
        padded.resize(8, ' ');
        std::int32_t len = 8;
        DSCHR1(JPUT, f.table, record, f.nam, padded, len);
    }
    const std::int32_t direction = put ? JPUT : JGET;
    std::int32_t len = static_cast<std::int32_t>(type.size());
    DSCHR1(direction, f.table, record, f.typ, type, len);
    if (textLength > 0) {
        // At most three texts are moved, and only whole ones: with 200 characters and a length of
        // 80, room is 200, the remainder 40 is dropped and two texts are left.
        const std::size_t room = std::min<std::size_t>(texts.size(), 3 * static_cast<std::size_t>(textLength));
        TextArray array{texts.first(room - room % static_cast<std::size_t>(textLength)), textLength};
        std::int32_t n2 = array.Count(), tlen = textLength;
        DSCAR1(direction, f.table, record, f.txt, array, array.Count(), n2, tlen);
    }
    std::int32_t n2 = static_cast<std::int32_t>(std::min<std::size_t>(2, scales.size()));
    DSIAR1(direction, f.table, record, f.scl, scales, n2, n2);
    const std::int32_t wanted = std::max(0, std::min(count, static_cast<std::int32_t>(parameters.size())));
    std::int32_t held = wanted;
    DSRAR1(direction, f.table, record, f.par, parameters, wanted, held);
    if (put) {
        // The stored length: a read with no room.
        float none = 0.0f;
        DSRAR1(JGET, f.table, record, f.par, std::span<float>(&none, 0), 0, held);
    }
    // A PUT of 10 parameters into a record that holds 6 returns 6, which is how the caller learns
    // that the rest was not stored.
    count = std::min(count, held);
}

// SNC is searched first and SN2 only after it fails; table and thi then name whichever table had
// the curve, so the access below is the same for both. The status is written only on failure, so
// the caller must set it beforehand.
void EFTSNC(std::string_view operation, std::string_view name, std::span<float, 3> thickness, std::int32_t& status) {
    // The handles are looked up at every call (SN2 exists only in some models).
    CurveFields c;
    {
        c.sncName = Field("SNC.NAM", c.sncTable);
        std::int32_t t = 0;
        c.sncThickness = Field("SNC.THI", t);
    }
    std::string key(name.substr(0, std::min<std::size_t>(16, name.size())));
    key.resize(16, ' ');
    std::int32_t table = 0, thi = 0, record = JNOADR, position = 0;
    if (c.sncTable > 0 && c.sncName > 0) {
        DSKEYC(c.sncTable, c.sncName, key, position, record);
        // An address that DSRECQ does not accept for this table counts as not found, which lets
        // the search go on to SN2.
        if (record != JNOADR && !DSRECQ(record, c.sncTable)) record = JNOADR;
        if (record != JNOADR) table = c.sncTable, thi = c.sncThickness;
    }
    if (record == JNOADR) {
        {
            c.sn2Name = Field("SN2.NAM", c.sn2Table);
            std::int32_t t = 0;
            c.sn2Thickness = Field("SN2.THI", t);
        }
        if (c.sn2Table > 0 && c.sn2Name > 0) {
            DSKEYC(c.sn2Table, c.sn2Name, key, position, record);
            if (record != JNOADR && !DSRECQ(record, c.sn2Table)) record = JNOADR;
            if (record != JNOADR) table = c.sn2Table, thi = c.sn2Thickness;
        }
    }
    const std::string_view trimmed = support::TrimBlankRight(key);
    auto cannotAccess = [&] {
        support::MSGPUT("Cannot access thickness correction for");
        support::MSGADD(1, trimmed);
        support::MSGUSE(2);
    };
    if (record == JNOADR) {
        support::MSGPUT(trimmed);
        support::MSGADD(1, "is not an SN curve");
        cannotAccess();
        status = -1;
        return;
    }
    const std::string_view op = support::TrimBlankRight(operation);
    if (op == "GET") {
        std::int32_t n2 = 3;
        DSRAR1(JGET, table, record, thi, thickness, 3, n2);
    } else if (op == "PUT") {
        float v[3] = {0.0f, 0.0f, 0.0f};
        // A first value that is not above zero switches the whole correction off: 0, 25, 0.25 is
        // stored as 0, 0, 0, while 25, 0.25, 1 is stored unchanged.
        if (thickness[0] > 0.0f) std::copy(thickness.begin(), thickness.end(), v);
        std::int32_t n2 = 3;
        DSRAR1(JPUT, table, record, thi, v, 3, n2);
    } else {
        support::MSGPUT("PROGRAMMING ERROR: Illegal ACTION in EFTSNC");
        support::MSGPUT("EFTSNC called with ACTION:");
        support::MSGADD(1, op);
        support::MSGADD(0, ", SNCNAM:");
        support::MSGADD(1, trimmed);
        cannotAccess();
        status = -2;
    }
}

// Follows the DIR index from position 1, so the angles come out in key order and not in storage
// order.
void EFLDWD(std::int32_t capacity, std::int32_t& count, std::span<float> angles, std::int32_t& overflow) {
    overflow = 0;
    count = 0;
    std::int32_t table = 0, t = 0;
    const std::int32_t dir = Field("DWD.DIR", table);
    const std::int32_t ang = Field("DWD.ANG", t);
    if (dir <= 0 || ang <= 0) return;
    std::int32_t n = 0;
    DSNREC(table, n);
    const std::int32_t room = std::max(0, std::min(capacity, static_cast<std::int32_t>(angles.size())));
    count = std::min(room, n);
    for (std::int32_t i = 1; i <= count; ++i) {
        std::int32_t record = JNOADR;
        DSADIX(table, dir, JNONE, i, record);
        float radians = 0.0f;
        if (record > 0) DSREA1(JGET, table, record, ang, radians);
        // The factor turns radians into hundredths of a degree, so the angle is rounded to two
        // decimals: 0.5 rad gives 2864.79, k is 2865 and the result is about 28.65 degrees.
        const std::int32_t k = Nearest(radians * 5729.5776f);
        float degrees = static_cast<float>(k + 36000) / 100.0f - 360.0f;
        if (std::fabs(degrees) < 0.001f) degrees = 0.0f;
        angles[static_cast<std::size_t>(i - 1)] = degrees;
    }
    // With room for 8 and 10 records, count is 8 and overflow 2.
    if (n > room) overflow = n - room;
}

// Sort key callback that EFMSEL hands to DMSORT. The record is read in the given directory, and
// the current one is put back before returning, so the sort does not notice the change.
void EFNKEY(std::int32_t directory, std::int32_t, std::int32_t table, std::int32_t record, std::int32_t nameField,
            std::span<std::int32_t> key) {
    std::int32_t current = 0, st = 0;
    GETDIR(current);
    if (directory != current) SETDIR(directory, st);
    std::uint32_t words[2] = {0, 0};
    std::string name(8, ' ');
    std::int32_t len = 8;
    DSCHR1(JGET, table, record, nameField, name, len);
    const std::size_t n = static_cast<std::size_t>(std::clamp(len, 0, 8));
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t byte = static_cast<unsigned char>(name[i]);
        // Lower-case letters are folded onto upper case ('a' 0x61 becomes 0x41), so names
        // differing only in case get equal keys.
        if (byte >= 0x60) byte -= 32;
        // The first character ends in the highest byte, so comparing the integers compares ASCII
        // names from the left: "MEM1" gives 0x4D454D31 in the first word.
        words[i / 4] = words[i / 4] * 256u + byte;
    }
    for (std::size_t i = 0; i < 2 && i < key.size(); ++i) key[i] = static_cast<std::int32_t>(words[i]);
    if (directory != current) SETDIR(current, st);
}

// On return status is 0 when a loop over a set or all members is ready, the record address when
// one member was named, and -1 when nothing fits. The text is compared as 8 characters, so the
// keywords must arrive right-justified: "ALL" padded on the right is looked up as a name.
void EFMSEL(std::string_view selection, std::int32_t& status) {
    status = 0;
    std::int32_t directory = 0;
    GETDIR(directory);
    std::string s(selection.substr(0, std::min<std::size_t>(8, selection.size())));
    s.resize(8, ' ');
    std::int32_t memTable = 0;
    const std::int32_t memName = Field("MEM.NAM", memTable);
    MemberSelection& m = MEMSEL();
    auto startAll = [&] {
        MemberSelectionSet(0);
        MemberSelectionLoop(true);
        MemberSelectionCursor(-1);
    };
    auto notDefined = [&] {
        support::MSGPUT("A Selection of Members is not defined.");
        support::MSGUSE(1);
        status = -1;
    };
    // The set is sorted by member name before it is opened, so the loop that follows meets the
    // members in name order.
    auto walkSet = [&](std::int32_t set) {
        DMSORT(set, directory, 0, memTable, 2, true, 0, &EFNKEY, memName);
        DMOPEN(set);
        DMITYP(set, memTable);
        MemberSelectionLoop(true);
        status = 0;
    };
    if (s == "        " || s == " CURRENT" || s == " Current") {
        // A selection of 0 falls back to the set " DEFAULT", or to all members when there is none.
        // The test further down reads m.selection again, so it sees the set just stored.
        if (m.selection == 0) {
            std::int32_t set = 0;
            bool found = false;
            DMFNAM(" DEFAULT", memTable, set, found);
            if (!found || set == 0) {
                startAll();
                return;
            }
            MemberSelectionSet(set);
        }
        if (m.selection > 0) {
            walkSet(m.selection);
        } else {
            notDefined();
        }
        return;
    }
    if (s == "     ALL" || s == "     All") {
        startAll();
        return;
    }
    std::int32_t position = 0, record = JNOADR;
    if (memTable > 0 && memName > 0) DSKEYC(memTable, memName, s, position, record);
    MemberSelectionCursor(record);
    // A member is tried before a set, so it wins when both bear the same name.
    if (record > 0) {
        MemberSelectionLoop(false);
        status = record;
        return;
    }
    // Only JNOADR means that no member has this name and lets the search go on to the sets.
    if (record != JNOADR) return;
    std::int32_t set = 0;
    bool found = false;
    DMFNAM(s, memTable, set, found);
    if (!found) {
        support::MSGPUT("Member $$$$$$$$ does not exist.");
        support::MSGITX(s);
        support::MSGUSE(1);
        status = -1;
        return;
    }
    MemberSelectionSet(set);
    walkSet(set);
}

void EFGTRJ(std::string_view key, std::span<char> text, int& status) {
    ui::XSGTXT(key, text, status);
    support::TXEDIT(text, "Right");
}

// Each element is justified within its own length. An element length of zero or less returns count
// 0 and leaves the status alone.
void EFGVRJ(std::string_view key, std::span<char> texts, std::int32_t elementLength, std::int32_t capacity,
            std::int32_t& count, int& status) {
    count = 0;
    if (elementLength <= 0) return;
    const std::int32_t room =
        std::min(capacity, static_cast<std::int32_t>(texts.size() / static_cast<std::size_t>(elementLength)));
    int n = 0;
    ui::XSGTVC(key, texts, elementLength, room, n, status);
    // The returned number is clamped to the room, which keeps every subspan of the loop inside
    // texts.
    count = std::clamp(n, 0, std::max(0, room));
    for (std::int32_t i = 0; i < count; ++i)
        support::TXEDIT(
            texts.subspan(static_cast<std::size_t>(i) * std::size_t(elementLength), std::size_t(elementLength)),
            "Right");
}

// Leading blanks and null characters are dropped; a text of nothing else is left as it is.
void EFLJST(std::span<char> text) {
    std::size_t first = 0;
    while (first < text.size() && (text[first] == ' ' || text[first] == '\0')) ++first;
    if (first >= text.size()) return;
    // At most 132 characters are kept; the copy is needed because Blank wipes the text they come
    // from.
    const std::size_t n = std::min<std::size_t>(132, text.size() - first);
    const std::string moved(text.data() + first, n);
    Blank(text);
    Place(text, 0, moved);
}

// Joins the words of the text with dashes and may add the value: "A B" with 0.25 and a name of 12
// characters gives "A-B-0.2500". The name is blanked first, so text must not share its storage.
void EFNMRL(std::string_view text, float value, std::span<char> name) {
    Blank(name);
    std::size_t position = 0;
    std::size_t i = 0;
    bool first = true;
    while (true) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\0')) ++i;
        if (i >= text.size()) break;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\0') ++i;
        if (!first) position = Place(name, position, "-");
        position = Place(name, position, text.substr(start, i - start));
        first = false;
    }
    // The value is added only when the name buffer is longer than the whole text, its blanks
    // included; whatever does not fit is cut by Place.
    if (name.size() > text.size()) {
        position = Place(name, position, "-");
        char buffer[24];
        std::fill(std::begin(buffer), std::end(buffer), ' ');
        int used = 0;
        support::TXFMTR(value, "Left", "(F6.4)", 0, buffer, 6, used);
        Place(name, position, support::TrimBlankRight(std::string_view(buffer, sizeof buffer)));
    }
}

// Gives the position, from 1, of the first entry within the tolerance, not the nearest: 1.0 in
// 0.95, 1.0 with tolerance 0.1 gives 1. A NaN matches nothing.
std::int32_t EFFTOL(float value, std::span<const float> list, std::int32_t count, float tolerance) {
    const std::int32_t n = std::min(count, static_cast<std::int32_t>(list.size()));
    for (std::int32_t i = 0; i < n; ++i)
        if (tolerance >= std::fabs(value - list[i])) return i + 1;
    return -1;
}

// Trailing blanks do not count but leading blanks and case do: "AB" matches "AB  " and not "  AB".
// The result is the position from 1.
std::int32_t EFFTXT(std::string_view text, std::span<const char> list, std::int32_t elementLength, std::int32_t count) {
    if (elementLength <= 0) return -1;
    const std::int32_t n =
        std::min(count, static_cast<std::int32_t>(list.size() / static_cast<std::size_t>(elementLength)));
    const std::string_view wanted = support::TrimBlankRight(text);
    for (std::int32_t i = 0; i < n; ++i) {
        const std::string_view e(list.data() + static_cast<std::size_t>(i) * std::size_t(elementLength),
                                 std::size_t(elementLength));
        if (support::TrimBlankRight(e) == wanted) return i + 1;
    }
    return -1;
}

// Moves raw bytes, so the element type does not matter: element 2 is bytes 8 to 11. The two
// positions must differ because swap_ranges needs separate ranges; ExchangeSort ensures this with
// j above i.
void FourByteArray::Exchange(std::size_t i, std::size_t j) {
    std::swap_ranges(bytes_.begin() + static_cast<std::ptrdiff_t>(4 * i),
                     bytes_.begin() + static_cast<std::ptrdiff_t>(4 * i + 4),
                     bytes_.begin() + static_cast<std::ptrdiff_t>(4 * j));
}

void EFSRT2(std::int32_t mode, std::int32_t count, std::span<float> values, FourByteArray companion,
            std::span<std::int32_t> index) {
    ExchangeSort(mode, count, values, index, companion);
}

void EFSRT3(std::int32_t mode, std::int32_t count, std::span<float> values, FourByteArray companion1,
            FourByteArray companion2, std::span<std::int32_t> index) {
    ExchangeSort(mode, count, values, index, companion1, companion2);
}

// Every option other than "GET" stores, and any nonzero value is kept as 1: after storing 5, a
// "GET" returns 1. Before the first store it returns 1 as well.
void EFSTSW(std::string_view option, std::int32_t& value) {
    if (support::TrimBlankRight(option) == "GET") {
        value = StochasticSwitch();
    } else {
        StochasticSwitch() = value != 0 ? 1 : 0;
    }
}

}  // namespace kalbro::environment
