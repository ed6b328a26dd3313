// Table printer: activation of a defined table on the current device and its
// output (records, free texts, page control, column heading, nomenclature).
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>

#include "support/messages/file_open_close.h"
#include "support/text_handling.h"
#include "support/format_io.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/messages/print_unit.h"
#include "support/messages/program_start.h"
#include "support/messages/support_services.h"
#include "support/tables/table_printer.h"
#include "support/tables/table_printer_state.h"

namespace kalbro::support {

using namespace table_printer_detail;

namespace {

// Device numbers are 1-based and not checked here, so a caller must have passed the number through
// valid_device first; 0 would index far outside the table.
PrintDevice& device_at(std::int32_t device) { return state().devices[static_cast<std::size_t>(device - 1)]; }

bool valid_device(std::int32_t device) { return device >= 1 && device <= state().device_count; }

// Trailing blanks do not count, and a slot whose name number lies outside 1..kNameSlots has length
// 0. layout uses this to make a column at least as wide as its heading, PTNOMN to place the
// explanations.
std::int32_t name_length_of(std::int32_t slot) {
    const auto& s = state();
    const std::int32_t name = s.field[static_cast<std::size_t>(slot)][kAttrName];
    if (name < 1 || name > kNameSlots) return 0;
    return static_cast<std::int32_t>(TrimBlankRight(s.names[static_cast<std::size_t>(name)]).size());
}

// Gives the same characters that name_length_of counts. The result is a view into the shared name
// table, not a copy, so it must not be kept across a change of that name.
std::string_view name_of(std::int32_t slot) {
    const auto& s = state();
    const std::int32_t name = s.field[static_cast<std::size_t>(slot)][kAttrName];
    if (name < 1 || name > kNameSlots) return {};
    const std::string& text = s.names[static_cast<std::size_t>(name)];
    return std::string_view(text).substr(0, TrimBlankRight(text).size());
}

// Copies text into a line buffer from 1-based column `column`, dropping what
// would fall outside the buffer.
void put_text(std::string& line, std::int32_t column, std::string_view text) {
    // Each character is tested by itself, so a text that straddles an edge is cut rather than
    // refused: "AB" at column 0 loses the A and puts the B in the first position. The line keeps
    // its length.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const long pos = static_cast<long>(column) - 1 + static_cast<long>(i);
        if (pos >= 0 && pos < static_cast<long>(line.size())) line[static_cast<std::size_t>(pos)] = text[i];
    }
}

// put_text of `count` copies of the character.
void put_chars(std::string& line, std::int32_t column, std::size_t count, char c) {
    for (std::size_t i = 0; i < count; ++i) {
        const long pos = static_cast<long>(column) - 1 + static_cast<long>(i);
        if (pos >= 0 && pos < static_cast<long>(line.size())) line[static_cast<std::size_t>(pos)] = c;
    }
}

// Status of the common checks of the output routines: 101 when the table is
// not the active one.
std::int32_t check_active(std::int32_t table) {
    const auto& a = state().active;
    // Without the test for 0, a caller passing table 0 would match the state in which no table is
    // active. After a 0 from here both the table and the device number can be used as indexes.
    if (a.table == 0 || table != a.table || !valid_device(a.device)) return 101;
    return 0;
}

// PTPAGE can return status 0 although the user has ended the output at a page end, so testing the
// status alone is not enough. Output routines ask this after paging and before writing.
bool writing_allowed(std::int32_t status) {
    const auto& s = state();
    return status == 0 && !s.output_suppressed && !s.stop_requested;
}

// The first output call of an activated table starts a page on file devices.
void first_output(std::int32_t option, std::int32_t& status) {
    // The flag is set before PTPAGE is called, so a failing page start is not tried again by the
    // next output call. Passing 0 lines is what forces the new page; a screen is just marked as
    // started.
    auto& a = state().active;
    status = 0;
    if (a.page_started) return;
    a.page_started = true;
    if (device_at(a.device).type != kPrintDeviceScreen) PTPAGE(a.device, 0, option, status);
}

// Finds the output line and position of a field slot of the active layout.
bool locate(std::int32_t slot, std::int32_t& line, std::int32_t& index) {
    // A folded record line is spread over several output lines, so the caller's line and sequence
    // do not give the place in the buffers; the slot is searched instead. Both results are
    // 0-based, and they stay unchanged when the slot is not found.
    const auto& a = state().active;
    for (std::int32_t l = 0; l < a.line_count; ++l)
        for (std::int32_t i = 0; i < a.lines[static_cast<std::size_t>(l)].count; ++i)
            if (a.lines[static_cast<std::size_t>(l)].fields[static_cast<std::size_t>(i)].slot == slot) {
                line = l;
                index = i;
                return true;
            }
    return false;
}

// Checks of the put routines: 101, 39 and 45; gives the field slot.
std::int32_t check_put(std::int32_t table, std::int32_t line, std::int32_t sequence, std::int32_t& slot) {
    // The active check comes first because it proves that the table number is a usable index for
    // the next step. The slot is set only when the result is 0.
    if (const std::int32_t status = check_active(table)) return status;
    const auto& t = state().tables[static_cast<std::size_t>(table - 1)];
    if (line < 1 || line > t.line_count) return 39;
    if (sequence < 1 || sequence > t.field_count[static_cast<std::size_t>(line - 1)]) return 45;
    slot = t.fields[static_cast<std::size_t>(line - 1)][static_cast<std::size_t>(sequence - 1)];
    return 0;
}

// Number of characters of an integer in decimal, the sign included.
std::int32_t integer_length(std::int32_t value) {
    // The magnitude is taken in 64 bits because the lowest 32-bit integer has no positive
    // counterpart in 32 bits. For -120 the loop counts 3 digits and the sign makes the result 4.
    std::int64_t magnitude = value < 0 ? -static_cast<std::int64_t>(value) : value;
    std::int32_t digits = 1;
    while (magnitude >= 10) {
        magnitude /= 10;
        ++digits;
    }
    return digits + (value < 0 ? 1 : 0);
}

// Turns the table definition into output lines for one device, then builds the column heading from
// them. It works in four passes: place the fields, find the right edges, move right-wrapped lines,
// write the headings. The result is 90 when a field is wider than the device or the output lines
// run out. The heading buffers must be blank on entry, as PTOPEN leaves them.
std::int32_t layout(PrintTable& t, const PrintDevice& d) {
    auto& s = state();
    auto& a = s.active;
    const std::int32_t device_width = d.line_length;
    a.line_count = 0;
    // A device at least as wide as the table uses the positions of the definition unchanged;
    // folding and the wrap modes matter only on a narrower one.
    const bool folded = device_width < t.width;
    auto new_line = [&a](std::int32_t record_line) -> OutputLine* {
        if (a.line_count >= kOutputLines) return nullptr;
        OutputLine& out = a.lines[static_cast<std::size_t>(a.line_count++)];
        // The entry may still hold fields of the table activated before. Fields are appended at
        // count, which therefore has to start at 0.
        out = OutputLine{};
        out.record_line = record_line;
        return &out;
    };
    for (std::int32_t line = 0; line < t.line_count; ++line) {
        OutputLine* out = new_line(line + 1);
        if (out == nullptr) return 90;
        // Sum of the columns by which the rest of this record line has been moved left through
        // folding. It starts again at 0 for each record line.
        std::int32_t shift = 0;
        for (std::int32_t seq = 0; seq < t.field_count[static_cast<std::size_t>(line)]; ++seq) {
            const std::int32_t slot = t.fields[static_cast<std::size_t>(line)][static_cast<std::size_t>(seq)];
            const auto& f = s.field[static_cast<std::size_t>(slot)];
            OutputField of;
            of.slot = slot;
            of.width = f[kAttrWidth];
            // A column is as wide as the wider of value and name, so a long heading over a narrow
            // value does not run into the next column.
            of.column_width = std::max(f[kAttrWidth], name_length_of(slot));
            if (!folded) {
                of.start = f[kAttrValueStart];
                of.column_start = f[kAttrFieldStart];
            } else {
                // A new line would not help a field that is wider than the whole device, so the
                // activation fails here.
                if (of.column_width > device_width) return 90;
                std::int32_t start = f[kAttrFieldStart] - shift;
                // On a device of 20 columns, fields 10 wide at columns 1, 12 and 23 fold like
                // this: the second would end at 21, so it starts a new line and shift becomes 11.
                // The third is then at 23 - 11 = 12, again ends at 21, and moves to a third line
                // with shift 22.
                if (start + of.column_width - 1 > device_width) {
                    // When the field that does not fit is the first of its line, the line is kept
                    // and the field merely moves to column 1; a new line would leave an empty one
                    // behind.
                    if (out->count > 0) {
                        out = new_line(line + 1);
                        if (out == nullptr) return 90;
                    }
                    shift += start - 1;
                    start = 1;
                }
                of.column_start = start;
                const std::int32_t spare = of.column_width - of.width;
                // Relation 2 centres the value under its heading, anything else puts it at the
                // right edge. With a column of 10 and a value of 4, spare is 6, so the value
                // starts 3 or 6 columns into the column.
                of.start = start + (f[kAttrRelation] == 2 ? spare / 2 : spare);
            }
            out->fields[static_cast<std::size_t>(out->count++)] = of;
        }
    }
    std::int32_t widest = 0;
    for (std::int32_t l = 0; l < a.line_count; ++l) {
        auto& out = a.lines[static_cast<std::size_t>(l)];
        out.end_column = 0;
        for (std::int32_t i = 0; i < out.count; ++i) {
            const auto& of = out.fields[static_cast<std::size_t>(i)];
            // Value and column are both measured, because the unfolded positions come from
            // separate attributes of the definition. PTPUTA later uses this edge as the limit for
            // text that runs on.
            out.end_column = std::max({out.end_column, of.column_start + of.column_width - 1, of.start + of.width - 1});
        }
        widest = std::max(widest, out.end_column);
    }
    if (folded) {
        // Output lines of a right-wrapped record line end with the widest line.
        for (std::int32_t l = 0; l < a.line_count; ++l) {
            auto& out = a.lines[static_cast<std::size_t>(l)];
            if (t.line_mode[static_cast<std::size_t>(out.record_line - 1)] != 2) continue;
            // Every output line of such a record line moves as one block, its spacing kept: with
            // the widest line ending at 60, a line ending at 45 moves by 15. The widest line
            // itself has a move of 0, so nothing is pushed beyond it.
            const std::int32_t move = widest - out.end_column;
            for (std::int32_t i = 0; i < out.count; ++i) {
                out.fields[static_cast<std::size_t>(i)].start += move;
                out.fields[static_cast<std::size_t>(i)].column_start += move;
            }
            out.end_column += move;
        }
    }
    // Column heading: one line of names per output line, then the underline.
    const bool csv = d.type == kPrintDeviceCsv;
    std::size_t longest = 0;
    a.heading_count = 0;
    for (std::int32_t l = 0; l < a.line_count; ++l) {
        const auto& out = a.lines[static_cast<std::size_t>(l)];
        std::string& heading = a.headings[static_cast<std::size_t>(a.heading_count++)];
        for (std::int32_t i = 0; i < out.count; ++i) {
            const auto& of = out.fields[static_cast<std::size_t>(i)];
            const std::string_view name = name_of(of.slot);
            const std::int32_t spare = of.column_width - static_cast<std::int32_t>(name.size());
            // Names stand over their values: right for type 1, centred for types 2 and 4, left for
            // the others. A name of 4 in a column of 10 is offset by 6, 3 or 0.
            std::int32_t offset = 0;
            const std::int32_t type = s.field[static_cast<std::size_t>(of.slot)][kAttrType];
            if (type == 1)
                offset = spare;
            else if (type == 2 || type == 4)
                offset = spare / 2;
            put_text(heading, of.column_start + offset, name);
            // The separator goes into the column just behind the field, the same place PTWREC
            // uses, so headings and records split at the same positions. The last field gets a
            // blank instead.
            if (csv) put_text(heading, of.column_start + of.column_width, i + 1 < out.count ? ";" : " ");
        }
        longest = std::max(longest, TrimBlankRight(heading).size());
    }
    // The underline takes one more heading line, so the count ends at the number of output lines
    // plus one.
    std::string& underline = a.headings[static_cast<std::size_t>(a.heading_count++)];
    // The underline covers the longer of heading text and records. The limit keeps the replacement
    // within the buffer, whose length stays the same.
    const std::size_t dashes = std::min<std::size_t>(std::max<std::size_t>(longest, static_cast<std::size_t>(widest)),
                                                     static_cast<std::size_t>(kLineBuffer));
    underline.replace(0, dashes, dashes, '-');
    return 0;
}

}  // namespace

