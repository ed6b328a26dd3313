// DISPLAY SN-CURVE, DISPLAY WAVE-SPREADING-FUNCTION and PLOT in whole line-mode runs on the
// shipped example: the graphs plotted to PostScript and SVG files that the independent readers
// render, what the model remembers of the last display, the replot after the model was opened
// again, the journal's replay, a wave spectrum written into the model, and the refusals.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "common/plot_readers.h"
#include "common/png_pictures.h"
#include "common/program_run.h"
#include "database/settings_store.h"
#include "environment/definitions/tables/table_accessors.h"
#include "fatigue/spectral/spectra/wave_function_tables.h"
#include "fatigue/spectral/spectra/wave_spectra.h"
#include "support/text_handling.h"

namespace kalbro::application::program_test {
namespace {

namespace fs = std::filesystem;

const std::string kOpen =
    "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
    "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n";
const std::string kSession = kOpen +
                             "SET PLOT FORMAT POSTSCRIPT PAGE-SIZE A4 PREFIX ' ' NAME SNCURVES ;\n"
                             "DISPLAY SN-CURVE NAME ( HWQ2010_D-AIR HWQC-I ) ;\n"
                             "PLOT\n"
                             "SET PLOT FORMAT SVG PAGE-SIZE A4 PREFIX ' ' NAME SNCURVES ;\n"
                             "PLOT\n"
                             "CREATE WAVE-SPREADING-FUNCTION NAME COS2 TYPE COSINE-POWER POWER 2 ;\n"
                             "DISPLAY WAVE-SPREADING-FUNCTION NAME COS2 SPACING 10 ;\n"
                             "SET PLOT FORMAT POSTSCRIPT PAGE-SIZE A4 PREFIX ' ' NAME SPREAD ;\n"
                             "PLOT\n"
                             "EXIT\n";

// The rendered page compared with its golden picture under tests/data/environment (written from
// the page with KALBRO_WRITE_GOLDEN=1): at most 0.3 % of the pixels may differ by more than 64 in
// a channel, which leaves room for the date and clock in the head band but not for a text that
// moved or changed its size.
void ExpectLooksLike(const std::string& rendered, const std::string& golden) {
    if (!testing_support::HavePng()) {
        if (std::getenv("CI") != nullptr) ADD_FAILURE() << "the picture tests are built without libpng, and CI is set";
        return;
    }
    const std::string path = std::string(KALBRO_TEST_DATA) + "/environment/" + golden;
    if (std::getenv("KALBRO_WRITE_GOLDEN") != nullptr) {
        ASSERT_TRUE(CopyFile(rendered, path));
    }
    testing_support::Picture got, want;
    std::string reason;
    ASSERT_TRUE(testing_support::ReadPng(rendered, got, reason)) << rendered << ": " << reason;
    ASSERT_TRUE(testing_support::ReadPng(path, want, reason)) << path << ": " << reason;
    EXPECT_LT(testing_support::DifferingShare(got, want, 64), 0.003) << rendered << " against " << path;
}

// A plot file with its dates and clock times masked.
std::string Masked(const std::string& path) {
    static const std::regex clock(R"(\d\d:\d\d(:\d\d)?)");
    return std::regex_replace(MaskDatesAndTimes(ReadFile(path)), clock, "<time>");
}

float RealSetting(const std::string& key) {
    float value = NAN;
    database::DAGERC(key, value);
    return value;
}

class DisplayRuns : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = std::make_unique<RunFolder>("envdisplay");
        ASSERT_TRUE(CopyFile(ExampleFile(), folder_->File("PANEL.VQN")));
        first_ = std::make_unique<ProgramResult>(RunCommands(folder_->Path(), "GRA", "NEW", kSession, "display.jnl"));
    }
    static void TearDownTestSuite() {
        first_.reset();
        folder_.reset();
    }
    static std::unique_ptr<RunFolder> folder_;
    static std::unique_ptr<ProgramResult> first_;
};
std::unique_ptr<RunFolder> DisplayRuns::folder_;
std::unique_ptr<ProgramResult> DisplayRuns::first_;

