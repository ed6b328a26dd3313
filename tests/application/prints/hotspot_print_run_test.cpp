// PRINT FATIGUE-CHECK-RESULTS of a hotspot run through the built program: the demo's model gets
// three hotspots (HOT records with their points t/2 and 3t/2) and a run H1 with a usage-factor
// record per point (written here as a hotspot run writes them); the three page layouts print
// the blocks "HotS", "t1/2", "t3/2" with the distances of the interpolation points, and the
// files equal their golden files (dates, times and page heads masked).
//
// To write the golden files anew after a deliberate change of the prints, run this test with
// KALBRO_WRITE_GOLDEN=1 and review the difference line by line.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "common/golden_files.h"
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

const std::string kPrints =
    "SET PRINT FILE LANDSCAPE 60 24 ' ' 'H1L'\n"
    "PRINT FATIGUE-CHECK-RESULTS RUN H1 HOTSPOT-PRIORITY WORST-USAGE-FACTOR SORT-USAGE-FACTORS "
    "HOTSPOTS-AND-INTERPOLATION-POINTS RANGE ABOVE ABOVE-LIMIT -1 ;\n"
    "SET PRINT FILE PORTRAIT 60 24 ' ' 'H1P'\n"
    "PRINT FATIGUE-CHECK-RESULTS RUN H1 RANGE ABOVE ABOVE-LIMIT -1 ;\n"
    "SET PRINT FILE WIDEANDLONG 60 24 ' ' 'H1W'\n"
    "PRINT FATIGUE-CHECK-RESULTS RUN H1 RANGE ABOVE ABOVE-LIMIT -1 ;\n"
    "SET PRINT FILE LANDSCAPE 60 24 ' ' 'H1T'\n"
    "PRINT FATIGUE-CHECK-RESULTS RUN H1 SORT-USAGE-FACTORS HOTSPOTS RANGE ABOVE ABOVE-LIMIT 0.5 ;\n"
    "PRINT RUN-OVERVIEW HOTSPOTS\n"
    "PRINT RUN-OVERVIEW ELEMENT-MATERIAL-DATA\n"
    "EXIT\n";

std::int32_t Id(const char* name, std::int32_t& table) { return db::LookUpFieldId(name, table); }

void PutText(std::int32_t table, std::int32_t record, const char* field, std::string_view text, std::int32_t length) {
    std::int32_t t = 0, len = length;
    std::string value = support::PadBlank(text, static_cast<std::size_t>(length));
    db::DSCHR1(db::JPUT, table, record, Id(field, t), value, len);
}
void PutInt(std::int32_t table, std::int32_t record, const char* field, std::int32_t value) {
    std::int32_t t = 0;
    db::DSINT1(db::JPUT, table, record, Id(field, t), value);
}
void PutReal(std::int32_t table, std::int32_t record, const char* field, float value) {
    std::int32_t t = 0;
    db::DSREA1(db::JPUT, table, record, Id(field, t), value);
}

// Usage factor of point p (0 hotspot, 1 t/2, 2 t/3/2) of hotspot h (from 0).
float UsageOf(std::int32_t h, std::int32_t p) {
    static constexpr std::array<std::array<float, 3>, 3> kUsage = {
        {{0.9f, 0.7f, 0.4f}, {0.3f, 1.2f, 0.6f}, {1.5f, 1.1f, 0.2f}}};
    return kUsage[static_cast<std::size_t>(h)][static_cast<std::size_t>(p)];
}

