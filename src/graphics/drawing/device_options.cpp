// The workstation window, the plot page size, the text escape character, the device option words
// and area, and the colour table.
#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "graphics/drawing/drawing.h"
#include "graphics/drawing/drawing_state.h"
#include "graphics/kernel/routines.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::graphics::drawing {

namespace {

// Only the first character decides, whatever its case, so "Get", "GET" and "g" all give 'G'. An
// empty option gives a blank, which matches no branch of the callers and ends in their message for
// an unimplemented option. The cast to unsigned char is needed because toupper is undefined for
// negative values.
char Letter(std::string_view option) {
    return option.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(option[0])));
}

void Unimplemented(std::string_view routine, std::string_view option) {
    support::MSGPUT(std::string(routine) + " called with unimplemented option:");
    support::MSGADD(1, support::TrimBlank(option));
    support::MSGUSE(2);
}

// h is in degrees, l and s are percentages from 0 to 100. DWWCTB converts them to the kernel's
// units, so new entries must keep these ranges.
struct Hls {
    std::string_view name;
    float h, l, s;
};

// Hues count blue at 0, red at 120 and green at 240 degrees.
constexpr std::array<Hls, 34> kDefaultTable = {{
    {"BACKGROUND", 0, 0, 0},
    {"ANTI-BACKGROUND", 0, 100, 0},
    {"RED", 120, 50, 100},
    {"GREEN", 240, 50, 100},
    {"BLUE", 0, 50, 100},
    {"CYAN", 300, 50, 100},
    {"MAGENTA", 60, 50, 100},
    {"YELLOW", 180, 50, 100},
    {"ORANGE", 150, 50, 100},
    {"YELLOW-GREEN", 210, 50, 100},
    {"TURQUOISE", 270, 50, 100},
    {"CYAN-BLUE", 330, 50, 100},
    {"VIOLET", 30, 50, 100},
    {"PURPLE", 90, 50, 100},
    {"DARK-GREY", 0, 33, 0},
    {"LIGHT-GREY", 0, 66, 0},
    {"REDDISH-BROWN", 120, 50, 50},
    {"ABSINTHE", 180, 50, 50},
    {"GREYISH-GREEN", 240, 50, 50},
    {"STEEL-GREY", 300, 50, 50},
    {"LAVENDER", 0, 50, 50},
    {"GREYISH-MAGENTA", 60, 50, 50},
    {"DARK-RED", 120, 25, 100},
    {"DARK-GREEN", 240, 25, 100},
    {"DARK-BLUE", 0, 25, 100},
    {"DIM-RED", 120, 75, 100},
    {"DIM-GREEN", 240, 75, 100},
    {"DIM-BLUE", 0, 75, 100},
    {"VERY-DARK-GREY", 0, 14, 0},
    {"MEDIUM-DARK-GREY", 0, 44, 0},
    {"MEDIUM-LIGHT-GREY", 0, 56, 0},
    {"VERY-LIGHT-GREY", 0, 86, 0},
    {"BLACK", 0, 0, 0},
    {"WHITE", 0, 100, 0},
}};

