/*
 * Writes the model part of the file: KBVTFM settles the shell and two-side flags, opens the file,
 * writes the nodes when the file is new and then the run's elements. The steps share the export
 * state, and the element block number must be raised before KBVTFE, which puts it in its heading.
 * Nodes and elements are tied by the superelement's hierarchy number: it numbers the *NODES block
 * and is named again by the %NODES line of the elements. Model records come as float words, so
 * numbers in them are rounded and checked before use as keys or ids.
 */
#include "application/display/vtf_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "application/display/vtf_file.h"
#include "database/database_records.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/model_directory.h"
#include "environment/results_toolkit.h"
#include "fatigue/geometry/member_tables.h"
#include "fatigue/results/run_state.h"
#include "interface_file/record_read.h"
#include "support/messages/element_types.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::application {

namespace {

// Length of the read buffer in words; a record reported as longer counts as a failed read.
constexpr int kRecordWords = 1100;
// KBVTFP does not return this status as a read error: it goes on to the report that no nodes were
// found.
constexpr int kMissingGroup = 7309;

// A word as a whole number: rounded; false when not finite or outside 1..2^31-1 (or 0.. when
// zero is allowed).
bool WholeNumber(float word, std::int32_t& value, bool zero = false) {
    if (!std::isfinite(word)) return false;
    const double r = std::nearbyint(static_cast<double>(word));
    // The comparison is made in double because a float cannot hold 2147483647 exactly: the nearest
    // float is 2147483648, which is refused here, so the cast below stays defined. A word of 0.6
    // rounds to 1 and passes, while 0.4 rounds to 0 and passes only with zero allowed.
    if (r < (zero ? 0.0 : 1.0) || r > 2147483647.0) return false;
    value = static_cast<std::int32_t>(r);
    return true;
}

int ReadRecord(std::string_view group, std::int32_t key, std::vector<float>& buffer, int& words) {
    // Refilling with zeros keeps words of the previous record from showing through when the buffer
    // is reused in a loop.
    buffer.assign(kRecordWords, 0.0f);
    const std::array<int, 1> keys{key};
    int st = 0;
    words = 0;
    environment::CallGres(group, words, keys, 1, buffer, kRecordWords, st);
    // A good status with an impossible length becomes -1, so after status 0 callers may index the
    // buffer up to words - 1.
    if (st == 0 && (words < 1 || words > kRecordWords)) st = -1;
    return st;
}

// The external number (word 2) of a GNODE record; 0 when it cannot be read.
std::int32_t ExternalNode(std::int32_t internal) {
    std::vector<float> buffer;
    int words = 0;
    std::int32_t id = 0;
    // An internal number below 1 is refused before the read. The result 0 doubles as the failure
    // value, and KBVTFE stops on it.
    if (internal < 1 || ReadRecord("GNODE", internal, buffer, words) != 0 || words < 2) return 0;
    return WholeNumber(buffer[1], id, true) ? id : 0;
}

std::string RunLabel() { return std::string(support::TrimBlank(TheVtfExportState().runName)); }

}  // namespace

void KBVTFM(std::string_view kind, std::int32_t& status) {
    status = 0;
    VtfExportState& st = TheVtfExportState();
    const fatigue::RunState& rs = fatigue::TheRunState();
    std::array<char, 8> sideText{};
    // Filled with blanks so that the trim below gives an empty text if the setting leaves the
    // array untouched.
    sideText.fill(' ');
    database::DAGETC("FATIGUE CHECK SIDE", sideText);
    const std::string side(support::TrimBlank(std::string_view(sideText.data(), sideText.size())));
    const std::string k(support::TrimBlank(kind));
    // A run read back from the model knows its shells from its kind blocks.
    st.shells = rs.ShellKindPresent;
    // The kind arrays are read for ten blocks at most, and a negative count reads none. One
    // non-empty block of a shell type is enough to set the flag.
    for (std::int32_t b = 0; b < std::clamp(rs.ElementKindCount, 0, 10); ++b) {
        const std::int32_t type = rs.KindTypes[static_cast<std::size_t>(b)];
        if (rs.KindCounts[static_cast<std::size_t>(b)] > 0 && (type == 24 || type == 25 || type == 26 || type == 28))
            st.shells = true;
    }
    st.checkKind = k;
    st.checkSide = side;
    st.twoSides = false;
    // For these point kinds a setting other than BOTTOM or TOP, a blank one included, means both
    // sides, but only when the run has shells.
    if (st.shells && (k == "STRS-PNT" || k == "SURF-PNT" || k == "CORN-PNT"))
        st.twoSides = side != "BOTTOM" && side != "TOP";
    // Centre kinds replace the result above and need the exact word BOTH, with or without shells.
    // A blank setting therefore gives two sides for SURF-PNT on shells but one for a CENT- kind.
    if (k.find("CENT-") != std::string::npos) st.twoSides = side == "BOTH";
    std::string open = st.newFile ? "NEW" : "OLD";
    KBVTFO(open, "ContourPlot", kind, status);
    if (status != 0) return;
    if (open == "NEW") {
        KBVTFP(status);
        if (status != 0) return;
    }
    // Raised before the elements are written, since the heading, the block name and later the
    // result headers refer to this number.
    ++st.elementBlock;
    KBVTFE(status);
}

