/*
 * Reads fatigue input from the model database: result case fields, member names and elements,
 * section, material and SN-curve data for positions along a member, and weld normal lines. The
 * record readers at the top turn a field name into a table and field number, and give a default
 * when the field is unknown or belongs to another table. The larger routines build on them: they
 * find which segment each position lies in, follow the segment's names to section or material
 * records, and store one fixed-width column per position. The current database directory is state
 * shared by them all, so a routine that switches it saves the caller's directory first and sets it
 * again afterwards. Names not found in the caller's directory may be looked up in directory 1, the
 * common one.
 */
#include "fatigue/geometry/member_tables.h"

#include <algorithm>
#include <array>
#include <string>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "fatigue/geometry/elements/check_point_layout.h"
#include "fatigue/geometry/elements/cross_sections.h"
#include "fatigue/geometry/shapes/element_data.h"
#include "fatigue/geometry/element_lookup.h"
#include "fatigue/geometry/elements/element_reports.h"
#include "fatigue/geometry/elements/geometry_services.h"
#include "fatigue/geometry/stresses/hotspot_stress.h"
#include "support/text_handling.h"
#include "support/messages/system_error.h"

namespace kalbro::fatigue {

namespace {

using database::JGET;
using database::JNOADR;

// A longer member keeps its first 150 entries. For segment 151 Entry then gives a blank name, and
// the LEN branch of KBTMRM gives 0.
constexpr int32_t kSegments = 150;     // room of the per-segment lists of a member
constexpr int32_t kCurveNames = 10;    // room of an SN-curve name list
constexpr int32_t kDynamicRoom = 400;  // room for a dynamic array of section data

// Left-adjusted and right-adjusted keys.
std::string LeftKey(std::string_view name, std::size_t length) {
    return support::PadBlank(support::TrimBlank(name), length);
}
// Pads on the left, so "B12" with length 8 becomes five blanks and "B12". A name that is too long
// loses its end, not its start.
std::string RightKey(std::string_view name, std::size_t length) {
    std::string_view t = support::TrimBlank(name);
    if (t.size() >= length) return std::string(t.substr(0, length));
    return std::string(length - t.size(), ' ') + std::string(t);
}

// Fills the whole of `out`: a longer text is cut and a shorter one is followed by blanks, so
// nothing of the earlier content remains.
void WriteText(std::string_view text, std::span<char> out) {
    for (std::size_t k = 0; k < out.size(); ++k) out[k] = k < text.size() ? text[k] : ' ';
}

// The record of the key in the name field, JNOADR when the field or the key is not there.
int32_t Record(std::string_view key_field, std::string_view key, int32_t& table) {
    // The search runs in the directory that is current at the call. The same key can therefore
    // give another record after a SETDIR.
    int32_t field = 0;
    table = 0;
    if (!database::LookUpField(key_field, table, field)) return JNOADR;
    int32_t position = 0, record = JNOADR;
    database::DSKEYC(table, field, key, position, record);
    return record;
}

// A live record of the table behind the field name.
bool LiveRecord(std::string_view any_field, int32_t record, int32_t& table) {
    // A record number below 1 is refused before the field lookup, and `table` then keeps the value
    // the caller gave it.
    int32_t field = 0;
    if (record < 1 || !database::LookUpField(any_field, table, field)) return false;
    return database::DSRECQ(record, table);
}

// Integer field of a record; `fallback` when the field is unknown.
int32_t ReadInteger(int32_t table, int32_t record, std::string_view name, int32_t fallback) {
    int32_t t = 0, f = 0;
    // The table check keeps a record number of one table from being used with a field of another.
    // `value` starts as the fallback and is replaced only by what the read delivers.
    if (!database::LookUpField(name, t, f) || t != table) return fallback;
    int32_t value = fallback;
    database::DSINT1(JGET, table, record, f, value);
    return value;
}

// Real values of a field (fixed, variable or dynamic array); the number read.
int32_t ReadReals(int32_t table, int32_t record, std::string_view name, std::span<float> out) {
    int32_t t = 0, f = 0;
    if (!database::LookUpField(name, t, f) || t != table || out.empty()) return 0;
    const int32_t room = static_cast<int32_t>(out.size());
    // Dynamic arrays are asked for their length first and only the part that fits is read: 500
    // stored values with room for 400 give the first 400.
    if (database::DynamicKind(f) >= 0) {
        int32_t count = 0;
        database::DEDYNE(table, record, f, count);
        if (count <= 0) return 0;
        int32_t n = std::min(count, room);
        database::DEDYAR(JGET, table, record, f, 1, n, out.first(static_cast<std::size_t>(n)));
        return std::clamp(n, 0, room);
    }
    int32_t n = 0;
    database::DSRAR1(JGET, table, record, f, out, room, n);
    // The clamp makes the result usable as a length of `out`, which callers rely on when they
    // build iterators and spans from it.
    return std::clamp(n, 0, room);
}

// Text field of a record; blank when the field is unknown.
std::string ReadText(int32_t table, int32_t record, std::string_view name, std::size_t length) {
    // The string has `length` characters from the start, so the result keeps its fixed width on
    // the early return as well.
    std::string text(length, ' ');
    int32_t t = 0, f = 0;
    if (!database::LookUpField(name, t, f) || t != table) return text;
    int32_t len = static_cast<int32_t>(length);
    database::DSCHR1(JGET, table, record, f, std::span<char>(text.data(), text.size()), len);
    return text;
}

// Texts of a character-array field of `length` characters each (at most `room`).
std::vector<std::string> ReadTexts(int32_t table, int32_t record, std::string_view name, int32_t length, int32_t room) {
    std::vector<std::string> list;
    int32_t t = 0, f = 0;
    if (!database::LookUpField(name, t, f) || t != table) return list;
    // All texts are read into one blank-filled block and cut apart afterwards: with length 8, the
    // text of index 2 starts at character 16.
    std::string chars(static_cast<std::size_t>(length * room), ' ');
    database::TextArray texts{std::span<char>(chars.data(), chars.size()), length};
    int32_t n = 0, len = length;
    if (database::DynamicKind(f) >= 0) {
        database::DEDYNE(table, record, f, n);
        n = std::clamp(n, 0, room);
        if (n > 0) database::DEDYAC(JGET, table, record, f, 1, n, texts);
    } else {
        database::DSCAR1(JGET, table, record, f, texts, room, n, len);
    }
    n = std::clamp(n, 0, room);
    for (int32_t k = 0; k < n; ++k)
        list.emplace_back(chars.substr(static_cast<std::size_t>(k * length), static_cast<std::size_t>(length)));
    return list;
}

// Lets KBSNCP choose the source of the curve name by the fields the database knows, before any
// record is read.
bool FieldExists(std::string_view name) {
    int32_t t = 0, f = 0;
    return database::LookUpField(name, t, f);
}

// ---- Member data of the positions ------------------------------------------------------------

struct MemberLists {
    // Entry k of each list belongs to segment k + 1. The lists are read separately and can differ
    // in length, so names are fetched through Entry, which checks the range.
    std::vector<std::string> first_sections, second_sections, materials;
    std::array<float, kSegments> lengths{};
    // The number of values read from MEM.LEN, which also limits the part of `lengths` that is
    // used.
    int32_t segments = 0;
};

// A record that is not live gives empty lists and zero segments. Entry then returns blanks for any
// segment, so callers need no separate test.
MemberLists ReadMember(int32_t member_record) {
    MemberLists m;
    int32_t table = 0;
    if (!LiveRecord("MEM.NAM", member_record, table)) return m;
    m.first_sections = ReadTexts(table, member_record, "MEM.SEC", 8, kSegments);
    m.second_sections = ReadTexts(table, member_record, "MEM.SE2", 8, kSegments);
    m.materials = ReadTexts(table, member_record, "MEM.MAT", 8, kSegments);
    m.segments = ReadReals(table, member_record, "MEM.LEN", m.lengths);
    return m;
}

// Segments count from 1. Segment 0, or one past the end of the list, gives eight blanks instead of
// an access outside the list.
std::string Entry(const std::vector<std::string>& list, int32_t segment) {
    if (segment < 1 || segment > static_cast<int32_t>(list.size())) return std::string(8, ' ');
    return list[static_cast<std::size_t>(segment - 1)];
}

// A section record and the directory it was found in.
struct Section {
    // The record number goes together with `directory`: ReadSection makes that directory current
    // before it reads, since the two sections of a tapered segment can come from different ones.
    int32_t record = JNOADR;
    int32_t table = 0;
    int32_t directory = 0;
};

// Searches the directory that is current and only notes `saved` as the place. The caller must have
// made that same directory current before the call.
Section FindSection(const std::string& name, int32_t saved) {
    Section s;
    s.record = Record("SEC.NAM", name, s.table);
    s.directory = saved;
    return s;
}

// The data of one section record in its own directory (the directory is left current).
struct SectionData {
    std::string type;
    std::vector<float> geometry;
    std::array<float, 20> properties{};
    // The number of leading entries of `properties` that were read, at most 20. `geometry` and
    // `hotspot` are sized to their data and need no such count.
    int32_t property_count = 0;
    std::vector<float> hotspot;
};

// Leaves the section's directory current, so KBTMRM sets the caller's again once one or both
// sections are read. Without `with_hotspot`, `hotspot` stays empty.
SectionData ReadSection(const Section& s, bool with_hotspot) {
    SectionData d;
    int32_t st = 0;
    database::SETDIR(s.directory, st);
    d.type = ReadText(s.table, s.record, "SEC.TYP", 8);
    std::vector<float> room(kDynamicRoom, 0.0f);
    const int32_t g = ReadReals(s.table, s.record, "SEC.GEO", room);
    d.geometry.assign(room.begin(), room.begin() + g);
    d.property_count = ReadReals(s.table, s.record, "SEC.PRO", d.properties);
    if (with_hotspot) {
        std::fill(room.begin(), room.end(), 0.0f);
        const int32_t h = ReadReals(s.table, s.record, "SEC.HSC", room);
        d.hotspot.assign(room.begin(), room.begin() + h);
    }
    return d;
}

// `count` selects the report: true for a column that does not fit in the caller's `imax` rows,
// false for an unknown code. Being declared as not returning, it lets callers go on without a
// branch for the failure.
[[noreturn]] void MemberProgrammingError(std::string_view code, int32_t nout, int32_t imax, bool count) {
    if (count)
        ReportColumnOverflow(code, nout, imax);
    else
        ReportInvalidMemberCode(code);
    support::MSGSYS("KBTMRM");
}

}  // namespace

// ---- Load cases and member names -------------------------------------------------------------

ResultCaseFields ResultCaseFieldsOf() {
    // Field numbers stay 0 where nothing was found, and KBRCAS skips the fields with number 0. The
    // numbers are looked up in directory 1, where KBRCAS also reads the records.
    ResultCaseFields fields;
    int32_t saved = 0, st = 0;
    database::GETDIR(saved);
    database::SETDIR(1, st);
    int32_t table = 0, field = 0;
    if (st == 0 && database::LookUpField("RES.NAM", table, field)) {
        fields.table = table;
        fields.name = field;
        // A field of another table is no field of this one.
        auto own = [&](std::string_view name) {
            int32_t t = 0, f = 0;
            return database::LookUpField(name, t, f) && t == table ? f : 0;
        };
        fields.type = own("RES.CAL");
        fields.complex_flag = own("RES.CPX");
        fields.internal_case = own("RES.IRS");
    }
    database::SETDIR(saved, st);
    return fields;
}

// Works with field numbers looked up beforehand, so a loop over many result cases needs
// ResultCaseFieldsOf only once. With status -1 the type, flags and name keep the caller's values.
// A field with number 0 leaves its own output unchanged even when the status is 0.
void KBRCAS(const ResultCaseFields& fields, int32_t record, int32_t& type, int32_t& complex_flag,
            int32_t& internal_case, std::span<char> name, int32_t& status) {
    status = -1;
    if (record == JNOADR) return;
    int32_t saved = 0, st = 0;
    database::GETDIR(saved);
    database::SETDIR(1, st);
    const int32_t table = fields.table;
    if (st == 0 && table > 0 && record >= 1 && database::DSRECQ(record, table)) {
        if (fields.type > 0) database::DSINT1(JGET, table, record, fields.type, type);
        if (fields.complex_flag > 0) database::DSINT1(JGET, table, record, fields.complex_flag, complex_flag);
        if (fields.internal_case > 0) database::DSINT1(JGET, table, record, fields.internal_case, internal_case);
        std::array<char, 8> text{};
        text.fill(' ');
        int32_t length = static_cast<int32_t>(text.size());
        database::DSCHR1(JGET, table, record, fields.name, text, length);
        WriteText(std::string_view(text.data(), text.size()), name);
        status = 0;
    }
    database::SETDIR(saved, st);
}

// Looks the field numbers up anew at each call, which suits a single record. The test for JNOADR
// comes first to spare that lookup.
void KBRCAS(int32_t record, int32_t& type, int32_t& complex_flag, int32_t& internal_case, std::span<char> name,
            int32_t& status) {
    status = -1;
    if (record == JNOADR) return;
    KBRCAS(ResultCaseFieldsOf(), record, type, complex_flag, internal_case, name, status);
}

// Returns 0 when no model database is open, when the setting is absent, and when its name has no
// live record. The result alone does not tell these cases apart.
int32_t CurrentSuperelementIndex() {
    if (database::ModelDatabaseUnit() <= 0 || !database::DAEXIS("TC", "SUPERELEMENT")) return 0;
    std::array<char, database::kSettingTextLength> name{};
    name.fill(' ');
    database::DAGETC("SUPERELEMENT", name);
    // The setting text is brought to 16 characters, the width of the key given to the search of
    // SUP.NAM.
    const std::string key = support::PadBlank(std::string_view(name.data(), name.size()), 16);
    int32_t saved = 0, st = 0;
    database::GETDIR(saved);
    database::SETDIR(1, st);
    int32_t index = 0, table = 0;
    if (st == 0) {
        const int32_t record = Record("SUP.NAM", key, table);
        if (record != JNOADR && LiveRecord("SUP.NAM", record, table)) index = ReadInteger(table, record, "SUP.IDX", 0);
    }
    database::SETDIR(saved, st);
    return index;
}

void KBMNAM(int32_t member_record, std::span<char> name) {
    int32_t table = 0;
    if (!LiveRecord("MEM.NAM", member_record, table)) {
        WriteText("", name);
        return;
    }
    WriteText(ReadText(table, member_record, "MEM.NAM", 8), name);
}

// For a record that is not live, `positions` becomes 0 while `type` and `elements` keep their
// values. `type` also stays when MEM.TYP is unknown.
void KBMCON(int32_t member_record, int32_t& positions, int32_t& type, std::span<int32_t> elements) {
    int32_t table = 0;
    positions = 0;
    if (!LiveRecord("MEM.NAM", member_record, table)) return;
    type = ReadInteger(table, member_record, "MEM.TYP", type);
    positions = ReadInteger(table, member_record, "MEM.NSP", 0);
    int32_t t = 0, f = 0;
    std::array<int32_t, 10> connectivity{};
    int32_t n = 0;
    if (database::LookUpField("MEM.CON", t, f) && t == table)
        database::DSIAR1(JGET, table, member_record, f, connectivity, 10, n);
    if (positions < 1) return;
    const std::size_t fill = std::min(static_cast<std::size_t>(positions), elements.size());
    // Each position gets the first connectivity entry. The fill stops at the end of `elements`,
    // but `positions` still reports the full number: 12 positions with room for 10 fill 10 entries
    // and return 12.
    std::fill(elements.begin(), elements.begin() + static_cast<std::ptrdiff_t>(fill), connectivity[0]);
}

// ---- Member data per position ------------------------------------------------------------------

void KBTMRM(std::string_view code, int32_t member_record, std::string_view element_text, int32_t n,
            std::span<const float> positions, int32_t& count, std::span<float> values, int32_t& status) {
    status = 0;
    // Taken before the loop because `store` overwrites `count`. The column stride must stay the
    // caller's for all positions.
    const int32_t imax = count;
    const std::string c = support::PadBlank(code, 3);
    const bool geometry = c == "GEO", properties = c == "PRO", material = c == "MAT";
    const bool hotspot = c == "HSC", length = c == "LEN";
    if (!geometry && !properties && !material && !hotspot && !length) MemberProgrammingError(c, 0, imax, false);
    int32_t saved = 0, st = 0;
    database::GETDIR(saved);
    // Only as many positions as the caller's arrays hold.
    n = std::max(0, n);
    n = std::min(n, static_cast<int32_t>(positions.size()));
    // With 20 rows per position and room for 60 values, at most 3 positions are handled. The test
    // on `imax` avoids a division by zero.
    if (imax > 0) n = std::min(n, static_cast<int32_t>(values.size() / static_cast<std::size_t>(imax)));
    // Segment numbers count from 1, so the starting value 0 means no segment and leads to blank
    // names and a length of 0.
    std::vector<int32_t> segments(static_cast<std::size_t>(n), 0);
    const GeometryServices& services = Services();
    if (services.GNMSEG == nullptr) GeometryServiceMissing("GNMSEG");
    if (n > 0) services.GNMSEG(member_record, n, positions.first(static_cast<std::size_t>(n)), segments);
    const MemberLists member = ReadMember(member_record);
    const std::span<const float> lengths(member.lengths.data(), static_cast<std::size_t>(member.segments));

    // Puts the column of position i at i * imax: with 20 rows, position index 2 starts at value
    // 40. Rows below the stored ones are not touched, so a caller that reads all `imax` rows must
    // have set them.
    auto store = [&](int32_t i, std::span<const float> column) {
        const int32_t nout = static_cast<int32_t>(column.size());
        if (nout > imax) MemberProgrammingError(c, nout, imax, true);
        std::copy(column.begin(), column.end(), values.begin() + static_cast<std::ptrdiff_t>(i) * imax);
        count = nout;
    };

    // Lives across the loop. `valid` starts false so that the first position always reads its
    // record, even if its name is blank.
    struct MaterialValues {
        bool valid = false;
        std::string name;
        std::array<float, 20> pro{};
        int32_t got = 0;
    } last_material;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t segment = segments[static_cast<std::size_t>(i)];
        const float u = positions[static_cast<std::size_t>(i)];
        if (length) {
            const float value = segment >= 1 && segment <= member.segments
                                    ? member.lengths[static_cast<std::size_t>(segment - 1)]
                                    : 0.0f;
            const std::array<float, 1> column{value};
            if (imax < 1) MemberProgrammingError(c, 1, imax, true);
            values[static_cast<std::size_t>(i) * static_cast<std::size_t>(imax)] = column[0];
            count = 1;
            continue;
        }
        if (material) {
            // The positions of a member mostly share one material: it is read once per name.
            const std::string name = Entry(member.materials, segment);
            if (!last_material.valid || last_material.name != name) {
                int32_t table = 0;
                const int32_t record = Record("MAT.NAM", name, table);
                // The return is immediate: columns of earlier positions are already stored, later
                // ones are untouched, and the caller's directory is set again.
                if (record == JNOADR) {
                    ReportMissingMaterial(name, element_text);
                    status = 1;
                    database::SETDIR(saved, st);
                    return;
                }
                last_material.pro.fill(0.0f);
                last_material.got = ReadReals(table, record, "MAT.PRO", last_material.pro);
                last_material.name = name;
                last_material.valid = true;
            }
            store(i, std::span<const float>(last_material.pro.data(), static_cast<std::size_t>(last_material.got)));
            database::SETDIR(saved, st);
            continue;
        }
        // Section data: the first section of the segment, and for geometry and properties the
        // section at its end when the member is tapered there.
        const std::string first_name = Entry(member.first_sections, segment);
        std::string second_name;
        // Hotspot data comes from the first section alone. A blank second name means that the
        // segment has one section along its length.
        if ((geometry || properties) && !member.second_sections.empty()) {
            const std::string s2 = Entry(member.second_sections, segment);
            if (!support::TrimBlank(s2).empty()) second_name = s2;
        }
        Section first = FindSection(first_name, saved);
        Section second;
        if (!second_name.empty()) second = FindSection(second_name, saved);
        // Only the names not found in the caller's directory are looked up in directory 1. A
        // section of the caller's directory thus takes precedence over one of the same name there,
        // and each keeps its own directory for ReadSection.
        if (first.record == JNOADR || (!second_name.empty() && second.record == JNOADR)) {
            database::SETDIR(1, st);
            if (first.record == JNOADR) first = FindSection(first_name, 1);
            if (!second_name.empty() && second.record == JNOADR) second = FindSection(second_name, 1);
            if (first.record == JNOADR) {
                database::SETDIR(saved, st);
                ReportMissingSection(i + 1);
                support::MSGSYS("KBTMRM");
            }
        }
        const SectionData d1 = ReadSection(first, hotspot);
        // A second section found in neither directory is no error: the segment is then treated as
        // untapered, with the data of the first section.
        const bool tapered = !second_name.empty() && second.record != JNOADR;
        SectionData d2;
        if (tapered) d2 = ReadSection(second, false);
        database::SETDIR(saved, st);
        if (hotspot) {
            store(i, d1.hotspot);
        } else if (geometry) {
            // This type gets twenty zeros whatever SEC.GEO holds, so the caller needs at least 20
            // rows even if the stored geometry is shorter.
            if (support::TrimBlank(d1.type) == "GBEAMG") {
                const std::array<float, 20> zeros{};
                store(i, zeros);
            } else if (!tapered) {
                store(i, d1.geometry);
            } else {
                // The result has as many values as the first section's geometry, and `u` with the
                // segment lengths gives the place along the taper.
                std::vector<float> out(d1.geometry.size(), 0.0f);
                TaperedGeometry(lengths, segment, u, d1.geometry, d2.geometry, out);
                store(i, out);
            }
        } else {  // properties
            std::vector<float> column(d1.properties.begin(), d1.properties.begin() + d1.property_count);
            if (tapered) {
                std::vector<float> g(d1.geometry.size(), 0.0f);
                const float t = TaperedGeometry(lengths, segment, u, d1.geometry, d2.geometry, g);
                // With t at 0 or below, the stored properties of the first section stand. Above 0
                // they are computed from the interpolated geometry `g`, which is needed only for
                // this.
                if (t > 0.0f) {
                    std::array<float, 20> computed{};
                    std::array<SectionStressPoint, 24> points{};
                    int32_t point_count = 0, sst = 0;
                    SCTPRO(d1.type, g, false, computed, point_count, points, sst);
                    // If the calculation fails, the stored values of the first section remain. On
                    // success only as many values are replaced as that section had, so the row
                    // count does not depend on the taper.
                    if (sst == 0)
                        std::copy(computed.begin(), computed.begin() + static_cast<std::ptrdiff_t>(column.size()),
                                  column.begin());
                }
            }
            store(i, column);
        }
    }
    database::SETDIR(saved, st);
}

