// The three standard messages of the command routines: a function that is not implemented, a
// command that needs the results data of an open model, and a callback reached with an action
// it does not know.
#pragma once

#include <cstdint>
#include <string_view>

namespace kalbro::support {

// Composes and issues one standard message through the message module:
//   1  "WARNING - This functionality is not implemented ACTION=<action>"          (level 2)
//   2  "WARNING - The database containing the VQN file data has not been opened. ..." (level 2)
//   3  "Callback to S/R <routine> is illegal. Action code:" and the action text on a line of
//      its own                                                                    (level 5)
// Any other code issues nothing and leaves the message buffer as it is. The action text and
// routine name are used left-adjusted and trimmed.
void KBCBMS(const std::int32_t& code, std::string_view action, std::string_view routine);

}  // namespace kalbro::support
