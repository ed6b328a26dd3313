// Small routines of the environment's side on NUL-terminated texts, arrays of
// texts, a doubly linked list of texts, numbers written as text, and memory
// blocks held by handle. Every routine tolerates null arguments as stated
// and never prints anything.
//
// Ownership: a routine that returns a new text returns a CuText, a heap copy
// the caller owns (freed when the CuText goes); null is returned for a null
// input and when memory runs out. Arguments are plain `const char*` (null
// allowed), so std::string callers pass c_str().
//
// Case-independent means the letters a-z are turned into A-Z before
// comparing (C locale); white space is what isspace accepts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace kalbro::support {

// An owned NUL-terminated text; null means "no text".
using CuText = std::unique_ptr<char[]>;
// An owned array of texts; elements may be null. An empty array stands for
// the "no array" result.
using CuTextArray = std::vector<CuText>;

// ---------------------------------------------------------------- Texts
CuText CuStrDup(const char* text);
// New text of the first n characters (fewer when the text is shorter).
CuText CuStrDupN(const char* text, int n);
// New text a followed by b; a copy of the other when one is null.
CuText CuStrCat(const char* a, const char* b);
// When both are given, the variable's text is replaced by old text + b.
void CuStrAppend(CuText& variable, const char* b);
// Frees the variable's old text and stores the given one; returns it.
char* CuStrReplace(CuText& variable, CuText text);
// Frees what the variable holds and sets it to null.
void CuFreePtr(CuText& variable);
int CuStrLen(const char* text);
// True when null or empty.
bool CuStrEmpty(const char* text);
// True when empty or only white space; false for null.
bool CuStrBlank(const char* text);
// New text without leading and trailing white space; null when nothing is left.
CuText CuStrTrim(const char* text);
CuText CuStrUpper(const char* text);
// In place: 'L'/'l' to lower case, 'U'/'u' to upper case, other options leave it.
void CuStrCase(char* text, char option);
bool CuStrEqual(const char* a, const char* b);
bool CuStrEqualNoCase(const char* a, const char* b);
bool CuStrEqualN(const char* a, const char* b, int n);
// Texts that end together before n are equal.
bool CuStrEqualNoCaseN(const char* a, const char* b, int n);
// Offset of the first occurrence of pattern in text; -1 when absent or null.
int CuStrFind(const char* pattern, const char* text);
int CuStrFindNoCase(const char* pattern, const char* text);
// Null for null text or q == 0; "" gives q, blank, q; a text that begins and
// ends with q is copied; otherwise q + text with every q doubled + q.
CuText CuStrQuote(const char* text, char q);
// A text holding a blank (or empty) is quoted as by CuStrQuote; others copied.
CuText CuStrQuoteIfBlank(const char* text, char q);
// The character at position (0-based) must be q; the quoted content with
// doubled quotes undone, position set after the closing q. An empty quoted
// text gives one blank (position + 2). Null (position left) when unclosed.
CuText CuStrUnquote(const char* text, char q, int& position);
// The library's message text for the error number, at most buffer.size()
// characters, the rest NUL; no terminator when the text fills the buffer.
void CuErrnoText(int error_number, std::span<char> buffer);

// ---------------------------------------------------------------- Matching
// Wildcards: '*' any sequence (also none), '&' exactly one character.
inline constexpr char kCuWildAny = '*';
inline constexpr char kCuWildOne = '&';
bool CuHasWildcard(const char* text);
// Case-independent unless exact_case; no escape character.
bool CuWildMatch(const char* pattern, const char* text, bool exact_case);
// -1 exact, the word's length for an abbreviation, 0 no match.
int CuAbbrevMatch(const char* word, const char* typed);
// Wildcard match (case-independent) when typed holds a wildcard, else
// abbreviation match.
bool CuNameMatch(const char* name, const char* typed);
// Natural order -1, 0, 1: trailing numbers by value, case-independent; a
// prefix compares equal; a null name orders first.
int CuNameCompare(const char* a, const char* b);

// ---------------------------------------------------------------- Text arrays
// Array reads take either owned texts or plain pointers.
CuTextArray CuPtrArrayNew(int n);  // n null elements; empty for n <= 0
CuTextArray CuStrArrayDup(std::span<const CuText> array);
CuTextArray CuStrArrayDup(std::span<const char* const> array);
void CuStrArrayFree(CuTextArray& array);
int CuStrArrayMaxLen(std::span<const CuText> array);
int CuStrArrayMaxLen(std::span<const char* const> array);
// Index of the first exactly equal element, -1 when none.
int CuStrArrayFind(const char* name, std::span<const CuText> array);
int CuStrArrayFind(const char* name, std::span<const char* const> array);
int CuStrArrayFindNoCase(const char* name, std::span<const CuText> array);
int CuStrArrayFindNoCase(const char* name, std::span<const char* const> array);
// Unique abbreviation: index of an exact match (wins), of the one
// abbreviation; -1 ambiguous; -2 no match, empty array or null typed.
int CuStrArrayAbbrev(std::span<const CuText> array, const char* typed);
int CuStrArrayAbbrev(std::span<const char* const> array, const char* typed);
// Shell sort into ascending CuNameCompare order, gaps 2^j - 1.
void CuStrArraySort(std::span<CuText> array);
void CuStrArraySort(std::span<const char*> array);
// Cuts a line into widths.size() fields of the given widths, gap apart.
CuTextArray CuStrSplitCols(const char* text, std::span<const int> widths, int gap);
// Joins texts into one line of columns of the given widths, gap apart; a
// longer text runs on into later columns, never past the line's end. Texts
// beyond texts.size() count as null. Null for an empty widths.
CuText CuStrJoinCols(std::span<const CuText> texts, std::span<const int> widths, int gap);
CuText CuStrJoinCols(std::span<const char* const> texts, std::span<const int> widths, int gap);
// Flags: all flags (min of the two sizes) set to 0, then 1 for each element
// that matches; the number of flags set is returned.
int CuWildMatchFlags(const char* pattern, std::span<const CuText> array, std::span<int> flags, bool exact_case);
int CuWildMatchFlags(const char* pattern, std::span<const char* const> array, std::span<int> flags, bool exact_case);
int CuNumMatchFlags(const char* text, std::span<const CuText> array, std::span<int> flags);
int CuNumMatchFlags(const char* text, std::span<const char* const> array, std::span<int> flags);
int CuRealMatchFlags(const char* text, std::span<const CuText> array, std::span<int> flags);
int CuRealMatchFlags(const char* text, std::span<const char* const> array, std::span<int> flags);

