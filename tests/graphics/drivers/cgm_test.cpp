// The metafile device through its entry: the element framing and parameter forms at their edges,
// the metafile start and pictures, the primitives' edge cases, the faults it guards against, its
// tables, a decoder of the test's own reading the character and binary encodings of one picture
// into the same elements, and LibreOffice converting a binary metafile.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "driver_harness.h"
#include "files/byte_stream.h"
#include "graphics/drivers/cgm_driver.h"
#include "graphics/drivers/cgm_encoding.h"
#include "graphics/drivers/driver_entries.h"
#include "graphics/drivers/driver_requests.h"
#include "graphics/kernel/kernel_services.h"
#include "support/unit_io.h"

namespace kalbro::graphics::drivers {
namespace {

using testing::Driver;

// ---- A reader of the two encodings, written from the standard's encoding rules ----

struct Element {
    // One element as the three readers return it, so that metafiles in different encodings can be
    // compared. The binary reader fills bytes, and DecodeBinaryParameters turns them into numbers
    // and strings; the character and clear-text readers fill those two directly. An id of -12
    // marks the end of the defaults replacement in the character encoding, and -1 in both fields a
    // clear-text name outside the table.
    int cls = 0, id = 0;
    std::vector<unsigned char> bytes;  // binary parameters
    std::vector<double> numbers;       // decoded parameters
    std::vector<std::string> strings;
};

// High byte first. The casts matter where char is signed: a byte of 0x80 or more would otherwise
// spread its sign over the upper bits.
int U16(const std::string& s, std::size_t at) {
    return (static_cast<unsigned char>(s[at]) << 8) | static_cast<unsigned char>(s[at + 1]);
}

// Splits a binary metafile into its elements; fails the test on a malformed frame.
std::vector<Element> ReadBinary(const std::string& s) {
    std::vector<Element> out;
    std::size_t at = 0;
    while (at < s.size()) {
        EXPECT_LE(at + 2, s.size());
        if (at + 2 > s.size()) break;
        // The header word holds the class in its top 4 bits, the id in the next 7 and the length
        // in the last 5. For 0x4038 this gives class 4, id 1 and 24 parameter bytes.
        const int h = U16(s, at);
        at += 2;
        Element e;
        e.cls = h >> 12;
        e.id = (h >> 5) & 127;
        int length = h & 31;
        bool more = false;
        // A length of 31 announces the long form: partitions follow, each led by a word with its
        // length in the low 15 bits and a top bit that says another one comes.
        if (length == 31) {
            do {
                const int w = U16(s, at);
                at += 2;
                more = (w & 0x8000) != 0;
                const std::size_t n = static_cast<std::size_t>(w & 0x7FFF);
                // The range is checked and then cut to the end of the data, so a frame that is too
                // long is reported as a test failure and its copy stays inside the string.
                EXPECT_LE(at + n, s.size());
                e.bytes.insert(e.bytes.end(), s.begin() + static_cast<std::ptrdiff_t>(at),
                               s.begin() + static_cast<std::ptrdiff_t>(std::min(at + n, s.size())));
                at += n;
            } while (more && at < s.size());
            EXPECT_FALSE(more) << "unfinished partition";
        } else {
            const std::size_t n = static_cast<std::size_t>(length);
            EXPECT_LE(at + n, s.size());
            e.bytes.insert(e.bytes.end(), s.begin() + static_cast<std::ptrdiff_t>(at),
                           s.begin() + static_cast<std::ptrdiff_t>(std::min(at + n, s.size())));
            at += n;
        }
        // Elements start on even offsets, so an odd number of parameter bytes is followed by one
        // byte of padding that the length does not count.
        if (at % 2 != 0) ++at;
        // Dropped, so that the lists of elements compared in the tests do not depend on where the
        // writer puts its fillers.
        if (e.cls == 0 && e.id == 0) continue;  // NO-OP
        out.push_back(std::move(e));
    }
    EXPECT_EQ(at, s.size());
    return out;
}

// The parameter forms of the elements the pictures use: I integer, R real (32-bit fixed
// point), C direct colour, S string, F 32-bit floating point; a trailing * repeats the last.
std::string Signature(int cls, int id) {
    static const std::map<std::pair<int, int>, std::string> kForms = {
        {{0, 1}, "S"},        {{0, 2}, ""},     {{0, 3}, "S"},   {{0, 4}, ""},    {{0, 5}, ""},    {{2, 1}, "IF"},
        {{2, 4}, "I"},        {{2, 6}, "R*"},   {{2, 7}, "C"},   {{3, 2}, "I*"},  {{4, 1}, "R*"},  {{4, 3}, "R*"},
        {{4, 7}, "R*"},       {{4, 12}, "R*"},  {{4, 15}, "R*"}, {{5, 2}, "I"},   {{5, 3}, "R"},   {{5, 4}, "I"},
        {{5, 6}, "I"},        {{5, 7}, "R"},    {{5, 8}, "I"},   {{5, 11}, "I"},  {{5, 19}, "I"},  {{5, 22}, "I"},
        {{5, 23}, "I"},       {{5, 24}, "I"},   {{5, 25}, "I"},  {{5, 32}, "I*"}, {{5, 33}, "R*"}, {{5, 34}, "IC*"},
        {{4, 9}, "RRRRRRI*"}, {{4, 4}, "RRIS"}, {{5, 10}, "I"},  {{5, 12}, "R"},  {{5, 13}, "R"},  {{5, 14}, "I"},
        {{5, 15}, "R"},       {{5, 16}, "R*"}};
    const auto it = kForms.find({cls, id});
    // The question mark belongs to no form: the binary decoder stops at it, and the character
    // reader takes the parameters as plain integers.
    return it == kForms.end() ? "?" : it->second;
}

// Walks through the parameter bytes and the form letters side by side. An element without a known
// form keeps its bytes and gets no numbers.
void DecodeBinaryParameters(Element& e) {
    const std::string form = Signature(e.cls, e.id);
    std::size_t at = 0, k = 0;
    // Two's complement, high byte first: FF FF gives 65535 - 65536 = -1.
    auto s16 = [&](std::size_t i) {
        int v = (e.bytes[i] << 8) | e.bytes[i + 1];
        return v >= 32768 ? v - 65536 : v;
    };
    while (at < e.bytes.size() && k < form.size()) {
        char f = form[k];
        // At a star the position in the form stays where it is, so the letter before it is used
        // again until the bytes run out.
        if (f == '*')
            f = form[k - 1];
        else
            ++k;
        if (f == 'I') {
            e.numbers.push_back(s16(at));
            at += 2;
        } else if (f == 'R') {
            // The whole part is signed and the fraction is always added. The bytes FF FF 80 00 are
            // -1 + 32768 / 65536 = -0.5.
            const int whole = s16(at);
            const int fraction = (e.bytes[at + 2] << 8) | e.bytes[at + 3];
            e.numbers.push_back(whole + fraction / 65536.0);
            at += 4;
        } else if (f == 'F') {
            // Put together by value and then copied bit by bit into the float, which gives the
            // same result whatever the byte order of the machine.
            std::uint32_t u = 0;
            for (int i = 0; i < 4; ++i) u = (u << 8) | e.bytes[at + static_cast<std::size_t>(i)];
            float v;
            std::memcpy(&v, &u, 4);
            e.numbers.push_back(v);
            at += 4;
        } else if (f == 'C') {
            for (int i = 0; i < 3; ++i) e.numbers.push_back(e.bytes[at + static_cast<std::size_t>(i)]);
            at += 3;
        } else if (f == 'S') {
            // One count byte stands before the characters and is stepped over together with them.
            const std::size_t n = e.bytes[at];
            e.strings.emplace_back(e.bytes.begin() + static_cast<std::ptrdiff_t>(at + 1),
                                   e.bytes.begin() + static_cast<std::ptrdiff_t>(at + 1 + n));
            at += 1 + n;
        } else {
            break;
        }
    }
}

// The character encoding's opcodes back to (class, id).
std::pair<int, int> CharacterElement(int b1, int b2) {
    // The first 16 graphical primitives have one-byte opcodes: 0x20 is id 1 and 0x2F is id 16.
    // Callers may pass 0 as the second byte for these.
    if (b1 >= 0x20 && b1 <= 0x2F) return {4, b1 - 0x20 + 1};
    if (b1 == 0x34) return {4, b2 - 0x20 + 12};
    if (b1 == 0x35) return {5, b2 >= 0x30 ? b2 - 0x30 + 9 : b2 - 0x20 + 1};
    if (b1 == 0x36) return {5, b2 >= 0x30 ? b2 - 0x30 + 34 : b2 - 0x20 + 21};
    if (b1 == 0x31 && b2 == 0x2B) return {1, 12};
    // The defaults replacement has two opcodes for one id, one to begin it and one to end it. The
    // negative id keeps the two apart.
    if (b1 == 0x31 && b2 == 0x2C) return {1, -12};
    // Up to 0x2A the id is the offset plus one. Behind the pair of opcodes for id 12 the numbering
    // has caught up, so 0x2E is id 14.
    if (b1 == 0x31) return {1, b2 <= 0x2A ? b2 - 0x20 + 1 : b2 - 0x20};
    // Classes 6 and 7 share the lead byte 0x37: 0x20 after it is element (6,1), and 0x21 is (7,1).
    if (b1 == 0x37) return b2 == 0x20 ? std::pair{6, 1} : std::pair{7, b2 - 0x20};
    return {b1 - 0x30, b2 - 0x20 + 1};
}

// Splits a character metafile into elements; point lists of POLYLINE and POLYGON are made
// absolute and reals scaled by 2^-16 (REAL PRECISION 16, -16, -16).
std::vector<Element> ReadCharacter(const std::string& s) {
    std::vector<Element> out;
    std::size_t at = 0;
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    while (at < s.size()) {
        const int b1 = byte(at++);
        int b2 = 0;
        // Lead bytes from 0x30 to 0x3F are followed by a second opcode byte; the others are
        // complete.
        if (b1 >= 0x30 && b1 <= 0x3F) b2 = byte(at++);
        Element e;
        std::tie(e.cls, e.id) = CharacterElement(b1, b2);
        const std::string form = Signature(e.cls, e.id);
        std::vector<long long> raw;
        // Direct colours are four bitstream bytes: two bits of red, green and blue in each.
        auto colour = [&] {
            // The six low bits of a byte are red, green, blue, then red, green, blue again, the
            // higher bit of each colour first. Four bytes give 8 bits a colour, so four bytes with
            // all six bits set are 255, 255, 255.
            int r = 0, g = 0, b = 0;
            for (int k = 0; k < 4; ++k) {
                const int v = byte(at++) & 63;
                r = r * 4 + ((v >> 5) & 1) * 2 + ((v >> 2) & 1);
                g = g * 4 + ((v >> 4) & 1) * 2 + ((v >> 1) & 1);
                b = b * 4 + ((v >> 3) & 1) * 2 + (v & 1);
            }
            e.numbers.insert(e.numbers.end(), {double(r), double(g), double(b)});
        };
        // Element (1,10) is named here because its parameters are colours although it has no entry
        // in the form table.
        const bool colours = form.find('C') != std::string::npos || (e.cls == 1 && e.id == 10);
        if (colours) {
            // The colour table starts with the index of its first colour, written as an ordinary
            // integer and not in the colour bitstream, so it is taken off first.
            if (e.cls == 5 && e.id == 34) {
                long long v = byte(at) & 0x0F;
                while (byte(at) & 0x20) v = v * 32 + (byte(++at) & 0x1F);
                ++at;
                e.numbers.push_back(static_cast<double>(v));
            }
            while (at < s.size() && byte(at) != 0x0A) colour();
        }
        // Parameter bytes lie at 0x40 and above. The loop therefore stops at the line feed that
        // ends an element and at the escape that opens a string.
        while (!colours && at < s.size() && byte(at) != 0x0A && byte(at) >= 0x40) {
            long long v = 0;
            // In the first byte 0x20 means that more follows, 0x10 is the sign and four bits are
            // value; later bytes carry five bits each. The bytes 0x60 0x54 give 0 * 32 + 20 = 20.
            const bool negative = (byte(at) & 0x10) != 0;
            v = byte(at) & 0x0F;
            while (byte(at) & 0x20) {
                ++at;
                v = v * 32 + (byte(at) & 0x1F);
            }
            ++at;
            raw.push_back(negative ? -v : v);
        }
        while (at + 1 < s.size() && byte(at) == 0x1B && byte(at + 1) == 0x58) {
            // A string runs from ESC X to ESC backslash, and neither of the two marks belongs to
            // its text.
            const std::size_t end = s.find("\x1b\\", at + 2);
            e.strings.push_back(s.substr(at + 2, end - at - 2));
            at = end + 2;
            while (at < s.size() && byte(at) >= 0x40 && byte(at) != 0x0A) {
                // numbers after a string (character set pairs)
                long long v = byte(at) & 0x0F;
                while (byte(at) & 0x20) v = v * 32 + (byte(++at) & 0x1F);
                ++at;
                raw.push_back(v);
            }
        }
        // The opening of the defaults replacement has no line feed of its own, as the next opcode
        // follows it at once. Without this exit the check below would fail on it.
        if (e.cls == 1 && e.id == 12) {
            out.push_back(e);
            continue;
        }
        EXPECT_LT(at, s.size());
        EXPECT_EQ(byte(at), 0x0A) << "element " << e.cls << "," << e.id;
        ++at;
        // The colour forms are four bitstream bytes each: decode them from the raw bytes.
        const bool points = (e.cls == 4 && (e.id == 1 || e.id == 7));
        std::size_t k = 0;
        double px = 0, py = 0;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            char f = k < form.size() ? form[k] : '?';
            if (f == '*')
                f = form[k - 1];
            else
                ++k;
            if (f == 'R') {
                double v = static_cast<double>(raw[i]) / 65536.0;
                // The first two numbers are the starting point and stay as they are. From then on
                // an even count means an x is next: after (0.1, 0.1) the step (0.8, 0) gives (0.9,
                // 0.1).
                if (points && e.numbers.size() >= 2) v += (e.numbers.size() % 2 == 0 ? px : py);
                e.numbers.push_back(v);
                if (e.numbers.size() % 2 == 1)
                    px = v;
                else
                    py = v;
            } else {
                e.numbers.push_back(static_cast<double>(raw[i]));
            }
        }
        out.push_back(std::move(e));
    }
    return out;
}

// Byte strings are compared in this form so that a failing test prints readable values instead of
// control characters.
std::string Hex(const std::string& s) {
    std::string out;
    // Room for two digits, the blank and the closing zero.
    char buf[4];
    for (unsigned char c : s) {
        std::snprintf(buf, sizeof buf, "%02X ", c);
        out += buf;
    }
    return out;
}

// Takes int so that values above 127 can stand in the braces; as char elements they would be
// narrowing where char is signed.
std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s;
}

