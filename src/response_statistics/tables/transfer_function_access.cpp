// Accessors of the first- and second-order transfer functions.
#include "response_statistics/tables/transfer_function_access.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "response_statistics/tables/command_frame.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::response_statistics {

using namespace kalbro::database;

namespace {

// Control data of TRC or 2TC; handles: NAM, TYP, TXT, CPX, DEP.
void ControlData(FieldHandles& h, std::int32_t direction, std::string_view name, TransferControl& control,
                 std::int32_t& status, bool secondOrder) {
    // A name that does not resolve ends the call with status -1 and no message; the messages below
    // are for a name that is not stored.
    status = 0;
    if (!h.Resolve()) {
        status = -1;
        return;
    }
    const std::int32_t table = h.Table(0);
    std::int32_t record = FindNamedRecord(table, h.Field(0), name, 8);
    if (record == JNOADR) {
        // Reading and writing part here: a read of a missing name reports it and stops with
        // control untouched, while a write goes on to create the record.
        if (direction != JPUT) {
            if (secondOrder) {
                support::MSGPUT("Second order transfer function named");
                support::MSGADD(1, support::TrimBlankRight(FixedText(name, 8)));
                support::MSGADD(1, "does not exist.");
            } else {
                support::MSGPUT("Transfer function named $$$$$$$$ does not exist");
                support::MSGITX(FixedText(name, 8));
            }
            support::MSGPUT("No transfer function control data returned");
            support::MSGUSE(2);
            status = -1;
            return;
        }
        // The new record is checked before use, since DEDYRN reports failure through st as well as
        // through the address it hands back.
        std::int32_t st = 0;
        DEDYRN(table, record, st);
        if (st != 0 || record == JNOADR) {
            status = -1;
            return;
        }
        // The name is stored blank-padded to 8 characters, the same form FindNamedRecord pads its
        // search key to, so later calls find this record.
        std::string key = FixedText(name, 8);
        std::int32_t len = 8;
        DSCHR1(JPUT, table, record, h.Field(0), key, len);
    }
    // The buffer has the full field width in both directions: a write sends the type cut or padded
    // to 16 characters, and a read has 16 blanks or characters to overwrite.
    std::string type = FixedText(control.type, 16);
    std::int32_t typeLength = 16;
    DSCHR1(direction, table, record, h.Field(1), type, typeLength);
    // The three text lines travel as one block of 216 characters, line i starting at i * 72; the
    // second line (i = 1) takes characters 72 to 143.
    std::string lines(3 * 72, ' ');
    if (direction == JPUT) {
        for (std::size_t i = 0; i < 3; ++i) lines.replace(i * 72, 72, FixedText(control.text[i], 72));
    }
    std::int32_t stored = 3, lineLength = 72;
    DSCAR1(direction, table, record, h.Field(2), TextArray{lines, 72}, 3, stored, lineLength);
    // These two calls work directly on the members of control, so the direction alone decides
    // whether the caller's values are stored or replaced.
    DSINT1(direction, table, record, h.Field(3), control.complex);
    DSREA1(direction, table, record, h.Field(4), control.depth);
    // Only a read copies the buffers back, so a write leaves the caller's type and text as they
    // were, without padding.
    if (direction != JPUT) {
        control.type = type;
        for (std::size_t i = 0; i < 3; ++i) control.text[i] = lines.substr(i * 72, 72);
    }
}

// Position (from 0) of the first entry matching the direction(s) and Froude number among the
// first `count` entries, -1 when none does.
std::int32_t MatchEntry(std::span<const float> directions1, std::span<const float> directions2,
                        std::span<const float> froude, std::size_t count, float direction1, float direction2,
                        float froudeNumber, bool twoDirections) {
    // Both tolerances are read from the settings at each call, so a changed setting takes effect
    // at the next search.
    const float toleranceDirection = RealSetting("TOLER DIR DEG"), toleranceFroude = RealSetting("TOLER FROUDE");
    for (std::size_t i = 0; i < count; ++i) {
        // Stored radians are turned into degrees before comparing: 1.5708 gives about 90.0002,
        // which matches a request for 90 under a tolerance of 0.01. A difference equal to the
        // tolerance still matches.
        if (std::fabs(direction1 - directions1[i] * kDegreesPerRadian) > toleranceDirection) continue;
        // directions2 is looked at only when twoDirections is set, so first-order callers may pass
        // any array there. The pair is ordered: (30, 60) does not match a stored (60, 30).
        if (twoDirections && std::fabs(direction2 - directions2[i] * kDegreesPerRadian) > toleranceDirection) continue;
        if (std::fabs(froudeNumber - froude[i]) > toleranceFroude) continue;
        return static_cast<std::int32_t>(i);
    }
    return -1;
}

// The second line is left to the caller, because readers say that no data was returned and the
// writer that none was stored.
void NameMissing(std::string_view name, std::string_view second) {
    support::MSGPUT("Transfer function named $$$$$$$$ does not exist");
    support::MSGITX(FixedText(name, 8));
    support::MSGPUT(second);
    support::MSGUSE(2);
}

// The placeholders stand in the order name, direction, Froude number, and the value calls must
// follow that same order. The direction is shown in degrees, as the caller gave it.
void EntryMissing(std::string_view name, float direction, float froude) {
    support::MSGPUT("Transfer function $$$$$$$$, for wave direction $$$$G$$$");
    support::MSGPUT("and Froude number $$$$G$$$ does not exist.");
    support::MSGPUT("No transfer function data returned");
    support::MSGITX(FixedText(name, 8));
    support::MSGIRE(direction);
    support::MSGIRE(froude);
    support::MSGUSE(2);
}

// The TRD record of the entry of a first-order transfer function; handles NAM, DIR, FWS, TFD
// of TRC. JNOADR with the messages issued when the name or the entry is missing.
std::int32_t FirstOrderEntry(FieldHandles& h, std::string_view name, float direction, float froude,
                             std::int32_t& status) {
    // The caller must have run h.Resolve() successfully just before, as the handles are used here
    // without a further check.
    const std::int32_t trc = h.Table(0);
    const std::int32_t record = FindNamedRecord(trc, h.Field(0), name, 8);
    if (record == JNOADR) {
        NameMissing(name, "No transfer function data returned");
        status = -1;
        return JNOADR;
    }
    const std::vector<float> dirs = DynamicValues<float>(trc, record, h.Field(1));
    const std::vector<float> fws = DynamicValues<float>(trc, record, h.Field(2));
    const std::vector<std::int32_t> tfd = DynamicValues<std::int32_t>(trc, record, h.Field(3));
    // The three arrays are parallel: index i of each describes the same entry. Taking the shortest
    // length keeps the search inside all of them when their lengths differ.
    const std::size_t n = std::min({dirs.size(), fws.size(), tfd.size()});
    // dirs is passed twice only to fill the second direction argument, which is not read when
    // twoDirections is false.
    const std::int32_t i = MatchEntry(dirs, dirs, fws, n, direction, 0.0f, froude, false);
    // The test of i comes first so that -1 is never used as an index. DSRECQ then checks the
    // stored address against the TRD table, and an address it rejects is reported like a missing
    // entry.
    if (i < 0 || !DSRECQ(tfd[static_cast<std::size_t>(i)], h.Table(4))) {
        EntryMissing(name, direction, froude);
        status = -1;
        return JNOADR;
    }
    return tfd[static_cast<std::size_t>(i)];
}

// RSTRDG, RSTRFV and RSTRDP share this one object, and each resolves it again before use. Their
// code relies on the order of the names: 0 to 3 are TRC fields, 4 to 6 are TRD fields, and
// Table(4) is the TRD table.
FieldHandles& FirstOrderHandles() {
    static FieldHandles h{"TRC.NAM", "TRC.DIR", "TRC.FWS", "TRC.TFD", "TRD.FRQ", "TRD.REA", "TRD.IMA"};
    return h;
}

}  // namespace

