// Axis drawing in the frame of the current axis: the line and ticks, numeric and decade labels,
// grids and the title. Each element pushes the outward offset further from the axis line. Points
// of the frame (along, across) are turned into page points here, and texts are turned with the
// frame: the caller's rotation counts from the axis, so that labels and title of a y axis run up
// along it as those of an x axis run along theirs.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "graphics/diagrams/diagram_drawing.h"
#include "graphics/diagrams/diagram_state.h"
#include "graphics/diagrams/diagrams.h"
#include "graphics/kernel/error_report.h"
#include "graphics/kernel/routines.h"

namespace kalbro::graphics::diagrams {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The character attributes; spacing is the line-spacing value, the height of a glyph as a part
// of the character height (the second proportion).
struct Chars {
    float width, height, spacing, sine, cosine, angle, justifyX, justifyY;
};

// Callers read the attributes before changing any, so that DrawLabels and AXTIT can put size,
// rotation and justification back from this copy.
Chars ReadChars() {
    std::int32_t none[1] = {0};
    float r[10] = {};
    kernel::DATCHR(none, 0, r, 10);
    return {r[0], r[1], r[3], r[4], r[5], r[7], r[8], r[9]};
}

// The page point at a distance along and across the current axis.
void FramePoint(float along, float across, float& x, float& y) {
    const CurrentAxis& c = Diagram().current;
    x = c.origin[0] + along * c.along[0] + across * c.across[0];
    y = c.origin[1] + along * c.along[1] + across * c.across[1];
}

// For a framed axis the coordinates go out untransformed, so the caller must hold an InFrame while
// it draws. Code 0 moves to the point without drawing.
void FrameLine(float along, float across, std::int32_t code) {
    if (Diagram().current.framed) {
        kernel::LINE3(along, across, 0.0f, code);
        return;
    }
    float x = 0.0f, y = 0.0f;
    FramePoint(along, across, x, y);
    kernel::LINE(x, y, code);
}

// The frame of a surface-box axis pushed on the modelling transformation for a lifetime.
class InFrame {
public:
    // The flag is copied so that the destructor ends exactly what was begun here, even if the
    // current axis changes in between.
    InFrame() : framed_(Diagram().current.framed) {
        if (!framed_) return;
        kernel::BGNTRN();
        kernel::MODTRN(0);
        kernel::COMP(Diagram().current.frame);
    }
    // Closing in the destructor also covers early returns, such as the refused angle in AXTIT.
    ~InFrame() {
        if (framed_) kernel::ENDTRN();
    }
    InFrame(const InFrame&) = delete;
    InFrame& operator=(const InFrame&) = delete;

private:
    bool framed_;
};

// Whether the axis runs along the frame's x (an x axis, or any axis of a surface box).
bool AlongX() {
    const CurrentAxis& c = Diagram().current;
    return c.framed || c.axis == 1;
}

// The turn of the current axis' frame against the page that texts take with them: a quarter
// turn for a y axis of the page; none for an x axis or an axis of a surface box, whose frame is
// on the modelling transformation.
float FrameTurn() { return AlongX() ? 0.0f : kPi / 2.0f; }

// Axis number 0 means that none has been selected; the error is raised here, so callers just skip
// their drawing.
bool HaveAxis() {
    if (Diagram().current.axis != 0) return true;
    RaiseError(633, 0);
    return false;
}

}  // namespace

std::string GLBTXT(float value, std::int32_t kind, std::int32_t width, std::int32_t decimals, std::size_t field) {
    std::vector<char> text(field, ' ');
    if (kind == 1) {
        // Halves round away from zero, 2.5 to 3 and -2.5 to -3, and the clamp keeps the conversion
        // within 32 bits.
        const float r = value < 0.0f ? std::ceil(value - 0.5f) : std::floor(value + 0.5f);
        kernel::GINTXT(static_cast<std::int32_t>(std::clamp(r, -2.0e9f, 2.0e9f)), 10, text);
    } else {
        kernel::GRNTXT(value, kind == 2 ? 'F' : 'E', decimals, text);
    }
    std::string s(text.begin(), text.end());
    // The number may stand anywhere in the field, so leading blanks go; they would upset both the
    // measured width and the tests for a leading zero below.
    const std::size_t first = s.find_first_not_of(' ');
    s = first == std::string::npos ? std::string() : s.substr(first);
    // The zero before the point is dropped when the width has no place for it: width 3 with 2
    // decimals turns 0.25 into .25, and width 4 with 2 decimals turns -0.25 into -.25.
    if (kind == 2 && width - decimals == 1 && value >= 0.0f && value < 1.0f && s.rfind("0.", 0) == 0) s.erase(0, 1);
    if (kind == 2 && width - decimals == 2 && value > -1.0f && value < 0.0f && s.rfind("-0.", 0) == 0) s.erase(1, 1);
    return s;
}

