// DISPLAY of the response statistics typed in line mode on a body read from a results file the
// test writes: a single-degree-of-freedom heave response (its closed form) in phase-and-amplitude
// form, a second-order contour written into the model, and response spectra of three
// Pierson-Moskowitz seas; each plotted to PostScript and SVG files that the independent readers
// render, compared with the pictures a person looked at; REFRESH and the reopened model draw the
// same picture again; a missing variable and unusable contour levels are refused with status 1.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <filesystem>
#include <string>
#include <vector>

#include "common/body_results_writer.h"
#include "common/plot_readers.h"
#include "common/png_pictures.h"
#include "common/program_run.h"
#include "common/results_file_menu.h"
#include "response_statistics/tables/rs_model_support.h"

namespace kalbro::application::program_test {
namespace {

namespace fs = std::filesystem;

std::string Plot(const std::string& format, const std::string& name) {
    return "SET PLOT FORMAT " + format + " PAGE-SIZE A4 PREFIX ' ' NAME " + name + " ;\nPLOT\n";
}

// The rendered page against its golden picture under tests/data/response_statistics.
void ExpectPicture(const std::string& rendered, const std::string& golden) {
    testing_support::ExpectLikeGolden(rendered, std::string(KALBRO_TEST_DATA) + "/response_statistics/" + golden, 0.01,
                                      64);
}

class ResponseGraphRuns : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteFile(run.File("graphs.mnu"), MenuWithFileRead()));
        ASSERT_TRUE(WriteHeaveResults(run.File("SDOF")));
    }
    ProgramResult Run(const std::string& status, const std::string& commands) {
        WriteFile(run.File("commands.jnl"), commands);
        return RunProgram(run.Path(), {"/MENUFILE='" + run.File("graphs.mnu") + "'", "/NAME=M", "/STATUS=" + status,
                                       "/COMMAND-FILE=commands.jnl"});
    }
    std::string Read() const { return "FILE READ PREFIX '" + run.Path() + "/' NAME SDOF FORMAT VQN-DIRECT-ACCESS ;\n"; }
    RunFolder run{"rsgraphs"};
};

