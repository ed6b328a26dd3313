#include "fatigue/check/run_command.h"

#include <array>
#include <string>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/named_sets.h"
#include "database/settings_store.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "environment/definitions/tables/table_accessors.h"
#include "fatigue/check/capacity_check.h"
#include "fatigue/check/check_services.h"
#include "fatigue/check/environment_precheck.h"
#include "fatigue/check/run_driver.h"
#include "fatigue/check/stored_value_checks.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/result_space.h"
#include "fatigue/results/run_state.h"
#include "interface_file/scratch_timing.h"
#include "support/messages/callback_messages.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/session_signals.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::fatigue {

namespace {

namespace db = kalbro::database;

constexpr std::int32_t kModelDirectory = 2, kCommonDirectory = 1;

// The messages of the run command.
constexpr std::string_view kNotOpened = "KBRUNC";
constexpr std::string_view kWnlRule[] = {
    "WNL Sector Angles are greater or equal 45 deg, or", "no WNL is defined.",
    "Redefine the WNL Sector Angles or, set command:", "DEFINE ALLOW-WNL-SECTOR-ANGLE ON"};
constexpr std::string_view kNoName = "Run Name must be specified";
constexpr std::string_view kExists[] = {
    "The run name", "already exists and cannot be used!",
    "To see names of executed runs, use command:", "PRINT RUN or PRINT RUN-OVERVIEW RUNS"};
constexpr std::string_view kSetName[] = {"The run name", "is the name of an element set and cannot be used!"};
constexpr std::string_view kTooLong[] = {
    "Specified text is too long.", "Run Name..............:", "Description...........:",
    "Element specification.:",     "Loadcase specification:", "KBRUNC KovaXi STATUS..:"};
constexpr std::string_view kKovaXiError = "KBRUNC Error from KovaXi, STATUS:";
constexpr std::string_view kNoElements[] = {"Cannot Execute Element Fatigue Check.",
                                            "No Elements have been selected !!!"};
constexpr std::string_view kNoHotspots[] = {"Cannot Execute Hotspot Fatigue Check.", "No Hotpots are present!!!"};
constexpr std::string_view kNoActive[] = {"Cannot Execute Hotspot Fatigue Check.", "No Hotpots are active!!!"};
constexpr std::string_view kUnknownAction = "KBRUNC Action not implemented:";
constexpr std::string_view kInterrupted = "is interrupted and taken back: the model is as before the run.";
constexpr std::string_view kRemoved = "is removed: split the fatigue check into smaller runs.";
constexpr std::string_view kElementCheck = "Element Fatigue Check", kHotspotCheck = "Hotspot Fatigue Check";

std::string Setting(std::string_view key, std::size_t length) {
    std::string text(length, ' ');
    db::DAGETC(key, text);
    return text;
}

void Lines(std::span<const std::string_view> lines, int level, std::string_view name = {}) {
    support::MSGPUT(lines[0]);
    if (!name.empty()) support::MSGADD(1, name);
    for (std::size_t k = 1; k < lines.size(); ++k) support::MSGADD(1, lines[k]);
    support::MSGUSE(level);
}

// The RUN record of a right-justified name (JNOADR: none) in the model directory.
std::int32_t RunRecordOf(const std::string& name, std::string* check = nullptr) {
    std::int32_t table = 0, record = db::JNOADR, at = 0;
    const std::int32_t nam = db::LookUpFieldId("RUN.NAM", table);
    if (table <= 0 || nam <= 0) return record;
    db::DSKEYC(table, nam, name, at, record);
    if (record != db::JNOADR && check != nullptr) {
        std::int32_t t = 0;
        const std::int32_t chk = db::LookUpFieldId("RUN.CHK", t);
        std::string text(8, ' ');
        std::int32_t len = 8;
        if (chk > 0) db::DSCHR1(db::JGET, table, record, chk, text, len);
        *check = text;
    }
    return record;
}

// True when a WNL has a sector angle of 45 degrees or more, or there is no WNL.
bool WnlRuleBroken() {
    std::int32_t table = 0;
    const std::int32_t angle = db::LookUpFieldId("WNL.ANG", table);
    if (table <= 0 || angle <= 0) return true;
    bool any = false;
    for (std::int32_t record = db::JNOADR;;) {
        db::DSADAD(table, db::JALLNX, record);
        if (record == db::JNOADR) break;
        any = true;
        float a = 0.0f;
        db::DSREA1(db::JGET, table, record, angle, a);
        if (a >= 45.0f) return true;
    }
    return !any;
}

// Every weld normal line's stored sector angle within the range of its input (> 0: an angle of
// 0 or below makes every check point's stress 0); the first one outside is reported naming the
// line, the field and the value. A model written before the check may hold one.
bool WnlSectorAnglesInRange() {
    std::int32_t table = 0;
    const std::int32_t angle = db::LookUpFieldId("WNL.ANG", table);
    const std::int32_t nme = table > 0 ? db::LookUpFieldId("WNL.NME", table) : 0;
    if (table <= 0 || angle <= 0 || nme <= 0) return true;
    for (std::int32_t record = db::JNOADR;;) {
        db::DSADAD(table, db::JALLNX, record);
        if (record == db::JNOADR) return true;
        float a = 0.0f;
        db::DSREA1(db::JGET, table, record, angle, a);
        std::string name(15, ' ');
        std::int32_t length = 15;
        db::DSCHR1(db::JGET, table, record, nme, name, length);
        if (!StoredValueInRange("Sector angle of weld normal line " + std::string(support::TrimBlank(name)), a,
                                kSectorAngleRange))
            return false;
    }
}

// Whether an element set (a SET record) carries the run's name.
bool SetNamed(const std::string& runName) {
    std::int32_t table = 0;
    const std::int32_t nam = db::LookUpFieldId("SET.NAM", table);
    if (table <= 0 || nam <= 0) return false;
    for (std::int32_t record = db::JNOADR;;) {
        db::DSADAD(table, db::JALLNX, record);
        if (record == db::JNOADR) return false;
        std::string name(8, ' ');
        std::int32_t len = 8;
        db::DSCHR1(db::JGET, table, record, nam, name, len);
        if (RunNameIsSetName(runName, name)) return true;
    }
}

// Saves every open directory of the model file.
void SaveDirectories() {
    const std::int32_t unit = db::ModelDatabaseUnit();
    if (unit <= 0) return;
    std::array<char, 80> name{};
    for (std::int32_t slot = 1; slot <= 256; ++slot) {
        std::int32_t u = 0, d = 0, st = 0;
        db::DSDIRN(slot, u, d, name);
        if (u == unit && d > 0) db::DSDIRS(u, d, 2, st);
    }
}

// Deletes the ENV record of the run (keyed by the right-justified name), if there is one.
void DeleteEnvironment(const std::string& name) {
    std::int32_t saved = 0, st = 0;
    db::GETDIR(saved);
    db::SETDIR(kCommonDirectory, st);
    if (st == 0) {
        std::int32_t table = 0;
        const std::int32_t nam = db::LookUpFieldId("ENV.NAM", table);
        while (table > 0 && nam > 0) {
            std::int32_t at = 0, record = db::JNOADR;
            db::DSKEYC(table, nam, name, at, record);
            if (record == db::JNOADR) break;
            db::DSRECD(table, record, st);
        }
    }
    if (saved > 0) db::SETDIR(saved, st);
}

// Deletes the run's member set when no RUN record names it (the run deletion finds nothing then).
void DeleteMemberSet(const std::string& name) {
    std::int32_t memTable = db::LookUpTable("MEM");
    if (memTable <= 0) return;
    std::int32_t set = -1;
    bool found = false;
    db::DMFNAM(name, memTable, set, found);
    if (!found || set <= 0) return;
    if (db::MEMSEL().selection == set) db::MemberSelectionSet(-1);
    db::GSMEND();
    std::int32_t table = 0, st = 0;
    db::LookUpFieldId("SET.NAM", table);
    db::DMREMT(set, -1, 0, memTable);
    if (table > 0 && db::DSRECQ(set, table)) db::DSRECD(table, set, st);
}

}  // namespace

