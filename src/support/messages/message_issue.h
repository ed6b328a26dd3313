// The initialisation of the message module (MSGINI) and issuing the message buffer: levels,
// severities and the message log.
//
// MSGUSE(ISEV) frames the first buffer line with a column of stars whose count is the level,
// hands every line to the environment's message entry (support_services.h, AIMSGS) and empties
// the buffer. Message severity ISEV:
//   -100      help message: level 0, code 110
//   -1        the default level (MSGDSU)
//   0..98     that level, clipped to MSTARU
//   99        the default level as a message box
//   >= 100    level ISEV-100 (clipped to MSTARU) as a message box
//   other < -1  misuse report without abort, then the default level
// Message code handed to the environment: 0 information, 1 warning, 2 error (by the IWAR/IERR
// thresholds), plus 100 for a box; 110 for help.
#pragma once

#include <string_view>

namespace kalbro::support {

// Initialises the module: unit of the message log, star column width and highest level.
// MSTARU above 10 becomes 10 and NSTARS below MSTARU becomes MSTARU, each with a misuse report
// that does not abort. The corrected values are passed back through the optional pointers.
void MSGINI(int unit, int nstars, int mstaru, int* nstarsOut = nullptr, int* mstaruOut = nullptr);

// Issues the message buffer with the severity and empties it.
void MSGUSE(int isev);
// Sets the default level (clipped to 0..MSTARU with a misuse report).
void MSGDSU(int level);
// "OFF" switches levels 0..level off (nesting), "ON" switches them back on one step,
// "RESET" switches every level on. Any other option is a misuse that ends the program.
void MSGLVL(std::string_view option, int level);
// Sets the error and warning thresholds (IWAR must be below IERR, else the call is ignored).
void MSGSEV(int ierr, int iwar);
// Writes one shown message to the message log: the text is cut at its newlines and each piece
// written as one record to the output unit (an empty piece as one blank). Nothing is written when
// the unit is 0 or negative, or when it was not connected at the first call of the run.
void MSGLOG(std::string_view text);

// Forgets the answer of the first MSGLOG call (whether the log unit is connected); for start-up
// after a new MSGINI and for tests.
void MessageLogReset();

}  // namespace kalbro::support
