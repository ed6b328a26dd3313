// Storing records of named data groups on the output results file, the
// chunked space of two-key records, the direct write of 8-byte words and the
// zero fill.
#include "interface_file/record_writer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "files/allocation.h"
#include "files/cd_array.h"
#include "files/data_group_lookup.h"
#include "files/dhs_control.h"
#include "files/flush_trace.h"
#include "files/md_transfer.h"
#include "files/source_words.h"
#include "interface_file/pointer_tables.h"
#include "interface_file/record_delete.h"
#include "interface_file/scratch_timing.h"
#include "interface_file/sequential_writer.h"
#include "interface_file/status_codes.h"
#include "interface_file/writer_common.h"

namespace kalbro::interface_file {

using files::dhs;
using files::dhs_line;
using writer::fi;
using writer::plog;

namespace {

struct ChunkTable {
    std::string name = std::string(8, ' ');
    I8 file = 0;
    I8 length = 0;   // C
    I8 highest = 0;  // m
    std::array<I8, 50> next{};
    std::array<I8, 50> free{};
    I8 last_key = 0, last_highest = 0;  // the key whose chunk was found last, and the highest then
    std::size_t last_chunk = 0;
};

ChunkTable& chunks() {
    static ChunkTable t;
    return t;
}

// Reserves a chunk of C words for chunk index j (0-based), cut to end on a
// multiple of C.
bool reserve_chunk(ChunkTable& t, std::size_t j) {
    I8 f = t.file;
    const I8 s = files::IAMS03(f, t.length);
    if (s <= 0 || dhs().IERR < 0) return false;
    I8 len = t.length;
    const I8 r = s % t.length;
    if (r >= 2) {
        files::REMS03(t.file, s + t.length - (r - 1), r - 1);
        if (dhs().IERR < 0) return false;
        len -= r - 1;
    }
    t.next[j] = s;
    t.free[j] = len;
    return true;
}

int allocation_failure(std::string_view routine, std::string_view name, I8 ifile, I8 nw) {
    if (dhs().IERR == -319) {
        dhs().IERR = 0;
        dhs_line("     Writing is not allowed on this file.");
        return -kWritingNotAllowed;
    }
    if (routine == "CHNK73") {
        dhs_line(" *** ERROR CHNK73, FLAG=" + fi(-kRecordAllocation, 6) + " DHS ERROR FLAG=" + fi(dhs().IERR, 6));
        dhs_line("     Error in allocation of result file record." + name8(name) + fi(ifile, 8) + fi(nw, 8));
    } else {
        dhs_line("     Error in allocation of result file record.");
    }
    return -kRecordAllocation;
}

// The chunk (0-based) of first key K, remembered for the records of one key that come by the thousand.
std::size_t chunk_of_key(ChunkTable& t, I8 k) {
    if (k != t.last_key || t.highest != t.last_highest) {
        const I8 j = t.highest <= 50 ? k : 1 + (50 * k - 50) / t.highest;
        t.last_chunk = static_cast<std::size_t>(std::clamp<I8>(j, 1, 50) - 1);
        t.last_key = k;
        t.last_highest = t.highest;
    }
    return t.last_chunk;
}

// The area CHNK73 gives for NW words of first key K of IFILE where it needs neither a new chunk
// nor an area of its own, without taking it: 0 otherwise. CHUNK receives its chunk.
I8 chunk_area_in_place(I8 IFILE, I8 K, I8 NW, std::size_t& CHUNK) {
    ChunkTable& t = chunks();
    if (IFILE <= 0 || t.file != IFILE || K < 1 || K > t.highest || NW <= 0 || NW >= t.length) return 0;
    CHUNK = chunk_of_key(t, K);
    return t.free[CHUNK] >= NW + (NW % 2) ? t.next[CHUNK] : 0;
}

// Takes the area that chunk_area_in_place has just given.
void take_chunk_area(std::size_t CHUNK, I8 NW) {
    ChunkTable& t = chunks();
    t.next[CHUNK] += NW + (NW % 2);
    t.free[CHUNK] -= NW + (NW % 2);
}

}  // namespace

void chunk_table_reset() { chunks() = ChunkTable{}; }

I8 chunk_table_file() { return chunks().file; }

void CHNK73(std::string_view NAME, std::span<const int> IREF, int /*ICODE*/, I8 IFILE, I8& IADR, I8 NW, int& ISTAT) {
    ISTAT = 0;
    ChunkTable& t = chunks();
    if (IFILE == 0) {
        // The unused rest of each chunk goes back to the file's account while the
        // file is open.  A file closed underneath the table took its account
        // with it: there is nothing left to give back.  The table is forgotten
        // either way, so that no later file takes its addresses.
        const bool open = t.file >= 1 && t.file <= dhs().NMDF && dhs().W(files::packet_head(t.file) - 5) != 0;
        if (open) {
            for (I8 j = 0; j < std::min<I8>(t.highest, 50); ++j) {
                const auto ju = static_cast<std::size_t>(j);
                if (t.free[ju] > 0 && t.next[ju] > 0) {
                    files::REMS03(t.file, t.next[ju], t.free[ju]);
                    if (dhs().IERR < 0) {
                        ISTAT = allocation_failure("CHNK73", NAME, t.file, t.free[ju]);
                        // Reported; the closing that follows must still close the file.
                        dhs().IERR = 0;
                        break;
                    }
                    if (dhs().IERR > 0) dhs().IERR = 0;
                }
                t.next[ju] = t.free[ju] = 0;
            }
        }
        t = ChunkTable{};
        return;
    }
    if (IFILE < 0) return;
    auto direct = [&] {
        I8 f = IFILE;
        IADR = files::IAMS03(f, NW);
        if (IADR <= 0 || dhs().IERR < 0) ISTAT = allocation_failure("CHNK73", NAME, IFILE, NW);
    };
    if (t.file == 0 && t.name == std::string(8, ' ')) {
        t = ChunkTable{};
        t.name = name8(NAME);
        t.file = IFILE;
        t.length = 2 * (dhs().NWR > 0 ? dhs().NWR : 4096);
    }
    if (t.file != IFILE) {
        if (NW > 0) direct();
        return;
    }
    const I8 k = IREF.empty() ? 1 : std::max<I8>(IREF[0], 1);
    if (k > t.highest) {
        for (I8 j = t.highest + 1; j <= std::min<I8>(k, 50); ++j) {
            if (!reserve_chunk(t, static_cast<std::size_t>(j - 1))) {
                ISTAT = allocation_failure("CHNK73", NAME, IFILE, t.length);
                return;
            }
        }
        t.highest = k;
    }
    if (NW <= 0) return;
    if (NW >= t.length) return direct();
    const std::size_t ju = chunk_of_key(t, k);
    const I8 need = NW + (NW % 2);
    while (t.free[ju] < need) {
        if (!reserve_chunk(t, ju)) {
            ISTAT = allocation_failure("CHNK73", NAME, IFILE, t.length);
            return;
        }
    }
    IADR = t.next[ju];
    t.next[ju] += need;
    t.free[ju] -= need;
}

void MAWT02(I8 IFILE, I8& IPT, I8 NW, std::span<const double> A) {
    auto& c = dhs();
    if (c.IERR < 0) return;
    if (c.IPSWMD >= 2)
        dhs_line("ENTERING MAWT02: IFILE=" + fi(IFILE, 4) + "  IPT=" + fi(IPT, 12) + "  NW=" + fi(NW, 10) +
                 "  MRC=" + fi(IFILE >= 1 && IFILE <= c.NMDF ? c.W(files::packet_head(IFILE) - 6) / 1000 : 0, 4));
    if (c.IPSWMD >= 1 && NW >= 10000) {
        dhs_line("Large MD transfer:  IFILE=" + fi(IFILE, 4) + "  IPT=" + fi(IPT, 12) + "  NW=" + fi(NW, 10));
        DHSHOOK();
    }
    auto error = [&](I8 code, const std::string& line, I8 mrc) {
        c.IERR = code;
        dhs_line(" *** ERROR RETURN FROM MAWT02 ***");
        dhs_line(line);
        dhs_line("ERROR FLAG =" + fi(code, 3));
        dhs_line("Input arguments: " + fi(IFILE, 6) + fi(IPT, 12) + fi(NW, 10) + fi(mrc, 6));
        DHSHOOK();
    };
    if (IFILE < 1 || IFILE > c.NMDF || NW < 0 || IPT <= 0 || NW > static_cast<I8>(A.size())) {
        error(-2, "Error in input argument.", 0);
        return;
    }
    if (NW == 0) return;
    const I8 H = files::packet_head(IFILE);
    const I8 mrc = c.W(H - 6) / 1000;
    if (mrc <= 0) {
        error(-8, "Error in file control information.", mrc);
        return;
    }
    const I8 limit = c.W(H - 4);
    if (limit < 0) {
        error(-219, "File is protected against writing. IFILE=" + fi(IFILE, 4), mrc);
        return;
    }
    if (limit == 0) {
        error(-218, "File is not open. IFILE" + fi(IFILE, 4), mrc);
        return;
    }
    // One file word per 8-byte value: the words IPT ... IPT + NW - 1.
    if (IPT + NW - 1 > limit) {
        error(-4, "Attempt to write outside file limit.", mrc);
        return;
    }
    I8 p = IPT;
    files::MAWD02(IFILE, p, NW, A.first(static_cast<std::size_t>(NW)));
    if (c.IERR < 0) return;
    IPT += NW;
    if (c.IPSWMD >= 2) dhs_line("LEAVING MAWT02 : IPT=" + fi(IPT, 12));
}

void ZERW73(std::span<double> A, I8 N, I8 M) {
    if (M < 1 || N < 1) return;
    const I8 n = std::min<I8>(N * M, static_cast<I8>(A.size()));
    std::fill(A.begin(), A.begin() + n, 0.0);
}

namespace {

// The report of a record that PRES73 could not store: STATUS, after its lines.
int failed_store(int status, std::string_view name, I8 nref, const I8* k) {
    dhs_line(" *** ERROR RETURN FROM PRES73, ERROR FLAG =" + fi(status, 6) + fi(dhs().IERR, 6));
    if (store().print_level >= 0) {
        std::string l = "     Pointer table error. IDGR:" + std::string(name) + fi(nref, 8);
        if (k)
            for (I8 i = 0; i < std::max<I8>(nref, 1); ++i) l += fi(k[i], 8);
        dhs_line(l);
    }
    return status;
}

// The group of the output file that the general way found last for a record, while the lookups
// would find it again (the lookup count of FDGR73_changes): a sequential open stores its records
// by the thousand in each group.
struct StoredGroup {
    std::array<char, 8> name{};
    I8 idgr = 0, file = 0, changes = -1;
};

StoredGroup& stored_group() {
    static StoredGroup g;
    return g;
}

// Whether header slot SLOT is the one a record of NAME (8 characters) of output file FILE is written
// through: of that file and name, not a saved superelement's.
bool plain_writable_slot(const RecordStore& s, int slot, I8 file, std::string_view name) {
    const auto& h = s.headers[static_cast<std::size_t>(slot - 1)];
    return h[IFTAB - 1] == file && h[IWRK2 - 1] == 0 && same_name8(s.names[static_cast<std::size_t>(slot - 1)], name);
}

// Remembers the group IDGR found for NAME where the lookup's scan finds it first.
void remember_stored_group(std::string_view name, I8 idgr, I8 file) {
    StoredGroup& g = stored_group();
    g.changes = -1;
    const RecordStore& s = store();
    const int slot = header_slot(idgr);
    if (file <= 0 || slot < 1 || slot > s.headers_in_use || !plain_writable_slot(s, slot, file, name)) return;
    for (int k = 1; k < slot; ++k)
        if (s.headers[static_cast<std::size_t>(k - 1)][IFTAB - 1] == file &&
            same_name8(s.names[static_cast<std::size_t>(k - 1)], name))
            return;
    std::memcpy(g.name.data(), name.data(), 8);
    g.idgr = idgr;
    g.file = file;
    g.changes = files::FDGR73_changes();
}

// PRES73 of the common record of a sequential open, done in place: a record of the group stored
// last (two keys, 4-byte words, a table of its own dimensions), its keys within the highest ones
// stored, its entry free in the run of entries held last, its area in a chunk with room, its words
// kept in the source file. As the general way stores it, without its lookups. False, with nothing
// done that the general way does not do the same, for any other record.
bool store_kept_in_place(std::string_view NAME, int NW, std::span<float> REC, int MAXW, std::int64_t PLACE,
                         int& ISTAT) {
    const StoredGroup& g = stored_group();
    const FileEntry* out = output_file();
    if (NAME.size() != 8 || out == nullptr || !is_direct(*out) || dhs().IERR < 0) return false;
    if (g.changes != files::FDGR73_changes() || g.file != out->unit || std::memcmp(g.name.data(), NAME.data(), 8) != 0)
        return false;
    RecordStore& s = store();
    const int slot = header_slot(g.idgr);
    if (slot < 1 || slot > s.headers_in_use || s.print_level > 3 || !plain_writable_slot(s, slot, g.file, NAME))
        return false;
    auto& hd = s.headers[static_cast<std::size_t>(slot - 1)];
    auto H = [&hd](int w) -> I8& { return hd[static_cast<std::size_t>(w - 1)]; };
    const I8 code = H(NRTAB);
    if (code % 10 != 2 || (code % 100) / 10 == 5 || code / 100 >= 2) return false;
    const I8 avail = static_cast<I8>(REC.size());
    const I8 nw = std::clamp<I8>(NW, 0, avail);
    if (nw < 3 || nw > std::clamp<I8>(MAXW, 0, avail)) return false;
    const I8 k0 = nint(REC[1]), k1 = nint(REC[2]);
    if (k0 < 1 || k1 < 1 || H(NWALL) < 1 || k0 > H(NWALL) || k1 > H(NWALL2) || k0 > H(NWTAB) || k1 > H(NWTAB2))
        return false;
    const I8 epos = H(IPTAB) + (k0 - 1) * H(NWALL2) + k1;
    I8* held = writer::entry_in_last_run(g.idgr, epos);
    if (held == nullptr || *held > 0) return false;
    const I8 length = std::max(nw, nint(REC[0]));
    std::size_t chunk = 0;
    const I8 addr = chunk_area_in_place(g.file, k0, length, chunk);
    if (addr <= 0 || !files::KeepWordsInSource(g.file, addr, nw, PLACE)) return false;
    take_chunk_area(chunk, length);
    H(IDSEQ) = k0;
    H(IDSEQ2) = k1;
    ISTAT = 0;
    if (!writer::put_held_entry(g.idgr, epos, addr, held)) {
        // As the general way reports it (the chunk's area stays taken).
        dhs().IERR = 0;
        dhs_line("     Error writing to pointer table.");
        const I8 k[3] = {k0, k1, 1};
        ISTAT = failed_store(-kPointerTableWrite, NAME, 2, k);
    }
    return true;
}

// PRES73, and its form for words that stay in the sequential file they were read from at byte
// PLACE (-1: none; written into the file as always).
void store_record(std::string_view NAME, int NW, std::span<float> REC, int& MAXW, std::int64_t PLACE, int& ISTAT) {
    ISTAT = 0;
    FileEntry* out = output_file();
    // The name as name8 makes it, without a string of its own.
    std::array<char, 8> name_chars{};
    for (std::size_t i = 0; i < 8; ++i) {
        const char c = i < NAME.size() ? NAME[i] : ' ';
        name_chars[i] = c == '\0' ? ' ' : c;
    }
    const std::string_view name(name_chars.data(), name_chars.size());
    auto closing = [&](int status, I8 nref, const I8* k) { ISTAT = failed_store(status, name, nref, k); };
    const bool direct = out && is_direct(*out);
    if (!out || (!direct && out->kind != "FORMATTED" && out->kind != "UNFORMATTED")) {
        dhs_line("     Impossible file type.");
        return closing(-kImpossibleFileType, 0, nullptr);
    }
    if (!direct) {
        pres_sequential(*out, name, NW, REC, MAXW, ISTAT);
        return;
    }
    const I8 ifile = out->unit;
    const I8 avail = static_cast<I8>(REC.size());
    const I8 nw = std::clamp<I8>(NW, 0, avail);
    const I8 maxw = std::clamp<I8>(MAXW, 0, avail);
    auto word = [&](I8 i) -> double { return i >= 1 && i <= nw ? REC[static_cast<std::size_t>(i - 1)] : 0.0; };

    I8 idgr = 0, N = 0, T = 0, tmpl = -1;
    int st = 0;
    writer::find_output_group(name, true, idgr, N, T, st, tmpl);
    if (st == kUnknownGroupType) N = 1;
    if (st == kNoPointerTable || st == kUnknownGroupType) {
        int code = static_cast<int>(N);
        if (T == 2 || T == 3 || T == 5) code = static_cast<int>(10 * T);
        if (T == 4) code = static_cast<int>(40 + N);
        // A group of a saved superelement keeps its form in the next one.
        if (tmpl >= 0) code = static_cast<int>(tmpl);
        const std::array<int, 3> sizes{-1, 0, 0};
        int ps = 0;
        PTAB73(name, sizes, code, ps);
        if (ps < 0) return closing(ps, N, nullptr);
        if (dhs().IERR < 0) return closing(-kPointerTableAllocation, N, nullptr);
        writer::find_output_group(name, true, idgr, N, T, st, tmpl);
        if (idgr <= 0) return closing(-kPointerTableNotCreated, N, nullptr);
    }
    // The group's header words, found once: the row of its slot (the scratch word outside the table).
    const int slot = header_slot(idgr);
    I8* const row = slot > 0 ? store().headers[static_cast<std::size_t>(slot - 1)].data() : nullptr;
    auto H = [row](int w) -> I8& { return row != nullptr ? row[w - 1] : header_outside(); };
    if (PLACE >= 0) remember_stored_group(name, idgr, ifile);
    N = H(NRTAB) % 10;
    T = (H(NRTAB) % 100) / 10;
    const int prec = H(NRTAB) / 100 >= 2 ? 2 : 1;  // writer::group_precision
    I8 k[3] = {1, 1, 1};
    if (N == 0) {
        k[0] = H(NWTAB) + 1;
        H(IDSEQ) = k[0];
    } else if (N == 1) {
        k[0] = nint(word(T == 3 ? 3 : 2));
    } else if (N == 2) {
        k[0] = nint(word(2));
        k[1] = nint(word(T == 5 ? 6 : 3));
    } else {
        k[0] = nint(word(2));
        k[1] = nint(word(3));
        k[2] = nint(word(4));
    }
    if (store().print_level > 3 || (N == 0 && store().print_level > 1)) {
        std::string l = "     PRES73, IDGR: " + std::string(name);
        if (N > 0)
            for (I8 i = 0; i < N; ++i) l += fi(k[i], 8);
        dhs_line(l);
    }
    for (I8 i = 0; i < std::max<I8>(N, 1); ++i) {
        if (k[i] <= 0) {
            std::string l =
                "     Reference is zero or negative. IDGR:" + std::string(name) + "  NREF:" + fi(N, 2) + "  IREF:";
            for (I8 j = 0; j < std::max<I8>(N, 1); ++j) l += fi(k[j], 8);
            dhs_line(l);
            return closing(-kReferenceNotPositive, N, k);
        }
    }
    const I8 nwall = H(NWALL);
    if ((N == 0 && nwall == 0) || (N >= 2 && nwall < 0 && nwall != -1) || nwall < -1) {
        writer::dump_header(name, idgr);
        return closing(-kPointerTableCorrupted, N, k);
    }
    const bool temporary = nwall == -1;
    I8 epos = 0;
    I8 entry = 0;
    I8* held = nullptr;  // the entry's word held in memory, once read
    if (temporary) {
        const I8 b = H(IPTAB);
        const I8 ia = H(IATAB);
        if (N <= 1) {
            epos = b + k[0];
            if (k[0] > H(NWTAB)) {
                I8 p = b + H(NWTAB) + 1;
                files::CDAC01(ia, p, k[0] - H(NWTAB), 0);
                if (dhs().IERR < 0) return closing(-kPointerTableWrite, N, k);
                H(NWTAB) = k[0];
            } else if (!writer::get_entry(idgr, epos, entry, held)) {
                dhs_line("     Error reading from pointer table.");
                return closing(-kPointerTableRead, N, k);
            }
            H(IDSEQ) = k[0];
        } else {
            H(IDSEQ) += 1;
            epos = b + H(IDSEQ);
            H(NWTAB) = std::max(H(NWTAB), k[0]);
            H(NWTAB2) = std::max(H(NWTAB2), k[1]);
            if (N == 3) H(NWTAB3) = std::max(H(NWTAB3), k[2]);
        }
        H(IPSEQ) = epos;
    } else {
        const int dims[3] = {NWALL, NWALL2, NWALL3};
        const int used[3] = {NWTAB, NWTAB2, NWTAB3};
        const I8 keys = std::max<I8>(N, 1);
        bool wider = false, higher = false;
        for (I8 i = 0; i < keys; ++i) {
            if (k[i] > H(dims[i])) wider = true;
            if (k[i] > H(used[i])) higher = true;
        }
        if (wider) {
            std::array<int, 3> sizes{};
            for (I8 i = 0; i < keys; ++i)
                sizes[static_cast<std::size_t>(i)] = static_cast<int>(std::max(k[i], H(dims[i])));
            int ps = 0;
            PTAB73(name, sizes, static_cast<int>(H(NRTAB)), ps);
            if (ps < 0) return closing(ps, N, k);
            ISTAT = kReferenceOutsideTable;
            plog(0, "     Pointer table extended." + std::string(name) + fi(N, 4));
        }
        if (higher) {
            for (I8 i = 0; i < keys; ++i) H(used[i]) = std::max(H(used[i]), k[i]);
            int ps = 0;
            if (!writer::defer_header(idgr)) PHED73(name, idgr, static_cast<int>(N), ps);
            if (ps < 0) return closing(ps, N, k);
        }
        // writer::entry_address
        const I8 b = H(IPTAB);
        epos = N <= 1   ? b + k[0]
               : N == 2 ? b + (k[0] - 1) * H(NWALL2) + k[1]
                        : b + ((k[0] - 1) * H(NWALL2) + (k[1] - 1)) * H(NWALL3) + k[2];
        H(IDSEQ) = k[0];
        if (N >= 2) H(IDSEQ2) = k[1];
        if (N >= 3) H(IDSEQ3) = k[2];
        if (!writer::get_entry(idgr, epos, entry, held)) {
            dhs_line("     Error reading from pointer table.");
            return closing(-kPointerTableRead, N, k);
        }
    }

    const I8 n = std::min(nw, maxw);
    const I8 length = std::max({nw, nint(word(1)), n});
    auto alloc_failure = [&](I8 words) { return closing(allocation_failure("PRES73", name, ifile, words), N, k); };
    auto write_failure = [&] {
        dhs_line("     Error writing to addressable results file.");
        if (dhs().IERR == -219) {
            dhs().IERR = 0;
            dhs_line("     Writing is not allowed on this file.");
            return closing(-kWritingNotAllowed, N, k);
        }
        return closing(-kAddressableWrite, N, k);
    };
    std::span<const float> words(REC.data(), static_cast<std::size_t>(n));
    // The words go into the file unless its source keeps them where they were read.
    auto put_words = [&](I8 addr) {
        if (PLACE >= 0 && prec == 1 && n > 0 && files::KeepWordsInSource(ifile, addr, n, PLACE)) return true;
        return writer::write_record_words(ifile, addr, prec, words);
    };

    if (T == 5) {
        const I8 w = writer::link_words(ifile, prec);
        I8 last = 0;
        if (entry > 0) {
            I8 at = entry, link = 0, steps = 0;
            while (true) {
                if (!writer::read_link(ifile, at, prec, link) || ++steps > 100000000) {
                    dhs_line("     Error reading from pointer table.");
                    return closing(-kPointerTableRead, N, k);
                }
                if (link <= 0) break;
                at = link;
            }
            last = at;
        }
        I8 f = ifile;
        I8 start = 0, addr = 0, area = 0;
        if (prec == 2) {
            area = length + 1;
            start = files::IAMD03(f, area);
            addr = start + 1;
        } else {
            area = length + w;
            start = files::IAMS03(f, area);
            addr = start + w;
        }
        if (start <= 0 || dhs().IERR < 0) return alloc_failure(area);
        if (!put_words(addr) || !writer::write_link(ifile, addr, prec, 0)) {
            const I8 err = dhs().IERR;
            dhs().IERR = 0;
            writer::release_record_area(ifile, start, area, prec);
            dhs().IERR = err;
            return write_failure();
        }
        const bool linked =
            last > 0 ? writer::write_link(ifile, last, prec, addr) : writer::put_entry(idgr, epos, addr);
        if (!linked) {
            dhs().IERR = 0;
            writer::release_record_area(ifile, start, area, prec);
            dhs_line("     Error writing to pointer table.");
            return closing(-kPointerTableWrite, N, k);
        }
        H(IPSEQ) = temporary ? epos : addr;
    } else {
        if (entry > 0) {
            ISTAT = kRecordAlreadyEstablished;
            if (store().print_level >= 0) {
                std::string l = "     Record is already established. IDGR:" + std::string(name) + fi(N, 8);
                for (I8 i = 0; i < std::max<I8>(N, 1); ++i) l += fi(k[i], 8);
                dhs_line(l);
                dhs_line(std::string(20, ' ') + fi(idgr, 16) + fi(H(IATAB), 16) + fi(H(IFTAB), 16) + fi(epos, 16) +
                         fi(entry, 16));
            }
            return;
        }
        I8 f = ifile;
        I8 addr = 0;
        bool chunked = false;
        if (N == 2 && prec < 2) {
            const std::array<int, 3> it{static_cast<int>(k[0]), static_cast<int>(k[1]), 0};
            int cs = 0;
            CHNK73(name, it, static_cast<int>(H(NRTAB)), ifile, addr, length, cs);
            if (cs < 0) return closing(cs, N, k);
            chunked = true;
        } else if (prec == 2) {
            addr = files::IAMD03(f, length);
        } else {
            addr = files::IAMS03(f, length);
        }
        if (addr <= 0 || dhs().IERR < 0) return alloc_failure(length);
        // The record is written first and its entry stored after it, so that
        // the table never names an area without its record.
        if (!put_words(addr)) {
            const I8 err = dhs().IERR;
            dhs().IERR = 0;
            if (!chunked) writer::release_record_area(ifile, addr, length, prec);
            dhs().IERR = err;
            return write_failure();
        }
        if (!writer::put_held_entry(idgr, epos, addr, held)) {
            dhs().IERR = 0;
            if (!chunked) writer::release_record_area(ifile, addr, length, prec);
            dhs_line("     Error writing to pointer table.");
            return closing(-kPointerTableWrite, N, k);
        }
    }
    if (nw > maxw) {
        ISTAT = kGroupLongerThanBuffer;
        MAXW = static_cast<int>(n);
    }
}

}  // namespace

void PRES73(std::string_view NAME, int NW, std::span<float> REC, int& MAXW, int& ISTAT) {
    store_record(NAME, NW, REC, MAXW, -1, ISTAT);
}

void PRES73(std::string_view NAME, int NW, std::span<float> REC, int& MAXW, std::int64_t PLACE, int& ISTAT) {
    bool in_place = false;
    PRES73(NAME, NW, REC, MAXW, PLACE, ISTAT, in_place);
}

void PRES73(std::string_view NAME, int NW, std::span<float> REC, int& MAXW, std::int64_t PLACE, int& ISTAT,
            bool& IN_PLACE) {
    // The common record first, without the general way's setting up.
    IN_PLACE = PLACE >= 0 && store_kept_in_place(NAME, NW, REC, MAXW, PLACE, ISTAT);
    if (!IN_PLACE) store_record(NAME, NW, REC, MAXW, PLACE, ISTAT);
}

}  // namespace kalbro::interface_file
