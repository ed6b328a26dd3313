// The run R1 of the demo's model as a run writes it, for the whole-program tests of the result
// prints: its RUN record and one USE record per member of the model file.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kalbro::application::program_test {

// Writes the run R1 and one USE record per member into the model file; the usage factors
// written, by member name (empty when the model could not be written). `badPosition`: the first
// record names check point 99.
std::vector<std::pair<std::string, float>> WriteRun(const std::string& model, bool badPosition = false);

}  // namespace kalbro::application::program_test
