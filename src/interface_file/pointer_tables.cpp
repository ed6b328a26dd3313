// Pointer tables of the output file: declaring (permanent or temporary),
// widening, turning a temporary table into its final form on the file.
//
// A permanent table lies on the file behind the data group's header record
// (base B = IPTAB, entries B + 1 ...).  A temporary one lives in a control
// array (IATAB = its scratch slot): keyed as on the file for no or one key,
// and for two and three keys a list of record addresses in order of arrival
// (IDSEQ of them, from B + 1), whose keys are read back from the records when
// the table is completed.
#include "interface_file/pointer_tables.h"

#include <algorithm>
#include <array>
#include <vector>

#include "files/allocation.h"
#include "files/cd_array.h"
#include "files/data_group_lookup.h"
#include "files/dhs_control.h"
#include "files/dhs_open.h"
#include "files/md_transfer.h"
#include "interface_file/record_store.h"
#include "interface_file/record_writer.h"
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

// Number of integers moved in one transfer. It is also the size of the fixed buffers in copy_words
// and PTCL73, so a piece may not be larger.
constexpr I8 kPiece = 300;
// Upper limit for the product of the dimensions of a table with two or three keys. The product is
// formed in long double so that it cannot wrap around before it is compared.
constexpr long double kMaxProduct = 2147300000.0L;

// Takes a snapshot of the header words, which are numbered from 1 and stored from index 0. PTAB73
// overwrites the header before it moves the entries, and from then on only this copy tells where
// the old table lies and how large it is.
std::array<I8, kHeaderWords> header_copy(I8 idgr) {
    std::array<I8, kHeaderWords> h{};
    for (int w = 1; w <= kHeaderWords; ++w) h[static_cast<std::size_t>(w - 1)] = header(idgr, w);
    return h;
}

I8 hw(const std::array<I8, kHeaderWords>& h, int w) { return h[static_cast<std::size_t>(w - 1)]; }

// Failure lines of PTAB73 / PTCL73 after a data handling error.
int dhs_failure(std::string_view routine, int code, I8 idgr) {
    const I8 err = dhs().IERR;
    // These two flags are turned into one status and cleared. The callers' fail functions know
    // that status and print no second line for it. With other flags IERR stays set and the code
    // passed in is returned.
    if (err == -319 || err == -219) {
        dhs().IERR = 0;
        dhs_line("     Writing is not allowed on this file.");
        return -kWritingNotAllowed;
    }
    dhs_line(" *** ERROR " + std::string(routine) + ", FLAG=" + fi(code, 6) + " DHS ERROR FLAG=" + fi(err, 6));
    if (code == -kPointerTableAllocation)
        dhs_line("     Error in allocation of pointer table." + fi(idgr, 8) + fi(header(idgr, IATAB), 8) +
                 fi(header(idgr, IPTAB), 8) + fi(header(idgr, NWTAB), 8));
    else if (code == -kPointerTableWrite)
        dhs_line("     Error writing to pointer table.");
    else if (code == -kPointerTableNotReleased)
        dhs_line("     Error releasing pointer table.");
    return code;
}

// Copies N integers from (SRC_CD or file IFILE at SRC) to (DST_CD or file at DST).
bool copy_words(I8 ifile, I8 src_cd, I8 src, I8 dst_cd, I8 dst, I8 n) {
    std::array<I8, kPiece> buf{};
    I8 done = 0;
    // Moves whole pieces and then the rest: 700 integers go as 300, 300 and 100. A count of 0 or
    // less moves nothing and counts as success.
    while (done < n) {
        const I8 piece = std::min<I8>(kPiece, n - done);
        std::span<I8> b(buf.data(), static_cast<std::size_t>(piece));
        I8 p = src + done;
        if (src_cd > 0)
            files::NCDR01(src_cd, p, piece, b);
        else
            files::MARI02(ifile, p, piece, b);
        if (dhs().IERR < 0) return false;
        I8 q = dst + done;
        if (dst_cd > 0)
            files::NCDW01(dst_cd, q, piece, b);
        else
            files::MAWI02(ifile, q, piece, b);
        if (dhs().IERR < 0) return false;
        done += piece;
    }
    return true;
}

