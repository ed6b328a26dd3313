// CD arrays paged through the buffer pool.
#include "files/cd_array.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "files/buffer_pool.h"
#include "files/dhs_services.h"

namespace kalbro::files {

namespace {

// Blocks of all arrays share one file and are numbered in the order they are first needed;
// next_block only rises until cd_reset. An address of -1 in a map marks a block that was skipped
// and has no place in the file yet.
struct CdStorage {
    std::vector<std::vector<I8>> maps;  // per array: block k -> CD-file word address
    I8 next_block = 0;                  // next free block of the CD file
    I8 limit = 0;                       // CD file limit in words
};

CdStorage& cd() {
    static CdStorage s;
    return s;
}

DhsControl& C() { return dhs(); }

I8 cd_file_head() { return (C().NMDF + C().NSF + 2) * kPacketLength; }
I8 entry_of(I8 ia) { return C().CDBASE + C().CDSTEP * ia; }
// Elements per block, the 3 control words taken off. Callers test it for a positive value before
// they divide by it.
I8 per_block() { return C().NWR - 3; }

bool array_ok(I8 ia) { return ia >= 1 && ia <= C().NCDA && C().NCDF > 0; }

// Prints the flag as it stands, so the error has to be set before this is called.
void trace_error(std::string_view routine) {
    dhs_line("     *** ERROR RETURN FROM " + std::string(routine) + " ***");
    dhs_line("     ERROR FLAG =" + fi(C().IERR, 6));
    Services().DHSHOOK();
}

// Keeps the first error: once IERR is negative, a later code does not replace it.
void set_error(I8 code) {
    if (C().IERR >= 0) C().IERR = code;
}

}  // namespace

void cd_reset(I8 ncda, I8 file_limit) {
    // One map more than there are arrays, because arrays count from 1 and map 0 stays unused.
    cd().maps.assign(static_cast<std::size_t>(std::max<I8>(ncda, 0) + 1), {});
    cd().next_block = 0;
    cd().limit = file_limit;
}

I8 cd_block_address(I8 IA, I8 k) {
    if (IA < 1 || IA >= static_cast<I8>(cd().maps.size()) || k < 0) return -1;
    const auto& m = cd().maps[static_cast<std::size_t>(IA)];
    // A block beyond the map and a skipped one both give -1.
    return k < static_cast<I8>(m.size()) ? m[static_cast<std::size_t>(k)] : -1;
}

I8 cd_room(I8 IA, I8 IP) {
    if (!array_ok(IA) || per_block() <= 0 || IA >= static_cast<I8>(cd().maps.size())) return 0;
    const auto& m = cd().maps[static_cast<std::size_t>(IA)];
    const I8 mapped = static_cast<I8>(std::count_if(m.begin(), m.end(), [](I8 a) { return a >= 0; }));
    const I8 free_blocks = std::max<I8>(0, cd().limit / C().NWR - cd().next_block);
    const I8 blocks = std::max<I8>(static_cast<I8>(m.size()), mapped) + free_blocks;
    // With NWR = 103 a block holds 100 elements; 2 blocks in the map and 3 free ones make 500, so
    // from IP = 51 there is room for 450. The result is not held at 0 when IP lies further out.
    return blocks * per_block() - IP + 1;
}

I8 IWRB01(I8 IA, I8 JJ, I8 INDI) {
    DhsControl& c = C();
    if (!array_ok(IA) || JJ < 1 || per_block() <= 0 || IA >= static_cast<I8>(cd().maps.size())) return -1;
    // Blocks count from 0 and elements from 1: with 100 elements a block, JJ = 200 falls in block
    // 1 and JJ = 201 in block 2.
    const I8 k = (JJ - 1) / per_block();
    auto& m = cd().maps[static_cast<std::size_t>(IA)];
    const I8 H = cd_file_head();
    bool fresh = false;
    if (k >= static_cast<I8>(m.size()) || m[static_cast<std::size_t>(k)] < 0) {
        // Tested before the map is touched, so a full file leaves map and counter as they were.
        if ((cd().next_block + 1) * c.NWR > cd().limit) return -4;
        try {
            // Blocks passed over are filled with -1: touching block 3 of an empty array gives -1,
            // -1, -1 and then its address. The others take file space only when they are touched
            // themselves.
            if (k >= static_cast<I8>(m.size())) m.resize(static_cast<std::size_t>(k + 1), -1);
        } catch (const std::exception&) {
            return -4;
        }
        m[static_cast<std::size_t>(k)] = cd().next_block * c.NWR;
        ++cd().next_block;
        fresh = true;
    }
    const I8 block = m[static_cast<std::size_t>(k)];
    I8 n = 1;
    // A fresh block has just been given its address, so there is no buffer to look up for it.
    I8 lad = fresh ? 0 : IBTS02(H, block, n, INDI);
    if (c.IERR < 0) return -1;
    if (lad > 0) return lad;
    lad = IBGT02(INDI, block, 0);
    if (lad < 0) return -1;
    if (!is_slot(lad)) {
        dhs_line("     A buffer pointer has an impossible value. INDX=" + fi(H, 6) + " INDI=" + fi(INDI, 6) +
                 " LAD =" + fi(lad, 6));
        return -1;
    }
    auto data = slot_data(lad);
    // Nothing has been stored at a fresh address, so the buffer is zeroed instead of read.
    if (fresh) {
        std::fill(data.begin(), data.end(), 0);
    } else if (read_block(H, block, data) < 0) {
        dhs_line("     Error reading from CD-file. ISTUS=" + fi(-1, 6));
        return -1;
    }
    data[0] = IA;
    // The first element of the block, 201 for block 2 of 100 elements; NCDR01 and ICDR00 count
    // their offsets from it.
    data[1] = k * per_block() + 1;
    data[2] = 0;
    c.W(lad) = block;
    // The file index is stored negative for a block just brought in; NCDR01 stores it positive
    // once it has written elements into the slot.
    c.W(lad + 1) = -H;
    // Entered last, so a slot whose read failed is not in the hash table.
    hash_insert(H, block, lad);
    return lad;
}

void NCDR01(I8 IA, I8& IP, I8 NW, std::span<I8> A) {
    DhsControl& c = C();
    const bool writing = c.direction == 1;
    // The write request holds for one call only. It is taken back before the first return, so a
    // call that fails does not turn the next read into a write.
    c.direction = 2;
    if (c.IERR < 0) return;
    if (c.IPSWCD >= 2) dhs_line("     ENTERING NCDR01 : IA=" + fi(IA, 6) + " IP=" + fi(IP, 10) + " NW=" + fi(NW, 10));
    if (!array_ok(IA) || IP < 1 || NW < 0 || static_cast<I8>(A.size()) < NW) {
        set_error(-2);
        dhs_line("     *** Input argument in error.");
        trace_error("NCDR01");
        return;
    }
    if (NW == 0) return;
    const I8 I = entry_of(IA);
    // Reads must end within the written extent: with 10 elements written, IP = 9 and NW = 3 would
    // reach 11 and are refused. Writes may go beyond it and extend it below.
    if (!writing && IP + NW - 1 > c.W(I)) {
        set_error(-3);
        dhs_line("     *** Attempt to read outside written data.");
        trace_error("NCDR01");
        return;
    }
    const I8 H = cd_file_head();
    I8 p = IP, idx = 0, rem = NW;
    while (rem > 0) {
        const I8 lad = IWRB01(IA, p, I);
        if (lad < 0) {
            if (lad == -4) {
                set_error(-4);
                dhs_line("     *** Attempt to write outside file limit.");
            } else {
                set_error(-1);
            }
            trace_error("NCDR01");
            return;
        }
        auto data = slot_data(lad);
        const I8 first = data[1];
        const I8 off = p - first;
        // Each pass stops at the end of a block: with 100 elements a block, IP = 95 and NW = 10
        // copy 6 elements, then 4 from element 101 on.
        const I8 k = std::min(rem, per_block() - off);
        if (writing) {
            std::copy(A.begin() + idx, A.begin() + idx + k, data.begin() + 3 + off);
            c.W(lad + 1) = H;
        } else {
            std::copy(data.begin() + 3 + off, data.begin() + 3 + off + k, A.begin() + idx);
        }
        // Stamps the slot as the latest used. The clock stands still when the slot already has the
        // latest stamp, so repeated access to one block does not run it up.
        if (c.W(lad + 2) != c.clock) {
            c.clock += 1;
            c.W(lad + 2) = c.clock;
        }
        p += k;
        idx += k;
        rem -= k;
    }
    // Moved only after the last block, so on an error IP keeps its old value although earlier
    // blocks may already be copied.
    IP += NW;
    // The extent only grows; rewriting elements inside it leaves it alone.
    if (writing && IP - 1 > c.W(I)) c.W(I) = IP - 1;
    if (c.IPSWCD >= 2) dhs_line("     LEAVING NCDR01 : IP=" + fi(IP, 10));
}

void NCDW01(I8 IA, I8& IP, I8 NW, std::span<const I8> A) {
    DhsControl& c = C();
    if (c.IERR < 0) return;
    if (c.IPSWCD >= 2) dhs_line("     ENTERING NCDW01 : IA=" + fi(IA, 6) + " IP=" + fi(IP, 10) + " NW=" + fi(NW, 10));
    // Set directly before the call, since NCDR01 clears it again on entry.
    c.direction = 1;
    // NCDR01 only reads from A when writing.
    NCDR01(IA, IP, NW, std::span<I8>(const_cast<I8*>(A.data()), A.size()));
    if (c.IERR < 0) dhs_line("     *** ERROR RETURN FROM NCDW01 ***");
    if (c.IPSWCD >= 2) dhs_line("     LEAVING NCDW01 : IP=" + fi(IP, 10));
}

I8 ICDR00(I8 IA, I8 IP) {
    DhsControl& c = C();
    if (c.IERR < 0) return 0;
    // The 0 returned here can also be a true element, so callers tell the two apart by IERR, as
    // RECD03 does.
    auto fail = [&](I8 code) {
        set_error(code);
        dhs_line("     *** ERROR RETURN FROM ICDR00 ***");
        dhs_line("     ERROR FLAG =" + fi(c.IERR, 6));
        dhs_line("     ENTERING ICDR00 : IA=" + fi(IA, 6) + " IP=" + fi(IP, 10));
        Services().DHSHOOK();
        return static_cast<I8>(0);
    };
    if (!array_ok(IA) || IP < 1) return fail(-2);
    if (IP > c.W(entry_of(IA))) return fail(-3);
    const I8 lad = IWRB01(IA, IP, entry_of(IA));
    if (lad < 0) return fail(-1);
    auto data = slot_data(lad);
    if (c.W(lad + 2) != c.clock) {
        c.clock += 1;
        c.W(lad + 2) = c.clock;
    }
    // Skips the 3 control words: element 205 in a block starting at 201 is word 7.
    return data[static_cast<std::size_t>(3 + IP - data[1])];
}

void CDAC01(I8 IARR, I8& IP, I8 NW, I8 ICD) {
    DhsControl& c = C();
    if (c.IERR < 0 || NW <= 0) return;
    std::vector<I8> scratch(300, ICD);
    I8 rem = NW;
    while (rem > 0 && c.IERR >= 0) {
        // 700 elements go out as 300, 300 and 100, and NCDW01 moves IP on after each. Parts
        // already written stay when a later one fails.
        const I8 k = std::min<I8>(300, rem);
        NCDW01(IARR, IP, k, std::span<const I8>(scratch.data(), static_cast<std::size_t>(k)));
        rem -= k;
    }
    if (c.IERR < 0) {
        // Whatever code the write left, the caller of this routine sees -1.
        c.IERR = -1;
        trace_error("CDAC01");
    }
}

void RECD03(I8 IARR, I8 IP, I8 NW) {
    DhsControl& c = C();
    if (c.IERR < 0) return;
    if (c.IPSWAL > 2)
        dhs_line("     ENTERING RECD03 : IARR=" + fi(IARR, 6) + " IP=" + fi(IP, 10) + " NW=" + fi(NW, 10));
    // Sets IERR directly, so a code left by a failed directory access is replaced by -1.
    auto fail = [&](I8 code, std::string_view extra) {
        c.IERR = code;
        dhs_line("     *** ERROR RETURN FROM RECD03 ***");
        dhs_line("     ERROR FLAG =" + fi(c.IERR, 6));
        dhs_line("     ENTERING RECD03 : IARR=" + fi(IARR, 6) + " IP=" + fi(IP, 10) + " NW=" + fi(NW, 10));
        if (!extra.empty()) dhs_line("     " + std::string(extra));
        Services().DHSHOOK();
    };
    if (!array_ok(IARR) || IP < 1 || NW < 1) return fail(-2, "");
    const I8 table = ICDR00(10, 10);
    if (c.IERR < 0) return fail(-1, "");
    // If the table starts at element 50, array 12 has its first free element in element 61 of
    // array 10.
    const I8 pos = table + IARR - 1;
    const I8 F = ICDR00(10, pos);
    if (c.IERR < 0) return fail(-1, "");
    // Only the last record gives its space back: with F = 100, releasing 10 elements at 90 sets F
    // to 90. A record ending below F changes nothing, and one reaching past F is an error.
    if (IP + NW == F) {
        I8 p = pos;
        const I8 v = IP;
        NCDW01(10, p, 1, std::span<const I8>(&v, 1));
        if (c.IERR < 0) return fail(-1, "");
    } else if (IP + NW > F) {
        return fail(-3, "FIRST FREE ELEMENT IN CD-ARRAY:" + fi(F, 10));
    }
    if (c.IPSWAL > 2) dhs_line("     LEAVING RECD03");
}

}  // namespace kalbro::files
