/*
 * Moves on/off choices between the dialog fields and the integer options of the shared run state.
 * KBDFPA splits the action into an item and an ending, finds the item in kIntegerOptions, then
 * shows the stored value or takes the entered one. An action that names no listed item is reported
 * and refused.
 */
#include "application/shell/fatigue_parameters.h"

#include <array>
#include <string>
#include <string_view>

#include "application/shell/command_start.h"
#include "fatigue/results/run_state.h"
#include "support/callback_messages.h"
#include "support/message_buffer.h"
#include "support/message_issue.h"
#include "support/text_handling.h"
#include "ui/exchange_binding.h"

namespace kalbro::application {

namespace {

// An on/off option of a dialog: "On" 1, "Off" 0, anything else -1 (the option is kept).
int ReadOnOff(std::string_view key) {
    std::array<char, 20> text{};
    text.fill(' ');
    int st = 0;
    ui::XSGALT(key, text, st);
    if (st != 0) return -1;
    const std::string_view word = support::TrimBlank({text.data(), text.size()});
    if (word == "On") return 1;
    if (word == "Off") return 0;
    return -1;
}

void PutOnOff(std::string_view key, bool on) {
    int st = 0;
    ui::XSPALT(key, on ? "On" : "Off", st);
}

// The on/off options held as an integer 1/0.
struct IntegerOption {
    std::string_view item;  // characters 5-11 of the action text: "Wei+Par"
    std::string_view key;
    // A pointer to member lets one loop read and write whichever field a row names.
    std::int32_t fatigue::RunState::*field;
};

constexpr std::array<IntegerOption, 2> kIntegerOptions = {{
    {"Wei+Par", "WeiPar", &fatigue::RunState::WeibullOption},
    {"Wnl+Par", "WnlPar", &fatigue::RunState::WnlSectorOption},
}};

void Illegal(const std::string& action, int& status) {
    support::MSGPUT("Callback to KBDFPA is illegal. Action code:");
    support::MSGPUT(action);
    support::MSGUSE(3);
    status = 1;
}

}  // namespace

void KBDFPA(std::span<char> actionText, int& status) {
    status = 0;
    const std::string action(support::TrimBlank(std::string_view(actionText.data(), actionText.size())));
    SuperelementCommand command(action, status);
    if (status != 0) return;
    fatigue::RunState& run = fatigue::TheRunState();
    // The length test comes first because with a shorter text size() - 4 would wrap round and
    // compare would throw.
    const bool update = action.size() > 4 && action.compare(action.size() - 4, 4, "+Upd") == 0;
    const bool accept = action.size() > 4 && action.compare(action.size() - 4, 4, "+Acc") == 0;
    // "Def+Wei+Par+Acc" has 4 + 7 + 4 = 15 characters and gives "Wei+Par"; other shapes give an
    // empty item, which matches no row.
    const std::string item = action.size() == 15 && action.rfind("Def+", 0) == 0 ? action.substr(4, 7) : std::string();
    for (const IntegerOption& o : kIntegerOptions) {
        if (item != o.item) continue;
        if (update) {
            PutOnOff(o.key, run.*o.field == 1);
        } else if (accept) {
            const int value = ReadOnOff(o.key);
            // A failed read or an unknown word arrives as -1 and must not overwrite the stored 0
            // or 1.
            if (value >= 0) run.*o.field = value;
        }
        return;
    }
    Illegal(action, status);
}

}  // namespace kalbro::application
