// Key indexes: finders, positional reads, sort switching, tree growth and shrinking, key moves on
// stores, the integer preset at the top of the range, character keys longer than their field,
// and a model-based randomized run against ordered-container oracles with a tiny and a full
// memory block.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "database/record_internals.h"
#include "records_test_support.h"

namespace kalbro::database {
namespace {

using testing::Field;
using testing::MessageSink;
using testing::Table;
using testing::TempDir;

// The tests read three items of an index table's state with it: item 7 holds the sort bits, item 8
// the number of tree levels and item 9 the address of the root block.
std::int32_t State(std::int32_t t, std::int32_t k) { return Word(TableStatePosition(t, k)); }
// Gives the number of the table that holds the index blocks of key field f, so State and DSNREC
// can be applied to the index itself.
std::int32_t IndexTable(std::int32_t f) { return Word(FieldPosition(f, 8)); }

// Status starts at 1 so that the check also fails if DSRECN leaves it untouched. The failure is
// not fatal: the caller still gets whatever address came back.
std::int32_t NewRecord(std::int32_t t) {
    std::int32_t iarec = JNOADR, st = 1;
    DSRECN(t, iarec, st);
    EXPECT_EQ(st, 0) << MessageSink::Text();
    return iarec;
}

// DSINT1 handles both directions through its last argument, which JGET fills. Taking v by value
// gives it a variable of its own, so callers can pass literals and expressions.
void PutInt(std::int32_t t, std::int32_t a, std::int32_t f, std::int32_t v) { DSINT1(JPUT, t, a, f, v); }
std::int32_t GetInt(std::int32_t t, std::int32_t a, std::int32_t f) {
    std::int32_t v = 0;
    DSINT1(JGET, t, a, f, v);
    return v;
}
void PutPair(std::int32_t t, std::int32_t a, std::int32_t f, std::int32_t x, std::int32_t y) {
    std::array<std::int32_t, 2> v = {x, y};
    std::int32_t n2 = 2;
    DSIAR1(JPUT, t, a, f, v, 2, n2);
}
// A negative len means the whole text. An explicit len stores only the leading characters, as the
// six of "ABCDEFGH" in the field length test.
void PutText(std::int32_t t, std::int32_t a, std::int32_t f, std::string text, std::int32_t len = -1) {
    if (len < 0) len = static_cast<std::int32_t>(text.size());
    DSCHR1(JPUT, t, a, f, text, len);
}
// Reads positions 1 to n one by one, so it shows the index as it stands, including an order that
// is switched off and no longer sorted. Records with equal keys come in their index order, which
// the tests compare too. Keys with two orders need JFORWD or JREVER; keys with one order take
// JNONE.
std::vector<std::int32_t> InKeyOrder(std::int32_t t, std::int32_t f, std::int32_t sign = JNONE) {
    std::int32_t n = 0;
    DSNREC(t, n);
    std::vector<std::int32_t> out;
    for (std::int32_t p = 1; p <= n; ++p) {
        std::int32_t a = JNOADR;
        DSADIX(t, f, sign, p, a);
        out.push_back(a);
    }
    return out;
}

// Tables of one integer key each (lblck entries per index block), each given `count` records
// with the keys (17 i) mod 37: runs of equal keys in deep trees.
struct KeyTree {
    std::int32_t lblck, table, key;
    std::vector<std::int32_t> records;
};
std::vector<KeyTree> KeyTrees(const std::string& prefix, std::initializer_list<std::int32_t> lblcks,
                              std::int32_t count) {
    std::vector<KeyTree> trees;
    for (const std::int32_t lblck : lblcks) {
        const std::string name = prefix + std::to_string(lblck);
        const std::int32_t t = Table(name);
        trees.push_back({lblck, t, Field(name + ".I", JIKEY, JNONE, JNONE, lblck), {}});
    }
    Table("END");
    for (KeyTree& tree : trees) {
        for (std::int32_t i = 0; i < count; ++i) {
            // A new record first gets the preset key, one above the key at the last position, and
            // so starts at the end. The store below then moves it to its sorted place, so building
            // a tree already exercises key moves.
            tree.records.push_back(NewRecord(tree.table));
            // 17 and 37 have no common factor, so 37 records in a row get the 37 different keys 0
            // to 36: i = 0, 1, 2, 3 give 0, 17, 34, 14. With 300 records a key occurs eight or
            // nine times, and its records are far apart in creation order.
            PutInt(tree.table, tree.records.back(), tree.key, (i * 17) % 37);
        }
    }
    return trees;
}

class KeyIndexTest : public ::testing::Test {
protected:
    void SetUp() override { testing::OpenModel(); }
    TempDir dir_;
};

TEST_F(KeyIndexTest, EmptyTableAndKeysOutsideTheRange) {
    const std::int32_t t = Table("K");
    const std::int32_t k = Field("K.I", JIKEY, JNONE, JNONE, 100);
    Table("END");
    std::int32_t ix = 0, a = 0;
    // An empty index answers with no record and position 1, the place where a first entry would
    // go. ix starts at 0, so the check also proves that it was set.
    DSKEYI(t, k, 5, ix, a);
    EXPECT_EQ(a, JNOADR);
    EXPECT_EQ(ix, 1);
    std::vector<std::int32_t> r;
    for (std::int32_t v : {5, 7, 7}) {
        r.push_back(NewRecord(t));
        PutInt(t, r.back(), k, v);
    }
    struct Case {
        std::int32_t key, position, record;
    };
    // The index holds 5, 7, 7 at positions 1 to 3. Key 7 is found at 2, the first of its run; 6 is
    // missing and would go in at 2; 8 lies above everything and gives 4, one past the end; 4 would
    // go in at 1.
    for (const Case& c :
         {Case{7, 2, r[1]}, Case{6, 2, JNOADR}, Case{8, 4, JNOADR}, Case{4, 1, JNOADR}, Case{5, 1, r[0]}}) {
        DSKEYI(t, k, c.key, ix, a);
        EXPECT_EQ(ix, c.position) << c.key;
        EXPECT_EQ(a, c.record) << c.key;
    }
}

// Deep trees (two and three entries per block: up to nine levels) with runs of equal keys: every
// probe from below the smallest key to above the largest finds the first equal record and the
// first position not below it, as a plain scan of the positions gives them; key stores (which
// search for the last equal key and the insertion position) keep the order sorted.
TEST_F(KeyIndexTest, DeepTreesFindTheFirstEqualKeyAndTheInsertionPosition) {
    for (const KeyTree& tree : KeyTrees("D", {2, 3}, 300)) {
        const std::int32_t t = tree.table, k = tree.key;
        const std::vector<std::int32_t>& records = tree.records;
        // A few stores that move records behind their equal keys.
        for (std::int32_t i = 0; i < 300; i += 29) PutInt(t, records[static_cast<std::size_t>(i)], k, 12);
        const std::vector<std::int32_t> order = InKeyOrder(t, k);
        std::vector<std::int32_t> keys;
        for (std::int32_t r : order) keys.push_back(GetInt(t, r, k));
        // Fatal, because the lower_bound below gives a meaningful position only on sorted keys.
        ASSERT_TRUE(std::is_sorted(keys.begin(), keys.end())) << tree.lblck;
        // Keys run from 0 to 36, so -1 must give position 1, and 37 and 38 must give 301, one past
        // the last record.
        for (std::int32_t probe = -1; probe <= 38; ++probe) {
            const auto first = std::lower_bound(keys.begin(), keys.end(), probe);
            const auto position = static_cast<std::int32_t>(first - keys.begin()) + 1;
            // keys and order run in parallel, so the offset of the first equal key also picks the
            // record expected there.
            const std::int32_t expected = first != keys.end() && *first == probe ? order[first - keys.begin()] : JNOADR;
            std::int32_t ix = 0, a = 0;
            DSKEYI(t, k, probe, ix, a);
            EXPECT_EQ(ix, position) << tree.lblck << " " << probe;
            EXPECT_EQ(a, expected) << tree.lblck << " " << probe;
        }
    }
}

// A lookup that tries a place first answers as the search does for every place tried: the right
// one, one of a run of equal keys that is not its first, the neighbours, places outside the index,
// and places that were right before stores moved the records.
TEST_F(KeyIndexTest, LookupFromAGivenPlaceAnswersAsTheSearchWhateverThePlace) {
    for (const KeyTree& tree : KeyTrees("H", {2, 3, 100}, 240)) {
        const std::int32_t t = tree.table, k = tree.key;
        const std::vector<std::int32_t>& records = tree.records;
        const std::int32_t n = static_cast<std::int32_t>(records.size());
        // The places the search gives before the stores below, tried again after them.
        std::map<std::int32_t, std::int32_t> before;
        // Round 0 notes the search positions and then moves records. Round 1 tries those old
        // positions again, now that many of them no longer fit, and still has to get the answer of
        // a fresh search.
        for (int round = 0; round < 2; ++round) {
            std::int32_t shorter = 0;  // found keys whose right place took fewer page translations
            for (std::int32_t probe = -1; probe <= 38; ++probe) {
                std::int32_t ix = 0, a = 0;
                DSKEYI(t, k, probe, ix, a);
                if (round == 0) before[probe] = ix;
                // With n records the valid places are 1 to n, so -1, 0, n + 1 and n + 2 lie
                // outside. The loop below adds up to three neighbours on either side, clipped to
                // the valid range.
                std::vector<std::int32_t> places{-1, 0, 1, n, n + 1, n + 2, before[probe]};
                for (std::int32_t p = std::max(1, ix - 3); p <= std::min(n, ix + 3); ++p) places.push_back(p);
                for (const std::int32_t place : places) {
                    // Both results start at -7, which is no position the search can give, so a
                    // lookup that returns without setting them is noticed.
                    std::int32_t hix = -7, ha = -7;
                    DSKEYI(t, k, probe, place, hix, ha);
                    EXPECT_EQ(hix, ix) << tree.lblck << " " << round << " " << probe << " " << place;
                    EXPECT_EQ(ha, a) << tree.lblck << " " << round << " " << probe << " " << place;
                }
                if (a == JNOADR) continue;
                // Word kACPAG is a running count of page translations. The difference t1 - t0 is
                // the cost of the plain search, and the difference after the second call is the
                // cost of the lookup that was given the right place.
                const std::int32_t t0 = Word(kACPAG);
                DSKEYI(t, k, probe, ix, a);
                const std::int32_t t1 = Word(kACPAG);
                DSKEYI(t, k, probe, ix, ix, a);
                shorter += Word(kACPAG) - t1 < t1 - t0 ? 1 : 0;
            }
            // Round 0 finds the 37 keys 0 to 36. The stores below write values from -1 to 37, so
            // round 1 finds 39. Requiring more than 30 shorter lookups leaves room for a few keys
            // that gain nothing, but fails if the given place is ignored.
            EXPECT_GT(shorter, 30) << tree.lblck;
            // Stores that move records within and across runs of equal keys.
            for (std::int32_t i = 0; i < n; i += 7)
                PutInt(t, records[static_cast<std::size_t>(i)], k, (i * 5) % 39 - 1);
        }
    }
}

TEST_F(KeyIndexTest, NewRecordsGetAscendingIntegerPresets) {
    const std::int32_t t = Table("P");
    const std::int32_t k = Field("P.I", JIKEY, JNONE, JNONE, 4);
    const std::int32_t c = Field("P.C", JCKEY, JNONE, 5, 4);
    const std::int32_t ak = Field("P.A", JIAKY, 3, JNONE, 4);
    Table("END");
    const std::int32_t a = NewRecord(t);
    // The first record of an empty table gets preset 1. After its key is changed to 40 the next
    // preset is 41, so the preset follows the stored key at the end of the index and not the
    // number of records.
    EXPECT_EQ(GetInt(t, a, k), 1);
    PutInt(t, a, k, 40);
    const std::int32_t b = NewRecord(t);
    EXPECT_EQ(GetInt(t, b, k), 41);
    std::string text(8, ' ');
    std::int32_t len = 0;
    DSCHR1(JGET, t, b, c, text, len);
    // The reported length is the declared 5, yet the eight-character buffer comes back full of
    // tildes: the preset fills the two whole words that the key occupies, beyond the declared
    // length.
    EXPECT_EQ(len, 5);
    EXPECT_EQ(text, "~~~~~~~~");
    std::array<std::int32_t, 3> arr{};
    std::int32_t n2 = 0;
    DSIAR1(JGET, t, b, ak, arr, 3, n2);
    // An integer array key gets the largest integer in all three elements, which puts a fresh
    // record behind the records already there.
    EXPECT_EQ(arr, (std::array<std::int32_t, 3>{JMXINT, JMXINT, JMXINT}));
}

TEST_F(KeyIndexTest, PresetAfterTheLargestIntegerStaysAtTheTop) {
    const std::int32_t t = Table("TOP");
    const std::int32_t k = Field("TOP.I", JIKEY, JNONE, JNONE, 3);
    Table("END");
    const std::int32_t a = NewRecord(t);
    PutInt(t, a, k, JMXINT);
    const std::int32_t b = NewRecord(t);
    // One above JMXINT would overflow, so the preset stays at JMXINT. The new record then ties
    // with a and goes behind it, which keeps the index sorted.
    EXPECT_EQ(GetInt(t, b, k), JMXINT);
    const std::int32_t c = NewRecord(t);
    // Record c also starts with preset JMXINT at position 3. Storing 3 takes it to the front and
    // moves a to position 2, where the search below must find it ahead of b.
    PutInt(t, c, k, 3);
    EXPECT_EQ(InKeyOrder(t, k), (std::vector<std::int32_t>{c, a, b}));
    std::int32_t ix = 0, found = 0;
    DSKEYI(t, k, JMXINT, ix, found);
    EXPECT_EQ(found, a);
    EXPECT_EQ(ix, 2);
}

TEST_F(KeyIndexTest, CharacterKeyComparesPackedWordsCaseSensitively) {
    const std::int32_t t = Table("C");
    const std::int32_t k = Field("C.K", JCKEY, JNONE, 4, 10);
    Table("END");
    const std::int32_t a = NewRecord(t);
    PutText(t, a, k, "ab");
    std::int32_t ix = 0, found = 0;
    DSKEYC(t, k, "ab", ix, found);
    EXPECT_EQ(found, a);
    DSKEYC(t, k, "AB", ix, found);
    EXPECT_EQ(found, JNOADR);
    std::array<std::int32_t, 1> key{};
    ReadKey(a, k, key);
    // The first character sits in the highest byte and blanks fill the rest, so "ab" is stored as
    // 0x61622020. Comparing such words as integers gives the character order for plain ASCII text,
    // and "AB" is a different key.
    EXPECT_EQ(key[0], ('a' << 24) | ('b' << 16) | (' ' << 8) | ' ');
}

TEST_F(KeyIndexTest, CharacterKeyIgnoresCharactersBeyondTheFieldLength) {
    const std::int32_t t = Table("L");
    const std::int32_t k = Field("L.K", JCKEY, JNONE, 6, 10);
    Table("END");
    const std::int32_t a = NewRecord(t);
    PutText(t, a, k, "ABCDEFGH", 6);
    std::int32_t ix = 0, found = 0;
    DSKEYC(t, k, "ABCDEFGH", ix, found);
    EXPECT_EQ(found, a);
    // Only six characters count, so "ABCDEFXY" and "ABCDEFGH" both match the stored "ABCDEF". A
    // shorter text is not treated as a prefix: "ABCDE" differs in the sixth character and finds
    // nothing.
    DSKEYC(t, k, "ABCDEFXY", ix, found);
    EXPECT_EQ(found, a);
    DSKEYC(t, k, "ABCDEF", ix, found);
    EXPECT_EQ(found, a);
    DSKEYC(t, k, "ABCDE", ix, found);
    EXPECT_EQ(found, JNOADR);
}

TEST_F(KeyIndexTest, EqualKeysAndTheSearchModes) {
    const std::int32_t t = Table("E");
    const std::int32_t k = Field("E.K", JIKEY, JNONE, JNONE, 2);
    Table("END");
    std::vector<std::int32_t> r;
    for (int i = 0; i < 3; ++i) {
        r.push_back(NewRecord(t));
        PutInt(t, r.back(), k, 9);
    }
    const std::int32_t key[1] = {9};
    // With three equal keys the modes differ only in the record they settle on: mode 1 the first
    // (position 1), mode 2 the last (position 3), mode 3 the very record passed in address, here
    // r[1] at position 2. The result depends on address as input only in mode 3.
    for (std::int32_t mode : {1, 2, 3}) {
        std::int32_t address = r[1], position = 0;
        DSIFND(mode, t, k, JFORWD, 3, 1, key, address, position);
        const std::int32_t expected = mode == 1 ? 0 : mode == 2 ? 2 : 1;
        EXPECT_EQ(address, r[static_cast<std::size_t>(expected)]) << mode;
        EXPECT_EQ(position, expected + 1) << mode;
    }
    r.push_back(NewRecord(t));
    // The preset of this record is 10, so it starts at the end. Storing 9 must leave it there,
    // behind the three older 9s, and the index order stays the creation order.
    PutInt(t, r.back(), k, 9);
    EXPECT_EQ(InKeyOrder(t, k), r);
    // Empty-index results of the three modes.
    const std::int32_t u = Table("EMPTYKEY");
    const std::int32_t uk = Field("EMPTYKEY.K", JIKEY, JNONE, JNONE, 2);
    for (std::int32_t mode : {1, 2, 3}) {
        std::int32_t address = 5, position = -1;
        DSIFND(mode, u, uk, JFORWD, 0, 1, key, address, position);
        EXPECT_EQ(address, JNOADR);
        // Modes 1 and 2 answer with an insertion position, which is 1 in an empty index. Mode 3
        // looks for a given record and reports 0 when there is none.
        EXPECT_EQ(position, mode == 3 ? 0 : 1);
    }
}

TEST_F(KeyIndexTest, TreeGrowsAtOneHundredAndOneAndShrinksBack) {
    const std::int32_t t = Table("G");
    const std::int32_t k = Field("G.K", JIKEY, JNONE, JNONE, 100);
    Table("END");
    const std::int32_t ik = IndexTable(k);
    std::vector<std::int32_t> r;
    for (int i = 0; i < 100; ++i) r.push_back(NewRecord(t));
    // 100 records exactly fill one block of 100 entries, so a single level is enough.
    EXPECT_EQ(State(ik, 8), 1);
    const std::int32_t leaf = State(ik, 9);
    r.push_back(NewRecord(t));
    // Entry 101 does not fit in the block. A second leaf and a root above both are added: two
    // levels and three blocks.
    EXPECT_EQ(State(ik, 8), 2);
    const std::int32_t root = State(ik, 9);
    EXPECT_NE(root, leaf);
    std::array<std::int32_t, 1> slot{};
    // Slots of an index block start five words after its record position. The old leaf must stay
    // the first child, since growth puts a new root on top and does not rebuild the leaves.
    slot[0] = Word(RecordPosition(root) + 5);
    EXPECT_EQ(slot[0], leaf);
    std::int32_t blocks = 0;
    DSNREC(ik, blocks);
    EXPECT_EQ(blocks, 3);
    std::int32_t st = 0;
    // Back at 100 records, the second leaf and the root are given up and the old leaf becomes the
    // root again, under its old address.
    DSRECD(t, r.back(), st);
    EXPECT_EQ(State(ik, 8), 1);
    EXPECT_EQ(State(ik, 9), leaf);
    DSNREC(ik, blocks);
    EXPECT_EQ(blocks, 1);
}

TEST_F(KeyIndexTest, TwoRecordIndexLosingOneKeepsItsLeaf) {
    const std::int32_t t = Table("T2");
    const std::int32_t k = Field("T2.K", JIKEY, JNONE, JNONE, 5);
    Table("END");
    const std::int32_t ik = IndexTable(k);
    const std::int32_t a = NewRecord(t);
    const std::int32_t b = NewRecord(t);
    const std::int32_t leaf = State(ik, 9);
    std::int32_t st = 0;
    DSRECD(t, a, st);
    // With one record left the level count drops to 0, but the leaf is kept: the search below
    // still finds b by its preset key 2.
    EXPECT_EQ(State(ik, 8), 0);
    std::int32_t ix = 0, found = 0;
    DSKEYI(t, k, 2, ix, found);
    EXPECT_EQ(found, b);
    // Going from one record to two brings the level count back to 1 and must reuse the kept leaf.
    // A second block here would mean that the old one was lost.
    NewRecord(t);
    EXPECT_EQ(State(ik, 8), 1);
    EXPECT_EQ(State(ik, 9), leaf);
    std::int32_t blocks = 0;
    DSNREC(ik, blocks);
    EXPECT_EQ(blocks, 1);
}

TEST_F(KeyIndexTest, KeyStoresMoveEntriesBehindEqualKeys) {
    const std::int32_t t = Table("MV");
    const std::int32_t k = Field("MV.K", JIKEY, JNONE, JNONE, 2);
    Table("END");
    std::vector<std::int32_t> r;
    for (std::int32_t v : {10, 20, 20, 30}) {
        r.push_back(NewRecord(t));
        PutInt(t, r.back(), k, v);
    }
    PutInt(t, r[3], k, 99);  // the last record above all others stays last
    EXPECT_EQ(InKeyOrder(t, k), r);
    PutInt(t, r[0], k, 20);  // goes behind the two 20s
    EXPECT_EQ(InKeyOrder(t, k), (std::vector<std::int32_t>{r[1], r[2], r[0], r[3]}));
    // The only move here towards the front: 5 is below every other key, so the last record goes to
    // position 1 and the others shift up by one across the blocks of two.
    PutInt(t, r[3], k, 5);
    EXPECT_EQ(InKeyOrder(t, k), (std::vector<std::int32_t>{r[3], r[1], r[2], r[0]}));
}

TEST_F(KeyIndexTest, TwoOrderKeyKeepsBothOrders) {
    const std::int32_t t = Table("TWO");
    const std::int32_t k = Field("TWO.K", JIAK2, 2, JNONE, 3);
    Table("END");
    const std::int32_t a = NewRecord(t);
    PutPair(t, a, k, 1, 9);
    const std::int32_t b = NewRecord(t);
    PutPair(t, b, k, 2, 3);
    // The pairs (1, 9) and (2, 3) are chosen so that the two orders disagree: a comes first
    // forward, b comes first in reverse. With pairs that sort alike, mixing up the two trees would
    // go unnoticed.
    EXPECT_EQ(InKeyOrder(t, k, JFORWD), (std::vector<std::int32_t>{a, b}));
    EXPECT_EQ(InKeyOrder(t, k, JREVER), (std::vector<std::int32_t>{b, a}));
    const std::array<std::int32_t, 2> key = {2, 3};
    std::int32_t ix = 0, found = 0;
    DSKIA1(t, k, JREVER, key, 2, ix, found);
    EXPECT_EQ(found, b);
    EXPECT_EQ(ix, 1);
    // The two orders are switched separately. With the forward one off, a reverse search must
    // still work, because its own tree stays sorted.
    DSSORT(t, k, JFORWD, JSTOFF);
    DSKIA1(t, k, JREVER, key, 2, ix, found);
    EXPECT_EQ(found, b);
}

TEST_F(KeyIndexTest, SortSwitching) {
    const std::int32_t t = Table("S");
    const std::int32_t k = Field("S.K", JIKEY, JNONE, JNONE, 2);
    Table("END");
    const std::int32_t ik = IndexTable(k);
    std::vector<std::int32_t> r;
    for (std::int32_t v : {3, 1, 2}) {
        r.push_back(NewRecord(t));
        PutInt(t, r.back(), k, v);
    }
    const std::vector<std::int32_t> sorted = {r[1], r[2], r[0]};
    // Sorting is already on, so this call must leave the order as it is.
    DSSORT(t, k, JNONE, JSTON);
    EXPECT_EQ(InKeyOrder(t, k), sorted);
    DSSORT(t, k, JNONE, JSTOFF);
    EXPECT_EQ(State(ik, 7), 0);
    PutInt(t, r[1], k, 50);  // no move while off
    const std::int32_t d = NewRecord(t);
    PutInt(t, d, k, 0);
    // While sorting is off, stores leave entries in place and new records go to the end. The keys
    // now read 50, 2, 3, 0 by position.
    EXPECT_EQ(InKeyOrder(t, k), (std::vector<std::int32_t>{r[1], r[2], r[0], d}));
    DSSORT(t, k, JNONE, JSTON);
    EXPECT_EQ(State(ik, 7), 1);
    // Switching on sorts the whole index at once by the current keys, 0, 2, 3, 50, and so picks up
    // the changes made while it was off.
    EXPECT_EQ(InKeyOrder(t, k), (std::vector<std::int32_t>{d, r[2], r[0], r[1]}));
}

// Needs no open model, as SortStateAfter works on its arguments alone. Bit 1 stands for the
// forward order and bit 2 for the reverse one. Switching reverse on in state 1 gives 3 and asks
// for a sort; doing it again in state 3 changes nothing and asks for none.
TEST(SortStateTable, SwitchingOnSetsTheBitAndSortsOnlyWhenItWasClear) {
    for (std::int32_t jsort : {JSTOFF, JSTON}) {
        for (bool reverse : {false, true}) {
            const std::int32_t bit = reverse ? 2 : 1;
            for (std::int32_t s = 0; s <= 3; ++s) {
                const SortTransition t = SortStateAfter(jsort, reverse, s);
                if (jsort == JSTON) {
                    EXPECT_EQ(t.state, s | bit);
                    EXPECT_EQ(t.sort, (s & bit) == 0);
                } else {
                    EXPECT_EQ(t.state, s & ~bit);
                    EXPECT_FALSE(t.sort);
                }
            }
        }
    }
}

// GoogleTest runs suites whose names end in DeathTest before the others, so the suffix matters
// when the suite is renamed.
class KeyIndexDeathTest : public KeyIndexTest {};

TEST_F(KeyIndexDeathTest, PositionPastTheEndIsRefused) {
    // In the threadsafe style the child process starts the test binary again and runs this test
    // from its beginning up to the death statement, so the setup lines execute in the child too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::int32_t t = Table("X");
    const std::int32_t k = Field("X.K", JIKEY, JNONE, JNONE, 2);
    Table("END");
    NewRecord(t);
    NewRecord(t);
    std::int32_t a = 0;
    // Messages are sent to stderr inside the lambda because EXPECT_EXIT matches the stderr of the
    // child; the parent's message handling stays as it was.
    auto past = [&] {
        testing::MessagesToStderr();
        DSADIX(t, k, JNONE, 3, a);
    };
    // The expected text is a regular expression, not a literal: " *" matches any number of blanks
    // and " +" at least one. The numbers may therefore be padded to any width, and no star or plus
    // sign is demanded in the message.
    EXPECT_EXIT(past(), ::testing::ExitedWithCode(1),
                "PROGRAMMING ERROR detected in DSADIX\n *IXKEY = +3 is out of range 1 to +2\n *IDTAB = +1\n");
}

TEST_F(KeyIndexDeathTest, ForwardSearchOfASwitchedOffOrderStops) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::int32_t t = Table("Y");
    const std::int32_t k = Field("Y.K", JIAK2, 2, JNONE, 2);
    Table("END");
    NewRecord(t);
    DSSORT(t, k, JFORWD, JSTOFF);
    const std::array<std::int32_t, 2> key = {1, 1};
    std::int32_t ix = 0, a = 0;
    auto search = [&] {
        testing::MessagesToStderr();
        DSKIA1(t, k, JFORWD, key, 2, ix, a);
    };
    // Only the sorted trees can be searched. With the forward order off, DSIFND stops the program
    // instead of returning a wrong position, so callers must know the sort state before they
    // search.
    EXPECT_EXIT(search(), ::testing::ExitedWithCode(1),
                "INTERNAL DS ERROR detected in DSIFND\n *Incorrect computed goto");
}

TEST_F(KeyIndexDeathTest, DeletingFromAnUnsortedOrderStopsAndKeepsTheSavedFile) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::int32_t t = Table("Z");
    const std::int32_t k = Field("Z.K", JIKEY, JNONE, JNONE, 2);
    Table("END");
    std::int32_t st = 0;
    DSDIRU(testing::kRecsUnit, 1, 0, " ", st);
    const std::int32_t a = NewRecord(t);
    NewRecord(t);
    std::int32_t unit = testing::kRecsUnit, iddir = 1;
    DSDIRS(unit, iddir, 2, st);
    // The file has to be completely saved before its bytes are read as the reference for the
    // comparison after the failed delete.
    ASSERT_EQ(st, 0);
    const auto saved = testing::ReadBytes("T.MOD");
    auto remove = [&] {
        testing::MessagesToStderr();
        // A delete must also take the record's entry out of the index. With sorting off and 50
        // more records added, that step ends the program in DSIKYD.
        DSSORT(t, k, JNONE, JSTOFF);
        for (int i = 0; i < 50; ++i) NewRecord(t);
        DSRECD(t, a, st);
    };
    EXPECT_EXIT(remove(), ::testing::ExitedWithCode(1), "INTERNAL DS ERROR detected in DSIKYD");
    const auto after = testing::ReadBytes("T.MOD");
    // Fatal on purpose: the std::equal below takes only the start of the second range, so a
    // shorter saved file would be read past its end.
    ASSERT_EQ(after.size(), saved.size());
    EXPECT_TRUE(std::equal(after.begin() + 16384, after.end(), saved.begin() + 16384));
}

