// Bad results files through the built program, as command files: each case gives its message,
// the INPUT FILE ERROR banner and exit status 1, EXIT still runs, and the model stays as it was
// (a retry fails the same way, and a reopen finds no superelement). File names that a shell would
// read as commands reach only the file layer; a long model prefix is used whole.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "files/md_transfer.h"
#include "interface_file/pointer_tables.h"
#include "interface_file/record_store.h"
#include "interface_file/record_writer.h"
#include "interface_file/superelement_output.h"
#include "interface_file/toolkit.h"
#include "load_case_fixture.h"
#include "common/program_run.h"
#include "support/messages/dates_host.h"

namespace kalbro::application::program_test {
namespace {

namespace fs = std::filesystem;
namespace vq = kalbro::interface_file;

const std::string kBanner = "*     INPUT FILE ERROR -- FORCED EXIT OF PROGRAM  *";
const std::string kTerminated = "Your KALBRO session is terminated";

// The words of a text as the results file stores them.
std::vector<float> TextWords(std::string_view text) {
    std::string t(text);
    std::vector<std::int32_t> w(40);
    files::I8 nw = 0;
    files::TXCV73(t, static_cast<files::I8>(t.size()), w, nw, 1);
    std::vector<float> out;
    for (files::I8 i = 0; i < nw; ++i) out.push_back(std::bit_cast<float>(w[static_cast<std::size_t>(i)]));
    return out;
}

// Two four-node shells on six nodes, written as STEM.VQN: without the GCOORD record of node 6,
// or with an element set DECK naming element 9, which has no GELMNT1 record; the first shell of
// material `firstMaterial` (the file has material 1 only), the second of material 1.
int WriteTwoShells(const std::string& stem, bool missingCoordinate, bool setMemberWithoutElement,
                   int firstMaterial = 1) {
    std::string status = "NEW";
    vq::OPEN73(1, "", stem, ".VQN", status);
    if (status == "ERROR") return -1;
    int result = 0;
    auto put = [&](std::string_view name, std::vector<float> r) {
        if (result < 0) return;
        r[0] = static_cast<float>(r.size());
        int maxw = static_cast<int>(r.size()), st = 0;
        vq::PRES73(name, static_cast<int>(r.size()), r, maxw, st);
        if (st < 0) result = st;
    };
    auto declare = [&](std::string_view name, std::vector<int> dims, int code) {
        if (result < 0) return;
        int st = 0;
        vq::PTAB73(name, dims, code, st);
        if (st < 0) result = st;
    };
    put("IDENT", {4, 1, 1, 3});
    put("HIERARCH", {8, 1, 0, 0, 1, 0, 0, 0});
    put("UNITS", {6, 1, 1.0f, 1.0f, 1.0f, 1.0f});
    put("MISOSEL", {7, 1, 2.1e11f, 0.3f, 7850.0f, 0.0f, 1.2e-5f});
    declare("GNODE", {6}, 31);
    declare("GCOORD", {6}, 21);
    for (int n = 1; n <= 6; ++n) put("GNODE", {4, float(n), float(n), 6});
    const float xy[6][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
    for (int n = 1; n <= (missingCoordinate ? 5 : 6); ++n) put("GCOORD", {5, float(n), xy[n - 1][0], xy[n - 1][1], 0});
    declare("GELMNT1", {2}, 31);
    put("GELMNT1", {9, 1, 1, 24, 0, 1, 2, 5, 4});
    put("GELMNT1", {9, 2, 2, 24, 0, 2, 3, 6, 5});
    declare("GELREF1", {2}, 21);
    put("GELREF1", {13, 1, float(firstMaterial), 0, 0, 0, 0, 0, 0, 1, 0, 0, 0});
    put("GELREF1", {13, 2, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0});
    put("GELTH", {3, 1, 0.02f});
    if (setMemberWithoutElement) {
        declare("TDSETNAM", {1}, 41);
        std::vector<float> name = {0, 1, 104, 0};
        for (float w : TextWords("DECK")) name.push_back(w);
        put("TDSETNAM", name);
        declare("GSETMEMB", {1, 1, 2}, 3);
        put("GSETMEMB", {0, 1, 1, 2, 0, 1, 9});
    }
    int st = 0;
    if (result >= 0) vq::PSEL73(1, st);
    if (st < 0) result = st;
    int cs = 0;
    vq::CLOS73(0, cs);
    return result < 0 ? result : cs;
}

// A wave case whose RDRESREF declares more attribute triples than the record holds.
int WriteOverlongResultReference() {
    fixture::ResultsFile file;
    fixture::ResultCase c = fixture::Wave(1, 0.0f, 0.5f);
    c.declared = 5;
    file.cases.push_back(c);
    return fixture::Write("LONGREF", file);
}

void Truncate(const std::string& from, const std::string& to, double fraction) {
    const std::string bytes = ReadFile(from);
    WriteFile(to, bytes.substr(0, static_cast<std::size_t>(static_cast<double>(bytes.size()) * fraction)));
}

// The 4-byte word at a 1-based word pointer of a direct-access file, as stored (little-endian).
std::uint32_t WordAt(const std::string& bytes, std::size_t pointer) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes.at(4 * (pointer - 1) + i))) << (8 * i);
    return v;
}

