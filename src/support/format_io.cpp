// Formats parsed at run time, executed over output or input records.
#include "support/format_io.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define KALBRO_WIDE_CARDS 1
#endif

#include "support/blank_fields.h"
#include "support/format_numbers.h"
#include "support/unit_io.h"

namespace kalbro::support {
namespace {

// The form the card conversions use (UseCardForm).
CardForm g_card_form = CardForm::kWidest;

using namespace format_detail;

constexpr int kMaxGroupDepth = 32;
constexpr int kMaxCount = 100000000;

// ---------------------------------------------------------------------------------------------
// Parsed format

struct Node {
    enum class Type { kData, kLiteral, kSkip, kSlash, kScale, kColon, kGroup };
    Type type = Type::kData;
    char code = 0;  // I F E D G A
    int w = -1;
    int d = -1;
    int e = -1;
    int m = -1;  // Iw.m: least number of digits
    int repeat = 1;
    int scale = 0;
    std::string literal;
    std::vector<Node> children;
};

struct Format {
    std::vector<Node> top;
    std::size_t reversion = 0;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    int Parse(Format& format) {
        SkipBlanks();
        if (!Accept('(')) return IoStatus::kFormatSyntax;
        if (!ParseList(format.top, 1)) return IoStatus::kFormatSyntax;
        // Characters after the closing parenthesis are ignored.
        format.reversion = 0;
        for (std::size_t i = 0; i < format.top.size(); ++i) {
            if (format.top[i].type == Node::Type::kGroup) format.reversion = i;
        }
        return IoStatus::kOk;
    }

private:
    void SkipBlanks() {
        while (i_ < text_.size() && (text_[i_] == ' ' || text_[i_] == '\t')) ++i_;
    }
    bool Accept(char c) {
        if (i_ < text_.size() && UpperLetter(text_[i_]) == c) {
            ++i_;
            return true;
        }
        return false;
    }
    char Peek() {
        SkipBlanks();
        return i_ < text_.size() ? UpperLetter(text_[i_]) : '\0';
    }
    // Reads an unsigned number after optional blanks; -1 when there is none.
    int Number() {
        SkipBlanks();
        if (i_ >= text_.size() || !IsDigit(text_[i_])) return -1;
        long value = 0;
        while (i_ < text_.size() && (IsDigit(text_[i_]) || text_[i_] == ' ')) {
            if (text_[i_] != ' ') {
                value = value * 10 + (text_[i_] - '0');
                if (value > kMaxCount) return -2;
            }
            ++i_;
        }
        return static_cast<int>(value);
    }

    bool ParseData(char code, int repeat, std::vector<Node>& out) {
        Node node;
        node.type = Node::Type::kData;
        node.code = code;
        node.repeat = repeat;
        int w = Number();
        if (w == -2) return false;
        if (code == 'A') {
            node.w = w;  // -1: the item's own length
            if (w == 0) return false;
        } else {
            if (w < 0) return false;
            node.w = w;
            if (code == 'I') {
                if (Peek() == '.') {
                    ++i_;
                    node.m = Number();
                    if (node.m < 0) return false;
                }
            } else {
                if (Peek() != '.') return false;
                ++i_;
                node.d = Number();
                if (node.d < 0) return false;
                if ((code == 'E' || code == 'D' || code == 'G') && w == 0) return false;
                if ((code == 'E' || code == 'G') && Peek() == 'E') {
                    std::size_t save = i_;
                    ++i_;
                    node.e = Number();
                    if (node.e < 0) {
                        i_ = save;
                        return false;
                    }
                }
            }
        }
        out.push_back(std::move(node));
        return true;
    }

    bool ParseList(std::vector<Node>& out, int depth) {
        if (depth > kMaxGroupDepth) return false;
        for (;;) {
            char c = Peek();
            if (c == '\0') return false;
            if (c == ')') {
                ++i_;
                return true;
            }
            if (c == ',') {
                ++i_;
                continue;
            }
            if (c == '/' || c == ':') {
                ++i_;
                Node node;
                node.type = c == '/' ? Node::Type::kSlash : Node::Type::kColon;
                out.push_back(node);
                continue;
            }
            if (c == '\'' || c == '"') {
                ++i_;
                Node node;
                node.type = Node::Type::kLiteral;
                bool closed = false;
                while (i_ < text_.size()) {
                    char ch = text_[i_++];
                    if (ch == c) {
                        if (i_ < text_.size() && text_[i_] == c) {
                            node.literal.push_back(c);
                            ++i_;
                            continue;
                        }
                        closed = true;
                        break;
                    }
                    node.literal.push_back(ch);
                }
                if (!closed) return false;
                out.push_back(std::move(node));
                continue;
            }
            int count = -1;
            bool negative = false;
            if (c == '+' || c == '-') {
                negative = c == '-';
                ++i_;
                count = Number();
                if (count < 0 || Peek() != 'P') return false;
            } else if (IsDigit(c)) {
                count = Number();
                if (count == -2) return false;
            }
            c = Peek();
            if (c == 'P') {
                if (count < 0) return false;
                ++i_;
                Node node;
                node.type = Node::Type::kScale;
                node.scale = negative ? -count : count;
                out.push_back(node);
                continue;
            }
            if (c == 'X') {
                ++i_;
                Node node;
                node.type = Node::Type::kSkip;
                node.repeat = count < 0 ? 1 : count;
                out.push_back(node);
                continue;
            }
            if (c == 'H' && count > 0) {
                ++i_;
                if (text_.size() - i_ < static_cast<std::size_t>(count)) return false;
                Node node;
                node.type = Node::Type::kLiteral;
                node.literal = std::string(text_.substr(i_, static_cast<std::size_t>(count)));
                i_ += static_cast<std::size_t>(count);
                out.push_back(std::move(node));
                continue;
            }
            if (count == 0) return false;
            int repeat = count < 0 ? 1 : count;
            if (c == '/') {
                ++i_;
                // One node that ends `repeat` records: a large count costs no memory.
                Node node;
                node.type = Node::Type::kSlash;
                node.repeat = repeat;
                out.push_back(node);
                continue;
            }
            if (c == '(') {
                ++i_;
                Node node;
                node.type = Node::Type::kGroup;
                node.repeat = repeat;
                if (!ParseList(node.children, depth + 1)) return false;
                out.push_back(std::move(node));
                continue;
            }
            if (c == 'I' || c == 'F' || c == 'E' || c == 'D' || c == 'G' || c == 'A') {
                ++i_;
                if (!ParseData(c, repeat, out)) return false;
                continue;
            }
            return false;
        }
    }

    std::string_view text_;
    std::size_t i_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Item cursors: arrays count as their elements.

enum class Scalar { kInt, kFloat, kDouble, kText };

template <typename Item>
std::size_t ItemCount(const Item& item) {
    switch (item.kind) {
        case Item::Kind::kIntArray:
            return item.ints.size();
        case Item::Kind::kFloatArray:
            return item.floats.size();
        case Item::Kind::kDoubleArray:
            return item.doubles.size();
        default:
            return 1;
    }
}

template <typename Item>
Scalar ItemScalar(const Item& item) {
    switch (item.kind) {
        case Item::Kind::kInt:
        case Item::Kind::kIntArray:
            return Scalar::kInt;
        case Item::Kind::kFloat:
        case Item::Kind::kFloatArray:
            return Scalar::kFloat;
        case Item::Kind::kDouble:
        case Item::Kind::kDoubleArray:
            return Scalar::kDouble;
        default:
            return Scalar::kText;
    }
}

template <typename Item>
class Cursor {
public:
    explicit Cursor(std::span<const Item> items) : items_(items) { Settle(); }
    bool More() const { return index_ < items_.size(); }
    const Item& Current() const { return items_[index_]; }
    std::size_t Element() const { return element_; }
    void Advance() {
        ++element_;
        Settle();
    }

private:
    void Settle() {
        while (index_ < items_.size() && element_ >= ItemCount(items_[index_])) {
            ++index_;
            element_ = 0;
        }
    }
    std::span<const Item> items_;
    std::size_t index_ = 0;
    std::size_t element_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Execution over a parsed format

constexpr int kStop = -1000;  // no item left for a data descriptor or a colon

class Machine {
public:
    explicit Machine(const Format& format) : format_(format) {}
    virtual ~Machine() = default;

    int Run() {
        int status = Begin();
        if (status != IoStatus::kOk) return status;
        std::size_t start = 0;
        for (;;) {
            data_seen_ = false;
            for (std::size_t i = start; i < format_.top.size(); ++i) {
                status = Exec(format_.top[i]);
                if (status == kStop) return Finish();
                if (status != IoStatus::kOk) return status;
            }
            if (!HasItem()) return Finish();
            if (!data_seen_) return IoStatus::kInfiniteFormatLoop;
            status = NextRecord();
            if (status != IoStatus::kOk) return status;
            start = format_.reversion;
        }
    }

protected:
    virtual int Begin() { return IoStatus::kOk; }
    virtual bool HasItem() const = 0;
    virtual int Data(const Node& node) = 0;
    virtual int Literal(const std::string& text) = 0;
    virtual void Skip(int count) = 0;
    virtual int NextRecord() = 0;
    virtual int Finish() = 0;
    int scale_ = 0;

private:
    int Exec(const Node& node) {
        switch (node.type) {
            case Node::Type::kData:
                for (int r = 0; r < node.repeat; ++r) {
                    if (!HasItem()) return kStop;
                    data_seen_ = true;
                    int status = Data(node);
                    if (status != IoStatus::kOk) return status;
                }
                return IoStatus::kOk;
            case Node::Type::kGroup:
                for (int r = 0; r < node.repeat; ++r) {
                    for (const Node& child : node.children) {
                        int status = Exec(child);
                        if (status != IoStatus::kOk) return status;
                    }
                }
                return IoStatus::kOk;
            case Node::Type::kLiteral:
                return Literal(node.literal);
            case Node::Type::kSkip:
                Skip(node.repeat);
                return IoStatus::kOk;
            case Node::Type::kSlash:
                for (int r = 0; r < node.repeat; ++r) {
                    int status = NextRecord();
                    if (status != IoStatus::kOk) return status;
                }
                return IoStatus::kOk;
            case Node::Type::kScale:
                scale_ = node.scale;
                return IoStatus::kOk;
            case Node::Type::kColon:
                return HasItem() ? IoStatus::kOk : kStop;
        }
        return IoStatus::kOk;
    }

