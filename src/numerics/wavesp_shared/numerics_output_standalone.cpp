// Stand-alone output of the numerical library for the shared spectrum
// library, which carries no unit layer: records go to standard output.
#include "numerics/numerics_output.h"

#include <cstdio>
#include <cstdlib>

namespace kalbro::numerics {

void WriteNumericsRecord(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void EndNumericsProgram(int exit_code) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::exit(exit_code);
}

}  // namespace kalbro::numerics
