// The SVG documents: the entry and its control requests, the open with its page size and files,
// the page control that ends one document and begins the next (in the next file when the driver
// opened its own), groups, colours, numbers and the closing of the open element.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "files/byte_stream.h"
#include "graphics/drivers/device_tables.h"
#include "graphics/drivers/driver_requests.h"
#include "graphics/drivers/svg_driver.h"
#include "graphics/drivers/svg_state.h"
#include "graphics/kernel/routines.h"

namespace kalbro::graphics::drivers {

namespace {

// The status answered after a failed open or write: error 023 at severity 2.
constexpr std::int32_t kOutputFailed = DriverErrorWord(23, 2);
// The shorter side of the page spans this many units; the longer side spans proportionally more.
constexpr float kUnits = 8191.0f;

// Option i lies in exchange word 6 + i, so options 1 to 7 are words 7 to 13.
std::int32_t Option(kernel::RequestArea& area, int i) { return area.Exchange(6 + i); }

// Passes the name as one word per character. The mask undoes the sign extension of a signed char,
// so codes above 127 stay within 0 to 255. A negative result means the open failed.
int OpenFile(const std::string& name) {
    std::vector<std::int32_t> chars(name.begin(), name.end());
    for (std::int32_t& c : chars) c &= 255;
    return files::CioOpenPath(chars, static_cast<std::int64_t>(chars.size()));
}

// The name of the next page file: the last character before ".svg" runs through 0-9, A-Z, a-z;
// after z the name grows by "0", and any other character is followed by "0".
void NextFileName(std::string& name) {
    // The name must hold at least one character before ".svg", which SVGOPN ensures by opening
    // only non-empty names. So plot.svg leads to plou.svg, fig9.svg to figA.svg and runz.svg to
    // runz0.svg.
    const std::size_t at = name.size() - 5;
    char& c = name[at];
    if ((c >= '0' && c < '9') || (c >= 'A' && c < 'Z') || (c >= 'a' && c < 'z'))
        ++c;
    else if (c == '9')
        c = 'A';
    else if (c == 'Z')
        c = 'a';
    else if (c == 'z')
        name.insert(at + 1, "0");
    else
        c = '0';
}

void SVGOPN(kernel::RequestArea& area) {
    SvgState& v = Svg();
    // The largest of the two requested descriptors and 1 wins. A result of 1 means that none above
    // it was given, and only then is a file opened by name.
    int descriptor = std::max({1, Option(area, 1), area.Exchange(1) & 127});
    v.fileOpened = false;
    std::array<std::int32_t, 20> first{}, second{};
    std::array<std::int32_t, 2> lengths{};
    std::array<char, 80> texts{};
    // Two texts of up to 40 characters are fetched: the file name at the start of the buffer and
    // the title 40 characters further on.
    kernel::GDEVTX(first, second, lengths, texts, 2, 40);
    bool opened = true;
    if (descriptor == 1 && lengths[0] > 0) {
        v.fileOpened = true;
        v.fileName = std::string(texts.data(), static_cast<std::size_t>(lengths[0])) + ".svg";
        descriptor = OpenFile(v.fileName);
        opened = descriptor >= 0;
    }
    v.title = lengths[1] > 0 ? std::string(texts.data() + 40, static_cast<std::size_t>(lengths[1])) : "ZOPL-F SVG";
    v.characterSet = area.Exchange(3) & 255;
    v.background = Option(area, 2);
    for (std::size_t i = 0; i < kDefaultColours.size(); ++i) {
        v.red[i] = kDefaultColours[i].red;
        v.green[i] = kDefaultColours[i].green;
        v.blue[i] = kDefaultColours[i].blue;
    }
    // The replies go to words 4 to 6, below the options, which are still read after this.
    area.Exchange(4) = 0;
    area.Exchange(5) = 0;
    area.Exchange(6) = 33;
    // Both sides are needed in millimetres; if either is missing the page is 150 by 150.
    if (Option(area, 6) > 0 && Option(area, 7) > 0) {
        v.W = Option(area, 6);
        v.H = Option(area, 7);
    } else {
        v.W = v.H = 150;
    }
    // For a page of 297 by 210, m is 210, xe about 1.414, ye 1 and u about 39 units per
    // millimetre. Hd is then 8191, the page height from which y values are subtracted.
    v.m = static_cast<float>(std::min(v.W, v.H));
    v.xe = static_cast<float>(v.W) / v.m;
    v.ye = static_cast<float>(v.H) / v.m;
    v.u = kUnits / v.m;
    v.Hd = static_cast<std::int32_t>(v.ye * kUnits + 0.5f);
    v.b = 0.2f * v.u;
    v.p = 2.0f * v.u;
    // Option 5 counts tenths of a millimetre, so 25 equals the default of 2.5 millimetres.
    v.t = Option(area, 5) != 0 ? 0.1f * v.u * static_cast<float>(Option(area, 5)) : 2.5f * v.u;
    v.map = WindowToDevice{};
    v.map.ex = v.map.ey = kUnits;
    v.count = 0;
    v.penState = 0;
    v.status = 0;
    v.fill = 0;
    v.fillExtension = 0;
    v.justification = 0.0f;
    v.font = 0;
    // After a failed open the output is still set up, with descriptor -1, so the rest of the state
    // is as complete as after a good one.
    GFOOPN(v.out, opened ? descriptor : -1, 280);
    v.cap = 0;
    v.join = 0;
    v.miter = 4.0f;
    v.arcOpen = false;
    v.textOpen = false;
    v.groupOpen = false;
    v.elementState = 0;
    v.inElement = 0;
    v.markerSize = 3.0f * v.u;
    v.lastFont = -1;
    // This only resets the document count. The header waits for the first group, which finds
    // pagePending set.
    SVGPAG(-1);
    v.pagePending = true;
}

void WriteHeader() {
    SvgState& v = Svg();
    // The viewBox is in driver units while width and height are in millimetres. A page of 297 by
    // 210 gives a viewBox of 11584 by 8191.
    const std::int32_t X = static_cast<std::int32_t>(v.xe * kUnits + 0.5f);
    const std::int32_t Y = static_cast<std::int32_t>(v.ye * kUnits + 0.5f);
    SvgText("<?xml version=\"1.0\" standalone=\"no\"?>^");
    SvgText("<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\"^  \"");
    SvgText("http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd");
    SvgText("\">^");
    SvgText("<svg width=\"");
    SVGINT(v.W);
    SvgText("mm\" height=\"");
    SVGINT(v.H);
    SvgText("mm\" version=\"1.1\"^");
    SvgText("     viewBox=\"0 0 ");
    SVGINT(X, true);
    SVGINT(Y);
    SvgText("\" preserveAspectRatio=\"none\"^");
    SvgText("     xmlns=\"");
    SvgText("http://www.w3.org/2000/svg");
    SvgText("\">^");
    SvgText("<title>");
    // The title is the user's text: markup characters and codes outside plain ASCII go out as
    // character references, so the document stays well-formed and carries no active markup.
    for (const char ch : v.title) {
        // Going through unsigned char keeps codes above 127 positive, so they reach the reference
        // branch; control codes below 32 become blanks.
        const std::int32_t k = static_cast<unsigned char>(ch);
        if (k >= 128 || k == '&' || k == '<' || k == '>' || k == '"')
            SVGCHR(k);
        else
            GFOCHR(v.out, k < 32 ? ' ' : k);
    }
    SvgText("</title>^");
    // A negative background index leaves the page without a rectangle. SVGCOL supplies both quotes
    // of the fill value.
    if (v.background >= 0) {
        SvgText("<rect x=\"0\" y=\"0\" width=\"");
        SVGINT(X);
        SvgText("\" height=\"");
        SVGINT(Y);
        SvgText("\" fill=");
        SVGCOL(v.background);
        SvgText(" />^");
    }
}

// A positive n opens a group with that number as its id; any other value closes the open one and
// flushes the output.
void Group(std::int32_t n) {
    SvgState& v = Svg();
    if (n >= 1) {
        // A page request only sets the flag, so several in a row start a single document and one
        // after the last group starts none.
        if (v.pagePending) {
            SVGPAG(1);
            v.pagePending = false;
        }
        if (!v.map.valid) GFOWVF(v.map);
        // Requested and current attributes are set to the same values, with the width that the g
        // element carries, so the driver's record agrees with what the group passes on to its
        // elements.
        v.styleRequested = 1;
        v.widthRequested = v.b;
        v.dashRequested = 1.0f;
        v.colourRequested = 1;
        v.colourCurrent = 1;
        if (v.styleCurrent != 1) {
            v.styleCurrent = 1;
            v.dashCurrent = 1.0f;
        }
        v.widthCurrent = v.b;
        v.elementState = 0;
        v.inElement = 0;
        SvgText("<g id=\"");
        SVGINT(n);
        SvgText("\" stroke-width=\"");
        SVGREA(v.b, 1);
        SvgText("\">^");
        v.groupOpen = true;
    } else {
        // The open element has to end before the tag of the group around it.
        SVGCLS();
        SvgText("</g>^");
        v.groupOpen = false;
        GFOFLU(v.out);
    }
}

// Function 0 selects a colour, and function 1 loads table entries from triples of red, green and
// blue.
void Colours(std::int32_t function, kernel::RequestArea& area) {
    SvgState& v = Svg();
    if (function == 0) {
        const std::int32_t i = area.Word(2) < 0 || area.Word(2) > 255 ? 1 : area.Word(2);
        v.colourRequested = i;
        // An element has one colour, so it is closed only when the colour really changes.
        if (i == v.colourCurrent) return;
        SVGCLS();
        v.colourCurrent = i;
        return;
    }
    const std::int32_t f = area.Word(2);
    if (f > 255) return;
    // Two words precede the triples: a count of 8 holds two, which fill entries 10 and 11 when f
    // is 10. Entries beyond 255 are cut off.
    const std::int32_t k = (area.count - 2) / 3;
    const std::int32_t last = std::min(f + k - 1, 255);
    // Entries below 0 are not in the table: their triples are skipped.
    for (std::int32_t e = std::max(f, 0); e <= last; ++e) {
        // The offset counts from f even when f is negative: with f = -1, entry 0 takes the second
        // triple, at word 6.
        const int at = 3 + 3 * (e - f);
        const std::size_t i = static_cast<std::size_t>(e);
        v.red[i] = std::clamp(area.Word(at), 0, 255);
        v.green[i] = std::clamp(area.Word(at + 1), 0, 255);
        v.blue[i] = std::clamp(area.Word(at + 2), 0, 255);
    }
    // Colours are written as values, not as table indices, so an element begun with the old value
    // must end before the new one can apply.
    if (v.colourCurrent >= std::max(f, 0) && v.colourCurrent <= last) {
        SVGCLS();
        v.colourCurrent = v.colourRequested;
        GFOFLU(v.out);
    }
}

// Serves the inquiry calls. Replies go back through the exchange words of the same area, in place
// of the input values.
void SVGCTL(kernel::RequestArea& area) {
    SvgState& v = Svg();
    switch (InquiryCode(area.command)) {
        case 0:
        case 11:
            SVGOPN(area);
            break;
        case 1: {
            const std::int32_t words[24] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 33, 20, 1, 4, 0, 255, 1, 2, 0, 0, 0, 0};
            const float reals[6] = {v.xe, v.ye, 10000.0f, 0.001f * v.m, 0.125f * v.t / kUnits, 50.0f};
            CopyDescription(area, words, reals);
            break;
        }
        case 3:
            // A stored status takes precedence over an output failure. Reading clears the status
            // but not the failure mark, so a failed write is reported again at the next inquiry.
            area.Exchange(1) = v.status != 0 ? v.status : (v.out.failed ? kOutputFailed : 0);
            v.status = 0;
            break;
        case 7:
            // The open element is closed before the flush, so that it goes out complete.
            SVGCLS();
            v.penState = 2;
            GFOFLU(v.out);
            break;
        case 9:
            v.status = 0;
            SVGCLS();
            // A cap or join is taken only when word 2 announces an integer value, and a miter
            // limit only when word 4 announces a real one. Caps and joins are held within 0 to 2.
            if (area.Exchange(1) == 2335 && area.Exchange(2) > 0) v.cap = std::clamp(area.Word(1), 0, 2);
            if (area.Exchange(1) == 2336) {
                if (area.Exchange(2) > 0) v.join = std::clamp(area.Word(1), 0, 2);
                if (area.Exchange(4) > 0) v.miter = area.RealReply(1);
            }
            break;
        case 10: {
            // The two sizes are both input and reply: each is scaled in place.
            const float f = SvgWidthFactor();
            area.SetRealExchange(2, area.RealExchange(2) * f);
            area.SetRealExchange(3, area.RealExchange(3) * f);
            break;
        }
        default:
            break;
    }
}

}  // namespace

