/*
 * Builds the text of a VTF file and manages the units it is written on. KBVTFO opens or extends
 * the file, then writes the header lines and a comment block. Callers format node, element, value
 * and step lines with the small text functions. VtfWriteGeometry ends the content with the list of
 * element blocks, and VtfCloseUnits closes the units. That list must be the last thing in the
 * file, because VtfRecoverCounters reads the counters back from it when a "ContourPlot" file is
 * extended. Units, counters, names and options are shared through the single object
 * TheVtfExportState returns.
 */
#include "application/display/vtf_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "support/messages/dates_host.h"
#include "support/messages/file_open_close.h"
#include "support/format_io.h"
#include "support/real_format.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "support/unit_io.h"

namespace kalbro::application {

namespace {

// Returns the first record only, with leading blanks kept so that the columns stay aligned. A
// format error gives an empty string rather than a status.
std::string Formatted(std::string_view format, std::initializer_list<support::WriteItem> items) {
    std::vector<std::string> records;
    if (support::FormatToRecords(format, items, records) != 0 || records.empty()) return {};
    return std::string(support::TrimBlankRight(records.front()));
}

std::string Integer(std::int32_t value) { return std::to_string(value); }

struct KindText {
    std::string_view kind;
    std::string_view text;
};
// Keys are matched exactly and in upper case. Keep the array size equal to the number of entries:
// a spare empty entry would match a blank kind.
constexpr std::array<KindText, 10> kKindTexts{{
    {"STRS-PNT", "At element stress points"},
    {"SURF-PNT", "At element surface points"},
    {"CORN-PNT", "At element corner points"},
    {"MID-PLAN", "At shell element middle plane points"},
    {"MEMBRANE", "At shell element middle plane, membrane stresses"},
    {"HOTSPOTS", "At user specified hotspots"},
    {"CENT-STRS", "At element centre stress points"},
    {"CENT-SURF", "At element centre surface points"},
    {"CENT-MIDP", "At element centroid point"},
    {"CENT-MEMB", "At element centroid point, membrane stresses"},
}};

std::string Today() {
    std::string date(11, ' '), time(8, ' ');
    support::UTDATE(date);
    support::UTTIME(time);
    return date + "  " + time;
}

// The comment block of every export call.
void CommentBlock(std::string_view fileType, std::string_view kind, std::int32_t& status) {
    VtfExportState& st = TheVtfExportState();
    const std::string_view text = VtfCheckPointText(kind);
    // A kind without a text leaves the text of the previous call in place, so the "# Fatigue
    // points" line then repeats it.
    if (!text.empty()) st.kindText = std::string(text);
    std::string release = st.releaseDate;
    // A one-digit day padded with a blank gets a leading zero, so " 5" at the start becomes "05".
    if (!release.empty() && release[0] == ' ') release[0] = '0';
    std::vector<std::string> lines{"#", "# Fatigue check results", "# ====================="};
    lines.push_back("# Program        : " + support::PadBlank(st.programName, 11) + "  " + st.title);
    lines.push_back("# Program id     : " + st.version);
    lines.push_back("# Release date   : " + release);
    // VtfQuotedText turns control characters into blanks, which keeps the run name on its own "#"
    // line.
    if (fileType == "ContourPlot") lines.push_back("# Run name       : " + VtfQuotedText(st.runName));
    lines.push_back("# Run date       : " + Today());
    lines.push_back("# Fatigue points : " + st.kindText);
    lines.push_back("#");
    for (const std::string& line : VtfLongTermLines()) lines.push_back(line);
    // No status check is needed in the loop, since VtfPutLine does nothing once status is set.
    for (const std::string& line : lines) VtfPutLine(st.vtfUnit, line, status);
}

// The long-term parameter text of a code, empty for a code of none.
std::string_view LongTermParameter(std::int32_t code) {
    switch (code) {
        case 4:
            return "WEIBULL SCALE";
        case 5:
            return "WEIBULL SHAPE";
        case 18:
            return "MAX STRESS       (= static + stress amplitude)";
        case 19:
            return "MIN STRESS       (= static - stress amplitude)";
        case 20:
            return "STRESS AMPLITUDE";
        case 21:
            return "PEAK FACTOR   (PeakAmplification=1+|static|/amplitude)";
        case 22:
            return "RETURN PERIOD  (= in years)";
        case 23:
            return "PROBABILITY LEVEL  (= absolute value)";
        case 24:
            return "EXCEEDANCE";
        case 25:
            return "STATIC STRESS";
        case 26:
            return "MAX AMPLITUDE POINT";
        default:
            return "";
    }
}

void OpenFailure(std::string_view file, std::int32_t iostat) {
    support::MSGPUT(std::string("Error return from OPENSQ when opening") + " file " + std::string(file));
    support::MSGPUT("IOSTAT =" + Integer(iostat));
    support::MSGUSE(2);
}

}  // namespace

std::string VtfGeneralNumber(float value) {
    std::array<char, 24> text{};
    int used = 0;
    support::TXFMTR(value, "Left", "P", 0, text, static_cast<int>(text.size()), used);
    return std::string(support::TrimBlank(std::string_view(text.data(), text.size())));
}

// Besides building the lines this updates parameterLine in the shared state, so a call changes
// what a later call with an unnamed parameter code prints.
std::vector<std::string> VtfLongTermLines() {
    VtfExportState& st = TheVtfExportState();
    if (!st.longTermAvailable || !st.longTerm) return {};
    std::vector<std::string> lines;
    lines.push_back(std::string("# Long term distribution fit : ") + (st.weibullFit ? "Weibull fit" : "Numerical fit"));
    // Principal and equivalent stresses do not depend on the axes, so their texts name no
    // coordinate system. Other components do depend on them and get the global or local suffix.
    const std::string component(support::TrimBlank(st.stressComponent));
    std::string text;
    if (component == "Sp1")
        text = "Sp1 - Maximum principal stress";
    else if (component == "Sp2")
        text = "Sp2 - Intermediate principal stress";
    else if (component == "Sp3")
        text = std::string("Sp3") + " - " + "Minimum principal stress";
    else if (component == "Seq")
        text = "Seq - Equivalent stress";
    else
        text = support::PadBlank(component, 3) +
               (st.globalSystem ? " - global (superelement system)" : " - local (VQN file system)");
    lines.push_back("# Stress component           : " + text);
    lines.push_back(std::string("# SCF factors                : ") + (st.scfApplied ? "Applied" : "Not applied"));
    lines.push_back(std::string("# Static stresses            : ") + (st.staticIncluded ? "Included" : "Not included"));
    // The exponent is printed with its sign reversed: a stored 8 appears as -8.0.
    if (st.probabilityInput)
        lines.push_back("# Probability level          : " + VtfGeneralNumber(-st.probabilityExponent));
    else
        lines.push_back("# Return period (years)      : " + VtfGeneralNumber(st.returnPeriod));
    const std::string_view parameter = LongTermParameter(st.parameterCode);
    // Code 22 stores the RETURN PERIOD line; a following code 1 has no text and prints that same
    // line again.
    if (!parameter.empty()) st.parameterLine = "# Parameter printed          : " + std::string(parameter);
    lines.push_back(st.parameterLine);
    lines.push_back("# Wave direction             : " + std::string(support::TrimBlank(st.waveDirectionText)));
    lines.push_back("#");
    return lines;
}

VtfExportState& TheVtfExportState() {
    // Created on first use and kept until the program ends. Every caller gets the same object, so
    // only one export can be in progress at a time.
    static VtfExportState state;
    return state;
}

// With 1PE16.8 a coordinate has one digit before the point and eight after it: 12.5 is written as
// 1.25000000E+01.
std::string VtfNodeLine(std::int32_t id, float x, float y, float z) {
    return Formatted("(I8,3(1X,1PE16.8))", {id, x, y, z});
}

// Reorders the element's nodes through 1-based positions. With nodeIds 10, 20, 30 and order 1, 3,
// 2 the line holds id, 10, 30, 20.
std::string VtfElementLine(std::int32_t id, std::span<const std::int32_t> nodeIds,
                           std::span<const std::int32_t> order) {
    std::vector<std::int32_t> values{id};
    for (const std::int32_t position : order) {
        // The first position outside the node list, zero included, ends the line instead of being
        // skipped. The limit of 21 values is the element id plus 20 nodes, which is what one
        // record of the format holds.
        if (position < 1 || static_cast<std::size_t>(position) > nodeIds.size() || values.size() >= 21) break;
        values.push_back(nodeIds[static_cast<std::size_t>(position - 1)]);
    }
    return Formatted("(21(1X,I8))", {support::WriteItem(std::span<const std::int32_t>(values))});
}

std::string VtfValueLine(float value, std::int32_t code) {
    if (code == 26) {
        const float t = std::trunc(value);
        // Clamping comes before the cast because converting an out-of-range float to an integer is
        // undefined; the limits are also the widest values I4 can show. So 12.7 gives 12, 20000
        // gives 9999, and NaN or infinity gives 0.
        const std::int32_t v = std::isfinite(t) ? static_cast<std::int32_t>(std::clamp(t, -999.0f, 9999.0f)) : 0;
        return Formatted("(I4)", {v});
    }
    return Formatted("(1P,E12.4)", {value});
}

// Must convert as VtfValueLine does, so change both together. The one-item format is reused for
// every value, which gives one record per value. The text has no trailing newline, and it is empty
// on a format error.
std::string VtfValueLines(std::span<const float> values, std::int32_t code) {
    std::vector<std::string> records;
    int fs = 0;
    if (code == 26) {
        std::vector<std::int32_t> whole(values.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            const float t = std::trunc(values[i]);
            whole[i] = std::isfinite(t) ? static_cast<std::int32_t>(std::clamp(t, -999.0f, 9999.0f)) : 0;
        }
        fs = support::FormatToRecords("(I4)", {support::WriteItem(std::span<const std::int32_t>(whole))}, records);
    } else {
        fs = support::FormatToRecords("(1P,E12.4)", {support::WriteItem(values)}, records);
    }
    std::string text;
    if (fs != 0) return text;
    for (const std::string& record : records) {
        if (!text.empty()) text += '\n';
        text += support::TrimBlankRight(record);
    }
    return text;
}

std::string VtfStepLine(std::int32_t id) { return Formatted("(I6)", {id}); }

std::string VtfQuotedText(std::string_view text) {
    std::string out(support::TrimBlank(text));
    for (char& c : out) {
        if (c == '"')
            c = '\'';
        else if (static_cast<unsigned char>(c) < 32 || c == 127)
            c = ' ';
    }
    return out;
}

// The returned view points into the constant table and stays valid for the whole run.
std::string_view VtfCheckPointText(std::string_view kind) {
    const std::string_view k = support::TrimBlank(kind);
    for (const KindText& t : kKindTexts)
        if (k == t.kind) return t.text;
    return {};
}

// VtfRecoverCounters depends on this exact layout: four heading lines, then ten ids per line. Any
// change here must be made there too, or extending a file is refused.
std::vector<std::string> VtfGeometryLines(std::int32_t count, std::int32_t hierarchy) {
    std::vector<std::string> lines{"*GLVIEWGEOMETRY 1", "%NAME \"Superelement " + Integer(hierarchy) + "\"",
                                   "%DESCRIPTION \"Fatigue check model\"", "%ELEMENTS"};
    std::string line;
    for (std::int32_t id = 1; id <= count; ++id) {
        std::string field = Integer(id);
        // Ids are right-aligned in five columns; a longer id widens its field rather than being
        // cut.
        line += std::string(field.size() < 5 ? 5 - field.size() : 0, ' ') + field;
        // The comma follows every id but the last, also at a line end. For count 12 the first line
        // ends in "10," and the second holds 11 and 12 without a final comma.
        if (id < count) line += ',';
        if (id % 10 == 0 || id == count) {
            lines.push_back(line);
            line.clear();
        }
    }
    return lines;
}

// Works backwards from the last line and checks every part of the closing block before trusting
// the counters. The output arguments are set only on success, and the file itself is not changed.
std::int32_t VtfRecoverCounters(const std::string& path, std::int32_t& blocks, std::int32_t& results,
                                std::uintmax_t& keep) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return 1;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Line starts from the end of the file.
    std::vector<std::size_t> starts;
    std::size_t end = text.size();
    // Drops the final newline, which would otherwise count as an empty last line.
    if (end > 0 && text[end - 1] == '\n') --end;
    std::size_t pos = end;
    while (true) {
        // At position 0 the search must be skipped, because pos - 1 would wrap around and search
        // the whole text again.
        const std::size_t nl = pos == 0 ? std::string::npos : text.rfind('\n', pos - 1);
        starts.push_back(nl == std::string::npos ? 0 : nl + 1);
        // The scan stops after 2001 line starts. That is enough for the largest accepted count,
        // 10000, which needs 1000 list lines plus the headings.
        if (nl == std::string::npos || starts.size() > 2000) break;
        pos = nl;
    }
    auto line = [&](std::size_t fromEnd) -> std::string {  // 0: the last line
        const std::size_t s = starts[fromEnd];
        // A line ends one byte before the start of the line after it, which leaves out the
        // newline.
        const std::size_t e = fromEnd == 0 ? end : starts[fromEnd - 1] - 1;
        return std::string(support::TrimBlank(std::string_view(text).substr(s, e - s)));
    };
    if (starts.empty()) return 1;
    const std::string last = line(0);
    const std::size_t comma = last.rfind(',');
    int st = 0;
    const std::string digits(support::TrimBlank(comma == std::string::npos ? last : last.substr(comma + 1)));
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return 1;
    const std::int32_t n = support::TXREAI(digits, st);
    if (st != 0 || n < 1 || n > 10000) return 1;
    const std::size_t listLines = static_cast<std::size_t>((n - 1) / 10 + 1);
    if (starts.size() < listLines + 6) return 1;
    if (line(listLines + 3) != "*GLVIEWGEOMETRY 1") return 1;
    // The list lines hold 1..n.
    std::string list;
    // Joins the list lines in file order. The comma closing each full line separates its last id
    // from the first id of the next.
    for (std::size_t i = listLines; i >= 1; --i) list += line(i - 1);
    std::int32_t expect = 1;
    std::size_t at = 0;
    // The <= lets a trailing comma produce one more, empty field, which fails the comparison.
    // After the last real field, at passes the size and the loop ends.
    while (at <= list.size()) {
        const std::size_t c = std::min(list.find(',', at), list.size());
        const std::string field(support::TrimBlank(std::string_view(list).substr(at, c - at)));
        if (field != Integer(expect)) return 1;
        ++expect;
        at = c + 1;
    }
    if (expect != n + 1) return 1;
    const std::string step = line(listLines + 4);
    if (step.empty() || step.find_first_not_of("0123456789") != std::string::npos) return 1;
    const std::int32_t r = support::TXREAI(step, st);
    if (st != 0 || r < 1) return 1;
    blocks = n;
    results = r;
    // The byte offset where the *GLVIEWGEOMETRY line starts, so cutting the file to this length
    // keeps the step line and its newline.
    keep = starts[listLines + 3];
    return 0;
}