// The names are kept as views, so the text passed in must outlive the object; string literals do.
// Table 0 and field -1 mark a handle as unresolved, and FindNamedRecord turns both away.
FieldHandles::FieldHandles(std::initializer_list<std::string_view> names)
    : names_(names), tables_(names.size(), 0), fields_(names.size(), -1) {}

// The loop runs on after an unknown name and resets that handle to 0 and -1, so no handle from an
// earlier directory survives a failed call.
bool FieldHandles::Resolve() {
    bool known = true;
    for (std::size_t i = 0; i < names_.size(); ++i) {
        std::int32_t table = 0, field = -1;
        if (LookUpField(names_[i], table, field)) {
            tables_[i] = table;
            fields_[i] = field;
        } else {
            tables_[i] = 0;
            fields_[i] = -1;
            known = false;
        }
    }
    return known;
}

std::string FixedText(std::string_view text, std::size_t n) { return support::PadBlank(text, n); }

// Blanks around the option are ignored but case counts: "PUT " writes, while "put" reads.
std::int32_t AccessDirection(std::string_view option) { return support::TrimBlank(option) == "PUT" ? JPUT : JGET; }

// Works in two steps: ask for the stored count, then read that many elements into a vector of that
// size. An empty field gives an empty vector without a read call.
template <typename T>
std::vector<T> DynamicValues(std::int32_t table, std::int32_t record, std::int32_t field) {
    std::int32_t count = 0;
    DEDYNE(table, record, field, count);
    // This allocation can throw std::bad_alloc. RSTRDG, RSTRFV, RSTRDP and RS2TDG catch it and
    // turn it into status -1; other callers must deal with it themselves.
    std::vector<T> values(static_cast<std::size_t>(std::max(count, 0)));
    if (count <= 0) return values;
    // n goes in as the number of elements wanted and is taken afterwards as the number delivered,
    // which is why count is kept apart.
    std::int32_t n = count;
    if constexpr (std::is_same_v<T, float>) {
        DEDYAR(JGET, table, record, field, 1, n, values);
    } else {
        DEDYIA(JGET, table, record, field, 1, n, values);
    }
    // The clamp holds n between 0 and count, so the vector can shrink to what was read but never
    // grow with zeros that were not stored.
    values.resize(static_cast<std::size_t>(std::clamp(n, 0, count)));
    return values;
}

