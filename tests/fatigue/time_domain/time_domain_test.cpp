// The pieces of the time-domain check that need no model: the time window of the time-series
// table, the fatigue duration of each FATIGUE TIME OPTION, the rainflow count of a sinusoid
// against a one-slope SN curve scaled to the duration, the range lists and series dump lines,
// the weld-normal-line message with its pause, and the index checks of the hotspot stores.
#include "fatigue/time_domain/time_domain.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "fatigue/spectral/stress_blocks/sn_segments.h"
#include "fatigue/time_domain/time_domain_lines.h"
#include "fatigue/time_domain/time_domain_steps.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/support_services.h"

namespace kf = kalbro::fatigue;

namespace {

std::vector<std::string>& Messages() {
    static std::vector<std::string> lines;
    return lines;
}
void Capture(int code, int, std::string_view text) {
    if (code == -1) Messages().emplace_back(text);
}
void StartCapture() {
    kalbro::support::SupportServices services;
    services.AIMSGS = &Capture;
    kalbro::support::InstallSupportServices(services);
    kalbro::support::MSGINI(6, 5, 2);
    kalbro::support::MSGCLR();
    Messages().clear();
}

// P periods of A sin(2 pi t / T0) sampled 20 times a period.
std::vector<float> Sinusoid(float amplitude, int periods) {
    std::vector<float> s(static_cast<std::size_t>(20 * periods));
    for (std::size_t k = 0; k < s.size(); ++k)
        s[k] = amplitude * static_cast<float>(std::sin(2.0 * 3.14159265358979 * static_cast<double>(k) / 20.0));
    return s;
}

// One slope m = 3, log a = 12, unbounded below.
std::array<float, 9> OneSlope(std::int32_t& count) {
    const std::array<float, 10> parameters = {3, 0, 0, 12, 0, 0, 0, 0, 0, 0};
    std::array<float, 9> segments{};
    kf::fd_snseg(parameters, segments, count);
    return segments;
}

std::array<float, 15> Row(float start, float end, float step, float steps) {
    std::array<float, 15> row{};
    row[0] = start;
    row[1] = end;
    row[2] = step;
    row[3] = steps;
    return row;
}

}  // namespace

TEST(TimeWindow, DefinedWindowUndefinedWindowAndCapacity) {
    std::array<float, 15> defined = Row(0.0f, 19.5f, 0.5f, 40);
    defined[6] = 1.0f;
    defined[7] = 5.5f;
    defined[8] = 3;
    defined[9] = 12;
    defined[10] = 2;
    defined[11] = 7.5f;
    struct Case {
        const char* name;
        std::array<float, 15> row;
        std::int32_t capacity;
        std::int32_t first, last, interval, steps;
        float timeStep, start, duration, threshold;
    };
    const Case table[] = {
        {"defined", defined, 40, 3, 12, 2, 5, 1.0f, 1.0f, 4.5f, 7.5f},
        {"defined within a capacity of 4", defined, 4, 3, 12, 2, 4, 1.0f, 1.0f, 4.5f, 7.5f},
        {"never defined: the whole series", Row(2.0f, 21.5f, 0.5f, 40), 40, 1, 40, 1, 40, 0.5f, 2.0f, 19.5f, 0.0f},
        {"no steps", Row(0.0f, 0.0f, 0.5f, 0), 40, 1, 0, 1, 0, 0.5f, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        const kf::TimeWindow w = kf::TimeWindowOf(c.row, c.capacity);
        EXPECT_EQ(w.first, c.first);
        EXPECT_EQ(w.last, c.last);
        EXPECT_EQ(w.interval, c.interval);
        EXPECT_EQ(w.steps, c.steps);
        EXPECT_FLOAT_EQ(w.timeStep, c.timeStep);
        EXPECT_FLOAT_EQ(w.start, c.start);
        EXPECT_FLOAT_EQ(w.duration, c.duration);
        EXPECT_FLOAT_EQ(w.threshold, c.threshold);
    }
    // The stored step count caps the last step read; a first step above it leaves none.
    const kf::TimeWindow w = kf::TimeWindowOf(defined, 40);
    EXPECT_EQ(kf::DirectionStepCount(w, 40), 5);
    EXPECT_EQ(kf::DirectionStepCount(w, 8), 3);
    EXPECT_EQ(kf::DirectionStepCount(w, 2), 0);
}

TEST(FatigueDuration, EveryOptionAtLeastOneSecond) {
    struct Case {
        std::int32_t option;
        float length, life, user, want;
    };
    const Case table[] = {
        {0, 100.0f, 20.0f, 2.0f, 1.0f},
        {1, 100.0f, 20.0f, 2.0f, 100.0f},
        {1, 0.25f, 20.0f, 2.0f, 1.0f},
        {2, 100.0f, 20.0f, 2.0f, 3.1536e7f},
        {3, 100.0f, 20.0f, 2.0f, 20.0f * 3.1536e7f},
        {4, 100.0f, 20.0f, 2.0f, 2.0f * 3.1536e7f},
        {7, 100.0f, 20.0f, 2.0f, 1.0f},
        {-1, 100.0f, 20.0f, 2.0f, 1.0f},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.option);
        EXPECT_FLOAT_EQ(kf::FatigueDuration(c.option, c.length, c.life, c.user), c.want);
    }
    EXPECT_EQ(kf::FatigueTimeOptionText(1), "Time Series Duration");
    EXPECT_EQ(kf::FatigueTimeOptionText(4), "User Time");
    EXPECT_EQ(kf::FatigueTimeOptionText(5), "");
}

