// RUN FATIGUE-CHECK that fails after its check loop, through the built program on the demo's
// model with two hotspots and an earlier element run R0 and hotspot run H0: the end-of-run dump
// made to fail by a folder in the way of its file, the VTF file made to fail the same way, and the
// run summary failing through the program's test hook. Each gives its message, "Run attempt ...
// failed!!." and exit 1, and leaves the runs and usage factors of the model as before. On a full
// disk the demo's run stops with one message naming the model file, and the model opens as before
// the run. PRINT RUN counts the points each run checked, and a hotspot run uses up a VTF request.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/program_run.h"
#include "model_runs.h"

namespace kalbro::application::program_test {
namespace {

const std::string kSession = "DEFINE ALLOW-WNL-SECTOR-ANGLE ON ;\nSELECT ELEMENTS ONLY ALL ;\n";
const std::string kDump =
    "DEFINE FATIGUE-RESULTS-DUMP DUMP-NAME 'DEMO' EXCEEDENCE-PROBABILITY ON WEIBULL-PARAMETERS ON FILE-STATUS NEW ;\n";
const std::string kVtf =
    "DEFINE FATIGUE-RESULTS-VTF VTF-FILE YES FILE-NAME 'DEMO' FILE-STATUS NEW RESULTS ELEMENT-RESULTS "
    "ELEMENT-PARAMETER MAX-USAGE-FACTOR ;\n";

std::string ElementRun(const std::string& name, const std::string& save) {
    return "RUN FATIGUE-CHECK NAME " + name + " TEXT 'Demo stochastic check' EXECUTE ELEMENT-FATIGUE-CHECK " +
           "SAVE-ELEMENT-RESULTS " + save + " ;\n";
}
std::string HotspotRun(const std::string& name, const std::string& save) {
    return "RUN FATIGUE-CHECK NAME " + name + " TEXT 'Weld toes' EXECUTE HOTSPOT-FATIGUE-CHECK SAVE-HOTSPOT-RESULTS " +
           save + " ;\n";
}

// The count line of PRINT RUN for a run of the kind.
std::string CheckedLine(bool hotspots, std::int32_t n) {
    return std::string(hotspots ? "Number of hotspots and interpolation points checked :"
                                : "Number of elements checked ........................ :") +
           " " + std::to_string(n) + "\n";
}

class RunFailures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        base_ = std::make_unique<RunFolder>("run_failures_base");
        ASSERT_TRUE(CopyFile(ExampleFile(), base_->File("PANEL.VQN")));
        const std::string hotspots = WeldToeHotspot("HA", "1005 500", "1015 500", "1035 500") +
                                     WeldToeHotspot("HC", "1050 400", "1050 410", "1050 430");
        made_ = std::make_unique<ProgramResult>(
            RunCommands(base_->Path(), "DEMO", "NEW",
                        DemoUpToTheRun() + hotspots + ElementRun("R0", "YES") + HotspotRun("H0", "YES") +
                            "SET PRINT FILE LANDSCAPE 60 24 ' ' 'RUNS'\nPRINT RUN\nEXIT\n"));
    }
    static void TearDownTestSuite() {
        made_.reset();
        base_.reset();
    }
    void SetUp() override {
        ASSERT_EQ(made_->status, 0) << made_->out << made_->err;
        ASSERT_TRUE(made_->Has("Run R0 completed.")) << made_->out;
        ASSERT_TRUE(made_->Has("Run H0 completed.")) << made_->out;
    }
    // A folder with the model as the set-up left it.
    static void Fresh(const RunFolder& folder) {
        for (const char* name : {"PANEL.VQN", "DEMO.MOD"}) ASSERT_TRUE(CopyFile(base_->File(name), folder.File(name)));
    }
    static std::unique_ptr<RunFolder> base_;
    static std::unique_ptr<ProgramResult> made_;
};
std::unique_ptr<RunFolder> RunFailures::base_;
std::unique_ptr<ProgramResult> RunFailures::made_;

