// Reopening models that earlier sessions left in every state, through the built program: a
// model never transferred (exited at once, only FILE OPENed, input ended without EXIT) reopens
// with the hint and the File items it needs, and transfers in the next session; a session killed
// just after the new model or just after the transfer leaves a model that reopens (the unclosed
// file is reported and accepted) empty and usable, or transferred.
#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "interface_file/toolkit.h"
#include "load_case_fixture.h"
#include "common/program_run.h"
#include "support/messages/dates_host.h"

#include <sys/wait.h>
#include <unistd.h>

namespace kalbro::application::program_test {
namespace {

const std::string kOpen = "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n";
const std::string kTransfer = "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n";
// Stops the program where it stands: the shell's parent is the program.
const std::string kKill = "! kill -9 $PPID\n";
const std::string kUnclosed = "has previously NOT BEEN CLOSED properly";

// The alternatives that line mode lists for the File menu.
std::string FileItems(const std::string& out) {
    const std::vector<std::string> lines = LinesFrom(out, "FILE ?");
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (lines[i].find_first_not_of(' ') != std::string::npos) return lines[i];
    return "";
}

bool Offers(const std::string& items, const std::string& word) {
    return (" " + items + " ").find(" " + word + " ") != std::string::npos;
}

// One direction with a time series of 40 real steps, half a second apart, written as TIMEH.VQN
// into the folder by a child process.
int WriteTimeHistory(const std::string& folder) {
    return kalbro::test::InToolkitChild(folder, [] {
        fixture::ResultsFile f;
        for (int k = 1; k <= 40; ++k) {
            fixture::ResultCase c;
            c.irs = k;
            c.ers = k;
            c.cpx = 0;
            c.attributes = {{5, 1, 0.0f}, {2, 1, 0.5f * static_cast<float>(k)}};
            f.cases.push_back(c);
        }
        return fixture::Write("TIMEH", f);
    });
}

// The records of the model tables: RIF, RES, LST and FWD, then MAT, JNT, MEM and POS of the
// superelement (empty without one).
std::vector<std::string> Tables(const std::string& file, const std::string& folder) {
    ModelReader model;
    std::vector<std::string> out;
    if (model.Open(file, folder) != 0) return out;
    for (const char* table : {"RIF", "RES", "LST", "FWD"})
        for (const std::string& line : model.Dump(table)) out.push_back(line);
    if (model.OpenSuperelement() != 0 || !model.SetDirectory(2)) return out;
    for (const char* table : {"MAT", "JNT", "MEM", "POS"})
        for (const std::string& line : model.Dump(table)) out.push_back(line);
    return out;
}

class Reopen : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        files_ = std::make_unique<RunFolder>("reopen_files");
        ASSERT_EQ(WritePanelKinds(files_->Path(), "PANEL", SmallPanel()), 0);
        ASSERT_EQ(WriteTimeHistory(files_->Path()), 0);
    }
    static void TearDownTestSuite() { files_.reset(); }
    void SetUp() override { ASSERT_TRUE(CopyFile(files_->File("PANEL.VQN"), run_.File("PANEL.VQN"))); }

    // A session on the model M from the commands.
    ProgramResult Session(const std::string& status, const std::string& commands) {
        return RunCommands(run_.Path(), "M", status, commands, "session.jnl");
    }

    // The model is transferred: the reopen names superelement and loadset and prints MODEL.
    void ExpectTransferred(const std::string& out) {
        EXPECT_NE(out.find("Current Superelement is..... MODEL"), std::string::npos) << out;
        EXPECT_NE(out.find("Current Loadset is ......... NONE"), std::string::npos) << out;
        EXPECT_NE(out.find("No Fatigue Check Results exist."), std::string::npos) << out;
        EXPECT_EQ(out.find("This database contains no superelements"), std::string::npos) << out;
    }

    static std::unique_ptr<RunFolder> files_;
    RunFolder run_{"reopen"};
};
std::unique_ptr<RunFolder> Reopen::files_;

