// The services this folder takes and the entries it gives the file layer.
#include "interface_file/services.h"

#include <array>
#include <string>

#include "files/dhs_services.h"
#include "interface_file/predefined_groups.h"
#include "interface_file/record_store.h"
#include "interface_file/scratch_timing.h"
#include "interface_file/toolkit.h"

namespace kalbro::interface_file {

namespace {

// Adapts the in-memory record store to the function pointers the file layer calls. Data groups are
// numbered from 1 to the clamped header count, and a number outside that range returns false with
// the entry untouched. A blank slot keeps its number but reports owner -1. The installer hooks
// these adapters into the file layer's service table.
bool entry(std::int64_t j, files::DataGroupEntry& e) {
    RecordStore& s = store();
    const int n = std::clamp(s.headers_in_use, 0, kHeaderSlots);
    if (j < 1 || j > n) return false;
    const std::string& name = s.names[static_cast<std::size_t>(j - 1)];
    const auto& h = s.headers[static_cast<std::size_t>(j - 1)];
    e.name = name;
    e.owner = same_name8(name, "        ") ? -1 : h[IFTAB - 1];
    e.code = h[NRTAB - 1];
    return true;
}

// The span points into one static table, so the next call overwrites what an earlier caller still
// holds.
std::span<const files::DataGroupEntry> entries() {
    static std::array<files::DataGroupEntry, kHeaderSlots> table{};
    const int n = std::clamp(store().headers_in_use, 0, kHeaderSlots);
    for (int k = 0; k < n; ++k) entry(k + 1, table[static_cast<std::size_t>(k)]);
    return std::span<const files::DataGroupEntry>(table.data(), static_cast<std::size_t>(n));
}

// A file that is not direct has no key here and yields -2.
std::int64_t selection_key() { return input_is_direct() ? input_file()->unit : -2; }
std::int64_t top_key() { return output_is_direct() ? output_file()->unit : -2; }
std::int64_t level() { return store().print_level; }
std::int64_t option_word() { return VQFOPT(); }
std::int64_t session() { return VQFSNO(); }

}  // namespace

void install_file_layer_services() {
    // Starting from the current table keeps the services that are not set here.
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
