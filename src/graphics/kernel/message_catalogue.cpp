/*
 * Looks up the text of an error message by its number in a fixed table compiled into the program.
 * The table keeps a message as one row or several adjacent rows; a lookup scans from the top,
 * stops at the row carrying the number and gathers rows until one has no continuation mark.
 * Nothing is allocated but the list of views, which point into string literals and so remain valid
 * for the whole run. There is no state to prepare, so the functions can be called at any time and
 * in any order.
 */
#include "graphics/kernel/message_catalogue.h"

#include <array>
#include <charconv>

namespace kalbro::graphics::kernel {

namespace {

// Rows of one message must stay together and in order, because only the first carries the number;
// a row inserted between them would be read as part of the text. The plus in column 4 means that
// another row follows, not that the row continues an earlier one: message 026 has it on its first
// two rows and a blank on the third. A changed row count needs a changed kCatalogueLines: with too
// many rows the array does not compile, with too few the remaining elements are empty views, whose
// null data pointer MessageLines would hand to the number parser.
constexpr std::array<std::string_view, kCatalogueLines> kCatalogue = {
    "001 End of medium - buffer limit exceeded.                     ",
    "002 Buffer not initialized or buffer already initialized.      ",
    "003 No current buffer.                                         ",
    "004+No device.                                                 ",
    "    Graphical output generated but no device is \"current\".     ",
    "005+Undefined device facility requested.                       ",
    "    Driver cannot fulfil request.                              ",
    "006 Segment reference not allowed for this device.             ",
    "007+Picture segment open.                                      ",
    "    The previous picture segment should be closed.             ",
    "008+No picture segment open.                                   ",
    "    Graphical output generated but no picture segment is open. ",
    "009+Picture segment does not exist.                            ",
    "    This is not a pseudo or retained segment.                  ",
    "010+Picture segment already exist.                             ",
    "    Identifier is used before.                                 ",
    "011+Illegal value of argument.                                 ",
    "    Argument outside allowable range.                          ",
    "012 Illegal area - argument indicates illegal area.            ",
    "013 Illegal device number, unknown or not usable               ",
    "014 No background device has been selected.                    ",
    "015+Undefined arithmetic operation.                            ",
    "    Error in floating data.                                    ",
    "016 Stack error - too many nested levels or unmatched calls.   ",
    "017 String error - illegal character or control command.       ",
    "018 Too large array.                                           ",
    "019 System error. Contact system people.                       ",
    "020 Illegal routine call. NITBUF and ALOBUF may not be mixed.  ",
    "021 System resources exceeded - some table has overflowed.     ",
    "022 Recursive picture segment reference in pseudo picture.     ",
    "023 Driver error. Contact system people.                       ",
    "024 Unmatched calls - end before begin.                        ",
    "025+Illegal command. Something is rotten in device independant ",
    "                     picture code.                             ",
    "026+Inconsistend end of picture segment. Error when fetching   ",
    "   +picture segment from buffer or file. May be buffer crash   ",
    "    or overwritten buffer. Contact system people.              ",
    "027+Buffer inconsistency.                                      ",
    "    Buffer area crashed, overwritten etc.                      ",
    "030+Library not initialized.                                   ",
    "    Attempt to use library file without NITLIB.                ",
    "031+Library already initialized.                               ",
    "    Attempt to NITLIB a library twice.                         ",
    "032+Too many libraries open                                    ",
    "    Max 4 library files allowed open.                          ",
    "033 No current library.                                        ",
    "034+File access error.                                         ",
    "   +I/O on file that is not opened, or illegal access          ",
    "    (read/write not permitted).                                ",
    "035 Unexpected I/O error - contact system people.              ",
    "036+Library not properly closed.                               ",
    "   +May be inconsistency in the library file because it was not",
    "    closed in last run.                                        ",
    "037 Segment table full, cannot store more segments.            ",
    "038 Writing past end-of-file.                                  ",
    "039 Library file not compatible with current ZOPL-F version.   ",
    "040 No tool active - infinite wait.                            ",
    "041 Illegal class number - input tool does not exist.          ",
    "042 Too many tools enabled for event input.                    ",
    "044+Tool enabled for event input.                              ",
    "   +Tool used in request or sample mode, or tool to be enabled ",
    "    is already set to event mode.                              ",
    "045+Tool not enabled for event input.                          ",
    "    Tool to be disabled from event mode was not enabled.       ",
    "046+Current event report is of illegal type.                   ",
    "    Data in current event report is not of the requested type. ",
    "047+No current event.                                          ",
    "    Event report data requested, but no current event.         ",
    "050+Singular transformation matrix.                            ",
    "    Cannot invert the matrix.                                  ",
    "051+Too many vertices in hatched or patterned polygon.         ",
    "    Too 'large' polygon, polygon is closed.                    ",
    "052+Degenerate polygon.                                        ",
    "    Cannot compute the polygon plane normal.                   ",
    "053+Too complex polygon.                                       ",
    "   +Cannot hold all intersections between line through the     ",
    "    polygon and vertices. Internal table overflow.             ",
    "054 Internal error when scanconverting the polygon.            ",
    "061+Missing definition of axis.                                ",
    "   +Both axes must be defined before drawing the axis          ",
    "    or plotting data.                                          ",
    "062+Illegal area dimensioning.                                 ",
    "    Illegal length of axis, page etc.                          ",
    "063+No current axis.                                           ",
    "    Drawing axis, title, ticks, grids etc. without SELAX.      ",
    "064+No previous axis defined when drawing axis                 ",
    "    \"next to previous\".                                        ",
    "065+Illegal angle for axis title. Axis title must be either    ",
    "    parallel or perpendicular (normal) to the axis.            ",
    "066+Pie chart not defined. PIEDEF must be called before using  ",
    "    the HACSEG and FILSEG routines.                            ",
    "067+Too many blanked areas.                                    ",
    "   +Internal storage in the blanking system has overflowed.    ",
    "    Either too many points or too many areas added.            ",
    "068+Illegal option name.                                       ",
    "   +The text string given to select an option did not match    ",
    "    any of the legal choises.                                  ",
    "069+One axis must be discrete.                                 ",
    "    Some of the bar plotting routines requires a discrete axis.",
    "071+Too small working array.                                   ",
    "    Working array supplied to VIZURAZED must be extended.      ",
    "072 No viewing transformation present.                         ",
    "073 Illegal subarea - area or subarea have min length 2.       ",
    "074+No 3-D surface present.                                    ",
    "    Adding features without drawing a surface.                 ",
    "075+Singular matrix for inversion.                             ",
    "    Transformation matrix (ZOPL-F + VIZURAZED) is singular.    ",
    "076+Undefined points mismatch.                                 ",
    "    The same points must be undefined in two surfaces.         ",
    "090 HLHS module has not been initiated.                        ",
    "091 Too many polygons added to HLHS module.                    ",
    "092 Too many vertices added to HLHS module.                    ",
    "093 Too many vertices in polygon  added to HLHS module.        ",
    "094+Too complex polygon in HLHS module.                        ",
    "    Cannot hold all intersections between two polygons.        ",
    "095 Internal error when splitting HLHS polygon.                ",
    "096 Too many lines added to HLHS module.                       ",
    "100 Device Window does not exist.                              ",
    "101 Device Window already exists.                              ",
    "102+Illegal Device Window. Attempt to close Device Window 1,   ",
    "    or a window not created by ZOPL-F.                         ",
    "103 Parent Device Window does not exist.                       ",
    "104+Illegal reparent command.                                  ",
    "    A top-level window may not be reparented.                  ",
    "105 Illegal Device Window identifier.                          ",
    "106 Illegal operation for this type of Device Window.          ",
    "107 Referenced Device Window does not exist.                   ",
};

}  // namespace

// Gives the rows raw, with the number and mark columns still in place, as a view of the table
// itself; the extent is part of the type, so a caller's loop bound is known at compile time.
std::span<const std::string_view, kCatalogueLines> MessageCatalogue() { return kCatalogue; }

// Takes the plain message number, so 26 finds the row starting with 026 and returns three lines,
// while 13 returns one. A number without a row, such as 28 or 43, gives an empty list, which
// callers have to expect.
std::vector<std::string_view> MessageLines(std::int32_t number) {
    std::vector<std::string_view> lines;
    // Scans in table order without relying on the numbers being sorted; if a number stood on two
    // rows, only the first block would be returned.
    for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
        const std::string_view line = kCatalogue[i];
        int n = 0;
        // The range ends before column 4, so the mark is not parsed. Numbers are read in base 10,
        // so 011 is 11 despite its leading zero. The blank number column of a continuation row
        // fails, because from_chars skips no white space; it then leaves n at 0, so without the
        // error test a request for 0 would match the first continuation row.
        if (std::from_chars(line.data(), line.data() + 3, n).ec != std::errc{} || n != number) continue;
        // Starts at the matching row itself, so a one-row message yields its row and stops; the
        // table bound ends the loop even if the last row carried a plus.
        for (std::size_t j = i; j < kCatalogue.size(); ++j) {
            // Skips the three number columns and the mark at index 3, leaving columns 5 to 63.
            // Trailing blanks are kept, so a caller wanting tight text has to trim them.
            lines.push_back(kCatalogue[j].substr(4, 59));
            // Tested after the row is added, since the row without a plus is the last one of the
            // message and still belongs to it. For 053 the marks are plus, plus, blank, which
            // gives three lines.
            if (kCatalogue[j][3] != '+') break;
        }
        // Leaves the outer scan once the message is complete; the break above ends only the
        // gathering of its rows.
        break;
    }
    // Still empty here when the scan ran out without a match.
    return lines;
}

}  // namespace kalbro::graphics::kernel
