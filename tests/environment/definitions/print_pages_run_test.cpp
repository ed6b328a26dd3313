// One whole page of each kind of environment print, through the built program on the shipped
// example: a scatter diagram, an SN curve with its thickness correction, the sorted SN-curve
// print, a spreading function and a Nordenstroem model, each into its own list file, equal to
// its golden file (the page heads' date and time masked). The print dialogs keep their choice
// within a session (INCLUDE adds to it), so the second scatter print names ONLY its model. The row values themselves are
// checked against the stored definitions and the closed forms by the other print tests; these
// pages hold the layout: titles, column heads, field widths and page heads.
//
// To write the golden files anew after a deliberate change of a print, run this test with
// KALBRO_WRITE_GOLDEN=1 and review the difference line by line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/golden_files.h"
#include "common/program_run.h"

namespace kalbro::application::program_test {
namespace {

const std::string kGoldenFolder = std::string(KALBRO_TEST_DATA) + "/environment/";

struct Page {
    const char* file;  // list file and golden file stem
    const char* print;
};

const Page kPages[] = {
    {"SCATTER", "PRINT WAVE-STATISTICS NAME ( DEMOSEA ) ;\n"},
    {"SNCURVE", "PRINT SN-CURVE NAME ( HWQ2010_D-AIR ) ;\n"},
    {"SNSORTED", "PRINT SN-CURVE-SORTED SOCIETY HWQ GROUP RP-C203-2010 CURVES ( HWQ2010_D-AIR HWQ2010_C-AIR ) ;\n"},
    {"SPREAD", "PRINT WAVE-SPREADING-FUNCTION NAME COS2 SPACING 30 ;\n"},
    {"NORDEN", "PRINT WAVE-STATISTICS NAME ( ONLY NORD ) ;\n"},
};

TEST(EnvironmentPrintPages, EachKindPrintsItsGoldenPage) {
    RunFolder run("envprint_pages");
    ASSERT_TRUE(CopyFile(ExampleFile(), run.File("PANEL.VQN")));
    std::string commands =
        "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
        "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n" +
        ReadFile(kGoldenFolder + "demo_sea.jnl") +
        "CREATE WAVE-STATISTICS NAME NORD DESCRIPTION 'visual' TYPE NORDENSTROM WEATHER-DATA ( 5 0.4 1.0 2.0 1.5 "
        "7 0.0005 1.2 2.5 1.8 ) ;\n";
    for (const Page& p : kPages)
        commands += "SET PRINT FILE PORTRAIT 60 24 ' ' '" + std::string(p.file) + "'\n" + p.print;
    const ProgramResult r = RunCommands(run.Path(), "ENVPRI", "NEW", commands + "EXIT\n", "pages.jnl");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    for (const Page& p : kPages) {
        SCOPED_TRACE(p.file);
        const std::string list = ReadFile(run.File(std::string(p.file) + ".LIS"));
        EXPECT_FALSE(list.empty());
        ExpectGoldenText(kGoldenFolder + "page_" + p.file + ".golden", MaskSessionClocks(list));
    }
    // The Nordenstroem print's block titles are underlined over their whole length.
    const std::vector<std::string> lines = Lines(ReadFile(run.File("NORDEN.LIS")));
    int underlines = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.find('=') == std::string::npos || line.find_first_not_of(" =") != std::string::npos) continue;
        ++underlines;
        auto length = [](const std::string& l) { return l.find_last_not_of(' ') + 1; };
        EXPECT_EQ(length(line), length(lines[i - 1])) << lines[i - 1];
    }
    EXPECT_EQ(underlines, 4);
}

}  // namespace
}  // namespace kalbro::application::program_test
