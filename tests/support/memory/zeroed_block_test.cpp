// Zeroed blocks: every value reads as zero when the block is taken, also when it is taken again
// after use, and a moved block carries its values.
#include "support/memory/zeroed_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kalbro::support {
namespace {

template <class Block>
void ExpectZeroAlsoWhenTakenAgain() {
    // Sizes below and above the ones the allocator hands out as fresh pages, and of a part of one
    // large page and of several.
    for (const std::size_t count : {std::size_t{1}, std::size_t{1000}, std::size_t{1} << 20, std::size_t{4} << 20}) {
        Block block;
        EXPECT_TRUE(block.empty());
        block.assign(count);
        ASSERT_EQ(block.size(), count);
        EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](std::int64_t v) { return v == 0; })) << count;
        std::fill(block.begin(), block.end(), -1);
        block.assign(count);
        EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](std::int64_t v) { return v == 0; })) << count;
        const std::span<std::int64_t> view(block);
        EXPECT_EQ(view.data(), block.data());
        EXPECT_EQ(view.size(), count);
    }
}

TEST(ZeroedBlock, EveryValueIsZeroAlsoWhenTakenAgainAfterUse) {
    ExpectZeroAlsoWhenTakenAgain<ZeroedBlock<std::int64_t>>();
    ExpectZeroAlsoWhenTakenAgain<ZeroedBlock<std::int64_t, true>>();
}

template <class Block>
void ExpectMovedBlockKeepsItsValues() {
    Block a;
    a.assign(5000);
    a[0] = 7;
    a[4999] = 9;
    Block b(std::move(a));
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(a.data(), nullptr);
    ASSERT_EQ(b.size(), 5000u);
    EXPECT_EQ(b[0], 7);
    EXPECT_EQ(b[4999], 9);
    Block c;
    c.assign(3);
    c = std::move(b);
    EXPECT_EQ(c.size(), 5000u);
    EXPECT_EQ(c[4999], 9);
    c.clear();
    EXPECT_TRUE(c.empty());
    EXPECT_EQ(c.begin(), c.end());
}

TEST(ZeroedBlock, MovedBlockKeepsItsValuesAndClearEmpties) {
    ExpectMovedBlockKeepsItsValues<ZeroedBlock<std::int32_t>>();
    ExpectMovedBlockKeepsItsValues<ZeroedBlock<std::int32_t, true>>();
}

#if defined(__linux__)
// A block in large pages starts on a large-page boundary, whatever the system's mapping gave.
TEST(ZeroedBlock, ABlockInLargePagesStartsOnALargePageBoundary) {
    for (const std::size_t count : {std::size_t{1}, (std::size_t{3} << 20) + 5}) {
        ZeroedBlock<std::int64_t, true> block;
        block.assign(count);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.data()) % LargePageBlock::kLargePage, 0u) << count;
        block[count - 1] = 1;
    }
}
#endif

// A count beyond any array is refused before the memory is asked for, as std::vector refuses it
// (the buffer area's length comes from a setting a user may give).
TEST(ZeroedBlock, CountBeyondAnyArrayIsRefusedAndLeavesTheBlockEmpty) {
    ZeroedBlock<std::int64_t> block;
    block.assign(10);
    EXPECT_THROW(block.assign(ZeroedBlock<std::int64_t>::max_size() + 1), std::length_error);
    EXPECT_TRUE(block.empty());
    EXPECT_EQ(block.data(), nullptr);
    EXPECT_THROW(block.assign(std::size_t{1} << 62), std::length_error);
    EXPECT_EQ(ZeroedBlock<std::int64_t>::max_size(), std::vector<std::int64_t>().max_size());
}

}  // namespace
}  // namespace kalbro::support