TEST_F(KeyIndexDeathTest, ArgumentChecksOfLevelFive) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Opens the model again at check level 5 in place of the one from SetUp. At the default level
    // other tests search with texts shorter than the field, as "ab" in a field of four; here the
    // same thing is refused.
    testing::OpenModel(5);
    const std::int32_t t = Table("K5");
    const std::int32_t c = Field("K5.C", JCKEY, JNONE, 8, 4);
    const std::int32_t k = Field("K5.I", JIKEY, JNONE, JNONE, 4);
    Table("END");
    std::int32_t ix = 0, a = 0;
    DSKEYC(t, c, "ABCDEFGH", ix, a);
    EXPECT_EQ(a, JNOADR);
    auto shortText = [&] {
        testing::MessagesToStderr();
        DSKEYC(t, c, "ABC", ix, a);
    };
    EXPECT_EXIT(shortText(), ::testing::ExitedWithCode(1),
                "Length of used character KEY variable = +3\n *is less than declared character KEY length = +8\n");
    auto sign = [&] {
        testing::MessagesToStderr();
        // The field has a single order, so the sign has to be JNONE; JREVER is meant for two-order
        // keys only.
        DSSORT(t, k, JREVER, JSTON);
    };
    EXPECT_EXIT(sign(), ::testing::ExitedWithCode(1), "Illegal value of JKSIGN = +36\n");
    auto sort = [&] {
        testing::MessagesToStderr();
        DSSORT(t, k, JNONE, 33);
    };
    EXPECT_EXIT(sort(), ::testing::ExitedWithCode(1), "Illegal value of JSORT = +33\n");
    auto notInteger = [&] {
        testing::MessagesToStderr();
        DSKEYI(t, c, 1, ix, a);
    };
    EXPECT_EXIT(notInteger(), ::testing::ExitedWithCode(1),
                "IDFLD = +" + std::to_string(c) + " is not an integer KEY\n");
}

