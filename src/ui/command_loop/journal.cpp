/*
 * Holds the journal file together with the tokens of the command being entered, and turns those
 * tokens into journal lines. The KxJnlStore functions and KxJnlLogMessage append to
 * Journal().tokens, and KxJnlDropTokens takes units off the end again. KxJnlFlush has Layout
 * arrange the tokens as text pieces in pending, writes the pieces if a file is open, and may then
 * drop the tokens. KxJnlPendingText uses the same pending list and line counters for the echo, so
 * each layout begins by clearing them. Everything shares the one JournalState, which is accessed
 * without locking.
 */
#include "ui/command_loop/journal.h"

#include <sys/stat.h>

#include <new>

#include "support/messages/file_open_close.h"
#include "ui/item_tree/item_conditions.h"
#include "ui/messages/message_lines.h"
#include "ui/messages/messages.h"
#include "ui/command_loop/start_step.h"
#include "ui/session/startup_info.h"

namespace kalbro::ui {

JournalState& Journal() {
    static JournalState state;
    return state;
}

void KxJnlReset() {
    JournalState& j = Journal();
    if (j.file != nullptr) std::fclose(j.file);
    auto clock = j.clock;
    // Assigning a fresh state also clears the pick targets and the path. The clock is carried
    // over, so a fixed time set before the reset stays in force.
    j = JournalState{};
    j.clock = clock;
}

bool KxJnlIsOpen() { return Journal().file != nullptr; }

// ---------------------------------------------------------------- date, header, open, close

std::string KxJnlDateTime() {
    static const char* const kMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                            "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    std::tm t{};
    if (Journal().clock != nullptr) {
        t = Journal().clock();
    } else {
        std::time_t now = std::time(nullptr);
        localtime_r(&now, &t);
    }
    auto two = [](int v) {
        char b[16];
        std::snprintf(b, sizeof b, "%02d", v);
        return std::string(b);
    };
    const char* month = (t.tm_mon >= 0 && t.tm_mon < 12) ? kMonths[t.tm_mon] : "???";
    char text[96];
    std::snprintf(text, sizeof text, "%s-%s-%d  %s:%s:%s", two(t.tm_mday).c_str(), month, t.tm_year + 1900,
                  two(t.tm_hour).c_str(), two(t.tm_min).c_str(), two(t.tm_sec).c_str());
    return text;
}

namespace {

// Text is optional: unset and empty count alike as unknown, and the header leaves such parts out.
bool Known(const Text& t) { return t && !t->empty(); }

void WriteRaw(const std::string& text) {
    JournalState& j = Journal();
    if (j.file == nullptr) return;
    std::fwrite(text.data(), 1, text.size(), j.file);
}

}  // namespace

// The caller must have set Journal().file first, because WriteRaw drops the text without one. The
// computer name follows the installation, or opens the line itself when no installation is known;
// with neither, the line is omitted, even if the operating system is known.
void KxJnlWriteHeader() {
    const StartupInfo& s = Startup();
    std::string h = "%% \n";
    h += "%% Opened   : " + KxJnlDateTime();
    if (Known(s.userName)) h += "  by user: " + *s.userName;
    h += "\n";
    if (Known(s.module)) {
        h += "%% Program  : " + *s.module;
        if (Known(s.versionId)) h += "  " + *s.versionId;
        if (Known(s.versionDate)) h += "  " + *s.versionDate;
        h += "\n";
    }
    if (Known(s.installation)) {
        h += "%% Computer : " + *s.installation;
        if (Known(s.computer)) h += "  " + *s.computer;
        if (Known(s.operSystem)) h += "  " + *s.operSystem;
        h += "\n";
    } else if (Known(s.computer)) {
        h += "%% Computer : " + *s.computer;
        if (Known(s.operSystem)) h += "  " + *s.operSystem;
        h += "\n";
    }
    h += "%% \n";
    WriteRaw(h);
    if (Journal().file != nullptr) std::fflush(Journal().file);
}

// Does nothing without an open file, so it may be called repeatedly. Stored tokens are kept; only
// the file and its path are given up.
void KxJnlClose() {
    JournalState& j = Journal();
    if (j.file == nullptr) return;
    WriteRaw("%% \n%% Closed   : " + KxJnlDateTime() + "\n%% \n");
    std::fclose(j.file);
    j.file = nullptr;
    j.path.clear();
}

namespace {

// Opens the file anew (after moving an existing file to its ".bak" name) or for appending.
// Gives the opened file, or null.
std::FILE* OpenJournalFile(const std::string& path, bool anew) {
    if (path.empty()) return nullptr;
    if (anew) {
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0) {
            int status = 0;
            support::UTRENM(path, path + ".bak", status);
            // Giving up here protects the existing file: opening it with "w" after a failed rename
            // would empty it.
            if (status != 0) return nullptr;
        }
        return std::fopen(path.c_str(), "w");
    }
    return std::fopen(path.c_str(), "a");
}

void CannotOpen(const std::string& path, const std::string& status) {
    KxMsgAppend("Cannot open journal file: " + path + " with status: " + status);
    KxMsgShowLines(kMsgError);
}

// Compares just the first three characters, ignoring ASCII case: "New" and "NEWFILE" count as new,
// while "ne" and "old" lead to appending.
bool StatusIsNew(std::string_view status) {
    if (status.size() < 3) return false;
    for (int i = 0; i < 3; ++i) {
        char c = status[static_cast<std::size_t>(i)];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != "new"[i]) return false;
    }
    return true;
}

}  // namespace