namespace {

// Labels at the ticks of the current axis, one text per tick.
void DrawLabels(const std::vector<std::string>& texts) {
    DiagramState& d = Diagram();
    CurrentAxis& c = d.current;
    const InFrame frame;
    const Chars ch = ReadChars();
    const float s = c.sign, h = ch.height;
    const std::int32_t n = static_cast<std::int32_t>(texts.size());
    float angle = ch.angle;  // against the axis
    // Below a sine of 0.05, about 3 degrees, the text counts as parallel to the axis.
    bool rotated = std::fabs(std::sin(angle)) >= 0.05f;
    if (!rotated && n > 0) {
        // Only the first and last labels are measured, standing in for the rest. Widths 8 and 11
        // with a character width of 2 need 13, so at a tick spacing of 12 the labels are tilted by
        // about 31 degrees.
        float w0 = 0.0f, w1 = 0.0f;
        std::int32_t lines = 0;
        kernel::DATCXC(texts.front(), w0, lines);
        kernel::DATCXC(texts.back(), w1, lines);
        if (std::max(w0, w1) + ch.width >= std::fabs(c.spacing)) {
            angle += (AlongX() ? 0.17f : -0.17f) * kPi;
            rotated = true;
        }
    }
    kernel::CROTA(angle + FrameTurn());
    // A gap of a quarter character height; the sign c.sign makes every step of the offset go
    // outward on either side of the axis.
    c.offset += s * h / 4.0f;
    const std::int32_t option = d.annotation[static_cast<std::size_t>(c.axis - 1)];
    // The sine of the text against the axis direction.
    const float relative = std::sin(angle);
    float widest = 0.0f;
    if (rotated) {
        for (const std::string& t : texts) {
            float w = 0.0f;
            std::int32_t lines = 0;
            kernel::DATCXC(t, w, lines);
            // Depth of a tilted text across the axis: width 10, height 2 and sine 0.6 need 6 + 1.6
            // = 7.6. The largest one moves the offset on after the loop.
            widest =
                std::max(widest, w * std::fabs(relative) + h * std::sqrt(std::max(0.0f, 1.0f - relative * relative)));
        }
        // A tilted label hangs on the end that is nearer the axis: its start if the text runs
        // outward, otherwise its end.
        kernel::CJUST(s * relative > 0.0f ? 0.0f : 1.0f, ch.spacing / 2.0f);
    } else {
        kernel::CJUST(0.5f, ch.spacing / 2.0f);
    }
    // Parallel labels are centred on their glyph height, so their anchor lies half of it further
    // out; tilted ones are anchored at the offset itself.
    const float across = rotated ? c.offset : c.offset + ch.spacing * s * h / 2.0f;
    for (std::int32_t i = 1; i <= n; ++i) {
        // The options are numbered as AXANOT stores them: 1 leaves out the first label, 2 the last
        // and 3 both. 4 also leaves out the last, since labels set midway between n ticks have
        // only n - 1 places.
        if ((option == 1 || option == 3) && i == 1) continue;
        if ((option == 2 || option == 3 || option == 4) && i == n) continue;
        float along = c.firstDistance + static_cast<float>(i - 1) * c.spacing;
        if (option == 4) along += c.spacing / 2.0f;
        FrameLine(along, across, 0);
        kernel::CHARC(texts[static_cast<std::size_t>(i - 1)]);
    }
    c.offset += rotated ? s * widest : s * h / 2.0f + s * h * ch.spacing;
    kernel::CROTA(ch.angle);
    kernel::CJUST(ch.justifyX, ch.justifyY);
}

// Divides each tick interval into count parts and draws across the page area at each division. It
// leaves the offset alone, so a grid can be drawn between labels and title.
void Grid(std::int32_t count, std::int32_t lineCode, bool decade) {
    const DiagramState& d = Diagram();
    const CurrentAxis& c = d.current;
    if (c.framed) return;  // the walls of a surface box have their own grids
    const std::size_t other = c.axis == 1 ? 1 : 0;
    const float low = d.pageLow[other], high = d.pageHigh[other];
    // The across distances of the page edges of the other direction.
    const float a0 = c.axis == 1 ? low - c.origin[1] : c.origin[0] - low;
    const float a1 = c.axis == 1 ? high - c.origin[1] : c.origin[0] - high;
    bool forward = true;
    // Starting one interval before the first tick fills the stretch between the axis start and
    // that tick. With the first tick at 6, spacing 10 and two parts, k = -1 gives -4, which is
    // skipped, and 1, which is drawn.
    for (std::int32_t k = -1; k <= c.count; ++k) {
        const float base = c.firstDistance + static_cast<float>(k) * c.spacing;
        for (std::int32_t j = 0; j < count; ++j) {
            // Within a decade the parts are equal in value, not in distance: a count of 9 gives
            // the logarithms of 1, 2 up to 9, so the second line lies 0.301 of the way along.
            const float f = decade ? std::log10(1.0f + static_cast<float>(j) * 9.0f / static_cast<float>(count))
                                   : static_cast<float>(j) / static_cast<float>(count);
            const float along = base + f * c.spacing;
            // The small allowance at the far end keeps a line that rounding has pushed just past
            // the axis.
            if (along < 0.0f || along > c.length + 0.001f) continue;
            // These two codes mark only the crossings with the ticks of the other axis, by a dot
            // or a marker, instead of drawing lines.
            if (lineCode == 2 || lineCode == -1) {
                const std::size_t o = other;
                for (std::int32_t t = 0; t < d.tickCount[o]; ++t) {
                    const float p = d.pageLow[o] + d.firstDistance[o] + static_cast<float>(t) * d.spacing[o];
                    // On a y axis, across grows towards smaller x, hence the reversed difference;
                    // FramePoint turns it back into the same page position.
                    const float across = c.axis == 1 ? p - c.origin[1] : c.origin[0] - p;
                    float x = 0.0f, y = 0.0f;
                    FramePoint(along, across, x, y);
                    if (lineCode == 2) {
                        // A move followed by a line to the same point leaves a dot.
                        kernel::LINE(x, y, 0);
                        kernel::LINE(x, y, 1);
                    } else {
                        DrawMarker(3, x, y, DefaultMarkerSize());
                    }
                }
                continue;
            }
            // Solid lines alternate in direction, so each begins at the edge where the last one
            // ended. Other codes start from the low edge each time.
            const bool flip = lineCode == 1 && !forward;
            FrameLine(along, flip ? a1 : a0, 0);
            FrameLine(along, flip ? a0 : a1, lineCode);
            forward = !forward;
        }
    }
}

}  // namespace

