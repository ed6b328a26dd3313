// A time-history results interface file for the time-domain tests: one four-node shell (FQUS,
// type 24) on one material, one wave direction whose steps are real result cases a time step
// apart, and the element's stresses of every step: Sxx at all eight stress points from the
// series, Syy and Sxy zero.
#pragma once

#include <string>
#include <vector>

namespace kalbro::fatigue::test {

struct TimeHistoryFile {
    float timeStep = 0.1f;
    std::vector<float> sxx;  // one value per step
};

// Writes STEM.VQN into the folder from a child process (the toolkit is started there). 0 when
// written.
int WriteTimeHistoryFile(const std::string& folder, const std::string& stem, const TimeHistoryFile& file);

// P periods of A sin(2 pi k / 20), twenty steps a period.
std::vector<float> SineSteps(float amplitude, int periods);

}  // namespace kalbro::fatigue::test
