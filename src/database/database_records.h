// Records, key indexes, the name dictionary and dynamic array fields of the model database: the
// public routines that the rest of the program calls once a directory is open.
//
// Conventions of the kernel (model_database.h) hold: statuses are 0 or a negative DS status,
// failures are reported through the error reporter, and the fatal classes end the program.
// Record addresses (IAREC) are word number * 8 + generation (1..7); JNOADR (-1) is "no record".
// Field values are read and written through the access entries of field_access.h.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "database/field_access.h"
#include "database/model_database.h"

namespace kalbro::database {

// ---- Records -------------------------------------------------------------------------------
// Creates a record of a fixed-length table. On failure IAREC is JNOADR and the table unchanged.
void DSRECN(std::int32_t idtab, std::int32_t& iarec, std::int32_t& istat);
// Creates a record of a variable-length table with the capacities aszfld[i] of the variable
// fields aidfld[i] (each variable field of the table once).
void DSRECV(std::int32_t idtab, std::int32_t nvfld, std::span<const std::int32_t> aszfld,
            std::span<const std::int32_t> aidfld, std::int32_t& iarec, std::int32_t& istat);
// Next (JALLNX) or previous (JALLPV) record in creation order; JNOADR starts and ends the walk.
void DSADAD(std::int32_t idtab, std::int32_t jdirct, std::int32_t& iarec);
// Number of records of the table.
void DSNREC(std::int32_t idtab, std::int32_t& nrec);
// Deletes a record: its key-index entries, its chain link and its block (status 0; every
// failure is fatal).
void DSRECD(std::int32_t idtab, std::int32_t iarec, std::int32_t& istat);
// True when the address is a live record (of the table, when the table is positive).
bool DSRECQ(std::int32_t iarec, std::int32_t idtab);

// ---- Keys ----------------------------------------------------------------------------------
// Finders: the first record whose key equals KEY and its position, or JNOADR and the position
// where it would stand (n + 1 past the end, 1 in an empty table).
void DSKEYC(std::int32_t idtab, std::int32_t idfld, std::string_view key, std::int32_t& ixkey, std::int32_t& iarec);
void DSKEYI(std::int32_t idtab, std::int32_t idfld, std::int32_t key, std::int32_t& ixkey, std::int32_t& iarec);
// DSKEYI that first tries position `hint` (an earlier answer of it): the same answer, found
// without the search when the record there is still the first of the key.
void DSKEYI(std::int32_t idtab, std::int32_t idfld, std::int32_t key, std::int32_t hint, std::int32_t& ixkey,
            std::int32_t& iarec);
void DSKIA1(std::int32_t idtab, std::int32_t idfld, std::int32_t jksign, std::span<const std::int32_t> key,
            std::int32_t lkey, std::int32_t& ixkey, std::int32_t& iarec);
// The record at position IXKEY of the order JKSIGN selects (JREVER reverse, else forward).
void DSADIX(std::int32_t idtab, std::int32_t idfld, std::int32_t jksign, std::int32_t ixkey, std::int32_t& iarec);
// JSTON sorts an order and keeps it sorted; JSTOFF stops keeping it sorted.
void DSSORT(std::int32_t idtab, std::int32_t idfld, std::int32_t jksign, std::int32_t jsort);
// Record found by the name "TAB.FLD" of its key field: mode 1 integer key (ikeys[0]), mode <= 0
// character key (text), mode >= 2 integer-array key of `mode` words (order from the text:
// "FORWARD" or "REVERSE"). Status 0 found, 1 no record, 2 unknown name; result JNOADR if none.
std::int32_t DSKEYN(std::string_view name, std::int32_t mode, std::span<const std::int32_t> ikeys,
                    std::string_view text, std::int32_t& istat);
// True when the table of the character key field `keyName` holds a record of that name (blank:
// any) whose type field "XXX.TYP" begins with `type` (blank: any type).
bool DSEXIS(std::string_view keyName, std::string_view type, std::string_view name);

// ---- Name dictionary -----------------------------------------------------------------------
// Describes the dictionary table ID (ID.KEY, ID.TBL) in the current directory.
void DEDIDT(std::int32_t& istat);
// Enters every application table and every field not yet in ID; -1 when a record fails.
void DEDCID(std::int32_t& istat);
// Looks a table name or "TAB.FLD" up (first 16 characters): table, field (-1 for a table) and
// dynamic kind (0 for a table, -1 for an ordinary field). Unknown: istat -1, outputs unchanged.
void DSIDNM(std::string_view name, std::int32_t& idtab, std::int32_t& idfld, std::int32_t& kdfld, std::int32_t& istat);
// The table of a table name (or of a field's "TAB.FLD" name); 0 when the directory does not know it.
std::int32_t LookUpTable(std::string_view name);
// Field lookups by "TAB.FLD" name in the current directory. A name is known when the directory
// has it as a field of a table. LookUpField: the table and field of one name, false (both
// unchanged) when it is unknown. LookUpFields: every name is looked up, ids[i] (or *id) for
// names[i], left unchanged for an unknown name; the table of the last known name (unchanged when
// none is known). Status 0 when every name is known (and, for the spans, ids is as long as names), else -1.
struct FieldName {
    std::string_view name;
    std::int32_t* id;
};
bool LookUpField(std::string_view name, std::int32_t& table, std::int32_t& field);
std::int32_t LookUpFields(std::initializer_list<FieldName> fields, std::int32_t& table);
std::int32_t LookUpFields(std::span<const std::string_view> names, std::span<std::int32_t> ids, std::int32_t& table);
// The field of one "TAB.FLD" name, 0 when it is unknown; its table in `table` (unchanged when unknown).
std::int32_t LookUpFieldId(std::string_view name, std::int32_t& table);
// LookUpFieldId with the numbers of a known name kept per directory (refreshed whenever the
// current directory, its file or the dictionary changes): for lookups made once per record.
std::int32_t KeptFieldId(std::string_view name, std::int32_t& table);

// ---- Dynamic array fields ------------------------------------------------------------------
// Describes the chunk table VAR and resets the dynamic-kind list.
void DEDYDT(std::int32_t& istat);
// Slices of dynamic arrays: JDIR JPUT, JGET, JAPP or 5 (empty, then append). N in/out.
void DEDYIA(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld, std::int32_t ipos,
            std::int32_t& n, std::span<std::int32_t> iarr);
void DEDYAR(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld, std::int32_t ipos,
            std::int32_t& n, std::span<float> rarr);
// Character arrays: the element length is carr.length.
void DEDYAC(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld, std::int32_t ipos,
            std::int32_t& n, TextArray carr);
// Length values of a field; for a dynamic field the element count twice (0 and -1 when empty).
void DEDYLN(std::int32_t idtab, std::int32_t iarec, std::int32_t idfld, std::int32_t& nlen1, std::int32_t& nlen2,
            std::int32_t& nlen3, std::int32_t& nlen4);
// Number of elements of a dynamic field.
void DEDYNE(std::int32_t idtab, std::int32_t iarec, std::int32_t idfld, std::int32_t& count);
// Records with dynamic fields: created with empty pointers, deleted with their chunks.
void DEDYRN(std::int32_t idtab, std::int32_t& iarec, std::int32_t& istat);
void DEDYRV(std::int32_t idtab, std::int32_t nvfld, std::span<const std::int32_t> aszfld,
            std::span<const std::int32_t> aidfld, std::int32_t& iarec, std::int32_t& istat);
void DEDYRD(std::int32_t idtab, std::int32_t iarec);

// ---- Direct field positions ----------------------------------------------------------------
// First and last memory-block position of a field's value (double positions for the double
// kinds). The page is not pinned.
void DSFLDA(std::int32_t idtab, std::int32_t iarec, std::int32_t idfld, std::int64_t& first, std::int64_t& last);
// Element room, elements stored, text room, stored text length (-2 where not applicable).
void DSFLDL(std::int32_t idtab, std::int32_t iarec, std::int32_t idfld, std::int32_t& n1, std::int32_t& n2,
            std::int32_t& l1, std::int32_t& l2);

}  // namespace kalbro::database
