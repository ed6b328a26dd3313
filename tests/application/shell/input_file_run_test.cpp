// Command input files through the built program: a file that cannot be read as a file and a file
// that asks for itself or for a file enclosing it are refused with their message, the INPUT FILE
// ERROR banner and exit status 1, at once; a file left part-read is read on or again from its
// start when asked at the terminal; "!" lines of a file run and their status does not end the run.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "common/program_run.h"

namespace kalbro::application::program_test {
namespace {

namespace fs = std::filesystem;

const std::string kBanner = "*     INPUT FILE ERROR -- FORCED EXIT OF PROGRAM  *";

// A refused run ends within a second of the time a run that only starts and exits takes (measured
// once, so that a loaded machine does not make the bound fail); a file read for ever never ends.
std::chrono::steady_clock::duration AtOnce() {
    static const std::chrono::steady_clock::duration bound = [] {
        RunFolder run("baseline");
        const auto start = std::chrono::steady_clock::now();
        RunCommands(run.Path(), "M", "NEW", "EXIT\n");
        return std::chrono::steady_clock::now() - start + std::chrono::seconds(1);
    }();
    return bound;
}

struct BadFile {
    const char* name;
    const char* commandFile;                                 // /COMMAND-FILE=
    std::vector<std::pair<const char*, const char*>> files;  // written in the folder (@DIR@: the folder)
    std::vector<const char*> folders;                        // made in the folder
    std::vector<const char*> shown;                          // shown (@DIR@: the folder)
    std::vector<std::pair<const char*, const char*>> links;  // link in the folder, its target
};

void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

std::string WithFolder(std::string text, const std::string& folder) {
    for (std::size_t at = text.find("@DIR@"); at != std::string::npos; at = text.find("@DIR@", at + folder.size()))
        text.replace(at, 5, folder);
    return text;
}

class BadInputFiles : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadInputFiles, AreRefusedAtOnceWithStatusOne) {
    const BadFile& c = GetParam();
    RunFolder run(c.name);
    for (const char* folder : c.folders) ASSERT_TRUE(fs::create_directories(run.File(folder)));
    for (const auto& [link, target] : c.links) fs::create_symlink(target, run.File(link));
    for (const auto& [file, text] : c.files) ASSERT_TRUE(WriteFile(run.File(file), WithFolder(text, run.Path())));
    const auto bound = AtOnce();
    const auto start = std::chrono::steady_clock::now();
    const ProgramResult r =
        RunProgram(run.Path(), {"/NAME=M", "/STATUS=NEW", std::string("/COMMAND-FILE=") + c.commandFile});
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_LT(took, bound);
    // Messages reach standard output or, as errors, standard error.
    const std::string both = r.out + r.err;
    for (const char* text : c.shown)
        EXPECT_NE(both.find(WithFolder(text, run.Path())), std::string::npos) << text << "\n" << both;
    EXPECT_NE(r.err.find(kBanner), std::string::npos) << r.err;
}

const BadFile kBadFiles[] = {
    {"DirectoryAsCommandFile", ".", {}, {}, {"Cannot read input file: . (is a directory)"}, {}},
    {"DirectoryWithExtension", "RUN.JNL", {}, {"RUN.JNL"}, {"Cannot read input file: RUN.JNL (is a directory)"}, {}},
    {"DirectoryFromAFile",
     "OUTER.JNL",
     {{"OUTER.JNL", "@ 'INNER.JNL'\nEXIT\n"}},
     {"INNER.JNL"},
     {"Reading from file: OUTER.JNL", "Cannot read input file: INNER.JNL (is a directory)"},
     {}},
    {"FileAsksForItself",
     "SELF.JNL",
     {{"SELF.JNL", "@SELF\nEXIT\n"}},
     {},
     {"SELF.JNL  is already in use as an input file", "It is not possible to read recursively from the same file."},
     {}},
    {"FileAsksForItselfByItsFullPath",
     "SELF.JNL",
     {{"SELF.JNL", "@ '@DIR@/SELF.JNL'\nEXIT\n"}},
     {},
     {"@DIR@/SELF.JNL  is already in use as an input file"},
     {}},
    {"FilesAskForEachOther",
     "A.JNL",
     {{"A.JNL", "@B\nEXIT\n"}, {"B.JNL", "@A\nEXIT\n"}},
     {},
     {"Reading from file: B.JNL", "A.JNL  is already in use as an input file",
      "It is not possible to read recursively from the same file."},
     {}},
    {"ThirdFileAsksForTheFirst",
     "A.JNL",
     {{"A.JNL", "@B\nEXIT\n"}, {"B.JNL", "@C\nEXIT\n"}, {"C.JNL", "@A\nEXIT\n"}},
     {},
     {"Reading from file: C.JNL", "A.JNL  is already in use as an input file"},
     {}},
    // The program's own memory opens for reading but fails at the first read.
    {"DeviceThatFailsToRead",
     "OUTER.JNL",
     {{"OUTER.JNL", "@ 'MEM.DEV'\nEXIT\n"}},
     {},
     {"Cannot read input file: MEM.DEV (Input/output error)"},
     {{"MEM.DEV", "/proc/self/mem"}}},
};

INSTANTIATE_TEST_SUITE_P(Table, BadInputFiles, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// Lines typed at the terminal after a file was read in part: "@" alone reads on where the file
// stopped, "@ name" of that file reads it again from its start. Each line of the file appends its
// number to a log through "!".
struct ReadOn {
    const char* name;
    const char* typed;
    const char* outer;  // OUTER.JNL, when written
    const char* log;
};

void PrintTo(const ReadOn& c, std::ostream* os) { *os << c.name; }

class PartReadFiles : public ::testing::TestWithParam<ReadOn> {};

TEST_P(PartReadFiles, ReadOnAsTyped) {
    const ReadOn& c = GetParam();
    RunFolder run(c.name);
    ASSERT_TRUE(WriteFile(run.File("PART.JNL"), "!echo 1 >> log\n!echo 2 >> log\n!echo 3 >> log\n!echo 4 >> log\n"));
    if (c.outer != nullptr) {
        ASSERT_TRUE(WriteFile(run.File("OUTER.JNL"), c.outer));
    }
    const ProgramResult r = RunProgram(run.Path(), {"/NAME=M", "/STATUS=NEW"}, c.typed);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(ReadFile(run.File("log")), c.log) << r.out;
}

const ReadOn kReadOn[] = {
    {"AtAloneReadsOn", "@PART 3\n@\nEXIT\n", nullptr, "1\n2\n3\n4\n"},
    {"SameNameReadsFromTheStart", "@PART 3\n@PART\nEXIT\n", nullptr, "1\n2\n3\n1\n2\n3\n4\n"},
    // The file that opened it may ask for it again: it is the current file, not the one read.
    {"SameNameFromTheFileThatOpenedIt", "@OUTER\nEXIT\n", "@PART 1\n@PART\n", "1\n1\n2\n3\n4\n"},
};

INSTANTIATE_TEST_SUITE_P(Table, PartReadFiles, ::testing::ValuesIn(kReadOn),
                         [](const auto& info) { return std::string(info.param.name); });

// "!" lines run from a command file as typed ones do; a failing command does not end the run.
TEST(ShellCommandLines, RunFromACommandFileAndTheirStatusDoesNotEndTheRun) {
    RunFolder run("shell-lines");
    const ProgramResult r =
        RunCommands(run.Path(), "M", "NEW", "!echo first >> log\n!exit 3\n!echo last >> log\nEXIT\n");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(ReadFile(run.File("log")), "first\nlast\n");
    EXPECT_EQ(r.err.find(kBanner), std::string::npos) << r.err;
}

}  // namespace
}  // namespace kalbro::application::program_test
