// Accessors of bodies, long-term responses, body matrices, workability analyses, points, wave
// directions and directional wave spectra.
#include "response_statistics/tables/table_access.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "response_statistics/tables/command_frame.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/tables/table_printer.h"
#include "support/text_handling.h"
#include "ui/buffers/data_buffer.h"
#include "ui/buffers/exchange_buffer.h"

namespace kalbro::response_statistics {

using namespace kalbro::database;

// Reads the whole field into one flat, blank-filled buffer and cuts it into pieces of length
// characters. A field with no elements gives an empty list. The pieces keep their trailing blanks,
// so callers compare them with names padded to the same length.
std::vector<std::string> ReadTexts(std::int32_t table, std::int32_t record, std::int32_t field, std::int32_t length) {
    std::int32_t count = 0;
    DEDYNE(table, record, field, count);
    std::vector<std::string> out;
    if (count <= 0) return out;
    // Three elements of 8 characters need 24 characters here; element 2, counted from 0, then
    // starts at character 16.
    std::string flat(static_cast<std::size_t>(count) * static_cast<std::size_t>(length), ' ');
    std::int32_t n = count;
    DEDYAC(JGET, table, record, field, 1, n, TextArray{flat, length});
    // The call gets n as a variable, so it is brought back into 0..count before it bounds the
    // loop; otherwise the cuts could run past the end of flat.
    n = std::clamp(n, 0, count);
    for (std::int32_t i = 0; i < n; ++i)
        out.push_back(flat.substr(static_cast<std::size_t>(i) * static_cast<std::size_t>(length),
                                  static_cast<std::size_t>(length)));
    return out;
}

namespace {

// Reports a missing item at level 2. The name is handed over after the text line whose $ field it
// fills, and an empty second drops the follow-up line.
void NamedMissing(std::string_view what, std::string_view name, std::string_view second) {
    support::MSGPUT(std::string(what) + " named $$$$$$$$ does not exist");
    support::MSGITX(FixedText(name, 8));
    if (!second.empty()) support::MSGPUT(second);
    support::MSGUSE(2);
}

// The record an accessor works on: the one under the key, or for a put a new one. When a get
// finds none, `missing` reports it; then, and when a put cannot make the record, status -1 and
// JNOADR.
template <class Missing>
std::int32_t AccessedRecord(std::int32_t table, std::int32_t nameField, std::string_view key, std::int32_t direction,
                            Missing missing, std::int32_t& status) {
    // Names are matched on 8 characters. Status is not touched when a record is found, so callers
    // set it to 0 before calling.
    std::int32_t record = FindNamedRecord(table, nameField, key, 8);
    // Only a get stops here with a message; a put goes on and makes the record under the key.
    if (record == JNOADR && direction != JPUT) {
        missing();
        status = -1;
        return JNOADR;
    }
    // Callers pass table 0 when their handles do not resolve. Nothing is created then, and the put
    // ends with status -1 on the next line.
    if (record == JNOADR) record = table > 0 ? CreateNamed(table, nameField, key) : JNOADR;
    if (record == JNOADR) status = -1;
    return record;
}

// The type (16 characters) and the three text lines (72 each) of a control record: put from the
// control's own, or got into them.
void TypeAndText(std::int32_t direction, std::int32_t table, std::int32_t record, std::int32_t typeField,
                 std::int32_t textField, std::string& type, std::array<std::string, 3>& text) {
    // One buffer serves both directions: on a put it carries the padded type to the record, on a
    // get it is the room the stored type is read into.
    std::string stored = FixedText(type, 16);
    std::int32_t typeLength = 16;
    DSCHR1(direction, table, record, typeField, stored, typeLength);
    std::string lines;
    // The three lines travel as one string of 216 characters. On a get they start blank, so old
    // text of the control cannot show through where less is stored.
    for (const std::string& t : text) lines += FixedText(direction == JPUT ? t : "", 72);
    std::int32_t count = 3, length = 72;
    DSCAR1(direction, table, record, textField, TextArray{lines, 72}, 3, count, length);
    // A put ends here, so the caller's strings keep their own lengths instead of being replaced by
    // the padded copies.
    if (direction == JPUT) return;
    type = stored;
    // The lines are cut out at characters 0, 72 and 144, the same layout in which they were joined
    // above.
    for (std::size_t i = 0; i < 3; ++i) text[i] = lines.substr(i * 72, 72);
}

// Entry of a long-term response matching direction and Froude number: the LTD record, or
// JNOADR after the messages. Handles: LTC.NAM, LTC.DIR, LTC.FWS, LTC.LTD, LTD.PAR, LTD.QJF, LTD.XDM.
FieldHandles& LongTermHandles() {
    // One handle set for the lookup, the list of directions and the result read. Its numbering is
    // relied on throughout: positions 0 to 3 belong to LTC and 4 to 6 to LTD, so Table(4) is the
    // LTD table. Inserting a name shifts the indices used by those methods.
    static FieldHandles h{"LTC.NAM", "LTC.DIR", "LTC.FWS", "LTC.LTD", "LTD.PAR", "LTD.QJF", "LTD.XDM"};
    return h;
}

// Finds the entry by walking three parallel lists of the LTC record: direction, Froude number and
// address of the LTD record. The first entry that fits both tolerances decides. Each failure has
// been reported by the time JNOADR is returned, so callers add no message of their own.
std::int32_t LongTermEntry(std::string_view name, float direction, float froude, std::int32_t& status) {
    FieldHandles& h = LongTermHandles();
    const std::int32_t ltc = h.Resolve() ? h.Table(0) : 0;
    const std::int32_t record = FindNamedRecord(ltc, h.Field(0), name, 8);
    if (record == JNOADR) {
        NamedMissing("long term response", name, "No long term response data returned");
        status = -1;
        return JNOADR;
    }
    const std::vector<float> dirs = DynamicValues<float>(ltc, record, h.Field(1));
    const std::vector<float> fws = DynamicValues<float>(ltc, record, h.Field(2));
    const std::vector<std::int32_t> ltd = DynamicValues<std::int32_t>(ltc, record, h.Field(3));
    // Element i of the three lists describes one entry, so only the length common to all of them
    // can be searched.
    const std::size_t n = std::min({dirs.size(), fws.size(), ltd.size()});
    const float td = RealSetting("TOLER DIR DEG"), tf = RealSetting("TOLER FROUDE");
    for (std::size_t i = 0; i < n; ++i) {
        // Stored directions are radians and the tolerance is in degrees, so the stored value is
        // converted before comparing. With a tolerance of 1, a stored 1.5708 (90 degrees) matches
        // a request for 90.5 but not one for 92.
        if (std::fabs(direction - dirs[i] * kDegreesPerRadian) > td || std::fabs(froude - fws[i]) > tf) continue;
        // A matching entry whose address is no record of LTD ends the search. Later entries are
        // not tried, and the request is reported as not existing.
        if (!DSRECQ(ltd[i], h.Table(4))) break;
        return ltd[i];
    }
    support::MSGPUT("Long term response $$$$$$$$, for wave direction $$$$G$$$");
    support::MSGPUT("and Froude number $$$$G$$$ does not exist.");
    support::MSGPUT("No long term response data returned");
    // The values are supplied in the order of the $ fields in the lines above: name, direction,
    // Froude number. Changing the wording order means changing these calls too.
    support::MSGITX(FixedText(name, 8));
    support::MSGIRE(direction);
    support::MSGIRE(froude);
    support::MSGUSE(2);
    status = -1;
    return JNOADR;
}

// Point tables SPP and RMP.
void PointRead(FieldHandles& h, std::string_view name, std::string& text, std::array<float, 3>& coordinates,
               std::int32_t& status) {
    // Shared read for both point tables; the handle set must hold name, text and coordinates in
    // that order. When the point is missing, text and coordinates keep the values they came with.
    status = 0;
    const std::int32_t table = h.Resolve() ? h.Table(0) : 0;
    const std::int32_t record = FindNamedRecord(table, h.Field(0), name, 8);
    if (record == JNOADR) {
        support::MSGPUT("Specific point: $$$$$$$$ does not exist");
        support::MSGITX(FixedText(name, 8));
        support::MSGUSE(2);
        status = -1;
        return;
    }
    std::string t(72, ' ');
    std::int32_t len = 72;
    DSCHR1(JGET, table, record, h.Field(1), t, len);
    text = t;
    std::int32_t n = 0;
    DSRAR1(JGET, table, record, h.Field(2), coordinates, 3, n);
}

}  // namespace

// Looks the body up in SUP, which lives in directory 1, and then switches to the directory number
// found there. On success the switch stays in force, so the accesses that follow work on the
// body's data set.
void RSBODY(std::string_view name, std::int32_t& status) {
    // Status starts as 1 and turns 0 only after the final switch has worked, so no failing branch
    // needs to set it.
    status = 1;
    std::int32_t saved = 0, st = 0;
    GETDIR(saved);
    SETDIR(1, st);
    static FieldHandles h{"SUP.NAM", "SUP.DDS"};
    std::int32_t directory = 0;
    if (st == 0 && h.Resolve()) {
        const std::int32_t record = FindNamedRecord(h.Table(0), h.Field(0), name, 16);
        if (record != JNOADR) DSINT1(JGET, h.Table(1), record, h.Field(1), directory);
    }
    // The number is still 0 when the name was not found or the handles did not resolve, so the
    // lower bound covers those cases as well as an entry without a directory.
    if (directory >= 1 && DirectoryOpen(ModelDatabaseUnit(), directory)) {
        SETDIR(directory, st);
        if (st == 0) {
            status = 0;
            return;
        }
    }
    // All failures end here. The lookup itself has moved to directory 1, so the caller's directory
    // has to be set again even when no body directory was tried.
    SETDIR(saved, st);
}

// Get and put share one path: AccessedRecord finds or creates the record and sets status, and
// TypeAndText moves the data in the chosen direction. On failure the control is left as it was.
void RSLTCC(std::string_view option, std::string_view name, LongTermControl& control, std::int32_t& status) {
    status = 0;
    static FieldHandles h{"LTC.NAM", "LTC.TYP", "LTC.TXT"};
    const std::int32_t direction = AccessDirection(option);
    const std::int32_t table = h.Resolve() ? h.Table(0) : 0;
    const std::int32_t record = AccessedRecord(
        table, h.Field(0), name, direction,
        [&] { NamedMissing("Long term response", name, "No long term response control data returned"); }, status);
    if (record == JNOADR) return;
    TypeAndText(direction, table, record, h.Field(1), h.Field(2), control.type, control.text);
}

void RSLTDF(std::string_view name, std::vector<float>& directions, std::vector<float>& froude, std::int32_t& status) {
    status = 0;
    // Both lists are emptied first, so a missing name returns them empty and not with values of an
    // earlier call.
    directions.clear();
    froude.clear();
    try {
        FieldHandles& h = LongTermHandles();
        const std::int32_t ltc = h.Resolve() ? h.Table(0) : 0;
        const std::int32_t record = FindNamedRecord(ltc, h.Field(0), name, 8);
        if (record == JNOADR) {
            NamedMissing("Long term response", name, "");
            status = -1;
            return;
        }
        const float td = RealSetting("TOLER DIR DEG"), tf = RealSetting("TOLER FROUDE");
        const std::vector<float> dirs = DynamicValues<float>(ltc, record, h.Field(1));
        const std::vector<float> fws = DynamicValues<float>(ltc, record, h.Field(2));
        // Each stored direction is compared with those already kept, and the first of a close
        // group stands for it. With a tolerance of 1, stored 0, 0.8 and 1.6 degrees give 0 and
        // 1.6: 0.8 lies within 1 of 0, but 1.6 does not.
        for (const float d : dirs) {
            const float degrees = d * kDegreesPerRadian;
            if (std::none_of(directions.begin(), directions.end(),
                             [&](float v) { return std::fabs(v - degrees) <= td; }))
                directions.push_back(degrees);
        }
        // The same reduction for Froude numbers, which are stored as they are and need no
        // conversion.
        for (const float f : fws) {
            if (std::none_of(froude.begin(), froude.end(), [&](float v) { return std::fabs(v - f) <= tf; }))
                froude.push_back(f);
        }
    } catch (const std::bad_alloc&) {
        // Running out of memory is turned into status -1. The lists may then hold only part of the
        // entries, so they count only with status 0.
        status = -1;
    }
}

// LongTermEntry does the matching and the messages; this reads the three lists of the LTD record
// it returns. The result is emptied first, so every failure leaves it empty.
void RSLTDG(std::string_view name, float direction, float froude, LongTermResult& result, std::int32_t& status) {
    status = 0;
    result = {};
    try {
        const std::int32_t ltd = LongTermEntry(name, direction, froude, status);
        if (ltd == JNOADR) return;
        // LongTermEntry has already resolved this shared set in the current directory, so the
        // table and field numbers can be used without another Resolve.
        FieldHandles& h = LongTermHandles();
        result.parameters = DynamicValues<float>(h.Table(4), ltd, h.Field(4));
        result.probabilities = DynamicValues<float>(h.Table(4), ltd, h.Field(5));
        result.values = DynamicValues<float>(h.Table(4), ltd, h.Field(6));
    } catch (const std::bad_alloc&) {
        result = {};
        status = -1;
    }
}

// Reads the complete result and picks one value from it. A status from RSLTDG is passed on
// unchanged, and value is written only when a level matches.
void RSLTPV(std::string_view name, float direction, float froude, float probability, float& value,
            std::int32_t& status) {
    LongTermResult result;
    RSLTDG(name, direction, froude, result, status);
    if (status != 0) return;
    for (std::size_t i = 0; i < result.probabilities.size(); ++i) {
        // A request for 0.01 accepts a stored 0.01005, which differs by 0.00005, but not 0.0102,
        // which differs by 0.0002.
        if (std::fabs(probability - result.probabilities[i]) > 0.0001f) continue;
        // A level without a value beside it counts as not found and gives status -2.
        if (i >= result.values.size()) break;
        value = result.values[i];
        return;
    }
    status = -2;
}

// Looks at the character with index 2. The length test comes first, so an owner shorter than three
// characters is taken as a single body and never read past its end.
bool CoupledMatrixOwner(std::string_view owner) { return owner.size() >= 3 && owner[2] == '.'; }

std::string BodyMatrixKey(std::string_view owner, std::string_view kind) {
    // Blanks are trimmed first so that a leading blank in the kind does not use up one of the
    // three letters of a pair's key.
    const std::string_view k = support::TrimBlank(kind);
    if (CoupledMatrixOwner(owner)) return FixedText(FixedText(owner, 5) + FixedText(k, 3), 8);
    return FixedText(k, 8);
}

void RSMACC(std::string_view option, std::string_view owner, std::string_view kind, MatrixControl& control,
            std::int32_t& status) {
    status = 0;
    // Must stand before the switch below: the guard notes the caller's directory and puts it back
    // on every way out, including the early return for a missing matrix.
    DirectoryGuard guard;
    const std::int32_t direction = AccessDirection(option);
    // Only a coupled pair is looked up in directory 1. For a single body the current directory is
    // used, so the caller must have made the body's directory current, for example with RSBODY.
    if (CoupledMatrixOwner(owner)) {
        std::int32_t st = 0;
        SETDIR(1, st);
    }
    const std::string key = BodyMatrixKey(owner, kind);
    // Handles are resolved after the switch, because table and field numbers belong to the
    // directory that is current at that moment.
    static FieldHandles h{"MAC.NAM", "MAC.TXT", "MAC.PAR"};
    const std::int32_t table = h.Resolve() ? h.Table(0) : 0;
    const std::int32_t record = AccessedRecord(
        table, h.Field(0), key, direction,
        [&] {
            // The kind is brought to 8 characters before the comparison, so "POTENTIAL" becomes
            // "POTENTIA" and meets its entry in the list. That is why the longer names there are
            // cut at eight letters.
            const std::string kindField = FixedText(kind, 8);
            const std::string_view k = support::TrimBlankRight(kindField);
            struct Named {
                std::string_view kind, text;
            };
            static constexpr std::array<Named, 7> kNames = {{{"ADDMASS", "Added mass matrix"},
                                                             {"POTENTIA", "Potential damping matrix"},
                                                             {"DAMPING", "Total damping matrix"},
                                                             {"VISCOUS", "Viscous damping matrix"},
                                                             {"BODYMASS", "Body mass matrix"},
                                                             {"RESTORIN", "Hydrostatic restoring matrix"},
                                                             {"ANCHORIN", "Anchoring restoring matrix"}}};
            // Default wording with the storage key, kept for a kind that the list does not know.
            std::string line = "Matrix named " + std::string(support::TrimBlankRight(key));
            for (const Named& n : kNames)
                if (n.kind == k) line = std::string(n.text);
            support::MSGPUT(line);
            support::MSGADD(1, "does not exist");
            support::MSGUSE(2);
            // After a failed read count is 0, while text and parameters still hold what the caller
            // had in them.
            control.count = 0;
        },
        status);
    if (record == JNOADR) return;
    std::string lines;
    for (const std::string& t : control.text) lines += FixedText(direction == JPUT ? t : "", 72);
    std::int32_t stored = 2, length = 72;
    DSCAR1(direction, table, record, h.Field(1), TextArray{lines, 72}, 2, stored, length);
    std::int32_t n = 8;
    DSRAR1(direction, table, record, h.Field(2), control.parameters, 8, n);
    if (direction != JPUT) {
        for (std::size_t i = 0; i < 2; ++i) control.text[i] = lines.substr(i * 72, 72);
    }
    // A put reports all eight parameters. A get reports the number read, held within 0..8 because
    // count is used against an array of eight.
    control.count = direction == JPUT ? 8 : std::clamp(n, 0, 8);
}

void RSWACC(std::string_view option, std::string_view name, WorkabilityControl& control, std::int32_t& status) {
    status = 0;
    static FieldHandles h{"WAC.NAM", "WAC.TXT", "WAC.DIR", "WAC.SCA", "WAC.OCC"};
    const std::int32_t direction = AccessDirection(option);
    try {
        const std::int32_t table = h.Resolve() ? h.Table(0) : 0;
        // A put of lists of unequal lengths writes nothing.
        if (direction == JPUT && (control.statistics.size() != control.directions.size() ||
                                  control.occurrences.size() != control.directions.size())) {
            // Tested before the record is looked up, so a refused put for a new name does not
            // leave an empty record behind.
            status = -3;
            return;
        }
        const std::int32_t record = AccessedRecord(
            table, h.Field(0), name, direction,
            [&] { NamedMissing("Workability analysis", name, "No workability analysis control data returned"); },
            status);
        if (record == JNOADR) return;
        std::string text = FixedText(control.text, 72);
        std::int32_t len = 72;
        DSCHR1(direction, table, record, h.Field(1), text, len);
        if (direction == JPUT) {
            // The conversion works on a copy, so after a put the caller still has degrees. A
            // direction of 90 is stored as 1.5708.
            std::vector<float> radians = control.directions;
            for (float& d : radians) d *= kRadiansPerDegree;
            WriteReals(table, record, h.Field(2), radians);
            WriteTexts(table, record, h.Field(3), 8, control.statistics);
            WriteReals(table, record, h.Field(4), control.occurrences);
            return;
        }
        control.text = text;
        // Each list takes its own stored length, and the directions are turned back into degrees
        // in place.
        control.directions = DynamicValues<float>(table, record, h.Field(2));
        for (float& d : control.directions) d *= kDegreesPerRadian;
        control.statistics = ReadTexts(table, record, h.Field(3), 8);
        control.occurrences = DynamicValues<float>(table, record, h.Field(4));
    } catch (const std::bad_alloc&) {
        status = -1;
    }
}

void RSWARV(std::string_view name, std::vector<std::string>& variables, std::int32_t& status) {
    status = 0;
    variables.clear();
    static FieldHandles h{"WAC.NAM", "WAC.RVA"};
    try {
        const std::int32_t table = h.Resolve() ? h.Table(0) : 0;
        const std::int32_t record = FindNamedRecord(table, h.Field(0), name, 8);
        if (record == JNOADR) {
            NamedMissing("Workability analysis", name, "");
            status = -1;
            return;
        }
        // The names come back padded to 8 characters, and the list is empty when the analysis has
        // no variables yet.
        variables = ReadTexts(table, record, h.Field(1), 8);
    } catch (const std::bad_alloc&) {
        status = -1;
    }
}

// The position of the variable among the stored names selects both the allowable level and the
// address of the WAD record with the values. On failure values is empty and allowable is not
// changed.
void RSWADG(std::string_view name, std::string_view variable, float& allowable, std::vector<float>& values,
            std::int32_t& status) {
    status = 0;
    values.clear();
    static FieldHandles h{"WAC.NAM", "WAC.RVA", "WAC.RMS", "WAC.WAD", "WAD.WAM"};
    try {
        const std::int32_t table = h.Resolve() ? h.Table(0) : 0;
        const std::int32_t record = FindNamedRecord(table, h.Field(0), name, 8);
        if (record == JNOADR) {
            NamedMissing("Workability analysis", name, "No workability analysis data returned");
            status = -1;
            return;
        }
        const std::vector<std::string> names = ReadTexts(table, record, h.Field(1), 8);
        const std::vector<float> rms = DynamicValues<float>(table, record, h.Field(2));
        const std::vector<std::int32_t> wad = DynamicValues<std::int32_t>(table, record, h.Field(3));
        // Stored names carry trailing blanks, so the wanted name is padded too; without it "HEAVE"
        // would not equal "HEAVE   ".
        const std::string wanted = FixedText(variable, 8);
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] != wanted) continue;
            // A name without a level, without an address or with an address that is no WAD record
            // is treated like an unknown variable, and the search goes to the message.
            if (i >= rms.size() || i >= wad.size() || !DSRECQ(wad[i], h.Table(4))) break;
            allowable = rms[i];
            values = DynamicValues<float>(h.Table(4), wad[i], h.Field(4));
            return;
        }
        support::MSGPUT("Workability analysis named $$$$$$$$ for response");
        support::MSGPUT("variable $$$$$$$$ does not exist");
        support::MSGPUT("No workability analysis data returned");
        support::MSGITX(FixedText(name, 8));
        support::MSGITX(wanted);
        support::MSGUSE(2);
        status = -1;
    } catch (const std::bad_alloc&) {
        values.clear();
        status = -1;
    }
}