TEST_F(ResponseGraphRuns, TheHeaveResponseInPhaseAndAmplitudeIsPlottedAndRefreshed) {
    const ProgramResult r = Run("NEW", Read() +
                                           "DEFINE PRESENTATION SINGLE ANG PHASE RAD FIRST FIRST FIRST -1 1 0.2 ;\n"
                                           "DISPLAY RESPONSE-VARIABLE FIRST-ORDER ( HEAVE ) ( 0 ) ;\n"
                                           "DISPLAY REFRESH\n" +
                                           Plot("POSTSCRIPT", "HEAVE") + Plot("SVG", "HEAVE") + "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    ASSERT_TRUE(fs::exists(run.File("HEAVE.PS"))) << r.out;
    testing_support::ExpectGhostscriptReads(run.File("HEAVE.PS"));
    ASSERT_TRUE(fs::exists(run.File("HEAVE.svg"))) << r.out;
    testing_support::ExpectSvgReaders(run.File("HEAVE.svg"));
    KALBRO_NEED_TOOL("rsvg-convert");
    ExpectPicture(run.File("HEAVE.svg.png"), "heave_phase_amplitude_svg.png");
    KALBRO_NEED_TOOL("gs");
    ExpectPicture(run.File("HEAVE.PS-page-1.png"), "heave_phase_amplitude.png");
    {
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        EXPECT_EQ(model.Setting("DISPLAY ACTION"), "Dis+RVa+Acc");
        EXPECT_EQ(model.Setting("DISPLAY ORIGIN"), "TAVLUND FREQ");
        EXPECT_EQ(model.Setting("DISPLAY ID Order"), "First Order");
        EXPECT_EQ(model.IntegerSetting("DISP DESTINA"), 1);
    }
    // The reopened model plots the same picture again once its body is selected.
    const ProgramResult again = Run("OLD", "SELECT DATA-SET NAME BODY1 ;\n" + Plot("POSTSCRIPT", "AGAIN") + "EXIT\n");
    ASSERT_EQ(again.status, 0) << again.out << again.err;
    testing_support::ExpectGhostscriptReads(run.File("AGAIN.PS"));
    ExpectPicture(run.File("AGAIN.PS-page-1.png"), "heave_phase_amplitude.png");
}

TEST_F(ResponseGraphRuns, ResponseSpectraOfThreeSeasWithTheirParameters) {
    std::string commands = Read();
    for (const char* sea : {"PM1 HS 2 TZ 6", "PM2 HS 4 TZ 8", "PM3 HS 6 TZ 10"})
        commands += std::string("CREATE WAVE-SPECTRUM NAME ") + std::string(sea).substr(0, 3) +
                    " DESCRIPTION 'sea' SPECTRUM-TYPE PIERSON-MOSKOWITZ RANGE SINGLE " + std::string(sea).substr(4) +
                    " ;\n";
    commands +=
        "CREATE RESPONSE-SPECTRUM RESPONSE-VARIABLE ( HEAVE ) WAVE-DIRECTION ( 0 ) WAVE-SPECTRUM ( PM1 PM2 PM3 ) "
        "SPREADING-FUNCTION NONE ;\n"
        "DISPLAY RESPONSE-SPECTRUM ( 1 2 3 ) ;\n" +
        Plot("POSTSCRIPT", "SPECTRA") + "EXIT\n";
    const ProgramResult r = Run("NEW", commands);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    testing_support::ExpectGhostscriptReads(run.File("SPECTRA.PS"));
    KALBRO_NEED_TOOL("gs");
    ExpectPicture(run.File("SPECTRA.PS-page-1.png"), "response_spectra.png");
}

TEST_F(ResponseGraphRuns, ASecondOrderContourIsPlotted) {
    ASSERT_EQ(Run("NEW", Read() + "EXIT\n").status, 0);
    {
        ModelReader model;
        ASSERT_EQ(model.OpenInPlace(run.File("M.MOD")), 0);
        ASSERT_EQ(model.OpenSuperelement(), 0);
        ASSERT_TRUE(model.SetDirectory(2));
        std::vector<float> f1, f2, re, im;
        for (int j = 1; j <= 10; ++j)
            for (int i = 1; i <= 10; ++i) {
                const float w1 = 0.2F * static_cast<float>(i), w2 = 0.2F * static_cast<float>(j);
                f1.push_back(w1);
                f2.push_back(w2);
                re.push_back(std::exp(-(w1 - 1.0F) * (w1 - 1.0F) - (w2 - 1.2F) * (w2 - 1.2F)));
                im.push_back(0.0F);
            }
        response_statistics::testing::StoreSecondOrder("QTF", f1, f2, re, im);
        ASSERT_EQ(model.Close(), 0);
    }
    const ProgramResult r = Run("OLD",
                                "SELECT DATA-SET NAME BODY1 ;\n"
                                "DEFINE PRESENTATION SINGLE ANG AMP RAD FIRST FIRST FIRST 0 1 0.1 ;\n"
                                "DISPLAY RESPONSE-VARIABLE SECOND-ORDER CONTOUR QTF 0 0 ;\n" +
                                    Plot("POSTSCRIPT", "CONTOUR") + "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    testing_support::ExpectGhostscriptReads(run.File("CONTOUR.PS"));
    KALBRO_NEED_TOOL("gs");
    ExpectPicture(run.File("CONTOUR.PS-page-1.png"), "second_order_contour.png");

    // Unusable contour levels are refused: status 1, nothing plotted.
    const ProgramResult bad =
        Run("OLD",
            "SELECT DATA-SET NAME BODY1 ;\nDEFINE PRESENTATION SINGLE ANG AMP RAD FIRST FIRST FIRST 10 0 1 ;\n"
            "DISPLAY RESPONSE-VARIABLE SECOND-ORDER CONTOUR QTF 0 0 ;\n"
            "EXIT\n");
    EXPECT_EQ(bad.status, 1) << bad.out;
    EXPECT_TRUE(bad.Has("Contour levels are unusable:")) << bad.out;
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    EXPECT_EQ(model.Setting("DISPLAY ID RVaC"), "QTF") << "the last good display is kept";
}

// The contour of a second-order force that FILE READ brought in.
TEST_F(ResponseGraphRuns, ASecondOrderContourOfImportedForcesIsPlotted) {
    ASSERT_TRUE(WriteSecondOrderResults(run.File("QTF")));
    const ProgramResult r = Run("NEW", "FILE READ PREFIX '" + run.Path() +
                                           "/' NAME QTF FORMAT VQN-DIRECT-ACCESS ;\n"
                                           "DEFINE PRESENTATION SINGLE ANG AMP RAD FIRST FIRST FIRST 0 1 0.1 ;\n"
                                           "DISPLAY RESPONSE-VARIABLE SECOND-ORDER CONTOUR FRCDIF3 0 0 ;\n" +
                                           Plot("POSTSCRIPT", "IMPORTED") + "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    {
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        EXPECT_EQ(model.Setting("DISPLAY ID RVaC"), "FRCDIF3");
    }
    testing_support::ExpectGhostscriptReads(run.File("IMPORTED.PS"));
    KALBRO_NEED_TOOL("gs");
    ExpectPicture(run.File("IMPORTED.PS-page-1.png"), "second_order_contour_imported.png");
}

// Each display as a user types it: drawn (status 0) and remembered as the last display.
TEST_F(ResponseGraphRuns, EachDisplayCommandIsAcceptedAsTyped) {
    struct Case {
        std::string command, action;
    };
    const std::vector<Case> cases = {
        {"DISPLAY RESPONSE-VARIABLE FIRST-ORDER ( HEAVE SURGE ) ( 0 ) ;", "Dis+RVa+Acc"},
        {"DISPLAY RESPONSE-SPECTRUM ( 1 ) ;", "Dis+RSp+Acc"},
        {"DISPLAY BODY-MATRIX ADDED-MASS ( 11 33 ) ;", "Dis+Mat+AdM+Acc"},
        {"DISPLAY SPECIFIC-POINT ( P1 ) YZ-PLANE ;", "Dis+SPP+Acc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        for (const char* f : {"M.MOD", "SHOWN.PS"}) fs::remove(run.File(f));
        const ProgramResult r =
            Run("NEW", Read() +
                           "CREATE WAVE-SPECTRUM NAME PM1 DESCRIPTION 'sea' SPECTRUM-TYPE PIERSON-MOSKOWITZ RANGE "
                           "SINGLE HS 2 TZ 6 ;\n"
                           "CREATE RESPONSE-SPECTRUM RESPONSE-VARIABLE ( HEAVE ) WAVE-DIRECTION ( 0 ) WAVE-SPECTRUM "
                           "( PM1 ) SPREADING-FUNCTION NONE ;\n"
                           "CREATE SPECIFIC-POINT NAME P1 DESCRIPTION 'deck' X-COORDINATE 1 Y-COORDINATE 2 "
                           "Z-COORDINATE 3 ;\n" +
                           c.command + "\n" + Plot("POSTSCRIPT", "SHOWN") + "EXIT\n");
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_TRUE(fs::exists(run.File("SHOWN.PS"))) << r.out;
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        EXPECT_EQ(model.Setting("DISPLAY ACTION"), c.action);
    }
}

// Displays of objects the body does not hold: each says what is missing and no display is
// remembered; a refused display ends the run with status 1. (An empty list is refused by its
// fill, which the line-mode interpreter answers by dropping the command.)
TEST_F(ResponseGraphRuns, DisplaysOfMissingObjectsAreRefused) {
    struct Case {
        std::string command, message;
        bool refusedByTheDisplay;
    };
    const std::vector<Case> cases = {
        {"DISPLAY RESPONSE-VARIABLE FIRST-ORDER ( NOSUCH ) ( 0 ) ;", "No Response variable has been selected", true},
        {"DISPLAY RESPONSE-VARIABLE SECOND-ORDER GRAPH ( QTF ) ( 0 ) ( 0 ) 0.5 ;",
         "No Second order response variable is displayed", true},
        {"DISPLAY SECTIONAL-FORCE-DIAGRAM 4 0 ( 0.5 ) 1 20 ;", "No Sectional force diagram is displayed", true},
        {"DISPLAY LONG-TERM-SECTIONAL-FORCE 4 2 ( 0 ) 1 20 ;", "No long term response is displayed", true},
        {"DISPLAY RESPONSE-SPECTRUM ( 7 ) ;", "No Response spectrum exist", false},
        {"DISPLAY SHORT-TERM-RESPONSE ( 1 ) ;", "No Short term response exist", false},
        {"DISPLAY SPEED-REDUCTION-CURVE ( SPD1 ) ;", "No Speed-reduction curve exist", false},
        {"DISPLAY LONG-TERM-RESPONSE ( LT1 ) ( 0 ) LOG-Q 2 ;", "No Response variable exist", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        fs::remove(run.File("M.MOD"));
        const ProgramResult r = Run("NEW", Read() + c.command + "\nEXIT\n");
        if (c.refusedByTheDisplay) {
            EXPECT_EQ(r.status, 1) << r.out;
        }
        EXPECT_TRUE(r.Has(c.message)) << r.out;
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        EXPECT_EQ(model.Setting("DISPLAY ACTION"), "");
    }
}

TEST_F(ResponseGraphRuns, AMissingResponseVariableIsRefused) {
    const ProgramResult r = Run("NEW", Read() + "DISPLAY RESPONSE-VARIABLE FIRST-ORDER ( NOSUCH ) ( 0 ) ;\nEXIT\n");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_TRUE(r.Has("NOSUCH")) << r.out;
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    EXPECT_EQ(model.Setting("DISPLAY ACTION"), "");
}

// A reopened model opens every body it holds: both bodies are drawn again, with no data set
// selected first, the same picture as in the session that read them.
TEST_F(ResponseGraphRuns, EveryBodyIsDrawnAfterAReopen) {
    ASSERT_TRUE(WriteHeaveResults(run.File("TWO"), 2));
    const std::string display =
        "DEFINE PRESENTATION ALL ANG AMP RAD FIRST FIRST FIRST -1 1 0.2 ;\n"
        "DISPLAY RESPONSE-VARIABLE ( BODY1 BODY2 ) FIRST-ORDER ( HEAVE ) ( 0 ) ;\n";
    ASSERT_EQ(Run("NEW", "FILE READ PREFIX '" + run.Path() + "/' NAME TWO FORMAT VQN-DIRECT-ACCESS ;\nEXIT\n").status,
              0);
    const ProgramResult again = Run("OLD", display + Plot("POSTSCRIPT", "REOPENED") + "EXIT\n");
    ASSERT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_FALSE(again.Has("NOT OPEN")) << again.out;
    testing_support::ExpectGhostscriptReads(run.File("REOPENED.PS"));
    KALBRO_NEED_TOOL("gs");
    ExpectPicture(run.File("REOPENED.PS-page-1.png"), "two_bodies_heave.png");
}

// With all bodies on the plot the dialog offers the bodies: the chosen ones are drawn, each curve
// named by its body ("BODY1:  HEAVE  Dir=0.0"), and remembered for the replay.
TEST_F(ResponseGraphRuns, TheBodiesChosenAreDrawnAndReplayed) {
    ASSERT_TRUE(WriteHeaveResults(run.File("TWO"), 2));
    const std::string read = "FILE READ PREFIX '" + run.Path() + "/' NAME TWO FORMAT VQN-DIRECT-ACCESS ;\n";
    const ProgramResult r =
        Run("NEW", read +
                       "DEFINE PRESENTATION ALL ANG AMP RAD FIRST FIRST FIRST -1 1 0.2 ;\n"
                       "DISPLAY RESPONSE-VARIABLE ( BODY1 BODY2 ) FIRST-ORDER ( HEAVE ) ( 0 ) ;\n" +
                       Plot("POSTSCRIPT", "BOTH") +
                       "DISPLAY RESPONSE-VARIABLE ( ONLY BODY2 ) FIRST-ORDER ( HEAVE ) ( 0 ) ;\n" + "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    {
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        EXPECT_EQ(model.Setting("DISPLAY ID Body"), "BODY2");
    }
    // The replay after a reopen draws the body of the last display again (its data set selected:
    // a reopened model opens only the current one).
    const ProgramResult again = Run("OLD", "SELECT DATA-SET NAME BODY2 ;\n" + Plot("POSTSCRIPT", "AGAIN") + "EXIT\n");
    ASSERT_EQ(again.status, 0) << again.out << again.err;
    // A body the file does not hold is not offered.
    const ProgramResult bad =
        Run("OLD",
            "SELECT DATA-SET NAME BODY1 ;\nDISPLAY RESPONSE-VARIABLE ( BODY7 ) FIRST-ORDER ( HEAVE ) ( 0 ) ;\nEXIT\n");
    EXPECT_EQ(bad.status, 1) << bad.out;
    EXPECT_TRUE(bad.Has("Cannot match: BODY7")) << bad.out;
    // The matrix displays of a file of several bodies ask for the body as well.
    const ProgramResult matrix =
        Run("OLD", "SELECT DATA-SET NAME BODY1 ;\nDISPLAY BODY-MATRIX ADDED-MASS ( BODY1 ) ( 33 ) ;\nEXIT\n");
    EXPECT_EQ(matrix.status, 0) << matrix.out;
    {
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        EXPECT_EQ(model.Setting("DISPLAY ACTION"), "Dis+Mat+AdM+Acc");
        EXPECT_EQ(model.Setting("DISPLAY ID Body"), "BODY1");
    }
    testing_support::ExpectGhostscriptReads(run.File("BOTH.PS"));
    testing_support::ExpectGhostscriptReads(run.File("AGAIN.PS"));
    KALBRO_NEED_TOOL("gs");
    ExpectPicture(run.File("BOTH.PS-page-1.png"), "two_bodies_heave.png");
    ExpectPicture(run.File("AGAIN.PS-page-1.png"), "second_body_heave.png");
}

// A body with results at two forward speeds offers their Froude numbers: each one chosen is a
// curve of its own, its legend naming it ("HEAVE  Dir=0.0  Fro=0.20").
TEST_F(ResponseGraphRuns, TheFroudeNumbersChosenAreDrawn) {
    ASSERT_TRUE(WriteHeaveResults(run.File("SPEEDS"), 1, true));
    const std::string read = "FILE READ PREFIX '" + run.Path() + "/' NAME SPEEDS FORMAT VQN-DIRECT-ACCESS ;\n";
    const ProgramResult r = Run("NEW", read + "DISPLAY RESPONSE-VARIABLE FIRST-ORDER ( HEAVE ) ( 0 ) ( * ) ;\n" +
                                           Plot("POSTSCRIPT", "SPEEDS") +
                                           "DISPLAY RESPONSE-VARIABLE FIRST-ORDER ( HEAVE ) ( 0 ) ( ONLY 0.2 ) ;\n" +
                                           Plot("POSTSCRIPT", "FAST") + "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    testing_support::ExpectGhostscriptReads(run.File("SPEEDS.PS"));
    testing_support::ExpectGhostscriptReads(run.File("FAST.PS"));
    KALBRO_NEED_TOOL("gs");
    ExpectPicture(run.File("SPEEDS.PS-page-1.png"), "heave_two_froude_numbers.png");
    ExpectPicture(run.File("FAST.PS-page-1.png"), "heave_froude_0_2.png");
}

}  // namespace
}  // namespace kalbro::application::program_test
