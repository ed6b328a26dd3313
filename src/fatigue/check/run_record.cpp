/*
 * Stores runs in the RUN table and reads them back by name. KBRUNR handles the full record
 * together with the run state, and on storing also appends the members and applies the weld normal
 * line rule. GCRUNT handles only the head fields and, for a new run, calls an installed service
 * for its result-table definition. Both remember the current directory, switch to directory 2,
 * look up the field ids and switch back at the end. Names are stored right-justified in eight
 * characters, and searches use the same form.
 */
#include "fatigue/check/run_record.h"

#include <algorithm>
#include <vector>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "fatigue/check/run_members.h"
#include "fatigue/check/run_state_save.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/record_lookup.h"
#include "fatigue/results/result_tables.h"
#include "fatigue/results/run_state.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/support_services.h"
#include "support/text_handling.h"

namespace kalbro::fatigue {

namespace {

namespace db = kalbro::database;

// Messages of the run record.
constexpr std::string_view kWnlRule[] = {
    "WNL Sector Angles are greater or equal 45 deg, or", "no WNL is defined.",
    "Redefine the WNL Sector Angles or, set command:", "DEFINE ALLOW-WNL-SECTOR-ANGLE ON"};

// Number of objects per block in the block counts set when a run is read.
constexpr std::int32_t kBlockObjects = 5000;
// The spectra lie in one text of 6 times 20 = 120 characters, so entry k starts at k * 20.
constexpr std::int32_t kSpectra = 6, kSpectrumLength = 20;

// Field ids of the RUN table plus the angle field of the WNL table. They are looked up anew for
// every call, and 0 or less is treated as not available.
struct Fields {
    std::int32_t table = 0, nam = 0, txt = 0, cod = 0, typ = 0, lsn = 0, str = 0, key = 0, mem = 0, hot = 0, fcm = 0,
                 wsp = 0, wbl = 0, dfl = 0, crs = 0, flv = 0, chk = 0, fcp = 0, fcs = 0, spe = 0, irs = 0, wno = 0;
    std::int32_t wnlTable = 0, wnlAngle = 0;
};

Fields Lookup() {
    Fields f;
    std::int32_t t = 0;
    f.nam = db::LookUpFieldId("RUN.NAM", f.table);
    // The two arrays are paired by position, so a new field must be added at the same place in
    // both. The table number is taken from RUN.NAM alone; the others write theirs to a scratch
    // variable.
    std::int32_t* ids[] = {&f.txt, &f.cod, &f.typ, &f.lsn, &f.str, &f.key, &f.mem, &f.hot, &f.fcm, &f.wsp,
                           &f.wbl, &f.dfl, &f.crs, &f.flv, &f.chk, &f.fcp, &f.fcs, &f.spe, &f.irs, &f.wno};
    const char* names[] = {"RUN.TXT", "RUN.COD", "RUN.TYP", "RUN.LSN", "RUN.STR", "RUN.KEY", "RUN.MEM",
                           "RUN.HOT", "RUN.FCM", "RUN.WSP", "RUN.WBL", "RUN.DFL", "RUN.CRS", "RUN.FLV",
                           "RUN.CHK", "RUN.FCP", "RUN.FCS", "RUN.SPE", "RUN.IRS", "RUN.WNO"};
    for (std::size_t k = 0; k < std::size(ids); ++k) *ids[k] = db::LookUpFieldId(names[k], t);
    f.wnlAngle = db::LookUpFieldId("WNL.ANG", f.wnlTable);
    return f;
}

// Pads a copy to the field width, so the caller's text is not changed.
void PutText(const Fields& f, std::int32_t record, std::int32_t field, std::string_view text, std::int32_t length) {
    std::string t = support::PadBlank(text, static_cast<std::size_t>(length));
    std::int32_t len = length;
    db::DSCHR1(db::JPUT, f.table, record, field, t, len);
}

// The caller's string is replaced and takes on the length asked for, trailing blanks included.
void GetText(const Fields& f, std::int32_t record, std::int32_t field, std::string& text, std::int32_t length) {
    std::string t(static_cast<std::size_t>(length), ' ');
    std::int32_t len = length;
    db::DSCHR1(db::JGET, f.table, record, field, t, len);
    text = t;
}

void PutInteger(const Fields& f, std::int32_t record, std::int32_t field, std::int32_t value) {
    db::DSINT1(db::JPUT, f.table, record, field, value);
}

void PutReal(const Fields& f, std::int32_t record, std::int32_t field, float value) {
    db::DSREA1(db::JPUT, f.table, record, field, value);
}

// Changes the name in place: RUN1 becomes four blanks followed by RUN1. A name in any other form
// would not match the stored key.
void RightJustify(std::string& name) {
    name = support::PadBlank(name, 8);
    support::TXEDIT(name, "Right");
}

// Rounds up: 1 and 5000 objects give 1 block, 5001 give 2. Zero objects also give 1, because -1 /
// 5000 truncates to 0.
std::int32_t Blocks(std::int32_t objects) { return (objects - 1) / kBlockObjects + 1; }

// True when a WNL has a sector angle of 45 degrees or more, or there is no WNL.
bool WnlRuleBroken(const Fields& f) {
    // A missing table or angle field counts the same as having no weld normal line at all.
    if (f.wnlTable <= 0 || f.wnlAngle <= 0) return true;
    std::int32_t record = db::JNOADR;
    bool any = false, broken = false;
    for (db::DSADAD(f.wnlTable, db::JALLNX, record); record != db::JNOADR; db::DSADAD(f.wnlTable, db::JALLNX, record)) {
        any = true;
        float angle = 0.0f;
        db::DSREA1(db::JGET, f.wnlTable, record, f.wnlAngle, angle);
        if (angle >= 45.0f) broken = true;
    }
    return broken || !any;
}

void Put(const Fields& f, RunRecordFields& run, std::int32_t& status) {
    RunState& rs = TheRunState();
    const ApplicationState& app = TheApplicationState();
    // The room for the RUN.IRS list is fixed when the record is made: the larger of the two sizes,
    // each with one extra entry.
    const std::array<std::int32_t, 1> sizes{std::max(rs.SaveSizes[0] + 1, kSavedIntegers + 1)};
    const std::array<std::int32_t, 1> ids{f.irs};
    std::int32_t record = db::JNOADR, st = 0;
    db::DEDYRV(f.table, 1, sizes, ids, record, st);
    // Without a record nothing else is written, and the status is the error of the reservation, or
    // -1 if it reported none.
    if (st != 0 || record == db::JNOADR) {
        status = st != 0 ? st : -1;
        return;
    }
    // Has to be set before KBRMEM runs, which appends the members to the record at this address.
    rs.RunRecordAddress = record;
    RightJustify(run.name);
    rs.RunName = run.name;
    PutText(f, record, f.nam, run.name, 8);
    PutText(f, record, f.txt, run.description, 72);
    PutText(f, record, f.cod, run.code, 20);
    PutText(f, record, f.typ, run.type, 16);
    PutText(f, record, f.lsn, run.loadset, 16);
    PutReal(f, record, f.str, run.minimumUsage);
    PutInteger(f, record, f.key, app.modelKey);
    PutText(f, record, f.fcm, run.method, 20);
    std::string spectra;
    // Each entry is padded to its full 20 characters before joining; a shorter one would shift all
    // that follow.
    for (const std::string& s : run.spectra) spectra += support::PadBlank(s, kSpectrumLength);
    std::int32_t n = kSpectra, len = kSpectrumLength;
    db::DSCAR1(db::JPUT, f.table, record, f.wsp, {std::span<char>(spectra), kSpectrumLength}, kSpectra, n, len);
    PutInteger(f, record, f.wbl, rs.WeibullOption);
    PutInteger(f, record, f.wno, rs.WnlSectorOption);
    PutReal(f, record, f.dfl, run.designLife);
    PutText(f, record, f.crs, run.referenceSystem, 72);
    PutReal(f, record, f.flv, run.failLevel);
    PutText(f, record, f.chk, rs.CheckKind, 8);
    PutText(f, record, f.fcp, run.checkPosition, 15);
    PutText(f, record, f.fcs, rs.CheckSide, 8);
    // All five places are written whatever the count; with no exponents the field is left alone.
    if (rs.ExponentCount > 0) {
        std::array<std::int32_t, 5> exponents = rs.Exponents;
        n = 5;
        db::DSIAR1(db::JPUT, f.table, record, f.spe, exponents, 5, n);
    }
    // The member list of an element run.
    std::int32_t members = 0;
    // Compares only the prefix because the kind is stored with a trailing blank.
    if (rs.CheckKind.rfind("HOTSPOT", 0) != 0) KBRMEM(members);
    rs.WeldNormalLinesOfRun = app.weldNormalLines ? kWnlRunOn : kWnlRunOff;
    KBRESV("PUT", record, st);
    // The WNL sector-angle rule: the run is stored, and refused unless angles of 45 degrees or
    // more are allowed.
    const bool broken = WnlRuleBroken(f);
    db::DSINT1(db::JGET, f.table, record, f.wno, rs.WnlSectorOption);
    // A failed append is reported only now, so the state is still saved and the sector rule still
    // tested.
    if (members != 0) status = 1;
    // An angle of exactly 45 already breaks the rule: with option 0 the run gets status 1, with
    // option 1 it passes. The record stays in the table in both cases.
    if (rs.WnlSectorOption != 1 && broken) {
        status = 1;
        support::MSGPUT(kWnlRule[0]);
        for (int k = 1; k <= 3; ++k) support::MSGADD(k, kWnlRule[k]);
        support::MSGPUT(" ");
        support::MSGUSE(1);
    }
}

// An unknown name is not reported through a status: RunRecordAddress becomes JNOADR and only the
// name, now justified, has changed. Callers must look at that address. For a known name the run
// state and the model key are overwritten as well.
void Get(const Fields& f, RunRecordFields& run) {
    RunState& rs = TheRunState();
    ApplicationState& app = TheApplicationState();
    RightJustify(run.name);
    std::int32_t at = 0, record = db::JNOADR, st = 0;
    db::DSKEYC(f.table, f.nam, run.name, at, record);
    rs.RunRecordAddress = record;
    if (record == db::JNOADR) return;
    GetText(f, record, f.nam, run.name, 8);
    GetText(f, record, f.txt, run.description, 72);
    GetText(f, record, f.cod, run.code, 20);
    GetText(f, record, f.typ, run.type, 16);
    GetText(f, record, f.lsn, run.loadset, 16);
    db::DSREA1(db::JGET, f.table, record, f.str, run.minimumUsage);
    GetText(f, record, f.fcm, run.method, 20);
    std::string spectra(kSpectra * kSpectrumLength, ' ');
    std::int32_t n = 0, len = kSpectrumLength;
    db::DSCAR1(db::JGET, f.table, record, f.wsp, {std::span<char>(spectra), kSpectrumLength}, kSpectra, n, len);
    // Cuts the joined text back into six entries of 20 characters, the reverse of the join made on
    // storing.
    for (int k = 0; k < kSpectra; ++k)
        run.spectra[static_cast<std::size_t>(k)] =
            spectra.substr(static_cast<std::size_t>(k) * kSpectrumLength, kSpectrumLength);
    db::DSINT1(db::JGET, f.table, record, f.wbl, rs.WeibullOption);
    db::DSINT1(db::JGET, f.table, record, f.wno, rs.WnlSectorOption);
    db::DSREA1(db::JGET, f.table, record, f.dfl, run.designLife);
    GetText(f, record, f.crs, run.referenceSystem, 72);
    db::DSREA1(db::JGET, f.table, record, f.flv, run.failLevel);
    db::DSINT1(db::JGET, f.table, record, f.key, app.modelKey);
    GetText(f, record, f.chk, rs.CheckKind, 8);
    GetText(f, record, f.fcp, run.checkPosition, 15);
    GetText(f, record, f.fcs, rs.CheckSide, 8);
    KBRESV("GET", record, st);
    // Judged after KBRESV so that the test sees the state read for this run. Exponents are
    // switched off if the count or the first one is not positive; otherwise the count becomes the
    // run of leading positive values, so 3, 5, 0, 4, 0 gives 2.
    if (rs.ExponentsActive != 0) {
        if (rs.ExponentCount <= 0 || rs.Exponents[0] <= 0) {
            rs.ExponentsActive = 0;
        } else {
            std::int32_t leading = 0;
            while (leading < 5 && rs.Exponents[static_cast<std::size_t>(leading)] > 0) ++leading;
            rs.ExponentCount = leading;
        }
    }
    // The element count comes from the length of the stored list, and stays 0 if the field is
    // unknown.
    std::int32_t members = 0;
    if (f.mem > 0) KBDYNL(f.table, record, f.mem, members);
    rs.RunElementCount = members;
    rs.RunBlockCount = Blocks(rs.RunElementCount);
    // For a hotspot run the block count just derived from the members is replaced: 12000 hotspots
    // give 3 blocks.
    if (rs.CheckKind.rfind("HOTSPOT", 0) == 0 && f.hot > 0) {
        std::int32_t hotspots = 0;
        KBDYNL(f.table, record, f.hot, hotspots);
        rs.RunHotspotCount = hotspots;
        rs.RunBlockCount = Blocks(rs.RunHotspotCount);
    }
}

}  // namespace

// An option other than PUT or GET, or a model without the RUN table, does nothing and still
// returns status 0.
void KBRUNR(std::string_view option, RunRecordFields& run, std::int32_t& status) {
    status = 0;
    std::int32_t saved = 0, st = 0;
    db::GETDIR(saved);
    db::SETDIR(2, st);
    const Fields f = Lookup();
    if (f.table > 0 && f.nam > 0) {
        if (option == "PUT")
            Put(f, run, status);
        else if (option == "GET")
            Get(f, run);
    }
    // Put back on every path through this function, since callers go on working in the directory
    // they had set.
    if (saved > 0) db::SETDIR(saved, st);
}

namespace {

// "PUT": a new RUN record with the head fields, then its result-table definition.
std::int32_t AppendRun(const Fields& f, std::string& name, const std::string& description, const std::string& code,
                       const std::string& type, const std::string& loadset, float minimumUsage) {
    // Reserves just one entry for RUN.IRS, as no run state is saved on this path.
    const std::array<std::int32_t, 1> sizes{1};
    const std::array<std::int32_t, 1> ids{f.irs};
    std::int32_t record = db::JNOADR, st = 0;
    db::DEDYRV(f.table, 1, sizes, ids, record, st);
    // Kept for the service call at the end, which is made even when no record could be created.
    int status = st != 0 ? st : (record == db::JNOADR ? -1 : 0);
    if (record != db::JNOADR) {
        RightJustify(name);
        PutText(f, record, f.nam, name, 8);
        PutText(f, record, f.txt, description, 72);
        // At most 16 characters of the code are kept although the field holds 20, so an
        // 18-character code loses its last two.
        PutText(f, record, f.cod, support::PadBlank(code.substr(0, std::min<std::size_t>(code.size(), 16)), 16), 20);
        PutText(f, record, f.typ, type, 16);
        PutText(f, record, f.lsn, loadset, 16);
        PutReal(f, record, f.str, minimumUsage);
        PutInteger(f, record, f.key, TheApplicationState().modelKey);
    }
    // The table definitions live beside the runs; a model made without them gets them now.
    std::int32_t table = 0;
    if (db::LookUpFieldId("CTB.NAM", table) <= 0) {
        std::int32_t defined = 0, current = 0;
        KBTCTB(defined);
        // GCRUNT has already switched directories, so the definitions are set up in the directory
        // of the runs.
        db::GETDIR(current);
        db::DSDIRU(db::ModelDatabaseUnit(), current, 0, " ", defined);
        db::DEDCID(defined);
    }
    const RunTableServices& services = TheRunTableServices();
    // An entry that was not installed is reported by name before the call is reached.
    if (services.GCCTBD == nullptr) support::ServiceEntryMissing("RunTableServices", "GCCTBD", "GCRUNT");
    services.GCCTBD(name, code, type, status);
    return record;
}

// The local static is created on first use, so installing works regardless of the order in which
// other files are initialised.
RunTableServices& RunTables() {
    static RunTableServices table;
    return table;
}

}  // namespace

const RunTableServices& TheRunTableServices() { return RunTables(); }

// Replaces the whole table, so entries left null are lost. It must run before the first GCRUNT
// with PUT.
void InstallRunTableServices(const RunTableServices& services) { RunTables() = services; }

// The address is the only sign of success: it stays JNOADR for an unknown option, a missing table,
// a name not found or a record that could not be made.
void GCRUNT(std::string_view option, std::string& name, std::string& description, std::string& code, std::string& type,
            std::string& loadset, float& minimumUsage, std::int32_t& address) {
    address = db::JNOADR;
    if (option != "GET" && option != "PUT") return;
    std::int32_t saved = 0, st = 0;
    db::GETDIR(saved);
    db::SETDIR(2, st);
    const Fields f = Lookup();
    if (option == "PUT") {
        if (f.table > 0 && f.nam > 0) address = AppendRun(f, name, description, code, type, loadset, minimumUsage);
        if (saved > 0) db::SETDIR(saved, st);
        return;
    }
    if (f.table > 0 && f.nam > 0) {
        RightJustify(name);
        std::int32_t at = 0;
        db::DSKEYC(f.table, f.nam, name, at, address);
        if (address != db::JNOADR) {
            GetText(f, address, f.nam, name, 8);
            // The size of each string passed in decides how many characters are read, with at
            // least one, so callers must size their strings beforehand.
            GetText(f, address, f.txt, description,
                    std::max<std::int32_t>(1, static_cast<std::int32_t>(description.size())));
            GetText(f, address, f.cod, code, std::max<std::int32_t>(1, static_cast<std::int32_t>(code.size())));
            GetText(f, address, f.typ, type, std::max<std::int32_t>(1, static_cast<std::int32_t>(type.size())));
            GetText(f, address, f.lsn, loadset, std::max<std::int32_t>(1, static_cast<std::int32_t>(loadset.size())));
            db::DSREA1(db::JGET, f.table, address, f.str, minimumUsage);
            // Reading a run also makes its model key the current one in the application state.
            db::DSINT1(db::JGET, f.table, address, f.key, TheApplicationState().modelKey);
        }
    }
    if (saved > 0) db::SETDIR(saved, st);
}

}  // namespace kalbro::fatigue
