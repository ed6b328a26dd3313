// The LTR list file of the long-term response print: its open, the header block of each run and
// stress component, the element and hotspot headings, the response table and the section of the
// unscaled maximum-level values. Lines are at most 132 characters: most are written trimmed,
// table rows and level headings at their computed length, the full-width lines at 132.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "application/prints/long_term_print.h"
#include "support/messages/file_open_close.h"
#include "support/format_io.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "support/unit_io.h"

namespace kalbro::application {

namespace {

constexpr std::size_t kFullWidth = 132;

// resize works both ways: a short text is filled with blanks, and a longer one loses what lies
// past column 132.
std::string Full(std::string text) {
    text.resize(kFullWidth, ' ');
    return text;
}

// Puts the text into the line from the column (1-based), widening the line as needed.
void Put(std::string& line, std::size_t column, std::string_view text) {
    // The text is laid over what stands there, not inserted. Putting "xyz" at column 5 of "ab"
    // widens the line to 7 characters and gives "ab  xyz". The column must be at least 1, since
    // column - 1 is unsigned and would wrap round at 0.
    if (line.size() < column - 1 + text.size()) line.resize(column - 1 + text.size(), ' ');
    line.replace(column - 1, text.size(), text);
}

// The text is created at its final width and passed on as a span, so its length does not depend on
// the value. Callers must give the field width of the format, such as 10 for 1PE10.4.
std::string Formatted(std::string_view format, float value, std::size_t width) {
    std::string text(width, ' ');
    support::FormatToText(format, {value}, std::span<char>(text.data(), text.size()));
    return text;
}

// A real of the tables: a positive value as 1PE10.4 from the column, a negative one as 1PE11.4
// from one column earlier, so that the mantissas line up.
void PutReal(std::string& line, std::size_t column, float value) {
    // A negative value reaches into the column before its own, so callers must keep that column
    // free. Table columns are 11 apart: a value at 25 ends in 34, and a negative one for column 36
    // starts in 35.
    if (value < 0.0f)
        Put(line, column - 1, Formatted("(1PE11.4)", value, 11));
    else
        Put(line, column, Formatted("(1PE10.4)", value, 10));
}

// A check-point number right-adjusted in three columns with two digits (above 99: "**").
std::string PointNumber(std::int32_t number) {
    std::string text(2, ' ');
    support::FormatToText("(I2)", {number}, std::span<char>(text.data(), text.size()));
    return " " + text;
}

std::string IntegerText(std::int32_t value) { return std::to_string(value); }

// The case numbers must agree with the order of LongTermParameters(), which gives the row heading
// for the same number. An unlisted number yields 0.0. The static stress is handled by the table
// code before it gets here, as it has one value per point and none per level. The level is not
// checked.
float Value(const fatigue::LongTermResponseOutput& o, int parameter, std::size_t level) {
    switch (parameter) {
        case 0:
            return o.maxStress[level];
        case 1:
            return o.minStress[level];
        case 2:
            return o.amplitude[level];
        case 3:
            return o.peakFactor[level];
        case 4:
            return o.returnPeriod[level];
        case 5:
            return o.probabilityLevel[level];
        case 6:
            return o.exceedance[level];
        case 7:
            return o.scale[level];
        case 8:
            return o.shape[level];
        default:
            return 0.0f;
    }
}

// Refuses an empty or blank name and one that holds a control character, that is a byte below 32
// or equal to 127. The cast keeps bytes above 127 usable: where char is signed they are negative
// and would count as below 32.
bool UsableName(std::string_view name) {
    if (name.find_first_not_of(' ') == std::string_view::npos) return false;
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; });
}

// Gets the name as the caller gave it, before trimming, and shows at most its first 72 characters.
void OpenFailure(std::string_view fullName, int status) {
    support::MSGPUT("Error return from OPENSQ when opening");
    support::MSGADD(1, "file");
    support::MSGADD(1, support::PadBlank(fullName.substr(0, std::min<std::size_t>(fullName.size(), 72)), 72));
    support::MSGPUT("IOSTAT =");
    support::MSGAIN(1, status);
    support::MSGUSE(2);
}

}  // namespace

