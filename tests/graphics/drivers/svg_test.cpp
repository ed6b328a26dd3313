// The SVG device through its entry: documents and page files, paths and arcs, fills and markers,
// texts, the faults it guards against, and xmllint and rsvg-convert reading every file a test
// writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>

#include "driver_harness.h"
#include "files/byte_stream.h"
#include "graphics/drivers/device_tables.h"
#include "graphics/drivers/svg_driver.h"
#include "test_sheet.h"

namespace kalbro::graphics::drivers {
namespace {

using testing::Driver;
using testing::ExpectGolden;
using testing::ExpectSvgReaders;

// Options 2 to 7: background, -, -, tile, width, height (mm).
std::vector<std::int32_t> Page(std::int32_t width = 0, std::int32_t height = 0, std::int32_t background = -1) {
    // The vector starts with option 1, so background sits at index 1, width at index 5 and height
    // at index 6. Zero sizes select the default 150 mm square; background -1 writes no rectangle,
    // while 0 paints a white one.
    return {0, background, 0, 0, 0, width, height};
}

// The parameter tells the two uses of request 8, 4 apart: 255 closes the document, while 0, as the
// page loops send it, goes on to a further page.
void EndDocument(Driver& d) { d.Request(8, 4, 255); }

// What a document holds after its title (and background).
std::string Body(const std::string& text) {
    // Text without a title comes back whole, so a broken header shows up in the golden comparison
    // instead of vanishing.
    const std::size_t at = text.find("</title>\n");
    // The 9 added below is the length of "</title>" plus its newline.
    if (at == std::string::npos) return text;
    std::string body = text.substr(at + 9);
    // A rectangle directly after the title is taken for the page background and its line dropped.
    // A drawing that itself began with a rect element would lose that line too.
    if (body.rfind("<rect", 0) == 0) body = body.substr(body.find('\n') + 1);
    return body;
}

// Searches each document for fragments instead of comparing it whole, so a case pins only the
// header parts it is about. The viewBox height stays 8191 and the width follows the page ratio:
// 8191 * 297 / 210 = 11584.4, written as 11584.
TEST(SvgDocument, PageSizesTitlesAndBackground) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> options;
        std::vector<std::string> texts;
        std::vector<std::string> present, absent;
    };
    const std::vector<Case> cases = {
        {"default page",
         Page(),
         {},
         {"<svg width=\"150mm\" height=\"150mm\" version=\"1.1\"\n     viewBox=\"0 0 8191 8191\""},
         {"<rect"}},
        {"A4 landscape", Page(297, 210), {}, {"viewBox=\"0 0 11584 8191\"", "<title>ZOPL-F SVG</title>\n"}, {}},
        {"white background",
         Page(0, 0, 0),
         {"", "Plot"},
         {"<title>Plot</title>\n<rect x=\"0\" y=\"0\" width=\"8191\" height=\"8191\" fill=\"#ffffff\" />\n"},
         {}},
        {"a title with markup",
         Page(),
         {"", "</title><script>x</script> & \xe9"},
         {"<title>&#60;/title&#62;&#60;script&#62;x&#60;/script&#62; &#38; &#233;</title>\n"},
         {"<script>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Driver d(&SVGDRV, "page.svg", c.options, true, c.texts);
        d.Open(95);
        EXPECT_EQ(kernel::Requests().Exchange(6), 33);
        // Opening alone must leave the output empty; the header comes later, once a page has
        // begun.
        EXPECT_EQ(d.Output(), "");
        d.Begin();
        d.End();
        EndDocument(d);
        const std::string text = d.Output();
        for (const std::string& s : c.present) EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
        for (const std::string& s : c.absent) EXPECT_EQ(text.find(s), std::string::npos) << s;
        ExpectSvgReaders(d.Path());
    }
}

TEST(SvgDocument, WholeDocument) {
    Driver d(&SVGDRV, "document.svg", Page(297, 210, 0));
    d.Open(95);
    d.Begin(3);
    d.MoveTo(0.1f, 0.1f);
    d.LineTo(0.5f, 0.1f);
    d.LineTo(0.5f, 0.6f);
    d.End();
    EndDocument(d);
    ExpectGolden("svg_document.svg", d.Output());
    ExpectSvgReaders(d.Path());
}

// Page files: the driver opens name.svg and then the names that follow; every page a complete
// document. The whole device text is the name, blanks included; after z the name grows, and a
// character outside 0-9, A-Z, a-z is followed by 0.
TEST(SvgDocument, PageFiles) {
    struct Case {
        const char* text;
        int pages;
        std::vector<std::string> files;
    };
    // Successors follow the order 0-9, A-Z, a-z. That gives 62 one-character endings, so "p0"
    // reaches "pz" on page 62 and page 63 has to grow to "pz0". With "zz" the growth comes at
    // once, and the added character then counts on from 0 to 1.
    const std::vector<Case> cases = {
        {"plot9", 3, {"plot9.svg", "plotA.svg", "plotB.svg"}},
        {"my plot", 2, {"my plot.svg", "my plou.svg"}},
        {"end.", 2, {"end..svg", "end0.svg"}},
        {"zz", 3, {"zz.svg", "zz0.svg", "zz1.svg"}},
        {"p0", 63, {"p0.svg", "p9.svg", "pA.svg", "pZ.svg", "pa.svg", "pz.svg", "pz0.svg"}},
    };
    // Device texts hold 40 characters: the names are relative to the test's folder.
    const testing::InFolder inside(testing::TempFolder());
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case gets its own short folder, p1, p2 and so on, which keeps the device text
        // within its limit and the file count per case separate.
        const std::string relative = "p" + std::to_string(++index);
        const std::string folder = testing::TempFolder() + "/" + relative;
        // Files left by an earlier run would be counted below, so the folder is emptied first.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Driver d(&SVGDRV, "unused.svg", Page(), false, {relative + "/" + c.text});
        d.Open(95);
        for (int page = 0; page < c.pages; ++page) {
            // The page break goes before every page except the first; the end of the document
            // closes the last one.
            if (page > 0) d.Request(8, 4, 0);
            d.Begin(page + 1);
            d.MoveTo(0.1f, 0.1f);
            d.LineTo(0.2f + 0.01f * static_cast<float>(page), 0.3f);
            d.End();
        }
        EndDocument(d);
        EXPECT_EQ(d.Status(), 0);
        int count = 0;
        // Walking the folder, not the list of expected names, also catches files that should not
        // be there and checks pages the list leaves out, such as most of the 63 in the "p0" case.
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            ++count;
            const std::string text = testing::ReadFile(entry.path().string());
            EXPECT_EQ(text.rfind("<?xml", 0), 0u) << entry.path();
            // The closing tag and its newline make 7 characters. Together with the count of "<svg
            // " this shows that the page was finished and holds one document.
            EXPECT_EQ(text.substr(text.size() - 7), "</svg>\n") << entry.path();
            int documents = 0;
            for (std::size_t at = text.find("<svg "); at != std::string::npos; at = text.find("<svg ", at + 1))
                ++documents;
            EXPECT_EQ(documents, 1) << entry.path();
        }
        EXPECT_EQ(count, c.pages);
        for (const std::string& f : c.files) {
            EXPECT_TRUE(testing::Exists(folder + "/" + f)) << f;
            // The readers run only on a file that exists, so a missing page is reported once by
            // the expectation above.
            if (testing::Exists(folder + "/" + f)) ExpectSvgReaders(folder + "/" + f);
        }
    }
}

