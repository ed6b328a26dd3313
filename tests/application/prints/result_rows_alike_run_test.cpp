// The element and the hotspot result prints through the built program, case by case where they
// write their rows alike: the rows in the order of the priority (the worst usage factor first, or
// the order the run wrote them in), and the answer when no row is within the range.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "application/prints/run_records.h"
#include "common/program_run.h"

namespace kalbro::application::program_test {
namespace {

// Usage factor of point p (0 hotspot, 1 t/2, 2 3t/2) of hotspot h: the hotspots not in the order
// the run writes them.
float HotspotUsage(std::int32_t h, std::int32_t p) {
    static constexpr std::array<float, 4> kHotspot = {0.4f, 1.3f, 0.2f, 0.9f};
    return kHotspot[static_cast<std::size_t>(h)] + 0.01f * static_cast<float>(p);
}

struct Print {
    const char* run;
    const char* priority;  // keyword before -PRIORITY
    const char* selected;  // the priority of the run's own order
    const char* objects;   // "elements", "hotspots"
};
constexpr Print kPrints[] = {
    {"R1", "ELEMENT", "SELECTED-ELEMENTS", "elements"},
    {"H1", "HOTSPOT", "SELECTED-HOTSPOTS", "hotspots"},
};

std::string Command(const Print& p, const std::string& file, const std::string& priority, const std::string& range) {
    return "SET PRINT FILE WIDEANDLONG 60 24 ' ' '" + file + "'\nPRINT FATIGUE-CHECK-RESULTS RUN " + p.run + " " +
           p.priority + "-PRIORITY " + priority + " " + range + " ;\n";
}

// The names of the rows of a wide print (the hotspot rows of the hotspot points), in print order.
std::vector<std::string> RowNames(const std::string& list) {
    static const std::regex kRow(R"(^ (\S+) +(HotS +)?\*?(PASS|FAIL) .*$)");
    std::vector<std::string> names;
    std::smatch m;
    for (const std::string& line : Lines(list))
        if (std::regex_match(line, m, kRow)) names.push_back(m[1]);
    return names;
}

class ResultRowsAlike : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = std::make_unique<RunFolder>("rowsalike");
        ASSERT_TRUE(CopyFile(ExampleFile(), folder_->File("PANEL.VQN")));
        ASSERT_EQ(RunCommands(folder_->Path(), "DEMO", "NEW", kPanelTransfer).status, 0);
        ModelReader edit;
        ASSERT_EQ(edit.OpenInPlace(folder_->File("DEMO.MOD")), 0);
        ASSERT_EQ(edit.OpenSuperelement(), 0);
        // The first members in the order the run writes them, with their usage factors.
        for (const auto& [name, u] : WriteElementRun(false, 6)) elements_.emplace_back(name, u);
        ASSERT_TRUE(WriteHotspotRun("H1", 4, &HotspotUsage));
        ASSERT_EQ(edit.Close(), 0);
    }
    static void TearDownTestSuite() { folder_.reset(); }
    // The rows of the run in the order it wrote them, and by the worst usage factor first.
    static std::vector<std::string> Written(const Print& p, bool worstFirst) {
        std::vector<std::pair<std::string, float>> rows = elements_;
        if (std::string(p.run) == "H1") {
            rows.clear();
            for (std::int32_t h = 0; h < 4; ++h) rows.emplace_back("HS" + std::to_string(h + 1), HotspotUsage(h, 0));
        }
        if (worstFirst)
            std::stable_sort(rows.begin(), rows.end(),
                             [](const auto& a, const auto& b) { return a.second > b.second; });
        std::vector<std::string> names;
        for (const auto& row : rows) names.push_back(row.first);
        return names;
    }
    static std::unique_ptr<RunFolder> folder_;
    static std::vector<std::pair<std::string, float>> elements_;
};
std::unique_ptr<RunFolder> ResultRowsAlike::folder_;
std::vector<std::pair<std::string, float>> ResultRowsAlike::elements_;

TEST_F(ResultRowsAlike, BothPrintsOrderTheRowsByThePriority) {
    std::string commands;
    for (const Print& p : kPrints)
        commands += Command(p, std::string(p.run) + "W", "WORST-USAGE-FACTOR", "RANGE ABOVE ABOVE-LIMIT -1") +
                    Command(p, std::string(p.run) + "S", p.selected, "RANGE ABOVE ABOVE-LIMIT -1");
    const ProgramResult r = RunCommands(folder_->Path(), "DEMO", "OLD", commands + "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    for (const Print& p : kPrints) {
        const std::vector<std::string> worst = Written(p, true), own = Written(p, false);
        ASSERT_NE(worst, own) << p.run;
        EXPECT_EQ(RowNames(ReadFile(folder_->File(std::string(p.run) + "W.LIS"))), worst) << p.run;
        EXPECT_EQ(RowNames(ReadFile(folder_->File(std::string(p.run) + "S.LIS"))), own) << p.run;
    }
}

TEST_F(ResultRowsAlike, BothPrintsSayWhenNoRowIsWithinTheRange) {
    std::string commands;
    for (const Print& p : kPrints)
        commands += Command(p, std::string(p.run) + "N", "WORST-USAGE-FACTOR", "RANGE ABOVE ABOVE-LIMIT 5") +
                    Command(p, std::string(p.run) + "B", "WORST-USAGE-FACTOR", "RANGE BELOW BELOW-LIMIT 0");
    const ProgramResult r = RunCommands(folder_->Path(), "DEMO", "OLD", commands + "EXIT\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    for (const Print& p : kPrints)
        for (const char* suffix : {"N", "B"}) {
            const std::string list = ReadFile(folder_->File(std::string(p.run) + suffix + ".LIS"));
            EXPECT_EQ(Occurrences(list, std::string(" No ") + p.objects +
                                            " have usage factor within defined range for print-out"),
                      1)
                << p.run << suffix << "\n"
                << list;
            EXPECT_TRUE(RowNames(list).empty()) << p.run << suffix;
            EXPECT_EQ(Occurrences(list, "Number of "), 0) << p.run << suffix;
        }
}

}  // namespace
}  // namespace kalbro::application::program_test