// Blanks are trimmed before the cut to 20 characters, so leading blanks do not use up the length.
std::string Upper(std::string_view text) {
    std::string out(support::TrimBlank(text).substr(0, 20));
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// The window is ordered left, right, bottom, top. G copies the stored window out, P checks the
// caller's window and stores it. DWWOPT later passes the stored values on in its words for device
// type 72.
void DWOWWS(std::string_view option, std::span<std::int32_t, 4> window, std::int32_t& status) {
    DrawingState& m = Module();
    const char letter = Letter(option);
    if (letter == 'G') {
        std::copy(m.workstationWindow.begin(), m.workstationWindow.end(), window.begin());
        status = 0;
        return;
    }
    if (letter != 'P') {
        Unimplemented("DWOWWS", option);
        return;
    }
    // Both ends of the range are allowed: 0 and the limit itself pass.
    const auto tooLarge = [](std::int32_t v, std::int32_t limit) { return v < 0 || v > limit; };
    const std::int32_t left = window[0], right = window[1], bottom = window[2], top = window[3];
    // The first failing test decides the status, so the order of the tests matters when several
    // sides are wrong. The window 10, 130, 0, 90 passes both order tests and the two vertical
    // limits, then gives -2 because 130 is above 120. The window 5, 5, 7, 7 gives -6, not -5.
    if (top <= bottom)
        status = -6;
    else if (right <= left)
        status = -5;
    else if (tooLarge(top, 100))
        status = -4;
    else if (tooLarge(bottom, 100))
        status = -3;
    else if (tooLarge(right, 120))
        status = -2;
    else if (tooLarge(left, 120))
        status = -1;
    else
        status = 0;
    // A refused window leaves the stored one as it was.
    if (status == 0) std::copy(window.begin(), window.end(), m.workstationWindow.begin());
}

void DWOPSC(std::string_view option, std::int32_t& size) {
    DrawingState& m = Module();
    const char letter = Letter(option);
    if (letter == 'G') {
        size = m.pageSize;
    } else if (letter == 'P') {
        // Size 0 selects page size 4. The caller's variable keeps its 0, and a later G answers 4.
        // A size outside 0 to 5 is reported and the stored size stays.
        if (size == 0) {
            m.pageSize = 4;
        } else if (size >= 1 && size <= 5) {
            m.pageSize = size;
        } else {
            support::MSGPUT("DWOPSC called with illegal plot scale:");
            support::MSGAIN(1, size);
            support::MSGUSE(2);
        }
    } else {
        Unimplemented("DWOPSC", option);
    }
}

void DWOESC(std::string_view option, char& character) {
    DrawingState& m = Module();
    const char letter = Letter(option);
    if (letter == 'G') {
        character = m.escape;
    } else if (letter == 'P') {
        m.escape = character;
        // The kernel is told as well as the module, so that both recognise the same character. The
        // cast hands it over as a code from 0 to 255 even where char is signed.
        kernel::CESCAP(static_cast<unsigned char>(character));
    } else {
        Unimplemented("DWOESC", option);
    }
}

// Fills the option words a driver expects, in the layout of its type, from the page size, the plot
// colour, the workstation window and the open plot file. The file's handle is given only when this
// device owns that file, otherwise -1, so the file has to be opened before the words are asked
// for.
void DWWOPT(std::int32_t device, std::int32_t n, std::span<std::int32_t> words, std::int32_t& count) {
    const DrawingState& m = Module();
    const std::int32_t type = device % 100;
    // A device number is variant * 100 + type. 335 gives type 35 and variant 3; a plain 35 has
    // variant 0, which is raised to 2.
    const std::int32_t variant = std::max(2, device / 100);
    // The plot file's handle: a byte stream's descriptor, or the run-time unit a neutral plot
    // file or a clear-text metafile is written on.
    const std::int32_t handle =
        m.plotFile.owner == device ? (m.plotFile.runTimeUnit ? m.plotUnit : m.plotFile.handle) : -1;
    const PageMillimetres page = PageSizeWords(m.pageSize);
    const auto width = static_cast<std::int32_t>(page.width);
    const auto height = static_cast<std::int32_t>(page.height);
    const std::int32_t colour = m.settings.plotColour;
    const auto& ws = m.workstationWindow;
    std::vector<std::int32_t> list;
    switch (type) {
        case 13:
            list = {handle};
            break;
        case 9:
        case 87:
            list = {handle, 0, 1};
            break;
        case 80:
            list = {handle, 0, 1, m.pageSize};
            break;
        case 72:
            list = {0, 0, ws[0], ws[1], ws[2], ws[3], 0, 1, 0, 15};
            break;
        // This type takes the page in whole tens of millimetres. The integer division drops the
        // rest: a width of 297 gives 29.
        case 35:
            list = {handle, 1, variant, 0, 0, width / 10, height / 10, 1};
            break;
        case 90:
            list = {handle, 0, colour, 0, 0, width, height};
            break;
        case 93:
            list = {handle, 0, 0, 0, colour, width, height, 0};
            break;
        case 95:
            // The SVG driver opens its file itself (word 1 = 0) and sizes its page as PostScript.
            list = {0, 0, colour, 0, 0, width, height};
            break;
        // An unlisted type leaves the list empty, so count becomes 0 and the caller's words stay
        // untouched.
        default:
            break;
    }
    // The shortest of the list, n and the caller's span wins, and a negative n counts as 0. With n
    // = 5, type 93 delivers the first five of its eight words.
    count = std::min({static_cast<std::int32_t>(list.size()), std::max(n, 0), static_cast<std::int32_t>(words.size())});
    std::copy_n(list.begin(), count, words.begin());
}

// Gives the drawing area as left, right, bottom, top in normalised units. The choice between
// screen and sheet comes from m.hardcopy, which DWSDEV sets for the selected device, so `device`
// has to be the current one.
void DWWDAR(std::int32_t device, std::span<float, 4> area) {
    const DrawingState& m = Module();
    const std::int32_t type = device % 100;
    if (type == 72) {
        area[0] = 0.0F;
        area[1] = 1.0F;
        area[2] = 0.0F;
        area[3] = 1.0F;
        return;
    }
    std::array<std::int32_t, 1> none{};
    std::array<float, 2> reals{1.0F, 1.0F};
    kernel::DATDEV(none, 0, reals, 2);
    // The reals are preset to 1 and values that are not positive are replaced by 1, so the area
    // keeps a usable extent when the kernel gives no answer.
    float a = reals[0] > 0.0F ? reals[0] : 1.0F;
    const float b = reals[1] > 0.0F ? reals[1] : 1.0F;
    // The width for this type is held to 1.3 times the height before the area is centred on it.
    if (type == 13) a = std::min(a, 1.3F * b);
    // A screen gets a unit square against the right and upper edges. With a = 1.33 and b = 1 the
    // area is 0.33 to 1.33 across and 0 to 1 upwards.
    if (!m.hardcopy) {
        area[0] = a - 1.0F;
        area[1] = a;
        area[2] = b - 1.0F;
        area[3] = b;
        return;
    }
    // On a sheet the area is a square as high as the band from lower to upper, centred across the
    // width. With a = 1.4 and the default band its side is 0.91, and it runs from 0.245 to 1.155.
    float upper = 0.94F;
    float lower = 0.03F;
    if (type == 13) {
        upper = 1.0F;
        lower = 0.0F;
    } else if (type == 93) {
        upper = 0.86F;
        lower = 0.0F;
    }
    // The sheet's own normalised units: the page size factor per device unit is 1.
    area[0] = a / 2.0F - 0.5F * (upper - lower);
    area[1] = a / 2.0F + 0.5F * (upper - lower);
    area[2] = lower;
    area[3] = upper;
}

// Builds the colour table in the module only; DWWCTB sends it to the kernel. Table names are
// compared with their case. "Default" ignores n, names and hls, "Mono-" uses n, and "Specified"
// uses all three.
void DWSCTB(std::string_view table, std::int32_t n, std::span<const std::string_view> names,
            std::span<const float> hls) {
    DrawingState& m = Module();
    m.extraIndex1 = 0;
    m.extraIndex2 = 0;
    n = std::clamp(n, 0, 256);
    const std::string_view t = support::TrimBlank(table);
    std::vector<ColourEntry> entries;
    if (t == "Default") {
        for (const Hls& e : kDefaultTable) entries.push_back({std::string(e.name), e.h, e.l, e.s});
    } else if (t.substr(0, 5) == "Mono-") {
        // A tint other than these three keeps saturation 0 and so gives shades of grey.
        const std::string_view tint = t.substr(5);
        float hue = 0.0F;
        float saturation = 0.0F;
        if (tint == "Red") {
            hue = 120.0F;
            saturation = 100.0F;
        } else if (tint == "Green") {
            hue = 240.0F;
            saturation = 100.0F;
        } else if (tint == "Blue") {
            hue = 0.0F;
            saturation = 100.0F;
        }
        // The background and the anti-background take the first two places, so 254 further entries
        // fill a table of 256.
        n = std::min(n, 254);
        entries.push_back({std::string(kDefaultTable[0].name), 0, 0, 0});
        entries.push_back({std::string(kDefaultTable[1].name), 0, 100, 0});
        for (std::int32_t i = 0; i < n; ++i) {
            // Lightness falls evenly from 86 to 14: five shades get 86, 68, 50, 32 and 14. A
            // single shade is handled apart because n - 1 would divide by zero.
            const float l = n == 1 ? 86.0F : 86.0F - 72.0F * static_cast<float>(i) / static_cast<float>(n - 1);
            entries.push_back({"SHADE-" + std::to_string(i + 1), hue, l, saturation});
        }
    } else if (t == "Specified") {
        n = std::min(n, 254);
        entries.push_back({std::string(kDefaultTable[0].name), 0, 0, 0});
        entries.push_back({std::string(kDefaultTable[1].name), 0, 100, 0});
        for (std::int32_t i = 0; i < n; ++i) {
            const auto at = static_cast<std::size_t>(i);
            const std::string name = at < names.size() ? Upper(names[at]) : "";
            // Colours come as triples, and one counts only when all three values are there. With
            // five values the second colour fails the test 5 < 5 and becomes black. A missing name
            // becomes empty.
            const float h = 3 * at + 2 < hls.size() ? hls[3 * at] : 0.0F;
            const float l = 3 * at + 2 < hls.size() ? hls[3 * at + 1] : 0.0F;
            const float s = 3 * at + 2 < hls.size() ? hls[3 * at + 2] : 0.0F;
            entries.push_back({name, h, l, s});
        }
    } else {
        return;
    }
    m.colours = std::move(entries);
    m.colourCount = static_cast<std::int32_t>(m.colours.size());
    // The extra indices follow the last entry: the 34 default colours give 35 and 36. A full table
    // of 256 leaves both at 0.
    if (m.colourCount < 256) {
        m.extraIndex1 = m.colourCount + 1;
        m.extraIndex2 = m.colourCount + 2;
    }
}

void DWWCTB() {
    if (DWWCHK("Colour Init", false, true, "DWWCTB")) return;
    const DrawingState& m = Module();
    const std::int32_t count = m.colourCount;
    // Entries 0 and 1, the background and its opposite, are not sent here, so a table without
    // further colours has nothing to send.
    if (count < 3) return;
    std::vector<float> hue, lightness, saturation;
    for (std::int32_t e = 2; e < count; ++e) {
        const ColourEntry& c = m.colours[static_cast<std::size_t>(e)];
        // The table counts red at 120 degrees while the kernel gets red at 0, so hues are turned
        // back by 120. Green goes from 240 to 120, and blue from 0 to -120, which wraps to 240.
        float h = c.hue - 120.0F;
        if (h < 0.0F) h += 360.0F;
        hue.push_back(h);
        lightness.push_back(c.lightness / 100.0F);
        saturation.push_back(c.saturation / 100.0F);
    }
    kernel::COTHLS(2, hue, lightness, saturation, static_cast<std::int32_t>(hue.size()));
}

}  // namespace kalbro::graphics::drawing
