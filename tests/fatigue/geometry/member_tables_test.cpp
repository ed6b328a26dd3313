// The model-table readers of a check position over a model database made as model initiation
// and the results transfer make it: load cases, member data, sections, materials, SN curves
// and weld normal lines.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "common/environment_test_support.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/named_sets.h"
#include "database/settings_store.h"
#include "environment/table_schemas.h"
#include "fatigue/geometry/shapes/element_data.h"
#include "fatigue/geometry/elements/geometry_services.h"
#include "fatigue/geometry/member_tables.h"
#include "fatigue/geometry/member_walk.h"
#include "fatigue/results/result_tables.h"
#include "common/program_end.h"

namespace kf = kalbro::fatigue;
namespace kd = kalbro::database;
namespace ke = kalbro::environment;
namespace et = kalbro::environment::testing;
using kd::JCKEY;
using kd::JCVAF;
using kd::JNONE;
using kd::JPUT;
using kd::JRARD;
using kd::JRARF;

namespace {

// Section table as the model transfer keeps it.
constexpr ke::FieldSchema kSectionFields[] = {
    {"SEC.NAM", JCKEY, JNONE, 8, "Section name (JCKEY)"},
    {"SEC.TYP", JCVAF, JNONE, 8, "Section record type (JCVAF)"},
    {"SEC.GEO", JRARD, JNONE, JNONE, "Section geometry"},
    {"SEC.PRO", JRARF, 20, JNONE, "Section properties (JRARF)"},
    {"SEC.HSC", JRARD, JNONE, JNONE, "Section hotspot data"},
};

// Looks a table up through the full name of one of its fields and folds the status into the
// result: 0 means that the dictionary does not know the field. NewRecord probes names and SetUp
// checks the tables by that rule.
int32_t Table(const std::string& field) {
    int32_t t = 0, f = 0, kind = 0, st = 0;
    kd::DSIDNM(field, t, f, kind, st);
    return st == 0 ? t : 0;
}
// Same rule as Table, so 0 also shows that a table lacks a field, as the MEM.SE2 check uses it.
int32_t FieldOf(const std::string& field) {
    int32_t t = 0, f = 0, kind = 0, st = 0;
    kd::DSIDNM(field, t, f, kind, st);
    return st == 0 ? f : 0;
}

// A record of the table with room for the listed variable-size fields (element counts).
int32_t NewRecord(const std::string& table, const std::map<std::string, int32_t>& variable, bool dynamic = false) {
    // The two lists run in parallel: entry i of both belongs to the same field. The order is that
    // of the map's keys, not that of the caller's braces.
    std::vector<int32_t> sizes, fields;
    for (const auto& [name, size] : variable) {
        fields.push_back(FieldOf(name));
        sizes.push_back(size);
    }
    int32_t record = kd::JNOADR, st = 0;
    int32_t t = 0;
    // Callers give the bare table name, and the first of these fields that the dictionary knows
    // gives the table. The name field differs by table: MEM.NAM but WNL.NME, and a POS record is
    // written through POS.SNC.
    for (const char* key : {".NAM", ".NME", ".SNC"})
        if (t == 0) t = Table(table + key);
    // The RES and SEC records are made this way. The sizes of dynamic fields are not given here;
    // PutReals passes the length with the values.
    if (dynamic)
        kd::DEDYRV(t, static_cast<int32_t>(fields.size()), sizes, fields, record, st);
    else
        kd::DSRECV(t, static_cast<int32_t>(fields.size()), sizes, fields, record, st);
    // An ASSERT macro cannot stand in a function that returns a value, so a failure is recorded
    // with the table name and the test goes on.
    EXPECT_EQ(st, 0) << table;
    return record;
}

// Text is stored at a fixed width: "M1" with length 8 becomes "M1" and six blanks, and a longer
// text is cut. Leading blanks are kept, which matters for right-adjusted member names.
void PutText(int32_t record, const std::string& field, const std::string& text, int32_t length) {
    std::string s = text;
    s.resize(static_cast<std::size_t>(length), ' ');
    kd::DSCHR1(JPUT, Table(field), record, FieldOf(field), std::span<char>(s.data(), s.size()), length);
}
void PutInt(int32_t record, const std::string& field, int32_t value) {
    kd::DSINT1(JPUT, Table(field), record, FieldOf(field), value);
}
void PutReal(int32_t record, const std::string& field, float value) {
    kd::DSREA1(JPUT, Table(field), record, FieldOf(field), value);
}
void PutInts(int32_t record, const std::string& field, std::vector<int32_t> values) {
    int32_t n = static_cast<int32_t>(values.size());
    kd::DSIAR1(JPUT, Table(field), record, FieldOf(field), values, n, n);
}
// The caller need not know how a field is stored: the dictionary tells whether it is dynamic, and
// such a field is written with DEDYAR instead of DSRAR1. SEC.GEO and SEC.PRO can therefore be
// filled by the same call.
void PutReals(int32_t record, const std::string& field, std::vector<float> values) {
    int32_t n = static_cast<int32_t>(values.size());
    if (kd::DynamicKind(FieldOf(field)) >= 0)
        kd::DEDYAR(5, Table(field), record, FieldOf(field), 1, n, values);
    else
        kd::DSRAR1(JPUT, Table(field), record, FieldOf(field), values, n, n);
}
// Puts all texts into one block of equal-width slots. {"S1", "G"} with length 8 gives 16
// characters with "G" at offset 8; without the padding the second text would start in the wrong
// slot.
void PutTexts(int32_t record, const std::string& field, const std::vector<std::string>& texts, int32_t length) {
    std::string chars;
    for (auto t : texts) {
        t.resize(static_cast<std::size_t>(length), ' ');
        chars += t;
    }
    int32_t n = static_cast<int32_t>(texts.size()), len = length;
    kd::TextArray array{std::span<char>(chars.data(), chars.size()), length};
    kd::DSCAR1(JPUT, Table(field), record, FieldOf(field), array, n, n, len);
}

int32_t CurrentDirectory() {
    int32_t d = 0;
    kd::GETDIR(d);
    return d;
}

// Segment numbers from the member's segment lengths, as the member services give them.
std::vector<float> g_lengths;
// The member argument is ignored, so g_lengths must describe the member being read. SetUp does not
// reset it, and a test that depends on segments sets it first.
int32_t FakeSegments(int32_t, int32_t n, std::span<const float> u, std::span<int32_t> segments) {
    // Each u is a fraction of the whole member. With lengths {2, 3} the total is 5: u = 0.1 lies
    // at 0.5 and gives segment 1, u = 0.9 lies at 4.5 and gives segment 2.
    float total = 0;
    for (float l : g_lengths) total += l;
    for (int32_t i = 0; i < n; ++i) {
        float start = 0;
        int32_t s = 1;
        for (std::size_t k = 0; k < g_lengths.size(); ++k) {
            s = static_cast<int32_t>(k) + 1;
            // A point on a joint belongs to the segment before it: lengths {1, 1} and u = 0.5 give
            // segment 1. The small margin keeps rounding from moving it on, and a point past the
            // end keeps the last segment.
            if (u[static_cast<std::size_t>(i)] * total <= start + g_lengths[k] + 1e-6f) break;
            start += g_lengths[k];
        }
        segments[static_cast<std::size_t>(i)] = s;
    }
    return static_cast<int32_t>(g_lengths.size());
}

// Each test gets its own model file with a common directory 1, for load cases and SN curves, and a
// superelement directory 2, for members, sections, materials and weld lines. Tests start with
// directory 2 current, and helpers that work in directory 1 must come back to it.
class MemberTables : public ::testing::Test {
protected:
    void SetUp() override {
        model = temp.File("model.mdb");
        et::ModelOptions options;
        options.installLibrary = false;
        ASSERT_EQ(et::CreateModel(model, options), 0) << et::Messages::Text();
        // The setting names a curve that no test creates, so a member without curves of its own
        // ends in the not-found case until a test changes the setting.
        int32_t st = 0;
        kd::DADETC("DEFAULT SN CURVE", "DEFAULT-CURVE", " ", st);
        // The superelement directory with the transferred tables and the fatigue tables.
        std::array<char, 80> text{};
        text.fill(' ');
        int32_t mxtab = 64, mxfld = 320, msdir = 4194304;
        // Directory 2 is opened as new here, and the table definitions below go into it before the
        // tests make it current with SETDIR.
        kd::DSDIRO(et::kModelUnit, 2, kd::JNEWRW, 0, kd::JCOMON, text, mxtab, mxfld, msdir, st);
        kd::DEDIDT(st);
        kd::DEDYDT(st);
        ke::EFSMAT(st);
        ke::EFSJNT(st);
        ke::EFSPOS(st);
        kf::KBTMEM(st);
        kf::KBTHOT(st);
        // The section table comes from the field list above because the definition calls before it
        // are for other tables.
        ke::DefineTable("SEC", "Section table name is SEC", kSectionFields, st);
        kd::DSDIRU(et::kModelUnit, 2, 0, " ", st);
        kd::DEDCID(st);
        kd::SETDIR(2, st);
        ASSERT_EQ(st, 0);
        // With a table number of 0 the record helpers would have no table to write to, so the test
        // stops here rather than failing later in a less clear place.
        ASSERT_NE(Table("MEM.NAM"), 0);
        ASSERT_NE(Table("SEC.NAM"), 0);
        // Only the segment service is filled in; it makes FakeSegments decide which segment a
        // position belongs to.
        kf::GeometryServices services;
        services.GNMSEG = &FakeSegments;
        kf::InstallGeometryServices(services);
        // Units and thickness flags live outside the fixture and outlast a test. Without the
        // reset, the units set by UnitsRecordStopsTheSnapping would change the curve conversion in
        // a test that runs after it.
        kf::ApplicationUnitsState() = kf::ApplicationUnits{};
        kf::CheckPositionThicknessFlags().clear();
        // Cleared last, so that the text checked by a test holds nothing from the set-up.
        et::Messages::Clear();
        // It is enough that the variable is set; its value is not looked at.
        if (std::getenv("KALBRO_TEST_VERBOSE")) et::Messages::ToStderr();
    }

