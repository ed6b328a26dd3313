#include "support/format_io.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <filesystem>
#include <limits>
#include <unistd.h>
#include <span>
#include <string>
#include <vector>

#include "support/unit_io.h"

namespace kalbro::support {
namespace {

// A field of the writers' own form: a blank, the sign or a blank, d.ddddddddE and a signed exponent
// of two digits, the nine digits given as one integer.
std::string PlainField(char sign, std::uint64_t digits, int exponent) {
    char text[32];
    std::snprintf(text, sizeof text, " %c%c.%08lluE%c%02d", sign, static_cast<char>('0' + digits / 100000000),
                  static_cast<unsigned long long>(digits % 100000000), exponent < 0 ? '-' : '+', std::abs(exponent));
    return std::string(text);
}

// The forms of the card conversion, each in use for a block of a test.
constexpr CardForm kCardForms[] = {CardForm::kWidest, CardForm::kAtMost256, CardForm::kFieldByField};
const char* CardFormName(CardForm form) {
    return form == CardForm::kWidest ? "widest" : form == CardForm::kAtMost256 ? "at most 256-bit" : "field by field";
}
struct CardFormInUse {
    explicit CardFormInUse(CardForm form) : before(UseCardForm(form)) {}
    ~CardFormInUse() { UseCardForm(before); }
    CardFormInUse(const CardFormInUse&) = delete;
    CardFormInUse& operator=(const CardFormInUse&) = delete;
    CardForm before;
};

std::vector<std::string> Records(std::string_view format, std::initializer_list<WriteItem> items,
                                 int expected_status = 0) {
    std::vector<std::string> records;
    EXPECT_EQ(FormatToRecords(format, items, records), expected_status) << format;
    return records;
}

std::string One(std::string_view format, std::initializer_list<WriteItem> items) {
    std::vector<std::string> records = Records(format, items);
    EXPECT_EQ(records.size(), 1U) << format;
    return records.empty() ? std::string() : records.front();
}

TEST(FormatOutput, RecordsOfMixedDescriptors) {
    EXPECT_EQ(One("(1X,I5,F12.3,0P,E12.3,3(1P,E12.3))", {7, 3.14159F, 1234.5F, 1.0F, -2.5E-3F, 1.0E10F}),
              "     7       3.142   0.123E+04   1.000E+00  -2.500E-03   1.000E+10");
    EXPECT_EQ(One("(1X,A12,I4,F9.2,I6,2(1P,E17.8))", {"HOT1", 2, 45.0F, 10, 123.456F, 0.001F}),
              "         HOT1   2    45.00    10   1.23456001E+02   1.00000005E-03");
}

TEST(FormatOutput, ReversionStartsANewRecordAtTheLastGroup) {
    std::vector<std::int32_t> values = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::vector<std::string> records = Records("(2X,8(2X,I6))", {values});
    ASSERT_EQ(records.size(), 2U);
    EXPECT_EQ(records[0], "         1       2       3       4       5       6       7       8");
    EXPECT_EQ(records[1], "       9      10");
    // Without a group the whole format is used again.
    records = Records("(I2,'|')", {values});
    ASSERT_EQ(records.size(), 10U);
    EXPECT_EQ(records[9], "10|");
}

TEST(FormatOutput, SlashesAndOutputPastTheLastItem) {
    EXPECT_EQ(Records("(1X,I2,/)", {5}), (std::vector<std::string>{"  5", ""}));
    EXPECT_EQ(Records("(/)", {}), (std::vector<std::string>{"", ""}));
    // Output stops at the first data descriptor without an item; literals before it appear.
    EXPECT_EQ(Records("(A,' = ',I3,' units',I3)", {"N", 4}), (std::vector<std::string>{"N =   4 units"}));
    EXPECT_EQ(Records("(I5)", {}), (std::vector<std::string>{""}));
    // A colon stops at once when no item is left.
    EXPECT_EQ(Records("(I2,:,' tail')", {1}), (std::vector<std::string>{" 1"}));
    // X only moves the position: nothing is written for a trailing X.
    EXPECT_EQ(Records("(A,5X)", {"ab"}), (std::vector<std::string>{"ab"}));
    EXPECT_EQ(Records("(A,5X,A)", {"ab", "c"}), (std::vector<std::string>{"ab     c"}));
}

TEST(FormatOutput, RepeatedSlashesEndOneRecordEach) {
    EXPECT_EQ(Records("(I1,3/)", {4}), (std::vector<std::string>{"4", "", "", ""}));
    EXPECT_EQ(Records("(2(I1,2/))", {1, 2}), (std::vector<std::string>{"1", "", "2", "", ""}));
    // A huge count into a one-record text stops at the second record, without building the
    // records the count asks for.
    char text[24];
    EXPECT_EQ(FormatToText("(F5.1,99999999/)", {1.5F}, std::span<char>(text)), 66);
    EXPECT_EQ(std::string(text, 5), "  1.5");
}

TEST(FormatOutput, DoublePrecisionExponents) {
    EXPECT_EQ(One("(1PE24.16)", {1.0E-120}), "  9.9999999999999998-121");
    EXPECT_EQ(One("(E12.3)", {1.0E-120}), "   0.100-119");
    EXPECT_EQ(One("(1pe12.3)", {1.0E300}), "   1.000+300");
    EXPECT_EQ(One("(E12.3E3)", {1.0E-120}), "  0.100E-119");
    EXPECT_EQ(One("(E10.3E1)", {1.0E-20}), "**********");
    EXPECT_EQ(One("(D12.4)", {2.5}), "  0.2500D+01");
}

TEST(FormatOutput, GeneralEditing) {
    EXPECT_EQ(One("(4X,G11.5E2)", {0.5F}), "    0.50000    ");
    EXPECT_EQ(One("(4X,G11.5E2)", {123456.0F}), "    0.12346E+06");
    EXPECT_EQ(One("(4X,G11.5E2)", {1.0E-5F}), "    0.10000E-04");
    EXPECT_EQ(One("(G11.5)", {0.0F}), " 0.0000    ");
    EXPECT_EQ(One("(G12.4)", {99995.0F}), "  0.1000E+06");
    EXPECT_EQ(One("(G12.4)", {0.099996F}), "  0.1000    ");
    EXPECT_EQ(One("(G6.0)", {7}), "     7");
}

struct FieldCase {
    const char* format;
    double value;
    bool single;
    const char* record;
};

TEST(FormatOutput, FieldsThatDoNotFitAndRounding) {
    const FieldCase cases[] = {
        {"(F6.2)", 1000.0, true, "******"},
        {"(F6.2)", -99.99, true, "-99.99"},
        {"(F3.2)", 0.5, true, ".50"},
        {"(F5.2)", 0.5, true, " 0.50"},
        {"(F4.2)", -0.5, true, "-.50"},
        {"(F5.0)", 0.3, true, "   0."},
        {"(F2.0)", 0.3, true, "0."},
        {"(F5.2)", 0.125, false, " 0.13"},  // an exact tie rounds away from zero
        {"(F5.2)", -0.125, false, "-0.13"},
        {"(F5.1)", 0.25, false, "  0.3"},
        {"(E10.1)", 0.25, false, "   0.3E+00"},
        {"(F6.2)", -0.001, true, " -0.00"},
        {"(F8.3)", 2.0005, false, "   2.001"},  // 2.0005 is just above the tie in binary
        {"(F8.3)", 2.0004999, false, "   2.000"},
        {"(F10.1)", 99.96, true, "     100.0"},
        {"(1PE10.3)", 9.9996, true, " 1.000E+01"},
        {"(E9.3)", 1.0E10, true, "0.100E+11"},
        {"(E8.3)", 1.0E10, true, ".100E+11"},
        {"(E7.3)", 1.0E10, true, "*******"},
        {"(2PE12.3)", 12.375, false, "   12.38E+00"},
        {"(-1PE12.3)", 12.375, false, "   0.012E+03"},
        {"(1PF8.2)", 1.5, true, "   15.00"},
    };
    for (const FieldCase& c : cases) {
        std::vector<std::string> records;
        int status = c.single ? FormatToRecords(c.format, {static_cast<float>(c.value)}, records)
                              : FormatToRecords(c.format, {c.value}, records);
        ASSERT_EQ(status, 0) << c.format;
        ASSERT_EQ(records.size(), 1U);
        EXPECT_EQ(records[0], c.record) << c.format << " " << c.value;
    }
}

TEST(FormatOutput, IntegersAndTexts) {
    EXPECT_EQ(One("(I3)", {1000}), "***");
    EXPECT_EQ(One("(I3)", {-99}), "-99");
    EXPECT_EQ(One("(I3)", {-100}), "***");
    EXPECT_EQ(One("(I0)", {-42}), "-42");
    EXPECT_EQ(One("(I6.4)", {-7}), " -0007");
    EXPECT_EQ(One("(I21.3)", {INT64_MIN}), " -9223372036854775808");
    EXPECT_EQ(One("(A8)", {"ABCDEFGHIJK"}), "ABCDEFGH");
    EXPECT_EQ(One("(A8)", {"ABC"}), "     ABC");
    EXPECT_EQ(One("(3(A2))", {"a", "b"}), " a b");
    EXPECT_EQ(One("('It''s',1x,\"q\"\"\",2HAB)", {}), "It's q\"AB");
    std::vector<float> reals = {1.5F, -2.25F};
    EXPECT_EQ(One("(2f7.2)", {reals}), "   1.50  -2.25");
}

TEST(FormatOutput, BadFormatsAndMismatchedItems) {
    const char* bad[] = {
        "I5",  "(I5",   "(Q5)",   "(F5)",  "(E0.3)",
        "(I)", "(0I5)", "('abc)", "(+2X)", "((((((((((((((((((((((((((((((((((I2))))))))))))))))))))))))))))))))))"};
    for (const char* format : bad) {
        EXPECT_EQ(CheckFormat(format), IoStatus::kFormatSyntax) << format;
        std::vector<std::string> records;
        EXPECT_EQ(FormatToRecords(format, {1}, records), IoStatus::kFormatSyntax) << format;
    }
    EXPECT_EQ(CheckFormat("( 1p , e12.5 , 2 ( i3 , / ) , a )"), 0);
    std::vector<std::string> records;
    EXPECT_EQ(FormatToRecords("(I5)", {1.5F}, records), IoStatus::kFormatMismatch);
    EXPECT_EQ(FormatToRecords("(F5.1)", {3}, records), IoStatus::kFormatMismatch);
    EXPECT_EQ(FormatToRecords("(A5)", {3}, records), IoStatus::kFormatMismatch);
    EXPECT_EQ(FormatToRecords("('x')", {3}, records), IoStatus::kInfiniteFormatLoop);
}

TEST(FormatOutput, InternalTextRecord) {
    std::array<char, 10> text;
    text.fill('#');
    EXPECT_EQ(FormatToText("(I4)", {42}, text), 0);
    EXPECT_EQ(std::string(text.data(), text.size()), "  42      ");
    EXPECT_EQ(FormatToText("(I6,I6)", {1, 2}, text), IoStatus::kRecordOverflow);
    EXPECT_EQ(std::string(text.data(), text.size()), "     1    ");
    EXPECT_EQ(FormatToText("(I2/I2)", {1, 2}, text), IoStatus::kRecordOverflow);
    EXPECT_EQ(std::string(text.data(), text.size()), " 1        ");
}

// One value by one data descriptor into a text is its field without the format's run: the same
// text and status as the general writer's record gives, for the edit forms the prints use, the
// scale factors, fields wider than the text, mismatched items and values of every kind.
TEST(FormatOutput, OneValueByOneDescriptorWritesWhatTheGeneralWriterWrites) {
    const char* formats[] = {"(F9.5)",   "(F9.4)",   "(F11.5)",     "(F7.3)",     "(F10.3)",    "(F10.4)", "(F6.0)",
                             "(0PF8.2)", "(2PF9.3)", "(1PE10.3E2)", "(1PE9.2E2)", "(1PE12.5)",  "(E12.4)", "(-1PE12.3)",
                             "(D14.6)",  "(G12.4)",  "(G10.3E3)",   "(3F9.5)",    "(1PE24.16)", "(I6)",    "(I6.3)",
                             "(I0)",     "(A8)",     "(A)",         "( f9 . 5 )", "(F9.5,'x')", "(F30.5)"};
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<WriteItem> values;
    for (const double v : {0.0, -0.0, 0.5, -2.5, 9.995, 0.125, 1.5e8, -1234.5678, 1e-30, 3.4e38, 123456.789,
                           std::numeric_limits<double>::quiet_NaN(), inf, -inf}) {
        values.emplace_back(v);
        values.emplace_back(static_cast<float>(v));
    }
    for (const std::int32_t i : {0, 7, -42, 123456, -1234567}) values.emplace_back(i);
    values.emplace_back("StrsPnt");
    values.emplace_back("");
    const float one[1] = {0.75f};
    values.emplace_back(std::span<const float>(one));
    for (const char* format : formats) {
        for (const WriteItem& item : values) {
            for (const std::size_t length : {std::size_t{6}, std::size_t{9}, std::size_t{24}}) {
                std::vector<std::string> records;
                int want = FormatToRecords(format, {item}, records);
                std::string text(length, ' ');
                if (want == 0 && !records.empty()) {
                    const std::string& record = records.front();
                    text.replace(0, std::min(record.size(), length), record.substr(0, length));
                    if (records.size() > 1 || record.size() > length) want = IoStatus::kRecordOverflow;
                }
                std::vector<char> got(length, '#');
                EXPECT_EQ(FormatToText(format, {item}, got), want) << format << " length " << length;
                EXPECT_EQ(std::string(got.begin(), got.end()), text) << format << " length " << length;
            }
        }
    }
}

TEST(FormatInput, FixedFieldsReadAnyNumberForm) {
    struct Case {
        const char* field;
        const char* format;
        double expected;
    };
    const Case cases[] = {
        {"  1.5", "(F5.0)", 1.5},   {"1.5D3", "(F5.0)", 1500.0}, {"1.5+3", "(F5.0)", 1500.0},
        {"1 2 3", "(F5.0)", 123.0}, {"  123", "(F5.2)", 1.23},   {"-1.5e-2", "(F7.0)", -0.015},
        {"     ", "(F5.1)", 0.0},   {"2.5", "(F10.3)", 2.5},     {" 1.0E+5", "(E7.1)", 1.0E5},
        {"12", "(1PF5.0)", 1.2},    {"12E1", "(1PF5.0)", 120.0}, {"3.25", "(G8.2)", 3.25},
    };
    for (const Case& c : cases) {
        double value = -7.0;
        EXPECT_EQ(ReadFromText(c.format, c.field, {value}), 0) << c.field;
        EXPECT_DOUBLE_EQ(value, c.expected) << c.field << " " << c.format;
    }
    float single = 0.0F;
    EXPECT_EQ(ReadFromText("(F8.0)", "3.4E38", {single}), 0);
    EXPECT_EQ(single, 3.4E38F);
    EXPECT_EQ(ReadFromText("(F8.0)", "3.5E38", {single}), IoStatus::kInputConversion);
    double value = 0.0;
    EXPECT_EQ(ReadFromText("(F8.0)", "1.0E999", {value}), IoStatus::kInputConversion);
    const char* bad[] = {"1.5x", "abc", "1..2", "1E", "--1", "."};
    for (const char* field : bad) {
        EXPECT_EQ(ReadFromText("(F8.0)", field, {value}), IoStatus::kInputConversion) << field;
    }
}

// The card reader without the format engine gives the engine's values, bit for bit, and its
// statuses: numbers of every form, blanks inside, short and empty cards, bad and too large numbers,
// widths of 16 and 24 and narrow ones; values before a bad field are stored as the engine stores them.
TEST(FormatInput, FixedCardReaderMatchesTheFormatReader) {
    const std::vector<std::string> fields = {
        "1.50000000E+02", "-3.25000000E-01", "0.00000000E+00", "  1 2 3", "1.5D3", "1.5+3", "-2.5-3", "+7",
        "12345678901234", ".5", "5.", "1.0E999", "1E-400", "-0", "INF", "-nan", "1.5x", "abc", "1..2", "1E", "--1", ".",
        "", "\t3.0", "1.234567890123E-05", "9.87654321098765E+37", "3.5E38", "1.0e+3", "2q2", "1.2.3",
        "0.1234567891234567891234", "-1.175494351E-38", "2.5E1  ", "1\t2", std::string("-4.5\0", 5), "12345678:1234567",
        "1234567812345678",
        // The writers' own form at a field's right end, and fields that only look like it.
        "+1.00000000E+00", "-9.99999999E-30", "-1.00000000E+31", "x-1.00000000E+00", "--1.00000000E+00",
        "1 1.00000000E+00", "\t-1.00000000E+00", "-1.0000000xE+00", "-1.00000000D+05", "-1.00000000E*05"};
    std::mt19937 random(40);
    for (const int width : {16, 24, 5, 1, 12}) {
        const std::string format = "(8X,4E" + std::to_string(width) + ".0)";
        for (int round = 0; round < 300; ++round) {
            std::string card = round % 3 == 0 ? "STRESS  " : "S";
            const int count = static_cast<int>(random() % 5);  // 0 .. 4 fields written, the rest absent
            for (int k = 0; k < count; ++k) {
                std::string f = fields[random() % fields.size()];
                if (f.size() > static_cast<std::size_t>(width)) f = f.substr(0, static_cast<std::size_t>(width));
                card += std::string(static_cast<std::size_t>(width) - f.size(), ' ') + f;
            }
            if (round % 7 == 0) card.resize(card.size() / 2);  // a card cut short
            std::array<double, 4> engine = {-1.0, -1.0, -1.0, -1.0}, fast = engine;
            const int expected = ReadFromText(format, card, {engine[0], engine[1], engine[2], engine[3]});
            ASSERT_EQ(ReadFixedReals(card, 8, width, fast), expected) << "[" << card << "] " << format;
            for (std::size_t k = 0; k < 4; ++k) {
                const bool same = std::isnan(engine[k])
                                      ? std::isnan(fast[k])
                                      : std::signbit(engine[k]) == std::signbit(fast[k]) && engine[k] == fast[k];
                ASSERT_TRUE(same) << "[" << card << "] field " << k << ": " << engine[k] << " " << fast[k];
            }
        }
    }
}

// The fields of the writers' own form converted straight to 4-byte reals give, bit for bit, the
// float of the card reader's double, and a field the conversion takes is one the card reader reads
// without a failure; it takes every such field with an exponent from -14 to +30 and declines the
// rest. Millions of fields: random digits at every exponent of two digits and every sign, the
// points halfway between two floats that nine digits write exactly (their ties go to the even
// float through the double) and digits next to such points, the largest and smallest magnitudes,
// and fields with one character
// changed (blanks, tabs, D and lower-case exponents, a missing exponent letter, bad characters).
TEST(FormatInput, PlainCardFieldsGiveTheFloatsOfTheCardReader) {
    // Each form of the conversion the processor has, the widest first.
    for (const CardForm form : kCardForms) {
        SCOPED_TRACE(CardFormName(form));
        const CardFormInUse in_use(form);
        std::mt19937_64 random(69);
        const char signs[3] = {' ', '-', '+'};
        long taken = 0, declined = 0;  // fields taken, cards declined
        // One card of up to four fields: the conversion against the card reader.
        auto check = [&](const std::array<std::string, 4>& field, std::size_t count, bool expect_taken) {
            std::string card = "        ";
            for (std::size_t k = 0; k < count; ++k) card += field[k];
            std::array<float, 4> fast{};
            const bool took = PlainCardFloats(card.data() + 8, std::span<float>(fast.data(), count));
            if (expect_taken) {
                EXPECT_TRUE(took) << "[" << card << "]";
            }
            // The card whole (with the processor's wide instructions where it has them) and field by
            // field take the same cards and give the same bits.
            std::array<float, 4> each{};
            ASSERT_EQ(PlainCardFloatsEachField(card.data() + 8, std::span<float>(each.data(), count)), took)
                << "[" << card << "]";
            for (std::size_t k = 0; took && k < count; ++k)
                ASSERT_EQ(std::bit_cast<std::uint32_t>(fast[k]), std::bit_cast<std::uint32_t>(each[k]))
                    << "[" << card << "] field " << k;
            if (!took) {
                ++declined;
                return;
            }
            taken += static_cast<long>(count);
            std::array<double, 4> reader = {-1.0, -1.0, -1.0, -1.0};
            ASSERT_EQ(ReadFixedReals(card, 8, 16, std::span<double>(reader.data(), count)), 0) << "[" << card << "]";
            for (std::size_t k = 0; k < count; ++k) {
                ASSERT_TRUE(std::isfinite(reader[k]) && std::fabs(reader[k]) <= 3.4028234663852886e38) << card;
                ASSERT_EQ(std::bit_cast<std::uint32_t>(fast[k]),
                          std::bit_cast<std::uint32_t>(static_cast<float>(reader[k])))
                    << "[" << card << "] field " << k << ": " << fast[k] << " " << static_cast<float>(reader[k]);
            }
        };
        // Random digits at every exponent and sign, one to four fields a card.
        for (int round = 0; round < 1000000; ++round) {
            std::array<std::string, 4> field;
            bool all_in_range = true;
            for (std::string& f : field) {
                const int exponent = static_cast<int>(random() % 199) - 99;
                std::uint64_t digits = random() % 1000000000;
                if (round % 5 == 0) digits = (digits / 100000) * 100000;  // trailing zeros
                if (round % 97 == 0) digits = 0;
                f = PlainField(signs[random() % 3], digits, exponent);
                all_in_range = all_in_range && exponent >= -14 && exponent <= 30;
            }
            const std::size_t count = 1 + static_cast<std::size_t>(random() % 4);
            bool in_range = true;
            for (std::size_t k = 0; k < count; ++k) {
                const int exponent = std::atoi(field[k].c_str() + 13);
                in_range = in_range && exponent >= -14 && exponent <= 30;
            }
            check(field, count, in_range);
            (void)all_in_range;
        }
        // The points halfway between floats that nine digits write: odd integers from 2^24 to 2^25,
        // halves from 2^23 to 10^7 and quarters from 2^22 to 2^23, and the same nine digits one unit
        // on either side; then the largest magnitudes and the smallest.
        for (int round = 0; round < 300000; ++round) {
            const int kind = round % 3;
            std::uint64_t digits = 0;
            int exponent = 0;
            if (kind == 0) {
                digits = (16777217 + 2 * (random() % 8388608)) * 10;  // d.dddddddd0E+07
                exponent = 7;
            } else if (kind == 1) {
                digits = (8388608 + random() % 1611392) * 100 + 50;  // n.5 below 10^7: E+06
                exponent = 6;
            } else {
                digits = (4194304 + random() % 4194304) * 100 + (random() % 2 ? 25 : 75);  // n.25, n.75: E+06
                exponent = 6;
            }
            const std::uint64_t near = digits + (round % 2 ? 1 : -1);
            check({PlainField(' ', digits, exponent), PlainField('-', digits, exponent),
                   PlainField(' ', near, exponent), PlainField('-', near, exponent)},
                  4, true);
        }
        // Nine digits within a few units in the last place of a double from a point halfway between
        // two floats (found by a search of such points), where a product with the nearest power of
        // ten and the quotient by the exact one can round to different floats (8.00508985E-14 does).
        const struct {
            std::uint64_t digits;
            int exponent;
        } near_halfway[] = {{208453706, -3},  {153054978, -3},  {411753761, -4},  {739700954, -5},  {166727541, -5},
                            {415836098, -6},  {126951835, -6},  {275389894, -7},  {210669306, -7},  {512916980, -8},
                            {125477988, -8},  {551991719, -9},  {141437001, -9},  {302137107, -10}, {110893527, -10},
                            {155609527, -11}, {456850161, -12}, {102209132, -12}, {320203594, -13}, {800508985, -14},
                            {250459079, -14}};
        for (const auto& c : near_halfway)
            check({PlainField(' ', c.digits, c.exponent), PlainField('-', c.digits, c.exponent),
                   PlainField('+', c.digits, c.exponent), PlainField(' ', c.digits + 1, c.exponent)},
                  4, true);
        for (const int exponent : {30, 29, -14, -13, 31, -15, 38, -38, -45, 99, -99})
            for (const std::uint64_t digits :
                 {999999999ULL, 100000000ULL, 340282347ULL, 117549435ULL, 140129846ULL, 1ULL})
                check({PlainField(' ', digits, exponent), PlainField('-', digits, exponent),
                       PlainField('+', digits, exponent), PlainField(' ', 0, exponent)},
                      4, exponent >= -14 && exponent <= 30);
        // One character changed: whatever the conversion takes, the card reader reads as it does.
        const char others[] = {' ', '\t', '\0', 'D', 'd', 'e', 'E', 'Q', '+', '-',
                               ',', '.',  'x',  '*', '0', '5', '9', '/', ':'};
        for (int round = 0; round < 1000000; ++round) {
            std::array<std::string, 4> field;
            for (std::string& f : field)
                f = PlainField(signs[random() % 3], random() % 1000000000, static_cast<int>(random() % 45) - 14);
            std::string& changed = field[random() % 4];
            changed[random() % 16] = others[random() % sizeof others];
            check(field, 4, false);
        }
        EXPECT_GT(taken, 1500000);
        EXPECT_GT(declined, 900000);
    }
}

// A card of four fields of the writers' own form read whole gives the card reader's doubles bit for
// bit, and is taken exactly when the card reader reads each field in that form (exponents -14 to
// +30); any other card is declined and left to the card reader, its values untouched: random
// digits at every exponent and sign, negative zeros, the largest and smallest digits, and cards
// with one character changed.
TEST(FormatInput, PlainCardsReadWholeGiveTheDoublesOfTheCardReader) {
    // Each form of the conversion the processor has, the widest first.
    for (const CardForm form : kCardForms) {
        SCOPED_TRACE(CardFormName(form));
        const CardFormInUse in_use(form);
        std::mt19937_64 random(72);
        const char signs[3] = {' ', '-', '+'};
        const char others[] = {' ', '\t', '\0', 'D', 'e', '+', '-', ',', '.', 'x', '0', '9', '/', ':'};
        long taken = 0, declined = 0;
        for (int round = 0; round < 400000; ++round) {
            std::string card = "        ";
            bool in_range = true;
            for (int k = 0; k < 4; ++k) {
                const int exponent = static_cast<int>(random() % 60) - 22;
                std::uint64_t digits = random() % 1000000000;
                if (round % 50 == 0) digits = round % 100 == 0 ? 0 : 999999999;
                card += PlainField(signs[random() % 3], digits, exponent);
                in_range = in_range && exponent >= -14 && exponent <= 30;
            }
            const bool changed = round % 3 == 0;
            if (changed) card[8 + random() % 64] = others[random() % sizeof others];
            const std::array<double, 4> before = {-7.0, -7.0, -7.0, -7.0};
            std::array<double, 4> whole = before, reader = before;
            const bool took = PlainCardDoubles(card.data() + 8, std::span<double, 4>(whole));
            const int status = ReadFixedReals(card, 8, 16, reader);
            if (!changed) {
                EXPECT_EQ(took, in_range) << "[" << card << "]";
            }
            if (!took) {
                ++declined;
                ASSERT_EQ(std::memcmp(whole.data(), before.data(), sizeof whole), 0) << "[" << card << "]";
                continue;
            }
            ++taken;
            ASSERT_EQ(status, 0) << "[" << card << "]";
            for (std::size_t k = 0; k < 4; ++k)
                ASSERT_EQ(std::bit_cast<std::uint64_t>(whole[k]), std::bit_cast<std::uint64_t>(reader[k]))
                    << "[" << card << "] field " << k << ": " << whole[k] << " " << reader[k];
        }
        EXPECT_GT(taken, 50000);
        EXPECT_GT(declined, 50000);
    }
}

// A run of plain continuation cards is read as the cards one by one read: it ends before the first
// line that is not such a card (a CR before the line's end, a name, a number of another form, a
// line cut by the text's end) or at the count asked for, and a card whose numbers lie near a point
// halfway between two floats (8.00508985E-14) is taken within the run.
TEST(FormatInput, RunsOfPlainCardsEndWhereTheCardsStopBeingPlain) {
    // Each form of the conversion the processor has, the widest first.
    for (const CardForm form : kCardForms) {
        SCOPED_TRACE(CardFormName(form));
        const CardFormInUse in_use(form);
        const std::string card =
            std::string(8, ' ') + "  1.00000000E+00 -2.50000000E-03  8.00508985E-14  3.40282347E+30\n";
        ASSERT_EQ(card.size(), kPlainCardLine);
        std::array<float, 4> one{};
        ASSERT_TRUE(PlainCardFloats(card.data() + 8, std::span<float>(one)));
        auto with = [&](std::size_t at, std::size_t column, char c) {
            std::string text = card + card + card + card;
            text[at * kPlainCardLine + column] = c;
            return text;
        };
        const struct {
            std::string text;
            std::size_t most, expected;
        } cases[] = {
            {card + card + card + card, 10, 4},
            {card + card + card + card, 3, 3},
            {card + card + card + card.substr(0, 72), 10, 3},  // the last line not whole
            {with(2, 71, '\r'), 10, 2},                        // the line's end a CR LF
            {with(1, 0, 'X'), 10, 1},                          // a name
            {with(3, 8 + 16 + 12, 'D'), 10, 3},                // an exponent of another letter
            {with(0, 8 + 16 + 1, ','), 10, 0},                 // a comma for the sign
            {std::string(), 10, 0},
        };
        for (const auto& c : cases) {
            std::vector<float> out(4 * 10, -1.0F);
            EXPECT_EQ(PlainCardRunFloats(c.text, c.most, out.data()), c.expected) << c.most << " [" << c.text << "]";
            for (std::size_t k = 0; k < 4 * c.expected; ++k)
                ASSERT_EQ(std::bit_cast<std::uint32_t>(out[k]), std::bit_cast<std::uint32_t>(one[k % 4])) << k;
            EXPECT_EQ(out[4 * c.expected], -1.0F);
        }
    }
}

// A run of plain cards read at once (two cards together where the processor has the wide
// instructions) gives, bit for bit, the floats of its cards read one by one, and ends at the same
// card: runs of one to nine cards of random digits, of digits next to a point halfway between two
// floats (8.00508985E-14) and of exponents out of range, with a card of another form or a name
// at any place, odd or even.
TEST(FormatInput, RunsOfPlainCardsGiveTheFloatsOfTheirCardsOneByOne) {
    // Each form of the conversion the processor has, the widest first.
    for (const CardForm form : kCardForms) {
        SCOPED_TRACE(CardFormName(form));
        const CardFormInUse in_use(form);
        std::mt19937_64 random(73);
        const char signs[3] = {' ', '-', '+'};
        long taken = 0, stopped = 0;
        for (int round = 0; round < 200000; ++round) {
            const std::size_t cards = 1 + static_cast<std::size_t>(random() % 9);
            std::string text;
            for (std::size_t c = 0; c < cards; ++c) {
                std::string line = random() % 40 == 0 ? "RVSTRESS" : "        ";
                for (int k = 0; k < 4; ++k) {
                    const int kind = static_cast<int>(random() % 20);
                    if (kind == 0)
                        line += PlainField(signs[random() % 3], 800508985, -14);
                    else if (kind == 1)
                        line += PlainField(signs[random() % 3], random() % 1000000000,
                                           random() % 2 ? 31 + static_cast<int>(random() % 60)
                                                        : -15 - static_cast<int>(random() % 60));
                    else
                        line += PlainField(signs[random() % 3], random() % 1000000000,
                                           static_cast<int>(random() % 45) - 14);
                }
                if (random() % 30 == 0) line[8 + random() % 64] = "D, x"[random() % 4];
                text += line + '\n';
            }
            // The cards one by one.
            std::vector<float> each(4 * cards, -1.0F);
            std::size_t expected = 0;
            while (expected < cards) {
                const char* p = text.data() + expected * kPlainCardLine;
                if (std::memcmp(p, "        ", 8) != 0 ||
                    !PlainCardFloatsEachField(p + 8, std::span<float>(each.data() + 4 * expected, 4)))
                    break;
                ++expected;
            }
            const std::size_t most = random() % 4 == 0 ? static_cast<std::size_t>(random() % (cards + 1)) : cards;
            expected = std::min(expected, most);
            std::vector<float> run(4 * cards + 4, -1.0F);
            ASSERT_EQ(PlainCardRunFloats(text, most, run.data()), expected) << most << " [" << text << "]";
            for (std::size_t k = 0; k < 4 * expected; ++k)
                ASSERT_EQ(std::bit_cast<std::uint32_t>(run[k]), std::bit_cast<std::uint32_t>(each[k]))
                    << "card " << k / 4 << " field " << k % 4 << " [" << text << "]";
            taken += static_cast<long>(expected);
            stopped += expected < cards ? 1 : 0;
        }
        EXPECT_GT(taken, 300000);
        EXPECT_GT(stopped, 50000);
    }
}

// A real read by an E edit is the correctly rounded value of its digits, exactly strtod's: numbers
// of every magnitude written with 17 and with 9 significant digits, exponents of D and of a sign
// only, and values at the edges of the range (the largest, the smallest normal and subnormal ones).
TEST(FormatInput, RealsAreExactlyTheCorrectlyRoundedValues) {
    std::mt19937_64 random(43);
    std::vector<std::string> texts = {
        "1.7976931348623157E+308", "2.2250738585072014E-308", "4.9E-324", "2.4703282292062327E-324", "1.0E-330",
        "9.999999999999999E+307", "0.30000000000000004", "123456789012345678901234567890",
        // Around the limits of the exact product or quotient: 2^53
        // and one above, 19 and 20 digits, powers 22 and 23.
        "9007199254740992", "9007199254740993", "9007199254740992E22", "9007199254740993E-22", "1234567890123456789",
        "12345678901234567891", "0.1234567890123456789E+03", "1E22", "1E23", "1E-22", "1E-23", "4.5E-22",
        "0.000000000000000000000000123", "-0.0E+00", "-.5", "0.12345678E+03", "-0.98765432E-05",
        // Digits eight together before and after the point.
        "12345678.12345678", "123456789012", "0000000000000000001", "-99999999.99999999E-10", "1234567.9876543E+3",
        // The cards' own form and its edges: powers 8 + 22 and beyond, exponents of three digits.
        "+1.00000000E+00", "-9.99999999E+30", "9.99999999E+31", "1.00000000E-14", "5.00000000E-15", "-1.23456789E+100",
        "1.23456789E-05", "0.00000000E+00", "-0.00000000E+00"};
    for (int i = 0; i < 3000; ++i) {
        const double magnitude = std::pow(10.0, static_cast<double>(static_cast<int>(random() % 600) - 300));
        const double v = (static_cast<double>(random() % 1000000007) / 1000000007.0) * magnitude;
        char text[40];
        std::snprintf(text, sizeof text, i % 3 == 0 ? "%.16E" : (i % 3 == 1 ? "%.8E" : "%.17g"), i % 2 ? -v : v);
        texts.emplace_back(text);
    }
    for (std::string text : texts) {
        const double expected = std::strtod(text.c_str(), nullptr);
        for (const bool d : {false, true}) {
            std::string field = text;
            if (d && field.find('E') != std::string::npos) field[field.find('E')] = 'D';
            double value = -1.0;
            ASSERT_EQ(ReadFromText("(E40.0)", field, {value}), 0) << field;
            ASSERT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(expected)) << field;
        }
    }
    // Fields without a point take the format's decimals; a scale factor counts only without an
    // exponent.
    struct Scaled {
        const char* format;
        const char* field;
        const char* same;  // the value as plain text
    };
    for (const Scaled& c : std::vector<Scaled>{{"(E16.3)", "12345", "12.345"},
                                               {"(E16.3)", "12345E2", "1234.5"},
                                               {"(2PE16.0)", "7.5", "0.075"},
                                               {"(2PE16.0)", "7.5E1", "75"},
                                               {"(F16.4)", "-31415926", "-3141.5926"}}) {
        double scaled = -1.0;
        ASSERT_EQ(ReadFromText(c.format, c.field, {scaled}), 0) << c.field;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(scaled), std::bit_cast<std::uint64_t>(std::strtod(c.same, nullptr)))
            << c.format << " " << c.field;
    }
    // An exponent of a sign alone, and one beyond the range.
    double value = 0.0;
    EXPECT_EQ(ReadFromText("(E12.0)", "1.25-3", {value}), 0);
    EXPECT_EQ(value, std::strtod("1.25e-3", nullptr));
    EXPECT_EQ(ReadFromText("(E12.0)", "1.0E+309", {value}), IoStatus::kInputConversion);
}

