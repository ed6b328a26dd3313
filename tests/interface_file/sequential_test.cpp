// The formatted and unformatted sequential kinds, read record by record.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <set>

#include "files/dhs_control.h"
#include "common/results_file_fixture.h"
#include "interface_file/record_read.h"
#include "interface_file/record_store.h"
#include "interface_file/status_codes.h"
#include "support/unit_io.h"

namespace kalbro::interface_file {
namespace {

constexpr int kUnit = 21;

struct Expected {
    int status;
    std::string name;
    std::vector<std::uint32_t> words;  // empty: NW 0
};

std::vector<std::uint32_t> line72(std::string s) {
    s.resize(72, ' ');
    return test::text_words(s);
}

std::vector<std::uint32_t> concat(std::vector<std::vector<std::uint32_t>> parts) {
    std::vector<std::uint32_t> r;
    for (auto& p : parts) r.insert(r.end(), p.begin(), p.end());
    r[0] = std::bit_cast<std::uint32_t>(static_cast<float>(r.size()));
    return r;
}

std::vector<Expected> expected_stream() {
    using test::words;
    std::vector<float> bnwalo = {0, 1, 7, 2, 3};
    for (int i = 11; i <= 19; ++i) bnwalo.push_back(float(i));
    std::vector<float> gcoord2 = {0, 2, 3, -2, 0.25F};
    for (int i = 21; i <= 28; ++i) gcoord2.push_back(float(i));
    return {
        {7354, "FORMAT24", {}},
        {7309, "GCOORD  ", words({0, 1, 1.5F, -1, 0.25F})},
        {7309, "HIERARCH", words({10, 5, 0, 0, 1, 0, 0, 2, 6, 7})},
        {7309, "BNWALO  ", words(bnwalo)},
        {7309, "GCOORD  ", words(gcoord2)},
        {7309, "TEXT    ",
         concat({words({0, 0, 0, 2, 72}, false), line72("Kalbro fixture text line one"), line72("second line")})},
        {7309, "TDNODE  ",
         concat({words({0, 4, 108, 372}, false), test::text_words("NODE-004"), line72("first text line of the node"),
                 line72("second"), line72("third")})},
        {7302, "IEND    ", {}},
        {7309, "GCOORD  ", words({0, 4, 6, -4, 0.25F})},
        {7301, "IEND    ", {}},
        {-7301, "ENDFILE ", {}},
    };
}

// The same stream as an unformatted file.
void write_vqu(const std::string& path) {
    support::OpenSettings s;
    s.file = path;
    s.status = "REPLACE";
    s.form = "UNFORMATTED";
    ASSERT_EQ(support::UnitOpen(30, s), 0);
    auto put = [](std::vector<std::byte> b) { ASSERT_EQ(support::UnitWriteRecord(30, b), 0); };
    auto card = [&](std::string name, std::vector<double> v, bool eight = false) {
        name.resize(8, ' ');
        std::vector<std::byte> b(8);
        std::memcpy(b.data(), name.data(), 8);
        for (double d : v) {
            std::byte x[8];
            if (eight) {
                std::memcpy(x, &d, 8);
                b.insert(b.end(), x, x + 8);
            } else {
                const float f = static_cast<float>(d);
                std::memcpy(x, &f, 4);
                b.insert(b.end(), x, x + 4);
            }
        }
        put(b);
    };
    auto reals = [&](std::vector<float> v) {
        std::vector<std::byte> b(4 * v.size());
        std::memcpy(b.data(), v.data(), b.size());
        put(b);
    };
    auto text = [&](std::string t, std::size_t n) {
        t.resize(n, ' ');
        std::vector<std::byte> b(n);
        std::memcpy(b.data(), t.data(), n);
        put(b);
    };
    card("FORMAT24", {0, 24, 0, 0});
    card("GCOORD", {1, 1.5, -1, 0.25}, true);
    card("FORMAT16", {0, 16, 0, 0}, true);
    card("HIERARCH", {10, 5, 0, 0});
    card("", {1, 0, 0, 2});
    card("", {6, 7, 0, 0});
    card("BNWALO", {1, 7, 2, 3});
    reals({11, 12, 13, 14, 15, 16, 17, 18, 19});
    card("GCOORD", {2, 3, -2, 0.25});
    card("", {21, 22, 23, 24});
    card("", {25, 26, 27, 28});
    card("TEXT", {0, 0, 2, 72});
    text("Kalbro fixture text line one", 72);
    text("second line", 72);
    card("TDNODE", {0, 4, 108, 372});
    text("NODE-004", 8);
    text("first text line of the node", 72);
    text("second", 72);
    text("third", 72);
    card("PTONE", {-1, 5, 0, 0});
    card("PTTWO", {-3, 4, 6, 0});
    card("PTN0", {-4, 20, 24, 0});
    card("PTN1", {-4, 21, 100, 16});
    card("PTN2", {-5, 22, 10, 20});
    reals({24});
    card("PTN3", {-6, 223, 2, 3});
    reals({4, 24});
    card("IEND", {1, 0, 0, 0});
    card("GCOORD", {4, 6, -4, 0.25});
    card("IEND", {0, 0, 0, 0});
    card("ENDFILE", {0, 0, 0, 0});
    support::UnitClose(30);
}

class Sequential : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        test::shared_standard();  // built first: building resets the library
        test::reset_all();
        ASSERT_EQ(test::start_toolkit(), 0);
        dir = test::temp_dir();
        // An output file takes the pointer-table declarations.
        std::string st = "NEW";
        OPEN73(2, "", dir + "/declared", ".VQN", st);
        ASSERT_NE(st, "ERROR") << test::dump();
        std::string path = std::string(KALBRO_TEST_DATA) + "/interface_file/fixture.VQF";
        const bool formatted = GetParam();
        if (!formatted) {
            path = dir + "/fixture.VQU";
            write_vqu(path);
        }
        support::OpenSettings s;
        s.file = path;
        s.status = "OLD";
        s.form = formatted ? "FORMATTED" : "UNFORMATTED";
        s.read_only = true;
        ASSERT_EQ(support::UnitOpen(kUnit, s), 0);
        int in = kUnit, out = 0, status = -1;
        GSEL73(in, formatted ? "FORMATTED" : "UNFORMATTED", out, "DEFAULT", 0, status);
        ASSERT_EQ(status, 0) << test::dump();
    }
    void TearDown() override { support::UnitClose(kUnit); }
    std::string dir;
};

