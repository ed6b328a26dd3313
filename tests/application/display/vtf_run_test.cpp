// DEFINE FATIGUE-RESULTS-VTF through the built program on the shipped example: the next element
// check run writes the model and the element results into a VTF file at its end, a later run
// writes nothing, and a run with "Old" extends the file. Every file is checked by a reader of its
// own (blocks, ids, references, element line lengths, value counts, the geometry tail) and the
// first one equals its golden file with its clocks masked; the values equal the usage factors and
// lives of the run's result print.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/golden_files.h"
#include "common/program_run.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "application/display/vtf_reader.h"

namespace kalbro::application::program_test {
namespace {

const std::string kGolden = std::string(KALBRO_TEST_DATA) + "/vtf/demo_element_usage.vtf.golden";

const std::string& kSetUp = kVtfDemoSetUp;

std::string Define(const std::string& status, const std::string& parameter) {
    return "DEFINE FATIGUE-RESULTS-VTF VTF-FILE YES FILE-NAME 'DEMO' FILE-STATUS " + status +
           " RESULTS ELEMENT-RESULTS ELEMENT-PARAMETER " + parameter + " ;\n";
}

std::string Print(const std::string& runs, const std::string& file, const std::string& status,
                  const std::string& parameter) {
    return "PRINT FATIGUE-RESULTS-VTF RUN-NAME ( " + runs + " ) FILE-NAME '" + file + "' FILE-STATUS " + status +
           " RESULTS ELEMENT-RESULTS ELEMENT-PARAMETER " + parameter + " ;\n";
}

// The usage factors and lives of the result print, by element.
std::map<int, std::pair<double, double>> PrintedRows(const std::string& list) {
    static const std::regex kRow(R"(^ (\S+) +\*?(PASS|FAIL) +(\S+) .* HWQ2010_D-AIR +(\S+) .*$)");
    std::map<int, std::pair<double, double>> rows;
    for (const std::string& line : Lines(list)) {
        std::smatch m;
        if (std::regex_match(line, m, kRow))
            rows[std::atoi(m[1].str().c_str())] = {std::strtod(m[3].str().c_str(), nullptr),
                                                   std::strtod(m[4].str().c_str(), nullptr)};
    }
    return rows;
}

class VtfRun : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CopyFile(ExampleFile(), run.File("PANEL.VQN"))); }
    RunFolder run{"vtf_run"};
};

