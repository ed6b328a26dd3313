/*
 * Brings a USE record into a result table in two stages: the record is read into plain buffers,
 * then joined with the request and the run settings to form the values of a row. Those values are
 * placed either through a column set, which says on which line and at which position a column
 * stands, or one after another on a single line for the wide page. The decoded request comes
 * first, because the print order, the row values and the closing line all depend on its flags.
 * Printer status travels through the `st` references, while a stop by the user comes back as a
 * bool when a row ends.
 */
#include "application/prints/result_row_writer.h"

#include <algorithm>
#include <string>
#include <utility>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "fatigue/geometry/element_lookup.h"
#include "fatigue/results/run_environment.h"
#include "fatigue/results/run_state.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/tables/table_printer.h"
#include "support/text_handling.h"

namespace kalbro::application::prints {

namespace {

namespace db = kalbro::database;

// The length at which RowCells holds a text cell: Text cuts longer texts to it and pads shorter
// ones with blanks.
constexpr std::size_t kCell = 17;

// For a label that fits, the value starts after `width` + 2 characters; RunLines indents its
// continuation lines by the same amount, so the two must change together.
std::string Label(std::string_view label, std::size_t width) { return support::PadBlank(label, width) + ": "; }

}  // namespace

// The reference leads to one static object shared by all callers, and ResolveFields gets that same
// object on each call.
const UseRowFields& UseRow() {
    using F = UseRowFields;
    static constexpr FieldName<F> kNames[] = {
        {&F::run, "USE.RUN"}, {&F::fcp, "USE.FCP"}, {&F::mem, "USE.MEM"}, {&F::pos, "USE.POS"},
        {&F::key, "USE.INT"}, {&F::rea, "USE.REA"}, {&F::wbu, "USE.WBU"}, {&F::scf, "USE.SCF"},
        {&F::cyc, "USE.CYC"}, {&F::ssu, "USE.SSU"}, {&F::ssc, "USE.SSC"}, {&F::ssm, "USE.SSM"},
        {&F::ssi, "USE.SSI"}, {&F::thc, "USE.THC"}, {&F::snc, "USE.SNC"}, {&F::srf, "USE.SRF"}};
    static F f;
    ResolveFields<F>(f, kNames);
    return f;
}

// Exactly one of the three page flags ends up true, since any setting other than 2 or 3 falls to
// Landscape. The priority is padded before it is cut, so even an empty one gives three characters
// to compare.
RowRequest DecodeRowRequest(const ResultPrintRequest& request) {
    RowRequest r;
    const std::int32_t orientation = IntegerSetting("PRINT ORIENT");
    r.portrait = orientation == 2;
    r.wide = orientation == 3;
    r.landscape = !r.portrait && !r.wide;
    r.full = support::SameText(request.format, "FULL");
    r.priority = support::PadBlank(request.priority, 3).substr(0, 3);
    r.wss = r.priority == "WSS";
    return r;
}

void TableLine(std::int32_t table, std::string_view line, std::int32_t& st) {
    support::PTTEXT(table, support::PadBlank(line, 79), st);
}

void AnswerLine(std::int32_t table, std::string_view line, std::int32_t& st) {
    support::PTLINE(table, 1, 1, st);
    TableLine(table, line, st);
}

// The USE table is tested first, so its answer wins when both tables are empty, and in that case
// `objectMessage` has no effect. On true the answer is already in the table and the caller has no
// rows to print.
bool AnswerEmptyTables(std::int32_t table, const FieldRef& objects, std::string_view objectAnswer, bool objectMessage,
                       std::int32_t& st) {
    if (RecordCount(UseRow().run) == 0) {
        AnswerLine(table, "The USE table contains no records", st);
        return true;
    }
    if (RecordCount(objects) != 0) return false;
    AnswerLine(table, objectAnswer, st);
    if (objectMessage) {
        support::MSGPUT(" ");
        support::MSGADD(1, objectAnswer);
        support::MSGUSE(0);
    }
    return true;
}

// An empty or unknown priority is handled like "MWL": whatever is not "FEL" goes by the highest
// key, and "WSS" merely exchanges USE.INT for USE.SSI.
std::vector<std::int32_t> PrintOrder(const UseRowFields& f, const RowRequest& r) {
    if (r.priority == "FEL") {
        db::DSSORT(f.key.table, f.key.field, db::JNONE, db::JSTOFF);
        return CreationOrder(f.run.table);
    }
    return HighestKeyFirst(r.wss ? f.ssi : f.key);
}

void RunLines(std::int32_t table, const ResultPrintRequest& request, std::size_t labelWidth, std::string_view failWord,
              std::int32_t& st) {
    // Formatted fills its text with blanks up to 6 characters; trimming lets the words that
    // follow, such as " years", close up to the number.
    const std::string limitText(support::TrimBlank(Formatted(request.failLevel, "Left", "Pretty", 6, 3)));
    const std::string lifeText(support::TrimBlank(Formatted(request.designLife, "Left", "Pretty", 6, 3)));
    TableLine(table,
              Label("Status on failure", labelWidth) + std::string(failWord) + " when UsageFactor > " + limitText, st);
    TableLine(table, Label("Design fatigue life", labelWidth) + lifeText + " years", st);
    const fatigue::RunEnvironment& env = fatigue::TheRunEnvironment();
    // Stays true for an empty list as well: the loop body, and with it front(), is then not
    // reached. A single differing entry drops both the method line and the spectra.
    bool same = true;
    for (const std::string& s : env.statistics)
        if (!support::SameText(s, env.statistics.front())) same = false;
    if (same) {
        TableLine(table,
                  Label("Fatigue calculation based on", labelWidth) + support::PadBlank(request.method, 17) +
                      "of maximum principal stresses",
                  st);
        if (support::SameText(support::TrimBlank(request.method), "Spectral moments")) {
            // The label goes to the first spectrum that is not blank, not to the first entry. With
            // the entries blank, "A", "B" the label stands before "A", and "B" follows below it,
            // indented. Entries after the fifth are not printed.
            bool first = true;
            for (std::size_t i = 0; i < 5 && i < request.spectra.size(); ++i) {
                if (support::TrimBlank(request.spectra[i]).empty()) continue;
                TableLine(table,
                          (first ? Label("Wave spectrum", labelWidth) : std::string(labelWidth + 2, ' ')) +
                              request.spectra[i],
                          st);
                first = false;
            }
        }
    }
    TableLine(table, " ", st);
    std::int32_t option = 1;
    support::PTHEAD(table, option, st);
}

// Nothing here depends on a record, so one result can serve all rows of a print. The default curve
// is asked for with 16 characters, the length of UseRecord::curve, as either may end up in
// RowValues::curve.
RowSettings ReadRowSettings() {
    RowSettings s;
    s.defaultCurve = TextSetting("DEFAULT SN CURVE", 16);
    std::int32_t count = 24, sst = 0;
    db::DAGERA("SHELL SCF", 24, 1, count, s.shellScf, sst);
    s.weibull = fatigue::TheRunState().WeibullOption == 1;
    return s;
}

// All members are reset first, because `use` may still hold the previous row. An invalid table or
// record number then leaves zeros and blanks, but `curveKnown` is already set: with USE.SNC in the
// directory such a row shows a blank curve, not the default one.
void ReadUseRecord(const UseRowFields& f, std::int32_t record, bool wss, UseRecord& use) {
    use.run = use.pos = use.surface = use.seaState = 0;
    use.rea = use.ssu = use.cycles = 0.0f;
    use.kind.fill(' ');
    use.member.fill(' ');
    use.curve.fill(' ');
    use.curveKnown = f.snc.Known();
    use.scf.fill(0.0f);
    use.weibull.fill(0.0f);
    use.thc.fill(0.0f);
    use.scfCount = use.weibullCount = use.thcCount = 0;
    const std::int32_t table = f.run.table;
    if (table <= 0 || record <= 0) return;
    db::DSINT4(db::JGET, table, record, FieldOrNone(f.run), use.run, FieldOrNone(f.pos), use.pos, FieldOrNone(f.srf),
               use.surface, FieldOrNone(f.ssm), use.seaState);
    db::DSREA3(db::JGET, table, record, FieldOrNone(f.rea), use.rea, FieldOrNone(f.ssu), use.ssu,
               FieldOrNone(wss ? f.ssc : f.cyc), use.cycles);
    // These lengths must equal the sizes of the arrays in UseRecord, as must the 3, 10 and 3 of
    // the real arrays below.
    std::int32_t kindLength = 15, memberLength = 8, curveLength = 16;
    db::DSCHR3(db::JGET, table, record, FieldOrNone(f.fcp), use.kind, kindLength, FieldOrNone(f.mem), use.member,
               memberLength, FieldOrNone(f.snc), use.curve, curveLength);
    db::DSRAR3(db::JGET, table, record, FieldOrNone(f.scf), use.scf, 3, use.scfCount, FieldOrNone(f.thc), use.thc, 10,
               use.thcCount, FieldOrNone(f.wbu), use.weibull, 3, use.weibullCount);
    // What lies past the stored values reads as 0, as the stored values alone give it.
    use.scfCount = std::clamp(use.scfCount, 0, 3);
    use.thcCount = std::clamp(use.thcCount, 0, 10);
    use.weibullCount = std::clamp(use.weibullCount, 0, 3);
    // The clamped counts keep these ranges inside the arrays. A count of 1 keeps scf[0] and clears
    // the other two; a reported count of 5 has become 3 and clears nothing.
    std::fill(use.scf.begin() + use.scfCount, use.scf.end(), 0.0f);
    std::fill(use.thc.begin() + use.thcCount, use.thc.end(), 0.0f);
    std::fill(use.weibull.begin() + use.weibullCount, use.weibull.end(), 0.0f);
}

// Assigns each member of `v`, the sea included, so nothing of the previous row survives when the
// caller uses the same object again.
void FillRowValues(const UseRecord& use, float usage, const ResultPrintRequest& request, const RowRequest& r,
                   const RowSettings& s, RowValues& v) {
    v.life = FatigueLifeOf(request.designLife, usage);
    v.cycles = use.cycles;
    if (use.curveKnown)
        v.curve.assign(use.curve.data(), use.curve.size());
    else
        v.curve = s.defaultCurve;
    std::array<float, 3> scf = use.scf;
    // The defaults step in only when none of the three factors is positive. A record with 1.2, 0,
    // 0 keeps its own values, and the zeros are printed as they are.
    if (scf[0] <= 0.0f && scf[1] <= 0.0f && scf[2] <= 0.0f) scf = {s.shellScf[6], s.shellScf[12], s.shellScf[18]};
    for (std::size_t k = 0; k < 3; ++k) {
        const std::string t = Significant(FittingFixed(scf[k], "(F9.5)", 9, 8), 9);
        // At most 8 characters of the number are kept on each page; Landscape and Portrait put a
        // blank before them, which makes 9.
        if (r.wide) {
            v.scf[k].assign(t, 0, 8);
        } else {
            v.scf[k].assign(1, ' ');
            v.scf[k].append(t, 0, 8);
        }
    }
    const std::int32_t pos = use.pos;
    // USE.POS counts from 1. With four stored corrections, position 2 takes thc[1], while
    // positions 0 and 5 fall back to 1.0, which means no correction.
    const float correction = pos >= 1 && pos <= use.thcCount ? use.thc[static_cast<std::size_t>(pos - 1)] : 1.0f;
    v.correction.assign(support::TrimBlank(Formatted(correction, "Left", "(F9.4)", 11)));
    if (correction < 1.0f) v.correction = WithoutLeadingZero(std::move(v.correction));
    v.weibull = use.weibull;
    if (r.wss)
        v.sea = WorstSea(use.seaState, !r.wide);
    else
        v.sea = Sea{};
}

// Builds both structures anew for one row. A loop over many rows can keep a UseRecord and a
// RowValues and call the two steps itself.
RowValues ReadRowValues(const UseRowFields& f, std::int32_t record, float usage, const ResultPrintRequest& request,
                        const RowRequest& r, const RowSettings& s) {
    UseRecord use;
    ReadUseRecord(f, record, r.wss, use);
    RowValues v;
    FillRowValues(use, usage, request, r, s, v);
    return v;
}

std::optional<std::string> ThicknessText(fatigue::ElementNumberIndex& index, std::string_view memberName) {
    std::array<float, 10> thicknesses{};
    float average = 0.0f;
    std::int32_t st = 0, number = 0;
    // Characters other than digits are skipped, so "SH0123" gives 123 and a name without digits
    // gives 0. Up to nine digits fit the 32-bit number.
    for (char ch : support::TrimBlank(memberName)) number = ch >= '0' && ch <= '9' ? number * 10 + (ch - '0') : number;
    fatigue::KBELTH2(index, number, thicknesses, average, st);
    if (st != 0) return std::nullopt;
    return Significant(Formatted(average, "Left", "(F11.5)", 11), 11);
}

std::string IntegerText(std::int32_t n, std::int32_t width) {
    std::string t(static_cast<std::size_t>(width), ' ');
    int used = 0;
    support::TXFMTI(n, "Left", t, width, used);
    return t;
}

RowCells::RowCells() { Clear(); }

void RowCells::Clear() {
    for (std::size_t k = 0; k < kResultSlots; ++k) {
        reals[k] = static_cast<float>(k + 1);
        texts[k].assign(kCell, ' ');
    }
}

// Columns count from 1 and the index is not checked here, so `column` must lie between 1 and
// kResultSlots. The same holds for Text and for the last column that the group setters reach.
void RowCells::Real(std::int32_t column, float value) { reals[static_cast<std::size_t>(column - 1)] = value; }

void RowCells::Text(std::int32_t column, std::string_view text) {
    std::string& cell = texts[static_cast<std::size_t>(column - 1)];
    cell.assign(text.substr(0, std::min(text.size(), kCell)));
    cell.resize(kCell, ' ');
}

void RowCells::Reals(std::int32_t first, std::span<const float> values) {
    for (const float value : values) Real(first++, value);
}

void RowCells::Texts(std::int32_t first, std::span<const std::string> texts) {
    for (const std::string& text : texts) Text(first++, text);
}

void RowCells::Point(std::int32_t first, const std::array<double, 3>& xyz) {
    for (const double x : xyz) Real(first++, static_cast<float>(x));
}

void RowCells::SeaNames(std::int32_t first, const Sea& sea) {
    Text(first, sea.statistics);
    Text(first + 1, sea.spectrum);
    Text(first + 2, sea.spreading);
}

// The type in the set decides which of the two values of a column is printed. A number given to a
// column of type 'C' therefore does not appear; the blanks or the text in its text cell do.
void RowCells::Put(std::int32_t table, const ColumnSet& set, std::int32_t& st) const {
    for (std::int32_t k = 1; k <= set.columnCount && k <= kResultSlots; ++k) {
        const std::size_t i = static_cast<std::size_t>(k - 1);
        const auto& place = set.places[i];
        if (place[0] == 0 || place[0] > set.lines) continue;
        if (set.types[i] == 'C')
            support::PTPUTT(table, place[0], place[1], texts[i], st);
        else
            support::PTPUTR(table, place[0], place[1], reals[i], st);
    }
}

void PutFixed(std::int32_t table, const ColumnSet& set, std::int32_t line, std::int32_t sequence, std::string_view text,
              std::int32_t& st) {
    if (line <= set.lines) support::PTPUTT(table, line, sequence, text, st);
}

// The stop is asked for twice: after the line break, when the record is then not written, and
// again after writing it.
bool EndRow(std::int32_t table, std::int32_t& st) {
    support::PTLINE(table, 1, 1, st);
    if (support::PTSTOP()) return true;
    support::PTWREC(table, st);
    return support::PTSTOP();
}

// The sequence is raised before use, so a row that starts at 0 fills position 1 first and the
// order of the calls is the order of the columns. End does not set it back, so the next row has to
// start from 0 again.
void WideRow::Text(std::string_view text) { support::PTPUTT(table, 1, ++sequence, text, st); }

void WideRow::Real(float value) { support::PTPUTR(table, 1, ++sequence, value, st); }

void WideRow::Texts(std::span<const std::string> texts) {
    for (const std::string& text : texts) Text(text);
}

void WideRow::Reals(std::span<const float> values) {
    for (const float value : values) Real(value);
}

void WideRow::Point(const std::array<double, 3>& xyz) {
    for (const double x : xyz) Real(static_cast<float>(x));
}

// Places ten cells with the worst sea state and four without it, so whatever follows stands six
// positions further on. The column definitions of the wide page have to agree with this count and
// order.
void WideRow::Usage(bool wss, std::string_view seaNumber, std::string_view status, float usage, const RowValues& v) {
    if (wss) {
        Text(seaNumber);
        Text(v.sea.angle);
        Text(v.sea.height);
        Text(v.sea.period);
    } else {
        Text(status);
    }
    Real(usage);
    Real(v.life);
    Real(v.cycles);
    if (wss) {
        Text(v.sea.statistics);
        Text(v.sea.spectrum);
        Text(v.sea.spreading);
    }
}

bool WideRow::End() {
    support::PTWREC(table, st);
    return support::PTSTOP();
}

void CountLine(std::int32_t table, std::string_view label, std::int32_t n, std::int32_t& st) {
    TableLine(table, std::string(label) + IntegerText(n, 6), st);
}

void ClosingLine(std::int32_t table, const RowRequest& r, const ColumnSet& set, std::int32_t& st) {
    // The set's own width counts only on the wide page, held between 1 and 1024: a width of 0
    // still gives one asterisk, and 1500 gives 1024.
    const std::int32_t width = r.portrait ? 79 : (r.wide ? std::clamp(set.separatorWidth, 1, 1024) : 131);
    support::PTTEXT(table, std::string(static_cast<std::size_t>(width), '*'), st);
}

}  // namespace kalbro::application::prints