// Reads the three lists of the analysis, changes or adds one position in memory, and writes the
// lists back whole before the values go to the WAD record. The analysis must already exist, since
// this method does not create one.
void RSWADP(std::string_view name, std::string_view variable, float allowable, std::span<const float> values,
            std::int32_t& status) {
    status = 0;
    static FieldHandles h{"WAC.NAM", "WAC.RVA", "WAC.RMS", "WAC.WAD", "WAD.WAM"};
    try {
        const std::int32_t table = h.Resolve() ? h.Table(0) : 0;
        const std::int32_t record = table > 0 ? FindNamedRecord(table, h.Field(0), name, 8) : JNOADR;
        if (record == JNOADR) {
            NamedMissing("Workability analysis", name, "No workability analysis data stored");
            status = -1;
            return;
        }
        std::vector<std::string> names = ReadTexts(table, record, h.Field(1), 8);
        std::vector<float> rms = DynamicValues<float>(table, record, h.Field(2));
        std::vector<std::int32_t> wad = DynamicValues<std::int32_t>(table, record, h.Field(3));
        // The lists are cut to their common length so that an appended variable lands at the same
        // position in all three.
        const std::size_t n = std::min({names.size(), rms.size(), wad.size()});
        names.resize(n);
        rms.resize(n);
        wad.resize(n);
        const std::string wanted = FixedText(variable, 8);
        // When the name is not found, i equals n. With two variables stored a new one gets i = 2,
        // and after the three appends below that is a valid position in each list.
        const std::size_t i = static_cast<std::size_t>(std::find(names.begin(), names.end(), wanted) - names.begin());
        if (i == n) {
            names.push_back(wanted);
            rms.push_back(allowable);
            wad.push_back(JNOADR);
        }
        rms[i] = allowable;
        // Covers a new variable and a stored address that is no WAD record; otherwise the existing
        // record is used again and its values are replaced.
        if (!DSRECQ(wad[i], h.Table(4))) {
            std::int32_t address = JNOADR, st = 0;
            DEDYRN(h.Table(4), address, st);
            // The data record is made before the lists of the analysis are written, so a failure
            // here leaves the analysis as it was.
            if (st != 0 || address == JNOADR) {
                status = -1;
                return;
            }
            wad[i] = address;
        }
        WriteTexts(table, record, h.Field(1), 8, names);
        WriteReals(table, record, h.Field(2), rms);
        std::int32_t stored = 0, count = static_cast<std::int32_t>(wad.size());
        DEDYNE(table, record, h.Field(3), stored);
        // Addresses already stored are replaced, while an empty field takes a plain put. The
        // choice depends on the number of stored elements just asked for.
        DEDYIA(stored > 0 ? kReplaceDirection : JPUT, table, record, h.Field(3), 1, count, wad);
        WriteReals(h.Table(4), wad[i], h.Field(4), std::vector<float>(values.begin(), values.end()));
    } catch (const std::bad_alloc&) {
        status = -1;
    }
}

