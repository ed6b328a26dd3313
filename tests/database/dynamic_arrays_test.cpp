// Dynamic array fields and records with dynamic fields: chunking, slices across chunks, the
// messages of bad slices, text arrays, lengths, replacement, deletion with the chunks, and fresh
// number caches after a directory is deleted and created again under its number.
#include <gtest/gtest.h>

#include <numeric>

#include "database/record_internals.h"
#include "records_test_support.h"

namespace kalbro::database {
namespace {

using testing::Field;
using testing::MessageSink;
using testing::Table;
using testing::TempDir;

// Table and field numbers as the definition calls hand them out. They depend on what was defined
// before, so the tests carry them along instead of assuming fixed values.
struct Schema {
    std::int32_t var = 0, varInt = 0, varChr = 0, table = 0, name = 0, ints = 0, reals = 0, doubles = 0, texts = 0;
    std::int32_t plain = 0;
};

// ID, VAR and a table DYN with the four dynamic kinds (after `extra` other tables), as the
// program's start-up describes them.
Schema Describe(int extra = 0) {
    Schema s;
    std::int32_t st = 0;
    DEDIDT(st);
    DEDYDT(st);
    // Each extra table takes a number ahead of DYN and so shifts the numbers that follow. The
    // cache test relies on this.
    for (int i = 0; i < extra; ++i) {
        Table("X" + std::to_string(i));
        Field("X" + std::to_string(i) + ".A", JIVAR);
        Field("X" + std::to_string(i) + ".B", JIARF, 4);
    }
    s.table = Table("DYN");
    s.name = Field("DYN.NAME", JCKEY, JNONE, 8, 10);
    DEDYFD(s.ints, "DYN.I", JIARD, "integers");
    DEDYFD(s.reals, "DYN.R", JRARD, "reals");
    DEDYFD(s.doubles, "DYN.D", JDARD, "doubles");
    DEDYFD(s.texts, "DYN.C", JCARD, "texts");
    s.plain = Table("PLAIN");
    Field("PLAIN.I", JIVAR);
    DSDIRU(testing::kRecsUnit, 1, 0, " ", st);
    EXPECT_EQ(st, 0) << MessageSink::Text();
    DEDCID(st);
    EXPECT_EQ(st, 0);
    std::int32_t kind = 0;
    // The chunks are records of the table VAR, which this function does not define itself, so its
    // numbers are looked up by name.
    DSIDNM("VAR.INT", s.var, s.varInt, kind, st);
    DSIDNM("VAR.CHR", s.var, s.varChr, kind, st);
    return s;
}

// Reads the six words a dynamic field stores in its record: the kind, the first chunk, the table
// and field holding the elements, the element count and the last chunk. An empty field has count 0
// and JNOADR for both chunks.
std::array<std::int32_t, 6> Pointer(std::int32_t t, std::int32_t a, std::int32_t f) {
    std::array<std::int32_t, 6> p{};
    std::int32_t n2 = 0;
    DSIAR1(JGET, t, a, f, p, 6, n2);
    return p;
}

std::int32_t Count(std::int32_t t) {
    std::int32_t n = 0;
    DSNREC(t, n);
    return n;
}

// Opens a model with the described tables and one new DYN record, a_, whose dynamic fields are
// still empty.
class DynamicArraysTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::OpenModel();
        s_ = Describe();
        std::int32_t st = 1;
        DEDYRN(s_.table, a_, st);
        ASSERT_EQ(st, 0);
        // Messages of the set-up must not count in tests that expect an exact number of lines.
        MessageSink::Clear();
    }
    // Reads integers from position ipos. On entry n is the number wanted, with 0 asking for the
    // rest of the field; on return it is the number delivered. Elements not delivered keep the
    // fill value -1.
    std::vector<std::int32_t> Ints(std::int32_t ipos, std::int32_t& n, std::size_t room) {
        std::vector<std::int32_t> out(room, -1);
        DEDYIA(JGET, s_.table, a_, s_.ints, ipos, n, out);
        return out;
    }
    TempDir dir_;
    Schema s_;
    std::int32_t a_ = JNOADR;
};