TEST_F(DisplayRuns, TheSnCurvesAndTheSpreadingFunctionArePlottedToFilesThatRender) {
    ASSERT_EQ(first_->status, 0) << first_->out << first_->err;
    for (const char* file : {"SNCURVES.PS", "SPREAD.PS"}) {
        ASSERT_TRUE(fs::exists(folder_->File(file))) << file << "\n" << first_->out;
        testing_support::ExpectGhostscriptReads(folder_->File(file));
    }
    ASSERT_TRUE(fs::exists(folder_->File("SNCURVES.svg"))) << first_->out;
    testing_support::ExpectSvgReaders(folder_->File("SNCURVES.svg"));
    // The two curves with their legend, the titles and the axes, as a person saw them.
    if (testing_support::HaveTool("gs")) ExpectLooksLike(folder_->File("SNCURVES.PS-page-1.png"), "sncurves.png");
}

TEST_F(DisplayRuns, TheModelRemembersTheLastDisplay) {
    ASSERT_EQ(first_->status, 0) << first_->out << first_->err;
    ModelReader model;
    ASSERT_EQ(model.Open(folder_->File("GRA.MOD"), folder_->Path()), 0);
    EXPECT_EQ(model.Setting("DISPLAY ACTION"), "Dis+WSF+Acc");
    EXPECT_EQ(model.Setting("DISPLAY ORIGIN"), "MORSKA");
    EXPECT_EQ(model.Setting("DISPLAY ID Name"), "COS2");
    EXPECT_EQ(RealSetting("DISPLAY ID Space"), 10.0f);
    EXPECT_EQ(model.IntegerSetting("DISP DESTINA"), 1);
}

TEST_F(DisplayRuns, TheReopenedModelPlotsTheSpreadingFunctionAgain) {
    ASSERT_EQ(first_->status, 0) << first_->out << first_->err;
    RunFolder again("envdisplay_again");
    for (const char* f : {"PANEL.VQN", "GRA.MOD"}) ASSERT_TRUE(CopyFile(folder_->File(f), again.File(f)));
    const ProgramResult run = RunCommands(
        again.Path(), "GRA", "OLD", "SET PLOT FORMAT POSTSCRIPT PAGE-SIZE A4 PREFIX ' ' NAME REPLOT ;\nPLOT\nEXIT\n");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    ASSERT_TRUE(fs::exists(again.File("REPLOT.PS"))) << run.out;
    testing_support::ExpectGhostscriptReads(again.File("REPLOT.PS"));
    // The same picture as the first run's plot of it.
    EXPECT_EQ(Masked(again.File("REPLOT.PS")), Masked(folder_->File("SPREAD.PS")));
    ModelReader model;
    ASSERT_EQ(model.Open(again.File("GRA.MOD"), again.Path()), 0);
    EXPECT_EQ(model.IntegerSetting("DISP DESTINA"), 1);
}

TEST_F(DisplayRuns, TheJournalReplaysTheSessionOnANewModel) {
    ASSERT_EQ(first_->status, 0) << first_->out << first_->err;
    RunFolder again("envdisplay_journal");
    ASSERT_TRUE(CopyFile(folder_->File("PANEL.VQN"), again.File("PANEL.VQN")));
    ASSERT_TRUE(CopyFile(folder_->File("GRA.JNL"), again.File("GRA.JNL")));
    const ProgramResult replay = RunProgram(again.Path(), {"/NAME=AGAIN", "/STATUS=NEW"}, "@GRA.JNL\n");
    ASSERT_EQ(replay.status, 0) << replay.out << replay.err;
    for (const char* file : {"SNCURVES.PS", "SNCURVES.svg", "SPREAD.PS"}) {
        ASSERT_TRUE(fs::exists(again.File(file))) << file << "\n" << replay.out;
        // The same pictures: the files differ at most in their dates.
        EXPECT_EQ(Masked(again.File(file)), Masked(folder_->File(file))) << file;
    }
}

