// Records and the record space: generations, the deleted-area list and its merges, page rests,
// multi-page areas, creation-order chains, variable-length records, and the fatal paths of
// stale and damaged addresses.
#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <span>
#include <vector>

#include "database/record_internals.h"
#include "records_test_support.h"

namespace kalbro::database {
namespace {

using testing::Field;
using testing::MessageSink;
using testing::Table;
using testing::TempDir;

// The fifth word of a record holds its whole length in words, counting the head words and the
// tail.
std::int32_t Length(std::int32_t iarec) { return Word(RecordPosition(iarec) + 4); }
// Slots 2 and 3 of a table's state hold the two ends of its record chain: both equal the address
// when one record lives, both are JNOADR when none does.
std::int32_t State(std::int32_t t, std::int32_t k) { return Word(TableStatePosition(t, k)); }

// Table whose records take `words` words (an integer array of words - 6 elements).
std::int32_t SizedTable(const std::string& name, std::int32_t words, std::int32_t inist = JINIT) {
    // Six words of a record are not field data, five at the head and one at the tail, so a 10-word
    // record carries an array of 4 integers. A size of 6 or less defines no field at all.
    const std::int32_t t = Table(name, inist);
    if (words > 6) Field(name + ".A", JIARF, words - 6);
    return t;
}

// The status starts at 1, so a call that left it untouched would fail the check. The check is not
// fatal: after a failure the caller still receives whatever address was set.
std::int32_t NewRecord(std::int32_t t) {
    std::int32_t iarec = JNOADR, st = 1;
    DSRECN(t, iarec, st);
    EXPECT_EQ(st, 0) << MessageSink::Text();
    return iarec;
}

// The address is taken by value, so the caller's variable keeps the old address after the
// deletion. The tests on reuse and on stale addresses depend on that.
void Delete(std::int32_t t, std::int32_t iarec) {
    std::int32_t st = 1;
    DSRECD(t, iarec, st);
    EXPECT_EQ(st, 0);
}

// The directory member is constructed with the fixture, before SetUp opens the model. Tests that
// need another level or size call OpenModel again with their own arguments.
class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override { testing::OpenModel(); }
    TempDir dir_;
};

// The record routines' short lists hold their places uncleared: a list gives back exactly what
// was put, in order, below, at and past its places in place; short words are zero however the
// memory beneath them was left.
TEST(ShortListsTest, ListsGiveBackWhatWasPutAndWordsStartAtZero) {
    // With four places in the list itself, the counts cover empty, one below, exactly full, one
    // past, and more than twice the places.
    for (const std::size_t count : {std::size_t{0}, std::size_t{3}, std::size_t{4}, std::size_t{5}, std::size_t{9}}) {
        ShortList<std::int32_t, 4> list;
        // The values 1, 8, 15 and so on are all different and none is zero, so a lost, swapped or
        // cleared item shows in the comparison.
        for (std::size_t i = 0; i < count; ++i) list.push_back(static_cast<std::int32_t>(7 * i + 1));
        ASSERT_EQ(list.size(), count);
        std::vector<std::int32_t> expected;
        for (std::size_t i = 0; i < count; ++i) expected.push_back(static_cast<std::int32_t>(7 * i + 1));
        EXPECT_EQ(std::vector<std::int32_t>(list.begin(), list.end()), expected) << count << " items";
    }
    for (const std::int32_t count : {1, 5, 8, 9, 20}) {
        // The object is built in memory filled with 0xAB, so any word its constructor failed to
        // clear would read as nonzero. Fresh stack memory might happen to be zero and hide that.
        alignas(ShortWords<8>) unsigned char memory[sizeof(ShortWords<8>)];
        std::fill(std::begin(memory), std::end(memory), static_cast<unsigned char>(0xAB));
        auto* words = ::new (static_cast<void*>(memory)) ShortWords<8>(count);
        const std::span<std::int32_t> given = words->words();
        EXPECT_EQ(given.size(), static_cast<std::size_t>(count));
        EXPECT_TRUE(std::all_of(given.begin(), given.end(), [](std::int32_t w) { return w == 0; })) << count;
        // Placement new has no matching delete, so the destructor has to be called by hand before
        // the memory goes out of scope.
        words->~ShortWords();
    }
}

TEST_F(RecordsTest, FirstRecordHasGenerationOneAndReuseRaisesIt) {
    const std::int32_t t = SizedTable("R", 10);
    Table("END");
    std::int32_t a = NewRecord(t);
    // An address is the record's zero-based word offset times 8 plus its generation. The first
    // record lies at offset 0 with generation 1, so its address is 1.
    EXPECT_EQ(a % 8, 1);
    EXPECT_EQ(a / 8, 0);
    // The same block taken seven more times runs the generation 2..7 and back to 1.
    std::vector<std::int32_t> generations;
    // The freed block has exactly the size asked for, so each round gets the same offset back and
    // only the low three bits change. After 7 the generation returns to 1 and skips 0, so the
    // address of the first round comes up again after seven reuses.
    for (int i = 0; i < 7; ++i) {
        Delete(t, a);
        const std::int32_t b = NewRecord(t);
        EXPECT_EQ(b / 8, a / 8);
        generations.push_back(b % 8);
        a = b;
    }
    EXPECT_EQ(generations, (std::vector<std::int32_t>{2, 3, 4, 5, 6, 7, 1}));
}

TEST_F(RecordsTest, EmptyTableRecordHasSixWords) {
    const std::int32_t t = Table("EMPTY");
    Table("END");
    const std::int32_t a = NewRecord(t);
    // With no fields there are only the five head words and the tail. The tail at offset 5 repeats
    // the address in the head, and offset 3 names the owning table.
    EXPECT_EQ(Length(a), 6);
    const std::int64_t p = RecordPosition(a);
    EXPECT_EQ(Word(p), a);
    EXPECT_EQ(Word(p + 3), t);
    EXPECT_EQ(Word(p + 5), a);  // the tail word
}

TEST_F(RecordsTest, InitialisedRecordReadsZeroAndNoAddress) {
    const std::int32_t t = Table("INI");
    const std::int32_t fi = Field("INI.I", JIVAR);
    const std::int32_t fa = Field("INI.A", JAVAR);
    const std::int32_t ff = Field("INI.F", JAARF, 3);
    const std::int32_t fr = Field("INI.R", JRVAR);
    const std::int32_t fd = Field("INI.D", JDVAR);
    Table("END");
    const std::int32_t a = NewRecord(t);
    // The variables start at values other than the expected ones, so a read that stored nothing
    // would be noticed.
    std::int32_t i = 5, addr = 5, n2 = 0;
    float r = 1;
    double d = 1;
    std::array<std::int32_t, 3> arr{};
    DSINT2(JGET, t, a, fi, i, fa, addr);
    DSIAR1(JGET, t, a, ff, arr, 3, n2);
    DSREA1(JGET, t, a, fr, r);
    DSDBL1(JGET, t, a, fd, d);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(addr, JNOADR);
    EXPECT_EQ(arr, (std::array<std::int32_t, 3>{JNOADR, JNOADR, JNOADR}));
    EXPECT_EQ(r, 0.0F);
    EXPECT_EQ(d, 0.0);
}

TEST_F(RecordsTest, CreationOrderWalkAndCounts) {
    const std::int32_t t = SizedTable("W", 8);
    Table("END");
    std::int32_t iarec = JNOADR;
    // JNOADR as input means start from the end of the chain, and as output means there is no
    // further record. An empty table therefore gives it straight back.
    DSADAD(t, JALLNX, iarec);
    EXPECT_EQ(iarec, JNOADR);
    std::vector<std::int32_t> made;
    for (int i = 0; i < 6; ++i) made.push_back(NewRecord(t));
    Delete(t, made[0]);
    Delete(t, made[3]);
    const std::vector<std::int32_t> left = {made[1], made[2], made[4], made[5]};
    std::vector<std::int32_t> forward, backward;
    iarec = JNOADR;
    // The forward loop ends with the address at JNOADR, which is just the starting value the
    // backward loop needs, so the variable is not reset between them.
    for (DSADAD(t, JALLNX, iarec); iarec != JNOADR; DSADAD(t, JALLNX, iarec)) forward.push_back(iarec);
    for (DSADAD(t, JALLPV, iarec); iarec != JNOADR; DSADAD(t, JALLPV, iarec)) backward.push_back(iarec);
    EXPECT_EQ(forward, left);
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(backward, left);
    std::int32_t n = 0;
    DSNREC(t, n);
    EXPECT_EQ(n, 4);
    // Slot 5 stands at 2 after the two deletions, while the four remaining records are counted
    // apart by DSNREC.
    EXPECT_EQ(State(t, 5), 2);
    iarec = left.front();
    // A step back from the first record ends the walk and does not wrap round to the last one.
    DSADAD(t, JALLPV, iarec);
    EXPECT_EQ(iarec, JNOADR);
}

TEST_F(RecordsTest, DeletingTheOnlyRecordEmptiesTheChain) {
    const std::int32_t t = SizedTable("ONE", 8);
    Table("END");
    const std::int32_t a = NewRecord(t);
    // A single record is both ends of the chain, so its deletion has to reset both slots, not just
    // the one on the side being unlinked.
    EXPECT_EQ(State(t, 2), a);
    EXPECT_EQ(State(t, 3), a);
    Delete(t, a);
    EXPECT_EQ(State(t, 1), 0);
    EXPECT_EQ(State(t, 2), JNOADR);
    EXPECT_EQ(State(t, 3), JNOADR);
    EXPECT_EQ(State(t, 4), 0);
}

TEST_F(RecordsTest, FreeingBothNeighboursThenTheMiddleMergesThree) {
    const std::int32_t t = SizedTable("M", 10);
    Table("END");
    const std::int32_t a = NewRecord(t), b = NewRecord(t), c = NewRecord(t);
    // The fourth record stays live behind the third, so the area freed in front of it is bounded
    // at exactly 30 words.
    NewRecord(t);
    Delete(t, a);
    Delete(t, c);
    // While the middle record lives, the two freed blocks do not touch and remain separate entries
    // of 10 words each.
    EXPECT_EQ(DirWord(kDNDDIR), 2);
    // Freeing words 10 to 19 joins words 0 to 9 before it and 20 to 29 behind it: two entries
    // become one of 30 words, which keeps the address of the lowest block.
    Delete(t, b);
    EXPECT_EQ(DirWord(kDNDDIR), 1);
    EXPECT_EQ(DirWord(kDSDDIR), 30);
    EXPECT_EQ(DirWord(kDIADEL), a);
    const std::int64_t p = RecordPosition(a);
    // A deleted area carries its negated address in its first and last word, with the length at
    // the same offset as in a live record. After the merge the last word is at offset 29.
    EXPECT_EQ(Word(p), -a);
    EXPECT_EQ(Word(p + 4), 30);
    EXPECT_EQ(Word(p + 29), -a);
    EXPECT_EQ(DirWord(kDMXDEL), 30);
    std::string bad;
    EXPECT_TRUE(testing::DumpClean(&bad)) << bad;
}

TEST_F(RecordsTest, TwelveWordsLeftInAPageAreTakenByATenWordRequest) {
    const std::int32_t ten = SizedTable("TEN", 10);
    const std::int32_t twelve = SizedTable("TWELVE", 12);
    Table("END");
    // The smallest size reads 10, the smaller of the two record sizes. It decides below whether a
    // remainder is worth keeping as a deleted area.
    EXPECT_EQ(DirWord(kDSZMIN), 10);
    // 406 records of 10 words take 4060 words and two of 12 take 24 more, so 4084 of the page's
    // 4096 words are used and 12 are left.
    for (int i = 0; i < 406; ++i) NewRecord(ten);
    NewRecord(twelve);
    NewRecord(twelve);
    EXPECT_EQ(DirWord(kDSZDIR), 4084);
    const std::int32_t last = NewRecord(ten);
    EXPECT_EQ(last / 8, 4084);
    // Cutting 10 words from the 12 would leave 2, too few for any record, so the new record takes
    // them all and its stored length is 12, not the 10 asked for.
    EXPECT_EQ(Length(last), 12);
    EXPECT_EQ(DirWord(kDSZDIR), 4096);
}

TEST_F(RecordsTest, LongRequestStartsOnTheNextPageAndLeavesTheRestDeleted) {
    const std::int32_t small = SizedTable("SMALL", 10);
    const std::int32_t big = SizedTable("BIG", 5000);
    Table("END");
    NewRecord(small);
    const std::int32_t b = NewRecord(big);
    // The small record leaves 4086 words in the first page, too few for 5000, so the long one
    // starts at word 4096 with address 32769. Its length is rounded up to two whole pages, 8192
    // words.
    EXPECT_EQ(b, 4096 * 8 + 1);
    EXPECT_EQ(Length(b), 8192);
    EXPECT_EQ(DirWord(kDSZDIR), 4096 + 8192);
    // The unused rest of the first page becomes a deleted area starting at word 10, hence address
    // 81, with 4096 - 10 = 4086 words.
    EXPECT_EQ(DirWord(kDIADEL), 10 * 8 + 1);
    EXPECT_EQ(DirWord(kDSDDIR), 4086);
    EXPECT_EQ(DirWord(kDNDDIR), 1);
    // The long record is written and read over its whole length.
    const std::int32_t fa = Word(TablePosition(big, 4));
    // The 4994 elements are the 5000 words less the six of head and tail. They run over the page
    // boundary, so the copy has to continue on the second page.
    std::vector<std::int32_t> values(4994);
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<std::int32_t>(i * 7);
    std::int32_t n2 = 4994;
    DSIAR1(JPUT, big, b, fa, values, 4994, n2);
    // The stored values are never negative, so an element the read skipped would still hold -5 and
    // differ.
    std::vector<std::int32_t> back(4994, -5);
    DSIAR1(JGET, big, b, fa, back, 4994, n2);
    EXPECT_EQ(back, values);
    std::string bad;
    EXPECT_TRUE(testing::DumpClean(&bad)) << bad;
}

TEST_F(RecordsTest, VariableLengthRecordLaysOutItsAreas) {
    const std::int32_t t = Table("VAR1");
    const std::int32_t fi = Field("VAR1.I", JIVAR);
    const std::int32_t fiv = Field("VAR1.IV", JIARV);
    const std::int32_t fdv = Field("VAR1.DV", JDARV);
    const std::int32_t fcv = Field("VAR1.CV", JCVAV);
    const std::int32_t fav = Field("VAR1.AV", JAARV);
    Table("END");
    const std::array<std::int32_t, 4> ids = {fiv, fdv, fcv, fav};
    // Each capacity belongs to the field at the same place in the list of ids: 3 integers, 2
    // doubles, no characters and 2 addresses.
    const std::array<std::int32_t, 4> sizes = {3, 2, 0, 2};
    std::int32_t a = JNOADR, st = 1;
    DSRECV(t, 4, sizes, ids, a, st);
    ASSERT_EQ(st, 0);
    std::int32_t n1 = 0, n2 = 0, l1 = 0, l2 = 0;
    DSFLDL(t, a, fiv, n1, n2, l1, l2);
    // For a numeric array the first pair holds capacity and stored length, where -1 means nothing
    // stored, and the second pair is JNONE. For the character text below the roles of the pairs
    // are swapped.
    EXPECT_EQ((std::array<std::int32_t, 4>{n1, n2, l1, l2}), (std::array<std::int32_t, 4>{3, -1, JNONE, JNONE}));
    DSFLDL(t, a, fcv, n1, n2, l1, l2);
    EXPECT_EQ((std::array<std::int32_t, 4>{n1, n2, l1, l2}), (std::array<std::int32_t, 4>{JNONE, JNONE, 0, -1}));
    // Address areas start as JNOADR up to their capacity; every area lies inside the record.
    std::array<std::int32_t, 2> addresses{};
    DSIAR1(JGET, t, a, fav, addresses, 2, n2);
    EXPECT_EQ(addresses, (std::array<std::int32_t, 2>{JNOADR, JNOADR}));
    EXPECT_EQ(n2, 2);
    const std::int64_t c = RecordPosition(a);
    const std::int32_t length = Length(a);
    std::int64_t first = 0, last = 0;
    // The data of a record may lie only between its five head words and its tail, that is from
    // offset 5 to offset length - 2.
    for (std::int32_t f : {fiv, fcv, fav}) {
        DSFLDA(t, a, f, first, last);
        EXPECT_GE(first, c + 5);
        EXPECT_LE(last, c + length - 2);
    }
    DSFLDA(t, a, fdv, first, last);
    EXPECT_EQ(first % 1, 0);
    // Positions of a double area count doubles, not integer words. Double p covers the integer
    // words 2p - 1 and 2p, so position 10 means words 19 and 20, and the bounds are converted
    // before they are compared.
    EXPECT_GE(2 * first - 1, c + 5);
    EXPECT_LE(2 * last, c + length - 2);
    // The fixed integer keeps its place before the areas.
    std::int32_t v = 77;
    DSINT1(JPUT, t, a, fi, v);
    std::array<double, 2> doubles = {1.5, -2.25};
    // The assignment inside the argument list sets the count to 2 just before the call and passes
    // the variable itself.
    DSDAR1(JPUT, t, a, fdv, doubles, 2, n2 = 2);
    std::array<double, 2> dback{};
    DSDAR1(JGET, t, a, fdv, dback, 2, n2);
    EXPECT_EQ(dback, doubles);
    // Clearing the variable first makes sure that the 77 comes from the record and not from the
    // earlier assignment.
    v = 0;
    DSINT1(JGET, t, a, fi, v);
    EXPECT_EQ(v, 77);
}

TEST_F(RecordsTest, ZeroCapacityAreaIsEmptyWithStoredLengthMinusOne) {
    const std::int32_t t = Table("ZERO");
    const std::int32_t f = Field("ZERO.R", JRARV);
    Table("END");
    const std::array<std::int32_t, 1> ids = {f};
    const std::array<std::int32_t, 1> sizes = {0};
    std::int32_t a = JNOADR, st = 1;
    DSRECV(t, 1, sizes, ids, a, st);
    ASSERT_EQ(st, 0);
    std::int32_t n1 = 0, n2 = 0, l1 = 0, l2 = 0;
    DSFLDL(t, a, f, n1, n2, l1, l2);
    EXPECT_EQ(n1, 0);
    EXPECT_EQ(n2, -1);
}

TEST_F(RecordsTest, FullDirectoryReportsAndLeavesTheTableAsItWas) {
    // A directory of 8192 words holds one page of records and no more.
    testing::OpenModel(3, 8388608, 8192);
    const std::int32_t t = SizedTable("FULL", 3000);
    Table("END");
    // Two records of 3000 words fit into the 8192-word limit, but a third would bring the need to
    // at least 9000 words.
    NewRecord(t);
    NewRecord(t);
    MessageSink::Clear();
    // Both outputs start at values that would look like success, so the refused call has to set
    // the status and the address itself.
    std::int32_t a = 5, st = 0;
    const std::int32_t before = State(t, 1);
    DSRECN(t, a, st);
    EXPECT_EQ(st, -9);
    EXPECT_EQ(a, JNOADR);
    EXPECT_EQ(State(t, 1), before);
    EXPECT_TRUE(MessageSink::Has("%DS--------INFO:  Failed to ALLOCATE space")) << MessageSink::Text();
    EXPECT_TRUE(MessageSink::Has("                  Requested RECORD size =         3000 would exceed"));
    EXPECT_TRUE(MessageSink::Has("                  max. DIRECTORY size MSDIR =         8192 integer words"));
}

TEST_F(RecordsTest, RecordQueryTellsLiveFromDeletedAndForeign) {
    const std::int32_t t = SizedTable("Q", 8);
    const std::int32_t u = SizedTable("U", 8);
    Table("END");
    const std::int32_t a = NewRecord(t);
    const std::int32_t b = NewRecord(u);
    EXPECT_TRUE(DSRECQ(a, t));
    // Table 0 asks whether the address is a live record of any table, while a table number also
    // requires that table to own it.
    EXPECT_TRUE(DSRECQ(a, 0));
    EXPECT_FALSE(DSRECQ(a, u));
    EXPECT_FALSE(DSRECQ(JNOADR, t));
    // This address lies a thousand words past the second record, in space no record has used.
    EXPECT_FALSE(DSRECQ(b + 8 * 1000, 0));
    Delete(t, a);
    EXPECT_FALSE(DSRECQ(a, t));
    EXPECT_FALSE(DSRECQ(-77, 0));
}

TEST(RecordQueryLevels, LevelOneTakesEveryAddressButNoRecord) {
    TempDir dir;
    testing::OpenModel(1);
    EXPECT_FALSE(DSRECQ(JNOADR, 0));
    // No record was created here, yet level 1 accepts 12345 and even -5: it looks nothing up and
    // refuses only JNOADR.
    EXPECT_TRUE(DSRECQ(12345, 0));
    EXPECT_TRUE(DSRECQ(-5, 3));
}

// Random creation and deletion of records of four sizes (up to three pages) on a block of nine
// data frames, so that pages are evicted and read back, long deleted areas are cut, and merges happen
// in every order; every record keeps its contents and every table its creation order.
TEST(RecordSpaceRandom, SmallBlockKeepsEveryRecordAndChain) {
    TempDir dir;
    for (std::int32_t frames : {24, 2048}) {
        SCOPED_TRACE(frames);
        testing::OpenModel(3, frames * 4096, 4194304, "R" + std::to_string(frames) + ".MOD", 24, 48);
        // With 4096-word pages, the sizes 10 and 300 share pages, 5000 needs two pages and 9000
        // needs three.
        const std::array<std::int32_t, 4> words = {10, 300, 5000, 9000};
        std::array<std::int32_t, 4> tables{}, fields{};
        for (std::size_t i = 0; i < 4; ++i) {
            tables[i] = SizedTable("T" + std::to_string(i), words[i]);
            fields[i] = Word(TablePosition(tables[i], 4));
        }
        Table("END");
        std::array<std::vector<std::int32_t>, 4> live;
        // The fixed seed gives both block sizes the same sequence of operations, so a failure can
        // be repeated.
        std::uint32_t state = 12345u;
        auto next = [&](std::uint32_t n) {
            state = state * 1103515245u + 12345u;
            // The low bits of a generator with a power-of-two modulus repeat after short periods,
            // so the lowest eight are dropped before the remainder is taken.
            return (state >> 8) % n;
        };
        // Each table's walk must equal the list kept in memory, in the same order, and each record
        // must still hold its marks at the front, middle and back, so a page lost or mixed up on
        // its way through the block is noticed.
        auto check = [&] {
            for (std::size_t i = 0; i < 4; ++i) {
                std::vector<std::int32_t> walk;
                std::int32_t a = JNOADR;
                for (DSADAD(tables[i], JALLNX, a); a != JNOADR; DSADAD(tables[i], JALLNX, a)) walk.push_back(a);
                EXPECT_EQ(walk, live[i]);
                const auto n = static_cast<std::size_t>(words[i] - 6);
                std::vector<std::int32_t> values(n);
                for (std::int32_t r : live[i]) {
                    std::int32_t n2 = 0;
                    DSIAR1(JGET, tables[i], r, fields[i], values, static_cast<std::int32_t>(n), n2);
                    EXPECT_EQ(values.front(), r);
                    EXPECT_EQ(values.back(), -r);
                    EXPECT_EQ(values[n / 2], r ^ 0x5a5a);
                }
            }
            std::string bad;
            EXPECT_TRUE(testing::DumpClean(&bad)) << bad;
        };
        for (int op = 0; op < 500; ++op) {
            const std::size_t i = next(4);
            // An empty table always gets a record. Otherwise three draws in five create and two
            // delete, so the population grows slowly while deleted areas keep appearing.
            if (live[i].empty() || next(5) < 3) {
                std::int32_t a = JNOADR, st = 0;
                DSRECN(tables[i], a, st);
                ASSERT_EQ(st, 0) << MessageSink::Text();
                const auto n = static_cast<std::size_t>(words[i] - 6);
                std::vector<std::int32_t> values(n, 0);
                // The marks are derived from the record's own address, so contents that ended up
                // in another record do not pass as valid.
                values.front() = a;
                values.back() = -a;
                values[n / 2] = a ^ 0x5a5a;
                std::int32_t n2 = static_cast<std::int32_t>(n);
                DSIAR1(JPUT, tables[i], a, fields[i], values, n2, n2);
                live[i].push_back(a);
            } else {
                const std::size_t k = next(static_cast<std::uint32_t>(live[i].size()));
                Delete(tables[i], live[i][k]);
                // The erase keeps the order of the rest. Swapping with the last element would
                // break the comparison with the creation-order walk.
                live[i].erase(live[i].begin() + static_cast<std::ptrdiff_t>(k));
            }
            if (op % 100 == 99) check();
        }
        check();
        // The small block had to read pages back.
        if (frames < 100) {
            EXPECT_GT(Word(kFLPAG), 0);
        }
    }
}

// A record whose head, length or tail word was overwritten is no live record for the address
// check nor for the key search's translator; put back, it is live again.
TEST_F(RecordsTest, AnOverwrittenHeadLengthOrTailWordIsSeenByEveryCheck) {
    const std::int32_t t = SizedTable("W", 10);
    Table("END");
    NewRecord(t);
    const std::int32_t b = NewRecord(t);
    const std::int32_t c = NewRecord(t);
    ASSERT_EQ(Length(b), 10);
    struct Case {
        const char* what;
        std::int32_t word;  // word of the record: 0 head, 4 length, 9 tail
        std::int32_t value;
        std::int32_t status;
    };
    // With a length of 9 the tail would be looked for at offset 8, which is a cleared field word
    // and not the address. Only the negated head is told apart as a deleted record, with -74; the
    // other damage gives -3.
    const Case cases[] = {
        {"tail naming the next record", 9, c, -3}, {"tail cleared", 9, 0, -3},
        {"length past the page", 4, 9999, -3},     {"length below any area", 4, 3, -3},
        {"length one word short", 4, 9, -3},       {"head of a deleted record", 0, -b, -74},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const std::int64_t at = RecordPosition(b) + k.word;
        // The original word is kept and put back in each round, so every case damages one word of
        // an otherwise whole record.
        const std::int32_t kept = Word(at);
        SetWord(at, k.value);
        std::int64_t position = 0;
        EXPECT_EQ(CheckAddress(b), k.status);
        EXPECT_EQ(CheckAddress(b, position), k.status);
        EXPECT_EQ(RecordTranslator().Check(b, position), k.status);
        SetWord(at, kept);
        EXPECT_EQ(CheckAddress(b), 0);
        EXPECT_EQ(RecordTranslator().Check(b, position), 0);
        EXPECT_EQ(position, RecordPosition(b));
    }
}

// GoogleTest runs suites whose names end in DeathTest before the others, so a suite of its own
// keeps these tests in that group.
class RecordsDeathTest : public RecordsTest {};

TEST_F(RecordsDeathTest, StaleAddressIsRefusedAsDeletedThenAsNoRecord) {
    // In this style the child process runs the test again from its start up to the exit statement,
    // so the steps before it must give the same addresses each time.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::int32_t t = SizedTable("S", 10);
    const std::int32_t f = Word(TablePosition(t, 4));
    Table("END");
    const std::int32_t a = NewRecord(t);
    Delete(t, a);
    std::int32_t v = 0;
    // Messages are sent to stderr inside the statement itself, so this happens in the child, whose
    // stderr is what the pattern is matched against.
    auto read = [&] {
        testing::MessagesToStderr();
        std::array<std::int32_t, 4> arr{};
        std::int32_t n2 = 0;
        DSIAR1(JGET, t, a, f, arr, 4, n2);
    };
    // The patterns are regular expressions: a space followed by a plus matches one or more spaces,
    // so the numbers are found whatever width they are printed in.
    EXPECT_EXIT(
        read(), ::testing::ExitedWithCode(1),
        "PROGRAMMING ERROR detected in DSICAD\n *Attempt to access deleted RECORD\n *IDTAB = +1 and IAREC = +1\n");
    const std::int32_t b = NewRecord(t);
    // The reused block has the next generation, so its head now holds 2. The old address 1 matches
    // neither a live nor a deleted head, and the message changes from deleted to no record.
    ASSERT_EQ(b, a + 1);
    (void)v;
    EXPECT_EXIT(
        {
            testing::MessagesToStderr();
            DSADAD(t, JALLNX, v = a);
        },
        ::testing::ExitedWithCode(1), "No RECORD with this address\n *IDTAB = +1 and IAREC = +1\n");
}

TEST_F(RecordsDeathTest, ArgumentChecksOfLevelFive) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testing::OpenModel(5);
    const std::int32_t t = Table("V5");
    const std::int32_t v1 = Field("V5.A", JIARV);
    const std::int32_t v2 = Field("V5.B", JCVAV);
    Table("END");
    std::int32_t a = 0, st = 0;
    auto fixedCall = [&] {
        testing::MessagesToStderr();
        DSRECN(t, a, st);
    };
    EXPECT_EXIT(fixedCall(), ::testing::ExitedWithCode(1),
                "Use \"CALL DSRECV\"\n *IDTAB = +" + std::to_string(t) + " is \"variable length\" kind\n");
    const std::array<std::int32_t, 2> sizes = {2, 3};
    // The same field is given twice while the count of 2 is right, so only the check for repeated
    // ids can stop the call.
    const std::array<std::int32_t, 2> twice = {v1, v1};
    auto repeated = [&] {
        testing::MessagesToStderr();
        DSRECV(t, 2, sizes, twice, a, st);
    };
    EXPECT_EXIT(repeated(), ::testing::ExitedWithCode(1),
                "IDFLD = +" + std::to_string(v1) + " is repeated\n *in location +1 and +2 of AIDFLD array\n");
    const std::array<std::int32_t, 1> one = {v2};
    // The table has two variable-length fields, and a list naming just one of them is refused even
    // though that id is valid.
    auto count = [&] {
        testing::MessagesToStderr();
        DSRECV(t, 1, sizes, one, a, st);
    };
    EXPECT_EXIT(count(), ::testing::ExitedWithCode(1), " +1 is incorrect value of NVFLD - should be +2\n");
    // The ids are given in the reverse of their definition order, which is allowed: the capacities
    // follow the ids, so the text gets 2 and the integers get 3.
    const std::array<std::int32_t, 2> both = {v2, v1};
    DSRECV(t, 2, sizes, both, a, st);
    EXPECT_EQ(st, 0);
    auto direction = [&] {
        testing::MessagesToStderr();
        std::int32_t walk = JNOADR;
        DSADAD(t, 13, walk);
    };
    EXPECT_EXIT(direction(), ::testing::ExitedWithCode(1), "Illegal value of JDIRCT = +13\n");
}

