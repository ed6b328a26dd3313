// The message buffer and its fill-in fields.
#include "support/messages/message_buffer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "support/messages/file_open_close.h"
#include "support/text_handling.h"
#include "support/real_format.h"
#include "support/messages/support_services.h"
#include "support/messages/walkback.h"

namespace kalbro::support {

namespace {

// Composes messages in one block of fixed-length lines: put and add calls write text at the end,
// while fill calls replace the next "$" field with a value. Each fill goes through NextField to
// FINDLC, which moves the scan position past the field, so values must come in the order of the
// fields. When no field is left, the value is appended to the last line through MSGADD. MSGICK(0)
// has to come before the first MSGPUT or MSGADD. Misuse ends in MSGILL, which stops the program
// unless a "NO ABORT" call preceded it.
MessageBuffer g_buffer = [] {
    MessageBuffer b;
    std::memset(b.lines, ' ', sizeof b.lines);
    return b;
}();

char* BufferText() { return &g_buffer.lines[0][0]; }

std::span<char> Line(int i)  // 1-based
{
    return std::span<char>(g_buffer.lines[i - 1], kMessageLineLength);
}

void ReportFullBuffer(std::string_view routine) {
    // The "NO ABORT" call makes the following report return. The report prints the old lines
    // before MSGCLR drops them, and the caller then goes on with an empty buffer.
    MSGILL("NO ABORT", " ", 0);
    MSGILL(routine, "CLEARING BUFFER: TOO MANY LINES IN BUFFER:", g_buffer.lineCount);
    MSGCLR();
}

// Appends one line (buffer assumed not full).
void AppendLine(std::string_view text) {
    // The count is raised first because it is also the 1-based number of the new line. Padding to
    // the full length removes what an earlier message left there.
    ++g_buffer.lineCount;
    PadBlankInto(Line(g_buffer.lineCount), text);
}

bool IsKindChar(char c) { return c == '.' || c == 'E' || c == 'F' || c == 'G'; }

// Writes text right-justified into the field, or fills it with '*' when it does not fit.
void PutRight(std::span<char> field, std::string_view text) {
    if (text.size() > field.size()) {
        std::fill(field.begin(), field.end(), '*');
        return;
    }
    const std::size_t pad = field.size() - text.size();
    std::fill_n(field.begin(), pad, ' ');
    std::copy(text.begin(), text.end(), field.begin() + static_cast<std::ptrdiff_t>(pad));
}

// The field found by FINDLC as a span over the buffer text.
bool NextField(std::span<char>& field, char& kind, int& decimals) {
    int line = 0;
    int column = 0;
    int width = 0;
    FINDLC(line, column, width, decimals, kind);
    // Without a field, FINDLC leaves line and column at 0, so this test must come before the
    // offset is computed.
    if (kind == ' ') return false;
    const int start = (line - 1) * kMessageLineLength + (column - 1);
    field = std::span<char>(BufferText() + start, static_cast<std::size_t>(width));
    return true;
}

// Fixed notation with d decimals, rounded half away from zero; the zero before the point is
// dropped when the width has no room for it.
std::string FixedText(double value, int decimals, int width) {
    std::string out;
    // The result is one star wider than the field, so that callers treat it as a value that does
    // not fit and fill the field with stars.
    if (!std::isfinite(value) || decimals > kMessageLineLength)
        return std::string(static_cast<std::size_t>(width) + 1, '*');
    const double scale = std::pow(10.0, decimals);
    double rounded = value;
    // printf rounds an exact tie to even, so 2.5 with no decimals would give "2"; rounding first
    // gives "3". Scaled values of 1e15 and above skip this step and go to printf as they are.
    if (std::fabs(value * scale) < 1e15) rounded = std::round(value * scale) / scale;
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, rounded);
    out = buf;
    // Drops the sign of a value that rounds to zero: -0.001 with 2 decimals becomes "0.00" and not
    // "-0.00".
    if (out.starts_with("-") && std::strspn(buf + 1, "0.") == out.size() - 1) out.erase(0, 1);
    if (decimals == 0) {
        // An integer-looking field: no point.
        return out;
    }
    // With width 3, 0.25 to 2 decimals is "0.25", one too long, and becomes ".25".
    if (static_cast<int>(out.size()) > width) {
        if (out.starts_with("0."))
            out.erase(0, 1);
        else if (out.starts_with("-0."))
            out.erase(1, 1);
    }
    return out;
}

// Exponent notation: one digit, the point and d digits (or "0." and d digits when zeroLead),
// then "E", the sign and two exponent digits, or the sign and three digits beyond 99.
std::string ExponentText(double value, int decimals, bool zeroLead) {
    // A field can never hold more digits than a line: larger requests only give stars.
    if (!std::isfinite(value) || decimals > kMessageLineLength) return std::string(kMessageCapacity, '*');
    char buf[256];
    int exponent = 0;
    std::string mantissa;
    if (value == 0.0) {
        mantissa = "0." + std::string(static_cast<std::size_t>(decimals), '0');
    } else if (zeroLead) {
        // Keeps the printf precision sig - 1 from going negative when no decimals are asked for.
        const int sig = std::max(decimals, 1);
        std::snprintf(buf, sizeof buf, "%.*E", sig - 1, value);
        const std::string s = buf;
        const auto e = s.find('E');
        // Moving the point in front of the first digit raises the exponent by one: 1234.5 with 3
        // decimals prints as "1.23E+03" and becomes "0.123E+04".
        exponent = std::atoi(s.c_str() + e + 1) + 1;
        std::string digits;
        for (std::size_t i = 0; i < e; ++i)
            if (s[i] >= '0' && s[i] <= '9') digits += s[i];
        // Matters for 0 decimals, where one digit was printed and must go again.
        digits.resize(static_cast<std::size_t>(decimals), '0');
        mantissa = std::string(value < 0 ? "-" : "") + "0." + digits;
    } else {
        std::snprintf(buf, sizeof buf, "%.*E", decimals, value);
        const std::string s = buf;
        const auto e = s.find('E');
        exponent = std::atoi(s.c_str() + e + 1);
        mantissa = s.substr(0, e);
        // printf writes no point at precision 0, so it is added here and 1000 becomes "1.E+03".
        if (decimals == 0) mantissa += '.';
    }
    const int ax = std::abs(exponent);
    // Dropping the "E" keeps the exponent part four characters long, so 1e120 with 2 decimals
    // gives "1.00+120".
    if (ax > 99) {
        std::snprintf(buf, sizeof buf, "%c%03d", exponent < 0 ? '-' : '+', ax);
    } else {
        std::snprintf(buf, sizeof buf, "E%c%02d", exponent < 0 ? '-' : '+', ax);
    }
    return mantissa + buf;
}

}  // namespace