// Makes a defined table the active one on the current device. The steps depend on each other:
// layout fills the headings, the page writer is then set up with them, and the file is opened
// last. A successful call leaves blank record buffers and cleared stop flags for the put routines
// and PTWREC.
void PTOPEN(std::string_view name, std::int32_t& table, std::int32_t& status) {
    auto& s = state();
    status = 0;
    if (s.defining_table) {
        status = 7;
        return;
    }
    if (s.output_active) {
        status = 12;
        return;
    }
    const std::size_t length = TrimBlankRight(name).size();
    if (length == 0 || length > 10) {
        status = 4;
        return;
    }
    // Table names are compared at the full 10 characters, so the caller's name is padded with
    // blanks before the search.
    const std::string key = PadBlank(name.substr(0, length), 10);
    std::int32_t found = 0;
    for (std::int32_t i = 1; i <= kTables && found == 0; ++i)
        if (s.tables[static_cast<std::size_t>(i - 1)].name == key) found = i;
    if (found == 0) {
        status = 88;
        return;
    }
    // The caller gets the number as soon as the name is found, even if a later step sets an error
    // status.
    table = found;
    if (!valid_device(s.current_device)) {
        status = 116;
        return;
    }
    auto& a = s.active;
    a.table = found;
    a.device = s.current_device;
    a.page_started = false;
    s.output_suppressed = false;
    // layout writes names and dashes into these buffers without clearing them, so text of the
    // previous table would otherwise show through the gaps.
    for (auto& heading : a.headings) heading.assign(kLineBuffer, ' ');
    auto& t = s.tables[static_cast<std::size_t>(found - 1)];
    // The opening-mode word gives the table its mode and moves on.
    const std::int32_t mode = s.opening_mode;
    // With the word at 2 this table gets mode 0 and the next one finds 1; with 3 it gets mode 1
    // and the next one finds 0. The step is taken before layout, so an activation that fails there
    // has still used it up.
    t.options[1] = mode == 2 ? 0 : (mode == 3 ? 1 : mode);
    if (mode == 2) s.opening_mode = 1;
    if (mode == 3) s.opening_mode = 0;
    auto& d = device_at(a.device);
    // A table that does not fit the device leaves here, before the page writer is touched or a
    // file is opened.
    if ((status = layout(t, d)) != 0) return;

    INIUNI(d.unit);
    // The headings of the previous table are dropped first, so that only the
    // headings of this table are measured against this device's page.
    PrintUnit& unit = print_unit_state();
    unit.main_count = unit.sub_count = unit.table_count = unit.heading_size = 0;
    INIPAG(d.page_length, d.line_length, 1, -1);
    const bool screen = d.type == kPrintDeviceScreen;
    if (screen) {
        MAIHDG({}, 0, 0);
        SUBHDG({}, 0, -1);
    } else {
        // Heading texts are cut to the room the page writer gives them on this
        // device, so that a long identification line or title cannot end the run.
        const std::int32_t w = unit.width_class == 3 ? 131 : unit.chars_per_line;
        // At 131 columns identification lines keep 81 characters and titles 77; at 79 columns the
        // fixed values 48 and 44 apply. The lower limit 0 keeps a very narrow line from becoming a
        // huge unsigned length.
        const std::size_t main_room = static_cast<std::size_t>(std::max(w == 79 ? 48 : w - 50, 0));
        const std::size_t sub_room = static_cast<std::size_t>(std::max(w == 79 ? 44 : w - 54, 0));
        std::array<std::string_view, kIdentLines> ident;
        for (int i = 0; i < kIdentLines; ++i) {
            const std::string_view line = s.ident[static_cast<std::size_t>(i)];
            ident[static_cast<std::size_t>(i)] = line.substr(0, std::min(TrimBlankRight(line).size(), main_room));
        }
        MAIHDG(ident, s.ident_count, d.state == 0 ? -1 : 0);
        // These strings own the cut titles while title_views just points at them, so they must
        // live until SUBHDG has returned. A view of the substr result itself would point at a
        // destroyed temporary.
        std::array<std::string, 5> titles;
        std::array<std::string_view, 5> title_views;
        const std::int32_t count = std::min(t.title_count, 5);
        for (std::int32_t i = 0; i < count; ++i) {
            titles[static_cast<std::size_t>(i)] =
                chain_text(t.titles[static_cast<std::size_t>(i)]).substr(0, std::min<std::size_t>(132, sub_room));
            title_views[static_cast<std::size_t>(i)] = titles[static_cast<std::size_t>(i)];
        }
        SUBHDG(title_views, count, s.sub_heading_restart ? -1 : 0);
        // The restart request holds for one activation. A table opened on the screen does not use
        // it up, since the screen branch does not come here.
        s.sub_heading_restart = false;
    }
    std::array<std::string_view, kHeadingBuffers> headings;
    for (int i = 0; i < kHeadingBuffers; ++i)
        headings[static_cast<std::size_t>(i)] = a.headings[static_cast<std::size_t>(i)];
    // The limited count is stored back because PTHEAD later asks for room for exactly this many
    // heading lines.
    a.heading_count = std::min(a.heading_count, kPrintTableHeadingLines);
    TABHDG(headings, a.heading_count);

    // A device file is opened by the first table activated on it; later tables find state 1 and
    // continue in the same file.
    if (!screen && d.state == 0) {
        int open_status = 0;
        UTOPFM(d.unit, d.directory, d.file, d.extension, "NEW", open_status);
        if (open_status != 0) {
            // The file and the system's reason, ahead of the caller's text of the status.
            std::array<char, kFullNameLength> full{};
            full.fill(' ');
            UTFNAM(d.directory, d.file, d.extension, full);
            MSGPUT("Print file");
            MSGADD(1, TrimBlankRight(std::string_view(full.data(), full.size())));
            MSGADD(1, "cannot be opened:");
            MSGOPR(open_status);
            MSGUSE(2);
            status = 120;
            return;
        }
        // The unit now holds this device's file: any other device that had its
        // file open on the same unit must open its file anew.
        for (std::int32_t i = 1; i <= s.device_count; ++i)
            if (i != a.device && device_at(i).unit == d.unit) device_at(i).state = 0;
        // Set only after a successful open, so a device whose file could not be opened is tried
        // again at the next activation. The banner below is written once per opened file for the
        // same reason.
        d.state = 1;
        UTBANR(d.unit, s.program_name, s.purpose, s.version, s.item5, s.item6, s.date,
               d.line_length == 79 ? "NARROW" : "LONG");
    }
    // Cleared so that a stop given during the previous table does not silence this one.
    s.stop_requested = false;
    s.stop_pending = false;
    // The put routines write just the columns of their own field; everything between the fields
    // relies on the buffer being blank.
    for (auto& buffer : a.buffers) buffer.assign(kLineBuffer, ' ');
}

