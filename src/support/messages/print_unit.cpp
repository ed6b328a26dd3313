// Print unit and page writer: pages, headings and line output to the print
// file or the screen's print window.
#include "support/messages/print_unit.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "support/messages/dates_host.h"
#include "support/messages/file_open_close.h"
#include "support/text_handling.h"
#include "support/messages/module_banners.h"
#include "support/messages/support_services.h"
#include "support/messages/walkback.h"
#include "support/unit_io.h"

namespace kalbro::support {
namespace {

constexpr std::string_view kBadUnit = "IMPERMISSIBLE FORTRAN UNIT NO.";
constexpr std::string_view kHeadingTooBig = "PAGE SIZE LESS THAN HEADING SIZE";

// The heading lines get their full width at once because put_at writes only inside the existing
// length; into an empty line it would store nothing.
PrintUnit make_initial() {
    PrintUnit p;
    for (auto& line : p.main_heading) line.assign(kPrintHeadingWidth, ' ');
    for (auto& line : p.sub_heading) line.assign(kPrintHeadingWidth, ' ');
    for (auto& line : p.table_heading) line.assign(kPrintTableHeadingWidth, ' ');
    return p;
}

// The record is built at the first call, so it is ready whichever routine of the module is used
// first.
PrintUnit& unit_record() {
    static PrintUnit record = make_initial();
    return record;
}

// Stores text into line at 1-based column `column`; characters that would fall
// outside the line are dropped.
void put_at(std::string& line, int column, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The position is computed as a signed number so that a column below 1 is recognised: "AB"
        // at column 0 loses the A and puts the B in the first place.
        const long pos = static_cast<long>(column) - 1 + static_cast<long>(i);
        if (pos >= 0 && pos < static_cast<long>(line.size())) line[static_cast<std::size_t>(pos)] = text[i];
    }
}

// The result has exactly the given width: 12 in width 6 gets four leading blanks, and 1234567
// becomes six asterisks instead of pushing the layout aside.
std::string right_aligned(std::int32_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) > width) return std::string(static_cast<std::size_t>(width), '*');
    return std::string(static_cast<std::size_t>(width) - digits.size(), ' ') + digits;
}

// The print file's lines are written in blocks: they are gathered here and go to the file when
// the block is full, when another unit is set, at the end of each command and before the unit
// is closed (PrintFlush). Standard output and the print window keep one write a line, in step
// with the messages; so does a unit opened with a record length.
constexpr std::size_t kPrintBlockBytes = 64 * 1024;

struct PendingLines {
    int unit = 0;         // the unit the lines are for (0: none held)
    int decided = 0;      // unit for which `blocks` was decided
    bool blocks = false;  // the unit is a plain formatted file
    std::string text;     // whole lines, each ended by its newline
};

PendingLines& pending() {
    static PendingLines lines;
    return lines;
}

// Asks about the unit once and keeps the answer, since this runs for each record. INIUNI and
// PrintFlushUnit set the stored unit back to 0 because the same number may later belong to another
// file. A failed inquiry means one write a line.
bool written_in_blocks(PendingLines& held, int unit) {
    if (held.decided == unit) return held.blocks;
    UnitInquiry answer;
    held.decided = unit;
    held.blocks = UnitInquire(unit, answer) == 0 && answer.opened && !answer.name.empty() && answer.formatted &&
                  !answer.direct && answer.recl == 0;
    return held.blocks;
}

// Keeps the first failure and ignores later ones until PrintWriteFailure fetches it.
void note_failure(int status) {
    PrintUnit& p = unit_record();
    if (status != 0 && p.write_failure == 0) p.write_failure = status;
}

// Writes the lines held: one write, the block's last newline added by the line write.
void flush_pending() {
    PendingLines& held = pending();
    if (held.text.empty()) return;
    // UnitWriteLine ends the record itself, so the last newline is left off: "a" and "b" go out as
    // one write with a single newline between them. The test above guarantees at least one
    // character to take away.
    const std::string_view block(held.text.data(), held.text.size() - 1);
    // The lines belong to the unit they were gathered for, which need not be the unit now set.
    note_failure(UnitWriteLine(held.unit, block));
    // The block is dropped even when the write failed, so it is not written a second time; the
    // failure stays noted.
    held.text.clear();
}

