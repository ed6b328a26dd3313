// Program start-up and stop, the start banner page, the start-up stores and the memory-size
// lookup.
#include "support/messages/program_start.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "support/messages/configuration_lines.h"
#include "support/messages/dates_host.h"
#include "support/messages/file_open_close.h"
#include "support/messages/support_services.h"
#include "support/messages/system_error.h"
#include "support/text_handling.h"
#include "support/unit_io.h"

namespace kalbro::support {

namespace {

// A limit beyond the end of the text is harmless: the result is then the whole text.
std::string Cut(std::string_view s, std::size_t n) { return std::string(s.substr(0, std::min(s.size(), n))); }

// Set by UTPNAM without trailing blanks and at most 20 characters long; UTMSIZ builds its
// program-specific keys from it.
std::string g_programName;  // blank when none
// Store behind UTSVAL: at most 100 entries, with names and values of up to 90 characters each. It
// is searched from the front, and a name occurs only once because PUT overwrites an existing
// entry.
std::vector<std::pair<std::string, std::string>> g_values;

// Block font for UTBLKL: 7 rows per glyph, '#' marks the fill character.
struct Glyph {
    char c;
    // The rows of one glyph must be equally long, because UTBLKL takes the glyph's width from the
    // first row and indexes all seven with it.
    std::array<std::string_view, 7> rows;
};
// Letters appear in upper case only, since FindGlyph folds its argument first. Letters and digits
// are 5 columns wide, the period 2 and the blank 3.
constexpr Glyph kFont[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ### "}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "## ##", "#   #"}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    {'.', {"  ", "  ", "  ", "  ", "  ", "##", "##"}},
    {' ', {"   ", "   ", "   ", "   ", "   ", "   ", "   "}},
};

// Returns null for a character without a glyph; UTBLKL then skips that character and leaves no gap
// for it.
const Glyph* FindGlyph(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const Glyph& g : kFont)
        if (g.c == c) return &g;
    return nullptr;
}

// Family name drawn in large letters: the block letters with every column doubled.
std::vector<std::string> FamilyDrawing() {
    char rows[7][80];
    int width = 0;
    UTBLKL("QUELM", '*', std::span<char>(&rows[0][0], sizeof rows), 80, width);
    std::vector<std::string> out;
    for (const auto& row : rows) {
        std::string wide;
        for (int i = 0; i < width; ++i) wide.append(2, row[i]);
        out.push_back(wide);
    }
    return out;
}

// Each label has 15 characters and UTBANR puts at most 20 characters after it. The 35 characters
// stay below column 36, where the second column starts on a narrow page.
constexpr std::array<std::string_view, 4> kLabels1 = {
    "Program id   : ", "Release date : ", "Access time  : ", "User id      : "};
constexpr std::array<std::string_view, 5> kLabels2 = {
    "Computer         : ", "Impl. update     : ", "Operating system : ", "CPU id           : ", "Installation     : "};

constexpr std::string_view kNoticeFirst =
    "A program of the QUELM family for the fatigue assessment of offshore structures";
constexpr std::string_view kNoticeSecond = "Please report problems with this program version to its maker";

// The banner page under construction.
struct Page {
    int width = 79;
    std::vector<std::string> lines;
    // Lines beyond the 70th are dropped without notice, so very long notes cost the page its
    // closing lines. Text wider than the page is cut on the right.
    void Add(std::string_view text = " ") {
        if (lines.size() < 70) lines.push_back(Cut(text, static_cast<std::size_t>(width)));
    }
    // Trailing blanks are removed before measuring, so rows that belong together stay aligned only
    // if they end in the same column. A text of 66 characters on a 79-column page gets (79 - 66) /
    // 2 = 6 blanks in front; one wider than the page starts at the left edge and is cut by Add.
    void Centred(std::string_view text) {
        text = TrimBlankRight(text);
        const std::size_t w = static_cast<std::size_t>(width);
        const std::size_t left = text.size() < w ? (w - text.size()) / 2 : 0;
        Add(std::string(left, ' ') + std::string(text));
    }
    // Layouts with eject set get two blank lines between sections, the others one.
    void Gap(bool eject) {
        Add();
        if (eject) Add();
    }
};

}  // namespace