TEST(FormatInput, IntegersTextsAndShortRecords) {
    std::int32_t a = 0;
    std::int32_t b = 0;
    EXPECT_EQ(ReadFromText("(2I4)", "  12 -3 ", {a, b}), 0);
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, -3);
    // A short record reads as if padded with blanks.
    EXPECT_EQ(ReadFromText("(2I4)", "   7", {a, b}), 0);
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(ReadFromText("(I12)", "2147483648", {a}), IoStatus::kInputConversion);
    EXPECT_EQ(ReadFromText("(I12)", "-2147483648", {a}), 0);
    EXPECT_EQ(a, INT32_MIN);
    EXPECT_EQ(ReadFromText("(I4)", "1.5", {a}), IoStatus::kInputConversion);
    float f = 0.0F;
    EXPECT_EQ(ReadFromText("(I4)", "1", {f}), IoStatus::kFormatMismatch);

    std::string word(6, '?');
    EXPECT_EQ(ReadFromText("(A3)", "abcdef", {word}), 0);
    EXPECT_EQ(word, "abc   ");
    EXPECT_EQ(ReadFromText("(A8)", "abcdefgh", {word}), 0);
    EXPECT_EQ(word, "cdefgh");
    EXPECT_EQ(ReadFromText("(A)", "xy", {word}), 0);
    EXPECT_EQ(word, "xy    ");
    EXPECT_EQ(ReadFromText("(2X,A2)", "abcdef", {word}), 0);
    EXPECT_EQ(word, "cd    ");
}