void VtfPutLine(std::int32_t unit, std::string_view line, std::int32_t& status) {
    // Makes a run of calls stop at the first failure, with one message for it, so callers need to
    // check status only at the end.
    if (status != 0) return;
    if (support::UnitWriteLine(unit, support::TrimBlankRight(line)) != 0) {
        support::MSGPUT("Error in writing to file " + TheVtfExportState().lastFileName);
        support::MSGUSE(2);
        status = 1;
    }
}

void KBVTFO(std::string& statusText, std::string_view fileType, std::string_view kind, std::int32_t& status) {
    status = 0;
    VtfExportState& st = TheVtfExportState();
    std::string name(72, ' ');
    support::UTFNAM(support::TrimBlank(st.filePrefix), support::TrimBlank(st.fileName),
                    std::string(".") + std::string(support::TrimBlank(st.fileExtension)), name);
    const std::string file(support::TrimBlank(name));
    st.lastFileName = file;
    const bool askNew = support::TrimBlank(statusText) == "NEW";
    std::string working = askNew ? "NEW" : "APPEND";
    if (askNew) {
        // A unit still connected from an earlier export is closed first; if that fails nothing is
        // opened and the counters keep their values.
        int cs = 0;
        if (support::UnitIsConnected(st.vtfUnit)) support::UTCLOS(st.vtfUnit, cs);
        if (cs != 0) {
            status = cs;
            return;
        }
        st.elementBlock = st.resultBlock = st.geometryCount = 0;
    } else if (fileType == "ContourPlot") {
        std::error_code ec;
        if (std::filesystem::exists(file, ec)) {
            std::int32_t blocks = 0, results = 0;
            std::uintmax_t keep = 0;
            // Runs before the file is cut, so a refused file is left untouched.
            if (VtfRecoverCounters(file, blocks, results, keep) != 0) {
                support::MSGPUT("File " + file + " does not end with a VTF geometry block and cannot be extended.");
                support::MSGUSE(2);
                statusText = "UNKNOWN";
                status = 1;
                return;
            }
            // From here until VtfWriteGeometry runs, the file has no closing block.
            std::filesystem::resize_file(file, keep, ec);
            if (ec) {
                OpenFailure(file, 1);
                statusText = "UNKNOWN";
                status = 1;
                return;
            }
            // New blocks continue the numbering: a file listing 1 to 3 restarts at 3, and the next
            // geometry block lists 1 to 4.
            st.elementBlock = st.geometryCount = blocks;
            st.resultBlock = results;
        } else {
            working = "NEW";
            st.elementBlock = st.resultBlock = st.geometryCount = 0;
        }
    }
    int os = 0;
    support::UTOPEN(st.vtfUnit, "", file, "", working, "FORMATTED", os);
    // A second attempt opens with "UNKNOWN", which takes the file whether or not it exists. If it
    // succeeds the file is treated as new, with header lines and zero counters; if it fails, the
    // error of the first attempt is returned.
    if (os != 0) {
        int again = 0;
        support::UTOPEN(st.vtfUnit, "", file, "", "UNKNOWN", "FORMATTED", again);
        if (again != 0) {
            OpenFailure(file, os);
            statusText = "UNKNOWN";
            status = os;
            return;
        }
        working = "NEW";
        st.elementBlock = st.resultBlock = st.geometryCount = 0;
    }
    // Tells the caller what was really done, which can be "NEW" although an extension was
    // requested.
    statusText = working;
    if (working == "NEW") {
        VtfPutLine(st.vtfUnit, "*VTF-1.00", status);
        VtfPutLine(st.vtfUnit, "*INTERNALSTRING 30001", status);
        VtfPutLine(st.vtfUnit, support::PadBlank(st.programName, 11) + " " + st.version, status);
    }
    CommentBlock(fileType, kind, status);
    st.scratchInUse = false;
    if (status == 0 && fileType == "ContourPlot" && st.shells && st.twoSides && st.perNode) {
        int ss = 0;
        support::UTOPEN(st.scratchUnit, "", "tmp", std::string(".") + std::string(support::TrimBlank(st.fileExtension)),
                        "SCRATCH", "FORMATTED", ss);
        if (ss != 0) {
            support::MSGPUT("Error return from OPENSQ when opening file tmp IOSTAT =" + Integer(ss));
            support::MSGPUT("The file may be used by another program.");
            support::MSGUSE(2);
            status = ss;
            return;
        }
        // Set only after the scratch unit has opened, since VtfCloseUnits relies on it to decide
        // whether to close that unit.
        st.scratchInUse = true;
    }
}