// The one state that all routines of the driver share, built on the first call.
SvgState& Svg() {
    static SvgState state;
    return state;
}

void SvgText(std::string_view text) { GFOTXT(Svg().out, text); }

void SVGINT(std::int64_t value, bool blank) {
    AppendDigits(Svg().out, value);
    if (blank) GFOCHR(Svg().out, ' ');
}

void SVGREA(float value, std::int32_t decimals) { AppendReal(Svg().out, value, decimals); }

// Writes a quoted colour value; an index outside 0 to 255 falls back to entry 1. With open set the
// closing quote is left out, and the caller must write it after adding to the attribute.
void SVGCOL(std::int32_t index, bool open) {
    SvgState& v = Svg();
    const std::size_t i = static_cast<std::size_t>(index < 0 || index > 255 ? 1 : index);
    SvgText("\"#");
    GFOHEX(v.out, v.red[i]);
    GFOHEX(v.out, v.green[i]);
    GFOHEX(v.out, v.blue[i]);
    if (!open) GFOCHR(v.out, '"');
}

// Writes a decimal character reference, so code 38 becomes &#38; whatever the encoding of the
// document.
void SVGCHR(std::int32_t code) {
    SvgText("&#");
    SVGINT(code);
    GFOCHR(Svg().out, ';');
}

