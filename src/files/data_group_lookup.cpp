// FDGR73 over the data-group provider of the record store.
#include "files/data_group_lookup.h"

#include <cstring>
#include <string>

#include "files/dhs_services.h"
#include "support/text_handling.h"

namespace kalbro::files {

namespace {

struct LookupState {
    I8 last = 0;  // 1-based entry of the last hit, 0 none
    // The last hit was made on the top level (key `top`) while no entry belonged to the current
    // selection (key `current`): it holds for the same keys while the entries are unchanged.
    bool top_alone = false;
    I8 current = 0, top = 0;
    bool cached = false;
    I8 generation = 0;  // FDGR73_forget calls so far
    I8 changes = 0;     // FDGR73_forget and FDGR73_tables_changed calls so far
};

LookupState& state() {
    static LookupState s;
    return s;
}

// PadBlank(text, 8) == name for a name of eight characters, without making the padded copy.
bool SameName(std::string_view text, std::string_view name) {
    if (text.size() >= 8) return std::memcmp(text.data(), name.data(), 8) == 0;
    for (std::size_t i = 0; i < 8; ++i)
        if ((i < text.size() ? text[i] : ' ') != name[i]) return false;
    return true;
}

}  // namespace

void FDGR73_forget() {
    state().last = 0;
    ++state().generation;
    ++state().changes;
}
void FDGR73_tables_changed() {
    state().last = 0;
    ++state().changes;
}
I8 FDGR73_generation() { return state().generation; }
I8 FDGR73_changes() { return state().changes; }
bool FDGR73_last_was_cached() { return state().cached; }

void FDGR73(std::string_view NAME, I8& IND, I8& NREF, I8& IREC, I8& ISTAT) {
    IND = NREF = IREC = ISTAT = 0;
    state().cached = false;
    const DhsServices& s = Services();
    // The name as eight characters (a copy only when it must be padded).
    const std::string padded = NAME.size() >= 8 ? std::string() : support::PadBlank(NAME, 8);
    const std::string_view name = NAME.size() >= 8 ? NAME.substr(0, 8) : std::string_view(padded);
    const I8 current = s.current_selection_key();
    const I8 top = s.top_level_key();
    const I8 level = s.print_level();
    I8 hit = 0;
    I8 code = 0;
    const I8 last = state().last;
    // The remembered entry first, read alone: the whole table is built only on a miss.
    if (last >= 1) {
        DataGroupEntry e;
        // A top-level hit stands while no entry of the current selection could come first: none
        // had its key at the lookup that found it, and the entries have not changed since.
        const LookupState& m = state();
        if (s.data_group_entry(last, e) && SameName(e.name, name) &&
            (e.owner == current || (m.top_alone && m.current == current && m.top == top && e.owner == top))) {
            hit = last;
            code = e.code;
            state().cached = true;
        }
    }
    bool top_alone = false;
    if (hit == 0) {
        const std::span<const DataGroupEntry> entries = s.data_group_entries();
        bool current_owns = false;
        for (int pass = 0; pass < 2 && hit == 0; ++pass) {
            const I8 key = pass == 0 ? current : top;
            for (std::size_t j = 0; j < entries.size(); ++j) {
                if (pass == 0 && entries[j].owner == current) current_owns = true;
                if (entries[j].owner == key && SameName(entries[j].name, name)) {
                    hit = static_cast<I8>(j) + 1;
                    code = entries[j].code;
                    top_alone = pass == 1 && !current_owns;
                    break;
                }
            }
        }
        state().top_alone = top_alone;
        state().current = current;
        state().top = top;
    }
    if (hit > 0) {
        state().last = hit;
        IND = 18 * hit - 17;
        NREF = code % 10;
        IREC = (code % 100) / 10;
        ISTAT = 0;
        if (level >= 4)
            dhs_line("     Pointer table, IDGR: " + std::string(name) + " IND:" + fi(IND, 8) + " NREF:" + fi(NREF, 4) +
                     " IREC:" + fi(IREC, 4));
        return;
    }
    const std::span<const PredefinedGroup> predefined = s.predefined_groups();
    for (const auto& p : predefined) {
        if (SameName(p.name, name)) {
            NREF = p.code % 10;
            IREC = (p.code % 100) / 10;
            ISTAT = kPredefinedOnly;
            if (level >= 4)
                dhs_line("     Predefined data group, IDGR: " + std::string(name) + " NREF:" + fi(NREF, 4) +
                         " IREC:" + fi(IREC, 4));
            return;
        }
    }
    ISTAT = kUnknownGroup;
    if (level >= 4) dhs_line("     Unknown data group type, IDGR: " + std::string(name));
}

}  // namespace kalbro::files
