/*
 * Builds a throwaway model database on disk for each test, puts wave directions into its FWD table
 * and checks what KBDIRM brings from there into the application state. The database unit and the
 * application state are shared by the whole process, so the fixture sets both up before each test
 * and gives the unit back afterwards. A test adds its records, if it has any, calls KBDIRM once
 * and then looks at the status and at TheApplicationState.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "application/shell/transfer/wave_data.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "environment/table_schemas.h"
#include "fatigue/results/application_state.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::application {
namespace {

using namespace kalbro::database;

class WaveData : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's
        // directory. Tests of one process share the name, which works because TearDown deletes the
        // directory.
        dir_ = std::filesystem::temp_directory_path() / ("kalbro_wave_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        support::MSGINI(0, 5, 2);
        DSINIT(40, 4, 4, 8, 3, 6, 6, 8388608);
        std::int32_t mxdir = 40, st = 0;
        DSDBFO(9, JNEW, (dir_ / "W.MOD").string(), mxdir, st);
        SetModelDatabaseUnit(9);
        std::array<char, 80> text{};
        text.fill(' ');
        std::int32_t mxtab = 96, mxfld = 288, msdir = 268435456;
        DSDIRO(9, 1, JNEWRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
        DEDIDT(st);
        DEDYDT(st);
        environment::EFSFWD(st);
        DSDIRU(9, 1, 0, " ", st);
        DEDCID(st);
        fatigue::ApplicationStateReset();
    }
    void TearDown() override {
        std::int32_t st = 0;
        DSDBFS(0, 0, st);
        SetModelDatabaseUnit(0);
        std::filesystem::remove_all(dir_);
    }
    static std::int32_t Field(const char* name, std::int32_t& table) {
        std::int32_t idfld = 0, kind = 0, st = 0;
        DSIDNM(name, table, idfld, kind, st);
        return idfld;
    }
    // One FWD record: angle, the 2n values of OMG and the n result cases.
    static void AddDirection(std::int32_t key, float angle, std::vector<float> omg, std::vector<std::int32_t> res) {
        // Each Field call also sets t, which DSRECV and the puts below need, so the lookups come
        // first.
        std::int32_t t = 0;
        const std::int32_t dir = Field("FWD.DIR", t), ang = Field("FWD.ANG", t), om = Field("FWD.OMG", t),
                           rs = Field("FWD.RES", t);
        const std::array<std::int32_t, 2> sizes{static_cast<std::int32_t>(omg.size()),
                                                static_cast<std::int32_t>(res.size())};
        const std::array<std::int32_t, 2> ids{om, rs};
        std::int32_t record = JNOADR, st = 0;
        // DSRECV is given the lengths of both arrays, for example 6 and 3, and the record it
        // returns is the target of the puts that follow.
        DSRECV(t, 2, sizes, ids, record, st);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(st, 0);
        DSINT1(JPUT, t, record, dir, key);
        DSREA1(JPUT, t, record, ang, angle);
        std::int32_t n = static_cast<std::int32_t>(omg.size());
        DSRAR1(JPUT, t, record, om, omg, n, n);
        n = static_cast<std::int32_t>(res.size());
        DSIAR1(JPUT, t, record, rs, res, n, n);
    }
    std::filesystem::path dir_;
};

TEST_F(WaveData, NoRecordMeansNoWaveData) {
    // Starts at 0 so that the expected 1 has to come from KBDIRM.
    std::int32_t status = 0;
    KBDIRM(status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(fatigue::TheApplicationState().waveDirections, 0);
}

TEST_F(WaveData, DirectionsInCreationOrderAndTheFirstRecordsFrequencies) {
    // The larger key goes in first, so a result sorted by key would give 0 before 90 degrees. The
    // nines of the second record would show up if the frequencies came from there.
    AddDirection(45000, 90.0f, {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.2f}, {11, 12, 13});
    AddDirection(36000, 0.0f, {9.0f, 9.0f, 9.0f, 9.0f, 9.0f, 9.0f}, {21, 22, 23});
    std::int32_t status = 5;
    KBDIRM(status);
    ASSERT_EQ(status, 0);
    const fatigue::ApplicationState& app = fatigue::TheApplicationState();
    EXPECT_EQ(app.waveDirections, 2);
    EXPECT_EQ(app.waveFrequencies, 3);
    EXPECT_EQ(app.directionAngles, (std::vector<float>{90.0f, 0.0f}));
    // Three result cases make n = 3, so of the six OMG values only the first three are
    // frequencies.
    EXPECT_EQ(app.frequencies, (std::vector<float>{0.2f, 0.4f, 0.6f}));
    EXPECT_EQ(app.resultCases, (std::vector<std::int32_t>{11, 12, 13, 21, 22, 23}));
}

TEST_F(WaveData, MoreDirectionsThanAModelHoldsAreRefused) {
    // One record above the limit, each with its own key and the shortest arrays, n = 1.
    for (std::int32_t j = 0; j < kMaxWaveDirections + 1; ++j)
        AddDirection(1000 * j, static_cast<float>(j), {0.1f, 0.2f}, {j});
    std::int32_t status = 0;
    KBDIRM(status);
    EXPECT_EQ(status, 1);
}

}  // namespace
}  // namespace kalbro::application
