// The two ways out of the numerical library: a record on the standard
// output unit and the end of the program.  The special functions, I1MACH,
// the inverse FFT and the random generator report through these, not through
// the message buffer.
#pragma once

#include <string_view>

namespace kalbro::numerics {

/// Writes one record (the text and a new line) to the standard output unit and, while that
/// unit is a file (the message log), to the screen too.
void WriteNumericsRecord(std::string_view text);

/// Ends the program with the exit code (flushing every unit first).
[[noreturn]] void EndNumericsProgram(int exit_code);

}  // namespace kalbro::numerics
