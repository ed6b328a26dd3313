// The loadset check over the interface-file toolkit itself: a results file that is missing or
// empty is reported and its loadset made unusable.
#include <gtest/gtest.h>

#include <array>
#include <fstream>

#include "database/database_records.h"
#include "database/settings_store.h"
#include "environment/model_directory.h"
#include "environment/results_toolkit.h"
#include "environment_test_support.h"
#include "interface_file/toolkit.h"
#include "support/dates_host.h"

namespace kalbro::environment {
namespace {

using namespace kalbro::database;
using testing::Messages;

std::int32_t Field(const char* name, std::int32_t* table = nullptr) {
    std::int32_t t = 0, f = 0, k = 0, st = -1;
    DSIDNM(name, t, f, k, st);
    if (table != nullptr) *table = t;
    return f;
}

TEST(RealToolkit, MissingAndEmptyFilesMakeTheLoadsetUnusable) {
    testing::TempDir dir;
    ResetResultsToolkit();
    testing::CreateModel("T.MOD", {true, false});
    std::string inst(80, ' '), proc(80, ' '), os(80, ' ');
    int host = 0, lc = 0;
    support::UTHOST(inst, proc, os, host, lc);
    int ncda = 10, st = host;
    const std::int64_t ctrl[2] = {10, 11};
    std::int64_t units[4] = {12, 13, 14, 15};
    interface_file::VQFTOL(6, -1, ncda, ctrl, 4, units, st);
    ASSERT_EQ(st, 0);

    const std::string prefix = dir.Path().string() + "/";
    std::int32_t rif = 0, record = JNOADR;
    const std::int32_t ridx = Field("RIF.IDX", &rif), rlsn = Field("RIF.LSN"), rprf = Field("RIF.PRF"),
                       rnam = Field("RIF.NAM");
    DSRECN(rif, record, st);
    std::int32_t index = 1, len = 16;
    DSINT1(JPUT, rif, record, ridx, index);
    std::string text = testing::Padded("LS1", 16);
    DSCHR1(JPUT, rif, record, rlsn, text, len);
    text = testing::Padded(prefix, 80);
    len = 80;
    DSCHR1(JPUT, rif, record, rprf, text, len);
    text = testing::Padded("R1", 80);
    DSCHR1(JPUT, rif, record, rnam, text, len);
    const std::array<std::int32_t, 1> none{};
    LSTADD(testing::Padded("LS1", 16), testing::Padded(" ", 72), 1, 0, 0, none, st);
    std::int32_t lst = 0;
    const std::int32_t lnam = Field("LST.NAM", &lst), luse = Field("LST.USE");

    for (bool empty : {false, true}) {
        if (empty) std::ofstream(prefix + "R1.VQN").flush();
        Messages::Clear();
        std::string name = testing::Padded("LS1", 16);
        std::int32_t status = -1;
        GCSELR(name, status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(testing::Trim(name), "** None **");
        EXPECT_TRUE(Messages::Has("IMPORTANT : You cannot use Loadset LS1")) << Messages::Text();
        std::int32_t position = 0, loadset = JNOADR, use = -1;
        DSKEYC(lst, lnam, testing::Padded("LS1", 16), position, loadset);
        DSINT1(JGET, lst, loadset, luse, use);
        EXPECT_EQ(use, 1);
    }
    testing::CloseModel();
}

}  // namespace
}  // namespace kalbro::environment
