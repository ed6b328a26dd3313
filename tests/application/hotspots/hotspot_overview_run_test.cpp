// Hotspots and a weld normal line created as a user gives them, through the built program on the
// demo panel: the transcript of their creation, and after EXIT a second session whose overview
// prints of hotspots and weld normal lines show them as stored (HS1 active by coordinates, HS2
// inactive by nodes, WN1 by its nodes with its angle and its hotspot HS1). The print files equal
// their golden files (dates, times and the banner masked).
//
// To write the golden files anew after a deliberate change of the prints, run this test with
// KALBRO_WRITE_GOLDEN=1 and review the difference line by line.
#include <gtest/gtest.h>

#include <string>

#include "common/program_run.h"

namespace kalbro::application::program_test {
namespace {

const std::string kGoldenFolder = std::string(KALBRO_TEST_DATA) + "/hotspots/";

const std::string kTransfer =
    "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
    "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n"
    "EXIT\n";

const std::string kCreate =
    "CREATE FATIGUE-CHECK-POINTS HOTSPOT-CHECK NAME HS1 TEXT 'Web toe x=1100' REFERENCE-SYSTEM CURRENT-SUPERELEMENT "
    "HOTSPOT COORDINATES ELEMENT 30 X 1100 Y 400 Z 0 COORDINATES ELEMENT 30 X 1100 Y 410 Z 0 COORDINATES ELEMENT 30 "
    "X 1100 Y 430 Z 0 SKIP INCLUDE ;\n"
    "CREATE FATIGUE-CHECK-POINTS HOTSPOT-CHECK NAME HS2 TEXT 'Corner' HOTSPOT NODE NODE 33 ELEMENT 30 NODE NODE 47 "
    "ELEMENT 31 NODE NODE 34 ELEMENT 31 SKIP INCLUDE ;\n"
    "CREATE FATIGUE-CHECK-POINTS HOTSPOT-CHECK NAME HS2 HOTSPOTS EXCLUDE ;\n"
    "CREATE WELD-NORMAL-LINE NAME WN1 TEXT 'Web 1' POINTS NODES NODE-ONE 27 NODE-TWO 40 SECTOR-ANGLE 45 INCLUDE ;\n"
    "ASSIGN WELD-NORMAL-LINE SWITCH ON NAME WN1 ASSIGN-TO HOTSPOT HOTSPOTS ( HS1 ) ;\n"
    "ASSIGN WELD-NORMAL-LINE-METHOD METHOD AREA-STRESS ;\n"
    "EXIT\n";

const std::string kPrints =
    "SET PRINT FILE LANDSCAPE 60 24 ' ' 'OVH'\n"
    "PRINT RUN-OVERVIEW HOTSPOTS\n"
    "SET PRINT FILE LANDSCAPE 60 24 ' ' 'OVW'\n"
    "PRINT RUN-OVERVIEW WELD-NORMAL-LINES\n"
    "EXIT\n";

TEST(HotspotOverviewRun, CreatedHotspotsAndLinesPrintAsStored) {
    RunFolder folder("hotoverview");
    ASSERT_TRUE(CopyFile(ExampleFile(), folder.File("PANEL.VQN")));
    ASSERT_EQ(RunCommands(folder.Path(), "DEMO", "NEW", kTransfer).status, 0);
    const ProgramResult created = RunCommands(folder.Path(), "DEMO", "OLD", kCreate);
    ASSERT_EQ(created.status, 0) << created.out << created.err;
    EXPECT_TRUE(created.Has("PROCESSING INPUT DATA FOR HOTSPOT: HS1")) << created.out;
    EXPECT_TRUE(created.Has("Hotspot HS2 is made inactive")) << created.out;
    EXPECT_TRUE(created.Has("Weld Normal Line WN1 assigned to hotspot HS1")) << created.out;
    const std::size_t from = created.out.find("Reading from file");
    const std::string transcript = created.out.substr(from == std::string::npos ? 0 : from);
    const std::string d1 = GoldenDifference(MaskDatesAndTimes(transcript), kGoldenFolder + "create_transcript.golden");
    EXPECT_TRUE(d1.empty()) << d1;

    const ProgramResult printed = RunCommands(folder.Path(), "DEMO", "OLD", kPrints);
    ASSERT_EQ(printed.status, 0) << printed.out << printed.err;
    for (const char* name : {"OVH.LIS", "OVW.LIS"}) {
        const std::string d = GoldenDifference(MaskDatesAndTimes(ReadFile(folder.File(name))),
                                               kGoldenFolder + std::string(name) + ".golden");
        EXPECT_TRUE(d.empty()) << d;
    }
    const std::string lines = ReadFile(folder.File("OVW.LIS"));
    EXPECT_NE(lines.find(" WN1          27      0.000000E+00  0.000000E+00 1.LevSup  45.0"), std::string::npos)
        << lines;
    EXPECT_NE(lines.find(" Hotspots:\n HS1\n"), std::string::npos) << lines;
}

}  // namespace
}  // namespace kalbro::application::program_test
