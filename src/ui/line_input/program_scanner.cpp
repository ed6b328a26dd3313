/*
 * Cuts a text into tokens for the parser, one per call, from a single shared position.
 * KxProgScanSet has to give the text first; each KxProgScan then goes on where the last one
 * stopped, and at the end it keeps returning kind 0. Numbers are measured before they are
 * converted. Names go through the symbol table, whose entry type becomes the token's kind, so the
 * same word can give another kind after an assignment.
 */
#include "ui/line_input/program_scanner.h"

#include <cctype>
#include <cstdlib>

#include "support/string_utilities.h"
#include "ui/line_input/program_symbols.h"

namespace kalbro::ui {

ProgScannerState& ProgScanner() {
    static ProgScannerState state;
    return state;
}

void KxProgScanSet(std::string_view text) {
    ProgScannerState& s = ProgScanner();
    s.text = std::string(text);
    s.at = 0;
}

namespace {

// The cast is needed: isdigit is undefined for a negative char.
bool Digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool Letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// The length of the digits from the position.
std::size_t Digits(const std::string& t, std::size_t at) {
    std::size_t n = 0;
    while (at + n < t.size() && Digit(t[at + n])) ++n;
    return n;
}

// The length of an exponent (E, e, D or d, an optional sign, digits) at the position, or 0.
std::size_t Exponent(const std::string& t, std::size_t at) {
    if (at >= t.size()) return 0;
    const char c = t[at];
    if (c != 'E' && c != 'e' && c != 'D' && c != 'd') return 0;
    std::size_t n = 1;
    if (at + n < t.size() && (t[at + n] == '+' || t[at + n] == '-')) ++n;
    const std::size_t digits = Digits(t, at + n);
    // Without digits the letter is left alone: in 2e5 the exponent has length 2, while 2e gives 0
    // here and the e is scanned next as a name.
    return digits == 0 ? 0 : n + digits;
}

// The length of a number at the position, or 0.
std::size_t NumberLength(const std::string& t, std::size_t at) {
    // Both 3. and .5 are numbers, a lone point is not. A sign is not taken in, so -2 gives a
    // character and then a number.
    std::size_t n = Digits(t, at);
    if (n > 0) {
        if (at + n < t.size() && t[at + n] == '.') {
            ++n;
            n += Digits(t, at + n);
        }
        return n + Exponent(t, at + n);
    }
    if (at < t.size() && t[at] == '.') {
        const std::size_t digits = Digits(t, at + 1);
        if (digits == 0) return 0;
        return 1 + digits + Exponent(t, at + 1 + digits);
    }
    return 0;
}

}  // namespace

bool KxProgScan(ProgToken& token) {
    ProgScannerState& s = ProgScanner();
    const std::string& t = s.text;
    token = ProgToken{};
    for (;;) {
        while (s.at < t.size() && (t[s.at] == ' ' || t[s.at] == '\t')) ++s.at;
        // A backslash before a line feed joins two lines, and blanks are skipped again after it. A
        // line feed without one is a token of its own.
        if (s.at + 1 < t.size() && t[s.at] == '\\' && t[s.at + 1] == '\n') {
            s.at += 2;
            continue;
        }
        break;
    }
    if (s.at >= t.size()) {
        token.kind = 0;
        return true;
    }
    const char c = t[s.at];
    if (const std::size_t n = NumberLength(t, s.at); n > 0) {
        const std::string text = t.substr(s.at, n);
        s.at += n;
        token.kind = kProgTokNumber;
        if (support::CuParseDouble(text.c_str(), token.number) != 1) {
            // Beyond the range of a double: the floating-point reading (infinity or zero).
            std::string e = text;
            // strtod does not take d as an exponent letter: 1d400 becomes 1e400 and reads as
            // infinity.
            for (char& d : e)
                if (d == 'd' || d == 'D') d = 'e';
            token.number = std::strtod(e.c_str(), nullptr);
        }
        return true;
    }
    if (c == '?') {
        ++s.at;
        token.kind = kSymShow;
        token.symbol = KxTtySymLookup("show");
        return true;
    }
    if (Letter(c)) {
        std::size_t n = 1;
        while (s.at + n < t.size() && (Letter(t[s.at + n]) || Digit(t[s.at + n]) || t[s.at + n] == '_')) ++n;
        const std::string name = t.substr(s.at, n);
        s.at += n;
        int number = KxTtySymLookup(name);
        if (number < 0) number = KxTtySymInstall(name, std::nullopt, kSymUndefined, 0.0);
        if (number < 0) return false;
        token.kind = ProgSymbols().entries[static_cast<std::size_t>(number)].type;
        token.symbol = number;
        return true;
    }
    if (c == '"') {
        // The next quote ends the string, as there is no escape, and it may lie beyond a line
        // feed. Without a closing quote the opening one falls through to the single characters
        // below.
        const std::size_t end = t.find('"', s.at + 1);
        if (end != std::string::npos) {
            token.kind = kProgTokString;
            token.text = t.substr(s.at + 1, end - s.at - 1);
            s.at = end + 1;
            return true;
        }
    }
    if (c == '*' && s.at + 1 < t.size() && t[s.at + 1] == '*') {
        s.at += 2;
        token.kind = kProgTokPower;
        return true;
    }
    // Kind 0 already means the end of the text, hence 256 for a NUL.
    ++s.at;
    // A character no rule names (a NUL included) still is a token: it is a syntax error.
    token.kind = static_cast<unsigned char>(c) == 0 ? 256 : static_cast<unsigned char>(c);
    return true;
}

}  // namespace kalbro::ui
