// Files that another writer makes longer while a unit reads them: the unit knows its size from the
// open and its own writes, and asks the file again only when a read would pass that end, so a
// record appended after the open is read, and a record that the file does not hold is still
// refused.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "support/unit_io.h"

namespace kalbro::support {
namespace {

namespace fs = std::filesystem;

class UnitGrowth : public ::testing::Test {
protected:
    void SetUp() override {
        UnitLayerReset();
        char pattern[] = "/tmp/kalbro_unit_growth_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        UnitLayerReset();
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    fs::path dir_;
};

// The bytes of an unformatted sequential record: length, payload, length (little-endian).
std::string Framed(const std::string& payload, std::uint32_t head, std::uint32_t tail) {
    std::string bytes;
    auto count = [&](std::uint32_t n) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((n >> (8 * i)) & 0xFFU));
    };
    count(head);
    bytes += payload;
    count(tail);
    return bytes;
}
std::string Framed(const std::string& payload) {
    const auto n = static_cast<std::uint32_t>(payload.size());
    return Framed(payload, n, n);
}

void Append(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out << bytes;
}

OpenSettings Reading(const fs::path& file, bool direct, std::int64_t recl) {
    OpenSettings s;
    s.file = file.string();
    s.status = "OLD";
    s.form = "UNFORMATTED";
    s.access = direct ? "DIRECT" : "SEQUENTIAL";
    s.recl = recl;
    s.read_only = true;
    return s;
}

std::string Text(const std::vector<std::byte>& data) {
    return std::string(reinterpret_cast<const char*>(data.data()), data.size());
}

TEST_F(UnitGrowth, SequentialRecordsAppendedAfterTheOpenAreRead) {
    struct Case {
        const char* name;
        std::string appended;  // bytes another writer adds after the first record was read
        std::vector<int> statuses;
        std::vector<std::string> payloads;
    };
    const std::vector<Case> cases = {
        {"two whole records", Framed("second") + Framed("third!"), {0, 0, IoStatus::kEndOfFile}, {"second", "third!"}},
        {"one record", Framed("short"), {0, IoStatus::kEndOfFile}, {"short"}},
        {"a length past the end", Framed("cut", 40, 3), {IoStatus::kUnformattedStructure}, {}},
        {"nothing", "", {IoStatus::kEndOfFile}, {}},
    };
    for (const Case& c : cases) {
        const fs::path file = dir_ / "growing.bin";
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << Framed("first");
        }
        ASSERT_EQ(UnitOpen(20, Reading(file, false, 0)), 0) << c.name;
        std::vector<std::byte> data;
        ASSERT_EQ(UnitReadRecordAll(20, data), 0) << c.name;
        EXPECT_EQ(Text(data), "first") << c.name;
        Append(file, c.appended);
        std::size_t payload = 0;
        for (int expected : c.statuses) {
            EXPECT_EQ(UnitReadRecordAll(20, data), expected) << c.name;
            if (expected == 0 && payload < c.payloads.size()) {
                EXPECT_EQ(Text(data), c.payloads[payload++]) << c.name;
            }
        }
        EXPECT_EQ(payload, c.payloads.size()) << c.name;
        EXPECT_EQ(UnitClose(20), 0) << c.name;
    }
}

// Records of every size over several fills of the read-ahead (1 MiB): each read whole wherever the
// fill ends, records longer than a fill included; a damaged tail beyond the first fill is refused,
// and the record before it is still read.
TEST_F(UnitGrowth, RecordsAcrossTheReadAheadAreReadWhole) {
    const fs::path file = dir_ / "many.bin";
    std::vector<std::string> payloads;
    std::string bytes;
    std::uint32_t seed = 7;
    while (bytes.size() < 3u * 1024 * 1024) {
        seed = seed * 1103515245u + 12345u;
        const std::size_t n = payloads.size() % 97 == 50 ? 1500000 : (seed >> 8) % 5000;
        std::string p(n, '\0');
        for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<char>('a' + (i + payloads.size()) % 26);
        bytes += Framed(p);
        payloads.push_back(std::move(p));
    }
    const std::size_t good = payloads.size();
    bytes += Framed("damaged", 7, 8);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    ASSERT_EQ(UnitOpen(21, Reading(file, false, 0)), 0);
    std::vector<std::byte> data;
    for (std::size_t r = 0; r < good; ++r) {
        ASSERT_EQ(UnitReadRecordAll(21, data), 0) << r;
        ASSERT_TRUE(Text(data) == payloads[r]) << r;
    }
    EXPECT_EQ(UnitReadRecordAll(21, data), IoStatus::kUnformattedStructure);
    EXPECT_EQ(UnitClose(21), 0);
}

