/*
 * Owns the one application state and the external load list of a program run, and keeps the
 * weld-normal-line switch in step with the integer setting of the open model.
 */
#include "fatigue/results/application_state.h"

#include "database/settings_store.h"

namespace kalbro::fatigue {

ApplicationState& TheApplicationState() {
    static ApplicationState state;
    return state;
}

void ApplicationStateReset() { TheApplicationState() = ApplicationState{}; }

std::int32_t SetWeldNormalLineSwitch(bool on) {
    TheApplicationState().weldNormalLines = on;
    std::int32_t status = 0;
    // A model made before the switch was kept gets the setting now, off by default.
    if (!database::IntegerSettingDefined(kWeldNormalLineSwitchSetting))
        database::DADEIC(kWeldNormalLineSwitchSetting, 0, " ", status);
    // The state in memory is already changed here. A setting still undefined after a creation with
    // status 0 gives -1, so that the caller learns the model does not keep the switch.
    if (status != 0 || !database::IntegerSettingDefined(kWeldNormalLineSwitchSetting)) return status != 0 ? status : -1;
    database::DACHIC(kWeldNormalLineSwitchSetting, on ? 1 : 0);
    return 0;
}

void RestoreWeldNormalLineSwitch() {
    std::int32_t value = 0;
    if (database::IntegerSettingDefined(kWeldNormalLineSwitchSetting))
        database::DAGEIC(kWeldNormalLineSwitchSetting, value);
    // Without the setting the value stays 0, so the switch is off.
    TheApplicationState().weldNormalLines = value == 1;
}

std::vector<ExternalLoadNode>& ExternalLoads() {
    static std::vector<ExternalLoadNode> list;
    return list;
}

const std::vector<ExternalLoadNode>& ExternalLoadList() { return ExternalLoads(); }

}  // namespace kalbro::fatigue
