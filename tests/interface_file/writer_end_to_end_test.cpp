// Writing a direct-access results file as a converter does, and reading it
// back through the readers: pointer tables, records of every type, type-5
// chains, long double-precision records, texts, superelements.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>

#include "files/allocation.h"
#include "files/dhs_control.h"
#include "files/md_transfer.h"
#include "common/results_file_fixture.h"
#include "interface_file/partial_record_writer.h"
#include "interface_file/pointer_tables.h"
#include "interface_file/record_delete.h"
#include "interface_file/record_read.h"
#include "interface_file/record_store.h"
#include "interface_file/record_writer.h"
#include "interface_file/superelement_output.h"
#include "interface_file/text_groups.h"

namespace kalbro::interface_file {
namespace {

using I8 = std::int64_t;

// The length in front counts itself, so three values give a record of four words.
std::vector<float> rec(std::vector<float> v) {
    v.insert(v.begin(), static_cast<float>(v.size() + 1));
    return v;
}

// Returns the status of PRES73: 0 for stored, positive for a notice or a refused duplicate,
// negative for an error.
int put(std::string_view name, std::vector<float> r) {
    int maxw = static_cast<int>(r.size()), st = -1;
    PRES73(name, static_cast<int>(r.size()), r, maxw, st);
    return st;
}

// dims has one size for each key, and the last digit of code is the number of keys. The digits
// before it are record type and precision, so 252 is a two-key type-5 table of precision 2.
int declare(std::string_view name, std::vector<int> dims, int code) {
    int st = -1;
    PTAB73(name, dims, code, st);
    return st;
}

std::vector<float> get(std::string_view name, std::vector<int> keys, int& st) {
    // Room for the longest record used here, 3001 words, with space to spare.
    std::vector<float> buf(5000);
    int nw = 0;
    GRES73(name, nw, keys, static_cast<int>(keys.size()), buf, static_cast<int>(buf.size()), st);
    // A negative word count gives an empty vector, which then fails the comparison instead of the
    // resize.
    buf.resize(static_cast<std::size_t>(std::max(nw, 0)));
    return buf;
}

std::vector<float> line_words(std::string_view text, std::size_t length) {
    std::string t(text);
    // Shorter text is filled with blanks and longer text cut, so the line always has the length
    // announced in the record.
    t.resize(length, ' ');
    // 24 words hold at most 96 characters; the longest line used here has 72.
    std::vector<std::int32_t> w(24);
    I8 nw = 0;
    files::TXCV73(t, static_cast<I8>(length), w, nw, 1);
    std::vector<float> out;
    // The bits are carried over unchanged. A numeric conversion would round large integers and
    // destroy the characters.
    for (I8 i = 0; i < nw; ++i) out.push_back(std::bit_cast<float>(w[static_cast<std::size_t>(i)]));
    return out;
}

class Writer : public ::testing::Test {
protected:
    void SetUp() override {
        test::reset_all();
        chunk_table_reset();
        ASSERT_EQ(test::start_toolkit(), 0) << test::dump();
        dir = test::temp_dir();
    }
    // A failed assertion returns from this helper only, not from the test that called it.
    void open_new(const std::string& stem) {
        std::string status = "NEW";
        OPEN73(1, "", dir + "/" + stem, ".VQN", status);
        ASSERT_NE(status, "ERROR") << test::dump();
    }
    void reopen(const std::string& stem, int ref) {
        int st = 0;
        // Closing first makes sure that what follows is read from the finished file and not from
        // tables still in memory.
        CLOS73(0, st);
        ASSERT_EQ(st, 0) << test::dump();
        std::string status = "READ";
        OPEN73(1, "", dir + "/" + stem, ".VQN", status);
        ASSERT_EQ(status, "RESULTS") << test::dump();
        int r = ref;
        // Records are looked up in the selected superelement, so a reference has to be chosen
        // before any get.
        CSEL73(r, st);
        ASSERT_EQ(st, 0) << test::dump();
    }
    std::string dir;
};

TEST_F(Writer, TwoSuperelementsReadBackWordForWord) {
    open_new("two");
    // Temporary one-key table (predefined name), a declared one-key table and
    // a second record under one key.
    EXPECT_EQ(put("GCOORD", rec({3, 1.5F, 2.5F, 3.5F})), 0) << test::dump();
    // Key 1 after key 3: keys may arrive in any order.
    EXPECT_EQ(put("GCOORD", rec({1, 0.5F, 0.25F, 0.125F})), 0);
    EXPECT_EQ(declare("RDRESREF", {4}, 1), 0) << test::dump();
    EXPECT_EQ(put("RDRESREF", rec({2, 7, 8, 9, 10})), 0) << test::dump();
    // Key 2 is taken in a type-1 table, so the second record is refused. In the type-5 table below
    // a repeated key extends a chain instead.
    EXPECT_EQ(put("RDRESREF", rec({2, 1, 1, 1, 1})), 7307);
    EXPECT_TRUE(test::has_line("Record is already established."));
    // Records of type 2 numbered in order of arrival.
    EXPECT_EQ(put("IDENT", rec({11, 12, 13})), 0) << test::dump();
    EXPECT_EQ(put("IDENT", rec({21, 22, 23})), 0);
    // A two-key type-5 chain of precision 2, and a long precision-2 record.
    EXPECT_EQ(declare("RVSTRESS", {2, 3}, 252), 0) << test::dump();
    // Type 5 takes its keys from words 2 and 6, here 1 and 2. b has the same keys but one word
    // more, so the records of a chain may differ in length.
    std::vector<float> a = rec({1, 0, 0, 0, 2, 4.25F, -1.0e-3F});
    std::vector<float> b = rec({1, 0, 0, 0, 2, 5.5F, 6.5F, 7.5F});
    EXPECT_EQ(put("RVSTRESS", a), 0) << test::dump();
    EXPECT_EQ(put("RVSTRESS", b), 0) << test::dump();
    std::vector<float> big(3001);
    big[0] = 3001;
    big[1] = 1;
    // Multiples of one half up to 1500 are exact in a float, so the record can be compared for
    // equality after storage in double precision.
    for (std::size_t i = 2; i < big.size(); ++i) big[i] = static_cast<float>(i) * 0.5F;
    EXPECT_EQ(declare("RVLONG", {2}, 201), 0) << test::dump();
    EXPECT_EQ(put("RVLONG", big), 0) << test::dump();
    int st = -1;
    PSEL73(1, st);
    ASSERT_EQ(st, 0) << test::dump();
    // Second superelement.
    EXPECT_EQ(put("GCOORD", rec({1, 9, 9, 9})), 0) << test::dump();
    PSEL73(2, st);
    ASSERT_EQ(st, 0) << test::dump();
    // Reference 1 again: one RESULTS record, now naming the newest directory.
    EXPECT_EQ(put("GNODE", rec({1, 1, 1})), 0) << test::dump();
    PSEL73(1, st);
    // 7342 is a notice that the reference was there already; the new directory is stored all the
    // same.
    EXPECT_EQ(st, 7342) << test::dump();

    reopen("two", 2);
    {
        auto r = get("GCOORD", {1}, st);
        ASSERT_EQ(st, 0) << test::dump();
        // The values of reference 2 and not the 0.5, 0.25, 0.125 stored under the same key for
        // reference 1.
        EXPECT_EQ(r, rec({1, 9, 9, 9}));
    }
    {
        int r1 = 1;
        // Another superelement can be selected without opening the file again.
        CSEL73(r1, st);
        ASSERT_EQ(st, 0) << test::dump();
        EXPECT_EQ(get("GNODE", {1}, st), rec({1, 1, 1})) << "the newest directory of reference 1";
        ASSERT_EQ(st, 0) << test::dump();
    }
}

TEST_F(Writer, FirstSuperelementRecordsAfterReopen) {
    open_new("one");
    EXPECT_EQ(put("GCOORD", rec({3, 1.5F, 2.5F, 3.5F})), 0) << test::dump();
    EXPECT_EQ(put("GCOORD", rec({1, 0.5F, 0.25F, 0.125F})), 0);
    EXPECT_EQ(declare("RDRESREF", {4}, 1), 0);
    EXPECT_EQ(put("RDRESREF", rec({2, 7, 8, 9, 10})), 0);
    EXPECT_EQ(put("IDENT", rec({11, 12, 13})), 0);
    EXPECT_EQ(put("IDENT", rec({21, 22, 23})), 0);
    // Sizes 2 and 3 bound the first and the second key; the records below use 1 and 2.
    EXPECT_EQ(declare("RVSTRESS", {2, 3}, 252), 0);
    std::vector<float> a = rec({1, 0, 0, 0, 2, 4.25F, -1.0e-3F});
    std::vector<float> b = rec({1, 0, 0, 0, 2, 5.5F, 6.5F, 7.5F});
    EXPECT_EQ(put("RVSTRESS", a), 0);
    EXPECT_EQ(put("RVSTRESS", b), 0);
    std::vector<float> big(3001);
    big[0] = 3001;
    big[1] = 1;
    for (std::size_t i = 2; i < big.size(); ++i) big[i] = static_cast<float>(i) * 0.5F;
    EXPECT_EQ(declare("RVLONG", {2}, 201), 0);
    EXPECT_EQ(put("RVLONG", big), 0);
    // A TEXT record and a text data group.
    std::vector<float> text = {0, 0, 0, 1, 72};
    for (float w : line_words("FIRST TEXT LINE", 72)) text.push_back(w);
    // The first word was a placeholder, since the length is known only once the line's words are
    // appended.
    text[0] = static_cast<float>(text.size());
    EXPECT_EQ(put("TEXT", text), 0) << test::dump();
    // The second word is the key, 3, under which GTXT73 asks for the text below.
    std::vector<float> td = {0, 3, 104, 172};
    for (float w : line_words("NODE", 4)) td.push_back(w);
    for (float w : line_words("A LINE OF THE NODE TEXT", 72)) td.push_back(w);
    td[0] = static_cast<float>(td.size());
    EXPECT_EQ(put("TDNODE", td), 0) << test::dump();
    int st = -1;
    // Stores the directory under reference 1, which the selection after reopening depends on.
    PSEL73(1, st);
    ASSERT_EQ(st, 0) << test::dump();
    reopen("one", 1);
    {
        // Both strings are given their full size beforehand: 8 characters for the name and one
        // line of 72.
        std::string cname(8, ' '), lines(72, ' ');
        int nname = 0, nlines = 0;
        GTXT73("TDNODE", std::vector<int>{3}, 1, cname, nname, 1, 72, lines, nlines, st);
        // Notices are positive and accepted here; just a negative status is an error.
        EXPECT_GE(st, 0) << test::dump();
        EXPECT_EQ(cname.substr(0, 4), "NODE");
        EXPECT_EQ(nlines, 1);
        EXPECT_EQ(lines.substr(0, 23), "A LINE OF THE NODE TEXT");
        // Read under key 1 although its second word is 0: the key does not come from that word.
        EXPECT_EQ(get("TEXT", {1}, st), text);
    }

    EXPECT_EQ(get("GCOORD", {3}, st), rec({3, 1.5F, 2.5F, 3.5F}));
    EXPECT_EQ(st, 0) << test::dump();
    EXPECT_EQ(get("GCOORD", {1}, st), rec({1, 0.5F, 0.25F, 0.125F}));
    EXPECT_EQ(get("RDRESREF", {2}, st), rec({2, 7, 8, 9, 10}));
    // The keys are the numbers of arrival, 1 and 2, and not the leading values 11 and 21.
    EXPECT_EQ(get("IDENT", {1}, st), rec({11, 12, 13}));
    EXPECT_EQ(get("IDENT", {2}, st), rec({21, 22, 23}));
    // The entry leads to the record stored first; 7351 tells that another follows.
    EXPECT_EQ(get("RVSTRESS", {1, 2}, st), a);
    EXPECT_EQ(st, 7351) << test::dump();
    std::vector<float> buf(100);
    std::string name = "RVSTRESS";
    int nw = 0;
    // Continues the chain from the record just read, so no other read may be put between the two
    // calls.
    GREC73(name, nw, buf, 100, st);
    EXPECT_EQ(st, 7352);
    buf.resize(static_cast<std::size_t>(nw));
    EXPECT_EQ(buf, b);
    // Each float survives the way through double precision unchanged, so all 3001 words must match
    // exactly.
    EXPECT_EQ(get("RVLONG", {1}, st), big);
    EXPECT_EQ(st, 0) << test::dump();
}

}  // namespace
}  // namespace kalbro::interface_file