// Copies a direct-access file with the kind text of the first control record of the kind given
// replaced by another text. The chain is followed from word 1: a record is a head word (its own
// word count in the low byte), the kind text, a length word counting itself and the body, and
// then the body; an "IEXT" record leads to the pointer in its second body word. True when found.
bool RenameControlRecord(const std::string& from, const std::string& to, std::string_view kind, std::string_view as) {
    std::string bytes = ReadFile(from);
    std::size_t pos = 1;
    for (int n = 0; n < 1000 && 4 * (pos + 3) <= bytes.size(); ++n) {
        const std::size_t nw = WordAt(bytes, pos) & 0xFF;
        if (nw < 2 || nw > 3) return false;
        std::string text = bytes.substr(4 * pos, 4 * (nw - 1));
        while (!text.empty() && text.back() == ' ') text.pop_back();
        const std::uint32_t length = WordAt(bytes, pos + nw);
        if (text == kind) {
            std::string replacement(as);
            replacement.resize(4 * (nw - 1), ' ');
            bytes.replace(4 * pos, replacement.size(), replacement);
            return WriteFile(to, bytes);
        }
        if (text == "IEND") return false;
        if (text == "IEXT") {
            pos = WordAt(bytes, pos + nw + 2);
            continue;
        }
        pos += nw + (text == "FILENAME" ? (length & 0xFF) : length);
    }
    return false;
}

// The .VQU at FROM with a number that is not finite in the unused words of the last card of an
// RVSTRESS record whose length leaves some and that follows another one (not the table's
// declaration: a record of words), cards of a name and four 4-byte reals, each framed by its count
// of 24; written to TO. False when it has no such record.
bool PoisonLastCardOfAResult(const std::string& from, const std::string& to) {
    std::string bytes = ReadFile(from);
    bool after_result = false;
    // Record by record: each framed by its byte count before and after it.
    for (std::size_t at = 0; at + 8 <= bytes.size();) {
        std::uint32_t count = 0;
        std::memcpy(&count, bytes.data() + at, 4);
        if (count == 24 && bytes.compare(at + 4, 8, "        ") == 0) {
            at += 32;  // a continuation card
            continue;
        }
        float length = 0;
        if (count == 24) std::memcpy(&length, bytes.data() + at + 12, 4);
        const bool result = count == 24 && bytes.compare(at + 4, 8, "RVSTRESS") == 0 && length > 4;
        const auto words = static_cast<std::size_t>(result ? length : 0);
        const std::size_t cards = words > 4 ? (words - 1) / 4 : 0;
        if (result && after_result && words % 4 != 0 && at + 32 * (cards + 1) <= bytes.size()) {
            // The last of the last card's four words, after the record's last one.
            const std::uint32_t nan = 0x7FC00000u;
            std::memcpy(bytes.data() + at + 32 * cards + 12 + 12, &nan, 4);
            WriteFile(to, bytes);
            return true;
        }
        after_result = result;
        at += 8 + count;
    }
    return false;
}

