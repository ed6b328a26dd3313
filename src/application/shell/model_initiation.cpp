#include "application/shell/model_initiation.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "application/shell/transfer/data_set_selection.h"
#include "application/shell/settings/upper_folder_entries.h"
#include "application/shell/settings/default_settings.h"
#include "application/shell/settings/fatigue_parameters.h"
#include "application/shell/transfer/model_transfer.h"
#include "application/shell/registration.h"
#include "application/shell/transfer/result_directories.h"
#include "application/shell/transfer/results_file_command.h"
#include "application/shell/transfer/wave_data.h"
#include "application/shell/transfer/wave_direction_transfer.h"
#include "database/database_records.h"
#include "database/model_database.h"
#include "database/named_sets.h"
#include "database/settings_store.h"
#include "environment/definitions/commands/run_check_parameters.h"
#include "environment/environment_defaults.h"
#include "environment/model_directory.h"
#include "environment/table_schemas.h"
#include "fatigue/check/run_state_save.h"
#include "fatigue/check/sea_environment.h"
#include "fatigue/geometry/geometry_cache.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/run_state.h"
#include "interface_file/record_store.h"
#include "interface_file/toolkit.h"
#include "support/messages/dates_host.h"
#include "support/unit_io.h"
#include "support/messages/file_open_close.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/print_unit.h"
#include "support/messages/program_start.h"
#include "support/tables/table_printer.h"
#include "support/text_handling.h"
#include "ui/arguments/command_line.h"
#include "ui/buffers/exchange_binding.h"
#include "ui/buffers/exchange_buffer.h"
#include "ui/item_tree/item_conditions.h"

