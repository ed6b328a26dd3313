/*
 * Finds the positions and node numbers of an element's element points from its records. Both
 * KBCPOS forms run ElementPoints, one without kept data and one with the caller's CheckPointNodes,
 * which saves repeated reads. ElementPoints decodes the element record, collects the nodes, reads
 * the stress-point data the kind needs and, for the highest superelement, the transformation, then
 * leaves the computation to CheckPointPositions. The record reads made here share one buffer, so
 * what a record supplies must be taken out before the next read. The first step that fails ends
 * the call with its status.
 */
#include "fatigue/geometry/check_point_position_read.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fatigue/geometry/elements/check_point_layout.h"
#include "fatigue/geometry/check_point_positions.h"
#include "fatigue/geometry/stresses/check_point_stresses.h"
#include "fatigue/geometry/elements/element_catalogue.h"
#include "fatigue/geometry/element_lookup.h"
#include "fatigue/geometry/stresses/element_point_stresses.h"
#include "fatigue/geometry/shapes/point_location.h"
#include "interface_file/record_read.h"
#include "support/messages/element_types.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::fatigue {

namespace {

// Prints the status but does not set it; callers store it themselves.
void ReadReport(std::string_view what, int32_t element, int32_t status) {
    using namespace kalbro::support;
    MSGPUT(std::string("ERROR IN S/R KBCPOS WHEN READING ") + std::string(what));
    MSGPUT("INTERNAL ELEMENT NO : $$$$$$ ");
    MSGIIN(element);
    MSGPUT("ERROR STATUS        : $$$$$$ ");
    MSGIIN(status);
    MSGUSE(2);
}

// Word w counts from 1, so word 3 is buf[2]. It must lie within the record length nw as well as
// the buffer, because words past nw can be left from an earlier, longer record. NaN and infinity
// are refused, and v is written only on success.
bool Finite(const std::vector<float>& buf, int nw, int w, double& v) {
    if (w < 1 || w > nw || static_cast<std::size_t>(w) > buf.size()) return false;
    const float f = buf[static_cast<std::size_t>(w - 1)];
    if (!std::isfinite(f)) return false;
    v = f;
    return true;
}

}  // namespace