void ProgramStartReset() {
    g_programName.clear();
    g_values.clear();
    ConfigurationLinesReset();
}

std::span<const std::string_view> BannerLabelsFirstColumn() { return kLabels1; }
std::span<const std::string_view> BannerLabelsSecondColumn() { return kLabels2; }

// An option starting with P or p stores the name; any other option, even an empty one, reads it
// back into the caller's field.
void UTPNAM(std::string_view option, std::span<char> name) {
    if (!option.empty() && (option[0] == 'P' || option[0] == 'p')) {
        const std::string_view n(name.data(), name.size());
        // A blank name is ignored, so the name stored earlier stays in force.
        if (!TrimBlankRight(n).empty()) g_programName = Cut(TrimBlankRight(n), 20);
        return;
    }
    PadBlankInto(name, g_programName);
}

// The value field is input for PUT and output for GET. The option must be in upper case, and any
// other word does nothing. Names are compared exactly, case and trailing blanks included, but only
// over their first 90 characters.
void UTSVAL(std::string_view option, std::string_view name, std::span<char> value) {
    const std::string key = Cut(name, 90);
    const std::string_view word = TrimBlankRight(option);
    if (word == "PUT") {
        const std::string v = Cut(std::string_view(value.data(), value.size()), 90);
        for (auto& entry : g_values) {
            if (entry.first == key) {
                entry.second = v;
                return;
            }
        }
        // A new name is dropped once 100 are stored; names already present can still be changed.
        if (g_values.size() < 100) g_values.emplace_back(key, v);
    } else if (word == "GET") {
        // The field is blanked before the search, so an unknown name yields blanks and not the
        // caller's old content.
        PadBlankInto(value, "");
        for (const auto& entry : g_values) {
            if (entry.first == key) {
                PadBlankInto(value, entry.second);
                return;
            }
        }
    }
}

// Looks for the size under the most specific key first. With program P1 and key A the order is
// MSIZE-P1-A, MSIZE-P1, MSIZE, and the first key that gives a nonzero number ends the search. The
// program name must have been stored through UTPNAM before, or the program-specific keys carry an
// empty name. The size stays 0 when nothing is found.
void UTMSIZ(std::string_view key, int& size) {
    size = 0;
    char computer[80];
    UTCOMP(computer);
    const std::string c(TrimBlankRight(std::string_view(computer, sizeof computer)));
    const std::string p = g_programName;
    const std::string k(TrimBlankRight(key));
    std::vector<std::string> keys;
    if (!k.empty()) keys.push_back("MSIZE-" + p + "-" + k);
    keys.push_back("MSIZE-" + p);
    keys.push_back("MSIZE");
    for (const std::string& name : keys) {
        char values[30][50];
        int count = 0;
        UTCFGL("GET", name, std::span<char>(&values[0][0], sizeof values), 50, 30, count);
        int status = 0;
        // The first value is the setting for all computers. Text that cannot be read as a number
        // counts as 0, which means not given.
        int general = TXREAI(TrimBlankRight(std::string_view(values[0], 50)), status);
        if (status != 0) general = 0;
        int local = 0;
        for (const auto& v : values) {
            const std::string_view text = TrimBlankRight(std::string_view(v, 50));
            // A value of the form computer=number applies only to the named computer. The length
            // test comes before the access to the character after the name, and demanding '='
            // there keeps a computer A1 from matching an entry for A12.
            if (!c.empty() && text.size() > c.size() && text.substr(0, c.size()) == c && text[c.size()] == '=') {
                local = TXREAI(text.substr(c.size() + 1), status);
                if (status != 0) local = 0;
                break;
            }
        }
        // The entry for this computer wins over the general one. With the values 200 and HOSTA=500
        // the size is 500 on HOSTA and 200 elsewhere; if both are 0 the next key is tried.
        if (local != 0) {
            size = local;
            return;
        }
        if (general != 0) {
            size = general;
            return;
        }
    }
}