// The count rises by one per call, so each call stands for one element block added since the last.
// It rises even when status is already set and nothing is written.
void VtfWriteGeometry(std::int32_t& status) {
    VtfExportState& st = TheVtfExportState();
    ++st.geometryCount;
    for (const std::string& line : VtfGeometryLines(st.geometryCount, st.hierarchy))
        VtfPutLine(st.vtfUnit, line, status);
}

void VtfCloseUnits(std::int32_t& status) {
    VtfExportState& st = TheVtfExportState();
    int cs = 0;
    if (support::UnitIsConnected(st.vtfUnit)) support::UTCLOS(st.vtfUnit, cs);
    // The scratch unit is closed even if closing the VTF unit failed, and the flag is cleared
    // whatever the result, so a repeated call does not close it twice. The first of the two errors
    // is kept.
    if (st.scratchInUse) {
        int ss = 0;
        support::UTCLOS(st.scratchUnit, ss);
        st.scratchInUse = false;
        if (cs == 0) cs = ss;
    }
    if (cs != 0) {
        support::MSGPUT("Error in closing file " + st.lastFileName);
        support::MSGUSE(2);
        // An earlier error stays in status, so the caller sees the original cause rather than the
        // close failure.
        if (status == 0) status = 1;
    }
}

}  // namespace kalbro::application
