// The examples of the reference under docs/, as the documentation tests run them: the session
// blocks (```kalbro blocks) and the commands written in the prose.
// - A session block starts on a new model beside the shipped example, after the demo session when
//   its info says "kalbro demo"; "refused: <text>" says it ends with status 1 and that text; a
//   block "kalbro ... setup" also sets up the page's prose commands, "kalbro <name> setup" those
//   of the paragraphs marked "run after: <name> setup".
// - A prose command (a code span that starts with a command word and has more words) runs alone
//   after its set-up: the page's "setup" block (after the demo session unless it is a plain
//   "kalbro setup"), or the demo session alone when the page has none. It ends with status 0, or
//   with status 1 and a message its paragraph quotes. A command's name is run and abandoned with
//   "..".
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/markdown_pages.h"
#include "common/program_run.h"

namespace kalbro::application::program_test {

inline std::filesystem::path DocsFolder() { return std::filesystem::path(KALBRO_TEST_DATA) / ".." / ".." / "docs"; }

struct DocsBlock {
    std::string page;  // relative to docs/
    int number = 0;    // of the page's session blocks
    bool afterDemo = false;
    std::string refusal;  // empty: the session ends with status 0
    bool setup = false;   // a set-up of prose commands
    std::string name;     // of a named set-up ("kalbro <name> setup")
    std::string commands;
};

inline void PrintTo(const DocsBlock& b, std::ostream* os) { *os << b.page << " block " << b.number; }

inline std::vector<DocsBlock> SessionBlocks() {
    namespace fs = std::filesystem;
    std::vector<DocsBlock> out;
    const fs::path docs = DocsFolder();
    static const std::regex kNamedSetup(R"(^kalbro (\S+) setup$)");
    for (const fs::path& page : testing_support::MarkdownPages(docs.parent_path())) {
        if (page.filename() == "README.md" && page.parent_path() == docs.parent_path()) continue;
        int number = 0;
        for (const testing_support::FencedBlock& b : testing_support::FencedBlocks(testing_support::ReadText(page))) {
            if (b.info.rfind("kalbro", 0) != 0) continue;
            DocsBlock d;
            d.page = fs::relative(page, docs).string();
            d.number = ++number;
            d.afterDemo = b.info.rfind("kalbro demo", 0) == 0;
            d.setup = b.info.size() >= 6 && b.info.compare(b.info.size() - 6, 6, " setup") == 0;
            if (std::smatch m; std::regex_match(b.info, m, kNamedSetup) && m[1].str() != "demo") d.name = m[1].str();
            if (const std::size_t r = b.info.find("refused: "); r != std::string::npos)
                d.refusal = b.info.substr(r + 9);
            d.commands = b.text;
            out.push_back(d);
        }
    }
    return out;
}

// The demo session up to its EXIT.
inline std::string DemoUpToExit() {
    std::string lines;
    for (const std::string& line : Lines(ReadFile(std::string(KALBRO_TEST_DATA) + "/../../examples/demo.jnl")))
        if (line != "EXIT") lines += line + "\n";
    return lines;
}

// A command of the prose: its page, its number among the page's commands, the span and its
// paragraph, and the commands that set up its model.
struct ProseCommand {
    std::string page;
    int number = 0;
    testing_support::SpanKind kind = testing_support::SpanKind::kWholeCommand;
    testing_support::CodeSpan span;
    std::string setup;
};

inline void PrintTo(const ProseCommand& c, std::ostream* os) {
    *os << c.page << " command " << c.number << ": " << c.span.text;
}

inline std::vector<ProseCommand> ProseCommands() {
    namespace fs = std::filesystem;
    std::vector<ProseCommand> out;
    const std::vector<DocsBlock> blocks = SessionBlocks();
    const fs::path docs = DocsFolder();
    for (const fs::path& page : testing_support::MarkdownPages(docs.parent_path())) {
        if (page.filename() == "README.md" && page.parent_path() == docs.parent_path()) continue;
        const std::string name = fs::relative(page, docs).string();
        // The set-up of a name, on this page or another; without a name the page's own.
        auto setupOf = [&](const std::string& setupName) {
            std::string setup;
            bool afterDemo = true;
            for (const DocsBlock& b : blocks) {
                if (!b.setup || b.name != setupName || (setupName.empty() && b.page != name)) continue;
                setup += b.commands;
                afterDemo = b.afterDemo;
                if (!setupName.empty()) break;
            }
            return afterDemo ? DemoUpToExit() + setup : setup;
        };
        int number = 0;
        for (const testing_support::CodeSpan& span : testing_support::CodeSpans(testing_support::ReadText(page))) {
            const testing_support::SpanKind kind = testing_support::KindOfSpan(span.text);
            if (kind != testing_support::SpanKind::kWholeCommand && kind != testing_support::SpanKind::kCommandName)
                continue;
            out.push_back({name, ++number, kind, span, setupOf(span.setup)});
        }
    }
    return out;
}

// The command as it is typed: a command's name is abandoned with "..".
inline std::string TypedCommand(const ProseCommand& c) {
    return c.span.text + (c.kind == testing_support::SpanKind::kCommandName ? "\n..\n" : "\n");
}

// The words of a text joined by single blanks.
inline std::string JoinedWords(const std::string& text) {
    std::istringstream words(text);
    std::string word, out;
    while (words >> word) out += (out.empty() ? "" : " ") + word;
    return out;
}

// Status 0, or status 1 with a message in double quotes of the command's paragraph (a quoted
// word or two, such as "/" or "D", is no message).
constexpr std::size_t kShortestMessage = 12;

// Whether the paragraph tells that the command is refused: the span is followed by "is refused"
// or "are refused" ("`PRINT SUPERELEMENT MODEL` is refused (...)").
inline bool DescribedAsRefused(const std::string& span, const std::string& paragraph) {
    const std::string quoted = "`" + span + "`";
    for (std::size_t at = paragraph.find(quoted); at != std::string::npos; at = paragraph.find(quoted, at + 1)) {
        const std::string after = paragraph.substr(at + quoted.size(), 13);
        if (after.rfind(" is refused", 0) == 0 || after.rfind(" are refused", 0) == 0) return true;
    }
    return false;
}

// A command the paragraph calls refused ends with status 1 and a message the paragraph quotes;
// any other ends with status 0, or with status 1 and such a message.
inline void ExpectAsDocumented(const ProseCommand& c, const ProgramResult& r) {
    EXPECT_EQ(r.signal, 0);
    if (DescribedAsRefused(c.span.text, c.span.paragraph)) {
        EXPECT_EQ(r.status, 1) << "the text says it is refused:\n" << TypedCommand(c) << r.out << r.err;
    }
    if (r.status == 0) return;
    EXPECT_EQ(r.status, 1) << TypedCommand(c) << r.out << r.err;
    const std::string printed = JoinedWords(r.out + "\n" + r.err);
    bool documented = false;
    static const std::regex kQuoted("\"([^\"]+)\"");
    const std::string& paragraph = c.span.paragraph;
    for (auto it = std::sregex_iterator(paragraph.begin(), paragraph.end(), kQuoted); it != std::sregex_iterator();
         ++it)
        if (const std::string text = JoinedWords((*it)[1].str()); text.size() >= kShortestMessage)
            documented = documented || printed.find(text) != std::string::npos;
    EXPECT_TRUE(documented) << "refused without a message its paragraph quotes:\n"
                            << TypedCommand(c) << "\n"
                            << paragraph << "\n"
                            << r.out.substr(r.out.size() > 3000 ? r.out.size() - 3000 : 0) << r.err;
}

// A test name of the page and the number.
template <class T>
std::string PageCaseName(const ::testing::TestParamInfo<T>& info) {
    std::string name;
    for (char c : info.param.page) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name + "_" + std::to_string(info.param.number);
}

}  // namespace kalbro::application::program_test