// The two point accessors differ only in their table; each has its own static handle set in the
// order that PointRead expects.
void RSSPPG(std::string_view name, std::string& text, std::array<float, 3>& coordinates, std::int32_t& status) {
    static FieldHandles h{"SPP.NAM", "SPP.TXT", "SPP.PAR"};
    PointRead(h, name, text, coordinates, status);
}

void RSRMPG(std::string_view name, std::string& text, std::array<float, 3>& coordinates, std::int32_t& status) {
    static FieldHandles h{"RMP.NAM", "RMP.TXT", "RMP.PAR"};
    PointRead(h, name, text, coordinates, status);
}

// Gives a resolution of 0.01 degree, and the offset keeps headings above -360 positive: 0 gives
// 36000, 45.5 gives 40550 and -90 gives 27000. Nothing is wrapped, so -90 and 270 (63000) are
// different keys.
std::int32_t WaveDirectionKey(float degrees) {
    return static_cast<std::int32_t>(std::lround((360.0f + degrees) * 100.0f));
}

void RSFWDA(std::string_view option, float angle, std::string& text, float& probability, std::string& statistics,
            std::int32_t& status) {
    status = 0;
    // Restores the caller's directory on every return; it has to be created before directory 1 is
    // made current.
    DirectoryGuard guard;
    std::int32_t st = 0;
    SETDIR(1, st);
    static FieldHandles h{"FWD.DIR", "FWD.TXT", "FWD.ANG", "FWD.PRB", "FWD.STA", "FWD.OMG", "FWD.RES"};
    if (!h.Resolve()) {
        status = -1;
        return;
    }
    const std::int32_t table = h.Table(0), key = WaveDirectionKey(angle);
    std::int32_t position = 0, record = JNOADR;
    DSKEYI(table, h.Field(0), key, position, record);
    // Reading is tied to the exact option "GET" once blanks are trimmed, so any other text takes
    // the writing branch and may create a record.
    const bool get = support::TrimBlank(option) == "GET";
    if (record == JNOADR) {
        if (get) {
            status = -1;
            return;
        }
        // The new record is made with a size of one for FWD.OMG and one for FWD.RES, the two
        // fields whose sizes are given at creation.
        const std::array<std::int32_t, 2> sizes = {1, 1}, fields = {h.Field(5), h.Field(6)};
        DSRECV(table, 2, sizes, fields, record, st);
        if (st != 0 || record == JNOADR) {
            status = -1;
            return;
        }
        // Key and angle are written only when the record is created. A later put under the same
        // key changes text, probability and statistics but leaves the first angle stored.
        std::int32_t k = key;
        DSINT1(JPUT, table, record, h.Field(0), k);
        float radians = static_cast<float>(angle * 3.14159265358979 / 180.0);
        DSREA1(JPUT, table, record, h.Field(2), radians);
    }
    const std::int32_t direction = get ? JGET : JPUT;
    std::string t = FixedText(text, 72), s = FixedText(statistics, 8);
    std::int32_t tl = 72, sl = 8;
    // Probability is passed straight through and so is read directly into the caller's variable,
    // whereas the two texts go through padded buffers and are copied back only on a get.
    DSREA1(direction, table, record, h.Field(3), probability);
    DSCHR1(direction, table, record, h.Field(1), t, tl);
    DSCHR1(direction, table, record, h.Field(4), s, sl);
    if (get) {
        text = t;
        statistics = s;
    }
}

