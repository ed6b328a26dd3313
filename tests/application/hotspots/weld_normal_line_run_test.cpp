// CREATE WELD-NORMAL-LINE through the built program on the transferred demo panel: lines by
// nodes with their direction cosines and limited sector angles, the status actions, and the
// refusals of bad input, each with its message and no record; the records survive EXIT.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/program_run.h"

namespace kalbro::application::program_test {
namespace {

const std::string kTransfer =
    "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
    "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n"
    "EXIT\n";

std::string Line(const std::string& name, const std::string& nodes, const std::string& angle,
                 const std::string& action) {
    return "CREATE WELD-NORMAL-LINE NAME " + name + " TEXT 'Web 1' POINTS NODES " + nodes + " SECTOR-ANGLE " + angle +
           " " + action + " ;\n";
}

// One dumped line a WNL record (fields in schema order) and its direction cosines.
struct Stored {
    std::string dump;
    std::vector<float> cosines;
    bool Has(std::string_view text) const { return dump.find(text) != std::string::npos; }
};

std::vector<Stored> ReadLines(const std::string& folder) {
    std::vector<Stored> lines;
    ModelReader reader;
    if (reader.Open(folder + "/DEMO.MOD", folder) != 0 || reader.OpenSuperelement() != 0) return lines;
    const std::vector<std::string> dump = reader.Dump("WNL");
    const std::vector<std::int32_t> records = reader.Records("WNL");
    for (std::size_t k = 0; k < records.size() && k < dump.size(); ++k)
        lines.push_back({dump[k], reader.Reals("WNL.COS", records[k])});
    return lines;
}

TEST(WeldNormalLineRun, CreatesLinesByNodesAndSwitchesThem) {
    RunFolder folder("wnlcreate");
    ASSERT_TRUE(CopyFile(ExampleFile(), folder.File("PANEL.VQN")));
    ASSERT_EQ(RunCommands(folder.Path(), "DEMO", "NEW", kTransfer).status, 0);
    const ProgramResult r = RunCommands(folder.Path(), "DEMO", "OLD",
                                        Line("wn1", "NODE-ONE 27 NODE-TWO 40", "45", "INCLUDE") +
                                            Line("WN2", "NODE-ONE 12 NODE-TWO 40", "120", "INCLUDE") +
                                            Line("WN3", "NODE-ONE 12 NODE-TWO 27", "10", "INCLUDE") +
                                            "CREATE WELD-NORMAL-LINE NAME WN2 WELD-NORMAL-LINES EXCLUDE ;\n"
                                            "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.Has("PROCESSING INPUT DATA FOR WN LINE: WN1\n")) << r.out;
    EXPECT_TRUE(r.Has(std::string(34 + 4, '-') + "\n")) << r.out;
    EXPECT_TRUE(r.Has("STATUS: INPUT ACCEPTED AND SAVED")) << r.out;
    EXPECT_TRUE(r.Has("!! WN line WN2 is made inactive.")) << r.out;

    const std::vector<Stored> lines = ReadLines(folder.Path());
    ASSERT_EQ(lines.size(), 3u);
    // Stored upper case, looked up the same way; an angle above 90 taken as 90 (one of 0 or below
    // is refused at the command: InputChecks.ValuesThatEndedAsAPassAreRefusedAtTheirCommand).
    EXPECT_TRUE(lines[0].Has("NME='WN1'") && lines[0].Has("STA='ACTIVE'")) << lines[0].dump;
    EXPECT_TRUE(lines[0].Has("NOD=27,40,") && lines[0].Has("ANG=45 | REF='1.LevSup'")) << lines[0].dump;
    EXPECT_TRUE(lines[1].Has("STA='INACTIVE'") && lines[1].Has("ANG=90 |")) << lines[1].dump;
    EXPECT_TRUE(lines[2].Has("STA='ACTIVE'") && lines[2].Has("ANG=10 |")) << lines[2].dump;
    for (const Stored& s : lines) {
        ASSERT_EQ(s.cosines.size(), 3u) << s.dump;
        const float length =
            std::sqrt(s.cosines[0] * s.cosines[0] + s.cosines[1] * s.cosines[1] + s.cosines[2] * s.cosines[2]);
        EXPECT_NEAR(length, 1.0f, 1.0e-5f) << s.dump;
    }

    // The second spelling of an existing active name is refused, and nothing is added.
    const ProgramResult again =
        RunCommands(folder.Path(), "DEMO", "OLD", Line("Wn1", "NODE-ONE 27 NODE-TWO 40", "45", "INCLUDE") + "EXIT\n");
    EXPECT_TRUE(again.Has("!! WN line WN1 exists. Change name!")) << again.out;
    EXPECT_TRUE(again.Has("STATUS: INPUT NOT ACCEPTED. SEE MESSAGES ABOVE")) << again.out;
    EXPECT_EQ(ReadLines(folder.Path()).size(), 3u);
}

// Lines by two points: given in the top-level system they are stored in the superelement's own
// (the demo's transformation is the identity) and marked "HiLevSup"; in the current system
// "1.LevSup"; no nodes either way.
TEST(WeldNormalLineRun, CreatesLinesByCoordinates) {
    RunFolder folder("wnlcoordinates");
    ASSERT_TRUE(CopyFile(ExampleFile(), folder.File("PANEL.VQN")));
    ASSERT_EQ(RunCommands(folder.Path(), "DEMO", "NEW", kTransfer).status, 0);
    const auto line = [](const std::string& name, const std::string& system) {
        return "CREATE WELD-NORMAL-LINE NAME " + name +
               " TEXT 'Toe' POINTS COORDINATES POINT-ONE-X 0 POINT-ONE-Y 400 POINT-ONE-Z 0 POINT-TWO-X 0 POINT-TWO-Y "
               "600 POINT-TWO-Z 0 " +
               system + " SECTOR-ANGLE 30 INCLUDE ;\n";
    };
    const ProgramResult r =
        RunCommands(folder.Path(), "DEMO", "OLD",
                    line("WT", "TOP-LEVEL-SUPERELEMENT") + line("WC", "CURRENT-SUPERELEMENT") + "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::vector<Stored> lines = ReadLines(folder.Path());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].Has("REF='HiLevSup'") && lines[0].Has("NOD=0,0,0,0") && lines[0].Has("ANG=30 |"))
        << lines[0].dump;
    EXPECT_TRUE(lines[0].Has("CRD=0,400,0,0,600,0")) << lines[0].dump;
    EXPECT_TRUE(lines[1].Has("REF='1.LevSup'")) << lines[1].dump;
    EXPECT_EQ(lines[0].cosines, (std::vector<float>{0.0f, 1.0f, 0.0f}));
}

TEST(WeldNormalLineRun, BadInputIsRefusedAndStoresNothing) {
    RunFolder folder("wnlbad");
    ASSERT_TRUE(CopyFile(ExampleFile(), folder.File("PANEL.VQN")));
    ASSERT_EQ(RunCommands(folder.Path(), "DEMO", "NEW", kTransfer).status, 0);
    struct Case {
        std::string command, message;
    };
    const std::vector<Case> cases = {
        {Line("WN1", "NODE-ONE 12 NODE-TWO 12", "45", "INCLUDE"),
         "!! The nodes 12, 12 are equal. Enter different node numbers."},
        {Line("WN1", "NODE-ONE 12 NODE-TWO 99999", "45", "INCLUDE"),
         "!! Node 99999 is not found in the model. Input ignored."},
        {Line("WN1", "NODE-ONE 88888 NODE-TWO 99999", "45", "INCLUDE"),
         "!! Nodes 88888 and 99999 are not found in the model. Input ignored."},
        {"CREATE WELD-NORMAL-LINE NAME WN9 WELD-NORMAL-LINES EXCLUDE ;\n",
         "!! No WN line exist. Action \"Exclude\" is ignored."},
    };
    for (const Case& c : cases) {
        const ProgramResult r = RunCommands(folder.Path(), "DEMO", "OLD", c.command + "EXIT\n");
        EXPECT_TRUE(r.Has(c.message)) << c.command << r.out;
        EXPECT_TRUE(r.Has("STATUS: INPUT NOT ACCEPTED. SEE MESSAGES ABOVE")) << c.command << r.out;
        EXPECT_TRUE(ReadLines(folder.Path()).empty()) << c.command;
    }
}

}  // namespace
}  // namespace kalbro::application::program_test
