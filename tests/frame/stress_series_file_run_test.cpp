// The fatigue stress time-series file definition through the program: a dialog of the Define menu
// (no built-in menu offers one) whose fill and accept the frame family hands on, typed in line
// mode; a second dialog shows what the first accepted.
#include <gtest/gtest.h>

#include <string>

#include "common/program_run.h"
#include "ui/item_tree/builtin_menu.h"

namespace kalbro::application::program_test {
namespace {

const char* const kButton = "    MenuButton \"Fatigue Stress Time Series File\" { RefCopy DialogBox TstDefFST }";
const char* const kBlock[] = {
    "TstDefFST:",
    "{",
    "  DialogBox \"Fatigue Stress Time Series File\" ActTxt \"+FST\" CbkUpd GCSDEF",
    "  {",
    "    RadioBox \"On File\" Ident \"FSTOnFile\" Default \"On\"",
    "    {",
    "      RadioButton \"On\"",
    "      RadioButton \"Off\"",
    "    }",
    "    Filename \"Prefix\" Ident \"Prefix\" Length 80 AppDef",
    "    Filename \"Name\" Ident \"Name\" Length 80 AppDef",
    "    RadioBox \"File Form\" Ident \"FilForm\" AppDef",
    "    {",
    "      RadioButton \"txt\"",
    "      RadioButton \"dat\"",
    "    }",
    "    Text \"Mode\" Ident \"FatStrTimSer\" Length 72 AppDef",
    "    FinalButtons CbkAcc GCSDEF Action (\"OK\", \"Cancel\")",
    "  }",
    "}",
};

std::string Menu() {
    std::string text;
    for (const std::string& line : ui::KxBuiltInFrameText()) {
        if (line.find("MenuButton \"Fatigue Rainflow Counting\"") != std::string::npos)
            text += std::string(kButton) + "\n";
        if (line == "KBDefSDP:")
            for (const char* l : kBlock) text += std::string(l) + "\n";
        text += line + "\n";
    }
    return text;
}

// The prompts of a dialog typed at the terminal show its current values, filled by the program.
TEST(StressSeriesFileRun, FillShowsTheAcceptedValues) {
    RunFolder run("fstdef");
    ASSERT_TRUE(WriteFile(run.File("menu.txt"), Menu()));
    const std::string define = "DEFINE FATIGUE-STRESS-TIME-SERIES-FILE";
    const std::string show = define + " PREFIX\n\nNAME\n\nFILE-FORM\n\nMODE\n\n;\n";
    const ProgramResult r = RunProgram(run.Path(), {"/NAME=M", "/STATUS=NEW", "/MENUFILE=menu.txt"},
                                       show + define + " PREFIX P1 NAME N1 FILE-FORM DAT MODE Write ;\n" + show +
                                           define + " ON-FILE OFF PREFIX P2 NAME N2 ;\n" + show + define +
                                           " ON-FILE ON MODE write ;\n" + show + "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.err.find("isn't a legal alternative"), std::string::npos) << r.err;
    // The defaults first, then what was accepted; "Off" leaves the values as they were.
    const std::vector<std::string> expected = {"Prefix? /Gantro/", "Name? /FST/", "File Form? /TXT/", "Mode? /Read/",
                                               "Prefix? /P1/",     "Name? /N1/",  "File Form? /DAT/", "Mode? /Write/",
                                               "Prefix? /P1/",     "Name? /N1/",  "Mode? /Write/",    "Prefix? /P1/",
                                               "Mode? /write/"};
    std::size_t at = 0;
    for (const std::string& prompt : expected) {
        const std::size_t found = r.out.find(prompt, at);
        ASSERT_NE(found, std::string::npos) << prompt << "\n" << r.out.substr(at);
        at = found + prompt.size();
    }
}

}  // namespace
}  // namespace kalbro::application::program_test
