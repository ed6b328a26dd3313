// PRINT FATIGUE-CHECK-RESULTS, PRINT RUN and PRINT RUN-OVERVIEW through the built program: the
// demo's model gets a run R1 with one usage-factor record per element (written here as a run
// writes them), a session on the OLD model prints the run's results in the three page layouts,
// with the worst sea state first and between limits, the default range, the run list and the
// run overview, each into its own list file; the files and the transcript equal their golden
// files (dates, times and page heads masked), and no print lands in TABLOX.LIS.
//
// To write the golden files anew after a deliberate change of the prints, run this test with
// KALBRO_WRITE_GOLDEN=1 and review the difference line by line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "common/program_run.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "fatigue/check/run_record.h"
#include "fatigue/results/run_state.h"
#include "support/text_handling.h"

namespace kalbro::application::program_test {
namespace {

namespace db = kalbro::database;

const std::string kGoldenFolder = std::string(KALBRO_TEST_DATA) + "/prints/";

const std::string kTransfer =
    "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
    "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n"
    "EXIT\n";

// The transfer and the demo sea: one scatter diagram in four directions of equal probability,
// 16 sea states in all.
std::string TransferWithSea() {
    const std::string sea = ReadFile(std::string(KALBRO_TEST_DATA) + "/environment/demo_sea.jnl");
    return kTransfer.substr(0, kTransfer.size() - 5) + sea + "EXIT\n";
}

const std::string kPrints =
    "SET PRINT FILE LANDSCAPE 60 24 ' ' 'R1L'\n"
    "PRINT FATIGUE-CHECK-RESULTS RUN R1 RANGE ABOVE ABOVE-LIMIT -1 ;\n"
    "SET PRINT FILE PORTRAIT 60 24 ' ' 'R1P'\n"
    "PRINT FATIGUE-CHECK-RESULTS RUN R1 RANGE ABOVE ABOVE-LIMIT -1 ;\n"
    "SET PRINT FILE WIDEANDLONG 60 24 ' ' 'R1W'\n"
    "PRINT FATIGUE-CHECK-RESULTS RUN R1 RANGE ABOVE ABOVE-LIMIT -1 ;\n"
    "SET PRINT FILE LANDSCAPE 60 24 ' ' 'R1S'\n"
    "PRINT FATIGUE-CHECK-RESULTS RUN R1 ELEMENT-PRIORITY WORST-SEA-STATE RANGE ABOVE ABOVE-LIMIT -1 ;\n"
    "SET PRINT FILE LANDSCAPE 60 24 ' ' 'R1B'\n"
    "PRINT FATIGUE-CHECK-RESULTS RUN R1 ELEMENT-PRIORITY WORST-USAGE-FACTOR RANGE BETWEEN MINIMUM 0.3 MAXIMUM 0.6 ;\n"
    "SET PRINT FILE LANDSCAPE 60 24 ' ' 'R1D'\n"
    "PRINT FATIGUE-CHECK-RESULTS RUN R1 ;\n"
    "PRINT RUN\n"
    "PRINT RUN-OVERVIEW ALL\n"
    "PRINT VQN-FILE-LOAD-CASES\n"
    "SET PRINT CSV-FILE LANDSCAPE 60 24 ' ' 'R1C'\n"
    "PRINT RUN-OVERVIEW RUNS\n"
    "EXIT\n";

// The usage factor of the k-th element (from 0): spread over 0 to 1.2, not in element order.
float UsageOf(std::int32_t k, std::int32_t n) {
    return 1.2f * static_cast<float>((k * 37) % n) / static_cast<float>(n);
}

struct FieldIds {
    std::int32_t table = 0;
    std::int32_t run = 0, fcp = 0, mem = 0, pos = 0, key = 0, rea = 0, cyc = 0, srf = 0, scf = 0, thc = 0, snc = 0,
                 ssu = 0, ssc = 0, ssm = 0, ssi = 0, wbu = 0;
};

FieldIds UseFields() {
    FieldIds f;
    std::int32_t t = 0;
    f.run = db::LookUpFieldId("USE.RUN", f.table);
    f.fcp = db::LookUpFieldId("USE.FCP", t);
    f.mem = db::LookUpFieldId("USE.MEM", t);
    f.pos = db::LookUpFieldId("USE.POS", t);
    f.key = db::LookUpFieldId("USE.INT", t);
    f.rea = db::LookUpFieldId("USE.REA", t);
    f.cyc = db::LookUpFieldId("USE.CYC", t);
    f.srf = db::LookUpFieldId("USE.SRF", t);
    f.scf = db::LookUpFieldId("USE.SCF", t);
    f.thc = db::LookUpFieldId("USE.THC", t);
    f.snc = db::LookUpFieldId("USE.SNC", t);
    f.ssu = db::LookUpFieldId("USE.SSU", t);
    f.ssc = db::LookUpFieldId("USE.SSC", t);
    f.ssm = db::LookUpFieldId("USE.SSM", t);
    f.ssi = db::LookUpFieldId("USE.SSI", t);
    f.wbu = db::LookUpFieldId("USE.WBU", t);
    return f;
}

// Writes the run R1 and one USE record per member into the model file; the usage factors
// written, by member name. `badPosition`: the first record names check point 99.
std::vector<std::pair<std::string, float>> WriteRun(const std::string& model, bool badPosition = false) {
    std::vector<std::pair<std::string, float>> written;
    ModelReader edit;
    if (edit.OpenInPlace(model) != 0 || edit.OpenSuperelement() != 0) return written;
    fatigue::RunStateReset();
    fatigue::RunState& rs = fatigue::TheRunState();
    rs.CheckKind = "ELEMENT ";
    rs.CheckSide = "TOP     ";
    rs.WnlSectorOption = 1;
    fatigue::RunRecordFields run;
    run.name = "R1";
    run.description = support::PadBlank("Demo run of the stiffened panel", 72);
    run.checkPosition = support::PadBlank("STRS-PNT", 15);
    run.code = support::PadBlank("SPECTRAL", 20);
    run.type = support::PadBlank("FATIGUE", 16);
    run.method = support::PadBlank("Spectral moments", 20);
    run.spectra[0] = support::PadBlank("Pierson-Moskowitz", 20);
    run.designLife = 20.0f;
    run.referenceSystem = support::PadBlank("CURRENT-SUPERELEMENT", 72);
    run.failLevel = 1.0f;
    std::int32_t st = 0;
    fatigue::KBRUNR("PUT", run, st);
    const std::int32_t address = fatigue::TheRunState().RunRecordAddress;
    if (address <= 0) return written;
    std::int32_t memTable = 0;
    const std::int32_t memName = db::LookUpFieldId("MEM.NAM", memTable);
    std::vector<std::int32_t> members;
    std::int32_t record = db::JNOADR;
    for (db::DSADAD(memTable, db::JALLNX, record); record > 0; db::DSADAD(memTable, db::JALLNX, record))
        members.push_back(record);
    const FieldIds f = UseFields();
    const std::int32_t n = static_cast<std::int32_t>(members.size());
    for (std::int32_t k = 0; k < n; ++k) {
        std::string name(8, ' ');
        std::int32_t len = 8;
        db::DSCHR1(db::JGET, memTable, members[static_cast<std::size_t>(k)], memName, name, len);
        std::int32_t use = db::JNOADR;
        db::DSRECN(f.table, use, st);
        if (use <= 0) break;
        const float u = UsageOf(k, n);
        std::int32_t addressValue = address, pos = badPosition && k == 0 ? 99 : 1 + k % 4,
                     key = static_cast<std::int32_t>(u * 1.0e6f), srf = 0, ssm = 1 + k % 16, ssi = key / 2;
        float rea = u, cyc = 1.0e7f + 1000.0f * static_cast<float>(k), ssu = u / 2.0f, ssc = cyc / 10.0f;
        db::DSINT1(db::JPUT, f.table, use, f.run, addressValue);
        std::string kind = support::PadBlank("STRS-PNT", 15);
        len = 15;
        db::DSCHR1(db::JPUT, f.table, use, f.fcp, kind, len);
        len = 8;
        db::DSCHR1(db::JPUT, f.table, use, f.mem, name, len);
        std::string curve = support::PadBlank("DNV-C", 16);
        len = 16;
        db::DSCHR1(db::JPUT, f.table, use, f.snc, curve, len);
        db::DSINT1(db::JPUT, f.table, use, f.pos, pos);
        db::DSINT1(db::JPUT, f.table, use, f.key, key);
        db::DSINT1(db::JPUT, f.table, use, f.srf, srf);
        db::DSINT1(db::JPUT, f.table, use, f.ssm, ssm);
        db::DSINT1(db::JPUT, f.table, use, f.ssi, ssi);
        db::DSREA1(db::JPUT, f.table, use, f.rea, rea);
        db::DSREA1(db::JPUT, f.table, use, f.cyc, cyc);
        db::DSREA1(db::JPUT, f.table, use, f.ssu, ssu);
        db::DSREA1(db::JPUT, f.table, use, f.ssc, ssc);
        std::vector<float> scf = {k % 3 == 0 ? 0.0f : 1.25f, k % 3 == 0 ? 0.0f : 1.5f, k % 3 == 0 ? 0.0f : 1.0f};
        std::int32_t count = 3;
        db::DSRAR1(db::JPUT, f.table, use, f.scf, scf, 3, count);
        std::vector<float> thc(10, 1.0f);
        thc[static_cast<std::size_t>((k % 4))] = k % 2 == 0 ? 0.95f : 1.1f;
        count = 10;
        db::DSRAR1(db::JPUT, f.table, use, f.thc, thc, 10, count);
        written.emplace_back(std::string(support::TrimBlank(name)), u);
    }
    edit.Close();
    return written;
}

// The printed file with the dates, times and page heads masked.
std::string Masked(const std::string& text) {
    static const std::regex kDate(R"(\d{1,2}-[A-Za-z]{3}-\d{2,4})"), kTime(R"(\d{2}:\d{2}(:\d{2})?)");
    std::string out = std::regex_replace(text, kDate, "<date>");
    out = std::regex_replace(out, kTime, "<time>");
    return MaskBanner(out);
}

void ExpectGolden(const std::string& got, const std::string& name) {
    const std::string path = kGoldenFolder + name;
    if (const char* w = std::getenv("KALBRO_WRITE_GOLDEN"); w != nullptr && std::string(w) == "1") {
        std::filesystem::create_directories(kGoldenFolder);
        WriteFile(path, got);
    }
    const std::vector<std::string> want = Lines(ReadFile(path));
    const std::vector<std::string> have = Lines(got);
    ASSERT_FALSE(want.empty()) << "no golden file " << path;
    for (std::size_t i = 0; i < std::max(want.size(), have.size()); ++i) {
        const std::string w = i < want.size() ? want[i] : "<none>";
        const std::string g = i < have.size() ? have[i] : "<none>";
        ASSERT_EQ(g, w) << name << " line " << i + 1;
    }
}

std::int32_t Count(const std::string& text, std::string_view what) {
    std::int32_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class ResultPrintRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new RunFolder("resultprint");
        ASSERT_TRUE(CopyFile(ExampleFile(), folder_->File("PANEL.VQN")));
        const ProgramResult first = RunCommands(folder_->Path(), "DEMO", "NEW", TransferWithSea());
        ASSERT_EQ(first.status, 0) << first.out;
        written_ = new std::vector<std::pair<std::string, float>>(WriteRun(folder_->File("DEMO.MOD")));
        ASSERT_FALSE(written_->empty());
        result_ = new ProgramResult(RunCommands(folder_->Path(), "DEMO", "OLD", kPrints));
    }
    static void TearDownTestSuite() {
        delete result_;
        delete written_;
        delete folder_;
    }
    static std::string File(const std::string& name) { return ReadFile(folder_->File(name)); }
    static RunFolder* folder_;
    static ProgramResult* result_;
    static std::vector<std::pair<std::string, float>>* written_;
};
RunFolder* ResultPrintRun::folder_ = nullptr;
ProgramResult* ResultPrintRun::result_ = nullptr;
std::vector<std::pair<std::string, float>>* ResultPrintRun::written_ = nullptr;

TEST_F(ResultPrintRun, EndsWithStatusZeroAndTheGoldenFiles) {
    EXPECT_EQ(result_->status, 0) << result_->out << result_->err;
    EXPECT_FALSE(std::filesystem::exists(folder_->File("TABLOX.LIS")));
    ExpectGolden(Masked(result_->out), "result_prints_transcript.golden");
    for (const char* name : {"R1L.LIS", "R1P.LIS", "R1W.LIS", "R1S.LIS", "R1B.LIS", "R1D.LIS", "R1C.csv"})
        ExpectGolden(Masked(File(name)), std::string(name) + ".golden");
}

TEST_F(ResultPrintRun, TheDemoLinePrintsEveryElementOfTheRun) {
    const std::string list = File("R1L.LIS");
    const std::int32_t n = static_cast<std::int32_t>(written_->size());
    EXPECT_NE(list.find("Number of elements printed : " + std::to_string(n)), std::string::npos) << list;
    EXPECT_NE(list.find("Number of elements failed  :"), std::string::npos);
    EXPECT_NE(list.find(std::string(131, '*')), std::string::npos);
    EXPECT_EQ(Count(list, "StrsPnt"), n);
}

TEST_F(ResultPrintRun, TheDefaultRangePrintsTheElementsAboveTheFirstLimit) {
    const std::string list = File("R1D.LIS");
    std::int32_t above = 0, failed = 0;
    for (const auto& [name, u] : *written_) {
        above += u > 0.8f ? 1 : 0;
        failed += u > 1.0f ? 1 : 0;
    }
    ASSERT_GT(above, 0);
    EXPECT_NE(list.find("Number of elements printed : " + std::to_string(above) + "\n"), std::string::npos) << list;
    EXPECT_NE(list.find("Number of elements failed  : " + std::to_string(failed) + "\n"), std::string::npos) << list;
    EXPECT_EQ(Count(list, "StrsPnt"), above);
    EXPECT_EQ(Count(list, "*FAIL  "), failed);
}

TEST_F(ResultPrintRun, BetweenLeavesOutTheLimits) {
    const std::string list = File("R1B.LIS");
    std::int32_t between = 0;
    for (const auto& [name, u] : *written_) between += u > 0.3f && u < 0.6f ? 1 : 0;
    EXPECT_NE(list.find("Number of elements printed : " + std::to_string(between) + "\n"), std::string::npos) << list;
    EXPECT_NE(list.find("Usage factor : Between  0.30  and  0.60"), std::string::npos) << list;
}

TEST_F(ResultPrintRun, TheRunListCountsAndTheSemicolonOverview) {
    const std::string list = File("R1D.LIS");
    EXPECT_NE(list.find("Run Name : R1"), std::string::npos) << list;
    EXPECT_NE(list.find("Run Type : ELEMENT FATIGUE CHECK"), std::string::npos);
    const std::string csv = File("R1C.csv");
    EXPECT_NE(csv.find("Run name; Check of; saved  ;Run text"), std::string::npos) << csv;
    EXPECT_NE(csv.find("R1      ; ELEMENTS; "), std::string::npos) << csv;
}

TEST_F(ResultPrintRun, AReopenedModelGivesTheSameFiles) {
    // The same prints in a second session on the model the first one left: the list files of
    // the first session are kept as backups and equal the new ones.
    const ProgramResult again = RunCommands(folder_->Path(), "DEMO", "OLD", kPrints);
    ASSERT_EQ(again.status, 0) << again.out;
    for (const char* name : {"R1L.LIS", "R1P.LIS", "R1W.LIS", "R1D.LIS"}) {
        const std::string now = Masked(File(name));
        const std::string before = Masked(File(std::string(name) + ".bak"));
        EXPECT_EQ(Lines(now), Lines(before)) << name;
    }
}

// Bad requests: a message, status 1, the model unchanged.
struct BadCase {
    const char* commands;
    const char* message;
    int status;
};

std::vector<std::string> UseAndRunRecords(const std::string& model, const std::string& scratch) {
    ModelReader reader;
    if (reader.Open(model, scratch) != 0 || reader.OpenSuperelement() != 0) return {"unreadable"};
    std::vector<std::string> records = reader.Dump("USE");
    for (const std::string& r : reader.Dump("RUN")) records.push_back(r);
    return records;
}

TEST(ResultPrintBadInput, EachRequestIsRefusedWithItsMessage) {
    RunFolder folder("resultprintbad");
    ASSERT_TRUE(CopyFile(ExampleFile(), folder.File("PANEL.VQN")));
    // Before FILE TRANSFER there is no superelement to print from.
    const ProgramResult early =
        RunCommands(folder.Path(), "EARLY", "NEW", "PRINT FATIGUE-CHECK-RESULTS RUN R1 ;\nEXIT\n");
    EXPECT_EQ(early.status, 1);
    EXPECT_TRUE(early.Has("WARNING - The database containing the VQN file")) << early.out;
    // A model without runs offers no run to print.
    ASSERT_EQ(RunCommands(folder.Path(), "DEMO", "NEW", kTransfer).status, 0);
    const ProgramResult none =
        RunCommands(folder.Path(), "DEMO", "OLD", "PRINT FATIGUE-CHECK-RESULTS RUN R1 ;\nEXIT\n");
    EXPECT_EQ(none.status, 1);
    EXPECT_NE((none.out + none.err).find("There is nothing to select."), std::string::npos) << none.out;
    const ProgramResult noRuns = RunCommands(folder.Path(), "DEMO", "OLD", "PRINT RUN\nEXIT\n");
    EXPECT_EQ(noRuns.status, 0) << noRuns.out;
    EXPECT_TRUE(noRuns.Has("No Runs exist. To perform a fatigue check,")) << noRuns.out;
    ASSERT_FALSE(WriteRun(folder.File("DEMO.MOD"), true).empty());
    const BadCase cases[] = {
        {"PRINT FATIGUE-CHECK-RESULTS RUN NOSUCH ;\nEXIT\n", "NOSUCH does not match alternative list", 1},
        // A record naming a check point its element does not have: the row is left out.
        {"PRINT FATIGUE-CHECK-RESULTS RUN R1 RANGE ABOVE ABOVE-LIMIT -1 ;\nEXIT\n",
         "that the element does not hold:", 0},
    };
    for (const BadCase& c : cases) {
        const std::vector<std::string> before = UseAndRunRecords(folder.File("DEMO.MOD"), folder.Path());
        const ProgramResult r = RunCommands(folder.Path(), "DEMO", "OLD", c.commands);
        EXPECT_EQ(r.status, c.status) << c.commands << r.out;
        EXPECT_NE((r.out + r.err).find(c.message), std::string::npos) << r.out << r.err;
        EXPECT_EQ(UseAndRunRecords(folder.File("DEMO.MOD"), folder.Path()), before) << c.commands;
    }
}

}  // namespace
}  // namespace kalbro::application::program_test
