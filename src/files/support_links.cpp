// Stand-ins for support-library services until the library provides them.
#include "files/support_links.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <unistd.h>

#include "files/dhs_control.h"
#include "support/print_unit.h"
#include "support/string_utilities.h"
#include "support/unit_io.h"

namespace kalbro::files {

void write_unit_line(std::int64_t unit, std::string_view line) {
  if (unit >= support::kFirstUnit && unit <= support::kLastUnit &&
      support::UnitWriteLine(static_cast<int>(unit), line) == 0)
    return;
  std::cout << line << '\n';
}

std::string temp_file_prefix() {
  const char* dir = std::getenv("TMPDIR");
  std::string prefix = (dir && *dir) ? dir : "/tmp";
  if (prefix.back() != '/') prefix += '/';
  return prefix;
}

std::int64_t memory_size_setting(std::string_view) { return 0; }

std::string errno_text(int error_number, std::size_t limit) {
  std::string buf(limit, '\0');
  support::CuErrnoText(error_number, std::span<char>(buf.data(), buf.size()));
  std::size_t n = buf.find('\0');
  if (n != std::string::npos) buf.resize(n);
  return buf;
}

std::string io_status_text(std::int64_t status, std::size_t limit) {
  std::string s = " OPERATING SYSTEM MESSAGE NO.:" + std::to_string(status);
  if (s.size() > limit) s.resize(limit);
  return s;
}

int rename_file(std::string_view old_name, std::string_view new_name) {
  std::string o(old_name), n(new_name);
  if (::access(o.c_str(), F_OK) != 0) return 1;
  return std::rename(o.c_str(), n.c_str()) == 0 ? 0 : -1;
}

void show_line(std::string_view line) {
  // The screen-and-print writer needs a print unit; before one is set the
  // line goes to the print unit of the data handling system.
  if (support::print_unit_state().unit == 0) {
    dhs_line(line);
    return;
  }
  std::string text(line);
  support::WRLINE(std::span<char>(text.data(), text.size()));
}

void issue_warning(std::string_view text) { dhs_line(" *** WARNING: " + std::string(text)); }

}  // namespace kalbro::files