// Returns 0 when the unit is open, otherwise the status of the step that failed. The name is
// tested before the unit is touched, so an unusable name leaves the unit as it was. A failed open
// is reported in a message, a failed close only through the return value.
int OpenLongTermList(std::int32_t unit, std::string_view fullName, bool append) {
    const std::string name(support::TrimBlank(fullName));
    if (!UsableName(name)) {
        OpenFailure(fullName, support::IoStatus::kFileName);
        return support::IoStatus::kFileName;
    }
    int st = 0;
    // Only a new list closes the unit first; an append leaves it alone.
    if (!append) {
        support::UTCLOS(unit, st);
        if (st != 0) return st;
    }
    support::UTOPEN(unit, "", name, "", append ? "APPEND" : "NEW", "FORMATTED", st);
    // The first failure is not reported, because both NEW and APPEND get a second try with
    // UNKNOWN. That try overwrites st, so the message and the returned status belong to the second
    // open.
    if (st != 0) support::UTOPEN(unit, "", name, "", "UNKNOWN", "FORMATTED", st);
    if (st != 0) OpenFailure(fullName, st);
    return st;
}

// The match is exact after trimming, upper and lower case included. An unlisted kind gives an
// empty text, and the header line then ends at its colon. The view points into a string literal,
// so it stays valid after the return.
std::string_view CheckPointKindText(std::string_view kind) {
    struct Kind {
        std::string_view kind, text;
    };
    static constexpr Kind kKinds[] = {{"STRS-PNT", "At element stress points"},
                                      {"SURF-PNT", "At element surface points"},
                                      {"CORN-PNT", "At element corner points"},
                                      {"MID-PLAN", "At shell element middle plane points"},
                                      {"MEMBRANE", "At shell element middle plane, membrane stresses"},
                                      {"HOTSPOTS", "At user specified hotspots"},
                                      {"CENT-STRS", "At element centre stress points"},
                                      {"CENT-SURF", "At element centre surface points"},
                                      {"CENT-MIDP", "At element centroid point"},
                                      {"CENT-MEMB", "At element centroid point, membrane stresses"}};
    const std::string_view k = support::TrimBlank(kind);
    for (const Kind& entry : kKinds)
        if (entry.kind == k) return entry.text;
    return {};
}