TEST_F(DynamicArraysTest, NewRecordHasEmptyPointers) {
    EXPECT_EQ(Pointer(s_.table, a_, s_.ints),
              (std::array<std::int32_t, 6>{JIARD, JNOADR, s_.var, s_.varInt, 0, JNOADR}));
    EXPECT_EQ(Pointer(s_.table, a_, s_.texts),
              (std::array<std::int32_t, 6>{JCARD, JNOADR, s_.var, s_.varChr, 0, JNOADR}));
    EXPECT_EQ(Pointer(s_.table, a_, s_.reals)[0], JRARD);
    EXPECT_EQ(Pointer(s_.table, a_, s_.doubles)[0], JDARD);
    // A request for 7 elements of an empty field must come back as 0.
    std::int32_t n = 7;
    Ints(0, n, 4);
    EXPECT_EQ(n, 0);
    std::int32_t l1 = 9, l2 = 9, l3 = 9, l4 = 9;
    DEDYLN(s_.table, a_, s_.ints, l1, l2, l3, l4);
    EXPECT_EQ((std::array<std::int32_t, 4>{l1, l2, l3, l4}), (std::array<std::int32_t, 4>{0, -1, JNONE, JNONE}));
}

TEST_F(DynamicArraysTest, AppendMakesChunksOfFiveThousand) {
    // One element more than 12000, so that the third chunk is partly filled: 5000 + 5000 + 2001.
    std::vector<std::int32_t> values(12001);
    std::iota(values.begin(), values.end(), 1);
    std::int32_t n = 12001;
    DEDYIA(JAPP, s_.table, a_, s_.ints, 0, n, values);
    const auto p = Pointer(s_.table, a_, s_.ints);
    EXPECT_EQ(p[4], 12001);
    std::vector<std::int32_t> lengths;
    std::int32_t chunk = p[1], last = JNOADR;
    // Follows the chain from the first chunk through VAR.POINT until JNOADR, noting the element
    // count of each chunk. The pointer's sixth word must name the chunk where the walk ends.
    while (chunk != JNOADR) {
        std::int32_t n1 = 0, n2 = 0, l1 = 0, l2 = 0;
        DSFLDL(s_.var, chunk, s_.varInt, n1, n2, l1, l2);
        lengths.push_back(n2);
        last = chunk;
        std::int32_t next = 0, kind = 0, point = 0, st = 0, t = 0;
        DSIDNM("VAR.POINT", t, point, kind, st);
        DSINT1(JGET, s_.var, chunk, point, next);
        chunk = next;
    }
    EXPECT_EQ(lengths, (std::vector<std::int32_t>{5000, 5000, 2001}));
    EXPECT_EQ(p[5], last);
    // A slice over the chunk boundary.
    n = 3;
    // Elements 4999 and 5000 come from the first chunk and 5001 from the second.
    const auto got = Ints(4999, n, 3);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(got, (std::vector<std::int32_t>{4999, 5000, 5001}));
    // All of it.
    n = 0;
    EXPECT_EQ(Ints(0, n, 12001), values);
    EXPECT_EQ(n, 12001);
    std::int32_t l1 = 0, l2 = 0, l3 = 0, l4 = 0, count = 0;
    DEDYLN(s_.table, a_, s_.ints, l1, l2, l3, l4);
    EXPECT_EQ(l1, 12001);
    EXPECT_EQ(l2, 12001);
    DEDYNE(s_.table, a_, s_.ints, count);
    EXPECT_EQ(count, 12001);
    // A read running past the end delivers what there is.
    n = 5;
    // Five are wanted from position 12000 but two exist. The read shortens n to 2 without a
    // message and leaves the other three places at -1.
    const auto tail = Ints(12000, n, 5);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(tail, (std::vector<std::int32_t>{12000, 12001, -1, -1, -1}));
    EXPECT_TRUE(MessageSink::Lines().empty()) << MessageSink::Text();
    // A write beyond the end changes nothing.
    std::vector<std::int32_t> three = {-5, -6, -7};
    n = 3;
    // Three elements from 12000 would end at 12002, one past the last. The write is refused as a
    // whole, so even 12000 and 12001 keep their values.
    DEDYIA(JPUT, s_.table, a_, s_.ints, 12000, n, three);
    ASSERT_EQ(MessageSink::Lines().size(), 1U) << MessageSink::Text();
    EXPECT_NE(MessageSink::Lines()[0].find("ERROR: JPUT, Storing beyond the allocated area"), std::string::npos);
    n = 0;
    EXPECT_EQ(Ints(0, n, 12001), values);
    // A write across the first chunk boundary.
    std::vector<std::int32_t> four = {-1, -2, -3, -4};
    n = 4;
    // Covers 4999 to 5002, two elements in each chunk. The read after it takes in one neighbour on
    // either side to show that they are untouched.
    DEDYIA(JPUT, s_.table, a_, s_.ints, 4999, n, four);
    n = 6;
    EXPECT_EQ(Ints(4998, n, 6), (std::vector<std::int32_t>{4998, -1, -2, -3, -4, 5003}));
    EXPECT_EQ(Pointer(s_.table, a_, s_.ints)[4], 12001);
}

