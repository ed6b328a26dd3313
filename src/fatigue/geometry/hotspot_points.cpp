#include "fatigue/geometry/hotspot_points.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "fatigue/geometry/element_lookup.h"
#include "fatigue/geometry/stresses/element_point_stresses.h"
#include "fatigue/geometry/stresses/hotspot_stress.h"
#include "fatigue/geometry/shapes/point_location.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/file_open_close.h"

namespace kalbro::fatigue {

namespace {

using database::JGET;

// Corner weights of the current hotspot point, kept between the frequencies.
struct HotspotPointCache {
    // True only after KBEXHO has located a point successfully; the weights have no meaning before
    // that.
    bool valid = false;
    std::array<double, 8> weights{};
};

HotspotPointCache& Cache() {
    static HotspotPointCache cache;
    return cache;
}

// The table of the hotspot records, 0 when the directory has none.
int32_t HotspotTable() {
    int32_t t = 0, f = 0;
    return database::LookUpField("HOT.NME", t, f) ? t : 0;
}

bool HotspotRecord(int32_t record) {
    const int32_t t = HotspotTable();
    // The tests run from left to right, so the database is asked only with a real table and a
    // record number of at least 1.
    return t > 0 && record >= 1 && database::DSRECQ(record, t);
}

// Three or four doubles of a field of the hotspot record.
bool ReadDoubles(int32_t record, std::string_view name, std::span<double> out) {
    int32_t t = 0, f = 0;
    if (!database::LookUpField(name, t, f)) return false;
    // Clears the output first, so components that the read leaves unwritten are zero. An unknown
    // field returns earlier and leaves the output as it was.
    std::fill(out.begin(), out.end(), 0.0);
    int32_t n = 0;
    database::DSDAR1(JGET, t, record, f, out, static_cast<int32_t>(out.size()), n);
    return true;
}

int32_t ReadInteger(int32_t record, std::string_view name) {
    int32_t t = 0, f = 0, value = 0;
    // An unknown field gives 0, so the caller cannot tell it from a stored 0.
    if (database::LookUpField(name, t, f)) database::DSINT1(JGET, t, record, f, value);
    return value;
}

std::string ReadText(int32_t record, std::string_view name, std::size_t length) {
    // The text has the full length from the start, so an unknown field gives blanks and not an
    // empty string.
    std::string text(length, ' ');
    int32_t t = 0, f = 0;
    if (!database::LookUpField(name, t, f)) return text;
    int32_t len = static_cast<int32_t>(length);
    database::DSCHR1(JGET, t, record, f, std::span<char>(text.data(), text.size()), len);
    return text;
}

void ReportInterpolation(std::string_view routine, int32_t element, int32_t type) {
    using namespace kalbro::support;
    MSGPUT("ERROR RETURN FROM $$$$$$$$.");
    MSGITX(routine);
    MSGPUT("INTERPOLATION OF CORNER STRESSES TO POINT IS NOT PERFORMED.");
    MSGPUT("ELEMENT NUMBER : $$$$$$");
    MSGIIN(element);
    MSGPUT("ELEMENT TYPE   : $$$$$$");
    MSGIIN(type);
    MSGUSE(2);
}

// The user's coordinate reference system, set to another value for the life of the object.
class CoordinateSystemOverride {
public:
    explicit CoordinateSystemOverride(std::string_view system) {
        // Without the setting there is nothing to save; active_ stays false and the destructor
        // then writes nothing back.
        if (!database::DAEXIS("TC", kKey)) return;
        saved_.fill(' ');
        database::DAGETC(kKey, saved_);
        database::DACHTC(kKey, system);
        active_ = true;
    }
    ~CoordinateSystemOverride() {
        if (active_) database::DACHTC(kKey, std::string_view(saved_.data(), saved_.size()));
    }
    // A copy would restore the saved system a second time, possibly after another value had been
    // set, so copying is ruled out.
    CoordinateSystemOverride(const CoordinateSystemOverride&) = delete;
    CoordinateSystemOverride& operator=(const CoordinateSystemOverride&) = delete;

private:
    static constexpr std::string_view kKey = "COORD REF SYSTEM";
    std::array<char, database::kSettingTextLength> saved_{};
    bool active_ = false;
};

}  // namespace

HotspotReadOutPoints HotspotReadOutPointsOf(int32_t hotspot_record) {
    HotspotReadOutPoints points;
    if (!HotspotRecord(hotspot_record)) return points;
    points.found = true;
    ReadDoubles(hotspot_record, "HOT.COH", points.h);
    ReadDoubles(hotspot_record, "HOT.COI", points.i);
    ReadDoubles(hotspot_record, "HOT.COJ", points.j);
    return points;
}

void HotspotSeriesExtrapolation(const HotspotReadOutPoints& points, int32_t n, std::span<const float> at_i,
                                std::span<const float> at_j, std::span<float> at_h) {
    // Cuts n to the shortest span and raises a negative n to 0, since the copy below runs to
    // begin() + n: n = 12 with room for 6 results handles 6 values.
    n = std::max(0, std::min({n, static_cast<int32_t>(at_i.size()), static_cast<int32_t>(at_j.size()),
                              static_cast<int32_t>(at_h.size())}));
    if (!points.found) {
        std::copy(at_i.begin(), at_i.begin() + n, at_h.begin());
        return;
    }
    HotspotExtrapolation(points.h, points.i, points.j, n, at_i, at_j, at_h);
}

void KBHSEX(int32_t hotspot_record, int32_t n, std::span<const float> at_i, std::span<const float> at_j,
            std::span<float> at_h) {
    // Reads the three points from the database at each call. For several series of one hotspot,
    // HotspotReadOutPointsOf can be called once and its result passed to
    // HotspotSeriesExtrapolation.
    HotspotSeriesExtrapolation(HotspotReadOutPointsOf(hotspot_record), n, at_i, at_j, at_h);
}

void KBHCOO(int32_t hotspot_record, std::span<const float, 12> at_i, std::span<const float, 12> at_j,
            std::span<float, 12> at_h, int32_t& status) {
    status = HotspotRecord(hotspot_record) ? 0 : -1;
    KBHSEX(hotspot_record, 12, at_i, at_j, at_h);
}

int32_t HotspotNaturalCoordinates(int32_t hotspot_record, int32_t selector, std::span<double, 4> natural) {
    static constexpr std::string_view kFields[] = {"HOT.XIH", "HOT.XII", "HOT.XIJ"};
    std::fill(natural.begin(), natural.end(), 0.0);
    if (selector < 1 || selector > 3 || !HotspotRecord(hotspot_record)) return -1;
    return ReadDoubles(hotspot_record, kFields[selector - 1], natural) ? 0 : -1;
}

void KBEXHO(int32_t first_case, int32_t first_frequency, int32_t hotspot_record, int32_t selector,
            int32_t internal_element, int32_t words_per_point, int32_t parts_minus_1, int32_t corner_count,
            std::span<const int32_t> corners, std::span<const float> element_points, std::span<float> at_point,
            int32_t& surface, int32_t& status) {
    (void)parts_minus_1;  // the words per point hold the parts
    status = 0;
    const std::size_t out = std::min(at_point.size(), static_cast<std::size_t>(std::max(0, words_per_point)));
    // Clears the result before the checks, so the early returns below leave zeros and not the
    // stresses of an earlier call.
    std::fill(at_point.begin(), at_point.begin() + static_cast<std::ptrdiff_t>(out), 0.0f);
    const int32_t table = HotspotTable();
    int32_t records = 0;
    if (table > 0) database::DSNREC(table, records);
    if (records < 1) {
        support::MSGPUT("ERRROR RETURN FROM S/R KBEXCO:");
        support::MSGPUT("No hotspots exist in data base");
        status = -2;
        return;
    }
    HotspotPointCache& cache = Cache();
    // Only this first call locates the point and sets surface; later calls leave the caller's
    // surface unchanged and reuse the weights.
    if (first_case == 1 && first_frequency == 1) {
        // Cleared before the checks, so when the location fails, later cases and frequencies end
        // with status -1 and do not use the weights of the previous point.
        cache.valid = false;
        static constexpr std::string_view kLabels[] = {"Id-hot      ", "Id-t/2      ", "Id-3t/2     "};
        static constexpr std::string_view kPoints[] = {"H", "I", "J"};
        if (selector < 1 || selector > 3 || !HotspotRecord(hotspot_record)) {
            ReportInterpolation("KBEXHO", internal_element, 0);
            status = -1;
            return;
        }
        const std::string p(kPoints[selector - 1]);
        std::array<double, 3> xyz{};
        ReadDoubles(hotspot_record, "HOT.CO" + p, xyz);
        surface = ReadInteger(hotspot_record, "HOT.SU" + p);
        CandidateElement element;
        if (ReadCandidateElement(internal_element, "KBEXHO", element) != 0) {
            status = -1;
            return;
        }
        // Guards against weights computed for one element being applied to the corner stresses of
        // another.
        if (element.internal != internal_element) {
            ReportInterpolation("KBEXHO", internal_element, element.type);
            status = -1;
            return;
        }
        LocationResult result;
        {
            // The hotspot's own system for the location only.
            const CoordinateSystemOverride system(ReadText(hotspot_record, "HOT.REF", 72));
            int in_unit = 0, iw = 6;
            support::UTUNIT(2, in_unit, iw);
            const std::array<CandidateElement, 1> candidates{element};
            // The search gets this one element as its only candidate, so the point is not moved to
            // a neighbour. The override ends with the block, which puts the user's coordinate
            // system back before the result is judged.
            LocatePoint(candidates, xyz, 0.001, surface, 0, true, kLabels[selector - 1], iw, result);
        }
        double sum = 0.0;
        const int32_t n = std::clamp(corner_count, 0, 8);
        for (int32_t c = 0; c < n; ++c) sum += result.weights[static_cast<std::size_t>(c)];
        // Interpolation weights of a located point add up to about 1, so a sum under 0.5 is taken
        // as not located. A corner_count of 0 gives the sum 0 and also ends here with -3.
        if (result.outside || sum < 0.5) {
            status = -3;
            return;
        }
        cache.weights = result.weights;
        cache.valid = true;
    }
    if (!cache.valid) {
        ReportInterpolation("KBEXHO", internal_element, 0);
        status = -1;
        return;
    }
    std::array<double, 8> weights{};
    // The weights pass through single precision before use, while the cache keeps the doubles: 0.1
    // becomes about 0.1000000015. Dropping the inner cast would change the last digits of the
    // stresses.
    for (std::size_t c = 0; c < 8; ++c) weights[c] = static_cast<double>(static_cast<float>(cache.weights[c]));
    status = KBHINT(words_per_point, corner_count, corners, element_points, weights, at_point);
}

// Assigning a fresh object clears both the flag and the weights; the next KBEXHO call must then be
// a first case and first frequency.
void HotspotPointCacheReset() { Cache() = HotspotPointCache{}; }

}  // namespace kalbro::fatigue