// Option words 1 to 8 (word 1 the descriptor the harness opens): metric, encoding, x and y resolution, page sizes, white at index 0.
std::vector<std::int32_t> Options(std::int32_t encoding, std::int32_t metric = 0, std::int32_t white = 1) {
    // The encoding is 2 for character and 3 for binary; the clear-text device below passes 4 in
    // the same place.
    return {0, metric, encoding, 0, 0, 0, 0, white};
}

// ---- The parameter forms ----

TEST(CgmEncoding, ParameterFormsAtTheirEdges) {
    struct Case {
        float value;
        std::string binary, character;
    };
    // Both forms hold the value times 65536. For 1.25 this is 81920, in digits of base 32 it is 2,
    // 16, 0, 0, and so the character bytes are 62 70 60 40. For -0.5 the character form has a sign
    // bit, while the binary form has a negative whole part.
    const Case cases[] = {{-0.5f, Bytes({0xFF, 0xFF, 0x80, 0x00}), Bytes({0x71, 0x60, 0x60, 0x40})},
                          {1.25f, Bytes({0x00, 0x01, 0x40, 0x00}), Bytes({0x62, 0x70, 0x60, 0x40})},
                          {1.0f, Bytes({0x00, 0x01, 0x00, 0x00}), Bytes({0x62, 0x60, 0x60, 0x40})},
                          {0.0f, Bytes({0, 0, 0, 0}), Bytes({0x40})}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        std::vector<std::int32_t> b, ch;
        AppendBinaryReal(b, c.value);
        AppendCharacterReal(ch, c.value);
        EXPECT_EQ(Hex(std::string(b.begin(), b.end())), Hex(c.binary));
        EXPECT_EQ(Hex(std::string(ch.begin(), ch.end())), Hex(c.character));
    }
    // Fifteen is the largest value one byte can hold; 20 needs a second byte although its first
    // carries no value bits.
    const std::pair<int, std::string> integers[] = {
        {0, Bytes({0x40})}, {1, Bytes({0x41})}, {-1, Bytes({0x51})}, {20, Bytes({0x60, 0x54})}, {15, Bytes({0x4F})}};
    for (const auto& [v, bytes] : integers) {
        std::vector<std::int32_t> out;
        AppendBasicInteger(out, v);
        EXPECT_EQ(Hex(std::string(out.begin(), out.end())), Hex(bytes)) << v;
    }
}

