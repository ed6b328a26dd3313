/*
 * Fills a dialog's value list when its action text is given to KBCLST. The text is cut down to a
 * list name, the name is looked up in one constant table, and the builder in the row found decides
 * which helper gathers the values. Most helpers put the values in the exchange buffer under the
 * list's own name, and several remove that key when there is nothing to offer. The database
 * directory current at entry is noted and set again after the work, and a status of 0, 1 or 2 is
 * passed back through the helpers by reference.
 */
#include "application/shell/selection/dialog_value_lists.h"

#include <algorithm>
#include <array>
#include <new>
#include <string>

#include "application/shell/settings/command_start.h"
#include "application/shell/selection/model_value_lists.h"
#include "application/shell/selection/result_value_lists.h"
#include "application/shell/selection/run_lists.h"
#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "environment/definitions/command_frame.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "fatigue/check/sea_environment.h"
#include "fatigue/geometry/elements/element_catalogue.h"
#include "fatigue/results/application_state.h"
#include "fatigue/results/run_environment.h"
#include "fatigue/results/run_state.h"
#include "interface_file/record_read.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::application {

namespace {

namespace db = kalbro::database;
using B = ListBuilder;
using V = ListValues;

// Key pads list names to this width, so the puts and the removals made through it address the same
// key for the same name.
constexpr std::size_t kKeyLength = 30;

// clang-format off
constexpr ValueListEntry kLists[] = {
    {"SeaStates",       V::Integer, 0,  B::Environment,      "Sea"},
    {"SeaWavDir",       V::Integer, 0,  B::RunEnvironment,   "SeW"},
    {"AngFrq",          V::Real,    0,  B::Environment,      "Frq"},
    {"WavDir",          V::Real,    0,  B::Environment,      "Wav"},
    {"WavDirUse",       V::Real,    0,  B::Environment,      "WaU"},
    {"WavDirUseSRD",    V::Text,    8,  B::Environment,      "WUS"},
    {"WavDirRun",       V::Real,    0,  B::RunEnvironment,   "WaR"},
    {"WavDirRunSRD",    V::Text,    8,  B::RunEnvironment,   "WRS"},
    {"ExeRuns",         V::Text,    8,  B::Runs,             "Exe"},
    {"EleRuns",         V::Text,    8,  B::Runs,             "Ele"},
    {"HotRuns",         V::Text,    8,  B::Runs,             "Hot"},
    {"SavedExeRuns",    V::Text,    8,  B::Runs,             "SEx"},
    {"SavedLtrRuns",    V::Text,    8,  B::Runs,             "SEr"},
    {"SavedEleRuns",    V::Text,    8,  B::Runs,             "SEl"},
    {"SavedHotRuns",    V::Text,    8,  B::Runs,             "SHo"},
    {"ElTyp",           V::Text,    8,  B::Model,            "Typ"},
    {"ElThc",           V::Real,    0,  B::Model,            "Thc"},
    {"ElMat",           V::Text,    8,  B::Model,            "Mat"},
    {"WNLine",          V::Text,    30, B::Model,            "Wnl"},
    {"AllWNLine",       V::Text,    30, B::Model,            "AWn"},
    {"HotLst",          V::Text,    30, B::Model,            "Hot"},
    {"AllHot",          V::Text,    30, B::Model,            "AHt"},
    {"RunHot",          V::Text,    30, B::Model,            "RHt"},
    {"ElStrCmp",        V::Text,    8,  B::StressNames,      "Ele"},
    {"HotStrCmp",       V::Text,    8,  B::StressNames,      "Hot"},
    {"ElStrPnt",        V::Integer, 0,  B::StressPoints,     ""},
    {"HotStrPnt",       V::Text,    30, B::Constant,         ""},
    {"UsrPrbExp",       V::Integer, 0,  B::ApplicationState, "Prb"},
    {"UsrRtnPrd",       V::Real,    0,  B::ApplicationState, "Rtn"},
    {"LngTrmStrInp",    V::Text,    3,  B::Constant,         ""},
    {"LngTrmStrUse",    V::Text,    3,  B::ApplicationState, "Use"},
    {"LngTrmStrVtfRun", V::Text,    3,  B::RunComponents,    ""},
    {"LngTrmStrPrtRun", V::Text,    3,  B::RunComponents,    ""},
    {"VtfStrRngPar",    V::Text,    30, B::Constant,         ""},
    {"LtrPrbVtfPar",    V::Text,    30, B::Constant,         ""},
    {"LtrRtnVtfPar",    V::Text,    30, B::Constant,         ""},
    {"LtrPrbPrtPar",    V::Text,    30, B::Constant,         ""},
    {"LtrRtnPrtPar",    V::Text,    30, B::Constant,         ""},
    {"FatLoa",          V::Text,    30, B::FatigueLoads,     ""},
    {"MeanSLoa",        V::Text,    30, B::Untouched,        ""},
    {"StaLoaCom",       V::Text,    30, B::Untouched,        ""},
    {"QuaStaLoaCom",    V::Text,    30, B::Untouched,        ""},
    {"BasicLoads",      V::Text,    30, B::Untouched,        ""},
    {"LngTrmDst",       V::Text,    30, B::FatigueLoads,     ""},
    {"SnCrv",           V::Text,    16, B::Model,            "Snc"},
    {"ExtLoa",          V::Integer, 0,  B::FatigueLoads,     ""},
    {"TimRng",          V::Text,    30, B::Untouched,        ""},
};
// clang-format on

constexpr std::string_view kHotspotPoints[] = {"Hotspot", "1t/2", "3t/2"};
// The order counts: ConstantTable copies these entries by position into the component codes of the
// application state.
constexpr std::string_view kInputComponents[] = {"Sp1", "Seq", "Sxx", "Syy", "Szz", "Sxy", "Szx", "Syz", "Sp2", "Sp3"};
constexpr std::string_view kVtfStressRange[] = {"Stress Range", "Return Period", "Exceedance", "Weibull Scale q",
                                                "Weibull Shape h"};
// Shared by four lists. ConstantList swaps "Return Period" for another text in two of them and
// appends the optional entries behind these eight.
constexpr std::string_view kProbabilityParameters[] = {"Max Stress",    "Min Stress",    "Stress Amplitude",
                                                       "Peak Factor",   "Return Period", "Exceedance",
                                                       "Weibull Scale", "Weibull Shape"};
constexpr std::string_view kStaticStress = "Static Stress", kMaxAmplitude = "Max Amplitude Point",
                           kProbabilityLevel = "Probability Level";
constexpr std::array<std::int32_t, 5> kDefaultExponents = {2, 4, 6, 7, 8};

// One instance, created at first use. SetFatigueLoadFills assigns through the returned reference,
// and the pointers are null until then.
FatigueLoadFills& Fills() {
    static FatigueLoadFills fills;
    return fills;
}

// Returns a reference to the stored function pointer, so that the setter can assign to the result
// of the call. Null means that no hook is installed.
bool (*&AllocationHook())() {
    static bool (*hook)() = nullptr;
    return hook;
}

std::string Key(std::string_view name) { return support::PadBlank(name, kKeyLength); }

void AllocationFailure() {
    support::MSGPUT(" ");
    support::MSGPUT("Error in dynamic allocation of arrays. Subroutine");
    support::MSGADD(1, "Kbclst");
    support::MSGUSE(4);
}

// Puts of one list; false when the exchange buffer refuses.
bool PutTexts(std::string_view name, const std::vector<std::string>& texts, std::int32_t length, std::int32_t n) {
    // The texts are packed into one block of equal cells, so element k starts at k * length: with
    // length 8 the third text starts at character 16. The loop indexes texts directly, so n must
    // not exceed its size.
    std::string chars;
    for (std::int32_t k = 0; k < n; ++k)
        chars += support::PadBlank(texts[static_cast<std::size_t>(k)], static_cast<std::size_t>(length));
    // With n = 0 one blank cell is passed instead of an empty string, while the count still tells
    // the buffer that the list holds nothing.
    if (chars.empty()) chars.assign(static_cast<std::size_t>(length), ' ');
    int stored = 0, st = 0;
    ui::XSPTVC(Key(name), chars, length, n, stored, st);
    return st == 0;
}
// The span may be longer than n, since EnvironmentList hands in vectors sized to a capacity. The
// count n tells how many of the values belong to the list.
bool PutIntegers(std::string_view name, std::span<const std::int32_t> values, std::int32_t n) {
    int stored = 0, st = 0;
    // Gives the call a non-empty span when there are no values; n still goes through as it is.
    const std::array<std::int32_t, 1> none{};
    ui::XSPIVC(Key(name), n > 0 ? values : std::span<const std::int32_t>(none), n, stored, st);
    return st == 0;
}
bool PutReals(std::string_view name, std::span<const float> values, std::int32_t n) {
    int stored = 0, st = 0;
    const std::array<float, 1> none{};
    ui::XSPRVC(Key(name), n > 0 ? values : std::span<const float>(none), n, stored, st);
    return st == 0;
}
// The status of the removal stays local, so removing a key does not change the status of the
// command.
void Remove(std::string_view name) {
    int st = 0;
    ui::AIUNDF(Key(name), st);
}

std::string_view EnvironmentNoun(std::string_view list) {
    if (list == "AngFrq") return "for angular frequncy list";
    if (list == "WavDirRun" || list == "WavDirRunSRD") return "for current run wave direction list";
    if (list == "SeaWavDir") return "for current run sea states list";
    if (list == "SeaStates") return "for sea states list";
    return "for wave direction list";
}

// The wave directions of the definitions allow an environment: some direction has a positive
// probability and every such direction has wave statistics.
bool DefinitionsAllowEnvironment() {
    // The table is looked up and read with directory 1 set. The directory found here is set again
    // before the result is returned, if one was noted.
    std::int32_t noted = 0, st = 0;
    db::GETDIR(noted);
    db::SETDIR(1, st);
    std::int32_t table = 0, t = 0;
    const std::int32_t prb = db::LookUpFieldId("FWD.PRB", table);
    const std::int32_t sta = db::LookUpFieldId("FWD.STA", t);
    bool positive = false, complete = true;
    // Without the table or its probability field the walk is skipped, positive stays false, and
    // the answer is that no environment is allowed.
    if (table > 0 && prb > 0) {
        // JNOADR both starts the walk and marks its end: the record number is handed back in to
        // get the next one.
        for (std::int32_t record = db::JNOADR;;) {
            db::DSADAD(table, db::JALLNX, record);
            if (record == db::JNOADR) break;
            float p = 0.0f;
            db::DSREA1(db::JGET, table, record, prb, p);
            // Written as a negated comparison so that a NaN is skipped together with zero and
            // negative probabilities.
            if (!(p > 0.0f)) continue;
            positive = true;
            std::string statistics(8, ' ');
            std::int32_t len = 8;
            // When the statistics field is not found the text stays blank, so a direction with
            // positive probability then counts as one without statistics.
            if (sta > 0) db::DSCHR1(db::JGET, table, record, sta, statistics, len);
            const std::string_view s = support::TrimBlank(statistics);
            // One gap is enough to refuse. With probabilities 0.0, 0.4 and 0.6 and statistics on
            // the second direction only, the first is ignored, the third clears complete, and the
            // result is false.
            if (s.empty() || s == "$NONE" || s == "NONE") complete = false;
        }
    }
    if (noted > 0) db::SETDIR(noted, st);
    return positive && complete;
}

// The environment lists. Status 1 when the environment cannot be generated or a put fails.
void EnvironmentList(const ValueListEntry& e, std::int32_t runs, int& status) {
    const bool ofRun = e.builder == B::RunEnvironment;
    // The lists of the current run need at least one run. Without one the key is removed and the
    // status stays 0.
    if (ofRun && runs == 0) {
        Remove(e.name);
        return;
    }
    fatigue::RunEnvironment& env = fatigue::TheRunEnvironment();
    // The frequency list is exempt from this condition, so it can be filled while the wave
    // directions are still incomplete. For the other lists an unsuitable definition is no error:
    // the key is removed and the status stays 0.
    if (e.name != "AngFrq" && !DefinitionsAllowEnvironment()) {
        Remove(e.name);
        return;
    }
    // Frequencies already present are used again without generating anything. The other
    // environment lists run KBGENV on each fill.
    if (e.name != "AngFrq" || env.dimensions[fatigue::kEnvFrequencies] <= 0 || env.frequencies.empty()) {
        std::int32_t st = 0;
        fatigue::KBGENV(ofRun ? "GET" : "NON", false, st);
        if (st != 0) {
            support::MSGPUT("Error in Kbgenv called from Kbclst");
            support::MSGPUT(EnvironmentNoun(e.name));
            support::MSGUSE(4);
            status = 1;
            return;
        }
    }
    const auto& dim = env.dimensions;
    if (e.values == V::Text) {
        ModelValueVectors v;
        // count goes in as the room available and comes back as the number of texts found. The
        // room is one more than the number of directions, so it is at least 1.
        std::int32_t count = std::max(dim[fatigue::kEnvDirections], 0) + 1, st = 0;
        KBCELM(e.kind, v, count, st);
        if (st != 0) {
            // A 2 is passed on because it tells the caller that a work vector could not be had;
            // other failures become 1.
            status = st == 2 ? 2 : 1;
            return;
        }
        // No direction found: the text list keeps what it holds.
        if (count > 0 && !PutTexts(e.name, v.texts, e.length, count)) status = 1;
        return;
    }
    // The frequencies get exactly their number, the other kinds one place more: 12 sea states give
    // 13, 8 directions give 9. Negative dimensions count as 0.
    std::int32_t capacity = 0;
    if (e.kind == "Frq")
        capacity = std::max(dim[fatigue::kEnvFrequencies], 0);
    else if (e.kind == "Sea" || e.kind == "SeW")
        capacity = std::max(dim[fatigue::kEnvSeaStates], 0) + 1;
    else
        capacity = std::max(dim[fatigue::kEnvDirections], 0) + 1;
    // Both vectors have at least one element, even for a capacity of 0. KBFENV receives both, and
    // the value type of the list decides which one is put.
    std::vector<float> reals(static_cast<std::size_t>(std::max(capacity, 1)));
    std::vector<std::int32_t> integers(static_cast<std::size_t>(std::max(capacity, 1)));
    std::int32_t count = 0, ignored = 0;
    KBFENV(e.kind, capacity, count, reals, integers, ignored);
    const bool put = e.values == V::Integer ? PutIntegers(e.name, integers, count) : PutReals(e.name, reals, count);
    if (!put) status = 1;
}

// Puts the run names that KBRLST finds for the kind of the list, or removes the key when it finds
// none.
void RunList(const ValueListEntry& e, std::int32_t runs, int& status) {
    std::string_view kind = e.kind;
    // While the long-term selection is on, the saved element and hotspot lists ask for another run
    // kind. The key in the exchange buffer stays that of the table row, so the dialog sees the
    // same list name with other contents.
    if (LongTermRunSelection()) {
        if (kind == "SEl") kind = "SEt";
        if (kind == "SHo") kind = "SHt";
    }
    std::vector<std::string> names;
    std::int32_t count = 0, st = 0;
    // The room asked for is at least 1, also in a model without runs.
    KBRLST(kind, std::max(runs, 1), count, names, st);
    if (st != 0) {
        status = st == 2 ? 2 : 1;
        return;
    }
    if (count <= 0) {
        Remove(e.name);
        return;
    }
    if (!PutTexts(e.name, names, e.length, count)) status = 1;
}

// Works in three steps: find an upper bound for the number of values, let KBCELM collect them
// within that bound, then put them. A bound of zero ends early for some kinds, either by removing
// the key or by leaving it alone.
void ModelList(const ValueListEntry& e, int& status) {
    const fatigue::ApplicationState& app = fatigue::TheApplicationState();
    std::int32_t capacity = 0;
    if (e.kind == "Typ") {
        capacity = static_cast<std::int32_t>(std::max(app.elementTypes.size(), fatigue::kElementTypes.size())) + 1;
    } else if (e.kind == "Mat") {
        // The larger of the noted count and the table size, plus one: 3 noted materials and 5
        // records give room for 6.
        capacity = std::max(app.materialCount, SuperelementRecords("MAT.NAM")) + 1;
    } else if (e.kind == "Thc") {
        // Only when the element transfer recorded a thickness; in a later session of the model
        // (the recorded list is the transfer session's) the thickness records of the connected
        // results file bound the list.
        std::int32_t recorded = static_cast<std::int32_t>(app.thicknesses.size());
        if (recorded == 0) {
            int records = 0, ref = 0, st = 0;
            std::array<int, 4> top{};
            interface_file::GNRC73("GELTH   ", records, top, ref, st);
            recorded = st == 0 ? std::max(records, 0) : 0;
        }
        // Here the list keeps what it holds; the key is not removed as it is for empty curve, line
        // and hotspot tables.
        if (recorded == 0) return;
        capacity = recorded + 1;
    } else if (e.kind == "Snc") {
        std::int32_t noted = 0, st = 0, table = 0, field = 0, curves = 0;
        db::GETDIR(noted);
        db::SETDIR(1, st);
        // A failed lookup leaves curves at 0, which leads to the removal below. The noted
        // directory is set again before that early return.
        if (db::LookUpField("SNC.NAM", table, field) && table > 0) db::DSNREC(table, curves);
        if (noted > 0) db::SETDIR(noted, st);
        if (curves <= 0) {
            Remove(e.name);
            return;
        }
        capacity = curves;
    } else {
        // The remaining kinds are two line lists and three hotspot lists, told apart here only by
        // the table that bounds them. A new model kind without a branch of its own would be
        // bounded by the hotspot table.
        const bool lines = e.kind == "Wnl" || e.kind == "AWn";
        capacity = SuperelementRecords(lines ? "WNL.NME" : "HOT.NME");
        if (capacity <= 0) {
            Remove(e.name);
            return;
        }
        capacity += 1;
    }
    ModelValueVectors v;
    std::int32_t count = capacity, st = 0;
    KBCELM(e.kind, v, count, st);
    if (st != 0) {
        // A failing SN-curve walk leaves its list as it is.
        status = st == 2 ? 2 : 1;
        return;
    }
    if (e.values == V::Real) {
        if (!PutReals(e.name, v.reals, count)) status = 1;
        return;
    }
    // A second test is needed, because the curve table can have records while KBCELM returns no
    // name. The other text lists of the model are put even with a count of 0.
    if (e.kind == "Snc" && count <= 0) {
        Remove(e.name);
        return;
    }
    if (!PutTexts(e.name, v.texts, e.length, count)) status = 1;
}

// The element and the hotspot list ask KBFTXT for the same texts. Their kinds matter only for an
// empty result.
void StressNameList(const ValueListEntry& e, int& status) {
    std::vector<std::string> texts;
    std::int32_t count = 0, ignored = 0;
    KBFTXT("Str", e.length, 24, count, texts, ignored);
    // The element list is put also when it is empty.
    if (e.kind == "Hot" && count <= 0) {
        Remove(e.name);
        return;
    }
    if (!PutTexts(e.name, texts, e.length, count)) status = 1;
}

// These lists come from values held in memory. The first two also store their defaults in the
// application state, so a fill can change that state.
void ApplicationStateList(const ValueListEntry& e, int& status) {
    fatigue::ApplicationState& app = fatigue::TheApplicationState();
    if (e.kind == "Prb") {
        const bool defaults = app.longTermProbabilities.empty();
        // The defaults 2, 4, 6, 7 and 8 are stored, not just shown, so the next fill finds the
        // vector filled. "Prob" is put only on the call that sets them, which leaves a later
        // content of that key alone.
        if (defaults) app.longTermProbabilities.assign(kDefaultExponents.begin(), kDefaultExponents.end());
        const auto& v = app.longTermProbabilities;
        const std::int32_t n = static_cast<std::int32_t>(v.size());
        if (!PutIntegers(e.name, v, n) || (defaults && !PutIntegers("Prob", v, n))) status = 1;
    } else if (e.kind == "Rtn") {
        // The model's own defaults of the return periods.
        if (app.longTermReturnPeriods.empty()) app.longTermReturnPeriods = {0.5f, 1.0f, 5.0f, 20.0f, 50.0f};
        const auto& v = app.longTermReturnPeriods;
        const std::int32_t n = static_cast<std::int32_t>(v.size());
        // Unlike "Prob" above, "RetPrd" follows on each fill, provided that the first put
        // succeeded.
        if (!PutReals(e.name, v, n) || !PutReals("RetPrd", v, n)) status = 1;
    } else if (e.kind == "Use") {
        const fatigue::RunState& rs = fatigue::TheRunState();
        // Keeps begin() + n inside the array: a count above its size is cut to that size and a
        // negative one becomes 0. With 0 the list is left as it is.
        const std::int32_t n =
            std::clamp(rs.LongTermComponentCount, 0, static_cast<std::int32_t>(rs.ComponentNames.size()));
        if (n == 0) return;
        const std::vector<std::string> names(rs.ComponentNames.begin(), rs.ComponentNames.begin() + n);
        if (!PutTexts(e.name, names, e.length, n)) status = 1;
    }
}

// KBLRUN has to succeed before the component names are taken from the run state.
void RunComponentList(const ValueListEntry& e, int& status) {
    std::int32_t st = 0;
    KBLRUN("GET", st);
    // This one value is reported as 2, the status for a work vector that cannot be had; other
    // failures become 1.
    if (st == -6) {
        status = 2;
        return;
    }
    if (st != 0) {
        status = 1;
        return;
    }
    const fatigue::RunState& rs = fatigue::TheRunState();
    const std::int32_t n =
        std::clamp(rs.LongTermComponentCount, 0, static_cast<std::int32_t>(rs.ComponentNames.size()));
    if (n == 0) return;
    const std::vector<std::string> names(rs.ComponentNames.begin(), rs.ComponentNames.begin() + n);
    if (!PutTexts(e.name, names, e.length, n)) status = 1;
}

void ConstantTable(const ValueListEntry& e, int& status) {
    const std::vector<std::string_view> values = ConstantList(e.name, fatigue::TheRunState().StaticStressFlag);
    if (e.name == "LngTrmStrInp") {
        fatigue::ApplicationState& app = fatigue::TheApplicationState();
        // Stops at the shorter of the two, so codes beyond the table keep their value and none is
        // written out of range.
        for (std::size_t k = 0; k < app.componentCodes.size() && k < values.size(); ++k)
            app.componentCodes[k] = std::string(values[k]);
    }
    const std::vector<std::string> texts(values.begin(), values.end());
    if (!PutTexts(e.name, texts, e.length, static_cast<std::int32_t>(texts.size()))) status = 1;
}

// The routines handed in do the whole job, and nothing is put here. Without a routine the status
// stays 0.
void FatigueLoadList(const ValueListEntry& e, std::span<char> action, int& status) {
    const FatigueLoadFills& f = Fills();
    if (e.name == "LngTrmDst" && f.KBLTDCreate != nullptr) f.KBLTDCreate(action, status);
    if (e.name == "FatLoa" && f.KBLFLO != nullptr) f.KBLFLO(status);
    if (e.name == "ExtLoa" && f.KBLEXT != nullptr) f.KBLEXT(status);
}

// Counts the records of the run table with directory 2 set. A failed lookup gives 0, which callers
// treat as a model without runs.
std::int32_t RunCount() {
    std::int32_t noted = 0, st = 0, table = 0, field = 0, n = 0;
    db::GETDIR(noted);
    db::SETDIR(2, st);
    if (db::LookUpField("RUN.NAM", table, field) && table > 0) db::DSNREC(table, n);
    if (noted > 0) db::SETDIR(noted, st);
    return std::max(n, 0);
}

}  // namespace

