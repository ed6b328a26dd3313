// The demo session through the built program, from examples/demo.jnl in a folder of its own: a
// new model, FILE OPEN and FILE TRANSFER of the shipped example, PRINT SUPERELEMENT, the sea
// environment, the element selection with its SN curve and K-factors, a stochastic fatigue check
// of every element and the print of its results into DEMO.LIS. Standard output and the list file
// equal their golden files (banner values, page-head clocks and CPU times masked), the model holds
// the transferred superelement and the run's results, and the journal replays the session.
//
// To write the golden file anew after a deliberate change of the transcript, run this test with
// KALBRO_WRITE_GOLDEN=1 and review the difference line by line.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "application/shell/application_start.h"
#include "interface_file/example_model.h"
#include "interface_file/record_read.h"
#include "interface_file/record_store.h"
#include "interface_file/toolkit.h"
#include "common/golden_files.h"
#include "common/program_run.h"
#include "support/messages/dates_host.h"
#include "support/text_handling.h"

namespace kalbro::application::program_test {
namespace {

const std::string kGolden = std::string(KALBRO_TEST_DATA) + "/demo/demo_transcript.golden";
const std::string kListGolden = std::string(KALBRO_TEST_DATA) + "/demo/demo_list.golden";

// The element rows of a result print: element name, usage factor and fatigue life.
struct ElementRow {
    std::string element;
    double usage = 0.0;
    double life = 0.0;
};
std::vector<ElementRow> ElementRows(const std::string& list) {
    static const std::regex kRow(R"(^ (\S+) +\*?(PASS|FAIL) +(\S+) .* HWQ2010_D-AIR +(\S+) .*$)");
    std::vector<ElementRow> rows;
    for (const std::string& line : Lines(list)) {
        std::smatch m;
        if (std::regex_match(line, m, kRow))
            rows.push_back(
                {m[1].str(), std::strtod(m[3].str().c_str(), nullptr), std::strtod(m[4].str().c_str(), nullptr)});
    }
    return rows;
}
const std::string kCommandFile = std::string(KALBRO_TEST_DATA) + "/../../examples/demo.jnl";

// Words 3 and 4 of the HIERARCH record of the example: the superelement's type and index.
bool ExampleTypeAndIndex(const std::string& folder, int& type, int& index) {
    // The services of the file layers, as the program's start fills them.
    application::KalbroStartServices(application::UpperFolderEntries{});
    std::string inst(80, ' '), proc(80, ' '), os(80, ' ');
    int host = 0, lc = 0;
    support::UTHOST(inst, proc, os, host, lc);
    int ncda = 10, st = host;
    const std::int64_t ctrl[2] = {10, 11};
    std::int64_t units[4] = {12, 13, 14, 15};
    interface_file::VQFTOL(6, -1, ncda, ctrl, 4, units, st);
    if (st != 0) {
        ADD_FAILURE() << "VQFTOL " << st;
        return false;
    }
    std::string status = "READ";
    interface_file::OPEN73(1, folder + "/", "PANEL", ".VQN", status);
    if (status != "RESULTS") {
        ADD_FAILURE() << "OPEN73 answers " << status;
        return false;
    }
    // The superelement of reference 1 holds the hierarchy record.
    int ref = 1;
    interface_file::CSEL73(ref, st);
    std::vector<float> buf(100, 0.0f);
    const std::array<int, 1> key{1};
    int nw = 0;
    interface_file::GRES73("HIERARCH", nw, key, 1, buf, 100, st);
    int cs = 0;
    interface_file::CLOS73(0, cs);
    if (st != 0 || nw < 4) {
        ADD_FAILURE() << "GRES73 HIERARCH: status " << st << ", " << nw << " words";
        return false;
    }
    type = static_cast<int>(std::lround(buf[2]));
    index = static_cast<int>(std::lround(buf[3]));
    return true;
}

class DemoRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = std::make_unique<RunFolder>("demo");
        ASSERT_TRUE(CopyFile(ShippedExampleFile(), folder_->File("PANEL.VQN")));
        ASSERT_TRUE(CopyFile(kCommandFile, folder_->File("demo.jnl")));
        result_ = std::make_unique<ProgramResult>(
            RunProgram(folder_->Path(), {"/NAME=DEMO", "/STATUS=NEW", "/COMMAND-FILE=demo.jnl"}));
    }
    static void TearDownTestSuite() {
        result_.reset();
        folder_.reset();
    }
    static std::unique_ptr<RunFolder> folder_;
    static std::unique_ptr<ProgramResult> result_;
};
std::unique_ptr<RunFolder> DemoRun::folder_;
std::unique_ptr<ProgramResult> DemoRun::result_;