// The lines are only collected here, in the order in which they are to appear; WriteLongTermLines
// can then put them on a unit.
std::vector<std::string> LongTermHeaderLines(const LongTermHeader& h) {
    std::vector<std::string> out;
    // The label is padded to 24 characters and followed by a colon and a blank, so the values
    // start in column 27. The lines built by hand further down count on that column.
    auto labelled = [&](std::string_view label, std::string_view value) {
        std::string line = support::PadBlank(label, 24) + ": " + std::string(value);
        out.push_back(std::string(support::TrimBlankRight(line)));
    };
    out.push_back("#");
    out.push_back("#");
    out.push_back("# Long Term Responses");
    out.push_back("# ===================");
    labelled("# Program", support::PadBlank(h.programName, 11) + "  " + support::PadBlank(h.description, 72));
    labelled("# Program id", support::PadBlank(h.version, 11));
    // Padding comes first, so there is a first character to test even if the date is empty. A
    // blank in that place becomes a zero: a text that starts with " 7" then starts with "07".
    std::string release = support::PadBlank(h.releaseDate, 11);
    if (release[0] == ' ') release[0] = '0';
    labelled("# Release date", release);
    labelled("# Run name", support::PadBlank(support::TrimBlank(h.runName), 16));
    labelled("# Run date", support::PadBlank(support::TrimBlank(h.date), 11) + "  " + support::PadBlank(h.time, 8));
    labelled("# Fatigue points", CheckPointKindText(h.checkPointKind));
    out.push_back("#");
    out.push_back("# Input:");
    labelled("# Curve fitting method", h.weibullFit ? "Weibull fit" : "Numerical fit");
    if (!h.returnPeriods) {
        std::string values;
        for (std::int32_t e : h.exponents) values += IntegerText(e) + " ";
        labelled("# Probability exponents", values);
    } else {
        std::string line = "# Return periods (years): ";
        // Each period takes 9 characters in steps of 10, so the first stands in columns 27 to 35
        // and the second starts in 37, with one blank between them.
        for (std::size_t i = 0; i < h.periods.size(); ++i)
            Put(line, 27 + 10 * i, Formatted("(1PE9.3)", h.periods[i], 9));
        out.push_back(std::string(support::TrimBlankRight(line)));
    }
    out.push_back("#" + std::string(23, ' ') + ": Stress amplitude scaled to input probability levels");
    labelled("# Stress amplitude", h.maxAllDirections ? "Max amplitude of all wave directions applied"
                                                      : "Amplitude of indiviual wave directions applied");
    labelled("# Exceedance levels", IntegerText(h.exceedanceLevels));
    {
        std::string line = "# Wave directions       : ";
        std::size_t end = 0;  // the column of the last character written
        for (std::size_t i = 0; i < h.directionTexts.size(); ++i) {
            const std::string text(support::TrimBlank(h.directionTexts[i]));
            // One blank follows the first text and two blanks follow each later one. A text that
            // would reach column 79 goes to a new line at column 24: seven characters from column
            // 72 end in 78 and stay, from column 73 they end in 79 and move. The first text is
            // never moved, so no line without a direction comes before it.
            std::size_t start = i == 0 ? 27 : end + (i == 1 ? 2 : 3);
            if (i > 0 && start + text.size() - 1 >= 79) {
                out.push_back(std::string(support::TrimBlankRight(line)));
                line = std::string(21, ' ') + ":";
                start = 24;
            }
            Put(line, start, text);
            end = start + text.size() - 1;
        }
        out.push_back(std::string(support::TrimBlankRight(line)));
    }
    for (std::size_t i = 0; i < h.parameterNames.size(); ++i) {
        const std::string name(support::TrimBlank(h.parameterNames[i]));
        // The upper-case copy serves the comparisons only, and the name is printed as it was
        // given. The cast to unsigned char is needed because toupper is undefined for negative
        // values other than EOF.
        std::string upper = name;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        std::string remark;
        // An equivalent stress is not the static stress plus or minus the amplitude, so these two
        // remarks are left out for Seq in element results.
        const bool seq = !h.hotspot && h.component == "Seq";
        if (upper == "MAX STRESS" && !seq) remark = "    (= static + stress amplitude)";
        if (upper == "MIN STRESS" && !seq) remark = "    (= static - stress amplitude)";
        if (upper == "RETURN PERIOD") remark = " (= in years)";
        if (upper == "PEAK FACTOR") remark = "   (PeakAmplification=1+|static|/amplitude";
        out.push_back((i == 0 ? "# Parameters printed    : " : "#                       : ") + name + remark);
    }
    const std::string& c = h.component;
    if (c == "Sp1")
        labelled("# Stress component", "Sp1 - Maximum principal stress");
    else if (c == "Sp2")
        labelled("# Stress component", "Sp2 - Intermediate principal stress");
    else if (c == "Sp3")
        labelled("# Stress component", "Sp3 - Minimum principal stress");
    else if (c == "Seq")
        labelled("# Stress component", "Seq - Equivalent stress");
    else
        labelled("# Stress component", c + (h.globalSystem ? " - in global (superelement) coordinate system"
                                                           : " - in local (VQN file) coordinate system"));
    if (h.staticIncluded) {
        // Principal and equivalent stresses do not depend on the choice of axes, so no coordinate
        // system is named for them. That is why Seq belongs to this group, here and in the
        // component line above.
        const bool principal = c == "Sp1" || c == "Sp2" || c == "Sp3" || c == "Seq";
        if (principal)
            labelled("# Static stress", c + (h.hotspot ? " - Static included" : " - Static stress included"));
        else
            labelled("# Static stress",
                     c + (h.hotspot ? (h.globalSystem ? " - static in global system included"
                                                      : " - static in local system included")
                                    : (h.globalSystem ? " - static stress in global system included"
                                                      : " - static stress in local system included")));
    } else {
        labelled("# Static stress", "Not included");
    }
    labelled("# SCF factors", h.scfApplied ? "Applied" : "Not applied");
    if (h.hotspot) {
        labelled("# Results printed for", "Hotspot Results");
    } else if (h.pointResults) {
        labelled("# Results printed for", "Element Fatigue Point Results");
    } else {
        labelled("# Results printed for", "Element Results");
        out.push_back("#                       : at point (Pnt) of max stress of rightmost level");
    }
    out.push_back(Full("#"));
    out.push_back("#" + std::string(76, '-'));
    out.push_back(Full("#"));
    out.push_back(Full(""));
    return out;
}

std::vector<std::string> ElementHeadingLines(std::string_view name, bool returnPeriods) {
    const std::string first = "ELEMENT: " + std::string(support::TrimBlank(name));
    std::string rule(first.size(), '=');
    if (returnPeriods) {
        // The 24 characters of the text fill columns 25 to 48, over the first value columns of the
        // table. A rule longer than 24 characters is overwritten from column 25 on and cut at 48.
        rule.resize(48, ' ');
        Put(rule, 25, "Return Periods in years:");
    }
    return {first, rule};
}