TEST(FormatInput, FurtherRecordsAndEndOfFile) {
    std::int32_t a = 0;
    std::int32_t b = 0;
    EXPECT_EQ(ReadFromText("(I2/I2)", "11", {a, b}), IoStatus::kEndOfFile);
    EXPECT_EQ(a, 11);
    const std::vector<std::string> records = {"11", "22", "33"};
    EXPECT_EQ(ReadFromRecords("(I2/I2)", records, std::vector<ReadItem>{a, b}), 0);
    EXPECT_EQ(b, 22);
    std::vector<std::int32_t> three(3);
    EXPECT_EQ(ReadFromRecords("(I2)", records, std::vector<ReadItem>{std::span<std::int32_t>(three)}), 0);
    EXPECT_EQ(three, (std::vector<std::int32_t>{11, 22, 33}));
}

TEST(ListDirected, MixedItemsWithRepeatsQuotesAndSlash) {
    std::int32_t i = 0;
    float x = 0.0F;
    std::string text(4, '?');
    std::array<std::int32_t, 3> sevens{};
    std::int32_t untouched = -5;
    EXPECT_EQ(ReadListFromText("1, 2.5 'a b' 3*7 /", {i, x, text, std::span<std::int32_t>(sevens), untouched}), 0);
    EXPECT_EQ(i, 1);
    EXPECT_EQ(x, 2.5F);
    EXPECT_EQ(text, "a b ");
    EXPECT_EQ(sevens, (std::array<std::int32_t, 3>{7, 7, 7}));
    EXPECT_EQ(untouched, -5);
}

