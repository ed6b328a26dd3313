/*
 * Projects named points onto a coordinate plane given by two letters and draws each as a one-point
 * curve. DISSPP reads the points one by one, stores a curve for each under its name and counts
 * those it could read. That count then decides whether the graph is refused, framed closely around
 * a lone point with its coordinates in a text box, or left with the axes as they stand.
 */
#include "response_statistics/graphs/point_graph.h"

#include <array>
#include <vector>

#include "response_statistics/tables/command_frame.h"
#include "response_statistics/graphs/graph_core.h"
#include "response_statistics/tables/table_access.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/real_format.h"
#include "support/text_handling.h"

namespace kalbro::response_statistics {

namespace {

// Any letter other than X and Y, a blank included, selects index 2, the Z coordinate.
std::size_t Coordinate(char letter) { return letter == 'X' ? 0 : letter == 'Y' ? 1 : 2; }

// Two columns of name and 18 of number give lines of equal width, so the three rows of the text
// box align.
std::string CoordinateLine(std::string_view name, float value) {
    std::array<char, 18> text{};
    text.fill(' ');
    int used = 0;
    support::TXFMTR(value, "Right", "Pretty", 5, text, static_cast<int>(text.size()), used);
    return support::PadBlank(name, 2) + std::string(text.data(), text.size());
}

}  // namespace

void DISSPP(std::span<const std::string> names, std::string_view plane, std::int32_t& status) {
    status = 0;
    DirectoryGuard guard;
    const std::string p = support::PadBlank(support::TrimBlank(plane), 2);
    const std::size_t across = Coordinate(p[0]), up = Coordinate(p[1]);
    std::int32_t found = 0;
    std::string text;
    std::array<float, 3> only{};
    for (const std::string& given : names) {
        const std::string name(support::TrimBlank(given));
        std::string pointText;
        std::array<float, 3> c{};
        std::int32_t st = 0;
        RSSPPG(name, pointText, c, st);
        // A point that cannot be read is passed over without a message here and without raising
        // status.
        if (st != 0) continue;
        ++found;
        // Text and coordinates are overwritten by each point read; they are used only when exactly
        // one was found, so they then belong to that point.
        text = pointText;
        only = c;
        const std::array<float, 1> x{c[across]}, y{c[up]};
        std::int32_t curve = -1;
        if (!StoreCurve(x, y, {}, name, "Points", curve)) {
            support::MSGPUT("Too many points. Display of $$$$$$$$");
            support::MSGITX(name);
            support::MSGADD(1, "ignored");
            support::MSGUSE(1);
            ++status;
        }
    }
    if (found == 0) {
        NothingDisplayed("No Specific point is displayed", status);
        return;
    }
    if (found == 1) {
        // A single point has no extent, so an axis not already fixed gets a window of 10 on either
        // side: a coordinate of 35 gives 25 to 45.
        if (!AxisFixed("X")) FixAxis("X", only[across] - 10.0F, only[across] + 10.0F, 2.0F);
        if (!AxisFixed("Y")) FixAxis("Y", only[up] - 10.0F, only[up] + 10.0F, 2.0F);
        PutTextBox({CoordinateLine("X", only[0]), CoordinateLine("Y", only[1]), CoordinateLine("Z", only[2])});
        PutTitleLine(6, Cut(text, 72));
    }
    PutAxisTitle("X", p.substr(0, 1));
    PutAxisTitle("Y", p.substr(1, 1));
    PutTitleLine(5, "Specific Point");
    DrawGraph(status);
}

}  // namespace kalbro::response_statistics