struct NeverTransferred {
    std::string name;
    std::string first;     // the commands of the first session
    bool endOfInput;       // the first session ends at the end of its input, without EXIT
    bool transferOffered;  // the reopen offers FILE TRANSFER
};

const std::vector<NeverTransferred> kNeverTransferred = {
    {"exited at once", "EXIT\n", false, false},
    {"only FILE OPENed", kOpen + "EXIT\n", false, true},
    {"input ended after FILE OPEN", kOpen, true, true},
};

void PrintTo(const NeverTransferred& c, std::ostream* os) { *os << c.name; }

class NeverTransferredModel : public Reopen, public ::testing::WithParamInterface<NeverTransferred> {};

TEST_P(NeverTransferredModel, ReopensWithTheHintAndTransfersInTheNextSession) {
    const NeverTransferred& c = GetParam();
    SCOPED_TRACE(c.name);
    RunFolder folder("reopen_case");
    ASSERT_TRUE(CopyFile(files_->File("PANEL.VQN"), folder.File("PANEL.VQN")));
    auto session = [&](const std::string& status, const std::string& commands) {
        return RunCommands(folder.Path(), "M", status, commands, "session.jnl");
    };
    const ProgramResult first = session("NEW", c.first);
    EXPECT_EQ(first.status, 0) << first.out << first.err;
    EXPECT_EQ(
        first.out.find("END OF INPUT") != std::string::npos || first.err.find("END OF INPUT") != std::string::npos,
        c.endOfInput)
        << first.out << first.err;
    EXPECT_TRUE(first.Has("Your KALBRO session is terminated")) << first.out;

    const ProgramResult reopen = session("OLD", "FILE ?\n#\nEXIT\n");
    EXPECT_EQ(reopen.status, 0) << reopen.out << reopen.err;
    EXPECT_TRUE(reopen.Has("This database contains no superelements")) << reopen.out;
    // A file that is connected is named with the command that goes on from there.
    EXPECT_TRUE(reopen.Has(c.transferOffered
                               ? "Use FILE TRANSFER to transfer the results file that is connected, PANEL.VQN"
                               : "Please use the commands: FILE OPEN and FILE TRANSFER"))
        << reopen.out;
    EXPECT_FALSE(reopen.Has(kUnclosed)) << reopen.out;
    const std::string items = FileItems(reopen.out);
    EXPECT_TRUE(Offers(items, "OPEN")) << items;
    EXPECT_TRUE(Offers(items, "EXIT")) << items;
    EXPECT_EQ(Offers(items, "TRANSFER"), c.transferOffered) << items;

    // The next session completes the road the first one left.
    const ProgramResult next = session("OLD", (c.transferOffered ? "" : kOpen) + kTransfer + "EXIT\n");
    EXPECT_EQ(next.status, 0) << next.out << next.err;
    EXPECT_TRUE(next.Has("Your current loadset is.............. : NONE")) << next.out;

    const ProgramResult last = session("OLD", "EXIT\n");
    EXPECT_EQ(last.status, 0) << last.out << last.err;
    ExpectTransferred(last.out);
    EXPECT_FALSE(last.Has(kUnclosed)) << last.out;
}

INSTANTIATE_TEST_SUITE_P(Cases, NeverTransferredModel, ::testing::ValuesIn(kNeverTransferred), [](const auto& info) {
    std::string name;
    for (char ch : info.param.name)
        if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
    return name;
});