// ---- Model-based randomized run ----------------------------------------------------------

using Key = std::vector<std::int32_t>;

// The expected state of the table, kept in plain containers. There are four keys but five orders,
// because K2 is sorted both ways: orders 3 and 4 read the same key. Address lists in order use the
// index order, ties included, so they can be compared directly with InKeyOrder.
struct Oracle {
    std::vector<std::int32_t> created;                // creation order
    std::map<std::int32_t, std::array<Key, 4>> keys;  // per record: IK, AK, CK, K2
    std::array<std::vector<std::int32_t>, 5> order;   // IK, AK, CK, K2 forward, K2 reverse
    std::array<bool, 5> sorted{true, true, true, true, true};
};

// Holds keys and not record addresses, because a bulk sort may leave equal keys in any order. Two
// runs with the same seed then agree even if their sorts broke ties differently.
struct Trace {
    std::vector<std::vector<Key>> sequences;  // key sequences of every order after each phase
    std::vector<std::int32_t> numbers;        // counts and finder positions
    bool operator==(const Trace&) const = default;
};

class RandomRun {
public:
    // The seed fixes the whole sequence of operations, since choices depend on the oracle and not
    // on what the database returns. Two runs that differ only in nwords therefore do the same
    // work.
    RandomRun(std::int32_t nwords, std::int32_t lblck, unsigned seed) : lblck_(lblck), random_(seed) {
        testing::OpenModel(3, nwords, 1048576, "T.MOD", 24, 48);
        std::int32_t st = 0;
        DEDIDT(st);
        DEDYDT(st);
        t_ = Table("RND");
        f_[0] = Field("RND.IK", JIKEY, JNONE, JNONE, lblck);
        f_[1] = Field("RND.AK", JAKEY, JNONE, JNONE, lblck);
        f_[2] = Field("RND.CK", JCKEY, JNONE, 6, lblck);
        f_[3] = Field("RND.K2", JIAK2, 2, JNONE, lblck);
        DEDYFD(dyn_, "RND.DYN", JIARD, "dynamic");
        Table("END");
        DSDIRU(testing::kRecsUnit, 1, 0, " ", st);
        EXPECT_EQ(st, 0) << MessageSink::Text();
        DEDCID(st);
        EXPECT_EQ(st, 0);
        // Looks up the number of table VAR, whose record count Delete watches while dynamic data
        // goes away.
        DSIDNM("VAR", var_, st, st, st);
    }