// The file layer writes the lines held here before it closes their unit and before the program
// ends: it is given the flush routines before the first line is held.
void hand_flush_to_file_layer() {
    // The initialiser of a static variable runs once, so the hooks are handed over at the first
    // record and later calls cost only a test.
    static const bool handed = (SetPrintFlushHooks(PrintFlush, PrintFlushUnit), true);
    (void)handed;
}

// All file output passes through here, so held lines and direct writes keep their order.
void write_record(std::string_view record) {
    hand_flush_to_file_layer();
    PrintUnit& p = unit_record();
    PendingLines& held = pending();
    if (held.unit != p.unit) {
        // Lines of the former unit go out before the unit changes, because the buffer holds lines
        // for one unit at a time.
        flush_pending();
        held.unit = p.unit;
    }
    if (!written_in_blocks(held, p.unit)) {
        note_failure(UnitWriteLine(p.unit, record));
        return;
    }
    held.text.append(record);
    held.text.push_back('\n');
    // The size is tested after a whole line has been added, so a block can be longer than the
    // limit but does not split a line.
    if (held.text.size() >= kPrintBlockBytes) flush_pending();
}

// Carriage-control blank followed by the first n characters of text.
void write_cc(std::string_view text, std::size_t n) {
    // The first column is carriage control, so the text starts in column 2 of the record.
    std::string record(" ");
    record.append(text.substr(0, std::min(n, text.size())));
    write_record(record);
}

void check_unit(std::string_view routine) {
    // Only 0, meaning no unit, is refused here; INIUNI tests the range 1 to 99.
    if (unit_record().unit == 0) PSILLU(routine, kBadUnit, unit_record().unit);
}

// Width used for the heading layout: 131 in width class 3, else the line length.
int heading_width(const PrintUnit& p) { return p.width_class == 3 ? 131 : p.chars_per_line; }

void eject(PrintUnit& p) {
    p.current_line = 0;
    write_record(std::string(1, p.page_eject));
}

// Date, time and page number into main heading line 1 for layout width w.
void stamp_main_heading(PrintUnit& p, int w) {
    char date[11];
    char time[8];
    UTDATE(date);
    UTTIME(time);
    std::string& line = p.main_heading[0];
    // The narrow layout has no labels: the date stands in columns 1 to 11 and the time, cut to
    // five characters, in 13 to 17. The wide layout fills the gaps after the "DATE: " and "TIME: "
    // labels that MAIHDG set in columns 1 and 19.
    if (w == 79) {
        put_at(line, 1, std::string_view(date, 11));
        put_at(line, 13, std::string_view(time, 5));
    } else {
        put_at(line, 7, std::string_view(date, 11));
        put_at(line, 25, std::string_view(time, 8));
    }
    // The number takes columns W-6 to W-1, 126 to 131 for width 132. It overlaps the blank that
    // ends the "PAGE: " label, so six digits follow the colon directly.
    put_at(line, w - 6, right_aligned(p.page_number, 6));
}

void stamp_sub_heading(PrintUnit& p, int w) {
    if (p.sub_count < 1) return;
    put_at(p.sub_heading[static_cast<std::size_t>(p.sub_count - 1)], w - 6, right_aligned(p.sub_page_number, 6));
}

bool room_left(const PrintUnit& p, std::int32_t n) {
    const long long need = static_cast<long long>(n) * p.line_spacing + p.current_line;
    return n != 0 && need < p.lines_per_page;
}

// Table heading lines for a file page: without trailing blanks, at least one and
// at most min(C, 131) characters (C in width class 3).
void write_table_heading_file(PrintUnit& p) {
    const std::size_t limit = p.width_class == 3 ? static_cast<std::size_t>(std::max(p.chars_per_line, 0))
                                                 : static_cast<std::size_t>(std::clamp(p.chars_per_line, 0, 131));
    for (int i = 0; i < p.table_count; ++i) {
        const std::string& line = p.table_heading[static_cast<std::size_t>(i)];
        write_cc(line, std::max<std::size_t>(1, std::min(TrimBlankRight(line).size(), limit)));
        ++p.current_line;
    }
}

// Called after a heading count has changed. A heading as long as the page is refused too, since at
// least one line must remain for text.
void set_heading_size(PrintUnit& p, std::string_view routine) {
    p.heading_size = p.main_count + p.sub_count + p.table_count;
    if (p.heading_size >= p.lines_per_page) PSILLU(routine, kHeadingTooBig, p.heading_size);
}

