// CREATE FATIGUE-CHECK-POINTS through the built program on the transferred demo panel (plate in
// z = 0 of 200 mm shells, the first web on y = 400): hotspots by coordinates and by nodes, their
// status actions, the element check settings, the refusals of bad input with their messages and
// no record, and the records after EXIT and a reopen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/program_run.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"

namespace kalbro::application::program_test {
namespace {

const std::string kTransfer =
    "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
    "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n"
    "EXIT\n";

const std::string kHead = "CREATE FATIGUE-CHECK-POINTS HOTSPOT-CHECK NAME ";

// A hotspot by coordinates in element 30 (x 1000 .. 1200, y 400 .. 600 of the plate).
std::string ByCoordinates(const std::string& name, const std::string& ys, const std::string& action,
                          const std::string& x = "1100", const std::string& element = "30") {
    std::vector<std::string> y;
    for (std::size_t from = 0; from < ys.size();) {
        const std::size_t to = std::min(ys.find(' ', from), ys.size());
        y.push_back(ys.substr(from, to - from));
        from = to + 1;
    }
    return kHead + name + " TEXT 'Web toe' REFERENCE-SYSTEM CURRENT-SUPERELEMENT HOTSPOT COORDINATES ELEMENT " +
           element + " X " + x + " Y " + y[0] + " Z 0 COORDINATES ELEMENT 30 X 1100 Y " + y[1] +
           " Z 0 COORDINATES ELEMENT 30 X 1100 Y " + y[2] + " Z 0 SKIP " + action + " ;\n";
}

// A hotspot by the nodes 33 (1200, 400) of element 30, 47 (1400, 600) and 34 (1400, 400) of
// element 31.
std::string ByNodes(const std::string& name, const std::string& action) {
    return kHead + name +
           " HOTSPOT NODE NODE 33 ELEMENT 30 NODE NODE 47 ELEMENT 31"
           " NODE NODE 34 ELEMENT 31 SKIP " +
           action + " ;\n";
}

std::vector<std::string> Hotspots(const std::string& folder) {
    ModelReader reader;
    if (reader.Open(folder + "/DEMO.MOD", folder) != 0 || reader.OpenSuperelement() != 0) return {};
    return reader.Dump("HOT");
}

// A double array of the hotspot at the position in table order.
std::vector<double> Point(const std::string& folder, std::size_t position, const char* field) {
    ModelReader reader;
    if (reader.Open(folder + "/DEMO.MOD", folder) != 0 || reader.OpenSuperelement() != 0) return {};
    const std::vector<std::int32_t> records = reader.Records("HOT");
    if (position >= records.size()) return {};
    std::int32_t table = 0, n = 0;
    const std::int32_t id = database::LookUpFieldId(field, table);
    std::vector<double> values(4);
    database::DSDAR1(database::JGET, table, records[position], id, values, 4, n);
    values.resize(static_cast<std::size_t>(std::clamp(n, 0, 4)));
    return values;
}

bool Has(const std::string& dump, std::string_view text) { return dump.find(text) != std::string::npos; }

TEST(HotspotCommandRun, CreatesHotspotsAndSwitchesThem) {
    RunFolder folder("hotcreate");
    ASSERT_TRUE(CopyFile(ExampleFile(), folder.File("PANEL.VQN")));
    ASSERT_EQ(RunCommands(folder.Path(), "DEMO", "NEW", kTransfer).status, 0);
    const ProgramResult r = RunCommands(folder.Path(), "DEMO", "OLD",
                                        ByCoordinates("hs1", "400 410 430", "INCLUDE") + ByNodes("HS2", "INCLUDE") +
                                            kHead + "HS2 HOTSPOTS EXCLUDE ;\n" + "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.Has("PROCESSING INPUT DATA FOR HOTSPOT: HS1\n      " + std::string(43, '-') + "\n")) << r.out;
    EXPECT_TRUE(r.Has("IP: X,Y,Z coord = 1.10000000000E+03  4.00000000000E+02  0.00000000000E+00")) << r.out;
    EXPECT_TRUE(r.Has("!!! The integration points are located in the same element.")) << r.out;
    EXPECT_TRUE(r.Has("PROCESSING OF INPUT DATA COMPLETED FOR  HOTSPOT: HS1\n      STATUS: INPUT ACCEPTED AND SAVED"))
        << r.out;
    // The nodes H 33, I 47 and J 34: J is nearer to H than I, and I is off the line H-J.
    EXPECT_TRUE(r.Has("!!! Interpolation point 3t/2 is closest to the hotspot.")) << r.out;
    EXPECT_TRUE(r.Has("!!! The hotspot and the interpolation points are not on a straight line.")) << r.out;
    EXPECT_TRUE(r.Has("    DP, RD      = 2.00000000000E+02  1.00000000000E+00")) << r.out;
    EXPECT_TRUE(r.Has("Hotspot HS2 is made inactive")) << r.out;

    const std::vector<std::string> hot = Hotspots(folder.Path());
    ASSERT_EQ(hot.size(), 2u);
    // Stored under the upper-cased name, with its three points and elements.
    EXPECT_TRUE(Has(hot[0], "NME='HS1'") && Has(hot[0], "STA='ACTIVE'")) << hot[0];
    EXPECT_TRUE(Has(hot[0], "REF='CURRENT-SUPERELEMENT'") && Has(hot[0], "TRN=1")) << hot[0];
    EXPECT_TRUE(Has(hot[0], "ELH='      30'") && Has(hot[0], "ELJ='      30'")) << hot[0];
    EXPECT_EQ(Point(folder.Path(), 0, "HOT.COH"), (std::vector<double>{1100, 400, 0}));
    EXPECT_EQ(Point(folder.Path(), 0, "HOT.COJ"), (std::vector<double>{1100, 430, 0}));
    EXPECT_TRUE(Has(hot[0], "NDH=-1") && Has(hot[0], "NDA=-1") && Has(hot[0], "ALT=2,2,2,0")) << hot[0];
    EXPECT_TRUE(Has(hot[0], "WNL=-1") && Has(hot[0], "SUH=0")) << hot[0];
    EXPECT_TRUE(Has(hot[1], "NME='HS2'") && Has(hot[1], "STA='INACTIVE'")) << hot[1];
    EXPECT_TRUE(Has(hot[1], "NDH=33") && Has(hot[1], "NDI=47") && Has(hot[1], "NDJ=34")) << hot[1];
    EXPECT_TRUE(Has(hot[1], "ELJ='      31'") && Has(hot[1], "ALT=1,1,1,0")) << hot[1];
    EXPECT_EQ(Point(folder.Path(), 1, "HOT.COI"), (std::vector<double>{1400, 600, 0}));
    // Node 47 is a corner of element 31: xi = eta = 1.
    const std::vector<double> xi = Point(folder.Path(), 1, "HOT.XII");
    ASSERT_EQ(xi.size(), 4u);
    EXPECT_NEAR(xi[0], 1.0, 1e-9);
    EXPECT_NEAR(xi[1], 1.0, 1e-9);

    // A later session: "Include" of the inactive one makes it active with its data; a new name
    // alone takes the points of the newest hotspot, which fill the dialog; "Only" of the first
    // makes the others inactive.
    const ProgramResult again = RunCommands(folder.Path(), "DEMO", "OLD",
                                            kHead + "HS2 HOTSPOTS INCLUDE ;\n" + kHead + "HS3 HOTSPOTS INCLUDE ;\n" +
                                                kHead + "HS1 HOTSPOTS ONLY ;\n" + "EXIT\n");
    ASSERT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_TRUE(again.Has("Hotspot HS2 is inactive but is made active again with the same data.")) << again.out;
    EXPECT_TRUE(again.Has("All hotspots except hotspot HS1 are made inactive")) << again.out;
    const std::vector<std::string> after = Hotspots(folder.Path());
    ASSERT_EQ(after.size(), 3u);
    EXPECT_TRUE(Has(after[0], "STA='ACTIVE'") && Has(after[1], "STA='INACTIVE'")) << after[0] << after[1];
    EXPECT_TRUE(Has(after[1], "NDH=33")) << after[1];
    EXPECT_TRUE(Has(after[2], "NME='HS3'") && Has(after[2], "STA='INACTIVE'")) << after[2];
    EXPECT_TRUE(Has(after[2], "NDH=33") && Has(after[2], "NDI=47") && Has(after[2], "ALT=1,1,1,0")) << after[2];
}

TEST(HotspotCommandRun, BadInputIsRefusedAndStoresNothing) {
    RunFolder folder("hotbad");
    ASSERT_TRUE(CopyFile(ExampleFile(), folder.File("PANEL.VQN")));
    // Before the transfer the command is refused.
    const ProgramResult early =
        RunCommands(folder.Path(), "DEMO", "NEW", ByCoordinates("HS1", "400 410 430", "INCLUDE") + "EXIT\n");
    EXPECT_TRUE(early.Has("WARNING")) << early.out;
    EXPECT_FALSE(early.Has("INPUT ACCEPTED AND SAVED")) << early.out;
    ASSERT_EQ(RunCommands(folder.Path(), "DEMO", "OLD", kTransfer).status, 0);
    ASSERT_EQ(
        RunCommands(folder.Path(), "DEMO", "OLD", ByCoordinates("HS1", "400 410 430", "INCLUDE") + "EXIT\n").status, 0);
    ASSERT_EQ(Hotspots(folder.Path()).size(), 1u);
    struct Case {
        std::string command, message;
        bool closing = true;  // the command's own closing report
    };
    const std::vector<Case> cases = {
        // Line mode itself refuses an empty name.
        {kHead + "' ' HOTSPOTS INCLUDE ;\n", "No input to: Name.", false},
        {ByCoordinates("hs1", "400 410 430", "INCLUDE"), "!!! Hotspot HS1 exists and is active. Change hotspot name!"},
        {kHead + "HS9 HOTSPOTS EXCLUDE ;\n", "!!! No Hotspots exist. Action \"Exclude\" is ignored."},
        {ByCoordinates("HS9", "400 410 430", "INCLUDE", "99999"), "!!! Input point is outside input element."},
        {kHead + "HS9 HOTSPOT NODE NODE 9999 ELEMENT 30 NODE NODE 46 ELEMENT 30"
                 " NODE NODE 34 ELEMENT 31 SKIP INCLUDE ;\n",
         "!!! Node 9999 is not contained in the model."},
        {kHead + "HS9 HOTSPOT NODE NODE 33 ELEMENT 5 NODE NODE 46 ELEMENT 30"
                 " NODE NODE 34 ELEMENT 31 SKIP INCLUDE ;\n",
         "!!! Node 33 is not a node of element 5."},
        {kHead + "HS9 HOTSPOT NODE NODE 1 ELEMENT 0 NODE NODE 47 ELEMENT 31 NODE NODE 34 ELEMENT 31 SKIP INCLUDE ;\n",
         "!!! Element 1 contains node 1. Enter element and re-enter input."},
        {kHead + "HS9 HOTSPOT NODE NODE 33 ELEMENT 0 NODE NODE 47 ELEMENT 31 NODE NODE 34 ELEMENT 31 SKIP INCLUDE ;\n",
         "!!! 6 KALBRO elements contain node 33."},
        // Element 0: the point is searched for; just beyond the plate's edge the closest element is
        // reported.
        {ByCoordinates("HS9", "100 410 430", "INCLUDE", "2450", "0"), "CE: Element no. = 12"},
        {ByCoordinates("HS9", "500 410 430", "INCLUDE", "1100", "0"),
         "!!! Element 30 contains the point. Enter element and re-enter input."},
        {kHead +
             "HS9 HOTSPOT ELEMENT-COORDINATES ELEMENT 30 XI 1.002 ETA -1 ZETA 0 NODE NODE 47 ELEMENT 31 NODE NODE 34"
             " ELEMENT 31 SKIP INCLUDE ;\n",
         "Element coordinates out of range. Xi, Eta, Zeta must be >= -1, <= 1."},
        // An element the model does not hold shows no element-coordinate fields: line mode
        // refuses them.
        {kHead + "HS9 HOTSPOT ELEMENT-COORDINATES ELEMENT 9999 XI 0 ETA -1 ZETA 0 NODE NODE 47 ELEMENT 31 NODE"
                 " NODE 34 ELEMENT 31 SKIP INCLUDE ;\n",
         "Input: XI does not match alternative list", false},
        // xi = 1.0005 passes the range check; the point it gives lies outside the element.
        {kHead + "HS9 HOTSPOT ELEMENT-COORDINATES ELEMENT 30 XI 1.0005 ETA -1 ZETA 0 NODE NODE 47 ELEMENT 31 NODE"
                 " NODE 34 ELEMENT 31 SKIP INCLUDE ;\n",
         "X,Y,Z coord = 1.20005000000E+03  4.00000000000E+02  0.00000000000E+00\n      !!! Input point is outside"},
        // "Only" with a point refused leaves the other hotspots as they were.
        {ByCoordinates("HS9", "400 410 430", "ONLY", "99999"), "!!! Input point is outside input element."},
    };
    for (const Case& c : cases) {
        const ProgramResult r = RunCommands(folder.Path(), "DEMO", "OLD", c.command + "EXIT\n");
        EXPECT_TRUE(r.Has(c.message) || r.err.find(c.message) != std::string::npos) << c.command << r.out << r.err;
        if (c.closing) {
            EXPECT_TRUE(r.Has("STATUS: INPUT NOT ACCEPTED. SEE MESSAGES ABOVE")) << c.command << r.out;
        }
        const std::vector<std::string> hot = Hotspots(folder.Path());
        ASSERT_EQ(hot.size(), 1u) << c.command;
        EXPECT_TRUE(Has(hot[0], "STA='ACTIVE'")) << c.command << hot[0];
    }
}

TEST(HotspotCommandRun, ElementCoordinatesAuxiliaryPointAndTopLevelInput) {
    RunFolder folder("hotpoints");
    ASSERT_TRUE(CopyFile(ExampleFile(), folder.File("PANEL.VQN")));
    ASSERT_EQ(RunCommands(folder.Path(), "DEMO", "NEW", kTransfer).status, 0);
    const std::string rest = " COORDINATES ELEMENT 30 X 1100 Y 410 Z 0 COORDINATES ELEMENT 30 X 1100 Y 430 Z 0 ";
    const ProgramResult r = RunCommands(
        folder.Path(), "DEMO", "OLD",
        kHead + "HE HOTSPOT ELEMENT-COORDINATES ELEMENT 30 XI 0.5 ETA -1 ZETA 0" + rest + "SKIP INCLUDE ;\n" +
            // An auxiliary point above the plate moves the three points onto its top surface.
            kHead + "HA HOTSPOT COORDINATES ELEMENT 30 X 1100 Y 400 Z 0" + rest +
            "ENTER COORDINATES X 1100 Y 500 Z 5 INCLUDE ;\n" + kHead +
            "HT REFERENCE-SYSTEM TOP-LEVEL-SUPERELEMENT HOTSPOT COORDINATES ELEMENT 30 X 1100 Y 400 Z 0" + rest +
            "SKIP INCLUDE ;\n" +
            // The read-out points 1e-6 apart: a notice, the hotspot is stored.
            kHead +
            "HC HOTSPOT COORDINATES ELEMENT 30 X 1100 Y 400 Z 0 COORDINATES ELEMENT 30 X 1100 Y 410 Z 0 COORDINATES "
            "ELEMENT 30 X 1100.000001 Y 410 Z 0 SKIP INCLUDE ;\nEXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.Has("IP: Xi,Eta,Zeta = 5.00000000000E-01 -1.00000000000E+00  0.00000000000E+00")) << r.out;
    EXPECT_TRUE(
        r.Has("Calculated XYZ coordinates of point (in 1. level system):\n"
              "          X,Y,Z coord = 1.15000000000E+03  4.00000000000E+02  0.00000000000E+00"))
        << r.out;
    EXPECT_TRUE(r.Has("!!! HOTSPOT is moved to surface 2 of element 30")) << r.out;
    EXPECT_TRUE(r.Has("!!! INTERPOLATION POINT 3T/2 is moved to surface 2 of element 30")) << r.out;

    const std::vector<std::string> hot = Hotspots(folder.Path());
    EXPECT_TRUE(r.Has("!!! The interpolation points are at the same position.")) << r.out;
    ASSERT_EQ(hot.size(), 4u);
    // The element's states go with the hotspot.
    EXPECT_TRUE(Has(hot[0], "ALT=3,2,2,0") && Has(hot[0], "Hot-Quadri") && Has(hot[0], "Hot-FQUS24")) << hot[0];
    EXPECT_TRUE(Has(hot[1], "SUH=2") && Has(hot[1], "SUI=2") && Has(hot[1], "SUJ=2") && Has(hot[1], "ALT=2,2,2,2"))
        << hot[1];
    const std::vector<double> moved = Point(folder.Path(), 1, "HOT.COH");
    ASSERT_EQ(moved.size(), 3u);
    EXPECT_GT(moved[2], 0.0);
    EXPECT_EQ(Point(folder.Path(), 1, "HOT.COA"), (std::vector<double>{1100, 500, 5}));
    EXPECT_TRUE(Has(hot[2], "REF='HIGHEST-SUPERELEMENT'")) << hot[2];
}

TEST(HotspotCommandRun, ElementCheckSetsTheCheckPointSettings) {
    RunFolder folder("hotelement");
    ASSERT_TRUE(CopyFile(ExampleFile(), folder.File("PANEL.VQN")));
    ASSERT_EQ(RunCommands(folder.Path(), "DEMO", "NEW", kTransfer).status, 0);
    struct Case {
        std::string input, kind, side;
    };
    const std::vector<Case> cases = {
        {"ELEMENT-CORNERS SIDE BOTH-SIDES", "CORN-PNT", "BOTH"},
        {"ELEMENT-SURFACES SIDE +Z-SIDE", "SURF-PNT", "TOP"},
        {"ELEMENT-MIDDLE-PLANE", "MID-PLAN", ""},
    };
    for (const Case& c : cases) {
        const ProgramResult r =
            RunCommands(folder.Path(), "DEMO", "OLD",
                        "CREATE FATIGUE-CHECK-POINTS ELEMENT-CHECK ELEMENT-CHECK-POINTS " + c.input + " ;\nEXIT\n");
        ASSERT_EQ(r.status, 0) << c.input << r.out << r.err;
        ModelReader reader;
        ASSERT_EQ(reader.Open(folder.File("DEMO.MOD"), folder.Path()), 0);
        EXPECT_EQ(reader.Setting("FATIGUE CHECK POINTS"), c.kind) << c.input;
        EXPECT_EQ(reader.Setting("ELEMENT CHECK POSITION"), c.kind) << c.input;
        EXPECT_EQ(reader.Setting("FATIGUE CHECK SIDE"), c.side) << c.input;
        EXPECT_EQ(reader.Setting("COORD REF SYSTEM"), "CURRENT-SUPERELEMENT") << c.input;
    }
}

}  // namespace
}  // namespace kalbro::application::program_test