void RemoveFailedRun(std::string_view runName) {
    const std::string name = support::RightJustified(runName, 8);
    std::int32_t saved = 0, st = 0;
    db::GETDIR(saved);
    db::SETDIR(kModelDirectory, st);
    const std::int32_t record = RunRecordOf(name);
    if (record != db::JNOADR) {
        KBDSDL(record, st);
        db::SETDIR(kModelDirectory, st);
    }
    DeleteEnvironment(name);
    if (record != db::JNOADR) TheCheckServices().KBDRUN(name, st);
    // Without a RUN record the run deletion finds nothing: the member set goes here.
    db::SETDIR(kModelDirectory, st);
    DeleteMemberSet(name);
    if (saved > 0) db::SETDIR(saved, st);
}

namespace {

// The result of the execute step: refused before anything of the run was written, failed or
// stopped after it (the run is removed), completed.
enum class Outcome { Refused, Failed, Stopped, Completed };

Outcome Execute(std::string& runName) {
    RunState& rs = TheRunState();
    ApplicationState& app = TheApplicationState();
    // The run's clocks.
    float clock = 0.0f, cpu = 0.0f, channel = 0.0f;
    interface_file::TIMS73(clock, cpu, channel, 0);
    rs.RunStartTime = cpu;

    // The run name.
    std::array<char, 8> nameField{};
    nameField.fill(' ');
    int st = 0;
    environment::EFGTRJ("Run", nameField, st);
    std::string name(nameField.data(), nameField.size());
    runName = name;
    std::array<char, 72> textField{};
    textField.fill(' ');
    int textStatus = 0;
    if (st == 0 && support::TrimBlank(name).empty()) st = 1;
    if (st == 1) {
        support::MSGPUT(kNoName);
        support::MSGUSE(1);
        return Outcome::Refused;
    }
    const auto kovaXiFailure = [&](int status) {
        if (status == -3) {
            support::MSGPUT(kTooLong[0]);
            support::MSGPUT(kTooLong[1]);
            support::MSGADD(1, support::TrimBlank(name));
            support::MSGPUT(kTooLong[2]);
            support::MSGADD(1, support::TrimBlank(std::string_view(textField.data(), textField.size())));
            support::MSGPUT(kTooLong[3]);
            support::MSGPUT(kTooLong[4]);
            support::MSGPUT(kTooLong[5]);
            support::MSGAIN(1, status);
            support::MSGUSE(2);
        } else {
            support::MSGPUT(kKovaXiError);
            support::MSGAIN(1, status);
            support::MSGUSE(3);
        }
        return Outcome::Refused;
    };
    if (st < 0) return kovaXiFailure(st);

    // A new name, and no element set of that name.
    rs.RunRecordAddress = RunRecordOf(name);
    if (rs.RunRecordAddress != db::JNOADR) {
        support::MSGPUT(" ");
        support::MSGUSE(0);
        Lines(kExists, 1, support::TrimBlank(name));
        return Outcome::Refused;
    }
    if (SetNamed(name)) {
        Lines(kSetName, 1, support::TrimBlank(name));
        return Outcome::Refused;
    }

    // The description.
    ui::XSGTXT("Txt", textField, textStatus);
    if (textStatus < 0) return kovaXiFailure(textStatus);
    std::string description(textField.data(), textField.size());
    if (textStatus == 1) description = support::PadBlank("None", 72);

    // The kind of check.
    std::string checkPoints = Setting("ELEMENT CHECK POSITION", 15);
    rs.CheckSide = Setting("FATIGUE CHECK SIDE", 8);
    std::array<char, 24> kindField{};
    kindField.fill(' ');
    ui::XSGALT("FatChckTyp", kindField, st);
    const bool hotspots = support::TrimBlank(std::string_view(kindField.data(), kindField.size())) == kHotspotCheck;
    auto yes = [](std::string_view key) {
        std::array<char, 24> answer{};
        answer.fill(' ');
        int s = 0;
        ui::XSGALT(key, answer, s);
        const std::string_view a = support::TrimBlank(std::string_view(answer.data(), answer.size()));
        return s != 0 || a.empty() || a == "Yes";
    };
    if (!hotspots) {
        rs.CheckKind = "ELEMENT ";
        std::int32_t selected = 0;
        db::DAGEIC("ELEMENTS SO FAR", selected);
        if (selected == 0) {
            Lines(kNoElements, 1);
            return Outcome::Refused;
        }
        rs.SaveResultsFlag = yes("SavResEle");
    } else {
        checkPoints = support::PadBlank("HOTSPOTS", 15);
        rs.CheckKind = "HOTSPOT ";
        std::int32_t records = 0;
        const std::int32_t active = ActiveHotspots(records);
        if (active < 0 || records <= 0) {
            Lines(kNoHotspots, 1);
            return Outcome::Refused;
        }
        if (active == 0) {
            Lines(kNoActive, 1);
            return Outcome::Refused;
        }
        rs.SaveResultsFlag = yes("SavResHot");
    }

    // The wave definitions must make up a sea environment; a time-history run has its time
    // steps instead of frequency wave directions.
    db::DACHTC("FATIGUE CHECK POINTS", checkPoints);
    const std::string methodSetting = Setting("FATIGUE CHECK", 20);
    const std::string_view method = support::TrimBlank(methodSetting);
    if (method == "STOCHASTIC") {
        float life = 0.0f;
        db::DAGERC("FATIGUE LIFE", life);
        if (!StoredValueInRange("Fatigue Life", life, kFatigueLifeRange)) return Outcome::Refused;
        std::int32_t envStatus = 0;
        KBENVP(true, envStatus);
        if (envStatus != 0) return Outcome::Refused;
    }
    if ((method == "STOCHASTIC" || method == "TIME HISTORY") && !RunSettingsInRange(method == "STOCHASTIC"))
        return Outcome::Refused;

    // The run, as one step of the model file from its member set on: saved before, and saved
    // again only when the run has completed or has been removed. A program killed in the run
    // reopens the model as it was before the command, without the member set, so the name
    // stays free.
    SaveDirectories();
    db::BeginSaveGroup(db::ModelDatabaseUnit());

    // The run's member set from the current selection.
    if (!hotspots) {
        db::GSMEND();
        std::int32_t sel = 0;
        TheCheckServices().KBSELR(" ", sel);
        if (sel != 0) return Outcome::Failed;
        db::GSMEND();
        std::int32_t set = 0;
        db::GSMSET(" ", name, set);
        if (set != 0) return Outcome::Failed;
    }

    // The run's settings.
    db::DACHTC("CHECK TYPE", "FATIGUE");
    db::DACHTC("RUN NAME", name);
    app.currentRunName = name;
    rs.RunName = name;
    db::DACHTC("RUN TEXT", description);
    db::DACHRC("THRESHOLD", 0.0f);

    // The run.
    std::int32_t driver = 0;
    KBRUND(driver);
    Outcome outcome = Outcome::Completed;
    if (driver == 0) {
        std::int32_t capacity = 0;
        KBCAPA("pos", capacity);
    } else {
        outcome = driver == kCheckCapacityStop ? Outcome::Stopped : Outcome::Failed;
    }
    return outcome;
}

}  // namespace

