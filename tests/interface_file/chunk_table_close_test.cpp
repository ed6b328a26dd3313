// The chunk table of two-key records on a scratch copy: closing the copy
// releases it cleanly also when its data file was closed first, a stale table
// never hands its addresses to the next copy, and a release that fails gives
// a failure status.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "files/allocation.h"
#include "files/md_transfer.h"
#include "common/results_file_fixture.h"
#include "interface_file/any_kind_open.h"
#include "interface_file/example_model.h"
#include "interface_file/record_read.h"
#include "interface_file/record_store.h"
#include "interface_file/record_writer.h"

namespace kalbro::interface_file {
namespace {

PanelParameters small_panel() {
    PanelParameters p;
    p.nx = 4;
    p.ny = 2;
    p.stiffeners = 1;
    p.nh = 1;
    p.directions = 3;
    p.frequencies = 4;
    return p;
}

class ChunkTableClose : public ::testing::Test {
protected:
    void SetUp() override {
        test::reset_all();
        chunk_table_reset();
        ASSERT_EQ(test::start_toolkit(), 0) << test::dump();
        dir = test::temp_dir() + "/chunks_" + std::to_string(::getpid());
        ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
        ASSERT_EQ(write_panel(small_panel(), dir, "PANEL", kPanelVqn | kPanelVqu, true), 0) << test::dump();
    }
    void TearDown() override {
        for (const char* ext : {".VQN", ".VQU"}) ::unlink((dir + "/PANEL" + ext).c_str());
        ::rmdir(dir.c_str());
    }
    void open_copy() {
        std::string status = "READ";
        open_results_any_kind(1, "", dir + "/PANEL", ".VQU", status);
        ASSERT_EQ(status, "RESULTS") << test::dump();
    }
    bool file_open(I8 f) const { return files::dhs().W(files::packet_head(f) - 5) != 0; }
    // Every stress record of the current input file against the generator.
    void expect_all_stresses() {
        const PanelParameters p = small_panel();
        const PanelCounts c = panel_counts(p);
        int ref = 0, st = -1;
        CSEL73(ref, st);
        ASSERT_EQ(st, 0) << test::dump();
        std::vector<float> buf(300);
        for (int k = 1; k <= c.cases; ++k)
            for (int e = 1; e <= c.elements; ++e) {
                int nw = 0;
                GRES73("RVSTRESS", nw, std::vector<int>{k, e}, 2, buf, 300, st);
                ASSERT_EQ(st, 0) << "case " << k << " element " << e << test::dump();
                ASSERT_EQ(nw, 65) << "case " << k << " element " << e;
                for (int point = 1; point <= 10; ++point)
                    for (int comp = 1; comp <= 3; ++comp) {
                        float re = 0, im = 0;
                        panel_stress(p, k, e, point, comp, re, im);
                        const std::size_t at = static_cast<std::size_t>(5 + ((point - 1) * 3 + comp - 1) * 2);
                        ASSERT_EQ(buf[at], re) << "case " << k << " element " << e << " point " << point;
                        ASSERT_EQ(buf[at + 1], im) << "case " << k << " element " << e << " point " << point;
                    }
            }
    }
    std::string dir;
};

TEST_F(ChunkTableClose, CopyWhoseFileWasClosedFirstClosesWithoutError) {
    open_copy();
    ASSERT_NE(chunk_table_file(), 0);
    // All data files closed underneath the record library, as a model close does.
    test::lines().clear();
    MACL02(0);
    EXPECT_FALSE(test::has_line("CHNK73")) << test::dump();
    EXPECT_EQ(chunk_table_file(), 0);
    int st = -1;
    CLOS73(0, st);
    EXPECT_FALSE(test::has_line("CHNK73")) << test::dump();
    EXPECT_FALSE(test::has_line("Error in allocation")) << test::dump();
    EXPECT_EQ(st, 0) << test::dump();
}

TEST_F(ChunkTableClose, NextCopyAfterAnEarlyFileCloseReadsTheWholePanel) {
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("copy " + std::to_string(round));
        open_copy();
        expect_all_stresses();
        MACL02(0);
        int st = -1;
        CLOS73(0, st);
        EXPECT_EQ(st, 0) << test::dump();
        // Nothing of this copy's table is left for the next copy.
        EXPECT_EQ(chunk_table_file(), 0);
    }
}

TEST_F(ChunkTableClose, FailedReleaseAnswersAFailureAndStillClosesTheFile) {
    open_copy();
    const I8 f = chunk_table_file();
    ASSERT_EQ(f, 1);
    // A lost account: the unused chunk areas cannot go back to it.
    files::AccountRecord a = files::read_account(f);
    a.flag = 0;
    files::write_account(f, a);
    test::lines().clear();
    int st = 0;
    CLOS73(0, st);
    ASSERT_TRUE(test::has_line("ERROR CHNK73")) << test::dump();
    EXPECT_NE(st, 0);
    EXPECT_FALSE(file_open(f)) << test::dump();
    EXPECT_EQ(chunk_table_file(), 0);
    EXPECT_EQ(files::dhs().IERR, 0);
    // The file number serves the next copy.
    open_copy();
    expect_all_stresses();
    CLOS73(0, st);
    EXPECT_EQ(st, 0) << test::dump();
}

}  // namespace
}  // namespace kalbro::interface_file
