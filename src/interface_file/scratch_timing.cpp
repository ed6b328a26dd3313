// Scratch slots, timing, error hook and banner of the record library.
#include "interface_file/scratch_timing.h"

#include <array>
#include <chrono>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "files/dhs_control.h"
#include "support/messages/file_open_close.h"
#include "support/text_handling.h"

namespace kalbro::interface_file {

namespace {

// Keeps one process-wide table of scratch slots and one clock state, each a local static built on
// first use. scratch_setup has to run first: until then every slot has state -2 and SCAL73 finds
// nothing to hand out. After it, SCAL73 claims a slot, SCFN73 looks one up by owner and
// description, and SCFR73 gives it back. TIMS73 is separate: an even mode stores a reading in the
// caller's variables, and an odd mode replaces that reading with the time elapsed since.
std::array<ScratchSlot, kScratchSlots>& registry() {
    static std::array<ScratchSlot, kScratchSlots> r = [] {
        std::array<ScratchSlot, kScratchSlots> a{};
        for (auto& s : a) s.description = "NOT OPENED";
        return a;
    }();
    return r;
}

void free_slot(ScratchSlot& s) {
    s.state = 0;
    s.owner = support::PadBlank("<NONE>", 6);
    s.description = support::PadBlank("FREE", 50);
}

// Slot number of the last SCFN73 hit, from 1; 0 means no hit yet, so a search without a start
// begins at slot 1.
int& last_found() {
    static int last = 0;
    return last;
}

// previous is the last time of day read, without the offset, and negative when there is none;
// offset grows by 86400 for each midnight noticed.
struct ClockState {
    TimingClock clock;
    double previous = -1.0;
    double offset = 0.0;
};

ClockState& clocks() {
    static ClockState c;
    return c;
}

double system_clock_seconds() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // std::tm holds whole seconds only, so the milliseconds come from the epoch count:
    // 01:02:03.250 gives 3723.25.
    const double frac =
        static_cast<double>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000) / 1000.0;
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + frac;
}

double system_cpu_seconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

std::string fmt_f(double v, int width, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, v);
    std::string s(buf);
    // A number too wide for its field becomes asterisks, so columns keep their width: 12345678.5
    // at width 10 with 2 decimals needs 11 characters and gives ten asterisks.
    if (static_cast<int>(s.size()) > width) s = std::string(static_cast<std::size_t>(width), '*');
    return s;
}

}  // namespace

std::span<ScratchSlot> scratch_slots() { return registry(); }

// Discards all earlier claims. The order matters: all slots to -2, the first n to free, then the
// reserved ones to protected. With NCDA = 10, n is 30 and slots 7 to 10 are protected, which
// leaves 1 to 6 and 11 to 30 for SCAL73.
void scratch_setup(int NCDA) {
    const int n = NCDA == 10 ? 30 : NCDA;
    auto& r = registry();
    for (auto& s : r) {
        s.state = -2;
        s.owner = support::PadBlank("", 6);
        s.description = support::PadBlank("NOT OPENED", 50);
    }
    for (int i = 1; i <= std::min(n, kScratchSlots); ++i) free_slot(r[static_cast<std::size_t>(i - 1)]);
    auto protect = [&](int i, std::string_view owner, std::string_view descr) {
        ScratchSlot& s = r[static_cast<std::size_t>(i - 1)];
        s.state = 2;
        s.owner = support::PadBlank(owner, 6);
        s.description = support::PadBlank(descr, 50);
    };
    if (n >= 50)
        for (int i = 10; i <= 50; ++i) protect(i, "TIRMAX", "INTERNAL TIRMAX ARRAY");
    // Replaces the label that the loop above gives slot 10 when n is 50 or more.
    protect(10, "VQFTOL", "INTERNAL VQFTOOL ARRAY");
    if (n >= 50) {
        for (int i = 45; i <= 50; ++i) protect(i, "VQFTOL", "INTERNAL VQFTOOL ARRAY");
    } else {
        for (int i = 7; i <= 9; ++i) protect(i, "VQFTOL", "INTERNAL VQFTOOL ARRAY");
    }
    last_found() = 0;
}

// Takes the lowest free slot. When none is free, ISTAT is -1 and ISLOT keeps its old value, so
// test ISTAT first.
void SCAL73(std::string_view OWNER, std::string_view DESCR, int& ISLOT, int& ISTAT) {
    ISTAT = -1;
    auto& r = registry();
    for (int i = 1; i <= kScratchSlots; ++i) {
        ScratchSlot& s = r[static_cast<std::size_t>(i - 1)];
        if (s.state != 0) continue;
        s.state = 1;
        s.owner = support::PadBlank(OWNER, 6);
        s.description = support::PadBlank(DESCR, 50);
        ISLOT = i;
        ISTAT = 0;
        return;
    }
}

void SCFR73(int ISLOT, int& ISTAT) {
    auto& r = registry();
    // Frees every slot in use at once; protected and unopened slots keep their state.
    if (ISLOT == -1) {
        for (auto& s : r)
            if (s.state == 1) free_slot(s);
        ISTAT = 0;
        return;
    }
    if (ISLOT < 1 || ISLOT > kScratchSlots) {
        ISTAT = -1;
        return;
    }
    ScratchSlot& s = r[static_cast<std::size_t>(ISLOT - 1)];
    switch (s.state) {
        case 1:
            free_slot(s);
            ISTAT = 0;
            return;
        case 2:
            ISTAT = -2;
            return;
        case 0:
            free_slot(s);
            ISTAT = 1;
            return;
        default:
            // A slot that was never opened stays as it is.
            ISTAT = -1;
            return;
    }
}

