// Texts: the commands inside a string, the pieces and lines, the justification, the software
// font and the device text, the device text path with software characters off, and the string
// width.
#include <cmath>
#include <sstream>
#include <string>

#include "graphics/kernel/fonts.h"
#include "kernel_fixture.h"

namespace kalbro::graphics::kernel {
namespace {

using testing_support::RecordedCall;
using testing_support::RunToProgramEnd;

// These are the default width and height of a character in font 0. A character moves the current
// point by kW and a new line lowers it by kH, so most expected positions are multiples of the two.
constexpr float kW = 0.0125f, kH = 0.025f;
constexpr std::int32_t kDeviceText = 2;

struct Written {
    std::vector<std::string> lines;
    float x = 0, y = 0;
};

// A test sets fonts, justification or clipping, then calls Write and looks at two results: the
// lines the device got and the current point afterwards. The settings stay in force from one Write
// to the next within a test, so a test that changes one has to set it back before comparing with
// the default.
class Texts : public KernelTest {
protected:
    void OpenPicture(std::int32_t second = 0) {
        Open(0, 0, 0, second);
        BGNPIC(1);
        Recorder().calls.clear();
    }
    // Writes a text at (x, y): the device's lines and the current point after it.
    Written Write(std::string_view text, float x = 0.25f, float y = 0.5f) {
        LINE(x, y, 0);
        // Cleared after the positioning LINE, so that the lines hold only what CHARC sends,
        // including its own move to the starting point.
        Recorder().calls.clear();
        CHARC(text);
        Written w;
        w.lines = Lines();
        float z = 0;
        DATUSR(w.x, w.y, z);
        return w;
    }
};

// The lines without the device commands (an error report flushes the device).
std::vector<std::string> Drawn(const std::vector<std::string>& lines) {
    std::vector<std::string> drawn;
    for (const std::string& line : lines)
        if (line.rfind("cmd ", 0) != 0) drawn.push_back(line);
    return drawn;
}

// Moves and draws of two writings agree to single-precision rounding.
void ExpectSameStrokes(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::istringstream sa(a[i]), sb(b[i]);
        std::string na, nb;
        sa >> na;
        sb >> nb;
        EXPECT_EQ(na, nb) << i;
        // The numbers are compared by value and not as text, because two writings can reach the
        // same point through different sums and differ in the last printed digit.
        float va = 0, vb = 0;
        while (sa >> va && sb >> vb) EXPECT_NEAR(va, vb, 1e-6) << a[i] << " | " << b[i];
    }
}

TEST_F(Texts, NewLineStartsUnderTheFirstCharacter) {
    OpenPicture();
    const Written both = Write("AB*NCD");
    // The second line starts again at x = 0.25, so only its two characters count towards the final
    // x.
    EXPECT_NEAR(both.x, 0.25f + 2 * kW, 1e-6);
    EXPECT_NEAR(both.y, 0.5f - kH, 1e-6);
    Written parts = Write("AB");
    const Written second = Write("CD", 0.25f, 0.5f - kH);
    parts.lines.insert(parts.lines.end(), second.lines.begin(), second.lines.end());
    ExpectSameStrokes(both.lines, parts.lines);
    // A carriage return goes back to the start of the same line.
    const Written back = Write("AB*CC");
    EXPECT_NEAR(back.x, 0.25f + kW, 1e-6);
    EXPECT_NEAR(back.y, 0.5f, 1e-6);
}

TEST_F(Texts, EscapeCommandsAndCase) {
    OpenPicture();
    // A doubled escape character stands for one plain star, so three characters are written. With
    // '#' as the escape character, the single star in the next text is plain as well.
    EXPECT_NEAR(Write("A**B").x, 0.25f + 3 * kW, 1e-6);
    const Written doubled = Write("A**B");
    CESCAP('#');
    ExpectSameStrokes(doubled.lines, Write("A*B").lines);
    CESCAP('*');
    ExpectSameStrokes(Write("*LABC*UDEF").lines, Write("abcDEF").lines);
    // The shift to lower case adds 32 to the code, and it does so beyond the letters too: '[' is
    // 91 and becomes 123, which is '{'.
    ExpectSameStrokes(Write("*L[\\]").lines, Write("{|}").lines);
    EXPECT_NE(Write("{").lines, Write("[").lines);
    // Command *. ends the text, so CD is not drawn, and *P leaves no strokes of its own here.
    ExpectSameStrokes(Write("A*PB*.CD").lines, Write("AB").lines);
    // Codes below 32 are blanks; a shifted code 27 + 128 falls into the blanks too.
    ExpectSameStrokes(Write("A\tB").lines, Write("A B").lines);
}

TEST_F(Texts, AnUnknownCommandDrawsWhatCameBefore) {
    OpenPicture();
    const Written bad = Write("A*XB");
    const Written a = Write("A");
    ExpectSameStrokes(Drawn(bad.lines), a.lines);
    EXPECT_NEAR(bad.x, 0.25f + kW, 1e-6);
    const auto end = RunToProgramEnd([&] {
        Write("A*XB");
        // A justified text with an unknown command draws nothing at all, not even the characters
        // before the command. The count is printed because the body runs in its own process and
        // its output is what comes back.
        CJUST(0.5f, 0.0f);
        const Written justified = Write("A*XB");
        std::printf("justified %zu\n", Drawn(justified.lines).size());
        // The length is given explicitly, since a plain literal would end at its first zero byte.
        Write(std::string("A\0\0\0B", 5));
    });
    ASSERT_TRUE(end.returned) << end.stdout_text;
    EXPECT_EQ(ReportNumbers(end.stdout_text, "**ZOPL ERROR   "), (std::vector<std::int32_t>{17, 17, 17}));
    EXPECT_NE(end.stdout_text.find("justified 0"), std::string::npos);
}

TEST_F(Texts, LongStringsArePiecesOfEighty) {
    OpenPicture(kDeviceText);
    const Written w = Write(std::string(100, 'A'));
    std::vector<std::int32_t> texts;
    for (const RecordedCall& c : Recorder().calls)
        if (!c.words.empty() && (c.words[0] & 255) == RequestWord(7, 2, 0)) texts.push_back(c.words[0]);
    // The low eight bits hold the class and function, and the parameter above them is the number
    // of characters. So 100 characters go out as 80 and 20.
    EXPECT_EQ(texts, (std::vector<std::int32_t>{RequestWord(7, 2, 80), RequestWord(7, 2, 20)}));
    EXPECT_NEAR(w.x, 0.25f + 100 * kW, 1e-5);
    EXPECT_NEAR(w.y, 0.5f, 1e-6);
    const std::vector<std::string>& lines = w.lines;
    // The second piece has to start where the first ended: 0.25 + 80 * 0.0125 = 1.25.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "move 1.25 0.5 0"), lines.end());
}

TEST_F(Texts, DeviceTextSequence) {
    OpenPicture(kDeviceText);
    const Written w = Write("ABC");
    const std::vector<std::int32_t> words = Recorder().RequestWords();
    EXPECT_EQ(words, (std::vector<std::int32_t>{RequestWord(4, 7, 2), RequestWord(5, 1, 0), RequestWord(4, 12, 16),
                                                RequestWord(7, 2, 3), RequestWord(4, 14, 0)}));
    const std::vector<RecordedCall>& calls = Recorder().calls;
    // Characters are packed two to a word with the first in the high byte. An odd count leaves the
    // low byte of the last word zero, so the character count in the request tells where the text
    // ends.
    EXPECT_EQ(calls[3].words, (std::vector<std::int32_t>{RequestWord(7, 2, 3), 'A' * 256 + 'B', 'C' * 256}));
    EXPECT_FLOAT_EQ(std::bit_cast<float>(calls[0].words[1]), 0.7f);
    EXPECT_FLOAT_EQ(std::bit_cast<float>(calls[0].words[2]), 0.5f);
    EXPECT_EQ(w.lines[1], "move 0.25 0.5 0");
    // The matrix scales a character of unit size to kW by kH. The position is not in it; that
    // comes from the move sent before.
    const float matrix[16] = {kW, 0, 0, 0, 0, kH, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(std::bit_cast<float>(calls[2].words[static_cast<std::size_t>(i + 1)]), matrix[i]) << i;
    EXPECT_NEAR(w.x, 0.25f + 3 * kW, 1e-6);
    // Sent once a picture: the proportions are not sent again; a dashed line before gets the
    // solid line.
    LINE(0.1f, 0.1f, 2);
    Write("DEF");
    const std::vector<std::int32_t> again = Recorder().RequestWords();
    EXPECT_EQ(again, (std::vector<std::int32_t>{RequestWord(5, 1, 0), RequestWord(8, 1, 1), RequestWord(4, 12, 16),
                                                RequestWord(7, 2, 3), RequestWord(4, 14, 0)}));
}

TEST_F(Texts, TwoCharactersAndClippedTextsUseTheSoftwareFont) {
    OpenPicture(kDeviceText);
    // Two characters are drawn as strokes although the device can write text, while the three
    // characters of the test above were sent as device text.
    EXPECT_GT(Write("AB").lines.size(), 5u);
    for (const std::int32_t word : Recorder().RequestWords()) EXPECT_NE(word & 255, RequestWord(7, 2, 0));
    CLICTL(1);
    const Written outside = Write("ABC", 2.0f, 0.5f);
    EXPECT_TRUE(outside.lines.empty());
    // Nothing is drawn outside the window, but the current point still advances by all three
    // characters, so a text that follows is placed as if this one had been visible.
    EXPECT_NEAR(outside.x, 2.0f + 3 * kW, 1e-6);
    // From 0.99 the text reaches 1.0275 and crosses the edge at 1. It falls back to strokes, which
    // can be cut in the middle of a character.
    const Written partly = Write("ABC", 0.99f, 0.5f);
    for (const std::int32_t word : Recorder().RequestWords()) EXPECT_NE(word & 255, RequestWord(7, 2, 0));
    EXPECT_FALSE(partly.lines.empty());
    for (const std::string& line : partly.lines)
        if (line.rfind("draw ", 0) == 0) {
            // The x value is the first number after "draw ", and stof stops reading at the blank
            // behind it.
            EXPECT_LE(std::stof(line.substr(5)), 1.0f) << line;
        }
}

TEST_F(Texts, JustifiedTextsLeaveTheCurrentPoint) {
    OpenPicture(kDeviceText);
    CJUST(0.5f, 0.5f);
    const Written w = Write("ABCD", 0.5f, 0.5f);
    EXPECT_NEAR(w.x, 0.5f, 1e-6);
    EXPECT_NEAR(w.y, 0.5f, 1e-6);
    std::istringstream move(w.lines.at(1));
    std::string name;
    float x = 0, y = 0;
    move >> name >> x >> y;
    EXPECT_EQ(name, "move");
    // The width of a text is its advances less the gap of 0.3 after the last character, here 3.7 *
    // 0.0125 = 0.04625. Half of that to the left of 0.5 is 0.476875.
    EXPECT_NEAR(x, 0.5f - 0.5f * (4 - 0.3f) * kW, 1e-6);
    EXPECT_NEAR(y, 0.5f - 0.5f * kH, 1e-6);
    // A rotated text runs up the page.
    CJUST(0, 0);
    CROTAD(90);
    const Written up = Write("ABC", 0.5f, 0.5f);
    // After a turn by 90 degrees the advance goes entirely into y and x stays where it was.
    EXPECT_NEAR(up.x, 0.5f, 1e-6);
    EXPECT_NEAR(up.y, 0.5f + 3 * kW, 1e-6);
}

TEST_F(Texts, StrokeFontsAdvanceByTheirGlyphWidths) {
    OpenPicture(kDeviceText);
    CFONT(1);
    const Written w = Write("ABC");
    float width = 0;
    // A glyph's width is given in units of which 21 make one full character width, so the advance
    // differs from letter to letter. Stroke fonts are not sent as device text, even on a device
    // that could write it.
    for (const char c : std::string("ABC")) width += kW * static_cast<float>(StrokeGlyphOf(1, c).width) / 21.0f;
    EXPECT_NEAR(w.x, 0.25f + width, 1e-6);
    for (const std::int32_t word : Recorder().RequestWords()) EXPECT_NE(word & 255, RequestWord(7, 2, 0));
    EXPECT_GT(w.lines.size(), 6u);
    // Fonts above 7 are font 0.
    CFONT(9);
    EXPECT_NEAR(Write("ABC").x, 0.25f + 3 * kW, 1e-6);
}

TEST_F(Texts, DeviceTextPathStartsAtTheFirstVisibleCharacter) {
    OpenPicture();
    SOFCHA(0);
    CLICTL(1);
    const Written w = Write("ABCDE", -0.02f, 0.5f);
    const std::vector<std::int32_t> words = Recorder().RequestWords();
    EXPECT_EQ(words, (std::vector<std::int32_t>{RequestWord(8, 12, 2), RequestWord(8, 13, 0), RequestWord(5, 1, 0),
                                                RequestWord(5, 9, 0), RequestWord(5, 5, 0), RequestWord(4, 7, 2),
                                                RequestWord(4, 4, 2), RequestWord(7, 1, 3)}));
    // The characters start at -0.02, -0.0075 and 0.005, so C is the first one wholly inside the
    // window and the run CDE starts there.
    EXPECT_EQ(w.lines[2], "move 0.005 0.5 0");
    // The two points describe the run: one lies a character height above its start, 0.5 + 0.025,
    // the other at its end, 0.005 + 3 * 0.0125 = 0.0425.
    EXPECT_EQ(w.lines[3], "point 9 0.005 0.525 0");
    EXPECT_EQ(w.lines[4], "point 5 0.0425 0.5 0");
    EXPECT_EQ(Recorder().calls.back().words,
              (std::vector<std::int32_t>{RequestWord(7, 1, 3), 'C' * 256 + 'D', 'E' * 256}));
    EXPECT_NEAR(w.x, -0.02f + 5 * kW, 1e-6);
    // A run that ends inside the text keeps the trailing advance; attributes are sent once.
    const Written tail = Write("ABCDE", 0.97f, 0.5f);
    EXPECT_EQ(Recorder().RequestWords(), (std::vector<std::int32_t>{RequestWord(5, 1, 0), RequestWord(5, 9, 0),
                                                                    RequestWord(5, 5, 0), RequestWord(7, 1, 2)}));
    EXPECT_NEAR(tail.x, 0.97f + 5 * kW, 1e-6);
    EXPECT_TRUE(Write("ABC", 3.0f, 0.5f).lines.empty());
}

TEST_F(Texts, StringExtent) {
    OpenPicture();
    float width = 0;
    std::int32_t lines = 0;
    DATCXC("AB*NCDE", width, lines);
    // The width is that of the longest line, CDE, without the gap after its last character: 2.7 *
    // 0.0125 = 0.03375.
    EXPECT_NEAR(width, (3 - 0.3f) * kW, 1e-7);
    EXPECT_EQ(lines, 2);
    DATCXC("ABC", width, lines);
    EXPECT_EQ(lines, 1);
    CFONT(2);
    DATCXC("AB*NCDE", width, lines);
    float stroke = 0;
    for (const char c : std::string("CDE")) stroke += kW * static_cast<float>(StrokeGlyphOf(2, c).width) / 21.0f;
    // For a stroke font the glyph widths are summed and no gap is taken off.
    EXPECT_NEAR(width, stroke, 1e-7);
    EXPECT_EQ(lines, 2);
    // Software characters off: a stroke font counts as device characters.
    SOFCHA(0);
    DATCXC("AB*NCDE", width, lines);
    EXPECT_NEAR(width, (3 - 0.3f) * kW, 1e-7);
}

TEST_F(Texts, StringExtentAskedFromTheDevice) {
    OpenPicture(0x100);
    SOFCHA(0);
    Recorder().extent = {3, 4, 0, 0};
    float width = 0;
    std::int32_t lines = 0;
    DATCXC("AB", width, lines);
    // The device answers with a vector, and its length counts: (3, 4) gives 5, from which the gap
    // of one character is taken.
    EXPECT_NEAR(width, 5.0f - 0.3f * kW, 1e-6);
    EXPECT_EQ(lines, 1);
    const RecordedCall& ask = Recorder().calls.back();
    EXPECT_EQ(ask.command, 5 * 256 + 74);
    EXPECT_EQ(ask.exchange[0], 2);
    EXPECT_FLOAT_EQ(std::bit_cast<float>(ask.exchange[1]), 2 * kW);
    EXPECT_FLOAT_EQ(std::bit_cast<float>(ask.exchange[4]), kH);
    // The pending attributes go first.
    EXPECT_EQ(Recorder().RequestWords(), (std::vector<std::int32_t>{RequestWord(8, 12, 2), RequestWord(8, 13, 0),
                                                                    RequestWord(4, 7, 2), RequestWord(4, 4, 2)}));
    Recorder().extent = {0, 0, 0, 0};
    DATCXC("AB", width, lines);
    // An answer of zero gives a width of 0 and not minus the gap.
    EXPECT_NEAR(width, 0.0f, 1e-6);
}

}  // namespace
}  // namespace kalbro::graphics::kernel
