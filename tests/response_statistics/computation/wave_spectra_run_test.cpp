// The library's wave spectra typed in line mode: a full range and single parametric spectra, a
// user table, a change, each checked in what the program says and what the model holds after
// EXIT; refused input ends the program with status 1 and stores nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "common/program_run.h"
#include "environment/definitions/tables/table_accessors.h"
#include "fatigue/spectral/spectra/grid_spectra.h"
#include "fatigue/spectral/spectra/wave_function_tables.h"
#include "response_statistics/tables/table_access.h"
#include "support/text_handling.h"
#include "ui/item_tree/builtin_menu.h"

namespace kalbro::application::program_test {
namespace {

struct Stored {
    std::string type, text;
    std::vector<float> parameters, x, y;
};

// The function named as the model holds it (common directory); type empty when missing.
Stored Spectrum(std::string_view name) {
    Stored s;
    std::string type(16, ' '), texts(3 * 72, ' ');
    std::array<std::int32_t, 2> scales{};
    std::vector<float> p(9, 0.0f);
    std::int32_t count = 9, st = 0;
    environment::EFFUNA("GET", support::PadBlank(name, 8), type, texts, 72, scales, count, p, st);
    if (st != 0) return s;
    s.type = support::TrimBlank(type);
    s.text = support::TrimBlank(std::string_view(texts).substr(0, 72));
    p.resize(static_cast<std::size_t>(std::clamp(count, 0, 9)));
    s.parameters = p;
    s.x.assign(fatigue::kMaxFunctionPoints, 0.0f);
    s.y.assign(fatigue::kMaxFunctionPoints, 0.0f);
    std::int32_t n = 0;
    fatigue::WVFUNG(support::PadBlank(name, 8), n, s.x, s.y, st);
    s.x.resize(static_cast<std::size_t>(std::max(0, n)));
    s.y.resize(s.x.size());
    return s;
}

// The built-in menu with the print of wave spectra offered.
std::string MenuWithSpectrumPrint() {
    std::string text;
    for (std::string line : ui::KxBuiltInFrameText()) {
        if (line.find("EFPriWSpc }") != std::string::npos) {
            const std::string hidden = " IfState \"NotUsed\"";
            const std::size_t at = line.find(hidden);
            if (at != std::string::npos) line.erase(at, hidden.size());
        }
        text += line + "\n";
    }
    return text;
}

constexpr std::string_view kCreate = "CREATE WAVE-SPECTRUM NAME ";

TEST(WaveSpectraRun, SpectraAreCreatedChangedAndSurviveASecondSession) {
    RunFolder run("rswave");
    float unitM0 = 0.0f;
    const ProgramResult first = RunCommands(
        run.Path(), "M", "NEW",
        std::string(kCreate) +
            "SEA DESCRIPTION 'North Sea' SPECTRUM-TYPE PIERSON-MOSKOWITZ RANGE FULL-RANGE MINIMUM-TZ 4 MAXIMUM-TZ 5 "
            "INCREMENT 0.4 ;\n" +
            std::string(kCreate) +
            "PM48 DESCRIPTION 'single' SPECTRUM-TYPE PIERSON-MOSKOWITZ RANGE SINGLE HS 4 TZ 8 ;\n" +
            std::string(kCreate) +
            "JON1 DESCRIPTION 'flat' SPECTRUM-TYPE JONSWAP RANGE SINGLE PARAMETERS HS-TZ HS 4 TZ 8 GAMMA 1 SIGMA-A "
            "0.07 SIGMA-B 0.09 ;\n" +
            std::string(kCreate) +
            "USR DESCRIPTION 'table' SPECTRUM-TYPE USER-SPECIFIED PAIRS ( 1.0 2.0 0.5 1.0 ) ;\n" + "EXIT\n");
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    EXPECT_TRUE(first.Has("Creating full range of Pierson Moskowitz spectra named")) << first.out;
    EXPECT_TRUE(first.Has("from SEA1 (Tz = 4.0) to SEA4 (Tz = 5.0)")) << first.out;
    EXPECT_TRUE(first.Has("Created Pierson Moskowitz spectrum PM48 with Hs =")) << first.out;
    EXPECT_TRUE(first.Has("Created user defined wave spectrum: USR")) << first.out;
    {
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        // The family: unit height, steps of 0.4 from 4 and the last one cut to the maximum, texts
        // with their period.
        const std::array<float, 4> tz = {4.0f, 4.4f, 4.8f, 5.0f};
        for (int k = 1; k <= 4; ++k) {
            SCOPED_TRACE(k);
            const Stored s = Spectrum("SEA" + std::to_string(k));
            EXPECT_EQ(s.type, "WAV-SPC-PM");
            ASSERT_EQ(s.parameters.size(), 4u);
            EXPECT_EQ(s.parameters[0], 201.0f);
            EXPECT_EQ(s.parameters[1], 1.0f);
            EXPECT_NEAR(s.parameters[2], tz[static_cast<std::size_t>(k - 1)], 1e-5f);
            EXPECT_EQ(s.x.size(), 201u);
        }
        EXPECT_EQ(Spectrum("SEA2").text, "North Sea: Tz = 4.4");
        const Stored unit = Spectrum("SEA2");
        unitM0 = fatigue::WVMOMS(201, unit.x, unit.x, unit.y).m0;
        EXPECT_TRUE(Spectrum("SEA5").type.empty());
        // Pierson-Moskowitz Hs 4, Tz 8: the grid moments give Hs back, the peak period is 1.4077 Tz.
        const Stored pm = Spectrum("PM48");
        ASSERT_EQ(pm.x.size(), 201u);
        // The grid moments give Hs back up to the energy outside the grid: A w^-5 exp(-B w^-4) holds
        // exp(-B b^-4) - exp(-B a^-4) of its m0 between a and b, B = 16 pi^3 / Tz^4.
        const fatigue::GridMoments m = fatigue::WVMOMS(201, pm.x, pm.x, pm.y);
        const double b = 16.0 * std::pow(3.14159265358979, 3) / std::pow(8.0, 4);
        const double inside = std::exp(-b / std::pow(pm.x.back(), 4)) - std::exp(-b / std::pow(pm.x.front(), 4));
        EXPECT_NEAR(m.hs, 4.0 * std::sqrt(inside), 0.01);
        EXPECT_NEAR(6.2831855f / pm.parameters[3] / pm.parameters[2], 1.4077158f, 1e-3f);
        EXPECT_EQ(pm.text, "single");
        // JONSWAP with gamma 1 has the Pierson-Moskowitz shape (its peak period from Tz is the
        // engine's fit, so within a few per cent).
        const Stored jon = Spectrum("JON1");
        EXPECT_EQ(jon.type, "WAV-SPC-JONSWAP");
        ASSERT_EQ(jon.y.size(), pm.y.size());
        for (std::size_t i = 0; i < pm.y.size(); ++i) EXPECT_NEAR(jon.y[i], pm.y[i], 0.03f * pm.y[i] + 1e-7f) << i;
        ASSERT_EQ(jon.parameters.size(), 9u);
        EXPECT_EQ(jon.parameters[8], 1.0f);
        // The user table is stored sorted by frequency with its count, Hs and Tz.
        const Stored usr = Spectrum("USR");
        EXPECT_EQ(usr.type, "WAV-SPC-USER");
        EXPECT_EQ(usr.x, (std::vector<float>{0.5f, 1.0f}));
        EXPECT_EQ(usr.y, (std::vector<float>{1.0f, 2.0f}));
        ASSERT_EQ(usr.parameters.size(), 3u);
        EXPECT_EQ(usr.parameters[0], 2.0f);
        // m0 = 0.75 over [0.5, 1]: Hs = 4 sqrt(0.75).
        EXPECT_NEAR(usr.parameters[1], 4.0f * std::sqrt(0.75f), 1e-3f);
    }
    // A second session changes the height of a family member: m0 grows with its square.
    ASSERT_TRUE(WriteFile(run.File("second.jnl"),
                          "CHANGE WAVE-SPECTRUM NAME SEA2 DESCRIPTION 'higher' SPECTRUM-TYPE PIERSON-MOSKOWITZ HS 3 "
                          "TZ 4.4 ;\nPRINT WAVE-SPECTRUM PRINT SPECTRUM-STATISTICS NAME ( SEA2 USR ) ;\nEXIT\n"));
    ASSERT_TRUE(WriteFile(run.File("menu.txt"), MenuWithSpectrumPrint()));
    const ProgramResult second =
        RunProgram(run.Path(), {"/NAME=M", "/STATUS=OLD", "/COMMAND-FILE=second.jnl", "/MENUFILE=menu.txt"});
    EXPECT_FALSE(second.Has("legal alternative")) << second.out;
    EXPECT_TRUE(second.Has("SEA2     3.000E+00   4.400")) << second.out;
    EXPECT_TRUE(second.Has("USR      3.464E+00")) << second.out;
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    {
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        const Stored s = Spectrum("SEA2"), t = Spectrum("SEA1");
        EXPECT_EQ(s.text, "higher");
        ASSERT_EQ(s.parameters.size(), 4u);
        EXPECT_EQ(s.parameters[1], 3.0f);
        ASSERT_EQ(s.y.size(), 201u);
        const float m0 = fatigue::WVMOMS(201, s.x, s.x, s.y).m0;
        EXPECT_NEAR(m0, 9.0f * unitM0, 1e-4f * m0);
        EXPECT_EQ(t.text, "North Sea: Tz = 4.0");
    }
}

TEST(WaveSpectraRun, RefusedSpectraEndTheRunAndStoreNothing) {
    RunFolder run("rswavebad");
    ASSERT_EQ(RunCommands(run.Path(), "M", "NEW",
                          std::string(kCreate) +
                              "PM1 DESCRIPTION 'one' SPECTRUM-TYPE PIERSON-MOSKOWITZ RANGE SINGLE HS 2 TZ 6 ;\nEXIT\n")
                  .status,
              0);
    struct Case {
        const char* tag;
        std::string command;
        std::string_view message;
    };
    const std::vector<Case> cases = {
        {"name in use",
         std::string(kCreate) + "PM1 DESCRIPTION 'x' SPECTRUM-TYPE PIERSON-MOSKOWITZ RANGE SINGLE HS 3 TZ 7 ;",
         "The name has already been used."},
        {"zero period",
         std::string(kCreate) + "PM2 DESCRIPTION 'x' SPECTRUM-TYPE PIERSON-MOSKOWITZ RANGE SINGLE HS 3 TZ 0 ;",
         "Tz: 0 is too small. It must be > 0.0."},
        {"range reversed",
         std::string(kCreate) +
             "RNG DESCRIPTION 'x' SPECTRUM-TYPE ISSC RANGE FULL-RANGE MINIMUM-T1 6 MAXIMUM-T1 5 INCREMENT 1 ;",
         "Maximum T1 value must be greater or"},
        {"no increment",
         std::string(kCreate) +
             "RNG DESCRIPTION 'x' SPECTRUM-TYPE PIERSON-MOSKOWITZ RANGE FULL-RANGE MINIMUM-TZ 4 MAXIMUM-TZ 5 "
             "INCREMENT 0 ;",
         "Increment: 0 is too small. It must be > 0.0."},
        {"change of a missing spectrum",
         "CHANGE WAVE-SPECTRUM NAME NONE DESCRIPTION 'x' SPECTRUM-TYPE PIERSON-MOSKOWITZ HS 3 TZ 7 ;", ""},
    };
    std::int32_t functions = 0;
    {
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        functions = model.RecordCount("FUN");
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        ASSERT_TRUE(WriteFile(run.File("bad.jnl"), c.command + "\nEXIT\n"));
        const ProgramResult bad = RunProgram(run.Path(), {"/NAME=M", "/STATUS=OLD", "/COMMAND-FILE=bad.jnl"});
        EXPECT_EQ(bad.status, 1) << bad.out;
        // The field checks' refusals go to the error output, the commands' to the printed output.
        if (!c.message.empty()) {
            EXPECT_NE((bad.out + bad.err).find(c.message), std::string::npos) << bad.out << bad.err;
        }
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        EXPECT_EQ(model.RecordCount("FUN"), functions);
        const Stored s = Spectrum("PM1");
        ASSERT_EQ(s.parameters.size(), 4u);
        EXPECT_EQ(s.parameters[1], 2.0f);
        EXPECT_EQ(s.text, "one");
    }
}

// Each parametric type stores its type word and its parameter layout; a change with unchanged
// values gives the same spectrum back.
TEST(WaveSpectraRun, EachTypeStoresItsParameterLayout) {
    RunFolder run("rswavetypes");
    struct Case {
        std::string name, command, type;
        std::size_t count;
        float first, last;  // first and last parameter
    };
    const std::vector<Case> cases = {
        {"GA1", "SPECTRUM-TYPE GENERAL-GAMMA RANGE SINGLE HS 3 TZ 7 L 5 N 4", "WAV-SPC-GAMMA", 6, 0.0f, 4.0f},
        {"TH1", "SPECTRUM-TYPE TORSETHAUGEN VERSION FULL RANGE SINGLE HS 4 TP 10", "WAV-SPC-TH", 6, 201.0f, 3.0f},
        {"IS1", "SPECTRUM-TYPE ISSC RANGE SINGLE HS 4 T1 9", "WAV-SPC-ISSC", 4, 201.0f, -1.0f},
    };
    std::string commands;
    for (const Case& c : cases) commands += std::string(kCreate) + c.name + " DESCRIPTION 'd' " + c.command + " ;\n";
    const ProgramResult first = RunCommands(run.Path(), "M", "NEW", commands + "EXIT\n");
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    EXPECT_TRUE(first.Has("Version is FULL")) << first.out;
    std::vector<Stored> before;
    {
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const Stored s = Spectrum(c.name);
            EXPECT_EQ(s.type, c.type);
            ASSERT_EQ(s.parameters.size(), c.count);
            EXPECT_EQ(s.parameters.front(), c.first);
            if (c.last >= 0.0f) {
                EXPECT_EQ(s.parameters.back(), c.last);
            }
            EXPECT_EQ(s.y.size(), 201u);
            EXPECT_GT(*std::max_element(s.y.begin(), s.y.end()), 0.0f);
            before.push_back(s);
        }
    }
    // The change dialog offers the stored values: accepting them computes the same spectrum.
    std::string changes;
    for (const Case& c : cases) changes += "CHANGE WAVE-SPECTRUM NAME " + c.name + " DESCRIPTION 'e' ;\n";
    ASSERT_TRUE(WriteFile(run.File("change.jnl"), changes + "EXIT\n"));
    const ProgramResult second = RunProgram(run.Path(), {"/NAME=M", "/STATUS=OLD", "/COMMAND-FILE=change.jnl"});
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const Stored s = Spectrum(cases[i].name);
        EXPECT_EQ(s.text, "e");
        EXPECT_EQ(s.parameters, before[i].parameters);
        EXPECT_EQ(s.y, before[i].y);
    }
}

