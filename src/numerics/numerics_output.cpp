#include "numerics/numerics_output.h"

#include "support/messages/file_open_close.h"
#include "support/messages/walkback.h"

namespace kalbro::numerics {

// The standard output unit of the program is the message log: the report goes there and, so
// that the user sees why the program stops, to the screen as well.
void WriteNumericsRecord(std::string_view text) { support::WriteOutputAndStdout(text); }

void EndNumericsProgram(int exit_code) { support::UTABRT(exit_code); }

}  // namespace kalbro::numerics