// Draws the line at the present offset and the ticks outward from it, then moves the offset to the
// tick ends, where the labels begin. The ticks use line code 1 whatever the code of the axis line.
void GAXLIN() {
    DiagramState& d = Diagram();
    CurrentAxis& c = d.current;
    const InFrame frame;
    const Chars ch = ReadChars();
    const float t = c.sign * ch.height / 2.0f;
    FrameLine(0.0f, c.offset, 0);
    FrameLine(c.length, c.offset, d.axisLineCode);
    for (std::int32_t i = 1; i <= c.count; ++i) {
        const float along = c.firstDistance + static_cast<float>(i - 1) * c.spacing;
        FrameLine(along, c.offset, 0);
        FrameLine(along, c.offset + t, 1);
    }
    c.offset += t;
}

// The size of position chooses where the axis goes and its sign whether it is drawn: a negative
// one only sets up the axis for labels, grids and title.
void AXIS(std::int32_t position, std::int32_t axis) {
    GLVENT(kAXIS);
    position = CheckArgument(position, -3, 3, 1);
    SELAX(axis);
    DiagramState& d = Diagram();
    CurrentAxis& c = d.current;
    if (c.axis == 0) {
        GLVEXI();
        return;
    }
    const std::int32_t p = std::abs(position);
    const std::size_t ai = static_cast<std::size_t>(c.axis - 1);
    // Position 2 goes on outward from what already stands on this side; with nothing there it is
    // reported and treated as a start at offset 0.
    if (p == 2 && !d.drawnOnSide[ai][static_cast<std::size_t>(c.side - 1)]) {
        GLVARG(1);
        RaiseError(642, position);
        c.offset = 0.0f;
    } else if (p == 1) {
        c.offset = 0.0f;
    } else if (p == 0 || p == 3) {
        float x = 0.0f, y = 0.0f, z = 0.0f;
        kernel::DATUSR(x, y, z);
        // The side must still be known here to clear its saved offset; it is set to 0 further
        // down.
        d.savedOffset[ai][static_cast<std::size_t>(c.side - 1)] = 0.0f;
        // The free axis passes through the current point but still starts at the low page edge in
        // its own direction.
        if (c.axis == 1)
            c.origin = {d.pageLow[0], y};
        else
            c.origin = {x, d.pageLow[1]};
        c.side = 0;
        c.offset = 0.0f;
    }
    // A freely placed axis has side 0 and would index before the array; it does not count as drawn
    // on any side.
    if (c.side != 0) d.drawnOnSide[ai][static_cast<std::size_t>(c.side - 1)] = true;
    if (position >= 0) GAXLIN();
    GLVEXI();
}