TEST(CgmEncoding, EveryElementHasAnOpcodeAHeaderAndAName) {
    EXPECT_EQ(ClearTextNames(4), 19u);
    EXPECT_EQ(ClearTextNames(5), 35u);
    // Collects the opcodes met so far; an insertion that finds its value already there means two
    // elements share one.
    std::set<std::vector<std::int32_t>> opcodes;
    for (int cls = 0; cls <= 7; ++cls)
        for (int id = 1; id <= static_cast<int>(ClearTextNames(cls)); ++id) {
            EXPECT_FALSE(ClearTextName(cls, id).empty());
            const std::vector<std::int32_t> op = CharacterOpcode(cls, id);
            EXPECT_TRUE(opcodes.insert(op).second) << cls << "," << id;
            // The opcode goes back through the test's own table, so the driver's table is checked
            // against a second source and not against itself.
            const auto [c, i] = CharacterElement(op[0], op.size() > 1 ? op[1] : 0);
            EXPECT_EQ(c, cls);
            EXPECT_EQ(i, id) << cls;
        }
    // With the third argument the closing opcode of the defaults replacement is given, the one the
    // reader answers as -12.
    EXPECT_EQ(CharacterOpcode(1, 12, true), (std::vector<std::int32_t>{0x31, 0x2C}));
}

// ---- The metafile start and pictures ----

TEST(CgmDocument, BinaryMetafileStartAndEnd) {
    Driver d(&CGMDRV, "start.cgm", Options(3));
    d.Open(35);
    // Ends the picture and the metafile. With 0 or 1 as its last value the same request ends the
    // picture and begins the next, as the tests below use it.
    d.Request(8, 4, 255);
    const std::string s = d.Output();
    ASSERT_GT(s.size(), 30u);
    // BEGIN METAFILE after its NO-OP: "CGM " and the date, padded to even length.
    const std::size_t nameLength = static_cast<unsigned char>(s[4]);
    // Two bytes of NO-OP, then the header of (0,1): 0x20 for the id plus the length, which is the
    // name and its count byte.
    EXPECT_EQ(Hex(s.substr(0, 4)), Hex(Bytes({0, 0, 0, 0x20 + static_cast<int>(nameLength) + 1})));
    EXPECT_EQ(s.substr(5, 4), "CGM ");
    const std::vector<Element> e = ReadBinary(s);
    std::vector<std::pair<int, int>> ids;
    for (const Element& x : e) ids.emplace_back(x.cls, x.id);
    const std::vector<std::pair<int, int>> expected = {{0, 1}, {1, 1}, {1, 2}, {1, 3},  {1, 4},  {1, 5},  {1, 6},
                                                       {1, 7}, {1, 8}, {1, 9}, {1, 10}, {1, 11}, {1, 14}, {1, 12},
                                                       {0, 3}, {2, 7}, {0, 4}, {0, 5},  {0, 2}};
    ASSERT_EQ(ids, expected);
    // The first byte is the count, so the text begins one byte later. The same holds for the
    // picture name below.
    EXPECT_EQ(std::string(e[2].bytes.begin() + 1, e[2].bytes.end()), "ZOPL-F: CGM driver 1994-06");
    // The defaults replacement holds its elements whole: VDC REAL PRECISION, MARKER SIZE MODE,
    // VDC EXTENT, TEXT PRECISION, CHARACTER SET INDEX (the set-up's 2), COLOUR TABLE.
    const std::string inner(e[13].bytes.begin(), e[13].bytes.end());
    // The content of the replacement is a sequence of complete elements, so the same reader can
    // check their headers, lengths and padding once more.
    const std::vector<Element> defaults = ReadBinary(inner);
    std::vector<std::pair<int, int>> inside;
    for (const Element& x : defaults) inside.emplace_back(x.cls, x.id);
    ASSERT_EQ(inside, (std::vector<std::pair<int, int>>{{3, 2}, {2, 4}, {2, 6}, {5, 11}, {5, 19}, {5, 34}}));
    // White at index 0 with option word 8 set; the background follows it.
    EXPECT_EQ(Hex(std::string(defaults[5].bytes.begin(), defaults[5].bytes.begin() + 8)),
              Hex(Bytes({0, 0, 255, 255, 255, 0, 0, 0})));
    EXPECT_EQ(Hex(std::string(e[15].bytes.begin(), e[15].bytes.end())), Hex(Bytes({255, 255, 255})));
    EXPECT_EQ(std::string(e[14].bytes.begin() + 1, e[14].bytes.end()), "PICTURE 001");
    EXPECT_EQ(d.Status(), 0);
    testing::ExpectGolden("cgm_start.cgm", s);
}

TEST(CgmDocument, BlackBackgroundAndMetricScaling) {
    Driver d(&CGMDRV, "metric.cgm", Options(3, 1, 0));
    d.Open(35);
    d.Request(8, 4, 1);
    d.Request(8, 4, 255);
    const std::vector<Element> e = ReadBinary(d.Output());
    int scaling = 0, pictures = 0;
    for (const Element& x : e) {
        if (x.cls == 2 && x.id == 1) {
            ++scaling;
            // Scaling mode 1 followed by a 32-bit float: 41 20 00 00 is 10.0.
            EXPECT_EQ(Hex(std::string(x.bytes.begin(), x.bytes.end())), Hex(Bytes({0, 1, 0x41, 0x20, 0, 0})));
        }
        if (x.cls == 2 && x.id == 7) {
            EXPECT_EQ(Hex(std::string(x.bytes.begin(), x.bytes.end())), Hex(Bytes({0, 0, 0})));
        }
        if (x.cls == 0 && x.id == 3) {
            ++pictures;
            EXPECT_EQ(std::string(x.bytes.begin() + 1, x.bytes.end()), pictures == 1 ? "PICTURE 001" : "PICTURE 002");
        }
    }
    // The scaling belongs to the picture and not to the metafile, so it is written again for the
    // second one.
    EXPECT_EQ(scaling, 2);
    EXPECT_EQ(pictures, 2);
}

TEST(CgmDocument, PictureNamesRunOutAfter999) {
    Driver d(&CGMDRV, "names.cgm", Options(3));
    d.Open(35);
    // Opening begins picture 1 and each turn ends one and begins the next, so the loop leaves
    // picture 1000 open.
    for (int i = 0; i < 999; ++i) d.Request(8, 4, 0);
    d.Request(8, 4, 255);
    std::vector<std::string> names;
    for (const Element& x : ReadBinary(d.Output()))
        if (x.cls == 0 && x.id == 3) names.emplace_back(x.bytes.begin() + 1, x.bytes.end());
    ASSERT_EQ(names.size(), 1000u);
    EXPECT_EQ(names[998], "PICTURE 999");
    // The name has room for three digits; the thousandth picture gets stars and is still written.
    EXPECT_EQ(names[999], "PICTURE ***");
}

