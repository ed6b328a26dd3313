#include "fatigue/application_state.h"

namespace kalbro::fatigue {

ApplicationState& TheApplicationState()
{
    static ApplicationState state;
    return state;
}

void ApplicationStateReset() { TheApplicationState() = ApplicationState{}; }

}  // namespace kalbro::fatigue