void screen_send(std::string_view text) { AIPRLN(text); }

}  // namespace

PrintUnit& print_unit_state() { return unit_record(); }

// Sets the start values and then lets two program options override the page size and the eject
// character. The heading texts and the width class are not touched; with the counts at 0 the old
// headings are not printed.
void PSSETU() {
    PrintUnit& p = unit_record();
    p.unit = 6;
    p.lines_per_page = 60;
    p.chars_per_line = 132;
    p.line_spacing = 1;
    // A page size option below 1 gives lines_per_page this same value, so the first WRLINE still
    // finds the page full and starts one with its headings.
    p.current_line = kPrintNoPaging;
    p.page_number = 0;
    p.sub_page_number = 0;
    p.main_count = 0;
    p.sub_count = 0;
    p.table_count = 0;
    p.heading_size = 0;
    int value = 0;
    int status = 0;
    CuGetOptInt("PRINT-PAGESIZE", value, status);
    // A missing or malformed option leaves 60 lines; a value below 1 turns paging off.
    if (status == 0) p.lines_per_page = value >= 1 ? value : kPrintNoPaging;
    p.page_eject = '\f';
    char option[80];
    // The getter leaves the text untouched when memory runs out, so it is blanked beforehand.
    std::fill(std::begin(option), std::end(option), ' ');
    CuGetOptText("PRINT-FORMFEED", option, status);
    if (status == 0 || status == -4) {
        std::string word(option, TrimBlankRight(std::string_view(option, 80)).size());
        // The cast is needed because toupper is not defined for negative character values.
        for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (word == "FORTRAN") p.page_eject = '1';
        if (word == "ASCII") p.page_eject = '\f';
    }
    p.blank_after_write = -1;
}

void INIUNI(std::int32_t unit) {
    // This looks at the unit set so far, not at the new one, so a unit other than 0 must already
    // be in place.
    check_unit("INIUNI");
    if (unit < 1 || unit > 99) PSILLU("INIUNI", kBadUnit, unit);
    // Held lines go to their own unit before the new one is stored.
    flush_pending();
    // The unit may be opened anew after this call: its kind is looked at again at its first line.
    pending().decided = 0;
    unit_record().unit = unit;
}

void PrintFlush() { flush_pending(); }

// Lines held for other units stay where they are. The stored kind is forgotten in any case,
// because the number may be connected to something else afterwards.
void PrintFlushUnit(int unit) {
    if (pending().unit == unit) flush_pending();
    if (pending().decided == unit) pending().decided = 0;
}

// All values are tested before the first of the page settings is stored.
void INIPAG(std::int32_t lines_per_page, std::int32_t chars_per_line, std::int32_t line_spacing,
            std::int32_t blank_after_write) {
    check_unit("INIPAG");
    PrintUnit& p = unit_record();
    // A width class outside 1 to 3 becomes 2, which brings the limit of 132 characters.
    if (p.width_class < 1 || p.width_class > 3) p.width_class = 2;
    if (lines_per_page <= p.heading_size) PSILLU("INIPAG", kHeadingTooBig, p.heading_size);
    if (chars_per_line > 132 && p.width_class != 3) PSILLU("INIPAG", "TOO MANY CHARACTERS PER LINE", chars_per_line);
    // The spacing must be smaller than the lines left under the headings: 60 lines with 5 heading
    // lines allow 1 to 54.
    if (line_spacing < 1 || line_spacing >= lines_per_page - p.heading_size)
        PSILLU("INIPAG", "IMPERMISSIBLE NO. OF LINFEEDS", line_spacing);
    p.lines_per_page = lines_per_page;
    p.chars_per_line = chars_per_line;
    p.line_spacing = line_spacing;
    // Only the lowest bit counts, so 3 switches blanking on and 2 switches it off.
    p.blank_after_write = (blank_after_write & 1) ? -1 : 0;
}