std::vector<std::string> HotspotHeadingLines(std::string_view name, int position, std::string_view element,
                                             std::int32_t node, bool returnPeriods) {
    static constexpr std::string_view kPositions[] = {"Hotspot", "Interpolation point t/2", "Interpolation point 3t/2"};
    // Positions count from 1, and one outside the range is moved to the nearest end: 0 prints as
    // Hotspot and 5 as Interpolation point 3t/2.
    const std::string_view text = kPositions[std::clamp(position, 1, 3) - 1];
    const std::string head = "HOTSPOT: " + std::string(support::TrimBlank(name)) + " - Position:";
    const std::string first = head + " " + std::string(text);
    // "Location: " with its colon under the colon of " - Position:".
    const std::size_t colon = head.size();  // column of the colon
    // For the name "HS1" the head has 24 characters, with its colon in column 24. Fifteen blanks
    // then put "Location" in columns 16 to 23 and its colon in 24 as well. The fixed parts of the
    // head alone take 21 characters, so colon - 9 cannot go below zero.
    std::string location(colon - 9, ' ');
    location += "Location: ";
    location.resize(head.size() + 1, ' ');
    location += "at element " + std::string(support::TrimBlank(element));
    if (node >= 1) location += " at Node " + std::to_string(node);
    // The rule is as long as the longer of the two lines. The return period text therefore gets a
    // line of its own here and does not share the rule as in the element heading.
    std::vector<std::string> out = {first, location, std::string(std::max(first.size(), location.size()), '=')};
    if (returnPeriods) {
        std::string line(48, ' ');
        Put(line, 25, "Return Periods in years:");
        out.push_back(line);
    }
    return out;
}