std::span<const ValueListEntry> ValueLists() { return kLists; }

// The match is exact and case-sensitive. The pointer refers to the constant table, so it stays
// valid and must not be freed.
const ValueListEntry* ValueListFind(std::string_view name) {
    for (const ValueListEntry& e : kLists)
        if (e.name == name) return &e;
    return nullptr;
}

std::vector<std::string_view> ConstantList(std::string_view name, bool staticStress) {
    std::vector<std::string_view> v;
    if (name == "HotStrPnt") return {std::begin(kHotspotPoints), std::end(kHotspotPoints)};
    if (name == "LngTrmStrInp") return {std::begin(kInputComponents), std::end(kInputComponents)};
    if (name == "VtfStrRngPar") return {std::begin(kVtfStressRange), std::end(kVtfStressRange)};
    const bool probability = name == "LtrPrbPrtPar" || name == "LtrPrbVtfPar";
    const bool returnPeriod = name == "LtrRtnPrtPar" || name == "LtrRtnVtfPar";
    // An unknown name gives an empty vector, which ConstantTable would put as an empty list.
    if (!probability && !returnPeriod) return v;
    v.assign(std::begin(kProbabilityParameters), std::end(kProbabilityParameters));
    // The entry is replaced in place, so the order of the parameters is the same in all four
    // lists.
    if (returnPeriod) std::replace(v.begin(), v.end(), std::string_view("Return Period"), kProbabilityLevel);
    // The optional entries go to the end in this order. "LtrRtnVtfPar" with static stress on has 8
    // + 1 + 1 = 10 entries, the last two being "Static Stress" and "Max Amplitude Point".
    if (staticStress) v.push_back(kStaticStress);
    if (name == "LtrPrbVtfPar" || name == "LtrRtnVtfPar") v.push_back(kMaxAmplitude);
    return v;
}

