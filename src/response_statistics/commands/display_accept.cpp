/*
 * DisplayAccept makes the displays ready, reads the values that several graphs share into a
 * Selection, and calls Draw inside a Bracket whose destructor ends the display and the drawing.
 * Draw picks its branch by fragments of the action, reads the rest of the dialog, calls one graph
 * routine, and the branches that store their values do so only when that routine gives no negative
 * result. DisplayReplay goes the other way: PutBack moves the stored values to the dialog keys and
 * DisplayAccept then runs with the stored action, so a replay passes through the same reading and
 * checks. For this the Store functions and PutBack must agree on the kind and text length of an
 * ident.
 */
#include "response_statistics/commands/display_accept.h"

#include <algorithm>
#include <array>
#include <new>
#include <string>
#include <vector>

#include "database/settings_store.h"
#include "environment/definitions/display_command.h"
#include "graphics/drawing/drawing.h"
#include "graphics/drawing/graph_record.h"
#include "graphics/drawing/graphs.h"
#include "response_statistics/tables/command_frame.h"
#include "response_statistics/tables/default_settings.h"
#include "response_statistics/graphs/graph_core.h"
#include "response_statistics/graphs/long_term_graphs.h"
#include "response_statistics/graphs/matrix_graph.h"
#include "response_statistics/graphs/point_graph.h"
#include "response_statistics/graphs/second_order_graphs.h"
#include "response_statistics/graphs/section_force_graphs.h"
#include "response_statistics/graphs/spectrum_graphs.h"
#include "response_statistics/tables/table_access.h"
#include "response_statistics/graphs/transfer_function_graph.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::response_statistics {

namespace dw = graphics::drawing;

