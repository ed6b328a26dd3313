#include "fatigue/check/hotspot_time_history.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "fatigue/check/element_check.h"
#include "fatigue/check/time_history_setup.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/run_state.h"
#include "fatigue/time_domain/time_domain.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::fatigue {

namespace {

HotspotTimeStores& Stores() {
    static HotspotTimeStores stores;
    return stores;
}

std::int32_t Narrow(std::int64_t n) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(n, 0, std::numeric_limits<std::int32_t>::max()));
}

// Sizes the stores as the driver sized its arrays; status 0, or KBTDOH's -6 (message issued).
std::int32_t SizeStores(const HotspotTimeArrays& a) {
    HotspotTimeReset();
    return Stores().Allocate(Narrow(a.steps), Narrow(a.cases), Narrow(a.hotspots),
                             Narrow(std::max<std::int64_t>(a.steps, 1)));
}

// The stored values of the three points of a hotspot, in the driver's order (point 1 the
// hotspot, 2 t/2, 3 3t/2; first index fastest), for the dump lines of the complete hotspot.
void CopyToDriverArrays(std::int32_t ordinal, HotspotTimeArrays& a) {
    HotspotTimeStores& s = Stores();
    const std::int64_t h = ordinal - 1;
    if (h < 0 || h >= a.hotspots) return;
    for (std::int64_t point = 0; point < 3; ++point) {
        for (std::int64_t lc = 0; lc < a.cases; ++lc) {
            const std::int32_t d = static_cast<std::int32_t>(lc);
            const std::int32_t p = static_cast<std::int32_t>(point);
            const std::int32_t hs = static_cast<std::int32_t>(h);
            const std::size_t i = static_cast<std::size_t>(lc + a.cases * (h + a.hotspots * point));
            if (i < a.damage.size()) a.damage[i] = s.Damage(d, hs, p);
            if (i < a.second.size()) a.second[i] = s.CycleRate(d, hs, p);
            if (i < a.cycles.size()) a.cycles[i] = s.CycleCount(d, hs, p);
            for (std::int64_t step = 0; step < a.steps; ++step) {
                const std::size_t k =
                    static_cast<std::size_t>(step + a.steps * (lc + a.cases * (h + a.hotspots * point)));
                if (k < a.stresses.size()) a.stresses[k] = s.Series(static_cast<std::int32_t>(step), d, hs, p);
            }
        }
    }
}

}  // namespace

void HotspotTimeHistory(const HotspotTimePoint& point, std::int32_t& layout, std::span<std::int32_t> pointNumbers,
                        WorstSeaState& worst, std::int32_t& status) {
    status = 1;
    if (point.arrays == nullptr || !point.arrays->held) {
        support::MSGPUT("The time-history work arrays of the hotspot check are not allocated");
        support::MSGUSE(2);
        return;
    }
    HotspotTimeArrays& a = *point.arrays;
    const RunState& run = TheRunState();
    // The driver counts the points it checks from 1 in every run: the first one sizes the stores
    // afresh, so that nothing of an earlier run is taken over.
    HotspotTimeStores& stores = Stores();
    if (run.ElementCounter <= 1 || stores.steps != Narrow(a.steps) || stores.directions != Narrow(a.cases) ||
        stores.hotspots != Narrow(a.hotspots)) {
        if (SizeStores(a) != 0) return;
    }

    HotspotTimeCall call;
    call.elementType = point.elementType;
    call.internalElement = std::max(1, TheElementCheckSwitches().internalElement);
    call.hotspotRecord = run.ObjectRecord;
    call.hotspotName = run.HotspotName;
    call.point = point.selector;
    call.hotspot = point.ordinal;
    call.side = 1;
    // The directions of a time-history run are those its set-up found.
    const std::int32_t found = TheTimeHistoryArrays().directions;
    call.directions = std::min(found > 0 ? found : Narrow(a.cases), Narrow(a.cases));
    call.timeOption = point.timeOption;
    // With the switch on, whether the hotspot carries a line is the line look-up's to say.
    call.weldNormalLines = TheApplicationState().weldNormalLines;
    call.snRows = point.snParameters;
    call.rangeFactors = point.thicknessFactors;
    call.scf = point.kFactors;
    call.stepCases = &TheTimeHistoryArrays().stepCases;
    HotspotTimeResult result;
    KBTDOH(call, stores, result);

    layout = result.typeCount;
    if (!pointNumbers.empty()) pointNumbers[0] = 1;
    worst.damage = result.damage;
    worst.cycles = result.cycles;
    CopyToDriverArrays(point.ordinal, a);
    status = result.status == 0 || result.status == 2 ? result.status : 1;
}

}  // namespace kalbro::fatigue
