// The three kinds of results file through the built program, and what the model keeps: for the
// .VQN, .VQU and .VQF of one panel a new model opens the file with the matching Format and
// transfers its superelement; the model is then reopened as OLD in new processes. The reopen
// finds superelement and loadset, keeps a changed setting, prints what the first session printed,
// and the tables of the three models are identical.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "database/settings_store.h"
#include "common/program_run.h"

namespace kalbro::application::program_test {
namespace {

struct Kind {
    std::string extension;
    std::string format;  // the Format keyword of the Open dialog
};

const std::vector<Kind> kKinds = {
    {"VQN", "VQN-DIRECT-ACCESS"},
    {"VQU", "VQU-UNFORMATTED"},
    {"VQF", "VQF-FORMATTED"},
};

// The lines of the superelement print: from the command's echo to the current superelement.
std::vector<std::string> PrintLines(const std::string& out) {
    std::vector<std::string> lines = LinesFrom(out, "PRINT SUPERELEMENT");
    std::vector<std::string> print;
    for (const std::string& l : lines) {
        print.push_back(l);
        if (l.rfind("Current super element is :", 0) == 0) break;
    }
    return print;
}

// Everything after the start banner (the banner holds the access time).
std::vector<std::string> AfterBanner(const std::string& out) {
    return LinesFrom(out, "Please report problems with this program version");
}

// Every scalar setting of the model (key, default, current value, reset flag).
std::vector<std::string> Settings(const std::string& file, const std::string& folder) {
    ModelReader model;
    std::vector<std::string> out;
    if (model.Open(file, folder) != 0) return out;
    for (const char* table : {"DIC", "DRC", "DCC"})
        for (const std::string& line : model.Dump(table)) out.push_back(line.substr(line.find('|')));
    return out;
}

struct KindModel {
    std::vector<std::string> firstPrint, reopenPrint, reopenOutput, secondReopenOutput;
    std::map<std::string, std::vector<std::string>> dumps;
    std::vector<std::string> settingsAfterFirst, settingsAfterReopens;
    std::int32_t seaStateDuration = 0;
    std::vector<std::int32_t> loadsetUse;
    std::string extensionSetting;
};

class ThreeKinds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        files_ = std::make_unique<RunFolder>("kinds_files");
        ASSERT_EQ(WritePanelKinds(files_->Path(), "PANEL", SmallPanel()), 0);
        interface_file::PanelParameters wide = SmallPanel();
        wide.number_width = 24;
        ASSERT_EQ(WritePanelKinds(files_->Path(), "WIDE", wide), 0);
    }
    static void TearDownTestSuite() { files_.reset(); }

    // Session 1 (new model, FILE OPEN, FILE TRANSFER, PRINT, EXIT), a changed setting, then two
    // sessions on the old model.
    void MakeAndReopen(const Kind& kind, KindModel& m) {
        SCOPED_TRACE(kind.extension);
        RunFolder run("kinds_" + kind.extension);
        ASSERT_TRUE(CopyFile(files_->File("PANEL." + kind.extension), run.File("PANEL." + kind.extension)));
        const std::string first = "FILE OPEN NAME PANEL FORMAT " + kind.format +
                                  " ;\n"
                                  "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n"
                                  "PRINT SUPERELEMENT\n"
                                  "EXIT\n";
        WriteFile(run.File("first.jnl"), first);
        const ProgramResult r1 = RunProgram(run.Path(), {"/NAME=PANELMOD", "/STATUS=NEW", "/COMMAND-FILE=first.jnl"});
        ASSERT_EQ(r1.status, 0) << r1.out << r1.err;
        ASSERT_TRUE(r1.Has("Your current loadset is.............. : NONE")) << r1.out;
        m.firstPrint = PrintLines(r1.out);

        m.settingsAfterFirst = Settings(run.File("PANELMOD.MOD"), run.Path());
        // Changed before the model is closed for good: kept by every reopen.
        {
            ModelReader edit;
            ASSERT_EQ(edit.OpenInPlace(run.File("PANELMOD.MOD")), 0);
            std::int32_t before = 0;
            database::DAGEIC("SEA STATE DUR", before);
            ASSERT_NE(before, 3600) << "the default would not show a change";
            database::DACHIC("SEA STATE DUR", 3600);
            ASSERT_EQ(edit.Close(), 0);
        }

        const std::string again = "PRINT SUPERELEMENT\nEXIT\n";
        const ProgramResult r2 = RunCommands(run.Path(), "PANELMOD", "OLD", again);
        ASSERT_EQ(r2.status, 0) << r2.out << r2.err;
        m.reopenPrint = PrintLines(r2.out);
        m.reopenOutput = AfterBanner(r2.out);
        EXPECT_TRUE(r2.Has("Current Superelement is..... MODEL")) << r2.out;
        EXPECT_TRUE(r2.Has("Current Loadset is ......... NONE")) << r2.out;
        EXPECT_TRUE(r2.Has("No Fatigue Check Results exist.")) << r2.out;
        EXPECT_FALSE(r2.Has("I cannot Find Loadset")) << r2.out;
        EXPECT_FALSE(r2.Has("corrupted")) << r2.out;
        EXPECT_FALSE(r2.Has("Initialization completed correctly")) << r2.out;

        const ProgramResult r3 = RunCommands(run.Path(), "PANELMOD", "OLD", again);
        ASSERT_EQ(r3.status, 0) << r3.out << r3.err;
        m.secondReopenOutput = AfterBanner(r3.out);
        EXPECT_FALSE(r3.Has("DSDBFO")) << "an unclosed-file report\n" << r3.out;

        m.settingsAfterReopens = Settings(run.File("PANELMOD.MOD"), run.Path());
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("PANELMOD.MOD"), run.Path()), 0);
        m.seaStateDuration = model.IntegerSetting("SEA STATE DUR");
        m.extensionSetting = model.Setting("FIL RIF EXT ");
        for (std::int32_t record : model.Records("LST")) m.loadsetUse.push_back(model.Integer("LST.USE", record));
        for (const char* table : {"RIF", "RES", "LST", "FWD"}) m.dumps[table] = model.Dump(table);
        ASSERT_EQ(model.OpenSuperelement(), 0);
        ASSERT_TRUE(model.SetDirectory(2));
        for (const char* table : {"MAT", "JNT", "MEM", "POS"}) m.dumps[table] = model.Dump(table);
    }

    static std::unique_ptr<RunFolder> files_;
};
std::unique_ptr<RunFolder> ThreeKinds::files_;