const MessageBuffer& MessageBufferState() { return g_buffer; }
MessageBuffer& MessageBufferMutable() { return g_buffer; }

// The view points into the buffer itself, so use it before a later MSGPUT, MSGPOP or fill changes
// that line.
std::string_view MSGLINE(int i) {
    if (i < 1 || i > g_buffer.lineCount) return {};
    std::string_view s(g_buffer.lines[i - 1], kMessageLineLength);
    return s.substr(0, static_cast<std::size_t>(TXTLEN(s)));
}

void MSGICK(int option) {
    if (option == 0) {
        g_buffer.initialised = true;
        return;
    }
    if (!g_buffer.initialised) MSGILL("MSGICK", "MESSAG HAS NOT BEEN INITIALISED", 0);
}

void MSGILL(std::string_view routine, std::string_view text, int value) {
    MessageBuffer& b = MessageBufferMutable();
    // This call prints nothing and clears the flag for one report. That report sets it again at
    // its end, so a second misuse aborts unless "NO ABORT" is repeated.
    if (TrimBlankRight(routine) == "NO ABORT") {
        b.abortFlag = false;
        return;
    }
    WriteOutputAndStdout("***** ILLEGAL USE OF \"MESSAG\" MODULE *****");
    WriteOutputAndStdout("      SUBROUTINE: " + std::string(routine));
    char number[32];
    std::snprintf(number, sizeof number, "%8d", value);
    WriteOutputAndStdout("      " + std::string(text) + " " + number);
    if (b.lineCount > 0) {
        WriteOutputAndStdout("      CONTENTS OF MESSAGE BUFFER:");
        for (int i = 1; i <= b.lineCount; ++i) {
            const std::string_view line = MSGLINE(i);
            WriteOutputAndStdout(line.empty() ? std::string(" ") : "      " + std::string(line));
        }
    } else {
        WriteOutputAndStdout("      MESSAGE BUFFER IS EMPTY.");
    }
    WriteOutputAndStdout(" ");
    if (b.abortFlag) {
        // The order matters: UTWDGC and the windup come first, then the walkback, because UTABRT
        // ends the program.
        UTWDGC();
        WINDUP();
        WALK();
        UTABRT(1);
    }
    b.abortFlag = true;
}

