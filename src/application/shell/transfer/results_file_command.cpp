#include "application/shell/transfer/results_file_command.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "support/messages/callback_messages.h"
#include "application/shell/transfer/load_case_transfer.h"
#include "application/shell/transfer/wave_direction_transfer.h"
#include "application/shell/transfer/model_transfer.h"
#include "application/shell/transfer/result_directories.h"
#include "fatigue/geometry/geometry_cache.h"
#include "fatigue/geometry/elements/geometry_services.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/environment_defaults.h"
#include "environment/model_directory.h"
#include "database/named_sets.h"
#include "environment/results_toolkit.h"
#include "environment/table_schemas.h"
#include "fatigue/results/result_tables.h"
#include "fatigue/results/application_state.h"
#include "files/md_open.h"
#include "interface_file/any_kind_open.h"
#include "interface_file/status_codes.h"
#include "interface_file/toolkit.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "ui/buffers/exchange_binding.h"
#include "ui/buffers/exchange_buffer.h"

namespace kalbro::application {

namespace {

// The name of the data set (SUP record of the common directory) stored in a directory; blank
// when none is.
std::string DataSetOfDirectory(std::int32_t directory) {
    std::int32_t current = 0, st = 0;
    database::GETDIR(current);
    if (current != 1) database::SETDIR(1, st);
    std::int32_t table = 0, nam = 0, dds = 0, t = 0;
    std::string found;
    if (database::LookUpField("SUP.NAM", table, nam) && database::LookUpField("SUP.DDS", t, dds)) {
        for (std::int32_t record = database::JNOADR;;) {
            database::DSADAD(table, database::JALLNX, record);
            if (record == database::JNOADR) break;
            std::int32_t held = 0;
            database::DSINT1(database::JGET, table, record, dds, held);
            if (held != directory) continue;
            std::string name(16, ' ');
            std::int32_t length = 16;
            database::DSCHR1(database::JGET, table, record, nam, name, length);
            found = std::string(support::TrimBlank(name));
            break;
        }
    }
    if (current != 1 && current > 0) database::SETDIR(current, st);
    return found;
}

using database::JALLPV;
using database::JNOADR;
using database::JPUT;

constexpr std::size_t kMaxSuperelements = 1000;
constexpr std::int32_t kRouteLength = 72;

void Lines(std::initializer_list<std::string_view> lines, int level) {
    for (std::string_view l : lines) support::MSGPUT(l.empty() ? std::string_view(" ") : l);
    support::MSGUSE(level);
}

// The current directory, given back when the object ends.
class DirectoryBracket {
public:
    DirectoryBracket() { database::GETDIR(saved_); }
    ~DirectoryBracket() {
        std::int32_t st = 0;
        if (saved_ > 0) database::SETDIR(saved_, st);
    }
    std::int32_t Saved() const { return saved_; }
    // The directory made current when the object ends, instead of the one saved.
    void RestoreTo(std::int32_t directory) { saved_ = directory; }
    DirectoryBracket(const DirectoryBracket&) = delete;
    DirectoryBracket& operator=(const DirectoryBracket&) = delete;

private:
    std::int32_t saved_ = 0;
};

struct RifFields {
    std::int32_t table = 0, idx = 0, prf = 0, nam = 0, dat = 0, lsn = 0;
    bool ok = false;
};

RifFields LookUpRif() {
    RifFields f;
    f.ok =
        database::LookUpFields(
            {{"RIF.IDX", &f.idx}, {"RIF.PRF", &f.prf}, {"RIF.NAM", &f.nam}, {"RIF.DAT", &f.dat}, {"RIF.LSN", &f.lsn}},
            f.table) == 0;
    return f;
}

std::int32_t RifCount(const RifFields& f) {
    std::int32_t n = 0;
    if (f.ok) database::DSNREC(f.table, n);
    return n;
}

std::string ReadText(const RifFields& f, std::int32_t record, std::int32_t field, std::size_t length) {
    std::string text(length, ' ');
    std::int32_t len = 0;
    database::DSCHR1(0, f.table, record, field, text, len);
    return std::string(support::TrimBlank(text));
}

void ToolkitError(std::string_view called, std::int32_t status) {
    environment::ReportResultsFileCause(called, status);
    support::MSGPUT("An error occured during the reading of Results File");
    support::MSGPUT("Routine KBRESF, Call to $$$$$$, Status = $$$$$");
    support::MSGITX(called);
    support::MSGIIN(status);
    support::MSGPUT("Please contact your local QUELM representative");
    support::MSGUSE(3);
}

// A call that writes the model file failed (its own report names the file and the reason).
void ModelFileError(std::string_view called, std::int32_t status) {
    support::MSGPUT("An error occurred while writing the model file");
    support::MSGPUT("Routine KBRESF, Call to $$$$$$, Status = $$$$$");
    support::MSGITX(called);
    support::MSGIIN(status);
    support::MSGPUT("Please contact your local QUELM representative");
    support::MSGUSE(3);
}

void RefuseSecondFile() {
    support::MSGPUT("Only");
    support::MSGAIN(1, 1);
    support::MSGADD(1, "Results File may be connected to the");
    support::MSGADD(1, "database. The FILE OPEN command you");
    support::MSGADD(1, "have just issued is ignored.");
    support::MSGUSE(1000);
}

void NoFileOpen() { Lines({"No interface file is open.", "Use command File Open to identify file."}, 1000); }

void OpenUpdate(int& status) {
    std::array<char, 72> prefix{}, name{};
    database::DAGETC("FIL RIF PRFX", prefix);
    database::DAGETC("FIL RIF NAME", name);
    int xs = 0;
    ui::XSPTXT("Prefix", support::TrimBlank(std::string_view(prefix.data(), prefix.size())), xs);
    ui::XSPTXT("Name", support::TrimBlank(std::string_view(name.data(), name.size())), xs);
    // A second file is refused by the accept step, so that opening the connected file again
    // reaches its "is already open" answer.
    status = 0;
}

void OpenAccept(int& status) {
    ResultsFileState& rs = TheResultsFileState();
    std::string prefix(72, ' '), name(72, ' '), format(72, ' ');
    int xs = 0;
    ui::XSGTXT("Prefix", prefix, xs);
    if (xs != 0) prefix.assign(72, ' ');
    ui::XSGTXT("Name", name, xs);
    if (xs != 0) {
        ToolkitError("XSGTXT", xs);
        status = 1;
        return;
    }
    ui::XSGALT("Format", format, xs);
    if (xs != 0) format = "VQN";
    const std::string pre(support::TrimBlank(prefix)), nam(support::TrimBlank(name));
    const std::string ext = FormatExtension(support::TrimBlank(format));

    const RifFields rif = LookUpRif();
    if (!rif.ok) {
        ToolkitError("DSIDNM", -1);
        status = 1;
        return;
    }
    // A file already connected is only selected again; its settings stay as they are.
    for (std::int32_t record = JNOADR;;) {
        database::DSADAD(rif.table, JALLPV, record);
        if (record == JNOADR) break;
        if (ReadText(rif, record, rif.prf, 80) == pre && ReadText(rif, record, rif.nam, 80) == nam) {
            std::int32_t idx = 0;
            database::DSINT1(0, rif.table, record, rif.idx, idx);
            rs.fileIndex = idx;
            support::MSGPUT("The file");
            support::MSGADD(1, pre + nam);
            support::MSGADD(1, "is already open.");
            support::MSGUSE(3);
            status = 0;
            return;
        }
    }
    const std::int32_t count = RifCount(rif);
    if (count > 0) {
        RefuseSecondFile();
        status = 1;
        return;
    }
    const std::int32_t index = count + 1;
    std::string answer = support::PadBlank("READ", 20);
    // What the reads of an earlier file met (its pages stay buffered) does not count for this one.
    environment::ForgetResultsFileCause();
    environment::CallOpen(index, pre, nam, ext, answer);
    // The scratch copy of a sequential file is written in full by the open; its reads of pages
    // not yet written say nothing about the file.
    if (ext != ".VQN") environment::ForgetResultsFileCause();
    const std::string outcome(support::TrimBlank(answer));
    const std::string file = pre + nam + ext;
    if (outcome == "ERROR") {
        // A sequential file that was found but could not be read says why; the file's name
        // comes after the last fill-in of the message.
        const std::string& cause = interface_file::any_kind_failure();
        if (!cause.empty()) {
            support::MSGPUT("The results file");
            support::MSGADD(1, file);
            support::MSGADD(1, "cannot be read: " + cause + ".");
            support::MSGUSE(1000);
        } else if (std::error_code fe; std::filesystem::is_regular_file(file, fe)) {
            // The file is there: its header is what the open refused.
            std::string why = files::header_refusal();
            if (why.empty()) why = "its first records are not the header of a results file";
            support::MSGPUT(file);
            support::MSGADD(1, "is not a results interface file: " + why + ".");
            support::MSGUSE(1000);
        } else {
            Lines({"Results file cannot be found", ""}, 1000);
        }
        status = 1;
        return;
    }
    // A file of no bytes holds nothing to read, whatever its kind says.
    std::error_code ec;
    if (outcome == "EMPTY" || (outcome != "RESULTS" && std::filesystem::file_size(file, ec) == 0 && !ec)) {
        Lines({"", "Results file " + file + " is empty", "Please try again", ""}, 3);
        status = 1;
        return;
    }
    if (outcome != "RESULTS") {
        // The file's name ends its line: no fill-in follows it.
        support::MSGPUT("The results file");
        support::MSGADD(1, file);
        support::MSGADD(1, "holds no results: it is not a results file, or its first records are damaged.");
        Lines({"Results File does not contain any Results", "You cannot use this File", ""}, 3);
        status = 1;
        return;
    }
    rs.fileIndex = index;
    rs.loadset = "NONE";
    std::int32_t ws = 0;
    KBRIFW(index, pre, nam, "  Uknown  ", ws);
    if (ws != 0) {
        ModelFileError("KBRIFW", ws);
        status = 1;
        return;
    }
    // The settings name the connected file only once its record exists.
    database::DACHTC("FIL RIF PRFX", pre);
    database::DACHTC("FIL RIF NAME", nam);
    database::DACHTC("FIL RIF EXT ", ext);
    ui::KxAiSetAppFlag("VqnTran");
    support::MSGPUT("Use command FILE TRANSFER in order to select");
    support::MSGADD(1, "ONE superelement");
    support::MSGUSE(3);
    status = 0;
}

bool SuperelementPresent() {
    std::array<char, 16> sup{};
    database::DAGETC("SUPERELEMENT", sup);
    return support::TrimBlank(std::string_view(sup.data(), sup.size())) != "$NONE";
}

void TransferUpdate(int& status) {
    ResultsFileState& rs = TheResultsFileState();
    if (SuperelementPresent()) {
        Lines({"A Superelement is already present in database."}, 1000);
        status = 1;
        return;
    }
    if (RifCount(LookUpRif()) == 0 && rs.fileIndex == 0) {
        NoFileOpen();
        status = 1;
        return;
    }
    int ref = 0, is = 0;
    environment::CallCsel(ref, is);
    if (is != 0) {
        ToolkitError("CSEL73", is);
        status = 1;
        return;
    }
    std::vector<int> list(kMaxSuperelements, 0);
    int n = 0;
    interface_file::GESLST(1, list, n, is);
    if (is != 0 || n < 0 || static_cast<std::size_t>(n) > list.size()) {
        ToolkitError("GESLST", is != 0 ? is : -1);
        status = 1;
        return;
    }
    const std::size_t count = static_cast<std::size_t>(n);
    std::vector<std::int32_t> refs32(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(count));
    std::vector<std::int32_t> keys(count), types(count), indexes(count), refs(count);
    std::vector<char> routes(count * kRouteLength, ' ');
    std::int32_t listed = static_cast<std::int32_t>(count), ls = 0;
    environment::SUPLST(listed, refs32, keys, types, indexes, refs, routes, kRouteLength, ls);
    if (ls != 0 || listed < 0 || static_cast<std::size_t>(listed) > count) {
        ToolkitError("SUPLST", ls != 0 ? ls : -1);
        status = 1;
        return;
    }
    environment::SUPPRI(listed, types, indexes, refs, routes, kRouteLength);
    rs.keys.assign(keys.begin(), keys.begin() + listed);
    rs.types.assign(types.begin(), types.begin() + listed);
    rs.indexes.assign(indexes.begin(), indexes.begin() + listed);
    rs.refs.assign(refs.begin(), refs.begin() + listed);
    rs.offered.clear();
    for (std::int32_t i = 0; i < listed; ++i)
        if (routes[static_cast<std::size_t>(i) * kRouteLength] != '-')
            rs.offered.push_back(keys[static_cast<std::size_t>(i)]);
    status = 0;
}

void TransferFill(int& status) {
    const ResultsFileState& rs = TheResultsFileState();
    int nstored = 0, xs = 0;
    ui::XSPIVC("Super", rs.offered, static_cast<int>(rs.offered.size()), nstored, xs);
    if (xs != 0) {
        ToolkitError("XSPIVC", xs);
        status = 1;
        return;
    }
    status = 0;
}

// The records of a table of the common directory, to tell the ones a transfer adds.
struct TableRecords {
    std::int32_t table = 0;
    bool dynamic = false;  // records with dynamic arrays are deleted with their chunks
    std::vector<std::int32_t> before;
};

TableRecords Snapshot(std::string_view field, bool dynamic) {
    TableRecords t;
    t.dynamic = dynamic;
    std::int32_t id = 0, kind = 0, st = 0;
    database::DSIDNM(field, t.table, id, kind, st);
    if (st != 0 || t.table <= 0) {
        t.table = 0;
        return t;
    }
    for (std::int32_t record = JNOADR;;) {
        database::DSADAD(t.table, database::JALLNX, record);
        if (record == JNOADR) break;
        t.before.push_back(record);
    }
    return t;
}

// Deletes the records added since the snapshot, the last created first.
void RemoveAdded(const TableRecords& t) {
    if (t.table <= 0) return;
    std::vector<std::int32_t> added;
    for (std::int32_t record = JNOADR;;) {
        database::DSADAD(t.table, JALLPV, record);
        if (record == JNOADR) break;
        if (std::find(t.before.begin(), t.before.end(), record) == t.before.end()) added.push_back(record);
    }
    for (std::int32_t record : added) {
        std::int32_t st = 0;
        if (t.dynamic)
            database::DEDYRD(t.table, record);
        else
            database::DSRECD(t.table, record, st);
    }
}

// The loadset name of the RIF record of a results file: read (put = false) or written.
void RifLoadset(std::int32_t index, std::string& text, bool put) {
    const RifFields f = LookUpRif();
    if (!f.ok) return;
    for (std::int32_t record = JNOADR;;) {
        database::DSADAD(f.table, JALLPV, record);
        if (record == JNOADR) break;
        std::int32_t idx = 0;
        database::DSINT1(database::JGET, f.table, record, f.idx, idx);
        if (idx != index) continue;
        text.resize(16, ' ');
        std::int32_t len = 16;
        database::DSCHR1(put ? JPUT : database::JGET, f.table, record, f.lsn, text, len);
        return;
    }
}

// The directories of the model file that are open, by number.
std::vector<std::int32_t> OpenDirectories(std::int32_t unit) {
    std::vector<std::int32_t> open;
    std::array<char, 80> name{};
    for (std::int32_t slot = 1; slot <= 256; ++slot) {
        std::int32_t u = 0, d = 0;
        database::DSDIRN(slot, u, d, name);
        if (u == unit && d > 0) open.push_back(d);
    }
    std::sort(open.begin(), open.end());
    return open;
}

// What a transfer changes, kept to put back on failure: the records it adds to the common
// directory, the loadset name of the RIF record, the settings and the application state.
// The directories it creates (the superelement's and its result directories) are released.
struct TransferUndo {
    fatigue::ApplicationState app;
    fatigue::ApplicationUnits units;
    bool unitsSaved = false;
    std::array<char, 16> superelement{}, loadset{}, check{};
    std::int32_t steps = 0, exponent = 0, seriesCount = 0, rainflow = 0, damageFactors = 0, fatigueTime = 0;
    float timeStep = 0.0f;
    std::int32_t fileIndex = 0;
    std::string rifLoadset;
    std::vector<TableRecords> tables;
    std::vector<std::int32_t> openBefore;