// Lays the texts and the fixed labels into full-width lines. The date, time and page number are
// added when a page is started.
void MAIHDG(std::span<const std::string_view> lines, std::int32_t count, std::int32_t reset) {
    check_unit("MAIHDG");
    PrintUnit& p = unit_record();
    // The old lines are blanked first, or the end of a longer earlier text would show behind a
    // shorter one.
    for (auto& line : p.main_heading) line.assign(kPrintHeadingWidth, ' ');
    if (count > kPrintMainHeadingLines) PSILLU("MAIHDG", "TOO MANY LINES IN MAIN HEADING", count);
    p.main_count = std::max(count, 0);
    set_heading_size(p, "MAIHDG");
    const int w = heading_width(p);
    if (p.main_count > 0) {
        for (int i = 0; i < p.main_count; ++i) {
            // When fewer lines are passed than the count says, the rest stay blank but still take
            // up room.
            const std::string_view text =
                static_cast<std::size_t>(i) < lines.size() ? lines[static_cast<std::size_t>(i)] : std::string_view();
            const int length = UTTLEN(text);
            // The room ends short of the page label: at width 132 the text takes columns 36 to 117
            // and the label starts at 121; at width 79 it takes 19 to 66 and the label starts at
            // 68. The limit holds for each line, though only the first carries the label.
            const int room = w == 79 ? 48 : w - 50;
            if (length > room) PSILLU("MAIHDG", "MAIN HEADING LINE TOO LONG", length);
            put_at(p.main_heading[static_cast<std::size_t>(i)], w == 79 ? 19 : 36,
                   text.substr(0, static_cast<std::size_t>(length)));
        }
        put_at(p.main_heading[0], w - 11, "PAGE: ");
        if (w != 79) {
            put_at(p.main_heading[0], 1, "DATE: ");
            put_at(p.main_heading[0], 19, "TIME: ");
        }
    }
    // The number is raised before it is printed, so the next page with a main heading shows 1.
    if (reset & 1) p.page_number = 0;
}

void SUBHDG(std::span<const std::string_view> lines, std::int32_t count, std::int32_t reset) {
    check_unit("SUBHDG");
    PrintUnit& p = unit_record();
    for (auto& line : p.sub_heading) line.assign(kPrintHeadingWidth, ' ');
    if (count > kPrintSubHeadingLines) PSILLU("SUBHDG", "TOO MANY LINES IN SUB HEADING", count);
    p.sub_count = std::max(count, 0);
    set_heading_size(p, "SUBHDG");
    const int w = heading_width(p);
    for (int i = 0; i < p.sub_count; ++i) {
        const std::string_view text =
            static_cast<std::size_t>(i) < lines.size() ? lines[static_cast<std::size_t>(i)] : std::string_view();
        const int length = UTTLEN(text);
        // The limit is tighter than in MAIHDG because "SUB PAGE: " is longer: at width 132 the
        // text may reach column 113 and the label starts at 117; at width 79 these are 62 and 64.
        const int room = w == 79 ? 44 : w - 54;
        if (length > room) PSILLU("SUBHDG", "SUB HEADING LINE IS TOO LONG", length);
        put_at(p.sub_heading[static_cast<std::size_t>(i)], 36 - (w == 79 ? 17 : 0),
               text.substr(0, static_cast<std::size_t>(length)));
    }
    // The label goes into the last sub heading line, the one in which stamp_sub_heading sets the
    // number.
    if (p.sub_count > 0) put_at(p.sub_heading[static_cast<std::size_t>(p.sub_count - 1)], w - 15, "SUB PAGE: ");
    if (reset & 1) p.sub_page_number = 0;
}

void TABHDG(std::span<const std::string_view> lines, std::int32_t count) {
    check_unit("TABHDG");
    PrintUnit& p = unit_record();
    for (auto& line : p.table_heading) line.assign(kPrintTableHeadingWidth, ' ');
    if (count > kPrintTableHeadingLines) PSILLU("TABHDG", "TOO MANY LINES IN TABLE HEADING", count);
    p.table_count = std::max(count, 0);
    set_heading_size(p, "TABHDG");
    for (int i = 0; i < p.table_count; ++i) {
        const std::string_view text =
            static_cast<std::size_t>(i) < lines.size() ? lines[static_cast<std::size_t>(i)] : std::string_view();
        const int length = UTTLEN(text);
        // Table headings start in column 1 and carry no page fields, so they may use the whole
        // line length.
        if (length > p.chars_per_line) PSILLU("TABHDG", "TABLE HEADING LINE TOO LONG", length);
        put_at(p.table_heading[static_cast<std::size_t>(i)], 1, text.substr(0, static_cast<std::size_t>(length)));
    }
}