void MSGPUT(std::string_view text) {
    MSGICK(1);
    if (g_buffer.lineCount >= kMessageLineCount) ReportFullBuffer("MSGPUT");
    // Trailing blanks do not count, so 80 characters followed by blanks still make one line. An
    // all-blank text has length 0 and adds a blank line.
    const int length = TXTLEN(text);
    if (length <= kMessageLineLength) {
        AppendLine(text);
        return;
    }
    // Continuation lines: 78 + " &", then "& " + 76 + " &", last "& " + at most 78.
    std::string line = std::string(text.substr(0, 78)) + " &";
    AppendLine(line);
    int next = 78;
    // A text of 200 characters is cut into 78, 76 and 46. A middle piece takes 76 because "& " and
    // " &" fill the other four columns. The cut is by position, so a "$" field lying across it is
    // split into two fields.
    while (next < length) {
        // Here a full buffer is not cleared, because that would lose the start of this same text.
        if (g_buffer.lineCount >= kMessageLineCount) return;  // the rest is dropped
        const int remaining = length - next;
        if (remaining <= 78) {
            line = "& " + std::string(text.substr(static_cast<std::size_t>(next), static_cast<std::size_t>(remaining)));
            next = length;
        } else {
            line = "& " + std::string(text.substr(static_cast<std::size_t>(next), 76)) + " &";
            next += 76;
        }
        AppendLine(line);
    }
}

void MessagePutWords(std::string_view text) {
    if (text.empty()) return;
    bool first = true;
    // Two blanks in a row give an empty word, which MSGADD ignores, so runs of blanks between
    // words shrink to one. A leading blank makes the first word empty and opens a blank line.
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string_view word = text.substr(at, end - at);
        if (first)
            MSGPUT(word);
        else
            MSGADD(1, word);
        first = false;
        if (end == text.size()) break;
        at = end + 1;
    }
}

void MSGADD(int n, std::string_view text) {
    MSGICK(1);
    int end = 0;
    // An empty buffer gets a blank first line, and this stays even when the text turns out to be
    // empty.
    if (g_buffer.lineCount == 0) {
        PadBlankInto(Line(1), "");
        g_buffer.lineCount = 1;
    } else {
        // The blanks are counted from the last visible character: with end 10 and n 1 the text
        // starts in column 12. The gap needs no writing because the rest of the line is already
        // blank.
        end = TXTLEN(std::string_view(g_buffer.lines[g_buffer.lineCount - 1], kMessageLineLength));
    }
    const int length = TXTLEN(text);
    if (length == 0) return;
    text = text.substr(0, static_cast<std::size_t>(length));
    // Computed in long long so that a large n cannot overflow. A negative n counts as 0.
    const long long startLong = static_cast<long long>(end) + std::max(n, 0) + 1;
    const int limit = std::min(kMessageLineLength, 78 - g_buffer.nstars);
    std::span<char> last = Line(g_buffer.lineCount);
    if (startLong + length - 1 <= limit) {
        const int s = static_cast<int>(startLong);
        std::copy(text.begin(), text.end(), last.begin() + (s - 1));
        return;
    }
    if (startLong <= limit) {
        const int s = static_cast<int>(startLong);
        const int room = limit - s + 1;
        const auto blank = text.substr(0, static_cast<std::size_t>(room)).rfind(' ');
        // With start 67 and limit 78 there is room for 12 characters of "alpha beta gamma". The
        // last blank among them follows "beta", so "alpha beta " stays and "gamma" goes to a new
        // line.
        if (blank != std::string_view::npos) {
            std::copy_n(text.begin(), blank + 1, last.begin() + (s - 1));
            MSGPUT(text.substr(blank + 1));
            return;
        }
    }
    // Reached when the line has no room or the part that fits has no blank. The whole text then
    // moves to a new line and the current one stays as it is.
    MSGPUT(text);
}

void MSGAIN(int n, int value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%20d", value);
    std::string_view s(buf);
    const auto first = s.find_first_not_of(std::string_view(" \0", 2));
    MSGADD(n, first == std::string_view::npos ? std::string_view() : s.substr(first));
}

void MSGARE(int n, float value, std::string_view option, int digits) {
    char text[30];
    std::fill(std::begin(text), std::end(text), ' ');
    int used = 0;
    TXFMTR(value, "Left", option, digits, std::span<char>(text, 30), 30, used);
    // The clamp keeps the view inside the 30 characters whatever length is returned in used.
    MSGADD(n, std::string_view(text, static_cast<std::size_t>(std::clamp(used, 0, 30))));
}

