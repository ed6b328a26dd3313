// The response-variable tables of PRINT RESPONSE-VARIABLES: first order at the chosen
// directions and every stored Froude number, real and complex values, the abscissa axes, and
// second order with its sum or difference frequency.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "response_statistics/tables/default_settings.h"
#include "response_statistics/commands/print_command.h"
#include "response_statistics/prints/response_variable_print.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "response_statistics/tables/rs_model_support.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::response_statistics {
namespace {

using namespace kalbro::database;
using testing::PrintedLines;

// Stores transfer functions straight into a fresh model, prints them through the command or the
// print routines, and compares the captured lines.
class VariablePrint : public ::testing::Test {
protected:
    // The model directory must exist before the settings and the data set are made in it. The
    // messages are cleared last because a test reads them by position, starting at 0.
    void SetUp() override {
        testing::CreateCommonDirectory(folder_.File("RVP.MOD"));
        std::int32_t st = 0;
        RSKEYS(14, st);
        DADEIC("PRINT ORIENT", 0, " ", st);
        testing::CreateDataSetDirectory(2);
        testing::UseScreen(132);
        testing::MessageLines().clear();
    }
    void TearDown() override { testing::CloseModel(); }
    // The control record is stored first, then the values for direction 0 at the given Froude
    // number. The count is taken from f alone, so re and im must have the same length as f, even
    // for a real variable whose imaginary part is not printed.
    static void Variable(const std::string& name, std::int32_t complex, float froude, std::vector<float> f,
                         std::vector<float> re, std::vector<float> im) {
        TransferControl c;
        c.type = "RIGID-MOTION";
        c.text = {"Heave of the hull", "", ""};
        c.complex = complex;
        std::int32_t st = 0;
        RSTRCC("PUT", name, c, st);
        std::int32_t n = static_cast<std::int32_t>(f.size());
        RSTRDP(name, 0.0f, froude, n, f, re, im, st);
        ASSERT_EQ(st, 0);
    }
    // Fills the exchange buffers as the dialog would and then runs the command, which takes its
    // input from there. The buffers must therefore be set before KBPRIF. The status starts at 9,
    // so a value that was never set is noticed.
    static std::int32_t Print(const std::vector<std::string>& names, const std::vector<float>& directions) {
        int st = 0, stored = 0;
        ui::XSPALT("Order", "First Order", st);
        std::string flat;
        // The names are passed as one string of 8-character fields: HEAVE and HEAVER become 16
        // characters, and the field width given below splits them again.
        for (const std::string& n : names) flat += support::PadBlank(n, 8);
        ui::XSPTVC("Name", flat, 8, static_cast<int>(names.size()), stored, st);
        ui::XSPRVC("WavDir", directions, static_cast<int>(directions.size()), stored, st);
        std::int32_t status = 9;
        KBPRIF("Pri+RVa+Acc", status);
        return status;
    }
    // Compares whole lines, so column positions and blanks count as much as the numbers.
    static bool Printed(const std::string& line) {
        return std::find(PrintedLines().begin(), PrintedLines().end(), line) != PrintedLines().end();
    }
    testing::ScratchFolder folder_;
};

// Joins the captured output for the failure messages, so that a wrong line can be seen in its
// context.
std::string Lines() {
    std::string all;
    for (const std::string& l : PrintedLines()) all += l + "\n";
    return all;
}

TEST_F(VariablePrint, ComplexAndRealValuesAtTheChosenDirections) {
    // The first value is 2 + 2i, with amplitude sqrt(4 + 4) = 2.828 and phase 45 degrees. The
    // second is 0, where a phase has no meaning and 0 is printed.
    Variable("HEAVE", 1, 0.0f, {0.5f, 1.0f}, {2.0f, 0.0f}, {2.0f, 0.0f});
    Variable("HEAVER", 0, 0.0f, {0.5f}, {1.5f}, {0.0f});
    EXPECT_EQ(Print({"HEAVE", "HEAVER"}, {0.0f, 45.0f}), 0);
    // Amplitude and phase of a complex value; phase 0 at magnitude 0; a real value only as its
    // amplitude; the abscissa is the angular frequency (axis 1).
    EXPECT_TRUE(Printed("HEAVE       0.00   0.000     0.500  2.000E+00  2.000E+00  2.828E+00   45.000")) << Lines();
    EXPECT_TRUE(Printed("                             1.000  0.000E+00  0.000E+00  0.000E+00    0.000")) << Lines();
    EXPECT_TRUE(Printed("HEAVER      0.00   0.000     0.500                        1.500E+00")) << Lines();
    // The direction the variables lack is named once per variable.
    ASSERT_GE(testing::MessageLines().size(), 2u);
    EXPECT_EQ(testing::MessageLines()[0].substr(0, 15), "Wave direction ");
    // HEAVE was named first in the request, so its message comes first. Direction 45 was requested
    // but only direction 0 is stored.
    EXPECT_NE(testing::MessageLines()[0].find("available for response variable HEAVE"), std::string::npos);
}

TEST_F(VariablePrint, EncounterFrequencyEqualsTheWaveFrequencyAtFroudeZero) {
    Variable("HEAVE", 1, 0.0f, {0.5f}, {1.0f}, {0.0f});
    // Axis 4 selects the encounter frequency. It differs from the wave frequency by a term
    // proportional to the forward speed, so at Froude number 0 the stored 0.5 must be printed
    // unchanged.
    DACHIC("ABSCISSA AXIS", 4);
    EXPECT_EQ(Print({"HEAVE"}, {0.0f}), 0);
    EXPECT_TRUE(Printed("HEAVE       0.00   0.000     0.500  1.000E+00  0.000E+00  1.000E+00    0.000")) << Lines();
}

TEST_F(VariablePrint, NothingPrintedIsAFailure) {
    // The two levels report failure differently: the command gives 1 when no requested variable
    // could be printed, while the print routine itself gives -1 for a mode it does not know.
    EXPECT_EQ(Print({"NONE"}, {0.0f}), 1);
    std::int32_t status = 9;
    RSRV1P(7, "X", 0.0f, 0.0f, status);
    EXPECT_EQ(status, -1);
}

TEST_F(VariablePrint, SecondOrderSumAddsTheFrequencies) {
    TransferControl c;
    c.type = "QTF-SUM-GENERAL";
    std::int32_t st = 0;
    RS2TCC("PUT", "QTFSUM", c, st);
    RS2TCC("PUT", "QTFDIF", c, st);
    // The control records exist by now, but the value tables are filled by hand. Each pass finds
    // the record by its padded name, creates a 2TD entry, links it through the TFD field and
    // stores a single frequency pair with one complex value.
    for (const char* name : {"QTFSUM", "QTFDIF"}) {
        std::int32_t t = 0, nam = 0, pos = 0, record = JNOADR;
        LookUpField("2TC.NAM", t, nam);
        DSKEYC(t, nam, support::PadBlank(name, 8), pos, record);
        std::int32_t entry = JNOADR;
        DEDYRN(LookUpTable("2TD"), entry, st);
        testing::PutDynamicReals("2TC.DI1", record, {0.0f});
        testing::PutDynamicReals("2TC.DI2", record, {0.0f});
        testing::PutDynamicReals("2TC.FWS", record, {0.0f});
        std::int32_t t2 = 0, tfd = 0;
        LookUpField("2TC.TFD", t2, tfd);
        // The link field is a dynamic array, so even one entry address is passed as a vector with
        // a count.
        std::vector<std::int32_t> a = {entry};
        std::int32_t n = 1;
        DEDYIA(JPUT, t, record, tfd, 1, n, a);
        testing::PutDynamicReals("2TD.FR1", entry, {0.8f});
        testing::PutDynamicReals("2TD.FR2", entry, {0.5f});
        testing::PutDynamicReals("2TD.REA", entry, {3.0f});
        testing::PutDynamicReals("2TD.IMA", entry, {0.0f});
    }
    // Mode 1 begins the print, mode 2 adds one variable and mode 3 ends it. The output is examined
    // only after the end call.
    RSRV2P(1, " ", 0.0f, 0.0f, 0.0f, st);
    RSRV2P(2, "QTFSUM", 0.0f, 0.0f, 0.0f, st);
    EXPECT_EQ(st, 0);
    RSRV2P(2, "QTFDIF", 0.0f, 0.0f, 0.0f, st);
    EXPECT_EQ(st, 0);
    RSRV2P(3, " ", 0.0f, 0.0f, 0.0f, st);
    // The third column is the sum 0.8 + 0.5 = 1.3. The value 3 + 0i then gives amplitude 3 and
    // phase 0.
    EXPECT_TRUE(Printed("   0.800    0.500    1.300  3.000E+00  0.000E+00  3.000E+00    0.000")) << Lines();
    EXPECT_TRUE(Printed("   0.800    0.500    0.300  3.000E+00  0.000E+00  3.000E+00    0.000")) << Lines();
    EXPECT_TRUE(Printed("Response variable: QTFSUM")) << Lines();
}

}  // namespace
}  // namespace kalbro::response_statistics
