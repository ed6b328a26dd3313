// The documentation as a newcomer meets it: the README is a front page, and every relative link
// and image of README.md and docs/ names a file (and a heading) that is there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/markdown_pages.h"

namespace kalbro::layout_test {
namespace {

using namespace testing_support;

namespace fs = std::filesystem;

TEST(DocsLinks, EveryRelativeLinkAndImageResolves) {
    const std::vector<fs::path> pages = MarkdownPages(KALBRO_SOURCE_DIR);
    ASSERT_GT(pages.size(), 10u);
    int links = 0;
    for (const fs::path& page : pages) {
        const std::vector<std::string> broken = BrokenLinks(page, links);
        EXPECT_TRUE(broken.empty()) << page << ":\n" << ::testing::PrintToString(broken);
    }
    // The README's pictures and its pages of the reference are among them.
    EXPECT_GT(links, 20);
}

// The checker itself: a missing file, a missing heading and a missing image are found; a web
// address, a heading of the page and a heading of another page are not.
TEST(DocsLinks, TheCheckerFindsWhatIsMissing) {
    const fs::path dir = fs::temp_directory_path() / ("kalbro_links_" + std::to_string(::getpid()));
    fs::create_directories(dir / "sub");
    std::ofstream(dir / "sub" / "other.md") << "# Other page\n\n## The units rule\n";
    std::ofstream(dir / "page.md") << "# Page\n\n## Batch use\n\n"
                                   << "[ok](sub/other.md) [ok](sub/other.md#the-units-rule) [ok](#batch-use)\n"
                                   << "[web](https://example.org/x) ![gone](images/none.png)\n"
                                   << "[gone](sub/none.md) [no heading](sub/other.md#units) `[code](none.md)`\n";
    int links = 0;
    const std::vector<std::string> broken = BrokenLinks(dir / "page.md", links);
    EXPECT_EQ(broken, (std::vector<std::string>{"images/none.png", "sub/none.md", "sub/other.md#units"}));
    EXPECT_EQ(links, 6);
    fs::remove_all(dir);
}

TEST(Readme, IsAFrontPageThatLeadsToTheFirstFatigueCheck) {
    const std::string text = ReadText(fs::path(KALBRO_SOURCE_DIR) / "README.md");
    const auto lines = std::count(text.begin(), text.end(), '\n');
    EXPECT_LE(lines, 250);
    std::size_t at = 0;
    for (const char* heading : {"\n## Two commands\n", "\n## Your first fatigue check\n", "\n## The units rule\n",
                                "\n## Batch use\n", "\n## What it does not do\n", "\n## Where the rest is\n"}) {
        const std::size_t found = text.find(heading, at);
        EXPECT_NE(found, std::string::npos) << heading;
        if (found != std::string::npos) at = found;
    }
    // Every line of the demo's command files is explained in it.
    for (const char* file : {"examples/demo.jnl", "examples/demo_plots.jnl"}) {
        std::istringstream in(ReadText(fs::path(KALBRO_SOURCE_DIR) / file));
        std::string line;
        while (std::getline(in, line)) {
            const std::string shown = line.rfind("ASSIGN WAVE-", 0) == 0 &&
                                              line.find("DIRECTION 0 ") == std::string::npos &&
                                              line.find("DIRECTION ") != std::string::npos
                                          ? ""  // the four headings are one row
                                          : "`" + line;
            if (!shown.empty()) {
                EXPECT_NE(text.find(shown), std::string::npos) << file << ": " << line;
            }
        }
    }
}

}  // namespace
}  // namespace kalbro::layout_test