struct BadCase {
    std::string name;
    std::string file;  // the Name and the Format keyword of FILE OPEN
    std::string format;
    bool opens;  // FILE OPEN accepts the file; the transfer then fails
    std::vector<std::string> message;
};

// The case by its name in test listings.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadInput : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        files_ = std::make_unique<RunFolder>("bad_files");
        const std::string dir = files_->Path();
        ASSERT_EQ(WritePanelKinds(dir, "PANEL", SmallPanel()), 0);
        WriteFile(files_->File("EMPTY.VQN"), "");
        Truncate(files_->File("PANEL.VQN"), files_->File("TRUNC.VQN"), 0.5);
        Truncate(files_->File("PANEL.VQN"), files_->File("SHORT.VQN"), 0.1);
        Truncate(files_->File("PANEL.VQN"), files_->File("CUT.VQN"), 0.75);
        Truncate(files_->File("PANEL.VQF"), files_->File("TRUNC.VQF"), 0.5);
        Truncate(files_->File("PANEL.VQU"), files_->File("TRUNC.VQU"), 0.5);
        ASSERT_TRUE(PoisonLastCardOfAResult(files_->File("PANEL.VQU"), files_->File("NAN.VQU")));
        {
            // The control records of the file's start zeroed, and bytes that are no results file.
            std::string zeroed = ReadFile(files_->File("PANEL.VQN"));
            zeroed.replace(0, 4096, std::string(4096, '\0'));
            WriteFile(files_->File("ZEROED.VQN"), zeroed);
            std::string garbage(40000, ' ');
            for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>((i * 37 + 11) % 256);
            WriteFile(files_->File("GARBAGE.VQN"), garbage);
        }
        // The allocation record of the chain, before the superelement's results record, made a
        // data record's kind.
        ASSERT_TRUE(RenameControlRecord(files_->File("PANEL.VQN"), files_->File("WRONGKND.VQN"), "ALLOCATE", "GCOORD"));
        ASSERT_EQ(kalbro::test::InToolkitChild(dir, [] { return WriteTwoShells("NOCOORD", true, false); }), 0);
        ASSERT_EQ(kalbro::test::InToolkitChild(dir, [] { return WriteTwoShells("NOELEM", false, true); }), 0);
        ASSERT_EQ(kalbro::test::InToolkitChild(dir, [] { return WriteTwoShells("NOMAT", false, false, 2); }), 0);
        ASSERT_EQ(kalbro::test::InToolkitChild(dir, &WriteOverlongResultReference), 0);
    }
    static void TearDownTestSuite() { files_.reset(); }
    static std::unique_ptr<RunFolder> files_;
};
std::unique_ptr<RunFolder> BadInput::files_;

std::string OpenCommand(const BadCase& c) { return "FILE OPEN NAME " + c.file + " FORMAT " + c.format + " ;\n"; }
const std::string kTransfer = "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n";

// The lines in order in the output.
void ExpectInOrder(const std::string& out, const std::vector<std::string>& texts) {
    std::size_t at = 0;
    for (const std::string& t : texts) {
        const std::size_t found = out.find(t, at);
        ASSERT_NE(found, std::string::npos) << "missing \"" << t << "\"\n" << out;
        at = found + t.size();
    }
}