TEST_F(DemoRun, EndsWithStatusZeroAndTheGoldenTranscript) {
    const ProgramResult& r = *result_;
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string masked = MaskSessionClocks(r.out);
    ExpectGoldenText(kGolden, masked);
    // The banner's values are what was masked.
    EXPECT_NE(masked.find("Access time  : <masked> Operating system : <masked>\n"), std::string::npos);
    EXPECT_NE(masked.find("User id      : <masked> CPU id           : <masked>\n"), std::string::npos);
    EXPECT_TRUE(r.err.empty()) << r.err;
    for (const char* bad : {"NaN", "nan", "Inf", "inf "}) EXPECT_EQ(r.out.find(bad), std::string::npos) << bad;
}

// The run's texts in their order, and one row per element in the list file with the fatigue life
// of a 20-year design life; the list file equals its golden file.
TEST_F(DemoRun, TheRunChecksEveryElementAndTheListFileHoldsItsResults) {
    const std::string& out = result_->out;
    std::size_t at = 0;
    for (const std::string t :
         {"The type of fatigue check you selected is.......: STOCHASTIC",
          "The Fatigue check points are located at ........: Element stress points",
          "The number of elements to be checked is.........: 168", "4-nodes qudarilateral thin shell, FQUS24..: 168",
          "Performing fatigue check........................: Please Wait", "168/ 168 (100%)",
          "H I G H E S T  U S A G E  F A C T O R S", "Utilization of database directories: Run R1", "Run R1 completed.",
          "Element fatigue results printed for run R1"}) {
        const std::size_t found = out.find(t, at);
        ASSERT_NE(found, std::string::npos) << "missing after position " << at << ": \"" << t << "\"\n" << out;
        at = found + t.size();
    }
    const std::string list = ReadFile(folder_->File("DEMO.LIS"));
    const std::vector<ElementRow> rows = ElementRows(list);
    ASSERT_EQ(rows.size(), 168u) << list;
    for (const ElementRow& row : rows) {
        EXPECT_GT(row.usage, 0.0) << row.element;
        // The life is printed to four digits: 20 years over the usage factor.
        EXPECT_NEAR(row.life, 20.0 / row.usage, 20.0 / row.usage * 1e-3) << row.element;
    }
    EXPECT_NE(list.find("Number of elements printed : 168"), std::string::npos);
    // The example in metres, its sea states typed in metres: usage factors an engineer meets,
    // between 0.01 and 10, most elements passing and some failing.
    const auto [least, most] = std::minmax_element(
        rows.begin(), rows.end(), [](const ElementRow& a, const ElementRow& b) { return a.usage < b.usage; });
    EXPECT_GT(least->usage, 0.01) << least->element;
    EXPECT_LT(most->usage, 10.0) << most->element;
    const auto passing = std::count_if(rows.begin(), rows.end(), [](const ElementRow& r) { return r.usage < 1.0; });
    EXPECT_GE(2 * passing, static_cast<long>(rows.size()));
    EXPECT_LT(passing, static_cast<long>(rows.size()));
    for (const char* bad : {"NaN", "nan", "Inf", "inf "}) EXPECT_EQ(list.find(bad), std::string::npos) << bad;
    ExpectGoldenText(kListGolden, MaskSessionClocks(list));
}

