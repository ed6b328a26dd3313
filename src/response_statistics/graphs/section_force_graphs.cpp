/*
 * Plots one sectional load component against section number, taking each section's value from an
 * object whose name is built from the section and component numbers. DISLTS draws long-term values
 * at a probability level with a curve per body, Froude number and direction; DISSFD draws
 * transfer-function amplitudes with a curve per body, frequency and Froude number. Both select a
 * body before reading its sections, gather the curves in a tally and draw only if at least one was
 * stored. They differ in how a missing section is treated: DISLTS leaves it out, while DISSFD
 * gives up the frequency.
 */
#include "response_statistics/graphs/section_force_graphs.h"

#include <array>
#include <cmath>
#include <vector>

#include "response_statistics/tables/command_frame.h"
#include "response_statistics/graphs/graph_core.h"
#include "response_statistics/tables/table_access.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "support/text_handling.h"

namespace kalbro::response_statistics {

namespace {

std::string_view ComponentTitle(std::int32_t component) {
    static constexpr std::array<std::string_view, 6> kTitles{
        "Axial force in X direction",    "Shear force in Y direction",  "Shear force in Z direction",
        "Torsional moment about X axis", "Bending moment about Y axis", "Bending moment about Z axis"};
    // Components outside 1 to 6 get an empty title rather than an index outside the table.
    return component >= 1 && component <= 6 ? kTitles[static_cast<std::size_t>(component - 1)] : std::string_view{};
}

}  // namespace

// Names are cut to eight characters. Four go to the prefix, so a section of up to three digits
// keeps its one-digit component: section 123 and component 4 give "SECL1234".
std::string SectionObjectName(std::int32_t section, std::int32_t component) {
    return ("SECL" + std::to_string(section) + std::to_string(component)).substr(0, 8);
}

// The section range includes both ends; if highest is below lowest no point is collected and the
// call ends with the message for an empty graph.
void DISLTS(std::span<const std::string> bodies, std::int32_t component, float probability,
            std::span<const float> directions, std::int32_t lowest, std::int32_t highest, std::span<const float> froude,
            std::int32_t& status) {
    status = 0;
    DirectoryGuard guard;
    const std::array<float, 1> noFroude{0.0F};
    const std::span<const float> froudes = froude.empty() ? std::span<const float>(noFroude) : froude;
    CurveTally tally;
    const BodyWalk walk(bodies);
    for (std::size_t k = 0; k < walk.Passes(); ++k) {
        if (!walk.Select(k)) continue;
        const std::string body = walk.Name(k);
        for (const float fr : froudes) {
            for (const float direction : directions) {
                std::vector<float> x, y;
                for (std::int32_t section = lowest; section <= highest; ++section) {
                    const std::string name = SectionObjectName(section, component);
                    SilentFetch silent;
                    LongTermControl control;
                    std::int32_t st = 0;
                    RSLTCC("GET", name, control, st);
                    // A section that cannot be read is left out and the curve goes on with the
                    // next: sections 1 to 5 without 3 give points at 1, 2, 4 and 5.
                    if (st != 0) continue;
                    float value = 0.0F;
                    RSLTPV(name, direction, fr, probability, value, st);
                    if (st != 0) continue;
                    x.push_back(static_cast<float>(section));
                    y.push_back(value);
                }
                // A direction without a single value stores no curve and does not raise the
                // status.
                if (x.empty()) continue;
                std::vector<std::string> items{"Dir=" + LegendNumber(direction, 10, 1)};
                if (!froude.empty()) items.push_back("Fro=" + LegendNumber(fr, 10, 2));
                tally.Add(x, y, ComposeLegend(body, items));
            }
        }
    }
    // The tally's status is handed on first, as the calls that end the function take it as their
    // starting value.
    status = tally.status;
    if (tally.displayed == 0) {
        NothingDisplayed("No long term response is displayed", status);
        return;
    }
    PutAxisTitle("X", "Section number");
    PutAxisTitle("Y", ComponentTitle(component));
    PutTitleLine(5, "Long Term Response, Sectional Force Diagram");
    PutTitleLine(6,
                 std::string(ComponentTitle(component)) + " for probability level " + LegendNumber(probability, 10, 4));
    DrawGraph(status);
}

// Every curve here is for the one given direction, which is therefore named in the title and not
// in the legends.
void DISSFD(std::span<const std::string> bodies, std::span<const float> frequencies, std::int32_t component,
            float direction, std::int32_t lowest, std::int32_t highest, std::span<const float> froude,
            std::int32_t& status) {
    status = 0;
    DirectoryGuard guard;
    const std::array<float, 1> noFroude{0.0F};
    const std::span<const float> froudes = froude.empty() ? std::span<const float>(noFroude) : froude;
    CurveTally tally;
    const BodyWalk walk(bodies);
    for (std::size_t k = 0; k < walk.Passes(); ++k) {
        if (!walk.Select(k)) continue;
        const std::string body = walk.Name(k);
        for (const float frequency : frequencies) {
            // The flag belongs to the frequency, not to the Froude number, so one missing section
            // also ends the remaining Froude numbers. The object name does not depend on speed, so
            // they would meet the same gap.
            bool abandoned = false;
            for (const float fr : froudes) {
                std::vector<float> x, y;
                for (std::int32_t section = lowest; section <= highest && !abandoned; ++section) {
                    const std::string name = SectionObjectName(section, component);
                    SilentFetch silent;
                    TransferControl control;
                    std::int32_t st = 0;
                    RSTRCC("GET", name, control, st);
                    if (st != 0) {
                        // A section without a transfer function ends this frequency.
                        abandoned = true;
                        break;
                    }
                    float re = 0.0F, im = 0.0F;
                    RSTRFV(name, direction, fr, frequency, re, im, st);
                    // Failing to get a value at this frequency drops only this section, unlike a
                    // missing transfer function above, which drops the whole curve.
                    if (st != 0) continue;
                    x.push_back(static_cast<float>(section));
                    // The amplitude is the modulus of the complex value: parts 3 and 4 give 5.
                    y.push_back(std::sqrt(re * re + im * im));
                }
                if (abandoned) break;
                // Reached with no points when every section had a transfer function but none gave
                // a value, or when the section range is empty.
                if (x.empty()) continue;
                std::vector<std::string> items{"Freq=" + LegendNumber(frequency, 10, 3)};
                if (!froude.empty()) items.push_back("Fro=" + LegendNumber(fr, 10, 2));
                tally.Add(x, y, ComposeLegend(body, items));
            }
        }
    }
    status = tally.status;
    if (tally.displayed == 0) {
        NothingDisplayed("No Sectional force diagram is displayed", status);
        return;
    }
    PutAxisTitle("X", "Section number");
    PutAxisTitle("Y", ComponentTitle(component));
    PutLegendTitle("Sectional Force Diagram");
    PutTitleLine(5, "Sectional Force Diagram");
    PutTitleLine(6, std::string(ComponentTitle(component)) + " for Direction " + LegendNumber(direction, 10, 1));
    DrawGraph(status);
}

}  // namespace kalbro::response_statistics