// The template body lives in this source file, so other files can link only against the types
// instantiated here. A further element type needs its own line, and a branch above for its read
// routine.
template std::vector<float> DynamicValues<float>(std::int32_t, std::int32_t, std::int32_t);
template std::vector<std::int32_t> DynamicValues<std::int32_t>(std::int32_t, std::int32_t, std::int32_t);

std::int32_t FindNamedRecord(std::int32_t table, std::int32_t field, std::string_view name, std::size_t keyLength) {
    // An unresolved handle ends as "not found" here, which lets RSTRDP and RS2TDG pass table 0
    // after a failed Resolve and reach their usual missing-name branch.
    if (table <= 0 || field < 0) return JNOADR;
    std::int32_t position = 0, record = JNOADR;
    DSKEYC(table, field, FixedText(name, keyLength), position, record);
    return record;
}

void WriteTexts(std::int32_t table, std::int32_t record, std::int32_t field, std::int32_t length,
                const std::vector<std::string>& texts) {
    // The texts are joined into one block of equal pieces: with length 4, "ab" and "cdefg" become
    // "ab  cdef". TextArray gets the same length to cut the block up again.
    std::string flat;
    for (const std::string& t : texts) flat += FixedText(t, static_cast<std::size_t>(length));
    std::int32_t n = static_cast<std::int32_t>(texts.size());
    std::int32_t stored = 0;
    DEDYNE(table, record, field, stored);
    // With nothing to write, a replace with n = 0 empties a field that holds something; a field
    // already empty is left alone.
    if (n == 0) {
        if (stored > 0) DEDYAC(kReplaceDirection, table, record, field, 1, n, TextArray{flat, length});
        return;
    }
    // The first fill uses JPUT and a later one the replace direction, so a shorter new list leaves
    // no old elements behind it.
    DEDYAC(stored > 0 ? kReplaceDirection : JPUT, table, record, field, 1, n, TextArray{flat, length});
}

