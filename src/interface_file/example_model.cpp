// The synthetic stiffened plate panel: geometry, stress formula and the
// writing of the three kinds of results interface file.
#include "interface_file/example_model.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numbers>
#include <sys/stat.h>
#include <unistd.h>
#include <fcntl.h>
#include <limits>
#include <vector>

#include "files/dhs_control.h"
#include "files/md_transfer.h"
#include "interface_file/pointer_tables.h"
#include "interface_file/record_store.h"
#include "interface_file/record_writer.h"
#include "interface_file/superelement_output.h"
#include "support/unit_io.h"

namespace kalbro::interface_file {

namespace {

constexpr int kComponents = 3;  // SIGXX, SIGYY, TAUXY
constexpr double kPeak = 0.8;   // rad/s
constexpr double kDamping = 0.1;
// The stress formula gives N/mm2 for one unit of wave amplitude; a model in metres takes this
// part of it, in N/m2 for one metre of wave amplitude.
constexpr double kMetreStressScale = 0.055e6;

bool Metres(const PanelParameters& p) { return p.units == PanelUnits::kMetre; }
double Gravity(const PanelParameters& p) { return Metres(p) ? 9.81 : 9810.0; }

bool EightNode(const PanelParameters& p) { return p.shell_nodes == 8; }
// Element type and stress points: the four-node shell with the corners and the centre of both
// surfaces, the eight-node shell with the corners of both surfaces.
int ElementType(const PanelParameters& p) { return EightNode(p) ? 28 : 24; }
int StressPoints(const PanelParameters& p) { return EightNode(p) ? 8 : 10; }

// The nodes lie on a grid of stations along X and rows along Y (the plate) or Z (a web), with
// M (1, or 2 for eight-node shells) grid steps per element. With M = 2 the odd rows hold only
// the even stations (the midside nodes of the element edges along the rows' crossing lines):
// a grid point inside an element is no node. Nodes are numbered row by row, station fastest:
// the plate from row 0, then each web from row 1 (its row 0 is the plate's stiffener line).
struct Geometry {
    const PanelParameters& p;
    int m() const { return EightNode(p) ? 2 : 1; }
    int stations() const { return m() * p.nx + 1; }
    bool short_row(int row) const { return m() == 2 && row % 2 == 1; }
    int row_size(int row) const { return short_row(row) ? p.nx + 1 : stations(); }
    // Nodes of rows 0 ... ROW - 1.
    int before(int row) const {
        if (m() == 1) return row * stations();
        return (row + 1) / 2 * stations() + row / 2 * (p.nx + 1);
    }
    int in_row(int row, int station) const { return short_row(row) ? station / 2 : station; }
    // Row and station of node index K (0 ...) counted from row 0.
    void locate(int k, int& row, int& station) const {
        if (m() == 1) {
            row = k / stations();
            station = k % stations();
            return;
        }
        const int pair = stations() + p.nx + 1;
        const int rest = k % pair;
        row = 2 * (k / pair) + (rest < stations() ? 0 : 1);
        station = rest < stations() ? rest : 2 * (rest - stations());
    }
    int plate_nodes() const { return before(m() * p.ny + 1); }
    int web_nodes() const { return before(m() * p.nh + 1) - stations(); }
    int stiffener_line(int s) const { return s * p.ny / (p.stiffeners + 1); }
    int plate_node(int i, int j) const { return before(j) + in_row(j, i) + 1; }
    // Node of stiffener s (1 ...) at grid row h (0 = on the plate) and station i.
    int web_node(int s, int h, int i) const {
        if (h == 0) return plate_node(i, m() * stiffener_line(s));
        return plate_nodes() + (s - 1) * web_nodes() + before(h) - stations() + in_row(h, i) + 1;
    }
    std::array<double, 3> coordinates(int node) const {
        int row = 0, i = 0;
        if (node <= plate_nodes()) {
            locate(node - 1, row, i);
            return {i * p.length / (m() * p.nx), row * p.width / (m() * p.ny), 0.0};
        }
        const int k = node - plate_nodes() - 1;
        const int s = k / web_nodes() + 1;
        locate(k % web_nodes() + stations(), row, i);
        return {i * p.length / (m() * p.nx), stiffener_line(s) * p.width / p.ny, row * p.height / (m() * p.nh)};
    }
    bool is_web(int element) const { return element > p.nx * p.ny; }
    int node_count() const { return EightNode(p) ? 8 : 4; }
    // The element's nodes: the corners anticlockwise, each followed by the midside node of the
    // edge to the next corner for eight-node shells.
    std::array<int, 8> nodes(int element) const {
        // Station and row steps from the first corner, node by node.
        static constexpr std::array<std::array<int, 2>, 4> kCorner = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
        static constexpr std::array<std::array<int, 2>, 8> kEight = {
            {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}}};
        std::array<int, 8> out{};
        const bool web = is_web(element);
        const int e = web ? element - p.nx * p.ny - 1 : element - 1;
        const int i = e % p.nx, level = e / p.nx;
        const int s = level / p.nh + 1, h = level % p.nh;
        const int station = m() * i, row = m() * (web ? h : level);
        for (std::size_t n = 0; n < static_cast<std::size_t>(node_count()); ++n) {
            const auto& step = EightNode(p) ? kEight[n] : kCorner[n];
            out[n] = web ? web_node(s, row + step[1], station + step[0]) : plate_node(station + step[0], row + step[1]);
        }
        return out;
    }
    std::array<int, 4> corners(int element) const {
        const auto nd = nodes(element);
        if (EightNode(p)) return {nd[0], nd[2], nd[4], nd[6]};
        return {nd[0], nd[1], nd[2], nd[3]};
    }
    std::array<double, 3> centroid(int element) const {
        std::array<double, 3> c{};
        for (int n : corners(element)) {
            const auto x = coordinates(n);
            for (int k = 0; k < 3; ++k) c[static_cast<std::size_t>(k)] += 0.25 * x[static_cast<std::size_t>(k)];
        }
        return c;
    }
    // Shell thickness (12 mm plate, 10 mm webs) in the model's length unit, as the GELTH records
    // 1 (plate) and 2 (webs) give it.
    double thickness(int element) const {
        const double mm = is_web(element) ? 10.0 : 12.0;
        return Metres(p) ? 0.001 * mm : mm;
    }
    // Element axes row by row: x, y, z.
    std::array<float, 9> axes(int element) const {
        if (!is_web(element)) return {1, 0, 0, 0, 1, 0, 0, 0, 1};
        return {1, 0, 0, 0, 0, 1, 0, -1, 0};
    }
};

std::vector<float> text_line_words(std::string_view text) {
    std::string t(text);
    t.resize(72, ' ');
    std::vector<std::int32_t> w(24);
    I8 nw = 0;
    files::TXCV73(t, 72, w, nw, 1);
    std::vector<float> out;
    for (I8 i = 0; i < nw; ++i) out.push_back(std::bit_cast<float>(w[static_cast<std::size_t>(i)]));
    return out;
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// Writes every record of the model on the current output file.
int write_records(const PanelParameters& p) {
    const Geometry g{p};
    const PanelCounts c = panel_counts(p);
    int status = 0;
    auto put = [&](std::string_view name, std::vector<float> r) {
        if (status < 0) return;
        int maxw = static_cast<int>(r.size()), st = 0;
        PRES73(name, static_cast<int>(r.size()), r, maxw, st);
        if (st < 0) status = st;
    };
    auto declare = [&](std::string_view name, std::vector<int> dims, int code) {
        if (status < 0) return;
        int st = 0;
        PTAB73(name, dims, code, st);
        if (st < 0) status = st;
    };
    // Identification, texts and hierarchy.
    put("IDENT", {4, 1, 1, 3});
    {
        std::vector<float> t = {0, 0, 0, 2, 72};
        for (const char* line : {"KALBRO EXAMPLE: STIFFENED PLATE PANEL",
                                 Metres(p) ? "SYNTHETIC WAVE RESPONSE, N AND M" : "SYNTHETIC WAVE RESPONSE, N AND MM"})
            for (float w : text_line_words(line)) t.push_back(w);
        t[0] = static_cast<float>(t.size());
        put("TEXT", t);
        std::vector<float> d = {0, 0, 0, 1, 72};
        for (float w : text_line_words("DATE: 2026-01-01  GENERATED BY THE PANEL GENERATOR")) d.push_back(w);
        d[0] = static_cast<float>(d.size());
        put("DATE", d);
    }
    put("HIERARCH", {8, 1, 0, 0, 1, 0, 0, 0});
    // Units: lengths in m or mm (0.001 m), forces in N; steel's modulus and density in them.
    if (Metres(p)) {
        put("UNITS", {6, 1, 1.0F, 1.0F, 1.0F, 1.0F});
        put("MISOSEL", {7, 1, 2.1e11F, 0.3F, 7850.0F, 0.0F, 1.2e-5F});
    } else {
        put("UNITS", {6, 1, 0.001F, 1.0F, 1.0F, 1.0F});
        put("MISOSEL", {7, 1, 2.1e5F, 0.3F, 7.85e-9F, 0.0F, 1.2e-5F});
    }
    declare("GNODE", {c.nodes}, 31);
    declare("GCOORD", {c.nodes}, 21);
    for (int n = 1; n <= c.nodes; ++n) put("GNODE", {4, static_cast<float>(n), static_cast<float>(n), 6});
    for (int n = 1; n <= c.nodes; ++n) {
        const auto x = g.coordinates(n);
        put("GCOORD",
            {5, static_cast<float>(n), static_cast<float>(x[0]), static_cast<float>(x[1]), static_cast<float>(x[2])});
    }
    const int type = ElementType(p), points = StressPoints(p);
    declare("GELMNT1", {c.elements}, 31);
    declare("GELREF1", {c.elements}, 21);
    for (int e = 1; e <= c.elements; ++e) {
        const auto nd = g.nodes(e);
        std::vector<float> r = {0, static_cast<float>(e), static_cast<float>(e), static_cast<float>(type), 0};
        for (std::size_t n = 0; n < static_cast<std::size_t>(g.node_count()); ++n)
            r.push_back(static_cast<float>(nd[n]));
        r[0] = static_cast<float>(r.size());
        put("GELMNT1", r);
    }
    for (int e = 1; e <= c.elements; ++e)
        put("GELREF1", {13, static_cast<float>(e), 1, 0, 0, 0, 0, 0, 0, g.is_web(e) ? 2.0F : 1.0F, 0, 0, 0});
    put("GELTH", {3, 1, static_cast<float>(g.thickness(1))});
    put("GELTH", {3, 2, static_cast<float>(g.thickness(c.plate_elements + 1))});
    // Stress-point definitions and the component header.
    declare("RDSTRESS", {type}, 1);
    put("RDSTRESS", {6, static_cast<float>(type), kComponents, 1, 2, 4});
    // The shell's stress points lie on its two surfaces (K = -1, +1), at the four corners and
    // the centre of a 3 x 3 in-plane grid (I and J = -1, 0, +1); the grid table runs I fastest,
    // then J, then K, with -1 where the grid holds no point. Each point carries its position in
    // the superelement's system: the corner or centre of the mid-plane moved half the
    // thickness along the element normal. The eight-node shell's points are the corners of a
    // 2 x 2 in-plane grid (I and J = -1, +1) on both surfaces.
    const bool eight = EightNode(p);
    const int grid = eight ? 2 : 3;
    declare("RDIELCOR", {1}, 1);
    if (eight)
        put("RDIELCOR", {9, 1, 6, -1, 1, -1, 1, -1, 1});
    else
        put("RDIELCOR", {11, 1, 8, -1, 1, -1, 0, 1, -1, 0, 1});
    declare("RDPOINTS", {1, c.elements}, 2);
    for (int e = 1; e <= c.elements; ++e) {
        std::vector<float> r = {0,
                                1,
                                static_cast<float>(e),
                                1,
                                static_cast<float>(type),
                                static_cast<float>(points),
                                eight ? 20202.0F : 20303.0F,
                                1,
                                0};
        const auto nd = g.corners(e);
        std::array<std::array<double, 3>, 4> corner{};
        for (std::size_t n = 0; n < 4; ++n) corner[n] = g.coordinates(nd[n]);
        const auto axes = g.axes(e);
        const double half = 0.5 * g.thickness(e);
        int point = 0;
        for (int k = 0; k < 2; ++k) {
            const double zeta = k == 0 ? -1.0 : 1.0;
            for (int j = 0; j < grid; ++j)
                for (int i = 0; i < grid; ++i) {
                    const bool centre = !eight && i == 1 && j == 1;
                    if (!eight && !centre && (i == 1 || j == 1)) {
                        r.push_back(-1);
                        continue;
                    }
                    const double xi = eight ? 2.0 * i - 1.0 : i - 1.0, eta = eight ? 2.0 * j - 1.0 : j - 1.0;
                    const std::array<double, 4> shape = {(1 - xi) * (1 - eta) / 4, (1 + xi) * (1 - eta) / 4,
                                                         (1 + xi) * (1 + eta) / 4, (1 - xi) * (1 + eta) / 4};
                    r.push_back(static_cast<float>(++point));
                    for (std::size_t c3 = 0; c3 < 3; ++c3) {
                        double x = zeta * half * axes[6 + c3];
                        for (std::size_t n = 0; n < 4; ++n) x += shape[n] * corner[n][c3];
                        r.push_back(static_cast<float>(x));
                    }
                }
        }
        for (float a : axes) r.push_back(a);
        r[0] = static_cast<float>(r.size());
        put("RDPOINTS", r);
    }
    // Result cases and stresses.
    const int loads = std::max(p.external_load_cases, 0);
    declare("RDRESREF", {c.cases + loads}, 1);
    for (int k = 1; k <= loads; ++k)
        put("RDRESREF", {10, static_cast<float>(k), 0, 1, 0, 0, 1, 11, 1, static_cast<float>(k)});
    for (int k = 1; k <= c.cases; ++k)
        put("RDRESREF", {13, static_cast<float>(k + loads), 0, static_cast<float>(k + loads), 2, 1, 2, 5, 1,
                         static_cast<float>(panel_heading(p, k)), 7, 1, static_cast<float>(panel_frequency(p, k))});
    declare("RVSTRESS", {c.cases + loads, c.elements}, 2);
    std::vector<float> r(static_cast<std::size_t>(5 + points * kComponents * 2));
    for (int k = 1; k <= c.cases && status >= 0; ++k) {
        for (int e = 1; e <= c.elements; ++e) {
            r[0] = static_cast<float>(r.size());
            r[1] = static_cast<float>(k + loads);
            r[2] = static_cast<float>(e);
            r[3] = 1;
            r[4] = static_cast<float>(type);
            std::size_t w = 5;
            for (int pt = 1; pt <= points; ++pt)
                for (int comp = 1; comp <= kComponents; ++comp) {
                    panel_stress(p, k, e, pt, comp, r[w], r[w + 1]);
                    w += 2;
                }
            if (e == p.not_a_number_element) r[5] = std::numeric_limits<float>::quiet_NaN();
            put("RVSTRESS", r);
        }
    }
    return status;
}

// Runs F with the working directory set to DIR, so that the file names
// stored in the file do not depend on where it was made.
template <class F>
int in_directory(const std::string& dir, F f) {
    const int here = ::open(".", O_RDONLY | O_DIRECTORY);
    if (here < 0) return -1;
    int st = -1;
    if (::chdir(dir.c_str()) == 0) {
        st = f();
        if (::fchdir(here) != 0) st = st < 0 ? st : -1;
    }
    ::close(here);
    return st;
}

}  // namespace

PanelParameters shipped_panel() {
    PanelParameters p;
    p.units = PanelUnits::kMetre;
    p.length = 2.4;
    p.width = 1.6;
    p.height = 0.3;
    return p;
}

double panel_length_unit(const PanelParameters& p) { return Metres(p) ? 1.0 : 0.001; }

PanelCounts panel_counts(const PanelParameters& p) {
    PanelCounts c;
    const Geometry g{p};
    c.nodes = g.plate_nodes() + p.stiffeners * g.web_nodes();
    c.plate_elements = p.nx * p.ny;
    c.web_elements = p.stiffeners * p.nh * p.nx;
    c.elements = c.plate_elements + c.web_elements;
    c.cases = p.directions * p.frequencies;
    return c;
}

bool panel_parameters_valid(const PanelParameters& p, std::string& reason) {
    reason.clear();
    if (p.nx < 1 || p.ny < 1 || p.nh < 1 || p.stiffeners < 0)
        reason = "element counts must be positive";
    else if (p.ny % (p.stiffeners + 1) != 0)
        reason = "NY must be a multiple of the number of stiffeners + 1";
    else if (p.directions < 1 || p.frequencies < 1)
        reason = "directions and frequencies must be positive";
    else if (p.number_width != 16 && p.number_width != 24)
        reason = "the number width must be 16 or 24";
    else if (p.shell_nodes != 4 && p.shell_nodes != 8)
        reason = "the shells must have 4 or 8 nodes";
    else if (!(p.length > 0 && p.width > 0 && p.height > 0))
        reason = "panel sizes must be positive";
    else if (static_cast<long long>(p.directions) * p.frequencies *
                 (static_cast<long long>(p.nx) * p.ny + static_cast<long long>(p.stiffeners) * p.nh * p.nx) >
             2000000000LL)
        reason = "too many stress records";
    return reason.empty();
}

double panel_heading(const PanelParameters& p, int case_number) {
    const int d = (case_number - 1) / p.frequencies;
    return 2.0 * std::numbers::pi * d / p.directions;
}

double panel_frequency(const PanelParameters& p, int case_number) {
    const int f = (case_number - 1) % p.frequencies;
    if (p.frequencies == 1) return kPeak;
    return 0.2 + 1.4 * f / (p.frequencies - 1);
}

void panel_stress(const PanelParameters& p, int case_number, int element, int point, int comp, float& re, float& im) {
    const Geometry g{p};
    const double theta = panel_heading(p, case_number);
    const double omega = panel_frequency(p, case_number);
    const double r = omega / kPeak;
    const double gain = 1.0 / std::sqrt((1 - r * r) * (1 - r * r) + (2 * kDamping * r) * (2 * kDamping * r));
    const double c2 = std::cos(theta) * std::cos(theta), s2 = 1.0 - c2;
    const double heading = comp == 1   ? 0.3 + 0.7 * c2
                           : comp == 2 ? 0.3 + 0.7 * s2
                                       : 0.2 + 0.5 * std::fabs(std::sin(2 * theta));
    const auto x = g.centroid(element);
    const double field =
        1.0 + 0.5 * std::sin(std::numbers::pi * x[0] / p.length) * std::cos(std::numbers::pi * x[1] / p.width);
    const double base = comp == 1 ? 40.0 : comp == 2 ? 25.0 : 12.0;
    const int surface = point > StressPoints(p) / 2 ? 1 : -1;  // the first half on the bottom surface
    double amplitude = base * gain * heading * field * (1.0 + 0.3 * surface);
    if (g.is_web(element)) amplitude *= 1.4 * (1.0 - 0.5 * x[2] / p.height);
    if (Metres(p)) amplitude *= kMetreStressScale;
    const double k = omega * omega / Gravity(p);
    const double phase =
        std::atan2(2 * kDamping * r, 1 - r * r) + k * (x[0] * std::cos(theta) + x[1] * std::sin(theta)) + 0.1 * comp;
    re = static_cast<float>(amplitude * std::cos(phase));
    im = static_cast<float>(amplitude * std::sin(phase));
}

int write_panel(const PanelParameters& p, std::string_view directory, std::string_view stem, unsigned kinds,
                bool overwrite, int IFILE) {
    std::string reason;
    if (!panel_parameters_valid(p, reason)) return 2;
    const std::string dir(directory), name(stem);
    if (name.empty() || name.find('/') != std::string::npos) return 2;
    const std::string base = dir + "/" + name;
    for (auto [kind, ext] :
         {std::pair{kPanelVqn, ".VQN"}, std::pair{kPanelVqf, ".VQF"}, std::pair{kPanelVqu, ".VQU"}}) {
        if ((kinds & kind) == 0) continue;
        if (exists(base + ext)) {
            if (!overwrite) return 1;
            if (::unlink((base + ext).c_str()) != 0) return 1;
        }
    }
    chunk_table_reset();
    if (kinds & kPanelVqn) {
        const int st = in_directory(dir, [&] {
            std::string status = "NEW";
            OPEN73(IFILE, "", name, ".VQN", status);
            if (status == "ERROR") return -1;
            int s = write_records(p);
            int ps = 0;
            if (s >= 0) PSEL73(1, ps);
            if (ps < 0) s = ps;
            int cs = 0;
            CLOS73(0, cs);
            chunk_table_reset();
            return s < 0 ? s : cs;
        });
        if (st != 0) return st;
    }
    for (bool formatted : {true, false}) {
        if ((kinds & (formatted ? kPanelVqf : kPanelVqu)) == 0) continue;
        const int unit = 77;
        support::OpenSettings os;
        os.file = base + (formatted ? ".VQF" : ".VQU");
        os.status = "NEW";
        os.form = formatted ? "FORMATTED" : "UNFORMATTED";
        if (support::UnitOpen(unit, os) != 0) return -1;
        int in = 0, out = unit, st = 0;
        GSEL73(in, "DEFAULT", out, formatted ? "FORMATTED" : "UNFORMATTED", 0, st);
        if (st >= 0 && formatted && p.number_width == 24) {
            // A FORMAT24 card first: every card after it has 24-wide fields.
            std::vector<float> format = {4, 24, 0, 0};
            int maxw = 4, fs = 0;
            PRES73("FORMAT24", 4, format, maxw, fs);
            if (fs < 0) st = fs;
            if (FileEntry* f = output_file(); f != nullptr && st >= 0) f->seq.width = 24;
        }
        int s = st < 0 ? st : write_records(p);
        for (float n : {1.0F, 0.0F}) {
            std::vector<float> end = {n, 0, 0, 0};
            int maxw = 4, es = 0;
            if (s >= 0) PRES73("IEND", 4, end, maxw, es);
            if (es < 0) s = es;
        }
        int cs = 0;
        CLOS73(0, cs);
        if (!formatted) {
            int ru = -unit, none = 0, gs = 0;
            GSEL73(none, "DEFAULT", ru, "UNFORMATTED", 0, gs);
        }
        support::UnitClose(unit);
        if (s < 0) return s;
    }
    return 0;
}

}  // namespace kalbro::interface_file