// File devices leave the decision to NEWPAG. On a screen the user is asked through PTSEND before
// the page is given up, and the answer may end the output: this then returns with status 0 and no
// new screen, so callers must check writing_allowed before they write.
void PTPAGE(std::int32_t device, std::int32_t lines, std::int32_t option, std::int32_t& status) {
    auto& s = state();
    status = 0;
    if (!valid_device(device)) {
        status = 2;
        return;
    }
    if (option > 2) option = 1;
    if (lines < 0) lines = 0;
    const auto& d = device_at(device);
    if (d.type != kPrintDeviceScreen) {
        NEWPAG(lines, option);
        return;
    }
    // A stopped print asks no more questions: nothing is written until the
    // table is activated again.
    if (s.stop_requested) return;
    // The comparison leaves the last screen line free. With a page length of 24 and PSGLIN() at
    // 20, a request for 3 lines passes, while one for 4 reaches 24 and asks the user.
    if (lines == 0 || PSGLIN() + lines >= d.page_length) {
        PTSEND(status);
        if (status != 0 || s.output_suppressed || s.stop_requested) return;
    }
    NEWSCR(lines, option);
}

void PTWRIT(std::int32_t device, std::string_view text, std::int32_t& status) {
    status = 0;
    if (!valid_device(device)) {
        status = 2;
        return;
    }
    // The line without its trailing blanks (one blank when nothing is left), copied to the stack
    // when it fits there.
    const std::size_t kept = TrimBlankRight(text).size(), n = std::max<std::size_t>(kept, 1);
    std::array<char, 256> few;
    std::string many;
    std::span<char> line;
    if (n <= few.size()) {
        // Covers a text that is empty or all blank: nothing is copied, but n is 1 and this blank
        // is what gets written. Otherwise the copy overwrites it.
        few[0] = ' ';
        std::copy_n(text.begin(), kept, few.begin());
        line = std::span<char>(few.data(), n);
    } else {
        many.assign(text.substr(0, kept));
        // The span points into this string, which is why it is declared outside the branch and
        // still exists when the line is written.
        line = many;
    }
    if (device_at(device).type == kPrintDeviceScreen)
        WRSCR(line);
    else
        WRLINE(line);
}

