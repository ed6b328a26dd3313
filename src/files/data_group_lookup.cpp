// FDGR73 over the data-group provider of the record store.
#include "files/data_group_lookup.h"

#include <array>
#include <cstring>
#include <string>

#include "files/dhs_services.h"
#include "support/text_handling.h"

namespace kalbro::files {

namespace {

// A hit remembered by name: its 1-based entry and the keys of the lookup that found it.
struct RememberedHit {
    std::array<char, 8> name{};
    I8 entry = 0;  // 0: the slot is free
    // The hit was made on the top level (key `top`) while no entry belonged to the current
    // selection (key `current`): it holds for the same keys while the entries are unchanged.
    bool top_alone = false;
    I8 current = 0, top = 0;
};

// The groups read in turn for each element (its record, its text, its nodes' records) each keep
// their hit: a few names are remembered, not only the last one.
inline constexpr std::size_t kRememberedHits = 8;

struct LookupState {
    std::array<RememberedHit, kRememberedHits> hits{};
    std::size_t next = 0;  // the slot a new name takes
    bool cached = false;
    I8 generation = 0;  // FDGR73_forget calls so far
    I8 changes = 0;     // FDGR73_forget and FDGR73_tables_changed calls so far
    // The last name no pointer-table entry answered, with the keys and the change count of that
    // lookup: while all three are the same, the entries would answer it no better (a group the
    // file does not hold, asked for at every element, is not searched for again each time).
    bool missed = false;
    std::array<char, 8> missed_name{};
    I8 missed_current = 0, missed_top = 0, missed_changes = 0;

    void ForgetHits() {
        for (RememberedHit& h : hits) h.entry = 0;
        next = 0;
    }
    RememberedHit* HitOf(std::string_view name) {
        for (RememberedHit& h : hits)
            if (h.entry >= 1 && std::memcmp(h.name.data(), name.data(), 8) == 0) return &h;
        return nullptr;
    }
    void Remember(std::string_view name, I8 entry, bool alone, I8 current_key, I8 top_key) {
        RememberedHit* h = HitOf(name);
        if (h == nullptr) {
            h = &hits[next];
            next = (next + 1) % hits.size();
        }
        std::memcpy(h->name.data(), name.data(), 8);
        h->entry = entry;
        h->top_alone = alone;
        h->current = current_key;
        h->top = top_key;
    }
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
    state().ForgetHits();
    ++state().generation;
    ++state().changes;
}
void FDGR73_tables_changed() {
    state().ForgetHits();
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
    // The remembered entry of the name first, read alone: the whole table is built only on a miss.
    if (const RememberedHit* h = state().HitOf(name); h != nullptr) {
        DataGroupEntry e;
        // A top-level hit stands while no entry of the current selection could come first: none
        // had its key at the lookup that found it, and the entries have not changed since.
        if (s.data_group_entry(h->entry, e) && SameName(e.name, name) &&
            (e.owner == current || (h->top_alone && h->current == current && h->top == top && e.owner == top))) {
            hit = h->entry;
            code = e.code;
            state().cached = true;
        }
    }
    bool top_alone = false;
    const LookupState& m = state();
    const bool known_miss = hit == 0 && m.missed && m.missed_changes == m.changes && m.missed_current == current &&
                            m.missed_top == top && std::memcmp(m.missed_name.data(), name.data(), 8) == 0;
    if (known_miss) state().cached = true;
    if (hit == 0 && !known_miss) {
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
        if (hit > 0) {
            state().Remember(name, hit, top_alone, current, top);
        } else {
            LookupState& w = state();
            w.missed = true;
            std::memcpy(w.missed_name.data(), name.data(), 8);
            w.missed_current = current;
            w.missed_top = top;
            w.missed_changes = w.changes;
        }
    }
    if (hit > 0) {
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
