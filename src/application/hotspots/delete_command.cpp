// DELETE RUN, DELETE HOTSPOT and DELETE WELD-NORMAL-LINE: the Delete dialogs of executed runs,
// hotspots and weld normal lines. Deletions take effect at once; names that are not found are
// reported one by one and skipped.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "application/hotspots/hotspot_commands.h"
#include "application/shell/settings/command_start.h"
#include "application/shell/selection/model_value_lists.h"
#include "application/shell/selection/run_lists.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/named_sets.h"
#include "environment/definitions/tables/table_accessors.h"
#include "fatigue/check/capacity_check.h"
#include "fatigue/results/run_state.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/callbacks/callback_registry.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::application {

namespace {

namespace db = kalbro::database;

constexpr int kRunNameLength = 8;
constexpr int kNameLength = 15;
// RUN.HOT is read and written in slices of this many addresses.
constexpr std::int32_t kHotSlice = 1000;

struct Field {
    std::int32_t table = 0;
    std::int32_t id = 0;
    bool Usable() const { return table > 0 && id > 0; }
};

Field Look(std::string_view name) {
    Field f;
    f.id = db::LookUpFieldId(name, f.table);
    return f;
}

std::int32_t Records(const Field& f) {
    std::int32_t n = 0;
    if (f.table > 0) db::DSNREC(f.table, n);
    return std::max(0, n);
}

// The record under the name, blank-padded to the length and justified as the key is stored
// ("Right" for run names, "Left" for hotspot and line names); JNOADR when there is none.
std::int32_t Keyed(const Field& f, std::string_view name, std::size_t length, std::string_view justify = "Left") {
    if (!f.Usable()) return db::JNOADR;
    std::string key = support::PadBlank(support::TrimBlank(name), length);
    support::TXEDIT(key, justify);
    std::int32_t position = 0, record = db::JNOADR;
    db::DSKEYC(f.table, f.id, key, position, record);
    return record;
}

std::string Text(const Field& f, std::int32_t record, std::int32_t length) {
    std::string text(static_cast<std::size_t>(length), ' ');
    std::int32_t len = length;
    db::DSCHR1(db::JGET, f.table, record, f.id, text, len);
    return text;
}

void BlankLine() {
    support::MSGPUT(" ");
    support::MSGUSE(0);
}

void KovaxiError(int st) {
    support::MSGPUT("KBDELU Error from Kovaxi  STATUS: $$$$$$$$");
    support::MSGIIN(st);
    support::MSGUSE(2);
}

void Two(std::string_view first, std::string_view second, int level) {
    support::MSGPUT(first);
    support::MSGADD(1, second);
    support::MSGUSE(level);
}

void AllocationFailure() {
    BlankLine();
    Two("Error in dynamic allocation of arrays. Subroutine", "Kbdelu", 2);
}

// The names of a multi-value list, at most `most` of them, trimmed; false when the read failed.
bool ReadNames(std::string_view key, int length, std::int32_t most, std::vector<std::string>& names, int& st) {
    names.clear();
    st = 0;
    std::string buffer(static_cast<std::size_t>(std::max(1, most) * length), ' ');
    int n = 0;
    ui::XSGTVC(key, buffer, length, std::max(1, most), n, st);
    if (st != 0) return false;
    n = std::clamp(n, 0, most);
    for (int k = 0; k < n; ++k) {
        const std::string_view name = support::TrimBlank(
            std::string_view(buffer).substr(static_cast<std::size_t>(k * length), static_cast<std::size_t>(length)));
        if (!name.empty()) names.emplace_back(name);
    }
    return true;
}

void PutOne(std::string_view key) {
    int st = 0;
    ui::XSPINT(key, 1, st);
}

// Every record of the table whose address field holds `address` (any line when `address` is
// JNOADR) gets 0; the count of records changed.
std::int32_t ClearAddress(const Field& f, std::int32_t address) {
    std::int32_t changed = 0;
    if (!f.Usable()) return 0;
    for (std::int32_t record = db::JNOADR;;) {
        db::DSADAD(f.table, db::JALLNX, record);
        if (record == db::JNOADR) break;
        std::int32_t held = 0;
        db::DSINT1(db::JGET, f.table, record, f.id, held);
        if (held == 0 || (address != db::JNOADR && held != address)) continue;
        std::int32_t none = 0;
        db::DSINT1(db::JPUT, f.table, record, f.id, none);
        ++changed;
    }
    return changed;
}

// Executed runs.
void DeleteRuns(int& status) {
    std::int32_t runs = 0, st = 0;
    KBNRUN("Exe", runs, st);
    if (runs <= 0) {
        Two("Delete executed Run:", "Run name list is empty", 2);
        status = 1;
        return;
    }
    std::vector<std::string> names;
    int xst = 0;
    if (!ReadNames("RunNam", kRunNameLength, runs, names, xst) || names.empty()) {
        Two("Delete Run: Erroneous input.", "Have you selected a Run Name from list?", 2);
        status = 1;
        return;
    }
    const Field runName = Look("RUN.NAM");
    for (const std::string& name : names) {
        if (Keyed(runName, name, kRunNameLength, "Right") == db::JNOADR) {
            BlankLine();
            support::MSGPUT("Run");
            support::MSGADD(1, name);
            support::MSGADD(1, "you are going to delete is not");
            support::MSGADD(1, "found. Please try again.");
            support::MSGPUT("If in doubt use command : PRINT RUN");
            support::MSGADD(1, "or PRINT RUN-OVERVIEW RUNS to see");
            support::MSGADD(1, "all existing runs");
            support::MSGUSE(1);
            continue;
        }
        // The run's usage factors, saved part results, element set and record; the current run
        // moves to the newest one left.
        KBDRUN(support::PadBlank(name, kRunNameLength), st);
        db::SETDIR(2, st);
        PutOne("ExeRuns");
        support::MSGPUT("Run");
        support::MSGADD(1, name);
        support::MSGADD(1, "deleted");
        support::MSGUSE(0);
        fatigue::KBCAPA("del", st);
        db::SETDIR(2, st);
    }
    status = 0;
}

// The runs' lists of checked hotspots lose the address; the list keeps its order and ends with
// zeros where addresses were taken out (readers stop at the first address below 1).
void DropFromRuns(std::int32_t address) {
    const Field runHot = Look("RUN.HOT");
    if (!runHot.Usable()) return;
    for (std::int32_t run = db::JNOADR;;) {
        db::DSADAD(runHot.table, db::JALLNX, run);
        if (run == db::JNOADR) break;
        std::int32_t stored = 0;
        db::DEDYNE(runHot.table, run, runHot.id, stored);
        if (stored <= 0) continue;
        std::vector<std::int32_t> all;
        std::vector<std::int32_t> slice(static_cast<std::size_t>(kHotSlice));
        for (std::int32_t from = 1; from <= stored; from += kHotSlice) {
            std::int32_t n = std::min(kHotSlice, stored - from + 1);
            db::DEDYIA(db::JGET, runHot.table, run, runHot.id, from, n, slice);
            all.insert(all.end(), slice.begin(), slice.begin() + std::clamp(n, 0, kHotSlice));
        }
        const auto kept = std::remove(all.begin(), all.end(), address);
        if (kept == all.end()) continue;
        std::fill(kept, all.end(), 0);
        const std::int32_t total = static_cast<std::int32_t>(all.size());
        for (std::int32_t from = 1; from <= total; from += kHotSlice) {
            std::int32_t n = std::min(kHotSlice, total - from + 1);
            std::vector<std::int32_t> part(all.begin() + (from - 1), all.begin() + (from - 1 + n));
            db::DEDYIA(db::JPUT, runHot.table, run, runHot.id, from, n, part);
        }
    }
}

// Every usage-factor record of the hotspot, walked from the last position of the USE.HOT order
// to the first, so that the positions still to be visited stay valid. The order stays switched
// on, as the run deletion leaves the USE.INT order: switching it off here breaks the key index
// of the run deletion that may follow in the same session.
void DropUsage(std::int32_t address) {
    const Field useHot = Look("USE.HOT");
    const std::int32_t uses = Records(useHot);
    if (!useHot.Usable() || uses <= 0) return;
    db::DSSORT(useHot.table, useHot.id, db::JFORWD, db::JSTON);
    for (std::int32_t position = uses; position >= 1; --position) {
        std::int32_t record = db::JNOADR, owner = 0;
        db::DSADIX(useHot.table, useHot.id, db::JFORWD, position, record);
        if (record == db::JNOADR) continue;
        db::DSINT1(db::JGET, useHot.table, record, useHot.id, owner);
        if (owner == address) db::DEDYRD(useHot.table, record);
    }
}

// What the deletion of named records of one kind says: the name field of the records and the
// list of names to delete; the messages of no record at all and of no name selected; the kind's
// name in the messages; whether a blank line comes before "... is not found.", and the hint
// after it; the text after the name once deleted; the value lists a deletion updates.
struct DeletionTexts {
    std::string_view field, listItem, emptyFirst, emptySecond, inputFirst, inputSecond, kind;
    bool blankBeforeNotFound = false;
    std::array<std::string_view, 4> notFoundHint{};
    std::string_view deleted;
    std::array<std::string_view, 2> lists{};
};

constexpr DeletionTexts kHotspotDeletion{
    "HOT.NME",
    "HotNam",
    "Delete Hotspot:",
    "Hotspot name list is empty",
    "Delete Hotspot: Erroneous input.",
    "Have you selected a Hotspot from list?",
    "Hotspot",
    false,
    {"Use Show button or command", "PRINT RUN-OVERVIEW HOTSPOTS to", "see current available hotspots."},
    "deleted.",
    {"AllHot", "HotLst"}};
constexpr DeletionTexts kLineDeletion{
    "WNL.NME",
    "WNLNam",
    "Delete Weld Normal Line:",
    "Name list is empty",
    "Delete Weld Normal Line:",
    "No name selected or erroneous name",
    "Weld Normal Line",
    true,
    {"Use Show button or command PRINT", "RUN-OVERVIEW WELD-NORMAL-LINES", "to see current available WN", "lines."},
    "and its assignments deleted.",
    {"AllWNLine", "WNLine"}};

// The named records of one kind, each deleted with its references (`before` drops them before the
// record goes, `after` clears them once it has gone); names that are not found are reported one
// by one and skipped.
void DeleteNamed(const DeletionTexts& d, const std::function<void(std::int32_t)>& before,
                 const std::function<void(std::int32_t)>& after, int& status) {
    const Field nameField = Look(d.field);
    const std::int32_t count = Records(nameField);
    if (count <= 0) {
        Two(d.emptyFirst, d.emptySecond, 2);
        status = 1;
        return;
    }
    std::vector<std::string> names;
    int xst = 0;
    if (!ReadNames(d.listItem, kNameLength, count, names, xst) || names.empty()) {
        Two(d.inputFirst, d.inputSecond, 2);
        status = 1;
        return;
    }
    for (std::string name : names) {
        support::TXEDIT(name, "Upper");
        const std::int32_t record = Keyed(nameField, name, kNameLength);
        if (record == db::JNOADR) {
            if (d.blankBeforeNotFound) BlankLine();
            support::MSGPUT(d.kind);
            support::MSGADD(1, name);
            support::MSGADD(1, "you are going to delete is not");
            support::MSGADD(1, "found.");
            support::MSGPUT(d.notFoundHint[0]);
            for (std::size_t k = 1; k < d.notFoundHint.size(); ++k)
                if (!d.notFoundHint[k].empty()) support::MSGADD(1, d.notFoundHint[k]);
            support::MSGUSE(1);
            continue;
        }
        if (before) before(record);
        db::DEDYRD(nameField.table, record);
        PutOne(d.lists[0]);
        PutOne(d.lists[1]);
        support::MSGPUT(d.kind);
        support::MSGADD(1, name);
        support::MSGADD(1, d.deleted);
        support::MSGUSE(0);
        if (after) after(record);
    }
    status = 0;
}

// Hotspots, inactive ones too, with their usage-factor records and their place in the runs.
void DeleteHotspots(int& status) {
    const auto dropReferences = [](std::int32_t record) {
        DropUsage(record);
        DropFromRuns(record);
    };
    DeleteNamed(kHotspotDeletion, dropReferences, {}, status);
}

// Weld normal lines with every reference to them.
void DeleteLines(int& status) {
    const Field memWnl = Look("MEM.WNL"), hotWnl = Look("HOT.WNL");
    const auto clearReferences = [&](std::int32_t record) {
        ClearAddress(memWnl, record);
        ClearAddress(hotWnl, record);
    };
    DeleteNamed(kLineDeletion, {}, clearReferences, status);
}

void ShowHint(std::string_view first, std::string_view second) {
    support::MSGPUT(first);
    support::MSGADD(1, second);
    support::MSGADD(1, "Use 'Show' button to see");
    support::MSGADD(1, "current assignments.");
    support::MSGUSE(0);
}

// "Element": the elements of the named element, set or current selection.
void DropElementAssignments(int& status) {
    std::string name(8, ' ');
    int st = 0;
    environment::EFGTRJ("MemNam", name, st);
    if (st < 0) {
        KovaxiError(st);
        status = 1;
        return;
    }
    const Field memWnl = Look("MEM.WNL"), memName = Look("MEM.NAM");
    // A single member comes back as its record address; a set or selection starts a walk.
    std::int32_t selected = 0, first = db::JNOADR;
    environment::EFMSEL(name, selected);
    const bool walk = selected == 0;
    std::int32_t member = selected > 0 ? selected : db::JNOADR;
    if (walk) db::GSMNXT(member);
    if (member <= 0) {
        if (walk) db::GSMEND();
        BlankLine();
        const std::string_view given = support::TrimBlank(name);
        if (given.empty()) {
            support::MSGPUT("Element selected does not exists.");
        } else if (given == "DEFAULT") {
            support::MSGPUT("Current element selection is empty.");
        } else {
            support::MSGPUT("Element");
            support::MSGADD(1, given);
            support::MSGADD(1, "does not exists.");
        }
        support::MSGUSE(1);
        status = 1;
        return;
    }
    std::int32_t count = 0;
    while (member > 0) {
        if (first == db::JNOADR) first = member;
        std::int32_t none = 0;
        if (memWnl.Usable()) db::DSINT1(db::JPUT, memWnl.table, member, memWnl.id, none);
        ++count;
        if (!walk) break;
        db::GSMNXT(member);
    }
    if (walk) db::GSMEND();
    if (count == 1) {
        const std::string element(support::TrimBlank(memName.Usable() ? Text(memName, first, 8) : name));
        support::MSGPUT("The assignment of Weld Normal Line");
        support::MSGADD(1, "to element");
        support::MSGADD(1, element);
        support::MSGADD(1, "is deleted.");
        support::MSGADD(1, "Use 'Show' button to see");
        support::MSGADD(1, "current assignments.");
        support::MSGUSE(0);
    } else {
        ShowHint("The assigments of Weld Normal Line",
                 "to current selection of " + std::to_string(count) + " elements are deleted.");
    }
    status = 0;
}

// "Hotspot": the named hotspots; unknown names are reported and skipped.
void DropHotspotAssignments(int& status) {
    const Field hotName = Look("HOT.NME"), hotWnl = Look("HOT.WNL");
    const std::int32_t hotspots = Records(hotName);
    if (hotspots <= 0) {
        BlankLine();
        Two("No hotspot is created. Input", "ignored.", 1);
        status = 0;
        return;
    }
    std::vector<std::string> names;
    int st = 0;
    if (!ReadNames("HotNam", kNameLength, hotspots, names, st)) {
        KovaxiError(st);
        status = 1;
        return;
    }
    if (names.empty()) {
        BlankLine();
        support::MSGPUT("Delete Weld Normal Line: Empty list");
        support::MSGPUT(" erroneous name");
        support::MSGUSE(1);
        status = 0;
        return;
    }
    std::int32_t count = 0;
    std::string last;
    for (std::string name : names) {
        support::TXEDIT(name, "Upper");
        const std::int32_t record = Keyed(hotName, name, kNameLength);
        if (record == db::JNOADR) {
            BlankLine();
            support::MSGPUT("Hotspot");
            support::MSGADD(1, name);
            support::MSGADD(1, "does not exists. Input name");
            support::MSGADD(1, "ignored.");
            support::MSGUSE(1);
            continue;
        }
        std::int32_t none = 0;
        if (hotWnl.Usable()) db::DSINT1(db::JPUT, hotWnl.table, record, hotWnl.id, none);
        last = name;
        ++count;
    }
    if (count == 1) {
        support::MSGPUT("The assignment of Weld Normal");
        support::MSGADD(1, "Line to hotspot");
        support::MSGADD(1, last);
        support::MSGADD(1, "is deleted.");
        support::MSGADD(1, "Use 'Show' button to see");
        support::MSGADD(1, "current assignments.");
        support::MSGUSE(0);
    } else if (count > 1) {
        ShowHint("The assigments of Weld Normal",
                 "Line to " + std::to_string(count) + " selected hotspots are deleted.");
    }
    status = 0;
}

// The alternative chosen in the dialog item, trimmed; false (status 1) after a failed read.
bool ReadAlternative(std::string_view key, std::string& alternative, int& status) {
    std::string choice(30, ' ');
    int st = 0;
    ui::XSGALT(key, choice, st);
    if (st != 0) {
        KovaxiError(st);
        status = 1;
        return false;
    }
    alternative = std::string(support::TrimBlank(choice));
    status = 0;
    return true;
}

void DropAssignments(int& status) {
    std::string alternative;
    if (!ReadAlternative("DelAssEleHot", alternative, status)) return;
    if (alternative == "All") {
        ClearAddress(Look("MEM.WNL"), db::JNOADR);
        ClearAddress(Look("HOT.WNL"), db::JNOADR);
        support::MSGPUT("All assigments of Weld Normal Line to");
        support::MSGADD(1, "elements and hotspots are deleted.");
        support::MSGADD(1, "Use 'Show' button to check current");
        support::MSGADD(1, "assignments.");
        support::MSGUSE(0);
        SwitchWeldNormalLines(false, status);
    } else if (alternative == "Element") {
        DropElementAssignments(status);
    } else if (alternative == "Hotspot") {
        DropHotspotAssignments(status);
    }
}

void WeldLines(int& status) {
    std::string alternative;
    if (!ReadAlternative("DelWnlAlt", alternative, status)) return;
    if (alternative == "Delete Line")
        DeleteLines(status);
    else if (alternative == "Delete Assignment")
        DropAssignments(status);
}

// The newest record of the table, JNOADR when it is empty.
std::int32_t Newest(const Field& f) {
    std::int32_t record = db::JNOADR;
    if (f.table > 0) db::DSADAD(f.table, db::JALLPV, record);
    return record;
}

bool& FirstLineUpdate() {
    static bool first = true;
    return first;
}

// Dialog and list updates: they report empty tables and set the element name.
void Update(std::string_view action, int& status) {
    int st = 0;
    status = 0;
    if (action == "Del+Run+Upd") {
        const Field runName = Look("RUN.NAM");
        if (Records(runName) <= 0) {
            support::MSGPUT("No Fatigue Check Results exist.");
            support::MSGUSE(1);
            return;
        }
        // The run chosen in the list (the newest when none is) becomes the current run record.
        std::int32_t runs = 0;
        KBNRUN("Exe", runs, st);
        if (runs <= 0) return;
        std::vector<std::string> names;
        int xst = 0;
        const bool read = ReadNames("RunNam", kRunNameLength, runs, names, xst) && !names.empty();
        const std::int32_t address = read ? Keyed(runName, names.front(), kRunNameLength, "Right") : Newest(runName);
        if (address != db::JNOADR) fatigue::TheRunState().RunRecordAddress = address;
    } else if (action == "Del+Run+Lst+Upd") {
        const std::int32_t newest = Newest(Look("RUN.NAM"));
        fatigue::TheRunState().RunRecordAddress = newest == db::JNOADR ? -1 : newest;
    } else if (action == "Del+Hot+Upd") {
        const Field hotName = Look("HOT.NME");
        if (Records(hotName) <= 0) {
            support::MSGPUT("No Hotspots exist.");
            support::MSGUSE(1);
            return;
        }
        // The hotspot chosen is looked up as the run is; a hotspot record is no run record, so the
        // current run stays as it is.
        std::int32_t hotspots = 0;
        KBFELM("AHt", hotspots, st);
        std::vector<std::string> names;
        int xst = 0;
        if (hotspots > 0 && ReadNames("HotNam", kNameLength, hotspots, names, xst) && !names.empty() &&
            Keyed(hotName, names.front(), kNameLength) == db::JNOADR) {
            support::MSGPUT("Hotspot $$$$$$$$$$$$$$$ does not exist.");
            support::MSGITX(support::PadBlank(names.front(), kNameLength));
            support::MSGUSE(1);
        }
    } else if (action == "Del+Wld+Lst+Upd") {
        // With lines in the list, a blank first name and no line at all: nothing to delete.
        std::int32_t lines = 0;
        KBFELM("AWn", lines, st);
        if (lines <= 0) return;
        std::vector<std::string> names;
        int xst = 0;
        const bool named = ReadNames("WNLNam", kNameLength, lines, names, xst) && !names.empty();
        if (!named && Records(Look("WNL.NME")) <= 0) {
            support::MSGPUT("No Weld Normal Lines exist.");
            support::MSGUSE(1);
            status = 1;
        }
    } else if (action == "Del+Wld+Upd") {
        std::string name(8, ' ');
        if (!FirstLineUpdate()) environment::EFGTRJ("MemNam", name, st);
        FirstLineUpdate() = false;
        if (support::TrimBlank(name).empty()) name = " Current";
        ui::XSPTXT("MemNam", name, st);
        if (st != 0) {
            KovaxiError(st);
            status = 1;
            return;
        }
        const Field lineName = Look("WNL.NME");
        const std::int32_t newest = Newest(lineName);
        if (newest == db::JNOADR || support::TrimBlank(Text(lineName, newest, kNameLength)) == "NONE") {
            support::MSGPUT("No Weld Normal Lines exist.");
            support::MSGUSE(1);
            status = 1;
        }
    } else if (action == "Del+Wld+Mem+Upd") {
        std::string name(8, ' ');
        environment::EFGTRJ("MemNam", name, st);
    } else if (action == "Del+Wld+Sel+Upd") {
        ui::XSPTXT("MemNam", " DEFAULT", st);
        if (st != 0) {
            support::MSGPUT("KBDELU Error from DS");
            support::MSGUSE(2);
            status = 1;
        }
    }
}

bool IsUpdate(std::string_view action) {
    static constexpr std::string_view kUpdates[] = {"Del+Run+Upd",     "Del+Run+Lst+Upd", "Del+Hot+Upd",
                                                    "Del+Hot+Lst+Upd", "Del+Wld+Upd",     "Del+Wld+Lst+Upd",
                                                    "Del+Wld+Mem+Upd", "Del+Wld+Sel+Upd"};
    return std::find(std::begin(kUpdates), std::end(kUpdates), action) != std::end(kUpdates);
}

}  // namespace

void KBDELU(std::span<char> actionText, int& status) {
    status = 0;
    const std::string action(support::TrimBlank(std::string_view(actionText.data(), actionText.size())));
    SuperelementCommand command(action, status);
    if (status != 0) return;
    try {
        if (action == "Del+Run+Acc") {
            DeleteRuns(status);
        } else if (action == "Del+Hot+Acc") {
            DeleteHotspots(status);
        } else if (action == "Del+Wld+Acc") {
            WeldLines(status);
        } else if (action == "Del+Hot+Sho+Upd" || action == "Del+Wld+Sho+Upd") {
            const support::CallbackRoutine print = ui::KxCbkFindRoutine("KBPRIU");
            if (const auto* routine = std::get_if<support::CallbackTextStatus>(&print); routine != nullptr && *routine)
                (*routine)(actionText, status);
        } else if (IsUpdate(action)) {
            Update(action, status);
        } else {
            support::MSGPUT("Callback to KBDELU is illegal. Action code:");
            support::MSGPUT(action);
            support::MSGUSE(3);
            status = 1;
        }
    } catch (const std::bad_alloc&) {
        // Nothing of the selection has been deleted when the name lists cannot be had.
        AllocationFailure();
        status = 1;
    }
}

}  // namespace kalbro::application