    TransferUndo(std::int32_t unit, std::int32_t index)
        : app(fatigue::TheApplicationState()),
          units(fatigue::ApplicationUnitsState()),
          unitsSaved(database::DAEXIS("RA", kResultUnitsSetting)),
          fileIndex(index) {
        database::DAGETC("SUPERELEMENT", superelement);
        database::DAGETC("LOADSET", loadset);
        database::DAGETC("FATIGUE CHECK", check);
        database::DAGEIC(environment::kTimeHistoryStepsKey, steps);
        database::DAGEIC("RAINFLOW NOF STEPS", exponent);
        database::DAGEIC("TIME HISTORY LOAD CASES", seriesCount);
        database::DAGEIC("RAINFLOW OPTION", rainflow);
        database::DAGERC("RAINFLOW TIME STEPS", timeStep);
        database::DAGEIC("DAMAGE FACTORS OPTION", damageFactors);
        database::DAGEIC("FATIGUE TIME OPTION", fatigueTime);
        std::int32_t st = 0, saved = 0;
        database::GETDIR(saved);
        database::SETDIR(1, st);
        RifLoadset(fileIndex, rifLoadset, false);
        // In the order of their undoing: the wave data, the loadset, the load cases, the
        // superelement record.
        tables.push_back(Snapshot("DWD.DIR", false));
        tables.push_back(Snapshot("FWD.DIR", false));
        tables.push_back(Snapshot("LST.NAM", true));
        tables.push_back(Snapshot("RES.NAM", true));
        tables.push_back(Snapshot("SUP.NAM", false));
        openBefore = OpenDirectories(unit);
        if (saved > 0) database::SETDIR(saved, st);
    }

