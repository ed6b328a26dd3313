/*
 * Turns one element stress array into stresses at the points a check needs: copied as they stand,
 * taken to the surfaces, taken on to the corners, or reduced to one or two centres. All but the
 * copied kinds use matrices and a corner list that BuildExtrapolationSetup must have prepared for
 * the same element type. One such setup and the last number of centres are kept between calls, so
 * SetupMatches has to be asked before the setup is used again for another element. KBHINT is a
 * separate last step that blends corner values into one point by weights.
 */
#include "fatigue/geometry/stresses/element_point_stresses.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "fatigue/geometry/elements/check_point_layout.h"
#include "fatigue/geometry/elements/element_catalogue.h"
#include "support/messages/element_types.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::fatigue {

namespace {

// ExtrapolationCache hands out a reference to this object, so whatever is written through it stays
// in force until the next build or reset.
ExtrapolationSetup g_setup;
int32_t g_centre_count = 2;  // kept for a side text other than BOTTOM, TOP, BOTH

// The step text is a label for the message and need not be the name of the function called: a
// failure of KBEXPM is reported as KBEXTM, one of CentreMatrix as KBCNTS. Each value call follows
// the template line whose field it fills, so the pairs must stay in this order.
void StepError(std::string_view step, int32_t element, int32_t type, int32_t status) {
    using namespace kalbro::support;
    MSGPUT("S/R KBEXCO: ERROR RETURN FROM S/R $$$$$$.");
    MSGITX(step);
    MSGPUT("ELEMENT NUMBER : $$$$$$");
    MSGIIN(element);
    MSGPUT("ELEMENT TYPE   : $$$$$$");
    MSGIIN(type);
    MSGPUT("ERROR FLAG     : $$$$$$");
    MSGIIN(status);
    MSGUSE(2);
}

}  // namespace

ExtrapolationSetup& ExtrapolationCache() { return g_setup; }

void ExtrapolationCacheReset() {
    g_setup = ExtrapolationSetup{};
    // Back to two centres, so that after a reset an unrecognised side text again gives both
    // surfaces.
    g_centre_count = 2;
}

// The type alone is not enough, because the matrices are also built from the grid sizes, the
// coordinates and the check face. The sizes are compared one by one: grids of 2 by 3 and 3 by 2
// hold the same number of positions but do not match.
bool SetupMatches(const ExtrapolationSetup& s, int32_t type, const StressPointDefinition& d, int32_t check_face) {
    return s.valid && s.type == type && s.nok == d.nok && s.noj == d.noj && s.noi == d.noi &&
           s.coordinate_reference == d.coordinate_reference && s.check_face == check_face;
}

