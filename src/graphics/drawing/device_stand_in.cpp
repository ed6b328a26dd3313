/*
 * Answers device requests from a short built-in list and supplies the application with the entry
 * points it calls for drawing. DWDEVL strips trailing blanks from the request and hands it to a
 * list, default or name branch, which writes blank-padded names and numbers into the caller's
 * buffers. The two default numbers live in one state kept between calls, so a default set by one
 * request affects the status of later list requests. FillGraphicsEntries ties these routines and
 * some of the kernel's to the application's table and has to run before the application calls
 * through it.
 */
#include "graphics/drawing/device_stand_in.h"

#include <algorithm>
#include <array>

#include "graphics/diagrams/diagram_state.h"
#include "graphics/kernel/error_report.h"
#include "graphics/kernel/kernel_services.h"
#include "graphics/kernel/routines.h"

namespace kalbro::graphics {

namespace {

struct Device {
    std::string_view name;
    std::int32_t number;
};

// The display list of this machine: the headless device only.
constexpr std::array<Device, 1> kDisplays = {{{"DUMMY", 1}}};

// The hardcopy default has no device behind it here, because DWDEVL passes an empty hardcopy list.
// Such a request is answered with "UNKNOWN" and status -2.
struct CatalogueState {
    std::int32_t displayDefault = 1;
    std::int32_t hardcopyDefault = 13;
};

// The state is made at the first call and lasts for the run; callers get a reference, so their
// changes stay.
CatalogueState& Catalogue() {
    static CatalogueState state;
    return state;
}

// Writes a name blank-padded into field index of the names array (fields of nameLength).
void PutName(std::span<char> names, int nameLength, std::size_t index, std::string_view name) {
    if (nameLength <= 0) return;
    const std::size_t start = index * static_cast<std::size_t>(nameLength);
    // A field that starts beyond the buffer is dropped without notice, and one that crosses its
    // end is shortened. With length 8 and a buffer of 12, field 1 starts at 8 and has room for 4
    // characters. Names longer than their field are cut.
    if (start >= names.size()) return;
    const std::size_t room = std::min(names.size() - start, static_cast<std::size_t>(nameLength));
    std::span<char> field = names.subspan(start, room);
    std::fill(field.begin(), field.end(), ' ');
    std::copy_n(name.begin(), std::min(name.size(), field.size()), field.begin());
}

// Positions count from 1, so that 0 can mean not found; callers subtract 1 before indexing.
std::int32_t Position(std::span<const Device> list, std::int32_t number) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].number == number) return static_cast<std::int32_t>(i) + 1;
    return 0;
}

void ListRequest(std::span<const Device> list, std::int32_t defaultNumber, std::span<char> names, int nameLength,
                 std::span<std::int32_t> numbers, std::int32_t size, std::int32_t& count, std::int32_t& status) {
    const std::int32_t room =
        std::max<std::int32_t>(0, std::min<std::int32_t>(size, static_cast<std::int32_t>(numbers.size())));
    count = 0;
    for (std::size_t i = 0; i < list.size() && count < room; ++i) {
        PutName(names, nameLength, static_cast<std::size_t>(count), list[i].name);
        numbers[static_cast<std::size_t>(count)] = list[i].number;
        ++count;
    }
    // Status -1 tells the caller that the buffers held only part of the list. Otherwise the status
    // is the default's position, or 1 when the default is not in the list; an empty list therefore
    // gives count 0 and status 1.
    if (static_cast<std::size_t>(count) < list.size()) {
        status = -1;
        return;
    }
    const std::int32_t at = Position(list, defaultNumber);
    status = at > 0 ? at : 1;
}

void DefaultRequest(std::span<const Device> list, std::int32_t& defaultNumber, std::span<char> names, int nameLength,
                    std::span<std::int32_t> numbers, std::int32_t& count, std::int32_t& status) {
    // A positive first number sets the default before it is looked up. With 0, a negative number
    // or an empty span the call only asks for the current default.
    if (!numbers.empty() && numbers[0] > 0) defaultNumber = numbers[0];
    const std::int32_t at = Position(list, defaultNumber);
    count = 1;
    if (at == 0) {
        PutName(names, nameLength, 0, "UNKNOWN");
        status = -2;
        return;
    }
    PutName(names, nameLength, 0, list[static_cast<std::size_t>(at - 1)].name);
    if (!numbers.empty()) numbers[0] = defaultNumber;
    status = 0;
}

}  // namespace

void DWDEVL(std::string_view request, std::span<char> names, int nameLength, std::span<std::int32_t> numbers,
            std::int32_t size, std::int32_t& count, std::int32_t& status) {
    const std::span<const Device> displays(kDisplays);
    const std::span<const Device> hardcopies;  // no hardcopy driver on this machine
    CatalogueState& c = Catalogue();
    while (!request.empty() && request.back() == ' ') request.remove_suffix(1);
    count = 0;
    if (request == "DISPLAY-LIST") {
        ListRequest(displays, c.displayDefault, names, nameLength, numbers, size, count, status);
    } else if (request == "HARDCOPY-LIST") {
        ListRequest(hardcopies, c.hardcopyDefault, names, nameLength, numbers, size, count, status);
    } else if (request == "DISPLAY-DEFAULT") {
        DefaultRequest(displays, c.displayDefault, names, nameLength, numbers, count, status);
    } else if (request == "HARDCOPY-DEFAULT") {
        DefaultRequest(hardcopies, c.hardcopyDefault, names, nameLength, numbers, count, status);
    } else if (request == "DEVICE-NAME") {
        // Without a number 0 is looked up, which matches no device and gives "UNKNOWN" with status
        // -3.
        const std::int32_t number = numbers.empty() ? 0 : numbers[0];
        count = 1;
        // The status tells which list held the number: 1 for a display, 2 for a hardcopy device.
        if (const std::int32_t at = Position(displays, number); at > 0) {
            PutName(names, nameLength, 0, displays[static_cast<std::size_t>(at - 1)].name);
            status = 1;
        } else if (const std::int32_t hat = Position(hardcopies, number); hat > 0) {
            PutName(names, nameLength, 0, hardcopies[static_cast<std::size_t>(hat - 1)].name);
            status = 2;
        } else {
            PutName(names, nameLength, 0, "UNKNOWN");
            status = -3;
        }
    } else {
        status = -99;
    }
}

// The flag lets ZOPL run once per process, so a repeated start does not reset a kernel already in
// use.
std::int32_t DWINIT() {
    static bool started = false;
    if (!started) {
        started = true;
        kernel::ZOPL();
    }
    return 0;
}
std::int32_t DWNDIS(std::string_view, std::string_view) { return 0; }
void DWEXIT() {}
// The object is ignored and the entry comes back unchanged, so colour entries serve directly as
// colour indices.
std::int32_t DWWGCO(std::int32_t, std::int32_t colourEntry) { return colourEntry; }

// Fields of the table that are not assigned here keep the values they had.
void FillGraphicsEntries(application::UpperFolderEntries& entries) {
    entries.DWDEVL = &DWDEVL;
    entries.DWINIT = &DWINIT;
    entries.DWNDIS = &DWNDIS;
    entries.DWEXIT = &DWEXIT;
    entries.LINE3 = &kernel::LINE3;
    entries.COTIND = &kernel::COTIND;
    entries.MARKER = &kernel::MARKER;
    entries.DWWGCO = &DWWGCO;
    diagrams::InstallDiagramEntries();
}

}  // namespace kalbro::graphics
