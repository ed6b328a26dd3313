/*
 * Moves one SN-curve record between the database and an SnCurveRecord in memory.
 * LookUpSnCurveFields has to succeed first, because finding, reading and writing a curve take the
 * table and field identifiers from the SnCurveFields it fills. An address from FindSnCurve, or
 * that of a newly created record, then goes to ReadSnCurve or WriteSnCurve. Texts are held
 * blank-padded to fixed lengths on both sides, so names and whole records can be compared
 * directly. InElevationSnTable stands apart and looks up its own table at each call.
 */
#include "environment/sn_curve_record.h"

#include <algorithm>

#include "database/database_records.h"
#include "database/field_access.h"
#include "support/text_handling.h"

namespace kalbro::environment {

using namespace kalbro::database;

namespace {

// The buffer gets its full length in blanks before the call, since the read is told to expect that
// many characters.
void GetText(const SnCurveFields& f, std::int32_t record, std::int32_t field, std::string& text, std::size_t length) {
    text.assign(length, ' ');
    std::int32_t len = static_cast<std::int32_t>(length);
    DSCHR1(JGET, f.table, record, field, text, len);
}

void PutText(const SnCurveFields& f, std::int32_t record, std::int32_t field, std::string_view text,
             std::size_t length) {
    std::string padded = support::PadBlank(text, length);
    std::int32_t len = static_cast<std::int32_t>(length);
    DSCHR1(JPUT, f.table, record, field, padded, len);
}

}  // namespace

bool LookUpSnCurveFields(SnCurveFields& f) {
    if (LookUpFields({{"SNC.NAM", &f.nam},
                      {"SNC.TXT", &f.txt},
                      {"SNC.TYP", &f.typ},
                      {"SNC.PAR", &f.par},
                      {"SNC.OPT", &f.opt},
                      {"SNC.THI", &f.thi},
                      {"SNC.UTS", &f.uts}},
                     f.table) != 0)
        return false;
    // A field found under this name counts only when it belongs to the same table as the others.
    // The flag then guards both the read and the write of slk.
    std::int32_t slkTable = 0;
    f.hasSlk = LookUpField("SNC.SLK", slkTable, f.slk) && slkTable == f.table;
    return true;
}

std::int32_t FindSnCurve(const SnCurveFields& f, std::string_view name) {
    // PutText stores names padded to 16, so the search key needs the same padding: a
    // three-character name is looked up with 13 trailing blanks.
    std::string key = support::PadBlank(name, 16);
    // Starting from JNOADR gives callers the value they test for when no curve is found.
    std::int32_t position = 0, record = JNOADR;
    DSKEYC(f.table, f.nam, key, position, record);
    return record;
}

bool InElevationSnTable(std::string_view name) {
    std::int32_t table = 0, nam = 0;
    // A model without the table gives the same answer as a table without the curve.
    if (!LookUpField("SN2.NAM", table, nam)) return false;
    std::int32_t position = 0, record = JNOADR;
    DSKEYC(table, nam, support::PadBlank(name, 16), position, record);
    return record != JNOADR;
}

void ReadSnCurve(const SnCurveFields& f, std::int32_t record, SnCurveRecord& curve) {
    GetText(f, record, f.nam, curve.name, 16);
    GetText(f, record, f.txt, curve.text, 72);
    GetText(f, record, f.typ, curve.type, 72);
    // Both options share one buffer of two 20-character elements: characters 0 to 19 are the
    // second segment's option, 20 to 39 the third's.
    std::string options(40, ' ');
    std::int32_t stored = 0, elementLength = 20;
    DSCAR1(JGET, f.table, record, f.opt, TextArray{options, 20}, 2, stored, elementLength);
    curve.options = {options.substr(0, 20), options.substr(20, 20)};
    // Clearing the array first keeps values of an earlier curve out of a record that the caller
    // uses again.
    curve.par.fill(0.0f);
    stored = 0;
    DSRAR1(JGET, f.table, record, f.par, curve.par, 10, stored);
    curve.thi.fill(0.0f);
    stored = 0;
    DSRAR1(JGET, f.table, record, f.thi, curve.thi, 3, stored);
    curve.slk = 0.0f;
    if (f.hasSlk) DSREA1(JGET, f.table, record, f.slk, curve.slk);
}

void WriteSnCurve(const SnCurveFields& f, std::int32_t record, const SnCurveRecord& curve, bool withThickness) {
    PutText(f, record, f.nam, curve.name, 16);
    PutText(f, record, f.txt, curve.text, 72);
    PutText(f, record, f.typ, curve.type, 72);
    std::string options = support::PadBlank(curve.options[0], 20) + support::PadBlank(curve.options[1], 20);
    std::int32_t stored = 2, elementLength = 20;
    DSCAR1(JPUT, f.table, record, f.opt, TextArray{options, 20}, 2, stored, elementLength);
    // The array call serves reading and writing alike, so it works on a local copy and the
    // caller's const curve is not handed to it.
    std::array<float, 10> par = curve.par;
    stored = 10;
    DSRAR1(JPUT, f.table, record, f.par, par, 10, stored);
    // Without the flag the thickness triple already in the record is left as it is.
    if (withThickness) {
        std::array<float, 3> thi = curve.thi;
        stored = 3;
        DSRAR1(JPUT, f.table, record, f.thi, thi, 3, stored);
    }
    if (f.hasSlk) {
        float slk = curve.slk;
        DSREA1(JPUT, f.table, record, f.slk, slk);
    }
}

}  // namespace kalbro::environment