// Ends whatever is open and does nothing when nothing is. At most one branch runs, and a buffered
// path of two or more points comes first.
void SVGCLS() {
    SvgState& v = Svg();
    if (v.count >= 2) {
        SVGPTH(true);
    } else if (v.arcOpen) {
        v.arcOpen = false;
        SvgText("\" />^");
        v.elementState = 0;
    } else if (v.textOpen) {
        // A text sits in a group of its own, so both tags are closed; the flag is cleared so that
        // a second call does not close them again.
        v.textOpen = false;
        SvgText("^</text>^</g>^");
        v.elementState = 0;
    } else if (v.elementState == 10) {
        // A fill with fewer than two points: its path is completed with the current position.
        SvgText(" d=\"M");
        SVGINT(static_cast<std::int32_t>(v.C.x + 0.5f), true);
        // SVG counts y downwards and the driver upwards, so y is subtracted from the page height:
        // 1000.2 becomes 7191 when Hd is 8191.
        SVGINT(v.Hd - static_cast<std::int32_t>(v.C.y + 0.5f));
        SvgText("\" />^");
        v.elementState = 0;
        v.inElement = 0;
    } else if (v.elementState != 0) {
        SvgText("\" />^");
        v.elementState = 0;
        v.inElement = 0;
    }
}