void PTTEXT(std::int32_t table, std::string_view text, std::int32_t& status) {
    auto& s = state();
    // The user broke off at a page end and the caller has not yet asked PTSTOP. Tested before the
    // active check, so -8 takes precedence over 101.
    if (s.stop_pending) {
        status = -8;
        return;
    }
    if ((status = check_active(table)) != 0) return;
    first_output(0, status);
    if (status != 0) return;
    const std::int32_t device = s.active.device;
    PTPAGE(device, 1, 0, status);
    // Leaves the status at 0 when the user has ended the output: the text is dropped without an
    // error.
    if (!writing_allowed(status)) return;
    const std::size_t width = static_cast<std::size_t>(std::max(device_at(device).line_length, 1));
    // The text is cut at the device's line length, not wrapped; PTWTXT is the routine that wraps.
    PTWRIT(device, text.substr(0, std::min(text.size(), width)), status);
}

void PTLINE(std::int32_t table, std::int32_t lines, std::int32_t option, std::int32_t& status) {
    auto& s = state();
    if (s.stop_pending) {
        status = -8;
        return;
    }
    if ((status = check_active(table)) != 0) return;
    if (option >= 2) option = 1;
    first_output(option, status);
    if (status != 0) return;
    PTPAGE(s.active.device, lines, option, status);
}

