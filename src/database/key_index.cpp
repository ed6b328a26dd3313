// Key-index trees: one tree of index blocks per order of a key field (forward, and reverse for
// the two-order array keys), positions 1..n dense over the records of the table.
//
// An index block is a record of the key's own index table: the record head, LBLCK slots and the
// tail word. Leaf slots hold record addresses, inner slots block addresses, unused slots JNOADR.
// With fan-out b and depth d, leaf k (from 0) holds positions b*k+1 .. b*(k+1); a depth of 1 or
// less is a single leaf, the root. The index holds no key values: every comparison reads the key
// field of the record itself. Index table state words: 7 sorted orders (bit 1 forward, bit 2
// reverse), 8 depth, 9 forward root, 10 reverse root.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "database/database_records.h"
#include "database/descriptor_words.h"
#include "database/record_internals.h"

namespace kalbro::database {

namespace {

constexpr std::int32_t kCharacterPreset = 2122219134;  // "~~~~" packed
constexpr std::size_t kMaxKeyWords = 4096;

[[noreturn]] void Damaged(std::string_view routine, std::int32_t a, std::int32_t b) {
    const std::int32_t v[2] = {a, b};
    DSERRO(-3, routine, v);
    InternalStop();
}

bool TwoOrders(std::int32_t kind) { return kind == JIAK2 || kind == JAAK2; }
std::int32_t RootWord(std::int32_t order) { return order == JREVER ? 10 : 9; }

// b^e saturated above the largest count; b^(-1) counts as 0.
std::int64_t Power(std::int64_t b, std::int32_t e) {
    if (e < 0) return 0;
    std::int64_t r = 1;
    for (std::int32_t i = 0; i < e; ++i) {
        r *= b;
        if (r > (std::int64_t{1} << 40)) return std::int64_t{1} << 40;
    }
    return r;
}

struct KeyField {
    std::int32_t field, kind, table, fanout;
};

KeyField Describe(std::int32_t idfld) {
    KeyField k{idfld, Fld(idfld, kFldKind), Fld(idfld, kFldIndexTable), Fld(idfld, kFldBlockEntries)};
    if (k.table < 1 || k.table > DirWord(kDMXTAB) || k.fanout < 2) Damaged("DSIPOS", idfld, k.table);
    return k;
}

// Position of a checked index block of the key's table.
std::int64_t BlockPosition(const KeyField& k, std::int32_t block) {
    if (CheckAddress(block) != 0) Damaged("DSIPOS", block, k.field);
    const std::int64_t pos = RecordPosition(block);
    if (Word(pos + 3) != k.table || Word(pos + 4) < k.fanout + 6) Damaged("DSIPOS", block, Word(pos + 3));
    return pos;
}

std::int32_t Slot(const KeyField& k, std::int32_t block, std::int32_t s) {
    return Word(BlockPosition(k, block) + 4 + s);
}

void SetSlot(const KeyField& k, std::int32_t block, std::int32_t s, std::int32_t value) {
    SetWord(BlockPosition(k, block) + 4 + s, value);
    DSPAGE(JPDT, block);
}

// A new index block with every slot JNOADR.
std::int32_t NewBlock(const KeyField& k, std::int32_t& status) {
    std::int32_t length = k.fanout + 6;
    std::int64_t position = 0;
    std::int32_t address = JNOADR;
    DSIDAL(k.table, length, position, address, status);
    if (status != 0) return JNOADR;
    DSIRLK(k.table, length, position, address);
    const std::int64_t pos = RecordPosition(address);
    for (std::int32_t& w : WordSpan(pos + 5, length - 6)) w = JNOADR;
    DSPAGE(JPDT, address);
    return address;
}

void FreeBlock(const KeyField& k, std::int32_t block) {
    BlockPosition(k, block);
    DSIRCD(k.table, RecordPosition(block), block);
    DSIDLB(RecordPosition(block), block);
}

// Key fields of a table in field order.
ShortList<std::int32_t, 16> KeyFieldsOf(std::int32_t idtab, std::int32_t nkeys) {
    ShortList<std::int32_t, 16> keys;
    const std::int32_t mxfld = DirWord(kDMXFLD);
    std::int32_t f = Tab(idtab, kTabFirstKey);
    std::int32_t guard = 0;
    while (f >= 1 && f <= mxfld && static_cast<std::int32_t>(keys.size()) < nkeys && ++guard <= mxfld) {
        if (IsKeyKind(Fld(f, kFldKind)) && Fld(f, kFldTable) == idtab) keys.push_back(f);
        f = Fld(f, kFldNext);
    }
    if (static_cast<std::int32_t>(keys.size()) != nkeys) Damaged("DSIKYD", idtab, nkeys);
    return keys;
}

// The path of the previous probe of a search, from the root down to its leaf: a probe in the same
// leaf makes no descent, one in another leaf descends from the lowest block of the path that
// covers it. The blocks are checked as DSIPOS checks them, once per search.
class IndexWalk {
public:
    IndexWalk(std::int32_t idfld, std::int32_t order, const RecordTranslator& pages)
        : idfld_(idfld), order_(order), k_(Describe(idfld)), pages_(pages) {
        depth_ = StateWord(k_.table, kStateDepth);
        top_ = std::max(depth_, 1);
        root_ = StateWord(k_.table, RootWord(order));
        for (std::int32_t level = 1; level <= top_ && level < kLevels; ++level) span_[level] = Power(k_.fanout, level);
        low_ = top_ + 1;
    }

