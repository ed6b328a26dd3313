// The menu description language: scanner, parser, variables, include files, references
// (RefCopy, RefJump) and the error exit.
#include "ui/item_tree/menu_reader.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <span>
#include <string_view>

#include "support/text_handling.h"
#include "ui/arguments/command_line.h"
#include "ui/item_tree/define_lists.h"
#include "ui/item_tree/item_values.h"
#include "ui/item_tree/item_conditions.h"
#include "ui/messages/messages.h"

namespace kalbro::ui {

namespace {

// Builds the MenuItem tree below the main window from description text and returns its menu bar.
// The KxRead functions wrap the text as an InputFile, and ReadInput sets up one Reader, reached
// through g_reader, for the whole run. Scan cuts the text into tokens, and the Parse functions
// look one token ahead in Reader::cur, create items with NewItem and pass attributes to KxAttrSet.
// A RefCopy or RefJump waits in Reader::refs until the definition of its label is read, so the
// reference must come before the definition. Errors in the text end the process, so the parser has
// no recovery paths.
constexpr std::array<const char*, kKeywordCount> kKeywords = {
    "Accel",     "ActTxt",      "Action",      "AppDef",     "AttDialogBox", "Bitmap",     "Bounds",       "CbkAcc",
    "CbkEch",    "CbkFil",      "CbkHlp",      "CbkPck",     "CbkUpd",       "Default",    "DefineList",   "Delete",
    "DialogBox", "Dirname",     "Double",      "Exit",       "Filename",     "Filter",     "FinalButtons", "FixedMenu",
    "Graphics",  "Height",      "HelpKey",     "Ident",      "IfAppState",   "IfFlag",     "IfState",      "Init",
    "Integer",   "Interrupt",   "JnlNewline",  "JnlReplace", "Label",        "LastAsDef",  "Length",       "Line",
    "List",      "ListBox",     "Loop",        "MListBox",   "Matrix",       "MenuBar",    "MenuButton",   "Name",
    "NoLabel",   "Nolog",       "NotFromList", "Obsolete",   "OptionButton", "OptionMenu", "PFListBox",    "PopUp",
    "PosGlob",   "PosInp",      "PosLab",      "Prompt",     "PullDownMenu", "PushButton", "QuelmDbs",     "QuelmJnl",
    "RadioBox",  "RadioButton", "Real",        "RefCopy",    "RefJump",      "Return",     "Select",       "Selection",
    "Separator", "SetState",    "Slider",      "Text",       "TextEdit",     "Tip",        "ToggleButton", "ToolBar",
    "TopLabel",  "Transient",   "Transparent", "Type",       "UpdateList",   "UpperCase",  "Validate",     "Width"};

// The keywords with their lengths, for the scanner's look-ups of every word it reads.
constexpr std::array<std::string_view, kKeywordCount> kKeywordViews = [] {
    // Each view covers a whole string literal, so data() is still zero-terminated; the scanner's
    // note prints it with %s and relies on that.
    std::array<std::string_view, kKeywordCount> views{};
    for (std::size_t i = 0; i < views.size(); ++i) views[i] = kKeywords[i];
    return views;
}();

// Attribute keywords: id and kind (0 text, 1 list, 2 integer, 3 position, 5 bounds, 6 routine,
// 7 flag).
struct AttrKeyword {
    std::string_view keyword;
    // Carried in AttrSetValue::id and compared with the kAtt constants. KxAttrSet also looks up
    // the kind by this id, so two rows must not share one.
    int id;
    int kind;
};
// Searched from the front by exact spelling, so the order of the rows is free. A new row also
// needs its keyword in kKeywords, or the scanner returns it as a plain word.
constexpr AttrKeyword kAttrKeywords[] = {
    {"ActTxt", 2, 0},      {"Accel", 0, 0},      {"Interrupt", 24, 0},   {"Loop", 32, 0},      {"SetState", 43, 0},
    {"TopLabel", 46, 0},   {"Tip", 45, 0},       {"Action", 1, 1},       {"Bitmap", 4, 1},     {"Default", 12, 1},
    {"HelpKey", 18, 1},    {"Ident", 19, 1},     {"IfAppState", 20, 1},  {"IfFlag", 21, 1},    {"IfState", 22, 1},
    {"JnlReplace", 26, 1}, {"List", 30, 1},      {"NotFromList", 35, 1}, {"Prompt", 40, 1},    {"Type", 49, 1},
    {"UpdateList", 50, 1}, {"Length", 29, 2},    {"Height", 17, 2},      {"Width", 55, 2},     {"PosGlob", 37, 3},
    {"PosLab", 39, 3},     {"PosInp", 38, 3},    {"Bounds", 5, 5},       {"CbkAcc", 6, 6},     {"CbkEch", 7, 6},
    {"CbkFil", 8, 6},      {"CbkHlp", 9, 6},     {"CbkPck", 10, 6},      {"CbkUpd", 11, 6},    {"AppDef", 3, 7},
    {"Delete", 13, 7},     {"Exit", 14, 7},      {"Filter", 15, 7},      {"Graphics", 16, 7},  {"Init", 23, 7},
    {"JnlNewline", 25, 7}, {"LastAsDef", 28, 7}, {"Line", 31, 7},        {"NoLabel", 33, 7},   {"Nolog", 34, 7},
    {"Obsolete", 36, 7},   {"Return", 41, 7},    {"Select", 42, 7},      {"Transient", 47, 7}, {"Transparent", 48, 7},
    {"UpperCase", 51, 7},  {"Validate", 52, 7},
};

// For an input field, kind tells which sort of value it holds, 1 to 7; for the other item types it
// is 0.
struct ItemKeyword {
    std::string_view keyword;
    int type;
    int kind;
};
// MenuBar, PopUp, ToolBar and DefineList are absent because ParseEntry handles them at the top
// level; inside a block they are syntax errors.
constexpr ItemKeyword kItemKeywords[] = {
    {"AttDialogBox", kAttDialogBox, 0},
    {"DialogBox", kDialogBox, 0},
    {"FinalButtons", kFinalButtons, 0},
    {"FixedMenu", kFixedmenu, 0},
    {"Label", kLabel, 0},
    {"ListBox", kListBox, 0},
    {"Matrix", kMatrix, 0},
    {"MenuButton", kMenuButton, 0},
    {"MListBox", kMListBox, 0},
    {"OptionButton", kOptionButton, 0},
    {"OptionMenu", kOptionMenu, 0},
    {"PFListBox", kPFListBox, 0},
    {"PullDownMenu", kPullDown, 0},
    {"PushButton", kPushButton, 0},
    {"RadioBox", kRadioBox, 0},
    {"RadioButton", kRadioButton, 0},
    {"Selection", kSelection, 0},
    {"Separator", kSeparator, 0},
    {"Slider", kSlider, 0},
    {"TextEdit", kTextEdit, 0},
    {"ToggleButton", kToggleButton, 0},
    {"Integer", kInputField, 1},
    {"Real", kInputField, 2},
    {"Double", kInputField, 3},
    {"Name", kInputField, 4},
    {"Filename", kInputField, 5},
    {"Dirname", kInputField, 6},
    {"Text", kInputField, 7},
};

// Returns a pointer into the static table, or null when the word names no item. ParseMember uses
// the null result to tell item keywords from the rest.
const ItemKeyword* FindItemKeyword(std::string_view k) {
    for (const auto& r : kItemKeywords)
        if (k == r.keyword) return &r;
    return nullptr;
}

const AttrKeyword* FindAttrKeyword(std::string_view k) {
    for (const auto& r : kAttrKeywords)
        if (k == r.keyword) return &r;
    return nullptr;
}

// ---------------------------------------------------------------- variables

struct Variable {
    std::string name;
    double value;
};

// A variable is known by its index in vars, which tokens carry, so entries are appended and not
// removed one by one. KxDescVarReset drops the whole table.
struct VariableTable {
    std::vector<Variable> vars;
    bool started = false;
};

VariableTable& Vars() {
    static VariableTable table;
    return table;
}

// Fills in the predefined variables on first use. The look-up, the definition and ReadInput each
// call it, so the table is ready whichever comes first.
void StartVariables() {
    auto& t = Vars();
    // Without this test each look-up would append the thirteen predefined names again.
    if (t.started) return;
    t.started = true;
    const FontMetrics m = WiFontMetrics();
    // With a border of 2, a character height of 16 and a line factor of 0.1 this is 0.25 + 0.6 + 1
    // = 1.85, so hlb is 1.85, hpf 3.15 and hmx 5.05.
    const float c = 2.0f * m.border / m.charHeight + 6.0f * m.lineFactor + 1.0f;
    const std::pair<const char*, float> pre[] = {{"iop", 0.0f},
                                                 {"hop", 1.1f},
                                                 {"hpb", 1.1f},
                                                 {"hlb", c},
                                                 {"hpf", c + 1.3f},
                                                 {"hmx", c + 3.2f},
                                                 {"ytb", 0.5f},
                                                 {"wtb", 26.02f / m.charWidth},
                                                 {"htb", 23.02f / m.charHeight + 0.3f},
                                                 {"btm", 0.5f},
                                                 {"ybt", 0.2f},
                                                 {"xAC", 26.0f},
                                                 {"xOA", 40.0f}};
    for (const auto& [name, value] : pre) t.vars.push_back({name, static_cast<double>(value)});
}

// ---------------------------------------------------------------- reader state

enum class Tok { Eof, Word, Var, Keyword, String, Int, Real, Include, Punct };

// The kind decides which fields count: number for Int and Real, integer for Int alone, var for
// Var, punct for Punct. A default token is Eof, which Scan returns at the end of the input.
struct Token {
    Tok kind = Tok::Eof;
    std::string text;
    double number = 0.0;
    long long integer = 0;
    int var = -1;
    char punct = 0;
};

// One open input with its reading position. The views in ownViews point at the strings in own:
// moving the struct keeps them valid because the vector's storage moves along, while a copy would
// still point into the source.
struct InputFile {
    std::string name;                         // empty for the built-in text
    std::vector<std::string> own;             // the lines read from a file
    std::vector<std::string_view> ownViews;   // the lines read, own or the caller's
    std::span<const std::string_view> given;  // or the caller's lines, read where they are
    // Non-null given wins, so a caller's span is read without being copied; otherwise ownViews is
    // used, which is empty for an empty input.
    std::span<const std::string_view> lines() const {
        return given.data() != nullptr ? given : std::span<const std::string_view>(ownViews);
    }
    // Index of the current entry of lines(), and pos the next byte in it. These drive the reading,
    // while lineCount serves the error messages.
    std::size_t line = 0;
    std::size_t pos = 0;
    // Raised for each newline the scanner meets, including one inside an entry, so it can run
    // ahead of the index in line.
    int lineCount = 1;
    std::string identity;  // canonical path, for the self-include check
};

// A RefCopy or RefJump whose label is not defined yet. For a RefCopy, item is the parent the copy
// goes below; for a RefJump it is the button that jumps.
struct Reference {
    bool copy = true;
    std::string label;
    MenuItem* item = nullptr;
    // Holds the place among the siblings where the copy will go. It is null for a RefJump and
    // again once the copy is placed, which is how ReadInput finds the ones left over.
    MenuItem* placeholder = nullptr;
    int line = 0;
    // Attributes written after the RefCopy. They are kept unchecked, at most 20, and applied when
    // the real item exists.
    std::vector<AttrSetValue> attrs;
};

struct Reader {
    // The item whose block is being read; new items are created below it.
    MenuItem* parent = nullptr;
    // The item declared last. Attributes go to it, and the next opening brace opens its block.
    MenuItem* item = nullptr;
    // Usually the type of item, but kRefType after a RefCopy, which makes KxAttrSet store
    // attributes in the last reference instead of setting them.
    int type = 0;
    MenuItem* menuBar = nullptr;
    std::vector<Reference> refs;
    std::vector<InputFile> stack;
    // Hint about a word that differs from a keyword in case alone. Fail prints it first, and the
    // next word scanned clears it.
    std::string note;
    // Scanner mode inside a range such as [0:10], where numbers are read as reals and words are
    // skipped.
    bool bounds = false;
    Token cur;
    int depth = 0;
    // label definition in progress
    bool inDefinition = false;
    // The first item NewItem creates while inDefinition is set, which is the root of the subtree
    // the label stands for.
    MenuItem* definitionItem = nullptr;
};

// Set by ReadInput for the length of one read. The scanner and parser use it without a null test,
// so they must not be called outside a read.
Reader* g_reader = nullptr;

// Shows the message with the chain of open files and ends the process with status 1. Callers pass
// an empty text when the cause has already been reported, and then the box gives just the place.
[[noreturn]] void Fail(const std::string& specific) {
    Reader& r = *g_reader;
    std::string text;
    if (!r.note.empty()) text += r.note + "\n";
    if (!specific.empty()) {
        text += specific;
        if (specific.back() != '\n') text += "\n";
    }
    const int line = r.stack.empty() ? 0 : r.stack.back().lineCount;
    text += "Error near line " + std::to_string(line);
    if (!r.stack.empty() && !r.stack.back().name.empty()) {
        text += " in " + r.stack.back().name + "\n";
        // Starts at the file that includes the innermost one and goes outwards: with three open
        // files i is 1, then 0, and with one file the loop does not run.
        for (std::size_t i = r.stack.size() - 1; i-- > 0;)
            text += "Included at line " + std::to_string(r.stack[i].lineCount) + " in " + r.stack[i].name + "\n";
    } else {
        text += " in menu description (built-in)\n";
    }
    KxMenuErrorBox(text);
    std::exit(1);
}

void ErrorOut(const std::string& text) {
    // Flushed first so that the characters the scanner has copied to stdout come out before the
    // error.
    std::fflush(stdout);
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
}

// ---------------------------------------------------------------- scanner

// Next character of the input; -1 at the end of the outermost input. The end of an include
// file closes it and reading continues in the including file.
int ReadCharAtLineEnd() {
    Reader& r = *g_reader;
    while (!r.stack.empty()) {
        InputFile& f = r.stack.back();
        if (f.line < f.lines().size()) {
            const std::string_view l = f.lines()[f.line];
            if (f.pos < l.size()) return static_cast<unsigned char>(l[f.pos++]);
            // Lines are stored without their newline, so one is supplied here. It ends words and
            // comments and lets Scan count the line.
            ++f.line;
            f.pos = 0;
            return '\n';
        }
        // The outermost input stays on the stack, so further calls keep returning -1 and Fail can
        // still name the file and line.
        if (r.stack.size() == 1) return -1;
        // This destroys the include file's text and any reference to its InputFile. Tokens keep
        // their own copies, and Scan fetches the top of the stack anew after each ReadChar.
        r.stack.pop_back();
    }
    return -1;
}

// Does not look past the end of an include file: it returns -1 there, although ReadChar would go
// on in the including file.
inline int PeekChar() {
    Reader& r = *g_reader;
    if (r.stack.empty()) return -1;
    InputFile& f = r.stack.back();
    if (f.line < f.lines().size()) {
        const std::string_view l = f.lines()[f.line];
        if (f.pos < l.size()) return static_cast<unsigned char>(l[f.pos]);
        return '\n';
    }
    return -1;
}

// The scanner's character reader: a character within the current line is taken here, the
// line's end and the end of an input by ReadCharAtLineEnd.
inline int ReadChar() {
    const int c = PeekChar();
    // A newline here is either the line's end or one stored inside the line; ReadCharAtLineEnd
    // tells them apart by pos.
    if (c == '\n' || c == -1) return ReadCharAtLineEnd();
    ++g_reader->stack.back().pos;
    return c;
}

// The newline is handed out before its file is closed, so the count goes to the file the line
// belongs to.
void CountLine() {
    if (!g_reader->stack.empty()) ++g_reader->stack.back().lineCount;
}

// Bytes of 128 and above are ruled out before isalpha, so the locale cannot turn them into
// letters.
bool Letter(int c) { return c >= 0 && c < 128 && std::isalpha(c); }
bool Digit(int c) { return c >= '0' && c <= '9'; }

// Reads an unsigned number whose first character is already taken. A sign is a token of its own
// and is handled by ParsePrimary. 12 gives Int, 1.5e3 gives Real 1500.
Token ScanNumber(int first) {
    std::string s(1, static_cast<char>(first));
    bool real = first == '.';
    while (Digit(PeekChar())) s += static_cast<char>(ReadChar());
    if (!real && PeekChar() == '.') {
        real = true;
        s += static_cast<char>(ReadChar());
        while (Digit(PeekChar())) s += static_cast<char>(ReadChar());
    } else if (real) {
        // a point followed by digits
    }
    if (PeekChar() == 'e' || PeekChar() == 'E') {
        // An exponent needs digits after its optional sign.
        InputFile& f = g_reader->stack.back();
        const std::string_view l = f.lines()[f.line];
        // f.pos stands on the e, so p looks beyond it before anything is consumed. In 2e+ no digit
        // follows, so the token is Int 2 and the e is left to be read as a word.
        std::size_t p = f.pos + 1;
        if (p < l.size() && (l[p] == '+' || l[p] == '-')) ++p;
        if (p < l.size() && Digit(static_cast<unsigned char>(l[p]))) {
            real = true;
            while (f.pos < p) s += static_cast<char>(ReadChar());
            while (Digit(PeekChar())) s += static_cast<char>(ReadChar());
        }
    }
    Token t;
    t.text = s;
    t.number = std::strtod(s.c_str(), nullptr);
    // Inside a range even a whole number becomes Real; ParsePrimary takes its value from number.
    if (real || g_reader->bounds) {
        t.kind = Tok::Real;
    } else {
        t.kind = Tok::Int;
        // A value too large for long long is clamped by strtoll to the largest one instead of
        // failing.
        t.integer = std::strtoll(s.c_str(), nullptr, 10);
    }
    return t;
}

// Returns the next token, skipping blanks, comments and stray characters. Order matters: blanks
// and comments are handled before the range mode, so they work in both modes, and keywords are
// tried before variables.
Token Scan() {
    Reader& r = *g_reader;
    while (true) {
        int c = ReadChar();
        if (c == -1) return Token{};
        if (c == '\n') {
            CountLine();
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r') {
            // The blanks after it on its line are skipped at once.
            InputFile& f = r.stack.back();
            const std::string_view l = f.lines()[f.line];
            while (f.pos < l.size() && (l[f.pos] == ' ' || l[f.pos] == '\t' || l[f.pos] == '\r')) ++f.pos;
            continue;
        }
        if (c == '%') {
            // A comment runs to the end of its line.
            InputFile& f = r.stack.back();
            const std::string_view l = f.lines()[f.line];
            // The newline stays unread so that the next turn counts it. A failed find gives npos,
            // the largest size_t, which min turns into the line's length.
            f.pos = std::min(l.find('\n', f.pos), l.size());
            continue;
        }
        if (r.bounds) {
            if (Digit(c) || (c == '.' && Digit(PeekChar()))) return ScanNumber(c);
            if (c == ':' || c == '+' || c == '-') return Token{Tok::Punct, std::string(1, char(c)), 0, 0, -1, char(c)};
            // A star here is the open high end of a range such as [0:*, so like a closing bracket
            // it ends the mode. The opening star of *:10] is met in normal mode further down.
            if (c == ']' || c == '>' || c == '*') {
                r.bounds = false;
                return Token{Tok::Punct, std::string(1, char(c)), 0, 0, -1, char(c)};
            }
            continue;  // words and other characters are skipped here
        }
        if (Letter(c)) {
            // The letter came from the current line, and a word ends at the line's end: the rest of
            // the word is taken from the line at once.
            InputFile& f = r.stack.back();
            const std::string_view l = f.lines()[f.line];
            std::size_t end = f.pos;
            // A word is made of letters and digits alone: A_B gives A, then an underscore that is
            // copied out, then B.
            while (end < l.size() &&
                   (Letter(static_cast<unsigned char>(l[end])) || Digit(static_cast<unsigned char>(l[end]))))
                ++end;
            Token t;
            std::string& w = t.text;
            w.reserve(end - f.pos + 1);
            w += static_cast<char>(c);
            w.append(l, f.pos, end - f.pos);
            f.pos = end;
            // The hint concerns the latest word alone; an older one must not appear with an
            // unrelated error.
            r.note.clear();
            // The exact spelling of a keyword wins over a variable of the same name.
            const int k = KxKeywordFind(w);
            if (k >= 0) {
                t.kind = Tok::Keyword;
                return t;
            }
            // A near match is noted, not refused, since the word may be a proper label or variable
            // name. Or-ing with 0x20 puts an ASCII letter in lower case.
            for (const std::string_view kw : kKeywordViews) {
                // A word holds no blanks, so only a keyword of its length can match it.
                // Both begin with a letter: their first letters are compared first.
                if (kw.size() == w.size() && (kw[0] | 0x20) == (w[0] | 0x20) && support::SameTextNoCase(kw, w)) {
                    char line[300];
                    std::snprintf(line, sizeof line, "NOTE: %s looks like %s, but uses different case.", w.c_str(),
                                  kw.data());
                    r.note = line;
                    break;
                }
            }
            // Variable names are matched without regard to case, unlike keywords.
            const int v = KxDescVarFind(w);
            if (v >= 0) {
                t.kind = Tok::Var;
                t.var = v;
                return t;
            }
            t.kind = Tok::Word;
            return t;
        }
        if (Digit(c) || (c == '.' && Digit(PeekChar()))) return ScanNumber(c);
        if (c == '"') {
            std::string value;
            // Length of value just after the last doubled quote, needed when the string turns out
            // not to be closed on its line.
            std::size_t lastQuote = std::string::npos;
            bool closed = false;
            // The quote came from the current line; a string ends with it, a doubled quote stands
            // for one quote.
            InputFile& f = r.stack.back();
            const std::string_view l = f.lines()[f.line];
            while (true) {
                const std::size_t stop = std::min(l.find_first_of("\"\n", f.pos), l.size());
                value.append(l, f.pos, stop - f.pos);
                f.pos = stop;
                if (stop == l.size() || l[stop] == '\n') break;
                // Past the quote, the next character decides: another quote means a doubled one,
                // anything else means the string has ended.
                ++f.pos;
                if (f.pos < l.size() && l[f.pos] == '"') {
                    ++f.pos;
                    value += '"';
                    lastQuote = value.size();
                    continue;
                }
                closed = true;
                break;
            }
            // An unclosed string keeps its text up to the last doubled quote. For "ab""cd without
            // a closing quote, lastQuote is 3 and the value is ab followed by one quote; with no
            // doubled quote the value is empty and ends the program below.
            if (!closed) value = lastQuote == std::string::npos ? std::string() : value.substr(0, lastQuote);
            // Also met by a plain pair of quotes, so the parser can count on a String token having
            // text.
            if (value.empty()) {
                const int line = r.stack.empty() ? 0 : r.stack.back().lineCount;
                char text[120];
                std::snprintf(text, sizeof text, "SCAN:Character constant cannot be empty.Line %d\n", line);
                ErrorOut(text);
                std::exit(1);
            }
            Token t;
            t.kind = Tok::String;
            t.text = value;
            return t;
        }
        if (c == '#') {
            InputFile& f = r.stack.back();
            if (f.line < f.lines().size()) {
                // The # has been read, so f.pos is at most the line's length and substr does not
                // throw; a shorter rest fails the comparison and the # is treated as a stray
                // character.
                const std::string_view rest = f.lines()[f.line].substr(f.pos, 7);
                if (rest == "include" || rest == "INCLUDE") {
                    f.pos += 7;
                    Token t;
                    t.kind = Tok::Include;
                    t.text = "#include";
                    return t;
                }
            }
        }
        // strchr also finds the terminating zero of its string, so a zero byte in the input is
        // excluded by the second test.
        if (std::strchr(":{}(),=+-", c) != nullptr && c != 0)
            return Token{Tok::Punct, std::string(1, char(c)), 0, 0, -1, char(c)};
        if (c == '[' || c == '<' || c == '*') {
            // The mode has to change here and not in ParseRange: the parser's next Advance already
            // scans the first token inside the range.
            r.bounds = true;
            return Token{Tok::Punct, std::string(1, char(c)), 0, 0, -1, char(c)};
        }
        std::fputc(c, stdout);  // any other character is skipped and copied out
    }
}

// Overwrites the current token, so callers copy its text first if they need it later.
void Advance() { g_reader->cur = Scan(); }

bool IsPunct(char p) { return g_reader->cur.kind == Tok::Punct && g_reader->cur.punct == p; }

bool IsKeyword(std::string_view k) { return g_reader->cur.kind == Tok::Keyword && g_reader->cur.text == k; }

[[noreturn]] void Syntax() { Fail("syntax error"); }

// Checks the current token and scans the next one, so on return cur already holds what follows the
// mark.
void Expect(char p) {
    if (!IsPunct(p)) Syntax();
    Advance();
}

void Enter() {
    // Blocks, parentheses and repeated signs recurse, so this limit bounds the call stack for
    // deeply nested input.
    if (++g_reader->depth > 500) Fail("yacc stack overflow");
}

void Leave() { --g_reader->depth; }

// ---------------------------------------------------------------- expressions

double ParseExpr();

// A sign applies to the operand right after it: -2+5 is read as (-2)+5 and gives 3.
double ParsePrimary() {
    Reader& r = *g_reader;
    Enter();
    double v = 0.0;
    if (r.cur.kind == Tok::Int) {
        v = static_cast<double>(r.cur.integer);
        Advance();
    } else if (r.cur.kind == Tok::Real) {
        v = r.cur.number;
        Advance();
    } else if (r.cur.kind == Tok::Var) {
        // The value is taken at this moment; a later assignment to the variable does not change
        // what was computed from it.
        v = KxDescVarValue(r.cur.var);
        Advance();
    } else if (IsPunct('-')) {
        Advance();
        v = -ParsePrimary();
    } else if (IsPunct('+')) {
        Advance();
        v = ParsePrimary();
    } else if (IsPunct('(')) {
        Advance();
        v = ParseExpr();
        Expect(')');
    } else {
        Syntax();
    }
    Leave();
    return v;
}

double ParseExpr() {
    double v = ParsePrimary();
    // Works from left to right, so 10-4-3 is (10-4)-3 = 3. There is no multiplication, since the
    // star belongs to ranges.
    while (IsPunct('+') || IsPunct('-')) {
        const bool plus = IsPunct('+');
        Advance();
        const double w = ParsePrimary();
        v = plus ? v + w : v - w;
    }
    return v;
}

// ---------------------------------------------------------------- labels and attributes

TextList ParseLabel() {
    Reader& r = *g_reader;
    TextList l;
    if (r.cur.kind == Tok::String) {
        l.push_back(r.cur.text);
        Advance();
        return l;
    }
    Expect('(');
    // Empty parentheses are a syntax error, so an empty label in ParseDeclaration means that none
    // was written.
    if (r.cur.kind != Tok::String) Syntax();
    l.push_back(r.cur.text);
    Advance();
    while (IsPunct(',')) {
        Advance();
        if (r.cur.kind != Tok::String) Syntax();
        l.push_back(r.cur.text);
        Advance();
    }
    Expect(')');
    return l;
}

// Reads one range. [0:10> gives lowCode 2, low 0, high 10 and highCode 3; a star at either end
// gives code 0 there.
BoundsRange ParseRange() {
    BoundsRange b;
    if (IsPunct('[') || IsPunct('<')) {
        b.lowCode = IsPunct('[') ? 2 : 1;
        Advance();
        b.low = ParseExpr();
    } else if (IsPunct('*')) {
        Advance();
        b.lowCode = 0;
        b.low = std::numeric_limits<double>::min();
    } else {
        Syntax();
    }
    Expect(':');
    // A starred high end completes the range by itself, without a closing bracket.
    if (IsPunct('*')) {
        Advance();
        b.highCode = 0;
        b.high = std::numeric_limits<double>::max();
        return b;
    }
    b.high = ParseExpr();
    if (IsPunct(']'))
        b.highCode = 4;
    else if (IsPunct('>'))
        b.highCode = 3;
    else
        Syntax();
    Advance();
    return b;
}

BoundsList ParseBounds() {
    BoundsList l;
    // The parenthesis is read in normal mode. Each range switches the mode off at its end, which
    // lets the comma and the closing parenthesis arrive as tokens.
    if (IsPunct('(')) {
        Advance();
        l.push_back(ParseRange());
        while (IsPunct(',')) {
            Advance();
            l.push_back(ParseRange());
        }
        Expect(')');
        return l;
    }
    l.push_back(ParseRange());
    return l;
}

// Must hold before ParseAttribute is called, which uses the table row without a null test.
bool AtAttribute() { return g_reader->cur.kind == Tok::Keyword && FindAttrKeyword(g_reader->cur.text) != nullptr; }

void ApplyAttribute(const AttrSetValue& v);

// Except for flags and bounds, the kind of value follows from the token found and not from the
// keyword. KxAttrSet then compares it with what the keyword expects.
void ParseAttribute() {
    Reader& r = *g_reader;
    const AttrKeyword* k = FindAttrKeyword(r.cur.text);
    Advance();
    AttrSetValue v;
    v.id = k->id;
    // A flag takes no value from the text; KxAttrSet supplies 1 for it.
    if (k->kind == 7) {
        v.kind = kValRoutine;
        ApplyAttribute(v);
        return;
    }
    v.hasValue = true;
    if (k->kind == 5) {
        v.kind = kValBounds;
        v.value = ParseBounds();
    } else if (r.cur.kind == Tok::String) {
        // A single string given to a list attribute becomes a list of one, so Prompt "x" means the
        // same as Prompt ("x").
        v.kind = k->kind == 1 ? kValList : kValText;
        if (k->kind == 1)
            v.value = TextList{r.cur.text};
        else
            v.value = r.cur.text;
        Advance();
    } else if (IsPunct('(')) {
        Advance();
        if (r.cur.kind == Tok::String) {
            TextList l{r.cur.text};
            Advance();
            while (IsPunct(',')) {
                Advance();
                if (r.cur.kind != Tok::String) Syntax();
                l.push_back(r.cur.text);
                Advance();
            }
            Expect(')');
            v.kind = kValList;
            v.value = l;
        } else {
            // With hop at its starting value, (hop+1, 2) gives x about 2.1 and y 2.
            const double x = ParseExpr();
            Expect(',');
            const double y = ParseExpr();
            Expect(')');
            v.kind = kValPos;
            v.value = KxPosNew(x, y);
        }
    } else if (r.cur.kind == Tok::Int) {
        v.kind = kValInt;
        v.value = static_cast<std::int32_t>(r.cur.integer);
        Advance();
    } else if (r.cur.kind == Tok::Word) {
        v.kind = kValRoutine;
        v.value = r.cur.text;
        Advance();
    } else {
        // Nothing usable follows the keyword. No expected kind equals -1, so KxAttrSet reports an
        // argument error; Width 2.5 and Width -5 end up here because neither starts with an Int
        // token.
        v.kind = -1;
        v.hasValue = false;
    }
    ApplyAttribute(v);
}

void ParseAttributes() {
    while (AtAttribute()) ParseAttribute();
}

void ApplyAttribute(const AttrSetValue& v) {
    Reader& r = *g_reader;
    // The text is empty because KxAttrSet has already shown the cause; Fail adds the place.
    if (KxAttrSet(v, r.type, r.item) == 0) Fail("");
}

// ---------------------------------------------------------------- items

MenuItem* NewItem(MenuItem* parent, int type, int kind) {
    MenuItem* item = KxMenuItemNew(parent, type, kind);
    if (item == nullptr) Fail("");
    // Children created later in the definition leave this alone, so it stays the root of the
    // subtree.
    if (g_reader->inDefinition && g_reader->definitionItem == nullptr) g_reader->definitionItem = item;
    return item;
}

MenuItem* Placeholder(MenuItem* parent) {
    MenuItem* p = KxMenuItemAlloc(kPlaceholder);
    if (p == nullptr) Fail("");
    // Added where the reading stands now, so that siblings declared after the RefCopy come after
    // its copy.
    KxMenuItemAppend(parent, p);
    return p;
}

// The button a DialogBox goes below.
MenuItem* DialogHolder(MenuItem* parent) {
    const int t = parent->type;
    // A menu bar gets a new menu button and the four button types hold the dialog themselves;
    // below any other parent a push button is made for it.
    if (t == kMenuBar) return NewItem(parent, kMenuButton, 0);
    if (t == kMenuButton || t == kOptionButton || t == kPushButton || t == kRadioButton) return parent;
    return NewItem(parent, kPushButton, 0);
}

void ParseBlock();

// Creates one item with its label and attributes. Its block is not read here: r.item is left
// pointing at it, and the brace that follows is the next member of the enclosing block.
void ParseDeclaration() {
    Reader& r = *g_reader;
    const ItemKeyword* k = FindItemKeyword(r.cur.text);
    const std::string keyword = r.cur.text;
    Advance();
    TextList label;
    if (r.cur.kind == Tok::String || IsPunct('(')) label = ParseLabel();
    if (k->type == kFixedmenu || k->type == kSlider) Fail("The menu item " + keyword + " is not yet implemented");
    const std::string name = k->type == kInputField ? KxFieldKindName(k->kind) : KxMenuItemTypeName(k->type);
    const bool noLabel = k->type == kAttDialogBox || k->type == kFinalButtons || k->type == kSeparator;
    if (noLabel && !label.empty()) Fail(name + " cannot have a label.");
    // After this check label[0] exists for the pull-down comparison below.
    if (!noLabel && label.empty()) Fail(name + " must have a label.");
    MenuItem* item = nullptr;
    if (k->type == kPullDown) {
        // A pull-down menu with a label already present under this parent, ignoring case, is
        // continued instead of created twice. If several match, the last is taken.
        for (MenuItem* c = r.parent->child; c != nullptr; c = c->next)
            if (c->type == kPullDown && !c->label.empty() && support::SameTextNoCase(c->label[0], label[0])) item = c;
    }
    if (item == nullptr) {
        // Tests the declared type against the written parent, before DialogHolder may put a button
        // in between.
        if (LegalMenuChild(r.parent->type, k->type) == 0) Fail("");
        if (k->type == kDialogBox) {
            MenuItem* holder = DialogHolder(r.parent);
            item = NewItem(holder, kDialogBox, 0);
        } else {
            item = NewItem(r.parent, k->type, k->kind);
        }
        // A pull-down menu that is continued keeps the label it was given first.
        item->label = label;
    }
    // Both must be set before the attributes are read, since ApplyAttribute passes them on.
    r.item = item;
    r.type = k->type;
    ParseAttributes();
}

// Reads RefCopy or RefJump, an item keyword and a label word. The reference is stored and takes
// effect when ParseDefinition meets the label.
void ParseReference() {
    Reader& r = *g_reader;
    const bool copy = r.cur.text == "RefCopy";
    Advance();
    if (r.cur.kind != Tok::Keyword || FindItemKeyword(r.cur.text) == nullptr) Syntax();
    const ItemKeyword* k = FindItemKeyword(r.cur.text);
    Advance();
    // A word that is already a variable arrives as Var and is refused, so a label cannot share its
    // name with a variable.
    if (r.cur.kind != Tok::Word) Syntax();
    Reference ref;
    ref.copy = copy;
    ref.label = r.cur.text;
    ref.line = r.stack.back().lineCount;
    Advance();
    if (copy) {
        MenuItem* holder = r.parent;
        // The holding button is settled now, so when the definition is read below it DialogHolder
        // returns that button and creates no second one.
        if (k->type == kDialogBox) {
            holder = DialogHolder(r.parent);
            r.item = holder;
        }
        ref.item = holder;
        ref.placeholder = Placeholder(holder);
        // Has to come before the attributes are read, because KxAttrSet stores them in the last
        // reference.
        r.refs.push_back(std::move(ref));
        r.type = kRefType;
        ParseAttributes();
        return;
    }
    const int t = r.parent->type;
    if (t != kOptionButton && t != kPushButton && t != kRadioButton) {
        std::printf("Cannot set a RefJump on a menuitem of type: %s", KxMenuItemTypeName(t).c_str());
        std::fflush(stdout);
        Fail("");
    }
    // The enclosing button is what jumps. No attributes are read for a RefJump, so one written
    // after it is a syntax error.
    ref.item = r.parent;
    r.refs.push_back(std::move(ref));
}

void ParseAssignment() {
    Reader& r = *g_reader;
    // Copied because Advance replaces the current token.
    const Token name = r.cur;
    Advance();
    Expect('=');
    const double v = ParseExpr();
    // A known name is changed in place through its index; a new one is appended to the table.
    if (name.kind == Tok::Var) {
        KxDescVarSet(name.var, v);
    } else if (KxDescVarDefine(name.text, v) < 0) {
        Fail("Too many variables. Cannot create " + name.text);
    }
}

void ParseInclude() {
    Reader& r = *g_reader;
    Advance();
    if (r.cur.kind != Tok::String) Syntax();
    const std::string name = r.cur.text;
    std::vector<std::string> candidates;
    // A directory counts when its environment variable is set and not empty. The file is looked
    // for in these places alone, not beside the including file.
    const auto add = [&](const char* var, const char* middle) {
        const char* v = std::getenv(var);
        if (v != nullptr && *v != '\0') candidates.push_back(std::string(v) + middle + name);
    };
    add("QUELM_WRK", "/");
    add("QUELM_MAIN", "/inc/");
    add("QUELM_OFF", "/inc/");
    // The first candidate that opens wins, so a file under QUELM_WRK hides one of the same name
    // under the other two.
    for (const auto& path : candidates) {
        std::error_code dirError;
        // Opening a directory as a stream can succeed on some systems, so directories are ruled
        // out beforehand.
        if (std::filesystem::is_directory(path, dirError)) continue;
        std::ifstream in(path);
        if (!in) continue;
        std::error_code ec;
        std::string identity = std::filesystem::weakly_canonical(path, ec).string();
        if (ec) identity = path;
        // Compares with the files that are open now. Including a file again after it has been
        // closed is allowed; including it from within itself would not end.
        for (const auto& f : r.stack)
            if (!f.identity.empty() && f.identity == identity) Fail("Menu file includes itself: " + name);
        InputFile file;
        file.name = path;
        file.identity = identity;
        std::string line;
        while (std::getline(in, line)) file.own.push_back(line);
        // Made after the last line is in, because a growing vector moves its strings and would
        // leave the views dangling.
        file.ownViews.assign(file.own.begin(), file.own.end());
        r.stack.push_back(std::move(file));
        // Follows the push so that the next token comes from the included file. The including
        // file's position is already past the name and is taken up again when this one ends.
        Advance();
        return;
    }
    char text[600];
    std::snprintf(text, sizeof text, "Cannot open menu file: %s", name.c_str());
    Fail(text);
}

// Handles one thing inside a block. The brace case opens the block of the item declared just
// before it.
void ParseMember() {
    Reader& r = *g_reader;
    if (IsPunct('{')) {
        ParseBlock();
    } else if (r.cur.kind == Tok::Keyword && (r.cur.text == "RefCopy" || r.cur.text == "RefJump")) {
        ParseReference();
    } else if (r.cur.kind == Tok::Keyword && FindItemKeyword(r.cur.text) != nullptr) {
        ParseDeclaration();
    } else if (r.cur.kind == Tok::Include) {
        ParseInclude();
    } else if (r.cur.kind == Tok::Word || r.cur.kind == Tok::Var) {
        ParseAssignment();
    } else {
        Syntax();
    }
}

void ParseBlock() {
    Reader& r = *g_reader;
    Enter();
    Expect('{');
    MenuItem* saved = r.parent;
    // The block belongs to the item declared last, so without one there is nothing to open.
    if (r.item == nullptr) Syntax();
    r.parent = r.item;
    while (!IsPunct('}')) {
        if (r.cur.kind == Tok::Eof) Syntax();
        ParseMember();
    }
    Advance();
    r.parent = saved;
    // After the closing brace the enclosing item is current again, and its type with it.
    r.item = saved;
    r.type = saved != nullptr ? saved->type : 0;
    Leave();
}

// Applies what a RefCopy stored, now that the type is known. The message carries the reference's
// own line, because Fail would name the place where the definition is being read.
void ApplyStored(const Reference& ref, MenuItem* target) {
    for (const auto& v : ref.attrs) {
        if (KxAttrSet(v, target->type, target) == 0) {
            char text[400];
            std::snprintf(text, sizeof text, "Cannot set attribute from Ref: %s", ref.label.c_str());
            std::string t = text;
            std::snprintf(text, sizeof text, " at approx. line number %d\n", ref.line);
            ErrorOut(t + text);
            Fail("");
        }
    }
}

// The block of a label definition (after "WORD :") and the placing of its copies.
void ParseDefinition(const std::string& label) {
    Reader& r = *g_reader;
    // Indices are kept instead of pointers, since the references can move when the definition's
    // block adds more.
    std::vector<std::size_t> copies, jumps;
    for (std::size_t i = 0; i < r.refs.size(); ++i) {
        if (r.refs[i].label != label) continue;
        (r.refs[i].copy ? copies : jumps).push_back(i);
    }
    if (copies.empty()) Fail("There is no RefCopy to: " + label);
    // The definition is built at the first RefCopy's parent and later takes that placeholder's
    // place, so the first use needs no copy.
    MenuItem* holder = r.refs[copies[0]].item;
    r.item = holder;
    r.parent = holder->parent;
    r.inDefinition = true;
    // Cleared so that NewItem records the first item of this block and not one from an earlier
    // definition.
    r.definitionItem = nullptr;
    ParseBlock();
    r.inDefinition = false;
    // References of this label made inside the definition count as well (and are refused
    // below when their copy would land inside the subtree being copied).
    copies.clear();
    jumps.clear();
    for (std::size_t i = 0; i < r.refs.size(); ++i) {
        if (r.refs[i].label != label) continue;
        (r.refs[i].copy ? copies : jumps).push_back(i);
    }
    MenuItem* def = r.definitionItem;
    r.parent = ItemTree().mainWindow;
    r.item = nullptr;
    // An empty block, or one without an item declaration of its own, gives nothing to copy.
    if (def == nullptr) Syntax();
    // Starts at 1 because entry 0 is the definition itself.
    for (std::size_t n = 1; n < copies.size(); ++n) {
        MenuItem* copy = nullptr;
        {
            const Reference& given = r.refs[copies[n]];
            if (given.placeholder == nullptr) continue;
            if (KxItemIsAncestor(def, given.placeholder) || given.item == def)
                Fail("RefCopy to " + label + " inside its own definition");
            copy = KxMenuItemCopy(def, given.item);
        }
        if (copy == nullptr) Fail("");
        // The copy of the tree registers the RefJumps of its buttons in the references, which may
        // move them: this one is taken again after it.
        KxMenuItemCopyTree(def, copy);
        Reference& ref = r.refs[copies[n]];
        KxMenuItemReplace(ref.placeholder, copy);
        ref.placeholder = nullptr;
        ApplyStored(ref, copy);
        if (copy->type == kDialogBox &&
            ((ref.item->type == kPushButton && KxItemDialog(ref.item) == nullptr) || ref.item->type == kMenuButton))
            KxMenuItemCopyConds(copy, ref.item);
    }
    // Left until last: attributes written on the first RefCopy change the definition itself, and
    // applied earlier they would be carried into the other copies.
    Reference& first = r.refs[copies[0]];
    KxMenuItemReplace(first.placeholder, def);
    first.placeholder = nullptr;
    ApplyStored(first, def);
    // Registered under its label once it stands in its final place.
    if (def->type == kDialogBox) DialogBoxRegister(label, def);
    for (std::size_t j : jumps) {
        if (def->type != kDialogBox) Fail("RefJump can only refer to a DialogBox");
        KxMenuItemSetRefJump(r.refs[j].item, def);
    }
    // The references of this label are done; the others keep their order.
    std::erase_if(r.refs, [&label](const Reference& ref) { return ref.label == label; });
}

// A RefJump of a button is registered for its copies too.
void RefApplyHook(const MenuItem* source, MenuItem* copy) {
    if (g_reader == nullptr) return;
    // Gathered first and added afterwards, as appending to refs inside the loop would invalidate
    // its iterators.
    std::vector<Reference> added;
    for (const auto& ref : g_reader->refs) {
        if (!ref.copy && ref.item == source) {
            Reference c = ref;
            c.item = copy;
            added.push_back(std::move(c));
        }
    }
    for (auto& a : added) g_reader->refs.push_back(std::move(a));
}

void ParseMenubar() {
    Reader& r = *g_reader;
    const bool popup = r.cur.text == "PopUp";
    Advance();
    TextList label;
    if (r.cur.kind == Tok::String) {
        label.push_back(r.cur.text);
        Advance();
    }
    MenuItem* bar = nullptr;
    if (popup) {
        // Accepted in the same place as MenuBar; it creates no item, so what it holds is read
        // into a detached bar.
        bar = KxMenuItemAlloc(kMenuBar);
        if (bar == nullptr) Fail("");
        KxMenuItemInit(bar, kMenuBar);
        KxInstallHandlers(bar);
        // The bar knows its parent but is not added to the parent's children.
        bar->parent = ItemTree().mainWindow;
    } else if (r.menuBar != nullptr) {
        // A later MenuBar section adds to the first bar; a label given there is read and dropped.
        bar = r.menuBar;
    } else {
        if (LegalMenuChild(r.parent->type, kMenuBar) == 0) Fail("");
        bar = NewItem(r.parent, kMenuBar, 0);
        r.menuBar = bar;
        ItemTree().menuBar = bar;
        if (!label.empty()) bar->label = label;
        // Set before the attributes are read, so a Prompt attribute can still replace it.
        if (bar->prompt.empty()) bar->prompt = {"# "};
    }
    r.item = bar;
    r.type = kMenuBar;
    ParseAttributes();
    r.item = bar;
}

void ParseEntry() {
    Reader& r = *g_reader;
    MenuItem* main = ItemTree().mainWindow;
    // Each top-level entry starts from the main window again, whatever the previous one left as
    // parent.
    r.parent = main;
    if (IsKeyword("MenuBar") || IsKeyword("PopUp")) {
        ParseMenubar();
        if (!IsPunct('{')) Syntax();
        ParseBlock();
    } else if (IsKeyword("DefineList")) {
        Advance();
        if (r.cur.kind != Tok::String) Syntax();
        // Lists hang below the tree's root and not below the main window.
        MenuItem* list = ListNew(ItemTree().root);
        if (list == nullptr) Fail("");
        list->label = {r.cur.text};
        Advance();
        // A list needs at least one attribute; a label alone is refused.
        if (!AtAttribute()) Syntax();
        r.item = list;
        r.type = kDefineList;
        ParseAttributes();
    } else if (IsKeyword("ToolBar")) {
        Advance();
        if (r.cur.kind != Tok::String) Syntax();
        const std::string label = r.cur.text;
        Advance();
        MenuItem* bar = nullptr;
        // A tool bar with the same label, ignoring case, is continued, and the last match is
        // taken.
        for (MenuItem* c = main->child; c != nullptr; c = c->next)
            if (c->type == kToolBar && !c->label.empty() && support::SameTextNoCase(c->label[0], label)) bar = c;
        if (bar == nullptr) {
            bar = NewItem(main, kToolBar, 0);
            bar->label = {label};
        }
        r.item = bar;
        r.type = kToolBar;
        ParseAttributes();
        r.item = bar;
        ParseBlock();
    } else if (r.cur.kind == Tok::Word) {
        // A label definition or a variable definition: the token after the word decides.
        const Token word = r.cur;
        Advance();
        if (IsPunct(':')) {
            Advance();
            ParseDefinition(word.text);
        } else if (IsPunct('=')) {
            Advance();
            const double v = ParseExpr();
            // Repeats what ParseAssignment does, because the word and the equals sign have already
            // been consumed to tell the two forms apart.
            if (KxDescVarDefine(word.text, v) < 0) Fail("Too many variables. Cannot create " + word.text);
        } else {
            Syntax();
        }
    } else if (r.cur.kind == Tok::Var) {
        ParseAssignment();
    } else if (r.cur.kind == Tok::Include) {
        ParseInclude();
    } else {
        Syntax();
    }
}

MenuItem* ReadInput(MenuItem* mainWindow, InputFile input) {
    auto& tree = ItemTree();
    // An existing main window and root are kept, so a further read adds to the same tree.
    if (tree.mainWindow == nullptr) tree.mainWindow = mainWindow;
    if (tree.root == nullptr) tree.root = KxItemRoot(mainWindow);
    Reader reader;
    reader.parent = mainWindow;
    reader.stack.push_back(std::move(input));
    Reader* previous = g_reader;
    g_reader = &reader;
    // Lets the tree copy in ParseDefinition register the RefJumps of copied buttons with this
    // reader.
    KxSetRefApplyHook(RefApplyHook);
    StartVariables();
    Advance();
    // The text opens with the program's name and a colon, as in Kalbro:. A name that equals a
    // variable is accepted too.
    if (reader.cur.kind != Tok::Word && reader.cur.kind != Tok::Var) Syntax();
    if (tree.root != nullptr) tree.root->programName = reader.cur.text;
    Advance();
    Expect(':');
    // An optional start item follows the name, with kind 1 for QuelmDbs and 0 for QuelmJnl. A
    // startItemBuilder hook replaces KxJnlDbsCreate.
    if (IsKeyword("QuelmDbs") || IsKeyword("QuelmJnl")) {
        const int kind = IsKeyword("QuelmDbs") ? 1 : 0;
        Advance();
        MenuItem* start = KxMenuReaderHooks().startItemBuilder != nullptr
                              ? KxMenuReaderHooks().startItemBuilder(tree.root, kind)
                              : KxJnlDbsCreate(tree.root, kind);
        if (start == nullptr) Fail("");
        reader.item = start;
        // Kept apart from the item's own type, which is kDialogBox when KxJnlDbsCreate made it;
        // KxAttrSet uses this one to choose the start item's attribute rules.
        reader.type = kind == 1 ? kQuelmDbs : kQuelmJnl;
        ParseAttributes();
    }
    while (reader.cur.kind != Tok::Eof) ParseEntry();
    // Copies never placed leave no marker behind.
    for (auto& ref : reader.refs)
        if (ref.placeholder != nullptr) KxMenuItemUnlink(ref.placeholder);
    MenuItem* bar = reader.menuBar;
    g_reader = previous;
    KxSetRefApplyHook(nullptr);
    // Variables last for one read. This also drops any that were defined before it began.
    KxDescVarReset();
    // A description without a MenuBar entry ends the program.
    if (bar == nullptr) std::exit(1);
    return bar;
}

}  // namespace

// ---------------------------------------------------------------- public entries

const std::array<const char*, kKeywordCount>& KxDescKeywords() { return kKeywords; }

// Binary search, so kKeywords must stay in byte order, capitals before small letters: PFListBox
// stands before PopUp. Looking for List probes MListBox, Filter, Integer, LastAsDef and then List.
int KxKeywordFind(std::string_view word) {
    int lo = 0, hi = kKeywordCount - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int c = word.compare(kKeywordViews[static_cast<std::size_t>(mid)]);
        if (c == 0) return mid;
        if (c < 0)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return -1;
}

// Returns -1 for a word that is no attribute; 0 is a real id, that of Accel.
int KxKeywordAttrId(std::string_view keyword) {
    const AttrKeyword* k = FindAttrKeyword(keyword);
    return k == nullptr ? -1 : k->id;
}

int KxKeywordAttrKind(std::string_view keyword) {
    const AttrKeyword* k = FindAttrKeyword(keyword);
    return k == nullptr ? -1 : k->kind;
}

int KxDescVarDefine(std::string_view name, double value) {
    // Puts the predefined names at the lowest indices, before any that callers add.
    StartVariables();
    auto& t = Vars();
    // The limit includes the thirteen predefined variables, which leaves 187 for the text and
    // other callers. -1 tells the caller that the table is full.
    if (t.vars.size() >= 200) return -1;
    // No search for an existing name is made. KxDescVarFind returns the first match, so changing a
    // variable goes through KxDescVarSet.
    t.vars.push_back({std::string(name), value});
    return static_cast<int>(t.vars.size()) - 1;
}

void KxDescVarSet(int index, double value) {
    auto& t = Vars();
    // An index outside the table is ignored.
    if (index >= 0 && index < static_cast<int>(t.vars.size())) t.vars[static_cast<std::size_t>(index)].value = value;
}

int KxDescVarFind(std::string_view name) {
    StartVariables();
    const auto& t = Vars();
    for (std::size_t i = 0; i < t.vars.size(); ++i)
        if (support::SameTextNoCase(t.vars[i].name, name)) return static_cast<int>(i);
    return -1;
}

double KxDescVarValue(int index) {
    const auto& t = Vars();
    // An index outside the table, such as the -1 of a failed look-up, gives 0.
    if (index < 0 || index >= static_cast<int>(t.vars.size())) return 0.0;
    return t.vars[static_cast<std::size_t>(index)].value;
}

// Clears the started mark as well, so the next look-up fills the predefined variables again from
// the current font metrics.
void KxDescVarReset() { Vars() = VariableTable{}; }

// Makes the start item as a dialog box below the root, outside the main window's tree, and notes
// its kind on the root. Returns null without a root or when no item can be made.
MenuItem* KxJnlDbsCreate(MenuItem* root, int kind) {
    if (root == nullptr) return nullptr;
    MenuItem* start = KxMenuItemAlloc(kDialogBox);
    if (start == nullptr) return nullptr;
    KxMenuItemAppend(root, start);
    KxMenuItemInit(start, kDialogBox);
    KxInstallHandlers(start);
    start->label = {kind == 1 ? "QuelmDbs" : "QuelmJnl"};
    root->own.startKind = kind;
    return start;
}

// Returns 1 when the attribute was taken. Returning 0 makes KxAttrSet report that the attribute
// cannot be used with this item.
int KxSetQuelmJnlDbsAttrib(MenuItem* item, int id, const AttrValue& value) {
    if (item == nullptr) return 0;
    if (id == kAttUpperCase && std::holds_alternative<std::int32_t>(value)) {
        item->own.upperCase = std::get<std::int32_t>(value);
        return 1;
    }
    if (id == kAttActTxt || id == kAttCbkAcc || id == kAttCbkUpd) return KxMenuItemSetCommon(item, id, value);
    return 0;
}

// Checks one attribute and sets it on the item. On 0 the cause has mostly been shown already, and
// the parser stops the read. The value's kind must agree with the alternative it holds, since
// std::get throws otherwise.
int KxAttrSet(const AttrSetValue& value, int type, MenuItem* item) {
    if (type == kRefType) {
        Reader* r = g_reader;
        if (r == nullptr || r->refs.empty()) return 0;
        Reference& ref = r->refs.back();
        if (ref.attrs.size() >= 20) {
            char text[300];
            std::snprintf(text, sizeof text, "Too many attributes on Ref: %s", ref.label.c_str());
            std::string t = text;
            std::snprintf(text, sizeof text, "Only %d attributes allowed.\n", 20);
            ErrorOut(t + text);
            return 0;
        }
        // Stored without a check of kind or item type; that happens when ApplyStored calls this
        // function again with the real item.
        ref.attrs.push_back(value);
        return 1;
    }
    if (item == nullptr) return 0;
    const int id = value.id;
    // The names of the messages, made only when one is met.
    const auto attr = [id] { return KxAttrName(id); };
    const auto argumentError = [&attr, item] {
        return "Error in the argument for the " + attr() + " attribute in " + KxItemDeclName(item) + " declaration\n";
    };
    if (id == kAttRefJump || id == kAttSelected || id == kAttValidity || id == kAttValueText) {
        KxMenuErrorBox("The attribute: " + attr() + ", number: " + std::to_string(id) +
                       " has not been implemented in KxAttrSet\n");
        return 0;
    }
    // The kind the attribute's keyword expects.
    int expected = 7;
    for (const auto& k : kAttrKeywords)
        if (k.id == id) expected = k.kind;
    AttrValue v = value.value;
    if (expected == 7) {
        // Whatever value came with a flag is replaced by 1.
        v = std::int32_t{1};
    } else {
        bool ok = false;
        switch (expected) {
            case 0:
                ok = value.kind == kValText;
                break;
            case 1:
                ok = value.kind == kValList;
                break;
            case 2:
                ok = value.kind == kValInt;
                break;
            case 3:
                ok = value.kind == kValPos;
                break;
            case 5:
                ok = value.kind == kValBounds;
                break;
            case 6:
                // The value test is needed because ParseAttribute gives a flag the same kind,
                // without a routine name.
                ok = value.kind == kValRoutine && value.hasValue;
                break;
            default:
                break;
        }
        if (!ok) {
            KxMenuErrorBox(argumentError());
            return 0;
        }
    }
    if (id == kAttList || id == kAttNotFromList || id == kAttUpdateList) {
        // All unknown names are gathered so that one box lists them together. A DefineList
        // therefore has to be read before the attribute that names it.
        std::string missing;
        for (const auto& n : std::get<TextList>(v))
            if (ListFind(n) == nullptr) missing += "There is no List with Ident: " + n + "\n";
        if (!missing.empty()) {
            KxMenuErrorBox(missing + argumentError());
            return 0;
        }
    }
    // Turns type names into codes with the numbering of kItemKeywords. ("real","Name") gives 2 and
    // 4, and the remaining entries stay kKindText.
    if (id == kAttType && item->type != kInputField) {
        const auto& names = std::get<TextList>(v);
        // Checked before the codes are written by index into the fixed-size list.
        if (names.size() > 10) {
            KxMenuErrorBox("Too many arguments to Type attribute. Max allowed: 10\n");
            return 0;
        }
        TypeList codes{};
        codes.fill(kKindText);
        const std::pair<const char*, int> table[] = {{"NAME", 4}, {"DIRNAME", 6}, {"FILENAME", 5}, {"INTEGER", 1},
                                                     {"REAL", 2}, {"DOUBLE", 3},  {"TEXT", 7}};
        for (std::size_t i = 0; i < names.size(); ++i) {
            int code = 0;
            for (const auto& [n, c] : table)
                if (support::SameTextNoCase(n, names[i])) code = c;
            if (code == 0) {
                KxMenuErrorBox("Illegal type specification: " + names[i] + "\n");
                return 0;
            }
            codes[i] = code;
        }
        v = codes;
    }
    int set = 0;
    // On an input field the Type attribute is accepted for a file name field alone; the others
    // fall through to the message below.
    if (item->type == kInputField && id == kAttType && item->own.kind != kKindFilename) {
        set = 0;
    } else if (type == kQuelmDbs || type == kQuelmJnl) {
        set = KxMenuReaderHooks().startItemAttrib != nullptr ? KxMenuReaderHooks().startItemAttrib(item, id, v)
                                                             : KxSetQuelmJnlDbsAttrib(item, id, v);
    } else {
        set = KxMenuItemSetAttrib(item, id, v);
    }
    if (set == 0) {
        KxMenuErrorBox("The " + attr() + " attribute cannot be used with " + KxItemDeclName(item) + "\n");
        return 0;
    }
    if (id == kAttValidate) item->validity = -1;
    return 1;
}

// One shared set of hooks. A member left null selects the behaviour in this code, so hooks have to
// be set before the read that should use them.
MenuReaderHooks& KxMenuReaderHooks() {
    static MenuReaderHooks hooks;
    return hooks;
}

const std::vector<std::string>& KxBuiltInDescription() {
    // The hook is asked at each call; the text below stays allocated for the rest of the program,
    // so its reference remains valid.
    if (KxMenuReaderHooks().builtInText != nullptr) return KxMenuReaderHooks().builtInText();
    // A minimal valid description until the full command tree is built in.
    static const std::vector<std::string> lines = {
        "Kalbro:",
        "MenuBar {",
        "  MenuButton \"EXIT\" ActTxt \"EXIT\" CbkAcc KBEXIT Exit",
        "}",
    };
    return lines;
}

namespace {

// The built-in description: the lines of the hook that gives them as views, else the text.
MenuItem* ReadBuiltIn(MenuItem* mainWindow) {
    // Views take precedence because they can be read where they are, without building a vector of
    // strings.
    if (KxMenuReaderHooks().builtInLines != nullptr)
        return KxReadMenuViews(mainWindow, KxMenuReaderHooks().builtInLines());
    return KxReadMenuLines(mainWindow, KxBuiltInDescription());
}

}  // namespace

MenuItem* KxReadMenuLines(MenuItem* mainWindow, const std::vector<std::string>& lines) {
    InputFile input;
    // The views point into the caller's strings, which must stay unchanged until the read returns.
    // The name stays empty, so errors speak of the built-in description.
    input.ownViews.assign(lines.begin(), lines.end());
    return ReadInput(mainWindow, std::move(input));
}

MenuItem* KxReadMenuViews(MenuItem* mainWindow, std::span<const std::string_view> lines) {
    InputFile input;
    // The span is read in place, so both the array of views and the text behind it must outlive
    // the read.
    input.given = lines;
    return ReadInput(mainWindow, std::move(input));
}

MenuItem* KxReadMenuFile(MenuItem* mainWindow, const std::string& path) {
    std::error_code dirError;
    std::ifstream in;
    if (!std::filesystem::is_directory(path, dirError)) in.open(path);
    // A missing file, an unreadable one or a directory leads to the built-in description and not
    // to an error.
    if (!in.is_open() || !in) return ReadBuiltIn(mainWindow);
    InputFile input;
    input.name = path;
    std::error_code ec;
    input.identity = std::filesystem::weakly_canonical(path, ec).string();
    // Without a canonical path the given one serves for the self-include check.
    if (ec) input.identity = path;
    std::string line;
    while (std::getline(in, line)) input.own.push_back(line);
    // As for include files, the views are made once no more lines will be added.
    input.ownViews.assign(input.own.begin(), input.own.end());
    return ReadInput(mainWindow, std::move(input));
}

MenuItem* KxReadMenuDescription(MenuItem* mainWindow) {
    int status = 0;
    const std::optional<std::string> file = GetKnownArg("MENUFILE", status);
    // A MENUFILE argument that is absent, empty or returned with a nonzero status selects the
    // built-in description.
    if (status == 0 && file && !file->empty()) return KxReadMenuFile(mainWindow, *file);
    return ReadBuiltIn(mainWindow);
}

}  // namespace kalbro::ui
