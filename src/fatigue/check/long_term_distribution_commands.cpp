/*
 * Carries out the dialog actions that define long-term distributions and tie them to the fatigue
 * loads of external loads. Values are read from the dialog first, and records are written only
 * once those reads have succeeded. Creation and assignment work in directory 2, entered through
 * KBDIRE and left through KBDIRX, which must be paired with the same saved directory and switch
 * flag. An assignment first writes the fatigue load record and then links it to its slot in the
 * record of the external load. The print goes through the external load list and joins it with
 * those stored records, showing defaults where a slot has none.
 */
#include "fatigue/check/long_term_distribution_commands.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/definitions/definition_prints.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "fatigue/results/application_state.h"
#include "fatigue/spectral/stress_blocks/check_type_commands.h"
#include "fatigue/spectral/long_term/long_term_distributions.h"
#include "support/messages/callback_messages.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/real_format.h"
#include "support/tables/table_printer.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::fatigue {

namespace db = kalbro::database;

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
// The size is tested first because the unsigned subtraction would wrap for a text shorter than the
// ending.
bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The buffer is blank-filled to the field's length, so callers trim the result before comparing
// it.
std::string Text(std::string_view key, std::size_t length, int& status) {
    std::string t(length, ' ');
    ui::XSGTXT(key, t, status);
    return t;
}

// Stores the dialog by its distribution type. Status 0, or that of the failing step.
void StoreDistribution(int& status) {
    status = 0;
    const std::string name = Text("DstName", 15, status);
    if (status != 0) return;
    const std::string text = Text("DstDescr", 72, status);
    if (status != 0) return;
    const std::string type = Text("DstType", 15, status);
    if (status != 0) return;
    const std::string_view kind = support::TrimBlank(type);
    std::int32_t address = db::JNOADR, st = 0;
    if (kind == "Weibull") {
        float shape = 0.0f;
        ui::XSGREA("WeibH", shape, status);
        if (status != 0) return;
        // The shape has been read by now, so a failing input ends the command before a record is
        // looked up or made for the name.
        KBLTDK(name, address, st);
        if (st > 0 || address == db::JNOADR) {
            // A missing address with status 0 must still count as a failure, hence the 1.
            status = st != 0 ? st : 1;
            return;
        }
        KBLTDP(address, name, text, shape);
    } else if (kind == "Histogram") {
        std::vector<float> x(static_cast<std::size_t>(kMaxHistogramPoints), 0.0f), y(x.size(), 0.0f);
        int nx = 0, ny = 0;
        // A longer column is cut to the capacity with the exchange buffer's message; the points
        // that fit are stored.
        ui::XSGRVC("Xhist", x, kMaxHistogramPoints, nx, status);
        // A non-zero status is accepted only with a full column, which is the cut case; with fewer
        // points it is a real read failure.
        if (status != 0 && nx != kMaxHistogramPoints) return;
        ui::XSGRVC("Yhist", y, kMaxHistogramPoints, ny, status);
        if (status != 0 && ny != kMaxHistogramPoints) return;
        // Drops the status left by an accepted cut, which would otherwise be returned as a failure
        // of the command.
        status = 0;
        // Compared before KBLTDK, so that a refused histogram leaves the table as it was. The
        // counts are those kept after the cut.
        if (nx != ny) {
            support::MSGPUT("Xhist and Yhist must have the same number of values");
            support::MSGUSE(2);
            status = 1;
            return;
        }
        KBLTDK(name, address, st);
        if (st > 0 || address == db::JNOADR) {
            status = st != 0 ? st : 1;
            return;
        }
        // The buffers were sized to the capacity; only the points read may reach the record.
        x.resize(static_cast<std::size_t>(nx));
        y.resize(static_cast<std::size_t>(ny));
        KBLTDQ(address, name, text, x, y);
    }
    ui::XSPINT("LngTrmDst", 1, status);
}

