// Records by data group and key values on a direct-access results file.
#include "interface_file/record_read.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "files/cd_array.h"
#include "files/cio.h"
#include "files/data_group_lookup.h"
#include "files/dhs_control.h"
#include "files/md_transfer.h"
#include "interface_file/record_store.h"
#include "interface_file/sequential_read.h"
#include "interface_file/status_codes.h"
#include "support/format_io.h"

namespace kalbro::interface_file {

using files::dhs;
using files::dhs_line;
using files::fi;

namespace {

// Records are fetched by their keys, by a walk through the group, or in part from a given word on,
// and they can be counted. Each way finds the group's header slot, turns keys into the address of
// a pointer-table entry, and takes from that entry the address of the record, whose first word is
// its length. The header slot also keeps the current keys and the pending chain link, so a read by
// keys sets the point from which GREC73 goes on, and RWDG73 sets it back to the start. For
// repeated reads, ResolveGroup73 gives a handle, KeyedEntries73 collects entries, and
// ReadHeldRecords73 or GRES73 uses them.
constexpr I8 kWorkWords = 1088;  // work area for 8-byte records
constexpr I8 kChainLimit = 1000000;

int level() { return store().print_level; }

// WIDTH must equal the field width in FORMAT, as the text is prepared with that many blanks and
// filled in place.
std::string e_field(std::string_view format, float v, int width) {
    std::string t(static_cast<std::size_t>(width), ' ');
    support::FormatToText(format, {v}, t);
    return t;
}

std::string key_list(std::span<const I8> keys) {
    std::string s;
    for (I8 k : keys) s += fi(k, 8);
    return s;
}

// The hundreds of NRTAB hold the precision: 52 and 152 give 1, and 252 gives 2. Groups without
// that digit thus count as single precision.
int precision_of(I8 idgr) { return header(idgr, NRTAB) / 100 >= 2 ? 2 : 1; }

// Entry address of the key values, with the range check; false when outside.
bool entry_address(I8 idgr, I8 keys, std::span<const I8> k, bool multi_bounds_from_dims, I8& addr) {
    // The base B is the address just before the first entry, so key 1 is at B + 1.
    const I8 B = header(idgr, IPTAB);
    if (keys <= 1) {
        // One key is checked against the entries in use, and several keys are checked against the
        // allocated dimensions below. ADDR is left as it was when the check fails.
        if (k[0] < 1 || k[0] > header(idgr, NWTAB)) return false;
        addr = B + k[0];
        return true;
    }
    (void)multi_bounds_from_dims;
    const I8 D1 = header(idgr, NWALL), D2 = header(idgr, NWALL2), D3 = header(idgr, NWALL3);
    // A first dimension below 1 belongs to a temporary table that is not completed. It has no
    // fixed row length yet, so no address can be worked out.
    if (D1 < 1 || k[0] < 1 || k[0] > D1 || k[1] < 1 || k[1] > D2) return false;
    if (keys == 2) {
        // Rows of D2 entries follow each other: with D2 = 10, keys 3 and 4 give B + 24.
        addr = B + (k[0] - 1) * D2 + k[1];
        return true;
    }
    if (k[2] < 1 || k[2] > D3) return false;
    // The last key runs fastest: with D2 = 5 and D3 = 10, keys 2, 3 and 4 give B + (5 + 2) * 10 +
    // 4 = B + 74.
    addr = B + ((k[0] - 1) * D2 + (k[1] - 1)) * D3 + k[2];
    return true;
}

// One pointer-table entry (from the control array or the file); false on a
// read failure.
bool read_entries(I8 idgr, I8 addr, I8 n, std::span<I8> out) {
    // A positive IATAB means that the table lies in the control array, which goes before the copy
    // on file IFTAB.
    const I8 ia = header(idgr, IATAB);
    I8 p = addr;
    if (ia > 0) {
        files::NCDR01(ia, p, n, out);
    } else if (header(idgr, IFTAB) > 0) {
        // Entries that the pool already holds are taken at once, and the ordinary read is the
        // fallback.
        if (files::MARI02Held(header(idgr, IFTAB), p, n, out)) return true;
        files::MARI02(header(idgr, IFTAB), p, n, out);
    } else {
        // The table is in neither place. IERR is not set here, so callers must go by the result
        // and not by IERR.
        return false;
    }
    return dhs().IERR >= 0;
}

// Link word before the record at ADDR.
bool read_link(I8 ifile, I8 addr, int precision, I8& link) {
    std::array<std::int32_t, 2> w{};
    I8 p = 0;
    I8 n = 2;
    if (precision == 2) {
        // ADDR counts 8-byte words here but the read counts 4-byte words. For ADDR = 10 the link
        // is 8-byte word 9, which is 4-byte words 17 and 18.
        p = 2 * (addr - 1) - 1;
    } else {
        // At single precision the link takes one or two 4-byte words, depending on the file,
        // directly before the record: with n = 2 and ADDR = 100 it is words 98 and 99.
        n = files::MDIP02(ifile) == 1 ? 1 : 2;
        p = addr - n;
    }
    // An address with no room for a link before it gives false while IERR stays as it was. GNRC73
    // takes this as the end of a chain, and the readers take it as a failed read.
    if (p < 1) return false;
    files::MARS02(ifile, p, n, std::span<std::int32_t>(w.data(), static_cast<std::size_t>(n)));
    if (dhs().IERR < 0) return false;
    // Of two words the first is the low half. Both pass through an unsigned type, because a low
    // half with its top bit set would otherwise fill the high half with ones: the words -1 and 0
    // must give 4294967295 and not -1.
    link = n == 1 ? static_cast<I8>(w[0])
                  : static_cast<I8>(static_cast<std::uint64_t>(static_cast<std::uint32_t>(w[0])) |
                                    (static_cast<std::uint64_t>(static_cast<std::uint32_t>(w[1])) << 32));
    return true;
}

// Key words of a record by keys and record type.
std::array<int, 3> key_words(I8 keys, I8 irec) {
    // Positions count from 1, word 1 being the record length. The second key of a type 5 record is
    // in word 6 instead of word 3, and a single key of type 3 is in word 3 instead of word 2.
    if (keys == 1) return {irec == 3 ? 3 : 2, 0, 0};
    if (keys == 2) return {2, irec == 5 ? 6 : 3, 0};
    return {2, 3, 4};
}

// Guards against a pointer-table entry that leads to the wrong record, by comparing the keys
// stored in the record with those asked for. Stored keys are floating-point and are rounded first.
// Since the keys asked for are at least 1, a key word beyond the delivered words counts as 0 and
// never matches, so a two-key group of type 5 needs a buffer of at least 6 words.
bool keys_match(I8 keys, I8 irec, std::span<const float> buf, int n, std::span<const I8> k) {
    if (keys == 0) return true;
    const auto kw = key_words(keys, irec);
    for (I8 i = 0; i < keys && i < 3; ++i) {
        const int w = kw[static_cast<std::size_t>(i)];
        // A buffer shorter than the key word compares what it holds there: nothing.
        const float v = w <= n && w <= static_cast<int>(buf.size()) ? buf[static_cast<std::size_t>(w - 1)] : 0.0F;
        if (nint(v) != k[static_cast<std::size_t>(i)]) return false;
    }
    return true;
}

// Prints the report only; ISTAT is left to the caller. Up to six words are shown, five on the
// first line and the sixth below them, indented by the 12 characters of the RECORD label.
void dump_destroyed(std::string_view routine, const std::string& name, I8 entry, I8 n, I8 nref,
                    std::span<const I8> keys, std::span<const float> buf) {
    dhs_line("     Record is empty or destroyed. IDGR:" + name);
    dhs_line("     POINTER:" + fi(entry, 12) + " NWG:" + fi(n, 8));
    dhs_line("     NREF:" + fi(nref, 4) + " IREF:" + key_list(keys));
    std::string line = "     RECORD:";
    const I8 shown = std::min<I8>({n, 6, static_cast<I8>(buf.size())});
    for (I8 i = 0; i < shown; ++i) {
        if (i == 5) {
            dhs_line(line);
            line = std::string(12, ' ');
        }
        line += e_field("(1PE12.4)", buf[static_cast<std::size_t>(i)], 12);
    }
    dhs_line(line);
    dhs_line(error_return_line(routine, -kRecordDestroyed));
}

}  // namespace

namespace detail {

// FROM counts from 1 within the record, so file word ADDR + FROM - 1 is the first one read. A
// COUNT above the size of OUT is cut without notice and the result is still true, so a caller that
// needs all the words must provide the room.
bool read_record_words(I8 IFILE, I8 ADDR, int precision, I8 FROM, I8 COUNT, std::span<float> OUT) {
    if (COUNT <= 0) return true;
    if (COUNT > static_cast<I8>(OUT.size())) COUNT = static_cast<I8>(OUT.size());
    // Single-precision words are passed on bit by bit and not converted as numbers, because a
    // record may hold text whose bit patterns must survive.
    if (precision != 2) {
        // Words of one buffer the pool holds are taken from it straight.
        if (files::MARS02Held(IFILE, ADDR + FROM - 1, COUNT, OUT)) return true;
        // Short reads use a fixed array and avoid an allocation; more than 256 words go to the
        // vector. The array starts without values, so just the COUNT words in use are set to zero.
        std::array<std::int32_t, 256> few;
        std::vector<std::int32_t> many;
        if (COUNT > static_cast<I8>(few.size()))
            many.resize(static_cast<std::size_t>(COUNT));
        else
            std::fill_n(few.begin(), COUNT, 0);
        const std::span<std::int32_t> w = many.empty()
                                              ? std::span<std::int32_t>(few.data(), static_cast<std::size_t>(COUNT))
                                              : std::span<std::int32_t>(many);
        I8 p = ADDR + FROM - 1;
        files::MARS02(IFILE, p, COUNT, w);
        if (dhs().IERR < 0) return false;
        for (I8 i = 0; i < COUNT; ++i)
            OUT[static_cast<std::size_t>(i)] = std::bit_cast<float>(w[static_cast<std::size_t>(i)]);
        return true;
    }
    // Double-precision records are read in pieces of the work area and narrowed to float: 2500
    // words take reads of 1088, 1088 and 324. If a later piece fails, OUT already holds the
    // earlier ones.
    std::array<double, kWorkWords> work{};
    I8 done = 0;
    while (done < COUNT) {
        const I8 piece = std::min<I8>(kWorkWords, COUNT - done);
        I8 p = ADDR + FROM - 1 + done;
        files::MARD02(IFILE, p, piece, std::span<double>(work.data(), static_cast<std::size_t>(piece)));
        if (dhs().IERR < 0) return false;
        for (I8 i = 0; i < piece; ++i)
            OUT[static_cast<std::size_t>(done + i)] = static_cast<float>(work[static_cast<std::size_t>(i)]);
        done += piece;
    }
    return true;
}

// Does nothing unless SWAPMD gives a positive value for the file, which is looked up 19 places
// further on for each file: file 3 uses place 39. The words are handed to SWTX73 as integers
// through bit casts, so that no conversion alters their patterns on the way there or back.
void fix_text_order(std::string_view NAME, I8 IFILE, std::span<float> BUF, I8 NW) {
    if (files::SWAPMD(0, 19 * (IFILE - 1) + 1) <= 0) return;
    const I8 n = std::min<I8>(NW, static_cast<I8>(BUF.size()));
    if (n <= 0) return;
    std::vector<std::int32_t> w(static_cast<std::size_t>(n));
    for (I8 i = 0; i < n; ++i)
        w[static_cast<std::size_t>(i)] = std::bit_cast<std::int32_t>(BUF[static_cast<std::size_t>(i)]);
    SWTX73(NAME, IFILE, w, n);
    for (I8 i = 0; i < n; ++i) BUF[static_cast<std::size_t>(i)] = std::bit_cast<float>(w[static_cast<std::size_t>(i)]);
}

// Shows at most the first four words, and fewer when NW or the buffer is shorter.
std::string trace_words(std::string_view NAME, std::span<const float> BUF, int NW) {
    std::string line = std::string(19, ' ') + name8(NAME);
    for (int i = 0; i < std::min<int>({4, NW, static_cast<int>(BUF.size())}); ++i)
        line += e_field("(E16.8)", BUF[static_cast<std::size_t>(i)], 16);
    return line;
}

}  // namespace detail

// NRMAX receives the highest value in use for each key and NREC the number of records. For two
// keys and record type 5 each chain member counts as a record of its own. Without keys the count
// is taken straight from the header and no table is read.
void GNRC73(std::string_view NAME, int& NREC, std::span<int> NRMAX, int& NREF, int& ISTAT) {
    const std::string name = name8(NAME);
    note_reading(name);
    // NRMAX may be shorter than the number of keys; values that do not fit are dropped.
    auto set_max = [&](std::size_t i, I8 v) {
        if (i < NRMAX.size()) NRMAX[i] = static_cast<int>(v);
    };
    if (!input_is_direct()) {
        NREC = 0;
        ISTAT = -kImpossibleFileType;
        dhs_line(" *** ERROR GNRC73, FLAG=" + fi(ISTAT, 6) + " Impossible file type for operation.");
        return;
    }
    I8 idgr = 0, nref = 0, irec = 0;
    find_group(name, idgr, nref, irec, ISTAT);
    NREF = static_cast<int>(nref);
    // The group is known but has no table on this file. The first maximum is set to zero
    // separately, so a group without keys also gets one.
    if (ISTAT == kNoPointerTable) {
        if (level() > 0) dhs_line(" No records of type " + name);
        NREC = 0;
        set_max(0, 0);
        for (I8 i = 0; i < nref; ++i) set_max(static_cast<std::size_t>(i), 0);
        return;
    }
    if (ISTAT == kUnknownGroupType) {
        if (level() > 0) dhs_line(" Unknown data group type " + name);
        NREC = 0;
        set_max(0, 0);
        return;
    }
    I8 count = 0;
    const I8 n1 = header(idgr, NWTAB), n2 = header(idgr, NWTAB2), n3 = header(idgr, NWTAB3);
    const I8 D2 = header(idgr, NWALL2), D3 = header(idgr, NWALL3);
    const I8 B = header(idgr, IPTAB);
    std::array<I8, 300> work{};
    bool failed = false;
    // Counts the positive entries of the run [addr, addr + len).
    auto count_run = [&](I8 addr, I8 len, bool chains) {
        // The table is read in pieces that fit the work array: a run of 700 entries takes 300, 300
        // and 100.
        for (I8 done = 0; done < len && !failed; done += 300) {
            const I8 piece = std::min<I8>(300, len - done);
            if (!read_entries(idgr, addr + done, piece, work)) {
                failed = true;
                return;
            }
            for (I8 i = 0; i < piece; ++i) {
                const I8 e = work[static_cast<std::size_t>(i)];
                if (e <= 0) continue;
                // The record at the entry counts here, and the loop below adds one for each
                // further link. An entry followed by two linked records therefore adds 3.
                ++count;
                if (!chains) continue;
                I8 link = 0, at = e, steps = 0;
                const int prec = precision_of(idgr);
                while (read_link(header(idgr, IFTAB), at, prec, link) && link > 0) {
                    // A chain longer than the limit is taken for links that run in a circle, and
                    // the whole count fails.
                    if (++steps > kChainLimit) {
                        failed = true;
                        return;
                    }
                    ++count;
                    at = link;
                }
                // The loop ends both at the last link and on a failed read, and a negative IERR
                // tells the two apart.
                if (dhs().IERR < 0) {
                    failed = true;
                    return;
                }
            }
        }
    };
    switch (nref) {
        case 0:
            set_max(0, n1);
            count = n1;
            break;
        case 1:
            set_max(0, n1);
            if (n1 > 0) count_run(B + 1, n1, false);
            break;
        case 2:
            set_max(0, n1);
            set_max(1, n2);
            // Rows lie D2 entries apart, but only the first n2 of each can be in use: with D2 = 10
            // and n2 = 4, row 3 covers B + 21 to B + 24. For a table without positive dimensions
            // nothing is counted, though the maxima are still given.
            if (n1 > 0 && n2 > 0 && header(idgr, NWALL) > 0 && D2 > 0)
                for (I8 k1 = 1; k1 <= n1 && !failed; ++k1) count_run(B + (k1 - 1) * D2 + 1, n2, irec == 5);
            break;
        case 3:
            set_max(0, n1);
            set_max(1, n2);
            set_max(2, n3);
            if (n1 > 0 && n2 > 0 && n3 > 0 && header(idgr, NWALL) > 0 && D2 > 0 && D3 > 0)
                for (I8 k1 = 1; k1 <= n1 && !failed; ++k1)
                    for (I8 k2 = 1; k2 <= n2 && !failed; ++k2)
                        count_run(B + ((k1 - 1) * D2 + (k2 - 1)) * D3 + 1, n3, false);
            break;
        default:
            break;
    }
    // A partial count is not given out. IERR goes back to 0 because the failure is now reported in
    // ISTAT.
    if (failed) {
        NREC = 0;
        ISTAT = -kPointerTableRead;
        dhs_line(" *** ERROR GNRC73, FLAG=" + fi(ISTAT, 6) + "     Error reading pointer table.");
        dhs().IERR = 0;
        return;
    }
    NREC = static_cast<int>(count);
    if (level() > 3) {
        std::string l = "     GNRC73, IDGR: " + name + " NREC:" + fi(count, 8) + " IREF:";
        for (I8 i = 0; i < std::max<I8>(nref, 1); ++i)
            l += fi(static_cast<std::size_t>(i) < NRMAX.size() ? NRMAX[static_cast<std::size_t>(i)] : 0, 8);
        dhs_line(l);
    }
}

namespace {

// GRES73 once the data group is known (IDGR 0: the file has no pointer table for it). KNOWN, when
// not 0, is the pointer-table entry of the keys as read before (negative: no record there): the
// table is not read again.
void read_keyed(const std::string& name, I8 idgr, I8 nref, I8 irec, int& NW, std::span<const int> IREF, int NIREF,
                std::span<float> BUF, I8 maxw, int& ISTAT, I8 known = 0) {
    // NIREF may claim more keys than IREF holds, so the smaller number counts.
    const I8 given = std::clamp<I8>(NIREF, 0, static_cast<I8>(IREF.size()));
    if (idgr == 0) {
        ISTAT = kNoPointerTable;
        if (level() > 0) dhs_line("     Pointer table does not exist, IDGR:" + name);
        return;
    }
    // Missing keys end the read, while surplus keys cause a message and are then ignored. A group
    // without keys is not checked here, and its first value serves as the record number.
    if (nref > 0 && given != nref) {
        dhs_line("     Wrong number of Reference values. IDGR:" + name + " NIREF:" + fi(NIREF, 4) +
                 " NREF:" + fi(nref, 4));
        if (given < nref) {
            ISTAT = kWrongReferenceCount;
            return;
        }
    }
    // Keys that are not given stand at 1, so a group without keys and an empty IREF reads record
    // 1.
    std::array<I8, 3> k{1, 1, 1};
    const I8 used = std::max<I8>(nref, 1);
    for (I8 i = 0; i < used && i < 3; ++i)
        k[static_cast<std::size_t>(i)] = i < static_cast<I8>(IREF.size()) ? IREF[static_cast<std::size_t>(i)] : 1;
    const std::span<const I8> shown(k.data(), static_cast<std::size_t>(std::min<I8>(used, 3)));
    I8 addr = 0;
    // More than three keys are refused before entry_address is called, as it handles three at
    // most.
    if (nref > 3 || !entry_address(idgr, nref, k, true, addr)) {
        ISTAT = kReferenceOutsideTable;
        if (level() > 0)
            dhs_line("     Reference outside pointer table. IDGR:" + name + " NREF:" + fi(nref, 4) +
                     " IREF:" + key_list(shown));
        return;
    }
    // The keys become the current position before the table is read, so GREC73 goes on after them
    // even if no record turns out to be there.
    header(idgr, IDSEQ) = k[0];
    if (nref >= 2) header(idgr, IDSEQ2) = k[1];
    if (nref >= 3) header(idgr, IDSEQ3) = k[2];
    I8 entry = known;
    if (known == 0 && !read_entries(idgr, addr, 1, std::span<I8>(&entry, 1))) {
        ISTAT = -kPointerTableRead;
        dhs_line("     Error reading from pointer table.");
        dhs_line(error_return_line("GRES73", ISTAT));
        dhs().IERR = 0;
        return;
    }
    if (entry <= 0) {
        ISTAT = kRecordEmpty;
        if (level() > 0)
            dhs_line("     Record does not exist. IDGR:" + name + " NREF:" + fi(nref, 4) + " IREF:" + key_list(shown));
        return;
    }
    const I8 ifile = header(idgr, IFTAB);
    const int prec = precision_of(idgr);
    // A type 5 record may head a chain with the same keys. The link is kept in IPSEQ, where the
    // next GREC73 picks it up, and ISTAT says whether more records follow.
    if (irec == 5) {
        I8 link = 0;
        if (!read_link(ifile, entry, prec, link)) {
            ISTAT = -kAddressableRead;
            dhs_line("     Error reading from results file.");
            dhs_line(error_return_line("GRES73", ISTAT));
            dhs().IERR = 0;
            return;
        }
        header(idgr, IPSEQ) = link;
        ISTAT = link > 0 ? kMoreRecordsSameIdentity : kLastRecordSameIdentity;
    }
    // Word 1 is read alone first, because it gives the length on which the size of the full read
    // depends.
    float first = 0.0F;
    if (!detail::read_record_words(ifile, entry, prec, 1, 1, std::span<float>(&first, 1))) {
        ISTAT = -kAddressableRead;
        dhs_line("     Error reading from results file.");
        dhs_line(error_return_line("GRES73", ISTAT));
        dhs().IERR = 0;
        return;
    }
    I8 n = nint(first);
    // A record that is too long is cut and not refused. This status replaces the chain status set
    // above, but IPSEQ still holds the link.
    if (n > maxw) {
        ISTAT = kGroupLongerThanBuffer;
        n = maxw;
        // A sound record and a buffer of no words: nothing delivered, not a
        // destroyed record.
        if (n <= 0) {
            NW = 0;
            return;
        }
    }
    NW = static_cast<int>(std::clamp<I8>(n, -2147483647, 2147483647));
    if (n > 0) {
        if (!detail::read_record_words(ifile, entry, prec, 1, n, BUF)) {
            ISTAT = -kAddressableRead;
            dhs_line("     Error reading from results file.");
            dhs_line(error_return_line("GRES73", ISTAT));
            dhs().IERR = 0;
            return;
        }
        // Text words are put in order only after the keys match. On a mismatch NW and BUF already
        // hold what was read, so a caller must check ISTAT before using them.
        if (keys_match(nref, irec, BUF, static_cast<int>(n), k)) {
            detail::fix_text_order(name, ifile, BUF, n);
            if (level() > 2) dhs_line(detail::trace_words(name, BUF, static_cast<int>(n)));
            return;
        }
    }
    // Reached with a length of 0 or below, or with keys that differ from those asked for.
    ISTAT = -kRecordDestroyed;
    dump_destroyed("GRES73", name, entry, n, nref, shown,
                   n > 0 ? std::span<const float>(BUF.data(), static_cast<std::size_t>(n)) : std::span<const float>());
}

// The checks common to both forms; false when the read cannot go on.
bool start_read(const std::string& name, int& NW, std::span<const int> IREF, int NIREF, std::span<float> BUF, int MAXW,
                I8& maxw, int& ISTAT) {
    note_reading(name);
    NW = 0;
    // The usable length is the smaller of MAXW and the buffer size, and a negative MAXW counts as
    // 0, so later reads cannot run past BUF.
    maxw = std::clamp<I8>(MAXW, 0, static_cast<I8>(BUF.size()));
    if (!input_is_direct()) {
        ISTAT = -kImpossibleFileType;
        dhs_line("     Impossible file type for operation." + input_kind());
        dhs_line(error_return_line("GRES73", ISTAT));
        return false;
    }
    const I8 given = std::clamp<I8>(NIREF, 0, static_cast<I8>(IREF.size()));
    if (level() > 3) {
        std::string l = "     GRES73, IDGR: " + name;
        for (I8 i = 0; i < std::max<I8>(given, std::min<I8>(1, static_cast<I8>(IREF.size()))); ++i)
            l += fi(IREF[static_cast<std::size_t>(i)], 8);
        dhs_line(l);
    }
    return true;
}

}  // namespace

// On an ordinary success ISTAT keeps the value from find_group, because read_keyed sets it only
// for special cases and errors.
void GRES73(std::string_view NAME, int& NW, std::span<const int> IREF, int NIREF, std::span<float> BUF, int MAXW,
            int& ISTAT) {
    const std::string name = name8(NAME);
    I8 maxw = 0;
    if (!start_read(name, NW, IREF, NIREF, BUF, MAXW, maxw, ISTAT)) return;
    I8 idgr = 0, nref = 0, irec = 0;
    find_group(name, idgr, nref, irec, ISTAT);
    read_keyed(name, idgr, nref, irec, NW, IREF, NIREF, BUF, maxw, ISTAT);
}

// Does the lookup by name once, so that later reads can skip it. A group without a table on the
// file also gives a usable handle, with idgr 0; reads through it look the name up again.
void ResolveGroup73(std::string_view NAME, GroupHandle73& HANDLE, int& ISTAT) {
    HANDLE = GroupHandle73{};
    HANDLE.name = name8(NAME);
    // Taken before the lookup: should the generation change during it, the handle counts as out of
    // date and is not trusted with an old slot.
    HANDLE.generation = files::FDGR73_generation();
    ISTAT = 0;
    if (!input_is_direct()) {
        ISTAT = kImpossibleFileType;
        return;
    }
    find_group(HANDLE.name, HANDLE.idgr, HANDLE.nref, HANDLE.irec, ISTAT);
    if (HANDLE.idgr != 0) HANDLE.owner = header(HANDLE.idgr, IFTAB);
    HANDLE.unit = input_file()->unit;
}

// Compares the generation, the unit of the input file, and the name and file of the header slot.
// The slot test is needed because a slot can be cleared and filled by another group. With idgr 0
// there is no slot to compare.
bool GroupHandleCurrent73(const GroupHandle73& HANDLE) {
    if (HANDLE.generation < 0 || HANDLE.generation != files::FDGR73_generation()) return false;
    if (!input_is_direct() || input_file()->unit != HANDLE.unit) return false;
    // The slot still holds the group it was resolved to.
    return HANDLE.idgr == 0 ||
           (same_name8(header_name(HANDLE.idgr), HANDLE.name) && header(HANDLE.idgr, IFTAB) == HANDLE.owner);
}

void GRES73(const GroupHandle73& HANDLE, int& NW, std::span<const int> IREF, int NIREF, std::span<float> BUF, int MAXW,
            int& ISTAT) {
    // Entry 0 means that the entry is not known, so it is read from the pointer table.
    GRES73(HANDLE, 0, NW, IREF, NIREF, BUF, MAXW, ISTAT);
}

namespace {

// GRES73 through a handle at a known pointer-table entry, for a sound record of a two-key group
// that lies in one buffer the pool holds, untraced on a file whose text words need no reordering:
// what read_keyed does then, without the steps it needs for any other record. False, and nothing
// read or changed, for any other: read_keyed reads it.
bool read_held(const GroupHandle73& HANDLE, I8 ENTRY, int& NW, std::span<const int> IREF, int NIREF,
               std::span<float> BUF, int MAXW) {
    const I8 idgr = HANDLE.idgr;
    // Each condition rules out work that only read_keyed does: following a chain link, converting
    // double precision, tracing above level 2, or reporting an entry that is missing or empty.
    if (ENTRY <= 0 || idgr == 0 || HANDLE.nref != 2 || HANDLE.irec == 5 || NIREF != 2 || IREF.size() < 2 ||
        level() > 2 || !GroupHandleCurrent73(HANDLE) || precision_of(idgr) != 1)
        return false;
    const std::array<I8, 3> k{IREF[0], IREF[1], 1};
    I8 addr = 0;
    if (!entry_address(idgr, 2, k, true, addr)) return false;
    const I8 ifile = header(idgr, IFTAB);
    if (ifile <= 0 || files::SWAPMD(0, 19 * (ifile - 1) + 1) > 0) return false;
    files::HeldWords held;
    if (!held.find(ifile, ENTRY)) return false;
    float first = 0.0F;
    // Copied as bytes, which asks nothing of the type or alignment of the held words.
    std::memcpy(&first, held.bytes, sizeof(float));
    const I8 n = nint(first);
    const I8 maxw = std::clamp<I8>(MAXW, 0, static_cast<I8>(BUF.size()));
    // A length below 1, one above the buffer, or one that runs past the held words is left to
    // read_keyed, which reports, cuts or reads on as needed.
    if (n < 1 || n > maxw || n > held.words) return false;
    std::memcpy(BUF.data(), held.bytes, static_cast<std::size_t>(n) * sizeof(float));
    // The position in the header is changed only after this check, so a mismatch leaves the walk
    // where it was and read_keyed reports the record.
    if (!keys_match(2, HANDLE.irec, BUF, static_cast<int>(n), k)) return false;
    // The reader's own steps: the record named, the keys kept, the pool's two reads (the record's
    // first word, then its words).
    note_reading(HANDLE.name);
    header(idgr, IDSEQ) = k[0];
    header(idgr, IDSEQ2) = k[1];
    held.take(1);
    held.take(n);
    NW = static_cast<int>(n);
    return true;
}

}  // namespace

// Record i goes to BUF from word i * STRIDE on, so with STRIDE = 16 the third record starts at
// index 32. The loop stops at the first record it cannot take, and NW stays 0 from there on. The
// caller must read those records through GRES73, which also gives their status, since this method
// reports none.
void ReadHeldRecords73(const GroupHandle73& HANDLE, std::span<const int> FIRST, int SECOND, std::span<const I8> ENTRIES,
                       std::span<float> BUF, int STRIDE, std::span<int> NW) {
    const std::size_t n = std::min({FIRST.size(), ENTRIES.size(), NW.size()});
    std::fill(NW.begin(), NW.end(), 0);
    // The steps of read_held that do not depend on the record, taken once for all of them.
    const I8 idgr = HANDLE.idgr;
    // Here the level and precision must suit a plain copy of the words, for the same reasons as in
    // read_held.
    if (STRIDE < 1 || idgr == 0 || HANDLE.nref != 2 || HANDLE.irec == 5 || level() > 2 ||
        !GroupHandleCurrent73(HANDLE) || precision_of(idgr) != 1)
        return;
    const I8 ifile = header(idgr, IFTAB);
    if (ifile <= 0 || files::SWAPMD(0, 19 * (ifile - 1) + 1) > 0) return;
    // The range check of entry_address, the bounds read once.
    const I8 D1 = header(idgr, NWALL), D2 = header(idgr, NWALL2);
    if (D1 < 1 || SECOND < 1 || SECOND > D2) return;
    // Held as references, so each delivered record moves the group's current position, and after a
    // stop it stands at the last one delivered.
    I8 &walk1 = header(idgr, IDSEQ), &walk2 = header(idgr, IDSEQ2);
    bool noted = false;
    files::HeldWords last;  // the words of the record before
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t at = i * static_cast<std::size_t>(STRIDE);
        // Stops at an entry that is unknown (0) or known to be empty (-1), as KeyedEntries73 gives
        // them, and when a full stride no longer fits in BUF.
        if (ENTRIES[i] <= 0 || at + static_cast<std::size_t>(STRIDE) > BUF.size()) break;
        const std::array<I8, 3> k{FIRST[i], SECOND, 1};
        if (k[0] < 1 || k[0] > D1) break;
        files::HeldWords held;
        // The words of the record before are passed along, so the search can start from them.
        if (!held.find_after(last, ifile, ENTRIES[i])) break;
        float first = 0.0F;
        std::memcpy(&first, held.bytes, sizeof(float));
        const I8 words = nint(first);
        // A record longer than STRIDE would run into the place of the next one, so it is left to a
        // read that can cut it.
        if (words < 1 || words > STRIDE || words > held.words) break;
        const std::span<float> record = BUF.subspan(at, static_cast<std::size_t>(STRIDE));
        std::memcpy(record.data(), held.bytes, static_cast<std::size_t>(words) * sizeof(float));
        if (!keys_match(2, HANDLE.irec, record, static_cast<int>(words), k)) break;
        // The record named once: a held read changes nothing note_reading looks at, so naming the
        // same group again before the next record would change nothing.
        if (!noted) note_reading(HANDLE.name);
        noted = true;
        walk1 = k[0];
        walk2 = k[1];
        held.take(1);
        held.take(words);
        NW[i] = static_cast<int>(words);
        last = held;
    }
}

