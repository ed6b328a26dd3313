// Element axes read from a results file written with the toolkit's writer: two-node beams along
// the axes and oblique, with a unit-vector reference and with node-wise references.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "environment/results_toolkit.h"
#include "frame/member_geometry.h"
#include "frame_model_support.h"
#include "interface_file/pointer_tables.h"
#include "interface_file/record_store.h"
#include "interface_file/record_writer.h"
#include "interface_file/superelement_output.h"
#include "interface_file/toolkit.h"
#include "support/messages/dates_host.h"

namespace kalbro::frame {
namespace {

namespace vq = kalbro::interface_file;

void StartToolkit() {
    std::string inst(80, ' '), proc(80, ' '), os(80, ' ');
    int host = 0, lc = 0;
    support::UTHOST(inst, proc, os, host, lc);
    // st goes into VQFTOL holding the host code from UTHOST and comes back as the status, so it
    // has to be set to host before the call.
    int ncda = 10, st = host;
    const std::int64_t ctrl[2] = {10, 11};
    std::int64_t units[4] = {12, 13, 14, 15};
    vq::VQFTOL(6, -1, ncda, ctrl, 4, units, st);
    ASSERT_EQ(st, 0);
}

// The first word of a record is its own length and is overwritten here with the true size, so the
// leading 5, 7 or 13 in the lists below only shows the reader the length. The vector is taken by
// value to allow this, and it must not be empty.
void Put(std::string_view name, std::vector<float> r) {
    r[0] = static_cast<float>(r.size());
    int maxw = static_cast<int>(r.size()), st = 0;
    vq::PRES73(name, static_cast<int>(r.size()), r, maxw, st);
    ASSERT_GE(st, 0) << name;
}

// The count given for a table equals the number of Put calls that follow for it, so a further
// node, element or vector needs a higher count as well.
void Declare(std::string_view name, int count, int code) {
    const std::array<int, 1> dims{count};
    int st = 0;
    vq::PTAB73(name, dims, code, st);
    ASSERT_GE(st, 0) << name;
}

// Nodes 1 (0,0,0), 2 (2,0,0), 3 (1,1,1); beams: 1 along X with reference 1 (0,0,1); 2 from
// node 1 to node 3 with reference 2 (0,0,1); 3 along X with node-wise references (-1, then
// words 0, 2); 4 a one-node mass (type 11); 5 with reference 0.
void WriteBeams(const std::string& folder) {
    std::string status = "NEW";
    vq::OPEN73(4, folder, "BEAMS", ".VQN", status);
    ASSERT_NE(status, "ERROR");
    Declare("IDENT", 1, 111);
    Put("IDENT", {4, 1, 1, 3});
    Declare("GCOORD", 3, 21);
    Put("GCOORD", {5, 1, 0, 0, 0});
    Put("GCOORD", {5, 2, 2, 0, 0});
    Put("GCOORD", {5, 3, 1, 1, 1});
    Declare("GELMNT1", 5, 31);
    Put("GELMNT1", {7, 1, 1, 15, 0, 1, 2});
    Put("GELMNT1", {7, 2, 2, 15, 0, 1, 3});
    Put("GELMNT1", {7, 3, 3, 15, 0, 1, 2});
    Put("GELMNT1", {6, 4, 4, 11, 0, 1});
    Put("GELMNT1", {7, 5, 5, 15, 0, 1, 2});
    Declare("GELREF1", 5, 21);
    Put("GELREF1", {13, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1});
    Put("GELREF1", {13, 2, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 2});
    // Fifteen words instead of thirteen: the -1 says that references follow node by node, here 2
    // for the first node and 0 for the second.
    Put("GELREF1", {15, 3, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, -1, 2, 0});
    Put("GELREF1", {13, 4, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1});
    Put("GELREF1", {13, 5, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0});
    Declare("GUNIVEC", 2, 21);
    Put("GUNIVEC", {5, 1, 0, 0, 1});
    Put("GUNIVEC", {5, 2, 0, 0, 1});
    int st = 0;
    vq::PSEL73(1, st);
    vq::CLOS73(0, st);
}

class AxesFromFile : public ::testing::Test {
protected:
    // The toolkit has to be running before the file is written, and WriteBeams closes the file
    // before it is opened again for reading. OPEN73 uses status both ways: READ goes in and
    // RESULTS comes back.
    void SetUp() override {
        environment::ResetResultsToolkit();
        StartToolkit();
        const std::string prefix = std::filesystem::current_path().string() + "/";
        WriteBeams(prefix);
        std::string status = "READ";
        vq::OPEN73(4, prefix, "BEAMS", ".VQN", status);
        ASSERT_EQ(status, "RESULTS");
        int reference = 1, st = 0;
        vq::CSEL73(reference, st);
        ASSERT_EQ(st, 0);
    }
    // The file is closed while the toolkit still has its state, then the toolkit is reset. As a
    // fixture member, folder_ is destroyed only after this has run.
    void TearDown() override {
        int st = 0;
        vq::CLOS73(0, st);
        environment::ResetResultsToolkit();
    }
    testing::ScratchFolder folder_;
};

// The preset 99 is none of the statuses expected below (0, 1 and -1), so a call that left it
// untouched would be noticed.
std::int32_t Axes(int element, std::array<float, 12>& axes) {
    std::int32_t status = 99;
    GNELAX(element, axes, status);
    return status;
}

TEST_F(AxesFromFile, BeamsOfTheFile) {
    std::array<float, 12> axes{};
    ASSERT_EQ(Axes(1, axes), 0);
    // Words 0 to 2 are the x axis, 3 to 5 the y axis and 6 to 8 the z axis; the last three are
    // zero.
    const std::array<float, 12> along = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(axes[i], along[i], 1e-6) << i;
    // Node-wise references: the last positive of the last four words, here 2.
    ASSERT_EQ(Axes(3, axes), 0);
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(axes[i], along[i], 1e-6) << i;
    // The oblique beam: x along (1,1,1)/sqrt(3), z in the plane of x and (0,0,1).
    ASSERT_EQ(Axes(2, axes), 0);
    const float r3 = 1.0f / std::sqrt(3.0f);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(axes[i], r3, 1e-5);
    // Taking from (0,0,1) its part along x leaves (-1/3, -1/3, 2/3), about (-0.41, -0.41, 0.82) at
    // unit length. The positive third component picks this direction over its opposite, and the
    // zero product with x shows that the two are perpendicular.
    EXPECT_GT(axes[8], 0.0f);
    EXPECT_NEAR(axes[6] * axes[0] + axes[7] * axes[1] + axes[8] * axes[2], 0.0f, 1e-5);
    EXPECT_EQ(Axes(4, axes), 1) << "one-node element";
    EXPECT_EQ(Axes(5, axes), -1) << "no transformation";
    EXPECT_EQ(Axes(9, axes), -1) << "no such element";
}

}  // namespace
}  // namespace kalbro::frame
