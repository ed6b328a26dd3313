// Internal routines of the record layer of the model database: record space, record chains,
// key-index trees, the common field-access routine and the helpers of dynamic array fields.
// Only the files of src/database/ use this header.
//
// Memory positions of records are never kept across a call that may bring another page into
// memory (a translation, an allocation): such a call may evict the page. Every routine here
// translates the address it works on again after such a call, or pins the page.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "database/database_kernel.h"
#include "database/field_access.h"

namespace kalbro::database {

// A list that holds its first N items in place, so that the record routines' short lists of
// fields, orders and logged changes cost no allocation; more go to the heap. The places are not
// cleared at construction (only the first size() are ever read), so that a list of many places
// costs nothing until it is filled: these lists are made at every record creation and key entry.
template <typename T, std::size_t N>
requires std::is_trivially_default_constructible_v<T> && std::is_trivially_copyable_v<T>
class ShortList {
public:
    void push_back(const T& value) {
        if (size_ < N) {
            few_[size_] = value;
        } else {
            if (many_.empty()) many_.assign(few_.begin(), few_.end());
            many_.push_back(value);
        }
        ++size_;
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::span<const T> items() const {
        return size_ <= N ? std::span<const T>(few_.data(), size_) : std::span<const T>(many_);
    }
    const T* begin() const { return items().data(); }
    const T* end() const { return items().data() + size_; }

private:
    std::array<T, N> few_;
    std::vector<T> many_;
    std::size_t size_ = 0;
};

// COUNT words (none for a count below 1), all zero, in place when there are at most N, else on
// the heap. Only the COUNT words given out are cleared.
template <std::size_t N>
class ShortWords {
public:
    explicit ShortWords(std::int32_t count)
        : many_(count > static_cast<std::int32_t>(N) ? static_cast<std::size_t>(count) : 0),
          words_(many_.empty() ? std::span<std::int32_t>(few_.data(), static_cast<std::size_t>(std::max(count, 0)))
                               : std::span<std::int32_t>(many_)) {
        if (many_.empty()) std::fill(words_.begin(), words_.end(), 0);
    }
    ShortWords(const ShortWords&) = delete;
    ShortWords& operator=(const ShortWords&) = delete;
    std::span<std::int32_t> words() { return words_; }

private:
    std::array<std::int32_t, N> few_;
    std::vector<std::int32_t> many_;
    std::span<std::int32_t> words_;
};

// ---- Record space and chains ---------------------------------------------------------------
// Memory position of the first word of the record (or area) at `address`. The page is brought
// in through the start of its page, so that a multi-page run is always read whole.
[[noreturn]] void RecordAddressError(std::int32_t address);
inline std::int64_t RecordPosition(std::int32_t address) {
    if (address <= 0) RecordAddressError(address);
    std::int32_t start = address / 32768 * 32768 + 1;
    return DSIADR(start, 0, 0) + (address / 8) % kPageWords;
}
// Generation that follows g (7 wraps to 1).
std::int32_t NextGeneration(std::int32_t generation);
// Allocates an area of at least `length` words (updated to the real length).
void DSIDAL(std::int32_t idtab, std::int32_t& length, std::int64_t& position, std::int32_t& address,
            std::int32_t& status);
// Returns the area to the deleted-area list, merging it with deleted neighbours in its page.
void DSIDLB(std::int64_t position, std::int32_t address);
// Makes the area a live record of the table, appended to the table's creation-order chain.
void DSIRLK(std::int32_t idtab, std::int32_t length, std::int64_t position, std::int32_t address);
// Takes the record out of its table's chain and counts it as deleted.
void DSIRCD(std::int32_t idtab, std::int64_t position, std::int32_t address);
// Sets every address field of a new record to JNOADR.
void DSIRIN(std::int32_t idtab, std::int64_t position);
// Address check: 0 for a live record of the current directory; -71, -74, -75 are fatal.
void DSICAD(std::int32_t idtab, std::int32_t iarec, std::int32_t& status);
// The same check without any report: 0 live, -74 deleted, -75 no record, -71 no directory.
std::int32_t CheckAddress(std::int32_t iarec);
// The same, with the memory position of the record when it is live (valid until the next page-in).
std::int32_t CheckAddress(std::int32_t iarec, std::int64_t& position);

// Smallest area of record space, in words.
inline constexpr std::int32_t kMinArea = 6;
// The checks of CheckAddress on the record at memory position pos: 0, -74, -75 or -3.
std::int32_t CheckRecordAtFully(std::int32_t iarec, std::int64_t pos);
// The same, with a live record whose head, length and tail agree decided inline.
inline std::int32_t CheckRecordAt(std::int32_t iarec, std::int64_t pos) {
    if (iarec > 0 && Word(pos) == iarec) {
        const std::int32_t length = Word(pos + 4);
        if (length >= kMinArea && length <= kPageWords && (iarec / 8) % kPageWords + length <= kPageWords &&
            Word(pos + length - 1) == iarec)
            return 0;
    }
    return CheckRecordAtFully(iarec, pos);
}

// CheckAddress and RecordPosition for a run of reads that allocates nothing (a key search): the
// words of the current directory that place a page are read once, at construction. A page that
// is mapped is translated and counted as DSIADR does it; any other goes to CheckAddress or
// RecordPosition, which bring it in. The same statuses, positions and translation counts.
class RecordTranslator {
public:
    RecordTranslator();
    std::int32_t Check(std::int32_t iarec, std::int64_t& position) const {
        if (slot_ < 1) return -71;
        if (iarec <= 0 || iarec / 8 >= directoryWords_) return -75;
        const std::int64_t mapped = Mapped(iarec);
        if (mapped < 0) return CheckAddress(iarec, position);
        position = mapped;
        return CheckRecordAt(iarec, position);
    }
    std::int64_t Position(std::int32_t address) const {
        const std::int64_t mapped = Mapped(address);
        return mapped >= 0 ? mapped : RecordPosition(address);
    }

private:
    // The memory position of the mapped page of the address, counted; -1 when not mapped.
    std::int64_t Mapped(std::int32_t address) const {
        const std::int32_t page = address / 32768;
        if (slot_ < 1 || address <= 0 || page >= pages_) return -1;
        const std::int32_t mapped = Word(memoryPositions_ + page);
        if (mapped == kUndefined) return -1;
        CountPageTranslation();
        return static_cast<std::int64_t>(mapped) + (address / 8) % kPageWords;
    }
    std::int32_t slot_ = 0, directoryWords_ = 0, pages_ = 0;
    std::int64_t memoryPositions_ = 0;
};

// ---- Key indexes ---------------------------------------------------------------------------
// Number of words of a key value of a key field.
std::int32_t KeyWordCount(std::int32_t idfld);
// Key words of the record's key field.
void ReadKey(std::int32_t iarec, std::int32_t idfld, std::span<std::int32_t> key);
// Compares two keys of m words in an order (JREVER: last word first); -1, 0, 1.
int CompareKeys(std::span<const std::int32_t> a, std::span<const std::int32_t> b, std::int32_t order);
// True when the order of the key field is kept sorted.
bool OrderSorted(std::int32_t idfld, std::int32_t order);
// The entry at position p (1..n) of an order of a key index, and its store.
std::int32_t IndexEntry(std::int32_t idfld, std::int32_t order, std::int32_t p);
void SetIndexEntry(std::int32_t idfld, std::int32_t order, std::int32_t p, std::int32_t value);
// Leaf of position p: leaf address, first and last position it covers.
void DSIPOS(std::int32_t idfld, std::int32_t order, std::int32_t p, std::int32_t& first, std::int32_t& last,
            std::int32_t& leaf);
// Search of an order: mode 1 first equal, 2 last equal, 3 the record `address` among the equal.
void DSIFND(std::int32_t mode, std::int32_t idtab, std::int32_t idfld, std::int32_t order, std::int32_t n,
            std::int32_t m, std::span<const std::int32_t> key, std::int32_t& address, std::int32_t& position);
// The answer of the mode-1 search when it is at position `hint`: true, with the record, when the
// key there equals `key` (at most 8 words) and the one before it sorts lower; false (JNOADR)
// otherwise, the search then to be made. Reads as the search reads, with the same checks.
bool DSIFNDAt(std::int32_t idfld, std::int32_t order, std::int32_t n, std::span<const std::int32_t> key,
              std::int32_t hint, std::int32_t& address);
// Enters a new record (holding position n) into every key index of its table.
void DSIRIX(std::int32_t nkeys, std::int32_t idtab, std::int32_t n, std::int32_t address, std::int32_t& status);
// Repositions the record's entries before a new key value is stored.
void DSIKYX(std::int32_t idtab, std::int32_t address, std::int32_t idfld, std::int32_t m,
            std::span<const std::int32_t> newKey, std::int32_t option, std::int32_t& result);
// Removes the record from every key index of its table (option bit 1: search it first).
void DSIKYD(std::int32_t option, std::int32_t nkeys, std::int32_t idtab, std::int32_t n, std::int32_t address);
// Moves the entry at `from` to `to`, shifting the entries between by one.
void DSIMOV(std::int32_t idfld, std::int32_t order, std::int32_t from, std::int32_t to);
// Sorts one order of a key index (positions 1..n).
void DSISRT(std::int32_t idtab, std::int32_t idfld, std::int32_t order, std::int32_t m);
// In-memory sorts of an index array by keys of m words (keys[k*m..] of entry k) or one word.
void DSIQSM(std::int32_t count, std::int32_t m, std::span<const std::int32_t> keys, std::span<std::int32_t> index);
void DSIQS1(std::int32_t count, std::span<const std::int32_t> keys, std::span<std::int32_t> index);
// Argument check of the key routines: kind 0 any key, 1 integer, 2 character, 3 integer array.
void DSICKY(std::int32_t idtab, std::int32_t idfld, std::int32_t kind, bool mustBeSorted, std::int32_t length,
            std::int32_t& status);
// Sort-state transition: new state and whether the order is sorted.
struct SortTransition {
    std::int32_t state;
    bool sort;
};
SortTransition SortStateAfter(std::int32_t jsort, bool reverse, std::int32_t state);

// ---- Field access --------------------------------------------------------------------------
// One field of an access call: its number, the entry's class for it and its value arguments.
struct AccessField {
    std::int32_t idfld = -2;
    std::int32_t entryClass = 0;
    std::int32_t* ivalue = nullptr;
    float* rvalue = nullptr;
    double* dvalue = nullptr;
    std::span<std::int32_t> iarr{};
    std::span<float> rarr{};
    std::span<double> darr{};
    std::int32_t n1 = 1;
    std::int32_t* n2 = nullptr;
    std::span<char> text{};
    std::int32_t* len = nullptr;
    TextArray texts{};
};
// The common field-access routine behind the 73 entries.
void DSXXXX(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t code,
            std::span<AccessField> fields);

// ---- Dictionary and dynamic-array helpers --------------------------------------------------
// Identity of the current directory for the caches of looked-up numbers: they are refreshed
// whenever it differs from the one they were filled for.
struct DirectoryIdentity {
    std::int32_t unit = 0, directory = 0, slot = 0, control = 0, firstRecord = 0;
    std::uint64_t epoch = 0;
    bool operator==(const DirectoryIdentity&) const = default;
};
DirectoryIdentity CurrentIdentity();
// Marks every cache stale (a directory was described or the dictionary grew).
void NewDictionaryEpoch();
// First dictionary entry of the table's fields, JNOADR when none.
void DEIDFF(std::int32_t idtab, std::int32_t& iarec);
// Writes the empty pointer into a new record's dynamic field.
void DEDYIF(std::int32_t idtab, std::int32_t idfld, std::int32_t iarec, std::int32_t kdfld);
// Deletes a dynamic field's chunks and leaves the pointer empty.
void DEDYCL(std::int32_t idtab, std::int32_t iarec, std::int32_t idfld);
// The table, key and type numbers of the dictionary (0 when ID is not described).
struct DictionaryNumbers {
    std::int32_t table = 0, key = 0, tbl = 0, keyTable = 0;
};
DictionaryNumbers& Dictionary();

}  // namespace kalbro::database
