/*
 * Sorts the selected elements into the ten element kinds and appends their record addresses to the
 * run's member list. KBRMEM walks the selection once to see which kinds occur and then once more
 * for each kind present, so the list ends up ordered by kind. The addresses go out in slices
 * through KBRSUB, which checks every append by the growth of the list. The results stay in the
 * shared run state, whose RunRecordAddress must already point to the new run.
 */
#include "fatigue/check/run_members.h"

#include <algorithm>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/named_sets.h"
#include "database/settings_store.h"
#include "environment/definitions/tables/table_accessors.h"
#include "fatigue/results/run_state.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::fatigue {

namespace {

namespace db = kalbro::database;

// The element kinds of a run in slot order: type, VTF keyword, shell kind, nodes and the order
// in which the VTF file lists the nodes.
constexpr std::array<ElementKind, kElementKinds> kKinds{{
    {20, "%HEXAHEDRONS_20", false, 20, {1, 3, 5, 7, 13, 15, 17, 19, 2, 4, 6, 8, 14, 16, 18, 20, 9, 10, 11, 12}},
    {21, "%HEXAHEDRONS", false, 8, {1, 2, 3, 4, 5, 6, 7, 8}},
    {24, "%QUADS", true, 4, {1, 2, 3, 4}},
    {25, "%TRIANGLES", true, 3, {1, 2, 3}},
    {26, "%TRIANGLES_6", true, 6, {1, 2, 3, 4, 5, 6}},
    {28, "%QUADS_8", true, 8, {1, 3, 5, 7, 2, 4, 6, 8}},
    {30, "%PENTAHEDRONS_15", false, 15, {1, 3, 5, 10, 12, 14, 2, 4, 6, 11, 13, 15, 7, 8, 9}},
    {31, "%TETRAHEDRONS_10", false, 10, {1, 3, 5, 10, 2, 4, 6, 7, 8, 9}},
    {32, "%PENTAHEDRONS", false, 6, {1, 2, 3, 4, 5, 6}},
    {33, "%TETRAHEDRONS", false, 4, {1, 2, 3, 4}},
}};

// Returning a reference to the local static lets the setter assign through the same function that
// KBRSUB reads.
void (*&AppendObserver())(std::string_view, std::size_t) {
    static void (*observer)(std::string_view, std::size_t) = nullptr;
    return observer;
}

// Walks the current member selection, calling visit with each member record.
template <typename Visit>
void WalkSelection(Visit visit) {
    // Ends a walk that may still be open before a new one begins.
    db::GSMEND();
    std::int32_t st = 0;
    environment::EFMSEL(" ", st);
    // The status of EFMSEL has three meanings here: negative visits nothing, positive is itself
    // the single member record, and zero leads to the stepwise walk.
    if (st < 0) return;
    if (st > 0) {
        visit(st);
        db::GSMEND();
        return;
    }
    for (std::int32_t member = 0;;) {
        db::GSMNXT(member);
        if (member == -1) break;
        visit(member);
    }
    db::GSMEND();
}

}  // namespace

std::span<const ElementKind, kElementKinds> ElementKindTable() { return kKinds; }

// The slot counts from 0, whereas KindSlots in the run state stores slot + 1. Type 24 has slot 2
// and is stored as 3.
std::int32_t ElementKindSlot(std::int32_t type) {
    for (std::size_t k = 0; k < kKinds.size(); ++k)
        if (kKinds[k].type == type) return static_cast<std::int32_t>(k);
    return -1;
}

void KBRSUB(std::string_view selector, std::int32_t runRecord, std::span<const std::int32_t> addresses,
            std::int32_t& status) {
    status = 0;
    // An empty list succeeds at once, before the selector or the record is looked at.
    if (addresses.empty()) return;
    const std::string_view field = selector == "MEM" ? "RUN.MEM" : selector == "HOT" ? "RUN.HOT" : "";
    std::int32_t table = 0;
    const std::int32_t id = field.empty() ? 0 : db::LookUpFieldId(field, table);
    if (id <= 0 || table <= 0 || runRecord == db::JNOADR) {
        support::MSGPUT("KBRSUB: the run's list");
        support::MSGADD(1, selector);
        support::MSGADD(1, "cannot be reached.");
        support::MSGUSE(2);
        status = 1;
        return;
    }
    std::int32_t before = 0, after = 0;
    // The length before and after is what proves the append. With 5000 entries present and 1200 to
    // add, writing starts at 5001 and the list must then hold 6200. A negative length counts as 0.
    db::DEDYNE(table, runRecord, id, before);
    // Copied because the addresses arrive as a read-only span.
    std::vector<std::int32_t> slice(addresses.begin(), addresses.end());
    std::int32_t n = static_cast<std::int32_t>(slice.size());
    db::DEDYIA(db::JAPP, table, runRecord, id, std::max(0, before) + 1, n, slice);
    db::DEDYNE(table, runRecord, id, after);
    // Called before the growth is checked, so the observer also sees appends that turn out to have
    // failed.
    if (AppendObserver() != nullptr) AppendObserver()(selector, slice.size());
    if (std::max(0, after) - std::max(0, before) != static_cast<std::int32_t>(slice.size())) {
        support::MSGPUT("KBRSUB: the run's list");
        support::MSGADD(1, selector);
        support::MSGADD(1, "could not be extended.");
        support::MSGUSE(2);
        status = 1;
    }
}

