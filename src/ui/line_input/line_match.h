// Line mode: typed words matched against the keywords of items, the tokenizer of a command line
// with its token queue, the number checks of typed values and the interrupt flag.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/item_tree/menu_item.h"

namespace kalbro::ui {

// The keywords of the children of item that match the word: under a MenuBar in child order,
// elsewhere in natural order.
TextList KxTtyMatchItems(MenuItem* item, std::string_view word);
// The item a matching keyword stands for (used by line mode after a match).
MenuItem* KxTtyMatchedItem(MenuItem* item, std::string_view keyword);
void KxTtyNoMatch(MenuItem* item, std::string_view word);
TextList KxAltMatchList(const char* word, const TextList& names, int count, const std::vector<int>* selected, int raw);
MenuItem* KxItemFindByKeyword(MenuItem* item, std::string_view word, int all);

// ---- tokens ----
enum TokenKind : int {
    kTokEnd = 0,
    kTokInteger,
    kTokReal,
    kTokQuoted,
    kTokName,
    kTokOther,
    kTokColon,
    kTokSemicolon,
    kTokHelp,
    kTokRange,
    kTokHash,
    kTokComment,
    kTokProgram,
    kTokOsCommand,
    kTokList,
    kTokMinusHelp,
    kTokAtHelp,
    kTokCommandFile,
    kTokLoop,
    kTokLoopEnd,
    kTokAtRange,
    kTokOpen,
    kTokClose,
    kTokTriple
};

struct Token {
    int kind = kTokEnd;
    std::int32_t intValue = 0;
    double dblValue = 0.0;
    std::string text;
    std::string raw;
};

// The next token of the text; rest receives what follows it.
Token KxTtyToken(std::string_view text, std::string& rest);
// Queues every token of a line (operating-system commands are taken out of the stream).
void KxTtyTokenizeLine(std::string_view text);
std::optional<Token> KxTokenQueuePop();
void KxTokenQueueAppend(const Token& token);
void KxTokenQueueClear();
Token KxTokenNew();
Token KxTokenCopy(const Token& token);
void KxTokenFree(Token& token);
std::deque<Token>& KxTokenQueue();
// Operating-system commands taken out of the stream by KxTtyTokenizeLine (for the command loop).
std::vector<std::string>& KxTokenOsCommands();
// Set when a programming-mode statement of a tokenized line failed (the rest was dropped).
bool KxTokenProgramFailed();
void KxTokenProgramFailedClear();

// ---- value checks: 1 valid, 0 no number of the kind, -1 below, -2 above the first range ----
int KxCheckInteger(const char* text, const BoundsList& bounds);
int KxCheckReal(const char* text, const BoundsList& bounds);
int KxCheckDouble(const char* text, const BoundsList& bounds);

// The significant digits found for single and double precision and the formats handed on.
struct NumberFormats {
    int floatDigits = 0;
    int doubleDigits = 0;
    std::string realFormat;
    std::string doubleFormat;
};
NumberFormats KxNumberFormats();

// ---- interrupt ----
void KxInterruptArm(const char* text);
void KxInterruptDisarm();
int KxInterrupted();
void KxInterruptSet();
void KxInterruptClear();

}  // namespace kalbro::ui