void KBVTFP(std::int32_t& status) {
    status = 0;
    VtfExportState& st = TheVtfExportState();
    std::int32_t hierarchy = 0, ss = 0;
    environment::SUPCUR(" ", hierarchy, ss);
    if (ss != 0) {
        status = 1;
        return;
    }
    // Kept in the state as well as written, because it is the number of this *NODES block.
    st.hierarchy = hierarchy;
    VtfPutLine(st.vtfUnit, "*NODES " + std::to_string(hierarchy), status);
    VtfPutLine(st.vtfUnit, "%WITH_ID", status);
    if (status != 0) return;
    int count = 0, nref = 0, cs = 0;
    std::array<int, 3> highest{};
    interface_file::GNRC73("GNODE", count, highest, nref, cs);
    std::int32_t written = 0;
    // A missing group is let through with nothing written and ends in the message at the bottom;
    // other failures are returned as they are.
    if (cs != 0 && cs != kMissingGroup) {
        status = cs;
        return;
    }
    if (cs == 0) {
        // Internal numbers may have gaps: walk up to the highest key, passing over missing records.
        const std::int32_t last = std::clamp(std::max(count, highest[0]), 0, 100000000);
        std::vector<float> node, coord;
        for (std::int32_t i = 1; i <= last && status == 0; ++i) {
            int words = 0;
            std::int32_t id = 0;
            const int ns = ReadRecord("GNODE", i, node, words);
            // Word 2 holds the external number, the id written to the file. A record that cannot
            // be read or is too short is passed over and does not end the walk.
            if (ns != 0 || words < 2 || !WholeNumber(node[1], id, true)) continue;
            const int gs = ReadRecord("GCOORD", i, coord, words);
            if (gs == kMissingGroup) continue;
            // The coordinates are words 3 to 5, so a shorter record has no full position and the
            // node is left out.
            if (gs != 0 || words < 5) continue;
            VtfPutLine(st.vtfUnit, VtfNodeLine(id, coord[2], coord[3], coord[4]), status);
            ++written;
        }
    }
    if (status != 0) return;
    if (written == 0) {
        support::MSGPUT("Error in KBVTFP: No nodes found");
        support::MSGUSE(0);
        status = 1;
    }
}