bool& LongTermRunSelection() {
    static bool selection = false;
    return selection;
}

void SetFatigueLoadFills(const FatigueLoadFills& fills) { Fills() = fills; }

void SetListAllocationFailure(bool (*hook)()) { AllocationHook() = hook; }

void KBCLST(std::span<char> actionText, int& status) {
    status = 0;
    const std::string action(support::TrimBlank(std::string_view(actionText.data(), actionText.size())));
    std::string name;
    // The size test demands at least one character before the suffix: "ExeRuns+Fil" has 11
    // characters and leaves the first 7. An action that fits neither form leaves the name empty,
    // which matches no row.
    if (action == "Pri+Fcf+Upd" || action == "Del+Run+Upd" || action == "Dis+Fcr+Upd")
        name = "ExeRuns";
    else if (action.size() > 4 && action.ends_with("+Fil"))
        name = action.substr(0, action.size() - 4);
    const ValueListEntry* entry = ValueListFind(name);
    if (entry == nullptr || entry->builder == B::Untouched) return;
    // No model, or nothing transferred: no list is touched.
    if (!SuperelementDirectoryOpen()) return;
    std::int32_t noted = 0, st = 0, check = 0;
    db::GETDIR(noted);
    // The check runs with directory 2 set. The noted directory is set again before the result is
    // tested, so the early return also leaves it as found.
    db::SETDIR(2, st);
    environment::EFCKSE(check);
    if (noted > 0) db::SETDIR(noted, st);
    if (check != 0) {
        status = 1;
        return;
    }
    const std::int32_t runs = RunCount();
    // Must stay above the EFSDIR call: this branch returns directly and would otherwise leave the
    // bracket open. It hands on the original action text, not the trimmed copy.
    if (entry->builder == B::FatigueLoads) {
        FatigueLoadList(*entry, actionText, status);
        return;
    }
    std::int32_t bracket = 0;
    environment::EFSDIR("EF", bracket);
    try {
        // The hook throws the exception a failed allocation would, so a test runs through the same
        // handler below.
        if (AllocationHook() != nullptr && AllocationHook()()) throw std::bad_alloc();
        switch (entry->builder) {
            case B::Environment:
            case B::RunEnvironment:
                EnvironmentList(*entry, runs, status);
                break;
            case B::Runs:
                RunList(*entry, runs, status);
                break;
            case B::Model:
                ModelList(*entry, status);
                break;
            case B::StressNames:
                StressNameList(*entry, status);
                break;
            case B::StressPoints: {
                std::int32_t s = 0;
                KBFESP(s);
                break;
            }
            case B::ApplicationState:
                ApplicationStateList(*entry, status);
                break;
            case B::RunComponents:
                RunComponentList(*entry, status);
                break;
            case B::Constant:
                ConstantTable(*entry, status);
                break;
            default:
                break;
        }
    } catch (const std::bad_alloc&) {
        AllocationFailure();
        status = 2;
    }
    // The bracket is closed and the directory given back on every way out.
    std::int32_t closed = 0;
    environment::EFSDIR("RESET", closed);
    if (noted > 0) db::SETDIR(noted, st);
}

}  // namespace kalbro::application