// A sinusoid of amplitude A over P periods gives P cycles of range 2A; the damage in the
// fatigue duration T is P (2 A f)^3 / 1e12 times T over the series length n dt, for every
// option (Unit Time: T = 1 s, not 1 + dt).
TEST(CountSeries, SinusoidAgainstOneSlopeScaledToTheDuration) {
    const float A = 50.0f, dt = 0.1f, f = 1.2f;
    const int P = 10;
    const std::vector<float> s = Sinusoid(A, P);
    const float length = static_cast<float>(s.size()) * dt;  // 20 s
    std::int32_t nseg = 0;
    const std::array<float, 9> segments = OneSlope(nseg);
    ASSERT_EQ(nseg, 1);
    const double perSeries = P * std::pow(2.0 * A * f, 3.0) / 1.0e12;
    struct Case {
        std::int32_t option;
        double duration;
        std::int32_t cycles;
    };
    const Case table[] = {
        {0, 1.0, 0},  // 10 cycles in 20 s: 0.5 in one second
        {1, 20.0, 10}, {2, 3.1536e7, 15768000}, {3, 25.0 * 3.1536e7, 394200000}, {4, 0.5 * 3.1536e7, 7884000},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.option);
        kf::SeriesCount count;
        kf::CountSeries(s, dt, 0.0f, nseg, segments, f, c.option, 25.0f, 0.5f, count);
        EXPECT_EQ(count.status, 0);
        EXPECT_EQ(count.counted, P);
        EXPECT_FLOAT_EQ(count.length, length);
        EXPECT_NEAR(count.damage / (perSeries * c.duration / length), 1.0, 1e-4);
        EXPECT_NEAR(count.cycles, c.cycles, c.cycles / 1000000 + 1);
        EXPECT_FLOAT_EQ(count.cycleRate, P / length);
        // The counted ranges are those of the stresses, before the factor.
        ASSERT_EQ(count.ranges.size(), static_cast<std::size_t>(P));
        for (float r : count.ranges) EXPECT_NEAR(r, 2.0f * A, 1e-3f);
        // Threshold 0 keeps no ranges.
        EXPECT_TRUE(count.kept.empty());
    }
    // Time Series Duration: exactly the P cycles of the series.
    kf::SeriesCount one;
    kf::CountSeries(s, dt, 0.0f, nseg, segments, f, 1, 0.0f, 0.0f, one);
    EXPECT_EQ(one.cycles, P);
    // A threshold below the range keeps every range, one above it none.
    kf::SeriesCount kept;
    kf::CountSeries(s, dt, 99.0f, nseg, segments, f, 1, 0.0f, 0.0f, kept);
    EXPECT_EQ(kept.kept.size(), static_cast<std::size_t>(P));
    kf::CountSeries(s, dt, 100.5f, nseg, segments, f, 1, 0.0f, 0.0f, kept);
    EXPECT_TRUE(kept.kept.empty());
    EXPECT_EQ(kept.counted, P);
    // Only the steps filled are counted: the same series followed by unfilled zeros would add
    // a range; an empty series counts nothing and is no failure.
    kf::SeriesCount empty;
    kf::CountSeries({}, dt, 0.0f, nseg, segments, f, 1, 0.0f, 0.0f, empty);
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.counted, 0);
    EXPECT_EQ(empty.damage, 0.0f);
}

