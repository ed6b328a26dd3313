/*
 * Deletes the stored check results of one run. GCDELU answers the dialog: it either proposes a run
 * name or reads the one given and passes it to GCDELC, which works out from the run's type which
 * elements of RES hold its check records. Those records go first, then the CTB record of the same
 * name, and the run record last, because the addresses and counts are read from it. Fields are
 * looked up by name on each call, and an unknown optional field makes its part of the work fall
 * away.
 */
#include "environment/definitions/commands/check_result_deletion.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/model_database.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "environment/definitions/tables/frame_family_services.h"
#include "environment/definitions/tables/table_accessors.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::environment {

namespace {

using database::JNOADR;

// These two caps bound the deletion loops, whatever counts the run record reports.
constexpr std::int32_t kMostMembers = 10000;
constexpr std::int32_t kMostLoadCases = 1000;

// The table and field numbers may be used only when known is true.
struct Field {
    std::int32_t table = 0, field = 0;
    bool known = false;
};

Field Look(std::string_view name) {
    Field f;
    std::int32_t kind = 0, st = 0;
    database::DSIDNM(name, f.table, f.field, kind, st);
    f.known = st == 0 && f.table > 0 && f.field > 0;
    return f;
}

// The run data of a right-justified name from the run table: its type and record address.
std::string RunType(std::string_view name, std::int32_t& address) {
    std::string runName(name), description(72, ' '), code(20, ' '), type(16, ' '), loadset(16, ' ');
    float minimumUsage = 0.0f;
    // Preset so that a caller can tell a run that was not found: the address is then still JNOADR.
    address = JNOADR;
    FrameFamilyServicesTable().GCRUNT("GET", runName, description, code, type, loadset, minimumUsage, address);
    return std::string(support::TrimBlank(type));
}

// Returns all 8 characters, blanks included. Leading blanks belong to a right-justified name, so
// it must reach RunType untrimmed.
std::string RunName(const Field& nam, std::int32_t record) {
    std::array<char, 8> name{};
    name.fill(' ');
    std::int32_t length = 8;
    database::DSCHR1(database::JGET, nam.table, record, nam.field, name, length);
    return std::string(name.data(), name.size());
}

// Number of elements of a dynamic integer array of the record, at most the capacity.
std::int32_t Count(const Field& f, std::int32_t record, std::int32_t capacity) {
    // An unknown field counts as empty, so loops over it do not run.
    if (!f.known) return 0;
    std::int32_t n = 0;
    database::DEDYNE(f.table, record, f.field, n);
    return std::clamp(n, 0, capacity);
}

std::vector<std::int32_t> ReadAll(const Field& f, std::int32_t record) {
    std::vector<std::int32_t> values;
    if (!f.known) return values;
    std::int32_t n = 0;
    database::DEDYNE(f.table, record, f.field, n);
    if (n <= 0) return values;
    values.assign(static_cast<std::size_t>(n), 0);
    database::DEDYIA(database::JGET, f.table, record, f.field, 1, n, values);
    // The read may change n, so the vector is cut to the number given back; the clamp keeps it
    // from growing past what was allocated.
    values.resize(static_cast<std::size_t>(std::clamp<std::int32_t>(n, 0, static_cast<std::int32_t>(values.size()))));
    return values;
}

// Deletes the check record at element `element` (from 1) of RES when it is a live record of the
// table; an element beyond RES, or one that holds no address, is passed over.
void DeleteAt(const std::vector<std::int32_t>& res, std::int64_t element, const Field& target) {
    if (!target.known || element < 1 || element > static_cast<std::int64_t>(res.size())) return;
    const std::int32_t record = res[static_cast<std::size_t>(element - 1)];
    // RES may still hold the address of a record that is already gone; the query keeps such an
    // address from being deleted.
    if (record <= 0 || !database::DSRECQ(record, target.table)) return;
    database::DEDYRD(target.table, record);
}

// An unknown RUN.CHK gives an empty text, which GCDELC treats like a fatigue run that is neither
// ELEMENT nor HOTSPOT.
std::string ReadChk(std::int32_t record) {
    const Field chk = Look("RUN.CHK");
    if (!chk.known) return {};
    std::array<char, 8> text{};
    text.fill(' ');
    std::int32_t length = 8;
    database::DSCHR1(database::JGET, chk.table, record, chk.field, text, length);
    return std::string(support::TrimBlank(std::string_view(text.data(), text.size())));
}

void Illegal(std::string_view action, int& status) {
    support::MSGPUT("Callback to S/R GCDELU is illegal. Action code:");
    support::MSGPUT(action);
    support::MSGUSE(3);
    status = 1;
}

void BindingFailed(int st, int& status) {
    support::MSGPUT("GCDELU Error from KovaXi  STATUS: $$$$$$$$");
    // The number takes the place of the $ field in the message above, so it must follow that put
    // and precede the issue.
    support::MSGIIN(st);
    support::MSGUSE(2);
    status = 1;
}

// Walks the run records and puts the first fitting name into the dialog. Without fatigueOnly the
// first run of any type will do.
void Propose(const Field& nam, bool fatigueOnly, int& status) {
    std::int32_t record = JNOADR;
    for (;;) {
        // JNOADR both starts the walk and marks its end, so record must carry over from one pass
        // to the next.
        database::DSADAD(nam.table, database::JALLNX, record);
        if (record == JNOADR) break;
        const std::string name = RunName(nam, record);
        std::int32_t address = JNOADR;
        const std::string type = RunType(name, address);
        if (!fatigueOnly || type == "FATIGUE") {
            int st = 0;
            ui::XSPTXT("RunNam", support::TrimBlank(name), st);
            // Only a negative status counts as a failure; a positive one is let through.
            if (st < 0) BindingFailed(st, status);
            return;
        }
    }
    support::MSGPUT(fatigueOnly ? "No Fatigue Check Results exist." : "No Code Check Results exist.");
    support::MSGUSE(1);
    status = 1;
}

}  // namespace

