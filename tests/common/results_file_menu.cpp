#include "common/results_file_menu.h"

#include <algorithm>
#include <vector>

#include "ui/item_tree/builtin_menu.h"

namespace kalbro::application::program_test {

namespace {

// The dialog of FILE READ, for a built-in text that does not offer it.
constexpr const char* kReadDialog =
    "RSFilRead:\n"
    "{\n"
    "  DialogBox \"Read\" TopLabel \"Read Hydrodynamic Results\" ActTxt \"Fil+Rea\" CbkUpd TVREAD\n"
    "  {\n"
    "    Filename \"Prefix\" Ident \"Prefix\" Length 72 AppDef\n"
    "    Filename \"Name\" Ident \"Name\" Length 72 AppDef\n"
    "    RadioBox \"Format\" Ident \"Format\" Default \"VQN Direct Access\"\n"
    "    {\n"
    "      RadioButton \"VQN Direct Access\"\n"
    "      RadioButton \"VQF Formatted\"\n"
    "      RadioButton \"VQU Unformatted\"\n"
    "      RadioButton \"WAMIT\"\n"
    "    }\n"
    "    FinalButtons CbkAcc TVREAD Action (\"OK\", \"Cancel\")\n"
    "  }\n"
    "}\n";

}  // namespace

std::string MenuWithFileRead() {
    std::string text;
    // A built-in text that offers FILE READ itself gets no second dialog.
    const std::vector<std::string>& builtIn = ui::KxBuiltInFrameText();
    const bool offered = std::find(builtIn.begin(), builtIn.end(), "RSFilRead:") != builtIn.end();
    for (std::string line : builtIn) {
        // SELECT DATA-SET and DEFINE PRESENTATION, hidden in the shipped menu, are offered with FILE READ.
        const std::string hidden = " IfState \"NotUsed\"";
        if ((line.find("RSSelDat") != std::string::npos || line.find("RSDefPres }") != std::string::npos) &&
            line.find(hidden) != std::string::npos)
            line.erase(line.find(hidden), hidden.size());
        if (line == "Transfer:" && !offered) text += kReadDialog;
        text += line + "\n";
        if (line.find("RefCopy DialogBox Transfer }") != std::string::npos && !offered)
            text += "    MenuButton \"Read\" { RefCopy DialogBox RSFilRead }\n";
    }
    return text;
}

}  // namespace kalbro::application::program_test