namespace {

// Width of one entry in the flat text lists. Entries have no separator, so a list must be read
// back with the width it was written with; TextLength chooses between this and kBodyLength for
// both directions.
constexpr std::size_t kNameLength = 72;
constexpr std::size_t kBodyLength = 17;

// Dialogs differ in the idents they have. Asking first lets the accept pass over an ident that the
// dialog lacks, where a plain read would count as a failure.
bool Present(std::string_view ident) { return ui::XSTEST("IDENT", ident); }

// Issues the message at level 2 and nothing more; the caller still has to return 1 itself.
void NoneSelected(std::string_view object) {
    support::MSGPUT("No " + std::string(object) + " has been selected");
    support::MSGUSE(2);
}

// ---- Dialog values -----------------------------------------------------------------------------

bool Texts(std::string_view key, std::size_t length, std::vector<std::string>& out) {
    // Read into a local list first, so that a failed read leaves out untouched.
    std::vector<std::string> raw;
    if (!ReadTextVector(key, static_cast<int>(length), raw)) return false;
    out.clear();
    for (const std::string& t : raw) {
        // Blank entries are dropped. A list with nothing but blanks therefore comes out empty, and
        // the caller's test for an empty selection catches it.
        const std::string_view v = support::TrimBlank(t);
        if (!v.empty()) out.emplace_back(v);
    }
    return true;
}

// False means that a read failed, not that nothing was selected. An ident without a usable length
// entry gives true and an empty list, and the caller decides whether an empty list is refused.
bool Reals(std::string_view key, std::vector<float>& out) {
    out.clear();
    std::int32_t count = 0, length = 0, st = 0;
    RSBFNL(key, count, length, st);
    if (st != 0 || count < 1) return true;
    out.assign(static_cast<std::size_t>(count), 0.0F);
    int n = 0, xs = 0;
    ui::XSGRVC(key, out, count, n, xs);
    // The number delivered may differ from the number asked for. With count 5, n 3 keeps the first
    // three values and n -1 gives an empty list; without the clamp a negative n would turn into a
    // huge unsigned size.
    out.resize(static_cast<std::size_t>(std::clamp(n, 0, count)));
    return xs == 0;
}

// Keeps the same contract as Reals: true with an empty list when nothing is held, false only when
// the read itself fails.
bool Integers(std::string_view key, std::vector<std::int32_t>& out) {
    out.clear();
    std::int32_t count = 0, length = 0, st = 0;
    RSBFNL(key, count, length, st);
    if (st != 0 || count < 1) return true;
    out.assign(static_cast<std::size_t>(count), 0);
    int n = 0, xs = 0;
    ui::XSGIVC(key, out, count, n, xs);
    out.resize(static_cast<std::size_t>(std::clamp(n, 0, count)));
    return xs == 0;
}

// The blank fill and the trim make the result comparable with plain texts such as "Log-Q",
// whatever part of the 30 characters is written. out is set even when the status is bad, so
// callers must test the return value first.
bool Alternative(std::string_view key, std::string& out) {
    std::array<char, 30> text{};
    text.fill(' ');
    int st = 0;
    ui::XSGALT(key, text, st);
    out = std::string(support::TrimBlank(std::string_view(text.data(), text.size())));
    return st == 0;
}

// An empty field is a successful read with an empty text; callers that need a value test for that
// themselves.
bool Text(std::string_view key, std::size_t length, std::string& out) {
    std::string text(length, ' ');
    int st = 0;
    ui::XSGTXT(key, text, st);
    out = std::string(support::TrimBlank(text));
    return st == 0;
}

bool Real(std::string_view key, float& out) {
    int st = 0;
    ui::XSGREA(key, out, st);
    return st == 0;
}

bool Integer(std::string_view key, std::int32_t& out) {
    int st = 0;
    ui::XSGINT(key, out, st);
    return st == 0;
}

// ---- Stored display values ------------------------------------------------------------------------

enum class Kind { kTexts, kAlternative, kReal, kInteger, kIntegers, kReals, kText };

// Tells PutBack which settings getter and which dialog put belong to an ident. The kind must match
// the Store function that Draw or DisplayAccept uses for it: "DoF" is written by StoreInteger and
// is kInteger here. A new ident needs a row and a larger array size, since one that is not found
// is handled as kText.
Kind KindOf(std::string_view ident) {
    static constexpr std::array<std::pair<std::string_view, Kind>, 30> kKinds{{
        {"Spec", Kind::kTexts},        {"RVar", Kind::kTexts},        {"Absc", Kind::kAlternative},
        {"Prob", Kind::kReal},         {"DoF", Kind::kInteger},       {"LSeq", Kind::kInteger},
        {"USeq", Kind::kInteger},      {"RCSp", Kind::kIntegers},     {"RSpec", Kind::kIntegers},
        {"STR", Kind::kIntegers},      {"Froude", Kind::kReals},      {"WavDir", Kind::kReal},
        {"Plane", Kind::kAlternative}, {"MBody", Kind::kTexts},       {"MWavDir", Kind::kReals},
        {"Body", Kind::kText},         {"Freq", Kind::kReals},        {"Elem", Kind::kIntegers},
        {"RVaS", Kind::kText},         {"RVaC", Kind::kText},         {"RVaG", Kind::kTexts},
        {"WavDi1", Kind::kReal},       {"WavDi2", Kind::kReal},       {"WavDi3", Kind::kReal},
        {"WavDi4", Kind::kReal},       {"MWavDi5", Kind::kReals},     {"MWavDi6", Kind::kReals},
        {"Fixval", Kind::kReal},       {"Order", Kind::kAlternative}, {"2ndType", Kind::kAlternative},
    }};
    for (const auto& [name, kind] : kKinds)
        if (name == ident) return kind;
    return Kind::kText;
}

// Used by StoreTexts for writing and by PutBack for reading, which keeps the slices of the flat
// text aligned. The accept reads bodies with the same kBodyLength.
std::size_t TextLength(std::string_view ident) {
    return ident == "MBody" || ident == "Body" ? kBodyLength : kNameLength;
}

// Writes the list as one flat text under the replay key. DADLTA comes before the test for an empty
// list, so for an empty list it is the only change made.
void StoreTexts(std::string_view ident, const std::vector<std::string>& texts) {
    const std::string key = ReplaySettingKey(ident);
    const std::size_t length = TextLength(ident);
    database::DADLTA(key);
    if (texts.empty()) return;
    std::string flat;
    // Each text is cut and padded to exactly length characters, so entry i starts at i * length.
    // Two bodies of width 17 give 34 characters, the second starting at 17; one unpadded entry
    // would shift all that follow.
    for (const std::string& t : texts) flat += support::PadBlank(t.substr(0, std::min(t.size(), length)), length);
    std::int32_t st = 0;
    database::DACHTA(key, static_cast<std::int32_t>(texts.size()), flat, static_cast<std::int32_t>(length), 1, st);
}

// As in StoreTexts, the call on the old record comes first and an empty list stops after it.
void StoreReals(std::string_view ident, const std::vector<float>& values) {
    const std::string key = ReplaySettingKey(ident);
    database::DADLRA(key);
    if (values.empty()) return;
    std::int32_t st = 0;
    database::DACHRA(key, static_cast<std::int32_t>(values.size()), values, 1, st);
}

// The integer twin of StoreReals, with the same order of calls.
void StoreIntegers(std::string_view ident, const std::vector<std::int32_t>& values) {
    const std::string key = ReplaySettingKey(ident);
    database::DADLIA(key);
    if (values.empty()) return;
    std::int32_t st = 0;
    database::DACHIA(key, static_cast<std::int32_t>(values.size()), values, 1, st);
}

// Serves alternatives as well as texts. Both are kept as one text, and the difference matters only
// when PutBack hands them to the dialog.
void StoreText(std::string_view ident, std::string_view text) { database::DACHTC(ReplaySettingKey(ident), text); }
void StoreReal(std::string_view ident, float value) { database::DACHRC(ReplaySettingKey(ident), value); }
void StoreInteger(std::string_view ident, std::int32_t value) { database::DACHIC(ReplaySettingKey(ident), value); }

// Puts the stored value of one ident under its dialog key; false when the put fails.
bool PutBack(std::string_view ident) {
    const std::string key = ReplaySettingKey(ident);
    int st = 0;
    switch (KindOf(ident)) {
        case Kind::kTexts: {
            const std::size_t length = TextLength(ident);
            // Room for 500 entries: 36000 characters at width 72, 8500 at width 17. count goes in
            // as this room and is used afterwards as the number of entries read.
            constexpr std::int32_t kRoom = 500;
            std::string flat(kRoom * length, ' ');
            std::int32_t count = kRoom, ds = 0;
            database::DAGETA(key, kRoom, 1, count, flat, static_cast<std::int32_t>(length), ds);
            // No stored list is not an error. The dialog key stays without a value and the replay
            // goes on with the next ident; the two numeric list cases do the same.
            if (ds < 0 || count <= 0) return true;
            int stored = 0;
            ui::XSPTVC(ident, std::string_view(flat).substr(0, static_cast<std::size_t>(count) * length),
                       static_cast<int>(length), count, stored, st);
            break;
        }
        case Kind::kReals: {
            std::int32_t count = 0, ds = 0;
            // The length of the stored list is not known beforehand, so the buffer is made large
            // and only the first count values are passed on.
            std::vector<float> values(99999, 0.0F);
            count = static_cast<std::int32_t>(values.size());
            database::DAGERA(key, count, 1, count, values, ds);
            if (ds < 0 || count <= 0) return true;
            int stored = 0;
            ui::XSPRVC(ident, values, count, stored, st);
            break;
        }
        case Kind::kIntegers: {
            std::vector<std::int32_t> values(99999, 0);
            std::int32_t count = static_cast<std::int32_t>(values.size()), ds = 0;
            database::DAGEIA(key, count, 1, count, values, ds);
            if (ds < 0 || count <= 0) return true;
            int stored = 0;
            ui::XSPIVC(ident, values, count, stored, st);
            break;
        }
        // The single values have no test for a missing entry, unlike the lists: whatever value
        // holds after the get, starting from 0, is put under the key.
        case Kind::kReal: {
            float value = 0.0F;
            database::DAGERC(key, value);
            ui::XSPREA(ident, value, st);
            break;
        }
        case Kind::kInteger: {
            std::int32_t value = 0;
            database::DAGEIC(key, value);
            ui::XSPINT(ident, value, st);
            break;
        }
        case Kind::kAlternative:
        case Kind::kText: {
            std::array<char, 72> text{};
            text.fill(' ');
            database::DAGETC(key, text);
            // Only the padding on the right is removed, so leading blanks of a stored text
            // survive.
            const std::string_view value = support::TrimBlankRight(std::string_view(text.data(), text.size()));
            if (KindOf(ident) == Kind::kAlternative)
                ui::XSPALT(ident, value, st);
            else
                ui::XSPTXT(ident, value, st);
            break;
        }
    }
    return st == 0;
}

// ---- The display bracket --------------------------------------------------------------------------

bool PrepareDisplay() {
    // Both displays are made before either is used further, so the second loop can count on them.
    for (const std::string_view name : {kGraphDisplayName, kPhaseDisplayName}) {
        // The display table starts afresh at every model initiation: an existing display (6)
        // is used as it is.
        std::int32_t st = 0;
        // The first try runs with messages turned off, so that status 6 passes quietly. Any other
        // failure is tried once more with messages on, which lets the reason be reported, and the
        // result of that second try decides.
        support::MSGLVL("OFF", 2);
        dw::DWNDIS(kGraphType, name, st);
        support::MSGLVL("ON", 2);
        if (st != 0 && st != 6) dw::DWNDIS(kGraphType, name, st);
        if (st != 0 && st != 6) return false;
    }
    dw::DWKCUR(-1);
    dw::DWKDAT(-1);
    for (const std::string_view name : {kGraphDisplayName, kPhaseDisplayName}) {
        std::int32_t st = 0;
        dw::DWIDIS(kGraphType, name, st);
        if (st != 0) return false;
    }
    std::int32_t st = 0;
    dw::DWRSET(st);
    return st == 0;
}

// Ends on scope exit what Begin has started. The flags record how far Begin came: if DWBDIS fails,
// drawing is true and display false, and only the drawing is ended. Begin is separate from
// construction so that its failure can be returned as a value.
struct Bracket {
    bool drawing = false, display = false;
    bool Begin() {
        std::int32_t st = 0;
        dw::DWBDRW(st);
        if (st != 0) return false;
        drawing = true;
        dw::DWBDIS(kGraphType, kGraphDisplayName, st);
        if (st != 0) return false;
        display = true;
        std::string adjust = "Adjust";
        dw::DWOGAD("PUT", adjust);
        return true;
    }
    // The display lies inside the drawing and must be ended first. This also runs on an early
    // return and while an exception such as bad_alloc unwinds, so a refused graph leaves neither
    // open.
    ~Bracket() {
        std::int32_t st = 0;
        if (display) dw::DWEDIS(st);
        if (drawing) dw::DWEDRW(st);
    }
};

// For a dialog alternative that matches none of the texts Draw knows. Issued at level 5, where a
// selection the user has not made gets level 2.
void ProgrammingError(std::string_view alternative, std::string_view action, std::string_view ident) {
    support::MSGPUT("Programming error: TVDISF does not recognise");
    support::MSGPUT("the alternative:");
    support::MSGADD(1, alternative);
    support::MSGPUT("Action code:");
    support::MSGADD(1, action);
    support::MSGPUT("Ident:");
    support::MSGADD(1, ident);
    support::MSGUSE(5);
}

// What DisplayAccept reads once for the graphs. An empty list alone does not tell whether the
// dialog had the ident, so directionsRead and froudeRead record it and decide later what is
// stored.
struct Selection {
    bool several = false;
    std::vector<std::string> bodies;
    bool directionsRead = false;
    std::vector<float> directions;
    bool froudeRead = false;
    std::vector<float> froude;
};

// The graph of the action; 0 drawn, 1 refused or failed. `taken` false for an action no graph
// answers.
std::int32_t Draw(std::string_view action, const Selection& s, bool& taken) {
    // The order of the tests matters. "LTR+RVa+Acc" also contains "+RVa+Acc", and "LTR+SFD+Acc"
    // contains "SFD+Acc", so the long-term branches must come before the shorter fragments or they
    // would never be reached.
    taken = true;
    std::int32_t worker = 0;
    // Only a negative worker counts as failure; zero and positive results both give status 0. The
    // storing below tests the same limit.
    const auto done = [&worker] { return worker < 0 ? 1 : 0; };
    if (ActionHolds(action, "LTR+RVa+Acc") || ActionHolds(action, "LTR+Sla+Acc")) {
        const bool slamming = ActionHolds(action, "LTR+Sla+Acc");
        // Slamming names are read from "Spec" and response variables from "RVar". The same ident
        // is used for the store, so a replay puts the names where this branch looks for them.
        const std::string_view ident = slamming ? "Spec" : "RVar";
        std::vector<std::string> names;
        std::string abscissa;
        if (!Texts(ident, kNameLength, names)) return 1;
        if (names.empty()) {
            NoneSelected(slamming ? "Specific point" : "Response variable");
            return 1;
        }
        if (!Alternative("Absc", abscissa)) return 1;
        float probability = 0.0F;
        // The abscissa decides what the other inputs are: "Log-Q" takes the selected directions
        // and no probability, while "Wave Direction" takes one probability and no directions.
        if (support::SameTextNoCase(abscissa, "Log-Q")) {
            DISLTQ(slamming, s.bodies, names, s.directions, s.froude, worker);
        } else if (support::SameTextNoCase(abscissa, "Wave Direction")) {
            if (!Real("Prob", probability)) return 1;
            DISLTD(slamming, s.bodies, names, probability, s.froude, worker);
        } else {
            ProgrammingError(abscissa, action, "Absc");
            return 1;
        }
        if (worker >= 0) {
            StoreTexts(ident, names);
            StoreText("Absc", abscissa);
            // With "Log-Q" the probability was never read and is still 0; storing it would
            // overwrite the value kept from an earlier graph.
            if (!support::SameTextNoCase(abscissa, "Log-Q")) StoreReal("Prob", probability);
        }
        return done();
    }
    if (ActionHolds(action, "LTR+SFD+Acc")) {
        std::int32_t dof = 0, low = 0, high = 0;
        float probability = 0.0F;
        // The reads stop at the first failure, and nothing has been drawn or stored by then.
        if (!Integer("DoF", dof) || !Real("Prob", probability) || !Integer("LSeq", low) || !Integer("USeq", high))
            return 1;
        DISLTS(s.bodies, dof, probability, s.directions, low, high, s.froude, worker);
        if (worker >= 0) {
            StoreInteger("DoF", dof);
            StoreReal("Prob", probability);
            StoreInteger("LSeq", low);
            StoreInteger("USeq", high);
        }
        return done();
    }
    if (ActionHolds(action, "+Mat")) {
        std::vector<std::int32_t> elements;
        if (!Integers("Elem", elements)) return 1;
        if (elements.empty()) {
            NoneSelected("Matrix element");
            return 1;
        }
        // An action with neither "+Pot" nor "+Tot" falls through to "ADDMASS", so that text is
        // also the answer for any other matrix action.
        const std::string_view kind = ActionHolds(action, "+Pot")   ? "POTENTIA"
                                      : ActionHolds(action, "+Tot") ? "DAMPING"
                                                                    : "ADDMASS";
        DISMAT(s.bodies, kind, elements, worker);
        if (worker >= 0) StoreIntegers("Elem", elements);
        return done();
    }
    // These three graphs differ only in fragment, ident and routine. The ident steers the message,
    // the choice between DISSTR and DISRSP, and the key for storing, so a new row needs all three
    // looked at.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kNumbered{
        {{"+RCS+Acc", "RCSp"}, {"+RSp+Acc", "RSpec"}, {"+STR+Acc", "STR"}}};
    for (const auto& [fragment, ident] : kNumbered) {
        if (!ActionHolds(action, fragment)) continue;
        std::vector<std::int32_t> numbers;
        if (!Integers(ident, numbers)) return 1;
        if (numbers.empty()) {
            NoneSelected(ident == "RCSp"    ? "Response Co spectrum"
                         : ident == "RSpec" ? "Response spectrum"
                                            : "Short term response");
            return 1;
        }
        if (ident == "STR")
            DISSTR(s.bodies, numbers, worker);
        else
            DISRSP(ident == "RCSp", s.bodies, numbers, worker);
        if (worker >= 0) StoreIntegers(ident, numbers);
        return done();
    }
    if (ActionHolds(action, "+SPC+Acc")) {
        std::vector<std::string> names;
        if (!Texts("SPC", kNameLength, names)) return 1;
        if (names.empty()) {
            NoneSelected("Speed-reduction curve");
            return 1;
        }
        DISSPC(s.bodies, names, worker);
        return done();
    }
    if (ActionHolds(action, "+RVa+Acc")) {
        std::string order;
        if (!Alternative("Order", order)) return 1;
        if (support::SameTextNoCase(order, "First Order")) {
            std::vector<std::string> names;
            if (!Texts("RVar", kNameLength, names)) return 1;
            if (names.empty()) {
                NoneSelected("Response variable");
                return 1;
            }
            // First order uses the common directions that DisplayAccept has read. The second-order
            // paths below read their own, which is why DisplayAccept leaves "MWavDir" alone for
            // them.
            DISRV1(s.bodies, names, s.directions, s.froude, worker);
            if (worker >= 0) {
                StoreTexts("RVar", names);
                StoreText("Order", order);
            }
            return done();
        }
        if (!support::SameTextNoCase(order, "Second Order")) {
            ProgrammingError(order, action, "Order");
            return 1;
        }
        std::string type;
        if (!Alternative("2ndType", type)) return 1;
        // Surface and contour take a single body, the first one selected, or an empty text when
        // the dialog offers no bodies.
        const std::string body = s.bodies.empty() ? std::string() : s.bodies.front();
        if (support::SameTextNoCase(type, "Surface") || support::SameTextNoCase(type, "Contour")) {
            const bool contour = support::SameTextNoCase(type, "Contour");
            const std::string_view ident = contour ? "RVaC" : "RVaS";
            // Surface and contour have separate idents for the name and both directions, so
            // storing one leaves the other's last values alone.
            const std::string_view first = contour ? "WavDi3" : "WavDi1", second = contour ? "WavDi4" : "WavDi2";
            std::string name;
            float d1 = 0.0F, d2 = 0.0F;
            if (!Text(ident, kNameLength, name) || !Real(first, d1) || !Real(second, d2)) return 1;
            if (name.empty()) {
                NoneSelected("Second order response variable");
                return 1;
            }
            // The contour limits come from settings, not from the dialog. For a surface all three
            // are passed as 0.
            float low = 0.0F, high = 0.0F, step = 0.0F;
            if (contour) {
                database::DAGERC("RVAR CONTOUR LOW", low);
                database::DAGERC("RVAR CONTOUR HIGH", high);
                database::DAGERC("RVAR CONTOUR STEP", step);
            }
            DISRVS(contour ? "Contour" : "Surface", body, name, d1, d2, low, high, step, worker);
            if (worker >= 0) {
                StoreText(ident, name);
                StoreReal(first, d1);
                StoreReal(second, d2);
                StoreText("2ndType", type);
                StoreText("Order", order);
            }
            return done();
        }
        if (!support::SameTextNoCase(type, "Graph")) {
            ProgrammingError(type, action, "2ndType");
            return 1;
        }
        std::vector<std::string> names;
        std::vector<float> first, second;
        float value = 0.0F;
        if (!Texts("RVaG", kNameLength, names)) return 1;
        if (names.empty()) {
            NoneSelected("Second order response variable");
            return 1;
        }
        // Either direction list may be missing from the dialog and then goes on empty; one that is
        // there but cannot be read refuses the graph. "Fixval" has no such test and must be
        // readable.
        if ((Present("MWavDi5") && !Reals("MWavDi5", first)) || (Present("MWavDi6") && !Reals("MWavDi6", second)) ||
            !Real("Fixval", value))
            return 1;
        const std::int32_t fixed = IntegerSetting("SECOND ORDER FIXED", 1);
        // The setting asked for depends on fixed. With fixed 4 and "SECOND ORDER SUMX" at 2 the
        // abscissa is 2; with fixed 1 or 2 neither setting is looked at and it is 1.
        const std::int32_t abscissa = fixed == 3   ? IntegerSetting("SECOND ORDER DIFX", 1)
                                      : fixed == 4 ? IntegerSetting("SECOND ORDER SUMX", 1)
                                                   : 1;
        DISRV2(s.bodies, names, first, second, fixed, value, abscissa, worker);
        if (worker >= 0) {
            StoreTexts("RVaG", names);
            StoreReals("MWavDi5", first);
            StoreReals("MWavDi6", second);
            StoreReal("Fixval", value);
            StoreText("Order", order);
        }
        return done();
    }
    if (ActionHolds(action, "SFD+Acc")) {
        std::int32_t dof = 0, low = 0, high = 0;
        float direction = 0.0F;
        std::vector<float> frequencies;
        // One direction and a list of frequencies, the reverse of the response variable graphs.
        // The direction is under "WavDir", the key that DirectionKey gives for this diagram.
        if (!Integer("DoF", dof) || !Real("WavDir", direction) || !Reals("Freq", frequencies)) return 1;
        if (frequencies.empty()) {
            NoneSelected("Frequency");
            return 1;
        }
        // Read after the test on the frequencies, so a missing frequency is reported before a bad
        // sequence number can end the accept.
        if (!Integer("LSeq", low) || !Integer("USeq", high)) return 1;
        DISSFD(s.bodies, frequencies, dof, direction, low, high, s.froude, worker);
        if (worker >= 0) {
            StoreInteger("DoF", dof);
            StoreReal("WavDir", direction);
            StoreReals("Freq", frequencies);
            StoreInteger("LSeq", low);
            StoreInteger("USeq", high);
        }
        return done();
    }
    if (ActionHolds(action, "+SPP+Acc")) {
        std::vector<std::string> names;
        std::string plane;
        if (!Texts("Spec", kNameLength, names) || !Alternative("Plane", plane)) return 1;
        if (names.empty()) {
            NoneSelected("Specific point");
            return 1;
        }
        // The first two characters of the matching text become the code, "XZ Plane" giving "XZ".
        // No match leaves the code empty, which serves as the sign of an unknown alternative.
        std::string code;
        for (const std::string_view p : {"XY Plane", "XZ Plane", "YZ Plane"})
            if (support::SameTextNoCase(plane, p)) code = std::string(p.substr(0, 2));
        if (code.empty()) {
            ProgrammingError(plane, action, "Plane");
            return 1;
        }
        {
            // Common() is called for DISSPP just as Lists calls it before reading the names of
            // these points. The inner block ends this guard before any value is stored.
            DirectoryGuard guard;
            DirectoryGuard::Common();
            DISSPP(names, code, worker);
        }
        if (worker >= 0) {
            StoreTexts("Spec", names);
            StoreText("Plane", plane);
        }
        return done();
    }
    // No branch answered. The caller looks at taken before it looks at the status, so the 1
    // returned here only guards against being read as drawn.
    taken = false;
    return 1;
}

}  // namespace

