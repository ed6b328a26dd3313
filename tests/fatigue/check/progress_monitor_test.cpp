/*
 * Checks the progress report of a long loop without any real time passing. The fixture puts a
 * hand-set processor time behind the timing clock, runs a loop that moves it item by item, and
 * compares the message lines the loop leaves behind with the expected heading, report points and
 * times. The last two tests need no fixture: they check the time layouts and the table of
 * increments directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/environment_test_support.h"
#include "fatigue/check/progress_monitor.h"
#include "fatigue/results/run_state.h"
#include "interface_file/scratch_timing.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::fatigue::test {
namespace {

namespace et = kalbro::environment::testing;

// Returned by reference so that a loop can set it. Being a static, it can be read by the clock
// lambdas, which capture nothing, and it keeps its value from one loop to the next.
double& Cpu() {
    static double seconds = 0.0;
    return seconds;
}

class Progress : public ::testing::Test {
protected:
    void SetUp() override {
        et::Messages::Install();
        support::MSGINI(6, 0, 0);
        support::MSGICK(0);
        et::Messages::Clear();
        interface_file::timing_reset();
        // Both clocks move only when Cpu() does, 1000 s apart, so the printed times are exact.
        interface_file::set_timing_clock({[] { return 1000.0 + Cpu(); }, [] { return Cpu(); }});
        RunStateReset();
    }
    void TearDown() override {
        // Takes the test clock out again, so that a later test in this program is not timed by the
        // last Cpu() value.
        interface_file::set_timing_clock({});
        interface_file::timing_reset();
    }
    // A loop of n items in which item i ends at the processor time cpuAt(i).
    static std::vector<std::string> Loop(std::string_view kind, std::int32_t n,
                                         const std::function<double(std::int32_t)>& cpuAt) {
        TheRunState().ProgressKind = std::string(kind);
        // Back to zero before the loop starts; otherwise the end time of an earlier loop would be
        // its starting point.
        Cpu() = 0.0;
        ProgressLoopStart();
        for (std::int32_t i = 1; i <= n; ++i) {
            // The time must be set before the call, since a report at item i counts the time up to
            // the end of that item.
            Cpu() = cpuAt(i);
            KBPROG(3, i, n);
        }
        return et::Messages::Lines();
    }
    // The report lines: those after the dashed line of the heading.
    static std::vector<std::string> Reports(const std::vector<std::string>& lines) {
        std::vector<std::string> out;
        bool after = false;
        for (const std::string& l : lines) {
            // Tested before the flag is set, so the dashed line itself is left out. The prefix is
            // longer than the 25 dashes under the analysis title, which therefore does not match.
            if (after) out.push_back(l);
            if (l.rfind("-------------------------------------", 0) == 0) after = true;
        }
        return out;
    }
};

TEST_F(Progress, SevenItemsReportOnceAtTheEnd) {
    const std::vector<std::string> lines = Loop("ANA", 7, [](std::int32_t i) { return 2.0 * i; });
    const std::vector<std::string> expected = {
        "",
        "Fatigue analysis process:",
        "-------------------------",
        "",
        "                   CPU time measurements (hours:min:sec)",
        "Elements:          Increment/  Estimate  /  Accumlated",
        "Done/ All          Done     /  All       /  Run",
        std::string(52, '-'),
        "   7/ 7 (100%)   0:00:14.0/  00:00:14.0/  00:00:14.0",
    };
    EXPECT_EQ(lines, expected);
}

// The step is the item count over the number of increments, rounded up: 250 items in 10 increments
// report at 25, 50, 75, while 7 items in 2 report at 4 and then at the end, 7.
TEST_F(Progress, ReportPointsOfTheLoopSizes) {
    struct Case {
        const char* kind;
        std::int32_t n;
        std::vector<std::int32_t> first;  // the first report points
        std::size_t reports;
        std::size_t dashes;
    };
    for (const Case& c : {Case{"ANA", 20, {10, 20}, 2, 52}, Case{"ANA", 250, {25, 50, 75}, 10, 54},
                          Case{"ANA", 10000, {100, 200, 300}, 100, 58}, Case{"VTF", 7, {4, 7}, 2, 52}}) {
        // The lines of successive loops pile up, and the checks below use fixed line positions, so
        // each case starts empty.
        et::Messages::Clear();
        const std::vector<std::string> lines = Loop(c.kind, c.n, [](std::int32_t i) { return 1.0 * i; });
        const std::vector<std::string> reports = Reports(lines);
        ASSERT_EQ(reports.size(), c.reports) << c.kind << " " << c.n;
        for (std::size_t k = 0; k < c.first.size(); ++k) {
            const std::string done = std::to_string(c.first[k]) + "/ " + std::to_string(c.n) + " (";
            EXPECT_NE(reports[k].find(done), std::string::npos) << reports[k];
        }
        EXPECT_NE(reports.back().find("(100%)"), std::string::npos) << reports.back();
        const bool titled = std::string_view(c.kind) == "ANA";
        EXPECT_EQ(lines[1] == "Fatigue analysis process:", titled) << lines[1];
        // Without a title the heading is two lines shorter.
        const std::size_t dashLine = titled ? 7 : 5;
        EXPECT_EQ(lines[dashLine], std::string(c.dashes, '-')) << c.kind << " " << c.n;
    }
}

// Item 100 ends at 1 s, so the estimate for 10000 items is 100 s, printed as 1:40.
TEST_F(Progress, WideCountsShiftTheColumns) {
    const std::vector<std::string> lines = Loop("ANA", 10000, [](std::int32_t i) { return 0.01 * i; });
    EXPECT_EQ(lines[4], std::string(21, ' ') + "CPU time measurements (hours:min:sec)");
    EXPECT_EQ(lines[5], " Elements:           Increment/  Estimate  /  Accumlated");
    EXPECT_EQ(lines[6], " Done/ All           Done     /  All       /  Run");
    EXPECT_EQ(lines[8], "  100/ 10000 (  1%)   0:00:01.0/  00:01:40.0/  00:00:01.0");
}

TEST_F(Progress, TheVtfExportNamesItsCase) {
    const std::vector<std::string> lines = Loop("SOP", 3, [](std::int32_t i) { return 1.0 * i; });
    EXPECT_EQ(lines[1], "Printing case 3 to the VTF file:");
    EXPECT_EQ(lines[2], "--------------------------------");
}

TEST_F(Progress, FromTheFifthReportTheEstimateTakesTheLastFourStretches) {
    // Stretch k of 25 items takes 10 k seconds.
    auto at = [](std::int32_t i) {
        // Integer division makes the clock jump at multiples of 25 only: 10, 30, 60, 100, 150 s. A
        // plain average at report 5 would estimate 300 s; the last four stretches give 150 + 125 *
        // 1.4 = 325 s, or 5:25.
        const std::int32_t k = i / 25;
        return 5.0 * k * (k + 1);
    };
    const std::vector<std::string> reports = Reports(Loop("ANA", 250, at));
    ASSERT_EQ(reports.size(), 10u);
    // Report 1: 10 s for 25 of 250 items.
    EXPECT_EQ(reports[0], "  25/ 250 ( 10%)   0:00:10.0/  00:01:40.0/  00:00:10.0");
    // Report 4: the four stretches (100 s) over 100 items, 6 increments to go, 100 s done.
    EXPECT_EQ(reports[3], " 100/ 250 ( 40%)   0:00:40.0/  00:04:10.0/  00:01:40.0");
    // Report 5: stretches 2 to 5 (140 s) over 100 items, 5 increments to go, 150 s done.
    EXPECT_EQ(reports[4], " 125/ 250 ( 50%)   0:00:50.0/  00:05:25.0/  00:02:30.0");
}

// The narrow layout pads the hour with a blank, the wide one with a zero after a leading blank.
// 59.96 s rounds to 60.0 and must carry into the minutes.
TEST(ProgressTimes, TheTwoLayoutsOfATime) {
    struct Case {
        double seconds;
        const char* narrow;
        const char* wide;
    };
    for (const Case& c : {Case{3725.46, " 1:02:05.5", " 01:02:05.5"}, Case{0.0, " 0:00:00.0", " 00:00:00.0"},
                          Case{59.96, " 0:01:00.0", " 00:01:00.0"}, Case{36000.0, "10:00:00.0", " 10:00:00.0"}}) {
        EXPECT_EQ(ProgressTime(c.seconds, false), c.narrow) << c.seconds;
        EXPECT_EQ(ProgressTime(c.seconds, true), c.wide) << c.seconds;
    }
}

// Pairs such as 19 and 20 or 4999 and 5000 pin the lower bound of a size class. The same size can
// differ by kind: 200 items give 10 increments for ANA but 4 for SOP.
TEST(ProgressIncrementsTable, IncrementsByKindAndSize) {
    struct Case {
        const char* kind;
        std::int32_t n, increments;
    };
    for (const Case& c : {Case{"ANA", 19, 1}, Case{"ANA", 20, 2}, Case{"ANA", 49, 2}, Case{"ANA", 50, 4},
                          Case{"ANA", 100, 5}, Case{"ANA", 200, 10}, Case{"ANA", 500, 20}, Case{"ANA", 1000, 25},
                          Case{"ANA", 4999, 25}, Case{"ANA", 5000, 50}, Case{"ANA", 9999, 50}, Case{"ANA", 10000, 100},
                          Case{"SOP", 199, 2}, Case{"SOP", 200, 4}, Case{"SOP", 500, 5}, Case{"SOP", 1000, 10},
                          Case{"SOP", 2500, 25}, Case{"SOP", 7500, 50}, Case{"SOP", 12500, 100}})
        EXPECT_EQ(ProgressIncrements(c.kind, c.n), c.increments) << c.kind << " " << c.n;
}

}  // namespace
}  // namespace kalbro::fatigue::test