// Writes one line, starting a page first if the current one is full. An overlong line is announced
// by a warning and then printed cut.
void WRLINE(std::span<char> text) {
    check_unit("WRLINE");
    PrintUnit& p = unit_record();
    const int length = static_cast<int>(text.size());
    const int c = p.chars_per_line;
    if (length > c) {
        // Asks for room for all five warning records, three blank and two with text, so that a
        // page change does not separate them.
        CHGPAG(5);
        p.current_line += 5;
        write_record("");
        write_record("");
        write_record("");
        write_record("  ***WARNING*** FROM PRINT MODULE. ");
        write_record(" NEXT LINE HAS " + right_aligned(length, 4) + " CHARACTERS - TRUNCATED TO" + right_aligned(c, 4));
    }
    if (p.current_line >= p.lines_per_page) CHGPAG(0);
    ++p.current_line;
    int n = std::min(length, c);
    // The carriage-control blank uses one of the 132 columns, so outside width class 3 at most 131
    // characters follow it.
    if (p.width_class != 3) n = std::min(n, 131);
    write_cc(std::string_view(text.data(), text.size()), static_cast<std::size_t>(std::max(n, 0)));
    // This clears the caller's own text, so a line can be built up afresh in it; whoever needs the
    // contents again must copy them before the call.
    if (p.blank_after_write & 1) std::fill(text.begin(), text.end(), ' ');
    // Spacing 3 adds two blank records. The page end is not looked at here but at the next line.
    for (int i = 1; i < p.line_spacing; ++i) {
        write_record(" ");
        ++p.current_line;
    }
}

void CHGPAG(std::int32_t n) {
    check_unit("CHGPAG");
    PrintUnit& p = unit_record();
    // Nothing is written while the wanted lines still fit; an argument of 0 skips this exit.
    if (room_left(p, n)) return;
    eject(p);
    // Date, time and page number go where the heading layout of width W puts them,
    // so that a wide or narrow line keeps them inside the heading line.
    const int w = heading_width(p);
    const std::size_t shown = static_cast<std::size_t>(std::clamp(p.chars_per_line, 0, 131));
    if (p.main_count > 0) {
        // Page numbers advance only on pages with a main heading. The stamp has to precede the
        // loop because it changes the line about to be written.
        ++p.page_number;
        stamp_main_heading(p, w);
        for (int i = 0; i < p.main_count; ++i) {
            // Lines go out at fixed width with their trailing blanks, whereas NEWPAG trims them
            // and adds a blank line after the main and sub headings.
            write_cc(p.main_heading[static_cast<std::size_t>(i)], shown);
            ++p.current_line;
        }
    }
    if (p.sub_count > 0) {
        ++p.sub_page_number;
        stamp_sub_heading(p, w);
        for (int i = 0; i < p.sub_count; ++i) {
            write_cc(p.sub_heading[static_cast<std::size_t>(i)], shown);
            ++p.current_line;
        }
    }
    for (int i = 0; i < p.table_count; ++i) {
        write_cc(p.table_heading[static_cast<std::size_t>(i)], shown);
        ++p.current_line;
    }
}

// The mode governs the table heading: 0 leaves it out, 1 writes it on a new page only, and 2
// writes it also when the current page still has room.
void NEWPAG(std::int32_t n, std::int32_t mode) {
    check_unit("NEWPAG");
    PrintUnit& p = unit_record();
    if (room_left(p, n)) {
        if (mode == 2) write_table_heading_file(p);
        return;
    }
    eject(p);
    const int w = heading_width(p);
    const std::size_t limit = static_cast<std::size_t>(std::clamp(w, 0, 131));
    auto write_block = [&p, limit](const auto& lines, int count) {
        for (int i = 0; i < count; ++i) {
            const std::string& line = lines[static_cast<std::size_t>(i)];
            // At least one character is kept, so a blank heading line still yields a record.
            write_cc(line, std::max<std::size_t>(1, std::min(TrimBlankRight(line).size(), limit)));
            ++p.current_line;
        }
        // The separating blank line counts towards the page like any other.
        write_record(" ");
        ++p.current_line;
    };
    if (p.main_count > 0) {
        ++p.page_number;
        stamp_main_heading(p, w);
        write_block(p.main_heading, p.main_count);
    }
    if (p.sub_count > 0) {
        ++p.sub_page_number;
        stamp_sub_heading(p, w);
        write_block(p.sub_heading, p.sub_count);
    }
    if (mode > 0) write_table_heading_file(p);
}

