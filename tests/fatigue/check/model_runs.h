// The runs and usage factors of a model, for the whole-program run tests that compare a model
// before and after a command.
#pragma once

#include <string>
#include <vector>

#include "common/program_run.h"

namespace kalbro::application::program_test {

// The runs and usage factors of the folder's DEMO.MOD, one line per record ({} when it does not
// open).
inline std::vector<std::string> RunAndUsageRecords(const RunFolder& folder) {
    ModelReader model;
    if (model.Open(folder.File("DEMO.MOD"), folder.Path()) != 0 || model.OpenSuperelement() != 0) return {};
    std::vector<std::string> lines = model.Dump("RUN");
    for (const std::string& line : model.Dump("USE")) lines.push_back(line);
    return lines;
}

}  // namespace kalbro::application::program_test