    const Format& format_;
    bool data_seen_ = false;
};

using RecordSink = std::function<int(std::string_view)>;
using RecordSource = std::function<int(std::string&)>;

std::string IntegerField(std::int64_t value, int w, int m) {
    if (m < 0) return FieldI(value, w);
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    if (m == 0 && value == 0) digits.clear();
    if (static_cast<int>(digits.size()) < m) digits.insert(0, static_cast<std::size_t>(m) - digits.size(), '0');
    if (value < 0) digits.insert(0, "-");
    if (w == 0) return digits;
    if (static_cast<int>(digits.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
    return std::string(static_cast<std::size_t>(w) - digits.size(), ' ') + digits;
}

// The field of one data descriptor for element k of an output item, the scale factor in force.
int EditedField(const Node& node, int scale, const WriteItem& item, std::size_t k, std::string& field) {
    Scalar kind = ItemScalar(item);
    double real = 0.0;
    std::int64_t integer = 0;
    if (kind == Scalar::kInt) integer = item.kind == WriteItem::Kind::kInt ? item.int_value : item.ints[k];
    if (kind == Scalar::kFloat) {
        real = static_cast<double>(item.kind == WriteItem::Kind::kFloat ? item.float_value : item.floats[k]);
    }
    if (kind == Scalar::kDouble) real = item.kind == WriteItem::Kind::kDouble ? item.double_value : item.doubles[k];
    try {
        switch (node.code) {
            case 'I':
                if (kind != Scalar::kInt) return IoStatus::kFormatMismatch;
                field = IntegerField(integer, node.w, node.m);
                break;
            case 'F':
                if (kind != Scalar::kFloat && kind != Scalar::kDouble) return IoStatus::kFormatMismatch;
                field = FieldF(real, node.w, node.d, scale);
                break;
            case 'E':
            case 'D':
                if (kind != Scalar::kFloat && kind != Scalar::kDouble) return IoStatus::kFormatMismatch;
                field = FieldE(real, node.w, node.d, node.e, scale, node.code);
                break;
            case 'G':
                if (kind == Scalar::kInt) {
                    field = FieldI(integer, node.w);
                } else if (kind == Scalar::kText) {
                    field = FieldA(item.text, node.w);
                } else {
                    field = FieldG(real, node.w, node.d, node.e, scale);
                }
                break;
            case 'A':
                if (kind != Scalar::kText) return IoStatus::kFormatMismatch;
                field = FieldA(item.text, node.w);
                break;
            default:
                return IoStatus::kFormatSyntax;
        }
    } catch (const std::bad_alloc&) {
        return IoStatus::kNoMemory;
    }
    return IoStatus::kOk;
}

class Writer : public Machine {
public:
    Writer(const Format& format, std::span<const WriteItem> items, RecordSink sink)
        : Machine(format), items_(items), sink_(std::move(sink)) {}

protected:
    bool HasItem() const override { return items_.More(); }

    int Data(const Node& node) override {
        std::string field;
        const int status = EditedField(node, scale_, items_.Current(), items_.Element(), field);
        if (status != IoStatus::kOk) return status;
        try {
            Put(field);
        } catch (const std::bad_alloc&) {
            return IoStatus::kNoMemory;
        }
        items_.Advance();
        return IoStatus::kOk;
    }

    int Literal(const std::string& text) override {
        try {
            Put(text);
        } catch (const std::bad_alloc&) {
            return IoStatus::kNoMemory;
        }
        return IoStatus::kOk;
    }
    void Skip(int count) override { column_ += static_cast<std::size_t>(count); }
    int NextRecord() override {
        int status = sink_(record_);
        record_.clear();
        column_ = 0;
        return status;
    }
    int Finish() override { return sink_(record_); }

private:
    void Put(const std::string& text) {
        if (column_ > record_.size()) record_.append(column_ - record_.size(), ' ');
        std::size_t overlap = std::min(text.size(), record_.size() - column_);
        record_.replace(column_, overlap, text);
        column_ += text.size();
    }

    Cursor<WriteItem> items_;
    RecordSink sink_;
    std::string record_;
    std::size_t column_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Number input

std::string WithoutBlanks(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (char c : field) {
        if (c != ' ' && c != '\t' && c != '\0') out.push_back(c);
    }
    return out;
}

int ParseInteger(std::string_view text, std::int32_t& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i >= text.size()) return IoStatus::kInputConversion;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i])) return IoStatus::kInputConversion;
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > 2147483648LL) return IoStatus::kInputConversion;
    }
    std::int64_t signed_value = negative ? -magnitude : magnitude;
    if (signed_value > std::numeric_limits<std::int32_t>::max() ||
        signed_value < std::numeric_limits<std::int32_t>::min()) {
        return IoStatus::kInputConversion;
    }
    value = static_cast<std::int32_t>(signed_value);
    return IoStatus::kOk;
}

// The powers of ten that are exact doubles.
constexpr std::array<double, 23> kExactTens = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Eight digit characters as they lie in memory, the first in the lowest byte.
std::uint64_t EightCharacters(const char* at) {
    std::uint64_t w = 0;
    std::memcpy(&w, at, 8);
    if constexpr (std::endian::native != std::endian::little) w = __builtin_bswap64(w);
    return w;
}

// The value of eight digit characters so loaded.
std::uint64_t EightDigitsValue(std::uint64_t w) {
    w -= 0x3030303030303030ULL;
    w = (w * 10) + (w >> 8);
    return (((w & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
            (((w >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >>
           32;
}

// The value of eight digit characters at `at`, or -1 when they are not all digits.
std::int64_t EightDigits(const char* at) {
    const std::uint64_t w = EightCharacters(at);
    if ((w & 0xF0F0F0F0F0F0F0F0ULL) != 0x3030303030303030ULL ||
        ((w + 0x0606060606060606ULL) & 0xF0F0F0F0F0F0F0F0ULL) != 0x3030303030303030ULL)
        return -1;
    return static_cast<std::int64_t>(EightDigitsValue(w));
}

// The digits of the form the writers of the cards use, d.ddddddddE+dd (nine digits and an exponent
// of two, 14 characters from `p`), read as such: the same value as QuickDigits gives them, negated
// when `negative`.
bool CardDigits(const char* p, bool negative, double& value) {
    const auto lead = static_cast<unsigned>(static_cast<unsigned char>(p[0])) - '0';
    const auto e1 = static_cast<unsigned>(static_cast<unsigned char>(p[12])) - '0';
    const auto e2 = static_cast<unsigned>(static_cast<unsigned char>(p[13])) - '0';
    if (p[1] != '.' || p[10] != 'E' || (p[11] != '+' && p[11] != '-') || lead >= 10 || e1 >= 10 || e2 >= 10)
        return false;
    const std::int64_t eight = EightDigits(p + 2);
    if (eight < 0) return false;
    const long power = (p[11] == '-' ? -1L : 1L) * static_cast<long>(10 * e1 + e2) - 8;
    if (power < -22 || power > 22) return false;
    const auto d = static_cast<double>(static_cast<std::int64_t>(lead) * 100000000 + eight);
    const double magnitude =
        power >= 0 ? d * kExactTens[static_cast<std::size_t>(power)] : d / kExactTens[static_cast<std::size_t>(-power)];
    // The sign set without a branch: a card's signs come in no order a branch could foresee.
    value = std::bit_cast<double>(std::bit_cast<std::uint64_t>(magnitude) | (std::uint64_t{negative} << 63));
    return true;
}

// That form as a whole text, [-]d.ddddddddE+dd.
bool CardReal(std::string_view text, double& value) {
    const std::size_t n = text.size();
    if (n == 14) return CardDigits(text.data(), false, value);
    if (n == 15 && (text[0] == '-' || text[0] == '+')) return CardDigits(text.data() + 1, text[0] == '-', value);
    return false;
}

// A field of `width` characters that holds that form at its right end, after blanks and a sign: the
// fields the writers of the cards make, read without finding where the number starts.
bool CardField(const char* field, std::size_t width, double& value) {
    if (width < 15) return false;
    const char sign = field[width - 15];
    if ((sign == ' ') + (sign == '-') + (sign == '+') == 0) return false;
    for (std::size_t i = 0; i + 15 < width; ++i)
        if (field[i] != ' ') return false;
    return CardDigits(field + width - 14, sign == '-', value);
}

// The doubles nearest the powers of ten 10^-22 .. 10^22 (from 10^0 on, the powers themselves).
constexpr std::array<double, 45> kNearestTens = {
    1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9, 1e-8,
    1e-7,  1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,   1e2,   1e3,   1e4,   1e5,   1e6,  1e7,
    1e8,   1e9,   1e10,  1e11,  1e12,  1e13,  1e14,  1e15,  1e16,  1e17,  1e18,  1e19,  1e20,  1e21, 1e22};

// The float of the correctly rounded double of d * 10^power, for an integer 0 <= d < 2^30 and
// |power| <= 22: what CardDigits gives, converted to float. It is taken as a product with the
// nearest double of 10^power: for a power of at least 0 that is the correctly rounded double
// itself; for a negative one it is within 2 units in the last place of it (one half for each
// rounding and one for the power's own), and both round to the same float unless the product
// lies within a few units of a point halfway between two floats (the low 29 bits of the double's
// significand near 2^28), where the quotient by the exact power decides. The results are normal
// floats or zero: 10^-22 is far above the smallest normal float, 10^31 below the largest.
inline float ScaledCardFloat(double d, int power) {
    const double product = d * kNearestTens[static_cast<std::size_t>(power + 22)];
    constexpr std::uint64_t kBelowFloat = (std::uint64_t{1} << 29) - 1, kHalfway = std::uint64_t{1} << 28, kGuard = 8;
    const std::uint64_t below = std::bit_cast<std::uint64_t>(product) & kBelowFloat;
    if (below - (kHalfway - kGuard) > 2 * kGuard || power >= 0) [[likely]]
        return static_cast<float>(product);
    return static_cast<float>(d / kExactTens[static_cast<std::size_t>(-power)]);
}

// Whether each of the COUNT (1 to 4) fields of 16 characters from `fields` has the writers' own
// form: a blank, a sign or blank, d.ddddddddE, a sign and two digits.
bool PlainCardShapes(const char* fields, std::size_t count) {
#if defined(__SSE2__)
    const __m128i zero = _mm_set1_epi8('0'), nine = _mm_set1_epi8(9), blank = _mm_set1_epi8(' ');
    const __m128i plus = _mm_set1_epi8('+'), minus = _mm_set1_epi8('-');
    const __m128i fixed = _mm_setr_epi8(' ', 0, 0, '.', 0, 0, 0, 0, 0, 0, 0, 0, 'E', 0, 0, 0);
    const __m128i fixed_at = _mm_setr_epi8(-1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0);
    const __m128i digit_at = _mm_setr_epi8(0, 0, -1, 0, -1, -1, -1, -1, -1, -1, -1, -1, 0, 0, -1, -1);
    const __m128i sign_at = _mm_setr_epi8(0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 0);
    const __m128i blank_at = _mm_setr_epi8(0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    int all = 0xFFFF;
    for (std::size_t k = 0; k < count; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(fields + 16 * k));
        const __m128i t = _mm_sub_epi8(v, zero);
        const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(t, nine), t);
        const __m128i sign = _mm_or_si128(_mm_cmpeq_epi8(v, plus), _mm_cmpeq_epi8(v, minus));
        const __m128i good = _mm_or_si128(
            _mm_or_si128(_mm_and_si128(digit, digit_at), _mm_and_si128(_mm_cmpeq_epi8(v, fixed), fixed_at)),
            _mm_or_si128(_mm_and_si128(sign, sign_at), _mm_and_si128(_mm_cmpeq_epi8(v, blank), blank_at)));
        all &= _mm_movemask_epi8(good);
    }
    return all == 0xFFFF;
#else
    auto digit = [](char c) { return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0' < 10; };
    for (std::size_t k = 0; k < count; ++k) {
        const char* q = fields + 16 * k;
        if (q[0] != ' ' || (q[1] != ' ' && q[1] != '-' && q[1] != '+') || !digit(q[2]) || q[3] != '.' ||
            EightDigits(q + 4) < 0 || q[12] != 'E' || (q[13] != '+' && q[13] != '-') || !digit(q[14]) || !digit(q[15]))
            return false;
    }
    return true;
#endif
}

[[gnu::noinline]] bool QuickDigits(std::string_view text, int decimals, int scale, double& value) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::uint64_t digits = 0;
    int count = 0, fraction = 0;
    bool point = false;
    // Eight digits at a time while they come eight together (the digits of a written real).
    auto eight = [&](bool after_point) {
        while (i + 8 <= n && count <= 11) {
            const std::int64_t w = EightDigits(text.data() + i);
            if (w < 0) return;
            digits = digits * 100000000ULL + static_cast<std::uint64_t>(w);
            count += 8;
            if (after_point) fraction += 8;
            i += 8;
        }
    };
    eight(false);
    for (; i < n; ++i) {
        const auto d = static_cast<unsigned>(static_cast<unsigned char>(text[i])) - '0';
        if (d < 10) {
            digits = digits * 10 + d;
            ++count;
            fraction += point ? 1 : 0;
        } else if (text[i] == '.' && !point) {
            point = true;
            ++i;
            eight(true);
            --i;
        } else {
            break;
        }
    }
    if (count == 0 || count > 19 || digits > (std::uint64_t{1} << 53)) return false;
    long exponent = 0;
    const bool has_exponent = i < n;
    if (has_exponent) {
        const char c = UpperLetter(text[i]);
        if (c == 'E' || c == 'D' || c == 'Q') ++i;
        bool exp_negative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) exp_negative = text[i++] == '-';
        if (i == n || n - i > 4) return false;
        for (; i < n; ++i) {
            const auto d = static_cast<unsigned>(static_cast<unsigned char>(text[i])) - '0';
            if (d >= 10) return false;
            exponent = exponent * 10 + static_cast<long>(d);
        }
        if (exp_negative) exponent = -exponent;
    }
    if (!point) exponent -= decimals;
    if (!has_exponent) exponent -= scale;
    const long power = exponent - fraction;
    if (power < -22 || power > 22) return false;
    const auto d = static_cast<double>(digits);
    const double magnitude =
        power >= 0 ? d * kExactTens[static_cast<std::size_t>(power)] : d / kExactTens[static_cast<std::size_t>(-power)];
    value = negative ? -magnitude : magnitude;
    return true;
}

// The usual double of ParseReal at once: a sign, at most 19 digits with a point among them and an
// exponent of at most four digits, giving at most 2^53 as digits and a power of ten of at most 22
// either way, is exactly the correctly rounded value as one product or quotient of two exact
// doubles. False for any other text (ParseReal reads it, and gives any failure).
bool QuickReal(std::string_view text, int decimals, int scale, double& value) {
    return CardReal(text, value) || QuickDigits(text, decimals, scale, value);
}

// Reads a real written in text (blanks already removed). Without a decimal point the last
// `decimals` digits are decimals; without an exponent the scale factor divides by 10^scale.
int ParseReal(std::string_view text, int decimals, int scale, bool single, double& value) {
    if (!single && QuickReal(text, decimals, scale, value)) return IoStatus::kOk;
    if (text.empty()) {
        value = 0.0;
        return IoStatus::kOk;
    }
    std::size_t i = 0;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
    std::string_view rest = text.substr(i);
    const char lead = rest.empty() ? ' ' : UpperLetter(rest.front());
    if (lead == 'I' && (SameTextNoCase(rest, "INF") || SameTextNoCase(rest, "INFINITY"))) {
        value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return IoStatus::kOk;
    }
    if (lead == 'N' && SameTextNoCase(rest, "NAN")) {
        value = std::numeric_limits<double>::quiet_NaN();
        return IoStatus::kOk;
    }
    // The number for the conversion, "[-]mantissa" "e" "exponent": on the stack for any field
    // of ordinary width.
    std::array<char, 160> small;
    std::string large;
    const std::size_t room = text.size() + 24;
    char* number = small.data();
    if (room > small.size()) {
        large.resize(room);
        number = large.data();
    }
    std::size_t used = 0;
    if (negative) number[used++] = '-';
    bool point = false;
    int digit_count = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (IsDigit(c)) {
            number[used++] = c;
            ++digit_count;
        } else if (c == '.' && !point) {
            point = true;
            number[used++] = '.';
        } else {
            break;
        }
    }
    if (digit_count == 0) return IoStatus::kInputConversion;
    long exponent = 0;
    bool has_exponent = false;
    if (i < text.size()) {
        char c = UpperLetter(text[i]);
        if (c == 'E' || c == 'D' || c == 'Q') {
            ++i;
        } else if (c != '+' && c != '-') {
            return IoStatus::kInputConversion;
        }
        bool exp_negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) exp_negative = text[i++] == '-';
        if (i >= text.size()) return IoStatus::kInputConversion;
        for (; i < text.size(); ++i) {
            if (!IsDigit(text[i])) return IoStatus::kInputConversion;
            if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
        }
        if (exp_negative) exponent = -exponent;
        has_exponent = true;
    }
    if (!point) exponent -= decimals;
    if (!has_exponent) exponent -= scale;
    number[used++] = 'e';
    used = static_cast<std::size_t>(std::to_chars(number + used, number + room - 1, exponent).ptr - number);
    number[used] = '\0';
    errno = 0;
    if (single) {
        float result = std::strtof(number, nullptr);
        if (std::isinf(result)) return IoStatus::kInputConversion;
        value = static_cast<double>(result);
    } else {
        // The correctly rounded value, as strtod gives it; from_chars is the fast way to it, and
        // strtod decides whatever from_chars does not take whole (a value out of range).
        double result = 0.0;
        const auto [end, error] = std::from_chars(number, number + used, result);
        if (error != std::errc() || end != number + used) result = std::strtod(number, nullptr);
        if (std::isinf(result)) return IoStatus::kInputConversion;
        value = result;
    }
    return IoStatus::kOk;
}

// Text input into a fixed-length field: a field at least as long as the target gives its
// rightmost characters, a shorter one is left-justified and blank-padded.
void StoreText(std::string_view field, std::span<char> target) {
    if (field.size() >= target.size()) {
        std::string_view tail = field.substr(field.size() - target.size());
        std::copy(tail.begin(), tail.end(), target.begin());
        return;
    }
    std::copy(field.begin(), field.end(), target.begin());
    std::fill(target.begin() + static_cast<std::ptrdiff_t>(field.size()), target.end(), ' ');
}

// Stores a number into the current input element.
int StoreNumber(const ReadItem& item, std::size_t k, Scalar kind, double real, std::int32_t integer) {
    switch (kind) {
        case Scalar::kInt:
            (item.kind == ReadItem::Kind::kInt ? *item.int_target : item.ints[k]) = integer;
            break;
        case Scalar::kFloat:
            (item.kind == ReadItem::Kind::kFloat ? *item.float_target : item.floats[k]) = static_cast<float>(real);
            break;
        case Scalar::kDouble:
            (item.kind == ReadItem::Kind::kDouble ? *item.double_target : item.doubles[k]) = real;
            break;
        case Scalar::kText:
            return IoStatus::kFormatMismatch;
    }
    return IoStatus::kOk;
}

class Reader : public Machine {
public:
    Reader(const Format& format, std::span<const ReadItem> items, RecordSource source)
        : Machine(format), items_(items), source_(std::move(source)) {}

protected:
    int Begin() override { return NextRecord(); }
    bool HasItem() const override { return items_.More(); }

    int Data(const Node& node) override {
        const ReadItem& item = items_.Current();
        std::size_t k = items_.Element();
        Scalar kind = ItemScalar(item);
        int w = node.w;
        if (node.code == 'A' && w < 0) w = static_cast<int>(item.text.size());
        if (w == 0) return IoStatus::kFormatSyntax;
        std::string field;
        try {
            field = Field(static_cast<std::size_t>(w));
        } catch (const std::bad_alloc&) {
            return IoStatus::kNoMemory;
        }
        int status = IoStatus::kOk;
        bool text_edit = node.code == 'A' || (node.code == 'G' && kind == Scalar::kText);
        bool integer_edit = node.code == 'I' || (node.code == 'G' && kind == Scalar::kInt);
        if (text_edit) {
            if (kind != Scalar::kText) return IoStatus::kFormatMismatch;
            StoreText(field, item.text);
        } else if (integer_edit) {
            if (kind != Scalar::kInt) return IoStatus::kFormatMismatch;
            std::int32_t value = 0;
            std::string digits = WithoutBlanks(field);
            if (!digits.empty()) status = ParseInteger(digits, value);
            if (status != IoStatus::kOk) return status;
            StoreNumber(item, k, kind, 0.0, value);
        } else {
            if (kind != Scalar::kFloat && kind != Scalar::kDouble) return IoStatus::kFormatMismatch;
            double value = 0.0;
            status = ParseReal(WithoutBlanks(field), node.d, scale_, kind == Scalar::kFloat, value);
            if (status != IoStatus::kOk) return status;
            StoreNumber(item, k, kind, value, 0);
        }
        items_.Advance();
        return IoStatus::kOk;
    }

    int Literal(const std::string&) override { return IoStatus::kFormatSyntax; }
    void Skip(int count) override { column_ += static_cast<std::size_t>(count); }
    int NextRecord() override {
        column_ = 0;
        return source_(record_);
    }
    int Finish() override { return IoStatus::kOk; }

private:
    std::string Field(std::size_t w) {
        std::string field;
        if (column_ < record_.size()) field = record_.substr(column_, w);
        field.resize(w, ' ');
        column_ += w;
        return field;
    }

    Cursor<ReadItem> items_;
    RecordSource source_;
    std::string record_;
    std::size_t column_ = 0;
};

int Compile(std::string_view text, Format& format) {
    try {
        return Parser(text).Parse(format);
    } catch (const std::bad_alloc&) {
        return IoStatus::kNoMemory;
    }
}

// The formats compiled last, kept by their text: files are read and written record after record
// with the same few formats. A run holds its format, so a later compile never takes it away.
int Compiled(std::string_view text, std::shared_ptr<const Format>& out) {
    struct Entry {
        std::string text;
        std::shared_ptr<const Format> format;
    };
    static std::array<Entry, 16> kept;
    static std::size_t next = 0;
    for (const Entry& e : kept) {
        if (e.format && e.text == text) {
            out = e.format;
            return IoStatus::kOk;
        }
    }
    try {
        auto format = std::make_shared<Format>();
        const int status = Compile(text, *format);
        if (status != IoStatus::kOk) return status;
        Entry& e = kept[next];
        next = (next + 1) % kept.size();
        e.text.assign(text);
        e.format = format;
        out = std::move(format);
        return IoStatus::kOk;
    } catch (const std::bad_alloc&) {
        return IoStatus::kNoMemory;
    }
}

int RunWriter(std::string_view format_text, std::span<const WriteItem> items, RecordSink sink) {
    std::shared_ptr<const Format> format;
    int status = Compiled(format_text, format);
    if (status != IoStatus::kOk) return status;
    Writer writer(*format, items, std::move(sink));
    return writer.Run();
}

int RunReader(std::string_view format_text, std::span<const ReadItem> items, RecordSource source) {
    std::shared_ptr<const Format> format;
    int status = Compiled(format_text, format);
    if (status != IoStatus::kOk) return status;
    Reader reader(*format, items, std::move(source));
    return reader.Run();
}

// ---------------------------------------------------------------------------------------------
// List-directed records

// The shortest text that reads back as the same value, with at most `max_digits` digits.
std::string ShortestReal(double value, bool single) {
    if (!std::isfinite(value)) return NonFinite(value, 0);
    if (value == 0.0) return std::signbit(value) ? "-0.0" : "0.0";
    int max_digits = single ? 9 : 17;
    Decimal exact = ExactDecimal(value);
    Decimal best = RoundSignificant(exact, max_digits);
    for (int p = 1; p <= max_digits; ++p) {
        Decimal candidate = RoundSignificant(exact, p);
        std::string text =
            (exact.negative ? "-0." : "0.") + candidate.digits + "e" + std::to_string(candidate.exponent);
        bool same = single ? std::strtof(text.c_str(), nullptr) == static_cast<float>(value)
                           : std::strtod(text.c_str(), nullptr) == value;
        if (same) {
            best = candidate;
            break;
        }
    }
    std::string digits = best.digits;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    int x = best.exponent;  // value = 0.digits x 10^x
    std::string out = best.negative ? "-" : "";
    if (x >= 0 && x <= max_digits) {
        if (x == 0) {
            out += "0." + digits;
        } else if (static_cast<int>(digits.size()) <= x) {
            out += digits + std::string(static_cast<std::size_t>(x) - digits.size(), '0') + ".0";
        } else {
            out += digits.substr(0, static_cast<std::size_t>(x)) + "." + digits.substr(static_cast<std::size_t>(x));
        }
        return out;
    }
    std::string mantissa = digits.substr(0, 1) + "." + (digits.size() > 1 ? digits.substr(1) : "0");
    int e = x - 1;
    std::string exponent = std::to_string(e < 0 ? -e : e);
    if (exponent.size() < 2) exponent.insert(0, "0");
    return out + mantissa + "E" + (e < 0 ? "-" : "+") + exponent;
}

int ListRecord(std::span<const WriteItem> items, std::string& record) {
    try {
        record = " ";
        bool first = true;
        Cursor<WriteItem> cursor(items);
        for (; cursor.More(); cursor.Advance()) {
            const WriteItem& item = cursor.Current();
            std::size_t k = cursor.Element();
            if (!first) record.push_back(' ');
            first = false;
            switch (item.kind) {
                case WriteItem::Kind::kInt:
                    record += std::to_string(item.int_value);
                    break;
                case WriteItem::Kind::kIntArray:
                    record += std::to_string(item.ints[k]);
                    break;
                case WriteItem::Kind::kFloat:
                    record += ShortestReal(static_cast<double>(item.float_value), true);
                    break;
                case WriteItem::Kind::kFloatArray:
                    record += ShortestReal(static_cast<double>(item.floats[k]), true);
                    break;
                case WriteItem::Kind::kDouble:
                    record += ShortestReal(item.double_value, false);
                    break;
                case WriteItem::Kind::kDoubleArray:
                    record += ShortestReal(item.doubles[k], false);
                    break;
                case WriteItem::Kind::kText:
                    record += item.text;
                    break;
            }
        }
    } catch (const std::bad_alloc&) {
        return IoStatus::kNoMemory;
    }
    return IoStatus::kOk;
}

// Splits list-directed input into values across records.
class ListScanner {
public:
    explicit ListScanner(RecordSource source) : source_(std::move(source)) {}

    enum class Token { kValue, kNull, kSlash, kEnd, kError };

    // Next value: its text, whether it was quoted, and its repeat count.
    Token Next(std::string& text, bool& quoted, int& repeat, int& status) {
        text.clear();
        quoted = false;
        repeat = 1;
        if (!started_) {
            started_ = true;
            status = source_(record_);
            if (status != IoStatus::kOk) return status == IoStatus::kEndOfFile ? Token::kEnd : Token::kError;
            column_ = 0;
        }
        for (;;) {
            // Skip blanks and record ends.
            while (column_ < record_.size() && IsBlank(record_[column_])) ++column_;
            if (column_ >= record_.size()) {
                status = source_(record_);
                column_ = 0;
                if (status != IoStatus::kOk) return status == IoStatus::kEndOfFile ? Token::kEnd : Token::kError;
                continue;
            }
            char c = record_[column_];
            if (c == '/') {
                ++column_;
                return Token::kSlash;
            }
            if (c == ',') {
                ++column_;
                if (comma_gives_null_) return Token::kNull;
                comma_gives_null_ = true;
                continue;
            }
            break;
        }
        // A repeat count "r*".
        std::size_t start = column_;
        std::size_t j = column_;
        while (j < record_.size() && IsDigit(record_[j])) ++j;
        if (j > start && j < record_.size() && record_[j] == '*') {
            long r = 0;
            for (std::size_t q = start; q < j; ++q) {
                r = r * 10 + (record_[q] - '0');
                if (r > kMaxCount) {
                    status = IoStatus::kListSyntax;
                    return Token::kError;
                }
            }
            if (r == 0) {
                status = IoStatus::kListSyntax;
                return Token::kError;
            }
            repeat = static_cast<int>(r);
            column_ = j + 1;
            if (column_ >= record_.size() || IsSeparator(record_[column_])) {
                AfterValue();
                return Token::kNull;
            }
        }
        char c = record_[column_];
        if (c == '\'' || c == '"') {
            quoted = true;
            ++column_;
            for (;;) {
                if (column_ >= record_.size()) {
                    // A quoted text goes on in the next record.
                    status = source_(record_);
                    column_ = 0;
                    if (status != IoStatus::kOk) {
                        if (status == IoStatus::kEndOfFile) status = IoStatus::kListSyntax;
                        return Token::kError;
                    }
                    continue;
                }
                char ch = record_[column_++];
                if (ch == c) {
                    if (column_ < record_.size() && record_[column_] == c) {
                        text.push_back(c);
                        ++column_;
                        continue;
                    }
                    break;
                }
                text.push_back(ch);
            }
            if (column_ < record_.size() && !IsSeparator(record_[column_])) {
                status = IoStatus::kListSyntax;
                return Token::kError;
            }
        } else {
            while (column_ < record_.size() && !IsSeparator(record_[column_])) text.push_back(record_[column_++]);
        }
        AfterValue();
        return Token::kValue;
    }

private:
    static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
    static bool IsSeparator(char c) { return IsBlank(c) || c == ',' || c == '/'; }
    // After a value: blanks, then at most one comma belong to its separator.
    void AfterValue() {
        while (column_ < record_.size() && IsBlank(record_[column_])) ++column_;
        comma_gives_null_ = false;
        if (column_ < record_.size() && record_[column_] == ',') {
            ++column_;
            comma_gives_null_ = true;
        }
    }

    RecordSource source_;
    std::string record_;
    std::size_t column_ = 0;
    bool started_ = false;
    bool comma_gives_null_ = true;
};

// Text read list-directed: left-justified in the field, blank-padded or cut.
void StoreTextList(std::string_view text, std::span<char> target) {
    std::size_t n = std::min(text.size(), target.size());
    std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), target.begin());
    std::fill(target.begin() + static_cast<std::ptrdiff_t>(n), target.end(), ' ');
}

int RunListReader(std::span<const ReadItem> items, RecordSource source) {
    try {
        ListScanner scanner(std::move(source));
        Cursor<ReadItem> cursor(items);
        std::string text;
        while (cursor.More()) {
            bool quoted = false;
            int repeat = 1;
            int status = IoStatus::kOk;
            ListScanner::Token token = scanner.Next(text, quoted, repeat, status);
            if (token == ListScanner::Token::kEnd) return IoStatus::kEndOfFile;
            if (token == ListScanner::Token::kError) return status;
            if (token == ListScanner::Token::kSlash) return IoStatus::kOk;
            for (int r = 0; r < repeat && cursor.More(); ++r, cursor.Advance()) {
                if (token == ListScanner::Token::kNull) continue;
                const ReadItem& item = cursor.Current();
                Scalar kind = ItemScalar(item);
                if (kind == Scalar::kText) {
                    StoreTextList(text, item.text);
                    continue;
                }
                if (quoted) return IoStatus::kInputConversion;
                if (kind == Scalar::kInt) {
                    std::int32_t value = 0;
                    status = ParseInteger(text, value);
                    if (status != IoStatus::kOk) return status;
                    StoreNumber(item, cursor.Element(), kind, 0.0, value);
                } else {
                    double value = 0.0;
                    if (text.empty()) return IoStatus::kInputConversion;
                    status = ParseReal(text, 0, 0, kind == Scalar::kFloat, value);
                    if (status != IoStatus::kOk) return status;
                    StoreNumber(item, cursor.Element(), kind, value, 0);
                }
            }
        }
    } catch (const std::bad_alloc&) {
        return IoStatus::kNoMemory;
    }
    return IoStatus::kOk;
}

RecordSink UnitSink(int unit) {
    return [unit](std::string_view record) { return UnitWriteLine(unit, record); };
}
RecordSource UnitSource(int unit) {
    return [unit](std::string& record) { return UnitReadLine(unit, record); };
}
RecordSource RecordsSource(std::span<const std::string_view> records) {
    return [records, next = std::size_t{0}](std::string& record) mutable {
        if (next >= records.size()) return IoStatus::kEndOfFile;
        record.assign(records[next++]);
        return IoStatus::kOk;
    };
}
}  // namespace

