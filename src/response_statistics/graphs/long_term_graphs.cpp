/*
 * Draws stored long-term results as curves, walking bodies, then responses, then Froude numbers.
 * DISLTQ takes all points of a curve from one stored result, while DISLTD gathers one point per
 * direction at a fixed probability. The body has to be selected before the lookups, because these
 * are given only the response name. Results that are not stored are skipped without a message; the
 * status ends as the number of refused curves, or -1 when nothing is shown or the drawing fails.
 */
#include "response_statistics/graphs/long_term_graphs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "response_statistics/tables/command_frame.h"
#include "response_statistics/graphs/graph_core.h"
#include "response_statistics/tables/table_access.h"
#include "support/text_handling.h"

namespace kalbro::response_statistics {

namespace {

// Lies just above 360, so it cannot be mistaken for a real direction in degrees; it is passed to
// RSLTDG like any other direction.
constexpr float kAllDirections = 361.0F;

// Rounds first, so a float slightly off 361 still matches.
bool AllDirections(float direction) { return std::lround(direction) == 361; }

// The response's stored directions and Froude numbers; false when it is not stored here.
bool Stored(std::string_view name, std::vector<float>& directions) {
    // Covers both lookups: a response missing for one of the bodies is an ordinary case in the
    // walk, and the caller simply goes on.
    SilentFetch silent;
    LongTermControl control;
    std::int32_t st = 0;
    // Only the status matters here; the control record itself is not used.
    RSLTCC("GET", name, control, st);
    if (st != 0) return false;
    std::vector<float> froude;
    // The stored Froude numbers are dropped, since the callers loop over the requested ones.
    RSLTDF(name, directions, froude, st);
    return st == 0;
}

// Reached only with at least one curve displayed. The X title is left to the callers because it
// differs between them.
void Finish(bool slamming, std::int32_t& status) {
    PutAxisTitle("Y", "Response");
    PutLegendTitle(slamming ? "Specific Point" : "Response Variable");
    PutTitleLine(5, slamming ? "Long Term Slamming Response" : "Long Term Response");
    DrawGraph(status);
}

}  // namespace

// Directions 0 and 45 with a stored all-directions result make the list 0, 45, 361; with two
// Froude numbers that is up to six curves for each body and response.
void DISLTQ(bool slamming, std::span<const std::string> bodies, std::span<const std::string> responses,
            std::span<const float> directions, std::span<const float> froude, std::int32_t& status) {
    status = 0;
    // Declared ahead of the walk, which changes the current body, so that it also covers the early
    // return when nothing is displayed.
    DirectoryGuard guard;
    const std::array<float, 1> noFroude{0.0F};
    // Without Froude numbers the lookup uses 0.0, and the legend then omits "Fro=". The span
    // refers to noFroude, which must outlive it.
    const std::span<const float> froudes = froude.empty() ? std::span<const float>(noFroude) : froude;
    CurveTally tally;
    const BodyWalk walk(bodies);
    for (std::size_t k = 0; k < walk.Passes(); ++k) {
        if (!walk.Select(k)) continue;
        const std::string body = walk.Name(k);
        for (const std::string& given : responses) {
            const std::string name(support::TrimBlank(given));
            std::vector<float> stored;
            if (!Stored(name, stored)) continue;
            // The all-directions result is shown besides the selected directions.
            std::vector<float> list(directions.begin(), directions.end());
            // Only the last stored direction is tested, so this relies on the all-directions entry
            // standing at the end.
            if (!stored.empty() && AllDirections(stored.back())) list.push_back(kAllDirections);
            for (const float fr : froudes) {
                for (const float direction : list) {
                    LongTermResult r;
                    std::int32_t st = 0;
                    {
                        // The block ends the silence before tally.Add, whose message about a
                        // refused curve must get out.
                        SilentFetch silent;
                        RSLTDG(name, direction, fr, r, st);
                    }
                    // The shorter length bounds both spans below.
                    std::size_t n = std::min(r.probabilities.size(), r.values.size());
                    // A fifth parameter of 0 limits the curve to its first five points: eight
                    // stored points give 5, three stay 3.
                    if (r.parameters.size() >= 5 && r.parameters[4] == 0.0F) n = std::min<std::size_t>(n, 5);
                    if (st != 0 || n == 0) continue;
                    std::vector<std::string> items{name};
                    items.push_back(AllDirections(direction) ? "All Inc." : "Dir=" + LegendNumber(direction, 10, 1));
                    if (!froude.empty()) items.push_back("Fro=" + LegendNumber(fr, 10, 2));
                    tally.Add(std::span<const float>(r.probabilities).first(n),
                              std::span<const float>(r.values).first(n), ComposeLegend(body, items));
                }
            }
        }
    }
    status = tally.status;
    if (tally.displayed == 0) {
        NothingDisplayed("No long term response is displayed", status);
        return;
    }
    PutAxisTitle("X", "-Log10(Prob)");
    Finish(slamming, status);
}

void DISLTD(bool slamming, std::span<const std::string> bodies, std::span<const std::string> responses,
            float probability, std::span<const float> froude, std::int32_t& status) {
    status = 0;
    DirectoryGuard guard;
    const std::array<float, 1> noFroude{0.0F};
    const std::span<const float> froudes = froude.empty() ? std::span<const float>(noFroude) : froude;
    CurveTally tally;
    const BodyWalk walk(bodies);
    for (std::size_t k = 0; k < walk.Passes(); ++k) {
        if (!walk.Select(k)) continue;
        const std::string body = walk.Name(k);
        for (const std::string& given : responses) {
            const std::string name(support::TrimBlank(given));
            std::vector<float> stored;
            if (!Stored(name, stored)) continue;
            for (const float fr : froudes) {
                std::vector<float> x, y;
                for (const float direction : stored) {
                    // Left in, this entry would be plotted as a point at 361 on the direction
                    // axis.
                    if (AllDirections(direction)) continue;
                    float value = 0.0F;
                    std::int32_t st = 0;
                    {
                        SilentFetch silent;
                        RSLTPV(name, direction, fr, probability, value, st);
                    }
                    // A failed direction costs only its own point: if 45 fails among 0, 45 and 90,
                    // the curve runs through 0 and 90.
                    if (st != 0) continue;
                    x.push_back(direction);
                    y.push_back(value);
                }
                // A curve without points is not attempted, so it does not count as ignored.
                if (x.empty()) continue;
                std::vector<std::string> items{name};
                if (!froude.empty()) items.push_back("Fro=" + LegendNumber(fr, 10, 2));
                tally.Add(x, y, ComposeLegend(body, items));
            }
        }
    }
    // Copied before the test below, because NothingDisplayed replaces the count with -1.
    status = tally.status;
    if (tally.displayed == 0) {
        NothingDisplayed("No long term response is displayed", status);
        return;
    }
    PutAxisTitle("X", "Wave Direction");
    PutTitleLine(6, "Probability level: " + LegendNumber(probability, 10, 4));
    Finish(slamming, status);
}

}  // namespace kalbro::response_statistics
