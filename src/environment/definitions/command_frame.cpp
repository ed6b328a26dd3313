/*
 * Carries a menu action text from a registered callback to the one worker that handles it. The
 * callbacks hand their own table to RunCommandCallback, which opens the directory bracket, runs an
 * optional entry step, dispatches the text and closes the bracket. Three function-local statics
 * live for the whole program run: the bracket, the looked-up table handles and the print settings.
 * The print callback must fill the settings before it dispatches, because its worker takes them
 * from that shared object and not from the action text.
 */
#include "environment/definitions/command_frame.h"

#include <array>
#include <string>

#include "database/database_records.h"
#include "database/model_database.h"
#include "database/print_destination.h"
#include "database/settings_store.h"
#include "environment/definitions/commands/value_lists.h"
#include "environment/definitions/tables/workers.h"
#include "support/text_handling.h"
#include "support/messages/callback_messages.h"
#include "support/messages/message_buffer.h"
#include "support/messages/module_banners.h"
#include "support/messages/system_error.h"
#include "ui/callbacks/callback_registry.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::environment {

namespace {

// The result is a view into the caller's buffer, not a copy, so it must not outlive the action
// span.
std::string_view Text(std::span<char> action) {
    return support::TrimBlankRight(std::string_view(action.data(), action.size()));
}

// The settings the Print callback read for the call in progress.
PrintSettings& CurrentPrintSettings() {
    // Built once and then reused: EFCPRI overwrites the fields on entry and PrintWorker reads them
    // later in the same call.
    static PrintSettings settings;
    return settings;
}

// ---- Define Fatigue Rainflow Counting ("Def+RFC"), carried out by EFCASS itself

constexpr std::size_t kAlternativeLength = 18;

// Fills the four dialog fields from the stored settings. One st is handed to all four puts in
// turn, and what it holds after the last becomes the callback status.
void RainflowDefault(std::span<char>, int& status) {
    std::int32_t option = 0, steps = 0, seed = 0;
    float timeStep = 0.0f;
    database::DAGEIC("RAINFLOW OPTION", option);
    std::string alternative(option != 0 ? "On" : "Off");
    // The padding to 18 characters gives the text the same length as the buffer RainflowAccept
    // reads the field back into.
    alternative.resize(kAlternativeLength, ' ');
    int st = 0;
    ui::XSPALT("RFOpt", alternative, st);
    database::DAGERC("RAINFLOW TIME STEPS", timeStep);
    ui::XSPREA("TimStp", timeStep, st);
    database::DAGEIC("RAINFLOW NOF STEPS", steps);
    ui::XSPINT("StpNum", steps, st);
    database::DAGEIC("RAINFLOW SEED", seed);
    ui::XSPINT("Seed", seed, st);
    status = st;
}

// Stores what the dialog holds, the reverse of RainflowDefault. With "Off" only the option is
// written, so the stored time step, step count and seed are still there when counting is switched
// on again.
void RainflowAccept(std::span<char>, int& status) {
    std::array<char, kAlternativeLength> alternative{};
    alternative.fill(' ');
    int st = 0;
    ui::XSGALT("RFOpt", alternative, st);
    // Only the exact text "Off" gives 0. Other contents, an untouched blank field included, give
    // 1.
    const std::int32_t option =
        support::TrimBlankRight(std::string_view(alternative.data(), alternative.size())) == "Off" ? 0 : 1;
    database::DACHIC("RAINFLOW OPTION", option);
    // A field the command leaves without a value keeps the stored setting: storing the 0 of a
    // value not given would make a time step or a step exponent no run can use.
    if (option == 1) {
        float timeStep = 0.0f;
        // Each field has a status of its own, so a step left without a value does not keep the
        // step count or the seed from being stored.
        int ts = 0;
        ui::XSGREA("TimStp", timeStep, ts);
        if (ts == 0) database::DACHRC("RAINFLOW TIME STEPS", timeStep);
        std::int32_t steps = 0;
        int ss = 0;
        ui::XSGINT("StpNum", steps, ss);
        if (ss == 0) database::DACHIC("RAINFLOW NOF STEPS", steps);
        std::int32_t seed = 0;
        int rs = 0;
        ui::XSGINT("Seed", seed, rs);
        if (rs == 0) database::DACHIC("RAINFLOW SEED", seed);
        st = rs;  // the accept's status stays that of its last field
    }
    status = st;
}

// Gives PrintDefinitionAction the two-argument shape of ActionWorker; the table holds plain
// function pointers and has no room for the settings.
void PrintWorker(std::span<char> action, int& status) { PrintDefinitionAction(action, CurrentPrintSettings(), status); }

// ---- The dispatch tables

using M = ActionMatch;

// Item-part entries ignore the call kind, so one worker receives the Upd, Fil and Acc calls of its
// item and must tell them apart itself. The rainflow texts are compared whole, in a form with the
// menu part and one without: in "+RFC+Upd" characters 5-7 are "+Up", which no item part could
// match.
constexpr DispatchEntry kAssign[] = {
    {M::kItemPart, "EqD", &EFAEQD, "EFAEQD"},
    {M::kItemPart, "EqS", &EFAEQS, "EFAEQS"},
    {M::kItemPart, "WDP", &EFAWDP, "EFAWDP"},
    {M::kItemPart, "WSS", &EFAWSS, "EFAWSS"},
    {M::kItemPart, "WSF", &EFAWSF, "EFAWSF"},
    {M::kItemPart, "WSt", &EFAWST, "EFAWST"},
    {M::kItemPart, "IWa", &EFAINW, "EFAINW"},
    {M::kItemPart, "SNT", &EFASNT, "EFASNT"},
    {M::kWholeText, "Def+RFC+Upd", &RainflowDefault, "rainflow default"},
    {M::kWholeText, "+RFC+Upd", &RainflowDefault, "rainflow default"},
    {M::kWholeText, "Def+RFC+Acc", &RainflowAccept, "rainflow accept"},
    {M::kWholeText, "+RFC+Acc", &RainflowAccept, "rainflow accept"},
};

// Characters 1-3 are not compared here, so an action with another menu part but the item "WSt"
// reaches the same worker as "Cre+WSt+Sca+Acc".
constexpr DispatchEntry kCreate[] = {
    {M::kItemPart, "EqD", &EFCEQD, "EFCEQD"}, {M::kItemPart, "EqS", &EFCEQS, "EFCEQS"},
    {M::kItemPart, "WSF", &EFCWSF, "EFCWSF"}, {M::kItemPart, "WSt", &EFCWST, "EFCWST"},
    {M::kItemPart, "SNC", &EFCSNC, "EFCSNC"},
};

constexpr DispatchEntry kDelete[] = {
    {M::kItemPart, "EqD", &EFDLQD, "EFDLQD"}, {M::kItemPart, "EqS", &EFDLQS, "EFDLQS"},
    {M::kItemPart, "Spr", &EFDLSP, "EFDLSP"}, {M::kItemPart, "WaS", &EFDLWS, "EFDLWS"},
    {M::kItemPart, "SNC", &EFDLSN, "EFDLSN"},
};

// One worker serves all displays and gets the full text to tell them apart. Listing whole texts
// means that a combination not in the table is answered as illegal instead of reaching the worker.
#define KALBRO_DISPLAY(text) \
    { M::kWholeText, text, &EFCDSW, "EFCDSW" }
// Case counts in these texts: "Dis+WST+Upd" is found, "Dis+WSt+Upd" is not.
constexpr DispatchEntry kDisplay[] = {
    KALBRO_DISPLAY("Dis+WSP+Upd"),     KALBRO_DISPLAY("Dis+EqS+Upd"),     KALBRO_DISPLAY("Dis+WSF+Upd"),
    KALBRO_DISPLAY("Dis+WSF+Nam+Upd"), KALBRO_DISPLAY("Dis+WST+Upd"),     KALBRO_DISPLAY("Dis+SNC+Upd"),
    KALBRO_DISPLAY("Dis+SNG+Upd"),     KALBRO_DISPLAY("Dis+WSP+MNm+Fil"), KALBRO_DISPLAY("Dis+EqS+MNm+Fil"),
    KALBRO_DISPLAY("Dis+WSF+Nam+Fil"), KALBRO_DISPLAY("Dis+WST+Nam+Fil"), KALBRO_DISPLAY("Dis+SNC+MNm+Fil"),
    KALBRO_DISPLAY("Dis+WSP+Acc"),     KALBRO_DISPLAY("Dis+EqS+Acc"),     KALBRO_DISPLAY("Dis+WSF+Acc"),
    KALBRO_DISPLAY("Dis+WST+Acc"),     KALBRO_DISPLAY("Dis+SNC+Acc"),     KALBRO_DISPLAY("Dis+SNG+Acc"),
};
#undef KALBRO_DISPLAY

#define KALBRO_PRINT(text) \
    { M::kWholeText, text, &PrintWorker, "PrintDefinitionAction" }
constexpr DispatchEntry kPrint[] = {
    KALBRO_PRINT("Pri+WSP+Upd"),     KALBRO_PRINT("Pri+WSF+Upd"),     KALBRO_PRINT("Pri+WSF+Nam+Upd"),
    KALBRO_PRINT("Pri+EqS+Upd"),     KALBRO_PRINT("Pri+EqD+Upd"),     KALBRO_PRINT("Pri+WST+Upd"),
    KALBRO_PRINT("Pri+SNC+Upd"),     KALBRO_PRINT("Pri+SNG+Upd"),     KALBRO_PRINT("Pri+EqS+Nam+Fil"),
    KALBRO_PRINT("Pri+EqD+Nam+Fil"), KALBRO_PRINT("Pri+WSP+MNm+Fil"), KALBRO_PRINT("Pri+WSP+SNm+Fil"),
    KALBRO_PRINT("Pri+WSF+Nam+Fil"), KALBRO_PRINT("Pri+WST+Nam+Fil"), KALBRO_PRINT("Pri+SNC+Nam+Fil"),
    KALBRO_PRINT("Pri+EqS+Acc"),     KALBRO_PRINT("Pri+EqD+Acc"),     KALBRO_PRINT("Pri+WSP+Acc"),
    KALBRO_PRINT("Pri+WSF+Acc"),     KALBRO_PRINT("Pri+WST+Acc"),     KALBRO_PRINT("Pri+SNC+Acc"),
    KALBRO_PRINT("Pri+SNG+Acc"),
};
#undef KALBRO_PRINT

// "SNCrv" is searched for anywhere in the text, yet it cannot take over a neighbour's call:
// neither "SNCurve+Fil" nor "SNCuser+Fil" holds that sequence of letters.
constexpr DispatchEntry kLists[] = {
    {M::kWholeText, "WaveSpr+Fil", &ListWaveSpr, "WaveSpr"},
    {M::kWholeText, "WaveSprN+Fil", &ListWaveSprN, "WaveSprN"},
    {M::kWholeText, "WaveStat+Fil", &ListWaveStat, "WaveStat"},
    {M::kWholeText, "WaveScat+Fil", &ListWaveScat, "WaveScat"},
    {M::kWholeText, "WaveDirec+Fil", &ListWaveDirec, "WaveDirec"},
    {M::kWholeText, "WaveDirD+Fil", &ListWaveDirD, "WaveDirD"},
    {M::kWholeText, "SNCurve+Fil", &ListSNCurve, "SNCurve"},
    {M::kContains, "SNCrv", &ListSNCrv, "EFLSNL"},
    {M::kWholeText, "SNCuser+Fil", &ListSNCuser, "SNCuser"},
    {M::kWholeText, "EQDamp+Fil", &ListEQDamp, "EQDamp"},
    {M::kWholeText, "EQSpec+Fil", &ListEQSpec, "EQSpec"},
    {M::kWholeText, "WaveSpec+Fil", &ListWaveSpec, "WaveSpec"},
};

void LookUp(std::string_view field, std::int32_t& table, std::int32_t& handle) {
    std::int32_t kind = 0, st = 0;
    database::DSIDNM(field, table, handle, kind, st);
    // A failed lookup leaves both numbers 0, which the entry steps read as "not looked up yet".
    if (st != 0) table = handle = 0;
}

// The numbers are looked up once and kept for the run. After a failure the table is 0 again, so
// the next display call tries once more.
void DisplayEntryStep() {
    CommandFrameState& s = CommandFrame();
    if (s.displaySnCurveTable <= 0) LookUp("SNC.NAM", s.displaySnCurveTable, s.displaySnCurveName);
}

// printWaveTable alone decides whether the three lookups run, so they are made together on the
// first print call that finds it unset.
void PrintEntryStep() {
    CommandFrameState& s = CommandFrame();
    if (s.printWaveTable <= 0) {
        LookUp("WST.NAM", s.printWaveTable, s.printWaveName);
        // The table number found with WST.TYP is dropped; only the field handle is kept, beside
        // the table of WST.NAM.
        std::int32_t table = 0;
        LookUp("WST.TYP", table, s.printWaveType);
        LookUp("SNC.NAM", s.printSnCurveTable, s.printSnCurveName);
    }
}

}  // namespace

