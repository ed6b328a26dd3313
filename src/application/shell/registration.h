// The application's start routine: the message module, then every command routine of the
// application registered by name with the environment's callback registry, so that the menu
// description can name them; and the program's own banner routine.
//
// Command routines that this build does not hold yet are registered as a placeholder that
// issues "WARNING - This functionality is not implemented ACTION=<action>" and answers 1 (the
// command failed). A routine built elsewhere is handed in with SetCommandRoutine before KBRGCB
// runs and then takes the place of its placeholder.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/callback_registry_list.h"

namespace kalbro::application {

// The start routine: message module (unit 6, star width 5, highest level 2, default level 2),
// the registration table in order, the SET command (registered twice), the environment's command callbacks.
void KBRGCB();

// The program's banner: "KALBRO", "Postprocessor for stochastic fatigue ", "4.1-02", " ", " "
// and the build date as DD-MMM-YYYY, each blank-padded or cut to its field.
void VERSION_0(std::span<char> name, std::span<char> subtitle, std::span<char> version, std::span<char> update,
               std::span<char> remarks, std::span<char> date);

// The placeholder of a command routine not built yet: the not-implemented warning with the
// action text, status 1.
void NotImplementedCommand(std::span<char> actionText, int& status);

// The names of the registration table, in order (60 names).
const std::vector<std::string>& RegistrationTable();
// The names registered after the table: the SET command and the environment's callbacks.
const std::vector<std::string>& LateRegistrations();

// Hands in the routine of a command (kind 1) built outside this file; a null routine gives the
// placeholder back. Unknown names are refused (false).
bool SetCommandRoutine(std::string_view name, support::CallbackTextStatus routine);
// Hands in the banner routine of a module position (1 to 18) whose module is built outside this
// file; it is registered as VERSION_<position>. A null routine takes it back.
void SetBannerRoutine(int position, support::BannerRoutine banner);
// Names of the table (and late registrations) that are registered as the placeholder.
std::vector<std::string> PlaceholderCommands();

}  // namespace kalbro::application
