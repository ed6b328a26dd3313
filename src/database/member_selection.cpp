// The member selection: all members of the model, a named set of members, or nothing yet.
// GSMSET fills the member set of a run from a selection text, GSMNXT hands out the next selected
// member and GSMEND ends a walk. The application's selection commands set the state through
// the accessors.
#include <string>

#include "database/database_records.h"
#include "database/named_sets.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::database {
namespace {

struct MemberFields {
    std::int32_t table = 0, nam = 0, key = 0;
};

// Looked up afresh at each use: a model opened later may number its tables differently.
MemberFields LookUp() {
    MemberFields m;
    std::int32_t t = 0;
    m.table = LookUpTable("MEM");
    if (m.table == 0 || LookUpFields({{"MEM.NAM", &m.nam}, {"MEM.KEY", &m.key}}, t) != 0) return MemberFields{};
    return m;
}

void NotDefined() {
    support::MSGPUT("A Selection of Members is not defined.");
    support::MSGUSE(1);
}

// Next member record after `record` in record order whose MEM.KEY is at least 0.
std::int32_t NextMember(const MemberFields& m, std::int32_t record) {
    for (;;) {
        DSADAD(m.table, JALLNX, record);
        if (record == JNOADR) return -1;
        std::int32_t key = -1;
        DSINT1(JGET, m.table, record, m.key, key);
        if (key >= 0) return record;
    }
}

}  // namespace

MemberSelection& MEMSEL() {
    static MemberSelection selection;
    return selection;
}

void MemberSelectionSet(std::int32_t selection) { MEMSEL().selection = selection; }
void MemberSelectionCursor(std::int32_t cursor) { MEMSEL().cursor = cursor; }
void MemberSelectionLoop(bool active) { MEMSEL().loopActive = active; }

void GSMSET(std::string_view selection, std::string_view setName, std::int32_t& status) {
    status = 0;
    std::int32_t directory = 0;
    GETDIR(directory);
    const MemberFields m = LookUp();
    if (m.table <= 0) {
        status = -1;
        return;
    }
    std::int32_t set = -1;
    bool found = false;
    DMFNAM(setName, m.table, set, found);
    MemberSelection& state = MEMSEL();
    if (found) {
        if (set == state.selection) return;
        DMREMT(set, -1, 0, m.table);
    } else {
        set = -1;
        DMNEWS(set);
        if (set == -1) {
            status = -1;
            return;
        }
        DMADDT(set, directory, 0, m.table);
        std::int32_t t = 0, fld = 0, k = 0, st = 0;
        DSIDNM("SET.NAM", t, fld, k, st);
        if (st == 0) {
            std::string name = support::PadBlank(setName, 8);
            std::int32_t len = 8;
            DSCHR1(JPUT, t, set, fld, std::span<char>(name.data(), name.size()), len);
        }
    }
    const std::string text = support::PadBlank(selection, 8);
    if (text == "        " || text == " CURRENT" || text == " Current") {
        if (state.selection > 0) {
            DMUNIO(set, state.selection);
        } else {
            NotDefined();
            status = -1;
        }
        return;
    }
    if (text == "     ALL" || text == "     All") {
        for (std::int32_t record = NextMember(m, -1); record != -1; record = NextMember(m, record))
            DMADDO(set, directory, 0, m.table, record);
        return;
    }
    std::int32_t position = 0, member = JNOADR;
    DSKEYC(m.table, m.nam, text, position, member);
    if (member != JNOADR) {
        DMADDO(set, directory, 0, m.table, member);
        return;
    }
    std::int32_t other = -1;
    bool isSet = false;
    DMFNAM(text, m.table, other, isSet);
    if (isSet) {
        DMUNIO(set, other);
        return;
    }
    support::MSGPUT("Member $$$$$$$$ does not exist.");
    support::MSGITX(text);
    support::MSGUSE(1);
    status = -1;
}

void GSMNXT(std::int32_t& member) {
    MemberSelection& state = MEMSEL();
    if (!state.loopActive) {
        member = state.cursor;
        if (state.cursor != -1) state.cursor = -1;
        return;
    }
    if (state.selection > 0) {
        std::int32_t dir = 0, sub = 0, type = 0;
        DMNEXT(state.selection, dir, sub, type, member);
        return;
    }
    if (state.selection < 0) {
        NotDefined();
        member = -1;
        return;
    }
    const MemberFields m = LookUp();
    member = m.table > 0 ? NextMember(m, state.cursor) : -1;
    state.cursor = member;
}

void GSMEND() {
    MemberSelection& state = MEMSEL();
    if (!state.loopActive) return;
    if (state.selection > 0) {
        DMCLOS(state.selection);
        state.loopActive = false;
    } else if (state.selection == 0) {
        state.loopActive = false;
        state.cursor = -1;
    }
}

}  // namespace kalbro::database