    // The entry at position p of the order, as IndexEntry gives it.
    std::int32_t Entry(std::int32_t p) {
        if (top_ >= kLevels) return IndexEntry(idfld_, order_, p);
        std::int32_t level = low_;
        while (level <= top_ && (p <= base_[level] || p - base_[level] > span_[level])) ++level;
        if (level > top_) {
            level = top_;
            block_[level] = root_;
            base_[level] = 0;
        }
        for (; level >= 2; --level) {
            const std::int64_t span = span_[level - 1];
            const std::int64_t j = (p - base_[level] - 1) / span;
            if (j < 0 || j >= k_.fanout) Damaged("DSIPOS", p, level);
            block_[level - 1] = Word(BlockAt(block_[level]) + 4 + j + 1);
            base_[level - 1] = base_[level] + j * span;
        }
        low_ = 1;
        const std::int64_t rest = p - base_[1];
        if (rest < 1 || rest > k_.fanout || block_[1] == JNOADR) Damaged("DSIPOS", p, block_[1]);
        // The leaf was checked at the first probe in it; its page may have moved since.
        if (block_[1] == checkedLeaf_) return Word(pages_.Position(checkedLeaf_) + 4 + rest);
        const std::int32_t entry = Word(BlockAt(block_[1]) + 4 + rest);
        checkedLeaf_ = block_[1];
        return entry;
    }

private:
    // BlockPosition through the search's translator.
    std::int64_t BlockAt(std::int32_t block) const {
        std::int64_t checked = 0;
        if (pages_.Check(block, checked) != 0) Damaged("DSIPOS", block, k_.field);
        const std::int64_t pos = pages_.Position(block);
        if (Word(pos + 3) != k_.table || Word(pos + 4) < k_.fanout + 6) Damaged("DSIPOS", block, Word(pos + 3));
        return pos;
    }

