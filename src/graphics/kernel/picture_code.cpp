/*
 * Packs request words and point coordinates into a record as 16-bit half-words and takes them out
 * again. StoredPoint prepares a point for Append, which keeps the low 16 bits of each value;
 * LongCoordinate restores the sign that this drops from a long-form quotient. Reader and appender
 * share the 1-based word positions of the buffer.
 */
#include "graphics/kernel/picture_code.h"

#include "graphics/kernel/picture_buffer.h"

namespace kalbro::graphics::kernel {

namespace {

constexpr std::int32_t kHalf = 65536, kSplit = 16384;

// For a positive b this rounds down, so the remainder is never negative: -1 by 16384 gives -1,
// remainder 16383.
std::int32_t FloorDiv(std::int32_t a, std::int32_t b) {
    const std::int32_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

}  // namespace

bool CodeAppender::Append(std::span<const std::int32_t> values) {
    std::span<std::int32_t> words = BufferOf(buffer);
    const auto size = static_cast<std::int32_t>(words.size());
    for (const std::int32_t v : values) {
        const std::uint32_t half = static_cast<std::uint32_t>(v) & 0xFFFFu;
        if (highHalf) {
            std::int32_t& w = words[static_cast<std::size_t>(last - 1)];
            w = static_cast<std::int32_t>((static_cast<std::uint32_t>(w) & 0xFFFFu) | (half << 16));
            highHalf = false;
            continue;
        }
        // Only a low half starts a new word: 5, 6, 7 take two words, and the second keeps a zero
        // high half that a reader also returns.
        if (last + 1 > limit || last + 1 > size) return false;
        ++last;
        words[static_cast<std::size_t>(last - 1)] = static_cast<std::int32_t>(half);
        highHalf = true;
    }
    return true;
}

CodeReader::CodeReader(std::int32_t buffer, std::int32_t position, std::int32_t end) {
    words_ = BufferOf(buffer);
    const auto size = static_cast<std::int32_t>(words_.size());
    position_ = position;
    if (position < 1 || position + kHeaderWords - 1 > size) return;
    const std::int32_t length = words_[static_cast<std::size_t>(position - 1)];
    // The end is inclusive: position 9 with length 8 ends at 16, so the code is words 15 and 16,
    // four half-words.
    end_ = end > 0 ? end : position + length - 1;
    if (end_ < position + kHeaderWords - 1 || end_ > size) return;
    next_ = position + kHeaderWords;
    valid_ = true;
}

bool CodeReader::Next(std::int32_t& half) {
    if (!valid_) return false;
    if (!high_) {
        if (next_ > end_) return false;
        current_ = static_cast<std::uint32_t>(words_[static_cast<std::size_t>(next_ - 1)]);
        ++next_;
        half = static_cast<std::int32_t>(current_ & 0xFFFFu);
        high_ = true;
    } else {
        half = static_cast<std::int32_t>(current_ >> 16);
        high_ = false;
    }
    ++count_;
    return true;
}

std::int32_t CodeReader::Header(std::int32_t i) const {
    if (!valid_ || i < 1 || i > kHeaderWords) return 0;
    return words_[static_cast<std::size_t>(position_ + i - 2)];
}

std::vector<std::int32_t> StoredPoint(std::int32_t word, std::int32_t x, std::int32_t y) {
    if (x >= 0 && y >= 0 && x <= 32767 && y <= 32767) return {word, x, y};
    const std::int32_t qx = FloorDiv(x, kSplit), qy = FloorDiv(y, kSplit);
    return {word + 1024, qx, x - qx * kSplit, qy, y - qy * kSplit};
}

std::int32_t LongCoordinate(std::int32_t quotient, std::int32_t remainder) {
    // Quotient -1 comes back as 65535; 65535 - 65536 = -1, and with remainder 16383 the coordinate
    // is -1 again.
    const std::int32_t signedQuotient = quotient >= kHalf / 2 ? quotient - kHalf : quotient;
    return kSplit * signedQuotient + remainder;
}

}  // namespace kalbro::graphics::kernel
