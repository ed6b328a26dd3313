// The public routines over a direct-access file built word by word: open,
// select, counts, records, walks, partial records, texts and the toolkit.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "files/cio.h"
#include "files/dhs_control.h"
#include "common/results_file_fixture.h"
#include "interface_file/record_read.h"
#include "interface_file/record_store.h"
#include "interface_file/text_groups.h"
#include "interface_file/toolkit.h"

namespace kalbro::interface_file {
namespace {

using test::Group;

// Checks the read routines against the standard fixture, which holds the records the file was
// built from and so gives the expected values. SetUp resets the shared state, starts the toolkit,
// copies the standard file to a temporary folder, opens it and selects the first superelement, and
// the tests rely on that selection. Data is then fetched by key, by walking a group, in parts, as
// text or through the toolkit routines, and compared with the fixture or with literal values. The
// open file, the selection and the walk position live outside the class, so the order of calls
// within a test matters.
class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(fx.path.empty());
        test::reset_all();
        ASSERT_EQ(test::start_toolkit(), 0) << test::dump();
        dir = test::temp_dir();
        test::copy_standard(dir + "/model.VQN");
        std::string status = "READ";
        OPEN73(1, "", dir + "/model", ".VQN", status);
        // The status string goes in as the requested mode and comes back as the outcome, so it has
        // to be a variable that is set again before each open.
        ASSERT_EQ(status, "RESULTS") << test::dump();
        int ref = 0, st = -1;
        // A reference number of 0 is replaced by the one that was selected, here 1.
        CSEL73(ref, st);
        ASSERT_EQ(st, 0) << test::dump();
        ASSERT_EQ(ref, 1);
    }
    std::string dir;
    const test::StandardFixture& fx = test::shared_standard();
};

std::vector<int> key_args(const Group& g, const std::array<int, 3>& k) {
    // A group without keys still passes one key, because at least one element is taken. With two
    // keys, {2, 4, 0} becomes {2, 4}.
    return std::vector<int>(k.begin(), k.begin() + std::max(g.keys, 1));
}

// Words are compared as bit patterns, so a NaN can match itself and 0.0 differs from -0.0. The
// length check comes first and leaves this helper on a mismatch, which keeps the loop from
// comparing words that were not delivered.
void expect_record(const Group& g, const std::vector<std::uint32_t>& want, std::span<const float> got, int nw) {
    ASSERT_EQ(nw, static_cast<int>(want.size())) << g.name;
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(got[i]), want[i]) << g.name << " word " << i + 1;
}

TEST_F(EndToEnd, EveryRecordOfEveryGroupReadsBackByKey) {
    for (auto& [name, g] : fx.b.by_name(0)) {
        int nrec = 0, nref = -1, st = -1;
        std::array<int, 3> nmax{};
        GNRC73(name, nrec, nmax, nref, st);
        ASSERT_EQ(st, 0) << name << test::dump();
        EXPECT_EQ(nref, g->keys) << name;
        // Several records can be chained under one key, so the expected count adds up the chain
        // lengths instead of counting keys.
        int expected = 0;
        for (auto& [k, r] : g->bits) expected += static_cast<int>(r.size());
        for (auto& [k, r] : g->values) expected += static_cast<int>(r.size());
        EXPECT_EQ(nrec, expected) << name;
        for (int i = 0; i < std::max(g->keys, 1); ++i)
            EXPECT_EQ(nmax[static_cast<std::size_t>(i)], g->highest[static_cast<std::size_t>(i)]) << name;
        // 2000 words leave room for the longest record that these tests name, the 1500 words of
        // RVNODDIS.
        std::vector<float> buf(2000);
        for (auto& [k, recs] : g->bits) {
            int nw = 0;
            const auto keys = key_args(*g, k);
            GRES73(name, nw, keys, static_cast<int>(keys.size()), buf, 2000, st);
            // For record type 5 a successful read also tells whether more records follow under the
            // same key: 7351 if there are, 7352 if this is the last. A plain 0 is expected for the
            // other types.
            if (g->record_type() == 5) {
                EXPECT_EQ(st, recs.size() > 1 ? 7351 : 7352) << name;
            } else {
                ASSERT_EQ(st, 0) << name << test::dump();
            }
            // Reading by key delivers the first record of a chain, hence the comparison with
            // front().
            expect_record(*g, recs.front(), buf, nw);
        }
        // These expected values are converted to float before comparing, because the buffer
        // receives single precision whatever the file stores.
        for (auto& [k, recs] : g->values) {
            int nw = 0;
            const auto keys = key_args(*g, k);
            GRES73(name, nw, keys, static_cast<int>(keys.size()), buf, 2000, st);
            ASSERT_EQ(st, 0) << name << test::dump();
            ASSERT_EQ(nw, static_cast<int>(recs.front().size()));
            for (int i = 0; i < nw; ++i)
                EXPECT_EQ(buf[static_cast<std::size_t>(i)],
                          static_cast<float>(recs.front()[static_cast<std::size_t>(i)]))
                    << i;
        }
    }
}

