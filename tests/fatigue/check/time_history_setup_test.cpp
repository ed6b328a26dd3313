/*
 * Checks how FTGTIM turns stored load cases into the shared time history arrays. Each test sets
 * the step and load case counts in the model's settings, and the full test also adds a time series
 * row and a direction record per load case. FTGTIM then returns the counts and a status and fills
 * the arrays, which hold one block of steps per direction. The model must be open before settings
 * or records are written, and the arrays and application state are shared, so they outlive a
 * single call.
 */
#include "fatigue/check/time_history_setup.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "common/environment_test_support.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/environment_defaults.h"
#include "fatigue/results/application_state.h"
#include "support/messages/message_buffer.h"

namespace kalbro::fatigue::test {
namespace {

namespace kd = kalbro::database;
namespace et = kalbro::environment::testing;

class TimeHistorySetup : public ::testing::Test {
protected:
    // The model comes first because the settings are stored in it. Both counts are defined as 0
    // here, and a test then changes only those it needs. A failed ASSERT in SetUp keeps the test
    // body from running.
    void SetUp() override {
        et::Messages::Install();
        ASSERT_EQ(et::CreateModel(temp.File("time.mdb"), {.withSlk = true, .installLibrary = false}), 0);
        ApplicationStateReset();
        std::int32_t st = 0;
        kd::DADEIC(kalbro::environment::kTimeHistoryStepsKey, 0, " ", st);
        kd::DADEIC("TIME HISTORY LOAD CASES", 0, " ", st);
    }
    // The temp member is destroyed only after TearDown, so the model is closed while its folder
    // object still exists.
    void TearDown() override { et::CloseModel(); }

    // One DWD record at the angle (radians) with `cases` result cases 1000 * key + i.
    static void AddDirection(std::int32_t key, float radians, std::int32_t cases) {
        std::int32_t t = 0;
        const std::int32_t dir = kd::LookUpFieldId("DWD.DIR", t), ang = kd::LookUpFieldId("DWD.ANG", t);
        std::vector<std::int32_t> fields;
        for (const char* f : {"DWD.HGT", "DWD.PER", "DWD.OCC", "DWD.NST", "DWD.RES", "DWD.DAF", "DWD.OMG"})
            fields.push_back(kd::LookUpFieldId(f, t));
        std::vector<std::int32_t> sizes(fields.size(), 1);
        // Index 4 is DWD.RES in the list above, the one field with a value per result case; the
        // others hold one value. Reordering the names would break this index and the write at the
        // end.
        sizes[4] = cases;
        std::int32_t record = 0, st = 0;
        kd::DSRECV(t, static_cast<std::int32_t>(fields.size()), sizes, fields, record, st);
        // A failure here leaves only this helper; the calling test goes on.
        ASSERT_EQ(st, 0);
        std::int32_t k = key;
        kd::DSINT1(kd::JPUT, t, record, dir, k);
        float a = radians;
        kd::DSREA1(kd::JPUT, t, record, ang, a);
        std::vector<std::int32_t> res(static_cast<std::size_t>(cases));
        for (std::int32_t i = 0; i < cases; ++i) res[static_cast<std::size_t>(i)] = 1000 * key + i;
        std::int32_t n = cases;
        kd::DSIAR1(kd::JPUT, t, record, fields[4], res, cases, n);
    }

    et::TempDir temp;
};

TEST_F(TimeHistorySetup, NoTimeStepsLeavesTheLineInTheBuffer) {
    kd::DACHIC("TIME HISTORY LOAD CASES", 3);
    // A marker value: it must still be there afterwards, which shows that the failure comes before
    // the arrays are touched.
    TheTimeHistoryArrays().steps = 7;
    std::int32_t directions = 0, steps = -1, status = 0;
    FTGTIM(directions, steps, status);
    EXPECT_EQ(status, 1);
    // The load case count is returned even though the check is aborted.
    EXPECT_EQ(directions, 3);
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(et::Messages::Lines().empty());
    EXPECT_EQ(std::string(support::MSGLINE(1)), "No time steps. Time fatigue check aborted");
    EXPECT_EQ(TheTimeHistoryArrays().steps, 7);  // no array is touched
    // The line was left unprinted in the message buffer, so it is cleared to keep it out of the
    // next test.
    support::MSGCLR();
}

TEST_F(TimeHistorySetup, EachLoadCaseIsOneDirectionWithItsInstants) {
    kd::DACHIC(kalbro::environment::kTimeHistoryStepsKey, 150);
    kd::DACHIC("TIME HISTORY LOAD CASES", 4);
    // Instants per load case, on both sides of the 150 steps: 100 leaves part of its block empty,
    // 150 fills it, and 200 is cut to 150.
    const std::array<float, 4> instants{100.0f, 150.0f, 200.0f, 200.0f};
    for (std::int32_t k = 0; k < 4; ++k) {
        std::array<float, 15> row{};
        row[0] = 10.0f * static_cast<float>(k);
        row[2] = 0.5f;
        row[3] = instants[static_cast<std::size_t>(k)];
        // Row k and the record with key k + 1 describe the same load case, so they are added
        // together and in order.
        TheApplicationState().timeSeriesTable.push_back(row);
        AddDirection(k + 1, k == 1 ? 1.5707964f : 0.0f, k == 0 ? 100 : 200);
    }
    std::int32_t directions = 0, steps = 0, status = -1;
    FTGTIM(directions, steps, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(directions, 4);
    EXPECT_EQ(steps, 150);
    const TimeHistoryArrays& t = TheTimeHistoryArrays();
    EXPECT_EQ(t.anglesDegrees[1], 90.0f);
    for (std::int32_t k = 0; k < 4; ++k) {
        std::int32_t filled = 0;
        for (std::int32_t i = 0; i < 150; ++i) {
            // Instant i of load case k is start + i * increment. For k = 2 and i = 149 that is 20
            // + 74.5 = 94.5, at index 449. Multiples of 0.5 are exact in float, so equality can be
            // tested.
            const float v = t.instants[static_cast<std::size_t>(i + 150 * k)];
            if (i < (k == 0 ? 100 : 150)) {
                EXPECT_EQ(v, 10.0f * static_cast<float>(k) + 0.5f * static_cast<float>(i)) << k << " " << i;
                ++filled;
            } else {
                EXPECT_EQ(v, 0.0f) << k << " " << i;
            }
        }
        EXPECT_EQ(filled, k == 0 ? 100 : 150);
        EXPECT_EQ(t.resultCases[static_cast<std::size_t>(150 * k)], 1000 * (k + 1));
    }
    // The first load case has 100 result cases, so index 99 holds the last one and index 100
    // begins the zero padding. The second block ends at 2149, although its record has cases up to
    // 2199.
    EXPECT_EQ(t.resultCases[99], 1099);
    EXPECT_EQ(t.resultCases[100], 0);
    EXPECT_EQ(t.resultCases[150 + 149], 2149);
}

}  // namespace
}  // namespace kalbro::fatigue::test
