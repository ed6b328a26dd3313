// The eight-node shell panel through the built program: FILE TRANSFER reports its joints and
// elements, and a stochastic fatigue check of every shell completes. The generator gives each
// corner of an eight-node shell the stresses of the same surface of the four-node shell it
// replaces, so both panels must give every element the same usage factor.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "common/program_run.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "interface_file/example_model.h"
#include "support/text_handling.h"

namespace kalbro::application::program_test {
namespace {

namespace kd = kalbro::database;

// The count a transfer line reports ("Number of Joints Transferred......... : 195"), or -1.
int Reported(const ProgramResult& r, const std::string& line) {
    const std::size_t at = r.out.find(line);
    if (at == std::string::npos) return -1;
    const std::size_t colon = r.out.find(':', at);
    if (colon == std::string::npos) return -1;
    return std::atoi(r.out.c_str() + colon + 1);
}

// The usage factor of every USE record of the model, by element name.
std::map<std::string, float> UsageFactors(const RunFolder& folder, const std::string& model) {
    std::map<std::string, float> usage;
    ModelReader reader;
    if (reader.Open(folder.File(model + ".MOD"), folder.Path()) != 0 || reader.OpenSuperelement() != 0) return usage;
    std::int32_t table = 0;
    const std::int32_t rea = kd::LookUpFieldId("USE.REA", table);
    for (std::int32_t record : reader.Records("USE")) {
        float v = 0.0f;
        kd::DSREA1(kd::JGET, table, record, rea, v);
        usage[std::string(support::TrimBlank(reader.Text("USE.MEM", record, 8)))] = v;
    }
    return usage;
}

TEST(EightNodePanel, TransfersAndIsCheckedAsTheFourNodePanel) {
    RunFolder folder("eight_node_panel");
    const std::string sea = ReadFile(std::string(KALBRO_TEST_DATA) + "/environment/demo_sea.jnl");
    ASSERT_FALSE(sea.empty());
    std::map<int, std::map<std::string, float>> usage;
    for (int shellNodes : {4, 8}) {
        SCOPED_TRACE(shellNodes);
        interface_file::PanelParameters p = SmallPanel();
        p.shell_nodes = shellNodes;
        p.directions = 4;  // the headings of the sea
        const std::string n = std::to_string(shellNodes);
        ASSERT_EQ(WritePanelKinds(folder.Path(), "PANEL" + n, p), 0);
        const ProgramResult r = RunCommands(
            folder.Path(), "M" + n, "NEW",
            "FILE OPEN NAME PANEL" + n +
                " FORMAT VQN-DIRECT-ACCESS ;\n"
                "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Panel' ;\n" +
                sea +
                "DEFINE ALLOW-WNL-SECTOR-ANGLE ON ;\nSELECT ELEMENTS ONLY ALL ;\n"
                "ASSIGN FATIGUE-ELEMENT SN-CURVE ELEMENT-NAME ALL SN-CURVE-NAME HWQ2010_D-AIR ;\n"
                "ASSIGN FATIGUE-ELEMENT K-FACTORS ELEMENT-NAME ALL KGEOMETRIC 1.0 KWELD 1.5 KECCENTRICITY 1.0 "
                "KANGULAR 1.0 KLATERAL 1.0 ;\n"
                "RUN FATIGUE-CHECK NAME R1 ;\nEXIT\n");
        ASSERT_EQ(r.status, 0) << r.out;
        const interface_file::PanelCounts c = interface_file::panel_counts(p);
        EXPECT_EQ(Reported(r, "Number of Joints Transferred"), c.nodes) << r.out;
        EXPECT_EQ(Reported(r, "Number of Elements Transferred"), c.elements) << r.out;
        EXPECT_TRUE(r.Has("Run R1 completed.")) << r.out;
        usage[shellNodes] = UsageFactors(folder, "M" + n);
        EXPECT_EQ(usage[shellNodes].size(), static_cast<std::size_t>(c.elements));
    }
    ASSERT_EQ(usage[8].size(), usage[4].size());
    for (const auto& [element, four] : usage[4]) {
        SCOPED_TRACE(element);
        ASSERT_EQ(usage[8].count(element), 1u);
        EXPECT_GT(four, 0.0f);
        EXPECT_NEAR(usage[8][element], four, 1e-4 * four);
    }
}

}  // namespace
}  // namespace kalbro::application::program_test