// The printed position of each element's governing check point is that point in space, in
// metres: the panel's shells are 0.2 m squares (plate shells 12 mm thick in z = 0, webs 10 mm
// thick and 0.15 m high standing at y = 0.4, 0.8, 1.2), the stress points of a shell lie at its corners
// and its centre, half the thickness off the mid-plane along the element normal (+z for the
// plate, -y for the webs). The print names the element point: 1, 2, 4, 5 the corner nodes 1, 2,
// 4, 3 on the bottom surface, 3 its centre, 6 to 10 the same on the top surface.
TEST_F(DemoRun, ThePrintedCheckPointsLieAtTheShellCorners) {
    static const std::regex kRow(
        R"(^ (\d+) +\*?(?:PASS|FAIL) +\S+ (\d+) .* HWQ2010_D-AIR +\S+ +\S+ +(\S+) +(\S+) +(\S+)$)");
    const std::string list = ReadFile(folder_->File("DEMO.LIS"));
    int rows = 0;
    for (const std::string& line : Lines(list)) {
        std::smatch m;
        if (!std::regex_match(line, m, kRow)) continue;
        ++rows;
        const int e = std::stoi(m[1].str()), k = std::stoi(m[2].str());
        SCOPED_TRACE(line);
        ASSERT_GE(k, 1);
        ASSERT_LE(k, 10);
        const bool web = e > 96;
        const int n = web ? e - 97 : e - 1;
        const int i = n % 12, level = n / 12;
        // The element point's place on the shell's square: node 1 at (0, 0), 2 at (1, 0), 3 at
        // (1, 1), 4 at (0, 1), the centre at (0.5, 0.5).
        static const double kPlace[5][2] = {{0, 0}, {1, 0}, {0.5, 0.5}, {0, 1}, {1, 1}};
        const double a = kPlace[(k - 1) % 5][0], b = kPlace[(k - 1) % 5][1];
        const double side = k <= 5 ? -1.0 : 1.0;
        double want[3];
        if (!web) {
            want[0] = 0.2 * (i + a);
            want[1] = 0.2 * (level + b);
            want[2] = 0.006 * side;
        } else {
            const int stiffener = level / 2 + 1, h = level % 2;
            want[0] = 0.2 * (i + a);
            want[1] = 0.4 * stiffener - 0.005 * side;
            want[2] = 0.15 * (h + b);
        }
        for (int c = 0; c < 3; ++c) {
            const double got = std::strtod(m[3 + c].str().c_str(), nullptr);
            EXPECT_NEAR(got, want[c], 1e-3 * std::fabs(want[c]) + 1e-6) << "coordinate " << c;
        }
    }
    EXPECT_EQ(rows, 168);
}

// The stored results outlive the session: a reopened model prints the same rows.
TEST_F(DemoRun, AReopenedModelPrintsTheSameResults) {
    RunFolder again("demo_reopen");
    for (const char* f : {"PANEL.VQN", "DEMO.MOD", "DEMO.JNL"}) ASSERT_TRUE(CopyFile(folder_->File(f), again.File(f)));
    const ProgramResult r = RunProgram(again.Path(), {"/NAME=DEMO", "/STATUS=OLD"},
                                       "SET PRINT FILE LANDSCAPE 60 24 ' ' 'AGAIN'\n"
                                       "PRINT FATIGUE-CHECK-RESULTS RUN R1 RANGE ABOVE ABOVE-LIMIT -1 ;\nEXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::vector<ElementRow> first = ElementRows(ReadFile(folder_->File("DEMO.LIS")));
    const std::vector<ElementRow> second = ElementRows(ReadFile(again.File("AGAIN.LIS")));
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(second[i].element, first[i].element) << i;
        EXPECT_EQ(second[i].usage, first[i].usage) << i;
    }
}