std::vector<std::string> LongTermTableLines(const LongTermTable& t) {
    std::vector<std::string> out;
    // The number of value columns follows from the list in use, periods or exponents. Entries
    // beyond kLongTermRows are not printed.
    const std::size_t levels = t.returnPeriods ? std::min<std::size_t>(t.periods.size(), fatigue::kLongTermRows)
                                               : std::min<std::size_t>(t.exponents.size(), fatigue::kLongTermRows);
    const std::size_t directions = t.directionHeadings.size();

    // 1, 2. The heading line and its rule.
    std::string heading = "Parameter   Pnt Heading";
    std::size_t length = heading.size();
    for (std::size_t k = 0; k < levels; ++k) {
        // Value columns start at 25, 36, 47 and so on: ten characters and one blank. The data rows
        // use the same formula, so the two must be changed together.
        const std::size_t column = 25 + 11 * k;
        if (t.returnPeriods) {
            Put(heading, column, Formatted("(1PE10.4)", t.periods[k], 10));
            length = column + 10;
        } else {
            const std::string e = IntegerText(t.exponents[k]);
            Put(heading, column, "-Log(Q)=" + e);
            // Makes the heading end at the right edge of a ten-character value column for
            // exponents of one or two digits. At column 25, "8" gives 25 + 8 + 1 = 34 and "10"
            // gives 25 + 8 + 2 - 1 = 34. The last level decides the final length.
            length = column + 8 + e.size() - (e.size() == 2 ? 1 : 0);
        }
    }
    heading.resize(length, ' ');
    out.push_back(heading);
    out.push_back(std::string(length, '-'));

    // The point printed in a direction row: every point in turn, or the one of the largest
    // maximum stress at the last level (the first of equal ones).
    auto largestPoint = [&](std::size_t d, bool unscaled) {
        std::size_t best = 0;
        for (std::size_t p = 1; p < t.points.size(); ++p) {
            const auto& a = t.points[p].directions[d];
            const auto& b = t.points[best].directions[d];
            // For the unscaled section the comparison uses the original largest value, so the
            // chosen point can differ from the one in the table above it. With no levels all
            // points compare as 0.0 and the first one stays.
            const float va = unscaled ? a.largest : (levels > 0 ? a.maxStress[levels - 1] : 0.0f);
            const float vb = unscaled ? b.largest : (levels > 0 ? b.maxStress[levels - 1] : 0.0f);
            if (va > vb) best = p;
        }
        return best;
    };
    // Without points there are no passes, so neither largestPoint nor the rows index an empty
    // list. If not every point is wanted, a single pass is enough, as the point is then chosen row
    // by row.
    const std::size_t passes = t.everyPoint ? t.points.size() : (t.points.empty() ? 0 : 1);
    const bool single = directions == 1;

    // 3, 4. The rows.
    for (std::size_t pass = 0; pass < passes; ++pass) {
        for (std::size_t pi = 0; pi < t.parameters.size(); ++pi) {
            const int parameter = t.parameters[pi];
            // With one parameter and one direction each pass is a single row, so the heading is
            // written on the first row only and the rest follow as a plain list.
            const bool label = !(t.parameters.size() == 1 && single && pass > 0);
            if (parameter == kStaticStressParameter) {
                // The static stress has no direction of its own, so the last direction decides
                // which point is shown. This needs at least one direction heading, as directions -
                // 1 would wrap round at zero.
                const std::size_t p = t.everyPoint ? pass : largestPoint(directions - 1, false);
                std::string row(35, ' ');
                if (label) Put(row, 1, LongTermParameters()[static_cast<std::size_t>(parameter)].heading);
                Put(row, 13, PointNumber(t.points[p].number));
                PutReal(row, 25, t.points[p].staticStress);
                row.resize(35, ' ');
                out.push_back(row);
                out.push_back(Full(""));
                continue;
            }
            for (std::size_t d = 0; d < directions; ++d) {
                // The point is chosen anew for each direction, so the point number can change from
                // row to row within one parameter.
                const std::size_t p = t.everyPoint ? pass : largestPoint(d, false);
                std::string row(24, ' ');
                if (d == 0 && label) Put(row, 1, LongTermParameters()[static_cast<std::size_t>(parameter)].heading);
                Put(row, 13, PointNumber(t.points[p].number));
                // Cut to seven characters, columns 17 to 23. Column 24 stays free for the minus
                // sign of the first value.
                Put(row, 17, t.directionHeadings[d].substr(0, std::min<std::size_t>(7, t.directionHeadings[d].size())));
                for (std::size_t k = 0; k < levels; ++k)
                    PutReal(row, 25 + 11 * k, Value(t.points[p].directions[d], parameter, k));
                // One column more than the last value needs: three levels give 25 + 22 + 10 = 57,
                // which is also the heading length for three return periods.
                row.resize(levels > 0 ? 25 + 11 * (levels - 1) + 10 : 24, ' ');
                out.push_back(row);
            }
            // With several directions a blank line closes each parameter. With one direction it
            // closes the whole pass, and only if there are several parameters, so that single rows
            // stay together.
            if (!single) out.push_back(Full(""));
        }
        if (single && t.parameters.size() > 1) out.push_back(Full(""));
    }

    // The unscaled maximum-level values.
    std::string first = "Original stress amplitude.  Max level values:";
    // Column 58 is where the first of the two Weibull values starts in the rows below.
    if (t.weibullData) Put(first, 58, "WeibullCurveFitMethod");
    out.push_back(Full(first));
    out.push_back(Full(t.weibullData ? "Pnt Heading  StressAmpl  Exceedance -log(Q)    ReturnPrd  WeibScale  WeibShape"
                                     : "Pnt Heading  StressAmpl  Exceedance -log(Q)    ReturnPrd"));
    out.push_back(Full(std::string(t.weibullData ? 78 : 56, '-')));
    for (std::size_t pass = 0; pass < passes; ++pass) {
        for (std::size_t d = 0; d < directions; ++d) {
            const std::size_t p = t.everyPoint ? pass : largestPoint(d, true);
            const fatigue::LongTermResponseOutput& o = t.points[p].directions[d];
            std::string row;
            Put(row, 1, PointNumber(t.points[p].number));
            Put(row, 5, t.directionHeadings[d].substr(0, std::min<std::size_t>(7, t.directionHeadings[d].size())));
            // The row starts out empty and is widened by each call. The values stand 11 columns
            // apart, from 14 to 47, which leaves a free column before each for a minus sign.
            PutReal(row, 14, o.largest);
            PutReal(row, 25, o.largestExceedance);
            PutReal(row, 36, o.largestProbability);
            PutReal(row, 47, o.largestReturnPeriod);
            if (t.weibullData) {
                Put(row, 58, Formatted("(1PE10.4)", o.initialScale, 10));
                Put(row, 69, Formatted("(1PE10.4)", o.initialShape, 10));
            }
            // Ends one column past the last value: the shape ends in column 78 and the return
            // period in 56.
            row.resize(t.weibullData ? 79 : 57, ' ');
            out.push_back(row);
        }
        out.push_back(Full(""));
    }
    return out;
}

// Stops at the first line that fails and returns its status; the lines before it have already been
// passed to the unit. An empty list returns 0.
int WriteLongTermLines(std::int32_t unit, std::span<const std::string> lines) {
    for (const std::string& line : lines)
        if (const int st = support::UnitWriteLine(unit, line); st != 0) return st;
    return 0;
}

}  // namespace kalbro::application