namespace kalbro::application {

namespace {

using database::JNONE;

constexpr std::int32_t kModelUnit = 9;
constexpr std::int32_t kDirectories = 40;
constexpr std::int32_t kDirectoryWords = 268435456;

struct InitiationState {
    std::string tag;
    InitiationFailureHook hook = nullptr;
    bool openingOld = false;  // an OLD model is being opened: a failure gives its writes up
};

InitiationState& Init() {
    static InitiationState state;
    return state;
}

// Notes the name of the routine about to be called.
void Note(std::string_view name) { Init().tag = std::string(name); }

// An injected failure of the noted call (tests), else the call's own status.
std::int32_t Checked(std::int32_t status) {
    if (Init().hook != nullptr) {
        const std::int32_t injected = Init().hook(Init().tag);
        if (injected != 0) return injected;
    }
    return status;
}

void Line(std::string_view text) { support::MSGPUT(text.empty() ? std::string_view(" ") : text); }

// The failure message naming the noted call.
void FailureMessage(std::int32_t status) {
    Line("An error occured during initialization");
    support::MSGPUT("S/R KBINIT, Call to $$$$$$, Status = $$$$$");
    support::MSGITX(Init().tag);
    support::MSGIIN(status);
    Line("Please contact your QUELM representative");
    support::MSGUSE(0);
}

// An OLD model whose open fails half-way is left as it was before the open.
void GiveUpOldOpen() {
    if (!Init().openingOld) return;
    Init().openingOld = false;
    std::int32_t as = 0;
    database::AbandonFile(kModelUnit, as);
}

// A failed opening: status -1, nothing opened on the print and plot units, everything closed.
void FailClose(int& status) {
    fatigue::ApplicationState& st = fatigue::TheApplicationState();
    status = -1;
    st.printUnit = 0;
    st.plotUnit = 0;
    GiveUpOldOpen();
    KBCLOS();
}

void FailAndClose(std::int32_t callStatus, int& status) {
    FailureMessage(callStatus);
    FailClose(status);
}

// A failure once the print destinations are set: the same message, only the plot unit counts as
// not opened.
void FailAfterPrintSetup(std::int32_t callStatus, int& status) {
    FailureMessage(callStatus);
    status = -1;
    fatigue::TheApplicationState().plotUnit = 0;
    GiveUpOldOpen();
    KBCLOS();
}

// The banner fields into the application state.
void BannerIntoState() {
    std::string name(260, ' '), subtitle(72, ' '), version(11, ' '), update(11, ' '), fifth(72, ' '), date(11, ' ');
    VERSION_0(name, subtitle, version, update, fifth, date);
    fatigue::ApplicationState& st = fatigue::TheApplicationState();
    st.programName = support::TrimBlank(name.substr(0, 11));
    st.programSubtitle = subtitle;
    st.programVersion = support::TrimBlank(version);
    st.programUpdate = update;
    st.programFifth = fifth;
    st.programDate = date;
}

// Words of the database memory block, which is the page cache of the model file: 8 388 608
// (32 MiB), or more when the environment variable KALBRO_CACHE_WORDS asks for more (at most
// 268 435 456 words, 1 GiB). A smaller or unreadable value keeps the default. The files written
// do not depend on it.
std::int32_t CacheWords() {
    constexpr long kDefault = 8388608, kLargest = 268435456;
    const char* text = std::getenv("KALBRO_CACHE_WORDS");
    if (text == nullptr || *text == '\0') return kDefault;
    char* end = nullptr;
    errno = 0;
    const long words = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || words <= kDefault) return kDefault;
    return static_cast<std::int32_t>(std::min(words, kLargest) / 4096 * 4096);
}

// Starts the database system and the interface-file toolkit.
void KBSYIN(std::int32_t& status) {
    Note("DSINIT");
    database::DSINIT(kDirectories, 4, 4, 8, 3, 6, 6, CacheWords());
    std::string inst(80, ' '), proc(80, ' '), os(80, ' ');
    int host = 0, lcase = 0;
    support::UTHOST(inst, proc, os, host, lcase);
    fatigue::ApplicationState& st = fatigue::TheApplicationState();
    st.screenUnit = 6;
    st.databaseUnit = kModelUnit;
    st.plotUnit = 18;
    st.statisticsInstallerValue = 14;
    Note("VQFTOL");
    int ncda = 10;
    const std::array<std::int64_t, 2> control{10, 11};
    std::array<std::int64_t, 4> units{12, 13, 14, 15};
    // The host number as entry status: the toolkit keeps the program's own start-up.
    int istat = host;
    interface_file::VQFTOL(6, -1, ncda, control, 4, units, istat);
    status = Checked(istat);
}

// The number of the display device named so in the device list, 0 when there is none.
std::int32_t DisplayDeviceNamed(std::string_view name) {
    std::array<char, 20 * 15> names{};
    names.fill(' ');
    std::array<std::int32_t, 15> numbers{};
    std::int32_t count = 0, s = 0;
    UpperEntries().DWDEVL("DISPLAY-LIST", names, 20, numbers, 15, count, s);
    for (std::int32_t i = 0; i < std::min<std::int32_t>(count, 15); ++i) {
        const auto at = static_cast<std::size_t>(i) * 20;
        if (support::TrimBlank(std::string_view(names.data() + at, 20)) == name)
            return numbers[static_cast<std::size_t>(i)];
    }
    return 0;
}

// The display device of this program run for the stored device: the screen follows the mode the
// program runs in. A model made in line mode keeps DUMMY, which graphics mode takes as WINDOWS; a
// model made in graphics mode keeps WINDOWS, which line mode, that has no screen, takes as
// DUMMY. The stored setting DISP DEVICE is left as it is, so the model opens the same in the
// other mode; a SET DISPLAY DEVICE of the session replaces the session's device.
std::int32_t SessionDisplayDevice(std::int32_t stored) {
    database::EndSessionValues();
    const std::int32_t dummy = DisplayDeviceNamed("DUMMY"), screen = DisplayDeviceNamed("WINDOWS");
    if (dummy == 0 || screen == 0) return stored;
    const bool lineMode = ui::Conditions().lineMode;
    const std::int32_t session = lineMode && stored == screen ? dummy : !lineMode && stored == dummy ? screen : stored;
    if (session != stored) database::SessionIntegerValue("DISP DEVICE", session);
    return session;
}

// The common tail: print destinations and the display device, the drawing module.
void CommonTail(bool newFile, std::string_view device, int& status) {
    fatigue::ApplicationState& st = fatigue::TheApplicationState();
    // The weld-normal-line switch of the model (off in a new one).
    fatigue::RestoreWeldNormalLineSwitch();
    // The print units and the system name.
    support::PSSETU();
    std::int32_t printUnit = 0, dumpUnit = 0;
    database::DAGEIC("FIL PRT UNIT", printUnit);
    database::DAGEIC("FIL DMP UNIT", dumpUnit);
    st.printUnit = printUnit;
    std::array<char, 11> system{};
    database::DAGETC("SYSTEM NAME ", system);
    // The print module: its dump unit, the banner, the print devices.
    std::int32_t s = 0;
    Note("PTINIT");
    support::PTINIT(dumpUnit, s);
    if (s == 0) {
        Note("PTPRID");
        support::PTPRID(std::string_view(system.data(), system.size()), st.programName, st.programSubtitle,
                        st.programVersion, st.programUpdate, st.programFifth, st.programDate, 0, {}, s);
    }
    std::int32_t deviceNumber = 0;
    if (s == 0) {
        Note("PTDDEV");
        support::PTDDEV("FILE", st.printUnit, 0, deviceNumber, s);
    }
    if (s == 0) support::PTDDEV("SCREEN", st.screenUnit, 1, deviceNumber, s);
    if (s == 0) support::PTDDEV("CSVFILE", st.printUnit, 2, deviceNumber, s);
    if (s == 0) {
        Note("PTADEV");
        support::PTADEV("SCREEN", deviceNumber, s);
    }
    s = Checked(s);
    if (s != 0) {
        FailAfterPrintSetup(s, status);
        return;
    }
    database::DACHIC("PRINT DESTIN", 1);
    // The display device: the one of the model, or of the command line for a new model.
    Note("GRDVCE");
    const UpperFolderEntries& up = UpperEntries();
    std::array<char, 20 * 15> names{};
    names.fill(' ');
    std::array<std::int32_t, 15> numbers{};
    std::int32_t count = 0;
    std::int32_t disp = 0;
    if (!newFile || device.empty() || device.front() != 'X') {
        database::DAGEIC("DISP DEVICE", disp);
    } else {
        up.DWDEVL("DISPLAY-LIST", names, 20, numbers, 15, count, s);
        disp = count > 0 ? numbers[0] : 0;
        for (std::int32_t i = 0; i < count; ++i)
            if (names[static_cast<std::size_t>(i) * 20] == 'X') {
                disp = numbers[static_cast<std::size_t>(i)];
                break;
            }
        database::DACHIC("DISP DEVICE", disp);
    }
    disp = SessionDisplayDevice(disp);
    numbers[0] = disp;
    up.DWDEVL("DISPLAY-DEFAULT", names, 20, numbers, 1, count, s);
    if (s == -2) {
        // A stored device this machine does not know: the list default takes its place.
        std::array<std::int32_t, 15> list{};
        std::int32_t n = 0, at = 0;
        std::array<char, 20 * 15> listNames{};
        up.DWDEVL("DISPLAY-LIST", listNames, 20, list, 15, n, at);
        if (n > 0 && at >= 1 && at <= n) {
            numbers[0] = list[static_cast<std::size_t>(at - 1)];
            database::DACHIC("DISP DEVICE", numbers[0]);
            up.DWDEVL("DISPLAY-DEFAULT", names, 20, numbers, 1, count, s);
        }
    }
    s = Checked(s);
    if (s != 0) {
        FailAfterPrintSetup(s, status);
        return;
    }
    support::MSGPUT("Current Graphics Device : $$$$$$$$$$$$$$$");
    support::MSGITX(support::TrimBlank(std::string_view(names.data(), 20)));
    Line("");
    support::MSGUSE(0);
    // The drawing module and the program's graph and phase displays.
    Note("DWINIT");
    up.DWINIT("KALBRO", "4.1-02", "QUELM PROG VERS DATE", fatigue::TheApplicationState().plotUnit, s);
    s = Checked(s);
    if (s != 0) {
        FailAfterPrintSetup(s, status);
        return;
    }
    std::int32_t graph = 0;
    std::int32_t phase = 0;
    up.DWNDIS("GRAPH", "KALBRO GRAPH", graph);
    up.DWNDIS("GRAPH", "PHASE", phase);
    s = Checked(graph != 0 ? graph : phase);
    if (s != 0) {
        // The noted name still reads DWINIT; both units stay.
        FailureMessage(s);
        status = -1;
        KBCLOS();
        return;
    }
    status = 0;
}

// The making of a new model, from its first directory to the save of directory 1, is one step of
// the file: its records are made durable together at the save, and a kill before it leaves the file
// as it was created. A step left early (a failure) is ended at once, its records saved as before.
class CreationStep {
public:
    CreationStep() { database::BeginSaveGroup(kModelUnit); }
    ~CreationStep() { static_cast<void>(End()); }
    CreationStep(const CreationStep&) = delete;
    CreationStep& operator=(const CreationStep&) = delete;
    // The status of the step's save; 0 once it has ended.
    std::int32_t End() {
        if (!open_) return 0;
        open_ = false;
        std::int32_t gs = 0;
        database::EndSaveGroup(kModelUnit, true, gs);
        return gs;
    }

private:
    bool open_ = true;
};

void NewFile(const std::string& prefix, const std::string& model, const std::string& device, int& status) {
    fatigue::ApplicationState& st = fatigue::TheApplicationState();
    // The wait banner.
    const std::string frame(44, '=');
    const std::string empty = "|" + std::string(42, ' ') + "|";
    Line("");
    Line(frame);
    Line(empty);
    Line("| ............. Please wait .............. |");
    support::MSGUSE(0);
    Line("| Initializing the KALBRO model file       |");
    Line(empty);
    Line(frame);
    Line("");
    support::MSGUSE(0);
    // Directory 1 of the new model file.
    CreationStep step;
    Note("DSDIRO");
    std::string text = support::PadBlank("Directory 1 for Common Data", 80);
    std::int32_t mxtab = 96, mxfld = 288, msdir = kDirectoryWords, s = 0;
    database::DSDIRO(kModelUnit, 1, database::JNEWRW, 0, database::JCOMON, text, mxtab, mxfld, msdir, s);
    s = Checked(s);
    if (s != 0) {
        status = s;
        return;
    }
    // The directory and dynamic tables, the administration and the application's tables.
    Note("DEDIDT");
    database::DEDIDT(s);
    if ((s = Checked(s)) == 0) {
        Note("DEDYDT");
        database::DEDYDT(s);
        s = Checked(s);
    }
    if (s == 0) {
        Note("DADADM");
        database::DADADM(s);
        s = Checked(s);
    }
    if (s == 0) {
        Note("DADCTB");
        database::DADCTB(s);
        s = Checked(s);
    }
    if (s == 0) {
        Note("KBINTB");
        KBINTB(s);
        s = Checked(s);
    }
    // Directory 1 and the administration record written.
    if (s == 0) {
        Note("DSDIRU");
        database::DSDIRU(kModelUnit, 1, 0, " ", s);
        s = Checked(s);
    }
    if (s == 0) {
        Note("DEDCID");
        database::DEDCID(s);
        s = Checked(s);
    }
    if (s == 0) {
        Note("DACADM");
        std::string program = support::PadBlank(st.programName, 11), version = support::PadBlank(st.programVersion, 11),
                    title = support::PadBlank("NONE", 80);
        std::int32_t dataVersion = 1;
        database::DACADM("INIT", program, version, dataVersion, title, s);
        s = Checked(s);
    }
    if (s != 0) {
        FailAndClose(s, status);
        return;
    }
    // The model counts as open; the success lines and the instructions come once the new model is
    // saved, below.
    ui::KxAiSetAppFlag("VqnOpen");
    std::int32_t directory = 1;
    database::DASDIR("INSTALL", directory);
    // A model written before the time-step count had a key of its own gets it.
    Note("DADEIC");
    std::int32_t ds = 0;
    environment::DefineTimeHistorySteps(ds);
    if ((ds = Checked(ds)) != 0) {
        FailAndClose(ds, status);
        return;
    }
    // The settings of the model, the fatigue defaults and the statistics keys.
    Note("DAINCD");
    database::DAINCD(prefix, model, st.programName, st.programVersion, st.programDate, st.screenUnit, kModelUnit, s);
    if ((s = Checked(s)) == 0) {
        Note("KBINCO");
        KBINCO(s);
        s = Checked(s);
        // The fatigue constants that the application's defaults leave out.
        if (s == 0) environment::InstallRunCheckDefaults(s);
        s = Checked(s);
    }
    if (s == 0) {
        for (const char* key : {"VLD SET CMPNAM ", "VLD SET DISPLAY", "VLD SET DRAWING", "VLD SET GRAPH  ",
                                "VLD SET GRA LIN", "VLD SET GRA X  ", "VLD SET GRA Y  ", "VLD SET GRA Z  ",
                                "VLD SET PLOT   ", "VLD SET PRINT  ", "VLD SET TITLE  "})
            database::DACHIC(key, -1);
        Note("RSINCD");
        UpperEntries().RSKEYS(st.statisticsInstallerValue, s);
        s = Checked(s);
    }
    if (s != 0) {
        FailAndClose(s, status);
        return;
    }
    // The SUP record of the common data set.
    std::int32_t multiple = 0;
    database::DAGEIC("MULTIPLE BODY", multiple);
    std::array<char, 16> body{};
    database::DAGETC("BODY NAME", body);
    std::int32_t ignored = 0;
    environment::SUPADD(std::string_view(body.data(), body.size()), 0, 0, "Directory 1 for Common Data", 0, 1,
                        st.programDate, 0, ignored);
    // A killed first session keeps the new model: directory 1 is saved now, and the step with it.
    std::int32_t unit = kModelUnit, dir = 1, saved = 0;
    Note("DSDIRS");
    database::DSDIRS(unit, dir, 2, saved);
    const std::int32_t gs = step.End();
    if (saved == 0) saved = gs;
    if ((saved = Checked(saved)) != 0) {
        FailAndClose(saved, status);
        return;
    }
    // The new model is made and saved: the success lines and what to do next.
    Line("Initialization completed correctly");
    Line("");
    Line("NEW journal file created");
    Line("");
    support::MSGUSE(0);
    Line("Please proceed as follows: ");
    Line("--------------------------");
    Line("");
    support::MSGUSE(0);
    Line("Step 1 :........ Read a Results Interface File");
    Line("                 First use : FILE OPEN");
    Line("                 and then  : FILE TRANSFER");
    Line("");
    support::MSGUSE(0);
    Line("Step 2 :........ Proceed with your task");
    Line("");
    support::MSGUSE(0);
    CommonTail(true, device, status);
}

void OldFile(const std::string& device, int& status) {
    // The opening lines.
    Line("");
    Line("Accsessing an OLD database..... Please wait");
    Line("");
    Line("OLD journal file opened");
    Line("");
    support::MSGUSE(0);
    // Directory 1 of the model file, its tables and its administration record.
    Note("DSDIRO");
    std::string text(80, ' ');
    std::int32_t mxtab = 96, mxfld = 288, msdir = kDirectoryWords, s = 0;
    database::DSDIRO(kModelUnit, 1, database::JOLDRW, 0, database::JCOMON, text, mxtab, mxfld, msdir, s);
    if ((s = Checked(s)) == 0) {
        Note("DEDIDT");
        database::DEDIDT(s);
        s = Checked(s);
    }
    if (s == 0) {
        Note("DEDYDT");
        database::DEDYDT(s);
        s = Checked(s);
    }
    if (s != 0) {
        FailAndClose(s, status);
        return;
    }
    Note("DACADM");
    {
        std::string program = support::PadBlank(fatigue::TheApplicationState().programName, 11),
                    version = support::PadBlank(fatigue::TheApplicationState().programVersion, 11),
                    title = support::PadBlank("NONE", 80);
        std::int32_t dataVersion = 1;
        database::DACADM("ENTER", program, version, dataVersion, title, s);
    }
    std::int32_t directory = 1;
    database::DASDIR("INSTALL", directory);
    // Every setting defined with "RESET" returns to its default at every opening.
    Note("DARSDF");
    database::DARSDF(s);
    if ((s = Checked(s)) != 0) {
        FailAndClose(s, status);
        return;
    }
    // The unit factors of the results file, kept with the model at its transfer.
    RestoreResultUnits();
    // A model without a superelement is reopened without wave data.
    std::array<char, 16> superelement{};
    database::DAGETC("SUPERELEMENT", superelement);
    if (support::TrimBlank(std::string_view(superelement.data(), superelement.size())) == "$NONE") {
        Line("This database contains no superelements");
        // A file connected by an earlier session (whose transfer failed) is transferred as it is.
        if (const std::string connected = ConnectedResultsFile(); !connected.empty())
            Line("Use FILE TRANSFER to transfer the results file that is connected, " + connected);
        else
            Line("Please use the commands: FILE OPEN and FILE TRANSFER");
        Line("");
        support::MSGUSE(0);
        std::array<char, 16> blank{};
        blank.fill(' ');
        std::int32_t gs = 0;
        environment::GCSELR(blank, gs);
        if (gs != 0) {
            status = gs;
            return;
        }
        // The bodies read by FILE READ: every one open, the current one current once the
        // model is open.
        Note("KBSELF");
        std::int32_t bs = 0;
        OpenDataSetDirectories(false, bs);
        if (bs != 0) {
            FailClose(status);
            return;
        }
        ui::KxAiSetAppFlag("VqnOpen");
        std::int32_t idtab = 0, idfld = 0, kind = 0, idum = 0, ist = 0;
        (void)idum;
        std::int32_t records = 0;
        database::DSIDNM("RIF.LSN", idtab, idfld, kind, ist);
        if (ist == 0) database::DSNREC(idtab, records);
        if (records > 0) ui::KxAiSetAppFlag("VqnTran");
        CommonTail(false, device, status);
        if (status == 0) {
            OpenDataSetDirectories(true, bs);
            if (bs != 0) FailClose(status);
        }
        return;
    }
    // The wave data (none only warns: a model whose transfer found no direction stays usable).
    std::int32_t ws = 0;
    KBDIRM(ws);
    if (ws == -6) {
        FailClose(status);
        return;
    }
    RestoreExternalLoads();
    RestoreTimeHistoryState();
    // The loadset and the superelement's directory.
    std::array<char, 16> loadset{};
    database::DAGETC("LOADSET", loadset);
    std::int32_t gs = 0;
    environment::GCSELR(loadset, gs);
    if (gs != 0) {
        status = gs;
        return;
    }
    Note("SUPDIR");
    std::int32_t supDir = 0, ss = 0;
    environment::SUPDIR("GET", std::string_view(superelement.data(), superelement.size()), supDir, ss);
    if ((ss = Checked(ss)) != 0) {
        FailAndClose(ss, status);
        return;
    }
    support::MSGPUT("Current Superelement is..... $$$$$$$$$$$$$$$$");
    support::MSGITX(support::TrimBlank(std::string_view(superelement.data(), superelement.size())));
    support::MSGPUT("Current Loadset is ......... $$$$$$$$$$$$$$$$");
    support::MSGITX(support::TrimBlank(std::string_view(loadset.data(), loadset.size())));
    Line("");
    support::MSGUSE(0);
    // The superelement directory and the set module.
    Note("DSDIRO");
    std::string supText(80, ' ');
    mxtab = 96;
    mxfld = 288;
    msdir = kDirectoryWords;
    database::DSDIRO(kModelUnit, supDir, database::JOLDRW, 0, database::JCOMON, supText, mxtab, mxfld, msdir, s);
    if ((s = Checked(s)) != 0) {
        FailAndClose(s, status);
        return;
    }
    // The bodies read by FILE READ beside the superelement: every one open.
    std::int32_t bs = 0;
    OpenDataSetDirectories(false, bs);
    if (bs != 0) {
        FailClose(status);
        return;
    }
    database::DMINIT("RESTART");
    database::D1BINI("RESTART");
    std::array<float, 6> window{};
    std::int32_t scanned = 0;
    if (UpperEntries().KBMEXT != nullptr) UpperEntries().KBMEXT(window, scanned);
    ui::KxAiSetAppFlag("Model");
    // The result directories (every transferred model holds all of them).
    std::int32_t rs = 0;
    Note("KBDSRS");
    KBDSRS("OLD", supDir, rs);
    if ((rs = Checked(rs)) == 0) {
        Note("KBDMXX");
        KBDMXX("OLD", rs);
        rs = Checked(rs);
    }
    if (rs != 0) {
        Line("An error occured when opening DS database");
        support::MSGADD(1, "directories for fatigue damage results.");
        support::MSGADD(1, "S/R KBINIT, Call to KBDSOP, Status = -1.");
        support::MSGADD(1, "Please contact your QUELM representative");
        support::MSGUSE(0);
        FailClose(status);
        return;
    }
    // The last run created, if any.
    std::int32_t runTable = 0, runName = 0, kind = 0, rt = 0;
    database::DSIDNM("RUN.NAM", runTable, runName, kind, rt);
    std::int32_t last = database::JNOADR;
    if (rt == 0 && runTable > 0) database::DSADAD(runTable, database::JALLPV, last);
    if (last == database::JNOADR) {
        support::MSGPUT("No Fatigue Check Results exist.");
        support::MSGUSE(1);
    } else {
        // The last run is the current one, with the state it was run with. A run whose saved
        // state is damaged is reported, and the model opens without a current run.
        fatigue::ApplicationState& app = fatigue::TheApplicationState();
        std::string name(8, ' ');
        std::int32_t length = 8, restored = 0;
        database::DSCHR1(database::JGET, runTable, last, runName, name, length);
        support::TXEDIT(name, "Left");
        Note("KBRESV");
        fatigue::KBRESV("Get", last, restored);
        if (restored == 0) {
            // A VTF export defined before the model was closed serves the next run.
            fatigue::SavedVtfChoices(last, app.vtfSaved);
            app.currentRunAddress = last;
            app.currentRunName = name;
            fatigue::TheRunState().RunRecordAddress = last;
            // The environment of the current definitions. Wave definitions changed since the
            // run do not lock the model: the reason is shown and the model opens.
            Note("KBGENV");
            std::int32_t formed = 0;
            fatigue::KBGENV("NON", false, formed);
            if (Checked(formed) != 0) {
                support::MSGPUT("The sea environment of run");
                support::MSGADD(1, support::TrimBlank(name));
                support::MSGADD(1, "cannot be formed from the current wave definitions.");
                support::MSGUSE(1);
            }
        } else {
            app.currentRunAddress = -1;
            app.currentRunName.clear();
            fatigue::TheRunState().RunRecordAddress = -1;
            support::MSGPUT("The model is opened with no current run.");
            support::MSGUSE(1);
        }
        app.newFile = false;
    }
    CommonTail(false, device, status);
}

// The plot format named with /PLOT-FORMAT=: 0 when none is named, else its device number among
// the hardcopy devices the program offers; -1 after the message naming the ones it offers.
std::int32_t CommandLinePlotDevice() {
    if (ui::IsArgGiven("PLOT-FORMAT") == 0) return 0;
    int as = 0;
    const std::optional<std::string> given = ui::GetKnownArg("PLOT-FORMAT", as);
    if (as != 0 || !given) return 0;
    const UpperFolderEntries& up = UpperEntries();
    std::array<char, 20 * 15> names{};
    names.fill(' ');
    std::array<std::int32_t, 15> numbers{};
    std::int32_t count = 0, ls = 0;
    if (up.DWDEVL != nullptr) up.DWDEVL("HARDCOPY-LIST", names, 20, numbers, 15, count, ls);
    count = ls < 0 ? 0 : std::clamp(count, 0, 15);
    std::string wanted(support::TrimBlank(*given)), offered;
    support::TXEDIT(wanted, "Upper");
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string name(support::TrimBlank(std::string_view(names.data() + 20 * i, 20)));
        if (name == wanted) return numbers[static_cast<std::size_t>(i)];
        offered += (offered.empty() ? "" : ", ") + name;
    }
    support::MSGPUT("Plot format " + wanted + " (/PLOT-FORMAT=) is not offered by this program.");
    support::MSGPUT("Give one of: " + (offered.empty() ? std::string("(none)") : offered) + ".");
    support::MSGUSE(2);
    return -1;
}

