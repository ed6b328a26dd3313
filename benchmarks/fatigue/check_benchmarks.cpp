// Speed of the bookkeeping of a fatigue run: the usage-factor records of 20 000 checked elements
// written with KBUSEW (the key index of the usage factors switched off, as the check drivers
// do), then the summary KBRSUM (sort keys, key index, summary box), on a model
// database with the superelement's tables. Records per second are reported.
//
// ElementCheck: the stochastic check of the whole benchmark panel (20 000 four-node shells,
// 4 headings x 25 frequencies) by the built program, on the panel in metres (ElementCheck/metre:
// the shipped example's units, the panel make_panel makes by default with --nx 100 --ny 180
// --stiffeners 4 --nh 5 --directions 4 --frequencies 25) and in millimetres (ElementCheck, whose
// stresses lie far above the SN curve's switch). A first session (not timed) transfers the
// panel, defines a scatter diagram of 50 sea states for the four directions, selects every
// shell and assigns the SN curve and K-factors; each iteration is one session that runs
// RUN FATIGUE-CHECK of every shell (8 check points each, 160 000 in all), with the part results
// not saved and saved. Check points per second are reported (the session's opening of the
// model is in the time).
//
// ElementCheckFloor is the arithmetic floor of that check beside it, computing what the check
// computes with nothing read from a file, on one core: for the same 160 000 check points, the
// spectral moments m0, m1, m2 and m4 of the 4 headings x 50 sea-state spectra from the 25
// transfer-function magnitudes of each heading (the linear interpolation onto the 201-point
// frequency grid and the grid's trapezoidal weights folded into precomputed coefficients of
// the magnitudes' squares and neighbouring products), the moments of the 4 wave directions x 50
// sea states summed over the headings with the spreading weights, and the narrow-band damage of
// each of those 200 sea states under the two-slope curve in closed form (for the slopes 3 and 5
// the incomplete gamma functions of 2.5 and 3.5 follow from one complementary error function).
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/environment_test_support.h"
#include "database/database_records.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "fatigue/check/run_record.h"
#include "fatigue/check/usage_records.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/record_lookup.h"
#include "fatigue/results/result_tables.h"
#include "fatigue/results/run_state.h"
#include "interface_file/example_model.h"
#include "interface_file/toolkit.h"
#include "support/messages/dates_host.h"

namespace kf = kalbro::fatigue;
namespace kd = kalbro::database;
namespace et = kalbro::environment::testing;

namespace {

constexpr std::int32_t kElements = 20000;

void SuperelementTables(std::int32_t& st) {
    kd::DEDYDT(st);
    kf::KBTMEM(st);
    kf::KBTUSE(st);
    kf::KBTHOT(st);
    kf::KBTRUN(st);
}

bool MakeModel(const std::string& file) {
    if (et::CreateModel(file, {.withSlk = true, .installLibrary = false}) != 0) return false;
    std::int32_t st = 0;
    kd::DADETC("RUN NAME", "      R1", " ", st);
    kd::DADETC("CHECK TYPE", "FATIGUE", " ", st);
    kd::DADERC("MAX FACTOR", 0.0f, " ", st);
    kd::DADERC("MAX SEA USAGE FACTOR", 0.0f, " ", st);
    kd::DADEIC("ELEMENTS SO FAR", 0, " ", st);
    std::array<char, 80> text{};
    text.fill(' ');
    std::int32_t mxtab = 64, mxfld = 320, msdir = 268435456;
    kd::DSDIRO(et::kModelUnit, 2, kd::JNEWRW, 0, kd::JCOMON, text, mxtab, mxfld, msdir, st);
    if (st != 0) return false;
    kd::DEDIDT(st);
    SuperelementTables(st);
    kd::DSDIRU(et::kModelUnit, 2, 0, " ", st);
    kd::DEDCID(st);
    kd::SETDIR(2, st);
    kf::ApplicationStateReset();
    kf::RunStateReset();
    return st == 0;
}

void RunBookkeeping(benchmark::State& state) {
    et::Messages::Install();
    et::TempDir temp;
    if (!MakeModel(temp.File("bookkeeping.mdb"))) {
        state.SkipWithError("model database not made");
        return;
    }
    std::int32_t run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        kf::RunRecordFields fields;
        fields.name = "R" + std::to_string(++run);
        kf::RunState& rs = kf::TheRunState();
        rs.CheckKind = "HOTSPOT ";  // no member walk: the records alone are measured
        rs.WnlSectorOption = 1;
        std::int32_t st = 0;
        kf::KBRUNR("PUT", fields, st);
        kd::DACHRC("MAX FACTOR", 0.0f);
        kd::DACHRC("MAX SEA USAGE FACTOR", 0.0f);
        kf::RunMaxima maxima;
        kf::UsagePoint p;
        p.runRecord = rs.RunRecordAddress;
        p.checkPoints = "STRS-PNT";
        p.snCurve = "DNV-C";
        state.ResumeTiming();
        // The check drivers keep the key index of the usage factors unsorted during the writes.
        kf::GCSORT("MEMBER", "OFF");
        for (std::int32_t k = 0; k < kElements; ++k) {
            p.element = std::to_string(k + 1);
            p.usage = 0.001f * static_cast<float>(k % 997);
            p.seaStateUsage = 0.5f * p.usage;
            p.position = k % 8 + 1;
            kf::KBUSEW(p, maxima, st);
        }
        kf::KBRSUM("MEMBER", rs.RunRecordAddress, maxima, st);
        state.PauseTiming();
        et::Messages::Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kElements);
    et::CloseModel();
}