    // A member with its element list, type, positions and segment data.
    int32_t Member(const std::string& name, std::vector<int32_t> con, int32_t type, int32_t nsp,
                   std::vector<std::string> sections = {"S1"}, std::vector<std::string> materials = {"M1"},
                   std::vector<float> lengths = {1.0f}) {
        // The numbers are the room reserved, not the values in use: a member may have one element
        // in MEM.CON although ten fit. A longer list needs a larger number here.
        const int32_t r =
            NewRecord("MEM", {{"MEM.CON", 10}, {"MEM.SEC", 150}, {"MEM.MAT", 150}, {"MEM.LEN", 150}, {"MEM.COS", 9}});
        PutText(r, "MEM.NAM", name, 8);
        PutInts(r, "MEM.CON", con);
        PutInt(r, "MEM.TYP", type);
        // The number of positions is independent of the length of the element list;
        // MemberConnectivityAndName uses three positions with two elements.
        PutInt(r, "MEM.NSP", nsp);
        PutTexts(r, "MEM.SEC", sections, 8);
        PutTexts(r, "MEM.MAT", materials, 8);
        PutReals(r, "MEM.LEN", lengths);
        return r;
    }
    // An SN curve of the common directory.
    void Curve(const std::string& name, const std::string& type, std::vector<float> par, std::vector<float> thi) {
        int32_t st = 0;
        // Curves belong to directory 1, and the record calls work on the current directory, so the
        // switch has to come before NewRecord. The switch back at the end keeps the next helper
        // from writing its member or section there.
        kd::SETDIR(1, st);
        const int32_t r = NewRecord("SNC", {});
        PutText(r, "SNC.NAM", name, 16);
        PutText(r, "SNC.TYP", type, 72);
        PutReals(r, "SNC.PAR", par);
        PutReals(r, "SNC.THI", thi);
        kd::SETDIR(2, st);
    }
    // The member's position record naming its curves.
    void PositionCurves(int32_t member, const std::vector<std::string>& curves) {
        const int32_t r = NewRecord("POS", {{"POS.VAL", 2},
                                            {"POS.TXT", 2},
                                            {"POS.COD", 2},
                                            {"POS.SNC", 10},
                                            {"POS.SCF", 2},
                                            {"POS.FPD", 2},
                                            {"POS.FSF", 2}});
        // The width of 16 matches SNC.NAM, so that a name given here can equal the stored curve
        // name.
        PutTexts(r, "POS.SNC", curves, 16);
        // The member refers to its position record by record number. A member for which this
        // helper is not called has no link and falls back to the default curve.
        PutInt(member, "MEM.FCK", r);
    }
    void Section(const std::string& name, const std::string& type, std::vector<float> geo, std::vector<float> pro,
                 std::vector<float> hsc = {}) {
        const int32_t r = NewRecord("SEC", {}, true);
        PutText(r, "SEC.NAM", name, 8);
        PutText(r, "SEC.TYP", type, 8);
        // An empty list leaves the field without data instead of writing zero values. Section "G"
        // uses this to have properties but no geometry.
        if (!geo.empty()) PutReals(r, "SEC.GEO", geo);
        PutReals(r, "SEC.PRO", pro);
        if (!hsc.empty()) PutReals(r, "SEC.HSC", hsc);
    }
    void Material(const std::string& name, std::vector<float> pro) {
        const int32_t r = NewRecord("MAT", {{"MAT.PRO", 20}});
        PutText(r, "MAT.NAM", name, 8);
        PutReals(r, "MAT.PRO", pro);
    }