std::int32_t DisplayAccept(std::string_view action) {
    DirectoryGuard guard;
    if (!PrepareDisplay()) return 1;
    Selection s;
    s.several = DisplaySeveralBodies(action);
    if (s.several) {
        // "MBody" takes precedence over "Body". A single body becomes a list of one, so the graph
        // routines get the same form from either dialog.
        const bool multiple = Present("MBody");
        if (multiple) {
            if (!Texts("MBody", kBodyLength, s.bodies)) return 1;
        } else if (Present("Body")) {
            std::string body;
            if (!Text("Body", kBodyLength, body)) return 1;
            if (!body.empty()) s.bodies.push_back(body);
        }
        // Also reached when the dialog has neither ident. After this test several implies at least
        // one body, on which the front() call at the end relies.
        if (s.bodies.empty()) {
            NoneSelected("Body");
            return 1;
        }
    }
    // A second-order response variable has its own two directions.
    std::string order;
    // "LTR+RVa+Acc" is ruled out because it contains the same fragment. If the order cannot be
    // read this is false, and Draw, which reads "Order" again, then refuses.
    const bool secondOrder = ActionHolds(action, "+RVa+Acc") && !ActionHolds(action, "LTR+RVa+Acc") &&
                             Present("Order") && Alternative("Order", order) &&
                             support::SameTextNoCase(order, "Second Order");
    if (Present("MWavDir") && !secondOrder) {
        // Presence of the ident makes a choice compulsory: an empty list is refused here, before
        // any drawing is begun.
        if (!Reals("MWavDir", s.directions)) return 1;
        if (s.directions.empty()) {
            NoneSelected("Wave direction");
            return 1;
        }
        s.directionsRead = true;
    }
    // The same condition as in Fill, which enables the list. The two must change together, or the
    // accept would demand Froude numbers from a list that was disabled.
    if (Present("Froude") && DataSetHasForwardSpeeds() && !(ActionHolds(action, "Dis+LTR") && SpeedReduction())) {
        if (!Reals("Froude", s.froude)) return 1;
        if (s.froude.empty()) {
            NoneSelected("Froude number");
            return 1;
        }
        s.froudeRead = true;
    }
    std::int32_t status = 1;
    {
        // The inner block makes the Bracket end the display and the drawing before the shared
        // values are stored.
        Bracket bracket;
        if (!bracket.Begin()) return 1;
        bool taken = false;
        status = Draw(action, s, taken);
        // An action without a graph is reported here, and 1 is returned whatever status
        // IllegalAction sets.
        if (!taken) {
            IllegalAction("TVDISF", action, status);
            return 1;
        }
    }
    // Draw stores its own values only where it also returns 0, so those and the shared ones below
    // belong to the same graph.
    if (status != 0) return status;
    if (s.several) {
        StoreTexts("MBody", s.bodies);
        // The first body is kept under "Body" too, so a later dialog with a single body finds a
        // value. For bodies A and B, "MBody" holds both and "Body" holds A.
        StoreText("Body", s.bodies.front());
    }
    // A list that was not read is not stored either; storing its empty vector would remove what an
    // earlier graph left.
    if (s.directionsRead) StoreReals("MWavDir", s.directions);
    if (s.froudeRead) StoreReals("Froude", s.froude);
    // Written last, after the graph succeeded, because DisplayReplay takes this text as the action
    // to run again. The origin tells it that the display came from here.
    database::DACHTC("DISPLAY ACTION", action);
    database::DACHTC("DISPLAY ORIGIN", "TAVLUND FREQ");
    return 0;
}

