// The generated panel model: record counts, the stress formula, stress-point
// frames, all three kinds, and the shipped example regenerated identically.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <sstream>

#include "common/results_file_fixture.h"
#include "interface_file/any_kind_open.h"
#include "interface_file/example_model.h"
#include "interface_file/record_read.h"
#include "interface_file/record_store.h"
#include "interface_file/toolkit.h"

namespace kalbro::interface_file {
namespace {

std::string bytes_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class Panel : public ::testing::Test {
protected:
    void SetUp() override {
        test::reset_all();
        ASSERT_EQ(test::start_toolkit(), 0) << test::dump();
        dir = test::temp_dir();
    }
    int count(std::string_view name) {
        int n = 0, nref = 0, st = 0;
        std::array<int, 3> nmax{};
        GNRC73(name, n, nmax, nref, st);
        EXPECT_EQ(st, 0) << name << test::dump();
        return n;
    }
    // The checks every kind of the model must pass once it is the input file.
    void check_model(const PanelParameters& p) {
        const PanelCounts c = panel_counts(p);
        int ref = 0, st = -1;
        CSEL73(ref, st);
        ASSERT_EQ(st, 0) << test::dump();
        EXPECT_EQ(ref, 1);
        std::array<int, 10> list{};
        int nlist = 0;
        GESLST(1, list, nlist, st);
        EXPECT_EQ(st, 0);
        ASSERT_EQ(nlist, 1);
        EXPECT_EQ(list[0], 1);
        EXPECT_EQ(count("GNODE"), c.nodes);
        EXPECT_EQ(count("GCOORD"), c.nodes);
        EXPECT_EQ(count("GELMNT1"), c.elements);
        EXPECT_EQ(count("GELREF1"), c.elements);
        EXPECT_EQ(count("GELTH"), 2);
        EXPECT_EQ(count("MISOSEL"), 1);
        EXPECT_EQ(count("UNITS"), 1);
        EXPECT_EQ(count("RDRESREF"), c.cases);
        EXPECT_EQ(count("RDPOINTS"), c.elements);
        EXPECT_EQ(count("RVSTRESS"), c.cases * c.elements);
        std::vector<float> buf(300);
        int nw = 0;
        // One stress value against the formula (last case, last element, point 8, TAUXY).
        const std::vector<int> keys = {c.cases, c.elements};
        GRES73("RVSTRESS", nw, keys, 2, buf, 300, st);
        ASSERT_EQ(st, 0) << test::dump();
        ASSERT_EQ(nw, 65);
        float re = 0, im = 0;
        panel_stress(p, c.cases, c.elements, 8, 3, re, im);
        EXPECT_EQ(buf[5 + (7 * 3 + 2) * 2], re);
        EXPECT_EQ(buf[5 + (7 * 3 + 2) * 2 + 1], im);
        EXPECT_NE(im, 0.0F);
        // Units words 3 and 4: mm and N.
        GRES73("UNITS", nw, std::vector<int>{1}, 1, buf, 300, st);
        ASSERT_EQ(st, 0);
        EXPECT_FLOAT_EQ(buf[2] == 0 ? -1 : buf[3] / (buf[2] * buf[2]), 1.0e6F);
        // Result cases: complex, dynamic, heading and frequency attributes.
        GRES73("RDRESREF", nw, std::vector<int>{c.cases}, 1, buf, 300, st);
        ASSERT_EQ(st, 0);
        EXPECT_NE(buf[4], 0.0F);
        EXPECT_EQ(buf[5], 1.0F);
        EXPECT_EQ(buf[7], 5.0F);
        EXPECT_FLOAT_EQ(buf[9], static_cast<float>(panel_heading(p, c.cases)));
        EXPECT_EQ(buf[10], 7.0F);
        EXPECT_FLOAT_EQ(buf[12], static_cast<float>(panel_frequency(p, c.cases)));
        // Every stress-point record: NSPTRA 1 and an orthonormal frame.
        for (int e = 1; e <= c.elements; ++e) {
            GRES73("RDPOINTS", nw, std::vector<int>{1, e}, 2, buf, 300, st);
            ASSERT_EQ(st, 0) << e;
            EXPECT_EQ(buf[7], 1.0F);
            const int nsp = static_cast<int>(buf[5]);
            const int w7 = static_cast<int>(buf[6]);
            const int P = (w7 / 10000) * ((w7 / 100) % 100) * (w7 % 100);
            const int at = 3 * nsp + 10 + P;  // word number of the first cosine
            ASSERT_LE(at + 8, nw);
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) {
                    double dot = 0;
                    for (int k = 0; k < 3; ++k)
                        dot += buf[static_cast<std::size_t>(at - 1 + 3 * i + k)] *
                               buf[static_cast<std::size_t>(at - 1 + 3 * j + k)];
                    EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-6) << e;
                }
        }
        GRES73("RDIELCOR", nw, std::vector<int>{1}, 1, buf, 300, st);
        EXPECT_EQ(st, 0);
        // The stress points of the first plate shell and of the last shell (a web when the
        // panel has stiffeners) in space: ten points, five on each surface, the corners at the
        // nodes and the centre at the middle, half the thickness off the mid-plane along the
        // element normal (+Z for the plate, -Y for the webs).
        for (int e : {1, c.elements}) {
            SCOPED_TRACE(e);
            const bool web = e > c.plate_elements;
            const double half = web ? 5.0 : 6.0;
            const std::array<double, 3> normal = web ? std::array<double, 3>{0, -1, 0} : std::array<double, 3>{0, 0, 1};
            GRES73("GELMNT1", nw, std::vector<int>{e}, 1, buf, 300, st);
            ASSERT_EQ(st, 0);
            std::array<std::array<double, 3>, 4> node{};
            for (std::size_t n = 0; n < 4; ++n) {
                std::vector<float> xyz(20);
                int nc = 0;
                GRES73("GCOORD", nc, std::vector<int>{static_cast<int>(buf[5 + n])}, 1, xyz, 20, st);
                ASSERT_EQ(st, 0);
                node[n] = {xyz[2], xyz[3], xyz[4]};
            }
            GRES73("RDPOINTS", nw, std::vector<int>{1, e}, 2, buf, 300, st);
            ASSERT_EQ(st, 0);
            EXPECT_EQ(buf[5], 10.0F);
            EXPECT_EQ(buf[6], 20303.0F);
            // Points by number: the node they lie at (0 the centre) and their surface.
            const std::array<int, 10> at = {1, 2, 0, 4, 3, 1, 2, 0, 4, 3};
            std::size_t w = 9;
            int points = 0;
            for (int g = 0; g < 18; ++g) {
                if (buf[w] == -1.0F) {
                    ++w;
                    continue;
                }
                const int pt = static_cast<int>(buf[w]);
                ASSERT_EQ(pt, ++points);
                const double side = pt <= 5 ? -half : half;
                for (std::size_t k = 0; k < 3; ++k) {
                    double want = side * normal[k];
                    if (at[static_cast<std::size_t>(pt - 1)] == 0)
                        for (const auto& x : node) want += 0.25 * x[k];
                    else
                        want += node[static_cast<std::size_t>(at[static_cast<std::size_t>(pt - 1)] - 1)][k];
                    EXPECT_NEAR(buf[w + 1 + k], want, 1e-3) << "point " << pt << " coordinate " << k;
                }
                w += 4;
            }
            EXPECT_EQ(points, 10);
        }
    }
    std::string dir;
};

