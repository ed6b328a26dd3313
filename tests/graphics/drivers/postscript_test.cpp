// The PostScript device through its entry: the header and prolog of each page geometry, the
// document edges, the drawing requests' edge cases as golden fragments, the faults it guards
// against, its tables, and Ghostscript reading every file a test writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <regex>
#include <sstream>

#include "driver_harness.h"
#include "files/byte_stream.h"
#include "graphics/drivers/device_tables.h"
#include "graphics/drivers/postscript_driver.h"
#include "graphics/drivers/postscript_fonts.h"
#include "graphics/drivers/postscript_prolog.h"
#include "test_sheet.h"

namespace kalbro::graphics::drivers {
namespace {

using testing::Driver;
using testing::ExpectGhostscriptReads;
using testing::ExpectGolden;
using testing::PageBody;

// Options 2 to 5 of the open: showpage off, colour, paper code, pattern resolution.
std::vector<std::int32_t> Options(std::int32_t paper, bool colour, std::int32_t noShowpage = 0,
                                  std::int32_t resolution = 0) {
    // The first word stays 0 here; the refused-descriptor test below puts a file descriptor in
    // that place. For example, Options(1, true) gives 0, 0, 1, 1, 0: showpage on, colour, A4
    // portrait, resolution left at its default.
    return {0, noShowpage, colour ? 1 : 0, paper, resolution};
}

// The same request with 0 in place of 255 starts another page. With 255 the trailer is written, so
// checks on the box or the page count must come after this call.
void EndDocument(Driver& d) { d.Request(8, 4, 255); }

TEST(PostScriptDocument, HeaderAndPrologOfEachPageGeometry) {
    struct Case {
        const char* golden;
        std::int32_t paper;
        bool colour;
    };
    const Case cases[] = {{"ps_grey_a4_landscape.ps", 0, false},
                          {"ps_grey_a4_portrait.ps", 1, false},
                          {"ps_colour_a4_landscape.ps", 0, true},
                          {"ps_colour_a4_portrait.ps", 1, true},
                          {"ps_colour_a3_portrait.ps", 3, true}};
    // Nothing is drawn between the open and the end, so a golden changes when the header, the
    // prolog, the page set-up or the trailer changes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        Driver d(&EPSDRV, c.golden, Options(c.paper, c.colour));
        d.Open(90);
        EndDocument(d);
        ExpectGolden(c.golden, d.Output());
        ExpectGhostscriptReads(d.Path());
    }
}

TEST(PostScriptDocument, OpenEdgeCases) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> options;
        std::vector<std::string> present, absent;
    };
    // A short option list counts as zeros from its end on. Resolution 0 stands for 150, as PxR is
    // then 300 / 150, while 300 gives 300 / 300. The creation date is compared as fixed text, so
    // the first case passes only when the driver is given that same time.
    const std::vector<Case> cases = {
        {"all option words 0",
         {},
         {"{/gpag save def 20 816 translate -90 rotate\n", "PgEnd{gpag restore showpage}def\n", "/Gv{setgray}def",
          "/PxR 300 150 div def", "/Upl 5 array def/rpat 1024 string def\n", "%%Creator: QUELM(ZOPL-F)\n", "%%For: ?\n",
          "%%CreationDate: Sun Dec 27 04:55:06 2026\n", "%%Page: ? 1\nPgSta\n0 SlC 0 SlJ 2.613 SmL\n"},
         {"/RGB"}},
        {"portrait, no showpage",
         {0, 1, 0, 1},
         {"{/gpag save def 20 25 translate\n", "PgEnd{gpag restore}def"},
         {"-90 rotate"}},
        {"colour device",
         {0, 0, 1},
         {"/RGB{setrgbcolor}def", "/Urp [15{1024 string}repeat]def/Upl 5 array def\n/rpat/gpat/bpat", "/ncr exch def",
          "/ncg exch def", "/ncb exch def"},
         {"/Gv{"}},
        {"pattern resolution 300", {0, 0, 0, 0, 300}, {"/PxR 300 300 div def"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Driver d(&EPSDRV, "open.ps", c.options);
        d.Open(90);
        // The document is not ended here: what the cases look for, the set-up of page 1 included,
        // has to be there after the open alone.
        const std::string text = d.Output();
        for (const std::string& s : c.present) EXPECT_NE(text.find(s), std::string::npos) << s;
        for (const std::string& s : c.absent) EXPECT_EQ(text.find(s), std::string::npos) << s;
        // The search is cut to the part from /UnP on, because the order of the names matters there
        // and not in the rest of the prolog. If /UnP were absent, substr would throw and the test
        // would fail.
        const std::string colour = text.substr(text.find("/UnP"), 2000);
        // The size is tested first, since the shorter option lists have no word 2 to read.
        if (c.options.size() > 2 && c.options[2] == 1) {
            EXPECT_LT(colour.find("ncr"), colour.find("ncg"));
        }
    }
}

// The open starts page 1 and the two requests with 0 start pages 2 and 3. The end closes page 3
// without starting a fourth.
TEST(PostScriptDocument, PagesAndTrailer) {
    Driver d(&EPSDRV, "pages.ps");
    d.Open(90);
    d.Request(8, 4, 0);
    d.Request(8, 4, 0);
    EndDocument(d);
    const std::string text = d.Output();
    for (int page = 1; page <= 3; ++page)
        EXPECT_NE(text.find("%%Page: ? " + std::to_string(page) + "\nPgSta\n0 SlC 0 SlJ 2.613 SmL\n"),
                  std::string::npos);
    int ends = 0;
    // The line break in the search text keeps the definition in the prolog out of the count: there
    // PgEnd is followed by a brace.
    for (std::size_t at = text.find("PgEnd\n"); at != std::string::npos; at = text.find("PgEnd\n", at + 1)) ++ends;
    EXPECT_EQ(ends, 3);
    // No drawing was made, so the box in the trailer is four zeros.
    EXPECT_NE(text.find("PgEnd\n%%Trailer\nZo$End Zo$Ps restore\n%%BoundingBox: 0 0 0 0\n%%Pages: 3\n"),
              std::string::npos);
    // The text compared is 11 characters long, line break included, which proves that nothing
    // follows the page count in the file.
    EXPECT_EQ(text.substr(text.size() - 11), "%%Pages: 3\n");
    ExpectGhostscriptReads(d.Path());
}

TEST(PostScriptDocument, CapabilityAnswer) {
    Driver d(&EPSDRV, "cap.ps", Options(1, false));
    d.Open(90);
    EXPECT_EQ(kernel::Requests().Exchange(6), 683);
    // Fills the shared words with a marker that is not among the expected answers, so that a word
    // still holding -7 afterwards is one the inquiry did not write.
    kernel::Requests().words.fill(-7);
    kernel::RequestArea& a = d.Inquiry(1, {30, 0, 0});
    // Element 0 is the answer in word 1, hence the i - 1 below. Words 25 and 81 must keep the
    // marker: the answer ends at word 24 and no real replies are given.
    const std::vector<std::int32_t> want = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 33, 20, 1, 3, 1, 255, 1, 2, 5, 0, 1, 0};
    for (int i = 1; i <= 24; ++i) EXPECT_EQ(a.Word(i), want[static_cast<std::size_t>(i - 1)]) << i;
    EXPECT_EQ(a.Word(25), -7);
    EXPECT_EQ(a.Word(81), -7);
    // The marker is not filled in again, so word 83 must have been left alone by both inquiries.
    // The real replies are the drawable sides divided by the shorter one, for A4 portrait 555 /
    // 555 and 791 / 555.
    kernel::RequestArea& b = d.Inquiry(1, {0, 0, 2});
    EXPECT_FLOAT_EQ(b.RealReply(1), 1.0f);
    EXPECT_FLOAT_EQ(b.RealReply(2), 791.0f / 555.0f);
    EXPECT_EQ(b.Word(83), -7);
}

