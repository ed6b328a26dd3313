// A small results file for the element-geometry tests and benchmarks, written word by word with
// the results-file builder of the interface-file tests (compiled into the program that includes
// this header): a grid of 100 x 100 FQUS24 plates of thickness 10 in the plane z = 0 and, above
// them, one IHEX20 (x, y in 0..100, z in 100..200) with 27 stress points.  The first plate and
// the hexahedron carry stress records for 2 directions x 3 frequencies (complex): one stress
// field, linear in x, y and z, times a complex factor per result case.  External node numbers
// are 1000 + the internal ones, external element numbers 100 + the internal ones.  Plate 2 has
// no stress-point definition, plate 3 an inconsistent one. The records name the component
// headers 24 (plate) and 20 (hexahedron), both Sxx ... Syz.
#pragma once

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/results_file_fixture.h"
#include "fatigue/geometry/shapes/shape_functions.h"
#include "interface_file/record_read.h"
#include "interface_file/record_store.h"

namespace kalbro::fatigue::test {

inline constexpr float kGaussPoint = 0.57735026f;
inline constexpr int kResultCases = 6;  // 2 directions x 3 frequencies

/// The stress field: component c (0..5) at (x, y, z).
inline double StressField(double x, double y, double z, int c) { return 100 + 2 * x - y + 3 * z + 10 * c; }

/// The complex factor of result case k (1..6): (real, imaginary).
inline std::array<double, 2> CaseFactor(int k) {
    const double a = 0.3 * k, m = 1 + 0.1 * k;
    return {m * std::cos(a), m * std::sin(a)};
}

struct GeometryModel {
    int nx = 2, ny = 2;
    float grid = kGaussPoint;    // natural coordinate of the outer stress-point grid lines
    int transformation_key = 0;  // when positive, an identity RSUPTRAN record under this key
    // Result cases past the six whose stress records a test adds, and the test's own records
    // (given the stress-record group, which has room for them).
    int extra_cases = 0;
    std::function<void(kalbro::interface_file::test::VqnBuilder&, kalbro::interface_file::test::Group&)> more_records;
    // The test's own component headers (given the header group, which has room for keys to 24).
    std::function<void(kalbro::interface_file::test::VqnBuilder&, kalbro::interface_file::test::Group&)> more_headers;
    int plates() const { return nx * ny; }
    int hexahedron() const { return nx * ny + 1; }  // internal number; external is internal + 100
    int hexahedron_first_node() const { return (nx + 1) * (ny + 1) + 1; }
};

/// Global position of a natural point of the hexahedron.
inline std::array<double, 3> HexahedronPoint(double xi, double eta, double zeta) {
    return {50 * (1 + xi), 50 * (1 + eta), 150 + 50 * zeta};
}

/// Writes the file on data file 4 at `path` + ".VQN" and makes it the current input file with
/// its superelement selected.  False when a step fails.
inline bool WriteGeometryModel(const GeometryModel& m, const std::string& path) {
    namespace it = kalbro::interface_file::test;
    it::VqnBuilder b;
    const int grid_nodes = (m.nx + 1) * (m.ny + 1);
    const int nodes = grid_nodes + 20;
    auto& gcoord = b.group("GCOORD", 21, {nodes, 1, 1}, {nodes, 0, 0});
    for (int j = 0; j <= m.ny; ++j)
        for (int i = 0; i <= m.nx; ++i) {
            const int k = j * (m.nx + 1) + i + 1;
            b.add(gcoord, {k, 0, 0}, it::words({0, float(k), 100.0f * i, 100.0f * j, 0}));
        }
    for (int n = 0; n < 20; ++n) {
        const auto& p = kHex20Nodes[static_cast<std::size_t>(n)];
        const auto x = HexahedronPoint(p.a, p.b, p.c);
        const int k = grid_nodes + 1 + n;
        b.add(gcoord, {k, 0, 0}, it::words({0, float(k), float(x[0]), float(x[1]), float(x[2])}));
    }
    // External node numbers: 1000 + the internal number.
    auto& gnode = b.group("GNODE", 31, {nodes, 1, 1}, {nodes, 0, 0});
    for (int k = 1; k <= nodes; ++k) b.add(gnode, {k, 0, 0}, it::words({0, float(1000 + k), float(k), 6}));
    const int elements = m.plates() + 1;
    auto& gelmnt = b.group("GELMNT1", 31, {elements, 1, 1}, {elements, 0, 0});
    auto& gelref = b.group("GELREF1", 21, {m.plates(), 1, 1}, {m.plates(), 0, 0});
    for (int j = 0; j < m.ny; ++j)
        for (int i = 0; i < m.nx; ++i) {
            const int e = j * m.nx + i + 1;
            const float n1 = float(j * (m.nx + 1) + i + 1);
            const float n4 = n1 + float(m.nx + 1);
            b.add(gelmnt, {e, 0, 0}, it::words({0, float(e + 100), float(e), 24, 0, n1, n1 + 1, n4 + 1, n4}));
            b.add(gelref, {e, 0, 0}, it::words({0, float(e), 7, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}));
        }
    {
        std::vector<float> r = {0, float(m.hexahedron() + 100), float(m.hexahedron()), 20, 0};
        for (int n = 0; n < 20; ++n) r.push_back(float(grid_nodes + 1 + n));
        b.add(gelmnt, {m.hexahedron(), 0, 0}, it::words(r));
    }
    auto& gelth = b.group("GELTH", 21, {1, 1, 1}, {1, 0, 0});
    b.add(gelth, {1, 0, 0}, it::words({0, 1, 10}));

    // Stress points: the plate five per surface on a 2 x 3 x 3 grid (corners and centre), the
    // hexahedron all 27 of its 3 x 3 x 3 grid, numbered in grid order (I fastest).
    auto& rdpoints = b.group("RDPOINTS", 2, {1, elements, 1}, {1, elements, 0});
    auto& rdielcor = b.group("RDIELCOR", 1, {2, 1, 1}, {2, 0, 0});
    const int cases = kResultCases + m.extra_cases;
    auto& rvstress = b.group("RVSTRESS", 22, {cases, elements, 1}, {cases, elements, 0});
    const float g[3] = {-m.grid, 0, m.grid};
    auto values_at = [](std::vector<float>& v, const std::array<double, 3>& x, int k) {
        const auto f = CaseFactor(k);
        for (int c = 0; c < 6; ++c) {
            const double s = StressField(x[0], x[1], x[2], c);
            v.push_back(static_cast<float>(f[0] * s));
            v.push_back(static_cast<float>(f[1] * s));
        }
    };
    {
        std::vector<float> r = {0, 1, 1, 1, 24, 10, 2 * 10000 + 3 * 100 + 3, 0, 0};
        std::vector<std::array<double, 3>> at;
        int p = 0;
        for (int k = 0; k < 2; ++k)
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) {
                    if (!((i != 1 && j != 1) || (i == 1 && j == 1))) {
                        r.push_back(-1);
                        continue;
                    }
                    const float ze = k ? 1.0f : -1.0f;
                    r.insert(r.end(), {float(++p), g[i], g[j], ze});
                    at.push_back({50.0 * (1 + g[i]), 50.0 * (1 + g[j]), 5.0 * ze});
                }
        b.add(rdpoints, {1, 1, 0}, it::words(r));
        // Plate 3 (when there is one): a definition with 3 transformation matrices for 10 points.
        if (m.plates() >= 3) b.add(rdpoints, {1, 3, 0}, it::words({0, 1, 3, 1, 24, 10, 2 * 10000 + 3 * 100 + 3, 3, 0}));
        b.add(rdielcor, {1, 0, 0}, it::words({0, 1, 0, -1, 1, g[0], g[1], g[2], g[0], g[1], g[2]}));
        for (int k = 1; k <= kResultCases; ++k) {
            std::vector<float> rv = {0, float(k), 1, 1, 24};
            for (const auto& x : at) values_at(rv, x, k);
            b.add(rvstress, {k, 1, 0}, it::words(rv));
        }
    }
    {
        const int h = m.hexahedron();
        std::vector<float> r = {0, 1, float(h), 2, 20, 27, 3 * 10000 + 3 * 100 + 3, 0, 0};
        std::vector<std::array<double, 3>> at;
        int p = 0;
        for (int k = 0; k < 3; ++k)
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) {
                    r.insert(r.end(), {float(++p), g[i], g[j], g[k]});
                    at.push_back(HexahedronPoint(g[i], g[j], g[k]));
                }
        b.add(rdpoints, {1, h, 0}, it::words(r));
        b.add(rdielcor, {2, 0, 0}, it::words({0, 2, 0, g[0], g[1], g[2], g[0], g[1], g[2], g[0], g[1], g[2]}));
        for (int k = 1; k <= kResultCases; ++k) {
            std::vector<float> rv = {0, float(k), float(h), 1, 20};
            for (const auto& x : at) values_at(rv, x, k);
            b.add(rvstress, {k, h, 0}, it::words(rv));
        }
    }
    // The component headers the stress records name (word 5): Sxx ... Syz in order.
    auto& rdstress = b.group("RDSTRESS", 21, {24, 1, 1}, {24, 0, 0});
    for (const int reference : {20, 24})
        b.add(rdstress, {reference, 0, 0}, it::words({0, float(reference), 6, 1, 2, 3, 4, 5, 6}));
    if (m.more_headers) m.more_headers(b, rdstress);
    if (m.more_records) m.more_records(b, rvstress);
    if (m.transformation_key > 0) {
        const int key = m.transformation_key;
        auto& rsuptran = b.group("RSUPTRAN", 21, {key, 1, 1}, {key, 0, 0});
        b.add(rsuptran, {key, 0, 0}, it::words({0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
    }
    std::vector<it::Group*> all;
    for (auto& grp : b.groups) all.push_back(grp.get());
    b.superelement(1, all);
    if (!b.write(4, path + ".VQN")) return false;
    std::string status = "READ";
    kalbro::interface_file::OPEN73(1, "", path, ".VQN", status);
    if (status != "RESULTS") return false;
    int ref = 0, st = -1;
    kalbro::interface_file::CSEL73(ref, st);
    return st == 0;
}

}  // namespace kalbro::fatigue::test