// Sets status only when it refuses, so the caller has to pass it in as 0, as GCDELU does. The name
// must be right-justified, since it serves as the key for the run and for the CTB record.
void GCDELC(std::string_view name, int& status) {
    const Field run = Look("RUN.NAM"), res = Look("RUN.RES"), mem = Look("RUN.MEM"), lcs = Look("RUN.LCS");
    const Field chk = Look("CHK.NAM"), pch = Look("PCH.NAM"), ctb = Look("CTB.NAM");
    std::int32_t address = JNOADR;
    const std::string type = RunType(name, address);
    if (!run.known || address == JNOADR || !database::DSRECQ(address, run.table)) {
        status = 1;
        return;
    }
    // Refused before anything is deleted, so the run stays whole.
    if (type == "EARTHQUAKE") {
        support::MSGPUT(" ");
        support::MSGPUT("Delete of member $$$$$$$$$$ check results not implemented");
        support::MSGITX(type);
        support::MSGUSE(0);
        status = 1;
        return;
    }
    if (type == "FATIGUE") {
        // The element and hotspot runs of the fatigue check keep their results in the result
        // directories, which only the deletion of runs removes with them.
        const std::string check = ReadChk(address);
        if (check == "ELEMENT" || check == "HOTSPOT") {
            support::MSGPUT("Run $$$$$$$$ is a fatigue check run. Use DELETE RUN.");
            support::MSGITX(support::PadBlank(name, 8));
            support::MSGUSE(1);
            status = 1;
            return;
        }
    }
    // The addresses are copied out first, so the loops below do not depend on the run record while
    // check records disappear.
    const std::vector<std::int32_t> addresses = ReadAll(res, address);
    const std::int64_t m = Count(mem, address, kMostMembers);
    if (type == "YIELD" || type == "STABILITY" || type == "HYDROSTATIC") {
        const std::int64_t l = Count(lcs, address, kMostLoadCases);
        // RES runs through the load cases of member 1, then those of member 2, and so on. With 4
        // load cases, member 2 and load case 3 give (2 - 1) * 4 + 3 = element 7.
        for (std::int64_t i = 1; i <= m; ++i)
            for (std::int64_t j = 1; j <= l; ++j) DeleteAt(addresses, (i - 1) * l + j, chk);
    } else if (type == "FATIGUE") {
        // A fatigue run has one element per member, without a load case dimension.
        for (std::int64_t i = 1; i <= m; ++i) DeleteAt(addresses, i, chk);
    } else if (type == "PUNCH") {
        const std::int64_t l = Count(lcs, address, kMostLoadCases);
        // A punch run has two blocks of load cases per member. With 4 load cases, member 2 and
        // load case 3 give element 11 for k = 1 and element 15 for k = 2. These records belong to
        // the PCH table, not CHK.
        for (std::int64_t i = 1; i <= m; ++i)
            for (std::int64_t k = 1; k <= 2; ++k)
                for (std::int64_t j = 1; j <= l; ++j) DeleteAt(addresses, (2 * (i - 1) + k - 1) * l + j, pch);
    }
    if (ctb.known) {
        std::int32_t position = 0, record = JNOADR;
        database::DSKEYC(ctb.table, ctb.field, name, position, record);
        std::int32_t st = 0;
        // A run without a CTB record is normal here; the key search then leaves JNOADR and nothing
        // is deleted.
        if (record != JNOADR && database::DSRECQ(record, ctb.table)) database::DSRECD(ctb.table, record, st);
    }
    database::DEDYRD(run.table, address);
}

