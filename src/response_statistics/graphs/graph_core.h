// What the library's graphs share: the walk over the selected bodies, the silent fetch of
// objects looked up by trial, the storing of one curve (with the "Too many curves." message and
// the graph ignore count), the legend texts, the abscissa measure and its axis title, the
// flat-data axis and the finishing of a graph. Each graph routine draws into the display that
// the display command has begun; the routines leave the current directory as they found it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::response_statistics {

// The names of the displays the graphs are drawn in.
inline constexpr std::string_view kGraphType = "GRAPH";
inline constexpr std::string_view kGraphDisplayName = "TAVLUND GRAPH";
inline constexpr std::string_view kPhaseDisplayName = "PHASE";

// Graphs of spectra, short-term responses, speed-reduction curves and second-order cuts hold
// at most this many curves.
inline constexpr std::int32_t kListedCurveLimit = 7;

// Message levels 0..4 switched off while it lives.
class SilentFetch {
public:
    SilentFetch();
    ~SilentFetch();
    SilentFetch(const SilentFetch&) = delete;
    SilentFetch& operator=(const SilentFetch&) = delete;
};

// The body walk: passes 1..max(1, bodies) with Select(k) making body k current. A body not in
// the data-set table gives "Cannot find a body named: <name>" at level 1 and false.
class BodyWalk {
public:
    explicit BodyWalk(std::span<const std::string> bodies) : bodies_(bodies) {}
    std::size_t Passes() const { return bodies_.empty() ? 1 : bodies_.size(); }
    bool Select(std::size_t k) const;
    // The body name of pass k (trimmed; empty without bodies).
    std::string Name(std::size_t k) const;
    bool Selected() const { return !bodies_.empty(); }

private:
    std::span<const std::string> bodies_;
};

// A number written Fw.d, right-justified in its w characters.
std::string FixedNumber(float value, int width, int decimals);
// A number as a legend shows it: Fw.d, left-justified.
std::string LegendNumber(float value, int width, int decimals);
// A legend: "<body>:" when a body is given, then the items, two blanks before each item that
// follows something; cut to 60 characters.
std::string ComposeLegend(std::string_view body, std::span<const std::string> items);
// A real as the message buffer's "Pretty" option writes it.
std::string PrettyNumber(float value);

// "Too many curves. Display of <what> ignored" at level 1.
void TooManyCurves(std::string_view what);
// "Cannot find a body named: <name>" at level 1.
void UnknownBody(std::string_view name);

// Stores the vectors (z empty for none), defines the curve with the legend and adds it to the
// selected graph with the type. False when any step fails; nothing is reported.
bool StoreCurve(std::span<const float> x, std::span<const float> y, std::span<const float> z, std::string_view legend,
                std::string_view curveType, std::int32_t& curveId);
// Stores the vectors and defines the curve without adding it to a graph.
bool DefineCurve(std::span<const float> x, std::span<const float> y, std::string_view legend, std::int32_t& curveId);

// The graph ignore count and the displayed curves of one graph.
struct CurveTally {
    std::int32_t status = 0;
    std::int32_t displayed = 0;
    std::int32_t limit = 0;  // 0: bounded by the drawing module only
    bool Full() const { return limit > 0 && displayed >= limit; }
    // Stores an x-y curve as StoreCurve; a failure (or a full graph) is reported with `what`
    // (the legend when empty) and raises the status.
    bool Add(std::span<const float> x, std::span<const float> y, std::string_view legend, std::string_view what = {});
};

// The setting "ABSCISSA AXIS" (1 when it is not defined).
std::int32_t AbscissaCode();
std::int32_t IntegerSetting(std::string_view key, std::int32_t fallback);
// The X-axis title of an abscissa measure: 2 "Wave period (seconds)", 3 "Wave length (m)",
// 4 "Angular Frequency of Encounter (rad/s)", 5 "Frequency (Hz)", otherwise `own`.
std::string AbscissaTitle(std::int32_t code, std::string_view own);

// Axis title, title line, legend title and text box of the selected graph.
void PutAxisTitle(std::string_view axis, std::string_view title);
void PutTitleLine(std::int32_t line, std::string_view text);
void PutLegendTitle(std::string_view text);
void PutTextBox(const std::vector<std::string>& lines);
// Whether the user fixed the axis limits.
bool AxisFixed(std::string_view axis);
void FixAxis(std::string_view axis, float lower, float upper, float step);
// A value axis whose largest magnitude is not above 1e-4 is fixed to 0..1 step 0.25, unless the
// user fixed it.
void FixFlatAxis(std::string_view axis, float largest);

// The member's "nothing displayed" message at level 2; status -1.
void NothingDisplayed(std::string_view message, std::int32_t& status);
// Draws the selected graph; a failure sets the status to -1.
void DrawGraph(std::int32_t& status);

// The text cut to n characters and trimmed at the right.
std::string Cut(std::string_view text, std::size_t n);

}  // namespace kalbro::response_statistics
