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
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/golden_files.h"
#include "common/program_run.h"

namespace kalbro::application::program_test {
namespace {

const std::string kGolden = std::string(KALBRO_TEST_DATA) + "/vtf/demo_element_usage.vtf.golden";

const std::string kSetUp =
    "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
    "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n"
    "CREATE WAVE-STATISTICS NAME DEMOSEA DESCRIPTION 'Demo sea' TYPE SCATTER-DIAGRAM INPUT PROBABILITY "
    "SEA-STATES ( 2 6 0.3 2 8 0.2 4 6 0.2 4 8 0.3 ) ;\n"
    "CREATE WAVE-SPREADING-FUNCTION NAME COS2 TYPE COSINE-POWER POWER 2 ;\n"
    "ASSIGN WAVE-STATISTICS DIRECTION 0 NAME DEMOSEA ;\n"
    "ASSIGN WAVE-STATISTICS DIRECTION 90 NAME DEMOSEA ;\n"
    "ASSIGN WAVE-DIRECTION-PROBABILITY DIRECTION 0 PROBABILITY 0.5 ;\n"
    "ASSIGN WAVE-DIRECTION-PROBABILITY DIRECTION 90 PROBABILITY 0.5 ;\n"
    "ASSIGN WAVE-SPECTRUM-SHAPE NAME DEMOSEA SPECTRUM-TYPE JONSWAP GAMMA 3.3 SIGMA-A 0.07 SIGMA-B 0.09 "
    "SEA-STATES ALL ;\n"
    "ASSIGN WAVE-SPREADING-FUNCTION NAME DEMOSEA SPREADING-FUNCTION COS2 SEA-STATES ALL ;\n"
    "DEFINE ALLOW-WNL-SECTOR-ANGLE ON ;\n"
    "SELECT ELEMENTS ONLY ALL ;\n"
    "ASSIGN FATIGUE-ELEMENT SN-CURVE ELEMENT-NAME ALL SN-CURVE-NAME HWQ2010_D-AIR ;\n"
    "ASSIGN FATIGUE-ELEMENT K-FACTORS ELEMENT-NAME ALL KGEOMETRIC 1.0 KWELD 1.5 KECCENTRICITY 1.0 "
    "KANGULAR 1.0 KLATERAL 1.0 ;\n";

std::string Define(const std::string& status, const std::string& parameter) {
    return "DEFINE FATIGUE-RESULTS-VTF VTF-FILE YES FILE-NAME 'DEMO' FILE-STATUS " + status +
           " RESULTS ELEMENT-RESULTS ELEMENT-PARAMETER " + parameter + " ;\n";
}

std::string Print(const std::string& runs, const std::string& file, const std::string& status,
                  const std::string& parameter) {
    return "PRINT FATIGUE-RESULTS-VTF RUN-NAME ( " + runs + " ) FILE-NAME '" + file + "' FILE-STATUS " + status +
           " RESULTS ELEMENT-RESULTS ELEMENT-PARAMETER " + parameter + " ;\n";
}

// ---- The reader ------------------------------------------------------------------------------

struct Block {
    std::string keyword;  // "*ELEMENTS"
    int id = 0;           // the integer after the keyword (0 when none)
    std::vector<std::string> options;
    std::vector<std::string> data;
    // *ELEMENTS: element ids in order and their node counts; kind keyword of each element.
    std::vector<int> elementIds;
};

struct VtfContents {
    std::vector<Block> blocks;
    std::vector<std::string> errors;
    int Count(const std::string& keyword) const {
        return static_cast<int>(
            std::count_if(blocks.begin(), blocks.end(), [&](const Block& b) { return b.keyword == keyword; }));
    }
    const Block* Find(const std::string& keyword, int id) const {
        for (const Block& b : blocks)
            if (b.keyword == keyword && b.id == id) return &b;
        return nullptr;
    }
};

bool AllDigits(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}
// The id of a "#n" reference in an option line ("%NODES #1"), -1 when malformed.
int Reference(const std::string& option) {
    const std::size_t h = option.find('#');
    if (h == std::string::npos || !AllDigits(option.substr(h + 1))) return -1;
    return std::atoi(option.c_str() + h + 1);
}

// Node counts of the element kind keywords of the format.
const std::map<std::string, int> kKindNodes = {
    {"%HEXAHEDRONS_20", 20},  {"%HEXAHEDRONS", 8},      {"%QUADS", 4},
    {"%TRIANGLES", 3},        {"%TRIANGLES_6", 6},      {"%QUADS_8", 8},
    {"%PENTAHEDRONS_15", 15}, {"%TETRAHEDRONS_10", 10}, {"%PENTAHEDRONS", 6},
    {"%TETRAHEDRONS", 4},
};

VtfContents ReadVtf(const std::string& text) {
    VtfContents f;
    auto error = [&](const std::string& e) { f.errors.push_back(e); };
    const std::vector<std::string> lines = Lines(text);
    if (lines.empty() || lines[0] != "*VTF-1.00") error("the file does not start with *VTF-1.00");
    for (const std::string& line : lines) {
        if (!line.empty() && line.back() == ' ') error("trailing blank: " + line);
        if (line.empty()) {
            error("empty line");
        } else if (line[0] == '#') {
            continue;
        } else if (line[0] == '*') {
            Block b;
            const std::vector<std::string> w = Words(line);
            b.keyword = w[0];
            if (w.size() > 1) {
                if (!AllDigits(w[1]) || w.size() > 2) error("bad block line: " + line);
                b.id = std::atoi(w[1].c_str());
            }
            f.blocks.push_back(b);
        } else if (f.blocks.empty()) {
            error("data before the first block: " + line);
        } else if (line[0] == '%') {
            f.blocks.back().options.push_back(line);
        } else {
            f.blocks.back().data.push_back(line);
        }
    }
    // Unique ids per keyword.
    std::set<std::pair<std::string, int>> seen;
    for (const Block& b : f.blocks) {
        if (b.keyword == "*GLVIEWGEOMETRY") continue;
        if (!seen.insert({b.keyword, b.id}).second) error("duplicate " + b.keyword + " " + std::to_string(b.id));
    }
    std::set<int> nodeIds;
    for (Block& b : f.blocks) {
        if (b.keyword == "*NODES") {
            for (const std::string& d : b.data) {
                const std::vector<std::string> w = Words(d);
                if (d.size() != 59 || w.size() != 4)
                    error("bad node line: " + d);
                else
                    nodeIds.insert(std::atoi(w[0].c_str()));
            }
        }
    }
    for (Block& b : f.blocks) {
        if (b.keyword == "*ELEMENTS") {
            int nodes = -1;
            for (const std::string& o : b.options) {
                if (o.rfind("%NODES", 0) == 0 && f.Find("*NODES", Reference(o)) == nullptr)
                    error("element block refers to missing nodes: " + o);
            }
            // Kind keywords are options between data lines: walk the raw order again.
            (void)nodes;
        }
    }
    // Element lines per kind: walk the text again, since kind lines interleave with data.
    {
        Block* current = nullptr;
        std::size_t index = 0;
        int nodes = -1;
        for (const std::string& line : lines) {
            if (line.empty() || line[0] == '#') continue;
            if (line[0] == '*') {
                current = &f.blocks[index++];
                nodes = -1;
                continue;
            }
            if (current == nullptr || current->keyword != "*ELEMENTS") continue;
            if (line[0] == '%') {
                const auto k = kKindNodes.find(line);
                if (k != kKindNodes.end()) nodes = k->second;
                continue;
            }
            const std::vector<std::string> w = Words(line);
            if (nodes < 0) error("element line before a kind line: " + line);
            if (static_cast<int>(w.size()) != nodes + 1 || line.size() != 9 * w.size())
                error("element line length: " + line);
            for (std::size_t i = 1; i < w.size(); ++i)
                if (!nodeIds.count(std::atoi(w[i].c_str()))) error("element refers to a missing node: " + line);
            if (!w.empty()) current->elementIds.push_back(std::atoi(w[0].c_str()));
        }
    }
    for (const Block& b : f.blocks) {
        if (b.keyword == "*RESULTS") {
            const Block* elements = nullptr;
            for (const std::string& o : b.options)
                if (o.rfind("%PER_ELEMENT #", 0) == 0) elements = f.Find("*ELEMENTS", Reference(o));
            if (elements == nullptr)
                error("result block without its element block: " + std::to_string(b.id));
            else if (b.data.size() != elements->elementIds.size())
                error("result block " + std::to_string(b.id) + " has not one value per element");
            for (const std::string& d : b.data)
                if (d.size() != 12) error("bad value line: " + d);
        } else if (b.keyword == "*GLVIEWSCALAR") {
            if (b.data.size() != 1 || f.Find("*RESULTS", std::atoi(b.data[0].c_str())) == nullptr)
                error("view without its result block: " + std::to_string(b.id));
        }
    }
    // The geometry tail: the last block, ids 1..n of the element blocks, ten per line.
    if (f.blocks.empty() || f.blocks.back().keyword != "*GLVIEWGEOMETRY" || f.Count("*GLVIEWGEOMETRY") != 1) {
        error("the file does not end with its one geometry block");
    } else {
        const Block& g = f.blocks.back();
        const int n = f.Count("*ELEMENTS");
        std::string expected;
        std::vector<std::string> want;
        for (int id = 1; id <= n; ++id) {
            char field[16];
            std::snprintf(field, sizeof field, "%5d%s", id, id < n ? "," : "");
            expected += field;
            if (id % 10 == 0 || id == n) {
                want.push_back(expected);
                expected.clear();
            }
        }
        if (g.data != want) error("geometry list does not hold 1..n");
        for (int id = 1; id <= n; ++id)
            if (f.Find("*ELEMENTS", id) == nullptr) error("geometry refers to a missing element block");
    }
    return f;
}

std::string Errors(const VtfContents& f) {
    std::string all;
    for (const std::string& e : f.errors) all += e + "\n";
    return all;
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
