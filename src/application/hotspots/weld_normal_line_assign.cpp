// ASSIGN WELD-NORMAL-LINE and ASSIGN WELD-NORMAL-LINE-METHOD: a line given to the elements of a
// selection or to hotspots (or the use of lines switched off), and the way a check point takes
// its stress from the line's stress sector.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "application/hotspots/hotspot_commands.h"
#include "application/shell/settings/command_start.h"
#include "application/shell/selection/element_selection.h"
#include "application/shell/selection/model_value_lists.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/named_sets.h"
#include "database/settings_store.h"
#include "environment/definitions/tables/table_accessors.h"
#include "fatigue/results/application_state.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/callbacks/callback_registry.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::application {

namespace {

namespace db = kalbro::database;
using support::MSGADD;
using support::MSGAIN;
using support::MSGPUT;
using support::MSGUSE;

constexpr int kNameLength = 15;

// A database field as the pair of table and field number that the record calls below need; zero
// stands for not looked up.
struct Field {
    std::int32_t table = 0, id = 0;
    bool Usable() const { return table > 0 && id > 0; }
};

Field Look(std::string_view name) {
    Field f;
    f.id = db::LookUpFieldId(name, f.table);
    return f;
}

// The result keeps its trailing blanks up to length, so callers trim it before they compare or
// print it.
std::string Text(const Field& f, std::int32_t record, int length) {
    std::string value(static_cast<std::size_t>(length), ' ');
    std::int32_t len = length;
    db::DSCHR1(db::JGET, f.table, record, f.id, value, len);
    return value;
}

// The preset 0 is also the value that the assignment fields hold when no line is given.
std::int32_t Int(const Field& f, std::int32_t record) {
    std::int32_t v = 0;
    db::DSINT1(db::JGET, f.table, record, f.id, v);
    return v;
}

void SetInt(const Field& f, std::int32_t record, std::int32_t value) {
    db::DSINT1(db::JPUT, f.table, record, f.id, value);
}

// Lists the records of the field's table in the order of the walk, each step replacing record by
// the next one. An unknown table gives an empty list. Callers loop over this copy, so they can
// write to the records without a walk being open.
std::vector<std::int32_t> All(const Field& f) {
    std::vector<std::int32_t> records;
    if (f.table <= 0) return records;
    for (std::int32_t record = db::JNOADR;;) {
        db::DSADAD(f.table, db::JALLNX, record);
        if (record <= 0) break;
        records.push_back(record);
    }
    return records;
}

void BlankLine() {
    MSGPUT(" ");
    MSGUSE(0);
}

// Builds one message line from several texts: the first starts the line, the others are appended.
// The blank line is issued on its own at level 0, so it does not take the level of the message.
void Say(std::initializer_list<std::string_view> texts, int level, bool blankFirst = true) {
    if (blankFirst) BlankLine();
    bool first = true;
    for (std::string_view t : texts) {
        if (first)
            MSGPUT(t);
        else
            MSGADD(1, t);
        first = false;
    }
    MSGUSE(level);
}

// Returns an owned string, since the trimmed view points into the local buffer and would dangle. A
// blank choice comes back as empty text and then matches none of the alternatives that the callers
// compare with.
std::string Alternative(std::string_view ident, int& status, int length = 30) {
    std::string value(static_cast<std::size_t>(length), ' ');
    ui::XSGALT(ident, value, status);
    return std::string(support::TrimBlank(value));
}

void Method(int& status) {
    int st = 0;
    const std::string chosen = Alternative("WNLMSwt", st, 25);
    // Any other text, a blank one included, gives method 0.
    const std::int32_t method = chosen == "Area Stress" ? 1 : (chosen == "HWQ-RP-C203_2012" ? 2 : 0);
    // The choice goes both to the state shared in this run and to the settings in the database;
    // the two have to be changed together to stay equal.
    WeldNormalLineUse().method = method;
    db::DACHIC("WELD NORMAL LINE METHOD", method);
    status = 0;
}

// The elements of the selection the name resolves to get the line; the line's earlier element
// assignments go only when the selection has a member.
void ToElements(std::int32_t line, std::string_view lineName, int& status) {
    std::string name(8, ' ');
    int st = 0;
    environment::EFGTRJ("MemNam", name, st);
    std::int32_t selected = 0;
    KBSELR(name, selected);
    // KBSELR's result decides how the members are found: a positive value is the record of a
    // single element, 0 calls for a walk through the selection, and a negative value leaves member
    // without a record and ends in the refusal below.
    const bool walk = selected == 0;
    std::int32_t member = selected > 0 ? selected : db::JNOADR;
    if (walk) db::GSMNXT(member);
    const std::string given(support::TrimBlank(name));
    if (member <= 0) {
        // A walk begun with GSMNXT is ended by GSMEND on this early return too, as it is after the
        // collection.
        if (walk) db::GSMEND();
        status = 1;
        if (given.empty())
            Say({"Element selected does not exists."}, 1);
        else if (given == "DEFAULT")
            Say({"Current element selection is empty."}, 1);
        else
            Say({"Element", given, "does not exists."}, 1);
        return;
    }
    const Field set = Look("WNL.SET"), memWnl = Look("MEM.WNL"), memName = Look("MEM.NAM");
    {
        // The line also keeps the name of the selection it was given to, padded to the 15
        // characters that are written.
        std::string value = support::PadBlank(given, kNameLength);
        std::int32_t len = kNameLength;
        db::DSCHR1(db::JPUT, set.table, line, set.id, value, len);
    }
    // Collect the selection first: clearing the line's old elements does not disturb the walk.
    std::vector<std::int32_t> members;
    while (member > 0) {
        members.push_back(member);
        // A single element was not reached by a walk, so GSMNXT must not be asked for a successor.
        if (!walk) break;
        db::GSMNXT(member);
    }
    if (walk) db::GSMEND();
    // Only elements that hold this line are reset. Those with another line keep it, unless they
    // are in the new selection and are overwritten next.
    for (std::int32_t r : All(memWnl))
        if (Int(memWnl, r) == line) SetInt(memWnl, r, 0);
    // Setting comes after clearing: in the reverse order the loop above would reset the new
    // assignments as well, since they hold the same line number.
    for (std::int32_t m : members) SetInt(memWnl, m, line);
    int kept = 0;
    // Giving a line to elements also turns the use of lines on. A failure to keep the switch
    // becomes the status, but the assignments above stay stored.
    SwitchWeldNormalLines(true, kept);
    if (members.size() == 1) {
        // With one member the element's own name is shown, as the given name may be that of a
        // selection, such as DEFAULT.
        Say({"Assigment of", lineName, "to element", support::TrimBlank(Text(memName, members[0], 8))}, 0, false);
    } else {
        MSGPUT(lineName);
        MSGADD(1, "line assigned to");
        MSGAIN(1, static_cast<int>(members.size()));
        MSGADD(1, "elements in element set");
        MSGADD(1, given);
        MSGUSE(0);
    }
    status = kept;
}

// The named hotspots get the line. The names are read and checked first: a failed read or a
// list of unknown names leaves the line's hotspots as they were.
void ToHotspots(std::int32_t line, std::string_view lineName, int& status) {
    const Field hotName = Look("HOT.NME"), hotWnl = Look("HOT.WNL");
    // These records serve three ends: the size of the name buffer, the lookup of the names and the
    // clearing of old assignments.
    const std::vector<std::int32_t> hotspots = All(hotName);
    if (hotspots.empty()) {
        Say({"Assign Weld Normal Lines to hotspots:", "Hotspot table is empty. Input ignored"}, 1);
        status = 0;
        return;
    }
    const auto capacity = static_cast<int>(hotspots.size());
    // One flat text with 15 characters per name and room for as many names as there are hotspots.
    std::string buffer(hotspots.size() * kNameLength, ' ');
    int n = 0, st = 0;
    ui::XSGTVC("HotNam", buffer, kNameLength, capacity, n, st);
    if (st != 0 && st != 1) {
        Say({"Assign Weld Normal Lines to hotspots:", "The selected hotspots could not be read.", "Input ignored."}, 1);
        status = 1;
        return;
    }
    // Status 1 means that nothing was entered and counts as an empty list. The clamp keeps the
    // loop below inside the buffer, because substr throws when its start lies beyond the end.
    n = st == 1 ? 0 : std::clamp(n, 0, capacity);
    std::vector<std::int32_t> chosen;
    std::vector<std::string> names;
    for (int k = 0; k < n; ++k) {
        // The third name (k = 2) takes the characters 30 to 44. It is brought to upper case and to
        // the left before the comparison, which is exact apart from outer blanks.
        std::string name = buffer.substr(static_cast<std::size_t>(k) * kNameLength, kNameLength);
        support::TXEDIT(name, "Upper");
        support::TXEDIT(name, "Left");
        const std::string trimmed(support::TrimBlank(name));
        if (trimmed.empty()) continue;
        std::int32_t found = db::JNOADR;
        for (std::int32_t r : hotspots)
            if (support::TrimBlank(Text(hotName, r, kNameLength)) == trimmed) {
                found = r;
                break;
            }
        // An unknown name drops out alone; the names after it are still read and used.
        if (found == db::JNOADR) {
            Say({"Assign Weld Normal Lines to hotspots:", "Hotspot", trimmed, "does not exists. Input name ignored"},
                1);
            continue;
        }
        // A name given twice is kept twice. The second write of the same line changes nothing,
        // while the message counts both.
        chosen.push_back(found);
        names.push_back(trimmed);
    }
    if (n == 0 && chosen.empty()) {
        Say({"Assign Weld Normal Lines to hotspots:", "No hotspots have been selected.", "Input ignored."}, 1);
        status = 0;
        return;
    }
    // Names were given but none was usable. The unknown ones have been reported in the loop, so
    // only the status is set here.
    if (chosen.empty()) {
        status = 1;
        return;
    }
    // Nothing has been written up to this point, so the exits above leave earlier assignments
    // alone. Clearing again comes before setting, as for the elements.
    for (std::int32_t r : hotspots)
        if (Int(hotWnl, r) == line) SetInt(hotWnl, r, 0);
    for (std::int32_t r : chosen) SetInt(hotWnl, r, line);
    int kept = 0;
    SwitchWeldNormalLines(true, kept);
    if (chosen.size() == 1) {
        Say({"Weld Normal Line", lineName, "assigned to hotspot", names[0]}, 0, false);
    } else {
        MSGPUT("Weld Normal Line");
        MSGADD(1, lineName);
        MSGADD(1, "assigned to");
        MSGAIN(1, static_cast<int>(chosen.size()));
        MSGADD(1, "hotspots.");
        MSGUSE(0);
    }
    status = kept;
}

// The switch text selects the work: Off, Delete Assignments or On. With another text the routine
// returns and leaves the status as it came.
void Assign(int& status) {
    int st = 0;
    const std::string swt = Alternative("WldnSwt", st);
    // Off leaves the assignments in the records, so switching on later finds them unchanged.
    if (swt == "Off") {
        SwitchWeldNormalLines(false, status);
        return;
    }
    if (swt == "Delete Assignments") {
        // Elements and hotspots hold their line in separate tables, so both are reset to 0 before
        // the use of lines is switched off.
        for (const char* name : {"MEM.WNL", "HOT.WNL"}) {
            const Field f = Look(name);
            for (std::int32_t r : All(f)) SetInt(f, r, 0);
        }
        SwitchWeldNormalLines(false, status);
        return;
    }
    if (swt != "On") return;
    const Field lineName = Look("WNL.NME");
    if (SuperelementRecords("WNL.NME") <= 0) {
        Say({"Assign Weld Normal Line:", "Name list is empty"}, 2, false);
        status = 1;
        return;
    }
    std::string name(kNameLength, ' ');
    ui::XSGTXT("WnlNam", name, st);
    // Status -3 reports a text that was too long and has been cut; the cut name is still tried in
    // the lookup.
    if (st != 0 && st != -3) {
        Say({"Assignment of Weld Normal Line:", "No name selected or erroneous name."}, 2, false);
        status = 1;
        return;
    }
    // CREATE stores the names in upper case and left-justified, so the key must have the same form
    // to match.
    support::TXEDIT(name, "Upper");
    support::TXEDIT(name, "Left");
    const std::string shown(support::TrimBlank(name));
    std::int32_t position = 0, line = db::JNOADR;
    db::DSKEYC(lineName.table, lineName.id, support::PadBlank(shown, kNameLength), position, line);
    if (line <= 0) {
        Say({"The weld normal line", shown, "does not exits. Input ignored"}, 1);
        status = 0;
        return;
    }
    const std::string target = Alternative("EleHotSpc", st);
    if (target == "Element")
        ToElements(line, shown, status);
    else if (target == "Hotspot")
        ToHotspots(line, shown, status);
}

void Update(std::string_view action, int& status) {
    // Kept for the whole program run: the first opening of the dialog shows Current, later ones
    // keep the name already in the field unless it is blank.
    static bool first = true;
    std::string name(8, ' ');
    int st = 0;
    if (action.find("Wld+Nrml+Upd") != std::string_view::npos ||
        action.find("Wld+Nrml+Mem+Upd") != std::string_view::npos) {
        if (first) {
            first = false;
            name = support::RightJustified("Current", 8);
        } else {
            environment::EFGTRJ("MemNam", name, st);
            if (support::TrimBlank(name).empty()) name = support::RightJustified("Current", 8);
        }
    } else if (action.find("Sel+Upd") != std::string_view::npos) {
        name = support::RightJustified("DEFAULT", 8);
    } else if (action.find("+Sho") != std::string_view::npos) {
        // The print routine is found by name at run time. It is called only if it has the
        // signature with text and status and is not empty; otherwise the action does nothing. It
        // gets a copy of the action because the view cannot be written to.
        const support::CallbackRoutine print = ui::KxCbkFindRoutine("KBPRIU");
        std::string text(action);
        if (const auto* routine = std::get_if<support::CallbackTextStatus>(&print); routine != nullptr && *routine)
            (*routine)(text, status);
        return;
    } else {
        environment::EFGTRJ("MemNam", name, st);
        return;
    }
    ui::XSPTXT("MemNam", name, st);
    if (st != 0) {
        MSGPUT("KBWLDA Error from DS");
        MSGUSE(2);
        status = 1;
    }
}

}  // namespace

