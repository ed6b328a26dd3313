/*
 * Turns wave angles into integer keys and finds the record of a direction by comparing such keys.
 * WaveDirectionRecord keys its angle with WaveDirectionKey, so a match is an exact integer
 * comparison and needs no tolerance on reals. Both key functions give 0 for an angle they cannot
 * convert.
 */
#include "environment/definitions/tables/wave_direction_key.h"

#include <cmath>
#include <string>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"

namespace kalbro::environment {

namespace {

constexpr float kDegrees = 57.295776f;
constexpr float kLargestAngle = 1.0e5f;

}  // namespace

std::int32_t WaveDirectionKey(float degrees) {
    const float hundredths = (360.0f + degrees) * 100.0f;
    // The bound lies below the largest 32-bit integer, about 2.147e9, so the cast after rounding
    // cannot overflow.
    if (!std::isfinite(hundredths) || std::fabs(hundredths) > 2.0e9f) return 0;
    return static_cast<std::int32_t>(std::lround(hundredths));
}

std::int32_t WaveDirectionKeyFromRadians(float radians) {
    // Callers refuse such angles before; the key stays a defined number all the same.
    if (!std::isfinite(radians) || std::fabs(radians) > kLargestAngle) return 0;
    // Degrees are formed in single precision, scaling and rounding are done in double. The offset
    // is added after rounding: -30 degrees gives -3000, then 33000. At the limit of 1e5 radians
    // the value is about 5.7e8, well inside 32 bits.
    const double hundredths = std::round(static_cast<double>(radians * kDegrees) * 100.0);
    return static_cast<std::int32_t>(hundredths) + 36000;
}

void WaveDirectionRecord(std::string_view table, float degrees, std::int32_t& record) {
    // Set first, so that an unknown table, an empty table and an angle without a match all answer
    // "no record".
    record = database::JNOADR;
    std::int32_t idtab = 0, dir = 0, kind = 0, st = 0;
    database::DSIDNM(std::string(table) + ".DIR", idtab, dir, kind, st);
    if (st != 0 || idtab <= 0 || dir <= 0) return;
    const std::int32_t key = WaveDirectionKey(degrees);
    std::int32_t n = 0;
    database::DSNREC(idtab, n);
    for (std::int32_t i = 1; i <= n; ++i) {
        std::int32_t candidate = database::JNOADR;
        database::DSADIX(idtab, dir, database::JNONE, i, candidate);
        // An index position without a record address is passed over; the walk goes on.
        if (candidate <= 0) continue;
        std::int32_t value = 0;
        database::DSINT1(database::JGET, idtab, candidate, dir, value);
        if (value == key) {
            record = candidate;
            return;
        }
    }
}

}  // namespace kalbro::environment
