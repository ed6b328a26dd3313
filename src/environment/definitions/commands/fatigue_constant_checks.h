// The checks that both DEFINE commands of the fatigue constants make before they store: the
// phase angles, the accumulated fatigue run and the default SN curve. Messages go through the
// message buffer; status 0 stored (or accepted), 1 refused.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kalbro::environment {

// The phase angles kept from values in degrees: sorted ascending, the first and every value more
// than 0.01 above its predecessor, converted to radians.
std::vector<float> KeptPhaseAngles(std::span<const float> degrees);

// Reads the real vector under key (at most maxCount values, in degrees) and, when it holds at
// least one value, replaces the setting PHASE ANGLES with the kept angles (status 0). No value
// keeps the stored angles with "No phase angles given; the stored angles are kept." (status 1).
void StorePhaseAngles(std::string_view key, std::int32_t maxCount, int& status);

// Reads the accumulated run right-justified under key and stores ACCUMULATE FATIGUE RUN: blank,
// unreadable or "NONE" give "NONE"; "Userspec" and "USERSPEC" are stored unchecked; any other
// name must be a run of type FATIGUE, else the refusal is issued, "NONE" stored and status 1.
void CheckAccumulateRun(std::string_view key, int& status);

// The default SN curve of that name must exist: status 0, or 1 with "SN curve <name> has been
// deleted." or "SN curve <name> does not exist.". Nothing is stored.
void CheckDefaultCurve(std::string_view name, int& status);

// Stores the name as DEFAULT SN CURVE; when it differs from the name stored before, the default
// check positions of the members follow (KBPOSD). changed tells which.
void StoreDefaultCurve(std::string_view name, bool& changed, int& status);

}  // namespace kalbro::environment