TEST_P(Sequential, RecordsStatusesAndDeclarations) {
    const auto want = expected_stream();
    std::vector<float> buf(200);
    for (const Expected& e : want) {
        std::string name(8, ' ');
        int nw = -1, st = 0;
        GREC73(name, nw, buf, 200, st);
        ASSERT_EQ(st, e.status) << e.name << test::dump();
        EXPECT_EQ(name, e.name);
        ASSERT_EQ(nw, static_cast<int>(e.words.size())) << e.name;
        for (std::size_t i = 0; i < e.words.size(); ++i)
            EXPECT_EQ(std::bit_cast<std::uint32_t>(buf[i]), e.words[i]) << e.name << " word " << i + 1;
        if (e.name == "TDNODE  ") {
            // A part of the record just delivered.
            std::vector<float> part(3);
            int n = 0, s2 = 0;
            const int key[1] = {4};
            GREM73("TDNODE", n, key, 1, 2, part, 3, s2);
            EXPECT_EQ(s2, 7304);
            EXPECT_EQ(n, 3);
            EXPECT_EQ(part[0], 4.0F);
            EXPECT_EQ(part[2], 372.0F);
        }
    }
    std::string name(8, ' ');
    int nw = 0, st = 0;
    GREC73(name, nw, buf, 200, st);
    EXPECT_EQ(st, -7301);
    // The declarations reached the output file; the width word of each card
    // counts after the dimensions of its keys.
    struct Decl {
        std::string name;
        I8 keys, precision;
        std::array<I8, 3> dims;
    };
    const Decl decls[] = {{"PTONE", 0, 1, {5, 0, 0}},  {"PTTWO", 2, 1, {4, 6, 0}},  {"PTN0", 0, 2, {24, 0, 0}},
                          {"PTN1", 1, 1, {100, 0, 0}}, {"PTN2", 2, 2, {10, 20, 0}}, {"PTN3", 3, 2, {2, 3, 4}}};
    for (const Decl& d : decls) {
        I8 idgr = 0, nref = 0, irec = 0;
        int s = 0;
        DGID73(d.name, idgr, nref, irec, s);
        ASSERT_GT(idgr, 0) << d.name << test::dump();
        EXPECT_EQ(nref, d.keys) << d.name;
        EXPECT_EQ(header(idgr, NRTAB) / 100 >= 2 ? 2 : 1, d.precision) << d.name;
        const std::array<I8, 3> dims = {header(idgr, NWALL), header(idgr, NWALL2), header(idgr, NWALL3)};
        for (I8 k = 0; k < d.keys; ++k)
            EXPECT_EQ(dims[static_cast<std::size_t>(k)], d.dims[static_cast<std::size_t>(k)]) << d.name;
    }
}

