// PRINT SUPERELEMENT typed in line mode: the program runs a command file on a new model in a
// temporary folder. The command alone prints the common row; a stray word after it is an input
// error of the command file, which ends the program with status 1 and leaves the model as the
// initiation made it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "response_statistics/tables/rs_model_support.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/unit_io.h"

// Starts the built program as a child process, collects its text and exit status, and then opens
// the model file it left with the database routines linked into this test. The command file and
// the captured output have relative names, so parent and child meet in the current directory,
// which the child inherits. RunProgram returns after the child has ended, which is why
// ModelContents may open the model afterwards. Both tests compare the printed block and the stored
// rows with the same two constants, because the stray word must change neither.
extern char** environ;

namespace kalbro::response_statistics {
namespace {

using namespace kalbro::database;

struct ProgramRun {
    // Stays -1 when the child could not be started or waited for, a value no finished child can
    // give.
    int exitStatus = -1;
    std::string output;
};

// Runs the program in line mode on a new model NAME with the command file; standard input is
// empty, standard output and error go to one file.
ProgramRun RunProgram(const std::string& name, const std::string& commands) {
    ProgramRun run;
    {
        // The inner block closes the stream, so the commands are flushed to disk before the child
        // opens the file.
        std::ofstream out("cmds.jnl");
        out << commands;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "program.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order they were added: descriptor 1 must already be the output file
    // when 2 is made a copy of it. The two then share one file offset and do not overwrite each
    // other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::string program = KALBRO_PROGRAM, line = "-L", model = "/NAME=" + name, status = "/STATUS=NEW",
                file = "/COMMAND-FILE=cmds.jnl";
    // The pointers refer to the named strings above, which must stay alive and unchanged until the
    // spawn call returns. The closing nullptr marks the end of the arguments.
    std::vector<char*> argv = {program.data(), line.data(), model.data(), status.data(), file.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    int wstatus = 0;
    if (waitpid(child, &wstatus, 0) != child) return run;
    // An ordinary end gives the program's own status; a signal gives 128 plus its number, so
    // signal 11 is reported as 139 and cannot be mistaken for the expected 0 or 1.
    run.exitStatus = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    std::ifstream in("program.out");
    std::ostringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // Trailing blanks are dropped so that padded print lines equal the expected text; leading
    // blanks stay and count in the comparison.
    for (std::string line; std::getline(in, line);) lines.emplace_back(support::TrimBlankRight(line));
    return lines;
}

// What the model file holds afterwards: the SUP rows and the superelement settings.
std::vector<std::string> ModelContents(const std::string& file) {
    support::UnitLayerReset();
    DatabaseReset();
    testing::InstallMessageSink();
    support::MSGINI(6, 0, 0);
    support::MSGICK(0);
    DSINIT(40, 4, 4, 8, 3, 6, 6, 8388608);
    std::vector<std::string> out;
    std::int32_t mxdir = 0, st = 0;
    DSDBFO(9, JOLD, file, mxdir, st);
    // A failure is returned as a row, so the comparison with kNewModel fails and shows the reason.
    if (st != 0) return {"model file not opened"};
    std::array<char, 80> text{};
    std::int32_t mxtab = 0, mxfld = 0, msdir = 0;
    DSDIRO(9, 1, JOLDRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    if (st == 0) {
        DEDIDT(st);
        DEDYDT(st);
        SetModelDatabaseUnit(9);
        std::int32_t settings = 1;
        DASDIR("INSTALL", settings);
        std::int32_t sup = 0, nam = 0, txt = 0, kind = 0, s1 = 0, s2 = 0;
        DSIDNM("SUP.NAM", sup, nam, kind, s1);
        DSIDNM("SUP.TXT", sup, txt, kind, s2);
        if (s1 == 0 && s2 == 0) {
            // JNOADR is both the start value and the end mark: DSADAD steps from one record to the
            // next, and an empty table leaves the loop on the first pass.
            for (std::int32_t record = JNOADR;;) {
                DSADAD(sup, JALLNX, record);
                if (record == JNOADR) break;
                std::string n(16, ' '), t(72, ' ');
                std::int32_t len = 16;
                DSCHR1(JGET, sup, record, nam, n, len);
                len = 72;
                DSCHR1(JGET, sup, record, txt, t, len);
                out.push_back("SUP " + std::string(support::TrimBlankRight(n)) + " | " +
                              std::string(support::TrimBlankRight(t)));
            }
        }
        // The order of the keys fixes the order of the last two rows of kNewModel.
        for (const char* key : {"SUPERELEMENT", "BODY NAME"}) {
            std::string value(16, ' ');
            DAGETC(key, value);
            out.push_back(std::string(key) + " = " + std::string(support::TrimBlankRight(value)));
        }
    } else {
        out.push_back("directory 1 not opened");
    }
    DSDBFS(0, 0, st);
    SetModelDatabaseUnit(0);
    return out;
}

const std::vector<std::string> kNewModel = {
    "SUP COMMON | Directory 1 for Common Data",
    "SUPERELEMENT = $NONE",
    "BODY NAME = COMMON",
};

// One table row takes two lines, with the description on the second. The empty string matches a
// line of blanks after trimming.
const std::vector<std::string> kCommonPrint = {
    "                Name                 Type    Index",
    "Text",
    "--------------------------------------------------",
    "                COMMON                  0        0",
    "Directory 1 for Common Data",
    "",
    "Current super element is : COMMON",
};

// The lines of the print as one block of the output.
bool HoldsBlock(const std::vector<std::string>& lines, const std::vector<std::string>& block) {
    // The bound is written as a sum because the sizes are unsigned: lines.size() - block.size()
    // would wrap to a huge number for an output shorter than the block.
    for (std::size_t i = 0; i + block.size() <= lines.size(); ++i) {
        bool all = true;
        for (std::size_t k = 0; k < block.size() && all; ++k) all = lines[i + k] == block[k];
        if (all) return true;
    }
    return false;
}

constexpr std::string_view kInputFileError = " *     INPUT FILE ERROR -- FORCED EXIT OF PROGRAM  *";

TEST(PrintProgram, PrintSuperelementBeforeAnyTransferShowsTheCommonRow) {
    testing::ScratchFolder folder;
    const ProgramRun run = RunProgram("X", "PRINT SUPERELEMENT\nEXIT\n");
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    const std::vector<std::string> lines = Lines(run.output);
    EXPECT_TRUE(HoldsBlock(lines, kCommonPrint)) << run.output;
    // Searches for a part of the banner in the raw text, so a different frame around it would fail
    // too.
    EXPECT_EQ(run.output.find("INPUT FILE ERROR"), std::string::npos) << run.output;
    EXPECT_EQ(ModelContents(folder.File("X.MOD")), kNewModel);
}

TEST(PrintProgram, AStrayWordAfterTheCommandIsAnInputFileError) {
    testing::ScratchFolder folder;
    const ProgramRun run = RunProgram("X", "PRINT SUPERELEMENT MODEL\nEXIT\n");
    EXPECT_EQ(run.exitStatus, 1) << run.output;
    const std::vector<std::string> lines = Lines(run.output);
    bool banner = false;
    for (const std::string& l : lines) banner = banner || l == support::TrimBlankRight(kInputFileError);
    EXPECT_TRUE(banner) << run.output;
    // The command ran, then line mode refused the word that does not belong to it.
    EXPECT_TRUE(HoldsBlock(lines, kCommonPrint)) << run.output;
    const auto error = std::find(lines.begin(), lines.end(), "Input file error. Please correct command.");
    ASSERT_NE(error, lines.end()) << run.output;
    // The next check reads the line before the error, which exists only when the error is not the
    // first line.
    ASSERT_NE(error, lines.begin());
    EXPECT_NE((error - 1)->find("MODEL"), std::string::npos) << "the refusal names the stray word: " << *(error - 1);
    EXPECT_EQ(ModelContents(folder.File("X.MOD")), kNewModel);
}

}  // namespace
}  // namespace kalbro::response_statistics
