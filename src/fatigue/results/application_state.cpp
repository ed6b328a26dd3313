#include "fatigue/results/application_state.h"

namespace kalbro::fatigue {

ApplicationState& TheApplicationState() {
    static ApplicationState state;
    return state;
}

void ApplicationStateReset() { TheApplicationState() = ApplicationState{}; }

std::vector<ExternalLoadNode>& ExternalLoads() {
    static std::vector<ExternalLoadNode> list;
    return list;
}

const std::vector<ExternalLoadNode>& ExternalLoadList() { return ExternalLoads(); }

}  // namespace kalbro::fatigue
