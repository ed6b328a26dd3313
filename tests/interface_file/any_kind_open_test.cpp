// Opening results files of every kind: the sequential kinds are copied into
// a scratch direct-access file that reads as the direct file written
// directly.
#include <gtest/gtest.h>

#include <bit>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <fstream>
#include <map>
#include <sstream>

#include "common/results_file_fixture.h"
#include "files/source_words.h"
#include "interface_file/any_kind_open.h"
#include "interface_file/pointer_tables.h"
#include "interface_file/record_read.h"
#include "interface_file/record_store.h"
#include "interface_file/record_writer.h"
#include "interface_file/superelement_output.h"
#include "support/text_handling.h"
#include "support/unit_io.h"

namespace kalbro::interface_file {
namespace {

struct Rec {
    std::string name;
    std::vector<int> keys;
    std::vector<float> words;
};

// The model: superelement A (optionally with hierarchy records listing
// references 1 and 3) and superelement B.
std::vector<std::vector<Rec>> model(bool hierarchy) {
    std::vector<Rec> a, b;
    if (hierarchy) {
        a.push_back({"HIERARCH", {1}, {9, 1, 0, 0, 1, 0, 0, 1, 3}});
        a.push_back({"HIERARCH", {3}, {8, 3, 0, 0, 1, 0, 1, 0}});
    }
    a.push_back({"GCOORD", {1}, {5, 1, 0.5F, 1.5F, 2.5F}});
    a.push_back({"GCOORD", {2}, {5, 2, 3.5F, 4.5F, 5.5F}});
    a.push_back({"RDRESREF", {4}, {6, 4, 1, 0.25F, 7, 9}});
    a.push_back({"RVSTRESS", {1, 2}, {9, 1, 0, 0, 0, 2, 1.25F, -2.5F, 1.0e-3F}});
    b.push_back({"GCOORD", {1}, {5, 1, -1, -2, -3}});
    b.push_back({"RDRESREF", {2}, {5, 2, 8, 8, 8}});
    return {a, b};
}

void declare_all(int) {
    int st = 0;
    PTAB73("RDRESREF", std::vector<int>{4}, 1, st);
    PTAB73("RVSTRESS", std::vector<int>{2, 3}, 52, st);
}

void store_all(const std::vector<Rec>& recs) {
    for (const Rec& r : recs) {
        std::vector<float> w = r.words;
        int maxw = static_cast<int>(w.size()), st = -1;
        PRES73(r.name, static_cast<int>(w.size()), w, maxw, st);
        ASSERT_GE(st, 0) << r.name << test::dump();
    }
}

class AnyKind : public ::testing::Test {
protected:
    void SetUp() override {
        test::reset_all();
        chunk_table_reset();
        ASSERT_EQ(test::start_toolkit(), 0) << test::dump();
        dir = test::temp_dir();
    }
    void write_vqn(const std::string& stem, bool hierarchy) {
        std::string status = "NEW";
        OPEN73(2, "", dir + "/" + stem, ".VQN", status);
        ASSERT_NE(status, "ERROR");
        auto m = model(hierarchy);
        const int refs[2] = {1, hierarchy ? 3 : 2};
        for (int s = 0; s < 2; ++s) {
            declare_all(s);
            store_all(m[static_cast<std::size_t>(s)]);
            int st = -1;
            PSEL73(refs[s], st);
            ASSERT_EQ(st, 0) << test::dump();
        }
        int st = -1;
        CLOS73(0, st);
    }
    void write_sequential(const std::string& path, bool formatted, bool hierarchy) {
        write_sequential(path, formatted, model(hierarchy), declare_all);
    }
    // The superelements of M, each with its tables declared by DECLARE(its index) first.
    void write_sequential(const std::string& path, bool formatted, const std::vector<std::vector<Rec>>& m,
                          void (*declare)(int)) {
        support::OpenSettings os;
        os.file = path;
        os.status = "REPLACE";
        os.form = formatted ? "FORMATTED" : "UNFORMATTED";
        ASSERT_EQ(support::UnitOpen(41, os), 0);
        int in = 0, out = 41, st = -1;
        GSEL73(in, "DEFAULT", out, formatted ? "FORMATTED" : "UNFORMATTED", 0, st);
        for (int s = 0; s < static_cast<int>(m.size()); ++s) {
            declare(s);
            store_all(m[static_cast<std::size_t>(s)]);
            std::vector<float> end = {s == 0 ? 1.0F : 0.0F, 0, 0, 0};
            int maxw = 4;
            PRES73("IEND", 4, end, maxw, st);
        }
        CLOS73(0, st);
        support::UnitClose(41);
    }
    // Every record of the model reads back from superelement REF of the
    // current input file.
    void expect_superelement(int ref, const std::vector<Rec>& recs) {
        int r = ref, st = -1;
        CSEL73(r, st);
        ASSERT_EQ(st, 0) << "reference " << ref << test::dump();
        std::vector<float> buf(100);
        for (const Rec& want : recs) {
            int nw = 0;
            GRES73(want.name, nw, want.keys, static_cast<int>(want.keys.size()), buf, 100, st);
            ASSERT_GE(st, 0) << want.name << test::dump();
            ASSERT_EQ(nw, static_cast<int>(want.words.size())) << want.name;
            for (int i = 0; i < nw; ++i)
                EXPECT_EQ(std::bit_cast<std::uint32_t>(buf[static_cast<std::size_t>(i)]),
                          std::bit_cast<std::uint32_t>(want.words[static_cast<std::size_t>(i)]))
                    << want.name << " word " << i + 1;
        }
    }
    int entries_in_use() const {
        int n = 0;
        for (const auto& e : store().files) n += !e.kind.empty();
        return n;
    }
    std::string dir;
};

TEST_F(AnyKind, SequentialKindsReadAsTheDirectFile) {
    for (bool hierarchy : {true, false}) {
        for (bool formatted : {true, false}) {
            SCOPED_TRACE(std::string(formatted ? "VQF" : "VQU") + (hierarchy ? " with hierarchy" : " without"));
            const std::string stem = std::string("m") + (hierarchy ? "h" : "n");
            write_vqn(stem, hierarchy);
            write_sequential(dir + "/" + stem + (formatted ? ".VQF" : ".VQU"), formatted, hierarchy);
            std::string status = "READ";
            open_results_any_kind(1, "", dir + "/" + stem, formatted ? ".VQF" : ".VQU", status);
            ASSERT_EQ(status, "RESULTS") << test::dump();
            EXPECT_FALSE(support::UnitIsConnected(41));
            // The records' words stay in the file, of either kind.
            EXPECT_TRUE(files::HasWordSource(input_file()->unit));
            auto m = model(hierarchy);
            expect_superelement(1, m[0]);
            expect_superelement(hierarchy ? 3 : 2, m[1]);
            int st = 0;
            CLOS73(0, st);
            // The directly written file gives the same.
            status = "READ";
            OPEN73(1, "", dir + "/" + stem, ".VQN", status);
            ASSERT_EQ(status, "RESULTS");
            expect_superelement(1, m[0]);
            expect_superelement(hierarchy ? 3 : 2, m[1]);
            CLOS73(0, st);
        }
    }
}

TEST_F(AnyKind, DirectFileOpensAsForReading) {
    write_vqn("direct", true);
    std::string status = "READ";
    open_results_any_kind(1, "", dir + "/direct", ".VQN", status);
    EXPECT_EQ(status, "RESULTS");
    EXPECT_TRUE(input_is_direct());
    expect_superelement(3, model(true)[1]);
}

TEST_F(AnyKind, RepeatedOpensNeverFillTheFileTable) {
    write_sequential(dir + "/again.VQU", false, false);
    for (int i = 0; i < 12; ++i) {
        std::string status = "READ";
        open_results_any_kind(1, "", dir + "/again", ".VQU", status);
        ASSERT_EQ(status, "RESULTS") << "open " << i + 1 << test::dump();
        EXPECT_LE(entries_in_use(), 1);
        for (int u = 20; u <= 90; ++u) EXPECT_FALSE(support::UnitIsConnected(u)) << u;
    }
}

std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int files_in(const std::string& d) {
    int n = 0;
    if (DIR* h = ::opendir(d.c_str())) {
        while (dirent* e = ::readdir(h)) n += e->d_name[0] != '.';
        ::closedir(h);
    }
    return n;
}

TEST_F(AnyKind, DamagedFilesAnswerErrorAndLeaveNothingBehind) {
    write_sequential(dir + "/good.VQF", true, false);
    write_sequential(dir + "/good.VQU", false, false);
    const std::string vqf = read_all(dir + "/good.VQF");
    {
        std::ofstream out(dir + "/cut.VQF", std::ios::binary);
        out << vqf.substr(0, vqf.size() / 2 + 13);
    }
    std::string vqu = read_all(dir + "/good.VQU");
    vqu[vqu.size() - 1] ^= 0x7F;  // the last trailing marker disagrees
    {
        std::ofstream out(dir + "/bad.VQU", std::ios::binary);
        out << vqu;
    }
    const char* tmp = ::getenv("TMPDIR");
    const int before = tmp ? files_in(tmp) : 0;
    struct Case {
        const char* stem;
        const char* ext;
    };
    for (const Case& c : {Case{"missing", ".VQF"}, Case{"cut", ".VQF"}, Case{"bad", ".VQU"}}) {
        SCOPED_TRACE(c.stem);
        std::string status = "READ";
        open_results_any_kind(1, "", dir + "/" + c.stem, c.ext, status);
        EXPECT_EQ(status, "ERROR");
        EXPECT_EQ(entries_in_use(), 0);
        for (int u = 20; u <= 90; ++u) EXPECT_FALSE(support::UnitIsConnected(u)) << u;
        if (tmp) {
            EXPECT_EQ(files_in(tmp), before);
        }
    }
    // A good file still opens afterwards.
    std::string status = "READ";
    open_results_any_kind(1, "", dir + "/good", ".VQU", status);
    EXPECT_EQ(status, "RESULTS") << test::dump();
}

// The open keeps the pointer-table entries of the records it copies in memory and writes them
// together. Records of one group by the thousand (several runs of entries), a key past the declared
// table (the table widened in the middle of the copy, its entries copied), a key given twice (the
// second refused, the first kept) and a second superelement with a group of the same names: every
// record reads as written, of either kind.
TEST_F(AnyKind, RecordsOfTablesWidenedDuringTheCopyReadAsWritten) {
    // The records as the file gives them, and as they read back (the second of key 7 refused).
    std::vector<std::vector<Rec>> written(2), m(2);
    for (int k = 1; k <= 1500; ++k)
        m[0].push_back({"RDRESREF", {k}, {6, static_cast<float>(k), 1, 0.25F * static_cast<float>(k), 7, 9}});
    m[0].push_back({"RDRESREF", {2400}, {5, 2400, 2, 2, 2}});
    written[0] = m[0];
    written[0].push_back({"RDRESREF", {7}, {5, 7, 99, 99, 99}});
    for (int k = 1501; k <= 1600; ++k) m[0].push_back({"RDRESREF", {k}, {5, static_cast<float>(k), 3, 3, 3}});
    for (int e = 1; e <= 40; ++e)
        for (int c = 1; c <= 30; ++c)
            m[0].push_back({"RVSTRESS",
                            {e, c},
                            {9, static_cast<float>(e), 0, 0, 0, static_cast<float>(c), 1.25F * static_cast<float>(e),
                             -2.5F, static_cast<float>(c)}});
    written[0].insert(written[0].end(), m[0].begin() + 1501, m[0].end());
    for (int k = 700; k >= 1; --k) m[1].push_back({"RDRESREF", {k}, {5, static_cast<float>(k), -1, -2, -3}});
    written[1] = m[1];
    // Declared smaller than the keys that come: 1500 of RDRESREF, 20 by 10 of RVSTRESS.
    auto declare = [](int s) {
        int st = 0;
        PTAB73("RDRESREF", std::vector<int>{s == 0 ? 1500 : 700}, 1, st);
        PTAB73("RVSTRESS", std::vector<int>{20, 10}, 52, st);
    };
    for (bool formatted : {false, true}) {
        SCOPED_TRACE(formatted ? "VQF" : "VQU");
        write_sequential(dir + "/wide" + (formatted ? ".VQF" : ".VQU"), formatted, written, declare);
        int st = 0;
        std::string status = "READ";
        open_results_any_kind(1, "", dir + "/wide", formatted ? ".VQF" : ".VQU", status);
        ASSERT_EQ(status, "RESULTS") << test::dump();
        expect_superelement(1, m[0]);
        expect_superelement(2, m[1]);
        CLOS73(0, st);
    }
}

// Records of a two-key group by the thousand over several fills of the read-ahead, their runs broken
// now and then by a record of another group or a text record, each of 4 to 14 words (so that runs and records lie
// every way against a fill's end): the copy reads every record as written, and a damaged card in
// the middle of a run ends the open where it lies, naming the record before it.
TEST_F(AnyKind, RunsOfCommonRecordsReadAsWrittenAndStopAtADamagedCard) {
    constexpr int kElements = 500, kCases = 40;
    std::vector<std::vector<Rec>> m(1);
    for (int e = 1; e <= kElements; ++e) {
        if (e % 37 == 0) m[0].push_back({"GCOORD", {e}, {5, static_cast<float>(e), 0.5F, -1.5F, 2.5F}});
        for (int c = 1; c <= kCases; ++c) {
            const int n = 4 + (e * kCases + c) % 11;
            Rec r{"RVSTRESS", {e, c}, {static_cast<float>(n), static_cast<float>(e), static_cast<float>(c)}};
            for (int w = 4; w <= n; ++w) r.words.push_back(std::bit_cast<float>(0x3F000000u + 977u * e + 31u * c + w));
            m[0].push_back(r);
        }
    }
    auto declare = [](int) {
        int st = 0;
        PTAB73("RVSTRESS", std::vector<int>{kElements, kCases}, 2, st);
    };
    // A text record of no lines in the middle of a run, its first number one that a record's length
    // could be: read as text, not as a record of five words.
    std::vector<std::vector<Rec>> written = m;
    written[0].insert(written[0].begin() + 3000, Rec{"TEXT", {}, {43, 5, 0, 0, 72}});
    write_sequential(dir + "/runs.VQU", false, written, declare);
    const std::string good = read_all(dir + "/runs.VQU");
    ASSERT_GT(good.size(), std::size_t{3} << 19);
    // The head card of record RVSTRESS (E, C) and what is put in place of a word of a card of it.
    auto head_of = [&](int e, int c) {
        std::array<float, 4> v{};
        for (std::size_t at = 0; at + 32 <= good.size(); at += 32) {
            if (good.compare(at + 4, 8, "RVSTRESS") != 0) continue;
            std::memcpy(v.data(), good.data() + at + 12, 16);
            if (v[1] == static_cast<float>(e) && v[2] == static_cast<float>(c)) return at;
        }
        return std::string::npos;
    };
    struct Damage {
        const char* name;
        std::size_t card;     // of the record (0 its head card)
        std::size_t offset;   // in the card
        std::uint32_t value;  // put there
        bool stray = false;   // a card of no name after the record instead, ignored with a message
    };
    const Damage cases[] = {
        {"undamaged", 0, 0, 0},
        {"not a number in a continuation card", 1, 12 + 8, 0x7FC00000u},
        {"an infinity on the head card", 0, 12 + 12, 0x7F800000u},
        {"a continuation card's leading count wrong", 2, 0, 28},
        {"a continuation card's trailing count wrong", 1, 28, 20},
        {"a stray card of no name after a record", 0, 0, 0, true},
    };
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.name);
        std::string bytes = good;
        const bool damaged = d.card != 0 || d.value != 0;
        // Record (250, 8), of 13 words: the middle of a run, in the second fill of the read-ahead.
        const std::size_t at = head_of(250, 8);
        ASSERT_NE(at, std::string::npos);
        ASSERT_GT(at, std::size_t{1} << 19);
        if (damaged) std::memcpy(bytes.data() + at + 32 * d.card + d.offset, &d.value, 4);
        if (d.stray) {
            std::array<char, 32> card{};
            const std::uint32_t count = 24;
            const std::array<float, 4> v = {6, 1, 2, 3};
            std::memcpy(card.data(), &count, 4);
            std::memcpy(card.data() + 12, v.data(), 16);
            std::memcpy(card.data() + 28, &count, 4);
            bytes.insert(at + 4 * 32, card.data(), card.size());
        }
        {
            std::ofstream out(dir + "/run_case.VQU", std::ios::binary | std::ios::trunc);
            out << bytes;
        }
        std::string status = "READ";
        open_results_any_kind(1, "", dir + "/run_case", ".VQU", status);
        if (!damaged) {
            ASSERT_EQ(status, "RESULTS") << test::dump();
            EXPECT_EQ(test::count_lines("Unsupported data type ignored."), d.stray ? 1 : 0);
            expect_superelement(1, m[0]);
            int st = 0;
            CLOS73(0, st);
            continue;
        }
        EXPECT_EQ(status, "ERROR");
        EXPECT_EQ(any_kind_failure().rfind("a card after record RVSTRESS cannot be read", 0), 0u) << any_kind_failure();
        EXPECT_EQ(entries_in_use(), 0);
    }
}