int32_t BuildExtrapolationSetup(int32_t type, int32_t check_face, int32_t element, const StressPointDefinition& d,
                                const GridCoordinates& coords, ExtrapolationSetup& setup) {
    // Cleared first and set again only after the last step, so a build that fails halfway leaves a
    // setup that both SetupMatches and ElementPointStresses refuse.
    setup.valid = false;
    if (ElementTypeFind(type) == nullptr) {
        using namespace kalbro::support;
        MSGPUT("S/R KBEXCO: WRONG ELEMENT TYPE");
        MSGPUT("ELEMENT TYPE   : $$$$$$");
        MSGIIN(type);
        MSGPUT("ERROR FLAG     : $$$$$$");
        MSGIIN(-2);
        MSGUSE(2);
        return -2;
    }
    // A negative size turns into a huge unsigned number here, which does no harm because the test
    // below rejects sizes under 1 before the product counts.
    const std::size_t positions =
        static_cast<std::size_t>(d.nok) * static_cast<std::size_t>(d.noj) * static_cast<std::size_t>(d.noi);
    if (d.nok < 1 || d.noj < 1 || d.noi < 1 || d.grid.size() != positions) {
        StepError("VQFDPT", element, type, -1);
        return -1;
    }
    int32_t status = 0;
    kalbro::support::ELNNOD(type, setup.nodes, status);
    kalbro::support::ELTDIM(type, setup.dimension, status);
    setup.type = type;
    setup.layers = setup.dimension == 3 ? 1 : 2;
    setup.nok = d.nok;
    setup.noj = d.noj;
    setup.noi = d.noi;
    setup.coordinate_reference = d.coordinate_reference;
    setup.check_face = check_face;
    // The setup keeps its own copy of the grid, since it may outlive the definition it was built
    // from.
    setup.grid = d.grid;
    KBEXPM(type, setup.dimension, setup.nodes, d.nok, d.noj, d.noi, coords, check_face, setup.e, setup.t, status);
    if (status != 0) {
        StepError("KBEXTM", element, type, status);
        return status;
    }
    // KBGPNO takes the sizes as noi, noj, nok, the reverse of KBEXPM and CentreMatrix. All are
    // plain integers, so the compiler will not notice a swap.
    KBGPNO(type, setup.grid, d.noi, d.noj, d.nok, setup.corners, setup.corner_count);
    if (setup.corner_count < 1) {
        StepError("KBGPNO", element, type, setup.corner_count);
        return -1;
    }
    // Built whatever kind is wanted, so that one setup serves surface, corner and centre kinds
    // alike.
    CentreMatrix(type, setup.dimension, setup.nodes, check_face, d.nok, d.noj, d.noi, coords, setup.z, status);
    if (status != 0) {
        StepError("KBCNTS", element, type, status);
        return status;
    }
    setup.valid = true;
    return 0;
}

