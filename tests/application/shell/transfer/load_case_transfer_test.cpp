/*
 * Writes small results files with chosen load cases, transfers them with the same command a user
 * gives, and checks what becomes of the cases: RES records, direction records, a loadset, settings
 * and the in-memory application state. File builders supply a sound file or one with a single
 * thing changed; Connect writes and opens it, the command runs, and the helpers read the records
 * back by key. Limits that are exceeded let the transfer stand without a fatigue check, while
 * damaged data or a failing step must undo it completely. The record helpers work in the current
 * directory, which Records and RifLoadset set to 1 and leave there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <unistd.h>
#include <vector>

#include "application/shell/application_start.h"
#include "application/shell/transfer/load_case_transfer.h"
#include "application/shell/model_initiation.h"
#include "application/shell/registration.h"
#include "application/shell/transfer/results_file_command.h"
#include "application/shell/transfer/wave_direction_transfer.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/environment_defaults.h"
#include "fatigue/results/application_state.h"
#include "fatigue/geometry/elements/geometry_services.h"
#include "support/messages/support_services.h"
#include "ui/buffers/exchange_binding.h"
#include "ui/buffers/exchange_buffer.h"

#include "application/shell/load_case_fixture.h"
#include "application/shell/new_model_fixture.h"

namespace kalbro::application {
namespace {

using database::JGET;
using database::JNOADR;
using fixture::ResultsFile;
using fixture::Wave;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kRight = kPi / 2.0f;
// Degrees divided by 57.295776 degrees per radian: 0.005 degrees is about 0.0000873 radians.
constexpr float kFiveThousandthDegree = 0.005f / 57.295776f;

const char* g_failAt = nullptr;
// The null test must come first, because comparing a string_view with a null pointer is undefined.
// The comparison is by content, so the names given to the tests must be spelled as the transfer
// passes them.
int FailAt(std::string_view step) { return g_failAt != nullptr && step == g_failAt ? 1 : 0; }

std::int32_t IntegerSetting(std::string_view key) {
    // A start value that no test here expects, so a key that is not found cannot pass for a
    // setting of 0.
    std::int32_t v = -99;
    database::DAGEIC(key, v);
    return v;
}
float RealSetting(const char* key) {
    float v = -99.0f;
    database::DAGERC(key, v);
    return v;
}

struct TableField {
    std::int32_t table = 0, id = 0;
};
// Looks the field up in the current directory and does not report the status. A field that is not
// found can be told by the table number, which Records tests.
TableField F(const char* name) {
    TableField f;
    std::int32_t kind = 0, st = 0;
    database::DSIDNM(name, f.table, f.id, kind, st);
    return f;
}

// Records of a table of the common directory.
std::int32_t Records(const char* field) {
    std::int32_t st = 0;
    // Selects directory 1 and leaves it selected. The lookups by F, ResByInternal and WaveRecord
    // that follow in the tests depend on this, as the transfer itself ends in directory 2.
    database::SETDIR(1, st);
    const TableField f = F(field);
    if (f.table <= 0) return -1;
    std::int32_t n = 0;
    database::DSNREC(f.table, n);
    return n;
}

std::vector<std::int32_t> OpenDirectories() {
    std::vector<std::int32_t> open;
    std::array<char, 80> name{};
    for (std::int32_t slot = 1; slot <= 256; ++slot) {
        std::int32_t u = 0, d = 0;
        database::DSDIRN(slot, u, d, name);
        if (u == 9 && d > 0) open.push_back(d);
    }
    // Sorted so that comparisons do not depend on the slot order and back() is the highest
    // directory number.
    std::sort(open.begin(), open.end());
    return open;
}

// Asks for the stored length first, sizes the buffer to it and then trims the result to the
// entries really read. Vector comparison includes the size, so a record with too many or too few
// entries fails a test even when the leading values agree.
std::vector<std::int32_t> IntArray(const char* field, std::int32_t record) {
    const TableField f = F(field);
    std::int32_t n1 = 0, n2 = 0, l1 = 0, l2 = 0;
    database::DSFLDL(f.table, record, f.id, n1, n2, l1, l2);
    std::vector<std::int32_t> v(static_cast<std::size_t>(std::max(n1, 0)));
    std::int32_t got = 0;
    if (!v.empty()) database::DSIAR1(JGET, f.table, record, f.id, v, n1, got);
    v.resize(static_cast<std::size_t>(std::clamp(got, 0, n1)));
    return v;
}
// The same steps as IntArray for real fields. The length comes from the record, so FWD.OMG returns
// 2n values for n frequencies.
std::vector<float> RealArray(const char* field, std::int32_t record) {
    const TableField f = F(field);
    std::int32_t n1 = 0, n2 = 0, l1 = 0, l2 = 0;
    database::DSFLDL(f.table, record, f.id, n1, n2, l1, l2);
    std::vector<float> v(static_cast<std::size_t>(std::max(n1, 0)));
    std::int32_t got = 0;
    if (!v.empty()) database::DSRAR1(JGET, f.table, record, f.id, v, n1, got);
    v.resize(static_cast<std::size_t>(std::clamp(got, 0, n1)));
    return v;
}

// The loadset name of the only RIF record.
std::string RifLoadset() {
    std::int32_t st = 0;
    database::SETDIR(1, st);
    const TableField f = F("RIF.LSN");
    std::int32_t record = JNOADR;
    // Stepping forward from JNOADR gives the first record, here the only one. With no record the
    // address stays JNOADR and a text is returned that no stored name is compared with.
    database::DSADAD(f.table, database::JALLNX, record);
    if (record == JNOADR) return "<none>";
    std::string text(16, ' ');
    std::int32_t len = 16;
    database::DSCHR1(JGET, f.table, record, f.id, text, len);
    return text;
}

// Turns a case number of the file into the address of its RES record. Direction records and
// combinations refer to cases by address, so expected values have to be built with this; an
// unknown case gives JNOADR.
std::int32_t ResByInternal(std::int32_t irs) {
    const TableField f = F("RES.IRS");
    std::int32_t ix = 0, record = JNOADR;
    database::DSKEYI(f.table, f.id, irs, ix, record);
    return record;
}
// Finds a direction record by its integer key. The two keys used here, 36000 for 0 degrees and
// 45000 for 90, differ by 100 per degree, so 0.005 degrees is half a key step.
std::int32_t WaveRecord(const char* keyField, std::int32_t key) {
    const TableField f = F(keyField);
    std::int32_t ix = 0, record = JNOADR;
    database::DSKEYI(f.table, f.id, key, ix, record);
    return record;
}

// The two directions of three complex frequencies, written out of frequency order, one case
// 0.005 degrees off its direction, a real case at a third direction, a combination of cases 1
// and 2, and a WDRESREF record that gives case 5 its own code 4 value.
ResultsFile StochasticFile() {
    ResultsFile f;
    // By direction and ascending frequency the cases come out as 2, 3, 1 at 0 degrees and 6, 4, 5
    // at 90. Case 7 is not complex and makes no third direction, so two directions with three
    // frequencies remain.
    f.cases = {Wave(1, 0.0f, 0.9f),
               Wave(2, 0.0f, 0.3f),
               Wave(3, 0.0f, 0.6f),
               Wave(4, kRight, 0.6f),
               Wave(5, kRight + kFiveThousandthDegree, 0.9f),
               Wave(6, kRight, 0.3f),
               Wave(7, kPi / 4.0f, 0.5f, 0)};
    // A combination needs two entries with the same number: a result case, which makes it the
    // eighth load case, and the list below with its basic cases 1 and 2 and their factors 1.0 and
    // 0.5.
    fixture::ResultCase combination;
    combination.irs = 8;
    combination.ers = 8;
    combination.cal = 100;
    f.cases.push_back(combination);
    f.combinations = {{8, {{1, 1.0f, 0.0f}, {2, 0.5f, 90.0f}}, -1}};
    f.wdresref = {{5, {{4, 1, 0.77f}}, -1}};
    f.texts = {{4, "head90", "Beam sea, first frequency"}};
    return f;
}

// One direction with a time series of 40 real steps, half a second apart.
ResultsFile TimeHistoryFile() {
    ResultsFile f;
    // Counting from 1 puts the first step at 0.5 and the last at 40 * 0.5 = 20 seconds, the end
    // time expected in the direction record.
    for (int k = 1; k <= 40; ++k) {
        fixture::ResultCase c;
        c.irs = k;
        c.ers = k;
        c.cpx = 0;
        c.attributes = {{5, 1, 0.0f}, {2, 1, 0.5f * static_cast<float>(k)}};
        f.cases.push_back(c);
    }
    return f;
}

class LoadCaseTransfer : public NewModelTest {
protected:
    void SetUp() override {
        StartServices("loadcases", &StoreTwoCheckPositions);
        // A test that stops on a failed assertion can leave a step name set, so it is cleared
        // before the hook is installed and the model made.
        g_failAt = nullptr;
        SetTransferFailureHook(&FailAt);
        ASSERT_NO_FATAL_FAILURE(InitiateNewModel("LOADS"));
    }
    void TearDown() override {
        // The hook is set outside the fixture object and would stay active for later tests. The
        // base TearDown has to be called explicitly, since this one overrides it.
        SetTransferFailureHook(nullptr);
        NewModelTest::TearDown();
    }
    // Writes the file, connects it and fills the transfer dialog.
    void Connect(const ResultsFile& file) {
        ASSERT_EQ(fixture::Write("CASES", file), 0);
        ASSERT_NO_FATAL_FAILURE(OpenResultsFile("CASES", "VQN Direct Access"));
        ASSERT_NO_FATAL_FAILURE(PickTheSuperelement("MODEL", "Wave cases"));
        // Taken after the file is opened and before the command, because the transfer rewrites
        // this name. ExpectUntouched compares with it after a failure.
        rifLoadset_ = RifLoadset();
        Shown().clear();
    }
    // The lines appear, in this order.
    static void ExpectInOrder(const std::vector<std::string>& lines) {
        std::size_t at = 0;
        for (const std::string& line : lines) {
            const std::size_t found = Find(line, at);
            ASSERT_NE(found, std::string::npos) << "missing or out of order: \"" << line << "\"";
            // The next search starts one line further on, so one shown line cannot satisfy two
            // expected ones. Other lines may stand in between.
            at = found + 1;
        }
    }
    // The model as a failed command must leave it: no superelement, no records of the
    // transfer in the common directory, the settings of a new model and no directory but 1.
    void ExpectUntouched() const {
        // The loadset name in the RIF record is written early in the transfer, so a failure at a
        // later step has to restore it.
        EXPECT_EQ(RifLoadset(), rifLoadset_);
        EXPECT_EQ(Setting("SUPERELEMENT"), "$NONE");
        EXPECT_EQ(Setting("LOADSET"), "$NONE");
        EXPECT_EQ(Setting("FATIGUE CHECK"), "AUTO");
        EXPECT_EQ(IntegerSetting("TIME HISTORY LOAD CASES"), 0);
        // The time-step count and the rainflow step exponent are two settings.
        EXPECT_EQ(IntegerSetting(environment::kTimeHistoryStepsKey), 0);
        EXPECT_EQ(IntegerSetting("RAINFLOW NOF STEPS"), 14);
        EXPECT_EQ(IntegerSetting("RAINFLOW OPTION"), 0);
        EXPECT_FLOAT_EQ(RealSetting("RAINFLOW TIME STEPS"), 0.2f);
        // The one record is the common directory's own. The counts of 0 below, unlike -1, also say
        // that the tables themselves still exist.
        EXPECT_EQ(Records("SUP.NAM"), 1);
        EXPECT_EQ(Records("RES.NAM"), 0);
        EXPECT_EQ(Records("LST.NAM"), 0);
        EXPECT_EQ(Records("FWD.DIR"), 0);
        EXPECT_EQ(Records("DWD.DIR"), 0);
        EXPECT_EQ(OpenDirectories(), std::vector<std::int32_t>{1});
        // The undo has to cover the state in memory as well as the database, or a later command
        // would work with directions that are no longer stored.
        EXPECT_EQ(fatigue::TheApplicationState().waveDirections, 0);
        EXPECT_EQ(fatigue::TheApplicationState().timeSeriesCount, 0);
        std::int32_t current = 0;
        database::GETDIR(current);
        EXPECT_EQ(current, 1);
    }
    std::string rifLoadset_;
};

TEST_F(LoadCaseTransfer, StochasticCasesBecomeResRecordsTwoDirectionsAndALoadset) {
    Connect(StochasticFile());
    ASSERT_EQ(Command("Fil+Tra+Acc"), 0);
    ExpectInOrder({"Transfer of Superelement Geometry Completed", "Your current superelement is......... : MODEL",
                   "Transferring Loadcases............... : Please wait", "Number of Loadcases Transferred...... : 8",
                   "Number of wave directions found ..... : 2", "Maximum number of wave directions ... : 36",
                   "Number of wave frequencies found .... : 3", "Maximum number of wave frequencies .. : 360",
                   "Fatigue check type is set to ........ : STOCHASTIC",
                   "Your current loadset is.............. : NONE"});
    // The line about mode shapes is left out when there are none, not shown with a count of 0.
    EXPECT_EQ(Find("Number of Modeshapes Transferred..... : 0"), std::string::npos);
    EXPECT_EQ(Setting("FATIGUE CHECK"), "STOCHASTIC");
    EXPECT_EQ(Setting("LOADSET"), "NONE");
    EXPECT_EQ(IntegerSetting("TIME HISTORY LOAD CASES"), 0);
    EXPECT_EQ(IntegerSetting(environment::kTimeHistoryStepsKey), 0);
    // A stochastic transfer leaves the step exponent alone.
    EXPECT_EQ(IntegerSetting("RAINFLOW NOF STEPS"), 14);
    EXPECT_EQ(std::string(LastLoadCaseAppState()), "AUTO");

    EXPECT_EQ(Records("RES.NAM"), 8);
    EXPECT_EQ(Records("FWD.DIR"), 2);
    EXPECT_EQ(Records("DWD.DIR"), 0);
    ASSERT_EQ(Records("LST.NAM"), 1);

    // Code 7 gains the reserved code 4 entry with its identifier and value.
    const std::int32_t first = ResByInternal(1);
    ASSERT_NE(first, JNOADR);
    // Case 1 has direction 0.0 under code 5 and frequency 0.9 under code 7. The added code 4 entry
    // comes last and starts with the value of code 7, hence 0.9 twice in RES.REF.
    EXPECT_EQ(IntArray("RES.ATR", first), (std::vector<std::int32_t>{5, 7, 4}));
    EXPECT_EQ(IntArray("RES.IDR", first), (std::vector<std::int32_t>{1, 1, 1}));
    EXPECT_EQ(RealArray("RES.REF", first), (std::vector<float>{0.0f, 0.9f, 0.9f}));
    const TableField nam = F("RES.NAM");
    std::string name(8, ' ');
    std::int32_t len = 8;
    database::DSCHR1(JGET, nam.table, first, nam.id, name, len);
    // A case without a name in the file is named by its number, right-adjusted in eight
    // characters.
    EXPECT_EQ(name, "       1");
    // A TDRESREF name is right-adjusted as it is; its text is kept.
    const TableField txt = F("RES.TXT");
    std::string caseText(72, ' ');
    len = 8;
    database::DSCHR1(JGET, nam.table, ResByInternal(4), nam.id, name, len);
    EXPECT_EQ(name, "  head90");
    // The length has to follow the buffer, 8 for the name and 72 for the text, and so is set
    // before the reads that change from one to the other.
    len = 72;
    database::DSCHR1(JGET, txt.table, ResByInternal(4), txt.id, caseText, len);
    EXPECT_EQ(caseText.substr(0, 26), "Beam sea, first frequency ");
    len = 72;
    database::DSCHR1(JGET, txt.table, first, txt.id, caseText, len);
    EXPECT_EQ(caseText.substr(0, 5), "NONE ");
    // WDRESREF replaced case 5's reserved entry.
    EXPECT_EQ(RealArray("RES.REF", ResByInternal(5)).back(), 0.77f);

    // The combination names its basic cases by their RES addresses.
    const std::int32_t combined = ResByInternal(8);
    const TableField cnb = F("RES.CNB"), cnm = F("RES.CNM"), cfc = F("RES.CFC");
    std::int32_t basics = 0;
    database::DSINT1(JGET, cnb.table, combined, cnb.id, basics);
    EXPECT_EQ(basics, 2);
    std::vector<std::int32_t> names(2, 0);
    std::int32_t n = 2;
    database::DEDYIA(JGET, cnm.table, combined, cnm.id, 1, n, names);
    // Both arrays keep the order of the file, so the factor at an index belongs to the case at the
    // same index: 1.0 to case 1 and 0.5 to case 2.
    EXPECT_EQ(names, (std::vector<std::int32_t>{ResByInternal(1), ResByInternal(2)}));
    std::vector<float> factors(2, 0.0f);
    n = 2;
    database::DEDYAR(JGET, cfc.table, combined, cfc.id, 1, n, factors);
    EXPECT_EQ(factors, (std::vector<float>{1.0f, 0.5f}));

    // The keys: 0 degrees 36000, 90 degrees 45000 (the case 0.005 degrees off is merged).
    const std::int32_t east = WaveRecord("FWD.DIR", 36000), north = WaveRecord("FWD.DIR", 45000);
    ASSERT_NE(east, JNOADR);
    ASSERT_NE(north, JNOADR);
    // OMG holds the n frequencies ascending, then the n code 4 values; RES the cases in that order.
    EXPECT_EQ(RealArray("FWD.OMG", east), (std::vector<float>{0.3f, 0.6f, 0.9f, 0.3f, 0.6f, 0.9f}));
    EXPECT_EQ(IntArray("FWD.RES", east), (std::vector<std::int32_t>{ResByInternal(2), ResByInternal(3), first}));
    // Case 5 keeps its place by frequency: 0.9 is third in the first half, and its own value 0.77
    // is third in the second half. The two halves and FWD.RES must be read with the same index.
    EXPECT_EQ(RealArray("FWD.OMG", north), (std::vector<float>{0.3f, 0.6f, 0.9f, 0.3f, 0.6f, 0.77f}));
    EXPECT_EQ(IntArray("FWD.RES", north),
              (std::vector<std::int32_t>{ResByInternal(6), ResByInternal(4), ResByInternal(5)}));

    // The loadset lists every case; the RIF record names the loadset.
    const TableField lst = F("LST.REC");
    std::int32_t lstRecord = JNOADR;
    database::DSADAD(lst.table, database::JALLNX, lstRecord);
    std::int32_t cases = 0;
    database::DEDYNE(lst.table, lstRecord, lst.id, cases);
    // The loadset also holds the real case 7 and combination 8, which appear in no direction
    // record: six cases in the directions, eight here.
    EXPECT_EQ(cases, 8);
    EXPECT_EQ(RifLoadset(), "NONE            ");

    const fatigue::ApplicationState& app = fatigue::TheApplicationState();
    EXPECT_TRUE(app.wdresref);
    EXPECT_EQ(app.waveDirections, 2);
    EXPECT_EQ(app.waveFrequencies, 3);
    EXPECT_EQ(app.frequencies, (std::vector<float>{0.3f, 0.6f, 0.9f}));
    // The second angle is that of the cases at exactly 90 degrees; the merged case 5 does not
    // shift it.
    EXPECT_EQ(app.directionAngles, (std::vector<float>{0.0f, kRight}));
    EXPECT_TRUE(app.codeFourDiffers);
    // The cases lie direction after direction, three frequencies each, so index 3 is the first one
    // at 90 degrees, case 6 with frequency 0.3.
    EXPECT_EQ(app.resultCases[3], ResByInternal(6));
    EXPECT_FLOAT_EQ(fatigue::ApplicationUnitsState().third, 0.001f);
}

TEST_F(LoadCaseTransfer, FortyTimeStepsMakeATimeHistoryTransfer) {
    Connect(TimeHistoryFile());
    ASSERT_EQ(Command("Fil+Tra+Acc"), 0);
    ExpectInOrder({"Number of Loadcases Transferred...... : 40", "Number of wave directions found ..... : 1",
                   "Maximum number of wave directions ... : 36", "Number of time series found ......... :     1",
                   "Time steps of longest time series ....:    40",
                   "Fatigue check type is set to ........ : TIME HISTORY",
                   "Your current loadset is.............. : NONE"});
    EXPECT_EQ(Setting("FATIGUE CHECK"), "TIME HISTORY");
    // A time-history transfer writes its step count into both.
    EXPECT_EQ(IntegerSetting(environment::kTimeHistoryStepsKey), 40);
    EXPECT_EQ(IntegerSetting("RAINFLOW NOF STEPS"), 40);
    EXPECT_EQ(IntegerSetting("TIME HISTORY LOAD CASES"), 1);
    EXPECT_EQ(IntegerSetting("RAINFLOW OPTION"), 1);
    EXPECT_FLOAT_EQ(RealSetting("RAINFLOW TIME STEPS"), 0.5f);
    EXPECT_EQ(IntegerSetting("DAMAGE FACTORS OPTION"), 0);
    EXPECT_EQ(IntegerSetting("FATIGUE TIME OPTION"), 1);
    EXPECT_EQ(std::string(LastLoadCaseAppState()), "TIMEH");
    EXPECT_EQ(Records("FWD.DIR"), 0);
    ASSERT_EQ(Records("DWD.DIR"), 1);
    const std::int32_t dwd = WaveRecord("DWD.DIR", 36000);
    ASSERT_NE(dwd, JNOADR);
    const std::vector<float> tim = RealArray("DWD.TIM", dwd);
    // Checked before indexing. The second entry is the end time, 40 steps of 0.5 = 20, and the
    // fourth is the number of steps.
    ASSERT_EQ(tim.size(), 15u);
    EXPECT_FLOAT_EQ(tim[0], 0.5f);
    EXPECT_FLOAT_EQ(tim[1], 20.0f);
    EXPECT_FLOAT_EQ(tim[2], 0.5f);
    EXPECT_FLOAT_EQ(tim[3], 40.0f);

    // No 36-step cap on a time series: every step has its case.
    const fatigue::ApplicationState& app = fatigue::TheApplicationState();
    EXPECT_EQ(app.timeSteps, 40);
    ASSERT_EQ(app.directionSteps.size(), 40u);
    // Steps are stored from index 0 while cases are numbered from 1, so step k is looked for at k
    // - 1.
    for (int k = 1; k <= 40; ++k) EXPECT_EQ(app.directionSteps[static_cast<std::size_t>(k - 1)], ResByInternal(k));
    ASSERT_EQ(app.timeSeriesTable.size(), 1u);
    EXPECT_FLOAT_EQ(app.timeSeriesTable[0][1], 20.0f);
}

TEST_F(LoadCaseTransfer, ThirtySevenDirectionsLeaveNoFatigueCheckButTheTransferStands) {
    ResultsFile f;
    // Directions 5 degrees apart, from 5 to 185, so none of them merge and the count is exactly
    // one above the limit of 36.
    for (int k = 1; k <= 37; ++k) f.cases.push_back(Wave(k, static_cast<float>(k) * 5.0f / 57.295776f, 0.5f));
    Connect(f);
    ASSERT_EQ(Command("Fil+Tra+Acc"), 0);
    ExpectInOrder({"Number of Loadcases Transferred...... : 37",
                   "Maximum number of wave directions exceeded ..... : 36", "You may NOT perform a fatigue analysis",
                   "Fatigue check type is set to ........ : NONE", "Your current loadset is.............. : NONE"});
    EXPECT_EQ(Find("Number of wave directions found ..... : 37"), std::string::npos);
    EXPECT_EQ(Setting("FATIGUE CHECK"), "NONE");
    EXPECT_EQ(Setting("SUPERELEMENT"), "MODEL");
    EXPECT_EQ(Records("RES.NAM"), 37);
    EXPECT_EQ(Records("LST.NAM"), 1);
    // Exceeding the limit leaves no direction records, not the first 36, while the load cases and
    // the loadset are kept and the command still returns 0.
    EXPECT_EQ(Records("FWD.DIR"), 0);
}

TEST_F(LoadCaseTransfer, WithoutAUnitsRecordTheUnitFactorsAreMinusOne) {
    ResultsFile f = StochasticFile();
    // The rest of the file is the one that gives a length factor of 0.001 when the record is
    // present, so -1 here is due to the missing record alone.
    f.units = false;
    Connect(f);
    ASSERT_EQ(Command("Fil+Tra+Acc"), 0);
    EXPECT_FLOAT_EQ(fatigue::ApplicationUnitsState().third, -1.0f);
    EXPECT_FLOAT_EQ(fatigue::ApplicationUnitsState().fourth, -1.0f);
}

TEST_F(LoadCaseTransfer, AFileWithoutResultCasesStoresAnEmptyLoadset) {
    Connect(ResultsFile{});
    // Having no result cases is not an error: the superelement is transferred and a loadset record
    // is written without any RES records.
    ASSERT_EQ(Command("Fil+Tra+Acc"), 0);
    ExpectInOrder({"No RDRESREF cards found on the interface file.", "No results exists in database",
                   "You may NOT perform a fatigue analysis", "Fatigue check type is set to ........ : NONE",
                   "Your current loadset is.............. : NONE"});
    EXPECT_EQ(Records("LST.NAM"), 1);
    EXPECT_EQ(Records("RES.NAM"), 0);
}

TEST_F(LoadCaseTransfer, TheWaveDataReadBackWhenTheModelIsReopened) {
    Connect(StochasticFile());
    ASSERT_EQ(Command("Fil+Tra+Acc"), 0);
    std::string exitText = "Fil+Exit+Acc";
    int status = 0;
    KBEXIT(exitText, status);
    ASSERT_EQ(status, 0);
    // Clears the state in memory between closing and reopening, so the directions and frequencies
    // checked below can only have come from the stored model.
    fatigue::ApplicationStateReset();
    Shown().clear();
    int st = 0;
    // The dialog fields must be filled before the command line accepts them. Status Old makes it
    // reopen the model that was just closed.
    ui::XSPTXT("Prefix", " ", st);
    ui::XSPTXT("Model", "LOADS", st);
    ui::XSPALT("Status", "Old", st);
    ui::XSPTXT("Device", "DUMMY", st);
    std::string text = "Initiate+Acc";
    KBINIT(text, status);
    ASSERT_EQ(status, 0);
    EXPECT_NE(Find("Current Superelement is..... MODEL"), std::string::npos);
    EXPECT_NE(Find("Current Loadset is ......... NONE"), std::string::npos);
    EXPECT_EQ(Find("Reading OLD file. No Wave Data found. You may NOT perform a fatigue"), std::string::npos);
    const fatigue::ApplicationState& app = fatigue::TheApplicationState();
    EXPECT_EQ(app.waveDirections, 2);
    EXPECT_EQ(app.waveFrequencies, 3);
    EXPECT_EQ(app.frequencies, (std::vector<float>{0.3f, 0.6f, 0.9f}));
    EXPECT_EQ(app.directionAngles, (std::vector<float>{0.0f, kRight}));
    EXPECT_EQ(Records("RES.NAM"), 8);
    EXPECT_EQ(Setting("FATIGUE CHECK"), "STOCHASTIC");
    // Two directions of three frequencies make six entries. The first is case 2, the lowest
    // frequency at 0 degrees, so the order within a direction survives reopening too.
    ASSERT_EQ(app.resultCases.size(), 6u);
    EXPECT_EQ(app.resultCases[0], ResByInternal(2));
}

// A real case at a wave height and period.
fixture::ResultCase HeightCase(int irs, float direction, float height, float period) {
    fixture::ResultCase c;
    c.irs = irs;
    c.ers = irs;
    c.cpx = 0;
    c.attributes = {{5, 1, direction}, {6, 1, height}};
    // A period of 0 means that the case gets no period attribute at all, which the limit files
    // below use.
    if (period > 0.0f) c.attributes.push_back({21, 1, period});
    return c;
}

TEST_F(LoadCaseTransfer, WaveHeightsMakeADeterministicDirectionRecord) {
    ResultsFile f;
    // Heights out of order, two steps at 4 m (one 0.05 % off), a complex case that is skipped.
    f.cases = {HeightCase(1, 0.0f, 8.0f, 11.0f), HeightCase(2, 0.0f, 4.0f, 7.0f), HeightCase(3, 0.0f, 4.002f, 7.0f),
               HeightCase(4, 0.0f, 6.0f, 9.0f)};
    fixture::ResultCase complex = HeightCase(5, 0.0f, 5.0f, 8.0f);
    // The complex case counts as a load case, giving five with the four real ones, but its height
    // of 5 m must not appear in the direction record.
    complex.cpx = 1;
    f.cases.push_back(complex);
    // Counted as a mode shape and not as a load case: six cases in the file give 5 and 1 in the
    // lines shown.
    fixture::ResultCase mode;
    mode.irs = 6;
    mode.ers = 6;
    mode.cal = 1;
    mode.cpx = 0;
    f.cases.push_back(mode);
    Connect(f);
    // With periods the cases would count as frequency results: the type is chosen beforehand.
    database::DACHTC("FATIGUE CHECK", "DETERMINISTIC");
    ASSERT_EQ(Command("Fil+Tra+Acc"), 0);
    ExpectInOrder({"Number of Loadcases Transferred...... : 5", "Number of Modeshapes Transferred..... : 1",
                   "Number of wave directions found ..... : 1",
                   "Fatigue check type is set to ........ : DETERMINISTIC"});
    EXPECT_EQ(Setting("FATIGUE CHECK"), "DETERMINISTIC");
    ASSERT_EQ(Records("DWD.DIR"), 1);
    const std::int32_t dwd = WaveRecord("DWD.DIR", 36000);
    ASSERT_NE(dwd, JNOADR);
    // Heights are sorted ascending and 4.002 is merged into 4.0, so four cases give three heights.
    // The periods follow the same order.
    EXPECT_EQ(RealArray("DWD.HGT", dwd), (std::vector<float>{4.0f, 6.0f, 8.0f}));
    EXPECT_EQ(RealArray("DWD.PER", dwd), (std::vector<float>{7.0f, 9.0f, 11.0f}));
    EXPECT_EQ(RealArray("DWD.OCC", dwd), (std::vector<float>{1.0f, 1.0f, 1.0f}));
    // Number of cases per height. They divide DWD.RES into runs: the first two entries belong to 4
    // m, the next to 6 m and the last to 8 m, so their sum, 4, is the length of that list.
    EXPECT_EQ(IntArray("DWD.NST", dwd), (std::vector<std::int32_t>{2, 1, 1}));
    EXPECT_EQ(IntArray("DWD.RES", dwd),
              (std::vector<std::int32_t>{ResByInternal(2), ResByInternal(3), ResByInternal(4), ResByInternal(1)}));
    const TableField dis = F("DWD.DIS");
    std::string text(72, ' ');
    std::int32_t len = 72;
    database::DSCHR1(JGET, dis.table, dwd, dis.id, text, len);
    EXPECT_EQ(text.substr(0, 10), "PIECEWISE ");
}

// The limits per direction: each gives its lines, then no fatigue check is possible; the
// superelement and its loadset stay.
struct Limit {
    // Becomes the end of the test's name, so it must be unique within the table and made of
    // letters, digits and underscores, as GoogleTest requires.
    const char* what;
    ResultsFile (*make)();
    const char* line;
};

// Heights of 1 to 11 m, one more than the limit of 10, without periods.
ResultsFile ElevenHeights() {
    ResultsFile f;
    for (int k = 1; k <= 11; ++k) f.cases.push_back(HeightCase(k, 0.0f, static_cast<float>(k), 0.0f));
    return f;
}
// Equal heights merge into one, so the height limit is not touched and the 37 steps at that height
// exceed the limit of 36.
ResultsFile ThirtySevenStepsAtOneHeight() {
    ResultsFile f;
    for (int k = 1; k <= 37; ++k) f.cases.push_back(HeightCase(k, 0.0f, 3.0f, 0.0f));
    return f;
}
// Frequencies from 0.01 to 3.61 in one direction, one more than the limit of 360.
ResultsFile ThreeHundredSixtyOneFrequencies() {
    ResultsFile f;
    for (int k = 1; k <= 361; ++k) f.cases.push_back(Wave(k, 0.0f, 0.01f * static_cast<float>(k)));
    return f;
}
// Two frequencies at 0 degrees but only one at 90. No maximum is exceeded; the unequal counts
// alone rule out the fatigue check.
ResultsFile DirectionsOfUnequalFrequencies() {
    ResultsFile f;
    f.cases = {Wave(1, 0.0f, 0.3f), Wave(2, 0.0f, 0.6f), Wave(3, kRight, 0.3f)};
    return f;
}

// Takes over the whole set-up of the load case fixture and adds a table row as parameter, so a new
// limit needs only a builder and a row.
class WaveLimits : public LoadCaseTransfer, public ::testing::WithParamInterface<Limit> {};

TEST_P(WaveLimits, LeaveNoFatigueCheck) {
    Connect(GetParam().make());
    // Still 0: an exceeded limit is reported in the lines and in the check type, not as a failed
    // command.
    ASSERT_EQ(Command("Fil+Tra+Acc"), 0);
    ExpectInOrder({GetParam().line, "You may NOT perform a fatigue analysis",
                   "Fatigue check type is set to ........ : NONE", "Your current loadset is.............. : NONE"});
    EXPECT_EQ(Setting("FATIGUE CHECK"), "NONE");
    EXPECT_EQ(Setting("SUPERELEMENT"), "MODEL");
    EXPECT_EQ(Records("LST.NAM"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, WaveLimits,
                         ::testing::Values(Limit{"ElevenHeights", &ElevenHeights,
                                                 "Maximum number of wave heights is .............. : 10"},
                                           Limit{"ThirtySevenSteps", &ThirtySevenStepsAtOneHeight,
                                                 "Maximum number of steps is ..................... : 36"},
                                           Limit{"ThreeHundredSixtyOneFrequencies", &ThreeHundredSixtyOneFrequencies,
                                                 "Maximum number of wave frequencies is .......... : 360"},
                                           Limit{"UnequalFrequencies", &DirectionsOfUnequalFrequencies,
                                                 "Number of wave frequencies found .... : 2"}),
                         [](const ::testing::TestParamInfo<Limit>& info) { return std::string(info.param.what); });

// A direction record that exists already marks contradictory results: the lines are given
// without ending the program, the check type is left as it was and the status says damaged.
TEST_F(LoadCaseTransfer, ADirectionThatExistsAlreadyIsReportedAsDamagedResults) {
    Connect(StochasticFile());
    ASSERT_EQ(Command("Fil+Tra+Acc"), 0);
    // The transfer has set the type to STOCHASTIC. Putting another value there makes it visible if
    // the second run changes it.
    database::DACHTC("FATIGUE CHECK", "AUTO");
    Shown().clear();
    std::int32_t status = 0;
    // Called directly because a second transfer command would be refused before it got this far.
    // It meets the two direction records that the first transfer left.
    KBDIRL(status);
    EXPECT_EQ(status, kWaveDataDamaged);
    EXPECT_NE(Find("Wave direction 0.0 already exists"), std::string::npos);
    for (const std::string& line : Shown()) EXPECT_EQ(line.find("Program execution terminated."), std::string::npos);
    EXPECT_EQ(Setting("FATIGUE CHECK"), "AUTO");
    EXPECT_EQ(Records("FWD.DIR"), 2);
}

TEST_F(LoadCaseTransfer, ADirectionBeyondEveryKeyFailsTheTransferAndIsUndone) {
    ResultsFile f = StochasticFile();
    // The first attribute of case 1 is its direction, and the third number of an attribute is its
    // value. An angle of this size gives no key that fits a 32-bit integer.
    f.cases[0].attributes[0][2] = 1.0e20f;
    Connect(f);
    ASSERT_EQ(Command("Fil+Tra+Acc"), 1);
    // The load cases are already counted when the direction fails, so the undo has to remove
    // records that were written.
    ExpectInOrder({"Number of Loadcases Transferred...... : 8",
                   "The superelement is not transferred; the model is as before the command."});
    // Matches only the beginning and the end of the line, leaving the text between them open.
    const auto line = std::find_if(Shown().begin(), Shown().end(), [](const std::string& l) {
        return l.starts_with("Cannot establish wave direction") && l.ends_with("status -1");
    });
    EXPECT_NE(line, Shown().end());
    // The direction is treated as a failure and not like an exceeded limit, which would let the
    // transfer stand with the check type NONE.
    EXPECT_EQ(Find("Fatigue check type is set to ........ : NONE"), std::string::npos);
    ExpectUntouched();
}

// Damaged result reference records: each fails the transfer with the read-error lines and
// leaves the model as it was.
struct Damage {
    // The name of the test case, as in Limit. The builder damages one item of the stochastic file,
    // and the last field is the routine that the error line must name.
    const char* what;
    ResultsFile (*make)();
    const char* call;
};

ResultsFile AttributeCountBeyondRecord() {
    ResultsFile f = StochasticFile();
    // Case 3 carries two attributes, direction and frequency, but declares five, so a reader that
    // believed the count would run past the record.
    f.cases[2].declared = 5;
    return f;
}
ResultsFile NegativeAttributeCount() {
    ResultsFile f = StochasticFile();
    f.cases[1].declared = 0;
    f.cases[1].useCountWord = true;
    // Replaces the count word itself by a negative number, which would turn into a huge length if
    // it were used as an unsigned size.
    f.cases[1].countWord = -2.0f;
    return f;
}
ResultsFile CountBeyondThirtyTwoBits() {
    ResultsFile f = StochasticFile();
    f.cases[1].useCountWord = true;
    // Above 2147483647, the largest 32-bit integer. Converting such a float to an integer is
    // undefined in C++, so the range has to be tested on the float.
    f.cases[1].countWord = 1.0e10f;
    return f;
}
ResultsFile CountNotANumber() {
    ResultsFile f = StochasticFile();
    f.cases[4].useCountWord = true;
    // Comparisons of order with a NaN are false, so a test for too small or too large alone does
    // not catch it.
    f.cases[4].countWord = std::nanf("");
    return f;
}
ResultsFile AttributeValueNotANumber() {
    ResultsFile f = StochasticFile();
    // The count is right here and the frequency of case 4 is the NaN, so only a check of the
    // values themselves can find it.
    f.cases[3].attributes[1][2] = std::nanf("");
    return f;
}
ResultsFile CombinationOfMoreThan550() {
    ResultsFile f = StochasticFile();
    // One more than the 550 basic cases allowed, declared on a combination that lists two.
    f.combinations[0].declared = 551;
    return f;
}
ResultsFile WdresrefCountBeyondRecord() {
    ResultsFile f = StochasticFile();
    // The record for case 5 holds one value but declares three.
    f.wdresref[0].declared = 3;
    return f;
}

class DamagedResults : public LoadCaseTransfer, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedResults, FailTheTransferAndLeaveTheModelAsBefore) {
    Connect(GetParam().make());
    // The retry (which must fail the same way, not on a directory left defined) is made for
    // the first case only, to keep the run short.
    const int attempts = GetParam().make == &AttributeCountBeyondRecord ? 2 : 1;
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        // Emptied for each attempt, or the lines of the first would satisfy the checks of the
        // second.
        Shown().clear();
        ASSERT_EQ(Command("Fil+Tra+Acc"), 1) << "attempt " << attempt;
        // The load cases are read after the geometry, so at this point the superelement already
        // exists and must be taken back as well.
        ExpectInOrder({"Transferring Loadcases............... : Please wait",
                       "An error occurred during the reading of loadcases",
                       std::string("Routine KBCRES, Call to ") + GetParam().call + ", Status =    -1",
                       "The superelement is not transferred; the model is as before the command."});
        EXPECT_EQ(Find("Your current loadset is.............. : NONE"), std::string::npos);
        ExpectUntouched();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedResults,
                         ::testing::Values(Damage{"RdresrefCountBeyondRecord", &AttributeCountBeyondRecord, "GREC73"},
                                           Damage{"RdresrefNegativeCount", &NegativeAttributeCount, "GREC73"},
                                           Damage{"RdresrefCountBeyond32Bits", &CountBeyondThirtyTwoBits, "GREC73"},
                                           Damage{"RdresrefCountNotANumber", &CountNotANumber, "GREC73"},
                                           Damage{"RdresrefValueNotANumber", &AttributeValueNotANumber, "GREC73"},
                                           Damage{"RdrescmbOver550", &CombinationOfMoreThan550, "GRES73"},
                                           Damage{"WdresrefCountBeyondRecord", &WdresrefCountBeyondRecord, "GRES73"}),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.what); });

// A failure after the load cases, the loadset or the wave data were written undoes them all,
// the directories of the superelement included; the next try transfers in full.
class LateFailure : public LoadCaseTransfer, public ::testing::WithParamInterface<const char*> {};

TEST_P(LateFailure, IsUndoneAndARetryWorks) {
    // The time history also changes the rainflow settings and fills the time series table, so the
    // undo has more to restore than with the stochastic file.
    Connect(TimeHistoryFile());
    // FILE OPEN leaves the loadset name unset; the transfer writes "NONE" before the load cases.
    ASSERT_NE(rifLoadset_.substr(0, 4), "NONE");
    // Set after Connect, so that opening the file runs undisturbed and only the transfer meets the
    // failing step.
    g_failAt = GetParam();
    ASSERT_EQ(Command("Fil+Tra+Acc"), 1);
    EXPECT_NE(Find("The superelement is not transferred; the model is as before the command."), std::string::npos);
    ExpectUntouched();
    EXPECT_TRUE(fatigue::TheApplicationState().timeSeriesTable.empty());

    // The hook stays installed but returns 0 again, so the retry runs on the same model with the
    // same connected file.
    g_failAt = nullptr;
    Shown().clear();
    ASSERT_EQ(Command("Fil+Tra+Acc"), 0);
    EXPECT_EQ(Setting("SUPERELEMENT"), "MODEL");
    EXPECT_EQ(Setting("FATIGUE CHECK"), "TIME HISTORY");
    EXPECT_EQ(Records("RES.NAM"), 40);
    EXPECT_EQ(Records("LST.NAM"), 1);
    EXPECT_EQ(Records("DWD.DIR"), 1);
    EXPECT_EQ(Records("SUP.NAM"), 2);
    // Directory 2 and its 29 result directories.
    const std::vector<std::int32_t> open = OpenDirectories();
    // Directories 1 and 2 and the 29 for results make 31. As the highest number is also 31, the
    // numbers have no gaps: the failed try left no directory defined that the retry had to step
    // over.
    EXPECT_EQ(open.size(), 31u);
    EXPECT_EQ(open.back(), 31);
}

// The three steps fail one after the other along the transfer: with the load cases, then also the
// loadset, then also the wave data written.
INSTANTIATE_TEST_SUITE_P(Steps, LateFailure, ::testing::Values("KBCRES", "LSTADD", "KBDIRL"));

}  // namespace
}  // namespace kalbro::application
