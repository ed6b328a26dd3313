// The demo's line-mode session up to its fatigue check R1 (its print and EXIT left out), as the
// result display tests start from it.
#pragma once

#include <string>

#include "common/program_run.h"

namespace kalbro::application::program_test {

inline std::string DemoCheck() {
    const std::string demo = ReadFile(std::string(KALBRO_TEST_DATA) + "/../../examples/demo.jnl");
    std::string lines;
    for (const std::string& line : Lines(demo)) {
        if (line.rfind("SET PRINT", 0) == 0 || line.rfind("PRINT FATIGUE", 0) == 0 || line == "EXIT") continue;
        lines += line + "\n";
    }
    return lines;
}

}  // namespace kalbro::application::program_test