TEST(ListDirected, NullValuesBareTextsAndErrors) {
    std::int32_t a = 1;
    std::int32_t b = 2;
    std::int32_t c = 3;
    EXPECT_EQ(ReadListFromText(",,9", {a, b, c}), 0);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 9);
    EXPECT_EQ(ReadListFromText("4 1* 6", {a, b, c}), 0);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 6);
    // r* alone is r null values.
    EXPECT_EQ(ReadListFromText("5 2* 8", {a, b, c}), 0);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 6);
    std::string word(5, ' ');
    double d = 0.0;
    EXPECT_EQ(ReadListFromText("HELLO,1.5D2", {word, d}), 0);
    EXPECT_EQ(word, "HELLO");
    EXPECT_DOUBLE_EQ(d, 150.0);
    EXPECT_EQ(ReadListFromText("'It''s'", {word}), 0);
    EXPECT_EQ(word, "It's ");
    EXPECT_EQ(ReadListFromText("1 2", {a, b, c}), IoStatus::kEndOfFile);
    EXPECT_EQ(ReadListFromText("1.5", {a}), IoStatus::kInputConversion);
    EXPECT_EQ(ReadListFromText("x", {d}), IoStatus::kInputConversion);
    EXPECT_EQ(ReadListFromText("'open", {word}), IoStatus::kListSyntax);
    EXPECT_EQ(ReadListFromText("'ab'c", {word}), IoStatus::kListSyntax);
}

