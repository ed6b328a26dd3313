/*
 * Draws chosen elements of 6 by 6 matrices against frequency, for each selected body or body pair.
 * DISMAT turns a selection into a matrix-set key, reads the control record and the frequencies,
 * then picks one element out of the matrix at each frequency to form a curve. Trouble with a
 * selection or an element gives a message at level 1 and leaves the status alone; it becomes -1
 * only when no curve is displayed or the drawing fails. The title and value text are shared by the
 * graph and come from the last control record read.
 */
#include "response_statistics/graphs/matrix_graph.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "fatigue/spectral/spectra/frequency_measures.h"
#include "response_statistics/tables/body_matrices.h"
#include "response_statistics/tables/command_frame.h"
#include "response_statistics/graphs/graph_core.h"
#include "response_statistics/tables/name_lookups.h"
#include "response_statistics/tables/table_access.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::response_statistics {

namespace {

// Size of the frequency buffer and the count handed to RSMFRQ, so the two must stay equal.
constexpr std::int32_t kMostFrequencies = 201;

// The key serves the lookups and the text serves messages and legends. The title is filled in only
// after the control record is read, so CannotDisplay must not be used before that.
struct Selection {
    std::string key;   // matrix-set name: blank, a body name or " i. j"
    std::string text;  // "B1" or "B1 - B2"
    std::string title;
};

// Adds to a message already begun with MSGPUT and leaves the issuing to the caller. A blank key,
// the case without bodies, adds nothing.
void ForSelection(const Selection& s) {
    if (support::TrimBlank(s.key).empty()) return;
    support::MSGADD(1, "for");
    support::MSGADD(1, s.text);
}

void CannotDisplay(const Selection& s, std::int32_t i, std::int32_t j) {
    support::MSGPUT("Cannot display");
    support::MSGADD(1, s.title);
    support::MSGADD(1, "(");
    support::MSGAIN(0, i);
    support::MSGADD(0, ",");
    support::MSGAIN(0, j);
    support::MSGADD(0, ")");
    ForSelection(s);
    support::MSGUSE(1);
}

std::string TitleText(std::string_view line) {
    // Padded to a full 60 characters because TXEDIT edits the text in place. "Upper" goes first so
    // that "Initial" starts from the same form however the title was stored.
    std::string t = support::PadBlank(Cut(line, 60), 60);
    support::TXEDIT(t, "Upper");
    support::TXEDIT(t, "Initial");
    return std::string(support::TrimBlankRight(t));
}

}  // namespace

