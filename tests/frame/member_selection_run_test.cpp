// The member criteria of SELECT ELEMENTS through the program, typed in line mode with a menu that
// offers them (the built-in menu does not): on the shipped panel of shells, which have four joints
// and no sections, the line between two joints adds no member and the selection is kept through
// EXIT and a new session; a wrong section or joint name, and a pick without an established
// display, end the command file with exit 1. On a frame of beams with sections, "With Section"
// and "Line" add the members they name, "Window" after the display takes the beams, and the
// selection is kept through EXIT and a new session.
#include <gtest/gtest.h>

#include <string>

#include "common/program_run.h"
#include "frame_model_file.h"
#include "ui/item_tree/builtin_menu.h"

namespace kalbro::application::program_test {
namespace {

// The criteria of the member table, added before "Element Type" in the element selection
// dialogs. The joints are labelled "Start Joint" and "End Joint": END alone ends a loop in line
// mode.
const char* const kCriteria[] = {
    "      RadioButton \"With Section\"",
    "      {",
    "        Name \"Section\" Ident \"Sec\" Length 8 UpperCase",
    "      }",
    "      RadioButton \"Line\"",
    "      {",
    "        Name \"Start Joint\" Ident \"Start\" Length 8 UpperCase",
    "        Name \"End Joint\" Ident \"End\" Length 8 UpperCase",
    "        Real \"Tolerance\" Ident \"Tolerance\" Default \"1.0\"",
    "      }",
    "      RadioButton \"Window\"",
    "      RadioButton \"Graphic Pick\"",
    "      {",
    "        Real \"Pick Tolerance\" Ident \"PckTol\" Default \"0.005\"",
    "      }",
};

std::string Menu() {
    std::string text;
    for (const std::string& line : ui::KxBuiltInFrameText()) {
        if (line == "      RadioButton \"Element Type\"")
            for (const char* l : kCriteria) text += std::string(l) + "\n";
        text += line + "\n";
    }
    return text;
}

const std::string kTransfer =
    "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
    "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n";
const std::string kCount = "Number of Elements in DEFAULT selection..............: ";

class MemberSelectionRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CopyFile(ExampleFile(), run.File("PANEL.VQN")));
        ASSERT_TRUE(WriteFile(run.File("criteria.mnu"), Menu()));
    }
    ProgramResult Run(const std::string& status, const std::string& commands) {
        WriteFile(run.File("commands.jnl"), commands);
        return RunProgram(run.Path(), {"/MENUFILE='" + run.File("criteria.mnu") + "'", "/NAME=M", "/STATUS=" + status,
                                       "/COMMAND-FILE=commands.jnl"});
    }
    RunFolder run{"member_selection"};
};

TEST_F(MemberSelectionRun, TheLineAddsNoShellAndTheSelectionIsKept) {
    const ProgramResult r = Run("NEW", kTransfer +
                                           "SELECT ELEMENTS ONLY GROUP 1 10 1 ;\n"
                                           "SELECT ELEMENTS INCLUDE LINE START-JOINT 1 END-JOINT 2 TOLERANCE 100.0 ;\n"
                                           "SELECT ELEMENTS INCLUDE WINDOW ;\n"
                                           "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::size_t first = r.out.find(kCount + "10");
    ASSERT_NE(first, std::string::npos) << r.out;
    // The line and the window count the same ten: a shell has four joints, not two.
    const std::size_t second = r.out.find(kCount + "10", first + 1);
    ASSERT_NE(second, std::string::npos) << r.out;
    EXPECT_NE(r.out.find(kCount + "10", second + 1), std::string::npos) << r.out;
    const ProgramResult again = Run("OLD", "SELECT ELEMENTS INCLUDE CURRENT ;\nEXIT\n");
    EXPECT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_TRUE(again.Has(kCount + "10")) << again.out;
}

TEST_F(MemberSelectionRun, WrongNamesAndAMissingDisplayEndTheCommandFile) {
    ASSERT_EQ(Run("NEW", kTransfer + "SELECT ELEMENTS ONLY GROUP 1 10 1 ;\nEXIT\n").status, 0);
    struct Row {
        std::string command, message;
    };
    const Row rows[] = {
        // The panel's model holds no sections.
        {"SELECT ELEMENTS INCLUDE WITH-SECTION SECTION NOSUCH ;", "Section   NOSUCH does not exist."},
        {"SELECT ELEMENTS INCLUDE LINE START-JOINT 1 END-JOINT 99999 ;", "No Joint with this name:    99999"},
        {"SELECT ELEMENTS INCLUDE GRAPHIC-PICK ;", "Graphic display must be established."},
    };
    const std::string model = ReadFile(run.File("M.MOD"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        ASSERT_TRUE(WriteFile(run.File("M.MOD"), model));
        const ProgramResult r = Run("OLD", row.command + "\nEXIT\n");
        EXPECT_EQ(r.status, 1) << r.out << r.err;
        EXPECT_TRUE(r.Has(row.message) || r.err.find(row.message) != std::string::npos) << r.out << r.err;
    }
    // The selection is as it was.
    ASSERT_TRUE(WriteFile(run.File("M.MOD"), model));
    const ProgramResult r = Run("OLD", "SELECT ELEMENTS INCLUDE CURRENT ;\nEXIT\n");
    EXPECT_TRUE(r.Has(kCount + "10")) << r.out;
}

// The frame (see frame_model_file.h): columns 1, 3, 5 of PIPE1, chords 2 (joints 2-3) and 4
// (3-5) of IBEAM, brace 6 (1-3) of PIPE2, the floor shell 7.
class FrameSelectionRun : public MemberSelectionRun {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteFile(run.File("criteria.mnu"), Menu()));
        const std::string failed = frame::testing::PrepareFrameModel(run.Path(), "M");
        ASSERT_TRUE(failed.empty()) << failed;
    }
};

