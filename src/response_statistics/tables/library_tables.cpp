// Layouts and definition of the response-statistics library tables.
#include "response_statistics/tables/library_tables.h"

#include <array>

#include "database/model_database.h"

namespace kalbro::response_statistics {

using database::JCAFF;
using database::JCARD;
using database::JCKEY;
using database::JCVAF;
using database::JIARD;
using database::JIARF;
using database::JIARV;
using database::JIVAR;
using database::JNONE;
using database::JRARD;
using database::JRARF;
using database::JRARV;
using database::JRVAR;
using environment::FieldSchema;
using environment::TableSchema;

namespace {

// Short form for the rows below, put where a field has no fixed count (third value) or no
// character length (fourth value).
constexpr std::int32_t N = JNONE;

// The key has 16 characters, where the other named tables here have 8. PNM and PAR both have 31
// places, a name for each parameter, so their sizes must change together.
constexpr std::array kBOD = {
    FieldSchema{"BOD.NAM", JCKEY, N, 16, "Body characteristics name (JCKEY)"},
    FieldSchema{"BOD.TXT", JCVAF, N, 72, "Body characteristics text (JCVAF)"},
    FieldSchema{"BOD.DAT", JCAFF, 10, 72, "Date records (JCAFF)"},
    FieldSchema{"BOD.TEX", JCAFF, 10, 72, "Text records (JCAFF)"},
    FieldSchema{"BOD.PNM", JCAFF, 31, 72, "Names of parameters (JCAFF)"},
    FieldSchema{"BOD.PAR", JRARF, 31, N, "Body characteristics parameters (JRARF)"},
};

// The control record holds the axes, directions and forward speeds, and LTC.LTD lists the
// addresses of the LTD records with the curves. The arrays are dynamic, so the layout sets no
// limit on the number of directions or speeds.
constexpr std::array kLTC = {
    FieldSchema{"LTC.NAM", JCKEY, N, 8, "Long Term Response name (JCKEY)"},
    FieldSchema{"LTC.TXT", JCAFF, 3, 72, "Long Term Response text (JCAFF)"},
    FieldSchema{"LTC.TYP", JCVAF, N, 16, "Long Term Response type (JCVAF)"},
    FieldSchema{"LTC.DIR", JRARD, N, N, "Long Term Response wave directions (JRARD)"},
    FieldSchema{"LTC.FWS", JRARD, N, N, "Long Term Response forward speeds (JRARD)"},
    FieldSchema{"LTC.LTD", JIARD, N, N, "Long Term Response data record addresses (JIARD)"},
};

// There is no key field: a record is reached through its address in LTC.LTD, and losing that
// address loses the way to the data.
constexpr std::array kLTD = {
    FieldSchema{"LTD.PAR", JRARD, N, N, "Long Term Response parameters (JRARD)"},
    FieldSchema{"LTD.QJF", JRARD, N, N, "Long Term Response probabilities (JRARD)"},
    FieldSchema{"LTD.XDM", JRARD, N, N, "Long Term Response values (JRARD)"},
};

// MAC.FRQ serves as the axis for frequencies or for wave directions, and no field is described as
// telling which, so a reader must settle that before using the values.
constexpr std::array kMAC = {
    FieldSchema{"MAC.NAM", JCKEY, N, 8, "Global matrix name (JCKEY)"},
    FieldSchema{"MAC.TXT", JCAFF, 2, 72, "Global matrix text (JCAFF)"},
    FieldSchema{"MAC.PAR", JRARF, 8, N, "Global matrix parameters (JRARF)"},
    FieldSchema{"MAC.FRQ", JRARD, N, N, "Frequencies or wave directions (JRARD)"},
    FieldSchema{"MAC.MAD", JIARD, N, N, "Global matrix data record addresses (JIARD)"},
};

// MAD.MAT is a flat run of values, and the two integers of MAD.DIM give it its shape: dimensions 6
// and 6 go with 36 values. Both must be written consistently.
constexpr std::array kMAD = {
    FieldSchema{"MAD.DIM", JIARF, 2, N, "Global matrices dimension (JIARF)"},
    FieldSchema{"MAD.MAT", JRARD, N, N, "Global matrix values (JRARD)"},
};

// A point is complete in this one record, with its three coordinates in a fixed array, so it needs
// no data table and no address list.
constexpr std::array kSPP = {
    FieldSchema{"SPP.NAM", JCKEY, N, 8, "Specific point name (JCKEY)"},
    FieldSchema{"SPP.TXT", JCVAF, N, 72, "Specific point text (JCVAF)"},
    FieldSchema{"SPP.PAR", JRARF, 3, N, "Specific point coordinates (JRARF)"},
};

// The same layout as SPP but a table of its own, so the two kinds of point have separate keys and
// one name can stand in both.
constexpr std::array kRMP = {
    FieldSchema{"RMP.NAM", JCKEY, N, 8, "Specific point name (JCKEY)"},
    FieldSchema{"RMP.TXT", JCVAF, N, 72, "Specific point text (JCVAF)"},
    FieldSchema{"RMP.PAR", JRARF, 3, N, "Relative motion point coordinates (JRARF)"},
};

// Control data are held as one integer and one real array. The layout does not say what each
// position means, so code that writes and code that reads them must agree on the order.
constexpr std::array kTIC = {
    FieldSchema{"TIC.NAM", JCKEY, N, 8, "Specific point name (JCKEY)"},
    FieldSchema{"TIC.IAR", JIARV, N, N, "Time domain control integer data (JIARV)"},
    FieldSchema{"TIC.RAR", JRARV, N, N, "Time domain control real data (JRARV)"},
};

// Besides the two axes the record holds two single values, the complex flag and the water depth,
// which apply to the function as a whole. TRC.TFD lists the addresses of its TRD records.
constexpr std::array kTRC = {
    FieldSchema{"TRC.NAM", JCKEY, N, 8, "Transfer function name (JCKEY)"},
    FieldSchema{"TRC.TXT", JCAFF, 3, 72, "Transfer function text (JCAFF)"},
    FieldSchema{"TRC.TYP", JCVAF, N, 16, "Transfer function type (JCVAF)"},
    FieldSchema{"TRC.CPX", JIVAR, N, N, "Transfer function complex flag (JIVAR)"},
    FieldSchema{"TRC.DEP", JRVAR, N, N, "Transfer function water depth (JRVAR)"},
    FieldSchema{"TRC.DIR", JRARD, N, N, "Transfer function wave directions (JRARD)"},
    FieldSchema{"TRC.FWS", JRARD, N, N, "Transfer function forward speeds (JRARD)"},
    FieldSchema{"TRC.TFD", JIARD, N, N, "Transfer function data record addresses (JIARD)"},
};

// Three parallel arrays: entry i of REA and IMA belongs to frequency i of FRQ. The complex flag is
// not repeated here but stands in the control record, TRC.CPX.
constexpr std::array kTRD = {
    FieldSchema{"TRD.FRQ", JRARD, N, N, "Transfer function frequency (JRARD)"},
    FieldSchema{"TRD.REA", JRARD, N, N, "Transfer function real values (JRARD)"},
    FieldSchema{"TRD.IMA", JRARD, N, N, "Transfer function imaginary values (JRARD)"},
};

// Follows TRC, with the single direction array split into DI1 and DI2 because a second-order
// response comes from pairs of waves. The address field is called TFD as in TRC, but the records
// it lists are those of 2TD.
constexpr std::array k2TC = {
    FieldSchema{"2TC.NAM", JCKEY, N, 8, "Second order transfer function name (JCKEY)"},
    FieldSchema{"2TC.TXT", JCAFF, 3, 72, "Second order transfer function text (JCAFF)"},
    FieldSchema{"2TC.TYP", JCVAF, N, 16, "Second order transfer function type (JCVAF)"},
    FieldSchema{"2TC.CPX", JIVAR, N, N, "Second order transfer function complex flag (JIVAR)"},
    FieldSchema{"2TC.DEP", JRVAR, N, N, "Second order transfer function water depth (JRVAR)"},
    FieldSchema{"2TC.DI1", JRARD, N, N, "Second order transfer function wave dir. 1 (JRARD)"},
    FieldSchema{"2TC.DI2", JRARD, N, N, "Second order transfer function wave dir. 2 (JRARD)"},
    FieldSchema{"2TC.FWS", JRARD, N, N, "Second order transfer function forward speeds (JRARD)"},
    FieldSchema{"2TC.TFD", JIARD, N, N, "Second order transfer function data rec. addr. (JIARD)"},
};

// Two frequency arrays, one for each wave of the pair, stand beside the real and imaginary values.
// The k in the constant's name is needed, since a C++ name cannot begin with a digit.
constexpr std::array k2TD = {
    FieldSchema{"2TD.FR1", JRARD, N, N, "Second order transfer function frequency 1 (JRARD)"},
    FieldSchema{"2TD.FR2", JRARD, N, N, "Second order transfer function frequency 2 (JRARD)"},
    FieldSchema{"2TD.REA", JRARD, N, N, "Second order transfer function real values (JRARD)"},
    FieldSchema{"2TD.IMA", JRARD, N, N, "Second order transfer function imag. values (JRARD)"},
};

// Two groups of arrays share this record: DIR and SCA go by wave direction, while RVA and RMS pair
// each response variable with its allowable level. Entries within a group must keep the same
// order.
constexpr std::array kWAC = {
    FieldSchema{"WAC.NAM", JCKEY, N, 8, "Workability Analysis name (JCKEY)"},
    FieldSchema{"WAC.TXT", JCVAF, N, 72, "Workability Analysis text (JCVAF)"},
    FieldSchema{"WAC.DIR", JRARD, N, N, "Wave directions used (JRARD)"},
    FieldSchema{"WAC.SCA", JCARD, N, N, "Scatter diagrams assign to each directions (JCARD)"},
    FieldSchema{"WAC.OCC", JRARD, N, N, "Total nubmer of occrurencies"},
    FieldSchema{"WAC.RVA", JCARD, N, N, "Workability Analysis response variables (JCARD)"},
    FieldSchema{"WAC.RMS", JRARD, N, N, "Workability Analysis allowable level (JRARD)"},
    FieldSchema{"WAC.WAD", JIARD, N, N, "Workability Analysis data record addresses (JIARD)"},
};

// Holds bare values with no axis or dimension beside them, so what a value stands for has to be
// worked out from the WAC record that lists its address.
constexpr std::array kWAD = {
    FieldSchema{"WAD.WAM", JRARD, N, N, "Workability Analysis values (JRARD)"},
};

// SCA, PRO and SDM run parallel to DIR: scatter diagram, probability and damage number i belong to
// direction i. Adding or dropping a direction therefore means changing all four.
constexpr std::array kFAC = {
    FieldSchema{"FAC.NAM", JCKEY, N, 8, "Long term fatigue name (JCKEY)"},
    FieldSchema{"FAC.TXT", JCVAF, N, 72, "Long term fatigue text (JCVAF)"},
    FieldSchema{"FAC.SNC", JCVAF, N, 16, "SN curve used in long term fatigue (JCVAF)"},
    // A dynamic real array, although its description calls it a single real.
    FieldSchema{"FAC.TDM", JRARD, N, N, "Long term fatigue total damage (JRVAR)"},
    FieldSchema{"FAC.DIR", JRARD, N, N, "Wave directions used (JRARD)"},
    FieldSchema{"FAC.FWS", JRARD, N, N, "Forwards speeds used (JRARD)"},
    FieldSchema{"FAC.SCA", JCARD, N, N, "Scatter diagrams assign to each directions (JCARD)"},
    FieldSchema{"FAC.PRO", JRARD, N, N, "Wave direction probability (JRARD)"},
    FieldSchema{"FAC.SDM", JRARD, N, N, "Damage for each wave direction (JRARD)"},
    FieldSchema{"FAC.FAD", JIARD, N, N, "Long term fatigue data record addresses (JIARD)"},
};

// HSV and TZV are the axes of a scatter diagram, and OCC and PDM hold one value for each cell: 10
// heights and 8 periods make 80 cells. The layout does not record which axis runs first.
constexpr std::array kFAD = {
    FieldSchema{"FAD.HSV", JRARD, N, N, "Significant wave height values (JRARD)"},
    FieldSchema{"FAD.TZV", JRARD, N, N, "Zero up-crossing period values (JRARD)"},
    FieldSchema{"FAD.OCC", JRARD, N, N, "Number of occurences in each cell (JRARD)"},
    FieldSchema{"FAD.PDM", JRARD, N, N, "Long term partial fatigue damage (JRARD)"},
};

// The curve's two arrays stand in the keyed record itself, so unlike the transfer functions it is
// found by name, without an address list.
constexpr std::array kSPD = {
    FieldSchema{"SPD.NAM", JCKEY, N, 8, "Speed-reduction curve name (JCKEY)"},
    FieldSchema{"SPD.TXT", JCAFF, 3, 72, "Speed-reduction curve text (JCAFF)"},
    FieldSchema{"SPD.HS", JRARD, N, N, "speed-reduction curve frequency (JRARD)"},
    FieldSchema{"SPD.FRO", JRARD, N, N, "speed-reduction curve real values (JRARD)"},
};

// Neither this record nor SPD has an address field, so nothing in the layouts ties a set of
// directions to its curves except the names used as keys.
constexpr std::array kSPC = {
    FieldSchema{"SPC.NAM", JCKEY, N, 8, "speed-reduction curve name (JCKEY)"},
    FieldSchema{"SPC.DIR", JRARD, N, N, "speed-reduction curve wave directions (JRARD)"},
};

// Directional wave spectra: a control record per spectrum with one data record per direction.
constexpr std::array kDWC = {
    FieldSchema{"DWC.NAM", JCKEY, N, 8, "Directional wave spectrum name (JCKEY)"},
    FieldSchema{"DWC.TYP", JCVAF, N, 16, "Directional wave spectrum type (JCVAF)"},
    FieldSchema{"DWC.TXT", JCAFF, 3, 72, "Directional wave spectrum text (JCAFF)"},
    FieldSchema{"DWC.SCL", JIARF, 2, N, "Directional wave spectrum scale codes (JIARF)"},
    FieldSchema{"DWC.PAR", JRARV, N, N, "Directional wave spectrum parameters (JRARV)"},
    FieldSchema{"DWC.DIR", JRARD, N, N, "Directional wave spectrum wave directions (JRARD)"},
    FieldSchema{"DWC.WFD", JIARD, N, N, "Directional wave spectrum data record addresses (JIARD)"},
};

// One record covers one direction, and density i belongs to frequency i, so both arrays need the
// same length. DWC.WFD holds the addresses.
constexpr std::array kDWF = {
    FieldSchema{"DWF.FRQ", JRARD, N, N, "Directional wave spectrum frequencies (JRARD)"},
    FieldSchema{"DWF.DNS", JRARD, N, N, "Directional wave spectrum densities (JRARD)"},
};

// Kept apart from kTables so that LibraryTableSchemas returns the library's own tables without
// these two.
constexpr std::array kDirectional = {
    TableSchema{"DWC", "Directional wave spectrum table name is DWC", kDWC},
    TableSchema{"DWF", "Directional wave spectrum data table name is DWF", kDWF},
};

// The order here is the order of definition. A new layout above has no effect until it is listed
// here, and the list takes its length from its rows. Each row refers to its field array without
// copying it, which works because those arrays are constants with static storage.
constexpr std::array kTables = {
    TableSchema{"BOD", "Body characteristics table name is BOD", kBOD},
    TableSchema{"LTC", "Long Term Response table name is LTC", kLTC},
    TableSchema{"LTD", "Long Term response Data table name is LTD", kLTD},
    TableSchema{"MAC", "Global matrix control data table name is MAC", kMAC},
    TableSchema{"MAD", "Global matrices data table name is MAD", kMAD},
    TableSchema{"SPP", "Specific point table name is SPP", kSPP},
    TableSchema{"RMP", "Specific point table name is RMP", kRMP},
    TableSchema{"TIC", "Time domain control data table name is TIC", kTIC},
    TableSchema{"TRC", "Transfer function table name is TRC", kTRC},
    TableSchema{"TRD", "Transfer function data table name is TRD", kTRD},
    TableSchema{"2TC", "Second order transfer function table name is 2TC", k2TC},
    TableSchema{"2TD", "Second order transfer function data table name is 2TD", k2TD},
    TableSchema{"WAC", "Workability Analysis table name is WAC", kWAC},
    TableSchema{"WAD", "Workability Analysis Data table name is WAD", kWAD},
    TableSchema{"FAC", "Long term fatigue table name is FAC", kFAC},
    TableSchema{"FAD", "Long term fatigue data table name is FAD", kFAD},
    TableSchema{"SPD", "speed-reduction curve data table name is SPD", kSPD},
    TableSchema{"SPC", "speed-reduction curve table name is SPC", kSPC},
};

}  // namespace

std::span<const TableSchema> LibraryTableSchemas() { return kTables; }

std::span<const TableSchema> DirectionalSpectrumSchemas() { return kDirectional; }

// Takes the tables straight from the two lists, so a changed field or a new row reaches the
// database without any change here.
void RSDTAB(std::int32_t& status) {
    // The status is not tested between tables, so a refused one does not keep the later ones from
    // being defined.
    for (const TableSchema& table : kTables) {
        environment::DefineTable(table.name, table.text, table.fields, status);
    }
    for (const TableSchema& table : kDirectional) {
        environment::DefineTable(table.name, table.text, table.fields, status);
    }
    // Overwrites whatever the last DefineTable call left, so a caller cannot learn of a refusal
    // from this value.
    status = 0;
}

}  // namespace kalbro::response_statistics
