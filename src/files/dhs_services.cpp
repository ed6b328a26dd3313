// Services table of the data handling system with its defaults.
#include "files/dhs_services.h"

#include <algorithm>

namespace kalbro::files {

namespace {

std::int64_t NoOptions() { return 0; }
std::int64_t NoSession() { return 0; }
void NoHook() {}
// The banner of a record store that has not started: the name "TIRMAXD", the other texts blank.
void NoBanner(std::span<char> name, std::span<char> purpose, std::span<char> version, std::span<char> text1,
              std::span<char> text2, std::span<char> date) {
    for (std::span<char> t : {name, purpose, version, text1, text2, date}) std::fill(t.begin(), t.end(), ' ');
    constexpr std::string_view kName = "TIRMAXD";
    std::copy_n(kName.begin(), std::min(kName.size(), name.size()), name.begin());
}
std::span<const DataGroupEntry> NoEntries() { return {}; }
std::int64_t NoKey() { return 0; }
std::span<const PredefinedGroup> NoGroups() { return {}; }
std::int64_t NoLevel() { return 0; }
// Entry J of whatever table is installed: a provider without the one-entry answer still
// gives the remembered-entry check the right entry.
bool EntryOfTable(std::int64_t j, DataGroupEntry& entry) {
    const std::span<const DataGroupEntry> all = Services().data_group_entries();
    if (j < 1 || j > static_cast<std::int64_t>(all.size())) return false;
    entry = all[static_cast<std::size_t>(j - 1)];
    return true;
}

DhsServices& Current() {
    static DhsServices services = DhsServicesDefaults();
    return services;
}

template <typename T>
void Take(T& target, T given, T fallback) {
    target = given != nullptr ? given : fallback;
}

}  // namespace

DhsServices DhsServicesDefaults() {
    DhsServices s;
    s.VQFOPT = &NoOptions;
    s.VQFSNO = &NoSession;
    s.DHSHOOK = &NoHook;
    s.TIRMAXD = &NoBanner;
    s.data_group_entries = &NoEntries;
    s.data_group_entry = &EntryOfTable;
    s.current_selection_key = &NoKey;
    s.top_level_key = &NoKey;
    s.predefined_groups = &NoGroups;
    s.print_level = &NoLevel;
    return s;
}

const DhsServices& Services() { return Current(); }

void InstallDhsServices(const DhsServices& given) {
    const DhsServices d = DhsServicesDefaults();
    DhsServices& s = Current();
    Take(s.VQFOPT, given.VQFOPT, d.VQFOPT);
    Take(s.VQFSNO, given.VQFSNO, d.VQFSNO);
    Take(s.DHSHOOK, given.DHSHOOK, d.DHSHOOK);
    Take(s.TIRMAXD, given.TIRMAXD, d.TIRMAXD);
    Take(s.data_group_entries, given.data_group_entries, d.data_group_entries);
    Take(s.data_group_entry, given.data_group_entry, d.data_group_entry);
    Take(s.current_selection_key, given.current_selection_key, d.current_selection_key);
    Take(s.top_level_key, given.top_level_key, d.top_level_key);
    Take(s.predefined_groups, given.predefined_groups, d.predefined_groups);
    Take(s.print_level, given.print_level, d.print_level);
}

}  // namespace kalbro::files