int KxJnlOpen(MenuItem* startItem) {
    std::string path = KxJnlDbsFilename(startItem) + KxJnlDbsExtension();
    std::string status = KxJnlDbsStatus(startItem);
    KxStartupInfo(0);
    JournalState& j = Journal();
    // The new file is opened before the old one is given up, so after a failure the previous
    // journal is still open under its old path. On success the old file is closed without closing
    // lines, unlike in KxJnlOpenPath.
    std::FILE* f = OpenJournalFile(path, StatusIsNew(status));
    if (f == nullptr) {
        CannotOpen(path, status);
        return 0;
    }
    if (j.file != nullptr) std::fclose(j.file);
    j.file = f;
    j.path = path;
    KxJnlWriteHeader();
    return 1;
}

int KxJnlOpenPath(const std::string& path, int overwrite) {
    // Closing first puts the closing lines into the old file before it can be renamed or appended
    // to, which matters when path names the same file.
    KxJnlClose();
    JournalState& j = Journal();
    std::FILE* f = OpenJournalFile(path, overwrite != 0);
    if (f == nullptr) {
        CannotOpen(path, overwrite != 0 ? "New" : "Old");
        return 0;
    }
    j.file = f;
    j.path = path;
    KxJnlWriteHeader();
    return 1;
}

// ---------------------------------------------------------------- tokens

void KxJnlStoreToken(int kind, const Text& text, MenuItem* item) {
    // Parentheses may arrive under the colon or semicolon kind. They are stored as open and close
    // tokens, since Layout and the drop functions recognise groups by kind.
    if ((kind == kJnlColon || kind == kJnlSemicolon) && text) {
        if (*text == "(")
            kind = kJnlOpen;
        else if (*text == ")")
            kind = kJnlClose;
    }
    // When memory runs out the token is lost and the user is told, but the exception goes no
    // further and the caller carries on.
    try {
        Journal().tokens.push_back(JournalToken{kind, text, item, 0});
    } catch (const std::bad_alloc&) {
        KxMsgClear();
        KxMsgAppend("No memory available.\n");
        KxMsgAppend("Cannot store \"" + (text ? *text : std::string()) + "\" for logging");
        KxMsgShowLines(kMsgError);
    }
}

// An open token without text only marks where an item starts. Layout prints nothing for it and
// leaves it out of the parenthesis count, and DropUnit does not stop at it.
void KxJnlStoreItemStart(MenuItem* item) { KxJnlStoreToken(kJnlOpen, Text{}, item); }

void KxJnlStoreComment(const std::string& text) {
    std::string t = text;
    if (!t.empty() && t.back() == '\n') t.back() = ' ';
    KxJnlStoreToken(kJnlComment, t, nullptr);
}

void KxJnlStoreValue(const std::string& text, MenuItem* item) {
    std::string t = text;
    // The final newline is removed before quoting; otherwise it would become a blank and force
    // quotes around a plain word.
    if (!t.empty() && t.back() == '\n') t.pop_back();
    KxJnlStoreToken(kJnlValue, KxJnlQuoteValue(t), item);
}