TEST_P(Sequential, SameRecordsAsTheDirectAccessFixture) {
    const auto& fx = test::shared_standard();
    ASSERT_FALSE(fx.path.empty());
    const auto groups = fx.b.by_name(0);
    const std::map<std::string, std::array<int, 3>> overlap = {
        {"GCOORD  ", {1, 0, 0}}, {"TEXT    ", {1, 0, 0}}, {"TDNODE  ", {4, 0, 0}}};
    std::vector<float> buf(200);
    std::set<std::string> seen;
    for (int i = 0; i < 12; ++i) {
        std::string name(8, ' ');
        int nw = 0, st = 0;
        GREC73(name, nw, buf, 200, st);
        if (st == -7301) break;
        const auto it = overlap.find(name);
        if (it == overlap.end() || seen.count(name)) continue;
        seen.insert(name);
        const auto& want = groups.at(name)->bits.at(it->second).front();
        ASSERT_EQ(nw, static_cast<int>(want.size())) << name;
        for (std::size_t k = 0; k < want.size(); ++k)
            EXPECT_EQ(std::bit_cast<std::uint32_t>(buf[k]), want[k]) << name << k;
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_P(Sequential, ShortBufferCutsTheRecord) {
    std::vector<float> buf(10);
    std::string name(8, ' ');
    int nw = 0, st = 0;
    GREC73(name, nw, buf, 10, st);
    EXPECT_EQ(st, 7354);
    GREC73(name, nw, buf, 10, st);
    EXPECT_EQ(nw, 5);
    GREC73(name, nw, buf, 6, st);  // HIERARCH of 10 words into 6: 4 words
    EXPECT_EQ(st, 7304);
    EXPECT_EQ(nw, 4);
    EXPECT_EQ(buf[0], 10.0F);
}

TEST_P(Sequential, DirectAccessEntriesRefuseSequentialFiles) {
    std::vector<float> buf(10);
    int nw = 0, st = 0, nrec = 0, nref = 0;
    std::array<int, 3> nmax{};
    const int key[1] = {1};
    GRES73("GCOORD", nw, key, 1, buf, 10, st);
    EXPECT_EQ(st, -7308);
    GNRC73("GCOORD", nrec, nmax, nref, st);
    EXPECT_EQ(st, -7308);
    RWDG73("GCOORD", 1, st);
    EXPECT_EQ(st, 0);
    int ref = 0;
    CSEL73(ref, st);
    EXPECT_EQ(st, 0);
}

// End cards of a formatted file read at width 16 or 24: a card of at most 72 columns (trailing
// blanks aside) has 16-wide fields, a longer one fields of the file's width. A card read in the
// wrong layout gives n = 0 (a 104-column card at 16) or a conversion error (72 columns at 24).
struct EndCard {
    std::string name;
    std::string card;
    int width;   // the file's number width when the card is read
    int status;  // of the call that reads it
};

std::string Fields(int width, std::vector<std::string> numbers) {
    std::string out = "IEND    ";
    for (const std::string& n : numbers) out += std::string(static_cast<std::size_t>(width) - n.size(), ' ') + n;
    return out;
}

TEST(SequentialEndCards, TheLayoutFollowsTheCardLength) {
    const std::string at16 = Fields(16, {"1.00", "0.00", "0.00", "0.00"});
    const std::string at24 = Fields(24, {"1.00", "0.00", "0.00", "0.00"});
    ASSERT_EQ(at16.size(), 72u);
    ASSERT_EQ(at24.size(), 104u);
    const EndCard cards[] = {
        {"72 columns at width 24", at16, 24, 7302},
        {"72 columns and trailing blanks at width 24", at16 + std::string(40, ' '), 24, 7302},
        {"104 columns at width 24", at24, 24, 7302},
        {"104 columns and trailing blanks at width 24", at24 + std::string(20, ' '), 24, 7302},
        {"72 columns at width 16", at16, 16, 7302},
        {"72 columns and trailing blanks at width 16", at16 + "   ", 16, 7302},
        {"104 columns at width 16 (read in 16-wide fields: n = 0)", at24, 16, 7301},
    };
    test::shared_standard();
    for (const EndCard& c : cards) {
        SCOPED_TRACE(c.name);
        test::reset_all();
        ASSERT_EQ(test::start_toolkit(), 0);
        const std::string path = test::temp_dir() + "/end_card.VQF";
        {
            std::ofstream out(path, std::ios::trunc);
            if (c.width == 24) out << "FORMAT24            2.00           24.00\n";
            out << c.card << "\n";
        }
        support::OpenSettings s;
        s.file = path;
        s.status = "OLD";
        s.form = "FORMATTED";
        s.read_only = true;
        ASSERT_EQ(support::UnitOpen(kUnit, s), 0);
        int in = kUnit, out = 0, status = -1;
        GSEL73(in, "FORMATTED", out, "DEFAULT", 0, status);
        ASSERT_EQ(status, 0) << test::dump();
        std::vector<float> buf(20);
        std::string name(8, ' ');
        int nw = 0, st = 0;
        if (c.width == 24) {
            GREC73(name, nw, buf, 20, st);
            ASSERT_EQ(st, 7354);
        }
        GREC73(name, nw, buf, 20, st);
        EXPECT_EQ(st, c.status) << test::dump();
        EXPECT_EQ(name, "IEND    ");
        support::UnitClose(kUnit);
    }
}

// A damage to a sequential file that its reading refuses where it lies: what it is, where it lies
// (0: nowhere), its kind (as the test tells), and the status of the read that meets it.
struct Damage {
    const char* name;
    int at;
    char kind;
    int status;
};

// Reads the records of AMATRIX, each of WORDS words (word w of record r being r * 100000 + w), from
// the sequential file at PATH: every record whole and as written, except that the last one, when
// LAST_STATUS is not 0, is refused with that status and no words.
float long_word(int record, int w) { return static_cast<float>(record * 100000 + w); }

void expect_long_records(const std::string& path, bool formatted, int words, int records, int last_status) {
    ASSERT_EQ(test::designate_sequential_input(kUnit, path, formatted), 0) << test::dump();
    std::vector<float> buf(static_cast<std::size_t>(words) + 10);
    for (int r = 1; r <= records; ++r) {
        std::string name(8, ' ');
        int nw = 0, st = 0;
        GREC73(name, nw, buf, static_cast<int>(buf.size()), st);
        if (r == records && last_status != 0) {
            EXPECT_EQ(st, last_status) << test::dump();
            EXPECT_EQ(nw, 0);
            break;
        }
        // Read whole; the group has no pointer table here.
        ASSERT_EQ(st, kNoPointerTable) << r << test::dump();
        ASSERT_EQ(name, "AMATRIX ");
        ASSERT_EQ(nw, words) << r;
        int wrong = 0;
        for (int w = 2; w <= words; ++w) wrong += buf[static_cast<std::size_t>(w - 1)] != long_word(r, w) ? 1 : 0;
        EXPECT_EQ(wrong, 0) << r;
    }
    support::UnitClose(kUnit);
}

// Records of ten thousand continuation cards across the 1 MiB read-ahead: the cards that the
// read-ahead holds are taken in runs, the card across its end one by one; either way the words
// as written, and a damaged card (not a number, a card of another length, the file ending at a
// card) refused wherever it lies, with the record before it read whole.
TEST(SequentialLongRecords, CardsAcrossTheReadAheadAreReadAsWritten) {
    constexpr int kWords = 40004;  // the first card's four words and 10 000 continuation cards
    constexpr int kRecords = 4;    // 1.28 MB: the fourth record lies across the first fill's end
    // Damage at continuation card `at` of the last record: 'n' not a number, 'i' / 'j' an infinity
    // first / last, 's' a shorter card, 'e' the file ends there.
    const Damage cases[] = {
        {"undamaged", 0, ' ', 0},
        {"not a number in the first fill", 100, 'n', -kUnformattedRead},
        {"not a number across the fill's end", 2765, 'n', -kUnformattedRead},
        {"not a number in the second fill", 6000, 'n', -kUnformattedRead},
        {"an infinity as the first number of a card", 200, 'i', -kUnformattedRead},
        {"a negative infinity as the last number of a card", 300, 'j', -kUnformattedRead},
        {"a short card in the first fill", 101, 's', -kUnformattedRead},
        {"a short card in the second fill", 9999, 's', -kUnformattedRead},
        {"the file ends at a card", 7000, 'e', -kEndOfFile},
    };
    const auto word = long_word;
    test::shared_standard();
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        test::reset_all();
        ASSERT_EQ(test::start_toolkit(), 0);
        const std::string path = test::temp_dir() + "/long_records.VQU";
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            auto record = [&](std::string_view name, const float* v, int n) {
                const auto bytes = static_cast<std::uint32_t>(8 + 4 * n);
                char head[8];
                std::memset(head, ' ', 8);
                std::memcpy(head, name.data(), name.size());
                out.write(reinterpret_cast<const char*>(&bytes), 4);
                out.write(head, 8);
                out.write(reinterpret_cast<const char*>(v), 4 * n);
                out.write(reinterpret_cast<const char*>(&bytes), 4);
            };
            for (int r = 1; r <= kRecords; ++r) {
                const float first[4] = {static_cast<float>(kWords), word(r, 2), word(r, 3), word(r, 4)};
                record("AMATRIX", first, 4);
                for (int k = 1; k <= (kWords - 4) / 4; ++k) {
                    float v[4];
                    for (int i = 0; i < 4; ++i) v[i] = word(r, 4 * k + 1 + i);
                    if (r == kRecords && k == c.at && c.kind == 'e') break;
                    if (r == kRecords && k == c.at && c.kind == 'n') v[2] = std::nanf("");
                    if (r == kRecords && k == c.at && c.kind == 'i') v[0] = std::numeric_limits<float>::infinity();
                    if (r == kRecords && k == c.at && c.kind == 'j') v[3] = -std::numeric_limits<float>::infinity();
                    record("", v, r == kRecords && k == c.at && c.kind == 's' ? 3 : 4);
                }
            }
        }
        expect_long_records(path, false, kWords, kRecords, c.at != 0 ? c.status : 0);
    }
}