// With no plot name in the device texts, both pages go to the same output. Two XML documents in a
// row are not one well-formed document, so the result is checked by text and not by the readers.
TEST(SvgDocument, DocumentsWithoutOwnFilesFollowEachOther) {
    Driver d(&SVGDRV, "stream.svg", Page());
    d.Open(95);
    d.Begin(1);
    d.End();
    d.Request(8, 4, 0);
    d.Begin(2);
    d.End();
    EndDocument(d);
    const std::string text = d.Output();
    EXPECT_EQ(std::count(text.begin(), text.end(), '<') > 0, true);
    EXPECT_NE(text.find("</svg>\n<?xml"), std::string::npos);
}

TEST(SvgDocument, CapabilityAndTextExtent) {
    Driver d(&SVGDRV, "cap.svg", Page(297, 210, -1));
    d.Open(95);
    // The filler -7 makes untouched words visible: an expected 0 must really have been written,
    // and word 25 must still hold -7 because the reply ends at word 24.
    kernel::Requests().words.fill(-7);
    kernel::RequestArea& a = d.Inquiry(1, {30, 0, 6});
    const std::vector<std::int32_t> want = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 33, 20, 1, 4, 0, 255, 1, 2, 0, 0, 0, 0};
    for (int i = 1; i <= 24; ++i) EXPECT_EQ(a.Word(i), want[static_cast<std::size_t>(i - 1)]) << i;
    EXPECT_EQ(a.Word(25), -7);
    // The expected values follow from the 297 x 210 mm page: the ratio is about 1.414, and 0.21 is
    // the height in metres.
    EXPECT_FLOAT_EQ(a.RealReply(1), 297.0f / 210.0f);
    EXPECT_FLOAT_EQ(a.RealReply(2), 1.0f);
    EXPECT_FLOAT_EQ(a.RealReply(4), 0.21f);
    EXPECT_FLOAT_EQ(a.RealReply(6), 50.0f);
    d.Request(8, 13, 1);
    kernel::RequestArea& b = kernel::Requests();
    b.exchange.fill(0);
    b.SetRealExchange(2, 2.0f);
    b.SetRealExchange(3, 4.0f);
    // The extent inquiry is put together by hand and sent to the driver entry directly. Its two
    // inputs lie in the exchange area and are overwritten by the results, both scaled by 0.791: 2
    // becomes 1.582 and 4 becomes 3.164.
    b.command = 256 * 5 + 64 + 10;
    std::int32_t kind = 4;
    SVGDRV(kind);
    EXPECT_FLOAT_EQ(b.RealExchange(2), 2.0f * 0.791f);
    EXPECT_FLOAT_EQ(b.RealExchange(3), 4.0f * 0.791f);
}