const std::vector<BadCase> kCases = {
    {"a missing file", "NOSUCH", "VQN-DIRECT-ACCESS", false, {"Results file cannot be found"}},
    {"an empty file", "EMPTY", "VQN-DIRECT-ACCESS", false, {"Results file EMPTY.VQN is empty", "Please try again"}},
    {"a control chain holding a record of the wrong kind",
     "WRONGKND",
     "VQN-DIRECT-ACCESS",
     false,
     {"The results file WRONGKND.VQN holds no results", "Results File does not contain any Results",
      "You cannot use this File"}},
    {"a zeroed first block",
     "ZEROED",
     "VQN-DIRECT-ACCESS",
     false,
     {"The results file ZEROED.VQN holds no results", "Results File does not contain any Results"}},
    {"bytes that are no results file",
     "GARBAGE",
     "VQN-DIRECT-ACCESS",
     false,
     {"The results file GARBAGE.VQN holds no results", "Results File does not contain any Results"}},
    {"a .VQN cut to a tenth",
     "SHORT",
     "VQN-DIRECT-ACCESS",
     true,
     {"The results file SHORT.VQN ends at word", "; record PTAB needs", "the file is truncated or damaged.",
      "An error occured during the reading of Results File", "Routine KBRESF, Call to CSEL73, Status ="}},
    {"a .VQN cut to a half",
     "TRUNC",
     "VQN-DIRECT-ACCESS",
     true,
     {"The results file TRUNC.VQN ends at word", "; record PTAB needs", "the file is truncated or damaged.",
      "An error occured during the reading of Results File", "Routine KBRESF, Call to CSEL73, Status ="}},
    {"a .VQN cut to three quarters",
     "CUT",
     "VQN-DIRECT-ACCESS",
     true,
     {"The results file CUT.VQN ends at word", "; record PTAB needs", "the file is truncated or damaged.",
      "An error occured during the reading of Results File", "Routine KBRESF, Call to CSEL73, Status ="}},
    {"a truncated .VQF",
     "TRUNC",
     "VQF-FORMATTED",
     false,
     {"The results file TRUNC.VQF cannot be read: it ends inside a", "after record RVSTRESS: the file is truncated."}},
    {"a truncated .VQU",
     "TRUNC",
     "VQU-UNFORMATTED",
     false,
     {"The results file TRUNC.VQU cannot be read: a card after record",
      "cannot be read (Error reading from unformatted results file.)."}},
    {"a .VQU with a number that is not finite after a record's last word",
     "NAN",
     "VQU-UNFORMATTED",
     false,
     {"The results file NAN.VQU cannot be read: a card after record",
      "cannot be read (Error reading from unformatted results file.)."}},
    {"a GCOORD missing for a node",
     "NOCOORD",
     "VQN-DIRECT-ACCESS",
     true,
     {"Transferring Joints.................. : Please wait", "An error occurred during the transfer of joints",
      "Routine KBCJNT, Call to GRES73, Status =  7305",
      "The superelement is not transferred; the model is as before the command."}},
    {"an element of a material the file has not, before one of a material it has",
     "NOMAT",
     "VQN-DIRECT-ACCESS",
     true,
     {"Transferring Members................. : Please wait", "Material reference number 2 for element 1 is not found!!",
      "Erroneus material reference number for 1 elements read by Kalbro.",
      "The superelement is not transferred; the model is as before the command."}},
    {"a set member without GELMNT1",
     "NOELEM",
     "VQN-DIRECT-ACCESS",
     true,
     {"Transferring Named Sets.............. : Please wait",
      "Error in Element Set DECK . Element 9 has no GELMNT1 card.", "Check Set data and GELMNT1 cards.",
      "The superelement is not transferred; the model is as before the command."}},
    {"an RDRESREF whose count exceeds its record",
     "LONGREF",
     "VQN-DIRECT-ACCESS",
     true,
     {"Transferring Loadcases............... : Please wait", "An error occurred during the reading of loadcases",
      "Routine KBCRES, Call to", "The superelement is not transferred; the model is as before the command."}},
};

