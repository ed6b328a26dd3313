// The fatigue results dump during a stochastic run, through the built program: the demo's sea
// and elements, DEFINE FATIGUE-RESULTS-DUMP, then a run that does not save its part results
// writes DEMODmp.lis and DEMOPex.lis with one header and one section per element; the same
// definition with FILE-STATUS OLD and a second run appends a second header; a run that saves its
// part results dumps them from the saved records at its end, and PRINT FATIGUE-RESULTS-DUMP of
// that run writes the same sections again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "common/program_run.h"

namespace kalbro::application::program_test {
namespace {

std::string Define(const std::string& status) {
    return "DEFINE FATIGUE-RESULTS-DUMP DUMP-NAME 'DEMO' EXCEEDENCE-PROBABILITY ON WEIBULL-PARAMETERS ON "
           "MOMENTS-OF-RESPONSE-SPECTRUM ON DAMAGE-PER-SEASTATE ON FILE-STATUS " +
           status + " ;\n";
}

std::string RunLine(const std::string& name, const std::string& save) {
    return "RUN FATIGUE-CHECK NAME " + name + " TEXT 'Demo stochastic check' EXECUTE ELEMENT-FATIGUE-CHECK " +
           "SAVE-ELEMENT-RESULTS " + save + " ;\n";
}

const std::string kGoldenFolder = std::string(KALBRO_TEST_DATA) + "/prints/";

// The file's first and last `count` points (`point` starts the sections of one), the date and
// time of the banners masked.
std::string Ends(const std::string& text, const std::string& point, std::size_t count) {
    static const std::regex kStamp(R"(DATE/TIME: \d{4}-\d\d-\d\d \d\d:\d\d:\d\d)");
    const std::vector<std::string> lines = Lines(std::regex_replace(text, kStamp, "DATE/TIME: <date> <time>   "));
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(point, 0) == 0) starts.push_back(i);
    if (starts.size() < 2 * count + 2) return text;
    std::string out;
    for (std::size_t i = 0; i < starts[count]; ++i) out += lines[i] + "\n";
    out += "...\n";
    for (std::size_t i = starts[starts.size() - count]; i < lines.size(); ++i) out += lines[i] + "\n";
    return out;
}

// Compares the text with a golden file line by line (writes the file with KALBRO_WRITE_GOLDEN=1).
void ExpectGolden(const std::string& name, const std::string& text) {
    const std::string golden = kGoldenFolder + name;
    if (const char* w = std::getenv("KALBRO_WRITE_GOLDEN"); w != nullptr && std::string(w) == "1")
        WriteFile(golden, text);
    const std::vector<std::string> want = Lines(ReadFile(golden));
    const std::vector<std::string> got = Lines(text);
    ASSERT_FALSE(want.empty()) << "no golden file " << golden;
    for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i)
        ASSERT_EQ(i < got.size() ? got[i] : "<none>", i < want.size() ? want[i] : "<none>")
            << golden << " line " << i + 1;
}

class DumpRun : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(CopyFile(ExampleFile(), run.File("PANEL.VQN"))); }
    RunFolder run{"dump_run"};
};

