// The tokenizer of a line-mode command line and its token queue, the number checks of typed
// values, the number formats and the interrupt flag.
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "support/text_handling.h"
#include "support/string_utilities.h"
#include "ui/buffers/exchange_buffer.h"
#include "ui/line_input/field_checks.h"
#include "ui/item_tree/item_conditions.h"
#include "ui/line_input/line_match.h"
#include "ui/messages/messages.h"
#include "ui/line_input/program_machine.h"

namespace kalbro::ui {

namespace {

// Splits a typed command line into tokens and keeps them in a process-wide queue until they are
// popped. KxTtyTokenizeLine calls KxTtyToken again and again on what is left of the line; ordinary
// tokens go to the queue, operating-system commands to a list of their own, and `$` statements are
// run on the spot. A failed statement leaves a mark that stays until it is cleared. The queue,
// that list, the mark and the interrupt flag share one state object. Separately, the KxCheck
// functions test typed values against type limits and bounds, and KxNumberFormats measures how
// many digits numbers can be printed with.
bool Space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Accepts an optional sign followed by digits only, and writes value only on success. The range is
// symmetric: -2147483647 passes, -2147483648 does not. A longer number such as 3000000000 is
// refused here, and KxTtyToken then tries it as a real.
bool ReadsAsInteger(const std::string& w, std::int32_t& value) {
    std::size_t i = 0;
    if (i < w.size() && (w[i] == '+' || w[i] == '-')) ++i;
    if (i == w.size()) return false;
    for (std::size_t j = i; j < w.size(); ++j)
        if (!std::isdigit(static_cast<unsigned char>(w[j]))) return false;
    // strtoll reports overflow through errno but never resets it, so an old error would otherwise
    // reject a good number.
    errno = 0;
    const long long v = std::strtoll(w.c_str(), nullptr, 10);
    if (errno != 0 || v > 2147483647LL || v < -2147483647LL) return false;
    value = static_cast<std::int32_t>(v);
    return true;
}

bool ReadsAsNumber(const char* text, double& value) {
    return text != nullptr && support::CuParseDouble(text, value) == 1;
}

struct TokenState {
    std::deque<Token> queue;
    std::vector<std::string> osCommands;
    int interrupted = 0;
    bool armed = false;
    bool programFailed = false;  // a programming-mode statement of the line failed
};

// Built at the first call and kept until the program ends, so the references that KxTokenQueue and
// KxTokenOsCommands hand out stay valid and show later changes.
TokenState& Tokens() {
    static TokenState state;
    return state;
}

// An empty list means no limits and passes; otherwise only the first entry decides.
int CheckBounds(double v, const BoundsList& bounds) { return bounds.empty() ? 1 : RangeCheck(v, bounds[0]); }

}  // namespace

std::deque<Token>& KxTokenQueue() { return Tokens().queue; }

std::vector<std::string>& KxTokenOsCommands() { return Tokens().osCommands; }

bool KxTokenProgramFailed() { return Tokens().programFailed; }

void KxTokenProgramFailedClear() { Tokens().programFailed = false; }

// Cuts one token off the front of text and leaves the remainder in rest. text holds the token's
// meaning, raw the form it was typed in. rest must not be the string that text views, because text
// is still read after rest has been assigned. Blank input gives kTokEnd with an empty rest; any
// other token takes at least one character, so a loop over rest comes to an end.
Token KxTtyToken(std::string_view text, std::string& rest) {
    Token t;
    std::size_t i = 0;
    while (i < text.size() && Space(text[i])) ++i;
    if (i >= text.size()) {
        rest.clear();
        t.kind = kTokEnd;
        return t;
    }
    const char c = text[i];
    auto single = [&](int kind) {
        t.kind = kind;
        t.text = std::string(1, c);
        t.raw = t.text;
        rest = std::string(text.substr(i + 1));
        return t;
    };
    switch (c) {
        case ':':
            return single(kTokColon);
        case ';':
            return single(kTokSemicolon);
        case '(':
            return single(kTokOpen);
        case ')':
            return single(kTokClose);
        case '%':
            // A comment takes the remainder of the line, so a `;` or `$` inside it starts no new
            // token.
            t.kind = kTokComment;
            t.text = std::string(text.substr(i + 1));
            t.raw = std::string(text.substr(i));
            rest.clear();
            return t;
        case '!':
            t.kind = kTokOsCommand;
            t.text = std::string(text.substr(i + 1));
            t.raw = std::string(text.substr(i));
            rest.clear();
            return t;
        case '$': {
            const std::size_t end = text.find('$', i + 1);
            t.kind = kTokProgram;
            if (end == std::string_view::npos) {
                t.text = std::string(text.substr(i + 1));
                rest.clear();
            } else {
                t.text = std::string(text.substr(i + 1, end - i - 1));
                rest = std::string(text.substr(end + 1));
            }
            // The closing `$` is put into raw even when the line ended without one.
            t.raw = "$" + t.text + "$";
            return t;
        }
        case '\'': {
            std::string value;
            std::size_t j = i + 1;
            bool closed = false;
            while (j < text.size()) {
                if (text[j] == '\'') {
                    // A doubled quote stands for one quote inside the text: `'it''s'` gives the
                    // text `it's`, while raw keeps both quotes.
                    if (j + 1 < text.size() && text[j + 1] == '\'') {
                        value += '\'';
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                value += text[j++];
            }
            t.kind = kTokQuoted;
            t.text = value;
            t.raw = std::string(text.substr(i, j - i));
            if (!closed) {
                // The added quote makes raw a complete quoted text again, so it can be tokenized
                // once more with the same result.
                t.raw += "'";
                KxMsgAppend("Warning: Added missing ' at end of: " + value);
                KxMsgShow(kMsgWarning, MsgBox::None());
            }
            rest = std::string(text.substr(j));
            return t;
        }
        default:
            break;
    }
    // Only white space ends a word. Punctuation is a token of its own just at the start of a
    // token, so `a;b` stays one word.
    std::size_t j = i;
    while (j < text.size() && !Space(text[j])) ++j;
    std::string word(text.substr(i, j - i));
    std::size_t restStart = j;
    // A closing parenthesis at the end is given back to rest: `abc)` yields `abc`, and the next
    // call yields `)`. The word keeps at least one character, which the front() and back() calls
    // below rely on.
    if (word.size() > 1 && word.back() == ')') {
        word.pop_back();
        restStart = j - 1;
    }
    rest = std::string(text.substr(restStart));
    t.raw = word;
    t.text = word;
    // The length test comes first so that a word shorter than the ending, such as `?`, does not
    // make the subtraction wrap around.
    const auto ends = [&](std::string_view s) {
        return word.size() >= s.size() && word.compare(word.size() - s.size(), s.size(), s) == 0;
    };
    // "@.." is looked for before "..", which would otherwise hide it.
    if (word == "@..")
        t.kind = kTokAtRange;
    else if (word.find("..") != std::string::npos)
        t.kind = kTokRange;
    else if (word.find("<<<") != std::string::npos)
        t.kind = kTokTriple;
    else if (support::SameTextNoCase(word, "LOOP"))
        t.kind = kTokLoop;
    else if (support::SameTextNoCase(word, "END"))
        t.kind = kTokLoopEnd;
    else if (ends("??")) {
        t.kind = kTokList;
        t.text = word.substr(0, word.size() - 2);
    } else if (word == "-?")
        t.kind = kTokMinusHelp;
    else if (word == "@?")
        t.kind = kTokAtHelp;
    else if (word.front() == '?' || word.back() == '?') {
        t.kind = kTokHelp;
        // Only a trailing `?` is removed: `abc?` gives `abc`, but `?abc` keeps its mark in the
        // text.
        if (word.back() == '?') t.text = word.substr(0, word.size() - 1);
    } else if (word.front() == '#') {
        t.kind = kTokHash;
        t.text = "#";
        t.raw = "#";
        // Replaces the rest set above, so that only the `#` is used up: `#12` gives `#` and then
        // the integer 12. The `@` branch does the same with the name after it.
        rest = std::string(text.substr(i + 1));
    } else if (word.front() == '@') {
        t.kind = kTokCommandFile;
        t.text = "@";
        t.raw = "@";
        rest = std::string(text.substr(i + 1));
    } else if (ReadsAsInteger(word, t.intValue)) {
        t.kind = kTokInteger;
        // Integers fill both value fields, so a reader that wants a double need not look at the
        // kind.
        t.dblValue = t.intValue;
    } else if (ReadsAsNumber(word.c_str(), t.dblValue)) {
        t.kind = kTokReal;
    } else if (KxIsIdent(word)) {
        t.kind = kTokName;
    } else {
        t.kind = kTokOther;
    }
    return t;
}

// Adds to whatever the queue already holds. When a statement fails or an operating-system command
// is refused, tokens queued earlier from the same line remain.
void KxTtyTokenizeLine(std::string_view text) {
    std::string line(text);
    std::string rest;
    bool any = false;
    while (true) {
        Token t = KxTtyToken(line, rest);
        if (t.kind == kTokEnd) break;
        any = true;
        if (t.kind == kTokOsCommand) {
            // A text that a program computed is no command of the operating system.
            if (ProgMachine().stringDepth > 0) {
                KxProgError("Operating-system commands cannot be given from programming mode", "");
                break;
            }
            Tokens().osCommands.push_back(t.text);
        } else if (t.kind == kTokProgram) {
            // The statement goes to the journal as a comment; the values it hands on follow it.
            // When it fails, it and the rest of the line are dropped.
            const std::size_t before = Tokens().queue.size();
            Token comment;
            comment.kind = kTokProgram;
            comment.text = "% " + t.text;
            comment.raw = comment.text;
            KxTokenQueueAppend(comment);
            if (KxProgRunText(t.text) == 0) {
                Tokens().queue.resize(before);
                Tokens().programFailed = true;
                break;
            }
        } else {
            KxTokenQueueAppend(t);
        }
        line = rest;
    }
    // A blank line counts as a single colon, but only with showObsolete off and outside text
    // computed by a program. A line holding just a comment is not blank, since the comment is a
    // token.
    if (!any && Conditions().showObsolete == 0 && ProgMachine().stringDepth == 0) {
        Token colon;
        colon.kind = kTokColon;
        colon.text = ':';
        colon.raw = ':';
        KxTokenQueueAppend(colon);
    }
}

// Gives the oldest token, or nullopt when the queue is empty.
std::optional<Token> KxTokenQueuePop() {
    auto& q = Tokens().queue;
    if (q.empty()) return std::nullopt;
    Token t = std::move(q.front());
    q.pop_front();
    return t;
}

void KxTokenQueueAppend(const Token& token) { Tokens().queue.push_back(token); }

// Empties the queue only; collected operating-system commands and the failure mark stay.
void KxTokenQueueClear() { Tokens().queue.clear(); }

Token KxTokenNew() { return Token{}; }

Token KxTokenCopy(const Token& token) { return token; }

// Resets the token to a fresh one, so the object can be used again afterwards.
void KxTokenFree(Token& token) { token = Token{}; }

// ---------------------------------------------------------------- checks

int KxCheckInteger(const char* text, const BoundsList& bounds) {
    double v = 0.0;
    if (!ReadsAsNumber(text, v)) return 0;
    // Judged by value, not spelling: a number written with a point passes if it is whole. NaN
    // fails because it never equals its own floor, and infinity fails the size limit.
    if (v != std::floor(v) || std::fabs(v) > 2147483647.0) return 0;
    return CheckBounds(v, bounds);
}

int KxCheckReal(const char* text, const BoundsList& bounds) {
    double v = 0.0;
    if (!ReadsAsNumber(text, v)) return 0;
    // The limit is the largest finite float; a greater double could not be stored as a real.
    if (std::fabs(v) > 3.4028234663852886e38) return 0;
    return CheckBounds(v, bounds);
}

int KxCheckDouble(const char* text, const BoundsList& bounds) {
    double v = 0.0;
    if (!ReadsAsNumber(text, v)) return 0;
    return CheckBounds(v, bounds);
}

// Takes the smaller of two measurements, the precision of the type and what survives the exchange
// buffer. It also installs both formats in the support library, so a call changes how numbers are
// printed elsewhere. With IEEE types and a buffer that loses nothing, float counts 7 and double
// 15; the results are then `%.6g` and `%.14g`.
NumberFormats KxNumberFormats() {
    NumberFormats f;
    // Digits by the smallest power of ten that still changes 1.
    int floatCount = 0;
    // volatile forces each result to be stored as a float. Kept in a wider register, the sum could
    // differ from 1 for more steps and the count would come out too high.
    volatile float fs = 1.0f;
    for (int k = 1; k < 40; ++k) {
        fs = fs / 10.0f;
        volatile float sum = 1.0f + fs;
        if (sum == 1.0f) break;
        floatCount = k;
    }
    int doubleCount = 0;
    volatile double ds = 1.0;
    constexpr int kDoubleCountLimit = 400;  // the counts stay below it
    for (int k = 1; k < kDoubleCountLimit; ++k) {
        ds = ds / 10.0;
        volatile double sum = 1.0 + ds;
        if (sum == 1.0) break;
        doubleCount = k;
    }
    // Digits that survive a trip through the exchange buffer as text.
    auto roundTrip = [](int type, int digits) {
        int good = 0;
        for (int n = 1; n <= digits + 2; ++n) {
            // 1 + 10^-n needs n + 1 significant digits, 1.001 for n = 3, hence the precision n + 1
            // below. Once the last digit is lost the text reads back as exactly 1, and the loop
            // stops.
            const double value = 1.0 + std::pow(10.0, -n);
            double back = 0.0;
            if (type == kFieldReal) {
                float f = 0.0f;
                if (KxAiPutRea("KxNumberFormats", static_cast<float>(value)) != 0 ||
                    KxAiGetRea("KxNumberFormats", f) != 0)
                    break;
                back = f;
            } else if (KxAiPutDbl("KxNumberFormats", value) != 0 || KxAiGetDbl("KxNumberFormats", back) != 0) {
                break;
            }
            // The longest text of "%.*g" with precision p is p + 7 characters: a sign, the first
            // digit, the point, p - 1 digits and an exponent such as "e-308"; p is at most
            // kDoubleCountLimit + 2 here.
            char text[kDoubleCountLimit + 2 + 7 + 1];
            std::snprintf(text, sizeof text, "%.*g", n + 1, back);
            double parsed = 0.0;
            if (support::CuParseDouble(text, parsed) != 1 || parsed == 1.0) break;
            good = n;
        }
        // Reached after a break as well, so the test entry does not stay in the exchange buffer.
        KxAiDelete("KxNumberFormats");
        return good;
    };
    const int floatTrip = roundTrip(kFieldReal, floatCount);
    const int doubleTrip = roundTrip(kFieldDouble, doubleCount);
    // A trip count of 0 means that not even the first test value came back; the measured type
    // precision is used alone then.
    int fl = std::min(floatCount, floatTrip > 0 ? floatTrip : floatCount);
    int d = std::min(doubleCount, doubleTrip > 0 ? doubleTrip : doubleCount);
    // One digit is held back for double, and the real format gets one less than the smaller of the
    // two counts.
    if (d > 1) --d;
    const int n = std::min(d, fl) - 1;
    f.floatDigits = fl;
    f.doubleDigits = d;
    f.realFormat = "%." + std::to_string(n) + "g";
    f.doubleFormat = "%." + std::to_string(d) + "g";
    support::CuSetFloatFormat(f.realFormat.c_str());
    support::CuSetDoubleFormat(f.doubleFormat.c_str());
    return f;
}

// ---------------------------------------------------------------- interrupt

void KxInterruptArm(const char* /*text*/) {
    Tokens().armed = true;
    Tokens().interrupted = 0;
}

// Leaves the interrupt flag alone, so KxInterrupted still answers for the time before.
void KxInterruptDisarm() { Tokens().armed = false; }

int KxInterrupted() { return Tokens().interrupted != 0 ? 1 : 0; }

void KxInterruptSet() { Tokens().interrupted = 1; }

void KxInterruptClear() { Tokens().interrupted = 0; }

}  // namespace kalbro::ui
