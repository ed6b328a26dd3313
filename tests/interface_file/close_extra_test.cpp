// Closing a results file while temporary pointer tables still hold records:
// the close is clean, what was saved stays readable, and the slots go back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/results_file_fixture.h"
#include "interface_file/pointer_tables.h"
#include "interface_file/record_read.h"
#include "interface_file/record_store.h"
#include "interface_file/record_writer.h"
#include "interface_file/superelement_output.h"
#include "interface_file/writer_common.h"

namespace kalbro::interface_file {
namespace {

int put(std::string_view name, std::vector<float> r) {
    int maxw = static_cast<int>(r.size()), st = -1;
    PRES73(name, static_cast<int>(r.size()), r, maxw, st);
    return st;
}

class CloseExtra : public ::testing::Test {
protected:
    void SetUp() override {
        test::reset_all();
        chunk_table_reset();
        ASSERT_EQ(test::start_toolkit(), 0) << test::dump();
        dir = test::temp_dir();
    }
    std::string dir;
};

TEST_F(CloseExtra, TemporaryTablesOpenAtCloseLoseNothingSaved) {
    std::string status = "NEW";
    OPEN73(1, "", dir + "/t", ".VQN", status);
    ASSERT_NE(status, "ERROR") << test::dump();
    // Saved superelement: a temporary table completed by the save.
    ASSERT_EQ(put("GCOORD", {5, 1, 1.5F, 2.5F, 3.5F}), 0) << test::dump();
    ASSERT_EQ(put("GCOORD", {5, 2, 4.5F, 5.5F, 6.5F}), 0) << test::dump();
    int st = -1;
    PSEL73(1, st);
    ASSERT_GE(st, 0) << test::dump();
    // Two more temporary tables that no save completes before the close.
    ASSERT_EQ(put("GNODE", {5, 7, 7, 6, 0}), 0) << test::dump();
    ASSERT_EQ(put("GCOORD", {5, 3, 9, 9, 9}), 0) << test::dump();
    int open_tables = 0;
    for (int k = 1; k <= store().headers_in_use; ++k)
        if (header(18 * k - 17, NWALL) < 0) ++open_tables;
    ASSERT_GE(open_tables, 1) << "a temporary table is still open at the close";
    test::lines().clear();
    test::messages().clear();
    CLOS73(0, st);
    EXPECT_EQ(st, 0) << test::dump();
    EXPECT_FALSE(test::has_line("Scratch array not located.")) << test::dump();
    EXPECT_FALSE(test::has_line("Error closing result file.")) << test::dump();
    EXPECT_EQ(store().headers_in_use, 0);
    for (int j = 0; j < store().scratch_count; ++j)
        EXPECT_EQ(store().scratch_user[static_cast<std::size_t>(j)], 0) << j;
    CLOS73(0, st);
    EXPECT_EQ(st, 0);

    // Reopened, the saved superelement reads back unchanged.
    status = "READ";
    OPEN73(1, "", dir + "/t", ".VQN", status);
    ASSERT_EQ(status, "RESULTS") << test::dump();
    int ref = 0;
    CSEL73(ref, st);
    ASSERT_EQ(st, 0) << test::dump();
    EXPECT_EQ(ref, 1);
    std::vector<float> buf(20);
    int nw = 0;
    for (int key = 1; key <= 2; ++key) {
        const int k[1] = {key};
        GRES73("GCOORD", nw, k, 1, buf, 20, st);
        ASSERT_EQ(st, 0) << key << test::dump();
        ASSERT_EQ(nw, 5);
        EXPECT_EQ(buf[1], static_cast<float>(key));
        EXPECT_EQ(buf[2], 1.5F + 3.0F * static_cast<float>(key - 1));
    }
    // Records written after the save belong to no saved superelement.
    const int k3[1] = {3};
    GRES73("GCOORD", nw, k3, 1, buf, 20, st);
    EXPECT_NE(st, 0);
    CLOS73(0, st);
    EXPECT_EQ(st, 0) << test::dump();
}

}  // namespace
}  // namespace kalbro::interface_file