int32_t ElementPointStresses(const ExtrapolationSetup& setup, std::string_view kind, std::string_view side,
                             int32_t words_per_point, int32_t parts_minus_1, int32_t check_face,
                             std::span<const float> stress_array, std::span<float> element_points,
                             int32_t& point_count) {
    // Zeroed before any test, so a refused array reports no points.
    point_count = 0;
    const int32_t parts = parts_minus_1 + 1;
    int32_t total = 0, element = 0, type = 0;
    // The size test must stand first, as it guards the read of word 1. A total of 5 is a header
    // without stresses, and the 0 that marks an array as empty is refused by the same test.
    if (stress_array.size() < 5 || !WordToInteger(stress_array[0], total) || total <= 5 ||
        total > static_cast<int32_t>(stress_array.size()) || parts < 1 || parts > 2 || words_per_point < parts ||
        words_per_point % parts != 0) {
        return -1;  // an empty or damaged array: never stale stresses
    }
    (void)WordToInteger(stress_array[2], element);
    (void)WordToInteger(stress_array[4], type);
    const int32_t components = words_per_point / parts;
    // The header is cut off here. A total of 77 words leaves 72, which at 12 words per point (two
    // parts of six components) makes 6 points.
    const auto data = stress_array.subspan(5, static_cast<std::size_t>(total - 5));
    const int32_t points = static_cast<int32_t>(data.size()) / words_per_point;
    // The output must hold all the data words even for the centre kinds, which write 24 at most.
    if (static_cast<int32_t>(element_points.size()) < static_cast<int32_t>(data.size())) return -1;
    // Copied kinds leave before the setup is looked at, so they work without one.
    const bool copy = KindCopiesElementPoints(kind, type);
    if (copy) {
        std::copy(data.begin(), data.end(), element_points.begin());
        point_count = points;
        return 0;
    }
    if (type < 1 || element < 1) {
        using namespace kalbro::support;
        MSGPUT("S/R KBECO: ERRONEOUS ELEMENT NUMBER OR TYPE");
        MSGPUT("ELEMENT NUMBER : $$$$$$");
        MSGIIN(element);
        MSGPUT("ELEMENT TYPE   : $$$$$$");
        MSGIIN(type);
        MSGPUT("ERROR FLAG     : $$$$$$");
        MSGIIN(-1);
        MSGUSE(2);
        return -1;
    }
    // Only the type is compared here; agreement of grid, coordinate reference and check face must
    // be settled by the caller beforehand.
    if (!setup.valid || setup.type != type) {
        StepError("KBEXTM", element, type, -1);
        return -1;
    }
    std::vector<float> work(data.size());
    int32_t status = 0;
    if (!IsCentreKind(kind)) {
        if (support::SameText(kind, "SURF-PNT")) {
            KBXTHK(type, components, parts_minus_1, check_face, setup.grid, setup.noi, setup.noj, setup.nok, setup.t,
                   data, element_points, status);
            point_count = points;
            return status;
        }
        // Corner values of shell types need two steps: KBXTHK writes its result to the work array,
        // from which KBXCRN then goes on to the corners. Other types enter the second step with
        // their stresses unchanged.
        if (IsShellType(type)) {
            KBXTHK(type, components, parts_minus_1, check_face, setup.grid, setup.noi, setup.noj, setup.nok, setup.t,
                   data, work, status);
        } else {
            std::copy(data.begin(), data.end(), work.begin());
        }
        // Point numbers count from 1 and a grid position without a stress point holds 0, so each
        // corner is checked before it is used as an index.
        for (int32_t c = 0; c < setup.corner_count; ++c) {
            const int32_t p = setup.corners[static_cast<std::size_t>(c)];
            if (p < 1 || p > points) {
                StepError("KBGPNO", element, type, -1);
                return -1;
            }
        }
        KBXCRN(type, components, parts_minus_1, setup.layers, setup.corner_count, setup.corners, setup.e,
               static_cast<int32_t>(data.size()), work, element_points, status);
        point_count = points;
        return status;
    }
    // Centre kinds.
    int32_t face = 0, ep = 0, checks = 0;
    std::array<int32_t, 8> list{};
    KBCPLY(kind, type, face, side, ep, checks, list);
    // Five columns of 12 words, room for six components in two parts. Column 0 serves the
    // single-centre kinds, columns 1 and 2 or 3 and 4 the two sides.
    std::array<float, 60> centre{};
    // The hexahedron's centre matrix weighs the eight corner stress points of its grid (in the
    // order of the corner list). With more than eight stress points the corner points are not
    // points 1 to 8, so the corner values are gathered first.
    std::vector<float> corner_data;
    std::span<const float> centre_data = data;
    if ((type == 20 || type == 21) && points > 8 && setup.corner_count == 8) {
        const auto wpp = static_cast<std::size_t>(words_per_point);
        corner_data.assign(8 * wpp, 0.0f);
        // Corner q becomes point q + 1 of the gathered array. With 12 words per point and
        // corners[1] = 3, words 24 to 35 of the data move to words 12 to 23.
        for (std::size_t q = 0; q < 8; ++q) {
            const int32_t p = setup.corners[q];
            if (p < 1 || p > points) {
                StepError("KBGPNO", element, type, -1);
                return -1;
            }
            std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(p - 1) * wpp), wpp,
                        corner_data.begin() + static_cast<std::ptrdiff_t>(q * wpp));
        }
        centre_data = corner_data;
    }
    // A prism whose stress points hold no face centres of their own (fewer than the eight of
    // the full layout, as a TPRI32 with one or two J positions carries) takes its centres from
    // the six grid-corner points through the centre matrix, as the other solids do.
    if ((type == 30 || type == 32) && points < 8 && setup.corner_count == 6) {
        const auto wpp = static_cast<std::size_t>(words_per_point);
        corner_data.assign(6 * wpp, 0.0f);
        for (std::size_t q = 0; q < 6; ++q) {
            const int32_t p = setup.corners[q];
            if (p < 1 || p > points) {
                StepError("KBGPNO", element, type, -1);
                return -1;
            }
            std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(p - 1) * wpp), wpp,
                        corner_data.begin() + static_cast<std::ptrdiff_t>(q * wpp));
        }
        centre_data = corner_data;
        // The gathered points are numbered 1 to 6 afresh, so the count and list set by KBCPLY,
        // which refer to the element's own numbering, must be replaced along with the data.
        ep = 6;
        list = {1, 2, 3, 4, 5, 6, 0, 0};
    }
    CentreValues(type, kind, components, parts_minus_1, check_face, ep, list, centre_data, setup.t, setup.z, centre,
                 status);
    if (status != 0) {
        StepError("KBCNTS", element, type, status);
        return status;
    }
    std::vector<int32_t> columns;
    // These cases have one centre and ignore the side text; a tetrahedron does so for every centre
    // kind.
    const bool centroid =
        support::SameText(kind, "CENT-MIDP") || support::SameText(kind, "CENT-MEMB") || IsTetrahedron(type);
    if (centroid) {
        columns = {0};
    } else {
        const bool surfaces = support::SameText(kind, "CENT-SURF");
        const int32_t first = surfaces ? 3 : 1, second = surfaces ? 4 : 2;
        // Assignment and count are joined by a comma to form one statement, so splitting them
        // needs braces. An unrecognised side repeats the number of centres of the last recognised
        // one, not its surface: after TOP it yields the first column.
        if (support::SameText(side, "BOTH"))
            columns = {first, second}, g_centre_count = 2;
        else if (support::SameText(side, "BOTTOM"))
            columns = {first}, g_centre_count = 1;
        else if (support::SameText(side, "TOP"))
            columns = {second}, g_centre_count = 1;
        else
            columns = g_centre_count == 2 ? std::vector<int32_t>{first, second} : std::vector<int32_t>{first};
    }
    // Six components are always delivered per part, whatever number the stress array carries.
    const int32_t per_point = parts * 6;
    if (static_cast<int32_t>(element_points.size()) < per_point * static_cast<int32_t>(columns.size())) return -1;
    // Columns lie 12 words apart in the source but are packed in the output. For real stresses,
    // CENT-SURF and BOTH, words 36 to 41 go to 0 to 5 and words 48 to 53 to 6 to 11.
    for (std::size_t k = 0; k < columns.size(); ++k)
        for (int32_t r = 0; r < per_point; ++r)
            element_points[k * static_cast<std::size_t>(per_point) + static_cast<std::size_t>(r)] =
                centre[static_cast<std::size_t>(r + 12 * columns[k])];
    point_count = static_cast<int32_t>(columns.size());
    return 0;
}

