/*
 * Checks how usage factors are stored for a run and summed up at its end. A test creates a run
 * record, writes one USE record per factor with KBUSEW, which also updates the RunMaxima passed
 * along, and then calls KBRSUM with the same maxima. KBRSUM prints the summary, gives the run's
 * records their integer sort keys and stores the failure count in the run record. The order is
 * fixed, because the keys are scaled by the largest factor, known only after the last write.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "check_model.h"
#include "database/settings_store.h"
#include "fatigue/check/run_record.h"
#include "fatigue/check/usage_records.h"

namespace kalbro::fatigue::test {
namespace {

namespace kd = kalbro::database;

class UsageRecords : public CheckModel {
protected:
    // The base class is set up first, since the run state is filled on top of it. The fail level
    // 1.0 is the criterion against which the factors in these tests pass or fail.
    void SetUp() override {
        CheckModel::SetUp();
        RunState& rs = TheRunState();
        rs.CheckKind = "ELEMENT ";
        rs.WnlSectorOption = 1;
        rs.RunFailLevel = 1.0f;
    }
    // KBRUNR leaves the address of the new record in the shared run state, so it is read before
    // another run is made.
    static std::int32_t NewRun(const char* name) {
        RunRecordFields run;
        run.name = name;
        std::int32_t st = 0;
        KBRUNR("PUT", run, st);
        return TheRunState().RunRecordAddress;
    }
    // Writes one USE record of the run per usage factor; the records in order.
    static std::vector<std::int32_t> Write(std::int32_t run, const std::vector<float>& usages, RunMaxima& maxima,
                                           std::int32_t family = 3, const char* points = "STRS-PNT") {
        std::vector<std::int32_t> records;
        std::int32_t k = 0;
        for (float u : usages) {
            UsagePoint p;
            // Elements are named by position from 1, so the second factor belongs to E2 in the
            // printed rows.
            p.element = "E" + std::to_string(++k);
            p.usage = u;
            p.seaStateUsage = u / 2.0f;
            p.runRecord = run;
            p.family = family;
            p.checkPoints = points;
            std::int32_t st = -1;
            KBUSEW(p, maxima, st);
            // EXPECT is used because gtest's ASSERT macros can't be used in a function that
            // returns a value.
            EXPECT_EQ(st, 0) << Printed();
            // Takes the record of the largest factor so far, so tests that use the returned list
            // pass factors that do not fall, such as 0.7, 0.7.
            records.push_back(maxima.largestRecord);
        }
        return records;
    }
    // Picks the run's own records out of all USE records in the model, in the order in which
    // RecordsOf gives them.
    static std::vector<std::int32_t> UseOfRun(std::int32_t run) {
        std::vector<std::int32_t> own;
        for (std::int32_t r : RecordsOf("USE.MEM"))
            if (Integer("USE.RUN", r) == run) own.push_back(r);
        return own;
    }
};

TEST_F(UsageRecords, TheSummaryOfFourElements) {
    const std::int32_t run = NewRun("R1");
    RunMaxima maxima;
    Write(run, {0.3f, 1.2f, -0.1f, 0.9f}, maxima);
    EXPECT_EQ(maxima.largestUsage, 1.2f);
    // While writing, only 1.2 counts as a failure. The summary also counts the negative factor,
    // which it reports as Euler stress exceeded, and so reaches 2.
    EXPECT_EQ(maxima.failures, 1);
    float setting = 0.0f;
    kd::DAGERC("MAX FACTOR", setting);
    EXPECT_EQ(setting, 1.2f);
    // Clears earlier messages, so that the first line of the summary is at index 0 for the
    // comparison below.
    et::Messages::Clear();
    std::int32_t st = -1;
    KBRSUM("MEMBER", run, maxima, st);
    EXPECT_EQ(st, 0);
    const std::vector<std::string> expected = {
        "",
        "--------------------------------------------",
        "|  H I G H E S T  U S A G E  F A C T O R S  |",
        "|-------------------------------------------|",
        "|  **FAIL** = Usage Factor >  1.000         |",
        "|...........................................|",
        "|  Member          Usage       Conclusion   |",
        "|                  Factor                   |",
        "|-------------------------------------------|",
        "|  E3         | ** Euler stress exceeded ** |",
        "|  E2         |     1.20000 |  **Fail**     |",
        "---------------------------------------------",
        "Number of fatigue failures = 2",
    };
    const auto& lines = et::Messages::Lines();
    // Stops the test if too few lines were printed, as the loop below would index past the end.
    ASSERT_GE(lines.size(), expected.size()) << Printed();
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(lines[k], expected[k]) << k << "\n" << Printed();
    EXPECT_NE(Printed().find("To print the results from the run R1, use command:"), std::string::npos);
    EXPECT_NE(Printed().find("PRINT FATIGUE-CHECK-RESULTS <run name> and select sorting method."), std::string::npos);
    // Keys against the largest usage factor, the negative one above all.
    const std::vector<float> usages{0.3f, 1.2f, -0.1f, 0.9f};
    const std::vector<std::int32_t> own = UseOfRun(run);
    ASSERT_EQ(own.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        // With 1.2 as the largest, 0.3 gives about 250000000, 0.9 about 750000000 and 1.2 itself
        // 1000000000. The negative factor gets the fixed 2000000000, which is why E3 is printed
        // before E2. The expected value repeats the calculation in float, as rounding would
        // otherwise differ.
        const std::int32_t key = Integer("USE.INT", own[k]);
        if (usages[k] < 0.0f)
            EXPECT_EQ(key, 2000000000);
        else
            EXPECT_EQ(key, static_cast<std::int32_t>(usages[k] / 1.2f * 1.0e9f)) << k;
    }
    EXPECT_EQ(Integer("RUN.NFL", run), 2);
}

TEST_F(UsageRecords, AUsageFactorAtTheCriterionPassesInTheSummaryButCountsInTheRun) {
    const std::int32_t run = NewRun("R1");
    RunMaxima maxima;
    Write(run, {0.5f, 1.0f}, maxima);
    // The two counts treat the limit differently: writing counts a factor equal to 1.0 as a
    // failure, while the summary fails only what lies above it. The run record gets the summary's
    // count, 0.
    EXPECT_EQ(maxima.failures, 1);
    et::Messages::Clear();
    std::int32_t st = 0;
    KBRSUM("MEMBER", run, maxima, st);
    const std::string all = Printed();
    EXPECT_NE(all.find("|  E2         | 1.000000000 |    Pass       |"), std::string::npos) << all;
    EXPECT_NE(all.find("All elements in the check have passed without fatigue failure"), std::string::npos) << all;
    EXPECT_EQ(Integer("RUN.NFL", run), 0);
}

TEST_F(UsageRecords, OnlyTheRunsOwnRecordsAreCountedAndKeyed) {
    const std::int32_t first = NewRun("R0");
    RunMaxima old;
    Write(first, {5.0f}, old);
    // Kept to show later that the summary of R1 leaves the records of R0 alone.
    const std::int32_t r0Key = Integer("USE.INT", UseOfRun(first)[0]);
    // The setting holds the largest factor written, here that of R0, and is set back so that R1
    // starts from zero.
    kd::DACHRC("MAX FACTOR", 0.0f);
    const std::int32_t run = NewRun("R1");
    RunMaxima maxima;
    Write(run, {0.2f, 0.4f}, maxima);
    et::Messages::Clear();
    std::int32_t st = 0;
    KBRSUM("MEMBER", run, maxima, st);
    // The pass row prints nine decimals, so 0.4f appears as its nearest float value, 0.400000006.
    const std::string all = Printed();
    // The pass row names the run's largest, not the other run's record.
    EXPECT_NE(all.find("|  E2         | 0.400000006 |    Pass       |"), std::string::npos) << all;
    EXPECT_EQ(Integer("USE.INT", UseOfRun(first)[0]), r0Key);
    // The key is 0.4 / 0.4 * 1e9. Scaled by the 5.0 of R0 it would be only about 80000000.
    EXPECT_EQ(Integer("USE.INT", UseOfRun(run)[1]), 1000000000);
}

// A largest factor of zero is replaced by 100, which avoids a division by zero: the zero factors
// get key 0, and 50 against 0 gives 50 / 100 * 1e9 = 500000000.
TEST_F(UsageRecords, ZeroMaximaAreTakenAsOneHundred) {
    const std::int32_t run = NewRun("R1");
    RunMaxima maxima;
    Write(run, {0.0f, 0.0f}, maxima);
    std::int32_t st = 0;
    KBRSUM("MEMBER", run, maxima, st);
    EXPECT_EQ(maxima.largestUsage, 100.0f);
    EXPECT_EQ(maxima.largestSeaStateUsage, 100.0f);
    for (std::int32_t r : UseOfRun(run)) {
        EXPECT_EQ(Integer("USE.INT", r), 0);
        EXPECT_EQ(Integer("USE.SSI", r), 0);
    }
    EXPECT_EQ(UsageSortKey(50.0f, 0.0f), 500000000);
}

// With no record written, the maxima keep their initial values, and the summary prints the zero
// damage text in place of a failure count.
TEST_F(UsageRecords, ARunWithoutRecordsHasZeroDamage) {
    const std::int32_t run = NewRun("R1");
    RunMaxima maxima;
    et::Messages::Clear();
    std::int32_t st = 0;
    KBRSUM("MEMBER", run, maxima, st);
    EXPECT_NE(Printed().find("Each element checked has zero damage and fatigue lifes are"), std::string::npos)
        << Printed();
    EXPECT_EQ(Printed().find("Number of fatigue failures"), std::string::npos);
}

// For family 5 the membrane and mid-plane names are stored as STRS-PNT, and CENT-MEMB as
// CENT-MIDP. Family 3 keeps MEMBRANE, and CORN-PNT is unchanged in family 5.
TEST_F(UsageRecords, SolidsStoreNoMidPlaneCheckPoints) {
    struct Case {
        const char* given;
        std::int32_t family;
        const char* stored;
    };
    const std::int32_t run = NewRun("R1");
    for (const Case& c :
         {Case{"MEMBRANE", 5, "STRS-PNT"}, Case{"MID-PLAN", 5, "STRS-PNT"}, Case{"CENT-MEMB", 5, "CENT-MIDP"},
          Case{"MEMBRANE", 3, "MEMBRANE"}, Case{"CORN-PNT", 5, "CORN-PNT"}}) {
        // Fresh maxima make the single new record the largest, so Write returns it, although the
        // records of earlier cases stay in the same run.
        RunMaxima maxima;
        const std::int32_t record = Write(run, {0.1f}, maxima, c.family, c.given)[0];
        // The stored text is 15 characters wide, so the expected name is padded with blanks.
        EXPECT_EQ(Text("USE.FCP", record, 15), std::string(c.stored) + std::string(15 - std::strlen(c.stored), ' '))
            << c.given << " " << c.family;
    }
}

// An equal factor replaces the earlier one, so the last record written with the largest value is
// the one named.
TEST_F(UsageRecords, EqualLargestFactorsNameTheLaterRecord) {
    const std::int32_t run = NewRun("R1");
    RunMaxima maxima;
    const std::vector<std::int32_t> records = Write(run, {0.7f, 0.7f}, maxima);
    EXPECT_NE(records[0], records[1]);
    EXPECT_EQ(maxima.largestRecord, records[1]);
}

// Needs no model, as the key depends on the two numbers alone. The factor 3.0 against 1.2 would
// give 2500000000, more than a 32-bit integer holds, and is limited to 2000000000, the same key as
// a negative factor.
TEST(UsageSortKeys, KeysOfTheUsageFactors) {
    struct Case {
        float usage, largest;
        std::int32_t key;
    };
    for (const Case& c : {Case{1.2f, 1.2f, 1000000000}, Case{-0.1f, 1.2f, 2000000000}, Case{0.0f, 1.2f, 0},
                          Case{0.6f, 1.2f, 500000000}, Case{3.0f, 1.2f, 2000000000}})
        EXPECT_EQ(UsageSortKey(c.usage, c.largest), c.key) << c.usage;
}

}  // namespace
}  // namespace kalbro::fatigue::test
