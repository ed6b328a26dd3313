// The row writer of the element and hotspot result tables: what both prints do alike around
// their own columns. The request read against the page orientation, the answers to empty tables,
// the print order of the USE records, the run lines above the table, the values every row prints
// (fatigue life, cycles, SN curve, K-factors, thickness correction, Weibull parameters, worst sea
// state), the thickness of a shell, and the placing of a row's cells where the column set puts
// them. Each print keeps its own column order.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "application/prints/print_records.h"
#include "application/prints/result_prints.h"
#include "application/prints/result_row_texts.h"

namespace kalbro::fatigue {
struct ElementNumberIndex;
}

namespace kalbro::application::prints {

// The fields of a USE record that both prints read.
struct UseRowFields {
    FieldRef run, fcp, mem, pos, key, rea, wbu, scf, cyc, ssu, ssc, ssm, ssi, thc, snc, srf;
};
// Resolved once in the current directory.
const UseRowFields& UseRow();

// The page orientation ("PRINT ORIENT": 2 Portrait, 3 wide, else Landscape) and the request's
// format and priority.
struct RowRequest {
    bool portrait = false, wide = false, landscape = true;
    bool full = false;     // format "FULL"
    std::string priority;  // its first three characters: "MWL", "WSS" or "FEL"
    bool wss = false;      // the worst sea state's usage factors
};
RowRequest DecodeRowRequest(const ResultPrintRequest& request);

// A line of the table, blank-padded to 79 characters.
void TableLine(std::int32_t table, std::string_view line, std::int32_t& st);

// A line of the table after a line break: the answers that end a print without rows.
void AnswerLine(std::int32_t table, std::string_view line, std::int32_t& st);

// The answer to a USE table without records ("The USE table contains no records"), or to an
// empty table of the printed objects (`objects` its key field): `objectAnswer`, also as a
// message when `objectMessage`. True when one of the tables was empty.
bool AnswerEmptyTables(std::int32_t table, const FieldRef& objects, std::string_view objectAnswer, bool objectMessage,
                       std::int32_t& st);

// The USE records in print order: priority "FEL" sorts the key index and takes the records in
// creation order; else the highest key first (the worst sea state's index for "WSS").
std::vector<std::int32_t> PrintOrder(const UseRowFields& f, const RowRequest& r);

// The run lines above the table: the status on failure (`failWord` "*FAIL" or "*FAIL*") and the
// design fatigue life; when every wave direction of the run has the same statistics, the
// calculation method and, for spectral moments, the wave spectra; then a blank line and the
// table head. Each label blank-padded to `labelWidth` before ": ".
void RunLines(std::int32_t table, const ResultPrintRequest& request, std::size_t labelWidth, std::string_view failWord,
              std::int32_t& st);

// The settings every row reads: the default SN curve, the shell K-factors and the Weibull option.
struct RowSettings {
    std::string defaultCurve;
    std::array<float, 24> shellScf{};
    bool weibull = false;
};
RowSettings ReadRowSettings();

// What a row prints of its USE record besides the usage factor.
struct RowValues {
    float life = 0.0f, cycles = 0.0f;
    std::string curve;               // USE.SNC, or the default SN curve (16)
    std::array<std::string, 3> scf;  // K-factors; the shell's default ones when none is stored
    std::string correction;          // thickness correction of the check point
    std::array<float, 3> weibull{};  // Weibull parameters
    Sea sea;                         // the worst sea state ("WSS" only)
};
RowValues ReadRowValues(const UseRowFields& f, std::int32_t record, float usage, const ResultPrintRequest& request,
                        const RowRequest& r, const RowSettings& s);

// The fields of a USE record that a row prints, read in four calls of the database (its
// integers, reals, texts and real arrays) instead of one call a field. A field not known in
// the directory reads as 0 or blanks, as GetInt, GetReal, GetText and GetReals read it.
struct UseRecord {
    std::int32_t run = 0, pos = 0, surface = 0, seaState = 0;
    float rea = 0.0f, ssu = 0.0f;
    float cycles = 0.0f;  // USE.SSC for the worst sea state ("WSS"), else USE.CYC
    std::array<char, 15> kind{};
    std::array<char, 8> member{};
    std::array<char, 16> curve{};
    bool curveKnown = false;  // the directory has USE.SNC
    std::array<float, 3> scf{}, weibull{};
    std::array<float, 10> thc{};
    std::int32_t scfCount = 0, weibullCount = 0, thcCount = 0;
    std::string_view Kind() const { return {kind.data(), kind.size()}; }
    std::string_view Member() const { return {member.data(), member.size()}; }
};
void ReadUseRecord(const UseRowFields& f, std::int32_t record, bool wss, UseRecord& use);
// ReadRowValues of a USE record already read, into `v` (its texts keep their room from row to
// row).
void FillRowValues(const UseRecord& use, float usage, const ResultPrintRequest& request, const RowRequest& r,
                   const RowSettings& s, RowValues& v);

// The average thickness of the shell whose number is the digits of `memberName`, cut after its
// last significant digit (at most 11 characters); none when the element is not found.
std::optional<std::string> ThicknessText(fatigue::ElementNumberIndex& index, std::string_view memberName);

// The integer left-justified in `width` characters.
std::string IntegerText(std::int32_t n, std::int32_t width);

// The optional columns of a Landscape or Portrait row by column number (from 1), put where the
// column set places them; a column left unset holds its number or blanks.
struct RowCells {
    RowCells();
    // Every column back to its number or blanks, for the next row.
    void Clear();
    void Real(std::int32_t column, float value);
    void Text(std::int32_t column, std::string_view text);
    // Consecutive columns from `first`.
    void Reals(std::int32_t first, std::span<const float> values);
    void Texts(std::int32_t first, std::span<const std::string> texts);
    void Point(std::int32_t first, const std::array<double, 3>& xyz);
    // The names of the sea's wave statistics, spectrum and spreading function.
    void SeaNames(std::int32_t first, const Sea& sea);
    void Put(std::int32_t table, const ColumnSet& set, std::int32_t& st) const;
    std::array<float, kResultSlots> reals{};
    std::array<std::string, kResultSlots> texts;
};
// A text of the fixed block, where the set has that line.
void PutFixed(std::int32_t table, const ColumnSet& set, std::int32_t line, std::int32_t sequence, std::string_view text,
              std::int32_t& st);
// Ends a Landscape or Portrait row (a line break, then the record); true when the user stopped.
bool EndRow(std::int32_t table, std::int32_t& st);

// The cells of a wide row, one line in sequence.
struct WideRow {
    std::int32_t table = 0;
    std::int32_t& st;
    std::int32_t sequence = 0;
    void Text(std::string_view text);
    void Real(float value);
    void Texts(std::span<const std::string> texts);
    void Reals(std::span<const float> values);
    void Point(const std::array<double, 3>& xyz);
    // The usage block: with the worst sea state (`wss`) its number, direction, wave height and
    // period, the usage factor, fatigue life and cycles, then the sea's names; else the status,
    // the usage factor, the fatigue life and the cycles.
    void Usage(bool wss, std::string_view seaNumber, std::string_view status, float usage, const RowValues& v);
    // Writes the record; true when the user stopped.
    bool End();
};

// A count line below the table: the label and the number left-justified in 6 characters.
void CountLine(std::int32_t table, std::string_view label, std::int32_t n, std::int32_t& st);
// The closing line of asterisks, as wide as the table line of the page.
void ClosingLine(std::int32_t table, const RowRequest& r, const ColumnSet& set, std::int32_t& st);

}  // namespace kalbro::application::prints