class BadFile : public BadInput, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadFile, FailsTheCommandFileAndLeavesTheModelAsItWas) {
    const BadCase& c = GetParam();
    SCOPED_TRACE(c.name);
    RunFolder run("bad_case");
    for (const char* f :
         {"EMPTY.VQN", "TRUNC.VQN", "SHORT.VQN", "CUT.VQN", "ZEROED.VQN", "GARBAGE.VQN", "TRUNC.VQF", "TRUNC.VQU",
          "NAN.VQU", "NOCOORD.VQN", "NOELEM.VQN", "NOMAT.VQN", "LONGREF.VQN", "WRONGKND.VQN"})
        ASSERT_TRUE(CopyFile(files_->File(f), run.File(f)));
    auto session = [&](const std::string& status, const std::string& commands) {
        WriteFile(run.File("bad.jnl"), commands);
        return RunProgram(run.Path(), {"/NAME=M", "/STATUS=" + status, "/COMMAND-FILE=bad.jnl"});
    };
    // The model exists before the bad command.
    ASSERT_EQ(session("NEW", "EXIT\n").status, 0);

    const std::string commands = OpenCommand(c) + kTransfer + "EXIT\n";
    const ProgramResult bad = session("OLD", commands);
    EXPECT_EQ(bad.status, 1) << bad.out << bad.err;
    EXPECT_EQ(bad.signal, 0);
    ExpectInOrder(bad.out, c.message);
    EXPECT_NE(bad.err.find(kBanner), std::string::npos) << bad.err;
    EXPECT_TRUE(bad.Has(kTerminated)) << "EXIT did not run\n" << bad.out;
    EXPECT_EQ(bad.out.find("Your current loadset is"), std::string::npos) << bad.out;

    // A retry fails the same way (the file stays connected when it opened).
    const ProgramResult retry = session("OLD", (c.opens ? std::string() : OpenCommand(c)) + kTransfer + "EXIT\n");
    EXPECT_EQ(retry.status, 1) << retry.out << retry.err;
    ExpectInOrder(retry.out, c.message);
    EXPECT_EQ(retry.out.find("FATAL"), std::string::npos) << retry.out;
    EXPECT_TRUE(retry.Has(kTerminated)) << retry.out;

    // The model is as before: no superelement, the results file connected only when it opened.
    const ProgramResult reopen = session("OLD", "FILE ?\n#\nEXIT\n");
    EXPECT_EQ(reopen.status, 0) << reopen.out << reopen.err;
    EXPECT_TRUE(reopen.Has("This database contains no superelements")) << reopen.out;
    const std::string extension = c.format.substr(0, 3);
    EXPECT_TRUE(reopen.Has(c.opens ? "Use FILE TRANSFER to transfer the results file that is connected, " + c.file +
                                         "." + extension
                                   : "Please use the commands: FILE OPEN and FILE TRANSFER"))
        << reopen.out;
    EXPECT_FALSE(reopen.Has("corrupted")) << reopen.out;
    EXPECT_FALSE(reopen.Has("NOT BEEN CLOSED")) << reopen.out;
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    EXPECT_EQ(model.Setting("SUPERELEMENT"), "$NONE");
    EXPECT_EQ(model.RecordCount("RES"), 0);
    EXPECT_EQ(model.RecordCount("FWD"), 0);
    EXPECT_EQ(model.RecordCount("LST"), 0);
    EXPECT_EQ(model.RecordCount("RIF"), c.opens ? 1 : 0);
    model.Close();
    // The good file under the bad one's name transfers into the same model: FILE TRANSFER alone
    // when the bad file stayed connected.
    ASSERT_TRUE(CopyFile(files_->File("PANEL." + extension), run.File(c.file + "." + extension)));
    const ProgramResult good = session("OLD", (c.opens ? std::string() : OpenCommand(c)) + kTransfer + "EXIT\n");
    EXPECT_EQ(good.status, 0) << good.out << good.err;
    EXPECT_TRUE(good.Has("Your current loadset is.............. : NONE")) << good.out;
    // No scratch copy of a sequential file is left behind.
    for (const auto& entry : fs::directory_iterator(run.Path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find("SCRATCH"), std::string::npos) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BadFile, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (char ch : info.param.name)
        if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
    return name;
});