// The counterpart of WRLINE for the print window: lines go out through AIPRLN without a
// carriage-control column and do not pass through the block buffer.
void WRSCR(std::span<char> text) {
    check_unit("WRSCR");
    PrintUnit& p = unit_record();
    const int length = static_cast<int>(text.size());
    const int c = p.chars_per_line;
    if (length > c) {
        CHGSCR(5);
        p.current_line += 5;
        screen_send("** Print WARNING: Next line truncated");
    }
    if (p.current_line >= p.lines_per_page) CHGSCR(0);
    ++p.current_line;
    std::string line(std::string_view(text.data(), static_cast<std::size_t>(std::clamp(length, 0, std::max(c, 0)))));
    // Short lines are filled to the full line length.
    if (static_cast<int>(line.size()) < c) line.resize(static_cast<std::size_t>(c), ' ');
    // With a line length of 0 or less nothing would be left, so one blank is sent.
    if (line.empty()) line = ' ';
    screen_send(line);
    if (p.blank_after_write & 1) std::fill(text.begin(), text.end(), ' ');
    for (int i = 1; i < p.line_spacing; ++i) {
        screen_send(" ");
        ++p.current_line;
    }
}

// A new screen page only restarts the line count and repeats the table heading; no eject
// character, main heading, sub heading or page number is involved.
void CHGSCR(std::int32_t n) {
    check_unit("CHGSCR");
    PrintUnit& p = unit_record();
    if (room_left(p, n)) return;
    p.current_line = 0;
    const std::size_t limit = static_cast<std::size_t>(std::clamp(p.chars_per_line, 0, 132));
    for (int i = 0; i < p.table_count; ++i) {
        screen_send(std::string_view(p.table_heading[static_cast<std::size_t>(i)]).substr(0, limit));
        ++p.current_line;
    }
}

// The modes work as in NEWPAG, but the heading lines are sent without trailing blanks.
void NEWSCR(std::int32_t n, std::int32_t mode) {
    check_unit("NEWSCR");
    PrintUnit& p = unit_record();
    auto send_heading = [&p]() {
        const std::size_t limit = static_cast<std::size_t>(std::max(p.chars_per_line, 0));
        for (int i = 0; i < p.table_count; ++i) {
            const std::string& line = p.table_heading[static_cast<std::size_t>(i)];
            screen_send(std::string_view(line).substr(0, std::min(TrimBlankRight(line).size(), limit)));
            ++p.current_line;
        }
    };
    if (room_left(p, n)) {
        if (mode == 2) send_heading();
        return;
    }
    p.current_line = 0;
    if (mode > 0) send_heading();
}

std::int32_t PSGPSZ() { return unit_record().lines_per_page; }
std::int32_t PSGLIN() { return unit_record().current_line; }

// Common end of all misuse tests in this module. The report names the routine and the offending
// value and is written out before WINDUP, WALK and UTABRT are called.
void PSILLU(std::string_view routine, std::string_view text, std::int32_t value) {
    WriteOutputAndStdout(" ***** ILLEGAL USE OF \"TABLOS\" MODULE *****");
    WriteOutputAndStdout(" " + std::string("      SUBROUTINE: ") + std::string(routine));
    WriteOutputAndStdout(" " + std::string("     ") + std::string(text) + " " + std::to_string(value));
    WINDUP();
    WALK();
    UTABRT(1);
}

}  // namespace kalbro::support

namespace kalbro::support {

void TABLOS(std::span<char> name, std::span<char> subtitle, std::span<char> version, std::span<char> update,
            std::span<char> remarks, std::span<char> date) {
    // This module carries its own version text, and __DATE__ gives the day on which this source
    // was compiled, not that of the other banners.
    BannerFill("TABLOS", "Low level print module", "4.1-01", __DATE__, name, subtitle, version, update, remarks, date);
}

int PrintWriteFailure() {
    // Held lines are written first so that a failure in them is included in the answer.
    flush_pending();
    const int status = unit_record().write_failure;
    // Fetching the status clears it, so a second call gives 0 unless another write has failed in
    // between.
    unit_record().write_failure = 0;
    return status;
}

}  // namespace kalbro::support
