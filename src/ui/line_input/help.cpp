// The help file, the help formatting helpers and the help texts of the Help menu.
#include "ui/line_input/help.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <new>

#include <unistd.h>

#include "support/text_handling.h"
#include "ui/messages/messages.h"
#include "ui/line_input/program_symbols.h"

namespace kalbro::ui {

namespace {

std::string Upper(std::string_view s) {
    std::string u(s);
    // The cast to unsigned char is required, since toupper is undefined for negative char values
    // other than EOF.
    for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

// Only the line is upper-cased, so the prefix must be given in capitals or it can never match.
bool StartsNoCase(std::string_view line, std::string_view prefix) {
    return line.size() >= prefix.size() && Upper(line.substr(0, prefix.size())) == prefix;
}

// Splits the file into blocks, each opened by a key line. The read flag is set first, so a missing
// or unreadable file is not tried again at every request; KxHelpOpen and KxHelpReset clear the
// flag.
void ReadHelpFile() {
    HelpState& h = Help();
    h.read = true;
    h.readable = false;
    h.blocks.clear();
    if (!h.found) return;
    std::ifstream in(h.path);
    if (!in) return;
    h.readable = true;
    std::string line;
    while (std::getline(in, line)) {  // whole lines, however long
        // Files with CR LF line ends would otherwise keep a stray CR at the end of each line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (StartsNoCase(line, "..KEY..")) {
            // 7 is the length of "..KEY..", so "..KEY.. Files" gives the key "Files". The key line
            // is also stored as the first line of its block, where KxHelpShow passes over it as a
            // directive it does not act on.
            h.blocks.push_back({std::string(support::TrimWhiteSpace(std::string_view(line).substr(7))), {line}});
            continue;
        }
        if (h.blocks.empty() || (!line.empty() && line[0] == '%')) continue;
        h.blocks.back().lines.push_back(line);
    }
}

// Ends a help text: the closing rule goes into the pending message, which is then shown as one
// piece.
void Closing() {
    KxHelpTitle(nullptr);
    KxMsgShow(kMsgInformation, MsgBox::None());
}

void Lines(std::initializer_list<const char*> lines) {
    for (const char* l : lines) KxHelpLine(l);
}

}  // namespace

// The state is created on the first call and shared by every caller through the reference.
HelpState& Help() {
    static HelpState state;
    return state;
}

// Replaces the whole state, so frontEndHelpState is lost as well and has to be set again
// afterwards.
void KxHelpReset() { Help() = HelpState{}; }

// Only looks for the file and remembers its path; the contents are read by the first KxHelpShow.
int KxHelpOpen(std::string_view fileName) {
    HelpState& h = Help();
    if (h.found) return 2;
    std::string name(fileName);
    // The name as given is tried first, then the two standard directories in this order, and the
    // first hit wins.
    for (const std::string& candidate : {name, "/quelm/etc/" + name, "/usr/users/quelm/etc/" + name}) {
        // The test for an empty name matters because the bare directory paths could exist and be
        // taken for the file. F_OK asks only for existence; whether the file can be read shows
        // when it is opened.
        if (!name.empty() && access(candidate.c_str(), F_OK) == 0) {
            h.path = candidate;
            h.found = true;
            // A request made before the file was found has already set this flag, so it must be
            // cleared for the file to be read at all.
            h.read = false;
            return 1;
        }
    }
    return 0;
}

// Goes through the blocks in file order, so the order of the keys has no influence on what is
// shown first. Each matching block is sent out as a message of its own.
int KxHelpShow(HelpMode mode, std::span<const std::string> keys) {
    HelpState& h = Help();
    try {
        if (!h.read) ReadHelpFile();
    } catch (const std::bad_alloc&) {
        // Blocks read before memory ran out are dropped. Since the read flag is already set, later
        // requests return 1 without another attempt.
        h.blocks.clear();
        h.readable = false;
    }
    if (!h.readable) return 1;
    // Declared outside the block loop, so an "..ONLYLINE.." that is not ended by "..ONLYOFF.."
    // also applies to the next matching block. Blocks that do not match are skipped and cannot
    // change it.
    enum class State { OnlyLine, OnlyGraphics, All } state = State::All;
    bool matched = false;
    bool noMore = false;
    // Tells whether text and headers pass for the current mode. It reads state by reference and so
    // follows each directive at once.
    auto through = [&] {
        return state == State::All || (state == State::OnlyLine && mode == HelpMode::Line) ||
               (state == State::OnlyGraphics && mode == HelpMode::Graphical);
    };
    for (const HelpBlock& block : h.blocks) {
        std::string key = Upper(block.key);
        // Both sides are upper-cased and the given key is trimmed, so case and surrounding blanks
        // do not matter, but the key must be complete.
        bool wanted = std::any_of(keys.begin(), keys.end(),
                                  [&](const std::string& k) { return Upper(support::TrimWhiteSpace(k)) == key; });
        if (!wanted) continue;
        matched = true;
        bool appended = false;
        for (const std::string& line : block.lines) {
            if (!line.empty() && line[0] == '%') continue;
            // A line starting with two dots is never printed as text, even when its directive is
            // unknown. "..NO MORE.." changes only the return value; the remaining lines and blocks
            // are still handled.
            if (line.size() >= 2 && line[0] == '.' && line[1] == '.') {
                if (StartsNoCase(line, "..ONLYLINE.."))
                    state = State::OnlyLine;
                else if (StartsNoCase(line, "..ONLYGRAPHICS.."))
                    state = State::OnlyGraphics;
                else if (StartsNoCase(line, "..ONLYOFF.."))
                    state = State::All;
                else if (StartsNoCase(line, "..NO MORE.."))
                    noMore = true;
                else if (StartsNoCase(line, "..SUBHEADER..")) {
                    if (through()) {
                        // 13 is the length of "..SUBHEADER..", as 10 is that of "..HEADER.."
                        // below.
                        KxHelpSubTitle(support::TrimWhiteSpace(std::string_view(line).substr(13)));
                        appended = true;
                    }
                } else if (StartsNoCase(line, "..HEADER..")) {
                    if (through()) {
                        std::string rest(support::TrimWhiteSpace(std::string_view(line).substr(10)));
                        // A header without text becomes the closing rule, because KxHelpTitle
                        // takes null for that.
                        KxHelpTitle(rest.empty() ? nullptr : rest.c_str());
                        appended = true;
                    }
                }
                continue;
            }
            if (through()) {
                KxHelpLine(line);
                appended = true;
            }
        }
        // A block whose lines are all meant for the other mode shows nothing, yet it still counts
        // as matched and the result is not 1.
        if (appended) KxMsgShow(kMsgInformation, MsgBox::None());
    }
    if (!matched) return 1;
    return noMore ? -1 : 0;
}

void KxHelpTitle(const char* text) {
    if (text == nullptr) {
        KxMsgAppend("\n     " + std::string(70, '-') + "\n");
        return;
    }
    std::string t(text);
    int length = static_cast<int>(t.size());
    // Centres the text in 70 characters, two of which are the blanks around it. A title of 10
    // characters gets (68 - 10) / 2 = 29 dashes in front, which makes 41 characters, and 29 more
    // behind. From 67 characters on there are no dashes in front, and from 68 on none behind.
    int left = (68 - length) / 2;
    std::string line = left >= 1 ? std::string(static_cast<std::size_t>(left), '-') : std::string();
    line += " " + t + " ";
    // The test also prevents the unsigned subtraction from wrapping round when the title is longer
    // than the line.
    if (line.size() < 70) line += std::string(70 - line.size(), '-');
    KxMsgAppend("     " + line + "\n");
    KxMsgBlankLines(1);
}

void KxHelpSubTitle(std::string_view text) {
    KxMsgAppend("\n     ----  " + std::string(text) + "\n");
    KxMsgBlankLines(1);
}

void KxHelpLine(std::string_view text) {
    KxMsgAppend("     " + std::string(text));
    KxMsgBlankLines(1);
}

// Shows the text itself through Closing, so a caller must not close it again. Without wildcards
// only the abbreviation and help parts are given.
void KxHelpSelection(bool withWildcards) {
    KxHelpTitle("Line mode selection");
    if (withWildcards) {
        Lines({"Where several names may be selected, they may be given one by one,",
               "or many at once by wildcards. An alternative may also be given by", "an abbreviation."});
        KxHelpSubTitle("Wildcards:");
        Lines({"*   stands for any number of characters (also none)", "&   stands for exactly one character",
               "Example: x*y&&1 selects every name that begins with x and ends",
               "         with y followed by any two characters and 1."});
    }
    KxHelpSubTitle("Abbreviation:");
    Lines({"A word may be abbreviated up to each hyphen, as long as the",
           "abbreviation is unique. An exact match is always preferred.",
           "Example: C-I-F or COM-INP for COMMAND-INPUT-FILE."});
    KxHelpSubTitle("Help:");
    Lines({"text?    lists the alternatives that match the text",
           "text??   gives specific information on the matching alternatives"});
    Closing();
}

// Like the other callbacks here, it ignores the action text, sets status to 0 and shows its text
// before returning.
void HelpAboutCbk(char*, int& status) {
    status = 0;
    KxHelpTitle("About Help");
    KxHelpSubTitle("The Help Menu:");
    Lines({"About Help          this text", "Command Input File  how to read commands from files",
           "Line Mode           how to give commands in line mode",
           "Programming Mode    how to compute values while giving commands"});
    // These two entries are described only if the front end has announced a help state.
    if (Help().frontEndHelpState)
        Lines({"When Selecting      help on an item when it is selected", "Reset               leaves the help state"});
    KxHelpSubTitle("Context sensitive help using the mouse:");
    Lines({"Press the F1 key while an item is selected to get its help."});
    KxHelpSubTitle("Context sensitive help in line mode:");
    Lines({"?    gives basic information on the expected input", "??   gives more specific information"});
    Closing();
}

void HelpCIFCbk(char*, int& status) {
    status = 0;
    KxHelpTitle("Command Input Files");
    // An empty string in the list yields a line holding just the indent, which separates the
    // groups of the text.
    Lines({"A command input file holds line mode commands, comments and",
           "programming mode expressions. Several files may be open at a time,",
           "and a file may open another. Reading stops at the end of a file or", "after the requested number of lines.",
           "", "@name [n]   opens the file and reads it (at most n lines)",
           "@ [n]       continues reading (at most n lines)", "@           alone on a line of a file halts its reading",
           "@..         closes the last file opened", "@?          lists the open files", "",
           "Lines read are echoed and journalled; expressions are logged as",
           "comments and their values as part of the command."});
    Closing();
}

void HelpLineCommCbk(char*, int& status) {
    status = 0;
    KxHelpTitle("Line mode - Manipulation of commands");
    Lines({"#          inserts a command within the command being given", "-?         shows the previous input",
           "LOOP END   repeat the enclosed input (neither may be abbreviated)", "..         aborts the command",
           "<<<        goes back to the previous loop or parenthesis",
           "CtrlC      interrupts the input or the processing"});
    Closing();
}

void HelpLineDefCbk(char*, int& status) {
    status = 0;
    KxHelpTitle("Line mode - Default values");
    Lines({"Default values are shown as /Default/.", ":  or an empty line accepts one default value,",
           ";  accepts default values until none remains or the command is complete.",
           "A numerical default is also the programming mode variable default."});
    Closing();
}

void HelpLineSelCbk(char*, int& status) {
    status = 0;
    // No Closing here, since KxHelpSelection already ends and shows the text.
    KxHelpSelection(true);
}

void HelpLineOtherCbk(char*, int& status) {
    status = 0;
    KxHelpTitle("Line mode - Special facilities");
    Lines({"!    gives an operating system command", "%    starts a comment",
           "$    goes into and out of programming mode", "\\    at the end of a line joins it with the next line"});
    Closing();
}

void HelpProgOverCbk(char*, int& status) {
    status = 0;
    KxHelpTitle("Programming mode");
    Lines({"Programming mode computes values and keeps them in variables while",
           "commands are given. A $ starts programming mode and the next $ ends it.",
           "See also the Expressions, Built In and Variables entries."});
    Closing();
}

void HelpProgExprCbk(char*, int& status) {
    status = 0;
    KxHelpTitle("Programming mode - Expressions");
    // The examples build on each other: a = 2 makes b = 2**2 + 1 = 5, and (2 + 5) / 2 is 3.5.
    // Changing one means recalculating the rest.
    Lines({"Operators: + - / * ** and parentheses", "name = expression    assigns the value to a variable",
           "? name  or  show name   displays a value", "",
           "Examples:", "   $ a = 2 $              gives the variable a the value 2",
           "   $ b = a**2 + 1 $       gives the variable b the value 5",
           "   $ (a+b)/2 $            is given to the command as 3.5"});
    Closing();
}

void HelpProgBuiltinCbk(char*, int& status) {
    status = 0;
    KxHelpTitle("Programming mode - Builtin facilities");
    KxHelpLine("show <name>    or: ? <name>   gives a description of <name>.");
    const char* headings[3] = {"Constants:", "Functions:", "Procedures:"};
    // The index selects both the heading and the kind of symbol listed, so the headings must stay
    // in the order KxTtySymList uses. Kind 3, the variables, has its own callback below.
    for (int kind = 0; kind < 3; ++kind) {
        KxHelpSubTitle(headings[kind]);
        KxTtySymList(kind);
    }
    Closing();
}

void HelpProgVarCbk(char*, int& status) {
    status = 0;
    KxHelpTitle("Programming mode - Variables");
    KxTtySymList(3);
    Closing();
}

}  // namespace kalbro::ui
