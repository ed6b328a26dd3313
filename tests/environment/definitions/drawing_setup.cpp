/*
 * Brings up the drawing module for a test and reads back what a display left in it. StartDrawing
 * has to run first, because it installs the service tables and replaces the module state that the
 * readers query. The readers ask the module for blank-padded text and hand it back trimmed, so
 * tests can compare plain strings. TextBox, AxisTitle and AxisScale select the graph display
 * before they read, while CurveOf selects its curve by number.
 */
#include "drawing_setup.h"

#include <gtest/gtest.h>

#include <array>
#include <span>

#include "common/recording_device.h"
#include "environment/definitions/tables/drawing_services.h"
#include "environment/definitions/tables/spectral_services.h"
#include "environment/definitions/tables/table_accessors.h"
#include "fatigue/spectral/spectra/frequency_measures.h"
#include "fatigue/spectral/spectra/wave_directions.h"
#include "fatigue/spectral/spectra/wave_function_tables.h"
#include "database/settings_store.h"
#include "graphics/drawing/drawing.h"
#include "graphics/drawing/drawing_state.h"
#include "graphics/drawing/environment_entries.h"
#include "graphics/drawing/graphs.h"
#include "graphics/drivers/driver_entries.h"
#include "support/text_handling.h"

namespace kalbro::environment::testing {

namespace {

std::string Trim(const std::string& text) { return std::string(support::TrimBlank(text)); }

void SelectGraph() {
    std::int32_t st = 0;
    graphics::drawing::DWSDIS("GRAPH", "MORSKA GRAPH", st);
    EXPECT_EQ(st, 0);
}

}  // namespace

void StartDrawing() {
    InstallDrawingServices(graphics::drawing::EnvironmentDrawingServices());
    SpectralServices spectral;
    spectral.WVFUNG = &fatigue::WVFUNG;
    spectral.WVFUNN = &fatigue::WVFUNN;
    spectral.WVSPRW = &fatigue::WVSPRW;
    spectral.WVABSC = &fatigue::WVABSC;
    InstallSpectralServices(spectral);
    // The drawing settings of a new model, the display device DUMMY.
    std::int32_t st = 0;
    database::DAINCD("", "ENV", "KALBRO", "4.1-02", "01-JAN-2027", 0, 21, st);
    // A failed ASSERT leaves only StartDrawing; the calling test carries on unless it checks for a
    // fatal failure itself.
    ASSERT_EQ(st, 0);
    database::DACHIC("DISP DEVICE", 1);
    // Drops what an earlier test drew. This has to come before DWINIT, since a later assignment
    // would wipe whatever the start-up put in the state.
    graphics::drawing::Module() = graphics::drawing::DrawingState{};
    graphics::drivers::InstallDriverEntries();
    testing_support::Recorder().Reset();
    testing_support::InstallRecorder(0);
    graphics::drawing::DWINIT("KALBRO", "4.1-02", " ", 77, st);
    ASSERT_EQ(st, 0);
}

CurveData CurveOf(std::int32_t id) {
    namespace d = graphics::drawing;
    CurveData data;
    std::int32_t st = 0, current = id;
    d::DWSCUR(current, st);
    EXPECT_EQ(st, 0) << "curve " << id;
    // A curve that cannot be selected counts as a failed check and gives empty vectors and an
    // empty legend, so the caller still gets a valid value.
    if (st != 0) return data;
    std::int32_t xId = -1, yId = -1;
    d::DWOARR("G", "X", xId);
    d::DWOARR("G", "Y", yId);
    // The pairs hold pointers, so one loop body fills data.x and data.y in place.
    for (auto [vector, values] : {std::pair{xId, &data.x}, std::pair{yId, &data.y}}) {
        std::int32_t n = d::DWLDAT(vector);
        // The buffer gets its full length before DWGDAT writes into it. A negative count is
        // clamped first: -1 becomes 0 instead of wrapping to a huge size_t.
        values->assign(std::size_t(std::max(n, 0)), 0.0f);
        d::DWGDAT(vector, 1, n, *values, st);
        values->resize(std::size_t(std::max(n, 0)));
    }
    d::DWOLEG("G", data.legend);
    data.legend = Trim(data.legend);
    return data;
}

std::vector<std::string> TextBox() {
    SelectGraph();
    std::vector<std::string> texts(20, std::string(26, ' '));
    // n goes in as the room available, 20 lines of 26 characters, and afterwards gives the number
    // of lines to keep: with 3, the other 17 are cut off.
    std::int32_t n = 20;
    graphics::drawing::DWOPTX("G", n, texts);
    texts.resize(std::size_t(std::max(n, 0)));
    for (std::string& t : texts) t = Trim(t);
    return texts;
}

std::string AxisTitle(const std::string& axis) {
    SelectGraph();
    std::string title;
    graphics::drawing::DWOATI("G", axis, title);
    return Trim(title);
}

std::string TitleLine(std::int32_t line) {
    std::string text;
    // No SelectGraph here, unlike the other graph readers: the line is read under the selection
    // already in force.
    graphics::drawing::DWOTIT("G", line, text);
    return Trim(text);
}

std::string AxisScale(const std::string& axis) {
    SelectGraph();
    std::string scale;
    graphics::drawing::DWOASP("G", axis, scale);
    return Trim(scale);
}

void AddFunctionWithPoints(const std::string& name, const std::string& type, const std::vector<float>& parameters,
                           const std::vector<float>& x, const std::vector<float>& y) {
    std::string t = support::PadBlank(type, 16);
    // Three texts in one string of 3 x 72 = 216 characters; the 72 passed to EFFUNA must match
    // this padding.
    std::string texts = support::PadBlank(name + " for the display", 72) + support::PadBlank("Frequency (rad/s)", 72) +
                        support::PadBlank("Spectral density", 72);
    std::array<std::int32_t, 2> scales{1, 1};
    std::vector<float> p = parameters;
    std::int32_t count = std::int32_t(p.size()), st = 0;
    EFFUNA("PUT", name, t, texts, 72, scales, count, p, st);
    ASSERT_EQ(st, 0) << name;
    // Without x values only the control data is stored. Otherwise the count comes from x alone, so
    // y needs as many values.
    if (x.empty()) return;
    fatigue::WVFUNN(name, std::int32_t(x.size()), x, y, st);
    ASSERT_EQ(st, 0) << name;
}

}  // namespace kalbro::environment::testing
