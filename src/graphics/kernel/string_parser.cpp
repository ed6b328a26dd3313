/*
 * Cuts a text into pieces of character codes and carries out the escape commands on the way. The
 * caller repeats ParsePiece with the same ParseState, which keeps the read position and the
 * lower-case mode, until it answers string end or string error. The escape character and the font
 * that decides which codes become blanks come from the attribute state.
 */
#include "graphics/kernel/string_parser.h"

#include "graphics/kernel/error_report.h"
#include "graphics/kernel/fixed_tables.h"
#include "graphics/kernel/kernel_state.h"

namespace kalbro::graphics::kernel {

namespace {

// Negative effects act inside the piece, positive ones end it with that state, and 0 is consumed
// without effect.
constexpr std::int32_t kLower = -1, kUpper = -2, kShift = -3;

constexpr std::array<TextCommand, 7> kCommands = {{
    {'.', kStringEnd},
    {'C', kCarriageReturn},
    {'N', kNewLine},
    {'L', kLower},
    {'U', kUpper},
    {'P', 0},
    {'S', kShift},
}};

}  // namespace

std::span<const TextCommand, 7> TextCommands() { return kCommands; }

// A piece can hold codes when the end state is string end, and it can be empty: a text of exactly
// 80 plain characters gives a full piece first, then an empty one with string end.
std::int32_t ParsePiece(std::string_view text, ParseState& state, std::vector<std::int32_t>& piece) {
    const AttributeState& a = Attributes();
    piece.clear();
    bool shifted = false;
    std::int32_t zeros = 0;
    while (true) {
        if (state.position >= text.size()) return kStringEnd;
        std::int32_t code = static_cast<unsigned char>(text[state.position++]);
        // The code after a shift is taken as data before the escape test: 65 becomes 193.
        if (shifted) {
            code += 128;
            shifted = false;
        } else if (code == a.escape) {
            if (state.position >= text.size()) return kStringEnd;
            const std::int32_t command = static_cast<unsigned char>(text[state.position++]);
            std::int32_t effect = 1;
            bool found = false;
            for (const TextCommand& c : kCommands)
                if (c.letter == command) {
                    effect = c.effect;
                    found = true;
                }
            if (found) {
                if (effect > 0) return effect;
                if (effect == kLower) state.lower = true;
                if (effect == kUpper) state.lower = false;
                if (effect == kShift) shifted = true;
                continue;
            }
            // A doubled escape character stands for itself.
            if (command != a.escape) {
                GERROR(172, command);
                return kStringError;
            }
            code = command;
        }
        // Zeros are counted before the replacement below turns them into blanks.
        zeros = code == 0 ? zeros + 1 : 0;
        if (zeros == 3) {
            GERROR(172, 0);
            return kStringError;
        }
        // The range runs past Z, so 91 to 93 become 123 to 125.
        if (state.lower && code >= 65 && code <= 93) code += 32;
        const bool font6 = a.fontType == 6 && a.softwareChars == 1;
        if (code < 32 || (!font6 && code >= 128 && code <= 159) || (font6 && code >= 176 && code <= 223)) code = 32;
        piece.push_back(code);
        if (static_cast<std::int32_t>(piece.size()) == kPieceLength) return kBufferFull;
    }
}

}  // namespace kalbro::graphics::kernel
