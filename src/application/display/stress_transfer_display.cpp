/*
 * Serves the stress transfer dialog of the command: an update action refills the dialog's values,
 * an accept action checks them, and the accept of the whole selection evaluates and exports the
 * functions. That last path fills a Selection through one of three validators, multiplies out the
 * number of functions, and hands the selection to Run, which evaluates each component, direction
 * and point and writes the curves if file output is chosen. The run state and the stress transfer
 * memory carry the element, origin and frame from one action to the next, so the validators set
 * them before the component names are read. The entry routine saves the check settings first and
 * puts them back last, because the evaluation changes them.
 */
#include "application/display/stress_transfer_display.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <new>
#include <system_error>
#include <vector>

#include "application/display/transfer_function_evaluation.h"
#include "application/display/vtf_curve_series.h"
#include "application/display/vtf_file.h"
#include "application/shell/settings/command_start.h"
#include "application/shell/selection/model_value_lists.h"
#include "application/shell/selection/result_value_lists.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "fatigue/geometry/element_lookup.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/run_state.h"
#include "fatigue/spectral/stress_blocks/stress_components.h"
#include "support/messages/file_open_close.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "support/unit_io.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::application {

namespace {

namespace db = kalbro::database;

constexpr std::string_view kHead = "Display Stress Transfer Functions:";
// These limits also size the exchange buffers: Texts allocates the item length times the limit,
// ReadPoints a fixed array of kMaxPoints. Items beyond a limit are not taken over.
constexpr std::int32_t kMaxPoints = 10, kMaxComponents = 24, kMaxHotspots = 200, kMaxHotspotPoints = 3;
constexpr std::int32_t kMaxFunctions = 10000;
// Degrees per radian. The model's direction angles are multiplied by it before they are compared
// with the user's directions or shown in a message.
constexpr float kDegrees = 57.295776f;

// The index of a label is the position code used throughout: ShellsOnly, PointsAt and the
// validators test these numbers directly, so a label cannot be moved or inserted without changing
// them. The texts must equal the dialog's alternatives letter for letter, as PositionOf compares
// them exactly.
constexpr std::array<std::string_view, 9> kPositionLabels = {
    "Result point",        "Surface",        "Corner",           "Middle plane",     "Membrane",
    "Centre result point", "Centre surface", "Centroid element", "Centroid membrane"};
// The index is the origin code kept in Selection::origin and in the run state's StfOrigin: 0
// results file, 1 element, 2 hotspot.
constexpr std::array<std::string_view, 3> kOrigins = {"VQN File", "Element", "Hotspot"};
// A label at index j switches on point j + 1 in Selection::hotspotPoints, so "1t/2" is point 2 and
// "3t/2" point 3.
constexpr std::array<std::string_view, 3> kHotspotPoints = {"Hotspot", "1t/2", "3t/2"};

// Middle plane (3), membrane (4) and centroid membrane (8) are kept only for elements of family 2;
// for another family the callers fall back to position 0, the result point.
bool ShellsOnly(std::int32_t position) { return position == 3 || position == 4 || position == 8; }

// Stress points n of an element with `all` result points at a position.
std::int32_t PointsAt(std::int32_t position, std::int32_t all) {
    // With 8 result points the middle plane and the membrane have 4, the two centre positions 2 (1
    // bottom, 2 top when the check side is chosen), the two centroid positions 1, and the
    // remaining positions all 8.
    if (position == 3 || position == 4) return all / 2;
    if (position == 5 || position == 6) return 2;
    if (position == 7 || position == 8) return 1;
    return all;
}

// Reads a text into a blank field of the given length and trims it. Nothing is reported here: the
// caller has to look at the status, and at an empty result where a text is required.
std::string Text(std::string_view key, std::size_t length, int& status) {
    std::string text(length, ' ');
    ui::XSGTXT(key, text, status);
    return std::string(support::TrimBlank(text));
}

// The chosen alternative as text. Most callers leave the status aside and let the text decide, so
// a text that matches no option leads to their default or to their own message.
std::string Alternative(std::string_view key, int& status) {
    std::string text(40, ' ');
    ui::XSGALT(key, text, status);
    return std::string(support::TrimBlank(text));
}

// Only trailing blanks are cut, so a setting that is saved here and written back later keeps any
// leading ones.
std::string Setting(std::string_view key, std::size_t length) {
    std::string text(length, ' ');
    db::DAGETC(key, text);
    return std::string(support::TrimBlankRight(text));
}

// The items come packed in one buffer of fixed-width fields: with a length of 8, item k = 2 starts
// at character 16. The count is clamped to maxn so that no field is taken beyond the buffer. A
// non-zero status gives an empty list; a blank field stays in the list as an empty text.
std::vector<std::string> Texts(std::string_view key, int length, int maxn, int& status) {
    std::string buffer(static_cast<std::size_t>(length * maxn), ' ');
    int n = 0;
    ui::XSGTVC(key, buffer, length, maxn, n, status);
    std::vector<std::string> out;
    if (status != 0) return out;
    for (int k = 0; k < std::clamp(n, 0, maxn); ++k)
        out.emplace_back(support::TrimBlank(
            std::string_view(buffer).substr(static_cast<std::size_t>(k * length), static_cast<std::size_t>(length))));
    return out;
}

// The same 12-character state name goes to one of two keys, one to set it and one to clear it. The
// status is dropped: a failure here does not stop the command.
void AppState(bool shell) {
    int stored = 0, st = 0;
    ui::XSPTVC(shell ? "SetAppState" : "ClrAppState", std::string_view("VtfShell    "), 12, 1, stored, st);
}

void Head(std::string_view text, int level) {
    support::MSGPUT(kHead);
    support::MSGADD(1, text);
    support::MSGUSE(level);
}

// The element lookup with the messages of the command. Status 0 found; 1 reported here; the
// lookup's own negative status otherwise.
int LookUp(std::int32_t element, std::int32_t& internal, std::int32_t& type, std::int32_t& family,
           std::int32_t& points) {
    std::int32_t read = 0, nodes = 0, dimension = 0;
    const std::int32_t st = fatigue::KBELCH(element, read, internal, type, family, nodes, dimension, points);
    if (st == 0) return 0;
    // A negative status gets no message here, but it is still non-zero, so callers that stop on a
    // failed lookup stop on it too.
    if (st < 0) return st;
    support::MSGPUT(kHead);
    if (st == 7220) {
        support::MSGADD(1, "Error reading element data in subroutine");
        support::MSGADD(1, "KBDIST.");
    } else {
        support::MSGADD(1, "Element");
        support::MSGAIN(1, element);
        if (st == 7200) support::MSGADD(1, "is not a Kalbro element.");
        if (st == 7210) support::MSGADD(1, "is not found in current model.");
        if (st != 7200 && st != 7210) support::MSGADD(1, "cannot be read.");
    }
    support::MSGUSE(2);
    return 1;
}

// The found element as the run state's last element.
void StoreElement(std::int32_t element, std::int32_t internal, std::int32_t type, std::int32_t family,
                  std::int32_t points) {
    // The element is kept in two places, the run state and the command's memory, and
    // ValidateResultsFile compares both with the dialog's number, so they are set together. The
    // stress point count is left to the caller because it depends on the position as well as on
    // the element.
    fatigue::RunState& run = fatigue::TheRunState();
    run.StfElementExternal = element;
    run.StfElementInternal = internal;
    run.StfElementType = type;
    StressTransferMemory& m = TheStressTransferMemory();
    m.lastElement = element;
    m.resultPoints = points;
    m.shell = family == 2;
}

// The match is exact. Callers that only refill the dialog or accept an element turn -1 into
// position 0, while ValidateElement reports it and refuses the selection.
std::int32_t PositionOf(std::string_view label) {
    for (std::size_t k = 0; k < kPositionLabels.size(); ++k)
        if (label == kPositionLabels[k]) return static_cast<std::int32_t>(k);
    return -1;
}

// Filled in two stages: ValidateHotspots sets the name, the record and the element texts, then Run
// converts the texts to numbers and clears `valid` when one of them is no number.
struct Hotspot {
    std::string name;
    std::int32_t record = -1;
    std::array<std::string, 3> elements;  // HOT.ELH, HOT.ELI, HOT.ELJ
    // Same order as `elements`, so hotspot point 1 reads index 0, the t/2 point index 1 and the
    // 3t/2 point index 2.
    std::array<std::int32_t, 3> numbers{};
    bool valid = true;
};

// The checked input of one export, filled by one of the three validators and read by Run. Origin
// and position are indices into the label tables above, frame is 0 for local and 1 for global.
// Points are used for the first two origins, hotspots and hotspotPoints for the third.
struct Selection {
    std::int32_t origin = 0;
    std::int32_t frame = 0;
    std::int32_t position = 0;
    std::int32_t element = 0;
    std::vector<std::int32_t> points;
    std::vector<std::string> components;
    std::vector<float> directions;
    std::vector<Hotspot> hotspots;
    // Index 0 stays unused so that the point number can be the index.
    std::array<bool, 4> hotspotPoints{};  // 1 hotspot, 2 t/2, 3 3t/2
};

// The hotspots of the HOT table (directory 2) by name; a name not found has record -1.
struct HotTable {
    std::int32_t table = 0, nme = 0, elh = 0, eli = 0, elj = 0;
    std::int32_t records = 0;
};

// The table number is taken from the lookup of the name field; the other lookups put theirs into a
// scratch variable, so the four fields are taken to lie in one table. Without a table the record
// count stays 0, which the callers report as an empty hotspot list.
HotTable OpenHotTable() {
    HotTable h;
    h.nme = db::LookUpFieldId("HOT.NME", h.table);
    std::int32_t t = 0;
    h.elh = db::LookUpFieldId("HOT.ELH", t);
    h.eli = db::LookUpFieldId("HOT.ELI", t);
    h.elj = db::LookUpFieldId("HOT.ELJ", t);
    if (h.table > 0) db::DSNREC(h.table, h.records);
    return h;
}

// An absent field gives an empty text instead of an error. For an element field this surfaces
// later, when Run marks the hotspot as having no valid element number.
std::string FieldText(const HotTable& h, std::int32_t record, std::int32_t field) {
    std::string text(15, ' ');
    std::int32_t length = 15;
    if (field > 0) db::DSCHR1(db::JGET, h.table, record, field, text, length);
    return std::string(support::TrimBlank(text));
}

// Walks the records in table order, with JNOADR as both the start value and the end mark. The
// first record whose trimmed name is equal wins, so a later duplicate name is not reached; upper
// and lower case differ.
std::int32_t FindHotspot(const HotTable& h, std::string_view name) {
    if (h.table <= 0 || h.nme <= 0) return -1;
    for (std::int32_t r = db::JNOADR;;) {
        db::DSADAD(h.table, db::JALLNX, r);
        if (r == db::JNOADR) return -1;
        if (FieldText(h, r, h.nme) == support::TrimBlank(name)) return r;
    }
}

std::int32_t HotspotCount() {
    std::int32_t count = 0, st = 0;
    KBFELM("Hot", count, st);
    return count;
}

// The component rule. False when a name is missing or unknown (reported).
bool ReadComponents(std::string_view key, Selection& s) {
    // The list filler's rule gives the table kind of the last element and the frame.
    std::vector<std::string> names;
    std::int32_t count = 0, ignored = 0;
    KBFTXT("Str", 8, kMaxComponents, count, names, ignored);
    // Has to follow the list filler call, whose names, count and status are not used. The filler
    // works from the run state, which is why the validators set origin, frame and element before
    // they come here.
    const std::int32_t kind = fatigue::TheRunState().StfComponentKind;
    int st = 0;
    s.components = Texts(key, 8, kMaxComponents, st);
    // Blank fields are dropped first, so a list of nothing but blanks counts as no selection.
    std::erase_if(s.components, [](const std::string& c) { return c.empty(); });
    if (st != 0 || s.components.empty()) {
        Head("No stress component selected", 2);
        return false;
    }
    bool ok = true;
    // Goes on after an unknown name so that the user sees every wrong component in one attempt.
    for (const std::string& c : s.components) {
        if (StressComponentAccepted(c, kind)) continue;
        support::MSGPUT(kHead);
        support::MSGADD(1, "Stress component");
        support::MSGADD(1, c);
        support::MSGADD(1, "is unknown");
        support::MSGUSE(2);
        ok = false;
    }
    return ok;
}

// The direction rule. False when the command stays (reported).
bool ReadDirections(std::string_view key, bool everyUndefined, Selection& s) {
    const fatigue::ApplicationState& app = fatigue::TheApplicationState();
    // The count is bounded by the angle array, so the loops below cannot index past it even if the
    // stored count is larger.
    const std::int32_t model = std::clamp(app.waveDirections, 0, static_cast<std::int32_t>(app.directionAngles.size()));
    std::vector<float> read(static_cast<std::size_t>(std::max(model, 1)), 0.0f);
    int n = 0, st = 0;
    if (model > 0) ui::XSGRVC(key, read, model, n, st);
    // With no directions in the model nothing is read and n stays 0, so the user gets the same
    // message as for an empty selection.
    if (model <= 0 || st != 0 || n <= 0) {
        Head("No wave direction selected", 2);
        ui::AINTRY(1);
        return false;
    }
    read.resize(static_cast<std::size_t>(std::min(n, model)));
    bool ok = true;
    // A direction counts as defined within 0.1 degree of a model direction: 45.05 is taken for 45,
    // 45.2 is not. On the first undefined one the defined directions are listed with it, and the
    // check stops there unless everyUndefined is set, as it is for hotspots.
    for (const float d : read) {
        bool defined = false;
        for (std::int32_t k = 0; k < model && !defined; ++k)
            defined = std::fabs(d - kDegrees * app.directionAngles[static_cast<std::size_t>(k)]) < 0.1f;
        if (defined) continue;
        support::MSGPUT(kHead);
        support::MSGADD(1, "Wave direction");
        support::MSGARE(1, d, "Pretty", 4);
        support::MSGADD(1, "is undefined.");
        support::MSGPUT("Defined directions:");
        for (std::int32_t k = 0; k < model; ++k)
            support::MSGARE(1, kDegrees * app.directionAngles[static_cast<std::size_t>(k)], "Pretty", 4);
        support::MSGUSE(2);
        ok = false;
        if (!everyUndefined) break;
    }
    // The directions are passed on as the user gave them, not replaced by the model angle they
    // matched.
    s.directions = read;
    return ok;
}

// Reads an element number; on failure marks the key undefined and gives the exchange status.
bool ElementNumber(std::string_view key, std::int32_t& element, int& status) {
    int st = 0;
    element = 0;
    ui::XSGINT(key, element, st);
    if (st == 0) {
        // Remembered before any lookup, so lastElement can hold a number that turns out not to
        // exist. The comparison in ValidateResultsFile therefore looks at the run state's element
        // as well.
        TheStressTransferMemory().lastElement = element;
        return true;
    }
    // The caller gets the exchange's own status here, whereas an element that is read but not
    // found leads to status 1.
    int u = 0;
    ui::AIUNDF(key, u);
    status = st;
    return false;
}

void Fill(std::string_view action, int& status) {
    fatigue::RunState& run = fatigue::TheRunState();
    StressTransferMemory& m = TheStressTransferMemory();
    int st = 0;
    // The file name and the New/Old choice are refreshed for each update action, before the action
    // is looked at; an action that matches nothing below ends with just these two.
    ui::XSPTXT("VtfNam", Setting("VTF FIL NAME STRESS TRANSFER", 72), st);
    ui::XSPALT("DisStfVtfFil", m.fileNew ? "New" : "Old", st);
    if (action == "Dis+Str+Upd") {
        // The clamp keeps the index inside the label table whatever the run state holds. The last
        // accepted element is then offered in both element blocks, and only if there is one.
        ui::XSPALT("SelEleHot", kOrigins[static_cast<std::size_t>(std::clamp(run.StfOrigin, 0, 2))], st);
        if (run.StfElementExternal > 0) {
            ui::XSPINT("VqnEle", run.StfElementExternal, st);
            ui::XSPINT("DisEle", run.StfElementExternal, st);
        }
        return;
    }
    // Hotspots have no choice of frame: they are evaluated in frame 1, global, and the run state
    // has to say so before a component list is built from it.
    if (action == "Dis+Str+Hot+Upd") {
        run.StfOrigin = 2;
        run.StfFrame = 1;
        return;
    }
    // The element number's own update is the element update too: line mode sends it once the
    // number is typed (it sends no accept of a value), so the shells' positions are offered.
    const bool elementBlock = action == "Dis+Str+Ele+Update+Upd" || action == "Dis+Str+Ele+Nam+Upd";
    if (!elementBlock && action != "Dis+Str+Vqn+Update+Upd" && action != "Dis+Str+Vqn+Nam+Upd") return;
    std::int32_t position = 0;
    if (elementBlock) position = std::max(PositionOf(Alternative("StrPos", st)), 0);
    std::int32_t element = 0;
    int es = 0;
    ui::XSGINT(elementBlock ? "DisEle" : "VqnEle", element, es);
    // Without a readable number the point and component lists that depend on the element are
    // marked undefined too, so no list of an earlier element stays behind.
    if (es != 0) {
        int u = 0;
        const std::array<std::string_view, 5> block = {"DisEle", "LocStrPnt", "LocStrCmp", "GloStrPnt", "GloStrCmp"};
        const std::array<std::string_view, 3> vqn = {"VqnEle", "VqnStrPnt", "VqnStrCmp"};
        if (elementBlock) {
            for (const std::string_view k : block) ui::AIUNDF(k, u);
        } else {
            for (const std::string_view k : vqn) ui::AIUNDF(k, u);
        }
        status = es;
        return;
    }
    m.lastElement = element;
    std::int32_t internal = 0, type = 0, family = 0, points = 0, read = 0, nodes = 0, dimension = 0;
    // A failed lookup is silent during an update; the accept reports it. The memory then keeps the
    // point count and shell flag of the previous element, and these are used below.
    if (fatigue::KBELCH(element, read, internal, type, family, nodes, dimension, points) == 0) {
        m.resultPoints = points;
        m.shell = family == 2;
    }
    AppState(m.shell);
    // Happens when the user changes from a shell to another element with a shell position still
    // chosen. The dialog goes back to the result point, and the point count is set before KBFESP
    // is called, the same order as in ElementAccept.
    if (!m.shell && ShellsOnly(position)) {
        ui::XSPALT("StrPos", "Result point", st);
        run.StfStressPoints = m.resultPoints;
        std::int32_t fs = 0;
        KBFESP(fs);
    }
}

void ElementAccept(bool resultsFile, int& status) {
    fatigue::RunState& run = fatigue::TheRunState();
    int st = 0;
    std::int32_t position = 0;
    // Origin and frame are set before the number is read, so they follow the user's block even if
    // the element is then refused.
    run.StfOrigin = resultsFile ? 0 : 1;
    run.StfFrame = 0;
    if (!resultsFile) {
        run.StfFrame = Alternative("StrRef", st) == "Global" ? 1 : 0;
        position = std::max(PositionOf(Alternative("StrPos", st)), 0);
    }
    std::int32_t element = 0;
    if (!ElementNumber(resultsFile ? "VqnEle" : "DisEle", element, status)) return;
    std::int32_t internal = 0, type = 0, family = 0, points = 0;
    const int found = LookUp(element, internal, type, family, points);
    if (found != 0) {
        status = 1;
        return;
    }
    StoreElement(element, internal, type, family, points);
    if (resultsFile) {
        run.StfStressPoints = points;
    } else {
        // The fallback gives no message at this stage; ValidateElement explains it when the
        // selection is accepted. For a middle plane choice on an element with 8 points, a shell
        // gets 4 stress points and any other family 8.
        if (family != 2 && ShellsOnly(position)) position = 0;
        run.StfStressPoints = PointsAt(position, points);
        AppState(family == 2);
    }
    std::int32_t fs = 0;
    KBFESP(fs);
}

void HotspotCheck(int& status) {
    fatigue::RunState& run = fatigue::TheRunState();
    run.StfOrigin = 2;
    run.StfFrame = 1;
    // The hotspots take every component: the dialog refills their list for the new origin (the
    // buffer's entry of the list box's values gives way to the request).
    int rs = 0;
    ui::AIUNDF("HotStrCmp", rs);
    ui::XSPINT("HotStrCmp", 1, rs);
    if (HotspotCount() == 0) {
        Head("Hotspot name list is empty", 2);
        status = 1;
        return;
    }
    int st = 0;
    const std::vector<std::string> names = Texts("HotLst", 15, kMaxHotspots, st);
    // An empty selection is reported but leaves the status at 0, unlike an empty hotspot list or a
    // name that is not found, which both give 1.
    if (st != 0 || names.empty()) {
        Head("No Hotspot point selected", 2);
        ui::AINTRY(1);
        return;
    }
    const HotTable h = OpenHotTable();
    if (h.records <= 0) {
        support::MSGPUT("Display Stress Transfer Functions of");
        support::MSGADD(1, "hotspots: Hotspots name list is empty");
        support::MSGUSE(1);
        status = 1;
        return;
    }
    bool missing = false;
    for (const std::string& name : names) {
        if (FindHotspot(h, name) >= 0) continue;
        support::MSGPUT(kHead);
        support::MSGADD(1, "Input hotspot");
        support::MSGADD(1, name);
        support::MSGADD(1, "is not found.");
        support::MSGUSE(2);
        missing = true;
    }
    if (missing) status = 1;
}

// Stress points of a list, at most 10; false when none is read.
bool ReadPoints(std::string_view key, std::vector<std::int32_t>& points) {
    // The count is clamped to the array before the values are copied. The numbers are not checked
    // against the element here; each caller does that once it knows how many points there are.
    std::array<std::int32_t, kMaxPoints> read{};
    int n = 0, st = 0;
    ui::XSGIVC(key, read, kMaxPoints, n, st);
    points.assign(read.begin(), read.begin() + std::clamp(n, 0, kMaxPoints));
    return st == 0 && !points.empty();
}

// Validation of the results-file origin. Returns false on an error; `status` set when the
// command returns at once.
bool ValidateResultsFile(Selection& s, int& status, bool& done) {
    fatigue::RunState& run = fatigue::TheRunState();
    StressTransferMemory& m = TheStressTransferMemory();
    run.StfOrigin = 0;
    run.StfFrame = 0;
    // The element of the block as it stands (the accept of its number has looked it up).
    std::int32_t element = 0;
    int es = 0;
    ui::XSGINT("VqnEle", element, es);
    // The run state holds another element than the dialog, so the new one is looked up and becomes
    // the current one. A failure ends the command, since points and components cannot be checked
    // without an element.
    if (es == 0 && element > 0 && element != run.StfElementExternal) {
        std::int32_t internal = 0, type = 0, family = 0, points = 0;
        const int found = LookUp(element, internal, type, family, points);
        if (found != 0) {
            status = 1;
            done = true;
            return false;
        }
        StoreElement(element, internal, type, family, points);
        run.StfStressPoints = points;
    } else if (es == 0 && element > 0 && m.lastElement != element) {
        // The run state already has this element but the memory names another, for instance after
        // a number typed in the other block. The lookup brings both into step again; if it fails,
        // the values of the run state are kept and the check goes on.
        std::int32_t internal = 0, type = 0, family = 0, points = 0;
        if (LookUp(element, internal, type, family, points) == 0) {
            StoreElement(element, internal, type, family, points);
            run.StfStressPoints = points;
        }
    }
    // Taken from the run state, so with an unreadable number the last accepted element is used.
    s.element = run.StfElementExternal;
    const std::int32_t all = run.StfStressPoints;
    bool ok = true;
    std::vector<std::int32_t> points;
    if (!ReadPoints("VqnStrPnt", points)) {
        Head("No element stress point selected", 2);
        ok = false;
    }
    for (const std::int32_t p : points) {
        // A point outside the element is noted and left out without failing the selection: with 4
        // points, a list of 2 and 5 continues with 2. If none remains, SelectionAccept finds zero
        // functions and stops there.
        if (p >= 1 && p <= all) {
            s.points.push_back(p);
            continue;
        }
        support::MSGPUT(kHead);
        support::MSGADD(1, "Stress point");
        support::MSGAIN(1, p);
        support::MSGADD(1, "is not relevant for element");
        support::MSGAIN(1, s.element);
        support::MSGADD(1, "and is disregarded");
        support::MSGUSE(1);
    }
    if (!ReadComponents("VqnStrCmp", s)) ok = false;
    // Missing points or components only clear `ok`, so their messages appear together; a direction
    // error ends the validation at once through `done`.
    if (!ReadDirections("VqnWavDir", false, s)) {
        status = 1;
        done = true;
        return false;
    }
    return ok;
}

bool ValidateElement(Selection& s, int& status, bool& done, std::string& savedSide) {
    fatigue::RunState& run = fatigue::TheRunState();
    run.StfOrigin = 1;
    int st = 0;
    bool ok = true;
    const std::string reference = Alternative("StrRef", st);
    if (reference != "Local" && reference != "Global") {
        support::MSGPUT(kHead);
        support::MSGADD(1, "Input option");
        support::MSGADD(1, reference);
        support::MSGADD(1, "is unknown");
        support::MSGUSE(2);
        ok = false;
    }
    // An unknown reference is treated as local, and an unknown position below as 0, so that the
    // remaining checks can still run and report. `ok` is already false by then, so nothing is
    // evaluated with these substitutes.
    s.frame = reference == "Global" ? 1 : 0;
    run.StfFrame = s.frame;
    const std::string label = Alternative("StrPos", st);
    s.position = PositionOf(label);
    if (s.position < 0) {
        support::MSGPUT(kHead);
        support::MSGADD(1, "Input option");
        support::MSGADD(1, label);
        support::MSGADD(1, "is unknown");
        support::MSGUSE(2);
        ok = false;
        s.position = 0;
    }
    std::vector<std::int32_t> points;
    // Each frame has its own point, component and direction lists in the dialog, so the keys
    // follow the frame. Without points the element is not looked up at all.
    if (!ReadPoints(s.frame == 1 ? "GloStrPnt" : "LocStrPnt", points)) {
        Head("No element stress point selected", 2);
        ok = false;
    } else {
        std::int32_t element = 0;
        if (!ElementNumber("DisEle", element, status)) {
            done = true;
            return false;
        }
        std::int32_t internal = 0, type = 0, family = 0, all = 0;
        const int found = LookUp(element, internal, type, family, all);
        if (found != 0) {
            status = 1;
            done = true;
            return false;
        }
        StoreElement(element, internal, type, family, all);
        s.element = element;
        std::int32_t n = PointsAt(s.position, all);
        // The point count has to be reset together with the position: a centroid membrane choice
        // would have given 1, the result point gives all.
        if (family != 2 && ShellsOnly(s.position)) {
            n = all;
            s.position = 0;
            support::MSGPUT(kHead);
            support::MSGADD(1, "'Middle plane', 'Membrane' and");
            support::MSGADD(1, "'Centroid membrane'options are");
            support::MSGADD(1, "applicable only for shell elements");
            support::MSGADD(0, ". 'Stress point' option is");
            support::MSGADD(1, "applied.");
            support::MSGUSE(1);
        }
        run.StfStressPoints = n;
        // At the centre positions the point number means a side: point 1 alone gives BOTTOM, point
        // 2 alone TOP, any other list BOTH.
        if (s.position == 5 || s.position == 6) {
            std::string side = "BOTH";
            if (points.size() == 1 && points[0] == 1) side = "BOTTOM";
            if (points.size() == 1 && points[0] == 2) side = "TOP";
            // The check positions read the side from the setting; the user's value comes back
            // when the command ends.
            if (savedSide.empty()) savedSide = Setting("FATIGUE CHECK SIDE", 8) + "#";
            // The setting and the run state's copy are changed as a pair and before the evaluation
            // starts; KBDIST restores the same pair.
            db::DACHTC("FATIGUE CHECK SIDE", side);
            run.CheckSide = support::PadBlank(side, 8);
        }
        // Points beyond the count for this position are left out here without a note. At a
        // centroid position n is 1, so a list of 1 and 2 keeps point 1.
        for (const std::int32_t p : points)
            if (p >= 1 && p <= n) s.points.push_back(p);
    }
    if (!ReadComponents(s.frame == 1 ? "GloStrCmp" : "LocStrCmp", s)) ok = false;
    if (!ReadDirections(s.frame == 1 ? "GloWavDir" : "LocWavDir", false, s)) {
        status = 1;
        done = true;
        return false;
    }
    return ok;
}

bool ValidateHotspots(Selection& s, int& status, bool& done) {
    fatigue::RunState& run = fatigue::TheRunState();
    run.StfOrigin = 2;
    run.StfFrame = 1;
    s.frame = 1;
    if (HotspotCount() == 0) {
        Head("Hotspot name list is empty", 2);
        status = 1;
        done = true;
        return false;
    }
    bool ok = true;
    int st = 0;
    const std::vector<std::string> kinds = Texts("HotStrPnt", 15, kMaxHotspotPoints, st);
    for (const std::string& k : kinds) {
        bool known = false;
        for (std::size_t j = 0; j < kHotspotPoints.size(); ++j)
            if (k == kHotspotPoints[j]) {
                s.hotspotPoints[j + 1] = true;
                known = true;
            }
        if (known) continue;
        support::MSGPUT(kHead);
        support::MSGADD(1, "Hotspot stress point");
        support::MSGADD(1, k);
        support::MSGADD(1, "is unknown");
        support::MSGUSE(2);
        ok = false;
    }
    if (st != 0 || kinds.empty()) {
        Head("No hotspot stress point selected", 2);
        ok = false;
    }
    int ls = 0;
    const std::vector<std::string> names = Texts("HotLst", 15, kMaxHotspots, ls);
    if (ls != 0 || names.empty()) {
        Head("No Hotspot point selected", 2);
        // Nothing can be evaluated without a hotspot: the selection stays.
        status = 1;
        done = true;
        return false;
    }
    const HotTable h = OpenHotTable();
    if (h.records <= 0) {
        support::MSGPUT("Display Stress Transfer Functions");
        support::MSGADD(1, "of hotspots: No hotspots exist");
        support::MSGUSE(1);
        status = 1;
        done = true;
        return false;
    }
    for (const std::string& name : names) {
        const std::int32_t record = FindHotspot(h, name);
        if (record < 0) {
            support::MSGPUT(kHead);
            support::MSGADD(1, "Input hotspot");
            support::MSGADD(1, name);
            support::MSGADD(1, "is not found");
            support::MSGUSE(2);
            ok = false;
            // Skips the missing hotspot but goes on through the list to report the others; with
            // `ok` false the export does not start.
            continue;
        }
        Hotspot hot;
        hot.name = name;
        hot.record = record;
        hot.elements = {FieldText(h, record, h.elh), FieldText(h, record, h.eli), FieldText(h, record, h.elj)};
        s.hotspots.push_back(hot);
    }
    if (!ReadComponents("HotStrCmp", s)) ok = false;
    // Passes true, so all undefined directions are reported rather than the first one.
    if (!ReadDirections("HotWavDir", true, s)) {
        status = 1;
        done = true;
        return false;
    }
    return ok;
}

void NotWritten(const std::string& code, std::int32_t element, std::int32_t point, float direction,
                std::string_view hotspot) {
    support::MSGPUT("Stress transfer function");
    support::MSGADD(1, code);
    if (!hotspot.empty()) {
        support::MSGADD(1, "of hotspot");
        support::MSGADD(1, hotspot);
    }
    support::MSGADD(1, "of element");
    support::MSGAIN(1, element);
    support::MSGADD(1, "point");
    support::MSGAIN(1, point);
    support::MSGADD(1, "direction");
    support::MSGARE(1, direction, "Pretty", 4);
    support::MSGADD(1, "is not written.");
    support::MSGUSE(1);
}

void AllocationFailure() {
    support::MSGPUT(" ");
    support::MSGUSE(0);
    support::MSGPUT("Error in dynamic allocation of arrays. Subroutine");
    support::MSGADD(1, "Kbdist");
    support::MSGUSE(2);
}

// The export run of an accepted selection.
void Run(Selection& s, int& status) {
    StressTransferMemory& m = TheStressTransferMemory();
    const fatigue::ApplicationState& app = fatigue::TheApplicationState();
    // Bounded by the stored frequency array. This count fixes the length of x and y and, times 12,
    // of the two work arrays.
    const std::int32_t frequencies =
        std::clamp(app.waveFrequencies, 0, static_cast<std::int32_t>(app.frequencies.size()));
    int st = 0;
    const std::string axisChoice = Alternative("Xax", st);
    // Angular frequency is the default for any axis choice other than the two tested.
    std::string axis = "Angular Frequency";
    if (axisChoice == "Frequency") axis = "Frequency";
    if (axisChoice == "Period") axis = "Period";
    std::vector<float> x, y, t2, t32;
    try {
        x.assign(static_cast<std::size_t>(frequencies), 0.0f);
        y.assign(static_cast<std::size_t>(frequencies), 0.0f);
    } catch (const std::bad_alloc&) {
        AllocationFailure();
        status = 1;
        return;
    }
    for (std::int32_t h = 0; h < frequencies; ++h) {
        const float omega = app.frequencies[static_cast<std::size_t>(h)];
        float v = omega;
        if (axis == "Frequency") v = omega / 6.2831855f;
        // The period is 2 pi over omega: 0.5 gives about 12.57. A zero or negative omega has no
        // finite period and is put at 10000 instead of being divided by.
        if (axis == "Period") v = omega <= 0.0f ? 10000.0f : 6.2831855f / omega;
        x[static_cast<std::size_t>(h)] = v;
    }
    const std::string display = Alternative("DisId", st);
    // Any other text leaves the choice of the previous command in force, since the memory outlives
    // the command.
    if (display == "Vyrent") m.vyrent = true;
    if (display == "Kalbro") m.vyrent = false;
    const std::string kind(s.origin == 0   ? std::string_view("STRS-PNT")
                           : s.origin == 2 ? std::string_view("HOTSPOTS")
                                           : CheckPositionText(s.position));
    db::DACHTC("FATIGUE CHECK POINTS", kind);
    VtfExportState& vtf = TheVtfExportState();
    bool open = false;
    // Without file output the evaluation below still runs and reports its failures, but no file is
    // opened and `write` returns at once.
    if (m.vyrent) {
        int ns = 0;
        const std::string name = Text("VtfNam", 72, ns);
        if (ns != 0 || name.empty()) {
            Head("Error reading name of Vtf file.", 2);
            status = 1;
            return;
        }
        db::DACHTC("VTF FIL PRFX", " ");
        db::DACHTC("VTF FIL NAME", name);
        db::DACHTC("VTF FIL NAME STRESS TRANSFER", name);
        const std::string extension(support::TrimBlank(Setting("VTF FIL EXT", 8)));
        vtf.filePrefix.clear();
        vtf.fileName = name;
        vtf.fileExtension = extension.empty() ? "vtf" : extension;
        // fileNew keeps what the user chose, statusText what is actually done with the file; the
        // two differ when an old file does not exist.
        m.fileNew = Alternative("DisStfVtfFil", st) == "New";
        m.statusText = m.fileNew ? "NEW" : "OLD";
        // An old file that is not there is begun as a new one, with its header and explanation.
        std::string path(72, ' ');
        support::UTFNAM("", name, "." + vtf.fileExtension, path);
        std::error_code ec;
        if (!m.fileNew && !std::filesystem::exists(std::string(support::TrimBlank(path)), ec)) m.statusText = "NEW";
        std::int32_t os = 0;
        KBVTFO(m.statusText, "CurvePlot", kind, os);
        if (os != 0) {
            status = 1;
            return;
        }
        open = true;
        // A new file starts its block ids at 1. For an old one the larger of the remembered
        // counter and the highest id in the file is used: with 3 remembered and 7 in the file, the
        // next block is 8.
        if (support::TrimBlank(m.statusText) == "NEW") {
            m.blockCounter = 0;
        } else {
            // An appended file keeps its block ids: the run goes on after the highest one.
            m.blockCounter = std::max(m.blockCounter, HighestPlotBlock(vtf.lastFileName));
        }
    }
    bool failed = false;
    // The element numbers of the hotspots' texts: a hotspot without a whole number in one of
    // them is skipped.
    for (Hotspot& hot : s.hotspots) {
        // Stops at the first text that fails. An empty text is refused whatever status the
        // conversion gives. The hotspot makes the final status 1, yet the valid hotspots are still
        // evaluated and written.
        for (std::size_t k = 0; k < 3 && hot.valid; ++k) {
            int ts = 0;
            hot.numbers[k] = support::TXREAI(hot.elements[k], ts);
            hot.valid = ts == 0 && !hot.elements[k].empty();
        }
        if (hot.valid) continue;
        support::MSGPUT("Input hotspot");
        support::MSGADD(1, hot.name);
        support::MSGADD(1, "has no valid element number.");
        support::MSGUSE(2);
        failed = true;
    }
    std::int32_t ws = 0;
    // Writes one evaluated curve. The block id is drawn when the first curve of a component is
    // written, so a component whose evaluations all fail uses up no id, and all directions and
    // points of a component share one. After the first write error nothing more is written.
    auto write = [&](std::int32_t& block, const std::string& code, std::int32_t element, std::int32_t point,
                     float direction, std::string_view hotspot) {
        if (!m.vyrent || ws != 0) return;
        if (block == 0) block = ++m.blockCounter;
        VtfCurve c;
        c.block = block;
        c.source = s.origin;
        c.element = element;
        c.global = s.origin == 2 || s.frame == 1;
        c.kind = kind;
        c.point = point;
        c.hotspot = hotspot;
        c.at = direction;
        c.axis = axis;
        c.x = x;
        c.y = y;
        c.component = code;
        KBVTFC(m.statusText, vtf.vtfUnit, c, ws);
    };
    for (const std::string& component : s.components) {
        std::int32_t block = 0;
        for (const float direction : s.directions) {
            try {
                // Cleared for each direction and then shared by all calls of that direction, with
                // 12 values per frequency in each array.
                t2.assign(static_cast<std::size_t>(12 * frequencies), 0.0f);
                t32.assign(static_cast<std::size_t>(12 * frequencies), 0.0f);
            } catch (const std::bad_alloc&) {
                AllocationFailure();
                status = 1;
                failed = true;
                // Leaves only the direction loop; the status test at the end of the component loop
                // ends the rest. The file is still closed below.
                break;
            }
            if (s.origin != 2) {
                for (std::size_t k = 0; k < s.points.size(); ++k) {
                    TransferFunctionCall call;
                    call.origin = s.origin;
                    call.frame = s.frame;
                    call.position = s.position;
                    call.element = s.element;
                    call.sequence = static_cast<std::int32_t>(k) + 1;
                    call.point = s.points[k];
                    call.direction = direction;
                    // A fresh copy for each call, so whatever KBDSTF does to the code cannot reach
                    // the next point. y is cleared for the same reason: no value of the point
                    // before can remain in the curve.
                    std::string code = component;
                    std::int32_t es = 0;
                    std::fill(y.begin(), y.end(), 0.0f);
                    KBDSTF(call, code, y, t2, t32, es);
                    if (es != 0) {
                        NotWritten(code, s.element, call.point, direction, "");
                        // One failed point does not stop the export: it is reported, the final
                        // status becomes 1 and the remaining curves are still written.
                        failed = true;
                        continue;
                    }
                    write(block, code, s.element, call.point, direction, "");
                }
                continue;
            }
            for (const Hotspot& hot : s.hotspots) {
                if (!hot.valid) continue;
                bool readFailed = false;
                // The t/2 and 3t/2 points are evaluated before the hotspot itself, and the three
                // calls share t2 and t32. The call sequence is therefore 1 for point 2, 2 for
                // point 3 and 3 for point 1.
                constexpr std::array<std::int32_t, 3> kOrder = {2, 3, 1};
                for (std::int32_t step = 1; step <= 3; ++step) {
                    const std::int32_t p = kOrder[static_cast<std::size_t>(step - 1)];
                    // HOT.ELI for the t/2 point, HOT.ELJ for the 3t/2 point, HOT.ELH for the hotspot.
                    const std::int32_t element = hot.numbers[static_cast<std::size_t>(p == 1 ? 0 : p - 1)];
                    std::string code = component;
                    TransferFunctionCall call;
                    call.origin = 2;
                    call.frame = 1;
                    call.element = element;
                    call.hotspot = hot.record;
                    call.sequence = step;
                    call.point = p;
                    call.direction = direction;
                    std::int32_t es = 0;
                    std::fill(y.begin(), y.end(), 0.0f);
                    KBDSTF(call, code, y, t2, t32, es);
                    // Stays set for the rest of this hotspot and direction, so a failure at t/2 or
                    // 3t/2 also rules out the hotspot point evaluated after them. If 3t/2 fails
                    // with all three selected, t/2 is written and the other two are reported.
                    if (es != 0) readFailed = true;
                    // Comes after the evaluation on purpose: a point that is not selected is still
                    // computed and its failure still counts against the later ones; it is just
                    // neither written nor reported.
                    if (!s.hotspotPoints[static_cast<std::size_t>(p)]) continue;
                    if (readFailed) {
                        NotWritten(code, element, p, direction, hot.name);
                        failed = true;
                        continue;
                    }
                    write(block, code, element, p, direction, hot.name);
                }
            }
        }
        if (status != 0) break;
    }
    // The file is closed after a failed run as well, but the closing records are written only if
    // no write has failed.
    if (open) {
        std::int32_t cs = 0;
        if (ws == 0) {
            // The file ends with an empty record and a record of one blank.
            if (support::UnitWriteLine(vtf.vtfUnit, "") != 0 || support::UnitWriteLine(vtf.vtfUnit, " ") != 0) ws = 1;
        }
        support::UTCLOS(vtf.vtfUnit, cs);
        if (cs != 0) ws = 1;
    }
    if (ws != 0) {
        support::MSGPUT(kHead);
        support::MSGADD(1, "the file " + vtf.lastFileName + " is not complete.");
        support::MSGUSE(2);
        failed = true;
    }
    // Set at the very end so that a partial failure does not cut the run short; curves already
    // written stay in the file.
    if (failed) status = 1;
}

void SelectionAccept(int& status, std::string& savedSide) {
    int st = 0;
    const std::string origin = Alternative("SelEleHot", st);
    Selection s;
    // Stays -1 when the text matches no origin, and that is refused before any validator runs.
    s.origin = -1;
    for (std::size_t k = 0; k < kOrigins.size(); ++k)
        if (origin == kOrigins[k]) s.origin = static_cast<std::int32_t>(k);
    if (s.origin < 0) {
        support::MSGPUT(kHead);
        support::MSGADD(1, "Input option");
        support::MSGADD(1, origin);
        support::MSGADD(1, "is unknown.");
        support::MSGUSE(2);
        status = 1;
        return;
    }
    bool done = false;
    bool ok = false;
    if (s.origin == 0) ok = ValidateResultsFile(s, status, done);
    if (s.origin == 1) ok = ValidateElement(s, status, done, savedSide);
    if (s.origin == 2) ok = ValidateHotspots(s, status, done);
    // With `done` the validator has already set the status, which may be an exchange status other
    // than 1, so it is not overwritten.
    if (done) return;
    if (!ok) {
        status = 1;
        return;
    }
    // The count is the product of all choices: 2 components, 8 directions, 3 hotspots and 2
    // hotspot points give 96. It is formed in 64 bits and checked before any evaluation or file
    // access.
    std::int64_t count =
        static_cast<std::int64_t>(s.components.size()) * static_cast<std::int64_t>(s.directions.size());
    if (s.origin == 2) {
        std::int64_t kinds = 0;
        for (std::size_t k = 1; k <= 3; ++k)
            if (s.hotspotPoints[k]) ++kinds;
        count *= static_cast<std::int64_t>(s.hotspots.size()) * kinds;
    } else {
        count *= static_cast<std::int64_t>(s.points.size());
    }
    support::MSGPUT(" ");
    support::MSGUSE(0);
    const std::string_view title = s.origin == 0   ? "Display VQN File Stress Transfer:"
                                   : s.origin == 1 ? "Display Element Stress Transfer:"
                                                   : "Display Hotspot Stress Transfer:";
    support::MSGPUT(title);
    support::MSGADD(1, "Function:");
    if (count > kMaxFunctions) {
        support::MSGAIN(1, static_cast<int>(count));
        support::MSGADD(1, "transfer functions selected.");
        support::MSGPUT("The number cannot exceed 10000.");
        support::MSGUSE(2);
        status = 1;
        return;
    }
    // Reached when every chosen point was left out by the validator, since empty lists of
    // components or directions are refused earlier.
    if (count == 0) {
        support::MSGADD(1, "No transfer functions selected.");
        support::MSGUSE(2);
        status = 1;
        return;
    }
    support::MSGAIN(1, static_cast<int>(count));
    support::MSGADD(1, "transfer functions selected");
    support::MSGUSE(0);
    Run(s, status);
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

// One object for the whole program, created at the first call. The display choice, the block
// counter and the last element therefore carry over from one command to the next.
StressTransferMemory& TheStressTransferMemory() {
    static StressTransferMemory memory;
    return memory;
}

// Scans for lines that begin with the keyword and takes the number after it: "*2DPLOTSERIES 7"
// gives 7. Lines whose rest is no number are passed over, and a file that cannot be opened gives
// 0, so numbering then depends on the caller's own counter.
std::int32_t HighestPlotBlock(const std::string& path) {
    std::ifstream in(path);
    std::int32_t highest = 0;
    std::string line;
    constexpr std::string_view kBlock = "*2DPLOTSERIES";
    while (std::getline(in, line)) {
        if (line.rfind(kBlock, 0) != 0) continue;
        int st = 0;
        const std::int32_t id = support::TXREAI(support::TrimBlank(std::string_view(line).substr(kBlock.size())), st);
        if (st == 0) highest = std::max(highest, id);
    }
    return highest;
}

// Accepts the short or the long form of a component in any letter case. Only the user's text is
// converted to upper case, so the table entries have to be in upper case to match. Kinds 1 and 2
// restrict the choice to their own lists; any other kind accepts the whole table.
bool StressComponentAccepted(std::string_view name, std::int32_t kind) {
    std::string u(support::TrimBlank(name));
    for (char& c : u)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (u.empty()) return false;
    auto matches = [&](std::size_t index, std::string_view longForm) {
        return u == fatigue::kStressComponents[index].upper_case || u == longForm;
    };
    if (kind == 1) {
        // The lists hold positions counted from 1, hence the subtraction. Kind 1 has its own long
        // forms, stored in the same order as its positions, so the two arrays must be changed
        // together.
        for (std::size_t k = 0; k < fatigue::kStressComponents15.size(); ++k)
            if (matches(static_cast<std::size_t>(fatigue::kStressComponents15[k] - 1), fatigue::kStressLongForms15[k]))
                return true;
        return false;
    }
    if (kind == 2) {
        for (const int position : fatigue::kStressComponents21) {
            const std::size_t index = static_cast<std::size_t>(position - 1);
            if (matches(index, fatigue::kStressComponents[index].long_form)) return true;
        }
        return false;
    }
    for (std::size_t index = 0; index < fatigue::kStressComponents.size(); ++index)
        if (matches(index, fatigue::kStressComponents[index].long_form)) return true;
    return false;
}

void KBDIST(std::span<char> actionText, int& status, int textLength) {
    status = 0;
    // The length given by the caller is bounded by the buffer, and blanks around the action are
    // trimmed because the accept actions below are compared as whole texts.
    const std::size_t length =
        static_cast<std::size_t>(std::clamp<int>(textLength, 0, static_cast<int>(actionText.size())));
    const std::string action(support::TrimBlank(std::string_view(actionText.data(), length)));
    int guard = 0;
    // The guard object lives to the end of the function and so covers the evaluation and the
    // restoring of the settings; if it refuses, nothing has been changed yet.
    SuperelementCommand command(action, guard);
    if (guard != 0) {
        status = 1;
        return;
    }
    // The evaluation points the check-point routines at its own kind through FATIGUE CHECK
    // POINTS (and the centre kinds at their side through FATIGUE CHECK SIDE): the user's values
    // come back when the command ends, so the next fatigue check checks what the user defined.
    const std::string userPoints = Setting("FATIGUE CHECK POINTS", 15);
    std::string savedSide;
    const std::string userCheckSide = fatigue::TheRunState().CheckSide;
    // The update test comes first, and "+Update" contains "+Upd" too. An action with neither mark,
    // or an accept not listed below, does nothing and returns status 0.
    if (Contains(action, "+Upd")) {
        Fill(action, status);
    } else if (Contains(action, "+Acc")) {
        if (action == "Dis+Str+Vqn+Acc" || action == "Dis+Str+Vqn+Nam+Acc") {
            ElementAccept(true, status);
        } else if (action == "Dis+Str+Ele+Acc" || action == "Dis+Str+Ele+Nam+Acc" || action == "Dis+Str+Ele+Ref+Acc") {
            ElementAccept(false, status);
        } else if (action == "Dis+Str+Hot+Acc") {
            HotspotCheck(status);
        } else if (Contains(action, "+Sel+Acc")) {
            SelectionAccept(status, savedSide);
        }
    }
    // Written back only if the command changed it. This stands after all branches, and the
    // functions called above return their errors through the status, so it is reached after a
    // failed export as well.
    if (Setting("FATIGUE CHECK POINTS", 15) != userPoints) db::DACHTC("FATIGUE CHECK POINTS", userPoints);
    // ValidateElement appends one character to the saved side so that a blank setting can be told
    // from nothing saved; it is removed here before the value goes back. The run state's side is
    // restored only in this case, as it is changed only together with the setting.
    if (!savedSide.empty()) {
        savedSide.pop_back();
        db::DACHTC("FATIGUE CHECK SIDE", savedSide);
        fatigue::TheRunState().CheckSide = userCheckSide;
    }
}

}  // namespace kalbro::application
