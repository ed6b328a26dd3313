// Printed lines in line mode and the captured-print viewer.
#include "ui/session/print_view.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <new>

#include <unistd.h>

#include "support/session_signals.h"
#include "support/text_handling.h"
#include "support/string_utilities.h"
#include "ui/session/front_end_services.h"
#include "ui/messages/messages.h"

namespace kalbro::ui {

namespace {

constexpr const char* kFirst = "FIRST-PRINTED-PAGE";
constexpr const char* kPrevious = "PREVIOUS-PRINTED-PAGE";
constexpr const char* kThis = "THIS-PRINTED-PAGE";
constexpr const char* kNext = "NEXT-PRINTED-PAGE";
constexpr const char* kLast = "LAST-PRINTED-PAGE";
constexpr const char* kContinue = "CONTINUE-PRINT";
constexpr const char* kEnd = "END";

struct Explanation {
    const char* option;
    const char* line;
};
constexpr Explanation kExplanations[8] = {
    {kFirst, "FIRST-PRINTED-PAGE     Show the first printed page."},
    {kPrevious, "PREVIOUS-PRINTED-PAGE  Show the previous printed page."},
    {kThis, "THIS-PRINTED-PAGE      Show the same page again."},
    {kNext, "NEXT-PRINTED-PAGE      Show the next printed page."},
    {kLast, "LAST-PRINTED-PAGE      Show the last printed page."},
    {kContinue, "CONTINUE-PRINT         Continue printing another page."},
    {kEnd, "END                    Abort the printing."},
    {"<PAGE NUMBER>", "<PAGE NUMBER>          Show the specified page number."},
};

void Out(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void Warn(const std::string& text) {
    KxMsgAppend(text + "\n");
    KxMsgShow(kMsgWarning, MsgBox::None());
}

void StartPage() {
    PrintState& p = Printing();
    p.pages.push_back({static_cast<int>(p.lines.size()), -1});
}

void ShowPage(int index) {
    const PrintState& p = Printing();
    const PrintPage& page = p.pages[static_cast<std::size_t>(index)];
    for (int i = page.first; i <= page.last; ++i) Out(p.lines[static_cast<std::size_t>(i)] + "\n");
}

// One answer line; false at the end of the input.
bool ReadAnswer(std::string& line) {
    std::FILE* in = Printing().input != nullptr ? Printing().input : stdin;
    line.clear();
    int c = 0;
    bool any = false;
    while ((c = std::fgetc(in)) != EOF) {
        any = true;
        if (c == '\n') return true;
        line += static_cast<char>(c);
    }
    return any;
}

bool IsNumber(const std::string& s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

PrintState& Printing() {
    static PrintState state;
    return state;
}

void AIPRLN(std::string_view text) {
    std::string line(support::TrimWhiteSpaceRight(text));
    PrintState& p = Printing();
    if (p.printWindow) {
        WiPrintText(line + "\r\n");
        return;
    }
    Out(line + "\n");
    if (!p.capture) return;
    try {
        if (p.pages.empty()) StartPage();
        p.lines.push_back(line);
        p.pages.back().last = static_cast<int>(p.lines.size()) - 1;
    } catch (const std::bad_alloc&) {}
}

int WiPrintText(std::string_view text) {
    PrintState& p = Printing();
    if (p.stopPressed) return 2;
    if (!p.printWindow) return 0;
    if (FrontEnd().WiPrintAppend != nullptr) FrontEnd().WiPrintAppend(std::string(text));
    return 1;
}

int WiPrintPoll() {
    PrintState& p = Printing();
    if (p.stopPressed) return 2;
    return p.printWindow ? 1 : 0;
}

int WiPrintReset() {
    Printing().stopPressed = false;
    return 1;
}

void KxPrintStart(std::string_view programName, int ownerWindow) {
    PrintState& p = Printing();
    // A print window needs a graphical front end; without one the viewer serves line mode.
    if (ownerWindow != 0 && FrontEnd().WiPrintMake != nullptr)
        p.printWindow = FrontEnd().WiPrintMake(std::string(programName)) != 0;
    if (!p.printWindow) p.optionTables = true;
    p.atTerminal = ::isatty(STDIN_FILENO) == 1 && ::isatty(STDOUT_FILENO) == 1;
    p.capture = true;
}

void KxPrintReset() {
    PrintState& p = Printing();
    WiPrintReset();
    p.lines.clear();
    p.pages.clear();
}

int KxPrintView() {
    PrintState& p = Printing();
    // An interrupt or the end of the session stops the printing at the page end.
    if (p.interrupted || support::SessionStopRequested()) return 2;
    if (p.pages.empty()) return 1;
    if (!p.capture || p.viewerSuppressed) return 2;
    if (p.printWindow) return p.stopPressed ? 2 : 1;
    // Nobody to answer: the page-end question would read the next command line.
    if (!p.atTerminal) return 1;

    const int count = static_cast<int>(p.pages.size());
    int view = count - 1;  // zero-based page shown last
    for (;;) {
        std::vector<const char*> offered;
        if (view > 0) {
            offered.push_back(kFirst);
            offered.push_back(kPrevious);
        }
        offered.push_back(kThis);
        if (view < count - 1) {
            offered.push_back(kNext);
            offered.push_back(kLast);
        }
        offered.push_back(kContinue);
        offered.push_back(kEnd);

        std::string prompt = "End of page " + std::to_string(view + 1);
        if (view != count - 1) prompt += " (" + std::to_string(count) + " pages printed)";
        prompt += std::string(". Give print option? /") + kContinue + "/ ";
        Out(prompt);

        std::string raw;
        bool got = false;
        {
            support::InterruptibleWait wait;
            got = ReadAnswer(raw);
        }
        if (support::SessionStopRequested()) {
            // The interrupted read leaves the input usable for the next command.
            std::clearerr(Printing().input != nullptr ? Printing().input : stdin);
            Out("\n");
            StartPage();
            return 2;
        }
        std::string answer = got ? std::string(support::TrimWhiteSpace(raw)) : std::string();
        if (!got) Out("\n");

        const char* chosen = nullptr;
        if (answer.empty() || answer == ":" || answer == ";") {
            chosen = kContinue;
        } else if (answer == "..") {
            chosen = kEnd;
        } else if (answer[0] == '#') {
            Warn("You cannot insert a command ");
            continue;
        } else if (answer[0] == '%') {
            Warn("Comments mode cannot be used ");
            continue;
        } else if (answer[0] == '$') {
            Warn("Programming mode cannot be used ");
            continue;
        } else if (answer[0] == '!' || answer[0] == '@' || answer[0] == '(' || answer[0] == ')' || answer == "<<<" ||
                   answer == "-?" || answer == "LOOP") {
            Warn(answer + " cannot be used with ");
            continue;
        } else if (answer.back() == '?') {
            bool full = answer.size() >= 2 && answer[answer.size() - 2] == '?';
            std::string stem = answer.substr(0, answer.size() - (full ? 2 : 1));
            std::vector<std::string> names;
            for (const char* o : offered)
                if (stem.empty() || support::CuAbbrevMatch(o, stem.c_str()) != 0) names.push_back(o);
            if (stem.empty()) names.push_back("<PAGE NUMBER>");
            if (full) {
                for (const auto& n : names)
                    for (const auto& e : kExplanations)
                        if (n == e.option) KxMsgAppend(std::string(e.line) + "\n");
                KxMsgShow(kMsgHelp, MsgBox::None());
            } else {
                KxMsgColumns(names);
                KxMsgShow(kMsgHelp, MsgBox::None());
            }
            continue;
        } else if (IsNumber(answer)) {
            long page = answer.size() > 9 ? 0 : std::strtol(answer.c_str(), nullptr, 10);
            if (page < 1 || page > count) {
                Warn("Please specify a valid page number from 1 to " + std::to_string(count));
                continue;
            }
            view = static_cast<int>(page) - 1;
            ShowPage(view);
            continue;
        } else {
            int k = support::CuStrArrayAbbrev(std::span<const char* const>(offered), answer.c_str());
            if (k == -1) {
                Warn("Ambiguous input: " + answer);
                continue;
            }
            if (k < 0) {
                Warn("Cannot understand: " + answer);
                continue;
            }
            chosen = offered[static_cast<std::size_t>(k)];
        }

        if (chosen == kContinue || chosen == kEnd) {
            StartPage();
            return chosen == kContinue ? 1 : 2;
        }
        if (chosen == kFirst)
            view = 0;
        else if (chosen == kPrevious)
            view = view - 1;
        else if (chosen == kNext)
            view = view + 1;
        else if (chosen == kLast)
            view = count - 1;
        ShowPage(view);
    }
}

}  // namespace kalbro::ui
