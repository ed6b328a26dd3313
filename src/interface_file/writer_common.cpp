// Helpers shared by the writers of results interface files.
#include "interface_file/writer_common.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <vector>

#include "files/allocation.h"
#include "files/cd_array.h"
#include "files/data_group_lookup.h"
#include "files/dhs_control.h"
#include "files/md_transfer.h"
#include "interface_file/record_delete.h"
#include "interface_file/record_writer.h"
#include "interface_file/scratch_timing.h"
#include "interface_file/status_codes.h"

namespace kalbro::interface_file::writer {

using files::dhs;

namespace {

// The header a group of the output file is written through, as the scan below finds it: the first
// one of the name and the file that is open for writing (a group of a saved superelement aside).
bool writable_header(const RecordStore& s, int k, I8 f, const std::string& n) {
    const auto& h = s.headers[static_cast<std::size_t>(k - 1)];
    if (f == 0 || h[IFTAB - 1] != f || !same_name8(s.names[static_cast<std::size_t>(k - 1)], n)) return false;
    return h[IWRK2 - 1] == 0 || n == "HIERARCH" || n == "HSUPTRAN" || n == "HSUPSTAT";
}

// The last header the scan found: records of one group come by the thousand, each looked up. It
// stands while no table has been made or changed and no file opened, closed or selected since
// (the lookup count of FDGR73_changes), which is how an earlier header of the name could come.
struct LastOutputGroup {
    std::string name;
    I8 file = 0;
    int slot = 0;
    I8 changes = -1;
};

LastOutputGroup& last_output_group() {
    static LastOutputGroup l;
    return l;
}

}  // namespace

void find_output_group(std::string_view name, bool writing, I8& IDGR, I8& NREF, I8& IREC, int& ISTAT,
                       I8& TEMPLATE_CODE) {
    TEMPLATE_CODE = -1;
    const FileEntry* out = output_file();
    const I8 f = out != nullptr && is_direct(*out) ? out->unit : 0;  // output_md
    RecordStore& s = store();
    auto found = [&](int k) {
        const auto& h = s.headers[static_cast<std::size_t>(k - 1)];
        IDGR = 18 * k - 17;
        NREF = h[NRTAB - 1] % 10;
        IREC = (h[NRTAB - 1] % 100) / 10;
        ISTAT = 0;
    };
    LastOutputGroup& last = last_output_group();
    const bool same_time =
        last.changes == files::FDGR73_changes() && last.file == f && last.slot >= 1 && last.slot <= s.headers_in_use;
    // A name whose first eight characters are those of the remembered one (a name8, without NULs)
    // is that name8 itself: told without making it.
    if (same_time && name.size() >= 8 && std::memcmp(last.name.data(), name.data(), 8) == 0 &&
        writable_header(s, last.slot, f, last.name))
        return found(last.slot);
    const std::string n = name8(name);
    if (same_time && same_name8(last.name, n) && writable_header(s, last.slot, f, n)) return found(last.slot);
    int saved = 0;
    for (int k = 1; k <= s.headers_in_use; ++k) {
        if (writable_header(s, k, f, n)) {
            last = LastOutputGroup{n, f, k, files::FDGR73_changes()};
            return found(k);
        }
        const auto& h = s.headers[static_cast<std::size_t>(k - 1)];
        if (f == 0 || h[IFTAB - 1] != f || !same_name8(s.names[static_cast<std::size_t>(k - 1)], n)) continue;
        saved = k;
    }
    if (saved > 0) {
        const I8 code = s.headers[static_cast<std::size_t>(saved - 1)][NRTAB - 1];
        NREF = code % 10;
        IREC = (code % 100) / 10;
        if (writing) {
            IDGR = 0;
            ISTAT = kNoPointerTable;
            TEMPLATE_CODE = code;
        } else {
            IDGR = 18 * saved - 17;
            ISTAT = 0;
        }
        return;
    }
    DGID73(n, IDGR, NREF, IREC, ISTAT);
}

I8 output_md() { return output_is_direct() ? output_file()->unit : 0; }

void plog(int above, const std::string& line) {
    if (store().print_level > above) files::dhs_line(line);
}

std::string fi(I8 v, int w) { return files::fi(v, w); }

std::vector<std::int32_t> name_words(std::string_view name) {
    std::string text = name8(name);
    std::vector<std::int32_t> rec(24, 0);
    I8 nw = 0;
    files::TXCV73(text, 8, rec, nw, 1);
    rec.resize(static_cast<std::size_t>(std::max<I8>(nw, 0)));
    return rec;
}

int group_precision(I8 idgr) { return header(idgr, NRTAB) / 100 >= 2 ? 2 : 1; }

I8 table_entries(I8 idgr, I8 keys) {
    I8 s = header(idgr, NWALL);
    if (keys >= 2) s *= header(idgr, NWALL2);
    if (keys >= 3) s *= header(idgr, NWALL3);
    return s;
}

I8 entry_address(I8 idgr, I8 keys, const I8 k[3]) {
    const I8 b = header(idgr, IPTAB);
    if (keys <= 1) return b + k[0];
    if (keys == 2) return b + (k[0] - 1) * header(idgr, NWALL2) + k[1];
    return b + ((k[0] - 1) * header(idgr, NWALL2) + (k[1] - 1)) * header(idgr, NWALL3) + k[2];
}

namespace {

// The held entries: per header slot, the table's base and size when its runs were taken and its
// runs of kRunEntries entries from base + 1, each read whole from the file at its first use.
constexpr I8 kRunEntries = 512;
constexpr std::size_t kMostRuns = 16384;  // 64 MiB of entries; further runs stay in the file

struct HeldRun {
    std::array<I8, kRunEntries> values{};
    I8 first = 0;                     // file word of values[0]
    I8 count = 0;                     // entries of the table in it
    I8 low = kRunEntries, high = -1;  // the entries put since the run was read or written
};

struct HeldTable {
    I8 base = 0, size = 0;
    bool refused = false;  // the directory's own table (written around the entries), or too large
    bool zeros = false;    // made in the hold: the entries not yet held are zeros on the file
    std::size_t held = 0;  // runs taken
    std::vector<std::unique_ptr<HeldRun>> runs;
};

struct HeldEntries {
    I8 file = 0;  // 0: no hold
    std::array<HeldTable, kHeaderSlots> tables;
    // The header records whose highest keys grew since they were written.
    std::array<bool, kHeaderSlots> header_due{};
    bool headers_due = false;
    std::size_t runs = 0;
    std::vector<std::unique_ptr<HeldRun>> spare;  // runs written, for the next ones
    // The run found last, with the header words of its table then.
    int last_slot = 0;
    std::array<I8, 5> last_form{};  // IPTAB, NRTAB, NWALL, NWALL2, NWALL3
    HeldRun* last = nullptr;
};

HeldEntries& held_entries() {
    static HeldEntries h;
    return h;
}

bool write_run(I8 file, HeldRun& r) {
    if (r.high < r.low) return true;
    I8 p = r.first + r.low;
    files::MAWI02(file, p, r.high - r.low + 1,
                  std::span<const I8>(r.values.data() + r.low, static_cast<std::size_t>(r.high - r.low + 1)));
    if (dhs().IERR < 0) return false;
    r.low = kRunEntries;
    r.high = -1;
    return true;
}

// Writes the runs of one table and forgets them.
bool write_table(I8 file, HeldTable& t) {
    bool ok = true;
    HeldEntries& h = held_entries();
    for (auto& r : t.runs)
        if (r) {
            ok = write_run(file, *r) && ok;
            h.spare.push_back(std::move(r));
        }
    h.runs -= std::min(h.runs, t.held);
    t = HeldTable{};
    h.last = nullptr;
    return ok;
}

// Whether the header words that place and shape the table are those of FORM.
bool same_form(const std::array<I8, kHeaderWords>& hd, const std::array<I8, 5>& form) {
    return hd[IPTAB - 1] == form[0] && hd[NWALL - 1] == form[2] && hd[NWALL2 - 1] == form[3] &&
           hd[NWALL3 - 1] == form[4] && hd[NRTAB - 1] == form[1];
}

// Takes up table T of header slot SLOT as it is now.
void take_table(HeldTable& t, I8 idgr, I8 base, I8 size) {
    t.base = base;
    t.size = size;
    const I8 runs = (size + kRunEntries - 1) / kRunEntries;
    t.refused = header_name(idgr) == "PTAB    " || runs > static_cast<I8>(4 * kMostRuns);
    if (!t.refused) t.runs.resize(static_cast<std::size_t>(runs));
}

// Whether entry ADDR of the table of header slot SLOT (header words HD) lies in the run found last,
// the table placed and shaped as then.
bool in_last_run(const HeldEntries& h, const std::array<I8, kHeaderWords>& hd, int slot, I8 addr) {
    return h.last != nullptr && h.last_slot == slot && addr >= h.last->first && addr < h.last->first + h.last->count &&
           same_form(hd, h.last_form);
}

// The held word of entry ADDR of data group IDGR, nullptr when the file has it alone.
I8* held_entry(I8 idgr, I8 addr) {
    HeldEntries& h = held_entries();
    const int slot = header_slot(idgr);
    if (slot == 0 || dhs().IERR < 0) return nullptr;
    const auto& hd = store().headers[static_cast<std::size_t>(slot - 1)];
    if (hd[IATAB - 1] != 0 || hd[IFTAB - 1] != h.file) return nullptr;
    if (in_last_run(h, hd, slot, addr)) return &h.last->values[static_cast<std::size_t>(addr - h.last->first)];
    const I8 base = hd[IPTAB - 1];
    const I8 size = table_entries(idgr, hd[NRTAB - 1] % 10);
    if (base < 1 || size < 1 || addr <= base || addr > base + size) return nullptr;
    HeldTable& t = h.tables[static_cast<std::size_t>(slot - 1)];
    if (t.base != base || t.size != size) {
        // The table moved or grew by another way than those that write the held runs first:
        // what was put into the old one goes where it would have gone.
        if (!write_table(h.file, t)) return nullptr;
        take_table(t, idgr, base, size);
    }
    if (t.refused) return nullptr;
    std::unique_ptr<HeldRun>& run = t.runs[static_cast<std::size_t>((addr - base - 1) / kRunEntries)];
    if (!run) {
        if (h.runs >= kMostRuns) return nullptr;
        std::unique_ptr<HeldRun> r;
        if (!h.spare.empty()) {
            r = std::move(h.spare.back());
            h.spare.pop_back();
        } else {
            r = std::make_unique<HeldRun>();
        }
        r->first = base + 1 + (addr - base - 1) / kRunEntries * kRunEntries;
        r->low = kRunEntries;
        r->high = -1;
        const I8 n = std::min<I8>(kRunEntries, base + size - r->first + 1);
        r->count = n;
        if (t.zeros) {
            std::fill(r->values.begin(), r->values.end(), I8{0});
        } else {
            I8 p = r->first;
            files::MARI02(h.file, p, n, std::span<I8>(r->values.data(), static_cast<std::size_t>(n)));
            if (dhs().IERR < 0) {
                h.spare.push_back(std::move(r));
                return nullptr;
            }
        }
        run = std::move(r);
        ++h.runs;
        ++t.held;
    }
    h.last = run.get();
    h.last_slot = slot;
    h.last_form = {hd[IPTAB - 1], hd[NRTAB - 1], hd[NWALL - 1], hd[NWALL2 - 1], hd[NWALL3 - 1]};
    return &run->values[static_cast<std::size_t>(addr - run->first)];
}

}  // namespace

void hold_entries(I8 ifile) {
    HeldEntries& h = held_entries();
    drop_held_entries();
    const auto& c = dhs();
    // Traced transfers keep their lines, entry by entry.
    if (std::abs(c.IPSWMD) > 1 || std::abs(c.IPSWCD) > 1) return;
    h.file = ifile;
}

void note_zeroed_table(I8 idgr) {
    HeldEntries& h = held_entries();
    const int slot = header_slot(idgr);
    if (h.file == 0 || slot == 0 || header(idgr, IATAB) != 0 || header(idgr, IFTAB) != h.file) return;
    HeldTable& t = h.tables[static_cast<std::size_t>(slot - 1)];
    if (!write_table(h.file, t)) return;
    const I8 base = header(idgr, IPTAB), size = table_entries(idgr, header(idgr, NRTAB) % 10);
    if (base < 1 || size < 1) return;
    take_table(t, idgr, base, size);
    t.zeros = true;
}

bool defer_header(I8 idgr) {
    HeldEntries& h = held_entries();
    const int slot = header_slot(idgr);
    // Only the highest keys of a header record on the file are written then, as PHED73 writes them.
    if (h.file == 0 || slot == 0 || header(idgr, IFTAB) != h.file || header(idgr, IATAB) != 0 ||
        header(idgr, IHTAB) <= 0)
        return false;
    h.header_due[static_cast<std::size_t>(slot - 1)] = true;
    h.headers_due = true;
    return true;
}

bool write_held_entries() {
    HeldEntries& h = held_entries();
    bool ok = true;
    for (HeldTable& t : h.tables)
        if (t.base != 0) ok = write_table(h.file, t) && ok;
    h.runs = 0;
    h.last = nullptr;
    if (h.headers_due) {
        h.headers_due = false;
        for (int slot = 1; slot <= kHeaderSlots; ++slot) {
            if (!h.header_due[static_cast<std::size_t>(slot - 1)]) continue;
            h.header_due[static_cast<std::size_t>(slot - 1)] = false;
            const I8 idgr = 18 * slot - 17;
            if (!ok || header(idgr, IHTAB) <= 0 || header(idgr, IFTAB) != h.file) continue;
            int ps = 0;
            PHED73(header_name(idgr), idgr, static_cast<int>(header(idgr, NRTAB) % 10), ps);
            ok = ps >= 0;
        }
    }
    return ok;
}

bool release_held_entries() {
    const bool ok = held_entries().file == 0 || write_held_entries();
    drop_held_entries();
    return ok;
}

void drop_held_entries() {
    HeldEntries& h = held_entries();
    for (HeldTable& t : h.tables) t = HeldTable{};
    h.spare.clear();
    h.header_due.fill(false);
    h.headers_due = false;
    h.runs = 0;
    h.last = nullptr;
    h.file = 0;
}

bool get_entry(I8 idgr, I8 addr, I8& value) {
    I8* held = nullptr;
    return get_entry(idgr, addr, value, held);
}

bool get_entry(I8 idgr, I8 addr, I8& value, I8*& held) {
    held = held_entries().file != 0 ? held_entry(idgr, addr) : nullptr;
    if (held != nullptr) {
        value = *held;
        return true;
    }
    value = 0;
    I8 p = addr;
    const I8 ia = header(idgr, IATAB);
    if (ia > 0) {
        files::NCDR01(ia, p, 1, std::span<I8>(&value, 1));
    } else if (header(idgr, IFTAB) > 0) {
        if (!files::read_held_value(header(idgr, IFTAB), p, value))
            files::MARI02(header(idgr, IFTAB), p, 1, std::span<I8>(&value, 1));
    } else {
        return false;
    }
    return dhs().IERR >= 0;
}

namespace {

// The held word of entry ADDR in the run found last takes VALUE, marked to be written.
void put_into_last_run(I8* held, I8 addr, I8 value) {
    *held = value;
    HeldRun& r = *held_entries().last;
    const I8 i = addr - r.first;
    r.low = std::min(r.low, i);
    r.high = std::max(r.high, i);
}

}  // namespace

I8* entry_in_last_run(I8 idgr, I8 addr) {
    const HeldEntries& h = held_entries();
    const int slot = header_slot(idgr);
    if (h.file == 0 || slot == 0 || dhs().IERR < 0) return nullptr;
    const auto& hd = store().headers[static_cast<std::size_t>(slot - 1)];
    if (hd[IATAB - 1] != 0 || hd[IFTAB - 1] != h.file || !in_last_run(h, hd, slot, addr)) return nullptr;
    return &h.last->values[static_cast<std::size_t>(addr - h.last->first)];
}

bool put_held_entry(I8 idgr, I8 addr, I8 value, I8* held) {
    const HeldEntries& h = held_entries();
    // Still the word of ADDR in the run found last, of the same table as then.
    if (held != nullptr && h.file != 0 && h.last != nullptr && h.last_slot == header_slot(idgr) &&
        addr >= h.last->first && addr < h.last->first + h.last->count &&
        held == &h.last->values[static_cast<std::size_t>(addr - h.last->first)]) {
        put_into_last_run(held, addr, value);
        return true;
    }
    return put_entry(idgr, addr, value);
}

bool put_entry(I8 idgr, I8 addr, I8 value) {
    if (held_entries().file != 0)
        if (I8* held = held_entry(idgr, addr)) {
            put_into_last_run(held, addr, value);
            return true;
        }
    I8 p = addr;
    const I8 ia = header(idgr, IATAB);
    if (ia > 0) {
        files::NCDW01(ia, p, 1, std::span<const I8>(&value, 1));
    } else if (header(idgr, IFTAB) > 0) {
        if (!files::write_held_value(header(idgr, IFTAB), p, value))
            files::MAWI02(header(idgr, IFTAB), p, 1, std::span<const I8>(&value, 1));
    } else {
        return false;
    }
    return dhs().IERR >= 0;
}

I8 link_words(I8 ifile, int precision) {
    if (precision == 2) return 1;
    return files::MDIP02(ifile) == 1 ? 1 : 2;
}

namespace {
// 4-byte pointer and count of the link word.
bool link_place(I8 ifile, I8 addr, int precision, I8& p, I8& n) {
    if (precision == 2) {
        p = 2 * (addr - 1) - 1;
        n = 2;
    } else {
        n = files::MDIP02(ifile) == 1 ? 1 : 2;
        p = addr - n;
    }
    return p >= 1;
}
}  // namespace

bool read_link(I8 ifile, I8 addr, int precision, I8& link) {
    I8 p = 0, n = 0;
    link = 0;
    if (!link_place(ifile, addr, precision, p, n)) return false;
    std::array<std::int32_t, 2> w{};
    files::MARS02(ifile, p, n, std::span<std::int32_t>(w.data(), static_cast<std::size_t>(n)));
    if (dhs().IERR < 0) return false;
    link = n == 1 ? static_cast<I8>(w[0])
                  : static_cast<I8>(static_cast<std::uint64_t>(static_cast<std::uint32_t>(w[0])) |
                                    (static_cast<std::uint64_t>(static_cast<std::uint32_t>(w[1])) << 32));
    return true;
}

bool write_link(I8 ifile, I8 addr, int precision, I8 link) {
    I8 p = 0, n = 0;
    if (!link_place(ifile, addr, precision, p, n)) return false;
    if (n == 1 && (link > 2147483647 || link < -2147483647)) return false;
    std::array<std::int32_t, 2> w{};
    const auto u = static_cast<std::uint64_t>(link);
    w[0] = static_cast<std::int32_t>(static_cast<std::uint32_t>(u & 0xFFFFFFFFu));
    w[1] = static_cast<std::int32_t>(static_cast<std::uint32_t>(u >> 32));
    files::MAWS02(ifile, p, n, std::span<const std::int32_t>(w.data(), static_cast<std::size_t>(n)));
    return dhs().IERR >= 0;
}

bool read_length(I8 ifile, I8 addr, int precision, I8& length) {
    float w = 0;
    if (!read_record_words(ifile, addr, precision, std::span<float>(&w, 1))) return false;
    length = nint(w);
    return true;
}

bool write_record_words(I8 ifile, I8 addr, int precision, std::span<const float> words) {
    const I8 n = static_cast<I8>(words.size());
    if (n == 0) return true;
    if (precision != 2) {
        static std::vector<std::int32_t> w;  // kept from record to record
        w.resize(words.size());
        std::memcpy(w.data(), words.data(), words.size() * sizeof(float));
        I8 p = addr;
        files::MAWS02(ifile, p, n, w);
        return dhs().IERR >= 0;
    }
    static std::array<double, 1088> buffer{};
    I8 done = 0;
    while (done < n) {
        const I8 piece = std::min<I8>(static_cast<I8>(buffer.size()), n - done);
        for (I8 i = 0; i < piece; ++i) buffer[static_cast<std::size_t>(i)] = words[static_cast<std::size_t>(done + i)];
        I8 p = addr + done;
        MAWT02(ifile, p, piece, std::span<const double>(buffer.data(), static_cast<std::size_t>(piece)));
        if (dhs().IERR < 0) return false;
        done += piece;
    }
    return true;
}

bool read_record_words(I8 ifile, I8 addr, int precision, std::span<float> words) {
    const I8 n = static_cast<I8>(words.size());
    if (n == 0) return true;
    if (precision != 2) {
        std::vector<std::int32_t> w(words.size());
        I8 p = addr;
        files::MARS02(ifile, p, n, w);
        if (dhs().IERR < 0) return false;
        for (std::size_t i = 0; i < words.size(); ++i) words[i] = std::bit_cast<float>(w[i]);
        return true;
    }
    std::array<double, 1088> buffer{};
    I8 done = 0;
    while (done < n) {
        const I8 piece = std::min<I8>(static_cast<I8>(buffer.size()), n - done);
        I8 p = addr + done;
        files::MARD02(ifile, p, piece, std::span<double>(buffer.data(), static_cast<std::size_t>(piece)));
        if (dhs().IERR < 0) return false;
        for (I8 i = 0; i < piece; ++i)
            words[static_cast<std::size_t>(done + i)] = static_cast<float>(buffer[static_cast<std::size_t>(i)]);
        done += piece;
    }
    return true;
}

void release_record_area(I8 ifile, I8 addr, I8 nw, int precision) {
    if (nw <= 0) return;
    if (precision == 2) {
        REMD03(ifile, addr, nw);
    } else {
        files::REMS03(ifile, addr, nw);
    }
}

void dump_header(std::string_view name, I8 idgr) {
    files::dhs_line("     Pointer table is empty or corrupted, IDGR:" + name8(name));
    static const char* labels[8] = {"         IATAB", "         IPTAB", "         NWTAB", "         NWALL",
                                    "         IDSEQ", "         IFTAB", "         NRTAB", "         IPSEQ"};
    for (int w = 1; w <= 8; ++w) files::dhs_line(std::string(labels[w - 1]) + fi(header(idgr, w), 10));
}

int scratch_list_index(I8 slot) {
    RecordStore& s = store();
    for (int j = 0; j < s.scratch_count; ++j)
        if (s.scratch_list[static_cast<std::size_t>(j)] == slot) return j;
    return -1;
}

bool release_scratch(I8 slot) {
    const int j = scratch_list_index(slot);
    if (j >= 0) {
        store().scratch_user[static_cast<std::size_t>(j)] = 0;
        return true;
    }
    int st = 0;
    SCFR73(static_cast<int>(slot), st);
    return st >= 0;
}

}  // namespace kalbro::interface_file::writer
