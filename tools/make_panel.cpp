// make_panel: writes the synthetic stiffened plate panel as a results
// interface file (.VQN, and on request .VQF and .VQU).  A test and example
// tool; not part of the kalbro program.
//
//   make_panel [--out DIR] [--name STEM] [--units m|mm] [--nx N] [--ny N] [--stiffeners N]
//              [--nh N] [--directions N] [--frequencies N] [--vqf] [--vqu]
//              [--width 16|24] [--shell-nodes 4|8] [--length L] [--width-y L]
//              [--height L] [--overwrite]
//
// --units sets the model's units: m (newtons, metres, N/m2; stresses of one metre of wave
// amplitude, unless given) or mm (newtons, millimetres, N/mm2; stresses of one millimetre of
// wave amplitude); --width sets the number width of the .VQF file (16 unless given);
// --shell-nodes 8 makes eight-node shells with midside nodes (four-node shells unless given);
// --length, --width-y and --height give the panel's length along X, width along Y and web height
// in the length unit of --units (2.4, 1.6 and 0.3 m unless given).
//
// Defaults make the shipped example: make_panel --out examples --name PANEL
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "interface_file/example_model.h"
#include "interface_file/record_store.h"
#include "interface_file/toolkit.h"
#include "support/messages/dates_host.h"

using namespace kalbro;

namespace {

bool number(const char* text, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || v < 0 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

bool length(const char* text, double& out) {
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (!end || end == text || *end != '\0' || !std::isfinite(v) || v <= 0.0 || v > 1.0e7) return false;
    out = v;
    return true;
}

int usage() {
    std::fprintf(stderr,
                 "usage: make_panel [--out DIR] [--name STEM] [--units m|mm] [--nx N] [--ny N] [--stiffeners N]\n"
                 "                  [--nh N] [--directions N] [--frequencies N] [--vqf] [--vqu] [--width 16|24]\n"
                 "                  [--shell-nodes 4|8] [--length L] [--width-y L] [--height L] [--overwrite]\n"
                 "  --units m   newtons, metres and N/m2, stresses of one metre of wave amplitude (the default)\n"
                 "  --units mm  newtons, millimetres and N/mm2, stresses of one millimetre of wave amplitude\n"
                 "  --length, --width-y, --height: the panel's length along X, width along Y and web height\n"
                 "              in the length unit of --units (2.4, 1.6 and 0.3 m; 2400, 1600 and 300 mm)\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    interface_file::PanelParameters p = interface_file::shipped_panel();
    std::optional<double> sizes[3];  // length, width, height as given
    std::string out = ".", name = "PANEL";
    unsigned kinds = interface_file::kPanelVqn;
    bool overwrite = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](int& v) { return i + 1 < argc && number(argv[++i], v); };
        if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "--name" && i + 1 < argc) {
            name = argv[++i];
        } else if (a == "--units" && i + 1 < argc) {
            const std::string u = argv[++i];
            if (u == "m")
                p.units = interface_file::PanelUnits::kMetre;
            else if (u == "mm")
                p.units = interface_file::PanelUnits::kMillimetre;
            else
                return usage();
        } else if (a == "--nx") {
            if (!value(p.nx)) return usage();
        } else if (a == "--ny") {
            if (!value(p.ny)) return usage();
        } else if (a == "--stiffeners") {
            if (!value(p.stiffeners)) return usage();
        } else if (a == "--nh") {
            if (!value(p.nh)) return usage();
        } else if (a == "--directions") {
            if (!value(p.directions)) return usage();
        } else if (a == "--frequencies") {
            if (!value(p.frequencies)) return usage();
        } else if (a == "--width") {
            if (!value(p.number_width)) return usage();
        } else if (a == "--length" || a == "--width-y" || a == "--height") {
            double size = 0.0;
            if (i + 1 >= argc || !length(argv[++i], size)) return usage();
            sizes[a == "--length" ? 0 : a == "--width-y" ? 1 : 2] = size;
        } else if (a == "--shell-nodes") {
            if (!value(p.shell_nodes)) return usage();
        } else if (a == "--vqf") {
            kinds |= interface_file::kPanelVqf;
        } else if (a == "--vqu") {
            kinds |= interface_file::kPanelVqu;
        } else if (a == "--overwrite") {
            overwrite = true;
        } else {
            return usage();
        }
    }
    // Sizes not given are the example's in the chosen unit.
    const interface_file::PanelParameters example = p.units == interface_file::PanelUnits::kMetre
                                                        ? interface_file::shipped_panel()
                                                        : interface_file::PanelParameters{};
    p.length = sizes[0].value_or(example.length);
    p.width = sizes[1].value_or(example.width);
    p.height = sizes[2].value_or(example.height);
    std::string reason;
    if (!interface_file::panel_parameters_valid(p, reason)) {
        std::fprintf(stderr, "make_panel: %s\n", reason.c_str());
        return 2;
    }
    std::string inst(80, ' '), proc(80, ' '), os(80, ' ');
    int host = 0, lc = 0;
    support::UTHOST(inst, proc, os, host, lc);
    int ncda = 10;
    const std::int64_t ctrl[2] = {10, 11};
    std::int64_t units[4] = {12, 13, 14, 15};
    int st = host;
    interface_file::VQFTOL(6, -1, ncda, ctrl, 4, units, st);
    if (st != 0) {
        std::fprintf(stderr, "make_panel: the toolkit did not start (%d)\n", st);
        return 1;
    }
    const int rc = interface_file::write_panel(p, out, name, kinds, overwrite);
    if (rc == 1)
        std::fprintf(stderr, "make_panel: %s/%s exists (use --overwrite)\n", out.c_str(), name.c_str());
    else if (rc != 0)
        std::fprintf(stderr, "make_panel: writing failed (%d)\n", rc);
    return rc == 0 ? 0 : 1;
}