// The edge cases of lines, fills, markers and texts, as fragments of the document body.
TEST(SvgDrawing, EdgeCases) {
    using Draw = std::function<void(Driver&)>;
    struct Case {
        const char* name;
        Draw draw;
    };
    const float u = 1.0f / 8191.0f;  // one device unit
    // Sets up a text box before writing: start point, end of the baseline at 100 units per byte,
    // and a point 100 units above the start for the height. "A<B" thus spans 300 units. Control
    // bytes count towards the width as well.
    const auto text = [u](Driver& d, float x, float y, std::string_view s) {
        d.MoveTo(x * u, y * u);
        d.Point5((x + 100.0f * static_cast<float>(s.size())) * u, y * u);
        d.Point9(x * u, (y + 100.0f) * u);
        d.Text(s);
    };
    const std::vector<Case> cases = {
        {"a line from a point to itself",
         [u](Driver& d) {
             d.Request(8, 2, 255);
             d.MoveTo(100 * u, 100 * u);
             d.LineTo(100 * u, 100 * u);
         }},
        {"polyline of 250 points in one element",
         [u](Driver& d) {
             d.MoveTo(10 * u, 10 * u);
             // The pen-down points number 249, which with the starting point makes 250. The y
             // values cycle through three steps so that the points do not lie on one straight
             // line.
             for (int i = 1; i < 250; ++i)
                 d.LineTo(static_cast<float>(10 + 4 * i) * u, static_cast<float>(10 + (i % 3)) * u);
         }},
        {"more than 500 points: the next pen-up opens a new element",
         [u](Driver& d) {
             d.MoveTo(10 * u, 10 * u);
             // Passing 500 points does not split the running line; the pen-up after point 620 is
             // where the new element has to start.
             for (int i = 1; i < 620; ++i)
                 d.LineTo(static_cast<float>(10 + 2 * i) * u, static_cast<float>(10 + (i % 2)) * u);
             d.MoveTo(10 * u, 100 * u);
             d.LineTo(50 * u, 100 * u);
         }},
        {"styles, widths and dashes; a short dash clamped",
         [u](Driver& d) {
             for (int style : {2, 3, 4, 5}) {
                 d.Request(8, 1, style);
                 d.MoveTo(10 * u, static_cast<float>(100 * style) * u);
                 d.LineTo(50 * u, static_cast<float>(100 * style) * u);
                 d.LineTo(90 * u, static_cast<float>(100 * style + 30) * u);
             }
             d.Request(8, 2, 255);
             // The dash scale is given in tenths, so 1 means 0.1. Together with the widest line
             // this makes the dashes of style 3 short enough to be clamped.
             d.Request(12, 3, 1);
             d.MoveTo(10 * u, 700 * u);
             d.LineTo(50 * u, 700 * u);
             d.Request(8, 1, 3);
             d.MoveTo(10 * u, 800 * u);
             d.LineTo(50 * u, 800 * u);
         }},
        {"arcs: a quarter, a full circle in two commands, a degenerate one",
         [u](Driver& d) {
             // Start (200, 100), end (100, 200) and centre (100, 100) give a quarter circle of
             // radius 100. The line that follows has no pen-up, so it continues from the end of
             // the arc.
             d.MoveTo(200 * u, 100 * u);
             d.Point5(100 * u, 200 * u);
             d.Point9(100 * u, 100 * u);
             d.Request(8, 8, 0);
             d.LineTo(100 * u, 300 * u);
             // Start and end coincide, which stands for a full circle of radius 50 and not for an
             // empty arc.
             d.MoveTo(300 * u, 100 * u);
             d.Point5(300 * u, 100 * u);
             d.Point9(250 * u, 100 * u);
             d.Request(8, 9, 1);
             // The centre is only about 0.7 units from the start but about 100 from the end, so no
             // circle fits all three points.
             d.MoveTo(400 * u, 100 * u);
             d.Point5(300 * u, 100 * u);
             d.Point9(400.5f * u, 100.5f * u);
             d.Request(8, 8, 0);
         }},
        {"cap, join and miter limit",
         [u](Driver& d) {
             // The inquiries work on the shared request area, so word 1 and the real value must be
             // in place before each call.
             kernel::Requests().Word(1) = 1;
             d.Inquiry(9, {2335, 1});
             kernel::Requests().Word(1) = 0;
             kernel::Requests().SetRealWord(81, 2.5f);
             d.Inquiry(9, {2336, 1, 0, 1});
             d.MoveTo(10 * u, 10 * u);
             d.LineTo(50 * u, 10 * u);
         }},
        {"colour: current writes nothing; redefinition writes the pending path",
         [u](Driver& d) {
             d.Request(11, 0, 0, {1});
             d.MoveTo(10 * u, 10 * u);
             d.LineTo(50 * u, 10 * u);
             // Line two is still pending when colour 2 is redefined. It has to be written first,
             // or it would come out after a definition it was not drawn with.
             d.Request(11, 0, 0, {2});
             d.MoveTo(10 * u, 20 * u);
             d.LineTo(50 * u, 20 * u);
             d.Request(11, 1, 0, {2, 1, 2, 3});
         }},
        {"hatches 128, 131, 139, 140, twice 128, and gradients",
         [u](Driver& d) {
             for (int D : {128, 131, 139, 140, 128, 1023, 1090, 1090 + 256, 5 * 1024 + 16 * 3 + 7}) {
                 // A fill index is split into a parameter from 128 to 255 and an extension
                 // counting steps of 128. For 1090 the parameter is 128 + 66 = 194 and the
                 // extension (1090 - 194) / 128 = 7. An index below 128 would make the extension
                 // negative.
                 const int n = 128 + D % 128;
                 d.RawRequest(12 + 16 + 1024 * ((D - n) / 128));
                 d.Request(8, 11, n);
                 d.LineTo(100 * u, 100 * u);
                 d.LineTo(200 * u, 100 * u);
                 d.LineTo(150 * u, 200 * u);
                 d.Request(8, 11, 0);
             }
             // Sets the extension back to 0, so that a later fill code is not shifted by the last
             // index.
             d.RawRequest(12 + 16);
         }},
        {"a fill of one point is completed",
         [u](Driver& d) {
             d.Request(8, 11, 1);
             d.LineTo(100 * u, 100 * u);
             d.Request(8, 11, 0);
             // A second fill is opened and closed without any point, the empty counterpart to the
             // single point above.
             d.Request(8, 11, 1);
             d.Request(8, 11, 0);
         }},
        {"markers: before any size, type 9, a small size",
         [u](Driver& d) {
             d.MoveTo(100 * u, 100 * u);
             d.Request(8, 0, 3);
             d.Request(8, 0, 9);
             // The value 0.0001 is below one device unit, which is about 0.000122.
             d.Request(4, 6, 0, {0.0001f});
             d.Request(8, 0, 5);
             d.Request(4, 6, 0, {0.01f});
             d.Request(8, 0, 8);
         }},
        {"texts: references, national set 2, controls",
         [text](Driver& d) {
             text(d, 100, 100, "A<B");
             d.MoveTo(0, 0);
             text(d, 100, 300, "\xe9[\x01\x80");
         }},
        {"two texts merged into one element",
         [u](Driver& d) {
             d.MoveTo(100 * u, 100 * u);
             d.Point5(300 * u, 100 * u);
             d.Point9(100 * u, 240 * u);
             d.Text("ab");
             // No pen-up comes between the texts: the second box starts at x = 300, where the
             // first ends, with the same baseline, height and 100 units per character. That
             // continuity is what allows one element.
             d.Point5(500 * u, 100 * u);
             d.Point9(300 * u, 240 * u);
             d.Text("cd");
         }},
        {"justification, fonts, rotation and spacing",
         [text, u](Driver& d) {
             d.Request(4, 4, 0, {0.5f});
             text(d, 100, 100, "mid");
             d.Request(4, 4, 0, {1.0f});
             text(d, 100, 300, "end");
             // SVG anchors text only at start, middle or end, so a value in between such as 0.2
             // has to fall to one of them.
             d.Request(4, 4, 0, {0.2f});
             text(d, 100, 500, "start");
             d.Request(4, 4, 0, {0.0f});
             for (int font : {3, 4, 7}) {
                 d.Request(8, 13, font);
                 d.MoveTo(0, 0);
                 text(d, 100, 700 + 100 * font, "f");
             }
             d.Request(8, 13, 0);
             d.Request(4, 7, 0, {0.9f, 1.0f});
             // The baseline runs along y from 1500 to 1800 and the height point lies 140 units to
             // the side, which turns the text by a quarter. That height point, at x = -40, is off
             // the page.
             d.MoveTo(100 * u, 1500 * u);
             d.Point5(100 * u, 1800 * u);
             d.Point9(-40 * u, 1500 * u);
             d.Text("up");
         }},
    };
    std::string all;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case has its own driver and document, so widths, fonts or colours set in one do
        // not leak into the golden text of the next.
        Driver d(&SVGDRV, "edge.svg", Page());
        d.Open(95);
        d.Begin();
        c.draw(d);
        d.End();
        EndDocument(d);
        // The heading names the case in the joint golden file, so a difference there can be traced
        // to its drawing.
        all += std::string("== ") + c.name + "\n" + Body(d.Output());
        ExpectSvgReaders(d.Path());
    }
    ExpectGolden("svg_edge_cases.txt", all);
}