void MSGARD(int n, double value, std::string_view option, int digits) {
    char text[30];
    std::fill(std::begin(text), std::end(text), ' ');
    int used = 0;
    TXFMTD(value, "Left", option, digits, std::span<char>(text, 30), 30, used);
    MSGADD(n, std::string_view(text, static_cast<std::size_t>(std::clamp(used, 0, 30))));
}

void FINDLC(int& line, int& column, int& width, int& decimals, char& kind) {
    kind = ' ';
    width = 0;
    decimals = 0;
    if (g_buffer.scan <= 0) g_buffer.scan = 1;
    // Only the lines in use are searched: lines beyond the line count hold texts of earlier
    // messages, whose fields must not take the values of this one.
    const int last = g_buffer.lineCount * kMessageLineLength;
    const char* t = BufferText() - 1;  // t[p] for 1-based p
    int p = g_buffer.scan;
    int start = 0;
    for (; p <= last; ++p) {
        if (t[p] == '$') {
            start = p;
            break;
        }
        // A kind letter starts a field when "$" follows directly, so the E in "SPEED $$$" is
        // passed over.
        if (IsKindChar(t[p])) {
            if (p == last) break;
            if (t[p + 1] == '$') {
                start = p;
                break;
            }
        }
    }
    // The caller learns of the missing field from the blank kind, as line, column and scan
    // position are left as they were.
    if (start == 0) {
        MSGILL("NO ABORT", " ", 0);
        MSGILL("FINDLC", "$$ FIELD NOT FOUND, J=", g_buffer.scan);
        return;
    }
    line = (start - 1) / kMessageLineLength + 1;
    column = start - kMessageLineLength * (line - 1);
    int q = start;
    int leading = 0;
    while (q <= last && t[q] == '$') {
        ++q;
        ++leading;
    }
    // A point right after the run belongs to the field: "$$$$." is not an integer field but kind
    // F, width 5, with no decimals.
    if (q > last || !IsKindChar(t[q])) {
        width = leading;
        decimals = 0;
        kind = 'I';
        g_buffer.scan = q;
        return;
    }
    kind = t[q] == '.' ? 'F' : t[q];
    ++q;
    while (q <= last && t[q] == '$') ++q;
    width = q - start;
    // In "$$$.$$" the width is 6 and 3 signs lead, so 6 - 3 - 1 = 2 decimals. In "E$$" none lead
    // and the result is also 2.
    decimals = width - leading - 1;
    g_buffer.scan = q;
    // No "NO ABORT" call precedes this report, so unlike the missing field above it normally ends
    // the program.
    if (q <= last && IsKindChar(t[q])) MSGILL("FINDLC", "$$ FIELD MAY NOT END WITH . E F G", 0);
}

void MSGITX(std::string_view text) {
    std::span<char> field;
    char kind = ' ';
    int decimals = 0;
    if (!NextField(field, kind, decimals)) {
        MSGADD(1, text);
        return;
    }
    const int length = TXTLEN(text);
    // A text that is too long is not cut but shown as stars, so that a shortened name is not taken
    // for a full one.
    if (length > static_cast<int>(field.size())) {
        std::fill(field.begin(), field.end(), '*');
        return;
    }
    PadBlankInto(field, text.substr(0, static_cast<std::size_t>(length)));
}

void MSGIIN(int value) {
    std::span<char> field;
    char kind = ' ';
    int decimals = 0;
    if (!NextField(field, kind, decimals)) {
        MSGAIN(1, value);
        return;
    }
    // The kind is not looked at: 42 in "$$$.$$" is written as an integer at the right end of all
    // six columns.
    PutRight(field, std::to_string(value));
}