void KBVTFE(std::int32_t& status) {
    status = 0;
    VtfExportState& st = TheVtfExportState();
    const fatigue::RunState& rs = fatigue::TheRunState();
    std::int32_t hierarchy = 0, ss = 0;
    environment::SUPCUR(" ", hierarchy, ss);
    if (ss != 0) {
        status = 1;
        return;
    }
    st.hierarchy = hierarchy;
    const std::string label = RunLabel();
    const std::string e = std::to_string(st.elementBlock);
    VtfPutLine(st.vtfUnit, "*ELEMENTS " + e, status);
    VtfPutLine(st.vtfUnit, "%NAME  \"Run " + VtfQuotedText(label) + "_" + e + "\"", status);
    VtfPutLine(st.vtfUnit, "%DESCRIPTION  \"Elements of run " + VtfQuotedText(label) + "\"", status);
    VtfPutLine(st.vtfUnit, "%NODES #" + std::to_string(hierarchy), status);
    VtfPutLine(st.vtfUnit, "%WITH_ID", status);
    if (status != 0) return;

    // The member list, read only as far as it is stored and the kinds count.
    std::vector<std::int32_t> members;
    std::int32_t table = 0, field = 0;
    // Without a stored run record or field the list stays empty, and the run is reported below as
    // having no elements.
    if (rs.RunRecordAddress >= 0 && database::LookUpField("RUN.MEM", table, field)) {
        std::int32_t n1 = 0, n2 = 0, n3 = 0, n4 = 0;
        database::DEDYLN(table, rs.RunRecordAddress, field, n1, n2, n3, n4);
        if (n1 > 0) {
            members.assign(static_cast<std::size_t>(n1), 0);
            std::int32_t n = n1;
            database::DEDYIA(database::JGET, table, rs.RunRecordAddress, field, 1, n, members);
            // The read may return fewer members than the stored length; the list is cut to what
            // came back so that no zero filler is taken for a member.
            members.resize(static_cast<std::size_t>(std::clamp(n, 0, n1)));
        }
    }
    const std::int32_t blocks = std::clamp(rs.ElementKindCount, 0, 10);
    // Summed in 64 bits, as ten 32-bit counts can exceed the 32-bit range.
    std::int64_t sum = 0;
    for (std::int32_t b = 0; b < blocks; ++b) sum += std::max(rs.KindCounts[static_cast<std::size_t>(b)], 0);
    // The kinds lie one after the other in the member list, and the shorter of the two lengths
    // rules. With counts 3 and 4 but 5 stored members, the first kind takes indices 0 to 2 and the
    // second 3 and 4.
    const std::int64_t total = std::min<std::int64_t>(sum, static_cast<std::int64_t>(members.size()));
    if (total < 1) {
        support::MSGPUT("Print of element data to vtf file for run " + label + ": No elements found");
        support::MSGUSE(2);
        status = -1;
        return;
    }
    std::int64_t first = 0;
    std::vector<float> element;
    // These two lists run in parallel: entry i gives a member and the node-order slot it was
    // written with. They are cleared here so that they describe this block alone.
    st.writtenMembers.clear();
    st.writtenSlots.clear();
    for (std::int32_t b = 0; b < blocks && status == 0; ++b) {
        const std::size_t bi = static_cast<std::size_t>(b);
        const std::int32_t type = rs.KindTypes[bi];
        // The node-order rows are kept per kind, the block names its kind.
        const std::int32_t slot = rs.KindSlots[bi];
        // Slots count from 1; a slot outside 1..10 would index past the node-order table, so the
        // block ends with -1.
        if (slot < 1 || slot > 10) {
            status = -1;
            break;
        }
        const std::array<std::int32_t, 20>& order = rs.KindNodeOrders[static_cast<std::size_t>(slot - 1)];
        const std::int64_t end = std::min<std::int64_t>(first + std::max(rs.KindCounts[bi], 0), total);
        std::int32_t nodes = 0, ns = 0;
        support::ELNNOD(type, nodes, ns);
        // A type without a known node count gets 0, which makes the loop below pass over its
        // members.
        nodes = ns == 0 ? std::clamp(nodes, 0, 20) : 0;
        bool keyword = false;
        for (std::int64_t m = first; m < end && status == 0; ++m) {
            std::int32_t positions = 0, memberType = 0;
            std::array<std::int32_t, 10> con{};
            fatigue::KBMCON(members[static_cast<std::size_t>(m)], positions, memberType, con);
            // A member whose own type differs from its kind's is passed over, and no entry for it
            // goes into the written lists.
            if (memberType != type || nodes == 0) continue;
            // The keyword waits for the first member that passes the type test, so a kind without
            // such a member leaves no heading behind.
            if (!keyword) {
                const std::string_view word = support::TrimBlankRight(rs.KindKeywords[bi]);
                VtfPutLine(st.vtfUnit, word.empty() ? std::string_view("%") : word, status);
                keyword = true;
            }
            int words = 0;
            std::int32_t id = 0;
            // The node numbers start at word 6, hence the need for 5 + nodes words: an element of
            // 8 nodes needs 13.
            if (ReadRecord("GELMNT1", con[0], element, words) != 0 || words < 5 + nodes ||
                !WholeNumber(element[1], id, true)) {
                status = -1;
                break;
            }
            std::array<std::int32_t, 20> ids{};
            for (std::int32_t i = 0; i < nodes; ++i) {
                std::int32_t internal = 0;
                // The record names nodes by internal number, while the file needs external ones.
                // The range check runs first, so ExternalNode is only asked for a number of at
                // least 1.
                if (!WholeNumber(element[static_cast<std::size_t>(5 + i)], internal) ||
                    (ids[static_cast<std::size_t>(i)] = ExternalNode(internal)) == 0) {
                    status = -1;
                    break;
                }
            }
            if (status != 0) break;
            VtfPutLine(st.vtfUnit,
                       VtfElementLine(id, std::span<const std::int32_t>(ids.data(), static_cast<std::size_t>(nodes)),
                                      std::span<const std::int32_t>(order.data(), static_cast<std::size_t>(nodes))),
                       status);
            st.writtenMembers.push_back(members[static_cast<std::size_t>(m)]);
            st.writtenSlots.push_back(slot);
        }
        // Moves on by the whole share of the kind, passed-over members included, or the next kind
        // would start at the wrong member.
        first = end;
    }
}

}  // namespace kalbro::application
