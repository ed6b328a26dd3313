/*
 * Builds the callback registry by name at start-up: banner routines first, then the commands, then
 * the SET command and the environment's callbacks. Each routine is resolved at the moment of
 * registration: one handed in from outside wins, then the one linked here, and a command with
 * neither gets the placeholder while a banner position with neither is skipped. The handed-in
 * routines sit in maps shared by the setters and the resolvers, so the setters have to run before
 * KBRGCB to have an effect on what it registers. The name lists are also readable without
 * registering anything.
 */
#include "application/shell/registration.h"

#include <algorithm>
#include <map>

#include "support/messages/callback_messages.h"
#include "application/shell/transfer/data_set_selection.h"
#include "application/shell/selection/element_selection.h"
#include "application/shell/settings/fatigue_parameters.h"
#include "application/shell/settings/k_factor_assignment.h"
#include "application/shell/model_initiation.h"
#include "application/shell/settings/program_settings.h"
#include "application/shell/transfer/results_file_command.h"
#include "application/shell/settings/sn_curve_assignment.h"
#include "database/settings_store.h"
#include "environment/definitions/command_frame.h"
#include "fatigue/check/long_term_distribution_commands.h"
#include "fatigue/spectral/stress_blocks/check_type_commands.h"
#include "numerics/library_banners.h"
#include "interface_file/scratch_timing.h"
#include "database/model_database.h"
#include "database/named_sets.h"
#include "support/messages/element_types.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/module_banners.h"
#include "support/messages/print_unit.h"
#include "support/tables/table_printer.h"
#include "ui/callbacks/callback_registry.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::application {

namespace {

// The command routines of the registration table after the banners, in order.
const std::vector<std::string>& CommandNames() {
    // This list is both the registration order and the set of names SetCommandRoutine accepts. A
    // new command has to be added here; a branch in CommandRoutine alone would never be reached by
    // the registration loop.
    static const std::vector<std::string> names = {
        "TVCHAF", "TVCREF",  "TVDEFF",      "TVDELF",      "TVDISF",     "TVLSTF", "TVPLOT", "TVREAD", "TVRUNF",
        "KBSELF", "GCDELU",  "GCSDEF",      "GCXMEM",      "KBCLST",     "KBDELU", "KBDFPA", "KBDISP", "KBDLTR",
        "KBDUMP", "KBDUMR",  "KBDVTF",      "KBEXIT",      "KBHOTS",     "KBINIT", "KBMSCF", "KBMSNC", "KBPRIF",
        "KBPRIU", "KBPRAD",  "KBRESF",      "KBRUNC",      "KBSDEF",     "KBSELE", "KBVIEW", "KBWLDA", "KBWLDC",
        "KBDTRF", "KBCLCOM", "KBLTDCreate", "KBLTDAssign", "KBSBMDefPar"};
    return names;
}

// The environment's command callbacks, registered by the environment itself (EFCREG).
const std::vector<std::string>& EnvironmentCallbacks() {
    static const std::vector<std::string> names = {"EFCASS", "EFCCRE", "EFCDEL", "EFCDIS", "EFCPRI", "EFCLST"};
    return names;
}

// Banner routines handed in from the folders above the application, by position.
std::map<int, support::BannerRoutine>& HandedInBanners() {
    // A local static is created on first use, so a module may hand in its banner even during
    // static initialisation of another file.
    static std::map<int, support::BannerRoutine> banners;
    return banners;
}

// The banner routine of each position 1 to 18 whose module is part of the program (null: the
// module is not part of this build, or the position names no module).
support::BannerRoutine BannerAt(int position) {
    // A stored null counts as no entry, so taking a banner back uncovers the built-in one below,
    // if the position has one.
    if (auto it = HandedInBanners().find(position); it != HandedInBanners().end() && it->second != nullptr)
        return it->second;
    switch (position) {
        case 1:
            return &ui::KOVAXIB;  // user-interface binding
        case 3:
            return &environment::VERSION_3;  // environment and fatigue definitions
        case 4:
            return &interface_file::TIRMAXD;  // interface-file record library
        case 7:
            return &support::TABLOX;  // table printer
        case 8:
            return &support::TABLOS;  // print module
        case 9:
            return &support::MESSAG;  // message module
        case 10:
            return &support::SORBEL;  // element-type library
        case 11:
            return &numerics::VERSION_11;  // special-function library
        case 12:
            return &numerics::VERSION_12;  // matrix library
        case 13:
            return &database::VERSION_DS;  // database system
        case 14:
            return &database::VERSION_DM;  // set module
        case 15:
            return &support::VELTOR;  // support utilities
        case 16:
            return &support::GOLMIR;  // text utilities
        default:
            return nullptr;  // 2 drawing, 5 response statistics,
                             // 6 settings library; 17 and 18 name no module
    }
}

// Command routines handed in from outside, by command name. An entry may hold null after a routine
// was withdrawn, so readers have to test the pointer as well as the key.
std::map<std::string, support::CallbackTextStatus, std::less<>>& HandedIn() {
    static std::map<std::string, support::CallbackTextStatus, std::less<>> routines;
    return routines;
}

// The routine registered under a command name.
support::CallbackTextStatus CommandRoutine(const std::string& name) {
    // The handed-in routine is tested first, so it can replace a built-in command as well as a
    // placeholder. With null stored, KBINIT falls back to its own routine below, while KBVIEW,
    // which has no branch, falls back to the placeholder.
    if (auto it = HandedIn().find(name); it != HandedIn().end() && it->second != nullptr) return it->second;
    if (name == "KBINIT") return &KBINIT;
    if (name == "KBEXIT") return &KBEXIT;
    if (name == "KBRESF") return &KBRESF;
    if (name == "KBSELE") return &KBSELE;
    if (name == "KBMSCF") return &KBMSCF;
    if (name == "KBMSNC") return &KBMSNC;
    if (name == "KBDFPA") return &KBDFPA;
    if (name == "KBSDEF") return &KBSDEF;
    if (name == "KBSELF") return &KBSELF;
    if (name == "KBDTRF") return &fatigue::KBDTRF;
    if (name == "KBCLCOM") return &fatigue::KBCLCOM;
    if (name == "KBLTDCreate") return &fatigue::KBLTDCreate;
    if (name == "KBLTDAssign") return &fatigue::KBLTDAssign;
    if (name == "KBSBMDefPar") return &fatigue::KBSBMDefPar;
    return &NotImplementedCommand;
}

// The match is exact and case-sensitive. Banner names and DACSET are not in the list, so they are
// refused as commands.
bool KnownCommand(std::string_view name) {
    const auto& a = CommandNames();
    return std::find(a.begin(), a.end(), name) != a.end();
}

}  // namespace

