// The matrices of a results file into the matrix tables: a body's own kinds in its data set, the
// coupling blocks of a pair in the common directory under both body numbers, and the total
// damping.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/results_file_fixture.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "interface_file/record_store.h"
#include "interface_file/record_writer.h"
#include "response_statistics/tables/body_matrices.h"
#include "response_statistics/import/body_matrix_import.h"
#include "response_statistics/wamit/response_group_pointer_tables.h"
#include "response_statistics/tables/rs_model_support.h"

namespace kalbro::response_statistics {
namespace {

namespace vt = kalbro::interface_file::test;

// Six by six matrix as 36 floats with d on the diagonal. Element (i, i) sits at 6 * i + i = 7 * i,
// so i = 2 fills index 14. The matrix is symmetric, so a comparison with it does not tell row
// order from column order.
std::vector<float> Diagonal(float d) {
    std::vector<float> m(36, 0.0F);
    for (int i = 0; i < 6; ++i) m[static_cast<std::size_t>(7 * i)] = d;
    return m;
}

class MatrixImport : public ::testing::Test {
protected:
    void SetUp() override {
        vt::reset_all();
        testing::InstallMessageSink();
        testing::CreateCommonDirectory(folder.File("model.db"));
        std::int32_t ds = 0;
        database::DADERC("TOLERANCE FR", 0.001F, "RESET", ds);
        testing::CreateDataSetDirectory(2);
        ASSERT_EQ(vt::start_toolkit(), 0);
        std::string status = "NEW";
        interface_file::OPEN73(1, "", folder.File("mat"), ".VQN", status);
        ASSERT_NE(status, "ERROR");
        int in = 1, out = 1, st = 0;
        interface_file::GSEL73(in, "TIRMAX", out, "TIRMAX", 0, st);
        ASSERT_GE(st, 0);
        ASSERT_GE(wamit::RSPTAB(), 0);
        Put("WDRESREF", {0, 1, 1, 2, 1, 1, 0.0F, 2, 1, 0.5F});
        Put("WDRESREF", {0, 2, 1, 2, 1, 1, 0.0F, 2, 2, 1.0F});
    }
    void TearDown() override {
        int st = 0;
        interface_file::CLOS73(0, st);
        testing::CloseModel();
    }
    // The caller leaves word 0 free: it is overwritten with the length of the record, itself
    // included. The record therefore needs at least one word.
    void Put(std::string_view group, std::vector<float> r) {
        r[0] = static_cast<float>(r.size());
        int maxw = static_cast<int>(r.size()), st = 0;
        interface_file::PRES73(group, static_cast<int>(r.size()), r, maxw, st);
        ASSERT_EQ(st, 0) << group;
    }
    // Word order of a W1MATRIX record: length, key, body i, body j, reference, code, then 36
    // values, 42 words in all. Reference 0 is used for a matrix without a frequency, such as the
    // body mass; 1 and 2 are the references of 0.5 and 1.0 rad/s that SetUp writes.
    void Matrix(int key, int i, int j, int reference, int code, float diagonal) {
        std::vector<float> r{0,
                             static_cast<float>(key),
                             static_cast<float>(i),
                             static_cast<float>(j),
                             static_cast<float>(reference),
                             static_cast<float>(code)};
        for (float v : Diagonal(diagonal)) r.push_back(v);
        Put("W1MATRIX", r);
    }
    // The status goes back through st instead of being asserted here, because one test expects a
    // matrix to be missing.
    static std::vector<float> Get(std::string_view owner, std::string_view kind, float frequency, std::int32_t& st) {
        std::array<float, 36> v{};
        std::int32_t rows = 6, columns = 6;
        RSMATG(owner, kind, frequency, rows, columns, v, st);
        return {v.begin(), v.end()};
    }
    testing::ScratchFolder folder;
};

TEST_F(MatrixImport, CoupledBlocksKeepBothBodyNumbersAndTheTotalDampingAddsViscous) {
    Matrix(1, 1, 1, 0, 11, 2000.0F);
    Matrix(2, 1, 2, 1, 12, 7.0F);   // coupling 1-2, added mass at 0.5 rad/s
    Matrix(3, 2, 1, 1, 12, 9.0F);   // coupling 2-1
    Matrix(4, 1, 1, 1, 21, 10.0F);  // potential damping of body 1
    Matrix(5, 1, 1, 2, 21, 20.0F);
    Matrix(6, 1, 1, 0, 22, 5.0F);  // viscous damping after the potential damping
    Matrix(7, 1, 1, 0, 99, 1.0F);  // an unknown code is skipped
    int st = 0;
    // RSMATT is called once for each body pair: (1, 1) brings the body's own kinds and (1, 2) its
    // coupling block. The total damping is then 10 + 5 = 15 at 0.5 rad/s and 20 + 5 = 25 at 1.0
    // rad/s.
    RSMATT(1, 1, st);
    ASSERT_EQ(st, 0) << ::testing::PrintToString(testing::MessageLines());
    RSMATT(1, 2, st);
    ASSERT_EQ(st, 0);
    std::int32_t gs = 0;
    EXPECT_EQ(Get(" ", "BODYMASS", 0.0F, gs), Diagonal(2000.0F));
    EXPECT_EQ(gs, 0);
    EXPECT_EQ(Get(" ", "DAMPING", 0.5F, gs), Diagonal(15.0F));
    EXPECT_EQ(Get(" ", "DAMPING", 1.0F, gs), Diagonal(25.0F));
    EXPECT_EQ(gs, 0);
    // A blank owner asks for the body's own matrices; a coupling block is asked for by both body
    // numbers, each written two wide with a point, in the order of the pair.
    EXPECT_EQ(Get(" 1. 2", "ADDMASS", 0.5F, gs), Diagonal(7.0F));
    EXPECT_EQ(gs, 0);
    // The pair (2, 1) is not imported yet; its block is not the one of (1, 2).
    Get(" 2. 1", "ADDMASS", 0.5F, gs);
    EXPECT_NE(gs, 0);
    RSMATT(2, 1, st);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(Get(" 2. 1", "ADDMASS", 0.5F, gs), Diagonal(9.0F));
    EXPECT_EQ(Get(" 1. 2", "ADDMASS", 0.5F, gs), Diagonal(7.0F));
}

TEST_F(MatrixImport, AMatrixWithoutItsFrequencyIsRefused) {
    Matrix(1, 1, 1, 7, 12, 1.0F);  // reference 7 does not exist
    int st = 0;
    RSMATT(1, 1, st);
    EXPECT_EQ(st, -1);
}

}  // namespace
}  // namespace kalbro::response_statistics