TEST(TimeDomainLines, RangeListsAndSeriesDumpLines) {
    const std::vector<float> ranges = {10.0f, 250.0f, 30.5f};
    kf::RangeList list;
    list.position = 2;
    list.element = "      17";
    list.caseName = "TH1     ";
    list.ranges = ranges;
    list.cycles = 3;
    list.seriesLength = 20.0f;
    list.duration = 3.1536e7f;
    list.damage = 1.5e-3f;
    list.zeroUpcrossingPeriod = 2.0f;
    const std::vector<std::string> unsorted = {
        "Rainflow counting stress ranges unsorted:",
        "Printed for selected stress points Pos: 2",
        std::string(44, '-'),
        "Element    LCs   Pos   Stress Range",
        "17       TH1          2   1.0000E+01",
        "17       TH1          2   2.5000E+02",
        "17       TH1          2   3.0500E+01",
        "Number of stress cycles:         3",
        "-Time series length: 2.000E+01",
        "-Fatigue duration: 3.154E+07",
        "-Fatigue damage: 1.500E-03",
        "-Mean zero upcrossing period: 2.000E+00",
        std::string(44, '-'),
    };
    EXPECT_EQ(kf::RangeListLines(list, ' '), unsorted);
    list.sorted = true;
    const std::vector<std::string> sorted = kf::RangeListLines(list, ';');
    ASSERT_EQ(sorted.size(), unsorted.size());
    EXPECT_EQ(sorted[0], "Rainflow counting stress ranges sorted:");
    EXPECT_EQ(sorted[3], "Element ;   LCs; Pos ;Range order ;Stress Range");
    EXPECT_EQ(sorted[4], "17      ;TH1     ;    2;          1;  2.5000E+02");
    EXPECT_EQ(sorted[5], "17      ;TH1     ;    2;          2;  3.0500E+01");
    EXPECT_EQ(sorted[6], "17      ;TH1     ;    2;          3;  1.0000E+01");

    const std::vector<float> stresses = {12.5f, -3.25f};
    // Values from column 44, each 11 columns further.
    EXPECT_EQ(kf::SeriesDumpLine("      17", "TH1     ", 1.5f, stresses, ' '),
              " 17          TH1     1.5000                 1.250E+01 -3.250E+00");
    EXPECT_EQ(kf::SeriesDumpLine("      17", "TH1     ", 1.5f, stresses, ';'),
              " 17         ;TH1;    1.5000;                1.250E+01;-3.250E+00");
}

namespace {
std::vector<std::int32_t>& Pauses() {
    static std::vector<std::int32_t> p;
    return p;
}
void RecordPause(std::int32_t seconds) { Pauses().push_back(seconds); }
bool AtScreen() { return true; }
bool FromFile() { return false; }
}  // namespace