void RSDWCC(std::string_view option, std::string_view name, DirectionalControl& control, std::int32_t& status) {
    status = 0;
    static FieldHandles h{"DWC.NAM", "DWC.TYP", "DWC.TXT", "DWC.SCL", "DWC.PAR"};
    const std::int32_t direction = AccessDirection(option);
    try {
        // A model made before the directional spectra had tables holds none.
        if (!h.Resolve()) {
            status = 1;
            return;
        }
        const std::int32_t table = h.Table(0);
        std::int32_t record = FindNamedRecord(table, h.Field(0), name, 8);
        if (record == JNOADR) {
            if (direction != JPUT) {
                // A missing name is an ordinary outcome of a read here, told apart from the
                // failures with status -1.
                status = 1;
                return;
            }
            // The number of parameters given now fixes the room of the record, with at least one
            // place even when the list is empty.
            const std::array<std::int32_t, 1> sizes = {std::max<std::int32_t>(
                                                  1, static_cast<std::int32_t>(control.parameters.size()))},
                                              fields = {h.Field(4)};
            std::int32_t st = 0;
            DEDYRV(table, 1, sizes, fields, record, st);
            if (st != 0 || record == JNOADR) {
                status = -1;
                return;
            }
            std::string key = FixedText(name, 8);
            std::int32_t len = 8;
            DSCHR1(JPUT, table, record, h.Field(0), key, len);
        }
        TypeAndText(direction, table, record, h.Field(1), h.Field(2), control.type, control.text);
        std::int32_t n = 2;
        DSIAR1(direction, table, record, h.Field(3), control.scale, 2, n);
        std::int32_t room = 0, held = 0, l1 = 0, l2 = 0;
        // Asks for the room of the parameter field, which for an existing record is the size
        // chosen at its creation and not the size of the list now passed.
        DSFLDL(table, record, h.Field(4), room, held, l1, l2);
        room = std::max(room, 0);
        if (direction == JPUT) {
            std::vector<float> values = control.parameters;
            // With room for 3, a list of 5 stores its first 3 and a list of 2 stores 2. The copy
            // is resized so that the control's own list stays complete.
            std::int32_t count = std::min(room, static_cast<std::int32_t>(values.size()));
            // The buffer keeps at least one element even when count is 0, so the call never gets
            // an empty list.
            values.resize(static_cast<std::size_t>(std::max(count, 1)), 0.0f);
            DSRAR1(JPUT, table, record, h.Field(4), values, count, count);
            return;
        }
        control.parameters.assign(static_cast<std::size_t>(room), 0.0f);
        std::int32_t count = 0;
        if (room > 0) DSRAR1(JGET, table, record, h.Field(4), control.parameters, room, count);
        // The list is first sized to the full room for reading and then cut to the number actually
        // held.
        control.parameters.resize(static_cast<std::size_t>(std::clamp(count, 0, room)));
    } catch (const std::bad_alloc&) {
        status = -1;
    }
}