// Without a MEM table, its type field or any records, it returns status 0 and leaves the run state
// as it was.
void KBRMEM(std::int32_t& status) {
    status = 0;
    std::int32_t memTable = 0;
    const std::int32_t typField = db::LookUpFieldId("MEM.TYP", memTable);
    std::int32_t records = 0;
    if (memTable > 0) db::DSNREC(memTable, records);
    if (records <= 0 || typField <= 0) return;
    RunState& rs = TheRunState();
    // Every kind starts from its own node order.
    for (std::size_t k = 0; k < kKinds.size(); ++k) rs.KindNodeOrders[k] = kKinds[k].order;
    // Cleared in full because the packed arrays may be shorter this time than for the previous
    // run.
    rs.KindPresent.fill(false);
    rs.KindTypes.fill(0);
    rs.KindSlots.fill(0);
    rs.KindCounts.fill(0);
    rs.KindKeywords.fill(std::string(20, ' '));
    rs.ShellKindPresent = false;
    WalkSelection([&](std::int32_t member) {
        std::int32_t type = 0;
        db::DSINT1(db::JGET, memTable, member, typField, type);
        const std::int32_t slot = ElementKindSlot(type);
        // Elements of a type without a kind are passed over, here and in the second walk, and so
        // never reach the member list.
        if (slot < 0) return;
        rs.KindPresent[static_cast<std::size_t>(slot)] = true;
        if (kKinds[static_cast<std::size_t>(slot)].shell) rs.ShellKindPresent = true;
    });
    std::int32_t present = 0;
    for (std::size_t k = 0; k < kKinds.size(); ++k) {
        if (!rs.KindPresent[k]) continue;
        // Packs the kinds present to the front. A selection of types 24 and 33 gives KindTypes 24,
        // 33 and KindSlots 3, 10.
        const std::size_t at = static_cast<std::size_t>(present++);
        rs.KindTypes[at] = kKinds[k].type;
        rs.KindKeywords[at] = support::PadBlank(kKinds[k].keyword, 20);
        rs.KindSlots[at] = static_cast<std::int32_t>(k) + 1;
    }
    rs.ElementKindCount = present;
    std::vector<std::int32_t> buffer;
    buffer.reserve(kMemberSlice);
    std::int32_t total = 0;
    // A failed slice marks the status but does not stop the work; the buffer is emptied either way
    // so that no address is sent twice.
    auto flush = [&]() {
        std::int32_t st = 0;
        KBRSUB("MEM", rs.RunRecordAddress, buffer, st);
        if (st != 0) status = 1;
        buffer.clear();
    };
    for (std::int32_t kind = 0; kind < present; ++kind) {
        const std::int32_t type = rs.KindTypes[static_cast<std::size_t>(kind)];
        std::int32_t count = 0;
        WalkSelection([&](std::int32_t member) {
            std::int32_t t = 0;
            db::DSINT1(db::JGET, memTable, member, typField, t);
            if (t != type) return;
            ++count;
            buffer.push_back(member);
            // The buffer is not flushed between kinds, so a slice may span two. With 7000 elements
            // of type 20 and 1000 of type 33 the slices are 5000 and 3000.
            if (static_cast<std::int32_t>(buffer.size()) == kMemberSlice) flush();
        });
        rs.KindCounts[static_cast<std::size_t>(kind)] = count;
        total += count;
    }
    if (!buffer.empty()) flush();
    // An empty result leaves the earlier element count and setting in place.
    if (total >= 1) {
        rs.RunElementCount = total;
        db::DACHIC("ELEMENTS SO FAR", total);
    }
}

void SetMemberAppendObserver(void (*observer)(std::string_view, std::size_t)) { AppendObserver() = observer; }

}  // namespace kalbro::fatigue