int CheckFormat(std::string_view format) {
    Format parsed;
    return Compile(format, parsed);
}

int WriteFormatted(int unit, std::string_view format, std::span<const WriteItem> items) {
    return RunWriter(format, items, UnitSink(unit));
}
int WriteFormatted(int unit, std::string_view format, std::initializer_list<WriteItem> items) {
    return WriteFormatted(unit, format, std::span<const WriteItem>(items.begin(), items.size()));
}

int ReadFormatted(int unit, std::string_view format, std::span<const ReadItem> items) {
    return RunReader(format, items, UnitSource(unit));
}
int ReadFormatted(int unit, std::string_view format, std::initializer_list<ReadItem> items) {
    return ReadFormatted(unit, format, std::span<const ReadItem>(items.begin(), items.size()));
}

int WriteListDirected(int unit, std::span<const WriteItem> items) {
    std::string record;
    int status = ListRecord(items, record);
    if (status != IoStatus::kOk) return status;
    return UnitWriteLine(unit, record);
}
int WriteListDirected(int unit, std::initializer_list<WriteItem> items) {
    return WriteListDirected(unit, std::span<const WriteItem>(items.begin(), items.size()));
}

int ReadListDirected(int unit, std::span<const ReadItem> items) { return RunListReader(items, UnitSource(unit)); }
int ReadListDirected(int unit, std::initializer_list<ReadItem> items) {
    return ReadListDirected(unit, std::span<const ReadItem>(items.begin(), items.size()));
}

