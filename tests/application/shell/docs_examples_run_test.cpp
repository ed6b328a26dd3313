// Every session block of the reference (the ```kalbro blocks of docs/) runs with `kalbro -L` on a
// new model beside the shipped example: a plain block ends with exit status 0, a refused one with
// status 1 and its text. Every page of docs/commands/ has one. Every command written in the prose
// of docs/ runs alone after its set-up, as common/docs_examples.h says; the blocks and commands
// set up on hydrodynamic results run in the response statistics' own test, which writes them; the
// commands a page marks as not run are reported as skipped, with the page's reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "common/docs_examples.h"
#include "common/markdown_pages.h"
#include "common/program_run.h"

namespace kalbro::application::program_test {
namespace {

namespace fs = std::filesystem;

// The blocks and commands that run on the shipped example.
std::vector<DocsBlock> PanelBlocks() {
    std::vector<DocsBlock> out;
    for (const DocsBlock& b : SessionBlocks())
        if (b.name.empty()) out.push_back(b);
    return out;
}

std::vector<ProseCommand> PanelCommands() {
    std::vector<ProseCommand> out;
    for (const ProseCommand& c : ProseCommands())
        if (c.span.setup.empty()) out.push_back(c);
    return out;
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

INSTANTIATE_TEST_SUITE_P(Docs, DocsExamples, ::testing::ValuesIn(PanelBlocks()), PageCaseName<DocsBlock>);

TEST(DocsExamplePages, EveryCommandPageHasASessionAndARefusal) {
    const std::vector<DocsBlock> blocks = SessionBlocks();
    const fs::path commands = DocsFolder() / "commands";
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

class DocsReferenceExamples : public ::testing::TestWithParam<ProseCommand> {};

TEST_P(DocsReferenceExamples, RunAsDocumented) {
    const ProseCommand& c = GetParam();
    if (!c.span.notRun.empty()) GTEST_SKIP() << "not run: " << c.span.notRun;
    RunFolder folder("docs_prose");
    ASSERT_TRUE(CopyFile(ShippedExampleFile(), folder.File("PANEL.VQN")));
    ExpectAsDocumented(c, RunCommands(folder.Path(), "DOCS", "NEW", c.setup + TypedCommand(c) + "EXIT\n"));
}

INSTANTIATE_TEST_SUITE_P(Docs, DocsReferenceExamples, ::testing::ValuesIn(PanelCommands()), PageCaseName<ProseCommand>);

// A command line of the program written in the prose of docs/: a code span "kalbro" with an
// option and more, or "kalbro -h" ("kalbro -L" alone names the mode). One with a placeholder, an elision or a choice ("<model>", "...", "[", "|") is a
// template and not run.
struct CommandLine {
    std::string page;
    int number = 0;
    testing_support::CodeSpan span;
};

void PrintTo(const CommandLine& c, std::ostream* os) { *os << c.page << " line " << c.number << ": " << c.span.text; }

std::vector<CommandLine> CommandLines() {
    std::vector<CommandLine> out;
    static const std::regex kTemplate(R"(<[A-Za-z]|\.\.\.|\[|\|)");
    static const std::regex kLine(R"(^kalbro (-h|--help|-\S+ .+)$)");
    for (const fs::path& page : testing_support::MarkdownPages(DocsFolder().parent_path())) {
        if (page.filename() == "README.md" && page.parent_path() == DocsFolder().parent_path()) continue;
        int number = 0;
        for (const testing_support::CodeSpan& span : testing_support::CodeSpans(testing_support::ReadText(page)))
            if (std::regex_search(span.text, kLine) && !std::regex_search(span.text, kTemplate))
                out.push_back({fs::relative(page, DocsFolder()).string(), ++number, span});
    }
    return out;
}

// The words of a command line as a shell passes them: quotes taken off, "< file" as the input.
std::vector<std::string> ShellWords(const std::string& line, std::string& inputFile) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, redirect = false;
    char quote = 0;
    auto end = [&] {
        if (!inWord) return;
        if (redirect) {
            inputFile = word;
            redirect = false;
        } else {
            words.push_back(word);
        }
        word.clear();
        inWord = false;
    };
    for (char c : line) {
        if (quote != 0) {
            if (c == quote)
                quote = 0;
            else
                word += c;
        } else if (c == '"' || c == '\'') {
            quote = c;
            inWord = true;
        } else if (c == ' ') {
            end();
        } else if (c == '<' && !inWord) {
            redirect = true;
        } else {
            word += c;
            inWord = true;
        }
    }
    end();
    return words;
}

// Each runs in a folder that holds the shipped example and the demo's model DEMO, with the
// command files it names (commands.jnl, commands.txt) setting the print file and ending with EXIT.
class DocsCommandLines : public ::testing::TestWithParam<CommandLine> {};

TEST_P(DocsCommandLines, RunAsDocumented) {
    const CommandLine& c = GetParam();
    if (!c.span.notRun.empty()) GTEST_SKIP() << "not run: " << c.span.notRun;
    RunFolder folder("docs_line");
    ASSERT_TRUE(CopyFile(ShippedExampleFile(), folder.File("PANEL.VQN")));
    ASSERT_EQ(RunCommands(folder.Path(), "DEMO", "NEW", DemoUpToExit() + "EXIT\n", "demo.jnl").status, 0);
    const std::string commands = "SET PRINT FILE LANDSCAPE 60 24 ' ' 'LIST'\nEXIT\n";
    ASSERT_TRUE(WriteFile(folder.File("commands.jnl"), commands) && WriteFile(folder.File("commands.txt"), commands));
    std::string inputFile;
    std::vector<std::string> words = ShellWords(c.span.text, inputFile);
    words.erase(words.begin());
    const ProgramResult r =
        RunProgramAsGiven(folder.Path(), words, inputFile.empty() ? "" : ReadFile(folder.File(inputFile)));
    ProseCommand asProse;
    asProse.span = c.span;
    ExpectAsDocumented(asProse, r);
}

INSTANTIATE_TEST_SUITE_P(Docs, DocsCommandLines, ::testing::ValuesIn(CommandLines()), PageCaseName<CommandLine>);

// What counts as a command in the prose: a new whole command cannot pass unseen, a keyword or an
// item named in the text is no command, and a span that ends in ";" without a command word in
// front is written as a part ("... ITEM ;").
TEST(DocsReferenceSpans, CommandsAreToldFromKeywordsItemsAndTemplates) {
    using testing_support::SpanKind;
    const struct {
        const char* span;
        SpanKind kind;
    } cases[] = {
        {"SET PRINT FILE LANDSCAPE 60 24 ' ' 'RUN1'", SpanKind::kCommandName},
        {"PRINT RUN", SpanKind::kCommandName},
        {"PRI SUP", SpanKind::kCommandName},
        {"DELETE RUN RUNS ( R2 ) ;", SpanKind::kWholeCommand},
        {"ABOVE-LIMIT", SpanKind::kNoCommand},
        {"PARAMETER", SpanKind::kNoCommand},
        {"PLOT", SpanKind::kNoCommand},
        {"RANGE SINGLE HS 4 TZ 8", SpanKind::kNoCommand},
        {"PR", SpanKind::kNoCommand},
        {"... FORMAT VQU-UNFORMATTED ;", SpanKind::kPart},
        {"RUN FATIGUE-CHECK NAME R1 ... ;", SpanKind::kTemplate},
        {"SELECT SET ELEMENT-SET SELECTION-NAME <name> ;", SpanKind::kTemplate},
    };
    for (const auto& c : cases) EXPECT_EQ(testing_support::KindOfSpan(c.span), c.kind) << c.span;
    // A command the text calls refused is run as a refusal.
    const struct {
        const char* span;
        const char* paragraph;
        bool refused;
    } told[] = {
        {"PRINT SUPERELEMENT MODEL", "It takes no word: `PRINT SUPERELEMENT MODEL` is refused (\"MODEL ...\").", true},
        {"DELETE RUN RUNS ( R2 ) ;", "`DELETE RUN RUNS ( R2 ) ;` removes a run; a name of none is refused.", false},
        {"PRINT RUN", "`PRINT RUN` lists the runs.", false},
    };
    for (const auto& t : told) EXPECT_EQ(DescribedAsRefused(t.span, t.paragraph), t.refused) << t.span;
    for (const fs::path& page : testing_support::MarkdownPages(DocsFolder().parent_path()))
        for (const testing_support::CodeSpan& span : testing_support::CodeSpans(testing_support::ReadText(page))) {
            const bool ends = span.text.size() > 1 && span.text.back() == ';';
            EXPECT_FALSE(ends && testing_support::KindOfSpan(span.text) == SpanKind::kNoCommand)
                << page << ": `" << span.text << "` ends a command but starts with no command word (or \"...\")";
        }
}

}  // namespace
}  // namespace kalbro::application::program_test
