// The conversion driver with its options set: field points, fluid pressures and velocities,
// free-surface records, current corrections, second-order references and readers.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "response_statistics/wamit/conversion_driver.h"
#include "response_statistics/wamit/panel_and_tank_readers.h"
#include "response_statistics/wamit/response_group_pointer_tables.h"
#include "response_statistics/wamit/scaling_and_matching.h"
#include "response_statistics/wamit/second_order_readers.h"
#include "interface_file/record_store.h"
#include "support/messages/file_open_close.h"
#include "support/unit_io.h"
#include "wamit_fixture.h"

namespace kalbro::response_statistics::wamit {
namespace {

using testing::BodyLine;
using testing::WamitTest;

// Runs the conversion driver on small WAMIT files written by the tests and compares the records it
// stores. A test calls References first, which opens the scratch store and fills the request's
// reference list, then writes result files, switches options on and calls Convert. Option entry k
// - 1 switches the file with number k, so options[3] stands for .4. Records are then fetched by
// group name and key. The reference numbers, the second-order references and the tank list are
// shared state that outlives a single conversion. Forces and pressures are expected times rho g,
// which is 1025 times 9.81.
constexpr float kRhoG = 10055.25F;

// Angular frequency in rad/s from a period in seconds: 10 s gives about 0.628. The period must not
// be zero.
float Omega(float period) { return 6.2831855F / period; }

// Writes the numbers with seven significant digits and a blank before each, which separates the
// columns. Whole numbers come out without a decimal point, so indices and periods can share one
// list of doubles.
std::string Line(std::initializer_list<double> values) {
    std::string s;
    char buf[40];
    for (double v : values) {
        std::snprintf(buf, sizeof buf, " %.7G", v);
        s += buf;
    }
    return s;
}

class Conversion : public WamitTest {
protected:
    // References from a .3 file of the headings and periods (one line per pair, mode 1).
    void References(const std::vector<double>& headings, const std::vector<double>& periods) {
        std::vector<std::string> lines;
        for (double p : periods)
            for (double h : headings) lines.push_back(BodyLine(p, h, 1, 1.0, 0.0));
        // The extension .ref keeps this file apart from a .3 file that a test may write for the
        // conversion itself.
        WriteRunFile(".ref", lines);
        OpenScratch();
        ASSERT_EQ(RSPTAB(), 0);
        int st = 0;
        support::UTOPEN(36, "", folder_ + "/RUN.ref", "", "OLD", "FORMATTED", st);
        ASSERT_EQ(st, 0);
        int count = 0;
        std::vector<ReferenceItem> list;
        // The tolerances are those the request starts with, so the headings and periods are told
        // apart here as they are later matched.
        ASSERT_EQ(RW1WDR(36, 0.005F, 0.001F, kMostReferences, count, list), 0);
        support::UTCLOS(36, st);
        request.referenceCount = count;
        request.references = list;
    }
    int Convert() { return RWCONV(request); }