// ---------------------------------------------------------------- String list
// A node owns its text. A list is addressed by any node; its head has no
// previous node. Nodes are made by the creators below and released only by
// CuListUnlink, CuListFree and CuListRemove (or by a CuList holder).
struct CuListNode {
    CuListNode* next = nullptr;
    CuListNode* previous = nullptr;
    CuText text;
};
struct CuListFreeDeleter {
    void operator()(CuListNode* head) const;
};
// Holder that frees a whole list from its head (CuListFree) when it goes.
using CuList = std::unique_ptr<CuListNode, CuListFreeDeleter>;

CuListNode* CuListNew(const char* text);
CuListNode* CuListNewEmpty();
// A null node gives a lone node.
CuListNode* CuListInsertAfter(CuListNode* node, const char* text);
CuListNode* CuListInsertBefore(CuListNode* node, const char* text);
// Frees one node after joining its neighbours.
void CuListUnlink(CuListNode* node);
// Frees the node and all nodes after it (and unhooks it from its previous).
void CuListFree(CuListNode* node);
CuListNode* CuListCopy(const CuListNode* node);
int CuListCount(const CuListNode* node);
CuListNode* CuListFirst(CuListNode* node);
CuListNode* CuListLast(CuListNode* node);
// Follows k next links (or -k previous links); the node's text itself.
const char* CuListTextAt(const CuListNode* node, int k);
// Mode 1 exact, else case-independent.
CuListNode* CuListFind(CuListNode* node, const char* name, int mode);
CuListNode* CuListFindSub(CuListNode* node, const char* pattern, bool exact_case, int& position);
CuListNode* CuListAddUnique(CuListNode* head, const char* name, int mode, bool& added);
CuListNode* CuListRemove(CuListNode* head, const char* name, int mode, bool& removed);
int CuListAbbrev(const CuListNode* head, const char* typed);
int CuListWildFlags(const char* pattern, const CuListNode* head, std::span<int> flags, bool exact_case);
CuTextArray CuListToArray(const CuListNode* head, int& count);

// ---------------------------------------------------------------- Numbers
CuText CuIntText(int value);
CuText CuDoubleText(double value);
CuText CuFloatText(float value);
// Null sets the default ("%.14g" for doubles, "%.6g" for singles). A format
// must hold exactly one conversion of e, E, f, F, g or G (flags, width and
// precision allowed, "%%" literals allowed); any other format sets the
// default instead, so that no format can read beyond its one argument.
void CuSetDoubleFormat(const char* format);
void CuSetFloatFormat(const char* format);
// The format currently held (after setting the default when none is set).
const char* CuDoubleFormat();
const char* CuFloatFormat();
// The default "%.<N>g" format derived for the precision of the type.
CuText CuDefaultNumberFormat(bool double_precision);
// 100 -> 100.0, 1.500 -> 1.5, 2.0e+00 -> 2.0, 1e+20 -> 1.0e+20.
CuText CuNumTextTidy(const char* text);
// 1 and the value when the text is a number; 0 otherwise.
int CuParseDouble(const char* text, double& value);
int CuParseFloat(const char* text, float& value);
// Refuses +-2147483647 itself.
int CuParseInt(const char* text, int& value);

// ---------------------------------------------------------------- Memory blocks
// A block is held by a non-zero handle (0: no block); the accessors give its
// storage. Word blocks count 4-byte words, byte blocks count bytes; a handle
// designates a block only within its own family.
inline constexpr int kCuReallocFailed = 9999;
void CuAllocWords(std::int64_t n, std::int64_t& handle);
// n > 0 resizes the held block (contents kept) or allocates one for handle 0,
// status 0; memory exhausted: status 9999, old block and handle kept. n <= 0
// releases the block, handle 0, status 0.
void CuReallocWords(std::int64_t n, std::int64_t& handle, int& status);
void CuFreeWords(std::int64_t& handle);
std::span<std::int32_t> CuWordsBlock(std::int64_t handle);
std::span<float> CuWordsBlockReal(std::int64_t handle);
void CuAllocBytes(std::int64_t n, std::int64_t& handle);
void CuFreeBytes(std::int64_t& handle);
std::span<std::byte> CuBytesBlock(std::int64_t handle);

}  // namespace kalbro::support
