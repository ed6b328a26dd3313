// The command input panel of the main window: the prompt label, the command field, the list of
// the alternatives the prompt accepts and the eight command buttons. Every line typed or chosen
// is echoed to the message area and run by line mode, so the dialogs and the typed commands share
// one command state and one journal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kalbro::ui::window {

struct CommandButton {
    int id;
    const char* text;
    const char* tip;
    const char* line;  // the line executed
    bool showPrompt;   // the prompt is shown afterwards
};
const std::vector<CommandButton>& CommandButtons();

inline constexpr const char* kAlternativesSeparator = "- - - - - -";
inline constexpr const char* kAlternativesTitle = "Kovaxi ListBox";
inline constexpr const char* kCommandFileTitle = "Command Input File";
inline constexpr const char* kCommandFileExtension = "jnl";
inline constexpr const char* kCommandFileFilter = "Journal file (*.JNL)|*.jnl|All files (*.*)|*.*";

// The line that runs a command input file: "@ '" + the path with every apostrophe doubled + "'",
// so blanks, "!" and "$" in a name stay part of the name.
std::string WiCommandFileLine(std::string_view path);
// The alternatives as the list shows them: the first starting with "EXIT" (case ignored) moved to
// the end behind the separator.
std::vector<std::string> WiArrangeAlternatives(std::vector<std::string> alternatives);

// Makes the prompt label and the command field / the alternatives list and the command buttons,
// once; hidden until the panel shows.
void WiCreateCommandField();
void WiCreateAlternatives();
// Connects the toggle, open and close buttons of the toolbar.
void WiConnectPanelButtons();
// Shows a prompt text and refills the alternatives.
void WiShowPrompt(const std::string& prompt);
// Runs one line (its line end included) as line-mode input; with showPrompt the next prompt is
// shown and the panel opens when line mode now asks something other than the menu bar.
void WiCommandLine(bool showPrompt, const std::string& line);
// The toolbar's toggle (979), open command file (981) and close command file (982), and the
// command buttons (983 to 990).
void WiTogglePanel();
void WiOpenCommandFile();
void WiCloseCommandFile();
void WiCommandButton(int id);

}  // namespace kalbro::ui::window