TEST(CgmDocument, LongFormAndPadding) {
    // A 4-point POLYLINE has 32 parameter bytes (long form); 3 points 24 (short form after a NO-OP).
    for (int points : {3, 4}) {
        Driver d(&CGMDRV, "long.cgm", Options(3));
        d.Open(35);
        // Opening has already written the start of the metafile and of the picture, so what lies
        // behind this offset begins with the line.
        const std::size_t before = d.Output().size();
        d.MoveTo(0.0f, 0.0f);
        // A point is two reals of 4 bytes: 3 points make 24 bytes, which the short form can count,
        // and 4 make 32, which it cannot. The NO-OP before the short header brings it to the four
        // bytes that the long header has.
        for (int i = 1; i < points; ++i) d.LineTo(0.25f * static_cast<float>(i), 0.5f);
        d.Request(8, 4, 255);
        const std::string s = d.Output().substr(before);
        if (points == 3)
            EXPECT_EQ(Hex(s.substr(0, 4)), Hex(Bytes({0, 0, 0x40, 0x20 + 24})));
        else
            EXPECT_EQ(Hex(s.substr(0, 4)), Hex(Bytes({0x40, 0x3F, 0, 32})));
        // Called for its own checks: the frames have to fit together to the last byte.
        ReadBinary(d.Output());
    }
}

// ---- Primitives ----

std::vector<Element> Picture(Driver& d) {
    // Returns the decoded elements of the picture bodies, leaving out the metafile start and the
    // picture descriptors. With several pictures their bodies follow one another.
    std::vector<Element> all = ReadBinary(d.Output());
    std::vector<Element> body;
    bool in = false;
    for (Element& e : all) {
        // The order of these three tests keeps both delimiters out: the end switches off before
        // the element is stored, the beginning switches on after it.
        if (e.cls == 0 && e.id == 5) in = false;
        if (in) body.push_back(e);
        if (e.cls == 0 && e.id == 4) in = true;
    }
    for (Element& e : body) DecodeBinaryParameters(e);
    return body;
}

std::vector<std::pair<int, int>> Ids(const std::vector<Element>& e) {
    std::vector<std::pair<int, int>> ids;
    for (const Element& x : e) ids.emplace_back(x.cls, x.id);
    return ids;
}

TEST(CgmPrimitives, LongLinesSplitAt128Points) {
    Driver d(&CGMDRV, "split.cgm", Options(3));
    d.Open(35);
    d.MoveTo(0.0f, 0.0f);
    for (int i = 1; i < 300; ++i) d.LineTo(static_cast<float>(i) / 300.0f, 0.5f);
    d.Request(8, 4, 255);
    const std::vector<Element> e = Picture(d);
    ASSERT_EQ(e.size(), 3u);
    // Each continuation repeats the last point of the line before it, or there would be gaps: 128
    // + 127 + 45 new points make the 300, and the last line holds 46 with its repeated one.
    const std::size_t sizes[] = {128, 128, 46};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(e[static_cast<std::size_t>(i)].numbers.size(), 2 * sizes[i]);
    // The numbers are x and y in turn, so index 254 is the x of the 128th point.
    EXPECT_NEAR(e[1].numbers[0], e[0].numbers[254], 1e-6);
    EXPECT_NEAR(e[2].numbers[0], e[1].numbers[254], 1e-6);
}

TEST(CgmPrimitives, PointsOnlyAndColourChanges) {
    Driver d(&CGMDRV, "dots.cgm", Options(3));
    d.Open(35);
    // Switches to dots: until the line type is set back, a point drawn to becomes a dot and is not
    // joined to the one before. The move makes no dot.
    d.Request(8, 1, 2);
    d.MoveTo(0.1f, 0.1f);
    d.LineTo(0.2f, 0.2f);
    d.LineTo(0.3f, 0.2f);
    d.LineTo(0.4f, 0.2f);
    d.Request(8, 1, 1);
    d.Request(11, 0, 0, {1});
    d.LineTo(0.5f, 0.5f);
    d.Request(11, 0, 0, {2});
    d.LineTo(0.6f, 0.5f);
    d.Request(8, 4, 255);
    const std::vector<Element> e = Picture(d);
    // One line colour is expected, with index 2; selecting colour 1 writes no element.
    const std::vector<std::pair<int, int>> expected = {{4, 1}, {4, 1}, {4, 1}, {5, 4}, {4, 1}};
    EXPECT_EQ(Ids(e), expected);
    // A dot is written as a line whose two points are the same.
    for (int i = 0; i < 3; ++i) {
        const Element& x = e[static_cast<std::size_t>(i)];
        ASSERT_EQ(x.numbers.size(), 4u);
        EXPECT_EQ(x.numbers[0], x.numbers[2]);
        EXPECT_EQ(x.numbers[1], x.numbers[3]);
    }
    EXPECT_EQ(e[3].numbers, std::vector<double>{2});
    EXPECT_EQ(e[4].numbers.size(), 4u);
}

TEST(CgmPrimitives, PatternFillWritesItsSizeOnce) {
    Driver d(&CGMDRV, "pattern.cgm", Options(3));
    d.Open(35);
    // Pattern code 5 with 4 by 4 cells, and then the 16 cells.
    std::vector<std::int32_t> words = {5, 4, 4};
    for (int i = 0; i < 16; ++i) words.push_back(i % 2);
    d.RawRequest(kernel::RequestWord(11, 2, 0), words);
    for (int k = 0; k < 2; ++k) {
        d.Request(8, 11, 5);
        d.MoveTo(0.1f, 0.1f);
        d.LineTo(0.5f, 0.1f);
        d.LineTo(0.5f, 0.5f);
        d.Request(8, 11, 0);
    }
    d.Request(8, 4, 255);
    const std::vector<Element> e = Picture(d);
    // Table, size, index and interior style come once; the second fill with the same code adds
    // nothing but its polygon.
    const std::vector<std::pair<int, int>> expected = {{5, 32}, {5, 33}, {5, 25}, {5, 22}, {4, 7}, {4, 7}};
    EXPECT_EQ(Ids(e), expected);
    const float px = 1.0f / 512.0f;
    ASSERT_EQ(e[1].numbers.size(), 4u);
    // The size is two vectors, (0, height) and (width, 0), so the values that count are the second
    // and the third: 4 pixels of 1/512 each.
    EXPECT_NEAR(e[1].numbers[1], 4 * px, 1e-4);
    EXPECT_NEAR(e[1].numbers[2], 4 * px, 1e-4);
    // The index in the metafile is the pattern code less 2, so code 5 becomes 3. The cells test
    // below finds 1 and 2 for codes 3 and 4.
    EXPECT_EQ(e[2].numbers, std::vector<double>{3});
    EXPECT_EQ(e[3].numbers, std::vector<double>{2});
    // Moves only set the position: the vertices are the drawn points.
    EXPECT_EQ(e[4].numbers.size(), 4u);
}

TEST(CgmPrimitives, ExtendedFillCodeSelectsItsPatternIndex) {
    Driver d(&CGMDRV, "extended.cgm", Options(3));
    d.Open(35);
    // Extended codes start at 128 and take 24 for each pair of colours: 205 is pair 3 with offset
    // 5.
    d.Request(8, 11, 128 + 24 * 3 + 5);
    d.Request(8, 11, 0);
    d.Request(8, 4, 255);
    bool found = false;
    for (const Element& x : Picture(d))
        if (x.cls == 5 && x.id == 25) {
            found = true;
            EXPECT_EQ(x.numbers, std::vector<double>{14});
        }
    EXPECT_TRUE(found);
}

