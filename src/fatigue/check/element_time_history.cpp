/*
 * Hands one element of the driver to the time-domain check KBTIME and brings its worst result back
 * with a status the driver knows. The direction count and the step cases come from the shared
 * time-history arrays, so what the set-up left there shapes the call.
 */
#include "fatigue/check/element_time_history.h"

#include <string_view>

#include "fatigue/check/time_history_setup.h"
#include "fatigue/time_domain/time_domain.h"

namespace kalbro::fatigue {

namespace {

// The check's files 1 (.TMS) and 2 (.csv) are the driver's time-series files 2 and 3.
void DriverDumpLine(std::int32_t file, std::string_view line) {
    // A driver that has bound no dump service loses the line without a message.
    const ElementDriverServices& sv = TheElementDriverServices();
    if (sv.dumpLine != nullptr) sv.dumpLine(file + 1, line);
}

}  // namespace

void ElementTimeHistory(const TimeHistoryElement& element, std::span<float> damages, std::span<float> cycles,
                        TimeHistoryWorst& worst, std::int32_t& status) {
    ElementTimeCall call;
    call.memberRecord = element.memberRecord;
    call.memberName = element.memberName;
    call.kind = element.kind;
    call.positions = element.positions;
    // The directions of a time-history run are those its set-up found.
    const std::int32_t found = TheTimeHistoryArrays().directions;
    // A count of zero from the set-up falls back on the driver's own: found 0 with
    // element.directions 8 gives 8.
    call.directions = found > 0 ? found : element.directions;
    call.timeOption = element.timeOption;
    call.life = element.life;
    call.snParameters = element.snParameters;
    call.stressFactors = element.thicknessFactors;
    call.printDestination = element.printDestination;
    call.dump = &DriverDumpLine;
    call.stepCases = &TheTimeHistoryArrays().stepCases;
    ElementTimeResult result;
    KBTIME(call, damages, cycles, result);
    worst.damage = result.damage;
    worst.cycles = static_cast<float>(result.cycles);
    worst.point = result.position;
    worst.count = result.files;
    // Only 0 and 2 pass through; another value, say 3 or -1, becomes 1.
    status = result.status == 0 || result.status == 2 ? result.status : 1;
}

}  // namespace kalbro::fatigue
