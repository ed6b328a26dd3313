/*
 * Writes the view entry that names and describes a finished result block. KBVTFG works out the
 * block number, first brings a waiting top-side block over from the scratch file, and then writes
 * the entry, with the geometry after the last one. The name is built in two steps: VtfScalarName
 * copies the export state into a set of parts, and VtfViewName makes the text from those parts
 * alone. The state must therefore still describe the block when the view is written, and with two
 * sides the bottom view has to come before the top one.
 */
#include "application/display/vtf_views.h"

#include <array>

#include "application/display/vtf_file.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "support/unit_io.h"

namespace kalbro::application {

namespace {

// The words end in their own Run and blanks, because VtfViewName puts the run label straight after
// them. An unknown code gives no word, and the name is written without it.
std::string_view ElementQuantity(std::int32_t code) {
    switch (code) {
        case 1:
            return "MaxUsgFact Run ";
        case 2:
            return "FatLife Run  ";
        case 3:
            return "StrCycle Run ";
        case 7:
            return "ThickCorr Run ";
        case 8:
            return "Axial K-factor Run ";
        case 9:
            return "Bending K-factor Run ";
        case 10:
            return "Shear K-factor Run ";
        default:
            return "";
    }
}

// No trailing blank here: the name goes on with a hyphen and the stress component.
std::string_view LongTermQuantity(std::int32_t code) {
    switch (code) {
        case 4:
            return "WeibScale";
        case 5:
            return "WeibShape";
        case 18:
            return "MaxStress";
        case 19:
            return "MinStress";
        case 20:
            return "StrAmplitude";
        case 21:
            return "PeakFactor";
        case 22:
            return "ReturnPeriod(year)";
        case 23:
            return "ProbLevelExp";
        case 24:
            return "Exceedance";
        case 25:
            return "StaticStress";
        case 26:
            return "MaxAmplitudePoint";
        default:
            return "";
    }
}

// Part and accumulated results share a word, as codes 1 and 11 do; the PartDam or AccuDam prefix
// tells them apart. Only code 6 depends on place, taking a shorter word when a place follows.
std::string_view NodeQuantity(std::int32_t code, bool place) {
    switch (code) {
        case 1:
        case 11:
            return "UsgFact";
        case 2:
            return "FatLife";
        case 3:
        case 13:
            return "StrCycle";
        case 6:
            return place ? "WeibN" : "WeibullN";
        case 7:
            return "ThicknCorr";
        case 12:
            return "DamFrac";
        case 14:
            return "Prob";
        case 15:
            return "UpcrPeriod";
        case 16:
            return "WavHeight";
        case 17:
            return "PrncpStr";
        default:
            return "";
    }
}

// The place of a per-node view by the check-point kind and side; none without shells.
std::string_view Place(const VtfNameParts& parts) {
    if (!parts.shells) return "";
    const std::string_view k = support::TrimBlank(parts.kind);
    // Only side 3 is the top; other side numbers are named as the bottom.
    const bool top = parts.side == 3;
    // Each place starts with a blank so that it can be joined directly to the word before it,
    // while an empty place leaves no gap.
    if (k == "STRS-PNT" || k == "SURF-PNT" || k == "CORN-PNT") return top ? " ShlTop" : " ShlBot";
    if (k == "MID-PLAN") return " MidPln";
    if (k == "MEMBRANE") return " MidPlnMbr";
    if (k == "CENT-STRS") return top ? " CntStrTop" : " CntStrBot";
    if (k == "CENT-SURF") return top ? " CntSrfTop" : " CntSrfBot";
    if (k == "CENT-MIDP") return " CntroidEle";
    if (k == "CENT-MEMB") return " CntMidPlnMbr";
    return "";
}

}  // namespace

std::string VtfViewName(const VtfNameParts& parts) {
    // The block number is part of the label, so exports of one run into several element blocks
    // keep different names.
    const std::string run = VtfQuotedText(support::TrimBlank(parts.runName)) + "_" + std::to_string(parts.elementBlock);
    const std::string place(parts.perElement ? "" : Place(parts));
    // Tested first, so a long term view gets this form for elements as well as for nodes; only its
    // place differs, being empty for elements.
    if (parts.longTerm) {
        const std::string component = support::PadBlank(parts.component, 3) + (parts.globalSystem ? "/Glb" : "/Loc");
        // The exponent is shown with its sign turned: -8 is written as the value 8.
        const std::string level = (parts.probabilityInput ? " PrbLev=" + VtfGeneralNumber(-parts.probabilityExponent)
                                                          : " RtnPrd=" + VtfGeneralNumber(parts.returnPeriod)) +
                                  (parts.weibullFit ? " WeibFit" : " NumeFit");
        return "LtrPar: " + std::string(LongTermQuantity(parts.code)) + "-" + component + level +
               " WavDir=" + VtfQuotedText(support::TrimBlank(parts.waveDirectionText)) + place;
    }
    if (parts.perElement) return "AccuDam: " + std::string(ElementQuantity(parts.code)) + run;
    const std::int32_t code = parts.code;
    const std::string word(NodeQuantity(code, !place.empty()));
    std::string mode;
    const std::string angle = VtfGeneralNumber(parts.directionAngle);
    // Shell runs and codes 13 and 17 show the direction as its angle, the others as its number in
    // the run.
    const std::string direction =
        parts.shells || code == 13 || code == 17 ? angle : std::to_string(parts.directionNumber);
    const std::string seaState = " SeaSta " + std::to_string(parts.seaState);
    // Codes 11 to 14 name either the direction or the sea state, as selected; 15 and 16 name the
    // sea state in both cases.
    if (code >= 11 && code <= 14) mode = parts.perDirection ? " WavDir " + direction : seaState;
    if (code == 15 || code == 16) mode = seaState;
    // Uses the angle itself, as the frequency view is always given by angle and frequency.
    if (code == 17) mode = " WavDir " + angle + " Freq " + VtfGeneralNumber(parts.frequency);
    const std::string runWord = code == 11 && !parts.shells ? " Run" : " Run ";
    // Code 1 on shells with STRS-PNT and side 3 gives "AccuDam: UsgFact ShlTop Run " and then the
    // run label. Code 7 leaves the place out.
    return std::string(parts.partDamage ? "PartDam: " : "AccuDam: ") + word + (code == 7 ? "" : place) + mode +
           runWord + run;
}

std::string VtfScalarName(std::int32_t side) {
    const VtfExportState& st = TheVtfExportState();
    // The side comes from the caller because the state holds both sides at once; the rest is taken
    // from the state as it stands now.
    VtfNameParts parts;
    parts.code = st.parameterCode;
    parts.perElement = st.perElement;
    parts.longTerm = st.longTerm;
    parts.partDamage = st.partDamage;
    parts.perDirection = st.perDirection;
    parts.shells = st.shells;
    parts.kind = st.checkKind;
    parts.side = side;
    parts.runName = st.runName;
    parts.elementBlock = st.elementBlock;
    parts.component = st.stressComponent;
    parts.globalSystem = st.globalSystem;
    parts.probabilityInput = st.probabilityInput;
    parts.probabilityExponent = st.probabilityExponent;
    parts.returnPeriod = st.returnPeriod;
    parts.weibullFit = st.weibullFit;
    parts.waveDirectionText = st.waveDirectionText;
    parts.directionAngle = st.directionAngle;
    parts.directionNumber = st.selectedDirection;
    parts.seaState = st.selectedSeaState;
    parts.frequency = st.frequency;
    return VtfViewName(parts);
}

std::string_view VtfScalarDescription() {
    const VtfExportState& st = TheVtfExportState();
    // The order of the tests decides: output per element goes before long term, and long term
    // before part damage, so a state with several flags set gets the text of the first one that
    // matches.
    if (st.perElement)
        return st.longTerm ? "Long Term Response. Element Fatigue Results"
                           : "Element Fatigue Results. Accumulated Damage";
    if (st.longTerm) return "Long Term Response. Element Fatigue Point Results.";
    if (st.partDamage)
        return st.perDirection ? "Element Fatigue Point Results. Part Damage Wave Direction"
                               : "Element Fatigue Point Results. Part Damage Sea State";
    return "Element Fatigue Point Results. Accumulated Damage";
}

void KBVTFG(std::int32_t side, bool last, std::int32_t& status) {
    status = 0;
    VtfExportState& st = TheVtfExportState();
    // KBVTFS raised the block number twice for two sides, so the state holds the top's number.
    // With 6 in the state, side 2 names block 5 and side 3 names block 6.
    const std::int32_t id = st.twoSides && st.perNode && side == 2 ? st.resultBlock - 1 : st.resultBlock;
    // The top side's block waits in the scratch file until the bottom side's view is written.
    if (side == 3 && st.scratchInUse) {
        // The unit stands after the last line written, so it has to be rewound before the block
        // can be read back.
        if (support::UnitRewind(st.scratchUnit) != 0) {
            support::MSGPUT("Error in reading the top side of file " + st.lastFileName);
            support::MSGUSE(2);
            status = 1;
            return;
        }
        // Copied in pieces of many lines, one write each.
        std::string line, piece;
        // Reads by the count kept in KBVTFS and not to the end of the file, so a count that is too
        // high fails here and one that is too low cuts off the last values.
        for (std::int32_t i = 0; i < st.scratchLines && status == 0; ++i) {
            if (support::UnitReadLine(st.scratchUnit, line) != 0) {
                support::MSGPUT("Error in reading the top side of file " + st.lastFileName);
                support::MSGUSE(2);
                status = 1;
                break;
            }
            // The break goes between lines only; the end of a piece is left to VtfPutLine.
            if (!piece.empty()) piece += '\n';
            piece += line;
            // Checked after a line is added, so a piece can pass 65536 characters by up to one
            // line and its break.
            if (piece.size() > 65536) {
                VtfPutLine(st.vtfUnit, piece, status);
                piece.clear();
            }
        }
        // The rest of the block, which did not fill a piece; after a failed read it is not
        // written.
        if (status == 0 && !piece.empty()) VtfPutLine(st.vtfUnit, piece, status);
        // A failed copy ends the call before the view, so no view is written for a block that is
        // not complete.
        if (status != 0) return;
    }
    VtfPutLine(st.vtfUnit, "*GLVIEWSCALAR " + std::to_string(id), status);
    VtfPutLine(st.vtfUnit, "%NAME \"" + VtfScalarName(side) + "\"", status);
    VtfPutLine(st.vtfUnit, "%DESCRIPTION \"" + std::string(VtfScalarDescription()) + "\"", status);
    VtfPutLine(st.vtfUnit, "%STEP 1", status);
    VtfPutLine(st.vtfUnit, VtfStepLine(id), status);
    // The geometry follows the last view only; the caller has to set the flag on that call alone.
    if (last) VtfWriteGeometry(status);
}

}  // namespace kalbro::application