// A model file of no bytes: a new model whose making was interrupted before its header was written
// (and that no other session is making now).
bool EmptyModelFile(const std::string& name) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(name, ec);
    long holder = 0;
    return !ec && size == 0 && support::FileLockedElsewhere(name, holder) != support::kFileInUse;
}

// An OLD open of a model whose making never completed (killed before its common directory was
// on file) is refused by name, the file left as it is for a NEW open to make again.
void NeverCompleted(const std::string& name, int& status) {
    support::MSGPUT("Model " + name + " was never completed (its making was interrupted).");
    support::MSGPUT("Make it again with /STATUS=NEW.");
    support::MSGUSE(0);
    FailClose(status);
}

// Whether the model that the command line names (/PREFIX= and /NAME=) is held by another session:
// such a session is refused at its open, and until then it writes nothing (no message log is
// started, none rotated: the running session's log stays as it is).
bool CommandLineModelInUse() {
    if (ui::IsArgGiven("NAME") == 0) return false;
    int as = 0;
    const std::optional<std::string> model = ui::GetKnownArg("NAME", as);
    if (as != 0 || !model) return false;
    std::optional<std::string> prefix;
    if (ui::IsArgGiven("PREFIX") != 0) prefix = ui::GetKnownArg("PREFIX", as);
    if (as != 0) return false;
    long holder = 0;
    return support::FileLockedElsewhere(ModelFileName(prefix.value_or(""), *model), holder) == support::kFileInUse;
}