TEST_F(DynamicArraysTest, MessagesOfBadSlices) {
    std::vector<std::int32_t> values = {1, 2};
    std::int32_t n = 2;
    // The field is empty, so a write has to start at position 1 to create it; position 2 is
    // refused.
    DEDYIA(JPUT, s_.table, a_, s_.ints, 2, n, values);
    std::vector<float> reals = {1.5F};
    n = 1;
    DEDYAR(JAPP, s_.table, a_, s_.ints, 0, n, reals);
    std::string text = "ABCDEFGH";
    n = 0;
    DEDYAC(JPUT, s_.table, a_, s_.texts, 1, n, TextArray{text, 8});
    const std::vector<std::string> expected = {"ERROR: JPUT, Creating a new record with wrong IPOS",
                                               "ERROR: DEDYAR can only access REAL fields", "ERROR: JPUT, N is ZERO"};
    std::vector<std::string> texts;
    for (const std::string& line : MessageSink::Lines()) {
        // Compares from the word ERROR on, so text in front of it does not matter, and skips lines
        // without it. The order of the messages still counts.
        const auto at = line.find("ERROR");
        if (at != std::string::npos) texts.push_back(line.substr(at));
    }
    EXPECT_EQ(texts, expected) << MessageSink::Text();
    // The refused calls must not have created elements.
    EXPECT_EQ(Pointer(s_.table, a_, s_.ints)[4], 0);
}

TEST_F(DynamicArraysTest, RealSlicesAndReplacement) {
    std::vector<float> reals = {0.5F, 1.5F, 2.5F, 3.5F};
    std::int32_t n = 4;
    // On an empty field JPUT from position 1 creates the elements, as JAPP would.
    DEDYAR(JPUT, s_.table, a_, s_.reals, 1, n, reals);
    std::vector<float> back(4);
    n = 0;
    // Position 2 with n = 0 asks for the rest: three of the four elements, starting with 1.5.
    DEDYAR(JGET, s_.table, a_, s_.reals, 2, n, back);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(back[0], 1.5F);
    const std::int32_t chunks = Count(s_.var);
    std::vector<float> two = {9.0F, 8.0F};
    n = 2;
    // Mode 5 replaces the whole content: four elements become two. The equal record count in VAR
    // shows that no old chunk is left over.
    DEDYAR(5, s_.table, a_, s_.reals, 0, n, two);
    EXPECT_EQ(Count(s_.var), chunks);
    n = 0;
    DEDYAR(JGET, s_.table, a_, s_.reals, 0, n, back);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(back[1], 8.0F);
}

