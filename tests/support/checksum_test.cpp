// The CRC-32C against the check values published for it, and its going on from a part.
#include "support/checksum.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace kalbro::support {
namespace {

std::vector<std::byte> Bytes(std::string_view text) {
    std::vector<std::byte> bytes;
    for (char c : text) bytes.push_back(static_cast<std::byte>(c));
    return bytes;
}

// The check values of RFC 3720 (B.4) and of the catalogue of CRCs.
TEST(Checksum, GivesThePublishedValues) {
    struct Case {
        const char* name;
        std::vector<std::byte> bytes;
        std::uint32_t crc;
    };
    std::vector<std::byte> ascending, descending;
    for (int i = 0; i < 32; ++i) {
        ascending.push_back(static_cast<std::byte>(i));
        descending.push_back(static_cast<std::byte>(31 - i));
    }
    const Case cases[] = {
        {"nothing", {}, 0x00000000U},
        {"123456789", Bytes("123456789"), 0xE3069283U},
        {"32 zeros", std::vector<std::byte>(32, std::byte{0}), 0x8A9136AAU},
        {"32 ones", std::vector<std::byte>(32, std::byte{0xFF}), 0x62A8AB43U},
        {"0 to 31", ascending, 0x46DD794EU},
        {"31 to 0", descending, 0x113FDB5CU},
    };
    for (const Case& c : cases) EXPECT_EQ(Crc32c(c.bytes), c.crc) << c.name;
}

// The value of a whole is the value of its second part gone on from the first's; one changed
// byte, or one piece of zeros, changes it.
TEST(Checksum, GoesOnFromAPartAndSeesAChange) {
    const std::vector<std::byte> whole = Bytes("before-image entry of record 17");
    const std::span<const std::byte> all(whole);
    for (std::size_t cut = 0; cut <= whole.size(); ++cut)
        EXPECT_EQ(Crc32c(all.subspan(cut), Crc32c(all.first(cut))), Crc32c(all)) << cut;
    std::vector<std::byte> changed = whole;
    changed[5] = std::byte{0};
    EXPECT_NE(Crc32c(changed), Crc32c(whole));
}

}  // namespace
}  // namespace kalbro::support