// Short records of a head card and a few continuation cards, as the writers make them, over three
// fills of the read-ahead: each read as written (its name with NULs as blanks, every word's bits,
// the place of its first number in the file and the record kept for a partial read), however its
// cards lie against a fill's end; a damaged card refused where it lies, also a number that is not
// finite in the unused words of a record's last card, with the records before it read whole.
TEST(SequentialShortRecords, RecordsOfAFewCardsAreReadAsWrittenWhereverTheyLie) {
    constexpr int kRecords = 24000;
    // Damage to record `at`: 'p' not a number after its last word, 'n' not a number in a word, 'c' /
    // 'l' a wrong trailing / leading count of a continuation card, 'h' an infinity on the head card,
    // 'e' the file ends inside the record.
    const Damage cases[] = {
        {"undamaged", 0, ' ', 0},
        {"not a number after the last word of a record", 9001, 'p', -kUnformattedRead},
        {"not a number in a word", 15000, 'n', -kUnformattedRead},
        {"a continuation card's trailing count wrong", 12345, 'c', -kUnformattedRead},
        {"a continuation card's leading count wrong", 4321, 'l', -kUnformattedRead},
        {"an infinity on a head card", 777, 'h', -kUnformattedRead},
        {"the file ends inside a record", kRecords, 'e', -kEndOfFile},
    };
    // Record r has 4 + (r mod 11) words (a last card with one to four of them used); its words are
    // finite bit patterns of every kind (signed zeros, subnormals, the largest magnitudes).
    auto length = [](int r) { return 4 + r % 11 + (r % 997 == 0 ? 60 : 0); };
    auto bits = [](int r, int w) {
        std::uint32_t x = static_cast<std::uint32_t>(r) * 2654435761u ^ static_cast<std::uint32_t>(w) * 40503u;
        x ^= x >> 13;
        x *= 0x5bd1e995u;
        x ^= x >> 15;
        if ((x & 0x7F800000u) == 0x7F800000u) x &= ~0x00800000u;
        return x;
    };
    test::shared_standard();
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        test::reset_all();
        ASSERT_EQ(test::start_toolkit(), 0);
        const std::string path = test::temp_dir() + "/short_records.VQU";
        std::vector<std::int64_t> heads;  // where each record's head card starts
        std::vector<char> file;
        {
            auto put = [&](const void* p, std::size_t n) {
                const auto* b = static_cast<const char*>(p);
                file.insert(file.end(), b, b + n);
            };
            auto card = [&](const char* name, const std::uint32_t* v, std::uint32_t count, std::uint32_t tail) {
                put(&count, 4);
                put(name, 8);
                put(v, 16);
                put(&tail, 4);
            };
            for (int r = 1; r <= kRecords; ++r) {
                heads.push_back(static_cast<std::int64_t>(file.size()));
                const int n = length(r);
                const bool damaged = r == c.at;
                std::uint32_t v[4] = {std::bit_cast<std::uint32_t>(static_cast<float>(n)), bits(r, 2), bits(r, 3),
                                      bits(r, 4)};
                if (damaged && c.kind == 'h')
                    v[3] = std::bit_cast<std::uint32_t>(std::numeric_limits<float>::infinity());
                // Names of fewer than eight characters padded with NULs now and then.
                card(r % 3 == 0 ? "AMATRIX\0" : "AMATRIX ", v, 24, 24);
                const int cards = (n - 1) / 4;
                for (int k = 1; k <= cards; ++k) {
                    for (int i = 0; i < 4; ++i) v[i] = bits(r, 4 * k + 1 + i);
                    if (damaged && k == cards && c.kind == 'p') v[3] = 0x7FC00000u;
                    if (damaged && k == cards && c.kind == 'n') v[(n - 1) % 4] = 0xFF800001u;
                    if (damaged && k == cards && c.kind == 'e') break;
                    card("\0\0\0\0\0\0\0\0", v, damaged && k == 2 && c.kind == 'l' ? 28 : 24,
                         damaged && k == 1 && c.kind == 'c' ? 20 : 24);
                }
            }
            // The unused words of a last card are any finite numbers; a record ends where its length says.
            if (c.kind == 'p') {
                ASSERT_NE(length(c.at) % 4, 0);
            }
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(file.data(), static_cast<std::streamsize>(file.size()));
        }
        ASSERT_GT(file.size(), std::size_t{3} << 19);
        ASSERT_EQ(test::designate_sequential_input(kUnit, path, false), 0) << test::dump();
        std::vector<float> buf(100, -1.0F), part(100);
        const int last = c.at != 0 ? c.at : kRecords;
        for (int r = 1; r <= last; ++r) {
            std::string name(8, ' ');
            int nw = 0, st = 0;
            GREC73(name, nw, buf, static_cast<int>(buf.size()), st);
            if (r == c.at) {
                EXPECT_EQ(st, c.status) << test::dump();
                EXPECT_EQ(nw, 0);
                break;
            }
            ASSERT_EQ(st, kNoPointerTable) << r << test::dump();
            ASSERT_EQ(name, "AMATRIX ") << r;
            const int n = length(r);
            ASSERT_EQ(nw, n) << r;
            int wrong = 0;
            for (int w = 2; w <= n; ++w) wrong += std::bit_cast<std::uint32_t>(buf[std::size_t(w - 1)]) != bits(r, w);
            EXPECT_EQ(wrong, 0) << r;
            // Word w of the record lies at place + 32 ((w - 1) div 4) + 4 ((w - 1) mod 4).
            const std::int64_t place = input_file()->seq.place;
            EXPECT_EQ(place, heads[std::size_t(r - 1)] + 12) << r;
            if (place >= 0 &&
                static_cast<std::size_t>(place + 32 * ((n - 1) / 4) + 4 * ((n - 1) % 4) + 4) <= file.size()) {
                std::uint32_t at_place = 0;
                std::memcpy(&at_place, file.data() + place + 32 * ((n - 1) / 4) + 4 * ((n - 1) % 4), 4);
                EXPECT_EQ(at_place, bits(r, n)) << r;
            }
            // The record stays for a partial read: its words from the second on.
            int pn = 0, ps = 0;
            GREM73("AMATRIX", pn, {}, 0, 2, part, static_cast<int>(part.size()), ps);
            ASSERT_EQ(ps, 0) << r << test::dump();
            ASSERT_EQ(pn, n - 1) << r;
            EXPECT_TRUE(std::equal(part.begin(), part.begin() + pn, buf.begin() + 1, [](float a, float b) {
                return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
            })) << r;
        }
        support::UnitClose(kUnit);
    }
}

