// The centre matrix read from the records of a results file with plates and a 27-point
// hexahedron: the same matrix as the extrapolation setup of the element, weights that sum to 1,
// and the reports of missing, inconsistent and unexpected definitions.
#include "fatigue/geometry/stresses/centre_matrix_read.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/results_file_fixture.h"
#include "fatigue/geometry/stresses/check_point_stresses.h"
#include "fatigue/geometry/element_lookup.h"
#include "fatigue/geometry/stresses/element_point_stresses.h"
#include "fatigue/geometry/geometry_cache.h"
#include "fatigue/geometry/geometry_model_fixture.h"
#include "common/geometry_test_support.h"

namespace kf = kalbro::fatigue;
namespace it = kalbro::interface_file::test;
namespace ft = kalbro::fatigue::test;

namespace {

// The order in SetUp matters: the toolkit is reset and started before the model file is written
// with it. The geometry cache is reset too, because it outlives a single test and could otherwise
// carry definitions over from an earlier model.
class CentreMatrixRead : public ::testing::Test {
protected:
    void SetUp() override {
        it::reset_all();
        ASSERT_EQ(it::start_toolkit(), 0) << it::dump();
        ASSERT_TRUE(ft::WriteGeometryModel(model, it::temp_dir() + "/centre")) << it::dump();
        ft::CaptureMessages();
        kf::GeometryCacheReset();
    }
    void TearDown() override {
        ft::ReleaseMessages();
        it::reset_all();
    }
    ft::GeometryModel model;
};

}  // namespace

TEST_F(CentreMatrixRead, SameMatrixAsTheElementsSetupAndWeightsSummingToOne) {
    struct Case {
        int element;
        int face;
        int nok, noj, noi;
    };
    const std::vector<Case> cases = {
        {1, 0, 2, 3, 3}, {model.hexahedron(), 6, 3, 3, 3}, {model.hexahedron(), 2, 3, 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("element " + std::to_string(c.element) + " face " + std::to_string(c.face));
        // The start value -9 makes a call that never sets the status fail the check for 0, and the
        // zeroed matrix makes an unfilled column sum to 0 instead of 1.
        std::array<float, 40> z{};
        int32_t status = -9;
        kf::KBCNTM(c.element, c.face, c.nok, c.noj, c.noi, z, status);
        ASSERT_EQ(status, 0) << ft::AllShownText();
        kf::StressPointDefinition d;
        kf::ExtrapolationSetup setup;
        ASSERT_EQ(kf::ReadElementExtrapolation(c.element, 1, c.face, d, setup), 0) << ft::AllShownText();
        // Compared without a tolerance, so both ways of building the matrix have to agree in each
        // of the 40 floats.
        EXPECT_EQ(z, setup.z);
        // Each of the five centres is a weighted mean of the eight points.
        for (int col = 0; col < 5; ++col) {
            double sum = 0;
            // The matrix is stored by columns, eight rows to a column: row 7 of column 4 is word 7
            // + 8 * 4 = 39, the last one.
            for (int row = 0; row < 8; ++row) sum += z[static_cast<std::size_t>(row + 8 * col)];
            EXPECT_NEAR(sum, 1.0, 1e-5) << "column " << col + 1;
        }
    }
}

TEST_F(CentreMatrixRead, FailuresAreReportedAndLeaveTheMatrix) {
    struct Case {
        int element;
        int nok, noj, noi;
        int status;  // 1 stands for "the record store's non-zero status"
        const char* first;
    };
    // Element 1 is read with a 2 x 3 x 3 grid in the test above, so asking for NOK 1 here is a
    // mismatch and gives -2.
    const std::vector<Case> cases = {
        {2, 2, 3, 3, 1, "ERROR READING RDPOINTS FAILED IN S/R KBCNTM."},
        {3, 2, 3, 3, -1, "ERROR DETECTED IN S/R KBCNTM:,  IELNO =      3"},
        {1, 1, 3, 3, -2, "ERROR READING RDPOINTS FAILED IN S/R KBCNTM."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("element " + std::to_string(c.element));
        // Messages pile up over the loop; without clearing them, the first line would still be
        // that of the first case.
        ft::Shown().clear();
        std::array<float, 40> z{};
        // A fill value that differs from zero shows whether a failing call wrote to the matrix or
        // cleared it. The checks below sample the first and last words.
        z.fill(7.0f);
        int32_t status = 0;
        kf::KBCNTM(c.element, 0, c.nok, c.noj, c.noi, z, status);
        if (c.status == 1) {
            EXPECT_NE(status, 0);
        } else {
            EXPECT_EQ(status, c.status);
        }
        EXPECT_EQ(z[0], 7.0f);
        EXPECT_EQ(z[39], 7.0f);
        const std::vector<std::string> lines = ft::ShownLines();
        // Has to stop the test here, since the first and last lines are taken next and an empty
        // list has neither.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], c.first);
        EXPECT_NE(lines.back().find("KBCNTM WITH ERROR"), std::string::npos) << lines.back();
    }
}
