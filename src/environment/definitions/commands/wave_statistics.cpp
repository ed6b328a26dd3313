// The Create and Change Wave Statistics dialogs: the dialog defaults, the name check and name
// list, the load of a wave statistics into the Change dialog and the accept that stores a
// scatter diagram of probabilities, occurrences or percentages.
#include "environment/definitions/commands/wave_statistics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "environment/definitions/tables/workers.h"
#include "support/messages/callback_messages.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"
#include "ui/callbacks/callback_registry.h"
#include "ui/buffers/exchange_binding.h"

namespace kalbro::environment {

using database::JAPP;
using database::JGET;
using database::JNOADR;
using database::JPUT;
using database::TextArray;

namespace {

// Upper limit for the columns of a diagram. Accept sizes its buffers with it and has XSLIST check
// the lists against it before a column is read.
constexpr std::int32_t kMostCells = 625;
// Size of WST.PAR for a Nordenstrom record, which holds scalars and weather rows. Scatter diagrams
// reserve 3 elements instead, yet Load reads with this size and relies on the count actually held.
constexpr std::int32_t kMostParameters = 215;
// Width of one slot in the packed state lists of PutStates. Each name in kStateSlots has to fit in
// it.
constexpr std::int32_t kStateLength = 18;

// The kinds of wave statistics, in the order of the dialog's list.
struct Kind {
    // The type is what WST.TYP stores, while the label is what the dialog shows. An empty
    // inputItem marks a kind without cell columns, and an empty spectrum one whose cells each have
    // a function of their own.
    std::string_view label, type, state, spectrum, inputItem;
    std::array<std::array<std::string_view, 3>, 3> keys;  // probability, occurrence, percentage
};
// The position in this table is the kind number used through the file: the code tests 2 for
// Nordenstrom and 3 for the all-parameter diagram directly. kKindLabels must keep the same order,
// because Accept matches against it and then indexes this table.
constexpr std::array<Kind, 5> kKinds = {{
    {"Scatter Diagram",
     "SCATTER",
     "ScatDia",
     "PDPM1",
     "Input",
     {{{"ProHs", "ProTz", "Prob"}, {"OccHs", "OccTz", "Occur"}, {"ProHs1", "ProTz1", "ProbPct"}}}},
    {"ISSC Scatter Diagram",
     "ISSC-SCATTER",
     "IsscScat",
     "PDIS",
     "IInput",
     {{{"IProHs", "IProT1", "IProb"}, {"IOccHs", "IOccT1", "IOccur"}, {"IPctHs", "IPctT1", "IPcnt"}}}},
    {"Nordenstrom", "NORDENSTROM", "NordS", "PDPM1", "", {}},
    {"All Param Scatter",
     "ALL-PARAM-SCATTER",
     "AllParScat",
     "",
     "InpSpc",
     {{{"PHss", "PTps", "AProb"}, {"OHss", "OTps", "AOcc"}, {"PHss1", "PTps1", "APcnt"}}}},
    {"Hs-Tp Scatter",
     "HSTP-SCATTER",
     "TpSca",
     "PDTS",
     "InpTp",
     {{{"TpProHs", "TpProTp", "TpProb"}, {"TpOccHs", "TpOccTp", "TpOccur"}, {"TpProHs1", "TpProTp1", "TpProbPct"}}}},
}};
// The further columns of an all-parameter diagram by input kind: the swell's shape factor and the
// wind sea's Hs, Tp and shape factor, kept in the cell's Ochi-Hubble shape function.
constexpr std::array<std::array<std::string_view, 4>, 3> kOchiColumns = {
    {{"PShs", "PHsw", "PTpw", "PShw"}, {"OShs", "OHsw", "OTpw", "OShw"}, {"PShs1", "PHsw1", "PTpw1", "PShw1"}}};
// The text is exactly 16 characters long, the width EnsureShapeFunction writes to FUN.TYP, so it
// is stored whole and OchiNames finds the functions again by it.
constexpr std::string_view kOchiType = "WAV-SHA-OCHIHUBB";
constexpr std::array<std::string_view, 5> kKindLabels = {"Scatter Diagram", "ISSC Scatter Diagram", "Nordenstrom",
                                                         "All Param Scatter", "Hs-Tp Scatter"};
// These texts are stored in WST.INP and compared letter by letter, "Occurence" included. With
// another spelling, records already stored would be taken for "Probability". The order is also the
// input number that selects the key columns.
constexpr std::array<std::string_view, 3> kInputLabels = {"Probability", "Occurence", "Percentage"};
constexpr std::array<std::string_view, 3> kInputStates = {"InpProb", "InpOccu", "InpPcnt"};
// The order fixes each state's slot in the lists of PutStates and need not follow kKinds, since
// the states are found by name.
constexpr std::array<std::string_view, 8> kStateSlots = {"ScatDia", "IsscScat", "NordS", "AllParScat",
                                                         "InpProb", "InpOccu",  "TpSca", "InpPcnt"};

// Items emptied when the Create dialog opens, so values left by an earlier diagram do not appear
// in a new one. The columns of the all-parameter kind are in the list below.
constexpr std::string_view kUndefinedAtCreate[] = {
    "ProHs",   "ProTz",   "Prob",    "ProHs1",  "ProTz1", "ProbPct",  "OccHs",    "OccTz",
    "Occur",   "IProHs",  "IProT1",  "IProb",   "IPctHs", "IPctT1",   "IPcnt",    "IOccHs",
    "IOccT1",  "IOccur",  "TpProHs", "TpProTp", "TpProb", "TpProHs1", "TpProTp1", "TpProbPct",
    "TpOccHs", "TpOccTp", "TpOccur", "Tv",      "ProTv",  "H0",       "HcH0",     "Gamma"};
constexpr std::string_view kUndefinedAllParameter[] = {"PHss",  "PTps",  "PShs",  "PHsw",  "PTpw",  "PShw",  "AProb",
                                                       "PHss1", "PTps1", "PShs1", "PHsw1", "PTpw1", "PShw1", "APcnt",
                                                       "OHss",  "OTps",  "OShs",  "OHsw",  "OTpw",  "OShw",  "AOcc"};

// Names come from the dialog with trailing blanks, so they are trimmed before the comparison. Load
// and Accept both ask this, which keeps the two names from being opened as well as from being
// overwritten.
bool BuiltIn(std::string_view name) {
    const std::string_view n = support::TrimBlankRight(name);
    return n == "HWQ-NA" || n == "HWQ-WW";
}

void RefuseBuiltIn(std::string_view name) {
    support::MSGPUT(support::TrimBlankRight(name));
    support::MSGADD(1, "scatter can not be changed.");
    support::MSGUSE(2);
}

// Index from 0 of the word in the list (exact, else the one abbreviation), -1 when none.
int Match(std::string_view word, std::span<const std::string_view> list) {
    // TXABBR counts from 1, whereas the tables here are indexed from 0; the shift is made in this
    // one place, and callers test for a negative result.
    const int k = support::TXABBR(support::TrimBlankRight(word), list, static_cast<int>(list.size()));
    return k > 0 ? k - 1 : -1;
}

// Counts the classes of the values with the class tolerance, in the order of the cells.
std::int32_t Classes(std::span<const float> values) {
    // A class is represented by the value that opened it and does not move. For 1.000, 1.0008 and
    // 1.0016 the second joins the first, but the third is 0.0016 away from 1.000 and opens a new
    // class, giving 2. The result can thus depend on the order of the cells.
    std::vector<float> opened;
    for (float v : values) {
        bool found = false;
        for (float c : opened)
            if (std::fabs(v - c) <= 0.001f) {
                found = true;
                break;
            }
        if (!found) opened.push_back(v);
    }
    return static_cast<std::int32_t>(opened.size());
}

// Counts and codes are kept as floats in WST.PAR, so they are rounded when read back; plain
// truncation could turn a stored 2.9999998 into 2.
std::int32_t NearestInteger(float value) { return static_cast<std::int32_t>(std::lround(value)); }

// The number of stored probabilities counts as the number of cells, and a negative answer is taken
// as none, so callers may use the result as a size.
std::int32_t CellCount(const WaveStatisticsFields& w, std::int32_t record) {
    std::int32_t count = 0;
    database::DEDYNE(w.table, record, w.prb, count);
    return std::max(0, count);
}

// The stored input kind (from 0) and its label; an unknown label counts as "Probability".
int StoredInput(const WaveStatisticsFields& w, std::int32_t record, std::string& label) {
    const std::string stored = RecordText(w.table, record, w.inp, 20);
    for (std::size_t i = 0; i < kInputLabels.size(); ++i)
        if (stored == kInputLabels[i]) {
            label = stored;
            return static_cast<int>(i);
        }
    // The label is replaced along with the index. It goes into the change context, so an accepted
    // change then stores "Probability" in place of the unknown text.
    label = "Probability";
    return 0;
}

// Brings the shared context in line with the given record. Accept and StoreModel call it when the
// context belongs to another record, since the stored number of cells and input kind decide how a
// change is written.
void ReloadContext(const WaveStatisticsFields& w, std::int32_t record) {
    WaveStatisticsChangeContext& c = WaveStatisticsContext();
    c.record = record;
    c.cells = CellCount(w, record);
    StoredInput(w, record, c.input);
}

// Puts the starting values of the Create dialog. All puts share one status: after a failure the
// loops and lambdas still run but put nothing more, and the result is status 1.
void Defaults(int& status) {
    int st = 0;
    ui::XSPALT("Type", "Scatter Diagram", st);
    if (st == 0) ui::XSPALT("Input", "Probability", st);
    for (std::string_view key : kUndefinedAtCreate)
        if (st == 0) ui::AIUNDF(key, st);
    const auto putInt = [&](std::string_view key, std::int32_t v) {
        if (st == 0) ui::XSPINT(key, v, st);
    };
    const auto putReal = [&](std::string_view key, float v) {
        if (st == 0) ui::XSPREA(key, v, st);
    };
    putInt("NTz", 20);
    if (st == 0) ui::XSPALT("TzDis", "Normal", st);
    putInt("NSD", 3);
    putReal("AT", 2.83f);
    putReal("BT", 0.44f);
    putReal("Cond", 0.12f);
    putInt("NHs", 11);
    putReal("MaxHs", 21.0f);
    putReal("AH", 1.68f);
    putReal("BH", 0.75f);
    putReal("Steep", 0.143f);
    for (std::string_view key : kUndefinedAllParameter)
        if (st == 0) ui::AIUNDF(key, st);
    status = st != 0 ? 1 : 0;
}

// Checks a new name as soon as it is entered. A free name returns with the status still at the 0
// that EFCWST set. Accept repeats the check, because the name can reach it without this step.
void NameCheck(const WaveStatisticsFields& w, int& status) {
    std::string name(8, ' ');
    int st = 0;
    ui::XSGTXT("Name", name, st);
    if (st != 0) {
        status = 1;
        return;
    }
    if (WaveStatisticsRecord(w, name) == JNOADR) return;
    support::MSGPUT("Wave statistics $$$$$$$$$$$$ already exists");
    support::MSGITX(support::TrimBlankRight(name));
    support::MSGUSE(2);
    ui::AINTRY(1);
    status = 1;
}

// EFFLNA's list is packed into slots of 8 characters, the layout XSPTVC is told to expect; a name
// without its padding would shift all names after it.
void NameList(int& status) {
    std::vector<std::string> names;
    std::int32_t count = 0;
    EFFLNA("WST.NAM", "", count, names, 8);
    std::string packed;
    for (const std::string& n : names) packed += support::PadBlank(n, 8);
    int stored = 0, st = 0;
    ui::XSPTVC("Name", packed, 8, count, stored, st);
    if (st != 0) status = 1;
}

void PutStates(int kind, int input, int& status) {
    // Both lists start blank and have a slot for every state. A state is written into exactly one
    // of them, so those that do not belong to the chosen kind are cleared in the same step that
    // sets the others.
    std::string set(kStateSlots.size() * kStateLength, ' '), clear = set;
    for (std::size_t slot = 0; slot < kStateSlots.size(); ++slot) {
        const std::string_view state = kStateSlots[slot];
        bool on = false;
        // Nordenstrom has no input kind, so all three input states are set with NordS and the
        // input argument is ignored. Another kind sets two states: kind 1 with input 2 sets
        // IsscScat at character 18 and InpPcnt at character 126, and clears the other six.
        if (kind == 2)
            on = state == "NordS" || state.starts_with("Inp");
        else
            on = state == kKinds[static_cast<std::size_t>(kind)].state ||
                 state == kInputStates[static_cast<std::size_t>(input)];
        std::string& target = on ? set : clear;
        target.replace(slot * kStateLength, state.size(), state);
    }
    int stored = 0, st = 0;
    ui::XSPTVC("SetAppState", set, kStateLength, static_cast<int>(kStateSlots.size()), stored, st);
    if (st == 0) ui::XSPTVC("ClrAppState", clear, kStateLength, static_cast<int>(kStateSlots.size()), stored, st);
    if (st != 0) status = 1;
}

// The first count names of a cell field of 8-character names.
std::vector<std::string> CellNames(const WaveStatisticsFields& w, std::int32_t record, std::int32_t field,
                                   std::int32_t count) {
    // Fewer names than asked for may come back, none at all if the field is empty, so callers must
    // compare their index with the size. A blank slot gives an empty string but still counts.
    std::vector<std::string> names;
    std::int32_t held = 0;
    database::DEDYNE(w.table, record, field, held);
    held = std::min(held, count);
    if (held <= 0) return names;
    std::string chars(std::size_t(held) * 8, ' ');
    database::DEDYAC(JGET, w.table, record, field, 1, held, TextArray{chars, 8});
    for (std::int32_t i = 0; i < held; ++i)
        names.emplace_back(support::TrimBlankRight(std::string_view(chars).substr(std::size_t(i) * 8, 8)));
    return names;
}

struct FunctionFields {
    std::int32_t table = 0, nam = 0, par = 0;
};

bool LookUpFunctions(FunctionFields& f) {
    return database::LookUpFields({{"FUN.NAM", &f.nam}, {"FUN.PAR", &f.par}}, f.table) == 0;
}

// Names are keyed at their full width of 8 characters, so the short form is padded first. JNOADR
// means that there is no such function.
std::int32_t FunctionRecord(const FunctionFields& f, std::string_view name) {
    std::int32_t position = 0, record = JNOADR;
    database::DSKEYC(f.table, f.nam, support::PadBlank(name, 8), position, record);
    return record;
}

// Up to count parameters of the function named; empty when there is none.
std::vector<float> FunctionParameters(std::string_view name, std::int32_t count) {
    FunctionFields f;
    if (!LookUpFunctions(f)) return {};
    const std::int32_t record = FunctionRecord(f, name);
    if (record == JNOADR) return {};
    // The vector is cut to the number of parameters the record really held, so a caller can tell a
    // stored zero from a missing parameter by the size.
    std::vector<float> values(static_cast<std::size_t>(count));
    std::int32_t held = 0;
    database::DSRAR1(JGET, f.table, record, f.par, values, count, held);
    values.resize(std::size_t(std::clamp(held, 0, count)));
    return values;
}

// The number after "PDOH" of an Ochi-Hubble function's name, 0 when it has none.
std::int32_t OchiNumber(std::string_view name) {
    // Any character other than a digit gives 0: "PDOH12" yields 12, while "PDOH" and "PDOH1A"
    // yield 0. Names of 8 characters leave at most four digits, far from an overflow.
    std::int32_t number = 0;
    for (char c : name.substr(std::min<std::size_t>(4, name.size()))) {
        if (c < '0' || c > '9') return 0;
        number = number * 10 + (c - '0');
    }
    return number;
}

// The names of the Ochi-Hubble functions of the cells of an all-parameter diagram, chosen before
// anything is written. A change that keeps the number of cells keeps the functions of its cells;
// otherwise the functions of the stored diagram go first and the cells take PDOHk from k = c + i
// on (c the functions of that type left), the next free k where a name is taken.
bool OchiNames(const WaveStatisticsFields& w, bool create, bool replace, std::int32_t found, std::int32_t oldCells,
               std::vector<std::string>& shapes) {
    // Only names are settled here; WriteOchiFunctions makes and fills the functions later. The
    // shapes vector gives the number of cells and is overwritten with the names.
    FunctionFields f;
    if (!LookUpFunctions(f)) return false;
    const std::int32_t n = static_cast<std::int32_t>(shapes.size());
    if (!create && !replace) {
        const std::vector<std::string> kept = CellNames(w, found, w.spc, n);
        // A cell keeps its function when the stored name has a number. An empty string marks the
        // cells that still need one, and the loop at the end serves just those.
        for (std::size_t i = 0; i < shapes.size(); ++i)
            shapes[i] = i < kept.size() && OchiNumber(kept[i]) > 0 ? kept[i] : std::string();
        // A cell without a function of its own gets a new one below.
        if (std::all_of(shapes.begin(), shapes.end(), [](const std::string& s) { return !s.empty(); })) return true;
    }
    if (!create && replace)
        for (const std::string& old : CellNames(w, found, w.spc, oldCells)) {
            // The old functions are deleted before the remaining ones are counted, so their
            // numbers become free for the new cells. Names without a number are left alone, as
            // they are not functions of a single cell.
            const std::int32_t record = FunctionRecord(f, old);
            if (record != JNOADR && OchiNumber(old) > 0) database::DEDYRD(f.table, record);
        }
    std::vector<std::string> existing;
    std::int32_t count = 0;
    EFFLNA("FUN.NAM", kOchiType, count, existing, 8);
    std::int32_t k = count;
    for (std::int32_t i = 1; i <= n; ++i) {
        std::string& shape = shapes[std::size_t(i - 1)];
        // With PDOH1 and PDOH4 left the count is 2, and three cells get PDOH3, PDOH5 and PDOH6: 4
        // is taken and skipped. Because k grows at every pass, two cells never get the same name,
        // although none of the functions exists yet.
        k = std::max(k + 1, count + i);
        if (!shape.empty()) continue;
        while (k <= 9999 && FunctionRecord(f, "PDOH" + std::to_string(k)) != JNOADR) ++k;
        // "PDOH" and four digits fill the 8 characters of a name, so 9999 is the last number that
        // can be used.
        if (k > 9999) return false;
        shape = "PDOH" + std::to_string(k);
    }
    return true;
}

// Writes each cell's function: its number, the swell's shape factor and the wind sea.
void WriteOchiFunctions(const std::vector<std::string>& shapes, const std::array<std::vector<float>, 4>& ochi) {
    FunctionFields f;
    if (!LookUpFunctions(f)) return;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        // A kept name gives back its existing record, whose five parameters are then overwritten
        // in place; a new name gets a record reserved for five.
        const std::int32_t record = EnsureShapeFunction(shapes[i], kOchiType, 5);
        if (record == JNOADR) continue;
        // The order is the one Load relies on: the number comes first and column c of kOchiColumns
        // goes to element c + 1. PDOH7 thus starts with 7, followed by the swell's shape factor
        // and the wind sea's three values.
        std::array<float, 5> par{static_cast<float>(OchiNumber(shapes[i])), ochi[0][i], ochi[1][i], ochi[2][i],
                                 ochi[3][i]};
        std::int32_t held = 5;
        database::DSRAR1(JPUT, f.table, record, f.par, par, 5, held);
    }
}

// ---- The Nordenstrom model: its parameters in WST.PAR -----------------------------------------
constexpr std::int32_t kMostWeatherRows = 20;
// The position in this list is the offset of the value within a stored weather row, so reordering
// it would change the meaning of records already stored.
constexpr std::array<std::string_view, 5> kWeatherColumns = {"Tv", "ProTv", "H0", "HcH0", "Gamma"};
// The index itself is stored, in par[6]: 0 for Normal and 1 for Log Normal.
constexpr std::array<std::string_view, 2> kTzDistributions = {"Normal", "Log Normal"};
// The scalar items and their elements (from 1), in the order they are read and put.
struct ModelItem {
    std::string_view key;
    std::int32_t element;
    bool integer;
};
// Elements count from 1, so AT with 13 is par[12]. Two scalars are missing on purpose: element 4,
// the number of weather rows, and element 7, the Tz distribution, are handled by LoadModel and
// StoreModel themselves.
constexpr std::array<ModelItem, 10> kModelItems = {{{"NTz", 6, true},
                                                    {"NSD", 8, true},
                                                    {"AT", 13, false},
                                                    {"BT", 14, false},
                                                    {"Cond", 15, false},
                                                    {"NHs", 5, true},
                                                    {"MaxHs", 9, false},
                                                    {"AH", 10, false},
                                                    {"BH", 11, false},
                                                    {"Steep", 12, false}}};

void LoadModel(const WaveStatisticsFields& w, std::int32_t record, int& status) {
    WaveStatisticsChangeContext& c = WaveStatisticsContext();
    c.record = record;
    c.cells = CellCount(w, record);
    std::array<float, kMostParameters> par{};
    std::int32_t held = 0;
    database::DSRAR1(JGET, w.table, record, w.par, par, kMostParameters, held);
    // The stored row count is limited to 0 to 20 before it is used as a loop bound, so a damaged
    // value cannot run past the column buffers.
    const std::int32_t rows = std::clamp(NearestInteger(par[3]), 0, kMostWeatherRows);
    int st = 0, stored = 0;
    for (std::size_t col = 0; col < kWeatherColumns.size() && st == 0; ++col) {
        std::vector<float> values(kMostWeatherRows);
        // Rows are stored one after another, five values each, starting at par[15]. Row 2 begins
        // at 5 * 2 + 10 = 20, so its Gamma (column 4) is par[24]; the last value of row 20 is
        // par[114]. StoreModel uses the same formula.
        for (std::int32_t r = 1; r <= rows; ++r) values[std::size_t(r - 1)] = par[std::size_t(5 * r + 10) + col];
        ui::XSPRVC(kWeatherColumns[col], values, rows, stored, st);
    }
    const std::int32_t tz = NearestInteger(par[6]);
    for (std::size_t i = 0; i < kModelItems.size() && st == 0; ++i) {
        const ModelItem& m = kModelItems[i];
        const float v = par[std::size_t(m.element - 1)];
        if (m.integer)
            ui::XSPINT(m.key, NearestInteger(v), st);
        else
            ui::XSPREA(m.key, v, st);
        // The distribution is put straight after NTz, the order in which StoreModel reads it. A
        // stored code other than 0 or 1 has no label and leaves the item as it is.
        if (st == 0 && m.key == "NTz" && (tz == 0 || tz == 1))
            ui::XSPALT("TzDis", kTzDistributions[std::size_t(tz)], st);
    }
    if (st != 0) status = 1;
}

// Stores the Nordenstrom model of the dialog into the record found by name (a change) or a new
// one (a create); the record is written only when every value could be read.
void StoreModel(const WaveStatisticsFields& w, bool create, std::int32_t found, std::string_view name,
                std::string_view text, int& status) {
    // The array starts at zero, so rows and elements the dialog does not supply are stored as
    // zeros and leave nothing of the previous model behind on a change.
    std::array<float, kMostParameters> par{};
    par[0] = par[1] = par[2] = 1.0f;
    // The record keeps 20 rows; a longer list (a create, or a change that adds to the stored rows)
    // is refused before anything is stored.
    if (!ui::XSLIST(kWeatherColumns, "Weather Data", kMostWeatherRows,
                    create ? "The wave statistics is not stored." : "The wave statistics is not changed.")) {
        status = 1;
        return;
    }
    int st = 0, rows = 0;
    for (std::size_t col = 0; col < kWeatherColumns.size() && st == 0; ++col) {
        std::vector<float> values(kMostWeatherRows);
        int n = 0;
        ui::XSGRVC(kWeatherColumns[col], values, kMostWeatherRows, n, st);
        // Status 1 means an empty column here and is turned into zero entries; any other nonzero
        // status ends the loop and refuses the model.
        if (st == 1) st = n = 0;  // an empty column has no entry
        rows = n;
        for (int r = 1; r <= n; ++r) par[std::size_t(5 * r + 10) + col] = values[std::size_t(r - 1)];
    }
    par[3] = static_cast<float>(rows);
    for (std::size_t i = 0; i < kModelItems.size() && st == 0; ++i) {
        const ModelItem& m = kModelItems[i];
        if (m.integer) {
            std::int32_t v = 0;
            ui::XSGINT(m.key, v, st);
            par[std::size_t(m.element - 1)] = static_cast<float>(v);
        } else {
            ui::XSGREA(m.key, par[std::size_t(m.element - 1)], st);
        }
        // TzDis is no entry of kModelItems, so it is read together with NTz. An unreadable or
        // unknown distribution sets st, which stops the remaining items and refuses the model
        // before anything is written.
        if (st == 0 && m.key == "NTz") {
            std::string item(20, ' ');
            ui::XSGALT("TzDis", item, st);
            const int k = st == 0 ? Match(item, kTzDistributions) : -1;
            if (k < 0) st = 1;
            par[6] = static_cast<float>(std::max(k, 0));
        }
    }
    if (st != 0) {
        status = 1;
        return;
    }
    WaveStatisticsChangeContext& context = WaveStatisticsContext();
    // A new model starts with NONE, while a change carries over the spreading name already
    // assigned. It is read before the record is written, because the same field is put again
    // below.
    std::string spreading = support::PadBlank("NONE", 8);
    if (!create) {
        if (context.record != found) ReloadContext(w, found);
        std::int32_t held = 0;
        database::DEDYNE(w.table, context.record, w.spr, held);
        if (held > 0) {
            std::int32_t got = 1;
            database::DEDYAC(JGET, w.table, context.record, w.spr, 1, got, TextArray{spreading, 8});
        }
    }
    std::int32_t record = found;
    if (create) {
        // A create reserves the record with all 215 parameter elements. A change writes into the
        // record found, so its record number stays the same.
        const std::array<std::int32_t, 1> sizes{kMostParameters};
        const std::array<std::int32_t, 1> fields{w.par};
        std::int32_t made = 0;
        record = JNOADR;
        database::DEDYRV(w.table, 1, sizes, fields, record, made);
        if (made != 0 || record == JNOADR) {
            status = 1;
            return;
        }
    }
    std::string t = support::PadBlank(name, 8);
    std::int32_t len = 8;
    database::DSCHR1(JPUT, w.table, record, w.nam, t, len);
    t = support::PadBlank(text, 72);
    len = 72;
    database::DSCHR1(JPUT, w.table, record, w.txt, t, len);
    t = support::PadBlank("NORDENSTROM", 72);
    len = 72;
    database::DSCHR1(JPUT, w.table, record, w.typ, t, len);
    std::int32_t stored = kMostParameters;
    database::DSRAR1(JPUT, w.table, record, w.par, par, kMostParameters, stored);
    // The model has a single spectrum entry. It is set to PDPM1 on a change too, so a shape
    // assigned earlier has to be assigned again, while the spreading name survives.
    std::string spectrum = support::PadBlank("PDPM1", 8);
    std::int32_t one = 1;
    database::DEDYAC(JPUT, w.table, record, w.spc, 1, one, TextArray{spectrum, 8});
    one = 1;
    database::DEDYAC(JPUT, w.table, record, w.spr, 1, one, TextArray{spreading, 8});
    if (create) {
        std::string notice = support::PadBlank(name, 8);
        int callStatus = 0;
        // The notice goes out only after all fields of the new record are written, and only for a
        // create. Its status is not used, so the model stays stored whatever the called routine
        // answers.
        ui::DPCALS("WSSNEW", notice, callStatus);
    }
    EnsureShapeFunction("PDPM1", "WAV-SHA-PM", 4);
    EnsureShapeFunction("PDTS", "WAV-SHA-TORS", 4);
    status = 0;
}

// Fills the Change dialog from a stored statistics. Existence, the fixed names and the type are
// checked before the first put, and the application states are set last, so a refused name leaves
// the dialog's columns and states as they were.
void Load(const WaveStatisticsFields& w, int& status) {
    std::string name(8, ' ');
    int st = 0;
    ui::XSGTXT("Name", name, st);
    if (st != 0) {
        status = 1;
        return;
    }
    const std::int32_t record = WaveStatisticsRecord(w, name);
    if (record == JNOADR) {
        WaveMessage({"Wave statistics", support::TrimBlankRight(name), "does not exists"}, 2);
        ui::AINTRY(1);
        status = 1;
        return;
    }
    const std::string text = RecordText(w.table, record, w.txt, 72);
    // 17 characters are needed for "ALL-PARAM-SCATTER", the longest type; a shorter read would
    // make that kind unknown in the comparison below.
    const std::string type = RecordText(w.table, record, w.typ, 17);
    if (BuiltIn(name)) {
        RefuseBuiltIn(name);
        status = 1;
        return;
    }
    int kind = -1;
    for (std::size_t k = 0; k < kKinds.size(); ++k)
        if (type == kKinds[k].type) kind = static_cast<int>(k);
    if (kind < 0) {
        WaveMessage({"Wave statistics", support::TrimBlankRight(name), "is of an unknown type:", type}, 2);
        status = 1;
        return;
    }
    std::string label = "Probability";
    // A Nordenstrom record has no input kind, so 0 is used without a read; PutStates ignores it
    // for this kind.
    const int input = kind == 2 ? 0 : StoredInput(w, record, label);
    ui::XSPTXT("Name", support::TrimBlankRight(name), st);
    if (st == 0) ui::XSPTXT("Descr", text, st);
    if (st == 0) ui::XSPALT("Type", kKinds[static_cast<std::size_t>(kind)].label, st);
    if (st != 0) {
        status = 1;
        return;
    }
    const Kind& k = kKinds[static_cast<std::size_t>(kind)];
    if (kind == 2) {
        LoadModel(w, record, status);
        if (status != 0) return;
    } else if (!k.inputItem.empty()) {
        std::int32_t n = CellCount(w, record);
        // At least one element is allocated even for a record without cells, so the calls below
        // never get an empty buffer; the count passed is still n.
        std::vector<float> hs(std::size_t(std::max(n, 1))), tz(hs.size()), prb(hs.size());
        std::int32_t got = n;
        database::DEDYAR(JGET, w.table, record, w.hsi, 1, got, hs);
        got = n;
        database::DEDYAR(JGET, w.table, record, w.tzi, 1, got, tz);
        got = n;
        database::DEDYAR(JGET, w.table, record, w.prb, 1, got, prb);
        WaveStatisticsChangeContext& c = WaveStatisticsContext();
        // The context remembers what was loaded. On accept the number of cells decides whether the
        // record is rewritten or replaced, and the input kind selects the columns to read.
        c.record = record;
        c.cells = n;
        c.input = label;
        std::array<float, kMostParameters> par{};
        std::int32_t held = 0;
        database::DSRAR1(JGET, w.table, record, w.par, par, kMostParameters, held);
        const auto& keys = k.keys[static_cast<std::size_t>(input)];
        int stored = 0;
        ui::XSPRVC(keys[0], hs, n, stored, st);
        if (st == 0) ui::XSPRVC(keys[1], tz, n, stored, st);
        if (st == 0) {
            if (input == 1) {
                std::vector<std::int32_t> counts(hs.size());
                for (std::int32_t i = 0; i < n; ++i)
                    counts[std::size_t(i)] = NearestInteger(prb[std::size_t(i)] * par[2]);
                ui::XSPIVC(keys[2], counts, n, stored, st);
            } else {
                if (input == 2)
                    for (float& p : prb) p *= 100.0f;
                ui::XSPRVC(keys[2], prb, n, stored, st);
            }
        }
        if (st == 0 && kind == 3) {
            // The swell's shape factor and the wind sea of each cell, from its shape function.
            const std::vector<std::string> names = CellNames(w, record, w.spc, n);
            std::array<std::vector<float>, 4> columns;
            for (const std::string& cell : names) {
                const std::vector<float> par = FunctionParameters(cell, 5);
                // Element 0 is the function's number, so column c comes from element c + 1. A cell
                // without a function, or with too few parameters, shows zeros.
                for (std::size_t c = 0; c < 4; ++c) columns[c].push_back(c + 1 < par.size() ? par[c + 1] : 0.0f);
            }
            for (std::size_t c = 0; c < 4 && st == 0; ++c)
                ui::XSPRVC(kOchiColumns[std::size_t(input)][c], columns[c], n, stored, st);
        }
        if (st != 0) {
            status = 1;
            return;
        }
    }
    PutStates(kind, input, status);
}

// The cells of the accept, read from the dialog.
struct Cells {
    // The three vectors must have the same length when WriteRecord gets them. The total is the sum
    // as entered: a probability, a number of occurrences or a percentage.
    std::vector<float> hs, period, probability;
    float total = 0.0f;
};

// Writes name, text, type, input, parameters and the cells into the record.
void WriteRecord(const WaveStatisticsFields& w, std::int32_t record, std::string_view name, std::string_view text,
                 const Kind& kind, std::string_view input, std::span<float, 3> par, Cells& cells, std::string& spectra,
                 std::string& spreading) {
    // Expects n names of 8 characters in both spectra and spreading, n being the number of
    // probabilities. Length and count variables are set anew before each call, so that none
    // carries over from one field to the next.
    std::string t = support::PadBlank(name, 8);
    std::int32_t len = 8;
    database::DSCHR1(JPUT, w.table, record, w.nam, t, len);
    t = support::PadBlank(text, 72);
    len = 72;
    database::DSCHR1(JPUT, w.table, record, w.txt, t, len);
    t = support::PadBlank(kind.type, 72);
    len = 72;
    database::DSCHR1(JPUT, w.table, record, w.typ, t, len);
    t = support::PadBlank(input, 72);
    len = 72;
    database::DSCHR1(JPUT, w.table, record, w.inp, t, len);
    std::int32_t stored = 3;
    database::DSRAR1(JPUT, w.table, record, w.par, par, 3, stored);
    const std::int32_t n = static_cast<std::int32_t>(cells.probability.size());
    std::int32_t m = n;
    database::DEDYAR(JPUT, w.table, record, w.hsi, 1, m, cells.hs);
    m = n;
    database::DEDYAR(JPUT, w.table, record, w.tzi, 1, m, cells.period);
    m = n;
    database::DEDYAR(JPUT, w.table, record, w.prb, 1, m, cells.probability);
    m = n;
    database::DEDYAC(JPUT, w.table, record, w.spc, 1, m, TextArray{spectra, 8});
    m = n;
    database::DEDYAC(JPUT, w.table, record, w.spr, 1, m, TextArray{spreading, 8});
}

// Create and change share this path. Reading, checking and converting the cells come first; then
// the spreading and spectrum names are settled, the record is reserved if needed and written, and
// an old record is deleted last.
void Accept(const WaveStatisticsFields& w, bool create, int& status) {
    std::string name(8, ' ');
    int st = 0;
    ui::XSGTXT("Name", name, st);
    if (st != 0) {
        status = 1;
        return;
    }
    if (BuiltIn(name)) {
        RefuseBuiltIn(name);
        status = 1;
        return;
    }
    const std::int32_t found = WaveStatisticsRecord(w, name);
    if (create && found != JNOADR) {
        // Line mode asks no name check: the OK says why the name cannot be taken.
        support::MSGPUT("Wave statistics $$$$$$$$$$$$ already exists");
        support::MSGITX(support::TrimBlankRight(name));
        support::MSGUSE(2);
        status = 1;
        return;
    }
    if (!create && found == JNOADR) {
        status = 1;
        return;
    }
    std::string text(72, ' '), typeText(20, ' ');
    ui::XSGTXT("Descr", text, st);
    // Status 1 is the answer for an item with no value, which is allowed for the description only;
    // other failures still stop the accept.
    if (st == 1) st = 0;  // a description left empty is a blank one
    if (st == 0) ui::XSGALT("Type", typeText, st);
    const int kindIndex = st == 0 ? Match(typeText, kKindLabels) : -1;
    if (kindIndex < 0) {
        status = 1;
        return;
    }
    const Kind& kind = kKinds[static_cast<std::size_t>(kindIndex)];
    const std::string_view shown = support::TrimBlankRight(name);
    // The type decides which fields and functions a record has, so a change may not alter it. The
    // comparison needs the full 17 characters, for the longest type name.
    if (!create && RecordText(w.table, found, w.typ, 17) != kind.type) {
        WaveMessage({"The type of wave statistics", shown, "cannot be changed. Delete it and create it again."}, 2);
        status = 1;
        return;
    }
    // The model has no cells, so it is stored by a function of its own and returns before the
    // column handling.
    if (kindIndex == 2) {
        StoreModel(w, create, found, name, text, status);
        return;
    }
    if (kind.inputItem.empty()) {
        WaveMessage({"Wave statistics of type", kind.type, "are not made by this command."}, 2);
        status = 1;
        return;
    }
    const bool allParameter = kindIndex == 3;
    std::string spectrumType(20, ' ');
    if (allParameter) {
        // The list holds one type: a type not given is that one.
        ui::XSGALT("SpcTyp", spectrumType, st);
        if (st == 1) {
            spectrumType = support::PadBlank("Ochi Hubble", 20);
            st = 0;
        }
        if (st != 0 || support::TXABBR(support::TrimBlankRight(spectrumType), {"Ochi Hubble"}, 1) <= 0) {
            status = 1;
            return;
        }
    }
    WaveStatisticsChangeContext& context = WaveStatisticsContext();
    std::string inputLabel;
    int input = 0;
    if (create) {
        std::string item(20, ' ');
        ui::XSGALT(kind.inputItem, item, st);
        input = st == 0 ? Match(item, kInputLabels) : -1;
        if (input < 0) {
            status = 1;
            return;
        }
        inputLabel = std::string(support::TrimBlankRight(item));
    } else {
        // The context of another record (or of none) is taken from the record accepted.
        if (context.record != found) ReloadContext(w, found);
        input = context.input == "Occurence" ? 1 : context.input == "Percentage" ? 2 : 0;
        inputLabel = context.input;
    }
    const auto& keys = kind.keys[static_cast<std::size_t>(input)];
    Cells cells;
    cells.hs.resize(kMostCells);
    cells.period.resize(kMostCells);
    cells.probability.resize(kMostCells);
    int nh = 0, nt = 0, n = 0;
    // A column left empty has no entry: it holds no cells.
    const auto empty = [](int& status, int& count) {
        // Status 1 is cleared and the count set to zero, so an empty column goes on to the
        // comparison of lengths and the check for no cells, which give a message, in place of a
        // silent failure here.
        if (status == 1) status = count = 0;
    };
    // The record keeps 625 cells; a longer list is refused before anything is stored.
    std::vector<std::string_view> columns(keys.begin(), keys.end());
    if (allParameter)
        columns.insert(columns.end(), kOchiColumns[std::size_t(input)].begin(), kOchiColumns[std::size_t(input)].end());
    // All columns of the diagram are checked together, including the four further ones of the
    // all-parameter kind, so that a list that is too long is refused as a whole and not cut at
    // 625.
    if (!ui::XSLIST(columns, "Sea States", kMostCells,
                    create ? "The wave statistics is not stored." : "The wave statistics is not changed.")) {
        status = 1;
        return;
    }
    ui::XSGRVC(keys[0], cells.hs, kMostCells, nh, st);
    empty(st, nh);
    if (st == 0) ui::XSGRVC(keys[1], cells.period, kMostCells, nt, st);
    empty(st, nt);
    std::vector<std::int32_t> counts(kMostCells);
    if (st == 0) {
        // Occurrences are whole numbers in the dialog and go to a vector of their own; they become
        // probabilities once the total is known.
        if (input == 1)
            ui::XSGIVC(keys[2], counts, kMostCells, n, st);
        else
            ui::XSGRVC(keys[2], cells.probability, kMostCells, n, st);
        empty(st, n);
    }
    // The swell's shape factor and the wind sea of an all-parameter diagram.
    std::array<std::vector<float>, 4> ochi;
    bool unequal = nh != n || nt != n;
    for (std::size_t c = 0; allParameter && c < 4 && st == 0; ++c) {
        ochi[c].resize(kMostCells);
        int got = 0;
        ui::XSGRVC(kOchiColumns[std::size_t(input)][c], ochi[c], kMostCells, got, st);
        empty(st, got);
        // The flag is only collected here, so a failed read is reported through the status first
        // and the message on unequal columns appears just once.
        unequal = unequal || got != n;
    }
    if (st != 0) {
        status = 1;
        return;
    }
    if (unequal) {
        WaveMessage({"The columns of the diagram", shown, "must have the same number of values."}, 2);
        status = 1;
        return;
    }
    cells.hs.resize(std::size_t(n));
    cells.period.resize(std::size_t(n));
    cells.probability.resize(std::size_t(n));
    if (input == 1) {
        // The sum is kept in 64 bits, since 625 counts of 32 bits could overflow a 32-bit sum; it
        // becomes a float only at the end.
        std::int64_t sum = 0;
        for (int i = 0; i < n; ++i) sum += counts[std::size_t(i)];
        cells.total = static_cast<float>(sum);
        if (kind.type != "HSTP-SCATTER")
            WaveMessage({"Total Occurence of scatter diagram", shown, "is: $$$$$$$$$.$"}, -1);
    } else {
        for (float p : cells.probability) cells.total += p;
        const std::string_view what = allParameter ? (input == 0 ? "Total probability of all parameter scatter"
                                                                 : "Total Percentage of all parameter scatter")
                                                   : (input == 0 ? "Total probability of scatter diagram"
                                                                 : "Total Percentage of scatter diagram");
        // Level -1 leaves the message open, so the total and the percent sign can still be added
        // before it is issued below.
        WaveMessage({what, shown, "is: $$$$$$G$$$"}, -1);
    }
    // Counts of an HSTP-SCATTER diagram get no total message, so there is nothing open to
    // complete. The condition has to agree with the one under which the text was started above.
    if (!(input == 1 && kind.type == "HSTP-SCATTER")) {
        support::MSGIRE(cells.total);
        if (input == 2) support::MSGADD(1, "%");
        support::MSGUSE(0);
    }
    if (n == 0) {
        support::MSGPUT("No cells in the diagram specified. The");
        support::MSGPUT("scatter diagram is not stored");
        support::MSGUSE(2);
        status = 1;
        return;
    }
    // The counts are divided by this total in the next step, so a diagram whose counts add up to
    // zero has to be refused here.
    if (input == 1 && cells.total == 0.0f) {
        WaveMessage({"Total Occurence of scatter diagram", shown, "is zero. The scatter diagram is not stored"}, 2);
        status = 1;
        return;
    }
    // All kinds of input are stored as fractions. Counts 3 and 5 with a total of 8 become 0.375
    // and 0.625, and 25 percent becomes 0.25. Probabilities are kept as entered and are not scaled
    // to a sum of 1.
    for (int i = 0; i < n; ++i) {
        float& p = cells.probability[std::size_t(i)];
        if (input == 1)
            p = static_cast<float>(counts[std::size_t(i)]) / cells.total;
        else if (input == 2)
            p = p * 0.01f;
    }
    // The number of Hs classes, the number of period classes and the total as entered. Load needs
    // the total to turn fractions back into occurrences, so it must not be replaced by the sum of
    // the fractions.
    std::array<float, 3> par{static_cast<float>(Classes(cells.hs)), static_cast<float>(Classes(cells.period)),
                             cells.total};

    // The spreading names: NONE on a create; on a change the old cells' (cell 1's for a grown
    // diagram).
    std::string spreading;
    const std::int32_t old = create ? JNOADR : context.record;
    std::vector<char> oldNames;
    if (old != JNOADR) {
        std::int32_t held = 0;
        database::DEDYNE(w.table, old, w.spr, held);
        // A record without spreading names still gets one blank slot, so the buffer is never empty
        // and index 0 can be used below.
        held = std::max<std::int32_t>(held, 1);
        oldNames.assign(std::size_t(held) * 8, ' ');
        std::int32_t got = held;
        database::DEDYAC(JGET, w.table, old, w.spr, 1, got, TextArray{oldNames, 8});
        for (int i = 0; i < n; ++i) {
            // Growing from 3 cells to 5 gives all five the name of the old first cell. With the
            // same number of cells or fewer, each keeps the name at its own position; a position
            // beyond the stored names gets NONE.
            const std::size_t from = context.cells < n ? 0 : std::size_t(i);
            spreading +=
                from < std::size_t(held) ? std::string(oldNames.data() + from * 8, 8) : support::PadBlank("NONE", 8);
        }
    } else {
        for (int i = 0; i < n; ++i) spreading += support::PadBlank("NONE", 8);
    }

    // A change that keeps the number of cells is written into the existing record. Another number
    // of cells takes a new record, as a create does, and the old one is removed at the end.
    const bool replace = create || n != context.cells;
    // The spectrum names of the cells: the kind's one, or an Ochi-Hubble function per cell.
    std::vector<std::string> shapes(std::size_t(n), std::string(kind.spectrum));
    if (allParameter && !OchiNames(w, create, replace, found, context.cells, shapes)) {
        status = 1;
        return;
    }
    std::string spectra;
    for (const std::string& shape : shapes) spectra += support::PadBlank(shape, 8);
    std::int32_t record = found;
    if (replace) {
        // A diagram reserves 3 elements for WST.PAR: the two class counts and the total.
        const std::array<std::int32_t, 1> sizes{3};
        const std::array<std::int32_t, 1> fields{w.par};
        std::int32_t made = 0;
        record = JNOADR;
        database::DEDYRV(w.table, 1, sizes, fields, record, made);
        if (made != 0 || record == JNOADR) {
            status = 1;
            return;
        }
    }
    WriteRecord(w, record, name, text, kind, inputLabel, par, cells, spectra, spreading);
    if (allParameter) {
        std::string asp = support::PadBlank(spectrumType, 72);
        std::int32_t len = 72;
        database::DSCHR1(JPUT, w.table, record, w.asp, asp, len);
        // The functions are made after the record has been written with their names, from the same
        // shapes vector, so the names in WST.SPC and the functions agree.
        WriteOchiFunctions(shapes, ochi);
    }
    if (replace && !create) {
        // The old record goes only after the new one is complete, so its data is not lost if
        // reserving the new one fails. The context then follows to the new record, as the old
        // number is no longer valid.
        if (old != JNOADR && database::DSRECQ(old, w.table)) {
            database::DEDYRD(w.table, old);
            context.record = record;
        }
        WaveMessage({"The number of wave statistics data for", shown, "has changed. Check assigned wave spreading."},
                    0);
    }
    std::string notice = support::PadBlank(name, 8);
    int callStatus = 0;
    // The notice is sent once the record and its functions are stored, for a change as well as for
    // a create. Its status is not used.
    ui::DPCALS("WSSNEW", notice, callStatus);
    // Makes sure that these two functions exist; where they do already, the calls change nothing.
    EnsureShapeFunction("PDPM1", "WAV-SHA-PM", 4);
    EnsureShapeFunction("PDTS", "WAV-SHA-TORS", 4);
    status = 0;
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

// The first piece starts the message and the others are appended to it. With a negative level the
// message is not issued, and the caller must complete it and call MSGUSE itself.
void WaveMessage(std::initializer_list<std::string_view> pieces, int level) {
    bool first = true;
    for (std::string_view p : pieces) {
        if (first)
            support::MSGPUT(p);
        else
            support::MSGADD(1, p);
        first = false;
    }
    if (level >= 0) support::MSGUSE(level);
}

// Resolves the table and all field numbers in one call; they are usable only when the result is
// true. Callers keep them in a structure and hand it on, so the helpers need no lookup of their
// own.
bool LookUpWaveStatistics(WaveStatisticsFields& w) {
    return database::LookUpFields({{"WST.NAM", &w.nam},
                                   {"WST.TXT", &w.txt},
                                   {"WST.TYP", &w.typ},
                                   {"WST.PAR", &w.par},
                                   {"WST.HSI", &w.hsi},
                                   {"WST.TZI", &w.tzi},
                                   {"WST.PRB", &w.prb},
                                   {"WST.SPC", &w.spc},
                                   {"WST.SPR", &w.spr},
                                   {"WST.ASP", &w.asp},
                                   {"WST.INP", &w.inp}},
                                  w.table) == 0;
}

std::int32_t WaveStatisticsRecord(const WaveStatisticsFields& w, std::string_view name) {
    std::int32_t position = 0, record = JNOADR;
    database::DSKEYC(w.table, w.nam, support::PadBlank(name, 8), position, record);
    return record;
}

std::string RecordText(std::int32_t table, std::int32_t record, std::int32_t field, std::int32_t length) {
    // Stored text longer than the given length is cut, so the length matters in comparisons: 16
    // turns "ALL-PARAM-SCATTER" into "ALL-PARAM-SCATTE", while 17 keeps it. Trailing blanks are
    // removed, and a blank field gives an empty string.
    std::string text(std::size_t(length), ' ');
    std::int32_t len = length;
    database::DSCHR1(JGET, table, record, field, text, len);
    return std::string(support::TrimBlankRight(text));
}

std::int32_t EnsureShapeFunction(std::string_view name, std::string_view type, std::int32_t parameters) {
    std::int32_t table = 0, nam = 0, typ = 0, par = 0;
    if (database::LookUpFields({{"FUN.NAM", &nam}, {"FUN.TYP", &typ}, {"FUN.PAR", &par}}, table) != 0) return JNOADR;
    const std::string key = support::PadBlank(name, 8);
    std::int32_t position = 0, record = JNOADR;
    database::DSKEYC(table, nam, key, position, record);
    // An existing function is returned as it is, without a look at its type or number of
    // parameters; the parameters argument matters only for a new one. Repeated calls are therefore
    // harmless.
    if (record != JNOADR) return record;
    const std::array<std::int32_t, 1> sizes{parameters};
    const std::array<std::int32_t, 1> fields{par};
    std::int32_t status = 0;
    database::DEDYRV(table, 1, sizes, fields, record, status);
    if (status != 0 || record == JNOADR) return JNOADR;
    std::string text = key;
    std::int32_t length = 8;
    database::DSCHR1(JPUT, table, record, nam, text, length);
    text = support::PadBlank(type, 16);
    length = 16;
    database::DSCHR1(JPUT, table, record, typ, text, length);
    // The new record has its name and type, but its parameters are only reserved. Callers that
    // need values there, such as WriteOchiFunctions, write them afterwards.
    return record;
}

WaveStatisticsChangeContext& WaveStatisticsContext() {
    // One context lives as long as the program and is shared by all calls, which is how Accept
    // knows what an earlier Load put into the dialog. Its record number must be compared with the
    // current one before the rest is used.
    static WaveStatisticsChangeContext context;
    return context;
}

// Entry point of both dialogs. The field numbers are resolved before the action is looked at, so
// every action fails with status 1 if the table is not available. Otherwise the status starts at 0
// and the helpers change it.
void EFCWST(std::span<char> action, int& status) {
    status = 0;
    const std::string_view text = support::TrimBlankRight(std::string_view(action.data(), action.size()));
    WaveStatisticsFields w;
    if (!LookUpWaveStatistics(w)) {
        status = 1;
        return;
    }
    if (text == "Cre+WSt+Upd") {
        Defaults(status);
    } else if (text == "Cha+WSt+Upd") {
        return;
    } else if (text == "Cha+WSt+Nam+Upd") {
        Load(w, status);
    } else if (text == "Cre+WSt+Nam+Acc") {
        NameCheck(w, status);
    } else if (text == "Cha+WSt+Nam+Fil") {
        NameList(status);
    } else if ((Contains(text, "Cre+WSt") || Contains(text, "Cha+WSt")) && Contains(text, "Acc")) {
        // The start of the action text alone tells a create from a change, and Accept gets that as
        // a flag.
        Accept(w, text.starts_with("Cre"), status);
    } else {
        support::KBCBMS(3, text, "EFCWST");
        status = 1;
    }
}

}  // namespace kalbro::environment
