// The display actions of the environment definitions drawn by the drawing module itself on the
// recording device: the curves, text boxes and titles of the SN-curve, spreading-function and
// spectrum graphs, what a display remembers, the replot, and the displays after the drawing
// module was started again.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "database/settings_store.h"
#include "definitions_fixture.h"
#include "drawing_setup.h"
#include "environment/definitions/command_frame.h"
#include "environment/definitions/display_command.h"
#include "environment/definitions/spreading_sn_graphs.h"
#include "environment/definitions/spectrum_graphs.h"
#include "environment/sn_curve_record.h"
#include "fatigue/spectral/spectra/wave_spectra.h"
#include "graphics/drawing/drawing.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::environment {
namespace {

using testing::Messages;

// Runs one display action through EFCDIS. The status starts at -7, a value no test expects, so a
// call that left it unset would fail both the checks for 0 and those for 1.
int Display(const std::string& text) {
    std::string action = testing::Action(text);
    int status = -7;
    EFCDIS(action, status);
    return status;
}

// The counterpart of Display for EFCPLO, which takes no names of its own here: what it draws comes
// from the settings an earlier Display left in the model.
int Replot(const std::string& text) {
    std::string action = testing::Action(text);
    int status = -7;
    EFCPLO(action, status);
    return status;
}

// Reads a text setting through a blank buffer of 60 characters and trims it, so a setting that is
// blank compares equal to "".
std::string TextSetting(const std::string& key) {
    std::array<char, 60> text{};
    text.fill(' ');
    database::DAGETC(key, text);
    return std::string(support::TrimBlank(std::string_view(text.data(), text.size())));
}

// Reads the remembered names in slots of 16 characters, with room for ten. Spectrum names, which
// the tests put with length 8, are read back through the same slots, so name i starts at character
// 16 * i for curves and spectra alike.
std::vector<std::string> NamesSetting() {
    std::string names(16 * 10, ' ');
    std::int32_t count = 0, st = 0;
    database::DAGETA("DISPLAY ID Mname", 10, 1, count, names, 16, st);
    std::vector<std::string> list;
    for (std::int32_t i = 0; i < count; ++i)
        list.emplace_back(support::TrimBlank(std::string_view(names).substr(std::size_t(16 * i), 16)));
    return list;
}

// Fetches the curve as the model holds it, so the tests compare the graph with the stored
// parameters and not with copied numbers. The checks are EXPECT because a gtest ASSERT cannot be
// used in a function that returns a value.
SnCurveRecord Library(const std::string& name) {
    SnCurveFields fields;
    EXPECT_TRUE(LookUpSnCurveFields(fields));
    const std::int32_t record = FindSnCurve(fields, name);
    EXPECT_GT(record, 0) << name;
    SnCurveRecord c;
    ReadSnCurve(fields, record, c);
    return c;
}

// Changes slk alone: the whole record is read, altered and written back, so the other parameters
// stay as they were. A failed ASSERT leaves only this helper, not the test that called it.
void SetSlk(const std::string& name, float slk) {
    SnCurveFields fields;
    ASSERT_TRUE(LookUpSnCurveFields(fields));
    const std::int32_t record = FindSnCurve(fields, name);
    SnCurveRecord c;
    ReadSnCurve(fields, record, c);
    c.slk = slk;
    WriteSnCurve(fields, record, c, false);
}

// Finds the first line that starts with the label followed by a blank and reads the number from
// character 7 on. The blank keeps a label from matching a longer one that begins alike, and the
// length test keeps substr(7) from yielding nothing to convert. A missing label gives NAN, which
// also fails the caller's EXPECT_NEAR.
float BoxValue(const std::vector<std::string>& box, const std::string& label) {
    for (const std::string& line : box)
        if (line.substr(0, label.size()) == label && line.size() > 7 && line[label.size()] == ' ')
            return std::stof(line.substr(7));
    ADD_FAILURE() << label << " is not in the box";
    return NAN;
}

class Displays : public testing::DefinitionsModel {
protected:
    // The model has to stand before drawing is started, and the messages are cleared last so that
    // a text left by the set-up cannot satisfy a later Messages::Has.
    void SetUp() override {
        testing::DefinitionsModel::SetUp();
        testing::StartDrawing();
        Messages::Clear();
    }
};

TEST_F(Displays, AnSnCurveOfTheLibraryIsItsBranchesOnLogarithmicAxes) {
    // With slk at 0 the curve is drawn once under its plain name; a deviation above 0 would give
    // the deterministic and mean pair of the next test.
    SetSlk("HWQ2010_D-AIR", 0.0f);
    testing::PutNames("MName", {"HWQ2010_D-AIR"}, 16);
    ASSERT_EQ(Display("Dis+SNC+Acc"), 0) << Messages::Text();
    const SnCurveRecord c = Library("HWQ2010_D-AIR");
    const testing::CurveData curve = testing::CurveOf(1);
    ASSERT_GE(curve.y.size(), 3u);
    EXPECT_EQ(curve.legend, "HWQ2010_D-AIR");
    // The curve starts one decade of stress above par[1], on the line log N = par[3] - par[0] *
    // log S. With a slope of 3, log N at this first point is par[3] - 3 - 3 * log10(par[1]). The
    // second point is the knee at stress par[1] and log N = par[2].
    EXPECT_FLOAT_EQ(curve.y[0], 10.0f * c.par[1]);
    EXPECT_NEAR(std::log10(curve.x[0]), c.par[3] - c.par[0] * std::log10(10.0f * c.par[1]), 1e-4f);
    EXPECT_FLOAT_EQ(curve.y[1], c.par[1]);
    EXPECT_NEAR(std::log10(curve.x[1]), c.par[2], 1e-4f);
    // The third point lies on the second slope.
    EXPECT_NEAR(std::log10(curve.x[2]), c.par[7] - c.par[4] * std::log10(curve.y[2]), 1e-3f);
    EXPECT_EQ(testing::AxisScale("X"), "LOG");
    EXPECT_EQ(testing::AxisScale("Y"), "LOG");
    EXPECT_EQ(testing::AxisTitle("X"), "Number of cycles");
    EXPECT_EQ(testing::AxisTitle("Y"), "Stress");
    EXPECT_EQ(testing::TitleLine(5), "SN curve");
    const std::vector<std::string> box = testing::TextBox();
    ASSERT_FALSE(box.empty());
    EXPECT_EQ(box.front(), "Parameter values");
    EXPECT_NEAR(BoxValue(box, "M0"), c.par[0], 1e-4f);
    EXPECT_NEAR(BoxValue(box, "logK0"), c.par[3], 1e-3f);
    EXPECT_EQ(TextSetting("DISPLAY ACTION"), "Dis+SNC+Acc");
    EXPECT_EQ(TextSetting("DISPLAY ORIGIN"), "MORSKA");
    EXPECT_EQ(NamesSetting(), std::vector<std::string>{"HWQ2010_D-AIR"});
}

TEST_F(Displays, AStochasticCurveLiesHigherByTheFactorOfItsDeviation) {
    SetSlk("HWQ2010_D-AIR", 0.2f);
    testing::PutNames("MName", {"HWQ2010_D-AIR"}, 16);
    ASSERT_EQ(Display("Dis+SNC+Acc"), 0) << Messages::Text();
    const SnCurveRecord c = Library("HWQ2010_D-AIR");
    // The factor expected below holds for a slope of 3 only, so the test stops here if the library
    // curve has another one.
    ASSERT_FLOAT_EQ(c.par[0], 3.0f);
    const testing::CurveData deterministic = testing::CurveOf(1), mean = testing::CurveOf(2);
    EXPECT_EQ(deterministic.legend, "HWQ2010_D-AIR, Deterministic");
    EXPECT_EQ(mean.legend, "HWQ2010_D-AIR, Stochastic mean");
    ASSERT_EQ(mean.y.size(), deterministic.y.size());
    // The mean lies two deviations higher in logK0: 2 * 0.2 = 0.4. Turned into stress with slope 3
    // that is 10 ** (0.4 / 3) = 1.359, and the same factor is expected at each point, those on the
    // second slope included.
    for (std::size_t i = 0; i < mean.y.size(); ++i) EXPECT_NEAR(mean.y[i] / deterministic.y[i], 1.359f, 1e-3f);
    const std::vector<std::string> box = testing::TextBox();
    // Guards the index below: box.size() is unsigned, and size() - 2 would wrap round on a box of
    // fewer than two lines.
    ASSERT_GE(box.size(), 3u);
    EXPECT_EQ(box[box.size() - 2].substr(0, 5), "logK0");
    EXPECT_NEAR(BoxValue(box, "logK0"), c.par[3] + 0.4f, 1e-3f);
    EXPECT_NEAR(BoxValue(box, "S(lK0)"), 0.2f, 1e-6f);
}

TEST_F(Displays, UnknownCurvesAreDroppedAndAFailedDisplayKeepsWhatWasRemembered) {
    // A successful display comes first so that there is something remembered for the failed one to
    // leave alone.
    testing::PutNames("MName", {"HWQC-I"}, 16);
    ASSERT_EQ(Display("Dis+SNC+Acc"), 0) << Messages::Text();
    Messages::Clear();
    testing::PutNames("MName", {"NOSUCH", "NOSUCH2"}, 16);
    EXPECT_EQ(Display("Dis+SNC+Acc"), 1);
    EXPECT_TRUE(Messages::Has("No SN curve is displayed")) << Messages::Text();
    EXPECT_EQ(NamesSetting(), std::vector<std::string>{"HWQC-I"});
    EXPECT_EQ(TextSetting("DISPLAY ACTION"), "Dis+SNC+Acc");
    // The worker itself names the unknown curve and counts it.
    Messages::Clear();
    std::int32_t st = 0;
    std::int32_t ready = 0;
    EFDSGR(ready);
    ASSERT_EQ(ready, 0);
    // A known curve follows the unknown one, so a status of 1 is the count of dropped names and
    // not a sign that nothing was drawn.
    const std::vector<std::string> names = {"NOSUCH", "HWQC-I"};
    EFDSSN(names, st);
    EXPECT_EQ(st, 1);
    EXPECT_TRUE(Messages::Has("SN curve NOSUCH   does not exist.")) << Messages::Text();
    // EFDSSN was called directly, between EFDSGR and these two calls, so the test itself has to
    // end the display and then the drawing.
    std::int32_t ended = 0;
    graphics::drawing::DWEDIS(ended);
    graphics::drawing::DWEDRW(ended);
}

class ElevationDisplay : public Displays {
protected:
    // The test stores its curve in table SN2, so the model is made with withSn2 set.
    testing::ModelOptions Options() const override {
        testing::ModelOptions o;
        o.withSn2 = true;
        return o;
    }
};

TEST_F(ElevationDisplay, AnElevationCurveIsNamedAndTheOtherOneDrawn) {
    testing::AddSnCurve("ELEV1", "USER", "SN2");
    std::int32_t ready = 0;
    EFDSGR(ready);
    ASSERT_EQ(ready, 0);
    // The unsupported curve comes last, yet the box must show the values of the first: a refused
    // curve may not overwrite the parameters of the one drawn.
    const std::vector<std::string> names = {"HWQ2010_D-AIR", "ELEV1"};
    std::int32_t st = 0;
    EFDSSN(names, st);
    EXPECT_EQ(st, 1);
    // The message is spread over several lines, so it is looked for in pieces. The name is padded
    // to eight characters, hence the four blanks after ELEV1.
    for (const char* line :
         {"SN curve ELEV1    belongs to the elevation", "dependent type that is not supported", "in Display feature."})
        EXPECT_TRUE(Messages::Has(line)) << line << "\n" << Messages::Text();
    std::int32_t ended = 0;
    graphics::drawing::DWEDIS(ended);
    graphics::drawing::DWEDRW(ended);
    const SnCurveRecord c = Library("HWQ2010_D-AIR");
    const std::vector<std::string> box = testing::TextBox();
    EXPECT_NEAR(BoxValue(box, "logK0"), c.par[3], 1e-3f);
    EXPECT_NEAR(BoxValue(box, "S(lK0)"), 0.0f, 1e-6f);
}

TEST_F(Displays, ACosinePowerFunctionIsItsCurveAndTheWeightsOfTheFatigueRun) {
    testing::AddFunctionWithPoints("COS2", "WAV-SPR-COS", {2.5f}, {}, {});
    int st = 0;
    ui::XSPTXT("Name", "COS2    ", st);
    // The update after the name puts the spacing of 30 into the buffer; the test never sets it
    // itself, and the accept that follows works with that value.
    ASSERT_EQ(Display("Dis+WSF+Nam+Upd"), 0) << Messages::Text();
    EXPECT_EQ(testing::PutReals("Space"), std::vector<float>{30.0f});
    ASSERT_EQ(Display("Dis+WSF+Acc"), 0) << Messages::Text();
    const testing::CurveData points = testing::CurveOf(1), histogram = testing::CurveOf(2);
    // From -90 to 90 degrees in steps of 30 makes 180 / 30 + 1 = 7 points. The histogram stands on
    // the same directions, and its weights must add up to 1.
    EXPECT_EQ(points.x, (std::vector<float>{-90.0f, -60.0f, -30.0f, 0.0f, 30.0f, 60.0f, 90.0f}));
    ASSERT_EQ(histogram.x, points.x);
    float sum = 0.0f;
    for (float w : histogram.y) sum += w;
    EXPECT_NEAR(sum, 1.0f, 1e-4f);
    // The exponent 2.5 is taken as 3.
    EXPECT_EQ(testing::TitleLine(5), "Wave Spreading function: COS2, Cos**3");
    EXPECT_EQ(testing::AxisTitle("X"), "Relative wave direction (Deg)");
    EXPECT_EQ(testing::AxisTitle("Y"), "Weight");
    EXPECT_EQ(TextSetting("DISPLAY ID Name"), "COS2");
    float spacing = 0.0f;
    database::DAGERC("DISPLAY ID Space", spacing);
    EXPECT_EQ(spacing, 30.0f);
}

TEST_F(Displays, ASpacingAtTheSmallestIsRefused) {
    testing::AddFunctionWithPoints("COS2", "WAV-SPR-COS", {2.0f}, {}, {});
    int st = 0;
    ui::XSPTXT("Name", "COS2    ", st);
    // The limit itself is already refused: a spacing has to be larger than kSmallestSpacing.
    ui::XSPREA("Space", kSmallestSpacing, st);
    EXPECT_EQ(Display("Dis+WSF+Acc"), 1);
    EXPECT_TRUE(Messages::Has("Spacing too small. Max value is: 0.50279")) << Messages::Text();
    EXPECT_TRUE(Messages::Has("Cannot display wave spreading function: COS2")) << Messages::Text();
    // Nothing was displayed before in this test, so the settings must still be empty: a refused
    // display does not leave a half-remembered one.
    EXPECT_EQ(TextSetting("DISPLAY ACTION"), "");
    EXPECT_EQ(TextSetting("DISPLAY ID Name"), "");
}

// A JONSWAP or gamma spectrum of Hs 4, Tz 8 on 20 frequencies.
void AddSpectrum(const std::string& name, const std::string& type, float gamma) {
    std::vector<float> w(20), s(20, 0.0f);
    // The 20 frequencies run from 0.2 to 0.2 + 0.1 * 19 = 2.1 rad/s; the test with wave periods
    // relies on that last value.
    for (std::size_t i = 0; i < w.size(); ++i) w[i] = 0.2f + 0.1f * float(i);
    float hs = 4.0f, tz = 8.0f, alpha = 0.0f, wp = 0.0f;
    std::int32_t st = 0;
    fatigue::WAVESP(2, 20, w, s, hs, tz, alpha, wp, 0.0f, gamma, 0.07f, 0.09f, 9.81f, st);
    ASSERT_EQ(st, 0);
    // Stored after WAVESP, since wp and alpha go into it as 0 and the record takes them as they
    // come back. The record has nine parameters, the first being the number of frequencies.
    testing::AddFunctionWithPoints(name, type, {20.0f, hs, tz, wp, alpha, gamma, 0.07f, 0.09f, 1.0f}, w, s);
}

TEST_F(Displays, WaveSpectraShareTheParametersTheyHaveInCommon) {
    // The three spectra get the same parameter values, so a line missing from a shared box can
    // only come from the types and their order, not from differing numbers.
    AddSpectrum("JS1", "WAV-SPC-JONSWAP", 3.3f);
    AddSpectrum("JS2", "WAV-SPC-JONSWAP", 3.3f);
    AddSpectrum("GA1", "WAV-SPC-GAMMA", 3.3f);
    struct Case {
        std::vector<std::string> names;
        std::vector<std::string> labels;  // of the box lines after the heading
        std::string heading;
    };
    // Eight labels for nine parameters: the number of frequencies in position 1 is not shown, so
    // Hs is position 2 and Alpha and Gamma are positions 5 and 6.
    const std::vector<std::string> all = {"Hs", "Tz", "Omega-P", "Alpha", "Gamma", "Sigma-A", "Sigma-B", "Par 9"};
    const Case cases[] = {
        {{"JS1"}, all, "Parameter values"},
        {{"JS1", "JS2"}, all, "Identical parameters"},
        // A gamma-type spectrum first: positions 5 and 6 are never shown.
        {{"GA1", "JS1"}, {"Hs", "Tz", "Omega-P", "Sigma-A", "Sigma-B", "Par 9"}, "Identical parameters"},
        // The other way round they are, with the labels of the last one.
        {{"JS1", "GA1"}, {"Hs", "Tz", "Omega-P", "l", "n", "Par 7", "Par 8", "Par 9"}, "Identical parameters"},
    };
    for (const Case& c : cases) {
        testing::PutNames("MName", c.names, 8);
        ASSERT_EQ(Display("Dis+WSP+Acc"), 0) << Messages::Text();
        const std::vector<std::string> box = testing::TextBox();
        ASSERT_EQ(box.size(), c.labels.size() + 1) << c.names[0];
        EXPECT_EQ(box[0], c.heading);
        // Only the start of each line is compared, as the value follows the label.
        for (std::size_t i = 0; i < c.labels.size(); ++i)
            EXPECT_EQ(box[i + 1].substr(0, c.labels[i].size()), c.labels[i]) << c.names[0] << " " << box[i + 1];
        EXPECT_EQ(testing::TitleLine(5), "Wave Spectrum");
        EXPECT_EQ(testing::AxisTitle("X"), "Frequency (rad/s)");
    }
    // The names of the last case alone, in the order they were chosen: each display replaces the
    // remembered list.
    EXPECT_EQ(NamesSetting(), (std::vector<std::string>{"JS1", "GA1"}));
}

TEST_F(Displays, WavePeriodsAsAbscissaReverseThePoints) {
    AddSpectrum("JS1", "WAV-SPC-JONSWAP", 3.3f);
    database::DACHIC("ABSCISSA AXIS", 2);
    testing::PutNames("MName", {"JS1"}, 8);
    ASSERT_EQ(Display("Dis+WSP+Acc"), 0) << Messages::Text();
    const testing::CurveData curve = testing::CurveOf(1);
    ASSERT_EQ(curve.x.size(), 20u);
    // The period is 2 * pi / frequency, so the highest frequency gives the shortest period: 6.283
    // / 2.1 = 2.992 s. The stored frequencies rise, so the points have to be turned round for the
    // abscissa to rise as well.
    EXPECT_NEAR(curve.x.front(), 2.0f * 3.14159265f / 2.1f, 1e-4f);
    for (std::size_t i = 1; i < curve.x.size(); ++i) EXPECT_LT(curve.x[i - 1], curve.x[i]);
    EXPECT_EQ(testing::AxisTitle("X"), "Wave period (seconds)");
}

TEST_F(Displays, NoSpectrumChosenAsksAgain) {
    int undefined = 0;
    // Two different refusals are told apart: here no names are given at all, while further down a
    // name is given that matches no spectrum.
    ui::AIUNDF("MName", undefined);
    EXPECT_EQ(Display("Dis+WSP+Acc"), 1);
    EXPECT_TRUE(Messages::Has("No wave spectra are selected")) << Messages::Text();
    testing::PutNames("MName", {"NOSUCH"}, 8);
    Messages::Clear();
    EXPECT_EQ(Display("Dis+WSP+Acc"), 1);
    EXPECT_TRUE(Messages::Has("Wave spectrum NOSUCH   does not exist.")) << Messages::Text();
    EXPECT_TRUE(Messages::Has("No wave spectrum is displayed")) << Messages::Text();
}

TEST_F(Displays, TheReplotRepeatsTheLastDisplayAndGivesTheDestinationBack) {
    // Must come before any display in this test, as it checks the replot of a model that remembers
    // none.
    EXPECT_EQ(Replot("Plo+Acc"), 1);
    EXPECT_TRUE(Messages::Has("No display has been performed")) << Messages::Text();
    Messages::Clear();
    EXPECT_EQ(Replot("Dis+Xyz+Acc"), 1);
    EXPECT_TRUE(Messages::Has("Callback to S/R EFCPLO is illegal. Action code:")) << Messages::Text();
    // The wave statistics display draws an empty graph and is remembered all the same.
    Messages::Clear();
    ASSERT_EQ(Display("Dis+WST+Acc"), 0);
    EXPECT_TRUE(Messages::Has("Sorry, display of wave statistics not programmed")) << Messages::Text();
    EXPECT_EQ(TextSetting("DISPLAY ACTION"), "Dis+WST+Acc");
    // Three spellings of the refresh action lead to the same replot; the message of the wave
    // statistics display shows that it really ran again.
    for (const char* text : {"Ref+Acc", "Dis+Ref+Acc", "Refresh"}) {
        Messages::Clear();
        EXPECT_EQ(Replot(text), 0) << text << Messages::Text();
        EXPECT_TRUE(Messages::Has("Sorry, display of wave statistics not programmed")) << text;
    }
    // A replot whose display fails keeps DISP DESTINA too.
    testing::PutNames("MName", {"HWQC-I"}, 16);
    ASSERT_EQ(Display("Dis+SNC+Acc"), 0) << Messages::Text();
    // Takes the remembered curve names away while DISPLAY ACTION still says an SN-curve display,
    // so the replot starts and then fails inside the display.
    database::DADLTA("DISPLAY ID Mname");
    Messages::Clear();
    EXPECT_EQ(Replot("Plo+Acc"), 1);
    // Starts at 0 so that the 1 checked below must have come from the setting.
    std::int32_t destination = 0;
    database::DAGEIC("DISP DESTINA", destination);
    EXPECT_EQ(destination, 1);
}

TEST_F(Displays, TheSortedCurvesComeBackFromTheirSocietyList) {
    int st = 0;
    // The choice goes down a chain of keys, each built from the value before: society HWQ leads to
    // SNGrpHWQ, and its group RP-C203-2010 leads to NameRP-C203-2010, which holds the curves.
    ui::XSPALT("SNSoc", support::PadBlank("HWQ", 20), st);
    ui::XSPALT("SNGrpHWQ", support::PadBlank("RP-C203-2010", 20), st);
    testing::PutNames("NameRP-C203-2010", {"HWQ2010_D-AIR"}, 16);
    ASSERT_EQ(Display("Dis+SNG+Acc"), 0) << Messages::Text();
    EXPECT_EQ(TextSetting("SN CURVE SOCIETY"), "RP-C203-2010");
    EXPECT_EQ(TextSetting("SN CURVE GROUP"), "RP-C203-2010");
    // No choice is put again after this call, so the replot has to find the curve through the
    // settings in the model.
    ui::AICLRB();
    Messages::Clear();
    EXPECT_EQ(Replot("Ref+Acc"), 0) << Messages::Text();
    // Compares the 13 characters of the name only, which leaves room for an ending such as ",
    // Deterministic".
    EXPECT_EQ(testing::CurveOf(1).legend.substr(0, 13), "HWQ2010_D-AIR");
}

TEST_F(Displays, ADisplayAfterTheDrawingModuleStartedAgainIsDrawn) {
    testing::PutNames("MName", {"HWQC-I"}, 16);
    ASSERT_EQ(Display("Dis+SNC+Acc"), 0) << Messages::Text();
    // Model initiation again in the same run: the display table starts afresh.
    std::int32_t st = 0;
    graphics::drawing::DWINIT("KALBRO", "4.1-02", " ", 77, st);
    ASSERT_EQ(st, 0);
    testing::PutNames("MName", {"HWQC-I", "HWQ2010_D-AIR"}, 16);
    EXPECT_EQ(Display("Dis+SNC+Acc"), 0) << Messages::Text();
    // The first display had one curve, so a second one with this legend proves that the display
    // after DWINIT was drawn.
    EXPECT_EQ(testing::CurveOf(2).legend, "HWQ2010_D-AIR");
}

}  // namespace
}  // namespace kalbro::environment
