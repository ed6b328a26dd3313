// The device catalogue of the drivers the kernel has, the current device and the devices used,
// and the plot file of the current hardcopy device.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <string>

#include "files/byte_stream.h"
#include "graphics/drawing/drawing.h"
#include "graphics/drawing/drawing_state.h"
#include "graphics/kernel/routines.h"
#include "support/messages/file_open_close.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::graphics::drawing {

namespace {

// The number is variant * 100 + type, and the kernel is asked for the type alone. An entry with an
// empty name is left out of the machine's lists, though its number still works in KindOf.
struct FixedEntry {
    bool display;
    std::string_view name;
    std::int32_t number;
};

// The catalogue of every device the program knows; the machine's list keeps those whose driver
// the kernel has. "SVG" (95) follows "CGM-BINARY".
constexpr std::array<FixedEntry, 12> kFixedCatalogue = {{
    {true, "WINDOWS", 72},
    {true, "DUMMY", 1},
    {false, "QUELM-NEUTRAL", 13},
    {false, "POSTSCRIPT", 90},
    {false, "HPGL-7550", 80},
    {false, "WINDOWS-PRINTER", 6},
    {false, "HPGL-2", 93},
    {false, "LN03-PLUS", 87},
    {false, "", 235},
    {false, "CGM-BINARY", 335},
    {false, "SVG", 95},
    {false, "", 435},
}};

// Holds types, not full device numbers: DWSDEV compares number % 100, so 335 and 435 are both
// covered by 35.
constexpr std::array<std::int32_t, 9> kHardcopyTypes = {6, 9, 13, 35, 80, 87, 90, 93, 95};

// Plot file kinds.
enum class Through { kNone, kPrinter, kByteStream, kUnit, kDriverOwn };
// The extension has no dot; DWOFIL adds it. The form matters only for files opened on a run-time
// unit.
struct FileKind {
    Through through = Through::kNone;
    std::string_view extension;
    std::string_view form;
};

FileKind KindOf(std::int32_t device) {
    const std::int32_t type = device % 100;
    const std::int32_t variant = device / 100;
    switch (type) {
        case 13:
            return {Through::kUnit, "PLO", "UNFORMATTED"};
        case 6:
            return {Through::kPrinter, "", ""};
        case 90:
            return {Through::kByteStream, "PS", ""};
        case 80:
            return {Through::kByteStream, "HP70", ""};
        case 9:
            return {Through::kByteStream, "HP74", ""};
        case 87:
            return {Through::kByteStream, "LN03", ""};
        case 93:
            return {Through::kByteStream, "HPG2", ""};
        case 35:
            // Type 35 splits by variant: 435 is written as formatted text on a unit, while 235 and
            // 335 go through a byte stream.
            return variant == 4 ? FileKind{Through::kUnit, "CGMT", "FORMATTED"}
                                : FileKind{Through::kByteStream, "CGM", ""};
        case 95:
            return {Through::kDriverOwn, "svg", ""};
        default:
            return {};
    }
}

// Runs once, at the first DWDEVL call, and later calls return at the flag. The kernel therefore
// has to know its drivers by then, since one added later would not appear in the lists.
void BuildCatalogue() {
    Catalogue& c = Module().catalogue;
    if (c.built) return;
    c.built = true;
    for (const FixedEntry& e : kFixedCatalogue) {
        if (e.name.empty()) continue;
        // The answer is preset to 0, so a driver the kernel says nothing about counts as absent.
        std::int32_t answer = 0;
        kernel::INQDRV(e.number % 100, answer);
        if (answer != 1) continue;
        (e.display ? c.displays : c.hardcopies).push_back({std::string(e.name), e.number});
    }
    // A default the machine lacks is replaced by the first device of the list: with only DUMMY
    // among the displays, a default of 72 becomes 1. An empty list leaves the default alone.
    const auto fix = [](const std::vector<CatalogueDevice>& list, std::int32_t& standard) {
        const bool known = std::any_of(list.begin(), list.end(), [&](const auto& d) { return d.number == standard; });
        if (!known && !list.empty()) standard = list.front().number;
    };
    fix(c.displays, c.displayDefault);
    fix(c.hardcopies, c.hardcopyDefault);
}

// Field index starts at index * nameLength. A field beyond the buffer is skipped, and the last one
// may be shorter than nameLength, so nothing is written past the caller's span.
void PutName(std::span<char> names, int nameLength, std::size_t index, std::string_view name) {
    if (nameLength <= 0) return;
    const std::size_t start = index * static_cast<std::size_t>(nameLength);
    if (start >= names.size()) return;
    const std::size_t room = std::min(names.size() - start, static_cast<std::size_t>(nameLength));
    support::PadBlankInto(names.subspan(start, room), name);
}

// Counts from 1, with 0 for not found, unlike UsedPosition, which counts from 0 and answers -1.
std::int32_t Position(const std::vector<CatalogueDevice>& list, std::int32_t number) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].number == number) return static_cast<std::int32_t>(i) + 1;
    return 0;
}