// A negative value resets the count, 255 ends the last document, and any other value ends the
// current document and begins the next.
void SVGPAG(std::int32_t a) {
    SvgState& v = Svg();
    if (a < 0) {
        v.documents = 0;
        return;
    }
    // The closing call counts too. If no document was begun, 255 brings the count to 1 and no end
    // tags are written; after one document it reaches 2 and they are.
    ++v.documents;
    if (v.documents > 1) {
        // The document ends with its open element and group closed.
        if (v.groupOpen) {
            SVGCLS();
            SvgText("</g>^");
            v.groupOpen = false;
        }
        SvgText("^");
        SvgText("</svg>^");
        // The buffer must be empty before the descriptor changes below, or the end of this
        // document would go to the next file.
        GFOFLU(v.out);
    }
    if (a == 255) {
        // Only a file that the driver opened itself is closed; a descriptor passed in by the
        // caller stays open.
        if (v.fileOpened && v.out.descriptor >= 0) files::CioCloseFd(v.out.descriptor);
        v.fileOpened = false;
        return;
    }
    // The first document uses the file that SVGOPN opened, so a new name is needed only from the
    // second on. With a passed descriptor all documents follow one another in the same output.
    if (v.documents > 1 && v.fileOpened) {
        if (v.out.descriptor >= 0) files::CioCloseFd(v.out.descriptor);
        NextFileName(v.fileName);
        const int descriptor = OpenFile(v.fileName);
        // An earlier failure is kept even if the new file opens, so it can still be reported.
        const bool failed = v.out.failed || descriptor < 0;
        v.out.descriptor = descriptor;
        v.out.failed = failed;
    }
    WriteHeader();
    GFOFLU(v.out);
    // These values stand for nothing set yet, as a new document inherits no attributes from the
    // last one. Its definitions are forgotten for the same reason.
    v.colourCurrent = -1;
    v.styleCurrent = 999;
    v.widthCurrent = -1.0f;
    v.dashCurrent = -1.0f;
    v.defined.clear();
}

