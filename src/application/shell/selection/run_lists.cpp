/*
 * Lists, counts, restores and deletes the analysis runs kept as RUN records in directory 2 of the
 * model database. KBRLST and KBNRUN walk the same records and share Facts and Selected, so a kind
 * means the same in both. KBLRUN copies the long-term part of the current run's saved state into
 * the run state, but only after the whole save has proved complete. KBDRUN removes a run together
 * with the records that depend on it and then moves the current run on if needed. The functions
 * switch directories while they work, and a DirectoryNote restores the caller's directory on every
 * way out.
 */
#include "application/shell/selection/run_lists.h"

#include <algorithm>
#include <array>
#include <new>

#include "application/shell/settings/command_start.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "fatigue/check/run_record.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/result_space.h"
#include "fatigue/results/run_state.h"
#include "fatigue/results/run_state_slots.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::application {

namespace {

namespace db = kalbro::database;

// Slots count from 1, so the array index is the slot less one: slot 10 is element 9.
constexpr std::int32_t kPartResultsSlot = 10;
constexpr std::int32_t kLongTermSlot = 91;

// The directory current on entry, made current again when the bracket ends.
class DirectoryNote {
public:
    // Must be created before the first SETDIR of a function, otherwise it would note the directory
    // that the function itself has chosen.
    DirectoryNote() { db::GETDIR(noted_); }
    ~DirectoryNote() {
        std::int32_t st = 0;
        // Nothing is restored when no directory was noted. The status is dropped, as a destructor
        // has no way to return it.
        if (noted_ > 0) db::SETDIR(noted_, st);
    }
    // A copy would restore the directory a second time, at the end of its own scope.
    DirectoryNote(const DirectoryNote&) = delete;
    DirectoryNote& operator=(const DirectoryNote&) = delete;

private:
    std::int32_t noted_ = 0;
};

// Field numbers of the RUN table. Zero or less means that the field is not there; Text returns
// blanks for it, and Facts then leaves the run unsaved.
struct RunFields {
    std::int32_t table = 0, nam = 0, chk = 0, irz = 0, lrs = 0, status = 0;
};

// The RUN fields in the current directory; status that of the name lookup.
RunFields Fields() {
    RunFields f;
    std::int32_t kind = 0, t = 0;
    db::DSIDNM("RUN.NAM", f.table, f.nam, kind, f.status);
    if (f.status != 0 || f.table <= 0) {
        // A lookup that reports success but gives no table still has to count as a failure,
        // because callers test only the status before they use the table.
        if (f.status == 0) f.status = 1;
        return f;
    }
    f.chk = db::LookUpFieldId("RUN.CHK", t);
    f.irz = db::LookUpFieldId("RUN.IRZ", t);
    f.lrs = db::LookUpFieldId("RUN.LRS", t);
    return f;
}

std::string Text(std::int32_t table, std::int32_t record, std::int32_t field, std::int32_t length) {
    std::string t(static_cast<std::size_t>(length), ' ');
    if (field <= 0) return t;
    std::int32_t len = length;
    db::DSCHR1(db::JGET, table, record, field, t, len);
    return t;
}

// Run names can be stored with leading blanks; the lists give them left-adjusted in 8 characters.
std::string LeftAdjusted(std::string name) {
    name = support::PadBlank(name, 8);
    support::TXEDIT(name, "Left");
    return name;
}

// What the run lists test of one run.
struct RunFacts {
    std::string name;
    bool element = false, hotspot = false, saved = false, longTerm = false;
};

// The stored elements of a field of the record.
std::int32_t Stored(std::int32_t table, std::int32_t record, std::int32_t field) {
    std::int32_t n1 = 0, n2 = 0, l1 = 0, l2 = 0;
    db::DSFLDL(table, record, field, n1, n2, l1, l2);
    return std::max(0, n2);
}

// Gathers the facts in one pass over the record. The long-term flag costs a further read of
// RUN.IRZ, so it is worked out only on request and otherwise stays false.
RunFacts Facts(const RunFields& f, std::int32_t record, bool longTerm) {
    RunFacts r;
    r.name = LeftAdjusted(Text(f.table, record, f.nam, 8));
    const std::string check = Text(f.table, record, f.chk, 8);
    r.element = check.rfind("ELEMENT", 0) == 0;
    r.hotspot = check.rfind("HOTSPOT", 0) == 0;
    if (f.lrs <= 0) return r;
    std::array<std::int32_t, fatigue::kSavedLogicals> lrs{};
    // A 1 means "not set" for these logicals, so elements that the record does not hold read as
    // not set, while zeros would make them look set.
    lrs.fill(1);
    const std::int32_t stored = std::min(Stored(f.table, record, f.lrs), fatigue::kSavedLogicals);
    std::int32_t n = 0;
    if (stored > 0) db::DSIAR1(db::JGET, f.table, record, f.lrs, lrs, stored, n);
    n = std::clamp(n, 0, stored);
    r.saved = n >= kPartResultsSlot && lrs[kPartResultsSlot - 1] != 1;
    if (longTerm && r.saved && f.irz > 0) {
        // Element 91 is read only within the length the record gives its logicals.
        std::array<std::int32_t, 4> sizes{};
        std::int32_t got = 0;
        db::DSIAR1(db::JGET, f.table, record, f.irz, sizes, 4, got);
        // The third size is the length of the logicals. If it says 90, slot 91 does not count even
        // when the field has room for it, and the run is not long-term.
        const std::int32_t length = got >= 3 ? std::min(sizes[2], n) : 0;
        r.longTerm = length >= kLongTermSlot && lrs[kLongTermSlot - 1] == 0;
    }
    return r;
}

// Has to name the same kinds for which Selected tests longTerm. A kind missing here would never
// find a run, because Facts would leave that flag false.
bool LongTermKind(std::string_view kind) { return kind == "SEr" || kind == "SEt" || kind == "SHt"; }

// An unknown kind selects nothing, so KBRLST then returns a count of 0 with status 0.
bool Selected(std::string_view kind, const RunFacts& r) {
    if (kind == "Exe") return true;
    if (kind == "SEx") return r.saved;
    if (kind == "SEr") return r.saved && r.longTerm;
    if (kind == "Ele") return r.element;
    if (kind == "SEl") return r.element && r.saved;
    if (kind == "SEt") return r.element && r.saved && r.longTerm;
    if (kind == "Hot") return r.hotspot;
    if (kind == "SHo") return r.hotspot && r.saved;
    if (kind == "SHt") return r.hotspot && r.saved && r.longTerm;
    return false;
}

void AllocationFailure() {
    support::MSGPUT(" ");
    support::MSGPUT("Error in dynamic allocation of arrays. Subroutine");
    support::MSGADD(1, "Kbclst");
    support::MSGUSE(4);
}

// Null until SetPartResultDeleter has been called; KBDRUN then uses fatigue::KBDSDL.
PartResultDeleter& Deleter() {
    static PartResultDeleter deleter = nullptr;
    return deleter;
}

// The record of the run stored last, and its name; JNOADR and blank when there is none.
std::int32_t LastRun(const RunFields& f, std::string& name) {
    std::int32_t record = db::JNOADR;
    db::DSADAD(f.table, db::JALLPV, record);
    name = record == db::JNOADR ? std::string(8, ' ') : Text(f.table, record, f.nam, 8);
    return record;
}

}  // namespace