void ListRequest(const std::vector<CatalogueDevice>& list, std::int32_t standard, std::span<char> names, int nameLength,
                 std::span<std::int32_t> numbers, std::int32_t size, std::int32_t& count, std::int32_t& status) {
    // A negative size counts as no room, and the span's own length limits a size that is too
    // large.
    const std::int32_t room =
        std::max<std::int32_t>(0, std::min<std::int32_t>(size, static_cast<std::int32_t>(numbers.size())));
    count = 0;
    for (std::size_t i = 0; i < list.size() && count < room; ++i) {
        PutName(names, nameLength, static_cast<std::size_t>(count), list[i].name);
        numbers[static_cast<std::size_t>(count)] = list[i].number;
        ++count;
    }
    // A list cut short answers -1. A complete one answers the default's position, so with the
    // default second in the list the status is 2.
    if (static_cast<std::size_t>(count) < list.size()) {
        status = -1;
        return;
    }
    const std::int32_t at = Position(list, standard);
    status = at > 0 ? at : 1;
}

void DefaultRequest(const std::vector<CatalogueDevice>& list, std::int32_t& standard, std::span<char> names,
                    int nameLength, std::span<std::int32_t> numbers, std::int32_t& count, std::int32_t& status) {
    // The same call sets and asks: a positive first number becomes the default, anything else
    // leaves it and only reads it.
    if (!numbers.empty() && numbers[0] > 0) standard = numbers[0];
    const std::int32_t at = Position(list, standard);
    count = 1;
    if (at == 0) {
        PutName(names, nameLength, 0, "UNKNOWN");
        status = -2;
        return;
    }
    PutName(names, nameLength, 0, list[static_cast<std::size_t>(at - 1)].name);
    if (!numbers.empty()) numbers[0] = standard;
    status = 0;
}

// Finds the device's place in the table of used devices, which has ten entries; usedInitialised
// runs parallel to it under the same index.
std::int32_t UsedPosition(std::int32_t device) {
    const DrawingState& m = Module();
    for (std::int32_t i = 0; i < std::min<std::int32_t>(m.usedCount, 10); ++i)
        if (m.usedDevices[static_cast<std::size_t>(i)] == device) return i;
    return -1;
}

void OpenFailure(std::string_view name, std::string_view line) {
    support::MSGPUT("Plotra error: Cannot open plot file (C/IO): ");
    support::MSGPUT(name);
    support::MSGPUT(line);
    support::MSGUSE(2);
}

