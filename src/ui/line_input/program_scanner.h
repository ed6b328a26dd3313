// Programming mode of line mode: the scanner of a text. Names not yet in the symbol table are
// installed as undefined.
#pragma once

#include <string>
#include <string_view>

namespace kalbro::ui {

// Token kinds: 0 the end of the text, 1-255 a single character, the symbol types 257-262 for
// names, and these.
inline constexpr int kProgTokNumber = 263;
inline constexpr int kProgTokString = 264;
inline constexpr int kProgTokPower = 265;

struct ProgToken {
    int kind = 0;
    double number = 0.0;
    int symbol = -1;
    std::string text;
};

// State block of the scanner: the text and the reading position.
struct ProgScannerState {
    std::string text;
    std::size_t at = 0;
};
ProgScannerState& ProgScanner();

void KxProgScanSet(std::string_view text);
// The next token; false after an error (the table was full).
bool KxProgScan(ProgToken& token);

}  // namespace kalbro::ui
