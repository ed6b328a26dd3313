// Word readers and writers of the descriptors of the current directory: the table block (29
// words), the field block (31 words) and the table state block (10 words) of a table or field
// slot, with the named word offsets of each. Only the files of src/database/ use this header.
#pragma once

#include <cstdint>

#include "database/database_kernel.h"

namespace kalbro::database {

// ---- Table block ---------------------------------------------------------------------------
inline constexpr std::int32_t kTabInitMode = 1;        // INIST: JINIT (new records zero-filled) or JNONE
inline constexpr std::int32_t kTabCode = 2;            // ICODE: JAPPL, an index table's KDFLD, 0 = free
inline constexpr std::int32_t kTabRecordLength = 3;    // bytes with the header; negative once variable
inline constexpr std::int32_t kTabFirstField = 4;      // first field of the table (0 = none)
inline constexpr std::int32_t kTabVariableFields = 5;  // number of variable-length fields
inline constexpr std::int32_t kTabKeyFields = 6;       // number of key fields
inline constexpr std::int32_t kTabFirstKey = 7;        // first key field
inline constexpr std::int32_t kTabName = 8;            // NMTAB, words 8..11
inline constexpr std::int32_t kTabText = 12;           // description, words 12..29

// ---- Field block ---------------------------------------------------------------------------
inline constexpr std::int32_t kFldKind = 1;          // KDFLD (0 = free)
inline constexpr std::int32_t kFldOffset = 2;        // offset from the record's first word, in elements
inline constexpr std::int32_t kFldPrevious = 3;      // previous field of the same table
inline constexpr std::int32_t kFldNext = 4;          // next field of the same table (0 = none)
inline constexpr std::int32_t kFldTable = 5;         // IDTBC, the table of the field
inline constexpr std::int32_t kFldArrayLength = 6;   // LAFLD, or JNONE
inline constexpr std::int32_t kFldTextLength = 7;    // LSFLD, or JNONE
inline constexpr std::int32_t kFldIndexTable = 8;    // IKTAB (key and dynamic kinds), else JNONE
inline constexpr std::int32_t kFldBlockEntries = 9;  // LBLCK (key and dynamic kinds), else JNONE
inline constexpr std::int32_t kFldName = 10;         // NMFLD, words 10..13
inline constexpr std::int32_t kFldText = 14;         // description, words 14..31

// ---- Table state block ---------------------------------------------------------------------
inline constexpr std::int32_t kStateRecords = 1;       // number of records (positions of each key index)
inline constexpr std::int32_t kStateFirst = 2;         // first record in creation order (JNOADR: none)
inline constexpr std::int32_t kStateLast = 3;          // last record in creation order (JNOADR: none)
inline constexpr std::int32_t kStateWordTotal = 4;     // words allocated to the table's records
inline constexpr std::int32_t kStateDeleted = 5;       // records deleted so far
inline constexpr std::int32_t kStateAccesses = 6;      // access count (check levels 4 and 5)
inline constexpr std::int32_t kStateSort = 7;          // an index table's sort state
inline constexpr std::int32_t kStateDepth = 8;         // an index table's tree depth (0: empty)
inline constexpr std::int32_t kStateForwardRoot = 9;   // root block of the forward order
inline constexpr std::int32_t kStateReverseRoot = 10;  // root block of the reverse order

// Word k of the table block of table t, the field block of field f, the table state block of t.
inline std::int32_t Tab(std::int32_t t, std::int32_t k) { return Word(TablePosition(t, k)); }
inline std::int32_t Fld(std::int32_t f, std::int32_t k) { return Word(FieldPosition(f, k)); }
inline std::int32_t StateWord(std::int32_t t, std::int32_t k) { return Word(TableStatePosition(t, k)); }
inline void SetTab(std::int32_t t, std::int32_t k, std::int32_t v) { SetWord(TablePosition(t, k), v); }
inline void SetFld(std::int32_t f, std::int32_t k, std::int32_t v) { SetWord(FieldPosition(f, k), v); }
inline void SetStateWord(std::int32_t t, std::int32_t k, std::int32_t v) { SetWord(TableStatePosition(t, k), v); }

}  // namespace kalbro::database