bool RunNameIsSetName(std::string_view runName, std::string_view setName) {
    const std::string_view run = support::TrimBlank(runName), set = support::TrimBlank(setName);
    return !run.empty() && run == set;
}

void KBRUNC(std::span<char> actionText, int& status) {
    status = 0;
    const std::string action(support::TrimBlank(std::string_view(actionText.data(), actionText.size())));
    RunState& rs = TheRunState();
    const bool execute = action == "Run+Fat+Acc";

    // The common prologue: an open model with a superelement.
    std::int32_t saved = 0, st = 0;
    db::GETDIR(saved);
    const std::int32_t unit = db::ModelDatabaseUnit();
    if (unit <= 0 || TheApplicationState().openDatabase != unit || !db::DirectoryOpen(unit, kModelDirectory)) {
        support::KBCBMS(2, action, kNotOpened);
        status = 1;
        return;
    }
    db::SETDIR(kModelDirectory, st);
    if (st != 0) {
        support::KBCBMS(2, action, kNotOpened);
        status = 1;
        if (saved > 0) db::SETDIR(saved, st);
        return;
    }
    std::string runName = Setting("RUN NAME", 8);
    auto closing = [&](bool failed) {
        if (execute) {
            const std::string name(support::TrimBlank(runName));
            if (failed) {
                support::MSGPUT("Run attempt");
                support::MSGADD(1, name);
                support::MSGADD(1, "failed!!.");
                support::MSGPUT(" ");
                support::MSGUSE(2);
            } else {
                support::MSGPUT(" ");
                support::MSGPUT("Run");
                support::MSGADD(1, name);
                support::MSGADD(1, "completed.");
                support::MSGPUT(" ");
                support::MSGUSE(0);
            }
        }
        db::WatchWriteFailures(false);
        std::int32_t s = 0;
        if (saved > 0) db::SETDIR(saved, s);
    };
    std::int32_t superelement = 0;
    environment::EFCKSE(superelement);
    if (superelement != 0) {
        status = 1;
        closing(true);
        return;
    }
    rs.RunElementCount = 0;
    db::DAGEIC("ELEMENTS SO FAR", rs.RunElementCount);
    db::DACHRC("MAX FACTOR", 0.0f);
    db::DACHRC("MAX SEA USAGE FACTOR", 0.0f);
    std::string currentCheck(8, ' ');
    const std::int32_t current = RunRecordOf(support::RightJustified(runName, 8), &currentCheck);
    // The weld-normal-line rule, checked against the option of this session; the older run's
    // record is not touched.
    if (current != db::JNOADR && rs.WnlSectorOption != 1 && WnlRuleBroken()) {
        Lines(kWnlRule, 1);
        support::MSGPUT(" ");
        support::MSGUSE(1);
        status = 1;
        closing(true);
        return;
    }

    if (action == "Run+Fat+Upd") {
        int s = 0;
        ui::XSPTXT("Run", support::TrimBlank(runName), s);
        ui::XSPTXT("Txt", support::TrimBlankRight(Setting("RUN TEXT", 72)), s);
        const bool hotspot = support::TrimBlank(currentCheck) == "HOTSPOT";
        ui::XSPALT("FatChckTyp", support::PadBlank(hotspot ? kHotspotCheck : kElementCheck, 24), s);
        const std::string save = support::PadBlank(rs.SaveResultsFlag ? "Yes" : "No", 24);
        ui::XSPALT("SavResEle", save, s);
        ui::XSPALT("SavResHot", save, s);
        closing(false);
        return;
    }
    if (action == "Run+Acc") {
        closing(false);
        return;
    }
    if (!execute) {
        support::MSGPUT(kUnknownAction);
        support::MSGADD(1, action);
        support::MSGUSE(1);
        status = 1;
        closing(false);
        return;
    }

    if (!WnlSectorAnglesInRange()) {
        status = 1;
        closing(true);
        return;
    }

    // The current run before this one: a run that does not complete leaves it current.
    const std::string previousName = Setting("RUN NAME", 8), previousText = Setting("RUN TEXT", 72);
    ApplicationState& app = TheApplicationState();
    const std::string previousCurrent = app.currentRunName;
    const std::int32_t previousAddress = app.currentRunAddress;
    std::string name;
    // A write of the model file that fails during the run fails it, and a full disk is told
    // once for the command.
    const std::int32_t writeFailures = db::WriteFailureCount();
    db::WatchWriteFailures(true);
    Outcome outcome = Execute(name);
    runName = name;
    if (outcome == Outcome::Completed) {
        SaveDirectories();
        if (db::WriteFailureCount() != writeFailures) outcome = Outcome::Failed;
    }
    switch (outcome) {
        case Outcome::Refused:
            status = 1;
            closing(true);
            return;
        case Outcome::Failed:
        case Outcome::Stopped: {
            status = 1;
            RemoveFailedRun(name);
            db::DACHTC("RUN NAME", previousName);
            db::DACHTC("RUN TEXT", previousText);
            app.currentRunName = previousCurrent;
            app.currentRunAddress = previousAddress;
            rs.RunName = support::RightJustified(previousCurrent, 8);
            rs.RunRecordAddress = previousAddress;
            if (outcome == Outcome::Stopped) {
                support::MSGPUT("Run");
                support::MSGADD(1, support::TrimBlank(name));
                // A signal to the session stopped it, or the room of the result directories.
                support::MSGADD(1, support::SessionStopRequested() ? kInterrupted : kRemoved);
                support::MSGUSE(1);
            }
            // What the run took of the file goes back to the disc with its removal (a failure
            // to give it back is reported; the removal is saved all the same).
            std::int32_t gs = 0;
            db::GiveBackStepRoom(unit, gs);
            SaveDirectories();
            db::EndSaveGroup(unit, true, gs);
            closing(true);
            return;
        }
        case Outcome::Completed: {
            std::int32_t gs = 0;
            db::EndSaveGroup(unit, true, gs);
            closing(gs != 0);
            if (gs != 0) status = 1;
            return;
        }
    }
}

}  // namespace kalbro::fatigue