// ENTRY comes from KeyedEntries73: positive is the record address, negative says there is no
// record, and 0 leaves the table to be read. The quick copy is tried first and has no side effect
// on the header when it declines.
void GRES73(const GroupHandle73& HANDLE, I8 ENTRY, int& NW, std::span<const int> IREF, int NIREF, std::span<float> BUF,
            int MAXW, int& ISTAT) {
    if (read_held(HANDLE, ENTRY, NW, IREF, NIREF, BUF, MAXW)) {
        ISTAT = 0;
        return;
    }
    // The traced levels show the lookup itself, and a group the file had no table for may have
    // got one since (a group written to the file read): these take the path by name.
    if ((level() > 3 || HANDLE.idgr == 0) && GroupHandleCurrent73(HANDLE)) {
        GRES73(HANDLE.name, NW, IREF, NIREF, BUF, MAXW, ISTAT);
        return;
    }
    I8 maxw = 0;
    // Runs before the test of the handle, so an input file of the wrong type is reported as such
    // and not as an outdated handle.
    if (!start_read(HANDLE.name, NW, IREF, NIREF, BUF, MAXW, maxw, ISTAT)) return;
    if (!GroupHandleCurrent73(HANDLE)) {
        ISTAT = -kStaleGroupHandle;
        dhs_line("     Data group handle is out of date, IDGR: " + HANDLE.name +
                 " (the results file was closed, opened or selected again since it was resolved).");
        dhs_line(error_return_line("GRES73", ISTAT));
        return;
    }
    // No lookup runs on this path, so ISTAT must be set here; read_keyed leaves it alone on an
    // ordinary success.
    ISTAT = 0;
    read_keyed(HANDLE.name, HANDLE.idgr, HANDLE.nref, HANDLE.irec, NW, IREF, NIREF, BUF, maxw, ISTAT, ENTRY);
}

