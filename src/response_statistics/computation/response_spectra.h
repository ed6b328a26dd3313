// Response spectra: the auto spectrum of one response variable or the co-spectrum of two, for
// every Froude number of the variable, wave spectrum and main wave direction asked for, long- or
// short-crested (a spreading function, or a directional user spectrum). Each result is a FUN
// record of the current data set named "IRS"/"IRC" and a running number, with ten statistical
// parameters and, for tabulated wave spectra, its ordinates.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::response_statistics {

// option 1 auto spectrum of variable1, 2 co-spectrum of variable1 and variable2. Status 0, or -1
// after a refusal or a failed store (with its message); a drift force is refused at level 0 with
// the status unchanged.
void RSCRSP(std::int32_t option, std::string_view variable1, std::string_view variable2,
            std::span<const float> directions, const std::vector<std::string>& spectra, std::string_view spreading,
            std::int32_t& status);

// The create worker of "Cre+RSp" (auto spectra of each variable under "ResNam") and "Cre+RCS"
// (the co-spectrum of "Resp1" and "Resp2"), with the directions "WavDir", the wave spectra
// "WavSpc" and the spreading "WavSpr". Status 0 when the last computation succeeded.
void RSCRSC(std::string_view action, std::int32_t& status);

}  // namespace kalbro::response_statistics
