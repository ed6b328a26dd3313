// Table printer: status texts, wrapped texts and the state dump.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "support/messages/file_open_close.h"
#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/tables/table_printer.h"
#include "support/tables/table_printer_state.h"
#include "support/unit_io.h"

namespace kalbro::support {

using namespace table_printer_detail;

namespace {

// Texts of the statuses -9..-1 and 1..126, in that order.
constexpr std::array<std::string_view, 135> kStatusTexts = {
    "TABLOX module ERROR detected in routine PTPFTX",                // -9
    "PTPEND has not been called since last output of data",          // -8
    "TABLOX module ERROR detected in routine PTPCAR",                // -7
    "TABLOX module ERROR detected in routine PTPCVA",                // -6
    "TABLOX module ERROR detected in routine PTPRAR",                // -5
    "TABLOX module ERROR detected in routine PTPRVA",                // -4
    "TABLOX module ERROR detected in routine PTPIAR",                // -3
    "TABLOX module ERROR detected in routine PTPIVA",                // -2
    "Data base application is not implemented.",                     // -1
    "Number of logical devices req. exceed number of available",     // 1
    "Requested logical device does not exist",                       // 2
    "There are too many text lines specified for program heading",   // 3
    "Table name length is out of range",                             // 4
    "Table mode is undefined",                                       // 5
    "Table name is a blank line",                                    // 6
    "Another table is under definition already",                     // 7
    "Table is not being defined",                                    // 8
    "No more lines available in table header",                       // 9
    "Text line is too long for text buffer",                         // 10
    "No more lines available in table leading text",                 // 11
    "Table can not be defined when another is in change status",     // 12
    "Table is not in change status",                                 // 13
    "No more lines available in nomenclature text",                  // 14
    "No such logical table number exists",                           // 15
    "No more text lines available in text buffer",                   // 16
    "Logical table number is not the one being defined",             // 17
    "Specified line does not exist in record for current table",     // 18
    "There is not room for another group definition",                // 19
    "No group exists with specified logical number",                 // 20
    "New group member is not on the same line as previous members",  // 21
    "Field sequential number is out of range",                       // 22
    "Fields are not in sequential order",                            // 23
    "One of the fields is already a member in a group",              // 24
    "Group name length is out of range",                             // 25
    "Unknown field type",                                            // 26
    "Group with specified name already exists",                      // 27
    "Record is already under definition",                            // 28
    "Record for current table has already been defined",             // 29
    "Specified number of lines in record is out of range",           // 30
    "Width of integer field is out of range",                        // 31
    "Unknown format specification for real value",                   // 32
    "Width of real field is out of range",                           // 33
    "Width of character field is out of range",                      // 34
    "Record is not under definition",                                // 35
    "Illegal wrap mode specified for lines in table record",         // 36
    "Specified line number is out of range",                         // 37
    "Number of lines for record has not been specified",             // 38
    "Specified line number does not exist in record",                // 39
    "Sequential field number is too large",                          // 40
    "A field can not have a sequential number less than one",        // 41
    "Specified sequential field number is already defined",          // 42
    "Specified sequential field is not the next in sequence",        // 43
    "No more fields available in buffer",                            // 44
    "Specified sequential field does not exist on specified line",   // 45
    "Field name has been specified previously",                      // 46
    "Field name length is out of range",                             // 47
    "",                                                              // 48
    "No more name fields available in buffer",                       // 49
    "",                                                              // 50
    "",                                                              // 51
    "",                                                              // 52
    "Field explanatory text is to long",                             // 53
    "Specified field adjustment method does not exist",              // 54
    "There is at least one line specified without any fields on",    // 55
    "Left adjustment within field can only be used for characters",  // 56
    "Centering of string can only be used for a character field",    // 57
    "Right adjustment within field can only be used for character",  // 58
    "Adjusted field can not be on the same line is ref. field",      // 59
    "Field can not be put in front of field in front of itself",     // 60
    "Field can not be put behind a field that is behind itself",     // 61
    "Device type is not screen (1) or file (0)",                     // 62
    "Invalid mode specification for table",                          // 63
    "All fields must have an absolute location for table mode 1",    // 64
    "Fields are overlapping each other for mode 1 table",            // 65
    "The 1:st field on the first line can not have a relative loc",  // 66
    "Too many decimals for field width",                             // 67
    "A chain of field dependencies can not be handled/positioned",   // 68
    "The absolute position for field is outside the table width",    // 69
    "Absolute field positioning can only be used for mode 1 table",  // 70
    "Relative positioning can only be used for a mode 1 table",      // 71
    "Logical table number is not the one being defined or changed",  // 72
    "No more logical dependencies can be specified (full buffer)",   // 73
    "Record has not been defined or is under definition",            // 74
    "Field is already member in a group",                            // 75
    "New group member is not a neighbour of an old group member",    // 76
    "Field is union member and can not be a member in a group",      // 77
    "Field is already a union member",                               // 78
    "Field is group member and can not be a member in a union",      // 79
    "A field can not make a union with itself",                      // 80
    "Field to build union with already has a previous field",        // 81
    "Field to build union with already has a next field",            // 82
    "Additional text lines in nomenclature can not have length 0",   // 83
    "Additional text lines in nomenclature can not be blank lines",  // 84
    "The table leading text line can not have the length zero",      // 85
    "The table leading text line can not be a blank line",           // 86
    "The table name text line can not be a blank line",              // 87
    "Specified table does not exist",                                // 88
    "Specified logical device does not exist",                       // 89
    "Field in selected table is wider than output device width",     // 90
    "Field could not be found on line in internal routine GLINE!!",  // 91
    "Logical device name can not be of length zero",                 // 92
    "Logical device name is too long",                               // 93
    "Logical device name can not be a blank line",                   // 94
    "Logical device already exists",                                 // 95
    "Requested text line is not stored in text buffer",              // 96
    "Text string in buffer is longer than supplied char. variable",  // 97
    "Call back function name length is out of range",                // 98
    "Call back function name is a blank line",                       // 99
    "Action argument in call to PTSEND is out of range",             // 100
    "Specified logical table has not been activated",                // 101
    "Text line 1 in call to PTWTXT is longer than output device",    // 102
    "Text line could not be wrapped",                                // 103
    "Line indentation can not be more than half the device width",   // 104
    "Routine PTPTXW can not be called with two blank lines",         // 105
    "A wrap position less or equal to zero can not be used",         // 106
    "Specified field is not of type integer",                        // 107
    "Number of transferred integers to PTPIAR is less than one",     // 108
    "Number of transf. integers to PTPIAR is more than nr. int.f.",  // 109
    "Number of transferred reals to PTPRAR is less than one",        // 110
    "Number of transf. reals to PTPRAR is more than nr.of real f.",  // 111
    "Number of transf. char. strings to PTPCAR is less than one",    // 112
    "Specified field is not of type real",                           // 113
    "Specified field is not of type character",                      // 114
    "Numb of tran. char. strings to PTPCAR is more than nr.chr.f.",  // 115
    "No device has been activated",                                  // 116
    "Device file name length is equal to zero",                      // 117
    "Selected device is not directed to a file",                     // 118
    "Error during close of old print file",                          // 119
    "Error during open of print file",                               // 120
    "No table defined with specified name",                          // 121
    "Error during output of QUELM header page to print file",        // 122
    "Line exists in table where no fields has been defined",         // 123
    "Logical dep. is allowed for integer & character fields only",   // 124
    "Logical device name does not exist",                            // 125
    "No logical device names exist",                                 // 126
};

// Right-justifies the value in exactly `width` characters, so the dump's columns line up. A value
// that does not fit becomes asterisks instead of widening the record: number(-12, 3) gives "-12",
// number(1000, 3) gives "***". A value that fills its width leaves no blank before it, so
// neighbouring columns can touch.
std::string number(long long value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) > width) return std::string(static_cast<std::size_t>(width), '*');
    return std::string(static_cast<std::size_t>(width) - digits.size(), ' ') + digits;
}

