// The printed table of the superelements of a model ("Sup") or of the data sets and bodies of
// the response-statistics part ("Dat"), on the active print device, ending with the name of the
// current superelement or data set.
#pragma once

#include <cstdint>
#include <string_view>

namespace kalbro::response_statistics {

// kind "Sup" or "Dat" (first three characters). Rows follow the SUP name order. "Sup" names the
// superelement of the setting "SUPERELEMENT" when a SUP record has that name, else "BODY NAME";
// "Dat" names "BODY NAME" and, in a data-set directory, prints the body's text and date lines.
// Returns 0 when printed or stopped by the user, 1 when the table could not be printed (the
// table printer's status text, or "Superelement table SUP is not defined", at level 2). The
// current directory is the same afterwards.
std::int32_t RSSUPP(std::string_view kind);

}  // namespace kalbro::response_statistics