int FormatToText(std::string_view format, std::span<const WriteItem> items, std::span<char> text) {
    std::fill(text.begin(), text.end(), ' ');
    // One value by one data descriptor, with or without a scale factor before it ("(F9.5)",
    // "(1PE10.3E2)"): its field is the record, without the run of the format's machine.
    if (items.size() == 1 && ItemCount(items.front()) == 1) {
        std::shared_ptr<const Format> compiled;
        const int status = Compiled(format, compiled);
        if (status != IoStatus::kOk) return status;
        const std::vector<Node>& top = compiled->top;
        const bool scaled = top.size() == 2 && top[0].type == Node::Type::kScale;
        if ((top.size() == 1 || scaled) && top.back().type == Node::Type::kData) {
            std::string field;
            const int edited = EditedField(top.back(), scaled ? top[0].scale : 0, items.front(), 0, field);
            if (edited != IoStatus::kOk) return edited;
            const std::size_t n = std::min(field.size(), text.size());
            std::copy_n(field.begin(), n, text.begin());
            return field.size() > text.size() ? IoStatus::kRecordOverflow : IoStatus::kOk;
        }
    }
    int records = 0;
    auto sink = [&records, text](std::string_view record) {
        if (records++ > 0) return IoStatus::kRecordOverflow;
        std::size_t n = std::min(record.size(), text.size());
        std::copy(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(n), text.begin());
        return record.size() > text.size() ? IoStatus::kRecordOverflow : IoStatus::kOk;
    };
    return RunWriter(format, items, sink);
}
int FormatToText(std::string_view format, std::initializer_list<WriteItem> items, std::span<char> text) {
    return FormatToText(format, std::span<const WriteItem>(items.begin(), items.size()), text);
}