// A stored spectrum of a type the change routines do not know (one a later program version may
// write): the change dialog says it does not support it, the command fails and nothing changes.
TEST(WaveSpectraRun, ASpectrumOfAnUnknownTypeIsLeftUnchanged) {
    RunFolder run("rswaveforeign");
    ASSERT_EQ(RunCommands(run.Path(), "M", "NEW",
                          std::string(kCreate) +
                              "PM1 DESCRIPTION 'one' SPECTRUM-TYPE PIERSON-MOSKOWITZ RANGE SINGLE HS 2 TZ 6 ;\nEXIT\n")
                  .status,
              0);
    Stored before;
    {
        ModelReader model;
        ASSERT_EQ(model.OpenInPlace(run.File("M.MOD")), 0);
        std::string type(16, ' '), texts(3 * 72, ' ');
        std::array<std::int32_t, 2> scales{};
        std::vector<float> p(9, 0.0f);
        std::int32_t count = 9, st = 0;
        environment::EFFUNA("GET", support::PadBlank("PM1", 8), type, texts, 72, scales, count, p, st);
        ASSERT_EQ(st, 0);
        type = support::PadBlank("WAV-SPC-FOREIGN", 16);
        environment::EFFUNA("PUT", support::PadBlank("PM1", 8), type, texts, 72, scales, count, p, st);
        ASSERT_EQ(st, 0);
        before = Spectrum("PM1");
        ASSERT_EQ(model.Close(), 0);
    }
    const ProgramResult r =
        RunCommands(run.Path(), "M", "OLD", "CHANGE WAVE-SPECTRUM NAME PM1 DESCRIPTION 'changed' ;\nEXIT\n", "c.jnl");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_TRUE(r.Has("Change wave spectrum: Wave spectrum PM1 does not exists or is not")) << r.out;
    {
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        const Stored after = Spectrum("PM1");
        EXPECT_EQ(after.type, "WAV-SPC-FOREIGN");
        EXPECT_EQ(after.text, "one");
        EXPECT_EQ(after.y, before.y);
    }
}

