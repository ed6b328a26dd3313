// What the element and the hotspot checks share: the time window, the fatigue duration, the
// weld-normal-line message with its pause, and the lines of the range lists and series dumps.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "fatigue/time_domain/time_domain.h"
#include "fatigue/time_domain/time_domain_lines.h"
#include "numerics/matrix_library.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/real_format.h"
#include "support/text_handling.h"
#include "ui/command_loop/line_mode.h"

namespace kalbro::fatigue {

namespace {

// The index of a text is the option number that FatigueDuration switches on, so the order here
// must follow its cases.
constexpr std::array<std::string_view, 5> kTimeOptionTexts = {"Unit Time", "Time Series Duration", "Unit Year",
                                                              "Target Fatigue Life", "User Time"};

void SleepSeconds(std::int32_t seconds) { std::this_thread::sleep_for(std::chrono::seconds(seconds)); }

// Somebody at the screen: no command file or journal is being read and standard input is a
// terminal.
bool AtTheScreen() { return ui::KxCifIsOpen() == 0 && isatty(STDIN_FILENO) != 0; }

struct PauseHooks {
    TimeDomainPause pause = &SleepSeconds;
    InteractiveInput interactive = &AtTheScreen;
};
// The hooks live in a function-local static built at first use, so a setter called during another
// file's static initialisation still finds them constructed.
PauseHooks& Hooks() {
    static PauseHooks hooks;
    return hooks;
}

// A non-finite value becomes 0, and the clamp keeps the result within 32 bits (2.0e9 is below
// 2147483647), so an odd table entry cannot overflow the cast. Halves round away from zero.
std::int32_t Rounded(float value) {
    if (!std::isfinite(value)) return 0;
    return static_cast<std::int32_t>(std::lround(std::clamp(value, -2.0e9f, 2.0e9f)));
}

}  // namespace

// Null puts the sleeping default back, so the hook is never null when WeldNormalLineMissing calls
// it.
void SetTimeDomainPause(TimeDomainPause pause) { Hooks().pause = pause != nullptr ? pause : &SleepSeconds; }
void SetInteractiveInput(InteractiveInput interactive) {
    Hooks().interactive = interactive != nullptr ? interactive : &AtTheScreen;
}

TimeWindow TimeWindowOf(std::span<const float, 15> row, std::int32_t capacity) {
    TimeWindow w;
    // At least 1, because the interval is the divisor of the step count below and in
    // DirectionStepCount.
    w.interval = std::max(1, Rounded(row[10]));
    w.threshold = row[11];
    const float step = row[2];
    // A non-finite last step rounds to 0 and so also selects the whole series.
    if (Rounded(row[9]) < 1) {
        // No window defined: the whole series.
        w.first = 1;
        w.last = std::max(0, Rounded(row[3]));
        w.start = row[0];
        w.duration = row[1] - row[0];
    } else {
        w.first = std::max(1, Rounded(row[8]));
        w.last = Rounded(row[9]);
        w.start = row[6];
        w.duration = row[7] - row[6];
    }
    w.timeStep = step * static_cast<float>(w.interval);
    // Both ends count: first 11, last 100 and interval 10 give 89 / 10 + 1 = 9 steps, 11 to 91. A
    // last step before the first gives 0.
    const std::int32_t n = w.last >= w.first ? (w.last - w.first) / w.interval + 1 : 0;
    w.steps = std::clamp(n, 0, std::max(capacity, 0));
    return w;
}

// A direction may store fewer steps than the window spans. With first 11, last 100, interval 10
// and 60 stored steps, the last becomes 60 and 49 / 10 + 1 = 5 steps remain, 11 to 51. The cap at
// window.steps keeps the count within the capacity applied in TimeWindowOf.
std::int32_t DirectionStepCount(const TimeWindow& window, std::int32_t storedSteps) {
    const std::int32_t last = std::min(window.last, storedSteps);
    if (last < window.first) return 0;
    return std::min((last - window.first) / window.interval + 1, window.steps);
}

float FatigueDuration(std::int32_t option, float seriesLength, float lifeYears, float userYears) {
    float t = 1.0f;
    switch (option) {
        case 1:
            t = seriesLength;
            break;
        case 2:
            t = kSecondsPerYear;
            break;
        case 3:
            t = lifeYears * kSecondsPerYear;
            break;
        case 4:
            t = userYears * kSecondsPerYear;
            break;
        default:
            t = 1.0f;
    }
    // Zero, negative and non-finite results all end as 1, whichever option they came from. A life
    // of 25 years passes unchanged as 7.884e8 seconds.
    if (!std::isfinite(t) || t < 1.0f) t = 1.0f;
    return t;
}

std::string_view FatigueTimeOptionText(std::int32_t option) {
    if (option < 0 || option >= static_cast<std::int32_t>(kTimeOptionTexts.size())) return {};
    return kTimeOptionTexts[static_cast<std::size_t>(option)];
}

void WeldNormalLineMissing(std::int32_t elementType) {
    support::MSGPUT(" ");
    support::MSGPUT("For selected elements");
    // NeedsWeldNormalLine answers true only for types 24, 25, 26 and 28, so whatever is not in the
    // first pair gets the text of the second.
    support::MSGADD(1, elementType == 24 || elementType == 25 ? "FQUS(24)/FTRS(25)," : "SCQS(28)/SCTS(26),");
    support::MSGADD(1, "please assign a Weld Normal Line.");
    support::MSGPUT("For more information, please check");
    support::MSGADD(1, "Kalbro User Manual.");
    support::MSGPUT("Program execution skips calculations.");
    support::MSGUSE(2);
    // The wait follows MSGUSE so that it falls after the message has been issued, not before.
    if (Hooks().interactive()) Hooks().pause(5);
}

bool NeedsWeldNormalLine(std::int32_t elementType, std::span<const float> stresses, float epsilon) {
    if (elementType == 24 || elementType == 25) return true;
    if (elementType != 26 && elementType != 28) return false;
    // With fewer than six stresses the shear terms cannot be judged, so a line is asked for. This
    // test also guards the read of index 5 below.
    if (stresses.size() < 6) return true;
    // The sum of the three magnitudes is compared, not each one alone: three values of 0.4 epsilon
    // add up to 1.2 epsilon, and no line is needed.
    return std::fabs(stresses[2]) + std::fabs(stresses[4]) + std::fabs(stresses[5]) <= epsilon;
}

// The text is created at its full width and blank, because TXFMTR fills an existing buffer. The
// width must not be negative, since it is cast to an unsigned size.
std::string Edited(float value, std::string_view edit, int width) {
    std::string text(static_cast<std::size_t>(width), ' ');
    int used = 0;
    support::TXFMTR(value, "R", edit, 0, text, width, used);
    return text;
}

// Pads on the left only: 42 in width 5 gets three blanks in front. A number wider than the field
// is kept whole and pushes the rest of the line to the right.
std::string RightInteger(std::int64_t value, int width) {
    std::string t = std::to_string(value);
    if (static_cast<int>(t.size()) < width) t.insert(0, static_cast<std::size_t>(width) - t.size(), ' ');
    return t;
}

std::vector<std::string> RangeListLines(const RangeList& list, char separator) {
    std::vector<std::string> lines;
    const std::string s(1, separator);
    lines.emplace_back(list.sorted ? "Rainflow counting stress ranges sorted:"
                                   : "Rainflow counting stress ranges unsorted:");
    lines.push_back("Printed for selected stress points Pos: " + std::to_string(list.position));
    lines.emplace_back(44, '-');
    if (list.sorted)
        lines.push_back("Element " + s + "   LCs" + s + " Pos " + s + "Range order " + s + "Stress Range");
    else
        lines.push_back("Element " + s + "  LCs " + s + " Pos " + s + " Stress Range");
    const std::int32_t n = static_cast<std::int32_t>(list.ranges.size());
    // The columns common to both layouts; the sorted one adds the rank before the range. The case
    // name is padded without trimming, unlike the element name.
    auto row = [&](float) {
        return support::PadBlank(support::TrimBlank(list.element), 8) + s + support::PadBlank(list.caseName, 8) + s +
               RightInteger(list.position, 5) + s;
    };
    if (list.sorted && n > 0) {
        // Descending order of the ranges.
        std::vector<std::int32_t> order(list.ranges.size(), 0);
        // The negative count asks for descending order. MXORDR leaves the ranges in place and
        // fills `order` with indexes from 1, hence the minus 1 in the lookup below.
        numerics::MXORDR(-n, list.ranges, order);
        for (std::int32_t r = 0; r < n; ++r) {
            const float range = list.ranges[static_cast<std::size_t>(order[static_cast<std::size_t>(r)] - 1)];
            lines.push_back(row(range) + RightInteger(r + 1, 11) + s + Edited(range, "(1PE12.4)", 12));
        }
    } else {
        for (float r : list.ranges) lines.push_back(row(r) + Edited(r, "(1PE12.4)", 12));
    }
    // The cycle count is the caller's figure, not the number of rows above, so the two differ when
    // the list holds only part of the ranges.
    lines.push_back("Number of stress cycles:" + RightInteger(list.cycles, 10));
    lines.push_back("-Time series length:" + Edited(list.seriesLength, "(1PE10.3)", 10));
    lines.push_back("-Fatigue duration:" + Edited(list.duration, "(1PE10.3)", 10));
    lines.push_back("-Fatigue damage:" + Edited(list.damage, "(1PE10.3)", 10));
    lines.push_back("-Mean zero upcrossing period:" + Edited(list.zeroUpcrossingPeriod, "(1PE10.3)", 10));
    lines.emplace_back(44, '-');
    return lines;
}

std::string SeriesDumpLine(std::string_view element, std::string_view caseName, float time,
                           std::span<const float> stresses, char separator) {
    std::string line = " " + support::PadBlank(support::TrimBlank(element), 10) + " " + separator;
    line += std::string(support::TrimBlank(caseName));
    line += separator;
    line += Edited(time, "(F10.4)", 10);
    line += separator;
    for (std::size_t k = 0; k < stresses.size(); ++k) {
        // With a 10-character element field and an 8-character case name the text so far is 33
        // long, so 10 blanks lead to column 43. Each value takes 10 characters plus a separator,
        // so the next starts at 54 without padding. A prefix already past the column is not cut;
        // the values then move right.
        const std::size_t column = 43 + 11 * k;  // from 0
        if (line.size() < column) line.append(column - line.size(), ' ');
        line += Edited(stresses[k], "(1PE10.3)", 10);
        if (k + 1 < stresses.size()) line += separator;
    }
    const std::size_t end = line.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : line.substr(0, end + 1);
}

void WriteDumpLine(TimeDumpWriter dump, std::int32_t file, std::string_view line) {
    // Tested before the file number, so without a writer even an unknown file gives no message.
    if (dump == nullptr) return;
    if (file != 1 && file != 2) {
        support::MSGPUT("Non existing file extension.");
        support::MSGUSE(2);
        return;
    }
    dump(file, line);
}

}  // namespace kalbro::fatigue
