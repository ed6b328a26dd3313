// Installer of the environment settings of a new model.
#include "environment/environment_defaults.h"

#include "database/settings_store.h"

namespace kalbro::environment {

void EFDFLT(std::int32_t& status) {
    status = 0;
    for (const EnvironmentSetting& setting : EnvironmentSettings()) {
        std::int32_t result = 0;
        switch (setting.kind) {
            case SettingKind::kText:
                database::DADETC(setting.key, setting.text, " ", result);
                break;
            case SettingKind::kInteger:
                database::DADEIC(setting.key, setting.integer, " ", result);
                break;
            case SettingKind::kReal:
                database::DADERC(setting.key, setting.real, " ", result);
                break;
        }
        if (result != 0) {
            status = 1;
            return;
        }
    }
}

void DefineTimeHistorySteps(std::int32_t& status) {
    // Before the count had its own key it shared the one of the step exponent. A model without
    // the environment settings gets them all with the defaults later.
    status = 0;
    if (database::IntegerSettingDefined(kTimeHistoryStepsKey) || !database::IntegerSettingDefined("RAINFLOW NOF STEPS"))
        return;
    std::int32_t shared = 0, loadCases = 0;
    database::DAGEIC("RAINFLOW NOF STEPS", shared);
    database::DAGEIC("TIME HISTORY LOAD CASES", loadCases);
    database::DADEIC(kTimeHistoryStepsKey, loadCases > 0 ? shared : 0, " ", status);
}

}  // namespace kalbro::environment