int FormatToRecords(std::string_view format, std::span<const WriteItem> items, std::vector<std::string>& records) {
    records.clear();
    auto sink = [&records](std::string_view record) {
        try {
            records.emplace_back(record);
        } catch (const std::bad_alloc&) {
            return IoStatus::kNoMemory;
        }
        return IoStatus::kOk;
    };
    return RunWriter(format, items, sink);
}
int FormatToRecords(std::string_view format, std::initializer_list<WriteItem> items,
                    std::vector<std::string>& records) {
    return FormatToRecords(format, std::span<const WriteItem>(items.begin(), items.size()), records);
}

int ReadFromText(std::string_view format, std::string_view text, std::span<const ReadItem> items) {
    const std::string_view one[1] = {text};
    return RunReader(format, items, RecordsSource(one));
}
int ReadFromText(std::string_view format, std::string_view text, std::initializer_list<ReadItem> items) {
    return ReadFromText(format, text, std::span<const ReadItem>(items.begin(), items.size()));
}

int ReadFixedReals(std::string_view text, std::size_t skip, int width, std::span<double> values) {
    if (width < 1 || width > 120) {
        // Not a width of the cards: the general reader decides.
        const std::string format =
            "(" + std::to_string(skip) + "X," + std::to_string(values.size()) + "E" + std::to_string(width) + ".0)";
        std::vector<ReadItem> items;
        items.reserve(values.size());
        for (double& v : values) items.emplace_back(v);
        return ReadFromText(format, text, items);
    }
    std::size_t column = skip;
    std::array<char, 120> field;
    auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\0'; };
    for (double& target : values) {
        if (column + static_cast<std::size_t>(width) <= text.size() &&
            CardField(text.data() + column, static_cast<std::size_t>(width), target)) {
            column += static_cast<std::size_t>(width);
            continue;
        }
        // The field without its blanks (a field past the end of the text is blank): as it stands
        // when its blanks only lead or trail, else a copy of its other characters.
        const std::size_t from = std::min(column, text.size());
        std::string_view number =
            text.substr(from, std::min(text.size(), column + static_cast<std::size_t>(width)) - from);
        column += static_cast<std::size_t>(width);
        while (!number.empty() && blank(number.front())) number.remove_prefix(1);
        while (!number.empty() && blank(number.back())) number.remove_suffix(1);
        // A number of the usual form has no blank inside (QuickReal stops at one).
        if (QuickReal(number, 0, 0, target)) continue;
        if (std::any_of(number.begin(), number.end(), blank)) {
            std::size_t used = 0;
            for (const char ch : number)
                if (!blank(ch)) field[used++] = ch;
            number = std::string_view(field.data(), used);
        }
        double value = 0.0;
        const int status = ParseReal(number, 0, 0, false, value);
        if (status != IoStatus::kOk) return status;
        target = value;
    }
    return IoStatus::kOk;
}