// Gives one value per first key: the record address, -1 where the table shows no record, or 0
// where nothing was found out. GRES73 reads the table itself for 0 and reports an empty record at
// once for -1, so the two must not be mixed up.
void KeyedEntries73(const GroupHandle73& HANDLE, std::span<const int> FIRST, int SECOND, std::span<I8> ENTRIES) {
    const std::size_t n = std::min(FIRST.size(), ENTRIES.size());
    std::fill(ENTRIES.begin(), ENTRIES.end(), I8{0});
    // Only the untraced reads of a two-key table on a data file take entries from here.
    const I8 idgr = HANDLE.idgr;
    // Tables in the control array are left out, as the loop below reads from a data file. All
    // entries then stay 0 and GRES73 works as without them.
    if (idgr == 0 || HANDLE.nref != 2 || level() > 3 || !GroupHandleCurrent73(HANDLE) || header(idgr, IATAB) > 0 ||
        header(idgr, IFTAB) <= 0)
        return;
    const I8 ifile = header(idgr, IFTAB);
    // entry_address with the table's base and bounds read once.
    const I8 B = header(idgr, IPTAB), D1 = header(idgr, NWALL), D2 = header(idgr, NWALL2);
    if (D1 < 1 || SECOND < 1 || SECOND > D2) return;
    files::HeldValues table(ifile);
    for (std::size_t i = 0; i < n; ++i) {
        const I8 first = FIRST[i];
        // A key outside the table stays at 0, so the read by keys makes its own range check and
        // gives the report.
        if (first < 1 || first > D1) continue;
        const I8 addr = B + (first - 1) * D2 + SECOND;
        I8 entry = 0;
        // An entry the pool does not hold at once is left to the read by keys, with its reports.
        if (!table.read(addr, entry)) continue;
        ENTRIES[i] = entry > 0 ? entry : -1;
    }
}

