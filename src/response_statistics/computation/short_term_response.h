// Short-term responses: for each main wave direction and Froude number of a response variable,
// its significant response (the expected value 2 m0 for a drift force) in each sea state of a
// numbered family of wave spectra, as a curve against the sea states' periods. Each curve is a
// FUN record "ISR" + running number of type "SHO-TRM-RESP" in the current data set.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::response_statistics {

// Status 0, or -1 when the variable's control data cannot be read (nothing created) or a sea
// state cannot be evaluated (the records written before stay).
void RSSTRS(std::string_view variable, std::span<const float> directions, const std::vector<std::string>& spectra,
            std::string_view spreading, std::int32_t& status);

// The create worker of "Cre+STR": directions "WavDir", the family "Prefix" + MinS .. MaxS, the
// spreading "WavSpr" and each variable under "ResNam". Status 0 when the last computation
// succeeded.
void RSCSTR(std::int32_t& status);

}  // namespace kalbro::response_statistics