    static constexpr std::int32_t kLevels = 48;
    std::int32_t idfld_, order_;
    KeyField k_;
    const RecordTranslator& pages_;
    std::int32_t depth_ = 0, top_ = 1, root_ = JNOADR;
    std::int32_t low_ = 2;  // lowest level of the path that is known (above top_: none)
    std::int32_t checkedLeaf_ = JNOADR;
    // Levels 1 .. top_ only, not cleared: a walk is made for every key search and key entry, and
    // span_ is set at construction, block_ and base_ by the first descent before they are read.
    std::array<std::int32_t, kLevels> block_;
    std::array<std::int64_t, kLevels> base_;  // positions before the block's first
    std::array<std::int64_t, kLevels> span_;  // positions a block of the level covers
};

// One logged slot change of DSIRIX, undone when a later step fails.
struct SlotChange {
    KeyField key;
    std::int32_t block, slot, old;
};
struct StateChange {
    std::int32_t table, word, old;
};
// An index block DSIRIX made, freed when a later step fails.
struct MadeBlock {
    KeyField key;
    std::int32_t block;
};

}  // namespace

std::int32_t KeyWordCount(std::int32_t idfld) {
    const std::int32_t kind = Fld(idfld, kFldKind);
    std::int32_t m = 1;
    if (kind == JIAKY || kind == JIAK2 || kind == JAAKY || kind == JAAK2) m = Fld(idfld, kFldArrayLength);
    if (kind == JCKEY) m = (Fld(idfld, kFldTextLength) - 1) / 4 + 1;
    if (m < 1 || static_cast<std::size_t>(m) > kMaxKeyWords) Damaged("DSIKYS", idfld, m);
    return m;
}

namespace {
// ReadKey with the key field's offset given and the search's translator (a search makes them once).
void ReadKeyAt(std::int32_t iarec, std::int32_t idfld, std::int32_t offset, std::span<std::int32_t> key,
               const RecordTranslator& pages) {
    std::int64_t pos = 0;
    if (pages.Check(iarec, pos) != 0) Damaged("DSIFND", iarec, idfld);
    const std::int32_t length = Word(pos + 4);
    if (offset < 5 || offset + static_cast<std::int64_t>(key.size()) > length - 1) Damaged("DSIFND", iarec, offset);
    for (std::size_t i = 0; i < key.size(); ++i) key[i] = Word(pos + offset + static_cast<std::int64_t>(i));
}
}  // namespace

void ReadKey(std::int32_t iarec, std::int32_t idfld, std::span<std::int32_t> key) {
    ReadKeyAt(iarec, idfld, Fld(idfld, kFldOffset), key, RecordTranslator());
}

int CompareKeys(std::span<const std::int32_t> a, std::span<const std::int32_t> b, std::int32_t order) {
    const std::size_t m = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < m; ++i) {
        const std::size_t k = order == JREVER ? m - 1 - i : i;
        if (a[k] != b[k]) return a[k] < b[k] ? -1 : 1;
    }
    return 0;
}

bool OrderSorted(std::int32_t idfld, std::int32_t order) {
    const std::int32_t state = StateWord(Fld(idfld, kFldIndexTable), kStateSort);
    return (state & (order == JREVER ? 2 : 1)) != 0;
}

void DSIPOS(std::int32_t idfld, std::int32_t order, std::int32_t p, std::int32_t& first, std::int32_t& last,
            std::int32_t& leaf) {
    const KeyField k = Describe(idfld);
    const std::int32_t depth = StateWord(k.table, kStateDepth);
    std::int32_t block = StateWord(k.table, RootWord(order));
    std::int64_t base = 0;
    std::int64_t rest = p;
    for (std::int32_t level = depth; level >= 2; --level) {
        const std::int64_t span = Power(k.fanout, level - 1);
        const std::int64_t j = (rest - 1) / span;
        if (j < 0 || j >= k.fanout) Damaged("DSIPOS", p, level);
        block = Slot(k, block, static_cast<std::int32_t>(j + 1));
        rest -= j * span;
        base += j * span;
    }
    if (rest < 1 || rest > k.fanout || block == JNOADR) Damaged("DSIPOS", p, block);
    leaf = block;
    first = static_cast<std::int32_t>(base + 1);
    last = static_cast<std::int32_t>(base + k.fanout);
}

std::int32_t IndexEntry(std::int32_t idfld, std::int32_t order, std::int32_t p) {
    std::int32_t first = 0, last = 0, leaf = 0;
    DSIPOS(idfld, order, p, first, last, leaf);
    return Slot(Describe(idfld), leaf, p - first + 1);
}

void SetIndexEntry(std::int32_t idfld, std::int32_t order, std::int32_t p, std::int32_t value) {
    std::int32_t first = 0, last = 0, leaf = 0;
    DSIPOS(idfld, order, p, first, last, leaf);
    SetSlot(Describe(idfld), leaf, p - first + 1, value);
}