// Status 1 means that no superelement directory is open, and `names` is then left as it was.
// Status 2 means that memory ran out; any other value comes from the RUN field lookup. The count
// never exceeds the capacity.
void KBRLST(std::string_view kind, std::int32_t capacity, std::int32_t& count, std::vector<std::string>& names,
            std::int32_t& status) {
    status = 0;
    count = 0;
    if (!SuperelementDirectoryOpen()) {
        status = 1;
        return;
    }
    const DirectoryNote note;
    std::vector<std::string> selected;
    try {
        // Sized before the lookup, so that a failing lookup leaves blank names and not those of an
        // earlier call.
        names.assign(static_cast<std::size_t>(std::max(capacity, 0)), std::string(8, ' '));
        std::int32_t st = 0;
        db::SETDIR(2, st);
        const RunFields f = Fields();
        if (f.status != 0) {
            status = f.status;
            return;
        }
        std::int32_t n = 0;
        db::DSNREC(f.table, n);
        selected.reserve(static_cast<std::size_t>(std::max(n, 0)));
        const bool longTerm = LongTermKind(kind);
        for (std::int32_t record = db::JNOADR;;) {
            db::DSADAD(f.table, db::JALLNX, record);
            if (record == db::JNOADR) break;
            RunFacts r = Facts(f, record, longTerm);
            // The name may be moved out here because Selected has already finished with the facts.
            if (Selected(kind, r)) selected.push_back(std::move(r.name));
        }
    } catch (const std::bad_alloc&) {
        AllocationFailure();
        status = 2;
        return;
    }
    // The run stored last first.
    const std::size_t room = names.size();
    // Records come in storage order, so the result is read from the back. With 5 selected runs and
    // room for 3, the entries are runs 5, 4 and 3; the two oldest are left out without a message.
    for (std::size_t k = 0; k < selected.size() && k < room; ++k) names[k] = selected[selected.size() - 1 - k];
    count = static_cast<std::int32_t>(std::min(selected.size(), room));
}