TEST_F(RunFailures, AFailedStepAfterTheLoopFailsTheRunAndTakesItBack) {
    struct Case {
        const char* what;
        const char* inTheWay;  // a folder of this name stands where the run writes a file
        bool summaryFails;
        std::string defines;  // saved with the current run's state: given once before the snapshot
        std::string commands;
        std::vector<std::string> messages;
        std::string run;
    };
    const std::vector<Case> cases = {
        {"element dump",
         "DEMODmp.lis",
         false,
         kDump,
         ElementRun("R1", "YES"),
         {"Fatigue results dump file DEMODmp.lis cannot be opened:",
          "The fatigue results dump of run R1 could not be written"},
         "R1"},
        {"element VTF",
         "DEMO.vtf",
         false,
         kVtf,
         ElementRun("R1", "NO"),
         {"Error return from OPENSQ when opening file DEMO.vtf"},
         "R1"},
        {"element summary", nullptr, true, "", ElementRun("R1", "YES"), {"The run summary cannot be written"}, "R1"},
        {"hotspot dump",
         "DEMODmp.lis",
         false,
         kDump,
         HotspotRun("H1", "YES"),
         {"Fatigue results dump file DEMODmp.lis cannot be opened:",
          "The fatigue results dump of run H1 could not be written"},
         "H1"},
        {"hotspot summary", nullptr, true, "", HotspotRun("H1", "YES"), {"The run summary cannot be written"}, "H1"},
    };
    for (const Case& c : cases) {
        RunFolder folder("run_failures_case");
        Fresh(folder);
        if (!c.defines.empty()) {
            const ProgramResult defined = RunCommands(folder.Path(), "DEMO", "OLD", kSession + c.defines + "EXIT\n");
            ASSERT_EQ(defined.status, 0) << c.what << "\n" << defined.out;
        }
        const std::vector<std::string> before = RunAndUsageRecords(folder);
        ASSERT_FALSE(before.empty()) << c.what;
        if (c.inTheWay != nullptr) std::filesystem::create_directory(folder.File(c.inTheWay));
        if (c.summaryFails) ::setenv("KALBRO_TEST_SUMMARY_FAILS", "1", 1);
        const ProgramResult r = RunCommands(folder.Path(), "DEMO", "OLD", kSession + c.defines + c.commands + "EXIT\n");
        ::unsetenv("KALBRO_TEST_SUMMARY_FAILS");
        EXPECT_EQ(r.status, 1) << c.what << "\n" << r.out;
        for (const std::string& m : c.messages) EXPECT_TRUE(r.Has(m)) << c.what << ": " << m << "\n" << r.out;
        EXPECT_TRUE(r.Has("Run attempt " + c.run + " failed!!.")) << c.what << "\n" << r.out;
        EXPECT_FALSE(r.Has("Run " + c.run + " completed.")) << c.what;
        // The failed run left nothing; R0 and H0 are as they were.
        EXPECT_EQ(RunAndUsageRecords(folder), before) << c.what;
    }
}

TEST_F(RunFailures, PrintRunCountsThePointsEachRunChecked) {
    const std::string list = ReadFile(base_->File("RUNS.LIS"));
    // The demo's 168 elements; the two hotspots with their two interpolation points each.
    EXPECT_NE(list.find(CheckedLine(false, 168)), std::string::npos) << list;
    EXPECT_NE(list.find(CheckedLine(true, 6)), std::string::npos) << list;
    ModelReader model;
    ASSERT_EQ(model.Open(base_->File("DEMO.MOD"), base_->Path()), 0);
    ASSERT_EQ(model.OpenSuperelement(), 0);
    EXPECT_EQ(model.RecordCount("USE"), 168 + 6);
}

TEST_F(RunFailures, AHotspotRunUsesUpTheVtfRequest) {
    // With a hotspot run between the definition and the element run, the element run writes no
    // VTF file; without it, it does.
    for (const bool hotspotFirst : {true, false}) {
        RunFolder folder("run_failures_vtf");
        Fresh(folder);
        const ProgramResult r =
            RunCommands(folder.Path(), "DEMO", "OLD",
                        kSession + kVtf + (hotspotFirst ? HotspotRun("H1", "YES") : "") +
                            "SELECT ELEMENTS ONLY GROUP 1 2 1 ;\n" + ElementRun("R1", "NO") + "EXIT\n");
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_TRUE(r.Has("Run R1 completed.")) << r.out;
        EXPECT_EQ(std::filesystem::exists(folder.File("DEMO.vtf")), !hotspotFirst) << hotspotFirst;
    }
}

