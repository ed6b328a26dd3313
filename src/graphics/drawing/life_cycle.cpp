// The module's states, its start, the opening and closing of a drawing, the shut-down and the
// banner.
#include <algorithm>
#include <array>
#include <string>

#include "graphics/drawing/drawing.h"
#include "graphics/drawing/drawing_state.h"
#include "graphics/drawing/graph_record.h"
#include "graphics/kernel/error_report.h"
#include "graphics/kernel/routines.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/module_banners.h"
#include "support/text_handling.h"

namespace kalbro::graphics::drawing {

namespace {

// Carries the drawing module from its start, through drawings opened and closed in turn, to the
// release of its devices. All of it but the banner works on the one state behind Module(), whose
// drawing field is -1 with no drawing open, 0 with a drawing but no display open, and the
// display's type while one is being drawn. Opening, closing and shut-down first ask DWWCHK whether
// the module is in a fitting state, and back out if not. DWINIT has to run first, as it makes the
// reserved graph display that DWBDRW measures its margin band with.
struct StateLines {
    std::string_view name;
    std::string_view whenTrue;
    std::string_view whenFalse;
};

// The order is fixed: DWWCHK hands the 1-based position of the matched name to StateTruth, whose
// cases follow the same numbering. A new state needs its line here and its case there at the same
// position.
constexpr std::array<StateLines, 12> kStates = {{
    {"Initialized", "Plotra has already been initialized", "Plotra has not been initialized"},
    {"Drawing", "DWBDRW has already been called", "DWBDRW has not been called"},
    {"Drawing DIS", "A display is currently being drawn", "A display is not being drawn"},
    {"Drawing 2D", "A 2D display is currently being drawn", "Not drawing in a 2D display"},
    {"Drawing 3D", "A 3D display is currently being drawn", "Not drawing in a 3D display"},
    {"Drawing GRA", "A graph display is currently being drawn", "Not drawing in a graph display"},
    {"Selected DIS", "A display is currently selected", "No display is currently selected"},
    {"Selected 2D", "A 2D display is currently selected", "No 2D display is selected"},
    {"Selected 3D", "A 3D display is currently selected", "No 3D display is selected"},
    {"Selected GRA", "A graph display is currently selected", "No graph display is selected"},
    {"Device Init", "A display device has been initialized", "No display device has been initialized"},
    {"Colour Init", "The colour table has been initialized", "The colour table has not been initialized"},
}};

// Works out each state afresh from the module's fields, so no flag has to be kept in step. With
// drawing at 0, states 1 and 2 can be true while 3 to 6 are false.
bool StateTruth(int state) {
    const DrawingState& m = Module();
    switch (state) {
        case 1:
            return m.initialised;
        case 2:
            return m.drawing >= 0;
        case 3:
            return m.drawing > 0;
        case 4:
            return m.drawing == k2DType;
        case 5:
            return m.drawing == k3DType;
        case 6:
            return m.drawing == kGraphType;
        case 7:
            return m.selectedType > 0;
        case 8:
            return m.selectedType == k2DType;
        case 9:
            return m.selectedType == k3DType;
        case 10:
            return m.selectedType == kGraphType;
        case 11: {
            bool initialised = false;
            DWWDEV("GETini", initialised);
            return initialised;
        }
        // Takes number 12, the colour table, and would also take a state added to kStates without
        // a case of its own.
        default:
            return m.colourCount > 0;
    }
}

// Selects (type, slot) again by its names; type 0 leaves nothing selected.
void SelectAgain(std::int32_t type, std::int32_t slot) {
    DrawingState& m = Module();
    // Slots count from 1, so a slot of 0 means no display, just as type 0 does.
    if (type <= 0 || slot <= 0) {
        m.selectedType = 0;
        m.selectedSlot = 0;
        return;
    }
    std::int32_t status = 0;
    DWSDIS(DisplayTypeName(type), DisplayAt(type, slot).name, status);
}

}  // namespace

// The answer is true when the caller must stop: the state's truth equals wrong. With "Drawing" and
// wrong = true it objects to an open drawing, with wrong = false to a missing one. The report flag
// only decides whether the objection is also printed.
bool DWWCHK(std::string_view state, bool wrong, bool report, std::string_view routine) {
    // The state names padded as the abbreviation match wants them, made once: every drawing
    // call checks a state.
    static const std::array<std::string, kStates.size()> entries = [] {
        std::array<std::string, kStates.size()> padded;
        for (std::size_t i = 0; i < kStates.size(); ++i) padded[i] = support::PadBlank(kStates[i].name, 20);
        return padded;
    }();
    // These views point into the strings of entries, so entries has to be declared first and stay
    // static as well.
    static const std::array<std::string_view, kStates.size()> list = [] {
        std::array<std::string_view, kStates.size()> views;
        for (std::size_t i = 0; i < kStates.size(); ++i) views[i] = entries[i];
        return views;
    }();
    const int found = support::TXABBR(state, list, static_cast<int>(list.size()));
    // An unknown state name counts as an objection, and is reported even when report is false.
    if (found <= 0) {
        support::MSGPUT("Illegal OPTION used in call to DWWCHK:");
        support::MSGADD(1, support::TrimBlank(state));
        support::MSGUSE(2);
        return true;
    }
    const bool truth = StateTruth(found);
    // Example: "Initialized" with wrong = false before the start gives truth false, equal to
    // wrong, so the call goes on to report and returns true.
    if (truth != wrong) return false;
    if (report) {
        support::MSGPUT("Programming error using Plotra");
        if (!support::TrimBlank(routine).empty()) {
            support::MSGADD(1, "routine:");
            support::MSGADD(1, support::TrimBlank(routine));
        }
        const StateLines& lines = kStates[static_cast<std::size_t>(found - 1)];
        support::MSGPUT(truth ? lines.whenTrue : lines.whenFalse);
        support::MSGUSE(2);
    }
    return true;
}

void DWINIT(std::string_view program, std::string_view version, std::string_view keywords, std::int32_t plotUnit,
            std::int32_t& status) {
    DrawingState& m = Module();
    // A new start after an earlier one (model initiation again) first lets go of the devices and
    // the plot file of the earlier run, which the kernel would otherwise refuse to set up twice.
    if (m.initialised) DWEXIT();
    DWSCTB("Default", 0, {}, {});
    // kernelStarted outlives a restart, so ZOPL is called on the first start only.
    if (!m.kernelStarted) {
        m.kernelStarted = true;
        kernel::ZOPL();
    }
    char escape = '@';
    DWOESC("PUT", escape);

    // At most 50 characters of the program name count. The view points into the caller's text, so
    // it is copied below wherever it is kept.
    const std::string_view name = support::TrimBlank(program.substr(0, std::min<std::size_t>(program.size(), 50)));
    m.plotPrefix.clear();
    // The plot name has to be a single word: "BEAM" is kept, while "BEAM TEST" or a blank name
    // gives "PLOTRA".
    m.plotName = name.find(' ') != std::string_view::npos || name.empty() ? "PLOTRA" : std::string(name);
    m.companyName = support::PadBlank("", 60);
    ResetGraphGlobals();
    m.programName = support::PadBlank(program.substr(0, std::min<std::size_t>(program.size(), 50)), 50);
    m.version = support::PadBlank(version.substr(0, std::min<std::size_t>(version.size(), 50)), 50);
    m.keywords = support::PadBlank(keywords.substr(0, std::min<std::size_t>(keywords.size(), 60)), 60);

    // Units 1 and 99 are still accepted, 0 and 100 are not. The test stands before the display
    // tables and the device list are reset.
    if (plotUnit < 1 || plotUnit > 99) {
        support::MSGPUT("Error in DWINIT: ");
        support::MSGPUT("Illegal plot file unit specified : $$$");
        support::MSGIIN(plotUnit);
        support::MSGPUT("Unit should be in range [1,99].");
        support::MSGUSE(0);
        status = -1;
        return;
    }
    status = 0;
    m.selectedType = 0;
    m.selectedSlot = 0;
    // No drawing is open yet. 0 would already mean an open one to DWWCHK.
    m.drawing = -1;
    m.nextFree = {0, 1, 1, 1};
    m.plotUnit = plotUnit;
    m.displays = {};
    // 0 stands for "not mapped": PrimitiveObject then gives the primitive its own object kind.
    for (auto& map : m.primitiveMap) map.fill(0);
    DWKCUR(-1);
    DWKDAT(-1);
    // Eye directions and position pending: the display defaults of every 2D and 3D slot.

    std::array<std::int32_t, 4> window{50, 120, 30, 100};
    std::int32_t windowStatus = 0;
    DWOWWS("PUT", window, windowStatus);
    std::int32_t page = 4;
    DWOPSC("PUT", page);

    // The first device is the catalogue's display default.
    std::array<char, 20> deviceName{};
    std::array<std::int32_t, 1> number{0};
    std::int32_t count = 0;
    std::int32_t deviceStatus = 0;
    DWDEVL("DISPLAY-DEFAULT", deviceName, 20, number, 1, count, deviceStatus);
    // Without a usable device number from the catalogue, device 1 is taken.
    m.currentDevice = number[0] > 0 ? number[0] : 1;
    m.usedDevices.fill(0);
    m.usedInitialised.fill(false);
    m.usedDevices[0] = m.currentDevice;
    m.usedCount = 1;
    m.settings = DrawingSettings{};
    // Has to follow the reset of the settings, which would otherwise wipe the device number out
    // again.
    m.settings.displayDevice = m.currentDevice;
    m.hardcopy = false;
    m.colourMode = true;

    m.hiddenPick.hidden = 0;
    m.hiddenPick.pick = 0;
    m.hiddenPick.store = DepthStore{};
    m.labels = ElementLabels{};
    m.viewCentre = ViewCentre{};

    kernel::CLICTL(1);
    m.initialised = true;
    // Starting values only: DWBDRW works out marginY anew for each drawing.
    m.marginX = 1.0F;
    m.marginY = 0.97F;

    std::int32_t displayStatus = 0;
    DWNDIS("GRAPH", kReservedDisplay, displayStatus);
    m.reservedSlot = 1;
    // Making the reserved display must not leave it selected: the program starts with no display
    // of its own chosen.
    m.selectedType = 0;
    m.selectedSlot = 0;
}

void DWBDRW(std::int32_t& status) {
    status = 0;
    // The tests run from left to right and stop at the first objection, so a call before DWINIT
    // gets one message, not two.
    if (DWWCHK("Initialized", false, true, "DWBDRW") || DWWCHK("Drawing", true, true, "DWBDRW")) {
        status = -2;
        return;
    }
    DrawingState& state = Module();
    // A device number without a driver here (a setting of another machine) is refused before
    // anything is opened for it.
    std::int32_t driver = 0;
    // The last two digits of a device number are its type, which the kernel's drivers go by:
    // device 172 would be type 72.
    kernel::INQDRV(state.currentDevice % 100, driver);
    if (driver != 1) {
        support::MSGPUT("Plotra error: There is no driver for the graphics device $$$$$");
        support::MSGIIN(state.currentDevice);
        support::MSGUSE(2);
        status = -2;
        return;
    }
    std::int32_t fileStatus = 0;
    DWOFIL("OPEN", fileStatus);
    if (fileStatus < 0) {
        status = -2;
        return;
    }
    DrawingState& m = state;
    const std::int32_t device = m.currentDevice;
    const std::int32_t type = device % 100;
    bool initialised = false;
    DWWDEV("GETini", initialised);
    // A device is set up on its first drawing only. Later drawings take the other branch, which
    // selects it and clears it.
    if (!initialised) {
        std::array<std::int32_t, 10> words{};
        std::int32_t count = 0;
        DWWOPT(device, 10, words, count);
        if (count > 0) kernel::NITOPT(words, count);
        if (type == 72) {
            // The screen opens its first window inside the main window: its title, the main
            // window's handle (option word 14, with word 16 set) and the instance (word 15).
            std::string title =
                std::string(support::TrimBlank(m.programName)) + " " + std::string(support::TrimBlank(m.version));
            // Cut before texts takes its view below. A 13-character name with a 10-character
            // version makes 24 characters, of which the name, the blank and 6 characters of the
            // version remain.
            title = title.substr(0, 20);
            int hwnd = 0, hinst = 0, st = 0;
            support::CuGetOptInt("HWND", hwnd, st);
            // When the option cannot be read the handle becomes 0, which also turns the third word
            // of host to 0.
            if (st != 0) hwnd = 0;
            support::CuGetOptInt("HINST", hinst, st);
            if (st != 0) hinst = 0;
            const std::array<std::int32_t, 3> host{hwnd, hinst, hwnd != 0 ? 1 : 0};
            const std::array<std::string_view, 1> texts{title};
            // One call for each word: i = 0, 1, 2 gives the options -14, -15 and -16. The title
            // goes along with the first call only.
            for (int i = 0; i < 3; ++i)
                kernel::DEVOPT(std::span(host).subspan(static_cast<std::size_t>(i), 1), -(14 + i), {}, 0, texts,
                               i == 0 ? 1 : 0);
        }
        kernel::NITDEV(device);
        kernel::SELDEV(type);
        DWWCTB();
        bool on = true;
        // Noted only after the device has been set up and selected, so that the next DWBDRW finds
        // it ready.
        DWWDEV("PUTini", on);
    } else {
        kernel::SELDEV(type);
        kernel::CLRDEV(type, 0);
        HiddenPick& h = m.hiddenPick;
        // A retained pick picture belongs to the drawing just cleared, so its buffer, index and
        // flag go together. A hardcopy leaves it alone, and the screen's picture can still be
        // picked.
        if (!m.hardcopy && h.pickPicture) {
            kernel::RLSBUF(h.pickBuffer);
            h.pickBuffer.clear();
            h.pickIndex.clear();
            h.pickPicture = false;
            kernel::RETAIN(0);
        }
    }
    // Chosen anew for each drawing, as screen and plot have separate settings. When it is false,
    // DWWGCO turns all colours but the background into the foreground.
    m.colourMode = m.hardcopy ? m.settings.plotColour == 1 : m.settings.displayColour == 1;
    // An edge style set with DWOEST before this point is lost; it has to be set after the drawing
    // is opened.
    m.edgeStyleType = 0;
    m.edgeStyleWidth = 0;
    std::array<float, 4> area{};
    DWWDAR(device, area);
    m.deviceArea = area;
    m.currentViewport = area;
    kernel::VPORT(area[0], area[1], area[2], area[3]);
    m.drawing = 0;
    kernel::SOFCHA(m.settings.softwareCharacters);

    if (!support::TrimBlank(m.companyName).empty() || !support::TrimBlank(m.keywords).empty()) {
        // The reserved display is opened below just to learn its character height and window, so
        // the program's own selection is noted first and put back afterwards.
        const std::int32_t type0 = m.selectedType;
        const std::int32_t slot0 = m.selectedSlot;
        std::int32_t st = 0;
        DWBDIS("GRAPH", kReservedDisplay, st);
        const float h = m.characterHeight;
        const float range = m.currentWindow[3] - m.currentWindow[2];
        DWEDIS(st);
        // A large text size would leave no page below the band: the band takes at most half.
        m.marginY = range > 0.0F ? std::max(0.5F, 1.0F - 1.5F * h / range) : 0.5F;
        SelectAgain(type0, slot0);
    } else {
        m.marginY = 1.0F;
    }
    // Each drawing starts with an empty depth store.
    m.hiddenPick.store = DepthStore{};
}

// Closing is refused with -2 while a display is still being drawn, and with -1 when no drawing is
// open. In both cases the drawing state stays as it was.
void DWEDRW(std::int32_t& status) {
    if (DWWCHK("Drawing DIS", true, true, "DWEDRW")) {
        status = -2;
        return;
    }
    if (DWWCHK("Drawing", false, true, "DWEDRW")) {
        status = -1;
        return;
    }
    status = 0;
    DrawingState& m = Module();
    const std::int32_t type0 = m.selectedType;
    const std::int32_t slot0 = m.selectedSlot;
    DrawMargin();
    // The entry check ruled out an open display, so one found here was opened by DrawMargin and is
    // closed before the drawing ends.
    if (m.drawing > 0) {
        std::int32_t st = 0;
        DWEDIS(st);
    }
    if (type0 > 0) SelectAgain(type0, slot0);
    m.drawing = -1;
}

void DWEXIT() {
    DrawingState& m = Module();
    if (DWWCHK("Initialized", false, true, "DWEXIT")) return;
    const std::int32_t used = std::min<std::int32_t>(m.usedCount, 10);
    for (std::int32_t i = 0; i < used; ++i) {
        // DWOFIL and DWWDEV take no device number, so each used device is made the current one
        // before they are called. The loop leaves the last device it visited as the current one.
        m.currentDevice = m.usedDevices[static_cast<std::size_t>(i)];
        if (!m.usedInitialised[static_cast<std::size_t>(i)]) continue;
        std::int32_t status = 0;
        DWOFIL("CLOSE", status);
        // The device is cleared and released only on a status of 1 from the closing of the plot
        // file.
        if (status == 1) {
            const std::int32_t type = m.currentDevice % 100;
            kernel::SELDEV(type);
            kernel::CLRDEV(type, 0);
            kernel::RLSDEV(type);
            bool off = false;
            DWWDEV("PUTini", off);
        }
    }
    m.hiddenPick.pickIndex.clear();
}

// Needs no DWINIT, as it reads nothing from the module state. The date handed over is the day this
// file was compiled, not the day of the run.
void VERSION_2(std::span<char> name, std::span<char> subtitle, std::span<char> version, std::span<char> update,
               std::span<char> remarks, std::span<char> date) {
    support::BannerFill("PLOTRA", " ", "2.4-07", __DATE__, name, subtitle, version, update, remarks, date);
}

}  // namespace kalbro::graphics::drawing
