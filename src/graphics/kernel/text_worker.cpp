// The text worker: places a string by the justification, splits it into lines and pieces, and
// draws each piece as strokes of a vector font, as device text, or through the device text path
// when software characters are off; and the string width that justification and DATCXC use.
#include <cmath>
#include <vector>

#include "graphics/kernel/error_report.h"
#include "graphics/kernel/fonts.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/request_dispatch.h"
#include "graphics/kernel/routines.h"
#include "graphics/kernel/string_parser.h"
#include "graphics/kernel/transformations.h"
#include "graphics/kernel/workers.h"

namespace kalbro::graphics::kernel {

namespace {

// Shares of the character width and height that a glyph of font 0 fills: 4 grid units across make
// 0.7 of the width, 6 units up make half the height. The stroke fonts use the height share for
// their 21 units.
constexpr float kBodyWidth = 0.7f, kGlyphHeight = 0.5f;
// Limit on nested glyph calls, so that a glyph calling itself cannot recurse without end.
constexpr int kMostCalls = 5;

enum class Box { kInside, kPartly, kOutside };

struct Vector2 {
    float x = 0.0f, y = 0.0f;
};

// A relative move (code 0) or draw (code 1) in user units.
void Relative(float dx, float dy, std::int32_t code) {
    // The user position is kept in step here, so moves and draws of text must go through this
    // function. The fourth component 0 makes the argument a displacement and not a point.
    AttributeState& a = Attributes();
    a.userPosition[0] += dx;
    a.userPosition[1] += dy;
    PointOutput({dx, dy, 0.0f, 0.0f}, code);
}

// A vector along the baseline, which is turned by the character rotation.
Vector2 Along(float length) {
    const AttributeState& a = Attributes();
    return {length * a.cosine, length * a.sine};
}

// The character height at right angles to the baseline. With a rotation of 90 degrees Along(1) is
// (0, 1) and this is (-height, 0).
Vector2 Up() {
    const AttributeState& a = Attributes();
    return {-a.sine * a.charHeight, a.cosine * a.charHeight};
}

// The current point plus a user-unit vector, transformed and divided.
Point4 Displaced(const Point4& origin, Vector2 v) {
    // The vector has weight 0, so a translation in the matrix does not shift it. The sum still
    // carries its weight in the fourth component; callers divide by it, or test it first as
    // CornerCode does.
    Point4 d{v.x, v.y, 0.0f, 0.0f};
    if (Transform().active != 0) TransformPoint(d);
    Point4 p{};
    for (std::size_t i = 0; i < 4; ++i) p[i] = origin[i] + d[i];
    return p;
}

std::int32_t CornerCode(const Point4& p) {
    // A corner without a usable positive weight cannot be divided and counts as outside on all six
    // sides. For a two-dimensional window small positive weights are still accepted.
    if (p[3] < 1.0e-6f && (Transform().windowDimension != 2 || p[3] <= 0.0f)) return 63;
    Point4 q = p;
    for (std::size_t i = 0; i < 3; ++i) q[i] /= q[3];
    q[3] = 1.0f;
    return Outcode(q);
}

// Tests the four corners of the box that spans the advance and the character height. A bit common
// to all corners means that the whole box lies beyond one side: codes 1, 1, 1, 1 give outside,
// while 1, 0, 1, 0 give partly. Corners beyond different sides also give partly, even if the box
// misses the window.
Box Classify(const Point4& origin, Vector2 advance) {
    const Vector2 up = Up();
    const Vector2 corners[4] = {{0, 0}, advance, up, {advance.x + up.x, advance.y + up.y}};
    std::int32_t all = 63, any = 0;
    for (const Vector2& c : corners) {
        const std::int32_t code = CornerCode(Displaced(origin, c));
        all &= code;
        any |= code;
    }
    if (any == 0) return Box::kInside;
    return all != 0 ? Box::kOutside : Box::kPartly;
}

bool StrokeFont() {
    const AttributeState& a = Attributes();
    return a.fontType >= 1 && a.fontType <= 7 && a.softwareChars == 1;
}

// Must agree with the advances of the drawing routines, since justification and the return to the
// line start rely on it. Stroke glyphs have their own widths in 21sts of the character width;
// otherwise all characters are equally wide.
float PieceWidth(const std::vector<std::int32_t>& piece) {
    const AttributeState& a = Attributes();
    if (!StrokeFont()) return static_cast<float>(piece.size()) * a.charWidth;
    float width = 0.0f;
    for (const std::int32_t code : piece)
        width += a.charWidth * static_cast<float>(StrokeGlyphOf(a.fontType, code).width) / 21.0f;
    return width;
}

// Draws one glyph from the points (in grid units, scaled by su, sv) that the decoder hands in,
// then moves to the next character's origin.
class GlyphPen {
public:
    GlyphPen(float su, float sv) : su_(su), sv_(sv) {}
    // Turns the scaled point by the text rotation and outputs the difference from the last point,
    // because Relative takes displacements. x_ and y_ hold the offset from the character's origin.
    void To(std::int32_t x, std::int32_t y, std::int32_t pen) {
        const AttributeState& a = Attributes();
        const float u = static_cast<float>(x) * su_, v = static_cast<float>(y) * sv_;
        const float px = u * a.cosine - v * a.sine, py = u * a.sine + v * a.cosine;
        Relative(px - x_, py - y_, pen);
        x_ = px;
        y_ = py;
    }
    // Subtracts the offset of the last stroke, so the next origin does not depend on where the
    // glyph ended. The offset is not reset, so the next character needs a new pen.
    void Advance(float advance) {
        const Vector2 next = Along(advance);
        Relative(next.x - x_, next.y - y_, 0);
    }

private:
    float su_, sv_;
    float x_ = 0.0f, y_ = 0.0f;
};

// Reverses the packing of font 0 digits: 11 to 15 are -1 to -5.
std::int32_t FontDigit(std::int32_t d) { return d <= 10 ? d : 10 - d; }

// Runs the stroke program at a 1-based byte position. x and y are shared with called glyphs,
// because a command may change one coordinate and keep the other. The bytes 0x7B and 3 set y to -1
// and x to 3 and draw there.
void RunFontZero(std::int32_t position, GlyphPen& pen, std::int32_t& x, std::int32_t& y, int depth) {
    const std::int32_t size = static_cast<std::int32_t>(FontZeroBytes().size());
    while (position >= 1 && position <= size) {
        const std::int32_t b = FNTBYT(position++);
        if ((b & 0x80) != 0) {
            // The second address byte is read even when the call is too deep, so the position
            // stays on a command boundary.
            const std::int32_t address = (b & 15) * 256 + FNTBYT(position++);
            if (depth < kMostCalls) RunFontZero(address, pen, x, y, depth + 1);
            continue;
        }
        const std::int32_t command = (b >> 5) & 3, down = (b >> 4) & 1, d = FontDigit(b & 15);
        if (command == 0) return;
        if (command == 1) x = d;
        if (command == 2) y = d;
        if (command == 3) {
            y = d;
            x = FontDigit(FNTBYT(position++) & 15);
        }
        pen.To(x, y, down);
    }
}

// A word holds the command in its top four bits, then x + 10 and y + 11 in six bits each; a call
// holds a 0-based word index in 12 bits. The word 9169 is command 2 with 15 and 17, a draw to (5,
// 6).
void RunStrokeWords(std::int32_t start, GlyphPen& pen, int depth) {
    const std::span<const std::uint16_t> words = StrokeWords();
    for (std::int32_t at = start; at >= 0 && at < static_cast<std::int32_t>(words.size()); ++at) {
        const std::int32_t w = words[static_cast<std::size_t>(at)];
        const std::int32_t command = w >> 12;
        if (command == 0) return;
        if (command == 1) {
            if (depth < kMostCalls) RunStrokeWords(w & 0xFFF, pen, depth + 1);
            continue;
        }
        pen.To(((w >> 6) & 63) - 10, (w & 63) - 11, command == 2 ? 1 : 0);
    }
}

void SoftwareFontZero(const std::vector<std::int32_t>& piece) {
    const AttributeState& a = Attributes();
    for (const std::int32_t code : piece) {
        GlyphPen pen(0.25f * kBodyWidth * a.charWidth, kGlyphHeight * a.charHeight / 6.0f);
        std::int32_t x = 0, y = 0;
        // National codes are drawn in the variants of set 2.
        RunFontZero(FNTCHR(code, 2), pen, x, y, 0);
        pen.Advance(a.charWidth);
    }
}

// The advance uses the glyph's own width, by the same formula as PieceWidth.
void StrokeCharacters(const std::vector<std::int32_t>& piece) {
    const AttributeState& a = Attributes();
    for (const std::int32_t code : piece) {
        const StrokeGlyph glyph = StrokeGlyphOf(a.fontType, code);
        GlyphPen pen(a.charWidth / 21.0f, kGlyphHeight * a.charHeight / 21.0f);
        RunStrokeWords(glyph.start, pen, 0);
        pen.Advance(a.charWidth * static_cast<float>(glyph.width) / 21.0f);
    }
}

// Packs two codes to a word, the first in the upper byte: 65 and 66 give 16706. An odd last code
// is paired with 0, and the count in the first word tells the receiver how many codes are real.
void EmitCharacters(std::int32_t function, const std::vector<std::int32_t>& codes, std::size_t first,
                    std::size_t count) {
    RequestArea& r = Requests();
    std::size_t words = 0;
    for (std::size_t i = 0; i < count && words < r.words.size() - 1; i += 2) {
        const std::int32_t high = codes[first + i] & 255;
        const std::int32_t low = i + 1 < count ? codes[first + i + 1] & 255 : 0;
        r.words[1 + words++] = high * 256 + low;
    }
    r.Word(1) = RequestWord(7, function, static_cast<std::int32_t>(count));
    r.count = static_cast<std::int32_t>(words) + 1;
    GEMIT();
}

// Like the three functions below, sends its value only if it is marked as outstanding and then
// clears the mark, so calling it before every text costs no repeated requests.
void SendPosition() {
    AttributeState& a = Attributes();
    if (!a.resendPosition) return;
    EmitPoint(1, DividedPoint(a.position));
    a.resendPosition = false;
}

void SendProportions() {
    AttributeState& a = Attributes();
    if (!a.proportionPending) return;
    const float values[2] = {a.proportionX, a.proportionY};
    GEMITN(4, 7, std::span<const float>(values));
    a.proportionPending = false;
}

void SendFont() {
    AttributeState& a = Attributes();
    if (!a.fontPending) return;
    GEMIT3(8, 12, 2);
    GEMIT3(8, 13, a.font);
    a.fontPending = false;
}

void SendJustification() {
    AttributeState& a = Attributes();
    if (!a.justifyPending) return;
    const float values[2] = {a.justifyX, a.justifyY};
    GEMITN(4, 4, std::span<const float>(values));
    a.justifyPending = false;
}

// Hands the piece to the device as characters with a text matrix. Outstanding proportions and
// position must go out before the characters that depend on them.
void DeviceText(const std::vector<std::int32_t>& piece, Vector2 advance) {
    const AttributeState& a = Attributes();
    SendProportions();
    SendPosition();
    SolidLine();
    Matrix text{};
    GIDMAT(text);
    // The first column is the baseline vector of one character, the second the height vector, so
    // the matrix carries the rotation and the size together.
    text[0] = a.cosine * a.charWidth;
    text[1] = a.sine * a.charWidth;
    text[4] = -a.sine * a.charHeight;
    text[5] = a.cosine * a.charHeight;
    if (Transform().active != 0) {
        Matrix product{};
        MatrixProduct(Transform().m, text, product);
        text = product;
    }
    GEMITN(4, 12, std::span<const float>(text));
    EmitCharacters(2, piece, 0, piece.size());
    GEMIT3(4, 14, 0);
    // The device draws the characters itself, so the kernel's position has to be moved over them
    // here.
    Relative(advance.x, advance.y, 0);
}

// Draws a piece and adds its advance to the line-start offset (kept negated).
void DrawPiece(const std::vector<std::int32_t>& piece, Vector2& lineStart) {
    AttributeState& a = Attributes();
    const Vector2 advance = Along(PieceWidth(piece));
    lineStart.x -= advance.x;
    lineStart.y -= advance.y;
    // GDVTXT does its own clipping and moves the position by the same advance.
    if (a.softwareChars == 0) {
        GDVTXT(piece, static_cast<std::int32_t>(piece.size()));
        return;
    }
    const Box box = a.clipping != 0 ? Classify(a.position, advance) : Box::kInside;
    const std::int32_t clipping = a.clipping;
    if (StrokeFont()) {
        a.clipping = box == Box::kPartly ? 1 : 0;
        StrokeCharacters(piece);
        a.clipping = clipping;
        return;
    }
    // Nothing is visible, but the following piece must still start after this one.
    if (box == Box::kOutside) {
        Relative(advance.x, advance.y, 0);
        return;
    }
    // The device gets pieces of more than two characters that lie wholly inside, and only if its
    // record has the bit set; the rest is drawn as strokes.
    if (box == Box::kPartly || piece.size() <= 2 || (CurrentRecord().second & 2) == 0) {
        // Strokes need clipping one by one only when the box crosses the window limit; the
        // caller's setting is put back afterwards.
        a.clipping = box == Box::kPartly ? 1 : 0;
        SoftwareFontZero(piece);
        a.clipping = clipping;
        return;
    }
    DeviceText(piece, advance);
}

struct SavedPoint {
    Point4 position;
    std::array<float, 3> user;
    bool resend;
};

// Justification measures the whole text first, shifts the start once and restores the position at
// the end. Without it the position stays where the text ended.
void TextWorker(std::string_view text) {
    AttributeState& a = Attributes();
    const bool justify = std::fabs(a.justifyX) + std::fabs(a.justifyY) >= 1.0e-6f;
    const SavedPoint saved{a.position, a.userPosition, a.resendPosition};
    if (justify) {
        float width = 0.0f;
        std::int32_t lines = 0;
        // A text with a parse error is not drawn at all when it is justified.
        if (!StringExtent(text, width, lines)) return;
        const float h = a.justifyX, v = a.justifyY, H = a.charHeight;
        // Goes back by h times the width along the baseline and by v times the height against the
        // up direction. With h = 0.5, v = 0, width 4 and no rotation the start moves by -2 in x.
        // The width is that of the longest line, so all lines share one shift.
        Relative(-h * width * a.cosine + v * H * a.sine, -h * width * a.sine - v * H * a.cosine, 0);
    }
    ParseState parse;
    std::vector<std::int32_t> piece;
    Vector2 lineStart;
    std::int32_t state = 0;
    do {
        // After a full buffer the same line goes on, so its offset must be kept; otherwise a new
        // line start counts from here.
        if (state != kBufferFull) lineStart = {};
        state = ParsePiece(text, parse, piece);
        if (!piece.empty()) DrawPiece(piece, lineStart);
        // lineStart is the negated sum of the advances, so adding it leads back to the start of
        // the line.
        if (state == kCarriageReturn) Relative(lineStart.x, lineStart.y, 0);
        // A new line also goes down by one character height, at right angles to the baseline.
        if (state == kNewLine) Relative(lineStart.x + a.sine * a.charHeight, lineStart.y - a.cosine * a.charHeight, 0);
    } while (state != kStringEnd && state != kStringError);
    if (justify) {
        a.position = saved.position;
        a.userPosition = saved.user;
        // The output has moved the device's position, so the restored one must be sent before the
        // next use.
        a.resendPosition = true;
    }
}

// The width of a piece asked from the device (command 74): the length of the answered vector.
float DeviceWidth(const std::vector<std::int32_t>& piece) {
    const AttributeState& a = Attributes();
    RequestArea& r = Requests();
    const Point4 origin{0.0f, 0.0f, 0.0f, 0.0f};
    // The zero origin leaves just the transformed vectors, without the current position.
    const Point4 base = Displaced(origin, Along(static_cast<float>(piece.size()) * a.charWidth));
    const Point4 up = Displaced(origin, Up());
    // The codes start at the first word here, with no request word before them; their number goes
    // into the exchange area.
    for (std::size_t i = 0; i < piece.size() && i / 2 < r.words.size(); i += 2)
        r.words[i / 2] = (piece[i] & 255) * 256 + (i + 1 < piece.size() ? piece[i + 1] & 255 : 0);
    r.Exchange(1) = static_cast<std::int32_t>(piece.size());
    r.SetRealExchange(2, base[0]);
    r.SetRealExchange(3, base[1]);
    r.SetRealExchange(4, up[0]);
    r.SetRealExchange(5, up[1]);
    GDVCMD(5, 74);
    // The answer replaces the vector sent in exchange words 2 and 3, so it must be read right
    // after the command.
    return std::hypot(r.RealExchange(2), r.RealExchange(3));
}

}  // namespace

bool StringExtent(std::string_view text, float& width, std::int32_t& lines) {
    const AttributeState& a = Attributes();
    const bool device = Segments().openId > 0 && a.softwareChars == 0 && (CurrentRecord().second & 0x100) != 0;
    if (device) {
        // The device measures with the attributes it holds, so outstanding ones are sent before
        // the first question.
        SendFont();
        SendProportions();
        SendJustification();
    }
    // Share of the character width left free after the last character, which does not count as
    // text. Three characters of width 1 in font 0 with proportionX 0.7 measure 3 - 0.3 = 2.7.
    const float d = StrokeFont() ? 1.0f - a.proportionX / 0.7f : 1.0f - a.proportionX;
    ParseState parse;
    std::vector<std::int32_t> piece;
    float line = 0.0f, longest = 0.0f;
    lines = 1;
    width = 0.0f;
    while (true) {
        const std::int32_t state = ParsePiece(text, parse, piece);
        if (state == kStringError) {
            lines = 0;
            return false;
        }
        if (!piece.empty()) line += device ? DeviceWidth(piece) : PieceWidth(piece);
        if (state == kBufferFull) continue;
        if (state == kCarriageReturn) continue;
        // longest starts at 0, so an empty line, which comes out negative when d is positive,
        // cannot lower the result.
        longest = std::max(longest, line - d * a.charWidth);
        line = 0.0f;
        if (state == kStringEnd) break;
        ++lines;
    }
    width = longest;
    return true;
}

// Sends the first unbroken run of characters that lie wholly inside the window and skips the
// others. Whatever is sent, the position advances over all characters, as DrawPiece assumes.
void GDVTXT(std::span<const std::int32_t> codes, std::int32_t n) {
    AttributeState& a = Attributes();
    const std::vector<std::int32_t> piece(codes.begin(), codes.begin() + std::min<std::size_t>(codes.size(), n));
    const std::size_t count = piece.size();
    const Vector2 each = Along(a.charWidth);
    const Vector2 advance{each.x * static_cast<float>(count), each.y * static_cast<float>(count)};
    const std::int32_t clipping = a.clipping;
    const Box box = clipping != 0 ? Classify(a.position, advance) : Box::kInside;
    // Clipping is decided here per character, so it is off for the moves below; both exits restore
    // it.
    a.clipping = 0;
    std::size_t first = 0, last = count;  // the run [first, last)
    if (box == Box::kPartly) {
        // Tests the cell of one character from the unmoved start position, so the run must be
        // found before the first move.
        const auto inside = [&](std::size_t i) {
            const Point4 start =
                Displaced(a.position, {each.x * static_cast<float>(i), each.y * static_cast<float>(i)});
            return Classify(start, each) == Box::kInside;
        };
        while (first < count && !inside(first)) ++first;
        // With five characters of which the first and last stick out, first is 1 and last is 4,
        // and three are sent.
        last = first;
        while (last < count && inside(last)) ++last;
    }
    if (box == Box::kOutside || first == count || count == 0) {
        Relative(advance.x, advance.y, 0);
        a.clipping = clipping;
        return;
    }
    if (first > 0) Relative(each.x * static_cast<float>(first), each.y * static_cast<float>(first), 0);
    const float run = static_cast<float>(last - first);
    SendFont();
    SendPosition();
    // The point above the start must be formed before the move to the end of the run, because both
    // use the current position.
    EmitPoint(9, DividedPoint(Displaced(a.position, Up())));
    Relative(each.x * run, each.y * run, 0);
    EmitPoint(5, DividedPoint(a.position));
    SendProportions();
    SendJustification();
    EmitCharacters(1, piece, first, last - first);
    // The skipped characters after the run complete the advance.
    if (last < count) {
        const float trailing = static_cast<float>(count - last);
        Relative(each.x * trailing, each.y * trailing, 0);
    }
    a.clipping = clipping;
}

void CHARC(std::string_view text) {
    if (!GENTRY(145, 0)) return;
    TextWorker(text);
}

void DATCXC(std::string_view text, float& width, std::int32_t& lines) {
    // Set before the entry check, so the caller gets defined values even when the call is refused.
    width = 0.0f;
    lines = 0;
    if (!GENTRY(316, -1)) return;
    StringExtent(text, width, lines);
}

}  // namespace kalbro::graphics::kernel
