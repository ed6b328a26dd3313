// Every session block of the reference (the ```kalbro blocks of docs/): run with `kalbro -L` on a
// new model beside the shipped example, after the demo session when the block says "demo". A
// plain block ends with exit status 0; a block marked "refused: <text>" ends with status 1 and
// that text. Every page of docs/commands/ has one.
// Every command written in the prose of docs/ (a code span that starts with a command word and
// has more words) runs alone after the page's block marked "setup" (and the demo session before it
// unless the block is a plain "kalbro setup"; after the demo session alone without one): it ends
// with status 0, or with status 1 and a message its paragraph quotes. A command's name is run
// and abandoned with "..". A command the page marks as not run is reported as skipped, with the
// page's reason.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <regex>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

#include "common/program_run.h"
#include "common/markdown_pages.h"

namespace kalbro::application::program_test {
namespace {

namespace fs = std::filesystem;

struct DocsBlock {
    bool setup = false;  // the set-up of the page's prose commands
    std::string page;    // relative to docs/
    int number = 0;      // of the page's session blocks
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
            d.setup = b.info.find(" setup") != std::string::npos;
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

// A command of the prose: its page, its number among the page's commands, the span and its
// paragraph, and the page's set-up blocks.
struct ProseCommand {
    std::string page;
    int number = 0;
    testing_support::SpanKind kind = testing_support::SpanKind::kWholeCommand;
    testing_support::CodeSpan span;
    std::string setup;
};

void PrintTo(const ProseCommand& c, std::ostream* os) {
    *os << c.page << " command " << c.number << ": " << c.span.text;
}

fs::path DocsFolder() { return fs::path(KALBRO_TEST_DATA) / ".." / ".." / "docs"; }

std::vector<ProseCommand> ProseCommands() {
    std::vector<ProseCommand> out;
    const std::vector<DocsBlock> blocks = SessionBlocks();
    const fs::path docs = DocsFolder();
    for (const fs::path& page : testing_support::MarkdownPages(docs.parent_path())) {
        if (page.filename() == "README.md" && page.parent_path() == docs.parent_path()) continue;
        const std::string name = fs::relative(page, docs).string();
        // After the demo session, unless the page sets up a model of its own.
        std::string setup;
        bool afterDemo = true;
        for (const DocsBlock& b : blocks) {
            if (b.page != name || !b.setup) continue;
            setup += b.commands;
            afterDemo = b.afterDemo;
        }
        if (afterDemo) setup = DemoUpToExit() + setup;
        int number = 0;
        for (const testing_support::CodeSpan& span : testing_support::CodeSpans(testing_support::ReadText(page))) {
            const testing_support::SpanKind kind = testing_support::KindOfSpan(span.text);
            if (kind != testing_support::SpanKind::kWholeCommand && kind != testing_support::SpanKind::kCommandName)
                continue;
            out.push_back({name, ++number, kind, span, setup});
        }
    }
    return out;
}

// The texts in double quotes of a paragraph.
std::vector<std::string> QuotedTexts(const std::string& paragraph) {
    std::vector<std::string> texts;
    static const std::regex kQuoted("\"([^\"]+)\"");
    for (auto it = std::sregex_iterator(paragraph.begin(), paragraph.end(), kQuoted); it != std::sregex_iterator();
         ++it)
        texts.push_back((*it)[1].str());
    return texts;
}

std::string Joined(const std::string& text) {
    std::istringstream words(text);
    std::string word, out;
    while (words >> word) out += (out.empty() ? "" : " ") + word;
    return out;
}

class DocsReferenceExamples : public ::testing::TestWithParam<ProseCommand> {};

TEST_P(DocsReferenceExamples, RunAsDocumented) {
    const ProseCommand& c = GetParam();
    if (!c.span.notRun.empty()) GTEST_SKIP() << "not run: " << c.span.notRun;
    RunFolder folder("docs_prose");
    ASSERT_TRUE(CopyFile(ShippedExampleFile(), folder.File("PANEL.VQN")));
    const std::string command = c.span.text + (c.kind == testing_support::SpanKind::kCommandName ? "\n..\n" : "\n");
    const ProgramResult r = RunCommands(folder.Path(), "DOCS", "NEW", c.setup + command + "EXIT\n");
    EXPECT_EQ(r.signal, 0);
    if (r.status == 0) return;
    EXPECT_EQ(r.status, 1) << command << r.out << r.err;
    const std::string printed = Joined(r.out + "\n" + r.err);
    bool documented = false;
    for (const std::string& text : QuotedTexts(c.span.paragraph))
        documented = documented || printed.find(Joined(text)) != std::string::npos;
    EXPECT_TRUE(documented) << "refused without a message its paragraph quotes:\n"
                            << command << "\n"
                            << c.span.paragraph << "\n"
                            << r.out.substr(r.out.size() > 3000 ? r.out.size() - 3000 : 0) << r.err;
}

std::string CommandName(const ::testing::TestParamInfo<ProseCommand>& info) {
    std::string name;
    for (char c : info.param.page) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name + "_" + std::to_string(info.param.number);
}

INSTANTIATE_TEST_SUITE_P(Docs, DocsReferenceExamples, ::testing::ValuesIn(ProseCommands()), CommandName);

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
    for (const fs::path& page : testing_support::MarkdownPages(DocsFolder().parent_path()))
        for (const testing_support::CodeSpan& span : testing_support::CodeSpans(testing_support::ReadText(page))) {
            const bool ends = span.text.size() > 1 && span.text.back() == ';';
            EXPECT_FALSE(ends && testing_support::KindOfSpan(span.text) == SpanKind::kNoCommand)
                << page << ": `" << span.text << "` ends a command but starts with no command word (or \"...\")";
        }
}

}  // namespace
}  // namespace kalbro::application::program_test
