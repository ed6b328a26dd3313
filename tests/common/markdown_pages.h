// The Markdown pages of the checkout (README.md and docs/), their fenced blocks and their
// relative links, for the documentation tests.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace kalbro::testing_support {

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// README.md and every .md file under docs/, in name order.
inline std::vector<std::filesystem::path> MarkdownPages(const std::filesystem::path& source) {
    std::vector<std::filesystem::path> pages = {source / "README.md"};
    for (const auto& e : std::filesystem::recursive_directory_iterator(source / "docs"))
        if (e.is_regular_file() && e.path().extension() == ".md") pages.push_back(e.path());
    std::sort(pages.begin() + 1, pages.end());
    return pages;
}

// A fenced block: its info string (the words after the opening fence), its text, and whether the
// line before the fence is the marker "<!-- runnable -->".
struct FencedBlock {
    std::string info;
    std::string text;
    bool runnable = false;
};

// A line that opens or closes a fenced block (also indented, inside a list item).
inline bool IsFence(const std::string& line) {
    const std::size_t first = line.find_first_not_of(' ');
    return first != std::string::npos && line.compare(first, 3, "```") == 0;
}

inline std::vector<FencedBlock> FencedBlocks(const std::string& page) {
    std::vector<FencedBlock> blocks;
    std::istringstream in(page);
    std::string line, previous;
    FencedBlock* open = nullptr;
    std::size_t indent = 0;  // of the open block's fence, taken off its lines
    while (std::getline(in, line)) {
        const std::size_t first = std::min(line.find_first_not_of(' '), line.size());
        if (IsFence(line)) {
            if (open == nullptr) {
                blocks.push_back({line.substr(first + 3), "", previous == "<!-- runnable -->"});
                open = &blocks.back();
                indent = first;
            } else {
                open = nullptr;
            }
        } else if (open != nullptr) {
            open->text += line.substr(std::min(indent, first)) + "\n";
        }
        previous = line;
    }
    return blocks;
}

// The page's text outside fenced blocks and code spans.
inline std::string ProseOf(const std::string& page) {
    std::string out;
    std::istringstream in(page);
    std::string line;
    bool fenced = false;
    while (std::getline(in, line)) {
        if (IsFence(line)) {
            fenced = !fenced;
            continue;
        }
        if (!fenced) out += std::regex_replace(line, std::regex("`[^`]*`"), "") + "\n";
    }
    return out;
}

// The anchor a heading gets: lower case, punctuation dropped, blanks as hyphens.
inline std::set<std::string> HeadingAnchors(const std::string& page) {
    std::set<std::string> anchors;
    std::istringstream in(ProseOf(page));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] != '#') continue;
        const std::size_t start = line.find_first_not_of('#');
        std::string anchor;
        for (char c : line.substr(start == std::string::npos ? line.size() : start)) {
            const unsigned char u = static_cast<unsigned char>(c);
            if (std::isalnum(u) || c == '-' || c == '_')
                anchor += static_cast<char>(std::tolower(u));
            else if (c == ' ')
                anchor += '-';
        }
        while (!anchor.empty() && anchor.front() == '-') anchor.erase(anchor.begin());
        anchors.insert(anchor);
    }
    return anchors;
}

// The relative links and images of a page that do not resolve (as written); LINKS counts the
// relative links checked.
inline std::vector<std::string> BrokenLinks(const std::filesystem::path& page, int& links) {
    std::vector<std::string> broken;
    const std::string text = ReadText(page);
    const std::string prose = ProseOf(text);
    static const std::regex kLink(R"(!?\[[^\]]*\]\(([^)\s]+)\))");
    for (auto it = std::sregex_iterator(prose.begin(), prose.end(), kLink); it != std::sregex_iterator(); ++it) {
        const std::string target = (*it)[1].str();
        if (target.find("://") != std::string::npos || target.rfind("mailto:", 0) == 0) continue;
        ++links;
        const std::size_t hash = target.find('#');
        const std::string file = target.substr(0, hash);
        const std::string anchor = hash == std::string::npos ? "" : target.substr(hash + 1);
        const std::filesystem::path resolved = file.empty() ? page : page.parent_path() / file;
        bool ok = std::filesystem::exists(resolved);
        if (ok && !anchor.empty())
            ok = resolved.extension() == ".md" && HeadingAnchors(ReadText(resolved)).count(anchor) == 1;
        if (!ok) broken.push_back(target);
    }
    return broken;
}

