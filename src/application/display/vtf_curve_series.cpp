/*
 * Writes stress transfer functions, one per call, as text series of a plot file. KBVTFC checks the
 * points, opens a new plot block when the block id changes, and then writes the series number,
 * name, comment lines and one line per point. The helpers build the texts from the curve alone.
 * The current block id and series count stay in static state between calls, so the functions of
 * one block must be written one after another, and a file must be started with status text "NEW".
 */
#include "application/display/vtf_curve_series.h"

#include <vector>

#include "application/display/vtf_file.h"
#include "support/format_io.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::application {

namespace {

// The block id and series count of the last function written, for the program run.
struct CurveState {
    // Zero means that no block has been opened yet, so the first function with a nonzero block id
    // gets a header.
    std::int32_t block = 0;
    std::int32_t series = 0;
};
CurveState& TheCurveState() {
    static CurveState state;
    return state;
}

// Looks at the first character without trimming, so a phase code such as "PhaSxx" must not have
// leading blanks.
bool Phase(std::string_view component) { return !component.empty() && component.front() == 'P'; }
// Every axis except "Wave direction" counts as a frequency axis, period included. It decides
// whether `at` is named as a direction or as a frequency in the series name.
bool Frequencies(std::string_view axis) { return axis != "Wave direction"; }

// Pads with zeros but never cuts: 7 gives "007" and 1234 stays "1234".
std::string ThreeDigits(std::int32_t id) {
    std::string text = std::to_string(id);
    if (text.size() < 3) text.insert(0, 3 - text.size(), '0');
    return text;
}

std::string_view LocationWord(const VtfCurve& c) {
    if (c.source == 0) return "VqfData";
    const std::string_view k = support::TrimBlank(c.kind);
    if (k == "STRS-PNT") return "StrP";
    if (k == "SURF-PNT") return "Surf";
    if (k == "CORN-PNT") return "Corn";
    if (k == "MID-PLAN") return "MidP";
    if (k == "MEMBRANE") return "Memb";
    return "";
}

std::string_view LocationText(std::string_view kind) {
    const std::string_view k = support::TrimBlank(kind);
    if (k == "STRS-PNT") return "element stress point";
    if (k == "SURF-PNT") return "element surface";
    if (k == "CORN-PNT") return "element corner";
    if (k == "MID-PLAN") return "element middle plane";
    if (k == "MEMBRANE") return "element membrane";
    if (k == "CENT-STRS") return "centre element -z surface";
    if (k == "CENT-SURF") return "centre element +z surface";
    if (k == "CENT-MIDP") return "centroid element";
    if (k == "CENT-MEMB") return "centroid element membrane";
    return "";
}

// Any point number other than 2 or 3 is taken as the hotspot itself. With label set the short form
// for the series name is returned, otherwise the wording of the comment line.
std::string_view HotspotPoint(std::int32_t point, bool label) {
    if (point == 2) return label ? "1t/2" : "Integration point t/2";
    if (point == 3) return label ? "3t/2" : "Integration point 3t/2";
    return label ? "HotS" : "Hotspot point";
}

// The first comment line: what the function is.
std::string WhatLine(const VtfCurve& c) {
    const std::string code(support::TrimBlank(c.component));
    const std::string system = c.global ? "global" : "local";
    // Matters only for plain components such as "SxxRe"; phase, principal and equivalent codes
    // return before the part text is used. A plain code that does not end in "Re" is described as
    // imaginary.
    const bool real = code.size() >= 2 && code.substr(code.size() - 2) == "Re";
    const std::string part = real ? "Real part of " : "Imaginary part of ";
    if (c.source == 2) {
        const std::string hot = ". Hotspot " + std::string(support::TrimBlank(c.hotspot));
        if (Phase(code)) return "# Phase angle in complex plane of hotspot stress " + code + hot;
        if (code == "Sp1" || code == "Sp2" || code == "Sp3")
            return "# Principal stress " + code + " of global hotspot stresses" + hot;
        if (code == "Seq") return "# Equivalent stress Seq of global hotspot stresses" + hot;
        return "# " + part + "hotspot stress component " + code + hot;
    }
    if (c.source == 0) {
        if (Phase(code)) return "# Phase angle in complex plane of Vqf file stresses";
        if (code == "Sp1") return "# Principal stress Sp1 of Vqf file stresses";
        if (code == "Sp2") return "# Principal stress SP2 of Vqf file stresses";
        if (code == "Sp3") return "# Principal stress SP3 of Vqf file stresses";
        if (code == "Seq") return "# Equivalent stress Seq of Vqf file stresses";
        return "# " + part + "stress component " + code + " of Vqf file stresses";
    }
    const std::string tail = system + " element stresses";
    if (Phase(code)) return "# Phase angle in complex plane of " + tail;
    if (code == "Sp1" || code == "Sp2" || code == "Sp3") return "# Principal stress " + code + " of " + tail;
    if (code == "Seq") return "# Equivalent stress Seq of " + tail;
    return "# " + part + "stress component " + code + " of " + tail;
}

// The second comment line: where the function is.
std::string WhereLine(const VtfCurve& c) {
    const std::string direction = ". Wave direction " + VtfGeneralNumber(c.at) + " degrees";
    const std::string element = std::to_string(c.element), point = std::to_string(c.point);
    if (c.source == 2) return "# " + std::string(HotspotPoint(c.point, false)) + " in element " + element + direction;
    if (c.source == 0) return "# Element " + element + " stress point " + point + direction;
    return "# Element " + element + " point " + point + " at " + std::string(LocationText(c.kind)) + direction;
}

std::string Heading(const VtfCurve& c) {
    const std::string value = Phase(c.component) ? "Phase angle" : "Stress";
    if (c.axis == "Frequency") return "# Frequency    " + value;
    if (c.axis == "Wave direction") return "# Wave dir.    " + value;
    return "#";
}

constexpr std::string_view kExplanation[] = {
    "# Explanation of SERIES_NAME description",
    "# Spn   : Principal stress component n",
    "# SxxRe : Real part of stress component Sxx",
    "# SxxIm  : Imaginary part of stress component Sxx",
    "# PhaSxx : Phase angle in complex plane of stress Sxx",
    "# Elnn-m : Element stresses of point m in element nn",
    "# Loc\\Glo: Stresses refered to local element\\global system",
    "# VqfData: Vqf file stresses",
    "# Hots   : Hotspot point",
    "# 1t/2   : Interpolation point t/2 of hotspot",
    "# 3t/2   : Interpolation point 3t/2 of hotspot",
    "# Elnn   : Element hotspot/interpolation point islocated in",
    "# WavDnn : Wave direction nn",
    "# StrP\\Surf\\Corn\\MidP: Stress location in element",
    "#",
};

}  // namespace

