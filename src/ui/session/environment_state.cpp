#include "ui/session/environment_state.h"

namespace kalbro::ui {

EnvironmentState& Environment() {
    static EnvironmentState state;
    return state;
}

void EnvironmentReset() {
    ApplicationInit init = Environment().applicationInit;
    Environment() = EnvironmentState{};
    Environment().applicationInit = init;
}

}  // namespace kalbro::ui
