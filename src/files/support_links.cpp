// The support-library services used by the file layer.
#include "files/support_links.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <unistd.h>

#include "files/dhs_control.h"
#include "support/messages/file_open_close.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/print_unit.h"
#include "support/messages/program_start.h"
#include "support/string_utilities.h"
#include "support/unit_io.h"

namespace kalbro::files {

// The range test comes before the cast, so a 64-bit unit number is narrowed only once it is known
// to lie between the first and last unit. A unit outside that range and a write that returns
// non-zero both fall through to standard output.
void write_unit_line(std::int64_t unit, std::string_view line) {
    if (unit >= support::kFirstUnit && unit <= support::kLastUnit &&
        support::UnitWriteLine(static_cast<int>(unit), line) == 0)
        return;
    std::cout << line << '\n';
}

std::string temp_file_prefix() {
    char text[80];
    support::UTTMPN(text);
    // The view spans all 80 characters instead of stopping at a null, so the prefix ends at the
    // last character that is not blank.
    return std::string(support::TrimBlankRight(std::string_view(text, sizeof text)));
}

std::int64_t memory_size_setting(std::string_view name) {
    int size = 0;
    support::UTMSIZ(name, size);
    return size;
}

std::string errno_text(int error_number, std::size_t limit) {
    std::string buf(limit, '\0');
    support::CuErrnoText(error_number, std::span<char>(buf.data(), buf.size()));
    // A text that fills the whole limit leaves no null to find, and the buffer is then returned at
    // full length.
    std::size_t n = buf.find('\0');
    if (n != std::string::npos) buf.resize(n);
    return buf;
}

std::string io_status_text(std::int64_t status, std::size_t limit) {
    // This buffer starts as blanks, not nulls as in errno_text, because its end is found by
    // trimming blanks.
    std::string buf(limit, ' ');
    support::UTIOER(static_cast<int>(status), std::span<char>(buf.data(), buf.size()));
    return std::string(support::TrimBlankRight(buf));
}

int rename_file(std::string_view old_name, std::string_view new_name) {
    int status = 0;
    support::UTRENM(old_name, new_name, status);
    return status;
}

void show_line(std::string_view line) {
    // The screen-and-print writer needs a print unit; before one is set the
    // line goes to the print unit of the data handling system.
    if (support::print_unit_state().unit == 0) {
        dhs_line(line);
        return;
    }
    // WRLINE takes a span of writable characters, so it gets a private copy of the caller's view.
    std::string text(line);
    support::WRLINE(std::span<char>(text.data(), text.size()));
}

void issue_warning(std::string_view text) {
    support::MSGPUT(text);
    support::MSGUSE(2);  // the warning level of the message module
}

}  // namespace kalbro::files