// Descriptors of this process open on a file whose path holds NAME (a removed one's too).
int descriptors_on(const std::string& name) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        n += std::filesystem::read_symlink(e.path(), ec).string().find(name) != std::string::npos;
    }
    return n;
}

// Numbers of other forms on a formatted file's plain cards (a D exponent, a lower-case one, no
// exponent) stay on the cards and are read from them again as the open read them: the model reads
// as written.
TEST_F(AnyKind, NumbersOfOtherFormsOnPlainCardsReadAgainAsTheOpenReadThem) {
    write_sequential(dir + "/forms.VQF", true, false);
    std::string text = read_all(dir + "/forms.VQF");
    const struct {
        const char* was;
        const char* now;
    } changes[] = {
        {"RDRESREF  6.00000000E+00  4.00000000E+00", "RDRESREF             6.0           4.0D0"},
        {"          7.00000000E+00  9.00000000E+00\n", "          7.00000000e+00       9.0000D+0\n"},
    };
    for (const auto& c : changes) {
        const std::size_t at = text.find(c.was);
        ASSERT_NE(at, std::string::npos) << c.was;
        text.replace(at, std::string(c.was).size(), c.now);
    }
    for (const bool cut : {true, false}) {
        {
            std::ofstream out(dir + "/forms.VQF", std::ios::binary);
            out << text;
        }
        std::string status = "READ";
        open_results_any_kind(1, "", dir + "/forms", ".VQF", status);
        ASSERT_EQ(status, "RESULTS") << test::dump();
        ASSERT_TRUE(files::HasWordSource(input_file()->unit));
        if (cut) {
            // The record's words are on its cards: with the file cut short they cannot be read.
            ASSERT_EQ(::truncate((dir + "/forms.VQF").c_str(), 300), 0);
            int r = 1, st = -1, nw = 0;
            CSEL73(r, st);
            std::vector<float> buf(100);
            GRES73("RDRESREF", nw, std::vector<int>{4}, 1, buf, 100, st);
            EXPECT_LT(st, 0);
            files::dhs().IERR = 0;
        } else {
            expect_superelement(1, model(false)[0]);
            expect_superelement(2, model(false)[1]);
        }
        int st = 0;
        CLOS73(0, st);
    }
}

