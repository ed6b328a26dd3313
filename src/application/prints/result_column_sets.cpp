/*
 * Turns a choice of table kind, orientation and options into a ColumnSet and hands that set to the
 * table printer. Each public KBCS entry fixes the orientation and goes through Define, where
 * ChooseColumns picks one of six layout functions and DefineColumns passes the result on. The
 * layouts write through a Builder, so the order of their calls is the order of the fields on each
 * line. Optional columns also carry a row-buffer cell number, and the set records where in the
 * table that cell is shown. Builder::Finish has to run after the layout, since it reads line count
 * and separator width from the fields.
 */
#include <algorithm>
#include <array>
#include <string>

#include "application/prints/result_prints.h"
#include "support/real_format.h"
#include "support/tables/table_printer.h"
#include "support/text_handling.h"

namespace kalbro::application {

namespace {

// Builds a set line by line: fixed fields at the next sequence of their line, optional
// columns (cells of the row buffers) in the slot tables as well.
class Builder {
public:
    // Keeps a reference, so the set must outlive the builder. Each cell starts as type 'C' with
    // place {0, 0}; lines and sequences count from 1, so a zero place means that no column shows
    // the cell.
    explicit Builder(ColumnSet& set) : set_(set) {
        set_.types.fill('C');
        for (auto& p : set_.places) p = {0, 0};
    }
    void Field(std::int32_t line, std::string_view heading, std::string_view text, std::string_view type,
               std::int32_t width, std::int32_t decimals = 0, std::int32_t tie = 0) {
        // Has to come first: the counter below is indexed by line - 1 and would be out of bounds
        // for a line not used before.
        Grow(line);
        ColumnField f;
        f.line = line;
        f.sequence = ++next_[static_cast<std::size_t>(line - 1)];
        f.heading = std::string(heading);
        f.text = std::string(text);
        f.type = std::string(type);
        f.width = width;
        f.decimals = decimals;
        f.tie = tie;
        set_.fields.push_back(f);
    }
    void Filler(std::int32_t line, std::int32_t width) { Field(line, " ", "", "A", width); }
    // An optional column of row-buffer cell `cell` (1-based).
    void Slot(std::int32_t line, std::int32_t cell, std::string_view heading, std::string_view text, char code,
              std::int32_t width, std::int32_t decimals = 0, std::int32_t tie = 0) {
        // Only code 'E' gives a numeric field with decimals. Other codes give a text field and the
        // decimals are dropped, so callers can pass the same decimals for both kinds.
        Field(line, heading, text, code == 'E' ? "E" : "A", width, code == 'E' ? decimals : 0, tie);
        const std::size_t k = static_cast<std::size_t>(cell - 1);
        set_.types[k] = code;
        // Field has already advanced the counter, so it now holds the sequence of the field just
        // added. `cell` must be at least 1 and lie within the slot tables.
        set_.places[k] = {line, next_[static_cast<std::size_t>(line - 1)]};
        // Keeps the highest cell number, not the number of calls, so gaps count as well: cells 1,
        // 2 and 5 give 5.
        set_.columnCount = std::max(set_.columnCount, cell);
    }
    // A slot without a column: a blank field of that width.
    void BlankSlot(std::int32_t line, std::int32_t cell, std::int32_t width) {
        // No type or place is stored, so the cell keeps {0, 0}, yet its number still counts
        // towards columnCount. A plain Filler leaves columnCount alone.
        Filler(line, width);
        set_.columnCount = std::max(set_.columnCount, cell);
    }
    void Finish() {
        // The counters reach up to the highest line used, so their number is the line count.
        set_.lines = static_cast<std::int32_t>(next_.size());
        // Resizing keeps the modes a layout has already set and gives the remaining lines mode 0.
        set_.lineModes.resize(next_.size(), 0);
        std::int32_t width = 0;
        for (const ColumnField& f : set_.fields)
            if (f.line == 1) width += f.width + 1;
        set_.separatorWidth = width;
    }

private:
    // Only enlarges, with new counters at 0, so sequences already given out on other lines are
    // kept.
    void Grow(std::int32_t line) {
        if (static_cast<std::int32_t>(next_.size()) < line) next_.resize(static_cast<std::size_t>(line), 0);
    }
    ColumnSet& set_;
    std::vector<std::int32_t> next_;
};

// A method other than 0 or 1 gets the first sentence alone.
std::string WnlText(std::int32_t method) {
    std::string text = "Sector Angle of Weld Normal Line. ";
    if (method == 0) text += "Sector Stress Method.";
    if (method == 1) text += "Area Stress Method.";
    return text;
}

// Compares at most the first eight characters, so a longer kind that begins with CORN-PNT counts
// as well.
bool CornerPoints(const ColumnChoice& c) {
    return support::SameText(c.pointKind.substr(0, std::min<std::size_t>(8, c.pointKind.size())), "CORN-PNT");
}

// ---- WideAndLong: one line, long headings ---------------------------------------------------
void WideElements(const ColumnChoice& c, Builder& b) {
    b.Field(1, "Element", "Name of element", "A", 8);
    // This branch writes ten fields where the other writes four, so the sequences after it differ
    // by six between the two forms.
    if (c.worstSeaState) {
        b.Field(1, "SeaS", "Sea state number of worst sea state", "A", 5);
        b.Field(1, "WavDir", "Wave direction of worst sea state", "A", 6);
        b.Field(1, "HsSea ", "Significant wave height of worst sea state", "A", 6);
        b.Field(1, "TSea  ", "Wave period of worst sea state", "A", 6);
        b.Field(1, "SeaUsageFac", "Sea state usage factor (damage)", "E", 11, 5);
        b.Field(1, "SeaFatLife ", "Fatigue life related to sea state damage (year)", "E", 11, 5);
        b.Field(1, "SeaStrssCyc", "Number of cycles related to sea state damage", "E", 11, 5);
        b.Field(1, "WaveStat ", "Wave Statistics", "A", 9);
        b.Field(1, "WaveSpec ", "Wave Spectrum", "A", 9);
        b.Field(1, "WaveSpre ", "Wave Spreading", "A", 9);
    } else {
        b.Field(1, "Status", StatusColumnText(true, c.failLevel), "A", 6);
        b.Field(1, "UsageFactor", "Accumulated damage (Usage factor)", "E", 11, 5);
        b.Field(1, "FatigueLife", "Design fatigue life/usage factor (year)", "E", 11, 5);
        b.Field(1, "StressCycle", "Total number of stress cycles", "E", 11, 5);
    }
    b.Field(1, "ElType", "Element type", "A", 6);
    b.Field(1, "ChkPnt", "Fatigue check point number of element", "A", 7);
    b.Field(1, "ChkPlace", "Stress/surface/corner/mid-plane/membrane or centre points", "A", 8);
    if (CornerPoints(c)) b.Field(1, "atNode", "Node number of check point", "A", 8);
    b.Field(1, "atSide", "Side of element (for shell elements)", "A", 7);
    b.Field(1, "ElThick ", "Thickness of element", "A", 8);
    b.Field(1, "SNCurve", "SN curve name", "A", 16);
    b.Field(1, " Xcoordinate", "X coordinate of fatigue check point", "E", 12, 5);
    b.Field(1, " Ycoordinate", "Y coordinate of fatigue check point", "E", 12, 5);
    b.Field(1, " Zcoordinate", "Z coordinate of fatigue check point", "E", 12, 5);
    b.Field(1, "AxialScf", "Axial stress K-factor (SCF factor)", "A", 8);
    b.Field(1, "BendScf", "Bending stress K-factor (SCF factor)", "A", 8);
    b.Field(1, "ShearScf", "Shear stress K-factor (SCF factor)", "A", 8);
    // The Weibull columns stand before the thickness correction here but after it in WideHotspots,
    // so the two tables need their row values in different orders.
    if (c.weibull) {
        b.Field(1, "WeibScaleQ ", "Scale parameter of Weibull distribution", "E", 11, 5);
        b.Field(1, "WeibShapeH ", "Shape parameter of Weibull distribution", "E", 11, 5);
        b.Field(1, "StressRange", "Maximum Stress Range of principal stress", "E", 11, 5);
    }
    b.Field(1, "ThckCor ", "Thickness Correction", "A", 9);
    if (c.weldNormalLines) b.Field(1, "WnlAng  ", WnlText(c.weldNormalMethod), "A", 8);
}

void WideHotspots(const ColumnChoice& c, Builder& b) {
    b.Field(1, "HotName ", "Name of hotspot", "A", 8);
    b.Field(1, "FatPt", "Fatigue Point: Hotspot, interpolation points (HotS, t/2, 3t/2)", "A", 5);
    if (c.worstSeaState) {
        b.Field(1, "SeaS", "Sea state number of worst sea state", "A", 5);
        b.Field(1, "WavDir", "Wave direction of worst sea state", "A", 6);
        b.Field(1, "HsSea ", "Significant wave height of worst sea state", "A", 6);
        b.Field(1, "TSea  ", "Wave period of worst sea state", "A", 6);
        b.Field(1, "SeaUsageFac", "Sea state usage factor (damage)", "E", 11, 5);
        b.Field(1, "SeaFatLife ", "Fatigue life related to sea state damage (year)", "E", 11, 5);
        b.Field(1, "SeaStrssCyc", "Number of cycles related to sea state damage", "E", 11, 5);
        b.Field(1, "WaveStat ", "Wave Statistics", "A", 9);
        b.Field(1, "WaveSpec ", "Wave Spectrum", "A", 9);
        b.Field(1, "WaveSpre ", "Wave Spreading Function", "A", 9);
    } else {
        b.Field(1, "Status", StatusColumnText(false, c.failLevel), "A", 6);
        b.Field(1, "UsageFactor", "Accumulated damage (Usage factor)", "E", 11, 5);
        b.Field(1, "FatigueLife", "Design fatigue life/usage factor (year)", "E", 11, 5);
        b.Field(1, "StressCycle", "Total number of stress cycles", "E", 11, 5);
    }
    b.Field(1, "Element", "Name of element", "A", 8);
    b.Field(1, "atNode", "Point defined by node number", "A", 8);
    b.Field(1, "atSide", "Side of element mid plane (for shell elements)", "A", 8);
    b.Field(1, "ElType", "Element type", "A", 6);
    b.Field(1, "ElThick ", "Thickness of element", "A", 8);
    b.Field(1, "SNCurve", "SN curve name", "A", 16);
    b.Field(1, " Xcoordinate", "X coordinate of fatigue check point", "E", 12, 5);
    b.Field(1, " Ycoordinate", "Y coordinate of fatigue check point", "E", 12, 5);
    b.Field(1, " Zcoordinate", "Z coordinate of fatigue check point", "E", 12, 5);
    b.Field(1, "DistToHotS ", "Distance of interpolation point to hotspot.", "E", 11, 5);
    b.Field(1, "RefSystem", "Coordinate reference system", "A", 9);
    b.Field(1, "AxialScf", "Axial stress K-factor (SCF factor)", "A", 8);
    b.Field(1, "BendScf", "Bending stress K-factor (SCF factor)", "A", 8);
    b.Field(1, "ShearScf", "Shear stress K-factor (SCF factor)", "A", 8);
    b.Field(1, "ThckCor ", "Thickness Correction", "A", 9);
    if (c.weibull) {
        b.Field(1, "WeibScaleQ ", "Scale parameter of Weibull distribution", "E", 11, 5);
        b.Field(1, "WeibShapeH ", "Shape parameter of Weibull distribution", "E", 11, 5);
        b.Field(1, "StressRange", "Maximum Stress Range of principal stress", "E", 11, 5);
    }
    if (c.weldNormalLines) b.Field(1, "WnlAng  ", WnlText(c.weldNormalMethod), "A", 8);
}

// ---- Portrait: five fixed columns, optional columns three per line ------------------------
void PortraitElements(const ColumnChoice& c, ColumnSet& set, Builder& b) {
    // These flags decide which rows appear under ChkPnt; family 2 is the case that gets the atSide
    // row.
    const bool corner = CornerPoints(c), shell = c.family == 2;
    struct Optional {
        const char* heading;
        const char* text;
        char code;
    };
    // Collected in print order first and dealt out to cells later, so an option that is off leaves
    // no gap. In the full form with Weibull, WeibScale is entry 11 and lands in cell 11; with
    // worst sea state as well it is entry 14.
    std::vector<Optional> optional;
    if (c.worstSeaState) {
        optional.push_back({"SeaFatLif", "Fatigue life related to worst sea state damage (year)", 'E'});
        optional.push_back({"SeaStrCyc", "Number of cycles related to worst sea state damage", 'E'});
    } else {
        optional.push_back({"AccFatLif", "Design fatigue life/usage factor (year)", 'E'});
        optional.push_back({"StrCycle", "Total number of stress cycles", 'E'});
    }
    optional.push_back({"SNCurve", "SN curve name.", 'C'});
    if (c.full) {
        optional.push_back({"X-coord.", "X coordinate of fatigue check point", 'E'});
        optional.push_back({"Y-coord.", "Y coordinate of fatigue check point", 'E'});
        optional.push_back({"Z-coord.", "Z coordinate of fatigue check point", 'E'});
        optional.push_back({"AxialScf", "Resulting Axial stress K-factor (SCF factor)", 'C'});
        optional.push_back({"BendScf", "Resulting Bending stress K-factor (SCF factor)", 'C'});
        optional.push_back({"ShearScf", "Resulting Shear stress K-factor (SCF factor)", 'C'});
        optional.push_back({"ThckCor", "Thickness correction", 'C'});
        if (c.worstSeaState) {
            optional.push_back({"WavStatis", "Wave Statistics", 'C'});
            optional.push_back({"WavSpectr", "Wave Spectrums", 'C'});
            optional.push_back({"WaveSpread", "Wave Spreading", 'C'});
        }
        if (c.weibull) {
            optional.push_back({"WeibScale", "Scale parameter of Weibull distribution", 'E'});
            optional.push_back({"WeibShape", "Shape parameter of Weibull distribution", 'E'});
            optional.push_back({"StressRange", "Maximum Stress Range of principal stress", 'E'});
        }
    }
    // Has to match the number of entries pushed for the full form, because an entry beyond three
    // per line would not be printed. Rounding up, 10 units give 12 / 3 = 4 lines, and 16 give 18 /
    // 3 = 6.
    std::int32_t units = 10 + (c.worstSeaState ? 3 : 0) + (c.weibull ? 3 : 0);
    if (c.weldNormalLines && corner && shell && !c.weibull) units += 3;
    std::int32_t lines = c.full ? (units + 2) / 3 : 1;
    // The lower lines of the fixed block need up to four lines.
    std::vector<std::string> checkPointRows;  // headings under "ChkPnt" on lines 2..
    if (corner) checkPointRows.push_back("atNode");
    if (shell) checkPointRows.push_back("atSide");
    if (c.weldNormalLines) checkPointRows.push_back("WnlAng");
    if (c.full) {
        lines = std::max<std::int32_t>(lines, 3);
        lines = std::max<std::int32_t>(lines, 1 + static_cast<std::int32_t>(checkPointRows.size()));
        if (c.worstSeaState) lines = std::max<std::int32_t>(lines, 4);
    }
    // Runs on across the lines, as the cell numbers do, so the entry with index n goes into cell n
    // + 1.
    std::size_t next = 0;
    for (std::int32_t line = 1; line <= lines; ++line) {
        if (line == 1) {
            b.Field(1, "Element", "Name of element", "A", 7);
            if (c.worstSeaState) {
                b.Field(1, "SeaSt", "Sea state number of worst sea state", "A", 5);
                b.Field(1, "SeaUsgFac", "Sea state usage factor (damage)", "E", 9, 3);
            } else {
                b.Field(1, "Stat", StatusColumnText(false, c.failLevel), "A", 5);
                b.Field(1, "UsageFact", "Accumulated damage (Usage factor)", "E", 9, 3);
            }
            b.Field(1, "ChkPnt", "Fatigue check point number of element", "A", 7);
            b.Field(1, "ChkPlc", "Stress/surface/corner/mid-plane/membrane or centre points", "A", 6);
        } else {
            b.Filler(line, 7);
            if (c.worstSeaState && line <= 4) {
                static constexpr std::array<const char*, 3> kHead = {"WaDir", "HSea", "TSea"};
                static constexpr std::array<const char*, 3> kText = {"Wave direction of worst sea state",
                                                                     "Significant wave height of worst sea state",
                                                                     "Wave period of worst sea state"};
                b.Field(line, kHead[static_cast<std::size_t>(line - 2)], kText[static_cast<std::size_t>(line - 2)], "A",
                        5);
            } else {
                b.Filler(line, 5);
            }
            b.Filler(line, 9);
            const std::size_t row = static_cast<std::size_t>(line - 2);
            if (row < checkPointRows.size()) {
                const std::string& h = checkPointRows[row];
                const std::string text = h == "atNode"   ? "Fatigue check at position of node"
                                         : h == "atSide" ? "-z side or +z side of shell element"
                                                         : WnlText(c.weldNormalMethod);
                b.Field(line, h, text, "A", 7);
            } else {
                b.Filler(line, 7);
            }
            if (line == 2)
                b.Field(line, "ElType", "Element type", "A", 6);
            else if (line == 3)
                b.Field(line, "ElThck", "Element thickness", "A", 6);
            else
                b.Filler(line, 6);
        }
        bool any = false;
        for (std::int32_t k = 0; k < 3; ++k) {
            const std::int32_t cell = (line - 1) * 3 + k + 1;
            const std::int32_t width = line == 1 ? (k == 2 ? 17 : 10) : (k == 2 ? 11 : 10);
            const std::int32_t decimals = k == 2 ? 4 : 3;
            const std::int32_t tie = line == 1 ? 0 : (cell <= 12 ? (k == 2 ? 1 : 2) : 1);
            if (next < optional.size()) {
                const Optional& o = optional[next++];
                b.Slot(line, cell, o.heading, o.text, o.code, width, decimals, tie);
                any = true;
            } else {
                // The entries have run out, but the line still needs its three optional fields.
                // Ten entries on four lines leave cells 11 and 12 blank.
                b.BlankSlot(line, cell, width);
            }
        }
        // Mode 1 goes only to lines with at least one optional column. Lines are visited in rising
        // order, so the resize does not cut off a mode set earlier.
        if (any) {
            set.lineModes.resize(static_cast<std::size_t>(line), 0);
            set.lineModes[static_cast<std::size_t>(line - 1)] = 1;
        }
    }
    set.perLine = 3;
}

// ---- Landscape: fixed block, optional columns six (seven) per line ----------------------------
void LandscapeElements(const ColumnChoice& c, ColumnSet& set, Builder& b) {
    const bool corner = CornerPoints(c);
    const std::int32_t first = 16, other = 10, decimals = 3;
    if (!c.worstSeaState) {
        b.Field(1, "Element", "Name of element", "A", 8);
        b.Field(1, "Status", StatusColumnText(false, c.failLevel), "A", 5);
        b.Field(1, "UsageFactor", "Accumulated damage (Usage factor)", "E", 10, 4);
        b.Field(1, "ChkPnt", "Fatigue check point number of element", "A", 8);
        b.Field(1, "ChkPlc", "Stress/surface/corner/mid-plane/membrane or centre points", "A", 7);
        b.Field(1, "SNCurve", "SN curve name", "A", first);
        b.Slot(1, 1, "FatigLife", "Design fatigue life/usage factor (year)", 'E', other, decimals);
        b.Slot(1, 2, "StrsCycle", "Total number of stress cycles", 'E', other, decimals);
        b.Slot(1, 3, "X-coord.", "X coordinate of fatigue check point", 'E', other, decimals);
        b.Slot(1, 4, "Y-coord.", "Y coordinate of fatigue check point", 'E', other, decimals);
        b.Slot(1, 5, "Z-coord.", "Z coordinate of fatigue check point", 'E', other, decimals);
        if (c.weibull) b.Slot(1, 6, "StrsRange", "Maximum Stress Range of principal stress", 'E', other, decimals);
        set.perLine = c.weibull ? 6 : 5;
        // The short form ends after one line. ChooseColumns still calls Finish after this return.
        if (!c.full) return;
        b.Filler(2, 8);
        b.Filler(2, 5);
        b.Filler(2, 10);
        // One field serves two purposes. Corner points put the node here, and the weld normal
        // angle takes the place only when there is no node; if both apply, the angle moves to a
        // third line.
        if (corner)
            b.Field(2, "atNode", "Node number of check point", "A", 8);
        else if (c.weldNormalLines)
            b.Field(2, "WnlAng", WnlText(c.weldNormalMethod), "A", 8);
        else
            b.Filler(2, 8);
        b.Field(2, "ElType", "Element type", "A", 7);
        b.Field(2, "ElThick", "Thickness of element", "A", first);
        const std::int32_t base = c.weibull ? 6 : 5;
        // Without Weibull these are cells 6 to 9, followed by a blank cell 10. With Weibull they
        // are 7 to 10, followed by 11 and 12.
        b.Slot(2, base + 1, "ThckCor", "Thickness Correction", 'C', other);
        b.Slot(2, base + 2, "AxialScf", "Axial stress K-factor (SCF factor)", 'C', other);
        b.Slot(2, base + 3, "BendngScf", "Bending stress K-factor (SCF factor)", 'C', other);
        b.Slot(2, base + 4, "ShearScf", "Shear stress K-factor (SCF factor)", 'C', other);
        if (c.weibull) {
            b.Slot(2, 11, "WeibScale", "Scale parameter of Weibull distribution", 'E', other, decimals);
            b.Slot(2, 12, "WeibShape", "Shape parameter of Weibull distribution", 'E', other, decimals);
        } else {
            b.BlankSlot(2, 10, other);
        }
        if (corner && c.weldNormalLines) {
            // As many fields as the lines above, so that the columns stay aligned.
            b.Filler(3, 8);
            b.Filler(3, 5);
            b.Filler(3, 10);
            b.Field(3, "WnlAng", WnlText(c.weldNormalMethod), "A", 8);
            b.Filler(3, 7);
            b.Filler(3, first);
            // Fillers and not blank slots: they belong to no cell, so columnCount stays at 10, or
            // 12 with Weibull.
            for (std::int32_t k = 0; k < set.perLine; ++k) b.Filler(3, other);
        }
        return;
    }
    const std::int32_t wFirst = 15, wOther = 9, wDecimals = 2;
    b.Field(1, "Element", "Name of element", "A", 8);
    b.Field(1, "SeaSt", "Sea state number of worst sea state", "A", 5);
    b.Field(1, "HsSea", "Significant wave height of worst sea state", "A", 5);
    b.Field(1, "SeaUsgFac", "Sea state usage factor (damage)", "E", 9, 3);
    b.Field(1, "ChkPnt", "Fatigue check point number of element", "A", 8);
    b.Field(1, "ChkPlc", "Stress/surface/corner/mid-plane/membrane or centre points", "A", 7);
    b.Field(1, "SNCurve", "SN curve name", "A", wFirst + 1);
    b.Slot(1, 1, "SeaFaLife", "Fatigue life related to worst sea state damage (year)", 'E', wOther, wDecimals);
    b.Slot(1, 2, "SeaStrCyc", "Number of cycles related to worst sea state damage", 'E', wOther, wDecimals);
    b.Slot(1, 3, "WaveStat", "Wave Statistics", 'C', wOther);
    b.Slot(1, 4, "WaveSpec", "Wave Spectrum", 'C', wOther);
    b.Slot(1, 5, "WaveSprea", "Wave Spreading", 'C', wOther);
    if (c.weibull)
        b.Slot(1, 6, "StrsRange", "Maximum Stress Range of principal stress", 'E', wOther, wDecimals);
    else
        b.BlankSlot(1, 6, wOther);
    set.perLine = 6;
    if (!c.full) return;
    b.Filler(2, 8);
    b.Field(2, "WDair", "Wave direction of worst sea state", "A", 5);
    b.Field(2, "TSea", "Wave period of worst sea state", "A", 5);
    b.Filler(2, 9);
    if (corner)
        b.Field(2, "atNode", "Node number of check point", "A", 8);
    else
        b.Filler(2, 8);
    b.Field(2, "ElType", "Element type", "A", 7);
    b.Field(2, "ElThick", "Thickness of element", "A", wFirst + 1);
    b.Slot(2, 7, "X-coord.", "X coordinate of fatigue check point", 'E', wOther, wDecimals);
    b.Slot(2, 8, "Y-coord.", "Y coordinate of fatigue check point", 'E', wOther, wDecimals);
    b.Slot(2, 9, "Z-coord.", "Z coordinate of fatigue check point", 'E', wOther, wDecimals);
    b.Slot(2, 10, "AxialScf", "Axial stress K-factor (SCF factor)", 'C', wOther);
    b.Slot(2, 11, "BendngScf", "Bending stress K-factor (SCF factor)", 'C', wOther);
    b.Slot(2, 12, "ShearScf", "Shear stress K-factor (SCF factor)", 'C', wOther);
    b.Filler(3, 8);
    b.Filler(3, 5);
    b.Filler(3, 5);
    b.Filler(3, 9);
    if (c.weldNormalLines)
        b.Field(3, "WnlAng", WnlText(c.weldNormalMethod), "A", 8);
    else
        b.Filler(3, 8);
    b.Filler(3, 7);
    b.Filler(3, wFirst + 1);
    // Six slots as on the lines above: the thickness correction, three blanks, and the Weibull
    // scale and shape in cells 18 and 19 (blank without the option).
    b.Slot(3, 13, "ThckCor", "Thickness Correction", 'C', wOther);
    for (std::int32_t cell = 14; cell <= 16; ++cell) b.BlankSlot(3, cell, wOther);
    if (c.weibull) {
        b.Slot(3, 18, "WeibScale", "Scale parameter of Weibull distribution", 'E', wOther, wDecimals);
        b.Slot(3, 19, "WeibShape", "Shape parameter of Weibull distribution", 'E', wOther, wDecimals);
    } else {
        b.BlankSlot(3, 18, wOther);
        b.BlankSlot(3, 19, wOther);
    }
}

// ---- Hotspot tables in Landscape and Portrait ---------------------------------------------------
void LandscapeHotspots(const ColumnChoice& c, ColumnSet& set, Builder& b) {
    const bool wss = c.worstSeaState;
    // The worst sea state form has six fixed fields instead of five, and its optional columns are
    // one character narrower with one decimal less.
    const std::int32_t first = wss ? 15 : 16, other = wss ? 9 : 10, decimals = wss ? 2 : 3;
    auto slot = [&](std::int32_t line, std::int32_t cell, std::string_view heading, std::string_view text, char code,
                    bool firstOfLine) {
        b.Slot(line, cell, heading, text, code, firstOfLine ? first : other, decimals);
    };
    auto blank = [&](std::int32_t line, std::int32_t cell, bool firstOfLine) {
        b.BlankSlot(line, cell, firstOfLine ? first : other);
    };
    set.perLine = 7;
    b.Field(1, "HotName", "Name of hotspot", "A", 8);
    b.Field(1, "FatP", "Fatigue Point: Hotspot, interpolation points (HotS, t/2, 3t/2)", "A", 8);
    if (!wss) {
        b.Field(1, "Status", StatusColumnText(false, c.failLevel), "A", 5);
        b.Field(1, "UsageFac", "Accumulated damage (Usage factor)", "E", 9, 3);
        b.Field(1, "Element", "Name of element", "A", 8);
        // The SN curve is a cell here but a fixed field in LandscapeElements. The fatigue life is
        // therefore cell 2 here and cell 1 there, so cell numbers cannot be carried over from one
        // layout to another.
        slot(1, 1, "SNCurve", "SN curve name", 'C', true);
        slot(1, 2, "FatigLife", "Design fatigue life/usage factor (year)", 'E', false);
        slot(1, 3, "StrsCycle", "Total number of stress cycles", 'E', false);
        slot(1, 4, "X-coord.", "X coordinate of fatigue check point", 'E', false);
        slot(1, 5, "Y-coord.", "Y coordinate of fatigue check point", 'E', false);
        slot(1, 6, "Z-coord.", "Z coordinate of fatigue check point", 'E', false);
        slot(1, 7, "DistToHot", "Distance of interpolation point to hotspot.", 'E', false);
        if (!c.full) return;
        b.Filler(2, 8);
        b.Field(2, "atNode", "Point defined by node number", "A", 8);
        b.Filler(2, 5);
        b.Filler(2, 9);
        b.Field(2, "EleType", "Element type", "A", 8);
        slot(2, 8, "ElThickn", "Thickness of element", 'C', true);
        slot(2, 9, "AxialScf", "Axial stress K-factor (SCF factor)", 'C', false);
        slot(2, 10, "BendngScf", "Bending stress K-factor (SCF factor)", 'C', false);
        slot(2, 11, "ShearScf", "Shear stress K-factor (SCF factor)", 'C', false);
        slot(2, 12, "ThckCor", "Thickness Correction", 'C', false);
        if (c.weibull) {
            slot(2, 13, "WeiScaleQ", "Scale parameter of Weibull distribution", 'E', false);
            slot(2, 14, "WeiShapeH", "Shape parameter of Weibull distribution", 'E', false);
        } else {
            blank(2, 13, false);
            blank(2, 14, false);
        }
        b.Filler(3, 8);
        b.Filler(3, 8);
        b.Filler(3, 5);
        b.Filler(3, 9);
        if (c.weldNormalLines)
            b.Field(3, "WnlAng", WnlText(c.weldNormalMethod), "A", 8);
        else
            b.Filler(3, 8);
        if (c.weibull)
            slot(3, 15, "StrsRange", "Maximum Stress Range of principal stress", 'E', true);
        else
            blank(3, 15, true);
        // Blank slots and not fillers, so columnCount rises to 21 here and to 28 on the next line.
        for (std::int32_t cell = 16; cell <= 21; ++cell) blank(3, cell, false);
        for (const std::int32_t w : {8, 8, 5, 9, 8}) b.Filler(4, w);
        for (std::int32_t cell = 22; cell <= 28; ++cell) blank(4, cell, cell == 22);
        return;
    }
    b.Field(1, "SeaSt", "Sea state number of worst sea state", "A", 5);
    b.Field(1, "HsSea", "Significant wave height of worst sea state", "A", 5);
    b.Field(1, "SeaUsgFac", "Sea state usage factor (damage)", "E", 9, 3);
    b.Field(1, "Element", "Name of element", "A", 8);
    // The cells have other contents than in the form above: cell 4 is the wave statistics here and
    // the X coordinate there. The coordinates move to cells 9 to 11.
    slot(1, 1, "SNCurve", "SN curve name", 'C', true);
    slot(1, 2, "SeaFaLife", "Fatigue life related to worst sea state damage (year)", 'E', false);
    slot(1, 3, "SeaStrCyc", "Number of cycles related to worst sea state damage", 'E', false);
    slot(1, 4, "WaveStati", "Wave Statistics", 'C', false);
    slot(1, 5, "WaveSpect", "Wave Spectrum", 'C', false);
    slot(1, 6, "WaveSprea", "Wave Spreading Function", 'C', false);
    slot(1, 7, "DistToHot", "Distance of interpolation point to hotspot.", 'E', false);
    if (!c.full) return;
    b.Filler(2, 8);
    b.Field(2, "atNode", "Point defined by node number", "A", 8);
    b.Field(2, "WaDir", "Wave direction of worst sea state", "A", 5);
    b.Field(2, "TSea", "Wave period of worst sea state", "A", 5);
    b.Filler(2, 9);
    b.Field(2, "EleType", "Element type", "A", 8);
    slot(2, 8, "ElThickn", "Thickness of element", 'C', true);
    slot(2, 9, "X-coord.", "X coordinate of fatigue check point", 'E', false);
    slot(2, 10, "Y-coord.", "Y coordinate of fatigue check point", 'E', false);
    slot(2, 11, "Z-coord.", "Z coordinate of fatigue check point", 'E', false);
    slot(2, 12, "AxialScf", "Axial stress K-factor (SCF factor)", 'C', false);
    slot(2, 13, "BendngScf", "Bending stress K-factor (SCF factor)", 'C', false);
    slot(2, 14, "ShearScf", "Shear stress K-factor (SCF factor)", 'C', false);
    b.Filler(3, 8);
    b.Filler(3, 8);
    b.Filler(3, 5);
    b.Filler(3, 5);
    b.Filler(3, 9);
    if (c.weldNormalLines)
        b.Field(3, "WnlAng", WnlText(c.weldNormalMethod), "A", 8);
    else
        b.Filler(3, 8);
    slot(3, 15, "ThckCor", "Thickness Correction", 'C', true);
    // Keeps cells 16 to 18 empty, so that the Weibull columns close the line in cells 19 to 21.
    for (std::int32_t cell = 16; cell <= 18; ++cell) blank(3, cell, false);
    if (c.weibull) {
        slot(3, 19, "WeiScaleQ", "Scale parameter of Weibull distribution", 'E', false);
        slot(3, 20, "WeiShapeH", "Shape parameter of Weibull distribution", 'E', false);
        slot(3, 21, "StrRange", "Maximum Stress Range of principal stress", 'E', false);
    } else {
        for (std::int32_t cell = 19; cell <= 21; ++cell) blank(3, cell, false);
        for (const std::int32_t w : {8, 8, 5, 5, 9, 8}) b.Filler(4, w);
        for (std::int32_t cell = 22; cell <= 28; ++cell) blank(4, cell, cell == 22);
    }
}

void PortraitHotspots(const ColumnChoice& c, ColumnSet& set, Builder& b) {
    const bool wss = c.worstSeaState;
    struct Optional {
        const char* heading;
        const char* text;
        char code;
    };
    // Dealt out to cells in order as in PortraitElements. The full form has 13 entries before
    // options instead of 10, because element thickness, reference system and distance are optional
    // columns here.
    std::vector<Optional> optional;
    if (wss) {
        optional.push_back({"SeaFatLif", "Fatigue life related to worst sea state damage (year)", 'E'});
        optional.push_back({"SeaStrCyc", "Number of cycles related to worst sea state damage", 'E'});
    } else {
        optional.push_back({"AccFatLif", "Design fatigue life/usage factor (year)", 'E'});
        optional.push_back({"StrCycle", "Total number of stress cycles", 'E'});
    }
    optional.push_back({"SNCurve", "SN curve name.", 'C'});
    const bool full = c.full;
    if (full) {
        optional.push_back({"X-coord.", "X coordinate of fatigue check point", 'E'});
        optional.push_back({"Y-coord.", "Y coordinate of fatigue check point", 'E'});
        optional.push_back({"Z-coord.", "Z coordinate of fatigue check point", 'E'});
        optional.push_back({"AxialScf", "Resulting Axial stress K-factor (SCF factor)", 'C'});
        optional.push_back({"BendScf", "Resulting Bending stress K-factor (SCF factor)", 'C'});
        optional.push_back({"ShearScf", "Resulting Shear stress K-factor (SCF factor)", 'C'});
        optional.push_back({"ElThick", "Thickness of element", 'C'});
        optional.push_back({"RefSyst", "Coordinate reference system", 'C'});
        optional.push_back({"DistanceToHot", "Distance of interpolation point to hotspot.", 'E'});
        optional.push_back({"ThckCor", "Thickness correction", 'C'});
        if (wss) {
            optional.push_back({"WaveStat", "Wave Statistics", 'C'});
            optional.push_back({"WaveSpec", "Wave Spectrums", 'C'});
            optional.push_back({"WaveSpread", "Wave Spreading", 'C'});
        }
        if (c.weibull) {
            optional.push_back({"WeiScale", "Scale parameter of Weibull distribution", 'E'});
            optional.push_back({"WeiShape", "Shape parameter of Weibull distribution", 'E'});
            optional.push_back({"StressRange", "Maximum Stress Range of principal stress", 'E'});
        }
    }
    // Room for the Weibull columns is counted whether or not they are chosen, so the full line
    // count depends on the sea state option alone: 16 units give 6 lines and 19 give 7. Without
    // Weibull the last line has only blank slots and keeps mode 0.
    const std::int32_t units = 13 + (wss ? 3 : 0) + 3;
    const std::int32_t lines = full ? std::max<std::int32_t>((units + 2) / 3, 4) : 1;
    std::size_t next = 0;
    for (std::int32_t line = 1; line <= lines; ++line) {
        if (line == 1) {
            b.Field(1, "HotName", "Name of hotspot", "A", 8);
            b.Field(1, "FatPnt ", "Fatigue Point: Hotspot, interpolation points (HotS, t/2, 3t/2)", "A", 7);
            if (wss) {
                b.Field(1, "SeaSt", "Sea state number of worst sea state", "A", 5);
                b.Field(1, "SeaUsFac", "Sea state usage factor (damage)", "E", 8, 2);
            } else {
                b.Field(1, "Stat ", StatusColumnText(false, c.failLevel), "A", 5);
                b.Field(1, "UsageFac", "Accumulated damage (Usage factor)", "E", 8, 2);
            }
            b.Field(1, "Element", "Name of element", "A", 8);
        } else {
            b.Filler(line, 8);
            // The rows under the fixed headings have set lines here: node on 2, side on 3, angle
            // on 4. A missing angle leaves a blank, and nothing moves up as it does in
            // PortraitElements.
            if (line == 2)
                b.Field(line, "atNode", "Input node defining the point", "A", 7);
            else
                b.Filler(line, 7);
            if (wss && line <= 4) {
                static constexpr std::array<const char*, 3> kHead = {"WaDir", "HsSea", "TSea"};
                static constexpr std::array<const char*, 3> kText = {"Wave direction of worst sea state",
                                                                     "Significant wave height of worst sea state",
                                                                     "Wave period of worst sea state"};
                b.Field(line, kHead[static_cast<std::size_t>(line - 2)], kText[static_cast<std::size_t>(line - 2)], "A",
                        5);
            } else {
                b.Filler(line, 5);
            }
            b.Filler(line, 8);
            if (line == 2)
                b.Field(line, "EleType", "Element type", "A", 7);
            else if (line == 3)
                b.Field(line, "atSide", "Element side (see manual).", "A", 8);
            else if (line == 4 && c.weldNormalLines)
                b.Field(line, "WnlAng", WnlText(c.weldNormalMethod), "A", 8);
            else
                b.Filler(line, 8);
        }
        bool any = false;
        for (std::int32_t k = 0; k < 3; ++k) {
            const std::int32_t cell = (line - 1) * 3 + k + 1;
            // The widths 9, 9 and 16 are the same on each line, and no tie is passed, so
            // DefineColumns makes no PTFREL call for this table.
            const std::int32_t width = k == 2 ? 16 : 9, decimals = k == 2 ? 4 : 2;
            if (next < optional.size()) {
                const Optional& o = optional[next++];
                b.Slot(line, cell, o.heading, o.text, o.code, width, decimals);
                any = true;
            } else {
                b.BlankSlot(line, cell, width);
            }
        }
        if (any) {
            set.lineModes.resize(static_cast<std::size_t>(line), 0);
            set.lineModes[static_cast<std::size_t>(line - 1)] = 1;
        }
    }
    set.perLine = 3;
}

// Fills `set` before the table is touched, so the caller has the layout whatever status comes back
// from the printer calls.
void Define(std::int32_t table, const ColumnChoice& choice, ColumnSet& set, std::int32_t& status) {
    set = ChooseColumns(choice);
    DefineColumns(table, set, status);
}

}  // namespace

// Puts the failure limit into the explanation of the status column. The two wordings are 39 and 38
// characters long, and padding to 40 lets the limit start at the same position in both.
std::string StatusColumnText(bool wideElement, float failLevel) {
    std::string text =
        wideElement ? "= PASS or FAIL: *FAIL* = UsageFactor > " : "= PASS or FAIL: *FAIL = UsageFactor > ";
    text = support::PadBlank(text, 40);
    std::array<char, 6> limit{};
    // Positions that TXFMTR does not write stay blank and are cut off by the trim below, so a
    // short limit leaves no stray characters.
    limit.fill(' ');
    int used = 0;
    support::TXFMTR(failLevel, "Left", "Pretty", 3, limit, 6, used);
    return text + std::string(support::TrimBlankRight(std::string_view(limit.data(), limit.size())));
}

// Needs no table, as it only builds the description. Orientation 3 is wide and 2 is portrait;
// other values end up as landscape.
ColumnSet ChooseColumns(const ColumnChoice& choice) {
    ColumnSet set;
    set.weldNormalLines = choice.weldNormalLines;
    Builder b(set);
    if (choice.orientation == 3) {
        if (choice.hotspot)
            WideHotspots(choice, b);
        else
            WideElements(choice, b);
        // The wide layouts do not read choice.full and put their columns on one line in either
        // case, which this flag records.
        set.forcesFull = true;
        b.Finish();
        // The wide layouts use no slots, so the count comes from the fields. The first one, the
        // element or hotspot name, is left out: 18 fields give 17.
        set.columnCount = static_cast<std::int32_t>(set.fields.size()) - 1;
        set.perLine = set.columnCount;
        return set;
    }
    if (choice.orientation == 2 && choice.hotspot)
        PortraitHotspots(choice, set, b);
    else if (choice.orientation == 2)
        PortraitElements(choice, set, b);
    else if (choice.hotspot)
        LandscapeHotspots(choice, set, b);
    else
        LandscapeElements(choice, set, b);
    std::vector<std::int32_t> modes = set.lineModes;
    b.Finish();
    for (std::size_t i = 0; i < modes.size() && i < set.lineModes.size(); ++i) set.lineModes[i] = modes[i];
    if (choice.orientation == 2) {
        // The fixed block and 36 columns for the optional block.
        set.separatorWidth = 36;
        for (const ColumnField& f : set.fields)
            if (f.line == 1 && f.sequence <= 5) set.separatorWidth += f.width + 1;
    }
    return set;
}

// Describes the record first, then line modes, fields and ties. `status` is handed to each call
// and not tested in between, so a caller has to look at it afterwards.
void DefineColumns(std::int32_t table, const ColumnSet& set, std::int32_t& status) {
    support::PTBREC(table, status);
    support::PTRECL(table, set.lines, status);
    for (std::int32_t line = 1; line <= set.lines; ++line) {
        // Lines past the end of lineModes count as mode 0, so a set with a short or empty vector
        // is accepted.
        const std::int32_t mode = line <= static_cast<std::int32_t>(set.lineModes.size())
                                      ? set.lineModes[static_cast<std::size_t>(line - 1)]
                                      : 0;
        if (mode > 0) support::PTLMOD(table, line, mode, status);
    }
    for (const ColumnField& f : set.fields) {
        support::PTDEFF(table, f.line, f.sequence, f.heading, f.text.empty() ? " " : f.text, f.type, status);
        // Follows PTDEFF because it addresses the field by the line and sequence given there.
        support::PTFWID(table, f.line, f.sequence, f.width, f.decimals, status);
    }
    for (const ColumnField& f : set.fields)
        if (f.tie > 0 && f.line > 1) support::PTFREL(table, f.line, f.sequence, f.tie, 1, f.sequence, status);
}

void KBCSWL(std::int32_t table, const ColumnChoice& choice, ColumnSet& set, std::int32_t& status) {
    // Works on a copy, so the caller's orientation has no effect here and stays unchanged.
    ColumnChoice c = choice;
    c.orientation = 3;
    Define(table, c, set, status);
}
void KBCSPT(std::int32_t table, const ColumnChoice& choice, ColumnSet& set, std::int32_t& status) {
    ColumnChoice c = choice;
    // The value 2 also makes ChooseColumns use the portrait separator width.
    c.orientation = 2;
    Define(table, c, set, status);
}
void KBCSLS(std::int32_t table, const ColumnChoice& choice, ColumnSet& set, std::int32_t& status) {
    ColumnChoice c = choice;
    // ChooseColumns has no test for 1; it reaches landscape as the remaining case.
    c.orientation = 1;
    Define(table, c, set, status);
}

}  // namespace kalbro::application
