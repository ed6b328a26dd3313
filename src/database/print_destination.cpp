/*
 * Makes the screen or one of two file devices the active device of the table printer, defining it
 * first where needed. The screen needs just those two calls. A file device is also compared with
 * the name in the settings and gets a new file when the two differ. Both file devices share one
 * unit, so the other one's open file must be closed before the new name is given.
 */
#include "database/print_destination.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "database/database_services.h"
#include "database/settings_store.h"
#include "support/tables/table_printer.h"
#include "support/text_handling.h"

namespace kalbro::database {

namespace {

// The index pairs each name with its kind in the next array, so both must keep the same order.
constexpr std::array<std::string_view, 3> kDeviceNames = {"SCREEN", "FILE", "CSVFILE"};
constexpr std::array<std::int32_t, 3> kDeviceKinds = {support::kPrintDeviceScreen, support::kPrintDeviceFile,
                                                      support::kPrintDeviceCsv};

// The buffer starts as blanks, so places DAGETC leaves unwritten are trimmed away; a setting that
// is wholly blank comes back as an empty string.
std::string TextSetting(std::string_view key) {
    std::array<char, 256> text{};
    text.fill(' ');
    DAGETC(key, text);
    return std::string(support::TrimBlank(std::string_view(text.data(), text.size())));
}

// The device of that name, defined on the unit when it does not exist yet (95: it exists).
std::int32_t Device(std::string_view name, std::int32_t unit, std::int32_t kind, std::int32_t& status) {
    std::int32_t device = 0;
    Services().PTDDEV(name, unit, kind, device, status);
    if (status == 95) status = 0;
    return device;
}

}  // namespace

void ActivatePrintDestination(std::int32_t destination, bool show, std::int32_t& status) {
    status = 0;
    // Destination 7 is clamped to 3 and gives index 2, CSVFILE; 0 gives index 0, the screen.
    const std::size_t index = show ? 0 : static_cast<std::size_t>(std::clamp(destination, 1, 3) - 1);
    const std::string_view name = kDeviceNames[index];
    std::int32_t device = 0;
    if (index == 0) {
        device = Device(name, 6, kDeviceKinds[index], status);
        if (status != 0) return;
        Services().PTADEV(name, device, status);
        return;
    }
    std::int32_t unit = 0;
    DAGEIC("FIL PRT UNIT", unit);
    device = Device(name, unit, kDeviceKinds[index], status);
    if (status != 0) return;
    const std::string prefix = TextSetting("FIL PRT PRFX"), file = TextSetting("FIL PRT NAME");
    std::string heldFolder, heldFile;
    std::int32_t number = 0, open = 0;
    support::PTQDEV(name, number, heldFolder, heldFile, open, status);
    if (status != 0) return;
    // With an empty name setting the device keeps the file it holds, even if the prefix has
    // changed.
    if (!file.empty() && (heldFolder != prefix || heldFile != file)) {
        // The other file device writes through the same unit: its file is closed first.
        const std::string_view other = kDeviceNames[index == 1 ? 2 : 1];
        std::string otherFolder, otherFile;
        std::int32_t otherNumber = 0, otherOpen = 0, st = 0;
        support::PTQDEV(other, otherNumber, otherFolder, otherFile, otherOpen, st);
        if (st == 0 && otherOpen == 1) {
            Services().PTCDEV(0, otherNumber, status);
            if (status != 0) return;
        }
        Services().PTFDEV(name, prefix, file, status);
        if (status != 0) return;
    }
    Services().PTADEV(name, device, status);
    if (status == 0) DACHIC("FIL PRT STAT", device);
}

}  // namespace kalbro::database
