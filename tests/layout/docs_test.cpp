// The documentation as a newcomer meets it: the README is a front page, every relative link and
// image of README.md and docs/ names a file (and a heading) that is there, and the command pages
// speak of commands, fields and results, not of the program's routines.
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

// The names of the program's routines: six upper-case letters and digits, the first a letter,
// that the code of src/ calls or declares ("KBPRIU(", outside comments and string literals).
std::set<std::string> RoutineNames() {
    static const std::regex kCall(R"(\b([A-Z][A-Z0-9]{5})\()");
    static const std::regex kStringOrComment(R"("(\\.|[^"\\])*"|//.*$)");
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(KALBRO_SOURCE_DIR) / "src")) {
        if (!e.is_regular_file() || (e.path().extension() != ".h" && e.path().extension() != ".cpp")) continue;
        std::istringstream in(ReadText(e.path()));
        std::string line;
        while (std::getline(in, line)) {
            const std::string code = std::regex_replace(line, kStringOrComment, " ");
            for (auto it = std::sregex_iterator(code.begin(), code.end(), kCall); it != std::sregex_iterator(); ++it)
                names.insert((*it)[1].str());
        }
    }
    return names;
}

// The words of a page's prose that are routine names: the text outside fenced blocks (program
// output and sessions) and outside double quotes (the program's own texts), code spans included;
// a word runs on across "-" and "+" (BODY-MATRIX is a keyword, not MATRIX). The command words of
// the sessions are no routine names even where a routine has the same name.
std::vector<std::string> RoutineNamesInProse(const std::string& page, const std::set<std::string>& routines,
                                             const std::set<std::string>& keywords) {
    std::vector<std::string> found;
    std::istringstream in(page);
    std::string line;
    bool fenced = false;
    static const std::regex kQuoted("\"[^\"]*\"");
    static const std::regex kWord("[A-Za-z0-9_+-]+");
    while (std::getline(in, line)) {
        if (IsFence(line)) {
            fenced = !fenced;
            continue;
        }
        if (fenced) continue;
        const std::string plain = std::regex_replace(line, kQuoted, " ");
        for (auto it = std::sregex_iterator(plain.begin(), plain.end(), kWord); it != std::sregex_iterator(); ++it)
            if (const std::string w = it->str(); routines.count(w) != 0 && keywords.count(w) == 0) found.push_back(w);
    }
    return found;
}

// The words of the sessions of docs/ and of the demo's command files.
std::set<std::string> SessionWords() {
    std::set<std::string> words;
    auto add = [&](const std::string& text) {
        std::istringstream in(text);
        std::string w;
        while (in >> w) words.insert(w);
    };
    for (const fs::path& page : MarkdownPages(KALBRO_SOURCE_DIR))
        for (const FencedBlock& b : FencedBlocks(ReadText(page)))
            if (b.info.rfind("kalbro", 0) == 0) add(b.text);
    for (const char* file : {"examples/demo.jnl", "examples/demo_plots.jnl"})
        add(ReadText(fs::path(KALBRO_SOURCE_DIR) / file));
    return words;
}

TEST(CommandPages, NameNoRoutineOutsideTheProgramsOwnTexts) {
    const std::set<std::string> routines = RoutineNames();
    // The finder itself, on a small page.
    ASSERT_GT(routines.size(), 500u);
    ASSERT_EQ(routines.count("KBPRIU"), 1u);
    const std::string sample =
        "PRINT RUN prints (KBPRIU) the table; `GETXTR` keeps it.\n"
        "It says \"Error in KBSTOC\" and DEFINE BODY-MATRIX stays.\n"
        "```text\n KBDUMR output\n```\n";
    EXPECT_EQ(RoutineNamesInProse(sample, routines, {}), (std::vector<std::string>{"KBPRIU", "GETXTR"}));
    // The command pages; docs/architecture.md is where the routines are named.
    const std::set<std::string> keywords = SessionWords();
    int pages = 0;
    for (const auto& e : fs::directory_iterator(fs::path(KALBRO_SOURCE_DIR) / "docs" / "commands")) {
        if (e.path().extension() != ".md") continue;
        ++pages;
        const std::vector<std::string> named = RoutineNamesInProse(ReadText(e.path()), routines, keywords);
        EXPECT_TRUE(named.empty()) << e.path().filename() << " names routines: " << ::testing::PrintToString(named);
    }
    EXPECT_GE(pages, 10);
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
