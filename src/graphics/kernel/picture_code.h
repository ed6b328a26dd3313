// Picture code: the stored form of the requests of a kept segment, in 16-bit half-words packed
// two to a record word (low half first), with coordinates in normalised device coordinates times
// 8192. Record words: 1 length, 2 header word (identifier, device slot, visible bit 30,
// detectable bit 31), 3 device window, 4 priority, 5 and 6 the origin, from 7 the code. The code
// is written only by the appender and read only by the half-word reader.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace kalbro::graphics::kernel {

inline constexpr std::int32_t kHeaderWords = 6;
inline constexpr float kUnits = 8192.0f;
inline constexpr std::uint32_t kVisibleBit = 1u << 30, kDetectableBit = 1u << 31;

// Appends half-words to a record from the word after `last` up to `limit`.
struct CodeAppender {
    std::int32_t buffer = 0;
    std::int32_t last = 0;
    std::int32_t limit = 0;
    bool highHalf = false;
    // False when the record is full (the values that fitted are kept).
    bool Append(std::span<const std::int32_t> values);
};

// Reads the half-words of a record's code; every word read is inside the record and the buffer.
class CodeReader {
public:
    // The record at position (its length word checked); end overrides the length when above 0.
    CodeReader(std::int32_t buffer, std::int32_t position, std::int32_t end = 0);
    bool Valid() const { return valid_; }
    // The next half-word (unsigned); false at the end of the record.
    bool Next(std::int32_t& half);
    // Header word i (1 to 6).
    std::int32_t Header(std::int32_t i) const;
    // Half-words read so far.
    std::int32_t Count() const { return count_; }

private:
    std::span<std::int32_t> words_;
    std::int32_t position_ = 0, next_ = 0, end_ = 0;
    bool high_ = false, valid_ = false;
    std::uint32_t current_ = 0;
    std::int32_t count_ = 0;
};

// The stored form of a point (X, Y in 1/8192 of the normalised range): short form with the word,
// X, Y; long form with the word + 1024 and floor quotient and remainder by 16384 of each.
std::vector<std::int32_t> StoredPoint(std::int32_t word, std::int32_t x, std::int32_t y);
// A long-form half-word pair back to a coordinate (the quotient read as a signed number).
std::int32_t LongCoordinate(std::int32_t quotient, std::int32_t remainder);

}  // namespace kalbro::graphics::kernel
