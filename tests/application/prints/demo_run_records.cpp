/*
 * Wraps WriteElementRun in an in-place edit of the model file and passes on the factors it
 * returns.
 */
#include "application/prints/demo_run_records.h"

#include "application/prints/run_records.h"
#include "common/program_run.h"

namespace kalbro::application::program_test {

std::vector<std::pair<std::string, float>> WriteRun(const std::string& model, bool badPosition) {
    ModelReader edit;
    if (edit.OpenInPlace(model) != 0 || edit.OpenSuperelement() != 0) return {};
    std::vector<std::pair<std::string, float>> written = WriteElementRun(badPosition);
    // Closed before returning, so the caller can start the program on the same file.
    edit.Close();
    return written;
}

}  // namespace kalbro::application::program_test