    // True when a bulk sort could not have its work area and sorted in place.
    bool SortedInPlace() const { return inPlace_; }

    // The phases build on each other: grow, change with two orders off, sort them again, empty the
    // table completely, then grow once more from nothing. Check follows these phases, so a fault
    // shows close to where it arose. The emptying loop ends because Store adds no records.
    Trace Run() {
        Grow(70);
        Check();
        SwitchOff();
        for (int i = 0; i < 30; ++i) (Pick(2) == 0 ? Create() : Store());
        Check();
        SwitchOn();
        Check();
        while (!o_.created.empty()) (Pick(4) == 0 ? Store() : Delete());
        Check();
        Grow(45);
        Check();
        return trace_;
    }

private:
    // Both bounds of the distribution are inclusive, so the result lies in 0 to n - 1, and n must
    // be at least 1.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    // Packs at most six characters into two words, as the field of length 6 does. "ABCDEF",
    // "ABCDEFGH" and "ABCDEFXY" therefore give the same key and count as equal in the oracle.
    static Key Pack(const std::string& text) {
        Key k(2);
        DSPACK(k, text, 2, static_cast<std::int32_t>(std::min<std::size_t>(text.size(), 6)));
        return k;
    }

    // Index of the key-field part that an order reads, and the comparison of that order.
    static std::size_t Part(std::size_t order) { return order == 4 ? 3 : order; }
    static std::int32_t Direction(std::size_t order) { return order == 4 ? JREVER : JFORWD; }
    // Looks the keys up with operator[], which would insert an empty entry for an unknown address.
    // Both records must be live, and the method cannot be const.
    bool Less(std::size_t order, std::int32_t a, std::int32_t b) {
        return CompareKeys(o_.keys[a][Part(order)], o_.keys[b][Part(order)], Direction(order)) < 0;
    }

