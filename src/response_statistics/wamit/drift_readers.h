// Readers of the mean drift forces in unidirectional waves: horizontal drift (.8, with the
// drift-damping companion .8BD under a current) and six-degree-of-freedom drift (.9).
#pragma once

#include <string_view>

#include "response_statistics/wamit/wamit_files.h"

namespace kalbro::response_statistics::wamit {

// Horizontal drift into W2HDRIFT records (surge, sway and yaw of one group of three lines).
int RW2HDR(int unit, std::string_view recordName, const ReaderSettings& settings);
// The same corrected for a current with the .8BD file.
int RW2HDR_CUR(int unit, int unitBD, std::string_view recordName, const ReaderSettings& settings);
// Six-degree-of-freedom drift into W2MDRIFT records, one per body and result reference.
int RW2MDR(int unit, std::string_view recordName, const ReaderSettings& settings);

}  // namespace kalbro::response_statistics::wamit
