// The function, spreading-function, SN-curve and Nordenstroem prints called directly on a
// recorded screen: the pairs a row by destination, a count beyond the stored ordinates, the
// gamma spectrum's line, the direction sets of fine and coarse spacings, the spectrum-type tables,
// a curve with a deviation, the Nordenstroem lines and a print the user stops at a page end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/settings_store.h"
#include "definitions_fixture.h"
#include "environment/definitions/definition_prints.h"
#include "environment/definitions/tables/spectral_services.h"
#include "environment/definitions/tables/workers.h"
#include "environment/sn_curve_record.h"
#include "print_capture.h"
#include "support/tables/table_printer.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::environment {
namespace {

using database::JPUT;
using testing::ScreenPrint;

constexpr float kPi = 3.1415927f;

// The points WVFUNG delivers: the same seven pairs for every function.
struct Points {
    // The count lives in a function-local static, so it is shared by every test in the program. A
    // test that sets 4 or 40 changes what Get delivers until SetUp puts 7 back.
    static std::int32_t& Count() {
        static std::int32_t count = 7;
        return count;
    }
    // The name is ignored, and the number of pairs comes from Count and not from the record's own
    // parameters, so a test can make the two disagree. It is capped at the room in x. Pair i,
    // counted from 1, is (0.1 i, i): with a count of 4 the last pair is 0.4 and 4.0, which the
    // tests look for in the printed rows.
    static void Get(std::string_view, std::int32_t& n, std::span<float> x, std::span<float> y, std::int32_t& st) {
        n = std::min<std::int32_t>(Count(), static_cast<std::int32_t>(x.size()));
        for (std::int32_t i = 0; i < n; ++i) {
            x[std::size_t(i)] = 0.1f * float(i + 1);
            y[std::size_t(i)] = float(i + 1);
        }
        st = 0;
    }
    // Equal weights: the print's own directions are what the tests look at.
    static void Weights(std::int32_t, std::span<float>, std::int32_t count, std::span<float> weights, float& sum) {
        // The weights add up to 1, so the sum handed back agrees with them. For seven directions
        // each is 1/7, printed as 1.429E-01.
        for (std::int32_t i = 0; i < count; ++i) weights[std::size_t(i)] = 1.0f / float(count);
        sum = 1.0f;
    }
};

// A FUN record with its text and parameters.
void AddFunction(const std::string& name, const std::string& type, const std::vector<float>& parameters,
                 const std::string& text = "") {
    // An ASSERT in this helper returns from the helper alone: the test goes on after the recorded
    // failure, and its later expectations then run without the record.
    std::int32_t fun = 0, nam = 0, typ = 0, txt = 0, par = 0;
    ASSERT_EQ(database::LookUpFields({{"FUN.NAM", &nam}, {"FUN.TYP", &typ}, {"FUN.TXT", &txt}, {"FUN.PAR", &par}}, fun),
              0);
    // The length of PAR is given when the record is created, so each record gets room for exactly
    // the parameters passed in. They are written further down into that room.
    const std::vector<std::int32_t> sizes = {std::int32_t(parameters.size())}, fields = {par};
    std::int32_t record = 0, st = 0;
    database::DEDYRV(fun, 1, sizes, fields, record, st);
    ASSERT_EQ(st, 0);
    auto put = [&](std::int32_t field, const std::string& value, std::size_t length) {
        // Text goes in blank-padded to the length given for the field, 8 for the name and 16 for
        // the type. The padding is done in a local copy, so the caller's string stays as it was.
        std::string padded = support::PadBlank(value, length);
        std::int32_t len = std::int32_t(length);
        database::DSCHR1(JPUT, fun, record, field, padded, len);
    };
    put(nam, name, 8);
    put(typ, type, 16);
    // The description is stored as three lines of 72 characters, cut from one blank-filled string
    // of 216. A short text fills the start of the first line and leaves the other two blank.
    std::string texts = support::PadBlank(text, 3 * 72);
    database::TextArray array{texts, 72};
    std::int32_t count = 3, length = 72;
    database::DSCAR1(JPUT, fun, record, txt, array, 3, count, length);
    std::vector<float> values = parameters;
    std::int32_t n = std::int32_t(values.size());
    database::DSRAR1(JPUT, fun, record, par, values, n, n);
}

class FunctionPrints : public testing::DefinitionsModel {
protected:
    // The base class sets up first, and the test's services are installed on top of it. The count
    // is reset here because it outlives the test that changed it.
    void SetUp() override {
        testing::DefinitionsModel::SetUp();
        SpectralServices services;
        services.WVFUNG = &Points::Get;
        services.WVSPRW = &Points::Weights;
        InstallSpectralServices(services);
        Points::Count() = 7;
    }
    // A default-constructed table replaces whatever the test installed, including a WVHDST set
    // inside a single test, so no function of these tests stays in force for the next fixture.
    void TearDown() override {
        InstallSpectralServices(SpectralServices{});
        testing::DefinitionsModel::TearDown();
    }
};

// Joins the recorded lines for failure messages. The overload that takes a line answers whether
// that line was printed.
std::string Shown() {
    std::string all;
    for (const std::string& line : ScreenPrint::Lines()) all += line + "\n";
    return all;
}

// The search finds the pattern anywhere in a line. A test that means a whole row has to anchor it
// with ^ and $, or headings and longer rows can be counted too.
std::vector<std::string> Matching(const std::string& pattern) {
    const std::regex re(pattern);
    std::vector<std::string> rows;
    for (const std::string& line : ScreenPrint::Lines())
        if (std::regex_search(line, re)) rows.push_back(line);
    return rows;
}

// The comparison covers the complete line, leading blanks included, so a shifted column makes it
// fail. Use Matching where the position does not matter.
bool Shown(const std::string& line) {
    const std::vector<std::string>& lines = ScreenPrint::Lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The question is put by deleting: status 0 from PTDELT is taken to mean that the table was there.
// A true answer therefore also removes the table, and asking twice in a row does not give the same
// answer.
bool TableDefined(std::string_view name) {
    std::int32_t st = 0;
    support::PTDELT(name, st);
    return st == 0;
}

TEST_F(FunctionPrints, TheScreenShowsThreePairsARowAndAFileOne) {
    AddFunction("SPEC7", "WAV-SPC-USER", {7, 2, 6}, "seven points");
    struct Case {
        std::int32_t destination;
        std::vector<std::size_t> pairs;  // the pairs of each row
    };
    // Seven points fill two rows of three pairs and one of a single pair on the screen
    // (destination 1), and seven rows of one pair in a file (destination 2).
    for (const Case& c : {Case{1, {3, 3, 1}}, Case{2, {1, 1, 1, 1, 1, 1, 1}}}) {
        SCOPED_TRACE(c.destination);
        ScreenPrint::Start(200);
        // The status starts at a value no expectation accepts, so a print that returns without
        // setting it fails the test.
        std::int32_t status = -9;
        EFPSPC(1, c.destination, "SPEC7", status);
        EXPECT_EQ(status, 0);
        std::vector<std::size_t> pairs;
        for (const std::string& row : Matching(R"(^\s*\d\.\d{3}E[+-]\d\d)")) {
            // Each number in exponent form holds one E, so half the number of E's is the number of
            // pairs: six E's are three pairs. The row pattern must begin with a number, which
            // keeps titles and headings out.
            const std::size_t numbers = std::size_t(std::count(row.begin(), row.end(), 'E'));
            pairs.push_back(numbers / 2);
        }
        EXPECT_EQ(pairs, c.pairs);
        // The screen gets the title as a text line, a file as the table's title.
        EXPECT_EQ(Shown("   Print of wave spectrum: SPEC7"), c.destination == 1);
        EXPECT_FALSE(TableDefined("DMPSPC"));
    }
}

TEST_F(FunctionPrints, ACountBeyondTheStoredOrdinatesPrintsWhatIsStored) {
    // The record speaks of 12 ordinates while the service delivers 4. The print has to follow the
    // delivered number, with no rows for the other eight; its last row is 0.4 and 4.0.
    AddFunction("SHORT", "EQU-SPC-ACC", {12});
    Points::Count() = 4;
    ScreenPrint::Start(200);
    std::int32_t status = -9;
    EFPSPC(0, 2, "SHORT", status);
    EXPECT_EQ(status, 0);
    const std::vector<std::string> rows = Matching(R"(^\s*\d\.\d{3}E[+-]\d\d)");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(Matching(R"(^\s*4\.000E-01\s+4\.000E\+00$)").size(), 1u);
}

TEST_F(FunctionPrints, AGammaSpectrumHasNoOrdinatesAndResponseSpectraTheirNumber) {
    AddFunction("GAM1", "WAV-SPC-GAMMA", {0, 2, 6, 0, 5, 4});
    ScreenPrint::Start(200);
    std::int32_t status = -9;
    EFPSPC(1, 1, "GAM1", status);
    EXPECT_EQ(status, 0);
    // The line is accepted with or without a leading blank; only its wording matters here.
    EXPECT_TRUE(Shown(" No spectrum ordinates exist for a general gamma spectrum") ||
                Shown("No spectrum ordinates exist for a general gamma spectrum"));
    EXPECT_TRUE(Matching(R"(^\s*\d\.\d{3}E[+-]\d\d)").empty());

    // The title of a response spectrum shows the number at the end of the name, 12 for IRC12. IRSX
    // has no number there, which is what gives the status -1 below.
    AddFunction("IRC12", "RES-SPC-CRS", {7});
    AddFunction("IRSX", "RES-SPC-AUT", {7});
    ScreenPrint::Start(200);
    EFPSPC(4, 1, "IRC12", status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(Shown("   Print of cross response spectrum: 12"));
    EFPSPC(5, 1, "IRSX", status);
    EXPECT_EQ(status, -1);
    // The screen was started once for both prints, so the rows add up: seven points make three
    // rows for each. The -1 for IRSX thus does not keep its ordinates from being printed.
    EXPECT_EQ(Matching(R"(^\s*\d\.\d{3}E[+-]\d\d)").size(), 6u);  // both printed, 3 rows each
}

TEST_F(FunctionPrints, TheSpacingSetsTheDirectionsAndTheLastIsAlwaysNinetyDegrees) {
    AddFunction("COS2", "WAV-SPR-COS", {2}, "cosine squared");
    struct Case {
        float spacing;
        std::size_t count;
        double secondLast;
    };
    // At 30 degrees the steps meet 90 exactly, giving 7 directions. At 7 degrees the steps run
    // from -90 to 85, 26 directions, and 90 is added as the 27th. At 0.4 degrees 451 directions
    // would be needed, but 360 is the most: 359 steps, the last at -90 + 358 x 0.4 = 53.2, and
    // then 90.
    for (const Case& c : {Case{30.0f, 7, 60.0}, Case{7.0f, 27, 85.0}, Case{0.4f, 360, -90.0 + 358 * 0.4}}) {
        SCOPED_TRACE(c.spacing);
        ScreenPrint::Start(2000);
        EFPWSF("COS2", 2, c.spacing);
        std::vector<double> directions;
        // The name is optional in the pattern because only the first row carries it. Only the
        // direction is captured, as the weights come from the test's own service.
        const std::regex row(R"(^\s*(?:COS2\s+)?(-?\d+\.\d{3})\s+\d\.\d{3}E[+-]\d\d)");
        for (const std::string& line : ScreenPrint::Lines()) {
            std::smatch m;
            if (std::regex_search(line, m, row)) directions.push_back(std::stod(m[1]));
        }
        ASSERT_EQ(directions.size(), c.count);
        EXPECT_DOUBLE_EQ(directions.front(), -90.0);
        EXPECT_DOUBLE_EQ(directions.back(), 90.0);
        EXPECT_NEAR(directions[c.count - 2], c.secondLast, 1e-3);
        // The table stays defined for the next print, which defines it again.
        EXPECT_TRUE(TableDefined("WSFUNC"));
    }
    // The description field by the orientation: 40 characters fit the row of the 80-column
    // screen, the 70 of landscape do not.
    ScreenPrint::Start(2000);
    EFPWSF("COS2", 2, 30.0f);
    EXPECT_EQ(Matching(R"(^\s*COS2\s+-90\.000\s+\S+\s+cosine squared$)").size(), 1u) << Shown();
    ScreenPrint::Start(2000);
    // With the wider description field the text no longer stands on the row of the first
    // direction, yet it must still be printed exactly once.
    EFPWSF("COS2", 1, 30.0f);
    EXPECT_TRUE(Matching(R"(^\s*COS2\s+-90\.000\s+\S+\s+cosine squared$)").empty()) << Shown();
    EXPECT_EQ(Matching("cosine squared").size(), 1u) << Shown();
}

TEST_F(FunctionPrints, EachSpectrumTypeHasItsOwnTableAndColumns) {
    // The first parameter is not shown. The next seven fill the columns from Hs to SigmaB in
    // order, so 3, 7, 0.9 and 0.01 become Hs, Tz, OmgP and Alhpa. The ISSC table stops after three
    // columns, and the zeros that follow in its record must not appear.
    AddFunction("JS1", "WAV-SPC-JONSWAP", {0, 3, 7, 0.9f, 0.01f, 3.3f, 0.07f, 0.09f, 0});
    AddFunction("IS1", "WAV-SPC-ISSC", {0, 2, 6, 1.2f, 0, 0, 0, 0, 0});
    struct Case {
        std::string name, heading, row;
    };
    for (const Case& c : {Case{"JS1", "Name        Hs       Tz     OmgP    Alhpa    Gamma  SigmaA  SigmaB",
                               "JS1      3.000E+00   7.000  0.900 1.000E-02   3.300   0.070   0.090"},
                          Case{"IS1", "Name        Hs       T1     OmgP", "IS1      2.000E+00   6.000  1.200"}}) {
        SCOPED_TRACE(c.name);
        ScreenPrint::Start(200);
        std::int32_t status = -9;
        // The three calls belong together and in this order: 1 defines the table, 2 prints one
        // spectrum as a row, and 3 ends the table and deletes it. Any other step, such as the 4
        // tried at the end, gives -1.
        EFPWSP(1, c.name, status);
        EXPECT_EQ(status, 0);
        EFPWSP(2, c.name, status);
        EXPECT_EQ(status, 0);
        EFPWSP(3, c.name, status);
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(Shown(c.heading)) << Shown();
        EXPECT_TRUE(Shown(c.row)) << Shown();
        EXPECT_FALSE(TableDefined("WSPFUN"));
    }
    std::int32_t status = 0;
    EFPWSP(4, "JS1", status);
    EXPECT_EQ(status, -1);
}

TEST_F(FunctionPrints, AStopAtThePageEndEndsEachPrintAtOnce) {
    AddFunction("COS2", "WAV-SPR-COS", {2});
    AddFunction("LONG", "EQU-SPC-ACC", {40});
    Points::Count() = 40;
    // The page is 12 lines long and the question at its end is answered with 2, which stops the
    // print. A spacing of 1 degree would give 181 directions, so fewer than 20 recorded lines show
    // that the stop took effect.
    ScreenPrint::Start(12, {2});
    EFPWSF("COS2", 2, 1.0f);
    ASSERT_GE(ScreenPrint::Asked(), 1);
    EXPECT_LT(ScreenPrint::Lines().size(), 20u);

    ScreenPrint::Start(12, {2});
    std::int32_t status = -9;
    EFPSPC(0, 2, "LONG", status);
    EXPECT_EQ(status, 0);  // a stop is not reported
    EXPECT_LT(Matching(R"(^\s*\d\.\d{3}E[+-]\d\d)").size(), 40u);
    EXPECT_FALSE(TableDefined("DMPSPC"));

    // A stopped SN-curve print leaves its table (the command ends without deleting it); the next
    // print deletes it and defines it again.
    ScreenPrint::Start(12, {2});
    // The page end may come in any of these calls. Each later call is made only while the status
    // is 0, so the -1 of the stopped call is still there to be checked.
    EFPSNC(1, "", status);
    if (status == 0) EFPSNC(2, "HWQC-I", status);
    if (status == 0) EFPSNC(2, "HWQC-I", status);
    EXPECT_EQ(status, -1);
    // Ends the stopped state so that printing can go on. The table of the stopped print was never
    // deleted with step 3, and step 1 has to succeed all the same.
    ScreenPrint::Continue();
    EFPSNC(1, "", status);
    EXPECT_EQ(status, 0) << ScreenPrint::Messages().size();
    EFPSNC(2, "HWQC-I", status);
    EXPECT_EQ(status, 0);
    EFPSNC(3, "", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Matching("^\\s*HWQC-I ").size(), 1u);
}

TEST_F(FunctionPrints, ACurveWithADeviationShowsItsMeanCapacityAndTheDeviation) {
    SnCurveFields fields;
    ASSERT_TRUE(LookUpSnCurveFields(fields));
    // The deviation needs its own field in the curve table. Without it the mean capacity and
    // deviation columns checked below would have nothing to show.
    ASSERT_TRUE(fields.hasSlk);
    std::int32_t record = 0, st = 0;
    database::DSRECN(fields.table, record, st);
    ASSERT_EQ(st, 0);
    SnCurveRecord c;
    c.name = "STOCH";
    c.text = "stochastic";
    c.type = "USER";
    c.options = {"Arbitrary", "Horisontal tail"};
    // Each branch takes four values in the order of its printed columns: 3, 52.63e6, 7 and 12.164
    // for the first, then 5, 3e6, 9 and 15.606 for the second. The first row adds 12.164 + 2 x 0.2
    // = 12.564 and the deviation itself; the second row ends after 15.606.
    c.par = {3.0f, 52.63e6f, 7.0f, 12.164f, 5.0f, 3.0e6f, 9.0f, 15.606f, 0.0f, 0.0f};
    c.slk = 0.2f;
    WriteSnCurve(fields, record, c, false);
    ScreenPrint::Start(200);
    std::int32_t status = -9;
    EFPSNC(1, "", status);
    ASSERT_EQ(status, 0);
    EFPSNC(2, "STOCH", status);
    EXPECT_EQ(status, 0);
    EFPSNC(3, "", status);
    EXPECT_EQ(status, 0);
    // logK = logA0 + 2 SLK; a complete second branch and the horizontal tail's text.
    EXPECT_EQ(Matching(R"(First\s+3\.000\s+5\.263E\+07\s+7\.000\s+12\.164\s+12\.564\s+0\.2000)").size(), 1u);
    EXPECT_EQ(Matching(R"(Second\s+5\.000\s+3\.000E\+06\s+9\.000\s+15\.606\s*$)").size(), 1u);
    EXPECT_EQ(Matching(R"(Third\s+Horisontal tail)").size(), 1u);
    EXPECT_EQ(Matching("Thickness correction: None").size(), 1u);
}

TEST_F(FunctionPrints, SpectrumStatisticsPrintOneTableATypeInTheFixedOrderOfTheTypes) {
    AddFunction("JS1", "WAV-SPC-JONSWAP", {0, 3, 7, 0.9f, 0.01f, 3.3f, 0.07f, 0.09f, 0});
    AddFunction("PM1", "WAV-SPC-PM", {0, 2, 6, 1.1f});
    AddFunction("JS2", "WAV-SPC-JONSWAP", {0, 4, 8, 0.8f, 0.01f, 3.3f, 0.07f, 0.09f, 0});
    AddFunction("SPR", "WAV-SPR-COS", {2});
    ScreenPrint::Start(2000);
    int st = 0;
    ui::XSPALT("Spec", "Spectrum Statistics", st);
    testing::PutNames("MName", {"JS1", "PM1", "SPR", "JS2"}, 8);
    std::string action = testing::Action("Pri+WSP+Acc");
    int status = -9;
    // This goes through the action of the dialog instead of calling EFPWSP directly, so the
    // grouping of the chosen names by type, and the define, row and end steps for each group, are
    // under test.
    PrintDefinitionAction(action, PrintSettings{2, 1, 9.81f, 0.0f}, status);
    EXPECT_EQ(status, 0);
    // The Pierson-Moskowitz table before the JONSWAP one, the JONSWAP spectra in the order chosen;
    // a function of another type is not printed.
    std::vector<std::string> rows = Matching(R"(^(JS1|JS2|PM1|SPR) )");
    // Only the names are kept, so the comparison is about which spectra were printed and in what
    // order, not about their values.
    for (std::string& row : rows) row = row.substr(0, 3);
    EXPECT_EQ(rows, (std::vector<std::string>{"PM1", "JS1", "JS2"})) << Shown();
    EXPECT_FALSE(TableDefined("WSPFUN"));
}

// A Nordenstroem wave statistics with the parameters given from position 4 on (215 stored).
void AddNordenstrom(const std::string& name, const std::vector<float>& from4) {
    std::int32_t wst = 0, nam = 0, typ = 0, txt = 0, par = 0;
    ASSERT_EQ(database::LookUpFields({{"WST.NAM", &nam}, {"WST.TYP", &typ}, {"WST.TXT", &txt}, {"WST.PAR", &par}}, wst),
              0);
    // The 215 values are 3 left at zero, 12 leading parameters and 40 visual periods of 5 values
    // each.
    const std::vector<std::int32_t> sizes = {215}, fields = {par};
    std::int32_t record = 0, st = 0;
    database::DEDYRV(wst, 1, sizes, fields, record, st);
    ASSERT_EQ(st, 0);
    for (const auto& [field, text] : {std::pair{nam, name}, std::pair{typ, std::string("NORDENSTROM")},
                                      std::pair{txt, std::string("visual periods")}}) {
        std::string padded = support::PadBlank(text, field == nam ? 8 : 72);
        std::int32_t len = std::int32_t(padded.size());
        database::DSCHR1(JPUT, wst, record, field, padded, len);
    }
    std::vector<float> values(215, 0.0f);
    // Position 4 is index 3, so from4 may hold at most 212 values; more would be copied past the
    // end of the vector. The callers resize theirs to exactly that.
    std::copy(from4.begin(), from4.end(), values.begin() + 3);
    std::int32_t n = 215;
    database::DSRAR1(JPUT, wst, record, par, values, n, n);
}

TEST_F(FunctionPrints, ANordenstromModelPrintsItsPeriodsAndClassesAndClipsWhatItCannotHold) {
    // The copy starts from the installed table, so the points and weights of SetUp stay in place
    // and only WVHDST is replaced.
    SpectralServices services = SpectralServicesTable();
    services.WVHDST = [](std::int32_t n, std::int32_t, std::int32_t lognormal, std::int32_t nsd, float lc, float cv,
                         float s, float l, float at, float bt, std::span<const float> tv, float& step,
                         std::span<float> tz, std::span<float> hlim) {
        // Three classes: the first visual period's low end, the mean, the last one's high end.
        EXPECT_EQ(lognormal, 0);
        // With 3 deviations of 0.12 the low factor is 1 - 0.36 = 0.64, and 2 - 0.64 = 1.36 is the
        // high one. The last visual period is read at index 39, the 40th held, even though the
        // model claims 50.
        const float scale = std::sqrt(l / lc), low = 1.0f - float(nsd) * cv;
        tz[0] = at * std::pow(tv[0], bt) * scale * low;
        tz[std::size_t(n - 1)] = at * std::pow(tv[39], bt) * scale * (2.0f - low);
        // The mean is taken after both ends are set, and it reads index 2 as the high end, which
        // holds only for the three classes this model asks for.
        tz[1] = 0.5f * (tz[0] + tz[2]);
        for (std::int32_t i = 0; i < n; ++i)
            hlim[std::size_t(i)] = s * tz[std::size_t(i)] * tz[std::size_t(i)] / 6.2832f;
        step = 0.0f;
    };
    InstallSpectralServices(services);
    std::int32_t st = 0;
    database::DADERC("CHAR LENGTH", 1.0f, "", st);
    // 50 visual periods claimed, 40 held; the first with the probability 0.0005, the others 0.002.
    std::vector<float> from4 = {50, 11, 3, 0, 3, 21, 1.68f, 0.75f, 0.143f, 2.83f, 0.44f, 0.12f};
    for (int i = 1; i <= 40; ++i)
        for (float v : {5.0f + 0.1f * float(i - 1), i == 1 ? 0.0005f : 0.002f, 1.0f, 2.0f, 1.5f}) from4.push_back(v);
    from4.resize(212);
    AddNordenstrom("NORD", from4);
    ScreenPrint::Start(2000);
    std::int32_t status = -9;
    EFPNOR("NORD", 9.81f, status);
    EXPECT_EQ(status, 0);
    const std::vector<std::string> periods = Matching(R"(^\s+\d\.\d{3}\s+\S+\s+1\.000\s+2\.000\s+1\.500$)");
    ASSERT_EQ(periods.size(), 40u) << Shown();
    // A probability below 0.001 is printed in exponent form and takes a wider field that starts
    // one column earlier than the fixed form, hence the different cuts for the first and second
    // row.
    EXPECT_EQ(periods[0].substr(13, 10), " 5.000E-04") << periods[0];
    EXPECT_EQ(periods[1].substr(14, 7), "  0.002") << periods[1];
    EXPECT_EQ(periods[39].substr(2, 7), "  8.900") << periods[39];
    EXPECT_TRUE(Shown("     Probability Distribution of Tz is Normal")) << Shown();
    bool clipped = false;
    // Messages are recorded apart from the printed lines. One that says what the model claims is
    // enough; the rest of its wording is left open.
    for (const std::string& line : ScreenPrint::Messages())
        clipped = clipped || line.find("claims") != std::string::npos;
    EXPECT_TRUE(clipped);
    // With the length 1 and g 9.81 the classes print as the periods of the model.
    const float first = 2.83f * std::pow(5.0f, 0.44f) * 0.64f;
    // The pattern takes lines of exactly two numbers, which keeps the five-column rows of the
    // visual periods out of the count.
    const std::vector<std::string> classes = Matching(R"(^ +\d+\.\d{3} +\d+\.\d{3}$)");
    ASSERT_EQ(classes.size(), 3u) << Shown();
    EXPECT_NEAR(std::stof(classes[0].substr(0, 8)), first, 1e-3f);
    // In numbers: Tz = 2.83 x 5^0.44 x 0.64 is about 3.677, and the limit 0.143 x 9.81 x 3.677^2 /
    // 6.2832 is about 3.019.
    EXPECT_NEAR(std::stof(classes[0].substr(14)), 0.143f * 9.81f * first * first / 6.2832f, 2e-3f);
    EXPECT_TRUE(TableDefined("NORMOD"));  // it stays defined after the print
}

// The spectrum-parameter table, the damping print and the Nordenstroem print stopped at the
// first page end: the table and Nordenstroem prints say so (-1) and show no more rows; the
// damping print, a single line, does not report a stop.
TEST_F(FunctionPrints, AStopEndsTheSpectrumTableAndTheNordenstromPrintWithMinusOne) {
    for (int i = 1; i <= 30; ++i)
        AddFunction("JS" + std::to_string(i), "WAV-SPC-JONSWAP", {0, 3, 7, 0.9f, 0.01f, 3.3f, 0.07f, 0.09f, 0});
    ScreenPrint::Start(12, {2});
    std::int32_t status = -9;
    EFPWSP(1, "JS1", status);
    int rows = 0;
    // The increment also runs after the call that returns -1, so rows counts the stopped call too.
    // Fewer than 30 means the stop came before the last spectrum was tried.
    for (int i = 1; i <= 30 && status == 0; ++i, ++rows) EFPWSP(2, "JS" + std::to_string(i), status);
    EXPECT_EQ(status, -1);
    EXPECT_LT(rows, 30);
    EXPECT_LT(Matching(R"(^JS\d+ )").size(), 30u);
    // The closing step works after a stop as well: it reports 0 and removes the table, so a caller
    // can always finish with it.
    EFPWSP(3, "JS1", status);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(TableDefined("WSPFUN"));

    // The damping print is so short that the page has to shrink to three lines for it to meet a
    // page end.
    ScreenPrint::Start(3, {2});
    const std::vector<float> damping = {0.05f};
    status = -9;
    EFPDMP(2, "DMP1", "constant damping", damping, status);
    EXPECT_EQ(status, 0);

    // Here the model claims 40 periods and holds 40, so nothing is clipped and the -1 can only
    // come from the stop. One question asked means that no further page was begun after it.
    std::vector<float> from4 = {40, 11, 3, 0, 3, 21, 1.68f, 0.75f, 0.143f, 2.83f, 0.44f, 0.12f};
    for (int i = 1; i <= 40; ++i)
        for (float v : {5.0f + 0.1f * float(i - 1), 0.025f, 1.0f, 2.0f, 1.5f}) from4.push_back(v);
    from4.resize(212);
    AddNordenstrom("NORD", from4);
    ScreenPrint::Start(12, {2});
    status = -9;
    EFPNOR("NORD", 9.81f, status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(ScreenPrint::Asked(), 1);
    EXPECT_LT(Matching(R"(^\s+\d\.\d{3}\s+\S+\s+1\.000\s+2\.000\s+1\.500$)").size(), 40u) << Shown();
}

// Every spectrum type's table is accepted by the table printer: its field widths obey the
// printer's rules (A 1-72, I 1-20, F 3-20 with fewer decimals than the width less one, E 7-20)
// and its field names are distinct, or the definition would fail.
TEST_F(FunctionPrints, EverySpectrumTypeDefinesItsTable) {
    int k = 0;
    for (std::string_view type : WaveSpectrumTypes()) {
        SCOPED_TRACE(std::string(type));
        const std::string name = "SP" + std::to_string(++k);
        // All types get the same 12 values, enough for the widest table to find a number for each
        // of its columns. Whether the numbers make sense for the type is not looked at.
        AddFunction(name, std::string(type), {0, 3, 7, 0.9f, 0.01f, 3.3f, 0.07f, 0.09f, 1.0f, 2.0f, 1.5f, 1.0f});
        ScreenPrint::Start(2000);
        std::int32_t status = -9;
        EFPWSP(1, name, status);
        ASSERT_EQ(status, 0) << Shown();
        EFPWSP(2, name, status);
        EXPECT_EQ(status, 0);
        // The blank after the name keeps SP1 from also matching a row of SP10.
        EXPECT_EQ(Matching("^" + name + " ").size(), 1u) << Shown();
        EFPWSP(3, name, status);
        EXPECT_EQ(status, 0);
        EXPECT_FALSE(TableDefined("WSPFUN"));
    }
}

}  // namespace
}  // namespace kalbro::environment