// First position (0-based) at or after `from` and at most `last` where one of
// the spellings of a markup starts, trying the spellings in order.
std::size_t find_markup(std::string_view text, std::size_t from, std::size_t last,
                        std::initializer_list<std::string_view> spellings) {
    // The order of the spellings outranks position: the first spelling found within the limit is
    // returned, even if a later spelling starts further left.
    for (std::string_view spelling : spellings) {
        const std::size_t at = text.find(spelling, from);
        // `last` limits where the markup starts, not where it ends. A markup starting on the last
        // position of a line is therefore still recognised, although its other three characters
        // lie beyond it.
        if (at != std::string_view::npos && at <= last) return at;
    }
    return std::string_view::npos;
}

}  // namespace

// The span refers to a constant with static storage, so it stays valid for the whole run. Its
// positions are not status numbers; a caller has to apply the same offsets as PTPFTX.
std::span<const std::string_view> table_print_status_texts() { return kStatusTexts; }

// Fills the caller's buffer with the text of a status. The result is blank padded with no
// terminating null, and it is cut if the buffer is shorter than the text. Status 0 has no entry
// and takes the out-of-range branch, like -10 or 127.
void PTPFTX(std::int32_t status, std::span<char> text) {
    std::fill(text.begin(), text.end(), ' ');
    std::string_view chosen;
    // The table skips 0, so the two ranges need different offsets: -9 maps to index 0 and -1 to
    // index 8, then 1 maps to index 9 and 126 to index 134, the last entry.
    if (status >= -9 && status <= -1)
        chosen = kStatusTexts[static_cast<std::size_t>(status + 9)];
    else if (status >= 1 && status <= 126)
        chosen = kStatusTexts[static_cast<std::size_t>(status + 8)];
    else {
        // The order of the three calls matters: first the template with its $ field, then the
        // number that belongs in it, then the fetch of the result into `text`. The returned length
        // is not needed, since the buffer was blanked beforehand.
        MSGPUT("MESSAGE OUT OF RANGE, REQUESTED NR = $$$$$$$$$");
        MSGIIN(status);
        int length = 0;
        MSGPOP(text, length);
        return;
    }
    std::copy_n(chosen.begin(), std::min(chosen.size(), text.size()), text.begin());
}