    // n counts steps, not records: about one step in three is a store, and a store into an empty
    // table does nothing.
    void Grow(int n) {
        for (int i = 0; i < n; ++i) (Pick(3) == 0 ? Store() : Create());
    }

    void Create() {
        std::int32_t a = JNOADR, st = 1;
        DEDYRN(t_, a, st);
        ASSERT_EQ(st, 0) << MessageSink::Text();
        std::array<Key, 4> k;
        // The preset follows the record at the last position, not the largest key. The two differ
        // while sorting is off: after keys 50, 2, 3 by position the preset is 4. JMXINT is kept as
        // it is, because adding one would overflow.
        auto presetAfter = [&](std::size_t order) {
            if (o_.order[order].empty()) return Key{1};
            const std::int32_t last = o_.keys[o_.order[order].back()][order][0];
            return Key{last == JMXINT ? JMXINT : last + 1};
        };
        k[0] = presetAfter(0);
        k[1] = presetAfter(1);
        // 2122219134 is 0x7E7E7E7E, four tildes. The character preset fills both words of the key,
        // including the two characters beyond the declared six.
        k[2] = Key{2122219134, 2122219134};
        k[3] = Key{JMXINT, JMXINT};
        o_.keys[a] = k;
        o_.created.push_back(a);
        // A new record goes to the end of all five orders. In a sorted order that is also its
        // right place, since the presets are not below the keys already there; in an order
        // switched off it is where the database puts it.
        for (auto& order : o_.order) order.push_back(a);
        if (Pick(3) == 0) {
            std::vector<std::int32_t> values(static_cast<std::size_t>(1 + Pick(9)), 7);
            std::int32_t n = static_cast<std::int32_t>(values.size());
            DEDYIA(JAPP, t_, a, dyn_, 0, n, values);
        }
    }