// The list is handed over as one text of 15-character cells without separators: three names of up
// to 15 characters make 45 characters. An empty table makes the list undefined instead. A failure
// of either call is returned as -1.
void FillList(int& status) {
    std::int32_t count = 0;
    KBLTDN(count);
    if (count > 0) {
        std::vector<std::string> names;
        KBLTDL(count, names);
        std::string texts;
        for (const std::string& n : names) texts += support::PadBlank(n, 15);
        int stored = 0;
        ui::XSPTVC("LngTrmDst", texts, 15, static_cast<int>(names.size()), stored, status);
    } else {
        ui::AIUNDF("LngTrmDst", status);
    }
    if (status != 0) status = -1;
}

}  // namespace

// The flag stays false when directory 2 was already current and on each failure, so a caller that
// gets a non-zero status has nothing to restore.
void KBDIRE(std::int32_t& saved, bool& switched, std::int32_t& status) {
    switched = false;
    saved = 0;
    environment::EFCKSE(status);
    if (status != 0) return;
    db::GETDIR(saved);
    if (saved == 2) return;
    std::int32_t st = 0;
    db::SETDIR(2, st);
    if (st != 0) {
        status = 1;
        return;
    }
    switched = true;
}

// After a successful switch back the status keeps the value it came in with, so the caller must
// initialise it. Without a switch it is overwritten with 0, even if it held an error.
void KBDIRX(std::int32_t saved, bool switched, std::int32_t& status) {
    if (!switched) {
        status = 0;
        return;
    }
    std::int32_t st = 0;
    db::SETDIR(saved, st);
    if (st != 0) status = 1;
}

void KBLTDCreate(std::span<char> actionText, int& status) {
    const std::string action(support::TrimBlank(std::string_view(actionText.data(), actionText.size())));
    const bool update = action == "Cre+Lng+Upd";
    // The plus sign may belong to both the prefix and the ending, so "Cre+Lng+Acc" matches as well
    // as a longer action with a part in between.
    const bool accept = StartsWith(action, "Cre+Lng+") && EndsWith(action, "+Acc");
    const bool fill = action == "LngTrmDst+Fil";
    // Leaves the status untouched, since the action belongs to another command.
    if (!update && !accept && !fill) return;
    if (db::ModelDatabaseUnit() <= 0) {
        support::KBCBMS(2, action, "KBLTDCreate");
        status = 1;
        return;
    }
    std::int32_t saved = 0, st = 0;
    bool switched = false;
    KBDIRE(saved, switched, st);
    if (st != 0) {
        status = st;
        return;
    }
    int result = 0;
    if (update) {
        // The value put into the dialog should DAGERC leave the variable as it is.
        float shape = 1.0f;
        db::DAGERC("WEIBULL SHAPE PA", shape);
        ui::XSPREA("WeibH", shape, result);
    } else if (accept) {
        StoreDistribution(result);
    } else {
        FillList(result);
    }
    if (result != 0) {
        // The directory is put back with a status of its own, so that the error of the action is
        // the one returned.
        std::int32_t ignored = 0;
        KBDIRX(saved, switched, ignored);
        // Positive results of update and accept are folded to 1 and negative ones pass through: 4
        // becomes 1, -3 stays -3. A failed list fill gives -1.
        status = accept || update ? (result > 0 ? 1 : result) : -1;
        return;
    }
    std::int32_t restored = 0;
    KBDIRX(saved, switched, restored);
    status = restored;
}

