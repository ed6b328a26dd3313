// The command line of the built program: a model name that is empty, holds a "/" or is too long
// for a file name is refused at start with one line and exit status 1, and nothing is created;
// an option the program does not know is named in one warning line and the run goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/program_run.h"

namespace kalbro::application::program_test {
namespace {

namespace fs = std::filesystem;

struct CommandLine {
    std::string name;
    std::vector<std::string> arguments;
    int status;
    std::string message;  // a line of the standard output
    std::string model;    // the model file the run leaves; empty: no file at all
};

// The files a run left in its folder, but the capture files of the test.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(".std", 0) != 0) names.push_back(name);
    }
    return names;
}

TEST(StartArguments, ModelNamesAndUnknownOptions) {
    const std::string longName(300, 'L');
    const std::vector<CommandLine> cases = {
        {"an empty name", {"/NAME=", "/STATUS=NEW"}, 1, "The model name given with /NAME= is empty.", ""},
        {"a quoted name holding a slash",
         {"/NAME='a/b'", "/STATUS=NEW"},
         1,
         "The model name a/b holds a \"/\": give the folder with /PREFIX=.",
         ""},
        {"a name of 300 characters",
         {"/NAME=" + longName, "/STATUS=NEW"},
         1,
         "(300 characters) gives a file name longer than the system allows.",
         ""},
        {"a name ended by a slash",
         {"/NAME=a/b", "/STATUS=NEW"},
         0,
         "Cmd.Line: Unknown option /b is ignored.",
         "a.MOD"},
        {"an unknown option",
         {"/FOO=1", "/NAME=M", "/STATUS=NEW"},
         0,
         "Cmd.Line: Unknown option /FOO is ignored.",
         "M.MOD"},
        {"an unknown dash option",
         {"-Z", "/NAME=M", "/STATUS=NEW"},
         0,
         "Cmd.Line: Unknown option -Z is ignored.",
         "M.MOD"},
    };
    for (const CommandLine& c : cases) {
        SCOPED_TRACE(c.name);
        RunFolder run("start_arguments");
        const ProgramResult r = RunProgram(run.Path(), c.arguments, "EXIT\n");
        EXPECT_EQ(r.status, c.status) << r.out << r.err;
        EXPECT_EQ(r.signal, 0);
        EXPECT_TRUE(r.Has(c.message)) << r.out;
        if (c.model.empty()) {
            EXPECT_TRUE(FilesIn(run.Path()).empty()) << r.out;
            continue;
        }
        EXPECT_TRUE(r.Has("Initialization completed correctly")) << r.out;
        ModelReader model;
        EXPECT_EQ(model.Open(run.File(c.model), run.Path()), 0) << c.model;
        EXPECT_EQ(model.Setting("SUPERELEMENT"), "$NONE");
    }
}

// The start dialog answered on standard input checks its name the same way: neither journal nor
// model file is created for a blank or an overlong name.
TEST(StartArguments, NamesTypedIntoTheStartDialog) {
    struct Typed {
        std::string name, answers, message;
    };
    const std::vector<Typed> cases = {
        {"a blank name", "' ' ' ' NEW\nEXIT\n", "The model name is empty."},
        {"a name of 300 characters", "' ' '" + std::string(300, 'T') + "' NEW\nEXIT\n",
         "gives a file name longer than the system allows."},
    };
    for (const Typed& c : cases) {
        SCOPED_TRACE(c.name);
        RunFolder run("typed_name");
        const ProgramResult r = RunProgram(run.Path(), {}, c.answers);
        EXPECT_EQ(r.status, 1) << r.out << r.err;
        EXPECT_NE((r.out + r.err).find(c.message), std::string::npos) << r.out << r.err;
        for (const std::string& name : FilesIn(run.Path())) EXPECT_EQ(name, "KALBRO.MLG");
    }
}

// Typed commands as a command file: the first input error ends the run with status 1.
TEST(StartArguments, TheFirstTypedInputErrorEndsTheProgram) {
    RunFolder run("typed_error");
    const ProgramResult r = RunProgram(run.Path(), {"/NAME=M", "/STATUS=NEW"}, "FOO BAR\nPRINT SUPERELEMENT\nEXIT\n");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE((r.out + r.err).find("Input: FOO does not match alternative list"), std::string::npos) << r.out << r.err;
    EXPECT_FALSE(r.Has("Current super element is")) << r.out;
    EXPECT_TRUE(r.Has("Your KALBRO session is terminated")) << r.out;
}

}  // namespace
}  // namespace kalbro::application::program_test
