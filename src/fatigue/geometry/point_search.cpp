/*
 * Finds the elements that contain a point, either in one given element or by the walk over the
 * selected members. Both entries run the same search, which empties the result first; they differ
 * in the frame of the incoming point, the face code and how they unpack the result. The
 * superelement transformation is read on first need and shared by later calls, so
 * PointSearchCacheReset must run when the model or superelement changes.
 */
#include "fatigue/geometry/point_search.h"

#include <algorithm>
#include <string>

#include "database/model_database.h"
#include "database/settings_store.h"
#include "fatigue/geometry/elements/element_catalogue.h"
#include "fatigue/geometry/element_lookup.h"
#include "fatigue/geometry/elements/geometry_services.h"
#include "fatigue/geometry/member_tables.h"
#include "fatigue/geometry/member_walk.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/file_open_close.h"

namespace kalbro::fatigue {

namespace {

// The superelement transformation kept from its first read until the next cache reset (a new
// results file, another superelement or model).
struct SearchTransformation {
    // Set after the first read even when it failed, so a bad status is reported again on later
    // calls without a new read.
    bool read = false;
    int32_t status = 0;
    std::array<double, 16> matrix{};
};

SearchTransformation& Transformation() {
    static SearchTransformation t;
    return t;
}

bool TopLevelCoordinates() {
    static constexpr std::string_view kKey = "COORD REF SYSTEM";
    // The unit is tested first so that no setting is looked up without an open database. Without
    // the setting, or with another value, the point counts as already in the superelement's frame.
    if (database::ModelDatabaseUnit() <= 0 || !database::DAEXIS("TC", kKey)) return false;
    std::array<char, database::kSettingTextLength> text{};
    text.fill(' ');
    database::DAGETC(kKey, text);
    return support::TrimBlank({text.data(), text.size()}) == "HIGHEST-SUPERELEMENT";
}

// The point in the current superelement's frame; false (after a report) when the
// transformation cannot be read.
bool ToSuperelementFrame(std::span<const double, 3> point, std::span<double, 3> frame) {
    // Copied first so that frame holds the given point when no transformation applies or its read
    // fails.
    std::copy(point.begin(), point.end(), frame.begin());
    if (!TopLevelCoordinates()) return true;
    SearchTransformation& t = Transformation();
    if (!t.read) {
        const GeometryServices& s = Services();
        if (s.KBCTRD == nullptr) GeometryServiceMissing("KBCTRD");
        std::array<double, 16> inverse{};
        t.status = s.KBCTRD(t.matrix, inverse);
        t.read = true;
    }
    if (t.status != 0) {
        using namespace kalbro::support;
        MSGPUT("ERROR: The superelement transformation could not be read;");
        MSGPUT("       the point cannot be taken from top level coordinates. Status: $$$$$$");
        MSGIIN(t.status);
        MSGUSE(2);
        return false;
    }
    // The matrix is held by columns with the shift in entries 12 to 14: unit axes and a shift of
    // (5, 0, 0) take the point (1, 2, 3) to (6, 2, 3). Each row reads the original point, so point
    // and frame must not share storage.
    for (std::size_t i = 0; i < 3; ++i)
        frame[i] = t.matrix[i] * point[0] + t.matrix[i + 4] * point[1] + t.matrix[i + 8] * point[2] + t.matrix[i + 12];
    return true;
}

// Word 0 of the closest-candidate record starts at zero, which KBLOCP reads as no candidate.
LocationResult EmptyResult() {
    LocationResult r;
    r.closest.fill(0.0);
    r.closest[1] = 1e8;
    return r;
}

// The search itself, the point in the superelement's frame.  With mode 1 the given element is
// read first: an unsupported type switches to the member walk (mode 0).
int32_t Search(std::string_view ident, double tolerance, std::span<const double, 3> point, int32_t element,
               int32_t& mode, int32_t option, int32_t face, LocationResult& result) {
    KBGCON();
    result = EmptyResult();
    const int32_t superelement = CurrentSuperelementIndex();
    if (mode == 1) {
        CandidateElement c;
        if (ReadCandidateElement(element, "KBSMEL", c) != 0) {
            using namespace kalbro::support;
            MSGPUT("ERROR: Could not find element definition");
            MSGPUT("       Superelement: $$$$$$, Ext.Element: $$$$$$");
            MSGIIN(superelement);
            MSGIIN(c.external);
            MSGPUT("       Internal Element no.: $$$$$$");
            MSGIIN(element);
            MSGUSE(2);
            return -1;
        }
        // A supported type is examined alone: a point outside it still gives status 0, and only
        // result tells the outcome.
        if (ElementTypeFind(c.type) != nullptr) {
            int in_unit = 0, iw = 6;
            support::UTUNIT(2, in_unit, iw);
            const std::array<CandidateElement, 1> one{c};
            LocatePoint(one, point, tolerance, face, option, true, ident, iw, result);
            return 0;
        }
        using namespace kalbro::support;
        MSGPUT("* Selected element is an element type not supported by KALBRO.");
        MSGPUT("  Element number: $$$$$,  Element type: $$$");
        MSGIIN(c.external);
        MSGIIN(c.type);
        MSGPUT("  A search for elements containing the point is started.");
        MSGUSE(0);
        // mode is the caller's variable, so the caller learns that the walk replaced the given
        // element.
        mode = 0;
    }
    const int32_t walk = LocateInMemberSelection(point, tolerance, face, ident, result, superelement, option);
    // A walk without a member selection ends after the selection's own message.
    return walk == -1 ? -1 : 0;
}

}  // namespace

void KBSMEL(std::string_view caller, double tolerance, std::span<const double, 3> point, int32_t element, int32_t& mode,
            int32_t option, std::span<double, 3> frame_point, std::span<double, 4> natural, LocationResult& result,
            int32_t& status) {
    status = 0;
    result = EmptyResult();
    // On failure natural and mode stay as they were, and frame_point holds the untransformed
    // point.
    if (!ToSuperelementFrame(point, frame_point)) {
        status = -1;
        return;
    }
    const std::array<double, 3> p{frame_point[0], frame_point[1], frame_point[2]};
    status = Search(caller, tolerance, p, element, mode, option, 0, result);
    // Words 5 to 8 of the closest record are the candidate's natural coordinates, still zero from
    // EmptyResult when no candidate was recorded.
    if (!result.found.empty())
        std::copy(result.ep.begin(), result.ep.end(), natural.begin());
    else
        std::copy(result.closest.begin() + 5, result.closest.begin() + 9, natural.begin());
}

void KBLOCP(std::string_view ident, double tolerance, std::span<const double, 3> point, int32_t& element, int32_t& flag,
            int32_t surface, std::span<int32_t, 20> containment, std::span<double, 4> ep, std::span<double, 4> ip,
            std::span<double, 3> ep_xyz, std::span<double, 14> closest, int32_t& outside, int32_t& not_converged,
            int32_t& status) {
    LocationResult r;
    status = Search(ident, tolerance, point, element, flag, 0, surface, r);
    std::fill(containment.begin(), containment.end(), 0);
    // One of the 20 words holds the count, so 25 containing elements are stored as count 19 and
    // the first 19 numbers; with fewer, the unused words stay zero.
    const std::size_t n = std::min<std::size_t>(r.found.size(), containment.size() - 1);
    containment[0] = static_cast<int32_t>(n);
    std::copy(r.found.begin(), r.found.begin() + static_cast<std::ptrdiff_t>(n), containment.begin() + 1);
    // With neither a containing element nor a closest candidate, ep, ip and ep_xyz keep the
    // caller's values.
    if (!r.found.empty()) {
        std::copy(r.ep.begin(), r.ep.end(), ep.begin());
        std::copy(r.ip.begin(), r.ip.end(), ip.begin());
        std::copy(r.ep_xyz.begin(), r.ep_xyz.end(), ep_xyz.begin());
    } else if (r.closest[0] != 0.0) {
        // No element holds the point: the closest candidate's element point stands for it.
        std::copy(r.closest.begin() + 2, r.closest.begin() + 5, ep_xyz.begin());
        std::copy(r.closest.begin() + 5, r.closest.begin() + 9, ep.begin());
        std::copy(r.closest.begin() + 9, r.closest.begin() + 13, ip.begin());
    }
    std::copy(r.closest.begin(), r.closest.end(), closest.begin());
    outside = r.outside ? 1 : 0;
    not_converged = r.not_converged ? 1 : 0;
}

// Clears a remembered failure too, so the next top-level point reads the transformation again.
void PointSearchCacheReset() { Transformation() = SearchTransformation{}; }

}  // namespace kalbro::fatigue