// The plot format of the command line becomes the session's plot device.
void UseCommandLinePlotDevice(std::int32_t device) {
    if (device <= 0) return;
    database::DACHIC("PLOT DEVICE", device);
    std::array<char, 20> name{};
    std::array<std::int32_t, 1> numbers = {device};
    std::int32_t count = 0, st = 0;
    if (UpperEntries().DWDEVL != nullptr) UpperEntries().DWDEVL("HARDCOPY-DEFAULT", name, 20, numbers, 1, count, st);
}

void Accept(int& status) {
    fatigue::ApplicationState& st = fatigue::TheApplicationState();
    // The banner and the system's installation.
    BannerIntoState();
    std::int32_t s = 0;
    KBSYIN(s);
    if (s != 0) {
        FailAndClose(s, status);
        return;
    }
    // The units of the dump, time-series, VTF and long-term list files.
    st.dumpUnit = 31;
    st.timeSeriesUnits[0] = 89;
    st.timeSeriesUnits[1] = 90;
    st.vtfUnits[0] = 35;
    st.vtfUnits[1] = 36;
    st.longTermListUnit = 37;
    // The answers of the start dialog: prefix, model, status and device.
    std::string prefix(260, ' '), model(260, ' '), chosen(3, ' '), device(15, ' ');
    int xs = 0;
    Note("XSGTXT");
    ui::XSGTXT("Prefix", prefix, xs);
    if (Checked(xs) < 0) {
        FailAndClose(Checked(xs), status);
        return;
    }
    if (xs != 0) prefix.assign(260, ' ');
    ui::XSGTXT("Model", model, xs);
    if ((xs = Checked(xs)) != 0) {
        FailAndClose(xs, status);
        return;
    }
    Note("XSGALT");
    ui::XSGALT("Status", chosen, xs);
    if ((xs = Checked(xs)) != 0) {
        FailAndClose(xs, status);
        return;
    }
    const bool isNew = chosen == "New";
    Note("XSGTXT");
    ui::XSGTXT("Device", device, xs);
    if ((xs = Checked(xs)) != 0) {
        FailAndClose(xs, status);
        return;
    }
    // A name that would be cut or made up is refused before any file is made.
    if (const std::string problem = ui::ModelNameProblem(prefix, model, "The model name is empty."); !problem.empty()) {
        support::MessagePutWords(problem);
        support::MSGUSE(0);
        status = -1;
        return;
    }
    // A plot format the program does not offer is refused before any file is made.
    const std::int32_t plotDevice = CommandLinePlotDevice();
    if (plotDevice < 0) {
        status = -1;
        return;
    }
    // The model file, new or old.
    const std::string name = ModelFileName(prefix, model);
    if (!isNew && EmptyModelFile(name)) {
        NeverCompleted(name, status);
        return;
    }
    Note("DSDBFO");
    std::int32_t mxdir = kDirectories;
    database::DSDBFO(kModelUnit, isNew ? database::JNEW : database::JOLD, name, mxdir, s);
    s = Checked(s);
    if (s == database::kFileInUse) {
        // Another session works on the model: refused before anything of it is written.
        std::string line = "Model " + name + " is in use by another " + st.programName + " session";
        if (const long holder = database::FileInUseHolder(); holder > 0)
            line += " (process " + std::to_string(holder) + ")";
        support::MSGPUT(line + ".");
        support::MSGUSE(0);
        FailClose(status);
        return;
    }
    if (s != 0 && s != -19) {
        FailAndClose(s, status);
        return;
    }
    st.openDatabase = kModelUnit;
    database::SetModelDatabaseUnit(kModelUnit);
    // Nothing the element geometry kept belongs to this model.
    fatigue::GeometryCacheReset();
    st.newFile = isNew;
    st.currentRunAddress = -1;
    st.currentRunName.clear();
    if (isNew) {
        NewFile(std::string(support::TrimBlank(prefix)), std::string(support::TrimBlank(model)),
                std::string(support::TrimBlank(device)), status);
        if (status == 0) UseCommandLinePlotDevice(plotDevice);
        return;
    }
    if (!database::DirectoryOnFile(kModelUnit, 1)) {
        // Closed as it was found: the open wrote nothing yet.
        NeverCompleted(name, status);
        return;
    }
    // The open of an OLD model is one step of the file: what it writes (the open count, the
    // directories' stamps, settings it repairs) is on file whole or not at all.
    database::BeginSaveGroup(kModelUnit);
    Init().openingOld = true;
    OldFile(std::string(support::TrimBlank(device)), status);
    Init().openingOld = false;
    std::int32_t gs = 0;
    database::EndSaveGroup(kModelUnit, true, gs);
    if (gs != 0 && status == 0) {
        FailureMessage(gs);
        FailClose(status);
    }
    if (status == 0) UseCommandLinePlotDevice(plotDevice);
}

}  // namespace