int32_t KBHINT(int32_t words_per_point, int32_t corner_count, std::span<const int32_t> corners,
               std::span<const float> element_points, std::span<const double, 8> weights, std::span<float> at_point) {
    // A negative count becomes 0 rather than a huge unsigned size.
    const std::size_t wpp = static_cast<std::size_t>(std::max(words_per_point, 0));
    // The sums below add onto these words, so they must start at zero. The fill is limited to the
    // span because its size is tested only afterwards.
    std::fill(at_point.begin(), at_point.begin() + static_cast<std::ptrdiff_t>(std::min(wpp, at_point.size())), 0.0f);
    if (corner_count < 1 || corner_count > 8 || static_cast<int32_t>(corners.size()) < corner_count ||
        at_point.size() < wpp)
        return -1;
    // The divisor is kept at 1 or more for a word count of 0. With 60 words at 12 per point there
    // are 5 points, and a corner numbered 6 is refused.
    const int32_t points = static_cast<int32_t>(element_points.size() / std::max<std::size_t>(wpp, 1));
    for (int32_t c = 0; c < corner_count; ++c) {
        const int32_t p = corners[static_cast<std::size_t>(c)];
        if (p < 1 || p > points) {
            using namespace kalbro::support;
            MSGPUT("ERROR RETURN FROM $$$$$$$$.");
            MSGITX("KBHINT");
            MSGPUT("INTERPOLATION OF CORNER STRESSES TO POINT IS NOT PERFORMED.");
            MSGUSE(2);
            return -1;
        }
        // Weight c belongs to corners[c], while the stresses are found by point number, so the
        // weights must follow the order of the corner list. Weights 0.25 and 0.75 on values 100
        // and 200 give 175.
        const float w = static_cast<float>(weights[static_cast<std::size_t>(c)]);
        for (std::size_t k = 0; k < wpp; ++k)
            at_point[k] += w * element_points[static_cast<std::size_t>(p - 1) * wpp + k];
    }
    return 0;
}

}  // namespace kalbro::fatigue
