// PRINT LONG-TERM-RESPONSE (KBDLTR and its element variant KBDLE; KBDLH for hotspot runs): the
// dialog's fill, the checks of the choices and the print of every chosen run, component and
// element or hotspot position into the LTR list file. The long-term statistics of every check point and direction
// come from the spectral moments the run saved with its part results.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "application/prints/long_term_print.h"
#include "application/prints/print_records.h"
#include "application/shell/settings/command_start.h"
#include "application/shell/selection/run_lists.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "fatigue/check/element_check.h"
#include "fatigue/check/run_record.h"
#include "fatigue/check/sea_environment.h"
#include "fatigue/geometry/elements/check_point_layout.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/result_records.h"
#include "fatigue/results/run_state.h"
#include "fatigue/results/work_arrays.h"
#include "fatigue/spectral/long_term/long_term_statistics.h"
#include "support/messages/callback_messages.h"
#include "support/messages/dates_host.h"
#include "support/messages/file_open_close.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/real_format.h"
#include "support/text_handling.h"
#include "support/unit_io.h"
#include "ui/buffers/exchange_binding.h"
#include "ui/buffers/exchange_buffer.h"

namespace kalbro::application {

namespace {

using namespace prints;
namespace db = kalbro::database;
namespace ft = kalbro::fatigue;

// The position in this table is the parameter's index, kept in Choices and LongTermTable, and
// kStaticStressParameter in the header is fixed to the last position, 9. Reordering or inserting a
// row therefore shifts the meaning of the indexes. The names must stay in upper case because
// LongTermParameterIndex compares them with upper-cased input.
constexpr LongTermParameter kParameters[] = {{"MAX STRESS", "MaxStress"},          {"MIN STRESS", "MinStress"},
                                             {"STRESS AMPLITUDE", "StrAmplitude"}, {"PEAK FACTOR", "PeakFactor"},
                                             {"RETURN PERIOD", "ReturnPeriod"},    {"PROBABILITY LEVEL", "ProbLevel"},
                                             {"EXCEEDANCE", "Exceedance"},         {"WEIBULL SCALE", "WeibullScale"},
                                             {"WEIBULL SHAPE", "WeibullShape"},    {"STATIC STRESS", "StaticStress"}};
// The position plus one is the component code that ComponentIndex returns and KBLTRS receives, so
// the order must match the one given in the header. The spelling is the one NormalisedComponent
// produces; an entry with different capitals could not be matched.
constexpr std::string_view kComponents[] = {"Sp1", "Seq", "Sxx", "Syy", "Szz", "Sxy", "Szx", "Syz", "Sp2", "Sp3"};
// Degrees per radian. The run angles are held in radians while the dialog and the headings work in
// degrees: 1.5707964 becomes 90.
constexpr float kDegrees = 57.295776f;
// The largest difference, in degrees, at which a direction text still counts as one of the run's
// angles. The comparison is strict: 45.005 is taken as 45, while 45.02 is not.
constexpr float kDirectionTolerance = 0.01f;

bool Has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::string Upper(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is needed because toupper has undefined behaviour for a negative
    // char value, which a letter outside ASCII can give.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The texts of a list item (at most maxn of the length), or none.
std::vector<std::string> Texts(std::string_view key, int length, int maxn, int& status) {
    // The exchange call fills one flat text of fixed-width slots, so the buffer is sized before
    // the call: length 8 and maxn 3 give 24 blanks. At least one slot is kept even when maxn is 0.
    std::string texts(static_cast<std::size_t>(length * std::max(maxn, 1)), ' ');
    int n = 0;
    status = 0;
    ui::XSGTVC(key, texts, length, std::max(maxn, 1), n, status);
    std::vector<std::string> out;
    // A failing call gives an empty list and leaves its status with the caller. The callers test
    // both, since a successful call may also return no items.
    if (status != 0) return out;
    // The count comes from the exchange call, so the loop also stops at maxn to stay within what
    // was asked for. Item i starts at i * length, so with length 8 the third item starts at 16.
    // The items keep their blank padding, and the callers trim them.
    for (int i = 0; i < n && i < maxn; ++i)
        out.push_back(texts.substr(static_cast<std::size_t>(i * length), static_cast<std::size_t>(length)));
    return out;
}

// Returns the trimmed text of an alternative field. The callers compare it with fixed words and
// treat anything else as their default case, so a blank field leads to the default and needs no
// separate test.
std::string Alternative(std::string_view key, int& status) {
    std::string t(80, ' ');
    ui::XSGALT(key, t, status);
    return std::string(support::TrimBlank(t));
}

// Adds the exchange status as a second message after the caller has issued its own. PrintRun
// passes a plain 1 where it stops for a reason of its own and no exchange call has failed.
void KovaXiError(int exchangeStatus) {
    support::MSGPUT("KBDLTR Error from KovaXi  STATUS: $$$$$$$$");
    support::MSGIIN(exchangeStatus);
    support::MSGUSE(2);
}

// True when the option is on and at least one of the entered exponents is positive. The stored
// count is clamped to 0..5 before it is used as a loop bound. With the exponents 0, 0, 8 a count
// of 3 gives true, but a count of 2 gives false because the 8 is not looked at.
bool ProbabilityLevelsUsable(const ft::RunState& run) {
    if (!run.LongTermProbabilityOption) return false;
    for (std::int32_t i = 0; i < std::clamp(run.ExponentCount, 0, 5); ++i)
        if (run.Exponents[static_cast<std::size_t>(i)] > 0) return true;
    return false;
}
// The counterpart for return periods, with the same clamp of the count. A period of zero counts as
// not entered, so an option that is on with zero periods alone is still not usable.
bool ReturnPeriodsUsable(const ft::RunState& run) {
    if (!run.LongTermReturnOption) return false;
    for (std::int32_t i = 0; i < std::clamp(run.ReturnPeriodCount, 0, 5); ++i)
        if (run.ReturnPeriods[static_cast<std::size_t>(i)] > 0.0f) return true;
    return false;
}

void PropertyOff() {
    support::MSGPUT("Print Long Term Response: Property turned off.");
    support::MSGADD(1, "Turn on property and enter probabilities or");
    support::MSGADD(1, "return periods by commands DEFINE LONG-TERM");
    support::MSGADD(1, "-PROBABILITY and DEFINE LONG-TERM-RETURN-");
    support::MSGADD(1, "PERIODS");
    support::MSGUSE(1);
}

// The two flags of the input cases.
void DialogFlags() {
    const ft::RunState& run = ft::TheRunState();
    // With both options off the message is issued here and the function returns, so the test at
    // the end does not issue it a second time. Both flags are cleared first, otherwise the dialog
    // would keep the input cases of an earlier run state.
    if (!run.LongTermProbabilityOption && !run.LongTermReturnOption) {
        PropertyOff();
        ui::KxAiClrAppFlag("PriLtrPrb");
        ui::KxAiClrAppFlag("PriLtrRtn");
        return;
    }
    const bool prb = ProbabilityLevelsUsable(run), rtn = ReturnPeriodsUsable(run);
    if (prb)
        ui::KxAiSetAppFlag("PriLtrPrb");
    else
        ui::KxAiClrAppFlag("PriLtrPrb");
    // Each flag is either set or cleared on every pass, so neither can keep a value from an
    // earlier call when the run state has changed in between.
    if (rtn)
        ui::KxAiSetAppFlag("PriLtrRtn");
    else
        ui::KxAiClrAppFlag("PriLtrRtn");
    if (!prb && !rtn) PropertyOff();
}

// The print-selection words of the application state kept by this command.
struct LongTermPrintState {
    // Fill offers this as Old or New in the dialog. Print takes its own answer from the dialog
    // field and sets this word back to false.
    bool append = false;
    // The run offered when the dialog has none chosen. Eight blanks mean that no run has been used
    // yet, in which case Fill takes the run created last.
    std::string lastRun = std::string(8, ' ');
};
// A function-local static gives one instance that outlives the callback, so a Fill in a later
// callback sees the run that an earlier Print or Fill left here.
LongTermPrintState& PrintState() {
    static LongTermPrintState state;
    return state;
}

// Keeps a valid choice when its input case is usable, and switches to the other case only when
// that one is usable. "Return Periods" with prb true and rtn false becomes "Probability Levels";
// with both false it stays as chosen. A blank or unknown text takes the first usable case,
// probability levels before return periods.
std::string InputCase(std::string chosen, bool prb, bool rtn) {
    if (chosen == "Probability Levels" && !prb) return rtn ? "Return Periods" : chosen;
    if (chosen == "Return Periods" && !rtn) return prb ? "Probability Levels" : chosen;
    if (chosen == "Probability Levels" || chosen == "Return Periods") return chosen;
    return prb ? "Probability Levels" : (rtn ? "Return Periods" : "Probability Levels");
}

// The dialog's fill. The lists of the dialog are filled afresh for the run chosen.
void Fill(int& status) {
    // The lists are emptied before anything else, also when the function then returns for want of
    // runs, so entries of an earlier run do not stay in the dialog. The status of each call is
    // dropped, so one failing list does not stop the others.
    for (std::string_view list : {"SavedExeRuns", "WavDirRunSRD", "LngTrmStrPrtRun", "LtrPrbPrtPar", "LtrRtnPrtPar"}) {
        int ls = 0;
        ui::XSPINT(list, 1, ls);
    }
    std::int32_t count = 0, st = 0;
    KBNRUN("SEx", count, st);
    // Having no runs is not an error here: the status stays as it was and the rest of the dialog
    // is left alone. The accept path reports the empty list itself.
    if (count == 0) return;
    LongTermPrintState& ps = PrintState();
    int xs = 0;
    std::string name;
    const std::vector<std::string> chosen = Texts("PriLtrRunNam", 8, count + 1, xs);
    name = xs == 0 && !chosen.empty() ? chosen.front() : ps.lastRun;
    // Run names are looked up as eight characters, right-justified, so "12" has to become six
    // blanks and "12" before FindKey can match it. Print prepares its keys in the same way.
    name = support::RightJustified(support::TrimBlank(name), 8);
    const FieldRef nam = Field("RUN.NAM");
    std::int32_t record = -1;
    // With neither a chosen nor a remembered run, the last record in creation order is taken. Its
    // name is read back so that it can be remembered as well.
    if (support::TrimBlank(name).empty()) {
        const std::vector<std::int32_t> order = CreationOrder(nam.table);
        if (order.empty()) {
            status = 1;
            return;
        }
        record = order.back();
        name = GetText(nam, record, 8);
    } else {
        record = FindKey(nam, name);
    }
    ft::TheApplicationState().currentRunAddress = record;
    ps.lastRun = name;
    std::string file(support::TrimBlank(TextSetting("LTR FIL NAME ", 72)));
    // The file name of the previous print is offered again. The fixed name is used only while the
    // setting is blank.
    if (file.empty()) file = "Kalbro";
    ui::XSPTXT("PriLtrFilNam", file, xs);
    if (xs != 0) {
        support::MSGPUT("No file name entered  or");
        support::MSGADD(1, "erroneous name.");
        support::MSGUSE(2);
        ui::AINTRY(1);
        KovaXiError(xs);
        status = 1;
        return;
    }
    ui::XSPALT("PriLtrFilApp", ps.append ? "Old" : "New", xs);
    std::string kind;
    // The kind is read only from a positive record address. Without one it stays blank, and the
    // dialog is then filled as for an element run.
    if (record > 0) kind = std::string(support::TrimBlank(GetText(Field("RUN.FCP"), record, 15)));
    const ft::RunState& run = ft::TheRunState();
    const bool prb = ProbabilityLevelsUsable(run), rtn = ReturnPeriodsUsable(run);
    if (kind == "HOTSPOTS") {
        ui::KxAiSetAppFlag("HotRun");
        ui::KxAiClrAppFlag("EleRun");
        // KBDLTR reads this field again when the dialog is accepted and chooses between KBDLH and
        // KBDLE by it, so the word must stay the same in both places.
        ui::XSPALT("PriLtr", "Hotspot", xs);
        ui::XSPALT("PriLtrHotInp", prb ? "Probability Levels" : (rtn ? "Return Periods" : "Probability Levels"), xs);
        return;
    }
    ui::KxAiSetAppFlag("EleRun");
    ui::KxAiClrAppFlag("HotRun");
    ui::XSPALT("PriLtr", "Element", xs);
    std::string result = Alternative("PriLtrEleRes", xs);
    // A result that is not one of the two known texts is replaced and also written back to the
    // dialog, so that Print later reads the same choice as the one used here to pick the input
    // field.
    if (result != "Element Results" && result != "Element Fatigue Point Results") {
        result = "Element Results";
        ui::XSPALT("PriLtrEleRes", result, xs);
    }
    // Each kind of result has an input field of its own. Print builds the same two names from
    // parts, as "PriLtr" + "Ele" + "Inp" + "Ele" or "Pnt", so a field renamed here has to follow
    // there.
    const std::string input = result == "Element Results" ? "PriLtrEleInpEle" : "PriLtrEleInpPnt";
    ui::XSPALT(input, InputCase(Alternative(input, xs), prb, rtn), xs);
}

// The chosen direction: index 1 all directions, k + 1 the k-th with a probability.
struct DirectionChoice {
    std::int32_t index = 1;
    std::vector<std::string> texts;
};

// Turns the chosen texts into one direction index. The index is reset for each text, so the last
// one decides, while texts keeps them all for the header. With the angles 0, 45 and 90 the text
// "45" matches k = 1 and gives index 3; "45" followed by "ALL" gives 1.
DirectionChoice Direction(std::string_view key, const std::vector<float>& degrees) {
    DirectionChoice d;
    int st = 0;
    const std::vector<std::string> texts = Texts(key, 8, static_cast<int>(degrees.size()) + 1, st);
    // A missing choice is not an error: a message says that all directions are assumed, and the
    // default index 1 is returned with no texts.
    if (st != 0 || texts.empty()) {
        support::MSGPUT("Print long term response: ALL wave");
        support::MSGADD(1, "directions assumed");
        support::MSGUSE(0);
        return d;
    }
    for (const std::string& raw : texts) {
        d.texts.push_back(std::string(support::TrimBlank(raw)));
        const std::string upper = Upper(support::TrimBlank(raw));
        d.index = 1;
        if (upper == "ALL") continue;
        int rs = 0;
        const float value = support::TXREAR(support::TrimBlank(raw), rs);
        // A text that is not a number, or that matches none of the angles below, leaves the index
        // at 1, which means all directions.
        if (rs != 0) continue;
        for (std::size_t k = 0; k < degrees.size(); ++k)
            if (std::fabs(degrees[k] - value) < kDirectionTolerance) {
                // Two is added because k counts from 0 and index 1 already stands for all
                // directions. PrintRun takes one off again to get the direction number.
                d.index = static_cast<std::int32_t>(k) + 2;
                break;
            }
    }
    return d;
}

std::string DirectionHeading(float degrees) {
    std::string text(8, ' ');
    int used = 0;
    support::TXFMTR(degrees, "left", "Pretty", 3, text, 8, used);
    return std::string(support::TrimBlank(text));
}

}  // namespace

// Reads the element's saved results; false (with the message) when a record is missing.
bool ReadLongTermElementResults(const std::string& runName, std::int32_t member, std::int32_t element,
                                std::int32_t component, bool fromComponentRecords, LongTermElementTables& t) {
    const ft::ApplicationState& app = ft::TheApplicationState();
    std::int32_t st = 0;
    ft::KBDSPG("GET", st);
    std::int32_t directory = app.resultDirectories[0];
    // The second read runs only after the first has succeeded and only when component records are
    // wanted. The directory follows the step reached, so the message below names the one that
    // belongs to the failing read. On failure the tables are left untouched.
    if (st == 0 && fromComponentRecords) {
        ft::KBDSLT("GET", 0, st);
        directory = app.longTermBase;
    }
    if (st != 0) {
        support::MSGPUT("Could not get fatigue results data from database.");
        support::MSGADD(1, "directory");
        support::MSGAIN(1, directory);
        support::MSGADD(0, ".");
        support::MSGPUT("Data not saved or error in input address");
        support::MSGADD(1, "parameters.");
        support::MSGPUT("Address parameters: Run name =");
        support::MSGADD(1, support::TrimBlank(runName));
        support::MSGADD(0, ". Element/hotspot record =");
        // The element argument serves this message alone. The reads take no object argument, so
        // the caller must have set the object words in the run state beforehand.
        support::MSGAIN(1, element);
        support::MSGUSE(2);
        return false;
    }
    (void)member;
    LongTermElementTablesFromWork(component, fromComponentRecords, t);
    return true;
}

void LongTermElementTablesFromWork(std::int32_t component, bool fromComponentRecords, LongTermElementTables& t) {
    // The extents of the moment array are sea states by check points. The first extent of the
    // reference array is kept separately as the row count, because the statistics receive the two
    // sizes as separate arguments.
    const auto e = ft::WorkExtents(ft::WorkArray::MomentM0);
    const std::int32_t seas = static_cast<std::int32_t>(e[0]), points = static_cast<std::int32_t>(e[1]);
    t.seaStates = seas;
    const auto r = ft::WorkExtents(ft::WorkArray::MaxSeaState);
    t.rows = static_cast<std::int32_t>(r[0]);
    if (fromComponentRecords) {
        const auto c = ft::WorkExtents(ft::WorkArray::ComponentM0);
        const std::size_t size = static_cast<std::size_t>(c[0] * c[1]);
        // The components lie one after the other in the array, and the component number starts
        // from 1. With extents 12 by 4 each block has 48 values, so component 3 starts at 96 and
        // ends before 144. The component must be one that the array holds.
        const std::size_t offset = size * static_cast<std::size_t>(component - 1);
        const std::vector<float>& m0 = ft::RealWork(ft::WorkArray::ComponentM0);
        const std::vector<float>& m2 = ft::RealWork(ft::WorkArray::ComponentM2);
        t.seaStates = static_cast<std::int32_t>(c[0]);
        // The end of the copy is limited to the array size, so a last block that is cut short
        // gives a shorter table and does not read past the end.
        t.m0.assign(m0.begin() + static_cast<std::ptrdiff_t>(offset),
                    m0.begin() + static_cast<std::ptrdiff_t>(std::min(offset + size, m0.size())));
        t.m2.assign(m2.begin() + static_cast<std::ptrdiff_t>(offset),
                    m2.begin() + static_cast<std::ptrdiff_t>(std::min(offset + size, m2.size())));
        const auto d = ft::WorkExtents(ft::WorkArray::ComponentDirA);
        const std::vector<float>& dirA = ft::RealWork(ft::WorkArray::ComponentDirA);
        const std::size_t dsize = static_cast<std::size_t>(d[0] * d[1]);
        t.rows = static_cast<std::int32_t>(d[0]);
        // The reference sea states of the components are kept as real numbers and are turned into
        // integers here. They are appended, as are the statics below, so the caller must pass
        // fresh tables; PrintRun declares new ones for each object.
        for (std::size_t i = 0; i < dsize && dsize * (component - 1) + i < dirA.size(); ++i)
            t.reference.push_back(static_cast<std::int32_t>(dirA[dsize * static_cast<std::size_t>(component - 1) + i]));
        const auto s = ft::WorkExtents(ft::WorkArray::ComponentStatic);
        const std::vector<float>& statics = ft::RealWork(ft::WorkArray::ComponentStatic);
        for (std::int64_t i = 0; i < s[0]; ++i) {
            // There is one static value per point, again in blocks by component: with 4 points
            // component 2 uses entries 4 to 7. An entry beyond the array counts as 0, so the table
            // still has one value for each point.
            const std::size_t at = static_cast<std::size_t>(i + s[0] * (component - 1));
            t.statics.push_back(at < statics.size() ? statics[at] : 0.0f);
        }
    } else {
        // The moments of the check belong to one component only, so the arrays are taken whole and
        // the component number is not used. This source supplies no static stress, so each point
        // gets 0.
        t.m0 = ft::RealWork(ft::WorkArray::MomentM0);
        t.m2 = ft::RealWork(ft::WorkArray::MomentM2);
        t.reference = ft::IntegerWork(ft::WorkArray::MaxSeaState);
        t.statics.assign(static_cast<std::size_t>(std::max(points, 0)), 0.0f);
    }
}

namespace {

// The dialog's choices, gathered once by Print and applied unchanged to each run. The entries of
// parameters and parameterNames belong together by position: the indexes drive the table, and the
// names go into the header.
struct Choices {
    bool hotspot = false;
    bool pointResults = false;
    bool returnPeriods = false;
    std::vector<std::string> components;  // normalised
    std::vector<int> parameters;
    std::vector<std::string> parameterNames;
    DirectionChoice direction;
};

// One printed object: an element (its MEM record, number, name and type) or one position of a
// hotspot (its HOT record, the position 1 hotspot, 2 t/2, 3 3t/2 as the result key's third word,
// and its heading lines).
struct PrintedObject {
    std::int32_t record = 0;
    // For an element this is the number read from its name, and for a hotspot it is the position 1
    // to 3. PrintRun copies it to the run state, where it helps to select the saved results.
    std::int32_t number = 0;
    std::int32_t type = 0;
    std::string name;
    // Filled for hotspots only. The heading of an element is built in PrintRun, and its type is
    // used there to find the check points.
    std::vector<std::string> heading;
};

std::vector<PrintedObject> ElementsOfRun(std::int32_t runRecord) {
    std::vector<std::int32_t> members;
    // The member list is an optional service. When it is not set the result is empty, and PrintRun
    // then reports that no elements were found.
    if (const auto list = ft::DefaultElementDriverServices().members; list != nullptr) list(runRecord, members);
    const FieldRef memNam = Field("MEM.NAM"), memTyp = Field("MEM.TYP");
    std::vector<PrintedObject> out;
    out.reserve(members.size());
    for (std::int32_t member : members) {
        PrintedObject o;
        o.record = member;
        o.name = std::string(support::TrimBlank(GetText(memNam, member, 8)));
        o.type = GetInt(memTyp, member);
        int ns = 0;
        o.number = support::TXREAI(o.name, ns);
        out.push_back(std::move(o));
    }
    return out;
}

// The positions of the active hotspots of a hotspot run, in the order of the run's hotspot
// list. The list holds a hotspot's record once for every point checked, one after the other;
// each hotspot is taken once, so that a point left unchecked does not shift the hotspots that
// follow it.
std::vector<PrintedObject> HotspotPositions(std::int32_t runRecord, bool returnPeriods) {
    const std::vector<std::int32_t> hots = GetDynamicInts(Field("RUN.HOT"), runRecord);
    const FieldRef nme = Field("HOT.NME"), sta = Field("HOT.STA");
    const FieldRef elements[] = {Field("HOT.ELH"), Field("HOT.ELI"), Field("HOT.ELJ")};
    const FieldRef nodes[] = {Field("HOT.NDH"), Field("HOT.NDI"), Field("HOT.NDJ")};
    // Only addresses of HOT records are read.
    std::vector<std::int32_t> known = CreationOrder(nme.table);
    // Sorted because the binary search below requires it; the creation order need not be ascending
    // by address.
    std::ranges::sort(known);
    std::vector<PrintedObject> out;
    std::int32_t previous = 0;
    for (std::int32_t hot : hots) {
        // Only neighbouring repeats are dropped, which is enough because the entries of one
        // hotspot stand together: 7, 7, 7, 9 gives 7 and 9. The record is remembered before the
        // tests below, so a hotspot that is rejected is also tested only once.
        if (hot == previous) continue;
        previous = hot;
        if (!std::ranges::binary_search(known, hot)) continue;
        if (support::TrimBlank(GetText(sta, hot, 15)) != "ACTIVE") continue;
        const std::string name(support::TrimBlank(GetText(nme, hot, 15)));
        // Each active hotspot gives three objects. The position also selects the element and node
        // fields, with one taken off because those arrays start at 0: position 2 uses HOT.ELI and
        // HOT.NDI.
        for (int position = 1; position <= 3; ++position) {
            PrintedObject o;
            o.record = hot;
            o.number = position;
            o.name = name;
            const std::string element(support::TrimBlank(GetText(elements[position - 1], hot, 15)));
            o.heading = HotspotHeadingLines(name, position, element, GetInt(nodes[position - 1], hot), returnPeriods);
            out.push_back(std::move(o));
        }
    }
    return out;
}

// Prints one run into the open list file. Status 1 (with the message) ends the command.
void PrintRun(const std::string& runName, std::int32_t runRecord, const Choices& c, const std::string& headerKind,
              const std::vector<std::string>& directionTexts, int& status) {
    ft::RunState& run = ft::TheRunState();
    ft::ApplicationState& app = ft::TheApplicationState();
    // The run's state and environment.
    ft::RunRecordFields fields;
    // The name selects the run to restore and is read back after the call into the application and
    // run state. The environment call comes after the run record, in the same order as in Print.
    fields.name = runName;
    std::int32_t rst = 0;
    ft::KBRUNR("GET", fields, rst);
    app.currentRunName = fields.name;
    app.currentRunAddress = runRecord;
    run.RunName = fields.name;
    std::int32_t gst = 0;
    ft::KBGENV("GET", false, gst);
    const ft::RunEnvironment& env = ft::TheRunEnvironment();
    // All three results are tested before anything is written for the run. Printing without a
    // restored state would pair this run's name with the data of another run, so the status is set
    // and Print stops there.
    if (rst != 0 || gst != 0 || run.RunRecordAddress <= 0) {
        support::MSGPUT("The run");
        support::MSGADD(1, support::TrimBlank(runName));
        support::MSGADD(1, "could not be restored from the model file; its results are not printed.");
        support::MSGUSE(2);
        status = 1;
        return;
    }
    const std::string kind = GetText(Field("RUN.FCP"), runRecord, 15);
    const std::string side = GetText(Field("RUN.FCS"), runRecord, 8);
    const float life = GetReal(Field("RUN.DFL"), runRecord);
    const std::vector<std::int32_t> irz = GetInts(Field("RUN.IRZ"), runRecord, 4);
    // The first word of RUN.IRZ gives the length of RUN.IRS. It is clamped so that a negative or
    // very large stored value cannot become the size of the read. Weibull data sets are taken as
    // present when the first word of RUN.IRS is positive; an empty array means none.
    const std::int32_t irsLength = irz.empty() ? 0 : std::clamp(irz[0], 0, 100000);
    const std::vector<std::int32_t> irs = GetInts(Field("RUN.IRS"), runRecord, irsLength);
    const bool weibullData = !irs.empty() && irs[0] > 0;
    // The objects printed: the elements of the run, or the three positions of every active
    // hotspot of the run (its list holds a hotspot once per checked point).
    std::vector<PrintedObject> objects;
    if (c.hotspot)
        objects = HotspotPositions(runRecord, c.returnPeriods);
    else
        objects = ElementsOfRun(runRecord);
    if (objects.empty()) {
        support::MSGPUT("Print of long term responses for run");
        support::MSGADD(1, support::TrimBlank(runName));
        support::MSGADD(0, c.hotspot ? ": No hotspots found" : ": No elements found");
        support::MSGUSE(2);
        status = 1;
        return;
    }

    // The directions with a probability, their headings and the range printed.
    std::vector<float> degrees;
    for (float a : env.runAngles) degrees.push_back(a * kDegrees);
    const std::int32_t n = static_cast<std::int32_t>(degrees.size());
    std::vector<std::int32_t> range;
    // The range holds direction numbers from 1, with n + 1 standing for all directions together.
    // With three angles an index of 3 gives the single number 2, and an index of 1 gives 1, 2, 3,
    // 4. An index beyond the run's angles also gives the full range.
    if (c.direction.index > 1 && c.direction.index - 1 <= n)
        range.push_back(c.direction.index - 1);
    else
        for (std::int32_t k = 1; k <= n + 1; ++k) range.push_back(k);
    std::vector<std::string> headings;
    // The headings are built from the range itself, so the heading at a position and the result at
    // the same position belong to the same direction.
    for (std::int32_t k : range)
        headings.push_back(k <= n ? DirectionHeading(degrees[static_cast<std::size_t>(k - 1)]) : "All");

    // The run's components with long-term records.
    std::vector<std::string> runComponents;
    // The order of the run's component names is kept, because the position in this list later
    // selects the component's block in the long-term records. When the response option is off the
    // list stays empty, and only Sp1 can be printed.
    if (run.LongTermSettings[ft::kLongTermResponseOption] == 1)
        for (std::int32_t k = 0; k < std::clamp(run.LongTermComponentCount, 0, 10); ++k)
            runComponents.push_back(std::string(support::TrimBlank(run.ComponentNames[static_cast<std::size_t>(k)])));

    for (const std::string& component : c.components) {
        const int code = ComponentIndex(component);
        if (code == 0) {
            support::MSGPUT("Invalid name of stress component");
            support::MSGADD(1, component);
            support::MSGADD(0, ". Stress component is skipped.");
            support::MSGUSE(2);
            continue;
        }
        // Long-term records of the component, or the moments of the check for Sp1.
        const auto found = std::find(runComponents.begin(), runComponents.end(), component);
        const bool fromRecords = found != runComponents.end();
        // The long-term option belongs to the run and not to the component, so there is no point
        // in trying the next component: the command ends here, before a header has been written
        // for this run.
        if (!run.LongTermProbabilityOption && !run.LongTermReturnOption) {
            support::MSGPUT("Print long term response: Long term");
            support::MSGADD(1, "fatigue option is turned off for run");
            support::MSGADD(1, support::TrimBlank(runName));
            support::MSGADD(1, ". Results can not be printed.");
            support::MSGUSE(2);
            ui::AINTRY(1);
            KovaXiError(1);
            status = 1;
            return;
        }
        // Only Sp1 can be printed without long-term records, because it falls back on the moments
        // saved by the check itself. For another component there is nothing to read, so the
        // command ends and does not skip it.
        if (!fromRecords && component != "Sp1") {
            support::MSGPUT("Print long term response: Long term");
            support::MSGADD(1, "fatigue has not been calculated");
            support::MSGADD(1, "for stress component");
            support::MSGADD(1, component);
            support::MSGADD(1, "in run");
            support::MSGADD(1, support::TrimBlank(runName));
            support::MSGADD(1, ". Results can not be printed.");
            support::MSGUSE(2);
            ui::AINTRY(1);
            KovaXiError(1);
            status = 1;
            return;
        }
        // The slot is the place of the component in the run's own records and differs from the
        // code above. For a run that saved Sxx and Syz, Syz has slot 2 but code 8. The slot is
        // used to read the moments, the code to compute the statistics.
        const std::int32_t componentSlot =
            fromRecords ? static_cast<std::int32_t>(found - runComponents.begin()) + 1 : 1;

        std::array<char, 11> date{}, time{};
        date.fill(' ');
        time.fill(' ');
        support::UTDATE(date);
        // Only the first 8 characters of the buffer are handed over, and the same 8 are copied to
        // the header below.
        support::UTTIME(std::span<char>(time.data(), 8));
        LongTermHeader h;
        h.programName = app.programName;
        h.description = app.programSubtitle;
        h.version = app.programVersion;
        h.releaseDate = app.programDate;
        h.runName = runName;
        h.date = std::string(date.data(), date.size());
        h.time = std::string(time.data(), 8);
        h.checkPointKind = headerKind;
        h.returnPeriods = c.returnPeriods;
        // The two input cases have separate fit settings, so the header must show the one that
        // belongs to the rows being printed.
        h.weibullFit = c.returnPeriods ? run.ReturnPeriodFitWeibull : run.ProbabilityFitWeibull;
        // Both the exponents and the return periods are copied whichever input case was chosen,
        // because the statistics and the table below take both lists and pick by their own flag.
        // The counts are clamped to the five places read here.
        for (std::int32_t i = 0; i < std::clamp(run.ExponentCount, 0, 5); ++i)
            h.exponents.push_back(run.Exponents[static_cast<std::size_t>(i)]);
        for (std::int32_t i = 0; i < std::clamp(run.ReturnPeriodCount, 0, 5); ++i)
            h.periods.push_back(run.ReturnPeriods[static_cast<std::size_t>(i)]);
        h.maxAllDirections = run.LongTermAmplitudeAllDirections;
        h.exceedanceLevels = run.LongTermExceedanceLevels;
        h.directionTexts = directionTexts;
        h.parameterNames = c.parameterNames;
        h.component = component;
        h.pointResults = c.pointResults;
        h.hotspot = c.hotspot;
        h.globalSystem = run.LongTermGlobal;
        h.staticIncluded = run.LongTermStressStatic;
        h.scfApplied = run.LongTermWithScf;
        const std::vector<std::string> header = LongTermHeaderLines(h);
        // The header is written once per run and component, before the first object. A failing
        // write ends the command.
        if (WriteLongTermLines(app.longTermListUnit, header) != 0) {
            status = 1;
            return;
        }

        for (const PrintedObject& object : objects) {
            // A hotspot position is a single check point, so this default stays in force for
            // hotspots and the list of point numbers stays zero.
            std::int32_t checkPoints = 1;
            std::array<std::int32_t, 8> list{};
            std::vector<std::string> lines = object.heading;
            if (!c.hotspot) {
                std::int32_t face = 0, elementPoints = 0;
                ft::KBCPLY(kind, object.type, face, side, elementPoints, checkPoints, list);
                // The list has room for eight point numbers and is indexed up to this count below,
                // so the count is held within that size.
                checkPoints = std::clamp(checkPoints, 0, 8);
                lines = ElementHeadingLines(object.name, c.returnPeriods);
            }
            // An object without check points still gets its heading in the list file. The
            // allocation and the reads are skipped for it.
            if (checkPoints == 0) {
                WriteLongTermLines(app.longTermListUnit, lines);
                continue;
            }
            const std::int32_t member = object.record, element = object.number;
            // These words tell the allocation and the reads which object is meant, so they must be
            // set before both. They are written to the shared run state and stay there after the
            // print.
            run.ObjectRecord = member;
            run.ObjectNumber = element;
            run.CheckPointCount = checkPoints;
            std::int32_t as = 0;
            // The work arrays must exist before the saved results can be read into them. Each step
            // runs only when the one before it succeeded, and the last one also takes the number
            // of check points. A failure ends the command.
            ft::KBALL2(as);
            if (as == 0) ft::KBALL4(as);
            if (as == 0) ft::KBALL5(10, as);
            if (as == 0) ft::KBALL7(checkPoints, as);
            if (as != 0) {
                status = 1;
                return;
            }
            LongTermElementTables tables;
            // For a hotspot the record is passed in place of the number, since the number is only
            // the position 1 to 3 and would not identify the hotspot in the error message.
            if (!ReadLongTermElementResults(runName, member, c.hotspot ? member : element, componentSlot, fromRecords,
                                            tables)) {
                status = 1;
                return;
            }
            const ft::LongTermMoments moments{tables.m0,        tables.m2,   tables.seaStates,
                                              tables.reference, tables.rows, tables.statics};
            ft::LongTermResponseWords words;
            words.life = life;
            words.levels = run.LongTermExceedanceLevels;
            // These spans point into the lists held by the header h. It is declared in the same
            // pass of the component loop and must stay alive and unchanged until the statistics of
            // its last object are done.
            words.exponents = std::span<const std::int32_t>(h.exponents);
            words.returnPeriods = std::span<const float>(h.periods);
            words.returnPeriodRows = c.returnPeriods;
            words.probabilityWeibull = run.ProbabilityFitWeibull;
            words.returnPeriodWeibull = run.ReturnPeriodFitWeibull;
            words.staticYes = run.LongTermStressStatic;
            words.maxAllDirections = run.LongTermAmplitudeAllDirections;
            words.component = component;

            LongTermTable table;
            table.parameters = c.parameters;
            table.directionHeadings = headings;
            table.returnPeriods = c.returnPeriods;
            table.exponents = h.exponents;
            table.periods = h.periods;
            // A hotspot position has one point, so it is printed as a point result. For elements,
            // only the fatigue point results list the points separately.
            table.everyPoint = c.pointResults || c.hotspot;
            table.weibullData = weibullData;
            for (std::int32_t p = 1; p <= checkPoints; ++p) {
                LongTermPointResult point;
                // Check points are counted from 1 and the list from 0. Hotspots get the number 0
                // because their heading already names the position.
                point.number = c.hotspot ? 0 : list[static_cast<std::size_t>(p - 1)];
                point.staticStress = moments.Static(p);
                point.directions.resize(range.size());
                // The count runs down from the last entry, so the all-directions entry comes first
                // when the full range is printed. Each result is still stored at its own position,
                // which keeps the printed order increasing. Testing before the decrement lets the
                // unsigned index reach 0 without wrapping round.
                for (std::size_t d = range.size(); d-- > 0;) {
                    ft::LongTermResponseInput in;
                    in.component = code;
                    in.direction = range[d];
                    in.position = p;
                    ft::KBLTRS(in, env, moments, words, point.directions[d]);
                }
                table.points.push_back(std::move(point));
            }
            const std::vector<std::string> body = LongTermTableLines(table);
            // The heading and the table go out in a single write, so an object whose statistics
            // were not completed leaves no heading without a table in the list.
            lines.insert(lines.end(), body.begin(), body.end());
            if (WriteLongTermLines(app.longTermListUnit, lines) != 0) {
                status = 1;
                return;
            }
        }
    }
}

// The print of a variant.
void Print(bool hotspot, int& status) {
    LongTermPrintState& ps = PrintState();
    ft::RunState& run = ft::TheRunState();
    ft::ApplicationState& app = ft::TheApplicationState();
    int xs = 0;
    // 1, 2. The file.
    std::string file(72, ' ');
    ui::XSGTXT("PriLtrFilNam", file, xs);
    const std::string name(support::TrimBlank(file));
    if (xs != 0) {
        support::MSGPUT("Print long term response:");
        support::MSGADD(1, "No file name selected  or erroneous name.");
        support::MSGUSE(2);
        ui::AINTRY(1);
        KovaXiError(xs);
        status = 1;
        return;
    }
    const std::string extension(support::TrimBlank(TextSetting("LTR FIL EXT", 80)));
    db::DACHTC("LTR FIL PRFX", " ");
    // An empty value is stored as a single blank. Fill trims the stored file name when it reads it
    // back, so a blank is seen there as no name.
    db::DACHTC("LTR FIL NAME", name.empty() ? " " : name);
    db::DACHTC("LTR FIL EXT ", extension.empty() ? " " : extension);
    std::array<char, 72> full{};
    support::UTFNAM(" ", name, extension.empty() ? "" : "." + extension, full);
    const std::string fullName(full.data(), full.size());
    // 3. The file status: kept until the next print resets it.
    const bool append = Alternative("PriLtrFilApp", xs) != "New";

    // 4, 5. The runs.
    std::int32_t count = 0, st = 0;
    KBNRUN(hotspot ? "SHo" : "SEl", count, st);
    if (count < 1) {
        support::MSGPUT("Print long term response:");
        support::MSGADD(1, "Run name list is empty.");
        support::MSGADD(1, "Note! Hotspot runs not yet implemented.");
        support::MSGUSE(2);
        status = 1;
        return;
    }
    const std::vector<std::string> chosen = Texts("PriLtrRunNam", 8, count + 1, xs);
    if (xs != 0 || chosen.empty()) {
        support::MSGPUT("Print long term response:");
        support::MSGADD(1, "No run name selected or erroneous name.");
        support::MSGUSE(2);
        ui::AINTRY(1);
        status = 1;
        return;
    }
    const FieldRef nam = Field("RUN.NAM"), chk = Field("RUN.CHK");
    // The chosen runs are all looked up before the first is printed. One unknown name therefore
    // ends the command while the list file is still unopened.
    std::vector<std::pair<std::string, std::int32_t>> runs;
    for (const std::string& entry : chosen) {
        const std::string runName = support::RightJustified(support::TrimBlank(entry), 8);
        const std::int32_t record = FindKey(nam, runName);
        if (record <= 0) {
            support::MSGPUT(" ");
            support::MSGUSE(0);
            support::MSGPUT("The Run name");
            support::MSGADD(1, support::TrimBlank(runName));
            support::MSGADD(1, "you have given does not exist.");
            support::MSGADD(1, "Please try again. If in doubt use");
            support::MSGADD(1, "command: PRINT RUN or PRINT RUN-");
            support::MSGADD(0, "OVERVIEW to see all existing runs.");
            support::MSGPUT(" ");
            support::MSGUSE(1);
            status = 1;
            return;
        }
        // The element variant refuses the whole command when it meets a hotspot run. The hotspot
        // variant has no such test here and passes over runs of another kind in the print loop.
        if (!hotspot && support::TrimBlank(GetText(chk, record, 8)) == "HOTSPOT") {
            support::MSGPUT(" ");
            support::MSGUSE(0);
            support::MSGPUT("Print long term response:");
            support::MSGPUT("Run");
            support::MSGADD(1, support::TrimBlank(runName));
            support::MSGADD(1, "is a Hotspot fatigue check run.");
            support::MSGADD(1, "Print of long term responses of");
            support::MSGADD(1, "hotspots are not yet implemented.");
            support::MSGUSE(1);
            status = 1;
            return;
        }
        runs.emplace_back(runName, record);
    }
    // Taking the last entry is valid here: the list of chosen names was not empty, and each name
    // has either added a run or ended the command.
    app.currentRunAddress = runs.back().second;
    ps.lastRun = runs.back().first;

    // 6. The environment of the last run; the selection words start afresh.
    {
        // The environment is needed before any run is printed, because the direction text below is
        // matched against its angles. The statuses are not tested at this point; PrintRun restores
        // each run again and tests them there.
        ft::RunRecordFields fields;
        fields.name = runs.back().first;
        std::int32_t rst = 0;
        ft::KBRUNR("GET", fields, rst);
        app.currentRunName = fields.name;
        std::int32_t gst = 0;
        ft::KBGENV("GET", false, gst);
    }
    Choices c;
    // The answer for this print was already read into the local variable, so the reset affects
    // only what the next Fill offers.
    ps.append = false;

    // 7, 8. Kind, results and input case.
    const std::string kindWord = hotspot ? "Hot" : "Ele";
    std::string sub;
    c.hotspot = hotspot;
    if (!hotspot) {
        const std::string result = Alternative("PriLtrEleRes", xs);
        c.pointResults = result == "Element Fatigue Point Results";
        sub = c.pointResults ? "Pnt" : "Ele";
    }
    const std::string input = Alternative("PriLtr" + kindWord + "Inp" + sub, xs);
    // Any text other than this exact one, a blank field included, means probability levels.
    c.returnPeriods = input == "Return Periods";
    const std::string mode = c.returnPeriods ? "Rtn" : "Prb";

    // 9. The components.
    const std::vector<std::string> codes = Texts("PriLtr" + kindWord + mode + "StrCmp" + sub, 3, 10, xs);
    if (xs != 0 || codes.empty()) {
        support::MSGPUT("Print long term response: Erroneous or no");
        support::MSGADD(1, "stress component selected");
        support::MSGUSE(2);
        status = 1;
        return;
    }
    // The loop goes on after an illegal code so that each wrong entry gets its own message, and
    // the command ends only afterwards. The flag is used again for the parameters, where it is
    // still false because a true value has already ended the command.
    bool illegal = false;
    for (const std::string& code : codes) {
        const std::string normal = NormalisedComponent(code);
        if (ComponentIndex(normal) == 0) {
            support::MSGPUT("Print long term response: Stress ");
            support::MSGADD(1, "component ");
            support::MSGADD(0, support::TrimBlank(code));
            support::MSGADD(1, "is illegal. Check input and");
            support::MSGADD(1, "try again.");
            support::MSGUSE(2);
            illegal = true;
            continue;
        }
        // Stored in normalised form because PrintRun compares the text directly with the run's
        // component names.
        c.components.push_back(normal);
    }
    if (illegal) {
        status = 1;
        return;
    }

    // 10, 11. The wave direction.
    const ft::RunEnvironment& env = ft::TheRunEnvironment();
    std::vector<float> degrees;
    for (float a : env.runAngles) degrees.push_back(a * kDegrees);
    c.direction = Direction("PriLtr" + kindWord + mode + "Wav" + sub, degrees);

    // 12. The parameters.
    const std::vector<std::string> names = Texts("PriLtr" + kindWord + mode + "Par" + sub, 20, 10, xs);
    if (xs != 0 || names.empty()) {
        support::MSGPUT("Print long term response: No parameters");
        support::MSGADD(1, "selected");
        support::MSGUSE(2);
        status = 1;
        return;
    }
    for (const std::string& raw : names) {
        const int index = LongTermParameterIndex(raw);
        if (index < 0) {
            support::MSGPUT("Print long term response: Parameter '");
            support::MSGADD(0, support::TrimBlank(raw));
            support::MSGADD(0, "' is illegal. Check input and");
            support::MSGADD(1, "try again.");
            support::MSGUSE(2);
            illegal = true;
            continue;
        }
        // The order of choice is kept and repeated names are not removed, so index and name stay
        // at the same position in the two lists.
        c.parameters.push_back(index);
        c.parameterNames.push_back(std::string(support::TrimBlank(raw)));
    }
    // This is the last test before the list file is opened, so an illegal choice does not touch a
    // file that already exists.
    if (illegal) {
        status = 1;
        return;
    }

    // 13. The list file.
    if (OpenLongTermList(app.longTermListUnit, fullName, append) != 0) {
        status = 1;
        return;
    }
    // 14. The check-point kind of each run is its own.
    // 16. Every run chosen.
    for (const auto& [runName, record] : runs) {
        // The trimmed kind is used for the comparison and the header. PrintRun reads the field
        // again with its full width for the check-point call.
        const std::string kind(support::TrimBlank(GetText(Field("RUN.FCP"), record, 15)));
        if (hotspot && kind != "HOTSPOTS") continue;
        PrintRun(runName, record, c, kind, c.direction.texts, status);
        // A failing run ends the command, and the runs chosen after it are not printed.
        if (status != 0) return;
    }
    (void)run;
    // The unit is not closed here, so the flush is what passes the written lines on to the file
    // before the command reports completion.
    support::UnitFlush(app.longTermListUnit);
    support::MSGPUT("Print of long term response for run");
    support::MSGADD(1, support::TrimBlank(runs.back().first));
    support::MSGADD(1, "completed.");
    support::MSGUSE(0);
}

// The common steps of the variants: the tables the print needs.
bool Tables(bool hotspot, int& status) {
    const ft::RunState& run = ft::TheRunState();
    // The tables are tested in the order runs, objects, results, and the first empty one gives the
    // message and ends the command. The run named in the later messages is the one in the run
    // state, since the dialog's choice has not been read yet.
    if (RecordCount(Field("RUN.NAM")) == 0) {
        support::MSGPUT("Print of long term responses:");
        support::MSGADD(1, "Run name list is empty");
        support::MSGUSE(2);
        status = 1;
        return false;
    }
    if (RecordCount(Field(hotspot ? "HOT.NME" : "MEM.NAM")) == 0) {
        support::MSGPUT("Print of long term responses for run");
        support::MSGADD(1, support::TrimBlank(run.RunName));
        support::MSGADD(0, hotspot ? ": No hotspots found" : ": No elements found");
        support::MSGUSE(2);
        status = 1;
        return false;
    }
    if (RecordCount(Field("USE.INT")) == 0) {
        support::MSGPUT("Print of long term responses for run");
        support::MSGADD(1, support::TrimBlank(run.RunName));
        support::MSGADD(0, ": No results found");
        support::MSGUSE(2);
        status = 1;
        return false;
    }
    return true;
}

void Variant(std::span<char> actionText, int& status, bool hotspot) {
    status = 0;
    const std::string action(support::TrimBlank(std::string_view(actionText.data(), actionText.size())));
    // The object lives to the end of the function, so the fill or the print runs inside its scope.
    // A status set by its constructor stops the callback before anything is read or written.
    SuperelementCommand command(action, status);
    if (status != 0) return;
    if (Has(action, "+Upd")) {
        // Only these four update actions fill the dialog. Another update action is accepted with
        // status 0 and does nothing here.
        if (action == "Pri+Ltr+Upd" || action == "Pri+Ltr+Lst+Upd" || action == "Pri+Ltr+Ele+Upd" ||
            action == "Pri+Ltr+Hot+Upd")
            Fill(status);
        return;
    }
    // Updates have been dealt with above, so an action that is not an accept either is unknown and
    // is refused with a message that quotes it.
    if (!Has(action, "+Acc")) {
        support::MSGPUT("Callback to SDLTR is illegal. Action code:");
        support::MSGPUT(action);
        support::MSGUSE(3);
        status = 1;
        return;
    }
    if (!Tables(hotspot, status)) return;
    Print(hotspot, status);
}

}  // namespace

std::span<const LongTermParameter> LongTermParameters() { return kParameters; }

int LongTermParameterIndex(std::string_view name) {
    // At most 20 characters are compared, the width in which the dialog returns its items, and the
    // padding is then trimmed. "Static Stress" followed by blanks becomes "STATIC STRESS" and
    // gives 9.
    std::string upper = Upper(name.substr(0, std::min<std::size_t>(name.size(), 20)));
    upper = std::string(support::TrimBlank(upper));
    for (std::size_t i = 0; i < std::size(kParameters); ++i)
        if (kParameters[i].name == upper) return static_cast<int>(i);
    return -1;
}

std::string NormalisedComponent(std::string_view code) {
    // The code is cut or padded to exactly three characters, so the access to the first one is
    // valid even for an empty code. "SXX" and "sxx" both give "Sxx"; an empty code gives three
    // blanks, for which ComponentIndex returns 0.
    std::string c = support::PadBlank(
        support::TrimBlank(code).substr(0, std::min<std::size_t>(3, support::TrimBlank(code).size())), 3);
    for (char& ch : c) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    c[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(c[0])));
    return c;
}

int ComponentIndex(std::string_view normalised) {
    // The comparison is exact, so the text must have passed through NormalisedComponent first:
    // "Syz" gives 8, but "SYZ" gives 0.
    for (std::size_t i = 0; i < std::size(kComponents); ++i)
        if (kComponents[i] == normalised) return static_cast<int>(i) + 1;
    return 0;
}

void KBDLE(std::span<char> actionText, int& status) { Variant(actionText, status, false); }
void KBDLH(std::span<char> actionText, int& status) { Variant(actionText, status, true); }

void KBDLTR(std::span<char> actionText, int& status) {
    status = 0;
    const std::string action(support::TrimBlank(std::string_view(actionText.data(), actionText.size())));
    {
        // The braces end this object's life before the variant is called, because the variant
        // creates a command object of its own and the two must not overlap.
        SuperelementCommand command(action, status);
        if (status != 0) return;
        // The flags are refreshed for each action that comes through here, accepts included. A
        // direct call of KBDLE or KBDLH does not refresh them.
        DialogFlags();
        // Each command chooses its runs afresh: the opening dialog clears the list, and the
        // list's own update fills the dialog for the run chosen.
        if (action == "Pri+Ltr+Upd") {
            int us = 0;
            // This must come before the fill, which prefers a chosen run to the remembered one.
            // Only the opening action clears the list; the other updates keep the run just chosen.
            ui::AIUNDF("PriLtrRunNam", us);
            if (us != 0) {
                KovaXiError(us);
                status = 1;
                return;
            }
        }
        // The variant called below fills the dialog again for the four actions it knows. The
        // repeat adds no double entries, since each fill empties the lists first. For other update
        // actions this is the only fill.
        if (Has(action, "+Upd")) {
            Fill(status);
            if (status != 0) return;
        }
    }
    int xs = 0;
    // An action that names the hotspot dialog goes straight to that variant. For an accept the
    // dialog's own choice is read as well, and only then, because of the order of the conditions.
    // Everything else goes to the element variant, which also refuses unknown actions.
    const bool hotspot = Has(action, "Pri+Ltr+Hot") || (Has(action, "+Acc") && Alternative("PriLtr", xs) == "Hotspot");
    if (hotspot)
        KBDLH(actionText, status);
    else
        KBDLE(actionText, status);
}

}  // namespace kalbro::application
