// Shared helpers of the file-layer tests: captured print lines, a fresh
// system state, temporary folders and file bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/dhs_control.h"

namespace kalbro::files::test {

struct CapturedLine {
    I8 unit = 0;
    std::string text;
};

std::vector<CapturedLine>& captured();
// Routes the print unit into captured() and clears it.
void capture_lines();
std::vector<std::string> lines_on(I8 unit);
// True when some captured line contains `needle`.
bool has_line(std::string_view needle);
// Number of captured lines that contain `needle`.
int count_lines(std::string_view needle);
void dump_lines();  // prints the captured lines (for failing tests)

// Closes every file and gives the control block and the services their
// first state; TMPDIR points at a fresh folder of this process.
void reset_system();
// A fresh temporary folder (removed at process end).
std::string temp_dir();

// Opens the system as the toolkit does: NCDA 30, NMDF 4, MNWS 1, CD units 10
// and 11, MD units 12-15, traces silent unless `quiet` is false.
void open_toolkit_system(bool quiet = true);

std::vector<unsigned char> file_bytes(const std::string& path);
void write_bytes(const std::string& path, const std::vector<unsigned char>& bytes);

// Little-endian 4-byte words of a text (4 characters a word).
void put_le32(std::vector<unsigned char>& out, std::uint32_t v);
void put_be32(std::vector<unsigned char>& out, std::uint32_t v);
void put_text(std::vector<unsigned char>& out, std::string_view four);

}  // namespace kalbro::files::test
