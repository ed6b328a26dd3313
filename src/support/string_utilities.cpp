/*
 * Null-tolerant helpers for C texts, text arrays, a doubly linked text list, number formatting and
 * parsing, and memory blocks reached through integer handles. Running out of memory is reported
 * through the result (null, empty, 0 or a status) where it is caught, not by an exception. The
 * array functions come in pairs for owned and plain texts, and both forward to one template that
 * reads elements through At. Matching, name comparison and parsing of single texts are the base on
 * which the array and list searches, the sort and the flag functions build. The number formats and
 * the block tables are static state shared by the whole process.
 */
#include "support/string_utilities.h"

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <string_view>

#include "support/text_handling.h"

namespace kalbro::support {

namespace {

// The cast matters because std::isspace is undefined for negative values, which a plain char can
// hold for characters above 127.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// A new text holding the characters of `source`; null when memory runs out.
CuText MakeText(std::string_view source) {
    try {
        // The buffer is left uninitialised since every byte, the terminator included, is written
        // just below.
        CuText text = std::make_unique_for_overwrite<char[]>(source.size() + 1);
        std::memcpy(text.get(), source.data(), source.size());
        text[source.size()] = '\0';
        return text;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Element access shared by the owned and the plain text arrays.
const char* At(std::span<const CuText> array, std::size_t i) { return array[i].get(); }
const char* At(std::span<const char* const> array, std::size_t i) { return array[i]; }

// Null elements stay null in the copy. If one text cannot be copied the whole result is dropped,
// so a caller gets a complete copy or an empty array, the latter also for empty input.
template <typename Array>
CuTextArray DupArray(Array array) {
    CuTextArray copy;
    try {
        copy.resize(array.size());
    } catch (const std::bad_alloc&) {
        return {};
    }
    for (std::size_t i = 0; i < array.size(); ++i) {
        const char* element = At(array, i);
        if (element == nullptr) continue;
        copy[i] = CuStrDup(element);
        if (!copy[i]) return {};
    }
    return copy;
}

template <typename Array>
int MaxLen(Array array) {
    int longest = 0;
    for (std::size_t i = 0; i < array.size(); ++i) {
        const char* element = At(array, i);
        if (element != nullptr) longest = std::max(longest, CuStrLen(element));
    }
    return longest;
}

// Gives the zero-based index of the first element that `equal` accepts, or -1. Null elements are
// skipped but still count in the index.
template <typename Array, typename Equal>
int FindIn(const char* name, Array array, Equal equal) {
    if (name == nullptr) return -1;
    for (std::size_t i = 0; i < array.size(); ++i) {
        const char* element = At(array, i);
        if (element != nullptr && equal(name, element)) return static_cast<int>(i);
    }
    return -1;
}

// Unique abbreviation over a sequence read through next(index) -> text or
// null (counted but not matched); `count` elements.
template <typename TextAt>
int AbbrevIndex(std::size_t count, const char* typed, TextAt text_at) {
    // The result is an index, -1 when the typed text is ambiguous, or -2 when nothing matches or
    // there is nothing to search.
    if (typed == nullptr || count == 0) return -2;
    int exact = -1;
    int abbreviation = -1;
    int abbreviations = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char* element = text_at(i);
        if (element == nullptr) continue;
        const int result = CuAbbrevMatch(element, typed);
        // CuAbbrevMatch returns -1 for a full match, which beats any number of abbreviations. With
        // LIST and LISTALL, "list" gives index 0 although it also abbreviates LISTALL, while "li"
        // fits both and gives -1. A second full match is ambiguous at once.
        if (result == -1) {
            if (exact >= 0) return -1;
            exact = static_cast<int>(i);
        } else if (result > 0) {
            ++abbreviations;
            abbreviation = static_cast<int>(i);
        }
    }
    if (exact >= 0) return exact;
    if (abbreviations == 1) return abbreviation;
    return abbreviations >= 2 ? -1 : -2;
}

// Shell sort with the gaps 2^j - 1, from 2^(k+1) - 1 (k = floor(log2 n)).
template <typename Element, typename TextOf>
void ShellSort(std::span<Element> array, TextOf text_of) {
    const std::size_t n = array.size();
    if (n < 2) return;
    std::size_t k = 0;
    while ((std::size_t{1} << (k + 1)) <= n) ++k;
    // For n = 10, k is 3 and the gaps are 15, 7, 3 and 1. The first gap is at least n by the
    // choice of k, so its pass moves nothing.
    for (std::size_t gap = (std::size_t{1} << (k + 1)) - 1; gap >= 1; gap = (gap + 1) / 2 - 1) {
        for (std::size_t i = gap; i < n; ++i) {
            Element moving = std::move(array[i]);
            std::size_t j = i;
            // The slot at j is the hole left by `moving`, and only slots below it are read, so a
            // moved-from owned text is not compared. CuNameCompare puts null texts first. Equal
            // names may change their relative order.
            while (j >= gap && CuNameCompare(text_of(array[j - gap]), text_of(moving)) > 0) {
                array[j] = std::move(array[j - gap]);
                j -= gap;
            }
            array[j] = std::move(moving);
        }
        if (gap == 1) break;
    }
}

// Lays the texts out at fixed columns in one blank-filled line. Negative widths and a negative gap
// count as 0, columns without a text stay blank, and texts beyond the last width are ignored. No
// widths at all give null.
template <typename Array>
CuText JoinCols(Array texts, std::span<const int> widths, int gap) {
    const std::size_t n = widths.size();
    if (n == 0) return nullptr;
    const auto width_at = [&](std::size_t i) { return static_cast<std::size_t>(std::max(widths[i], 0)); };
    const auto gap_size = static_cast<std::size_t>(std::max(gap, 0));
    try {
        std::size_t length = width_at(0);
        for (std::size_t i = 1; i < n; ++i) length += gap_size + width_at(i);
        std::string line(length, ' ');
        std::size_t column = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const char* text = i < texts.size() ? At(texts, i) : nullptr;
            if (text != nullptr && column < length) {
                // A text is cut at the end of the line, not at its own width, so a long one runs
                // on until a later column overwrites it. Widths 3 and 3 with gap 1 turn "ABCDE"
                // and "X" into "ABCDX" and two blanks: X lands on column 4, over the E.
                const std::size_t copy = std::min(std::strlen(text), length - column);
                line.replace(column, copy, text, copy);
            }
            column += width_at(i) + gap_size;
        }
        return MakeText(line);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

template <typename Array>
int WildFlags(const char* pattern, Array array, std::span<int> flags, bool exact_case) {
    // The shorter of the two spans sets the limit. Flags beyond the array's size are left as they
    // were, so a caller with a larger flag span must not read those.
    const std::size_t n = std::min(array.size(), flags.size());
    for (std::size_t i = 0; i < n; ++i) flags[i] = 0;
    int hits = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char* element = At(array, i);
        if (pattern != nullptr && element != nullptr && CuWildMatch(pattern, element, exact_case)) {
            flags[i] = 1;
            ++hits;
        }
    }
    return hits;
}

// Compares values, not spellings: "1.50" and "15e-1" both match "1.5". Elements that are null or
// do not parse are no hits, and a search text that does not parse clears the flags and gives 0.
template <typename Array, typename Value, typename Parse>
int NumberFlags(const char* text, Array array, std::span<int> flags, Parse parse) {
    const std::size_t n = std::min(array.size(), flags.size());
    for (std::size_t i = 0; i < n; ++i) flags[i] = 0;
    Value wanted{};
    if (parse(text, wanted) != 1) return 0;
    int hits = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Value value{};
        if (parse(At(array, i), value) == 1 && value == wanted) {
            flags[i] = 1;
            ++hits;
        }
    }
    return hits;
}

// Walks pattern and text together and recurses at a run wildcard. Both must be used up for a
// match, so the pattern has to cover the whole text, not just a part of it.
bool WildMatchFrom(const char* p, const char* t, bool exact_case) {
    while (true) {
        if (*p == '\0') return *t == '\0';
        if (*p == kCuWildAny) {
            // A run wildcard at the end accepts whatever is left, even nothing, which saves trying
            // each remaining position.
            if (p[1] == '\0') return true;
            ++p;
            // The rest of the pattern is tried from this text character and from
            // every following one.
            for (;; ++t) {
                // The attempt comes before the end test, so the rest of the pattern is also tried
                // against the empty remainder. A second run wildcard, for one, can match that.
                if (WildMatchFrom(p, t, exact_case)) return true;
                if (*t == '\0') return false;
            }
        }
        // A single-character wildcard needs a character to stand for, so this test has to precede
        // it.
        if (*t == '\0') return false;
        if (*p != kCuWildOne) {
            const bool same = exact_case ? *p == *t : UpperLetter(*p) == UpperLetter(*t);
            if (!same) return false;
        }
        ++p;
        ++t;
    }
}

// Rewrites a text that ends in digits to `length` characters: the part up
// to the last non-digit, blanks, then the trailing digits right-aligned.
std::string AlignTrailingDigits(std::string_view text, std::size_t length) {
    std::size_t digits_start = text.size();
    while (digits_start > 0 && std::isdigit(static_cast<unsigned char>(text[digits_start - 1]))) --digits_start;
    std::string out(text.substr(0, digits_start));
    // `length` must not be below text.size(), because the subtraction is unsigned. CuNameCompare
    // passes the larger of its two sizes.
    out.append(length - text.size(), ' ');
    out.append(text.substr(digits_start));
    return out;
}

bool EndsInDigit(std::string_view text) {
    return !text.empty() && std::isdigit(static_cast<unsigned char>(text.back()));
}

}  // namespace

// ---------------------------------------------------------------- Texts

CuText CuStrDup(const char* text) { return text == nullptr ? nullptr : MakeText(text); }

CuText CuStrDupN(const char* text, int n) {
    if (text == nullptr) return nullptr;
    // A negative n counts as 0 and gives an empty text, not null. strnlen reads at most n
    // characters, so `text` needs no terminator within them.
    const std::size_t limit = static_cast<std::size_t>(std::max(n, 0));
    return MakeText(std::string_view(text, strnlen(text, limit)));
}

// A null operand counts as absent: the result is a copy of the other one, and null when both are
// null.
CuText CuStrCat(const char* a, const char* b) {
    if (a == nullptr) return CuStrDup(b);
    if (b == nullptr) return CuStrDup(a);
    try {
        return MakeText(std::string(a) + b);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// A null variable stays null and does not take on `b`. The joined text is complete before the old
// one is freed, so `b` may point into the variable itself, and a failed allocation leaves the old
// text in place.
void CuStrAppend(CuText& variable, const char* b) {
    if (!variable || b == nullptr) return;
    CuText joined = CuStrCat(variable.get(), b);
    if (joined) variable = std::move(joined);
}

// Takes ownership of `text` and frees the old one. The returned pointer is borrowed and ends with
// the next change of the variable.
char* CuStrReplace(CuText& variable, CuText text) {
    variable = std::move(text);
    return variable.get();
}

void CuFreePtr(CuText& variable) { variable.reset(); }

int CuStrLen(const char* text) { return text == nullptr ? 0 : static_cast<int>(std::strlen(text)); }

bool CuStrEmpty(const char* text) { return text == nullptr || *text == '\0'; }

// An empty text is blank, but null is not, whereas CuStrEmpty accepts both null and empty.
bool CuStrBlank(const char* text) {
    if (text == nullptr) return false;
    for (; *text != '\0'; ++text)
        if (!IsSpace(*text)) return false;
    return true;
}

CuText CuStrTrim(const char* text) {
    if (text == nullptr) return nullptr;
    const std::string_view view = TrimWhiteSpace(text);
    // Null stands for "nothing left" as well as for a null argument or lack of memory.
    if (view.empty()) return nullptr;
    return MakeText(view);
}

CuText CuStrUpper(const char* text) {
    CuText copy = CuStrDup(text);
    if (copy) CuStrCase(copy.get(), 'U');
    return copy;
}

// Converts in place, L for lower and U for upper case, in either case of the letter. Other options
// leave the text unchanged.
void CuStrCase(char* text, char option) {
    if (text == nullptr) return;
    if (option == 'L' || option == 'l') {
        for (; *text != '\0'; ++text) *text = LowerLetter(*text);
    } else if (option == 'U' || option == 'u') {
        for (; *text != '\0'; ++text) *text = UpperLetter(*text);
    }
}

bool CuStrEqual(const char* a, const char* b) { return a != nullptr && b != nullptr && std::strcmp(a, b) == 0; }

bool CuStrEqualNoCase(const char* a, const char* b) {
    if (a == nullptr || b == nullptr) return false;
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (UpperLetter(*a) != UpperLetter(*b)) return false;
    // At least one text has ended here. They are equal only if both have, so "AB" and "ABC"
    // differ.
    return *a == *b;
}

bool CuStrEqualN(const char* a, const char* b, int n) {
    // The clamp keeps a negative n from turning into a huge size_t. With n of 0 or less two
    // non-null texts count as equal.
    return a != nullptr && b != nullptr && std::strncmp(a, b, static_cast<std::size_t>(std::max(n, 0))) == 0;
}

bool CuStrEqualNoCaseN(const char* a, const char* b, int n) {
    if (a == nullptr || b == nullptr) return false;
    for (int i = 0; i < n; ++i) {
        if (UpperLetter(a[i]) != UpperLetter(b[i])) return false;
        // Equal characters that are zero mean both texts ended together. Stopping here keeps the
        // loop from reading past their terminators when n is larger.
        if (a[i] == '\0') return true;
    }
    return true;
}

int CuStrFind(const char* pattern, const char* text) {
    if (pattern == nullptr || text == nullptr) return -1;
    // The pattern comes first in these functions but second in strstr.
    const char* at = std::strstr(text, pattern);
    return at == nullptr ? -1 : static_cast<int>(at - text);
}

int CuStrFindNoCase(const char* pattern, const char* text) {
    if (pattern == nullptr || text == nullptr) return -1;
    const std::size_t lp = std::strlen(pattern);
    const std::size_t lt = std::strlen(text);
    // Adding on the left avoids lt - lp, which would wrap for a pattern longer than the text. An
    // empty pattern is found at 0, as strstr does.
    for (std::size_t start = 0; start + lp <= lt; ++start) {
        std::size_t k = 0;
        while (k < lp && UpperLetter(text[start + k]) == UpperLetter(pattern[k])) ++k;
        if (k == lp) return static_cast<int>(start);
    }
    return -1;
}

CuText CuStrQuote(const char* text, char q) {
    if (text == nullptr || q == '\0') return nullptr;
    const std::string_view view(text);
    try {
        // An empty text becomes a quoted blank, in step with CuStrUnquote, which reads an empty
        // pair of quotes as one blank.
        if (view.empty()) return MakeText(std::string{q, ' ', q});
        // A text that begins and ends with q counts as already quoted and is copied as it stands,
        // its inner quotes untouched.
        if (view.size() >= 1 && view.front() == q && view.back() == q) return MakeText(view);
        std::string out(1, q);
        // Inner quotes are doubled so that CuStrUnquote can tell them from the closing one: it's
        // with a single quote as q becomes 'it''s'.
        for (char c : view) {
            out += c;
            if (c == q) out += q;
        }
        out += q;
        return MakeText(out);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

CuText CuStrQuoteIfBlank(const char* text, char q) {
    if (text == nullptr || q == '\0') return nullptr;
    // Only the blank character or an empty text calls for quoting. A tab or a quote inside the
    // text does not.
    if (*text == '\0' || std::strchr(text, ' ') != nullptr) return CuStrQuote(text, q);
    return CuStrDup(text);
}

// Reads one quoted text whose opening quote must stand at `position`, then moves `position` just
// past the closing quote so that the caller can go on from there. For 'a''b' x starting at 0 the
// result is a'b and the new position is 6. Without a closing quote the result is null and the
// position stays.
CuText CuStrUnquote(const char* text, char q, int& position) {
    if (text == nullptr || position < 0) return nullptr;
    const std::size_t length = std::strlen(text);
    auto i = static_cast<std::size_t>(position);
    if (i >= length || text[i] != q) return nullptr;
    ++i;
    // Two quotes not followed by a third are an empty pair and read as one blank. With a third,
    // the second and third form a doubled quote inside the text, which the loop below handles.
    if (text[i] == q && text[i + 1] != q) {
        position += 2;
        return MakeText(" ");
    }
    try {
        std::string content;
        while (text[i] != '\0') {
            if (text[i] == q) {
                if (text[i + 1] == q) {
                    content += q;
                    i += 2;
                    continue;
                }
                CuText result = MakeText(content);
                if (result) position = static_cast<int>(i + 1);
                return result;
            }
            content += text[i];
            ++i;
        }
    } catch (const std::bad_alloc&) {}
    return nullptr;
}

void CuErrnoText(int error_number, std::span<char> buffer) {
    const char* message = std::strerror(error_number);
    const std::size_t length = message == nullptr ? 0 : std::strlen(message);
    // Every byte of the buffer is written: the message, cut to the buffer's size, and then zeros,
    // so nothing of an earlier content remains.
    for (std::size_t k = 0; k < buffer.size(); ++k) buffer[k] = k < length ? message[k] : '\0';
}

// ---------------------------------------------------------------- Matching

bool CuHasWildcard(const char* text) {
    return text != nullptr && (std::strchr(text, kCuWildAny) != nullptr || std::strchr(text, kCuWildOne) != nullptr);
}

bool CuWildMatch(const char* pattern, const char* text, bool exact_case) {
    if (pattern == nullptr || text == nullptr) return false;
    return WildMatchFrom(pattern, text, exact_case);
}

// Tests whether `typed` abbreviates `word`, ignoring case: -1 for a full match, the word's length
// for an abbreviation, 0 for neither. An empty typed text matches nothing.
int CuAbbrevMatch(const char* word, const char* typed) {
    if (word == nullptr || typed == nullptr || *typed == '\0') return 0;
    std::string upper;
    try {
        upper = word;
    } catch (const std::bad_alloc&) {
        return 0;
    }
    for (char& c : upper) c = UpperLetter(c);
    const bool word_has_blank = upper.find(' ') != std::string::npos;
    const std::size_t typed_length = std::strlen(typed);
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < upper.size() && j < typed_length) {
        const char c = UpperLetter(typed[j]);
        if (upper[i] == c) {
            ++i;
            ++j;
            continue;
        }
        if (j > 0 && c == '-' && !word_has_blank) {
            const std::size_t hyphen = upper.find('-', i);
            if (hyphen == std::string::npos) return 0;
            i = hyphen + 1;
            ++j;
            continue;
        }
        return 0;
    }
    // The word ran out first, so the typed text is longer than anything it could abbreviate.
    if (j < typed_length) return 0;
    // Equal lengths rule out a jump, since a jump passes over more characters of the word than of
    // the typed text. So this is a full match.
    if (upper.size() == typed_length) return -1;
    // EXIT has to be typed in full: "exit" has already returned -1 above, while "exi" gives 0.
    if (upper == "EXIT") return 0;
    return static_cast<int>(upper.size());
}

bool CuNameMatch(const char* name, const char* typed) {
    if (name == nullptr || typed == nullptr) return false;
    if (CuHasWildcard(typed)) return CuWildMatch(typed, name, false);
    // The test is against 0, not for a positive result, because a full match is reported as -1.
    return CuAbbrevMatch(name, typed) != 0;
}

// Orders names without regard to case and with trailing numbers by value. Null comes before any
// text, and two nulls are equal.
int CuNameCompare(const char* a, const char* b) {
    if (a == nullptr) return b != nullptr ? -1 : 0;
    if (b == nullptr) return 1;
    try {
        std::string x(a);
        std::string y(b);
        // Names of different length that both end in digits are padded before the digits. N9 and
        // N10 become "N 9" and "N10", and the blank sorts below the 1, so N9 comes first. Plain
        // character order would put N10 first.
        if (x.size() != y.size() && EndsInDigit(x) && EndsInDigit(y)) {
            const std::size_t length = std::max(x.size(), y.size());
            x = AlignTrailingDigits(x, length);
            y = AlignTrailingDigits(y, length);
        }
        for (std::size_t k = 0; k < x.size() && k < y.size(); ++k) {
            // Comparing as signed char fixes the order whatever the platform's plain char is:
            // characters above 127 sort before the ASCII ones.
            const auto cx = static_cast<signed char>(UpperLetter(x[k]));
            const auto cy = static_cast<signed char>(UpperLetter(y[k]));
            if (cx != cy) return cx < cy ? -1 : 1;
        }
        return 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

// ---------------------------------------------------------------- Text arrays

CuTextArray CuPtrArrayNew(int n) {
    if (n <= 0) return {};
    try {
        // Every element starts out null, ready to be filled by the caller.
        return CuTextArray(static_cast<std::size_t>(n));
    } catch (const std::bad_alloc&) {
        return {};
    }
}

CuTextArray CuStrArrayDup(std::span<const CuText> array) { return DupArray(array); }
CuTextArray CuStrArrayDup(std::span<const char* const> array) { return DupArray(array); }

void CuStrArrayFree(CuTextArray& array) {
    // Clearing frees the texts but keeps the array's own storage, which shrink_to_fit then asks to
    // give back.
    array.clear();
    array.shrink_to_fit();
}

int CuStrArrayMaxLen(std::span<const CuText> array) { return MaxLen(array); }
int CuStrArrayMaxLen(std::span<const char* const> array) { return MaxLen(array); }

int CuStrArrayFind(const char* name, std::span<const CuText> array) { return FindIn(name, array, CuStrEqual); }
int CuStrArrayFind(const char* name, std::span<const char* const> array) { return FindIn(name, array, CuStrEqual); }
int CuStrArrayFindNoCase(const char* name, std::span<const CuText> array) {
    return FindIn(name, array, CuStrEqualNoCase);
}
int CuStrArrayFindNoCase(const char* name, std::span<const char* const> array) {
    return FindIn(name, array, CuStrEqualNoCase);
}

int CuStrArrayAbbrev(std::span<const CuText> array, const char* typed) {
    return AbbrevIndex(array.size(), typed, [&](std::size_t i) { return At(array, i); });
}
int CuStrArrayAbbrev(std::span<const char* const> array, const char* typed) {
    return AbbrevIndex(array.size(), typed, [&](std::size_t i) { return At(array, i); });
}

void CuStrArraySort(std::span<CuText> array) {
    // A null element yields a null pointer here, which CuNameCompare accepts.
    ShellSort(array, [](const CuText& text) { return static_cast<const char*>(text.get()); });
}
void CuStrArraySort(std::span<const char*> array) {
    ShellSort(array, [](const char* text) { return text; });
}

// Cuts a line into fields of fixed width, the reverse of CuStrJoinCols. Fields keep their padding:
// widths 3 and 2 with gap 1 split "AB  X" into "AB " and "X ". A null text gives all-blank fields.
CuTextArray CuStrSplitCols(const char* text, std::span<const int> widths, int gap) {
    const std::size_t n = widths.size();
    if (n == 0) return {};
    const auto gap_size = static_cast<std::size_t>(std::max(gap, 0));
    try {
        // A gap is counted after the last field too, so the line is padded to cover each offset
        // the loop reaches. Thus substr, which throws for a start beyond the end, stays in range.
        std::size_t length = n * gap_size;
        for (int width : widths) length += static_cast<std::size_t>(std::max(width, 0));
        std::string line(length, ' ');
        if (text != nullptr) {
            const std::size_t copy = std::min(std::strlen(text), length);
            line.replace(0, copy, text, copy);
        }
        CuTextArray fields(n);
        std::size_t offset = 0;
        for (std::size_t j = 0; j < n; ++j) {
            const auto width = static_cast<std::size_t>(std::max(widths[j], 0));
            fields[j] = MakeText(std::string_view(line).substr(offset, width));
            if (!fields[j]) return {};
            offset += width + gap_size;
        }
        return fields;
    } catch (const std::bad_alloc&) {
        return {};
    }
}

CuText CuStrJoinCols(std::span<const CuText> texts, std::span<const int> widths, int gap) {
    return JoinCols(texts, widths, gap);
}
CuText CuStrJoinCols(std::span<const char* const> texts, std::span<const int> widths, int gap) {
    return JoinCols(texts, widths, gap);
}

int CuWildMatchFlags(const char* pattern, std::span<const CuText> array, std::span<int> flags, bool exact_case) {
    return WildFlags(pattern, array, flags, exact_case);
}
int CuWildMatchFlags(const char* pattern, std::span<const char* const> array, std::span<int> flags, bool exact_case) {
    return WildFlags(pattern, array, flags, exact_case);
}

int CuNumMatchFlags(const char* text, std::span<const CuText> array, std::span<int> flags) {
    // The value type occurs in no parameter of NumberFlags and cannot be deduced, so it is named
    // here.
    return NumberFlags<std::span<const CuText>, double>(text, array, flags, CuParseDouble);
}
int CuNumMatchFlags(const char* text, std::span<const char* const> array, std::span<int> flags) {
    return NumberFlags<std::span<const char* const>, double>(text, array, flags, CuParseDouble);
}
int CuRealMatchFlags(const char* text, std::span<const CuText> array, std::span<int> flags) {
    // Both sides are rounded to float before they are compared, so "0.1" and "0.100000001" match
    // here but not in CuNumMatchFlags.
    return NumberFlags<std::span<const CuText>, float>(text, array, flags, CuParseFloat);
}
int CuRealMatchFlags(const char* text, std::span<const char* const> array, std::span<int> flags) {
    return NumberFlags<std::span<const char* const>, float>(text, array, flags, CuParseFloat);
}

// ---------------------------------------------------------------- String list

namespace {

// A new unlinked node holding a copy of the text (no text for null); null
// when memory runs out.
CuListNode* NewNode(const char* text) {
    try {
        // The unique_ptr frees the node if copying its text fails. After release() the list owns
        // it through plain pointers.
        auto node = std::make_unique<CuListNode>();
        if (text != nullptr) {
            node->text = CuStrDup(text);
            if (!node->text) return nullptr;
        }
        return node.release();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Releases one node that is no longer linked.
void DeleteNode(CuListNode* node) { std::unique_ptr<CuListNode> owned(node); }

// Mode 1 compares exactly; any other mode ignores case.
bool TextsEqual(const char* a, const char* b, int mode) {
    return mode == 1 ? CuStrEqual(a, b) : CuStrEqualNoCase(a, b);
}

}  // namespace

// A smart pointer with this deleter frees the node it holds and all that follow it.
void CuListFreeDeleter::operator()(CuListNode* head) const { CuListFree(head); }

CuListNode* CuListNew(const char* text) { return NewNode(text); }

CuListNode* CuListNewEmpty() { return NewNode(nullptr); }

// Returns the new node, or null with the list unchanged when memory runs out. With a null `node`
// the new one starts a list of its own.
CuListNode* CuListInsertAfter(CuListNode* node, const char* text) {
    CuListNode* added = NewNode(text);
    if (added == nullptr || node == nullptr) return added;
    added->previous = node;
    added->next = node->next;
    // The old successor has to be relinked before node->next is overwritten, as that is the path
    // to it.
    if (node->next != nullptr) node->next->previous = added;
    node->next = added;
    return added;
}

// Inserting before the first node makes the returned node the new head, and the caller must update
// its head pointer.
CuListNode* CuListInsertBefore(CuListNode* node, const char* text) {
    CuListNode* added = NewNode(text);
    if (added == nullptr || node == nullptr) return added;
    added->next = node;
    added->previous = node->previous;
    if (node->previous != nullptr) node->previous->next = added;
    node->previous = added;
    return added;
}

// Also frees the node, so the pointer is dead afterwards. A caller that unlinks its head must
// fetch the next node first, as CuListRemove does.
void CuListUnlink(CuListNode* node) {
    if (node == nullptr) return;
    if (node->previous != nullptr) node->previous->next = node->next;
    if (node->next != nullptr) node->next->previous = node->previous;
    DeleteNode(node);
}

void CuListFree(CuListNode* node) {
    if (node == nullptr) return;
    // Freeing may start in the middle of a list. The nodes before it then remain as a properly
    // ended list.
    if (node->previous != nullptr) node->previous->next = nullptr;
    while (node != nullptr) {
        // The link is read before the node that holds it is freed.
        CuListNode* next = node->next;
        DeleteNode(node);
        node = next;
    }
}

// Copies from the given node to the end and leaves out what precedes it. A failed copy frees the
// part already built, so null means either an empty list or no memory.
CuListNode* CuListCopy(const CuListNode* node) {
    CuListNode* head = nullptr;
    CuListNode* tail = nullptr;
    for (; node != nullptr; node = node->next) {
        CuListNode* added = NewNode(node->text.get());
        if (added == nullptr) {
            CuListFree(head);
            return nullptr;
        }
        if (tail == nullptr) {
            head = added;
        } else {
            tail->next = added;
            added->previous = tail;
        }
        tail = added;
    }
    return head;
}

int CuListCount(const CuListNode* node) {
    int count = 0;
    for (; node != nullptr; node = node->next) ++count;
    return count;
}

CuListNode* CuListFirst(CuListNode* node) {
    if (node == nullptr) return nullptr;
    while (node->previous != nullptr) node = node->previous;
    return node;
}

CuListNode* CuListLast(CuListNode* node) {
    if (node == nullptr) return nullptr;
    while (node->next != nullptr) node = node->next;
    return node;
}

// k counts from the given node: 0 is the node itself, 2 the second after it, -1 the one before it.
// Null means a step off either end or a node without text.
const char* CuListTextAt(const CuListNode* node, int k) {
    for (; node != nullptr && k > 0; --k) node = node->next;
    for (; node != nullptr && k < 0; ++k) node = node->previous;
    return node == nullptr ? nullptr : node->text.get();
}

// Searches from the given node onward, so passing the `next` of a hit continues the search. Nodes
// without text are passed over.
CuListNode* CuListFind(CuListNode* node, const char* name, int mode) {
    if (name == nullptr) return nullptr;
    for (; node != nullptr; node = node->next)
        if (node->text && TextsEqual(node->text.get(), name, mode)) return node;
    return nullptr;
}

CuListNode* CuListFindSub(CuListNode* node, const char* pattern, bool exact_case, int& position) {
    // Set first, so that -1 stands on each path that finds nothing.
    position = -1;
    if (pattern == nullptr) return nullptr;
    for (; node != nullptr; node = node->next) {
        if (!node->text) continue;
        const int at = exact_case ? CuStrFind(pattern, node->text.get()) : CuStrFindNoCase(pattern, node->text.get());
        if (at >= 0) {
            position = at;
            return node;
        }
    }
    return nullptr;
}

// Returns the head to keep using, which changes only when the list was empty. `added` is false
// both for a name already present and for lack of memory. `head` must be the first node, as
// earlier ones would not be searched.
CuListNode* CuListAddUnique(CuListNode* head, const char* name, int mode, bool& added) {
    added = false;
    if (CuListFind(head, name, mode) != nullptr) return head;
    CuListNode* node = CuListInsertAfter(CuListLast(head), name);
    if (node == nullptr) return head;
    added = true;
    return head == nullptr ? node : head;
}

CuListNode* CuListRemove(CuListNode* head, const char* name, int mode, bool& removed) {
    removed = false;
    CuListNode* found = CuListFind(head, name, mode);
    if (found == nullptr) return head;
    // The new head is worked out before CuListUnlink frees the node. Only the first match is
    // removed.
    CuListNode* new_head = found == head ? head->next : head;
    CuListUnlink(found);
    removed = true;
    return new_head;
}

int CuListAbbrev(const CuListNode* head, const char* typed) {
    std::vector<const char*> texts;
    try {
        // AbbrevIndex needs access by index, so the text pointers are gathered first. They are
        // borrowed from the list, and a node without text keeps its place as null, so the result
        // counts nodes.
        for (const CuListNode* node = head; node != nullptr; node = node->next) texts.push_back(node->text.get());
    } catch (const std::bad_alloc&) {
        return -2;
    }
    return AbbrevIndex(texts.size(), typed, [&](std::size_t i) { return texts[i]; });
}

int CuListWildFlags(const char* pattern, const CuListNode* head, std::span<int> flags, bool exact_case) {
    // All flags are cleared, including those beyond the end of the list, unlike in the array
    // versions. Nodes beyond the last flag are not tested.
    for (int& flag : flags) flag = 0;
    int hits = 0;
    std::size_t i = 0;
    for (const CuListNode* node = head; node != nullptr && i < flags.size(); node = node->next, ++i) {
        if (pattern != nullptr && node->text && CuWildMatch(pattern, node->text.get(), exact_case)) {
            flags[i] = 1;
            ++hits;
        }
    }
    return hits;
}

CuTextArray CuListToArray(const CuListNode* head, int& count) {
    count = 0;
    CuTextArray array;
    try {
        for (const CuListNode* node = head; node != nullptr; node = node->next) {
            array.push_back(CuStrDup(node->text.get()));
            // A null element is right for a node without text, and means a failed copy only when
            // the node has one. `count` is still 0 on that path.
            if (node->text && !array.back()) return {};
        }
    } catch (const std::bad_alloc&) {
        return {};
    }
    count = static_cast<int>(array.size());
    return array;
}

// ---------------------------------------------------------------- Numbers

namespace {

// The formats in use for double and float. Null means none has been chosen yet, and the default is
// then made on first use.
struct NumberFormats {
    CuText double_format;
    CuText float_format;
};

NumberFormats& Formats() {
    static NumberFormats formats;
    return formats;
}

// Number of significant decimal digits of the precision: count d from 0
// while 1 + 10^-d still differs from 1, 10^-d made by repeated
// multiplication by 0.1.
template <typename Real>
int SignificantDigits() {
    int d = 0;
    // volatile forces each value to be stored in the precision of Real. Wider registers could
    // otherwise keep the sum different from 1 for longer and give too many digits.
    volatile Real power = 1;
    while (true) {
        volatile Real sum = static_cast<Real>(1) + power;
        if (sum == static_cast<Real>(1)) break;
        ++d;
        power = power * static_cast<Real>(0.1);
    }
    // The loop has also counted 10^0, hence the 1 less. For an IEEE double 1 + 10^-15 still
    // differs from 1 and 1 + 10^-16 does not, so d ends at 16 and the result is 15; for a float it
    // is 7.
    return d - 1;
}

// True for a printf format with exactly one conversion of e, E, f, F, g or G
// (flags, width, precision and an "l" allowed) and "%%" literals.
bool IsNumberFormat(const char* format) {
    // The format is later handed to snprintf with a single double, so any other conversion, or a
    // second one, would read an argument that is not there. "%8.3f mm" passes; "%d" and "%g %g" do
    // not.
    int conversions = 0;
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') continue;
        ++p;
        if (*p == '%') continue;
        while (*p != '\0' && std::strchr("-+ #0", *p) != nullptr) ++p;
        while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
        if (*p == '.') {
            ++p;
            while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
        }
        // An l changes nothing for these conversions. L and a * width are refused by the next
        // test, as they would ask for a long double or a further int.
        if (*p == 'l') ++p;
        // The terminator needs its own test because strchr also finds it. This also stops at a
        // lone % at the end, before the loop would step past the text.
        if (*p == '\0' || std::strchr("eEfFgG", *p) == nullptr) return false;
        ++conversions;
    }
    return conversions == 1;
}

// A null or unsuitable format selects the default, as does one that cannot be copied.
void SetFormat(CuText& held, const char* format, bool double_precision) {
    held.reset();
    if (format != nullptr && IsNumberFormat(format)) {
        held = CuStrDup(format);
        if (held) return;
    }
    held = CuDefaultNumberFormat(double_precision);
}

CuText FormatNumber(CuText& held, bool double_precision, double value) {
    if (!held) SetFormat(held, nullptr, double_precision);
    if (!held) return nullptr;
    char work[52];
    std::snprintf(work, sizeof work, held.get(), value);
    return CuNumTextTidy(work);
}

}  // namespace

CuText CuDefaultNumberFormat(bool double_precision) {
    const int i = double_precision ? SignificantDigits<double>() : SignificantDigits<float>();
    // One digit less than the precision holds, which hides rounding noise in the last place. The
    // defaults come out as %.14g for an IEEE double and %.6g for a float.
    const int n = i > 1 ? i - 1 : i;
    char format[16];
    std::snprintf(format, sizeof format, "%%.%dg", n);
    return MakeText(format);
}

CuText CuIntText(int value) {
    char work[16];
    std::snprintf(work, sizeof work, "%d", value);
    return MakeText(work);
}

CuText CuDoubleText(double value) { return FormatNumber(Formats().double_format, true, value); }

// Widening to double is exact but exposes the float's own error: 0.1f becomes 0.10000000149, which
// %.6g prints as 0.1 again.
CuText CuFloatText(float value) { return FormatNumber(Formats().float_format, false, static_cast<double>(value)); }

void CuSetDoubleFormat(const char* format) { SetFormat(Formats().double_format, format, true); }

void CuSetFloatFormat(const char* format) { SetFormat(Formats().float_format, format, false); }

const char* CuDoubleFormat() {
    if (!Formats().double_format) SetFormat(Formats().double_format, nullptr, true);
    return Formats().double_format.get();
}

const char* CuFloatFormat() {
    if (!Formats().float_format) SetFormat(Formats().float_format, nullptr, false);
    return Formats().float_format.get();
}

// Brings a printed number into one form that has a decimal point: "2.500e+00" becomes "2.5",
// "1e+20" becomes "1.0e+20" and "100" becomes "100.0".
CuText CuNumTextTidy(const char* text) {
    if (text == nullptr) return nullptr;
    try {
        const std::string_view view(text);
        std::size_t e = view.find('e');
        if (e == std::string_view::npos) e = view.find('E');
        std::string mantissa(view.substr(0, e));
        std::string exponent(e == std::string_view::npos ? std::string_view{} : view.substr(e));
        // An exponent made up of zeros has no effect on the value and is dropped.
        if (exponent.find_first_of("123456789") == std::string::npos) exponent.clear();
        if (mantissa.find('.') != std::string::npos) {
            while (mantissa.back() == '0') mantissa.pop_back();
            // At least one digit stays after the point. The point itself also stops the loop
            // above, so the mantissa cannot run empty.
            if (mantissa.back() == '.') mantissa += '0';
        } else if (mantissa.find_first_of("0123456789") != std::string::npos) {
            // Only a mantissa with digits gets the suffix, so "inf" and "nan" pass unchanged.
            mantissa += ".0";
        }
        return MakeText(mantissa + exponent);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

int CuParseDouble(const char* text, double& value) {
    if (text == nullptr || *text == '\0') return 0;
    // strtod would skip leading blanks and accept words such as inf or nan. This test turns both
    // away, and a signed infinity or NaN fails at the final range test.
    if (std::strchr("0123456789.+-", *text) == nullptr) return 0;
    std::string copy;
    try {
        copy = text;
    } catch (const std::bad_alloc&) {
        return 0;
    }
    // A Fortran-style exponent letter is made readable for strtod: "1.5D3" becomes "1.5e3" and
    // gives 1500.
    for (char& c : copy)
        if (c == 'd' || c == 'D') c = 'e';
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(copy.c_str(), &end);
    if (end == copy.c_str()) return 0;
    // White space may follow the number; anything else makes the text invalid.
    for (const char* p = end; *p != '\0'; ++p)
        if (!IsSpace(*p)) return 0;
    value = parsed;
    // Infinity, NaN and the two largest magnitudes fail these strict comparisons. `value` has been
    // stored by then, so a caller must go by the result and not by the value.
    return (parsed > -1.7976931348623157e308 && parsed < 1.7976931348623157e308) ? 1 : 0;
}

int CuParseFloat(const char* text, float& value) {
    double parsed = 0;
    const int result = CuParseDouble(text, parsed);
    if (result != 1) return result;
    // Checked before the cast, since converting a double beyond the float range is undefined. On
    // failure `value` keeps its old content.
    if (!(parsed > -3.4028234663852886e38 && parsed < 3.4028234663852886e38)) return 0;
    value = static_cast<float>(parsed);
    return 1;
}

int CuParseInt(const char* text, int& value) {
    double parsed = 0;
    const int result = CuParseDouble(text, parsed);
    if (result != 1) return result;
    // Whole numbers in any notation are accepted: "3.0" and "1e3" pass, "2.5" does not. The strict
    // bounds admit -2147483646 to 2147483646, which also keeps the cast in range.
    if (parsed != std::trunc(parsed) || !(parsed > -2147483647.0 && parsed < 2147483647.0)) return 0;
    value = static_cast<int>(parsed);
    return 1;
}

// ---------------------------------------------------------------- Memory blocks

namespace {

// The storage comes from malloc and realloc, so it must go back through free and not through
// delete.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

struct Block {
    std::unique_ptr<void, FreeDeleter> storage;
    std::size_t bytes = 0;
};

// Handles start at 1 and count upward without reuse, so 0 can mean "no block" and an old handle
// does not reach a newer block.
struct BlockFamily {
    std::map<std::int64_t, Block> blocks;
    std::int64_t next_handle = 1;
};

// Words and bytes have separate tables and numbering. The same number may be in use in both, so a
// handle must go back to the functions of the family that issued it.
BlockFamily& Words() {
    static BlockFamily family;
    return family;
}

BlockFamily& Bytes() {
    static BlockFamily family;
    return family;
}

// Byte size of n units of `unit` bytes; false when n <= 0 or too large.
bool ByteSize(std::int64_t n, std::size_t unit, std::size_t& bytes) {
    // Dividing the limit tests for overflow without performing the multiplication that could
    // overflow.
    if (n <= 0 || static_cast<std::uint64_t>(n) > SIZE_MAX / unit) return false;
    bytes = static_cast<std::size_t>(n) * unit;
    return true;
}

void Allocate(BlockFamily& family, std::int64_t n, std::size_t unit, std::int64_t& handle) {
    // Set first, so every failure below reports 0. A block the variable referred to before is not
    // freed.
    handle = 0;
    std::size_t bytes = 0;
    if (!ByteSize(n, unit, bytes)) return;
    void* memory = std::malloc(bytes);
    if (memory == nullptr) return;
    Block block;
    block.storage.reset(memory);
    block.bytes = bytes;
    try {
        // If the insertion throws, the unique_ptr frees the memory and next_handle has not moved.
        family.blocks.emplace(family.next_handle, std::move(block));
    } catch (const std::bad_alloc&) {
        return;
    }
    handle = family.next_handle++;
}

void Release(BlockFamily& family, std::int64_t& handle) {
    // Erasing an unknown handle, 0 included, does nothing, so releasing twice through the same
    // variable is harmless.
    family.blocks.erase(handle);
    handle = 0;
}

// The pointer stays good while other blocks come and go, because a std::map does not move its
// elements. It ends when this entry is erased.
Block* Find(BlockFamily& family, std::int64_t handle) {
    const auto found = family.blocks.find(handle);
    return found == family.blocks.end() ? nullptr : &found->second;
}

}  // namespace

void CuAllocWords(std::int64_t n, std::int64_t& handle) { Allocate(Words(), n, 4, handle); }

// Resizes a block under its old handle. n of 0 or less frees it, and a handle that is not in the
// table gets a new block. On failure the status is set, and the handle and any old block stay as
// they were.
void CuReallocWords(std::int64_t n, std::int64_t& handle, int& status) {
    status = 0;
    if (n <= 0) {
        if (handle != 0) Release(Words(), handle);
        handle = 0;
        return;
    }
    Block* block = Find(Words(), handle);
    if (block == nullptr) {
        // Allocate zeroes the handle it is given, so a local one protects the caller's value until
        // success is certain.
        std::int64_t fresh = 0;
        Allocate(Words(), n, 4, fresh);
        if (fresh == 0) {
            status = kCuReallocFailed;
            return;
        }
        handle = fresh;
        return;
    }
    std::size_t bytes = 0;
    if (!ByteSize(n, 4, bytes)) {
        status = kCuReallocFailed;
        return;
    }
    // The contents are kept up to the smaller size, and added words are uninitialised. The block
    // may move, which ends spans taken earlier. Once realloc succeeds the old pointer is no longer
    // ours to free, so the owner gives it up before it takes the new one.
    void* resized = std::realloc(block->storage.get(), bytes);
    if (resized == nullptr) {
        status = kCuReallocFailed;
        return;
    }
    (void)block->storage.release();
    block->storage.reset(resized);
    block->bytes = bytes;
}

void CuFreeWords(std::int64_t& handle) { Release(Words(), handle); }

// The span covers whole 4-byte words and holds until the block is resized or freed. An unknown
// handle gives an empty span.
std::span<std::int32_t> CuWordsBlock(std::int64_t handle) {
    Block* block = Find(Words(), handle);
    if (block == nullptr) return {};
    return {static_cast<std::int32_t*>(block->storage.get()), block->bytes / 4};
}

// Views the same storage as CuWordsBlock; no number is converted.
std::span<float> CuWordsBlockReal(std::int64_t handle) {
    Block* block = Find(Words(), handle);
    if (block == nullptr) return {};
    return {static_cast<float*>(block->storage.get()), block->bytes / 4};
}

// Here n counts single bytes, not 4-byte words.
void CuAllocBytes(std::int64_t n, std::int64_t& handle) { Allocate(Bytes(), n, 1, handle); }

void CuFreeBytes(std::int64_t& handle) { Release(Bytes(), handle); }

std::span<std::byte> CuBytesBlock(std::int64_t handle) {
    Block* block = Find(Bytes(), handle);
    if (block == nullptr) return {};
    return {static_cast<std::byte*>(block->storage.get()), block->bytes};
}

}  // namespace kalbro::support