// Delivers the words from IPTR to the end of the record or of the buffer. In a sequential file
// this is the record read last, and the keys are not used. In a direct file the record is found by
// its keys; chain links are not followed, the stored keys are not compared, and the current keys
// in the header are not set here.
void GREM73(std::string_view NAME, int& NW, std::span<const int> IREF, int NIREF, int IPTR, std::span<float> BUF,
            int MAXW, int& ISTAT) {
    const std::string name = name8(NAME);
    note_reading(name);
    NW = 0;
    ISTAT = 0;
    I8 idgr = 0, nref = 0, irec = 0;
    // The status of the lookup is kept apart, because a sequential file needs no pointer table and
    // must not report that one is missing.
    int look = 0;
    find_group(name, idgr, nref, irec, look);
    const I8 given = std::clamp<I8>(NIREF, 0, static_cast<I8>(IREF.size()));
    if (level() >= 4) {
        std::string l = "     GREM73, IDGR: " + name;
        for (I8 i = 0; i < given; ++i) l += fi(IREF[static_cast<std::size_t>(i)], 8);
        dhs_line(l);
    }
    const std::string kind = input_file() ? input_file()->kind : std::string();
    I8 maxw = std::clamp<I8>(MAXW, 0, static_cast<I8>(BUF.size()));
    auto fail = [&](int st) {
        ISTAT = st;
        dhs_line(error_return_line("GREM73", st));
        dhs().IERR = 0;
    };
    if (kind == "FORMATTED" || kind == "UNFORMATTED") {
        const std::vector<float>& rec = input_file()->seq.last_record;
        const I8 len = static_cast<I8>(rec.size());
        if (len > kSequentialRecordLimit) {
            dhs_line("     Record is too long to fit in record array. IDGR:" + name + " NWR: " + fi(maxw, 8) +
                     " NREC:" + fi(1, 8) + " LENREC:" + fi(len, 8));
            return fail(-kGroupLongerThanBuffer);
        }
        // NW returns the full length of the record here, so the caller can correct IPTR.
        if (IPTR < 1 || IPTR > len) {
            ISTAT = kPointerOutsideRecord;
            NW = static_cast<int>(len);
            if (level() >= 1) dhs_line("     Pointer is outside record size. " + name + fi(IPTR, 8));
            return;
        }
        // The word at IPTR counts too: length 20 and IPTR = 15 leave 6 words. With room for 4, the
        // first 4 are delivered and ISTAT says that the buffer was too short.
        const I8 avail = len - IPTR + 1;
        I8 n = avail;
        if (maxw < avail) {
            n = maxw;
            ISTAT = kGroupLongerThanBuffer;
        }
        for (I8 i = 0; i < n; ++i) BUF[static_cast<std::size_t>(i)] = rec[static_cast<std::size_t>(IPTR - 1 + i)];
        NW = static_cast<int>(n);
        return;
    }
    if (kind != "TIRMAX") {
        dhs_line("     Impossible file type for operation. " + input_kind());
        return fail(-kImpossibleFileType);
    }
    if (idgr == 0) {
        ISTAT = kNoPointerTable;
        if (level() >= 1) dhs_line("     Pointer table does not exist, IDGR: " + name);
        return;
    }
    if (nref > 0 && given < nref) {
        dhs_line("     Wrong number of Reference values. IDGR:" + name + " NIREF:" + fi(NIREF, 4) +
                 " NREF:" + fi(nref, 4));
        ISTAT = kWrongReferenceCount;
        return;
    }
    // Tested before the address is worked out; otherwise entry_address would refuse the keys and
    // an uncompleted table would look like a wrong key.
    if (nref >= 2 && header(idgr, NWALL) <= 0) {
        ISTAT = kPointerTableTemporary;
        if (level() >= 1) dhs_line("     Pointer table is temporary and not completed. " + name);
        return;
    }
    std::array<I8, 3> k{1, 1, 1};
    for (I8 i = 0; i < std::max<I8>(nref, 1) && i < 3; ++i)
        k[static_cast<std::size_t>(i)] = i < static_cast<I8>(IREF.size()) ? IREF[static_cast<std::size_t>(i)] : 1;
    const std::span<const I8> shown(k.data(), static_cast<std::size_t>(std::clamp<I8>(nref, 1, 3)));
    I8 addr = 0;
    if (nref > 3 || !entry_address(idgr, nref, k, true, addr)) {
        ISTAT = kReferenceOutsideTable;
        if (level() >= 1)
            dhs_line("     Reference outside pointer table. IDGR:" + name + " NREF:" + fi(nref, 4) +
                     " IREF:" + key_list(shown));
        return;
    }
    I8 entry = 0;
    if (!read_entries(idgr, addr, 1, std::span<I8>(&entry, 1))) {
        dhs_line("     Error reading from pointer table. IDGR: " + name);
        return fail(-kPointerTableRead);
    }
    if (entry <= 0) {
        ISTAT = kRecordEmpty;
        if (level() >= 1)
            dhs_line("     Record does not exist. IDGR:" + name + " NREF:" + fi(nref, 4) + " IREF:" + key_list(shown));
        return;
    }
    const I8 ifile = header(idgr, IFTAB);
    const int prec = precision_of(idgr);
    float first = 0.0F;
    if (!detail::read_record_words(ifile, entry, prec, 1, 1, std::span<float>(&first, 1))) {
        dhs_line("     Error reading from results file. IDGR: " + name + fi(IPTR, 8) + fi(MAXW, 8));
        return fail(-kAddressableRead);
    }
    // The length is needed before anything else is read, since IPTR is checked against it.
    const I8 lenrec = nint(first);
    if (lenrec <= 0) {
        NW = static_cast<int>(std::max<I8>(lenrec, -2147483647));
        dhs_line("     Record is empty or destroyed." + fi(entry, 12) + " IDGR:" + name + " NREF:" + fi(nref, 4) +
                 " IREF:" + key_list(shown));
        return fail(-kRecordDestroyed);
    }
    if (IPTR < 1 || IPTR > lenrec) {
        ISTAT = kPointerOutsideRecord;
        NW = static_cast<int>(std::min<I8>(lenrec, 2147483647));
        if (level() >= 1) dhs_line("     Pointer is outside record size. " + name + fi(k[0], 8) + fi(IPTR, 8));
        return;
    }
    const I8 avail = lenrec - IPTR + 1;
    I8 n = avail;
    if (maxw < avail) {
        n = maxw;
        ISTAT = kGroupLongerThanBuffer;
    }
    // With no room in the buffer nothing is read; NW becomes 0 and the status set above stands.
    if (n > 0 && !detail::read_record_words(ifile, entry, prec, IPTR, n, BUF)) {
        dhs_line("     Error reading from results file. IDGR: " + name + fi(IPTR, 8) + fi(MAXW, 8));
        return fail(-kAddressableRead);
    }
    NW = static_cast<int>(n);
}