// A scratch slot for a temporary table of IDGR: a free slot of the library's
// list first, then the registry.  0 when none.
int take_slot(I8 idgr, const std::string& name) {
    RecordStore& s = store();
    for (int j = 0; j < s.scratch_count; ++j) {
        // A list slot is free when its user is 0. Entering IDGR as the user reserves it, and lets
        // free_a_slot find the table that occupies it later.
        if (s.scratch_user[static_cast<std::size_t>(j)] == 0 && s.scratch_list[static_cast<std::size_t>(j)] > 0) {
            s.scratch_user[static_cast<std::size_t>(j)] = static_cast<int>(idgr);
            return s.scratch_list[static_cast<std::size_t>(j)];
        }
    }
    int slot = 0, st = 0;
    // The description has a fixed form, which free_a_slot takes apart again to recover the name,
    // so both places must change together.
    SCAL73("PTAB73", "POINTER TABLE " + name, slot, st);
    return st >= 0 && slot > 0 ? slot : 0;
}

// Another temporary table's slot, freed by completing that table.
bool free_a_slot() {
    RecordStore& s = store();
    for (int j = 0; j < s.scratch_count; ++j) {
        const int user = s.scratch_user[static_cast<std::size_t>(j)];
        // Only the first occupied slot is tried: if completing its table fails, the function
        // reports failure without looking further.
        if (user > 0) {
            const std::string other = header_name(user);
            int st = 0;
            PTCL73(other, st);
            return st >= 0;
        }
    }
    std::string descr(50, ' ');
    int slot = 0, st = 0;
    SCFN73("PTAB73", descr, slot, st);
    // Slots registered for another purpose cannot be freed through PTCL73, so the description must
    // begin with the text set by take_slot. That text and its blank take 14 characters, which puts
    // the name at index 14.
    if (st < 0 || slot <= 0 || descr.compare(0, 13, "POINTER TABLE") != 0) return false;
    const std::string other = name8(descr.substr(14, 8));
    PTCL73(other, st);
    return st >= 0;
}

// Writes the header-record address into the data group's directory entry.
void update_directory_entry(I8 idgr) {
    // Nothing is written for the group PTAB itself, nor when the header holds no directory address
    // or no file.
    if (header_name(idgr) == "PTAB    " || header(idgr, IWRK1) <= 0 || header(idgr, IFTAB) <= 0) return;
    // While the table is temporary (IATAB not 0) the directory gets 0, because there is no header
    // record on the file to point to.
    const I8 v = header(idgr, IATAB) == 0 ? header(idgr, IHTAB) : 0;
    I8 p = header(idgr, IWRK1);
    files::MAWI02(header(idgr, IFTAB), p, 1, std::span<const I8>(&v, 1));
}

// Slots count from 1. The number of headers in use is only ever raised here, so a caller that
// gives a slot back has to lower it itself.
void set_slot(int slot, const std::string& name) {
    RecordStore& s = store();
    s.headers[static_cast<std::size_t>(slot - 1)].fill(0);
    s.names[static_cast<std::size_t>(slot - 1)] = name;
    s.headers_in_use = std::max(s.headers_in_use, slot);
}

}  // namespace

