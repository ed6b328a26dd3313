/*
 * Builds the centre matrix of one element from two chained reads: the RDPOINTS definition yields
 * the element type, the grid counts and a coordinate reference, and that reference is the key of
 * the RDIELCOR record holding the grid coordinates. Both reads share one buffer, so whatever is
 * needed from the first record must be in the decoded definition before the second read starts.
 */
#include "fatigue/geometry/stresses/centre_matrix_read.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "fatigue/geometry/stresses/check_point_stresses.h"
#include "fatigue/geometry/elements/element_catalogue.h"
#include "fatigue/geometry/stresses/stress_extrapolation.h"
#include "interface_file/record_read.h"
#include "support/messages/element_types.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::fatigue {

namespace {

constexpr int32_t kAlternative = 1;

// For RDPOINTS failures with_reference is false and the reference line is left out; the RDIELCOR
// failures print the key that was used.
void ReadFailure(std::string_view record, int32_t element, int32_t reference, int32_t status, bool with_reference) {
    using namespace kalbro::support;
    MSGPUT("ERROR READING $$$$$$$$ FAILED IN S/R KBCNTM.");
    MSGITX(record);
    MSGPUT("INTERNAL ELEMENT NUMBER              = $$$$$$ ");
    MSGIIN(element);
    MSGPUT("STRESS POINT ALTERNATIVE             = $$$$$$ ");
    MSGIIN(kAlternative);
    if (with_reference) {
        MSGPUT("INTERNAL COORD. SYSTEM REFERENCE     = $$$$$$ ");
        MSGIIN(reference);
    }
    MSGPUT("LEAVING S/R KBCNTM WITH ERROR STATUS = $$$$$$ ");
    MSGIIN(status);
    MSGUSE(2);
}

// Word numbers count from 1, so word w is buf[w - 1]. A number outside the words read or the
// buffer gives false and leaves value as it was.
bool Word(const std::vector<float>& buf, int nw, int w, int32_t& value) {
    return w >= 1 && w <= nw && static_cast<std::size_t>(w) <= buf.size() &&
           WordToInteger(buf[static_cast<std::size_t>(w - 1)], value);
}

}  // namespace

void KBCNTM(int32_t internal_element, int32_t check_face, int32_t nok, int32_t noj, int32_t noi, std::span<float, 40> z,
            int32_t& status) {
    status = 0;
    std::vector<float> buf(static_cast<std::size_t>(kRecordBufferWords));
    int nw = 0, st = 0;
    const int keys[2] = {kAlternative, internal_element};
    kalbro::interface_file::GRES73("RDPOINTS", nw, keys, 2, buf, kRecordBufferWords, st);
    if (st != 0) {
        ReadFailure("RDPOINTS", internal_element, 0, st, false);
        status = st;
        return;
    }
    const int32_t available = std::min<int32_t>(nw, kRecordBufferWords);
    // The number of transformation matrices is judged here, so that its report names this routine.
    int32_t read_element = 0, points = 0, packed = 0, transformations = 0;
    // Only a record whose four words decode is judged here; otherwise control falls through to
    // ReadStressPointDefinition, which reports the damaged word. With 8 points, 0, 1 or 8 matrices
    // pass and 3 is refused.
    if (Word(buf, available, 3, read_element) && Word(buf, available, 6, points) && Word(buf, available, 7, packed) &&
        Word(buf, available, 8, transformations) && packed >= 0 &&
        !(transformations == 0 || transformations == 1 || transformations == points)) {
        using namespace kalbro::support;
        MSGPUT("ERROR DETECTED IN S/R KBCNTM:,  IELNO = $$$$$$");
        MSGIIN(read_element);
        MSGPUT("ISPALT = $$$$$$, NOK = $$$$$$,  NOJ    = $$$$$$");
        MSGIIN(kAlternative);
        // The grid counts are packed as decimal digits: 20203 gives NOK 2, NOJ 2 and NOI 3.
        MSGIIN(packed / 10000);
        MSGIIN((packed / 100) % 100);
        MSGPUT("NOI    = $$$$$$, NSP = $$$$$$,  NSPTRA = $$$$$$");
        MSGIIN(packed % 100);
        MSGIIN(points);
        MSGIIN(transformations);
        MSGPUT("LEAVING S/R KBCNTM WITH ERROR   STATUS = $$$$$$");
        MSGIIN(-1);
        MSGUSE(2);
        status = -1;
        return;
    }
    StressPointDefinition d;
    status = ReadStressPointDefinition(buf, available, internal_element, d, kAlternative);
    if (status != 0) return;
    if (d.nok != nok || d.noj != noj || d.noi != noi) {
        ReadFailure("RDPOINTS", internal_element, 0, -2, false);
        status = -2;
        return;
    }
    const int ref[1] = {d.coordinate_reference};
    kalbro::interface_file::GRES73("RDIELCOR", nw, ref, 1, buf, kRecordBufferWords, st);
    if (st != 0) {
        ReadFailure("RDIELCOR", internal_element, d.coordinate_reference, st, true);
        status = st;
        return;
    }
    const int32_t words = std::min<int32_t>(nw, kRecordBufferWords);
    // Three leading words are followed by the k, j and i coordinates, so a 2 x 2 x 2 grid needs 9
    // words. This test keeps every index used by the lambda below inside the words read.
    if (words < 3 + d.nok + d.noj + d.noi) {
        ReadFailure("RDIELCOR", internal_element, d.coordinate_reference, -2, true);
        status = -2;
        return;
    }
    auto at = [&](int32_t w) { return buf[static_cast<std::size_t>(w - 1)]; };
    GridCoordinates c;
    // First word of each coordinate list. For nok 2, noj 3, noi 2 the lists are words 4-5, 6-8 and
    // 9-10; only the first and last value of each are used, and they coincide when a count is 1.
    const int32_t k0 = 4, j0 = 4 + d.nok, i0 = 4 + d.nok + d.noj;
    c.k = {at(k0), at(k0 + d.nok - 1)};
    c.j = {at(j0), at(j0 + d.noj - 1)};
    c.i = {at(i0), at(i0 + d.noi - 1)};
    for (float v : {c.k[0], c.k[1], c.j[0], c.j[1], c.i[0], c.i[1]})
        if (!std::isfinite(v)) {
            ReadFailure("RDIELCOR", internal_element, d.coordinate_reference, -2, true);
            status = -2;
            return;
        }
    int32_t dimension = 0, nodes = 0, type_status = 0;
    kalbro::support::ELTDIM(d.element_type, dimension, type_status);
    kalbro::support::ELNNOD(d.element_type, nodes, type_status);
    // The matrix is built in a local array so that a failing CentreMatrix leaves the caller's z
    // unchanged.
    std::array<float, 40> result{};
    CentreMatrix(d.element_type, dimension, nodes, check_face, d.nok, d.noj, d.noi, c, result, status);
    if (status != 0) return;
    std::copy(result.begin(), result.end(), z.begin());
}

}  // namespace kalbro::fatigue
