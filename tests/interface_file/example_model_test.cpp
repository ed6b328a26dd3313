// The generated panel model: record counts, the stress formula, stress-point
// frames, all three kinds, and the shipped example regenerated identically.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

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
        // Units words 3 and 4: the length unit (m or mm) and N.
        GRES73("UNITS", nw, std::vector<int>{1}, 1, buf, 300, st);
        ASSERT_EQ(st, 0);
        EXPECT_FLOAT_EQ(buf[2], static_cast<float>(panel_length_unit(p)));
        EXPECT_FLOAT_EQ(buf[3], 1.0F);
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
            const double unit = panel_length_unit(p);
            const double half = (web ? 0.005 : 0.006) / unit;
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
                    EXPECT_NEAR(buf[w + 1 + k], want, 1e-6 / unit) << "point " << pt << " coordinate " << k;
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

// The eight-node shell panel in all three kinds: every shell of type 28 with its corners where
// the four-node panel of the same parameters has them and a midside node halfway along each
// edge, every node used and no two at one place; eight stress points, the corners of both
// surfaces half the thickness off the mid-plane, with the stresses of the formula.
TEST_F(Panel, EightNodeShellPanel) {
    PanelParameters p;
    p.nx = 3;
    p.ny = 4;
    p.stiffeners = 1;
    p.nh = 2;
    p.directions = 2;
    p.frequencies = 2;
    p.shell_nodes = 8;
    PanelParameters four = p;
    four.shell_nodes = 4;
    const PanelCounts c = panel_counts(p);
    // Plate: 7 x 9 grid points less the 3 x 4 element centres; web: 4 rows of 7 and 4 stations.
    EXPECT_EQ(c.nodes, 7 * 9 - 3 * 4 + 2 * 7 + 2 * 4);
    EXPECT_EQ(c.elements, panel_counts(four).elements);
    ASSERT_EQ(write_panel(four, dir, "FOUR", kPanelVqn, false), 0) << test::dump();
    std::string status = "READ";
    OPEN73(1, "", dir + "/FOUR", ".VQN", status);
    ASSERT_EQ(status, "RESULTS") << test::dump();
    int ref = 0, st = -1;
    CSEL73(ref, st);
    ASSERT_EQ(st, 0);
    auto coordinates = [&](int node) {
        std::vector<float> xyz(20);
        int nc = 0;
        GRES73("GCOORD", nc, std::vector<int>{node}, 1, xyz, 20, st);
        EXPECT_EQ(st, 0) << node;
        return std::array<float, 3>{xyz[2], xyz[3], xyz[4]};
    };
    std::vector<std::array<std::array<float, 3>, 4>> fourCorners;
    std::vector<float> buf(300);
    int nw = 0;
    for (int e = 1; e <= c.elements; ++e) {
        GRES73("GELMNT1", nw, std::vector<int>{e}, 1, buf, 300, st);
        ASSERT_EQ(st, 0);
        std::array<std::array<float, 3>, 4> corner{};
        for (std::size_t n = 0; n < 4; ++n) corner[n] = coordinates(static_cast<int>(buf[5 + n]));
        fourCorners.push_back(corner);
    }
    CLOS73(0, st);
    ASSERT_EQ(write_panel(p, dir, "EIGHT", kPanelVqn | kPanelVqf | kPanelVqu, false), 0) << test::dump();
    for (const char* ext : {".VQN", ".VQF", ".VQU"}) {
        SCOPED_TRACE(ext);
        status = "READ";
        open_results_any_kind(1, "", dir + "/EIGHT", ext, status);
        ASSERT_EQ(status, "RESULTS") << test::dump();
        CSEL73(ref, st);
        ASSERT_EQ(st, 0) << test::dump();
        EXPECT_EQ(count("GNODE"), c.nodes);
        EXPECT_EQ(count("GCOORD"), c.nodes);
        EXPECT_EQ(count("GELMNT1"), c.elements);
        EXPECT_EQ(count("RDPOINTS"), c.elements);
        EXPECT_EQ(count("RVSTRESS"), c.cases * c.elements);
        std::vector<std::array<float, 3>> node(static_cast<std::size_t>(c.nodes) + 1);
        for (int n = 1; n <= c.nodes; ++n) node[static_cast<std::size_t>(n)] = coordinates(n);
        for (int a = 1; a <= c.nodes; ++a)
            for (int b = a + 1; b <= c.nodes; ++b)
                EXPECT_NE(node[static_cast<std::size_t>(a)], node[static_cast<std::size_t>(b)]) << a << " " << b;
        std::vector<int> uses(static_cast<std::size_t>(c.nodes) + 1, 0);
        GRES73("RDIELCOR", nw, std::vector<int>{1}, 1, buf, 300, st);
        ASSERT_EQ(st, 0);
        EXPECT_EQ(std::vector<float>(buf.begin(), buf.begin() + 9), (std::vector<float>{9, 1, 6, -1, 1, -1, 1, -1, 1}));
        for (int e = 1; e <= c.elements; ++e) {
            SCOPED_TRACE(e);
            GRES73("GELMNT1", nw, std::vector<int>{e}, 1, buf, 300, st);
            ASSERT_EQ(st, 0);
            ASSERT_EQ(nw, 13);
            EXPECT_EQ(buf[3], 28.0F);
            std::array<std::array<float, 3>, 8> x{};
            for (std::size_t n = 0; n < 8; ++n) {
                const int id = static_cast<int>(buf[5 + n]);
                ASSERT_TRUE(id >= 1 && id <= c.nodes) << id;
                ++uses[static_cast<std::size_t>(id)];
                x[n] = node[static_cast<std::size_t>(id)];
            }
            for (std::size_t n = 0; n < 4; ++n) {
                EXPECT_EQ(x[2 * n], fourCorners[static_cast<std::size_t>(e - 1)][n]) << "corner " << n;
                for (std::size_t k = 0; k < 3; ++k)
                    EXPECT_FLOAT_EQ(x[2 * n + 1][k], 0.5F * (x[2 * n][k] + x[(2 * n + 2) % 8][k])) << "midside " << n;
            }
            // Stress points by grid position (I fastest, then J, then K): the corners 1, 3, 7
            // and 5 of the bottom, then of the top surface.
            GRES73("RDPOINTS", nw, std::vector<int>{1, e}, 2, buf, 300, st);
            ASSERT_EQ(st, 0);
            EXPECT_EQ(buf[4], 28.0F);
            EXPECT_EQ(buf[5], 8.0F);
            EXPECT_EQ(buf[6], 20202.0F);
            const bool web = e > c.plate_elements;
            const double half = web ? 5.0 : 6.0;
            const std::array<double, 3> normal = web ? std::array<double, 3>{0, -1, 0} : std::array<double, 3>{0, 0, 1};
            const std::array<std::size_t, 4> corner = {0, 2, 6, 4};
            ASSERT_GE(nw, 9 + 8 * 4 + 9);
            for (std::size_t g = 0; g < 8; ++g) {
                const std::size_t w = 9 + 4 * g;
                EXPECT_EQ(buf[w], static_cast<float>(g + 1));
                for (std::size_t k = 0; k < 3; ++k)
                    EXPECT_NEAR(buf[w + 1 + k], x[corner[g % 4]][k] + (g < 4 ? -half : half) * normal[k], 1e-3)
                        << "point " << g + 1;
            }
            GRES73("RVSTRESS", nw, std::vector<int>{c.cases, e}, 2, buf, 300, st);
            ASSERT_EQ(st, 0);
            ASSERT_EQ(nw, 5 + 8 * 3 * 2);
            EXPECT_EQ(buf[4], 28.0F);
            for (int pt = 1; pt <= 8; ++pt) {
                float re = 0, im = 0, re4 = 0, im4 = 0;
                panel_stress(p, c.cases, e, pt, 1, re, im);
                // The same surface of the four-node shell (points 1 to 5 on the bottom).
                panel_stress(four, c.cases, e, pt <= 4 ? 1 : 6, 1, re4, im4);
                EXPECT_EQ(buf[static_cast<std::size_t>(5 + (pt - 1) * 6)], re) << pt;
                EXPECT_EQ(buf[static_cast<std::size_t>(6 + (pt - 1) * 6)], im) << pt;
                EXPECT_EQ(re, re4) << pt;
                EXPECT_EQ(im, im4) << pt;
            }
        }
        // Interior corners are shared by four shells (two on a stiffener line), midside nodes by
        // at most two: no node is left unused.
        for (int n = 1; n <= c.nodes; ++n) EXPECT_GE(uses[static_cast<std::size_t>(n)], 1) << n;
        CLOS73(0, st);
    }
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
    p = PanelParameters{};
    p.shell_nodes = 6;
    EXPECT_FALSE(panel_parameters_valid(p, reason));
    EXPECT_EQ(write_panel(p, dir, "BAD", kPanelVqn, false), 2);
    EXPECT_TRUE(panel_parameters_valid(PanelParameters{}, reason));
}