// Serves both to create a table and to resize one. The group is looked up, requests that would
// lose entries or change nothing end early, a new header and area are set up, the old entries are
// carried over, and the old area is released. The sizes in ITAB decide whether the result is
// permanent or temporary. A negative ISTAT is a failure, a positive one a notice.
void PTAB73(std::string_view NAME, std::span<const int> ITAB, int NTAB, int& ISTAT) {
    // The headers change here: a lookup remembered from before, or made on the way, does not hold.
    struct TablesChanged {
        TablesChanged() { files::FDGR73_tables_changed(); }
        // The destructor runs on every way out of PTAB73, so the early returns need no call of
        // their own.
        ~TablesChanged() { files::FDGR73_tables_changed(); }
    } changed;
    FileEntry* out = output_file();
    if (!out) return;
    if (out->kind == "FORMATTED" || out->kind == "UNFORMATTED") {
        ptab_sequential(*out, NAME, ITAB, NTAB);
        return;
    }
    if (out->kind != "TIRMAX") return;
    const std::string name = name8(NAME);
    const I8 ifile = out->unit;
    // Sizes that ITAB does not supply stay 0, which asks for a temporary table when they belong to
    // a key.
    std::array<I8, 3> d{};
    for (std::size_t k = 0; k < 3 && k < ITAB.size(); ++k) d[k] = ITAB[k];
    auto fail = [&](int code) {
        ISTAT = code;
        if (code != -kWritingNotAllowed) dhs_line(" *** ERROR PTAB73, ERROR FLAG=" + fi(code, 6));
    };
    // A table is copied, moved or released here only with every entry put into it on the file.
    if (!writer::write_held_entries()) return fail(dhs_failure("PTAB73", -kPointerTableWrite, 0));

    I8 idgr = 0, N = 0, T = 0, tmpl = -1;
    int st = 0;
    writer::find_output_group(name, true, idgr, N, T, st, tmpl);
    I8 P = 1;
    bool have_old = false;
    std::array<I8, kHeaderWords> old{};
    if (idgr > 0) {
        // A temporary table is completed first, so the snapshot taken below describes a table that
        // lies on the file.
        if (header(idgr, NWALL) < 0) {
            int cs = 0;
            PTCL73(name, cs);
            if (cs < 0) {
                ISTAT = cs;
                return;
            }
        }
        P = T == 4 ? 1 : std::max<I8>(header(idgr, NRTAB) / 100, 1);
        old = header_copy(idgr);
        have_old = true;
        ISTAT = kPointerTableExists;
        plog(0, " Pointer table already exists. IDGR: " + name);
        const int keys = static_cast<int>(std::max<I8>(N, 1));
        const int used[3] = {NWTAB, NWTAB2, NWTAB3};
        const int dims[3] = {NWALL, NWALL2, NWALL3};
        bool reduce = false, same = true, nonpositive = false;
        for (int k = 0; k < keys; ++k) {
            if (d[static_cast<std::size_t>(k)] <= 0) nonpositive = true;
            // The request is compared with the extent in use, not with the allocated size. With
            // 100 allocated and 40 used, a request for 60 goes through and one for 30 is refused.
            if (d[static_cast<std::size_t>(k)] > 0 && d[static_cast<std::size_t>(k)] < header(idgr, used[k]))
                reduce = true;
            if (d[static_cast<std::size_t>(k)] != header(idgr, dims[k])) same = false;
        }
        // A table with two or three keys cannot go back to temporary form, so a size of 0 is
        // refused there. With no key or one key it is allowed.
        if (reduce || (N >= 2 && nonpositive)) {
            if (store().print_level >= 0) {
                dhs_line("     WARNING PTAB73, IDGR: " + name);
                dhs_line("     Attempt to reduce pointer table size is ignored.");
            }
            ISTAT = kTableReductionIgnored;
            return;
        }
        if (same) {
            plog(0, "     Pointer table already has requested size.");
            return;
        }
    } else {
        // For a known group without a table, N and T come from the lookup and only P is chosen
        // here. For an unknown group all three are the digits of NTAB: 152 gives P = 1, T = 5 and
        // N = 2.
        if (st == kNoPointerTable) {
            P = std::max<I8>({NTAB / 100, tmpl / 100, 1});
        } else if (st == kUnknownGroupType) {
            P = std::max(NTAB / 100, 1);
            T = (NTAB % 100) / 10;
            N = NTAB % 10;
        } else {
            dhs_line(" Failure to create pointer table. IDGR: " + name + fi(NTAB, 8) + fi(d[0], 8) + fi(d[1], 8) +
                     fi(d[2], 8));
            return fail(-kPointerTableNotCreated);
        }
        RecordStore& s = store();
        if (s.headers_in_use + 1 > kHeaderSlots) {
            dhs_line(" NGROUP:" + fi(s.headers_in_use, 6));
            dhs_line("     Too many pointer tables. IDGR: " + name);
            return fail(-kTooManyTableHeaders);
        }
        ISTAT = 0;
        const int slot = s.headers_in_use + 1;
        set_slot(slot, name);
        // IDGR is the position of the first word of a header, with headers 18 words apart: slot 1
        // gives 1 and slot 3 gives 37. The way back is (IDGR + 17) / 18.
        idgr = 18 * slot - 17;
        if (store().print_level >= 3) {
            std::string l = "     Pointer table to be created. IDGR: " + name + "IND:" + fi(idgr, 6) +
                            "NTAB:" + fi(NTAB, 6) + "NREF:" + fi(N, 3) + "IREC:" + fi(T, 3) + "ITAB:";
            for (I8 k = 0; k < N; ++k) l += fi(d[static_cast<std::size_t>(k)], 8);
            dhs_line(l);
        }
    }

    if (N < 0 || N > 3) {
        dhs_line(" Failure to create pointer table. IDGR: " + name + fi(NTAB, 8));
        return fail(-kPointerTableNotCreated);
    }
    // Negative sizes count as 0, so a request for a temporary table passes the limit.
    long double product = static_cast<long double>(std::max<I8>(d[0], 0));
    if (N >= 2) product *= static_cast<long double>(std::max<I8>(d[1], 0));
    if (N >= 3) product *= static_cast<long double>(std::max<I8>(d[2], 0));
    if (N >= 2 && product > kMaxProduct) {
        dhs_line("     Maximum reference value exceeded. IDGR: " + name + " NTAB:" + fi(NTAB, 6) +
                 " ITAB:" + fi(d[0], 8) + fi(d[1], 8) + fi(d[2], 8));
        if (!have_old) {
            // The slot just taken is given back.
            set_slot((static_cast<int>(idgr) + 17) / 18, std::string(8, ' '));
            store().headers_in_use -= 1;
        }
        return fail(-kReferenceTooLarge);
    }
    bool permanent = d[0] > 0;
    // Every key needs a positive size for a permanent table; sizes (12, 0) with two keys give a
    // temporary one.
    if (N >= 2) permanent = d[0] > 0 && d[1] > 0 && (N == 2 || d[2] > 0);
    const I8 code = 100 * P + 10 * T + N;

    if (permanent) {
        header(idgr, IFTAB) = ifile;
        header(idgr, NRTAB) = code;
        header(idgr, NWALL) = d[0];
        header(idgr, NWALL2) = N >= 2 ? d[1] : 0;
        header(idgr, NWALL3) = N >= 3 ? d[2] : 0;
        // The new table starts with nothing in use. The extents of an old table are put back only
        // after its entries have been copied.
        header(idgr, NWTAB) = header(idgr, NWTAB2) = header(idgr, NWTAB3) = 0;
        header(idgr, IATAB) = 0;
        header(idgr, IPSEQ) = 0;
        header(idgr, IHTAB) = 0;
        header(idgr, ISUPHD) = store().default_walk;
        header(idgr, IDSEQ) = N == 2 ? 1 : 0;
        header(idgr, IPTAB) = 0;
        header(idgr, IDSEQ2) = header(idgr, IDSEQ3) = 0;
        int ps = 0;
        PHED73(name, idgr, static_cast<int>(N), ps);
        if (ps < 0) {
            ISTAT = ps;
            return;
        }
        if (ps != 0) ISTAT = ps;
        const I8 size = writer::table_entries(idgr, N);
        // IPTAB was set to 0 above, so the base can be taken only after PHED73 has run.
        I8 ip = header(idgr, IPTAB);
        // Clears the word at the base and all entries behind it. Zero is what marks an entry as
        // having no record, so the area must not keep earlier contents.
        files::MDCI02(ifile, ip, size + 1, 0);
        if (dhs().IERR < 0) return fail(dhs_failure("PTAB73", -kPointerTableAllocation, idgr));
        // A table that takes no entries of an old one holds zeros alone.
        if (!(have_old && hw(old, IPTAB) > 0)) writer::note_zeroed_table(idgr);
        if (N == 2 && T == 0 && P == 1) {
            I8 adr = 0;
            const std::array<int, 3> it{static_cast<int>(d[0]), static_cast<int>(d[1]), 0};
            int cs = 0;
            CHNK73(name, it, static_cast<int>(N), ifile, adr, 0, cs);
            if (cs < 0) ISTAT = cs;
        }
        if (store().print_level >= 2 && N <= 1)
            dhs_line("     Pointer table created. IDGR: " + name + " IND:" + fi(idgr, 6) + "     NREF:" + fi(N, 3) +
                     "ITAB:" + fi(d[0], 8));
    } else {
        // Temporary table in a scratch slot.
        int slot = take_slot(idgr, name);
        // When no slot is free, one other temporary table is completed to gain its slot, and the
        // search is repeated once.
        if (slot == 0 && free_a_slot()) slot = take_slot(idgr, name);
        if (slot == 0) {
            dhs_line(" *** ERROR PTAB73, FLAG=" + fi(-kScratchNotLocated, 6) + " Scratch array not available.");
            ISTAT = -kScratchNotLocated;
            return;
        }
        header(idgr, IATAB) = slot;
        const I8 base = files::IACD03(slot, 0);
        header(idgr, IPTAB) = base;
        I8 p = base;
        const I8 zero = 0;
        // The word at the base is set as in a permanent table, and the first entry follows at base
        // + 1.
        files::NCDW01(slot, p, 1, std::span<const I8>(&zero, 1));
        if (dhs().IERR < 0) return fail(dhs_failure("PTAB73", -kPointerTableAllocation, idgr));
        // The negative size is the mark of a temporary table, by which PTCL73, PREM73 and
        // complete_temporary_tables recognise it.
        header(idgr, NWALL) = -1;
        header(idgr, NWTAB) = header(idgr, NWTAB2) = header(idgr, NWTAB3) = 0;
        header(idgr, IDSEQ) = header(idgr, IPSEQ) = 0;
        header(idgr, IFTAB) = ifile;
        header(idgr, NRTAB) = code;
        header(idgr, IHTAB) = have_old ? hw(old, IHTAB) : 0;
        if (N >= 2) header(idgr, ISUPHD) = store().default_walk;
        if (N == 3) header(idgr, NWALL2) = header(idgr, NWALL3) = header(idgr, IDSEQ2) = header(idgr, IDSEQ3) = 0;
        // The header record of a table that turned temporary is returned below;
        // a new one is written when the table is completed.
        header(idgr, IHTAB) = 0;
    }

    if (have_old && hw(old, IPTAB) > 0) {
        const I8 ob = hw(old, IPTAB);
        const I8 nb = header(idgr, IPTAB);
        const I8 nia = header(idgr, IATAB);
        const I8 oia = hw(old, IATAB);
        bool ok = true;
        if (N <= 1) {
            // The extra word is the one at the base, which moves along with the entries.
            ok = copy_words(ifile, oia, ob, nia, nb, hw(old, NWTAB) + 1);
        } else if (N == 2) {
            // The length of a row is NWALL2, so a new second size shifts every row and they must
            // be copied one by one. Going from 5 to 8 columns, row 3 moves from ob + 11 to nb +
            // 17. Only the columns in use are copied; the others keep the zeros set above.
            for (I8 k1 = 1; ok && k1 <= hw(old, NWTAB); ++k1)
                ok = copy_words(ifile, 0, ob + (k1 - 1) * hw(old, NWALL2) + 1, 0,
                                nb + (k1 - 1) * header(idgr, NWALL2) + 1, hw(old, NWTAB2));
        } else {
            // The same for three keys, with one run for each pair of first and second key. With
            // NWALL2 = 4 and NWALL3 = 10, the run of keys (2, 3) starts at base + (4 + 2) * 10 + 1
            // = base + 61.
            for (I8 k1 = 1; ok && k1 <= hw(old, NWTAB); ++k1)
                for (I8 k2 = 1; ok && k2 <= hw(old, NWTAB2); ++k2)
                    ok = copy_words(ifile, 0, ob + ((k1 - 1) * hw(old, NWALL2) + (k2 - 1)) * hw(old, NWALL3) + 1, 0,
                                    nb + ((k1 - 1) * header(idgr, NWALL2) + (k2 - 1)) * header(idgr, NWALL3) + 1,
                                    hw(old, NWTAB3));
        }
        if (!ok) return fail(dhs_failure("PTAB73", -kPointerTableWrite, idgr));
        header(idgr, NWTAB) = hw(old, NWTAB);
        header(idgr, IDSEQ) = hw(old, IDSEQ);
        if (N >= 2) {
            header(idgr, NWTAB2) = hw(old, NWTAB2);
            header(idgr, IDSEQ2) = hw(old, IDSEQ2);
        }
        if (N >= 3) {
            header(idgr, NWTAB3) = hw(old, NWTAB3);
            header(idgr, IDSEQ3) = hw(old, IDSEQ3);
        }
        header(idgr, ISUPHD) = hw(old, ISUPHD);
        // PHED73 ran before with extents of 0, so the header record is written again now that the
        // old ones are restored.
        if (permanent && (hw(old, NWTAB) > 0 || hw(old, NWTAB2) > 0)) {
            int ps = 0;
            PHED73(name, idgr, static_cast<int>(N), ps);
            if (ps < 0) {
                ISTAT = ps;
                return;
            }
        }
        if (hw(old, NWALL) > 0 && hw(old, IHTAB) > 0) {
            I8 osize = hw(old, NWALL);
            if (N >= 2) osize *= hw(old, NWALL2);
            if (N >= 3) osize *= hw(old, NWALL3);
            // Header record and table are released as one stretch, from IHTAB up to the last
            // entry. With the header at 1000, the base at 1010 and 20 entries this is 31 words. It
            // must come after the copy, which still reads from this area.
            const I8 len = ob + osize - hw(old, IHTAB) + 1;
            if (oia > 0)
                files::RECD03(oia, hw(old, IHTAB), len);
            else
                files::REMI03(ifile, hw(old, IHTAB), len);
            if (dhs().IERR < 0) return fail(dhs_failure("PTAB73", -kPointerTableNotReleased, idgr));
            if (dhs().IERR > 0) dhs().IERR = 0;
        } else if (hw(old, NWALL) < 0 && oia > 0) {
            if (!writer::release_scratch(oia)) {
                ISTAT = -kScratchNotLocated;
                dhs_line(" *** ERROR PTAB73, FLAG=" + fi(-kScratchNotLocated, 6) + " Scratch array not available.");
                return;
            }
        }
    }
    if (store().print_level >= 2 && N == 3 && permanent)
        dhs_line("     Pointer table created. IDGR: " + name + " IND:" + fi(idgr, 6) + "     NREF:" + fi(N, 3) +
                 "ITAB:" + fi(d[0], 8) + fi(d[1], 8) + fi(d[2], 8));
    update_directory_entry(idgr);
}

