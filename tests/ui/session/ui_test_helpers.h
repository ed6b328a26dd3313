// Shared set-up of the ui tests: a clean environment with the ui services installed.
#pragma once

#include <string>

namespace kalbro::ui::testing {

// Empties the data buffers, the pending message, the registry, the status word, the arguments
// and the captured pages, and installs the ui services in the support library's table.
void ResetUi();
// Contents of a file ("" when it cannot be read).
std::string ReadFile(const std::string& path);
// A fresh temporary folder for the running test.
std::string TempDir();

}  // namespace kalbro::ui::testing
