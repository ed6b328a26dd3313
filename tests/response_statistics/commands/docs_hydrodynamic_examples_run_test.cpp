// The commands of docs/ that the reference runs on hydrodynamic results (the session block
// "kalbro hydrodynamic setup" and the paragraphs marked "run after: hydrodynamic setup"): each
// runs alone, after that block, in a folder that holds the shipped example and the results file
// G1.VQN of a heaving body, with a menu that offers FILE READ; as documented, status 0 or a
// quoted refusal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/docs_examples.h"
#include "common/program_run.h"
#include "response_statistics/import/body_results_writer.h"
#include "response_statistics/import/results_file_menu.h"

namespace kalbro::application::program_test {
namespace {

constexpr const char* kSetup = "hydrodynamic";

std::vector<ProseCommand> HydrodynamicCommands() {
    std::vector<ProseCommand> out;
    for (const ProseCommand& c : ProseCommands())
        if (c.span.setup == kSetup) out.push_back(c);
    return out;
}

ProgramResult RunOnHeaveResults(const std::string& commands) {
    RunFolder folder("docs_hydro");
    if (!WriteFile(folder.File("docs.mnu"), MenuWithFileRead()) || !WriteHeaveResults(folder.File("G1")) ||
        !CopyFile(ShippedExampleFile(), folder.File("PANEL.VQN")))
        return {};
    WriteFile(folder.File("commands.jnl"), commands + "EXIT\n");
    return RunProgram(folder.Path(), {"/MENUFILE='" + folder.File("docs.mnu") + "'", "/NAME=DOCS", "/STATUS=NEW",
                                      "/COMMAND-FILE=commands.jnl"});
}

TEST(DocsHydrodynamicSetup, RunsAndIsUsed) {
    int blocks = 0;
    for (const DocsBlock& b : SessionBlocks()) {
        if (b.name != kSetup) continue;
        ++blocks;
        const ProgramResult r = RunOnHeaveResults(b.commands);
        EXPECT_EQ(r.status, 0) << b.commands << r.out << r.err;
    }
    EXPECT_EQ(blocks, 1);
    EXPECT_FALSE(HydrodynamicCommands().empty());
}

class DocsHydrodynamicExamples : public ::testing::TestWithParam<ProseCommand> {};

TEST_P(DocsHydrodynamicExamples, RunAsDocumented) {
    const ProseCommand& c = GetParam();
    ExpectAsDocumented(c, RunOnHeaveResults(c.setup + TypedCommand(c)));
}

INSTANTIATE_TEST_SUITE_P(Docs, DocsHydrodynamicExamples, ::testing::ValuesIn(HydrodynamicCommands()),
                         PageCaseName<ProseCommand>);

}  // namespace
}  // namespace kalbro::application::program_test
