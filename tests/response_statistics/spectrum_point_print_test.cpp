// The table of response spectra and cross spectra of PRINT RESPONSE-SPECTRA: the significant
// response 4 sqrt(m0), 0 for m0 = 0, the moments, and the cross spectra's covariance columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/definitions/table_accessors.h"
#include "response_statistics/default_settings.h"
#include "response_statistics/print_command.h"
#include "response_statistics/spectrum_point_print.h"
#include "rs_model_support.h"
#include "support/text_handling.h"
#include "ui/exchange_binding.h"

namespace kalbro::response_statistics {
namespace {

using namespace kalbro::database;
using testing::PrintedLines;

// The tests store spectra as functions in directory 2 and compare whole printed lines, which the
// 132-column screen leaves unfolded.
class SpectrumPrint : public ::testing::Test {
protected:
    void SetUp() override {
        testing::CreateCommonDirectory(folder_.File("SPP.MOD"));
        std::int32_t st = 0;
        RSKEYS(14, st);
        DADEIC("PRINT ORIENT", 0, " ", st);
        DADEIC("PRINT DESTIN", 1, " ", st);
        testing::CreateDataSetDirectory(2);
        testing::UseScreen(132);
        testing::MessageLines().clear();
    }
    void TearDown() override { testing::CloseModel(); }
    // Stores one spectrum in the current directory. The type is padded to 16 characters and the
    // three texts of 72 are left blank; the length of the parameter list becomes the stored count.
    static void Spectrum(const std::string& name, const std::string& type, std::vector<float> parameters) {
        std::string t = support::PadBlank(type, 16), texts(3 * 72, ' ');
        std::array<std::int32_t, 2> scales{};
        std::int32_t count = static_cast<std::int32_t>(parameters.size()), st = 0;
        environment::EFFUNA("PUT", name, t, texts, 72, scales, count, parameters, st);
        ASSERT_EQ(st, 0);
    }
    // Compares complete lines, so a changed column width or number format fails as well as a wrong
    // value.
    static bool Printed(const std::string& line) {
        return std::find(PrintedLines().begin(), PrintedLines().end(), line) != PrintedLines().end();
    }
    testing::ScratchFolder folder_;
};

// Joins the output for substring searches and for the failure messages.
std::string Lines() {
    std::string all;
    for (const std::string& l : PrintedLines()) all += l + "\n";
    return all;
}

// Parameters 1 to 4 appear as the last four columns and parameter 6 as the 7.500. The significant
// response is computed: 4 * sqrt(4) = 8.
TEST_F(SpectrumPrint, SignificantResponseAndMoments) {
    // m0 = 4: the significant response is 8.
    Spectrum("IRS    1", "RES-SPC-AUTO", {0.0f, 4.0f, 2.0f, 1.5f, 0.5f, 0.0f, 7.5f});
    Spectrum("IRS    2", "RES-SPC-AUTO", {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    int st = 0, stored = 0;
    // The command takes its choice of table and the spectrum numbers from the exchange buffer, so
    // both must be put there before the call.
    ui::XSPALT("Spec", "Spectrum Statistics", st);
    ui::XSPIVC("RefNum", std::vector<std::int32_t>{1, 2}, 2, stored, st);
    // Starts at a value no check expects, so the call has to set it.
    std::int32_t status = 9;
    KBPRIF("Pri+RSp+Acc", status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(Printed("     1  8.000E+00   7.500  4.000E+00  2.000E+00  1.500E+00  5.000E-01")) << Lines();
    EXPECT_TRUE(Printed("     2  0.000E+00   0.000  0.000E+00  0.000E+00  0.000E+00  0.000E+00")) << Lines();
}

TEST_F(SpectrumPrint, CrossSpectraShowTheirCovariance) {
    Spectrum("IRC    1", "RES-SPC-CROSS", {0.0f, 0.5f, 0.25f, 1.0f, 2.0f});
    std::int32_t status = 9;
    // One table takes three steps: 1 opens it for a kind, 2 prints the row of a spectrum number, 3
    // ends it. Here the kind is 2, cross spectra.
    RSSPEP(1, 2, 0, status);
    EXPECT_EQ(status, 0);
    RSSPEP(2, 2, 1, status);
    EXPECT_EQ(status, 0);
    // Kind 1 does not match the table opened for kind 2, so the row is refused with -1 and the
    // table can still be ended.
    RSSPEP(2, 1, 1, status);
    EXPECT_EQ(status, -1) << "a row of the other kind";
    RSSPEP(3, 2, 0, status);
    // The four values are parameters 1 to 4 as stored; unlike the auto spectra, no significant
    // response is derived.
    EXPECT_TRUE(Printed("     1  5.000E-01  2.500E-01  1.000E+00  2.000E+00")) << Lines();
    EXPECT_TRUE(Lines().find("CoVariance") != std::string::npos) << Lines();
}

}  // namespace
}  // namespace kalbro::response_statistics