// DESCR is both input and output: its text without trailing blanks is the prefix to match, and a
// hit overwrites it with the slot's full description. A blank DESCR matches any slot in use by the
// owner. ISTAT stays 1 when nothing matches.
void SCFN73(std::string_view OWNER, std::span<char> DESCR, int& ISLOT, int& ISTAT) {
    ISTAT = 1;
    const std::string owner = support::PadBlank(OWNER, 6);
    const std::string_view want = support::TrimBlankRight(std::string_view(DESCR.data(), DESCR.size()));
    int start = ISLOT;
    // A valid ISLOT is itself the first slot tried, so passing back the last hit finds it again; a
    // value out of range, such as 0, resumes after that hit.
    if (start < 1 || start > kScratchSlots) start = last_found() + 1;
    if (start > kScratchSlots) start = 1;
    auto& r = registry();
    for (int step = 0; step < kScratchSlots; ++step) {
        // Wraps past the end so that each slot is tried once: from start 98 the order is 98, 99,
        // 1.
        const int i = (start - 1 + step) % kScratchSlots + 1;
        const ScratchSlot& s = r[static_cast<std::size_t>(i - 1)];
        if (s.state != 1 || s.owner != owner) continue;
        if (s.description.compare(0, want.size(), want) != 0) continue;
        support::PadBlankInto(DESCR, s.description);
        ISLOT = i;
        last_found() = i;
        ISTAT = 0;
        return;
    }
}

// The last reading and day offset stay, so a new clock that reads lower counts as a midnight
// passed unless timing_reset is called.
void set_timing_clock(TimingClock clock) { clocks().clock = std::move(clock); }

void timing_reset() {
    clocks().previous = -1.0;
    clocks().offset = 0.0;
}

void TIMS73(float& CLOCK, float& CPU, float& CHANNEL, int MODE) {
    if (MODE == -1) return;
    if (MODE < -1) {
        const std::string indent = MODE == -2 ? "          " : "     ";
        files::dhs_line(indent + "CPU Time:" + fmt_f(CPU, 10, 2) + "   Clock Time:" + fmt_f(CLOCK, 10, 2) +
                        "   Channel Time:" + files::fi(static_cast<files::I8>(CHANNEL), 8));
        return;
    }
    ClockState& st = clocks();
    double now = st.clock.clock ? st.clock.clock() : system_clock_seconds();
    now = std::fmod(now, 86400.0);
    // A time of day lower than the last one means midnight has passed: after 86390, a reading of 5
    // becomes 86405, and the difference is 15.
    if (st.previous >= 0.0 && now < st.previous) st.offset += 86400.0;
    st.previous = now;
    const double clock = now + st.offset;
    const double cpu = st.clock.cpu ? st.clock.cpu() : system_cpu_seconds();
    const int mode = MODE % 2;
    if (mode == 0) {
        CLOCK = static_cast<float>(std::trunc(clock));
        CPU = static_cast<float>(std::trunc(cpu));
        CHANNEL = 0.0F;
    } else {
        double dc = std::trunc(clock - CLOCK);
        // Covers a start reading taken before timing_reset dropped the offset.
        if (dc < 0) dc += 86400.0;
        // The start reading is overwritten here, so a caller timing several intervals from one
        // start must keep a copy.
        CLOCK = static_cast<float>(dc);
        CPU = static_cast<float>(std::trunc(cpu - CPU));
        CHANNEL = 0.0F;
    }
    if (MODE < 2) return;
    if (mode == 0) {
        const long total = static_cast<long>(CLOCK);
        // For example, 90061 seconds print as day 1, 01:01:01.
        const long days = total / 86400;
        const long rest = total % 86400;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%2ld %02ld:%02ld:%02ld", days % 100, rest / 3600, (rest / 60) % 60, rest % 60);
        files::dhs_line(std::string("REAL-CLOCK TIME:") + buf);
        files::dhs_line("TOTAL CPU TIME IN SECONDS:" + fmt_f(CPU, 10, 2));
    } else {
        files::dhs_line("TIME USED  (IN SECONDS)");
        files::dhs_line(" CPU TIME        :" + fmt_f(CPU, 10, 2));
        files::dhs_line(" REAL-CLOCK TIME :" + fmt_f(CLOCK, 10, 2));
    }
}

void DHSHOOK() {}

void TIRMAXD(std::span<char> NAME, std::span<char> PURPOSE, std::span<char> VERSION, std::span<char> TEXT1,
             std::span<char> TEXT2, std::span<char> DATE) {
    support::PadBlankInto(NAME, "TIRMAXD");
    support::PadBlankInto(PURPOSE, "Kalbro record library for results interface files");
    support::PadBlankInto(VERSION, "4.1");
    support::PadBlankInto(TEXT1, "");
    support::PadBlankInto(TEXT2, "");
    // Build date as DD-MMM-YYYY from the compiler's date ("Mmm dd yyyy").
    static constexpr char kBuild[] = __DATE__;
    std::string month(kBuild, 3);
    // toupper is defined only for unsigned char values and EOF, hence the inner cast.
    for (char& c : month) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string day(kBuild + 4, 2);
    // __DATE__ pads a one-digit day with a blank, so " 5" becomes "05".
    if (day[0] == ' ') day[0] = '0';
    support::PadBlankInto(DATE, day + "-" + month + "-" + std::string(kBuild + 7, 4));
}

}  // namespace kalbro::interface_file