TEST_F(VtfRun, TheNextRunWritesTheModelAndItsElementResultsOnce) {
    const ProgramResult r = RunCommands(run.Path(), "M", "NEW",
                                        kSetUp + Define("NEW", "MAX-USAGE-FACTOR") +
                                            "RUN FATIGUE-CHECK NAME R1 TEXT 'first' ;\n"
                                            "SET PRINT FILE LANDSCAPE 60 24 ' ' 'DEMO'\n"
                                            "PRINT FATIGUE-CHECK-RESULTS RUN R1 RANGE ABOVE ABOVE-LIMIT -1 ;\n"
                                            "RUN FATIGUE-CHECK NAME R2 TEXT 'second' ;\n" +
                                            Print("R1", "PRINTED", "NEW", "MAX-USAGE-FACTOR") +
                                            Print("R1 R2", "BOTH", "NEW", "MAX-USAGE-FACTOR") + "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.Has("Print of fatigue results to VTF file for run R1 completed")) << r.out;
    // The second run writes nothing: the file holds one element block (below).
    const std::string text = ReadFile(run.File("DEMO.vtf"));
    const VtfContents f = ReadVtf(text);
    EXPECT_TRUE(f.errors.empty()) << Errors(f) << text;
    EXPECT_EQ(f.Count("*VTF-1.00"), 1);
    EXPECT_EQ(f.Count("*NODES"), 1);
    EXPECT_EQ(f.Count("*ELEMENTS"), 1);
    EXPECT_EQ(f.Count("*RESULTS"), 1);
    EXPECT_EQ(f.Count("*GLVIEWSCALAR"), 1);
    ExpectGoldenText(kGolden, MaskSessionClocks(text));

    // The file name chosen is the model's setting after EXIT: the next dialog offers it.
    {
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        EXPECT_EQ(model.Setting("VTF FIL NAME USAGE FACTOR"), "BOTH");
        EXPECT_EQ(model.Setting("VTF FIL EXT"), "vtf");
    }

    // A print of the saved run writes the same elements and values.
    const VtfContents printed = ReadVtf(ReadFile(run.File("PRINTED.vtf")));
    EXPECT_TRUE(printed.errors.empty()) << Errors(printed);
    ASSERT_NE(printed.Find("*RESULTS", 1), nullptr);
    ASSERT_NE(f.Find("*RESULTS", 1), nullptr);
    EXPECT_EQ(printed.Find("*RESULTS", 1)->data, f.Find("*RESULTS", 1)->data);
    ASSERT_NE(printed.Find("*ELEMENTS", 1), nullptr);
    EXPECT_EQ(printed.Find("*ELEMENTS", 1)->elementIds, f.Find("*ELEMENTS", 1)->elementIds);
    // Two runs with "New": one file holding both.
    const VtfContents both = ReadVtf(ReadFile(run.File("BOTH.vtf")));
    EXPECT_TRUE(both.errors.empty()) << Errors(both);
    EXPECT_EQ(both.Count("*VTF-1.00"), 1);
    EXPECT_EQ(both.Count("*ELEMENTS"), 2);
    EXPECT_EQ(both.Count("*RESULTS"), 2);
    const std::string bothText = ReadFile(run.File("BOTH.vtf"));
    EXPECT_NE(bothText.find("# Run name       : R1"), std::string::npos);
    EXPECT_NE(bothText.find("# Run name       : R2"), std::string::npos);

    // The values are the usage factors the result print shows, element by element.
    const std::map<int, std::pair<double, double>> rows = PrintedRows(ReadFile(run.File("DEMO.LIS")));
    const Block* elements = f.Find("*ELEMENTS", 1);
    const Block* results = f.Find("*RESULTS", 1);
    ASSERT_NE(elements, nullptr);
    ASSERT_NE(results, nullptr);
    ASSERT_EQ(rows.size(), elements->elementIds.size());
    for (std::size_t i = 0; i < elements->elementIds.size() && i < results->data.size(); ++i) {
        const auto row = rows.find(elements->elementIds[i]);
        ASSERT_NE(row, rows.end()) << elements->elementIds[i];
        const double written = std::strtod(results->data[i].c_str(), nullptr);
        EXPECT_NEAR(written, row->second.first, 1e-3 * std::fabs(row->second.first) + 1e-6)
            << "element " << elements->elementIds[i];
    }
}

TEST_F(VtfRun, AnOldFileIsExtendedByTheNextRun) {
    const ProgramResult r =
        RunCommands(run.Path(), "M", "NEW",
                    kSetUp + Define("NEW", "MAX-USAGE-FACTOR") + "RUN FATIGUE-CHECK NAME R1 TEXT 'first' ;\n" +
                        Define("OLD", "FATIGUE-LIFE") + "RUN FATIGUE-CHECK NAME R2 TEXT 'second' ;\nEXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string text = ReadFile(run.File("DEMO.vtf"));
    const VtfContents f = ReadVtf(text);
    EXPECT_TRUE(f.errors.empty()) << Errors(f) << text;
    EXPECT_EQ(f.Count("*VTF-1.00"), 1);
    EXPECT_EQ(f.Count("*NODES"), 1);
    EXPECT_NE(f.Find("*ELEMENTS", 2), nullptr);
    EXPECT_NE(f.Find("*RESULTS", 2), nullptr);
    ASSERT_NE(f.Find("*GLVIEWSCALAR", 2), nullptr);
    EXPECT_EQ(f.Find("*GLVIEWSCALAR", 2)->options[0], "%NAME \"AccuDam: FatLife Run  R2_2\"");
    const std::vector<std::string> lines = Lines(text);
    EXPECT_EQ(lines.back(), "    1,    2");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "# Fatigue check results"), 2);
    // The lives are the design life over the usage factors of the first block.
    const Block* usage = f.Find("*RESULTS", 1);
    const Block* life = f.Find("*RESULTS", 2);
    ASSERT_NE(usage, nullptr);
    ASSERT_NE(life, nullptr);
    ASSERT_EQ(usage->data.size(), life->data.size());
    for (std::size_t i = 0; i < usage->data.size(); ++i) {
        const double u = std::strtod(usage->data[i].c_str(), nullptr), l = std::strtod(life->data[i].c_str(), nullptr);
        EXPECT_NEAR(u * l, 20.0, 0.01) << i;
    }
}