// The texts of the session in their order (a check of the golden file itself).
TEST_F(DemoRun, TranscriptHoldsTheSessionTextsInOrder) {
    const interface_file::PanelParameters p;
    const interface_file::PanelCounts counts = interface_file::panel_counts(p);
    const std::vector<std::string> texts = {
        "============================================",
        "| ............. Please wait .............. |",
        "| Initializing the KALBRO model file       |",
        // The defaults the new model is given, then the success lines once it is saved.
        "Total probability of the scatter diagram is:   1.00",
        "Total probability of the scatter diagram is:   1.00",
        "Initialization completed correctly",
        "NEW journal file created",
        "Please proceed as follows:",
        "Step 1 :........ Read a Results Interface File",
        std::string(17, ' ') + "First use : FILE OPEN",
        std::string(17, ' ') + "and then  : FILE TRANSFER",
        "Step 2 :........ Proceed with your task",
        "Current Graphics Device : DUMMY",
        "Reading from file: demo.jnl",
        "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;",
        "Use command FILE TRANSFER in order to select ONE superelement",
        "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;",
        "THE CONTENTS OF YOUR RESULTS FILE IS AS FOLLOWS",
        "Transferring Geometry of Superelement",
        "MODEL",
        "Transferring Materials............... : Please wait",
        "Number of Materials Transferred...... : 1",
        "Transferring Joints.................. : Please wait",
        "Number of Joints Transferred......... : " + std::to_string(counts.nodes),
        "Transferring Members................. : Please wait",
        "Number of Elements Transferred....... : " + std::to_string(counts.elements),
        "Transferring Named Sets.............. : Please wait",
        "No Sets Transferred",
        "Transfer of Superelement Geometry Completed",
        "Your current superelement is......... : MODEL",
        "Transferring Loadcases............... : Please wait",
        "Number of Loadcases Transferred...... : " + std::to_string(counts.cases),
        "Number of wave directions found ..... : " + std::to_string(p.directions),
        "Maximum number of wave directions ... : 36",
        "Number of wave frequencies found .... : " + std::to_string(p.frequencies),
        "Maximum number of wave frequencies .. : 360",
        "Fatigue check type is set to ........ : STOCHASTIC",
        "Your current loadset is.............. : NONE",
        "PRINT SUPERELEMENT",
        "Current super element is : MODEL",
        "EXIT",
        "Your KALBRO session is terminated",
    };
    const std::string& out = result_->out;
    std::size_t at = 0;
    for (const std::string& t : texts) {
        const std::size_t found = out.find(t, at);
        ASSERT_NE(found, std::string::npos) << "missing after position " << at << ": \"" << t << "\"\n" << out;
        at = found + t.size();
    }
    // The example's stress points carry the cosines of every element: no transformation lines.
    EXPECT_EQ(out.find("transformation"), std::string::npos);
}

// The print's superelement line shows the type and index of the example's hierarchy record.
TEST_F(DemoRun, PrintShowsTheTypeAndIndexOfTheExample) {
    int type = -1, index = -1;
    ASSERT_TRUE(ExampleTypeAndIndex(folder_->Path(), type, index));
    char numbers[32];
    std::snprintf(numbers, sizeof numbers, " %8d %8d", type, index);
    const std::string line = std::string(16, ' ') + support::PadBlank("MODEL", 16) + numbers;
    const std::vector<std::string> lines = Lines(result_->out);
    auto it = std::find(lines.begin(), lines.end(), line);
    ASSERT_NE(it, lines.end()) << "no line \"" << line << "\"\n" << result_->out;
    ASSERT_NE(it + 1, lines.end());
    EXPECT_EQ(*(it + 1), "NONE");
}