// Gives a temporary table its final place on the file, sized to the extents in use. With no key or
// one key the entries are copied as they stand. With more keys each listed record is read for its
// keys and entered at the matching position. A table that is already permanent is left alone, and
// ISTAT then takes the status of the lookup.
void PTCL73(std::string_view NAME, int& ISTAT) {
    if (!output_is_direct()) return;
    const std::string name = name8(NAME);
    const I8 ifile = output_file()->unit;
    I8 idgr = 0, N = 0, T = 0, tmpl = -1;
    int st = 0;
    writer::find_output_group(name, false, idgr, N, T, st, tmpl);
    if (idgr <= 0 || header(idgr, NWALL) >= 0) {
        ISTAT = st;
        return;
    }
    ISTAT = 0;
    auto fail = [&](int code) {
        ISTAT = code;
        if (code != -kWritingNotAllowed) dhs_line(" *** ERROR FROM PTCL73, ERROR FLAG=" + fi(code, 6));
    };
    if (!writer::write_held_entries()) return fail(dhs_failure("PTCL73", -kPointerTableWrite, idgr));
    // The scratch slot and its base are kept here because the header words are cleared next, yet
    // the old contents must still be read and the slot released at the end.
    const I8 ia = header(idgr, IATAB);
    const I8 ob = header(idgr, IPTAB);
    header(idgr, IATAB) = 0;
    header(idgr, IHTAB) = 0;
    header(idgr, IPTAB) = 0;
    header(idgr, IFTAB) = ifile;
    N = header(idgr, NRTAB) % 10;
    T = (header(idgr, NRTAB) % 100) / 10;
    const int prec = writer::group_precision(idgr);
    if (N <= 1) {
        header(idgr, NWALL) = header(idgr, NWTAB);
        int ps = 0;
        PHED73(name, idgr, static_cast<int>(N), ps);
        if (ps < 0) {
            ISTAT = ps;
            return;
        }
        if (!copy_words(ifile, ia, ob, 0, header(idgr, IPTAB), header(idgr, NWTAB) + 1))
            return fail(dhs_failure("PTCL73", -kPointerTableWrite, idgr));
    } else {
        // In a list IDSEQ is the number of addresses stored, not a key.
        const I8 count = header(idgr, IDSEQ);
        header(idgr, NWALL) = header(idgr, NWTAB);
        header(idgr, NWALL2) = header(idgr, NWTAB2);
        if (N == 3) header(idgr, NWALL3) = header(idgr, NWTAB3);
        int ps = 0;
        PHED73(name, idgr, static_cast<int>(N), ps);
        if (ps < 0) {
            ISTAT = ps;
            return;
        }
        I8 ip = header(idgr, IPTAB);
        // All entries must be zero before the records are entered, as a value other than 0 is
        // taken below for a record with the same keys.
        files::MDCI02(ifile, ip, writer::table_entries(idgr, N) + 1, 0);
        if (dhs().IERR < 0) return fail(dhs_failure("PTCL73", -kPointerTableAllocation, idgr));
        std::array<I8, kPiece> list{};
        for (I8 done = 0; done < count; done += kPiece) {
            const I8 piece = std::min<I8>(kPiece, count - done);
            I8 p = ob + 1 + done;
            files::NCDR01(ia, p, piece, std::span<I8>(list.data(), static_cast<std::size_t>(piece)));
            if (dhs().IERR < 0) return fail(dhs_failure("PTCL73", -kPointerTableRead, idgr));
            for (I8 i = 0; i < piece; ++i) {
                const I8 a = list[static_cast<std::size_t>(i)];
                std::array<float, 6> w{};
                // The keys follow the first word of the record, so N + 1 words are enough. Type 5
                // has its second key in word 6 and needs six.
                const std::size_t want = T == 5 ? 6 : static_cast<std::size_t>(N + 1);
                if (!writer::read_record_words(ifile, a, prec, std::span<float>(w.data(), want))) {
                    dhs_line("     Error reading from pointer table.");
                    return fail(-kPointerTableRead);
                }
                // Keys are stored as real numbers and rounded back to integers. With two keys, a
                // record beginning 20, 3, 7 has the keys (3, 7). An unused third key is set to 1
                // and so passes the range check.
                const I8 k[3] = {nint(w[1]), T == 5 ? nint(w[5]) : nint(w[2]), N == 3 ? nint(w[3]) : 1};
                // A key outside the table would give the address of some other entry or of a word
                // behind the table, so it ends the completion before an address is formed.
                if (k[0] < 1 || k[1] < 1 || k[2] < 1 || k[0] > header(idgr, NWALL) || k[1] > header(idgr, NWALL2) ||
                    (N == 3 && k[2] > header(idgr, NWALL3))) {
                    dhs_line("     Error reading from pointer table.");
                    return fail(-kPointerTableRead);
                }
                const I8 e = writer::entry_address(idgr, N, k);
                I8 v = 0;
                if (!writer::get_entry(idgr, e, v)) {
                    dhs_line("     Error reading from pointer table.");
                    return fail(-kPointerTableRead);
                }
                if (v == 0) {
                    if (!writer::put_entry(idgr, e, a)) return fail(dhs_failure("PTCL73", -kPointerTableWrite, idgr));
                    header(idgr, IPSEQ) = e;
                } else if (T == 5) {
                    I8 at = v, link = 0, steps = 0;
                    while (true) {
                        // The limit on steps ends the search in a chain that leads back into
                        // itself.
                        if (!writer::read_link(ifile, at, prec, link) || ++steps > 100000000) {
                            dhs_line("     Error in chaining of records. IDGR:" + name);
                            return fail(-kUntextedFailure);
                        }
                        if (link <= 0) break;
                        at = link;
                    }
                    // The new record becomes the last one: the former end points to it, and its
                    // own link is set to 0 to close the chain.
                    if (!writer::write_link(ifile, at, prec, a) || !writer::write_link(ifile, a, prec, 0)) {
                        dhs_line("     Error in chaining of records. IDGR:" + name);
                        return fail(-kUntextedFailure);
                    }
                    header(idgr, IPSEQ) = a;
                } else {
                    // For the other types the first record keeps the entry. A later one with the
                    // same keys is left out of the table, which gives a notice while the loop goes
                    // on.
                    ISTAT = kRecordAlreadyEstablished;
                    plog(0, "     Record is already established. IDGR:" + name + fi(N, 8) + fi(k[0], 8) + fi(k[1], 8) +
                                fi(idgr, 8) + fi(ia, 8) + fi(ifile, 8) + fi(e, 12) + fi(v, 12));
                }
            }
        }
    }
    // IDSEQ may have counted list entries until now; in the finished table it is the current key,
    // and 0 means none so far.
    header(idgr, IDSEQ) = 0;
    // The slot is released last, since the entries or addresses were read from it up to here.
    if (!writer::release_scratch(ia)) {
        ISTAT = -kScratchNotLocated;
        dhs_line(" *** ERROR PTCL73, FLAG=" + fi(-kScratchNotLocated, 6) + " Scratch array not available.");
        return;
    }
    // With IATAB now 0, the directory gets the address of the new header record in place of 0.
    update_directory_entry(idgr);
    if (store().print_level >= 2) dhs_line("     Pointer table completed. IDGR: " + name + fi(header(idgr, NWTAB), 8));
}

// Completes the temporary tables whose header names the file IFILE. A failure does not stop the
// loop, and the last negative status is the one returned. Notices are dropped and ISTAT is left
// untouched when nothing fails, so the caller has to set it beforehand.
void complete_temporary_tables(long long IFILE, int& ISTAT) {
    RecordStore& s = store();
    for (int k = 1; k <= s.headers_in_use; ++k) {
        const I8 idgr = 18 * k - 17;
        if (header(idgr, IFTAB) != IFILE || header(idgr, NWALL) >= 0) continue;
        int st = 0;
        PTCL73(header_name(idgr), st);
        if (st < 0) ISTAT = st;
    }
}

}  // namespace kalbro::interface_file
