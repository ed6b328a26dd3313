/*
 * Prints progress lines with processor times for a long loop, at a limited number of evenly spread
 * items. ProgressLoopStart may take the starting time; KBPROG is then called after each item,
 * plans the reports when the count is 1 and returns at once for items that are not due. The plan
 * is held in a static and the times in the run state, so one loop can be followed at a time.
 * Because a report is due only on an exact count, the calls must begin at 1 and skip none.
 */
#include "fatigue/check/progress_monitor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "fatigue/results/run_state.h"
#include "interface_file/scratch_timing.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/session_signals.h"

namespace kalbro::fatigue {

namespace {

// The run state's time accumulators of the loop.
enum Accumulator : std::size_t {
    kLoopTime = 0,    // processor time of the loop so far
    kAverage = 1,     // average time per item
    kEstimate = 2,    // estimated time of the whole loop
    kStretchSum = 3,  // sum of the stretch times of reports 1 to 3
    kLastFour = 4,    // 4 to 7: the last four stretch times, the newest at 4 + (k - 1) % 4
    kPrevious = 8,    // processor-time reading of the previous report (or of the loop start)
};

// The state of the loop in progress.
struct Loop {
    std::int32_t increments = 1;
    double step = 1.0;
    std::int32_t next = 1;
    std::int32_t report = 1;
    std::int32_t digits = 1;
    double start = 0.0;
};

Loop& TheLoop() {
    static Loop loop;
    return loop;
}

// A negative value means that no start is pending; KBPROG uses a pending start once and then puts
// -1 back.
double& LoopStart() {
    static double start = -1.0;
    return start;
}

double CpuNow() {
    float clock = 0.0f, cpu = 0.0f, channel = 0.0f;
    interface_file::TIMS73(clock, cpu, channel, 0);
    return cpu;
}

std::int32_t Digits(std::int32_t n) {
    std::int32_t d = 1;
    for (n = std::abs(n); n >= 10; n /= 10) ++d;
    return d;
}

std::int32_t Nearest(double x) { return static_cast<std::int32_t>(std::lround(x)); }

// The first band whose limit lies above the item count applies; a limit of 0 marks the open last
// band. For an analysis, 19 items give 1 report, 20 give 2 and 150 give 5.
struct Band {
    std::int32_t below, increments;
};
constexpr std::array<Band, 9> kAnalysisBands{
    {{20, 1}, {50, 2}, {100, 4}, {200, 5}, {500, 10}, {1000, 20}, {5000, 25}, {10000, 50}, {0, 100}}};
constexpr std::array<Band, 7> kOtherBands{
    {{200, 2}, {500, 4}, {1000, 5}, {2500, 10}, {7500, 25}, {12500, 50}, {0, 100}}};

template <std::size_t N>
std::int32_t FromBands(const std::array<Band, N>& bands, std::int32_t n) {
    for (const Band& b : bands)
        if (b.below == 0 || n < b.below) return b.increments;
    return bands.back().increments;
}

std::string Blanks(std::int32_t n) { return std::string(static_cast<std::size_t>(std::max(0, n)), ' '); }

void Heading(std::string_view kind, std::int32_t caseNumber, std::int32_t d) {
    // Widens the columns for totals of more than four digits; KBPROG uses the same rule, which
    // keeps its lines under this heading.
    const std::int32_t w = std::max(0, d - 4);
    support::MSGPUT(" ");
    if (kind == "ANA") {
        support::MSGPUT("Fatigue analysis process:");
        support::MSGPUT("-------------------------");
    } else if (kind == "SOP") {
        support::MSGPUT("Printing case");
        support::MSGAIN(1, caseNumber);
        support::MSGADD(1, "to the VTF file:");
        support::MSGPUT("--------------------------------");
    }
    support::MSGPUT(" ");
    support::MSGPUT(Blanks(2 * w + 19) + "CPU time measurements (hours:min:sec)");
    support::MSGPUT(Blanks(w) + "Elements:" + Blanks(w + 10) + "Increment/  Estimate  /  Accumlated");
    support::MSGPUT(Blanks(w) + "Done/ All" + Blanks(w + 10) + "Done     /  All       /  Run");
    support::MSGPUT(std::string(37, '-') + std::string(14, '-') +
                    std::string(static_cast<std::size_t>(2 * std::max(d - 3, -1) + 3), '-'));
    support::MSGUSE(0);
}

}  // namespace

std::int32_t ProgressIncrements(std::string_view kind, std::int32_t n) {
    return kind == "ANA" ? FromBands(kAnalysisBands, n) : FromBands(kOtherBands, n);
}

std::string ProgressTime(double seconds, bool wide) {
    // Rounded to tenths before it is split, so that a carry reaches the minutes: 59.96 seconds
    // become 600 tenths and print as 0:01:00.0. Negative times print as zero, and hours wrap at
    // 100.
    const long tenths = std::lround(std::max(0.0, seconds) * 10.0);
    const long whole = tenths / 10;
    const long hours = whole / 3600, minutes = (whole % 3600) / 60, secs = whole % 60, tenth = tenths % 10;
    char text[40];
    if (wide)
        std::snprintf(text, sizeof text, " %02ld:%02ld:%02ld.%ld", hours % 100, minutes, secs, tenth);
    else
        std::snprintf(text, sizeof text, "%2ld:%02ld:%02ld.%ld", hours % 100, minutes, secs, tenth);
    return text;
}

void ProgressLoopStart() { LoopStart() = CpuNow(); }

// Returns false, without the message, only when the run was stopped and the session stop is
// requested.
bool AnnounceRunSummary(bool stopped) {
    if (stopped && support::SessionStopRequested()) return false;
    support::MSGPUT(" ");
    support::MSGPUT("Fatigue check completed - Sorting Results.......: Please Wait");
    support::MSGUSE(0);
    return true;
}

void KBPROG(std::int32_t caseNumber, std::int32_t done, std::int32_t total) {
    if (total <= 0) return;
    RunState& rs = TheRunState();
    Loop& loop = TheLoop();
    const std::string kind = rs.ProgressKind.substr(0, std::min<std::size_t>(3, rs.ProgressKind.size()));
    if (done == 1) {
        loop.increments = ProgressIncrements(kind, total);
        loop.step = static_cast<double>(total) / loop.increments;
        // At least 1, since a step below one item could round to 0, a count that never comes.
        loop.next = std::max(1, Nearest(loop.step));
        loop.report = 1;
        loop.digits = Digits(total);
        loop.start = LoopStart() >= 0.0 ? LoopStart() : CpuNow();
        LoopStart() = -1.0;
        rs.ProgressTimes.fill(0.0);
        rs.ProgressTimes[kPrevious] = loop.start;
    }
    if (done != loop.next) return;
    const std::int32_t k = loop.report;
    // Rounding from the exact step keeps errors from adding up: 101 items in 5 reports have a step
    // of 20.2 and are due at 20, 40, 61, 81 and 101. The last report is pinned to the total, and
    // the others always lie beyond the current item.
    loop.next = k + 1 >= loop.increments ? total : std::max(done + 1, Nearest((k + 1) * loop.step));
    const std::int32_t percent = Nearest(static_cast<double>(done) * 100.0 / total);
    const double now = CpuNow();
    const double stretch = now - rs.ProgressTimes[kPrevious];
    const double sinceStart = std::trunc(now - loop.start);
    rs.ProgressTimes[kPrevious] = now;
    rs.ProgressTimes[kLoopTime] = sinceStart;
    // A ring of four: report 5 overwrites report 1. At report 4 all four places are filled, which
    // the branch for later reports relies on.
    rs.ProgressTimes[kLastFour + static_cast<std::size_t>((k - 1) % 4)] = stretch;
    if (k <= 3) {
        rs.ProgressTimes[kStretchSum] += stretch;
        // Early estimates use the average since the start: 10 seconds for 40 of 101 items give
        // 0.25 per item and 25.25 in all.
        rs.ProgressTimes[kAverage] = rs.ProgressTimes[kStretchSum] / done;
        rs.ProgressTimes[kEstimate] = total * rs.ProgressTimes[kAverage];
    } else {
        double four = 0.0;
        for (std::size_t j = 0; j < 4; ++j) four += rs.ProgressTimes[kLastFour + j];
        rs.ProgressTimes[kAverage] = four / (4.0 * loop.step);
        // Later estimates add the remaining items at the recent pace to the time already spent, so
        // they follow a change of speed. With a step of 20.2, one report left, 0.25 per item and
        // 20 seconds spent, the result is 25.05.
        rs.ProgressTimes[kEstimate] = (loop.increments - k) * loop.step * rs.ProgressTimes[kAverage] + sinceStart;
    }
    if (k == 1) Heading(kind, caseNumber, loop.digits);
    const std::int32_t w = std::max(0, loop.digits - 4);
    std::string line = Blanks(w + 4 - Digits(done)) + std::to_string(done) + "/ " + std::to_string(total) + " (" +
                       Blanks(percent < 10    ? 2
                              : percent < 100 ? 1
                                              : 0) +
                       std::to_string(percent) + "%)";
    line += "  " + ProgressTime(stretch, false) + "/ " + ProgressTime(rs.ProgressTimes[kEstimate], true) + "/ " +
            ProgressTime(sinceStart, true);
    support::MSGPUT(line);
    support::MSGUSE(0);
    loop.report = k + 1;
}

}  // namespace kalbro::fatigue