// Writes the buffers filled by the put routines and blanks them for the next record. A pending
// stop does not give -8 here as it does in PTTEXT; the record is dropped with status 0.
void PTWREC(std::int32_t table, std::int32_t& status) {
    auto& s = state();
    if ((status = check_active(table)) != 0) return;
    auto& a = s.active;
    // Every table repeats its column heading on a new page.
    first_output(1, status);
    // Room is requested for all lines of the record at once, so that a record of several lines is
    // not split between pages.
    if (status == 0) PTPAGE(a.device, a.line_count, 1, status);
    // Has to be evaluated after paging, because the user's answer at the page end can change the
    // flags it reads.
    const bool write = writing_allowed(status);
    const bool csv = device_at(a.device).type == kPrintDeviceCsv;
    for (std::int32_t l = 0; l < a.line_count; ++l) {
        std::string& buffer = a.buffers[static_cast<std::size_t>(l)];
        if (write) {
            const auto& out = a.lines[static_cast<std::size_t>(l)];
            if (csv)
                for (std::int32_t i = 0; i < out.count; ++i) {
                    const auto& of = out.fields[static_cast<std::size_t>(i)];
                    // Separators are added at writing time, after all values, so they replace text
                    // that PTPUTA let run across a column boundary.
                    put_text(buffer, of.column_start + of.column_width, i + 1 < out.count ? ";" : " ");
                }
            // The only failure of PTWRIT is an invalid device number, which check_active has
            // already ruled out, so this status is not passed on.
            std::int32_t write_status = 0;
            PTWRIT(a.device, buffer, write_status);
        }
        // Done even when nothing was written; otherwise values of a dropped record would show up
        // in the next one.
        buffer.assign(kLineBuffer, ' ');
    }
}

