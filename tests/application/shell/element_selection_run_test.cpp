// The element selection, the SN-curve and K-factor assignments and the fatigue-parameter switches
// through the built program on the shipped panel (168 shells of type 24: 1-96 the plate at z = 0
// with thickness 12, 97-168 the webs with thickness 10): what each command reports, what the
// model keeps after EXIT and reopening, and the refusals of bad input.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/program_run.h"

namespace kalbro::application::program_test {
namespace {

const std::string kTransfer =
    "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
    "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n";

// The four lines that prepare the demonstration run.
const std::string kDemoLines =
    "DEFINE ALLOW-WNL-SECTOR-ANGLE ON ;\n"
    "SELECT ELEMENTS ONLY ALL ;\n"
    "ASSIGN FATIGUE-ELEMENT SN-CURVE ELEMENT-NAME ALL SN-CURVE-NAME HWQ2010_D-AIR ;\n"
    "ASSIGN FATIGUE-ELEMENT K-FACTORS ELEMENT-NAME ALL KGEOMETRIC 1.0 KWELD 1.5 KECCENTRICITY 1.0 KANGULAR 1.0 "
    "KLATERAL 1.0 ;\n";

std::string Trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    return s;
}

class ElementSelectionRun : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CopyFile(ExampleFile(), run.File("PANEL.VQN"))); }
    ProgramResult Run(const std::string& status, const std::string& commands) {
        return RunCommands(run.Path(), "M", status, commands);
    }
    RunFolder run{"element_selection"};
};

TEST_F(ElementSelectionRun, CriteriaCountTheirElementsAndTheAssignmentsSurviveReopening) {
    const ProgramResult r = Run("NEW", kTransfer +
                                           "SELECT ELEMENTS ONLY VOLUME -1 1E6 -1 1E6 -1 0.5 ;\n"
                                           "SELECT ELEMENTS EXCLUDE GROUP 1 10 1 ;\n"
                                           "SELECT ELEMENTS ONLY WITH-THICKNESS THICKNESS 10 ;\n"
                                           "SELECT ELEMENTS ONLY ELEMENT-TYPE TYPE FQUS24 ;\n"
                                           "SELECT ELEMENTS EXCLUDE ELEMENT 168 ;\n"
                                           "SELECT SET ELEMENT-SET SELECTION-NAME WEBS ONLY GROUP 97 168 1 ;\n"
                                           "SELECT ELEMENTS INCLUDE SET WEBS ;\n" +
                                           kDemoLines + "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::vector<std::string> counts = {
        "Number of Elements in DEFAULT selection..............: 96",
        "Number of Elements in DEFAULT selection..............: 86",
        "Number of Elements in DEFAULT selection..............: 72",
        "Number of Elements in DEFAULT selection..............: 168",
        "Number of Elements in DEFAULT selection..............: 167",
        "Number of Elements in WEBS selection.................: 72",
        "Number of Elements in DEFAULT selection..............: 168",
        "Number of Elements in DEFAULT selection..............: 168",
        "SN curve HWQ2010_D-AIR assigned to 168 elements.",
        "K-factors assigned to 168 elements.",
    };
    std::size_t at = 0;
    for (const std::string& c : counts) {
        at = r.out.find(c, at);
        ASSERT_NE(at, std::string::npos) << c << "\n" << r.out;
        ++at;
    }
    // The model: one new check-position record shared by every element, with the curve at each
    // position, and the factors 1.5 for every stress type.
    std::int32_t shared = -1;
    {
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        EXPECT_EQ(model.IntegerSetting("ELEMENTS SO FAR"), 168);
        ASSERT_EQ(model.OpenSuperelement(), 0);
        const std::vector<std::int32_t> members = model.Records("MEM");
        ASSERT_EQ(members.size(), 168u);
        std::set<std::int32_t> records;
        for (std::int32_t m : members) {
            records.insert(model.Integer("MEM.FCK", m));
            EXPECT_EQ(model.Reals("MEM.KFC", m), (std::vector<float>{1.5f, 1.5f, 1.5f})) << m;
        }
        ASSERT_EQ(records.size(), 1u);
        shared = *records.begin();
        const std::vector<std::string> curves = model.Texts("POS.SNC", shared, 16);
        ASSERT_FALSE(curves.empty());
        for (const std::string& c : curves) EXPECT_EQ(Trimmed(c), "HWQ2010_D-AIR");
    }
    // A new session: the dialog opens on the current selection, which without a selection made
    // is the set " DEFAULT"; it kept its 168 members.
    const ProgramResult again = Run("OLD", "ASSIGN FATIGUE-ELEMENT K-FACTORS KWELD 1.2 ;\nEXIT\n");
    ASSERT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_TRUE(again.Has("K-factors assigned to 168 elements.")) << again.out;
    {
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        ASSERT_EQ(model.OpenSuperelement(), 0);
        for (std::int32_t m : model.Records("MEM")) {
            EXPECT_EQ(model.Integer("MEM.FCK", m), shared);
            // The first opening shows the components of SHELL SCF (1, 1.5, 1, 1, 1); Kw typed.
            EXPECT_EQ(model.Reals("MEM.KFC", m), (std::vector<float>{1.2f, 1.2f, 1.2f})) << m;
        }
    }
}