TEST(CgmPrimitives, ArcAtItsStartIsAHollowCircle) {
    Driver d(&CGMDRV, "circle.cgm", Options(3));
    d.Open(35);
    // Sets the centre, and the call after it the start of the arc. Their distance, 0.2, is the
    // radius.
    d.Point9(0.5f, 0.5f);
    d.Point5(0.7f, 0.5f);
    d.MoveTo(0.7f, 0.5f);
    // The current position is still the start of the arc, so the request gives a full circle.
    d.Request(8, 8, 0);
    d.MoveTo(0.5f, 0.7f);
    d.Request(8, 9, 1);
    d.Request(8, 4, 255);
    const std::vector<Element> e = Picture(d);
    const std::vector<std::pair<int, int>> expected = {{4, 12}, {4, 15}};
    EXPECT_EQ(Ids(e), expected);
    ASSERT_EQ(e[0].numbers.size(), 3u);
    EXPECT_NEAR(e[0].numbers[2], 0.2, 1e-4);
    // Centre, start vector, end vector and radius: seven numbers. Index 2 is the x of the start
    // vector (0.2, 0), and index 5 the y of the end vector (0, 0.2).
    ASSERT_EQ(e[1].numbers.size(), 7u);
    // Direction 1: from the start point's vector to the current position's.
    EXPECT_NEAR(e[1].numbers[2], 0.2, 1e-4);
    EXPECT_NEAR(e[1].numbers[5], 0.2, 1e-4);
}

// ---- Faults guarded against ----

TEST(CgmFaults, AnElementDuringAFillCompletesThePolygonFirst) {
    Driver d(&CGMDRV, "fill.cgm", Options(3));
    d.Open(35);
    d.Request(8, 11, 1);
    d.MoveTo(0.1f, 0.1f);
    d.LineTo(0.5f, 0.1f);
    d.LineTo(0.5f, 0.5f);
    // An element cannot be written into the middle of a polygon, so the points collected so far
    // are closed off as a polygon before the marker goes out.
    d.Request(8, 0, 3);  // a marker inside the fill
    d.RawRequest(kernel::RequestWord(11, 1, 0), {0, 255, 255, 255});
    d.LineTo(0.1f, 0.5f);
    d.LineTo(0.1f, 0.3f);
    d.Request(8, 11, 0);
    d.Request(8, 4, 255);
    const std::vector<Element> e = Picture(d);
    // The points after the marker and the colour change form a second polygon. The interior style
    // is written once, since the fill itself goes on.
    const std::vector<std::pair<int, int>> expected = {{5, 22}, {4, 7}, {5, 6}, {5, 7}, {4, 3}, {5, 34}, {4, 7}};
    EXPECT_EQ(Ids(e), expected);
    EXPECT_EQ(e[1].numbers.size(), 4u);
    // Two points again: those drawn after the interruption and none from the first polygon.
    EXPECT_EQ(e[6].numbers.size(), 4u);
}

TEST(CgmFaults, FillEndWithoutAFillWritesNoEmptyPolyline) {
    Driver d(&CGMDRV, "noempty.cgm", Options(3));
    d.Open(35);
    d.Request(8, 11, 0);
    d.Request(8, 4, 255);
    EXPECT_TRUE(Picture(d).empty());
}

TEST(CgmFaults, PatternTablesHoldExactlyTheirCellsAndCodesBelow3AreRefused) {
    Driver d(&CGMDRV, "cells.cgm", Options(3));
    d.Open(35);
    d.RawRequest(kernel::RequestWord(11, 2, 0), {2, 2, 2, 1, 1, 1, 1});  // code 2: refused
    // Adding 256 to the code says that more cells follow in another request, so this pattern is
    // not yet complete after its three cells.
    d.RawRequest(kernel::RequestWord(11, 2, 0), {3 + 256, 2, 2, 1, 1, 1});
    d.RawRequest(kernel::RequestWord(11, 2, 0), {3, 2, 2});           // one cell short: padded with 0
    d.RawRequest(kernel::RequestWord(11, 2, 0), {4, 1, 2, 5, 6, 7});  // one cell too many: dropped
    d.Request(8, 4, 255);
    const std::vector<Element> e = Picture(d);
    ASSERT_EQ(e.size(), 2u);
    // Index, width, height and a precision of 0 stand before the cells. The three cells sent are
    // followed by the 0 that fills the fourth place.
    EXPECT_EQ(e[0].numbers, (std::vector<double>{1, 2, 2, 0, 1, 1, 1, 0}));
    EXPECT_EQ(e[1].numbers, (std::vector<double>{2, 1, 2, 0, 5, 6}));
}

TEST(CgmFaults, LongElementsAreWrittenInPartitions) {
    Driver d(&CGMDRV, "partition.cgm", Options(3));
    d.Open(35);
    // 128 × 130 cells: 33280 parameter bytes with the header words.
    std::vector<std::int32_t> words = {6 + 256, 128, 130};
    d.RawRequest(kernel::RequestWord(11, 2, 0), words);
    for (int row = 0; row < 130; ++row) {
        // All but the last request carry the continuation mark. They bring 130 * 110 = 14300 of
        // the 16640 cells; the remaining 2340 are filled with 0, so the full count is still
        // expected below.
        std::vector<std::int32_t> cells = {6 + (row < 129 ? 256 : 0), 128, 130};
        for (int i = 0; i < 110 && row * 110 + i < 128 * 130; ++i) cells.push_back((row + i) % 8);
        d.RawRequest(kernel::RequestWord(11, 2, 0), cells);
    }
    d.Request(8, 4, 255);
    const std::vector<Element> e = Picture(d);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].numbers.size(), 4u + 128u * 130u);
    const std::string s = d.Output();
    // 0x541F is class 5, id 32 in the long form. 0xFFFE is the mark for another partition plus a
    // length of 32766, an even number just below the 32767 that 15 bits can count.
    EXPECT_NE(s.find(Bytes({0x54, 0x1F, 0xFF, 0xFE})), std::string::npos);  // 5/32 long, partition bit
}

TEST(CgmFaults, ARefusedDescriptorIsAnsweredInTheStatus) {
    // Option word 1 names a descriptor the byte layer never opened: nothing is written there and
    // the status answers the failure.
    Driver d(&CGMDRV, "refused.cgm", {0, 0, 3}, false);
    // The opening request is put together by hand here, so that the driver gets a descriptor the
    // harness has not prepared.
    kernel::RequestArea& area = kernel::Requests();
    area.exchange.fill(0);
    area.Exchange(3) = 35 * 256 + 2;
    // Exchange words 7 and 9 take the option words 1 and 3: descriptor 77 and the binary encoding.
    area.Exchange(7) = 77;
    area.Exchange(9) = 3;
    area.command = 16 * 256 + 64;
    std::int32_t kind = 4;
    CGMDRV(kind);
    d.Request(8, 4, 255);
    EXPECT_EQ(d.Status(), DriverErrorWord(23, 2));
    // Asked a second time on purpose: reading the status must not clear it.
    EXPECT_EQ(d.Status(), DriverErrorWord(23, 2));
}

// ---- One picture in both encodings ----

void DrawTestPicture(Driver& d) {
    // The same requests for every encoding: a line, a change of line type, a marker, a filled
    // polygon and a circle. It opens and closes the device itself, so a caller only creates the
    // driver and reads the output afterwards.
    d.Open(35);
    d.Request(11, 0, 0, {2});
    d.MoveTo(0.1f, 0.1f);
    d.LineTo(0.9f, 0.1f);
    d.LineTo(0.9f, 0.8f);
    d.Request(8, 1, 4);
    d.LineTo(0.3f, 0.6f);
    d.Request(8, 0, 7);
    d.Request(11, 0, 0, {4});
    d.Request(8, 11, 1);
    d.MoveTo(0.2f, 0.2f);
    d.LineTo(0.4f, 0.2f);
    d.LineTo(0.3f, 0.4f);
    d.Request(8, 11, 0);
    d.Point9(0.6f, 0.4f);
    d.Point5(0.7f, 0.4f);
    d.MoveTo(0.7f, 0.4f);
    d.Request(8, 8, 0);
    d.Request(8, 4, 255);
}