void PTHEAD(std::int32_t table, std::int32_t& option, std::int32_t& status) {
    auto& s = state();
    if (s.stop_pending) {
        status = -8;
        return;
    }
    if ((status = check_active(table)) != 0) return;
    // The repeat-heading flag is on for every table.
    if (option == 0 || option == 2) {
        PTPAGE(s.active.device, s.active.heading_count, option, status);
        return;
    }
    option = 1;
    PTPAGE(s.active.device, 0, 1, status);
}

void PTPUTT(std::int32_t table, std::int32_t line, std::int32_t sequence, std::string_view text, std::int32_t& status) {
    auto& s = state();
    if ((status = check_active(table)) != 0) return;
    // An empty text is accepted before line and sequence are looked at, so it gives status 0 even
    // for a field that does not exist.
    if (text.empty()) return;
    std::int32_t slot = 0;
    if ((status = check_put(table, line, sequence, slot)) != 0) return;
    if (s.field[static_cast<std::size_t>(slot)][kAttrType] != 3) {
        status = 114;
        return;
    }
    // A blank text leaves the buffer as it is; it does not erase a value put earlier into the same
    // record.
    if (TrimBlankRight(text).size() == 0) return;
    std::int32_t out = 0, index = 0;
    if (!locate(slot, out, index)) {
        status = -6;
        return;
    }
    const auto& of = s.active.lines[static_cast<std::size_t>(out)].fields[static_cast<std::size_t>(index)];
    std::string& buffer = s.active.buffers[static_cast<std::size_t>(out)];
    const std::size_t width = static_cast<std::size_t>(std::max(of.width, 0));
    // The whole field is blanked first, so that a second, shorter text in the same record leaves
    // no rest of the first.
    put_chars(buffer, of.start, width, ' ');
    put_text(buffer, of.start, text.substr(0, std::min(text.size(), width)));
}