namespace {

// Shared by the put, the get and the heading list. Positions 0 to 2 are DWC and 3 and 4 are DWF,
// so Table(3) is the table with the frequencies and densities.
FieldHandles& DirectionalHandles() {
    static FieldHandles h{"DWC.NAM", "DWC.DIR", "DWC.WFD", "DWF.FRQ", "DWF.DNS"};
    return h;
}

void DirectionalMissing(std::string_view name, std::string_view second) {
    NamedMissing("Directional wave spectrum", name, second);
}

// Position (from 0) of the stored heading within the tolerance of the given one (degrees), -1
// when none is.
std::int32_t HeadingEntry(const std::vector<float>& radians, float heading) {
    // The plain difference in degrees is tested, without wrapping at 360: with a tolerance of 1,
    // headings 359.5 and 0 are separate entries. The first match in stored order wins.
    const float tolerance = RealSetting("TOLER DIR DEG");
    for (std::size_t i = 0; i < radians.size(); ++i)
        if (std::fabs(radians[i] * kDegreesPerRadian - heading) <= tolerance) return static_cast<std::int32_t>(i);
    return -1;
}

}  // namespace

void RSDWCP(std::string_view name, float heading, std::span<const float> frequencies, std::span<const float> densities,
            std::int32_t& status) {
    status = 0;
    FieldHandles& h = DirectionalHandles();
    // Handles that do not resolve are treated as a name that is not stored, so both end in the
    // same message.
    const std::int32_t record = h.Resolve() ? FindNamedRecord(h.Table(0), h.Field(0), name, 8) : JNOADR;
    if (record == JNOADR) {
        DirectionalMissing(name, "No Directional wave spectrum data stored");
        status = -1;
        return;
    }
    if (frequencies.size() != densities.size()) {
        status = -3;
        return;
    }
    const std::int32_t dwc = h.Table(0), dwf = h.Table(3);
    std::vector<float> directions = DynamicValues<float>(dwc, record, h.Field(1));
    std::vector<std::int32_t> data = DynamicValues<std::int32_t>(dwc, record, h.Field(2));
    const std::int32_t entry = HeadingEntry(directions, heading);
    std::int32_t address = JNOADR;
    if (entry >= 0 && static_cast<std::size_t>(entry) < data.size() &&
        DSRECQ(data[static_cast<std::size_t>(entry)], dwf))
        address = data[static_cast<std::size_t>(entry)];
    if (address == JNOADR) {
        std::int32_t st = 0;
        // The DWF record is made before the DWC lists grow, so when this fails no heading is left
        // pointing at nothing.
        DEDYRN(dwf, address, st);
        if (st != 0 || address == JNOADR) {
            status = -1;
            return;
        }
        std::vector<float> direction{heading * kRadiansPerDegree};
        std::vector<std::int32_t> added{address};
        std::int32_t one = 1;
        // Heading and address are appended as a pair, because equal positions in the two lists
        // belong together. The count is set to 1 again before the second call, since it is passed
        // as a variable.
        DEDYAR(JAPP, dwc, record, h.Field(1), 1, one, direction);
        one = 1;
        DEDYIA(JAPP, dwc, record, h.Field(2), 1, one, added);
    }
    WriteReals(dwf, address, h.Field(3), std::vector<float>(frequencies.begin(), frequencies.end()));
    WriteReals(dwf, address, h.Field(4), std::vector<float>(densities.begin(), densities.end()));
}