TEST_F(DynamicArraysTest, TextArrays) {
    std::string three = "FIRST   SECOND  THIRD   ";
    std::int32_t n = 3;
    // The three texts lie end to end in one string; the 8 given with it is the length of one
    // entry.
    DEDYAC(JAPP, s_.table, a_, s_.texts, 0, n, TextArray{three, 8});
    EXPECT_EQ(Pointer(s_.table, a_, s_.texts)[4], 3);
    std::string out(24, '?');
    n = 0;
    DEDYAC(JGET, s_.table, a_, s_.texts, 0, n, TextArray{out, 8});
    EXPECT_EQ(n, 3);
    EXPECT_EQ(out, three);
    std::string second = "NEW2    ";
    n = 1;
    DEDYAC(JPUT, s_.table, a_, s_.texts, 2, n, TextArray{second, 8});
    n = 5;
    // Five are wanted but two remain from position 2, so the first 16 characters of out are
    // replaced and the third entry stays from the earlier read.
    DEDYAC(JGET, s_.table, a_, s_.texts, 2, n, TextArray{out, 8});
    EXPECT_EQ(n, 2);
    EXPECT_EQ(out.substr(0, 16), "NEW2    THIRD   ");
    MessageSink::Clear();
    // Entries of 6 characters cannot take the stored texts of 8. The read delivers nothing rather
    // than cutting them: n becomes 0 and the buffer keeps its question marks.
    std::string small(18, '?');
    n = 3;
    DEDYAC(JGET, s_.table, a_, s_.texts, 1, n, TextArray{small, 6});
    EXPECT_EQ(n, 0);
    EXPECT_EQ(small, std::string(18, '?'));
    ASSERT_EQ(MessageSink::Lines().size(), 1U) << MessageSink::Text();
    EXPECT_NE(MessageSink::Lines()[0].find("ERROR: JGET, An entry in the array is too short"), std::string::npos);
}