TEST(CgmDocument, CharacterAndBinaryEncodingsHoldTheSameElements) {
    Driver b(&CGMDRV, "picture.cgm", Options(3));
    DrawTestPicture(b);
    Driver c(&CGMDRV, "picture.cgmc", Options(2));
    DrawTestPicture(c);
    std::vector<Element> bin = ReadBinary(b.Output());
    for (Element& e : bin) DecodeBinaryParameters(e);
    std::vector<Element> chr = ReadCharacter(c.Output());
    // The defaults replacement is a frame of its own in the binary encoding and a begin and an
    // end in the character encoding: compare the elements after it.
    auto after = [](std::vector<Element>& v) {
        auto it = std::find_if(v.begin(), v.end(), [](const Element& e) { return e.cls == 0 && e.id == 3; });
        return std::vector<Element>(it, v.end());
    };
    const std::vector<Element> x = after(bin), y = after(chr);
    ASSERT_EQ(Ids(x), Ids(y));
    for (std::size_t i = 0; i < x.size(); ++i) {
        SCOPED_TRACE(std::to_string(x[i].cls) + "," + std::to_string(x[i].id));
        const std::vector<double>& yn = y[i].numbers;
        EXPECT_EQ(x[i].strings, y[i].strings);
        ASSERT_EQ(x[i].numbers.size(), yn.size());
        for (std::size_t k = 0; k < yn.size(); ++k) EXPECT_NEAR(x[i].numbers[k], yn[k], 1e-4);
    }
    testing::ExpectGolden("cgm_picture.cgm", b.Output());
    testing::ExpectGolden("cgm_picture_character.cgm", c.Output());
}

// ---- The independent reader ----

TEST(CgmReaders, LibreOfficeConvertsTheBinaryMetafile) {
    if (!testing::HaveTool("soffice")) {
        // A missing converter fails the build server's run, where the variable CI is true, and
        // merely skips the test on other machines.
        if (std::getenv("CI") != nullptr && std::string(std::getenv("CI")) == "true") FAIL() << "soffice missing";
        GTEST_SKIP() << "soffice not installed";
    }
    Driver b(&CGMDRV, "render.cgm", Options(3));
    DrawTestPicture(b);
    // The reader refuses COLOUR INDEX PRECISION 16 with MAXIMUM COLOUR INDEX 32767: it reads a
    // copy with those two parameter bytes set to 255.
    std::string s = b.Output();
    // The frames are checked before the file is handed on, so that a malformed metafile is
    // reported here and not as a failed conversion.
    ReadBinary(s);
    // The header 0x1122 is class 1, id 9 with two parameter bytes, and 7F FF is 32767.
    const std::string maxIndex = Bytes({0x11, 0x22, 0x7F, 0xFF});
    const std::size_t at = s.find(maxIndex);
    ASSERT_NE(at, std::string::npos);
    // The value becomes 00 FF, which is 255. The length stays the same, so no other frame moves.
    s[at + 2] = 0;
    s[at + 3] = static_cast<char>(255);
    const std::string folder = testing::TempFolder() + "/lo";
    std::system(("mkdir -p " + folder + "/home " + folder + "/out").c_str());
    testing::WriteFile(folder + "/copy.cgm", s);
    // A home folder of its own keeps the converter away from the user's profile and settings.
    const std::string command = "HOME=" + folder + "/home soffice --headless --convert-to png --outdir " + folder +
                                "/out " + folder + "/copy.cgm > " + folder + "/log 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << testing::ReadFile(folder + "/log");
    EXPECT_TRUE(testing::Exists(folder + "/out/copy.png")) << testing::ReadFile(folder + "/log");
    // A lower bound on the size only; the pixels are not compared.
    EXPECT_GT(testing::ReadFile(folder + "/out/copy.png").size(), 1000u);
}

// ---- The clear text ----

// A reader of the clear text, from the standard's record forms: a name record, one record per
// parameter, " ;" at the end. Names map to (class, id) by the test's own table.
std::vector<Element> ReadClearText(const std::string& text) {
    // Holds the names the test picture needs. Other names give (-1, -1), and their parameters are
    // read all the same.
    static const std::map<std::string, std::pair<int, int>> kNames = {
        {"Beg_MF", {0, 1}},    {"End_MF", {0, 2}},     {"BegPic", {0, 3}},      {"BegPicBody", {0, 4}},
        {"EndPic", {0, 5}},    {"ScaleMode", {2, 1}},  {"VDC_Ext", {2, 6}},     {"BackColr", {2, 7}},
        {"Line", {4, 1}},      {"Marker", {4, 3}},     {"Polygon", {4, 7}},     {"CellArray", {4, 9}},
        {"Circle", {4, 12}},   {"ArcCtr", {4, 15}},    {"LineType", {5, 2}},    {"LineWidth", {5, 3}},
        {"LineColr", {5, 4}},  {"MarkerType", {5, 6}}, {"MarkerSize", {5, 7}},  {"MarkerColr", {5, 8}},
        {"IntStyle", {5, 22}}, {"FillColr", {5, 23}},  {"HatchIndex", {5, 24}}, {"PatIndex", {5, 25}},
        {"PatTable", {5, 32}}, {"PatSize", {5, 33}},   {"ColrTable", {5, 34}}};
    // Gives a keyword the number the binary encoding writes in its place, so that SOLID compares
    // equal to 1. A word that is not listed adds no number.
    static const std::map<std::string, double> kKeywords = {{"HOLLOW", 0}, {"SOLID", 1},  {"PAT", 2},  {"HATCH", 3},
                                                            {"EMPTY", 4},  {"METRIC", 1}, {"FINAL", 1}};
    std::vector<Element> out;
    Element e;
    bool open = false;
    for (const std::string& line : testing::Lines(text)) {
        if (line == " ;") {
            EXPECT_TRUE(open) << "a terminator without an element";
            if (open) out.push_back(e);
            open = false;
            continue;
        }
        // A name record has one leading blank and a parameter record more, so two blanks at the
        // start tell them apart.
        if (line.rfind("  ", 0) != 0) {
            EXPECT_FALSE(open) << "unended element before" << line;
            e = Element{};
            const std::string name = line.substr(1);
            const auto it = kNames.find(name);
            std::tie(e.cls, e.id) = it == kNames.end() ? std::pair{-1, -1} : it->second;
            // The opening of the defaults carries its terminator in the name record itself. It is
            // therefore not left open, and it is not stored as an element.
            open = name != "BegMF_Defaults ;";
            continue;
        }
        std::string p = line.substr(line.find_first_not_of(' '));
        if (p[0] == '"') {
            std::string v;
            for (std::size_t i = 1; i < p.size(); ++i) {
                // Two quotation marks in a row are one character of the text; a single one ends
                // the string and has to be the last character of the record.
                if (p[i] == '"' && i + 1 < p.size() && p[i + 1] == '"') {
                    v += '"';
                    ++i;
                } else if (p[i] == '"') {
                    EXPECT_EQ(i + 1, p.size()) << "text after a string: " << line;
                    break;
                } else {
                    v += p[i];
                }
            }
            e.strings.push_back(v);
        } else if (std::isalpha(static_cast<unsigned char>(p[0]))) {
            const auto it = kKeywords.find(p);
            if (it != kKeywords.end()) e.numbers.push_back(it->second);
        } else {
            // With brackets and commas turned into blanks, a point such as (0.10000    ,0.10000
            // ) is read as two plain numbers.
            for (char& ch : p)
                if (ch == '(' || ch == ')' || ch == ',') ch = ' ';
            std::istringstream in(p);
            for (double v = 0; in >> v;) e.numbers.push_back(v);
        }
    }
    EXPECT_FALSE(open);
    return out;
}

// The device on a clear-text unit of its own (option word 1 names the unit).
struct ClearTextDevice {
    static constexpr int kUnit = 41;
    Driver d;
    // The last argument keeps the harness from opening a descriptor, because this encoding writes
    // records to a unit. The unit has to be open before the first request, so the constructor
    // opens it.
    explicit ClearTextDevice(const std::string& name) : d(&CGMDRV, name, {kUnit, 0, 4, 0, 0, 0, 0, 1}, false) {
        support::OpenSettings settings;
        settings.file = d.Path();
        settings.status = "REPLACE";
        EXPECT_EQ(support::UnitOpen(kUnit, settings), 0);
    }
    // Runs before the driver member is destroyed and frees the unit number, which all the devices
    // of this type share.
    ~ClearTextDevice() { support::UnitClose(kUnit); }
    std::string Text() {
        // Records may still be waiting in the unit's buffer and would be missing from the file
        // that is read next.
        support::UnitFlush(kUnit);
        return d.Output();
    }
};