namespace {

// The pointer leads into the external load list and holds only as long as that list is not
// changed. An unknown load gives null, which callers must test.
const ExternalLoadNode* FindLoad(std::int32_t load) {
    for (const ExternalLoadNode& n : ExternalLoadList())
        if (n.load == load) return &n;
    return nullptr;
}

// The fatigue loads of the chosen external load (the first when none is chosen) and the default
// total cycles.
void FillFatigueLoads(int& status) {
    std::int32_t load = 0;
    int got = 0;
    ui::XSGINT("DstExtLoa", load, got);
    const std::vector<ExternalLoadNode>& list = ExternalLoadList();
    // Status 1 from the read is taken as no load chosen. With an empty list there is no first load
    // to fall back on, and the 1 is returned.
    if (got == 1) {
        if (list.empty()) {
            status = got;
            return;
        }
        load = list.front().load;
    }
    const ExternalLoadNode* node = FindLoad(load);
    if (node == nullptr) {
        status = -1;
        return;
    }
    std::string texts;
    int count = 0;
    // A non-zero slot marks a fatigue load the external load has. The names are joined into cells
    // of 5 characters, so with the first and third slots set the text has two cells and the count
    // is 2.
    for (std::size_t i = 0; i < 6; ++i)
        if (node->slots[i] != 0) {
            texts += kFatigueLoadSlots[i];
            ++count;
        }
    int stored = 0;
    status = 0;
    ui::XSPTVC("FatLoa", texts, 5, count, stored, status);
    if (status != 0) return;
    float cycles = 0.0f;
    KBDWNC(cycles);
    ui::XSPREA("N0", cycles, status);
}

// Stores one assignment. Status 0; 1 with the input asked again.
void Assign(int& status) {
    std::int32_t load = 0;
    float cycles = 0.0f;
    int st = 0;
    ui::XSGINT("DstExtLoa", load, st);
    const std::string fatigueLoad = st == 0 ? Text("DstFatLoa", 15, st) : std::string();
    const std::string distributionName = st == 0 ? Text("DstLngTrm", 15, st) : std::string();
    if (st == 0) ui::XSGREA("N0", cycles, st);
    std::int32_t saved = 0, guard = 0;
    bool switched = false;
    std::int32_t distribution = db::JNOADR;
    if (st == 0) {
        KBDIRE(saved, switched, guard);
        if (guard != 0) {
            status = guard;
            return;
        }
        KBLTDF(distributionName, distribution);
    }
    if (st != 0 || distribution == db::JNOADR) {
        // KBDIRE has run only if the inputs were read, so only then is there a directory to put
        // back.
        if (st == 0) KBDIRX(saved, switched, guard);
        ui::AINTRY(1);
        status = 1;
        return;
    }
    // Slots count from 1, with 0 for an unknown name; the arrays of the node and of the stored
    // record are indexed with slot - 1.
    const std::int32_t slot = FatigueLoadSlot(fatigueLoad);
    if (slot == 0) {
        KBDIRX(saved, switched, guard);
        support::MSGPUT("Unknown fatigue load " + std::string(support::TrimBlank(fatigueLoad)));
        support::MSGUSE(2);
        ui::AINTRY(1);
        status = 1;
        return;
    }
    const ExternalLoadNode* node = FindLoad(load);
    // The acceleration factor is not a dialog input: it comes from the external load's own value
    // for the slot, or is 0 when the load is not in the list.
    const float factor = node != nullptr ? node->values[static_cast<std::size_t>(slot - 1)] : 0.0f;
    // One slot of one external load keeps one FLO record: a later assignment rewrites it.
    std::int32_t lcs = db::JNOADR, id = 0, record = db::JNOADR;
    bool found = false;
    std::array<std::int32_t, 6> loads{};
    float ln0 = 0.0f;
    KBLCSK(load, lcs, found);
    // Without a stored record for this external load the six entries stay 0, and the assignment
    // takes the path of a new record.
    if (found) KBLCSG(lcs, id, loads, ln0);
    std::int32_t result = 0;
    if (found && loads[static_cast<std::size_t>(slot - 1)] > 0) {
        record = loads[static_cast<std::size_t>(slot - 1)];
        KBFLOP(record, fatigueLoad, factor, distribution);
    } else {
        KBFLON(fatigueLoad, factor, distribution, record, result);
    }
    // The link comes last because it needs the address of the fatigue load record, whether that
    // was rewritten or newly made. It also stores the total cycles, which the slots of one
    // external load share.
    if (result <= 0 && record != db::JNOADR) KBLCSP(load, record, slot, cycles, result);
    std::int32_t restored = result > 0 ? 1 : 0;
    KBDIRX(saved, switched, restored);
    // The result is tested on its own because KBDIRX sets the other status to 0 when no switch had
    // been made.
    if (result > 0 || restored != 0) {
        ui::AINTRY(1);
        status = 1;
        return;
    }
    status = 0;
}

// The same name defines, opens and deletes the print table, so the three uses must agree.
constexpr std::string_view kAssignmentTable = "ELOASS";

// The outcome of a printer call: false after the failure message or a stop of the user.
bool Printed(std::int32_t st) {
    if (st != 0) {
        environment::ReportPrinterStatus(st);
        return false;
    }
    // The user's stop is asked for only after a successful call, so a printer failure is reported
    // first.
    return !support::PTSTOP();
}

bool PrintText(std::int32_t table, std::string_view line) {
    std::int32_t st = 0;
    support::PTTEXT(table, line, st);
    return Printed(st);
}

// The four values are put into record 1 and the record is written only if all of them went in. The
// column numbers must follow the order of the fields defined in PrintAssignments.
bool PrintRow(std::int32_t table, std::string_view load, std::string_view distribution, std::string_view type,
              float factor) {
    std::int32_t st = 0;
    support::PTPUTT(table, 1, 1, support::TrimBlank(load), st);
    if (st == 0) support::PTPUTT(table, 1, 2, support::TrimBlank(distribution), st);
    if (st == 0) support::PTPUTT(table, 1, 3, support::TrimBlank(type), st);
    if (st == 0) support::PTPUTR(table, 1, 4, factor, st);
    if (st == 0) support::PTWREC(table, st);
    return Printed(st);
}

// The assignments of one external load. False when the print ends.
bool PrintLoad(std::int32_t table, const ExternalLoadNode& node) {
    std::int32_t st = 0;
    support::PTLINE(table, 7, 0, st);
    if (!Printed(st)) return false;
    std::int32_t lcs = db::JNOADR, id = 0;
    bool found = false;
    std::array<std::int32_t, 6> loads{};
    float ln0 = 0.0f;
    KBLCSK(node.load, lcs, found);
    // An external load without a stored record keeps zeros here, so its logarithm prints as 0 and
    // its slots print as defaults.
    if (found) KBLCSG(lcs, id, loads, ln0);
    std::array<char, 15> number{};
    int digits = 0;
    support::TXFMTI(node.load, "Left", number, 15, digits);
    if (!PrintText(table, "External load          : " +
                              std::string(support::TrimBlankRight(std::string_view(number.data(), number.size()))))) {
        return false;
    }
    support::PTWREC(table, st);
    if (!Printed(st)) return false;
    std::array<char, 15> cycles{};
    int used = 0;
    support::TXFMTR(ln0, "Left", "Pretty", 4, cycles, 15, used);
    if (!PrintText(table, "Logarithm of number of cycles: " +
                              std::string(support::TrimBlankRight(std::string_view(cycles.data(), cycles.size()))))) {
        return false;
    }
    std::int32_t option = 2;
    support::PTHEAD(table, option, st);
    if (!Printed(st)) return false;
    for (std::size_t i = 0; i < 6; ++i) {
        // The external load list decides which slots are shown; the stored record only supplies
        // their content.
        if (node.slots[i] == 0) continue;
        bool row = false;
        if (found && loads[i] > 0) {
            std::string name, distribution, type;
            float factor = 0.0f;
            std::int32_t ltd = db::JNOADR;
            // The fatigue load record gives the factor and the address of its distribution, and
            // that address in turn gives the name and type.
            KBFLOG(loads[i], name, factor, ltd);
            KBLTDT(ltd, distribution, type);
            row = PrintRow(table, name, distribution, type, factor);
        } else {
            // An unassigned slot is shown with the factor that Assign would store for it.
            row = PrintRow(table, kFatigueLoadSlots[i], "default", "Weibull", node.values[i]);
        }
        if (!row) return false;
    }
    return PrintText(table, " ");
}

// The print of the assignments. Status 0, or 1 when a print call fails or the user stops it.
void PrintAssignments(int& status) {
    status = 0;
    // With directory 2 not open there is nothing to print, and this counts as success.
    if (!db::DirectoryOpen(db::ModelDatabaseUnit(), 2)) return;
    std::int32_t saved = 0, st = 0;
    db::GETDIR(saved);
    db::SETDIR(2, st);
    std::int32_t checked = 0;
    environment::EFCKSE(checked);
    if (checked != 0) {
        if (saved > 0) db::SETDIR(saved, st);
        status = 1;
        return;
    }
    support::PTBEGN();
    std::int32_t table = 0;
    environment::DefinePrintTable(kAssignmentTable, table, st);
    if (st == 0) support::PTTITL(table, "Print of assignment to external loads", st);
    if (st == 0) support::PTBREC(table, st);
    struct Field {
        std::string_view name, explanation, type;
        std::int32_t width, decimals;
    };
    constexpr Field kFields[] = {{"Fatigue load", "Fatigue load", "A", 16, 0},
                                 {"Long Term Distr.", "Long term distribution", "A", 18, 0},
                                 {"Distr. Typ", "Distribution Type", "A", 18, 0},
                                 {"Accel. Factor", "Acceleration Factor", "F", 12, 0}};
    std::int32_t sequence = 0;
    for (const Field& f : kFields) {
        // The status of the set-up calls is carried along, so the first failure skips the
        // remaining definitions and is reported once, by Printed below.
        if (st != 0) break;
        ++sequence;
        support::PTDEFF(table, 1, sequence, f.name, f.explanation, f.type, st);
        if (st == 0) support::PTFWID(table, 1, sequence, f.width, f.decimals, st);
    }
    if (st == 0) support::PTEREC(table, st);
    if (st == 0) support::PTENDT(table, st);
    if (st == 0) support::PTOPEN(kAssignmentTable, table, st);
    bool going = Printed(st);
    const std::vector<ExternalLoadNode>& list = ExternalLoadList();
    if (going && list.empty()) going = PrintText(table, "* No assignments has been made.");
    if (going && !list.empty())
        going = PrintText(table, "Current assignments") && PrintText(table, "**********************************") &&
                PrintText(table, " ");
    for (const ExternalLoadNode& node : list) {
        if (!going) break;
        going = PrintLoad(table, node);
    }
    std::int32_t ds = 0;
    // Reached after a failed or stopped print too, so the table is removed and the directory put
    // back in those cases as well. The status of the removal does not change the outcome.
    support::PTDELT(kAssignmentTable, ds);
    if (saved > 0) db::SETDIR(saved, st);
    status = going ? 0 : 1;
}

}  // namespace

