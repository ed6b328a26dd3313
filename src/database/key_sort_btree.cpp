// Key-sort B-trees: ordered integer keys, each with one record address, in nodes that are records
// of the table D1BTRE. A tree is known by its root node, whose address never changes.
//
// Every node is checked before it is used (entry count, level, key length and ordinal words as
// in the root, live child records); a damaged tree stops the program through the fatal path of
// the database, which leaves the model file as it was at its last clean save.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "database/database_kernel.h"
#include "database/database_records.h"
#include "database/named_sets.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/system_error.h"

namespace kalbro::database {
namespace {

// Ids of the table D1BTRE and its fields. A table id of 0 means that the table is not defined,
// which the public calls test before they touch a record.
struct TreeFields {
    std::int32_t table = 0, lev = 0, num = 0, lky = 0, typ = 0, apr = 0, asu = 0, ipr = 0, isu = 0, aky = 0, aad = 0;
};

// One set serves all trees. D1BINI has to fill it before any other call can do its work.
TreeFields& F() {
    static TreeFields f;
    return f;
}

// One node as read from its record.
struct Node {
    // A Node is a copy in memory. Changes to it reach the database only through Store, and a copy
    // loaded earlier does not see them.
    std::int32_t address = -1;
    std::int32_t lev = 0, num = 0, lky = 0, typ = 0;
    // Entries lie one after another, key words first, then the ordinal if typ is 1. With lky 2 and
    // typ 1 the width is 3, so entry 2 takes words 3 to 5 and its ordinal is word 5.
    std::vector<std::int32_t> keys;   // kBtreeEntries * (lky + typ)
    // Element i - 1 belongs to entry i. On level 1 it is the address of an object, above that the
    // address of a child node; unused places hold -1.
    std::vector<std::int32_t> addrs;  // kBtreeEntries
    std::int32_t Width() const { return lky + typ; }
    // Entry numbers start at 1. The span points into keys, so it must not be used after keys has
    // been reassigned.
    std::span<std::int32_t> Entry(std::int32_t i) {
        return std::span<std::int32_t>(keys).subspan(static_cast<std::size_t>((i - 1) * Width()),
                                                     static_cast<std::size_t>(Width()));
    }
    std::span<const std::int32_t> Entry(std::int32_t i) const {
        return std::span<const std::int32_t>(keys).subspan(static_cast<std::size_t>((i - 1) * Width()),
                                                           static_cast<std::size_t>(Width()));
    }
    std::int32_t Ordinal(std::int32_t i) const { return typ == 1 ? Entry(i)[static_cast<std::size_t>(lky)] : 0; }
};

// One step of a descent: the node, its entry count when it was visited, and the entry taken.
// Position 0 means before the first entry.
struct PathLevel {
    std::int32_t node = -1;
    std::int32_t num = 0;
    std::int32_t position = 0;
};

// The path runs from the root at index 0 to the leaf at depth - 1. The layout values come from the
// root and are what Load compares every other node with.
struct TreeState {
    std::array<PathLevel, kBtreeLevels> path{};
    std::int32_t depth = 0;
    std::int32_t ordinals = 0;
    std::int32_t keyLength = 0;
    std::int32_t rootLevel = 0;
};

// All trees share this one state, and each D1BFND overwrites it. A path is therefore good only
// until the next search or the next change of the tree.
TreeState& T() {
    static TreeState t;
    return t;
}

// Does not return, so the checks in Load need no failure result and their callers can rely on the
// node they get.
[[noreturn]] void Damaged(std::int32_t address, std::string_view what) {
    support::MSGPUT("D1BTRE: Damaged B-tree node $$$$$$$$$$$$ in the model database:");
    support::MSGIIN(address);
    support::MSGPUT(what);
    support::MSGUSE(5);
    InternalStop();
}

std::int32_t GetInt(std::int32_t address, std::int32_t field) {
    std::int32_t v = 0;
    DSINT1(JGET, F().table, address, field, v);
    return v;
}

void PutInt(std::int32_t address, std::int32_t field, std::int32_t value) {
    DSINT1(JPUT, F().table, address, field, value);
}

// Reads a node and checks it against the tree (expected level 0: any from 1 to 10). A child
// address is checked when the child is read: it must be a live record of D1BTRE.
Node Load(std::int32_t address, std::int32_t expectedLevel, bool isRoot) {
    const TreeFields& f = F();
    if (f.table <= 0) Damaged(address, "The B-tree table is not defined");
    // The address is tested before the first read, because a damaged parent could hold any number
    // here.
    if (!DSRECQ(address, f.table)) Damaged(address, "The node is not a record of D1BTRE");
    Node n;
    n.address = address;
    DSINT4(JGET, f.table, address, f.lev, n.lev, f.num, n.num, f.lky, n.lky, f.typ, n.typ);
    if (n.num < 0 || n.num > kBtreeEntries) Damaged(address, "Number of entries out of range");
    if (n.lev < 1 || n.lev > kBtreeLevels) Damaged(address, "Level out of range");
    if (expectedLevel > 0 && n.lev != expectedLevel) Damaged(address, "Level does not fit its parent");
    if (n.typ != 0 && n.typ != 1) Damaged(address, "B-tree type out of range");
    if (n.lky < 0 || n.lky > 64) Damaged(address, "Key length out of range");
    // The root is exempt because it defines the layout. SetTree must have run for the same tree
    // before any other node is loaded, otherwise sound nodes would be taken for damaged ones.
    if (!isRoot && (n.lky != T().keyLength || n.typ != T().ordinals))
        Damaged(address, "Key layout differs from the root");
    const std::int32_t words = kBtreeEntries * n.Width();
    // A tree with no key words and no ordinals has width 0, but its key array still has one word,
    // as NewNode creates it. The length test below is skipped in that case.
    n.keys.assign(static_cast<std::size_t>(std::max(words, 1)), 0);
    n.addrs.assign(kBtreeEntries, -1);
    std::int32_t got = 0;
    DSIAR1(JGET, f.table, address, f.aky, n.keys, static_cast<std::int32_t>(n.keys.size()), got);
    if (words > 0 && got != words) Damaged(address, "Key array has the wrong length");
    DSIAR1(JGET, f.table, address, f.aad, n.addrs, kBtreeEntries, got);
    if (got != kBtreeEntries) Damaged(address, "Address array has the wrong length");
    return n;
}

// Writes level, count and both arrays, but not the four list pointers. Those are changed directly
// in the record, so storing an older copy cannot undo a link.
void Store(Node& n) {
    const TreeFields& f = F();
    std::int32_t lev = n.lev, num = n.num;
    DSINT2(JPUT, f.table, n.address, f.lev, lev, f.num, num);
    std::int32_t words = kBtreeEntries * n.Width();
    if (words > 0) DSIAR1(JPUT, f.table, n.address, f.aky, n.keys, words, words);
    std::int32_t entries = kBtreeEntries;
    DSIAR1(JPUT, f.table, n.address, f.aad, n.addrs, kBtreeEntries, entries);
}

// Creates a node record; -1 when the database refuses.
std::int32_t NewNode(std::int32_t level, std::int32_t keyLength, std::int32_t ordinals) {
    const TreeFields& f = F();
    // Both arrays get their full size when the record is created, so later insertions never have
    // to enlarge a node.
    const std::array<std::int32_t, 2> sizes = {std::max(1, kBtreeEntries * (keyLength + ordinals)), kBtreeEntries};
    const std::array<std::int32_t, 2> fields = {f.aky, f.aad};
    std::int32_t address = JNOADR, st = 0;
    DSRECV(f.table, 2, sizes, fields, address, st);
    if (st != 0 || address == JNOADR) return -1;
    std::int32_t lev = level, num = 0, lky = keyLength, typ = ordinals;
    DSINT4(JPUT, f.table, address, f.lev, lev, f.num, num, f.lky, lky, f.typ, typ);
    std::int32_t self = address;
    // A new node is a ring of one in both lists. The link and unlink steps therefore need no
    // special case for an empty list.
    DSINT4(JPUT, f.table, address, f.apr, self, f.asu, self, f.ipr, self, f.isu, self);
    Node n;
    n.address = address;
    n.lev = level;
    n.lky = keyLength;
    n.typ = ordinals;
    n.keys.assign(static_cast<std::size_t>(kBtreeEntries * n.Width()), 0);
    n.addrs.assign(kBtreeEntries, -1);
    Store(n);
    return address;
}

// Links `node` into the all-nodes list just before the root (at the end).
void LinkBeforeRoot(std::int32_t root, std::int32_t node) {
    // The list is a ring with the root as its head, so the place before the root is the end. The
    // old last node must be read before the root's pre pointer is overwritten. If the root is
    // alone, last is the root itself and the same four writes still close the ring.
    const TreeFields& f = F();
    const std::int32_t last = GetInt(root, f.apr);
    PutInt(node, f.apr, last);
    PutInt(node, f.asu, root);
    PutInt(last, f.asu, node);
    PutInt(root, f.apr, node);
}

// Links `node` into the info list right after `after`.
void LinkInfoAfter(std::int32_t after, std::int32_t node) {
    // The info list holds the leaves in key order. A new right half placed straight after its left
    // half keeps that order.
    const TreeFields& f = F();
    const std::int32_t next = GetInt(after, f.isu);
    PutInt(node, f.ipr, after);
    PutInt(node, f.isu, next);
    PutInt(next, f.ipr, node);
    PutInt(after, f.isu, node);
}

// Takes a node out of whichever list the pre and suc fields name. The node's own pointers stay as
// they were, so its record should be deleted or linked anew afterwards. For a node alone in its
// ring nothing changes.
void Unlink(std::int32_t node, std::int32_t pre, std::int32_t suc) {
    const std::int32_t p = GetInt(node, pre);
    const std::int32_t s = GetInt(node, suc);
    PutInt(p, suc, s);
    PutInt(s, pre, p);
}

// Compares a sought key (and tie) with entry i: -1 the key sorts before it, +1 after, 0 equal.
std::int32_t D1BCMP(const Node& n, std::int32_t i, std::span<const std::int32_t> key, std::int32_t tie) {
    const std::span<const std::int32_t> e = n.Entry(i);
    for (std::int32_t w = 0; w < n.lky; ++w) {
        // Words missing from a short key count as 0, the same filling that D1BPUT uses when it
        // stores a key.
        const std::int32_t k = w < static_cast<std::int32_t>(key.size()) ? key[static_cast<std::size_t>(w)] : 0;
        const std::int32_t v = e[static_cast<std::size_t>(w)];
        if (k < v) return -1;
        if (k > v) return 1;
    }
    // On equal key words the tie decides: 0 ignores the ordinal, -2 sorts before all equal keys
    // and -1 after them. A positive tie is compared with the entry's ordinal, so tie 2 against
    // ordinal 3 gives -1.
    if (tie == 0) return 0;
    if (tie == -2) return -1;
    if (tie == -1) return 1;
    const std::int32_t ordinal = n.Ordinal(i);
    return tie == ordinal ? 0 : (tie < ordinal ? -1 : 1);
}

// Finds the last entry that is not greater than the key. With 10, 20, 30 and key 25, mid 2 raises
// lo to 2, mid 3 lowers hi to 3, and 2 is returned. Entry 1 is never compared, so a result of 1
// can also mean that the key sorts before it.
std::int32_t D1BBIN(const Node& n, std::span<const std::int32_t> key, std::int32_t tie) {
    std::int32_t lo = 1, hi = n.num + 1;
    while (lo < hi - 1) {
        const std::int32_t mid = (lo + hi) / 2;
        if (D1BCMP(n, mid, key, tie) < 0)
            hi = mid;
        else
            lo = mid;
    }
    return lo;
}

void Push(std::int32_t address, std::int32_t num, std::int32_t position) {
    TreeState& t = T();
    // A deeper path would run past the fixed array, and Load accepts no level above this limit
    // either.
    if (t.depth >= kBtreeLevels) Damaged(address, "The tree is deeper than its 10 levels");
    t.path[static_cast<std::size_t>(t.depth++)] = {address, num, position};
}

// The separator of a node's entry: its key words with the ordinal (0 without ordinals).
std::vector<std::int32_t> EntryKey(const Node& n, std::int32_t i) {
    // The result has lky + 1 words even without ordinals, so that its last word can be passed on
    // as a tie. SetEntry copies only Width() words and so leaves out the extra 0.
    std::vector<std::int32_t> k(static_cast<std::size_t>(n.lky + 1), 0);
    const std::span<const std::int32_t> e = n.Entry(i);
    std::copy_n(e.begin(), n.lky, k.begin());
    k[static_cast<std::size_t>(n.lky)] = n.Ordinal(i);
    return k;
}

// Overwrites entry i without touching num. Callers make room first and adjust the count
// themselves.
void SetEntry(Node& n, std::int32_t i, std::span<const std::int32_t> keyWithOrdinal, std::int32_t address) {
    std::span<std::int32_t> e = n.Entry(i);
    std::copy_n(keyWithOrdinal.begin(), n.Width(), e.begin());
    n.addrs[static_cast<std::size_t>(i - 1)] = address;
}

// Opens a gap at entry i (entries i..num move one place up).
void OpenGap(Node& n, std::int32_t i) {
    // Works from the top down, so that no entry is overwritten before it has moved: with num 3 and
    // i 2, entry 3 goes to 4, then 2 to 3. The node needs a free place, and num stays unchanged.
    for (std::int32_t j = n.num; j >= i; --j) {
        std::span<std::int32_t> from = n.Entry(j);
        std::span<std::int32_t> to = n.Entry(j + 1);
        std::copy(from.begin(), from.end(), to.begin());
        n.addrs[static_cast<std::size_t>(j)] = n.addrs[static_cast<std::size_t>(j - 1)];
    }
}

// Splits the node at path level i (its record holds kBtreeEntries entries). Returns false when a
// node record could not be created.
bool Split(std::int32_t root, std::int32_t level) {
    TreeState& t = T();
    const bool isRoot = level == 0;
    Node n = Load(t.path[static_cast<std::size_t>(level)].node, 0, isRoot);
    // The left half gets the odd entry: of 5 entries, 3 stay on the left and 2 go to the right.
    const std::int32_t k = (n.num + 1) / 2;
    // The root's address is how callers know the tree, so the root is not moved. Its entries go to
    // two new nodes, and it becomes their parent one level higher.
    if (isRoot) {
        const std::int32_t a = NewNode(n.lev, n.lky, n.typ);
        if (a < 0) return false;
        const std::int32_t b = NewNode(n.lev, n.lky, n.typ);
        if (b < 0) {
            std::int32_t st = 0;
            // Both nodes are created before anything is linked or the root is changed. If the
            // second is refused, deleting the first restores the old state.
            DSRECD(F().table, a, st);
            return false;
        }
        Node na = Load(a, 0, false), nb = Load(b, 0, false);
        for (std::int32_t i = 1; i <= k; ++i) SetEntry(na, i, n.Entry(i), n.addrs[static_cast<std::size_t>(i - 1)]);
        na.num = k;
        for (std::int32_t i = k + 1; i <= n.num; ++i)
            SetEntry(nb, i - k, n.Entry(i), n.addrs[static_cast<std::size_t>(i - 1)]);
        nb.num = n.num - k;
        Store(na);
        Store(nb);
        LinkBeforeRoot(root, a);
        LinkBeforeRoot(root, b);
        const TreeFields& f = F();
        // When a leaf root splits, its entries leave it, so the info list now reads root, a, b.
        // The root stays in it only as the head.
        if (n.lev == 1) {
            LinkInfoAfter(root, a);
            LinkInfoAfter(a, b);
        }
        // The first separator is the start key instead of the smallest key of a. D1BBIN does not
        // compare entry 1, so keys below all present ones still descend into a.
        std::vector<std::int32_t> start(static_cast<std::size_t>(n.Width()), kStartKey);
        const std::vector<std::int32_t> second = EntryKey(nb, 1);
        std::fill(n.keys.begin(), n.keys.end(), 0);
        std::fill(n.addrs.begin(), n.addrs.end(), -1);
        SetEntry(n, 1, start, a);
        SetEntry(n, 2, second, b);
        // The new nodes keep the old level and the root rises above them: a full root of level 1
        // becomes level 2 with two leaves.
        n.lev += 1;
        n.num = 2;
        Store(n);
        (void)f;
        return true;
    }
    // Below the root only the upper half moves to a new node. The old node keeps its address, so
    // the parent entry that points to it stays valid.
    const std::int32_t m = NewNode(n.lev, n.lky, n.typ);
    if (m < 0) return false;
    Node nm = Load(m, 0, false);
    for (std::int32_t i = k + 1; i <= n.num; ++i) {
        SetEntry(nm, i - k, n.Entry(i), n.addrs[static_cast<std::size_t>(i - 1)]);
        std::span<std::int32_t> e = n.Entry(i);
        std::fill(e.begin(), e.end(), 0);
        n.addrs[static_cast<std::size_t>(i - 1)] = -1;
    }
    nm.num = n.num - k;
    n.num = k;
    Store(n);
    Store(nm);
    LinkBeforeRoot(root, m);
    if (n.lev == 1) LinkInfoAfter(n.address, m);
    const std::vector<std::int32_t> separator = EntryKey(nm, 1);
    Node p = Load(t.path[static_cast<std::size_t>(level - 1)].node, 0, level - 1 == 0);
    // The separator is the smallest key of the new right node, so the last parent entry not
    // greater than it must be the one of the node being split. The new entry goes directly after
    // it.
    const std::int32_t q = D1BBIN(p, separator, separator[static_cast<std::size_t>(p.lky)]);
    if (p.addrs[static_cast<std::size_t>(q - 1)] != n.address) {
        support::MSGPUT("D1BPUT: The parent entry does not point to the node being split");
        support::MSGSYS("D1BPUT");
    }
    const std::int32_t before = p.num;
    OpenGap(p, q + 1);
    SetEntry(p, q + 1, separator, m);
    p.num += 1;
    Store(p);
    // A parent that this entry has just filled is split at once, so that the next separator finds
    // a free place in it. The recursion can climb up to the root.
    if (before >= kBtreeEntries - 1) return Split(root, level - 1);
    return true;
}

// Loads the root without a comparison and takes its layout as the measure for the other nodes.
void SetTree(std::int32_t root) {
    const Node r = Load(root, 0, true);
    T().ordinals = r.typ;
    T().keyLength = r.lky;
    T().rootLevel = r.lev;
}

}  // namespace

// With "INIT" the table and its fields are defined; any other mode looks up what the model already
// has. If the table is not there, all ids become 0 and calls such as D1BPUT and D1BFND's callers
// return without effect.
void D1BINI(std::string_view mode) {
    TreeFields& f = F();
    // Cuts trailing blanks, so "INIT  " counts as "INIT". For a blank text the search result plus
    // 1 wraps to 0 and m is empty.
    const std::string_view m = mode.substr(0, std::min<std::size_t>(mode.size(), mode.find_last_not_of(' ') + 1));
    if (m == "INIT") {
        f = TreeFields{};
        DSTAB(f.table, "D1BTRE", JINIT, "B-Tree for key sort");
        auto field = [](std::int32_t& id, std::string_view name, std::int32_t kind, std::string_view text) {
            std::int32_t iktab = JNONE;
            id = 0;
            DSFLD(id, name, kind, iktab, JNONE, JNONE, JNONE, text);
        };
        field(f.lev, "D1BTRE.D1BLEV", JIVAR, "Level of the node in the tree");
        field(f.num, "D1BTRE.D1BNUM", JIVAR, "Number of records in this node");
        field(f.lky, "D1BTRE.D1BLKY", JIVAR, "Length of the key");
        field(f.typ, "D1BTRE.D1BTYP", JIVAR, "B-tree type");
        field(f.apr, "D1BTRE.D1BAPR", JAVAR, "All-nodes two way list. Pre pointer");
        field(f.asu, "D1BTRE.D1BASU", JAVAR, "All-nodes two way list. Suc pointer");
        field(f.ipr, "D1BTRE.D1BIPR", JAVAR, "Info two way list. Pre pointer");
        field(f.isu, "D1BTRE.D1BISU", JAVAR, "Info two way list. Suc pointer");
        field(f.aky, "D1BTRE.D1BAKY", JIARV, "Array of keys");
        field(f.aad, "D1BTRE.D1BAAD", JAARV, "Addresses of either other nodes, or objects");
        return;
    }
    f.table = LookUpTable("D1BTRE");
    if (f.table == 0) {
        f = TreeFields{};
        return;
    }
    std::int32_t t = 0;
    LookUpFields({{"D1BTRE.D1BLEV", &f.lev},
                  {"D1BTRE.D1BNUM", &f.num},
                  {"D1BTRE.D1BLKY", &f.lky},
                  {"D1BTRE.D1BTYP", &f.typ},
                  {"D1BTRE.D1BAPR", &f.apr},
                  {"D1BTRE.D1BASU", &f.asu},
                  {"D1BTRE.D1BIPR", &f.ipr},
                  {"D1BTRE.D1BISU", &f.isu},
                  {"D1BTRE.D1BAKY", &f.aky},
                  {"D1BTRE.D1BAAD", &f.aad}},
                 t);
}

// A tree starts as an empty leaf that is also its root. If the table is missing or the record is
// refused, root keeps its old value, so callers can detect failure by presetting it.
void D1BNEW(std::int32_t ordinals, std::int32_t keyLength, std::int32_t& root) {
    if (F().table <= 0) return;
    const std::int32_t r = NewNode(1, keyLength, ordinals != 0 ? 1 : 0);
    if (r >= 0) root = r;
}

// Descends from the root and records each level in the shared path, which D1BPUT, D1BDEL and
// D1BNXT go on to use. The result is the leaf and the last entry there not greater than the key,
// or position 0 if the key comes before all of them.
void D1BFND(std::int32_t root, std::span<const std::int32_t> key, std::int32_t tie, std::int32_t& node,
            std::int32_t& position, bool& found) {
    TreeState& t = T();
    t.depth = 0;
    SetTree(root);
    found = false;
    std::int32_t address = root;
    std::int32_t expected = 0;
    bool isRoot = true;
    for (;;) {
        const Node n = Load(address, expected, isRoot);
        if (t.depth > 0 && n.lev != t.rootLevel - t.depth) Damaged(address, "Level does not fit its parent");
        Push(address, n.num, 0);
        node = address;
        // Only the root may be empty, which is the state of a new tree. Position 0 then makes an
        // insertion use entry 1.
        if (n.num == 0) {
            if (!isRoot) Damaged(address, "An inner node without entries");
            position = 0;
            return;
        }
        // Tie 0 is searched as -1, which leads past all equal keys. So p is the last entry of an
        // equal run, the one with the highest ordinal.
        const std::int32_t p = D1BBIN(n, key, tie == 0 ? -1 : tie);
        t.path[static_cast<std::size_t>(t.depth - 1)].position = p;
        if (n.lev == 1) {
            // D1BBIN may return entry 1 without having compared it, so the comparison is made here
            // with the caller's own tie.
            const std::int32_t c = D1BCMP(n, p, key, tie);
            found = c == 0;
            position = c < 0 ? 0 : p;
            t.path[static_cast<std::size_t>(t.depth - 1)].position = position;
            return;
        }
        address = n.addrs[static_cast<std::size_t>(p - 1)];
        expected = n.lev - 1;
        isRoot = false;
    }
}

// Without ordinals a key that is already present is refused: inserted stays 0 and the stored
// object is not replaced. With ordinals equal keys are kept side by side in the order of
// insertion.
void D1BPUT(std::int32_t root, std::span<const std::int32_t> key, std::int32_t object, std::int32_t& inserted) {
    inserted = 0;
    if (F().table <= 0) return;
    // Each round inserts, gives up or splits the full leaf and searches again. A split halves the
    // leaf, so the next round should find room; the limit only stops a tree that never offers any.
    for (int attempt = 0; attempt < 2 * kBtreeLevels + 4; ++attempt) {
        inserted = 0;
        SetTree(root);
        const std::int32_t tie = T().ordinals == 0 ? 0 : -1;
        std::int32_t node = 0, position = 0;
        bool found = false;
        D1BFND(root, key, tie, node, position, found);
        if (T().ordinals == 0 && found) return;
        inserted = 1;
        Node n = Load(node, 0, node == root);
        if (n.num < kBtreeEntries) {
            std::vector<std::int32_t> entry(static_cast<std::size_t>(n.Width()), 0);
            for (std::int32_t w = 0; w < n.lky; ++w)
                entry[static_cast<std::size_t>(w)] =
                    w < static_cast<std::int32_t>(key.size()) ? key[static_cast<std::size_t>(w)] : 0;
            if (n.typ == 1) {
                // The search ended on the last equal key, so its ordinal plus 1 is the next one:
                // after key 7 with ordinals 1 and 2 the new entry gets 3. The first entry of a key
                // gets 1.
                std::int32_t ordinal = 1;
                if (position > 0) {
                    const std::span<const std::int32_t> e = n.Entry(position);
                    if (std::equal(e.begin(), e.begin() + n.lky, entry.begin())) ordinal = n.Ordinal(position) + 1;
                }
                entry[static_cast<std::size_t>(n.lky)] = ordinal;
            }
            OpenGap(n, position + 1);
            SetEntry(n, position + 1, entry, object);
            n.num += 1;
            Store(n);
            return;
        }
        // The split moves entries and may raise the root, which makes the recorded path useless.
        // That is why the loop starts again from the root instead of going on from here.
        if (!Split(root, T().depth - 1)) {
            inserted = 0;
            return;
        }
    }
    Damaged(root, "An insertion found no room");
}

// Sets removed to -1 on success and 0 if there is no such entry. A tie of 0, or a negative one,
// which is set to 0, removes the last of several equal keys. Nodes are not merged: a node goes
// only when its last entry does.
void D1BDEL(std::int32_t root, std::span<const std::int32_t> key, std::int32_t& tie, std::int32_t& removed) {
    if (tie < 0) tie = 0;
    removed = 0;
    if (F().table <= 0) return;
    std::int32_t node = 0, position = 0;
    bool found = false;
    D1BFND(root, key, tie, node, position, found);
    if (!found) return;
    removed = -1;
    TreeState& t = T();
    const TreeFields& f = F();
    std::int32_t level = t.depth - 1;
    for (;;) {
        PathLevel& at = t.path[static_cast<std::size_t>(level)];
        Node n = Load(at.node, 0, level == 0);
        const std::int32_t count = n.num;
        const std::int32_t p = at.position;
        // Removing the only entry would leave an empty node, which is allowed for the root alone.
        // The node is deleted instead, and the loop goes on to remove its entry from the parent,
        // at the position the search recorded.
        if (count == 1 && level > 0) {
            Unlink(n.address, f.apr, f.asu);
            // A node above level 1 is alone in its info ring, so this call changes nothing for it
            // and no test of the level is needed.
            Unlink(n.address, f.ipr, f.isu);
            std::int32_t st = 0;
            DSRECD(f.table, n.address, st);
            --level;
            continue;
        }
        if (count == 1) {
            // The root lost its last entry: it becomes an empty leaf again, so that the next
            // insertion never takes an object for a child node.
            std::fill(n.keys.begin(), n.keys.end(), 0);
            std::fill(n.addrs.begin(), n.addrs.end(), -1);
            n.num = 0;
            n.lev = 1;
            Store(n);
            std::int32_t self = n.address;
            // The nodes below were unlinked on the way up, so both rings again hold the root
            // alone, as in a new tree.
            DSINT4(JPUT, f.table, n.address, f.apr, self, f.asu, self, f.ipr, self, f.isu, self);
            return;
        }
        // Closes the gap upward from p, so that no entry is overwritten before it is copied: with
        // p 2 of 4, entry 3 goes to 2 and 4 to 3. The freed place 4 is then cleared.
        for (std::int32_t j = p; j < count; ++j) {
            std::span<std::int32_t> from = n.Entry(j + 1);
            std::span<std::int32_t> to = n.Entry(j);
            std::copy(from.begin(), from.end(), to.begin());
            n.addrs[static_cast<std::size_t>(j - 1)] = n.addrs[static_cast<std::size_t>(j)];
        }
        std::span<std::int32_t> last = n.Entry(count);
        std::fill(last.begin(), last.end(), 0);
        n.addrs[static_cast<std::size_t>(count - 1)] = -1;
        n.num = count - 1;
        Store(n);
        // Removing entry 1 changes the smallest key of the node, which is the separator above it.
        // With path positions 2, 1, 1 from root to leaf, both upper levels hold the old key and
        // both are rewritten.
        if (p == 1 && level > 0) {
            // Separator upkeep up to the first level not at its first entry; the leftmost path
            // keeps the start key.
            std::int32_t top = level - 1;
            while (top > 0 && t.path[static_cast<std::size_t>(top)].position == 1) --top;
            if (t.path[static_cast<std::size_t>(top)].position != 1) {
                const std::vector<std::int32_t> first = EntryKey(n, 1);
                for (std::int32_t u = level - 1; u >= top; --u) {
                    Node parent = Load(t.path[static_cast<std::size_t>(u)].node, 0, u == 0);
                    std::span<std::int32_t> e = parent.Entry(t.path[static_cast<std::size_t>(u)].position);
                    std::copy_n(first.begin(), parent.Width(), e.begin());
                    Store(parent);
                }
            }
        }
        return;
    }
}

// Gives the first entry after the key and tie. Feeding keyOut and tie back in walks the tree in
// order: after key 7 with tie 1 comes key 7 with ordinal 2. Tie 0 skips all entries equal to the
// key. When nothing follows, found is 0 and keyOut and object are untouched.
void D1BNXT(std::int32_t root, std::span<const std::int32_t> key, std::int32_t& tie, std::span<std::int32_t> keyOut,
            std::int32_t& object, std::int32_t& found) {
    if (tie < 0) tie = 0;
    found = 0;
    if (F().table <= 0) return;
    std::int32_t node = 0, position = 0;
    bool hit = false;
    D1BFND(root, key, tie, node, position, hit);
    TreeState& t = T();
    std::int32_t level = t.depth - 1;
    // The search stops at the last entry not greater than the key, so the next one is the answer.
    // Position 0 becomes 1, the first entry of the leaf.
    t.path[static_cast<std::size_t>(level)].position += 1;
    for (;;) {
        PathLevel& at = t.path[static_cast<std::size_t>(level)];
        if (at.position > at.num) {
            // Climb to the nearest level whose next position exists.
            t.depth = level;
            // Past the end of the root there is no greater key; an empty tree ends here too.
            if (level == 0) return;
            --level;
            t.path[static_cast<std::size_t>(level)].position += 1;
            continue;
        }
        const Node n = Load(at.node, 0, level == 0);
        if (n.lev == 1) {
            found = -1;
            const std::span<const std::int32_t> e = n.Entry(at.position);
            for (std::int32_t w = 0; w < n.lky && w < static_cast<std::int32_t>(keyOut.size()); ++w)
                keyOut[static_cast<std::size_t>(w)] = e[static_cast<std::size_t>(w)];
            if (n.typ == 1) tie = n.Ordinal(at.position);
            object = n.addrs[static_cast<std::size_t>(at.position - 1)];
            return;
        }
        const std::int32_t child = n.addrs[static_cast<std::size_t>(at.position - 1)];
        const Node c = Load(child, n.lev - 1, false);
        // The path is cut back to this level before the child is added. Position 1 then leads down
        // the left edge of the subtree, where its smallest key is.
        t.depth = level + 1;
        Push(child, c.num, 1);
        level = t.depth - 1;
    }
}

// Deletes the nodes along the all-nodes list and the root last, because the loop ends on reaching
// it. The root address must not be used afterwards.
void D1BFRE(std::int32_t root) {
    const TreeFields& f = F();
    if (f.table <= 0 || !DSRECQ(root, f.table)) return;
    std::int32_t records = 0;
    DSNREC(f.table, records);
    std::int32_t current = GetInt(root, f.asu);
    for (std::int32_t guard = 0; current != root; ++guard) {
        // The list cannot have more nodes than the table has records, so a higher count means a
        // ring that never returns to the root.
        if (guard > records || !DSRECQ(current, f.table)) Damaged(current, "The all-nodes list is broken");
        // The successor has to be read before the record that holds it is deleted.
        const std::int32_t next = GetInt(current, f.asu);
        std::int32_t st = 0;
        DSRECD(f.table, current, st);
        current = next;
    }
    std::int32_t st = 0;
    DSRECD(f.table, root, st);
}

// Returns an empty text if the tree is consistent, otherwise a fault. The view points to a static
// string and lasts until the next call. Damage that Load detects still stops the program instead
// of being returned.
std::string_view D1BCheck(std::int32_t root) {
    static std::string fault;
    fault.clear();
    const TreeFields& f = F();
    SetTree(root);
    std::vector<std::int32_t> visited;
    std::vector<std::int32_t> leaves;
    std::vector<std::int32_t> previous;
    bool havePrevious = false;
    // Depth-first walk in key order.
    struct Frame {
        std::int32_t address, level;
    };
    std::vector<Frame> stack = {{root, 0}};
    while (!stack.empty() && fault.empty()) {
        const Frame fr = stack.back();
        stack.pop_back();
        const Node n = Load(fr.address, fr.level, fr.address == root);
        visited.push_back(fr.address);
        if (n.num == 0 && fr.address != root) fault = "empty node below the root";
        if (n.num == 0 && n.lev != 1) fault = "empty root above level 1";
        if (n.lev == 1) {
            if (fr.address != root || n.num > 0) leaves.push_back(fr.address);
            for (std::int32_t i = 1; i <= n.num; ++i) {
                const std::vector<std::int32_t> k = EntryKey(n, i);
                // The comparison includes the ordinal and must be strictly rising, so equal keys
                // pass only with different ordinals. As previous is kept from leaf to leaf, the
                // order across leaf borders is tested too.
                if (havePrevious && !(previous < k)) fault = "keys out of order";
                previous = k;
                havePrevious = true;
            }
        } else {
            // Children are pushed from last to first, so the leftmost is popped first. The key
            // order test and the list of leaves both depend on this.
            for (std::int32_t i = n.num; i >= 1; --i)
                stack.push_back({n.addrs[static_cast<std::size_t>(i - 1)], n.lev - 1});
        }
    }
    if (!fault.empty()) return fault;
    // All-nodes list: every node once, both directions consistent.
    std::vector<std::int32_t> ring = {root};
    for (std::int32_t a = GetInt(root, f.asu); a != root; a = GetInt(a, f.asu)) {
        // Stops a ring that does not come back to the root, which would otherwise keep the loop
        // running.
        if (ring.size() > visited.size()) return fault = "all-nodes list longer than the tree";
        ring.push_back(a);
    }
    // Each pre pointer must name the element before it in the suc walk, with the root following
    // the last: in the ring R, A, B the pre pointer of R must be B.
    for (std::size_t i = 0; i < ring.size(); ++i)
        if (GetInt(ring[i], f.apr) != ring[(i + ring.size() - 1) % ring.size()]) return fault = "all-nodes list broken";
    // The list follows the order in which nodes were linked, the walk follows the keys. Sorted
    // copies make them comparable and also show nodes that are listed twice or missing.
    std::vector<std::int32_t> a = ring, b = visited;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    if (a != b) return fault = "all-nodes list differs from the tree";
    // Info list: the root, then the leaves in key order.
    std::vector<std::int32_t> info;
    for (std::int32_t x = GetInt(root, f.isu); x != root; x = GetInt(x, f.isu)) {
        if (info.size() > visited.size()) return fault = "info list longer than the tree";
        info.push_back(x);
    }
    const Node r = Load(root, 0, true);
    // A root on level 1 is the only leaf and just the head of the info list, so nothing may follow
    // it.
    if (r.lev == 1) {
        if (!info.empty()) return fault = "info list of a leaf root is not empty";
    } else if (info != leaves) {
        return fault = "info list differs from the leaves";
    }
    return fault;
}

}  // namespace kalbro::database