void DISMAT(std::span<const std::string> selections, std::string_view kind, std::span<const std::int32_t> elements,
            std::int32_t& status) {
    status = 0;
    DirectoryGuard guard;
    const std::int32_t code = AbscissaCode();
    std::int32_t displayed = 0;
    bool constant = true, anyPoint = false;
    float first = 0.0F;
    std::string graphTitle, valueText;
    // No selection still makes one pass, with the blank key.
    const std::size_t passes = selections.empty() ? 1 : selections.size();
    for (std::size_t k = 0; k < passes; ++k) {
        Selection s;
        s.key = " ";
        if (!selections.empty()) {
            const std::string given(support::TrimBlank(selections[k]));
            std::string key(8, ' '), one(16, ' '), two(16, ' ');
            std::int32_t st = 0;
            RSBDKY(given, key, one, two, st);
            if (st != 0) {
                support::MSGPUT("Cannot identify body selection:");
                support::MSGADD(1, given);
                support::MSGUSE(1);
                continue;
            }
            const std::string firstBody(support::TrimBlank(one)), secondBody(support::TrimBlank(two));
            s.key = std::string(support::TrimBlankRight(key));
            s.text = secondBody.empty() ? firstBody : firstBody + " - " + secondBody;
            // A single body is looked up and made current through RSBODY; a pair is identified by
            // its key alone.
            if (secondBody.empty()) {
                std::int32_t bs = 0;
                RSBODY(firstBody, bs);
                if (bs != 0) {
                    UnknownBody(firstBody);
                    continue;
                }
            } else {
                // The pair key " i. j" is exactly five characters with its leading blank, so it is
                // taken from the untrimmed key.
                s.key = key.substr(0, 5);
            }
        }
        MatrixControl control;
        std::int32_t st = 0;
        RSMACC("GET", s.key, kind, control, st);
        if (st != 0) {
            support::MSGPUT("Cannot access matrix data");
            ForSelection(s);
            support::MSGUSE(1);
            continue;
        }
        s.title = TitleText(control.text[0]);
        graphTitle = s.title;
        valueText = Cut(control.text[1], 60);
        std::vector<float> frequencies(kMostFrequencies, 0.0F);
        std::int32_t count = kMostFrequencies;
        RSMFRQ(s.key, kind, count, frequencies, st);
        if (st != 0) {
            support::MSGPUT("Cannot find frequency data");
            ForSelection(s);
            support::MSGUSE(1);
            continue;
        }
        // Drops the unused tail, whose zeros would otherwise be taken as frequencies, and keeps a
        // returned count outside 0..201 from setting the size.
        frequencies.resize(static_cast<std::size_t>(std::clamp<std::int32_t>(count, 0, kMostFrequencies)));
        const float depth = control.parameters[0];
        // Ends the remaining elements of this selection only; the next selection starts afresh.
        bool abandon = false;
        for (const std::int32_t element : elements) {
            if (abandon) break;
            // Element 35 is row 3, column 5. A single digit such as 7 gives row 0, and 70 gives
            // row 7 and column 0; both are refused below.
            const std::int32_t i = element / 10, j = element % 10;
            if (i < 1 || i > 6 || j < 1 || j > 6) {
                CannotDisplay(s, i, j);
                continue;
            }
            std::vector<float> x, y;
            bool missing = false;
            for (const float f : frequencies) {
                std::array<float, 36> m{};
                std::int32_t rows = 6, columns = 6, ms = 0;
                RSMATG(s.key, kind, f, rows, columns, m, ms);
                // A status below -1 gives up the whole selection without a message here, while -1
                // costs only this element. Either way the points collected so far are discarded.
                if (ms < -1) {
                    abandon = true;
                    break;
                }
                if (ms == -1) {
                    CannotDisplay(s, i, j);
                    missing = true;
                    break;
                }
                // The matrix is stored column by column and i and j count from 1: element (3,5) is
                // at 6 * 4 + 3 - 1 = 26.
                const float value = m[static_cast<std::size_t>(6 * (j - 1) + i - 1)];
                // The first value read for the graph is the reference for later ones in every
                // curve, so two level curves at 5.0 and 5.1 do not count as constant.
                if (!anyPoint) {
                    first = value;
                    anyPoint = true;
                } else if (std::fabs(value - first) > 1.0e-9F) {
                    constant = false;
                }
                x.push_back(f);
                y.push_back(value);
            }
            if (abandon || missing) continue;
            if (x.empty()) {
                support::MSGPUT("Cannot find any matrix data.");
                support::MSGUSE(1);
                CannotDisplay(s, i, j);
                continue;
            }
            // Works on this curve's own x, so frequencies keeps the values RSMATG needs for the
            // next element.
            fatigue::WVABSC(code, depth, static_cast<std::int32_t>(x.size()), x, y);
            std::string legend = "(" + std::to_string(i) + "," + std::to_string(j) + ")";
            if (!support::TrimBlank(s.key).empty()) legend += " " + s.text;
            std::int32_t curve = -1;
            if (!StoreCurve(x, y, {}, legend, "Points", curve)) {
                support::MSGPUT("Too many curves.");
                support::MSGUSE(1);
                CannotDisplay(s, i, j);
                continue;
            }
            ++displayed;
        }
    }
    if (displayed == 0) {
        NothingDisplayed("No matrix element is displayed", status);
        return;
    }
    // A level curve is placed mid-height: a value of 5 gives the axis 0..10 with step 1, and -5
    // gives -10..0 with step 1. Values within 1e-9 of zero get -1..1, since doubling them would
    // leave no range.
    if (constant && !AxisFixed("Y")) {
        if (first < -1.0e-9F)
            FixAxis("Y", 2.0F * first, 0.0F, -0.2F * first);
        else if (first > 1.0e-9F)
            FixAxis("Y", 0.0F, 2.0F * first, 0.2F * first);
        else
            FixAxis("Y", -1.0F, 1.0F, 0.25F);
    }
    // Codes other than 2 and 3 are passed as 1, so 4 and 5 also get the angular frequency title.
    PutAxisTitle("X", AbscissaTitle(code == 2 || code == 3 ? code : 1, "Angular Frequency (rad/s)"));
    PutAxisTitle("Y", valueText);
    PutTitleLine(5, graphTitle);
    PutLegendTitle("Matrix Element");
    DrawGraph(status);
    // The status was still 0 before DrawGraph, so -1 here can only mean that the drawing failed.
    if (status == -1) {
        support::MSGPUT("Display of matrix elements failed");
        support::MSGUSE(2);
    }
}

}  // namespace kalbro::response_statistics