// Finishes the open plot file whichever device is current: it selects the owner, releases its
// driver, closes the file by the way it was opened, clears the record and returns to the device
// selected before. It changes status only when closing the unit fails.
void CloseFile(std::int32_t& status) {
    DrawingState& m = Module();
    PlotFile& f = m.plotFile;
    // An empty name is the mark for no open file, so a second close does nothing.
    if (f.name.empty()) return;
    const std::int32_t remembered = m.currentDevice;
    std::int32_t st = 0;
    // The owner has to be current here, because DWWDEV below marks the current device.
    DWSDEV(f.owner, st);
    const std::int32_t type = f.owner % 100;
    kernel::SELDEV(type);
    // The driver is released before the unit or descriptor is closed, so that output it still
    // holds can reach the file.
    kernel::RLSDEV(type);
    const FileKind kind = KindOf(f.owner);
    if (kind.through == Through::kPrinter) {
        IssueLines({"Plot flushed to printer"}, 0);
    } else if (f.runTimeUnit) {
        int closeStatus = 0;
        support::UTCLOS(m.plotUnit, closeStatus);
        if (closeStatus != 0) {
            support::MSGPUT("Plotra error: Cannot close plot file (FORTRAN/IO):");
            support::MSGPUT("FORTRAN plot file unit = $$$$$");
            support::MSGIIN(m.plotUnit);
            support::MSGUSE(2);
            status = -4;
        }
    } else if (kind.through == Through::kByteStream && f.handle >= 0) {
        // This handle came from kernel::NITTTY in DWOFIL. A file the driver opened itself has no
        // handle here and takes none of these branches.
        files::CioCloseFd(f.handle);
    }
    support::MSGPUT("Closed plot file:");
    support::MSGADD(1, f.name);
    support::MSGUSE(0);
    // The record is cleared after the message, which still needs the name, and also after a failed
    // close, so a later open does not try to close the same file again.
    f = PlotFile{};
    // The driver has been released, so its device must count as not set up; otherwise DWSDEV would
    // select it in the kernel the next time.
    bool off = false;
    DWWDEV("PUTini", off);
    DWSDEV(remembered, st);
}

}  // namespace

void DWDEVL(std::string_view request, std::span<char> names, int nameLength, std::span<std::int32_t> numbers,
            std::int32_t size, std::int32_t& count, std::int32_t& status) {
    // The lists must exist before any request is answered, and this first call may also correct
    // the defaults.
    BuildCatalogue();
    Catalogue& c = Module().catalogue;
    request = support::TrimBlankRight(request);
    count = 0;
    if (request == "DISPLAY-LIST") {
        ListRequest(c.displays, c.displayDefault, names, nameLength, numbers, size, count, status);
    } else if (request == "HARDCOPY-LIST") {
        ListRequest(c.hardcopies, c.hardcopyDefault, names, nameLength, numbers, size, count, status);
    } else if (request == "DISPLAY-DEFAULT") {
        DefaultRequest(c.displays, c.displayDefault, names, nameLength, numbers, count, status);
    } else if (request == "HARDCOPY-DEFAULT") {
        DefaultRequest(c.hardcopies, c.hardcopyDefault, names, nameLength, numbers, count, status);
    } else if (request == "DEVICE-NAME") {
        // An empty span looks up 0, which is in neither list, and so answers "UNKNOWN" with status
        // -3.
        const std::int32_t number = numbers.empty() ? 0 : numbers[0];
        count = 1;
        if (const std::int32_t at = Position(c.displays, number); at > 0) {
            PutName(names, nameLength, 0, c.displays[static_cast<std::size_t>(at - 1)].name);
            status = 1;
        } else if (const std::int32_t hat = Position(c.hardcopies, number); hat > 0) {
            PutName(names, nameLength, 0, c.hardcopies[static_cast<std::size_t>(hat - 1)].name);
            status = 2;
        } else {
            PutName(names, nameLength, 0, "UNKNOWN");
            status = -3;
        }
    } else {
        status = -99;
    }
}

