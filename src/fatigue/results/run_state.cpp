/*
 * Keeps the single run state and the single sea environment of the program, each built on first
 * use and cleared together.
 */
#include "fatigue/results/run_state.h"

namespace kalbro::fatigue {

RunState& TheRunState() {
    static RunState state;
    return state;
}

RunEnvironment& TheRunEnvironment() {
    static RunEnvironment environment;
    return environment;
}

void RunStateReset() {
    TheRunState() = RunState{};
    TheRunEnvironment() = RunEnvironment{};
}

}  // namespace kalbro::fatigue
