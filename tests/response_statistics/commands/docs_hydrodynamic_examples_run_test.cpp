// The commands of docs/ that the reference runs on hydrodynamic results (the session blocks
// "kalbro hydrodynamic setup", "kalbro bodies setup", "kalbro speeds setup", "kalbro
// second-order setup" and "kalbro sections setup" and the paragraphs marked to run after them):
// each runs alone, after its block, in a folder that holds the shipped example and the results
// files G1.VQN (a heaving body), G2.VQN (two), G3.VQN (one at two speeds), G4.VQN
// (difference-frequency forces) and G5.VQN (sectional loads of ten sections), with a menu that
// offers FILE READ; as documented, status 0 or a quoted refusal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/docs_examples.h"
#include "common/program_run.h"
#include "response_statistics/import/body_results_writer.h"
#include "response_statistics/import/results_file_menu.h"

namespace kalbro::application::program_test {
namespace {

// The set-ups on hydrodynamic results: one heaving body (G1), two (G2), one at two speeds (G3),
// one with difference-frequency forces (G4), one with sectional loads (G5).
const std::vector<std::string> kSetups = {"hydrodynamic", "bodies", "speeds", "second-order", "sections"};

bool OnHeaveResults(const std::string& setup) {
    for (const std::string& s : kSetups)
        if (setup == s) return true;
    return false;
}

std::vector<ProseCommand> HydrodynamicCommands() {
    std::vector<ProseCommand> out;
    for (const ProseCommand& c : ProseCommands())
        if (OnHeaveResults(c.span.setup)) out.push_back(c);
    return out;
}

ProgramResult RunOnHeaveResults(const std::string& commands) {
    RunFolder folder("docs_hydro");
    if (!WriteFile(folder.File("docs.mnu"), MenuWithFileRead()) || !WriteHeaveResults(folder.File("G1")) ||
        !WriteHeaveResults(folder.File("G2"), 2) || !WriteHeaveResults(folder.File("G3"), 1, true) ||
        !WriteSecondOrderResults(folder.File("G4")) || !WriteSectionResults(folder.File("G5")) ||
        !CopyFile(ShippedExampleFile(), folder.File("PANEL.VQN")))
        return {};
    WriteFile(folder.File("commands.jnl"), commands + "EXIT\n");
    return RunProgram(folder.Path(), {"/MENUFILE='" + folder.File("docs.mnu") + "'", "/NAME=DOCS", "/STATUS=NEW",
                                      "/COMMAND-FILE=commands.jnl"});
}

TEST(DocsHydrodynamicSetup, RunsAndIsUsed) {
    int blocks = 0;
    for (const DocsBlock& b : SessionBlocks()) {
        if (!OnHeaveResults(b.name)) continue;
        ++blocks;
        const ProgramResult r = RunOnHeaveResults(b.commands);
        EXPECT_EQ(r.status, 0) << b.commands << r.out << r.err;
    }
    EXPECT_EQ(blocks, 5);
    for (const std::string& setup : kSetups) {
        int commands = 0;
        for (const ProseCommand& c : HydrodynamicCommands()) commands += c.span.setup == setup ? 1 : 0;
        EXPECT_GE(commands, 1) << setup;
    }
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