TEST_F(Panel, ShippedExampleIsRegeneratedIdentically) {
    const std::string shipped = std::string(KALBRO_TEST_DATA) + "/../../examples/PANEL.VQN";
    const std::string want = bytes_of(shipped);
    ASSERT_FALSE(want.empty()) << shipped;
    EXPECT_LT(want.size(), 5u * 1024 * 1024);
    ASSERT_EQ(write_panel(shipped_panel(), dir, "PANEL", kPanelVqn, false), 0) << test::dump();
    EXPECT_TRUE(bytes_of(dir + "/PANEL.VQN") == want) << "the generator no longer makes the shipped example";
    // The shipped file, written by another process, reads as the model.
    std::string status = "READ";
    OPEN73(1, "", shipped.substr(0, shipped.size() - 4), ".VQN", status);
    ASSERT_EQ(status, "RESULTS") << test::dump();
    check_model(shipped_panel());
}

// The shipped panel in metres is the millimetre panel in other units: the same node at a
// thousandth of the coordinates, shells a thousandth as thick, steel's modulus in N/m2, and the
// stresses of one metre of wave amplitude with the phases of the millimetre panel, tens of N/mm2
// at the response peak and a few N/mm2 away from it.
TEST_F(Panel, TheShippedPanelIsInMetresWithStressesOfAMetreOfWaveAmplitude) {
    const PanelParameters m = shipped_panel(), mm;
    ASSERT_EQ(panel_counts(m).cases, panel_counts(mm).cases);
    ASSERT_EQ(write_panel(m, dir, "M", kPanelVqn, false), 0) << test::dump();
    ASSERT_EQ(write_panel(mm, dir, "MM", kPanelVqn, false), 0) << test::dump();
    auto words = [&](const std::string& stem, std::string_view record, std::vector<int> key) {
        std::string status = "READ";
        OPEN73(1, dir + "/", stem, ".VQN", status);
        EXPECT_EQ(status, "RESULTS") << test::dump();
        int ref = 1, st = 0;
        CSEL73(ref, st);
        std::vector<float> buf(300);
        int nw = 0;
        GRES73(record, nw, key, static_cast<int>(key.size()), buf, 300, st);
        EXPECT_EQ(st, 0) << record << test::dump();
        buf.resize(static_cast<std::size_t>(std::max(nw, 0)));
        CLOS73(0, st);
        return buf;
    };
    const int node = panel_counts(m).nodes, element = panel_counts(m).elements;
    const std::vector<float> xm = words("M", "GCOORD", {node}), xmm = words("MM", "GCOORD", {node});
    ASSERT_EQ(xm.size(), 5u);
    for (std::size_t i = 2; i < 5; ++i) EXPECT_NEAR(xm[i], 0.001 * xmm[i], 1e-6) << i;
    EXPECT_FLOAT_EQ(words("M", "GELTH", {1})[2], 0.012F);
    EXPECT_FLOAT_EQ(words("M", "GELTH", {2})[2], 0.010F);
    EXPECT_FLOAT_EQ(words("M", "MISOSEL", {1})[2], 2.1e11F);
    EXPECT_FLOAT_EQ(words("M", "UNITS", {1})[2], 1.0F);
    // Every stress of the metre panel against the millimetre panel's, and the largest amplitude
    // of each frequency in N/mm2 per metre of wave amplitude.
    double peak = 0.0, lowest = 0.0;
    for (int k = 1; k <= panel_counts(m).cases; ++k) {
        double largest = 0.0;
        for (int e : {1, element})
            for (int pt = 1; pt <= 10; ++pt)
                for (int comp = 1; comp <= 3; ++comp) {
                    float re = 0, im = 0, re0 = 0, im0 = 0;
                    panel_stress(m, k, e, pt, comp, re, im);
                    panel_stress(mm, k, e, pt, comp, re0, im0);
                    EXPECT_NEAR(std::atan2(im, re), std::atan2(im0, re0), 1e-4) << k << " " << e;
                    const double a = std::hypot(re, im) / 1.0e6, a0 = std::hypot(re0, im0);
                    EXPECT_NEAR(a / a0, 0.055, 1e-6) << k << " " << e;
                    largest = std::max(largest, a);
                }
        peak = std::max(peak, largest);
        lowest = k == 1 ? largest : std::min(lowest, largest);
    }
    EXPECT_GT(peak, 10.0);
    EXPECT_LT(peak, 100.0);
    EXPECT_LT(lowest, 5.0);
}