TEST_F(ThreeKinds, EveryKindGivesTheSameModelAndTheReopenKeepsIt) {
    const interface_file::PanelParameters panel = SmallPanel();
    const interface_file::PanelCounts counts = interface_file::panel_counts(panel);
    std::map<std::string, KindModel> models;
    for (const Kind& kind : kKinds) {
        MakeAndReopen(kind, models[kind.extension]);
        if (HasFatalFailure()) return;
    }
    const KindModel& vqn = models.at("VQN");
    // The reference model itself: the transfer's counts and the reopen's state.
    EXPECT_EQ(vqn.dumps.at("MEM").size(), static_cast<std::size_t>(counts.elements));
    EXPECT_EQ(vqn.dumps.at("JNT").size(), static_cast<std::size_t>(counts.nodes));
    EXPECT_EQ(vqn.dumps.at("RES").size(), static_cast<std::size_t>(counts.cases));
    EXPECT_EQ(vqn.dumps.at("FWD").size(), static_cast<std::size_t>(panel.directions));
    EXPECT_EQ(vqn.dumps.at("MAT").size(), 1u);
    EXPECT_EQ(vqn.dumps.at("POS").size(), 2u);
    // The print shows the superelements, not the model's size: the demo's golden lines.
    const std::string golden = ReadFile(std::string(KALBRO_TEST_DATA) + "/demo/demo_transcript.golden");
    EXPECT_EQ(vqn.firstPrint, PrintLines(golden));
    for (const auto& [extension, m] : models) {
        SCOPED_TRACE(extension);
        EXPECT_EQ(m.extensionSetting, "." + extension);
        EXPECT_EQ(m.seaStateDuration, 3600);
        // The reopens install no settings anew: all are as the first session left them, but the
        // one changed in between.
        ASSERT_GT(m.settingsAfterFirst.size(), 98u);
        ASSERT_EQ(m.settingsAfterReopens.size(), m.settingsAfterFirst.size());
        int changed = 0;
        for (std::size_t i = 0; i < m.settingsAfterFirst.size(); ++i) {
            if (m.settingsAfterReopens[i] == m.settingsAfterFirst[i]) continue;
            ++changed;
            const std::string& now = m.settingsAfterReopens[i];
            EXPECT_EQ(now.rfind("| KEY='SEA STATE DUR' | DEF=", 0), 0u) << now;
            EXPECT_NE(now.find(" | CUR=3600 | RES=0"), std::string::npos) << m.settingsAfterFirst[i] << "\n" << now;
        }
        EXPECT_EQ(changed, 1);
        EXPECT_EQ(m.loadsetUse, std::vector<std::int32_t>{0});
        ASSERT_FALSE(m.firstPrint.empty());
        EXPECT_EQ(m.reopenPrint, m.firstPrint);
        EXPECT_EQ(m.firstPrint, vqn.firstPrint);
        EXPECT_EQ(m.secondReopenOutput, m.reopenOutput);
        for (const auto& [table, lines] : vqn.dumps) {
            SCOPED_TRACE(table);
            EXPECT_EQ(m.dumps.at(table), lines);
        }
    }
}