void RSDWCG(std::string_view name, float heading, std::vector<float>& frequencies, std::vector<float>& densities,
            std::int32_t& status) {
    status = 0;
    FieldHandles& h = DirectionalHandles();
    const std::int32_t record = h.Resolve() ? FindNamedRecord(h.Table(0), h.Field(0), name, 8) : JNOADR;
    // Stays JNOADR for an unknown name, an unknown heading or an address that is no DWF record, so
    // one test below handles all three. The output lists are not changed in that case.
    std::int32_t address = JNOADR;
    if (record != JNOADR) {
        const std::vector<float> directions = DynamicValues<float>(h.Table(0), record, h.Field(1));
        const std::vector<std::int32_t> data = DynamicValues<std::int32_t>(h.Table(0), record, h.Field(2));
        const std::int32_t entry = HeadingEntry(directions, heading);
        if (entry >= 0 && static_cast<std::size_t>(entry) < data.size() &&
            DSRECQ(data[static_cast<std::size_t>(entry)], h.Table(3)))
            address = data[static_cast<std::size_t>(entry)];
    }
    if (address == JNOADR) {
        DirectionalMissing(name, "No Directional wave spectrum data fetched");
        status = -1;
        return;
    }
    frequencies = DynamicValues<float>(h.Table(3), address, h.Field(3));
    densities = DynamicValues<float>(h.Table(3), address, h.Field(4));
    // Makes the two lists equal in length for the caller: 10 frequencies with 8 densities get two
    // zero densities, and surplus densities are cut off.
    densities.resize(frequencies.size(), 0.0f);
}

