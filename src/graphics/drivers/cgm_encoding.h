// The element writers of the metafile device (type 35): the byte buffer, the framing of an
// element in the character and binary encodings of ISO/IEC 8632 (opcode or header, terminator,
// length, padding), the parameter forms, the metafile start, the pictures and the end of the
// metafile. Binary metafiles are big-endian throughout. The clear-text encoding writes one text
// record per name, parameter and terminator to the run-time unit of the set-up; its strings
// double every quotation mark they hold.
//
// The buffer grows as an element needs it and is written out only between elements (above 288
// bytes, and at the fixed points of a metafile), so every element's length is set while its header
// is still in the buffer. An element whose parameters pass 32767 bytes is written in partitions
// of the long form, bit 15 set on every partition but the last.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::graphics::drivers {

inline constexpr std::int32_t kCgmCharacter = 2;
inline constexpr std::int32_t kCgmBinary = 3;
inline constexpr std::int32_t kCgmClearText = 4;

// The longest partition of a long binary element (even, so that a partition never splits a
// parameter of two bytes).
inline constexpr std::int32_t kCgmPartition = 32766;

struct CgmRgb {
    std::int32_t red = 0, green = 0, blue = 0;
};

// The attribute caches of a picture.
struct CgmCaches {
    std::int32_t lineType = 1, lineColour = 1, markerColour = 1, textFont = 1, textColour = 1;
    std::int32_t fillColour = 1, interiorStyle = 1, hatch = 1, pattern = 1, markerType = 3;
    std::int32_t characterSet = 1;
    float lineWidth = 1.0f, markerSize = -1.0f;
    // The text attributes last written: height, spacing, expansion factor, up and base vectors.
    float characterHeight = -1.0f, characterSpacing = 0.0f, expansion = 1.0f;
    float orientation[4] = {0.0f, 1.0f, 1.0f, 0.0f};
};

struct CgmState {
    std::int32_t encoding = kCgmCharacter;
    int descriptor = 1;
    std::vector<std::int32_t> buffer;
    std::size_t headerIndex = 0, parameterIndex = 0;
    bool lengthWritten = false;
    std::size_t savedHeader = 0, savedParameter = 0;
    bool insideDefaults = false;
    bool defaultsToggle = false;
    bool pictureOpen = false;
    bool ended = false;
    std::int32_t pictures = 0;
    std::array<CgmRgb, 256> colours{};
    CgmRgb background{};
    bool metric = false;
    bool vdcExtent = true;
    float X = 1.42f, Y = 1.0f, S = 1.0f;
    std::int32_t openCharacterSet = 1;
    CgmCaches caches{};
    // The points of a POLYLINE or POLYGON in the character encoding after the first are
    // differences from the one before.
    bool relativePoints = false;
    float lastX = 0.0f, lastY = 0.0f;
    bool firstPoint = true;
    // The clear text: the input/output status of the first record that could not be written.
    int textFailure = 0;
};

CgmState& Cgm();

// Writes the buffer out (nothing when it is empty).
void CGMFLU();
void CGMELM(std::int32_t cls, std::int32_t id);
void CGMEND();
void CGMINT(std::span<const std::int32_t> values);
void CGMINT(std::int32_t value);
void CGMREA(float value);
void CGMPNT(float x, float y);
void CGMRGB(std::int32_t red, std::int32_t green, std::int32_t blue);
void CGMSTR(std::string_view text);
// A keyword of the clear text (REAL, STD94, ABSOLUTE, STROKE, METRIC, the interior styles); the
// other encodings write `value`, its enumerated value.
void CGMKEY(std::string_view keyword, std::int32_t value);
void CGMBEG(std::int32_t option8);
void CGMPIC(std::int32_t code);
void CGMDCT(std::int32_t start, std::span<const CgmRgb> colours);

// The encodings of a single value, for the writers and their checks.
void AppendBasicInteger(std::vector<std::int32_t>& out, std::int64_t value);
void AppendCharacterReal(std::vector<std::int32_t>& out, float value);
void AppendBinaryReal(std::vector<std::int32_t>& out, float value);
// The opcode bytes of the character encoding (the defaults replacement's second call: end = true).
std::vector<std::int32_t> CharacterOpcode(std::int32_t cls, std::int32_t id, bool end = false);
// A real as the clear text writes it: 11 characters, 5 significant digits, fixed or exponent
// form by magnitude with two exponent digits (the form of a G11.5E2 edit descriptor).
std::string ClearTextReal(float value);
// The clear-text element name; empty when the table has none.
std::string_view ClearTextName(std::int32_t cls, std::int32_t id);
std::size_t ClearTextNames(std::int32_t cls);

// The attribute caches a picture starts with, for the open character set.
void ResetCaches();

// ---- Texts and the extended patterns ----

// The frame of a text: its start, the end of its baseline and the end of its up vector (VDC),
// and the character width and height factors.
struct CgmTextFrame {
    float x0 = 0.0f, y0 = 0.0f, endX = 0.0f, endY = 0.0f, upX = 0.0f, upY = 0.0f;
    float widthFactor = 0.7f, heightFactor = 1.0f;
};
// The character height, spacing, expansion factor and orientation of a text of `count`
// characters, each element written only when its value changed. False for a frame without height
// or baseline, or no characters: the text is then not written.
bool CgmTextAttributes(const CgmTextFrame& frame, std::int32_t count);
// One TEXT element at (x, y): the characters two to a request word (bits 8 to 14 first, then 0 to
// 6), at most 254 of them (count is lowered in place).
void CGMTXT(std::span<const std::int32_t> characters, std::int32_t& count, float x, float y);
// The PATTERN TABLE of extended pattern code 1 to 24 (index code + 8) in the colours a < b: the
// codes above 12 show their bitmap with the two colours swapped.
void CGMPAT(std::int32_t code, std::int32_t a, std::int32_t b);
// Row r (0 to 7) of bitmap k (1 to 12) of the extended patterns; the first cell is bit 128.
std::uint8_t CgmPatternRow(std::int32_t k, std::int32_t r);

}  // namespace kalbro::graphics::drivers