void AXANOT(std::string_view option, std::int32_t axis) {
    GLVENT(kAXANOT);
    axis = CheckArgument(axis, 1, 3, 2);
    // The order fixes the stored number: the match counted from 1, less 1, is the option that
    // DrawLabels tests. An unknown word leaves the old setting in force.
    static const char* const kOptions[] = {"BOT", "LAS", "FIR", "NON", "CEN"};
    const std::int32_t k = GKWMAT(kOptions, 5, 3, option);
    if (k == 0) {
        GLVARG(1);
        RaiseError(682, -1);
    } else {
        Diagram().annotation[static_cast<std::size_t>(axis - 1)] = k - 1;
    }
    GLVEXI();
}

void AXLAB(std::int32_t kind, std::int32_t width, std::int32_t decimals) {
    GLVENT(kAXLAB);
    kind = CheckArgument(kind, 1, 3, 1);
    // An integer label has no decimals, so the value is not checked for kind 1.
    if (kind > 1) decimals = CheckArgument(decimals, 0, 29, 3);
    if (HaveAxis()) {
        const CurrentAxis& c = Diagram().current;
        std::vector<std::string> texts;
        // Each value is computed from the first tick rather than by repeated adding, so rounding
        // errors do not build up: first tick 10 and step 5 give 10, 15, 20.
        for (std::int32_t i = 1; i <= c.count; ++i)
            texts.push_back(GLBTXT(c.firstTick + static_cast<float>(i - 1) * c.step, kind, width, decimals, 30));
        DrawLabels(texts);
    }
    GLVEXI();
}

void AXALAB() {
    GLVENT(kAXALAB);
    if (HaveAxis()) {
        const CurrentAxis& c = Diagram().current;
        std::int32_t kind = 0, width = 0, decimals = 0;
        // The range given for choosing the format ends one step beyond the last tick, which is at
        // firstTick + (count - 1) * step.
        NICFMT(c.firstTick, static_cast<float>(c.count) * c.step + c.firstTick, c.step, kind, width, decimals);
        AXLAB(kind, width, decimals);
    }
    GLVEXI();
}

void AXGLAB(std::int32_t kind, std::int32_t width, std::int32_t decimals) {
    GLVENT(kAXGLAB);
    kind = CheckArgument(kind, 1, 3, 1);
    if (kind > 1) decimals = CheckArgument(decimals, 0, 29, 3);
    if (HaveAxis()) {
        const CurrentAxis& c = Diagram().current;
        // The ticks of a logarithmic axis hold exponents. The first is rounded to a whole power,
        // so 2 gives 100, then 1000 and so on; of the step only the sign matters, a negative one
        // dividing by 10 each time.
        const float e = c.firstTick < 0.0f ? std::ceil(c.firstTick - 0.5f) : std::floor(c.firstTick + 0.5f);
        float value = std::pow(10.0f, e);
        std::vector<std::string> texts;
        for (std::int32_t i = 1; i <= c.count; ++i) {
            texts.push_back(GLBTXT(value, kind, width, decimals, 30));
            value *= c.step < 0.0f ? 0.1f : 10.0f;
        }
        DrawLabels(texts);
    }
    GLVEXI();
}