#ifdef KALBRO_MAKE_PANEL
// The generator as a command: its default is the shipped example in metres, --units mm the
// millimetre panel of the tests; an unknown unit is refused with the usage text, which names the
// length unit of the size options.
TEST_F(Panel, TheGeneratorCommandWritesBothUnitSystems) {
    // The file holds its own name: each pair is written under one name in two folders.
    const std::string tool = KALBRO_MAKE_PANEL, made = test::temp_dir();
    ASSERT_EQ(std::system((tool + " --out " + made + " --name SI").c_str()), 0);
    ASSERT_EQ(std::system((tool + " --units mm --out " + made + " --name MILLI").c_str()), 0);
    ASSERT_EQ(write_panel(shipped_panel(), dir, "SI", kPanelVqn, false), 0) << test::dump();
    ASSERT_EQ(write_panel(PanelParameters{}, dir, "MILLI", kPanelVqn, false), 0) << test::dump();
    EXPECT_TRUE(bytes_of(made + "/SI.VQN") == bytes_of(dir + "/SI.VQN"));
    EXPECT_TRUE(bytes_of(made + "/MILLI.VQN") == bytes_of(dir + "/MILLI.VQN"));
    EXPECT_FALSE(bytes_of(made + "/MILLI.VQN").empty());
    const int refused =
        std::system((tool + " --units km --out " + dir + " --name KM 2> " + dir + "/usage.txt").c_str());
    EXPECT_TRUE(WIFEXITED(refused) && WEXITSTATUS(refused) == 2) << refused;
    const std::string usage = bytes_of(dir + "/usage.txt");
    EXPECT_NE(usage.find("--units m   newtons, metres and N/m2"), std::string::npos) << usage;
    EXPECT_NE(usage.find("in the length unit of --units"), std::string::npos) << usage;
    EXPECT_TRUE(bytes_of(dir + "/KM.VQN").empty());
}
#endif

}  // namespace
}  // namespace kalbro::interface_file