// ---- The element check of the whole panel, through the program.

namespace itf = kalbro::interface_file;

// 100 x 180 plate shells and 4 webs of 5 x 100 shells: 20 000 four-node shells;
// 4 headings x 25 frequencies: 100 load cases. In metres, the shipped example's sizes (as
// make_panel makes it); in millimetres, 20 x 18 x 1 m.
itf::PanelParameters BenchmarkPanel(bool metre) {
    itf::PanelParameters p = metre ? itf::shipped_panel() : itf::PanelParameters{};
    p.nx = 100;
    p.ny = 180;
    p.stiffeners = 4;
    p.nh = 5;
    if (!metre) {
        p.length = 20000.0;
        p.width = 18000.0;
        p.height = 1000.0;
    }
    p.directions = 4;
    p.frequencies = 25;
    return p;
}

// Runs the program in line mode on the model with the command file; its output is thrown away.
// The exit status, or -1.
int RunSession(const std::string& folder, const std::string& status, const std::string& commands) {
    {
        std::ofstream out(folder + "/bench.jnl");
        out << commands;
    }
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (::chdir(folder.c_str()) != 0) ::_exit(127);
        std::FILE* sink = std::freopen("session.log", "w", stdout);
        (void)sink;
        const std::string name = "/NAME=BENCH", st = "/STATUS=" + status, file = "/COMMAND-FILE=bench.jnl";
        ::execl(KALBRO_PROGRAM, KALBRO_PROGRAM, "-L", name.c_str(), st.c_str(), file.c_str(), nullptr);
        ::_exit(127);
    }
    int wstatus = 0;
    if (::waitpid(child, &wstatus, 0) != child || !WIFEXITED(wstatus)) return -1;
    return WEXITSTATUS(wstatus);
}

// Writes the panel in a child process (the toolkit is started there).
int WritePanel(const std::string& folder, bool metre) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        std::string inst(80, ' '), proc(80, ' '), os(80, ' ');
        int host = 0, lc = 0;
        kalbro::support::UTHOST(inst, proc, os, host, lc);
        int ncda = 10, st = host;
        const std::int64_t ctrl[2] = {10, 11};
        std::int64_t units[4] = {12, 13, 14, 15};
        itf::VQFTOL(6, -1, ncda, ctrl, 4, units, st);
        if (st != 0) ::_exit(2);
        ::_exit(itf::write_panel(BenchmarkPanel(metre), folder, "PANEL", itf::kPanelVqn, true) == 0 ? 0 : 3);
    }
    int wstatus = 0;
    if (::waitpid(child, &wstatus, 0) != child || !WIFEXITED(wstatus)) return -1;
    return WEXITSTATUS(wstatus);
}

// The model with the panel transferred and prepared for the runs, made once. Empty when all
// went well, else what failed.
struct PanelModel {
    std::string folder;
    std::string failure;
    int runs = 0;
};