EnvironmentBracket& EnvironmentBracketState() {
    static EnvironmentBracket state;
    return state;
}

CommandFrameState& CommandFrame() {
    static CommandFrameState state;
    return state;
}

// Keeps track of two directories, the environment's and the caller's. With environment 3 and
// caller 7, "EF" remembers 7 and switches to 3, and "RESET" switches back to 7. When both are the
// same, the bracket opens and closes without a switch.
void EFSDIR(std::string_view option, std::int32_t& status) {
    const std::string_view o = support::TrimBlankRight(option);
    EnvironmentBracket& b = EnvironmentBracketState();
    // For INSTALL status is the input that carries the directory, so it must not be cleared before
    // it is read.
    if (o != "INSTALL") status = 0;
    // Runs while the directory is still unknown: the settings directory is made current for a
    // moment, read as the current one and given back.
    if (b.environmentDirectory == -1 && o != "INSTALL") {
        std::int32_t st = 0;
        database::DASDIR("DA", st);
        if (st != 0) {
            support::MSGPUT("PROGRAMMING ERROR:");
            support::MSGADD(1, "EFSDIR cannot be called with an option other");
            support::MSGADD(1, "than INSTALL before DASDIR has been");
            support::MSGADD(1, "called with the INSTALL option.");
            support::MSGSYS("EFSDIR");
        }
        database::DSDIRG(b.database, b.environmentDirectory);
        // Must come before the "EF" branch reads the current directory; otherwise the settings
        // directory would be remembered as the caller's.
        database::DASDIR("RESET", st);
    }
    if (o == "INSTALL") {
        b.environmentDirectory = status;
    } else if (o == "EF") {
        // A second "EF" must not read the directory again: the environment directory is current by
        // then and would replace the caller's. The first "RESET" closes the bracket, however many
        // "EF" calls came before it.
        if (b.open) return;
        database::DSDIRG(b.database, b.rememberedDirectory);
        // Set before the early return below, so that the matching "RESET" finds an open bracket
        // even when no switch was needed.
        b.open = true;
        if (b.environmentDirectory == b.rememberedDirectory) return;
        if (b.environmentDirectory != -1) {
            std::int32_t st = 0;
            database::DSDIRP(b.database, b.environmentDirectory, st);
        } else {
            status = -1;
        }
    } else if (o == "RESET") {
        // Without an open bracket rememberedDirectory may be stale or -1, so nothing is switched
        // and status stays 0.
        if (!b.open) return;
        b.open = false;
        if (b.rememberedDirectory != b.environmentDirectory) {
            std::int32_t st = 0;
            database::DSDIRP(b.database, b.rememberedDirectory, st);
        }
    } else {
        status = -2;
    }
}

