// The character output of the file drivers: its edge cases as one table, the number writers in
// single precision, the direction angle and the window-to-device scale.
#include "graphics/drivers/byte_output.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "files/byte_stream.h"

namespace kalbro::graphics::drivers {
namespace {

// The write hook is a plain function without an object, so what it receives goes into these two
// globals: the length of each write here and the bytes themselves below. SetUp empties both before
// a test.
std::vector<unsigned long> g_writes;
std::string g_bytes;

// Stands in for the system's write. Returning n reports a complete write, so the output has
// nothing left to retry.
long Capture(int, const void* data, unsigned long n) {
    g_writes.push_back(n);
    g_bytes.append(static_cast<const char*>(data), n);
    return static_cast<long>(n);
}

class ByteOutput : public ::testing::Test {
protected:
    void SetUp() override {
        // The hook goes in before the output is opened, so that descriptor 9, which no test opens
        // as a file, is only ever written through Capture.
        files::byte_stream_hooks().write = &Capture;
        files::CioAcceptDescriptor(9);
        g_writes.clear();
        g_bytes.clear();
        GFOOPN(out, 9, 300);
    }
    // The hooks are shared by the whole program; without this a later test would write into the
    // globals above.
    void TearDown() override { files::byte_stream_hooks() = files::ByteStreamHooks{}; }
    // What the output holds: written out and still in the buffer.
    std::string Held() const {
        // Written bytes come first and the first fill bytes of the buffer follow, which is the
        // order in which they were put out.
        std::string s = g_bytes;
        for (std::int32_t i = 0; i < out.fill; ++i) s += static_cast<char>(out.buffer[static_cast<std::size_t>(i)]);
        return s;
    }
    OutputState out;
};

TEST_F(ByteOutput, EdgeCases) {
    struct Case {
        const char* what;
        std::function<void(OutputState&)> act;
        std::string want;
    };
    // A caret starts a new line only if the current one holds something, so the doubled caret in
    // the first case gives a single line break.
    const std::vector<Case> cases = {
        {"a caret on an empty line writes nothing", [](OutputState& o) { GFOTXT(o, "^a^^b"); }, "a\nb"},
        {"length 0 and carets only",
         [](OutputState& o) {
             GFOTXT(o, "");
             GFOTXT(o, "^^");
         },
         ""},
        {"integers",
         [](OutputState& o) {
             // Numbers are followed by a blank and hold six digits at most: 1234567 loses its
             // leading 1.
             GFOINT(o, 0);
             GFOINT(o, -5);
             GFOINT(o, 123456);
             GFOINT(o, 1234567);
         },
         "0 -5 123456 234567 "},
        {"reals, 3 decimals",
         [](OutputState& o) {
             // Zeros at the end are dropped, and the decimal point with them when nothing follows
             // it.
             GFOREA(o, 2.613f, 3);
             GFOREA(o, 1.0f, 3);
             GFOREA(o, 0.5f, 3);
         },
         "2.613 1 0.5 "},
        {"reals, 1 decimal: the sign before the rounding",
         [](OutputState& o) {
             // The sign is taken from the value before it is rounded, so -0.04 keeps its minus
             // although the digits become 0.
             GFOREA(o, -0.96f, 1);
             GFOREA(o, -0.04f, 1);
         },
         "-1 -0 "},
        {"reals in single precision",
         [](OutputState& o) {
             GFOREA(o, 0.0005f, 3);
             GFOREA(o, 2.6135f, 3);
             GFOREA(o, 0.15f, 1);
         },
         "0.001 2.614 0.2 "},
        {"hexadecimal",
         [](OutputState& o) {
             GFOHEX(o, 0);
             GFOHEX(o, 171);
             GFOHEX(o, 255);
         },
         "00abff"},
        {"new line only past the column",
         [](OutputState& o) {
             // Column 0 is not past 0, and 70 characters are not past 70; the y makes 71, so the
             // last call breaks the line.
             GFONLN(o, 0);
             GFOTXT(o, std::string(70, 'x'));
             GFONLN(o, 70);
             GFOCHR(o, 'y');
             GFONLN(o, 70);
         },
         std::string(70, 'x') + "y\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_bytes.clear();
        // Opened anew for each case, so that no column or buffered byte is carried over from the
        // one before.
        GFOOPN(out, 9, 300);
        c.act(out);
        EXPECT_EQ(Held(), c.want);
    }
}

TEST_F(ByteOutput, TheLimitWritesTheBufferAndKeepsTheColumn) {
    GFOTXT(out, std::string(299, 'a'));
    EXPECT_TRUE(g_writes.empty());
    GFOCHR(out, 'b');
    // The 300th character reaches the limit, and the buffer goes out in pieces of at most 80:
    // three of 80 and one of 60. The column counts on, because no line was ended.
    EXPECT_EQ(g_writes, (std::vector<unsigned long>{80, 80, 80, 60}));
    EXPECT_EQ(out.fill, 0);
    EXPECT_EQ(out.column, 300);
    GFOFLU(out);
    // Flushing an empty buffer makes no further write.
    EXPECT_EQ(g_writes.size(), 4u);
}

TEST_F(ByteOutput, AFailedDescriptorWritesNothingMore) {
    files::byte_stream_hooks().write = [](int, const void*, unsigned long) -> long { return -1; };
    GFOTXT(out, "abc");
    GFOFLU(out);
    EXPECT_TRUE(out.failed);
    // The descriptor would work again from here, so the empty list below shows that the failed
    // mark is what holds the output back.
    files::byte_stream_hooks().write = &Capture;
    GFOTXT(out, "def");
    GFOFLU(out);
    EXPECT_TRUE(g_writes.empty());
    OutputState refused;
    GFOOPN(refused, 12345, 300);
    GFOTXT(refused, "x");
    GFOFLU(refused);
    EXPECT_TRUE(refused.failed);
    OutputState unopened;
    GFOOPN(unopened, -1, 300);
    EXPECT_TRUE(unopened.failed);
}

TEST(ByteOutputNumbers, AnglesAndScales) {
    struct Angle {
        float dx, dy, want;
    };
    // Angles run from 0 up to 360. A direction a hair below the x axis gives 0 and not a value
    // just short of 360.
    for (const Angle& a :
         {Angle{1, 0, 0}, Angle{0, 1, 90}, Angle{-1, 0, 180}, Angle{0, -1, 270}, Angle{1, -0.00001f, 0}})
        EXPECT_FLOAT_EQ(GFOANG(a.dx, a.dy), a.want) << a.dx << " " << a.dy;
    WindowToDevice w;
    w.ex = w.ey = 2312.0f;
    GFOWVF(w);
    EXPECT_FLOAT_EQ(w.sx, 2312.0f);
    EXPECT_FLOAT_EQ(w.sy, 2312.0f);
    EXPECT_FLOAT_EQ(w.tx, 0.0f);
    EXPECT_FLOAT_EQ(w.ty, 0.0f);
    // A changed window has no effect while the scale is marked valid. Once the mark is cleared,
    // the scale is 2312 / 10 = 231.2.
    w.window[0] = 10.0f;
    GFOWVF(w);
    EXPECT_FLOAT_EQ(w.sx, 2312.0f);  // valid: not computed again
    w.valid = false;
    GFOWVF(w);
    EXPECT_FLOAT_EQ(w.sx, 231.2f);
}

}  // namespace
}  // namespace kalbro::graphics::drivers