// After a failed transfer the file stays connected: FILE OPEN of it answers that it is open
// (status 0), FILE OPEN of another file is refused, and FILE TRANSFER of the mended file works.
TEST_F(BadInput, AfterAFailedTransferTheConnectedFileIsOpenAndAnotherIsRefused) {
    RunFolder run("reopen_trap");
    ASSERT_TRUE(CopyFile(files_->File("TRUNC.VQN"), run.File("TRUNC.VQN")));
    ASSERT_TRUE(CopyFile(files_->File("PANEL.VQN"), run.File("PANEL.VQN")));
    const std::string openTrunc = "FILE OPEN NAME TRUNC FORMAT VQN-DIRECT-ACCESS ;\n";
    const ProgramResult failed = RunCommands(run.Path(), "M", "NEW", openTrunc + kTransfer + "EXIT\n");
    ASSERT_EQ(failed.status, 1) << failed.out;
    const ProgramResult other =
        RunCommands(run.Path(), "M", "OLD", "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\nEXIT\n");
    EXPECT_EQ(other.status, 1) << other.out;
    ExpectInOrder(other.out, {"Use FILE TRANSFER to transfer the results file that is connected, TRUNC.VQN", "Only",
                              "Results File may be connected to the", "have just issued is ignored."});
    const ProgramResult same = RunCommands(run.Path(), "M", "OLD", openTrunc + "EXIT\n");
    EXPECT_EQ(same.status, 0) << same.out;
    EXPECT_TRUE(same.Has("The file TRUNC is already open.")) << same.out;
    ASSERT_TRUE(CopyFile(files_->File("PANEL.VQN"), run.File("TRUNC.VQN")));
    const ProgramResult mended = RunCommands(run.Path(), "M", "OLD", openTrunc + kTransfer + "EXIT\n");
    EXPECT_EQ(mended.status, 0) << mended.out;
    EXPECT_TRUE(mended.Has("Your current loadset is.............. : NONE")) << mended.out;
    ModelReader model;
    ASSERT_EQ(model.Open(run.File("M.MOD"), run.Path()), 0);
    EXPECT_EQ(model.RecordCount("RIF"), 1);
    EXPECT_EQ(model.Setting("SUPERELEMENT"), "MODEL");
}

// The folder's name would run commands if it reached a shell.
TEST_F(BadInput, AFolderNamedLikeShellCommandsOpensAndItsJournalReplays) {
    RunFolder root("shell_name");
    const std::string folder = root.File("a b;$(touch P)'x");
    ASSERT_TRUE(fs::create_directories(folder));
    ASSERT_TRUE(CopyFile(files_->File("PANEL.VQN"), folder + "/PANEL.VQN"));
    // The prefix quoted for line mode: a quote inside is doubled.
    std::string quoted = "'";
    for (char ch : folder + "/") {
        quoted += ch;
        if (ch == '\'') quoted += '\'';
    }
    quoted += "'";
    const std::string commands =
        "FILE OPEN PREFIX " + quoted + " NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n" + kTransfer + "EXIT\n";
    const ProgramResult first = RunCommands(root.Path(), "M", "NEW", commands);
    EXPECT_EQ(first.status, 0) << first.out << first.err;
    EXPECT_TRUE(first.Has("Your current loadset is.............. : NONE")) << first.out;

    const ProgramResult replay = RunProgram(root.Path(), {"/NAME=AGAIN", "/STATUS=NEW"}, "@M.JNL\n");
    EXPECT_EQ(replay.status, 0) << replay.out << replay.err;
    EXPECT_TRUE(replay.Has("Your current loadset is.............. : NONE")) << replay.out;
    for (const std::string& dir : {root.Path(), folder, fs::current_path().string()})
        EXPECT_FALSE(fs::exists(dir + "/P")) << dir;
}