// The words of a sequential file's records are read from the file itself when the transfer asks
// for them (a formatted file's numbers converted from its cards again): a file cut short or written
// to after FILE OPEN fails the transfer with the change named, nothing said to be completed; the
// session ends normally and the model opens again.
void ChangedAfterTheOpenFailsTheTransfer(const RunFolder& files, const std::string& extension,
                                         const std::string& format) {
    const std::string name = "PANEL." + extension;
    const std::string original = ReadFile(files.File(name));
    ASSERT_GT(original.size(), 1000u);
    const struct {
        const char* change;
        const char* said;
    } cases[] = {
        {"cut short", "has changed since it was opened: it had "},
        {"written to", "has changed since it was opened: it was written to after the open. Open it again."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        RunFolder run("changed_" + extension);
        ASSERT_TRUE(CopyFile(files.File(name), run.File(name)));
        TerminalSession session(run.Path(), {"/NAME=MODEL", "/STATUS=NEW"});
        ASSERT_TRUE(session.Started());
        ASSERT_TRUE(session.ReadUntil("Current Graphics Device")) << session.Out();
        session.Type("FILE OPEN NAME PANEL FORMAT " + format + " ;\n");
        ASSERT_TRUE(session.ReadUntil("Use command FILE TRANSFER")) << session.Out();
        const std::size_t after = session.Out().size();
        if (std::string(c.change) == "cut short") {
            ASSERT_EQ(::truncate(run.File(name).c_str(), static_cast<off_t>(original.size() / 3)), 0);
        } else {
            // The same bytes written again: only the file's time changes.
            ASSERT_TRUE(WriteFile(run.File(name), original));
            const timespec later[2] = {{0, UTIME_OMIT}, {::time(nullptr) + 5, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, run.File(name).c_str(), later, 0), 0);
        }
        session.Type("FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n");
        ASSERT_TRUE(session.ReadUntil("The results file " + name + " ", after)) << session.Out();
        session.Type("EXIT\n");
        session.Finish();
        std::string tail = session.Out().substr(after);
        std::erase(tail, '\r');  // the terminal's line ends
        EXPECT_NE(Collapsed(tail).find("The results file " + name + " " + c.said), std::string::npos) << tail;
        EXPECT_EQ(tail.find("Completed"), std::string::npos) << tail;
        EXPECT_NE(tail.find("Your KALBRO session is terminated"), std::string::npos) << tail;
        // The model is still sound: a second session opens it and ends normally.
        const ProgramResult again = RunCommands(run.Path(), "MODEL", "OLD", "EXIT\n");
        EXPECT_EQ(again.status, 0) << again.out;
        EXPECT_NE(again.out.find("Your KALBRO session is terminated"), std::string::npos) << again.out;
    }
}

TEST_F(ThreeKinds, AnUnformattedFileChangedAfterTheOpenFailsTheTransferWithTheChangeNamed) {
    ChangedAfterTheOpenFailsTheTransfer(*files_, "VQU", "VQU-UNFORMATTED");
}

TEST_F(ThreeKinds, AFormattedFileChangedAfterTheOpenFailsTheTransferWithTheChangeNamed) {
    ChangedAfterTheOpenFailsTheTransfer(*files_, "VQF", "VQF-FORMATTED");
}

// A formatted file of number width 24 (its end cards in 16-wide fields, as the writer puts
// them) opens with the built-in menu and gives the model of the direct-access file.
TEST_F(ThreeKinds, AFormattedFileOfWidth24GivesTheModelOfTheDirectAccessFile) {
    const std::string wide = ReadFile(files_->File("WIDE.VQF"));
    ASSERT_NE(wide.find("FORMAT24"), std::string::npos);
    ASSERT_EQ(wide.find("IEND                        "), std::string::npos) << "an end card in 24-wide fields";
    std::map<std::string, std::vector<std::string>> dumps[2];
    const Kind kinds[2] = {{"VQN", "VQN-DIRECT-ACCESS"}, {"VQF", "VQF-FORMATTED"}};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(kinds[k].extension);
        RunFolder run("wide_" + kinds[k].extension);
        ASSERT_TRUE(CopyFile(files_->File("WIDE." + kinds[k].extension), run.File("WIDE." + kinds[k].extension)));
        const ProgramResult r = RunCommands(run.Path(), "M", "NEW",
                                            "FILE OPEN NAME WIDE FORMAT " + kinds[k].format +
                                                " ;\nFILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Wide' ;\nEXIT\n");
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        ASSERT_TRUE(r.Has("Your current loadset is.............. : NONE")) << r.out;
        ModelReader model;
        ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
        for (const char* table : {"RES", "LST", "FWD"}) dumps[k][table] = model.Dump(table);
        ASSERT_EQ(model.OpenSuperelement(), 0);
        ASSERT_TRUE(model.SetDirectory(2));
        for (const char* table : {"MAT", "JNT", "MEM", "POS"}) dumps[k][table] = model.Dump(table);
    }
    const interface_file::PanelCounts counts = interface_file::panel_counts(SmallPanel());
    EXPECT_EQ(dumps[0].at("MEM").size(), static_cast<std::size_t>(counts.elements));
    EXPECT_EQ(dumps[0].at("RES").size(), static_cast<std::size_t>(counts.cases));
    for (const auto& [table, lines] : dumps[0]) {
        SCOPED_TRACE(table);
        EXPECT_EQ(dumps[1].at(table), lines);
    }
}

}  // namespace
}  // namespace kalbro::application::program_test
