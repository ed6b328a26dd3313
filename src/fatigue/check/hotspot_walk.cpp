// The hotspot walk: the points of the active hotspots in creation order, each hotspot as its
// t/2 read-out point, its 3t/2 read-out point and the hotspot point itself.
#include <array>
#include <cstdint>
#include <string>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "fatigue/check/hotspot_check.h"
#include "fatigue/results/record_lookup.h"
#include "fatigue/results/run_state.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::fatigue {

namespace db = database;

namespace {

// Length of the fixed text buffer that hotspot names, states and element names are read into.
constexpr std::int32_t kNameLength = 15;
// Indexed by the selector minus 1. KBHACT moves the selector on before it hands out a point, so a
// label belongs to the selector left behind: 2 after the t/2 point, 3 after the 3t/2 point, 1
// after the hotspot point.
constexpr std::string_view kPointLabels[] = {"Hots", "t1/2", "t3/2"};

// Position of the walk between calls of KBHACT. Which point of the current hotspot comes next is
// kept apart, in HotspotSelector of the run state. The one instance is static, so two walks cannot
// be interleaved.
struct WalkState {
    bool started = false;
    std::int32_t current = db::JNOADR;
    std::int32_t ordinal = 0;
    std::int32_t active = 0;
    std::int32_t table = 0;
    std::int32_t nme = 0, sta = 0, eli = 0, elj = 0, elh = 0;
};
WalkState& Walk() {
    static WalkState walk;
    return walk;
}

// A field number of 0 or less skips the read and gives blanks, which match neither ACTIVE nor
// INACTIVE.
std::string TextOf(std::int32_t table, std::int32_t record, std::int32_t field) {
    std::string text(kNameLength, ' ');
    std::int32_t len = kNameLength;
    if (field > 0) db::DSCHR1(db::JGET, table, record, field, text, len);
    return text;
}

void Refuse(std::string_view reason) {
    support::MSGPUT(" ");
    support::MSGUSE(0);
    support::MSGPUT("Cannot Execute Hotspot Fatigue Check.");
    support::MSGADD(1, reason);
    support::MSGUSE(1);
}

void LookUpFields(WalkState& w) {
    // Cleared so that a table number of an earlier model is not carried into the lookups.
    w.table = 0;
    w.nme = db::LookUpFieldId("HOT.NME", w.table);
    w.sta = db::LookUpFieldId("HOT.STA", w.table);
    w.eli = db::LookUpFieldId("HOT.ELI", w.table);
    w.elj = db::LookUpFieldId("HOT.ELJ", w.table);
    w.elh = db::LookUpFieldId("HOT.ELH", w.table);
}

}  // namespace

std::string_view HotspotPointLabel(std::int32_t selector) {
    return selector >= 1 && selector <= 3 ? kPointLabels[selector - 1] : std::string_view();
}

void HotspotWalkReset() { Walk() = WalkState{}; }
std::int32_t HotspotWalkActiveCount() { return Walk().active; }

// Counts with the same test KBHACT uses to step on, and touches neither the walk nor the selector,
// so it can be called in the middle of a walk. A counted hotspot stands for three points.
std::int32_t HotspotWalkLength() {
    std::int32_t saved = 0, st = 0;
    db::GETDIR(saved);
    db::SETDIR(2, st);
    std::int32_t table = 0, walked = 0;
    const std::int32_t sta = db::LookUpFieldId("HOT.STA", table);
    if (table > 0 && sta > 0) {
        for (std::int32_t r = db::JNOADR;;) {
            // The address is both input and output: JNOADR going in asks for the first record,
            // JNOADR coming out means the end.
            db::DSADAD(table, db::JALLNX, r);
            if (r == db::JNOADR) break;
            if (support::TrimBlank(TextOf(table, r, sta)) != "INACTIVE") ++walked;
        }
    }
    db::SETDIR(saved, st);
    return walked;
}