// A JONSWAP spectrum of Hs 4, Tz 8 and gamma 3.3 on 100 frequencies, written into the model, and
// the display settings that make PLOT draw it.
void WriteSpectrum(const std::string& modelFile) {
    ModelReader model;
    ASSERT_EQ(model.OpenInPlace(modelFile), 0);
    std::vector<float> w(100), s(100, 0.0f);
    for (std::size_t i = 0; i < w.size(); ++i) w[i] = 0.2f + 0.02f * float(i);
    float hs = 4.0f, tz = 8.0f, alpha = 0.0f, wp = 0.0f;
    std::int32_t st = 0;
    fatigue::WAVESP(2, 100, w, s, hs, tz, alpha, wp, 0.0f, 3.3f, 0.07f, 0.09f, 9.81f, st);
    ASSERT_EQ(st, 0);
    std::string type = support::PadBlank("WAV-SPC-JONSWAP", 16);
    std::string texts = support::PadBlank("Jonswap Hs 4 Tz 8", 72) +
                        support::PadBlank("Angular frequency (rad/s)", 72) +
                        support::PadBlank("Spectral density (m**2 s)", 72);
    std::array<std::int32_t, 2> scales{1, 1};
    std::vector<float> p = {100.0f, hs, tz, wp, alpha, 3.3f, 0.07f, 0.09f, 1.0f};
    std::int32_t count = std::int32_t(p.size());
    environment::EFFUNA("PUT", "JS1", type, texts, 72, scales, count, p, st);
    ASSERT_EQ(st, 0);
    fatigue::WVFUNN("JS1", 100, w, s, st);
    ASSERT_EQ(st, 0);
    database::DACHTC("DISPLAY ACTION", "Dis+WSP+Acc");
    database::DACHTC("DISPLAY ORIGIN", "MORSKA");
    const std::string names = support::PadBlank("JS1", 8);
    database::DADLTA("DISPLAY ID Mname");
    database::DACHTA("DISPLAY ID Mname", 1, names, 8, 1, st);
    ASSERT_EQ(model.Close(), 0);
}

TEST_F(DisplayRuns, AWaveSpectrumIsPlottedWithItsParameters) {
    ASSERT_EQ(first_->status, 0) << first_->out << first_->err;
    RunFolder again("envdisplay_spectrum");
    for (const char* f : {"PANEL.VQN", "GRA.MOD"}) ASSERT_TRUE(CopyFile(folder_->File(f), again.File(f)));
    WriteSpectrum(again.File("GRA.MOD"));
    const ProgramResult run =
        RunCommands(again.Path(), "GRA", "OLD",
                    "SET PLOT FORMAT SVG PAGE-SIZE A4 PREFIX ' ' NAME JONSWAP ;\nPLOT\n"
                    "SET PLOT FORMAT POSTSCRIPT PAGE-SIZE A4 PREFIX ' ' NAME JONSWAP ;\nPLOT\nEXIT\n");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    ASSERT_TRUE(fs::exists(again.File("JONSWAP.svg"))) << run.out;
    ASSERT_TRUE(fs::exists(again.File("JONSWAP.PS"))) << run.out;
    testing_support::ExpectSvgReaders(again.File("JONSWAP.svg"));
    testing_support::ExpectGhostscriptReads(again.File("JONSWAP.PS"));
    // One curve and the text box of the seven parameters, as a person saw them.
    if (testing_support::HaveTool("rsvg-convert")) ExpectLooksLike(again.File("JONSWAP.svg.png"), "jonswap.png");
}

