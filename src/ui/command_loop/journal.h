// The journal: every completed command is written as a line-mode command, so that the journal
// replays as a command input file.
//
// The producers hand over tokens while a command is entered (the line-mode loop every token it
// reads, the item logger the keywords and values of an accepted dialog); this module keeps the
// tokens of the command under way, drops them when the user goes back or aborts, lays a
// completed command out in lines of at most 79 columns and writes it.
//
// Header and closing lines start with "%%", which the line-mode reader takes as comments and does
// not copy into a new journal.
#pragma once

#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "ui/item_tree/menu_item.h"

namespace kalbro::ui {

// Token kinds shared with the line-mode reader (0-23) and the item logger (24, 25).
enum JournalTokenKind : int {
    kJnlEndOfLine = 0,  // from the item logger: start of a group (no text)
    kJnlInteger = 1,
    kJnlReal = 2,
    kJnlValue = 3,
    kJnlName = 4,
    kJnlWord = 5,
    kJnlColon = 6,
    kJnlSemicolon = 7,
    kJnlHelp = 8,
    kJnlAbort = 9,
    kJnlCommandStart = 10,
    kJnlComment = 11,
    kJnlExpression = 12,
    kJnlOsCommand = 13,
    kJnlHelpAll = 14,
    kJnlShowPending = 15,
    kJnlWhereAmI = 16,
    kJnlInputFile = 17,
    kJnlLoop = 18,
    kJnlEnd = 19,
    kJnlCloseFile = 20,
    kJnlOpen = 21,
    kJnlClose = 22,
    kJnlBack = 23,
    kJnlReplace = 24,
    kJnlLineBreak = 25
};

struct JournalToken {
    int kind = 0;
    Text text;
    MenuItem* item = nullptr;
    int written = 0;
};

// State block of the journal.
struct JournalState {
    std::FILE* file = nullptr;
    std::string path;
    std::vector<JournalToken> tokens;  // oldest first
    std::vector<std::string> pending;  // pieces of the last layout; "\n" ends a line
    int indent = 0;
    int lineLength = 0;
    int continuation = 0;
    std::int32_t overwrite = 0;  // JnlOverwrite last returned by a callback
    // Pick target register.
    MenuItem* pickItem = nullptr;
    MenuItem* dialogPickItem = nullptr;
    int pickMode = 0;  // 1 line mode, 0 graphics
    // Local time of the date texts; null: the system clock (tests set a fixed time).
    std::tm (*clock)() = nullptr;
};
JournalState& Journal();
// Closes an open journal without closing lines and forgets every token (tests, a new start).
void KxJnlReset();

inline constexpr int kJournalWidth = 79;

// "DD-MMM-YYYY  HH:MM:SS" of the local time.
std::string KxJnlDateTime();
void KxJnlWriteHeader();

// Opens the journal named by the start step: 1 when opened, else the error "Cannot open journal
// file: %s with status: %s" and 0.
int KxJnlOpen(MenuItem* startItem);
// Closes an open journal (closing lines), then opens the path anew (overwrite not 0) or for
// appending and writes the header. 1 when opened; else no journal stays open, the error above is
// shown and 0 is returned. An existing file opened anew is first renamed to its ".bak" name.
int KxJnlOpenPath(const std::string& path, int overwrite);
void KxJnlClose();
bool KxJnlIsOpen();

// Token store.
void KxJnlStoreToken(int kind, const Text& text, MenuItem* item);
void KxJnlStoreItemStart(MenuItem* item);
void KxJnlStoreComment(const std::string& text);
void KxJnlStoreValue(const std::string& text, MenuItem* item);
std::string KxJnlQuoteValue(std::string_view text);
int KxJnlHasTokens();
void KxJnlDropTokens(int n);
void KxJnlFlush(int suppress, int drop);
void KxJnlEchoPending();
// The pending command as text, laid out as the echo does (for "-?" and tests).
std::string KxJnlPendingText();
// The message hook: each line of the text as a comment behind count percent signs.
void KxJnlLogMessage(int level, std::string_view text);

// Pick target register.
void KxPickSetItem(MenuItem* item, int lineMode);
void KxPickArm(int flag);

}  // namespace kalbro::ui