void KBNRUN(std::string_view kind, std::int32_t& count, std::int32_t& status) {
    status = 0;
    count = 0;
    static constexpr std::string_view kCounted[] = {"Exe", "SEx", "Ele", "SEl", "Hot", "SHo"};
    // The long-term kinds are not counted here. They return 0 with status 0, like an unknown kind,
    // even when no directory is open, which is why Facts can be called below without the long-term
    // test.
    if (std::find(std::begin(kCounted), std::end(kCounted), kind) == std::end(kCounted)) return;
    if (!SuperelementDirectoryOpen()) {
        status = 1;
        return;
    }
    const DirectoryNote note;
    std::int32_t st = 0;
    db::SETDIR(2, st);
    const RunFields f = Fields();
    if (f.status != 0) {
        status = f.status;
        return;
    }
    for (std::int32_t record = db::JNOADR;;) {
        db::DSADAD(f.table, db::JALLNX, record);
        if (record == db::JNOADR) break;
        if (Selected(kind, Facts(f, record, false))) ++count;
    }
}

namespace {

// The slot row of the run-state save that holds the named item.
const fatigue::SavedSlot* Row(std::string_view item) {
    // Finds slots by their name text, so renaming an item in the slot table makes Row return null,
    // and KBLRUN then returns without loading anything.
    for (const fatigue::SavedSlot& s : fatigue::SavedSlots())
        if (s.name == item) return &s;
    return nullptr;
}

void Incomplete(const std::string& run) {
    support::MSGPUT("Run state of run $$$$$$$$ is incomplete");
    support::MSGITX(support::PadBlank(run, 8));
    support::MSGUSE(1);
}

}  // namespace