// Makes a device current and enters it in the table of used devices. When either check answers
// true, the status is -2 and the selection stays as it was.
void DWSDEV(std::int32_t device, std::int32_t& status) {
    if (DWWCHK("Initialized", false, true, "DWSDEV") || DWWCHK("Drawing", true, true, "DWSDEV")) {
        status = -2;
        return;
    }
    status = 0;
    DrawingState& m = Module();
    const std::int32_t at = UsedPosition(device);
    if (at >= 0) {
        m.currentDevice = device;
        // The kernel is switched only to a device already set up. A new one is merely recorded as
        // not set up, until DWWDEV is told otherwise.
        if (m.usedInitialised[static_cast<std::size_t>(at)]) kernel::SELDEV(device % 100);
    } else {
        if (m.usedCount >= 10) {
            // The tenth entry is given to the new device: when it is set up and owns the open plot
            // file, that file is finished first, or it would never be closed.
            const std::int32_t old = m.usedDevices[9];
            if (m.usedInitialised[9] && m.plotFile.owner == old && !m.plotFile.name.empty()) {
                // DWOFIL judges by the current device and returns at once for one without a plot
                // file, so the old device must be current for the close to happen. The close must
                // also come before entry 9 is overwritten, while DWSDEV can still find the old
                // device in the table.
                m.currentDevice = old;
                std::int32_t st = 0;
                DWOFIL("CLOSE", st);
            }
            m.usedDevices[9] = device;
            m.usedInitialised[9] = false;
        } else {
            m.usedDevices[static_cast<std::size_t>(m.usedCount)] = device;
            m.usedInitialised[static_cast<std::size_t>(m.usedCount)] = false;
            ++m.usedCount;
        }
        m.currentDevice = device;
    }
    // Set on both paths from the type alone, so 435 counts as hardcopy through 35, while 72 and 1
    // do not. DWWDAR relies on this flag for its area.
    m.hardcopy = std::find(kHardcopyTypes.begin(), kHardcopyTypes.end(), device % 100) != kHardcopyTypes.end();
}

// Reads or writes the set-up mark of the current device; the option must match exactly, including
// case. GETini uses `initialised` as output, PUTini as input, which is why CloseFile passes a
// variable holding false.
void DWWDEV(std::string_view option, bool& initialised) {
    DrawingState& m = Module();
    const std::int32_t at = UsedPosition(m.currentDevice);
    if (option == "PUTini") {
        std::int32_t to = at;
        if (to < 0) {
            // A device not yet in the table takes the next free entry, or the tenth when the table
            // is full; the count stops at 10.
            to = std::min<std::int32_t>(m.usedCount, 9);
            m.usedCount = std::min<std::int32_t>(m.usedCount + 1, 10);
            m.usedDevices[static_cast<std::size_t>(to)] = m.currentDevice;
        }
        m.usedInitialised[static_cast<std::size_t>(to)] = initialised;
    } else if (option == "GETini") {
        // A device not in the table counts as not set up.
        initialised = at >= 0 && m.usedInitialised[static_cast<std::size_t>(at)];
    } else {
        support::MSGPUT("Error in DWWDEV:");
        support::MSGPUT("Unknown option :");
        support::MSGADD(1, option);
        support::MSGUSE(2);
    }
}