// A code span of a page's prose (outside fenced blocks), its words joined by single blanks, with
// the paragraph or list item that holds it (also joined by single blanks). A line
// "<!-- run after: <name> setup -->" right before a paragraph or list item says that the
// commands in it run after the session block "kalbro <name> setup" instead of the page's own;
// "<!-- not run: <reason> -->" that they are not run, for that reason (the text says so too).
struct CodeSpan {
    std::string text;
    std::string paragraph;
    std::string setup;   // the name of the set-up block, empty: the page's own
    std::string notRun;  // why the commands are not run, empty: they are
};

inline std::vector<CodeSpan> CodeSpans(const std::string& page) {
    struct Paragraph {
        std::string text;
        std::string setup;
        std::string notRun;
    };
    std::vector<Paragraph> paragraphs(1);
    std::istringstream in(page);
    std::string line;
    bool fenced = false;
    bool marked = false;  // the paragraph just begun by a "run after" or "not run" line
    static const std::regex kRunAfter(R"(^\s*<!-- run after: (\S+) setup -->\s*$)");
    static const std::regex kNotRun(R"(^\s*<!-- not run: (.+) -->\s*$)");
    while (std::getline(in, line)) {
        if (IsFence(line)) {
            fenced = !fenced;
            paragraphs.emplace_back();
            marked = false;
            continue;
        }
        if (fenced) continue;
        if (std::smatch m; std::regex_match(line, m, kRunAfter) || std::regex_match(line, m, kNotRun)) {
            paragraphs.push_back({"", "", ""});
            (line.find("run after:") != std::string::npos ? paragraphs.back().setup : paragraphs.back().notRun) =
                m[1].str();
            marked = true;
            continue;
        }
        const std::size_t first = line.find_first_not_of(' ');
        if (!marked && (first == std::string::npos || line.compare(first, 2, "- ") == 0 || line[0] == '#'))
            paragraphs.emplace_back();
        marked = false;
        paragraphs.back().text += line + "\n";
    }
    auto joined = [](const std::string& text) {
        std::istringstream words(text);
        std::string word, out;
        while (words >> word) out += (out.empty() ? "" : " ") + word;
        return out;
    };
    std::vector<CodeSpan> spans;
    static const std::regex kSpan("`([^`]+)`");
    for (const Paragraph& p : paragraphs) {
        const std::string paragraph = joined(p.text);
        for (auto it = std::sregex_iterator(paragraph.begin(), paragraph.end(), kSpan); it != std::sregex_iterator();
             ++it)
            spans.push_back({joined((*it)[1].str()), paragraph, p.setup, p.notRun});
    }
    return spans;
}

// What a code span of the prose is. A command starts with a command word (in full or as a
// beginning of three letters or more) followed by at least one more word: a whole command (it
// ends in ";") or a command's name or a command without a dialog. A span that starts with "..."
// is part of a command (the rest of it is shown next to it); a span holding a placeholder
// "<...>" or an elision "..." inside it is a template. Anything else (a keyword, an item, a
// value, a file name) is no command.
enum class SpanKind { kNoCommand, kWholeCommand, kCommandName, kPart, kTemplate };

inline SpanKind KindOfSpan(const std::string& span) {
    static const std::vector<std::string> kCommandWords = {"FILE",    "CHANGE", "CREATE", "DEFINE", "DELETE",
                                                           "DISPLAY", "PLOT",   "PRINT",  "RUN",    "SELECT",
                                                           "SET",     "VIEW",   "EXIT",   "HELP",   "ASSIGN"};
    std::istringstream words(span);
    std::string first, second;
    words >> first >> second;
    if (first == "...") return SpanKind::kPart;
    const bool letters =
        first.size() >= 3 && std::all_of(first.begin(), first.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    int matches = 0;
    for (const std::string& word : kCommandWords) matches += letters && word.rfind(first, 0) == 0 ? 1 : 0;
    if (matches != 1 || second.empty()) return SpanKind::kNoCommand;
    if (span.find("...") != std::string::npos || std::regex_search(span, std::regex("<[^>]+>")))
        return SpanKind::kTemplate;
    return span.back() == ';' ? SpanKind::kWholeCommand : SpanKind::kCommandName;
}

}  // namespace kalbro::testing_support
