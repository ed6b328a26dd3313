/*
 * Redraws the last display on behalf of whichever module made it. KBDISP matches the start of the
 * action, reads DISPLAY ORIGIN from the settings, and passes the request to the statistics routine
 * or the environment replot; whatever matches neither ends in NotImplementedCommand.
 */
#include "application/shell/display_stand_in.h"

#include <array>
#include <string>
#include <string_view>
#include <variant>

#include "application/shell/registration.h"
#include "database/settings_store.h"
#include "environment/definitions/display_command.h"
#include "support/callback_registry_list.h"
#include "support/text_handling.h"

namespace kalbro::application {

void KBDISP(std::span<char> actionText, int& status) {
    const std::string_view action = support::TrimBlank(std::string_view(actionText.data(), actionText.size()));
    for (const std::string_view lead : {"Fil+Plo", "Refresh", "Dis+Ref", "Ref+Acc", "Dis+Plo", "Plo"}) {
        if (!action.starts_with(lead)) continue;
        std::array<char, 20> origin{};
        origin.fill(' ');
        database::DAGETC("DISPLAY ORIGIN", origin);
        const std::string_view from = support::TrimBlank(std::string_view(origin.data(), origin.size()));
        if (from == "TAVLUND FREQ") {
            // The response-statistics library draws its own displays again.
            const support::CallbackRegistryEntry* e = support::CuNameTableFind("TVPLOT");
            const auto* routine = e != nullptr ? std::get_if<support::CallbackTextStatus>(&e->routine) : nullptr;
            // An unregistered name, a routine of another signature and a null pointer all leave
            // the loop for the not-implemented answer.
            if (routine == nullptr || *routine == nullptr) break;
            const bool refresh = lead == "Refresh" || lead == "Dis+Ref" || lead == "Ref+Acc";
            // The action is reworded for this routine: "Dis+Plo+Acc" goes out as "Plo+Acc", and
            // "Refresh" as "Dis+Ref+Acc".
            std::string text = refresh ? "Dis+Ref+Acc" : lead == "Fil+Plo" ? "Fil+Plo+Acc" : "Plo+Acc";
            text.resize(60, ' ');
            (*routine)(text, status);
            return;
        }
        if (from != "MORSKA") break;
        // Here the caller's action text goes on unchanged.
        environment::EFCPLO(actionText, status);
        return;
    }
    NotImplementedCommand(actionText, status);
}

}  // namespace kalbro::application