// The shipped demo session without its EXIT.
std::string Demo() {
    std::string lines;
    for (const std::string& line : Lines(ReadFile(std::string(KALBRO_TEST_DATA) + "/../../examples/demo.jnl")))
        if (line != "EXIT") lines += line + "\n";
    return lines;
}

// PRINT of the demo's run with "New" writes its golden file; a second PRINT with "Old" and the
// fatigue life in a later session extends it by one group; the choices and the file name are
// kept with the run and the model after EXIT.
TEST_F(VtfRun, PrintNewThenOldInALaterSession) {
    const ProgramResult first =
        RunCommands(run.Path(), "M", "NEW", Demo() + Print("R1", "DEMO", "NEW", "MAX-USAGE-FACTOR") + "EXIT\n");
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    const std::string demo = ReadFile(run.File("DEMO.vtf"));
    EXPECT_TRUE(ReadVtf(demo).errors.empty()) << Errors(ReadVtf(demo)) << demo;
    // The same file as the Define before a run in the two-direction sea writes: the demo's sea,
    // with the opposite headings too, gives the panel the same usage factors.
    ExpectGoldenText(kGolden, MaskSessionClocks(demo));
    const ProgramResult second =
        RunCommands(run.Path(), "M", "OLD", Print("R1", "DEMO", "OLD", "FATIGUE-LIFE") + "EXIT\n");
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    const std::string text = ReadFile(run.File("DEMO.vtf"));
    const VtfContents f = ReadVtf(text);
    EXPECT_TRUE(f.errors.empty()) << Errors(f) << text;
    EXPECT_EQ(f.Count("*VTF-1.00"), 1);
    EXPECT_NE(f.Find("*ELEMENTS", 2), nullptr);
    EXPECT_NE(f.Find("*RESULTS", 2), nullptr);
    EXPECT_NE(f.Find("*GLVIEWSCALAR", 2), nullptr);
    const std::vector<std::string> lines = Lines(text);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "# Fatigue check results"), 2);
    EXPECT_EQ(lines.back(), "    1,    2");
    // After EXIT: the file name is the model's, the choices (fatigue life, extend) the run's.
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    EXPECT_EQ(model.Setting("VTF FIL NAME USAGE FACTOR"), "DEMO");
    ASSERT_EQ(model.OpenSuperelement(), 0);
    const std::vector<std::int32_t> runs = model.Records("RUN");
    ASSERT_EQ(runs.size(), 1u);
    std::int32_t table = 0, n = 0;
    const std::int32_t irs = database::LookUpFieldId("RUN.IRS", table), lrs = database::LookUpFieldId("RUN.LRS", table);
    std::vector<std::int32_t> integers(450), logicals(150);
    database::DSIAR1(database::JGET, table, runs[0], irs, integers, 450, n);
    database::DSIAR1(database::JGET, table, runs[0], lrs, logicals, 150, n);
    EXPECT_EQ(integers[339], 2);  // the parameter code: fatigue life
    EXPECT_EQ(logicals[50], 0);   // export on
    EXPECT_EQ(logicals[51], 0);   // per element
    EXPECT_EQ(logicals[58], 1);   // the file is extended
}

