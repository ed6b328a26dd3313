// The time-step count of the time histories under a key of its own: a model written before it
// had one gets it at open from the value it shared with the rainflow step exponent when the
// model holds time-history load cases, else 0; a model that has the key keeps its value.
#include <gtest/gtest.h>

#include <cstdint>

#include "common/environment_test_support.h"
#include "database/settings_store.h"
#include "environment/environment_defaults.h"

namespace kalbro::environment {
namespace {

TEST(TimeHistorySteps, AnOldModelGetsItsKeyFromTheSharedValue) {
    struct Case {
        const char* name;
        std::int32_t shared, loadCases, existing, want;
    };
    const Case table[] = {
        {"time-history model", 40, 1, -1, 40},
        {"stochastic model", 14, 0, -1, 0},
        {"model with the key", 40, 1, 7, 7},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        testing::TempDir dir;
        ASSERT_EQ(testing::CreateModel(dir.File("old.mdb"), {.installLibrary = false}), 0);
        std::int32_t st = 0;
        database::DADEIC("RAINFLOW NOF STEPS", c.shared, " ", st);
        database::DADEIC("TIME HISTORY LOAD CASES", c.loadCases, " ", st);
        if (c.existing >= 0) database::DADEIC(kTimeHistoryStepsKey, c.existing, " ", st);
        DefineTimeHistorySteps(st);
        EXPECT_EQ(st, 0);
        std::int32_t steps = -1, exponent = -1;
        database::DAGEIC(kTimeHistoryStepsKey, steps);
        database::DAGEIC("RAINFLOW NOF STEPS", exponent);
        EXPECT_EQ(steps, c.want);
        EXPECT_EQ(exponent, c.shared);
        // The exponent typed afterwards leaves the count alone.
        database::DACHIC("RAINFLOW NOF STEPS", 12);
        database::DAGEIC(kTimeHistoryStepsKey, steps);
        EXPECT_EQ(steps, c.want);
        testing::CloseModel();
    }
}

}  // namespace
}  // namespace kalbro::environment
