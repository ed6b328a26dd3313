/*
 * Checks arrays that grow by doubling, one of integers and one of fixed-length character elements.
 * Each growth reports through a status, 0 when it worked and -1 when the array's state is refused.
 * The integer cases also look at the two owning buffers, of which exactly one may hold memory
 * after a growth. Elements are reached through 1-based views, fetched again after growing.
 */
#include "support/memory/growable_arrays.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace kalbro::support {
namespace {

TEST(GrowableIntegerArray, GrowsThroughOneTwoFourKeepingElements) {
    GrowableIntegerArray array;
    EXPECT_EQ(GRWSZI(array), 0);
    EXPECT_FALSE(GRWCPY(array).associated());
    const std::vector<std::int32_t> sizes = {1, 2, 4, 8};
    std::int32_t next_value = 100;
    std::int32_t filled = 0;
    for (std::int32_t expected : sizes) {
        // Starting from 9 proves that the call itself writes the 0.
        std::int32_t status = 9;
        GRWGRI(array, status);
        ASSERT_EQ(status, 0);
        ASSERT_EQ(GRWSZI(array), expected);
        const GrowableIntegerView view = GRWCPY(array);
        // Position i holds 99 + i, since next_value is used once per position: growing from 2 to 4
        // must keep 100 and 101, then 102 and 103 are written.
        for (std::int32_t i = 1; i <= filled; ++i) EXPECT_EQ(view(i), 100 + i - 1) << i;
        for (std::int32_t i = filled + 1; i <= expected; ++i) view(i) = next_value++;
        filled = expected;
        EXPECT_TRUE((array.a != nullptr) != (array.b != nullptr));
    }
    GRWFRI(array);
    EXPECT_EQ(GRWSZI(array), 0);
    EXPECT_EQ(array.a, nullptr);
    EXPECT_EQ(array.b, nullptr);
}

TEST(GrowableIntegerArray, UnsoundStatesRefuse) {
    GrowableIntegerArray array;
    std::int32_t status = 9;
    GRWGRI(array, status);
    // Both buffers allocated: -1, nothing changes.
    array.b.reset(static_cast<std::int32_t*>(std::malloc(sizeof(std::int32_t))));
    GRWGRI(array, status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(GRWSZI(array), 1);
    // A buffer without an associated view: -1.
    GrowableIntegerArray orphan;
    orphan.a.reset(static_cast<std::int32_t*>(std::malloc(sizeof(std::int32_t))));
    GRWGRI(orphan, status);
    EXPECT_EQ(status, -1);
    // The size stays 0 although a holds memory.
    EXPECT_EQ(GRWSZI(orphan), 0);
}

TEST(GrowableCharacterArray, ElementLengthFromGrowOrSet) {
    GrowableCharacterArray array;
    std::int32_t status = 9;
    GRWGRB(array, status, 30);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(GRWSZB(array), 1);
    EXPECT_EQ(GRWINI(array).element_length, 30);
    std::memcpy(GRWINI(array)(1).data(), "FIRST ELEMENT OF THIRTY CHARS.", 30);
    // Without a length argument the growths from 1 to 2 to 4 keep the 30 set earlier.
    GRWGRB(array, status);
    GRWGRB(array, status);
    EXPECT_EQ(GRWSZB(array), 4);
    const std::span<char> first = GRWINI(array)(1);
    EXPECT_EQ(std::string(first.data(), first.size()), "FIRST ELEMENT OF THIRTY CHARS.");
    GRWFRB(array);
    EXPECT_EQ(GRWSZB(array), 0);
    EXPECT_EQ(array.element_length, 30);  // the element length stays

    GrowableCharacterArray defaulted;
    // With no length given or set, elements get 10 characters.
    GRWGRB(defaulted, status);
    EXPECT_EQ(GRWINI(defaulted).element_length, 10);
    GrowableCharacterArray set;
    GRWSET(set, 4);
    GRWGRB(set, status);
    EXPECT_EQ(GRWINI(set).element_length, 4);
    std::memcpy(GRWINI(set)(1).data(), "ABCD", 4);
    GRWGRB(set, status);
    std::memcpy(GRWINI(set)(2).data(), "EFGH", 4);
    // Elements lie back to back without terminators, so the length is passed explicitly.
    EXPECT_EQ(std::string(GRWINI(set).data, 8), "ABCDEFGH");
    // A new length given while growing applies to the new buffer: held
    // elements are cut or blank-padded to it.
    GRWGRB(set, status, 6);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(GRWSZB(set), 4);
    EXPECT_EQ(GRWINI(set).element_length, 6);
    // Only the two written elements are compared, 2 * 6 characters.
    EXPECT_EQ(std::string(GRWINI(set).data, 12), "ABCD  EFGH  ");
    GRWGRB(set, status, 2);
    EXPECT_EQ(GRWSZB(set), 8);
    // "ABCD  " and "EFGH  " are cut to "AB" and "EF".
    EXPECT_EQ(std::string(GRWINI(set).data, 4), "ABEF");
}

}  // namespace
}  // namespace kalbro::support