    // Built when the fixture is constructed, before SetUp runs. Sixteen options is the length the
    // driver accepts, and all start switched off.
    ConversionRequest request = [this] {
        ConversionRequest q;
        q.prefix = folder_ + "/";
        q.name = "RUN";
        q.options.assign(16, 0);
        q.headingTolerance = 0.005F;
        q.frequencyTolerance = 0.001F;
        return q;
    }();
    void SetUp() override {
        WamitTest::SetUp();
        // Set again because the initializer took folder_ before the base SetUp ran; the prefix
        // must name the folder as it stands afterwards.
        request.prefix = folder_ + "/";
    }
};

// Fifteen entries is one too few. All options are on and neither references nor result files
// exist, so the length has to be checked first for this message to appear.
TEST_F(Conversion, AShortOptionArrayIsRefusedBeforeAnyFile) {
    request.options.assign(15, 1);
    EXPECT_EQ(Convert(), -1);
    EXPECT_TRUE(HasMessage("Array IOP does not have the required length"));
}

TEST_F(Conversion, FieldPointsPressuresAndVelocities) {
    References({0.0}, {10.0});
    // Ten points, the last three on the free surface.
    std::vector<std::string> fpt, six, vx, vy, vz;
    for (int p = 1; p <= 10; ++p) {
        // Point p lies at (p, 2p, -p), so a record's coordinates reveal which point it came from.
        fpt.push_back(Line({static_cast<double>(p), p * 1.0, p * 2.0, -p * 1.0}));
        six.push_back(Line({10.0, 0.0, static_cast<double>(p), 1.0, 0.0, 0.1 * p, -0.1 * p}));
        vx.push_back(Line({10.0, 0.0, static_cast<double>(p), 1.0, 0.0, 0.01 * p, 0.02 * p}));
        vy.push_back(Line({10.0, 0.0, static_cast<double>(p), 1.0, 0.0, 0.03 * p, 0.04 * p}));
        vz.push_back(Line({10.0, 0.0, static_cast<double>(p), 1.0, 0.0, 0.05 * p, 0.06 * p}));
    }
    WriteRunFile(".fpt", fpt);
    WriteRunFile(".6", six);
    WriteRunFile(".7x", vx);
    WriteRunFile(".7y", vy);
    WriteRunFile(".7z", vz);
    request.options[5] = 1;
    request.options[6] = 1;
    // Free-surface points are the last ones in the files: with 3 of 10, points 1 to 7 are fluid
    // points and 8 to 10 belong to the surface.
    request.freeSurfacePoints = 3;
    request.report = "R";
    ASSERT_EQ(Convert(), 0) << ::testing::PrintToString(Messages());
    EXPECT_TRUE(HasMessage("and WAMIT file containing coordinates:"));
    EXPECT_TRUE(HasMessage("Now reading results from WAMIT files:"));
    // The conversion changes the request: 3 went in and the total of 10 points comes back. Set
    // this field again before converting with the same request.
    EXPECT_EQ(request.freeSurfacePoints, 10);

    EXPECT_EQ(RecordCount("WFKPOINT"), 7);
    // The record opens with its own length in words, 5, followed by the point number and the three
    // coordinates.
    EXPECT_EQ(Record("WFKPOINT", {7}), (std::vector<float>{5, 7, 7, 14, -7}));
    EXPECT_TRUE(Record("WFKPOINT", {8}).empty());

    // The key is reference 1, point 4. Four leading words are followed by a pressure pair and
    // three velocity pairs, 12 words in all.
    const std::vector<float> kn = Record("WFLUIDKN", {1, 4});
    ASSERT_EQ(kn.size(), 12U);
    EXPECT_FLOAT_EQ(kn[4], 0.4F * kRhoG);
    EXPECT_FLOAT_EQ(kn[5], -0.4F * kRhoG);
    const float fv = 9.81F / Omega(10.0F);  // velocity factor g zeta / (omega L)
    // Velocity pairs hold the file's imaginary part first and its real part second, the reverse of
    // the pressure pair. For point 4 the .7x line gives 0.04 and 0.08, so 0.08 comes first.
    EXPECT_NEAR(kn[6], 0.08F * fv, 1e-5) << "x: imaginary first";
    EXPECT_NEAR(kn[7], 0.04F * fv, 1e-5);
    EXPECT_NEAR(kn[9], 0.12F * fv, 1e-5);
    EXPECT_NEAR(kn[11], 0.20F * fv, 1e-5);
    EXPECT_TRUE(Record("WFLUIDKN", {1, 8}).empty()) << "free-surface points have no fluid record";

    const std::vector<float> surface = Record("WSURFACE", {1, 1});
    // Eight leading words, then three words per point: local number, real part, imaginary part.
    // Point 8 of the file becomes local point 1, with the elevation 0.1 * 8 = 0.8.
    ASSERT_EQ(surface.size(), static_cast<std::size_t>(3 * 3 + 8));
    EXPECT_EQ(surface[3], 3.0F) << "part 1 carries the free-surface count";
    EXPECT_EQ(surface[8], 1.0F) << "local point number";
    EXPECT_FLOAT_EQ(surface[9], 0.8F) << "an elevation: factor 1";
}

TEST_F(Conversion, FreeSurfaceValuesSplitIntoRecordsOf338) {
    References({0.0}, {10.0});
    std::vector<std::string> six;
    for (int p = 1; p <= 705; ++p) six.push_back(Line({10.0, 0.0, static_cast<double>(p), 1.0, 0.0, 1.0, 0.0}));
    WriteRunFile(".6", six);
    request.options[5] = 1;
    request.freeSurfacePoints = 700;
    ASSERT_EQ(Convert(), 0) << ::testing::PrintToString(Messages());
    // One record takes at most 338 points, which makes 3 * 338 + 8 = 1022 words. 700 points fill
    // two records and leave 24 for the third.
    const std::array<std::size_t, 3> sizes{338, 338, 24};
    for (int part = 1; part <= 3; ++part) {
        const std::vector<float> r = Record("WSURFACE", {1, part});
        ASSERT_EQ(r.size(), 3 * sizes[static_cast<std::size_t>(part - 1)] + 8) << part;
        EXPECT_EQ(r[2], static_cast<float>(part));
        EXPECT_EQ(r[3], part == 1 ? 700.0F : 0.0F);
    }
    // Local numbers run on across the records: two full ones hold 676 points, so the third starts
    // at 677.
    EXPECT_EQ(Record("WSURFACE", {1, 3})[8], 677.0F);
    EXPECT_EQ(RecordCount("WFLUIDKN"), 5);
}

TEST_F(Conversion, MotionsWithACurrent) {
    References({0.0}, {10.0});
    WriteRunFile(".4", {BodyLine(10.0, 0.0, 1, 1.0, 2.0), BodyLine(10.0, 0.0, 4, 3.0, 4.0)});
    // The U file has a line of another mode first, passed over.
    WriteRunFile(".4U", {BodyLine(10.0, 0.0, 2, 99.0, 99.0), BodyLine(10.0, 0.0, 1, 0.5, 0.25),
                         BodyLine(10.0, 0.0, 4, 1.0, 1.0)});
    WriteRunFile(".4V", {BodyLine(10.0, 0.0, 1, 0.2, 0.4), BodyLine(10.0, 0.0, 4, 2.0, 2.0)});
    request.options[3] = 1;
    request.currentX = 2.0F;
    request.currentY = 1.0F;
    ASSERT_EQ(Convert(), 0) << ::testing::PrintToString(Messages());
    const float w = Omega(10.0F);
    // Each correction is added to the motion times current speed * omega / g. At 10 s tx is about
    // 0.128 and ty about 0.064, so the real part of mode 1 becomes 1 + 0.064 + 0.013, about 1.077.
    const float tx = 2.0F * w / 9.81F, ty = 1.0F * w / 9.81F;
    const std::vector<float> m = Record("W1MOTION", {1, 1});
    ASSERT_EQ(m.size(), 16U);
    EXPECT_FLOAT_EQ(m[4], 1.0F + tx * 0.5F + ty * 0.2F);
    EXPECT_FLOAT_EQ(m[5], 2.0F + tx * 0.25F + ty * 0.4F);
    // Mode m has its real part at word 2 + 2m and its imaginary part at 3 + 2m, counted from 0;
    // mode 4 is therefore at 10.
    EXPECT_FLOAT_EQ(m[10], 3.0F + tx * 1.0F + ty * 2.0F);
}

TEST_F(Conversion, TwoBodiesAndModeNumbersOutOfRange) {
    References({0.0}, {10.0});
    WriteRunFile(".4", {BodyLine(10.0, 0.0, 1, 1.0, 2.0), BodyLine(10.0, 0.0, 10, 3.0, 4.0)});
    request.options[3] = 1;
    ASSERT_EQ(Convert(), 0);
    // Modes are numbered on through the bodies, six for each: mode 10 gives body (10 - 1) / 6 + 1
    // = 2 and local mode 4. The body number is the first key and is repeated in word 1.
    const std::vector<float> second = Record("W1MOTION", {2, 1});
    ASSERT_EQ(second.size(), 16U);
    EXPECT_EQ(second[1], 2.0F);
    EXPECT_FLOAT_EQ(second[10], 3.0F) << "mode 10 is the second body's mode 4";
    EXPECT_FLOAT_EQ(Record("W1MOTION", {1, 1})[4], 1.0F);

    // Zero lies below the first mode, and 301 would be mode 1 of a 51st body. Both are refused
    // instead of being stored under some body.
    for (int mode : {0, 301}) {
        SCOPED_TRACE(mode);
        ClearMessages();
        WriteRunFile(".4", {BodyLine(10.0, 0.0, mode, 1.0, 2.0)});
        // Success is returned although no motions were converted, so a caller learns of this
        // failure from the messages alone.
        ASSERT_EQ(Convert(), 0) << "a motion reader's failure does not end the conversion";
        EXPECT_TRUE(HasMessage("motions from WAMIT files.")) << ::testing::PrintToString(Messages());
        EXPECT_TRUE(HasMessage("The operation has been aborted."));
        WriteRunFile(".3", {BodyLine(10.0, 0.0, mode, 1.0, 2.0)});
        request.options[2] = 1;
        EXPECT_EQ(Convert(), kReaderFailed) << "a force reader's failure ends it";
        EXPECT_TRUE(HasMessage("excitation forces from WAMIT files."));
        // Switched off again so that the next mode first meets the motion reader by itself.
        request.options[2] = 0;
    }
}

TEST_F(Conversion, SecondOrderReferencesFollowTheFirstOrderOnes) {
    References({0.0, 90.0}, {10.0, 8.0, 6.0});
    request.differenceFrequency = 1;
    ASSERT_EQ(Convert(), 0);
    // Two headings and three periods make 6 first-order references. The second-order ones pair
    // them freely, 2 * 2 heading pairs times 3 * 3 period pairs, and continue the numbering at 7.
    EXPECT_EQ(RecordCount("WDRESREF"), 6 + 36);
    const std::vector<float> first = Record("WDRESREF", {7});
    ASSERT_EQ(first.size(), 14U);
    EXPECT_EQ(first[5], 1.0F);
    EXPECT_EQ(first[7], 1.0F);
    const std::vector<float> second = Record("WDRESREF", {8});
    ASSERT_EQ(second.size(), 14U);
    // The first heading index runs fastest, so the second of these records already has heading 90
    // in word 6, in radians.
    EXPECT_EQ(second[5], 2.0F) << "(i1, i2, j1, j2) = (2, 1, 1, 1)";
    EXPECT_EQ(second[7], 1.0F);
    EXPECT_FLOAT_EQ(second[6], RWANGL("D2R", 90.0F));
    const std::vector<float> last = Record("WDRESREF", {42});
    ASSERT_EQ(last.size(), 14U);
    // Record 42 is the last combination: both frequencies are that of the 6 s period.
    EXPECT_FLOAT_EQ(last[11], Omega(6.0F));
    EXPECT_FLOAT_EQ(last[13], Omega(6.0F));
}

TEST_F(Conversion, DifferenceFrequencyMotionsAndTheirSwappedConjugates) {
    References({0.0, 30.0}, {10.0, 12.0});
    // PER1, PER2, BETA1, BETA2, I, Mod, Pha, Re, Im
    WriteRunFile(".16d", {Line({10.0, 12.0, 0.0, 0.0, 1.0, 1.0, 0.0, 0.5, 0.25})});
    WriteRunFile(".16s", {Line({10.0, 12.0, 0.0, 0.0, 1.0, 1.0, 0.0, 0.7, 0.35})});
    // .9: PER, BETA1, BETA2, I, Mod, Pha, Re, Im — headings differ: a swapped record follows.
    WriteRunFile(".9", {Line({10.0, 0.0, 30.0, 1.0, 1.0, 0.0, 0.3, 0.1})});
    request.options[15] = 1;
    request.options[8] = 1;
    request.sumFrequency = 1;
    request.differenceFrequency = 1;
    ASSERT_EQ(Convert(), 0) << ::testing::PrintToString(Messages());
    const SecondOrderReferences& s = CurrentSecondOrderReferences();
    int direct = 0, swapped = 0, diag = 0, diagSwapped = 0, st = 0;
    // The arguments are two heading numbers and then two period numbers. (1, 1, 1, 2) is the pair
    // in the file, (1, 1, 2, 1) the one derived from it.
    RW2RFG(1, 1, 1, 2, direct, st);
    RW2RFG(1, 1, 2, 1, swapped, st);
    RW2RFG(1, 2, 1, 1, diag, st);
    RW2RFG(2, 1, 1, 1, diagSwapped, st);
    ASSERT_GT(s.table.size(), 0U);
    const std::vector<float> d = Record("W2MOTDIF", {1, direct});
    const std::vector<float> dsw = Record("W2MOTDIF", {1, swapped});
    ASSERT_EQ(d.size(), 16U);
    ASSERT_EQ(dsw.size(), 16U);
    EXPECT_FLOAT_EQ(d[4], 0.5F);
    EXPECT_FLOAT_EQ(d[5], 0.25F);
    EXPECT_FLOAT_EQ(dsw[4], 0.5F);
    EXPECT_FLOAT_EQ(dsw[5], -0.25F) << "difference: the conjugate";
    const std::vector<float> ssw = Record("W2MOTSUM", {1, swapped});
    ASSERT_EQ(ssw.size(), 16U);
    EXPECT_FLOAT_EQ(ssw[5], 0.35F) << "sum: the same values";
    const std::vector<float> g = Record("W2MOTDIF", {1, diag});
    const std::vector<float> gsw = Record("W2MOTDIF", {1, diagSwapped});
    ASSERT_EQ(g.size(), 16U);
    ASSERT_EQ(gsw.size(), 16U);
    EXPECT_FLOAT_EQ(g[5], 0.1F);
    // Exchanging the periods turns 0.25 into -0.25, but exchanging the headings at one period
    // leaves the 0.1 of the .9 file as it is. The two kinds of swap need different rules.
    EXPECT_FLOAT_EQ(gsw[5], 0.1F) << "motions: the swapped heading pair keeps the values";
}

TEST_F(Conversion, DifferenceFrequencyForcesSkipEqualPeriodsAndAddTheirConjugates) {
    References({0.0}, {10.0, 12.0});
    // The line with equal periods carries 9.0, so its values would stand out if it were converted.
    // The other line is for mode 2, whose pair sits at words 6 and 7.
    WriteRunFile(".12d", {Line({10.0, 10.0, 0.0, 0.0, 1.0, 1.0, 0.0, 9.0, 9.0}),
                          Line({10.0, 12.0, 0.0, 0.0, 2.0, 1.0, 0.0, 0.5, 0.25})});
    // Equal periods are skipped for the difference frequency but kept for the sum, so this line
    // has to produce a record.
    WriteRunFile(".12s", {Line({12.0, 12.0, 0.0, 0.0, 1.0, 1.0, 0.0, 0.4, 0.2})});
    request.options[11] = 1;
    request.sumFrequency = 1;
    request.differenceFrequency = 1;
    ASSERT_EQ(Convert(), 0) << ::testing::PrintToString(Messages());
    int equal = 0, direct = 0, swapped = 0, st = 0;
    RW2RFG(1, 1, 1, 1, equal, st);
    RW2RFG(1, 1, 1, 2, direct, st);
    RW2RFG(1, 1, 2, 1, swapped, st);
    EXPECT_TRUE(Record("W2EXFDIF", {1, equal}).empty()) << "equal periods come from the .9 file";
    const std::vector<float> d = Record("W2EXFDIF", {1, direct});
    const std::vector<float> c = Record("W2EXFDIF", {1, swapped});
    ASSERT_EQ(d.size(), 16U);
    ASSERT_EQ(c.size(), 16U);
    EXPECT_FLOAT_EQ(d[6], 0.5F * kRhoG);
    EXPECT_FLOAT_EQ(c[7], -0.25F * kRhoG);
    int sum = 0;
    RW2RFG(1, 1, 2, 2, sum, st);
    const std::vector<float> s12 = Record("W2EXFSUM", {1, sum});
    ASSERT_EQ(s12.size(), 16U);
    EXPECT_FLOAT_EQ(s12[4], 0.4F * kRhoG);
}

TEST_F(Conversion, SecondOrderElevationGivesASwappedRecordForUnequalPeriods) {
    References({0.0}, {10.0, 12.0});
    // PER1, PER2, BETA1, BETA2, I, Mod, Pha, Re, Im
    WriteRunFile(".15s", {Line({10.0, 10.0, 0.0, 0.0, 1.0, 1.0, 0.0, 0.5, 0.25})});
    WriteRunFile(".15d", {Line({10.0, 12.0, 0.0, 0.0, 1.0, 1.0, 0.0, 0.5, 0.25})});
    request.options[14] = 1;
    request.differenceFrequency = 1;
    ASSERT_EQ(Convert(), 0) << ::testing::PrintToString(Messages());
    // The sum line has equal periods, so swapping them gives the same pair and one record is
    // enough. The difference line pairs 10 s with 12 s and yields the pair and its swapped
    // partner.
    EXPECT_EQ(RecordCount("W2FLUSUM"), 1);
    EXPECT_EQ(RecordCount("W2FLUDIF"), 2);
}

TEST_F(Conversion, PanelPressuresAndRadiationPressures) {
    References({0.0}, {10.0, 8.0, 6.0, 5.0, 4.0});
    // PER, BETA, I, J, Mod, Pha, Re, Im; NI = 4, NJ = 10 from the file.
    WriteRunFile(".5p",
                 {Line({4.0, 0.0, 2.0, 3.0, 1.0, 0.0, 0.5, 0.25}), Line({10.0, 0.0, 4.0, 10.0, 1.0, 0.0, 1.0, 1.0})});
    WriteRunFile(".5pr", {Line({8.0, 3.0, 1.0, 1.0, 1.0, 0.0, 0.5, 0.25})});
    request.options[4] = 11;
    ASSERT_EQ(Convert(), 0) << ::testing::PrintToString(Messages());
    const PanelPressureTable& t = CurrentPanelPressures().pressures;
    ASSERT_EQ(t.ni, 4);
    ASSERT_EQ(t.nj, 10);
    // The reference runs slowest and j fastest: ((5 - 1) * 4 + 2 - 1) * 10 + 3 = 173. Positions
    // count from 1 and hold two numbers, so the real part is at 2 * 172 = 344 and the imaginary
    // part at 345. Reference 5 is the period of 4 s.
    EXPECT_EQ(PanelPressureTable::Position(5, 2, 3, 4, 10), 173);
    EXPECT_FLOAT_EQ(t.values[2 * (173 - 1)], 0.5F * kRhoG);
    EXPECT_FLOAT_EQ(t.values[2 * (173 - 1) + 1], 0.25F * kRhoG);
    EXPECT_EQ(RecordCount("W1PANPRE"), 0) << "the tables are kept in memory only";
    // Mode 3, reference 2, panel (1, 1): key ((3 - 1) 1 + 2 - 1) 1 1 + 1 = 4.
    const std::vector<float> r = Record("W1RPANPR", {4});
    ASSERT_EQ(r.size(), 10U);
    EXPECT_EQ(r[2], 2.0F);
    EXPECT_EQ(r[3], 3.0F);
    EXPECT_FLOAT_EQ(r[6], 0.5F * kRhoG);
}

TEST_F(Conversion, TankStepsReadEachTankFileAndLeaveTheFilesAsTheyWere) {
    namespace fs = std::filesystem;
    const fs::path previous = fs::current_path();
    // The reader gets an empty prefix, so its file names are relative to the current directory.
    // The old directory is put back at the end.
    fs::current_path(folder_);
    auto write = [](const std::string& file, const std::string& text) { std::ofstream(file) << text << "\n"; };
    auto read = [](const std::string& file) {
        std::ifstream in(file);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // The run's own panel file holds 9.0, which must not turn up in the tank tables.
    write("WAMIT_5S.5p", Line({10.0, 0.0, 1.0, 1.0, 1.0, 0.0, 9.0, 9.0}));
    write("WAMIT_5S.5p1_1",
          Line({10.0, 0.0, 2.0, 3.0, 1.0, 0.0, 0.5, 0.25}) + "\n" + Line({8.0, 45.0, 2.0, 4.0, 1.0, 0.0, 0.7, 0.35}));
    write("WAMIT_5S.5p1_2", Line({10.0, 0.0, 1.0, 1.0, 1.0, 0.0, 7.0, 7.0}));
    // The reader renames files while it works; comparing the contents before and after shows that
    // each one is back under its own name.
    const std::string before = read("WAMIT_5S.5p") + read("WAMIT_5S.5p1_1") + read("WAMIT_5S.5p1_2");
    CurrentTankList().flags = {false, true};
    int ni = 0;
    ReaderSettings s;
    EXPECT_EQ(RW1PAP_TNK(36, "", "WAMIT_5S", "W1PANPRE", s, ni), 0) << ::testing::PrintToString(Messages());
    const TankTables& t = CurrentTankTables();
    ASSERT_EQ(t.pressures.size(), 2U);
    // Six numbers per file line: the two panel indices, the two numbers of its period and heading,
    // and the real and imaginary parts. The second line brings a new period and a new heading, so
    // both numbers are 2. With default settings the values stay unscaled.
    EXPECT_EQ(t.pressures[0], (std::vector<float>{2, 3, 1, 1, 0.5F, 0.25F, 2, 4, 2, 2, 0.7F, 0.35F}));
    EXPECT_TRUE(t.pressures[1].empty()) << "a tank whose flag is on is passed over";
    EXPECT_EQ(read("WAMIT_5S.5p") + read("WAMIT_5S.5p1_1") + read("WAMIT_5S.5p1_2"), before);
    EXPECT_FALSE(fs::exists("WAMIT_5S.5p0_0"));

    // A tank file that is missing: the message, and the run's file back in its place.
    CurrentTankList().flags = {false, false, false};
    ClearMessages();
    EXPECT_EQ(RW1PAP_TNK(36, "", "WAMIT_5S", "W1PANPRE", s, ni), -1);
    EXPECT_TRUE(HasMessage("was not renamed properly to")) << ::testing::PrintToString(Messages());
    EXPECT_TRUE(HasMessage("tank panel pressures from WAMIT files."));
    EXPECT_EQ(read("WAMIT_5S.5p") + read("WAMIT_5S.5p1_1") + read("WAMIT_5S.5p1_2"), before);
    // The tank list is shared between calls, so it is emptied for whatever runs next.
    CurrentTankList() = TankList{};
    fs::current_path(previous);
}

TEST_F(Conversion, ASecondConversionRemakesTheSecondOrderTable) {
    References({0.0, 90.0}, {10.0, 8.0, 6.0});
    request.sumFrequency = 1;
    ASSERT_EQ(Convert(), 0);
    EXPECT_EQ(CurrentSecondOrderReferences().table.size(), 36U);
    std::int32_t st = 0;
    // The first run's store is closed before References opens a new one. Otherwise the request is
    // kept, including sumFrequency; References replaces its count and list.
    interface_file::CLOS73(0, st);
    References({0.0}, {10.0});
    ASSERT_EQ(Convert(), 0);
    // One heading and one period allow a single pair. A table left from the first run would still
    // have 36 entries.
    EXPECT_EQ(CurrentSecondOrderReferences().table.size(), 1U);
    EXPECT_EQ(RecordCount("WDRESREF"), 2) << "one first-order and one second-order reference";
}

}  // namespace
}  // namespace kalbro::response_statistics::wamit
