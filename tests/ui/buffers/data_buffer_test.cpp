/*
 * Checks a keyed store of typed entries: what is put under a key comes back by type, as a vector
 * slice, as padded text, or as a written file. The put and get calls work on the currently
 * selected buffer, so KxAiSelect or BfSelectBuffer decides which one a test sees. Failures are
 * followed through three channels: the return value, the message lines and the status word. The
 * last two outlive a call, so the fixture resets the user interface state before each test, and
 * some tests clear or reset it again midway.
 */
#include <unistd.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "support/messages/message_buffer.h"
#include "support/messages/message_status.h"
#include "ui/buffers/data_buffer.h"
#include "ui/buffers/exchange_buffer.h"
#include "ui/session/ui_test_helpers.h"

namespace kalbro::ui {
namespace {

class DataBufferTest : public ::testing::Test {
protected:
    void SetUp() override { testing::ResetUi(); }
};

std::string Line(int i) { return std::string(support::MSGLINE(i)); }

// Fills one entry of each type under the key "K".
void PutOfType(int type) {
    std::int32_t ints[2] = {1, 2};
    float reals[1] = {1.5f};
    double doubles[1] = {2.5};
    BfText texts[1] = {std::string("t")};
    // A type outside the eight cases stores nothing, so K would then be missing rather than of
    // another type.
    switch (type) {
        case kBfInt:
            BfPutInt("K", 1);
            break;
        case kBfIvc:
            BfPutIvc("K", 2, ints);
            break;
        case kBfRea:
            BfPutRea("K", 1.0f);
            break;
        case kBfRvc:
            BfPutRvc("K", 1, reals);
            break;
        case kBfDbl:
            BfPutDbl("K", 1.0);
            break;
        case kBfDvc:
            BfPutDvc("K", 1, doubles);
            break;
        case kBfTxt:
            BfPutTxt("K", std::string("x"));
            break;
        case kBfTvc:
            BfPutTvc("K", 1, texts);
            break;
    }
}

// Runs 11 operations against 8 stored types, 88 pairs in all. The vector reads accept two types,
// their own and the matching scalar, while the puts accept just their own, so 15 pairs succeed and
// 73 must be refused.
TEST_F(DataBufferTest, WrongTypeTableGivesMinusTwoAnd254WithTheExactText) {
    struct Op {
        const char* name;
        const char* wanted;
        std::vector<int> accepted;
        int (*run)();
    };
    // These are static because the table holds plain function pointers: a lambda converts to one
    // only without captures, and it can still use static locals.
    static std::int32_t ivalue;
    static float rvalue;
    static double dvalue;
    static BfText tvalue;
    static int count;
    static std::vector<std::int32_t> ivec;
    static std::vector<float> rvec;
    static std::vector<double> dvec;
    static std::vector<BfText> tvec;
    const Op ops[] = {
        {"BfGetInt", "INT", {kBfInt}, [] { return BfGetInt("K", ivalue); }},
        {"BfGetRea", "REA", {kBfRea}, [] { return BfGetRea("K", rvalue); }},
        {"BfGetDbl", "DBL", {kBfDbl}, [] { return BfGetDbl("K", dvalue); }},
        {"BfGetTxt", "TXT", {kBfTxt}, [] { return BfGetTxt("K", tvalue); }},
        {"BfGetIvc", "IVC or INT", {kBfIvc, kBfInt}, [] { return BfGetIvc("K", 0, 0, count, ivec); }},
        {"BfGetRvc", "RVC or REA", {kBfRvc, kBfRea}, [] { return BfGetRvc("K", 0, 0, count, rvec); }},
        {"BfGetDvc", "DVC or DBL", {kBfDvc, kBfDbl}, [] { return BfGetDvc("K", 0, 0, count, dvec); }},
        {"BfGetTvc", "TVC or TXT", {kBfTvc, kBfTxt}, [] { return BfGetTvc("K", 0, 0, count, tvec); }},
        {"BfPutInt", "INT", {kBfInt}, [] { return BfPutInt("K", 5); }},
        {"BfPutTxt", "TXT", {kBfTxt}, [] { return BfPutTxt("K", std::string("y")); }},
        {"BfPutIvc",
         "IVC",
         {kBfIvc},
         [] {
             std::int32_t v[1] = {9};
             return BfPutIvc("K", 1, v);
         }},
    };
    // Indexed by type number. Types start at 1, so slot 0 is a filler.
    const char* typeText[] = {"", "INT", "IVC", "REA", "RVC", "DBL", "DVC", "TXT", "TVC"};
    for (const Op& op : ops) {
        for (int type = 1; type <= 8; ++type) {
            // A fresh state for each pair keeps an entry, message or status of the previous pair
            // from deciding this one. The exchange buffer is selected after the reset, and K is
            // then stored in it.
            testing::ResetUi();
            KxAiSelect();
            PutOfType(type);
            bool accepted = std::find(op.accepted.begin(), op.accepted.end(), type) != op.accepted.end();
            int status = op.run();
            SCOPED_TRACE(std::string(op.name) + " on " + typeText[type]);
            if (accepted) {
                EXPECT_EQ(status, 0);
                EXPECT_EQ(support::CuStatusValue(), 0);
                continue;
            }
            EXPECT_EQ(status, kBfWrongType);
            // For BfGetInt on an IVC entry this reads "Key: K contains IVC data, not INT data".
            // The line has to be read before KxAiStatus, which issues or empties the pending
            // messages.
            EXPECT_EQ(Line(1), std::string("Key: K contains ") + typeText[type] + " data, not " + op.wanted + " data");
            EXPECT_EQ(KxAiStatus(), 254);
            EXPECT_EQ(BfGetTypeText("K").value_or(""), typeText[type]);  // nothing changed
        }
    }
}

TEST_F(DataBufferTest, CaseBlindBufferHasOneKeyExchangeBufferTwo) {
    BfSelectBuffer("Plain");
    BfPutInt("Ident", 1);
    BfPutInt("IDENT", 2);
    // The second put found the entry made under the other spelling and replaced its value, hence
    // one entry and the value 2 below.
    EXPECT_EQ(BfCurrentBuffer()->entries.size(), 1u);
    std::int32_t v = 0;
    EXPECT_EQ(BfGetInt("ident", v), 0);
    EXPECT_EQ(v, 2);

    KxAiSelect();
    BfPutInt("Ident", 1);
    BfPutInt("IDENT", 2);
    EXPECT_EQ(BfCurrentBuffer()->entries.size(), 2u);
    EXPECT_EQ(BfGetInt("ident", v), kBfNotFound);
    EXPECT_EQ(Line(1), "Cannot find any data with key: ident");
    // Buffer names are compared without regard to case.
    BfSelectBuffer("PLAIN");
    EXPECT_EQ(BfCurrentBuffer()->name, "Plain");
}

TEST_F(DataBufferTest, VectorReadsAndWrites) {
    BfPutInt("I", 4);
    int count = -1;
    std::vector<std::int32_t> v;
    // A scalar reads as a vector of one. The first number limits how many values are fetched, with
    // 0 for no limit, and the second is how many to skip. Skipping 1 of 1 is no error and gives an
    // empty result.
    EXPECT_EQ(BfGetIvc("I", 0, 0, count, v), 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(v, std::vector<std::int32_t>{4});
    EXPECT_EQ(BfGetIvc("I", 0, 1, count, v), 0);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(v.empty());

    std::int32_t five[5] = {1, 2, 3, 4, 5};
    BfPutIvc("V", 5, five);
    // Skips 1 and takes at most 2 of {1, 2, 3, 4, 5}, which gives {2, 3}. The next read skips 3
    // without a limit and gives {4, 5}.
    EXPECT_EQ(BfGetIvc("V", 2, 1, count, v), 0);
    EXPECT_EQ(v, (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(BfGetIvc("V", 0, 3, count, v), 0);
    EXPECT_EQ(v, (std::vector<std::int32_t>{4, 5}));

    // An empty vector under a new key makes no entry. Under an existing key it empties the entry
    // but keeps it, as T shows below with a count of 0.
    BfPutTvc("NEW", 0, std::span<const BfText>());
    EXPECT_EQ(BfFindEntry("NEW"), nullptr);
    BfText three[3] = {std::string("a"), std::string("b"), std::string("c")};
    BfPutTvc("T", 3, three);
    BfPutTvc("T", 0, std::span<const BfText>());
    ASSERT_NE(BfFindEntry("T"), nullptr);
    EXPECT_EQ(BfGetCount("T"), 0);

    BfPutTvc("T", 3, three);
    BfText one;
    // The index counts from 0 here, so 3 is one past the end of three texts and 2 fetches the last
    // one.
    EXPECT_EQ(BfGetTv1("T", 3, one), kBfBadIndex);
    EXPECT_EQ(Line(1), "Illegal index: 3 for TVC Key: T");
    EXPECT_EQ(BfGetTv1("T", 2, one), 0);
    EXPECT_EQ(one.value_or(""), "c");
}

TEST_F(DataBufferTest, PaddedTextEntriesCutTextsAndReportIt) {
    BFPTXT("LONG  ", "ABCDEFGHIJKL   ");
    std::array<char, 8> field{};
    // Trailing blanks of key and text were dropped on storing, so twelve letters meet a field of
    // eight. The field still gets the first eight, without a terminating null.
    EXPECT_EQ(BFGTXT("LONG", field), kBfTextCut);
    EXPECT_EQ(std::string(field.data(), 8), "ABCDEFGH");
    EXPECT_EQ(Line(1), "LONG: \"ABCDEFGHIJKL\" truncated to 8 characters");
    support::MSGCLR();

    const char texts[] = "ONE       TWO-LONGER";
    // Two cells of 10 characters are read from the 20 given; the span leaves out the literal's
    // terminating null.
    BFPTVC("TV", 2, std::span<const char>(texts, 20), 10);
    std::array<char, 12> out{};
    std::int32_t n = 0;
    // Cells of 6 hold "ONE   " and "TWO-LO". Just the second text lost characters, so one entry is
    // reported while both are delivered.
    EXPECT_EQ(BFGTVC("TV", 2, 1, n, out, 6), kBfVectorTextsCut);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(std::string(out.data(), 12), "ONE   TWO-LO");
    EXPECT_EQ(Line(1), "TV: 1 entries truncated to 6 characters");
}

// Covers the eight types plus the awkward texts: empty, absent, with quotes inside, and a key with
// a blank. The golden file is compared with the output of exactly these entries, so a change here
// needs the same change there.
void FillAllTypes() {
    KxAiSelect();
    std::int32_t ints[3] = {1, -2, 300};
    float reals[2] = {0.1f, 1.5e10f};
    double doubles[2] = {1.0 / 3.0, -2.5};
    BfText texts[3] = {std::string("alpha"), std::nullopt, std::string("with \"quote\"")};
    BfPutInt("Count", 42);
    BfPutIvc("Numbers", 3, ints);
    BfPutRea("Ratio", 0.25f);
    BfPutRvc("Reals", 2, reals);
    BfPutDbl("Pi", 3.14159265358979);
    BfPutDvc("Doubles", 2, doubles);
    BfPutTxt("Title", std::string("Plate girder"));
    BfPutTxt("Run name", std::string("R1"));
    BfPutTxt("Empty", std::string(""));
    BfPutTxt("Absent", std::nullopt);
    BfPutTvc("Names", 3, texts);
}

TEST_F(DataBufferTest, ExchangeFormatEqualsGoldenFile) {
    FillAllTypes();
    // Fixed date and time keep the written text the same from run to run, which an exact
    // comparison needs.
    DataBuffers().fixedDate = "31-DEC-2026";
    DataBuffers().fixedTime = "10:20:30";
    // The process number keeps test processes running at the same time out of each other's file.
    std::string path = testing::TempDir() + "/buffer_" + std::to_string(::getpid()) + ".txt";
    ASSERT_EQ(BfBufWrite(&path), 0);
    std::string written = testing::ReadFile(path);
    std::string golden = testing::ReadFile(std::string(KALBRO_TEST_DATA) + "/ui/exchange_format.golden");
    // The header names the path written to; mask it for the comparison.
    std::size_t at = written.find(path);
    ASSERT_NE(at, std::string::npos);
    written.replace(at, path.size(), "<path>");
    EXPECT_EQ(written, golden);
}

TEST_F(DataBufferTest, ListingFormat) {
    KxAiSelect();
    BfPutInt("A", 7);
    BfText texts[2] = {std::string("x y"), std::nullopt};
    BfPutTvc("B", 2, texts);
    BfPutTxt("C", std::nullopt);
    std::string path = testing::TempDir() + "/dump_" + std::to_string(::getpid()) + ".txt";
    ASSERT_EQ(BfBufDump(&path, 0), 0);
    ASSERT_EQ(BfBufDump(&path, 1), 0);
    // The second dump, called with 1, was added behind the first, so the file holds the listing
    // twice. Absent texts print no line: B shows one of its two elements and C just its key.
    std::string one = "  A :\n      7\n  B :\n      x y\n  C :\n";
    EXPECT_EQ(testing::ReadFile(path), one + one);
}

TEST_F(DataBufferTest, WritingIntoAMissingFolderFailsWithMinusEleven) {
    KxAiSelect();
    BfPutInt("A", 7);
    // A folder left by something else would let the write succeed, so it is removed first.
    std::filesystem::remove_all("/tmp/kx_missing");
    std::string path = "/tmp/kx_missing/b.txt";
    EXPECT_EQ(BfBufWrite(&path), kBfNoWrite);
    EXPECT_EQ(Line(1), "Cannot open " + path + " for write access.");
    EXPECT_EQ(Line(2), "Cannot write buffer contents.");
    // The raw status has to be read before KxAiStatus, which turns it into 166 and resets it.
    EXPECT_EQ(support::CuStatusValue(), -11);
    EXPECT_EQ(KxAiStatus(), 166);
    EXPECT_FALSE(std::filesystem::exists(path));
    std::int32_t v = 0;
    EXPECT_EQ(BfGetInt("A", v), 0);
    EXPECT_EQ(v, 7);
    EXPECT_EQ(BfCurrentBuffer()->entries.size(), 1u);
}

TEST_F(DataBufferTest, WalkAndDeletion) {
    BfPutInt("A", 1);
    BfPutInt("B", 2);
    BfPutInt("C", 3);
    std::string_view key;
    int type = 0;
    std::vector<std::string> seen;
    for (bool more = BfFirstEntry(key, type); more; more = BfNextEntry(key, type)) {
        // key is a view, so its text is copied before the delete below can remove the entry it
        // came from. The walk then has to go on to C.
        seen.emplace_back(key);
        if (key == "B") BfDelete("B");  // deleting the entry just walked over is safe
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(BfFindEntry("B"), nullptr);
    EXPECT_FALSE(BfTypeText(0));
    EXPECT_FALSE(BfTypeText(9));
    EXPECT_EQ(BfTypeText(8).value_or(""), "TVC");
}

TEST_F(DataBufferTest, CountsAndTextLengths) {
    BfText texts[3] = {std::string("ab"), std::nullopt, std::string("abcde")};
    BfPutTvc("TV", 3, texts);
    BfPutTxt("T", std::string("xyz"));
    BfPutTxt("A", std::nullopt);
    BfPutInt("I", 12345);
    struct Case {
        const char* key;
        int count;
        // The length is that of the longest text, so TV gives 5 for "abcde". An absent text still
        // counts as one entry of length 0, and an integer has text length 0 whatever its digits.
        // Blanks after a key do not matter.
        int length;
    } cases[] = {{"TV   ", 3, 5}, {"T", 1, 3}, {"A", 1, 0}, {"I", 1, 0}, {"NONE", 0, 0}};
    for (const auto& c : cases) {
        // Starting at -1 proves that both calls write their result even for a missing key.
        std::int32_t count = -1, length = -1;
        BFGNVL(c.key, count);
        BFGTLN(c.key, length);
        EXPECT_EQ(count, c.count) << c.key;
        EXPECT_EQ(length, c.length) << c.key;
    }
    EXPECT_EQ(support::CuStatusValue(), 0);  // counting a missing key is no failure
}

}  // namespace
}  // namespace kalbro::ui
