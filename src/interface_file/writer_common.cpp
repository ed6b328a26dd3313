// Helpers shared by the writers of results interface files.
#include "interface_file/writer_common.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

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
    const I8 f = output_md();
    const std::string n = name8(name);
    RecordStore& s = store();
    auto found = [&](int k) {
        const auto& h = s.headers[static_cast<std::size_t>(k - 1)];
        IDGR = 18 * k - 17;
        NREF = h[NRTAB - 1] % 10;
        IREC = (h[NRTAB - 1] % 100) / 10;
        ISTAT = 0;
    };
    LastOutputGroup& last = last_output_group();
    if (last.changes == files::FDGR73_changes() && last.file == f && last.slot >= 1 && last.slot <= s.headers_in_use &&
        same_name8(last.name, n) && writable_header(s, last.slot, f, n))
        return found(last.slot);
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

bool get_entry(I8 idgr, I8 addr, I8& value) {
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

bool put_entry(I8 idgr, I8 addr, I8 value) {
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
