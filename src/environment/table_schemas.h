// Layouts of the environment and results tables of a model and the routines that define them:
// RIF, LST, RES, FUN, DWD, FWD, SNC and WST in the common directory of a new model, MAT, JNT
// and POS in each superelement directory at the transfer of a results file.
//
// Each schema routine defines its table and then its fields, one definition per field, in the
// fixed order of the layout (the order of the fields in the records and in the model file). They
// must run inside the definition phase of the current directory. Every schema routine sets its
// status to 0 and writes no message; a definition the database refuses is reported by the
// database itself.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::environment {

// One field: its full name ("TAB.FLD"), kind, fixed dimension LAFLD and text length LSFLD (JNONE
// where the kind takes none) and its description text. The dynamic kinds (JIARD, JRARD, JCARD)
// are defined through the dynamic-field entry.
struct FieldSchema {
    std::string_view name;
    std::int32_t kind;
    std::int32_t lafld;
    std::int32_t lsfld;
    std::string_view text;
};

struct TableSchema {
    std::string_view name;
    std::string_view text;
    std::span<const FieldSchema> fields;
};

// RIF, LST, RES, FUN, DWD, FWD, SNC, WST, MAT, JNT, POS in this order.
std::span<const TableSchema> ModelTableSchemas();
// The layout of the named table; nullptr for another name.
const TableSchema* FindTableSchema(std::string_view name);

// The superelement table SUP: its text and its eight fields in the order of their definition
// (the table is defined by the response-statistics tables, RSDSUP).
inline constexpr std::string_view kSuperelementTableText = "Superelement table name is SUP";
std::span<const FieldSchema> SuperelementFields();

// The earthquake direction table EQD: one record per global direction ("X", "Y", "Z") with the
// names of its damping function and spectrum ("UNDEFINE" when none) and the spectrum's scale.
// Model initiation defines it last in the common directory; a model made earlier has none.
inline constexpr std::string_view kEarthquakeTableText = "Earthquake direction table name is EQD";
std::span<const FieldSchema> EarthquakeDirectionFields();

// Value sets of WST.TYP and FUN.TYP.
std::span<const std::string_view> WaveStatisticsTypes();
std::span<const std::string_view> FunctionTypes();

// Defines one table with the initialisation mode JINIT and its fields in order: key fields with
// a key index of their own (IKTAB 0, LBLCK 1000), JNONE for every parameter a kind does not take.
void DefineTable(std::string_view name, std::string_view text, std::span<const FieldSchema> fields,
                 std::int32_t& status);

void EFSRIF(std::int32_t& status);
void EFSLST(std::int32_t& status);
void EFSRES(std::int32_t& status);
void EFSFUN(std::int32_t& status);
void EFSDWD(std::int32_t& status);
void EFSFWD(std::int32_t& status);
void EFSSNC(std::int32_t& status);
void EFSWST(std::int32_t& status);
void EFSEQD(std::int32_t& status);
void EFSMAT(std::int32_t& status);
void EFSJNT(std::int32_t& status);
void EFSPOS(std::int32_t& status);

}  // namespace kalbro::environment