namespace {

// One node of the element: its external number and coordinates, from the kept nodes when they
// hold it, else read (and kept when there are kept nodes). False after a failed read (reported).
bool ElementNode(CheckPointNodes* kept, int32_t internal_element, int32_t number, std::vector<float>& buf,
                 int32_t& external, double& x, double& y, double& z, int32_t& status) {
    if (kept != nullptr) {
        // A hit returns without a read and leaves buf untouched.
        if (const auto found = kept->read.find(number); found != kept->read.end()) {
            external = found->second.external;
            x = found->second.x;
            y = found->second.y;
            z = found->second.z;
            return true;
        }
    }
    const int node[1] = {number};
    int nw = 0, st = 0;
    double value = 0.0;
    kalbro::interface_file::GRES73("GNODE", nw, node, 1, buf, kRecordBufferWords, st);
    // The tests run left to right, so a word is looked at only after a good read. When the read
    // succeeds but the word is unusable, st is still 0 and -1 is returned instead; a failed read
    // passes on its own status.
    if (st != 0 || !Finite(buf, nw, 2, value) || !WordToInteger(static_cast<float>(value), external)) {
        ReadReport("NODE DEFINITION", internal_element, st != 0 ? st : -1);
        status = st != 0 ? st : -1;
        return false;
    }
    // Overwrites the GNODE record in buf, from which the external number has already been taken.
    // After a failure here some of x, y and z may already be set, so the caller must not use them.
    kalbro::interface_file::GRES73("GCOORD", nw, node, 1, buf, kRecordBufferWords, st);
    if (st != 0 || !Finite(buf, nw, 3, x) || !Finite(buf, nw, 4, y) || !Finite(buf, nw, 5, z)) {
        ReadReport("NODE COORDINATES", internal_element, st != 0 ? st : -1);
        status = st != 0 ? st : -1;
        return false;
    }
    if (kept != nullptr) kept->read[number] = CheckPointNodes::Node{external, x, y, z};
    return true;
}

// Does the work of both KBCPOS forms; kept is null for the one without kept nodes. Since count is
// cleared first, a failure before CheckPointPositions leaves it at 0.
void ElementPoints(CheckPointNodes* kept, int32_t internal_element, std::string_view kind, int32_t check_face,
                   std::string_view system, std::span<float> positions, std::span<int32_t> node_numbers,
                   std::array<int32_t, 10>& node_table, int32_t& count, int32_t& status) {
    count = 0;
    status = 0;
    std::vector<float> own;
    std::vector<float>& buf = kept != nullptr ? kept->buffer : own;
    // A kept buffer is sized for the first element and then reused as it is, old contents
    // included; only the own buffer is filled anew on each call.
    if (buf.size() != static_cast<std::size_t>(kRecordBufferWords))
        buf.assign(static_cast<std::size_t>(kRecordBufferWords), 0.0f);
    int nw = 0, st = 0;

    // 1. The element and its nodes.
    // The record as the element number index of the caller read it, else read here.
    std::span<const float> words = kept != nullptr && kept->elements != nullptr
                                       ? KeptElementRecord(*kept->elements, internal_element)
                                       : std::span<const float>();
    // An empty span means there is no index or it gave no record for this element, so GELMNT1 is
    // read instead.
    if (!words.empty()) {
        nw = static_cast<int>(words.size());
    } else {
        const int key[1] = {internal_element};
        kalbro::interface_file::GRES73("GELMNT1", nw, key, 1, buf, kRecordBufferWords, st);
        if (st != 0) {
            ReadReport("ELEMENT DEFINITION", internal_element, st);
            status = st;
            return;
        }
        // From here words looks into buf, which the node reads below overwrite, so the element
        // record must be decoded before them.
        words = buf;
    }
    ElementRecord record;
    if (ReadElementRecord(words, nw, record) != 0) {
        status = -1;
        return;
    }
    int32_t family = 0, family_status = 0;
    kalbro::support::ELTKND(record.type, family, family_status);
    const std::size_t n = record.nodes.size();
    // Index i means the same node in x, y, z, external and record.nodes.
    std::vector<double> x(n), y(n), z(n);
    std::vector<int32_t> external(n);
    for (std::size_t i = 0; i < n; ++i)
        if (!ElementNode(kept, internal_element, record.nodes[i], buf, external[i], x[i], y[i], z[i], status)) return;

    // 2.-4. The stress-point definition, unless the corner points of a solid need none (the
    // prism TPRI32 always reads it: its grid decides its element points).
    const bool corner_kind = support::SameText(kind, "CORN-PNT");
    // These go to CheckPointPositions even when the block below is skipped, then with their
    // initial values. Within it, setup is filled for SURF-PNT only and last_k for the corner
    // points of types 26 and 28 only.
    StressPointDefinition definition;
    ExtrapolationSetup setup;
    float last_k = 0.0f;
    // For CORN-PNT, a family 5 element of another type than 32 skips this block; type 32 enters
    // it, as does every other kind whatever the family.
    if (!(corner_kind && family == 5) || record.type == 32) {
        const int keys[2] = {1, internal_element};
        kalbro::interface_file::GRES73("RDPOINTS", nw, keys, 2, buf, kRecordBufferWords, st);
        if (st != 0) {
            ReadReport("STRESS POINT DEF.", internal_element, st);
            status = st;
            return;
        }
        status = ReadStressPointDefinition(buf, nw, internal_element, definition, 1);
        if (status != 0) return;
        // The definition must be for the same element type as the element record, otherwise its
        // grid would be applied to the wrong nodes. The status is set first because the report
        // prints it.
        if (definition.element_type != record.type) {
            status = -1;
            ReadReport("STRESS POINT DEF.", internal_element, status);
            return;
        }
        if (support::SameText(kind, "SURF-PNT")) {
            // The extrapolation of this element's own grid, built afresh (never a kept one).
            StressPointDefinition again;
            // The definition read a second time into again is dropped; the one read above is what
            // is passed on.
            status = ReadElementExtrapolation(internal_element, 1, check_face, again, setup);
            if (status != 0) return;
        }
        if (corner_kind && (record.type == 26 || record.type == 28)) {
            const int ref[1] = {definition.coordinate_reference};
            kalbro::interface_file::GRES73("RDIELCOR", nw, ref, 1, buf, kRecordBufferWords, st);
            double k = 0.0;
            // The word wanted depends on the definition: with nok 2 it is word 5, buf[4]. A record
            // too short for it gives -1.
            if (st != 0 || !Finite(buf, nw, definition.nok + 3, k)) {
                ReadReport("GRID COORDINATES", internal_element, st != 0 ? st : -1);
                status = st != 0 ? st : -1;
                return;
            }
            last_k = static_cast<float>(k);
        }
    }

    // 7. The inverse transformation for the highest superelement's system, read for this call.
    const bool highest = support::TrimBlank(system) == "HIGHEST-SUPERELEMENT";
    std::array<float, 16> matrix{}, inverse{};
    // Indices 0, 5, 10 and 15 are the diagonal of the 4 by 4 matrix, so inverse is the identity
    // unless KBCTRN replaces it.
    for (std::size_t i = 0; i < 16; ++i) inverse[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    if (highest) {
        status = KBCTRN(matrix, inverse);
        if (status != 0) {
            // Without the transformation no position can be given in that system.
            ReadReport("SUPERELEMENT TRANSFORMATION", internal_element, status);
            return;
        }
    }

    ElementGeometry geometry;
    geometry.type = record.type;
    geometry.family = family;
    geometry.x = x;
    geometry.y = y;
    geometry.z = z;
    geometry.external_nodes = external;
    // Fills the positions, node numbers, node table and count; its status becomes that of the
    // whole call.
    status = CheckPointPositions(internal_element, geometry, definition, setup, kind, check_face, last_k, highest,
                                 inverse, positions, node_numbers, node_table, count);
}

}  // namespace

// With no kept data, each call allocates its own buffer and reads every node of the element from
// the file.
void KBCPOS(int32_t internal_element, std::string_view kind, int32_t check_face, std::string_view system,
            std::span<float> positions, std::span<int32_t> node_numbers, std::array<int32_t, 10>& node_table,
            int32_t& count, int32_t& status) {
    ElementPoints(nullptr, internal_element, kind, check_face, system, positions, node_numbers, node_table, count,
                  status);
}

// Adds the nodes it reads to the caller's object, which therefore grows from element to element
// and must not be shared by calls running at the same time.
void KBCPOS(CheckPointNodes& nodes, int32_t internal_element, std::string_view kind, int32_t check_face,
            std::string_view system, std::span<float> positions, std::span<int32_t> node_numbers,
            std::array<int32_t, 10>& node_table, int32_t& count, int32_t& status) {
    ElementPoints(&nodes, internal_element, kind, check_face, system, positions, node_numbers, node_table, count,
                  status);
}

}  // namespace kalbro::fatigue