    et::TempDir temp;
    std::string model;
};

}  // namespace

TEST_F(MemberTables, LoadCaseOfAResultCaseRecord) {
    int32_t st = 0;
    kd::SETDIR(1, st);
    const int32_t r = NewRecord("RES", {}, true);
    PutText(r, "RES.NAM", "IRS00007", 8);
    PutInt(r, "RES.IRS", 7);
    PutInt(r, "RES.CAL", 3);
    PutInt(r, "RES.CPX", 1);
    kd::SETDIR(2, st);
    // -9 is neither stored nor used as a status here, so an output that was not written can be
    // told from one that was.
    int32_t type = -9, cpx = -9, irs = -9;
    std::array<char, 8> name{};
    kf::KBRCAS(r, type, cpx, irs, name, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(type, 3);
    EXPECT_EQ(cpx, 1);
    EXPECT_EQ(irs, 7);
    EXPECT_EQ(std::string(name.data(), 8), "IRS00007");
    // The record lies in directory 1 while the caller works in directory 2: the reader has to
    // switch and then restore.
    EXPECT_EQ(CurrentDirectory(), 2);
    // No record: nothing read, the directory kept.
    type = cpx = irs = -9;
    kf::KBRCAS(-1, type, cpx, irs, name, st);
    EXPECT_EQ(st, -1);
    EXPECT_EQ(type, -9);
    EXPECT_EQ(irs, -9);
    EXPECT_EQ(CurrentDirectory(), 2);
}

TEST_F(MemberTables, LoadCaseReadWithHandlesLookedUpOnce) {
    int32_t st = 0;
    kd::SETDIR(1, st);
    const int32_t a = NewRecord("RES", {}, true);
    PutText(a, "RES.NAM", "IRS00007", 8);
    PutInt(a, "RES.IRS", 7);
    PutInt(a, "RES.CAL", 3);
    PutInt(a, "RES.CPX", 1);
    // This case leaves RES.CAL and RES.CPX unset. The loop below compares the two ways of reading
    // them and does not assume a value.
    const int32_t b = NewRecord("RES", {}, true);
    PutText(b, "RES.NAM", "STEP0002", 8);
    PutInt(b, "RES.IRS", 12);
    kd::SETDIR(2, st);
    const int32_t member = Member("M1", {5}, 24, 1);
    // The handles are looked up while directory 2 is current although the table belongs to
    // directory 1, so the lookup too must restore the directory.
    const kf::ResultCaseFields fields = kf::ResultCaseFieldsOf();
    EXPECT_GT(fields.table, 0);
    EXPECT_GT(fields.name, 0);
    EXPECT_GT(fields.internal_case, 0);
    EXPECT_EQ(CurrentDirectory(), 2);
    // Every record (a case, another case, none, a record number of no case) reads the same
    // through the handles as by name, and the caller's directory stays current.
    for (const int32_t record : {a, b, -1, member + 1000, a}) {
        int32_t t1 = -9, c1 = -9, i1 = -9, s1 = 9, t2 = -9, c2 = -9, i2 = -9, s2 = 9;
        std::array<char, 8> n1{}, n2{};
        // Both names start with the same filling, so the comparison also holds for a read that
        // leaves the name untouched.
        n1.fill('*');
        n2.fill('*');
        kf::KBRCAS(record, t1, c1, i1, n1, s1);
        kf::KBRCAS(fields, record, t2, c2, i2, n2, s2);
        EXPECT_EQ(s2, s1) << record;
        EXPECT_EQ(t2, t1) << record;
        EXPECT_EQ(c2, c1) << record;
        EXPECT_EQ(i2, i1) << record;
        EXPECT_EQ(n2, n1) << record;
        EXPECT_EQ(CurrentDirectory(), 2);
    }
    int32_t type = 0, cpx = 0, irs = 0;
    std::array<char, 8> name{};
    kf::KBRCAS(fields, b, type, cpx, irs, name, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(irs, 12);
    EXPECT_EQ(std::string(name.data(), 8), "STEP0002");
    // Handles of a model without the table read nothing.
    type = cpx = irs = -9;
    // Default handles make the read fail with -1 even though record a exists, and the outputs keep
    // their values.
    kf::KBRCAS(kf::ResultCaseFields{}, a, type, cpx, irs, name, st);
    EXPECT_EQ(st, -1);
    EXPECT_EQ(irs, -9);
}

TEST_F(MemberTables, MemberConnectivityAndName) {
    const int32_t a = Member("  M17", {17, 18}, 24, 3);
    const int32_t b = Member("M0", {5}, 28, 0);
    std::array<int32_t, 4> elements = {-1, -1, -1, -1};
    int32_t n = -9, type = -9;
    kf::KBMCON(a, n, type, elements);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(type, 24);
    // The first connected element, 17, is repeated for each of the three positions; element 18
    // does not appear, and the fourth entry is not touched.
    EXPECT_EQ(elements, (std::array<int32_t, 4>{17, 17, 17, -1}));
    elements.fill(-1);
    kf::KBMCON(b, n, type, elements);
    // With no positions nothing is written to the array, yet the type is still returned.
    EXPECT_EQ(n, 0);
    EXPECT_EQ(type, 28);
    EXPECT_EQ(elements, (std::array<int32_t, 4>{-1, -1, -1, -1}));
    // More positions than the caller's array: only the array is filled.
    const int32_t c = Member("M9", {9}, 24, 12);
    kf::KBMCON(c, n, type, elements);
    // The count reports all 12 positions although four fit, so a caller must not use it as the
    // number of filled entries.
    EXPECT_EQ(n, 12);
    EXPECT_EQ(elements, (std::array<int32_t, 4>{9, 9, 9, 9}));
    std::array<char, 8> name{};
    kf::KBMNAM(a, name);
    EXPECT_EQ(std::string(name.data(), 8), "  M17   ");
}

TEST_F(MemberTables, LibraryCurveConvertedAndFlagged) {
    // log10 N = 12 - 3 log10 S for S >= 52.63e6 N/m2, slope 5 below.
    const std::vector<float> par = {3, 52.63e6f, 6.8355f, 30.0846f, 5, 20e6f, 0, 45.5f, 0, 0};
    Curve("LIB-D", "LIBRARY DNV_THCK", par, {0.25f, 25.0f, 0.0f});
    const int32_t m = Member("M1", {1}, 24, 2);
    PositionCurves(m, {"LIB-D", "OTHER"});
    // Each position has a column of 20 material values whose first is the elastic modulus, so
    // position 2 starts at index 20.
    std::vector<float> material(40, 0.0f);
    material[0] = 2.1e8f;   // kN/m2: snaps to 0.001
    material[20] = 2.1e5f;  // MPa: 1e-6 is used as computed
    int32_t count = 10, st = -9;
    std::string names(32, '#');
    std::vector<float> p(20, -1.0f), thi(6, -1.0f);
    // The count gives the column length of p, the curve name takes 16 characters and the thickness
    // data take three values per position. Two positions thus need 20, 32 and 6 entries.
    kf::KBSNCP(m, 2, material, count, std::span<char>(names.data(), names.size()), p, thi, st, 16);
    EXPECT_EQ(st, 0) << et::Messages::Text();
    EXPECT_EQ(count, 10);
    // "OTHER" is not a curve of this model, and both positions end up with LIB-D.
    EXPECT_EQ(names, std::string("LIB-D           LIB-D           "));
    for (int pos = 0; pos < 2; ++pos) {
        // The factor is the modulus divided by 2.1e11: 2.1e8 gives 0.001 and 2.1e5 gives 1e-6. The
        // stress limit 52.63e6 becomes 52630 at position 1 and 52.63 at position 2.
        const double g = pos == 0 ? 0.001 : 2.1e5 / 2.1e11;
        std::array<float, 10> expect;
        std::copy(par.begin(), par.end(), expect.begin());
        kf::ConvertLibraryCurve(static_cast<float>(g), expect);
        const float* col = p.data() + 10 * pos;
        EXPECT_NEAR(col[1], g * 52.63e6, 1e-3 * g * 52.63e6) << pos;
        // The intercept has to move with the stress unit so that the life at the limit stays
        // 10^6.8355. At position 2 it is 6.8355 + 3 * log10(52.63), about 12.0.
        EXPECT_NEAR(col[3], 6.8355 + 3 * std::log10(g * 52.63e6), 1e-4) << pos;
        EXPECT_NEAR(col[5], g * 20e6, 1e-3 * g * 20e6) << pos;
        // The checks above are computed independently of ConvertLibraryCurve; this one ties all
        // ten values to it.
        for (int k = 0; k < 10; ++k) EXPECT_FLOAT_EQ(col[k], expect[static_cast<std::size_t>(k)]) << pos << " " << k;
        // The thickness data are copied without the stress factor.
        EXPECT_FLOAT_EQ(thi[static_cast<std::size_t>(3 * pos + 1)], 25.0f);
    }
    ASSERT_GE(kf::CheckPositionThicknessFlags().size(), 2u);
    // The "_THCK" in the curve type sets the flag of each position to -1.
    EXPECT_EQ(kf::CheckPositionThicknessFlags()[0], -1);
    EXPECT_EQ(kf::CheckPositionThicknessFlags()[1], -1);
    EXPECT_EQ(CurrentDirectory(), 2);
}

TEST_F(MemberTables, UnitsRecordStopsTheSnapping) {
    const std::vector<float> par = {3, 100, 6, 12, 0, 0, 0, 0, 0, 0};
    Curve("LIB-X", "LIBRARY PLAIN", par, {0, 0, 0});
    const int32_t m = Member("M1", {1}, 24, 1);
    PositionCurves(m, {"LIB-X"});
    // Differs from the default units that SetUp leaves, which is how KBSNCP sees that a UNITS
    // record exists.
    kf::ApplicationUnitsState() = kf::ApplicationUnits{1.0f, 1000.0f};
    std::vector<float> material(20, 0.0f);
    material[0] = 2.1e8f * 1.005f;  // within the snapping band, but a UNITS record exists
    int32_t count = 10, st = 0;
    std::string names(16, ' ');
    std::vector<float> p(10), thi(3);
    // 7 is an arbitrary mark that shows whether the flag is written.
    kf::CheckPositionThicknessFlags().assign(1, 7);
    kf::KBSNCP(m, 1, material, count, std::span<char>(names.data(), names.size()), p, thi, st, 16);
    EXPECT_EQ(st, 0);
    // The factor is 2.1105e8 / 2.1e11 = 0.001005, so the limit is 0.1005. Snapping to 0.001 would
    // give 0.1, far outside the tolerance.
    EXPECT_NEAR(p[1], 100 * 0.001005, 1e-7);
    // A library curve without "_THCK" leaves the flag as it was.
    EXPECT_EQ(kf::CheckPositionThicknessFlags()[0], 7);
}

TEST_F(MemberTables, MissingCurveGivesZeroColumnsAndStatusOne) {
    Curve("PLAIN", "USER DEFINED", {4, 1, 2, 3, 0, 0, 0, 0, 0, 0}, {1, 2, 3});
    // Position record without any curve name known, then the default curve.
    const int32_t m = Member("M1", {1}, 24, 2);
    // The name is written to the position record, but no such curve is created.
    PositionCurves(m, {"NOT-THERE"});
    std::vector<float> material(40, 2.1e11f);
    int32_t count = 10, st = 0;
    std::string names(32, ' ');
    std::vector<float> p(20, -1.0f), thi(6, -1.0f);
    kf::CheckPositionThicknessFlags().assign(2, 5);
    kf::KBSNCP(m, 2, material, count, std::span<char>(names.data(), names.size()), p, thi, st, 16);
    EXPECT_EQ(st, 1);
    // The parameter columns are cleared, while thickness data and flags keep their old values. A
    // caller has to look at the status before using them.
    for (float v : p) EXPECT_EQ(v, 0.0f);
    for (float v : thi) EXPECT_EQ(v, -1.0f);  // left as they were
    EXPECT_EQ(kf::CheckPositionThicknessFlags()[0], 5);
    EXPECT_NE(et::Messages::Text().find("Cannot find SN curve NOT-THERE"), std::string::npos) << et::Messages::Text();
    EXPECT_EQ(CurrentDirectory(), 2);
    // A member without a position record takes the default curve.
    const int32_t d = Member("M2", {2}, 24, 1);
    std::string one(16, ' ');
    kf::KBSNCP(d, 1, material, count, std::span<char>(one.data(), one.size()), p, thi, st, 16);
    EXPECT_EQ(one, "DEFAULT-CURVE   ");
    EXPECT_EQ(st, 1);
    // A plain curve is copied unconverted and clears the flag.
    kd::DACHTC("DEFAULT SN CURVE", "PLAIN");
    p.assign(20, -1.0f);
    kf::KBSNCP(d, 1, material, count, std::span<char>(one.data(), one.size()), p, thi, st, 16);
    EXPECT_EQ(st, 0);
    EXPECT_EQ((std::vector<float>(p.begin(), p.begin() + 4)), (std::vector<float>{4, 1, 2, 3}));
    EXPECT_EQ(thi[0], 1.0f);
    // The third flag case: a curve whose type does not begin with LIBRARY turns the 5 into 0.
    // Library curves give -1 with "_THCK" and no change without it.
    EXPECT_EQ(kf::CheckPositionThicknessFlags()[0], 0);
}

TEST_F(MemberTables, MaterialAndLengthPerPosition) {
    Material("M1", {2.1e11f, 0.3f, 7850.0f});
    g_lengths = {2.0f, 3.0f};
    const int32_t m = Member("B1", {1}, 24, 2, {"S1", "S2"}, {"M1", "M2"}, g_lengths);
    std::vector<float> values(40, -1.0f);
    const std::vector<float> u = {0.1f, 0.9f};
    // The count has two roles: on entry it is the column length per position, on return the number
    // of values read.
    int32_t count = 20, st = -9;
    kf::KBTMRM("LEN", m, "B1", 2, u, count, values, st);
    EXPECT_EQ(st, 0);
    // One length per position, so the second position's value is at index 20 and not at index 1.
    EXPECT_EQ(count, 1);
    EXPECT_EQ(values[0], 2.0f);
    EXPECT_EQ(values[20], 3.0f);
    // The second segment's material is not in the model.
    values.assign(40, -1.0f);
    // The call before left 1 here. Without setting it again, the columns of the next read would
    // not be 20 apart.
    count = 20;
    kf::KBTMRM("MAT", m, "B1", 2, u, count, values, st);
    // One missing material does not spoil the others: position 1 gets its three values, the column
    // of position 2 stays at -1, and the status tells that something is missing.
    EXPECT_EQ(st, 1);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(values[0], 2.1e11f);
    EXPECT_EQ(values[2], 7850.0f);
    EXPECT_EQ(values[20], -1.0f);
    EXPECT_NE(et::Messages::Text().find("Material reference number M2 for element B1 is not found!!"),
              std::string::npos)
        << et::Messages::Text();
    EXPECT_EQ(CurrentDirectory(), 2);
}

TEST_F(MemberTables, SectionGeometryAndProperties) {
    Section("S1", "GIORH", {1, 2, 3, 4, 5, 6}, {0, 11, 12});
    // S2 is in the model but not used by the member, so its values must not appear in the result.
    Section("S2", "GIORH", {3, 4, 5, 6, 7, 8}, {0, 21, 22});
    Section("G", "GBEAMG", {}, {0, 31});
    g_lengths = {1.0f, 1.0f};
    const int32_t m = Member("T1", {1}, 24, 3, {"S1", "G"}, {"M1", "M1"}, g_lengths);
    const int32_t s2 = FieldOf("MEM.SE2");
    EXPECT_EQ(s2, 0);  // the member table has no end sections: the segments are prismatic
    std::vector<float> values(60, -1.0f);
    // With two segments of length 1 the positions lie at 0.5, 1.0 and 1.5. The second is on the
    // joint and counts to segment 1; the third is in segment 2 with section "G".
    const std::vector<float> u = {0.25f, 0.5f, 0.75f};
    int32_t count = 20, st = 0;
    kf::KBTMRM("GEO", m, "T1", 3, u, count, values, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ((std::vector<float>(values.begin(), values.begin() + 6)), (std::vector<float>{1, 2, 3, 4, 5, 6}));
    // Section "G" has no geometry, and its column is set to zeros instead of keeping the -1 it
    // started with.
    EXPECT_EQ((std::vector<float>(values.begin() + 40, values.begin() + 60)), std::vector<float>(20, 0.0f));
    count = 20;
    kf::KBTMRM("PRO", m, "T1", 1, u, count, values, st);
    EXPECT_EQ(count, 20);  // the stored property vector
    EXPECT_EQ(values[1], 11.0f);
    EXPECT_EQ(values[2], 12.0f);
}

TEST_F(MemberTables, ProgrammingErrorsEndTheProgram) {
    const int32_t m = Member("B1", {1}, 24, 1);
    // The call does not come back, so it runs inside RunToProgramEnd, which reports how it ended
    // and what was printed.
    auto end = kalbro::testing_support::RunToProgramEnd(
        [&] {
            et::Messages::ToStderr();
            std::vector<float> values(20);
            const std::vector<float> u = {0.5f};
            int32_t count = 20, st = 0;
            kf::KBTMRM("SNC", m, "B1", 1, u, count, values, st);
        },
        true);
    EXPECT_FALSE(end.returned);
    EXPECT_NE(end.exit_code, 0);
    // The printed routine name is GNTMRM although KBTMRM was called; the check follows the printed
    // text.
    EXPECT_NE(end.stdout_text.find("Routine GNTMRM with a SNC argument."), std::string::npos) << end.stdout_text;
    // Section found in no directory.
    g_lengths = {1.0f};
    end = kalbro::testing_support::RunToProgramEnd(
        [&] {
            et::Messages::ToStderr();
            std::vector<float> values(20);
            const std::vector<float> u = {0.5f};
            int32_t count = 20, st = 0;
            // This test creates no section, so the member's default "S1" cannot be found. Unlike a
            // missing material, which gives status 1, this ends the program.
            kf::KBTMRM("GEO", m, "B1", 1, u, count, values, st);
        },
        true);
    EXPECT_FALSE(end.returned);
    EXPECT_NE(end.stdout_text.find("Section Record Address not"), std::string::npos) << end.stdout_text;
}

TEST_F(MemberTables, WeldNormalLinesOfMembersAndHotspots) {
    auto line = [&](const std::string& name, const std::string& status, std::vector<float> cos, const std::string& ref,
                    float angle) {
        // Returns the record number, which a member or hotspot then stores as its link to the
        // line.
        const int32_t r = NewRecord("WNL", {});
        PutText(r, "WNL.NME", name, 15);
        PutText(r, "WNL.STA", status, 15);
        PutReals(r, "WNL.COS", cos);
        PutReal(r, "WNL.ANG", angle);
        PutText(r, "WNL.REF", ref, 72);
        return r;
    };
    const int32_t local = line("W1", "ACTIVE", {0, 1, 0}, "1.LevSup", 30.0f);
    const int32_t off = line("W2", "INACTIVE", {1, 0, 0}, "CurEle", 30.0f);
    const int32_t a = Member("      M1", {1}, 24, 2);
    PutInt(a, "MEM.WNL", local);
    const int32_t b = Member("      M2", {1}, 24, 2);
    PutInt(b, "MEM.WNL", off);
    // No MEM.WNL is put for this member, which gives the case without an assigned line.
    Member("      M3", {1}, 24, 2);
    // Check point 1 in the global system, check point 2 turned a quarter about z.
    const std::vector<float> cosines = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, -1, 0, 1, 0, 0, 0, 0, 1};
    std::vector<float> d(6, 9.0f);
    int32_t flag = -1;
    float angle = 0;
    kf::KBWNLR(2, "CORN-PNT", "M1", cosines, flag, angle, d);  // right-adjusted to "      M1"
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(angle, 30.0f);
    // A line given in "1.LevSup" is turned by A d. For (0,1,0) that is the second column of each
    // matrix: (0,1,0) at point 1 and (1,0,0) at point 2.
    EXPECT_EQ(d, (std::vector<float>{0, 1, 0, 1, 0, 0}));
    kf::KBWNLR(2, "CORN-PNT", "M2", cosines, flag, angle, d);
    // An inactive line counts as no line: the directions from the call before are overwritten with
    // zeros.
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(d, std::vector<float>(6, 0.0f));
    d.assign(6, 9.0f);
    kf::KBWNLR(2, "CORN-PNT", "M3", cosines, flag, angle, d);  // no line assigned
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(d, std::vector<float>(6, 0.0f));
    kf::KBWNLR(2, "CORN-PNT", "NOBODY", cosines, flag, angle, d);
    EXPECT_EQ(flag, 0);
    // A hotspot with a line in the element system: Aᵀ d.
    const int32_t cur = line("W3", "ACTIVE", {1, 0, 0}, "CurEle", 45.0f);
    const int32_t h = NewRecord("HOT", {});
    PutText(h, "HOT.NME", "HS1", 15);
    PutInt(h, "HOT.WNL", cur);
    kf::KBWNLR(2, "HOTSPOTS", "  HS1", cosines, flag, angle, d);  // left-adjusted to "HS1"
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(angle, 45.0f);
    // For "CurEle" each result is the product of (1,0,0) with a column. At point 2 the columns
    // give 0, 1 and 0, hence (0,1,0).
    EXPECT_EQ(d, (std::vector<float>{1, 0, 0, 0, 1, 0}));
}

TEST_F(MemberTables, MemberSelectionWalk) {
    const int32_t a = Member("A", {11, 12}, 24, 1);
    const int32_t b = Member("B", {21}, 24, 1);
    int32_t st = 0;
    kd::SETDIR(1, st);  // the walk reads the superelement directory and comes back
    // All members in creation order.
    kd::MemberSelectionSet(0);
    kd::MemberSelectionCursor(-1);
    kd::MemberSelectionLoop(true);
    std::vector<int32_t> records, elements;
    int32_t record = 0, element = 0;
    // The bound keeps a walk that does not end from hanging the test; two members need three
    // calls.
    for (int guard = 0; guard < 10; ++guard) {
        kf::KBNXEL(record, element, st);
        ASSERT_EQ(st, 0);
        // The end is reported by record -1 with status 0, so the status alone does not tell a
        // caller to stop.
        if (record == -1) break;
        records.push_back(record);
        elements.push_back(element);
    }
    EXPECT_EQ(records, (std::vector<int32_t>{a, b}));
    // Each member is represented by its first connected element; element 12 of member A is not
    // visited.
    EXPECT_EQ(elements, (std::vector<int32_t>{11, 21}));
    EXPECT_EQ(CurrentDirectory(), 1);
    // No selection defined: status 1 and the end of the walk.
    kd::MemberSelectionSet(-1);
    kf::KBNXEL(record, element, st);
    EXPECT_EQ(st, 1);
    EXPECT_EQ(record, -1);
    EXPECT_NE(et::Messages::Text().find("A Selection of Members is not defined."), std::string::npos);
    // Without a running selection: the current member once.
    kd::MemberSelectionLoop(false);
    kd::MemberSelectionCursor(b);
    kf::KBNXEL(record, element, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(record, b);
    EXPECT_EQ(element, 21);
    kf::KBNXEL(record, element, st);
    EXPECT_EQ(record, -1);
    // The selection is kept outside the fixture, so it is left undefined for the tests that
    // follow.
    kd::MemberSelectionSet(-1);
}

// The positions of the segments take their own material, one after another and back.
TEST_F(MemberTables, EachPositionTakesTheMaterialOfItsSegment) {
    Material("M1", {2.1e11f, 0.3f, 7850.0f});
    Material("M2", {7.0e10f, 0.33f, 2700.0f});
    g_lengths = {2.0f, 3.0f};
    const int32_t m = Member("B1", {1}, 24, 3, {"S1", "S2"}, {"M1", "M2"}, g_lengths);
    std::vector<float> values(60, -1.0f);
    // The positions lie at 0.5, 4.5 and 1.0 of a length of 5, so in segments 1, 2 and 1. The
    // return to segment 1 shows that the material read for position 2 is not kept for position 3.
    const std::vector<float> u = {0.1f, 0.9f, 0.2f};
    int32_t count = 20, st = -9;
    kf::KBTMRM("MAT", m, "B1", 3, u, count, values, st);
    EXPECT_EQ(st, 0) << et::Messages::Text();
    EXPECT_EQ(count, 3);
    EXPECT_EQ((std::vector<float>(values.begin(), values.begin() + 3)), (std::vector<float>{2.1e11f, 0.3f, 7850.0f}));
    EXPECT_EQ((std::vector<float>(values.begin() + 20, values.begin() + 23)),
              (std::vector<float>{7.0e10f, 0.33f, 2700.0f}));
    EXPECT_EQ((std::vector<float>(values.begin() + 40, values.begin() + 43)),
              (std::vector<float>{2.1e11f, 0.3f, 7850.0f}));
}
