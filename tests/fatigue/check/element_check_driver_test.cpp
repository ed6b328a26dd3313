/*
 * Drives the element run KBFATC with a fake model and a fake damage engine and checks what the
 * driver itself decides: the governing position, the K-factors and thickness factors it hands on,
 * the progress counts, and how the run ends. Free functions stand in for the driver's services;
 * they take their answers from one shared Fake and log the calls in it. A test fills F(), calls
 * Run and reads the log. Because F(), the run state, the work arrays and the installed services
 * are global, SetUp resets them before each test. The table tests at the end need no model.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "common/environment_test_support.h"
#include "database/database_records.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "fatigue/check/element_check.h"
#include "fatigue/results/run_state.h"
#include "fatigue/results/work_arrays.h"
#include "support/text_handling.h"

namespace kalbro::fatigue::test {
namespace {

namespace kd = kalbro::database;
namespace et = kalbro::environment::testing;

// The fake model and engine of the driver: members numbered by their record address, all of
// type 24 (ten points, eight check positions on both sides).
struct Fake {
    // Record addresses in run order. Entries of 0 or below are passed over by the driver, which
    // SkippedEntriesCountAsDone uses.
    std::vector<std::int32_t> members;
    std::string curve = "PLAIN";
    std::array<float, 3> kFactors{1, 1, 1};
    std::array<float, 3> thickness{25.0f, 25.0f, 0.25f};  // reference, limit, exponent
    // The tests set -1 to have the thickness correction applied.
    std::int32_t thicknessFlag = 0;
    // Positions past the end of this list get damage 0, so the single default entry makes position
    // 1 govern.
    std::vector<float> damages{0.1f};  // per position, every element
    std::int32_t capacityFrom = 0;     // elements checked before the capacity check refuses (0 never)
    std::int32_t timeNotChecked = 0;   // member whose time-history check answers 2
    std::int32_t allocateFailing = 0;  // KBALL routine that fails
    std::int32_t type = 24;
    std::vector<ElementUsage> records;
    std::vector<std::pair<std::int32_t, std::int32_t>> progress;
    // What the driver handed to the damage engine, one entry per element: the three K-factors
    // here, the thickness factor of the first point below.
    std::vector<std::array<float, 3>> loopKFactors;
    std::vector<float> loopFactor;
    int summaries = 0;
};
Fake& F() {
    // One object for the whole program, since the services are plain function pointers and cannot
    // carry state; assigning {} puts back the defaults above.
    static Fake fake;
    return fake;
}

void Members(std::int32_t, std::vector<std::int32_t>& members) { members = F().members; }
void Name(std::int32_t record, std::span<char> name) {
    // Right-aligns the number in eight characters: record 11 becomes six blanks and "11", the name
    // the first test expects.
    support::PadBlankInto(name, support::PadBlank("", 8 - std::to_string(record).size()) + std::to_string(record));
}
void Connectivity(std::int32_t record, std::int32_t& points, std::int32_t& type, std::span<std::int32_t> elements) {
    points = 10;
    type = F().type;
    std::fill(elements.begin(), elements.end(), record);
}
void Material(std::int32_t, std::string_view, std::int32_t, std::span<float>, std::int32_t& status) { status = 0; }
void Curves(std::int32_t, std::int32_t points, std::span<const float>, std::string& curve, std::span<float> parameters,
            std::span<float> thickness, std::span<std::int32_t> flags, std::int32_t& status) {
    curve = support::PadBlank(F().curve, 16);
    std::fill(parameters.begin(), parameters.end(), 1.0f);
    for (std::int32_t p = 0; p < points; ++p) {
        // Three values per point, so point p starts at 3 * p: reference thickness, limit and
        // exponent.
        std::copy(F().thickness.begin(), F().thickness.end(), thickness.begin() + 3 * p);
        flags[static_cast<std::size_t>(p)] = F().thicknessFlag;
    }
    status = 0;
}
void KFactors(std::int32_t, std::array<float, 3>& k) { k = F().kFactors; }
void Thickness(std::int32_t, std::span<float, 10> t, std::int32_t& status) {
    // Twice the default reference of 25, so the default exponent gives a factor of 2 to the power
    // 0.25, about 1.189.
    std::fill(t.begin(), t.end(), 50.0f);
    status = 0;
}
void Allocate(std::int32_t which, std::int32_t count, std::int32_t& status) {
    status = 0;
    // The chosen routine fails before it allocates anything; the driver is expected to turn this
    // -6 into its own status 1.
    if (which == F().allocateFailing) {
        status = -6;
        return;
    }
    // The real allocation routines are called because Stochastic writes into the work arrays they
    // size. Other numbers succeed without doing anything.
    switch (which) {
        case 1:
            return KBALL1(count, status);
        case 2:
            return KBALL2(status);
        case 4:
            return KBALL4(status);
        case 5:
            return KBALL5(count, status);
        default:
            return;
    }
}
void Capacity(std::int32_t& status) {
    // Refuses once the counter has reached capacityFrom; with 0 the first condition fails and the
    // run is not stopped.
    status = F().capacityFrom > 0 && TheRunState().ElementCounter >= F().capacityFrom ? 1 : 0;
}
void Usage(const ElementUsage& usage, std::int32_t& status) {
    F().records.push_back(usage);
    status = 0;
}
void Summary(std::int32_t, std::int32_t& status) {
    ++F().summaries;
    status = 0;
}
void Progress(std::int32_t, std::int32_t done, std::int32_t total) { F().progress.emplace_back(done, total); }
void Stochastic(std::int32_t, std::string_view, std::span<const float>, std::span<const float> factors,
                std::span<const float, 3> k, std::int32_t, std::span<std::int32_t>, std::int32_t, WorstSeaState& worst,
                std::int32_t& status) {
    F().loopKFactors.push_back({k[0], k[1], k[2]});
    F().loopFactor.push_back(factors[0]);
    std::vector<float>& damage = RealWork(WorkArray::PointDamage);
    std::vector<float>& cycles = RealWork(WorkArray::PointCycles);
    // The work array outlives the element, so damages of the one before are wiped first; positions
    // without a value in the list must read 0.
    std::fill(damage.begin(), damage.end(), 0.0f);
    for (std::size_t p = 0; p < damage.size() && p < F().damages.size(); ++p) {
        damage[p] = F().damages[p];
        // The cycles name their position, 1000 for the first and 2000 for the second, so a record
        // shows whether damage and cycles were taken from the same one.
        cycles[p] = 1000.0f * static_cast<float>(p + 1);
    }
    worst = {};
    status = 0;
}
void TimeHistory(const TimeHistoryElement& element, std::span<float> damages, std::span<float> cycles,
                 TimeHistoryWorst& worst, std::int32_t& status) {
    // Status 2 means that the element was not checked. It is not a failure: the driver goes on
    // with the next member and writes no record.
    status = element.memberRecord == F().timeNotChecked ? 2 : 0;
    damages[0] = 0.2f;
    cycles[0] = 5.0f;
    worst = {0.2f, 5.0f, 1, 0};
}

ElementDriverServices FakeServices() {
    // usageStart and dumpSaved are not set here and keep their default values.
    ElementDriverServices s;
    s.members = &Members;
    s.memberName = &Name;
    s.memberConnectivity = &Connectivity;
    s.material = &Material;
    s.snCurves = &Curves;
    s.kFactors = &KFactors;
    s.shellThickness = &Thickness;
    s.allocate = &Allocate;
    s.capacity = &Capacity;
    s.usageRecord = &Usage;
    s.runSummary = &Summary;
    s.progress = &Progress;
    s.stochastic = &Stochastic;
    s.timeHistory = &TimeHistory;
    return s;
}

class ElementCheckDriver : public ::testing::Test {
protected:
    void SetUp() override {
        et::Messages::Install();
        ASSERT_EQ(et::CreateModel(temp.File("driver.mdb"), {.withSlk = true, .installLibrary = false}), 0);
        std::int32_t st = 0;
        kd::DADERC("FATIGUE LIFE", 20.0f, " ", st);
        kd::DADETC("FATIGUE CHECK POINTS", "STRS-PNT", " ", st);
        kd::DADETC("FATIGUE CHECK SIDE", "BOTH", " ", st);
        kd::DADETC("FATIGUE CHECK", "STOCHASTIC", " ", st);
        kd::DADETC("RUN NAME", "      R1", " ", st);
        kd::DADEIC("EXCEEDENCE LEVELS", 10, " ", st);
        kd::DADEIC("ELEMENTS SO FAR", 10, " ", st);
        kd::DADERC("UNIT LEN FACTOR", 1.0f, " ", st);
        std::array<float, 24> scf{};
        // Entry n of the list holds the value n, so a K-factor taken from it tells its own place:
        // 7, 13 and 19 are entries 7, 13 and 19.
        std::iota(scf.begin(), scf.end(), 1.0f);
        kd::DACHRA("SHELL SCF", 24, scf, 1, st);
        // Directory 2, in which the run works.
        std::array<char, 80> text{};
        text.fill(' ');
        std::int32_t mxtab = 16, mxfld = 160, msdir = 4194304;
        // Directory 2 is opened and prepared while the settings above stay in directory 1;
        // SETDIR(1) at the end makes directory 1 current again before the run starts.
        kd::DSDIRO(et::kModelUnit, 2, kd::JNEWRW, 0, kd::JCOMON, text, mxtab, mxfld, msdir, st);
        ASSERT_EQ(st, 0);
        kd::DEDIDT(st);
        kd::DEDYDT(st);
        kd::DSDIRU(et::kModelUnit, 2, 0, " ", st);
        kd::DEDCID(st);
        kd::SETDIR(1, st);
        // The resets come before the assignments below, which would otherwise be wiped out.
        RunStateReset();
        WorkArraysReset();
        TheElementCheckSwitches() = {};
        RunEnvironment& env = TheRunEnvironment();
        env = {};
        env.dimensions[kEnvDirections] = 1;
        env.dimensions[kEnvRunDirections] = 1;
        env.dimensions[kEnvFrequencies] = 2;
        env.dimensions[kEnvSeaStates] = 1;
        TheRunState().CheckKind = "ELEMENT ";
        F() = {};
        SetElementDriverServices(FakeServices());
        et::Messages::Clear();
    }
    void TearDown() override {
        // The fakes are replaced by the default services, so that other tests in the same program
        // do not run against F().
        SetElementDriverServices(DefaultElementDriverServices());
        WorkArraysReset();
        et::CloseModel();
    }
    static std::int32_t Run() {
        // A value that no test expects, so a driver that leaves the status unset is noticed.
        std::int32_t status = -9;
        KBFATC(status);
        return status;
    }
    et::TempDir temp;
};

TEST_F(ElementCheckDriver, GoverningPositionAndItsRecord) {
    struct Case {
        std::vector<float> damages;
        std::int32_t position;
    };
    // The first of equal damages governs: 0.5 at positions 2 and 3 gives 2, and three zeros give
    // 1. In the fourth case 1 + 5e-8 rounds to 1 in float, as half a step there is about 6e-8, so
    // it is a tie as well.
    const Case cases[] = {
        {{0.3f, 0.5f, 0.5f}, 2},       {{0.0f, 0.0f, 0.0f}, 1},
        {{0.4f, 0.4f, 0.4f}, 1},       {{0.4f, 0.4f * (1.0f + 5e-8f), 0.4f}, 1},
        {{0.1f, 0.2f, 0.3f, 0.9f}, 4}, {{0.9f, 0.2f}, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(GoverningPosition(c.damages), c.position);

    F().members = {11, 12};
    F().damages = {0.3f, 0.5f, 0.5f};
    ASSERT_EQ(Run(), 0) << et::Messages::Text();
    ASSERT_EQ(F().records.size(), 2u);
    const ElementUsage& u = F().records[0];
    EXPECT_EQ(u.memberName, "      11");
    EXPECT_FLOAT_EQ(u.damage, 0.5f);
    // Position 2 carries 1000 * 2 cycles, which shows that the cycles come from the governing
    // position and not from the first.
    EXPECT_FLOAT_EQ(u.cycles, 2000.0f);
    EXPECT_EQ(u.point, 2);  // position 2 of the STRS-PNT layout of type 24 is point 2
    EXPECT_EQ(TheElementCheckSwitches().worstPosition, 2);
    EXPECT_EQ(F().summaries, 1);
    EXPECT_TRUE(et::Messages::Has("Fatigue check completed - Sorting Results.......: Please Wait"))
        << et::Messages::Text();
}

TEST_F(ElementCheckDriver, KFactorsAndThickPlateExponent) {
    struct Case {
        const char* what;
        std::array<float, 3> k;
        std::string curve;
        std::array<float, 3> loopK;
        float factor;
    };
    // Zero K-factors are replaced by entries of SHELL SCF. The curve HWQ2010_T changes the
    // exponent from 0.25 to 0.3 when the second K-factor is over 10: 12 gives 2 to the power 0.3,
    // about 1.231, while exactly 10 still gives about 1.189.
    const Case cases[] = {
        {"no K-factors: the shell defaults", {0, 0, 0}, "PLAIN", {7, 13, 19}, std::pow(2.0f, 0.25f)},
        {"HWQ2010_T over 10", {1, 12, 1}, "HWQ2010_T", {1, 12, 1}, std::pow(2.0f, 0.3f)},
        {"HWQ2010_T up to 10", {1, 10, 1}, "HWQ2010_T", {1, 10, 1}, std::pow(2.0f, 0.25f)},
    };
    for (const Case& c : cases) {
        F() = {};
        F().members = {5};
        F().kFactors = c.k;
        F().curve = c.curve;
        F().thicknessFlag = -1;
        ASSERT_EQ(Run(), 0) << c.what << et::Messages::Text();
        ASSERT_EQ(F().loopKFactors.size(), 1u);
        EXPECT_EQ(F().loopKFactors[0], c.loopK) << c.what;
        EXPECT_NEAR(F().loopFactor[0], c.factor, 1e-5f) << c.what;
    }
    EXPECT_FALSE(TheElementCheckSwitches().allKFactorsEqual);
}

TEST_F(ElementCheckDriver, SolidsHaveNoThicknessCorrection) {
    F().members = {5};
    F().type = 20;
    // The correction is asked for and the thickness is twice the reference, so a shell would get
    // about 1.189; for type 20 the factors must stay 1.
    F().thicknessFlag = -1;
    ASSERT_EQ(Run(), 0) << et::Messages::Text();
    ASSERT_EQ(F().records.size(), 1u);
    for (float f : F().records[0].thicknessFactors) EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(F().records[0].family, 5);
}

TEST_F(ElementCheckDriver, NoProgressUnderTenSelectedElements) {
    // Nine is the last count without progress calls; the setting, created as 10 in SetUp, is
    // lowered together with the member list.
    kd::DACHIC("ELEMENTS SO FAR", 9);
    F().members = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    ASSERT_EQ(Run(), 0) << et::Messages::Text();
    EXPECT_EQ(F().records.size(), 9u);
    EXPECT_TRUE(F().progress.empty());
}

TEST_F(ElementCheckDriver, SkippedEntriesCountAsDone) {
    // Twelve entries, two of them (-1 and 0) without a member: ten records are written, yet
    // progress is reported twelve times and ends at 12 of 12.
    F().members = {1, 2, -1, 4, 5, 6, 7, 0, 9, 10, 11, 12};
    ASSERT_EQ(Run(), 0) << et::Messages::Text();
    EXPECT_EQ(F().records.size(), 10u);
    ASSERT_EQ(F().progress.size(), 12u);
    EXPECT_EQ(F().progress.back(), std::make_pair(12, 12));
}

TEST_F(ElementCheckDriver, CapacityStopPrintsTheSummary) {
    F().members.resize(600);
    std::iota(F().members.begin(), F().members.end(), 1);
    F().capacityFrom = 500;
    TheRunState().SaveResultsFlag = true;
    TheRunState().RunObjectCapacity = 100;
    // The capacity check answers 1 and the driver returns 2. The 500 elements finished by then
    // keep their records, and the summary is still made once.
    EXPECT_EQ(Run(), 2);
    EXPECT_EQ(F().records.size(), 500u);
    EXPECT_EQ(F().summaries, 1);
}

TEST_F(ElementCheckDriver, TimeHistoryElementNotChecked) {
    std::int32_t st = 0;
    kd::DACHTC("FATIGUE CHECK", "TIME HISTORY");
    F().members = {1, 2, 3, 4, 5};
    F().timeNotChecked = 3;
    ASSERT_EQ(Run(), 0) << et::Messages::Text();
    // Member 3 leaves no record but counts as done, so five members give four records and progress
    // still ends at 5 of 5.
    EXPECT_EQ(F().records.size(), 4u);
    ASSERT_FALSE(F().progress.empty());
    EXPECT_EQ(F().progress.back(), std::make_pair(5, 5));
    (void)st;
}

TEST_F(ElementCheckDriver, FailuresEndTheRun) {
    struct Case {
        const char* what;
        std::int32_t allocateFailing;
        bool noTimeHistory;
        std::int32_t status;
    };
    const Case cases[] = {
        {"work arrays of the check points", 1, false, 1},
        {"work arrays of the positions", 2, false, 1},
        {"work arrays of the long-term components", 5, false, 1},
        {"a time-history run without its check", 0, true, 1},
    };
    for (const Case& c : cases) {
        F() = {};
        F().members = {1, 2};
        F().allocateFailing = c.allocateFailing;
        ElementDriverServices s = FakeServices();
        if (c.noTimeHistory) {
            // A missing service must end the run with status 1 before any record or summary, just
            // as a failed allocation does.
            s.timeHistory = nullptr;
            kd::DACHTC("FATIGUE CHECK", "TIME HISTORY");
        }
        SetElementDriverServices(s);
        EXPECT_EQ(Run(), c.status) << c.what;
        EXPECT_TRUE(F().records.empty()) << c.what;
        EXPECT_EQ(F().summaries, 0) << c.what;
        // The setting lives in the model and is not touched by F() = {}, so it is put back here
        // for the next case.
        kd::DACHTC("FATIGUE CHECK", "STOCHASTIC");
    }
}

TEST(ElementCheckTables, ReportedPointNumbers) {
    // Only the entries of the layout's check positions are compared.
    struct Case {
        std::string kind, side;
        std::int32_t type;
        std::vector<std::int32_t> list, expected;
    };
    // The list goes in with layout points and comes back with the numbers to report. STRS-PNT
    // leaves them as they are; for the centre kinds they depend on the type and side: with
    // CENT-STRS, points 1 and 2 become 3 and 8 for type 24 but 3 and 7 for type 25.
    const Case cases[] = {
        {"STRS-PNT", "BOTH", 24, {1, 2, 4, 5, 6, 7, 9, 10}, {1, 2, 4, 5, 6, 7, 9, 10}},
        {"STRS-PNT", "TOP", 24, {6, 7, 9, 10}, {6, 7, 9, 10}},
        {"CENT-STRS", "BOTH", 24, {1, 2}, {3, 8}},
        {"CENT-STRS", "BOTH", 25, {1, 2}, {3, 7}},
        {"CENT-SURF", "BOTTOM", 26, {1, 2}, {3, 2}},
        {"CENT-MIDP", "TOP", 24, {1}, {8}},
        {"CENT-MIDP", "TOP", 25, {1}, {7}},
        {"CENT-MEMB", "TOP", 28, {5}, {3}},
    };
    for (const Case& c : cases) {
        std::array<std::int32_t, 8> list{};
        std::ranges::copy(c.list, list.begin());
        // The side is compared in its stored form of eight characters, hence the padding.
        ReportedPointNumbers(c.kind, support::PadBlank(c.side, 8), c.type, list);
        EXPECT_EQ(std::vector<std::int32_t>(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(c.list.size())),
                  c.expected)
            << c.kind << " " << c.side << " " << c.type;
    }
    EXPECT_EQ(PointSubstitutions().size(), 5u);
}

TEST(ElementCheckTables, DumpLines) {
    // Columns from 1: element, point 16, damage 25 (1PE14.7), cycles 41, SN curve 53.
    EXPECT_EQ(WorstDamageRow("     100", 7, 1.2345678e-3f, 12345.0f, "D-AIR           "),
              "     100       7         1.2345678E-03  1.234E+04   D-AIR");
    // The element line: separators after the name and in columns 12 and 40, T in 28, the
    // points from 44 in steps of 11.
    const std::array<std::int32_t, 3> points{1, 12, 3};
    EXPECT_EQ(ElementSeriesLine("     100", points, ';'),
              "     100;  ;               T           ;   1  ;       12 ;       3");
    // A blank as separator leaves the columns where they are: the points still start in 44, 55 and
    // 66.
    EXPECT_EQ(ElementSeriesLine("     100", points, ' '),
              "     100                   T               1          12         3");
    EXPECT_EQ(WorstDamageColumns().size(), 5u);
    EXPECT_EQ(ElementLineColumns().back().column, 44);
}

}  // namespace
}  // namespace kalbro::fatigue::test
