// Writing the formatted and unformatted sequential kinds: number forms, the
// card layout against a text typed from the card tables, and round trips
// through the record reader.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <fstream>
#include <sstream>

#include "files/md_transfer.h"
#include "common/results_file_fixture.h"
#include "interface_file/partial_record_writer.h"
#include "interface_file/pointer_tables.h"
#include "interface_file/record_read.h"
#include "interface_file/record_store.h"
#include "interface_file/record_writer.h"
#include "interface_file/sequential_writer.h"
#include "support/unit_io.h"

namespace kalbro::interface_file {
namespace {

TEST(NumberForms, EachEditDescriptorOnItsOwn) {
    struct Case {
        double v;
        int width;
        const char* want;
    };
    const Case cases[] = {
        {1.0, 16, "  1.00000000E+00"},
        {-1.23e-4, 16, " -1.23000000E-04"},
        {1.0e100, 24, "  1.0000000000000000+100"},
        {-2.5, 24, " -2.5000000000000000E+00"},
        {0.0, 16, "  0.00000000E+00"},
    };
    for (const Case& c : cases) EXPECT_EQ(number_field(c.v, c.width), c.want) << c.v;
    EXPECT_EQ(fixed_field(5.0), "            5.00");
    EXPECT_EQ(fixed_field(static_cast<double>(24.16F)), "           24.16");
}

// Pads the text with blanks to the full length before converting it, so a short text fills as many
// words as a long one. The 43-word TEXT record relies on this: five leading words plus two lines
// of 19 words each.
std::vector<float> text_record_words(std::string_view text, std::size_t length) {
    std::string t(text);
    t.resize(length, ' ');
    std::vector<std::int32_t> w(24);
    I8 nw = 0;
    files::TXCV73(t, static_cast<I8>(length), w, nw, 1);
    std::vector<float> out;
    // The integer's bits are carried over unchanged. A numeric conversion would round large values
    // and the characters packed in them would be lost.
    for (I8 i = 0; i < nw; ++i) out.push_back(std::bit_cast<float>(w[static_cast<std::size_t>(i)]));
    return out;
}

std::vector<float> join(std::vector<float> a, const std::vector<float>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Written {
    std::string name;
    std::vector<float> words;
};

class Sequential : public ::testing::Test {
protected:
    void SetUp() override {
        test::reset_all();
        ASSERT_EQ(test::start_toolkit(), 0) << test::dump();
        dir = test::temp_dir();
    }
    // Runs after a failed assertion too, so the next test finds the unit number free.
    void TearDown() override { support::UnitClose(kUnit); }

    void designate_output(const std::string& path, bool formatted) {
        support::OpenSettings os;
        os.file = path;
        os.status = "REPLACE";
        os.form = formatted ? "FORMATTED" : "UNFORMATTED";
        ASSERT_EQ(support::UnitOpen(kUnit, os), 0);
        int in = 0, out = kUnit, st = -1;
        // Unit 0 is passed for input, so only the output side is designated. The unit is already
        // open at this point, with the same form that GSEL73 is told.
        GSEL73(in, "DEFAULT", out, formatted ? "FORMATTED" : "UNFORMATTED", 0, st);
        ASSERT_EQ(st, 0) << test::dump();
    }
    void designate_input(const std::string& path, bool formatted) {
        ASSERT_EQ(test::designate_sequential_input(kUnit, path, formatted), 0) << test::dump();
    }
    void declare(std::string_view name, std::vector<int> dims, int code) {
        // Starts away from zero, so that even a success status written by PTAB73 would be noticed.
        int st = 4711;
        PTAB73(name, dims, code, st);
        EXPECT_EQ(st, 4711) << "the status is left as the caller set it";
    }
    void put(std::string_view name, std::vector<float> r, bool keep = true) {
        int maxw = static_cast<int>(r.size()), st = -1;
        // PRES73 works on a copy, so the words remembered for the later comparison are the ones
        // the caller gave.
        std::vector<float> copy = r;
        PRES73(name, static_cast<int>(r.size()), copy, maxw, st);
        EXPECT_EQ(st, 0) << name << test::dump();
        // IEND is put with keep false because it reads back as a status. Remembering it would make
        // the expected list longer than the list of records read.
        if (keep) written.push_back({std::string(name), r});
    }

    // The records of the golden text, in order; IEND and FORMAT cards are
    // markers, not records.
    void write_all() {
        declare("GCOORD", {0}, 21);
        declare("RDSET0", {7}, 0);
        declare("RDRESREF", {10}, 1);
        declare("RDPAIR", {4, 6}, 22);
        declare("RDTRIP", {2, 3, 4}, 3);
        put("IDENT", {5, 1, 2, 3, 4});
        put("GCOORD", {5, 3, 1.5F, 2.5F, 3.5F});
        put("GCOORD", {9, 4, 1, 2, 3, 4, 5, 6, 7});
        put("MYREC", {10, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        put("TEXT",
            join(join({43, 0, 0, 2, 72}, text_record_words("PANEL MODEL", 72)), text_record_words("SECOND LINE", 72)));
        // Seven groups of ten digits and two letters make exactly 72 characters, so this line
        // needs no padding while "PANEL MODEL" does.
        const std::string line = std::string("0123456789") + "0123456789" + "0123456789" + "0123456789" + "0123456789" +
                                 "0123456789" + "0123456789" + "AB";
        const std::vector<float> td =
            join(join({0, 7, 109, 172}, text_record_words("NODE NAME", 9)), text_record_words(line, 72));
        std::vector<float> td_full = td;
        // The first word of a record holds its total length, itself included. Here it depends on
        // how many words the two texts take, so it is filled in once the record is complete.
        td_full[0] = static_cast<float>(td.size());
        put("TDNODE", td_full);
        put("IEND", {1, 0, 0, 0}, false);
        declare("RDD0", {3}, 200);
        put("MYREC", {6, 1.5F, -2.25F, 0.125F, 0.001F, 3});
        declare("RVSTRESS", {5, 3}, 252);
        declare("RDD3", {2, 2, 2}, 203);
        put("IEND", {0, 0, 0, 0}, false);
    }

    // Reads the stream back: records in order, with the markers' statuses.
    void read_back(std::vector<Written>& got, std::vector<int>& markers) {
        std::vector<float> buf(500);
        // Bounds the loop, so a reader that never reports the end gives a failed comparison and
        // not a hanging test.
        for (int guard = 0; guard < 100; ++guard) {
            std::string name(8, ' ');
            int nw = 0, st = -1;
            GREC73(name, nw, buf, 500, st);
            // A negative status also ends the reading. It is recorded, so it shows up as a
            // difference in the marker list.
            if (st == 7301 || st < 0) {
                markers.push_back(st);
                return;
            }
            if (st == 7302 || st == 7354) {
                markers.push_back(st);
                continue;
            }
            // GREC73 fills an eight-character name, while the written names carry no padding. An
            // all-blank name becomes empty, since npos + 1 wraps to 0.
            std::string trimmed = name.substr(0, name.find_last_not_of(' ') + 1);
            got.push_back({trimmed, std::vector<float>(buf.begin(), buf.begin() + nw)});
        }
    }

    static constexpr int kUnit = 31;
    std::string dir;
    std::vector<Written> written;
};

// Reads in binary mode so that line ends and record markers arrive byte for byte. A file that
// can't be opened yields an empty string.
std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST_F(Sequential, FormattedTextEqualsTheTypedCards) {
    const std::string path = dir + "/cards.VQF";
    designate_output(path, true);
    write_all();
    int st = -1;
    CLOS73(0, st);
    ASSERT_EQ(st, 0);
    EXPECT_FALSE(support::UnitIsConnected(kUnit)) << "formatted units are closed";
    const std::string want = file_text(std::string(KALBRO_TEST_DATA) + "/interface_file_writer/golden.vqf");
    const std::string got = file_text(path);
    EXPECT_EQ(got, want);
}

// The sizes are asserted before indexing, which keeps the loops within both vectors. Words are
// compared by bits because packed text may happen to form a NaN, which is unequal even to itself.
void expect_same(const std::vector<Written>& want, const std::vector<Written>& got) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].name, want[i].name) << i;
        ASSERT_EQ(got[i].words.size(), want[i].words.size()) << want[i].name;
        for (std::size_t k = 0; k < want[i].words.size(); ++k)
            EXPECT_EQ(std::bit_cast<std::uint32_t>(got[i].words[k]), std::bit_cast<std::uint32_t>(want[i].words[k]))
                << want[i].name << " word " << k + 1;
    }
}

TEST_F(Sequential, BothKindsReadBackUnchanged) {
    for (bool formatted : {true, false}) {
        SCOPED_TRACE(formatted ? "formatted" : "unformatted");
        // write_all appends to this list, so without the clear the second pass would expect the
        // records of both passes.
        written.clear();
        const std::string path = dir + (formatted ? "/rt.VQF" : "/rt.VQU");
        designate_output(path, formatted);
        write_all();
        int st = -1;
        CLOS73(0, st);
        // The same unit number is opened again for reading, so it has to be released first.
        support::UnitClose(kUnit);
        designate_input(path, formatted);
        std::vector<Written> got;
        std::vector<int> markers;
        read_back(got, markers);
        expect_same(written, got);
        // The inner IEND gives 7302 and the last one 7301. Three tables, with codes 200, 252 and
        // 203, are declared between them, matching the three 7354 entries; the five declared
        // earlier add none.
        EXPECT_EQ(markers, (std::vector<int>{7302, 7354, 7354, 7354, 7301})) << test::dump();
        CLOS73(0, st);
        support::UnitClose(kUnit);
    }
}

TEST_F(Sequential, UnformattedFramingIsFourByteMarkers) {
    const std::string path = dir + "/frame.VQU";
    designate_output(path, false);
    put("MYREC", {6, 1, 2, 3, 4, 5});
    int st = -1;
    CLOS73(0, st);
    support::UnitClose(kUnit);
    const std::string bytes = file_text(path);
    // First image: 8 characters and four 4-byte reals; then one continuation
    // image of the same shape with a blank name.
    ASSERT_EQ(bytes.size(), 2u * (4 + 24 + 4));
    std::int32_t head = 0, tail = 0;
    // Each image takes 32 bytes: a marker, 24 bytes of data and a second marker. The closing
    // marker is therefore at 4 + 24 = 28, and the second image's name at 32 + 4 = 36.
    std::memcpy(&head, bytes.data(), 4);
    std::memcpy(&tail, bytes.data() + 28, 4);
    EXPECT_EQ(head, 24);
    EXPECT_EQ(tail, 24);
    EXPECT_EQ(bytes.substr(4, 8), "MYREC   ");
    float w1 = 0;
    std::memcpy(&w1, bytes.data() + 12, 4);
    EXPECT_EQ(w1, 6.0F);
    EXPECT_EQ(bytes.substr(36, 8), "        ");
}

TEST_F(Sequential, CutRecordsKeepWholeCards) {
    const std::string path = dir + "/cut.VQF";
    designate_output(path, true);
    // A record whose length word promises 20 words, 10 given, MAXW 10: cut to 8.
    std::vector<float> r = {20, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    int maxw = 10, st = -1;
    // A card holds four words, so ten words fill two cards and leave two over. Those two are
    // dropped, maxw comes back as 8, and 7304 reports the cut.
    PRES73("MYREC", 10, r, maxw, st);
    EXPECT_EQ(st, 7304);
    EXPECT_EQ(maxw, 8);
    // The partial writer appends continuation cards of whole cards.
    std::vector<float> more = {1, 2, 3, 4, 5, 6};
    int nwr = 6;
    // Writing goes on at word 9, just after the eight already on cards. Of the six words offered
    // only one full card is taken, so nwr comes back as 4 and the file ends with three lines.
    PREM73("MYREC", 10, std::vector<int>{}, 0, 9, more, nwr, st);
    EXPECT_EQ(st, 7304);
    EXPECT_EQ(nwr, 4);
    CLOS73(0, st);
    const std::string text = file_text(path);
    int lines = 0;
    for (char c : text) lines += c == '\n';
    EXPECT_EQ(lines, 3);
}

TEST_F(Sequential, MaxwNeverReachesPastTheRecord) {
    const std::string path = dir + "/safe.VQF";
    designate_output(path, true);
    std::vector<float> r = {4, 1, 2, 3};
    // Both sizes passed claim far more than the four elements in r. The length word 4 must set the
    // limit, giving one card of 8 + 4 * 16 = 72 characters.
    int maxw = 1000, st = -1;
    PRES73("MYREC", 1000, r, maxw, st);
    EXPECT_EQ(st, 0);
    CLOS73(0, st);
    EXPECT_EQ(file_text(path), "MYREC     4.00000000E+00  1.00000000E+00  2.00000000E+00  3.00000000E+00\n");
}

}  // namespace
}  // namespace kalbro::interface_file
