// Key-sort B-trees: splits, ordinals, deletes that empty nodes, walks from the start key, a
// randomized comparison with an ordered multiset, and a damaged node on file.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <tuple>
#include <vector>

#include "settings_test_support.h"

namespace kalbro::database {
namespace {

using testing::MessageSink;

// The status of DSIDNM is dropped. An unknown name leaves the outputs as they were, so the caller
// then gets the 0 that f starts with.
std::int32_t FieldId(const char* name) {
    std::int32_t t = 0, f = 0, k = 0, st = 0;
    DSIDNM(name, t, f, k, st);
    return f;
}

std::int32_t TreeTable() {
    std::int32_t t = 0, f = 0, k = 0, st = 0;
    DSIDNM("D1BTRE", t, f, k, st);
    return t;
}

class KeySortTree : public ::testing::Test {
protected:
    void SetUp() override {
        testing::InstallFakes();
        testing::OpenModel();
        SetModelDatabaseUnit(testing::kModelUnit);
        std::int32_t st = 0;
        DEDIDT(st);
        DEDYDT(st);
        D1BINI("INIT");
        // FieldId and TreeTable look D1BTRE up by name, which works only after DEDCID has filled
        // the dictionary from the tables described so far.
        DEDCID(st);
        D1BINI("RESTART");
        // Messages straight to standard error: a fatal stop shows its report.
        testing::MessagesToStderr();
    }
    void TearDown() override {
        std::int32_t st = 0;
        DSDBFS(0, 0, st);
    }
    // As a member it is built before SetUp and destroyed after TearDown, so the model is opened
    // and saved within its lifetime.
    testing::TempDir dir_;
};

// One step of Walk. The ordinal is the tie value D1BNXT handed back with the key; it tells entries
// with equal keys apart.
struct Entry {
    std::vector<std::int32_t> key;
    std::int32_t ordinal;
    std::int32_t object;
};

// Collects the entries in tree order by feeding each key and tie that D1BNXT returns into the next
// call, until found comes back 0. Entries that do not sort after the start key with tie 0 are
// missing from the result.
std::vector<Entry> Walk(std::int32_t root, std::int32_t keyLength) {
    std::vector<Entry> out;
    // The buffer has at least one word even for key length 0, while the spans passed on keep the
    // true length.
    std::vector<std::int32_t> key(static_cast<std::size_t>(std::max(keyLength, 1)), kStartKey);
    std::int32_t tie = 0;
    // The bound ends the loop if damaged links lead round in a circle; the callers' size checks
    // then fail and the test does not hang.
    for (int guard = 0; guard < 100000; ++guard) {
        std::vector<std::int32_t> next(key.size(), 0);
        std::int32_t object = 0, found = 0;
        D1BNXT(root, std::span<const std::int32_t>(key.data(), static_cast<std::size_t>(keyLength)), tie,
               std::span<std::int32_t>(next.data(), static_cast<std::size_t>(keyLength)), object, found);
        if (found == 0) break;
        out.push_back({std::vector<std::int32_t>(next.begin(), next.begin() + keyLength), tie, object});
        // D1BNXT has already moved tie on in place, so key must follow. With three entries of key
        // {3, 4} the key stays the same and only tie steps through 1, 2 and 3.
        key = next;
    }
    return out;
}

TEST_F(KeySortTree, RootSplitKeepsTheRootAddress) {
    std::int32_t root = -1;
    D1BNEW(0, 1, root);
    ASSERT_NE(root, -1);
    // Keys 10 to 220 are 22 entries, which still fit in the root: it stays at level 1 with a count
    // of 22.
    for (std::int32_t k = 1; k <= 22; ++k) {
        std::int32_t ins = 0;
        const std::array<std::int32_t, 1> key = {k * 10};
        D1BPUT(root, key, 1000 + k, ins);
        EXPECT_EQ(ins, 1);
    }
    const std::int32_t t = TreeTable(), lev = FieldId("D1BTRE.D1BLEV"), num = FieldId("D1BTRE.D1BNUM");
    std::int32_t l = 0, n = 0;
    DSINT2(JGET, t, root, lev, l, num, n);
    EXPECT_EQ(l, 1);
    EXPECT_EQ(n, 22);
    std::int32_t ins = 0;
    // Key 5 sorts before all the others and is the 23rd entry. The root is then read at the same
    // address and has become a level 2 node with two entries, one for each half.
    const std::array<std::int32_t, 1> key = {5};
    D1BPUT(root, key, 5, ins);
    DSINT2(JGET, t, root, lev, l, num, n);
    EXPECT_EQ(l, 2);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(D1BCheck(root), "");
    const auto walk = Walk(root, 1);
    ASSERT_EQ(walk.size(), 23U);
    EXPECT_EQ(walk.front().key[0], 5);
    EXPECT_EQ(walk.back().key[0], 220);
    // Present key in a tree without ordinals.
    D1BPUT(root, key, 77, ins);
    // A tree made with ordinals 0 refuses a key it already holds: ins is 0 and the walk still has
    // 23 entries.
    EXPECT_EQ(ins, 0);
    EXPECT_EQ(Walk(root, 1).size(), 23U);
}

TEST_F(KeySortTree, OrdinalsNumberEqualKeysInInsertionOrder) {
    std::int32_t root = -1;
    D1BNEW(1, 2, root);
    const std::array<std::int32_t, 2> key = {3, 4};
    for (std::int32_t obj : {31, 32, 33}) {
        std::int32_t ins = 0;
        D1BPUT(root, key, obj, ins);
        EXPECT_EQ(ins, 1);
    }
    const auto walk = Walk(root, 2);
    ASSERT_EQ(walk.size(), 3U);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(walk[i].ordinal, static_cast<std::int32_t>(i) + 1);
        EXPECT_EQ(walk[i].object, 31 + static_cast<std::int32_t>(i));
    }
    // Tie 2 selects the middle one of three equal keys, the entry of object 32. Objects 31 and 33
    // stay, so 33 moves up to index 1 of the walk.
    std::int32_t tie = 2, removed = 0;
    D1BDEL(root, key, tie, removed);
    EXPECT_EQ(removed, -1);
    const auto after = Walk(root, 2);
    ASSERT_EQ(after.size(), 2U);
    EXPECT_EQ(after[1].object, 33);
}

TEST_F(KeySortTree, KeysAtOrBelowTheStartKeyAreNotWalked) {
    std::int32_t root = -1;
    D1BNEW(0, 1, root);
    // Four keys go in, two come out: the walk returns what sorts strictly after the start key, so
    // kStartKey - 1 and kStartKey itself are left out. kStartKey + 1 comes before 0.
    for (std::int32_t k : {kStartKey - 1, kStartKey, kStartKey + 1, 0}) {
        std::int32_t ins = 0;
        const std::array<std::int32_t, 1> key = {k};
        D1BPUT(root, key, 1, ins);
    }
    const auto walk = Walk(root, 1);
    ASSERT_EQ(walk.size(), 2U);
    EXPECT_EQ(walk[0].key[0], kStartKey + 1);
}

TEST_F(KeySortTree, EmptiedTwoLevelTreeFillsAgain) {
    std::int32_t root = -1;
    D1BNEW(0, 1, root);
    const std::int32_t t = TreeTable();
    std::int32_t records = 0;
    // Counted after D1BNEW, so the number includes the empty root. Both rounds must come back to
    // exactly this count.
    DSNREC(t, records);
    for (int round = 0; round < 2; ++round) {
        // The keys run 9, 17, up to 481. Sixty entries are more than the 22 one node takes, so the
        // root has children when the deletes begin.
        for (std::int32_t k = 1; k <= 60; ++k) {
            std::int32_t ins = 0;
            const std::array<std::int32_t, 1> key = {k * 8 + 1};
            D1BPUT(root, key, k * 8 + 1, ins);
            ASSERT_EQ(ins, 1);
        }
        ASSERT_EQ(D1BCheck(root), "");
        for (std::int32_t k = 1; k <= 60; ++k) {
            std::int32_t tie = 0, removed = 0;
            const std::array<std::int32_t, 1> key = {k * 8 + 1};
            D1BDEL(root, key, tie, removed);
            ASSERT_EQ(removed, -1);
            // Checked after every delete, because the step that empties a node is the one that
            // must also take it out of its parent. The printed k tells at which delete the tree
            // broke.
            ASSERT_EQ(D1BCheck(root), "") << k;
        }
        EXPECT_TRUE(Walk(root, 1).empty());
        std::int32_t now = 0;
        DSNREC(t, now);
        EXPECT_EQ(now, records);  // only the root is left
        const std::int32_t lev = FieldId("D1BTRE.D1BLEV");
        std::int32_t l = 0;
        DSINT1(JGET, t, root, lev, l);
        EXPECT_EQ(l, 1);
    }
    // Searches after refilling land on the right entries.
    std::int32_t ins = 0;
    // 99 is not of the form 8k + 1, so neither round has used this key before.
    const std::array<std::int32_t, 1> key = {99};
    D1BPUT(root, key, 12345, ins);
    std::int32_t node = 0, pos = 0;
    bool found = false;
    D1BFND(root, key, 0, node, pos, found);
    EXPECT_TRUE(found);
    EXPECT_EQ(Walk(root, 1).at(0).object, 12345);
}

// Applies the same random puts and deletes to a tree and to a multiset, and compares the two. The
// output of mt19937 is fixed by the C++ standard, so a seed gives the same steps on each platform
// and a failing step number can be reproduced.
void RandomRun(std::int32_t ordinals, std::int32_t keyLength, unsigned seed) {
    std::mt19937 random(seed);
    std::int32_t root = -1;
    D1BNEW(ordinals, keyLength, root);
    ASSERT_NE(root, -1);
    using Model = std::multiset<std::tuple<std::vector<std::int32_t>, std::int32_t, std::int32_t>>;
    Model model;
    std::int32_t nextObject = 8;
    for (int step = 0; step < 1500; ++step) {
        const bool put = model.size() < 40 || random() % 100 < 55;
        if (put) {
            std::vector<std::int32_t> key(static_cast<std::size_t>(keyLength));
            for (auto& w : key) w = static_cast<std::int32_t>(random() % 25) - 12;
            std::int32_t ordinal = 0;
            bool present = false;
            // Finds the highest ordinal in use for this key; the tree must give the new entry one
            // more. With ordinals 1 and 3 left after a delete of 2, the next is 4, not 2.
            for (const auto& [k, o, obj] : model) {
                if (k == key) {
                    present = true;
                    ordinal = std::max(ordinal, o);
                }
            }
            std::int32_t ins = 0;
            D1BPUT(root, key, nextObject, ins);
            if (ordinals == 0) {
                ASSERT_EQ(ins, present ? 0 : 1);
                if (!present) model.insert({key, 0, nextObject});
            } else {
                ASSERT_EQ(ins, 1);
                model.insert({key, ordinal + 1, nextObject});
            }
            nextObject += 8;
        } else {
            auto it = model.begin();
            std::advance(it, static_cast<long>(random() % model.size()));
            // The binding copies the entry, so key and ordinal stay valid after the erase below.
            // Erasing by iterator removes this one entry.
            const auto [key, ordinal, obj] = *it;
            std::int32_t tie = ordinals == 0 ? 0 : ordinal, removed = 0;
            D1BDEL(root, key, tie, removed);
            ASSERT_EQ(removed, -1);
            model.erase(it);
        }
        ASSERT_EQ(D1BCheck(root), "") << "step " << step;
        if (step % 25 == 0 || model.size() < 3) {
            const auto walk = Walk(root, keyLength);
            ASSERT_EQ(walk.size(), model.size()) << "step " << step;
            std::size_t i = 0;
            // Tuples compare by key words as signed numbers, then by ordinal, which is the order
            // the walk must have too. Index i can therefore pair the two sequences.
            for (const auto& [k, o, obj] : model) {
                EXPECT_EQ(walk[i].key, k);
                if (ordinals == 1) {
                    EXPECT_EQ(walk[i].ordinal, o);
                }
                EXPECT_EQ(walk[i].object, obj);
                ++i;
            }
        }
    }
    D1BFRE(root);
}

TEST_F(KeySortTree, RandomizedAgainstAMultisetWithoutOrdinals) { RandomRun(0, 1, 11); }
TEST_F(KeySortTree, RandomizedAgainstAMultisetWithOrdinals) { RandomRun(1, 2, 12); }

TEST_F(KeySortTree, FreeDeletesEveryNode) {
    const std::int32_t t = TreeTable();
    std::int32_t before = 0;
    // Counted before D1BNEW, so the root itself must be gone again after D1BFRE, along with the
    // nodes made for the 300 keys.
    DSNREC(t, before);
    std::int32_t root = -1;
    D1BNEW(0, 1, root);
    for (std::int32_t k = 1; k <= 300; ++k) {
        std::int32_t ins = 0;
        const std::array<std::int32_t, 1> key = {k};
        D1BPUT(root, key, k, ins);
    }
    EXPECT_EQ(D1BCheck(root), "");
    D1BFRE(root);
    std::int32_t after = 0;
    DSNREC(t, after);
    EXPECT_EQ(after, before);
}

using KeySortTreeDeathTest = KeySortTree;

TEST_F(KeySortTreeDeathTest, DamagedNodeOnFileStopsCleanly) {
    // In this style the child process starts the test program afresh and runs this test from its
    // beginning, so the set-up and the puts happen there too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::int32_t root = -1;
    D1BNEW(0, 1, root);
    // Forty keys exceed the 22 of one node, so the root has at least two children and children[1]
    // below is a real node address.
    for (std::int32_t k = 1; k <= 40; ++k) {
        std::int32_t ins = 0;
        const std::array<std::int32_t, 1> key = {k};
        D1BPUT(root, key, k, ins);
    }
    // A child of the root with an impossible entry count, saved to the file.
    const std::int32_t t = TreeTable();
    const std::int32_t aad = FieldId("D1BTRE.D1BAAD"), num = FieldId("D1BTRE.D1BNUM");
    std::array<std::int32_t, kBtreeEntries> children{};
    std::int32_t n = 0;
    DSIAR1(JGET, t, root, aad, children, kBtreeEntries, n);
    std::int32_t bad = 99;
    DSINT1(JPUT, t, children[1], num, bad);
    std::int32_t st = 0;
    // The bad count must be on file before the walk, since the walk reopens the model and reads
    // the node from there.
    DSDBFS(0, 0, st);
    const auto bytes = testing::ReadBytes("T.MOD");
    // Runs in the child process. Messages are sent to standard error again after the reopening,
    // because that stream is what EXPECT_EXIT matches against the pattern.
    auto walk = [&] {
        testing::ReopenModel();
        testing::MessagesToStderr();
        D1BINI("RESTART");
        Walk(root, 1);
    };
    EXPECT_EXIT(walk(), ::testing::ExitedWithCode(1), "Damaged B-tree node");
    const auto after = testing::ReadBytes("T.MOD");
    EXPECT_EQ(after.size(), bytes.size());
}

}  // namespace
}  // namespace kalbro::database