// Removes the folder when the program ends (its panel file is about 550 MB).
struct FolderRemoval {
    std::string folder;
    ~FolderRemoval() {
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
};

PanelModel MakePanelModel(bool metre) {
    {
        PanelModel r;
        r.folder = (std::filesystem::temp_directory_path() /
                    ("kalbro_check_bench_" + std::string(metre ? "m_" : "mm_") + std::to_string(::getpid())))
                       .string();
        std::error_code ec;
        std::filesystem::create_directories(r.folder, ec);
        if (ec || WritePanel(r.folder, metre) != 0) {
            r.failure = "the panel could not be written";
            return r;
        }
        // 50 sea states: Hs 1 .. 10 m, Tz 4 .. 12 s, equally likely.
        std::string sea =
            "CREATE WAVE-STATISTICS NAME BENCHSEA DESCRIPTION 'Benchmark sea' TYPE SCATTER-DIAGRAM "
            "INPUT PROBABILITY SEA-STATES (";
        for (int h = 1; h <= 10; ++h)
            for (int t = 4; t <= 12; t += 2) sea += " " + std::to_string(h) + " " + std::to_string(t) + " 0.02";
        sea += " ) ;\nCREATE WAVE-SPREADING-FUNCTION NAME COS2 TYPE COSINE-POWER POWER 2 ;\n";
        for (const char* d : {"0", "90", "180", "270"}) {
            sea += std::string("ASSIGN WAVE-STATISTICS DIRECTION ") + d + " NAME BENCHSEA ;\n";
            sea += std::string("ASSIGN WAVE-DIRECTION-PROBABILITY DIRECTION ") + d + " PROBABILITY 0.25 ;\n";
        }
        sea +=
            "ASSIGN WAVE-SPECTRUM-SHAPE NAME BENCHSEA SPECTRUM-TYPE JONSWAP GAMMA 3.3 SIGMA-A 0.07 SIGMA-B 0.09 "
            "SEA-STATES ALL ;\n";
        const std::string commands =
            "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
            "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Benchmark panel' ;\n" +
            sea +
            "DEFINE ALLOW-WNL-SECTOR-ANGLE ON ;\nSELECT ELEMENTS ONLY ALL ;\n"
            "ASSIGN FATIGUE-ELEMENT SN-CURVE ELEMENT-NAME ALL SN-CURVE-NAME HWQ2010_D-AIR ;\n"
            "ASSIGN FATIGUE-ELEMENT K-FACTORS ELEMENT-NAME ALL KGEOMETRIC 1.0 KWELD 1.5 KECCENTRICITY 1.0 "
            "KANGULAR 1.0 KLATERAL 1.0 ;\nEXIT\n";
        if (RunSession(r.folder, "NEW", commands) != 0) r.failure = "the model was not made: see session.log";
        return r;
    }
}

// The panel models, made on first use; each folder goes when the program ends (the millimetre
// one's first, so that the two panels are not both on disc longer than needed).
PanelModel& ThePanelModel(bool metre) {
    if (metre) {
        static PanelModel m = MakePanelModel(true);
        static const FolderRemoval removal{m.folder};
        return m;
    }
    static PanelModel m = MakePanelModel(false);
    static const FolderRemoval removal{m.folder};
    return m;
}

void ElementCheck(benchmark::State& state, bool saved, bool metre) {
    PanelModel& model = ThePanelModel(metre);
    if (!model.failure.empty()) {
        state.SkipWithError(model.failure.c_str());
        return;
    }
    const itf::PanelCounts counts = itf::panel_counts(BenchmarkPanel(metre));
    const double points = 8.0 * counts.elements;
    for (auto _ : state) {
        const std::string run = "B" + std::to_string(++model.runs);
        const std::string commands =
            "DEFINE ALLOW-WNL-SECTOR-ANGLE ON ;\nSELECT ELEMENTS ONLY ALL ;\n"
            "RUN FATIGUE-CHECK NAME " +
            run + (saved ? " ;\n" : " SAVE-ELEMENT-RESULTS NO ;\n") + "EXIT\n";
        if (RunSession(model.folder, "OLD", commands) != 0) {
            state.SkipWithError("the run failed: see session.log");
            break;
        }
    }
    state.counters["check_points"] = points;
    state.counters["rate"] = benchmark::Counter(points, benchmark::Counter::kIsIterationInvariantRate);
}

// The floor's fixed inputs: the coefficients that give the moments of each sea-state spectrum
// from a heading's magnitudes, the spreading weights and the SN curve.
constexpr std::size_t kHeadings = 4, kFrequencies = 25, kSpectra = 50, kGrid = 201, kMoments = 4;
constexpr std::size_t kProducts = 2 * kFrequencies - 1;  // h_i^2, then h_i h_(i+1)

struct FloorInputs {
    // coefficients[q * kSpectra * kMoments + j * kMoments + k]: moment k of spectrum j from
    // product q (single precision, as the check's moments), so that the sums of all the spectra
    // and moments of a product run side by side in vector registers, each in its own order.
    std::vector<float> coefficients = std::vector<float>(kProducts * kSpectra * kMoments, 0.0f);
    // spreading[d * kHeadings + h]: the weight of heading h in wave direction d, times 1/4.
    std::array<double, kHeadings * kHeadings> spreading{};
    std::array<double, kSpectra> heights{};
    double life_seconds = 20.0 * 3.15576e7;
};

FloorInputs MakeFloorInputs() {
    FloorInputs in;
    // Transfer-function frequencies 0.2 .. 2.0 rad/s; the grid 0.1 .. 2.1 rad/s.
    std::array<double, kFrequencies> w{};
    for (std::size_t i = 0; i < kFrequencies; ++i) w[i] = 0.2 + 1.8 * static_cast<double>(i) / (kFrequencies - 1);
    for (std::size_t j = 0; j < kSpectra; ++j) {
        const double tz = 4.0 + 2.0 * static_cast<double>(j % 5);
        in.heights[j] = 1.0 + static_cast<double>(j / 5);
        const double wp = 2.0 * 3.141592653589793 / (1.4 * tz);
        for (std::size_t g = 0; g < kGrid; ++g) {
            const double x = 0.1 + 2.0 * static_cast<double>(g) / (kGrid - 1);
            if (x < w[0] || x > w[kFrequencies - 1]) continue;
            // A Pierson-Moskowitz shape of unit height; the grid's trapezoidal weight.
            const double r = wp / x;
            const double spectrum = 0.3125 * std::pow(r, 4.0) / x * std::exp(-1.25 * std::pow(r, 4.0));
            const double weight = (g == 0 || g == kGrid - 1 ? 0.5 : 1.0) * 2.0 / (kGrid - 1);
            std::size_t i = 0;
            while (i + 2 < kFrequencies && x > w[i + 1]) ++i;
            const double beta = (x - w[i]) / (w[i + 1] - w[i]), alpha = 1.0 - beta;
            const std::array<double, kMoments> power = {1.0, x, x * x, x * x * x * x};
            for (std::size_t k = 0; k < kMoments; ++k) {
                const double f = weight * spectrum * power[k];
                auto at = [&](std::size_t q) -> float& {
                    return in.coefficients[q * kSpectra * kMoments + j * kMoments + k];
                };
                at(i) += static_cast<float>(f * alpha * alpha);
                at(i + 1) += static_cast<float>(f * beta * beta);
                at(kFrequencies + i) += static_cast<float>(f * 2.0 * alpha * beta);
            }
        }
    }
    for (std::size_t d = 0; d < kHeadings; ++d)
        for (std::size_t h = 0; h < kHeadings; ++h) {
            const double angle = 1.5707963267948966 * (static_cast<double>(h) - static_cast<double>(d));
            const double c = std::cos(angle);
            in.spreading[d * kHeadings + h] = 0.25 * std::max(c * c, 0.0);
        }
    return in;
}

// Narrow-band damage of one sea state under the two-slope curve of slopes 3 (above the switch)
// and 5 (below): nu T [s^3/a1 Gamma(2.5, x) + s^5/a2 (Gamma(3.5) - Gamma(3.5, x))], s the
// Rayleigh range scale 2 sqrt(2 m0), x = (switch / s)^2, with Gamma(0.5, x) = sqrt(pi) erfc(sqrt x)
// and Gamma(a + 1, x) = a Gamma(a, x) + x^a e^-x.
double TwoSlopeDamage(double m0, double m2, double life) {
    constexpr double kSwitch = 52.63, kInverseA1 = 6.854882e-13, kInverseA2 = 2.477422e-16;  // D curve, MPa
    constexpr double kSqrtPi = 1.7724538509055160, kGamma35 = 3.3233509704478426;
    if (!(m0 > 0.0)) return 0.0;
    const double s = 2.0 * std::sqrt(2.0 * m0);
    const double r = kSwitch / s, x = r * r, root = r;
    const double e = std::exp(-x);
    const double g05 = kSqrtPi * std::erfc(root);
    const double g15 = 0.5 * g05 + root * e;
    const double g25 = 1.5 * g15 + x * root * e;
    const double g35 = 2.5 * g25 + x * x * root * e;
    const double s2 = s * s, s3 = s2 * s, s5 = s3 * s2;
    const double nu = std::sqrt(m2 / m0) * 0.15915494309189535;
    return nu * life * (s3 * kInverseA1 * g25 + s5 * kInverseA2 * (kGamma35 - g35));
}

void ElementCheckFloor(benchmark::State& state, bool metre) {
    constexpr std::size_t kPool = 4096;
    static const FloorInputs in = MakeFloorInputs();
    const itf::PanelCounts counts = itf::panel_counts(BenchmarkPanel(metre));
    const std::size_t points = 8 * static_cast<std::size_t>(counts.elements);
    // Magnitudes of the transfer functions (MPa a metre of wave): about the switch for the
    // metre panel's sea states, far above it in millimetres.
    const double level = metre ? 8.0 : 400.0;
    std::vector<float> transfer(kPool * kHeadings * kFrequencies);
    for (std::size_t i = 0; i < transfer.size(); ++i)
        transfer[i] = static_cast<float>(level * (1.1 + std::sin(0.37 * static_cast<double>(i))));
    std::array<float, kHeadings * kSpectra * kMoments> moments{};
    std::array<float, kProducts> products{};
    for (auto _ : state) {
        double total = 0.0;
        for (std::size_t p = 0; p < points; ++p) {
            const float* h = transfer.data() + (p % kPool) * kHeadings * kFrequencies;
            for (std::size_t hd = 0; hd < kHeadings; ++hd) {
                const float* m = h + hd * kFrequencies;
                for (std::size_t i = 0; i < kFrequencies; ++i) products[i] = m[i] * m[i];
                for (std::size_t i = 0; i + 1 < kFrequencies; ++i) products[kFrequencies + i] = m[i] * m[i + 1];
                float* out = moments.data() + hd * kSpectra * kMoments;
                std::fill_n(out, kSpectra * kMoments, 0.0f);
                for (std::size_t q = 0; q < kProducts; ++q) {
                    const float* c = in.coefficients.data() + q * kSpectra * kMoments;
                    const float pq = products[q];
                    for (std::size_t jk = 0; jk < kSpectra * kMoments; ++jk) out[jk] += c[jk] * pq;
                }
            }
            for (std::size_t d = 0; d < kHeadings; ++d) {
                for (std::size_t j = 0; j < kSpectra; ++j) {
                    std::array<double, kMoments> sea{};
                    const double h2 = in.heights[j] * in.heights[j];
                    for (std::size_t hd = 0; hd < kHeadings; ++hd) {
                        const double weight = in.spreading[d * kHeadings + hd] * h2;
                        const float* m = moments.data() + (hd * kSpectra + j) * kMoments;
                        for (std::size_t k = 0; k < kMoments; ++k) sea[k] += weight * m[k];
                    }
                    total += TwoSlopeDamage(sea[0], sea[2], in.life_seconds) + 1e-30 * (sea[1] + sea[3]);
                }
            }
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["check_points"] = static_cast<double>(points);
    state.counters["rate"] =
        benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsIterationInvariantRate);
}

void ElementCheckNotSaved(benchmark::State& state) { ElementCheck(state, false, false); }
void ElementCheckSaved(benchmark::State& state) { ElementCheck(state, true, false); }
void ElementCheckMetre(benchmark::State& state) { ElementCheck(state, false, true); }
void ElementCheckFloorMillimetre(benchmark::State& state) { ElementCheckFloor(state, false); }
void ElementCheckFloorMetre(benchmark::State& state) { ElementCheckFloor(state, true); }

}  // namespace

BENCHMARK(RunBookkeeping)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ElementCheckFloorMetre)
    ->Name("ElementCheckFloor/metre")
    ->Unit(benchmark::kSecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK(ElementCheckMetre)->Name("ElementCheck/metre")->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(ElementCheckFloorMillimetre)
    ->Name("ElementCheckFloor")
    ->Unit(benchmark::kSecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK(ElementCheckNotSaved)->Name("ElementCheck")->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(ElementCheckSaved)->Name("ElementCheck/saved")->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

BENCHMARK_MAIN();