void DSIRIX(std::int32_t nkeys, std::int32_t idtab, std::int32_t n, std::int32_t address, std::int32_t& status) {
    status = 0;
    ShortList<SlotChange, 32> slots;
    ShortList<StateChange, 16> states;
    ShortList<MadeBlock, 16> blocks;
    auto setState = [&](std::int32_t table, std::int32_t word, std::int32_t value) {
        states.push_back({table, word, StateWord(table, word)});
        SetStateWord(table, word, value);
    };
    // The block is checked and placed once for its old slot and the new one: nothing between them
    // brings a page in.
    auto setSlot = [&](const KeyField& k, std::int32_t block, std::int32_t s, std::int32_t value) {
        const std::int64_t at = BlockPosition(k, block) + 4 + s;
        slots.push_back({k, block, s, Word(at)});
        SetWord(at, value);
        DSPAGE(JPDT, block);
    };
    auto newBlock = [&](const KeyField& k) {
        const std::int32_t block = NewBlock(k, status);
        if (status == 0) blocks.push_back({k, block});
        return block;
    };
    auto undo = [&]() {
        for (auto it = slots.items().rbegin(); it != slots.items().rend(); ++it) {
            const bool fresh =
                std::any_of(blocks.begin(), blocks.end(), [&](const MadeBlock& b) { return b.block == it->block; });
            if (!fresh) SetSlot(it->key, it->block, it->slot, it->old);
        }
        for (auto it = states.items().rbegin(); it != states.items().rend(); ++it)
            SetStateWord(it->table, it->word, it->old);
        for (auto it = blocks.items().rbegin(); it != blocks.items().rend(); ++it) FreeBlock(it->key, it->block);
    };

    DSPAGE(JPF, address);
    for (std::int32_t f : KeyFieldsOf(idtab, nkeys)) {
        const KeyField k = Describe(f);
        const std::int32_t depth = StateWord(k.table, kStateDepth);
        const bool grow = depth == 0 || Power(k.fanout, depth) < n;
        const bool newRoot = grow && n % k.fanout == 1;
        const std::int32_t newDepth = grow ? depth + 1 : depth;
        ShortList<std::int32_t, 2> orders;
        orders.push_back(JFORWD);
        if (TwoOrders(k.kind)) orders.push_back(JREVER);
        // The forward leaf that takes position n and the slot of n in it.
        std::int32_t forwardLeaf = JNOADR;
        std::int64_t forwardSlot = 0;
        for (std::int32_t order : orders) {
            std::int32_t root = StateWord(k.table, RootWord(order));
            if (newRoot || root == JNOADR) {
                const std::int32_t block = newBlock(k);
                if (status != 0) break;
                SetSlot(k, block, 1, root);
                root = block;
                setState(k.table, RootWord(order), root);
            }
            std::int32_t block = root;
            std::int64_t rest = n;
            for (std::int32_t level = newDepth; level >= 2; --level) {
                const std::int64_t span = Power(k.fanout, level - 1);
                const auto j = static_cast<std::int32_t>((rest - 1) / span);
                if (j < 0 || j >= k.fanout) Damaged("DSIRIX", n, level);
                std::int32_t child = Slot(k, block, j + 1);
                if (child == JNOADR) {
                    child = newBlock(k);
                    if (status != 0) break;
                    setSlot(k, block, j + 1, child);
                }
                block = child;
                rest -= static_cast<std::int64_t>(j) * span;
            }
            if (status != 0) break;
            if (rest < 1 || rest > k.fanout) Damaged("DSIRIX", n, static_cast<std::int32_t>(rest));
            setSlot(k, block, static_cast<std::int32_t>(rest), address);
            if (order == JFORWD) {
                forwardLeaf = block;
                forwardSlot = rest;
            }
        }
        if (status != 0) break;
        if (grow) setState(k.table, 8, newDepth);

        // The new record's key takes the value that sorts last.
        const std::int32_t m = KeyWordCount(f);
        ShortWords<32> room(m);
        const std::span<std::int32_t> preset = room.words();
        std::fill(preset.begin(), preset.end(), k.kind == JCKEY ? kCharacterPreset : JMXINT);
        if (k.kind == JIKEY || k.kind == JAKEY) {
            preset[0] = 1;
            if (n > 1) {
                // Position n - 1 is the slot before n's when both lie in the same leaf.
                const std::int32_t previous = forwardSlot > 1
                                                  ? Slot(k, forwardLeaf, static_cast<std::int32_t>(forwardSlot - 1))
                                                  : IndexEntry(f, JFORWD, n - 1);
                std::array<std::int32_t, 1> before{};
                ReadKey(previous, f, before);
                preset[0] = before[0] >= JMXINT ? JMXINT : before[0] + 1;
            }
        }
        const std::int64_t pos = RecordPosition(address);
        const std::int32_t offset = Fld(f, kFldOffset);
        if (offset < 5 || offset + m > Word(pos + 4) - 1) Damaged("DSIRIX", address, offset);
        for (std::int32_t i = 0; i < m; ++i) SetWord(pos + offset + i, preset[static_cast<std::size_t>(i)]);
        DSPAGE(JPDT, address);
    }
    if (status != 0) undo();
    DSPAGE(JPRT, address);
}