// Follows the same three cases as WriteTexts: empty a filled field, fill an empty one, or replace.
// The values are taken by copy, so the caller's list is not affected.
void WriteReals(std::int32_t table, std::int32_t record, std::int32_t field, std::vector<float> values) {
    std::int32_t stored = 0;
    DEDYNE(table, record, field, stored);
    std::int32_t n = static_cast<std::int32_t>(values.size());
    if (n == 0) {
        if (stored > 0) DEDYAR(kReplaceDirection, table, record, field, 1, n, values);
        return;
    }
    DEDYAR(stored > 0 ? kReplaceDirection : JPUT, table, record, field, 1, n, values);
}

// Creates a record with empty dynamic fields and stores its 8-character name.
std::int32_t CreateNamed(std::int32_t table, std::int32_t nameField, std::string_view name) {
    std::int32_t record = JNOADR, st = 0;
    DEDYRN(table, record, st);
    if (st != 0 || record == JNOADR) return JNOADR;
    std::string key = FixedText(name, 8);
    std::int32_t len = 8;
    DSCHR1(JPUT, table, record, nameField, key, len);
    return record;
}

void RSTRCC(std::string_view option, std::string_view name, TransferControl& control, std::int32_t& status) {
    // ControlData picks the fields by position, so the order name, type, text, complex flag, depth
    // must be kept here and in RS2TCC.
    static FieldHandles h{"TRC.NAM", "TRC.TYP", "TRC.TXT", "TRC.CPX", "TRC.DEP"};
    ControlData(h, AccessDirection(option), name, control, status, false);
}

void RS2TCC(std::string_view option, std::string_view name, TransferControl& control, std::int32_t& status) {
    static FieldHandles h{"2TC.NAM", "2TC.TYP", "2TC.TXT", "2TC.CPX", "2TC.DEP"};
    // The last argument changes only the wording of the missing-name message; storage differs
    // through the handles alone.
    ControlData(h, AccessDirection(option), name, control, status, true);
}

void RSTRDG(std::string_view name, float direction, float froude, TransferValues& values, std::int32_t& status) {
    status = 0;
    // The output is emptied before any lookup, so every failure below leaves the caller with empty
    // lists rather than values from an earlier call.
    values = {};
    FieldHandles& h = FirstOrderHandles();
    try {
        if (!h.Resolve()) {
            NameMissing(name, "No transfer function data returned");
            status = -1;
            return;
        }
        const std::int32_t trd = FirstOrderEntry(h, name, direction, froude, status);
        // FirstOrderEntry has already issued the message and set status, so nothing is added here.
        if (trd == JNOADR) return;
        const std::int32_t table = h.Table(4);
        values.frequency = DynamicValues<float>(table, trd, h.Field(4));
        values.real = DynamicValues<float>(table, trd, h.Field(5));
        values.imaginary = DynamicValues<float>(table, trd, h.Field(6));
        // The three lists are cut to the shortest one, so index i can be used in all of them: with
        // lengths 10, 10 and 8, the caller gets 8 values of each.
        const std::size_t n = std::min({values.frequency.size(), values.real.size(), values.imaginary.size()});
        values.frequency.resize(n);
        values.real.resize(n);
        values.imaginary.resize(n);
    } catch (const std::bad_alloc&) {
        values = {};
        status = -1;
    }
}

void RSTRFV(std::string_view name, float direction, float froude, float frequency, float& real, float& imaginary,
            std::int32_t& status) {
    status = 0;
    FieldHandles& h = FirstOrderHandles();
    try {
        if (!h.Resolve()) {
            NameMissing(name, "No transfer function data returned");
            status = -1;
            return;
        }
        const std::int32_t trd = FirstOrderEntry(h, name, direction, froude, status);
        if (trd == JNOADR) return;
        const std::int32_t table = h.Table(4);
        const std::vector<float> frequencies = DynamicValues<float>(table, trd, h.Field(4));
        const float tolerance = RealSetting("TOLERANCE FR");
        for (std::size_t i = 0; i < frequencies.size(); ++i) {
            // The scan runs in stored order and stops at the first frequency within the tolerance,
            // even if a later one lies closer.
            if (std::fabs(frequency - frequencies[i]) > tolerance) continue;
            std::int32_t n = 1;
            std::array<float, 1> re{}, im{};
            // Only the one element needed is read. Positions in the dynamic arrays count from 1,
            // so i = 0 reads element 1.
            DEDYAR(JGET, table, trd, h.Field(5), static_cast<std::int32_t>(i) + 1, n, re);
            if (n != 1) break;
            n = 1;
            DEDYAR(JGET, table, trd, h.Field(6), static_cast<std::int32_t>(i) + 1, n, im);
            if (n != 1) break;
            // Both outputs are set only after both reads delivered a value, so the caller never
            // gets a new real part beside an old imaginary one.
            real = re[0];
            imaginary = im[0];
            return;
        }
        // Reached when no frequency matched and also when a read above delivered no element and
        // left the loop.
        status = -2;
    } catch (const std::bad_alloc&) {
        status = -1;
    }
}