// The message of a missing weld normal line; the pause only for somebody at the screen.
TEST(WeldNormalLineMessage, PausesOnlyAtTheScreen) {
    StartCapture();
    kf::SetTimeDomainPause(&RecordPause);
    struct Case {
        std::int32_t type;
        bool (*input)();
        std::string line;
        std::vector<std::int32_t> pauses;
    };
    const Case table[] = {
        {24, &FromFile, "For selected elements FQUS(24)/FTRS(25), please assign a Weld Normal Line.", {}},
        {28, &FromFile, "For selected elements SCQS(28)/SCTS(26), please assign a Weld Normal Line.", {}},
        {25, &AtScreen, "For selected elements FQUS(24)/FTRS(25), please assign a Weld Normal Line.", {5}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.type);
        Messages().clear();
        Pauses().clear();
        kf::SetInteractiveInput(c.input);
        kf::WeldNormalLineMissing(c.type);
        // The lines as the message window shows them, wrapped lines joined.
        std::string text;
        for (const std::string& line : Messages()) {
            const std::size_t first = line.find_first_not_of(' '), last = line.find_last_not_of(' ');
            if (first != std::string::npos) text += " " + line.substr(first, last - first + 1);
        }
        for (const std::string& want : {c.line, std::string("For more information, please check Kalbro User Manual."),
                                        std::string("Program execution skips calculations.")})
            EXPECT_NE(text.find(want), std::string::npos) << text;
        EXPECT_EQ(Pauses(), c.pauses);
    }
    kf::SetInteractiveInput(nullptr);
    kf::SetTimeDomainPause(nullptr);
    // Which points need a line: shells of type 24 and 25 always, 26 and 28 without out-of-plane
    // stresses.
    const std::array<float, 6> plane = {10, 5, 0, 2, 0, 0}, outOfPlane = {10, 5, 0, 2, 1.0f, 0};
    EXPECT_TRUE(kf::NeedsWeldNormalLine(24, outOfPlane, 1.1920929e-07f));
    EXPECT_TRUE(kf::NeedsWeldNormalLine(28, plane, 1.1920929e-07f));
    EXPECT_FALSE(kf::NeedsWeldNormalLine(26, outOfPlane, 1.1920929e-07f));
    EXPECT_FALSE(kf::NeedsWeldNormalLine(20, plane, 1.1920929e-07f));
}

TEST(HotspotTimeStores, SizedStoresAndCheckedIndexes) {
    kf::HotspotTimeStores s;
    ASSERT_EQ(s.Allocate(4, 2, 3, 5), 0);
    EXPECT_EQ(s.series.size(), 4u * 2 * 3 * 3);
    EXPECT_EQ(s.ranges.size(), 5u * 2 * 3 * 3);
    s.Series(3, 1, 2, 2) = 7.0f;
    EXPECT_EQ(s.series.back(), 7.0f);
    s.Range(4, 1, 2, 2) = 9.0f;
    EXPECT_EQ(s.ranges.back(), 9.0f);
    s.RangeCount(1, 1, 2, 2) = 11;
    EXPECT_EQ(s.rangeCounts.back(), 11);
    // Indexes outside the extents reach no store.
    const std::vector<float> before = s.series;
    s.Series(4, 0, 0, 0) = 1.0f;
    s.Series(0, 2, 0, 0) = 1.0f;
    s.Series(0, 0, 3, 0) = 1.0f;
    s.Series(-1, 0, 0, 0) = 1.0f;
    s.Series(0, 0, 0, 3) = 1.0f;
    s.Range(5, 0, 0, 0) = 1.0f;
    s.CaseName(3, 0, 0) = "X";
    EXPECT_EQ(s.series, before);
    EXPECT_EQ(s.Series(4, 0, 0, 0), 0.0f);
    // Negative extents count as none.
    ASSERT_EQ(s.Allocate(-1, 2, 3, 5), 0);
    EXPECT_TRUE(s.series.empty());
    EXPECT_EQ(s.steps, 0);
}
