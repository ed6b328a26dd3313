// The import of a WAMIT run end to end, read back from the scratch results interface file: the
// global records, the references, forces, motions, matrices and drift; the probe order, the
// multi-body lines, unsorted headings, a second import, and damaged files.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "database/settings_store.h"
#include "interface_file/record_store.h"
#include "response_statistics/wamit/import_driver.h"
#include "response_statistics/wamit/scaling_and_matching.h"
#include "wamit_fixture.h"

namespace kalbro::response_statistics::wamit {
namespace {

using testing::BodyLine;
using testing::WamitTest;

// Imports whole WAMIT runs with RWIMPT and checks the records that reach the scratch interface
// file. The tests write files under the run name, call Import and fetch records by group and key.
// Force and motion values are computed from period, heading and mode, so a value found at the
// wrong reference or mode does not match. References number the headings in the order they are
// met, with the periods running fastest, and the other groups use those numbers as keys. A test
// that imports twice closes the store in between. The constant is the factor expected on forces
// and drift for a length of 1.
constexpr float kForce = 10055.25F;  // rho g with rho 1025, g 9.81

// Converts seconds to rad/s, the unit of the frequencies in the references; 5 s gives about 1.257.
float Omega(float period) { return 6.2831855F / period; }

// Value of a force or motion line: distinct for every period, heading and mode.
double Re(double period, double heading, int mode) { return period + heading / 100.0 + mode / 1000.0; }
// The negative of Re for the same arguments: period 10, heading 90 and mode 3 give 10.903 and
// -10.903. A real part stored in the imaginary place thus shows by its sign.
double Im(double period, double heading, int mode) { return -(period + heading / 100.0) - mode / 1000.0; }

// Two periods (10 s, 5 s), each with the headings and the six modes.
std::vector<std::string> BodyFile(const std::vector<double>& headings,
                                  const std::vector<double>& periods = {10.0, 5.0}) {
    // Periods run slowest and modes fastest, so the first six lines are one complete group for the
    // first period and heading.
    std::vector<std::string> lines;
    for (double p : periods)
        for (double h : headings)
            for (int m = 1; m <= 6; ++m) lines.push_back(BodyLine(p, h, m, Re(p, h, m), Im(p, h, m)));
    return lines;
}

class WamitImport : public WamitTest {
protected:
    void WriteStandardRun() {
        // The second line gives the characteristic length and then gravity.
        WriteRunFile(".GDF", {"Barge for the conversion test", " 1.0  9.81", " 1 1"});
        // Zero and infinite frequency first (four numbers each), then two periods.
        WriteRunFile(".1", {" -1.0 1 1 2.0", " 0.0 1 1 3.0", " 10.0 1 1 0.5 0.25", " 10.0 3 3 0.7 0.35",
                            " 10.0 1 4 0.2 0.1", " 10.0 4 4 0.9 0.45", " 5.0 1 1 0.6 0.3"});
        WriteRunFile(".3", BodyFile({0.0, 90.0}));
        WriteRunFile(".4", BodyFile({0.0, 90.0}));
        // The first group has equal headings; the second pairs 0 with 45 and is filled with 9,
        // which must not reach a record.
        WriteRunFile(".8", {" 10.0 0.0 0.0 1 0.1 0 0.1", " 10.0 0.0 0.0 2 0.2 0 0.2", " 10.0 0.0 0.0 6 0.3 0 0.3",
                            " 10.0 0.0 45.0 1 9 0 9", " 10.0 0.0 45.0 2 9 0 9", " 10.0 0.0 45.0 6 9 0 9"});
        // The real part equals the mode number. Period 5 s and heading 90 belong to reference 4.
        std::vector<std::string> nine;
        for (int m = 1; m <= 6; ++m)
            nine.push_back(" 5.0 90.0 90.0 " + std::to_string(m) + " 1 0 " + std::to_string(m));
        WriteRunFile(".9", nine);
    }
    // The file indicator is expected to be 1 for failed imports too, so success has to be judged
    // by the status. That starts at 99, a value the call must replace.
    int Import() {
        int file = 0, status = 99;
        RWIMPT(Prefix(), "RUN", file, status);
        EXPECT_EQ(file, 1);
        return status;
    }
};

TEST_F(WamitImport, AWholeRunConvertsIntoTheScratchFile) {
    WriteStandardRun();
    ASSERT_EQ(Import(), 0) << ::testing::PrintToString(Messages());
    EXPECT_TRUE(HasMessage("Gravity and characteristic length read from WAMIT files."));
    EXPECT_TRUE(HasMessage("Gravity:"));

    EXPECT_EQ(Record("IDENT", {1}), (std::vector<float>{5, 1, 1, 0, 0}));
    const std::vector<float> glob = Record("WGLOBDEF", {});
    ASSERT_EQ(glob.size(), 5U);
    EXPECT_FLOAT_EQ(glob[1], 9.81F);
    EXPECT_FLOAT_EQ(glob[2], 1025.0F);
    const std::vector<float> body = Record("WBODY", {1});
    ASSERT_EQ(body.size(), 32U);
    EXPECT_EQ(body[2], 1.0F);
    EXPECT_EQ(body[6], 1.0F);
    // Words 7 to 31 of the body record stay zero after an import.
    EXPECT_TRUE(std::all_of(body.begin() + 7, body.end(), [](float w) { return w == 0.0F; }));

    // References: (heading j, frequency k) numbered (j - 1) nf + k.
    const std::array<std::array<float, 2>, 4> pairs{
        {{0.0F, Omega(10)}, {0.0F, Omega(5)}, {RWANGL("D2R", 90.0F), Omega(10)}, {RWANGL("D2R", 90.0F), Omega(5)}}};
    for (int n = 1; n <= 4; ++n) {
        const std::vector<float> r = Record("WDRESREF", {n});
        ASSERT_EQ(r.size(), 10U) << n;
        EXPECT_EQ(r[1], static_cast<float>(n));
        // With two periods the whole part of the division gives the heading and the remainder the
        // period: n = 3 is heading 2 and period 1, that is 90 degrees and 10 s.
        EXPECT_EQ(r[5], static_cast<float>((n - 1) / 2 + 1));
        EXPECT_FLOAT_EQ(r[6], pairs[static_cast<std::size_t>(n - 1)][0]);
        EXPECT_EQ(r[8], static_cast<float>((n - 1) % 2 + 1));
        EXPECT_FLOAT_EQ(r[9], pairs[static_cast<std::size_t>(n - 1)][1]);
    }
    EXPECT_TRUE(Record("WDRESREF", {5}).empty());

    // Forces scaled by rho g, motions as they are, at the modes' places.
    const std::vector<float> force = Record("W1EXFORC", {1, 3});  // heading 90, 10 s
    ASSERT_EQ(force.size(), 16U);
    EXPECT_EQ(force[1], 1.0F);
    EXPECT_EQ(force[2], 3.0F);
    for (int m = 1; m <= 6; ++m) {
        // Four leading words, then a pair per mode: mode 1 at words 4 and 5, mode 6 at 14 and 15.
        // The first value here is 10.901 times rho g.
        EXPECT_FLOAT_EQ(force[static_cast<std::size_t>(2 + 2 * m)], static_cast<float>(Re(10, 90, m)) * kForce) << m;
        EXPECT_FLOAT_EQ(force[static_cast<std::size_t>(3 + 2 * m)], static_cast<float>(Im(10, 90, m)) * kForce) << m;
    }
    const std::vector<float> motion = Record("W1MOTION", {1, 2});  // heading 0, 5 s
    ASSERT_EQ(motion.size(), 16U);
    EXPECT_FLOAT_EQ(motion[4], static_cast<float>(Re(5, 0, 1)));
    EXPECT_FLOAT_EQ(motion[15], static_cast<float>(Im(5, 0, 6)));
    EXPECT_TRUE(Record("W1EXFORC", {2, 1}).empty()) << "one body";

    // Matrices: mass rho L^3, damping rho omega L^3; the PER -1 and 0 lines are not stored.
    ASSERT_EQ(RecordCount("W1MATRIX"), 4);
    const std::vector<float> mass = Record("W1MATRIX", {1});
    const std::vector<float> damping = Record("W1MATRIX", {2});
    ASSERT_EQ(mass.size(), 42U);
    EXPECT_EQ(mass[4], 1.0F) << "reference of 10 s";
    EXPECT_EQ(mass[5], 12.0F);
    EXPECT_EQ(damping[5], 21.0F);
    EXPECT_FLOAT_EQ(mass[6], 0.5F * 1025.0F);                  // A(1,1)
    EXPECT_FLOAT_EQ(mass[6 + 2 * 6 + 2], 0.7F * 1025.0F);      // A(3,3)
    // After six leading words the 36 coefficients follow column by column, so row i, column j is
    // at 6 + (j - 1) * 6 + (i - 1). A(1,4) is therefore at 24; read by rows, that place would be
    // A(4,1).
    EXPECT_FLOAT_EQ(mass[6 + 3 * 6 + 0], 0.2F * 1025.0F);      // A(1,4), column 4
    EXPECT_FLOAT_EQ(damping[6], 0.25F * 1025.0F * Omega(10));  // B(1,1)
    EXPECT_FLOAT_EQ(damping[6 + 3 * 6 + 3], 0.45F * 1025.0F * Omega(10));
    const std::vector<float> mass5 = Record("W1MATRIX", {3});
    ASSERT_EQ(mass5.size(), 42U);
    EXPECT_EQ(mass5[4], 2.0F);
    EXPECT_FLOAT_EQ(mass5[6], 0.6F * 1025.0F);

    // Drift: only the unidirectional group of .8; .9 one record per body.
    const std::vector<float> drift = Record("W2HDRIFT", {1, 1});
    ASSERT_EQ(drift.size(), 6U);
    // Three leading words, then modes 1, 2 and 6, so the mode 6 value is at word 5.
    EXPECT_FLOAT_EQ(drift[3], 0.1F * kForce);
    EXPECT_FLOAT_EQ(drift[5], 0.3F * kForce);
    EXPECT_EQ(RecordCount("W2HDRIFT"), 1);
    const std::vector<float> six = Record("W2MDRIFT", {1, 4});
    ASSERT_EQ(six.size(), 9U);
    // The .9 record has the same three leading words but all six modes, with mode m at word 2 + m.
    for (int m = 1; m <= 6; ++m) EXPECT_FLOAT_EQ(six[static_cast<std::size_t>(2 + m)], m * kForce);
    EXPECT_EQ(Record("IEND", {}).size(), 0U) << "IEND is an end card, not a stored group";
}

TEST_F(WamitImport, GravityAndLengthFromTheSettingsWithoutAGeometryFile) {
    WriteRunFile(".4", BodyFile({0.0}));
    // Differs from the 9.81 of the geometry files, so the global record shows that the setting was
    // used.
    database::DACHRC("GRAVITY", 9.80665F);
    ASSERT_EQ(Import(), 0);
    EXPECT_TRUE(HasMessage("Default values for gravity and characteristic length used."));
    const std::vector<float> glob = Record("WGLOBDEF", {});
    ASSERT_EQ(glob.size(), 5U);
    EXPECT_FLOAT_EQ(glob[1], 9.80665F);
    EXPECT_EQ(Record("WBODY", {1})[2], 1.0F);
    EXPECT_EQ(RecordCount("W1EXFORC"), 0) << "only a .4 file: no forces";
    EXPECT_EQ(RecordCount("W1MOTION"), 2);
}

TEST_F(WamitImport, AGeometryFileSetsGravityAndTheFirstCharacteristicLength) {
    WriteRunFile(".GDF", {"title", " 2.5 9.7"});
    WriteRunFile(".4", BodyFile({0.0}));
    ASSERT_EQ(Import(), 0);
    float g = 0.0F;
    database::DAGERC("GRAVITY", g);
    // The import writes back to the settings store: gravity from the geometry file replaces the
    // setting and stays there after the call.
    EXPECT_FLOAT_EQ(g, 9.7F);
    std::array<float, 3> lc{};
    std::int32_t count = 3, st = 0;
    database::DAGERA("CHAR LENGTH", 3, 1, count, lc, st);
    // The first length becomes the file's 2.5; the other two, 7 and 8, do not come from the file
    // and are left alone.
    EXPECT_EQ(lc, (std::array<float, 3>{2.5F, 7.0F, 8.0F}));
    EXPECT_FLOAT_EQ(Record("WBODY", {1})[2], 2.5F);
}

TEST_F(WamitImport, TheThirdForceFileIsTakenBeforeTheSecond) {
    WriteRunFile(".3", BodyFile({0.0}));
    std::vector<std::string> two = BodyFile({0.0});
    for (std::string& l : two) l += "";
    // If this file were read, 777 would appear at mode 1 of the first reference.
    WriteRunFile(".2", {BodyLine(10.0, 0.0, 1, 777.0, 777.0)});
    ASSERT_EQ(Import(), 0);
    const std::vector<float> f = Record("W1EXFORC", {1, 1});
    ASSERT_EQ(f.size(), 16U);
    EXPECT_FLOAT_EQ(f[4], static_cast<float>(Re(10, 0, 1)) * kForce);
}

TEST_F(WamitImport, NoResultFileNamesTheMotionFile) {
    // Added mass and damping alone cannot make a run, since the references are built from a force
    // or motion file. The message names .4, and the import ends before a store with an IDENT
    // record exists.
    WriteRunFile(".1", {" 10.0 1 1 0.5 0.25"});
    EXPECT_EQ(Import(), -1);
    EXPECT_TRUE(HasMessage("Error locating WAMIT results file:"));
    EXPECT_TRUE(HasMessage(Prefix() + "RUN.4"));
    EXPECT_TRUE(HasMessage("Transfer of data requires that FORCES or MOTIONS exist"));
    EXPECT_EQ(RecordCount("IDENT"), 0) << "no scratch file";
}

TEST_F(WamitImport, FurtherBodiesAreSkippedLineByLine) {
    std::vector<std::string> lines = BodyFile({0.0}, {10.0});
    lines.push_back(BodyLine(10.0, 0.0, 7, 1.0, 1.0));
    lines.push_back(BodyLine(10.0, 0.0, 8, 1.0, 1.0));
    WriteRunFile(".4", lines);
    ASSERT_EQ(Import(), 0);
    // One message for each skipped line, and the import still succeeds. The single-body import
    // drops modes above 6, while the conversion driver can assign them to further bodies.
    EXPECT_EQ(CountMessages("Multi body results from WAMIT cannot be"), 2);
    EXPECT_TRUE(HasMessage("converted. Mode number   7 is skipped"));
    EXPECT_TRUE(HasMessage("converted. Mode number   8 is skipped"));
}

TEST_F(WamitImport, UnsortedHeadingsConvert) {
    WriteRunFile(".3", BodyFile({0.0, 180.0, 90.0}));
    ASSERT_EQ(Import(), 0) << ::testing::PrintToString(Messages());
    EXPECT_EQ(RecordCount("WDRESREF"), 6);
    EXPECT_EQ(RecordCount("W1EXFORC"), 6);
    // Heading 90 is the third met: references 5 (10 s) and 6 (5 s).
    const std::vector<float> f = Record("W1EXFORC", {1, 5});
    ASSERT_EQ(f.size(), 16U);
    EXPECT_FLOAT_EQ(f[4], static_cast<float>(Re(10, 90, 1)) * kForce);
}

TEST_F(WamitImport, ASecondImportInTheSessionBuildsItsOwnReferences) {
    WriteRunFile(".3", BodyFile({0.0, 45.0, 90.0}, {10.0, 8.0, 6.0}));
    ASSERT_EQ(Import(), 0);
    EXPECT_EQ(RecordCount("WDRESREF"), 9);
    std::int32_t st = 0;
    // The store must be closed before the second import, so that the counts below belong to that
    // run alone.
    interface_file::CLOS73(0, st);
    std::filesystem::remove(Prefix() + "RUN.3");
    WriteRunFile(".3", BodyFile({30.0}, {12.0}));
    ASSERT_EQ(Import(), 0) << ::testing::PrintToString(Messages());
    // The first run left 9 references. Neither the new heading nor the new period occurs among
    // them, so a single record numbered 1 shows that the list was rebuilt.
    EXPECT_EQ(RecordCount("WDRESREF"), 1);
    const std::vector<float> r = Record("WDRESREF", {1});
    ASSERT_EQ(r.size(), 10U);
    EXPECT_FLOAT_EQ(r[6], RWANGL("D2R", 30.0F));
    const std::vector<float> f = Record("W1EXFORC", {1, 1});
    ASSERT_EQ(f.size(), 16U);
    EXPECT_FLOAT_EQ(f[4], static_cast<float>(Re(12, 30, 1)) * kForce);
}

TEST_F(WamitImport, ALongRunKeepsEveryReference) {
    std::vector<double> periods;
    // Periods from 4.0 to 23.5 s in steps of 0.5; with three headings they make 120 references.
    for (int i = 0; i < 40; ++i) periods.push_back(4.0 + 0.5 * i);
    WriteRunFile(".3", BodyFile({0.0, 45.0, 90.0}, periods));
    ASSERT_EQ(Import(), 0) << ::testing::PrintToString(Messages());
    EXPECT_EQ(RecordCount("WDRESREF"), 120);
    EXPECT_EQ(RecordCount("W1EXFORC"), 120);
    // The last reference is (3 - 1) * 40 + 40 = 120, heading 90 at 23.5 s, so mode 1 has the real
    // part 24.401 before scaling.
    const std::vector<float> last = Record("W1EXFORC", {1, 120});
    ASSERT_EQ(last.size(), 16U);
    EXPECT_FLOAT_EQ(last[4], static_cast<float>(Re(periods.back(), 90, 1)) * kForce);
}

TEST_F(WamitImport, DamagedFilesFailWithAMessage) {
    struct Case {
        const char* what;
        const char* extension;
        std::vector<std::string> lines;
        const char* message;
    };
    std::vector<std::string> cut = BodyFile({0.0});
    // This is mode 4 of the first period and heading, cut off after four numbers. Three complete
    // lines precede it, so the reader fails in the middle of a group.
    cut[3] = " 10.0 0.0 4 0.5";
    const std::vector<Case> cases = {
        {"a truncated .3 line", ".3", cut, "WDRESREF records based on WAMIT files."},
        {"an empty .4 file", ".4", {}, "WDRESREF records based on WAMIT files."},
        {"a non-numeric geometry line",
         ".GDF",
         {"title", " length gravity"},
         "The WAMIT geometry file cannot be read:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Files of the case before are removed first, since a leftover .3 file would be taken
        // ahead of the .4 file under test.
        for (const char* e : {".GDF", ".3", ".4"}) std::filesystem::remove(Prefix() + "RUN" + e);
        // The damaged geometry file gets a valid motion file beside it, so the failure can come
        // from the geometry alone.
        if (std::string(c.extension) == ".GDF") WriteRunFile(".4", BodyFile({0.0}));
        WriteRunFile(c.extension, c.lines);
        ClearMessages();
        EXPECT_EQ(Import(), -1);
        EXPECT_TRUE(HasMessage(c.message)) << ::testing::PrintToString(Messages());
        std::int32_t st = 0;
        interface_file::CLOS73(0, st);
    }
}

}  // namespace
}  // namespace kalbro::response_statistics::wamit
