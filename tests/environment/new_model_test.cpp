// A new model end to end: the tables of the common directory, the environment defaults, the
// SN-curve library and the scatter diagrams, read back after the model was closed and opened
// again; and the installers' failures on models that already hold one of their names.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "database/database_records.h"
#include "database/settings_store.h"
#include "environment/environment_defaults.h"
#include "environment/scatter_diagrams.h"
#include "environment/sn_library.h"
#include "common/environment_test_support.h"
#include "support/text_handling.h"

namespace kalbro::environment {
namespace {

using namespace kalbro::database;
using testing::Messages;

// CheckReopenedModel compares the definitions of these tables with model_tables.txt as one ordered
// list of lines, so an added, lost or moved line fails it.
const std::vector<std::string> kCommonTables = {"SUP", "RIF", "LST", "RES", "FUN", "DWD", "FWD",
                                                "SNC", "WST", "EQD", "MAT", "JNT", "POS"};

// Returns the field number, or -1 when DSIDNM reports a status other than 0; the table number then
// becomes -1 too. Nothing is cached between calls, so the numbers belong to the model that is open
// at the time of the call.
std::int32_t Field(const char* name, std::int32_t* table = nullptr) {
    std::int32_t t = 0, f = 0, k = 0, st = -1;
    DSIDNM(name, t, f, k, st);
    if (table != nullptr) *table = st == 0 ? t : -1;
    return st == 0 ? f : -1;
}

// A user SN curve of type USER stored under the given name, as a user would define it before
// the library is installed.
void AddUserCurve(const char* name) {
    std::int32_t snc = 0;
    const std::int32_t nam = Field("SNC.NAM", &snc), typ = Field("SNC.TYP");
    // The record starts as JNOADR and DSRECN puts the new record's address in it, which both
    // writes below need. It must therefore run before them.
    std::int32_t record = JNOADR, st = 0;
    DSRECN(snc, record, st);
    std::string text = support::PadBlank(name, 16);
    std::int32_t len = 16;
    DSCHR1(JPUT, snc, record, nam, text, len);
    text = support::PadBlank("USER", 72);
    len = 72;
    DSCHR1(JPUT, snc, record, typ, text, len);
}

// One SNC record as read back. The defaults of -1 for uts and slk differ from the stored values
// the tests expect, so a field that was not read cannot pass for a stored 0.
struct StoredCurve {
    std::string name, text, type, option1, option2;
    std::array<float, 10> par{};
    std::array<float, 3> thi{};
    std::int32_t uts = -1;
    float slk = -1.0f;
};

// Walks the SNC records and copies each into a StoredCurve, in the order DSADAD delivers them. The
// tests index into the result, so that order matters to them. Pass false when the table has no
// SNC.SLK field; slk then stays at -1.
std::vector<StoredCurve> ReadCurves(bool withSlk = true) {
    std::int32_t snc = 0;
    const std::int32_t nam = Field("SNC.NAM", &snc), txt = Field("SNC.TXT"), typ = Field("SNC.TYP"),
                       opt = Field("SNC.OPT"), par = Field("SNC.PAR"), thi = Field("SNC.THI"), uts = Field("SNC.UTS");
    const std::int32_t slk = withSlk ? Field("SNC.SLK") : -1;
    std::vector<StoredCurve> curves;
    std::int32_t record = JNOADR;
    for (;;) {
        // The record is both input and output: JNOADR asks for the first one, and the address from
        // the last turn asks for the one after it. JNOADR coming back ends the loop, so an empty
        // table gives an empty vector.
        DSADAD(snc, JALLNX, record);
        if (record == JNOADR) break;
        StoredCurve c;
        std::string text(72, ' ');
        std::int32_t len = 16;
        std::string name(16, ' ');
        DSCHR1(JGET, snc, record, nam, name, len);
        c.name = support::TrimBlankRight(name);
        len = 72;
        DSCHR1(JGET, snc, record, txt, text, len);
        c.text = support::TrimBlankRight(text);
        len = 72;
        DSCHR1(JGET, snc, record, typ, text, len);
        c.type = support::TrimBlankRight(text);
        // The two options come back in one buffer of 40 characters, 20 for each. The first is cut
        // from offset 0 and the second from offset 20.
        std::string options(40, ' ');
        std::int32_t n2 = 0, elen = 0;
        DSCAR1(JGET, snc, record, opt, TextArray{options, 20}, 2, n2, elen);
        c.option1 = support::TrimBlankRight(options.substr(0, 20));
        c.option2 = support::TrimBlankRight(options.substr(20, 20));
        DSRAR1(JGET, snc, record, par, c.par, 10, n2);
        DSRAR1(JGET, snc, record, thi, c.thi, 3, n2);
        DSINT1(JGET, snc, record, uts, c.uts);
        // Covers both ways slk can be -1: the caller asked to leave it out, or the lookup failed.
        if (slk > 0) DSREA1(JGET, snc, record, slk, c.slk);
        curves.push_back(c);
    }
    return curves;
}

// Exact match on the trimmed name, nullptr when there is none. The pointer goes into the caller's
// vector and is valid only as long as that vector lives and is not changed.
const StoredCurve* Find(const std::vector<StoredCurve>& curves, std::string_view name) {
    for (const StoredCurve& c : curves) {
        if (c.name == name) return &c;
    }
    return nullptr;
}

// Compares a stored PAR with the wanted values: logs (positions 3, 4, 7, 8 and 10) within 1e-4,
// stresses within 2e-5 relative, slopes exactly; a wanted 0 is exactly 0.
void ExpectPar(const StoredCurve& c, const std::array<float, 10>& want) {
    for (int i = 0; i < 10; ++i) {
        if (want[i] == 0.0f) {
            EXPECT_EQ(c.par[i], 0.0f) << c.name << " PAR(" << i + 1 << ")";
        } else if (i == 1 || i == 5) {
            // Stresses are of the order of 1e7 to 1e8, where a fixed tolerance would mean little.
            // For 7.64423e7 the allowed difference is about 1529.
            EXPECT_NEAR(c.par[i], want[i], 2e-5 * want[i]) << c.name << " PAR(" << i + 1 << ")";
        } else {
            EXPECT_NEAR(c.par[i], want[i], 1e-4) << c.name << " PAR(" << i + 1 << ")";
        }
    }
}

void ExpectThi(const StoredCurve& c, float tref, float tlim, float k) {
    EXPECT_FLOAT_EQ(c.thi[0], tref) << c.name;
    EXPECT_FLOAT_EQ(c.thi[1], tlim) << c.name;
    EXPECT_FLOAT_EQ(c.thi[2], k) << c.name;
}

// Allowed gap at the break point between the second segment and the point where the first one
// ends, chosen by the start of the type text. For example "LIBRARY-API20th_THCK" matches
// "LIBRARY-API" and gets 1e-5, while "LIBRARY-HWQRPC203-2010_THCK" matches no prefix and gets
// 0.001.
double GroupTolerance(std::string_view type) {
    auto starts = [&](std::string_view p) { return type.substr(0, p.size()) == p; };
    if (starts("LIBRARY-API") || starts("LIBRARY-ISO19902")) return 1e-5;
    if (starts("LIBRARY-ABS")) return 0.006;
    if (starts("LIBRARY-HWQOLD")) return 0.01;
    if (starts("LIBRARY-HSE")) return 0.02;
    return 0.001;
}

// One WST record. The vectors run in parallel: index i in hs, tz, prb, spc and spr is the same
// cell of the diagram.
struct Diagram {
    std::array<float, 3> par{};
    std::vector<float> hs, tz, prb;
    std::vector<std::string> spc, spr;
    std::string text, type;
};

// Finds the diagram by its name, padded to 8 characters for the key search. Returns false and
// leaves d untouched when the name is not there.
bool ReadDiagram(const std::string& name, Diagram& d) {
    std::int32_t wst = 0;
    const std::int32_t nam = Field("WST.NAM", &wst), txt = Field("WST.TXT"), typ = Field("WST.TYP"),
                       par = Field("WST.PAR"), hsi = Field("WST.HSI"), tzi = Field("WST.TZI"), prb = Field("WST.PRB"),
                       spc = Field("WST.SPC"), spr = Field("WST.SPR");
    std::int32_t position = 0, record = JNOADR;
    DSKEYC(wst, nam, support::PadBlank(name, 8), position, record);
    if (record == JNOADR) return false;
    std::string text(72, ' ');
    std::int32_t len = 72, n2 = 0;
    DSCHR1(JGET, wst, record, txt, text, len);
    d.text = support::TrimBlankRight(text);
    DSCHR1(JGET, wst, record, typ, text, len);
    d.type = support::TrimBlankRight(text);
    DSRAR1(JGET, wst, record, par, d.par, 3, n2);
    std::int32_t count = 0;
    // The number of HSI elements sets the size of the vectors and of the reads that follow. n is
    // handed over by reference, so it is set back to count before each read.
    DEDYNE(wst, record, hsi, count);
    d.hs.assign(static_cast<std::size_t>(count), 0.0f);
    d.tz = d.hs;
    d.prb = d.hs;
    std::int32_t n = count;
    DEDYAR(JGET, wst, record, hsi, 1, n, d.hs);
    n = count;
    DEDYAR(JGET, wst, record, tzi, 1, n, d.tz);
    n = count;
    DEDYAR(JGET, wst, record, prb, 1, n, d.prb);
    std::string names(static_cast<std::size_t>(count) * 8, ' ');
    // Reads both name arrays through the same buffer, with 8 characters per cell: cell 0 is at
    // offset 0, cell 1 at offset 8. A length that differs from HSI is reported as a test failure
    // here.
    for (auto [field, out] : {std::pair{spc, &d.spc}, std::pair{spr, &d.spr}}) {
        std::int32_t c = 0;
        DEDYNE(wst, record, field, c);
        EXPECT_EQ(c, count);
        n = count;
        DEDYAC(JGET, wst, record, field, 1, n, TextArray{names, 8});
        for (std::int32_t i = 0; i < n; ++i) out->emplace_back(support::TrimBlankRight(names.substr(8 * i, 8)));
    }
    return true;
}

class NewModel : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the tests do not share a directory.
    testing::TempDir dir;
};

// What a model file made by another run holds once it is opened again.
void CheckReopenedModel(const std::string& file) {
    // The messages are cleared right after opening, so the check for an empty list at the end
    // covers only what the reading itself reports.
    testing::ReopenModel(file);
    Messages::Clear();

    // Definitions as laid out, with no superelement tables in the common directory.
    std::ifstream golden(std::string(KALBRO_TEST_DATA) + "/environment/model_tables.txt");
    ASSERT_TRUE(golden.good());
    std::vector<std::string> want;
    for (std::string line; std::getline(golden, line);) want.push_back(line);
    const std::vector<std::string> got = testing::DefinitionLines(kCommonTables);
    EXPECT_EQ(got, want);

    // The settings keep their defaults.
    for (const EnvironmentSetting& s : EnvironmentSettings()) {
        if (s.kind == SettingKind::kText) {
            // The view is given its length of 80, so the comparison does not depend on a
            // terminating zero; blanks at the end are trimmed on both sides.
            std::array<char, 80> text{};
            DAGETC(s.key, text);
            EXPECT_EQ(support::TrimBlankRight(std::string_view(text.data(), 80)), support::TrimBlankRight(s.text))
                << s.key;
        } else if (s.kind == SettingKind::kInteger) {
            // Starts from a value unlike a normal default, so a call that leaves v alone shows up
            // as a difference.
            std::int32_t v = -999;
            DAGEIC(s.key, v);
            EXPECT_EQ(v, s.integer) << s.key;
        } else {
            float v = -999.0f;
            DAGERC(s.key, v);
            EXPECT_EQ(v, s.real) << s.key;
        }
    }

    // The SN library in creation order.
    const std::vector<StoredCurve> curves = ReadCurves();
    // 201 is 6 curves from EFSNCC, 139 from EFSNCL, 3 from EFSNCN and 53 from EFSNCR. The sets
    // therefore start at indexes 0, 6, 145 and 148. This is an ASSERT because the lines below
    // index up to 200.
    ASSERT_EQ(curves.size(), 201u);
    EXPECT_EQ(curves[0].name, "HWQC-I");
    EXPECT_EQ(curves[5].name, "HWQC-IV");
    EXPECT_EQ(curves[6].name, "HWQ-X");
    EXPECT_EQ(curves[144].name, "ISO-OJW1-FC");
    EXPECT_EQ(curves[145].name, "HWQ2010_HWQC-I");
    EXPECT_EQ(curves[148].name, "HWQ2010_B1-AIR");
    EXPECT_EQ(curves[200].name, "HWQ2010_CN-SEAFC");
    std::map<std::string, int> counts;
    for (const StoredCurve& c : curves) {
        ++counts[c.type];
        EXPECT_EQ(c.uts, 0) << c.name;
        EXPECT_EQ(c.option2, "Aligned with second") << c.name;
        // Each stored curve is consistent with its own first segment.
        EXPECT_LE(std::fabs(c.par[3] - c.par[0] * std::log10(c.par[1]) - c.par[2]), 2e-4) << c.name;
        // The second segment must meet the first at the break: PAR(8) = PAR(5) * log10(PAR(2)) +
        // PAR(3). For HWQ2010_B1-AIR this is 5 * 8.0292 + 7 = 47.146. A horizontal tail has no
        // such segment; HWQ-X, for one, stores 0 in both PAR(5) and PAR(8).
        if (c.option1 != "Horisontal tail" && c.name != "DOE-F") {
            EXPECT_LE(std::fabs(c.par[7] - c.par[4] * std::log10(c.par[1]) - c.par[2]), GroupTolerance(c.type) + 2e-4)
                << c.name;
        }
    }
    // The map gives 0 for a type that no curve carries, so a missing group fails against its
    // wanted count.
    for (const LibraryTypeCount& t : LibraryTypeCounts()) EXPECT_EQ(counts[std::string(t.type)], t.count) << t.type;

    // Golden spot values.
    const StoredCurve* c = Find(curves, "HWQC-I");
    ASSERT_NE(c, nullptr);
    // The first segment can be checked by hand: 3 * log10(7.64423e7) + 7 = 3 * 7.8833 + 7 = 30.65.
    // The wanted zeros are compared exactly.
    ExpectPar(*c, {3, 7.64423e7f, 7, 30.65f, 5, 0, 46.42f, 46.42f, 0, 0});
    EXPECT_EQ(c->option1, "Arbitrary tail");
    ExpectThi(*c, 0, 0, 0);
    EXPECT_EQ(c->slk, 0.0f);
    EXPECT_EQ(c->text, "HWQC I-curve welded joint air or CP          (Units: N/m^2)");
    // With the same slope and the same intercept on both sides of the break, the curve is one
    // straight line, which is what "Aligned with first" records.
    c = Find(curves, "HWQC-Ib");
    EXPECT_EQ(c->par[4], 3.0f);
    EXPECT_NEAR(c->par[3], 30.76f, 1e-4);
    EXPECT_NEAR(c->par[6], 30.76f, 1e-4);
    EXPECT_NEAR(c->par[7], 30.76f, 1e-4);
    EXPECT_EQ(c->option1, "Aligned with first");
    c = Find(curves, "HWQ-X");
    // 4.1 * log10(3.4e7) + 8.30103 = 4.1 * 7.5315 + 8.30103 = 39.1801. The remaining values are
    // exact zeros because the tail is horizontal.
    ExpectPar(*c, {4.1f, 3.4e7f, 8.30103f, 39.1801f, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(c->option1, "Horisontal tail");
    EXPECT_FLOAT_EQ(c->slk, 0.4f);
    // Both curves lie on one line and differ only in where it breaks. (41.3440 - 8.30103) /
    // log10(3.5e7) gives a slope of 4.38, and (41.3440 - 7) / 4.38 = 7.8411 is the logarithm of
    // the second break, 6.936e7.
    for (const char* name : {"API-X", "API-X-A"}) {
        c = Find(curves, name);
        EXPECT_NEAR(c->par[3], 41.3440f, 1e-4) << name;
        EXPECT_EQ(c->option1, "Horisontal tail");
    }
    EXPECT_NEAR(Find(curves, "API-X")->par[1], 3.5e7f, 3.5e7f * 2e-5);
    EXPECT_NEAR(Find(curves, "API-X-A")->par[1], 6.935965e7f, 6.935965e7f * 2e-5);
    EXPECT_NEAR(Find(curves, "API-X")->par[2], 8.30103f, 1e-4);
    EXPECT_EQ(Find(curves, "API-X-A")->par[2], 7.0f);
    c = Find(curves, "API-X-FC");
    EXPECT_EQ(c->par[4], c->par[0]);
    EXPECT_NEAR(c->par[7], 41.3440f, 1e-4);
    EXPECT_NEAR(c->par[3], 41.3440f, 1e-4);
    EXPECT_EQ(c->option1, "Arbitrary tail");
    ExpectThi(*c, 0.016f, 0.016f, 0.25f);
    EXPECT_FLOAT_EQ(c->slk, 0.2838f);
    EXPECT_EQ(c->type, "LIBRARY-API20th_THCK");
    c = Find(curves, "HSE-T-FC");
    EXPECT_EQ(c->par[4], 3.0f);
    EXPECT_NEAR(c->par[3], 29.9997f, 1e-4);
    EXPECT_NEAR(c->par[7], 29.9997f, 1e-4);
    EXPECT_EQ(c->option1, "Aligned with first");
    ExpectThi(*c, 0.016f, 0.016f, 0.3f);
    c = Find(curves, "ABS-B-A");
    EXPECT_EQ(c->par[4], 6.0f);
    EXPECT_NEAR(c->par[3], 39.0035f, 1e-4);
    EXPECT_NEAR(c->par[7], 55.0084f, 1e-4);
    // The only curve checked here whose first two thickness values differ, so it would catch the
    // two being stored in the wrong order.
    ExpectThi(*c, 0.022f, 0.0219f, 0.25f);
    c = Find(curves, "NO-T-S");
    EXPECT_NEAR(c->par[3], 29.7637f, 1e-4);
    EXPECT_NEAR(c->par[7], 45.6059f, 1e-4);
    c = Find(curves, "HWQ2010_HWQC-IV");
    ExpectPar(*c, {3, 6.48635e7f, 7, 30.436f, 3, 0, 30.436f, 30.436f, 0, 0});
    EXPECT_EQ(c->option1, "Aligned with first");
    c = Find(curves, "HWQ2010_B1-AIR");
    ExpectPar(*c, {4, 1.06967e8f, 7, 39.117f, 5, 0, 0, 47.146f, 0, 0});
    ExpectThi(*c, 0, 0, 0);
    c = Find(curves, "HWQ2010_D-AIR");
    EXPECT_NEAR(c->par[1], 5.26421e7f, 5.26421e7f * 2e-5);
    EXPECT_NEAR(c->par[3], 30.164f, 1e-4);
    EXPECT_NEAR(c->par[7], 45.606f, 1e-4);
    ExpectThi(*c, 0.025f, 0.025f, 0.2f);
    EXPECT_EQ(c->type, "LIBRARY-HWQRPC203-2010_THCK");
    c = Find(curves, "HWQ2010_HS-BMAIR");
    ExpectPar(*c, {4.7f, 2.35109e8f, 6.30103f, 45.646f, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(c->option1, "Horisontal tail");
    // The two curves share their intercepts and differ in thickness data: one has values and a
    // type ending in _THCK, the other has zeros and a type ending in _NONE.
    for (const char* name : {"HWQ2010_UM-TC", "HWQ2010_UM-BM"}) {
        c = Find(curves, name);
        EXPECT_NEAR(c->par[3], 39.301f, 1e-4);
        EXPECT_NEAR(c->par[7], 47.376f, 1e-4);
    }
    ExpectThi(*Find(curves, "HWQ2010_UM-TC"), 0.001f, 0.001f, 0.25f);
    ExpectThi(*Find(curves, "HWQ2010_UM-BM"), 0, 0, 0);
    EXPECT_EQ(Find(curves, "HWQ2010_UM-TC")->type, "LIBRARY-HWQRPC203-2010_THCK");
    EXPECT_EQ(Find(curves, "HWQ2010_UM-BM")->type, "LIBRARY-HWQRPC203-2010_NONE");

    // The scatter diagrams.
    Diagram na, ww;
    ASSERT_TRUE(ReadDiagram("HWQ-NA", na));
    ASSERT_TRUE(ReadDiagram("HWQ-WW", ww));
    EXPECT_EQ(na.text, "HWQ North Atlantic");
    EXPECT_EQ(ww.text, "HWQ World Wide trade");
    EXPECT_EQ(na.type, "SCATTER");
    EXPECT_EQ(na.par[0], 17.0f);
    EXPECT_EQ(na.par[1], 16.0f);
    EXPECT_NEAR(na.par[2], 1.0000029f, 1e-5);
    ASSERT_EQ(na.hs.size(), 197u);
    EXPECT_EQ(na.hs[0], 0.5f);
    EXPECT_EQ(na.tz[0], 3.5f);
    EXPECT_FLOAT_EQ(na.prb[0], 0.000013f);
    EXPECT_EQ(na.hs[6], 1.5f);
    EXPECT_EQ(na.tz[6], 5.5f);
    EXPECT_FLOAT_EQ(na.prb[6], 0.00986f);
    EXPECT_EQ(na.hs.back(), 11.5f);
    EXPECT_EQ(na.tz.back(), 18.5f);
    EXPECT_FLOAT_EQ(na.prb.back(), 0.000001f);
    EXPECT_EQ(ww.par[0], 14.0f);
    EXPECT_EQ(ww.par[1], 14.0f);
    EXPECT_NEAR(ww.par[2], 1.0000005f, 1e-5);
    ASSERT_EQ(ww.hs.size(), 142u);
    EXPECT_EQ(ww.hs[0], 1.0f);
    EXPECT_EQ(ww.tz[0], 3.5f);
    EXPECT_FLOAT_EQ(ww.prb[0], 0.00311f);
    EXPECT_EQ(ww.hs[1], 2.0f);
    EXPECT_FLOAT_EQ(ww.prb[1], 0.00020f);
    EXPECT_EQ(ww.hs.back(), 9.0f);
    EXPECT_EQ(ww.tz.back(), 16.5f);
    EXPECT_FLOAT_EQ(ww.prb.back(), 0.00001f);
    // The sizes are asserted first because the loop indexes spc and spr by position.
    for (const Diagram* d : {&na, &ww}) {
        ASSERT_EQ(d->spc.size(), d->hs.size());
        ASSERT_EQ(d->spr.size(), d->hs.size());
        for (std::size_t i = 0; i < d->spc.size(); ++i) {
            EXPECT_EQ(d->spc[i], "PDPM1");
            EXPECT_EQ(d->spr[i], "NONE");
        }
    }
    std::int32_t fun = 0;
    const std::int32_t fnam = Field("FUN.NAM", &fun), ftyp = Field("FUN.TYP"), fpar = Field("FUN.PAR");
    std::int32_t nrec = 0, position = 0, record = JNOADR;
    // The cells of both diagrams name PDPM1, yet the function may be stored only once.
    DSNREC(fun, nrec);
    EXPECT_EQ(nrec, 1);
    DSKEYC(fun, fnam, support::PadBlank("PDPM1", 8), position, record);
    ASSERT_NE(record, JNOADR);
    std::string type(16, ' ');
    std::int32_t len = 16;
    DSCHR1(JGET, fun, record, ftyp, type, len);
    EXPECT_EQ(support::TrimBlankRight(type), "WAV-SHA-PM");
    // Filled with 9 so that the zeros checked below must come from the record. Eight values are
    // asked for, but only the four stored ones are expected back.
    std::array<float, 8> par{9, 9, 9, 9, 9, 9, 9, 9};
    std::int32_t n2 = 0;
    DSRAR1(JGET, fun, record, fpar, par, 8, n2);
    EXPECT_EQ(n2, 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(par[i], 0.0f);
    EXPECT_TRUE(Messages::Lines().empty()) << Messages::Text();
    testing::CloseModel();
}

// Serves as both switch and argument: when it is set, the reopen test runs, and its value is the
// path of the model file.
constexpr const char* kReopenVariable = "KALBRO_ENVIRONMENT_REOPEN";

// Runs in the program started by EndToEndWithPersistence, with the model file in the variable.
TEST(NewModelReopened, HoldsTheTablesSettingsAndLibrary) {
    const char* file = std::getenv(kReopenVariable);
    if (file == nullptr) GTEST_SKIP() << "run by NewModel.EndToEndWithPersistence";
    CheckReopenedModel(file);
}

// Builds and closes a model, then has a second process read it. Nothing left in this process's
// memory can then stand in for data that never reached the file.
TEST_F(NewModel, EndToEndWithPersistence) {
    const std::int32_t status = testing::CreateModel("NEW.MOD");
    EXPECT_EQ(status, 0);
    // The two total-probability lines are the only messages.
    ASSERT_EQ(Messages::Lines().size(), 2u) << Messages::Text();
    EXPECT_EQ(Messages::Lines()[0], support::TrimBlankRight("Total probability of the scatter diagram is:   1.00    "));
    EXPECT_EQ(Messages::Lines()[1], Messages::Lines()[0]);
    // The model must be closed before the child opens the same file.
    testing::CloseModel();

    // A fresh run of this program opens the file and checks it.
    const std::string file = dir.File("NEW.MOD");
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // Limits the child to the reopen test; without the filter it would run this test again and
    // start further children.
    std::string filter = "--gtest_filter=NewModelReopened.*";
    std::string variable = std::string(kReopenVariable) + "=" + file;
    // posix_spawn takes arrays of plain char pointers that end in a null pointer. The strings
    // behind them are locals that outlive the call.
    std::vector<char*> argv = {self.data(), filter.data(), nullptr};
    std::vector<char*> envp;
    for (char** e = environ; *e != nullptr; ++e) envp.push_back(*e);
    // Without this entry the child's test would skip itself, and a skipped test still exits with
    // 0.
    envp.push_back(variable.data());
    envp.push_back(nullptr);
    pid_t child = 0;
    // posix_spawn returns the error number itself instead of setting errno, so 0 means the child
    // was started.
    ASSERT_EQ(posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);
    int wstatus = 0;
    ASSERT_EQ(waitpid(child, &wstatus, 0), child);
    // A child ended by a signal has no exit code, so this is checked before WEXITSTATUS is read.
    ASSERT_TRUE(WIFEXITED(wstatus));
    EXPECT_EQ(WEXITSTATUS(wstatus), 0) << "the reopened model differs (see the output above)";
}

// A user curve named like a library curve stops that curve's installer at it.
TEST_F(NewModel, CCurveNameTakenStopsTheCCurvesOnly) {
    testing::DefineCommonDirectory("C.MOD");
    AddUserCurve("HWQC-II");
    std::int32_t status = 0;
    EFSNCC(status);
    EXPECT_EQ(status, -1);
    EXPECT_TRUE(Messages::Has("SN-curve HWQC-II  already exists")) << Messages::Text();
    EXPECT_TRUE(Messages::Has("of type: USER")) << Messages::Text();
    std::int32_t s2 = 0, s3 = 0, s4 = 0;
    EFSNCL(s2);
    EFSNCN(s3);
    EFSNCR(s4);
    EXPECT_EQ(s2, 0);
    EXPECT_EQ(s3, 0);
    EXPECT_EQ(s4, 0);
    const auto curves = ReadCurves();
    // The user curve, the two written before the clash (HWQC-I and HWQC-Ib), and the full sets of
    // the other three installers. The user curve was stored first and holds index 0.
    ASSERT_EQ(curves.size(), 1u + 2u + 139u + 3u + 53u);
    EXPECT_EQ(curves[1].name, "HWQC-I");
    EXPECT_EQ(curves[2].name, "HWQC-Ib");
    EXPECT_EQ(curves[3].name, "HWQ-X");
    EXPECT_EQ(Find(curves, "HWQC-III"), nullptr);
    testing::CloseModel();
}

TEST_F(NewModel, LedgerNameTakenStopsInTheMiddle) {
    testing::DefineCommonDirectory("L.MOD");
    AddUserCurve("HSE-T-FC");
    std::int32_t status = 0;
    EFSNCL(status);
    EXPECT_EQ(status, -1);
    EXPECT_TRUE(Messages::Has("SN-curve HSE-T-FC     already exists")) << Messages::Text();
    EXPECT_TRUE(Messages::Has("of type: USER")) << Messages::Text();
    const auto curves = ReadCurves();
    // The user curve has index 0, so ledger entry i is found at index i + 1 and entry 48,
    // HSE-T-IA, at 49. The loop below starts at 50 because entry 49 is the taken name itself,
    // which Find would return as the user's curve.
    ASSERT_EQ(curves.size(), 1u + 49u);
    EXPECT_EQ(curves[49].name, "HSE-T-IA");
    for (std::size_t i = 50; i < LedgerCurves().size(); ++i) EXPECT_EQ(Find(curves, LedgerCurves()[i].name), nullptr);
    testing::CloseModel();
}

TEST_F(NewModel, RpNameTakenGivesOneLine) {
    testing::DefineCommonDirectory("R.MOD");
    AddUserCurve("HWQ2010_D-AIR");
    std::int32_t status = 0;
    EFSNCR(status);
    EXPECT_EQ(status, -1);
    ASSERT_EQ(Messages::Lines().size(), 1u) << Messages::Text();
    EXPECT_EQ(Messages::Lines()[0], "SN-curve HWQ2010_D-AIR already exists of type: USER");
    // The user curve and the five that EFSNCR wrote before it reached the taken name; they are not
    // removed on failure.
    EXPECT_EQ(ReadCurves().size(), 1u + 5u);
    testing::CloseModel();
}

TEST_F(NewModel, DiagramNameTakenStopsTheDiagrams) {
    testing::DefineCommonDirectory("W.MOD");
    std::int32_t wst = 0;
    const std::int32_t nam = Field("WST.NAM", &wst), par = Field("WST.PAR");
    // WST.PAR is an array sized at creation, so the record is made through DEDYRV with room for 3
    // values.
    const std::array<std::int32_t, 1> sizes{3}, fields{par};
    std::int32_t record = JNOADR, st = 0;
    DEDYRV(wst, 1, sizes, fields, record, st);
    std::string text = support::PadBlank("HWQ-WW", 8);
    std::int32_t len = 8;
    DSCHR1(JPUT, wst, record, nam, text, len);
    std::int32_t status = 0;
    EFWSSD(status);
    // This installer reports a taken name with 1, where the SN-curve installers return -1.
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(Messages::Has("Wave statistics HWQ-WW       already exists")) << Messages::Text();
    // HWQ-NA is written before HWQ-WW and stays in place when the second name clashes.
    Diagram na;
    EXPECT_TRUE(ReadDiagram("HWQ-NA", na));
    EXPECT_EQ(na.hs.size(), 197u);
    // nrec starts at -1 so that the 0 must come from DSNREC. The empty table shows that the stop
    // also kept PDPM1 from being stored.
    std::int32_t fun = 0, nrec = -1;
    Field("FUN.NAM", &fun);
    DSNREC(fun, nrec);
    EXPECT_EQ(nrec, 0);
    testing::CloseModel();
}

TEST_F(NewModel, ChangedSettingSurvivesASecondDefaults) {
    testing::DefineCommonDirectory("S.MOD");
    std::int32_t status = -1;
    EFDFLT(status);
    EXPECT_EQ(status, 0);
    DACHRC("GRAVITY", 9.80665f);
    // The second call must succeed and still leave the changed value alone; GRAVITY is then
    // compared exactly, as the same float goes in and comes out.
    EFDFLT(status);
    EXPECT_EQ(status, 0);
    float g = 0.0f;
    DAGERC("GRAVITY", g);
    EXPECT_EQ(g, 9.80665f);
    std::array<char, 80> text{};
    DAGETC("SN CURVE SOCIETY", text);
    EXPECT_EQ(support::TrimBlankRight(std::string_view(text.data(), 80)), "HWQ");
    std::int32_t seed = 0;
    DAGEIC("RAINFLOW SEED", seed);
    EXPECT_EQ(seed, 123456);
    testing::CloseModel();
}

TEST_F(NewModel, TableWithoutStandardDeviationField) {
    testing::ModelOptions options;
    options.withSlk = false;
    testing::DefineCommonDirectory("N.MOD", false);
    // Starts at 7 so that the first installer has to set the status to 0 itself.
    std::int32_t status = 7;
    EFSNCC(status);
    EXPECT_EQ(status, 0);
    EFSNCL(status);
    EXPECT_EQ(status, 0);
    EFSNCN(status);
    EXPECT_EQ(status, 0);
    EFSNCR(status);
    EXPECT_EQ(status, 0);
    const auto curves = ReadCurves(false);
    EXPECT_EQ(curves.size(), 201u);
    EXPECT_NEAR(Find(curves, "HWQ-X")->par[3], 39.1801f, 1e-4);
    testing::CloseModel();
}

// A directory without room for one more record: each installer names the curve it could not
// create, returns -1, and the model stays usable.
TEST_F(NewModel, RecordThatCannotBeCreated) {
    // The tables of the SN library's time (no EQD): the room the test frees below is measured
    // for that layout of the small directory.
    testing::DefineCommonDirectory("F.MOD", true, 262144, false, false);
    std::int32_t res = 0;
    Field("RES.NAM", &res);
    std::int32_t st = 0, filled = 0;
    // RES holds arrays sized at creation, so its records are made with their capacities.
    const std::array<std::int32_t, 3> sizes{1, 1, 1};
    const std::array<std::int32_t, 3> arrays{Field("RES.ATR"), Field("RES.IDR"), Field("RES.REF")};
    // The limit only keeps the loop from running forever if the directory never fills; the ASSERT
    // after it tells the two endings apart.
    for (; filled < 200000; ++filled) {
        std::int32_t record = JNOADR;
        DEDYRV(res, 3, sizes, arrays, record, st);
        if (st != 0) break;
    }
    ASSERT_NE(st, 0) << "the directory never filled";
    // The status that stopped the filling is the one the installers are expected to print, since
    // they run into the same lack of room.
    const std::int32_t full = st;
    struct Case {
        void (*installer)(std::int32_t&);
        std::string line;
    };
    const Case cases[] = {
        {&EFSNCC, "Cannot establish SN-curve HWQC-I status " + std::to_string(full)},
        {&EFSNCL, "Cannot establish SN-curve HWQ-X"},
        {&EFSNCN, "Cannot establish SN-curve HWQ2010_HWQC-I status " + std::to_string(full)},
        {&EFSNCR, "Cannot establish SN-curve HWQ2010_B1-AIR status " + std::to_string(full)},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so a line found below was written by this installer and not by an
        // earlier one.
        Messages::Clear();
        std::int32_t status = 0;
        c.installer(status);
        EXPECT_EQ(status, -1) << c.line;
        bool found = false;
        for (const std::string& line : Messages::Lines()) found = found || line.find(c.line) != std::string::npos;
        EXPECT_TRUE(found) << c.line << "\n" << Messages::Text();
    }
    EXPECT_TRUE(ReadCurves().empty());
    // Room again: the installer writes its set.
    for (int i = 0; i < 20; ++i) {
        // Starting from JNOADR again gives the first record that is left, so the loop deletes 20
        // different records from the front.
        std::int32_t record = JNOADR;
        DSADAD(res, JALLNX, record);
        DEDYRD(res, record);
    }
    std::int32_t status = 0;
    EFSNCN(status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadCurves().size(), 3u) << Messages::Text();
    testing::CloseModel();
}

// Several models in one run: the installers look their identifiers up every time.
TEST_F(NewModel, SecondModelInTheSameRun) {
    testing::DefineCommonDirectory("A.MOD", false);
    std::int32_t status = 0;
    EFSNCL(status);
    testing::CloseModel();
    testing::CreateModel("B.MOD");
    // The first model's table was set up with different options, so identifiers kept from it could
    // send this value to the wrong field. The temporary vector lives until the end of the full
    // expression, which is long enough for the pointer from Find.
    EXPECT_FLOAT_EQ(Find(ReadCurves(), "HWQ-X")->slk, 0.4f);
    testing::CloseModel();
}

}  // namespace
}  // namespace kalbro::environment