#if defined(KALBRO_WIDE_CARDS)
namespace {

// Each character of two fields less the first of its range, and whether each lies within its range:
// a blank; a blank (taken as +), + or -; a digit; the point; eight digits; E; + or -; two digits.
// Of the three characters from + to -, the middle one (the comma) is refused by its odd distance.
[[gnu::target("avx2")]] inline __m256i CardOffsets(__m256i v, int& good) {
    const __m256i first =
        _mm256_setr_epi8(' ', '+', '0', '.', '0', '0', '0', '0', '0', '0', '0', '0', 'E', '+', '0', '0', ' ', '+', '0',
                         '.', '0', '0', '0', '0', '0', '0', '0', '0', 'E', '+', '0', '0');
    const __m256i width = _mm256_setr_epi8(0, 2, 9, 0, 9, 9, 9, 9, 9, 9, 9, 9, 0, 2, 9, 9, 0, 2, 9, 0, 9, 9, 9, 9, 9, 9,
                                           9, 9, 0, 2, 9, 9);
    const __m256i odd_at = _mm256_setr_epi8(0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0,
                                            0, 0, 0, 0, 1, 0, 0);
    const __m256i blank_to_plus = _mm256_setr_epi8(0, '+' - ' ', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '+' - ' ',
                                                   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m256i plus = _mm256_and_si256(_mm256_cmpeq_epi8(v, _mm256_set1_epi8(' ')), blank_to_plus);
    const __m256i t = _mm256_sub_epi8(_mm256_add_epi8(v, plus), first);
    const __m256i in_range = _mm256_cmpeq_epi8(_mm256_min_epu8(t, width), t);
    const __m256i even = _mm256_cmpeq_epi8(_mm256_and_si256(t, odd_at), _mm256_setzero_si256());
    good &= _mm256_movemask_epi8(_mm256_and_si256(in_range, even));
    return t;
}

// The four fields of a card tested and taken apart at once, with the 256-bit integer instructions
// where the processor has them: the same tests as the fields one by one. Fields 0 and 1 lie in one
// register and 2 and 3 in the other, their 16 characters in the same places in each half. Each
// field's nine digits as one integer, its lead's word (256 for a minus sign) and its exponent's
// word, in field order; then the power of ten of each, its signed exponent less 8, from -22 to +22
// only (the others are the general reader's).
[[gnu::target("avx2")]] inline bool CardParts(const char* fields, __m128i& digits, __m128i& leads, __m128i& power) {
    int good = -1;
    const __m256i ta = CardOffsets(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(fields)), good);
    const __m256i tb = CardOffsets(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(fields + 32)), good);
    if (good != -1) return false;
    // Pairs of characters to 16-bit values, then pairs of those to 32-bit ones: for each field the
    // lead digit plus 256 for a minus sign, digits 1-4, digits 5-8, the exponent plus 256 for its minus.
    const __m256i pair_weights = _mm256_setr_epi8(0, 1, 1, 0, 10, 1, 10, 1, 10, 1, 10, 1, 0, 1, 10, 1, 0, 1, 1, 0, 10,
                                                  1, 10, 1, 10, 1, 10, 1, 0, 1, 10, 1);
    const __m256i quad_weights = _mm256_setr_epi16(128, 1, 100, 1, 100, 1, 128, 1, 128, 1, 100, 1, 100, 1, 128, 1);
    const __m256i pa = _mm256_madd_epi16(_mm256_maddubs_epi16(ta, pair_weights), quad_weights);
    const __m256i pb = _mm256_madd_epi16(_mm256_maddubs_epi16(tb, pair_weights), quad_weights);
    // The nine digits' value: lead * 10^8 + digits 1-4 * 10^4 + digits 5-8, summed across each field.
    const __m256i scale = _mm256_setr_epi32(100000000, 10000, 1, 0, 100000000, 10000, 1, 0);
    const __m256i lead_only = _mm256_setr_epi32(0xFF, -1, -1, 0, 0xFF, -1, -1, 0);
    const __m256i sa = _mm256_mullo_epi32(_mm256_and_si256(pa, lead_only), scale);
    const __m256i sb = _mm256_mullo_epi32(_mm256_and_si256(pb, lead_only), scale);
    const __m256i halves = _mm256_hadd_epi32(sa, sb);  // fields 0 and 2 in the low half, 1 and 3 in the high
    const __m256i sums = _mm256_hadd_epi32(halves, halves);
    digits = _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(sums, _mm256_setr_epi32(0, 4, 1, 5, 0, 0, 0, 0)));
    // The leads' and the exponents' words of the four fields, in field order.
    const __m256i pick = _mm256_setr_epi32(0, 4, 3, 7, 0, 0, 0, 0);
    const __m128i ma = _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(pa, pick));
    const __m128i mb = _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(pb, pick));
    leads = _mm_unpacklo_epi64(ma, mb);
    const __m128i exponents = _mm_unpackhi_epi64(ma, mb);
    const __m128i minus = _mm_sub_epi32(_mm_setzero_si128(), _mm_srli_epi32(exponents, 8));
    const __m128i magnitude = _mm_and_si128(exponents, _mm_set1_epi32(0xFF));
    power = _mm_sub_epi32(_mm_sub_epi32(_mm_xor_si128(magnitude, minus), minus), _mm_set1_epi32(8));
    const __m128i outside =
        _mm_or_si128(_mm_cmpgt_epi32(power, _mm_set1_epi32(22)), _mm_cmpgt_epi32(_mm_set1_epi32(-22), power));
    return _mm_movemask_epi8(outside) == 0;
}

// The four fields of a card as floats at once: the same floats as the fields one by one.
[[gnu::target("avx2")]] inline bool PlainCardFloatsWide(const char* fields, float* out) {
    __m128i digits, leads, power;
    if (!CardParts(fields, digits, leads, power)) return false;
    const __m256d product =
        _mm256_mul_pd(_mm256_cvtepi32_pd(digits),
                      _mm256_setr_pd(kNearestTens[static_cast<std::size_t>(_mm_extract_epi32(power, 0) + 22)],
                                     kNearestTens[static_cast<std::size_t>(_mm_extract_epi32(power, 1) + 22)],
                                     kNearestTens[static_cast<std::size_t>(_mm_extract_epi32(power, 2) + 22)],
                                     kNearestTens[static_cast<std::size_t>(_mm_extract_epi32(power, 3) + 22)]));
    // A product within a few units of a point halfway between two floats, at a negative power, is
    // decided by the quotient by the exact power, as ScaledCardFloat decides it.
    const __m256i below =
        _mm256_and_si256(_mm256_castpd_si256(product), _mm256_set1_epi64x((std::int64_t{1} << 29) - 1));
    const __m256i off_half = _mm256_sub_epi64(below, _mm256_set1_epi64x((std::int64_t{1} << 28) - 8));
    const __m256i near_half = _mm256_andnot_si256(_mm256_cmpgt_epi64(_mm256_setzero_si256(), off_half),
                                                  _mm256_cmpgt_epi64(_mm256_set1_epi64x(17), off_half));
    const __m256i negative_power = _mm256_cmpgt_epi64(_mm256_setzero_si256(), _mm256_cvtepi32_epi64(power));
    if (_mm256_movemask_pd(_mm256_castsi256_pd(_mm256_and_si256(near_half, negative_power))) != 0) return false;
    const __m128i signs = _mm_slli_epi32(_mm_srli_epi32(leads, 8), 31);
    _mm_storeu_ps(out, _mm_or_ps(_mm256_cvtpd_ps(product), _mm_castsi128_ps(signs)));
    return true;
}