// A real full disk: a small tmpfs in a mount namespace of the test's own (skipped where the
// system allows none), with room for the demo's transfer but not for its run. The run stops with
// one message naming the model file and the system's reason, the session ends with exit 1 and
// no internal error, and the model, copied to a roomy folder, opens with the transfer and no run.
TEST(RunOnAFullDisk, TheDemoRunFailsOnceAndTheModelOpensAsBeforeTheRun) {
    if (std::system("unshare -rm true > /dev/null 2>&1") != 0) GTEST_SKIP() << "no mount namespace (unshare -rm)";
    RunFolder run("run_full_disk");
    ASSERT_TRUE(CopyFile(ExampleFile(), run.File("PANEL.VQN")));
    ASSERT_TRUE(CopyFile(DemoCommandFile(), run.File("demo.jnl")));
    // The model after the transfer, on a roomy disk, sizes the small one: the model and the
    // example with a megabyte to spare.
    RunFolder sizing("run_full_disk_sizing");
    ASSERT_TRUE(CopyFile(ExampleFile(), sizing.File("PANEL.VQN")));
    const ProgramResult made = RunCommands(sizing.Path(), "DEMO", "NEW", DemoUpToTheRun() + "EXIT\n");
    ASSERT_EQ(made.status, 0) << made.out;
    const auto kilobytes =
        (std::filesystem::file_size(sizing.File("DEMO.MOD")) + std::filesystem::file_size(run.File("PANEL.VQN"))) /
            1024 +
        1024;
    const std::string program = "'" + ProgramPath() + "' -L /NAME=DEMO";
    const std::string script =
        "set -u; cd '" + run.Path() + "'; mkdir disk && mount -t tmpfs -o size=" + std::to_string(kilobytes) +
        "k tmpfs disk || exit 99; cp PANEL.VQN demo.jnl disk/ && cd disk || exit 98; " + program +
        " /STATUS=NEW /COMMAND-FILE=demo.jnl > ../demo.out 2>&1; echo $? > ../demo.rc; mkdir ../after; "
        "cp DEMO.MOD* ../after/; cd ..; umount disk";
    ASSERT_TRUE(WriteFile(run.File("full.sh"), script));
    const int rc = std::system(("unshare -rm sh '" + run.File("full.sh") + "' > /dev/null 2>&1").c_str());
    if (WIFEXITED(rc) && WEXITSTATUS(rc) == 99) GTEST_SKIP() << "tmpfs cannot be mounted here";
    const std::string demo = ReadFile(run.File("demo.out"));
    EXPECT_EQ(ReadFile(run.File("demo.rc")), "1\n") << demo;
    ASSERT_NE(demo.find("Transferring Geometry of Superelement"), std::string::npos) << demo;
    const std::string ofTheRun = demo.substr(0, demo.find("Run attempt R1 failed!!."));
    ASSERT_NE(ofTheRun.size(), demo.size()) << demo;
    EXPECT_EQ(Occurrences(ofTheRun, "No space left on device"), 1) << ofTheRun;
    EXPECT_NE(ofTheRun.find("Failed to write to DEMO.MOD"), std::string::npos) << ofTheRun;
    EXPECT_EQ(Occurrences(demo, "completed."), 0) << demo;
    for (const char* internal : {"FATAL", "INTERNAL", "WALKBACK", "NOT IMPLEMENTED"})
        EXPECT_EQ(demo.find(internal), std::string::npos) << internal << "\n" << demo;
    EXPECT_FALSE(std::filesystem::exists(run.File("after/dsdump.dmp")));

    // The model in a roomy folder: the transfer is there, the run is not.
    RunFolder roomy("run_full_disk_roomy");
    for (const auto& entry : std::filesystem::directory_iterator(run.File("after")))
        ASSERT_TRUE(CopyFile(entry.path().string(), roomy.File(entry.path().filename().string())));
    ASSERT_TRUE(CopyFile(ExampleFile(), roomy.File("PANEL.VQN")));
    const ProgramResult reopened = RunCommands(roomy.Path(), "DEMO", "OLD", "PRINT SUPERELEMENT\nPRINT RUN\nEXIT\n");
    EXPECT_EQ(reopened.status, 0) << reopened.out;
    EXPECT_TRUE(reopened.Has("Current Superelement is..... MODEL")) << reopened.out;
    EXPECT_TRUE(reopened.Has("No Runs exist.")) << reopened.out;
}

}  // namespace
}  // namespace kalbro::application::program_test