void KBLEXT(int& status) {
    const std::vector<ExternalLoadNode>& list = ExternalLoadList();
    status = 0;
    // No external loads: the list is undefined, so that the dialog still opens for its print.
    if (list.empty()) {
        ui::AIUNDF("ExtLoa", status);
        if (status != 0) status = -1;
        return;
    }
    std::vector<std::int32_t> ids;
    for (const ExternalLoadNode& n : list) ids.push_back(n.load);
    int stored = 0;
    ui::XSPIVC("ExtLoa", ids, static_cast<int>(ids.size()), stored, status);
}

void KBLFLO(int& status) { FillFatigueLoads(status); }

void KBLTDAssign(std::span<char> actionText, int& status) {
    const std::string action(support::TrimBlank(std::string_view(actionText.data(), actionText.size())));
    if (db::ModelDatabaseUnit() <= 0) {
        support::KBCBMS(2, action, "KBLTDAssign");
        status = 1;
        return;
    }
    if (action == "Ass+Lng+Upd") {
        status = 0;
        const std::vector<ExternalLoadNode>& list = ExternalLoadList();
        // With an empty list the dialog is left as it is and the status stays 0.
        if (!list.empty()) ui::XSPINT("DstExtLoa", list.front().load, status);
    } else if (action == "Ass+Lng+ELo+Upd") {
        FillFatigueLoads(status);
    } else if (action == "Ass+Lng+Acc") {
        Assign(status);
    } else if (StartsWith(action, "Ass+Lng+Sho+")) {
        // The dialog's " Show " button, or a menu button of the same action.
        PrintAssignments(status);
    } else {
        ui::AINTRY(1);
        status = 1;
    }
}

}  // namespace kalbro::fatigue