// Sets the group back so that the next GREC73 starts at its first record. A file that is not a
// direct one is left alone with ISTAT 0.
void RWDG73(std::string_view NAME, int IORDER, int& ISTAT) {
    ISTAT = 0;
    if (!input_is_direct()) return;
    const std::string name = name8(NAME);
    note_reading(name);
    // A non-zero order becomes the default of the whole store, even when the group is then not
    // found.
    if (IORDER != 0) store().default_walk = IORDER;
    I8 idgr = 0, nref = 0, irec = 0;
    find_group(name, idgr, nref, irec, ISTAT);
    if (idgr == 0) {
        ISTAT = kNoPointerTable;
        if (level() > 0) dhs_line("     Pointer table does not exist, IDGR:" + name);
        return;
    }
    ISTAT = 0;
    if (IORDER != 0) header(idgr, ISUPHD) = IORDER;
    if (header(idgr, NWTAB) == 0) {
        ISTAT = kEndOfGroupType;
        if (level() > 0) dhs_line("     End of data group type. " + name);
        return;
    }
    // Key 0 stands for the position before the first record, as GREC73 advances before it reads.
    // IPSEQ must be cleared too, or the next read would go on in an old chain.
    header(idgr, IDSEQ) = 0;
    header(idgr, IDSEQ2) = 0;
    header(idgr, IDSEQ3) = 0;
    header(idgr, IPSEQ) = 0;
}