TEST(CgmClearText, RecordsOfAnElementAndItsParameters) {
    ClearTextDevice t("records.cgmt");
    t.d.Open(35);
    // Skips the records of the metafile start, so that the list begins with the first element
    // drawn.
    const std::size_t at = t.Text().size();
    t.d.Request(8, 1, 3);
    t.d.MoveTo(0.1f, 0.1f);
    t.d.LineTo(0.5f, 0.1f);
    t.d.Request(8, 4, 255);
    const std::vector<std::string> lines = testing::Lines(t.Text().substr(at));
    ASSERT_GE(lines.size(), 6u);
    // Each parameter has a record of its own, and a point counts as one. Its reals fill a field of
    // 11, which is where the blanks behind the digits come from.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6),
              (std::vector<std::string>{" LineType", "         3", " ;", " Line", "    (0.10000    ,0.10000    )",
                                        "    (0.50000    ,0.10000    )"}));
    const std::string all = t.Text();
    EXPECT_EQ(all.rfind(" Beg_MF\n    \"CGM ", 0), 0u) << all.substr(0, 80);
    EXPECT_NE(all.find(" INTEGER_Prec\n    -32767   32767\n ;\n"), std::string::npos);
    EXPECT_NE(all.find(" CharSetList\n    STD94\n    \"B\"\n    STD94\n    \"`\"\n"), std::string::npos);
    EXPECT_NE(all.find(" BegMF_Defaults ;\n VDC_RealPrec\n"), std::string::npos);
    EXPECT_NE(all.find(" EndMF_Defaults\n ;\n BegPic\n    \"PICTURE 001\"\n ;\n"), std::string::npos);
    // The last 22 characters are exactly these four records with their line ends.
    EXPECT_EQ(all.substr(all.size() - 22), " EndPic\n ;\n End_MF\n ;\n") << all;
    EXPECT_EQ(t.d.Status(), 0);
}

TEST(CgmClearText, AQuotationMarkInAStringIsDoubled) {
    ClearTextDevice t("quotes.cgmt");
    t.d.Open(35);
    // The element is written through the encoder's own calls, in the order begin, parameter, end,
    // on the device that was just opened.
    CGMELM(7, 1);
    CGMSTR("say \"hi\"");
    CGMEND();
    t.d.Request(8, 4, 255);
    const std::string all = t.Text();
    EXPECT_NE(all.find(" Message\n    \"say \"\"hi\"\"\"\n ;\n"), std::string::npos) << all;
    bool found = false;
    for (const Element& e : ReadClearText(all))
        if (e.cls == -1 && !e.strings.empty()) found = found || e.strings[0] == "say \"hi\"";
    EXPECT_TRUE(found);
}

TEST(CgmClearText, AUnitThatIsNotOpenIsAnsweredInTheStatus) {
    // Takes the unit next to the shared one, which nothing opens. The device must report this and
    // must not create the file by itself.
    Driver d(&CGMDRV, "unopened.cgmt", {ClearTextDevice::kUnit + 1, 0, 4}, false);
    d.Open(35);
    EXPECT_EQ(d.Status(), DriverErrorWord(23, 2));
    EXPECT_FALSE(testing::Exists(d.Path()));
}

