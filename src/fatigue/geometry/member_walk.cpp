/*
 * Steps through the current member selection, gathers the first connectivity element of each
 * member, and hands the list to the point locator in one call. Each read step switches to
 * directory 2 and back, so the gathering loop stays in its caller's directory. Nothing here
 * rewinds the selection: the walk takes whatever member GSMNXT gives next.
 */
#include "fatigue/geometry/member_walk.h"

#include <array>
#include <vector>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/named_sets.h"
#include "fatigue/geometry/element_lookup.h"
#include "fatigue/geometry/shapes/point_location.h"

namespace kalbro::fatigue {

namespace {
// A walk longer than this many members is taken as a selection that does not end.
constexpr int32_t kMaxMembers = 10000000;
}  // namespace

void KBNXEL(int32_t& record, int32_t& element, int32_t& status) {
    status = 0;
    int32_t saved = 0, st = 0;
    database::GETDIR(saved);
    database::SETDIR(2, st);
    const database::MemberSelection& selection = database::MEMSEL();
    // Taken before GSMNXT runs, so it describes the selection as this call found it.
    const bool undefined = selection.loopActive && selection.selection < 0;
    int32_t member = -1;
    database::GSMNXT(member);
    record = member;
    if (undefined) {
        status = 1;
        record = -1;
    }
    // At the end of the walk element keeps its old value, so callers test the record first.
    if (record != -1) {
        int32_t table = 0, field = 0;
        if (database::LookUpField("MEM.CON", table, field) && database::DSRECQ(record, table)) {
            std::array<int32_t, 10> connectivity{};
            int32_t n = 0;
            database::DSIAR1(database::JGET, table, record, field, connectivity, 10, n);
            element = n >= 1 ? connectivity[0] : 0;
        } else {
            element = 0;
        }
    }
    database::SETDIR(saved, st);
}

int32_t LocateInMemberSelection(std::span<const double, 3> point, double tolerance, int32_t face,
                                std::string_view ident, LocationResult& result, int32_t superelement, int32_t option) {
    std::vector<int32_t> elements;
    int32_t record = 0, element = 0, status = 0;
    for (int32_t walked = 0; walked < kMaxMembers; ++walked) {
        KBNXEL(record, element, status);
        if (status != 0) return 1;
        if (record == -1) break;
        // A member without a readable MEM.CON comes back with element 0 and is skipped without
        // ending the walk.
        if (element >= 1) elements.push_back(element);
    }
    return LocateInElements(elements, false, point, tolerance, face, ident, result, superelement, option);
}

}  // namespace kalbro::fatigue