// Both kinds of call work on the one shared request area; other kinds are ignored.
void SVGDRV(std::int32_t& kind) {
    if (kind == kCallRequest)
        SVGREQ(kernel::Requests());
    else if (kind == kCallInquiry)
        SVGCTL(kernel::Requests());
}

// Splits the first word into class, function and parameter and passes the request on. Unknown
// classes and functions are ignored without an error status.
void SVGREQ(kernel::RequestArea& area) {
    SvgState& v = Svg();
    const Operation op = DecodeOperation(area.Word(1));
    const std::int32_t n = op.parameter;
    switch (op.cls) {
        case 4:
            if (op.function == 4) {
                v.justification = area.RealWord(2);
            } else if (op.function == 6) {
                v.markerSize = area.RealWord(2) * kUnits;
                // The size arrives as a share of the shorter side. Anything under half a
                // millimetre is replaced by 3 millimetres.
                if (0.5f * v.u > v.markerSize) v.markerSize = 3.0f * v.u;
            } else if (op.function == 7) {
                v.widthFactor = area.RealWord(2);
                v.heightFactor = area.RealWord(3);
            } else if (op.function >= 8 && op.function <= 11) {
                // Functions 8 and 9 set the viewport, 10 and 11 the window. A window recomputes
                // the mapping at once, while a viewport alone leaves it invalid until a window
                // follows or a group begins.
                float* target = op.function <= 9 ? v.map.viewport : v.map.window;
                for (int i = 0; i < 4; ++i) target[i] = area.RealWord(2 + i);
                v.map.valid = false;
                if (op.function >= 10) GFOWVF(v.map);
            }
            break;
        case 5:
            SvgPosition(op.function, area);
            break;
        case 7:
            if (op.function == 1 && n > 0)
                SVGTXT(std::span<const std::int32_t>(area.words).subspan(1), std::min(n, 2 * 119));
            break;
        case 8:
            switch (op.function) {
                case 0:
                    SVGMRK(n);
                    break;
                case 1:
                case 2:
                    SvgLineAttribute(8, op.function, n);
                    break;
                case 4:
                    // Ending the output happens at once, while a new page waits for the next
                    // group.
                    if (n == 255)
                        SVGPAG(255);
                    else
                        v.pagePending = true;
                    break;
                case 8:
                case 9:
                    SVGARC(n);
                    break;
                case 11:
                    SvgFillArea(n);
                    break;
                case 12:
                    v.characterSet = std::min(n, 11);
                    break;
                case 13:
                    // Font numbers above 19 fall back to font 0, whereas character sets above 11
                    // are held at 11.
                    v.font = n > 19 ? 0 : n;
                    break;
                default:
                    break;
            }
            break;
        case 10:
            Group(n);
            break;
        case 11:
            if (op.function <= 1) Colours(op.function, area);
            break;
        case 12:
            if (op.function == 1)
                v.fillExtension = n;
            else if (op.function == 2 || op.function == 3)
                SvgLineAttribute(12, op.function, n);
            break;
        default:
            break;
    }
}

}  // namespace kalbro::graphics::drivers
