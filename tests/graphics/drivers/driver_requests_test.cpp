// The request words as every driver decodes them.
#include "graphics/drivers/driver_requests.h"

#include <gtest/gtest.h>

#include <vector>

namespace kalbro::graphics::drivers {
namespace {

TEST(DriverRequests, OperationWords) {
    struct Case {
        const char* what;
        std::int32_t word;
        Operation want;
    };
    // The class is in the low 4 bits, and where the parameter starts depends on it. It normally
    // starts at bit 8, but at bit 4 for class 10 and at bit 10 for class 12 function 1: 12 + 16 +
    // 1024 * 6 gives 6. Text counts come back signed, while the last case must not turn negative:
    // 0x80000018 gives 0x800000.
    const Case cases[] = {
        {"line type 3", kernel::RequestWord(8, 1, 3), {8, 1, 3}},
        {"text of -3 characters", kernel::RequestWord(7, 1, -3), {7, 1, -3}},
        {"text of 5 characters", kernel::RequestWord(7, 1, 5), {7, 1, 5}},
        {"picture begin 26", 26, {10, 0, 1}},
        {"picture end 10", 10, {10, 0, 0}},
        {"picture 1234", 10 + 16 * 1234, {10, 0, 1234}},
        {"fill bank 6", 12 + 16 + 1024 * 6, {12, 1, 6}},
        {"line width factor 25", kernel::RequestWord(12, 2, 25), {12, 2, 25}},
        {"page end 255", kernel::RequestWord(8, 4, 255), {8, 4, 255}},
        {"bit 31 set, unsigned", static_cast<std::int32_t>(0x80000018u), {8, 1, 0x800000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Operation op = DecodeOperation(c.word);
        EXPECT_EQ(op.cls, c.want.cls);
        EXPECT_EQ(op.function, c.want.function);
        EXPECT_EQ(op.parameter, c.want.parameter);
    }
}

// The code is the remainder by 64, or by the second argument: 325 gives 69 with 128. A negative
// command gives 0. An error word is ten times the first number plus the second, so 23 and 4 give
// 234.
TEST(DriverRequests, InquiryCodes) {
    EXPECT_EQ(InquiryCode(4 * 256 + 65), 1);
    EXPECT_EQ(InquiryCode(16 * 256 + 64), 0);
    EXPECT_EQ(InquiryCode(256 + 75), 11);
    EXPECT_EQ(InquiryCode(-5), 0);
    EXPECT_EQ(InquiryCode(256 + 64 + 5, 128), 69);
    EXPECT_EQ(DriverErrorWord(100, 1), 1001);
    EXPECT_EQ(DriverErrorWord(23, 4), 234);
}

TEST(DriverRequests, DescriptionCopy) {
    kernel::RequestArea area;
    std::vector<std::int32_t> integers(27);
    for (int i = 0; i < 27; ++i) integers[static_cast<std::size_t>(i)] = 100 + i;
    const std::vector<float> reals = {1.5f, 2.5f};
    area.words.fill(-1);
    // More integers are asked for than exist, so 27 are copied and word 28 keeps its -1.
    area.Exchange(1) = 30;
    area.Exchange(3) = 0;
    CopyDescription(area, integers, reals);
    for (int i = 1; i <= 27; ++i) EXPECT_EQ(area.Word(i), 99 + i);
    EXPECT_EQ(area.Word(28), -1);
    EXPECT_EQ(area.Word(81), -1);
    area.Exchange(1) = 2;
    // Six reals are asked for and two exist: they take words 81 and 82, and word 83 stays
    // untouched.
    area.Exchange(3) = 6;
    area.words.fill(-1);
    CopyDescription(area, integers, reals);
    EXPECT_EQ(area.Word(3), -1);
    EXPECT_FLOAT_EQ(area.RealReply(1), 1.5f);
    EXPECT_FLOAT_EQ(area.RealReply(2), 2.5f);
    EXPECT_EQ(area.Word(83), -1);
}

}  // namespace
}  // namespace kalbro::graphics::drivers
