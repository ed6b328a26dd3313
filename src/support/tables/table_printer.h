// Table printer (module "TABLOX").
//
// Prints named tables with titles, column headings, a nomenclature and records
// of one to eight lines to a list file, to the screen or to a semicolon-
// separated file.  Every routine returns a table print status in its last
// argument (0 = success); PTPFTX gives the fixed text of a status.  The table
// printer never issues messages itself.
//
// Order of use: PTINIT, PTPRID, PTDDEV (devices), PTADEV, PTBEGN; per table
// PTDEFT, PTTITL..., PTBREC, [PTRECL, PTLMOD], per field PTDEFF + PTFWID
// [+ PTFREL], PTEREC, PTENDT; then PTOPEN, the put routines and PTWREC per
// record, ending the loop when PTSTOP() is true; PTNOMN; PTCDEV.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kalbro::support {

// Device types.
inline constexpr std::int32_t kPrintDeviceFile = 0;
inline constexpr std::int32_t kPrintDeviceScreen = 1;
inline constexpr std::int32_t kPrintDeviceCsv = 2;

// ---- Set-up, devices and table definitions -------------------------------
void PTINIT(std::int32_t dump_unit, std::int32_t& status);
void PTPRID(std::string_view system_name, std::string_view program_name, std::string_view purpose,
            std::string_view version, std::string_view item5, std::string_view item6, std::string_view date,
            std::int32_t extra_count, std::span<const std::string_view> extra_lines, std::int32_t& status);
void PTDDEV(std::string_view name, std::int32_t unit, std::int32_t type, std::int32_t& device, std::int32_t& status);
void PTADEV(std::string_view name, std::int32_t& device, std::int32_t& status);
void PTSDEV(std::int32_t device, std::int32_t page_length, std::int32_t line_length, std::int32_t& status);
void PTFDEV(std::string_view device_name, std::string_view directory, std::string_view file_name, std::int32_t& status);
void PTCDEV(std::int32_t option, std::int32_t device, std::int32_t& status);
// The number of the named device, the folder and file name it was given (trimmed; empty before
// PTFDEV) and whether its file is open (state 1); status 89 when no device has that name.
void PTQDEV(std::string_view device_name, std::int32_t& device, std::string& directory, std::string& file,
            std::int32_t& state, std::int32_t& status);
void PTBEGN();
void PTDEFT(std::string_view name, std::int32_t kind, std::int32_t& table, std::int32_t& exists, std::int32_t& status);
void PTDELT(std::string_view name, std::int32_t& status);
void PTTITL(std::int32_t table, std::string_view text, std::int32_t& status);
void PTBREC(std::int32_t table, std::int32_t& status);
void PTRECL(std::int32_t table, std::int32_t line_count, std::int32_t& status);
// Wrap mode of a record line: 1 left (folded lines stay), 2 right (moved right).
void PTLMOD(std::int32_t table, std::int32_t line, std::int32_t mode, std::int32_t& status);
// Field type text: "I", "F", "E", "A", "DF" or "DE".
void PTDEFF(std::int32_t table, std::int32_t line, std::int32_t sequence, std::string_view name,
            std::string_view explanation, std::string_view type, std::int32_t& status);
void PTFWID(std::int32_t table, std::int32_t line, std::int32_t sequence, std::int32_t width, std::int32_t decimals,
            std::int32_t& status);
void PTFREL(std::int32_t table, std::int32_t line, std::int32_t sequence, std::int32_t relation,
            std::int32_t reference_line, std::int32_t reference_sequence, std::int32_t& status);
void PTSOPT(std::int32_t table, std::int32_t value, std::int32_t& status);
// The opening-mode word, read by the next activation: 0 and 1 stay as set; 2 opens the next
// table with mode 0 and then becomes 1; 3 opens it with mode 1 and then becomes 0. A table
// keeps the mode it was opened with as its second output option.
void PTSOMD(std::int32_t mode);
std::int32_t PTGOMD();
// Output option 1..3 of a defined table (-1 until set); -1 and status 15 when the table is not
// defined or the option is not one of the three.
std::int32_t PTGOPT(std::int32_t table, std::int32_t option, std::int32_t& status);
void PTEREC(std::int32_t table, std::int32_t& status);
void PTENDT(std::int32_t table, std::int32_t& status);
// Attribute (1..23) of a field slot, or of the table's predefined field of the
// field's type when the field's own is 0.  A slot out of range ends the program.
std::int32_t PTGFPR(std::int32_t table, std::int32_t field_slot, std::int32_t attribute);

// ---- Activation and output ------------------------------------------------
void PTOPEN(std::string_view name, std::int32_t& table, std::int32_t& status);
void PTPUTT(std::int32_t table, std::int32_t line, std::int32_t sequence, std::string_view text, std::int32_t& status);
void PTPUTR(std::int32_t table, std::int32_t line, std::int32_t sequence, float value, std::int32_t& status);
void PTPUTI(std::int32_t table, std::int32_t line, std::int32_t sequence, std::int32_t value, std::int32_t& status);
// Adjustment 1 cuts the text to the field's column, 2 lets it run on to the end
// of the output line; any other value is replaced by 1 in the caller's argument.
void PTPUTA(std::int32_t table, std::int32_t line, std::int32_t sequence, std::string_view text,
            std::int32_t& adjustment, std::int32_t& status);
void PTWREC(std::int32_t table, std::int32_t& status);
void PTTEXT(std::int32_t table, std::string_view text, std::int32_t& status);
// Makes sure `lines` lines still fit on the page (0 starts a new page); option
// 0: no column heading on a new page, 1 (or more): column heading.
void PTLINE(std::int32_t table, std::int32_t lines, std::int32_t option, std::int32_t& status);
void PTHEAD(std::int32_t table, std::int32_t& option, std::int32_t& status);
void PTNOMN(std::int32_t table, std::int32_t& status);
// True when the user stopped the print at a page end; clears "stop pending".
bool PTSTOP();
void PTSEND(std::int32_t& status);
void PTDUNI(std::string_view device_name, std::int32_t& unit, std::int32_t& status);
// Internal steps shared by the output routines (page control and one line).
void PTPAGE(std::int32_t device, std::int32_t lines, std::int32_t option, std::int32_t& status);
void PTWRIT(std::int32_t device, std::string_view text, std::int32_t& status);

// ---- Statuses, wrapped texts and dump -------------------------------------
// Fixed text of a table print status, cut or blank-padded to text's length.
void PTPFTX(std::int32_t status, std::span<char> text);
// The fixed texts of the statuses -9..-1 and 1..126, in that order (for self-checks).
std::span<const std::string_view> table_print_status_texts();
// Writes text wrapped into lines of the active table's device, with an optional
// label before the first line.  Markup ".BR." ends a line, ".SP." ends it and
// adds a blank line.
void PTWTXT(std::int32_t table, std::string_view label, std::string_view text, std::int32_t& indent,
            std::int32_t text_column, std::int32_t option, std::int32_t& status);
// Writes the table-printer state to "PTDUMP.DMP" on the dump unit of PTINIT.
void PTDUMP();

// Banner routine of the table printer ("TABLOX").
void TABLOX(std::span<char> name, std::span<char> subtitle, std::span<char> version, std::span<char> update,
            std::span<char> remarks, std::span<char> date);

}  // namespace kalbro::support
