// The HP-GL/2 device through its entry: the PCL job set-up, the lines, attributes, markers, fills
// and page ends as golden byte strings, a failed write answered in the status, and hp2xx reading
// a plot (without -q, which keeps back the coordinate range it reports).
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "driver_harness.h"
#include "files/byte_stream.h"
#include "graphics/drivers/driver_entries.h"
#include "graphics/drivers/driver_requests.h"
#include "graphics/drivers/hpgl2_driver.h"
#include "graphics/kernel/kernel_services.h"

namespace kalbro::graphics::drivers {
namespace {

using testing::Driver;

const std::string kEsc = "\x1b";

// Option words 1 to 8 (word 1 the handle the harness opens): manual feed, PCL off, paper code, colour mode, width, height, rotate.
std::vector<std::int32_t> Options(std::int32_t paper, std::int32_t mode, std::int32_t noPcl = 0) {
    return {0, 0, noPcl, paper, mode, 0, 0, 0};
}

// Moves and draws in device units: with the default mapping a unit square is the base size.
void Move(Driver& d, float base, float x, float y) { d.MoveTo(x / base, y / base); }
void Draw(Driver& d, float base, float x, float y) { d.LineTo(x / base, y / base); }

TEST(Hpgl2Document, PclJobSetUp) {
    Driver d(&HP2DRV, "setup.plt", Options(3, 1));
    d.Open(93);
    std::string pens;
    const int rgb[8][3] = {{255, 255, 255}, {0, 0, 0},     {255, 0, 0},   {0, 255, 0},
                           {0, 0, 255},     {0, 255, 255}, {255, 0, 255}, {255, 255, 0}};
    for (int p = 0; p < 8; ++p)
        pens += "PC" + std::to_string(p) + "," + std::to_string(rgb[p][0]) + "," + std::to_string(rgb[p][1]) + "," +
                std::to_string(rgb[p][2]);
    EXPECT_EQ(d.Output(), kEsc + "E" + kEsc + "&l26a1o1h0E" + kEsc + "*p0x0Y" + kEsc + "*c11524x8121y0T" + kEsc +
                              "%0BINNP256TR0AC;DT\x07" + pens);
    Driver e(&HP2DRV, "setup0.plt", Options(0, 1));
    e.Open(93);
    EXPECT_NE(e.Output().find(kEsc + "*c8121x5710y0T"), std::string::npos);
}

TEST(Hpgl2Document, PolylineEncodedLine) {
    Driver d(&HP2DRV, "line.plt", Options(0, 0));
    d.Open(93);
    const std::size_t start = d.Output().size();
    const float base = 7800.0f;
    d.Begin();
    d.Request(11, 0, 0, {1});
    Move(d, base, 100.2f, 200.2f);
    Draw(d, base, 110.2f, 200.2f);
    Draw(d, base, 110.2f, 190.2f);
    d.End();
    EXPECT_EQ(d.Output().substr(start), "SP1LTPW.2PA100,200PE7s__t;PU;");
}

TEST(Hpgl2Document, RepeatedPointAndSmallSteps) {
    Driver d(&HP2DRV, "steps.plt", Options(0, 0));
    d.Open(93);
    const float base = 7800.0f;
    d.Begin();
    const std::size_t at = d.Output().size();
    Move(d, base, 100.2f, 100.2f);
    Draw(d, base, 100.2f, 100.2f);  // the absolute move; the draw to the same point sends nothing
    Draw(d, base, 105.2f, 97.2f);
    d.End();
    EXPECT_EQ(d.Output().substr(at), "SP1LTPW.2PA100,100PE7if;PU;");
}

TEST(Hpgl2Document, LineTypes) {
    struct Case {
        std::vector<int> types;
        std::vector<std::string> expected;
    };
    const Case cases[] = {{{3}, {"SP1LA1,4LT1,2.5,1PW.36PA"}},
                          {{13, 1}, {"SP1LA1,4LT1,.5,0PW.36PA", ";LALTPW.2PE7<"}},
                          {{45}, {"SP1LT5,4.0,0PW.2PA"}}};
    for (const Case& c : cases) {
        Driver d(&HP2DRV, "types.plt", Options(0, 0));
        d.Open(93);
        const float base = 7800.0f;
        d.Begin();
        float y = 10.2f;
        for (int t : c.types) {
            d.Request(8, 1, t);
            Move(d, base, 10.2f, y);
            Draw(d, base, 30.2f, y);
            y += 10.0f;
        }
        d.End();
        const std::string out = d.Output();
        for (const std::string& e : c.expected) EXPECT_NE(out.find(e), std::string::npos) << e << " in " << out;
    }
}

TEST(Hpgl2Document, PageEndsWithoutTheWrapper) {
    for (int p : {255, 0}) {
        Driver d(&HP2DRV, "page.plt", Options(0, 0, 1));
        d.Open(93);
        d.Begin();
        const std::size_t at = d.Output().size();
        d.Request(8, 4, p);
        EXPECT_EQ(d.Output().substr(at), std::string(p == 255 ? "PA0,0;SPPG;" : "PA0,0;PG;") + "\r\n");
    }
}

TEST(Hpgl2Document, ShadedFillRestoresThePen) {
    Driver d(&HP2DRV, "fill.plt", Options(0, 1));
    d.Open(93);
    const float base = 7800.0f;
    d.Begin();
    d.Request(11, 0, 0, {3});
    d.Request(8, 11, 130);
    Move(d, base, 10.2f, 10.2f);
    Draw(d, base, 50.2f, 10.2f);
    Draw(d, base, 50.2f, 50.2f);
    d.Request(8, 11, 0);
    Draw(d, base, 60.2f, 60.2f);
    d.End();
    const std::string out = d.Output();
    EXPECT_NE(out.find("SP1LTPW.2FT10,15PA10,10PMPE7"), std::string::npos) << out;
    EXPECT_NE(out.find(";PM2FPSP3"), std::string::npos) << out;
}

// The raster patterns the kernel defines before it fills with them: RF with the pattern number
// (the fill index less 2), the size (above 63 taken as 64) and a pen per pixel (a pen above the
// highest sent as 1), in one request or continued over several; none for an index above 10 or in
// monochrome mode 2. The fill with the pattern then selects FT11 with the same number.
TEST(Hpgl2Document, RasterPatternsAreDefinedBeforeTheyFill) {
    struct Case {
        const char* name;
        std::int32_t mode;
        std::vector<std::vector<std::int32_t>> requests;
        std::string defined;
    };
    const std::vector<Case> cases = {
        {"one request", 1, {{3, 2, 2, 1, 0, 0, 1}}, "RF1,2,2,1,0,0,1;"},
        {"continued", 1, {{5 | 256, 2, 1, 1}, {5, 0}}, "RF3,2,1,1,0;"},
        {"a pen above the highest", 1, {{4, 1, 1, 999}}, "RF2,1,1,1;"},
        {"large sides", 1, {{6, 80, 64}}, "RF4,64,64;"},
        {"an index above 10", 1, {{11, 1, 1, 1}}, ""},
        {"monochrome mode 2", 2, {{3, 1, 1, 1}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Driver d(&HP2DRV, "pattern.plt", Options(0, c.mode));
        d.Open(93);
        d.Begin();
        const std::size_t start = d.Output().size();
        for (const auto& words : c.requests) d.RawRequest(kernel::RequestWord(11, 2, 0), words);
        d.End();
        const std::string out = d.Output().substr(start);
        if (c.defined.empty())
            EXPECT_EQ(out.find("RF"), std::string::npos) << out;
        else
            EXPECT_EQ(out.substr(0, c.defined.size()), c.defined) << out;
    }
}

TEST(Hpgl2Document, MarkersAsStrokes) {
    // Marker 8 is the plus and the cross; a marker above 8 is the dot square.
    for (int p : {8, 12}) {
        Driver d(&HP2DRV, "marker.plt", Options(0, 0));
        d.Open(93);
        const float base = 7800.0f;
        d.Begin();
        Move(d, base, 100.2f, 100.2f);
        d.Request(8, 0, p);
        d.End();
        const std::string out = d.Output();
        // Marker size 80: half 40, step 20, the grid from (60, 60). The plus and the cross take
        // three relative moves between their strokes; the square none.
        const std::string body = out.substr(out.find("PW.2") + 4);
        if (p == 8) {
            EXPECT_EQ(body.rfind("PA100,60PE7_?d", 0), 0u) << body;
            EXPECT_EQ(std::count(body.begin(), body.end(), '<'), 3) << body;
        } else {
            EXPECT_EQ(body.rfind("PA80,80PE7_Oa", 0), 0u) << body;
            EXPECT_EQ(std::count(body.begin(), body.end(), '<'), 0) << body;
        }
    }
}

TEST(Hpgl2Document, LabelAndArc) {
    const float base = 7800.0f;
    {
        Driver d(&HP2DRV, "label.plt", Options(0, 0));
        d.Open(93);
        d.Begin();
        d.Point9(100.2f / base, 140.2f / base);
        d.Point5(200.2f / base, 100.2f / base);
        Move(d, base, 100.2f, 100.2f);
        d.Text("AB");
        d.End();
        EXPECT_NE(d.Output().find("SP1LTPW.2PA100,100SD1,4,2,1,5,0,6,0,7,48SSSI.084,.05DI100.0,.0ES.045SLLBAB\x07"),
                  std::string::npos)
            << d.Output();
    }
    {
        Driver d(&HP2DRV, "arc.plt", Options(0, 0));
        d.Open(93);
        d.Begin();
        d.Point9(200.2f / base, 100.2f / base);
        d.Point5(200.2f / base, 200.2f / base);
        Move(d, base, 300.2f, 100.2f);
        d.Request(8, 8, 0);
        d.End();
        EXPECT_NE(d.Output().find("SP1LTPW.2PA300,100PDAA200,100,90.0,5.0;"), std::string::npos) << d.Output();
    }
}

TEST(Hpgl2Faults, AFailedWriteIsAnsweredInTheStatus) {
    Driver d(&HP2DRV, "fail.plt", Options(0, 0));
    files::ByteStreamHooks& hooks = files::byte_stream_hooks();
    const auto kept = hooks.write;
    hooks.write = [](int, const void*, unsigned long) -> long {
        errno = ENOSPC;
        return -1;
    };
    d.Open(93);
    hooks.write = kept;
    EXPECT_EQ(d.Status(), DriverErrorWord(23, 2));
    EXPECT_EQ(d.Status(), DriverErrorWord(23, 2));
    Driver e(&HP2DRV, "good.plt", Options(0, 0));
    e.Open(93);
    EXPECT_EQ(e.Status(), 0);
}

TEST(Hpgl2Readers, Hp2xxReadsThePlot) {
    if (!testing::HaveTool("hp2xx")) {
        if (std::getenv("CI") != nullptr && std::string(std::getenv("CI")) == "true") FAIL() << "hp2xx missing";
        GTEST_SKIP() << "hp2xx not installed";
    }
    Driver d(&HP2DRV, "read.plt", Options(3, 1));
    d.Open(93);
    const float base = 11200.0f;
    d.Begin();
    d.Request(11, 0, 0, {2});
    Move(d, base, 100.2f, 200.2f);
    Draw(d, base, 110.2f, 200.2f);
    Draw(d, base, 110.2f, 190.2f);
    d.End();
    d.Request(8, 4, 255);
    const std::string png = d.Path() + ".png";
    const std::string command = "hp2xx -m png -f " + png + " " + d.Path() + " > " + png + ".log 2>&1";
    std::system(command.c_str());
    EXPECT_TRUE(testing::Exists(png)) << testing::ReadFile(png + ".log");
    const std::string log = testing::ReadFile(png + ".log");
    EXPECT_NE(log.find("(100, 190)"), std::string::npos) << log;
    EXPECT_NE(log.find("(110, 200)"), std::string::npos) << log;
}

// A shaded and a patterned fill on one page: the pattern is defined before FT11 selects it, and
// hp2xx reads the page.
TEST(Hpgl2Readers, Hp2xxReadsShadedAndPatternedFills) {
    if (!testing::HaveTool("hp2xx")) {
        if (std::getenv("CI") != nullptr && std::string(std::getenv("CI")) == "true") FAIL() << "hp2xx missing";
        GTEST_SKIP() << "hp2xx not installed";
    }
    Driver d(&HP2DRV, "fills.plt", Options(3, 1));
    d.Open(93);
    const float base = 11200.0f;
    d.Begin();
    d.Request(11, 0, 0, {2});
    auto square = [&](float x, std::int32_t fill) {
        d.Request(8, 11, fill);
        Move(d, base, x, 100.2f);
        Draw(d, base, x + 50.0f, 100.2f);
        Draw(d, base, x + 50.0f, 150.2f);
        Draw(d, base, x, 150.2f);
        d.Request(8, 11, 0);
    };
    square(100.2f, 130);
    d.RawRequest(kernel::RequestWord(11, 2, 0), {4, 2, 2, 1, 0, 0, 1});
    square(200.2f, 4);
    d.End();
    d.Request(8, 4, 255);
    const std::string out = d.Output();
    const std::size_t defined = out.find("RF2,2,2,1,0,0,1;"), used = out.find("FT11,2");
    ASSERT_NE(used, std::string::npos) << out;
    EXPECT_LT(defined, used) << out;
    EXPECT_NE(out.find("FT10,"), std::string::npos) << out;
    const std::string png = d.Path() + ".png";
    const std::string command = "hp2xx -m png -f " + png + " " + d.Path() + " > " + png + ".log 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << testing::ReadFile(png + ".log");
    EXPECT_TRUE(testing::Exists(png)) << testing::ReadFile(png + ".log");
    const std::string log = testing::ReadFile(png + ".log");
    EXPECT_NE(log.find("(100, 100)"), std::string::npos) << log;
    EXPECT_NE(log.find("(250, 150)"), std::string::npos) << log;
}

TEST(Hpgl2Entries, InstalledAsType93) {
    InstallDriverEntries();
    EXPECT_EQ(kernel::DriverEntryOf(93), &HP2DRV);
}

}  // namespace
}  // namespace kalbro::graphics::drivers
