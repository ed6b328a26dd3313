// The walkback, the windup guard and the records of the reports that end the program.
//
// The reports and the walkback go to the current output unit (UTUNIT option 2) and also
// straight to standard output (file descriptor 1); while the output unit is standard output
// itself they are written once.
#pragma once

#include <string_view>

namespace kalbro::support {

// Writes the six walkback records to the current output unit (and standard output).
void WALK();

// Windup guard: cleared, set, read (-1 true, 0 false).
void UTWDGC();
void UTWDGS();
void UTWDGG(int& flag);

// Writes one record to the current output unit and, when that unit is not standard output,
// also straight to file descriptor 1. Used by the misuse reports of the message module and of
// the print unit.
void WriteOutputAndStdout(std::string_view record);

}  // namespace kalbro::support