TEST_F(EndToEnd, GapsAndEmptyEntries) {
    std::vector<float> buf(20);
    int nw = 0, st = 0;
    // Key 3 lies inside the table but has no record, which gives 7306, while key 11 is beyond the
    // highest key, 10, and gives 7305.
    const int k3[1] = {3};
    GRES73("GCOORD", nw, k3, 1, buf, 20, st);
    EXPECT_EQ(st, 7306);
    const int k11[1] = {11};
    GRES73("GCOORD", nw, k11, 1, buf, 20, st);
    EXPECT_EQ(st, 7305);
    const int k23[2] = {2, 3};
    GRES73("RVSTRESS", nw, k23, 2, buf, 20, st);
    EXPECT_EQ(st, 7306);
    // A buffer of no words gets 7304 and nothing, not the destroyed-record dump.
    const int k2[1] = {2};
    GRES73("GCOORD", nw, k2, 1, buf, 0, st);
    EXPECT_EQ(st, 7304);
    EXPECT_EQ(nw, 0);
    const int kx[2] = {21474, 10};
    GRES73("RVFORCES", nw, kx, 2, buf, 20, st);
    EXPECT_EQ(st, 0);
    // Word 0 is the record length, so the first key is found in word 1.
    EXPECT_EQ(buf[1], 21474.0F);
}