void DSIMOV(std::int32_t idfld, std::int32_t order, std::int32_t from, std::int32_t to) {
    if (from == to) return;
    const KeyField k = Describe(idfld);
    const std::int32_t moving = IndexEntry(idfld, order, from);
    std::int32_t p = from;
    std::int32_t first = 0, last = 0, leaf = 0;
    auto base = [&]() { return BlockPosition(k, leaf) + 5 - first; };
    if (from < to) {
        while (true) {
            DSIPOS(idfld, order, p, first, last, leaf);
            const std::int32_t e = std::min(last, to);
            std::int64_t b = base();
            for (std::int32_t q = p; q < e; ++q) SetWord(b + q, Word(b + q + 1));
            if (e == to) {
                SetWord(b + to, moving);
                DSPAGE(JPDT, leaf);
                break;
            }
            DSPAGE(JPDT, leaf);
            const std::int32_t next = IndexEntry(idfld, order, e + 1);
            DSIPOS(idfld, order, e, first, last, leaf);
            b = base();
            SetWord(b + e, next);
            DSPAGE(JPDT, leaf);
            p = e + 1;
        }
    } else {
        while (true) {
            DSIPOS(idfld, order, p, first, last, leaf);
            const std::int32_t s = std::max(first, to);
            std::int64_t b = base();
            for (std::int32_t q = p; q > s; --q) SetWord(b + q, Word(b + q - 1));
            if (s == to) {
                SetWord(b + to, moving);
                DSPAGE(JPDT, leaf);
                break;
            }
            DSPAGE(JPDT, leaf);
            const std::int32_t previous = IndexEntry(idfld, order, s - 1);
            DSIPOS(idfld, order, s, first, last, leaf);
            b = base();
            SetWord(b + s, previous);
            DSPAGE(JPDT, leaf);
            p = s - 1;
        }
    }
}

void DSIFND(std::int32_t mode, std::int32_t /*idtab*/, std::int32_t idfld, std::int32_t order, std::int32_t n,
            std::int32_t m, std::span<const std::int32_t> key, std::int32_t& address, std::int32_t& position) {
    if (!OrderSorted(idfld, order)) DSERRO(-2, "DSIFND", {});
    const std::int32_t wanted = address;
    address = JNOADR;
    if (n < 1) {
        position = mode == 3 ? 0 : 1;
        return;
    }
    // The key words of a probe; most keys are short enough for no allocation.
    ShortWords<8> room(m);
    const std::span<std::int32_t> probe = room.words();
    const std::span<const std::int32_t> given = key.first(std::min<std::size_t>(key.size(), probe.size()));
    const RecordTranslator pages;
    IndexWalk walk(idfld, order, pages);
    const std::int32_t offset = Fld(idfld, kFldOffset);
    auto compareAt = [&](std::int32_t p, std::int32_t& entry) {
        entry = walk.Entry(p);
        ReadKeyAt(entry, idfld, offset, probe, pages);
        return CompareKeys(given, probe, order);
    };
    // Mode 3: walk back from `from` over the equal keys for the wanted record.
    auto walkBack = [&](std::int32_t from) {
        for (std::int32_t p = from; p >= 1; --p) {
            std::int32_t entry = 0;
            if (compareAt(p, entry) != 0) break;
            if (entry == wanted) {
                address = entry;
                position = p;
                return;
            }
        }
        address = JNOADR;
        position = 0;
    };
    std::int32_t entry = 0;
    if (mode == 1) {
        const int c = compareAt(1, entry);
        if (c < 0) {
            position = 1;
            return;
        }
        if (c == 0) {
            address = entry;
            position = 1;
            return;
        }
    } else {
        const int c = compareAt(n, entry);
        if (c > 0) {
            position = mode == 2 ? n + 1 : 0;
            return;
        }
        if (c == 0) {
            if (mode == 2 || entry == wanted) {
                address = entry;
                position = n;
                return;
            }
            walkBack(n - 1);
            return;
        }
    }
    std::int64_t lower = 0, upper = static_cast<std::int64_t>(n) + 1;
    bool found = false;
    while (lower + 1 < upper) {
        const auto mid = static_cast<std::int32_t>((lower + upper) / 2);
        const int c = compareAt(mid, entry);
        if (c < 0) {
            upper = mid;
        } else if (c > 0) {
            lower = mid;
        } else {
            found = true;
            if (mode == 1) {
                upper = mid;
            } else {
                lower = mid;
            }
        }
    }
    if (mode == 1) {
        position = static_cast<std::int32_t>(upper);
        if (found) address = walk.Entry(position);
        return;
    }
    if (mode == 2) {
        if (found) {
            position = static_cast<std::int32_t>(lower);
            address = walk.Entry(position);
        } else {
            position = static_cast<std::int32_t>(lower + 1);
        }
        return;
    }
    if (!found) {
        position = 0;
        return;
    }
    walkBack(static_cast<std::int32_t>(lower));
}

