// DELETE RUN, DELETE HOTSPOT and DELETE WELD-NORMAL-LINE through the built program: the demo's
// model gets three hotspots, a weld normal line assigned to two elements and one hotspot, and
// two hotspot runs H1 and H2 whose usage-factor records and hotspot lists name every hotspot
// (written here as a hotspot run writes them). A session deletes; the model file it leaves on
// EXIT holds exactly what is left, and a second session on the OLD model finds nothing more to
// delete.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/program_run.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "fatigue/check/run_members.h"
#include "fatigue/check/run_record.h"
#include "fatigue/results/run_state.h"
#include "support/text_handling.h"

namespace kalbro::application::program_test {
namespace {

namespace db = kalbro::database;

const std::string kTransfer =
    "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
    "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n"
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

// What the fixture wrote: the record addresses of the hotspots, the line and the runs, and the
// first two members (the line's elements).
struct Written {
    std::vector<std::int32_t> hotspots;
    std::int32_t line = db::JNOADR;
    std::vector<std::int32_t> runs;
    std::vector<std::int32_t> lineMembers;
    std::int32_t otherMember = db::JNOADR;  // assigned to no line
};

// One hotspot run over all hotspots: its record, its hotspot list and one USE record a point.
bool WriteRun(std::string_view name, const std::vector<std::int32_t>& hotspots, Written& w) {
    fatigue::RunStateReset();
    fatigue::RunState& rs = fatigue::TheRunState();
    rs.CheckKind = "HOTSPOT ";
    rs.CheckSide = "TOP     ";
    fatigue::RunRecordFields run;
    run.name = std::string(name);
    run.description = support::PadBlank("Hotspot run", 72);
    run.checkPosition = support::PadBlank("HOTSPOTS", 15);
    run.code = support::PadBlank("SPECTRAL", 20);
    run.type = support::PadBlank("FATIGUE", 16);
    run.method = support::PadBlank("Spectral moments", 20);
    run.designLife = 20.0f;
    run.referenceSystem = support::PadBlank("CURRENT-SUPERELEMENT", 72);
    run.failLevel = 1.0f;
    std::int32_t st = 0, useTable = 0;
    fatigue::KBRUNR("PUT", run, st);
    const std::int32_t address = fatigue::TheRunState().RunRecordAddress;
    if (address <= 0) return false;
    w.runs.push_back(address);
    std::vector<std::int32_t> list;
    for (std::int32_t h : hotspots) list.insert(list.end(), {h, h, h});  // one entry a point
    fatigue::KBRSUB("HOT", address, list, st);
    if (st != 0) return false;
    Id("USE.RUN", useTable);
    for (std::int32_t h : hotspots)
        for (std::int32_t p = 0; p < 3; ++p) {
            std::int32_t use = db::JNOADR;
            db::DSRECN(useTable, use, st);
            if (use <= 0) return false;
            PutInt(useTable, use, "USE.RUN", address);
            PutText(useTable, use, "USE.FCP", "HOTSPOTS", 15);
            PutInt(useTable, use, "USE.HOT", h);
            PutInt(useTable, use, "USE.HTP", 10000 * (p + 1));
            PutInt(useTable, use, "USE.INT", 1000 * p + h);
        }
    return true;
}

bool WriteModel(const std::string& model, Written& w) {
    ModelReader edit;
    if (edit.OpenInPlace(model) != 0 || edit.OpenSuperelement() != 0) return false;
    std::int32_t memTable = 0, hotTable = 0, wnlTable = 0, st = 0;
    Id("MEM.NAM", memTable);
    Id("HOT.NME", hotTable);
    Id("WNL.NME", wnlTable);
    db::DSRECN(wnlTable, w.line, st);
    if (w.line <= 0) return false;
    PutText(wnlTable, w.line, "WNL.NME", "WN1", 15);
    PutText(wnlTable, w.line, "WNL.STA", "ACTIVE", 15);
    for (const char* name : {"HS1", "HS2", "HS3"}) {
        std::int32_t hot = db::JNOADR;
        db::DSRECN(hotTable, hot, st);
        if (hot <= 0) return false;
        PutText(hotTable, hot, "HOT.NME", name, 15);
        PutText(hotTable, hot, "HOT.STA", std::string_view(name) == "HS3" ? "INACTIVE" : "ACTIVE", 15);
        PutInt(hotTable, hot, "HOT.WNL", std::string_view(name) == "HS1" ? w.line : 0);
        w.hotspots.push_back(hot);
    }
    std::int32_t record = db::JNOADR;
    for (db::DSADAD(memTable, db::JALLNX, record); record > 0 && w.lineMembers.size() < 3;
         db::DSADAD(memTable, db::JALLNX, record)) {
        if (w.lineMembers.size() < 2) {
            PutInt(memTable, record, "MEM.WNL", w.line);
            w.lineMembers.push_back(record);
        } else {
            w.otherMember = record;
            break;
        }
    }
    if (w.otherMember == db::JNOADR) return false;
    if (!WriteRun("H1", w.hotspots, w) || !WriteRun("H2", w.hotspots, w)) return false;
    edit.Close();
    return true;
}

// The hotspot lists of the runs that are left, up to the first address below 1.
std::vector<std::int32_t> HotList(std::int32_t run) {
    std::int32_t table = 0, stored = 0;
    const std::int32_t field = Id("RUN.HOT", table);
    db::DEDYNE(table, run, field, stored);
    std::vector<std::int32_t> all(static_cast<std::size_t>(std::max(0, stored)));
    std::int32_t n = stored;
    if (stored > 0) db::DEDYIA(db::JGET, table, run, field, 1, n, all);
    std::vector<std::int32_t> listed;
    for (std::int32_t a : all) {
        if (a < 1) break;
        listed.push_back(a);
    }
    return listed;
}

TEST(DeleteCommandRun, DeletesHotspotsRunsAndLinesAndLeavesNoReference) {
    RunFolder folder("deletecommand");
    ASSERT_TRUE(CopyFile(ExampleFile(), folder.File("PANEL.VQN")));
    ASSERT_EQ(RunCommands(folder.Path(), "DEMO", "NEW", kTransfer).status, 0);
    Written w;
    ASSERT_TRUE(WriteModel(folder.File("DEMO.MOD"), w));

    const ProgramResult r = RunCommands(folder.Path(), "DEMO", "OLD",
                                        "DELETE HOTSPOT HOTSPOTS ( hs2 HS3 ) ;\n"
                                        "DELETE RUN RUNS ( H1 ) ;\n"
                                        "DELETE WELD-NORMAL-LINE ACTION DELETE-LINE LINES ( WN1 ) ;\n"
                                        "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.Has("Hotspot HS2 deleted.")) << r.out;
    // An inactive hotspot is deleted as well.
    EXPECT_TRUE(r.Has("Hotspot HS3 deleted.")) << r.out;
    EXPECT_TRUE(r.Has("Run H1 deleted")) << r.out;
    EXPECT_TRUE(r.Has("Weld Normal Line WN1 and its assignments deleted.")) << r.out;

    ModelReader reader;
    ASSERT_EQ(reader.Open(folder.File("DEMO.MOD"), folder.Path()), 0);
    ASSERT_EQ(reader.OpenSuperelement(), 0);
    EXPECT_EQ(reader.Records("HOT"), std::vector<std::int32_t>{w.hotspots[0]});
    EXPECT_EQ(reader.Records("RUN"), std::vector<std::int32_t>{w.runs[1]});
    EXPECT_EQ(reader.RecordCount("WNL"), 0);
    // Only H2's records of HS1 are left.
    std::int32_t left = 0;
    for (std::int32_t use : reader.Records("USE")) {
        EXPECT_EQ(reader.Integer("USE.HOT", use), w.hotspots[0]) << use;
        EXPECT_EQ(reader.Integer("USE.RUN", use), w.runs[1]) << use;
        ++left;
    }
    EXPECT_EQ(left, 3);
    EXPECT_EQ(HotList(w.runs[1]), (std::vector<std::int32_t>{w.hotspots[0], w.hotspots[0], w.hotspots[0]}));
    // The line's references are gone, and nothing else was touched.
    EXPECT_EQ(reader.Integer("HOT.WNL", w.hotspots[0]), 0);
    for (std::int32_t m : w.lineMembers) EXPECT_EQ(reader.Integer("MEM.WNL", m), 0) << m;
    reader.Close();

    // The deletions were saved: later sessions find neither name in the dialogs' lists (a
    // refused line ends the session).
    struct Again {
        std::string command, message;
    };
    for (const Again& a : {Again{"DELETE HOTSPOT HOTSPOTS ( HS2 ) ;\n", "Hotspots (INCLUDE): Cannot match: HS2"},
                           Again{"DELETE RUN RUNS ( H1 ) ;\n", "Runs (INCLUDE): Cannot match: H1"}}) {
        const ProgramResult again = RunCommands(folder.Path(), "DEMO", "OLD", a.command + "EXIT\n");
        EXPECT_TRUE(again.Has(a.message)) << again.out;
        EXPECT_FALSE(again.Has("deleted")) << again.out;
    }
}

TEST(DeleteCommandRun, AssignmentsOnlyLeaveTheLine) {
    RunFolder folder("deleteassignment");
    ASSERT_TRUE(CopyFile(ExampleFile(), folder.File("PANEL.VQN")));
    ASSERT_EQ(RunCommands(folder.Path(), "DEMO", "NEW", kTransfer).status, 0);
    Written w;
    ASSERT_TRUE(WriteModel(folder.File("DEMO.MOD"), w));
    const auto read = [&](std::int32_t& hotspotLine, std::vector<std::int32_t>& memberLines, std::int32_t& lines) {
        ModelReader reader;
        ASSERT_EQ(reader.Open(folder.File("DEMO.MOD"), folder.Path()), 0);
        ASSERT_EQ(reader.OpenSuperelement(), 0);
        hotspotLine = reader.Integer("HOT.WNL", w.hotspots[0]);
        memberLines.clear();
        for (std::int32_t m : w.lineMembers) memberLines.push_back(reader.Integer("MEM.WNL", m));
        lines = reader.RecordCount("WNL");
    };

    // The hotspot's assignment only.
    const ProgramResult one =
        RunCommands(folder.Path(), "DEMO", "OLD",
                    "DELETE WELD-NORMAL-LINE ACTION DELETE-ASSIGNMENT ASSIGNMENTS HOTSPOT HOTSPOTS ( HS1 ) ;\nEXIT\n");
    ASSERT_EQ(one.status, 0) << one.out << one.err;
    EXPECT_TRUE(one.Has("The assignment of Weld Normal Line to hotspot HS1 is deleted.")) << one.out;
    std::int32_t hotspotLine = -1, lines = -1;
    std::vector<std::int32_t> memberLines;
    read(hotspotLine, memberLines, lines);
    EXPECT_EQ(hotspotLine, 0);
    EXPECT_EQ(memberLines, (std::vector<std::int32_t>{w.line, w.line}));
    EXPECT_EQ(lines, 1);

    // Every assignment; the line stays, and lines are switched off (the switch the model keeps,
    // on again after an assignment).
    const auto kept = [&] {
        ModelReader reader;
        return reader.Open(folder.File("DEMO.MOD"), folder.Path()) == 0 ? reader.IntegerSetting("WNL SWITCH") : -1;
    };
    ASSERT_EQ(RunCommands(folder.Path(), "DEMO", "OLD",
                          "ASSIGN WELD-NORMAL-LINE SWITCH ON NAME WN1 ASSIGN-TO HOTSPOT HOTSPOTS ( HS1 ) ;\nEXIT\n")
                  .status,
              0);
    EXPECT_EQ(kept(), 1);
    const ProgramResult all = RunCommands(folder.Path(), "DEMO", "OLD",
                                          "DELETE WELD-NORMAL-LINE ACTION DELETE-ASSIGNMENT ASSIGNMENTS ALL ;\nEXIT\n");
    ASSERT_EQ(all.status, 0) << all.out << all.err;
    EXPECT_TRUE(all.Has("All assigments of Weld Normal Line to elements and hotspots are deleted.")) << all.out;
    read(hotspotLine, memberLines, lines);
    EXPECT_EQ(hotspotLine, 0);
    EXPECT_EQ(memberLines, (std::vector<std::int32_t>{0, 0}));
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(kept(), 0);
}

TEST(DeleteCommandRun, EmptyTablesAreRefusedWithTheirMessage) {
    RunFolder folder("deleteempty");
    ASSERT_TRUE(CopyFile(ExampleFile(), folder.File("PANEL.VQN")));
    ASSERT_EQ(RunCommands(folder.Path(), "DEMO", "NEW", kTransfer).status, 0);
    struct Case {
        std::string command;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"DELETE HOTSPOT HOTSPOTS ( HS1 ) ;\n", "Delete Hotspot: Hotspot name list is empty"},
        {"DELETE RUN RUNS ( H1 ) ;\n", "Delete executed Run: Run name list is empty"},
        // The dialog itself is refused when there is no line.
        {"DELETE WELD-NORMAL-LINE ACTION DELETE-LINE LINES ( WN1 ) ;\n", "No Weld Normal Lines exist."},
    };
    for (const Case& c : cases) {
        const ProgramResult r = RunCommands(folder.Path(), "DEMO", "OLD", c.command + "EXIT\n");
        EXPECT_TRUE(r.Has(c.message)) << c.command << r.out;
    }
}

// The updates the DELETE dialogs make as they open, as a user meets them: DELETE HOTSPOT on a model
// without hotspots says "No Hotspots exist." before its empty list is refused; with a hotspot it
// opens without the note and deletes it, and after EXIT and a reopen the note comes again. DELETE
// WELD-NORMAL-LINE reaches its line list (the list's own update) and deletes the line without a
// note; the next session's dialog then refuses with "No Weld Normal Lines exist.".
TEST(DeleteCommandRun, TheDialogUpdatesTellWhatIsThereToDelete) {
    RunFolder folder("deleteupdates");
    ASSERT_TRUE(CopyFile(ExampleFile(), folder.File("PANEL.VQN")));
    ASSERT_EQ(RunCommands(folder.Path(), "DEMO", "NEW", kTransfer).status, 0);
    const std::string kNoHotspots = "No Hotspots exist.", kNoLines = "No Weld Normal Lines exist.";
    const std::string deleteHotspot = "DELETE HOTSPOT HOTSPOTS ( HS1 ) ;\nEXIT\n";
    const std::string deleteLine = "DELETE WELD-NORMAL-LINE ACTION DELETE-LINE LINES ( WN1 ) ;\nEXIT\n";
    const std::string create =
        "CREATE WELD-NORMAL-LINE NAME WN1 TEXT 'Web 1' POINTS NODES NODE-ONE 27 NODE-TWO 40 SECTOR-ANGLE 30 "
        "INCLUDE ;\n"
        "CREATE FATIGUE-CHECK-POINTS HOTSPOT-CHECK NAME HS1 TEXT 'Web toe' REFERENCE-SYSTEM CURRENT-SUPERELEMENT "
        "HOTSPOT COORDINATES ELEMENT 30 X 1100 Y 400 Z 0 COORDINATES ELEMENT 30 X 1100 Y 406 Z 0 COORDINATES "
        "ELEMENT 30 X 1100 Y 418 Z 0 SKIP INCLUDE ;\n"
        "EXIT\n";
    struct Step {
        std::string commands;
        int status;
        std::vector<std::string> shown, notShown;
    };
    const std::vector<Step> steps = {
        {deleteHotspot, 1, {kNoHotspots, "Delete Hotspot: Hotspot name list is empty"}, {}},
        {deleteLine, 1, {kNoLines}, {}},
        {create, 0, {}, {}},
        {deleteHotspot, 0, {}, {kNoHotspots, "does not exist"}},
        {deleteLine, 0, {}, {kNoLines}},
        {deleteHotspot, 1, {kNoHotspots}, {}},
        {deleteLine, 1, {kNoLines}, {}},
    };
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const Step& step = steps[k];
        const ProgramResult r = RunCommands(folder.Path(), "DEMO", "OLD", step.commands);
        EXPECT_EQ(r.status, step.status) << k << ": " << step.commands << r.out << r.err;
        for (const std::string& m : step.shown) EXPECT_TRUE(r.Has(m)) << k << ": " << m << "\n" << r.out;
        for (const std::string& m : step.notShown) EXPECT_FALSE(r.Has(m)) << k << ": " << m << "\n" << r.out;
    }
}

}  // namespace
}  // namespace kalbro::application::program_test
