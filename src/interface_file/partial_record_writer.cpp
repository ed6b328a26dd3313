// Writing a run of words into a record of the output file, lengthening the
// record first when asked.
#include "interface_file/partial_record_writer.h"

#include <algorithm>
#include <array>
#include <vector>

#include "files/allocation.h"
#include "files/dhs_control.h"
#include "interface_file/pointer_tables.h"
#include "interface_file/record_delete.h"
#include "interface_file/sequential_writer.h"
#include "interface_file/status_codes.h"
#include "interface_file/writer_common.h"

namespace kalbro::interface_file {

using files::dhs;
using files::dhs_line;
using writer::fi;
using writer::plog;

// A call on the addressable kind goes through four stages: the keys become the position of a table
// entry, the entry gives the record address, a record shorter than NWG is moved to a larger area,
// and REC is written from word IPREC on. Failures leave through fail with a negative ISTAT and an
// error line. Positive values are notices, some of which still let the write go ahead.
void PREM73(std::string_view NAME, int NWG, std::span<const int> IREF, int NIREF, int IPREC, std::span<const float> REC,
            int& NWR, int& ISTAT) {
    ISTAT = 0;
    const std::string name = name8(NAME);
    FileEntry* out = output_file();
    auto fail = [&](int code) {
        ISTAT = code;
        dhs_line(error_return_line("PREM73", code));
    };
    if (!out || (out->kind != "TIRMAX" && out->kind != "FORMATTED" && out->kind != "UNFORMATTED")) {
        dhs_line("     Impossible file type for operation.");
        return fail(-kImpossibleFileType);
    }
    if (out->kind != "TIRMAX") {
        prem_sequential(*out, name, NWG, REC, NWR, ISTAT);
        return;
    }
    const I8 ifile = out->unit;
    I8 idgr = 0, N = 0, T = 0, tmpl = -1;
    int st = 0;
    writer::find_output_group(name, false, idgr, N, T, st, tmpl);
    if (idgr <= 0) {
        ISTAT = kNoPointerTable;
        dhs_line("     Pointer table does not exist, IDGR:" + name);
        return;
    }
    // The code in NRTAB is read by digits: 152 gives N = 2 and T = 5.
    N = header(idgr, NRTAB) % 10;
    T = (header(idgr, NRTAB) % 100) / 10;
    const I8 niref = std::clamp<I8>(NIREF, 0, 3);
    I8 k[3] = {0, 0, 0};
    // Keys that IREF does not supply stay 0, so the check for positive references below turns them
    // away when NIREF promised them.
    for (I8 i = 0; i < niref && i < static_cast<I8>(IREF.size()); ++i) k[i] = IREF[static_cast<std::size_t>(i)];
    auto key_text = [&] {
        std::string l;
        for (I8 i = 0; i < std::max<I8>(niref, 1); ++i) l += fi(k[i], 8);
        return l;
    };
    const I8 required = niref;
    bool bad = false;
    for (I8 i = 0; i < required; ++i)
        if (k[i] <= 0) bad = true;
    if (required == 0 && k[0] < 0) bad = true;
    if (bad) {
        dhs_line("     Reference is zero or negative. IDGR:" + name + "  NREF:" + fi(niref, 2) +
                 "  IREF:" + key_text());
        return fail(-kReferenceNotPositive);
    }
    auto outside = [&] {
        ISTAT = kReferenceOutsideTable;
        plog(0, "     Reference outside pointer table." + name + fi(niref, 4) + key_text());
    };
    I8 epos = 0;
    const I8 nwall = header(idgr, NWALL);
    const I8 b = header(idgr, IPTAB);
    if (nwall == 0) return outside();
    // A table with NWALL -1 is temporary. One key is checked against NWTAB, the part in use, and
    // no key means the current IDSEQ. Two or three keys cannot locate an entry in a list kept in
    // order of arrival, so the position held in IPSEQ is taken.
    if (nwall == -1) {
        if (niref == 1) {
            if (k[0] < 1 || k[0] > header(idgr, NWTAB)) return outside();
            epos = b + k[0];
            header(idgr, IDSEQ) = k[0];
        } else if (niref == 0) {
            epos = b + header(idgr, IDSEQ);
        } else {
            epos = header(idgr, IPSEQ);
        }
    } else if (niref == 0) {
        if (header(idgr, NWTAB) == 0 || k[0] > header(idgr, NWTAB)) return outside();
        if (k[0] == 0) {
            epos = b + header(idgr, IDSEQ);
        } else {
            epos = b + k[0];
            header(idgr, IDSEQ) = k[0];
        }
    } else if (niref == 1) {
        if (header(idgr, NWTAB) == 0 || k[0] > header(idgr, NWTAB)) return outside();
        epos = b + k[0];
        header(idgr, IDSEQ) = k[0];
    } else if (niref == 2) {
        // Two keys beyond the allocated size widen the table instead of ending the call. Each
        // dimension takes the larger of key and present size, so keys (12, 3) on a 10 by 5 table
        // ask for 12 by 5. The other forms of reference only report that they lie outside.
        if (k[0] > header(idgr, NWALL) || k[1] > header(idgr, NWALL2)) {
            const std::array<int, 3> sizes{static_cast<int>(std::max(k[0], header(idgr, NWALL))),
                                           static_cast<int>(std::max(k[1], header(idgr, NWALL2))), 0};
            int ps = 0;
            PTAB73(name, sizes, static_cast<int>(header(idgr, NRTAB)), ps);
            if (ps < 0) return fail(ps);
            if (dhs().IERR < 0) return fail(-kPointerTableAllocation);
            ISTAT = kReferenceOutsideTable;
            plog(0, "     Reference outside pointer table." + name + fi(niref, 4));
        }
        // The extents in use must cover the new keys, both in memory and in the header record,
        // because PTAB73 and PTCL73 copy or size a table by them.
        if (k[0] > header(idgr, NWTAB) || k[1] > header(idgr, NWTAB2)) {
            header(idgr, NWTAB) = std::max(header(idgr, NWTAB), k[0]);
            header(idgr, NWTAB2) = std::max(header(idgr, NWTAB2), k[1]);
            int ps = 0;
            PHED73(name, idgr, static_cast<int>(N), ps);
            if (ps < 0) return fail(ps);
        }
        // IPTAB is read again here rather than taken from b, since the widening above may have
        // moved the table. With NWALL2 = 5, keys (3, 2) give IPTAB + 2 * 5 + 2 = IPTAB + 12.
        epos = header(idgr, IPTAB) + (k[0] - 1) * header(idgr, NWALL2) + k[1];
        header(idgr, IDSEQ) = k[0];
        header(idgr, IDSEQ2) = k[1];
    } else {
        if (k[0] > header(idgr, NWALL) || k[1] > header(idgr, NWALL2) || k[2] > header(idgr, NWALL3)) return outside();
        epos = writer::entry_address(idgr, 3, k);
        header(idgr, IDSEQ) = k[0];
        header(idgr, IDSEQ2) = k[1];
        header(idgr, IDSEQ3) = k[2];
    }
    // Keeps the notice of a widened table so that it can be returned after a complete write.
    const int status_before = ISTAT;
    I8 entry = 0;
    if (!writer::get_entry(idgr, epos, entry)) {
        dhs().IERR = 0;
        dhs_line("     Error reading from pointer table.");
        return fail(-kPointerTableRead);
    }
    if (entry < 0) {
        ISTAT = kRecordEmpty;
        plog(0, "     Record does not exist." + name + fi(niref, 4) + key_text());
        return;
    }
    const int prec = writer::group_precision(idgr);
    I8 length = 0;
    // An entry of 0 means that no record has been stored yet. Its length stays 0, and an NWG above
    // 0 then allocates a first area below.
    if (entry > 0 && !writer::read_length(ifile, entry, prec, length)) {
        dhs().IERR = 0;
        dhs_line("     Error reading from results file.");
        return fail(-kAddressableRead);
    }
    I8 addr = entry;
    if (NWG > length) {
        // Records of type 5 refer to one another by address, and the move below changes only the
        // table entry, so such a record has to stay where it is.
        if (T == 5) {
            dhs_line("     Data group type 5. IDGR: " + name + " cannot be extended by PREM73");
            dhs_line("NWR: " + fi(length, 8) + " NWG: " + fi(NWG, 8));
            return fail(-kType5NotExtendable);
        }
        I8 f = ifile;
        const I8 na = prec == 2 ? files::IAMD03(f, NWG) : files::IAMS03(f, NWG);
        if (na <= 0 || dhs().IERR < 0) {
            if (dhs().IERR == -319) {
                dhs().IERR = 0;
                dhs_line("     Writing is not allowed on this file.");
                return fail(-kWritingNotAllowed);
            }
            dhs().IERR = 0;
            dhs_line("     Error in allocation of result file record.");
            return fail(-kRecordAllocation);
        }
        // The old words are copied before the entry is changed. Word 1 gets the new length NWG and
        // the rest is kept. If a step fails, the new area is given back and the table still points
        // to the old record.
        if (entry > 0 && length > 0) {
            std::vector<float> words(static_cast<std::size_t>(length));
            if (!writer::read_record_words(ifile, entry, prec, words)) {
                dhs().IERR = 0;
                writer::release_record_area(ifile, na, NWG, prec);
                dhs_line("     Error reading from results file.");
                return fail(-kAddressableRead);
            }
            words[0] = static_cast<float>(NWG);
            if (!writer::write_record_words(ifile, na, prec, words)) {
                dhs().IERR = 0;
                writer::release_record_area(ifile, na, NWG, prec);
                dhs_line("     Error writing to addressable results file.");
                return fail(-kAddressableWrite);
            }
        }
        if (!writer::put_entry(idgr, epos, na)) {
            dhs().IERR = 0;
            writer::release_record_area(ifile, na, NWG, prec);
            dhs_line("     Error writing to pointer table.");
            return fail(-kPointerTableWrite);
        }
        // The old area is released only once the entry points to the new one, so the table does
        // not refer to released space.
        if (entry > 0 && length > 0) {
            writer::release_record_area(ifile, entry, length, prec);
            if (dhs().IERR > 0) dhs().IERR = 0;
        }
        addr = na;
        length = NWG;
    }
    // The test uses the length after any extension. It also ends a call with entry 0 and NWG 0:
    // the length is 0, every IPREC lies outside, and nothing is written at address 0.
    if (IPREC > length || IPREC < 1) {
        ISTAT = kPointerOutsideRecord;
        plog(0, "     Pointer is outside record size. IDGR:" + name + " NIREF:" + fi(niref, 4) + " IREF:" + key_text() +
                    " IPREC:" + fi(IPREC, 8) + " NREC:" + fi(length, 8) + " NWR: " + fi(NWR, 8));
        return;
    }
    // The run reaches at most to the end of the record. With length 100 and IPREC 91 there is room
    // for 10 words: NWR = 25 writes 10 of them and keeps the earlier status, while NWR = 4 writes
    // 4 and returns kGroupLongerThanBuffer.
    I8 n = length - IPREC + 1;
    const I8 given = std::clamp<I8>(NWR, 0, static_cast<I8>(REC.size()));
    if (n > given) {
        n = given;
        ISTAT = kGroupLongerThanBuffer;
    } else {
        ISTAT = status_before;
    }
    // IPREC counts from 1, so word 1 lies at addr itself.
    if (!writer::write_record_words(ifile, addr + IPREC - 1, prec, REC.first(static_cast<std::size_t>(n)))) {
        dhs().IERR = 0;
        dhs_line("     Error writing to addressable results file.");
        return fail(-kAddressableWrite);
    }
    plog(2, "     PREM73, IDGR: " + name);
}

}  // namespace kalbro::interface_file
