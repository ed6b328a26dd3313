#include "ui/builtin_menu.h"

namespace kalbro::ui {

const std::vector<std::string>& KxBuiltInFrameText()
{
    static const std::vector<std::string> lines = {
        "KALBRO:",
        "QuelmDbs ActTxt \"Initiate\" UpperCase CbkUpd KBINIT CbkAcc KBINIT",
        "MenuBar \"# \" SetState \"All\"",
        "{",
        "  PullDownMenu \"File\"",
        "  {",
        "    MenuButton \"Exit\" ActTxt \"Fil+Exit\" CbkAcc KBEXIT Exit JnlReplace \"EXIT\" Accel \"E\"",
        "  }",
        "  PullDownMenu \"Task\" IfState \"NotUsed\" IfFlag \"Model\"",
        "  PullDownMenu \"Assign\" ActTxt \"Ass\" IfFlag \"Model\"",
        "  PullDownMenu \"Change\" ActTxt \"Cha\"",
        "  PullDownMenu \"Create\" ActTxt \"Cre\"",
        "  PullDownMenu \"Define\" ActTxt \"Def\"",
        "  PullDownMenu \"Delete\" ActTxt \"Del\"",
        "  PullDownMenu \"Display\"",
        "  PullDownMenu \"Print\" ActTxt \"Pri\"",
        "  PullDownMenu \"Run\" ActTxt \"Run\"",
        "  PullDownMenu \"Select\" ActTxt \"Sel\"",
        "  PullDownMenu \"Set\" ActTxt \"Set\"",
        "  % The journal word EXIT replays at the top level.",
        "  MenuButton \"Exit\" Line ActTxt \"Fil+Exit\" CbkAcc KBEXIT Exit",
        "}",
    };
    return lines;
}

}  // namespace kalbro::ui