// The transfer's two check-position records, and the copy of the second that the SN-curve
// assignment made for the elements.
TEST_F(DemoRun, SuperelementDirectoryHoldsTheCheckPositionsOfEveryMember) {
    ModelReader model;
    ASSERT_EQ(model.Open(folder_->File("DEMO.MOD"), folder_->Path()), 0);
    ASSERT_EQ(model.OpenSuperelement(), 0);
    ASSERT_TRUE(model.SetDirectory(2));
    const std::vector<std::int32_t> pos = model.Records("POS");
    ASSERT_EQ(pos.size(), 3u);
    // Record 1: the member check positions.
    EXPECT_EQ(model.Reals("POS.VAL", pos[0]), (std::vector<float>{0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(model.Texts("POS.TXT", pos[0], 16),
              (std::vector<std::string>{support::PadBlank("End 1", 16), support::PadBlank("Midpoint", 16),
                                        support::PadBlank("End 2", 16)}));
    EXPECT_EQ(model.Texts("POS.COD", pos[0], 4), (std::vector<std::string>{"E1  ", "PO  ", "E2  "}));
    EXPECT_TRUE(model.Texts("POS.SNC", pos[0], 16).empty());
    // Record 2: the fatigue check positions with the new model's SN curve and safety factor.
    EXPECT_EQ(model.Reals("POS.VAL", pos[1]), (std::vector<float>{0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(model.Texts("POS.TXT", pos[1], 16),
              (std::vector<std::string>{support::PadBlank("CHORD-SIDE", 16), support::PadBlank("BRACE-SIDE", 16),
                                        support::PadBlank("BRACE-SIDE", 16), support::PadBlank("CHORD-SIDE", 16)}));
    EXPECT_EQ(model.Texts("POS.COD", pos[1], 4), (std::vector<std::string>{"C1  ", "B1  ", "B2  ", "C2  "}));
    EXPECT_EQ(model.Texts("POS.SNC", pos[1], 16), std::vector<std::string>(4, support::PadBlank("HWQC-I", 16)));
    EXPECT_EQ(model.Reals("POS.FSF", pos[1]), std::vector<float>(4, 1.0f));

    const interface_file::PanelCounts counts = interface_file::panel_counts(interface_file::PanelParameters{});
    const std::vector<std::int32_t> members = model.Records("MEM");
    ASSERT_EQ(members.size(), static_cast<std::size_t>(counts.elements));
    EXPECT_EQ(model.RecordCount("JNT"), counts.nodes);
    EXPECT_EQ(model.RecordCount("MAT"), 1);
    for (std::int32_t m : members) {
        EXPECT_EQ(model.Integer("MEM.CHK", m), pos[0]) << "member record " << m;
        EXPECT_EQ(model.Integer("MEM.FCK", m), pos[2]) << "member record " << m;
    }
    // Record 3: the fatigue check positions with the assigned curve at every position.
    EXPECT_EQ(model.Texts("POS.COD", pos[2], 4), model.Texts("POS.COD", pos[1], 4));
    const std::vector<std::string> curves = model.Texts("POS.SNC", pos[2], 16);
    ASSERT_FALSE(curves.empty());
    for (const std::string& c : curves) EXPECT_EQ(c, support::PadBlank("HWQ2010_D-AIR", 16));
}

// The journal's command lines: its comment lines start with "%".
std::vector<std::string> JournalCommands(const std::string& text) {
    std::vector<std::string> out;
    for (const std::string& l : Lines(text))
        if (!l.empty() && l[0] != '%') out.push_back(l);
    return out;
}

TEST_F(DemoRun, JournalHoldsEveryCommandOfTheFile) {
    const std::string journal = ReadFile(folder_->File("DEMO.JNL"));
    // A long command goes on in lines that start with blanks.
    std::vector<std::string> commands;
    for (const std::string& line : JournalCommands(journal)) {
        if (!commands.empty() && line.rfind("    ", 0) == 0)
            commands.back() += " " + line.substr(4);
        else
            commands.push_back(line);
    }
    const std::vector<std::string> typed = Lines(ReadFile(kCommandFile));
    ASSERT_EQ(commands.size(), typed.size()) << journal;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        // The journal writes a command's first words as typed (numbers in their own form).
        const std::string head = typed[i].substr(0, typed[i].find(' ', typed[i].find(' ') + 1));
        EXPECT_EQ(commands[i].rfind(head, 0), 0u) << commands[i] << " against " << typed[i];
    }
    EXPECT_EQ(commands[2], "PRINT SUPERELEMENT");
    EXPECT_EQ(commands.back(), "EXIT");
}

// The lines from "Reading from file" on without that line and without the command lines echoed
// from the file read.
std::vector<std::string> SessionLines(const std::string& out, const std::vector<std::string>& echoed) {
    std::vector<std::string> lines = LinesFrom(out, "Reading from file");
    std::vector<std::string> kept;
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (std::find(echoed.begin(), echoed.end(), lines[i]) == echoed.end()) kept.push_back(lines[i]);
    return kept;
}

TEST_F(DemoRun, JournalReplayedOnANewModelRepeatsTheSession) {
    RunFolder again("demo_replay");
    ASSERT_TRUE(CopyFile(ShippedExampleFile(), again.File("PANEL.VQN")));
    const std::string journal = ReadFile(folder_->File("DEMO.JNL"));
    ASSERT_TRUE(WriteFile(again.File("DEMO.JNL"), journal));
    const ProgramResult r = RunProgram(again.Path(), {"/NAME=AGAIN", "/STATUS=NEW"}, "@DEMO.JNL\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.Has("Reading from file: DEMO.JNL")) << r.out;
    // The journal's echoed lines are compared as the output is: with its clocks masked.
    std::vector<std::string> journalLines = Lines(MaskSessionClocks(journal));
    const std::vector<std::string> demoLines = Lines(ReadFile(kCommandFile));
    const std::vector<std::string> first = SessionLines(MaskSessionClocks(result_->out), demoLines);
    std::vector<std::string> second = SessionLines(MaskSessionClocks(r.out), journalLines);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(second, first);
    EXPECT_EQ(ModelReader{}.Open(again.File("AGAIN.MOD"), again.Path()), 0);
}

}  // namespace
}  // namespace kalbro::application::program_test
