#include "numerics/numerics_output.h"

#include "support/messages/file_open_close.h"
#include "support/unit_io.h"

namespace kalbro::numerics {

void WriteNumericsRecord(std::string_view text) {
    (void)support::UnitWriteLine(support::kStandardOutputUnit, text);
    (void)support::UnitFlush(support::kStandardOutputUnit);
}

void EndNumericsProgram(int exit_code) { support::UTABRT(exit_code); }

}  // namespace kalbro::numerics