void PTPUTR(std::int32_t table, std::int32_t line, std::int32_t sequence, float value, std::int32_t& status) {
    auto& s = state();
    std::int32_t slot = 0;
    if ((status = check_put(table, line, sequence, slot)) != 0) return;
    const std::int32_t type = s.field[static_cast<std::size_t>(slot)][kAttrType];
    if (type != 2 && type != 4) {
        status = 113;
        return;
    }
    std::int32_t out = 0, index = 0;
    if (!locate(slot, out, index)) {
        status = -4;
        return;
    }
    const auto& of = s.active.lines[static_cast<std::size_t>(out)].fields[static_cast<std::size_t>(index)];
    std::string& buffer = s.active.buffers[static_cast<std::size_t>(out)];
    const std::int32_t w = field_attribute(table, slot, kAttrWidth);
    const std::int32_t d = field_attribute(table, slot, kAttrDecimals);
    const std::int32_t form = field_attribute(table, slot, kAttrRealForm);
    const std::int32_t e = field_attribute(table, slot, kAttrExponent);
    const std::int32_t scale = 1;
    // The width becomes a string length below, where 0 or a negative number could not be used.
    if (w < 1 || w > kLineBuffer) {
        status = -4;
        return;
    }
    bool fits = true;
    std::string format;
    if (form == 1) {
        // Largest value that fits w characters with the point taking one of them. For w = 8 and d
        // = 2 this is (10^7 - 1) / 100 = 99999.99. The lower limit gives one more place to the
        // sign: (1 - 10^6) / 100 = -9999.99.
        const float upper =
            (std::pow(10.0f, static_cast<float>(w - 1)) - 1.0f) / std::pow(10.0f, static_cast<float>(d));
        const float lower =
            (1.0f - std::pow(10.0f, static_cast<float>(w - 2))) / std::pow(10.0f, static_cast<float>(d));
        if ((value >= 0.0f && value > upper) || (value < 0.0f && value < lower)) fits = false;
        format = "(F" + std::to_string(w) + "." + std::to_string(d) + ")";
    } else if (form == 2) {
        // The scale factor 1 puts one digit before the point, so an exponent of one digit reaches
        // about 9.99E+9. The limit is computed as 10^(1 + 9).
        if (e == 1 && std::fabs(value) > std::pow(10.0f, static_cast<float>(scale + 9))) fits = false;
        format = '(';
        // With w = 12, d = 4 and e = 2 the text becomes (1PE12.4E2).
        format.append(std::to_string(scale)).append("PE").append(std::to_string(w)).append(".");
        format.append(std::to_string(d)).append("E").append(std::to_string(e)).append(")");
    } else {
        status = -4;
        return;
    }
    if (!fits) {
        // A value too large for its field prints as asterisks and the status stays 0, so the
        // caller is not told of it.
        put_text(buffer, of.start, std::string(static_cast<std::size_t>(w), '*'));
        return;
    }
    std::string field(static_cast<std::size_t>(w), ' ');
    if (FormatToText(format, {value}, field) != 0) {
        status = -4;
        return;
    }
    put_text(buffer, of.start, field);
}

void PTPUTI(std::int32_t table, std::int32_t line, std::int32_t sequence, std::int32_t value, std::int32_t& status) {
    auto& s = state();
    std::int32_t slot = 0;
    if ((status = check_put(table, line, sequence, slot)) != 0) return;
    if (s.field[static_cast<std::size_t>(slot)][kAttrType] != 1) {
        status = 107;
        return;
    }
    const std::int32_t w = field_attribute(table, slot, kAttrWidth);
    // Digits are counted exactly, so that every value that fits its field prints.
    const std::int32_t length = integer_length(value);
    std::int32_t out = 0, index = 0;
    if (!locate(slot, out, index) || w < 1 || w > kLineBuffer) {
        status = -2;
        return;
    }
    const auto& of = s.active.lines[static_cast<std::size_t>(out)].fields[static_cast<std::size_t>(index)];
    std::string& buffer = s.active.buffers[static_cast<std::size_t>(out)];
    // In a field of width 4, 9999 prints, while -1000 needs 5 characters and becomes four
    // asterisks. The status stays 0.
    if (length > w) {
        put_text(buffer, of.start, std::string(static_cast<std::size_t>(w), '*'));
        return;
    }
    std::string field(static_cast<std::size_t>(w), ' ');
    if (FormatToText("(I" + std::to_string(w) + ")", {value}, field) != 0) {
        status = -2;
        return;
    }
    put_text(buffer, of.start, field);
}

// Puts text into a field of any type, for example a remark in a number column. Unlike PTPUTT it
// does not blank the field first, so characters behind a shorter text remain.
void PTPUTA(std::int32_t table, std::int32_t line, std::int32_t sequence, std::string_view text,
            std::int32_t& adjustment, std::int32_t& status) {
    auto& s = state();
    std::int32_t slot = 0;
    if ((status = check_put(table, line, sequence, slot)) != 0) return;
    const std::size_t length = TrimBlankRight(text).size();
    if (length == 0) return;
    // The caller's variable is corrected only here, so it keeps its value when a check fails or
    // the text is blank.
    if (adjustment != 1 && adjustment != 2) adjustment = 1;
    std::int32_t out = 0, index = 0;
    if (!locate(slot, out, index)) {
        status = -9;
        return;
    }
    const auto& ol = s.active.lines[static_cast<std::size_t>(out)];
    const auto& of = ol.fields[static_cast<std::size_t>(index)];
    // With adjustment 2, a value starting at column 41 on an output line that ends at column 60
    // has room for 20 characters, running across the fields to its right.
    const std::int32_t room = adjustment == 1 ? of.column_width : ol.end_column - of.start + 1;
    const std::size_t n = std::min(length, static_cast<std::size_t>(std::max(room, 0)));
    put_text(s.active.buffers[static_cast<std::size_t>(out)], of.start, text.substr(0, n));
}

