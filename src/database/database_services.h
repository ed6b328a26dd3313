// Calls of the settings store and the set module into higher folders of the program: the
// exchange buffer of the dialogs and its callback registry, the machine constants of the
// numerical library, the device catalogue of the drawing module and the table printer's device
// routines. Start-up fills every entry with the real routine; tests install fakes.
//
// Exchange-buffer entries answer the environment status code: 0 done, 1 no value, 254 another
// kind, 253 index out of range, 252 text cut, 251 vector texts cut, 157 out of memory, 166 any
// other failure. Every exchange-buffer call issues or empties the message buffer, so a routine
// issues its own message before its next exchange-buffer call.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "support/callback_registry_list.h"

namespace kalbro::database {

struct DatabaseServices {
    // Exchange buffer.
    bool (*XSTEST)(std::string_view kind, std::string_view name) = nullptr;
    void (*XSGINT)(std::string_view key, std::int32_t& value, int& status) = nullptr;
    void (*XSGREA)(std::string_view key, float& value, int& status) = nullptr;
    void (*XSGDBL)(std::string_view key, double& value, int& status) = nullptr;
    void (*XSGLOG)(std::string_view key, bool& value, int& status) = nullptr;
    void (*XSGTXT)(std::string_view key, std::span<char> text, int& status) = nullptr;
    void (*XSGALT)(std::string_view key, std::span<char> text, int& status) = nullptr;
    void (*XSPINT)(std::string_view key, std::int32_t value, int& status) = nullptr;
    void (*XSPREA)(std::string_view key, float value, int& status) = nullptr;
    void (*XSPDBL)(std::string_view key, double value, int& status) = nullptr;
    void (*XSPLOG)(std::string_view key, bool value, int& status) = nullptr;
    void (*XSPTXT)(std::string_view key, std::string_view text, int& status) = nullptr;
    void (*XSPALT)(std::string_view key, std::string_view text, int& status) = nullptr;
    void (*XSPTVC)(std::string_view key, std::span<const char> texts, int elementLength, int n, int& nstored,
                   int& status) = nullptr;
    bool (*XSMTCH)(std::string_view text, int ntext, std::string_view pattern, int npattern) = nullptr;
    void (*AIRGCB)(int kind, support::CallbackTextStatus routine, std::string_view name) = nullptr;
    void (*AIVALD)(std::string_view key, std::int32_t value, int& status) = nullptr;

    // Device catalogue: request ("DISPLAY-LIST", "HARDCOPY-LIST", "DISPLAY-DEFAULT",
    // "HARDCOPY-DEFAULT", "DEVICE-NAME"), names (consecutive fields of nameLength characters),
    // numbers (in: the device number of a default or name request; out: the numbers), the room
    // in both arrays, the count out and the status.
    void (*DWDEVL)(std::string_view request, std::span<char> names, int nameLength, std::span<std::int32_t> numbers,
                   std::int32_t size, std::int32_t& count, std::int32_t& status) = nullptr;

    // Table printer devices (filled with the support library's routines by default).
    void (*PTDDEV)(std::string_view name, std::int32_t unit, std::int32_t type, std::int32_t& device,
                   std::int32_t& status) = nullptr;
    void (*PTADEV)(std::string_view name, std::int32_t& device, std::int32_t& status) = nullptr;
    void (*PTSDEV)(std::int32_t device, std::int32_t pageLength, std::int32_t lineLength,
                   std::int32_t& status) = nullptr;
    void (*PTFDEV)(std::string_view deviceName, std::string_view directory, std::string_view fileName,
                   std::int32_t& status) = nullptr;
    void (*PTCDEV)(std::int32_t option, std::int32_t device, std::int32_t& status) = nullptr;
};

// The entries in use. Entries not filled answer as if the environment had no such item (reads
// status 1, puts 166, tests false), XSMTCH matches with exact case, AIRGCB and AIVALD do
// nothing (AIVALD status 0), DWDEVL status -99 with the name "UNKNOWN", and
// the table printer entries are the support library's own routines.
const DatabaseServices& Services();
// Installs a set of entries (a null entry takes the fallback above).
void InstallDatabaseServices(const DatabaseServices& services);
// The fallbacks only.
DatabaseServices DatabaseServicesDefaults();

}  // namespace kalbro::database
