// The PostScript document: the entry, the open with its options and page geometry, the device
// description, the status and escape answers, the page control and the trailer.
#include <algorithm>
#include <cmath>

#include "graphics/drivers/device_tables.h"
#include "graphics/drivers/driver_requests.h"
#include "graphics/drivers/postscript_driver.h"
#include "graphics/drivers/postscript_state.h"

namespace kalbro::graphics::drivers {

namespace {

// The status answered after a failed open or write: error 023 at severity 2.
constexpr std::int32_t kOutputFailed = DriverErrorWord(23, 2);

// Options are numbered from 1 and so start at exchange word 7, just past the last reply word
// `EPSOPN` writes; its replies leave them intact.
std::int32_t Option(kernel::RequestArea& area, int i) { return area.Exchange(6 + i); }

// Puts the drawing state back to its defaults. The scale `ps.s` must be set beforehand, because
// the map and the starting extent are derived from it.
void EPSRST() {
    PostScriptState& ps = PostScript();
    ps.map.window[0] = 1.0f;
    ps.map.window[1] = 0.5f;
    ps.map.window[2] = 1.0f;
    ps.map.window[3] = 0.5f;
    std::copy(std::begin(ps.map.window), std::end(ps.map.window), std::begin(ps.map.viewport));
    ps.map.ex = ps.map.ey = ps.s;
    ps.map.valid = false;
    ps.cap = 0;
    ps.join = 0;
    ps.miter = 2.613f;
    // The extent starts inverted, minimum above maximum, which is how `WriteBoundingBox`
    // recognises that nothing was drawn.
    ps.xmin = ps.ymin = 10.0f * ps.s;
    ps.xmax = ps.ymax = 0.0f;
    ps.status = 0;
    ps.penState = 0;
    ps.N = 0;
    ps.pathMode = 0;
    ps.sinceStart = 0;
    ps.arcOpen = false;
    ps.pixelOpen = false;
    ps.cellArray = false;
    ps.colourRequested = 1;
    ps.typeRequested = 1;
    ps.widthRequested = kBaseWidth;
    ps.dashRequested = 1.0f;
    ps.markerSize = 14.7f;
    ps.justification = 0.0f;
    ps.widthFactor = 0.7f;
    ps.heightFactor = 1.0f;
    ps.font = 0;
    ps.fillCode = 0;
    ps.fillExtension = 0;
    ps.patternInProgress = 0;
    ps.lastFont = -1;
}

// Reads the options, works out page geometry and scale, then opens the output and writes the
// header and the first page start. Lengths are in points (1/72 inch) for `F`, `E` and the margins,
// and in 1/300 inch for `s`.
void EPSOPN(kernel::RequestArea& area) {
    PostScriptState& ps = PostScript();
    // The largest value wins, so the descriptor is at least 1 even when both sources are zero or
    // negative.
    const int descriptor = std::max({1, Option(area, 1), area.Exchange(1) % 128});
    ps.characterSet = area.Exchange(3) & 255;
    area.Exchange(4) = 0;
    area.Exchange(5) = 0;
    area.Exchange(6) = 683;
    ps.showpage = Option(area, 2) != 1;
    ps.colour = Option(area, 3) == 1;
    ps.paper = Option(area, 4) > 3 ? 0 : Option(area, 4);
    // The option is a pattern resolution per inch turned into 1/300 inch steps: 100 gives 3.0.
    // Zero would divide by zero and selects 2.0 instead.
    ps.patternPixel = Option(area, 5) != 0 ? 300.0f / static_cast<float>(Option(area, 5)) : 2.0f;
    for (std::size_t i = 0; i < kDefaultColours.size(); ++i) {
        ps.red[i] = kDefaultColours[i].red;
        ps.green[i] = kDefaultColours[i].green;
        ps.blue[i] = kDefaultColours[i].blue;
        ps.grey[i] = GreyValue(kDefaultColours[i]);
    }
    ps.hatchCount = ps.colour ? 672 : 24;
    // Converts millimetres to rounded points, 10 mm giving 28. The fallback, used for zero or
    // negative input, is already in points.
    const auto margin = [](std::int32_t mm, std::int32_t fallback) {
        return mm > 0 ? static_cast<std::int32_t>(static_cast<float>(mm) / 25.4f * 72.0f + 0.5f) : fallback;
    };
    ps.mx = margin(Option(area, 8), 20);
    ps.my = margin(Option(area, 9), 25);
    ps.landscape = ps.paper == 0 || ps.paper == 2;
    // A custom size needs both dimensions positive; otherwise the paper option picks one. The
    // orientation comes from the paper option in either case.
    if (Option(area, 6) > 0 && Option(area, 7) > 0) {
        ps.paperWidth = static_cast<float>(Option(area, 6));
        ps.paperHeight = static_cast<float>(Option(area, 7));
    } else {
        constexpr float kSizes[4][2] = {{297.0f, 210.0f}, {210.0f, 297.0f}, {420.0f, 297.0f}, {297.0f, 420.0f}};
        // Values above 3 became 0 earlier, so the last row serves option 3 and negative options.
        const std::int32_t k = ps.paper >= 0 && ps.paper <= 2 ? ps.paper : 3;
        ps.paperWidth = kSizes[k][0];
        ps.paperHeight = kSizes[k][1];
    }
    const float U = ps.paperWidth / 25.4f * 72.0f, V = ps.paperHeight / 25.4f * 72.0f;
    const auto whole = [](float v) { return static_cast<float>(static_cast<std::int32_t>(v)); };
    // In landscape the plot's x axis runs along the page height, so the two margins swap roles.
    // Paper 0 with default margins gives F = 841 - 50 = 791 and E = 595 - 40 = 555.
    if (ps.landscape) {
        ps.F = whole(U) - static_cast<float>(2 * ps.my);
        ps.E = whole(V) - static_cast<float>(2 * ps.mx);
    } else {
        ps.F = whole(U) - static_cast<float>(2 * ps.mx);
        ps.E = whole(V) - static_cast<float>(2 * ps.my);
    }
    // The shorter side is the unit of the plot area: with 791 by 555 points, `s` is 2312 and the
    // first two reals are about 1.425 and 1.
    const float m = std::min(ps.F, ps.E);
    ps.s = whole(m / 72.0f * 300.0f);
    ps.reals = {ps.F / m, ps.E / m, 10000.0f, ps.s / 300.0f * 0.0254f, ps.patternPixel / (ps.s + 0.1f), 5.0f};
    // The order matters: the header and page start write to the output opened here, and `EPSPAG`
    // prints the cap, join and miter that `EPSRST` has just set.
    GFOOPN(ps.out, descriptor, 300);
    EPSRST();
    EPSHDR();
    EPSPAG(-1);
}

// The reals and the colour choice are computed by `EPSOPN`, so the description reflects the
// options of the latest open.
void EPSCAP(kernel::RequestArea& area) {
    const PostScriptState& ps = PostScript();
    const std::int32_t words[24] = {0,   0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 33, 20, 1, 3, ps.colour ? 0 : 1,
                                    255, 1, 2, 5, 0, 1, 0};
    CopyDescription(area, words, ps.reals);
}

// Turns the extent from 1/300 inch into points (factor 0.24 = 72/300) and adds the margins.
void WriteBoundingBox() {
    PostScriptState& ps = PostScript();
    // Lower bounds rounded down and upper bounds up, so that the box holds everything drawn.
    const auto down = [](float v) { return static_cast<std::int32_t>(std::floor(0.24f * v)); };
    const auto up = [](float v) { return static_cast<std::int32_t>(0.24f * v) + 1; };
    std::int32_t box[4];
    if (ps.xmax < ps.xmin || ps.ymax < ps.ymin) {
        box[0] = box[1] = box[2] = box[3] = 0;
    } else if (ps.landscape) {
        // The picture is turned, so plot y gives the horizontal bounds and plot x, counted down
        // from the top, the vertical ones. With F 791, my 25 and x from 110 to 1010, the vertical
        // bounds are 816 - 243 = 573 and 816 - 26 + 1 = 791.
        const std::int32_t f = static_cast<std::int32_t>(ps.F);
        box[0] = ps.mx + down(ps.ymin);
        box[1] = ps.my + f - up(ps.xmax);
        box[2] = ps.mx + up(ps.ymax);
        box[3] = ps.my + f - down(ps.xmin) + 1;
    } else {
        box[0] = ps.mx + down(ps.xmin);
        box[1] = ps.my + down(ps.ymin);
        box[2] = ps.mx + up(ps.xmax);
        box[3] = ps.my + up(ps.ymax);
    }
    GFOTXT(ps.out, "%%BoundingBox: ");
    for (int i = 0; i < 4; ++i) {
        if (i > 0) GFOCHR(ps.out, ' ');
        AppendDigits(ps.out, box[i]);
    }
    GFONLN(ps.out, 0);
}

}  // namespace

PostScriptState& PostScript() {
    static PostScriptState state;
    return state;
}

// Widens the extent that the trailer's bounding box is made from; coordinates are in the 1/300
// inch units of `s`.
void GrowExtent(float x, float y) {
    PostScriptState& ps = PostScript();
    ps.xmin = std::min(ps.xmin, x);
    ps.xmax = std::max(ps.xmax, x);
    ps.ymin = std::min(ps.ymin, y);
    ps.ymax = std::max(ps.ymax, y);
}

void EPSDRV(std::int32_t& kind) {
    if (kind == kCallRequest)
        EPSREQ(kernel::Requests());
    else if (kind == kCallInquiry)
        EPSCTL(kernel::Requests());
}

void EPSCTL(kernel::RequestArea& area) {
    PostScriptState& ps = PostScript();
    switch (InquiryCode(area.command)) {
        case 0:
            EPSOPN(area);
            break;
        case 1:
            EPSCAP(area);
            break;
        case 3:
            // A pending status takes precedence and is cleared by being read. The output's failure
            // flag is not cleared here, so a failed write keeps being answered.
            area.Exchange(1) = ps.status != 0 ? ps.status : (ps.out.failed ? kOutputFailed : 0);
            ps.status = 0;
            break;
        case 7:
            EPSEND();
            ps.penState = 2;
            GFOFLU(ps.out);
            break;
        case 9:
            EPSESC(area);
            break;
        default:
            break;
    }
}

void EPSEND() { EPSCLO(); }

// Function 2335 sets the cap, 2336 the join, the miter or both, depending on how many integers and
// reals were passed. `EPSCLO` runs first, so whatever it writes precedes the new setting.
void EPSESC(kernel::RequestArea& area) {
    PostScriptState& ps = PostScript();
    ps.status = 0;
    EPSCLO();
    const std::int32_t function = area.Exchange(1);
    if (function == 2335 && area.Exchange(2) >= 1) {
        // The clamp keeps the value within PostScript's three cap styles and also to one digit,
        // which `EPSPAG` relies on when it prints '0' + cap.
        ps.cap = std::clamp(area.Word(1), 0, 2);
        GFOINT(ps.out, ps.cap);
        GFOTXT(ps.out, "SlC^");
    } else if (function == 2336) {
        if (area.Exchange(2) >= 1) {
            ps.join = std::clamp(area.Word(1), 0, 2);
            GFOINT(ps.out, ps.join);
            GFOTXT(ps.out, "SlJ^");
        }
        if (area.Exchange(4) >= 1) {
            ps.miter = area.RealReply(1);
            GFOREA(ps.out, ps.miter, 3);
            GFOTXT(ps.out, "SmL^");
        }
    }
}

// A negative argument starts the first page without ending one, 255 ends the last page and writes
// the trailer, and other values end a page and start the next.
void EPSPAG(std::int32_t a) {
    PostScriptState& ps = PostScript();
    OutputState& out = ps.out;
    if (a >= 0) GFOTXT(out, "PgEnd^");
    if (a == 255) {
        GFOTXT(out, "%%Trailer^");
        GFOTXT(out, "Zo$End Zo$Ps restore^");
        // Written in the trailer because the extent is complete by then; a page change does not
        // reset it, so the box spans the pages.
        WriteBoundingBox();
        GFOTXT(out, "%%Pages: ");
        AppendDigits(out, ps.pages);
        GFONLN(out, 0);
        GFOFLU(out);
        return;
    }
    ps.pages = a < 0 ? 1 : ps.pages + 1;
    GFOTXT(out, "%%Page: ? ");
    AppendDigits(out, ps.pages);
    GFONLN(out, 0);
    GFOTXT(out, "PgSta^");
    GFOCHR(out, '0' + ps.cap);
    GFOTXT(out, " SlC ");
    GFOCHR(out, '0' + ps.join);
    GFOTXT(out, " SlJ ");
    GFOREA(out, ps.miter, 3);
    GFOTXT(out, "SmL^");
    // The record of what is in force starts anew on each page, while the requested values stay as
    // they are. Emptying the font and pattern records means nothing noted for the previous page
    // counts for this one.
    ps.colourCurrent = -1;
    ps.typeCurrent = 999;
    ps.widthCurrent = -1.0f;
    ps.dashCurrent = -1.0f;
    ps.lastFont = -1;
    ps.fontDefined = {};
    ps.patternSent = {};
    GFOFLU(out);
}

}  // namespace kalbro::graphics::drivers