TEST(ListDirected, WriteOneBlankThenItems) {
    std::string record;
    EXPECT_EQ(WriteListToText({1, 2.5F, "ab", 1.0, 0.1F, 1.0E-5, -3.0E20F, 100000.0F}, record), 0);
    EXPECT_EQ(record, " 1 2.5 ab 1.0 0.1 1.0E-05 -3.0E+20 100000.0");
    // Every real written reads back as the same value.
    const float probes[] = {1.0F / 3.0F, 3.4028235E38F, 1.17549435E-38F, 123456.789F, -0.007F};
    for (float probe : probes) {
        ASSERT_EQ(WriteListToText({probe}, record), 0);
        float back = 0.0F;
        ASSERT_EQ(ReadListFromText(record, {back}), 0) << record;
        EXPECT_EQ(back, probe) << record;
    }
}

class FormatUnitTest : public ::testing::Test {
protected:
    void SetUp() override {
        UnitLayerReset();
        dir_ =
            std::filesystem::temp_directory_path() / ("kalbro_format_io_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        UnitLayerReset();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

TEST_F(FormatUnitTest, WriteAndReadBackThroughAUnit) {
    OpenSettings settings;
    settings.file = (dir_ / "table.txt").string();
    settings.status = "NEW";
    ASSERT_EQ(UnitOpen(21, settings), 0);
    std::vector<double> values = {1.25, -2.5, 1.0E-300};
    ASSERT_EQ(WriteFormatted(21, "(1X,A,3(1PE24.16))", {"ROW", values}), 0);
    ASSERT_EQ(WriteListDirected(21, {7, "END"}), 0);
    ASSERT_EQ(UnitRewind(21), 0);
    std::string name(3, ' ');
    std::vector<double> back(3);
    ASSERT_EQ(ReadFormatted(21, "(1X,A3,3E24.16)", {name, std::span<double>(back)}), 0);
    EXPECT_EQ(name, "ROW");
    EXPECT_EQ(back, values);
    std::int32_t seven = 0;
    std::string end(3, ' ');
    ASSERT_EQ(ReadListDirected(21, {seven, end}), 0);
    EXPECT_EQ(seven, 7);
    EXPECT_EQ(end, "END");
    EXPECT_EQ(ReadFormatted(21, "(A)", {end}), IoStatus::kEndOfFile);
    EXPECT_EQ(WriteFormatted(44, "(I3)", {1}), IoStatus::kNotConnected);
    EXPECT_EQ(WriteFormatted(100, "(I3)", {1}), IoStatus::kInvalidUnit);
}

TEST_F(FormatUnitTest, ListReadGoesOnIntoTheNextRecord) {
    OpenSettings settings;
    settings.file = (dir_ / "list.txt").string();
    ASSERT_EQ(UnitOpen(22, settings), 0);
    ASSERT_EQ(UnitWriteLine(22, " 1 2"), 0);
    ASSERT_EQ(UnitWriteLine(22, " 3 4 5"), 0);
    ASSERT_EQ(UnitWriteLine(22, " 6"), 0);
    ASSERT_EQ(UnitRewind(22), 0);
    std::array<std::int32_t, 3> first{};
    ASSERT_EQ(ReadListDirected(22, {std::span<std::int32_t>(first)}), 0);
    EXPECT_EQ(first, (std::array<std::int32_t, 3>{1, 2, 3}));
    // The rest of the record with 3 is skipped: the next read starts at " 6".
    std::int32_t next = 0;
    ASSERT_EQ(ReadListDirected(22, {next}), 0);
    EXPECT_EQ(next, 6);
}

}  // namespace
}  // namespace kalbro::support
