/*
 * Calls KBRUND directly, with its input taken from database settings and the shared run state
 * instead of the dialog. A fake element driver writes one usage factor and the summary, so a run
 * can go through to its end without a real fatigue calculation. The tests check that a refused run
 * stops before a RUN record is written or the driver is called, and that the driver's status comes
 * back as the run's. The texts and tables used for the heading and the RUN record are checked on
 * their own at the end.
 */
#include <gtest/gtest.h>

#include "check_model.h"
#include "database/settings_store.h"
#include "environment/environment_defaults.h"
#include "fatigue/check/check_services.h"
#include "fatigue/check/run_driver.h"
#include "fatigue/check/usage_records.h"
#include "support/messages/message_buffer.h"

namespace kalbro::fatigue::test {
namespace {

namespace kd = kalbro::database;

// Status the fake driver will return. It is handed out by reference so a test can assign it, and
// SetUp puts it back to 0.
std::int32_t& DriverAnswer() {
    static std::int32_t answer = 0;
    return answer;
}
// Counts the driver's calls; 0 after a refusal shows that the run stopped before its check loop.
std::int32_t& DriverCalls() {
    static std::int32_t calls = 0;
    return calls;
}
// The element driver of the tests: one usage factor per call, then the summary.
void FakeElementDriver(std::int32_t& status) {
    ++DriverCalls();
    RunMaxima maxima;
    UsagePoint p;
    p.element = "S1";
    p.usage = 0.25f;
    // Read from the run state at the time of the call, so KBRUND must have written the RUN record
    // before it calls the driver.
    p.runRecord = TheRunState().RunRecordAddress;
    std::int32_t st = 0;
    KBUSEW(p, maxima, st);
    // Takes the same maxima that KBUSEW was given, so the usage factor has to be written first.
    KBRSUM("MEMBER", TheRunState().RunRecordAddress, maxima, st);
    // The statuses of the two writes are dropped; the test alone decides how the driver ends.
    status = DriverAnswer();
}
// Reports success without selecting anything, so the run works on the elements the test has made.
void AnySelection(std::string_view, std::int32_t& status) { status = 0; }

class RunDriver : public CheckModel {
protected:
    void SetUp() override {
        CheckModel::SetUp();
        std::int32_t st = 0;
        // A time history run needs a step count above zero: 10 lets the preparation pass, and
        // AFailedPreparationWritesNoRun sets 0 to make it fail.
        kd::DADEIC(kalbro::environment::kTimeHistoryStepsKey, 10, " ", st);
        kd::DADEIC("TIME HISTORY LOAD CASES", 0, " ", st);
        kd::DACHTC("FATIGUE CHECK", "TIME HISTORY");
        kd::DACHTC("FATIGUE CHECK POINTS", "STRS-PNT");
        kd::DACHTC("RUN NAME", "      R1");
        RunState& rs = TheRunState();
        rs.CheckKind = "ELEMENT ";
        rs.WnlSectorOption = 1;
        DriverAnswer() = 0;
        DriverCalls() = 0;
        CheckServices services;
        services.KBFATC = &FakeElementDriver;
        services.KBSELR = &AnySelection;
        InstallCheckServices(services);
        et::Messages::Clear();
    }
    void TearDown() override {
        InstallCheckServices({});
        CheckModel::TearDown();
    }
    static std::int32_t Runs() { return static_cast<std::int32_t>(RecordsOf("RUN.NAM").size()); }
};

TEST_F(RunDriver, OnlyTheSpectralAndTimeDomainMethodsRun) {
    Members("S", 3, 24);
    kd::DACHTC("FATIGUE CHECK", "SBM_DETERMINISTIC");
    std::int32_t st = 0;
    KBRUND(st);
    EXPECT_EQ(st, 1);
    EXPECT_NE(Printed().find("Cannot perform fatigue analysis by Kalbro since fatigue check type has been\n"
                             "set to SBM_DETERMINISTIC"),
              std::string::npos)
        << Printed();
    EXPECT_EQ(Runs(), 0);
    EXPECT_EQ(DriverCalls(), 0);
}

TEST_F(RunDriver, AFailedPreparationWritesNoRun) {
    Members("S", 3, 24);
    kd::DACHIC(kalbro::environment::kTimeHistoryStepsKey, 0);
    std::int32_t st = 0;
    KBRUND(st);
    EXPECT_EQ(st, 1);
    EXPECT_EQ(Runs(), 0);
    EXPECT_EQ(DriverCalls(), 0);
    // SetUp clears only et::Messages itself; this empties the support message buffer as well,
    // after a run that failed on purpose.
    support::MSGCLR();
}

// Two elements of type 15 are added to the three shells of type 24. Only the shells are checked,
// so the heading, the member list of the run and the element count all have to say 3.
TEST_F(RunDriver, ATimeDomainRunOfThreeShells) {
    Members("S", 3, 24);
    Members("B", 2, 15);
    kd::DACHIC("ELEMENTS SO FAR", 5);
    // With a criterion of -0.5 the run uses a fail level of 1.0, in its record and in the run
    // state, while the setting itself keeps -0.5, as the last check shows.
    kd::DACHRC("DAMAGE FAILURE CRITERION", -0.5f);
    std::int32_t st = -1;
    KBRUND(st);
    EXPECT_EQ(st, 0) << Printed();
    EXPECT_EQ(DriverCalls(), 1);
    const std::string all = Printed();
    for (const char* text :
         {"The type of fatigue check you selected is.......: TIME HISTORY",
          "WARNING! Time domain fatigue may give non-conservative results if Weld Normal\nLine definition is missing.",
          "The fatigue check is carried out for selected...: ELEMENTS",
          "The Fatigue check points are located at ........: Element stress points",
          "The number of elements to be checked is.........: 3", "4-nodes qudarilateral thin shell, FQUS24..: 3",
          "Performing fatigue check........................: Please Wait", "H I G H E S T  U S A G E  F A C T O R S"})
        EXPECT_NE(all.find(text), std::string::npos) << text << "\n" << all;
    const std::vector<std::int32_t> runs = RecordsOf("RUN.NAM");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(Real("RUN.FLV", runs[0]), 1.0f);
    EXPECT_EQ(TheRunState().RunFailLevel, 1.0f);
    std::int32_t table = 0;
    const std::int32_t wsp = Field("RUN.WSP", table);
    // Filled with x so that the blanks found later must have come from the record: six names of 20
    // characters, all blank in a time domain run.
    std::string spectra(120, 'x');
    std::int32_t n = 0, len = 20;
    kd::DSCAR1(kd::JGET, table, runs[0], wsp, {std::span<char>(spectra), 20}, 6, n, len);
    EXPECT_EQ(spectra, std::string(120, ' '));
    EXPECT_EQ(List("RUN.MEM", runs[0]).size(), 3u);
    std::int32_t sofar = 0;
    kd::DAGEIC("ELEMENTS SO FAR", sofar);
    // The setting was 5 before the run, so KBRUND has replaced it with the number of elements
    // checked.
    EXPECT_EQ(sofar, 3);
    float setting = 0.0f;
    kd::DAGERC("DAMAGE FAILURE CRITERION", setting);
    EXPECT_EQ(setting, -0.5f);
}

TEST_F(RunDriver, TheCheckDriversAnswerIsTheRunsStatus) {
    Members("S", 2, 24);
    kd::DACHIC("ELEMENTS SO FAR", 2);
    for (std::int32_t answer : {1, 2, 0}) {
        DriverAnswer() = answer;
        // A new name for each round, since the run of the round before may still be in the model;
        // "      Q1" keeps to the eight characters of a stored name.
        kd::DACHTC("RUN NAME", "      Q" + std::to_string(answer));
        std::int32_t st = -1;
        KBRUND(st);
        EXPECT_EQ(st, answer);
    }
}

TEST_F(RunDriver, TheMissingElementDriverFailsTheRun) {
    Members("S", 2, 24);
    kd::DACHIC("ELEMENTS SO FAR", 2);
    CheckServices services;
    // The selection is still given, so the missing KBFATC is the one service that differs from the
    // fixture's.
    services.KBSELR = &AnySelection;
    InstallCheckServices(services);
    std::int32_t st = -1;
    KBRUND(st);
    EXPECT_EQ(st, 1);
}

TEST_F(RunDriver, AHotspotRunNeedsHotspots) {
    // The setting and the check kind are changed together, so both describe a hotspot run.
    kd::DACHTC("FATIGUE CHECK POINTS", "HOTSPOTS");
    TheRunState().CheckKind = "HOTSPOT ";
    std::int32_t st = 0;
    KBRUND(st);
    EXPECT_EQ(st, 1);
    EXPECT_NE(Printed().find("Cannot Execute Hotspot Fatigue Check. No Hotpots are present!!!"), std::string::npos)
        << Printed();
}

TEST(RunSpectrumKindsTable, KindsInTableOrderWithoutGaps) {
    struct Case {
        std::vector<std::string> names;
        std::vector<std::string> kinds;
    };
    // Two names of one kind give a single entry, and an unknown name such as XXXX gives none. The
    // order is the table's, not the caller's: PDISSC before PDPM1 still puts Pierson Moskowitz
    // ahead of ISSC.
    const std::vector<Case> cases = {
        {{"PDJONSWP", "PDJO2"}, {"Jonswap"}},
        {{"PDISSC", "PDPM1"}, {"Pierson Moskowitz", "ISSC"}},
        {{"PDTS", "PDOH", "PDGM", "XXXX"}, {"General Gamma", "Ochi Hubble", "Torsethaugen"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        const std::array<std::string, 6> kinds = RunSpectrumKinds(c.names);
        for (std::size_t k = 0; k < 6; ++k) {
            // Places after the last kind hold 20 blanks, not empty strings, the same form as the
            // names read from RUN.WSP.
            std::string expected = k < c.kinds.size() ? c.kinds[k] : "";
            expected.resize(20, ' ');
            EXPECT_EQ(kinds[k], expected) << k;
        }
    }
}

TEST(RunHeadingTexts, LocationsAndLabels) {
    // Blanks after the setting's text do not matter, and a setting without a text of its own gives
    // an empty string.
    EXPECT_EQ(CheckPointLocationText("CENT-MIDP      "), "........: Element centeroid point");
    EXPECT_EQ(CheckPointLocationText("MEMBRANE"), "........: Element mid-planes ");
    EXPECT_EQ(CheckPointLocationText("HOTSPOTS"), "");
    EXPECT_EQ(ElementTypeLabel(33), "4-nodes solid tetrahedron, ITETR33........:");
    EXPECT_EQ(ElementTypeLabel(28), "8-nodes qudarilateral thick shell, SCQS28.:");
    EXPECT_EQ(ElementTypeLabel(15), "");
    // One width for all labels keeps the counts printed after them in a column.
    for (std::int32_t type : {20, 21, 24, 25, 26, 28, 30, 31, 32, 33}) EXPECT_EQ(ElementTypeLabel(type).size(), 43u);
}

}  // namespace
}  // namespace kalbro::fatigue::test
