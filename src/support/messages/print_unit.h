// Print unit and page writer (module "TABLOS").
//
// Writes the program's printed output line by line to one print unit and keeps
// it in pages: page length, line length, line spacing, a main heading (date,
// time, page number), a sub heading (sub-page number) and a table heading that
// is repeated on every page.  A page starts with a record holding only the
// page-eject character.  A screen variant sends the lines to the environment's
// print window and repeats only the table heading.
//
// Misuse (a unit never set, a heading that does not fit) ends the program
// through PSILLU with exit code 1.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kalbro::support {

inline constexpr int kPrintMainHeadingLines = 5;
inline constexpr int kPrintSubHeadingLines = 5;
inline constexpr int kPrintTableHeadingLines = 15;
inline constexpr int kPrintHeadingWidth = 132;        // main and sub heading lines
inline constexpr int kPrintTableHeadingWidth = 1310;  // table heading lines
inline constexpr int kPrintNoPaging = 100000;

// The one print unit record of the module.
struct PrintUnit {
    std::int32_t unit = 0;  // 0: module not set up
    std::int32_t lines_per_page = 0;
    std::int32_t chars_per_line = 0;
    std::int32_t line_spacing = 1;
    std::int32_t current_line = 0;
    std::int32_t page_number = 0;
    std::int32_t sub_page_number = 0;
    std::int32_t main_count = 0;
    std::int32_t sub_count = 0;
    std::int32_t table_count = 0;
    std::int32_t heading_size = 0;
    std::int32_t width_class = 2;                                    // 1: 81-132, 2: up to 80, 3: 133 and more
    std::int32_t blank_after_write = 0;                              // logical: -1 true
    std::array<std::string, kPrintMainHeadingLines> main_heading;    // 132 characters each
    std::array<std::string, kPrintSubHeadingLines> sub_heading;      // 132 characters each
    std::array<std::string, kPrintTableHeadingLines> table_heading;  // 1310 characters each
    char page_eject = '\f';
    int write_failure = 0;  // I/O status of the first line that could not be written
};

// Read access to the print unit record (tests and the table printer).
PrintUnit& print_unit_state();
// The I/O status of the first print line that could not be written since the last call (0 when
// every line was written); the failure is forgotten.
int PrintWriteFailure();

// Writes the print file lines held for a block (the file sees every line written so far);
// a failure is kept for PrintWriteFailure.
void PrintFlush();
// The same when they are held for `unit`, before the unit is closed (the unit's kind is looked
// at again when it is written next).
void PrintFlushUnit(int unit);

// Defaults and the program options "PRINT-PAGESIZE" and "PRINT-FORMFEED".
void PSSETU();
// Sets the unit (1..99).
void INIUNI(std::int32_t unit);
// Page and line settings; blank_after_write is a logical (lowest bit).
void INIPAG(std::int32_t lines_per_page, std::int32_t chars_per_line, std::int32_t line_spacing,
            std::int32_t blank_after_write);
// Headings: `count` texts of `lines`; reset (logical) restarts the page number.
void MAIHDG(std::span<const std::string_view> lines, std::int32_t count, std::int32_t reset);
void SUBHDG(std::span<const std::string_view> lines, std::int32_t count, std::int32_t reset);
void TABHDG(std::span<const std::string_view> lines, std::int32_t count);
// Writes one line to the print file; with blank-after-write the text is blanked.
void WRLINE(std::span<char> text);
// Page change for WRLINE: 0 forces a new page, n > 0 only when n lines do not fit.
void CHGPAG(std::int32_t n);
// Page change of the table printer on a file device (mode 0, 1, 2).
void NEWPAG(std::int32_t n, std::int32_t mode);
// Screen counterparts (lines go to the print window).
void WRSCR(std::span<char> text);
void CHGSCR(std::int32_t n);
void NEWSCR(std::int32_t n, std::int32_t mode);
// Queries: lines per page and current line.
std::int32_t PSGPSZ();
std::int32_t PSGLIN();
// Misuse report; does not return.
[[noreturn]] void PSILLU(std::string_view routine, std::string_view text, std::int32_t value);

// Banner routine of the page writer ("TABLOS").
void TABLOS(std::span<char> name, std::span<char> subtitle, std::span<char> version, std::span<char> update,
            std::span<char> remarks, std::span<char> date);

}  // namespace kalbro::support