// The same for the cards of a formatted file (1.6 MB: the third record lies across the first fill's
// end): the plain continuation cards the read-ahead holds are read in runs, any other card one by
// one, each with the conversion and the checks of a card read alone: a card in another form of the
// numbers (a plain decimal, a D exponent, a line ended by CR LF) gives the words as written, a
// damaged one (not a number, a number beyond the single-precision range, the file ending at a card)
// is refused wherever it lies, with the records before it read whole.
TEST(SequentialLongRecords, FormattedCardsAcrossTheReadAheadAreReadAsWritten) {
    constexpr int kWords = 40004;
    constexpr int kRecords = 3;
    struct Case {
        const char* name;
        int card;   // continuation card of the last record that is not of the writers' form (0 none)
        char kind;  // 'p' plain decimal, 'd' D exponent, 'r' CR LF, 'h' a short head card and CR LF, 'n' not a
                    // number, 'o' overflow, 'e' the end
        int status;
    };
    const Case cases[] = {
        {"undamaged", 0, ' ', 0},
        {"a plain decimal in the first fill", 100, 'p', 0},
        {"a D exponent in the second fill", 4380, 'd', 0},
        {"a line ended by CR LF in the second fill", 9000, 'r', 0},
        {"the last record's head card of 71 columns ended by CR LF", 0, 'h', 0},
        {"not a number in the first fill", 100, 'n', -kFormattedRead},
        {"not a number in the second fill", 9000, 'n', -kFormattedRead},
        {"beyond single precision", 5000, 'o', -kFormattedRead},
        {"the file ends at a card", 7000, 'e', -kEndOfFile},
    };
    auto field = [](double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%16.8E", v);
        return std::string(text);
    };
    test::shared_standard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::reset_all();
        ASSERT_EQ(test::start_toolkit(), 0);
        const std::string path = test::temp_dir() + "/long_records.VQF";
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            for (int r = 1; r <= kRecords; ++r) {
                // A head card may end one column short, its last number a column to the left.
                const bool short_head = r == kRecords && c.kind == 'h';
                out << "AMATRIX " << field(kWords) << field(long_word(r, 2)) << field(long_word(r, 3))
                    << field(long_word(r, 4)).substr(short_head ? 1 : 0) << (short_head ? "\r\n" : "\n");
                for (int k = 1; k <= (kWords - 4) / 4; ++k) {
                    const bool odd = r == kRecords && k == c.card;
                    if (odd && c.kind == 'e') break;
                    std::string line = "        ";
                    for (int i = 0; i < 4; ++i) line += field(long_word(r, 4 * k + 1 + i));
                    if (odd && c.kind == 'p') {
                        char plain[32];
                        std::snprintf(plain, sizeof plain, "%16.1f", static_cast<double>(long_word(r, 4 * k + 2)));
                        line.replace(8 + 16, 16, plain);
                    }
                    if (odd && c.kind == 'd') line[8 + 16 + 12] = 'D';
                    if (odd && c.kind == 'n') line.replace(8 + 32, 16, "      1.0X00E+05");
                    if (odd && c.kind == 'o') line.replace(8 + 48, 16, field(1.0e39));
                    out << line << (odd && c.kind == 'r' ? "\r\n" : "\n");
                }
            }
        }
        expect_long_records(path, true, kWords, kRecords, c.status);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, Sequential, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Formatted" : "Unformatted"; });

}  // namespace
}  // namespace kalbro::interface_file