// A time-history transfer writes no frequency wave directions: the reopen warns that no wave
// data exist and goes on with the superelement and its loadset.
TEST_F(Reopen, ATimeHistoryModelReopensWithItsSuperelement) {
    ASSERT_TRUE(CopyFile(files_->File("TIMEH.VQN"), run_.File("TIMEH.VQN")));
    const ProgramResult first =
        Session("NEW", "FILE OPEN NAME TIMEH FORMAT VQN-DIRECT-ACCESS ;\n" + kTransfer + "EXIT\n");
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    ASSERT_TRUE(first.Has("Fatigue check type is set to ........ : TIME HISTORY")) << first.out;

    const ProgramResult reopen = Session("OLD", "FILE ?\n#\nPRINT SUPERELEMENT\nEXIT\n");
    EXPECT_EQ(reopen.status, 0) << reopen.out << reopen.err;
    EXPECT_TRUE(reopen.Has("No Wave Data found")) << reopen.out;
    ExpectTransferred(reopen.out);
    EXPECT_FALSE(reopen.Has("corrupted")) << reopen.out;
    EXPECT_TRUE(reopen.Has("Current super element is : MODEL")) << reopen.out;
    const std::string items = FileItems(reopen.out);
    EXPECT_TRUE(Offers(items, "EXIT")) << items;
    EXPECT_FALSE(Offers(items, "OPEN")) << items;
    EXPECT_FALSE(Offers(items, "TRANSFER")) << items;
}

TEST_F(Reopen, KilledJustAfterTheNewModelReopensEmptyAndUsable) {
    const ProgramResult killed = Session("NEW", kKill + "EXIT\n");
    ASSERT_EQ(killed.signal, SIGKILL) << killed.out << killed.err;
    ASSERT_TRUE(killed.Has("Initialization completed correctly")) << killed.out;
    EXPECT_FALSE(killed.Has("Your KALBRO session is terminated"));

    const ProgramResult reopen = Session("OLD", kOpen + kTransfer + "EXIT\n");
    EXPECT_EQ(reopen.status, 0) << reopen.out << reopen.err;
    EXPECT_TRUE(reopen.Has(kUnclosed)) << reopen.out;
    EXPECT_TRUE(reopen.Has("This database contains no superelements")) << reopen.out;
    EXPECT_TRUE(reopen.Has("Your current loadset is.............. : NONE")) << reopen.out;

    // (The header's open and close counts stay one apart after a killed session, so later opens
    // report the file again; the model itself is whole.)
    const ProgramResult last = Session("OLD", "EXIT\n");
    EXPECT_EQ(last.status, 0) << last.out << last.err;
    ExpectTransferred(last.out);
}

TEST_F(Reopen, KilledJustAfterTheTransferReopensTransferred) {
    const ProgramResult killed = Session("NEW", kOpen + kTransfer + kKill + "EXIT\n");
    ASSERT_EQ(killed.signal, SIGKILL) << killed.out << killed.err;
    ASSERT_TRUE(killed.Has("Your current loadset is.............. : NONE")) << killed.out;

    const ProgramResult reopen = Session("OLD", "PRINT SUPERELEMENT\nEXIT\n");
    EXPECT_EQ(reopen.status, 0) << reopen.out << reopen.err;
    EXPECT_TRUE(reopen.Has(kUnclosed)) << reopen.out;
    ExpectTransferred(reopen.out);
    EXPECT_TRUE(reopen.Has("Current super element is : MODEL")) << reopen.out;

    // The same records as a model whose session ended with EXIT.
    RunFolder clean("reopen_clean");
    ASSERT_TRUE(CopyFile(files_->File("PANEL.VQN"), clean.File("PANEL.VQN")));
    const ProgramResult exited = RunCommands(clean.Path(), "M", "NEW", kOpen + kTransfer + "EXIT\n");
    ASSERT_EQ(exited.status, 0) << exited.out << exited.err;
    const std::vector<std::string> killedTables = Tables(run_.File("M.MOD"), run_.Path());
    const interface_file::PanelCounts counts = interface_file::panel_counts(SmallPanel());
    ASSERT_EQ(killedTables.size(), static_cast<std::size_t>(1 + counts.cases + 1 + SmallPanel().directions + 1 +
                                                            counts.nodes + counts.elements + 2));
    EXPECT_EQ(killedTables, Tables(clean.File("M.MOD"), clean.Path()));

    const ProgramResult last = Session("OLD", "EXIT\n");
    EXPECT_EQ(last.status, 0) << last.out << last.err;
    ExpectTransferred(last.out);
}

}  // namespace
}  // namespace kalbro::application::program_test