// Gives text that reads back as one value. Line ends become blanks, an empty value becomes a
// quoted blank, and inner quotes are doubled: it's becomes 'it''s'. A value without special
// characters is returned bare.
std::string KxJnlQuoteValue(std::string_view text) {
    std::string t(text);
    for (char& c : t)
        if (c == '\n' || c == '\r') c = ' ';
    if (t.empty()) return "' '";
    bool quote = false;
    for (char c : t) {
        if (c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\'') quote = true;
        switch (c) {
            case '(':
            case ')':
            case '?':
            case '#':
            case '$':
            case '!':
            case ';':
            case ':':
            case '%':
            case '@':
            case '\\':
                quote = true;
                break;
            default:
                break;
        }
    }
    if (t.find("..") != std::string::npos) quote = true;
    // Words that the line-mode reader takes as its own commands would not come back as values.
    if (t.find("<<<") != std::string::npos) quote = true;
    {
        std::string upper = t;
        for (char& c : upper)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        // Only the whole word counts, in either case: "loop" is quoted, "loops" is not.
        if (upper == "LOOP" || upper == "END") quote = true;
    }
    if (!quote) return t;
    std::string q = "'";
    for (char c : t) {
        q += c;
        if (c == '\'') q += '\'';
    }
    q += "'";
    return q;
}

int KxJnlHasTokens() { return Journal().tokens.empty() ? 0 : 1; }

namespace {

// Drops the unit of the newest token; gives the kind of that newest token (-1 when none).
int DropUnit() {
    auto& tokens = Journal().tokens;
    if (tokens.empty()) return -1;
    // A copy, because pop_back destroys the token while its item and kind are still needed.
    const JournalToken newest = tokens.back();
    tokens.pop_back();
    while (!tokens.empty()) {
        const JournalToken& t = tokens.back();
        if (t.item != newest.item) break;
        // A unit is the run of newest tokens with the same item. The run ends before a command
        // start, a loop or a printed parenthesis, so these go only when they are themselves the
        // newest token. With "(", a name and a value all of one item, the first call removes value
        // and name, the next one "(".
        if (t.kind == kJnlCommandStart || t.kind == kJnlLoop || (t.kind == kJnlOpen && t.text)) break;
        tokens.pop_back();
    }
    return newest.kind;
}

// The newest unit always goes, even if it is a loop or an open token; the stop conditions apply to
// what lies below it. With keepOpen the dropping ends at the nearest open token, otherwise it runs
// on to a loop or through the command start.
void DropBack(bool keepOpen) {
    auto& tokens = Journal().tokens;
    if (DropUnit() == kJnlCommandStart) return;
    while (!tokens.empty()) {
        int kind = tokens.back().kind;
        if (kind == kJnlLoop || (keepOpen && kind == kJnlOpen)) return;
        if (DropUnit() == kJnlCommandStart) return;
    }
}

}  // namespace

// The value -2 drops through the command start, passing over loops; -1 goes back to the nearest
// open token or loop; 0 goes back to a loop or through the command start. A positive n drops that
// many units, and other negative values do nothing.
void KxJnlDropTokens(int n) {
    auto& tokens = Journal().tokens;
    if (tokens.empty()) return;
    if (n == -2) {
        while (!tokens.empty())
            if (DropUnit() == kJnlCommandStart) break;
    } else if (n == -1) {
        DropBack(true);
    } else if (n == 0) {
        DropBack(false);
    } else if (n > 0) {
        int counted = 0;
        while (!tokens.empty() && counted < n) {
            int kind = DropUnit();
            // Loops and open tokens are removed on the way but not counted, so n counts only units
            // that end in another kind.
            if (kind != kJnlLoop && kind != kJnlOpen) ++counted;
        }
    }
}

// ---------------------------------------------------------------- layout