void MessageFormatReal(double value, char kind, int width, int decimals, std::span<char> field) {
    std::string text;
    switch (kind) {
        case 'E':
            text = ExponentText(value, decimals, false);
            break;
        case 'G': {
            const double mag = std::fabs(value);
            bool fixed = false;
            int before = 0;  // digits before the point of the rounded value
            if (std::isfinite(mag) && mag > 0.0 && decimals > 0) {
                char buf[64];
                // The choice of form depends on the value rounded to its significant digits: with
                // 3 digits, 999.6 rounds to 1000 and takes the exponent form.
                std::snprintf(buf, sizeof buf, "%.*E", decimals - 1, mag);
                const double rounded = std::strtod(buf, nullptr);
                if (rounded >= 0.1 && rounded < std::pow(10.0, decimals)) {
                    fixed = true;
                    // Counts the digits before the point so that the rest become decimals: 12.34
                    // with 3 digits has 2 before it and keeps 1 decimal.
                    before = rounded < 1.0 ? 0 : static_cast<int>(std::floor(std::log10(rounded))) + 1;
                    if (before > decimals) before = decimals;
                }
            }
            // The last four columns stay blank in place of an exponent, so 12.34 in "$$$$$G$$$"
            // becomes " 12.3" and four blanks.
            if (fixed && width >= 4) {
                std::string f = FixedText(value, decimals - before, width - 4);
                // When all digits stand before the point, FixedText writes none, so 123.4 with 3
                // digits gets it here and shows as "123.".
                if (decimals - before == 0) f += '.';
                if (static_cast<int>(f.size()) > width - 4) {
                    text = std::string(static_cast<std::size_t>(width) + 1, '*');
                } else {
                    text = std::string(static_cast<std::size_t>(width - 4) - f.size(), ' ') + f + "    ";
                }
            } else {
                text = ExponentText(value, decimals, true);
                // Zero is not given the fixed form above. In "$$$$G$$" the text "0.00E+00" is one
                // too long, so "0.0" and four blanks are used.
                if (static_cast<int>(text.size()) > width && value == 0.0 && width >= 4 && decimals > 0) {
                    // A zero too wide for the exponent form takes the fixed form of d - 1 decimals
                    // before the four blanks, as a Froude number or heading of 0 must show.
                    const std::string f = FixedText(0.0, decimals - 1, width - 4);
                    if (static_cast<int>(f.size()) <= width - 4)
                        text = std::string(static_cast<std::size_t>(width - 4) - f.size(), ' ') + f + "    ";
                } else if (static_cast<int>(text.size()) > width) {
                    // The zero before the point is optional: it goes when the field has no room.
                    if (text.starts_with("0."))
                        text.erase(0, 1);
                    else if (text.starts_with("-0."))
                        text.erase(1, 1);
                }
            }
            break;
        }
        case 'F':
        default:
            text = FixedText(value, decimals, width);
            break;
    }
    PutRight(field, text);
}

void MSGIRE(float value) {
    std::span<char> field;
    char kind = ' ';
    int decimals = 0;
    if (!NextField(field, kind, decimals)) {
        MSGARE(1, value, "Pretty", 0);
        return;
    }
    MessageFormatReal(static_cast<double>(value), kind, static_cast<int>(field.size()), decimals, field);
}

void MSGIRD(double value) {
    std::span<char> field;
    char kind = ' ';
    int decimals = 0;
    if (!NextField(field, kind, decimals)) {
        MSGARD(1, value, "Pretty", 0);
        return;
    }
    MessageFormatReal(value, kind, static_cast<int>(field.size()), decimals, field);
}

// The characters stay in place. Setting the count to 0 is enough because FINDLC stops at the last
// line in use and a new line overwrites its full length.
void MSGCLR() {
    g_buffer.lineCount = 0;
    g_buffer.scan = 1;
}

void MSGPOP(std::span<char> text, int& length) {
    if (g_buffer.lineCount <= 0) {
        PadBlankInto(text, "");
        length = -1;
        return;
    }
    std::string_view first(g_buffer.lines[0], kMessageLineLength);
    PadBlankInto(text, first);
    // A blank first line gives 0, which keeps it apart from the -1 of an empty buffer. The length
    // is that of the buffer line, even if text is shorter and holds a cut copy.
    length = TXTLEN(first);
    for (int i = 1; i < g_buffer.lineCount; ++i)
        std::memcpy(g_buffer.lines[i - 1], g_buffer.lines[i], kMessageLineLength);
    --g_buffer.lineCount;
    // The lines moved up by one, so the scan position goes back 80 to stay at the same character:
    // 165 becomes 85. A position inside the removed line becomes 1.
    g_buffer.scan = std::max(1, g_buffer.scan - kMessageLineLength);
}

// Appends directly and not through MSGPUT, so it makes no MSGICK check and no continuation lines.
void MSGOPR(int errorNumber) {
    if (g_buffer.lineCount >= kMessageLineCount) ReportFullBuffer("MSGOPR");
    char text[kMessageLineLength];
    UTIOER(errorNumber, std::span<char>(text, kMessageLineLength));
    AppendLine(std::string_view(text, kMessageLineLength));
}

}  // namespace kalbro::support
