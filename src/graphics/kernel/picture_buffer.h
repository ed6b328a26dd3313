// The picture-segment store in the caller's buffers. Each buffer is the caller's array registered
// under a small handle; its header, records, free block and index tree (segment key to record
// position) live in the array. Every position and length read from the array is checked against
// its size: one outside raises error 027 (severity 4); a bad check value raises 019.
//
// Buffer words (1-based): 1 next buffer handle, 2 free position, 3 size, 4 smallest free length,
// 5 deleted words, 6-8 zero, from 9 the records and the free block; at the end the tree: header
// at n-4..n-2, handle at n-1, check value 12345 at n.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace kalbro::graphics::kernel {

inline constexpr std::int32_t kCheckValue = 12345;
inline constexpr std::int32_t kMaxBuffers = 10;

// Segment key of an identifier on device entry e.
std::uint32_t SegmentKey(std::int32_t entry, std::int32_t id);
// Create the open segment (1), close it (2), delete one segment of the current device (3),
// delete every segment of the current device (4).
void BufferOperation(std::int32_t code, std::int32_t id = 0);
// The caller's array behind a handle (empty when none).
std::span<std::int32_t> BufferOf(std::int32_t handle);
// Position of the record of key in the buffer (0 when none).
std::int32_t FindRecord(std::int32_t handle, std::uint32_t key);
// The keys and record positions of a buffer in key order (its check value checked), and the
// buffer after it in the chain (0 at the end).
std::vector<std::pair<std::int32_t, std::int32_t>> BufferRecords(std::int32_t handle);
std::int32_t NextBuffer(std::int32_t handle);
// Forgets every buffer (ZOPL, close-down).
void ForgetBuffers();
// The picture-code store's entry: 2 a picture request, 4 a device command, 5 a hit search.
void GPCSTO(std::int32_t& functionCode);

}  // namespace kalbro::graphics::kernel
