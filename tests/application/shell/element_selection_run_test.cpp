// The element selection, the SN-curve and K-factor assignments and the fatigue-parameter switches
// through the built program on the shipped panel (168 shells of type 24: 1-96 the plate at z = 0
// with thickness 12, 97-168 the webs with thickness 10): what each command reports, what the
// model keeps after EXIT and reopening, and the refusals of bad input.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "common/program_run.h"
#include "ui/item_tree/builtin_menu.h"
#include "support/text_handling.h"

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

std::string Trimmed(const std::string& s) { return std::string(support::TrimBlank(s)); }

class ElementSelectionRun : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CopyFile(ExampleFile(), run.File("PANEL.VQN"))); }
    ProgramResult Run(const std::string& status, const std::string& commands) {
        return RunCommands(run.Path(), "M", status, commands);
    }
    RunFolder run{"element_selection"};
};

TEST_F(ElementSelectionRun, CriteriaCountTheirElementsAndTheAssignmentsSurviveReopening) {
    const ProgramResult r =
        Run("NEW", kTransfer +
                       "SELECT ELEMENTS ONLY VOLUME -1 1E6 -1 1E6 -1 0.5 ;\n"
                       "SELECT ELEMENTS EXCLUDE GROUP 1 10 1 ;\n"
                       "SELECT ELEMENTS ONLY WITH-THICKNESS THICKNESS 10 ;\n"
                       "SELECT ELEMENTS ONLY ELEMENT-TYPE TYPE FQUS24 ;\n"
                       "SELECT ELEMENTS EXCLUDE ELEMENT 168 ;\n"
                       "SELECT SET ELEMENT-SET SELECTION-NAME WEBS ONLY GROUP 97 168 1 ;\n"
                       "SELECT ELEMENTS INCLUDE SET WEBS ;\n" +
                       kDemoLines + "SELECT ELEMENTS ONLY WITH-SN-CURVE SN-CURVE HWQ2010_D-AIR ;\n" + "EXIT\n");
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
        // The criterion compares the whole name of 13 characters.
        "Number of Elements in DEFAULT selection..............: 168",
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
    // WEBS holds 72 elements, the current selection (DEFAULT) 10: a refused command on WEBS that
    // took its count, or WEBS as the current selection, would show in the model.
    ASSERT_EQ(Run("NEW", kTransfer + "SELECT SET ELEMENT-SET SELECTION-NAME WEBS ONLY GROUP 97 168 1 ;\n"
                                     "SELECT ELEMENTS ONLY GROUP 1 10 1 ;\nEXIT\n")
                  .status,
              0);
    auto stored = [&] { return TableRecords(run.File("M.MOD"), run.Path(), {"DIC", "DRC", "DCC"}, {"SET"}); };
    struct Row {
        std::string command;
        std::vector<std::string> messages;
    };
    const std::vector<Row> rows = {
        {"SELECT ELEMENTS ONLY ELEMENT NOSUCH ;", {"Element NOSUCH does not exist."}},
        {"SELECT SET ELEMENT-SET SELECTION-NAME WEBS ONLY SET WEBS ;",
         {"Selection Name and Set Name are identical: WEBS"}},
        {"SELECT SET ELEMENT-SET SELECTION-NAME WEBS ONLY GROUP FIRST 0 LAST 20 STEP 1 ;",
         {"First: 0 is too small. It must be >= 1.0."}},
        // Type and material are chosen from the lists of the model's element types and
        // materials: line mode refuses what the model does not hold.
        {"SELECT ELEMENTS ONLY ELEMENT-TYPE TYPE BEAM99 ;", {"Input: BEAM99 does not match alternative list"}},
        {"SELECT ELEMENTS ONLY ELEMENT-TYPE TYPE IHEX20 ;", {"Input: IHEX20 does not match alternative list"}},
        // The thickness is chosen from the thicknesses of the model's shells (12 and 10).
        {"SELECT ELEMENTS ONLY WITH-THICKNESS THICKNESS 11 ;", {"Input: 11 does not match alternative list"}},
        {"ASSIGN FATIGUE-ELEMENT SN-CURVE ELEMENT-NAME ALL SN-CURVE-NAME NOSUCH ;",
         {"SN curve NOSUCH does not exist."}},
        {"ASSIGN FATIGUE-ELEMENT K-FACTORS ELEMENT-NAME 999 ;",
         {"Member      999 does not exist.", "Element 999 does not exist."}},
    };
    const std::string model = ReadFile(run.File("M.MOD"));
    // What a session that gives no command leaves.
    ASSERT_EQ(Run("OLD", "EXIT\n").status, 0);
    const std::vector<std::string> before = stored();
    ASSERT_FALSE(before.empty());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        ASSERT_TRUE(WriteFile(run.File("M.MOD"), model));
        const ProgramResult r = Run("OLD", row.command + "\nEXIT\n");
        EXPECT_EQ(r.status, 1) << r.out << r.err;
        for (const std::string& m : row.messages)
            EXPECT_TRUE(r.Has(m) || r.err.find(m) != std::string::npos) << m << "\n" << r.out << r.err;
        EXPECT_EQ(r.out.find("Number of Elements in"), std::string::npos) << r.out;
        // Nothing stored: neither ELEMENTS SO FAR nor a set.
        const std::vector<std::string> after = stored();
        for (std::size_t i = 0; i < std::max(after.size(), before.size()); ++i)
            EXPECT_EQ(i < after.size() ? after[i] : "-", i < before.size() ? before[i] : "-");
    }
    // The refused commands left the selection as it was: WEBS still holds its 72 elements.
    ASSERT_TRUE(WriteFile(run.File("M.MOD"), model));
    const ProgramResult r = Run("OLD", "SELECT SET ELEMENT-SET SELECTION-NAME WEBS ONLY CURRENT ;\nEXIT\n");
    EXPECT_TRUE(r.Has("Number of Elements in WEBS selection.................: 72")) << r.out;
}

