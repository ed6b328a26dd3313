// Services that the data handling system takes from the interface-file
// toolkit and the record store above it.
//
// The toolkit start fills this table (InstallDhsServices); until then (and in
// tests) the defaults of DhsServicesDefaults() answer as a toolkit that has not
// started: option word 0, session 0, an empty error hook, the banner "TIRMAXD"
// and an empty data-group provider. A null entry handed to InstallDhsServices
// takes its default, so no entry of the table in use is ever empty.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::files {

// One entry of the loaded pointer tables of the current results file.
struct DataGroupEntry {
    std::string_view name;   // 8 characters, blank padded
    std::int64_t owner = 0;  // key of the superelement the entry belongs to
    std::int64_t code = 0;   // data-group code: NREF = code mod 10, IREC = (code mod 100) div 10
};

// A predefined data-group name with its code.
struct PredefinedGroup {
    std::string_view name;
    std::int64_t code = 0;
};

struct DhsServices {
    // Toolkit option word; bit 1 set: scratch files get generated names.
    std::int64_t (*VQFOPT)() = nullptr;
    // Toolkit session counter.
    std::int64_t (*VQFSNO)() = nullptr;
    // Empty hook called after every error report.
    void (*DHSHOOK)() = nullptr;
    // Banner of the record store: name (7), purpose (100), version (7), two
    // further texts (50, 100) and the build date (11), blank padded.
    void (*TIRMAXD)(std::span<char> name, std::span<char> purpose, std::span<char> version, std::span<char> text1,
                    std::span<char> text2, std::span<char> date) = nullptr;
    // Data-group provider of the record store.
    std::span<const DataGroupEntry> (*data_group_entries)() = nullptr;
    // Entry J (1-based) alone, without building the table; false when there is no such entry.
    bool (*data_group_entry)(std::int64_t j, DataGroupEntry& entry) = nullptr;
    std::int64_t (*current_selection_key)() = nullptr;
    std::int64_t (*top_level_key)() = nullptr;
    std::span<const PredefinedGroup> (*predefined_groups)() = nullptr;
    std::int64_t (*print_level)() = nullptr;
};

// The table in use.
const DhsServices& Services();
// Installs a table; null entries take the defaults.
void InstallDhsServices(const DhsServices& services);
// The defaults only.
DhsServices DhsServicesDefaults();

}  // namespace kalbro::files