TEST_F(EndToEnd, WalkOrdersVisitTheTableInTheirOrder) {
    // Two keys, order 1: key 2 fastest.
    std::vector<float> buf(20);
    int nw = 0, st = 0;
    RWDG73("RVSTRESS", 1, st);
    ASSERT_EQ(st, 0);
    std::vector<std::pair<int, int>> seen;
    // The bound of 20 exceeds the 11 records of the group, so a walk that fails to report its end
    // shows up as a wrong list instead of an endless loop.
    for (int i = 0; i < 20; ++i) {
        std::string name = "RVSTRESS";
        GREC73(name, nw, buf, 20, st);
        if (st == 7303) break;
        ASSERT_EQ(st, 0) << test::dump();
        seen.push_back({int(buf[1]), int(buf[2])});
    }
    // Three by four keys without the hole at (2, 3) give 11 pairs, beginning (1, 1), (1, 2), (1,
    // 3).
    std::vector<std::pair<int, int>> want;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 4; ++j)
            if (!(i == 2 && j == 3)) want.push_back({i, j});
    EXPECT_EQ(seen, want);
    // Order 2: key 1 fastest.
    RWDG73("RVSTRESS", 2, st);
    seen.clear();
    for (int i = 0; i < 20; ++i) {
        std::string name = "RVSTRESS";
        GREC73(name, nw, buf, 20, st);
        if (st == 7303) break;
        seen.push_back({int(buf[1]), int(buf[2])});
    }
    // The same 11 pairs with the loops exchanged, now beginning (1, 1), (2, 1), (3, 1).
    want.clear();
    for (int j = 1; j <= 4; ++j)
        for (int i = 1; i <= 3; ++i)
            if (!(i == 2 && j == 3)) want.push_back({i, j});
    EXPECT_EQ(seen, want);
    // Three keys, orders 1 to 3.
    const std::array<std::array<int, 3>, 3> slow_to_fast = {{{0, 1, 2}, {1, 0, 2}, {2, 1, 0}}};
    for (int order = 1; order <= 3; ++order) {
        RWDG73("RVSTRAIN", order, st);
        std::vector<std::array<int, 3>> got;
        for (int i = 0; i < 20; ++i) {
            std::string name = "RVSTRAIN";
            GREC73(name, nw, buf, 20, st);
            if (st == 7303) break;
            got.push_back({int(buf[1]), int(buf[2]), int(buf[3])});
        }
        const std::array<int, 3> dims = {2, 2, 3};
        const auto& o = slow_to_fast[static_cast<std::size_t>(order - 1)];
        std::vector<std::array<int, 3>> expect;
        std::array<int, 3> k{};
        // The loops run over k through the permutation o, so one nest produces the expected
        // sequence of each order while k itself stays in key order for the comparison.
        for (k[o[0]] = 1; k[o[0]] <= dims[o[0]]; ++k[o[0]])
            for (k[o[1]] = 1; k[o[1]] <= dims[o[1]]; ++k[o[1]])
                for (k[o[2]] = 1; k[o[2]] <= dims[o[2]]; ++k[o[2]])
                    if (!(k[0] == 1 && k[1] == 2 && k[2] == 2)) expect.push_back(k);
        EXPECT_EQ(got, expect) << "order " << order;
    }
    // A chain of three records under one key pair, then the single one.
    RWDG73("BNLOAD", 1, st);
    std::vector<int> statuses;
    std::vector<int> counters;
    for (int i = 0; i < 6; ++i) {
        std::string name = "BNLOAD";
        GREC73(name, nw, buf, 20, st);
        statuses.push_back(st);
        if (st == 7303) break;
        counters.push_back(int(buf[2]));
    }
    // The chain of three reports 7351 until its last record, which gives 7352 just as a single
    // record does. The fifth call finds the end, so there are five statuses but four counters.
    EXPECT_EQ(statuses, (std::vector<int>{7351, 7351, 7352, 7352, 7303}));
    EXPECT_EQ(counters, (std::vector<int>{1, 2, 3, 9}));
    // After the end the walk starts again.
    std::string name = "GCOORD";
    RWDG73(name, 0, st);
    std::vector<int> keys;
    for (int i = 0; i < 10; ++i) {
        GREC73(name, nw, buf, 20, st);
        if (st == 7303) break;
        keys.push_back(int(buf[1]));
    }
    EXPECT_EQ(keys, (std::vector<int>{1, 2, 4, 5, 6, 8, 9, 10}));
    // No rewind is made here: the call after 7303 has to deliver the first record again.
    GREC73(name, nw, buf, 20, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(buf[1], 1.0F);
}