// Each bad command on a transferred model: its message and exit status 1.
TEST_F(ElementSelectionRun, BadInputIsRefusedWithItsMessage) {
    {
        const ProgramResult before = Run("NEW", "SELECT ELEMENTS ONLY ALL ;\nEXIT\n");
        EXPECT_EQ(before.status, 1) << before.out;
        EXPECT_TRUE(before.Has("WARNING - The database containing the VQN file")) << before.out;
    }
    ASSERT_EQ(Run("NEW", kTransfer + "SELECT SET ELEMENT-SET SELECTION-NAME WEBS ONLY GROUP 97 168 1 ;\nEXIT\n").status,
              0);
    struct Row {
        std::string command;
        std::vector<std::string> messages;
    };
    const std::vector<Row> rows = {
        {"SELECT ELEMENTS ONLY ELEMENT NOSUCH ;", {"Element NOSUCH does not exist."}},
        {"SELECT SET ELEMENT-SET SELECTION-NAME WEBS ONLY SET WEBS ;",
         {"Selection Name and Set Name are identical: WEBS"}},
        {"SELECT ELEMENTS ONLY ELEMENT-TYPE TYPE BEAM99 ;", {"Element type BEAM99 is not a Kalbro element."}},
        {"ASSIGN FATIGUE-ELEMENT SN-CURVE ELEMENT-NAME ALL SN-CURVE-NAME NOSUCH ;",
         {"SN curve NOSUCH does not exist."}},
        {"ASSIGN FATIGUE-ELEMENT K-FACTORS ELEMENT-NAME 999 ;",
         {"Member      999 does not exist.", "Element 999 does not exist."}},
    };
    const std::string model = ReadFile(run.File("M.MOD"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        ASSERT_TRUE(WriteFile(run.File("M.MOD"), model));
        const ProgramResult r = Run("OLD", row.command + "\nEXIT\n");
        EXPECT_EQ(r.status, 1) << r.out << r.err;
        for (const std::string& m : row.messages) EXPECT_TRUE(r.Has(m)) << m << "\n" << r.out;
        EXPECT_EQ(r.out.find("Number of Elements in"), std::string::npos) << r.out;
    }
    // The refused commands left the selection as it was: WEBS still holds its 72 elements.
    ASSERT_TRUE(WriteFile(run.File("M.MOD"), model));
    const ProgramResult r = Run("OLD", "SELECT SET ELEMENT-SET SELECTION-NAME WEBS ONLY CURRENT ;\nEXIT\n");
    EXPECT_TRUE(r.Has("Number of Elements in WEBS selection.................: 72")) << r.out;
}

}  // namespace
}  // namespace kalbro::application::program_test