void RSTRDP(std::string_view name, float direction, float froude, std::int32_t& count, std::span<const float> frequency,
            std::span<const float> real, std::span<const float> imaginary, std::int32_t& status) {
    status = 0;
    FieldHandles& h = FirstOrderHandles();
    try {
        const std::int32_t trc = h.Resolve() ? h.Table(0) : 0;
        const std::int32_t record = FindNamedRecord(trc, h.Field(0), name, 8);
        if (record == JNOADR) {
            NameMissing(name, "No transfer function data stored");
            count = 0;
            status = -1;
            return;
        }
        // The negative test must stay first, because a negative count cast to size_t would become
        // a huge number. The whole check stands before any record is created or changed.
        if (count < 0 || static_cast<std::size_t>(count) > frequency.size() ||
            static_cast<std::size_t>(count) > real.size() || static_cast<std::size_t>(count) > imaginary.size()) {
            status = -3;
            return;
        }
        const std::int32_t trd = h.Table(4);
        const std::vector<std::int32_t> tfd = DynamicValues<std::int32_t>(trc, record, h.Field(3));
        // entry stays at -1 when there is no match or when DSRECQ rejects the stored address;
        // either way a new data record is made below.
        std::int32_t entry = -1;
        if (!tfd.empty()) {
            const std::vector<float> dirs = DynamicValues<float>(trc, record, h.Field(1));
            const std::vector<float> fws = DynamicValues<float>(trc, record, h.Field(2));
            const std::size_t n = std::min({dirs.size(), fws.size(), tfd.size()});
            const std::int32_t i = MatchEntry(dirs, dirs, fws, n, direction, 0.0f, froude, false);
            if (i >= 0 && DSRECQ(tfd[static_cast<std::size_t>(i)], trd)) entry = tfd[static_cast<std::size_t>(i)];
        }
        // held is the number of frequencies already stored, and stays 0 for a new record. It
        // decides later between replacing and a first fill.
        std::int32_t held = 0;
        if (entry != JNOADR && entry >= 0) {
            DEDYNE(trd, entry, h.Field(4), held);
        } else {
            std::int32_t st = 0;
            entry = JNOADR;
            DEDYRN(trd, entry, st);
            if (st != 0 || entry == JNOADR) {
                status = -1;
                return;
            }
            // A new entry adds one element to each of the three TRC arrays, which keeps them
            // parallel for MatchEntry. The direction is stored in radians: 90 degrees becomes
            // about 1.5708.
            std::array<float, 1> radians = {direction * kRadiansPerDegree}, fn = {froude};
            std::array<std::int32_t, 1> address = {entry};
            std::int32_t one = 1;
            DEDYAR(JAPP, trc, record, h.Field(1), 1, one, radians);
            // The count argument is set again before each call, as the routine may change it.
            one = 1;
            DEDYAR(JAPP, trc, record, h.Field(2), 1, one, fn);
            one = 1;
            DEDYIA(JAPP, trc, record, h.Field(3), 1, one, address);
        }
        // One mode serves all three value fields, chosen from the frequency count alone; it relies
        // on the three being filled and emptied together.
        const std::int32_t mode = held > 0 ? kReplaceDirection : JPUT;
        // Writing no values empties a record that held some and leaves a new one empty.
        if (count == 0) {
            if (held > 0) {
                std::vector<float> none;
                // Fields 4 to 6 are the frequency, real and imaginary lists of the TRD record. The
                // TRC entry itself stays, so its direction and Froude number can be matched again
                // later.
                for (std::size_t f = 4; f <= 6; ++f) {
                    std::int32_t n = 0;
                    DEDYAR(kReplaceDirection, trd, entry, h.Field(f), 1, n, none);
                }
            }
            return;
        }
        // The spans are read-only, so their first count values are copied into vectors that can be
        // handed to DEDYAR; anything beyond count is ignored.
        std::vector<float> f(frequency.begin(), frequency.begin() + count), r(real.begin(), real.begin() + count),
            im(imaginary.begin(), imaginary.begin() + count);
        std::int32_t n = count;
        DEDYAR(mode, trd, entry, h.Field(4), 1, n, f);
        n = count;
        DEDYAR(mode, trd, entry, h.Field(5), 1, n, r);
        n = count;
        DEDYAR(mode, trd, entry, h.Field(6), 1, n, im);
    } catch (const std::bad_alloc&) {
        status = -1;
    }
}

