// Readers of the fluid kinematics at field points: coordinates (.fpt), pressures (.6, with
// the current companions .6U/.6V) and velocities (.7x, .7y, .7z).
#pragma once

#include <string_view>

#include "response_statistics/wamit/wamit_files.h"

namespace kalbro::response_statistics::wamit {

// Field-point coordinates into WFKPOINT records; the last `freeSurface` points are left out.
int RWFKPT(int unit, int freeSurface);
// Fluid pressures into WFLUIDKN records (fluid points) and WSURFACE records (the last
// `points` on entry are free-surface points). On return `points` is the highest point number.
int RWFLPR(int unit, std::string_view recordName, const ReaderSettings& settings, int& points);
// The same, corrected for a current with the .6U and .6V files.
int RWFLPR_CUR(int unit, int unitU, int unitV, std::string_view recordName, const ReaderSettings& settings,
               int& points);
// Fluid velocities added to the WFLUIDKN records of the fluid points.
int RWFLVL(int unitX, int unitY, int unitZ, std::string_view recordName, const ReaderSettings& settings, int& points);

// Most free-surface points in one WSURFACE record.
inline constexpr int kSurfacePointsPerRecord = 338;

}  // namespace kalbro::response_statistics::wamit
