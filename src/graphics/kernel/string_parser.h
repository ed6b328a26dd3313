// The parser of the texts the kernel writes: splits a string into pieces of at most 80 character
// codes at the commands that follow the escape character.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kalbro::graphics::kernel {

inline constexpr std::int32_t kPieceLength = 80;

// Piece end states.
inline constexpr std::int32_t kBufferFull = 1, kStringEnd = 2, kCarriageReturn = 3, kNewLine = 4, kStringError = 6;

struct ParseState {
    std::size_t position = 0;
    bool lower = false;
};

// Fills the piece with the codes up to the next end; error 017 for an unknown command or three
// codes 0 in a row.
std::int32_t ParsePiece(std::string_view text, ParseState& state, std::vector<std::int32_t>& piece);

}  // namespace kalbro::graphics::kernel
