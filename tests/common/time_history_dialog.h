// A menu file text for whole-program tests that type the DEFINE dialogs the built-in menu keeps
// hidden: the built-in text with every hiding condition removed and a dialog of the time-history
// damage file added to the Define menu (no built-in menu offers that dialog). The dialog's fill
// proposes the switch, the names and the formats; the type and the damage file come from the
// menu's defaults. Its names are longer than the settings' 80 characters, so that the command,
// not the dialog, answers for a name too long.
#pragma once

#include <string>

#include "ui/item_tree/builtin_menu.h"

namespace kalbro::application::program_test {

inline std::string MenuWithTimeHistoryDialog() {
    static const char* const kButton[] = {
        "    MenuButton \"Time History Damage File\" { RefCopy DialogBox TstDefTHD }",
    };
    static const char* const kBlock[] = {
        "TstDefTHD:",
        "{",
        "  DialogBox \"Time History Damage File\" ActTxt \"+THD\" CbkUpd GCSDEF",
        "  {",
        "    RadioBox \"To File\" Ident \"THToFile\" AppDef",
        "    {",
        "      RadioButton \"On\"",
        "      RadioButton \"Off\"",
        "    }",
        "    RadioBox \"Type\" Ident \"Type\" Default \"Quelm\"",
        "    {",
        "      RadioButton \"Quelm\"",
        "      RadioButton \"Other\"",
        "    }",
        "    Filename \"Prefix\" Ident \"Prefix\" Length 160 AppDef",
        "    Filename \"Name\" Ident \"Name\" Length 160 AppDef",
        "    RadioBox \"Format1\" Ident \"Format1\" AppDef",
        "    {",
        "      RadioButton \"VQN Direct Access\"",
        "    }",
        "    RadioBox \"Format2\" Ident \"Format2\" AppDef",
        "    {",
        "      RadioButton \"XML Formatted\"",
        "    }",
        "    Filename \"Damage File\" Ident \"fpdfile\" Length 160 Default \"KalbroFpd\"",
        "    FinalButtons CbkAcc GCSDEF Action (\"OK\", \"Cancel\")",
        "  }",
        "}",
    };
    std::string text;
    const std::string hidden = " IfState \"NotUsed\"";
    for (std::string line : ui::KxBuiltInFrameText()) {
        for (std::size_t at = line.find(hidden); at != std::string::npos; at = line.find(hidden))
            line.erase(at, hidden.size());
        if (line.find("MenuButton \"Fatigue Rainflow Counting\"") != std::string::npos)
            for (const char* l : kButton) text += std::string(l) + "\n";
        if (line == "KBDefSDP:")
            for (const char* l : kBlock) text += std::string(l) + "\n";
        text += line + "\n";
    }
    return text;
}

}  // namespace kalbro::application::program_test
