// The size of the model's page cache through the built program: KALBRO_CACHE_WORDS raises the
// memory block of the database above its default, and a session that opens and transfers a panel
// prints the same and leaves the same tables with the default, a raised and an unusable setting.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/program_run.h"

namespace kalbro::application::program_test {
namespace {

struct Session {
    std::vector<std::string> output;  // everything after the start banner
    std::vector<std::string> tables;  // the results-file and superelement tables, dumped
};

Session Transfer(const RunFolder& files, const char* setting) {
    Session s;
    RunFolder run("cache_setting");
    EXPECT_TRUE(CopyFile(files.File("PANEL.VQN"), run.File("PANEL.VQN")));
    const std::string commands =
        "FILE OPEN NAME PANEL FORMAT VQN-DIRECT-ACCESS ;\n"
        "FILE TRANSFER SUPERELEMENT 1 NAME MODEL TEXT 'Stiffened panel' ;\n"
        "PRINT SUPERELEMENT\n"
        "EXIT\n";
    if (setting != nullptr)
        ::setenv("KALBRO_CACHE_WORDS", setting, 1);
    else
        ::unsetenv("KALBRO_CACHE_WORDS");
    const ProgramResult r = RunCommands(run.Path(), "CACHED", "NEW", commands);
    ::unsetenv("KALBRO_CACHE_WORDS");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    s.output = LinesFrom(r.out, "Please report problems with this program version");
    ModelReader model;
    EXPECT_EQ(model.Open(run.File("CACHED.MOD"), run.Path()), 0);
    for (const char* table : {"RIF", "LST"})
        for (const std::string& line : model.Dump(table)) s.tables.push_back(line);
    EXPECT_EQ(model.OpenSuperelement(), 0);
    EXPECT_TRUE(model.SetDirectory(2));
    for (const char* table : {"MAT", "JNT", "MEM", "POS"})
        for (const std::string& line : model.Dump(table)) s.tables.push_back(line);
    return s;
}

TEST(CacheSettingRun, RaisedOrUnusableSettingsTransferAsTheDefault) {
    RunFolder files("cache_setting_files");
    ASSERT_EQ(WritePanelKinds(files.Path(), "PANEL", SmallPanel()), 0);
    const Session standard = Transfer(files, nullptr);
    ASSERT_FALSE(standard.tables.empty());
    for (const char* setting : {"33554432", "1000", "many"}) {
        SCOPED_TRACE(setting);
        const Session other = Transfer(files, setting);
        EXPECT_EQ(other.output, standard.output);
        EXPECT_EQ(other.tables, standard.tables);
    }
}

}  // namespace
}  // namespace kalbro::application::program_test
