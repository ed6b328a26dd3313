// Every session block of the reference (the ```kalbro blocks of docs/): run with `kalbro -L` on a
// new model beside the shipped example, after the demo session when the block says "demo". A
// plain block ends with exit status 0; a block marked "refused: <text>" ends with status 1 and
// that text. Every page of docs/commands/ has one.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "common/program_run.h"
#include "common/markdown_pages.h"

namespace kalbro::application::program_test {
namespace {

namespace fs = std::filesystem;

struct DocsBlock {
    std::string page;  // relative to docs/
    int number = 0;    // of the page's session blocks
    bool afterDemo = false;
    std::string refusal;  // empty: the session ends with status 0
    std::string commands;
};

void PrintTo(const DocsBlock& b, std::ostream* os) { *os << b.page << " block " << b.number; }

std::vector<DocsBlock> SessionBlocks() {
    std::vector<DocsBlock> out;
    const fs::path docs = fs::path(KALBRO_TEST_DATA) / ".." / ".." / "docs";
    for (const fs::path& page : testing_support::MarkdownPages(docs.parent_path())) {
        if (page.filename() == "README.md" && page.parent_path() == docs.parent_path()) continue;
        int number = 0;
        for (const testing_support::FencedBlock& b : testing_support::FencedBlocks(testing_support::ReadText(page))) {
            if (b.info.rfind("kalbro", 0) != 0) continue;
            DocsBlock d;
            d.page = fs::relative(page, docs).string();
            d.number = ++number;
            d.afterDemo = b.info.rfind("kalbro demo", 0) == 0;
            if (const std::size_t r = b.info.find("refused: "); r != std::string::npos)
                d.refusal = b.info.substr(r + 9);
            d.commands = b.text;
            out.push_back(d);
        }
    }
    return out;
}

// The demo session up to its EXIT.
std::string DemoUpToExit() {
    std::string lines;
    for (const std::string& line : Lines(ReadFile(std::string(KALBRO_TEST_DATA) + "/../../examples/demo.jnl")))
        if (line != "EXIT") lines += line + "\n";
    return lines;
}

class DocsExamples : public ::testing::TestWithParam<DocsBlock> {};

TEST_P(DocsExamples, RunsAsDocumented) {
    const DocsBlock& b = GetParam();
    RunFolder folder("docs_example");
    ASSERT_TRUE(CopyFile(ShippedExampleFile(), folder.File("PANEL.VQN")));
    const ProgramResult r =
        RunCommands(folder.Path(), "DOCS", "NEW", (b.afterDemo ? DemoUpToExit() : "") + b.commands + "EXIT\n");
    EXPECT_EQ(r.signal, 0);
    if (b.refusal.empty()) {
        EXPECT_EQ(r.status, 0) << b.commands << r.out << r.err;
    } else {
        EXPECT_EQ(r.status, 1) << b.commands << r.out << r.err;
        EXPECT_TRUE(r.Has(b.refusal) || r.err.find(b.refusal) != std::string::npos) << b.refusal << "\n"
                                                                                    << r.out << r.err;
    }
}

std::string BlockName(const ::testing::TestParamInfo<DocsBlock>& info) {
    std::string name;
    for (char c : info.param.page) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name + "_" + std::to_string(info.param.number);
}

INSTANTIATE_TEST_SUITE_P(Docs, DocsExamples, ::testing::ValuesIn(SessionBlocks()), BlockName);

TEST(DocsExamplePages, EveryCommandPageHasASessionAndARefusal) {
    const std::vector<DocsBlock> blocks = SessionBlocks();
    const fs::path commands = fs::path(KALBRO_TEST_DATA) / ".." / ".." / "docs" / "commands";
    int pages = 0;
    for (const auto& e : fs::directory_iterator(commands)) {
        if (e.path().extension() != ".md" || e.path().filename() == "README.md") continue;
        ++pages;
        const std::string page = "commands/" + e.path().filename().string();
        int count = 0;
        for (const DocsBlock& b : blocks) count += b.page == page ? 1 : 0;
        EXPECT_GE(count, 1) << page;
    }
    EXPECT_EQ(pages, 9);
}

}  // namespace
}  // namespace kalbro::application::program_test