bool DSIFNDAt(std::int32_t idfld, std::int32_t order, std::int32_t n, std::span<const std::int32_t> key,
              std::int32_t hint, std::int32_t& address) {
    address = JNOADR;
    if (hint < 1 || hint > n || !OrderSorted(idfld, order)) return false;
    const auto words = key.size();
    std::array<std::int32_t, 8> few{};
    if (words < 1 || words > few.size()) return false;
    const std::span<std::int32_t> probe(few.data(), words);
    const RecordTranslator pages;
    IndexWalk walk(idfld, order, pages);
    const std::int32_t offset = Fld(idfld, kFldOffset);
    const std::int32_t entry = walk.Entry(hint);
    ReadKeyAt(entry, idfld, offset, probe, pages);
    if (CompareKeys(key, probe, order) != 0) return false;
    if (hint > 1) {
        // The first equal key: the one before must sort lower.
        ReadKeyAt(walk.Entry(hint - 1), idfld, offset, probe, pages);
        if (CompareKeys(key, probe, order) <= 0) return false;
    }
    address = entry;
    return true;
}

namespace {
// True when the record at `address` stands last of the n positions of the order and `newKey` sorts
// at or after the key of the position before it: the searches of a key change would then find the
// record at n and the new key's place at n, and leave the index as it is. Records whose keys are
// put in ascending order, as a transfer puts them, take this way.
bool StaysLast(std::int32_t idfld, std::int32_t order, std::int32_t n, std::int32_t address,
               std::span<const std::int32_t> newKey) {
    if (n < 1 || newKey.empty() || newKey.size() > 8) return false;
    const RecordTranslator pages;
    IndexWalk walk(idfld, order, pages);
    if (walk.Entry(n) != address) return false;
    if (n == 1) return true;
    std::array<std::int32_t, 8> few{};
    const std::span<std::int32_t> before(few.data(), newKey.size());
    ReadKeyAt(walk.Entry(n - 1), idfld, Fld(idfld, kFldOffset), before, pages);
    return CompareKeys(newKey, before, order) >= 0;
}
}  // namespace

void DSIKYX(std::int32_t idtab, std::int32_t address, std::int32_t idfld, std::int32_t m,
            std::span<const std::int32_t> newKey, std::int32_t option, std::int32_t& result) {
    result = 0;
    const std::int32_t kind = Fld(idfld, kFldKind);
    const std::int32_t n = StateWord(idtab, kStateRecords);
    ShortList<std::int32_t, 2> orders;
    if (OrderSorted(idfld, JFORWD)) orders.push_back(JFORWD);
    if (TwoOrders(kind) && OrderSorted(idfld, JREVER)) orders.push_back(JREVER);
    ShortWords<32> room(m);
    const std::span<std::int32_t> old = room.words();
    DSPAGE(JPF, address);
    for (std::int32_t order : orders) {
        if (m == static_cast<std::int32_t>(newKey.size()) && StaysLast(idfld, order, n, address, newKey)) continue;
        ReadKey(address, idfld, old);
        std::int32_t found = address, oldPosition = 0;
        DSIFND(3, idtab, idfld, order, n, m, old, found, oldPosition);
        if (oldPosition == 0) DSERRO(-2, "DSIKYX", {});
        std::int32_t equal = JNOADR, p = 0;
        DSIFND(2, idtab, idfld, order, oldPosition == n ? n - 1 : n, m, newKey, equal, p);
        if ((option & 1) != 0 && equal != JNOADR) continue;
        std::int32_t target = equal != JNOADR ? p + 1 : p;
        if (oldPosition < target) --target;
        if (target != oldPosition) DSIMOV(idfld, order, oldPosition, target);
    }
    DSPAGE(JPRDT, address);
}