TEST(DisplayRefusals, BadInputIsRefusedAndLeavesTheRememberedDisplay) {
    RunFolder folder("envdisplay_bad");
    ASSERT_TRUE(CopyFile(ExampleFile(), folder.File("PANEL.VQN")));
    const std::string good = kOpen +
                             "CREATE WAVE-SPREADING-FUNCTION NAME COS2 TYPE COSINE-POWER POWER 2 ;\n"
                             "DISPLAY WAVE-SPREADING-FUNCTION NAME COS2 SPACING 20 ;\nEXIT\n";
    ASSERT_EQ(RunCommands(folder.Path(), "BAD", "NEW", good, "good.jnl").status, 0);
    struct Case {
        std::string commands;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"DISPLAY WAVE-SPREADING-FUNCTION NAME COS2 SPACING 0.5 ;\n",
         {"Spacing too small. Max value is: 0.50279", "Cannot display wave spreading function: COS2"}},
        {"DISPLAY WAVE-SPREADING-FUNCTION NAME COS2 SPACING 95 ;\n", {"95"}},
        {"DISPLAY SN-CURVE NAME ( NOSUCH ) ;\n", {"Cannot match: NOSUCH"}},
        {"SET PLOT FORMAT POSTSCRIPT PAGE-SIZE A4 PREFIX '/no/such/folder/' NAME X ;\nPLOT\n",
         {"Cannot open plot file", "/no/such/folder/X.PS"}},
    };
    for (const Case& c : cases) {
        const ProgramResult run = RunCommands(folder.Path(), "BAD", "OLD", c.commands + "EXIT\n", "bad.jnl");
        EXPECT_EQ(run.status, 1) << c.commands << run.out << run.err;
        for (const std::string& m : c.messages) EXPECT_TRUE(run.Has(m)) << m << "\n" << run.out;
        ModelReader model;
        ASSERT_EQ(model.Open(folder.File("BAD.MOD"), folder.Path()), 0);
        EXPECT_EQ(model.Setting("DISPLAY ACTION"), "Dis+WSF+Acc") << c.commands;
        EXPECT_EQ(model.Setting("DISPLAY ID Name"), "COS2") << c.commands;
        EXPECT_EQ(RealSetting("DISPLAY ID Space"), 20.0f) << c.commands;
        EXPECT_EQ(model.IntegerSetting("DISP DESTINA"), 1) << c.commands;
    }
    // PLOT on a model that has no display: the result display draws nothing, and no plot file.
    RunFolder fresh("envdisplay_fresh");
    ASSERT_TRUE(CopyFile(ExampleFile(), fresh.File("PANEL.VQN")));
    const ProgramResult plot =
        RunCommands(fresh.Path(), "NEW", "NEW",
                    kOpen + "SET PLOT FORMAT POSTSCRIPT PAGE-SIZE A4 PREFIX ' ' NAME NONE ;\nPLOT\nEXIT\n");
    EXPECT_EQ(plot.status, 0) << plot.out;
    EXPECT_FALSE(plot.Has("This functionality is not implemented")) << plot.out;
    EXPECT_FALSE(fs::exists(fresh.File("NONE.PS")));
}

// The graphs of the environment need no model: on a new model without a transferred
// superelement the SN curves are displayed and plotted all the same.
TEST(DisplayWithoutModel, TheSnCurvesArePlottedBeforeAnyTransfer) {
    RunFolder folder("envnomodel");
    const ProgramResult run = RunCommands(folder.Path(), "NOM", "NEW",
                                          "SET PLOT FORMAT SVG PAGE-SIZE A4 PREFIX ' ' NAME CURVES ;\n"
                                          "DISPLAY SN-CURVE NAME ( HWQ2010_D-AIR ) ;\n"
                                          "PLOT\nEXIT\n",
                                          "nomodel.jnl");
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    ASSERT_TRUE(fs::exists(folder.File("CURVES.svg"))) << run.out;
    // One curve: its parameter values at the right, the slanted decades and the x-axis title
    // "Number of cycles" under them.
    testing_support::ExpectSvgReaders(folder.File("CURVES.svg"));
    if (testing_support::HaveTool("rsvg-convert")) ExpectLooksLike(folder.File("CURVES.svg.png"), "sncurve_one.png");
}

}  // namespace
}  // namespace kalbro::application::program_test
