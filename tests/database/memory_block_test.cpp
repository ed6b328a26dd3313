// Memory block set-up, parameters, the named access constants, text packing and word ranges.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cctype>
#include <filesystem>
#include <set>

#include "database/database_kernel.h"
#include "database/model_database.h"
#include "database_test_support.h"
#include "support/text_handling.h"
#include "support/unit_io.h"
#include "support/messages/module_banners.h"
#include "support/messages/support_services.h"
#include "support/callback_registry_list.h"

namespace kalbro::database {
namespace {

using testing::FileWord;
using testing::ReadBytes;
using testing::TempDir;

TEST(MemoryBlock, DefaultSizeAndControlTable) {
    testing::FreshKernel();
    DSINIT(40, 4, 4, 8, 9, 6, 6, 0);
    // Size 0 asks for the default: 2097152 words, which is 512 pages of 4096 words.
    EXPECT_EQ(Word(kSIZIA), 2097152);
    EXPECT_EQ(Word(kMXPAG), 512);
    // The fifth argument of DSINIT is not stored as given: 9 becomes 5 here, and 0 becomes 1 in
    // the test of the full block.
    EXPECT_EQ(Word(kICHCK), 5);
    EXPECT_EQ(Word(kTIMEC), 1);
    EXPECT_EQ(Word(kCCDIR), 0);
    for (std::int32_t w = kOFDCT; w <= kOFCMA; ++w) EXPECT_EQ(Word(w), kUndefined);
    EXPECT_EQ(Word(kALPAGBase), 49);
    // Three page vectors of 512 words lie between the two bases, so this one starts at 49 + 1536 =
    // 1585. The offsets below follow from 512 pages and 40 slots in the same way: 2101, 3141 and
    // 3342.
    EXPECT_EQ(Word(kTMPAGBase), 49 + 3 * 512);
    EXPECT_EQ(Word(kSlotColumnBase + 1), 4 * 512 + 53);
    EXPECT_EQ(Word(kSlotColumnBase + 8), 4 * 512 + 53 + 26 * 40);
    EXPECT_EQ(Word(kUnitTableBase), 4 * 512 + 54 + 31 * 40);
    // The control words number 4 * 512 + 154 + 31 * 40 = 3442, which fits in one frame of 4096
    // words.
    EXPECT_EQ(Word(kNOPAG), 1);
    for (std::int32_t w : {5, 6, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 28}) EXPECT_EQ(Word(w), 0) << w;
}

TEST(MemoryBlock, FullBlockTakesThreeControlFrames) {
    testing::FreshKernel();
    // 8388608 words make 2048 pages, four times the default, and the page vectors grow with them.
    DSINIT(40, 4, 4, 8, 0, 6, 6, 8388608);
    EXPECT_EQ(Word(kMXPAG), 2048);
    EXPECT_EQ(Word(kICHCK), 1);
    // The length of the control table for 2048 pages and 40 slots. 9586 words need more than two
    // frames of 4096, hence the three frames expected below.
    EXPECT_EQ(4 * 2048 + 154 + 31 * 40, 9586);
    EXPECT_EQ(Word(kNOPAG), 3);
    // Frames count from 0 here. Frames 0 to 2 hold the control table and are marked as taken,
    // while frame 3 is the first with a zero entry.
    for (std::int32_t p = 0; p < 3; ++p) {
        EXPECT_EQ(PageVector(kALPAG, p), -41);
        EXPECT_EQ(PageVector(kCDPAG, p), 1);
    }
    EXPECT_EQ(PageVector(kALPAG, 3), 0);
    // Word 1 must lie on an 8-byte boundary so that a double starting at an odd word number is
    // aligned.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&WordRef(1)) % 8, 0u);
    std::int32_t v[7] = {};
    DSPARQ(v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
    EXPECT_EQ((std::array<std::int32_t, 7>{v[0], v[1], v[2], v[3], v[4], v[5], v[6]}),
              (std::array<std::int32_t, 7>{941101, 4, 4, 8, 80, 2048, 4096}));
    testing::FreshKernel();
    // The sixth value DSPARQ returns is the number of pages, so it has to drop from 2048 to 512
    // when the block is set up again with the default size.
    DSINIT(40, 4, 4, 8, 3, 6, 6, 0);
    DSPARQ(v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
    EXPECT_EQ(v[5], 512);
}

TEST(MemoryBlock, BadInitialisationIsFatal) {
    testing::FreshKernel();
    // Each statement runs in a child process, so a fatal stop leaves this process and its fresh
    // kernel as they were for the next case. The calls depart from the accepted values in one
    // argument at a time; for the size, 0 is valid but 1000 is not.
    EXPECT_EXIT(DSINIT(40, 8, 4, 8, 3, 6, 6, 0), ::testing::ExitedWithCode(1), "");
    EXPECT_EXIT(DSINIT(40, 4, 8, 8, 3, 6, 6, 0), ::testing::ExitedWithCode(1), "");
    EXPECT_EXIT(DSINIT(40, 4, 4, 4, 3, 6, 6, 0), ::testing::ExitedWithCode(1), "");
    EXPECT_EXIT(DSINIT(0, 4, 4, 8, 3, 6, 6, 0), ::testing::ExitedWithCode(1), "");
    EXPECT_EXIT(DSINIT(40, 4, 4, 8, 3, 6, 6, 1000), ::testing::ExitedWithCode(1), "");
}

TEST(JConstants, EveryNameIsFoundWithAndWithoutBlanks) {
    const auto table = JConstantTable();
    ASSERT_EQ(table.size(), 70u);
    std::set<std::string_view> names;
    for (const JConstant& c : table) {
        // insert reports false in second for a name that is already in the set, which catches a
        // name entered twice.
        EXPECT_TRUE(names.insert(c.name).second) << c.name;
        EXPECT_LE(c.name.size(), 6u);
        std::int32_t value = 0;
        DSJVAL(c.name, value);
        EXPECT_EQ(value, c.value) << c.name;
        // Callers may pass names in blank-padded fields, so the same name is tried at 6 and at 12
        // characters and must give the same value.
        DSJVAL(support::PadBlank(std::string(c.name), 6), value);
        EXPECT_EQ(value, c.value) << c.name;
        DSJVAL(support::PadBlank(std::string(c.name), 12), value);
        EXPECT_EQ(value, c.value) << c.name;
    }
    // The field kinds stand together in the table in rising order: kind 101 at index 41, kind 128
    // at index 68. Inserting a constant before them shifts these places.
    for (std::int32_t kind = 101; kind <= 128; ++kind)
        EXPECT_EQ(table[static_cast<std::size_t>(kind - 60)].value, kind);
    std::int32_t value = 5;
    DSJVAL("JMXINT", value);
    EXPECT_EQ(value, 2147483647);
    // A longer name is not cut down to a known one: JGETX does not answer as JGET. The value left
    // by the lookup before is overwritten with 0.
    DSJVAL("JGETX", value);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(table[1].name, "JNOADR");
    EXPECT_EQ(table[69].name, "JMXINT");
}

TEST(FieldKinds, GroupsAndSizes) {
    int keys = 0, dynamic = 0, arrays = 0, characters = 0;
    for (std::int32_t kind = 101; kind <= 128; ++kind) {
        // The tests give true or false, which add up as 1 or 0, so each sum counts the kinds of
        // its group.
        keys += IsKeyKind(kind);
        dynamic += IsDynamicKind(kind);
        arrays += IsFixedArrayKind(kind);
        characters += IsFixedCharacterKind(kind);
    }
    EXPECT_EQ(keys, 7);
    EXPECT_EQ(dynamic, 4);
    EXPECT_EQ(arrays, 9);
    EXPECT_EQ(characters, 4);
    // A kind with its array length and string length, and the byte sizes FieldSize must give:
    // first for one element, then for the place in the record. For variable-length arrays the
    // second is negative.
    struct Size {
        std::int32_t kind, lafld, lsfld, element, size;
    };
    // Character sizes are rounded up to whole words: 10 characters take 12 bytes, and three
    // strings of 5 take 3 * 8 = 24. JRARF with 5 elements takes 5 * 4 = 20.
    const std::array<Size, 9> sizes = {{{JIVAR, JNONE, JNONE, 4, 4},
                                        {JRARF, 5, JNONE, 4, 20},
                                        {JIARV, JNONE, JNONE, 4, -12},
                                        {JIARD, JNONE, JNONE, 4, 8},
                                        {JDVAR, JNONE, JNONE, 8, 8},
                                        {JDARF, 3, JNONE, 8, 24},
                                        {JDARV, JNONE, JNONE, 8, -24},
                                        {JCVAF, JNONE, 10, 4, 12},
                                        {JCAFF, 3, 5, 4, 24}}};
    for (const Size& s : sizes) {
        std::int32_t a = 0, z = 0;
        ASSERT_TRUE(FieldSize(s.kind, s.lafld, s.lsfld, a, z));
        EXPECT_EQ(a, s.element) << s.kind;
        EXPECT_EQ(z, s.size) << s.kind;
    }
    std::int32_t a = 0, z = 0;
    // Without a string length no element size can be worked out for JCARD, and the call says so by
    // returning false.
    EXPECT_FALSE(FieldSize(JCARD, JNONE, JNONE, a, z));
}

TEST(TextPacking, FourSevenBitCharactersPerWord) {
    std::array<std::int32_t, 2> words{};
    DSPACK(words, "ab", 1, 2);
    EXPECT_EQ(words[0], 1633820704);
    // The first character goes into the highest byte and blanks, code 32, fill the rest. The order
    // of bytes in the number is therefore the same on every machine.
    EXPECT_EQ(words[0], 97 * 16777216 + 98 * 65536 + 32 * 256 + 32);
    std::array<char, 1> one{};
    DSUNPK(one, words, 1, 1);
    EXPECT_EQ(one[0], 'a');
    // The hex escape ends at x, which is not a hex digit, so the text is four characters: 0xC1, x,
    // y and z.
    const std::string high = std::string("\xC1xyz", 4);
    DSPACK(words, high, 1, 4);
    EXPECT_EQ(words[0] >> 24, 0x41);  // 0xC1 keeps its low seven bits
    // With the high bit dropped the top byte stays below 128, so a packed word is never negative.
    EXPECT_GE(words[0], 0);
    std::array<char, 8> text{};
    // Seven characters in two words leave one place, which comes back as a blank when eight are
    // unpacked.
    DSPACK(words, "ABCDEFG", 2, 7);
    DSUNPK(text, words, 2, 8);
    EXPECT_EQ(std::string(text.data(), 8), "ABCDEFG ");
    std::array<char, 3> three{};
    // Three characters end inside the first word; the fourth, D, must not be written to the text.
    DSUNPK(three, words, 2, 3);
    EXPECT_EQ(std::string(three.data(), 3), "ABC");
}

// Every text length up to 41 characters, with characters above 127, packed into words of
// which the last are partly or wholly beyond the text: each character keeps its low seven bits
// in its place, blanks fill the rest, and words beyond the count are left as they were.
TEST(TextPacking, EveryLengthPacksItsCharactersThenBlanks) {
    std::string text;
    // Every third character has its high bit set: index 0 is 0xC1, which must pack as A, and index
    // 3 is 0xC4, which must pack as D.
    for (int i = 0; i < 41; ++i) text += static_cast<char>(i % 3 == 0 ? 0x80 + 'A' + i % 26 : 'a' + i % 26);
    for (std::int32_t length = 0; length <= 41; ++length) {
        // No word, one word, just enough words, and two more than needed. Length 5 gives 0, 1, 2
        // and 4. The largest count is 11 + 2 = 13, so the last of the 14 words is beyond it in all
        // cases.
        for (std::int32_t count : {0, 1, (length + 3) / 4, (length + 3) / 4 + 2}) {
            std::array<std::int32_t, 14> words{};
            // No packed word can be negative, so -7 cannot be mistaken for a result of DSPACK.
            words.fill(-7);
            DSPACK(words, text, count, length);
            for (std::int32_t w = 0; w < static_cast<std::int32_t>(words.size()); ++w) {
                if (w >= count) {
                    EXPECT_EQ(words[static_cast<std::size_t>(w)], -7) << length << " " << count << " " << w;
                    continue;
                }
                for (std::int32_t j = 0; j < 4; ++j) {
                    const std::int32_t c = 4 * w + j;
                    // The cast comes before the remainder because char may be signed: 0xC1 would
                    // be -63, and -63 % 128 stays -63 where 65 is wanted.
                    const int expected =
                        c < length ? static_cast<unsigned char>(text[static_cast<std::size_t>(c)]) % 128 : ' ';
                    const auto byte =
                        (static_cast<std::uint32_t>(words[static_cast<std::size_t>(w)]) >> (8 * (3 - j))) & 0xffu;
                    EXPECT_EQ(byte, static_cast<std::uint32_t>(expected)) << length << " " << count << " " << c;
                }
            }
        }
    }
}

// A fresh block of eight frames and a new file R.MOD of 16 KiB records on unit 30.
void OpenNewRecordFile() {
    testing::FreshKernel();
    DSINIT(4, 4, 4, 8, 3, 6, 6, 8 * 4096);
    std::int32_t st = 0;
    DSIFOP(30, "NEW", 4096, "R.MOD", st);
    // A failed ASSERT leaves just this helper, so the tests call it inside ASSERT_NO_FATAL_FAILURE
    // to stop as well.
    ASSERT_EQ(st, 0);
}

// Records added past the end of a file are claimed, not written: no write reaches the file for
// them, they read as zero records, and the closed file has their length. A full disc at the claim
// fails it with the database's report and the system's reason.
struct ModelCalls {
    // Static, because the hook is a plain function without an object. The values outlive a test,
    // so they are set before the hook is installed.
    static inline long writes = 0;
    static inline int extendError = 0;
    static int Hook(support::UnitCall call, std::string_view file) {
        if (file.find("R.MOD") == std::string_view::npos) return 0;
        if (call == support::UnitCall::kWrite) ++writes;
        // 0 lets a call go through. A non-zero extendError is returned for the claim of space
        // alone, so reads and writes still work while it is set.
        return call == support::UnitCall::kExtend ? extendError : 0;
    }
};

TEST(FileTransfers, RecordsAddedPastTheEndAreClaimedWithoutAWrite) {
    TempDir dir;
    ASSERT_NO_FATAL_FAILURE(OpenNewRecordFile());
    std::int32_t st = 0;
    std::array<std::int32_t, kPageWords> words{};
    words.fill(5);
    DSIORW('W', 30, 1, words, kPageWords, st);
    ASSERT_EQ(st, 0);
    // Reset after record 1 is written, so that the count covers nothing but the adding of records
    // 2 to 4.
    ModelCalls::writes = 0;
    ModelCalls::extendError = 0;
    support::SetUnitFaultHook(&ModelCalls::Hook);
    DSIFA1(30, 4096, 2, 3, st);
    support::SetUnitFaultHook(nullptr);
    ASSERT_EQ(st, 0);
    EXPECT_EQ(ModelCalls::writes, 0);
    // Before the close the file on disc still has the 16384 bytes of record 1, although the
    // database already counts four records.
    EXPECT_EQ(std::filesystem::file_size("R.MOD"), 16384u);
    EXPECT_EQ(FileRecordCount(30), 4);
    // Filled with 9 first, so that the zeros checked below must come from the read.
    words.fill(9);
    DSIORW('R', 30, 3, words, kPageWords, st);
    ASSERT_EQ(st, 0);
    EXPECT_TRUE(std::all_of(words.begin(), words.end(), [](std::int32_t w) { return w == 0; }));

    ModelCalls::extendError = ENOSPC;
    support::SetUnitFaultHook(&ModelCalls::Hook);
    testing::MessageSink::Clear();
    DSIFA1(30, 4096, 5, 2, st);
    support::SetUnitFaultHook(nullptr);
    EXPECT_EQ(st, support::IoStatus::kNoSpace);
    EXPECT_TRUE(testing::MessageSink::Has("%DS--------INFO:  Failed to ALLOCATE DISC SPACE for DATABASE file"))
        << testing::MessageSink::Text();
    EXPECT_NE(testing::MessageSink::Text().find("No space left on device"), std::string::npos)
        << testing::MessageSink::Text();
    // The failed claim of records 5 and 6 must leave the count as it was, so the file still ends
    // at record 4.
    EXPECT_EQ(FileRecordCount(30), 4);

    DSIFCL(30, 4096, 0, "keep", st);
    const auto bytes = ReadBytes("R.MOD");
    ASSERT_EQ(bytes.size(), 4u * 16384);
    // FileWord counts from 1: word 4096 is the last of record 1, which was written with fives, and
    // word 4097 is the first of the claimed records.
    EXPECT_EQ(FileWord(bytes, 4096), 5);
    EXPECT_EQ(FileWord(bytes, 4097), 0);
    EXPECT_EQ(FileWord(bytes, 4 * 4096), 0);
}

TEST(FileTransfers, WordRangesAcrossRecords) {
    TempDir dir;
    ASSERT_NO_FATAL_FAILURE(OpenNewRecordFile());
    std::int32_t st = 0;
    DSIFA1(30, 4096, 1, 4, st);
    ASSERT_EQ(st, 0);
    // Three whole records from block positions 4097.. and one word in the middle of record 4.
    for (std::int64_t p = 4097; p <= 4096 + 3 * 4096; ++p) SetWord(p, static_cast<std::int32_t>(p));
    DSIWWD(30, 4096, 1, 4097, 4097, 4096 + 3 * 4096, st);
    ASSERT_EQ(st, 0);
    SetWord(20000, 77);
    // The fourth argument is the block position that matches the start of the record. Position
    // 20000 is 100 words past it and so becomes word 101 of record 4; the words on either side
    // must stay 0.
    DSIWWD(30, 4096, 4, 20000 - 100, 20000, 20000, st);
    ASSERT_EQ(st, 0);
    DSIFCL(30, 4096, 0, "keep", st);
    const auto bytes = ReadBytes("R.MOD");
    ASSERT_EQ(bytes.size(), 4u * 16384);
    EXPECT_EQ(FileWord(bytes, 1), 4097);
    EXPECT_EQ(FileWord(bytes, 3 * 4096), 4096 + 3 * 4096);
    EXPECT_EQ(FileWord(bytes, 3 * 4096 + 101), 77);
    EXPECT_EQ(FileWord(bytes, 3 * 4096 + 100), 0);
    EXPECT_EQ(FileWord(bytes, 3 * 4096 + 102), 0);
    // A read past the end of the file is -3; a file closed with "delete" is gone.
    DSIFOP(30, "OLD", 4096, "R.MOD", st);
    ASSERT_EQ(st, 0);
    DSIRWD(30, 4096, 5, 1, 1, 1, st);
    EXPECT_EQ(st, -3);
    std::int32_t first = 0;
    const std::int32_t w28[1] = {4};
    // Record 1 was overwritten with positions above, so the count of records in the header is
    // first set to 4. DSIFEX then adds two: the first new one is 5 and the count becomes 6.
    WriteFileWords(30, 28, w28, st);
    DSIFEX(30, 2, -1, first, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(first, 5);
    std::array<std::int32_t, 1> check{};
    ReadFileWords(30, 28, check, st);
    EXPECT_EQ(check[0], 6);  // no directory open: the header takes the new last record at once
    DSIFCL(30, 4096, 0, "delete", st);
    EXPECT_EQ(st, 0);
    EXPECT_FALSE(std::filesystem::exists("R.MOD"));
}

TEST(Banner, AnswersTheQueries) {
    std::array<char, 20> name{}, version{}, update{}, date{};
    std::array<char, 255> subtitle{};
    std::array<char, 100> remarks{};
    VERSION_DS(name, subtitle, version, update, remarks, date);
    // The banner texts come in fixed-length fields filled up with blanks, so they are trimmed
    // before comparing.
    EXPECT_EQ(support::TrimBlankRight(std::string_view(name.data(), name.size())), "DS");
    EXPECT_EQ(support::TrimBlankRight(std::string_view(subtitle.data(), subtitle.size())), "");
    const std::string v(support::TrimBlankRight(std::string_view(version.data(), version.size())));
    ASSERT_EQ(v.size(), 6u);
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(v[0])) && v[1] == '.' && v[3] == '-');
    const std::string d(support::TrimBlankRight(std::string_view(date.data(), date.size())));
    ASSERT_EQ(d.size(), 11u);
    EXPECT_EQ(d[2], '-');
    EXPECT_EQ(d[6], '-');
    EXPECT_NE(std::string("JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC").find(d.substr(3, 3)), std::string::npos);
    EXPECT_EQ(support::TrimBlankRight(std::string_view(update.data(), update.size())), "");

    // Registered under a test name, the banner answers the queries by key.
    support::CallbackRegistryAppend(support::TheCallbackRegistry(), "VERSION_DS_TEST", 1,
                                    support::BannerRoutine(&VERSION_DS));
    const support::CuText p = support::CuQueryRoutine("VERSION_DS_TEST", "P");
    const support::CuText s = support::CuQueryRoutine("VERSION_DS_TEST", "S");
    const support::CuText q = support::CuQueryRoutine("VERSION_DS_TEST", "D");
    ASSERT_TRUE(p && s && q);
    EXPECT_STREQ(p.get(), "DS");
    // The blank subtitle is answered as a single blank, not as a text of length zero.
    EXPECT_STREQ(s.get(), " ");
    EXPECT_EQ(std::string(q.get()), d);
}

}  // namespace
}  // namespace kalbro::database