// ---- SN curves of the positions ----------------------------------------------------------------

std::vector<int32_t>& CheckPositionThicknessFlags() {
    static std::vector<int32_t> flags;
    return flags;
}

// Works in two steps: it writes one curve name for all positions into `names`, then reads the
// names back and fetches the curve of each. `count` goes in as the rows per position of
// `parameters` and comes out as the rows filled for the last curve found.
void KBSNCP(int32_t member_record, int32_t n, std::span<const float> material, int32_t& count, std::span<char> names,
            std::span<float> parameters, std::span<float> thickness, int32_t& status, int32_t name_length) {
    status = 0;
    const ApplicationUnits units = ApplicationUnitsState();
    const int32_t rows = std::max(0, count);
    const std::size_t length = static_cast<std::size_t>(std::max(0, name_length));
    n = std::max(0, n);
    if (length > 0) n = std::min(n, static_cast<int32_t>(names.size() / length));
    if (rows > 0) n = std::min(n, static_cast<int32_t>(parameters.size() / static_cast<std::size_t>(rows)));
    // Each position takes three thickness values, so room for 30 values allows 10 positions.
    n = std::min(n, static_cast<int32_t>(thickness.size() / 3));
    int32_t saved = 0, st = 0;
    database::GETDIR(saved);

    // The curve name of the member's positions.
    std::array<char, database::kSettingTextLength> text{};
    std::fill(text.begin(), text.end(), ' ');
    database::DAGETC("DEFAULT SN CURVE", text);
    std::string curve(text.data(), 16);
    int32_t member_table = 0;
    const bool member = LiveRecord("MEM.NAM", member_record, member_table);
    // The default curve is replaced by the list of the member's position record if the database
    // has MEM.FCK, otherwise by the member's own MEM.SNC. With MEM.FCK present but no live
    // position record the default stays, and MEM.SNC is not consulted. A record with an empty list
    // gives a blank name, not the default.
    if (FieldExists("MEM.FCK")) {
        const int32_t position_record = member ? ReadInteger(member_table, member_record, "MEM.FCK", 0) : 0;
        int32_t pos_table = 0;
        if (FieldExists("POS.SNC") && position_record >= 1 && LiveRecord("POS.SNC", position_record, pos_table)) {
            const auto list = ReadTexts(pos_table, position_record, "POS.SNC", 16, kCurveNames);
            curve = list.empty() ? std::string(16, ' ') : list.front();
        }
    } else if (FieldExists("MEM.SNC") && member) {
        const auto list = ReadTexts(member_table, member_record, "MEM.SNC", 16, kCurveNames);
        curve = list.empty() ? std::string(16, ' ') : list.front();
    }
    curve = support::PadBlank(curve, 16);
    for (int32_t i = 0; i < n; ++i) WriteText(curve, names.subspan(static_cast<std::size_t>(i) * length, length));
    database::SETDIR(saved, st);

    // The curves live in the common directory.
    auto& flags = CheckPositionThicknessFlags();
    // The list only grows, so entries past `n` keep their values from an earlier call with more
    // positions.
    if (static_cast<int32_t>(flags.size()) < n) flags.resize(static_cast<std::size_t>(n), 0);
    bool missing = false;
    database::SETDIR(1, st);
    int32_t table = 0;
    // The positions mostly share one curve: its record is read once per name.
    struct CurveRecord {
        bool valid = false;
        std::string name;
        std::string type;
        std::array<float, 10> p{};
        int32_t got = 0;
        std::array<float, 3> thi{};
        int32_t nt = 0;
    } last;
    for (int32_t i = 0; i < n; ++i) {
        const std::string name =
            support::PadBlank(std::string_view(names.data() + static_cast<std::size_t>(i) * length, length), 16);
        const std::span<float> column = parameters.subspan(static_cast<std::size_t>(i) * static_cast<std::size_t>(rows),
                                                           static_cast<std::size_t>(rows));
        if (!last.valid || last.name != name) {
            // Cleared before the search so that a failed lookup is never reused: the next position
            // searches again, even for the same name, and reports it again if it is missing.
            last.valid = false;
            const int32_t record = Record("SNC.NAM", name, table);
            if (record == JNOADR) {
                ReportMissingCurve(name);
                std::fill(column.begin(), column.begin() + std::clamp(count, 0, rows), 0.0f);
                missing = true;
                // The other positions are still handled, and the missing curve shows up as status
                // 1 at the end.
                continue;
            }
            last.type = ReadText(table, record, "SNC.TYP", 72);
            last.p.fill(0.0f);
            last.got = ReadReals(table, record, "SNC.PAR", last.p);
            last.thi.fill(0.0f);
            last.nt = ReadReals(table, record, "SNC.THI", last.thi);
            last.name = name;
            last.valid = true;
        }
        const std::string& type = last.type;
        // A copy, because the conversion below depends on the modulus of this position. Converting
        // the kept values would scale them again at the next position that shares the curve.
        std::array<float, 10> p = last.p;
        const int32_t got = last.got;
        if (type.compare(0, 7, "LIBRARY") == 0) {
            if (type.find("_THCK") != std::string::npos) flags[static_cast<std::size_t>(i)] = -1;
            // Material data comes in columns of 20 per position with the modulus first: position
            // index 2 takes it from value 40. A shorter `material` gives a modulus of 0.
            const std::size_t m = static_cast<std::size_t>(i) * 20;
            const float modulus = material.size() > m ? material[m] : 0.0f;
            const float g = LibraryCurveScale(modulus, units.third, units.fourth);
            // Without a positive scale the library parameters go out as they are stored.
            if (g > 0.0f) ConvertLibraryCurve(g, p);
        } else {
            flags[static_cast<std::size_t>(i)] = 0;
        }
        count = std::min(got, rows);
        std::copy(p.begin(), p.begin() + count, column.begin());
        std::copy(last.thi.begin(), last.thi.begin() + last.nt, thickness.begin() + static_cast<std::ptrdiff_t>(3 * i));
    }
    // The status of this last switch becomes the routine's own, so a failure to return to the
    // caller's directory takes precedence over the 1 for a missing curve.
    database::SETDIR(saved, status);
    if (status == 0 && missing) status = 1;
}

