// The table of response spectra and cross spectra of PRINT RESPONSE-SPECTRA: the significant
// response 4 sqrt(m0), 0 for m0 = 0, the moments, and the cross spectra's covariance columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/definitions/tables/table_accessors.h"
#include "response_statistics/tables/default_settings.h"
#include "response_statistics/commands/print_command.h"
#include "response_statistics/prints/spectrum_point_print.h"
#include "response_statistics/tables/table_access.h"
#include "response_statistics/tables/rs_model_support.h"
#include "support/tables/table_printer.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::response_statistics {
namespace {

using namespace kalbro::database;
using testing::PrintedLines;

// Stores spectra and workability analyses directly in a fresh model, so the expected figures
// follow from the few numbers in each test and no response calculation has to run first.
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
    // Stores a spectrum as a function record with blank texts and zero scales. The type is padded
    // to 16 characters and decides whether the spectrum is an ordinary or a cross one; the
    // parameters hold the figures that the table shows.
    static void Spectrum(const std::string& name, const std::string& type, std::vector<float> parameters) {
        std::string t = support::PadBlank(type, 16), texts(3 * 72, ' ');
        std::array<std::int32_t, 2> scales{};
        std::int32_t count = static_cast<std::int32_t>(parameters.size()), st = 0;
        environment::EFFUNA("PUT", name, t, texts, 72, scales, count, parameters, st);
        ASSERT_EQ(st, 0);
    }
    static bool Printed(const std::string& line) {
        return std::find(PrintedLines().begin(), PrintedLines().end(), line) != PrintedLines().end();
    }
    testing::ScratchFolder folder_;
};

std::string Lines() {
    std::string all;
    for (const std::string& l : PrintedLines()) all += l + "\n";
    return all;
}