namespace {

// Advances the current keys of a two- or three-key group in its walk order;
// false at the end (keys then set to restart).
bool advance_keys(I8 idgr, I8 nref) {
    // Works like a counter whose digits are the keys, each running from 1 to its allocated
    // dimension. Combinations without a record are not skipped here; the caller does that.
    std::array<I8, 3> k{header(idgr, IDSEQ), header(idgr, IDSEQ2), header(idgr, IDSEQ3)};
    const std::array<I8, 3> d{header(idgr, NWALL), header(idgr, NWALL2), header(idgr, NWALL3)};
    const I8 order = header(idgr, ISUPHD);
    std::array<int, 3> seq{};
    int len = static_cast<int>(nref);
    if (nref == 2) {
        // SEQ lists the keys from the fastest to the slowest. With two keys, order 2 runs the
        // first key fastest, and any other value runs the second key fastest.
        seq = order == 2 ? std::array<int, 3>{0, 1, 0} : std::array<int, 3>{1, 0, 0};
    } else {
        // With three keys, order 2 runs the third, first and second key in that sequence of speed,
        // order 3 the first, second and third, and any other value the third, second and first.
        if (order == 2)
            seq = {2, 0, 1};
        else if (order == 3)
            seq = {0, 1, 2};
        else
            seq = {2, 1, 0};
    }
    // Keys that are all 0 mean the walk has not begun, and it then starts with all keys at 1.
    bool at_start = true;
    for (int i = 0; i < len; ++i) at_start = at_start && k[static_cast<std::size_t>(i)] == 0;
    for (int i = 0; i < len; ++i)
        if (d[static_cast<std::size_t>(i)] < 1) return false;
    if (at_start) {
        for (int i = 0; i < len; ++i) k[static_cast<std::size_t>(i)] = 1;
    } else {
        int j = 0;
        for (; j < len; ++j) {
            const int idx = seq[static_cast<std::size_t>(j)];
            // A key that passes its dimension returns to 1 and carries to the next slower one.
            // With dimensions 3 and 4 and the second key fastest, keys 2 and 4 become 3 and 1.
            if (++k[static_cast<std::size_t>(idx)] <= d[static_cast<std::size_t>(idx)]) break;
            k[static_cast<std::size_t>(idx)] = 1;
        }
        // Every key has wrapped round, so the walk is over. The zeros make the next call start
        // again from the first record.
        if (j == len) {
            header(idgr, IDSEQ) = header(idgr, IDSEQ2) = header(idgr, IDSEQ3) = 0;
            return false;
        }
    }
    header(idgr, IDSEQ) = k[0];
    header(idgr, IDSEQ2) = k[1];
    header(idgr, IDSEQ3) = nref == 3 ? k[2] : 0;
    return true;
}

// Either goes on in the chain of the current keys or moves the keys to the next entry that holds a
// record. The new position is stored before the record is read, so after a failed read the next
// call does not repeat the same keys.
void grec_direct(const std::string& name, int& NW, std::span<float> BUF, I8 maxw, int& ISTAT) {
    ISTAT = 0;
    NW = 0;
    if (level() > 3) dhs_line("     GREC73, IDGR: " + name);
    I8 idgr = 0, nref = 0, irec = 0;
    find_group(name, idgr, nref, irec, ISTAT);
    if (idgr == 0) {
        ISTAT = kNoPointerTable;
        if (level() > 0) dhs_line("     Pointer table does not exist. IDGR: " + name);
        return;
    }
    ISTAT = 0;
    const I8 ifile = header(idgr, IFTAB);
    const int prec = precision_of(idgr);
    auto end_of_group = [&] {
        ISTAT = kEndOfGroupType;
        if (level() > 0) dhs_line("     End of data group type. " + name);
    };
    I8 entry = 0;
    // A link left by the previous read goes first, and the keys stay as they are until the chain
    // is used up.
    if (irec == 5 && header(idgr, IPSEQ) > 0) {
        entry = header(idgr, IPSEQ);
    } else {
        if (nref >= 2 && header(idgr, NWALL) <= 0) {
            ISTAT = kPointerTableTemporary;
            if (level() > 0) dhs_line("     Pointer table is temporary and not completed. " + name);
            return;
        }
        if (nref > 3) return end_of_group();
        for (;;) {
            I8 addr = 0;
            if (nref <= 1) {
                const I8 k1 = header(idgr, IDSEQ) + 1;
                // The end is reported once and the key returns to 0, so a further call begins the
                // group again.
                if (k1 < 1 || k1 > header(idgr, NWTAB)) {
                    header(idgr, IDSEQ) = 0;
                    return end_of_group();
                }
                header(idgr, IDSEQ) = k1;
                addr = header(idgr, IPTAB) + k1;
            } else {
                if (!advance_keys(idgr, nref)) return end_of_group();
                const std::array<I8, 3> k{header(idgr, IDSEQ), header(idgr, IDSEQ2), header(idgr, IDSEQ3)};
                // The result needs no test, because advance_keys has just kept the keys within the
                // same dimensions.
                entry_address(idgr, nref, k, true, addr);
            }
            if (!read_entries(idgr, addr, 1, std::span<I8>(&entry, 1))) {
                ISTAT = -kPointerTableRead;
                dhs_line("     Error reading pointer table.");
                dhs_line(error_return_line("GREC73", ISTAT));
                dhs().IERR = 0;
                return;
            }
            // Entries of 0 or below hold no record and are passed over without a message.
            if (entry > 0) break;
        }
    }
    const std::array<I8, 3> cur{header(idgr, IDSEQ), header(idgr, IDSEQ2), header(idgr, IDSEQ3)};
    const std::span<const I8> shown(cur.data(), static_cast<std::size_t>(std::clamp<I8>(nref, 1, 3)));
    auto read_failure = [&] {
        ISTAT = -kAddressableRead;
        dhs_line("     Error reading addressable results file. " + name + fi(nref, 4) + fi(irec, 4) + fi(idgr, 8) +
                 fi(cur[0], 8));
        dhs_line(error_return_line("GREC73", ISTAT));
        dhs().IERR = 0;
    };
    if (irec == 5) {
        I8 link = 0;
        if (!read_link(ifile, entry, prec, link)) return read_failure();
        // A link of 0 at the end of the chain makes the next call move on to new keys.
        header(idgr, IPSEQ) = link;
        ISTAT = link > 0 ? kMoreRecordsSameIdentity : kLastRecordSameIdentity;
    }
    float first = 0.0F;
    if (!detail::read_record_words(ifile, entry, prec, 1, 1, std::span<float>(&first, 1))) return read_failure();
    I8 n = nint(first);
    if (n <= 0) {
        ISTAT = -kRecordDestroyed;
        dump_destroyed("GREC73", name, entry, n, nref, shown, {});
        // The link of a destroyed record is dropped, so the next call moves on to other keys
        // instead of following it.
        header(idgr, IPSEQ) = 0;
        return;
    }
    // The cut status replaces the chain status, but IPSEQ keeps the link and the walk still
    // reaches the rest of the chain.
    if (n > maxw) {
        ISTAT = kGroupLongerThanBuffer;
        n = maxw;
    }
    if (!detail::read_record_words(ifile, entry, prec, 1, n, BUF)) return read_failure();
    NW = static_cast<int>(n);
    detail::fix_text_order(name, ifile, BUF, n);
    if (level() > 3) dhs_line(detail::trace_words(name, BUF, NW));
}

}  // namespace