// Runs of short records of one length taken from the read-ahead (UnitHeldRecords, then
// UnitSkipRecords) give the records, statuses and framing checks of UnitReadRecordAll read one at
// a time: runs broken by other lengths, runs across the 1 MiB fills, a damaged count inside a
// run, a file cut inside a record.
TEST_F(UnitGrowth, HeldRunsReadAsRecordByRecord) {
    constexpr std::size_t kLength = 24;
    struct Case {
        const char* name;
        std::string tail;  // after the runs
    };
    const std::vector<Case> cases = {
        {"whole file", ""},
        {"damaged trailing count", Framed(std::string(kLength, 'x'), kLength, kLength + 1)},
        {"cut inside a record", Framed(std::string(kLength, 'y')).substr(0, 17)},
        {"negative count", Framed(std::string(kLength, 'z'), 0xFFFFFFF0U, kLength)},
    };
    std::string runs;
    std::uint32_t seed = 11;
    for (int record = 0; runs.size() < 2u * 1024 * 1024 + 300; ++record) {
        seed = seed * 1103515245u + 12345u;
        const std::size_t n = (seed >> 9) % 13 == 0 ? (seed >> 4) % 40 : kLength;
        std::string p(n, '\0');
        for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<char>((record * 7 + i) % 251);
        runs += Framed(p);
    }
    for (const Case& c : cases) {
        const fs::path file = dir_ / "runs.bin";
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << runs << c.tail;
        }
        std::vector<std::pair<int, std::string>> one, held;
        std::vector<std::byte> data;
        ASSERT_EQ(UnitOpen(22, Reading(file, false, 0)), 0) << c.name;
        for (int st = 0; st == 0;) {
            st = UnitReadRecordAll(22, data);
            one.emplace_back(st, st == 0 ? Text(data) : std::string());
        }
        ASSERT_EQ(UnitClose(22), 0) << c.name;
        ASSERT_EQ(UnitOpen(22, Reading(file, false, 0)), 0) << c.name;
        std::size_t runsTaken = 0;
        for (int st = 0; st == 0;) {
            std::span<const std::byte> view;
            const std::size_t n = UnitHeldRecords(22, kLength, 5, view);
            ASSERT_EQ(view.size(), n * (kLength + 8)) << c.name;
            if (n > 0) {
                // Some of the run, by the skip that checks the run again or by the one that takes
                // the view.
                const std::size_t take = runsTaken % 3 == 2 && n > 1 ? n - 1 : n;
                for (std::size_t r = 0; r < take; ++r)
                    held.emplace_back(
                        0, std::string(reinterpret_cast<const char*>(view.data()) + r * (kLength + 8) + 4, kLength));
                // More than the unit holds, or than the view holds, and a view that does not start
                // at the unit's place are refused and leave the unit where it was.
                EXPECT_EQ(UnitSkipRecords(22, kLength, 1u << 20), IoStatus::kUnformattedStructure) << c.name;
                EXPECT_EQ(UnitSkipHeldRecords(22, view, kLength, n + 1), IoStatus::kUnformattedStructure) << c.name;
                if (n > 1) {
                    EXPECT_EQ(UnitSkipHeldRecords(22, view.subspan(kLength + 8), kLength, 1),
                              IoStatus::kUnformattedStructure)
                        << c.name;
                }
                ASSERT_EQ(runsTaken % 2 == 0 ? UnitSkipRecords(22, kLength, take)
                                             : UnitSkipHeldRecords(22, view, kLength, take),
                          0)
                    << c.name;
                ++runsTaken;
                continue;
            }
            st = UnitReadRecordAll(22, data);
            held.emplace_back(st, st == 0 ? Text(data) : std::string());
        }
        ASSERT_EQ(UnitClose(22), 0) << c.name;
        EXPECT_GT(runsTaken, 1000u) << c.name;
        ASSERT_EQ(held.size(), one.size()) << c.name;
        EXPECT_TRUE(held == one) << c.name;
        EXPECT_EQ(one.back().first, c.tail.empty() ? IoStatus::kEndOfFile : IoStatus::kUnformattedStructure) << c.name;
    }
}

