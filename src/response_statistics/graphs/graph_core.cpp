/*
 * Builds a graph in the drawing module piece by piece: vectors are stored, a curve is defined from
 * their ids and added to the selected graph, then titles and axis limits are put and the graph is
 * drawn. A curve that cannot be added is counted in CurveTally and the work goes on, whereas an
 * empty graph or a failed drawing turns the status to -1. Legends and titles pass through Cut, so
 * at most 60 characters reach the drawing module.
 */
#include "response_statistics/graphs/graph_core.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "database/settings_store.h"
#include "graphics/drawing/graphs.h"
#include "response_statistics/tables/table_access.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/real_format.h"
#include "support/text_handling.h"

namespace kalbro::response_statistics {

namespace dw = graphics::drawing;

namespace {

// Levels 0..4, as far as the message module has levels: switching on a level it does not have
// would be reported as a misuse.
int SilentLevels() { return std::min(4, support::MessageBufferState().mstaru); }

}  // namespace

// The state of the levels is not saved: the destructor asks for ON whatever was set before. Keep
// the scope down to the fetch that may fail, so that later messages get out.
SilentFetch::SilentFetch() { support::MSGLVL("OFF", SilentLevels()); }
SilentFetch::~SilentFetch() { support::MSGLVL("ON", SilentLevels()); }

// Without bodies RSBODY is not called and the body that is current stays so. On false the message
// has been issued already; the caller just skips the pass.
bool BodyWalk::Select(std::size_t k) const {
    if (bodies_.empty()) return true;
    const std::string name = Name(k);
    std::int32_t st = 0;
    RSBODY(name, st);
    if (st == 0) return true;
    UnknownBody(name);
    return false;
}

// Pass 0 without bodies has no element to read, hence the range test. The empty name makes
// ComposeLegend leave out the body prefix.
std::string BodyWalk::Name(std::size_t k) const {
    if (k >= bodies_.size()) return {};
    return std::string(support::TrimBlank(bodies_[k]));
}

// Cutting comes before trimming, so blanks exposed by the cut go too: "ab cd" cut to 3 gives "ab",
// not "ab ".
std::string Cut(std::string_view text, std::size_t n) {
    return std::string(support::TrimBlankRight(text.substr(0, std::min(n, text.size()))));
}

std::string FixedNumber(float value, int width, int decimals) {
    std::array<char, support::kRealFormatBufferSingle> text{};
    text.fill(' ');
    // Width 10 and 2 decimals give the edit "(F10.2)".
    const std::string edit = "(F" + std::to_string(width) + "." + std::to_string(decimals) + ")";
    int used = 0;
    support::TXFMTR(value, "Right", edit, 0, text, width, used);
    // The length is the requested width, not the count in used, so the leading blanks stay. The
    // clamp keeps a negative width, or one larger than the buffer, from reading outside it.
    return std::string(text.data(), static_cast<std::size_t>(std::clamp(width, 0, static_cast<int>(text.size()))));
}

std::string LegendNumber(float value, int width, int decimals) {
    return std::string(support::TrimBlank(FixedNumber(value, width, decimals)));
}

// Body "B1" with items "HEAVE" and "Dir=45.0" gives "B1:  HEAVE  Dir=45.0". A blank item is passed
// over before its separator is written, so it leaves no gap. When the text is too long, the last
// items are lost first.
std::string ComposeLegend(std::string_view body, std::span<const std::string> items) {
    std::string legend;
    if (!body.empty()) legend = std::string(support::TrimBlank(body)) + ":";
    for (const std::string& item : items) {
        const std::string_view text = support::TrimBlankRight(item);
        if (text.empty()) continue;
        if (!legend.empty()) legend += "  ";
        legend += text;
    }
    return Cut(legend, 60);
}

std::string PrettyNumber(float value) {
    std::array<char, support::kRealFormatBufferSingle> text{};
    int used = 0;
    support::TXFMTR(value, "Left", "Pretty", 0, text, static_cast<int>(text.size()), used);
    return std::string(support::TrimBlank(std::string_view(text.data(), text.size())));
}

void TooManyCurves(std::string_view what) {
    support::MSGPUT("Too many curves. Display of");
    support::MSGADD(1, support::TrimBlank(what));
    support::MSGADD(1, "ignored");
    support::MSGUSE(1);
}

void UnknownBody(std::string_view name) {
    support::MSGPUT("Cannot find a body named:");
    support::MSGADD(1, support::TrimBlank(name));
    support::MSGUSE(1);
}

namespace {

// The id starts at -1, which is also what DWSCRV is given in place of a vector that a curve does
// not have.
bool StoreVector(std::span<const float> values, std::int32_t& id) {
    id = -1;
    std::int32_t st = 0;
    dw::DWSDAT(id, static_cast<std::int32_t>(values.size()), values, st);
    return st == 0;
}

}  // namespace

bool DefineCurve(std::span<const float> x, std::span<const float> y, std::string_view legend, std::int32_t& curveId) {
    std::int32_t xId = -1, yId = -1, st = 0;
    if (!StoreVector(x, xId) || !StoreVector(y, yId)) return false;
    dw::DWSCRV(xId, yId, -1, -1, Cut(legend, 60), curveId, st);
    // Both tests are needed for success: a zero status and a positive id.
    return st == 0 && curveId > 0;
}

bool StoreCurve(std::span<const float> x, std::span<const float> y, std::span<const float> z, std::string_view legend,
                std::string_view curveType, std::int32_t& curveId) {
    std::int32_t xId = -1, yId = -1, zId = -1, st = 0;
    if (!StoreVector(x, xId) || !StoreVector(y, yId)) return false;
    // An empty z is not stored and leaves zId at -1; a z that fails to store ends the routine
    // before any curve is defined.
    if (!z.empty() && !StoreVector(z, zId)) return false;
    dw::DWSCRV(xId, yId, zId, -1, Cut(legend, 60), curveId, st);
    if (st != 0 || curveId <= 0) return false;
    // Defining a curve does not put it in the graph; this step does. If it fails, curveId already
    // holds a positive id, so callers must go by the result and not by the id.
    dw::DWOCUR("ADD", curveId, curveType, st);
    return st == 0;
}

bool CurveTally::Add(std::span<const float> x, std::span<const float> y, std::string_view legend,
                     std::string_view what) {
    std::int32_t curve = -1;
    // Full is tested first, so a full graph stores nothing more. With limit 7 and seven curves
    // displayed, the eighth is refused and status goes up by one.
    if (Full() || !StoreCurve(x, y, {}, legend, "Points", curve)) {
        TooManyCurves(what.empty() ? legend : what);
        ++status;
        return false;
    }
    ++displayed;
    return true;
}

std::int32_t IntegerSetting(std::string_view key, std::int32_t fallback) {
    // The fallback goes in before the fetch because no status is tested afterwards; an undefined
    // setting leaves it standing.
    std::int32_t value = fallback;
    database::DAGEIC(key, value);
    return value;
}

std::int32_t AbscissaCode() { return IntegerSetting("ABSCISSA AXIS", 1); }

std::string AbscissaTitle(std::int32_t code, std::string_view own) {
    switch (code) {
        case 2:
            return "Wave period (seconds)";
        case 3:
            return "Wave length (m)";
        case 4:
            return "Angular Frequency of Encounter (rad/s)";
        case 5:
            return "Frequency (Hz)";
        default:
            return std::string(support::TrimBlankRight(own));
    }
}

void PutAxisTitle(std::string_view axis, std::string_view title) {
    std::string text = Cut(title, 60);
    dw::DWOATI("PUT", axis, text);
}

void PutTitleLine(std::int32_t line, std::string_view text) {
    std::string t = Cut(text, 60);
    dw::DWOTIT("PUT", line, t);
}

void PutLegendTitle(std::string_view text) {
    std::string t = Cut(text, 60);
    dw::DWOLTI("PUT", t);
}

void PutTextBox(const std::vector<std::string>& lines) {
    std::vector<std::string> texts = lines;
    std::int32_t count = static_cast<std::int32_t>(texts.size());
    dw::DWOPTX("PUT", count, texts);
}

bool AxisFixed(std::string_view axis) {
    bool fixed = false;
    float lower = 0, upper = 0, step = 0;
    dw::DWOALM("GET", axis, fixed, lower, upper, step);
    return fixed;
}

void FixAxis(std::string_view axis, float lower, float upper, float step) {
    bool fixed = true;
    dw::DWOALM("PUT", axis, fixed, lower, upper, step);
}

void FixFlatAxis(std::string_view axis, float largest) {
    // The user's limits are asked for before FixAxis, which would overwrite them. A largest
    // magnitude of exactly 1e-4 still counts as flat.
    if (std::fabs(largest) > 1.0e-4F || AxisFixed(axis)) return;
    FixAxis(axis, 0.0F, 1.0F, 0.25F);
}

void NothingDisplayed(std::string_view message, std::int32_t& status) {
    support::MSGPUT(message);
    support::MSGUSE(2);
    // Replaces any count of ignored curves the status held.
    status = -1;
}

void DrawGraph(std::int32_t& status) {
    std::int32_t st = 0;
    dw::DWDGRA(st);
    // Success leaves the status alone, so a count of ignored curves set earlier, say 2, still
    // reaches the caller.
    if (st != 0) status = -1;
}

}  // namespace kalbro::response_statistics
