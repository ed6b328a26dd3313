// The size of the memory block (the page cache of the model file) does not show in the file: the
// same work on a block of a few pages, on the default block and on a raised one writes the same
// bytes, though the small block writes pages back and reads them again many times over.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "records_test_support.h"

namespace kalbro::database {
namespace {

using testing::Field;
using testing::MessageSink;
using testing::Table;
using testing::TempDir;

std::string FileBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Two tables of 4 000 records each (an integer key, a character key, a real): keys stored in a
// scattered order, some changed again, every tenth record deleted. Returns the file's bytes.
std::string Work(std::int32_t nwords, const std::string& file) {
    testing::OpenModel(3, nwords, 16777216, file);
    const std::int32_t joints = Table("J");
    const std::int32_t number = Field("J.N", JIKEY, JNONE, JNONE, 100);
    const std::int32_t name = Field("J.C", JCKEY, JNONE, 12, 50);
    const std::int32_t x = Field("J.X", JRVAR);
    const std::int32_t members = Table("M");
    const std::int32_t first = Field("M.A", JIKEY, JNONE, JNONE, 100);
    const std::int32_t value = Field("M.V", JIVAR);
    Table("END");
    std::vector<std::int32_t> made;
    for (std::int32_t i = 0; i < 4000; ++i) {
        std::int32_t a = JNOADR, st = 1;
        DSRECN(joints, a, st);
        EXPECT_EQ(st, 0) << MessageSink::Text();
        std::int32_t key = (i * 7919) % 4001;
        DSINT1(JPUT, joints, a, number, key);
        std::string text = "N" + std::to_string((i * 104729) % 99991);
        std::int32_t length = static_cast<std::int32_t>(text.size());
        DSCHR1(JPUT, joints, a, name, text, length);
        float r = 0.5F * static_cast<float>(i);
        DSREA1(JPUT, joints, a, x, r);
        std::int32_t b = JNOADR;
        DSRECN(members, b, st);
        std::int32_t k = 4000 - i;
        DSINT1(JPUT, members, b, first, k);
        DSINT1(JPUT, members, b, value, key);
        made.push_back(a);
    }
    for (std::size_t i = 0; i < made.size(); i += 7) {
        std::int32_t key = static_cast<std::int32_t>(i) + 7000;
        DSINT1(JPUT, joints, made[i], number, key);
    }
    for (std::size_t i = 0; i < made.size(); i += 10) {
        std::int32_t st = 1;
        DSRECD(joints, made[i], st);
        EXPECT_EQ(st, 0) << MessageSink::Text();
    }
    testing::CloseModel();
    return FileBytes(file);
}

TEST(CacheSize, TinyDefaultAndRaisedBlocksWriteTheSameFile) {
    TempDir dir;
    const std::string tiny = Work(16 * 4096, "TINY.MOD");
    const std::string standard = Work(8388608, "STANDARD.MOD");
    const std::string raised = Work(4 * 8388608, "RAISED.MOD");
    ASSERT_GT(standard.size(), std::size_t{16 * 16384}) << "the work must not fit into the tiny block";
    EXPECT_TRUE(tiny == standard) << tiny.size() << " " << standard.size();
    EXPECT_TRUE(raised == standard) << raised.size() << " " << standard.size();
}

}  // namespace
}  // namespace kalbro::database