void RS2TDG(std::string_view name, float direction1, float direction2, float froude, SecondOrderValues& values,
            std::int32_t& status) {
    status = 0;
    values = {};
    // Positions 0 to 4 belong to the 2TC control table and 5 to 8 to the 2TD data table, hence
    // Table(0) and Table(5) below.
    static FieldHandles h{"2TC.NAM", "2TC.DI1", "2TC.DI2", "2TC.FWS", "2TC.TFD",
                          "2TD.FR1", "2TD.FR2", "2TD.REA", "2TD.IMA"};
    try {
        const std::int32_t table = h.Resolve() ? h.Table(0) : 0;
        const std::int32_t record = FindNamedRecord(table, h.Field(0), name, 8);
        if (record == JNOADR) {
            support::MSGPUT("Second order transfer function named");
            support::MSGADD(1, support::TrimBlankRight(FixedText(name, 8)));
            support::MSGADD(1, "does not exist.");
            support::MSGPUT("No transfer function data returned");
            support::MSGUSE(2);
            status = -1;
            return;
        }
        const std::vector<float> d1 = DynamicValues<float>(table, record, h.Field(1));
        const std::vector<float> d2 = DynamicValues<float>(table, record, h.Field(2));
        const std::vector<float> fws = DynamicValues<float>(table, record, h.Field(3));
        const std::vector<std::int32_t> tfd = DynamicValues<std::int32_t>(table, record, h.Field(4));
        const std::size_t n = std::min({d1.size(), d2.size(), fws.size(), tfd.size()});
        // Both directions and the Froude number must match at the same index, each within its
        // tolerance.
        const std::int32_t i = MatchEntry(d1, d2, fws, n, direction1, direction2, froude, true);
        const std::int32_t data = h.Table(5);
        if (i < 0 || !DSRECQ(tfd[static_cast<std::size_t>(i)], data)) {
            support::MSGPUT("Second order transfer function $$$$$$$$ for wave directions $$$$G$$$ $$$$G$$$");
            support::MSGADD(1, "does not exist.");
            support::MSGPUT("No transfer function data returned");
            support::MSGITX(FixedText(name, 8));
            support::MSGIRE(direction1);
            support::MSGIRE(direction2);
            support::MSGUSE(2);
            status = -1;
            return;
        }
        const std::int32_t r = tfd[static_cast<std::size_t>(i)];
        values.frequency1 = DynamicValues<float>(data, r, h.Field(5));
        values.frequency2 = DynamicValues<float>(data, r, h.Field(6));
        values.real = DynamicValues<float>(data, r, h.Field(7));
        values.imaginary = DynamicValues<float>(data, r, h.Field(8));
        // Index k of the four lists forms one item, a frequency pair with its value, so all are
        // cut to the shortest length.
        const std::size_t m =
            std::min({values.frequency1.size(), values.frequency2.size(), values.real.size(), values.imaginary.size()});
        values.frequency1.resize(m);
        values.frequency2.resize(m);
        values.real.resize(m);
        values.imaginary.resize(m);
    } catch (const std::bad_alloc&) {
        values = {};
        status = -1;
    }
}

}  // namespace kalbro::response_statistics