// The four fields of a card as doubles at once: each the correctly rounded double of its digits,
// as CardDigits gives it (the product with the exact power of ten, or the quotient by it).
[[gnu::target("avx2")]] bool PlainCardDoublesWide(const char* fields, double* out) {
    __m128i digits, leads, power;
    if (!CardParts(fields, digits, leads, power)) return false;
    auto exact = [](int p) { return p >= 0 ? kExactTens[static_cast<std::size_t>(p)] : 1.0; };
    const int p0 = _mm_extract_epi32(power, 0), p1 = _mm_extract_epi32(power, 1);
    const int p2 = _mm_extract_epi32(power, 2), p3 = _mm_extract_epi32(power, 3);
    // A multiplication or a division by 1 is exact: one of the two does the field's rounding.
    const __m256d times = _mm256_setr_pd(exact(p0), exact(p1), exact(p2), exact(p3));
    const __m256d by = _mm256_setr_pd(exact(-p0), exact(-p1), exact(-p2), exact(-p3));
    const __m256d magnitude = _mm256_div_pd(_mm256_mul_pd(_mm256_cvtepi32_pd(digits), times), by);
    const __m256i signs = _mm256_slli_epi64(_mm256_cvtepu32_epi64(_mm_srli_epi32(leads, 8)), 63);
    _mm256_storeu_pd(out, _mm256_or_pd(magnitude, _mm256_castsi256_pd(signs)));
    return true;
}

// The compiler's own headers of the 512-bit instructions start some registers undefined, which
// some compilers take for a use before a value.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

// The constants of the 512-bit form, set once for a run of cards: the offsets and ranges of the
// characters of a field (as CardOffsets) and the weights that put their digits together (as
// CardParts), repeated for the four fields of a card.
struct WholeCardConstants {
    __m512i first, width, odd_at, blank, blank_to_plus, pair_weights, quad_weights, by_kind;
    __m128i lead_digit, e8, e4, exponent_magnitude, eight, most, least;
    __m256i below_float, halfway_less_guard, guards;
};

[[gnu::target("avx512f,avx512bw,avx512vl,avx512dq")]] inline WholeCardConstants WholeCardSet() {
    WholeCardConstants k;
    k.first = _mm512_broadcast_i32x4(
        _mm_setr_epi8(' ', '+', '0', '.', '0', '0', '0', '0', '0', '0', '0', '0', 'E', '+', '0', '0'));
    k.width = _mm512_broadcast_i32x4(_mm_setr_epi8(0, 2, 9, 0, 9, 9, 9, 9, 9, 9, 9, 9, 0, 2, 9, 9));
    k.odd_at = _mm512_broadcast_i32x4(_mm_setr_epi8(0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0));
    k.blank = _mm512_set1_epi8(' ');
    k.blank_to_plus = _mm512_set1_epi8('+' - ' ');
    k.pair_weights = _mm512_broadcast_i32x4(_mm_setr_epi8(0, 1, 1, 0, 10, 1, 10, 1, 10, 1, 10, 1, 0, 1, 10, 1));
    k.quad_weights = _mm512_broadcast_i32x4(_mm_setr_epi16(128, 1, 100, 1, 100, 1, 128, 1));
    k.by_kind = _mm512_setr_epi32(0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15);
    k.lead_digit = _mm_set1_epi32(0xFF);
    k.e8 = _mm_set1_epi32(100000000);
    k.e4 = _mm_set1_epi32(10000);
    k.exponent_magnitude = _mm_set1_epi32(0xFF);
    k.eight = _mm_set1_epi32(8);
    k.most = _mm_set1_epi32(22);
    k.least = _mm_set1_epi32(-22);
    k.below_float = _mm256_set1_epi64x((std::int64_t{1} << 29) - 1);
    k.halfway_less_guard = _mm256_set1_epi64x((std::int64_t{1} << 28) - 8);
    k.guards = _mm256_set1_epi64x(17);
    return k;
}

// The four fields of a card as floats with the 512-bit instructions, where the processor has them:
// the whole card in one register, the same tests and the same floats as PlainCardFloatsWide.
[[gnu::target("avx512f,avx512bw,avx512vl,avx512dq")]] inline bool PlainCardFloatsWhole(const char* fields, float* out,
                                                                                       const WholeCardConstants& k) {
    constexpr __mmask64 kLeadSigns = 0x0002000200020002ULL;  // column 2 of each field: a blank is taken as +
    const __m512i v = _mm512_loadu_si512(fields);
    const __mmask64 blank_lead = _mm512_mask_cmpeq_epi8_mask(kLeadSigns, v, k.blank);
    const __m512i t = _mm512_sub_epi8(_mm512_mask_add_epi8(v, blank_lead, v, k.blank_to_plus), k.first);
    const __mmask64 good = _mm512_mask_cmple_epu8_mask(_mm512_testn_epi8_mask(t, k.odd_at), t, k.width);
    if (good != ~__mmask64{0}) return false;
    // For each field: its lead digit plus 256 for a minus sign, digits 1-4, digits 5-8, its exponent
    // plus 256 for its minus (as CardParts), then gathered as four words of each kind.
    const __m512i parts = _mm512_madd_epi16(_mm512_maddubs_epi16(t, k.pair_weights), k.quad_weights);
    const __m512i by_kind = _mm512_permutexvar_epi32(k.by_kind, parts);
    const __m128i leads = _mm512_castsi512_si128(by_kind);
    const __m128i digits = _mm_add_epi32(_mm_add_epi32(_mm_mullo_epi32(_mm_and_si128(leads, k.lead_digit), k.e8),
                                                       _mm_mullo_epi32(_mm512_extracti32x4_epi32(by_kind, 1), k.e4)),
                                         _mm512_extracti32x4_epi32(by_kind, 2));
    const __m128i exponents = _mm512_extracti32x4_epi32(by_kind, 3);
    const __m128i minus = _mm_sub_epi32(_mm_setzero_si128(), _mm_srli_epi32(exponents, 8));
    const __m128i magnitude = _mm_and_si128(exponents, k.exponent_magnitude);
    const __m128i power = _mm_sub_epi32(_mm_sub_epi32(_mm_xor_si128(magnitude, minus), minus), k.eight);
    // Powers from -22 to +22 only (the others are the general reader's).
    if ((_mm_cmpgt_epi32_mask(power, k.most) | _mm_cmplt_epi32_mask(power, k.least)) != 0) return false;
    const __m256d product =
        _mm256_mul_pd(_mm256_cvtepi32_pd(digits), _mm256_i32gather_pd(kNearestTens.data() + 22, power, 8));
    // Near a point halfway between two floats at a negative power: the quotient decides (as in
    // PlainCardFloatsWide).
    const __m256i off_half =
        _mm256_sub_epi64(_mm256_and_si256(_mm256_castpd_si256(product), k.below_float), k.halfway_less_guard);
    const __mmask8 near_half = _mm256_cmplt_epu64_mask(off_half, k.guards);
    if ((near_half & _mm_cmplt_epi32_mask(power, _mm_setzero_si128())) != 0) return false;
    const __m128i signs = _mm_slli_epi32(_mm_srli_epi32(leads, 8), 31);
    _mm_storeu_ps(out, _mm_or_ps(_mm256_cvtpd_ps(product), _mm_castsi128_ps(signs)));
    return true;
}

// Whether the processor has the 256-bit integer instructions, asked once.
const bool kWideCards = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();

// Two cards' fields (eight) at once with the 512-bit form: true, with the eight floats of the two
// cards in order, when PlainCardFloatsWhole takes each of them, with the same floats; false otherwise
// (nothing said of either card).
[[gnu::target("avx512f,avx512bw,avx512vl,avx512dq")]] inline bool PlainCardPairWhole(const char* a, const char* b,
                                                                                     float* out,
                                                                                     const WholeCardConstants& k) {
    constexpr __mmask64 kLeadSigns = 0x0002000200020002ULL;
    const __m512i va = _mm512_loadu_si512(a);
    const __m512i vb = _mm512_loadu_si512(b);
    const __m512i ta = _mm512_sub_epi8(
        _mm512_mask_add_epi8(va, _mm512_mask_cmpeq_epi8_mask(kLeadSigns, va, k.blank), va, k.blank_to_plus), k.first);
    const __m512i tb = _mm512_sub_epi8(
        _mm512_mask_add_epi8(vb, _mm512_mask_cmpeq_epi8_mask(kLeadSigns, vb, k.blank), vb, k.blank_to_plus), k.first);
    const __mmask64 good_a = _mm512_mask_cmple_epu8_mask(_mm512_testn_epi8_mask(ta, k.odd_at), ta, k.width);
    const __mmask64 good_b = _mm512_mask_cmple_epu8_mask(_mm512_testn_epi8_mask(tb, k.odd_at), tb, k.width);
    if ((good_a & good_b) != ~__mmask64{0}) return false;
    const __m512i pa = _mm512_madd_epi16(_mm512_maddubs_epi16(ta, k.pair_weights), k.quad_weights);
    const __m512i pb = _mm512_madd_epi16(_mm512_maddubs_epi16(tb, k.pair_weights), k.quad_weights);
    // The leads and digits 1-4 of the eight fields, then digits 5-8 and the exponents.
    const __m512i lead_high =
        _mm512_permutex2var_epi32(pa, _mm512_setr_epi32(0, 4, 8, 12, 16, 20, 24, 28, 1, 5, 9, 13, 17, 21, 25, 29), pb);
    const __m512i low_exponent = _mm512_permutex2var_epi32(
        pa, _mm512_setr_epi32(2, 6, 10, 14, 18, 22, 26, 30, 3, 7, 11, 15, 19, 23, 27, 31), pb);
    const __m256i leads = _mm512_castsi512_si256(lead_high);
    const __m256i digits = _mm256_add_epi32(
        _mm256_add_epi32(
            _mm256_mullo_epi32(_mm256_and_si256(leads, _mm256_set1_epi32(0xFF)), _mm256_set1_epi32(100000000)),
            _mm256_mullo_epi32(_mm512_extracti64x4_epi64(lead_high, 1), _mm256_set1_epi32(10000))),
        _mm512_castsi512_si256(low_exponent));
    const __m256i exponents = _mm512_extracti64x4_epi64(low_exponent, 1);
    const __m256i minus = _mm256_sub_epi32(_mm256_setzero_si256(), _mm256_srli_epi32(exponents, 8));
    const __m256i magnitude = _mm256_and_si256(exponents, _mm256_set1_epi32(0xFF));
    const __m256i power =
        _mm256_sub_epi32(_mm256_sub_epi32(_mm256_xor_si256(magnitude, minus), minus), _mm256_set1_epi32(8));
    if ((_mm256_cmpgt_epi32_mask(power, _mm256_set1_epi32(22)) |
         _mm256_cmplt_epi32_mask(power, _mm256_set1_epi32(-22))) != 0)
        return false;
    const __m512d product =
        _mm512_mul_pd(_mm512_cvtepi32_pd(digits), _mm512_i32gather_pd(power, kNearestTens.data() + 22, 8));
    const __m512i off_half =
        _mm512_sub_epi64(_mm512_and_si512(_mm512_castpd_si512(product), _mm512_set1_epi64((std::int64_t{1} << 29) - 1)),
                         _mm512_set1_epi64((std::int64_t{1} << 28) - 8));
    const __mmask8 near_half = _mm512_cmplt_epu64_mask(off_half, _mm512_set1_epi64(17));
    if ((near_half & _mm256_cmplt_epi32_mask(power, _mm256_setzero_si256())) != 0) return false;
    const __m256i signs = _mm256_slli_epi32(_mm256_srli_epi32(leads, 8), 31);
    _mm256_storeu_ps(out, _mm256_or_ps(_mm512_cvtpd_ps(product), _mm256_castsi256_ps(signs)));
    return true;
}

