/*
 * Stands in for the window and printer layers in driver tests, so that what a driver asks of them
 * can be compared as integers. The installers set the shared sizes, clear the shared call list and
 * hand over a table of small functions, which answer from those sizes or with fixed values and
 * mostly append a record. The request helpers fill the kernel's one request area and then run the
 * entry, so each call overwrites words left by the one before. An installer therefore comes first,
 * then the device set-up, then requests, and the records are read last.
 */
#include "recording_layers.h"

#include "graphics/kernel/request_dispatch.h"
#include "graphics/window/printer_layer.h"
#include "graphics/window/screen_layer.h"

namespace kalbro::graphics::window::testing {

namespace {

// Both layers share this one set, and both installers write highest, so the later install decides
// it for WinOpen and PrnOpen alike. The layer functions read the sizes when they are called, not
// when they are installed.
struct Sizes {
    std::int32_t width = 200, height = 200, highest = 255;
    std::int32_t h = 2480, v = 3508, hmm = 210, vmm = 297;
};
Sizes& Size() {
    static Sizes s;
    return s;
}

// Copies both spans, so a record stays valid after the driver reuses its point buffers.
void Add(const char* name, std::span<const std::int32_t> x, std::span<const std::int32_t> y,
         std::initializer_list<std::int32_t> args) {
    Call c;
    c.name = name;
    c.x.assign(x.begin(), x.end());
    c.y.assign(y.begin(), y.end());
    c.args = args;
    Calls().push_back(c);
}
void Add(const char* name, std::initializer_list<std::int32_t> args) { Add(name, {}, {}, args); }

}  // namespace

std::vector<Call>& Calls() {
    static std::vector<Call> calls;
    return calls;
}

// Returns copies in call order, which stay usable when later calls grow the list or a test clears
// it.
std::vector<Call> CallsNamed(const std::string& name) {
    std::vector<Call> out;
    for (const Call& c : Calls())
        if (c.name == name) out.push_back(c);
    return out;
}

void InstallRecordingScreen(std::int32_t width, std::int32_t height, std::int32_t highest) {
    Size().width = width;
    Size().height = height;
    Size().highest = highest;
    Calls().clear();
    ScreenLayer s;
    s.WinInit = [](std::int64_t host, std::int64_t) { Add("WinInit", {static_cast<std::int32_t>(host)}); };
    s.WinOpen = [](std::int32_t palette, std::int32_t scheme, std::span<std::int32_t, 5> out, std::int32_t& status) {
        out[0] = 1000;
        out[1] = 800;
        out[2] = 250;
        out[3] = Size().highest;
        // The fifth answer depends on the highest index: 255 or 15 gives 235, while a two-colour
        // display with highest 1 gives 0.
        out[4] = Size().highest > 1 ? 235 : 0;
        status = 0;
        Add("WinOpen", {palette, scheme});
    };
    s.WinCreate = [](std::int32_t n, std::int32_t kind, std::int64_t parent, const WindowOptions& o, std::string_view) {
        Add("WinCreate", {n, kind, static_cast<std::int32_t>(parent), o.x, o.y, o.width, o.height, o.recording});
    };
    s.WinSelect = [](std::int32_t n) { Add("WinSelect", {n}); };
    s.WinClear = [](std::int32_t n) { Add("WinClear", {n}); };
    // Answers the largest pixel coordinates, so a width of 200 gives 199. Like WinHandle and
    // WinPoll it leaves no record, so these queries don't show up in a test's call list.
    s.WinClientSize = [](std::int32_t, std::int64_t, std::int32_t, std::int32_t& mx, std::int32_t& my, std::int32_t& x0,
                         std::int32_t& y0) {
        mx = Size().width - 1;
        my = Size().height - 1;
        x0 = y0 = 0;
    };
    s.WinHandle = [](std::int32_t n, std::int64_t& h) { h = 100 + n; };
    s.WinControl = [](std::int32_t op, std::int32_t n, std::int32_t a1, std::int32_t a2) {
        Add("WinControl", {op, n, a1, a2});
    };
    s.WinPolyline = [](std::span<const std::int32_t> x, std::span<const std::int32_t> y, std::int32_t c, std::int32_t t,
                       std::int32_t w) {
        Add("WinPolyline", x, y, {c, t, w});
    };
    s.WinFillArea = [](std::span<const std::int32_t> x, std::span<const std::int32_t> y, std::int32_t c,
                       std::int32_t style) {
        Add("WinFillArea", x, y, {c, style});
    };
    // The pixel values go into x of the record, and the position of the row goes into args.
    s.WinPixelRow = [](std::int32_t x, std::int32_t y, std::span<const std::int32_t> p) {
        Add("WinPixelRow", p, {}, {x, y});
    };
    s.WinSetPalette = [](std::int32_t first, std::span<const std::int32_t> rgb, std::int32_t count) {
        Add("WinSetPalette", rgb, {}, {first, count});
    };
    s.WinColourOverride = [](std::int32_t mode, std::int32_t c) { Add("WinColourOverride", {mode, c}); };
    s.WinDefaultFont = [] { Add("WinDefaultFont", {}); };
    s.WinDeleteFont = [] { Add("WinDeleteFont", {}); };
    s.WinText = [](std::span<const std::int32_t> chars, const TextParameters& t, std::int32_t draw, std::int32_t& w) {
        // The width is answered whether or not draw is set: three characters give 30 pixels.
        // Measuring and drawing are both recorded, and the last of the args tells them apart.
        w = static_cast<std::int32_t>(chars.size()) * kCharacterWidth;
        Add("WinText", chars, {}, {t.x, t.y, t.colour, t.font, t.height, t.escapement, t.alignment, draw});
    };
    s.WinBeep = [] { Add("WinBeep", {}); };
    s.WinCursor = [](std::int32_t n, std::int32_t shape) { Add("WinCursor", {n, shape}); };
    s.WinSetEcho = [](std::span<const std::int32_t> x, std::span<const std::int32_t> y) {
        Add("WinSetEcho", x, y, {});
    };
    s.WinInput = [](const InputRequest& r, InputResult& out) {
        out = InputResult{};
        // In a window 200 pixels high this point comes back from the screen driver as 0.25, 0.25,
        // since pixel rows count from the top.
        out.x = 50;
        out.y = 150;
        out.event = {1, 1, 0, 0};
        out.window = r.windows.empty() ? 0 : r.windows[0];
        Add("WinInput", r.windows, {}, {r.echo});
    };
    s.WinPoll = [](std::int32_t& x, std::int32_t& y, std::int32_t& w, std::int32_t, std::int32_t& state) {
        x = y = 0;
        w = 1;
        state = 1;
    };
    s.WinEscape = [](std::int32_t code, std::span<const std::int32_t> data, std::int32_t& status) {
        status = code == 911 || code == 912 ? 0 : 411;
        Add("WinEscape", data, {}, {code});
    };
    InstallScreenLayer(s);
}

void InstallRecordingPrinter(std::int32_t h, std::int32_t v, std::int32_t hmm, std::int32_t vmm, std::int32_t highest) {
    Size().h = h;
    Size().v = v;
    Size().hmm = hmm;
    Size().vmm = vmm;
    Size().highest = highest;
    Calls().clear();
    PrinterLayer p;
    p.PrnInit = [](std::int64_t, std::int32_t) { Add("PrnInit", {}); };
    p.PrnOpen = [](std::int32_t colours, std::int32_t orientation, std::span<std::int32_t, 5> out,
                   std::int32_t& status) {
        // The page is worked out at opening because the orientation is only known then. The
        // description must not have more than the five elements that out can take.
        const PrinterPage page =
            PrinterPageOf(Size().h, Size().v, Size().hmm, Size().vmm, Size().highest, orientation, 8, true);
        const auto d = PrinterDescriptionOf(page);
        std::copy(d.begin(), d.end(), out.begin());
        status = 0;
        Add("PrnOpen", {colours, orientation});
    };
    p.PrnNewDocument = [](std::int32_t) { Add("PrnNewDocument", {}); };
    p.PrnClose = [] { Add("PrnClose", {}); };
    p.PrnPolyline = [](std::span<const std::int32_t> x, std::span<const std::int32_t> y, std::int32_t c, std::int32_t t,
                       std::int32_t w) {
        Add("PrnPolyline", x, y, {c, t, w});
    };
    p.PrnFillArea = [](std::span<const std::int32_t> x, std::span<const std::int32_t> y, std::int32_t c,
                       std::int32_t style) {
        Add("PrnFillArea", x, y, {c, style});
    };
    p.PrnText = [](std::span<const std::int32_t> chars, const PrinterTextParameters& t, std::int32_t angle,
                   std::int32_t mode, std::int32_t& w) {
        w = static_cast<std::int32_t>(chars.size()) * kCharacterWidth;
        // The order differs from WinText: alignment is at index 5 here, with angle and mode behind
        // it, where WinText has escapement at 5 and alignment at 6.
        Add("PrnText", chars, {}, {t.x, t.y, t.colour, t.font, t.height, t.alignment, angle, mode});
    };
    p.PrnPixelRow = [](std::int32_t x, std::int32_t y, std::span<const std::int32_t> px) {
        Add("PrnPixelRow", px, {}, {x, y});
    };
    p.PrnSetPalette = [](std::int32_t first, std::span<const std::int32_t> rgb, std::int32_t count) {
        Add("PrnSetPalette", rgb, {}, {first, count});
    };
    p.PrnDefaultFont = [] { Add("PrnDefaultFont", {}); };
    InstallPrinterLayer(p);
}

void Request(Entry entry, std::int32_t cls, std::int32_t function, std::int32_t parameter,
             const std::vector<std::int32_t>& words) {
    kernel::RequestArea& a = kernel::Requests();
    // Class 10 builds its first word directly and ignores function: parameter 1 gives 10 + 16 =
    // 26.
    a.Word(1) = cls == 10 ? cls + 16 * parameter : kernel::RequestWord(cls, function, parameter);
    int i = 2;
    for (const std::int32_t w : words) a.Word(i++) = w;
    // The count includes the first word: two words leave i at 4 and the count at 3, and no words
    // give 1.
    a.count = i - 1;
    std::int32_t kind = 2;
    entry(kind);
}

void RealRequest(Entry entry, std::int32_t cls, std::int32_t function, std::int32_t parameter,
                 const std::vector<float>& words) {
    kernel::RequestArea& a = kernel::Requests();
    a.Word(1) = kernel::RequestWord(cls, function, parameter);
    int i = 2;
    for (const float w : words) a.SetRealWord(i++, w);
    a.count = i - 1;
    std::int32_t kind = 2;
    entry(kind);
}

// Leaves the exchange and word fields alone, so the caller fills the inputs beforehand and reads
// the answers from the same area afterwards.
void Inquiry(Entry entry, std::int32_t code) {
    kernel::Requests().command = code;
    std::int32_t kind = 4;
    entry(kind);
}

void DeviceSetup(Entry entry, std::initializer_list<std::int32_t> options) {
    kernel::RequestArea& a = kernel::Requests();
    // Clearing first keeps options and answers of an earlier set-up from being taken as options of
    // this one.
    a.exchange.fill(0);
    a.Exchange(3) = 72 * 256 + 2;
    // Option word 1 lies in exchange field 7, so word 10 lands in field 16.
    int i = 7;
    for (const std::int32_t o : options) a.Exchange(i++) = o;
    Inquiry(entry, 0);
}

void Point(Entry entry, std::int32_t function, float x, float y) { RealRequest(entry, 5, function, 0, {x, y}); }

// The three points go first, because the text request carries no position and each point request
// overwrites the words in which the characters are packed.
void Text(Entry entry, const std::string& text, float x, float y, float bx, float by, float ux, float uy) {
    Point(entry, 1, x, y);
    Point(entry, 5, bx, by);
    Point(entry, 9, ux, uy);
    kernel::RequestArea& a = kernel::Requests();
    a.Word(1) = kernel::RequestWord(7, 1, static_cast<std::int32_t>(text.size()));
    // Two characters share a word, the first in the high byte: "AB" gives 65 * 256 + 66 = 16706.
    // An odd last character gets a zero low byte, and the length in the first word tells it from a
    // real character. The unsigned casts keep codes above 127 from turning negative.
    for (std::size_t i = 0; i < text.size(); i += 2)
        a.Word(2 + static_cast<int>(i / 2)) = (static_cast<unsigned char>(text[i]) << 8) +
                                              (i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0);
    // Rounds up for an odd length: three characters take two words, so the count is 3.
    a.count = 1 + static_cast<std::int32_t>((text.size() + 1) / 2);
    std::int32_t kind = 2;
    entry(kind);
}

}  // namespace kalbro::graphics::window::testing