// Any mode but "GET", no current run, a missing field or an address that is no RUN record leaves
// the run state alone with status 0. Status -1 reports an incomplete save, -6 a failed allocation.
void KBLRUN(std::string_view mode, std::int32_t& status) {
    status = 0;
    if (mode != "GET") return;
    fatigue::ApplicationState& app = fatigue::TheApplicationState();
    fatigue::RunState& rs = fatigue::TheRunState();
    const std::int32_t address = app.currentRunAddress;
    if (address <= 0 || !SuperelementDirectoryOpen()) return;
    const DirectoryNote note;
    std::int32_t st = 0;
    db::SETDIR(2, st);
    std::int32_t table = 0, t = 0;
    const std::int32_t irz = db::LookUpFieldId("RUN.IRZ", table);
    const std::int32_t irs = db::LookUpFieldId("RUN.IRS", t), rrs = db::LookUpFieldId("RUN.RRS", t),
                       lrs = db::LookUpFieldId("RUN.LRS", t), trs = db::LookUpFieldId("RUN.TRS", t);
    if (table <= 0 || irz <= 0 || irs <= 0 || rrs <= 0 || lrs <= 0 || trs <= 0 || !db::DSRECQ(address, table)) return;
    const fatigue::SavedSlot* count = Row("long-term component count");
    const fatigue::SavedSlot* mark = Row("state layout mark");
    const fatigue::SavedSlot* settings = Row("long-term settings");
    const fatigue::SavedSlot* value = Row("long-term run value");
    const fatigue::SavedSlot* saved = Row("part results saved");
    const fatigue::SavedSlot* flag = Row("long-term run flag");
    const fatigue::SavedSlot* holds = Row("holds long-term results");
    const fatigue::SavedSlot* names = Row("component names");
    if (!count || !mark || !settings || !value || !saved || !flag || !holds || !names) return;

    std::array<std::int32_t, 4> sizes{};
    std::int32_t n = 0;
    // RUN.IRZ holds four lengths in the order integers, reals, logicals, texts. Unless all four
    // are read, none of the arrays is loaded and the save counts as incomplete.
    db::DSIAR1(db::JGET, table, address, irz, sizes, 4, n);
    std::vector<std::int32_t> integers;
    try {
        integers.assign(static_cast<std::size_t>(std::clamp(sizes[0], 1, fatigue::kSavedIntegers)), 0);
    } catch (const std::bad_alloc&) {
        support::MSGPUT("/KBLRUN/ ERROR IN MEMORY ALLOCATION");
        support::MSGPUT(" ");
        support::MSGUSE(4);
        status = -6;
        return;
    }
    const std::int32_t ni = std::min(sizes[0], Stored(table, address, irs));
    std::int32_t got = 0;
    if (n == 4 && ni > 0) db::DSIAR1(db::JGET, table, address, irs, integers, ni, got);
    const std::int32_t integerCount = std::clamp(got, 0, ni);
    // The long-term settings start after the position that the layout word gives.
    const std::int32_t start = integerCount >= mark->slot ? integers[static_cast<std::size_t>(mark->slot - 1)] : -1;
    std::array<float, fatigue::kSavedReals> reals{};
    std::array<std::int32_t, fatigue::kSavedLogicals> logicals{};
    // Logicals that are not read stay at 1, which means false in the assignments below.
    logicals.fill(1);
    std::string texts(static_cast<std::size_t>(fatigue::kSavedTexts) * fatigue::kSavedTextLength, ' ');
    std::int32_t nr = 0, nl = 0, nt = 0, len = fatigue::kSavedTextLength;
    if (n == 4) {
        // Each length is the smallest of what the record declares, what the field stores and what
        // the local array can take, so a longer save is cut to this layout.
        const std::int32_t r = std::clamp(std::min(sizes[1], Stored(table, address, rrs)), 0, fatigue::kSavedReals);
        const std::int32_t l = std::clamp(std::min(sizes[2], Stored(table, address, lrs)), 0, fatigue::kSavedLogicals);
        const std::int32_t x = std::clamp(std::min(sizes[3], Stored(table, address, trs)), 0, fatigue::kSavedTexts);
        if (r > 0) db::DSRAR1(db::JGET, table, address, rrs, reals, r, nr);
        if (l > 0) db::DSIAR1(db::JGET, table, address, lrs, logicals, l, nl);
        if (x > 0)
            db::DSCAR1(db::JGET, table, address, trs,
                       {std::span<char>(texts), static_cast<std::size_t>(fatigue::kSavedTextLength)}, x, nt, len);
        nr = std::clamp(nr, 0, r);
        nl = std::clamp(nl, 0, l);
        nt = std::clamp(nt, 0, x);
    }
    // Every slot used below is checked here, and the copying relies on that without further tests.
    // The settings must begin after the layout word and end within the integers read; names from
    // slot 5 on with a count of 4 need at least 8 texts.
    const bool complete = n == 4 && integerCount >= count->slot && start >= mark->slot && start >= 0 &&
                          start + settings->count <= integerCount && nr >= value->slot &&
                          nl >= std::max({saved->slot, flag->slot, holds->slot}) &&
                          nt >= names->slot + names->count - 1;
    if (!complete) {
        status = -1;
        Incomplete(app.currentRunName);
        return;
    }
    // From here on nothing can fail, so the run state is either updated as a whole or, after any
    // earlier return, not touched at all.
    rs.SaveSizes = sizes;
    rs.LongTermComponentCount = integers[static_cast<std::size_t>(count->slot - 1)];
    for (std::int32_t k = 0; k < settings->count; ++k)
        rs.LongTermSettings[static_cast<std::size_t>(k)] = integers[static_cast<std::size_t>(start + k)];
    rs.LongTermRunValue = reals[static_cast<std::size_t>(value->slot - 1)];
    rs.SaveResultsFlag = logicals[static_cast<std::size_t>(saved->slot - 1)] != 1;
    rs.LongTermRunFlag = logicals[static_cast<std::size_t>(flag->slot - 1)] == 0;
    rs.HoldsLongTermResults = logicals[static_cast<std::size_t>(holds->slot - 1)] == 0;
    for (std::int32_t k = 0; k < names->count && k < static_cast<std::int32_t>(rs.ComponentNames.size()); ++k) {
        // The texts lie end to end in one string with a fixed length each, so the slot is turned
        // into a character offset. Only the first 3 characters of each text are taken.
        const std::size_t at = static_cast<std::size_t>(names->slot - 1 + k) * fatigue::kSavedTextLength;
        rs.ComponentNames[static_cast<std::size_t>(k)] = texts.substr(at, 3);
    }
}

