#include "application/display/vtf_element_export.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "application/display/vtf_file.h"
#include "application/display/vtf_model.h"
#include "application/display/vtf_results.h"
#include "application/display/vtf_views.h"
#include "application/prints/print_records.h"
#include "database/settings_store.h"
#include "fatigue/check/element_check.h"
#include "fatigue/results/run_state.h"
#include "fatigue/results/work_arrays.h"
#include "support/message_buffer.h"
#include "support/message_issue.h"
#include "support/text_handling.h"
#include "support/unit_io.h"

namespace kalbro::application {

namespace {

std::string Setting(std::string_view key, std::size_t length) {
    std::string text(length, ' ');
    database::DAGETC(key, text);
    return text;
}

void HotspotRefusal() {
    support::MSGPUT(" ");
    support::MSGPUT("MESSAGE: Print of fatigue results in ViewTech");
    support::MSGADD(1, "File (VTF) format is requested. However,");
    support::MSGADD(1, "hotspot fatigue check results are NOT");
    support::MSGADD(1, "printed to the VTF file since they can not be");
    support::MSGADD(1, "displayed in Vyrent");
    support::MSGUSE(0);
}

// Closes the result: the view(s) and the geometry block, then the units.
void CloseResult(std::int32_t& status) {
    VtfExportState& st = TheVtfExportState();
    const bool two = st.twoSides && st.perNode;
    std::int32_t ws = 0;
    if (st.resultBlock > 0) {
        KBVTFG(!two && st.perNode && st.checkSide == "TOP" ? 3 : 2, !two, ws);
        if (two && ws == 0) KBVTFG(3, true, ws);
    } else {
        VtfWriteGeometry(ws);
    }
    VtfCloseUnits(ws);
    if (ws != 0) status = ws;
}

// The value lines of the elements of the last element block from the run's usage-factor records:
// the first record of the run for each element (usage factor, cycles, thickness correction and
// K-factors of its governing position).
void SavedElementValues(std::int32_t& status) {
    namespace pr = prints;
    VtfExportState& st = TheVtfExportState();
    const fatigue::RunState& rs = fatigue::TheRunState();
    const pr::FieldRef run = pr::Field("USE.RUN"), mem = pr::Field("USE.MEM"), rea = pr::Field("USE.REA"),
                       cyc = pr::Field("USE.CYC"), pos = pr::Field("USE.POS"), thc = pr::Field("USE.THC"),
                       scf = pr::Field("USE.SCF"), nam = pr::Field("MEM.NAM");
    std::map<std::string, std::int32_t> uses;
    if (run.Known())
        for (const std::int32_t record : pr::CreationOrder(run.table))
            if (pr::GetInt(run, record) == rs.RunRecordAddress) uses.emplace(pr::GetText(mem, record, 8), record);
    float life = st.printLife;
    if (!st.printInProgress) database::DAGERC("FATIGUE LIFE", life);
    for (const std::int32_t member : st.writtenMembers) {
        const auto found = uses.find(pr::GetText(nam, member, 8));
        float value = 0.0f;
        if (found != uses.end()) {
            const std::int32_t u = found->second;
            switch (st.parameterCode) {
                case 1:
                case 2:
                    value = pr::GetReal(rea, u);
                    break;
                case 3:
                    value = pr::GetReal(cyc, u);
                    break;
                case 7: {
                    const std::vector<float> t = pr::GetReals(thc, u, 10);
                    const std::size_t p = static_cast<std::size_t>(std::clamp(pr::GetInt(pos, u), 1, 10) - 1);
                    value = p < t.size() ? t[p] : 1.0f;
                    break;
                }
                case 8:
                case 9:
                case 10: {
                    const std::vector<float> k = pr::GetReals(scf, u, 3);
                    const std::size_t i = static_cast<std::size_t>(st.parameterCode - 8);
                    value = i < k.size() ? k[i] : 0.0f;
                    break;
                }
                default:
                    break;
            }
        }
        const std::array<float, 1> values{value};
        KBVTFS(values, 1, life, st.upperLife, {}, {}, {}, status);
        if (status != 0) return;
    }
}

}  // namespace

void KBVTFF(std::int32_t counter, std::int32_t mode, std::int32_t resultIndex, std::int32_t parameterPosition,
            bool lastCall, std::int32_t& status) {
    (void)counter;
    (void)resultIndex;
    (void)parameterPosition;
    status = 0;
    VtfExportState& st = TheVtfExportState();
    if (st.exportOn && st.newFile && mode != 3) st.elementBlock = st.resultBlock = st.geometryCount = 0;
    const std::string runName(support::TrimBlank(st.printInProgress ? st.printRun : Setting("RUN NAME", 8)));
    st.runName = support::PadBlank(runName, 16);
    const std::string kind = st.printInProgress ? st.printKind : Setting("FATIGUE CHECK POINTS", 15);
    if (support::TrimBlank(kind) == "HOTSPOTS") {
        HotspotRefusal();
        return;
    }
    if (mode != 3 && st.exportOn) {
        KBVTFM(kind, status);
        st.headerPending = true;
        if (status != 0) {
            std::int32_t cs = 0;
            VtfCloseUnits(cs);
            return;
        }
        if (mode == 1) return;
        SavedElementValues(status);
        if (status != 0) {
            std::int32_t cs = 0;
            VtfCloseUnits(cs);
            return;
        }
    }
    // The close of a result whose file could not be opened has nothing to close.
    if (st.exportOn && support::UnitIsConnected(st.vtfUnit)) CloseResult(status);
    if (status != 0) return;
    if (lastCall) {
        support::MSGPUT("Print of fatigue results to VTF file for run " + runName + " completed");
        support::MSGUSE(0);
    }
}

void VtfRunFile(std::int32_t mode, std::int32_t& status) { KBVTFF(1, mode, 1, 1, mode != 1, status); }

void VtfRunElement(std::int32_t positions, std::int32_t layout, std::span<const std::int32_t> points, float life,
                   std::span<const float> thicknessFactors, std::span<const float, 3> kFactors, std::int32_t& status) {
    (void)layout;
    (void)points;
    status = 0;
    const VtfExportState& st = TheVtfExportState();
    if (!st.exportOn || !st.perElement || !support::UnitIsConnected(st.vtfUnit)) return;
    const std::int32_t worst = std::max(fatigue::TheElementCheckSwitches().worstPosition, 1);
    const std::size_t n = static_cast<std::size_t>(std::max(positions, 0));
    std::vector<float> values(std::max<std::size_t>(n, static_cast<std::size_t>(worst)), 0.0f);
    auto copy = [&](std::span<const float> from) {
        for (std::size_t i = 0; i < n && i < from.size(); ++i) values[i] = from[i];
    };
    switch (st.parameterCode) {
        case 1:
        case 2:
            copy(fatigue::RealWork(fatigue::WorkArray::PointDamage));
            break;
        case 3:
            copy(fatigue::RealWork(fatigue::WorkArray::PointCycles));
            break;
        case 7:
            copy(thicknessFactors);
            break;
        case 8:
        case 9:
        case 10:
            std::fill(values.begin(), values.end(), kFactors[static_cast<std::size_t>(st.parameterCode - 8)]);
            break;
        default:
            break;
    }
    KBVTFS(values, worst, life, st.upperLife, {}, {}, {}, status);
}

}  // namespace kalbro::application