// The words of a results file's records are read from it when they are asked for, the numbers of
// a formatted file's cards converted as the open converted them: a file changed after the open
// fails the read with a status and a cause that says so, never with other words (a number written
// over on a card with the file's time set back too); one removed is still read as it was opened.
TEST_F(AnyKind, AFileChangedAfterTheOpenFailsItsReadsWithTheCause) {
    for (const std::string ext : {".VQU", ".VQF"}) {
        SCOPED_TRACE(ext);
        const bool formatted = ext == ".VQF";
        write_sequential(dir + "/good" + ext, formatted, false);
        const std::string good = read_all(dir + "/good" + ext);
        const std::string size = support::GroupedDigits(static_cast<std::int64_t>(good.size()));
        // The card of the record read below (its first number 6, the record's length).
        const std::size_t card = good.find("RDRESREF  6.00000000E+00");
        if (formatted) {
            ASSERT_NE(card, std::string::npos) << good;
        }
        const struct {
            const char* change;
            const char* cause;
            bool formatted_only;
        } cases[] = {
            {"cut short", "has changed since it was opened: it had @ bytes, it has 300 now. Open it again.", false},
            {"written over", "has changed since it was opened: it was written to after the open. Open it again.",
             false},
            {"a number written over",
             "has changed since it was opened: a number on its card at byte # no longer reads as it did. Open it again.",
             true},
            {"removed", "", false},
            {"left alone", "", false},
        };
        const std::string path = dir + "/changed" + ext;
        for (const auto& c : cases) {
            if (c.formatted_only && !formatted) continue;
            SCOPED_TRACE(c.change);
            {
                std::ofstream out(path, std::ios::binary);
                out << good;
            }
            std::string status = "READ";
            open_results_any_kind(1, "", dir + "/changed", ext, status);
            ASSERT_EQ(status, "RESULTS") << test::dump();
            ASSERT_TRUE(files::HasWordSource(input_file()->unit));
            const std::string change = c.change;
            if (change == "cut short") {
                ASSERT_EQ(::truncate(path.c_str(), 300), 0);
            }
            if (change == "written over") {
                std::fstream io(path, std::ios::binary | std::ios::in | std::ios::out);
                io.seekp(static_cast<std::streamoff>(good.size() / 2));
                io.put(good[good.size() / 2]);  // the same byte: only the file's time changes
                io.close();
                const timespec later[2] = {{0, UTIME_OMIT}, {::time(nullptr) + 5, 0}};
                ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), later, 0), 0);
            }
            if (change == "a number written over") {
                struct stat was {};
                ASSERT_EQ(::stat(path.c_str(), &was), 0);
                std::fstream io(path, std::ios::binary | std::ios::in | std::ios::out);
                io.seekp(static_cast<std::streamoff>(card + 8 + 16 + 6));  // a digit of its second number
                io.put('x');
                io.close();
                const timespec back[2] = {{0, UTIME_OMIT}, was.st_mtim};
                ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), back, 0), 0);
            }
            if (change == "removed") {
                ASSERT_EQ(::unlink(path.c_str()), 0);
            }
            forget_read_failure();
            std::string cause = c.cause;
            if (const auto at = cause.find('@'); at != std::string::npos) cause.replace(at, 1, size);
            if (const auto at = cause.find('#'); at != std::string::npos)
                cause.replace(at, 1, support::GroupedDigits(static_cast<std::int64_t>(card)));
            if (cause.empty()) {
                expect_superelement(1, model(false)[0]);
            } else {
                int r = 1, st = -1, nw = 0;
                CSEL73(r, st);
                std::vector<float> buf(100);
                GRES73("RDRESREF", nw, std::vector<int>{4}, 1, buf, 100, st);
                EXPECT_LT(st, 0);
                EXPECT_EQ(read_failure_cause(path, st), cause);
                files::dhs().IERR = 0;
            }
            EXPECT_EQ(descriptors_on("changed" + ext), 1);
            int st = 0;
            CLOS73(0, st);
            // The file the open kept for its words is let go with the scratch file.
            EXPECT_EQ(descriptors_on("changed" + ext), 0);
        }
    }
}

}  // namespace
}  // namespace kalbro::interface_file
