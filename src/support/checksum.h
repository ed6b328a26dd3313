// CRC-32C (Castagnoli, the reflected polynomial 0x82F63B78): the check that a file written in
// pieces carries with each of its parts, so that a part a power loss left torn (a piece of it
// zeros, or older bytes) is known for what it is when the file is read back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace kalbro::support {

// The CRC-32C of the bytes, going on from `crc`, the value of the bytes before them (0 to start):
// Crc32c(b, Crc32c(a)) is the value of a followed by b.
std::uint32_t Crc32c(std::span<const std::byte> bytes, std::uint32_t crc = 0);

}  // namespace kalbro::support