const std::string& InitiationStatusTag() { return Init().tag; }

void SetInitiationFailureHook(InitiationFailureHook hook) { Init().hook = hook; }

std::string ModelFileName(std::string_view prefix, std::string_view model) {
    // Joined without a length cap: a long prefix must not name another file.
    return std::string(support::TrimBlank(prefix)) + std::string(support::TrimBlank(model)) + ".MOD";
}

void KBINTB(std::int32_t& status) {
    const UpperFolderEntries& up = UpperEntries();
    up.RSDSUP(status);
    environment::EFSRIF(status);
    environment::EFSLST(status);
    up.RSDTAB(status);
    environment::EFSRES(status);
    environment::EFSFUN(status);
    environment::EFSDWD(status);
    environment::EFSFWD(status);
    environment::EFSSNC(status);
    environment::EFSWST(status);
    status = 0;
    fatigue::KBTENV(status);
    environment::EFSEQD(status);
    status = 0;
}

void KBINIT(std::span<char> actionText, int& status) {
    Init().tag.clear();
    const std::string action(support::TrimBlank(std::string_view(actionText.data(), actionText.size())));
    if (action == "Initiate+Upd") {
        status = 0;
        if (CommandLineModelInUse()) return;
        std::string name(260, ' '), subtitle(72, ' '), version(11, ' '), update(11, ' '), fifth(72, ' '), date(11, ' ');
        VERSION_0(name, subtitle, version, update, fifth, date);
        int done = 0;
        support::UTSTRT(support::TrimBlank(name), subtitle, support::TrimBlank(version), update, fifth, date, "SHORT",
                        done);
        status = 0;
        return;
    }
    if (action == "Initiate+Acc") {
        Accept(status);
        return;
    }
    support::MSGPUT("Illegal action text in S/R KBINIT:");
    support::MSGPUT(std::string(33, '$'));
    support::MSGITX(action);
    support::MSGUSE(0);
    status = 1;
}