// Chooses the reader by the kind of the input file. NAME is passed to the sequential reader as the
// caller's own string, while the direct reader gets a padded copy and leaves NAME as it is.
// Without an input file the kind is blank and the call ends in the error below.
void GREC73(std::string& NAME, int& NW, std::span<float> BUF, int MAXW, int& ISTAT) {
    const I8 maxw = std::clamp<I8>(MAXW, 0, static_cast<I8>(BUF.size()));
    const FileEntry* in = input_file();
    // The kind of the records of a sequential open first: millions of them.
    if (in != nullptr && is_unformatted(*in)) return grec_sequential(NAME, NW, BUF, maxw, ISTAT);
    const std::string_view kind = in ? std::string_view(in->kind) : std::string_view();
    if (kind == "TIRMAX") {
        note_reading(NAME);
        return grec_direct(name8(NAME), NW, BUF, maxw, ISTAT);
    }
    if (kind == "FORMATTED" || kind == "UNFORMATTED") return grec_sequential(NAME, NW, BUF, maxw, ISTAT);
    NW = 0;
    ISTAT = -kImpossibleFileType;
    dhs_line("     Impossible file type for operation. " + input_kind());
    dhs_line(error_return_line("GREC73", ISTAT));
}

}  // namespace kalbro::interface_file
