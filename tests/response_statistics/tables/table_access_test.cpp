// The accessors of bodies, long-term responses, body matrices, workability analyses, points,
// wave directions and directional spectra; the encounter frequency; the deletion of one object.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "database/database_records.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/definitions/tables/table_accessors.h"
#include "environment/model_directory.h"
#include "environment/table_schemas.h"
#include "response_statistics/tables/body_matrices.h"
#include "response_statistics/tables/default_settings.h"
#include "response_statistics/tables/delete_command.h"
#include "response_statistics/tables/name_lookups.h"
#include "response_statistics/tables/result_accessors.h"
#include "response_statistics/tables/table_access.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "rs_model_support.h"
#include "support/text_handling.h"

namespace kalbro::response_statistics {
namespace {

using namespace kalbro::database;

// Every test starts with a newly created common directory, its keys set by RSKEYS, and an empty
// message list. The tests read the tables below the accessors through Record and fill them through
// PutInts and NewData, so that a put and a get sharing the same mistake cannot hide it.
class TableAccess : public ::testing::Test {
protected:
    void SetUp() override {
        testing::CreateCommonDirectory(folder_.File("TAB.MOD"));
        std::int32_t st = 0;
        RSKEYS(14, st);
        ASSERT_EQ(st, 0);
        // Cleared last, so that the exact comparisons of message lines in the tests see nothing
        // from the preparation.
        testing::MessageLines().clear();
    }
    void TearDown() override { testing::CloseModel(); }
    // Gives the number of the current directory. Accessors may work in the common directory on the
    // way, and the tests use this to check that the caller's directory is current again
    // afterwards.
    static std::int32_t Current() {
        std::int32_t d = 0;
        GETDIR(d);
        return d;
    }
    // Looks a name up through the table's NAM field, padded to eight characters, in the current
    // directory only. The same call can therefore find a record in directory 2 and give JNOADR in
    // directory 1.
    static std::int32_t Record(const std::string& table, const std::string& name) {
        std::int32_t t = 0, f = 0, pos = 0, record = JNOADR;
        LookUpField(table + ".NAM", t, f);
        DSKEYC(t, f, support::PadBlank(name, 8), pos, record);
        return record;
    }
    // Writes the list from element 1 on. The tests use it to link a control record to its data
    // records, whose addresses come from NewData.
    static void PutInts(const std::string& field, std::int32_t record, std::vector<std::int32_t> values) {
        std::int32_t t = 0, f = 0;
        LookUpField(field, t, f);
        std::int32_t n = static_cast<std::int32_t>(values.size());
        DEDYIA(5, t, record, f, 1, n, values);
    }
    // Adds an empty record to a data table and returns its address; nothing refers to the record
    // until PutInts stores that address in a control record.
    static std::int32_t NewData(const std::string& table) {
        std::int32_t record = JNOADR, st = 0;
        DEDYRN(LookUpTable(table), record, st);
        return record;
    }
    testing::ScratchFolder folder_;
};

// A pair such as " 1. 2" has five characters, so with the first three letters of the kind it fills
// a key of eight: " 1. 2ADD". For a single body the owner is not part of the key, just the kind
// cut or padded to eight, as RESTORING becomes "RESTORIN". BODY1 also has five characters, so
// length alone does not make a pair.
TEST(BodyMatrixKeys, PairsAreKeyedByPairAndKindBodiesByKind) {
    struct Case {
        std::string_view owner, kind, key;
        bool coupled;
    };
    for (const Case& c : std::vector<Case>{{" 1. 2", "ADDMASS", " 1. 2ADD", true},
                                           {" 1. 3", "POTENTIA", " 1. 3POT", true},
                                           {"12.10", "RESTORING", "12.10RES", true},
                                           {"BODY1", "ADDMASS", "ADDMASS ", false},
                                           {"", "RESTORING", "RESTORIN", false},
                                           {"DUMMY", "BODYMASS", "BODYMASS", false}}) {
        EXPECT_EQ(BodyMatrixKey(c.owner, c.kind), c.key) << c.owner << c.kind;
        EXPECT_EQ(CoupledMatrixOwner(c.owner), c.coupled) << c.owner;
    }
}

TEST_F(TableAccess, CoupledMatricesStayApartAndAreFoundByTheirFrequencies) {
    testing::CreateDataSetDirectory(2);
    for (const char* pair : {" 1. 2", " 1. 3"}) {
        MatrixControl c;
        c.text = {std::string("Coupling ") + pair, ""};
        // pair[4] is the digit of the second body, so the two pairs store 2 and 3. Were both
        // written to one record, reading back would show the same number twice.
        c.parameters[0] = pair[4] == '2' ? 2.0f : 3.0f;
        std::int32_t st = 9;
        RSMACC("PUT", pair, "ADDMASS", c, st);
        ASSERT_EQ(st, 0);
        EXPECT_EQ(Current(), 2) << "the caller's directory again";
    }
    MatrixControl body;
    body.parameters[7] = 8.0f;
    std::int32_t st = 9;
    RSMACC("PUT", "BODY1", "ADDMASS", body, st);
    ASSERT_EQ(st, 0);
    // The pairs live in the common directory under keys of their own, the body's matrix in its
    // data set.
    EXPECT_NE(Record("MAC", "ADDMASS"), JNOADR);
    // Record searches the current directory, so the move to directory 1 is what lets the next
    // lines tell where each matrix was stored.
    SETDIR(1, st);
    EXPECT_NE(Record("MAC", " 1. 2ADD"), JNOADR);
    EXPECT_NE(Record("MAC", " 1. 3ADD"), JNOADR);
    EXPECT_EQ(Record("MAC", "ADDMASS"), JNOADR);
    // Just the pair 1-3 gets frequencies. The pair 1-2 has control data alone and must later give
    // a count of 0 with status 0, which is not an error.
    testing::PutDynamicReals("MAC.FRQ", Record("MAC", " 1. 3ADD"), {0.25f, 0.5f});
    // The reads start from the data set again, so RSMACC has to reach the common directory by
    // itself for a pair.
    SETDIR(2, st);
    for (const char* pair : {" 1. 2", " 1. 3"}) {
        MatrixControl back;
        RSMACC("GET", pair, "ADDMASS", back, st);
        ASSERT_EQ(st, 0);
        EXPECT_EQ(support::TrimBlankRight(back.text[0]), std::string("Coupling ") + pair);
        EXPECT_EQ(back.parameters[0], pair[4] == '2' ? 2.0f : 3.0f);
        EXPECT_EQ(back.count, 8);
    }
    MatrixControl back;
    RSMACC("GET", "BODY1", "ADDMASS", back, st);
    EXPECT_EQ(back.parameters[7], 8.0f);
    std::vector<float> f(4, 0.0f);
    // count goes in as the room in f and comes back as the number of frequencies, here 4 and then
    // 2. It is therefore set again before the next call.
    std::int32_t count = 4;
    RSMFRQ(" 1. 3", "ADDMASS", count, f, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(f[1], 0.5f);
    count = 4;
    RSMFRQ(" 1. 2", "ADDMASS", count, f, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(Current(), 2);
}

// Each known kind has wording of its own, while an unknown one is quoted by name. The comparison
// is with the whole list, so a second line would fail as well.
TEST_F(TableAccess, AMissingMatrixNamesItsKind) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ADDMASS", "Added mass matrix does not exist"},
        {"POTENTIA", "Potential damping matrix does not exist"},
        {"DAMPING", "Total damping matrix does not exist"},
        {"VISCOUS", "Viscous damping matrix does not exist"},
        {"BODYMASS", "Body mass matrix does not exist"},
        {"RESTORIN", "Hydrostatic restoring matrix does not exist"},
        {"ANCHORIN", "Anchoring restoring matrix does not exist"},
        {"OTHER", "Matrix named OTHER does not exist"}};
    for (const auto& [kind, line] : cases) {
        testing::MessageLines().clear();
        MatrixControl c;
        std::int32_t st = 9;
        RSMACC("GET", "BODY1", kind, c, st);
        EXPECT_EQ(st, -1);
        EXPECT_EQ(testing::MessageLines(), (std::vector<std::string>{line}));
    }
}

TEST_F(TableAccess, WaveDirectionsByTheirKey) {
    // The key is the angle in hundredths of a degree, rounded, plus 36000: 90 degrees gives 9000 +
    // 36000 = 45000, and -90 gives 27000. The offset keeps the keys of negative angles down to
    // -360 from falling below zero.
    EXPECT_EQ(WaveDirectionKey(0.0f), 36000);
    EXPECT_EQ(WaveDirectionKey(90.0f), 45000);
    EXPECT_EQ(WaveDirectionKey(-90.0f), 27000);
    EXPECT_EQ(WaveDirectionKey(22.505f), 38251);
    testing::CreateDataSetDirectory(2);
    std::string text = "Head sea", statistics = "NSEA";
    float probability = 0.25f;
    std::int32_t st = 9;
    RSFWDA("PUT", 180.0f, text, probability, statistics, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(Current(), 2);
    std::string t, s;
    float p = 0.0f;
    RSFWDA("GET", 180.0f, t, p, s, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(support::TrimBlankRight(t), "Head sea");
    EXPECT_EQ(support::TrimBlankRight(s), "NSEA");
    EXPECT_EQ(p, 0.25f);
    // A direction that is not stored gives -1 without a message, so a caller can use GET to ask
    // whether it exists.
    RSFWDA("GET", 90.0f, t, p, s, st);
    EXPECT_EQ(st, -1);
    EXPECT_TRUE(testing::MessageLines().empty());
    // The record holds its key and its angle in radians, in the common directory.
    SETDIR(1, st);
    std::int32_t fwd = 0, dir = 0, ang = 0, pos = 0, record = JNOADR;
    LookUpField("FWD.DIR", fwd, dir);
    LookUpField("FWD.ANG", fwd, ang);
    // 54000 is the key of 180 degrees, 18000 + 36000. The search goes through the key field and
    // not through RSFWDA, which proves what was really stored.
    DSKEYI(fwd, dir, 54000, pos, record);
    ASSERT_NE(record, JNOADR);
    float radians = 0.0f;
    DSREA1(JGET, fwd, record, ang, radians);
    EXPECT_NEAR(radians, 3.14159265f, 1e-6f);
}

TEST_F(TableAccess, EncounterFrequency) {
    DACHRC("GRAVITY", 9.81f);
    const std::array<float, 2> lengths = {100.0f, 100.0f};
    std::int32_t st = 0;
    DACHRA("CHAR LENGTH", 2, lengths, 1, st);
    std::vector<float> w = {0.5f, 1.0f};
    // At Froude number zero the frequencies must come back exactly as they were, hence the
    // comparison without a tolerance.
    RSENCF(0.0f, 0.3f, w);
    EXPECT_EQ(w, (std::vector<float>{0.5f, 1.0f}));
    RSENCF(0.2f, 0.3f, w);
    const float u = 0.2f * std::sqrt(100.0f * 9.81f);
    EXPECT_NEAR(w[0], 0.5f + 0.25f * u * std::cos(0.3f) / 9.81f, 1e-5f);
    EXPECT_NEAR(w[1], 1.0f + u * std::cos(0.3f) / 9.81f, 1e-5f);
    // An empty list has no result to compare; the call just has to return.
    RSENCF(0.2f, 0.3f, std::span<float>());
}

TEST_F(TableAccess, LongTermResponses) {
    LongTermControl c;
    c.type = "RESPONSE";
    c.text = {"Heave long term", "", ""};
    std::int32_t st = 9;
    RSLTCC("PUT", "LTHEAVE", c, st);
    ASSERT_EQ(st, 0);
    const std::int32_t record = Record("LTC", "LTHEAVE");
    const float rad = 0.017453292f;
    // DIR, FWS and LTD are parallel lists: element i of each belongs to the same result. The three
    // entries are (0, 0.0), (90, 0.0) and (0, 0.1) in degrees and Froude number, with the angles
    // stored in radians.
    testing::PutDynamicReals("LTC.DIR", record, {0.0f, 90.0f * rad, 0.0f});
    testing::PutDynamicReals("LTC.FWS", record, {0.0f, 0.0f, 0.1f});
    const std::int32_t a = NewData("LTD"), b = NewData("LTD"), c3 = NewData("LTD");
    PutInts("LTC.LTD", record, {a, b, c3});
    // Data goes into the second record alone, so RSLTDG must match both direction and Froude
    // number to find it: the first entry shares its Froude number and neither of the others its
    // direction.
    testing::PutDynamicReals("LTD.QJF", b, {2.0f, 4.0f, 8.0f});
    testing::PutDynamicReals("LTD.XDM", b, {1.5f, 2.5f, 3.5f});
    testing::PutDynamicReals("LTD.PAR", b, {0.9f, 1.1f});

    LongTermControl back;
    RSLTCC("GET", "LTHEAVE", back, st);
    EXPECT_EQ(support::TrimBlankRight(back.type), "RESPONSE");
    std::vector<float> dirs, fns;
    RSLTDF("LTHEAVE", dirs, fns, st);
    EXPECT_EQ(st, 0);
    // The three entries hold direction 0 twice and Froude number 0 twice; RSLTDF returns each
    // value once, so both lists have two elements.
    ASSERT_EQ(dirs.size(), 2u);
    EXPECT_NEAR(dirs[1], 90.0f, 1e-4f);
    EXPECT_EQ(fns, (std::vector<float>{0.0f, 0.1f}));
    LongTermResult r;
    RSLTDG("LTHEAVE", 90.0f, 0.0f, r, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(r.probabilities, (std::vector<float>{2.0f, 4.0f, 8.0f}));
    EXPECT_EQ(r.parameters, (std::vector<float>{0.9f, 1.1f}));
    float value = 0.0f;
    // The level 4.00005 is close enough to the stored 4.0 to take the value beside it, 2.5. The
    // level 5.0 lies between 4 and 8 but is not interpolated: it gives -2, and no message.
    RSLTPV("LTHEAVE", 90.0f, 0.0f, 4.00005f, value, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(value, 2.5f);
    RSLTPV("LTHEAVE", 90.0f, 0.0f, 5.0f, value, st);
    EXPECT_EQ(st, -2);
    EXPECT_TRUE(testing::MessageLines().empty());
    // A direction without an entry is an error with message lines, unlike the unknown probability
    // level above, which is reported by status alone.
    RSLTDG("LTHEAVE", 45.0f, 0.0f, r, st);
    EXPECT_EQ(st, -1);
    ASSERT_EQ(testing::MessageLines().size(), 3u);
    EXPECT_EQ(testing::MessageLines()[2], "No long term response data returned");
    testing::MessageLines().clear();
    RSLTCC("GET", "LTPITCH", back, st);
    EXPECT_EQ(st, -1);
    // The name is printed padded to eight characters, which is why two blanks follow the seven
    // letters of LTPITCH.
    EXPECT_EQ(testing::MessageLines(), (std::vector<std::string>{"Long term response named LTPITCH  does not exist",
                                                                 "No long term response control data returned"}));
}

TEST_F(TableAccess, WorkabilityAnalyses) {
    WorkabilityControl c;
    c.text = "Crane operation";
    c.directions = {0.0f, 90.0f};
    c.statistics = {"NSEA", "WSEA"};
    c.occurrences = {100.0f, 200.0f};
    std::int32_t st = 9;
    RSWACC("PUT", "CRANE", c, st);
    ASSERT_EQ(st, 0);
    // The directions are compared exactly, so even converting them to another unit and back, with
    // its rounding, would show here.
    EXPECT_EQ(c.directions, (std::vector<float>{0.0f, 90.0f})) << "the caller keeps degrees";
    WorkabilityControl back;
    RSWACC("GET", "CRANE", back, st);
    EXPECT_EQ(st, 0);
    ASSERT_EQ(back.directions.size(), 2u);
    EXPECT_NEAR(back.directions[1], 90.0f, 1e-4f);
    EXPECT_EQ(support::TrimBlankRight(back.statistics[1]), "WSEA");
    EXPECT_EQ(back.occurrences, c.occurrences);
    // Re-storing fewer directions leaves exactly those.
    c.directions = {45.0f};
    c.statistics = {"SSEA"};
    c.occurrences = {5.0f};
    RSWACC("PUT", "CRANE", c, st);
    RSWACC("GET", "CRANE", back, st);
    EXPECT_EQ(back.directions.size(), 1u);
    EXPECT_EQ(back.statistics.size(), 1u);
    // One direction and one statistic now stand against no occurrence. Lists of unequal length are
    // refused with -3.
    c.occurrences.clear();
    RSWACC("PUT", "CRANE", c, st);
    EXPECT_EQ(st, -3);

    // The results are built by hand before RSWADP is tested, so that the reading side is checked
    // without it. RVA, RMS and WAD are parallel: PITCH is second, so its allowable level is 2.0
    // and its data record w2.
    const std::int32_t record = Record("WAC", "CRANE");
    std::int32_t t = 0, rva = 0;
    LookUpField("WAC.RVA", t, rva);
    // The names lie end to end in one string, eight characters each, and TextArray is told that
    // width; without the padding PITCH would start at the wrong place.
    std::string names = support::PadBlank("HEAVE", 8) + support::PadBlank("PITCH", 8);
    std::int32_t n = 2;
    DEDYAC(JPUT, t, record, rva, 1, n, TextArray{names, 8});
    testing::PutDynamicReals("WAC.RMS", record, {1.0f, 2.0f});
    const std::int32_t w1 = NewData("WAD"), w2 = NewData("WAD");
    PutInts("WAC.WAD", record, {w1, w2});
    testing::PutDynamicReals("WAD.WAM", w2, {0.5f, 0.75f});
    std::vector<std::string> variables;
    RSWARV("CRANE", variables, st);
    // The names come back with their padding, so a caller that wants the bare name has to trim it.
    EXPECT_EQ(variables, (std::vector<std::string>{"HEAVE   ", "PITCH   "}));
    float allowable = 0.0f;
    std::vector<float> values;
    RSWADG("CRANE", "PITCH", allowable, values, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(allowable, 2.0f);
    EXPECT_EQ(values, (std::vector<float>{0.5f, 0.75f}));
    testing::MessageLines().clear();
    RSWADG("CRANE", "ROLL", allowable, values, st);
    EXPECT_EQ(st, -1);
    // values still held the numbers of PITCH from the call before; a failed read has to empty the
    // list so that they are not taken for those of ROLL.
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(testing::MessageLines(),
              (std::vector<std::string>{"Workability analysis named CRANE    for response",
                                        "variable ROLL     does not exist", "No workability analysis data returned"}));
    testing::MessageLines().clear();
    RSWACC("GET", "HOIST", back, st);
    EXPECT_EQ(st, -1);
    EXPECT_EQ(testing::MessageLines(), (std::vector<std::string>{"Workability analysis named HOIST    does not exist",
                                                                 "No workability analysis control data returned"}));
    // A result of a stored name is replaced in its own data record; a new name is added.
    RSWADP("CRANE", "PITCH", 3.0f, std::vector<float>{0.1f, 0.2f}, st);
    EXPECT_EQ(st, 0);
    RSWADP("CRANE", "ROLL", 4.0f, std::vector<float>{0.9f}, st);
    EXPECT_EQ(st, 0);
    RSWARV("CRANE", variables, st);
    EXPECT_EQ(variables, (std::vector<std::string>{"HEAVE   ", "PITCH   ", "ROLL    "}));
    // Both results are read again after both puts, which shows that adding ROLL did not disturb
    // PITCH and that levels and values still belong to the same names.
    for (const auto& [variable, level, expected] : {std::tuple{"PITCH", 3.0f, std::vector<float>{0.1f, 0.2f}},
                                                    std::tuple{"ROLL", 4.0f, std::vector<float>{0.9f}}}) {
        RSWADG("CRANE", variable, allowable, values, st);
        EXPECT_EQ(st, 0) << variable;
        EXPECT_EQ(allowable, level) << variable;
        EXPECT_EQ(values, expected) << variable;
    }
    std::int32_t wadField = 0;
    LookUpField("WAC.WAD", t, wadField);
    // Three addresses mean that ROLL got a record of its own and that the second put of PITCH did
    // not add a fourth.
    const std::vector<std::int32_t> addresses = DynamicValues<std::int32_t>(t, record, wadField);
    ASSERT_EQ(addresses.size(), 3u);
    EXPECT_EQ(addresses[1], w2) << "the replaced result keeps its record";
    testing::MessageLines().clear();
    // A result is not stored without its analysis: RSWADP does not create HOIST but returns -1.
    RSWADP("HOIST", "PITCH", 1.0f, std::vector<float>{1.0f}, st);
    EXPECT_EQ(st, -1);
    EXPECT_EQ(testing::MessageLines(), (std::vector<std::string>{"Workability analysis named HOIST    does not exist",
                                                                 "No workability analysis data stored"}));
}

TEST_F(TableAccess, PointsAndBodies) {
    // The point is written through the low-level calls, so RSSPPG is checked against the table
    // itself and not against a matching put.
    const std::int32_t record = testing::AddNamed("SPP", "BOW");
    std::int32_t t = 0, txt = 0, par = 0;
    LookUpField("SPP.TXT", t, txt);
    LookUpField("SPP.PAR", t, par);
    std::string text = support::PadBlank("Bow point", 72);
    std::int32_t len = 72;
    DSCHR1(JPUT, t, record, txt, text, len);
    std::array<float, 3> xyz = {10.0f, 0.0f, 5.0f};
    std::int32_t n = 3;
    DSRAR1(JPUT, t, record, par, xyz, 3, n);
    std::string back;
    std::array<float, 3> got{};
    std::int32_t st = 9;
    RSSPPG("BOW", back, got, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(support::TrimBlankRight(back), "Bow point");
    EXPECT_EQ(got, xyz);
    // RSRMPG does not accept a point that is stored in SPP under the same name, although its
    // message also speaks of a specific point.
    RSRMPG("BOW", back, got, st);
    EXPECT_EQ(st, -1);
    EXPECT_EQ(testing::MessageLines(), (std::vector<std::string>{"Specific point: BOW      does not exist"}));

    testing::CreateDataSetDirectory(3);
    // The superelement is added while the common directory is current. RSBODY then starts from
    // directory 1, so finding directory 3 current afterwards shows that it made the move.
    SETDIR(1, st);
    environment::SUPADD("HULL", 0, 0, "text", 0, 3, " ", 0, st);
    ASSERT_EQ(st, 0);
    RSBODY("HULL", st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(Current(), 3);
    // An unknown body gives 1 and leaves the current directory as it was, so the caller stays in
    // the data set of HULL.
    RSBODY("BARGE", st);
    EXPECT_EQ(st, 1);
    EXPECT_EQ(Current(), 3);
}

TEST_F(TableAccess, DirectionalSpectra) {
    DirectionalControl c;
    c.type = "WAV-SPC-US2D";
    c.text = {"Two-dimensional", "", ""};
    c.scale = {1, 2};
    c.parameters = {4.0f, 8.0f, 0.0f};
    std::int32_t st = 9;
    // An unknown directional spectrum is no error: GET returns 1, not -1, and writes no line.
    RSDWCC("GET", "DWS1", c, st);
    EXPECT_EQ(st, 1);
    EXPECT_TRUE(testing::MessageLines().empty());
    RSDWCC("PUT", "DWS1", c, st);
    EXPECT_EQ(st, 0);
    DirectionalControl back;
    RSDWCC("GET", "DWS1", back, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(support::TrimBlankRight(back.type), "WAV-SPC-US2D");
    EXPECT_EQ(back.scale, c.scale);
    EXPECT_EQ(back.parameters, c.parameters);

    // A directory without the directional-spectrum tables holds no directional spectrum.
    std::array<char, 80> text{};
    text.fill(' ');
    std::int32_t mxtab = 16, mxfld = 64, msdir = 1048576;
    // The new directory gets just the tables that EFSFUN defines. The definitions stand between
    // DEDIDT and DEDCID, and SETDIR follows once they are closed.
    DSDIRO(testing::kUnit, 2, JNEWRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    DEDIDT(st);
    DEDYDT(st);
    environment::EFSFUN(st);
    DSDIRU(testing::kUnit, 2, 0, " ", st);
    DEDCID(st);
    SETDIR(2, st);
    RSDWCC("GET", "DWS1", back, st);
    EXPECT_EQ(st, 1);
    // PUT gives the same quiet status as GET here, so a caller must look at st to know that
    // nothing was stored.
    RSDWCC("PUT", "DWS1", c, st);
    EXPECT_EQ(st, 1);
}

TEST_F(TableAccess, DeletionRemovesTheObjectWithItsDataAndCountsSpectraDown) {
    TransferControl c;
    std::int32_t st = 9;
    RSTRCC("PUT", "HEAVE", c, st);
    std::vector<float> f = {0.1f}, re = {1.0f}, im = {0.0f};
    std::int32_t n = 1;
    RSTRDP("HEAVE", 0.0f, 0.0f, n, f, re, im, st);
    // n is set anew so that the second call does not depend on what the first left in it.
    n = 1;
    RSTRDP("HEAVE", 90.0f, 0.0f, n, f, re, im, st);
    std::int32_t trd = 0;
    DSNREC(LookUpTable("TRD"), trd);
    // Each direction has a TRD record of its own. The count has to fall from 2 to 0 with the
    // deletion, or data records would remain that no control record refers to.
    EXPECT_EQ(trd, 2);
    RSDELF("HEAVE", "RES-VAR", st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(Record("TRC", "HEAVE"), JNOADR);
    DSNREC(LookUpTable("TRD"), trd);
    EXPECT_EQ(trd, 0);
    // Deleting a name that is already gone gives 1 and no message, while an unknown type gives -1
    // and a line naming it.
    RSDELF("HEAVE", "RES-VAR", st);
    EXPECT_EQ(st, 1);
    EXPECT_TRUE(testing::MessageLines().empty());
    RSDELF("HEAVE", "SOMETHING", st);
    EXPECT_EQ(st, -1);
    EXPECT_EQ(testing::MessageLines(), (std::vector<std::string>{"RSDELF called with illegal type: SOMETHING"}));

    // Spectra and co-spectra count down their own counters, to the highest number left.
    const std::array<std::int32_t, 1> five = {5};
    // Both counters start at 5, the highest number stored below for each type. After number 5 is
    // deleted, number 4 is the highest left, so each must read 4.
    DACHIA("MAX_RE_SPEC", 1, five, 1, st);
    DACHIA("MAX_CO_SPEC", 1, five, 1, st);
    for (const auto& [name, type] : std::vector<std::pair<std::string, std::string>>{{"IRS    4", "RES-SPC-AUTO"},
                                                                                     {"IRS    5", "RES-SPC-AUTO"},
                                                                                     {"IRC    4", "RES-SPC-CROSS"},
                                                                                     {"IRC    5", "RES-SPC-CROSS"}}) {
        // Type and name are passed as fixed-width text, and texts is room for three blank lines of
        // 72 characters, the line length given to EFFUNA.
        std::string t = support::PadBlank(type, 16), texts(3 * 72, ' ');
        std::array<std::int32_t, 2> scales{};
        std::array<float, 1> par = {0.0f};
        std::int32_t count = 1;
        environment::EFFUNA("PUT", name, t, texts, 72, scales, count, par, st);
        ASSERT_EQ(st, 0);
    }
    RSDELF("IRC    5", "RES-SPC-CROSS", st);
    EXPECT_EQ(st, 0);
    RSDELF("IRS    5", "RES-SPC-AUTO", st);
    EXPECT_EQ(st, 0);
    for (const char* key : {"MAX_RE_SPEC", "MAX_CO_SPEC"}) {
        std::array<std::int32_t, 1> v{};
        std::int32_t count = 1;
        DAGEIA(key, 1, 1, count, v, st);
        EXPECT_EQ(v[0], 4) << key;
    }
}

TEST_F(TableAccess, BodyMatricesByFrequency) {
    testing::CreateDataSetDirectory(2);
    // POTENTIA is left out on purpose: the end of the test needs a kind without control data.
    // VISCOUS gets control data but never a matrix.
    for (const char* kind : {"ADDMASS", "VISCOUS", "RESTORIN"}) {
        MatrixControl c;
        std::int32_t st = 0;
        RSMACC("PUT", "", kind, c, st);
    }
    std::vector<float> a(36, 1.0f), b(36, 2.0f);
    std::int32_t st = 9;
    RSMATP("", "ADDMASS", 0.5f, 6, 6, a, st);
    EXPECT_EQ(st, 0);
    // Within the frequency tolerance the record of 0.5 is used again.
    RSMATP("", "ADDMASS", 0.5001f, 6, 6, b, st);
    EXPECT_EQ(st, 0);
    std::vector<float> f(4, 0.0f);
    std::int32_t count = 4;
    RSMFRQ("", "ADDMASS", count, f, st);
    // The two puts at 0.5 and 0.5001 share one record, so there is one frequency, and reading at
    // 0.5 gives the 2.0 of the second put and not the 1.0 of the first.
    EXPECT_EQ(count, 1);
    std::vector<float> back(36, 0.0f);
    std::int32_t rows = 6, columns = 6;
    RSMATG("", "ADDMASS", 0.5f, rows, columns, back, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(back, b);
    // rows and columns say what size the caller expects. Asking for 12 by 12 where 6 by 6 is
    // stored gives -3 and three lines.
    rows = 12;
    columns = 12;
    std::vector<float> big(144, 0.0f);
    testing::MessageLines().clear();
    RSMATG("", "ADDMASS", 0.5f, rows, columns, big, st);
    EXPECT_EQ(st, -3);
    EXPECT_EQ(testing::MessageLines().size(), 3u);
    testing::MessageLines().clear();
    // Both are passed as variables and are set back to the stored size, so that the next results
    // depend on the frequency alone.
    rows = columns = 6;
    RSMATG("", "VISCOUS", 0.5f, rows, columns, back, st);
    EXPECT_EQ(st, -2);
    EXPECT_TRUE(testing::MessageLines().empty()) << "no line for a viscous damping matrix";
    // Control data exists but no matrix lies near 0.9, which gives -2; a kind without control data
    // gives -1 further down. The first 32 characters of the line are compared, which leaves the
    // printed form of the frequency open.
    RSMATG("", "ADDMASS", 0.9f, rows, columns, back, st);
    EXPECT_EQ(st, -2);
    ASSERT_EQ(testing::MessageLines().size(), 1u);
    EXPECT_EQ(testing::MessageLines()[0].substr(0, 32), "Added mass matrix for frequency ");
    testing::MessageLines().clear();
    RSMATP("", "POTENTIA", 0.5f, 6, 6, a, st);
    EXPECT_EQ(st, -1);
    EXPECT_EQ(testing::MessageLines(),
              (std::vector<std::string>{"Matrix named POTENTIA does not exist", "No matrix data stored"}));
    EXPECT_EQ(Current(), 2);
}

// The stores of the long-term analyses and of second-order transfer functions: a put within the
// direction tolerance replaces its entry, another direction adds one; names not stored give
// their lines and -1; what was stored reads back; the caller's directory stays current.
TEST_F(TableAccess, ResultStoresReplaceEntriesWithinTheDirectionTolerance) {
    const std::int32_t directory = Current();
    std::int32_t st = 9, count = 0;
    std::array<float, 3> damages{};
    FatigueControl fatigue{"Heave fatigue", "CURVE-D"};
    // The lists are parallel, one element per sea state, so this entry describes two sea states
    // and all its lists must have the same length.
    const FatigueSeaStates seaStates{{1.0f, 2.0f}, {5.0f, 6.0f}, {0.4f, 0.6f}, {1e-4f, 9e-4f}};
    // Each case holds its call as a function, so one loop can check status and lines of accessors
    // with quite different arguments. The functions capture by reference and set the same st that
    // the loop reads.
    struct Missing {
        std::string_view what;
        std::function<void()> call;
        std::vector<std::string> lines;
    };
    const std::vector<Missing> missing{
        {"RSFACC",
         [&] { RSFACC("GET", "FHEAVE", fatigue, damages, count, st); },
         {"Long term fatigue named FHEAVE   does not exist", "No long term fatigue control data returned"}},
        {"RSFADP",
         [&] { RSFADP("FHEAVE", 30.0f, 0.0f, "SEA", 0.5f, 1e-3f, seaStates, st); },
         {"Long term fatigue named FHEAVE   does not exist", "No long term fatigue data stored"}},
        {"RSLTDP",
         [&] { RSLTDP("LTNONE", 0.0f, 0.0f, {}, {}, {}, st); },
         {"Long term response named LTNONE   does not exist", "No long term response data stored"}},
        {"RS2TDP",
         [&] { RS2TDP("QNONE", 0.0f, 0.0f, 0.0f, {}, {}, {}, {}, st); },
         // One line, wrapped at the last blank before the message column's end.
         {"Second order transfer function named QNONE does not exist. No transfer", "function data stored"}},
        {"RSSNCG",
         [&] {
             // The name is given with leading blanks, and the message shows it without them.
             environment::SnCurveRecord curve;
             std::int32_t units = 0;
             RSSNCG("  NOSUCH", curve, units, st);
         },
         {"SN-curve named NOSUCH does not exist. Cannot get SN-curve data"}},
    };
    for (const Missing& m : missing) {
        testing::MessageLines().clear();
        // st is set to 9 before every call, or the -1 of one case could pass for the result of the
        // next.
        st = 9;
        m.call();
        EXPECT_EQ(st, -1) << m.what;
        EXPECT_EQ(testing::MessageLines(), m.lines) << m.what;
    }

    // Long-term fatigue: control data, damages read with less room, entries per direction.
    RSFACC("PUT", "FHEAVE", fatigue, {}, count, st);
    ASSERT_EQ(st, 0);
    std::array<float, 3> totals{1e-3f, 2e-3f, 3e-3f};
    count = 3;
    RSFACC("TDM", "FHEAVE", fatigue, totals, count, st);
    ASSERT_EQ(st, 0);
    FatigueControl back;
    // Three damages are stored but there is room for two: GET fills the room, sets count to 2 and
    // still returns 0, so a short array is not an error.
    std::array<float, 2> room{};
    RSFACC("GET", "FHEAVE", back, room, count, st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(room, (std::array<float, 2>{1e-3f, 2e-3f}));
    EXPECT_EQ(support::TrimBlank(back.text), "Heave fatigue");
    EXPECT_EQ(support::TrimBlank(back.snCurve), "CURVE-D");
    RSFADP("FHEAVE", 30.0f, 0.0f, "SEA", 0.5f, 1e-3f, seaStates, st);
    ASSERT_EQ(st, 0);
    // This entry has one sea state where the first has two. Replacing it must shorten the lists as
    // well, or old sea states would stay behind the new one.
    const FatigueSeaStates other{{3.0f}, {7.0f}, {1.0f}, {5e-3f}};
    RSFADP("FHEAVE", 30.004f, 0.0f, "SEA2", 0.25f, 5e-3f, other, st);  // within 0.005 degrees
    ASSERT_EQ(st, 0);
    RSFADP("FHEAVE", 60.0f, 0.0f, "SEA", 0.5f, 1e-3f, seaStates, st);
    ASSERT_EQ(st, 0);
    RSFADP("FHEAVE", 90.0f, 0.0f, "SEA", 0.5f, 1e-3f, {{1.0f}, {}, {}, {}}, st);
    EXPECT_EQ(st, -3) << "sea-state lists of unequal length";
    std::string statistics;
    float probability = 0.0f, damage = 0.0f;
    FatigueSeaStates read;
    RSFADG("FHEAVE", 30.0f, 0.0f, statistics, probability, damage, read, st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(statistics, "SEA2    ");
    EXPECT_EQ(probability, 0.25f);
    EXPECT_EQ(damage, 5e-3f);
    EXPECT_EQ(read.hs, other.hs);
    EXPECT_EQ(read.damage, other.damage);
    RSFADG("FHEAVE", 60.0f, 0.0f, statistics, probability, damage, read, st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(read.tz, seaStates.tz);
    // The refused put at 90 degrees left nothing behind, so the direction is not found.
    RSFADG("FHEAVE", 90.0f, 0.0f, statistics, probability, damage, read, st);
    EXPECT_EQ(st, -1);
    std::int32_t fac = 0, dir = 0;
    LookUpField("FAC.DIR", fac, dir);
    std::int32_t entries = 0;
    // Four puts were made, at 30, 30.004, 60 and 90 degrees. The second replaced the first and the
    // last was refused, which leaves two entries.
    DEDYNE(fac, Record("FAC", "FHEAVE"), dir, entries);
    EXPECT_EQ(entries, 2) << "the second put at 30 degrees replaced the first";

    // Long-term response entries.
    LongTermControl control;
    control.type = "RESPONSE";
    RSLTCC("PUT", "LTX", control, st);
    ASSERT_EQ(st, 0);
    RSLTDP("LTX", 0.0f, 0.1f, std::vector<float>{1.0f, 2.0f}, std::vector<float>{2.0f, 4.0f},
           std::vector<float>{5.0f, 6.0f}, st);
    ASSERT_EQ(st, 0);
    // Direction and Froude number both differ slightly from the entry stored before, by 0.002
    // degrees and 0.0002, and both still match. The read at exactly 0.0 and 0.1 below must then
    // give the new lists.
    RSLTDP("LTX", 0.002f, 0.1002f, std::vector<float>{3.0f}, std::vector<float>{2.0f}, std::vector<float>{7.0f}, st);
    ASSERT_EQ(st, 0);
    // One probability stands here without a value, which gives -3.
    RSLTDP("LTX", 0.0f, 0.2f, std::vector<float>{}, std::vector<float>{2.0f}, std::vector<float>{}, st);
    EXPECT_EQ(st, -3);
    std::vector<float> dirs, froude;
    RSLTDF("LTX", dirs, froude, st);
    EXPECT_EQ(dirs.size(), 1u);
    LongTermResult result;
    RSLTDG("LTX", 0.0f, 0.1f, result, st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(result.parameters, (std::vector<float>{3.0f}));
    EXPECT_EQ(result.values, (std::vector<float>{7.0f}));

    // Second-order entries: both directions must match.
    TransferControl second;
    second.type = "EXCIT-FOR-DIF";
    RS2TCC("PUT", "QDIF1", second, st);
    ASSERT_EQ(st, 0);
    const std::vector<float> w1{0.5f, 1.0f}, w2{0.5f, 0.5f}, re{1.0f, 2.0f}, im{-1.0f, -2.0f};
    RS2TDP("QDIF1", 0.0f, 90.0f, 0.0f, w1, w2, re, im, st);
    ASSERT_EQ(st, 0);
    // The second entry swaps the two directions and also the real and imaginary parts. A search
    // that ignored the order of the directions would return the wrong sign in the real part.
    RS2TDP("QDIF1", 90.0f, 0.0f, 0.0f, w1, w2, im, re, st);
    ASSERT_EQ(st, 0);
    // The imaginary part has one element against two frequencies and is refused. The read at 90
    // and 0 below still gives im as the real part, so the refused put did not touch the stored
    // entry.
    RS2TDP("QDIF1", 90.0f, 0.0f, 0.0f, w1, w2, re, std::vector<float>{1.0f}, st);
    EXPECT_EQ(st, -3);
    SecondOrderValues values;
    RS2TDG("QDIF1", 0.0f, 90.0f, 0.0f, values, st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(values.real, re);
    EXPECT_EQ(values.frequency2, w2);
    RS2TDG("QDIF1", 90.0f, 0.0f, 0.0f, values, st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(values.real, im);
    // Checked once at the end, this covers the whole sequence, including the calls that failed.
    EXPECT_EQ(Current(), directory);
}

}  // namespace
}  // namespace kalbro::response_statistics