// Changes only a to z; every other character is passed on as it is.
void UTUPC1(char& out, char in) { out = (in >= 'a' && in <= 'z') ? static_cast<char>(in - 'a' + 'A') : in; }

// Draws into a flat field of consecutive rows of lineLength characters each. The width returned is
// the number of columns used, without a gap after the last letter, and is 0 if nothing was drawn.
void UTBLKL(std::string_view text, char fill, std::span<char> lines, int lineLength, int& width) {
    width = 0;
    // Must come before the division by the line length below.
    if (lineLength <= 0) return;
    // A field too small for seven rows gets only the upper rows that fit completely; characters
    // behind the last full row are not touched.
    const std::size_t rows = std::min<std::size_t>(7, lines.size() / static_cast<std::size_t>(lineLength));
    std::fill(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(rows * static_cast<std::size_t>(lineLength)),
              ' ');
    int column = 0;
    for (char c : TrimBlankRight(text)) {
        const Glyph* g = FindGlyph(c);
        if (!g) continue;
        // Two blank columns separate neighbouring glyphs, so the letters of a five-letter word
        // start at columns 0, 7, 14, 21 and 28.
        const int start = column == 0 ? 0 : column + 2;
        const int w = static_cast<int>(g->rows[0].size());
        // Glyphs are never cut: the first one that does not fit ends the drawing. A line of 120
        // columns takes 17 letters, using 117 columns, as an 18th would need 124.
        if (start + w > lineLength) break;
        for (std::size_t r = 0; r < rows; ++r)
            for (int i = 0; i < w; ++i)
                if (g->rows[r][static_cast<std::size_t>(i)] == '#')
                    lines[r * static_cast<std::size_t>(lineLength) + static_cast<std::size_t>(start + i)] = fill;
        column = start + w;
    }
    width = column;
}

