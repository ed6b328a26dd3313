// The environment settings of a new model in the order of their definition: texts, integers,
// then reals.
#include "environment/environment_defaults.h"

namespace kalbro::environment {

// The span refers to a static table, so it and the texts in it stay valid for the whole program
// run. EFDFLT walks it from the front and stops at the first refusal, so the order decides which
// settings exist after a failure.
std::span<const EnvironmentSetting> EnvironmentSettings() {
    // The kind tells which of the last three members counts; the others are fillers. GRAVITY is
    // kReal, so 9.81 is installed and its integer 0 is not read.
    static constexpr EnvironmentSetting kSettings[] = {
        {"DISPLAY ID Name", SettingKind::kText, " ", 0, 0.0f},
        {"SN CURVE SOCIETY", SettingKind::kText, "HWQ", 0, 0.0f},
        {"SN CURVE GROUP", SettingKind::kText, "Older", 0, 0.0f},
        {"ABSCISSA AXIS", SettingKind::kInteger, "", 1, 0.0f},
        {"ORDINATE VALUES", SettingKind::kInteger, "", 1, 0.0f},
        {"RAINFLOW OPTION", SettingKind::kInteger, "", 0, 0.0f},
        {"RAINFLOW NOF STEPS", SettingKind::kInteger, "", 14, 0.0f},
        {"RAINFLOW SEED", SettingKind::kInteger, "", 123456, 0.0f},
        {kTimeHistoryStepsKey, SettingKind::kInteger, "", 0, 0.0f},
        {"TIME HISTORY LOAD CASES", SettingKind::kInteger, "", 0, 0.0f},
        {"RAINFLOW TIME STEPS", SettingKind::kReal, "", 0, 0.2f},
        {"GRAVITY", SettingKind::kReal, "", 0, 9.81f},
        {"WATER DENSITY", SettingKind::kReal, "", 0, 1025.0f},
        {"TOLERANCE HS", SettingKind::kReal, "", 0, 0.01f},
        {"TOLERANCE TZ", SettingKind::kReal, "", 0, 0.01f},
        {"TOLERANCE FR", SettingKind::kReal, "", 0, 0.001f},
        {"TOLER DIR DEG", SettingKind::kReal, "", 0, 0.005f},
        {"TOLER FROUDE", SettingKind::kReal, "", 0, 0.0005f},
        {"DISPLAY ID Space", SettingKind::kReal, "", 0, 1.0f},
    };
    return kSettings;
}

}  // namespace kalbro::environment
