// The library's graphs drawn through the real drawing module onto the recording device: the
// objects are stored with the library's accessors in a body directory, the display is begun as
// the DISPLAY command begins it, and what each graph put into the graph record (curves and
// their points, legends, titles, axis limits, text box, displays) is read back through the
// drawing module's inquiry routines.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/recording_device.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/model_directory.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "environment/definitions/tables/drawing_services.h"
#include "environment/definitions/tables/spectral_services.h"
#include "environment/definitions/tables/table_accessors.h"
#include "fatigue/spectral/spectra/frequency_measures.h"
#include "fatigue/spectral/spectra/wave_directions.h"
#include "fatigue/spectral/spectra/wave_function_tables.h"
#include "graphics/drawing/drawing.h"
#include "graphics/drawing/drawing_state.h"
#include "graphics/drawing/environment_entries.h"
#include "graphics/drawing/graph_record.h"
#include "graphics/drawing/graphs.h"
#include "graphics/kernel/kernel_services.h"
#include "response_statistics/tables/body_matrices.h"
#include "response_statistics/tables/command_frame.h"
#include "response_statistics/tables/default_settings.h"
#include "response_statistics/graphs/graph_core.h"
#include "response_statistics/graphs/long_term_graphs.h"
#include "response_statistics/graphs/matrix_graph.h"
#include "response_statistics/tables/result_accessors.h"
#include "response_statistics/graphs/point_graph.h"
#include "response_statistics/graphs/second_order_graphs.h"
#include "response_statistics/graphs/section_force_graphs.h"
#include "response_statistics/tables/specific_points.h"
#include "response_statistics/graphs/spectrum_graphs.h"
#include "response_statistics/tables/speed_reduction_curves.h"
#include "response_statistics/tables/table_access.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "response_statistics/graphs/transfer_function_graph.h"
#include "response_statistics/tables/rs_model_support.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::response_statistics {
namespace {

using namespace kalbro::database;
namespace dw = kalbro::graphics::drawing;

// One curve of the selected graph as the inquiry routines give it back.
struct DrawnCurve {
    std::string legend, type;
    // z stays empty for a curve without a Z array, so a test can tell a flat curve from a surface
    // by its size.
    std::vector<float> x, y, z;
};

// DWLDAT gives the number of values stored under the id, and DWGDAT then copies values 1 to n. A
// count of zero or below gives an empty vector and DWGDAT is not called; without the clamp a
// negative count would turn into a huge size when cast.
std::vector<float> Vector(std::int32_t id) {
    std::int32_t n = dw::DWLDAT(id), st = 0;
    std::vector<float> v(static_cast<std::size_t>(std::max(n, 0)));
    if (n > 0) dw::DWGDAT(id, 1, n, v, st);
    return v;
}

// Reads the curves of whichever graph slot is selected at the moment of the call. After a
// phase-and-amplitude display that is the phase graph, so a test must know which graph the routine
// left selected before it compares anything.
std::vector<DrawnCurve> Curves() {
    std::vector<DrawnCurve> curves;
    const dw::GraphRecord& g = dw::GraphRecordOf(dw::Module().selectedSlot);
    for (std::int32_t i = 0; i < g.curveCount; ++i) {
        std::int32_t id = g.curves[static_cast<std::size_t>(i)].curveId, st = 0;
        // DWOLEG and DWOARR take no curve id and answer for the selected curve. Without this
        // selection each round would read back the same curve. The last curve stays selected when
        // the loop ends.
        dw::DWSCUR(id, st);
        DrawnCurve c;
        dw::DWOLEG("G", c.legend);
        c.legend = std::string(support::TrimBlankRight(c.legend));
        dw::DWOCTY("G", id, c.type);
        c.type = std::string(support::TrimBlankRight(c.type));
        // The ids start at -1, which is no valid array, so a curve for which the inquiry sets no Z
        // id fails the test z > 0 below and keeps an empty z.
        std::int32_t x = -1, y = -1, z = -1;
        dw::DWOARR("G", "X", x);
        dw::DWOARR("G", "Y", y);
        dw::DWOARR("G", "Z", z);
        c.x = Vector(x);
        c.y = Vector(y);
        if (z > 0) c.z = Vector(z);
        curves.push_back(c);
    }
    return curves;
}

std::string Title(std::int32_t line) {
    std::string t;
    dw::DWOTIT("G", line, t);
    return std::string(support::TrimBlankRight(t));
}
std::string AxisTitle(std::string_view axis) {
    std::string t;
    dw::DWOATI("G", axis, t);
    return std::string(support::TrimBlankRight(t));
}
std::string LegendTitle() {
    std::string t;
    dw::DWOLTI("G", t);
    return std::string(support::TrimBlankRight(t));
}
// Packs the fixed flag and the three numbers into one array, so that a single comparison covers
// them: {1, -180, 180, 90} is a fixed axis from -180 to 180 in steps of 90. A leading 0 means the
// graph did not fix the axis.
std::array<float, 4> Limits(std::string_view axis) {
    bool fixed = false;
    float lo = 0, hi = 0, step = 0;
    dw::DWOALM("G", axis, fixed, lo, hi, step);
    return {fixed ? 1.0F : 0.0F, lo, hi, step};
}
std::vector<std::string> TextBox() {
    std::vector<std::string> texts(20);
    // n goes in as the room in texts and comes back as the number of rows in the box. The vector
    // therefore has its 20 elements before the call and is cut to n after it.
    std::int32_t n = 20;
    dw::DWOPTX("G", n, texts);
    texts.resize(static_cast<std::size_t>(n));
    for (std::string& t : texts) t = std::string(support::TrimBlankRight(t));
    return texts;
}

// Each test starts with body B1 registered in the common directory 1, its own directory 2 current,
// and a display already open on the recording device. The graph routines draw into that open
// display, and several tests check that directory 2 is current again afterwards.
class ResponseGraphs : public ::testing::Test {
protected:
    void SetUp() override {
        testing::CreateCommonDirectory(folder_.File("GRA.MOD"));
        std::int32_t st = 0;
        RSKEYS(14, st);
        ASSERT_EQ(st, 0);
        // These settings steer the graphs, and tests change them with DACHIC. As used below, the
        // abscissa is frequency for 1, wave period for 2, encounter frequency for 4 and Hz for 5.
        // The ordinate is amplitude for 1, phase and amplitude for 2, real and imaginary part for
        // 3. Units 2 turns a roll amplitude into degrees.
        DADEIC("ABSCISSA AXIS", 1, " ", st);
        DADEIC("ORDINATE VALUES", 1, " ", st);
        DADEIC("ORDINATE UNITS", 1, " ", st);
        DADERC("TOLERANCE FR", 0.001F, " ", st);
        testing::CreateDataSetDirectory(2);
        // Bodies are registered while the common directory is current; the 2 in the call is the
        // directory created for the body just before. Afterwards directory 2 is made current,
        // because the tests store transfer functions and spectra in the current directory.
        SETDIR(1, st);
        environment::SUPADD("B1", 0, 0, "body", 0, 2, " ", 0, st);
        ASSERT_EQ(st, 0);
        SETDIR(2, st);
        // The drawing module on the recording device, the display begun as DISPLAY begins it.
        graphics::kernel::InstallKernelServices(graphics::kernel::KernelServices{});
        testing_support::Recorder().Reset();
        // The drawing state outlives a test, so both state objects are replaced before DWINIT.
        // Otherwise curves, displays and titles of an earlier test could show up in this one.
        dw::Module() = dw::DrawingState{};
        dw::Graphs() = dw::GraphState{};
        dw::DWINIT("KALBRO", "7.2", "", 10, st);
        ASSERT_EQ(st, 0);
        // The recorder takes device 0 after DWINIT and before DWSDEV selects that device, so what
        // is drawn from here on goes to the recorder.
        testing_support::InstallRecorder(0);
        dw::DWSDEV(0, st);
        ASSERT_EQ(st, 0);
        for (std::string_view name : {kGraphDisplayName, kPhaseDisplayName}) {
            // Leaving the phase display undefined is how the derived fixture makes the phase graph
            // fail, while the ordinary graph can still be begun.
            if (name == kPhaseDisplayName && !phase_) continue;
            dw::DWNDIS(kGraphType, name, st);
            ASSERT_EQ(st, 0);
        }
        Begin();
        // Many tests compare the whole message list, so anything said during the set-up has to be
        // gone before the test body runs.
        testing::MessageLines().clear();
    }
    // The statuses are not checked, because some tests have already ended the display themselves
    // and a second DWEDIS then fails. The model is closed last, after the drawing has ended.
    void TearDown() override {
        std::int32_t st = 0;
        dw::DWEDIS(st);
        dw::DWEDRW(st);
        graphics::kernel::InstallKernelServices(graphics::kernel::KernelServices{});
        testing::CloseModel();
    }
    // The drawing is begun before the display inside it; the ends in Restart and TearDown run in
    // the opposite order. The graph is left open for the routine under test to fill.
    static void Begin() {
        std::int32_t st = 0;
        dw::DWBDRW(st);
        ASSERT_EQ(st, 0);
        dw::DWBDIS(kGraphType, kGraphDisplayName, st);
        ASSERT_EQ(st, 0);
        std::string adjust = "Adjust";
        dw::DWOGAD("PUT", adjust);
    }
    // A fresh graph: the display ended, curves and data removed, the display begun again.
    static void Restart() {
        // Stored objects and settings survive, so a test may change a setting either before or
        // after the restart. The messages are cleared last, which leaves in the list just what the
        // next graph says.
        std::int32_t st = 0;
        dw::DWEDIS(st);
        dw::DWEDRW(st);
        dw::DWKCUR(-1);
        dw::DWKDAT(-1);
        dw::DWIDIS(kGraphType, kGraphDisplayName, st);
        Begin();
        testing::MessageLines().clear();
    }
    // Graph routines visit the common directory and the directories of bodies. Comparing this
    // number with 2 after a call shows that the caller's directory was restored.
    static std::int32_t Current() {
        std::int32_t d = 0;
        GETDIR(d);
        return d;
    }
    // Stores one variable at one direction and Froude number in the current directory. The count
    // is taken from f, so re and im must be at least as long. With complex 0 the variable has no
    // phases and is passed over by the phase graph and by the real and imaginary parts.
    static void Transfer(const std::string& name, float direction, float froude, const std::vector<float>& f,
                         const std::vector<float>& re, const std::vector<float>& im, std::int32_t complex = 1,
                         std::string type = "RIGID-MOTION") {
        TransferControl c;
        c.type = type;
        // The first text serves as the legend and title of a GENERAL-RESPONSE, and the second is
        // the X axis title when the abscissa is the stored frequency.
        c.text = {"Motion of the body", "Angular frequency (rad/s)", ""};
        c.complex = complex;
        std::int32_t st = 0;
        // The control record is stored before the points, since it declares the variable to which
        // RSTRDP then adds a direction.
        RSTRCC("PUT", name, c, st);
        ASSERT_EQ(st, 0);
        std::int32_t n = static_cast<std::int32_t>(f.size());
        RSTRDP(name, direction, froude, n, f, re, im, st);
        ASSERT_EQ(st, 0);
    }
    // A response spectrum IRS<number> of the current directory with its parameters.
    static void Spectrum(std::int32_t number, const std::vector<float>& parameters, std::string type = "RES-SPC-AUTO",
                         bool withPoints = true) {
        std::array<char, 8> name{};
        std::int32_t st = 0;
        environment::EFNIRS(type == "RES-SPC-CROSS" ? 4 : 5, number, name, st);
        // The eight characters carry no terminating zero, so the key is built with an explicit
        // length.
        const std::string key(name.data(), name.size());
        std::string t = support::PadBlank(type, 16);
        // EFFUNA takes the three texts as one string with a fixed width of 72 each, 216 characters
        // together. A text without its padding would shift the ones after it.
        std::string texts = support::PadBlank("Spectrum " + std::to_string(number), 72) +
                            support::PadBlank("Angular frequency", 72) + support::PadBlank("Density", 72);
        std::array<std::int32_t, 2> scales{};
        std::vector<float> p = parameters;
        std::int32_t count = static_cast<std::int32_t>(p.size());
        environment::EFFUNA("PUT", key, t, texts, 72, scales, count, p, st);
        ASSERT_EQ(st, 0);
        // The points are the same for each spectrum, so two spectra in a test differ in their
        // number, type and parameters alone.
        const std::vector<float> x{0.5F, 1.0F, 1.5F}, y{1.0F, 2.0F, 0.5F};
        fatigue::WVFUNN(key, withPoints ? 3 : 0, x, y, st);
    }
    static void SecondOrder(const std::string& name, const std::vector<float>& f1, const std::vector<float>& f2,
                            const std::vector<float>& re) {
        // With a zero imaginary part the amplitude is simply the absolute value of re, which keeps
        // the expected numbers easy to work out.
        testing::StoreSecondOrder(name, f1, f2, re, std::vector<float>(re.size(), 0.0F));
    }
    testing::ScratchFolder folder_;
    // SetUp reads this flag, so a derived fixture has to change it in its constructor; a change in
    // the test body comes too late.
    bool phase_ = true;
};

TEST_F(ResponseGraphs, EveryGraphWithNothingStoredSaysSoOnce) {
    using Call = void (*)(std::int32_t&);
    // Call is a plain function pointer, so the lambdas below cannot capture. The name, direction
    // and number lists are static for that reason: a lambda may use them without a capture.
    struct Case {
        Call draw;
        std::string message;
    };
    static const std::vector<std::string> kNames{"NONE"};
    static const std::vector<float> kDirections{0.0F};
    static const std::vector<std::int32_t> kNumbers{1};
    const std::vector<Case> cases = {
        {[](std::int32_t& s) { DISLTQ(false, {}, kNames, kDirections, {}, s); }, "No long term response is displayed"},
        {[](std::int32_t& s) { DISLTD(false, {}, kNames, 2.0F, {}, s); }, "No long term response is displayed"},
        {[](std::int32_t& s) { DISLTS({}, 3, 2.0F, kDirections, 1, 5, {}, s); }, "No long term response is displayed"},
        {[](std::int32_t& s) { DISSFD({}, std::vector<float>{0.5F}, 3, 0.0F, 1, 5, {}, s); },
         "No Sectional force diagram is displayed"},
        {[](std::int32_t& s) { DISRV1({}, kNames, kDirections, {}, s); }, "No Response variable is displayed"},
        {[](std::int32_t& s) { DISRV2({}, kNames, kDirections, kDirections, 1, 0.5F, 1, s); },
         "No Second order response variable is displayed"},
        {[](std::int32_t& s) { DISSTR({}, kNumbers, s); }, "No short term response is displayed"},
        {[](std::int32_t& s) { DISSPC({}, kNames, s); }, "No Speed-reduction curve is displayed"},
        {[](std::int32_t& s) { DISMAT({}, "ADDMASS", std::vector<std::int32_t>{11}, s); },
         "No matrix element is displayed"},
        {[](std::int32_t& s) { DISSPP(kNames, "XY", s); }, "No Specific point is displayed"},
        {[](std::int32_t& s) { DISRSP(false, {}, kNumbers, s); }, "No Response spectrum is displayed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        testing::MessageLines().clear();
        // 9 is no result a case may give, so a routine that returns without setting its status
        // fails the check below.
        std::int32_t status = 9;
        c.draw(status);
        EXPECT_LE(status, -1);
        // The closing message is counted instead of comparing the whole list. A graph may say more
        // about what it misses, but this sentence must come exactly once.
        EXPECT_EQ(std::count(testing::MessageLines().begin(), testing::MessageLines().end(), c.message), 1)
            << ::testing::PrintToString(testing::MessageLines());
        EXPECT_TRUE(Curves().empty());
        EXPECT_EQ(Current(), 2);
    }
    // The surface of a missing variable fails without a graph.
    std::int32_t status = 9;
    DISRVS("Surface", " ", "NONE", 0.0F, 0.0F, 0.0F, 0.0F, 0.0F, status);
    EXPECT_EQ(status, -1);
    EXPECT_TRUE(Curves().empty());
}

TEST_F(ResponseGraphs, LegendsBodiesAndTheSilentFetch) {
    // The amplitudes come from 0.6 + 0.8i, which gives 1.0, and 0 + 0.5i, which gives 0.5. Of the
    // two bodies, two names and two directions requested, just B1 with HEAVE at 45 degrees exists,
    // so one curve is expected, and the combinations not found do not raise the status.
    Transfer("HEAVE", 45.0F, 0.15F, {0.5F, 1.0F}, {0.6F, 0.0F}, {0.8F, 0.5F});
    const std::vector<std::string> bodies{"BX", "B1"}, names{"HEAVE", "NOSUCH"};
    std::int32_t status = 9;
    DISRV1(bodies, names, std::vector<float>{45.0F, 90.0F}, std::vector<float>{0.15F}, status);
    EXPECT_EQ(status, 0);
    // The missing variable and direction are passed over silently; the unknown body is told once.
    EXPECT_EQ(testing::MessageLines(), (std::vector<std::string>{"Cannot find a body named: BX"}));
    const std::vector<DrawnCurve> c = Curves();
    ASSERT_EQ(c.size(), 1U);
    // A body list puts the body in front of the name and a Froude list adds the "Fro=" part. Calls
    // with both lists empty give the short form, as in "ROLL  Dir=0.0".
    EXPECT_EQ(c[0].legend, "B1:  HEAVE  Dir=45.0  Fro=0.15");
    EXPECT_EQ(c[0].x, (std::vector<float>{0.5F, 1.0F}));
    EXPECT_EQ(c[0].y, (std::vector<float>{1.0F, 0.5F}));
    EXPECT_EQ(Title(5), "Amplitude of Response Variable");
    EXPECT_EQ(AxisTitle("X"), "Angular frequency (rad/s)");
    EXPECT_EQ(AxisTitle("Y"), "Amplitude");
    EXPECT_EQ(Current(), 2);
    // Messages are shown again after the graph.
    testing::MessageLines().clear();
    // If the graph had left the messages switched off, this line would not arrive and the list
    // would stay empty.
    support::MSGPUT("shown");
    support::MSGUSE(0);
    EXPECT_EQ(testing::MessageLines(), (std::vector<std::string>{"shown"}));
}

TEST_F(ResponseGraphs, AbscissaMeasuresUnitsAndFlatData) {
    // ROLL and ROLL1 hold the same numbers, so a difference between their curves can come only
    // from the name.
    Transfer("ROLL", 0.0F, 0.0F, {0.5F, 1.0F, 2.0F}, {0.01F, 0.02F, 0.03F}, {0.0F, 0.0F, 0.0F});
    Transfer("ROLL1", 0.0F, 0.0F, {0.5F, 1.0F, 2.0F}, {0.01F, 0.02F, 0.03F}, {0.0F, 0.0F, 0.0F});
    Transfer("FLAT", 0.0F, 0.0F, {0.5F, 1.0F}, {0.0F, 0.0F}, {0.0F, 0.0F});
    // 2 selects the wave period on the abscissa and, in the line below, degrees for angular
    // motions.
    DACHIC("ABSCISSA AXIS", 2);
    DACHIC("ORDINATE UNITS", 2);
    std::int32_t status = 9;
    DISRV1({}, std::vector<std::string>{"ROLL", "ROLL1"}, std::vector<float>{0.0F}, {}, status);
    EXPECT_EQ(status, 0);
    std::vector<DrawnCurve> c = Curves();
    ASSERT_EQ(c.size(), 2U);
    // Periods ascend: the highest frequency comes first.
    ASSERT_EQ(c[0].x.size(), 3U);
    // The period is 2 pi divided by the frequency: 2.0 gives 3.14 s and 0.5 gives 12.57 s. The
    // points are reversed with their ordinates, so y[0] belongs to frequency 2.0 and is 0.03 rad,
    // or about 1.72 degrees.
    EXPECT_FLOAT_EQ(c[0].x[0], 3.1415927F);
    EXPECT_FLOAT_EQ(c[0].x[2], 12.566371F);
    EXPECT_NEAR(c[0].y[0], 0.03F * 57.29578F, 1e-4);
    EXPECT_FLOAT_EQ(c[1].y[0], 0.03F) << "ROLL1 stays in radians";
    EXPECT_EQ(c[0].legend, "ROLL  Dir=0.0");
    EXPECT_EQ(AxisTitle("X"), "Wave period (seconds)");
    // The amplitudes differ, so the Y axis is left to the automatic scaling and its fixed flag
    // stays 0.
    EXPECT_EQ(Limits("Y")[0], 0.0F);

    // Hz divides by 2 pi; a flat graph gets the axis 0 .. 1.
    DACHIC("ABSCISSA AXIS", 5);
    Restart();
    DISRV1({}, std::vector<std::string>{"FLAT"}, std::vector<float>{0.0F}, {}, status);
    EXPECT_EQ(status, 0);
    c = Curves();
    ASSERT_EQ(c.size(), 1U);
    // In Hz the order of the points is kept, so index 1 is still the frequency 1.0 rad/s, or about
    // 0.159 Hz.
    EXPECT_FLOAT_EQ(c[0].x[1], 1.0F / 6.2831855F);
    EXPECT_EQ(AxisTitle("X"), "Frequency (Hz)");
    // All ordinates are zero and span no range, so the graph fixes the axis itself, with steps of
    // 0.25.
    EXPECT_EQ(Limits("Y"), (std::array<float, 4>{1.0F, 0.0F, 1.0F, 0.25F}));
}

TEST_F(ResponseGraphs, RealAndImaginaryPartsAndGeneralResponses) {
    // Both variables have the real parts 1 and 2. They differ in type and in the complex flag:
    // GEN1 has phases, NOPHASE has none.
    Transfer("GEN1", 30.0F, 0.0F, {0.5F, 1.0F}, {1.0F, 2.0F}, {-1.0F, 0.5F}, 1, "GENERAL-RESPONSE");
    Transfer("NOPHASE", 30.0F, 0.0F, {0.5F, 1.0F}, {1.0F, 2.0F}, {0.0F, 0.0F}, 0);
    // Amplitude: a general response is labelled with its text without bodies; the encounter
    // frequency of Froude number 0 is the wave frequency.
    DACHIC("ABSCISSA AXIS", 4);
    std::int32_t status = 9;
    DISRV1({}, std::vector<std::string>{"GEN1", "NOPHASE"}, std::vector<float>{30.0F}, {}, status);
    EXPECT_EQ(status, 0);
    std::vector<DrawnCurve> c = Curves();
    ASSERT_EQ(c.size(), 2U);
    EXPECT_EQ(c[0].legend, "Motion of the body  Dir=30.0");
    EXPECT_EQ(c[0].x, (std::vector<float>{0.5F, 1.0F}));
    EXPECT_EQ(c[1].legend, "NOPHASE  Dir=30.0");
    EXPECT_EQ(AxisTitle("X"), "Angular Frequency of Encounter (rad/s)");
    // Real and imaginary part: two curves of the first variable with phases only.
    DACHIC("ABSCISSA AXIS", 1);
    DACHIC("ORDINATE VALUES", 3);
    Restart();
    // NOPHASE comes first in the list on purpose: the graph has to step over it and take GEN1. The
    // real part cannot show this, being the same for both, but the imaginary part (-1, 0.5) and
    // the title can.
    DISRV1({}, std::vector<std::string>{"NOPHASE", "GEN1"}, std::vector<float>{30.0F}, {}, status);
    EXPECT_EQ(status, 0);
    c = Curves();
    ASSERT_EQ(c.size(), 2U);
    EXPECT_EQ(c[0].legend, "Real part");
    EXPECT_EQ(c[0].y, (std::vector<float>{1.0F, 2.0F}));
    EXPECT_EQ(c[1].legend, "Imaginary part");
    EXPECT_EQ(c[1].y, (std::vector<float>{-1.0F, 0.5F}));
    EXPECT_EQ(AxisTitle("Y"), "Real / Imaginary part");
    EXPECT_EQ(Title(5), "Real and Imaginary part of Motion of the body");
    EXPECT_EQ(Title(6), "for Direction: 30.0");
}

TEST_F(ResponseGraphs, PhaseAndAmplitudeAsTwoGraphs) {
    // SURGE has no phases, HEAVE is the first variable that has them, and PITCH has them too, with
    // 45 degrees at both frequencies. Two curves or values of 45 would mean that the phase graph
    // took more than, or something other than, the first usable variable.
    Transfer("SURGE", 0.0F, 0.0F, {0.5F, 1.0F}, {1.0F, 2.0F}, {0.0F, 0.0F}, 0);
    Transfer("HEAVE", 0.0F, 0.0F, {0.5F, 1.0F}, {0.0F, 0.0F}, {1.0F, 0.0F});
    Transfer("PITCH", 0.0F, 0.0F, {0.5F, 1.0F}, {1.0F, 1.0F}, {1.0F, 1.0F});
    std::int32_t st = 0;
    DACHIC("ORDINATE VALUES", 2);
    std::string user1 = "First user line", user2 = "Second user line";
    // These lines are written while the amplitude display is the open one. Title(1) is read later
    // from the phase graph, which shows that the user's title lines are carried over to it.
    dw::DWOTIT("P", 1, user1);
    dw::DWOTIT("P", 2, user2);
    std::int32_t status = 9;
    DISRV1({}, std::vector<std::string>{"SURGE", "HEAVE", "PITCH"}, std::vector<float>{0.0F}, {}, status);
    EXPECT_EQ(status, 0) << ::testing::PrintToString(testing::MessageLines());
    // The phase graph is the one being drawn: HEAVE only (SURGE has no phases), from -180 to 180.
    const dw::DrawingState& m = dw::Module();
    // The slot is used as an index below, so the test stops here if no graph is selected. The
    // displays are kept by type first and then by slot.
    ASSERT_GT(m.selectedSlot, 0);
    const auto& graphs = m.displays[static_cast<std::size_t>(m.selectedType)];
    EXPECT_EQ(support::TrimBlankRight(graphs[static_cast<std::size_t>(m.selectedSlot)].name), kPhaseDisplayName);
    std::vector<DrawnCurve> c = Curves();
    ASSERT_EQ(c.size(), 1U);
    // HEAVE is 0 + 1i at the first frequency, which is 90 degrees, and 0 + 0i at the second, where
    // the angle is undefined and 0 is plotted.
    EXPECT_EQ(c[0].y, (std::vector<float>{90.0F, 0.0F})) << "a point of zero amplitude has phase 0";
    EXPECT_EQ(Limits("Y"), (std::array<float, 4>{1.0F, -180.0F, 180.0F, 90.0F}));
    EXPECT_EQ(AxisTitle("Y"), "Phase");
    EXPECT_EQ(Title(1), "First user line");
    EXPECT_EQ(Title(5), "Phase and Amplitude of Response Variable: HEAVE");
    EXPECT_EQ(Title(6), "for Direction: 0.0");
    for (const auto& d : graphs) {
        const std::string_view name = support::TrimBlankRight(d.name);
        if (name == kPhaseDisplayName) {
            // The second pair of the viewport shows the phase graph in one half, 0.5 to 1. The
            // ordinary display must have its full range 0 to 1 again after the routine, or the
            // next graph would be drawn too small.
            EXPECT_EQ(d.viewport, (std::array<float, 4>{0, 1, 0.5F, 1}));
        } else if (name == kGraphDisplayName) {
            EXPECT_EQ(d.viewport, (std::array<float, 4>{0, 1, 0, 1}));
        }
    }
    // Exactly one display is open.
    dw::DWEDIS(st);
    EXPECT_EQ(st, 0);
    dw::DWEDIS(st);
    EXPECT_NE(st, 0);
    dw::DWEDRW(st);
}

// A display failure inside the phase graph: the routine fails and leaves one display open.
class ResponseGraphsWithoutPhase : public ResponseGraphs {
protected:
    // The constructor runs before SetUp, so the phase display is never defined for this fixture.
    // HEAVE does have phases, so the routine reaches the phase graph and fails there.
    ResponseGraphsWithoutPhase() { phase_ = false; }
};

TEST_F(ResponseGraphsWithoutPhase, AFailedPhaseGraphLeavesOneDisplayOpen) {
    Transfer("HEAVE", 0.0F, 0.0F, {0.5F, 1.0F}, {0.0F, 0.0F}, {1.0F, 0.5F});
    DACHIC("ORDINATE VALUES", 2);
    std::int32_t status = 9, st = 0;
    DISRV1({}, std::vector<std::string>{"HEAVE"}, std::vector<float>{0.0F}, {}, status);
    EXPECT_EQ(status, -1);
    dw::DWEDIS(st);
    EXPECT_EQ(st, 0);
    dw::DWEDIS(st);
    EXPECT_NE(st, 0);
}

// More curves than a graph holds: the first ones are drawn, each one left out is named once and
// counted in the status.
TEST_F(ResponseGraphs, CurvesBeyondTheGraphsRoomAreNamedAndCounted) {
    TransferControl c;
    c.type = "RIGID-MOTION";
    c.text = {"Motion of the body", "Angular frequency (rad/s)", ""};
    c.complex = 1;
    std::int32_t st = 0;
    // The control record is written once and the loop adds 120 directions to it, one curve each.
    // The real part 1 + d makes each curve different.
    RSTRCC("PUT", "HEAVE", c, st);
    ASSERT_EQ(st, 0);
    std::vector<float> directions;
    for (int d = 0; d < 120; ++d) {
        directions.push_back(static_cast<float>(d));
        const std::vector<float> f{0.5F, 1.0F}, re{1.0F + static_cast<float>(d), 0.5F}, im{0.0F, 0.0F};
        std::int32_t n = 2;
        RSTRDP("HEAVE", directions.back(), 0.0F, n, f, re, im, st);
        ASSERT_EQ(st, 0);
    }
    std::int32_t status = -9;
    DISRV1({}, std::vector<std::string>{"HEAVE"}, directions, {}, status);
    const std::size_t drawn = Curves().size();
    ASSERT_GT(drawn, 0U);
    // The capacity is not written into the test: curves drawn plus curves left out must add up to
    // the 120 requested, whatever the limit is.
    EXPECT_EQ(drawn + static_cast<std::size_t>(status), directions.size());
    const std::vector<std::string>& lines = testing::MessageLines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(status));
    char first[64];
    // Direction d is the curve with index d, so the number of curves drawn is also the first
    // direction left out. If 50 were drawn, directions 0 to 49 would be on the graph and the first
    // message would name 50.0.
    std::snprintf(first, sizeof first, "Too many curves. Display of HEAVE    %5.1f ignored",
                  static_cast<double>(drawn));
    EXPECT_EQ(lines.front(), first) << "the first direction left out";
    EXPECT_EQ(lines.back(), "Too many curves. Display of HEAVE    119.0 ignored");

    // Cuts of a second-order variable: seven are listed, the eighth pair of directions is named.
    std::vector<float> f1, f2, re;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 3; ++i) {
            f1.push_back(0.2F * static_cast<float>(i + 1));
            f2.push_back(0.3F * static_cast<float>(j + 1));
            re.push_back(static_cast<float>(i + j + 1));
        }
    // This call creates the variable with its grid of 3 by 4 frequencies. The loop below then adds
    // the pairs (0, 5), (10, 5) up to (70, 5) with RS2TDP, using the same grid.
    SecondOrder("QTF", f1, f2, re);
    std::vector<float> firsts;
    for (int k = 0; k < 8; ++k) {
        firsts.push_back(10.0F * static_cast<float>(k));
        RS2TDP("QTF", firsts.back(), 5.0F, 0.0F, f1, f2, re, std::vector<float>(re.size(), 0.0F), st);
        ASSERT_EQ(st, 0);
    }
    Restart();
    // The second frequency is held at 0.45, between the stored 0.3 and 0.6. Eight first directions
    // against one second direction ask for eight cuts, so the status 1 counts the single cut left
    // out, the pair 70 and 5.
    DISRV2({}, std::vector<std::string>{"QTF"}, firsts, std::vector<float>{5.0F}, 2, 0.45F, 1, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(Curves().size(), 7U);
    EXPECT_EQ(testing::MessageLines(),
              (std::vector<std::string>{"Too many curves. Display of QTF       70.0   5.0 ignored"}));
}

TEST_F(ResponseGraphs, ResponseSpectraWithTheirParameterBox) {
    // m0 m1 m2 m4 Hs Tz in parameters 2 .. 7, the depth in 9.
    Spectrum(1, {0, 4.0F, 1.0F, 2.0F, 3.0F, 8.0F, 6.5F, 0, 150.0F});
    // Spectrum 3 differs from spectrum 1 in m1 (1.5 against 1.0) and Hs (9 against 8). The box
    // lists just the values the drawn spectra share, so these two rows drop out and the heading
    // plus five rows remain.
    Spectrum(3, {0, 4.0F, 1.5F, 2.0F, 3.0F, 9.0F, 6.5F, 0, 150.0F});
    std::int32_t status = 9;
    DISRSP(false, {}, std::vector<std::int32_t>{1, 2, 3}, status);
    // Spectrum 2 is not stored. It is named in a message and counted in the status, while the
    // other two are still drawn.
    EXPECT_EQ(status, 1);
    EXPECT_EQ(testing::MessageLines(), (std::vector<std::string>{"Response spectrum        2 does not exist"}));
    const std::vector<DrawnCurve> c = Curves();
    ASSERT_EQ(c.size(), 2U);
    EXPECT_EQ(c[0].legend, "1:  Spectrum 1");
    EXPECT_EQ(TextBox(),
              (std::vector<std::string>{"Identical parameters", "m0               4.0", "m2               2.0",
                                        "m4               3.0", "Tz               6.5", "Depth          150.0"}));
    EXPECT_EQ(Title(5), "Response Spectrum");
    EXPECT_EQ(AxisTitle("X"), "Angular frequency");
    EXPECT_EQ(AxisTitle("Y"), "Density");

    // Eight spectra: the eighth is dropped and counted; one spectrum shows all seven rows.
    for (std::int32_t n = 1; n <= 8; ++n) Spectrum(n, {0, 4.0F, 1.0F, 2.0F, 3.0F, 8.0F, 6.5F, 0, 150.0F});
    Restart();
    DISRSP(false, {}, std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8}, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(testing::MessageLines(),
              (std::vector<std::string>{"Too many curves. Display of response spectrum        8 ignored"}));
    EXPECT_EQ(Curves().size(), 7U);
    Restart();
    DISRSP(false, {}, std::vector<std::int32_t>{4}, status);
    // The heading and the seven rows m0, m1, m2, m4, Hs, Tz and Depth make eight lines. With a
    // single spectrum there is nothing to compare, and the heading changes from "Identical
    // parameters" to "Parameter values".
    EXPECT_EQ(TextBox().size(), 8U);
    EXPECT_EQ(TextBox()[0], "Parameter values");

    // Against the frequency of encounter: not available, nothing drawn, status 0.
    DACHIC("ABSCISSA AXIS", 4);
    testing::MessageLines().clear();
    DISRSP(false, {}, std::vector<std::int32_t>{4}, status);
    // This refusal gives status 0, unlike a graph that ends up without curves, which gives -1. A
    // caller cannot tell from the status that nothing was drawn.
    EXPECT_EQ(status, 0);
    EXPECT_EQ(testing::MessageLines(), (std::vector<std::string>{"Display of response-spectra is not available",
                                                                 "versus frequency of encounter"}));
}

TEST_F(ResponseGraphs, ShortTermResponsesSpeedCurvesAndQuadratureSpectra) {
    // A quadrature spectrum exists but is of a type the graph does not take. It is named with its
    // type, and as it was the sole one requested the call also ends with the closing message and
    // -1.
    Spectrum(2, {0, 1, 1, 1, 1, 1, 1, 0, 0}, "RES-SPC-QUADR");
    std::int32_t status = 9;
    DISRSP(false, {}, std::vector<std::int32_t>{2}, status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(testing::MessageLines(),
              (std::vector<std::string>{"Response spectrum        2 RES-SPC-QUADR is of type and will not be displayed",
                                        "No Response spectrum is displayed"}));
    // A short-term response ISR<number> with its own axis texts.
    std::array<char, 8> name{};
    std::int32_t st = 0;
    // Kind 6 forms the key of a short-term response; the spectra above use 4 and 5. Number 3 is
    // what the display is asked for later and what its legend begins with.
    environment::EFNIRS(6, 3, name, st);
    const std::string key(name.data(), name.size());
    std::string type = support::PadBlank("SHO-TRM-RESP", 16);
    std::string texts = support::PadBlank("Heave in sea states", 72) + support::PadBlank("Tz (s)", 72) +
                        support::PadBlank("Significant heave (m)", 72);
    std::array<std::int32_t, 2> scales{};
    std::vector<float> p(10, 0.0F);
    std::int32_t count = 10;
    environment::EFFUNA("PUT", key, type, texts, 72, scales, count, p, st);
    const std::vector<float> x{4, 6, 8}, y{0.5F, 1.0F, 1.2F};
    fatigue::WVFUNN(key, 3, x, y, st);
    Restart();
    // Response 3 is drawn and 4 is missing, so the status counts one.
    DISSTR({}, std::vector<std::int32_t>{3, 4}, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(testing::MessageLines(), (std::vector<std::string>{"Short term response      4 does not exist"}));
    std::vector<DrawnCurve> c = Curves();
    ASSERT_EQ(c.size(), 1U);
    EXPECT_EQ(c[0].legend, "3:  Heave in sea states");
    EXPECT_EQ(AxisTitle("X"), "Tz (s)");
    EXPECT_EQ(AxisTitle("Y"), "Significant heave (m)");
    EXPECT_EQ(Title(5), "Short Term Response");

    // Eight speed-reduction curves of the common directory: the eighth is too many.
    std::vector<std::string> curves;
    // The curves are stored with directory 1 current, because the display looks them up there even
    // when it is given a body. Each curve has two points, the second Hs running from 3 to 10.
    for (int k = 1; k <= 8; ++k) {
        curves.push_back("SPD" + std::to_string(k));
        std::array<std::string, 3> t{support::PadBlank("Curve", 46), support::PadBlank("Hs (m)", 46),
                                     support::PadBlank("Froude number", 46)};
        std::vector<float> hs{1.0F, 2.0F + static_cast<float>(k)}, fr{0.2F, 0.1F};
        std::int32_t n = 2;
        SETDIR(1, st);
        RSSPDA("PUT", curves.back(), t, n, hs, fr, st);
        ASSERT_EQ(st, 0);
    }
    // Directory 2 is made current again before the display, so that the last check of the test
    // shows the routine came back from the common directory.
    SETDIR(2, st);
    Restart();
    DISSPC(std::vector<std::string>{"B1"}, curves, status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(testing::MessageLines(),
              (std::vector<std::string>{"Too many curves. Display of Speed-reduction curve SPD8 in body B1 ignored"}));
    c = Curves();
    ASSERT_EQ(c.size(), 7U);
    EXPECT_EQ(c[0].legend, "B1: SPD1: Curve");
    EXPECT_EQ(Title(5), "Speed-reduction curve");
    EXPECT_EQ(AxisTitle("Y"), "Froude number");
    EXPECT_EQ(Current(), 2);
}

// After a graph of the environment definitions the replay is theirs: PLOT and REFRESH of the
// library hand the stored action on, and the wave spectrum is drawn again.
TEST_F(ResponseGraphs, TheReplayOfAnEnvironmentGraphIsTheEnvironmentsOwn) {
    // The environment library reaches the drawing and spectral routines through these installed
    // tables, so both have to be in place before TVPLOT hands the replay over.
    environment::InstallDrawingServices(dw::EnvironmentDrawingServices());
    environment::SpectralServices spectral;
    spectral.WVFUNG = &fatigue::WVFUNG;
    spectral.WVFUNN = &fatigue::WVFUNN;
    spectral.WVSPRW = &fatigue::WVSPRW;
    spectral.WVABSC = &fatigue::WVABSC;
    environment::InstallSpectralServices(spectral);
    std::int32_t st = 0;
    SETDIR(1, st);
    {
        std::string type = support::PadBlank("WAV-SPC-PM", 16), texts(3 * 72, ' ');
        std::array<std::int32_t, 2> scales{};
        std::vector<float> p{2.0F, 6.0F, 0.0F, 0.0F, 0.0F, 0.0F, 0.0F, 0.0F, 0.0F, 0.0F};
        std::int32_t count = 10;
        environment::EFFUNA("PUT", "PM1     ", type, texts, 72, scales, count, p, st);
        ASSERT_EQ(st, 0);
        const std::vector<float> x{0.5F, 1.0F, 1.5F}, y{0.25F, 2.0F, 0.75F};
        fatigue::WVFUNN("PM1", 3, x, y, st);
        ASSERT_EQ(st, 0);
    }
    const std::string names = support::PadBlank("PM1", 16);
    // The replay takes the names to draw from this setting. It is stored as an array of
    // 16-character names, so PM1 is padded to that width.
    DACHTA("DISPLAY ID Mname", 1, names, 16, 1, st);
    // The drawing settings of a new model, and the last display an environment graph.
    DAINCD("", "ENV", "KALBRO", "4.1-02", "01-JAN-2027", 0, 21, st);
    ASSERT_EQ(st, 0);
    // The action says which graph is to be repeated, here the wave spectrum, and the origin says
    // whose graph it was. An origin other than the library's own makes TVPLOT pass the action on.
    for (const auto& [key, value] :
         {std::pair{"DISPLAY ACTION", "Dis+WSP+Acc"}, std::pair{"DISPLAY ORIGIN", "MORSKA"}}) {
        DADETC(key, value, " ", st);
        DACHTC(key, value);
    }
    DACHIC("DISP DEVICE", 1);
    DACHIC("DISP DESTINA", 1);
    testing::MessageLines().clear();
    // The spectrum lies in the common directory while the replay is started from the body's
    // directory, so the replay has to find it from there.
    SETDIR(2, st);
    // The replay begins its own display.
    dw::DWEDIS(st);
    dw::DWEDRW(st);
    std::int32_t status = -9;
    TVPLOT("Dis+Ref+Acc", status);
    EXPECT_EQ(status, 0) << ::testing::PrintToString(testing::MessageLines());
    const std::vector<DrawnCurve> c = Curves();
    ASSERT_EQ(c.size(), 1U);
    // These are the ordinates stored above, which shows that the replay drew PM1 itself and not a
    // curve left from an earlier graph.
    EXPECT_EQ(c[0].y, (std::vector<float>{0.25F, 2.0F, 0.75F}));
    std::int32_t destination = 0;
    DAGEIC("DISP DESTINA", destination);
    // The replay must leave the destination as it was set before the call.
    EXPECT_EQ(destination, 1);
    // Without an environment graph to repeat the environment says so.
    DACHTC("DISPLAY ACTION", " ");
    testing::MessageLines().clear();
    TVPLOT("Dis+Ref+Acc", status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(testing::MessageLines(), (std::vector<std::string>{"No display has been performed"}));
}

TEST_F(ResponseGraphs, MatrixElementsAndSpecificPoints) {
    MatrixControl control;
    control.text = {support::PadBlank("ADDED MASS MATRIX", 72), support::PadBlank("Added mass (kg)", 72)};
    control.count = 8;
    std::int32_t st = 0;
    RSMACC("PUT", "B1", "ADDMASS", control, st);
    ASSERT_EQ(st, 0);
    for (const float f : {0.5F, 1.0F}) {
        std::array<float, 36> m{};
        m[0] = 5000.0F;
        // Index 14 is 6 * 2 + 2, the diagonal element (3,3). It varies with the frequency while
        // (1,1) stays at 5000, so picking the wrong element would show in the curve.
        m[14] = 3.0F * f;
        RSMATP("B1", "ADDMASS", f, 6, 6, m, st);
        ASSERT_EQ(st, 0);
    }
    std::int32_t status = 9;
    // 11 and 77 are row and column written as two digits. Row 7 lies outside the 6 by 6 matrix, so
    // that element is refused with a message while (1,1) is drawn and the status stays 0.
    DISMAT(std::vector<std::string>{"B1"}, "ADDMASS", std::vector<std::int32_t>{11, 77}, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(testing::MessageLines(), (std::vector<std::string>{"Cannot display Added Mass Matrix (7,7) for B1"}));
    std::vector<DrawnCurve> c = Curves();
    ASSERT_EQ(c.size(), 1U);
    EXPECT_EQ(c[0].legend, "(1,1) B1");
    EXPECT_EQ(c[0].y, (std::vector<float>{5000.0F, 5000.0F}));
    // The curve is constant at 5000 and has no range of its own, so the axis is fixed from 0 to
    // twice the value, in ten steps.
    EXPECT_EQ(Limits("Y"), (std::array<float, 4>{1.0F, 0.0F, 10000.0F, 1000.0F}));
    EXPECT_EQ(Title(5), "Added Mass Matrix");
    EXPECT_EQ(LegendTitle(), "Matrix Element");
    EXPECT_EQ(AxisTitle("Y"), "Added mass (kg)");

    // The matrix coupling two bodies is read with its pair key.
    testing::CreateDataSetDirectory(3);
    SETDIR(1, st);
    environment::SUPADD("B2", 0, 0, "body", 0, 3, " ", 0, st);
    ASSERT_EQ(st, 0);
    // The key holds the two body numbers, each two characters wide with a point between them. They
    // count the bodies, B1 as 1 and B2 as 2, and are not the directory numbers 2 and 3.
    RSMACC("PUT", " 1. 2", "ADDMASS", control, st);
    ASSERT_EQ(st, 0);
    for (const float f : {0.5F, 1.0F}) {
        std::array<float, 36> m{};
        // The first index runs fastest, so 6 * 1 + 0 is row 1 of column 2. Stored the other way
        // round the display of element 12 would find zero. The values 7 * 0.5 and 7 * 1.0 give the
        // expected 3.5 and 7.
        m[6 * 1 + 0] = 7.0F * f;  // element (1, 2)
        RSMATP(" 1. 2", "ADDMASS", f, 6, 6, m, st);
        ASSERT_EQ(st, 0);
    }
    SETDIR(2, st);
    Restart();
    DISMAT(std::vector<std::string>{"B1-B2"}, "ADDMASS", std::vector<std::int32_t>{12}, status);
    EXPECT_EQ(status, 0) << ::testing::PrintToString(testing::MessageLines());
    c = Curves();
    ASSERT_EQ(c.size(), 1U);
    EXPECT_EQ(c[0].legend, "(1,2) B1 - B2");
    EXPECT_EQ(c[0].y, (std::vector<float>{3.5F, 7.0F}));
    EXPECT_EQ(Current(), 2);

    // Specific points live in the common directory.
    SETDIR(1, st);
    RSSPPC(1, "BOW", "Bow point", {1.0F, 2.0F, 3.0F}, st);
    ASSERT_EQ(st, 0);
    Restart();
    // The YZ plane puts the point's Y on the horizontal axis and its Z on the vertical one, so (1,
    // 2, 3) is drawn at (2, 3). STERN is not stored and does not raise the status.
    DISSPP(std::vector<std::string>{"BOW", "STERN"}, "YZ", status);
    EXPECT_EQ(status, 0);
    c = Curves();
    ASSERT_EQ(c.size(), 1U);
    EXPECT_EQ(c[0].legend, "BOW");
    EXPECT_EQ(c[0].x, (std::vector<float>{2.0F}));
    EXPECT_EQ(c[0].y, (std::vector<float>{3.0F}));
    EXPECT_EQ(AxisTitle("X"), "Y");
    EXPECT_EQ(AxisTitle("Y"), "Z");
    // A single point has no extent, so the axis reaches 10 to either side of it: 2 - 10 = -8 and 2
    // + 10 = 12.
    EXPECT_EQ(Limits("X"), (std::array<float, 4>{1.0F, -8.0F, 12.0F, 2.0F}));
    EXPECT_EQ(Title(6), "Bow point");
    EXPECT_EQ(TextBox(),
              (std::vector<std::string>{"X                1.0", "Y                2.0", "Z                3.0"}));
}

TEST_F(ResponseGraphs, SecondOrderSurfacesContoursAndCuts) {
    // 3 first frequencies x 4 second frequencies, the first varying fastest: A = 1e6 (i + j).
    std::vector<float> f1, f2, re;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 3; ++i) {
            f1.push_back(0.2F * static_cast<float>(i + 1));
            f2.push_back(0.3F * static_cast<float>(j + 1));
            // i and j count from 0 here, so the values run from 1e6 at the first grid point to 6e6
            // at the last.
            re.push_back(1.0e6F * static_cast<float>(i + j + 1));
        }
    SecondOrder("QTF", f1, f2, re);
    std::int32_t status = 9;
    DISRVS("Surface", " ", "QTF", 0.0F, 0.0F, 0.0F, 0.0F, 0.0F, status);
    EXPECT_EQ(status, 0);
    std::vector<DrawnCurve> c = Curves();
    ASSERT_EQ(c.size(), 1U);
    EXPECT_EQ(c[0].type, "Surface");
    // The first amplitude is 1e6 and is drawn as 1000. Large values are divided by 1000 and the
    // axis title says so.
    EXPECT_FLOAT_EQ(c[0].z.front(), 1000.0F);
    EXPECT_EQ(AxisTitle("Z"), "Amplitude / 1000");
    EXPECT_EQ(Title(6), "QTF  Dir1=0.0  Dir2=0.0");

    // Unusable contour levels are refused, and so is a plane without extent.
    struct Refusal {
        std::vector<float> f1;
        float low, high, step;
        std::string first;
    };
    // The first two cases have a good grid but levels that cannot be used: a low above the high,
    // and a step of zero. In the third the levels are good, but the twelve points share the first
    // frequency 0.4 and span no plane.
    for (const Refusal& r :
         std::vector<Refusal>{{f1, 10.0F, 0.0F, 1.0F, "Contour levels are unusable:"},
                              {f1, 0.0F, 10.0F, 0.0F, "Contour levels are unusable:"},
                              {std::vector<float>(12, 0.4F), 0.0F, 10.0F, 1.0F,
                               "QTF does not contain all frequency combinations at Dir1 = 0.0 and Dir2 = 0.0."}}) {
        SCOPED_TRACE(r.first);
        SecondOrder("QTF", r.f1, f2, re);
        Restart();
        DISRVS("Contour", " ", "QTF", 0.0F, 0.0F, r.low, r.high, r.step, status);
        EXPECT_EQ(status, -1);
        ASSERT_FALSE(testing::MessageLines().empty());
        EXPECT_EQ(testing::MessageLines()[0], r.first);
    }
    EXPECT_EQ(testing::MessageLines().back(), "Graph display ignored.");

    // The cut at the second frequency 0.45 along the first frequencies.
    SecondOrder("QTF", f1, f2, re);
    Restart();
    DISRV2({}, std::vector<std::string>{"QTF"}, std::vector<float>{0.0F}, std::vector<float>{0.0F}, 2, 0.45F, 1,
           status);
    EXPECT_EQ(status, 0);
    c = Curves();
    ASSERT_EQ(c.size(), 1U);
    EXPECT_EQ(c[0].legend, "QTF  Dir1=0.0  Dir2=0.0");
    ASSERT_EQ(c[0].y.size(), 3U);
    // 0.45 lies midway between the second frequencies 0.3 and 0.6. At the first of the first
    // frequencies the amplitudes there are 1e6 and 2e6, and linear interpolation gives 1.5e6. The
    // cut has one point for each of the three first frequencies.
    EXPECT_NEAR(c[0].y[0], 1.5e6F, 1.0F);
    EXPECT_EQ(AxisTitle("X"), "Angular Frequency (rad/s) for first direction");
    // IFIX 3 with IABSC 3 is refused.
    Restart();
    DISRV2({}, std::vector<std::string>{"QTF"}, std::vector<float>{0.0F}, std::vector<float>{0.0F}, 3, 0.1F, 3, status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(testing::MessageLines(),
              (std::vector<std::string>{"DISRV2 called with illegal value of IFIX: 3 and/or IABSC: 3"}));
    // One point missing: not a grid, reported, nothing drawn.
    SecondOrder("QTF", std::vector<float>(f1.begin(), f1.end() - 1), std::vector<float>(f2.begin(), f2.end() - 1),
                std::vector<float>(re.begin(), re.end() - 1));
    Restart();
    DISRV2({}, std::vector<std::string>{"QTF"}, std::vector<float>{0.0F}, std::vector<float>{0.0F}, 2, 0.45F, 1,
           status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(testing::MessageLines().back(), "No Second order response variable is displayed");
    EXPECT_EQ(testing::MessageLines().size(), 3U);
    EXPECT_TRUE(Curves().empty());
}

TEST_F(ResponseGraphs, LongTermResponsesAndSectionalForces) {
    const std::vector<float> ten{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, values{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Each direction has its probability levels, its responses and five parameters. Direction 361
    // is no angle but stands for all incidences together, as the legend "All Inc." shows.
    testing::StoreLongTerm("LT1", "RESPONSE", {0.0F, 90.0F, 361.0F},
                           {{{2, 4, 6}, {1.0F, 2.0F, 3.0F}, {1, 1, 1, 1, 1}},
                            {{2, 4, 6}, {1.5F, 2.5F, 3.5F}, {1, 1, 1, 1, 1}},
                            {ten, values, {1, 1, 1, 1, 0}}});
    const std::vector<float> selected{0.0F};
    std::int32_t status = 9;
    DISLTQ(false, {}, std::vector<std::string>{"LT1"}, selected, {}, status);
    EXPECT_EQ(status, 0);
    std::vector<DrawnCurve> c = Curves();
    // Direction 0 was asked for and 361 is added without being asked for. Direction 90 is stored
    // but not selected, and stays out.
    ASSERT_EQ(c.size(), 2U);
    EXPECT_EQ(c[0].legend, "LT1  Dir=0.0");
    EXPECT_EQ(c[1].legend, "LT1  All Inc.");
    EXPECT_EQ(c[1].x.size(), 5U) << "a fifth parameter 0 keeps five levels";
    EXPECT_EQ(selected.size(), 1U);
    EXPECT_EQ(AxisTitle("X"), "-Log10(Prob)");
    EXPECT_EQ(LegendTitle(), "Response Variable");
    EXPECT_EQ(Title(5), "Long Term Response");

    Restart();
    // The responses are taken at level 4 and plotted against direction, giving 2.0 at 0 and 2.5 at
    // 90 degrees. Direction 361 has no place on that axis and is left out. The leading true turns
    // the title into the slamming one.
    DISLTD(true, {}, std::vector<std::string>{"LT1"}, 4.0F, {}, status);
    EXPECT_EQ(status, 0);
    c = Curves();
    ASSERT_EQ(c.size(), 1U);
    EXPECT_EQ(c[0].x, (std::vector<float>{0.0F, 90.0F}));
    EXPECT_EQ(c[0].y, (std::vector<float>{2.0F, 2.5F}));
    EXPECT_EQ(Title(5), "Long Term Slamming Response");
    EXPECT_EQ(Title(6), "Probability level: 4.0000");
    Restart();
    // Level 3 is stored for neither direction 0 nor 90, and no value is interpolated between
    // levels 2 and 4, so nothing is left to draw.
    DISLTD(false, {}, std::vector<std::string>{"LT1"}, 3.0F, {}, status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(testing::MessageLines(), (std::vector<std::string>{"No long term response is displayed"}));

    // Sections 1, 2, 4 and 5 of component 4; section 3 has neither a long-term response nor a
    // transfer function.
    for (const std::int32_t section : {1, 2, 4, 5}) {
        const std::string name = SectionObjectName(section, 4);
        // At level 2 the response is ten times the section number, so each ordinate below tells
        // which section it came from. The transfer function 3 + 4i has the amplitude 5 in each of
        // these sections.
        testing::StoreLongTerm(name, "RESPONSE", {0.0F}, {{{2, 4}, {10.0F * section, 20.0F}, {1, 1, 1, 1, 1}}});
        Transfer(name, 0.0F, 0.0F, {0.5F}, {3.0F}, {4.0F});
    }
    // The name holds the section number first and the component after it.
    EXPECT_EQ(SectionObjectName(12, 3), "SECL123");
    Restart();
    // Sections 1 to 5 are requested. The long-term curve passes over the missing section 3 and
    // joins its neighbours.
    DISLTS({}, 4, 2.0F, selected, 1, 5, {}, status);
    EXPECT_EQ(status, 0);
    c = Curves();
    ASSERT_EQ(c.size(), 1U);
    EXPECT_EQ(c[0].x, (std::vector<float>{1, 2, 4, 5}));
    EXPECT_EQ(c[0].y, (std::vector<float>{10, 20, 40, 50}));
    EXPECT_EQ(c[0].legend, "Dir=0.0");
    EXPECT_EQ(AxisTitle("Y"), "Torsional moment about X axis");
    EXPECT_EQ(Title(6), "Torsional moment about X axis for probability level 2.0000");
    Restart();
    // The force diagram is stricter than the long-term curve: with section 3 missing from the
    // range 1 to 5 it draws nothing. The range 1 to 2 below has no gap and is drawn.
    DISSFD({}, std::vector<float>{0.5F}, 4, 0.0F, 1, 5, {}, status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(testing::MessageLines(), (std::vector<std::string>{"No Sectional force diagram is displayed"}));
    Restart();
    DISSFD({}, std::vector<float>{0.5F}, 4, 0.0F, 1, 2, {}, status);
    EXPECT_EQ(status, 0);
    c = Curves();
    ASSERT_EQ(c.size(), 1U);
    EXPECT_EQ(c[0].legend, "Freq=0.500");
    EXPECT_EQ(c[0].y, (std::vector<float>{5.0F, 5.0F}));
    // The lowest section above the highest: nothing.
    Restart();
    DISSFD({}, std::vector<float>{0.5F}, 4, 0.0F, 5, 1, {}, status);
    EXPECT_EQ(status, -1);
}

}  // namespace
}  // namespace kalbro::response_statistics