TEST_F(DynamicArraysTest, DeletingTheRecordDeletesItsChunks) {
    std::vector<std::int32_t> values(7000, 3);
    std::int32_t n = 7000;
    DEDYIA(JAPP, s_.table, a_, s_.ints, 0, n, values);
    std::string texts = "AAAABBBB";
    n = 2;
    DEDYAC(JAPP, s_.table, a_, s_.texts, 0, n, TextArray{texts, 4});
    // The 7000 integers take two chunks, 5000 and 2000; the other two VAR records belong to the
    // two texts.
    EXPECT_EQ(Count(s_.var), 4);
    std::int32_t b = JNOADR, st = 0;
    DEDYRN(s_.table, b, st);
    DEDYRD(s_.table, b);  // never received elements: no chunk goes
    EXPECT_EQ(Count(s_.var), 4);
    // Deleting the record must take the chunks of both filled fields with it, or they would stay
    // in VAR with nothing pointing to them.
    DEDYRD(s_.table, a_);
    EXPECT_EQ(Count(s_.var), 0);
    EXPECT_EQ(Count(s_.table), 0);
    // A table without dynamic fields behaves as the plain routines.
    std::int32_t c = JNOADR;
    DEDYRN(s_.plain, c, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(Count(s_.plain), 1);
    DEDYRD(s_.plain, c);
    EXPECT_EQ(Count(s_.plain), 0);
}

TEST_F(DynamicArraysTest, ChainEndingBeforeItsCountGivesTheLengthMessages) {
    std::vector<std::int32_t> values(6, 4);
    std::int32_t n = 6;
    DEDYIA(JAPP, s_.table, a_, s_.ints, 0, n, values);
    std::string texts = "AAAABBBB";
    n = 2;
    DEDYAC(JAPP, s_.table, a_, s_.texts, 0, n, TextArray{texts, 4});
    // The counts of both pointers claim more than their chains hold.
    for (std::int32_t f : {s_.ints, s_.texts}) {
        auto p = Pointer(s_.table, a_, f);
        // Raises the stored counts from 6 to 9 and from 2 to 5 by writing the pointer directly,
        // without adding chunks.
        p[4] += 3;
        std::int32_t n2 = 6;
        DSIAR1(JPUT, s_.table, a_, f, p, 6, n2);
    }
    MessageSink::Clear();
    std::vector<std::int32_t> got(20, -1);
    n = 0;
    // With n = 0 the read aims for the claimed count, runs out of chain, reports it and sets n to
    // the elements found.
    DEDYIA(JGET, s_.table, a_, s_.ints, 0, n, got);
    EXPECT_EQ(n, 6);
    std::string out(20, '?');
    n = 0;
    DEDYAC(JGET, s_.table, a_, s_.texts, 0, n, TextArray{out, 4});
    EXPECT_EQ(n, 2);
    EXPECT_EQ(out.substr(0, 8), texts);
    std::vector<std::string> messages;
    for (const std::string& line : MessageSink::Lines()) {
        const auto at = line.find("ERROR");
        if (at != std::string::npos) messages.push_back(line.substr(at));
    }
    // Matched character for character; the wording of the integer routine differs from that of the
    // text routine.
    EXPECT_EQ(messages, (std::vector<std::string>{"ERROR: REQUESTED LENGTH OF DATA IS TOO BIG",
                                                  "ERROR: REQUESTED LENGTH OF DATA IS TO BIG"}));
}

TEST_F(DynamicArraysTest, EmptyingAFieldRewritesOnlyThePointer) {
    DEDYCL(s_.table, a_, s_.ints);
    std::int32_t count = 5;
    DEDYNE(s_.table, a_, s_.ints, count);
    EXPECT_EQ(count, 0);
    MessageSink::Clear();
    // JIARF is a fixed array kind, not one of the four dynamic ones, and must be answered with a
    // message.
    DEDYIF(s_.table, s_.ints, a_, JIARF);
    EXPECT_NE(MessageSink::Text().find("DEDYIF only implements JIARD,JRARD,JDARD,JCARD"), std::string::npos);
}

// Numbers remembered for a directory must not outlive it. The directory is deleted and created
// again under number 1 with three more tables, so that DYN gets another number than before.
TEST(DynamicArraysCache, DirectoryCreatedAgainUnderItsNumberGetsFreshNumbers) {
    TempDir dir;
    testing::OpenModel();
    Schema first = Describe();
    std::int32_t a = JNOADR, st = 0;
    DEDYRN(first.table, a, st);
    std::vector<std::int32_t> v(10, 1);
    std::int32_t n = 10;
    DEDYIA(JAPP, first.table, a, first.ints, 0, n, v);
    std::int32_t unit = testing::kRecsUnit, iddir = 1;
    // Mode 5 deletes the directory, which frees number 1 for the JNEWRW below.
    DSDIRS(unit, iddir, 5, st);
    ASSERT_EQ(st, 0);
    std::array<char, 80> text{};
    text.fill(' ');
    std::int32_t mxtab = 96, mxfld = 288, msdir = 16777216;
    DSDIRO(testing::kRecsUnit, 1, JNEWRW, 0, JCOMON, text, mxtab, mxfld, msdir, st);
    ASSERT_EQ(st, 0);
    Schema second = Describe(3);
    // If the numbers were equal, a stale cache would go unnoticed and the checks below would prove
    // nothing.
    ASSERT_NE(second.table, first.table);
    std::int32_t b = JNOADR;
    DEDYRN(second.table, b, st);
    ASSERT_EQ(st, 0);
    // The pointer of the new record must name VAR by its number in the second schema.
    EXPECT_EQ(Pointer(second.table, b, second.ints),
              (std::array<std::int32_t, 6>{JIARD, JNOADR, second.var, second.varInt, 0, JNOADR}));
    n = 10;
    DEDYIA(JAPP, second.table, b, second.ints, 0, n, v);
    // Ten elements fit in one chunk; deleting the record must then find and remove it through the
    // new numbers.
    EXPECT_EQ(Count(second.var), 1);
    DEDYRD(second.table, b);
    EXPECT_EQ(Count(second.var), 0);
}

TEST(DynamicArraysDeath, TooManyFieldSlotsAbort) {
    // In this style the child process runs the test again from its start up to the EXPECT_EXIT, so
    // it opens a model of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir dir;
    testing::OpenModel(3, 8388608, 16777216, "T.MOD", 96, 600);
    auto describe = [] {
        // EXPECT_EXIT matches its pattern against the child's standard error, so the messages have
        // to go there instead of into the sink.
        testing::MessagesToStderr();
        std::int32_t st = 0;
        DEDYDT(st);
    };
    EXPECT_EXIT(describe(), ::testing::ExitedWithCode(1), " ERROR from dedydf, to many fields");
}

}  // namespace
}  // namespace kalbro::database
