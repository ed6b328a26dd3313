// The two default check-position records of a superelement directory: the member check
// positions (End 1, Midpoint, End 2) and the fatigue check positions on the chord and brace
// side at both member ends, with the current default SN curve and fatigue safety factor.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::frame {

// The record creation GNPOSD uses (the database's DSRECV); tests replace it to make one creation
// fail. A null entry handed to InstallCheckPositionServices takes the standard routine.
struct CheckPositionServices {
    void (*createRecord)(std::int32_t table, std::int32_t count, std::span<const std::int32_t> sizes,
                         std::span<const std::int32_t> fields, std::int32_t& record, std::int32_t& status) = nullptr;
};
CheckPositionServices StandardCheckPositionServices();
// The table in use.
const CheckPositionServices& Services();
void InstallCheckPositionServices(const CheckPositionServices& services);

// Appends the two records to POS of the current directory. Without the field POS.FSF both
// records hold VAL alone. Status 0 when both were created, else the first non-zero creation
// status (the transfer stops on it); -1 with "Position table POS is not defined" when no POS
// field resolves (nothing created).
void GNPOSD(std::int32_t& status);

}  // namespace kalbro::frame