// Joins the fields with backslashes. Block 1, element 12, point 3, "SURF-PNT", global and "SxxRe"
// at a wave direction give "Blk001\Ele\SxxRe \El12-3\Surf\Glo\WavD" followed by the direction. The
// component is padded to 6 characters.
std::string VtfSeriesName(const VtfCurve& c) {
    const std::string source = c.source == 2 ? "Hot" : "Ele";
    const std::string point = c.source == 2 ? std::string(HotspotPoint(c.point, true)) : std::to_string(c.point);
    const std::string at = Frequencies(c.axis) ? "WavD" + VtfGeneralNumber(c.at) : "Freq" + VtfGeneralNumber(c.at);
    return "Blk" + ThreeDigits(c.block) + "\\" + source + "\\" + support::PadBlank(c.component, 6) + "\\El" +
           std::to_string(c.element) + "-" + point + "\\" + std::string(LocationWord(c)) + "\\" +
           (c.global ? "Glo\\" : "Loc\\") + at;
}

void KBVTFC(std::string& statusText, std::int32_t unit, const VtfCurve& c, std::int32_t& status) {
    status = 0;
    // Tested before anything is written or changed, so a refused curve leaves the file, the block
    // state and statusText as they were.
    if (c.x.size() != c.y.size()) {
        support::MSGPUT("Curve series of element " + std::to_string(c.element) + ": " + std::to_string(c.x.size()) +
                        " x values and " + std::to_string(c.y.size()) + " y values");
        support::MSGUSE(2);
        status = 1;
        return;
    }
    CurveState& cs = TheCurveState();
    // Clearing the state forces a block header into the new file even when its first block id
    // equals the last one of the previous file.
    if (support::TrimBlank(statusText) == "NEW") {
        cs = CurveState{};
        for (const std::string_view line : kExplanation) VtfPutLine(unit, line, status);
    }
    // Handed back to the caller so that its next call adds to the file instead of starting it
    // again.
    statusText = "OLD";
    const bool phase = Phase(c.component);
    // Compares with the last block only: going back to an earlier id writes a second header for
    // it. The block's name and axis titles come from the function that opens it, so stresses and
    // phase angles belong in separate blocks.
    if (c.block != cs.block) {
        cs.block = c.block;
        cs.series = 0;
        VtfPutLine(unit, "*2DPLOTSERIES " + std::to_string(c.block), status);
        VtfPutLine(unit,
                   "%NAME \"Kalbro\\TransferFunctions" + ThreeDigits(c.block) + "\\" + (c.source == 2 ? "Hot" : "Ele") +
                       (phase ? "PhaseAngles" : "Stresses") + "\"",
                   status);
        VtfPutLine(unit, "%XAXIS_NAME \"" + std::string(c.axis) + "\"", status);
        VtfPutLine(unit, std::string("%YAXIS_NAME \"") + (phase ? "Angle (degree)" : "Stress") + "\"", status);
    }
    // Counted up before writing, so the first series of a block is number 1.
    ++cs.series;
    VtfPutLine(unit, "%SERIES " + std::to_string(cs.series), status);
    VtfPutLine(unit, "%SERIES_NAME \"" + VtfQuotedText(VtfSeriesName(c)) + "\"", status);
    VtfPutLine(unit, "#", status);
    VtfPutLine(unit, WhatLine(c), status);
    VtfPutLine(unit, WhereLine(c), status);
    VtfPutLine(unit, "#", status);
    VtfPutLine(unit, Heading(c), status);
    for (std::size_t i = 0; i < c.x.size() && status == 0; ++i) {
        // An abscissa that F10.7 cannot hold (a period of 100 s or more) is written in the same
        // ten columns as 1PE10.3.
        const float x = c.x[i];
        // F10.7 has ten columns, seven of them decimals and one the point. That leaves two digits
        // for a positive number, as in "99.5000000", but one digit and the sign for a negative
        // one, as in "-9.5000000".
        const bool fits = x >= 0.0f ? x < 99.9999999f : x > -9.99999995f;
        // The 0P is needed because a Fortran scale factor stays in force for later fields: after
        // 1P an angle of 45.5 would print under F9.3 as 455.000.
        const std::string_view format = phase ? (fits ? "(1X,F10.7,2X,F9.3)" : "(1X,1PE10.3,2X,0PF9.3)")
                                              : (fits ? "(1X,F10.7,2X,1PE14.6)" : "(1X,1PE10.3,2X,1PE14.6)");
        std::vector<std::string> records;
        // The empty test protects front() below.
        if (support::FormatToRecords(format, {c.x[i], c.y[i]}, records) != 0 || records.empty()) {
            status = 1;
            break;
        }
        VtfPutLine(unit, records.front(), status);
    }
}

}  // namespace kalbro::application
