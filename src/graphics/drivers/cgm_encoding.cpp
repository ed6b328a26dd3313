/*
 * Turns metafile elements into one of three encodings and sends them out, the character and binary
 * forms through a shared byte buffer and the clear text as records. A writer opens an element with
 * CGMELM, appends its parameters with the CGMINT, CGMREA, CGMPNT, CGMRGB, CGMSTR or CGMKEY calls,
 * and closes it with CGMEND. All of them work on the one state returned by Cgm(), whose encoding
 * has to be chosen before the first element. CGMBEG writes the metafile start, after which CGMPIC
 * opens and closes pictures and ends the metafile. In binary the header positions are indexes into
 * the buffer, so the buffer must not be flushed while an element is open.
 */
#include "graphics/drivers/cgm_encoding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files/byte_stream.h"
#include "graphics/kernel/routines.h"
#include "support/unit_io.h"

namespace kalbro::graphics::drivers {

namespace {

// A threshold tested between elements, not a capacity: one element may make the buffer much longer
// than this.
constexpr std::size_t kFlushAbove = 288;

// In these tables the element id less one is the index, so the order of the names is part of the
// encoding.
constexpr std::string_view kClass0[] = {"Beg_MF", "End_MF", "BegPic", "BegPicBody", "EndPic"};
constexpr std::string_view kClass1[] = {"MF_Version",   "MF_Desc",      "VDC_Type",    "INTEGER_Prec",
                                        "REAL_Prec",    "INDEX_Prec",   "ColrPrec",    "ColrIndexPrec",
                                        "MaxColrIndex", "ColrValueExt", "MF_ElemList", "BegMF_Defaults ;",
                                        "FontList",     "CharSetList",  "CharCoding"};
constexpr std::string_view kClass2[] = {"ScaleMode",     "ColrMode", "LineWidthMode", "MarkerSizeMode",
                                        "EdgeWidthMode", "VDC_Ext",  "BackColr"};
constexpr std::string_view kClass3[] = {"VDC_IntegerPrec", "VDC_RealPrec", "AUX_Colr",
                                        "Transparency",    "ClipRect",     "Clip"};
constexpr std::string_view kClass4[] = {"Line",        "DisjtLine", "Marker",     "Text",         "RestrText",
                                        "ApndText",    "Polygon",   "PolygonSet", "CellArray",    "GDP",
                                        "Rect",        "Circle",    "Arc3pt",     "Arc3ptClose",  "ArcCtr",
                                        "ArcCtrClose", "Ellipse",   "EllipArc",   "EllipArcClose"};
constexpr std::string_view kClass5[] = {
    "LineIndex",  "LineType",  "LineWidth",     "LineColr",  "MarkerIndex",  "MarkerType",      "MarkerSize",
    "MarkerColr", "TextIndex", "TextFontIndex", "TextPrec",  "CharExpan",    "CharSpace",       "TextColr",
    "CharHeight", "CharOri",   "TextPath",      "TextAlign", "CharSetIndex", "AltCharSetIndex", "FillIndex",
    "IntStyle",   "FillColr",  "HatchIndex",    "PatIndex",  "EdgeIndex",    "EdgeType",        "EdgeWidth",
    "EdgeColr",   "EdgeVis",   "FillRefPt",     "PatTable",  "PatSize",      "ColrTable",       "ASF"};
constexpr std::string_view kClass6[] = {"ESCAPE"};
constexpr std::string_view kClass7[] = {"Message", "ApplData"};

// An unknown class gives an empty span, so ClearTextName finds every id out of range and
// ClearTextNames answers 0.
std::span<const std::string_view> Names(std::int32_t cls) {
    switch (cls) {
        case 0:
            return kClass0;
        case 1:
            return kClass1;
        case 2:
            return kClass2;
        case 3:
            return kClass3;
        case 4:
            return kClass4;
        case 5:
            return kClass5;
        case 6:
            return kClass6;
        case 7:
            return kClass7;
        default:
            return {};
    }
}

// The buffer holds one byte per 32-bit entry. The mask also brings negative values into range:
// Put16(-1) appends 255 and 255.
void Put(std::int32_t byte) { Cgm().buffer.push_back(byte & 255); }
void Put16(std::int32_t word) {
    Put(word >> 8);
    Put(word);
}

// The 16-bit word of the binary encoding at a buffer index.
void Set16(std::size_t at, std::int32_t word) {
    // Overwrites bytes already in the buffer and never extends it, so both positions must exist;
    // CGMELM reserves them.
    std::vector<std::int32_t>& b = Cgm().buffer;
    b[at] = (word >> 8) & 255;
    b[at + 1] = word & 255;
}

bool ClearText() { return Cgm().encoding == kCgmClearText; }

// One record of the clear text; after a failed write nothing more is written.
void Record(std::string_view text) {
    CgmState& c = Cgm();
    // The first failure stays in textFailure until CGMOPN clears it, so later records cannot
    // replace the status that is reported.
    if (c.textFailure != 0) return;
    const int status = support::UnitWriteLine(c.descriptor, text);
    if (status != support::IoStatus::kOk) c.textFailure = status;
}

// An integer right-justified in w characters (asterisks when it does not fit).
std::string Iw(std::int64_t v, std::size_t w) {
    std::string t = std::to_string(v);
    // Iw(-32767, 6) fills the field exactly, while Iw(5, 3) gives two blanks and the digit.
    if (t.size() > w) return std::string(w, '*');
    return std::string(w - t.size(), ' ') + t;
}

void FlushAbove() {
    CgmState& c = Cgm();
    // Inside the binary defaults replacement the outer header is still waiting for its length, so
    // nothing may leave the buffer however long it grows.
    if (!c.insideDefaults && c.buffer.size() > kFlushAbove) CGMFLU();
}

// The binary element end: the length into the header (short form after a NO-OP, long form,
// partitions above 32767 bytes) and the padding to an even count.
void EndBinary() {
    CgmState& c = Cgm();
    std::vector<std::int32_t>& b = c.buffer;
    // The length is set once per opened element. CGMELM clears the flag, also when it reopens the
    // outer header of the defaults replacement.
    if (!c.lengthWritten) {
        // CGMELM reserved four header bytes, and the parameters start after them. For class 4, id
        // 1 the header word h is 0x4020; with 8 parameter bytes the four bytes become 00 00 40 28.
        const std::size_t L = b.size() - c.parameterIndex;
        const std::int32_t h = b[c.headerIndex] * 256 + b[c.headerIndex + 1];
        // The length shares the header word's low five bits, where 31 marks the long form, so 30
        // is the longest short length.
        if (L <= 30) {
            Set16(c.headerIndex, 0);
            Set16(c.headerIndex + 2, h + static_cast<std::int32_t>(L));
        } else if (L <= 32767) {
            Set16(c.headerIndex, h | 31);
            Set16(c.headerIndex + 2, static_cast<std::int32_t>(L));
        } else {
            // Each partition needs its own length word in front, so the parameters are copied out
            // and the element is rebuilt from its header. With 40000 bytes the first length word
            // is 0xFFFE (32766 with bit 15 set) and the last is 7234.
            std::vector<std::int32_t> data(b.begin() + static_cast<std::ptrdiff_t>(c.parameterIndex), b.end());
            b.resize(c.headerIndex);
            Put16(h | 31);
            std::size_t at = 0;
            while (at < data.size()) {
                const std::size_t n = std::min<std::size_t>(kCgmPartition, data.size() - at);
                const bool more = at + n < data.size();
                Put16(static_cast<std::int32_t>(n) | (more ? 0x8000 : 0));
                b.insert(b.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                         data.begin() + static_cast<std::ptrdiff_t>(at + n));
                at += n;
            }
        }
        c.lengthWritten = true;
    }
    // The padding byte comes after the length was taken, so it is not counted. Each element thus
    // starts on an even position.
    if (b.size() % 2 != 0) Put(0);
}

}  // namespace

// The single state lives in a function-local static and is shared by the element writers and the
// request handlers; it is not per metafile, so an open has to reset what it needs.
CgmState& Cgm() {
    static CgmState state;
    return state;
}

// Fixed form uses seven columns followed by four blanks, exponent form all eleven. So 1.42 becomes
// 1.4200 and -32767 becomes -32767. with its point, while 0.003 becomes 0.30000E-02.
std::string ClearTextReal(float value) {
    constexpr int w = 11, d = 5, n = 4;
    const auto fit = [](std::string t, std::size_t width) {
        // The optional zero before the point goes first when the field is too narrow.
        if (t.size() > width) {
            // In exponent form a negative value is one character too long: -0.30000E-02 has twelve
            // and is written as -.30000E-02.
            const std::size_t zero = t.find("0.");
            if (zero != std::string::npos && (zero == 0 || (zero == 1 && t[0] == '-'))) t.erase(zero, 1);
        }
        if (t.size() > width) return std::string(width, '*');
        return std::string(width - t.size(), ' ') + t;
    };
    // Infinities and NaN have no digits to lay out and must leave before the exponent is searched
    // for in the text.
    if (!std::isfinite(value)) return std::string(w, '*');
    const double a = std::fabs(static_cast<double>(value));
    char text[64];
    // Zero has no meaningful exponent to choose a form by, so it always takes the fixed form with
    // four decimals.
    if (a == 0.0) {
        std::snprintf(text, sizeof text, "%.*f", d - 1, static_cast<double>(value));
        return fit(text, w - n) + std::string(n, ' ');
    }
    // The exponent of the value rounded to d significant digits.
    std::snprintf(text, sizeof text, "%.*e", d - 1, a);
    // The exponent is read after rounding, which matters at the edge: 99999.6 prints as
    // 1.0000e+05, so k is 6 and the exponent form is used instead of six fixed digits.
    const int x = std::atoi(std::strchr(text, 'e') + 1);
    const int k = x + 1;
    if (k >= 0 && k <= d) {
        std::snprintf(text, sizeof text, "%.*f", d - k, static_cast<double>(value));
        std::string t = text;
        // With no decimals snprintf leaves out the point, which is added here so that the text
        // still reads as a real.
        if (d - k == 0) t += '.';
        return fit(t, w - n) + std::string(n, ' ');
    }
    // Exponent form: 0.ddddd, E, the sign and two digits of the exponent.
    std::snprintf(text, sizeof text, "%.*e", d - 1, a);
    std::string digits;
    for (const char* p = text; *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    const int e = x + 1;
    if (std::abs(e) > 99) return std::string(w, '*');
    char exponent[8];
    std::snprintf(exponent, sizeof exponent, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
    return fit(std::string(value < 0.0f ? "-" : "") + "0." + digits + exponent, w);
}

std::string_view ClearTextName(std::int32_t cls, std::int32_t id) {
    const std::span<const std::string_view> names = Names(cls);
    // Ids count from 1. The returned view refers to the static tables, so it stays valid for the
    // whole run.
    if (id < 1 || static_cast<std::size_t>(id) > names.size()) return {};
    return names[static_cast<std::size_t>(id - 1)];
}

std::size_t ClearTextNames(std::int32_t cls) { return Names(cls).size(); }

// The opcode ranges are not continuous in the ids, so each class has its own arithmetic. Class 5,
// id 34 gives 0x36 0x30, and id 22 gives 0x36 0x21.
std::vector<std::int32_t> CharacterOpcode(std::int32_t cls, std::int32_t id, bool end) {
    switch (cls) {
        case 1:
            // The defaults replacement takes two codes, 0x2B and 0x2C, so later ids shift by one:
            // id 11 is 0x2A and id 13 is 0x2D.
            if (id == 12) return {0x31, end ? 0x2C : 0x2B};
            return {0x31, id <= 11 ? 0x20 + (id - 1) : 0x20 + id};
        case 4:
            // The first eleven primitives have one-byte opcodes, from 0x20 for id 1; id 12 starts
            // the two-byte group at 0x34 0x20.
            if (id <= 11) return {0x20 + (id - 1)};
            return {0x34, 0x20 + (id - 12)};
        case 5:
            if (id <= 8) return {0x35, 0x20 + (id - 1)};
            if (id <= 20) return {0x35, 0x30 + (id - 9)};
            if (id <= 33) return {0x36, 0x20 + (id - 21)};
            return {0x36, 0x30 + (id - 34)};
        case 6:
            return {0x37, 0x20 + (id - 1)};
        case 7:
            // Class 7 shares its first byte with class 6, whose id 1 already uses 0x20, so its own
            // ids start at 0x21.
            return {0x37, 0x20 + id};
        default:
            return {0x30 + cls, 0x20 + (id - 1)};
    }
}

// Splits the magnitude into five-bit groups, highest first. Bit 0x20 says that another byte
// follows, and bit 0x10 of the first byte is the sign. So 5 gives 0x45, -1 gives 0x51 and 255
// gives 0x67 0x5F.
void AppendBasicInteger(std::vector<std::int32_t>& out, std::int64_t value) {
    std::uint64_t m = static_cast<std::uint64_t>(value < 0 ? -value : value);
    std::vector<std::int32_t> groups;
    // The body runs at least once, so zero still produces one byte, 0x40.
    do {
        groups.push_back(static_cast<std::int32_t>(m & 31u));
        m >>= 5;
    } while (m != 0);
    // The sign leaves only four data bits in the first byte. A leading group of 16 or more gets an
    // empty group before it: 16 becomes 0x60 0x50.
    if (groups.back() >= 16) groups.push_back(0);
    std::reverse(groups.begin(), groups.end());
    for (std::size_t i = 0; i < groups.size(); ++i) {
        std::int32_t byte = 0x40 + groups[i];
        if (i + 1 < groups.size()) byte += 0x20;
        if (i == 0 && value < 0) byte += 0x10;
        out.push_back(byte);
    }
}

// Writes the value times 65536 as a basic integer, which gives 16 fraction bits. The floor is
// taken of the magnitude, so both signs are cut towards zero; 0.5 becomes 32768, or 0x61 0x60 0x60
// 0x40.
void AppendCharacterReal(std::vector<std::int32_t>& out, float value) {
    const float a = std::fabs(value);
    const std::int64_t N = static_cast<std::int64_t>(std::floor(static_cast<double>(a) * 65536.0));
    AppendBasicInteger(out, value < 0.0f ? -N : N);
}

void AppendBinaryReal(std::vector<std::int32_t>& out, float value) {
    // The whole part is rounded down, so the fraction is never negative: -0.25 splits into -1 and
    // 0.75 and is written FF FF C0 00.
    const float whole = std::floor(value);
    const float fraction = value - whole;
    const std::int32_t hi = static_cast<std::int32_t>(static_cast<std::int64_t>(whole) & 0xFFFF);
    const std::int32_t lo = static_cast<std::int32_t>(std::floor(fraction * 65536.0f)) & 0xFFFF;
    out.push_back((hi >> 8) & 255);
    out.push_back(hi & 255);
    out.push_back((lo >> 8) & 255);
    out.push_back(lo & 255);
}

void CGMFLU() {
    CgmState& c = Cgm();
    // The clear text never fills the buffer, so callers may flush in any encoding.
    if (c.buffer.empty()) return;
    files::CioWriteBytes(c.descriptor, c.buffer, static_cast<std::int64_t>(c.buffer.size()));
    c.buffer.clear();
}

void CGMELM(std::int32_t cls, std::int32_t id) {
    CgmState& c = Cgm();
    // Points are absolute unless the caller sets relativePoints after this call; setting it before
    // would have no effect.
    c.relativePoints = false;
    if (ClearText()) {
        // The same class and id both open and close the defaults replacement; defaultsToggle
        // remembers which call this is.
        if (cls == 1 && id == 12) {
            // The opening record carries its own terminator, so no CGMEND follows it. The closing
            // call does need one.
            Record(c.defaultsToggle ? " EndMF_Defaults" : " BegMF_Defaults ;");
            c.defaultsToggle = !c.defaultsToggle;
            c.insideDefaults = c.defaultsToggle;
            return;
        }
        std::string_view name = ClearTextName(cls, id);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        Record(" " + std::string(name));
        return;
    }
    if (cls == 1 && id == 12) {
        const bool end = c.defaultsToggle;
        c.defaultsToggle = !c.defaultsToggle;
        if (c.encoding == kCgmCharacter) {
            // The character encoding has no length to fill in later, so insideDefaults stays false
            // and the buffer may be flushed between the nested elements.
            FlushAbove();
            for (std::int32_t b : CharacterOpcode(1, 12, end)) Put(b);
            return;
        }
        if (!end) {
            // Emptying the buffer first puts the outer header at its start, where it remains until
            // the whole replacement is closed.
            CGMFLU();
            c.lengthWritten = false;
            c.headerIndex = c.buffer.size();
            Put16(cls * 4096 + id * 32);
            Put16(0);
            c.parameterIndex = c.buffer.size();
            // Every nested element overwrites headerIndex and parameterIndex, so the outer pair is
            // kept aside.
            c.savedHeader = c.headerIndex;
            c.savedParameter = c.parameterIndex;
            c.insideDefaults = true;
        } else {
            // With the outer positions restored and the length open again, the next CGMEND
            // measures all nested elements as the parameters of this one.
            c.headerIndex = c.savedHeader;
            c.parameterIndex = c.savedParameter;
            c.lengthWritten = false;
            c.insideDefaults = false;
        }
        return;
    }
    FlushAbove();
    if (c.encoding == kCgmCharacter) {
        for (std::int32_t b : CharacterOpcode(cls, id)) Put(b);
        return;
    }
    c.lengthWritten = false;
    c.headerIndex = c.buffer.size();
    // The header word leaves its low five bits free for the length: class 5, id 34 gives 0x5440.
    // The second word only reserves room until EndBinary knows which form applies.
    Put16(cls * 4096 + id * 32);
    Put16(0);
    c.parameterIndex = c.buffer.size();
}

void CGMEND() {
    CgmState& c = Cgm();
    if (ClearText()) {
        Record(" ;");
        return;
    }
    if (c.encoding == kCgmCharacter)
        Put(0x0A);
    else
        EndBinary();
    c.relativePoints = false;
    // The flush has to come after EndBinary, which still patches the header in the buffer.
    FlushAbove();
}

// Binary keeps only the low 16 bits of the value; the character form takes as many bytes as the
// value needs, and the clear text gives it a record of its own.
void CGMINT(std::int32_t value) {
    if (ClearText())
        Record("    " + Iw(value, 6));
    else if (Cgm().encoding == kCgmCharacter)
        AppendBasicInteger(Cgm().buffer, value);
    else
        Put16(value);
}

void CGMINT(std::span<const std::int32_t> values) {
    // Only the clear text groups values, so ten values give records of eight and two. An empty
    // span writes nothing.
    if (!ClearText() || values.size() == 1) {
        for (std::int32_t v : values) CGMINT(v);
        return;
    }
    // Eight values to a record.
    for (std::size_t at = 0; at < values.size(); at += 8) {
        std::string r = "  ";
        for (std::size_t i = at; i < std::min(at + 8, values.size()); ++i) r += "  " + Iw(values[i], 6);
        Record(r);
    }
}

void CGMREA(float value) {
    if (ClearText())
        Record("    " + ClearTextReal(value));
    else if (Cgm().encoding == kCgmCharacter)
        AppendCharacterReal(Cgm().buffer, value);
    else
        AppendBinaryReal(Cgm().buffer, value);
}

void CGMPNT(float x, float y) {
    CgmState& c = Cgm();
    if (ClearText()) {
        Record("    (" + ClearTextReal(x) + "," + ClearTextReal(y) + ")");
        return;
    }
    // After the points (1, 1) and (1.5, 1), the second pair is written as 0.5 and 0. The caller
    // must set firstPoint again for each element, since any point written clears it.
    if (c.encoding == kCgmCharacter && c.relativePoints && !c.firstPoint) {
        CGMREA(x - c.lastX);
        CGMREA(y - c.lastY);
    } else {
        CGMREA(x);
        CGMREA(y);
    }
    c.firstPoint = false;
    c.lastX = x;
    c.lastY = y;
}

void CGMRGB(std::int32_t red, std::int32_t green, std::int32_t blue) {
    if (ClearText()) {
        Record("    " + Iw(red, 3) + "," + Iw(green, 3) + "," + Iw(blue, 3));
        return;
    }
    if (Cgm().encoding != kCgmCharacter) {
        Put(red);
        Put(green);
        Put(blue);
        return;
    }
    // Each byte carries two bits of every component, from the top pair down to the lowest,
    // interleaved red, green, blue. Pure red (255, 0, 0) gives 0x64 four times.
    for (int k = 0; k < 4; ++k) {
        std::int32_t byte = 0x40;
        const int hi = 7 - 2 * k, lo = 6 - 2 * k;
        byte |= ((red >> hi) & 1) << 5;
        byte |= ((green >> hi) & 1) << 4;
        byte |= ((blue >> hi) & 1) << 3;
        byte |= ((red >> lo) & 1) << 2;
        byte |= ((green >> lo) & 1) << 1;
        byte |= (blue >> lo) & 1;
        Put(byte);
    }
}

void CGMSTR(std::string_view text) {
    if (ClearText()) {
        // A quotation mark inside the string is doubled, so that it does not end the string.
        std::string r = "    \"";
        for (const char ch : text) {
            r += ch;
            if (ch == '"') r += '"';
        }
        Record(r + "\"");
        return;
    }
    if (Cgm().encoding == kCgmCharacter) {
        Put(0x1B);
        Put(0x58);
        for (char ch : text) Put(static_cast<unsigned char>(ch));
        Put(0x1B);
        Put(0x5C);
        return;
    }
    // The binary count is a single byte, so longer texts are cut to 254 characters.
    const std::size_t n = std::min<std::size_t>(text.size(), 254);
    Put(static_cast<std::int32_t>(n));
    for (std::size_t i = 0; i < n; ++i) Put(static_cast<unsigned char>(text[i]));
}

void CGMKEY(std::string_view keyword, std::int32_t value) {
    if (ClearText())
        Record("    " + std::string(keyword));
    else
        CGMINT(value);
}

void ResetCaches() {
    CgmState& c = Cgm();
    c.caches = CgmCaches{};
    // The metafile defaults already select the open character set, so a picture starts with that
    // one and not with the cache's initial 1.
    c.caches.characterSet = c.openCharacterSet;
}

void CGMDCT(std::int32_t start, std::span<const CgmRgb> colours) {
    CgmState& c = Cgm();
    // Nothing is opened for a table that has no entry in the range 0 to 255, so no empty element
    // appears.
    if (colours.empty() || start > 255) return;
    // Ten colours from index 250 end at 255, and the last four are dropped. With a start of -2,
    // entry 0 takes the third colour given.
    const std::int32_t last = std::min<std::int32_t>(start + static_cast<std::int32_t>(colours.size()) - 1, 255);
    if (last < 0) return;
    // Entries below index 0 are skipped.
    const std::int32_t first = std::max(start, 0);
    // Inside the defaults this element is nested in another one, so the flushes before and after
    // it are left out.
    if (!c.insideDefaults) CGMFLU();
    CGMELM(5, 34);
    CGMINT(first);
    for (std::int32_t i = first; i <= last; ++i) {
        const CgmRgb& rgb = colours[static_cast<std::size_t>(i - start)];
        CGMRGB(rgb.red, rgb.green, rgb.blue);
        // Keeps a copy of the table as written, so the state agrees with the metafile.
        c.colours[static_cast<std::size_t>(i)] = rgb;
    }
    CGMEND();
    // Entry 0 is the background that CGMPIC writes at the start of each later picture.
    if (first == 0 && start == 0) c.background = colours[0];
    if (!c.insideDefaults) CGMFLU();
}

void CGMBEG(std::int32_t option8) {
    CgmState& c = Cgm();
    std::array<CgmRgb, 8> table = {{{0, 0, 0},
                                    {255, 255, 255},
                                    {255, 0, 0},
                                    {0, 255, 0},
                                    {0, 0, 255},
                                    {0, 255, 255},
                                    {255, 0, 255},
                                    {255, 255, 0}}};
    // The option exchanges black and white, so the background becomes white and index 1 black.
    if (option8 != 0) std::swap(table[0], table[1]);
    c.buffer.clear();
    c.insideDefaults = false;
    // The toggle must be off here, or the first defaults call below would be taken for the closing
    // one.
    c.defaultsToggle = false;
    std::array<char, 40> date{};
    std::int32_t length = 0;
    kernel::GPRDID(5, date, length);
    // The length is bounded by the array before it indexes it. A date that is empty after trimming
    // blanks gives the name CGM ?.
    length = std::clamp<std::int32_t>(length, 0, 40);
    while (length > 0 && date[static_cast<std::size_t>(length - 1)] == ' ') --length;
    std::string name = "CGM " + (length > 0 ? std::string(date.data(), static_cast<std::size_t>(length)) : "?");
    if (name.size() > 64) name.resize(64);
    const bool character = c.encoding == kCgmCharacter;
    CGMELM(0, 1);
    CGMSTR(name);
    CGMEND();
    CGMELM(1, 1);
    CGMINT(1);
    CGMEND();
    CGMELM(1, 2);
    CGMSTR("ZOPL-F: CGM driver 1994-06");
    CGMEND();
    const bool clear = c.encoding == kCgmClearText;
    CGMELM(1, 3);
    CGMKEY("REAL", 1);
    CGMEND();
    CGMELM(1, 4);
    // The clear text states a precision as the range of values, the other encodings as a number of
    // bits.
    if (clear)
        CGMINT(std::array<std::int32_t, 2>{-32767, 32767});
    else
        CGMINT(16);
    CGMEND();
    // Used for the metafile's reals and again for the coordinates inside the defaults, so both
    // always state the same precision.
    const auto realPrecision = [&] {
        if (clear) {
            CGMREA(-32767.0f);
            CGMREA(32767.0f);
            CGMINT(5);
        } else if (character) {
            CGMINT(std::array<std::int32_t, 4>{16, -16, -16, 1});
        } else {
            CGMINT(std::array<std::int32_t, 3>{1, 16, 16});
        }
    };
    CGMELM(1, 5);
    realPrecision();
    CGMEND();
    CGMELM(1, 6);
    if (clear)
        CGMINT(std::array<std::int32_t, 2>{-8191, 8191});
    else
        CGMINT(character ? 14 : 16);
    CGMEND();
    CGMELM(1, 7);
    CGMINT(clear ? 255 : 8);
    CGMEND();
    CGMELM(1, 8);
    CGMINT(clear ? 32767 : 16);
    CGMEND();
    CGMELM(1, 9);
    CGMINT(32767);
    CGMEND();
    CGMELM(1, 10);
    CGMRGB(0, 0, 0);
    CGMRGB(255, 255, 255);
    CGMEND();
    CGMELM(1, 11);
    if (clear)
        CGMSTR("DRAWINGPLUS");
    else if (character)
        CGMSTR("A");
    else
        CGMINT(std::array<std::int32_t, 3>{1, -1, 1});
    CGMEND();
    CGMELM(1, 14);
    // A character set index selects by position in this list, so reordering the letters changes
    // which set each index means.
    for (char d : std::string_view("B`GKfAYZL`H")) {
        CGMKEY("STD94", 0);
        CGMSTR(std::string_view(&d, 1));
    }
    CGMEND();
    // Everything from here to the second (1, 12) call is nested in the defaults replacement, and
    // so holds for every picture that does not override it.
    CGMELM(1, 12);
    CGMELM(3, 2);
    realPrecision();
    CGMEND();
    CGMELM(2, 4);
    CGMKEY("ABSOLUTE", 0);
    CGMEND();
    if (c.vdcExtent) {
        CGMELM(2, 6);
        CGMPNT(0.0f, 0.0f);
        CGMPNT(c.X, c.Y);
        CGMEND();
    }
    CGMELM(5, 11);
    CGMKEY("STROKE", 2);
    CGMEND();
    if (c.openCharacterSet != 1) {
        CGMELM(5, 19);
        CGMINT(c.openCharacterSet);
        CGMEND();
    }
    CGMDCT(0, table);
    CGMELM(1, 12);
    CGMEND();
}

void CGMPIC(std::int32_t code) {
    CgmState& c = Cgm();
    // A picture still open is ended first, whether a new one starts or the metafile ends.
    if (c.pictureOpen) {
        CGMELM(0, 5);
        CGMEND();
        c.pictureOpen = false;
    }
    if (code == 255) {
        CGMELM(0, 2);
        CGMEND();
        CGMFLU();
        c.ended = true;
        return;
    }
    // The attributes fall back to the metafile defaults in a new picture, so the caches must do
    // the same or needed elements would be skipped.
    ResetCaches();
    ++c.pictures;
    std::string name = "PICTURE    ";
    // The name has room for three digits: the seventh picture is PICTURE 007, and from the
    // thousandth on asterisks take their place.
    if (c.pictures > 999) {
        name.replace(8, 3, "***");
    } else {
        const std::int32_t p = c.pictures;
        name[8] = static_cast<char>('0' + p / 100);
        name[9] = static_cast<char>('0' + p / 10 % 10);
        name[10] = static_cast<char>('0' + p % 10);
    }
    CGMELM(0, 3);
    CGMSTR(name);
    CGMEND();
    CGMELM(2, 7);
    CGMRGB(c.background.red, c.background.green, c.background.blue);
    CGMEND();
    if (c.metric) {
        CGMELM(2, 1);
        CGMKEY("METRIC", 1);
        if (c.encoding != kCgmBinary) {
            CGMREA(10.0f);
        } else {
            // These two words are 10.0 as a 32-bit IEEE floating-point number. CGMREA would write
            // the fixed-point form here instead.
            Put16(0x4120);
            Put16(0x0000);
        }
        CGMEND();
    }
    CGMELM(0, 4);
    CGMEND();
    CGMFLU();
    c.pictureOpen = true;
}

}  // namespace kalbro::graphics::drivers