int KBCLOS() {
    fatigue::ApplicationState& st = fatigue::TheApplicationState();
    int cs = 0, vs = 0;
    if (st.printUnit > 0) {
        cs = support::PrintWriteFailure();
        int closed = 0;
        support::UTCLSU(st.printUnit, closed);
        if (cs == 0) cs = closed;
    }
    if (st.vtfUnits[0] > 0) support::UTCLOS(st.vtfUnits[0], vs);
    if (st.plotUnit > 0) UpperEntries().DWEXIT();
    std::int32_t ds = 0;
    database::DSDBFS(0, 0, ds);
    if (ds != 0) {
        // A close that failed half-way (a full disk) leaves the model as at its last save: what
        // the close had written is put back and the file given up, so that nothing later meets a
        // file half closed.
        std::int32_t as = 0;
        database::AbandonFile(kModelUnit, as);
    }
    interface_file::MACL02(0);
    st.openDatabase = 0;
    database::SetModelDatabaseUnit(0);
    if (cs != 0 || vs != 0) {
        // Lines of the print or VTF file did not reach the disk.
        support::MSGPUT("Unable to write or close the print or VTF file:");
        support::MSGPUT(std::strerror(support::UnitLastError() != 0 ? support::UnitLastError() : EIO));
        support::MSGUSE(2);
    }
    return cs != 0 || vs != 0 || ds != 0 ? 1 : 0;
}

void KBEXIT(std::span<char> actionText, int& status) {
    status = 0;
    const std::string_view action(actionText.data(), actionText.size());
    if (action.find("Exit+Acc") == std::string_view::npos) return;
    // The VTF export choices of the session are saved with the current run's record, so that a
    // Define serves the first run of the next session; the rest of the record keeps the state the
    // run was made with (definitions changed since the run do not alter it). A close that fails
    // fails the command.
    const std::int32_t current = fatigue::TheRunState().RunRecordAddress;
    if (fatigue::TheApplicationState().openDatabase != 0 && current > 0) {
        std::int32_t saved = 0;
        fatigue::SaveRunItems("VTF", current, saved);
    }
    if (KBCLOS() != 0) status = 1;
    Line("");
    if (status != 0) Line("The session could not save the model: it is kept as at its last save.");
    Line("Your KALBRO session is terminated");
    Line("");
    support::MSGUSE(0);
}

}  // namespace kalbro::application
