#include "application/shell/display_stand_in.h"

#include <array>
#include <string_view>

#include "application/shell/registration.h"
#include "database/settings_store.h"
#include "environment/definitions/display_command.h"
#include "support/text_handling.h"

namespace kalbro::application {

void KBDISP(std::span<char> actionText, int& status) {
    const std::string_view action = support::TrimBlank(std::string_view(actionText.data(), actionText.size()));
    for (const std::string_view lead : {"Fil+Plo", "Refresh", "Dis+Ref", "Ref+Acc", "Dis+Plo", "Plo"}) {
        if (!action.starts_with(lead)) continue;
        std::array<char, 20> origin{};
        origin.fill(' ');
        database::DAGETC("DISPLAY ORIGIN", origin);
        if (support::TrimBlank(std::string_view(origin.data(), origin.size())) != "MORSKA") break;
        environment::EFCPLO(actionText, status);
        return;
    }
    NotImplementedCommand(actionText, status);
}

}  // namespace kalbro::application
