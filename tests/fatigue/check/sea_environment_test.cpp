/*
 * Builds a small model database for each case and checks the sea environment formed from it: its
 * arrays, its stored ENV record and its messages. The helpers write functions (FUN), wave
 * statistics (WST) and wave directions (FWD); a test then calls KBGENV with PUT, NON or GET, or
 * the pre-check KBENVP, and reads the result through TheRunEnvironment(). Database, application
 * state, run state and message list are shared by the whole program, so SetUp resets them, and a
 * test that goes through several cases calls TearDown and SetUp itself between them. The tests
 * after the fixture's own check the gamma tables and constants against closed forms, without a
 * database.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/environment_test_support.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "fatigue/check/environment_precheck.h"
#include "fatigue/check/sea_environment.h"
#include "fatigue/geometry/elements/geometry_services.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/result_tables.h"
#include "fatigue/results/run_state.h"
#include "fatigue/spectral/spectra/spectral_moments.h"
#include "fatigue/spectral/spectra/wave_spectra.h"
#include "numerics/numerical_library.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/support_services.h"

namespace kalbro::fatigue::test {
namespace {

namespace kd = kalbro::database;
namespace et = kalbro::environment::testing;

// Single precision matters here: AddDirection stores degrees * kPi / 180 in float and the tests
// compare the angles read back with EXPECT_EQ. With a double constant the expected 180 degrees
// would differ from the stored float in its last digits.
constexpr float kPi = 3.14159265f;

// Returns the id of the field and, through the second argument, the table that holds it. Callers
// use that table in the calls that follow, so the look-up has to come before them. EnvRecords
// reads an id of 0 or less as a field that is not there.
std::int32_t Field(const std::string& name, std::int32_t& table) { return kd::LookUpFieldId(name, table); }

// Fills the text with blanks to the full length of the field before storing it: "SC1" in a field
// of 8 becomes "SC1" and five blanks. Names that come back from the environment carry these
// blanks, which is why the tests expect "S-PM    " and not "S-PM".
void PutText(std::int32_t table, std::int32_t record, std::int32_t field, const std::string& text,
             std::int32_t length) {
    std::string t = support::PadBlank(text, static_cast<std::size_t>(length));
    std::int32_t len = length;
    kd::DSCHR1(kd::JPUT, table, record, field, t, len);
}

// Joins the names into one string of 8-character cells, the form in which a list of texts is
// handed over together with its cell length 8. Two names give 16 characters, the second starting
// at position 8.
std::string Texts(const std::vector<std::string>& names) {
    std::string chars;
    for (const std::string& n : names) chars += support::PadBlank(n, 8);
    return chars;
}

// The frequency list of the fixture directions.
const std::vector<float> kOmega = {0.1f, 0.3f, 0.6f, 1.0f, 1.5f, 2.0f, 3.0f};

// The temporary folder belongs to the fixture object, so a test that calls TearDown and SetUp
// again makes its next model under the same file name. The helpers are static because they work on
// the open database and need nothing from the object.
class SeaEnvironment : public ::testing::Test {
protected:
    // The order of the steps counts. The message capture is installed before the model is made;
    // directory 2 is opened and KBTRUN called before directory 1 becomes the current one again.
    // The other helpers write to the current directory, while AddRun switches to directory 2 for
    // the RUN table and back.
    void SetUp() override {
        et::Messages::Install();
        ASSERT_EQ(
            et::CreateModel(temp.File("sea.mdb"), {.withSlk = true, .installLibrary = false, .moreTables = &KBTENV}),
            0);
        std::int32_t st = 0;
        // A factor of 1 leaves wave heights as they are where the model has no length unit. The
        // test of the built-in diagrams replaces this setting with its own factor.
        kd::DADERC("UNIT LEN FACTOR", 1.0f, " ", st);
        kd::DADERC("GRAVITY", 9.81f, " ", st);
        std::array<char, 80> text{};
        text.fill(' ');
        std::int32_t mxtab = 16, mxfld = 160, msdir = 4194304;
        kd::DSDIRO(et::kModelUnit, 2, kd::JNEWRW, 0, kd::JCOMON, text, mxtab, mxfld, msdir, st);
        ASSERT_EQ(st, 0);
        kd::DEDIDT(st);
        kd::DEDYDT(st);
        KBTRUN(st);
        kd::DSDIRU(et::kModelUnit, 2, 0, " ", st);
        kd::DEDCID(st);
        kd::SETDIR(1, st);
        // Both states outlive a test. Without the two resets a case would start with the arrays
        // and run addresses of the case before it. The run name is set after them and is the name
        // under which a PUT stores the environment.
        ApplicationStateReset();
        RunStateReset();
        TheApplicationState().currentRunName = "R1";
        // Drops whatever the set-up itself has said, since some tests expect an empty message list
        // after a call without complaints.
        et::Messages::Clear();
    }
    void TearDown() override { et::CloseModel(); }

    // Makes a FUN record with room for the parameters and writes name, type and parameters. A user
    // spreading also takes a table: its first parameter is the number of points, frq holds the
    // angles in radians and amp the weights. {2}, {0, pi}, {0.75, 0.25} thus is a table of two
    // points.
    static void AddFunction(const std::string& name, const std::string& type, std::vector<float> parameters,
                            const std::vector<float>& frq = {}, const std::vector<float>& amp = {}) {
        std::int32_t fun = 0;
        const std::int32_t nam = Field("FUN.NAM", fun), typ = Field("FUN.TYP", fun), par = Field("FUN.PAR", fun);
        const std::int32_t f = Field("FUN.FRQ", fun), a = Field("FUN.AMP", fun);
        const std::vector<std::int32_t> sizes = {static_cast<std::int32_t>(parameters.size())}, fields = {par};
        std::int32_t record = 0, st = 0;
        kd::DEDYRV(fun, 1, sizes, fields, record, st);
        ASSERT_EQ(st, 0);
        PutText(fun, record, nam, name, 8);
        PutText(fun, record, typ, type, 16);
        std::int32_t n = static_cast<std::int32_t>(parameters.size());
        kd::DSRAR1(kd::JPUT, fun, record, par, parameters, n, n);
        std::vector<float> x = frq, y = amp;
        // The two lists are written only when they hold something; a shape described by its
        // parameters alone leaves both fields untouched.
        n = static_cast<std::int32_t>(x.size());
        if (n > 0) kd::DEDYAR(kd::JPUT, fun, record, f, 1, n, x);
        n = static_cast<std::int32_t>(y.size());
        if (n > 0) kd::DEDYAR(kd::JPUT, fun, record, a, 1, n, y);
    }

    // Five parallel lists with one entry per sea state: height, period, probability, spectrum name
    // and spreading name. Nothing here checks that they are equally long, and the tests fill them
    // by position, so the order of the members is part of their meaning.
    struct Diagram {
        std::vector<float> hs, tz, prb;
        std::vector<std::string> spc, spr;
    };

    // Makes a WST record and writes each list with its own length. The diagram is taken by value
    // because its lists are passed on as buffers. PAR is only given room for three values; no test
    // here sets them.
    static void AddStatistics(const std::string& name, const std::string& type, Diagram d) {
        std::int32_t wst = 0;
        const std::int32_t nam = Field("WST.NAM", wst), typ = Field("WST.TYP", wst), par = Field("WST.PAR", wst);
        const std::int32_t hsi = Field("WST.HSI", wst), tzi = Field("WST.TZI", wst), prb = Field("WST.PRB", wst);
        const std::int32_t spc = Field("WST.SPC", wst), spr = Field("WST.SPR", wst);
        const std::vector<std::int32_t> sizes = {3}, fields = {par};
        std::int32_t record = 0, st = 0;
        kd::DEDYRV(wst, 1, sizes, fields, record, st);
        ASSERT_EQ(st, 0);
        PutText(wst, record, nam, name, 8);
        PutText(wst, record, typ, type, 72);
        std::int32_t n = static_cast<std::int32_t>(d.hs.size());
        kd::DEDYAR(kd::JPUT, wst, record, hsi, 1, n, d.hs);
        n = static_cast<std::int32_t>(d.tz.size());
        kd::DEDYAR(kd::JPUT, wst, record, tzi, 1, n, d.tz);
        n = static_cast<std::int32_t>(d.prb.size());
        kd::DEDYAR(kd::JPUT, wst, record, prb, 1, n, d.prb);
        std::string a = Texts(d.spc), b = Texts(d.spr);
        n = static_cast<std::int32_t>(d.spc.size());
        kd::DEDYAC(kd::JPUT, wst, record, spc, 1, n, {std::span<char>(a), 8});
        n = static_cast<std::int32_t>(d.spr.size());
        kd::DEDYAC(kd::JPUT, wst, record, spr, 1, n, {std::span<char>(b), 8});
    }

    // Two directions of one scatter diagram, the first with 25 frequencies, the second with 30.
    static void AddVaryingFrequencyDirections() {
        // No function S-PM is added. The tests that use these directions expect a refusal over the
        // frequency counts, 25 against 30, and do not depend on the spectrum.
        AddStatistics("SC1", "SCATTER", {{1.0f}, {10.0f}, {1.0f}, {"S-PM"}, {"NONE"}});
        std::vector<float> a(25), b(30);
        for (std::size_t i = 0; i < a.size(); ++i) a[i] = 0.1f * static_cast<float>(i + 1);
        for (std::size_t i = 0; i < b.size(); ++i) b[i] = 0.1f * static_cast<float>(i + 1);
        AddDirection(1, 0.0f, 0.5f, "SC1", a);
        AddDirection(2, 90.0f, 0.5f, "SC1", b);
    }
    // Makes an FWD record for one direction with n frequencies: RES gets n result case numbers and
    // OMG gets 2 n values. The angle is given in degrees and stored in radians. Statistics named
    // "$NONE" stand for a direction without an assignment.
    static void AddDirection(std::int32_t key, float degrees, float probability, const std::string& statistics,
                             std::vector<float> omega = kOmega) {
        std::int32_t t = 0;
        const std::int32_t dir = Field("FWD.DIR", t), ang = Field("FWD.ANG", t), prb = Field("FWD.PRB", t);
        const std::int32_t sta = Field("FWD.STA", t), omg = Field("FWD.OMG", t), res = Field("FWD.RES", t);
        const std::int32_t n = static_cast<std::int32_t>(omega.size());
        const std::vector<std::int32_t> sizes = {n, 2 * n}, fields = {res, omg};
        std::int32_t record = 0, st = 0;
        kd::DSRECV(t, 2, sizes, fields, record, st);
        ASSERT_EQ(st, 0);
        std::int32_t k = key;
        kd::DSINT1(kd::JPUT, t, record, dir, k);
        float a = degrees * kPi / 180.0f, p = probability;
        kd::DSREA2(kd::JPUT, t, record, ang, a, prb, p);
        PutText(t, record, sta, statistics, 8);
        std::vector<std::int32_t> cases(static_cast<std::size_t>(n));
        // The numbers tell direction and frequency apart: key 2 with seven frequencies gets the
        // cases 200 to 206. A test can then see from a single entry whose cases it reads.
        for (std::int32_t i = 0; i < n; ++i) cases[static_cast<std::size_t>(i)] = 100 * key + i;
        std::vector<float> all = omega;
        // OMG is twice as long as the frequency list, and its second half repeats the first.
        all.insert(all.end(), omega.begin(), omega.end());
        std::int32_t m = n;
        kd::DSIAR1(kd::JPUT, t, record, res, cases, n, m);
        m = 2 * n;
        kd::DSRAR1(kd::JPUT, t, record, omg, all, 2 * n, m);
    }

    // Adds the RUN record that a GET looks for. The RUN table is in directory 2, so the current
    // directory is saved, changed for the write and set back at the end; otherwise the helpers
    // called afterwards would look for their tables in the wrong directory.
    static void AddRun(const std::string& name) {
        std::int32_t st = 0, saved = 0;
        kd::GETDIR(saved);
        kd::SETDIR(2, st);
        std::int32_t table = 0;
        const std::int32_t nam = Field("RUN.NAM", table), irs = Field("RUN.IRS", table);
        const std::vector<std::int32_t> sizes = {1}, fields = {irs};
        std::int32_t record = 0;
        kd::DEDYRV(table, 1, sizes, fields, record, st);
        ASSERT_EQ(st, 0);
        // The name is stored right-aligned: "R1" is first filled up to 8 characters, then its
        // trailing blanks move to the front one by one until it reads "      R1". The name must
        // hold at least one character that is not blank, or the loop has no end.
        std::string n = support::PadBlank(name, 8);
        while (n.back() == ' ') n = " " + n.substr(0, 7);
        PutText(table, record, nam, n, 8);
        kd::SETDIR(saved, st);
    }

    // Counts the stored environments. Where the field ENV.NAM is not found the count is 0, so the
    // helper can also be asked before anything has been stored.
    static std::int32_t EnvRecords() {
        std::int32_t table = 0, n = 0;
        if (Field("ENV.NAM", table) > 0) kd::DSNREC(table, n);
        return n;
    }

    // The 3 x 3 scatter diagram of the fixture: heights 1, 2, 3 at periods 10.000, 10.005 (the
    // Pierson-Moskowitz shape) and 12 (JONSWAP); cos^2 and no spreading alternate.
    static Diagram ThreeByThree() {
        Diagram d;
        const float tz[] = {10.0f, 10.005f, 12.0f};
        // p / 3 picks the period and p % 3 the height. p = 4 gives height 2, period 10.005, S-PM
        // and C-COS2; p = 5 gives height 3 at the same period without spreading; p = 7 gives
        // height 2, period 12, S-JON and no spreading.
        for (int p = 0; p < 9; ++p) {
            d.hs.push_back(1.0f + static_cast<float>(p % 3));
            d.tz.push_back(tz[p / 3]);
            d.prb.push_back(1.0f / 9.0f);
            d.spc.push_back(p < 6 ? "S-PM" : "S-JON");
            d.spr.push_back(p % 2 == 0 ? "C-COS2" : "NONE");
        }
        return d;
    }

    // The height of 2 is deliberate for the comparisons: ordinates are expected for height 1, so a
    // spectrum formed with the sea state's own height would not match.
    static Diagram OneState(const std::string& spectrum, const std::string& spreading, float tz = 10.0f) {
        return Diagram{{2.0f}, {tz}, {1.0f}, {spectrum}, {spreading}};
    }

    // The usual model: two directions share the nine-state diagram, and one between them has
    // probability 0 and no statistics. That one stays in the list of directions but adds no sea
    // states, so the environment has 2 x 9 = 18 of them.
    void Fixture() {
        AddFunction("S-PM", "WAV-SHA-PM", {0.0f});
        AddFunction("S-JON", "WAV-SHA-JONSWAP", {0.0f, 3.3f, 0.07f, 0.09f});
        AddFunction("C-COS2", "WAV-SPR-COS", {2.0f});
        AddStatistics("SC1", "SCATTER", ThreeByThree());
        AddDirection(1, 0.0f, 0.6f, "SC1");
        AddDirection(2, 90.0f, 0.0f, "$NONE");
        AddDirection(3, 180.0f, 0.4f, "SC1");
    }

    et::TempDir temp;
};

TEST_F(SeaEnvironment, TheFixtureFormsTheSeaStatesCombinationsAndPairsAndStoresThem) {
    Fixture();
    std::int32_t st = 0;
    KBGENV("PUT", true, st);
    ASSERT_EQ(st, 0) << et::Messages::Text();
    const RunEnvironment& env = TheRunEnvironment();
    // Among the nine sizes are the three directions, the two of them with a probability, the seven
    // frequencies, the eighteen sea states, the four spreading pairs and the two spectrum
    // combinations.
    const std::array<std::int32_t, 9> dims{3, 2, 7, 201, 18, 18, 4, 2, 9};
    EXPECT_EQ(env.dimensions, dims);
    std::vector<std::int32_t> ktz, kdi, kmw, run;
    std::vector<float> hss, prs;
    // The sea states run through the directions with a probability and, inside each, through the
    // diagram. For d = 3 and p = 7 the lists get combination 2 (JONSWAP), pair 3 + 1 = 4 (no
    // spreading at 180 degrees), direction 3, run direction 2, height 2 and probability 0.4 / 9.
    for (int d : {1, 3})
        for (int p = 0; p < 9; ++p) {
            ktz.push_back(p < 6 ? 1 : 2);
            kdi.push_back((d == 1 ? 1 : 3) + p % 2);
            kmw.push_back(d);
            run.push_back(d == 1 ? 1 : 2);
            hss.push_back(1.0f + static_cast<float>(p % 3));
            // The product is formed in float from the same factors as the stored values, because
            // the lists are compared exactly and not within a tolerance.
            prs.push_back((d == 1 ? 0.6f : 0.4f) * (1.0f / 9.0f));
        }
    EXPECT_EQ(env.seaCombinations, ktz);
    EXPECT_EQ(env.seaPairs, kdi);
    EXPECT_EQ(env.seaDirections, kmw);
    EXPECT_EQ(env.seaStateDirections, run);
    EXPECT_EQ(env.seaHeights, hss);
    EXPECT_EQ(env.seaProbabilities, prs);
    // Periods 10.000 and 10.005 share the first combination, with the height of its first sea state.
    EXPECT_EQ(env.periods, (std::vector<float>{10.0f, 12.0f}));
    EXPECT_EQ(env.heights, (std::vector<float>{1.0f, 1.0f}));
    EXPECT_EQ(env.spectrumNames, (std::vector<std::string>{"S-PM    ", "S-JON   "}));
    // Two pairs per direction with a probability: the spreading names at the direction angle.
    EXPECT_EQ(env.pairNames, (std::vector<std::string>{"C-COS2  ", "NONE    ", "C-COS2  ", "NONE    "}));
    EXPECT_EQ(env.pairAngles[0], 0.0f);
    EXPECT_EQ(env.pairAngles[2], 180.0f * kPi / 180.0f);
    // Directions with a probability are numbered 1, 2 in their order; 0 marks the one that the run
    // leaves out.
    EXPECT_EQ(env.runNumbers, (std::vector<std::int32_t>{1, 0, 2}));
    EXPECT_EQ(env.probabilities, (std::vector<float>{0.6f, 0.0f, 0.4f}));
    // There are seven cases per direction, so entry 7 is the first one of direction 2, which
    // AddDirection numbered 100 * 2 + 0.
    EXPECT_EQ(env.resultCases[7], 200);  // the direction of probability 0 keeps its result cases
    EXPECT_TRUE(env.sameStatistics);
    EXPECT_TRUE(env.sameDirectionFrequencies);
    // Weights: no spreading keeps the sea long-crested at its own direction; the cos^2 pair
    // spreads over the directions within 90 degrees.
    ASSERT_EQ(env.weights.size(), 12u);
    // The weights are stored pair by pair with one value per direction, 4 x 3 = 12. Entries 3 to 5
    // belong to pair 2, no spreading at 0 degrees, and entries 9 to 11 to pair 4, no spreading at
    // 180 degrees.
    EXPECT_EQ(std::vector<float>(env.weights.begin() + 3, env.weights.begin() + 6), (std::vector<float>{1, 0, 0}));
    EXPECT_EQ(std::vector<float>(env.weights.begin() + 9, env.weights.end()), (std::vector<float>{0, 0, 1}));
    EXPECT_GT(env.weights[0], 0.0f);
    // Entry 2 is the share that the cos^2 pair at 0 degrees gives to the direction at 180 degrees,
    // which lies beyond the 90 degrees of its spreading.
    EXPECT_EQ(env.weights[2], 0.0f);
    EXPECT_TRUE(env.cosineUsed);
    // The ENV record holds the same.
    ASSERT_EQ(EnvRecords(), 1);
    std::int32_t table = 0;
    const std::int32_t nsz = Field("ENV.NSZ", table), ktzf = Field("ENV.KTZ", table), wds = Field("ENV.WDS", table);
    const std::int32_t hsc = Field("ENV.HSC", table), nam = Field("ENV.NAM", table);
    std::int32_t at = 0, record = kd::JNOADR;
    // The key is the run name right-aligned in 8 characters, six blanks and then R1. The record
    // address starts as JNOADR, so a search that finds nothing is caught by the check below.
    kd::DSKEYC(table, nam, "      R1", at, record);
    ASSERT_NE(record, kd::JNOADR);
    std::array<std::int32_t, 9> stored{};
    std::int32_t n = 0;
    kd::DSIAR1(kd::JGET, table, record, nsz, stored, 9, n);
    EXPECT_EQ(stored, dims);
    std::vector<std::int32_t> storedKtz(18);
    kd::DSIAR1(kd::JGET, table, record, ktzf, storedKtz, 18, n);
    EXPECT_EQ(storedKtz, ktz);
    std::vector<float> storedHsc(2);
    kd::DSRAR1(kd::JGET, table, record, hsc, storedHsc, 2, n);
    EXPECT_EQ(storedHsc, (std::vector<float>{1.0f, 1.0f}));
    std::string names(24, ' ');
    std::int32_t len = 8;
    kd::DSCAR1(kd::JGET, table, record, wds, {std::span<char>(names), 8}, 3, n, len);
    EXPECT_EQ(names, "SC1     $NONE   SC1     ");
    // A second PUT of the name replaces the record.
    KBGENV("PUT", true, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(EnvRecords(), 1);
}

// What a GET rebuilds is compared array by array with what the PUT left behind, exactly and
// including the arrays derived from the stored ones, such as ordinates, gamma tables and weights.
TEST_F(SeaEnvironment, AGetInAFreshStateRebuildsTheSameArrays) {
    Fixture();
    // The RUN record is needed for this test to mean anything: without it a GET forms the
    // environment anew, as NON does, and the stored record would not be read.
    AddRun("R1");
    std::int32_t st = 0;
    KBGENV("PUT", true, st);
    ASSERT_EQ(st, 0) << et::Messages::Text();
    // This has to be a copy. The reset and the GET below change the object that
    // TheRunEnvironment() refers to, and a reference would end up compared with itself.
    const RunEnvironment put = TheRunEnvironment();
    RunStateReset();
    TheApplicationState().currentRunName = "R1";
    KBGENV("GET", true, st);
    ASSERT_EQ(st, 0) << et::Messages::Text();
    const RunEnvironment& get = TheRunEnvironment();
    // Shows that the GET found the RUN record and so took the way through the stored environment.
    EXPECT_NE(TheRunState().RunRecordAddress, kd::JNOADR);
    EXPECT_EQ(get.dimensions, put.dimensions);
    EXPECT_EQ(get.seaStateDirections, put.seaStateDirections);
    EXPECT_EQ(get.angles, put.angles);
    EXPECT_EQ(get.probabilities, put.probabilities);
    EXPECT_EQ(get.statistics, put.statistics);
    EXPECT_EQ(get.runNumbers, put.runNumbers);
    EXPECT_EQ(get.resultCases, put.resultCases);
    EXPECT_EQ(get.frequencies, put.frequencies);
    EXPECT_EQ(get.frequenciesDouble, put.frequenciesDouble);
    EXPECT_EQ(get.grid, put.grid);
    EXPECT_EQ(get.seaCombinations, put.seaCombinations);
    EXPECT_EQ(get.seaPairs, put.seaPairs);
    EXPECT_EQ(get.seaDirections, put.seaDirections);
    EXPECT_EQ(get.seaHeights, put.seaHeights);
    EXPECT_EQ(get.seaProbabilities, put.seaProbabilities);
    EXPECT_EQ(get.spectrumNames, put.spectrumNames);
    EXPECT_EQ(get.periods, put.periods);
    EXPECT_EQ(get.heights, put.heights);
    EXPECT_EQ(get.ordinates, put.ordinates);
    EXPECT_EQ(get.gammaA, put.gammaA);
    EXPECT_EQ(get.gammaConstants, put.gammaConstants);
    ASSERT_EQ(get.gammaTables.size(), put.gammaTables.size());
    for (std::size_t k = 0; k < get.gammaTables.size(); ++k) {
        EXPECT_EQ(get.gammaTables[k].complete, put.gammaTables[k].complete);
        EXPECT_EQ(get.gammaTables[k].tail, put.gammaTables[k].tail);
        EXPECT_EQ(get.gammaTables[k].nodes, put.gammaTables[k].nodes);
    }
    EXPECT_EQ(get.pairNames, put.pairNames);
    EXPECT_EQ(get.pairAngles, put.pairAngles);
    EXPECT_EQ(get.weights, put.weights);
}

TEST_F(SeaEnvironment, NonFormsTheEnvironmentWithoutStoringIt) {
    Fixture();
    std::int32_t st = 0;
    KBGENV("NON", false, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(TheRunEnvironment().dimensions[kEnvSeaStates], 18);
    EXPECT_EQ(EnvRecords(), 0);
    // A GET of a run without a RUN record forms it as NON does.
    RunStateReset();
    // After the reset, and with no AddRun in this test, the 18 sea states have to come from this
    // call.
    KBGENV("GET", false, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(TheRunEnvironment().dimensions[kEnvSeaStates], 18);
    EXPECT_EQ(EnvRecords(), 0);
}

// Whether the messages so far hold the piece.
// Lines are joined by one blank, as the wrapping of a long line took it.
bool Says(const std::string& piece) {
    std::string all;
    // The last line gets a blank too, so a piece that ends in a blank proves that the line stops
    // there. "previous " does not match "previous. ", and the test of the two wordings depends on
    // that.
    for (const std::string& line : et::Messages::Lines()) all += line + " ";
    return all.find(piece) != std::string::npos;
}

// One input that must be turned down. The first piece has a second use: it alone is looked for
// when reporting is off, so it has to be the text that tells whether the reason was given.
struct Refusal {
    const char* name;
    std::function<void()> setUp;
    std::vector<std::string> pieces;  // what the pre-check with reporting on says
    bool always;                      // said with reporting off too
};

// Each case goes through four calls: the pre-check with reporting on and off, then the PUT with
// reporting on and off. All four must end with status -1, and neither PUT may leave an ENV record.
TEST_F(SeaEnvironment, EachRefusalEndsWithStatusMinusOneTheReasonAndNoRecord) {
    const Diagram one{{1.0f}, {10.0f}, {1.0f}, {"S-PM"}, {"NONE"}};
    const std::vector<Refusal> cases = {
        {"unassigned statistics",
         [&] { AddDirection(1, 30.0f, 1.0f, "$NONE"); },
         {"Wave statistics have not been assigned to", "Cannot perform a fatigue analysis"},
         false},
        {"missing statistics",
         [&] { AddDirection(1, 0.0f, 1.0f, "GONE"); },
         {"Wave statistics with name GONE", "does not exist, but is referred from"},
         false},
        {"table type",
         [&] {
             AddStatistics("TB1", "TABLE-A", one);
             AddDirection(1, 0.0f, 1.0f, "TB1");
         },
         {"is type TABLE-A", "but must be SCATTER for fatigue."},
         false},
        {"varying frequencies",
         [&] { AddVaryingFrequencyDirections(); },
         {"but is varying, 30 for direction", "degrees and 25 for previous"},
         true},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework prepares the fixture once per test, not per case. Without this pair the
        // directions of the earlier cases would still be in the database, and the first refusal
        // would hide the later ones.
        TearDown();
        SetUp();
        c.setUp();
        std::int32_t st = 0;
        KBENVP(true, st);
        EXPECT_EQ(st, -1);
        for (const std::string& piece : c.pieces) EXPECT_TRUE(Says(piece)) << et::Messages::Text();
        // The messages are cleared between the calls; otherwise the text of the reporting call
        // would be found again after the silent one.
        et::Messages::Clear();
        KBENVP(false, st);
        EXPECT_EQ(st, -1);
        // Only the differing frequency counts are reported even with reporting off; the other
        // three reasons have to stay silent.
        EXPECT_EQ(Says(c.pieces.front()), c.always) << et::Messages::Text();
        et::Messages::Clear();
        KBGENV("PUT", true, st);
        EXPECT_EQ(st, -1);
        EXPECT_EQ(EnvRecords(), 0);
        // Reporting off: the same status, and no text but what is always said.
        et::Messages::Clear();
        KBGENV("PUT", false, st);
        EXPECT_EQ(st, -1);
        EXPECT_EQ(Says(c.pieces.front()), c.always) << et::Messages::Text();
        EXPECT_EQ(EnvRecords(), 0);
    }
}

// The pre-check and the generation share their steps over the directions, but each keeps its
// own wording: the pre-check without the full stops the generation writes. A PUT runs the
// pre-check first, so what a user is shown of a varying count is the pre-check's wording.
TEST_F(SeaEnvironment, ThePreCheckAndTheGenerationWordTheirRefusalsEachTheirOwnWay) {
    // The two steps are called directly with a record made in memory, so this part needs no
    // directions in the database. The flag seaEnvironment chooses the wording: false for the
    // pre-check, true for the generation.
    WaveDirectionRecord w;
    w.angle = 0.0f;
    w.statistics = "$NONE";
    struct Wording {
        bool seaEnvironment;
        std::string unassigned, varying;  // what each says, lines joined by a blank
    };
    for (const Wording& c : std::vector<Wording>{
             {false, "wave direction 0.0 Cannot perform a fatigue analysis ", "degrees and 25 for previous "},
             {true, "wave direction 0.0. Cannot perform a fatigue analysis. ", "degrees and 25 for previous. "}}) {
        SCOPED_TRACE(c.seaEnvironment);
        et::Messages::Clear();
        // Equal counts pass. The next call has 30 frequencies against 25 of the previous direction
        // and must both return false and say so.
        EXPECT_TRUE(SameFrequencyCount(w, 25, 25, {c.seaEnvironment}));
        EXPECT_FALSE(SameFrequencyCount(w, 30, 25, {c.seaEnvironment}));
        EXPECT_TRUE(Says("but is varying, 30 for direction 0.0 " + c.varying)) << et::Messages::Text();
        et::Messages::Clear();
        EnvironmentMessage fail(true);
        std::string previous;
        bool same = true;
        std::int32_t stored = 0;
        WaveStatisticsRecord s;
        EXPECT_FALSE(DirectionStatistics(w, 10, 1, {c.seaEnvironment}, fail, previous, same, stored, s));
        EXPECT_TRUE(Says("Wave statistics have not been assigned to " + c.unassigned)) << et::Messages::Text();
        // The refusal for missing statistics comes back without touching the flag for equal
        // statistics.
        EXPECT_TRUE(same);
    }

    AddVaryingFrequencyDirections();
    et::Messages::Clear();
    std::int32_t st = 0;
    KBGENV("PUT", true, st);
    EXPECT_EQ(st, -1);
    EXPECT_TRUE(Says("degrees and 25 for previous ")) << et::Messages::Text();
    // The full stop belongs to the generation's wording. Its absence shows that the PUT ended at
    // the pre-check and did not go on to the generation's own comparison.
    EXPECT_FALSE(Says("for previous.")) << et::Messages::Text();
}

// A direction of probability 0 without statistics: with reporting on only the note of the
// zero probability (its angle in a field of two decimals), and it is not counted.
TEST_F(SeaEnvironment, ADirectionWithoutProbabilityIsOnlyNoted) {
    AddFunction("S-PM", "WAV-SHA-PM", {0.0f});
    AddStatistics("SC1", "SCATTER", OneState("S-PM", "NONE"));
    AddDirection(1, 0.0f, 1.0f, "SC1");
    AddDirection(2, 92.5f, 0.0f, "$NONE");
    // Reporting decides only whether the note is written. The status, the two directions, the one
    // run direction and the one sea state must be the same both times.
    for (bool report : {true, false}) {
        SCOPED_TRACE(report);
        et::Messages::Clear();
        std::int32_t st = 0;
        KBENVP(report, st);
        EXPECT_EQ(st, 0) << et::Messages::Text();
        EXPECT_EQ(Says("Zero probability. Fatigue check not performed for wave direction 92.50"), report)
            << et::Messages::Text();
        EXPECT_FALSE(Says("Wave statistics have not been assigned")) << et::Messages::Text();
        const RunEnvironment& env = TheRunEnvironment();
        EXPECT_EQ(env.dimensions[kEnvDirections], 2);
        EXPECT_EQ(env.dimensions[kEnvRunDirections], 1);
        EXPECT_EQ(env.dimensions[kEnvSeaStates], 1);
    }
}

TEST_F(SeaEnvironment, TheGenerationLimitsAreKeptBeforeAnythingIsStored) {
    // 7501 sea states over two directions.
    Diagram big;
    // 625 sea states in each of 13 directions make 8125, above the limit of 7500; twelve
    // directions would make exactly 7500. The message also gives the limit per direction, 7500 /
    // 13 = 576.9, shown as 576.
    for (int p = 0; p < 625; ++p) {
        big.hs.push_back(1.0f);
        // The periods repeat after twenty values, 5.0 to 6.9, so the diagram is large in sea
        // states but holds few different spectra.
        big.tz.push_back(5.0f + 0.1f * static_cast<float>(p % 20));
        big.prb.push_back(1.0f / 625.0f);
        big.spc.push_back("S-PM");
        big.spr.push_back("NONE");
    }
    AddFunction("S-PM", "WAV-SHA-PM", {0.0f});
    AddStatistics("BIG", "SCATTER", big);
    for (int d = 0; d < 13; ++d) AddDirection(d + 1, 10.0f * static_cast<float>(d), 1.0f / 13.0f, "BIG");
    std::int32_t st = 0;
    KBGENV("PUT", true, st);
    EXPECT_EQ(st, -1);
    EXPECT_TRUE(Says("7500, or about 576")) << et::Messages::Text();
    EXPECT_TRUE(Says("over all wave directions is too large.")) << et::Messages::Text();
    EXPECT_EQ(EnvRecords(), 0);
}

TEST_F(SeaEnvironment, SeventyThreeSpreadingPairsAreRefusedAndSeventyTwoAccepted) {
    AddFunction("S-PM", "WAV-SHA-PM", {0.0f});
    for (int pairs : {72, 73}) {
        SCOPED_TRACE(pairs);
        TearDown();
        SetUp();
        AddFunction("S-PM", "WAV-SHA-PM", {0.0f});
        AddStatistics("SC1", "SCATTER", OneState("S-PM", "NONE"));
        // Every direction has the same spreading name at an angle of its own, so each one forms
        // one pair. With 72 directions they stand 5 degrees apart and give 72 pairs, the largest
        // number accepted.
        for (int d = 0; d < pairs; ++d)
            AddDirection(d + 1, 360.0f / static_cast<float>(pairs) * static_cast<float>(d),
                         1.0f / static_cast<float>(pairs), "SC1");
        std::int32_t st = 0;
        KBGENV("PUT", true, st);
        if (pairs == 72) {
            EXPECT_EQ(st, 0) << et::Messages::Text();
            EXPECT_EQ(TheRunEnvironment().dimensions[kEnvSpreadingPairs], 72);
        } else {
            EXPECT_EQ(st, -1);
            EXPECT_TRUE(Says("of different pairs must be less than 72.")) << et::Messages::Text();
            EXPECT_EQ(EnvRecords(), 0);
        }
    }
}

TEST_F(SeaEnvironment, TheProbabilitySumIsCheckedOnlyWhenStored) {
    AddFunction("S-PM", "WAV-SHA-PM", {0.0f});
    AddStatistics("SC1", "SCATTER", OneState("S-PM", "NONE"));
    // The only direction has probability 0, so the sum is 0. A PUT turns that down and stores
    // nothing.
    AddDirection(1, 0.0f, 0.0f, "SC1");
    std::int32_t st = 0;
    KBGENV("PUT", true, st);
    EXPECT_EQ(st, -1);
    EXPECT_TRUE(Says("Sum of wave direction probabilities is zero.")) << et::Messages::Text();
    EXPECT_EQ(EnvRecords(), 0);
    et::Messages::Clear();
    // The same input passes with NON, which stores nothing and leaves the sum unchecked.
    KBGENV("NON", true, st);
    EXPECT_EQ(st, 0);
    // A sum of 0.9 is a warning; the generation goes on and stores the run.
    TearDown();
    SetUp();
    AddFunction("S-PM", "WAV-SHA-PM", {0.0f});
    AddStatistics("SC1", "SCATTER", OneState("S-PM", "NONE"));
    AddDirection(1, 0.0f, 0.9f, "SC1");
    KBGENV("PUT", true, st);
    EXPECT_EQ(st, 0);
    EXPECT_TRUE(Says("Sum of wave direction probabilities is 0.9")) << et::Messages::Text();
    EXPECT_EQ(EnvRecords(), 1);
}

TEST_F(SeaEnvironment, APiersonMoskowitzCombinationHasUnitHeightOnTheGrid) {
    Fixture();
    std::int32_t st = 0;
    KBGENV("NON", false, st);
    ASSERT_EQ(st, 0);
    const RunEnvironment& env = TheRunEnvironment();
    // Integrates the first combination over the grid by the trapezoidal rule. The combinations
    // follow one another in the ordinates with kGridPoints values each, so the first one starts at
    // index 0.
    double m0 = 0.0;
    for (int i = 0; i + 1 < kGridPoints; ++i)
        m0 += 0.5 * (env.ordinates[static_cast<std::size_t>(i)] + env.ordinates[static_cast<std::size_t>(i + 1)]) *
              env.gridStep;
    // The significant height is 4 sqrt(m0), so height 1 means m0 = 1/16. The tolerance of 0.2 %
    // leaves room for the steps of the grid and for the part of the spectrum outside it.
    EXPECT_NEAR(m0, 1.0 / 16.0, 2e-3 / 16.0);
    // The gamma form is A w^-a exp(-B w^-b), and a Pierson-Moskowitz spectrum has a = 5 and b = 4.
    // A value of 0 for gammaA marks a shape without this form.
    EXPECT_EQ(env.gammaA[0], 5.0);
    EXPECT_EQ(env.gammaB[0], 4.0);
    EXPECT_EQ(env.gammaA[1], 0.0);  // JONSWAP has no gamma form
}

TEST_F(SeaEnvironment, PeakPeriodDiagramsAndTheIsscShapeConvertThePeriod) {
    AddFunction("S-PM", "WAV-SHA-PM", {0.0f});
    AddFunction("S-IS", "WAV-SHA-ISSC", {0.0f});
    // A diagram of type HSTP-SCATTER gives peak periods, so for the Pierson-Moskowitz shape 14 s
    // becomes 14 / 1.4077158, about 9.945 s. The ISSC diagram below keeps its 10 s for the
    // ordinates.
    AddStatistics("HP1", "HSTP-SCATTER", OneState("S-PM", "NONE", 14.0f));
    AddStatistics("IS1", "ISSC-SCATTER", OneState("S-IS", "NONE", 10.0f));
    AddDirection(1, 0.0f, 0.5f, "HP1");
    AddDirection(2, 180.0f, 0.5f, "IS1");
    std::int32_t st = 0;
    KBGENV("NON", false, st);
    ASSERT_EQ(st, 0) << et::Messages::Text();
    const RunEnvironment& env = TheRunEnvironment();
    ASSERT_EQ(env.dimensions[kEnvCombinations], 2);
    std::vector<float> s(kGridPoints);
    float hs = 1.0f, tz = 14.0f / 1.4077158f, alpha = 0.0f, wp = 0.0f;
    std::int32_t ws = 0;
    WAVESP(1, kGridPoints, env.grid, s, hs, tz, alpha, wp, 0.0f, 1.0f, 0.07f, 0.09f, 1.0f, ws);
    EXPECT_EQ(std::vector<float>(env.ordinates.begin(), env.ordinates.begin() + kGridPoints), s);
    double a = 0.0, b = 0.0;
    // The quotient is formed in float and only then widened to double. Dividing in double would
    // give a slightly different period, and the constant is compared exactly.
    WVGAMC(static_cast<double>(14.0f / 1.4077158f), 5.0, 4.0, a, b);
    EXPECT_EQ(env.gammaConstants[0][1], b);
    // ISSC: ordinates from the period as given, constants from 0.92044175 times it.
    hs = 1.0f;
    float t1 = 10.0f;
    WAVESP(4, kGridPoints, env.grid, s, hs, t1, alpha, wp, 0.0f, 1.0f, 0.07f, 0.09f, 1.0f, ws);
    // The second combination fills the second block of kGridPoints ordinates.
    EXPECT_EQ(std::vector<float>(env.ordinates.begin() + kGridPoints, env.ordinates.end()), s);
    WVGAMC(static_cast<double>(0.92044175f * 10.0f), 5.0, 4.0, a, b);
    EXPECT_EQ(env.gammaConstants[1][1], b);
    EXPECT_NEAR(static_cast<double>(0.92044175f * 10.0f), 9.2044175, 1e-6);
}

// A diagram of peak periods (HSTP-...): the Pierson-Moskowitz shape gets the zero-crossing
// period Tp / 1.4077158, JONSWAP takes the peak period in (code 22), and the other shapes keep
// the period as given.
struct PeakPeriodCase {
    const char* type;
    std::vector<float> parameters;
    // Writes the expected ordinates for the given grid by calling the shape's own routine, each
    // with the period that this shape is meant to receive.
    std::function<void(std::span<const float>, std::span<float>)> ordinates;
    double constantsPeriod;  // 0 for a shape without a gamma form
};

// All three cases use the same peak period of 14 s. Only the Pierson-Moskowitz shape is expected
// to see it converted; the other two routines are called with 14 s itself.
TEST_F(SeaEnvironment, EachShapeOfAPeakPeriodDiagramGetsThePeriodItTakes) {
    const float tp = 14.0f;
    const std::vector<PeakPeriodCase> cases = {
        {"WAV-SHA-PM",
         {0.0f},
         [&](std::span<const float> w, std::span<float> s) {
             float hs = 1.0f, t = tp / 1.4077158f, alpha = 0.0f, wp = 0.0f;
             std::int32_t ws = 0;
             WAVESP(1, kGridPoints, w, s, hs, t, alpha, wp, 0.0f, 1.0f, 0.07f, 0.09f, 1.0f, ws);
         },
         static_cast<double>(tp / 1.4077158f)},
        {"WAV-SHA-JONSWAP",
         {0.0f, 3.3f, 0.07f, 0.09f},
         [&](std::span<const float> w, std::span<float> s) {
             float hs = 1.0f, t = tp, alpha = 0.0f, wp = 0.0f;
             std::int32_t ws = 0;
             WAVESP(22, kGridPoints, w, s, hs, t, alpha, wp, 0.0f, 3.3f, 0.07f, 0.09f, 1.0f, ws);
         },
         0.0},
        {"WAV-SHA-GAMMA",
         {0.0f, 5.0f, 4.0f},
         [&](std::span<const float> w, std::span<float> s) { WVGAMS(kGridPoints, w, 1.0f, tp, 5.0f, 4.0f, s); },
         static_cast<double>(tp)},
    };
    for (const PeakPeriodCase& c : cases) {
        SCOPED_TRACE(c.type);
        TearDown();
        SetUp();
        AddFunction("S-1", c.type, c.parameters);
        AddStatistics("HP1", "HSTP-SCATTER", OneState("S-1", "NONE", tp));
        AddDirection(1, 0.0f, 1.0f, "HP1");
        std::int32_t st = 0;
        KBGENV("NON", false, st);
        ASSERT_EQ(st, 0) << et::Messages::Text();
        const RunEnvironment& env = TheRunEnvironment();
        ASSERT_EQ(env.dimensions[kEnvCombinations], 1);
        EXPECT_EQ(env.periods[0], tp);  // the combination keeps the diagram's period
        std::vector<float> expected(kGridPoints, 0.0f);
        c.ordinates(env.grid, expected);
        EXPECT_EQ(std::vector<float>(env.ordinates.begin(), env.ordinates.begin() + kGridPoints), expected);
        // JONSWAP has no gamma form and its case gives the period 0, so the constants are compared
        // only for the other two shapes, with the exponents the environment reports for them.
        if (c.constantsPeriod != 0.0) {
            double a = 0.0, b = 0.0;
            WVGAMC(c.constantsPeriod, env.gammaA[0], env.gammaB[0], a, b);
            EXPECT_EQ(env.gammaConstants[0][0], a);
            EXPECT_EQ(env.gammaConstants[0][1], b);
        }
    }
}

// The Torsethaugen shape depends on the sea state, so each of the three states gets a function of
// its own, named L2_1 to L2_3. These FUN records are written even by NON, which stores no
// environment.
TEST_F(SeaEnvironment, ThreeTorsethaugenSeaStatesCreateThreeFunctions) {
    AddFunction("S-TO", "WAV-SHA-TORS", {0.0f});
    AddStatistics("TO1", "HSTP-SCATTER",
                  Diagram{{1.0f, 2.0f, 3.0f},
                          {10.0f, 10.0f, 10.0f},
                          {0.3f, 0.3f, 0.4f},
                          {"S-TO", "S-TO", "S-TO"},
                          {"NONE", "NONE", "NONE"}});
    AddDirection(1, 0.0f, 1.0f, "TO1");
    std::int32_t fun = 0, n0 = 0, n1 = 0;
    Field("FUN.NAM", fun);
    // S-TO is already counted here, so the difference taken later holds only the functions that
    // the call has made.
    kd::DSNREC(fun, n0);
    std::int32_t st = 0;
    KBGENV("NON", false, st);
    ASSERT_EQ(st, 0) << et::Messages::Text();
    kd::DSNREC(fun, n1);
    EXPECT_EQ(n1 - n0, 3);
    const RunEnvironment& env = TheRunEnvironment();
    EXPECT_EQ(env.markers[0], "HSDP    ");
    EXPECT_EQ(env.seaFunctions, (std::vector<std::string>{"L2_1    ", "L2_2    ", "L2_3    "}));
    // A second call updates the same functions.
    KBGENV("NON", false, st);
    // n0 is read again after the second call. Equal counts mean that the functions were found by
    // name and no second set was added.
    kd::DSNREC(fun, n0);
    EXPECT_EQ(n0, n1);
    // A function of that name with another type is never overwritten.
    TearDown();
    SetUp();
    AddFunction("S-TO", "WAV-SHA-TORS", {0.0f});
    // L2_1 is taken here by a spreading function. The call must end with -1 and ask for it to be
    // renamed, since writing the spectrum there would destroy the spreading.
    AddFunction("L2_1", "WAV-SPR-COS", {2.0f});
    AddStatistics("TO1", "HSTP-SCATTER", OneState("S-TO", "NONE"));
    AddDirection(1, 0.0f, 1.0f, "TO1");
    KBGENV("NON", false, st);
    EXPECT_EQ(st, -1);
    EXPECT_TRUE(Says("Function L2_1")) << et::Messages::Text();
    EXPECT_TRUE(Says("rename it to run a Torsethaugen spectrum")) << et::Messages::Text();
}

TEST_F(SeaEnvironment, AUserSpreadingTableAboveItsLimitIsRefused) {
    AddFunction("S-PM", "WAV-SHA-PM", {0.0f});
    // The parameter is the number of points of the table. 400 is above the limit of 36, and the
    // count alone is enough for the refusal: no angles or weights are given.
    AddFunction("U-SPR", "WAV-SPR-USER", {400.0f});
    AddStatistics("SC1", "SCATTER", OneState("S-PM", "U-SPR"));
    AddDirection(1, 0.0f, 1.0f, "SC1");
    std::int32_t st = 0;
    KBGENV("PUT", true, st);
    EXPECT_EQ(st, -1);
    EXPECT_TRUE(Says("the number of points must be from 1 to 36")) << et::Messages::Text();
    EXPECT_EQ(EnvRecords(), 0);
}

TEST_F(SeaEnvironment, ADamagedRecordIsRefusedByTheGet) {
    Fixture();
    // Without the RUN record the GET would form the environment from the directions and never meet
    // the damaged sizes.
    AddRun("R1");
    std::int32_t st = 0;
    KBGENV("PUT", true, st);
    ASSERT_EQ(st, 0);
    std::int32_t table = 0;
    const std::int32_t nsz = Field("ENV.NSZ", table), nam = Field("ENV.NAM", table);
    std::int32_t at = 0, record = kd::JNOADR, n = 9;
    kd::DSKEYC(table, nam, "      R1", at, record);
    std::array<std::int32_t, 9> dims = TheRunEnvironment().dimensions;
    // The record keeps its arrays for 18 sea states but now claims a million. A GET that took this
    // size at its word would read far beyond what is stored.
    dims[kEnvSeaStates] = 1000000;
    kd::DSIAR1(kd::JPUT, table, record, nsz, dims, 9, n);
    RunStateReset();
    TheApplicationState().currentRunName = "R1";
    et::Messages::Clear();
    KBGENV("GET", true, st);
    EXPECT_EQ(st, -1);
    EXPECT_TRUE(Says("Damaged environment record of run R1")) << et::Messages::Text();
    // The refusal must come before the arrays are filled, so that nothing half-read is left for
    // later steps.
    EXPECT_TRUE(TheRunEnvironment().seaCombinations.empty());
}

// Directions at the angles, each with one sea state of cosine spreading.
struct Spacing {
    // The order of the angles is the order of the direction records; the probabilities are shared
    // out equally.
    std::vector<float> degrees;
    bool equal;
};

TEST_F(SeaEnvironment, EqualSpacingIncludesTheClosingGap) {
    std::vector<float> all;
    for (int k = 0; k < 12; ++k) all.push_back(30.0f * static_cast<float>(k));
    std::vector<float> without(all.begin(), all.end() - 1);
    // 0 and 180 degrees leave two gaps of 180, and twelve angles leave twelve gaps of 30, the last
    // from 330 back to 360. Without the angle of 330 the closing gap from 300 to 360 is 60, so the
    // spacing is no longer equal although all other gaps still are.
    const std::vector<Spacing> cases = {{{0.0f, 180.0f}, true}, {all, true}, {without, false}};
    for (const Spacing& c : cases) {
        SCOPED_TRACE(c.degrees.size());
        TearDown();
        SetUp();
        AddFunction("S-PM", "WAV-SHA-PM", {0.0f});
        AddFunction("C-COS2", "WAV-SPR-COS", {2.0f});
        AddStatistics("SC1", "SCATTER", OneState("S-PM", "C-COS2"));
        for (std::size_t d = 0; d < c.degrees.size(); ++d)
            AddDirection(static_cast<std::int32_t>(d + 1), c.degrees[d], 1.0f / static_cast<float>(c.degrees.size()),
                         "SC1");
        std::int32_t st = 0;
        KBGENV("PUT", true, st);
        ASSERT_EQ(st, 0) << et::Messages::Text();
        EXPECT_EQ(TheRunEnvironment().equalSpacing, c.equal);
    }
}

TEST_F(SeaEnvironment, CoverageOnBothSidesNeedsNoWarning) {
    AddFunction("S-PM", "WAV-SHA-PM", {0.0f});
    AddFunction("C-COS2", "WAV-SPR-COS", {2.0f});
    AddStatistics("SC1", "SCATTER", OneState("S-PM", "C-COS2"));
    for (int d = 0; d < 4; ++d) AddDirection(d + 1, 90.0f * static_cast<float>(d), 0.25f, "SC1");
    // This direction has neither probability nor statistics, yet it counts as a neighbour of the
    // others. It is what makes the two sides of the direction at 0 degrees unequal.
    AddDirection(5, 45.0f, 0.0f, "$NONE");
    std::int32_t st = 0;
    KBGENV("PUT", true, st);
    ASSERT_EQ(st, 0) << et::Messages::Text();
    const RunEnvironment& env = TheRunEnvironment();
    // 180 degrees: neighbours at -90 and +90 and one direction on each side, no warning. 0
    // degrees: 45 and 90 on the right, 270 on the left, so the sides differ and it is warned.
    EXPECT_EQ(env.coverage[2], (std::array<std::int32_t, 5>{0, 1, 1, 1, 1}));
    // Where there is no warning the angle kept for it stays 0.
    EXPECT_EQ(env.warningAngles[2], 0.0f);
    EXPECT_EQ(env.coverage[0][kCoverWarning], 1);
    EXPECT_EQ(env.coverage[0][kCoverRight], 2);
    // Both counts leave out the fifth direction, which has no statistics and so no cosine
    // spreading.
    EXPECT_EQ(env.cosineDirections, 4);
    EXPECT_EQ(env.assignedDirections, 4);
    // The direction without statistics: its row of the spreading matrix is -1 throughout and
    // its coverage record stays without a warning.
    for (std::size_t j = 0; j < 5; ++j) EXPECT_EQ(env.spreadingMatrix[4 * 5 + j], -1.0f);
    EXPECT_EQ(env.coverage[4][kCoverWarning], 0);
}

TEST_F(SeaEnvironment, TheEqualFrequencyFlagIsSetAtEveryCallAndTheWarningGivenOnce) {
    AddFunction("S-PM", "WAV-SHA-PM", {0.0f});
    AddStatistics("SC1", "SCATTER", OneState("S-PM", "NONE"));
    // The value 0.5 stands in the list twice, which sets the flag and is named in the message
    // together with the number of frequencies, 4.
    AddDirection(1, 0.0f, 1.0f, "SC1", {0.2f, 0.5f, 0.5f, 1.0f});
    std::int32_t st = 0;
    KBGENV("NON", false, st);
    ASSERT_EQ(st, 0) << et::Messages::Text();
    EXPECT_TRUE(EqualFrequenciesFlag());
    EXPECT_TRUE(Says("Two or more wave frequencies are of are equal magnitude.")) << et::Messages::Text();
    EXPECT_TRUE(Says("Number of frequencies = 4:")) << et::Messages::Text();
    et::Messages::Clear();
    // The second call meets the same frequencies. The flag must be set again, since later steps
    // may ask for it after any call, but the text is not repeated.
    KBGENV("NON", false, st);
    EXPECT_TRUE(EqualFrequenciesFlag());
    EXPECT_FALSE(Says("are equal magnitude.")) << et::Messages::Text();
    TearDown();
    SetUp();
    AddFunction("S-PM", "WAV-SHA-PM", {0.0f});
    AddStatistics("SC1", "SCATTER", OneState("S-PM", "NONE"));
    AddDirection(1, 0.0f, 1.0f, "SC1");
    // The usual list has no equal values, so the flag has to go back to false and must not remain
    // from the earlier model.
    KBGENV("NON", false, st);
    ASSERT_EQ(st, 0);
    EXPECT_FALSE(EqualFrequenciesFlag());
}

// The spectrum of each shape type on the grid, from a one-state diagram of height 2 and period
// 10: what the shape's routine gives for unit height, the gamma form where the shape has one,
// and the fallback with its message.
struct ShapeCase {
    const char* name;
    const char* type;  // the FUN type; null for a missing function
    std::vector<float> parameters;
    // The expected ordinates for the grid.
    std::function<void(std::span<const float>, std::span<float>)> ordinates;
    double gammaA, gammaB;
    std::vector<std::string> pieces;  // what is said
};

// The first two cases have shapes of their own and must raise no message. The last two, a type
// that is not known and a name without a function, fall back to Pierson-Moskowitz with status 0
// and a message that says so.
TEST_F(SeaEnvironment, EachShapeTypeFormsItsSpectrumAndGammaForm) {
    const std::vector<ShapeCase> cases = {
        {"Ochi-Hubble, second peak relative to the height",
         "WAV-SHA-OCHIHUBB",
         {0.0f, 1.5f, 1.0f, 14.0f, 2.0f},
         [](std::span<const float> w, std::span<float> s) {
             float hs = 0.0f, tz = 0.0f;
             // The third parameter is the height of the second peak, 1.0. The spectrum is formed
             // for height 1 while the sea state has height 2, so the routine gets 1.0 / 2.0 = 0.5.
             WVOCHI(kGridPoints, w, 1.0f, 10.0f, 1.5f, 1.0f / 2.0f, 14.0f, 2.0f, hs, tz, s);
         },
         0.0,
         0.0,
         {}},
        {"gamma form",
         "WAV-SHA-GAMMA",
         {0.0f, 6.0f, 4.0f},
         [](std::span<const float> w, std::span<float> s) { WVGAMS(kGridPoints, w, 1.0f, 10.0f, 6.0f, 4.0f, s); },
         6.0,
         4.0,
         {}},
        {"unknown type",
         "WAV-SHA-XYZ",
         {0.0f},
         [](std::span<const float> w, std::span<float> s) {
             float hs = 1.0f, tz = 10.0f, alpha = 0.0f, wp = 0.0f;
             std::int32_t ws = 0;
             WAVESP(1, kGridPoints, w, s, hs, tz, alpha, wp, 0.0f, 1.0f, 0.07f, 0.09f, 1.0f, ws);
         },
         5.0,
         4.0,
         {"Unknown spectrum shape type.. Pierson-Moskowitz shape assumed."}},
        {"missing function",
         nullptr,
         {},
         [](std::span<const float> w, std::span<float> s) {
             float hs = 1.0f, tz = 10.0f, alpha = 0.0f, wp = 0.0f;
             std::int32_t ws = 0;
             WAVESP(1, kGridPoints, w, s, hs, tz, alpha, wp, 0.0f, 1.0f, 0.07f, 0.09f, 1.0f, ws);
         },
         5.0,
         4.0,
         {"Wave spectrum shape with name S-1", "does not exist. Pierson-Moskowitz shape assumed"}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // For the missing function nothing is added, and the statistics below refer to a name that
        // does not exist.
        if (c.type != nullptr) AddFunction("S-1", c.type, c.parameters);
        AddStatistics("SC1", "SCATTER", OneState("S-1", "NONE"));
        AddDirection(1, 0.0f, 1.0f, "SC1");
        std::int32_t st = 0;
        KBGENV("NON", false, st);
        ASSERT_EQ(st, 0) << et::Messages::Text();
        const RunEnvironment& env = TheRunEnvironment();
        ASSERT_EQ(env.dimensions[kEnvCombinations], 1);
        std::vector<float> expected(kGridPoints, 0.0f);
        c.ordinates(env.grid, expected);
        EXPECT_EQ(std::vector<float>(env.ordinates.begin(), env.ordinates.begin() + kGridPoints), expected);
        EXPECT_EQ(env.gammaA[0], c.gammaA);
        EXPECT_EQ(env.gammaB[0], c.gammaB);
        if (c.gammaA != 0.0) {
            // The constants and tables of the gamma form, from the period as given.
            double a = 0.0, b = 0.0;
            WVGAMC(10.0, c.gammaA, c.gammaB, a, b);
            EXPECT_EQ(env.gammaConstants[0][0], a);
            EXPECT_EQ(env.gammaConstants[0][1], b);
            GammaTables t;
            // frequenciesDouble has one entry before the first frequency, so the seven frequencies
            // start at index 1. Starting at index 0 would shift every node of the tables by one.
            const std::span<const double> x(env.frequenciesDouble.data() + 1, kOmega.size());
            // The tables are formed here with the same arguments as the generation is expected to
            // use, highest moment 4, limit 3 and order 2, and must agree exactly.
            KBGAMF(4, static_cast<std::int32_t>(kOmega.size()), 3, 2, c.gammaA, c.gammaB, x, b, t);
            EXPECT_EQ(env.gammaTables[0].complete, t.complete);
            EXPECT_EQ(env.gammaTables[0].tail, t.tail);
            EXPECT_EQ(env.gammaTables[0].lower, t.lower);
            EXPECT_EQ(env.gammaTables[0].nodes, t.nodes);
        } else {
            // A shape without a gamma form keeps both constants at 0.
            EXPECT_EQ(env.gammaConstants[0], (std::array<double, 2>{0.0, 0.0}));
        }
        for (const std::string& piece : c.pieces) EXPECT_TRUE(Says(piece)) << et::Messages::Text();
        if (c.pieces.empty()) {
            EXPECT_TRUE(et::Messages::Lines().empty()) << et::Messages::Text();
        }
    }
}

// The two-peak warning needs a two-peak spectrum and a spreading in one call, and is given once
// per program run; the cases run in this order in one program.
struct TwoPeakCase {
    const char* name;
    const char* spectrumType;
    const char* spreading;
    bool warned;
};

// The order of the cases is part of the test: the third uses up the only warning, and the fourth
// meets the same condition and must stay silent. The other tests in this program that use
// Ochi-Hubble or Torsethaugen spectra have no spreading; one that combined the two and ran earlier
// would take the warning away from here.
TEST_F(SeaEnvironment, TheTwoPeakWarningIsGivenOnceWithSpreading) {
    const std::vector<TwoPeakCase> cases = {
        {"two peaks, long-crested", "WAV-SHA-OCHIHUBB", "NONE", false},
        {"one peak, cosine spreading", "WAV-SHA-PM", "C-COS2", false},
        {"two peaks, cosine spreading", "WAV-SHA-OCHIHUBB", "C-COS2", true},
        {"two peaks, user spreading, once only", "WAV-SHA-OCHIHUBB", "U-TAB", false},
    };
    for (const TwoPeakCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        AddFunction("S-1", c.spectrumType, {0.0f, 1.5f, 1.0f, 14.0f, 2.0f});
        AddFunction("C-COS2", "WAV-SPR-COS", {2.0f});
        // A table of one point, angle 0 with weight 1, is a user spreading that keeps all energy
        // in its own direction.
        AddFunction("U-TAB", "WAV-SPR-USER", {1.0f}, {0.0f}, {1.0f});
        AddStatistics("SC1", "SCATTER", OneState("S-1", c.spreading));
        AddDirection(1, 0.0f, 0.5f, "SC1");
        AddDirection(2, 180.0f, 0.5f, "SC1");
        std::int32_t st = 0;
        KBGENV("PUT", true, st);
        ASSERT_EQ(st, 0) << et::Messages::Text();
        EXPECT_EQ(Says("*** WARNING *** Two peak spectra (Torsethaugen and Ochi-Hubble) with wave spreading is "
                       "implemented same as single peak spectra. For more information, check Kalbro User Manual"),
                  c.warned)
            << et::Messages::Text();
    }
}

// A user spreading table whose relative angles miss the wave directions: the weights of its
// pair cannot be formed; that is said and the generation goes on.
struct DiscretisingCase {
    const char* name;
    std::vector<float> angles;
    bool fails;
};

TEST_F(SeaEnvironment, ASpreadingTableThatMissesTheDirectionsIsReportedAndTheRunGoesOn) {
    // The angles of the table are relative to the direction of the pair. With directions at 0 and
    // 180 degrees each pair needs the angles 0 and pi. The second table offers 0.3 rad, about 17
    // degrees, where no direction lies, so the error is reported for both.
    const std::vector<DiscretisingCase> cases = {
        {"both directions in the table", {0.0f, kPi}, false},
        {"one angle between the directions", {0.0f, 0.3f}, true},
    };
    for (const DiscretisingCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        AddFunction("S-PM", "WAV-SHA-PM", {0.0f});
        AddFunction("U-TAB", "WAV-SPR-USER", {2.0f}, c.angles, {0.75f, 0.25f});
        AddStatistics("SC1", "SCATTER", OneState("S-PM", "U-TAB"));
        AddDirection(1, 0.0f, 0.5f, "SC1");
        AddDirection(2, 180.0f, 0.5f, "SC1");
        std::int32_t st = 0;
        KBGENV("PUT", true, st);
        EXPECT_EQ(st, 0) << et::Messages::Text();
        // The record is written in both cases: a table that cannot be spread over the directions
        // is reported but does not stop the run.
        EXPECT_EQ(EnvRecords(), 1);
        EXPECT_EQ(Says("Error discretising spreading function U-TAB for wave dir 0.0"), c.fails)
            << et::Messages::Text();
        EXPECT_EQ(Says("Error discretising spreading function U-TAB for wave dir 180.0"), c.fails)
            << et::Messages::Text();
        const RunEnvironment& env = TheRunEnvironment();
        // Two pairs by two directions give four weights, and the array has this size also where
        // forming them failed.
        ASSERT_EQ(env.weights.size(), 4u);
        if (!c.fails) {
            // Each pair weighs its own direction by the table's first point, the opposite one by its second.
            EXPECT_EQ(env.weights, (std::vector<float>{0.75f, 0.25f, 0.25f, 0.75f}));
        }
    }
}

// The wave heights of a built-in diagram are in metres: divided by the model's length unit, or
// multiplied by the length factor setting when the model has none; other diagrams keep theirs.
struct HeightCase {
    // The name of the statistics, not their type, decides whether the height is converted: all
    // cases are stored with the type SCATTER, and only the names that begin with HWQ change.
    const char* statistics;
    float lengthUnit, lengthFactor;
    float height;
};

TEST_F(SeaEnvironment, BuiltInDiagramHeightsComeInTheLengthUnitOfTheModel) {
    // With a length unit of 0.001 the height 2 becomes 2 / 0.001 = 2000, whatever the factor.
    // Units of -1 and 1e-10 both count as no unit, so the factor applies and gives 2 * 2.5 = 5.
    // SC1 keeps its 2 although a unit is set.
    const std::vector<HeightCase> cases = {
        {"HWQ-WW", 0.001f, 2.5f, 2.0f / 0.001f},
        {"HWQ-NA", 0.001f, 1.0f, 2.0f / 0.001f},
        {"HWQ-WW", -1.0f, 2.5f, 2.0f * 2.5f},
        {"HWQ-WW", 1e-10f, 2.5f, 2.0f * 2.5f},
        {"SC1", 0.001f, 2.5f, 2.0f},
    };
    for (const HeightCase& c : cases) {
        SCOPED_TRACE(std::string(c.statistics) + " " + std::to_string(c.lengthUnit));
        TearDown();
        SetUp();
        std::int32_t st = 0;
        // Replaces the value that SetUp entered; the setting goes away with the model at the next
        // SetUp.
        kd::DACHRC("UNIT LEN FACTOR", c.lengthFactor);
        ApplicationUnitsState() = ApplicationUnits{c.lengthUnit, 1.0f};
        AddFunction("S-PM", "WAV-SHA-PM", {0.0f});
        AddStatistics(c.statistics, "SCATTER", OneState("S-PM", "NONE"));
        AddDirection(1, 0.0f, 1.0f, c.statistics);
        KBGENV("NON", false, st);
        // The units are program-wide and SetUp does not visibly put them back, so they are
        // restored directly after the call and before the first check that could leave the test.
        ApplicationUnitsState() = ApplicationUnits{};
        ASSERT_EQ(st, 0) << et::Messages::Text();
        const RunEnvironment& env = TheRunEnvironment();
        // The converted height has to reach both lists, the one per sea state and the one per
        // spectrum combination.
        EXPECT_EQ(env.seaHeights, (std::vector<float>{c.height}));
        EXPECT_EQ(env.heights, (std::vector<float>{c.height}));
    }
}

// Compares each table entry with the gamma function it should hold, for the exponents 5 and 4 of a
// Pierson-Moskowitz spectrum and four frequencies.
TEST(GammaTablesOfASpectrum, FollowTheDlmfValues) {
    const double a1 = 5.0, a2 = 4.0, scale = 0.0496;
    const std::vector<double> x = {0.3, 0.6, 1.0, 2.0};
    GammaTables t;
    KBGAMF(4, 4, 3, 2, a1, a2, x, scale, t);
    // With a1 = 5 and a2 = 4 these are c = 0.25, b = 1.25 and d = 1. The argument d - k c + p is
    // then 1 at its smallest, for k = 4 and p = 1.
    const double c = 1.0 / a2, b = a1 * c, d = b - c;
    // The relative error; the lower bound on the divisor avoids a division by zero for a reference
    // value of 0.
    auto rel = [](double v, double ref) { return std::fabs(v - ref) / std::max(1e-300, std::fabs(ref)); };
    for (int k = 0; k <= 4; ++k) {
        // The entry for p = 0 is kept at 0 and not computed. For k = 4 its argument would be 1 - 1
        // + 0 = 0, where the gamma function has a pole.
        EXPECT_EQ(t.complete[static_cast<std::size_t>(k)][0], 0.0);
        for (int p = 1; p <= 2; ++p)
            EXPECT_LT(rel(t.complete[static_cast<std::size_t>(k)][static_cast<std::size_t>(p)],
                          numerics::DGAMMA(d - k * c + p)),
                      1e-12);
    }
    // Each node is Gamma(b - j c, z(x_i)) for the j the moment routine takes it as.
    for (std::size_t i = 0; i < x.size(); ++i) {
        // z falls quickly with the frequency: about 6.12 at x = 0.3 and 0.0031 at x = 2, so the
        // nodes cover both the far tail and nearly the whole integral.
        const double z = scale * std::pow(x[i], -a2);
        // j runs to 7, which takes the first argument from 1.0 down to 1.25 - 1.75 = -0.5 and
        // through 0 at j = 5. The incomplete gamma function has to hold for zero and negative
        // arguments too. Column j - 1 of the table belongs to j.
        for (int j = 1; j <= 4 + 1 + 2; ++j)
            EXPECT_LT(rel(t.nodes[i][static_cast<std::size_t>(j - 1)], numerics::DGAMIC(b - j * c, z)), 1e-12);
    }
    // DLMF identities: Gamma(n) = (n - 1)!, Gamma(a, 0) = Gamma(a), Gamma(1, x) = e^-x, and the
    // recurrence for the negative a of the exponents.
    EXPECT_LT(rel(numerics::DGAMMA(5.0), 24.0), 1e-12);
    EXPECT_LT(rel(numerics::DGAMIC(2.5, 0.0), numerics::DGAMMA(2.5)), 1e-12);
    EXPECT_LT(rel(numerics::DGAMIC(1.0, 0.7), std::exp(-0.7)), 1e-12);
    // A negative argument, as the nodes need it: Gamma(0.75, 0.8) on one side is built from
    // Gamma(-0.25, 0.8) on the other.
    const double a = -0.25, z = 0.8;
    EXPECT_LT(rel(numerics::DGAMIC(a + 1.0, z), a * numerics::DGAMIC(a, z) + std::pow(z, a) * std::exp(-z)), 1e-12);
}

TEST(GammaTablesOfASpectrum, GiveTheMomentsOfAPiersonMoskowitzSpectrum) {
    // A unit transfer function under A w^-5 exp(-B w^-4): m_n = A / 4 B^((n - 4) / 4) Gamma((4 - n) / 4).
    double a = 0.0, b = 0.0;
    WVGAMC(10.0, 5.0, 4.0, a, b);
    // The list starts with an extra 0 and then runs from 0.05 to 10.0. KBGAMF gets it without the
    // 0, where z = b x^-4 would be infinite, while KBINTP and KBSPCL count on the leading entry.
    std::vector<double> omega = {0.0};
    for (int i = 1; i <= 200; ++i) omega.push_back(0.05 * i);
    const std::int32_t n = static_cast<std::int32_t>(omega.size()) - 1;
    GammaTables t;
    KBGAMF(4, n, 3, 2, 5.0, 4.0, std::span<const double>(omega).subspan(1), b, t);
    // Linear pieces give m0 .. m2; quadratic pieces m0 and m1 (an index off by one in the
    // tables moves every moment by far more).
    for (int p : {1, 2})
        for (int m = 0; m <= (p == 1 ? 2 : 1); ++m) {
            // Frequencies, values and coefficients are made afresh for every order and moment, so
            // that no pass works on what an earlier one left in them.
            std::vector<double> w = omega, y(omega.size(), 1.0), coef(4 * static_cast<std::size_t>(n + 2), 0.0);
            // The transfer function is 1 at all frequencies except the added 0, where it starts
            // from zero.
            y[0] = 0.0;
            KBINTP(5.0, p, n, w, y, coef);
            double moment = 0.0;
            KBSPCL(moment, m, 4, 5.0, 4.0, p, n, a, b, coef, t);
            // For m = 0 this is a / (4 b), since Gamma(1) = 1; for m = 2 it is a / 4 b^-0.5
            // Gamma(0.5). At m = 4 the integral no longer exists, as the argument would be 0.
            const double exact = a / 4.0 * std::pow(b, (m - 4.0) / 4.0) * numerics::DGAMMA((4.0 - m) / 4.0);
            // The quotient is compared so that one tolerance, 1 %, serves moments of different
            // size. It covers the start from zero and the end of the list at 10.
            EXPECT_NEAR(moment / exact, 1.0, 1e-2) << m << " " << p;
        }
}

TEST(GammaTablesOfASpectrumDeathTest, AnOrderAboveTheLimitEndsTheProgram) {
    const std::vector<double> x = {1.0};
    // This test has no fixture, so it installs the message services itself. They must be in place
    // before the call below, because the text it matches is written through them.
    support::InstallSupportServices(support::LineModeServices());
    support::MSGINI(6, 5, 2);
    GammaTables t;
    // The order 4 is above the limit 3 given before it. The call ends the process, so the
    // framework runs it in a child process and matches what that writes to standard error; the
    // test program itself goes on.
    EXPECT_EXIT(KBGAMF(4, 1, 3, 4, 5.0, 4.0, x, 1.0, t), ::testing::ExitedWithCode(1),
                "REMEDY : CHANGE MXPOL IN KBGAMF");
}

// Compares the constants with the same values worked out from the float pi, 0.01 degrees being
// about 1.745e-4 rad, and checks that float products and quotients of pi give exactly the digits
// written out as literals.
TEST(SeaEnvironmentConstants, AgreeWithTheirFloatValues) {
    const float pi = 3.14159265f;
    EXPECT_NEAR(kDegreesPerRadian, 180.0f / pi, 1e-5f);
    EXPECT_NEAR(kAngleTolerance, 0.01f * pi / 180.0f, 1e-10f);
    EXPECT_EQ(2.0f * pi, 6.2831855f);
    EXPECT_EQ(pi / 2.0f, 1.5707964f);
    EXPECT_EQ(3.0f * pi / 2.0f, 4.712389f);
    // Neighbouring floats near 1.26 lie about 1.19e-7 apart, so a tolerance of 1e-7 admits no
    // other float than the one nearest to the literal.
    EXPECT_NEAR(2.0f * pi / 5.0f, 1.2566371f, 1e-7f);
}

}  // namespace
}  // namespace kalbro::fatigue::test