void GCDELU(std::span<char> action, int& status) {
    status = 0;
    const std::string_view text = support::TrimBlankRight(std::string_view(action.data(), action.size()));
    const bool propose = text == "Del+Chk+Upd" || text == "Del+Fcf+Upd";
    // All four texts take the same path. "Del+Ucf" and "Del+Run" have no Upd form here, so
    // "Del+Run+Upd" is answered as illegal.
    const bool remove =
        text == "Del+Chk+Acc" || text == "Del+Fcf+Acc" || text == "Del+Ucf+Acc" || text == "Del+Run+Acc";
    if (!propose && !remove) {
        Illegal(text, status);
        return;
    }
    const Field nam = Look("RUN.NAM");
    std::int32_t st = 0;
    // A nonzero answer ends the call before a name is proposed or anything is deleted.
    EFCKSE(st);
    if (st != 0) {
        status = 1;
        return;
    }
    if (propose) {
        // Without the RUN.NAM field there can be no runs, so the answer is the one Propose gives
        // for an empty table.
        if (!nam.known) {
            support::MSGPUT(text == "Del+Fcf+Upd" ? "No Fatigue Check Results exist." : "No Code Check Results exist.");
            support::MSGUSE(1);
            status = 1;
            return;
        }
        Propose(nam, text == "Del+Fcf+Upd", status);
        return;
    }
    std::array<char, 8> name{};
    name.fill(' ');
    int got = 0;
    EFGTRJ("RunNam", name, got);
    if (got < 0) {
        BindingFailed(got, status);
        return;
    }
    const std::string runName(name.data(), name.size());
    std::int32_t position = 0, record = JNOADR;
    // A blank name is not searched for; record stays JNOADR and the user gets the "does not exist"
    // answer.
    if (nam.known && !support::TrimBlank(runName).empty())
        database::DSKEYC(nam.table, nam.field, runName, position, record);
    if (record == JNOADR) {
        support::MSGPUT(" ");
        support::MSGUSE(0);
        support::MSGPUT("The Run Name you have given does not exist. Please try again");
        support::MSGPUT("If in doubt use command : PRINT RUN to see all existing runs");
        support::MSGPUT(" ");
        support::MSGUSE(1);
        status = 1;
        return;
    }
    // The name goes on with its full 8 characters, because GCDELC searches with it again.
    GCDELC(runName, status);
}

}  // namespace kalbro::environment