    void Undo(std::int32_t unit) {
        std::int32_t st = 0;
        database::SETDIR(1, st);
        for (const TableRecords& t : tables) RemoveAdded(t);
        if (!rifLoadset.empty()) RifLoadset(fileIndex, rifLoadset, true);
        // Every directory made since the command began is released and its entry cleared, so
        // a later transfer creates it anew; the last created goes first.
        const std::vector<std::int32_t> open = OpenDirectories(unit);
        for (auto it = open.rbegin(); it != open.rend(); ++it) {
            if (std::find(openBefore.begin(), openBefore.end(), *it) != openBefore.end()) continue;
            std::int32_t u = unit, d = *it;
            database::DSDIRS(u, d, 5, st);
        }
        database::SETDIR(1, st);
        database::DACHTC("SUPERELEMENT", std::string_view(superelement.data(), superelement.size()));
        database::DACHTC("LOADSET", std::string_view(loadset.data(), loadset.size()));
        database::DACHTC("FATIGUE CHECK", std::string_view(check.data(), check.size()));
        database::DACHIC(environment::kTimeHistoryStepsKey, steps);
        database::DACHIC("RAINFLOW NOF STEPS", exponent);
        database::DACHIC("TIME HISTORY LOAD CASES", seriesCount);
        database::DACHIC("RAINFLOW OPTION", rainflow);
        database::DACHRC("RAINFLOW TIME STEPS", timeStep);
        database::DACHIC("DAMAGE FACTORS OPTION", damageFactors);
        database::DACHIC("FATIGUE TIME OPTION", fatigueTime);
        const std::string_view sent = LastLoadCaseAppState();
        if (!sent.empty()) ui::KxAiClrAppState(sent);
        fatigue::TheApplicationState() = app;
        fatigue::ApplicationUnitsState() = units;
        if (unitsSaved)
            SaveResultUnits();
        else
            database::DADLRA(kResultUnitsSetting);
        // The external loads of the results that stay.
        KBXLFR();
        RestoreExternalLoads();
    }
};

TransferStepHook g_stepHook = nullptr;

bool Injected(std::string_view step) { return g_stepHook != nullptr && g_stepHook(step) != 0; }

void NotTransferred() { Lines({"The superelement is not transferred; the model is as before the command.", " "}, 3); }

// Commit on success for the accept step: a transfer that does not reach Commit is undone when
// the guard ends and answers status 1. Each failure point gives its own message and returns; the
// ones that end a transfer already under way say so with TellNotTransferred. Commit saves every
// open directory of the model file as one step of the file, so that a failed save undoes the
// transfer as well and a killed run finds the model as before the command or as after it.
class TransferCommit {
public:
    TransferCommit(std::int32_t unit, std::int32_t fileIndex, int& status)
        : undo_(unit, fileIndex), unit_(unit), status_(status) {
        status_ = 1;
        database::BeginSaveGroup(unit_);
    }
    ~TransferCommit() {
        if (committed_) return;
        undo_.Undo(unit_);
        // The room the transfer took goes back to the disc (a failure to give it back is
        // reported; the model is sound either way), so that a retry needs no more than the first.
        std::int32_t st = 0;
        database::GiveBackStepRoom(unit_, st);
        database::EndSaveGroup(unit_, false, st);
        if (tell_) NotTransferred();
        status_ = 1;
    }
    TransferCommit(const TransferCommit&) = delete;
    TransferCommit& operator=(const TransferCommit&) = delete;