void DSIKYD(std::int32_t option, std::int32_t nkeys, std::int32_t idtab, std::int32_t n, std::int32_t address) {
    for (std::int32_t f : KeyFieldsOf(idtab, nkeys)) {
        const KeyField k = Describe(f);
        const bool two = TwoOrders(k.kind);
        if (StateWord(k.table, kStateSort) != (two ? 3 : 1)) DSERRO(-2, "DSIKYD", {});
        std::vector<std::int32_t> orders{JFORWD};
        if (two) orders.push_back(JREVER);
        const std::int32_t m = KeyWordCount(f);
        std::vector<std::int32_t> key(static_cast<std::size_t>(m));
        for (std::int32_t order : orders) {
            if ((option & 1) != 0) {
                ReadKey(address, f, key);
                std::int32_t found = address, p = 0;
                DSIFND(3, idtab, f, order, n, m, key, found, p);
                if (p == 0) DSERRO(-2, "DSIKYD", {});
                if (p < n) DSIMOV(f, order, p, n);
            } else if (IndexEntry(f, order, n) != address) {
                DSERRO(-2, "DSIKYD", {});
            }
        }
        const std::int32_t depth = StateWord(k.table, kStateDepth);
        const bool lose = static_cast<std::int64_t>(n) - 1 <= Power(k.fanout, depth - 1) || n == 1;
        const bool lastAlone = n % k.fanout == 1;
        if (lose && depth >= 2 && !lastAlone) Damaged("DSIKYD", n, depth);
        for (std::int32_t order : orders) {
            const std::int32_t root = StateWord(k.table, RootWord(order));
            if (!lastAlone) {
                SetIndexEntry(f, order, n, JNOADR);
                continue;
            }
            if (lose) {
                std::int32_t newRoot = JNOADR;
                if (depth >= 2) {
                    newRoot = Slot(k, root, 1);
                    std::int32_t block = Slot(k, root, 2);
                    for (std::int32_t level = depth - 1; level >= 1 && block != JNOADR; --level) {
                        const std::int32_t below = level > 1 ? Slot(k, block, 1) : JNOADR;
                        FreeBlock(k, block);
                        block = below;
                    }
                }
                FreeBlock(k, root);
                SetStateWord(k.table, RootWord(order), newRoot);
                continue;
            }
            // Free the blocks whose covered range starts at position n.
            std::int32_t block = root;
            std::int64_t rest = n;
            std::int64_t base = 0;
            for (std::int32_t level = depth; level >= 2; --level) {
                const std::int64_t span = Power(k.fanout, level - 1);
                const auto j = static_cast<std::int32_t>((rest - 1) / span);
                const std::int32_t child = Slot(k, block, j + 1);
                if (base + static_cast<std::int64_t>(j) * span + 1 == n) {
                    std::int32_t chain = child;
                    for (std::int32_t l = level - 1; l >= 1 && chain != JNOADR; --l) {
                        const std::int32_t below = l > 1 ? Slot(k, chain, 1) : JNOADR;
                        FreeBlock(k, chain);
                        chain = below;
                    }
                    SetSlot(k, block, j + 1, JNOADR);
                    break;
                }
                block = child;
                rest -= static_cast<std::int64_t>(j) * span;
                base += static_cast<std::int64_t>(j) * span;
            }
        }
        if (lose) SetStateWord(k.table, kStateDepth, depth - 1);
    }
}

}  // namespace kalbro::database