TEST_F(SpectrumPrint, SignificantResponseAndMoments) {
    // m0 = 4: the significant response is 8.
    Spectrum("IRS    1", "RES-SPC-AUTO", {0.0f, 4.0f, 2.0f, 1.5f, 0.5f, 0.0f, 7.5f});
    // With all moments 0 the row must still be printed, with zeros throughout.
    Spectrum("IRS    2", "RES-SPC-AUTO", {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    int st = 0, stored = 0;
    ui::XSPALT("Spec", "Spectrum Statistics", st);
    // The spectra are chosen by number. The number is right-aligned in the 8-character record
    // name, so 1 belongs to "IRS    1".
    ui::XSPIVC("RefNum", std::vector<std::int32_t>{1, 2}, 2, stored, st);
    std::int32_t status = 9;
    KBPRIF("Pri+RSp+Acc", status);
    EXPECT_EQ(status, 0);
    // The columns do not follow the storage order. First comes 4 sqrt(4) = 8, then the last
    // parameter 7.5, then the parameters 4, 2, 1.5 and 0.5 from the second one on.
    EXPECT_TRUE(Printed("     1  8.000E+00   7.500  4.000E+00  2.000E+00  1.500E+00  5.000E-01")) << Lines();
    EXPECT_TRUE(Printed("     2  0.000E+00   0.000  0.000E+00  0.000E+00  0.000E+00  0.000E+00")) << Lines();
}

TEST_F(SpectrumPrint, CrossSpectraShowTheirCovariance) {
    Spectrum("IRC    1", "RES-SPC-CROSS", {0.0f, 0.5f, 0.25f, 1.0f, 2.0f});
    std::int32_t status = 9;
    // The first argument is the step: 1 opens the table, 2 prints a row, 3 closes it. The second
    // is the kind, 2 for cross spectra, and has to stay the same while the table is open. The
    // refused row of kind 1 below leaves the table usable.
    RSSPEP(1, 2, 0, status);
    EXPECT_EQ(status, 0);
    RSSPEP(2, 2, 1, status);
    EXPECT_EQ(status, 0);
    RSSPEP(2, 1, 1, status);
    EXPECT_EQ(status, -1) << "a row of the other kind";
    RSSPEP(3, 2, 0, status);
    EXPECT_TRUE(Printed("     1  5.000E-01  2.500E-01  1.000E+00  2.000E+00")) << Lines();
    EXPECT_TRUE(Lines().find("CoVariance") != std::string::npos) << Lines();
}

// A workability analysis over n directions with the two response variables HEAVE and PITCH.
void Workability(std::size_t n) {
    WorkabilityControl c;
    c.text = "Crane operation";
    // Directions are 18 degrees apart, so 20 of them run from 0 to 342. The first has a total of 1
    // and the rest 2500, which puts both printed forms of the total into one table.
    for (std::size_t i = 0; i < n; ++i) {
        c.directions.push_back(18.0f * static_cast<float>(i));
        c.statistics.push_back(i == 0 ? "NSEA" : "WSEA");
        c.occurrences.push_back(i == 0 ? 1.0f : 2500.0f);
    }
    std::int32_t st = 0;
    RSWACC("PUT", "CRANE", c, st);
    ASSERT_EQ(st, 0);
    std::int32_t t = 0, nam = 0, rva = 0, pos = 0, record = JNOADR;
    LookUpField("WAC.NAM", t, nam);
    LookUpField("WAC.RVA", t, rva);
    // The control record has to be stored before this lookup, because the results are added to it
    // field by field.
    DSKEYC(t, nam, support::PadBlank("CRANE", 8), pos, record);
    std::string names = support::PadBlank("HEAVE", 8) + support::PadBlank("PITCH", 8);
    std::int32_t two = 2;
    DEDYAC(JPUT, t, record, rva, 1, two, TextArray{names, 8});
    testing::PutDynamicReals("WAC.RMS", record, {1.0f, 2.0f});
    std::vector<std::int32_t> addresses;
    // One WAD entry is made per response variable, in the order of the names above, with a value
    // for each direction: 90 for HEAVE and 80 for PITCH. The addresses are stored in that same
    // order, which ties names and values together.
    for (int v = 0; v < 2; ++v) {
        std::int32_t entry = JNOADR;
        DEDYRN(LookUpTable("WAD"), entry, st);
        addresses.push_back(entry);
        testing::PutDynamicReals("WAD.WAM", entry, std::vector<float>(n, v == 0 ? 90.0f : 80.0f));
    }
    std::int32_t wad = 0;
    LookUpField("WAC.WAD", t, wad);
    // Set again so that the second write does not depend on what the first call left in the count.
    two = 2;
    DEDYIA(JPUT, t, record, wad, 1, two, addresses);
}

// Counts lines that equal the text completely; a heading with anything before or after it is not
// counted.
std::int32_t Count(const std::string& text) {
    return static_cast<std::int32_t>(std::count(PrintedLines().begin(), PrintedLines().end(), text));
}

TEST_F(SpectrumPrint, WorkabilityInBlocksOfDirections) {
    Workability(20);
    std::int32_t status = 9;
    // The direction table opens with mode 0 and leaves the word at 1; each block of the second
    // table sets mode 3 again, which opens it with mode 1 and leaves 0.
    support::PTSOMD(2);
    // The word was set to 2 beforehand, so the 0 checked afterwards must come from the print
    // itself.
    RSWRKP("CRANE", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(support::PTGOMD(), 0);
    EXPECT_EQ(Count("Workability measurement as percentage of occurencies:"), 4) << Lines();
    EXPECT_EQ(Count("Workability Analysis CRANE"), 1);
    // A total of 1 is a probability, anything above an occurrence count.
    EXPECT_TRUE(Lines().find("   0.000 NSEA                      1.0000E+00") != std::string::npos) << Lines();
    EXPECT_TRUE(Lines().find("  18.000 WSEA                2500") != std::string::npos) << Lines();
    // The last variable of several is the combination, after a separator.
    std::size_t combined = 0;
    // Starts at the second line because the line before each match is examined.
    for (std::size_t i = 1; i < PrintedLines().size(); ++i) {
        // Searching backwards from position 0 tests only the start of the line, so "Combined"
        // further along does not match.
        if (PrintedLines()[i].rfind("Combined", 0) != 0) continue;
        ++combined;
        EXPECT_EQ(PrintedLines()[i - 1].find_first_not_of('-'), std::string::npos) << "a separator before it";
    }
    EXPECT_EQ(combined, 4u);

    // The first print is removed so that the counts below belong to the second one alone. With
    // orientation 3 all 20 directions fit under one heading instead of four.
    PrintedLines().clear();
    DACHIC("PRINT ORIENT", 3);
    RSWRKP("CRANE", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Count("Workability measurement as percentage of occurencies:"), 1) << Lines();
    // An analysis name that is not stored gives -1.
    RSWRKP("HOIST", status);
    EXPECT_EQ(status, -1);
}

TEST_F(SpectrumPrint, AUserStopEndsThePrintAndTheNextBeginWorks) {
    Workability(20);
    // A screen of 12 lines forces a page end while the direction table is still being printed. The
    // stop there must end the whole print, so no heading of the second table appears.
    testing::UseScreen(132, 12);
    testing::PageAnswers() = {2};  // the user stops at the first page end
    std::int32_t status = 9;
    RSWRKP("CRANE", status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(Count("Workability measurement as percentage of occurencies:"), 0) << Lines();
    testing::UseScreen(132);
    Spectrum("IRS    1", "RES-SPC-AUTO", {0.0f, 4.0f, 2.0f, 1.5f, 0.5f, 0.0f, 7.5f});
    // A different table is now opened, filled and closed. It succeeds only if the interrupted
    // print left no state behind that blocks a new begin.
    RSSPEP(1, 1, 0, status);
    EXPECT_EQ(status, 0);
    RSSPEP(2, 1, 1, status);
    EXPECT_EQ(status, 0);
    RSSPEP(3, 1, 0, status);
    EXPECT_TRUE(Printed("     1  8.000E+00   7.500  4.000E+00  2.000E+00  1.500E+00  5.000E-01")) << Lines();
}

}  // namespace
}  // namespace kalbro::response_statistics