    void TellNotTransferred() { tell_ = true; }

    // Saves every open directory and ends the step of the file; false (the transfer is then
    // undone) when a save or the end of the step fails.
    bool Commit() {
        for (std::int32_t d : OpenDirectories(unit_)) {
            std::int32_t u = unit_, dd = d, ss = 0;
            database::DSDIRS(u, dd, 2, ss);
            if (ss != 0) {
                tell_ = true;
                return false;
            }
        }
        std::int32_t st = 0;
        database::EndSaveGroup(unit_, true, st);
        if (st != 0) {
            tell_ = true;
            return false;
        }
        committed_ = true;
        status_ = 0;
        return true;
    }

private:
    TransferUndo undo_;
    std::int32_t unit_;
    int& status_;
    bool tell_ = false;
    bool committed_ = false;
};

void TransferAccept(std::string_view action, int& status, DirectoryBracket& bracket) {
    if (RifCount(LookUpRif()) == 0) {
        NoFileOpen();
        status = 1;
        return;
    }
    if (SuperelementPresent()) {
        Lines({"A Superelement is already present in database."}, 1000);
        status = 1;
        return;
    }
    // Several keys (only the hidden "All" gives them) are refused before anything is made:
    // a model holds one superelement.
    std::array<std::int32_t, 2> several{};
    int n = 0, vs = 0;
    ui::XSGIVC("Super", several, 2, n, vs);
    if (vs == 0 && n > 1) {
        Lines({"Only one superelement may be transferred."}, 1000);
        status = 1;
        return;
    }
    std::int32_t key = 0;
    int xs = 0;
    ui::XSGINT("Super", key, xs);
    if (xs == 1) {
        Lines({"Superelement is undefined.", "Please select superelement to transfer."}, 1);
        status = 1;
        return;
    }
    if (xs != 0) {
        if (vs != 0 || n != 1) {
            ToolkitError("XSGINT", xs);
            status = 1;
            return;
        }
        key = several[0];
    }
    int ref = key, cs = 0;
    environment::CallCsel(ref, cs);
    if (cs == interface_file::kReferenceNotFound) {
        support::MSGPUT("Selected Superelement with key");
        support::MSGAIN(1, key);
        support::MSGADD(1, "does not exist in VQN file");
        support::MSGUSE(0);
        status = 1;
        return;
    }
    if (cs != 0) {
        ToolkitError("CSEL73", cs);
        status = 1;
        return;
    }
    (void)action;
    ResultsFileState& rs = TheResultsFileState();
    // The loadset description.
    std::string loadsetText(72, ' ');
    int tx = 0;
    ui::XSGTXT("Text", loadsetText, tx);
    if (tx != 0) loadsetText = "None";
    std::array<char, 16> nameText{};
    nameText.fill(' ');
    int ns = 0;
    ui::XSGTXT("SupNam", nameText, ns);
    std::string name(support::TrimBlank(std::string_view(nameText.data(), nameText.size())));
    if (ns != 0 || name.empty()) name = "MODEL";
    Lines({" ", "Transferring Geometry of Superelement", name, " "}, 3);

    // Type, index and reference number of the chosen superelement from the list of the
    // preceding transfer dialog.
    std::int32_t type = 0, index = 0, hie = key;
    for (std::size_t i = 0; i < rs.keys.size(); ++i)
        if (rs.keys[i] == key) {
            if (i < rs.types.size()) type = rs.types[i];
            if (i < rs.indexes.size()) index = rs.indexes[i];
            if (i < rs.refs.size()) hie = rs.refs[i];
        }

    std::int32_t unit = 0;
    database::DAGEIC("FIL DBS UNIT", unit);
    if (unit <= 0) unit = 9;
    constexpr std::int32_t kDirectory = 2;
    // The superelement's directory is 2; a body read by FILE READ into a new model holds it.
    if (const std::string holder = DataSetOfDirectory(kDirectory); !holder.empty()) {
        Lines({"Cannot transfer the superelement: the model's superelement directory",
               "holds data set " + holder + " (read by FILE READ).",
               "Transfer the superelement into a new model, then read the bodies."},
              1);
        status = 1;
        return;
    }
    const std::int32_t fileIndex = rs.fileIndex > 0 ? rs.fileIndex : 1;
    TransferCommit transfer(unit, fileIndex, status);
    std::array<char, 80> description{};
    description.fill(' ');
    const std::string_view directoryText = "Superelement directory";
    std::copy(directoryText.begin(), directoryText.end(), description.begin());
    std::int32_t mxtab = 96, mxfld = 288, msdir = 268435456, st = 0;
    database::DSDIRO(unit, kDirectory, database::JNEWRW, 0, database::JCOMON, description, mxtab, mxfld, msdir, st);
    if (st != 0) {
        ModelFileError("DSDIRO", st);
        return;
    }
    database::DEDIDT(st);
    database::DEDYDT(st);
    KBTABT(st);
    database::DSDIRU(unit, kDirectory, 0, " ", st);
    if (st == 0) database::DEDCID(st);
    if (st != 0) {
        ModelFileError("DSDIRU", st);
        return;
    }
    std::int32_t ts = 0;
    KBTRMO(ts);
    if (ts != 0) {
        transfer.TellNotTransferred();
        return;
    }
    database::SETDIR(1, st);
    environment::SUPADD(name, type, index, "NONE", hie, kDirectory, "UNKNOWN", fileIndex, st);
    if (st != 0) {
        ModelFileError("SUPADD", st);
        return;
    }
    database::DACHTC("SUPERELEMENT", name);
    Lines({"Transfer of Superelement Geometry Completed", " "}, 3);
    support::MSGPUT(" ");
    support::MSGPUT("Your current superelement is......... :");
    support::MSGADD(1, name);
    support::MSGUSE(3);

    database::SETDIR(kDirectory, st);
    KBDSRS("NEW", kDirectory, st);
    if (st == 0) KBDMXX("NEW", st);
    if (st != 0) {
        transfer.TellNotTransferred();
        return;
    }

    // The loadset of the file: its RIF record names it "NONE"; then the load cases, their
    // loadset record and the wave data.
    database::SETDIR(1, st);
    std::string none = "NONE";
    RifLoadset(fileIndex, none, true);
    rs.loadset = "NONE";
    std::int32_t count = 0, cr = 0;
    std::vector<std::int32_t> addresses;
    KBCRES(fileIndex, count, addresses, cr);
    if (cr == 1 || cr == -6 || Injected("KBCRES")) {
        transfer.TellNotTransferred();
        return;
    }
    database::SETDIR(1, st);
    std::int32_t ls = 0;
    environment::LSTADD("NONE", loadsetText, 0, 0, static_cast<std::int32_t>(addresses.size()), addresses, ls);
    if (ls != 0 || Injected("LSTADD")) {
        if (ls != 0) ModelFileError("LSTADD", ls);
        transfer.TellNotTransferred();
        return;
    }
    std::int32_t ds = 0;
    KBDIRL(ds);
    if (ds == kWaveDataDamaged || ds == -6 || Injected("KBDIRL")) {
        transfer.TellNotTransferred();
        return;
    }
    database::DACHTC("LOADSET", "NONE");
    Lines({"Your current loadset is.............. : NONE", " "}, 3);

    // Success: every directory is saved, the model menus are offered, the transfer is
    // withdrawn, and the superelement directory stays current between commands.
    if (!transfer.Commit()) return;
    ui::KxAiSetAppFlag("Model");
    ui::KxAiClrAppFlag("VqnTran");
    bracket.RestoreTo(kDirectory);
    Lines({" "}, 3);
}

}  // namespace

void SetTransferFailureHook(TransferStepHook hook) { g_stepHook = hook; }

ResultsFileState& TheResultsFileState() {
    static ResultsFileState state;
    return state;
}

void KBTABT(std::int32_t& status) {
    environment::EFSMAT(status);
    fatigue::KBTMEM(status);
    environment::EFSJNT(status);
    environment::EFSPOS(status);
    database::DMINIT("INIT");
    database::D1BINI("INIT");
    fatigue::KBTUSE(status);
    fatigue::KBTHOT(status);
    fatigue::KBTRUN(status);
    fatigue::KBTLTD(status);
    fatigue::KBTFLO(status);
    fatigue::KBTLCS(status);
    fatigue::KBTDMR();
    fatigue::KBTDMD();
}

std::string ConnectedResultsFile() {
    const RifFields rif = LookUpRif();
    if (RifCount(rif) == 0) return {};
    std::int32_t record = JNOADR;
    database::DSADAD(rif.table, JALLPV, record);
    if (record == JNOADR) return {};
    std::array<char, 72> ext{};
    database::DAGETC("FIL RIF EXT ", ext);
    return ReadText(rif, record, rif.prf, 80) + ReadText(rif, record, rif.nam, 80) +
           std::string(support::TrimBlank(std::string_view(ext.data(), ext.size())));
}

std::string FormatExtension(std::string_view format) {
    const std::string_view head = format.substr(0, std::min<std::size_t>(3, format.size()));
    if (head == "VQN") return ".VQN";
    if (head == "VQU") return ".VQU";
    if (head == "VQF") return ".VQF";
    return std::string(format);
}

void KBRIFW(std::int32_t index, std::string_view prefix, std::string_view name, std::string_view date,
            std::int32_t& status) {
    const RifFields f = LookUpRif();
    if (!f.ok) {
        status = -1;
        return;
    }
    std::int32_t record = JNOADR;
    status = 0;
    database::DSRECN(f.table, record, status);
    if (status != 0 || record == JNOADR) {
        if (status == 0) status = -1;
        return;
    }
    std::int32_t idx = index;
    database::DSINT1(JPUT, f.table, record, f.idx, idx);
    auto put = [&](std::int32_t field, std::string_view text, std::size_t length) {
        std::string value = support::PadBlank(text, length);
        std::int32_t len = static_cast<std::int32_t>(length);
        database::DSCHR1(JPUT, f.table, record, field, value, len);
    };
    put(f.prf, prefix, 80);
    put(f.nam, name, 80);
    put(f.dat, date, 72);
}

void KBRESF(std::span<char> actionText, int& status) {
    const std::string action(support::TrimBlank(std::string_view(actionText.data(), actionText.size())));
    status = 0;
    if (action.find("Tra+Sup+Fil") != std::string::npos) {
        TransferFill(status);
        return;
    }
    const bool openUpd = action.find("Opn+Upd") != std::string::npos;
    const bool openAcc = action.find("Opn+Acc") != std::string::npos;
    const bool traUpd = action.find("Tra+Upd") != std::string::npos;
    const bool traAcc = action.find("Tra+Acc") != std::string::npos;
    if (!openUpd && !openAcc && !traUpd && !traAcc) {
        support::MSGPUT("Sorry, feature not implemented");
        support::MSGPUT("Action code :");
        support::MSGADD(1, action);
        support::MSGPUT(" ");
        support::MSGUSE(1);
        status = 1;
        return;
    }
    std::int32_t unit = 0;
    database::DAGEIC("FIL DBS UNIT", unit);
    fatigue::TheApplicationState().openDatabase = unit;
    DirectoryBracket bracket;
    std::int32_t st = 0;
    database::SETDIR(1, st);
    if (openUpd)
        OpenUpdate(status);
    else if (openAcc)
        OpenAccept(status);
    else if (traUpd)
        TransferUpdate(status);
    else
        TransferAccept(action, status, bracket);
    // Element geometry kept from the earlier file or superelement no longer holds, whether the
    // command succeeded or not.
    if (openAcc || traAcc) fatigue::GeometryCacheReset();
}

}  // namespace kalbro::application