TEST_F(EndToEnd, TextsAndPartialRecords) {
    std::string cname(8, '?');
    // The lines come back in one string, 72 characters each without separators, so the third line
    // starts at offset 144. The question marks make characters that were not written visible.
    std::string lines(3 * 72, '?');
    int nname = -1, nlines = -1, st = -1;
    const int k4[1] = {4};
    GTXT73("TDNODE", k4, 1, cname, nname, 3, 72, lines, nlines, st);
    ASSERT_EQ(st, 0) << test::dump();
    EXPECT_EQ(nname, 1);
    EXPECT_EQ(cname, "NODE-004");
    EXPECT_EQ(nlines, 3);
    EXPECT_EQ(lines.substr(0, 27), "first text line of the node");
    EXPECT_EQ(lines.substr(144, 5), "third");
    const int k1[1] = {1};
    std::string tl(2 * 72, '?');
    GTXT73("TEXT", k1, 1, cname, nname, 2, 72, tl, nlines, st);
    ASSERT_EQ(st, 0) << test::dump();
    EXPECT_EQ(nname, 0);
    EXPECT_EQ(nlines, 2);
    EXPECT_EQ(tl.substr(72, 11), "second line");
    // Parts of a record.
    std::vector<float> buf(10);
    int nw = 0;
    // With room for one word, word 4 is still delivered and 7304 reports that more was left.
    // Contrast the empty buffer in GapsAndEmptyEntries, where the count is 0.
    GREM73("GELMNT1", nw, k1, 1, 4, buf, 1, st);
    EXPECT_EQ(st, 7304);
    EXPECT_EQ(nw, 1);
    EXPECT_EQ(buf[0], 24.0F);
    GREM73("GELMNT1", nw, k1, 1, 8, buf, 10, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(nw, 1);
    // Word 9 is one past the end of this 8-word record. With 7332 the count holds the record
    // length, not a number of delivered words.
    GREM73("GELMNT1", nw, k1, 1, 9, buf, 10, st);
    EXPECT_EQ(st, 7332);
    EXPECT_EQ(nw, 8);
    // The 8-byte record of 1500 words, from word 1400 on.
    std::vector<float> part(200);
    GREM73("RVNODDIS", nw, k1, 1, 1400, part, 200, st);
    EXPECT_EQ(st, 0);
    // Words 1400 to 1500 inclusive are 101 words. Word numbers start at 1, so word 1400 was built
    // from index 1399.
    ASSERT_EQ(nw, 101);
    EXPECT_EQ(part[0], static_cast<float>(0.1 * 1399 + 1e-9));
    const int k24[2] = {2, 4};
    GREM73("RVSTRESS", nw, k24, 2, 1, buf, 10, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(buf[1], 2.0F);
    EXPECT_EQ(buf[2], 4.0F);
}

TEST_F(EndToEnd, Toolkit) {
    std::array<int, 10> list{};
    int n = 0, st = -1;
    GESLST(1, list, n, st);
    ASSERT_EQ(st, 0) << test::dump();
    EXPECT_EQ(std::vector<int>(list.begin(), list.begin() + n), (std::vector<int>{1, 2, 4}));
    std::array<int, 10> route{};
    VQFHIE(4, 0, 0, route, n, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(std::vector<int>(route.begin(), route.begin() + n), (std::vector<int>{1, 1}));
    VQFHIE(4, 0, 1, route, n, st);
    EXPECT_EQ(std::vector<int>(route.begin(), route.begin() + n), (std::vector<int>{2, 4}));
    VQFHIE(3, 0, 0, route, n, st);
    EXPECT_EQ(std::vector<int>(route.begin(), route.begin() + n), (std::vector<int>{3}));
    VQFHIE(1, 0, 0, route, n, st);
    EXPECT_EQ(n, 0);
    // Element columns.
    std::array<int, 8> v{};
    VQFGF1("MAT", 1, 8, n, v, st);
    EXPECT_EQ(st, 0);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(v[0], 7);
    VQFGF1("GEONO", 0, 8, n, v, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(std::vector<int>(v.begin(), v.begin() + n), (std::vector<int>{21, 22, 23, 24}));
    VQFGF1("ECCNO", 0, 8, n, v, st);
    EXPECT_EQ(std::vector<int>(v.begin(), v.begin() + n), (std::vector<int>{31, 32, 33, 34}));
    // Room for two of the four values gives status 1 and the two that fit, so a positive status
    // here means a shortened list, not a failure.
    VQFGF1("ECCNO", 0, 2, n, v, st);
    EXPECT_EQ(st, 1);
    EXPECT_EQ(n, 2);
    VQFGF1("TRANSNO", 0, 8, n, v, st);
    EXPECT_EQ(v[0], 5);
    VQFGF1("STR", 0, 8, n, v, st);
    EXPECT_EQ(st, -2);
    EXPECT_TRUE(test::has_message("illegal OPTION"));
    // An option without values is not an error: the status is 0 and the count 0.
    VQFGF1("FIXNO", 0, 8, n, v, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(n, 0);
    VQFGF1("MATNO", 0, 0, n, v, st);
    EXPECT_EQ(st, -6);
    // Result header.
    int ref = 0, ncomp = 0;
    std::array<int, 8> codes{};
    VQFRHD("RDSTRESS", ref, 0, codes, ncomp, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(ref, 1);
    EXPECT_EQ(std::vector<int>(codes.begin(), codes.begin() + ncomp), (std::vector<int>{1, 2, 7}));
    ref = 2;
    VQFRHD("RDSTRESS", ref, 0, codes, ncomp, st);
    EXPECT_EQ(std::vector<int>(codes.begin(), codes.begin() + ncomp), (std::vector<int>{4, 5}));
    ref = 7;
    // On failure the reference number must come back unchanged, unlike the 0 above that was
    // replaced by 1.
    VQFRHD("GNODE", ref, 0, codes, ncomp, st);
    EXPECT_EQ(st, -1);
    EXPECT_EQ(ref, 7);
    // Record by leading fields.
    std::vector<float> buf(20);
    int nw = 0, found = 0;
    const int want[2] = {4, 6};
    VQFFND("GCOORD", nw, want, 2, buf, 20, found, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(found, 4);
    // The last key is searched too, not only as many keys as there are records.
    const int last[2] = {10, 15};
    VQFFND("GCOORD", nw, last, 2, buf, 20, found, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(found, 10);
    const int none[1] = {77};
    VQFFND("GCOORD", nw, none, 1, buf, 20, found, st);
    EXPECT_EQ(st, 7306);
    // Stress points.
    std::array<int, 4> w4{};
    // n1 and n2 go in as the available grid size and come back as the size used, so they have to
    // be set again before each call.
    int n1 = 4, n2 = 3, n3 = 0;
    std::vector<int> idx(4 * 3 * 5, 99);
    std::vector<float> xyz(3 * 60);
    VQFDPT(1, 1, w4, n1, n2, n3, idx, 5, xyz, st);
    EXPECT_EQ(st, 0) << test::dump();
    EXPECT_EQ((std::array<int, 3>{n1, n2, n3}), (std::array<int, 3>{1, 3, 4}));
    EXPECT_EQ(w4, (std::array<int, 4>{11, 12, 13, 14}));
    EXPECT_EQ(idx[0], 1);                     // (1,1,1)
    // The first index runs fastest: (i, j, k) is at (i - 1) + 4 * ((j - 1) + 3 * (k - 1)), which
    // puts (1, 1, 2) at 12.
    EXPECT_EQ(idx[0 + 4 * (0 + 3 * 1)], -1);  // (1,1,2): second grid position
    EXPECT_FLOAT_EQ(xyz[3], 0.2F);
    n1 = 5;
    n2 = 3;
    std::vector<int> idx2(5 * 3 * 4, 99);
    VQFDPT(2, 1, w4, n1, n2, n3, idx2, 4, xyz, st);
    EXPECT_EQ(st, 0) << test::dump();
    EXPECT_EQ((std::array<int, 3>{n1, n2, n3}), (std::array<int, 3>{5, 1, 4}));
    // A grid that does not fit is refused.
    n1 = 1;
    n2 = 2;
    VQFDPT(1, 1, w4, n1, n2, n3, idx, 5, xyz, st);
    EXPECT_LT(st, 0);
    // Nodal transformation: rotation of 90 degrees about z.
    const int c[6] = {1, 2, 3, 4, 5, 6};
    std::array<float, 6> vals = {1, 2, 3, 4, 5, 6};
    TRNDIS(1, 0, c, 6, vals);
    // The rotation turns (x, y) into (-y, x) and keeps z, separately for components 1 to 3 and 4
    // to 6: (1, 2, 3) becomes (-2, 1, 3) and (4, 5, 6) becomes (-5, 4, 6). The array is changed in
    // place.
    EXPECT_EQ(vals, (std::array<float, 6>{-2, 1, 3, -5, 4, 6}));
    // Complex values are stored as two adjacent words per component, so (1, 10) and (2, 20) trade
    // places as pairs, the second one negated.
    std::array<float, 4> cplx = {1, 10, 2, 20};
    const int c12[2] = {1, 2};
    TRNDIS(1, 1, c12, 2, cplx);
    EXPECT_EQ(cplx, (std::array<float, 4>{-2, -20, 1, 10}));
    std::array<float, 2> same = {1, 2};
    TRNDIS(2, 0, c12, 2, same);  // transformation number 0
    EXPECT_EQ(same, (std::array<float, 2>{1, 2}));
    TRNDIS(3, 0, c12, 2, same);  // no record for the node
    EXPECT_EQ(same, (std::array<float, 2>{1, 2}));
}

TEST_F(EndToEnd, SecondSuperelementKeepsTheHierarchyAndCloseIsClean) {
    int ref = 2, st = -1;
    CSEL73(ref, st);
    ASSERT_EQ(st, 0) << test::dump();
    int nrec = 0, nref = 0;
    std::array<int, 3> nmax{};
    GNRC73("GCOORD", nrec, nmax, nref, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(nrec, 2);
    // HIERARCH still has its four records after the change of superelement, while GCOORD now shows
    // 2 records instead of 8 and RVSTRESS is not there.
    GNRC73("HIERARCH", nrec, nmax, nref, st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(nrec, 4);
    GNRC73("HSUPSTAT", nrec, nmax, nref, st);
    EXPECT_EQ(nrec, 1);
    GNRC73("RVSTRESS", nrec, nmax, nref, st);
    EXPECT_EQ(st, 7331);
    ref = 9;
    CSEL73(ref, st);
    EXPECT_EQ(st, 7345);
    CLOS73(0, st);
    EXPECT_EQ(st, 0) << test::dump();
    // Closing again with nothing open has to succeed as well.
    CLOS73(0, st);
    EXPECT_EQ(st, 0);
    EXPECT_FALSE(input_is_direct());
}

TEST_F(EndToEnd, ByteSwappedCopyReadsTheSame) {
    int st = 0;
    // SetUp left the original open under the same number, so it is closed before the swapped copy
    // is opened.
    CLOS73(0, st);
    const auto bytes = test::file_bytes(dir + "/model.VQN");
    test::write_bytes(dir + "/swapped.VQN", test::swapped_copy(bytes, fx.b));
    std::string status = "READ";
    OPEN73(1, "", dir + "/swapped", ".VQN", status);
    ASSERT_EQ(status, "RESULTS") << test::dump();
    // Confirms that swapping is really in effect; without this the comparison below could pass on
    // a file that was not swapped.
    EXPECT_GT(files::SWAPMD(0, 1), 0);
    int ref = 0;
    CSEL73(ref, st);
    ASSERT_EQ(st, 0) << test::dump();
    EXPECT_EQ(test::verify_records(fx.b, 0), 0);
    std::string cname(8, ' '), lines(3 * 72, ' ');
    int nn = 0, nl = 0;
    const int k4[1] = {4};
    GTXT73("TDNODE", k4, 1, cname, nn, 3, 72, lines, nl, st);
    EXPECT_EQ(st, 0);
    // Character data has to be checked separately from the numbers, because swapping bytes within
    // words could leave letters in the wrong order.
    EXPECT_EQ(cname, "NODE-004");
    EXPECT_EQ(lines.substr(0, 27), "first text line of the node");
}

}  // namespace
}  // namespace kalbro::interface_file
