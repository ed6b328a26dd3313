// Saving a superelement of the output file: its directory of data-group
// header records and its "RESULTS" record in the control chain.
//
// Control records are the kind as three text words, the length word 5 (it
// counts itself) and a body of four 4-byte words; the chain grows in areas of 512 words, "IEXT"
// leading to the next area and "IEND" after the last record.
#include "interface_file/superelement_output.h"

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "files/allocation.h"
#include "files/data_group_lookup.h"
#include "files/dhs_control.h"
#include "files/flush_trace.h"
#include "files/md_transfer.h"
#include "interface_file/pointer_tables.h"
#include "interface_file/status_codes.h"
#include "interface_file/writer_common.h"

namespace kalbro::interface_file {

using files::dhs;
using files::dhs_line;
using writer::fi;
using writer::plog;

namespace {

// Saves the data groups written for one superelement so that they can be found again by its
// reference. PSEL73 builds a "PTAB" directory of header addresses, writes it out, and then walks
// the control chain to record the directory's address under the reference. It either overwrites
// the record that already has this reference or adds one at the end, extending the chain when the
// area is full. The helpers encode and decode the control records, and the directory is dropped
// from memory once it is recorded. The directory is written before the chain points to it.
constexpr I8 kChainArea = 512;

// Kinds come back blank-padded to eight characters, so comparisons need the padded form, such as
// "IEND    ".
std::string kind_of(std::span<const std::int32_t> w) {
    std::vector<std::int32_t> v(w.begin(), w.end());
    std::string text;
    I8 got = 0;
    files::TXCV73(text, 0, v, got, 2);
    return name8(text);
}

// Writes a control record of KIND at 4-byte pointer P with body B.
bool write_control(I8 ifile, I8 p, std::string_view kind, const std::array<std::int32_t, 4>& body) {
    std::vector<std::int32_t> rec = writer::name_words(kind);
    // Three kind words, the length word and four body words make every record written here 8 words
    // long, which is why a following record is placed at +8.
    rec.resize(3, 0);
    rec.push_back(5);
    rec.insert(rec.end(), body.begin(), body.end());
    I8 q = p;
    files::MAWS02(ifile, q, static_cast<I8>(rec.size()), rec);
    return dhs().IERR >= 0;
}

// With precision 2 the address is split into a low and a high word: 4294967301 gives b[1] = 5 and
// b[2] = 1. With precision 1 it has to fit in the single word b[1].
std::array<std::int32_t, 4> results_body(I8 ref, I8 addr, int precision) {
    std::array<std::int32_t, 4> b{};
    b[0] = static_cast<std::int32_t>(ref);
    if (precision == 2) {
        const auto u = static_cast<std::uint64_t>(addr);
        b[1] = static_cast<std::int32_t>(static_cast<std::uint32_t>(u & 0xFFFFFFFFu));
        b[2] = static_cast<std::int32_t>(static_cast<std::uint32_t>(u >> 32));
    } else {
        b[1] = static_cast<std::int32_t>(addr);
    }
    return b;
}

// The directory's in-memory header is not kept after the save.
void drop_directory(I8 dg) {
    RecordStore& s = store();
    // Header positions are 18 apart and start at 1, so position 37 is slot 3, and 18 * 3 - 17
    // leads back to 37.
    const I8 slot = (dg + 17) / 18;
    s.headers[static_cast<std::size_t>(slot - 1)].fill(0);
    s.names[static_cast<std::size_t>(slot - 1)] = std::string(8, ' ');
    // Blank slots are trimmed from the end only; a blank slot between used ones stays, because the
    // other groups' positions depend on their slot numbers.
    while (s.headers_in_use > 0 && s.names[static_cast<std::size_t>(s.headers_in_use - 1)] == std::string(8, ' '))
        --s.headers_in_use;
}

}  // namespace

// Does nothing when the output file is not direct. ISTAT ends as 0 for a new reference, as
// positive kResultReferenceExists when an existing reference was redirected to the new directory,
// and as a negative code after a failure, whose message is already printed.
void PSEL73(int IREF, int& ISTAT) {
    ISTAT = 0;
    if (!output_is_direct()) return;
    const I8 ifile = output_file()->unit;
    auto fail = [&](int code) {
        ISTAT = code;
        dhs_line(error_return_line("PSEL73", code));
    };
    if (IREF == 0) {
        dhs_line("  ** Superelement reference" + fi(IREF, 4) + " should not be used.");
        dhs_line("     it may not be uniquely restored.");
    }
    RecordStore& s = store();
    const std::string dir_name = "PTAB    ";
    // A directory of an earlier superelement still in memory is detached first.
    for (int k = 1; k <= s.headers_in_use; ++k)
        if (s.names[static_cast<std::size_t>(k - 1)] == dir_name) {
            s.headers[static_cast<std::size_t>(k - 1)].fill(0);
            s.names[static_cast<std::size_t>(k - 1)] = std::string(8, ' ');
        }
    const int slots = s.headers_in_use;
    {
        // One entry for each slot in use, plus one because the directory itself may take a new
        // slot.
        const std::array<int, 3> it{std::max(slots + 1, 1), 0, 0};
        int st = 0;
        PTAB73(dir_name, it, 1, st);
        if (st < 0) return fail(st);
    }
    I8 dg = 0, nref = 0, irec = 0;
    int st = 0;
    DGID73(dir_name, dg, nref, irec, st);
    if (dg <= 0) return fail(-kPointerTableWrite);
    // A negative NWALL marks a table that PTCL73 still has to complete, so the addresses are taken
    // from the header only after this.
    if (header(dg, NWALL) < 0) {
        PTCL73(dir_name, st);
        if (st < 0) return fail(st);
    }
    files::FDGR73_forget();
    const I8 b = header(dg, IPTAB);
    const I8 dir_addr = header(dg, IHTAB);
    output_file()->directory = dir_addr;
    I8 in_use = s.headers_in_use;
    const I8 dir_slot = (dg + 17) / 18;
    // Word b of the directory holds the superelement reference, and slot i has its entry at b + i.
    if (header(dg, IFTAB) > 0 && b > 2) {
        I8 p = b;
        const I8 ref = IREF;
        files::MAWI02(ifile, p, 1, std::span<const I8>(&ref, 1));
        if (dhs().IERR < 0) return fail(-kPointerTableWrite);
    }
    std::set<std::string> listed;
    // Going down from the highest slot means that, of two groups with the same name and reference,
    // the one in the higher slot is listed.
    for (I8 i = in_use; i >= 1; --i) {
        const I8 idgr = 18 * i - 17;
        I8 entry = 0;
        const std::string nm = header_name(idgr);
        if (i == dir_slot) {
            // The directory does not list itself, and when it has the last slot it is not counted
            // as in use either.
            if (i == in_use) --in_use;
        } else if (nm != std::string(8, ' ') && header(idgr, IFTAB) == ifile) {
            // A group not yet saved is claimed for this reference. Zero means unclaimed, so
            // reference 0 is kept as -1 and turned back below. A group claimed by reference 7 is
            // thus left out when reference 8 is saved.
            if (header(idgr, IWRK2) == 0) header(idgr, IWRK2) = IREF == 0 ? -1 : IREF;
            const I8 owner = header(idgr, IWRK2) == -1 ? 0 : header(idgr, IWRK2);
            // A group written again for a reference saved before replaces the
            // older group of its name in the directory.
            if (owner == IREF && !listed.insert(nm).second) {
                entry = 0;
            } else if (owner == IREF) {
                if (header(idgr, NWALL) < 0) {
                    int cs = 0;
                    PTCL73(nm, cs);
                }
                if (header(idgr, IFTAB) > 0 && header(idgr, IPTAB) > 2) {
                    int ps = 0;
                    PHED73(nm, idgr, static_cast<int>(header(idgr, NRTAB) % 10), ps);
                } else {
                    dhs_line("     Error writing to pointer table.IDGR: " + nm);
                    dhs_line(" FILE:" + fi(header(idgr, IFTAB), 6) + " POINTER:" + fi(header(idgr, IPTAB), 12) +
                             " SIZE:" + fi(header(idgr, NWTAB), 8));
                }
                // The entry is the address of the group's header record, not of its pointer table.
                entry = header(idgr, IFTAB) > 0 ? header(idgr, IHTAB) : 0;
                header(idgr, IWRK1) = b + i;
                plog(2, "     PSEL73, Data group header saved, IDGR: " + nm +
                            " NREF:" + fi(header(idgr, NRTAB) % 10, 3) + " IND:" + fi(idgr, 6) +
                            " NWALL:" + fi(header(idgr, NWALL), 8));
            }
        }
        // Slots beyond the directory's allocated size are not written. Those within it are written
        // even when the entry is 0, so a slot that is not listed reads as 0.
        if (i <= header(dg, NWALL)) {
            I8 p = b + i;
            files::MAWI02(ifile, p, 1, std::span<const I8>(&entry, 1));
            if (dhs().IERR < 0) return fail(-kPointerTableWrite);
        }
    }
    // Number of slots in use at the directory's highest-key word.
    header(dg, NWTAB) = in_use;
    {
        int ps = 0;
        PHED73(dir_name, dg, 1, ps);
        if (ps < 0) return fail(ps);
    }

    // Walk the control chain.
    const int file_precision = static_cast<int>(std::max<I8>(output_file()->precision, 1));
    // Addresses are taken as one word until a TIRMAX or SCRATCH record in the chain says
    // otherwise.
    int precision = 1;
    I8 pos = 1, area_end = kChainArea, unknown = 0;
    // The bound ends the walk even on a damaged chain that never reaches IEND.
    for (I8 guard = 0; guard < 100000; ++guard) {
        // Kind and length word first, then as much of the body as the record has.
        std::array<std::int32_t, 9> w{};
        I8 p = pos;
        files::MARS02(ifile, p, 1, std::span<std::int32_t>(w.data(), 1));
        // The low byte of the first word tells how many words the kind has. With 3, words 0 to 2
        // are the kind and word 3 is the length; the read below fetches the rest of the kind and
        // the length together.
        const I8 nwk = w[0] & 0xFF;
        if (dhs().IERR >= 0 && nwk >= 2 && nwk <= 3)
            files::MARS02(ifile, p, nwk, std::span<std::int32_t>(w.data() + 1, static_cast<std::size_t>(nwk)));
        if (dhs().IERR < 0) {
            // The error flag is shared, so it is cleared here once the failure has been turned
            // into a status.
            dhs().IERR = 0;
            dhs_line("     Error reading pointer table.");
            return fail(-kPointerTableRead);
        }
        if (nwk < 2 || nwk > 3) {
            dhs_line("     Impossible to update file key table.");
            return fail(-kKeyTableNotUpdated);
        }
        const std::string kind = kind_of(std::span<const std::int32_t>(w.data(), static_cast<std::size_t>(nwk)));
        // The file name record carries a text group in place of a length word.
        const I8 lc = kind == "FILENAME" ? (w[static_cast<std::size_t>(nwk)] & 0xFF) : w[static_cast<std::size_t>(nwk)];
        // The limit keeps the read inside w: with three kind words, at most five more fit after
        // the length word.
        const I8 body = std::clamp<I8>(lc, 0, 8 - nwk);
        if ((kind == "IEXT    " || kind == "RESULTS ") && body > 0) {
            files::MARS02(ifile, p, body, std::span<std::int32_t>(w.data() + nwk + 1, static_cast<std::size_t>(body)));
            if (dhs().IERR < 0) {
                dhs().IERR = 0;
                dhs_line("     Error reading pointer table.");
                return fail(-kPointerTableRead);
            }
        }
        if (kind == "TIRMAX  " || kind == "SCRATCH ") {
            // The precision is the third body word. The length counts itself, so it must be at
            // least 4 for that word to exist.
            if (lc > 3) {
                std::array<std::int32_t, 1> pr{};
                I8 q = pos + nwk + 3;
                files::MARS02(ifile, q, 1, pr);
                precision = pr[0] == 2 ? 2 : 1;
            }
        } else if (kind == "IEXT    ") {
            const I8 at = w[static_cast<std::size_t>(nwk + 2)];
            // An extension must lead forward; an address at or before this record could make the
            // walk go round in circles.
            if (at <= pos) {
                dhs_line("     Impossible to update file key table.");
                return fail(-kKeyTableNotUpdated);
            }
            pos = at;
            area_end = at + kChainArea - 1;
            continue;
        } else if (kind == "RESULTS " && w[static_cast<std::size_t>(nwk + 1)] == IREF) {
            // The reference is on the file already: its record takes the new directory.
            I8 old = static_cast<std::uint32_t>(w[static_cast<std::size_t>(nwk + 2)]);
            if (precision == 2) {
                std::array<std::int32_t, 1> hi{};
                I8 q = pos + nwk + 3;
                files::MARS02(ifile, q, 1, hi);
                old |= static_cast<I8>(static_cast<std::uint64_t>(static_cast<std::uint32_t>(hi[0])) << 32);
            }
            if (!write_control(ifile, pos, "RESULTS", results_body(IREF, dir_addr, precision))) {
                dhs_line("     Error writing to addressable results file.CTEXT: RESULTS  FILE:" + fi(ifile, 4));
                return fail(-kAddressableWrite);
            }
            ISTAT = kResultReferenceExists;
            // The redirected record is flushed before the old directory's space is given back.
            files::FLSH02(ifile);
            // Return the old directory's area.
            std::array<I8, 3> nm{};
            I8 q = old;
            if (old > 0) files::MARI02(ifile, q, 3, nm);
            if (dhs().IERR >= 0 && old > 0) {
                std::array<std::int32_t, 3> t{static_cast<std::int32_t>(nm[0]), static_cast<std::int32_t>(nm[1]),
                                              static_cast<std::int32_t>(nm[2])};
                // The space is released only if the old address really leads to a directory
                // header.
                if (kind_of(t) == dir_name) {
                    std::array<I8, 5> hw{};
                    files::MARI02(ifile, q, 5, hw);
                    // Header record: name (3), H, code, base, highest, dimension.
                    const I8 ob = hw[2], od = hw[4];
                    // The area runs from the header record to the last table word. With old =
                    // 1001, ob = 1009 and od = 20 it ends at 1029, so 29 words are released.
                    if (dhs().IERR >= 0 && ob > old && od >= 0) files::REMI03(ifile, old, ob + od - old + 1);
                    if (dhs().IERR > 0) dhs().IERR = 0;
                }
            }
            // Failing to return the old space does not fail the save, since the new directory is
            // already recorded.
            if (dhs().IERR < 0) dhs().IERR = 0;
            plog(1, "     Superelement reference already exists, IDGR: " + dir_name + " IREF:" + fi(IREF, 6));
            header(dg, IFTAB) = 0;
            header(dg, IPTAB) = 0;
            drop_directory(dg);
            return;
        } else if (kind == "IEND    ") {
            if (precision == 1 && dir_addr > 2147483647) {
                // A cut address would send a reader elsewhere.
                dhs_line("     Large extension pointer" + fi(dir_addr, 15));
                return fail(-kRecordAllocation);
            }
            // Room is needed for two records, RESULTS and the new IEND. With three kind words this
            // is pos + 16: in the first area, 495 gives 511 and fits, while 496 gives 512 and
            // extends the chain.
            const I8 need = pos + 2 * nwk + 10;
            if (need < area_end) {
                if (!write_control(ifile, pos, "RESULTS", results_body(IREF, dir_addr, precision)) ||
                    !write_control(ifile, pos + 8, "IEND", {})) {
                    dhs_line("     Error writing to addressable results file.CTEXT: RESULTS  FILE:" + fi(ifile, 4));
                    return fail(-kAddressableWrite);
                }
            } else {
                I8 f = ifile;
                const I8 na = files::IAMS03(f, kChainArea);
                if (na <= 0 || dhs().IERR < 0) {
                    dhs().IERR = 0;
                    dhs_line("     Error in allocation of result file record.");
                    return fail(-kRecordAllocation);
                }
                // Above this value, na + 8, where the new IEND goes, no longer fits in a signed
                // 4-byte word. The address na itself must always fit, because IEXT stores it in
                // one word.
                if (na > 2147483639) {
                    dhs_line("     Large extension pointer" + fi(na, 15));
                    if (file_precision < 2 || na > 2147483647) {
                        files::REMS03(ifile, na, kChainArea);
                        dhs_line("     Error in allocation of result file record.");
                        return fail(-kRecordAllocation);
                    }
                }
                // The new area is filled first, and IEXT replaces the old IEND last. If an earlier
                // write fails, the later ones are skipped and the chain still ends where it did.
                if (!write_control(ifile, na, "RESULTS", results_body(IREF, dir_addr, precision)) ||
                    !write_control(ifile, na + 8, "IEND", {}) ||
                    !write_control(ifile, pos, "IEXT", {0, static_cast<std::int32_t>(na), 0, 0})) {
                    dhs_line("     Error writing to addressable results file.CTEXT: IEXT     FILE:" + fi(ifile, 4));
                    return fail(-kAddressableWrite);
                }
            }
            files::FLSH02(ifile);
            drop_directory(dg);
            return;
        } else if (kind != "ALLOCATE" && kind != "RESULTS ") {
            // Unfamiliar kinds are stepped over, but the thousandth ends the walk as a damaged
            // chain. ALLOCATE records and the RESULTS of other references do not count.
            if (++unknown >= 1000) {
                dhs_line("     Impossible to update file key table.");
                return fail(-kKeyTableNotUpdated);
            }
        }
        // A negative length would move the walk backwards.
        if (lc < 0) {
            dhs_line("     Impossible to update file key table.");
            return fail(-kKeyTableNotUpdated);
        }
        // The length counts its own word but not the kind, so a record with three kind words and
        // length 5 moves the position on by 8.
        pos += nwk + lc;
    }
    // Reached only when the loop bound is used up without finding the reference or IEND.
    dhs_line("     Impossible to update file key table.");
    fail(-kKeyTableNotUpdated);
}

}  // namespace kalbro::interface_file