std::int32_t DisplayReplay(std::string_view action) {
    std::int32_t destination = 0;
    // Kept so that a change made for plotting can be undone at the end.
    database::DAGEIC("DISP DESTINA", destination);
    std::int32_t status = 0;
    std::array<char, 20> origin{};
    origin.fill(' ');
    database::DAGETC("DISPLAY ORIGIN", origin);
    // A display of this other origin is not replayed from the stored values; the request goes to
    // EFCPLO as a text padded to 60 characters, and the destination is not touched here.
    if (support::TrimBlank(std::string_view(origin.data(), origin.size())) == "MORSKA") {
        std::string text = support::PadBlank(action, 60);
        int st = 0;
        environment::EFCPLO(text, st);
        return st == 0 ? 0 : 1;
    }
    std::array<char, 60> last{};
    last.fill(' ');
    database::DAGETC("DISPLAY ACTION", last);
    const std::string replay(support::TrimBlank(std::string_view(last.data(), last.size())));
    // Leaving at this point needs no restoring, as the destination has not been changed yet.
    if (replay.empty()) {
        support::MSGPUT("No display has been performed");
        support::MSGUSE(2);
        return 1;
    }
    // "Fil+Plo+Acc" contains the fragment as well, so both plot actions switch the destination,
    // while "Dis+Ref+Acc" draws to the one already set.
    if (ActionHolds(action, "Plo+Acc")) database::DACHIC("DISP DESTINA", 2);
    ui::AICLRB();
    bool ok = true;
    // PutBack stands on the left of && so that it runs for each ident even after one has failed;
    // the other way round the first failure would skip the rest.
    for (const std::string_view ident : ReplayIdents()) ok = PutBack(ident) && ok;
    if (!ok) {
        status = 1;
    } else {
        try {
            // Runs the stored action, not the one passed in, which only chose the destination.
            status = DisplayAccept(replay);
        } catch (const std::bad_alloc&) {
            // Caught here although TVPLOT catches it too, so that the destination is still set
            // back below when the accept runs out of memory.
            status = 1;
        }
    }
    database::DACHIC("DISP DESTINA", destination);
    return status;
}

}  // namespace kalbro::response_statistics
