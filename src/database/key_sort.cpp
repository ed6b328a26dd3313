// Sorting of key indexes: the sort-state switch DSSORT, the bulk sort DSISRT of one order and
// the in-memory sorts of an index array.
//
// The bulk sort copies the keys of a range into a work area of the memory block and sorts there
// in one pass. When the block cannot spare the work area (and two single pages for the record
// reads that the copy needs), one three-way partition step runs on the index in place and the
// two sides are sorted the same way, each again trying the work area first. Ties are ordered by
// their former position in the in-memory sort; the in-place partition may order them otherwise.
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "database/database_records.h"
#include "database/descriptor_words.h"
#include "database/record_internals.h"

namespace kalbro::database {

namespace {

// Sort-state transitions, by switch (0 JSTOFF, 1 JSTON), order (0 forward, 1 reverse) and the
// old state 0..3: the new state and whether the order is sorted first.
constexpr SortTransition kTransitions[2][2][4] = {
    {{{0, false}, {0, false}, {2, false}, {2, false}}, {{0, false}, {1, false}, {0, false}, {1, false}}},
    {{{1, true}, {1, false}, {3, true}, {3, false}}, {{2, true}, {3, true}, {2, false}, {3, false}}},
};

// Reads the key words of a record for the work area: reverse order keys are stored last word
// first, so that the sort always compares from the first word.
void KeyForSort(std::int32_t record, std::int32_t idfld, std::int32_t order, std::span<std::int32_t> out) {
    ReadKey(record, idfld, out);
    if (order == JREVER) std::reverse(out.begin(), out.end());
}

// Sorts positions lo..hi in a work area of the memory block; false when the area is not free.
bool SortInMemory(std::int32_t idfld, std::int32_t order, std::int32_t m, std::int32_t lo, std::int32_t hi) {
    const std::int64_t count = static_cast<std::int64_t>(hi) - lo + 1;
    const std::int64_t words = count * (m + 2);
    const std::int64_t pages64 = (words - 1) / kPageWords + 1;
    if (pages64 > Word(kMXPAG)) return false;
    const auto pages = static_cast<std::int32_t>(pages64);
    const std::int32_t owner = -(Word(kMCDIR) + 1);
    std::int64_t area = 0, spare1 = 0, spare2 = 0;
    std::int32_t status = 0;
    DSIPAL(0, pages, owner, 1, 0, area, status);
    if (status != 0) return false;
    DSIPAL(0, 1, owner, 1, 0, spare1, status);
    if (status == 0) {
        DSIPAL(0, 1, owner, 1, 0, spare2, status);
        if (status == 0) DSIPFR(1, 0, spare2);
        DSIPFR(1, 0, spare1);
    }
    if (status != 0) {
        DSIPFR(pages, 0, area);
        return false;
    }
    const auto n = static_cast<std::size_t>(count);
    const std::span<std::int32_t> keys = WordSpan(area, count * m);
    const std::span<std::int32_t> index = WordSpan(area + count * m, count);
    const std::span<std::int32_t> records = WordSpan(area + count * (m + 1), count);
    for (std::size_t k = 0; k < n; ++k) {
        records[k] = IndexEntry(idfld, order, lo + static_cast<std::int32_t>(k));
        KeyForSort(records[k], idfld, order,
                   keys.subspan(k * static_cast<std::size_t>(m), static_cast<std::size_t>(m)));
        index[k] = static_cast<std::int32_t>(k);
    }
    if (m == 1) {
        DSIQS1(static_cast<std::int32_t>(count), keys, index);
    } else {
        DSIQSM(static_cast<std::int32_t>(count), m, keys, index);
    }
    for (std::size_t k = 0; k < n; ++k) {
        SetIndexEntry(idfld, order, lo + static_cast<std::int32_t>(k), records[static_cast<std::size_t>(index[k])]);
    }
    DSIPFR(pages, 0, area);
    return true;
}

void Swap(std::int32_t idfld, std::int32_t order, std::int32_t a, std::int32_t b) {
    if (a == b) return;
    const std::int32_t x = IndexEntry(idfld, order, a);
    const std::int32_t y = IndexEntry(idfld, order, b);
    SetIndexEntry(idfld, order, a, y);
    SetIndexEntry(idfld, order, b, x);
}

}  // namespace

SortTransition SortStateAfter(std::int32_t jsort, bool reverse, std::int32_t state) {
    const int s = state < 0 || state > 3 ? 0 : state;
    return kTransitions[jsort == JSTOFF ? 0 : 1][reverse ? 1 : 0][s];
}

void DSIQSM(std::int32_t count, std::int32_t m, std::span<const std::int32_t> keys, std::span<std::int32_t> index) {
    const auto n = static_cast<std::size_t>(std::max(count, 0));
    const auto w = static_cast<std::size_t>(std::max(m, 1));
    if (keys.size() < n * w || index.size() < n) return;
    std::sort(index.begin(), index.begin() + static_cast<std::ptrdiff_t>(n), [&](std::int32_t a, std::int32_t b) {
        const auto ka = keys.subspan(static_cast<std::size_t>(a) * w, w);
        const auto kb = keys.subspan(static_cast<std::size_t>(b) * w, w);
        const int c = CompareKeys(ka, kb, JFORWD);
        return c != 0 ? c < 0 : a < b;
    });
}

void DSIQS1(std::int32_t count, std::span<const std::int32_t> keys, std::span<std::int32_t> index) {
    DSIQSM(count, 1, keys, index);
}

void DSISRT(std::int32_t idtab, std::int32_t idfld, std::int32_t order, std::int32_t m) {
    const std::int32_t n = StateWord(idtab, kStateRecords);
    std::vector<std::pair<std::int32_t, std::int32_t>> ranges{{1, n}};
    std::vector<std::int32_t> pivot(static_cast<std::size_t>(m)), probe(static_cast<std::size_t>(m));
    while (!ranges.empty()) {
        const auto [lo, hi] = ranges.back();
        ranges.pop_back();
        if (hi <= lo) continue;
        if (SortInMemory(idfld, order, m, lo, hi)) continue;
        ReadKey(IndexEntry(idfld, order, lo + (hi - lo) / 2), idfld, pivot);
        std::int32_t lt = lo, i = lo, gt = hi;
        while (i <= gt) {
            ReadKey(IndexEntry(idfld, order, i), idfld, probe);
            const int c = CompareKeys(probe, pivot, order);
            if (c < 0) {
                Swap(idfld, order, lt++, i++);
            } else if (c > 0) {
                Swap(idfld, order, i, gt--);
            } else {
                ++i;
            }
        }
        // The larger side waits; the smaller one is taken next.
        std::pair<std::int32_t, std::int32_t> low{lo, lt - 1}, high{gt + 1, hi};
        if (low.second - low.first > high.second - high.first) std::swap(low, high);
        ranges.push_back(high);
        ranges.push_back(low);
    }
}

void DSSORT(std::int32_t idtab, std::int32_t idfld, std::int32_t jksign, std::int32_t jsort) {
    std::int32_t status = 0;
    const std::int32_t kind = Fld(idfld, kFldKind);
    const bool two = kind == JIAK2 || kind == JAAK2;
    if (Word(kICHCK) >= 5) {
        DSICTB(1, idtab, status);
        DSICFL(1, idfld, status);
        DSICKY(idtab, idfld, 0, false, 0, status);
        if (two ? (jksign != JFORWD && jksign != JREVER) : jksign != JNONE) {
            const std::int32_t v[1] = {jksign};
            DSERRO(-90, "DSSORT", v);
        }
        if (jsort != JSTOFF && jsort != JSTON) {
            const std::int32_t v[1] = {jsort};
            DSERRO(-38, "DSSORT", v);
        }
    }
    const bool reverse = two && jksign == JREVER;
    const std::int32_t table = Fld(idfld, kFldIndexTable);
    const SortTransition next = SortStateAfter(jsort == JSTOFF ? JSTOFF : JSTON, reverse, StateWord(table, kStateSort));
    if (next.sort) DSISRT(idtab, idfld, reverse ? JREVER : JFORWD, KeyWordCount(idfld));
    SetStateWord(table, kStateSort, next.state);
}

}  // namespace kalbro::database