const std::vector<std::string>& RegistrationTable() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        // Positions 0 to 18 give 19 names and the command list adds 41, which makes 60; the first
        // command, TVCHAF, is therefore at index 19. A banner name is listed even when its
        // position has no routine and KBRGCB passes over it.
        for (int i = 0; i <= 18; ++i) all.push_back("VERSION_" + std::to_string(i));
        all.insert(all.end(), CommandNames().begin(), CommandNames().end());
        return all;
    }();
    return names;
}

// Names only, in the order KBRGCB handles them after the table; calling this registers nothing.
const std::vector<std::string>& LateRegistrations() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all = {"DACSET"};
        all.insert(all.end(), EnvironmentCallbacks().begin(), EnvironmentCallbacks().end());
        return all;
    }();
    return names;
}

bool SetCommandRoutine(std::string_view name, support::CallbackTextStatus routine) {
    if (!KnownCommand(name)) return false;
    // Assignment overwrites, so the last routine handed in for a name wins.
    HandedIn()[std::string(name)] = routine;
    return true;
}

void SetBannerRoutine(int position, support::BannerRoutine banner) {
    // Position 0 is the program's own banner and cannot be replaced; a position out of range is
    // ignored without a report.
    if (position < 1 || position > 18) return;
    HandedInBanners()[position] = banner;
}

// Resolves each command anew on every call, so the answer follows later hand-ins, even those made
// after KBRGCB has registered its routines.
std::vector<std::string> PlaceholderCommands() {
    std::vector<std::string> names;
    for (const std::string& n : CommandNames())
        if (CommandRoutine(n) == &NotImplementedCommand) names.push_back(n);
    return names;
}

void NotImplementedCommand(std::span<char> actionText, int& status) {
    // The action text is a fixed-length field, so its surrounding blanks are trimmed before it
    // goes into the warning.
    support::KBCBMS(1, support::TrimBlank({actionText.data(), actionText.size()}), "");
    status = 1;
}

void VERSION_0(std::span<char> name, std::span<char> subtitle, std::span<char> version, std::span<char> update,
               std::span<char> remarks, std::span<char> date) {
    // __DATE__ is the day this source file was compiled, so an incremental build that leaves this
    // file alone keeps the older date.
    support::BannerFill("KALBRO", "Postprocessor for stochastic fatigue ", "4.1-02", __DATE__, name, subtitle, version,
                        update, remarks, date);
}

// Call once the outside routines have been handed in. The message module is set up before the
// first registration.
void KBRGCB() {
    // 1. The message module.
    support::MSGINI(6, 5, 2);
    support::MSGDSU(2);
    // 2. The registration table: the program's banner, the modules' banners, the commands.
    ui::AIRGCB(1, support::CallbackRoutine(support::BannerRoutine(&VERSION_0)), "VERSION_0");
    for (int position = 1; position <= 18; ++position) {
        // Position 0 was registered above, so the loop starts at 1. A position without a banner
        // leaves a gap in the numbering; the later ones keep their own numbers.
        const support::BannerRoutine banner = BannerAt(position);
        if (banner == nullptr) continue;
        ui::AIRGCB(1, support::CallbackRoutine(banner), "VERSION_" + std::to_string(position));
    }
    for (const std::string& name : CommandNames()) ui::AIRGCB(1, support::CallbackRoutine(CommandRoutine(name)), name);
    // 3. The SET command, registered by the settings library and once more under its name.
    database::DACSRG();
    // The lookup can succeed only after DACSRG has registered the routine. An empty result
    // (monostate) means the name was not found, and the second registration is then left out.
    const support::CallbackRoutine set = ui::KxCbkFindRoutine("DACSET");
    if (!std::holds_alternative<std::monostate>(set)) ui::AIRGCB(1, set, "DACSET");
    // 4. The environment's command callbacks.
    environment::EFCREG();
}

}  // namespace kalbro::application