TEST_F(FrameSelectionRun, SectionAndLineAddTheirMembersAndTheSelectionIsKept) {
    struct Row {
        std::string command;
        int count;
    };
    const Row rows[] = {
        {"SELECT ELEMENTS ONLY WITH-SECTION SECTION PIPE1 ;", 3},
        // The chords lie on the line from joint 2 to joint 5; the brace ends at joint 3 on it.
        {"SELECT ELEMENTS INCLUDE LINE START-JOINT 2 END-JOINT 5 TOLERANCE 0.1 ;", 5},
        {"SELECT ELEMENTS EXCLUDE WITH-SECTION SECTION IBEAM ;", 3},
        {"SELECT ELEMENTS INCLUDE WITH-SECTION SECTION PIPE2 ;", 4},
        // Start and end one joint: the members with both ends within 4.5 of joint 1.
        {"SELECT ELEMENTS ONLY LINE START-JOINT 1 END-JOINT 1 TOLERANCE 4.5 ;", 1},
        {"SELECT ELEMENTS INCLUDE LINE START-JOINT 2 END-JOINT 5 TOLERANCE 0.1 ;", 3},
        // The displayed model lies inside the window: every beam, not the shell.
        {"DISPLAY SUPERELEMENT\nSELECT ELEMENTS ONLY WINDOW ;", 6},
    };
    std::string commands;
    for (const Row& row : rows) commands += row.command + "\n";
    const ProgramResult r = Run("OLD", commands + "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    std::size_t at = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        const std::size_t found = r.out.find(kCount + std::to_string(row.count), at);
        ASSERT_NE(found, std::string::npos) << r.out;
        at = found + 1;
    }
    // The kept selection holds the beams: excluding the chords and the brace leaves the columns.
    const ProgramResult again = Run("OLD",
                                    "SELECT ELEMENTS INCLUDE CURRENT ;\n"
                                    "SELECT ELEMENTS EXCLUDE WITH-SECTION SECTION IBEAM ;\n"
                                    "SELECT ELEMENTS EXCLUDE LINE START-JOINT 1 END-JOINT 3 TOLERANCE 0.1 ;\nEXIT\n");
    ASSERT_EQ(again.status, 0) << again.out << again.err;
    const std::size_t kept = again.out.find(kCount + "6");
    ASSERT_NE(kept, std::string::npos) << again.out;
    const std::size_t chords = again.out.find(kCount + "4", kept);
    ASSERT_NE(chords, std::string::npos) << again.out;
    EXPECT_NE(again.out.find(kCount + "3", chords), std::string::npos) << again.out;
}

TEST_F(FrameSelectionRun, ADeletedOrUnknownSectionEndsTheCommandFile) {
    const std::string model = ReadFile(run.File("M.MOD"));
    for (const auto& [name, message] : {std::pair{"PIPE3", "Section    PIPE3 does not exist."},
                                        std::pair{"OLDSEC", "Section   OLDSEC has been deleted."}}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(WriteFile(run.File("M.MOD"), model));
        const ProgramResult r =
            Run("OLD", std::string("SELECT ELEMENTS ONLY WITH-SECTION SECTION ") + name + " ;\nEXIT\n");
        EXPECT_EQ(r.status, 1) << r.out << r.err;
        EXPECT_TRUE(r.Has(message) || r.err.find(message) != std::string::npos) << r.out << r.err;
    }
}

}  // namespace
}  // namespace kalbro::application::program_test