// Composes the page from top to bottom and then writes it to the unit. The layout NONE returns
// before anything is looked up or written.
void UTBANR(int unit, std::string_view programName, std::string_view purpose, std::string_view version,
            std::string_view update, std::string_view notes, std::string_view releaseDate, std::string_view layout) {
    const std::string_view word = TrimBlankRight(layout);
    if (word == "NONE") return;
    char user[20];
    int batch = 0;
    UTIDNT(user, batch);
    int width = 79;
    bool spaced = false;
    bool eject = false;
    // The branch for SHORT is empty on purpose of order: it keeps the defaults and stops the batch
    // test further down from widening the page. Named layouts thus win over batch mode, while an
    // empty or unknown layout gives the wide page in batch and the plain 79-column page otherwise.
    if (word == "SHORT") {
    } else if (word == "SHORT/SMALL") {
        spaced = true;
    } else if (word == "NARROW") {
        eject = true;
    } else if (word == "NARROW/SMALL") {
        spaced = eject = true;
    } else if (word == "LONG" || word == "WIDE" || batch != 0) {
        width = 131;
        eject = true;
    }
    Page page;
    page.width = width;
    page.Add(eject ? "1" : " ");
    // Heading.
    if (spaced) {
        page.Centred("Q  U  E  L  M");
    } else {
        if (width == 131) page.Add();
        for (const std::string& row : FamilyDrawing()) page.Centred(row);
        page.Add();
        page.Add();
        if (width == 131) page.Add();
    }
    const std::string_view name = TrimBlankRight(programName);
    if (width == 131) {
        char rows[7][120];
        int used = 0;
        UTBLKL(name, '*', std::span<char>(&rows[0][0], sizeof rows), 120, used);
        // The frame is 6 wider than the letters, for a star and two blanks on either side. As the
        // drawing is limited to 120 columns, the frame never exceeds 126 and fits the page of 131.
        const std::string frame(static_cast<std::size_t>(used) + 6, '*');
        page.Gap(eject);
        page.Centred(frame);
        // The closing star also keeps the rows aligned: without it Centred would trim rows that
        // end in blanks and shift them to the right.
        for (const auto& row : rows) page.Centred("*  " + std::string(row, static_cast<std::size_t>(used)) + "  *");
        page.Centred(frame);
    } else {
        std::string letters;
        // Spreads the name, so ABC becomes "A B C"; the blank after the last letter is trimmed by
        // Centred and does not disturb the centring.
        for (char c : name) {
            letters += c;
            letters += ' ';
        }
        page.Gap(eject);
        page.Centred(letters);
    }
    page.Gap(eject);
    const std::string_view p = TrimBlankRight(purpose);
    // The purpose is split by position, not at word ends. A text of 200 characters gives pieces of
    // 80 and 80 here, and the last 40 take the place of the closing notice further down.
    page.Centred(p.substr(0, std::min<std::size_t>(p.size(), 80)));
    if (p.size() > 80) page.Centred(p.substr(80, std::min<std::size_t>(p.size() - 80, 80)));
    page.Gap(eject);
    page.Centred(kNoticeFirst);
    page.Gap(eject);
    // Information lines in two columns.
    char date[11];
    char time[8];
    UTDATE(date);
    UTTIME(time);
    char installation[50];
    char processor[50];
    char os[50];
    int host = 0;
    int letterCase = 0;
    UTHOST(installation, processor, os, host, letterCase);
    char cpu[16];
    // The host number is filled with zeros to ten digits, so 42 becomes 0000000042.
    std::snprintf(cpu, sizeof cpu, "%010d", host);
    const std::string_view userName = TrimBlankRight(std::string_view(user, sizeof user));
    // Date and time are taken with explicit lengths because their fields hold no terminating zero.
    // Without a user name the entry is left empty, so that no bare label is printed, and the fifth
    // entry is empty because the second column has one label more.
    const std::string left[5] = {std::string(kLabels1[0]) + Cut(TrimBlankRight(version), 20),
                                 std::string(kLabels1[1]) + Cut(TrimBlankRight(releaseDate), 20),
                                 std::string(kLabels1[2]) + std::string(date, 11) + " " + std::string(time, 8),
                                 userName.empty() ? std::string() : std::string(kLabels1[3]) + std::string(userName),
                                 std::string()};
    const std::string right[5] = {
        std::string(kLabels2[0]) + Cut(TrimBlankRight(std::string_view(processor, 50)), 25),
        std::string(kLabels2[1]) + Cut(TrimBlankRight(update), 25),
        std::string(kLabels2[2]) + Cut(TrimBlankRight(std::string_view(os, 50)), 25), std::string(kLabels2[3]) + cpu,
        std::string(kLabels2[4]) + Cut(TrimBlankRight(std::string_view(installation, 50)), 25)};
    const std::size_t second = width == 131 ? 66 : 36;
    for (int i = 0; i < 5; ++i) {
        std::string line = left[i];
        // Filling up with blanks makes the second column start at the same place on every line,
        // even beside an empty left entry.
        line.resize(second, ' ');
        page.Add(line + right[i]);
    }
    const std::string_view n = TrimBlankRight(notes);
    if (!n.empty()) {
        page.Gap(eject);
        page.Add("Special notes for this program version :");
        // The notes are cut every 50 characters regardless of words: 120 characters give lines of
        // 50, 50 and 20.
        for (std::size_t i = 0; i < n.size(); i += 50) page.Add(n.substr(i, 50));
    }
    page.Gap(eject);
    // Only a purpose of more than 160 characters replaces the notice; the test also keeps the
    // start position inside the text.
    if (p.size() > 160)
        page.Centred(p.substr(160, 95));
    else
        page.Centred(kNoticeSecond);
    char addresses[5][50];
    int count = 0;
    UTCFGL("GET", "LOCAL-ADDRESSES", std::span<char>(&addresses[0][0], sizeof addresses), 50, 5, count);
    if (count > 0) page.Add();
    for (int i = 0; i < count; ++i) page.Add(TrimBlankRight(std::string_view(addresses[i], 50)));
    // Writing.
    int input = 0;
    int output = 0;
    UTUNIT(2, input, output);
    for (std::string line : page.lines) {
        line = std::string(TrimBlankRight(line));
        // A blank line is kept as a single blank, so no empty text is passed on.
        if (line.empty()) line = " ";
        if (letterCase != 0) UTUPCS(line);
        // The program's own output unit is written through AIMSGL, which also gets a closing call
        // after the last line; any other unit is written directly.
        if (unit == output)
            AIMSGL(0, line);
        else
            UnitWriteLine(unit, line);
    }
    if (unit == output) AIMSGL(1, " ");
}