void PTNOMN(std::int32_t table, std::int32_t& status) {
    auto& s = state();
    if (s.stop_pending) {
        status = -8;
        return;
    }
    if ((status = check_active(table)) != 0) return;
    const std::int32_t device = s.active.device;
    // A screen gets no nomenclature; the call succeeds without output.
    if (device_at(device).type == kPrintDeviceScreen) return;
    first_output(0, status);
    // Five lines are the four heading lines written below plus one for the first entry, which
    // keeps the heading from standing alone at the foot of a page.
    if (status == 0) PTPAGE(device, 5, 0, status);
    if (!writing_allowed(status)) return;
    for (std::string_view line : {" ", " ", "NOMENCLATURE:"}) {
        PTTEXT(table, line, status);
        if (!writing_allowed(status)) return;
    }
    // Every table lists its fields with their explanations.
    PTTEXT(table, " ", status);
    if (!writing_allowed(status)) return;
    const auto& t = s.tables[static_cast<std::size_t>(table - 1)];
    // The names of all record lines are measured before the first entry is written, so that the
    // explanations line up. A longest name of 8 puts every explanation at column 13.
    std::int32_t longest = 0;
    for (std::int32_t line = 0; line < t.line_count; ++line)
        for (std::int32_t seq = 0; seq < t.field_count[static_cast<std::size_t>(line)]; ++seq)
            longest = std::max(longest,
                               name_length_of(t.fields[static_cast<std::size_t>(line)][static_cast<std::size_t>(seq)]));
    const std::int32_t column = longest + 5;
    for (std::int32_t line = 0; line < t.line_count; ++line)
        for (std::int32_t seq = 0; seq < t.field_count[static_cast<std::size_t>(line)]; ++seq) {
            const std::int32_t slot = t.fields[static_cast<std::size_t>(line)][static_cast<std::size_t>(seq)];
            const std::string explanation = chain_text(s.field[static_cast<std::size_t>(slot)][kAttrExplanation]);
            const std::string_view name = name_of(slot);
            // A field without a name is still listed if it has an explanation, with a blank as its
            // label; one with neither is left out.
            if (name.empty() && explanation.empty()) continue;
            // PTWTXT takes the indent by reference, so it is set anew for each entry.
            std::int32_t indent = 0;
            PTWTXT(table, name.empty() ? std::string_view(" ") : name, explanation, indent, column, 0, status);
            if (!writing_allowed(status)) return;
        }
}

// Clearing the pending flag is what lets PTTEXT, PTLINE, PTHEAD and PTNOMN work again after a -8,
// so a print loop should call this after each record.
bool PTSTOP() {
    auto& s = state();
    s.stop_pending = false;
    return s.stop_requested;
}

void PTSEND(std::int32_t& status) {
    auto& s = state();
    status = 0;
    // Answer 1 continues. Answer 2 makes PTSTOP return true, and PTPAGE asks no more. Answer 0
    // suppresses further output and leaves a stop pending, while PTSTOP returns false. Any other
    // answer gives status 100 and leaves the flags as they were.
    switch (KxPrintView()) {
        case 1:
            s.output_suppressed = false;
            s.stop_requested = false;
            break;
        case 2:
            s.stop_requested = true;
            s.output_suppressed = false;
            break;
        case 0:
            s.output_suppressed = true;
            s.stop_pending = true;
            s.stop_requested = false;
            break;
        default:
            status = 100;
            break;
    }
}

void PTDUNI(std::string_view device_name, std::int32_t& unit, std::int32_t& status) {
    auto& s = state();
    status = 0;
    // An argument of length 0 gives 92, one made of blanks gives 94 further down. The caller's
    // unit stays unchanged with every error status.
    if (device_name.empty()) {
        status = 92;
        return;
    }
    const std::size_t length = TrimBlankRight(device_name).size();
    if (length > 10) {
        status = 93;
        return;
    }
    if (length == 0) {
        status = 94;
        return;
    }
    // Separates "no devices defined at all" (126) from "no device of this name" (125).
    if (s.device_count == 0) {
        status = 126;
        return;
    }
    const std::string key = PadBlank(device_name.substr(0, length), 10);
    for (std::int32_t d = 1; d <= s.device_count; ++d)
        if (device_at(d).name == key) {
            unit = device_at(d).unit;
            return;
        }
    status = 125;
}

}  // namespace kalbro::support