// Paper sizes: the drawable size and the device size of the shorter side (the device
// description's real 4 is s / 300 x 0.0254).
TEST(PostScriptDocument, PaperSizes) {
    // F is the drawable width and E the height as the driver sees them, in points of 1/72 inch, so
    // landscape has the larger one first. s is the shorter side at 300 units to the inch, cut to a
    // whole number: 555 x 300 / 72 = 2312.5 gives 2312, and 91 gives 379.
    struct Case {
        const char* what;
        std::vector<std::int32_t> options;
        float F, E, s;
        bool landscape;
    };
    // Codes outside 0 to 3 still give a page: 7 acts like 0, and -1 like 3. A size in millimetres
    // replaces that of the paper code but keeps its orientation. 100 mm is 283 whole points, and
    // less a margin of 20 on both sides that leaves 243; 50 mm is 141, less 25 twice, 91.
    const Case cases[] = {
        {"A4 portrait", {0, 0, 0, 1}, 555, 791, 2312, false},
        {"A4 landscape", {}, 791, 555, 2312, true},
        {"A3 landscape", {0, 0, 0, 2}, 1140, 801, 3337, true},
        {"A3 portrait", {0, 0, 0, 3}, 801, 1140, 3337, false},
        {"paper code 7", {0, 0, 0, 7}, 791, 555, 2312, true},
        {"paper code -1", {0, 0, 0, -1}, 801, 1140, 3337, false},
        {"100 x 50 mm", {0, 0, 0, 1, 0, 100, 50}, 243, 91, 379, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Driver d(&EPSDRV, "paper.ps", c.options);
        d.Open(90);
        kernel::RequestArea& a = d.Inquiry(1, {0, 0, 4});
        // Both replies are relative to the shorter side, so one of them is 1 in either
        // orientation. Real 4 is that side in metres: for A4, 2312 / 300 inches x 0.0254 is about
        // 0.1957.
        const float m = std::min(c.F, c.E);
        EXPECT_FLOAT_EQ(a.RealReply(1), c.F / m);
        EXPECT_FLOAT_EQ(a.RealReply(2), c.E / m);
        EXPECT_FLOAT_EQ(a.RealReply(4), c.s / 300.0f * 0.0254f);
        EXPECT_EQ(d.Output().find("-90 rotate") != std::string::npos, c.landscape);
    }
}

// The trailer box: lower bounds rounded down and upper bounds up, in both orientations, so that
// Ghostscript's box of the drawing lies inside it.
TEST(PostScriptDocument, BoundingBoxIsRoundedOutward) {
    struct Case {
        const char* what;
        std::int32_t paper;
        int x, y;  // the far corner of the drawing, in device units
        const char* box;
    };
    // A device unit is 72 / 300 = 0.24 point. In portrait the corner lies at 20 + 2312 x 0.24 =
    // 574.88 and 25 + 3295 x 0.24 = 815.8, which round up to 575 and 816. In landscape the long
    // side runs down from 816 to 25.2, which rounds down to 25.
    const Case cases[] = {{"portrait", 1, 2312, 3295, "%%BoundingBox: 20 25 575 816\n"},
                          {"landscape", 0, 3295, 2312, "%%BoundingBox: 20 25 575 817\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One cell of a cell array at one device unit per dot spans the drawing.
        Driver d(&EPSDRV, "box.ps", Options(c.paper, false, 0, 300));
        d.Open(90);
        d.Begin();
        // The order matters: 11 4 opens the array with its origin, its 1 by 1 cells and the cell
        // size, 11 6 brings the colour of the cell, and 11 5 closes it.
        d.RawRequest(kernel::RequestWord(11, 4, 0), {0, 0, 1, 1, static_cast<int>(c.x), static_cast<int>(c.y)});
        d.RawRequest(kernel::RequestWord(11, 6, 0), {0, 0, 3});
        d.RawRequest(kernel::RequestWord(11, 5, 0));
        d.End();
        // The box is known only when the drawing is complete and is written in the trailer, so the
        // document has to be ended before the output is searched.
        EndDocument(d);
        ExpectGhostscriptReads(d.Path());
        EXPECT_NE(d.Output().find(c.box), std::string::npos) << testing::From(d.Output(), "%%Trailer");
    }
}

// The edge cases of the drawing requests, each a fragment of the page body.
TEST(PostScriptDrawing, EdgeCases) {
    using Draw = std::function<void(Driver&)>;
    struct Case {
        const char* name;
        Draw draw;
    };
    // Coordinates are fractions of the shorter side, which is 2312 units on A4 portrait, the paper
    // the cases are run with. 100 * u is therefore device unit 100; on other paper the numbers in
    // the goldens would shift.
    const float u = 1.0f / 2312.0f;  // one device unit
    const std::vector<Case> cases = {
        {"polyline of 3 points",
         [u](Driver& d) {
             d.MoveTo(100 * u, 100 * u);
             d.LineTo(200 * u, 100 * u);
             d.LineTo(200 * u, 300 * u);
         }},
        {"polyline of 250 points",
         [u](Driver& d) {
             // The move counts as the first point, so 249 lines follow it. The last x is 10 + 4 x
             // 249 = 1006, well inside the page.
             d.MoveTo(10 * u, 10 * u);
             for (int i = 1; i < 250; ++i)
                 d.LineTo(static_cast<float>(10 + 4 * i) * u, static_cast<float>(10 + (i % 7)) * u);
         }},
        {"polyline of 600 points",
         [u](Driver& d) {
             // The move and 599 lines make 600 points. The smaller step of 2 units keeps the last
             // x at 1208, still on the page.
             d.MoveTo(10 * u, 10 * u);
             for (int i = 1; i < 600; ++i)
                 d.LineTo(static_cast<float>(10 + 2 * i) * u, static_cast<float>(10 + (i % 3)) * u);
         }},
        {"line after a move continues with GpR; line type 2 strokes and starts anew",
         [u](Driver& d) {
             d.MoveTo(10 * u, 10 * u);
             d.LineTo(50 * u, 10 * u);
             d.MoveTo(10 * u, 30 * u);
             d.LineTo(50 * u, 30 * u);
             // Comes while the path of the two lines above may still be pending, so the fragment
             // shows that path stroked before the new type takes effect.
             d.Request(8, 1, 2);
             d.MoveTo(10 * u, 50 * u);
             d.LineTo(50 * u, 50 * u);
             d.MoveTo(10 * u, 70 * u);
             d.LineTo(50 * u, 70 * u);
         }},
        {"short solid segment stretched, zero length a horizontal stroke",
         [u](Driver& d) {
             d.Request(8, 2, 255);
             d.MoveTo(100 * u, 100 * u);
             // This segment is 3 units long, while the next one has both ends at the same point.
             d.LineTo(103 * u, 100 * u);
             d.MoveTo(200 * u, 200 * u);
             d.LineTo(200 * u, 200 * u);
         }},
        {"colour: the current colour writes nothing; a change writes the pending path first",
         [u](Driver& d) {
             d.Request(11, 0, 0, {1});
             d.MoveTo(10 * u, 10 * u);
             d.LineTo(50 * u, 10 * u);
             d.Request(11, 0, 0, {2});
             // There is no move after the colour change: this line must start at 50, 10, the point
             // reached before the pending path was written out.
             d.LineTo(50 * u, 50 * u);
         }},
        {"redefining the current colour sends it at once",
         [u](Driver& d) {
             d.Request(11, 0, 0, {2});
             d.MoveTo(10 * u, 10 * u);
             d.LineTo(50 * u, 10 * u);
             // The first value is the index the table starts at, followed by red, green and blue.
             // Index 2 is the colour in use, with a line still pending in its old value.
             d.Request(11, 1, 0, {2, 10, 20, 30});
         }},
        {"line types 6 and 5, back to 1",
         [u](Driver& d) {
             d.Request(8, 1, 6);
             d.Request(8, 1, 5);
             // The width changes while type 5 is in force. No line is drawn in this case, so the
             // fragment holds just what the attribute requests themselves write.
             d.Request(12, 3, 20);
             d.Request(8, 1, 1);
         }},
        {"text escapes and octal codes",
         [u](Driver& d) {
             d.Request(8, 13, 1);
             d.MoveTo(100 * u, 100 * u);
             d.Point5(160 * u, 100 * u);
             d.Point9(100 * u, 130 * u);
             // Parentheses and the backslash have a meaning inside a PostScript string and need a
             // backslash before them. The last character is code 200, written in octal as 310.
             d.Text("(a)\\\xc8");
         }},
        {"character set 4 in font 1 and in font 18",
         [u](Driver& d) {
             d.Request(8, 12, 4);
             // Text, character set and position are the same in both passes, so what differs
             // between the two texts comes from the font.
             for (int font : {1, 18}) {
                 d.Request(8, 13, font);
                 d.MoveTo(100 * u, 100 * u);
                 d.Point5(130 * u, 100 * u);
                 d.Point9(100 * u, 130 * u);
                 d.Text("[x");
             }
         }},
        {"two left-justified texts: the second with Gtx2",
         [u](Driver& d) {
             d.MoveTo(100 * u, 100 * u);
             d.Point5(160 * u, 100 * u);
             d.Point9(100 * u, 130 * u);
             d.Text("ab");
             // No move comes before the second text: it starts at 160, 100, where the first one's
             // base line ended. Both of its points are shifted by the same 60 units. A move in
             // between would defeat the case.
             d.Point5(220 * u, 100 * u);
             d.Point9(160 * u, 130 * u);
             d.Text("cd");
         }},
        {"justified text",
         [u](Driver& d) {
             d.Request(4, 4, 0, {0.5f});
             d.Request(4, 7, 0, {0.8f, 1.0f});
             d.MoveTo(100 * u, 100 * u);
             d.Point5(160 * u, 100 * u);
             d.Point9(100 * u, 130 * u);
             d.Text("ab");
         }},
        {"the first text in font 7 defines font 4 and the outline on one line",
         [u](Driver& d) {
             d.Request(8, 13, 7);
             d.MoveTo(100 * u, 100 * u);
             d.Point5(160 * u, 100 * u);
             d.Point9(100 * u, 130 * u);
             d.Text("ab");
         }},
        {"marker 12 as type 0, a small size as 14.7",
         [u](Driver& d) {
             // The position is set once and all three markers share it. The sizes are set between
             // them: 0.001 applies to marker 3, and 0.02 to marker 5.
             d.MoveTo(100 * u, 100 * u);
             d.Request(8, 0, 12);
             d.Request(4, 6, 0, {0.001f});
             d.Request(8, 0, 3);
             d.Request(4, 6, 0, {0.02f});
             d.Request(8, 0, 5);
         }},
        {"arcs",
         [u](Driver& d) {
             // Start, end and centre come as the current point, Point5 and Point9. The first arc
             // is a quarter with radius 100 and a line goes on from it. The second starts and ends
             // at one point, 50 units from its centre. The third starts about 0.71 unit from its
             // centre, so its radius is under one unit.
             d.MoveTo(200 * u, 100 * u);
             d.Point5(100 * u, 200 * u);
             d.Point9(100 * u, 100 * u);
             d.Request(8, 8, 0);
             d.LineTo(100 * u, 300 * u);
             d.MoveTo(300 * u, 100 * u);
             d.Point5(300 * u, 100 * u);
             d.Point9(250 * u, 100 * u);
             d.Request(8, 9, 1);
             d.MoveTo(400 * u, 100 * u);
             d.Point5(300 * u, 100 * u);
             d.Point9(400.5f * u, 100.5f * u);
             d.Request(8, 8, 0);
         }},
        {"fills: solid, hatch, user pattern",
         [u](Driver& d) {
             for (int code : {1, 131, 3}) {
                 // The pattern must be defined before it is selected. The words are its number 3,
                 // then 2 columns, 2 rows and the four cells 2, 0, 0, 2. The corners follow as
                 // lines without a move, and fill code 0 closes the area.
                 if (code == 3) d.RawRequest(kernel::RequestWord(11, 2, 0), {3, 2, 2, 2, 0, 0, 2});
                 d.Request(8, 11, code);
                 d.LineTo(100 * u, 100 * u);
                 d.LineTo(200 * u, 100 * u);
                 d.LineTo(150 * u, 200 * u);
                 d.Request(8, 11, 0);
             }
         }},
        {"cell array and pixel rows",
         [u](Driver& d) {
             d.RawRequest(kernel::RequestWord(11, 4, 0), {10, 20, 2, 2, 4, 4});
             // Row 1 is sent before row 0, so the driver has to place rows by their index and not
             // by their order of arrival. After 11 5 the same request stands outside an array, and
             // its first two words are then a position, 50, 60.
             d.RawRequest(kernel::RequestWord(11, 6, 0), {0, 1, 2, 3});
             d.RawRequest(kernel::RequestWord(11, 6, 0), {0, 0, 4, 5});
             d.RawRequest(kernel::RequestWord(11, 5, 0));
             d.RawRequest(kernel::RequestWord(11, 6, 0), {50, 60, 1, 2, 3});
             d.Inquiry(7);
         }},
        {"escapes: cap, join and miter limit",
         [u](Driver& d) {
             // The data of an escape goes into the shared request area before the inquiry that
             // carries its number: integers from word 1, reals from word 81. Set after the call,
             // they would come too late.
             kernel::Requests().Word(1) = 5;
             d.Inquiry(9, {2335, 1});
             kernel::Requests().Word(1) = 1;
             kernel::Requests().SetRealWord(81, 3.5f);
             d.Inquiry(9, {2336, 1, 0, 1});
         }},
    };
    for (bool colour : {false, true}) {
        // The fragments of all cases are joined into one golden for each colour mode, under a
        // heading with the case name. Adding, renaming or moving a case therefore changes both
        // golden files.
        std::string all;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // A new driver for each case keeps line type, colour, font and pending path from
            // leaking into the next. The file name is the same throughout a colour mode, so
            // Ghostscript has to read the file before the next case begins.
            Driver d(&EPSDRV, std::string("edge_") + (colour ? "colour" : "grey") + ".ps", Options(1, colour));
            d.Open(90);
            d.Begin();
            c.draw(d);
            d.End();
            EndDocument(d);
            all += std::string("== ") + c.name + "\n" + PageBody(d.Output());
            ExpectGhostscriptReads(d.Path());
        }
        ExpectGolden(colour ? "ps_edge_cases_colour.txt" : "ps_edge_cases_grey.txt", all);
    }
}

// Dash arrays never hold a negative element: the dash length is at least the line width (two
// widths for type 7), which Ghostscript would otherwise refuse with a rangecheck.
TEST(PostScriptDrawing, DashArraysAreNeverNegative) {
    for (int type : {3, 5, 7}) {
        SCOPED_TRACE(type);
        Driver d(&EPSDRV, "dash.ps", Options(1, false));
        d.Open(90);
        d.Begin();
        d.Request(8, 2, 255);
        d.Request(8, 1, type);
        // The width is set after the type, so the dash length has to follow a later change of
        // width too. At width 1 the line is 12 units wide, which gives the limits below: 12, and
        // 24 for type 7.
        d.Request(12, 3, 1);
        d.MoveTo(0.1f, 0.1f);
        d.LineTo(0.5f, 0.1f);
        d.End();
        EndDocument(d);
        // The match results point into this string, so it must stay alive and unchanged until m
        // has been read.
        const std::string body = PageBody(d.Output());
        std::smatch m;
        ASSERT_TRUE(std::regex_search(body, m, std::regex(std::to_string(type) + R"( (\d+) Ldef)"))) << body;
        EXPECT_GE(std::stoi(m[1]), type == 7 ? 24 : 12);
        ExpectGhostscriptReads(d.Path());
    }
}

TEST(PostScriptDrawing, LowerBoundsOfPatternsAndColourTables) {
    Driver d(&EPSDRV, "bounds.ps", Options(1, true));
    d.Open(90);
    d.Begin();
    // A pattern without columns is ignored: its fill is no fill.
    d.RawRequest(kernel::RequestWord(11, 2, 0), {4, 0, 3, 1, 1, 1});
    // Selects the pattern number that was just refused. The outline is still sent in full, to show
    // that neither a pattern definition nor a fill comes out of it.
    d.Request(8, 11, 4);
    d.LineTo(0.1f, 0.1f);
    d.LineTo(0.2f, 0.1f);
    d.LineTo(0.2f, 0.2f);
    d.Request(8, 11, 0);
    // A colour table from -2: the entries below 0 are skipped, entry 0 takes the third triple.
    d.Request(11, 1, 0, {-2, 1, 1, 1, 2, 2, 2, 0, 0, 255});
    // Triple 1 belongs to entry -2, triple 2 to -1 and triple 3, which is 0, 0, 255, to entry 0.
    // Selecting entry 0 writes it scaled to 1, hence 0 0 1 RGB.
    d.Request(11, 0, 0, {0});
    d.End();
    EndDocument(d);
    const std::string body = PageBody(d.Output());
    EXPECT_EQ(body.find("Fudf"), std::string::npos);
    EXPECT_EQ(body.find("UdP"), std::string::npos);
    EXPECT_NE(body.find("0 0 1 RGB\n"), std::string::npos) << body;
    ExpectGhostscriptReads(d.Path());
}

TEST(PostScriptOutput, FailuresAreAnswered) {
    // A descriptor the byte layer did not open is refused: nothing is written, the status says so.
    {
        const std::string path = testing::TempFolder() + "/other.txt";
        testing::WriteFile(path, "");
        // Opened through the C library and not through the byte layer, so the descriptor is valid
        // for the system but unknown to the driver's output.
        std::FILE* other = std::fopen(path.c_str(), "w");
        ASSERT_NE(other, nullptr);
        Driver d(&EPSDRV, "refused.ps", {::fileno(other)}, false);
        d.Open(90);
        d.Begin();
        d.MoveTo(0.1f, 0.1f);
        d.LineTo(0.2f, 0.2f);
        d.End();
        EXPECT_NE(d.Status(), 0);
        std::fclose(other);
        EXPECT_EQ(testing::ReadFile(path), "");
    }
    // A failed write: the status answers it once the buffer is written out.
    {
        Driver d(&EPSDRV, "write.ps");
        d.Open(90);
        EXPECT_EQ(d.Status(), 0);
        // Behaves like a write to a full disk: -1 with errno set. It is put in place after the
        // open has succeeded, so the failure falls on the drawing.
        files::byte_stream_hooks().write = [](int, const void*, unsigned long) -> long {
            errno = ENOSPC;
            return -1;
        };
        d.Begin();
        d.MoveTo(0.1f, 0.1f);
        d.LineTo(0.2f, 0.2f);
        d.End();
        // The hook is shared by the whole program and would make later tests fail if it stayed.
        // The status is asked for after its removal, and twice: the error must be remembered, and
        // reading it must not clear it.
        files::byte_stream_hooks().write = nullptr;
        EXPECT_EQ(d.Status(), 232);
        EXPECT_EQ(d.Status(), 232);
    }
}

TEST(PostScriptTables, FontsNationalSetsColoursAndPatterns) {
    EXPECT_EQ(kPostScriptFonts.size(), 20u);
    EXPECT_EQ(kPostScriptFonts[0].entry, "/Courier /GfA ");
    EXPECT_EQ(kPostScriptFonts[7].entry, "/GfH ");
    // The national replacements as the PostScript driver writes them (octal), row by row.
    const char* octal[10] = {"- - - 306 330 305 - - 346 370 345 257",
                             "- 244 - 304 326 305 - - 344 366 345 257",
                             "- - 247 304 326 334 - - 344 366 374 337",
                             "243 - 340 260 347 247 - - 351 371 350 250",
                             "243 - - - - - - - - - - 257",
                             "243 - 247 260 347 351 - 371 340 362 350 354",
                             "243 - 247 241 321 277 - - 260 361 347 -",
                             "- - 247 303 307 325 - - 343 347 365 260",
                             "247 - - 306 330 305 - - 346 370 345 -",
                             "- 244 311 304 326 305 334 351 344 366 345 374"};
    // Row 0 belongs to set 2, hence set - 2. A dash means that the set leaves the character as it
    // is, for which the function answers 0. In the first row 306 is octal for 198.
    for (int set = 2; set <= 11; ++set) {
        std::istringstream in(octal[set - 2]);
        for (std::size_t i = 0; i < 12; ++i) {
            std::string cell;
            in >> cell;
            const int want = cell == "-" ? 0 : std::stoi(cell, nullptr, 8);
            EXPECT_EQ(NationalReplacement(set, kNationalCharacters[i]), want) << set << " " << i;
        }
    }
    // The values are 30 x red + 59 x green + 11 x blue, not divided by 100: white is 255 x 100 =
    // 25500, pure red 255 x 30 = 7650, green 15045 and blue 2805.
    const int greys[16] = {25500, 0,    7650,  15045, 2805,  17850, 10455, 22695,
                           16475, 8925, 15143, 15587, 14163, 9620,  7502,  7890};
    for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(GreyValue(kDefaultColours[i]), greys[i]) << i;
    // Ppat: 26 patterns; 12..23 are the extended-pattern bitmaps with the last two swapped, 0..11
    // their inverses, 24 zeros and 25 ones.
    std::string prolog;
    for (const PrologEntry& e : PrologEntries()) prolog += e.text;
    // The entries contain ^ characters; one inside a hex string would keep the pattern below from
    // matching it.
    prolog.erase(std::remove(prolog.begin(), prolog.end(), '^'), prolog.end());
    std::vector<std::uint64_t> ppat;
    const std::regex hex("<([0-9a-f]{16})>");
    // Matches come in the order of the text, so the position in ppat is the pattern's index in the
    // prolog. Strings of exactly 16 lower-case digits are taken, 64 bits each.
    for (auto it = std::sregex_iterator(prolog.begin(), prolog.end(), hex); it != std::sregex_iterator(); ++it)
        ppat.push_back(std::stoull((*it)[1], nullptr, 16));
    // Stops the test here when the count is wrong, because the checks below index up to 25.
    ASSERT_EQ(ppat.size(), 26u);
    const std::uint64_t bitmaps[12] = {0x8850225088002200, 0xF8888888F8000200, 0x1028449244281001, 0x8F5020508F888888,
                                       0x08083E22E3223E08, 0x1C22418080804122, 0x1824428118244281, 0x8844221111224488,
                                       0x1F111111F1111111, 0xFF808080FF080808, 0x8850201008040205, 0x110A0408102040A0};
    for (int i = 0; i < 12; ++i) {
        // For i = 10 this takes bitmap 11, so pattern 22 is compared with bitmap 11 and pattern 23
        // with bitmap 10. Patterns 10 and 11 are the inverses of those two.
        const int bitmap = i == 10 ? 11 : (i == 11 ? 10 : i);
        EXPECT_EQ(ppat[static_cast<std::size_t>(12 + i)], bitmaps[bitmap]) << i;
        EXPECT_EQ(ppat[static_cast<std::size_t>(i)], ~ppat[static_cast<std::size_t>(12 + i)]) << i;
    }
    EXPECT_EQ(ppat[24], 0u);
    EXPECT_EQ(ppat[25], ~std::uint64_t{0});
}

// The re-encoding vector against Ghostscript's own ISO Latin-1 vector: only 128..138 (the accents
// the vector puts there) and 183 (bullet) may differ.
TEST(PostScriptTables, IsoLatin1VectorMatchesGhostscript) {
    KALBRO_NEED_TOOL("gs");
    const testing::ToolRun run =
        testing::RunTool("gs -q -dNODISPLAY -dSAFER -c \"ISOLatin1Encoding {==} forall quit\"");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> names = testing::Lines(run.out);
    ASSERT_EQ(names.size(), 256u);
    int differing = 0;
    for (int code = 32; code < 256; ++code) {
        // Codes 127 to 159 are left out of the comparison, as are the control codes below 32,
        // where the loop does not begin.
        if ((code >= 128 && code <= 159) || code == 127) continue;
        // Ghostscript prints names with a leading slash, and the driver's table holds them without
        // one.
        const std::string mine = "/" + std::string(IsoLatin1Name(code));
        // Both sides are pinned here, so a change in either vector is noticed and not just passed
        // over.
        if (code == 183) {
            EXPECT_EQ(mine, "/bullet");
            EXPECT_EQ(names[183], "/periodcentered");
            continue;
        }
        EXPECT_EQ(mine, names[static_cast<std::size_t>(code)]) << code;
        differing += mine != names[static_cast<std::size_t>(code)];
    }
    EXPECT_EQ(differing, 0);
}

// Checks that the full sheet is read without complaint, in landscape; how it looks is compared
// with golden pictures in picture_test.cpp.
TEST(PostScriptSheet, GhostscriptRendersTheTestSheet) {
    for (bool colour : {true, false}) {
        SCOPED_TRACE(colour ? "colour" : "grey");
        Driver d(&EPSDRV, colour ? "sheet_colour.ps" : "sheet_grey.ps", Options(0, colour));
        d.Open(90);
        testing::DrawTestSheet(d);
        EndDocument(d);
        ExpectGhostscriptReads(d.Path());
    }
}

}  // namespace
}  // namespace kalbro::graphics::drivers
