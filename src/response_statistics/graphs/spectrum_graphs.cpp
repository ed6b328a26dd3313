/*
 * Draws stored functions as curves: response spectra and co-spectra, short-term responses, and
 * speed-reduction curves. DISRSP and DISSTR fetch theirs by number through ReadNumbered, while
 * DISSPC reads by name after switching directory. All three walk the bodies, report and count what
 * is missing or not calculated, add the rest to a tally, take the axis texts from the first curve
 * stored and draw once at the end. DISRSP also compares the parameters of its curves and lists
 * those they share in a text box.
 */
#include "response_statistics/graphs/spectrum_graphs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "environment/definitions/tables/definition_helpers.h"
#include "environment/definitions/tables/table_accessors.h"
#include "fatigue/spectral/spectra/frequency_measures.h"
#include "fatigue/spectral/spectra/wave_function_tables.h"
#include "database/model_database.h"
#include "response_statistics/tables/command_frame.h"
#include "response_statistics/graphs/graph_core.h"
#include "response_statistics/tables/speed_reduction_curves.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/real_format.h"
#include "support/text_handling.h"

namespace kalbro::response_statistics {

namespace {

// Sets the size of the point buffers in ReadNumbered and the upper bound for the count read back,
// so the two must stay equal.
constexpr std::int32_t kMostPoints = 1001;

// A numbered function of the current directory: its points and control data.
struct StoredFunction {
    // Set once both the name and the points have been read. True with empty x means that the
    // function is defined but not calculated, which callers report differently from one that does
    // not exist.
    bool exists = false;
    std::vector<float> x, y;
    std::string type;
    std::array<std::string, 3> text;
    std::vector<float> parameters;
    // Parameters that were not stored read as zero, so callers may ask for a fixed index, such as
    // 8 for the depth, without checking the length.
    float Parameter(std::size_t i) const { return i < parameters.size() ? parameters[i] : 0.0F; }
};

// Works in three steps: the kind and number are turned into a name, the points are read under that
// name, then the attributes. A failure in either of the first two returns a function marked as not
// existing.
StoredFunction ReadNumbered(std::int32_t kind, std::int32_t number) {
    StoredFunction f;
    std::array<char, 8> name{};
    name.fill(' ');
    std::int32_t st = 0;
    environment::EFNIRS(kind, number, name, st);
    if (st != 0) return f;
    const std::string key(name.data(), name.size());
    // The buffers have their full size before the call and are cut to the number of points
    // afterwards.
    f.x.assign(kMostPoints, 0.0F);
    f.y.assign(kMostPoints, 0.0F);
    std::int32_t n = 0;
    fatigue::WVFUNG(key, n, f.x, f.y, st);
    if (st != 0) return f;
    f.exists = true;
    // The clamp turns a negative count into zero and keeps a larger one within the buffers, so
    // resize never adds points that were not read.
    const std::size_t count = static_cast<std::size_t>(std::clamp<std::int32_t>(n, 0, kMostPoints));
    f.x.resize(count);
    f.y.resize(count);
    // The three texts share one string of 72-character fields, so text 1 starts at position 72 and
    // text 2 at 144.
    std::string type(16, ' '), texts(3 * 72, ' ');
    std::array<std::int32_t, 2> scales{};
    std::vector<float> parameters(10, 0.0F);
    std::int32_t np = 10;
    environment::EFFUNA("GET", key, type, texts, 72, scales, np, parameters, st);
    // If the attributes cannot be read, the points are still returned, with empty type and texts
    // and with parameters that read as zero.
    if (st == 0) {
        f.type = std::string(support::TrimBlank(type));
        for (std::size_t i = 0; i < 3; ++i) f.text[i] = texts.substr(i * 72, 72);
        parameters.resize(static_cast<std::size_t>(std::clamp<std::int32_t>(np, 0, 10)));
        f.parameters = std::move(parameters);
    }
    return f;
}

void InBody(std::string_view body) {
    if (body.empty()) return;
    support::MSGADD(1, "in body");
    support::MSGADD(1, body);
}

// Values a (reference) and b differ.
bool Differ(float a, float b) {
    // Close to zero a ratio is meaningless or divides by zero, so the absolute difference is used:
    // 0 and 5.0e-7 count as equal. Otherwise the test is relative: 2.0 against 2.1 is off by about
    // 0.048 and differs.
    if (std::fabs(a) <= 1.0e-9F || std::fabs(b) <= 1.0e-9F) return std::fabs(a - b) > 1.0e-6F;
    return std::fabs(a / b - 1.0F) > 1.0e-6F;
}

// Eight columns of name and twelve of number make 20, the width to which DISRSP pads the heading
// of the box.
std::string ParameterLine(std::string_view row, float value) {
    std::array<char, 12> text{};
    text.fill(' ');
    int used = 0;
    support::TXFMTR(value, "Right", "Pretty", 5, text, static_cast<int>(text.size()), used);
    return support::PadBlank(row, 8) + std::string(text.data(), text.size());
}

std::string NumberLegend(std::string_view body, std::int32_t number, std::string_view title) {
    const std::array<std::string, 1> items{std::to_string(number) + ":  " + Cut(title, 72)};
    return ComposeLegend(body, items);
}

}  // namespace

// One routine serves both spectra and co-spectra; the flag selects the kind of function read, the
// parameter rows and the wording. Each number that cannot be shown raises the status by one and
// the others are still drawn.
void DISRSP(bool cross, std::span<const std::string> bodies, std::span<const std::int32_t> numbers,
            std::int32_t& status) {
    status = 0;
    DirectoryGuard guard;
    const std::int32_t code = AbscissaCode();
    // This is refused before anything is read, with a warning but with status left at 0.
    if (code == 4) {
        support::MSGPUT("Display of response-spectra is not available");
        support::MSGPUT("versus frequency of encounter");
        support::MSGUSE(1);
        return;
    }
    // The names must stay in the order in which the values are put into the shown list below,
    // since the box pairs them by index.
    static constexpr std::array<std::string_view, 7> kSpectrumRows{"m0", "m1", "m2", "m4", "Hs", "Tz", "Depth"};
    static constexpr std::array<std::string_view, 5> kCrossRows{"m0", "CorrCoef", "m01", "m02", "Depth"};
    const std::span<const std::string_view> rowNames =
        cross ? std::span<const std::string_view>(kCrossRows) : std::span<const std::string_view>(kSpectrumRows);
    std::vector<float> reference;
    std::vector<bool> identical;
    std::size_t rows = 0;
    std::string xText, yText;
    CurveTally tally;
    tally.limit = kListedCurveLimit;
    const BodyWalk walk(bodies);
    for (std::size_t k = 0; k < walk.Passes(); ++k) {
        if (!walk.Select(k)) continue;
        const std::string body = walk.Name(k);
        for (const std::int32_t number : numbers) {
            const StoredFunction f = ReadNumbered(cross ? 4 : 5, number);
            // Begins the message shared by the missing and the uncalculated case, adding "Co" for
            // co-spectra and inserting the number after the field text. The caller completes and
            // issues it.
            const auto head = [&](std::string_view field) {
                support::MSGPUT("Response");
                if (cross) support::MSGADD(1, "Co");
                support::MSGADD(1, field);
                support::MSGIIN(number);
            };
            if (!f.exists || f.x.empty()) {
                head(f.exists ? "spectrum $$$$$$$$" : "spectrum $$$$$$$$ does not exist");
                if (f.exists) support::MSGADD(1, "has not been calculated.");
                InBody(body);
                support::MSGUSE(1);
                ++tally.status;
                continue;
            }
            if (f.type == "RES-SPC-QUADR") {
                support::MSGPUT("Response spectrum $$$$$$$$");
                support::MSGIIN(number);
                InBody(body);
                support::MSGADD(1, f.type);
                support::MSGADD(1, "is of type and will not be displayed");
                support::MSGUSE(1);
                ++tally.status;
                continue;
            }
            // The shown parameters: 2 .. 5 (co-spectrum) or 2 .. 7, then the water depth.
            std::vector<float> shown;
            // Indices start at 0, so parameter 2 is index 1. A co-spectrum takes indices 1 to 4
            // and a spectrum 1 to 6; with the depth added that makes 5 or 7 values, one for each
            // row name.
            for (std::size_t p = 1; p < (cross ? 5U : 7U); ++p) shown.push_back(f.Parameter(p));
            const float depth = f.Parameter(8);
            shown.push_back(depth);
            // The conversion works on copies, as the function read is constant.
            std::vector<float> x = f.x, y = f.y;
            fatigue::WVABSC(code, depth, static_cast<std::int32_t>(x.size()), x, y);
            std::string what = std::string(cross ? "response co spectrum " : "response spectrum ") +
                               support::RightJustified(std::to_string(number), 8);
            if (!body.empty()) what += " in body " + body;
            // "Too many curves. Display of response co spectrum ... ignored"
            if (!tally.Add(x, y, NumberLegend(body, number, f.text[0]), what)) continue;
            // The reference is the first curve actually stored, not the first number asked for.
            // Every row starts as identical, and later curves can only clear a row, never set it
            // again.
            if (tally.displayed == 1) {
                reference = shown;
                rows = shown.size();
                identical.assign(rows, true);
                xText = Cut(f.text[1], 72);
                yText = Cut(f.text[2], 72);
            } else {
                rows = std::min(rows, shown.size());
                for (std::size_t r = 0; r < rows; ++r)
                    if (Differ(reference[r], shown[r])) identical[r] = false;
            }
        }
    }
    // Counts the spectra left out, and is handed on to the call that closes the graph.
    status = tally.status;
    if (tally.displayed == 0) {
        NothingDisplayed(cross ? "No Response Co spectrum is displayed" : "No Response spectrum is displayed", status);
        return;
    }
    // With one curve no row was ever cleared, so the box lists all its parameters; with several it
    // keeps only the rows in which every curve agrees with the first.
    std::vector<std::string> box{
        support::PadBlank(tally.displayed == 1 ? "Parameter values" : "Identical parameters", 20)};
    for (std::size_t r = 0; r < rows; ++r)
        if (identical[r]) box.push_back(ParameterLine(rowNames[r], reference[r]));
    // A box holding nothing but its heading is not put on the graph.
    if (box.size() > 1) PutTextBox(box);
    PutAxisTitle("X", code == 2 || code == 3 ? AbscissaTitle(code, "") : xText);
    PutAxisTitle("Y", yText);
    PutTitleLine(5, cross ? "Response Co Spectrum" : "Response Spectrum");
    DrawGraph(status);
}

// Follows the same course as DISRSP for functions of kind 6, but plots the points as stored,
// without converting the abscissa, and shows no parameter box.
void DISSTR(std::span<const std::string> bodies, std::span<const std::int32_t> numbers, std::int32_t& status) {
    status = 0;
    DirectoryGuard guard;
    std::string xText, yText;
    CurveTally tally;
    tally.limit = kListedCurveLimit;
    const BodyWalk walk(bodies);
    for (std::size_t k = 0; k < walk.Passes(); ++k) {
        if (!walk.Select(k)) continue;
        const std::string body = walk.Name(k);
        for (const std::int32_t number : numbers) {
            const StoredFunction f = ReadNumbered(6, number);
            if (!f.exists || f.x.empty()) {
                support::MSGPUT(f.exists ? "Short term response $$$$$$" : "Short term response $$$$$$ does not exist");
                support::MSGIIN(number);
                if (f.exists) support::MSGADD(1, "has not been calculated.");
                InBody(body);
                support::MSGUSE(1);
                ++tally.status;
                continue;
            }
            std::string what = "short term response " + support::RightJustified(std::to_string(number), 6);
            if (!body.empty()) what += " in body " + body;
            if (!tally.Add(f.x, f.y, NumberLegend(body, number, Cut(f.text[0], 46)), what)) continue;
            // Only the first stored curve supplies the axis texts; later ones are drawn under the
            // same titles.
            if (tally.displayed == 1) {
                xText = Cut(f.text[1], 46);
                yText = Cut(f.text[2], 46);
            }
        }
    }
    status = tally.status;
    if (tally.displayed == 0) {
        NothingDisplayed("No short term response is displayed", status);
        return;
    }
    PutAxisTitle("X", xText);
    PutAxisTitle("Y", yText);
    PutTitleLine(5, "Short Term Response");
    DrawGraph(status);
}

// Unlike the numbered functions, these curves are found by name, and the directory is switched
// around each read.
void DISSPC(std::span<const std::string> bodies, std::span<const std::string> names, std::int32_t& status) {
    status = 0;
    DirectoryGuard guard;
    std::string xText, yText;
    CurveTally tally;
    tally.limit = kListedCurveLimit;
    const BodyWalk walk(bodies);
    for (std::size_t k = 0; k < walk.Passes(); ++k) {
        if (!walk.Select(k)) continue;
        const std::string body = walk.Name(k);
        for (const std::string& given : names) {
            const std::string name(support::TrimBlank(given));
            std::array<std::string, 3> text;
            std::vector<float> hs, froude;
            std::int32_t n = 0, st = 0;
            {
                // The directory in force is noted before Common() changes it and set again after
                // the read, so the next name starts from the directory selected for this body. The
                // restore runs even when the read fails.
                const std::int32_t here = CurrentDirectory();
                DirectoryGuard::Common();
                SilentFetch silent;
                RSSPDA("GET", name, text, n, hs, froude, st);
                std::int32_t back = 0;
                database::SETDIR(here, back);
            }
            // A failed read and a curve without points are both skipped and counted, but worded
            // differently: the first does not exist, the second has not been calculated.
            if (st != 0 || n <= 0) {
                support::MSGPUT(st != 0 ? "Speed curve $$$$$$ does not exist" : "Speed-reduction curve $$$$$$");
                support::MSGITX(name);
                if (st == 0) support::MSGADD(1, "has not been calculated.");
                InBody(body);
                support::MSGUSE(1);
                ++tally.status;
                continue;
            }
            // The shortest of the stated count and the two lists is used, so both coordinates end
            // up with equal length.
            const std::size_t count = std::min({static_cast<std::size_t>(n), hs.size(), froude.size()});
            hs.resize(count);
            froude.resize(count);
            // The legend joins body, name and title: body "HULL" and curve "A" give "HULL: A: "
            // and the title, while without a body it starts at the name. The whole is then cut to
            // 60 characters.
            std::string legend = body.empty() ? std::string() : body + ":";
            legend += (legend.empty() ? "" : " ") + name + ": " + Cut(text[0], 46);
            std::string what = "Speed-reduction curve " + name;
            if (!body.empty()) what += " in body " + body;
            if (!tally.Add(hs, froude, Cut(legend, 60), what)) continue;
            if (tally.displayed == 1) {
                xText = Cut(text[1], 46);
                yText = Cut(text[2], 46);
            }
        }
    }
    status = tally.status;
    // When every curve was left out, the axes and titles are not touched and only the closing
    // message is given.
    if (tally.displayed == 0) {
        NothingDisplayed("No Speed-reduction curve is displayed", status);
        return;
    }
    PutAxisTitle("X", xText);
    PutAxisTitle("Y", yText);
    PutTitleLine(5, "Speed-reduction curve");
    DrawGraph(status);
}

}  // namespace kalbro::response_statistics
