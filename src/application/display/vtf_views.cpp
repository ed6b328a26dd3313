#include "application/display/vtf_views.h"

#include "application/display/vtf_file.h"
#include "support/text_handling.h"

namespace kalbro::application {

namespace {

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

}  // namespace

std::string VtfScalarName() {
    const VtfExportState& st = TheVtfExportState();
    const std::string run = VtfQuotedText(st.runName) + "_" + std::to_string(st.elementBlock);
    return "AccuDam: " + std::string(ElementQuantity(st.parameterCode)) + run;
}

void KBVTFG(std::int32_t side, bool last, std::int32_t& status) {
    status = 0;
    VtfExportState& st = TheVtfExportState();
    const std::int32_t id = st.twoSides && st.perNode && side == 2 ? st.resultBlock - 1 : st.resultBlock;
    const std::string description = st.perElement ? "Element Fatigue Results. Accumulated Damage"
                                                  : "Element Fatigue Point Results. Accumulated Damage";
    VtfPutLine(st.vtfUnit, "*GLVIEWSCALAR " + std::to_string(id), status);
    VtfPutLine(st.vtfUnit, "%NAME \"" + VtfScalarName() + "\"", status);
    VtfPutLine(st.vtfUnit, "%DESCRIPTION \"" + description + "\"", status);
    VtfPutLine(st.vtfUnit, "%STEP 1", status);
    VtfPutLine(st.vtfUnit, VtfStepLine(id), status);
    if (last) VtfWriteGeometry(status);
}

}  // namespace kalbro::application
