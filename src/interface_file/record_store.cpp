// The record library's state, designation of files, superelement selection
// and closing.
#include "interface_file/record_store.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "files/allocation.h"
#include "files/cio.h"
#include "files/data_group_lookup.h"
#include "files/flush_trace.h"
#include "files/md_open.h"
#include "files/md_transfer.h"
#include "interface_file/chain_walk.h"
#include "interface_file/pointer_tables.h"
#include "interface_file/predefined_groups.h"
#include "interface_file/record_writer.h"
#include "interface_file/scratch_timing.h"
#include "interface_file/status_codes.h"
#include "interface_file/toolkit.h"
#include "support/messages/file_open_close.h"
#include "support/text_handling.h"
#include "support/messages/program_start.h"
#include "support/unit_io.h"

namespace kalbro::interface_file {

using files::dhs;
using files::dhs_line;
using files::fi;

namespace {

// Indexed by the file number itself, so element 0 stays unused and files 1 to 99 fit. A 0 means
// that no unit is configured for the file.
std::array<I8, 100>& md_units() {
    static std::array<I8, 100> u{};
    return u;
}

// The comparison is strict: log(0, ...) prints from print level 1 on, log(3, ...) from level 4 on.
// GSEL73 sets the level at each designation.
void log(int above, const std::string& line) {
    if (store().print_level > above) dhs_line(line);
}

// The comparison is with the full 8 characters, so N has to be in the padded form the header table
// keeps. CSEL73 uses this to carry such groups over from one selection to the next.
bool is_hierarchy_group(const std::string& n) { return n == "HIERARCH" || n == "HSUPTRAN" || n == "HSUPSTAT"; }

// SLOT counts from 1. A blank name is what marks a slot free. Only blank slots at the end are
// taken off headers_in_use: with slots 1 to 3 filled, clearing 2 leaves the count at 3, and
// clearing 3 afterwards brings it down to 1. Loops over the slots in use must therefore expect
// blank ones in between.
void clear_slot(int slot) {
    RecordStore& s = store();
    s.headers[static_cast<std::size_t>(slot - 1)].fill(0);
    s.names[static_cast<std::size_t>(slot - 1)] = std::string(8, ' ');
    while (s.headers_in_use > 0 && s.names[static_cast<std::size_t>(s.headers_in_use - 1)] == std::string(8, ' '))
        --s.headers_in_use;
}

// Gives the entry's position counted from 1, or 0 when there is none, the same convention as the
// store's input and output. The same unit under another kind is another entry. KIND has to come
// without trailing blanks, as designate stores it.
int find_entry(std::string_view kind, int unit) {
    RecordStore& s = store();
    for (int i = 0; i < kFileTableSize; ++i) {
        const FileEntry& e = s.files[static_cast<std::size_t>(i)];
        if (!e.kind.empty() && e.kind == kind && e.unit == unit) return i + 1;
    }
    return 0;
}

// An empty kind is the mark of a free entry; 0 means the table is full.
int free_entry() {
    RecordStore& s = store();
    for (int i = 0; i < kFileTableSize; ++i)
        if (s.files[static_cast<std::size_t>(i)].kind.empty()) return i + 1;
    return 0;
}

void clear_entry(FileEntry& e) { e = FileEntry{}; }

// Takes effect once for a store: a later designation of a direct-access file must not wipe the
// headers already read or the scratch slots already given out.
void setup_header_table() {
    RecordStore& s = store();
    if (s.header_table_set_up) return;
    s.header_table_set_up = true;
    s.headers_in_use = 0;
    for (auto& n : s.names) n = std::string(8, ' ');
    for (auto& h : s.headers) h.fill(0);
    // The library's own scratch slots depend on how many arrays there are: 7 to 9 when there are
    // fewer than 50, otherwise 45 to 50. The first of them is the internal slot, the others form
    // the list whose users scratch_user records.
    if (s.scratch_arrays < 50) {
        s.internal_slot = 7;
        s.scratch_list = {8, 9, 0, 0, 0};
        s.scratch_count = 2;
    } else {
        s.internal_slot = 45;
        s.scratch_list = {46, 47, 48, 49, 50};
        s.scratch_count = 5;
    }
    s.scratch_user.fill(0);
}

// Completes the temporary tables of a direct-access file that stops being
// the output file.
void complete_tables(int unit) {
    RecordStore& s = store();
    // A table is still temporary when its NWALL is negative or it has a scratch array in IATAB.
    // One such table on this unit is enough, since the completion is called for the whole unit.
    bool pending = false;
    for (int k = 0; k < s.headers_in_use; ++k) {
        const auto& h = s.headers[static_cast<std::size_t>(k)];
        if (h[IFTAB - 1] == unit && (h[NWALL - 1] < 0 || h[IATAB - 1] > 0)) pending = true;
    }
    if (!pending) return;
    int st = 0;
    complete_temporary_tables(unit, st);
}

// One side of the designation.  Returns the status of that side.
int designate(int& unit, std::string_view kind_in, int& current, bool input_side) {
    // The result is a status, while CURRENT receives the chosen entry's position. A negative UNIT
    // releases the entry of that kind and unit; DEFAULT leaves the side as it is; CURRENT only
    // reports the unit back through UNIT; a file kind selects its entry or makes one; any other
    // word ends the side's designation.
    RecordStore& s = store();
    const std::string kind = std::string(support::TrimBlankRight(kind_in));
    int status = 0;
    const int found = find_entry(kind, std::abs(unit));
    int target = current;
    if (found > 0) {
        if (unit >= 0) {
            target = found;
        } else {
            // Temporary tables are completed while the entry is still in the file table; after
            // clear_entry its unit would be gone.
            if (!input_side && s.files[static_cast<std::size_t>(found - 1)].kind == "TIRMAX")
                complete_tables(s.files[static_cast<std::size_t>(found - 1)].unit);
            clear_entry(s.files[static_cast<std::size_t>(found - 1)]);
            if (current == found) current = 0;
            return 0;
        }
    } else if (kind == "DEFAULT") {
        return 0;
    } else if (kind == "CURRENT") {
        unit = current > 0 ? s.files[static_cast<std::size_t>(current - 1)].unit : 0;
        return 0;
    } else if (kind == "FORMATTED" || kind == "UNFORMATTED" || kind == "TIRMAX") {
        // A release of a file that has no entry has nothing to do and counts as success.
        if (unit < 0) return 0;
        const int f = free_entry();
        if (f == 0) {
            log(0, "     MD-file:" + fi(unit, 4) + " is empty.");
            return kUntextedFailure;
        }
        FileEntry& e = s.files[static_cast<std::size_t>(f - 1)];
        clear_entry(e);
        e.unit = unit;
        e.kind = kind;
        target = f;
    } else {
        if (current > 0) clear_entry(s.files[static_cast<std::size_t>(current - 1)]);
        current = 0;
        return 0;
    }
    // When the output side moves to another entry, the tables of the file it leaves are completed
    // first. Designating the same output again leaves them temporary, so that writing can go on.
    if (!input_side && current > 0 && current != target) {
        const FileEntry& old = s.files[static_cast<std::size_t>(current - 1)];
        if (old.kind == "TIRMAX") complete_tables(old.unit);
    }
    current = target;
    FileEntry& e = s.files[static_cast<std::size_t>(target - 1)];
    if (e.kind == "TIRMAX") {
        setup_header_table();
        // The chain is walked to learn the file's precision and whether it holds results at all. A
        // file without them stays designated and only the status tells, which a new output file
        // needs, as it has no records yet.
        ChainResult r = walk_chain(e.unit, 0, true);
        e.precision = r.precision;
        if (r.status == 0) {
            log(0, "     MD-file:" + fi(e.unit, 4) + " is direct access Results file.");
        } else {
            status = kNoResultDatabase;
            log(0, "     MD-file:" + fi(e.unit, 4) + " is empty.");
        }
        // The walk may end in a read error on an empty file. Its flag is cleared so that the next
        // file operation does not take it for its own.
        dhs().IERR = 0;
    }
    return status;
}

std::string side_line(const FileEntry* e) {
    if (!e) return "NONE";
    if (e->kind == "TIRMAX") return e->kind + " MD-file" + fi(e->unit, 4);
    return e->kind + " Unit" + fi(e->unit, 4);
}

// Reads the pointer-table header record at ADDR of data file IFILE.
// Returns 0, -7324/-7325 (read) or -7337 (damaged); fills the words.
struct HeaderRecordWords {
    std::string name;
    // Words taken by the name, its leading count word included. It stays 0 when the record was
    // given up before the name was complete.
    I8 nw = 0;
    I8 h = 0;
    std::array<I8, 10> w{};  // w[k] = position NW + k (k = 1 .. H)
};

// The record is a name followed by its header words. The reads go on from one another through p,
// which MARI02 is relied on to move past what it has read, so their order and lengths must not
// change.
int read_header_record_at(I8 ifile, I8 addr, HeaderRecordWords& out) {
    out = HeaderRecordWords{};
    if (addr < 1) return -kPointerTableCorrupted;
    std::array<I8, 24> nm{};
    I8 p = addr;
    files::MARI02(ifile, p, 1, std::span<I8>(nm.data(), 1));
    if (dhs().IERR < 0) return -kAddressableRead;
    const std::int32_t first = static_cast<std::int32_t>(nm[0]);
    // The first word packs two counts: the low byte is the number of words including this one, the
    // upper 24 bits the number of characters. For example 0x00000803 gives 3 words and 8
    // characters, which just fit in the 2 words that follow.
    const I8 nw = first & 0xFF;
    const I8 chars = (first >> 8) & 0xFFFFFF;
    // The bounds also protect the arrays: at most 21 words go into room for 24. They are checked
    // before the count is used as a read length.
    if (nw < 2 || nw > 21 || chars < 1 || chars > 4 * (nw - 1)) return -kPointerTableCorrupted;
    files::MARI02(ifile, p, nw - 1, std::span<I8>(nm.data() + 1, static_cast<std::size_t>(nw - 1)));
    if (dhs().IERR < 0) return -kAddressableRead;
    std::array<std::int32_t, 24> words{};
    for (I8 i = 0; i < nw; ++i)
        words[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(nm[static_cast<std::size_t>(i)]);
    // The counts above were taken from the word as it was read, before this call may reorder it.
    // The number passed is 1 for file 1, 20 for file 2, 39 for file 3.
    files::SWPI73(19 * (ifile - 1) + 1, std::span<std::int32_t>(words.data(), static_cast<std::size_t>(nw)));
    std::string text;
    I8 got = 0;
    files::TXCV73(text, 0, std::span<std::int32_t>(words.data(), static_cast<std::size_t>(nw)), got, 2);
    text.resize(std::max<std::size_t>(text.size(), 8), ' ');
    out.name = name8(text);
    out.nw = nw;
    // From here on a failed read is put down to this group, as its name is now known.
    note_reading(out.name);
    I8 hw = 0;
    files::MARI02(ifile, p, 1, std::span<I8>(&hw, 1));
    if (dhs().IERR < 0) return -kAddressableRead;
    // The count includes its own word, so the last word lands in w[hw], at most w[9]. Other values
    // mean the address does not lead to a header record.
    if (hw != 5 && hw != 7 && hw != 9) return -kPointerTableCorrupted;
    out.h = hw;
    out.w[1] = hw;
    files::MARI02(ifile, p, hw - 1, std::span<I8>(out.w.data() + 2, static_cast<std::size_t>(hw - 1)));
    if (dhs().IERR < 0) return -kAddressableRead;
    return 0;
}

void dump_header_record(I8 ifile, I8 addr, const HeaderRecordWords& r) {
    dhs_line(" *** Pointer table header is empty or destroyed.");
    dhs_line("     File:" + fi(ifile, 4) + " Pointer:" + fi(addr, 12) + " Text:" + r.name);
    std::string l = "     Header:";
    // Six words are shown whatever the record's length; those that were not read appear as 0,
    // because the words are cleared before each read.
    for (int k = 1; k <= 6; ++k) l += fi(k < static_cast<int>(r.w.size()) ? r.w[static_cast<std::size_t>(k)] : 0, 10);
    dhs_line(l);
}

// Fills header slot words from a header record; -7337 when inconsistent.
int unpack_header(const HeaderRecordWords& r, I8 entry, I8 ifile, std::array<I8, kHeaderWords>& h, bool& compatible) {
    const I8 code = r.w[2];
    // The last decimal digit of the code is the number of keys and the tens digit may be at most
    // 5: code 32 passes with 2 keys, code 62 does not. The added 10 keeps the digit from being
    // negative before the sign is tested.
    const I8 keys = ((code % 10) + 10) % 10;
    if (code < 0 || keys > 3 || (code % 100) / 10 > 5) return -kPointerTableCorrupted;
    // The long forms belong to one number of keys each. The 5-word form is accepted with any
    // number up to 3, as it can hold several dimensions packed together.
    if ((r.h == 7 && keys != 2) || (r.h == 9 && keys != 3)) return -kPointerTableCorrupted;
    const I8 base = r.w[3];
    if (base < 1) return -kPointerTableCorrupted;
    h.fill(0);
    h[IHTAB - 1] = entry;
    h[IFTAB - 1] = ifile;
    h[NRTAB - 1] = code;
    h[IPTAB - 1] = base;
    h[ISUPHD - 1] = store().default_walk;
    compatible = false;
    const I8 v = r.w[4], d = r.w[5];
    if (v < 0 || d < 0) return -kPointerTableCorrupted;
    // One pair of words for each key: the highest value in use, then the dimension. With one key
    // or none the 5-word form is already of this kind.
    if (keys <= 1 || r.h > 5) {
        h[NWTAB - 1] = v;
        h[NWALL - 1] = d;
        if (keys >= 2) {
            h[NWTAB2 - 1] = r.w[6];
            h[NWALL2 - 1] = r.w[7];
        }
        if (keys == 3) {
            h[NWTAB3 - 1] = r.w[8];
            h[NWALL3 - 1] = r.w[9];
        }
    } else if (keys == 2) {
        // Two keys packed in decimal, the second in the last five digits: v = 1200345 gives 12 for
        // the first key and 345 for the second. The dimensions in d are split in the same way.
        compatible = true;
        h[NWTAB - 1] = v / 100000;
        h[NWTAB2 - 1] = v % 100000;
        h[NWALL - 1] = d / 100000;
        h[NWALL2 - 1] = d % 100000;
    } else {
        // Three keys packed in decimal, the last two with three digits each: v = 12034005 gives
        // 12, 34 and 5.
        compatible = true;
        h[NWTAB - 1] = v / 1000000;
        h[NWTAB2 - 1] = (v % 1000000) / 1000;
        h[NWTAB3 - 1] = v % 1000;
        h[NWALL - 1] = d / 1000000;
        h[NWALL2 - 1] = (d % 1000000) / 1000;
        h[NWALL3 - 1] = d % 1000;
    }
    // The first pair was tested as v and d; the further words of the long forms come straight from
    // the file and have not been tested yet.
    for (int w : {NWTAB2, NWALL2, NWTAB3, NWALL3})
        if (h[static_cast<std::size_t>(w - 1)] < 0) return -kPointerTableCorrupted;
    // Highest values in use lie within the dimensions; the table stays in range.
    if (keys <= 1 && h[NWTAB - 1] > h[NWALL - 1]) return -kPointerTableCorrupted;
    if (keys >= 2 && (h[NWTAB - 1] > h[NWALL - 1] || h[NWTAB2 - 1] > h[NWALL2 - 1])) return -kPointerTableCorrupted;
    if (keys == 3 && h[NWTAB3 - 1] > h[NWALL3 - 1]) return -kPointerTableCorrupted;
    // The number of table entries is the product of the dimensions. It is formed in floating point
    // because three large dimensions could overflow an integer and pass as small. Two dimensions
    // of 50000 give 2500000000 and are refused.
    long double product = static_cast<long double>(h[NWALL - 1]);
    if (keys >= 2) product *= static_cast<long double>(h[NWALL2 - 1]);
    if (keys == 3) product *= static_cast<long double>(h[NWALL3 - 1]);
    if (product > 2147300000.0L) return -kPointerTableCorrupted;
    return 0;
}

}  // namespace

RecordStore& store_instance() {
    // Names start as 8 blanks rather than empty, because a free slot is recognized by comparing
    // with exactly 8 blanks.
    static RecordStore s = [] {
        RecordStore r;
        for (auto& n : r.names) n = std::string(8, ' ');
        return r;
    }();
    return s;
}

// A fresh store needs its names blanked again for the same reason. The configured units go as
// well, so they have to be set again before the next open that depends on them.
void record_store_reset() {
    store() = RecordStore{};
    for (auto& n : store().names) n = std::string(8, ' ');
    md_units().fill(0);
    files::FDGR73_forget();
}

namespace {

// Puts a read past the end down to the record that was being read. The last such event stays
// visible after it happened, so its three numbers are compared with those kept: the same event is
// not charged again to a record read later.
void keep_failed_record(RecordStore& s) {
    const files::ReadPastEnd& past = files::LastReadPastEnd();
    const std::array<I8, 3> at{past.file, past.to, past.written};
    if (past.file == 0 || at == s.failed_at) return;
    s.failed_record = s.reading;
    s.failed_at = at;
}

}  // namespace

// The pending failure is collected first; once the name is replaced, it would be charged to the
// wrong record. Call this before the reads it describes.
void note_reading(std::string_view name) {
    RecordStore& s = store();
    keep_failed_record(s);
    s.reading = std::string(support::TrimBlank(name));
}

// Collects a failure that came after the last note_reading, so the answer is up to date without
// another read. Empty when none was kept.
const std::string& failed_record() {
    RecordStore& s = store();
    keep_failed_record(s);
    return s.failed_record;
}

void forget_failed_record() {
    RecordStore& s = store();
    s.failed_record.clear();
    s.failed_at = {};
}

I8& header_outside() {
    static I8 scratch = 0;
    scratch = 0;
    return scratch;
}

// An IDGR that belongs to no slot gives a blank name, which callers can compare like that of a
// free slot.
std::string& header_name(I8 IDGR) {
    static std::string none(8, ' ');
    const int slot = header_slot(IDGR);
    if (slot == 0) return none;
    return store().names[static_cast<std::size_t>(slot - 1)];
}

bool input_is_direct() { return input_file() && is_direct(*input_file()); }
bool output_is_direct() { return output_file() && is_direct(*output_file()); }
// Padded to 11 characters, the length of UNFORMATTED; all blank when there is no input file.
std::string input_kind() {
    std::string k = input_file() ? input_file()->kind : std::string();
    k.resize(11, ' ');
    return k;
}

// Brings a name to the form used in the header table: "AB" gets six blanks, a longer name is cut
// after 8 characters, and NULs become blanks.
std::string name8(std::string_view name) {
    char k[8];
    for (std::size_t i = 0; i < 8; ++i) {
        const char c = i < name.size() ? name[i] : ' ';
        k[i] = c == '\0' ? ' ' : c;
    }
    return std::string(k, 8);
}

void find_group(std::string_view name, I8& IDGR, I8& NREF, I8& IREC, int& ISTAT) {
    I8 st = 0;
    // A name of 8 characters without NULs is its own name8.
    if (name.size() == 8 && name.find('\0') == std::string_view::npos)
        files::FDGR73(name, IDGR, NREF, IREC, st);
    else
        files::FDGR73(name8(name), IDGR, NREF, IREC, st);
    ISTAT = static_cast<int>(st);
}

// Does what find_group does, but keeps the last answer. It is used again only for the same name,
// while the lookup's change count stands still and the header slot still shows the same name, file
// and code.
void find_record_group(std::string_view name, I8& IDGR, I8& NREF, I8& IREC, int& ISTAT) {
    // The answer for the record before, kept with the lookup count of its time and the header it
    // named: a file's records come by the thousand in each group.
    struct LastGroup {
        std::array<char, 8> name{};
        // The value -1 stands for no answer kept.
        I8 changes = -1;
        I8 idgr = 0, nref = 0, irec = 0, file = 0, code = 0;
        int status = 0;
    };
    static LastGroup last;
    const RecordStore& s = store();
    // The lookup's trace lines (print level 4 on) are made by the lookup itself.
    const bool rememberable = name.size() == 8 && s.print_level < 4;
    if (rememberable && last.changes == files::FDGR73_changes() && std::memcmp(last.name.data(), name.data(), 8) == 0) {
        // An answer without a group (idgr not above 0) has no slot to compare and holds on the
        // change count alone.
        bool holds = true;
        if (last.idgr > 0) {
            const auto slot = static_cast<std::size_t>(header_slot(last.idgr));
            // The test for slot 0 has to come first, since slot - 1 is used as an index right
            // after it.
            holds = slot >= 1 && static_cast<int>(slot) <= s.headers_in_use && same_name8(s.names[slot - 1], name) &&
                    s.headers[slot - 1][IFTAB - 1] == last.file && s.headers[slot - 1][NRTAB - 1] == last.code;
        }
        if (holds) {
            IDGR = last.idgr;
            NREF = last.nref;
            IREC = last.irec;
            ISTAT = last.status;
            return;
        }
    }
    find_group(name, IDGR, NREF, IREC, ISTAT);
    // The old answer is dropped before the early returns below, so that they cannot leave it
    // looking valid.
    last.changes = -1;
    if (!rememberable) return;
    const auto slot = static_cast<std::size_t>(header_slot(IDGR));
    if (IDGR > 0 && (slot < 1 || static_cast<int>(slot) > s.headers_in_use)) return;
    std::memcpy(last.name.data(), name.data(), 8);
    last.idgr = IDGR;
    last.nref = NREF;
    last.irec = IREC;
    last.status = ISTAT;
    last.file = IDGR > 0 ? s.headers[slot - 1][IFTAB - 1] : 0;
    last.code = IDGR > 0 ? s.headers[slot - 1][NRTAB - 1] : 0;
    // The count is taken after the lookup, which may itself have changed it, and is set last, when
    // the other fields agree with it.
    last.changes = files::FDGR73_changes();
}

// Numbers outside 1 to 99 give 0, the same as a file without a configured unit.
I8 configured_md_unit(I8 IFILE) {
    if (IFILE < 1 || IFILE >= 100) return 0;
    return md_units()[static_cast<std::size_t>(IFILE)];
}

// The first unit belongs to file 1 and signs are dropped: {-21, 22} gives unit 21 to file 1 and 22
// to file 2. Files not covered go back to 0, and units beyond the 99th are ignored.
void set_configured_md_units(std::span<const I8> units) {
    md_units().fill(0);
    for (std::size_t i = 0; i < units.size() && i + 1 < 100; ++i) md_units()[i + 1] = std::abs(units[i]);
}

// Opens the file and designates it at once: OLD and READ make it the input file, any other keyword
// the output file, with the other side left alone. STATUS brings in the keyword and carries back
// the outcome; on failure it is ERROR and the reasons are printed.
void OPEN73(int IFILE, std::string_view PREFIX, std::string_view NAME, std::string_view EXT, std::string& STATUS) {
    std::string full(512, ' ');
    support::UTFNAM(PREFIX, NAME, EXT, full);
    full = std::string(support::TrimBlankRight(full));
    const std::string kw = std::string(support::TrimBlankRight(STATUS));
    auto could_not = [&] {
        dhs_line(" Error from OPEN73: Could not open file.");
        dhs_line(" File name: " + full);
    };
    // The limit of 99 is that of the configured units; NMDF may be lower or higher.
    if (IFILE < 1 || IFILE > dhs().NMDF || IFILE > 99) {
        could_not();
        dhs_line(" Illegal MD-file number=" + fi(IFILE, 5));
        STATUS = "ERROR";
        return;
    }
    // A nonzero word here means the file number is already open, as MACL02 reads it too. It is
    // closed first so that the number can be used for the new file.
    if (dhs().W(files::packet_head(IFILE) - 5) != 0) MACL02(IFILE);
    if (dhs().IERR > 0) dhs().IERR = 0;
    I8 nws = 1;
    std::string st = kw;
    // The call changes st, which is why the keyword is kept apart in kw for the decisions below.
    files::MAOP02(IFILE, nws, configured_md_unit(IFILE), full, st);
    if (dhs().IERR < 0 || st == "ERROR") {
        could_not();
        STATUS = "ERROR";
        dhs().IERR = 0;
        return;
    }
    const bool reading = kw == "OLD" || kw == "READ";
    if (reading && st == "EMPTY") {
        dhs_line(" Warning from OPEN73: Old file is empty.");
        dhs_line(" File name: " + full);
    }
    int status = 0;
    if (reading) {
        int in = IFILE, out = 0;
        GSEL73(in, "TIRMAX", out, "DEFAULT", 0, status);
        // Other positive statuses are no errors here: a file without results can still be opened,
        // and STATUS then tells it apart from RESULTS.
        if (status < 0 || status == kUntextedFailure) {
            STATUS = "ERROR";
        } else if (st == "EMPTY") {
            STATUS = "EMPTY";
        } else if (status == 0) {
            STATUS = "RESULTS";
        } else {
            // No results record: the keyword stays as the file layer left it.
            STATUS = st == "RESULTS" ? kw : st;
        }
    } else {
        int in = 0, out = IFILE;
        GSEL73(in, "DEFAULT", out, "TIRMAX", 0, status);
        // For an output file the missing results are expected, so the status from the open is
        // passed on.
        STATUS = status < 0 || status == kUntextedFailure ? "ERROR" : st;
    }
    if (status < 0 || status == kUntextedFailure) could_not();
}

// Sets the print level for what follows, then designates the input and the output side, in that
// order. Both are carried out even if the first fails; ISTAT gives the input side's status if it
// is not 0, otherwise the output side's. With the kind CURRENT, IUNIT or OUNIT receives the side's
// unit.
void GSEL73(int& IUNIT, std::string_view IKIND, int& OUNIT, std::string_view OKIND, int IPRINT, int& ISTAT) {
    RecordStore& s = store();
    ISTAT = 0;
    s.print_level = IPRINT;
    if (IPRINT > 2) {
        dhs_line(fi(dhs().IW, 4) + " Printswitch" + fi(IPRINT, 4));
        dhs_line("     Input  result file is " + std::string(support::TrimBlankRight(IKIND)) + " Unit" + fi(IUNIT, 4));
        dhs_line("     Output result file is " + std::string(support::TrimBlankRight(OKIND)) + " Unit" + fi(OUNIT, 4));
    }
    if (s.first_designation) {
        s.first_designation = false;
        for (auto& e : s.files) clear_entry(e);
        s.input = s.output = 0;
    }
    const int si = designate(IUNIT, IKIND, s.input, true);
    const int so = designate(OUNIT, OKIND, s.output, false);
    ISTAT = si != 0 ? si : so;
    s.default_walk = 1;
    // Kept lookup answers may belong to the file that was the input before.
    files::FDGR73_forget();
    if (IPRINT > 0) {
        dhs_line("     Input  result file is " + side_line(input_file()));
        dhs_line("     Output result file is " + side_line(output_file()));
    }
}

// Selects the superelement IREF on the input file: drops the headers of the previous one, finds
// the wanted one in the file's chain, and fills the header table from its directory. IREF 0 leaves
// the choice to the chain walk and receives the reference found. Without a direct-access input
// file nothing is selected.
void CSEL73(int& IREF, int& ISTAT) {
    RecordStore& s = store();
    ISTAT = 0;
    // Failures leave through here, which also clears the file layer's flag, so that the caller
    // learns of them by ISTAT alone.
    auto fail = [&](int st) {
        ISTAT = st;
        dhs().IERR = 0;
        dhs_line(error_return_line("CSEL73", st));
    };
    if (!input_is_direct()) {
        if (dhs().IERR < 0) {
            dhs_line("     Error reading addressable result file.");
            fail(-kAddressableRead);
        }
        return;
    }
    FileEntry& in = *input_file();
    const I8 ifile = in.unit;
    ++s.selections;
    // Stays -1 until the last header is in place, so an incomplete selection does not pass for a
    // finished one.
    in.superelement = -1;
    files::FDGR73_forget();
    // Only this file's slots are cleared; those of an output file stay. Going downward lets
    // clear_slot shorten the table as it goes.
    for (int k = s.headers_in_use; k >= 1; --k) {
        auto& h = s.headers[static_cast<std::size_t>(k - 1)];
        const std::string& n = s.names[static_cast<std::size_t>(k - 1)];
        if (h[IFTAB - 1] != ifile || n == std::string(8, ' ')) continue;
        if (is_hierarchy_group(n) && h[NWTAB - 1] > 0) continue;
        clear_slot(k);
    }
    // The control records of the chain have no name a user knows.
    note_reading("");
    ChainResult r = walk_chain(ifile, IREF, false);
    if (r.precision > 0) in.precision = r.precision;
    // A reference that is not there is an answer rather than a failure: it returns without the
    // error line that fail prints.
    if (r.status == kReferenceNotFound) {
        ISTAT = kReferenceNotFound;
        dhs().IERR = 0;
        log(0, "     Specified Reference not found. IREF:" + fi(IREF, 8));
        return;
    }
    if (r.status == -kResultNotFound) {
        log(0, "     Superelement result data not found. IREF:" + fi(IREF, 8) + " " + r.last_kind);
        return fail(-kResultNotFound);
    }
    if (r.status == -kAddressableRead) {
        dhs_line("     Error reading addressable result file.");
        dhs_line("     File:" + fi(ifile, 4) + " Pointer:" + fi(r.last_pos, 12));
        return fail(-kAddressableRead);
    }
    if (IREF == 0) IREF = static_cast<int>(r.reference);
    in.directory = r.directory;
    HeaderRecordWords dir;
    note_reading("PTAB");
    int st = read_header_record_at(ifile, r.directory, dir);
    if (st == -kAddressableRead) {
        dhs_line("     Error reading addressable result file.");
        dhs_line("     File:" + fi(ifile, 4) + " Pointer:" + fi(r.directory, 12));
        return fail(-kAddressableRead);
    }
    if (st != 0 || dir.name != "PTAB    ") {
        dump_header_record(ifile, r.directory, dir);
        return fail(-kPointerTableCorrupted);
    }
    // Only the remainder by 8192 is the number of entries: 16409 gives 25. It must fit both the
    // header table and the directory's own dimension in w[5].
    const I8 n = dir.w[4] % 8192;
    const I8 base = dir.w[3];
    if (n < 0 || n > kHeaderSlots || base < 1 || n > dir.w[5]) {
        dump_header_record(ifile, r.directory, dir);
        return fail(-kPointerTableCorrupted);
    }
    // At least one element, so the buffer is never empty. The entries begin one word after the
    // base address.
    std::vector<I8> table(static_cast<std::size_t>(std::max<I8>(n, 1)));
    I8 p = base + 1;
    if (n > 0) files::MARI02(ifile, p, n, table);
    if (dhs().IERR < 0) {
        dhs_line("     Error reading pointer table.");
        return fail(-kPointerTableRead);
    }
    for (I8 i = 0; i < n; ++i) {
        const I8 entry = table[static_cast<std::size_t>(i)];
        // Positions of the directory without a header record are passed over.
        if (entry <= 0) continue;
        HeaderRecordWords rec;
        // The header record names its data group once its first words are read.
        note_reading("");
        st = read_header_record_at(ifile, entry, rec);
        if (st == -kAddressableRead) {
            dhs_line("     Error reading addressable result file.");
            dhs_line("     File:" + fi(ifile, 4) + " Pointer:" + fi(entry, 12));
            return fail(-kAddressableRead);
        }
        if (st != 0 || rec.name == std::string(8, ' ')) {
            dump_header_record(ifile, entry, rec);
            return fail(-kPointerTableCorrupted);
        }
        // A group already in the table for this file, such as a kept hierarchy group, is filled
        // again in its own slot instead of appearing twice. Otherwise the first blank slot is
        // taken, which may lie between slots in use.
        int slot = 0;
        for (int k = 1; k <= s.headers_in_use && slot == 0; ++k)
            if (s.names[static_cast<std::size_t>(k - 1)] == rec.name &&
                s.headers[static_cast<std::size_t>(k - 1)][IFTAB - 1] == ifile)
                slot = k;
        for (int k = 1; k <= kHeaderSlots && slot == 0; ++k)
            if (s.names[static_cast<std::size_t>(k - 1)] == std::string(8, ' ')) slot = k;
        if (slot == 0) {
            dhs_line("     Maximum number of Pointer tables exceeded.");
            return fail(-kTooManyTableHeaders);
        }
        // The header is unpacked aside and copied only when it is consistent, so a damaged record
        // does not spoil a slot.
        std::array<I8, kHeaderWords> h{};
        bool compatible = false;
        if (unpack_header(rec, entry, ifile, h, compatible) != 0) {
            dump_header_record(ifile, entry, rec);
            return fail(-kPointerTableCorrupted);
        }
        s.headers[static_cast<std::size_t>(slot - 1)] = h;
        s.names[static_cast<std::size_t>(slot - 1)] = rec.name;
        s.headers_in_use = std::max(s.headers_in_use, slot);
        // The lookup has to learn of the new header, or it could go on answering from the table as
        // it was.
        files::FDGR73_tables_changed();
        const I8 keys = h[NRTAB - 1] % 10;
        if (compatible && keys >= 2) log(0, "     Pointer table header " + rec.name + " expanded in memory.");
        if (!compatible && keys >= 2) log(2, "     Expanded pointer table header " + rec.name + " read from file.");
        // IDGR is the position of the slot's first word when the headers are counted 18 words
        // apart: slot 1 gives 1, slot 3 gives 37.
        log(3, "     CSEL73, Data group restored, IDGR: " + rec.name + fi(18 * slot - 17, 8) + fi(h[IPTAB - 1], 12) +
                   fi(h[NWTAB - 1], 8) + fi(h[NWALL - 1], 8));
    }
    in.superelement = IREF;
}

// Closes both sides. For direct access the order is: chunk table, scratch arrays and header slots,
// the files, and last the file entries. A failure in one step is noted and the rest still carried
// out. A negative ISTOP ends the program afterwards.
void CLOS73(int ISTOP, int& ISTAT) {
    RecordStore& s = store();
    ISTAT = 0;
    if (input_is_direct() || output_is_direct()) {
        int cs = 0;
        if (output_is_direct()) {
            // The chunk table of the output file's records is released.
            I8 adr = 0;
            CHNK73("        ", {}, 0, 0, adr, 0, cs);
        }
        for (int k = s.headers_in_use; k >= 1; --k) {
            auto& h = s.headers[static_cast<std::size_t>(k - 1)];
            const std::string& n = s.names[static_cast<std::size_t>(k - 1)];
            if (n == std::string(8, ' ')) continue;
            log(2, "     CLOS73, Release of data group, IDGR: " + n + fi(18 * k - 17, 8) + fi(h[IPTAB - 1], 12) +
                       fi(h[NWTAB - 1], 8) + fi(h[NWALL - 1], 8));
            // A negative NWALL marks a table held in a scratch array, whose number is in IATAB.
            // The array must be given back before clear_slot wipes that number.
            if (h[NWALL - 1] < 0) {
                // A slot of the library's scratch list (protected in the registry) is
                // marked free in the list; any other slot goes back to the registry.
                const I8 slot = h[IATAB - 1];
                bool listed = false;
                for (int j = 0; j < s.scratch_count; ++j)
                    if (s.scratch_list[static_cast<std::size_t>(j)] == slot) {
                        s.scratch_user[static_cast<std::size_t>(j)] = 0;
                        listed = true;
                    }
                int st = 0;
                if (!listed) SCFR73(static_cast<int>(slot), st);
                if (st < 0) {
                    ISTAT = -kScratchNotLocated;
                    dhs_line(" *** ERROR CLOS73, FLAG=" + fi(ISTAT, 6) + " Scratch array not located.");
                }
            }
            clear_slot(k);
        }
        s.headers_in_use = 0;
        files::FDGR73_forget();
        // Taken before anything is cleared: the tests go through s.input and s.output, which are
        // set to 0 further down.
        FileEntry* in = input_file();
        FileEntry* out = output_file();
        const bool in_direct = input_is_direct(), out_direct = output_is_direct();
        // A file that is both input and output is closed once; a second MACL02 would report it as
        // not open.
        if (in_direct && out_direct && in->unit == out->unit) {
            MACL02(in->unit);
        } else {
            if (in_direct) MACL02(in->unit);
            if (out_direct) MACL02(out->unit);
        }
        if (in_direct) {
            clear_entry(*in);
            s.input = 0;
        }
        if (out_direct) {
            clear_entry(*out);
            s.output = 0;
        }
        // Any failure so far, a scratch array not located included, ends as the one status for a
        // failed close; the lines printed before tell which it was.
        if (ISTAT < 0 || dhs().IERR < 0) {
            ISTAT = -kCloseFailed;
            dhs_line(" *** ERROR CLOS73, FLAG=" + fi(ISTAT, 6) + " Error closing result file.");
            dhs().IERR = 0;
        }
        // A chunk table that could not be released is a failed close too.
        if (ISTAT == 0 && cs < 0) ISTAT = cs;
    }
    // Direct-access sides are already 0 when they come here, so this handles the sequential kinds.
    for (int* side : {&s.input, &s.output}) {
        if (*side == 0) continue;
        FileEntry& e = s.files[static_cast<std::size_t>(*side - 1)];
        // The last records of a formatted results file that cannot be written fail the close.
        if (e.kind == "FORMATTED" && support::UnitClose(e.unit) != 0 && ISTAT == 0) {
            ISTAT = -7349;
            dhs_line(" *** ERROR CLOS73, FLAG=" + fi(ISTAT, 6) + " Error closing result file.");
        }
        if (e.kind == "FORMATTED" || e.kind == "UNFORMATTED") {
            clear_entry(e);
            *side = 0;
        }
    }
    if (ISTOP < 0) {
        std::string name(7, ' '), purpose(100, ' '), version(10, ' '), t1(10, ' '), t2(100, ' '), date(11, ' ');
        VQFTOOLD(name, purpose, version, t1, t2, date);
        support::UTSTOP(name);
    }
}

// Closes file IFILE, or every open file when the number is 0. The outcome is in IERR: negative for
// an error, 209 for a file that was not open.
void MACL02(I8 IFILE) {
    auto& c = dhs();
    // Anything from 2 to the power 30 upward is taken off the number: 1073741827 means file 3. A
    // negative number stays negative and is refused below.
    const I8 n = IFILE % (I8{1} << 30);
    if (c.IPSWMD > 0) dhs_line("     ENTERING MACL02 : IFIL=" + fi(n, 8));
    const I8 first = n == 0 ? 1 : n;
    const I8 last = n == 0 ? c.NMDF : n;
    if (n < 0 || n > c.NMDF) {
        c.IERR = -201;
        dhs_line(" *** FILE NUMBER IS WRONG" + fi(n, 8) + " MAXIMUM" + fi(c.NMDF, 8));
        DHSHOOK();
        return;
    }
    // The chunk table of a file being closed goes first, while the file can
    // still take its unused areas back.
    bool chunks_failed = false;
    if (const I8 f = chunk_table_file(); f >= first && f <= last && c.IERR >= 0) {
        I8 adr = 0;
        int cs = 0;
        CHNK73("        ", {}, 0, 0, adr, 0, cs);
        // Only noted here, so that the files are still flushed and closed.
        chunks_failed = cs < 0;
    }
    I8 written = 0;
    for (I8 i = first; i <= last; ++i) {
        const I8 H = files::packet_head(i);
        if (c.W(H - 5) == 0) {
            // When all files are closed, those not open are expected and skipped quietly; a file
            // asked for by number is reported.
            if (n == 0) continue;
            c.IERR = 209;
            if (c.IPSWMD >= 0)
                dhs_line(" *** MD-FILE" + fi(i, 4) + " IS NOT OPEN." + fi(c.W(H - 3), 8) + fi(c.W(H - 5), 8) +
                         fi(c.W(H - 4), 8));
            continue;
        }
        // Added up before the close, for the trace line at the end.
        written += c.W(H);
        // The flush has to come before MDCL02, while the file is still open.
        if (c.W(H - 4) > 0) files::FLSH02(i);
        files::MDCL02(i);
    }
    if (c.IPSWMD > 0) dhs_line("     LEAVING MACL02 : NW=" + fi(written, 12));
    // The chunk table's failure becomes the error flag only if the closing raised none of its own.
    if (chunks_failed && c.IERR >= 0) c.IERR = -1;
    if (c.IERR < 0) {
        dhs_line("     ERROR FLAG =" + fi(c.IERR, 8));
        dhs_line(" *** ERROR RETURN FROM MACL02 ***");
        DHSHOOK();
    }
}

// Reorders only the text words of a record from a byte-swapped file; it returns at once for other
// files and for groups without text.
void SWTX73(std::string_view NAME, I8 IFILE, std::span<std::int32_t> REC, I8 NW) {
    const I8 unit = 19 * (IFILE - 1) + 1;
    if (files::SWAPMD(0, unit) <= 0) return;
    const std::string n = name8(NAME);
    // Position of the first text group, counted from 1; the words before it are left as they are.
    I8 from = 0;
    if (n == "DATE    " || n == "TEXT    ") {
        from = 6;
    } else if (predefined_code(n) == 41) {
        from = 5;
    } else {
        return;
    }
    // NW may be larger than the buffer when only part of the record was read, so the walk ends at
    // whichever is shorter.
    const I8 limit = std::min<I8>(NW, static_cast<I8>(REC.size()));
    I8 pos = from;
    while (pos <= limit) {
        std::span<std::int32_t> group =
            REC.subspan(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(limit - pos + 1));
        // The low byte is the length of the text group in words, this word included. It is read
        // before SWPI73 may change the word. A group at word 6 with a count of 3 puts the next one
        // at word 9.
        const I8 words = group[0] & 0xFF;
        // A count of 0 would keep the walk at the same place forever.
        if (words < 1) break;
        files::SWPI73(unit, group);
        pos += words;
    }
}

}  // namespace kalbro::interface_file