// One card with the 512-bit form.
[[gnu::target("avx512f,avx512bw,avx512vl,avx512dq")]] bool PlainCardFloatsWhole(const char* fields, float* out) {
    return PlainCardFloatsWhole(fields, out, WholeCardSet());
}

// Whether the processor has the 512-bit integer instructions, asked once.
const bool kWholeCards = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") != 0 && __builtin_cpu_supports("avx512bw") != 0 &&
           __builtin_cpu_supports("avx512vl") != 0 && __builtin_cpu_supports("avx512dq") != 0;
}();

bool WholeCardsUsed() { return kWholeCards && g_card_form == CardForm::kWidest; }
bool WideCardsUsed() { return kWideCards && g_card_form != CardForm::kFieldByField; }

// The same run with the 512-bit form. Its start on a cache line of its own, so that where the
// rest of the program puts it does not move its loop's place in the lines.
[[gnu::target("avx512f,avx512bw,avx512vl,avx512dq"), gnu::aligned(64)]] std::size_t PlainCardRunWhole(const char* p,
                                                                                                      std::size_t lines,
                                                                                                      float* out) {
    const WholeCardConstants k = WholeCardSet();
    // A line of 72 columns and its end, with a blank name.
    auto framed = [](const char* line) {
        std::uint64_t name = 0;
        std::memcpy(&name, line, 8);
        return line[kPlainCardLine - 1] == '\n' && name == 0x2020202020202020ULL;
    };
    std::size_t n = 0;
    while (n < lines) {
        // Two cards at once while both are taken; a card the pair declines goes on its own.
        if (n + 2 <= lines && framed(p) && framed(p + kPlainCardLine) &&
            PlainCardPairWhole(p + kPlainCardName, p + kPlainCardLine + kPlainCardName, out, k)) {
            n += 2, p += 2 * kPlainCardLine, out += 8;
            continue;
        }
        if (!framed(p)) break;
        if (!PlainCardFloatsWhole(p + 8, out, k) && !PlainCardFloatsEachField(p + 8, std::span<float>(out, 4))) break;
        ++n, p += kPlainCardLine, out += 4;
    }
    return n;
}

#pragma GCC diagnostic pop

// A run of plain continuation cards with the 256-bit form, inlined into the run's loop; a card it
// declines goes field by field, which takes or declines it as it always has.
[[gnu::target("avx2"), gnu::aligned(64)]] std::size_t PlainCardRunWide(const char* p, std::size_t lines, float* out) {
    std::size_t n = 0;
    for (; n < lines; ++n, p += kPlainCardLine, out += 4) {
        std::uint64_t name = 0;
        std::memcpy(&name, p, 8);
        if (p[kPlainCardLine - 1] != '\n' || name != 0x2020202020202020ULL) break;
        if (!PlainCardFloatsWide(p + 8, out) && !PlainCardFloatsEachField(p + 8, std::span<float>(out, 4))) break;
    }
    return n;
}

}  // namespace
#endif

bool PlainCardFloats(const char* fields, std::span<float> out) {
#if defined(KALBRO_WIDE_CARDS)
    // A card the wide form declines (a field of another form, a product near a halfway point)
    // goes field by field, which takes or declines it as it always has.
    if (out.size() == 4 && WholeCardsUsed() && PlainCardFloatsWhole(fields, out.data())) return true;
    if (out.size() == 4 && WideCardsUsed() && PlainCardFloatsWide(fields, out.data())) return true;
#endif
    return PlainCardFloatsEachField(fields, out);
}

std::size_t PlainCardRunFloats(std::string_view text, std::size_t most, float* out) {
    const std::size_t lines = std::min(most, text.size() / kPlainCardLine);
#if defined(KALBRO_WIDE_CARDS)
    if (WholeCardsUsed()) return PlainCardRunWhole(text.data(), lines, out);
    if (WideCardsUsed()) return PlainCardRunWide(text.data(), lines, out);
#endif
    std::size_t n = 0;
    for (const char* p = text.data(); n < lines; ++n, p += kPlainCardLine) {
        if (p[kPlainCardLine - 1] != '\n' || std::memcmp(p, "        ", 8) != 0 ||
            !PlainCardFloatsEachField(p + 8, std::span<float>(out + 4 * n, 4)))
            break;
    }
    return n;
}

bool PlainCardDoubles(const char* fields, std::span<double, 4> out) {
#if defined(KALBRO_WIDE_CARDS)
    if (WideCardsUsed()) return PlainCardDoublesWide(fields, out.data());
#endif
    if (!PlainCardShapes(fields, 4)) return false;
    std::array<double, 4> v{};
    for (std::size_t k = 0; k < 4; ++k)
        if (!CardDigits(fields + 16 * k + 2, fields[16 * k + 1] == '-', v[k])) return false;
    std::copy(v.begin(), v.end(), out.begin());
    return true;
}

CardForm UseCardForm(CardForm form) {
    const CardForm before = g_card_form;
    g_card_form = form;
    return before;
}

bool PlainCardFloatsEachField(const char* fields, std::span<float> out) {
    const std::size_t count = out.size();
    if (count < 1 || count > 4 || !PlainCardShapes(fields, count)) return false;
    std::array<int, 4> power{};
    for (std::size_t k = 0; k < count; ++k) {
        const char* q = fields + 16 * k;
        const int exponent = 10 * (q[14] - '0') + (q[15] - '0');
        // The exponent's sign without a branch: (e xor -1) + 1 is -e.
        const int minus = -static_cast<int>(q[13] == '-');
        power[k] = ((exponent ^ minus) - minus) - 8;
    }
    // Exponents from -14 to +30 only: the others are the general reader's.
    for (std::size_t k = 0; k < count; ++k)
        if (power[k] < -22 || power[k] > 22) return false;
    for (std::size_t k = 0; k < count; ++k) {
        const char* q = fields + 16 * k;
        const auto digits = static_cast<std::int64_t>(q[2] - '0') * 100000000 +
                            static_cast<std::int64_t>(EightDigitsValue(EightCharacters(q + 4)));
        const float magnitude = ScaledCardFloat(static_cast<double>(digits), power[k]);
        // The sign set without a branch, as CardDigits sets it (a negative zero stays one).
        out[k] = std::bit_cast<float>(std::bit_cast<std::uint32_t>(magnitude) | (std::uint32_t{q[1] == '-'} << 31));
    }
    return true;
}

int ReadFromRecords(std::string_view format, std::span<const std::string> records, std::span<const ReadItem> items) {
    std::vector<std::string_view> views;
    try {
        views.assign(records.begin(), records.end());
    } catch (const std::bad_alloc&) {
        return IoStatus::kNoMemory;
    }
    return RunReader(format, items, RecordsSource(views));
}

int ReadFromRecords(std::string_view format, std::span<const std::string> records,
                    std::initializer_list<ReadItem> items) {
    return ReadFromRecords(format, records, std::span<const ReadItem>(items.begin(), items.size()));
}

int ReadListFromText(std::string_view text, std::span<const ReadItem> items) {
    const std::string_view one[1] = {text};
    return RunListReader(items, RecordsSource(one));
}
int ReadListFromText(std::string_view text, std::initializer_list<ReadItem> items) {
    return ReadListFromText(text, std::span<const ReadItem>(items.begin(), items.size()));
}

int WriteListToText(std::span<const WriteItem> items, std::string& record) { return ListRecord(items, record); }

}  // namespace kalbro::support

namespace kalbro::support {
int WriteListToText(std::initializer_list<WriteItem> items, std::string& record) {
    return ListRecord(std::span<const WriteItem>(items.begin(), items.size()), record);
}
}  // namespace kalbro::support
