/*
 * Judges whether the result directories can hold a run, and prints tables of their use. KBCAPA
 * picks the routine by mode and puts the current directory back afterwards. Before a run, Pre lets
 * KBDSSZ forecast the need and stores the object count that surely fits in the run state; during
 * the run, Run extrapolates from the space taken so far. Run measures against a baseline held in a
 * static Watch, which Pre clears and CapacityRunStart or the first Run call fills. Space figures
 * come through Query, where the test limit is applied.
 */
#include "fatigue/check/capacity_check.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "database/database_records.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/result_space.h"
#include "fatigue/results/run_environment.h"
#include "fatigue/results/run_state.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::fatigue {

namespace {

namespace db = kalbro::database;

// Indexed by capacity row, as DirectoryOf is: Run and Use print from row 0, while Pre covers only
// the last three rows and therefore adds 2 to its index.
constexpr std::array<std::string_view, 5> kLabels{"   1", "   2", "   3", "   4", "5-10"};

// The texts of the capacity messages.
constexpr std::string_view kStop = "STOP OF EXECUTION !!!!   Run:";
constexpr std::string_view kPreElements[] = {
    "Capacity of the data base is too small", "for saving results of all elements",
    "included in the run. Reduce problem", "size and split the fatigue check into", "smaller runs."};
constexpr std::string_view kPreHotspots[] = {
    "Capacity of the data base is too small", "for saving results of all hotspots",
    "included in the run. Reduce problem", "size and split the fatigue check into", "smaller runs."};
constexpr std::string_view kPreAdvice[][2] = {
    {"Dir. 3- 4 exceed 100% ==> Reduce the", "number of elements."},
    {"Dir. 5-10 exceed 100% ==> Reduce the", "number of elements or sea states."},
};
constexpr std::string_view kPreSeaStates[] = {"The number of sea states is reduced by",
                                              "reducing the number of scatter diagram",
                                              "points or wave directions of the run."};
constexpr std::string_view kRunElements[] = {"Capacity of the data base is too", "small for saving results of next",
                                             "element to be analysed. Reduce", "problem size and split the",
                                             "fatigue check into smaller runs."};
constexpr std::string_view kRunHotspots[] = {"Capacity of the data base is too", "small for saving results of all",
                                             "hotspot to be analysed. Reduce", "problem size and split the",
                                             "fatigue check into smaller runs."};

// The baseline of the "run" extrapolation. It counts only while started is true and run equals the
// current RunRecordAddress; otherwise Run takes a new one, so growth from an earlier run is not
// charged to this one.
struct Watch {
    bool started = false;
    std::int32_t run = -1;
    std::array<std::int64_t, 5> usedAtStart{};
};

Watch& TheWatch() {
    static Watch watch;
    return watch;
}

// Negative means no limit. Zero is a real limit: every query then reports no free space.
std::int32_t& FreeSpaceLimit() {
    static std::int32_t words = -1;
    return words;
}

std::int32_t& StopAfter() {
    static std::int32_t objects = 0;
    return objects;
}

// The database directory of capacity row k (0 to 4).
std::int32_t DirectoryOf(std::size_t k) {
    // Rows 0 and 1 are directories 1 and 2; rows 2 to 4 take their numbers from
    // resultDirectories[0] to [2], so the application state must be filled before those rows are
    // queried.
    if (k < 2) return static_cast<std::int32_t>(k) + 1;
    return TheApplicationState().resultDirectories[k - 2];
}

// For a limited query total is kept equal to used plus free, so the printed columns agree.
struct Space {
    std::int32_t total = 0, used = 0, free = 0;
};

// The space of capacity row k; status that of the directory switch.
Space Query(std::size_t k, std::int32_t& status) {
    Space s;
    KBDSFS(DirectoryOf(k), s.total, s.used, s.free, status);
    // The limit only lowers the free space, it never raises it. With 400 used, 600 free and a
    // limit of 100, the result is 100 free and a total of 500.
    if (FreeSpaceLimit() >= 0 && s.free > FreeSpaceLimit()) {
        s.free = FreeSpaceLimit();
        s.total = s.used + s.free;
    }
    return s;
}

// The text starts as blanks of the wanted length and may come back padded, so callers trim it
// before comparing or printing.
std::string Setting(std::string_view key, std::size_t length) {
    std::string text(length, ' ');
    db::DAGETC(key, text);
    return text;
}

// rfind with start 0 tests the beginning of the text only, so blanks or a suffix after HOTSPOT do
// not matter.
bool HotspotRun() { return TheRunState().CheckKind.rfind("HOTSPOT", 0) == 0; }

// The number of objects in the run: a stored setting for elements, the record count of table HOT
// for hotspots. Without that table the count stays 0. Pre and Run call this before their first
// Query, which may switch directories.
std::int32_t Objects() {
    if (!HotspotRun()) {
        std::int32_t n = 0;
        db::DAGEIC("ELEMENTS SO FAR", n);
        return n;
    }
    std::int32_t table = db::LookUpTable("HOT"), n = 0;
    if (table > 0) db::DSNREC(table, n);
    return n;
}

std::string RunLabel() {
    const std::string name = Setting("RUN NAME", 8);
    return std::string(support::TrimBlank(name));
}

// Text beyond 159 characters is cut off. The format reaches snprintf as a plain pointer, so each
// conversion must be matched by hand to its value, which is why 64-bit values are cast to long
// long for %lld.
std::string Format(const char* format, auto... values) {
    char text[160];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// The underline is as long as the stop text plus the run name, with one more sign for the gap of 1
// given to MSGADD.
void StopHeading(const std::string& name) {
    support::MSGPUT(" ");
    support::MSGPUT(kStop);
    support::MSGADD(1, name);
    support::MSGPUT(std::string(kStop.size(), '=') + std::string(name.size() + 1, '='));
}

void Percent(std::string& line, double percent) { line += Format("%7.2f", percent) + "%"; }

// Forecasts the three result directories. Status 1 means the run does not fit, while a failing
// Query returns its own status before anything is stored or printed.
void Pre(std::int32_t& status) {
    RunState& rs = TheRunState();
    const std::int32_t objects = Objects();
    std::array<DirectoryForecast, 3> forecast{};
    std::array<Space, 3> space{};
    for (std::size_t k = 0; k < 3; ++k) {
        space[k] = Query(k + 2, status);
        if (status != 0) return;
        // Used plus free is the ceiling the forecast may fill; widening first keeps the sum from
        // overflowing 32 bits.
        forecast[k].capacity = static_cast<std::int64_t>(space[k].used) + space[k].free;
        forecast[k].used = space[k].used;
    }
    std::int32_t st = 0;
    // KBDSSZ updates the forecast in place: used grows by the need of the run and fits receives
    // the object count, both of which are read below. The earlier use stays in space, so the
    // difference gives the requirement.
    KBDSSZ(forecast, st);
    std::int32_t fitting = objects;
    // The tightest directory decides, and the run's own count is the upper bound. For 500 objects
    // and fits of 800, 300 and 450, fitting is 300 and the stored capacity 299.
    for (const DirectoryForecast& f : forecast) fitting = std::min(fitting, f.fits);
    rs.RunObjectCapacity = CapacityObjects(fitting);
    // Forgets the baseline of an earlier run. RunObjectCapacity is already set at this point, also
    // for a run that fits, because the check loop uses it to decide when to start asking for room.
    TheWatch() = Watch{};
    if (st == 0) return;
    status = 1;
    const bool hotspots = HotspotRun();
    const std::string name = RunLabel();
    StopHeading(name);
    for (std::string_view line : hotspots ? kPreHotspots : kPreElements) support::MSGPUT(line);
    if (!hotspots) {
        for (const auto& advice : kPreAdvice) {
            support::MSGPUT(advice[0]);
            support::MSGADD(1, advice[1]);
        }
        for (std::string_view line : kPreSeaStates) support::MSGPUT(line);
    }
    support::MSGUSE(0);
    support::MSGPUT(" ");
    support::MSGPUT("Available and required saving spaces:");
    support::MSGPUT("-------------------------------------");
    support::MSGPUT(std::string("                Space       Space     ") +
                    (hotspots ? "Percent  Hotspots  Hotspots" : "Percent of  Elements  Elements"));
    support::MSGPUT(std::string("Directory   available    required     ") + "available  capacity     total");
    support::MSGPUT(std::string(69, '-'));
    for (std::size_t k = 0; k < 3; ++k) {
        // The capacity was used plus free, so this is simply the free space at the time of the
        // query.
        const std::int64_t available = forecast[k].capacity - space[k].used;
        const std::int64_t required = forecast[k].used - space[k].used;
        std::string line = std::string(kLabels[k + 2]) + ":" +
                           Format("%12lld%12lld", static_cast<long long>(available), static_cast<long long>(required));
        line += "     ";
        // The need as a share of the free space: 5000 required with 2000 available prints 250.00%.
        // With nothing available the division is avoided and 100 is printed.
        Percent(line, available > 0 ? 100.0 * static_cast<double>(required) / static_cast<double>(available) : 100.0);
        line += Format("%10d%10d", forecast[k].fits, objects);
        support::MSGPUT(line);
    }
    support::MSGUSE(0);
    const RunEnvironment& env = TheRunEnvironment();
    const std::string method = Setting("FATIGUE CHECK", 20);
    support::MSGPUT(" ");
    support::MSGPUT("Number of wave directions in run:");
    support::MSGAIN(1, env.dimensions[kEnvRunDirections]);
    // The same dimension is printed for both methods; only its label changes, since a time history
    // run counts time instants there.
    if (support::TrimBlank(method) == "TIME HISTORY")
        support::MSGPUT("Number of time instants      :");
    else
        support::MSGPUT("Number of wave frequencies  :");
    support::MSGAIN(1, env.dimensions[kEnvFrequencies]);
    support::MSGPUT("Number of sea states            :");
    support::MSGAIN(1, env.dimensions[kEnvSeaStates]);
    support::MSGUSE(0);
}

// Assumes the remaining objects take as much space on average as those done. The status becomes
// the row number, 1 to 5, of the first directory that would run full, or the status of a failing
// Query.
void Run(std::int32_t& status) {
    RunState& rs = TheRunState();
    Watch& watch = TheWatch();
    const std::int32_t objects = std::max(1, Objects());
    // At least 1, because it is the divisor of the extrapolation and the counter may still be 0.
    const std::int32_t done = std::max(1, rs.ElementCounter);
    std::array<Space, 5> space{};
    std::array<std::int64_t, 5> required{};
    std::int32_t marked = 0;
    const bool first = !watch.started || watch.run != rs.RunRecordAddress;
    for (std::size_t k = 0; k < 5; ++k) {
        space[k] = Query(k, status);
        if (status != 0) return;
        // On a first call without a baseline the present use becomes the baseline, so taken is 0
        // and no directory can be marked yet.
        if (first) watch.usedAtStart[k] = space[k].used;
        const std::int64_t taken = std::max<std::int64_t>(0, space[k].used - watch.usedAtStart[k]);
        // Multiplies before dividing to keep precision, in 64 bits. With 100 objects, 20 done and
        // 400 words taken, the rest needs 400 * 80 / 20 = 1600.
        required[k] = taken * std::max(0, objects - done) / done;
        // An exact fit also counts as full. Only the first such row is kept, but the loop goes on
        // because the table prints all five. A directory that has not grown is never marked,
        // however little room it has.
        if (taken > 0 && required[k] >= space[k].free && marked == 0) marked = static_cast<std::int32_t>(k) + 1;
    }
    // Set only after all five queries succeeded, so a failure halfway does not leave a partly
    // filled baseline in force.
    if (first) {
        watch.started = true;
        watch.run = rs.RunRecordAddress;
    }
    // The test stop uses 3, the first result directory's row number, and gives way to a real
    // overflow found above.
    if (StopAfter() > 0 && done >= StopAfter() && marked == 0) marked = 3;
    if (marked == 0) return;
    status = marked;
    const bool hotspots = HotspotRun();
    const std::string name = RunLabel();
    StopHeading(name);
    for (std::string_view line : hotspots ? kRunHotspots : kRunElements) support::MSGPUT(line);
    support::MSGUSE(0);
    support::MSGPUT(" ");
    support::MSGPUT("Utilization of database. Required");
    support::MSGADD(1, "saving space for Next Element:");
    support::MSGPUT(std::string(63, '-'));
    support::MSGPUT("                Space       Space");
    support::MSGADD(1, "Space       Space");
    support::MSGPUT("Directory   available        used");
    support::MSGADD(1, " free    required");
    support::MSGPUT(std::string(63, '-'));
    for (std::size_t k = 0; k < 5; ++k)
        support::MSGPUT(std::string(kLabels[k]) + ":" +
                        Format("%12d%12d%12d%12lld", space[k].total, space[k].used, space[k].free,
                               static_cast<long long>(required[k])));
    support::MSGPUT(std::string(63, '-'));
    support::MSGUSE(0);
    support::MSGPUT(hotspots ? "Number of hotspots completed:" : "Number of elements completed:");
    support::MSGAIN(1, done);
    support::MSGPUT(hotspots ? "Number of hotspots in run   :" : "Number of elements in run   :");
    support::MSGAIN(1, objects);
    support::MSGUSE(0);
}

// The two result-saving states differ in rows: without saved results only directories 1 and 2 are
// shown. All queries come before the first message, so a failing one leaves no half-printed table.
void Use(bool afterRun, std::int32_t& status) {
    const std::size_t rows = TheRunState().SaveResultsFlag ? 5 : 2;
    std::array<Space, 5> space{};
    for (std::size_t k = 0; k < rows; ++k) {
        space[k] = Query(k, status);
        if (status != 0) return;
    }
    support::MSGPUT(" ");
    support::MSGPUT("Utilization of database directories:");
    if (afterRun) {
        const std::string name = RunLabel();
        support::MSGADD(1, "Run");
        support::MSGADD(1, name);
        support::MSGPUT(std::string(41, ' ') + std::string(name.size(), '-'));
    }
    support::MSGPUT("            Total space       Space");
    support::MSGADD(1, "Space   Percent");
    support::MSGPUT("Directory     available        used");
    support::MSGADD(1, " free     usage");
    support::MSGPUT(std::string(64, '-'));
    for (std::size_t k = 0; k < rows; ++k) {
        std::string line =
            std::string(kLabels[k]) + ":" + Format("%16d%12d%12d  ", space[k].total, space[k].used, space[k].free);
        // An empty directory shows 0 percent instead of dividing by zero.
        Percent(line, space[k].total > 0
                          ? 100.0 * static_cast<double>(space[k].used) / static_cast<double>(space[k].total)
                          : 0.0);
        support::MSGPUT(line);
    }
    support::MSGUSE(0);
}

}  // namespace

// The conversion truncates the 0.02 percent share: 12000 gives 2.4, cut to 2, so the result is
// 11997. For 1 or less the floor of 1 applies, so the check loop never gets a capacity of 0.
std::int32_t CapacityObjects(std::int32_t fitting) {
    const std::int32_t n = fitting - static_cast<std::int32_t>(0.0002 * fitting) - 1;
    return std::max(1, n);
}

// To be called after "pre", which clears the baseline. If a query fails, the watch stays unstarted
// and the first "run" call takes its own baseline instead.
void CapacityRunStart() {
    Watch& watch = TheWatch();
    watch = Watch{};
    std::int32_t st = 0;
    for (std::size_t k = 0; k < 5; ++k) {
        const Space s = Query(k, st);
        if (st != 0) return;
        watch.usedAtStart[k] = s.used;
    }
    watch.started = true;
    watch.run = TheRunState().RunRecordAddress;
}

void KBCAPA(std::string_view mode, std::int32_t& status) {
    status = 0;
    // The restore at the end has its own status, so it cannot overwrite the result of the mode.
    std::int32_t saved = 0, st = 0;
    db::GETDIR(saved);
    if (mode == "pre")
        Pre(status);
    else if (mode == "run")
        Run(status);
    else if (mode == "pos")
        Use(true, status);
    else if (mode == "del")
        Use(false, status);
    // Reached after failures too, since the mode routines return here; the queries may have left
    // another directory current. An unknown mode does nothing but this and gives status 0.
    if (saved > 0) db::SETDIR(saved, st);
}

// Both hooks write static values that last until they are set again, so a test has to switch them
// off (negative here, 0 below) before other runs.
void SetCapacityFreeSpaceLimit(std::int32_t words) { FreeSpaceLimit() = words; }
void SetCapacityStopAfter(std::int32_t objects) { StopAfter() = objects; }

}  // namespace kalbro::fatigue
