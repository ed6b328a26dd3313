/*
 * Walks over joint records chosen by name, with one selection shared by the whole program. EFJSEL
 * sets up the walk, GSJNXT hands out records according to the state left behind, and GSJEND closes
 * it. The state has three forms: an active walk with a set, an active walk with selection 0 over
 * the joint table, and an inactive walk with one joint waiting in the cursor. Since there is one
 * state, a second EFJSEL replaces a walk still running.
 */
#include "frame/joint_walk.h"

#include <string>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/named_sets.h"
#include "environment/definitions/tables/table_accessors.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::frame {

namespace {

using database::JGET;
using database::JNOADR;

void NotDefined() {
    support::MSGPUT("A Selection of Joints is not defined.");
    support::MSGUSE(1);
}

}  // namespace

JointSelection& JNTSEL() {
    static JointSelection state;
    return state;
}

void EFJSEL(std::string_view name, std::int32_t& status) {
    status = 0;
    std::int32_t directory = 0;
    database::GETDIR(directory);
    std::int32_t jntTable = 0, jntName = 0, setTable = 0, setName = 0;
    database::LookUpField("JNT.NAM", jntTable, jntName);
    const bool sets = database::LookUpField("SET.NAM", setTable, setName);
    // Longer names are cut and shorter ones filled with blanks on the right, so a name passed
    // without its leading blanks does not match the keywords below.
    std::string s(name.substr(0, std::min<std::size_t>(8, name.size())));
    s.resize(8, ' ');
    JointSelection& j = JNTSEL();
    auto walkSet = [&](std::int32_t set) {
        // Sorting by joint name before the set is opened gives the walk its name order.
        database::DMSORT(set, directory, 0, jntTable, 2, true, 0, &environment::EFNKEY, jntName);
        database::DMOPEN(set);
        database::DMITYP(set, jntTable);
        j.walkActive = true;
        status = 0;
    };
    if (s == "        " || s == " CURRENT" || s == " Current") {
        // A walk over all joints leaves selection at 0, so a following \" CURRENT\" falls back to
        // the default set, which is then remembered.
        if (j.selection < 1) {
            if (!sets) {
                j.cursor = JNOADR;
                NotDefined();
                status = -1;
                return;
            }
            std::int32_t set = 0;
            bool found = false;
            database::DMFNAM(" DEFAULT", jntTable, set, found);
            if (!found || set < 1) {
                NotDefined();
                status = -1;
                return;
            }
            j.selection = set;
        }
        walkSet(j.selection);
        return;
    }
    if (s == "     ALL" || s == "     All") {
        j.walkActive = true;
        j.cursor = JNOADR;
        j.selection = 0;
        return;
    }
    std::int32_t position = 0, record = JNOADR;
    // A joint is looked for before a set, so it wins when both have the name. The remembered set
    // is kept.
    if (jntTable > 0 && jntName > 0) database::DSKEYC(jntTable, jntName, s, position, record);
    if (record != JNOADR) {
        j.walkActive = false;
        j.cursor = record;
        status = record;
        return;
    }
    std::int32_t set = 0;
    bool found = false;
    if (sets) database::DMFNAM(s, jntTable, set, found);
    if (!found || set < 1) {
        support::MSGPUT("Joint $$$$$$$$ does not exist.");
        support::MSGITX(s);
        support::MSGUSE(1);
        status = -1;
        return;
    }
    j.selection = set;
    walkSet(set);
}

void GSJNXT(std::int32_t& joint) {
    JointSelection& j = JNTSEL();
    if (j.walkActive && j.selection > 0) {
        std::int32_t dir = 0, sub = 0, type = 0;
        joint = JNOADR;
        database::DMNEXT(j.selection, dir, sub, type, joint);
        return;
    }
    if (j.walkActive && j.selection == 0) {
        std::int32_t table = 0, name = 0, key = 0;
        database::LookUpField("JNT.NAM", table, name);
        if (!database::LookUpField("JNT.KEY", table, key)) key = 0;
        if (table <= 0) {
            joint = j.cursor = JNOADR;
            return;
        }
        for (;;) {
            database::DSADAD(table, database::JALLNX, j.cursor);
            if (j.cursor == JNOADR) break;
            std::int32_t k = 0;
            // A negative key marks a deleted joint, which is passed over. Without a key field k
            // stays 0 and the first joint reached is taken.
            if (key > 0) database::DSINT1(JGET, table, j.cursor, key, k);
            if (k >= 0) break;
        }
        joint = j.cursor;
        return;
    }
    // A cursor of 0 is the state before any selection was made.
    if (j.walkActive || j.cursor == 0) {
        NotDefined();
        joint = JNOADR;
        return;
    }
    joint = j.cursor;
    // The single joint is handed out once; the next call finds JNOADR and so reports the end.
    j.cursor = JNOADR;
}

void GSJEND() {
    JointSelection& j = JNTSEL();
    // A single joint opened no set, so there is nothing to close. The selection survives for a
    // later \" CURRENT\".
    if (!j.walkActive) return;
    if (j.selection > 0) database::DMCLOS(j.selection);
    j.walkActive = false;
}

}  // namespace kalbro::frame