TEST_F(UnitGrowth, DirectRecordsAppendedAfterTheOpenAreRead) {
    const fs::path file = dir_ / "direct.bin";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << "AAAAAAAABBBBBBBB";
    }
    ASSERT_EQ(UnitOpen(21, Reading(file, true, 8)), 0);
    std::vector<std::byte> record(8);
    EXPECT_EQ(UnitReadDirect(21, 3, record), IoStatus::kNonExistentRecord);
    ASSERT_EQ(UnitReadDirect(21, 2, record), 0);
    EXPECT_EQ(Text(record), "BBBBBBBB");
    Append(file, "CCCCCCCCDDDD");
    ASSERT_EQ(UnitReadDirect(21, 3, record), 0);
    EXPECT_EQ(Text(record), "CCCCCCCC");
    // A part record at the end reads with zeros after it; a record after the end is refused.
    ASSERT_EQ(UnitReadDirect(21, 4, record), 0);
    EXPECT_EQ(Text(record), std::string("DDDD") + std::string(4, '\0'));
    EXPECT_EQ(UnitReadDirect(21, 5, record), IoStatus::kNonExistentRecord);
    EXPECT_EQ(UnitClose(21), 0);
}

}  // namespace
}  // namespace kalbro::support

namespace kalbro::support {
namespace {

// Room set aside by claims of a run killed before its close: the blocks past the end stay with the
// file until the next run gives them back; its bytes stay as they were. A run's own claims stay.
TEST(UnitRoomSetAside, AKilledRunsRoomIsGivenBackByTheNextOpen) {
    char pattern[] = "/tmp/kalbro_unit_room_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    const std::string file = (dir / "M.DAT").string();
    OpenSettings s;
    s.file = file;
    s.access = "DIRECT";
    s.form = "UNFORMATTED";
    s.recl = 16384;
    const auto blocks = [&] {
        struct stat info {};
        return ::stat(file.c_str(), &info) == 0 ? static_cast<std::int64_t>(info.st_blocks) * 512 : -1;
    };
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::vector<std::byte> record(16384, std::byte{3});
        // Two records written and synced, then eight claimed: the run is killed before its close.
        const bool made = UnitOpen(20, s) == 0 && UnitWriteDirect(20, 1, record) == 0 &&
                          UnitWriteDirect(20, 2, record) == 0 && UnitSync(20) == 0 && UnitClaimDirect(20, 3, 8) == 0;
        ::_exit(made ? 0 : 1);
    }
    int wait_status = 0;
    ASSERT_EQ(::waitpid(child, &wait_status, 0), child);
    ASSERT_TRUE(WIFEXITED(wait_status) && WEXITSTATUS(wait_status) == 0);
    ASSERT_EQ(fs::file_size(file), 2U * 16384);
    if (blocks() <= 3 * 16384) {
        fs::remove_all(dir);
        GTEST_SKIP() << "this file system sets no room aside";
    }
    const std::string before = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    s.status = "OLD";
    ASSERT_EQ(UnitOpen(20, s), 0);
    EXPECT_EQ(UnitGiveBackRoom(20), 0);
    EXPECT_LE(blocks(), 3 * 16384);
    // This run's claims are its own: they stay until its close.
    ASSERT_EQ(UnitClaimDirect(20, 3, 8), 0);
    const std::int64_t claimed = blocks();
    EXPECT_EQ(UnitGiveBackRoom(20), 0);
    EXPECT_EQ(blocks(), claimed);
    EXPECT_EQ(UnitClose(20), 0);
    EXPECT_EQ(fs::file_size(file), 10U * 16384);
    std::ifstream in(file, std::ios::binary);
    const std::string after(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(after.substr(0, before.size()), before);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace kalbro::support