void RSDWCH(std::string_view name, std::vector<float>& headings, std::int32_t& status) {
    status = 0;
    FieldHandles& h = DirectionalHandles();
    const std::int32_t record = h.Resolve() ? FindNamedRecord(h.Table(0), h.Field(0), name, 8) : JNOADR;
    if (record == JNOADR) {
        status = -1;
        return;
    }
    // Headings are replaced only once the record is found, and then converted from the stored
    // radians in place.
    headings = DynamicValues<float>(h.Table(0), record, h.Field(1));
    for (float& d : headings) d *= kDegreesPerRadian;
}

// For example, with froude 0.2, L 100 and g 9.81, U is 0.2 x 31.32 = 6.26 and U / g is 0.639. At
// heading 0 a frequency of 0.5 becomes 0.5 + 0.639 x 0.25 = 0.660, and at heading pi it becomes
// 0.340.
void RSENCF(float froude, float heading, std::span<float> frequencies) {
    if (frequencies.empty()) return;
    const float g = RealSetting("GRAVITY");
    std::int32_t directory = 0;
    GETDIR(directory);
    if (directory <= 1) directory = 1;
    // "CHAR LENGTH" holds one value per directory and is read from the first up to the current
    // one. For directory 3 three values are read and the one at index 2 is used.
    std::vector<float> lengths(static_cast<std::size_t>(directory), 0.0f);
    std::int32_t count = directory, st = 0;
    DAGERA("CHAR LENGTH", directory, 1, count, lengths, st);
    // When fewer values come back than asked for, the length is 0. The speed is then 0 as well,
    // and the frequencies keep their values.
    const float length = count >= directory ? lengths[static_cast<std::size_t>(directory - 1)] : 0.0f;
    // Must come before the division by g below; with zero gravity the frequencies are left alone.
    if (g == 0.0f) return;
    const float speed = froude * std::sqrt(length * g);
    const float factor = (speed / g) * std::cos(heading);
    for (float& w : frequencies) w = w + factor * w * w;
}

void RSPTMD(std::int32_t mode) { support::PTSOMD(mode); }

void RSBFNL(std::string_view key, std::int32_t& count, std::int32_t& length, std::int32_t& status) {
    count = 0;
    length = 0;
    ui::BFGNVL(key, count);
    status = ui::KxAiStatus();
    // A key without values gets status 1 and length 0; the length is asked for only when there is
    // at least one value.
    if (status == 0 && count <= 0) {
        status = 1;
        return;
    }
    if (status != 0) return;
    ui::BFGTLN(key, length);
    // The buffer's status is fetched again because the length request can fail on its own after
    // the count has succeeded.
    status = ui::KxAiStatus();
}

}  // namespace kalbro::response_statistics
