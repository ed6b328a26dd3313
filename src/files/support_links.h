// The few support-library services the file layer uses, in one place:
// the unit writer of the print unit, the temporary-file prefix, the memory
// size setting of the extended buffer area, error texts, the rename of a
// sequential file, the screen line and the message-buffer warning.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kalbro::files {

// Writes one record on a numbered unit (the print unit IW of the system).
void write_unit_line(std::int64_t unit, std::string_view line);
// Prefix for temporary-file names (directory part included).
std::string temp_file_prefix();
// Memory-size setting of the start-up configuration in bytes, 0 when unset.
std::int64_t memory_size_setting(std::string_view name);
// Platform text of an error number, at most `limit` characters.
std::string errno_text(int error_number, std::size_t limit);
// Run-time I/O text of a unit I/O status, at most `limit` characters.
std::string io_status_text(std::int64_t status, std::size_t limit);
// Rename replacing the target: 0 done, 1 old file missing, -1 failure.
int rename_file(std::string_view old_name, std::string_view new_name);
// Shows a line to the user (the screen-and-print line writer).
void show_line(std::string_view line);
// Puts the text into the message buffer and issues it as a warning.
void issue_warning(std::string_view text);

}  // namespace kalbro::files
