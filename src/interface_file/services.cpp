// The services this folder takes and the entries it gives the file layer.
#include "interface_file/services.h"

#include <algorithm>
#include <array>
#include <string>

#include "files/dhs_services.h"
#include "interface_file/predefined_groups.h"
#include "interface_file/record_store.h"
#include "interface_file/scratch_timing.h"
#include "interface_file/toolkit.h"

namespace kalbro::interface_file {

namespace {

// The entry of header slot k (from 0) as it stands.
void entry_of(const RecordStore& s, std::size_t k, files::DataGroupEntry& e) {
    const std::string& name = s.names[k];
    const auto& h = s.headers[k];
    e.name = name;
    e.owner = same_name8(name, "        ") ? -1 : h[IFTAB - 1];
    e.code = h[NRTAB - 1];
}

int entries_in_use(const RecordStore& s) { return std::clamp(s.headers_in_use, 0, kHeaderSlots); }

std::span<const files::DataGroupEntry> entries() {
    static std::array<files::DataGroupEntry, kHeaderSlots> table{};
    const RecordStore& s = store();
    const int n = entries_in_use(s);
    for (int k = 0; k < n; ++k) entry_of(s, static_cast<std::size_t>(k), table[static_cast<std::size_t>(k)]);
    return std::span<const files::DataGroupEntry>(table.data(), static_cast<std::size_t>(n));
}

bool entry(std::size_t index, files::DataGroupEntry& e) {
    const RecordStore& s = store();
    if (index >= static_cast<std::size_t>(entries_in_use(s))) return false;
    entry_of(s, index, e);
    return true;
}

std::int64_t selection_key() { return input_is_direct() ? input_file()->unit : -2; }
std::int64_t top_key() { return output_is_direct() ? output_file()->unit : -2; }
std::int64_t level() { return store().print_level; }
std::int64_t option_word() { return VQFOPT(); }
std::int64_t session() { return VQFSNO(); }

}  // namespace

void install_file_layer_services() {
    files::DhsServices d = files::Services();
    d.VQFOPT = &option_word;
    d.VQFSNO = &session;
    d.DHSHOOK = &DHSHOOK;
    d.TIRMAXD = &TIRMAXD;
    d.data_group_entries = &entries;
    d.data_group_entry = &entry;
    d.current_selection_key = &selection_key;
    d.top_level_key = &top_key;
    d.predefined_groups = &predefined_groups;
    d.print_level = &level;
    files::InstallDhsServices(d);
}

}  // namespace kalbro::interface_file
