/*
 * Drives KBHSTO over the three points of one hotspot with fake engines, so that what it passes on,
 * keeps and weights can be read back exactly. The fakes log into one shared record, and each
 * invents numbers that reveal their origin: the static stress becomes m4, m4 becomes the damage,
 * and the damage lands in the work arrays. The fixture creates a model, resets the process-wide
 * state, installs the engines and allocates the arrays before a test walks the points in the order
 * 2, 3, 1. That order matters, because the last point is built from what the first two leave
 * behind.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "common/environment_test_support.h"
#include "database/settings_store.h"
#include "fatigue/check/hotspot_check.h"
#include "fatigue/results/run_state.h"
#include "fatigue/results/work_arrays.h"

namespace kalbro::fatigue::test {
namespace {

namespace kd = kalbro::database;
namespace et = kalbro::environment::testing;

// The fake engines: the read-out points' transfer functions and static stresses by point, the
// hotspot's transfer functions written at the 3t/2 point, and one sea state whose damage is the
// first static stress it is given.
struct Fake {
    std::vector<std::int32_t> storedNumbers;
    std::vector<std::int32_t> dumpedSelectors;
    // Handed back by DumpPrint; 0 lets the point succeed.
    std::int32_t dumpStatus = 0;
    std::vector<std::int32_t> transferSelectors;
    // One entry per point, since the fixture has a single direction and a single sea state.
    std::vector<float> momentStatics;
    std::vector<std::int32_t> transformed;
    std::int32_t trn = 0;
};
// The engines are free functions with no object of their own, so their log lives in one static
// that SetUp must clear for each test.
Fake& F() {
    static Fake fake;
    return fake;
}

std::int32_t Transformation(std::int32_t) { return F().trn; }
// Needs room for at least six floats. The two values differ so that an extrapolation with swapped
// points would show.
void Statics(const HotspotTransferRequest&, std::span<float> statics, std::span<float>, std::int32_t& status) {
    const float value = TheRunState().HotspotSelector == 2 ? 10.0f : 20.0f;
    std::fill(statics.begin(), statics.begin() + 6, value);
    status = 0;
}
// A straight line through values at t/2 and 3t/2, continued to distance 0: atI - (atJ - atI) / 2.
// Both inputs must be at least as long as atH.
void Extrapolate(std::int32_t, std::span<const float> atI, std::span<const float> atJ, std::span<float> atH) {
    for (std::size_t i = 0; i < atH.size(); ++i) atH[i] = 1.5f * atI[i] - 0.5f * atJ[i];
}
void Transfer(const HotspotTransferRequest& r, std::int32_t& status) {
    F().transferSelectors.push_back(TheRunState().HotspotSelector);
    F().transformed.push_back(r.transformed);
    std::vector<float>& spm = RealWork(WorkArray::SPMResults);
    std::fill(spm.begin(), spm.end(), static_cast<float>(TheRunState().HotspotSelector));
    // Values from 100 upwards cannot be confused with the selector that fills the SPM results, so
    // a later match between the two arrays proves a copy.
    if (TheRunState().HotspotSelector == 3) {
        std::vector<float>& h = RealWork(WorkArray::HotspotTransfer);
        for (std::size_t i = 0; i < h.size(); ++i) h[i] = 100.0f + static_cast<float>(i);
    }
    status = 0;
}
void Spectra(std::int32_t, std::int32_t, bool, bool, std::int32_t& status) { status = 0; }
void Moments(std::int32_t, std::int32_t, std::int32_t, std::span<const float>, std::span<const float, 6> statics,
             SeaStateMoments& m) {
    F().momentStatics.push_back(statics[0]);
    m.m0 = 4.0f;
    m.m2 = 1.0f;
    // Damage returns m4 unchanged, which makes a point's damage traceable to its static stress.
    // With m0 / m2 = 4 the zero-crossing period is 2 * pi * 2.
    m.m4 = statics[0];
    m.direction = 1;
}
float Largest(float m0, float, float, float, std::int32_t) { return m0; }
void Damage(float, float, float, float m4, std::string_view, std::span<const float, 10>, float& damage,
            std::int32_t& status) {
    damage = m4;
    status = 0;
}

// The part results stored and the dump written during the run: the key's number and the point.
void Store(std::int32_t& status) {
    // Logged at the moment of the call, because the number is back to the element's own once
    // KBHSTO returns.
    F().storedNumbers.push_back(TheRunState().ObjectNumber);
    status = 0;
}
void DumpPrint(std::string_view, std::int32_t, std::int32_t& status) {
    F().dumpedSelectors.push_back(TheRunState().HotspotSelector);
    status = F().dumpStatus;
}

class HotspotCheckLoop : public ::testing::Test {
protected:
    void SetUp() override {
        et::Messages::Install();
        ASSERT_EQ(et::CreateModel(temp.File("loop.mdb"), {.withSlk = true, .installLibrary = false}), 0);
        std::int32_t st = 0;
        kd::DADERC("FATIGUE LIFE", 20.0f, " ", st);
        kd::DADETC("FATIGUE CHECK POINTS", "HOTSPOTS", " ", st);
        kd::DADETC("COORD REF SYSTEM", " ", " ", st);
        kd::DADEIC("RAINFLOW OPTION", 0, " ", st);
        kd::DADEIC("EXCEEDENCE LEVELS", 10, " ", st);
        kd::DADERC("STRESS SCALING FACTOR", 1.0f, " ", st);
        // Run state, work arrays, switches and the fake's log outlive a test, so whatever the
        // previous one left must go before anything is set.
        RunStateReset();
        WorkArraysReset();
        HotspotCheckLoopReset();
        TheElementCheckSwitches() = {};
        F() = {};
        ElementCheckEngine e;
        e.responseSpectra = &Spectra;
        e.seaStateMoments = &Moments;
        e.largestStress = &Largest;
        e.narrowBandDamage = &Damage;
        e.storeResults = &Store;
        e.dumpPrint = &DumpPrint;
        SetElementCheckEngine(e);
        HotspotCheckEngine h;
        h.transformation = &Transformation;
        h.staticStresses = &Statics;
        h.extrapolate = &Extrapolate;
        h.transferFunctions = &Transfer;
        SetHotspotCheckEngine(h);
        RunEnvironment& env = TheRunEnvironment();
        env = {};
        env.dimensions[kEnvDirections] = 1;
        env.dimensions[kEnvRunDirections] = 1;
        env.dimensions[kEnvFrequencies] = 3;
        env.dimensions[kEnvSeaStates] = 1;
        env.seaProbabilities = {0.5f};
        RunState& run = TheRunState();
        run.CheckPointCount = 1;
        run.HotspotName = "HS1            ";
        run.StaticStressFlag = true;
        // The unary plus turns each lambda into a plain function pointer; without it the list
        // would hold five unrelated types and not compile.
        for (auto alloc : {+[](std::int32_t& s) { KBALL1(10, s); }, +[](std::int32_t& s) { KBALL2(s); },
                           +[](std::int32_t& s) { KBALL4(s); }, +[](std::int32_t& s) { KBALL5(1, s); },
                           +[](std::int32_t& s) { KBALL6(1, s); }}) {
            alloc(st);
            ASSERT_EQ(st, 0);
        }
        // Leaves only messages of the check itself for the tests to search.
        et::Messages::Clear();
    }
    // The engines are process-wide: without the defaults put back, later tests in the same program
    // would run on the fakes.
    void TearDown() override {
        SetElementCheckEngine(DefaultElementCheckEngine());
        SetHotspotCheckEngine(DefaultHotspotCheckEngine());
        WorkArraysReset();
        et::CloseModel();
    }
    // The three points of one hotspot in the walk's order; the layout code of each.
    static std::vector<std::int32_t> Hotspot(std::int32_t type) {
        std::vector<std::int32_t> layouts;
        for (std::int32_t selector : {2, 3, 1}) {
            TheRunState().HotspotSelector = selector;
            ++TheRunState().ElementCounter;
            const std::vector<float> parameters(100, 1.0f), factors(10, 1.0f);
            const std::array<float, 3> k{1, 1, 1};
            std::array<std::int32_t, 10> points{};
            // Start values that the expected results never equal, so a call that leaves them unset
            // is noticed.
            std::int32_t layout = -1, status = -9;
            WorstSeaState worst;
            KBHSTO(type, "CURVE", parameters, factors, k, layout, points, worst, status);
            // Does not stop the walk: a fatal assertion cannot be used in a function that returns
            // a value.
            EXPECT_EQ(status, 0) << et::Messages::Text();
            layouts.push_back(layout);
        }
        return layouts;
    }
    // Destroyed only after TearDown, so the folder object still exists while the model is closed.
    et::TempDir temp;
};

TEST_F(HotspotCheckLoop, ReadOutPointsFormTheTransferFunctionsTheHotspotTakesThemOver) {
    Hotspot(24);
    // No call for selector 1: the hotspot point reuses what was formed at selector 3. A call there
    // would have filled the SPM results with 1.
    EXPECT_EQ(F().transferSelectors, (std::vector<std::int32_t>{2, 3}));
    const auto e = WorkExtents(WorkArray::HotspotTransfer);
    const std::vector<float>& h = RealWork(WorkArray::HotspotTransfer);
    const std::vector<float>& spm = RealWork(WorkArray::SPMResults);
    ASSERT_GE(spm.size(), static_cast<std::size_t>(e[0] * e[1]));
    for (std::size_t i = 0; i < static_cast<std::size_t>(e[0] * e[1]); ++i) EXPECT_EQ(spm[i], h[i]) << i;
    // The hotspot's static stress is extrapolated from the read-out points: 1.5 * 10 - 0.5 * 20.
    EXPECT_EQ(F().momentStatics, (std::vector<float>{10.0f, 20.0f, 5.0f}));
    // Weighted damage of the hotspot point: its static stress times the probability.
    EXPECT_FLOAT_EQ(RealWork(WorkArray::PointDamage)[0], 2.5f);
    const float tz = 2.0f * 3.1415927f * 2.0f;
    // 20 years of 3.1536e7 seconds, divided by the period of about 12.57 s and halved by the
    // probability, give about 2.51e7 cycles. Floats of that size lie 2 apart, so the tolerance
    // admits no neighbouring value.
    EXPECT_NEAR(RealWork(WorkArray::PointCycles)[0], 20.0f * 3.1536e7f / tz * 0.5f, 1.0f);
}

TEST_F(HotspotCheckLoop, SavedResultsAreKeyedByThePointAndTheElementNumberStays) {
    // The three points lie in one element (number 30): their records must not share a key.
    TheRunState().SaveResultsFlag = true;
    TheRunState().ObjectNumber = 30;
    Hotspot(24);
    // Stored under the element number, the list would read 30, 30, 30.
    EXPECT_EQ(F().storedNumbers, (std::vector<std::int32_t>{2, 3, 1}));
    EXPECT_EQ(TheRunState().ObjectNumber, 30);
    // Saved results are dumped from the records at the end of the run, not point by point.
    EXPECT_TRUE(F().dumpedSelectors.empty());
}

TEST_F(HotspotCheckLoop, ADumpThatCannotBeWrittenFailsThePoint) {
    TheElementCheckSwitches().dumpRequested = true;
    TheRunState().SaveResultsFlag = false;
    Hotspot(24);
    EXPECT_EQ(F().dumpedSelectors, (std::vector<std::int32_t>{2, 3, 1}));
    // Hotspot() expects status 0 at each point, so the failing call is made directly, with the
    // selector set back from 1 to 2.
    F().dumpStatus = 43;
    TheRunState().HotspotSelector = 2;
    const std::vector<float> parameters(100, 1.0f), factors(10, 1.0f);
    const std::array<float, 3> k{1, 1, 1};
    std::array<std::int32_t, 10> points{};
    std::int32_t layout = -1, status = -9;
    WorstSeaState worst;
    KBHSTO(24, "CURVE", parameters, factors, k, layout, points, worst, status);
    // The dump's own 43 is not passed on; the caller sees 1 and the message.
    EXPECT_EQ(status, 1);
    EXPECT_NE(et::Messages::Text().find("The fatigue results dump of hotspot HS1"), std::string::npos)
        << et::Messages::Text();
}

TEST_F(HotspotCheckLoop, AnotherKindFormsTheTransferFunctionsAtEveryPoint) {
    // Replaces the HOTSPOTS kind stored by SetUp, so selector 1 gets its own transfer functions.
    kd::DACHTC("FATIGUE CHECK POINTS", "STRS-PNT");
    Hotspot(24);
    EXPECT_EQ(F().transferSelectors, (std::vector<std::int32_t>{2, 3, 1}));
}

TEST_F(HotspotCheckLoop, LayoutCodeAndTransformationByElementType) {
    struct Case {
        std::int32_t type;
        std::int32_t layout;
        std::int32_t transformed;  // with HOT.TRN 0
    };
    const Case cases[] = {{20, 6, 1}, {21, 1, 0}, {30, 5, 1}, {31, 2, 1}, {32, 5, 0}, {24, 2, 0}, {28, 2, 0}};
    for (const Case& c : cases) {
        // Also sets trn back to 0, and leaves entry 0 of the log to the current type.
        F() = {};
        EXPECT_EQ(HotspotLayoutCode(c.type), c.layout) << c.type;
        EXPECT_EQ(Hotspot(c.type), (std::vector<std::int32_t>{c.layout, c.layout, c.layout})) << c.type;
        // Two entries, from selectors 2 and 3; fatal because entry 0 is read next.
        ASSERT_EQ(F().transformed.size(), 2u);
        EXPECT_EQ(F().transformed[0], c.transformed) << c.type;
    }
    // HOT.TRN is kept for type 21; the superelement system forces the flag on.
    F() = {};
    F().trn = 1;
    Hotspot(21);
    // The table gives 0 for type 21 with trn 0, so this 1 comes from trn alone.
    EXPECT_EQ(F().transformed[0], 1);
    F() = {};
    kd::DACHTC("COORD REF SYSTEM", "HIGHEST-SUPERELEMENT");
    // Each hotspot adds 3 to the counter; from 0 the next walk begins at 1 again under the changed
    // setting. Type 24 gave 0 in the table, so the 1 expected below stems from that setting.
    TheRunState().ElementCounter = 0;
    Hotspot(24);
    EXPECT_EQ(F().transformed[0], 1);
}

}  // namespace
}  // namespace kalbro::fatigue::test
