/*
 * Supplies member data for drawing a frame: end offsets, segments, displacements at points and
 * section or material values. GTMSEG gives out signed element numbers and lengths in the form
 * GTEDSP takes them, the sign telling which way an element runs along its member. GTEDSP turns
 * them into node pairs, gets the node results from FWNRLC and leaves points between the nodes to
 * FWEDIP. GNTMRM changes the current database directory while it reads and changes it back before
 * returning. Nothing is kept between calls.
 */
#include "frame/display_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "frame/beam_interpolation.h"
#include "frame/node_results.h"
#include "interface_file/record_read.h"
#include "interface_file/record_store.h"
#include "interface_file/status_codes.h"
#include "interface_file/toolkit.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/system_error.h"
#include "support/text_handling.h"

namespace kalbro::frame {

namespace {

using database::JGET;
using database::JNOADR;
namespace vq = kalbro::interface_file;

constexpr int kElementWords = 1100;

// The stored CON and LEN of a member.
void ReadSegments(std::int32_t member, std::vector<std::int32_t>& elements, std::vector<float>& lengths) {
    // The arrays start at full room because the database reads fill them in place; they are cut to
    // the delivered counts at the end.
    elements.assign(kMemberSegments, 0);
    lengths.assign(kMemberSegments, 0.0F);
    std::int32_t table = 0, con = 0, len = 0, ne = 0, nl = 0;
    if (member == JNOADR) {
        elements.clear();
        lengths.clear();
        return;
    }
    if (database::LookUpField("MEM.CON", table, con))
        database::DSIAR1(JGET, table, member, con, elements, kMemberSegments, ne);
    if (database::LookUpField("MEM.LEN", table, len))
        database::DSRAR1(JGET, table, member, len, lengths, kMemberSegments, nl);
    // A field that was not found leaves its count at 0. The two counts are clamped separately, so
    // the element numbers can come out shorter than the lengths, and GTMSEG has to allow for that.
    ne = std::clamp(ne, 0, kMemberSegments);
    nl = std::clamp(nl, 0, kMemberSegments);
    elements.resize(static_cast<std::size_t>(ne), 0);
    lengths.resize(static_cast<std::size_t>(nl));
}

}  // namespace

void GTMECC(std::int32_t member, std::span<float, 6> eccentricities, std::int32_t& status) {
    status = 0;
    // Zeros go in before any test, so each early return below delivers zero offsets.
    std::fill(eccentricities.begin(), eccentricities.end(), 0.0F);
    std::int32_t used = 0;
    if (!database::IntegerSettingDefined("ECCENTRICITY USED")) return;
    database::DAGEIC("ECCENTRICITY USED", used);
    if (used != 1) return;
    // This test follows the one on the setting, so a missing member record is reported only while
    // eccentricities are in use; otherwise the status stays 0.
    if (member == JNOADR) {
        status = -1;
        return;
    }
    std::int32_t mem = 0, ecc = 0, table = 0, num = 0, vec = 0;
    if (!database::LookUpField("MEM.ECC", mem, ecc)) return;
    // Table ECC is created by no command: it is read where it exists.
    if (!database::LookUpField("ECC.NUM", table, num) || !database::LookUpField("ECC.VEC", table, vec)) return;
    std::array<std::int32_t, 20> numbers{};
    std::int32_t n = 0;
    database::DSIAR1(JGET, mem, member, ecc, numbers, 20, n);
    for (std::size_t end = 0; end < 2; ++end) {
        // A number of 0 or less means that this end has no offset, and its three values stay zero.
        if (numbers[end] <= 0) continue;
        std::int32_t position = 0, record = JNOADR;
        database::DSKEYI(table, num, numbers[end], position, record);
        if (record == JNOADR) continue;
        std::array<float, 3> v{};
        std::int32_t m = 0;
        database::DSRAR1(JGET, table, record, vec, v, 3, m);
        // End 1 lands in values 0 to 2 and end 2 in values 3 to 5.
        std::copy(v.begin(), v.end(), eccentricities.begin() + static_cast<std::ptrdiff_t>(3 * end));
    }
}

void GTMSEG(std::int32_t member, std::int32_t& count, std::span<std::int32_t> elements, std::span<float> lengths,
            std::span<float> positions, std::span<std::int32_t> indexes) {
    std::vector<std::int32_t> con;
    std::vector<float> len;
    ReadSegments(member, con, len);
    // The positions need one value more than there are segments, so that span counts for one less
    // than its size.
    const std::size_t room = std::min(
        {elements.size(), lengths.size(), indexes.size(), positions.empty() ? std::size_t{0} : positions.size() - 1});
    count = 0;
    float total = 0.0F;
    for (std::size_t i = 0; i < len.size() && static_cast<std::size_t>(count) < room; ++i) {
        // Written as a negated test so that a NaN length is dropped along with zero and negative
        // ones.
        if (!(len[i] > 0.0F)) continue;
        const std::size_t k = static_cast<std::size_t>(count);
        elements[k] = i < con.size() ? con[i] : 0;
        lengths[k] = len[i];
        // The index refers to the member arrays before filtering. Lengths 2, 0, 3, 5 give count 3,
        // indexes 1, 3, 4 and positions 0, 0.2, 0.5, 1.
        indexes[k] = static_cast<std::int32_t>(i) + 1;
        // Only accepted segments are summed, so when the room cuts the list the positions refer to
        // the length delivered, not to the whole member.
        total += len[i];
        ++count;
    }
    if (positions.empty()) return;
    float before = 0.0F;
    // A second pass is needed because the divisor is known only after all accepted lengths are
    // summed.
    for (std::size_t k = 0; k < static_cast<std::size_t>(count); ++k) {
        positions[k] = before / total;
        before += lengths[k];
    }
    // Set outright, so rounding in the sums cannot move the end of the member off 1. With no
    // segments this is the one position written, and nothing is divided by the zero total.
    positions[static_cast<std::size_t>(count)] = 1.0F;
}

void GTEDSP(std::int32_t n, std::span<const std::int32_t> elements, std::span<const float> lengths,
            std::span<const float> coordinates, std::int32_t loadCase, std::int32_t kind, std::string_view system,
            std::string_view mode, std::span<const float> cosines, std::int32_t& type, std::int32_t& complexFlag,
            std::span<char> name, std::span<float> real, std::span<float> complex, std::int32_t& status) {
    // The smallest span decides how many points are handled, which keeps the fixed 6 and 12 value
    // windows taken below inside the result spans.
    const std::size_t points = std::min({static_cast<std::size_t>(std::max(n, 0)), elements.size(), lengths.size(),
                                         coordinates.size(), real.size() / 6, complex.size() / 12});
    // Points that are not reached because of an early return therefore read as zeros.
    std::fill(real.begin(), real.end(), 0.0F);
    std::fill(complex.begin(), complex.end(), 0.0F);
    if (loadCase == JNOADR) {
        status = -1;
        return;
    }
    const bool relative = support::TrimBlank(mode).substr(0, 3) == "REL";
    std::array<float, 9> matrix{};
    for (std::size_t i = 0; i < 9 && i < cosines.size(); ++i) matrix[i] = cosines[i];
    std::vector<float> buffer(kElementWords, 0.0F);
    std::int32_t lastElement = 0;
    std::array<std::int32_t, 2> nodes{}, recordNodes{};
    // The node last read for each end. Neighbouring points usually share an element, so this saves
    // reading the same node results again; -1 forces the first read.
    std::array<std::int32_t, 2> readNode{-1, -1};
    std::array<std::array<float, 6>, 2> endReal{};
    std::array<std::array<float, 12>, 2> endComplex{};
    // Loads the results of one end into endReal and endComplex unless that node is already there.
    // The type, complex flag and name come from the latest actual read and stay as they are when
    // the stored values are reused.
    auto readEnd = [&](std::size_t end, std::int32_t& st) {
        if (readNode[end] == nodes[end]) return;
        endReal[end].fill(0.0F);
        endComplex[end].fill(0.0F);
        FWNRLC(nodes[end], loadCase, kind, type, complexFlag, name, endReal[end], endComplex[end], st);
        readNode[end] = nodes[end];
    };
    for (std::size_t p = 0; p < points; ++p) {
        const std::int32_t element = std::abs(elements[p]);
        // The element record is read again only when the number changes, so points are best passed
        // grouped by element.
        if (element != lastElement) {
            const std::array<int, 1> keys = {element};
            int words = 0, st = 0;
            vq::GRES73("GELMNT1", words, keys, 1, buffer, kElementWords, st);
            // The two end nodes are words 5 and 6 counted from 0, so a record of fewer than 7
            // words cannot be used.
            if (st != 0 || words < 7) {
                std::array<char, 72> text{};
                text.fill(' ');
                vq::reported_status_text(st, text);
                support::MSGPUT(support::TrimBlankRight(std::string_view(text.data(), text.size())));
                support::MSGUSE(3);
                char line[80];
                std::snprintf(line, sizeof line, "Element %6d Position %2d coordinate %9.4f.", element,
                              static_cast<int>(p) + 1, static_cast<double>(coordinates[p]));
                support::MSGPUT(line);
                support::MSGUSE(0);
                return;
            }
            lastElement = element;
            recordNodes = {static_cast<std::int32_t>(vq::nint(buffer[5])),
                           static_cast<std::int32_t>(vq::nint(buffer[6]))};
        }
        // The element's order along the member: each point by its own sign.
        nodes = recordNodes;
        // Swapping a copy leaves recordNodes in record order, so a later point on the same element
        // with the other sign still starts from the right pair.
        if (elements[p] < 0) std::swap(nodes[0], nodes[1]);
        const float xi = coordinates[p];
        std::int32_t st = 0;
        std::span<float, 6> r(real.data() + 6 * p, 6);
        std::span<float, 12> c(complex.data() + 12 * p, 12);
        // Picks end 0 near -1, end 1 near +1, and 2 for anything between, with a tolerance of
        // 0.001: -0.9995 is taken as the first node, 0.98 is interpolated.
        const std::size_t end = std::fabs(xi + 1.0F) <= 0.001F ? 0 : std::fabs(xi - 1.0F) <= 0.001F ? 1 : 2;
        if (end < 2) {
            readEnd(end, st);
            if (st < 0) {
                status = st;
                return;
            }
            // In relative mode a point at a node keeps the zeros filled in at the start; otherwise
            // the node results are copied without interpolation.
            if (!relative) {
                std::copy(endReal[end].begin(), endReal[end].end(), r.begin());
                std::copy(endComplex[end].begin(), endComplex[end].end(), c.begin());
            }
            continue;
        }
        readEnd(0, st);
        if (st >= 0) readEnd(1, st);
        if (st < 0) {
            status = st;
            return;
        }
        // FWEDIP takes both ends in one array, first node first: 6 real or 12 complex values for
        // each.
        std::array<float, 12> realEnds{};
        std::array<float, 24> complexEnds{};
        std::copy(endReal[0].begin(), endReal[0].end(), realEnds.begin());
        std::copy(endReal[1].begin(), endReal[1].end(), realEnds.begin() + 6);
        std::copy(endComplex[0].begin(), endComplex[0].end(), complexEnds.begin());
        std::copy(endComplex[1].begin(), endComplex[1].end(), complexEnds.begin() + 12);
        FWEDIP(system, mode, xi, lengths[p], matrix, realEnds, complexEnds, complexFlag, r, c);
    }
}

void GNTMRM(std::string_view kind, std::int32_t record, std::int32_t directory, std::string& type,
            std::span<float> values, std::int32_t& count) {
    const std::string_view k = support::TrimBlankRight(kind);
    // Only trailing blanks are trimmed from the kind, so a leading blank or lower case lands in
    // this branch too.
    if (k != "GEO" && k != "PRO" && k != "MAT") {
        support::MSGPUT("Programming error. Sorry!");
        support::MSGPUT("Routine GNTMRM with a $$$ argument.");
        support::MSGITX(k);
        support::MSGPUT("Program deliberetly crashed for traceback");
        support::MSGPUT("Please contact your QUELM representative");
        support::MSGUSE(0);
        support::MSGSYS("GNTMRM");
    }
    count = 0;
    std::int32_t saved = 0, st = 0;
    // The caller's directory is saved here and set again at the end; a new early return in between
    // would leave the caller in the wrong directory.
    database::GETDIR(saved);
    database::SETDIR(directory, st);
    std::int32_t secTable = 0, typ = 0, geo = 0, pro = 0, matTable = 0, mat = 0;
    database::LookUpField("SEC.TYP", secTable, typ);
    database::LookUpField("SEC.GEO", secTable, geo);
    database::LookUpField("SEC.PRO", secTable, pro);
    database::LookUpField("MAT.PRO", matTable, mat);
    // Every read is bounded by the caller's room: a longer SEC.GEO is cut there and the count
    // says what was delivered.
    const std::int32_t room = static_cast<std::int32_t>(values.size());
    // Reads one real vector into the caller's span. A missing table, field or record leaves the
    // count at 0 and the span untouched.
    auto readReals = [&](std::int32_t table, std::int32_t field, std::int32_t limit) {
        if (table <= 0 || field <= 0 || record == JNOADR) return;
        std::int32_t n = 0;
        const std::int32_t capacity = std::min(limit, room);
        database::DSRAR1(JGET, table, record, field, values, capacity, n);
        count = std::clamp(n, 0, capacity);
    };
    if (k == "MAT") {
        type = "ELASTIC";
        readReals(matTable, mat, 20);
    } else {
        // Blank filled first, so a type that cannot be read comes back as 8 blanks. The type keeps
        // its padding, hence the trim in the comparison below.
        std::array<char, 8> name{};
        name.fill(' ');
        std::int32_t length = 8;
        if (secTable > 0 && typ > 0 && record != JNOADR) database::DSCHR1(JGET, secTable, record, typ, name, length);
        type.assign(name.data(), name.size());
        // GBEAMG sections take their geometry from SEC.PRO, so for them GEO and PRO deliver the
        // same values.
        if (k == "GEO" && support::TrimBlank(type) != "GBEAMG")
            readReals(secTable, geo, room);
        else
            readReals(secTable, pro, 20);
    }
    database::SETDIR(saved, st);
}

}  // namespace kalbro::frame
