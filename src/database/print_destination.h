// The print destination of the setting "PRINT DESTIN" made the active device of the table
// printer: 1 "SCREEN", 2 "FILE" (the list file <prefix><name>.LIS), 3 "CSVFILE" (the semicolon
// file <prefix><name>.csv). Every print that goes to the chosen destination activates it here.
#pragma once

#include <cstdint>

namespace kalbro::database {

// Activates the device of `destination` (1 screen, 2 file, 3 semicolon file; other values count
// as the nearest). A file device is given the file name of the settings "FIL PRT PRFX" and
// "FIL PRT NAME" unless it already holds that name; the other file device, which shares the
// unit "FIL PRT UNIT", is closed first when its file is open, so that each file stays whole.
// `show`: the screen is activated whatever the destination (the Show buttons print there).
// Status 0, or the table printer's status of the call that failed.
void ActivatePrintDestination(std::int32_t destination, bool show, std::int32_t& status);

}  // namespace kalbro::database
