#include "common/time_history_file.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "common/one_shell_file.h"

namespace kalbro::fatigue::test {

int WriteTimeHistoryFile(const std::string& folder, const std::string& stem, const TimeHistoryFile& file) {
    kalbro::test::OneShellFile shell;
    shell.waves = false;
    shell.centres = false;
    for (std::size_t k = 0; k < file.sxx.size(); ++k) {
        kalbro::test::ShellCase step;
        step.frequencyOrTime = file.timeStep * static_cast<float>(k);
        step.real = {file.sxx[k], 0.0f, 0.0f};
        shell.cases.push_back(step);
    }
    return kalbro::test::WriteOneShellFile(folder, stem, shell);
}

std::vector<float> SineSteps(float amplitude, int periods) {
    std::vector<float> s(static_cast<std::size_t>(20 * std::max(periods, 0)));
    for (std::size_t k = 0; k < s.size(); ++k)
        s[k] = amplitude * static_cast<float>(std::sin(2.0 * 3.14159265358979 * static_cast<double>(k) / 20.0));
    return s;
}

}  // namespace kalbro::fatigue::test
