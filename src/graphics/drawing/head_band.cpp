// The head band of every drawing (family and program name, version, date and time, company name,
// the maker's logo and a rule), the frame round a window, and the logo with its box.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "graphics/drawing/depth_store.h"
#include "graphics/drawing/drawing.h"
#include "graphics/drawing/drawing_state.h"
#include "graphics/kernel/routines.h"
#include "support/messages/dates_host.h"
#include "support/messages/system_error.h"
#include "support/text_handling.h"

namespace kalbro::graphics::drawing {

namespace {

namespace k = graphics::kernel;

constexpr float kLogoWidth = 376.0F;
constexpr float kLogoHeight = 588.0F;
constexpr int kLeftTextLength = 80;
constexpr int kMostLogoPoints = 1000;
constexpr std::int32_t kLastColour = 255;
// "line to" points closer than this (in the logo's unit square) to the last point are merged.
constexpr float kLogoTolerance = 0.002F;

// The logo: closed parts in the unit square of its box (x to the right, y up), each begun with a
// move ('M', which also names the part's colour: 1 and 2 the logo colours, 3 the frame colour),
// extended with straight ('L') and cubic Bezier ('C': two control points and the end point)
// steps, and closed back to its first point. It shows an offshore jacket platform standing in
// the sea on a shield.
struct LogoStep {
    char op;
    std::int32_t colour;
    std::array<float, 6> p;
};

constexpr std::array<LogoStep, 33> kLogo{{
    // The shield: straight top and sides, a pointed round bottom.
    {'M', 1, {0.04F, 0.98F}},
    {'L', 0, {0.96F, 0.98F}},
    {'L', 0, {0.96F, 0.46F}},
    {'C', 0, {0.96F, 0.22F, 0.72F, 0.07F, 0.50F, 0.02F}},
    {'C', 0, {0.28F, 0.07F, 0.04F, 0.22F, 0.04F, 0.46F}},
    // The sea: a band with a wavy top and bottom, below the deck.
    {'M', 2, {0.10F, 0.44F}},
    {'C', 0, {0.25F, 0.52F, 0.38F, 0.36F, 0.52F, 0.44F}},
    {'C', 0, {0.66F, 0.52F, 0.78F, 0.38F, 0.90F, 0.44F}},
    {'L', 0, {0.90F, 0.30F}},
    {'C', 0, {0.78F, 0.24F, 0.66F, 0.38F, 0.52F, 0.30F}},
    {'C', 0, {0.38F, 0.22F, 0.25F, 0.38F, 0.10F, 0.30F}},
    // The left leg of the jacket, battered outwards.
    {'M', 3, {0.31F, 0.78F}},
    {'L', 0, {0.37F, 0.78F}},
    {'L', 0, {0.31F, 0.24F}},
    {'L', 0, {0.24F, 0.24F}},
    // The right leg.
    {'M', 3, {0.63F, 0.78F}},
    {'L', 0, {0.69F, 0.78F}},
    {'L', 0, {0.76F, 0.24F}},
    {'L', 0, {0.69F, 0.24F}},
    // A brace between the legs.
    {'M', 3, {0.34F, 0.62F}},
    {'L', 0, {0.66F, 0.62F}},
    {'L', 0, {0.67F, 0.58F}},
    {'L', 0, {0.33F, 0.58F}},
    // The deck.
    {'M', 3, {0.22F, 0.78F}},
    {'L', 0, {0.78F, 0.78F}},
    {'L', 0, {0.78F, 0.84F}},
    {'L', 0, {0.22F, 0.84F}},
    // The derrick on the deck.
    {'M', 3, {0.52F, 0.84F}},
    {'L', 0, {0.66F, 0.84F}},
    {'L', 0, {0.59F, 0.95F}},
    // The flare boom, a thin rising wedge to the left.
    {'M', 3, {0.22F, 0.80F}},
    {'L', 0, {0.10F, 0.90F}},
    {'L', 0, {0.22F, 0.83F}},
}};

// Red, green and blue of the two logo colours: a light steel blue and a deep sea blue.
constexpr std::array<float, 2> kLogoRed{0.62F, 0.04F};
constexpr std::array<float, 2> kLogoGreen{0.74F, 0.22F};
constexpr std::array<float, 2> kLogoBlue{0.86F, 0.48F};

bool HasKeyword(std::string_view keywords, std::string_view word) {
    std::string upper(keywords);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper.find(word) != std::string::npos;
}

// Writes `text` (trimmed) into `line` from column `column` (1-based); the column after it plus a
// blank comes back.
int WriteFrom(std::string& line, int column, std::string_view text) {
    const std::string_view t = support::TrimBlank(text);
    for (std::size_t i = 0; i < t.size() && column - 1 + static_cast<int>(i) < kLeftTextLength; ++i)
        line[static_cast<std::size_t>(column - 1) + i] = t[i];
    return column + static_cast<int>(t.size()) + 1;
}

void OneLine(float x, float y, std::string_view text) {
    const std::array<std::string_view, 1> lines{text};
    std::int32_t status = 0;
    DWDTXT(0, x, y, 0.0F, lines, 1, status);
}

// Fills one logo part into the box: the points scaled, filled as its own picture segment.
void FillPart(const std::vector<float>& ux, const std::vector<float>& uy, std::int32_t colour,
              const std::array<float, 4>& box) {
    const auto n = static_cast<std::int32_t>(ux.size());
    if (n < 3) return;
    std::vector<float> x(ux.size()), y(uy.size()), z(ux.size(), 0.0F);
    for (std::size_t i = 0; i < ux.size(); ++i) {
        x[i] = ux[i] * (box[1] - box[0]) + box[0];
        y[i] = uy[i] * (box[3] - box[2]) + box[2];
    }
    k::BGNPIC(1);
    k::COTIND(colour);
    k::POLY3(n, x, y, z, kSolidFill);
    k::ENDPIC();
}

}  // namespace

void LogoColours(std::span<float, 2> red, std::span<float, 2> green, std::span<float, 2> blue) {
    std::copy(kLogoRed.begin(), kLogoRed.end(), red.begin());
    std::copy(kLogoGreen.begin(), kLogoGreen.end(), green.begin());
    std::copy(kLogoBlue.begin(), kLogoBlue.end(), blue.begin());
}

void HWQSIZ(std::string_view corner, float x, float y, std::string_view kind, float size, std::span<float, 4> box) {
    const std::string_view k = support::TrimBlank(kind);
    float width = 0.0F, height = 0.0F;
    if (k == "W" || k == "w") {
        width = size;
        height = width * kLogoHeight / kLogoWidth;
    } else if (k == "H" || k == "h") {
        height = size;
        width = height * kLogoWidth / kLogoHeight;
    } else {
        support::MSGSYS("HWQSIZ");
    }
    std::string c(support::TrimBlank(corner));
    for (char& ch : c) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    std::array<float, 4> b{};
    if (c == "UL")
        b = {x, x + width, y - height, y};
    else if (c == "UR")
        b = {x - width, x, y - height, y};
    else if (c == "LL")
        b = {x, x + width, y, y + height};
    else if (c == "LR")
        b = {x - width, x, y, y + height};
    else if (c == "C")
        b = {x - 0.5F * width, x + 0.5F * width, y - 0.5F * height, y + 0.5F * height};
    else
        support::MSGSYS("HWQSIZ");
    std::copy(b.begin(), b.end(), box.begin());
}

void DWDHWQ(std::string_view corner, float x, float y, std::string_view kind, float size, std::span<float, 4> box,
            std::int32_t& status) {
    if (DWWCHK("Drawing DIS", false, true, "DWDHWQ")) {
        status = -1;
        return;
    }
    status = 0;
    HWQSIZ(corner, x, y, kind, size, box);
    const std::array<float, 4> b{box[0], box[1], box[2], box[3]};
    k::ENDPIC();
    const DrawingState& m = Module();
    const std::int32_t frame = DWWGCO(kLine, 1);
    std::array<std::int32_t, 4> colours{frame, frame, frame, frame};
    // The logo colours live at the colour table's two extra indices.
    if (m.colourMode && m.extraIndex1 > 1 && m.extraIndex2 == m.extraIndex1 + 1 && m.extraIndex2 <= kLastColour) {
        k::COTRGB(m.extraIndex1, kLogoRed, kLogoGreen, kLogoBlue, 2);
        colours[1] = m.extraIndex1;
        colours[2] = m.extraIndex2;
    }
    std::vector<float> ux, uy;
    std::int32_t colour = frame;
    float cx = 0.0F, cy = 0.0F;
    const auto lineTo = [&](float px, float py) {
        if (!ux.empty() && std::fabs(px - ux.back()) < kLogoTolerance && std::fabs(py - uy.back()) < kLogoTolerance)
            return;
        if (static_cast<int>(ux.size()) >= kMostLogoPoints) return;
        ux.push_back(px);
        uy.push_back(py);
    };
    for (const LogoStep& s : kLogo) {
        if (s.op == 'M') {
            FillPart(ux, uy, colour, b);
            ux.clear();
            uy.clear();
            colour = colours[static_cast<std::size_t>(std::clamp(s.colour, 1, 3))];
            ux.push_back(s.p[0]);
            uy.push_back(s.p[1]);
            cx = s.p[0];
            cy = s.p[1];
        } else if (s.op == 'L') {
            lineTo(s.p[0], s.p[1]);
            cx = s.p[0];
            cy = s.p[1];
        } else {
            for (int i = 1; i <= 10; ++i) {
                const float t = 0.1F * static_cast<float>(i), u = 1.0F - t;
                const float a = u * u * u, bb = 3.0F * t * u * u, c = 3.0F * t * t * u, d = t * t * t;
                lineTo(a * cx + bb * s.p[0] + c * s.p[2] + d * s.p[4], a * cy + bb * s.p[1] + c * s.p[3] + d * s.p[5]);
            }
            cx = s.p[4];
            cy = s.p[5];
        }
    }
    FillPart(ux, uy, colour, b);
    k::BGNPIC(1);
}

void DWDFRM() {
    if (DWWCHK("Drawing", false, true, "DWDFRM")) return;
    std::array<float, 6> w{};
    k::DATWIN(w);
    SelectFrameColour();
    const float z = 0.5F * (w[4] + w[5]);
    k::BGNTRN();
    k::IDEN();
    k::LINE3(w[0], w[2], z, 0);
    k::LINE3(w[1], w[2], z, 1);
    k::LINE3(w[1], w[3], z, 1);
    k::LINE3(w[0], w[3], z, 1);
    k::LINE3(w[0], w[2], z, 1);
    k::ENDTRN();
}

void MarginTexts(std::string& left, std::string& date) {
    const DrawingState& m = Module();
    const std::string_view keywords = m.keywords;
    left.assign(kLeftTextLength, ' ');
    int column = 1;
    if (HasKeyword(keywords, "QUELM")) column = WriteFrom(left, 1, "QUELM");
    if (HasKeyword(keywords, "PROG")) column = WriteFrom(left, column, m.programName);
    if (HasKeyword(keywords, "VERS")) column = WriteFrom(left, column, m.version);
    left.resize(support::TrimBlankRight(left).size());
    date.clear();
    if (HasKeyword(keywords, "DATE") || HasKeyword(keywords, "TIME")) {
        std::array<char, 11> day{};
        support::UTDATE(day);
        date.assign(day.begin(), day.end());
        std::replace(date.begin(), date.end(), '-', ' ');
        if (HasKeyword(keywords, "TIME")) {
            std::array<char, 8> time{};
            support::UTTIME(time);
            std::string clock(time.begin(), time.end());
            const std::size_t first = clock.find(':');
            const std::size_t second = first == std::string::npos ? first : clock.find(':', first + 1);
            if (second != std::string::npos) clock.resize(second);
            date += ' ';
            date += clock;
        }
        date = std::string(support::TrimBlank(date));
    }
}

void DrawMargin() {
    std::int32_t status = 0;
    DWBDIS("GRAPH", kReservedDisplay, status);
    if (status != 0) return;
    DWDFRM();
    const DrawingState& m = Module();
    const std::string_view keywords = m.keywords;
    const bool logo = HasKeyword(keywords, "HWQ");
    std::string left, date;
    MarginTexts(left, date);
    const float cw = m.characterWidth;
    const float ch = m.characterHeight;
    const float baseline = 1.0F - 1.1F * ch;
    float leftX = cw;
    if (logo) {
        std::array<float, 4> box{};
        DWDHWQ("UL", cw, 1.0F - 0.1F * ch, "H", 1.3F * ch, box, status);
        leftX = (box[1] - box[0]) + cw;
    }
    const std::string_view leftText = left;
    if (!leftText.empty()) OneLine(leftX, baseline, leftText);
    if (!date.empty()) OneLine(1.0F - static_cast<float>(date.size() + 1) * cw, baseline, date);
    const std::string_view company = support::TrimBlank(m.companyName);
    if (!company.empty()) OneLine((1.0F - static_cast<float>(company.size()) * cw) / 2.0F, baseline, company);
    if (!support::TrimBlank(keywords).empty() || !company.empty()) {
        const float ruleY = 1.0F - 1.5F * ch;
        const std::array<float, 2> rx{0.0F, 1.0F}, ry{ruleY, ruleY}, rz{0.0F, 0.0F};
        DWDLIN(0, rx, ry, rz, 0, status);
    }
    DWEDIS(status);
}

}  // namespace kalbro::graphics::drawing
