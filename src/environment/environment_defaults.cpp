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

}  // namespace kalbro::environment