// ---- Weld normal lines ---------------------------------------------------------------------------

void KBWNLR(int32_t points, std::string_view kind, std::string_view name, std::span<const float> cosines, int32_t& flag,
            float& sector_angle, std::span<float> directions) {
    // Cleared first so that each early return below means no weld line: `flag` 0 and zero
    // directions. `sector_angle` keeps the caller's value in those cases.
    std::fill(directions.begin(), directions.end(), 0.0f);
    flag = 0;
    const bool hotspots = support::SameText(kind, "HOTSPOTS");
    int32_t owner_table = 0;
    // The two keys are adjusted differently: hotspot names to the left in 15 characters, member
    // names to the right in 8. With the wrong adjustment a shorter name would not match its key.
    const int32_t owner = hotspots ? Record("HOT.NME", LeftKey(name, 15), owner_table)
                                   : Record("MEM.NAM", RightKey(name, 8), owner_table);
    if (owner == JNOADR) return;
    const int32_t line = ReadInteger(owner_table, owner, hotspots ? "HOT.WNL" : "MEM.WNL", 0);
    int32_t table = 0;
    if (line < 1 || !LiveRecord("WNL.NME", line, table)) return;
    const std::string status_text = ReadText(table, line, "WNL.STA", 15);
    const std::string frame = ReadText(table, line, "WNL.REF", 72);
    std::array<float, 3> cos{};
    ReadReals(table, line, "WNL.COS", cos);
    float angle = 0.0f;
    int32_t t = 0, f = 0;
    if (database::LookUpField("WNL.ANG", t, f) && t == table) database::DSREA1(JGET, table, line, f, angle);
    std::array<float, 16> matrix{}, inverse{};
    // Starts as the 4 by 4 identity, with ones at indices 0, 5, 10 and 15, and is used that way
    // when the line is not given in the highest superelement's system.
    for (std::size_t k = 0; k < 16; ++k) matrix[k] = k % 5 == 0 ? 1.0f : 0.0f;
    // A line in the highest superelement's system needs the file's transformation; without
    // it the line cannot be expressed and is not applied.
    if (support::SameText(frame, "HiLevSup") && KBCTRN(matrix, inverse) != 0) return;
    // Handed over only here, when the line and any transformation it needs are available.
    sector_angle = angle;
    WeldNormalLineDirections(kind, status_text, cos, frame, matrix, points, cosines, flag, directions);
}

}  // namespace kalbro::fatigue