// Families from the built-in scatter diagrams: one member per distinct Tz of the diagram, unit
// Hs; JONSWAP members store 0 as their form. A diagram that does not exist creates nothing.
TEST(WaveSpectraRun, FamiliesFromAScatterDiagram) {
    RunFolder run("rswavescatter");
    const ProgramResult r = RunCommands(
        run.Path(), "M", "NEW",
        std::string(kCreate) +
            "WW DESCRIPTION 'World' SPECTRUM-TYPE PIERSON-MOSKOWITZ RANGE SCATTER-DIAGRAM WAVE-STATISTICS HWQ-WW ;\n" +
            std::string(kCreate) +
            "NAJ DESCRIPTION ' ' SPECTRUM-TYPE JONSWAP RANGE SCATTER-DIAGRAM WAVE-STATISTICS HWQ-NA GAMMA 3.3 "
            "SIGMA-A 0.07 SIGMA-B 0.09 ;\n" +
            std::string(kCreate) +
            "GAMMAS DESCRIPTION 'gg' SPECTRUM-TYPE GENERAL-GAMMA RANGE SCATTER-DIAGRAM WAVE-STATISTICS HWQ-WW L 5 N 4 "
            ";\n" +
            std::string(kCreate) +
            "ISS DESCRIPTION 'i' SPECTRUM-TYPE ISSC RANGE SCATTER-DIAGRAM WAVE-STATISTICS HWQ-WW ;\n" + "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // The announcement wraps at the message width.
    EXPECT_TRUE(r.Has("Creating full range of Pierson Moskowitz spectra using the scatter")) << r.out;
    EXPECT_TRUE(r.Has("diagram HWQ-WW. The spectra are named from WW1 (Tz = 3.5) to WW14 (Tz =")) << r.out;
    EXPECT_TRUE(r.Has("The spectra are named from ISS1 (T1 = 3.5) to ISS14 (T1 = 16.5)")) << r.out;
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    for (int k = 1; k <= 14; ++k) {
        SCOPED_TRACE(k);
        const float tz = 2.5f + static_cast<float>(k);
        const Stored pm = Spectrum("WW" + std::to_string(k));
        EXPECT_EQ(pm.type, "WAV-SPC-PM");
        ASSERT_EQ(pm.parameters.size(), 4u);
        EXPECT_EQ(pm.parameters[1], 1.0f);
        EXPECT_NEAR(pm.parameters[2], tz, 1e-5f);
        EXPECT_EQ(pm.x.size(), 201u);
        const Stored gg = Spectrum("GAMM" + std::to_string(k));
        EXPECT_EQ(gg.type, "WAV-SPC-GAMMA");
        ASSERT_EQ(gg.parameters.size(), 6u);
        EXPECT_EQ(gg.parameters[4], 5.0f);
        EXPECT_EQ(gg.parameters[5], 4.0f);
        EXPECT_EQ(Spectrum("ISS" + std::to_string(k)).type, "WAV-SPC-ISSC");
    }
    EXPECT_EQ(Spectrum("WW3").text, "World: Tz = 5.5");
    EXPECT_TRUE(Spectrum("WW15").type.empty());
    // The North Atlantic diagram has 16 Tz columns; a blank description gives "Tz = <value>".
    for (int k = 1; k <= 16; ++k) {
        SCOPED_TRACE(k);
        const Stored j = Spectrum("NAJ" + std::to_string(k));
        EXPECT_EQ(j.type, "WAV-SPC-JONSWAP");
        ASSERT_EQ(j.parameters.size(), 9u);
        EXPECT_EQ(j.parameters[1], 1.0f);
        EXPECT_EQ(j.parameters[5], 3.3f);
        EXPECT_EQ(j.parameters[8], 0.0f);
    }
    EXPECT_EQ(Spectrum("NAJ1").text, "Tz = 3.5");
    EXPECT_TRUE(Spectrum("NAJ17").type.empty());

    const std::int32_t functions = model.RecordCount("FUN");
    model.Close();
    ASSERT_TRUE(WriteFile(run.File("bad.jnl"), std::string(kCreate) +
                                                   "NO DESCRIPTION 'x' SPECTRUM-TYPE PIERSON-MOSKOWITZ RANGE "
                                                   "SCATTER-DIAGRAM WAVE-STATISTICS NOSUCH ;\nEXIT\n"));
    const ProgramResult bad = RunProgram(run.Path(), {"/NAME=M", "/STATUS=OLD", "/COMMAND-FILE=bad.jnl"});
    EXPECT_EQ(bad.status, 1) << bad.out;
    ModelReader again;
    ASSERT_EQ(again.Open(run.File("M.MOD"), run.Path()), 0);
    EXPECT_EQ(again.RecordCount("FUN"), functions);
}

// A two-peak Ochi-Hubble spectrum: created, kept over EXIT, changed in a second session; invalid
// values and a range other than Single are refused.
TEST(WaveSpectraRun, OchiHubbleSpectraAreCreatedAndChanged) {
    RunFolder run("rswaveochi");
    const std::string values = "HS-SWELL 2 TP-SWELL 14 SHAPE-SWELL 3 HS-WIND 3 TP-WIND 8 SHAPE-WIND 1";
    const ProgramResult r =
        RunCommands(run.Path(), "M", "NEW",
                    std::string(kCreate) + "OH1 DESCRIPTION 'swell and wind' SPECTRUM-TYPE OCHI-HUBBLE RANGE SINGLE " +
                        values + " ;\nEXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // The message wraps at the message width.
    EXPECT_TRUE(r.Has("Created Ochi-Hubble spectrum OH1 with Hs swell = 2.0 , Tp swell = 14.0 ,")) << r.out;
    EXPECT_TRUE(r.Has("Hs wind = 3.0 and Tp wind = 8.0")) << r.out;
    float m0 = 0.0f;
    {
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        const Stored s = Spectrum("OH1");
        EXPECT_EQ(s.type, "WAV-SPC-OCHIHUBB");
        EXPECT_EQ(s.text, "swell and wind");
        ASSERT_EQ(s.parameters.size(), 9u);
        EXPECT_EQ(s.parameters[0], 201.0f);
        EXPECT_EQ(std::vector<float>(s.parameters.begin() + 3, s.parameters.end()),
                  (std::vector<float>{2, 14, 3, 3, 8, 1}));
        // The total height lies between the swell's alone and that of both seas together (the
        // grid of 0.1 to 1.0 rad/s leaves out part of the wind sea).
        EXPECT_GT(s.parameters[1], 2.0f);
        EXPECT_LT(s.parameters[1], std::sqrt(13.0f));
        ASSERT_EQ(s.x.size(), 201u);
        m0 = fatigue::WVMOMS(201, s.x, s.x, s.y).m0;
        EXPECT_NEAR(4.0f * std::sqrt(m0), s.parameters[1], 1e-3f);
    }
    // Twice the wind-sea height: the spectrum is made again and the moments grow.
    const ProgramResult change =
        RunCommands(run.Path(), "M", "OLD",
                    "CHANGE WAVE-SPECTRUM NAME OH1 DESCRIPTION 'more wind' SPECTRUM-TYPE OCHI-HUBBLE HS-SWELL 2 "
                    "TP-SWELL 14 SHAPE-SWELL 3 HS-WIND 6 TP-WIND 8 SHAPE-WIND 1 ;\nEXIT\n");
    ASSERT_EQ(change.status, 0) << change.out;
    {
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        const Stored s = Spectrum("OH1");
        EXPECT_EQ(s.text, "more wind");
        ASSERT_EQ(s.parameters.size(), 9u);
        EXPECT_EQ(s.parameters[6], 6.0f);
        EXPECT_GT(fatigue::WVMOMS(201, s.x, s.x, s.y).m0, 2.0f * m0);
    }
    for (const std::string& bad :
         {std::string(kCreate) + "OH2 DESCRIPTION 'x' SPECTRUM-TYPE OCHI-HUBBLE RANGE SINGLE HS-SWELL 2 TP-SWELL 0 "
                                 "SHAPE-SWELL 3 HS-WIND 3 TP-WIND 8 SHAPE-WIND 1 ;",
          std::string(kCreate) + "OH1 DESCRIPTION 'x' SPECTRUM-TYPE OCHI-HUBBLE RANGE SINGLE " + values + " ;"}) {
        SCOPED_TRACE(bad);
        ASSERT_TRUE(WriteFile(run.File("bad.jnl"), bad + "\nEXIT\n"));
        const ProgramResult b = RunProgram(run.Path(), {"/NAME=M", "/STATUS=OLD", "/COMMAND-FILE=bad.jnl"});
        EXPECT_EQ(b.status, 1) << b.out;
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        EXPECT_TRUE(Spectrum("OH2").type.empty());
        EXPECT_EQ(Spectrum("OH1").text, "more wind");
    }
}

// A directional user spectrum: rows sorted by heading and frequency and stored per heading; a
// rotation turns the headings, a heading turned past 360 comes back below it, and every heading
// still finds its data.
TEST(WaveSpectraRun, DirectionalUserSpectraAreStoredAndRotated) {
    RunFolder run("rswave2d");
    const ProgramResult r = RunCommands(
        run.Path(), "M", "NEW",
        std::string(kCreate) +
            "D2 DESCRIPTION 'two headings' SPECTRUM-TYPE 2D-USER-SPECIFIED ROWS ( 90 1.0 2.0 0 1.0 2.0 0 0.5 1.0 "
            "90 0.5 1.0 350 0.5 3.0 350 1.0 3.0 ) ;\nEXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.Has("Created user defined 2D wave spectrum: D2")) << r.out;
    auto headings = [&]() {
        ModelReader model;
        EXPECT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        std::vector<float> h;
        std::int32_t st = 0;
        response_statistics::RSDWCH("D2", h, st);
        EXPECT_EQ(st, 0);
        for (float& d : h) d = std::round(d * 1000.0f) / 1000.0f;
        return h;
    };
    auto data = [&](float heading) {
        ModelReader model;
        EXPECT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        std::vector<float> f, d;
        std::int32_t st = 0;
        response_statistics::RSDWCG("D2", heading, f, d, st);
        EXPECT_EQ(st, 0) << heading;
        return std::pair{f, d};
    };
    EXPECT_EQ(headings(), (std::vector<float>{0.0f, 90.0f, 350.0f}));
    EXPECT_EQ(data(0.0f).first, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(data(0.0f).second, (std::vector<float>{1.0f, 2.0f}));
    EXPECT_EQ(data(350.0f).second, (std::vector<float>{3.0f, 3.0f}));
    {
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        response_statistics::DirectionalControl c;
        std::int32_t st = 0;
        response_statistics::RSDWCC("GET", "D2", c, st);
        ASSERT_EQ(st, 0);
        EXPECT_EQ(support::TrimBlank(c.type), "WAV-SPC-US2D");
        ASSERT_EQ(c.parameters.size(), 3u);
        EXPECT_EQ(c.parameters[0], 2.0f);
        // The last heading's measures: a flat density 3 from 0.5 to 1.0.
        EXPECT_NEAR(c.parameters[1], 4.0f * std::sqrt(1.5f), 1e-3f);
    }
    // Turned by -30 degrees: 0, 90, 350 become 30, 120 and 20 (not 380), sorted.
    const ProgramResult turn =
        RunCommands(run.Path(), "M", "OLD",
                    "CHANGE WAVE-SPECTRUM NAME D2 DESCRIPTION 'two headings' SPECTRUM-TYPE 2D-USER-SPECIFIED "
                    "ROTATION -30 ;\nEXIT\n");
    ASSERT_EQ(turn.status, 0) << turn.out;
    EXPECT_EQ(headings(), (std::vector<float>{20.0f, 30.0f, 120.0f}));
    EXPECT_EQ(data(20.0f).second, (std::vector<float>{3.0f, 3.0f}));
    EXPECT_EQ(data(30.0f).second, (std::vector<float>{1.0f, 2.0f}));

    // No rows, a row without its density, and the name of the directional spectrum itself (which
    // would be merged into it) are refused and store nothing.
    for (const std::string& bad :
         {std::string(kCreate) + "D3 DESCRIPTION 'x' SPECTRUM-TYPE 2D-USER-SPECIFIED ROWS ( ) ;",
          std::string(kCreate) + "D4 DESCRIPTION 'x' SPECTRUM-TYPE 2D-USER-SPECIFIED ROWS ( 0 1 ) ;",
          std::string(kCreate) + "D2 DESCRIPTION 'x' SPECTRUM-TYPE 2D-USER-SPECIFIED ROWS ( 0 1 1 ) ;",
          std::string(kCreate) + "D2 DESCRIPTION 'x' SPECTRUM-TYPE PIERSON-MOSKOWITZ RANGE SINGLE HS 2 TZ 6 ;"}) {
        SCOPED_TRACE(bad);
        ASSERT_TRUE(WriteFile(run.File("bad.jnl"), bad + "\nEXIT\n"));
        const ProgramResult b = RunProgram(run.Path(), {"/NAME=M", "/STATUS=OLD", "/COMMAND-FILE=bad.jnl"});
        EXPECT_EQ(b.status, 1) << b.out;
        EXPECT_EQ(headings(), (std::vector<float>{20.0f, 30.0f, 120.0f}));
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        EXPECT_TRUE(Spectrum("D2").type.empty());
    }
}

}  // namespace
}  // namespace kalbro::application::program_test