// Prints a label and a text wrapped to the width of the active device, one output line at a time.
// `indent` is also an output: a negative value comes back as 0. Wrapping is decided line by line,
// so when status 103 turns up in a later line, the lines before it have already been written.
void PTWTXT(std::int32_t table, std::string_view label, std::string_view text, std::int32_t& indent,
            std::int32_t text_column, std::int32_t option, std::int32_t& status) {
    auto& s = state();
    status = 0;
    const auto& a = s.active;
    // A table number of 0 in the active block means that nothing is activated, and it is tested
    // separately so that a call with table 0 cannot match it. The device range check protects the
    // index device - 1 used below.
    if (a.table == 0 || table != a.table || a.device < 1 || a.device > s.device_count) {
        status = 101;
        return;
    }
    const std::int32_t device = a.device;
    const std::int32_t w = s.devices[static_cast<std::size_t>(device - 1)].line_length;
    // Trailing blanks do not count towards either length, but leading blanks do.
    const std::int32_t e = static_cast<std::int32_t>(TrimBlankRight(label).size());
    const std::int32_t b = static_cast<std::int32_t>(TrimBlankRight(text).size());
    // With both strings blank, nothing is printed, the status stays 0 and `indent` is left as it
    // was, even if negative.
    if (e == 0 && b == 0) return;
    if (e > w) {
        status = 102;
        return;
    }
    if (indent < 0) indent = 0;
    const std::int32_t r = indent;
    // The integer division decides the limit: on a line of 80 an indent of 40 is accepted and 41
    // gives status 104. At least half of the line therefore remains for label and text.
    if (r > w / 2) {
        status = 104;
        return;
    }
    // From here on, columns are counted relative to the indent: `c` is the number of columns to
    // its right.
    const std::int32_t c = w - r;
    // The text column is limited to the left half of the remaining columns, so continuation lines
    // keep more than half of them. With w = 80 and r = 4, c is 76 and a requested column of 50
    // becomes 38.
    const std::int32_t g = text_column < 1 ? 1 : std::min(text_column, c / 2);
    // Where the text of the first line starts, and how much each line holds.
    const bool label_apart = g > e;
    // A label that ends before the text column leaves the text there; a longer one pushes the
    // first line's text to two columns after its last character, leaving one blank. With r = 4 and
    // e = 10 the label takes columns 5 to 14; g = 20 starts the text in column 24, while g = 8
    // starts it in column 16.
    const std::int32_t first_column = e == 0 ? r + g : (label_apart ? r + g : r + e + 2);
    // Each capacity is what is left up to the device's last column. For w = 80, r = 4, e = 10: g =
    // 20 gives 76 - 20 + 1 = 57 characters in columns 24 to 80, and g = 8 gives 76 - 10 - 1 = 65
    // in columns 16 to 80. Change this together with first_column, or lines will overrun or fall
    // short.
    const std::int32_t first_capacity = e == 0 ? c - g + 1 : (label_apart ? c - g + 1 : c - e - 1);
    // Continuation lines ignore the label and start at r + g, so with g = 8 in the same example
    // they hold 69 characters from column 12.
    const std::int32_t next_capacity = c - g + 1;

    // Writes one output line and tells the caller whether to go on. PTPAGE has to come before
    // PTWRIT, as its outcome decides whether the line is written at all.
    auto emit = [&](bool first, std::string_view piece) -> bool {
        PTPAGE(device, 1, option, status);
        // Suppressed or stopped output also ends the text, but with status still 0, so a caller of
        // PTWTXT cannot tell from the status that lines were left out. The flags are read anew for
        // every line.
        if (status != 0 || s.output_suppressed || s.stop_requested) return false;
        std::string line(kLineBuffer, ' ');
        auto put = [&line](std::int32_t column, std::string_view part) {
            for (std::size_t i = 0; i < part.size(); ++i) {
                // Columns are 1-based and the buffer is 0-based. Characters that would land
                // outside the buffer are dropped instead of being written past its end.
                const long pos = column - 1 + static_cast<long>(i);
                if (pos >= 0 && pos < static_cast<long>(line.size())) line[static_cast<std::size_t>(pos)] = part[i];
            }
        };
        if (first && e > 0) put(r + 1, label.substr(0, static_cast<std::size_t>(e)));
        put(first ? first_column : r + g, piece);
        PTWRIT(device, line, status);
        return status == 0;
    };

    // A label without text still takes one line. The loop below would not run for an empty body,
    // so it is printed here.
    if (b == 0) {
        emit(true, {});
        return;
    }
    // Cutting the trailing blanks makes the loop end with the last visible character, so they
    // cannot cause an extra blank line.
    const std::string_view body = text.substr(0, static_cast<std::size_t>(b));
    std::size_t i = 0;  // 0-based start of the current line's text
    bool first = true;
    while (i < body.size()) {
        const std::int32_t capacity = first ? first_capacity : next_capacity;
        // A long label can use up the first line: with w = 80, no indent and e = 79 the capacity
        // is 80 - 79 - 1 = 0, giving status 103 before anything is printed. Without this test the
        // position `h` below would fall before `i`.
        if (capacity < 1) {
            status = 103;
            return;
        }
        // `h` is inclusive: from i = 0 with a capacity of 57 and a longer body it is 56. For the
        // last stretch it is the body's final character.
        const std::size_t h = std::min(i + static_cast<std::size_t>(capacity), body.size()) - 1;  // last position
        const std::size_t br = find_markup(body, i, h, {".BR.", ".Br.", ".bR.", ".br."});
        const std::size_t sp = find_markup(body, i, h, {".SP.", ".Sp.", ".sP.", ".sp."});
        // npos is the largest size_t value, so the minimum picks the leftmost markup found and is
        // npos just when neither kind was found.
        const std::size_t mark = std::min(br, sp);
        std::string_view piece;
        std::size_t next = 0;
        bool blank_after = false;
        // A markup within reach takes precedence over wrapping, even if the rest of the text would
        // fit. For "abc.SP.def" the mark is 3, the piece is "abc" and the next line starts at 7,
        // after the four markup characters. A markup right at the start of a line gives an empty
        // piece, which still takes up an output line.
        if (mark != std::string_view::npos) {
            piece = body.substr(i, mark - i);
            next = mark + 4;
            blank_after = mark == sp;
        } else if (h + 1 < body.size()) {
            // More text follows, so the line may end at `h` just when a blank comes next;
            // otherwise a word would be split.
            if (body[h + 1] == ' ') {
                // The line ends exactly before a blank: it holds all its characters.
                piece = body.substr(i, h - i + 1);
                // This points at the blank itself, which the skipping at the end of the loop
                // removes.
                next = h + 1;
            } else {
                // Searches backwards for the last blank or hyphen on the line. In "alpha
                // beta-gamma" a capacity of 12 stops at q = 11 and prints "alpha beta-", with
                // "gamma" next; a capacity of 8 stops at q = 6 and prints "alpha", dropping the
                // blank.
                std::size_t q = h + 1;
                while (q > i && body[q - 1] != ' ' && body[q - 1] != '-') --q;
                // No blank or hyphen between `i` and `h`: the word is longer than the line and is
                // not split by force.
                if (q == i) {
                    status = 103;
                    return;
                }
                // q - 1 is the blank or hyphen; a hyphen stays at the end of the line.
                piece = body.substr(i, body[q - 1] == '-' ? q - i : q - 1 - i);
                next = q;
            }
        } else {
            piece = body.substr(i, h - i + 1);
            next = h + 1;
        }
        // The status has already been set by `emit`, or is 0 if output was suppressed or stopped.
        if (!emit(first, piece)) return;
        // The blank line of a .SP. markup is a line of its own and so needs its own PTPAGE call.
        // It is also written when the markup ends the text.
        if (blank_after) {
            PTPAGE(device, 1, option, status);
            if (status != 0 || s.output_suppressed || s.stop_requested) return;
            PTWRIT(device, " ", status);
        }
        // From now on the label is left out and the continuation column and capacity apply.
        first = false;
        // Every branch above sets `next` beyond `i`, which guarantees that the loop ends. Skipping
        // blanks makes each continuation line start exactly in its text column, also after a
        // markup; blanks at the very start of the text are kept.
        i = next;
        while (i < body.size() && body[i] == ' ') ++i;
    }
}