TEST_F(RecordsDeathTest, AddressOutsideTheUsedSpaceIsNoRecordWithoutAPageRead) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::int32_t t = SizedTable("O", 10);
    const std::int32_t big = SizedTable("OBIG", 5000);
    Table("END");
    NewRecord(t);
    const std::int32_t b = NewRecord(big);
    ASSERT_EQ(b, 4096 * 8 + 1);
    // The counter is taken before the checks and compared after them, which shows that the
    // addresses were judged without reading a page.
    const std::int32_t acpag = Word(kFLPAG);
    // The second page of the long record has no page of its own.
    EXPECT_EQ(CheckAddress(2 * 32768 + 1), -75);
    // Six words into the long record lies data, not a head, so the address is refused although it
    // is inside the used space.
    EXPECT_EQ(CheckAddress(b + 8 * 6), -75);
    EXPECT_EQ(CheckAddress(b), 0);
    // The used space ends after 4096 + 8192 = 12288 words, far below word 100000.
    EXPECT_EQ(CheckAddress(8 * 100000 + 1), -75);
    EXPECT_EQ(CheckAddress(0), -75);
    EXPECT_EQ(CheckAddress(-9), -75);
    EXPECT_EQ(Word(kFLPAG), acpag);
    std::int32_t st = 0;
    EXPECT_EXIT(
        {
            testing::MessagesToStderr();
            DSICAD(t, 8 * 100000 + 1, st);
        },
        ::testing::ExitedWithCode(1), "No RECORD with this address\n *IDTAB = +1 and IAREC = +800001\n");
}