namespace kalbro::graphics::window::testing {

void DrawCard(Entry entry, std::int32_t pixelX, std::int32_t pixelY) {
    for (std::int32_t c = 2; c <= 9; ++c) {
        // The lines step down from 0.95 to 0.67, each ending in a short downward stroke drawn
        // without a new move.
        const float y = 0.95f - 0.04f * static_cast<float>(c - 2);
        Request(entry, 11, 0, 0, {c});
        Point(entry, 1, 0.05f, y);
        Point(entry, 3, 0.45f, y);
        Point(entry, 3, 0.5f, y - 0.03f);
    }
    RealRequest(entry, 4, 6, 0, {0.03f});
    for (std::int32_t m = 0; m <= 8; ++m) {
        // Nine markers share eight colours, so marker 8 has colour 2 again, like marker 0.
        Request(entry, 11, 0, 0, {2 + m % 8});
        Point(entry, 1, 0.08f + 0.1f * static_cast<float>(m), 0.55f);
        Request(entry, 8, 0, m);
    }
    for (const std::int32_t style : {1, 130}) {
        const float x = style == 1 ? 0.1f : 0.55f;
        Request(entry, 11, 0, 0, {style == 1 ? 4 : 6});
        // The fill style opens the polygon and style 0 below closes it; the colour is set before.
        Request(entry, 8, 11, style);
        Point(entry, 1, x, 0.1f);
        Point(entry, 3, x + 0.3f, 0.1f);
        Point(entry, 3, x + 0.3f, 0.4f);
        Point(entry, 3, x, 0.3f);
        // This draw back to the start is needed: the screen driver builds the polygon from the
        // drawn points and not from the move, so the first corner would otherwise be missing.
        Point(entry, 3, x, 0.1f);
        Request(entry, 8, 11, 0);
    }
    std::vector<std::int32_t> row{pixelX, pixelY};
    // Integer division gives six runs of ten pixels, in colours 2 to 7, behind the two position
    // words.
    for (int i = 0; i < 60; ++i) row.push_back(2 + i / 10);
    Request(entry, 11, 6, 0, row);
}

}  // namespace kalbro::graphics::window::testing