// The Define is saved with the state of the current run: after EXIT and a reopen the next run
// writes the file with the choices made (the fatigue life, a new file) and clears the mark, so
// that a run after a further reopen writes nothing.
TEST_F(VtfRun, ADefineSurvivesExitAndTheMarkIsConsumedOnce) {
    const std::string again = "SELECT ELEMENTS ONLY ALL ;\n";
    // Reading a run back (its result print) neither consumes the mark nor sets it again.
    const std::string readR1 =
        "SET PRINT FILE LANDSCAPE 60 24 ' ' 'R1'\nPRINT FATIGUE-CHECK-RESULTS RUN R1 RANGE ABOVE ABOVE-LIMIT -1 ;\n";
    ASSERT_EQ(RunCommands(run.Path(), "M", "NEW",
                          kSetUp + "RUN FATIGUE-CHECK NAME R1 TEXT 'first' ;\n" + Define("NEW", "FATIGUE-LIFE") +
                              readR1 + "EXIT\n")
                  .status,
              0);
    EXPECT_FALSE(std::filesystem::exists(run.File("DEMO.vtf")));
    const ProgramResult second =
        RunCommands(run.Path(), "M", "OLD", again + "RUN FATIGUE-CHECK NAME R2 TEXT 'second' ;\nEXIT\n");
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    EXPECT_TRUE(second.Has("Print of fatigue results to VTF file for run R2 completed")) << second.out;
    const std::string text = ReadFile(run.File("DEMO.vtf"));
    const VtfContents f = ReadVtf(text);
    EXPECT_TRUE(f.errors.empty()) << Errors(f) << text;
    EXPECT_EQ(f.Count("*VTF-1.00"), 1);
    EXPECT_EQ(f.Count("*ELEMENTS"), 1);
    ASSERT_NE(f.Find("*GLVIEWSCALAR", 1), nullptr);
    EXPECT_EQ(f.Find("*GLVIEWSCALAR", 1)->options[0], "%NAME \"AccuDam: FatLife Run  R2_1\"");
    const ProgramResult third =
        RunCommands(run.Path(), "M", "OLD", readR1 + again + "RUN FATIGUE-CHECK NAME R3 TEXT 'third' ;\nEXIT\n");
    ASSERT_EQ(third.status, 0) << third.out << third.err;
    EXPECT_FALSE(third.Has("Print of fatigue results to VTF file for run R3")) << third.out;
    EXPECT_EQ(ReadFile(run.File("DEMO.vtf")), text);
}

// Bad input: a clear message and exit 1; the file that would be extended is left as it is.
TEST_F(VtfRun, BadChoicesAreRefused) {
    struct Case {
        std::string name;
        std::string existing;  // DEMO.vtf before the run ("" none)
        std::string define;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"old text file", "just a text file\n", Define("OLD", "MAX-USAGE-FACTOR"),
         "does not end with a VTF geometry block and cannot be extended."},
        {"old file cut after its results", "*VTF-1.00\n*RESULTS 1\n%DIMENSION 1\n%PER_ELEMENT #1\n  1.0000E+00\n",
         Define("OLD", "MAX-USAGE-FACTOR"), "does not end with a VTF geometry block and cannot be extended."},
        {"empty file name", "",
         "DEFINE FATIGUE-RESULTS-VTF VTF-FILE YES FILE-NAME ' ' FILE-STATUS NEW RESULTS ELEMENT-RESULTS "
         "ELEMENT-PARAMETER MAX-USAGE-FACTOR ;\n",
         "No file name selected  or"},
    };
    for (const Case& c : cases) {
        RunFolder folder{"vtf_bad"};
        ASSERT_TRUE(CopyFile(ExampleFile(), folder.File("PANEL.VQN")));
        if (!c.existing.empty()) {
            ASSERT_TRUE(WriteFile(folder.File("DEMO.vtf"), c.existing));
        }
        const ProgramResult r = RunCommands(folder.Path(), "M", "NEW", kSetUp + c.define + "EXIT\n");
        EXPECT_EQ(r.status, 1) << c.name << r.out;
        EXPECT_TRUE(r.Has(c.message)) << c.name << r.out;
        EXPECT_EQ(ReadFile(folder.File("DEMO.vtf")), c.existing) << c.name;
    }
}

}  // namespace
}  // namespace kalbro::application::program_test