// Opens or closes the plot file of the current device. Status 0 means done, 1 that the device has
// no plot file, -1 an illegal option, -2 a unit that could not be opened, -3 a refused name or
// byte stream, and -4 a unit that could not be closed. Only the first letter of the option counts.
void DWOFIL(std::string_view option, std::int32_t& status) {
    DrawingState& m = Module();
    const FileKind kind = KindOf(m.currentDevice);
    if (kind.through == Through::kNone) {
        status = 1;
        return;
    }
    status = 0;
    const char letter = option.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(option[0])));
    if (letter == 'C') {
        CloseFile(status);
        return;
    }
    if (letter != 'O') {
        support::MSGPUT("DWOFIL called with illegal OPTION:");
        support::MSGADD(1, option);
        support::MSGUSE(2);
        status = -1;
        return;
    }
    std::string name;
    if (kind.through == Through::kPrinter) {
        name = "PRINTER";
    } else {
        std::array<char, 256> built{};
        // The SVG driver adds its own ending, so the name is built without one here; a second
        // ending would result otherwise.
        const std::string extension = kind.through == Through::kDriverOwn ? "" : "." + std::string(kind.extension);
        support::UTFNAM(support::TrimBlank(m.plotPrefix), support::TrimBlank(m.plotName), extension, built);
        name = std::string(support::TrimBlankRight(std::string_view(built.data(), built.size())));
    }
    PlotFile& f = m.plotFile;
    // Asking again for the file that is already open keeps it, with status 0. The stored SVG name
    // carries ".svg", so the ending is added for the comparison.
    if (!f.name.empty() && f.name == (kind.through == Through::kDriverOwn ? name + ".svg" : name) &&
        f.owner == m.currentDevice)
        return;
    // One plot file is open at a time. The close gets its own status, so that trouble with the old
    // file is not reported as a failure of the new one. CloseFile comes back to the current
    // device, which the code below still uses.
    if (!f.name.empty()) {
        std::int32_t st = 0;
        CloseFile(st);
    }
    // The new record is built aside and stored after the open has succeeded. A failure on the way
    // returns with the module's record empty, as if nothing had been opened.
    PlotFile opened;
    opened.owner = m.currentDevice;
    const std::int32_t type = m.currentDevice % 100;
    if (kind.through == Through::kByteStream) {
        // The kernel's open takes the name up to its first blank and at most 79 characters: any
        // other name would be written somewhere else than announced.
        if (name.size() > 79 || name.find(' ') != std::string::npos) {
            OpenFailure(name, "File name longer than 79 characters or holding a blank.");
            status = -3;
            return;
        }
        const std::int32_t handle = kernel::NITTTY(type, name);
        if (handle < 0) {
            // The handle goes into the last line first: the name may hold fill-in characters.
            char line[48];
            std::snprintf(line, sizeof line, "Error from ZOPL:NITTTY = %7d", static_cast<int>(handle));
            OpenFailure(name, line);
            status = -3;
            return;
        }
        // DWWOPT passes this handle to the driver as its first word, and CloseFile closes it.
        opened.handle = handle;
        opened.writesFile = true;
    } else if (kind.through == Through::kUnit) {
        int openStatus = 0;
        support::UTOPEN(m.plotUnit, "", name, "", "NEW", kind.form, openStatus);
        if (openStatus != 0) {
            support::MSGPUT("Plotra error: Cannot open plot file (FORTRAN/IO):");
            support::MSGPUT(name);
            support::MSGUSE(2);
            status = -2;
            return;
        }
        opened.writesFile = true;
        // With this mark DWWOPT hands out m.plotUnit instead of a handle, and CloseFile closes the
        // unit through UTCLOS.
        opened.runTimeUnit = true;
    } else if (kind.through == Through::kDriverOwn) {
        // The SVG driver opens its own file from device text 1 (it adds ".svg"), which holds 40
        // characters; device text 2 is the title.
        if (name.size() > 40) {
            OpenFailure(name, "File name longer than 40 characters.");
            status = -3;
            return;
        }
        const std::string title =
            std::string(support::TrimBlank(m.programName)) + " " + std::string(support::TrimBlank(m.version));
        // The title is cut to 40 characters, whereas a file name that is too long is refused
        // above, because a cut name would put the plot in a different file.
        const std::array<std::string_view, 2> texts{name, std::string_view(title).substr(0, 40)};
        kernel::DEVOPT({}, 0, {}, 0, texts, 2);
        // Added after the length check and after the driver got the bare name, so that the record
        // and the message show the file as it is really called.
        name += ".svg";
        opened.writesFile = true;
    }
    opened.name = name;
    f = opened;
    if (kind.through == Through::kPrinter) {
        IssueLines({"Online printer connected"}, 0);
    } else {
        support::MSGPUT("Opened plot file:");
        support::MSGADD(1, name);
        support::MSGUSE(0);
    }
}

std::int32_t CurrentDrawingDevice() { return Module().currentDevice; }

}  // namespace kalbro::graphics::drawing
