// Deleting data groups and records of the output file and returning areas
// counted in 8-byte words.
#include "interface_file/record_delete.h"

#include <algorithm>
#include <array>

#include "files/allocation.h"
#include "files/cd_array.h"
#include "files/data_group_lookup.h"
#include "files/dhs_control.h"
#include "files/dhs_open.h"
#include "files/md_transfer.h"
#include "interface_file/pointer_tables.h"
#include "interface_file/scratch_timing.h"
#include "interface_file/status_codes.h"
#include "interface_file/writer_common.h"

namespace kalbro::interface_file {

using files::dhs;
using files::dhs_line;
using writer::fi;
using writer::plog;

// Space on the output file is given back here at three levels: an area of 8-byte words, a single
// record, and a whole data group. DTAB73 and DREC73 find the group's header slot, complete a
// temporary table first, and take record addresses from the pointer table. Both then pass each
// address to release_chain, which returns the record or, for record type 5, the whole linked
// chain. REMD03 stands apart and converts its area to 4-byte words for the allocation account. The
// file layer reports through the shared IERR, which the two group routines set back to 0 before
// they return an error of their own in ISTAT.
void REMD03(I8 IFILE, I8 IP, I8 NW) {
    auto& c = dhs();
    if (c.IERR < 0) return;
    c.IERR = 0;
    if (c.IPSWAL > 2) dhs_line("ENTERING REMD03 : IFILE=" + fi(IFILE, 5) + " IP=" + fi(IP, 15) + " NW=" + fi(NW, 10));
    // IERR is set to 0 for the dump and to the code again after it, so the caller finds the error
    // whatever the dump left there. The dump is attempted for a valid file number only, as this
    // handler also serves a wrong IFILE.
    auto error = [&](I8 code) {
        c.IERR = code;
        dhs_line(" *** ERROR RETURN FROM REMD03 ***");
        dhs_line("ERROR FLAG =" + fi(code, 3) + " IFILE=" + fi(IFILE, 5) + " IP=" + fi(IP, 15) + " NW=" + fi(NW, 10));
        dhs_line("DUMP OF ALLOCATION ACCOUNT OF FILE" + fi(IFILE, 4) + " IS ATTEMPTED");
        c.IERR = 0;
        if (IFILE >= 1 && IFILE <= c.NMDF) files::DHSDMP(IFILE);
        c.IERR = code;
    };
    if (IFILE < 1 || IFILE > c.NMDF) return error(-2);
    // The order of the two tests matters: the packet of the file is looked at only when NWSI02
    // gives a non-zero value. A file that is not open counts as a warning, and IERR stays 0.
    if (files::NWSI02(IFILE) == 0 || c.W(files::packet_head(IFILE) - 5) == 0) {
        dhs_line(" *** WARNING FROM REMD03 ***");
        dhs_line("Attempt to release area on file that was not open.");
        dhs_line("STATUS FLAG =" + fi(0, 3) + " IFILE=" + fi(IFILE, 5) + " IP=" + fi(IP, 15) + " NW=" + fi(NW, 10));
        return;
    }
    if (IP <= 0 || NW <= 0) return error(-2);
    if (c.IPSWAL > 3) files::DHSDMP(IFILE);
    // One file word per 8-byte value: file words IP ... IP + NW - 1, which are
    // the 4-byte words 2 IP - 1 ... 2 (IP + NW - 1).
    files::REMS03(IFILE, 2 * (IP - 1) + 1, 2 * NW);
    if (c.IPSWAL > 2) dhs_line("LEAVING REMD03");
}

namespace {

// NAME must already be padded to 8 characters. Both names fill the 8 places, so they compare
// without trailing blanks.
bool is_kept_group(const std::string& n) { return n == "HIERARCH" || n == "HSUPTRAN"; }

// IDGR is the position of the slot's first header word, and a slot takes 18 words: positions 1, 19
// and 37 give slots 1, 2 and 3. Clearing the last slot lowers the count in use by one, while a
// slot cleared further down stays within the count with a blank name.
void clear_header_slot(I8 idgr) {
    RecordStore& s = store();
    const I8 slot = (idgr + 17) / 18;
    s.headers[static_cast<std::size_t>(slot - 1)].fill(0);
    s.names[static_cast<std::size_t>(slot - 1)] = std::string(8, ' ');
    if (slot == s.headers_in_use) --s.headers_in_use;
    files::FDGR73_forget();
}

// Returns the record chain at A (type 5: with its link words).  False after a
// negative IERR; WARN is set on a positive account warning.
bool release_chain(I8 ifile, I8 a, int prec, bool type5, bool& empty, bool& warn, I8& words) {
    words = 0;
    // The guard puts an upper bound on the walk, so links that run in a circle cannot hold it for
    // ever.
    for (I8 guard = 0; a > 0 && guard < 100000000; ++guard) {
        I8 l = 0;
        if (!writer::read_length(ifile, a, prec, l)) return false;
        // A length of 0 or below gives no area that could be returned. The caller learns of it
        // through EMPTY, and the result is still true because no read failed.
        if (l <= 0) {
            empty = true;
            return true;
        }
        if (!type5) {
            writer::release_record_area(ifile, a, l, prec);
            if (dhs().IERR < 0) return false;
            if (dhs().IERR > 0) {
                dhs().IERR = 0;
                warn = true;
            }
            words = l;
            return true;
        }
        // The link is read before the area is returned, since the way to the next record lies
        // inside that area.
        I8 link = 0;
        if (!writer::read_link(ifile, a, prec, link)) return false;
        const I8 w = writer::link_words(ifile, prec);
        // The link lies directly before the record and is returned with it. With a = 100, w = 2
        // and a length of 30 at precision 1, the area starts at 98 and has 32 words. At precision
        // 2 the link is the one 8-byte word before the record.
        const I8 start = prec == 2 ? a - 1 : a - w;
        writer::release_record_area(ifile, start, l + w, prec);
        if (dhs().IERR < 0) return false;
        if (dhs().IERR > 0) {
            dhs().IERR = 0;
            warn = true;
        }
        words += l + w;
        a = link;
    }
    return true;
}

}  // namespace

// Errors leave as negated status constants with a printed line, whereas conditions such as a
// missing table leave as the plain constant. The header slot is cleared last, because the steps
// before it still take addresses and dimensions from it.
void DTAB73(std::string_view NAME, int& ISTAT) {
    ISTAT = 0;
    const std::string name = name8(NAME);
    auto fail = [&](int code) {
        ISTAT = code;
        dhs_line(" *** ERROR RETURN FROM DTAB73, ERROR FLAG =" + fi(code, 6));
    };
    if (!output_is_direct()) {
        dhs_line("     Impossible file type for operation." + (output_file() ? output_file()->kind : std::string()));
        return fail(-kImpossibleFileType);
    }
    const I8 ifile = output_file()->unit;
    I8 idgr = 0, N = 0, T = 0, tmpl = -1;
    int st = 0;
    writer::find_output_group(name, false, idgr, N, T, st, tmpl);
    if (idgr <= 0) {
        ISTAT = kNoPointerTable;
        plog(0, "     Pointer table does not exist, IDGR:" + name);
        return;
    }
    // Kept groups are left untouched and ISTAT stays 0, so a caller cannot tell this from a
    // deletion.
    if (is_kept_group(name)) return;
    // A temporary table is first completed, then deleted as a permanent one.
    if (header(idgr, NWALL) < 0) {
        int cs = 0;
        PTCL73(name, cs);
        if (cs < 0) return fail(cs);
        writer::find_output_group(name, false, idgr, N, T, st, tmpl);
    }
    // NRTAB is split by digits: 252 gives N = 2 keys and T = 5.
    N = header(idgr, NRTAB) % 10;
    T = (header(idgr, NRTAB) % 100) / 10;
    plog(2, "     DTAB73, Release of data group, IDGR: " + name + fi(N, 8) + fi(idgr, 8) + fi(header(idgr, NWALL), 8));
    if (header(idgr, NWTAB) == 0) {
        ISTAT = kNoPointerTable;
        plog(0, "     Pointer table does not exist, IDGR:" + name);
        return;
    }
    const int prec = writer::group_precision(idgr);
    const I8 S = writer::table_entries(idgr, N);
    // The header record and its table were taken as one integer area.
    if (header(idgr, IFTAB) > 0 && header(idgr, IHTAB) > 0) {
        // The area runs from the header record to the last table entry, both included. With IHTAB
        // = 101, IPTAB = 118 and S = 50 the last entry is at 168, which makes 68 words.
        files::REMI03(ifile, header(idgr, IHTAB), header(idgr, IPTAB) + S - header(idgr, IHTAB) + 1);
        if (dhs().IERR < 0) {
            dhs().IERR = 0;
            dhs_line("     Failure to release pointer table." + name);
            return fail(-kPointerTableNotReleased);
        }
        if (dhs().IERR > 0) dhs().IERR = 0;
    }
    bool empty = false, warn = false;
    I8 k[3] = {0, 1, 1};
    // With up to one key the entries in use are walked, otherwise every allocated combination of
    // keys.
    const I8 total = N <= 1 ? header(idgr, NWTAB) : S;
    for (I8 e = 1; e <= total && !warn; ++e) {
        if (N <= 1) {
            k[0] = e;
            header(idgr, IDSEQ) = e;
        } else if (N == 2) {
            // The entry number is turned back into keys, the last key running fastest. With NWALL2
            // = 5, entry 12 gives keys 11 / 5 + 1 = 3 and 11 % 5 + 1 = 2.
            k[0] = (e - 1) / header(idgr, NWALL2) + 1;
            k[1] = (e - 1) % header(idgr, NWALL2) + 1;
        } else {
            const I8 d23 = header(idgr, NWALL2) * header(idgr, NWALL3);
            k[0] = (e - 1) / d23 + 1;
            k[1] = ((e - 1) % d23) / header(idgr, NWALL3) + 1;
            k[2] = (e - 1) % header(idgr, NWALL3) + 1;
        }
        I8 entry = 0;
        if (!writer::get_entry(idgr, writer::entry_address(idgr, N, k), entry)) {
            // IERR must not stay negative after the error is reported: routines such as REMD03
            // return at once when they find it so.
            dhs().IERR = 0;
            dhs_line("     Error reading pointer table.");
            return fail(-kPointerTableRead);
        }
        // Empty entries are normal in a table with several keys. They leave kRecordEmpty in ISTAT,
        // yet the deletion goes on, so this status does not mean that the group is still there.
        if (entry <= 0) {
            ISTAT = kRecordEmpty;
            plog(1, "     Record does not exist, IDGR: " + name + " IREF:" + fi(e, 8));
            continue;
        }
        I8 words = 0;
        if (!release_chain(ifile, entry, prec, T == 5, empty, warn, words)) {
            dhs().IERR = 0;
            dhs_line("     Failure to release record.");
            return fail(-kRecordNotReleased);
        }
        if (empty) {
            ISTAT = kRecordEmpty;
            empty = false;
        }
    }
    if (N >= 2) plog(0, "     End of data group type.");
    // The file word at IWRK1 is set to zero while the header still holds its address. A failed
    // write does not stop the deletion.
    if (name != "PTAB    " && header(idgr, IWRK1) > 0) {
        I8 p = header(idgr, IWRK1);
        const I8 zero = 0;
        files::MAWI02(ifile, p, 1, std::span<const I8>(&zero, 1));
        if (dhs().IERR < 0) dhs().IERR = 0;
    }
    clear_header_slot(idgr);
}

// The keys are checked first, then the table entry is set to zero, and last the record is
// returned. For record type 5 this takes the whole chain under the keys, and NW includes the link
// words.
void DREC73(std::string_view NAME, I8& NW, std::span<const int> IREF, int NIREF, int& ISTAT) {
    ISTAT = 0;
    NW = 0;
    const std::string name = name8(NAME);
    auto fail = [&](int code) {
        ISTAT = code;
        dhs_line(" *** ERROR RETURN FROM DREC73, ERROR FLAG =" + fi(code, 6));
    };
    if (!output_is_direct()) {
        dhs_line("     Impossible file type for operation." + (output_file() ? output_file()->kind : std::string()));
        return fail(-kImpossibleFileType);
    }
    const I8 ifile = output_file()->unit;
    I8 idgr = 0, N = 0, T = 0, tmpl = -1;
    int st = 0;
    writer::find_output_group(name, false, idgr, N, T, st, tmpl);
    if (idgr <= 0) {
        ISTAT = kNoPointerTable;
        plog(0, "     Pointer table does not exist, IDGR:" + name);
        return;
    }
    if (is_kept_group(name) || name == "PTAB    ") return;
    if (header(idgr, NWALL) < 0) {
        int cs = 0;
        PTCL73(name, cs);
        if (cs < 0) return fail(cs);
    }
    N = header(idgr, NRTAB) % 10;
    T = (header(idgr, NRTAB) % 100) / 10;
    const I8 keys = std::max<I8>(N, 1);
    const I8 given = std::clamp<I8>(NIREF, 0, static_cast<I8>(IREF.size()));
    // Too many keys give a message only, and the first N are used. A group without keys still
    // needs one value, the number of the record.
    if (N > 0 && N != NIREF)
        dhs_line("     Wrong number of Reference values. IDGR:" + name + " NIREF:" + fi(NIREF, 4) +
                 " NREF:" + fi(N, 4));
    if (given < keys) {
        // Key values that were not given never choose a record.
        ISTAT = kWrongReferenceCount;
        plog(0, "     Too few reference values. IDGR:" + name);
        return;
    }
    I8 k[3] = {1, 1, 1};
    for (I8 i = 0; i < keys; ++i) k[i] = IREF[static_cast<std::size_t>(i)];
    const int dims[3] = {NWALL, NWALL2, NWALL3};
    bool outside = false;
    for (I8 i = 0; i < keys; ++i) {
        // Up to one key is held against the entries in use, two or three keys against the
        // allocated dimensions.
        const I8 top = N <= 1 ? header(idgr, NWTAB) : header(idgr, dims[i]);
        if (k[i] < 1 || k[i] > top) outside = true;
    }
    if (outside) {
        ISTAT = kReferenceOutsideTable;
        std::string l = "     Reference outside pointer table." + name;
        for (I8 i = 0; i < keys; ++i) l += fi(k[i], 8);
        plog(0, l);
        return;
    }
    if (N <= 1) {
        // GREC73 continues at IDSEQ + 1, which is the deleted key itself; its entry is then zero
        // and is passed over.
        header(idgr, IDSEQ) = k[0] - 1;
        // Deleting the last record shortens the table by one: with NWTAB = 40 and key 40 it
        // becomes 39. This happens before the entry is looked at, so it also applies when that
        // entry is already empty.
        if (k[0] == header(idgr, NWTAB)) {
            header(idgr, NWTAB) = k[0] - 1;
            int ps = 0;
            PHED73(name, idgr, static_cast<int>(N), ps);
        }
    } else {
        header(idgr, IDSEQ) = k[0];
        header(idgr, IDSEQ2) = k[1];
        if (N == 3) header(idgr, IDSEQ3) = k[2];
    }
    const I8 epos = writer::entry_address(idgr, N, k);
    I8 entry = 0;
    // The entry is set to zero before the area goes back, so the table does not list an area that
    // has been returned. If the read fails, the write is not tried.
    if (!writer::get_entry(idgr, epos, entry) || !writer::put_entry(idgr, epos, 0)) {
        dhs().IERR = 0;
        dhs_line("     Error reading from pointer table.");
        return fail(-kPointerTableRead);
    }
    if (entry <= 0) {
        ISTAT = kRecordEmpty;
        std::string l = "     Record does not exist. IDGR:" + name + " IREF:";
        for (I8 i = 0; i < keys; ++i) l += fi(k[i], 8);
        plog(0, l);
        return;
    }
    bool empty = false, warn = false;
    I8 words = 0;
    if (!release_chain(ifile, entry, writer::group_precision(idgr), T == 5, empty, warn, words)) {
        dhs().IERR = 0;
        dhs_line("     Failure to release record.");
        return fail(-kRecordNotReleased);
    }
    NW = words;
}

}  // namespace kalbro::interface_file