    // Expects the new key to be in o_.keys already. An order that is switched off does not move.
    void Move(std::size_t order, std::int32_t a) {
        auto& v = o_.order[order];
        if (!o_.sorted[order]) return;
        // The entry must go before the search: it still stands at its old place with its new key,
        // so the list would not be sorted for upper_bound.
        v.erase(std::find(v.begin(), v.end(), a));
        const auto at =
            std::upper_bound(v.begin(), v.end(), a, [&](std::int32_t x, std::int32_t y) { return Less(order, x, y); });
        // upper_bound puts the record behind its equals: a record moved to 20 in 10, 20, 20, 30
        // lands just before the 30.
        v.insert(at, a);
    }

    void Store() {
        if (o_.created.empty()) return;
        const std::int32_t a = o_.created[static_cast<std::size_t>(Pick(static_cast<int>(o_.created.size())))];
        const int which = Pick(4);
        Key key;
        if (which == 0 || which == 1) {
            // Four times out of five the value is 0 to 9, which makes runs of equal keys likely.
            // Otherwise it is JMXINT or one less, which brings the presets to the top of the
            // range.
            const std::int32_t v = Pick(5) == 0 ? JMXINT - Pick(2) : Pick(10);
            key = {v};
            std::int32_t value = v;
            DSINT1(JPUT, t_, a, f_[static_cast<std::size_t>(which)], value);
        } else if (which == 2) {
            static const std::array<std::string, 6> texts = {"AA", "AB", "B", "ABCDEF", "ABCDEFGH", "ABCDEFXY"};
            std::string text = texts[static_cast<std::size_t>(Pick(6))];
            key = Pack(text);
            std::int32_t len = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), 6));
            DSCHR1(JPUT, t_, a, f_[2], text, len);
        } else {
            std::array<std::int32_t, 2> pair = {Pick(4), Pick(4)};
            key = {pair[0], pair[1]};
            std::int32_t n2 = 2;
            DSIAR1(JPUT, t_, a, f_[3], pair, 2, n2);
        }
        const auto part = static_cast<std::size_t>(which);
        // Storing the key a record already has must not move it behind its equals. The oracle
        // stops here, and Check then holds the database to the same rule.
        if (o_.keys[a][part] == key) return;
        o_.keys[a][part] = key;
        Move(part, a);
        // A change of K2 concerns two trees, so the reverse order has to move too, and it does so
        // even while the forward one is off.
        if (part == 3) Move(4, a);
    }

    // Needs at least one live record. Deletes in one of two ways at random: together with the
    // dynamic data, or after dropping that data first.
    void Delete() {
        const std::size_t i = static_cast<std::size_t>(Pick(static_cast<int>(o_.created.size())));
        const std::int32_t a = o_.created[i];
        std::int32_t varBefore = 0, varAfter = 0, chunks = 0;
        DSNREC(var_, varBefore);
        DEDYNE(t_, a, dyn_, chunks);
        if (Pick(2) == 0) {
            DEDYRD(t_, a);
        } else {
            // A record without dynamic data can go with the plain delete.
            DEDYIA(5, t_, a, dyn_, 0, chunks = 0, std::span<std::int32_t>());
            std::int32_t st = 0;
            DSRECD(t_, a, st);
        }
        DSNREC(var_, varAfter);
        // Removing a record may free entries of VAR but must not add any. The count may also stay
        // the same, as only some records were given dynamic data.
        EXPECT_LE(varAfter, varBefore);
        EXPECT_EQ(DSRECQ(a, t_), false);
        o_.created.erase(o_.created.begin() + static_cast<std::ptrdiff_t>(i));
        o_.keys.erase(a);
        for (auto& order : o_.order) order.erase(std::find(order.begin(), order.end(), a));
    }

    void SwitchOff() {
        DSSORT(t_, f_[0], JNONE, JSTOFF);
        // Only the forward half of K2 is switched off. Its reverse half, AK and CK stay sorted and
        // are still moved and searched in this phase.
        DSSORT(t_, f_[3], JFORWD, JSTOFF);
        o_.sorted[0] = o_.sorted[3] = false;
    }

    void SwitchOn() {
        // Clearing first makes the message looked for below come from these two sorts and not from
        // an earlier call.
        MessageSink::Clear();
        DSSORT(t_, f_[0], JNONE, JSTON);
        DSSORT(t_, f_[3], JFORWD, JSTON);
        inPlace_ = MessageSink::Has("%DS--------INFO:  Failed to ALLOCATE space");
        for (std::size_t order : {std::size_t{0}, std::size_t{3}}) {
            // Ties after a bulk sort are free: check the keys, then follow the database's order.
            const std::vector<std::int32_t> now = InKeyOrder(t_, f_[order], order == 3 ? JFORWD : JNONE);
            std::vector<std::int32_t> a = now, b = o_.order[order];
            std::sort(a.begin(), a.end());
            std::sort(b.begin(), b.end());
            // Both lists are sorted by address, so this compares them as sets: the bulk sort must
            // neither lose nor double a record.
            EXPECT_EQ(a, b);
            EXPECT_TRUE(std::is_sorted(now.begin(), now.end(),
                                       [&](std::int32_t x, std::int32_t y) { return Less(order, x, y); }));
            // From here on the oracle uses the database's choice among equal keys. Keeping its own
            // order would make later comparisons fail on ties alone.
            o_.order[order] = now;
            o_.sorted[order] = true;
        }
    }

    // Counts the blocks of one tree with full packing, level by level up to a single root. For n =
    // 7 and three entries per block: span 3 gives 3 leaves, span 9 gives 1 root, 4 in total. One
    // record still needs one block, an empty index none.
    std::int32_t ExpectedBlocks(std::int32_t n) const {
        if (n == 0) return 0;
        std::int64_t span = lblck_;
        std::int32_t blocks = 0;
        while (true) {
            blocks += static_cast<std::int32_t>((n + span - 1) / span);
            if (span >= n) break;
            span *= lblck_;
        }
        return blocks;
    }

    void Check() {
        const auto n = static_cast<std::int32_t>(o_.created.size());
        std::int32_t count = 0;
        DSNREC(t_, count);
        EXPECT_EQ(count, n);
        trace_.numbers.push_back(count);
        // Creation order.
        std::vector<std::int32_t> walk;
        std::int32_t a = JNOADR;
        // Starts from JNOADR and stops when the walk returns JNOADR again, so an empty table gives
        // an empty list.
        for (DSADAD(t_, JALLNX, a); a != JNOADR; DSADAD(t_, JALLNX, a)) walk.push_back(a);
        EXPECT_EQ(walk, o_.created);
        // Every order against the oracle, and its key sequence for the trace.
        for (std::size_t order = 0; order < 5; ++order) {
            const std::size_t part = Part(order);
            const std::int32_t sign = part == 3 ? Direction(order) : JNONE;
            const std::vector<std::int32_t> now = InKeyOrder(t_, f_[part], sign);
            EXPECT_EQ(now, o_.order[order]) << "order " << order;
            std::vector<Key> keys;
            for (std::int32_t r : now) keys.push_back(o_.keys[r][part]);
            trace_.sequences.push_back(keys);
            for (std::int32_t r : now) {
                // ReadKey fills the span it is given, so the size has to match the key: one word
                // for IK and AK, two for CK and K2.
                Key stored(o_.keys[r][part].size());
                ReadKey(r, f_[part], stored);
                EXPECT_EQ(stored, o_.keys[r][part]);
            }
        }
        // Finders: the first equal record and the lower-bound position.
        for (std::size_t order : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{4}}) {
            // Orders switched off are skipped: lower_bound needs sorted input, and the database
            // stops the program when such an order is searched.
            if (!o_.sorted[order]) continue;
            const std::size_t part = Part(order);
            std::vector<Key> probes;
            for (std::int32_t v : {-1, 0, 3, 9, 11, JMXINT - 1, JMXINT}) probes.push_back(Key{v});
            if (part == 2) {
                probes.clear();
                // The probe of six tildes equals no preset: its second word ends in two blanks,
                // where the preset has tildes. It must give the position before the presets and no
                // record.
                for (const char* s : {"A", "AA", "AB", "ABCDEF", "B", "C", "~~~~~~"}) probes.push_back(Pack(s));
            }
            if (part == 3) {
                probes.clear();
                // Gives the pairs (0, 0), (1, 3), (2, 2), (3, 1) and (4, 0). Stores use 0 to 3
                // only, so the last one is missing from the table.
                for (std::int32_t x = 0; x < 5; ++x) probes.push_back(Key{x, (x * 3) % 4});
                probes.push_back(Key{JMXINT, JMXINT});
            }
            const auto& v = o_.order[order];
            for (const Key& probe : probes) {
                const auto it = std::lower_bound(v.begin(), v.end(), probe, [&](std::int32_t r, const Key& k) {
                    return CompareKeys(o_.keys[r][part], k, Direction(order)) < 0;
                });
                // Positions count from 1, so a probe above the largest key gives n + 1.
                const auto position = static_cast<std::int32_t>(it - v.begin()) + 1;
                const bool equal = it != v.end() && o_.keys[*it][part] == probe;
                std::int32_t ix = 0, found = 0;
                if (part == 0 || part == 1) {
                    DSKEYI(t_, f_[part], probe[0], ix, found);
                } else if (part == 2) {
                    // The text form of the probe: unpack the two words.
                    std::string text(8, ' ');
                    DSUNPK(text, probe, 2, 8);
                    DSKEYC(t_, f_[part], text, ix, found);
                } else {
                    DSKIA1(t_, f_[part], Direction(order), probe, 2, ix, found);
                }
                EXPECT_EQ(ix, position);
                EXPECT_EQ(found, equal ? *it : JNOADR);
                trace_.numbers.push_back(ix);
            }
        }
        // Each index table holds exactly the blocks its trees need.
        for (std::size_t part = 0; part < 4; ++part) {
            std::int32_t blocks = 0;
            DSNREC(IndexTable(f_[part]), blocks);
            // The two orders of K2 have a tree each in the same index table, hence twice the
            // count. Any block left behind by a delete shows up here, above all at n = 0.
            EXPECT_EQ(blocks, ExpectedBlocks(n) * (part == 3 ? 2 : 1)) << "field " << part << " n " << n;
        }
        std::string bad;
        EXPECT_TRUE(testing::DumpClean(&bad)) << bad;
    }

    std::int32_t lblck_;
    std::mt19937 random_;
    std::int32_t t_ = 0, var_ = 0, dyn_ = 0;
    // Indexed by key part, in the same sequence as the keys in the oracle: IK, AK, CK, K2.
    std::array<std::int32_t, 4> f_{};
    Oracle o_;
    Trace trace_;
    bool inPlace_ = false;
};