// Writes the printer's state as readable records to a file on the dump unit, changing nothing in
// the state. dump_unit has to be set beforehand. If the file cannot be opened, the routine returns
// without a message or status.
void PTDUMP() {
    auto& s = state();
    const int unit = s.dump_unit;
    int open_status = 0;
    UTOPFM(unit, "", "PTDUMP", ".DMP", "NEW", open_status);
    if (open_status != 0) return;
    auto out = [unit](const std::string& record) { UnitWriteLine(unit, record); };
    // Produces records of 52 characters: the label padded to 43, a colon and a value of 8. A label
    // longer than 43 characters would be cut.
    auto labelled = [&out](std::string_view label, long long value) {
        std::string line(label);
        line.resize(43, ' ');
        out(line + ":" + number(value, 8));
    };
    // Counted from the names, because a blank name marks a free slot.
    std::int32_t tables_defined = 0;
    for (const auto& t : s.tables)
        if (TrimBlankRight(t.name).size() > 0) ++tables_defined;
    out("");
    labelled(" Number of tables", tables_defined);
    labelled(" Number of defined logical devices", s.device_count);
    // current_table keeps its value outside a definition, so the flag decides whether it is shown
    // here; 0 means that no table is being defined. The "Last table used" record below prints it
    // regardless.
    labelled(" Table being defined at the moment", s.defining_table ? s.current_table : 0);
    // This is the highest slot number in use, not an exact count: slots below it may be marked
    // with -1 and are left out of the field list further down.
    labelled(" Number of fields used in field buffer", s.fields_high);
    labelled(" Number of names used in name buffer", s.names_high);
    labelled(" Last table used in common block", s.current_table);
    labelled(" Number of lines in program heading print", s.ident_count);
    labelled(" Number of lines in text buffer", s.texts_high);

    out("");
    out(" The following devices have been defined:");
    for (std::int32_t d = 1; d <= s.device_count; ++d) {
        const auto& dev = s.devices[static_cast<std::size_t>(d - 1)];
        // The columns are state, unit, type, line length and page length, four characters each. A
        // line length of 1310 fills its column and touches the type before it.
        out("     Device" + number(d, 3) + ":" + number(dev.state, 4) + number(dev.unit, 4) + number(dev.type, 4) +
            number(dev.line_length, 4) + number(dev.page_length, 4));
    }

    // Goes through all slots, as a free one may lie between used ones. The printed number is the
    // slot number, so it can have gaps.
    for (std::int32_t n = 1; n <= kTables; ++n) {
        const auto& t = s.tables[static_cast<std::size_t>(n - 1)];
        if (TrimBlankRight(t.name).size() == 0) continue;
        out("");
        out(" Table number:" + number(n, 3) + " with data:" + number(t.kind, 5) + number(t.layout_mode, 5) +
            number(t.width, 5));
        std::string titles = " Table number:" + number(n, 3) + " with the following table header lines";
        out(titles);
        std::string list;
        for (std::int32_t i = 0; i < t.title_count; ++i) {
            list += number(t.titles[static_cast<std::size_t>(i)], 3);
            if ((i + 1) % 20 == 0) {
                out(list);
                list.clear();
            }
        }
        // A table without titles gets no list record here, rather than an empty one.
        if (!list.empty()) out(list);
        out(" Table nomenclature:" + number(n, 3) + " with the following additional text");
        out(" Table number " + number(n, 3) + ", with the following specification:");
        out("Number of lines in record        :" + number(t.line_count, 4));
        out("Pointer to default integer size  :" + number(t.predefined[0], 4));
        out("Pointer to default real size     :" + number(t.predefined[1], 4));
        out("Pointer to default character size:" + number(t.predefined[2], 4));
        std::string modes = "Wrap mode for lines (l/r):";
        for (std::int32_t l = 0; l < t.line_count; ++l) modes += number(t.line_mode[static_cast<std::size_t>(l)], 3);
        out(modes);
        out("Number of defined groups:" + number(0, 4));
        out(" Table number:" + number(n, 3) + ", is defined by" + number(t.line_count, 3) + " lines with fields");
        // Each line of the table record starts a new output record, with at most 15 field slots on
        // it.
        for (std::int32_t l = 0; l < t.line_count; ++l) {
            std::string fields = "Fields:";
            for (std::int32_t f = 0; f < t.field_count[static_cast<std::size_t>(l)]; ++f) {
                fields += number(t.fields[static_cast<std::size_t>(l)][static_cast<std::size_t>(f)], 4);
                // The second condition avoids a continuation record with nothing on it: 30 fields
                // give two records of 15, and 36 give 15, 15 and 6.
                if ((f + 1) % 15 == 0 && f + 1 < t.field_count[static_cast<std::size_t>(l)]) {
                    out(fields);
                    // Seven blanks match the length of "Fields:", which keeps the columns aligned.
                    fields = "       ";
                }
            }
            // Written even for a line without fields, which then shows just "Fields:".
            out(fields);
        }
    }

    out("");
    out(" The following fields have been defined:");
    // Slots count from 1, since index 0 is not used; the same holds for the attributes within a
    // slot and for the name and text lists below.
    for (std::int32_t f = 1; f <= s.fields_high; ++f) {
        const auto& attributes = s.field[static_cast<std::size_t>(f)];
        // A name attribute of -1 marks a slot that holds no field to show.
        if (attributes[kAttrName] == -1) continue;
        std::string line = " Fld" + number(f, 3) + ":";
        // All 23 attributes follow in numeric order, three characters each, so a record is 8 + 69
        // = 77 characters long. Values above 999 or below -99 appear as asterisks.
        for (int a = 1; a <= kAttributes; ++a) line += number(attributes[static_cast<std::size_t>(a)], 3);
        out(line);
    }
    out("");
    out(" The following table names have been specified:");
    for (const auto& t : s.tables)
        if (TrimBlankRight(t.name).size() > 0) out("     " + t.name.substr(0, TrimBlankRight(t.name).size()));
    out("");
    out(" The following fields have been defined:");
    // This list shows the name slots; the list under the same heading above shows the field
    // attributes.
    for (std::int32_t n = 1; n <= s.names_high; ++n) {
        const std::string& name = s.names[static_cast<std::size_t>(n)];
        if (TrimBlankRight(name).size() > 0) out("     " + name.substr(0, TrimBlankRight(name).size()));
    }
    out("");
    out(" The following text strings have been specified:");
    // Pieces are listed slot by slot and not joined into whole texts. To read a long text, follow
    // the "continued on line" number to the record with that string number.
    for (std::int32_t n = 1; n <= s.texts_high; ++n) {
        const std::string& piece = s.text[static_cast<std::size_t>(n)];
        // A blank piece is skipped even when it belongs to a chain, so a continuation number can
        // refer to a string that is not listed.
        if (TrimBlankRight(piece).size() == 0) continue;
        out(" String number: " + number(n, 5) + " continued on line:" +
            number(s.text_next[static_cast<std::size_t>(n)], 5) + " " + piece.substr(0, TrimBlankRight(piece).size()));
    }
    int close_status = 0;
    UTCLSU(unit, close_status);
}

}  // namespace kalbro::support