// The reals of the clear text against gfortran's own G11.5E2 output of the same values.
TEST(CgmClearText, RealsAreWrittenAsGfortranWritesG115E2) {
    if (!testing_support::NeedReader("gfortran")) return;
    // Several values lie where the format changes its form after rounding to five digits:
    // 0.0999996 becomes 0.1 and stays fixed while 0.099999 takes an exponent, and 99999.4 stays
    // fixed while 99999.6 rounds up to 100000 and takes one.
    const std::vector<float> values = {
        0.0f,     1.0f,        -1.0f,        0.5f,      1.25f,          0.1f,      0.099999f, 0.0999996f, 99999.4f,
        99999.6f, 123456.0f,   -0.00012345f, 1e-20f,    3.4e38f,        -32767.0f, 32767.0f,  10.0f,      1.42f,
        0.003f,   2.0f / 3.0f, -0.5f,        -99999.0f, -1.2345678e-7f, 12345.67f, 9.99995f,  0.0001f};
    const std::string folder = testing::TempFolder();
    std::string source = "program reals\n  real :: v(" + std::to_string(values.size()) + ")\n  integer :: i\n";
    for (std::size_t i = 0; i < values.size(); ++i) {
        char number[64];
        // Ten significant digits are enough to identify a single-precision value, so the compiled
        // program works with exactly the same numbers.
        std::snprintf(number, sizeof number, "%.9e", static_cast<double>(values[i]));
        source += "  v(" + std::to_string(i + 1) + ") = " + number + "\n";
    }
    // The brackets keep the blanks around a number visible, since the width of the field is
    // compared too.
    source += "  do i = 1, size(v)\n    write(*, '(A,G11.5E2,A)') '[', v(i), ']'\n  end do\nend program reals\n";
    testing::WriteFile(folder + "/reals.f90", source);
    const auto build = testing::RunTool("gfortran -o '" + folder + "/reals' '" + folder + "/reals.f90'");
    ASSERT_EQ(build.status, 0) << build.err;
    const auto run = testing::RunTool("'" + folder + "/reals'");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = testing::Lines(run.out);
    ASSERT_EQ(lines.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ("[" + ClearTextReal(values[i]) + "]", lines[i]) << values[i];
}

TEST(CgmClearText, TheThreeEncodingsHoldTheSameElements) {
    Driver b(&CGMDRV, "picture3.cgm", Options(3));
    DrawTestPicture(b);
    std::vector<Element> bin = ReadBinary(b.Output());
    for (Element& e : bin) DecodeBinaryParameters(e);
    // The comparison starts at the first picture again, because the two encodings frame the
    // metafile start differently.
    ClearTextDevice t("picture3.cgmt");
    DrawTestPicture(t.d);
    std::vector<Element> clear = ReadClearText(t.Text());
    auto after = [](std::vector<Element>& v) {
        auto it = std::find_if(v.begin(), v.end(), [](const Element& e) { return e.cls == 0 && e.id == 3; });
        return std::vector<Element>(it, v.end());
    };
    const std::vector<Element> x = after(bin), y = after(clear);
    ASSERT_EQ(Ids(x), Ids(y));
    for (std::size_t i = 0; i < x.size(); ++i) {
        SCOPED_TRACE(std::to_string(x[i].cls) + "," + std::to_string(x[i].id));
        EXPECT_EQ(x[i].strings, y[i].strings);
        ASSERT_EQ(x[i].numbers.size(), y[i].numbers.size());
        for (std::size_t k = 0; k < x[i].numbers.size(); ++k) EXPECT_NEAR(x[i].numbers[k], y[i].numbers[k], 1e-4);
    }
}

// ---- Texts, extended patterns and cell arrays ----

// A text of the characters from (0.1, 0.1) along x to 0.5, upright to 0.15.
void TextAlongX(Driver& d, const std::string& text) {
    // The three points describe the text box: the start, the end of the base line and the top at
    // the start. Three characters over 0.4 advance by 0.133 each, and the height is 0.05.
    d.MoveTo(0.1f, 0.1f);
    d.Point5(0.5f, 0.1f);
    d.Point9(0.1f, 0.15f);
    d.Text(text);
}

TEST(CgmTexts, AttributesAreWrittenWhenTheyChange) {
    Driver d(&CGMDRV, "texts.cgm", Options(3));
    d.Open(35);
    d.Request(4, 7, 0, {0.7f, 1.0f});
    TextAlongX(d, "ABC");
    TextAlongX(d, "ABC");
    // Begins a new picture, in which the height and the expansion have to be written again
    // although nothing about the text has changed.
    d.Request(8, 4, 0);
    TextAlongX(d, "ABC");
    d.Request(11, 0, 0, {3});
    d.Request(8, 13, 2);
    d.Request(4, 7, 0, {0.35f, 1.0f});
    TextAlongX(d, "ABC");
    d.Request(8, 4, 255);
    std::vector<Element> all = ReadBinary(d.Output());
    for (Element& e : all) DecodeBinaryParameters(e);
    std::vector<std::pair<int, int>> ids;
    for (const Element& e : all)
        if (e.cls == 4 || (e.cls == 5 && e.id != 34)) ids.emplace_back(e.cls, e.id);
    // The second text adds no attribute. The last one brings spacing, expansion, colour and font,
    // but no height, since that is still the same.
    const std::vector<std::pair<int, int>> expected = {{5, 15}, {5, 12}, {4, 4},  {4, 4},  {5, 15}, {5, 12},
                                                       {4, 4},  {5, 13}, {5, 12}, {5, 14}, {5, 10}, {4, 4}};
    EXPECT_EQ(ids, expected);
    const Element* text = nullptr;
    const Element* height = nullptr;
    const Element* expansion = nullptr;
    // Takes the first element of each kind. The pointers stay good because the list is not changed
    // after this.
    for (const Element& e : all) {
        if (e.cls == 4 && e.id == 4 && text == nullptr) text = &e;
        if (e.cls == 5 && e.id == 15 && height == nullptr) height = &e;
        if (e.cls == 5 && e.id == 12 && expansion == nullptr) expansion = &e;
    }
    ASSERT_TRUE(text != nullptr && height != nullptr && expansion != nullptr);
    EXPECT_EQ(text->strings, std::vector<std::string>{"ABC"});
    ASSERT_EQ(text->numbers.size(), 3u);
    EXPECT_NEAR(text->numbers[0], 0.1, 1e-4);
    EXPECT_EQ(text->numbers[2], 1);  // final
    EXPECT_NEAR(height->numbers[0], 0.05, 1e-4);
    // A width factor of 0.7: no spacing, the expansion factor is the advance over the height.
    EXPECT_NEAR(expansion->numbers[0], (0.4 / 3) / 0.05, 1e-3);
}

TEST(CgmTexts, ALongTextIsCutAt254AndThePositionMovesOn) {
    Driver d(&CGMDRV, "longtext.cgm", Options(3));
    d.Open(35);
    // Two characters are packed into a word, so 128 words hold 256 and the count of 255 stays
    // within them.
    const std::vector<std::int32_t> words(128, 'x' * 256 + 'x');
    std::int32_t count = 255;
    CGMTXT(words, count, 0.1f, 0.1f);
    // The count is changed in place, so the caller learns how many characters were written. In the
    // binary form a count byte of 255 announces a long string, which leaves 254 for the short one.
    EXPECT_EQ(count, 254);
    TextAlongX(d, "ABC");
    d.LineTo(0.5f, 0.4f);
    d.Request(8, 4, 255);
    const std::vector<Element> e = Picture(d);
    ASSERT_GE(e.size(), 3u);
    ASSERT_EQ(e[0].strings.size(), 1u);
    EXPECT_EQ(e[0].strings[0], std::string(254, 'x'));
    const Element& line = e.back();
    ASSERT_EQ(line.numbers.size(), 4u);
    // The line starts at (0.5, 0.1), the end of the text's base line, which shows that a text
    // moves the current position.
    EXPECT_NEAR(line.numbers[0], 0.5, 1e-4);
    EXPECT_NEAR(line.numbers[1], 0.1, 1e-4);
}

TEST(CgmTexts, AClearTextTextIsFiveRecords) {
    ClearTextDevice t("text.cgmt");
    t.d.Open(35);
    t.d.Request(4, 7, 0, {0.7f, 1.0f});
    TextAlongX(t.d, "say \"x\"");
    t.d.Request(8, 4, 255);
    const std::string all = t.Text();
    // Name, point, the word FINAL, the string and the terminator: five records, with the quotation
    // marks of the text doubled.
    EXPECT_NE(all.find(" Text\n    (0.10000    ,0.10000    )\n    FINAL\n    \"say \"\"x\"\"\"\n ;\n"),
              std::string::npos)
        << all;
}

TEST(CgmPatterns, ExtendedCodesDefineTheirPatternOnceForAPair) {
    Driver d(&CGMDRV, "extended13.cgm", Options(3));
    d.Open(35);
    for (int k = 0; k < 2; ++k) {
        d.Request(8, 11, 128 + 12);  // pattern code 13, colours 0 and 1
        d.Request(8, 11, 0);
    }
    d.Request(8, 11, 128 + 24 + 12);  // the same code in colours 0 and 2
    d.Request(8, 11, 0);
    d.Request(8, 4, 255);
    const std::string bytes = d.Output();
    std::vector<const Element*> tables;
    const std::vector<Element> e = Picture(d);
    for (const Element& x : e)
        if (x.cls == 5 && x.id == 32) tables.push_back(&x);
    // One table for colours 0 and 1, used again in the second turn of the loop, and one for
    // colours 0 and 2. The table is tied to the pair and not to the code alone.
    ASSERT_EQ(tables.size(), 2u);
    const std::vector<double>& cells = tables[0]->numbers;
    // Four header numbers and 8 by 8 cells.
    ASSERT_EQ(cells.size(), 68u);
    EXPECT_EQ(std::vector<double>(cells.begin(), cells.begin() + 4), (std::vector<double>{21, 8, 8, 0}));
    for (int r = 0; r < 8; ++r)
        for (int i = 0; i < 8; ++i) {
            // The leftmost cell is the highest bit of the row. A set bit takes colour 0 and a
            // clear one the other colour of the pair: the first row, 0x88, has colour 0 in cells 0
            // and 4.
            const bool bit = (CgmPatternRow(1, r) & (128 >> i)) != 0;
            EXPECT_EQ(cells[static_cast<std::size_t>(4 + 8 * r + i)], bit ? 0 : 1) << r << "," << i;
            EXPECT_EQ(tables[1]->numbers[static_cast<std::size_t>(4 + 8 * r + i)], bit ? 0 : 2) << r << "," << i;
        }
    // Four bytes of long-form header and 136 of parameters.
    const std::size_t at = bytes.find(Bytes({0x54, 0x1F, 0x00, 0x88}));
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(static_cast<unsigned char>(bytes[at + 4]), 0);
    EXPECT_EQ(static_cast<unsigned char>(bytes[at + 5]), 21);
    EXPECT_EQ(CgmPatternRow(1, 0), 0x88);
    EXPECT_EQ(CgmPatternRow(12, 7), 0xA0);
}

TEST(CgmPrimitives, ACellArrayOfAPixelRow) {
    Driver d(&CGMDRV, "cells.cgm", Options(3));
    d.Open(35);
    // The row starts at pixel (10, 20), and the five numbers after that are the colours of its
    // pixels.
    d.RawRequest(kernel::RequestWord(11, 6, 0), {10, 20, 3, 1, 4, 1, 5});
    d.Request(8, 4, 255);
    const std::vector<Element> e = Picture(d);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(Ids(e), (std::vector<std::pair<int, int>>{{4, 9}}));
    const double p = 1.0 / 512.0;
    // Three corners fix the rectangle: the start, the opposite corner and the one between them.
    // Five pixels wide and one high, it runs from x 10 to 15 and from y 20 down to 19.
    const std::vector<double> corners = {10 * p, 20 * p, 15 * p, 19 * p, 15 * p, 20 * p};
    const std::vector<double>& n = e[0].numbers;
    ASSERT_EQ(n.size(), 6u + 4u + 5u);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(n[i], corners[i], 1e-4) << i;
    // Five cells across, one down, precision 0 and a mode of 1 stand before the five colours.
    EXPECT_EQ(std::vector<double>(n.begin() + 6, n.end()), (std::vector<double>{5, 1, 0, 1, 3, 1, 4, 1, 5}));
}

TEST(CgmEntries, InstalledAsType35) {
    InstallDriverEntries();
    // The other tests hand the entry to the harness directly; this one checks that the kernel
    // finds the same function under the type number they open.
    EXPECT_EQ(kernel::DriverEntryOf(35), &CGMDRV);
}

}  // namespace
}  // namespace kalbro::graphics::drivers