namespace {

void EndLine() {
    JournalState& j = Journal();
    j.pending.push_back("\n");
    j.lineLength = 0;
}

// Adds one piece to the current line, with a lineLength of 0 meaning that a new line starts. At
// lineLength 70 a text of 8 still fits (79), while one of 9 wraps. A text longer than the width is
// never split. Wrapped lines of a command get four columns for first being 0 and two for
// continuation.
void Place(const std::string& text, int first) {
    JournalState& j = Journal();
    if (text.empty()) return;
    int length = static_cast<int>(text.size());
    if (j.lineLength + 1 + length > kJournalWidth && j.lineLength != 0) EndLine();
    if (j.lineLength != 0) {
        j.pending.push_back(" " + text);
        j.lineLength += length + 1;
        return;
    }
    std::string start;
    for (int i = 0; i < j.indent; ++i) start += "    ";
    j.lineLength += 4 * j.indent;
    if (first == 0) {
        start += "    ";
        j.lineLength += 4;
    }
    if (j.continuation != 0) {
        start += "  ";
        j.lineLength += 2;
    }
    j.pending.push_back(start + text);
    j.lineLength += length + 1;
}

// Works in two passes. The backward pass finds the start of the newest command and counts its
// written parentheses and its replace tokens; the forward pass places the texts and marks tokens
// as written. It changes no file, but the marks influence the next layout.
void Layout(int suppress) {
    JournalState& j = Journal();
    j.pending.clear();
    j.indent = 0;
    j.lineLength = 0;
    j.continuation = 0;
    auto& tokens = j.tokens;
    if (tokens.empty()) return;

    int open = 0, close = 0, replace = 0;
    std::size_t stop = tokens.size() - 1;
    bool atCommandStart = false;
    for (std::size_t i = tokens.size(); i-- > 0;) {
        JournalToken& t = tokens[i];
        if (t.kind == kJnlCommandStart) {
            stop = i;
            atCommandStart = true;
            break;
        }
        if (i == 0) {
            stop = 0;
            break;
        }
        // One item with noLog among the tokens scanned suppresses the values of the whole command;
        // comments and expressions are still placed.
        if (t.item != nullptr && t.item->noLog != 0) suppress = 1;
        if (t.kind == kJnlOpen && t.text && t.written != 0) ++open;
        if (t.kind == kJnlClose && t.written != 0) ++close;
        if (t.kind == kJnlReplace) ++replace;
    }
    std::size_t begin = stop;
    if (atCommandStart) {
        if (open == close) {
            tokens[stop].written = 1;
            begin = stop + 1;
        } else {
            // Unequal counts mean that an earlier flush stopped inside a group, so the remainder
            // is indented by one level of four columns.
            j.indent = 1;
        }
    }

    int first = 1;
    const bool newestIsEnd = tokens.back().kind == kJnlEnd;
    for (std::size_t i = begin; i < tokens.size(); ++i) {
        JournalToken& t = tokens[i];
        // Written tokens are passed over only inside an open group or when the newest token is an
        // end. With balanced groups they are placed again, so tokens kept after a flush reappear
        // in the next command.
        const bool skip = t.written != 0 && (open > close || newestIsEnd);
        const bool writable = !skip && suppress == 0 && replace == 0;
        switch (t.kind) {
            case kJnlCommandStart:
                if (!skip && suppress == 0) {
                    Place(t.text.value_or(""), first);
                    first = 0;
                    j.continuation = 1;
                }
                break;
            case kJnlComment:
            case kJnlExpression:
                if (skip && !(t.kind == kJnlExpression && replace == 0)) break;
                // Comments and expressions stand on lines of their own, so a line under way is
                // ended first and the next token begins a new one.
                if (j.lineLength != 0) EndLine();
                Place(t.text.value_or(""), first);
                EndLine();
                t.written = 1;
                break;
            case kJnlLoop:
            case kJnlEnd:
                break;
            case kJnlOpen:
                if (writable && t.text) Place(*t.text, first);
                // Marked even when nothing was placed, so that the parenthesis counts of the next
                // layout still match.
                t.written = 1;
                break;
            case kJnlClose:
                if (writable) Place(t.text.value_or(""), first);
                t.written = 1;
                break;
            case kJnlReplace:
                // Texts stay out until the last replace token has been passed. For value 5,
                // replace, value 7, the count starts at 1 and holds back 5; the replace token
                // lowers it to 0 and only 7 is placed.
                --replace;
                break;
            case kJnlLineBreak:
                if (writable) EndLine();
                break;
            default:
                if (t.text && replace == 0 && !skip && suppress == 0) {
                    Place(*t.text, first);
                    first = 0;
                }
                t.written = 1;
                break;
        }
    }
    if (j.lineLength != 0) EndLine();
}

}  // namespace

