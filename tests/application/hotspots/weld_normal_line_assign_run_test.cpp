// ASSIGN WELD-NORMAL-LINE and ASSIGN WELD-NORMAL-LINE-METHOD through the built program on the
// transferred demo panel: a line given to hotspots and to the elements of named sets (the set
// named is the one assigned, whatever the current selection), a second assignment replacing the
// first, each command's hotspots its own, the switch Off keeping the assignments, the method
// setting, and the records after EXIT.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/program_run.h"

namespace kalbro::application::program_test {
namespace {

const std::string kTransfer =
    "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
    "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n";

std::string Hotspot(const std::string& name) {
    return "CREATE FATIGUE-CHECK-POINTS HOTSPOT-CHECK NAME " + name +
           " HOTSPOT NODE NODE 33 ELEMENT 30 NODE NODE 47 ELEMENT 31 NODE NODE 34 ELEMENT 31 SKIP INCLUDE ;\n";
}

std::string Line(const std::string& name, const std::string& nodes) {
    return "CREATE WELD-NORMAL-LINE NAME " + name + " TEXT 'Web' POINTS NODES " + nodes +
           " SECTOR-ANGLE 45 INCLUDE ;\n";
}

// What the model file holds: the line record of each line name, each hotspot's line and the
// external numbers of the elements with a line (no line: 0, or -1 as the transfer writes it).
struct Stored {
    std::vector<std::int32_t> lines;
    std::vector<std::string> lineDump;
    std::vector<std::int32_t> hotspotLines;
    std::vector<std::pair<std::string, std::int32_t>> elementLines;
    std::int32_t method = -1;
};

Stored Read(const std::string& folder) {
    Stored s;
    ModelReader reader;
    if (reader.Open(folder + "/DEMO.MOD", folder) != 0) return s;
    s.method = reader.IntegerSetting("WELD NORMAL LINE METHOD");
    if (reader.OpenSuperelement() != 0) return s;
    s.lines = reader.Records("WNL");
    s.lineDump = reader.Dump("WNL");
    for (std::int32_t h : reader.Records("HOT")) s.hotspotLines.push_back(reader.Integer("HOT.WNL", h));
    for (std::int32_t m : reader.Records("MEM")) {
        const std::int32_t line = reader.Integer("MEM.WNL", m);
        if (line > 0) s.elementLines.emplace_back(std::string(reader.Text("MEM.NAM", m, 8)), line);
    }
    return s;
}

std::vector<std::string> Names(const Stored& s) {
    std::vector<std::string> names;
    for (const auto& [name, line] : s.elementLines) names.emplace_back(name.substr(name.find_first_not_of(' ')));
    return names;
}

TEST(WeldNormalLineAssignRun, AssignsToHotspotsAndNamedSets) {
    RunFolder folder("wnlassign");
    ASSERT_TRUE(CopyFile(ExampleFile(), folder.File("PANEL.VQN")));
    ASSERT_EQ(RunCommands(folder.Path(), "DEMO", "NEW",
                          kTransfer + Hotspot("HS1") + Hotspot("HS2") + Line("WN1", "NODE-ONE 27 NODE-TWO 40") +
                              Line("WN2", "NODE-ONE 12 NODE-TWO 40") +
                              "SELECT SET ELEMENT-SET SELECTION-NAME FIRST ONLY GROUP 1 3 1 ;\n"
                              "SELECT SET ELEMENT-SET SELECTION-NAME SECOND ONLY GROUP 4 5 1 ;\n"
                              "EXIT\n")
                  .status,
              0);
    // The current selection is every element: the named set alone gets the line.
    const ProgramResult r =
        RunCommands(folder.Path(), "DEMO", "OLD",
                    "SELECT ELEMENTS ONLY ALL ;\n"
                    "ASSIGN WELD-NORMAL-LINE SWITCH ON NAME wn1 ASSIGN-TO HOTSPOT HOTSPOTS ( HS1 HS2 ) ;\n"
                    "ASSIGN WELD-NORMAL-LINE SWITCH ON NAME WN2 ASSIGN-TO HOTSPOT HOTSPOTS ( ONLY HS2 ) ;\n"
                    "ASSIGN WELD-NORMAL-LINE SWITCH ON NAME WN1 ASSIGN-TO ELEMENT ELEMENT-NAME FIRST ;\n"
                    "ASSIGN WELD-NORMAL-LINE SWITCH ON NAME WN1 ASSIGN-TO ELEMENT ELEMENT-NAME SECOND ;\n"
                    "ASSIGN WELD-NORMAL-LINE SWITCH ON NAME WN2 ASSIGN-TO ELEMENT ELEMENT-NAME 7 ;\n"
                    "ASSIGN WELD-NORMAL-LINE-METHOD METHOD AREA-STRESS ;\n"
                    "ASSIGN WELD-NORMAL-LINE SWITCH OFF ;\n"
                    "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.Has("Weld Normal Line WN1 assigned to 2 hotspots.")) << r.out;
    EXPECT_TRUE(r.Has("Weld Normal Line WN2 assigned to hotspot HS2")) << r.out;
    EXPECT_TRUE(r.Has("WN1 line assigned to 2 elements in element set SECOND")) << r.out;
    EXPECT_TRUE(r.Has("Assigment of WN2 to element 7")) << r.out;

    const Stored s = Read(folder.Path());
    ASSERT_EQ(s.lines.size(), 2u);
    // HS2 took WN2 and lost WN1; WN1's second element assignment replaced its first.
    EXPECT_EQ(s.hotspotLines, (std::vector<std::int32_t>{s.lines[0], s.lines[1]}));
    EXPECT_EQ(Names(s), (std::vector<std::string>{"4", "5", "7"}));
    for (const auto& [name, line] : s.elementLines) EXPECT_EQ(line, name.ends_with('7') ? s.lines[1] : s.lines[0]);
    EXPECT_NE(s.lineDump[0].find("SET='SECOND'"), std::string::npos) << s.lineDump[0];
    EXPECT_EQ(s.method, 1);
}

// The hotspots of a command are the ones it names: a second assignment to HS2 leaves HS1 with the
// first line, whether the commands come from a command file or are piped in.
TEST(WeldNormalLineAssignRun, EachCommandAssignsTheHotspotsItNames) {
    for (const bool piped : {false, true}) {
        SCOPED_TRACE(piped ? "piped" : "command file");
        RunFolder folder("wnlassignown");
        ASSERT_TRUE(CopyFile(ExampleFile(), folder.File("PANEL.VQN")));
        ASSERT_EQ(RunCommands(folder.Path(), "DEMO", "NEW",
                              kTransfer + Hotspot("HS1") + Hotspot("HS2") + Line("WN1", "NODE-ONE 27 NODE-TWO 40") +
                                  Line("WN2", "NODE-ONE 12 NODE-TWO 40") + "EXIT\n")
                      .status,
                  0);
        const std::string commands =
            "ASSIGN WELD-NORMAL-LINE SWITCH ON NAME WN1 ASSIGN-TO HOTSPOT HOTSPOTS ( HS1 ) ;\n"
            "ASSIGN WELD-NORMAL-LINE SWITCH ON NAME WN2 ASSIGN-TO HOTSPOT HOTSPOTS ( HS2 ) ;\n"
            "EXIT\n";
        const ProgramResult r = piped ? RunProgram(folder.Path(), {"/NAME=DEMO", "/STATUS=OLD"}, commands)
                                      : RunCommands(folder.Path(), "DEMO", "OLD", commands);
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_TRUE(r.Has("Weld Normal Line WN2 assigned to hotspot HS2")) << r.out;
        EXPECT_FALSE(r.Has("assigned to 2 hotspots")) << r.out;
        const Stored s = Read(folder.Path());
        ASSERT_EQ(s.lines.size(), 2u);
        EXPECT_EQ(s.hotspotLines, (std::vector<std::int32_t>{s.lines[0], s.lines[1]}));
    }
}

TEST(WeldNormalLineAssignRun, RefusedNamesChangeNothing) {
    RunFolder folder("wnlassignbad");
    ASSERT_TRUE(CopyFile(ExampleFile(), folder.File("PANEL.VQN")));
    ASSERT_EQ(RunCommands(folder.Path(), "DEMO", "NEW",
                          kTransfer + Hotspot("HS1") + Line("WN1", "NODE-ONE 27 NODE-TWO 40") +
                              "ASSIGN WELD-NORMAL-LINE SWITCH ON NAME WN1 ASSIGN-TO HOTSPOT HOTSPOTS ( HS1 ) ;\n"
                              "EXIT\n")
                  .status,
              0);
    const Stored before = Read(folder.Path());
    ASSERT_EQ(before.hotspotLines, std::vector<std::int32_t>{before.lines.at(0)});
    struct Case {
        std::string command, message;
    };
    // Line mode refuses a hotspot the list does not hold; a set that does not exist reaches the
    // command.
    const std::vector<Case> cases = {
        {"ASSIGN WELD-NORMAL-LINE SWITCH ON NAME WN1 ASSIGN-TO HOTSPOT HOTSPOTS ( NOSUCH ) ;\n",
         "Cannot match: NOSUCH"},
        {"ASSIGN WELD-NORMAL-LINE SWITCH ON NAME WN1 ASSIGN-TO ELEMENT ELEMENT-NAME NOSET ;\n",
         "Element NOSET does not exists."},
    };
    for (const Case& c : cases) {
        const ProgramResult r = RunCommands(folder.Path(), "DEMO", "OLD", c.command + "EXIT\n");
        EXPECT_TRUE(r.Has(c.message) || r.err.find(c.message) != std::string::npos) << c.command << r.out << r.err;
        const Stored after = Read(folder.Path());
        EXPECT_EQ(after.hotspotLines, before.hotspotLines) << c.command;
        EXPECT_TRUE(after.elementLines.empty()) << c.command;
    }
}

}  // namespace
}  // namespace kalbro::application::program_test