// Opens the program's .MLG file as a new file on the unit. On failure the file name and the I/O
// error text are reported, and the program is ended through UTABRT with code 1.
void UTOMLG(std::string_view programName, int unit) {
    int status = 0;
    UTOPFM(unit, "", programName, ".MLG", "NEW", status);
    if (status == 0) return;
    char full[kFullNameLength];
    UTFNAM("", programName, ".MLG", full);
    std::string first = "Error opening " + std::string(TrimBlankRight(std::string_view(full, sizeof full)));
    if (first.size() > 90) first.resize(90);
    char text[kIoErrorTextLength];
    UTIOER(status, text);
    const std::string second(TrimBlankRight(std::string_view(text, sizeof text)));
    if (UTBTCH() != 0) {
        // No message box in batch mode: the reason must still reach the user.
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n%s\n", first.c_str(), second.c_str());
        std::fflush(stderr);
    } else {
        AIMSGB(102, first);
        AIMSGB(102, second);
    }
    UTABRT(1);
}

// The order matters: the name is stored first, and the .MLG file is opened on the output unit
// before UTBANR writes the banner to that unit. With the layout NONE the file is still opened and
// the installation text still stored.
void UTSTRT(std::string_view programName, std::string_view purpose, std::string_view version, std::string_view update,
            std::string_view notes, std::string_view releaseDate, std::string_view layout, int& done) {
    int input = 0;
    int output = 0;
    UTUNIT(2, input, output);
    // UTPNAM takes a writable field, so it gets a copy of the name.
    std::string name(programName);
    UTPNAM("PUT", name);
    UTOMLG(programName, output);
    char today[11];
    UTDAT8(std::span<char>(today, 8));
    int result = 0;
    char longDate[11];
    UTDATC("long", std::string_view(today, 8), "", result, longDate);
    UTBANR(output, programName, purpose, version, update, notes, releaseDate, layout);
    char values[40][132];
    int count = 0;
    UTCFGL("GET", "INSTALLATION", std::span<char>(&values[0][0], sizeof values), 132, 40, count);
    std::string joined(TrimBlankRight(std::string_view(values[0], 132)));
    for (int i = 1; i < count; ++i) {
        const std::string_view v = TrimBlankRight(std::string_view(values[i], 132));
        // Values are joined with single blanks up to 80 characters, and the first one that does
        // not fit ends the joining, even if a later one would fit. At 70 characters a value of 9
        // is still added, giving 80, but one of 10 is not.
        if (joined.size() + 1 + v.size() > 80) break;
        joined += ' ';
        joined += v;
    }
    // Needed for the first value alone, which is taken without a length test and can have up to
    // 132 characters.
    if (joined.size() > 80) joined.resize(80);
    // A lone comma is not stored, so an earlier INSTALLATION entry would remain. Otherwise the
    // text can be read back with UTSVAL and GET.
    if (joined != ",") UTSVAL("PUT", "INSTALLATION", joined);
    done = -1;
}

// Counterpart of UTSTRT: the output unit is asked for again through UTUNIT, since the start keeps
// no record of it, and is then closed. The argument is not used.
void UTSTOP(std::string_view) {
    int input = 0;
    int output = 0;
    UTUNIT(2, input, output);
    int status = 0;
    UTCLSU(output, status);
}

}  // namespace kalbro::support