// Tokens are laid out and marked as written even when no journal is open. Flushing the stream
// after each command hands its lines to the system at once.
void KxJnlFlush(int suppress, int drop) {
    JournalState& j = Journal();
    Layout(suppress);
    if (!j.pending.empty() && j.file != nullptr) {
        for (const std::string& p : j.pending) WriteRaw(p);
        j.pending.clear();
        std::fflush(j.file);
    }
    // Dropping with 0 stops at a loop token below the newest unit, so the tokens up to that loop
    // remain for the next round.
    if (drop != 0 && !j.tokens.empty()) KxJnlDropTokens(0);
}

// Unlike Layout, this covers all stored tokens, shows loop and end texts, leaves out comments and
// expressions, and ignores noLog and replace tokens. It leaves the written marks alone, so an echo
// does not alter what a later flush writes.
std::string KxJnlPendingText() {
    JournalState& j = Journal();
    j.pending.clear();
    j.indent = 0;
    j.lineLength = 0;
    j.continuation = 0;
    int first = 1;
    for (const JournalToken& t : j.tokens) {
        switch (t.kind) {
            case kJnlCommandStart:
                if (j.lineLength != 0) EndLine();
                j.indent = 0;
                Place(t.text.value_or(""), 1);
                j.continuation = 1;
                first = 1;
                break;
            case kJnlComment:
            case kJnlExpression:
                break;
            case kJnlLoop:
            case kJnlOpen:
                if (t.text) Place(*t.text, first);
                break;
            case kJnlEnd:
            case kJnlClose:
                Place(t.text.value_or(""), first);
                break;
            case kJnlLineBreak:
                EndLine();
                break;
            default:
                if (t.text) {
                    Place(*t.text, first);
                    first = 0;
                }
                break;
        }
    }
    if (j.lineLength != 0) EndLine();
    std::string text;
    for (const std::string& p : j.pending) text += p;
    j.pending.clear();
    return text;
}

void KxJnlEchoPending() {
    std::string text = KxJnlPendingText();
    if (text.empty()) return;
    KxMsgAppend(text);
    KxMsgShowLines(kMsgInformation);
}

void KxJnlLogMessage(int level, std::string_view text) {
    if (level < 0 || text.data() == nullptr) return;
    // A bare message line could replay as a command: level 0 is written as level 1.
    int count = level == 0 ? 1 : level;
    std::string mark(static_cast<std::size_t>(count), '%');
    std::size_t start = 0;
    // The bound includes text.size() so that a text ending in a newline reaches the last-piece
    // branch, where the empty rest is dropped. "a\n" gives one comment, while "a\n\nb" gives
    // three, the middle one just the mark and a blank.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            std::string_view piece = text.substr(start);
            if (!piece.empty()) {
                std::string line(piece);
                for (char& c : line)
                    if (c == '\r') c = ' ';
                KxJnlStoreToken(kJnlComment, mark + " " + line, nullptr);
            }
            break;
        }
        std::string line(text.substr(start, end - start));
        for (char& c : line)
            if (c == '\r') c = ' ';
        KxJnlStoreToken(kJnlComment, mark + " " + line, nullptr);
        start = end + 1;
    }
}

// ---------------------------------------------------------------- pick target

void KxPickSetItem(MenuItem* item, int lineMode) {
    JournalState& j = Journal();
    j.pickItem = item;
    // Only a graphics target is remembered as the dialog's item; later line-mode calls replace
    // pickItem but leave this one for KxPickArm to restore.
    if (lineMode == 0) j.dialogPickItem = item;
    j.pickMode = lineMode;
}

void KxPickArm(int flag) {
    JournalState& j = Journal();
    j.pickItem = nullptr;
    // The remembered item is checked again, as it may no longer be selectable. If it is not, or
    // flag is not 1, there is no pick target afterwards.
    if (flag == 1 && j.dialogPickItem != nullptr && KxItemIsSelectable(j.dialogPickItem)) j.pickItem = j.dialogPickItem;
    j.pickMode = 0;
}

}  // namespace kalbro::ui