class RandomKeyIndexTest : public ::testing::TestWithParam<std::int32_t> {
protected:
    TempDir dir_;
};

// Runs the same operations in a block of 16384 words and in one of 8388608. The small one must
// force a sort in place and the large one must not, so both sort paths are covered, and the traces
// must still be equal.
TEST_P(RandomKeyIndexTest, TinyAndFullBlockFollowTheOracle) {
    const std::int32_t lblck = GetParam();
    Trace tiny, full;
    {
        RandomRun run(4 * 4096, lblck, 1234u + static_cast<unsigned>(lblck));
        tiny = run.Run();
        EXPECT_TRUE(run.SortedInPlace());
    }
    {
        RandomRun run(8388608, lblck, 1234u + static_cast<unsigned>(lblck));
        full = run.Run();
        EXPECT_FALSE(run.SortedInPlace());
    }
    EXPECT_TRUE(tiny == full);
}

// Two and three entries per block make the trees deep with few records: 45 records need six levels
// with blocks of two.
INSTANTIATE_TEST_SUITE_P(Fanouts, RandomKeyIndexTest, ::testing::Values(2, 3));

// A table of integer-keyed records in a memory block of four pages (so that most of its pages are
// out of memory at any time), some deleted; the addresses of its records, of the deleted ones, of
// places inside records and of places that are no record.
std::vector<std::int32_t> TranslatorModel(std::int32_t& table, std::int32_t& key) {
    testing::OpenModel(3, 4 * 4096, 1048576, "T.MOD", 24, 48);
    table = Table("TR");
    key = Field("TR.K", JIKEY, JNONE, JNONE, 8);
    Table("END");
    std::vector<std::int32_t> live;
    for (int i = 0; i < 3000; ++i) live.push_back(NewRecord(table));
    std::vector<std::int32_t> addresses;
    // Takes 82 live records, i = 0 to 2997, each with an address 8 further on that is not the
    // start of a record.
    for (std::size_t i = 0; i < live.size(); i += 37) {
        addresses.push_back(live[i]);
        addresses.push_back(live[i] + 8);
    }
    std::int32_t st = 0;
    // Deletes records 5, 506, 1007, 1508, 2009 and 2510. None of these is a multiple of 37, so the
    // 82 addresses taken above stay live.
    for (std::size_t i = 5; i < live.size(); i += 501) {
        DSRECD(table, live[i], st);
        addresses.push_back(live[i]);
    }
    addresses.insert(addresses.end(), {0, -8, 8, 1 << 30, live.back() + 4 * 32768});
    return addresses;
}