// Passing null brings back the built-in deletion.
void SetPartResultDeleter(PartResultDeleter deleter) { Deleter() = deleter; }

// Deletes the dependent records first and the RUN record last, since the steps between need its
// address and its logicals. An unknown run, or one whose type is not FATIGUE, leaves everything in
// place with status 0; a nonzero status comes from EFCKSE and stops the deletion before it starts.
void KBDRUN(std::string_view name, std::int32_t& status) {
    status = 0;
    if (!SuperelementDirectoryOpen()) return;
    const DirectoryNote note;
    std::int32_t st = 0;
    db::SETDIR(2, st);
    environment::EFCKSE(status);
    if (status != 0) return;
    const RunFields f = Fields();
    if (f.status != 0) return;
    std::int32_t t = 0;
    const std::int32_t useRun = db::LookUpFieldId("USE.RUN", t);
    std::int32_t useTable = 0;
    const std::int32_t useInt = db::LookUpFieldId("USE.INT", useTable);
    std::int32_t setTable = 0, setName = 0;
    // A failed lookup resets the table number, which is what step 4 tests before it searches for a
    // set.
    if (!db::LookUpField("SET.NAM", setTable, setName)) setTable = 0;

    // The run by its right-justified name; a deletion keeps the session key of the model.
    std::string run = support::PadBlank(support::TrimBlank(name), 8), description(72, ' '), code(20, ' '),
                type(16, ' '), loadset(16, ' ');
    float usage = 0.0f;
    std::int32_t address = db::JNOADR;
    fatigue::ApplicationState& app = fatigue::TheApplicationState();
    const std::int32_t key = app.modelKey;
    fatigue::GCRUNT("GET", run, description, code, type, loadset, usage, address);
    app.modelKey = key;
    if (address == db::JNOADR || support::TrimBlank(type) != "FATIGUE") return;
    // Directory 2 is selected again after each call or step that may have changed it, because the
    // table and field numbers found above belong to it.
    db::SETDIR(2, st);

    // 1. The run's USE records, from the last position of the usage order to the first.
    std::int32_t uses = 0;
    if (useTable > 0 && useInt > 0 && useRun > 0) db::DSNREC(useTable, uses);
    if (uses > 0) {
        db::DSSORT(useTable, useInt, db::JFORWD, db::JSTON);
        // Going downwards keeps the positions still to be visited below the one just deleted. If
        // the order closes up after a deletion, an upward walk would skip the record that moves
        // into the gap.
        for (std::int32_t position = uses; position >= 1; --position) {
            std::int32_t record = db::JNOADR, owner = 0;
            db::DSADIX(useTable, useInt, db::JFORWD, position, record);
            if (record == db::JNOADR) continue;
            db::DSINT1(db::JGET, useTable, record, useRun, owner);
            if (owner == address) db::DSRECD(useTable, record, st);
        }
    }
    // 2. The part results, when the run saved them.
    if (f.lrs > 0 && Stored(f.table, address, f.lrs) >= kPartResultsSlot) {
        std::array<std::int32_t, kPartResultsSlot> lrs{};
        std::int32_t n = 0;
        db::DSIAR1(db::JGET, f.table, address, f.lrs, lrs, kPartResultsSlot, n);
        if (n >= kPartResultsSlot && lrs[kPartResultsSlot - 1] == 0) {
            std::int32_t deleted = 0;
            // An installed deleter replaces fatigue::KBDSDL; the two are never both called.
            if (Deleter() != nullptr)
                Deleter()(address, deleted);
            else
                fatigue::KBDSDL(address, deleted);
            db::SETDIR(2, st);
        }
    }
    // 3. The run's sea environment in the common directory; a run without one is no failure.
    db::SETDIR(1, st);
    std::int32_t envTable = 0, envName = 0;
    if (db::LookUpField("ENV.NAM", envTable, envName) && envTable > 0) {
        for (;;) {
            // The search starts afresh in each round, since the record found before has just been
            // deleted. The loop ends when no environment of that name is left, so several with the
            // same name all go.
            std::int32_t at = 0, record = db::JNOADR;
            db::DSKEYC(envTable, envName, run, at, record);
            if (record == db::JNOADR) break;
            db::DSRECD(envTable, record, st);
        }
    }
    db::SETDIR(2, st);
    // 4. The first element set of the run's name.
    if (setTable > 0) {
        const std::string_view wanted = support::TrimBlank(run);
        for (std::int32_t record = db::JNOADR;;) {
            db::DSADAD(setTable, db::JALLNX, record);
            if (record == db::JNOADR) break;
            // Both names are compared without their outer blanks, because the run name is padded
            // and may be justified differently from the set name.
            if (support::TrimBlank(Text(setTable, record, setName, 8)) == wanted) {
                db::DSRECD(setTable, record, st);
                // Leaving at once also means that the walk never continues from a record that has
                // been deleted.
                break;
            }
        }
    }
    // 5. The RUN record, and the current run after it.
    db::DSRECD(f.table, address, st);
    fatigue::RunState& rs = fatigue::TheRunState();
    std::string lastName;
    // Looked up only after the deletion; earlier it could return the very run that is being
    // removed.
    const std::int32_t last = LastRun(f, lastName);
    // A match by address or by name is enough. With runs A, B and C and B current, deleting B
    // makes C current, while deleting A leaves B; after the last run has gone, the name is blank
    // and the address -1.
    const bool wasCurrent =
        app.currentRunAddress == address || support::TrimBlank(app.currentRunName) == support::TrimBlank(run);
    if (last == db::JNOADR) {
        app.currentRunName = std::string(8, ' ');
        app.currentRunAddress = -1;
    } else if (wasCurrent) {
        app.currentRunName = lastName;
        app.currentRunAddress = last;
    }
    // Comes after the update of the current run, so that the record address follows to the new
    // one, or to -1 when no run remains.
    if (rs.RunRecordAddress == address) rs.RunRecordAddress = app.currentRunAddress;
}

}  // namespace kalbro::application