// The callbacks below pass their tables directly; this gives the same tables by name. The name
// must match exactly, without trailing blanks.
std::span<const DispatchEntry> DispatchTable(std::string_view callback) {
    if (callback == "EFCASS") return kAssign;
    if (callback == "EFCCRE") return kCreate;
    if (callback == "EFCDEL") return kDelete;
    if (callback == "EFCDIS") return kDisplay;
    if (callback == "EFCPRI") return kPrint;
    if (callback == "EFCLST") return kLists;
    return {};
}

bool ActionMatches(const DispatchEntry& entry, std::string_view action) {
    switch (entry.match) {
        case ActionMatch::kItemPart: {
            // Starting from three blanks pads a short text: "Cre+WSt+Sca+Acc" gives "WSt", "Cre+W"
            // gives "W" and two blanks, and a text of four characters or fewer gives three blanks.
            std::string part(3, ' ');
            for (std::size_t i = 0; i < 3 && 4 + i < action.size(); ++i) part[i] = action[4 + i];
            return part == entry.text;
        }
        case ActionMatch::kWholeText:
            return support::TrimBlankRight(action) == entry.text;
        case ActionMatch::kContains:
            return action.find(entry.text) != std::string_view::npos;
    }
    return false;
}

int MatchingEntry(std::span<const DispatchEntry> table, std::string_view action) {
    for (std::size_t i = 0; i < table.size(); ++i)
        if (ActionMatches(table[i], action)) return static_cast<int>(i);
    return -1;
}