// The status tells only whether the switch could be kept with the model. Callers pass it on as
// their own result after their other work is done.
void SwitchWeldNormalLines(bool on, int& status) {
    status = 0;
    if (fatigue::SetWeldNormalLineSwitch(on) == 0) return;
    MSGPUT("The weld-normal-line switch could not be kept with the model:");
    MSGADD(1, on ? "it is on" : "it is off");
    MSGADD(1, "for this program run only.");
    MSGUSE(2);
    status = 1;
}

// One state shared by all callers, made on the first call and alive until the program ends, so the
// reference may be kept.
WeldNormalLineState& WeldNormalLineUse() {
    static WeldNormalLineState state;
    return state;
}

void KBWLDA(std::span<char> actionText, int& status) {
    status = 0;
    const std::string action(support::TrimBlank(std::string_view(actionText.data(), actionText.size())));
    // The named object lives until the routine returns, so it spans the whole command. A status it
    // sets ends the command before any input is read.
    SuperelementCommand command(action, status);
    if (status != 0) return;
    // The order of the tests matters: WNL+Met+Acc also contains Acc, so it has to be tested before
    // the general case or the method choice would run as an assignment.
    if (action.find("Upd") != std::string::npos) {
        Update(action, status);
    } else if (action.find("WNL+Met+Acc") != std::string::npos) {
        Method(status);
    } else if (action.find("Acc") == std::string::npos) {
        MSGPUT("KBWLDA Action not implemented:");
        MSGADD(1, action);
        MSGUSE(1);
    } else {
        Assign(status);
    }
}

}  // namespace kalbro::application