// The document ends well-formed with an element and a group still open.
TEST(SvgDrawing, EndOfDocumentClosesWhatIsOpen) {
    // End is left out on purpose in both rounds. The first leaves a line pending, the second a
    // text, and the end of the document must close either one. The 12 characters compared are
    // "</g>" and "</svg>" with their newlines.
    for (bool text : {false, true}) {
        Driver d(&SVGDRV, "open.svg", Page());
        d.Open(95);
        d.Begin();
        d.MoveTo(0.1f, 0.1f);
        d.LineTo(0.2f, 0.2f);
        if (text) {
            d.Point5(0.3f, 0.2f);
            d.Point9(0.2f, 0.25f);
            d.Text("open");
        }
        EndDocument(d);
        const std::string out = d.Output();
        EXPECT_EQ(out.substr(out.size() - 12), "</g>\n</svg>\n") << out;
        ExpectSvgReaders(d.Path());
    }
}

TEST(SvgOutput, FailuresAreAnswered) {
    // A plot file that cannot be opened (an existing folder): non-zero status, nothing written.
    {
        const std::string folder = testing::TempFolder() + "/folder.svg";
        std::filesystem::create_directories(folder);
        // The driver adds ".svg" to the name, which leads it to the folder created above; a
        // directory cannot be opened for writing.
        Driver d(&SVGDRV, "unused.svg", Page(), false, {testing::TempFolder() + "/folder"});
        d.Open(95);
        d.Begin();
        // Drawing goes on after the failed opening, since a caller may not look at the status
        // until later; these calls must pass without a file behind them.
        d.MoveTo(0.1f, 0.1f);
        d.LineTo(0.2f, 0.2f);
        d.End();
        EXPECT_NE(d.Status(), 0);
        EndDocument(d);
        EXPECT_TRUE(std::filesystem::is_directory(folder));
    }
    // A failed write.
    {
        Driver d(&SVGDRV, "write.svg", Page());
        d.Open(95);
        EXPECT_EQ(d.Status(), 0);
        // The hook goes in after a successful opening, so that the status checked below can come
        // only from writing.
        files::byte_stream_hooks().write = [](int, const void*, unsigned long) -> long {
            errno = EIO;
            return -1;
        };
        d.Begin();
        d.End();
        // The hook is shared by all byte streams and must be removed before the driver is
        // destroyed and other tests run. The status is read afterwards, so the error has to be
        // kept.
        files::byte_stream_hooks().write = nullptr;
        EXPECT_EQ(d.Status(), 232);
    }
}

TEST(SvgSheet, ReadersRenderTheTestSheet) {
    Driver d(&SVGDRV, "sheet.svg", Page(297, 210, 0));
    d.Open(95);
    // The sheet begins and ends its own page, leaving only opening and document end to the caller.
    // There is no golden file here: the readers have to accept the mix of all drawing kinds in one
    // document.
    testing::DrawTestSheet(d);
    EndDocument(d);
    ExpectSvgReaders(d.Path());
}

}  // namespace
}  // namespace kalbro::graphics::drivers
