// Opening and closing numbered-unit files with a ".bak" backup of the previous version, the
// pair of current units, the texts of input/output error numbers, renames, temporary-file names,
// the batch-mode test, the abort and a small insertion sort.
//
// Texts are blank-padded fixed-length fields: read through std::string_view (trailing blanks
// are ignored where the routine trims), written through std::span<char> (blank-filled first).
// Open statuses are 0 on success or an input/output error number (see UTIOER).
//
// File open status words: "OLD", "READ" (read-only), "APPEND" (positioned at the end), "NEW"
// and "PRINT" (previous version kept as name + ".bak"), "SCRATCH", "UNKNOWN". Any other word
// opens nothing and gives status 45 (KEYWORD VALUE ERROR IN OPEN STATEMENT).
// Form words: "FORMATTED", "UNFORMATTED", "IEEE-UNFORMATTED", optionally "=" and a record
// length of up to four digits (UNFORMATTED=512).
//
// A backup never moves a file that is connected to a unit: NEW/PRINT on such a file fails with
// status 30 (OPEN FAILURE) and leaves it untouched.
#pragma once

#include <span>
#include <string_view>

namespace kalbro::support {

inline constexpr int kFullNameLength = 255;
inline constexpr int kIoErrorTextLength = 72;

// Trimmed length: position of the last character that is neither blank nor NUL.
int UTTLEN(std::string_view text);
// result = trimmed prefix + trimmed name + trimmed extension; blank parts (and a prefix whose
// trimmed text is "[]", the current directory) are skipped; cut at the result's length.
void UTFNAM(std::string_view prefix, std::string_view name, std::string_view extension, std::span<char> result);

// Opens a sequential file on the unit.
void UTOPEN(int unit, std::string_view prefix, std::string_view name, std::string_view extension,
            std::string_view status, std::string_view form, int& openStatus);
// UTOPEN with the form "FORMATTED"; "NEW" is passed as "PRINT".
void UTOPFM(int unit, std::string_view prefix, std::string_view name, std::string_view extension,
            std::string_view status, int& openStatus);
// UTOPEN with "OLD" passed as "READ".
void UTOPRD(int unit, std::string_view prefix, std::string_view name, std::string_view extension,
            std::string_view status, std::string_view form, int& openStatus);
// Opens a direct-access file; the record length is in words of 4 bytes (UNFORMATTED: bytes =
// 4 * words). "NEW" renames an existing file to ".bak" first. No message is shown.
void UTOPDA(int unit, std::string_view prefix, std::string_view name, std::string_view extension,
            std::string_view status, int recordWords, std::string_view form, int& openStatus);

// Close a sequential unit (named file kept, scratch file deleted) / a direct-access unit.
void UTCLOS(int unit, int& closeStatus);
void UTCLSU(int unit, int& closeStatus);
void UTCLSD(int unit, int& closeStatus);

// Renames a file, replacing a file of the new name: 0 done, 1 no old file, -1 failure,
// -2 a name longer than 255 characters. Never goes through a shell.
void UTRENM(std::string_view oldName, std::string_view newName, int& status);
void CuRenameFile(std::string_view oldName, std::string_view newName, int& status);

// Option 1 stores the input and output units, option 2 returns them (initially 5 and 6).
void UTUNIT(int option, int& inputUnit, int& outputUnit);

// Text of an input/output error number ("    29:FILE NOT FOUND"); an unknown number gives
// "OPERATING SYSTEM MESSAGE NO.:" with the number in columns 31-36 when the text has room.
void UTIOER(int errorNumber, std::span<char> text);
// The table of error texts, 72 characters each (for self-checks).
std::span<const std::string_view> IoErrorTable();

// Prefix for temporary-file names: $TMPDIR + "/" + user (or "TMP") + last four digits of the
// process number; built once. Predictable: a file made under it must be created exclusively.
void UTTMPN(std::span<char> text);
// Value of an environment variable, blank when unset or the name is over 255 characters.
void UTGENV(std::string_view name, std::span<char> value);
// Reads the environment: length in = room, out = characters copied (0 when unset or the name
// has 80 or more characters).
void CuGetEnv(std::string_view name, std::span<char> value, int& length);
// Process number with the sign bit cleared.
void CuProcessId(int& number);

// True (-1) when the program runs in batch mode: option RUN-MODE=BATCH, BATCH=ON,
// INTERFACE=LINE or INTER=LINE; determined on the first call, then cached.
int UTBTCH();

// The lines the page writer (print_unit.h) holds for a block are written before a unit is
// closed (UTCLOS, and a NEW or PRINT open that keeps the previous version) and before the program
// ends (UTABRT, CuExit). The page writer hands its two flush routines here before it holds its
// first line: until then no line is held and there is nothing to write.
using PrintFlushAll = void (*)();
using PrintFlushOfUnit = void (*)(int unit);
void SetPrintFlushHooks(PrintFlushAll flushAll, PrintFlushOfUnit flushUnit);

// Ends the program with the exit code: flushes and closes every unit, then exits.
[[noreturn]] void UTABRT(int exitCode);
[[noreturn]] void CuExit(int exitCode);

// Dummy callback of the environment (kind 2, text and status): sets the status to 0.
void CBKDumOK(char* text, int& status);

// Insertion sort of keys[0..count-1], ascending (flag true) or descending, stable; when
// permute is true the companion array follows the same moves. Flags: lowest bit set = true.
void UTISRT(std::span<int> keys, std::span<int> companion, int count, int ascending, int permute);

// Forgets the kept temporary name, the batch flag and resets the units to 5/6 (tests, start-up).
void FileLayerReset();

}  // namespace kalbro::support
