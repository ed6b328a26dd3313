/*
 * Builds a warning report from the shared run environment and issues it piece by piece through the
 * message buffer. KBSPRW first prints the counts handed in by the caller and the general reasons,
 * then goes through the coverage records for the directions that carry a warning, and ends with
 * the weight matrix in blocks of columns. The cell helpers bring table entries to a common width,
 * so that headings and weights line up. The environment is only read here, so its angles, coverage
 * records and spreading matrix have to be filled before the call.
 */
#include "fatigue/check/spreading_warnings.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "fatigue/check/environment_precheck.h"
#include "fatigue/results/run_state.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/real_format.h"

namespace kalbro::fatigue {

namespace {

// A full block is one label cell and eight weight cells, 9 * 8 = 72 characters wide.
constexpr std::size_t kColumns = 8, kCell = 8;

// An angle in degrees, "Pretty" with 5 digits, left-adjusted in 7 characters, in a cell of 8.
std::string AngleCell(float radians) {
    std::string text(7, ' ');
    int used = 0;
    support::TXFMTR(radians * kDegreesPerRadian, "Left", "Pretty", 5, text, 7, used);
    return text + " ";
}

// A spreading weight in a cell of 8: "-" for -1, ".0" for 0, "1." for 1, else six decimals
// without the leading character.
std::string WeightCell(float w) {
    std::string text;
    // The special values are compared exactly, so they must be stored exactly. A weight of 0.25
    // reaches the last branch as 0.250000 and prints as .250000, seven characters padded to eight.
    if (w == -1.0f) {
        text = "-";
    } else if (w == 0.0f) {
        text = ".0";
    } else if (w == 1.0f) {
        text = "1.";
    } else {
        char field[32];
        std::snprintf(field, sizeof field, "%8.6f", static_cast<double>(w));
        text = std::string(field).substr(1);
    }
    return std::string(kCell - std::min(kCell, text.size()), ' ') + text;
}

// A print line without its trailing blanks; an empty line keeps one blank.
std::string PrintLine(std::string_view line) {
    // AngleCell ends in a blank, which the heading would otherwise carry to the end of its print
    // line.
    std::string text(support::TrimBlankRight(line));
    return text.empty() ? std::string(" ") : text;
}

}  // namespace

void KBSPRW(std::int32_t directions, std::int32_t withProbabilities, std::int32_t withStatistics,
            std::int32_t withCosine, std::int32_t flagged, bool constantSpacing, std::int32_t& status) {
    status = 0;
    const RunEnvironment& env = TheRunEnvironment();
    // A negative count becomes 0 and a count above the number of stored angles is cut to it, so an
    // index below n is valid for the angles. The total printed below is still the caller's value.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(directions, 0)), env.angles.size());
    support::MSGPUT("WARNING Regarding Use of Cosine Wave");
    support::MSGADD(1, "Spreading Function for Current Run!");
    support::MSGPUT("=====================================");
    support::MSGADD(0, "===================================");
    support::MSGPUT("Total number of wave directions ...........");
    support::MSGADD(0, "..................:");
    support::MSGAIN(1, directions);
    support::MSGPUT("Wave directions with assigned probabilities");
    support::MSGADD(0, "..................:");
    support::MSGAIN(1, withProbabilities);
    support::MSGPUT("Wave directions with assigned statistics data");
    support::MSGADD(0, "................:");
    support::MSGAIN(1, withStatistics);
    support::MSGPUT("Wave directions with assigned cosine wave");
    support::MSGADD(1, "spreading functions:");
    support::MSGAIN(1, withCosine);
    support::MSGPUT(" ");
    support::MSGUSE(0);

    support::MSGPUT("Symmetric cosine wave spreading function is");
    support::MSGADD(1, "used but non-smooth or non-symmetric");
    support::MSGADD(1, "spreading of wave energy takes place due to:");
    // This reason depends on the argument; the partial cover of the integration range is named in
    // every report.
    if (!constantSpacing) {
        support::MSGPUT("- Spacing of the wave directions (0 - 360");
        support::MSGADD(1, "deg) is not constant");
    }
    support::MSGPUT("- Available wave directions cover only partly");
    support::MSGADD(1, "the integration range of the cosine function");
    support::MSGADD(1, "(-90 to +90 deg. relative current");
    support::MSGADD(1, "direction)");
    support::MSGPUT(" ");
    support::MSGPUT("Apply results with care!");
    support::MSGPUT(" ");
    support::MSGUSE(0);

    // Indices are kept rather than angles, because the angle and the coverage record of a
    // direction are both looked up by them later. The number printed next is the caller's count,
    // while the list itself comes from the records.
    std::vector<std::size_t> warned;
    for (std::size_t d = 0; d < n && d < env.coverage.size(); ++d)
        if (env.coverage[d][kCoverWarning] != 0) warned.push_back(d);
    support::MSGPUT("The warning concerns the following");
    support::MSGAIN(1, flagged);
    support::MSGADD(1, "directions:");
    for (std::size_t k = 0; k < warned.size(); ++k) {
        support::MSGARE(1, env.angles[warned[k]] * kDegreesPerRadian, "Pretty", 4);
        // A comma follows each angle but the last, which gets the unit for the whole list.
        support::MSGADD(k + 1 < warned.size() ? 0 : 1, k + 1 < warned.size() ? "," : "deg.");
    }
    support::MSGUSE(0);
    bool first = true;
    for (std::size_t d : warned) {
        const auto& cover = env.coverage[d];
        if (first) support::MSGPUT(" ");
        first = false;
        support::MSGPUT("Direction");
        support::MSGARE(1, env.angles[d] * kDegreesPerRadian, "Pretty", 4);
        support::MSGADD(1, "deg.:");
        if (cover[kCoverMinus90] == 0) {
            support::MSGPUT("* Available wave directions do not");
            support::MSGADD(1, "cover relative direction -90 deg.");
        }
        if (cover[kCoverPlus90] == 0) {
            support::MSGPUT("* Available wave directions do not");
            support::MSGADD(1, "cover relative direction +90 deg.");
        }
        // The three tests are independent: 3 directions at left and 2 at right are reported even
        // when both -90 and +90 degrees are covered.
        if (cover[kCoverLeft] != cover[kCoverRight]) {
            support::MSGPUT("* The number of available wave");
            support::MSGADD(1, "directions for left and right part");
            support::MSGADD(1, "of the spreading function differ:");
            support::MSGAIN(1, cover[kCoverLeft]);
            support::MSGADD(1, "at left(-90) side,");
            support::MSGAIN(1, cover[kCoverRight]);
            support::MSGADD(1, "at right(+90) side");
        }
        support::MSGPUT(" ");
        support::MSGUSE(0);
    }

    support::MSGPUT("Wave Energy Spreading Weights:");
    support::MSGPUT("==============================");
    support::MSGUSE(0);
    // Twelve directions give a block of 8 columns and one of 4, each with all 12 rows. With n = 0
    // only the title and the closing rule appear.
    for (std::size_t start = 0; start < n; start += kColumns) {
        const std::size_t columns = std::min(kColumns, n - start);
        if (start > 0) support::MSGPUT(" ");
        support::MSGPUT("           *** Main Wave Direction ***");
        std::string header = "WaveDir ";
        for (std::size_t j = start; j < start + columns; ++j) header += AngleCell(env.angles[j]);
        support::MSGPUT(PrintLine(header));
        // The rule spans the label without its trailing blank plus the columns: 4 columns give 4 *
        // 8 + 7 = 39 dashes.
        support::MSGPUT(std::string(kCell * columns + 7, '-'));
        support::MSGUSE(0);
        for (std::size_t i = 0; i < n; ++i) {
            std::string line = AngleCell(env.angles[i]);
            for (std::size_t j = start; j < start + columns; ++j) {
                // The matrix holds the n weights of one main direction after those of another, so
                // n is also the stride: with n = 12, main direction index 2 and wave direction
                // index 3 give 2 * 12 + 3 = 27. An index past the end is shown like a stored -1.
                const std::size_t at = j * n + i;
                line += WeightCell(at < env.spreadingMatrix.size() ? env.spreadingMatrix[at] : -1.0f);
            }
            support::MSGPUT(PrintLine(line));
            support::MSGUSE(0);
        }
    }
    support::MSGPUT("---------------------------------------------");
    support::MSGADD(0, "----------------------------");
    support::MSGPUT(" ");
    support::MSGUSE(0);
}

}  // namespace kalbro::fatigue