TEST_F(BadInput, ALongModelPrefixIsUsedWhole) {
    RunFolder root("long_prefix");
    std::string folder = root.Path();
    while (folder.size() + 1 < 200)
        folder += "/" + std::string(std::min<std::size_t>(40, 199 - folder.size() - 1), 'd');
    ASSERT_EQ(folder.size() + 1, 200u);
    ASSERT_TRUE(fs::create_directories(folder));
    const ProgramResult r =
        RunProgram(root.Path(), {"/PREFIX='" + folder + "/'", "/NAME=LONG", "/STATUS=NEW"}, "EXIT\n");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.Has("Initialization completed correctly")) << r.out;
    EXPECT_TRUE(fs::exists(folder + "/LONG.MOD"));
    const ProgramResult again =
        RunProgram(root.Path(), {"/PREFIX='" + folder + "/'", "/NAME=LONG", "/STATUS=OLD"}, "EXIT\n");
    EXPECT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_TRUE(again.Has("This database contains no superelements")) << again.out;
}

// The tables and settings of a model, as one list of lines.
std::vector<std::string> ModelContents(const std::string& file, const std::string& folder) {
    ModelReader model;
    std::vector<std::string> out;
    if (model.Open(file, folder) != 0) return out;
    for (const char* table : {"DIC", "DRC", "DCC", "RIF", "RES", "LST", "FWD"})
        for (const std::string& line : model.Dump(table)) out.push_back(line);
    if (model.OpenSuperelement() != 0 || !model.SetDirectory(2)) return out;
    for (const char* table : {"MAT", "JNT", "MEM", "POS"})
        for (const std::string& line : model.Dump(table)) out.push_back(line);
    return out;
}

// A transferred model no longer offers FILE OPEN and FILE TRANSFER: each ends the command file
// with status 1, and the model keeps every record and setting.
TEST_F(BadInput, RefusedCommandsLeaveATransferredModelAsItWas) {
    RunFolder run("bad_transferred");
    ASSERT_TRUE(CopyFile(files_->File("PANEL.VQN"), run.File("PANEL.VQN")));
    ASSERT_TRUE(CopyFile(files_->File("NOCOORD.VQN"), run.File("NOCOORD.VQN")));
    const ProgramResult made =
        RunCommands(run.Path(), "M", "NEW", "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n" + kTransfer + "EXIT\n");
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    const std::vector<std::string> before = ModelContents(run.File("M.MOD"), run.Path());
    ASSERT_GT(before.size(), 100u);

    struct Refusal {
        std::string commands;
        std::string message;  // on standard output or standard error
    };
    const std::vector<Refusal> refusals = {
        {"FILE OPEN NAME NOCOORD FORMAT VQN-DIRECT-ACCESS ;\nEXIT\n", "Input: OPEN does not match alternative list"},
        {kTransfer + "EXIT\n", "Input: TRANSFER does not match alternative list"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.commands);
        const ProgramResult refused = RunCommands(run.Path(), "M", "OLD", r.commands);
        EXPECT_EQ(refused.status, 1) << refused.out << refused.err;
        EXPECT_TRUE(refused.Has(r.message) || refused.err.find(r.message) != std::string::npos)
            << refused.out << refused.err;
        EXPECT_NE(refused.err.find(kBanner), std::string::npos) << refused.err;
        EXPECT_TRUE(refused.Has(kTerminated)) << refused.out;
        EXPECT_EQ(ModelContents(run.File("M.MOD"), run.Path()), before);
    }
}

}  // namespace
}  // namespace kalbro::application::program_test