struct Translated {
    std::int32_t status = 0;
    std::int64_t position = 0;
    std::int32_t counted = 0;  // translations counted by the call
    bool operator==(const Translated&) const = default;
};

TEST(RecordTranslatorTest, GivesWhatCheckAddressAndRecordPositionGive) {
    // Builds a fresh model for each variant. The translation count depends on which pages are in
    // memory, so the two variants have to start from the same state to be comparable.
    auto run = [&](bool translator) {
        TempDir dir;
        std::int32_t table = 0, key = 0;
        const std::vector<std::int32_t> addresses = TranslatorModel(table, key);
        const RecordTranslator pages;
        std::vector<Translated> out;
        for (std::int32_t a : addresses) {
            Translated t;
            const std::int32_t before = Word(kACPAG);
            t.status = translator ? pages.Check(a, t.position) : CheckAddress(a, t.position);
            // Only the status counts for a refused address; the position is set to 0 so that
            // leftovers do not enter the comparison.
            if (t.status != 0) t.position = 0;
            if (t.status == 0) t.position = translator ? pages.Position(a) : RecordPosition(a);
            // Covers the check and the position call together, so the translator must match the
            // plain routines in counted translations as well as in results.
            t.counted = Word(kACPAG) - before;
            out.push_back(t);
        }
        // The model is closed while its directory still exists, and before the next run opens
        // another one.
        testing::CloseModel();
        return out;
    };
    const std::vector<Translated> checked = run(false), translated = run(true);
    ASSERT_EQ(checked.size(), translated.size());
    int live = 0, refused = 0;
    for (std::size_t i = 0; i < checked.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(translated[i], checked[i]);
        (checked[i].status == 0 ? live : refused) += 1;
    }
    // 82 addresses are meant to be live and 93 refused (82 inside records, 6 deleted, 5 that are
    // no record). The lower limits keep the comparison from passing on one kind only.
    EXPECT_GT(live, 50);
    EXPECT_GT(refused, 50);
}

class DamagedIndexDeathTest : public KeyIndexTest {};

// A leaf entry or an index block that names no record of the table stops the search with the
// report of the routine that met it, whether the probe settles on it or passes it.
TEST_F(DamagedIndexDeathTest, ABadAddressInTheIndexStopsTheSearch) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* what;
        std::int32_t position;  // 0: the root's first slot
        std::int32_t searched;
        const char* report;
    };
    // The presets are 1 to 300, so a key equals its position. Entry 150 is the middle of the index
    // and lies on the way to key 20. With four entries per block a root slot spans 256 positions,
    // so key 20 is reached through the first slot.
    const Case cases[] = {
        {"the record searched for", 100, 100, "INTERNAL DS ERROR detected in DSIFND"},
        {"a record the search passes", 150, 20, "INTERNAL DS ERROR detected in DSIFND"},
        {"an index block", 0, 20, "INTERNAL DS ERROR detected in DSIPOS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Table, records and damage are all made inside the lambda, so they exist only in the
        // child. The parent's model stays intact, and the next case can declare table D again.
        auto search = [&] {
            testing::MessagesToStderr();
            const std::int32_t t = Table("D");
            const std::int32_t k = Field("D.K", JIKEY, JNONE, JNONE, 4);
            Table("END");
            std::vector<std::int32_t> records;
            for (int i = 0; i < 300; ++i) records.push_back(NewRecord(t));
            if (c.position > 0) {
                // An address 8 beyond the start of a record points into it, so the value looks
                // plausible but names no record.
                SetIndexEntry(k, JFORWD, c.position, records[static_cast<std::size_t>(c.position)] + 8);
            } else {
                const std::int32_t root = Word(TableStatePosition(IndexTable(k), 9));
                SetWord(RecordPosition(root) + 5, records[7] + 8);
            }
            std::int32_t ix = 0, a = 0;
            DSKEYI(t, k, c.searched, ix, a);
        };
        EXPECT_EXIT(search(), ::testing::ExitedWithCode(1), c.report);
    }
}

}  // namespace
}  // namespace kalbro::database