TEST_F(Panel, SmallPanelInAllKinds) {
    PanelParameters p;
    p.nx = 4;
    p.ny = 2;
    p.stiffeners = 1;
    p.nh = 1;
    p.directions = 3;
    p.frequencies = 4;
    const PanelCounts c = panel_counts(p);
    EXPECT_EQ(c.nodes, 5 * 3 + 5);
    EXPECT_EQ(c.elements, 8 + 4);
    EXPECT_EQ(c.cases, 12);
    ASSERT_EQ(write_panel(p, dir, "SMALL", kPanelVqn | kPanelVqf | kPanelVqu, false), 0) << test::dump();
    for (const char* ext : {".VQN", ".VQF", ".VQU"}) {
        SCOPED_TRACE(ext);
        std::string status = "READ";
        open_results_any_kind(1, "", dir + "/SMALL", ext, status);
        ASSERT_EQ(status, "RESULTS") << test::dump();
        check_model(p);
        int st = 0;
        CLOS73(0, st);
    }
    // Nothing is overwritten unless asked.
    EXPECT_EQ(write_panel(p, dir, "SMALL", kPanelVqn, false), 1);
    EXPECT_EQ(write_panel(p, dir, "SMALL", kPanelVqn, true), 0);
}

TEST_F(Panel, ParametersThatCannotMakeAPanelAreRefused) {
    PanelParameters p;
    p.ny = 7;  // not a multiple of stiffeners + 1
    std::string reason;
    EXPECT_FALSE(panel_parameters_valid(p, reason));
    EXPECT_EQ(write_panel(p, dir, "BAD", kPanelVqn, false), 2);
    p = PanelParameters{};
    p.directions = 0;
    EXPECT_FALSE(panel_parameters_valid(p, reason));
    EXPECT_TRUE(panel_parameters_valid(PanelParameters{}, reason));
}

TEST_F(Panel, ShippedExampleIsRegeneratedIdentically) {
    const std::string shipped = std::string(KALBRO_TEST_DATA) + "/../../examples/PANEL.VQN";
    const std::string want = bytes_of(shipped);
    ASSERT_FALSE(want.empty()) << shipped;
    EXPECT_LT(want.size(), 5u * 1024 * 1024);
    ASSERT_EQ(write_panel(PanelParameters{}, dir, "PANEL", kPanelVqn, false), 0) << test::dump();
    EXPECT_TRUE(bytes_of(dir + "/PANEL.VQN") == want) << "the generator no longer makes the shipped example";
    // The shipped file, written by another process, reads as the model.
    std::string status = "READ";
    OPEN73(1, "", shipped.substr(0, shipped.size() - 4), ".VQN", status);
    ASSERT_EQ(status, "RESULTS") << test::dump();
    check_model(PanelParameters{});
}

}  // namespace
}  // namespace kalbro::interface_file