TEST_F(RecordsDeathTest, DamagedRecordHeadOrLengthOnFileStopsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* file;
        std::int32_t word;  // word of the area head to damage (0 head, 4 length)
        std::int32_t value;
    };
    // The cases are a length shorter than any record, a head with the address of another place,
    // and a length that runs past the page.
    for (const Case& c : {Case{"L.MOD", 4, 3}, Case{"H.MOD", 0, 12345 * 8 + 1}, Case{"N.MOD", 4, 9999}}) {
        testing::OpenModel(3, 8388608, 16777216, c.file);
        const std::int32_t t = SizedTable("D", 10);
        const std::int32_t f = Word(TablePosition(t, 4));
        Table("END");
        std::int32_t st = 0;
        DSDIRU(testing::kRecsUnit, 1, 0, " ", st);
        ASSERT_EQ(st, 0);
        NewRecord(t);
        const std::int32_t b = NewRecord(t);
        NewRecord(t);
        // The file record holding the first page is looked up while the model is still open,
        // before DSDBFS closes it.
        const std::int32_t record = Word(FileRecordPosition(0));
        DSDBFS(0, 0, st);
        ASSERT_EQ(st, 0);
        auto bytes = testing::ReadBytes(c.file);
        // File records and words are counted from 1. If the page were in file record 3, the head
        // at offset 10 would be word 2 * 4096 + 10 + 1 = 8203, and its length four words further.
        const std::int64_t word = static_cast<std::int64_t>(record - 1) * 4096 + (b / 8) + 1 + c.word;
        // Before anything is damaged, this proves that the computed word is the right one: it must
        // hold the length 10 or the record's address.
        ASSERT_EQ(testing::FileWord(bytes, word), c.word == 4 ? 10 : b);
        testing::SetFileWord(bytes, word, c.value);
        testing::WriteBytes(c.file, bytes);
        auto reopenAndRead = [&] {
            testing::MessagesToStderr();
            std::int32_t mxdir = 0, s = 0;
            DSDBFO(testing::kRecsUnit, JOLD, c.file, mxdir, s);
            std::array<char, 80> text{};
            std::int32_t mxtab = 0, mxfld = 0, msdir = 0;
            DSDIRO(testing::kRecsUnit, 1, JOLDRW, 0, JCOMON, text, mxtab, mxfld, msdir, s);
            std::array<std::int32_t, 4> arr{};
            std::int32_t n2 = 0;
            DSIAR1(JGET, t, b, f, arr, 4, n2);
            std::int32_t walk = JNOADR;
            // Three records and the end of the chain make four steps, so the walk visits every
            // record if the read before it did not stop.
            for (int i = 0; i < 4; ++i) DSADAD(t, JALLNX, walk);
        };
        EXPECT_EXIT(reopenAndRead(), ::testing::ExitedWithCode(1), "INTERNAL DS ERROR") << c.file;
        const auto after = testing::ReadBytes(c.file);
        ASSERT_EQ(after.size(), bytes.size());
        // The first 16384 bytes, one file record of 4096 four-byte words, are left out. Everything
        // after them must still equal the damaged file as it was written, so the failed run stored
        // nothing there.
        EXPECT_TRUE(std::equal(after.begin() + 16384, after.end(), bytes.begin() + 16384)) << c.file;
    }
}

}  // namespace
}  // namespace kalbro::database
