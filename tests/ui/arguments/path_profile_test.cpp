// The profile writer: other sections, keys and comments are kept, a second write replaces the
// value, a missing section or file is made, and the reader gives back what was written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "ui/arguments/command_line.h"

namespace kalbro::ui {
namespace {

// Returns the whole file byte for byte; a file that cannot be opened gives an empty string, so a
// missing file shows up as a failed comparison.
std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class ProfileWriter : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name into its argument, so this has to be a writable array and
        // not a string literal. The cfg folder below it is left out, which lets a test prove that
        // the writer makes it.
        char pattern[] = "/tmp/kalbro_profile_XXXXXX";
        folder = mkdtemp(pattern);
        file = folder + "/cfg/kalbro.ini";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string folder, file;
};

TEST_F(ProfileWriter, KeepsTheRestAndReplacesTheValue) {
    std::filesystem::create_directories(folder + "/cfg");
    std::ofstream(file) << "; printer choice\n[General]\nHOME=/opt\n\n[windows]\nload=\ndevice=old,CUPS,old\n"
                           "[Other]\nkey=1\n";
    ASSERT_EQ(ProfileWriteValue("windows", "device", "lp1,CUPS,lp1", file.c_str()), 0);
    EXPECT_EQ(Read(file),
              "; printer choice\n[General]\nHOME=/opt\n\n[windows]\nload=\ndevice=lp1,CUPS,lp1\n"
              "[Other]\nkey=1\n");
    ASSERT_EQ(ProfileWriteValue("windows", "device", "lp2,CUPS,lp2", file.c_str()), 0);
    EXPECT_EQ(ProfileValue("windows", "device", file.c_str()), std::optional<std::string>("lp2,CUPS,lp2"));
    EXPECT_EQ(ProfileValue("General", "HOME", file.c_str()), std::optional<std::string>("/opt"));
    EXPECT_EQ(ProfileValue("Other", "key", file.c_str()), std::optional<std::string>("1"));
    // A key new to its section goes after the section's last entry.
    ASSERT_EQ(ProfileWriteValue("General", "MORE", "x", file.c_str()), 0);
    // Both searches give offset 27 when MORE=x directly follows HOME=/opt. If it landed anywhere
    // else, the first search would give npos and the comparison would fail.
    EXPECT_EQ(Read(file).find("HOME=/opt\nMORE=x\n"), Read(file).find("HOME=/opt"));
    EXPECT_FALSE(std::filesystem::exists(file + ".new"));
}

TEST_F(ProfileWriter, MakesTheFileAndTheSection) {
    ASSERT_EQ(ProfileWriteValue("windows", "device", "lp,CUPS,lp", file.c_str()), 0);
    EXPECT_EQ(Read(file), "[windows]\ndevice=lp,CUPS,lp\n");
    EXPECT_EQ(ProfileWriteValue("windows", "device", "x", ""), 1);
    // kalbro.ini is a regular file by now, so no folder of that name can be made and the write
    // fails with 1, as it does for the empty path.
    EXPECT_EQ(ProfileWriteValue("windows", "device", "x", (folder + "/cfg/kalbro.ini/inside").c_str()), 1);
}

TEST(ProgramProfile, LivesInTheConfigFolder) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // The text is copied before setenv runs, because the pointer from getenv may no longer hold
    // the old value afterwards; later, old is only compared with null.
    const std::string kept = old != nullptr ? old : "";
    setenv("XDG_CONFIG_HOME", "/tmp/cfgdir", 1);
    EXPECT_EQ(ProgramProfileFile(), std::optional<std::string>("/tmp/cfgdir/kalbro.ini"));
    unsetenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') {
        EXPECT_EQ(ProgramProfileFile(), std::optional<std::string>(std::string(home) + "/.config/kalbro.ini"));
    }
    if (old != nullptr) setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
}

}  // namespace
}  // namespace kalbro::ui
