#include "application/display/vtf_results.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "application/display/vtf_file.h"

namespace kalbro::application {

float VtfWrittenValue(std::int32_t code, float value, float designLife, float upperLife) {
    if (code != 2) return value;
    float life = designLife / std::max(value, 1e-10f);
    if (upperLife > 0.0f) life = std::min(life, upperLife);
    return life;
}

void KBVTFS(std::span<const float> values, std::int32_t representative, float designLife, float upperLife,
            std::span<const float> nodeValues, std::span<const std::int32_t> order, std::int32_t& status) {
    status = 0;
    VtfExportState& st = TheVtfExportState();
    const std::int32_t code = st.parameterCode;
    if (!st.perElement && !st.perNode) return;
    if (st.headerPending) {
        ++st.resultBlock;
        VtfPutLine(st.vtfUnit, "*RESULTS " + std::to_string(st.resultBlock), status);
        VtfPutLine(st.vtfUnit, "%DIMENSION 1", status);
        VtfPutLine(
            st.vtfUnit,
            std::string(st.perElement ? "%PER_ELEMENT #" : "%PER_ELEMENT_NODE #") + std::to_string(st.elementBlock),
            status);
        st.headerPending = false;
    }
    if (st.perElement) {
        const std::size_t r = static_cast<std::size_t>(std::max(representative, 1) - 1);
        const float v = r < values.size() ? values[r] : 0.0f;
        VtfPutLine(st.vtfUnit, VtfValueLine(VtfWrittenValue(code, v, designLife, upperLife), code), status);
        return;
    }
    for (const std::int32_t position : order) {
        const std::size_t p = static_cast<std::size_t>(position - 1);
        const float v = position >= 1 && p < nodeValues.size() ? nodeValues[p] : 0.0f;
        VtfPutLine(st.vtfUnit, VtfValueLine(VtfWrittenValue(code, v, designLife, upperLife), code), status);
    }
}

}  // namespace kalbro::application