TEST_F(DumpRun, ARunWithoutSavedResultsDumpsEveryElementAndOldAppends) {
    // The second run checks two elements only.
    const ProgramResult r = RunCommands(run.Path(), "DEMO", "NEW",
                                        DemoUpToTheRun() + Define("NEW") + RunLine("R1", "NO") + Define("OLD") +
                                            "SELECT ELEMENTS ONLY GROUP 1 2 1 ;\n" + RunLine("R2", "NO") + "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string dmp = ReadFile(run.File("DEMODmp.lis"));
    const std::string pex = ReadFile(run.File("DEMOPex.lis"));
    ASSERT_FALSE(dmp.empty());
    ASSERT_FALSE(pex.empty());
    // Two runs, one banner each; 168 elements of the first run, two of the second.
    for (const std::string* file : {&dmp, &pex}) {
        EXPECT_EQ(Occurrences(*file, "K A L B R O"), 2);
        EXPECT_EQ(Occurrences(*file, "E L E M E N T S"), 2);
    }
    EXPECT_EQ(Occurrences(dmp, " **          RUN      : R1"), 1);
    EXPECT_EQ(Occurrences(dmp, " **          RUN      : R2"), 1);
    EXPECT_EQ(Occurrences(dmp, " - MOMENTS OF RESPONSE SPECTRUM"), 2);
    EXPECT_EQ(Occurrences(dmp, " - DAMAGES"), 2);
    EXPECT_EQ(Occurrences(pex, " - PROBABILITIES OF EXCEEDENCES"), 2);
    EXPECT_EQ(Occurrences(pex, " Element      Positions    Exceedence levels   Design fatigue life"), 168 + 2);
    // One damage-per-seastate and one moments section per position.
    EXPECT_EQ(Occurrences(dmp, " Damage per seastate"), Occurrences(dmp, " - Moments of response spectrum m0, m1, m2"));
    EXPECT_GE(Occurrences(dmp, " Damage per seastate"), 170);
    // The design life and the levels in every point header.
    EXPECT_EQ(Occurrences(pex, "  11           20.00 Years"), 170);
    // The first and last three positions of the dump file and the first and last element of the
    // probability-of-exceedance file equal their golden files.
    ExpectGolden("dump_run_dmp.golden", Ends(dmp, " - Moments of response spectrum m0, m1, m2", 3));
    ExpectGolden("dump_run_pex.golden", Ends(pex, " Element      Positions    Exceedence levels", 1));
    // The run with a saved dump said so.
    EXPECT_EQ(Occurrences(r.out, "Dump print of fatigue results for run R1 completed"), 1);
}

TEST_F(DumpRun, ARunThatSavesItsResultsDumpsThemAtItsEnd) {
    const ProgramResult r =
        RunCommands(run.Path(), "DEMO", "NEW", DemoUpToTheRun(true) + Define("NEW") + RunLine("R1", "YES") + "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string dmp = ReadFile(run.File("DEMODmp.lis"));
    const std::string pex = ReadFile(run.File("DEMOPex.lis"));
    EXPECT_EQ(Occurrences(dmp, "K A L B R O"), 1);
    EXPECT_EQ(Occurrences(pex, "K A L B R O"), 1);
    // The two elements of the run, read back from the saved results, with every position.
    EXPECT_EQ(Occurrences(pex, " Element      Positions    Exceedence levels   Design fatigue life"), 2);
    EXPECT_EQ(Occurrences(dmp, " Damage per seastate"), Occurrences(dmp, " - Moments of response spectrum m0, m1, m2"));
    EXPECT_GE(Occurrences(dmp, " Damage per seastate"), 2);
    EXPECT_EQ(Occurrences(pex, " Weibull parameters. Fitting two and two range levels. WavDir=All:"),
              Occurrences(dmp, " Damage per seastate"));
    EXPECT_EQ(Occurrences(r.out, "Dump print of fatigue results for run R1 completed"), 1) << r.out;
}

TEST_F(DumpRun, ThePrintOfASavedRunWritesTheSameSectionsAsTheRunEnd) {
    const ProgramResult r = RunCommands(run.Path(), "DEMO", "NEW",
                                        DemoUpToTheRun(true) + Define("NEW") + RunLine("R1", "YES") + Define("OLD") +
                                            "PRINT FATIGUE-RESULTS-DUMP RUN R1 ;\n" + "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(Occurrences(r.out, "Dump print of fatigue results for run R1 completed"), 2) << r.out;
    for (const char* name : {"DEMODmp.lis", "DEMOPex.lis"}) {
        const std::string file = ReadFile(run.File(name));
        ASSERT_EQ(Occurrences(file, "K A L B R O"), 2) << name;
        // The two dumps of one run agree line for line (the banner's date and time aside).
        static const std::regex kStamp(R"(DATE/TIME: .*\*\*)");
        const std::string masked = std::regex_replace(file, kStamp, "DATE/TIME:");
        const std::size_t second = masked.find("\n\n\n ****", 10);
        ASSERT_NE(second, std::string::npos) << name;
        EXPECT_EQ(masked.substr(0, second + 1), masked.substr(second + 1)) << name;
    }
    // Before FILE TRANSFER the command is refused.
    RunFolder other{"dump_print"};
    const ProgramResult before = RunCommands(other.Path(), "M", "NEW", "PRINT FATIGUE-RESULTS-DUMP ;\nEXIT\n");
    EXPECT_EQ(before.status, 1);
    EXPECT_TRUE(before.Has("WARNING - The database containing the VQN file")) << before.out;
}

TEST_F(DumpRun, OldAppendsToTheFilesARunLeftOpen) {
    // R2 leaves the units open after its dump; the print of R1 appends to the same files.
    const ProgramResult r = RunCommands(run.Path(), "DEMO", "NEW",
                                        DemoUpToTheRun(true) + Define("NEW") + RunLine("R1", "YES") + Define("OLD") +
                                            RunLine("R2", "NO") + "PRINT FATIGUE-RESULTS-DUMP RUN R1 ;\n" + "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    for (const char* name : {"DEMODmp.lis", "DEMOPex.lis"}) {
        const std::string file = ReadFile(run.File(name));
        EXPECT_EQ(Occurrences(file, "K A L B R O"), 3) << name;
        EXPECT_LT(file.find("RUN      : R2"), file.rfind("RUN      : R1")) << name;
        EXPECT_FALSE(std::filesystem::exists(run.File(std::string(name) + ".bak"))) << name;
    }
}

// Two hotspots at weld toes in element 30 of the plate; the points of each lie in that element.
const std::string kHotspots =
    "CREATE FATIGUE-CHECK-POINTS HOTSPOT-CHECK NAME HA TEXT 'Web toe' REFERENCE-SYSTEM CURRENT-SUPERELEMENT HOTSPOT "
    "COORDINATES ELEMENT 30 X 1005 Y 500 Z 0 COORDINATES ELEMENT 30 X 1015 Y 500 Z 0 COORDINATES ELEMENT 30 X 1035 "
    "Y 500 Z 0 SKIP INCLUDE ;\n"
    "CREATE FATIGUE-CHECK-POINTS HOTSPOT-CHECK NAME HC TEXT 'Web toe' REFERENCE-SYSTEM CURRENT-SUPERELEMENT HOTSPOT "
    "COORDINATES ELEMENT 30 X 1050 Y 400 Z 0 COORDINATES ELEMENT 30 X 1050 Y 410 Z 0 COORDINATES ELEMENT 30 X 1050 "
    "Y 430 Z 0 SKIP INCLUDE ;\n";

std::string HotspotRun(const std::string& name, const std::string& save) {
    return "RUN FATIGUE-CHECK NAME " + name + " TEXT 'Weld toes' EXECUTE HOTSPOT-FATIGUE-CHECK SAVE-HOTSPOT-RESULTS " +
           save + " ;\n";
}

// The sections of the positions in a dump file, each from its moments heading to the next, by
// its point line ("Hotspot: HA ... Position: t/2 ...").
std::vector<std::pair<std::string, std::string>> Sections(const std::string& text) {
    const std::string heading = " - Moments of response spectrum m0, m1, m2";
    std::vector<std::pair<std::string, std::string>> out;
    for (std::size_t at = text.find(heading); at != std::string::npos;) {
        const std::size_t next = text.find(heading, at + heading.size());
        std::string section = text.substr(at, next == std::string::npos ? std::string::npos : next - at);
        section.erase(section.find_last_not_of('\n') + 1);
        const std::size_t point = section.find(" Hotspot: ");
        out.emplace_back(point == std::string::npos ? "" : section.substr(point, section.find('\n', point) - point),
                         section);
        at = next;
    }
    return out;
}

TEST_F(DumpRun, AHotspotRunDumpsItsPointsDuringTheRunAndFromItsSavedResults) {
    // During the run: every point as it is checked, in the order t/2, 3t/2, hotspot.
    const ProgramResult r = RunCommands(
        run.Path(), "DEMO", "NEW", DemoUpToTheRun() + kHotspots + Define("NEW") + HotspotRun("H1", "NO") + "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.Has("Run H1 completed.")) << r.out;
    const std::string dmp = ReadFile(run.File("DEMODmp.lis"));
    const std::string pex = ReadFile(run.File("DEMOPex.lis"));
    for (const std::string* file : {&dmp, &pex}) {
        EXPECT_EQ(Occurrences(*file, "K A L B R O"), 1);
        EXPECT_EQ(Occurrences(*file, "H O T S P O T S"), 1);
        EXPECT_EQ(Occurrences(*file, " HOTSPOT STRESSES ARE USED"), 1);
    }
    EXPECT_EQ(Occurrences(pex, " Hotspot      Positions    Exceedence levels   Design fatigue life"), 6);
    const auto during = Sections(dmp);
    ASSERT_EQ(during.size(), 6u) << dmp;
    const char* order[] = {" Hotspot: HA            Position: t/2   Element:     30",
                           " Hotspot: HA            Position: 3t/2  Element:     30",
                           " Hotspot: HA            Position: Hot   Element:     30",
                           " Hotspot: HC            Position: t/2   Element:     30"};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(during[i].first, order[i]) << i;
    ExpectGolden("dump_hotspot_dmp.golden", Ends(dmp, " - Moments of response spectrum m0, m1, m2", 1));
    ExpectGolden("dump_hotspot_pex.golden", Ends(pex, " Hotspot      Positions    Exceedence levels", 1));

    // A run that saves its results dumps every hotspot at its end from the saved records, the
    // hotspot first: each point reads its own records, so every section equals the one written
    // during the first run.
    const ProgramResult saved =
        RunCommands(run.Path(), "DEMO", "OLD", Define("NEW") + HotspotRun("H2", "YES") + "EXIT\n");
    ASSERT_EQ(saved.status, 0) << saved.out << saved.err;
    EXPECT_EQ(Occurrences(saved.out, "Dump print of fatigue results for run H2 completed"), 1) << saved.out;
    auto after = Sections(ReadFile(run.File("DEMODmp.lis")));
    ASSERT_EQ(after.size(), 6u);
    EXPECT_EQ(after[0].first, " Hotspot: HA            Position: Hot   Element:     30");
    EXPECT_EQ(after[1].first, order[0]);
    auto sorted = [](auto v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    EXPECT_TRUE(sorted(after) == sorted(during));

    // The print of the saved run for the hotspot chosen.
    const ProgramResult chosen =
        RunCommands(run.Path(), "DEMO", "OLD",
                    Define("NEW") + "PRINT FATIGUE-RESULTS-DUMP RUN H2 PRINT HOTSPOT HOTSPOTS ( HC ) ;\n" + "EXIT\n");
    ASSERT_EQ(chosen.status, 0) << chosen.out << chosen.err;
    const auto printed = Sections(ReadFile(run.File("DEMODmp.lis")));
    ASSERT_EQ(printed.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(printed[i].first.find(" Hotspot: HC "), 0u) << printed[i].first;
    EXPECT_EQ(Occurrences(ReadFile(run.File("DEMOPex.lis")), " Hotspot      Positions    Exceedence levels"), 3);
}

TEST_F(DumpRun, TheElementChosenInThePrintIsDumpedAlone) {
    const ProgramResult r = RunCommands(run.Path(), "DEMO", "NEW",
                                        DemoUpToTheRun(true) + Define("NEW") + RunLine("R1", "YES") + Define("NEW") +
                                            "PRINT FATIGUE-RESULTS-DUMP RUN R1 ELEMENT-NAME 2 ;\n" +
                                            "PRINT FATIGUE-RESULTS-DUMP RUN R1 ELEMENT-NAME 100 ;\nEXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // The second print: element 100 was not checked in R1.
    EXPECT_TRUE(r.Has("Dump Print of Fatigue Results for run R1: Input element 100 is not among\n")) << r.out;
    const std::string pex = ReadFile(run.File("DEMOPex.lis"));
    EXPECT_EQ(Occurrences(pex, " Element      Positions    Exceedence levels"), 0);
    EXPECT_EQ(Occurrences(pex, " Element 100 is not analysed in run R1"), 1);
    // The first print, kept as the backup of the second.
    EXPECT_EQ(Occurrences(ReadFile(run.File("DEMOPex.lis.bak")), " Element      Positions    Exceedence levels"), 1);
    const std::string first = ReadFile(run.File("DEMODmp.lis.bak"));
    EXPECT_GT(Occurrences(first, " Element:       2 Position: "), 0) << first;
    EXPECT_EQ(Occurrences(first, " Element:       1 Position: "), 0) << first;
}

TEST_F(DumpRun, ADumpFileThatCannotBeOpenedFailsTheRun) {
    const std::string bad =
        "DEFINE FATIGUE-RESULTS-DUMP DUMP-NAME 'no/such/folder/DEMO' EXCEEDENCE-PROBABILITY ON FILE-STATUS NEW ;\n";
    const ProgramResult r =
        RunCommands(run.Path(), "DEMO", "NEW", DemoUpToTheRun(true) + bad + RunLine("R1", "NO") + "EXIT\n");
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_TRUE(r.Has("could not be written")) << r.out;
}

}  // namespace
}  // namespace kalbro::application::program_test
