// The buffer pool under pressure, against a plain in-memory model.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "files/buffer_pool.h"
#include "files/dhs_open.h"
#include "files/flush_trace.h"
#include "files/md_open.h"
#include "files/md_transfer.h"
#include "test_fixture.h"

namespace kalbro::files {
namespace {

constexpr I8 kNwr = 16;

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override { Open(test::temp_dir()); }
    // The system opened afresh, its two files made new in `folder`.
    void Open(const std::string& folder) {
        test::reset_system();
        dhs().NWR = kNwr;
        dhs().LENGT = 333;  // three buffers for two files
        dhs().DIRTRA = 40;
        dhs().IPSWCD = dhs().IPSWMD = dhs().IPSWAL = dhs().IPSWSA = -1;
        I8 nwr = 0;
        std::vector<I8> none;
        const std::vector<I8> mnws = {1, 1}, mcdfu = {0, 0}, mmdfu = {0, 0};
        OPEN00(0, 2, 0, nwr, none, mnws, mcdfu, mmdfu, none);
        ASSERT_EQ(dhs().IERR, 0);
        ASSERT_EQ(dhs().NBUF, 3);
        dir = folder;
        paths.clear();
        for (I8 f = 1; f <= 2; ++f) {
            I8 nws = 1;
            std::string status = "NEW";
            paths.push_back(dir + "/pool" + std::to_string(f) + ".dat");
            MAOP02(f, nws, 0, paths.back(), status);
            ASSERT_EQ(dhs().IERR, 0);
        }
    }
    std::string dir;
    std::vector<std::string> paths;
};

// A write of 1 to `most` random words at a random pointer past the header records of file f: its
// pointer, its words and the pointer MAWS02 leaves.
struct RandomWrite {
    I8 ipt = 0;
    std::vector<std::int32_t> words;
    I8 next = 0;
};
RandomWrite WriteRandomWords(std::mt19937_64& rng, I8 f, int most) {
    const I8 base = 2 * kNwr + 1;  // beyond the header records
    RandomWrite w;
    const I8 nw = 1 + static_cast<I8>(rng() % static_cast<std::uint64_t>(most));
    w.ipt = base + static_cast<I8>(rng() % 300);
    w.words.resize(static_cast<std::size_t>(nw));
    for (auto& v : w.words) v = static_cast<std::int32_t>(rng());
    w.next = w.ipt;
    MAWS02(f, w.next, nw, w.words);
    return w;
}

struct Model {
    std::vector<std::int32_t> halves;  // 4-byte words from pointer 1
    I8 mrc = 0;                        // file words written
};

TEST_F(PoolTest, RandomTransfersMatchAPlainModel) {
    Model model[3];
    for (I8 f = 1; f <= 2; ++f) {
        const I8 mrc = dhs().W(packet_head(f));
        model[f].mrc = mrc;
        model[f].halves.assign(static_cast<std::size_t>(2 * mrc), 0);
        I8 p = 1;
        MARS02(f, p, 2 * mrc, model[f].halves);
        ASSERT_EQ(dhs().IERR, 0);
    }
    std::mt19937_64 rng(20261231);
    for (int step = 0; step < 3000; ++step) {
        const I8 f = 1 + static_cast<I8>(rng() % 2);
        Model& m = model[f];
        const int op = static_cast<int>(rng() % 4);
        if (op == 0 || m.mrc < kNwr * 3) {
            const RandomWrite w = WriteRandomWords(rng, f, 70);
            const I8 nw = static_cast<I8>(w.words.size()), ipt = w.ipt;
            const std::vector<std::int32_t>& a = w.words;
            const I8 p = w.next;
            ASSERT_EQ(dhs().IERR, 0) << step;
            ASSERT_EQ(p, ipt + nw);
            if (static_cast<I8>(m.halves.size()) < ipt + nw) m.halves.resize(static_cast<std::size_t>(ipt + nw + 1), 0);
            std::copy(a.begin(), a.end(), m.halves.begin() + (ipt - 1));
            m.mrc = std::max(m.mrc, (ipt + nw) / 2);
            if (static_cast<I8>(m.halves.size()) < 2 * m.mrc) m.halves.resize(static_cast<std::size_t>(2 * m.mrc), 0);
        } else if (op == 1) {
            const I8 ipt = 1 + static_cast<I8>(rng() % (2 * m.mrc));
            const I8 nw = std::min<I8>(1 + static_cast<I8>(rng() % 90), 2 * m.mrc - ipt + 1);
            std::vector<std::int32_t> a(static_cast<std::size_t>(nw));
            I8 p = ipt;
            MARS02(f, p, nw, a);
            ASSERT_EQ(dhs().IERR, 0) << step;
            for (I8 i = 0; i < nw; ++i)
                ASSERT_EQ(a[static_cast<std::size_t>(i)], m.halves[static_cast<std::size_t>(ipt - 1 + i)]) << step;
        } else {
            const I8 v = 1 + static_cast<I8>(rng() % m.mrc);
            const I8 nw = std::min<I8>(1 + static_cast<I8>(rng() % 50), m.mrc - v + 1);
            std::vector<I8> got(static_cast<std::size_t>(nw));
            I8 p = v;
            if (op == 2) {
                std::vector<double> d(static_cast<std::size_t>(nw));
                MARD02(f, p, nw, d);
                for (I8 i = 0; i < nw; ++i)
                    got[static_cast<std::size_t>(i)] = std::bit_cast<I8>(d[static_cast<std::size_t>(i)]);
            } else {
                MARI02(f, p, nw, got);
            }
            ASSERT_EQ(dhs().IERR, 0) << step;
            for (I8 i = 0; i < nw; ++i) {
                const std::size_t h = static_cast<std::size_t>(2 * (v + i) - 2);
                const I8 want =
                    static_cast<I8>(static_cast<std::uint32_t>(m.halves[h]) |
                                    (static_cast<std::uint64_t>(static_cast<std::uint32_t>(m.halves[h + 1])) << 32));
                ASSERT_EQ(got[static_cast<std::size_t>(i)], want) << step;
            }
        }
    }
    CLOS02();
    ASSERT_EQ(dhs().IERR, 0);
    for (I8 f = 1; f <= 2; ++f) {
        const auto bytes = test::file_bytes(paths[static_cast<std::size_t>(f - 1)]);
        ASSERT_GE(static_cast<I8>(bytes.size()), 8 * model[f].mrc);
        for (I8 h = 0; h < 2 * model[f].mrc; ++h) {
            const std::uint32_t got = bytes[4 * h] | (bytes[4 * h + 1] << 8) | (bytes[4 * h + 2] << 16) |
                                      (static_cast<std::uint32_t>(bytes[4 * h + 3]) << 24);
            ASSERT_EQ(got, static_cast<std::uint32_t>(model[f].halves[static_cast<std::size_t>(h)])) << f << " " << h;
        }
    }
}

// What the pool holds and how it stands: the clock, the transfer record and count, every slot's
// links, block, owner and stamp, the files' chains, the hash table.
std::vector<I8> PoolState() {
    DhsControl& c = dhs();
    const TransferRecord& tr = transfer_record();
    std::vector<I8> s = {c.clock, c.direction, c.IERR, tr.operation, tr.INDX, tr.N, tr.IP, tr.calls[0]};
    for (I8 k = 0; k < c.slots_main; ++k) {
        const I8 b = c.NEXT + k * (c.NWR + 5);
        for (I8 w = b - 2; w <= b + 2; ++w) s.push_back(c.W(w));
    }
    for (I8 f = 1; f <= 2; ++f) s.insert(s.end(), {link_fwd(packet_head(f)), link_bwd(packet_head(f))});
    for (I8 e = 0; e < hash_count(); ++e) s.push_back(hash_entry(e));
    return s;
}

// One random run of writes and reads on the two files: every read's words and the pool's state
// after it, then the files' bytes. `held`: the reads take the words of a buffer the pool holds
// straight (MARS02Held, MARI02Held), the general read only where those decline; `taken` counts
// the reads they made.
std::vector<I8> RandomRun(bool held, const std::vector<std::string>& paths, int& taken) {
    std::vector<I8> trace;
    std::mt19937_64 rng(20270102);
    I8 written[3] = {0, dhs().W(packet_head(1)), dhs().W(packet_head(2))};
    taken = 0;
    for (int step = 0; step < 4000; ++step) {
        const I8 f = 1 + static_cast<I8>(rng() % 2);
        const int op = static_cast<int>(rng() % 5);
        if (op == 0 || written[f] < kNwr * 3) {
            const RandomWrite w = WriteRandomWords(rng, f, 40);
            written[f] = std::max(written[f], (w.ipt + static_cast<I8>(w.words.size())) / 2);
            continue;
        }
        // A read of nw words at `at`: from the held buffers when asked and they take it, else the
        // general read; its words go to the trace.
        auto read = [&](auto word, I8 at, I8 nw, auto from_held, auto general) {
            std::vector<decltype(word)> a(static_cast<std::size_t>(nw), -1);
            I8 p = at;
            if (held && from_held(f, at, nw, std::span(a)))
                ++taken;
            else
                general(f, p, nw, std::span(a));
            trace.insert(trace.end(), a.begin(), a.end());
        };
        if (op <= 3) {
            const I8 ipt = 1 + static_cast<I8>(rng() % (2 * written[f]));
            read(
                std::int32_t{}, ipt, std::min<I8>(1 + static_cast<I8>(rng() % 24), 2 * written[f] - ipt + 1),
                [](I8 g, I8 at, I8 n, std::span<std::int32_t> a) { return MARS02Held(g, at, n, a); },
                [](I8 g, I8& at, I8 n, std::span<std::int32_t> a) { MARS02(g, at, n, a); });
        } else {
            const I8 v = 1 + static_cast<I8>(rng() % written[f]);
            read(
                I8{}, v, std::min<I8>(1 + static_cast<I8>(rng() % 6), written[f] - v + 1),
                [](I8 g, I8 at, I8 n, std::span<I8> a) { return MARI02Held(g, at, n, a); },
                [](I8 g, I8& at, I8 n, std::span<I8> a) { MARI02(g, at, n, a); });
        }
        const std::vector<I8> state = PoolState();
        trace.insert(trace.end(), state.begin(), state.end());
    }
    CLOS02();
    for (const std::string& path : paths)
        for (unsigned char byte : test::file_bytes(path)) trace.push_back(byte);
    return trace;
}

TEST_F(PoolTest, ReadsFromTheHeldBuffersGiveTheWordsAndTheBookkeepingOfTheGeneralReads) {
    int general = 0, taken = 0;
    const std::vector<I8> reference = RandomRun(false, paths, general);
    for (const std::string& path : paths) std::remove(path.c_str());
    Open(dir);  // the same files again: their names are in their headers
    const std::vector<I8> straight = RandomRun(true, paths, taken);
    ASSERT_EQ(straight.size(), reference.size());
    const auto differ = std::mismatch(straight.begin(), straight.end(), reference.begin());
    EXPECT_TRUE(differ.first == straight.end()) << "from trace word " << (differ.first - straight.begin());
    EXPECT_GT(taken, 200);  // the reads within a block the pool holds
}

// Where a read from the held buffers declines, the pool and the caller's words stay as they were.
TEST_F(PoolTest, HeldReadsDeclineWhereTheGeneralReadIsNeeded) {
    // File words kNwr + 1 .. 5 kNwr (blocks 1 to 4) written through the three buffers: block 1 is
    // written back and leaves the pool.
    std::vector<std::int32_t> w(2 * kNwr, 7);
    for (I8 b = 1; b <= 4; ++b) {
        I8 p = 2 * b * kNwr + 1;
        MAWS02(1, p, 2 * kNwr, w);
        ASSERT_EQ(dhs().IERR, 0);
    }
    HeldBlock block;
    ASSERT_TRUE(block.find(packet_head(1), 4 * kNwr));
    ASSERT_FALSE(block.find(packet_head(1), kNwr));
    struct Case {
        const char* what;
        I8 file, ipt, nw;
        std::function<void()> set, reset;
    };
    const auto none = [] {};
    const std::vector<Case> cases = {
        {"across two buffers", 1, 8 * kNwr - 1, 4, none, none},
        {"past the written words", 1, 10 * kNwr - 1, 4, none, none},
        {"a block not in the pool", 1, 2 * kNwr + 1, 1, none, none},
        {"no words", 1, 8 * kNwr + 1, 0, none, none},
        {"a file out of range", 9, 8 * kNwr + 1, 1, none, none},
        {"a failure pending", 1, 8 * kNwr + 1, 1, [] { dhs().IERR = -1; }, [] { dhs().IERR = 0; }},
        {"traced transfers", 1, 8 * kNwr + 1, 1, [] { dhs().IPSWMD = 2; }, [] { dhs().IPSWMD = -1; }},
        {"traced control data", 1, 8 * kNwr + 1, 1, [] { dhs().IPSWCD = 2; }, [] { dhs().IPSWCD = -1; }},
        {"write-behind", 1, 8 * kNwr + 1, 1, [] { dhs().LASY = 1; }, [] { dhs().LASY = 0; }},
    };
    for (const Case& c : cases) {
        c.set();
        const std::vector<I8> before = PoolState();
        std::vector<std::int32_t> words(4, -1);
        std::vector<I8> values(4, -1);
        EXPECT_FALSE(MARS02Held(c.file, c.ipt, c.nw, words)) << c.what;
        EXPECT_FALSE(MARI02Held(c.file, (c.ipt + 1) / 2, c.nw, values)) << c.what;
        EXPECT_EQ(PoolState(), before) << c.what;
        EXPECT_EQ(words, std::vector<std::int32_t>(4, -1)) << c.what;
        EXPECT_EQ(values, std::vector<I8>(4, -1)) << c.what;
        c.reset();
    }
    // The same words, where none of these holds, are taken.
    std::vector<std::int32_t> words(4, -1);
    EXPECT_TRUE(MARS02Held(1, 8 * kNwr + 1, 4, words));
    EXPECT_EQ(words, std::vector<std::int32_t>(4, 7));
}

TEST_F(PoolTest, EvictionWritesBackTheSmallestStamp) {
    CLOS02();
    std::vector<I8> block(kNwr);
    for (I8 b = 0; b < 3; ++b) {
        std::fill(block.begin(), block.end(), 100 + b);
        ASSERT_EQ(IBWT02(packet_head(1), kNwr, block, b * kNwr + 1), kNwr);
    }
    std::vector<I8> back(kNwr);
    ASSERT_EQ(IBRD02(packet_head(1), 1, back, 1), 1);  // block 0 is used again
    std::fill(block.begin(), block.end(), 103);
    ASSERT_EQ(IBWT02(packet_head(1), kNwr, block, 3 * kNwr + 1), kNwr);
    const auto bytes = test::file_bytes(paths[0]);
    ASSERT_GE(bytes.size(), static_cast<std::size_t>(8 * 3 * kNwr));
    EXPECT_EQ(bytes[8 * kNwr], 101);  // block 1 went to disk
    // With it, in the same transfer, the modified block that follows it in the file; not block 0,
    // used again and before it, nor block 3, which is still being written.
    EXPECT_EQ(bytes[8 * 2 * kNwr], 102);
    EXPECT_NE(bytes[0], 100);
    EXPECT_LT(bytes.size(), static_cast<std::size_t>(8 * 4 * kNwr));
    // Block 2 stays in the pool, unchanged now: a change to it is written back again.
    std::vector<I8> one(1, 202);
    ASSERT_EQ(IBWT02(packet_head(1), 1, one, 2 * kNwr + 1), 1);
    ASSERT_EQ(IBRD02(packet_head(1), 1, back, 2 * kNwr + 1), 1);
    EXPECT_EQ(back[0], 202);
    FLSH02(1);
    EXPECT_EQ(test::file_bytes(paths[0])[8 * 2 * kNwr], 202);
}

TEST_F(PoolTest, CollisionMarksCountDown) {
    CLOS02();
    const I8 H = packet_head(1);
    const I8 n = hash_count();
    ASSERT_EQ(n, 11);
    const I8 e = hash_of(H, 0);
    std::vector<I8> w(1, 5);
    ASSERT_EQ(IBWT02(H, 1, w, 1), 1);
    EXPECT_GT(hash_entry(e), 0);
    ASSERT_EQ(IBWT02(H, 1, w, n * kNwr + 1), 1);  // the same hash entry
    EXPECT_EQ(hash_entry(e), -2);
    std::vector<I8> r(1);
    ASSERT_EQ(IBRD02(H, 1, r, 1), 1);
    EXPECT_EQ(r[0], 5);
    ASSERT_EQ(IBRD02(H, 1, r, n * kNwr + 1), 1);
    EXPECT_EQ(r[0], 5);
    // Two more blocks evict both colliding ones, oldest first.
    ASSERT_EQ(IBWT02(packet_head(2), 1, w, 1), 1);
    ASSERT_EQ(IBWT02(packet_head(2), 1, w, kNwr + 1), 1);
    EXPECT_EQ(hash_entry(e), -1);
    ASSERT_EQ(IBWT02(packet_head(2), 1, w, 2 * kNwr + 1), 1);
    EXPECT_EQ(hash_entry(e), 0);
    test::capture_lines();
    HCHK02();
    auto value = [](std::string_view label) {
        for (const auto& l : test::captured())
            if (l.text.find(label) != std::string::npos) return std::stoll(l.text.substr(l.text.size() - 6));
        return -1LL;
    };
    const I8 active = value("Active entries"), previous = value("Previous collision"),
             coll = value("Collision entries"), unused = value("Unused entries"), free_b = value("Free Buffers");
    EXPECT_EQ(value("Hashing table size"), 11);
    EXPECT_EQ(active + previous + coll + free_b, dhs().NBUF);
    EXPECT_EQ(active, 3);
    EXPECT_EQ(free_b, 0);
    EXPECT_EQ(active + previous + unused + (coll > 0 ? 1 : 0), 11);
}

TEST_F(PoolTest, DirectRunsSkipThePool) {
    CLOS02();
    const I8 H = packet_head(1);
    std::vector<I8> data(3 * kNwr);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<I8>(i) + 1;
    ASSERT_EQ(IBWT02(H, 3 * kNwr, data, 4 * kNwr + 1), 3 * kNwr);  // at least DIRTRA: straight to disk
    I8 used = 0;
    for (I8 k = 0; k < dhs().slots_main; ++k) used += dhs().W(dhs().NEXT + k * (kNwr + 5) + 1) != 0 ? 1 : 0;
    EXPECT_EQ(used, 0);
    std::vector<I8> back(3 * kNwr);
    ASSERT_EQ(IBRD02(H, 3 * kNwr, back, 4 * kNwr + 1), 3 * kNwr);
    EXPECT_EQ(back, data);
    std::vector<I8> few(39);
    ASSERT_EQ(IBRD02(H, 39, few, 4 * kNwr + 1), 39);  // below DIRTRA: through buffers
    used = 0;
    for (I8 k = 0; k < dhs().slots_main; ++k) used += dhs().W(dhs().NEXT + k * (kNwr + 5) + 1) != 0 ? 1 : 0;
    EXPECT_EQ(used, 3);
}

// Files 1 and 2 of a case alike: the same written end; closed, the same two blocks of words after
// their header records (which name their file).
void ExpectTheFilesAlike(const std::vector<std::string>& paths) {
    EXPECT_EQ(dhs().W(packet_head(1)), dhs().W(packet_head(2)));
    CLOS02();
    ASSERT_EQ(dhs().IERR, 0);
    auto data_words = [](const std::string& path) {
        auto bytes = test::file_bytes(path);
        bytes.erase(bytes.begin(), bytes.begin() + std::min<std::ptrdiff_t>(8 * kNwr, std::ssize(bytes)));
        return bytes;
    };
    const auto words1 = data_words(paths[0]);
    EXPECT_EQ(words1.size(), static_cast<std::size_t>(8 * 2 * kNwr));
    EXPECT_EQ(words1, data_words(paths[1]));
}

// A 4-byte write into a block the pool holds is put straight into its buffer; into a block it does
// not hold, the end words are read and the words written through the general path. Both must leave
// the same file words (a partly written end word beyond the written end gets 0 as its other half,
// not the fill word of a new block), the same written end and the same counts of transfers and
// stamps.
TEST_F(PoolTest, HalfWordWritesIntoAHeldBlockLeaveWhatTheGeneralPathLeaves) {
    struct Case {
        I8 ipt, nw;
        const char* what;
    };
    // The files are written to word 40; block 2 holds words 33 .. 48.
    const Case cases[] = {
        {77, 3, "odd start, last half inside the written end"},
        {78, 4, "even start inside, last half beyond the written end"},
        {80, 2, "even start on the last written word, one half beyond"},
        {82, 1, "one high half beyond the written end"},
        {81, 1, "one low half beyond the written end"},
        {79, 2, "one whole word"},
        {66, 9, "even start, odd count, all inside"},
        {87, 6, "odd start, all beyond"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        paths.clear();
        SetUp();
        dhs().IZERO = 0x5A5A5A5A3C3C3C3C;  // the fill of new words, so that a kept fill half shows
        std::vector<std::int32_t> base(48);
        for (std::size_t i = 0; i < base.size(); ++i) base[i] = static_cast<std::int32_t>(1000 + i);
        for (I8 f = 1; f <= 2; ++f) {
            I8 p = 2 * kNwr + 1;
            MAWS02(f, p, static_cast<I8>(base.size()), base);
            ASSERT_EQ(dhs().IERR, 0);
            ASSERT_EQ(dhs().W(packet_head(f)), 40);
        }
        ASSERT_EQ(pool_drop_file(packet_head(2)), 0);  // file 2's block is not in the pool
        std::int32_t one = 0;
        I8 p = 2 * 33 - 1;
        MARS02(1, p, 1, std::span<std::int32_t>(&one, 1));  // file 1's block is
        ASSERT_GT(held_block(packet_head(1), 32, 1), 0);
        ASSERT_EQ(held_block(packet_head(2), 32, 1), 0);
        std::vector<std::int32_t> a(static_cast<std::size_t>(k.nw));
        for (std::size_t i = 0; i < a.size(); ++i) a[i] = static_cast<std::int32_t>(-7000 - i);
        I8 calls[3]{}, ticks[3]{}, next[3]{};
        for (I8 f = 1; f <= 2; ++f) {
            const I8 c0 = transfer_record().calls[0], t0 = dhs().clock;
            I8 q = k.ipt;
            MAWS02(f, q, k.nw, a);
            ASSERT_EQ(dhs().IERR, 0);
            calls[f] = transfer_record().calls[0] - c0;
            ticks[f] = dhs().clock - t0;
            next[f] = q;
        }
        EXPECT_EQ(calls[1], calls[2]);
        EXPECT_EQ(ticks[1], ticks[2]);
        EXPECT_EQ(next[1], k.ipt + k.nw);
        EXPECT_EQ(next[2], k.ipt + k.nw);
        ExpectTheFilesAlike(paths);
    }
}

// One integer word read or written straight in a held buffer leaves what MARI02 / MAWI02 of that word
// leave: the same value, file words, written end, trace count and stamps; a word whose block the
// pool does not hold is left to them.
TEST_F(PoolTest, OneWordInAHeldBufferMovesAsMariAndMawiMoveIt) {
    struct Case {
        I8 ipt;
        bool write;
        const char* what;
    };
    // The files are written to word 40; block 2 holds words 33 .. 48.
    const Case cases[] = {
        {35, false, "a read inside the written end"},      {40, false, "a read of the last written word"},
        {36, true, "a write inside the written end"},      {40, true, "a write of the last written word"},
        {41, true, "a write just beyond the written end"}, {47, true, "a write further on in the block"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        paths.clear();
        SetUp();
        std::vector<I8> base(24);
        for (std::size_t i = 0; i < base.size(); ++i) base[i] = static_cast<I8>(5000 + i);
        for (I8 f = 1; f <= 2; ++f) {
            ASSERT_EQ(MDIP02(f), 2);
            I8 p = kNwr + 1;
            MAWI02(f, p, static_cast<I8>(base.size()), base);
            ASSERT_EQ(dhs().IERR, 0);
            ASSERT_EQ(dhs().W(packet_head(f)), 40);
        }
        ASSERT_EQ(pool_drop_file(packet_head(2)), 0);
        I8 v = 0;
        EXPECT_FALSE(k.write ? write_held_value(2, k.ipt, -77) : read_held_value(2, k.ipt, v));  // not held
        std::vector<I8> one(1);
        I8 p = 33;
        MARI02(1, p, 1, one);  // file 1's block is held
        I8 got[3]{}, calls[3]{}, ticks[3]{};
        for (I8 f = 1; f <= 2; ++f) {
            const I8 c0 = transfer_record().calls[0], t0 = dhs().clock;
            dhs().direction = 1;
            I8 q = k.ipt;
            if (f == 1) {
                ASSERT_TRUE(k.write ? write_held_value(f, k.ipt, -77) : read_held_value(f, k.ipt, got[f]));
            } else if (k.write) {
                MAWI02(f, q, 1, std::vector<I8>{-77});
            } else {
                MARI02(f, q, 1, std::span<I8>(&got[f], 1));
            }
            ASSERT_EQ(dhs().IERR, 0);
            EXPECT_EQ(dhs().direction, 2);
            calls[f] = transfer_record().calls[0] - c0;
            ticks[f] = dhs().clock - t0;
        }
        EXPECT_EQ(got[1], got[2]);
        if (!k.write) {
            EXPECT_EQ(got[1], base[static_cast<std::size_t>(k.ipt - kNwr - 1)]);
        }
        EXPECT_EQ(calls[1], calls[2]);
        EXPECT_EQ(ticks[1], ticks[2]);
        ExpectTheFilesAlike(paths);
    }
}

TEST_F(PoolTest, ExtraPacketsComeFromTheFreeTopOfTheArea) {
    const I8 H = packet_head(1);
    const I8 top = dhs().NEXT + dhs().slots_main * (kNwr + 5) - 3;
    const I8 first = link_fwd(H), last = link_bwd(H);
    std::vector<I8> made;
    for (I8 x = IBFREE(H); x != 0 && made.size() < 20; x = IBFREE(H)) made.push_back(x);
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(static_cast<I8>(made.size()), (dhs().LENGT - top) / kPacketLength);
    for (I8 x : made) {
        EXPECT_GT(x - 18, top);
        EXPECT_LE(x, dhs().LENGT);
        EXPECT_EQ(dhs().W(x - 3), dhs().W(H - 3));  // a copy of the packet
        EXPECT_EQ(dhs().W(x - 8), 0);
    }
    EXPECT_EQ(link_bwd(made.back()), made.back());
    EXPECT_EQ(link_fwd(H), first);  // the file's chain is untouched
    EXPECT_EQ(link_bwd(H), last);
    EXPECT_EQ(IBFREE(9999), 0);
}

}  // namespace
}  // namespace kalbro::files