// A member of -1 on entry starts a walk; -1 on return together with hotRecord -1 ends it. With A
// and C active and B inactive, six calls give A, A, A, C, C, C with ordinals 1, 1, 1, 2, 2, 2, and
// the seventh ends the walk. The status is written only on a refusal (-1) or an unknown element
// (-2), so the caller must set it beforehand.
void KBHACT(std::int32_t& member, std::string& name, std::int32_t& hotRecord, std::int32_t& ordinal,
            std::int32_t& status) {
    WalkState& w = Walk();
    RunState& run = TheRunState();
    std::int32_t saved = 0, st = 0;
    db::GETDIR(saved);
    db::SETDIR(2, st);
    auto restore = [&] { db::SETDIR(saved, st); };
    if (!w.started) {
        w = WalkState{};
        w.started = true;
        // A fresh walk must begin at a t/2 point, whatever selector an earlier run left.
        run.HotspotSelector = 1;
    }
    // The fields of the current model, looked up again at the start of every walk.
    if (member == -1 || w.table <= 0) LookUpFields(w);

    // 2. Hotspots present.
    std::int32_t records = 0;
    if (w.table > 0 && w.nme > 0) db::DSNREC(w.table, records);
    if (records <= 0) {
        Refuse("NO Hotpots are present!!!");
        status = -1;
        return restore();
    }
    // 3. At the start of a walk: at least one active.
    if (member == -1) {
        std::int32_t active = 0;
        for (std::int32_t r = db::JNOADR;;) {
            db::DSADAD(w.table, db::JALLNX, r);
            if (r == db::JNOADR) break;
            if (support::TrimBlank(TextOf(w.table, r, w.sta)) == "ACTIVE") ++active;
        }
        if (active == 0) {
            Refuse("NO Hotpots are active!!!");
            status = -1;
            return restore();
        }
        w.current = db::JNOADR;
        w.ordinal = 0;
        w.active = active;
        if (run.HotspotSelector < 1 || run.HotspotSelector > 3) run.HotspotSelector = 1;
    }

    // 4. The next point.
    std::int32_t field = 0;
    // Selectors 2 and 3 stay on the current record; the default case steps to the next one.
    switch (run.HotspotSelector) {
        case 2:
            field = w.elj;
            run.HotspotSelector = 3;
            break;
        case 3:
            field = w.elh;
            run.HotspotSelector = 1;
            break;
        default: {
            std::int32_t r = w.current;
            for (;;) {
                db::DSADAD(w.table, db::JALLNX, r);
                if (r == db::JNOADR || support::TrimBlank(TextOf(w.table, r, w.sta)) != "INACTIVE") break;
            }
            if (r == db::JNOADR) {
                // The position is cleared for a new walk, while the active count stays readable
                // through HotspotWalkActiveCount.
                member = -1;
                hotRecord = -1;
                w.current = db::JNOADR;
                w.ordinal = 0;
                ordinal = 0;
                run.HotspotSelector = 1;
                return restore();
            }
            w.current = r;
            ++w.ordinal;
            field = w.eli;
            run.HotspotSelector = 2;
            break;
        }
    }
    // A selector of 3 or 1 in a walk that has no current hotspot (the caller changed it) gives
    // the t/2 point of the next hotspot instead.
    if (w.current == db::JNOADR) {
        run.HotspotSelector = 1;
        // With the selector at 1 the repeated call either finds a hotspot or ends the walk, so it
        // goes no deeper than this.
        return KBHACT(member, name, hotRecord, ordinal, status);
    }
    hotRecord = w.current;
    ordinal = w.ordinal;
    name = TextOf(w.table, w.current, w.nme);
    const std::string element = TextOf(w.table, w.current, field);
    run.HotspotName = element;

    // 5. The member of the element.
    std::int32_t directory = 0, address = db::JNOADR, found = 0;
    GNCADR("MEM", element.substr(0, 8), directory, address, found);
    db::SETDIR(2, st);
    if (found != 0 || address == db::JNOADR) {
        member = -1;
        support::MSGPUT("Hotspot $$$$$$$$$$$$$$$ point $$$$: element $$$$$$$$ is not in the model.");
        support::MSGITX(name);
        support::MSGITX(HotspotPointLabel(run.HotspotSelector));
        support::MSGITX(element.substr(0, 8));
        support::MSGUSE(2);
        status = -2;
        return restore();
    }
    member = address;
    restore();
}

}  // namespace kalbro::fatigue