// Three hotspots on the first members and the hotspot run H1. True when written.
bool WriteHotspotRun(const std::string& model) {
    ModelReader edit;
    if (edit.OpenInPlace(model) != 0 || edit.OpenSuperelement() != 0) return false;
    std::int32_t memTable = 0, hotTable = 0, useTable = 0, st = 0;
    const std::int32_t memName = Id("MEM.NAM", memTable);
    Id("HOT.NME", hotTable);
    Id("USE.RUN", useTable);
    std::vector<std::string> members;
    std::int32_t record = db::JNOADR;
    for (db::DSADAD(memTable, db::JALLNX, record); record > 0 && members.size() < 9;
         db::DSADAD(memTable, db::JALLNX, record)) {
        std::string name(8, ' ');
        std::int32_t len = 8;
        db::DSCHR1(db::JGET, memTable, record, memName, name, len);
        members.push_back(name);
    }
    if (members.size() < 9) return false;
    std::vector<std::int32_t> hots;
    for (std::int32_t h = 0; h < 3; ++h) {
        std::int32_t hot = db::JNOADR;
        db::DSRECN(hotTable, hot, st);
        if (hot <= 0) return false;
        hots.push_back(hot);
        PutText(hotTable, hot, "HOT.NME", "HS" + std::to_string(h + 1), 15);
        PutText(hotTable, hot, "HOT.TXT", "Weld toe " + std::to_string(h + 1), 72);
        PutText(hotTable, hot, "HOT.STA", "ACTIVE", 15);
        PutText(hotTable, hot, "HOT.REF", "CURRENT-SUPERELEMENT", 72);
        const char* elements[] = {"HOT.ELH", "HOT.ELI", "HOT.ELJ"};
        const char* coordinates[] = {"HOT.COH", "HOT.COI", "HOT.COJ"};
        const char* nodes[] = {"HOT.NDH", "HOT.NDI", "HOT.NDJ"};
        const char* surfaces[] = {"HOT.SUH", "HOT.SUI", "HOT.SUJ"};
        for (std::int32_t p = 0; p < 3; ++p) {
            PutText(hotTable, hot, elements[p], support::TrimBlank(members[static_cast<std::size_t>(3 * h + p)]), 15);
            std::array<double, 3> x = {100.0 * h + 6.0 * p, 50.0, 0.0};
            std::int32_t t = 0, n = 3;
            db::DSDAR1(db::JPUT, hotTable, hot, Id(coordinates[p], t), x, 3, n);
            PutInt(hotTable, hot, nodes[p], p == 0 ? 10 + h : 0);
            PutInt(hotTable, hot, surfaces[p], p == 2 ? 2 : 1);
        }
    }
    fatigue::RunStateReset();
    fatigue::RunState& rs = fatigue::TheRunState();
    rs.CheckKind = "HOTSPOT ";
    rs.CheckSide = "TOP     ";
    rs.WnlSectorOption = 1;
    fatigue::RunRecordFields run;
    run.name = "H1";
    run.description = support::PadBlank("Hotspots of the stiffened panel", 72);
    run.checkPosition = support::PadBlank("HOTSPOTS", 15);
    run.code = support::PadBlank("SPECTRAL", 20);
    run.type = support::PadBlank("FATIGUE", 16);
    run.method = support::PadBlank("Spectral moments", 20);
    run.designLife = 25.0f;
    run.referenceSystem = support::PadBlank("CURRENT-SUPERELEMENT", 72);
    run.failLevel = 1.0f;
    fatigue::KBRUNR("PUT", run, st);
    const std::int32_t address = fatigue::TheRunState().RunRecordAddress;
    if (address <= 0) return false;
    for (std::int32_t h = 0; h < 3; ++h)
        for (std::int32_t p = 0; p < 3; ++p) {
            std::int32_t use = db::JNOADR;
            db::DSRECN(useTable, use, st);
            if (use <= 0) return false;
            const float u = UsageOf(h, p);
            PutInt(useTable, use, "USE.RUN", address);
            PutText(useTable, use, "USE.FCP", "HOTSPOTS", 15);
            PutText(useTable, use, "USE.MEM", members[static_cast<std::size_t>(3 * h + p)], 8);
            PutText(useTable, use, "USE.SNC", "DNV-D", 16);
            PutInt(useTable, use, "USE.HOT", hots[static_cast<std::size_t>(h)]);
            PutInt(useTable, use, "USE.HTP", 10000 * (p + 1) + h + 1);
            PutInt(useTable, use, "USE.POS", 1);
            PutInt(useTable, use, "USE.INT", static_cast<std::int32_t>(u * 1.0e6f));
            PutReal(useTable, use, "USE.REA", u);
            PutReal(useTable, use, "USE.CYC", 2.0e7f + 1.0e5f * static_cast<float>(3 * h + p));
            std::vector<float> thc(10, 1.0f);
            std::int32_t t = 0, n = 10;
            db::DSRAR1(db::JPUT, useTable, use, Id("USE.THC", t), thc, 10, n);
        }
    edit.Close();
    return true;
}

std::int32_t Count(const std::string& text, std::string_view what) {
    std::int32_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(HotspotPrintRun, PrintsThreeRowsAHotspotInEveryLayout) {
    RunFolder folder("hotspotprint");
    ASSERT_TRUE(CopyFile(ExampleFile(), folder.File("PANEL.VQN")));
    ASSERT_EQ(RunCommands(folder.Path(), "DEMO", "NEW", kTransfer).status, 0);
    ASSERT_TRUE(WriteHotspotRun(folder.File("DEMO.MOD")));
    const ProgramResult r = RunCommands(folder.Path(), "DEMO", "OLD", kPrints);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.Has("Hotspot fatigue results printed for run H1")) << r.out;
    for (const char* name : {"H1L.LIS", "H1P.LIS", "H1W.LIS", "H1T.LIS"})
        ExpectGoldenText(kGoldenFolder + name + ".golden", MaskSessionClocks(ReadFile(folder.File(name))));
    const std::string landscape = ReadFile(folder.File("H1L.LIS"));
    for (const char* label : {" HotS ", " t1/2 ", " t3/2 "}) EXPECT_EQ(Count(landscape, label), 3) << label;
    EXPECT_NE(landscape.find("Number of hotspots printed           : 3"), std::string::npos) << landscape;
    // HS2 fails at its t/2 point only, HS3 at the hotspot and its t/2 point.
    EXPECT_NE(landscape.find("Number of hotspots failed            : 1"), std::string::npos);
    EXPECT_NE(landscape.find("Number of interpolation points failed: 2"), std::string::npos);
    EXPECT_NE(landscape.find("Priority.....: Worst Usage Factor Hot&IntPnt"), std::string::npos);
    // Sorted among the hotspots and above 0.5: HS3 (1.5) and HS1 (0.9); HS2 (0.3) is left out.
    const std::string file = ReadFile(folder.File("H1T.LIS"));
    const std::string hotspots = file.substr(0, file.find("Number of hotspots printed"));
    EXPECT_NE(file.find("Number of hotspots printed           : 2"), std::string::npos) << file;
    EXPECT_LT(hotspots.find("\n HS3"), hotspots.find("\n HS1"));
    EXPECT_EQ(hotspots.find("\n HS2 "), std::string::npos);
}

}  // namespace
}  // namespace kalbro::application::program_test
