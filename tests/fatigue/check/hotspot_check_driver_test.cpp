/*
 * Runs the hotspot driver SHLFRAH on a small model and checks the usage records, list batches,
 * progress calls, messages and dump files that come out. A test adds members and hotspots, sets
 * the answers it wants in the shared Fake, calls Run and reads what the fake services noted in
 * that same Fake. The work arrays are allocated by the real KBALL routines, so the fakes hand
 * damage back through the storage the driver uses. Fake and the installed services are global: the
 * fixture sets both up before each test, and tests that loop over cases clear Fake again before
 * every run.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "check_model.h"
#include "database/settings_store.h"
#include "fatigue/check/hotspot_check.h"
#include "fatigue/results/run_state.h"
#include "fatigue/results/work_arrays.h"
#include "support/messages/file_open_close.h"
#include "support/text_handling.h"

namespace kalbro::fatigue::test {
namespace {

namespace kd = kalbro::database;

// The fakes of the driver: the walk and the member types are the model's, the rest answers as
// the test sets.
struct Fake {
    std::string curve = "PLAIN";
    std::array<float, 3> kFactors{1, 1, 1};
    std::int32_t materialFailing = 0;  // member whose material is missing
    // Number of the work-array group whose allocation fails, as passed to Allocate; the groups
    // served there start at 1, so 0 lets them all succeed.
    std::int32_t allocateFailing = 0;
    // Element counter value from which Capacity reports a stop; 0 switches the stop off.
    std::int32_t capacityFrom = 0;
    float damage = 0.1f;
    std::int32_t timeNotCheckedOrdinal = 0;  // hotspot whose read-out points the time routine does not check
    std::vector<UsagePoint> records;
    std::vector<std::size_t> appends;
    std::vector<std::pair<std::int32_t, std::int32_t>> progress;
    std::vector<std::array<float, 3>> loopKFactors;
    std::vector<std::array<float, 3>> loopThickness;
    int summaries = 0;
    std::string summaryKind;
    // Overwritten by Usage at the first record of a run. The negative start values keep a run
    // without records from passing as one that began with maxima of zero.
    RunMaxima firstMaxima{-1.0f, -1.0f, -1, -2};
};
// The fakes are free functions with no context argument, so what they answer and what they note
// has to live in one object that they and the tests can both reach.
Fake& F() {
    static Fake fake;
    return fake;
}

// Right-justifies the record number in eight characters, so record 12 gives six blanks and "12".
// The width is an unsigned subtraction, so the number may have at most eight digits.
void Name(std::int32_t record, std::span<char> name) {
    support::PadBlankInto(name, support::PadBlank("", 8 - std::to_string(record).size()) + std::to_string(record));
}
// Gives every member four points and uses its record number as the element number throughout, so a
// result can be traced back to the member without an element table.
void Connectivity(std::int32_t record, std::int32_t& points, std::int32_t&, std::span<std::int32_t> elements) {
    points = 4;
    std::fill(elements.begin(), elements.end(), record);
}
void Material(std::int32_t record, std::string_view, std::int32_t, std::span<float>, std::int32_t& status) {
    status = record == F().materialFailing ? 1 : 0;
}
void Curves(std::int32_t, std::int32_t points, std::span<const float>, std::string& curve, std::span<float> parameters,
            std::span<float> thickness, std::span<std::int32_t>, std::int32_t& status) {
    curve = support::PadBlank(F().curve, 16);
    std::fill(parameters.begin(), parameters.end(), 1.0f);
    // Each point owns three consecutive values: p = 1 fills indexes 3, 4 and 5 with 25, 25 and
    // 0.25.
    for (std::int32_t p = 0; p < points; ++p) {
        thickness[static_cast<std::size_t>(3 * p)] = 25.0f;
        thickness[static_cast<std::size_t>(3 * p + 1)] = 25.0f;
        thickness[static_cast<std::size_t>(3 * p + 2)] = 0.25f;
    }
    status = 0;
}
void KFactors(std::int32_t, std::array<float, 3>& k) { k = F().kFactors; }
// Fails with -6 before anything is allocated when the group is the one chosen by the test.
// Otherwise it forwards to the real routine, because the driver and Result both work on the real
// arrays. A group without a case, such as 3, gives -1.
void Allocate(std::int32_t which, std::int32_t count, std::int32_t& status) {
    status = 0;
    if (which == F().allocateFailing) {
        status = -6;
        return;
    }
    switch (which) {
        case 1:
            return KBALL1(count, status);
        case 2:
            return KBALL2(status);
        case 4:
            return KBALL4(status);
        case 5:
            return KBALL5(count, status);
        case 6:
            return KBALL6(count, status);
        default:
            status = -1;
    }
}
// Compares with the driver's own running counter, so the stop comes at a chosen point in the
// middle of the walk and not at a chosen call.
void Capacity(std::int32_t& status) {
    status = F().capacityFrom > 0 && TheRunState().ElementCounter >= F().capacityFrom ? 1 : 0;
}
void Usage(const UsagePoint& point, RunMaxima& maxima, std::int32_t& status) {
    // The maxima must be copied before the updates below, and only while no record is stored, so
    // that the copy shows the state the run started with.
    if (F().records.empty()) F().firstMaxima = maxima;
    F().records.push_back(point);
    // Leaves values behind that differ from a fresh start (7 for the record, 0.5 for the sea
    // state), so maxima carried over into a second run would show up in firstMaxima.
    maxima.failures += 1;
    maxima.largestRecord = 7;
    maxima.largestSeaStateUsage = 0.5f;
    maxima.largestUsage = std::max(maxima.largestUsage, point.usage);
    status = 0;
}
void Summary(std::string_view kind, std::int32_t, RunMaxima&, std::int32_t& status) {
    ++F().summaries;
    F().summaryKind = kind;
    status = 0;
}
// Keeps only the size of each batch; the tests check how the list is cut up, not the addresses in
// it.
void List(std::string_view, std::int32_t, std::span<const std::int32_t> addresses, std::int32_t& status) {
    F().appends.push_back(addresses.size());
    status = 0;
}
void Progress(std::int32_t, std::int32_t done, std::int32_t total) { F().progress.emplace_back(done, total); }
// Stands in for a damage calculation by writing to the first slot of the shared work arrays, where
// the driver picks the result up. The size checks let it run when an array has no elements.
void Result(float damage) {
    std::vector<float>& d = RealWork(WorkArray::PointDamage);
    std::vector<float>& c = RealWork(WorkArray::PointCycles);
    if (!d.empty()) d[0] = damage;
    if (!c.empty()) c[0] = 1000.0f;
}
void Stochastic(std::int32_t type, std::string_view, std::span<const float>, std::span<const float> factors,
                std::span<const float, 3> k, std::int32_t& layout, std::span<std::int32_t>, WorstSeaState& worst,
                std::int32_t& status) {
    // One entry per call, so the number of entries also tells how many points went through the
    // stochastic routine.
    F().loopKFactors.push_back({k[0], k[1], k[2]});
    F().loopThickness.push_back({factors[0], 0, 0});
    layout = HotspotLayoutCode(type);
    Result(F().damage);
    worst = {};
    status = 0;
}
// Fills the arrays the dump files are written from with values that identify hotspot and point,
// then reports status 0, or 2 for a point that is not checked.
void TimeHistory(const HotspotTimePoint& point, std::int32_t& layout, std::span<std::int32_t>, WorstSeaState& worst,
                 std::int32_t& status) {
    layout = 2;
    worst = {};
    // The point's damage and cycles per load case, and its stress series.
    HotspotTimeArrays& a = *point.arrays;
    for (std::int64_t lc = 1; lc <= a.cases; ++lc) {
        // The load case runs fastest, then the hotspot, then the selector, all counted from 1.
        // With one case and three hotspots, ordinal 2 and selector 3 land at 0 + 1 * (1 + 3 * 2) =
        // 7.
        const std::size_t at =
            static_cast<std::size_t>((lc - 1) + a.cases * ((point.ordinal - 1) + a.hotspots * (point.selector - 1)));
        // Multiples of 1/16 are exact in a float, so the dump text can be compared literally:
        // ordinal 2 with selector 3 gives 2.1875 and 300 cycles.
        a.damage[at] = 0.0625f * static_cast<float>(point.selector) + static_cast<float>(point.ordinal);
        a.cycles[at] = 100 * point.selector;
    }
    for (std::size_t i = 0; i < a.stresses.size(); ++i) a.stresses[i] = static_cast<float>(i);
    // Selector 1 is the hotspot's own point and still answers 0; only the two read-out points of
    // the chosen hotspot answer 2.
    status = point.ordinal == F().timeNotCheckedOrdinal && point.selector != 1 ? 2 : 0;
    Result(0.2f);
}

// Starts from the default services and replaces entries one by one, so an entry not named here
// keeps its default.
HotspotDriverServices FakeServices() {
    HotspotDriverServices s = DefaultHotspotDriverServices();
    s.memberName = &Name;
    s.memberConnectivity = &Connectivity;
    s.material = &Material;
    s.snCurves = &Curves;
    s.kFactors = &KFactors;
    s.shellThickness = nullptr;
    s.allocate = &Allocate;
    s.capacity = &Capacity;
    s.usageRecord = &Usage;
    s.runSummary = &Summary;
    s.hotspotList = &List;
    s.progress = &Progress;
    s.stochastic = &Stochastic;
    s.timeHistory = &TimeHistory;
    return s;
}

// Fixture that gives each test a database with the settings the driver reads, an empty Fake and
// the fake services installed.
class HotspotCheckDriver : public CheckModel {
protected:
    void SetUp() override {
        // The base class goes first, since the settings below are written to the database it
        // prepares.
        CheckModel::SetUp();
        std::int32_t st = 0;
        kd::DACHTC("FATIGUE CHECK POINTS", "HOTSPOTS");
        kd::DADEIC("EXCEEDENCE LEVELS", 10, " ", st);
        kd::DADERC("UNIT LEN FACTOR", 1.0f, " ", st);
        kd::DADEIC("FATIGUE TIME OPTION", 0, " ", st);
        std::array<float, 24> scf{};
        // Each factor equals its position counted from 1, so the values a test gets back tell
        // which entries were read: 7, 13 and 19 are the 7th, 13th and 19th.
        std::iota(scf.begin(), scf.end(), 1.0f);
        kd::DACHRA("SHELL SCF", 24, scf, 1, st);
        std::array<std::int32_t, 200> supported{};
        // A supported type is stored in the slot of its own number. Types 20, 24 and 28 are
        // therefore checked, while 15 finds a zero; the tests use 15 as the type that is not
        // checked.
        for (std::int32_t t : {20, 24, 28}) supported[static_cast<std::size_t>(t - 1)] = t;
        kd::DACHIA("KALBRO ELEMENTS", 200, supported, 1, st);
        kd::SETDIR(2, st);
        Environment(1, 1, 2, 1);
        TheElementCheckSwitches() = {};
        TheRunState().CheckKind = "HOTSPOT ";
        HotspotWalkReset();
        F() = {};
        SetHotspotDriverServices(FakeServices());
        et::Messages::Clear();
    }
    void TearDown() override {
        // The services are global, so the defaults go back in before other tests of the same
        // program run.
        SetHotspotDriverServices(DefaultHotspotDriverServices());
        CheckModel::TearDown();
    }
    // n active hotspots; hotspot k on members of the types given (t/2, 3t/2, hotspot).
    std::vector<std::int32_t> Spots(int n, std::array<std::int32_t, 3> types = {24, 24, 24}) {
        std::vector<std::int32_t> hots;
        std::array<std::string, 3> names;
        for (int p = 0; p < 3; ++p) {
            // The counter belongs to the fixture, so member names stay unique over several calls
            // within one test. The name is then read back from the database in its eight-character
            // form, which is what the hotspots refer to.
            const std::int32_t m = Member("E" + std::to_string(members++), types[static_cast<std::size_t>(p)]);
            names[static_cast<std::size_t>(p)] = Text("MEM.NAM", m, 8);
        }
        // All n hotspots share the same three members. The names restart at HS1 with every call,
        // so two calls in one test give two hotspots called HS1 that differ only in their record.
        for (int k = 0; k < n; ++k)
            hots.push_back(Hotspot("HS" + std::to_string(k + 1), "ACTIVE", names[0], names[1], names[2]));
        return hots;
    }
    static std::int32_t Run() {
        // A start value that no test expects, so a driver that returned without setting the status
        // would fail the comparison.
        std::int32_t status = -9;
        SHLFRAH(status);
        return status;
    }
    int members = 1;
};

TEST_F(HotspotCheckDriver, ThreeRecordsPerHotspotInPointOrder) {
    const std::vector<std::int32_t> hots = Spots(3);
    ASSERT_EQ(Run(), 0) << et::Messages::Text();
    ASSERT_EQ(F().records.size(), 9u);
    // The order within a hotspot: the t/2 point (2), the 3t/2 point (3), then the hotspot itself
    // (1).
    constexpr std::array<std::int32_t, 3> kinds{2, 3, 1};
    for (std::size_t i = 0; i < 9; ++i) {
        const UsagePoint& u = F().records[i];
        EXPECT_EQ(u.hotspotRecord, hots[i / 3]) << i;
        EXPECT_EQ(u.hotspotOrdinal, static_cast<std::int32_t>(i / 3) + 1) << i;
        EXPECT_EQ(u.pointKind, kinds[i % 3]) << i;
        EXPECT_EQ(u.position, 1);
        EXPECT_FLOAT_EQ(u.usage, 0.1f);
        EXPECT_EQ(u.kind, "MEMBER");
        EXPECT_EQ(support::TrimBlank(u.checkPoints), "HOTSPOTS");
        EXPECT_EQ(u.surface, 2);
    }
    EXPECT_EQ(F().appends, std::vector<std::size_t>{9});
    EXPECT_EQ(F().summaries, 1);
    EXPECT_EQ(F().summaryKind, "HOTSPOTS");
    // Counts the points, three for each of the three hotspots, and not the hotspots.
    EXPECT_EQ(TheRunState().RunHotspotCount, 9);
    EXPECT_EQ(TheRunState().ProgressKind, "POS");
    EXPECT_TRUE(F().progress.empty());
    EXPECT_TRUE(et::Messages::Has("Fatigue check completed - Sorting Results.......: Please Wait"))
        << et::Messages::Text();
    // A second run starts from fresh maxima.
    F() = {};
    ASSERT_EQ(Run(), 0) << et::Messages::Text();
    EXPECT_EQ(F().firstMaxima.largestUsage, 0.0f);
    EXPECT_EQ(F().firstMaxima.largestSeaStateUsage, 0.0f);
    EXPECT_EQ(F().firstMaxima.failures, 0);
    EXPECT_EQ(F().firstMaxima.largestRecord, -1);
}

// Places a second hotspot with one point in an unsupported type next to a complete one. Losing a
// read-out point also drops the hotspot's own record and gives a message, while the other read-out
// point is still recorded. Losing the hotspot's own point leaves both read-out records and gives
// no message.
TEST_F(HotspotCheckDriver, AnUncheckedReadOutPointLeavesTheHotspotPointUnchecked) {
    struct Case {
        const char* what;
        std::array<std::int32_t, 3> types;
        std::vector<std::int32_t> kinds;  // point kinds of the second hotspot's records
        bool message;
    };
    const Case cases[] = {
        {"t/2 point in a type not checked", {15, 24, 24}, {3}, true},
        {"3t/2 point in a type not checked", {24, 15, 24}, {2}, true},
        {"hotspot point in a type not checked", {24, 24, 15}, {2, 3}, false},
    };
    for (const Case& c : cases) {
        F() = {};
        HotspotWalkReset();
        et::Messages::Clear();
        std::int32_t table = 0;
        Field("HOT.NME", table);
        // Removes the hotspots of the previous case; they would otherwise be walked again and add
        // records to this one.
        for (std::int32_t r : RecordsOf("HOT.NME")) {
            std::int32_t st = 0;
            kd::DSRECD(table, r, st);
        }
        const std::int32_t first = Spots(1)[0];
        // Both hotspots are named HS1, so the records are told apart by record number below.
        const std::int32_t second = Spots(1, c.types)[0];
        ASSERT_EQ(Run(), 0) << c.what << et::Messages::Text();
        std::vector<std::int32_t> kinds;
        for (const UsagePoint& u : F().records) {
            if (u.hotspotRecord == second) kinds.push_back(u.pointKind);
            EXPECT_TRUE(u.hotspotRecord == first || u.hotspotRecord == second);
        }
        EXPECT_EQ(kinds, c.kinds) << c.what;
        // The complete hotspot contributes its three records in every case, whatever happens to
        // the other.
        EXPECT_EQ(F().records.size(), 3 + c.kinds.size()) << c.what;
        const std::string text = et::Messages::Text();
        EXPECT_EQ(text.find("Hotspot HS1             is not checked: a read-out point lies in an element") !=
                      std::string::npos,
                  c.message)
            << c.what << text;
        if (c.message) {
            EXPECT_NE(text.find("that is not checked."), std::string::npos) << text;
        }
    }
}

// Checks which factors reach the check for a point. The shell defaults apply only when all three
// are zero; with 1.2, 0, 0 the zeros are passed on as they are.
TEST_F(HotspotCheckDriver, StressConcentrationFactorsAndThickPlateExponent) {
    struct Case {
        const char* what;
        std::array<float, 3> k;
        std::string curve;
        std::array<float, 3> loopK;
        bool equal;
    };
    const Case cases[] = {
        {"none assigned: the shell defaults", {0, 0, 0}, "PLAIN", {7, 13, 19}, false},
        {"one assigned", {1.2f, 0, 0}, "PLAIN", {1.2f, 0, 0}, false},
        {"equal", {2, 2, 2}, "PLAIN", {2, 2, 2}, true},
    };
    Spots(1);
    for (const Case& c : cases) {
        F() = {};
        F().kFactors = c.k;
        F().curve = c.curve;
        ASSERT_EQ(Run(), 0) << c.what << et::Messages::Text();
        ASSERT_EQ(F().loopKFactors.size(), 3u) << c.what;
        EXPECT_EQ(F().loopKFactors[0], c.loopK) << c.what;
        EXPECT_EQ(F().records[0].scf, c.loopK) << c.what;
        // The flag describes the factors after the defaults are filled in: 0, 0, 0 are equal as
        // assigned, but become 7, 13, 19 and give false.
        EXPECT_EQ(TheElementCheckSwitches().allKFactorsEqual, c.equal) << c.what;
    }
}

// 834 hotspots give 2502 points, hence two full batches and a rest of 502. As 1000 is not a
// multiple of three, a batch also ends in the middle of a hotspot.
TEST_F(HotspotCheckDriver, HotspotListInBatchesOfAThousand) {
    Spots(834);
    ASSERT_EQ(Run(), 0) << et::Messages::Text();
    EXPECT_EQ(F().records.size(), 2502u);
    EXPECT_EQ(F().appends, (std::vector<std::size_t>{1000, 1000, 502}));
    // Ten or more hotspots: progress after every hotspot.
    ASSERT_EQ(F().progress.size(), 834u);
    EXPECT_EQ(F().progress.front(), std::make_pair(1, 834));
    EXPECT_EQ(F().progress.back(), std::make_pair(834, 834));
}

// Four hotspots would give twelve records. The stop at counter 5 ends the run after two points of
// the second hotspot with status 2, yet the five records made so far still go to the list and the
// summary is still written.
TEST_F(HotspotCheckDriver, CapacityStopPrintsTheSummary) {
    Spots(4);
    F().capacityFrom = 5;
    TheRunState().SaveResultsFlag = true;
    TheRunState().RunObjectCapacity = 2;
    EXPECT_EQ(Run(), 2);
    EXPECT_EQ(F().records.size(), 5u);
    EXPECT_EQ(F().summaries, 1);
    EXPECT_EQ(F().appends, std::vector<std::size_t>{5});
}

TEST_F(HotspotCheckDriver, TimeHistoryPointsNotChecked) {
    kd::DACHTC("FATIGUE CHECK", "TIME HISTORY");
    Spots(3);
    F().timeNotCheckedOrdinal = 2;
    ASSERT_EQ(Run(), 0) << et::Messages::Text();
    // Hotspot 2 loses all three records: its read-out points answer 2, and its own point is
    // dropped with them even though the routine answers 0 for it.
    ASSERT_EQ(F().records.size(), 6u);
    for (const UsagePoint& u : F().records) EXPECT_NE(u.hotspotOrdinal, 2);
    EXPECT_TRUE(TheHotspotTimeArrays().held);
}

// A file that cannot be opened gives an empty list, so the size comparisons in the test report it.
std::vector<std::string> FileLines(const std::string& name) {
    std::ifstream in(name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Counts lines that match in full, trailing blanks included.
std::size_t Count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

// Runs the same three hotspots under different dump switches and checks which files appear. Damage
// goes to .DMP, and stresses or ranges to .TMS; destination 3 adds a .csv beside the .TMS. Prefix
// X turns the name ABCDEFGH into XDBCDEFGH: X goes in front and D replaces the first letter.
TEST_F(HotspotCheckDriver, TimeHistoryDumpFiles) {
    struct Case {
        const char* what;
        const char* prefix;
        bool damage, stresses, ranges;
        std::int32_t destination;
        std::vector<std::string> files, absent;
    };
    const Case cases[] = {
        {"the damage dump", " ", true, false, false, 1, {"ABCDEFGH.DMP"}, {"ABCDEFGH.TMS"}},
        {"semicolons too", " ", false, true, false, 3, {"ABCDEFGH.TMS", "ABCDEFGH.csv"}, {"ABCDEFGH.DMP"}},
        {"the stress ranges alone", " ", false, false, true, 1, {"ABCDEFGH.TMS"}, {"ABCDEFGH.DMP"}},
        {"a prefix", "X", true, true, false, 1, {"XDBCDEFGH.DMP", "XDBCDEFGH.TMS"}, {"XDBCDEFGH.csv"}},
    };
    std::int32_t st = 0;
    kd::DACHTC("FATIGUE CHECK", "TIME HISTORY");
    kd::DADETC("DMP FIL PRFX", " ", " ", st);
    kd::DADETC("DMP FIL NAME", "ABCDEFGH", " ", st);
    kd::DADEIC("DUMP TIME STRESS ALL", 1, " ", st);
    kd::DADEIC("STRESS RANGE SORTED", 0, " ", st);
    kd::DADEIC("RAINFLOW NOF STEPS TIME", 4, " ", st);
    kd::DADEIC("PRINT DESTIN", 1, " ", st);
    Spots(3);
    for (const Case& c : cases) {
        // Clears both sets of names first, because a file left by an earlier case would satisfy an
        // existence check or break an absence check.
        for (const char* base : {"ABCDEFGH", "XDBCDEFGH"})
            for (const char* extension : {".DMP", ".TMS", ".csv"})
                std::filesystem::remove(temp.Path() / (std::string(base) + extension));
        F() = {};
        HotspotWalkReset();
        kd::DACHTC("DMP FIL PRFX", c.prefix);
        kd::DACHIC("PRINT DESTIN", c.destination);
        DumpOptions& d = TheRunState().Dump;
        d.Set(kDumpTimeDamage, c.damage);
        d.Set(kDumpTimeStresses, c.stresses);
        d.Set(kDumpTimeRanges, c.ranges);
        ASSERT_EQ(Run(), 0) << c.what << et::Messages::Text();
        EXPECT_EQ(F().records.size(), 9u) << c.what;
        for (const std::string& f : c.files) EXPECT_TRUE(std::filesystem::exists(temp.Path() / f)) << c.what << f;
        for (const std::string& f : c.absent) EXPECT_FALSE(std::filesystem::exists(temp.Path() / f)) << c.what << f;
        if (c.destination == 3) {
            const std::vector<std::string> tms = FileLines((temp.Path() / "ABCDEFGH.TMS").string());
            const std::vector<std::string> csv = FileLines((temp.Path() / "ABCDEFGH.csv").string());
            ASSERT_EQ(csv.size(), tms.size());
            for (std::size_t l = 0; l < csv.size(); ++l) {
                std::string blanks = csv[l];
                // With the semicolons turned into blanks, a .csv line must equal its .TMS line up
                // to trailing blanks, so the columns sit at the same positions in both files.
                std::ranges::replace(blanks, ';', ' ');
                EXPECT_EQ(support::TrimBlankRight(blanks), support::TrimBlankRight(tms[l])) << l;
            }
            // Makes sure the .csv really has separators; a plain copy of the .TMS would pass the
            // loop above.
            EXPECT_NE(csv.back().find(';'), std::string::npos);
        }
    }
    // Three hotspots: one heading, the damage of every point, a blank line between the blocks.
    const std::vector<std::string> dmp = FileLines((temp.Path() / "XDBCDEFGH.DMP").string());
    EXPECT_EQ(Count(dmp, "KALBRO TIME HISTORY FATIGUE"), 1u);
    EXPECT_EQ(Count(dmp, "Time history data: Case XDBCDEFGH"), 1u);
    EXPECT_EQ(Count(dmp, "All Fatigue Points Damage:"), 3u);
    // The heading takes indexes 0 to 6 and the first block 7 to 13. The blocks of the second and
    // third hotspot start at 14 and 22 and are one line longer because of the separating blank
    // line.
    ASSERT_EQ(dmp.size(), 7u + 7u + 8u + 8u);
    EXPECT_EQ(dmp[6], "   4       0.0       0.0        0.0        0.0       0.0");
    EXPECT_EQ(dmp[14], "");
    EXPECT_EQ(dmp[15], "");
    // The numbers come from TimeHistory: 0.0625 * 1 + 1 = 1.0625 with 100 cycles for selector 1 of
    // the first hotspot, up to 0.0625 * 3 + 3 = 3.1875 with 300 cycles on the last line.
    EXPECT_EQ(dmp[11], "Hots  HS1     1.0625000E+00   100         PLAIN");
    EXPECT_EQ(dmp[12], "t1/2  HS1     1.1250000E+00   200         PLAIN");
    EXPECT_EQ(dmp[13], "t3/2  HS1     1.1875000E+00   300         PLAIN");
    EXPECT_EQ(dmp[29], "t3/2  HS3     3.1875000E+00   300         PLAIN");
    // The series files: the same lines, with blanks and with semicolons; four steps of one load
    // case per hotspot.
    const std::vector<std::string> tms = FileLines((temp.Path() / "XDBCDEFGH.TMS").string());
    EXPECT_EQ(Count(tms, "KALBRO TIME HISTORY FATIGUE"), 1u);
    EXPECT_EQ(Count(tms, "Stress data values of current analysis:"), 3u);
    // Seven heading lines, then six lines of block text and four steps for each hotspot, 37 in
    // all.
    EXPECT_EQ(tms.size(), 7u + 3u * (6u + 4u));
}

// Each case breaks one thing and expects status 1 without a summary, unlike the capacity stop,
// which returns 2 and does write one.
TEST_F(HotspotCheckDriver, FailuresEndTheRun) {
    struct Case {
        const char* what;
        int setup;  // 0 material, 1 work arrays, 2 no time routine, 3 not finite, 4 missing element,
                    // 5 a dump file in use
        std::string message;
    };
    const Case cases[] = {
        {"a missing material", 0, ""},
        {"work arrays of the points", 1, ""},
        {"a time-history run without its routine", 2,
         "The time-history check of hotspots is not available in this version"},
        {"a damage that is not finite", 3, "Fatigue damage of element"},
        {"an element not in the model", 4, "element      404 is not in the model."},
        {"a dump file in use", 5, "Error when opening XDBCDEFGH.DMP, Ensure that the file is not in use"},
    };
    constexpr int kOtherUnit = 44;
    std::int32_t st = 0;
    kd::DADETC("DMP FIL PRFX", "X", " ", st);
    kd::DADETC("DMP FIL NAME", "ABCDEFGH", " ", st);
    for (const Case& c : cases) {
        F() = {};
        HotspotWalkReset();
        et::Messages::Clear();
        // Two of the cases switch to a time history, so the kind of check is set back before each
        // one.
        kd::DACHTC("FATIGUE CHECK", "STOCHASTIC");
        HotspotDriverServices s = FakeServices();
        const std::vector<std::int32_t> hots = Spots(2);
        switch (c.setup) {
            case 0:
                // Member returns the record number, which is what the Material fake compares with;
                // the hotspot uses this member for all its points.
                F().materialFailing = Member("EXTRA", 24);
                Hotspot("HSX", "ACTIVE", Text("MEM.NAM", F().materialFailing, 8), "EXTRA", "EXTRA");
                break;
            case 1:
                F().allocateFailing = 2;
                break;
            case 2:
                kd::DACHTC("FATIGUE CHECK", "TIME HISTORY");
                s.timeHistory = nullptr;
                break;
            case 3:
                F().damage = std::numeric_limits<float>::infinity();
                break;
            case 4:
                // Written in the right-justified form that Name produces; no member with that
                // number is added.
                Hotspot("HSX", "ACTIVE", "     404", "     404", "     404");
                break;
            default: {
                kd::DACHTC("FATIGUE CHECK", "TIME HISTORY");
                TheRunState().Dump.Set(kDumpTimeDamage, true);
                int held = 0;
                // The test opens the dump file under its own unit first, so the driver finds it in
                // use when it tries to open it.
                support::UTOPFM(kOtherUnit, "", "XDBCDEFGH", ".DMP", "NEW", held);
                ASSERT_EQ(held, 0);
            }
        }
        // Installed after the switch, because one case changes the local copy of the services.
        SetHotspotDriverServices(s);
        EXPECT_EQ(Run(), 1) << c.what;
        EXPECT_EQ(F().summaries, 0) << c.what;
        // The dump file is opened before any point is checked, so there are no records. The unit
        // is closed and the global dump switch cleared so that neither outlasts this case.
        if (c.setup == 5) {
            EXPECT_TRUE(F().records.empty());
            int closed = 0;
            support::UTCLSU(kOtherUnit, closed);
            TheRunState().Dump.Set(kDumpTimeDamage, false);
        }
        // An empty text means that only the status is checked; the fakes behind those cases report
        // a status and write no message.
        if (!c.message.empty()) {
            const std::string text = et::Messages::Text();
            EXPECT_NE(text.find(c.message), std::string::npos) << c.what << text;
        }
        std::int32_t table = 0;
        Field("HOT.NME", table);
        // Deletes this case's hotspots, since a leftover HSX would make the following cases fail
        // for the wrong reason.
        for (std::int32_t r : RecordsOf("HOT.NME")) {
            std::int32_t st = 0;
            kd::DSRECD(table, r, st);
        }
        (void)hots;
    }
}

}  // namespace
}  // namespace kalbro::fatigue::test