void AXXLAB() {
    GLVENT(kAXXLAB);
    if (HaveAxis()) {
        const CurrentAxis& c = Diagram().current;
        std::int32_t kind = 0, width = 0, decimals = 0;
        // The limits passed on are exponents too, and AXGLAB then does the drawing with the format
        // chosen here.
        NIGFMT(c.firstTick, static_cast<float>(c.count) * c.step + c.firstTick, kind, width, decimals);
        AXGLAB(kind, width, decimals);
    }
    GLVEXI();
}

void AXGRD(std::int32_t count, std::int32_t lineCode) {
    GLVENT(kAXGRD);
    count = CheckArgument(count, 1, 100, 1);
    lineCode = CheckArgument(lineCode, -1, 255, 2);
    // Line code 0 is accepted without an error but draws nothing.
    if (HaveAxis() && lineCode != 0) Grid(count, lineCode, false);
    GLVEXI();
}

void AXGGRD(std::int32_t count, std::int32_t lineCode) {
    GLVENT(kAXGGRD);
    count = CheckArgument(count, 1, 100, 1);
    lineCode = CheckArgument(lineCode, -1, 255, 2);
    // Here the interval between two ticks is taken as one decade.
    if (HaveAxis() && lineCode != 0) Grid(count, lineCode, true);
    GLVEXI();
}

void AXTIT(std::string_view title) {
    GLVENT(kAXTIT);
    if (!HaveAxis()) {
        GLVEXI();
        return;
    }
    DiagramState& d = Diagram();
    CurrentAxis& c = d.current;
    const InFrame frame;
    const Chars ch = ReadChars();
    // The rotation against the axis direction.
    const float relative = ch.angle;
    const float sine = std::sin(relative), cosine = std::cos(relative);
    // A title may run along the axis or square to it, within about 18 and 3 degrees; 45 degrees,
    // with a cosine of 0.71, is refused. The test comes before any attribute is changed, so this
    // exit has nothing to restore.
    if (std::fabs(cosine) > 0.05f && std::fabs(cosine) < 0.95f) {
        RaiseError(651, 0);
        GLVEXI();
        return;
    }
    kernel::CSIZES(ch.width * d.titleFactor, ch.height * d.titleFactor);
    kernel::CROTA(ch.angle + FrameTurn());
    float extent = 0.0f;
    std::int32_t lines = 1;
    // Measured after the title size is set; the extent would otherwise be that of the label
    // characters.
    kernel::DATCXC(title, extent, lines);
    const float hh = ch.height * d.titleFactor;
    // dd is one title line height with the outward sign, f the near edge of the title after a
    // quarter-height gap.
    const float dd = c.sign * hh, f = c.offset + dd / 4.0f, big = ch.spacing;
    const float n = static_cast<float>(std::max(lines, 1));
    if (std::fabs(sine) < 0.5f) {
        // The title ends flush with the far end of the axis, or begins there if it runs the other
        // way.
        kernel::CJUST(c.length * cosine < 0.0f ? 0.0f : 1.0f, (big - (n - 1.0f)) / 2.0f);
        FrameLine(c.length, f + dd * (big + n - 1.0f) / 2.0f, 0);
        kernel::CHARC(title);
        // Lines are one height apart and the last adds its glyph height: two lines with big = 0.75
        // and height 4 take 1.75 * 4 = 7.
        c.offset = f + (big + n - 1.0f) * dd;
    } else {
        kernel::CJUST(c.sign * sine > 0.0f ? 0.0f : 1.0f, sine * c.length < 0.0f ? big : -(n - 1.0f));
        FrameLine(c.length, f, 0);
        kernel::CHARC(title);
        // A title square to the axis reaches out by its text length instead of its line heights.
        c.offset = f + c.sign * extent;
    }
    // Leaves half a title height free before whatever is placed next on this side.
    c.offset += dd / 2.0f;
    kernel::CSIZES(ch.width, ch.height);
    kernel::CROTA(ch.angle);
    kernel::CJUST(ch.justifyX, ch.justifyY);
    GLVEXI();
}

}  // namespace kalbro::graphics::diagrams
