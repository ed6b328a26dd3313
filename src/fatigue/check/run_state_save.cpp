/*
 * Moves the run state between memory and a RUN record in database directory 2. KBRESV transfers
 * the state in either direction, SaveRunItems writes the items under one prefix, and
 * SavedVtfChoices extracts the VTF choices without touching the live state. Each of the three
 * remembers the current directory, switches to 2 and, when the remembered number is positive,
 * switches back on every return path, so callers keep their directory.
 */
#include "fatigue/check/run_state_save.h"

#include <new>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::fatigue {

namespace {

namespace db = kalbro::database;

// Messages of the run-state save.
constexpr std::string_view kAllocationFailed = "/KBRESV/ ERROR IN MEMORY ALLOCATION";
constexpr std::string_view kDamaged = "Damaged run record";
constexpr std::string_view kNotRestored = ": saved state not restored";

// Returns a reference to the one static pointer, so SetSaveAllocationHook can assign through the
// call.
bool (*&AllocationHook())() {
    static bool (*hook)() = nullptr;
    return hook;
}

// Reads the run name from the record for the message; with no name field the name stays blank and
// is shown as an empty string.
void Damaged(std::int32_t table, std::int32_t nam, std::int32_t address) {
    std::string name(8, ' ');
    std::int32_t len = 8;
    if (nam > 0) db::DSCHR1(db::JGET, table, address, nam, name, len);
    support::TXEDIT(name, "Left");
    const auto end = name.find_last_not_of(' ');
    support::MSGPUT(kDamaged);
    support::MSGADD(1, end == std::string::npos ? std::string() : name.substr(0, end + 1));
    support::MSGADD(0, kNotRestored);
    support::MSGUSE(1);
}

}  // namespace

void KBRESV(std::string_view option, std::int32_t address, std::int32_t& status) {
    status = 0;
    std::int32_t saved = 0, st = 0;
    db::GETDIR(saved);
    db::SETDIR(2, st);
    std::int32_t table = 0, records = 0;
    const std::int32_t nam = db::LookUpFieldId("RUN.NAM", table);
    if (table > 0 && nam > 0) db::DSNREC(table, records);
    RunState& rs = TheRunState();
    // Updated before the early return, so the count becomes 0 when the table or its name field is
    // not found.
    rs.RunRecordCount = records;
    if (records == 0 || !db::DSRECQ(address, table)) {
        if (saved > 0) db::SETDIR(saved, st);
        return;
    }
    // Without a hook the allocation counts as possible; a hook returning false takes the same -6
    // path as bad_alloc.
    bool allocated = AllocationHook() == nullptr || AllocationHook()();
    std::vector<std::int32_t> work;
    if (allocated) {
        try {
            work.assign(kSavedIntegers, 0);
        } catch (const std::bad_alloc&) {
            allocated = false;
        }
    }
    if (!allocated) {
        support::MSGPUT(kAllocationFailed);
        support::MSGPUT(" ");
        support::MSGUSE(2);
        status = -6;
        if (saved > 0) db::SETDIR(saved, st);
        return;
    }
    if (option == "PUT" || option == "Put") {
        SavedRunStateWrite(address, rs, TheApplicationState());
    } else if (option == "GET" || option == "Get") {
        // The VTF export choices and their mark are the session's: reading a run back does not
        // change them.
        ApplicationState& app = TheApplicationState();
        // Kept aside because SavedRunStateRead receives the whole application state; put back
        // after success and failure alike.
        const VtfSavedChoices session = app.vtfSaved;
        if (!SavedRunStateRead(address, rs, app)) {
            Damaged(table, nam, address);
            status = -1;
        }
        app.vtfSaved = session;
    }
    if (saved > 0) db::SETDIR(saved, st);
}

bool SavedVtfChoices(std::int32_t address, VtfSavedChoices& choices) {
    std::int32_t saved = 0, st = 0;
    db::GETDIR(saved);
    db::SETDIR(2, st);
    // The read works on copies, so the live run and application state stay as they are.
    RunState run = TheRunState();
    ApplicationState app = TheApplicationState();
    // Cleared first, so the session's choices cannot be returned as the record's.
    app.vtfSaved = VtfSavedChoices{};
    const bool read = st == 0 && SavedRunStateRead(address, run, app);
    if (saved > 0) db::SETDIR(saved, st);
    if (read) choices = app.vtfSaved;
    return read;
}

void SaveRunItems(std::string_view prefix, std::int32_t address, std::int32_t& status) {
    status = 0;
    std::int32_t saved = 0, st = 0;
    db::GETDIR(saved);
    db::SETDIR(2, st);
    if (st != 0 || !SavedRunStateWriteItems(address, TheRunState(), TheApplicationState(), prefix)) status = 1;
    if (saved > 0) db::SETDIR(saved, st);
}

void SetSaveAllocationHook(bool (*hook)()) { AllocationHook() = hook; }

}  // namespace kalbro::fatigue