// The commands of the menu entries, each typed once: what they report and what the model keeps.
// The Data Set dialog is hidden in the built-in menu; its run uses the menu text with it offered.
// "With SN Curve" chooses from the curves the elements use: the list follows each assignment of
// the session and is the model's in a later one; a curve no element uses is refused by line mode.
// "With Thickness" chooses from the shells' thicknesses in a later session too.
TEST_F(ElementSelectionRun, TheSnCurveCriterionChoosesFromTheCurvesInUse) {
    const ProgramResult r =
        Run("NEW", kTransfer +
                       "SELECT ELEMENTS ONLY ALL ;\n"
                       "ASSIGN FATIGUE-ELEMENT SN-CURVE ELEMENT-NAME ALL SN-CURVE-NAME "
                       "HWQ2010_D-AIR ;\n"
                       "SELECT ELEMENTS ONLY GROUP 1 10 1 ;\n"
                       "ASSIGN FATIGUE-ELEMENT SN-CURVE ELEMENT-NAME CURRENT SN-CURVE-NAME HWQC-I ;\n"
                       "SELECT ELEMENTS ONLY WITH-SN-CURVE SN-CURVE HWQ2010_D-AIR ;\n"
                       "SELECT ELEMENTS ONLY WITH-SN-CURVE SN-CURVE HWQC-I ;\n"
                       "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string counts = "Number of Elements in DEFAULT selection..............: ";
    EXPECT_NE(r.out.find(counts + "158"), std::string::npos) << r.out;
    EXPECT_NE(r.out.rfind(counts + "10"), r.out.find(counts + "10")) << r.out;

    // A later session also chooses from the model's thicknesses.
    const ProgramResult thick = Run("OLD", "SELECT ELEMENTS ONLY WITH-THICKNESS THICKNESS 12 ;\nEXIT\n");
    EXPECT_EQ(thick.status, 0) << thick.out;
    EXPECT_TRUE(thick.Has(counts + "96")) << thick.out;
    const ProgramResult again = Run("OLD",
                                    "SELECT ELEMENTS ONLY WITH-SN-CURVE SN-CURVE HWQC-I ;\n"
                                    "SELECT ELEMENTS ONLY WITH-SN-CURVE SN-CURVE HWQ2010_C-AIR ;\nEXIT\n");
    EXPECT_EQ(again.status, 1) << again.out;
    EXPECT_TRUE(again.Has(counts + "10")) << again.out;
    EXPECT_NE((again.out + again.err).find("Input: HWQ2010_C-AIR does not match alternative list"), std::string::npos)
        << again.out << again.err;
}

TEST_F(ElementSelectionRun, EveryMenuCommandIsTypedAndKept) {
    std::string offered;
    for (std::string line : ui::KxBuiltInFrameText()) {
        const std::string hidden = " IfState \"NotUsed\"";
        if (line.find("RSSelDat") != std::string::npos && line.find(hidden) != std::string::npos)
            line.erase(line.find(hidden), hidden.size());
        offered += line + "\n";
    }
    ASSERT_TRUE(WriteFile(run.File("offered.mnu"), offered));
    WriteFile(run.File("commands.jnl"),
              kTransfer +
                  "SELECT ELEMENTS ONLY ALL ;\n"
                  "SELECT SET ELEMENT-SET SELECTION-NAME WEBS ONLY GROUP 97 168 1 ;\n"
                  "SELECT DATA-SET NAME MODEL ;\n"
                  "SELECT ELEMENTS ONLY GROUP 1 2 1 ;\n"
                  "ASSIGN FATIGUE-ELEMENT SN-CURVE SN-CURVE-NAME HWQ2010_D-AIR ;\n"
                  "ASSIGN FATIGUE-ELEMENT K-FACTORS ELEMENT-NAME ALL KGEOMETRIC 1.0 KWELD 1.5 ;\n"
                  "ASSIGN FATIGUE-ELEMENT STRESS-TYPE-K-FACTORS ELEMENT-NAME ALL AXIAL-KWELD 1.3 ;\n"
                  "DEFINE SHELL-FATIGUE FATIGUE-LIFE 25 DEFAULT-SN-CURVE HWQ2010_C-AIR ;\n"
                  "DEFINE WEIBULL-PARAMETERS ON ;\n"
                  "DEFINE ALLOW-WNL-SECTOR-ANGLE ON ;\n"
                  "DEFINE LONG-TERM-RETURN-PERIODS ON WEIBULL-FIT ( 100 10 10 1000 ) ;\n"
                  "DEFINE STATIC-LOAD-CASE ON ;\n"
                  "EXIT\n");
    const ProgramResult r = RunProgram(run.Path(), {"/MENUFILE='" + run.File("offered.mnu") + "'", "/NAME=M",
                                                    "/STATUS=NEW", "/COMMAND-FILE=commands.jnl"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    for (const char* text :
         {"Number of Elements in WEBS selection.................: 72", "Current data set or body changed from",
          "MODEL             to  MODEL", "SN curve HWQ2010_D-AIR assigned to 2 elements.",
          "K-factors assigned to 168 elements.", "Default SN curve set to: HWQ2010_C-AIR",
          "The return periods must be different.", "The return periods have been sorted in increasing order.",
          "Input return periods: 100 10 10 1000", "Valid return periods: 10 100 1000",
          "Command DEFINE STATIC-LOAD-CASE:", "The interface file does not contain", "static load cases."})
        EXPECT_TRUE(r.Has(text)) << text << "\n" << r.out;
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    EXPECT_EQ(model.Setting("DEFAULT SN CURVE"), "HWQ2010_C-AIR");
    ASSERT_EQ(model.OpenSuperelement(), 0);
    const std::vector<std::int32_t> members = model.Records("MEM");
    ASSERT_EQ(members.size(), 168u);
    // The stress-type factors: a shell takes the axial, bending and shear products.
    EXPECT_EQ(model.Reals("MEM.KFC", members[0]), (std::vector<float>{1.3f, 1.5f, 1.5f}));
    // The two elements given a curve keep it; the others follow the new default.
    for (std::size_t i = 0; i < members.size(); ++i) {
        const std::vector<std::string> curves = model.Texts("POS.SNC", model.Integer("MEM.FCK", members[i]), 16);
        ASSERT_FALSE(curves.empty()) << i;
        EXPECT_EQ(Trimmed(curves[0]), i < 2 ? "HWQ2010_D-AIR" : "HWQ2010_C-AIR") << i;
    }
    model.Close();
    // The sorted dialog: the curve of the society's group list.
    const ProgramResult sorted = Run("OLD",
                                     "ASSIGN FATIGUE-ELEMENT SN-CURVE-SORTED ELEMENT-NAME ALL SOCIETY HWQ GROUP "
                                     "RP-C203-2010 CURVE HWQ2010_B1-AIR ;\nEXIT\n");
    ASSERT_EQ(sorted.status, 0) << sorted.out << sorted.err;
    EXPECT_TRUE(sorted.Has("SN curve HWQ2010_B1-AIR assigned to 168 elements.")) << sorted.out;
}

// The settings command refuses an unknown default curve and an accumulated run that is no run.
TEST_F(ElementSelectionRun, ShellFatigueRefusesUnknownCurveAndRun) {
    ASSERT_EQ(Run("NEW", kTransfer + "EXIT\n").status, 0);
    const std::string model = ReadFile(run.File("M.MOD"));
    std::string before;
    {
        ModelReader reader;
        ASSERT_EQ(reader.Open(run.File("M.MOD"), run.Path()), 0);
        before = reader.Setting("DEFAULT SN CURVE");
    }
    const ProgramResult curve = Run("OLD", "DEFINE SHELL-FATIGUE DEFAULT-SN-CURVE NOSUCH ;\nEXIT\n");
    EXPECT_EQ(curve.status, 1) << curve.out;
    EXPECT_TRUE(curve.Has("SN curve NOSUCH does not exist.")) << curve.out;
    {
        ModelReader reader;
        ASSERT_EQ(reader.Open(run.File("M.MOD"), run.Path()), 0);
        EXPECT_EQ(reader.Setting("DEFAULT SN CURVE"), before);
    }
    ASSERT_TRUE(WriteFile(run.File("M.MOD"), model));
    const ProgramResult accumulate = Run("OLD", "DEFINE SHELL-FATIGUE ACCUMULATE-RUN XYZ ;\nEXIT\n");
    EXPECT_EQ(accumulate.status, 1) << accumulate.out;
    for (const char* line :
         {"The Run Name: XYZ", "you have defined to be added to the", "total accumulated fatigue, does not",
          "exist. Accumulate fatigue run is", "reset to NONE.  Please try again."})
        EXPECT_TRUE(accumulate.Has(line)) << line << "\n" << accumulate.out;
    ModelReader reader;
    ASSERT_EQ(reader.Open(run.File("M.MOD"), run.Path()), 0);
    EXPECT_EQ(reader.Setting("ACCUMULATE FATIGUE RUN"), "NONE");
}

// The criteria typed with names the model gives: the plane through three plate nodes (z = 0),
// nodes on one line and a tolerance above every side, the material of the plate (shared by the
// webs) and a material the model lacks.
TEST_F(ElementSelectionRun, PlaneAndMaterialAsTyped) {
    ASSERT_EQ(Run("NEW", kTransfer + "EXIT\n").status, 0);
    std::vector<std::string> names;
    std::vector<std::array<float, 3>> points;
    std::string material;
    {
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        ASSERT_EQ(model.OpenSuperelement(), 0);
        for (std::int32_t node : model.Records("JNT")) {
            const std::vector<float> x = model.Reals("JNT.XYZ", node);
            if (x.size() != 3 || x[2] != 0.0f) continue;
            names.push_back(Trimmed(model.Text("JNT.NAM", node, 8)));
            points.push_back({x[0], x[1], x[2]});
        }
        material = Trimmed(model.Texts("MEM.MAT", model.Records("MEM").at(0), 8).at(0));
    }
    ASSERT_GE(points.size(), 3u);
    // Two plate nodes, one on the line through them and one off it.
    const std::array<float, 3> a = points[0];
    std::size_t b = 1, onLine = 0, offLine = 0;
    auto cross = [&](const std::array<float, 3>& p, const std::array<float, 3>& q) {
        const float u[3] = {p[0] - a[0], p[1] - a[1], p[2] - a[2]}, v[3] = {q[0] - a[0], q[1] - a[1], q[2] - a[2]};
        return std::fabs(u[0] * v[1] - u[1] * v[0]) + std::fabs(u[1] * v[2] - u[2] * v[1]) +
               std::fabs(u[2] * v[0] - u[0] * v[2]);
    };
    for (std::size_t i = 2; i < points.size(); ++i) {
        const bool same = points[i] == a || points[i] == points[b];
        if (!same && onLine == 0 && cross(points[b], points[i]) == 0.0f) onLine = i;
        if (!same && offLine == 0 && cross(points[b], points[i]) > 0.0f) offLine = i;
    }
    ASSERT_NE(onLine, 0u);
    ASSERT_NE(offLine, 0u);
    const std::string plane = "SELECT ELEMENTS ONLY PLANE NODE-1 " + names[0] + " NODE-2 " + names[b] + " NODE-3 ";
    struct Row {
        std::string command;
        int status;
        std::vector<std::string> messages;
    };
    const std::vector<Row> rows = {
        {plane + names[offLine] + " ;", 0, {"Number of Elements in DEFAULT selection..............: 96"}},
        {plane + names[offLine] + " TOLERANCE 0.5 ;", 0, {"Number of Elements in DEFAULT selection..............: 96"}},
        {plane + names[onLine] + " ;", 1, {"Nodes does Not define a Plane."}},
        {plane + names[offLine] + " TOLERANCE 1E6 ;", 1, {"Nodes does Not define a Plane."}},
        {"SELECT ELEMENTS ONLY WITH-MATERIAL MATERIAL " + material + " ;",
         0,
         {"Number of Elements in DEFAULT selection..............: 168"}},
        {"SELECT ELEMENTS ONLY WITH-MATERIAL MATERIAL NOSUCH ;", 1, {"Input: NOSUCH does not match alternative list"}},
    };
    const std::string model = ReadFile(run.File("M.MOD"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        ASSERT_TRUE(WriteFile(run.File("M.MOD"), model));
        const ProgramResult r = Run("OLD", "SELECT ELEMENTS ONLY GROUP 1 10 1 ;\n" + row.command + "\nEXIT\n");
        EXPECT_EQ(r.status, row.status) << r.out << r.err;
        const std::string all = r.out + r.err;
        std::size_t at = 0;
        for (const std::string& m : row.messages) {
            at = all.find(m, at);
            ASSERT_NE(at, std::string::npos) << m << "\n" << all;
        }
    }
}

}  // namespace
}  // namespace kalbro::application::program_test