void DispatchAction(std::string_view callback, std::span<const DispatchEntry> table, std::span<char> action,
                    int& status) {
    const int entry = MatchingEntry(table, std::string_view(action.data(), action.size()));
    if (entry < 0) {
        // The message gets the text without its trailing blanks, while a worker gets the whole
        // span as it came in.
        support::KBCBMS(3, Text(action), callback);
        status = 1;
        return;
    }
    status = 0;
    table[static_cast<std::size_t>(entry)].worker(action, status);
}

// The order matters: the entry step looks up fields in the environment tables, so it has to run
// after the bracket has made their directory current.
void RunCommandCallback(std::string_view callback, std::span<const DispatchEntry> table, void (*entryStep)(),
                        std::span<char> action, int& status) {
    status = 0;
    // Kept apart from status because "RESET" sets its argument to 0 and would wipe out what the
    // worker reported.
    std::int32_t bracket = 0;
    EFSDIR("EF", bracket);
    if (entryStep != nullptr) entryStep();
    DispatchAction(callback, table, action, status);
    EFSDIR("RESET", bracket);
}

void EFCASS(std::span<char> action, int& status) { RunCommandCallback("EFCASS", kAssign, nullptr, action, status); }
void EFCCRE(std::span<char> action, int& status) { RunCommandCallback("EFCCRE", kCreate, nullptr, action, status); }
void EFCDEL(std::span<char> action, int& status) { RunCommandCallback("EFCDEL", kDelete, nullptr, action, status); }
void EFCDIS(std::span<char> action, int& status) {
    RunCommandCallback("EFCDIS", kDisplay, &DisplayEntryStep, action, status);
}
// The settings are read again on each print call and before the bracket opens, so a change made
// between two prints takes effect.
void EFCPRI(std::span<char> action, int& status) {
    PrintSettings& p = CurrentPrintSettings();
    database::DAGEIC("PRINT ORIENT", p.orientation);
    database::DAGEIC("PRINT DESTIN", p.destination);
    database::DAGERC("GRAVITY", p.gravity);
    database::DAGERC("TOLERANCE HS", p.toleranceHs);
    // The prints write to the chosen destination, each file under its own name.
    std::int32_t destinationStatus = 0;
    // Only the carrying-out call needs the destination: "Pri+WSP+Acc" activates it, while
    // "Pri+WSP+Upd" and "Pri+WSP+MNm+Fil" leave it alone.
    if (support::TrimBlankRight(Text(action)).ends_with("+Acc"))
        database::ActivatePrintDestination(p.destination, false, destinationStatus);
    RunCommandCallback("EFCPRI", kPrint, &PrintEntryStep, action, status);
}
void EFCLST(std::span<char> action, int& status) { RunCommandCallback("EFCLST", kLists, nullptr, action, status); }

// The six routines share one signature, so a single loop registers them in array order. The menu
// finds them by these names, so a renamed entry has to be renamed there as well.
void EFCREG() {
    const std::pair<const char*, support::CallbackTextStatus> callbacks[] = {
        {"EFCASS", &EFCASS}, {"EFCCRE", &EFCCRE}, {"EFCDEL", &EFCDEL},
        {"EFCDIS", &EFCDIS}, {"EFCPRI", &EFCPRI}, {"EFCLST", &EFCLST},
    };
    for (const auto& [name, routine] : callbacks) ui::AIRGCB(1, support::CallbackRoutine(routine), name);
}

// __DATE__ is the day this source was last compiled, so the banner date does not move when only
// other sources are rebuilt.
void VERSION_3(std::span<char> name, std::span<char> subtitle, std::span<char> version, std::span<char> update,
               std::span<char> remarks, std::span<char> date) {
    support::BannerFill("MORSKA", "Environment and Fatigue module", "D3.5-5", __DATE__, name, subtitle, version, update,
                        remarks, date);
}

}  // namespace kalbro::environment
