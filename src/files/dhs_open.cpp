// Opening of the data handling system.
#include "files/dhs_open.h"

#include <algorithm>
#include <exception>
#include <cmath>
#include <string>
#include <vector>

#include "files/buffer_pool.h"
#include "files/cd_array.h"
#include "files/cio.h"
#include "files/dhs_services.h"
#include "files/md_transfer.h"
#include "files/support_links.h"
#include "support/text_handling.h"

namespace kalbro::files {

namespace {

// Opens the data handling system by laying out the buffer area from its first word upward. OPEN00
// checks its arguments, then MDOP00, SAOP00 and CDOP00 open the files and place their IO packets,
// each advancing NEXT, and BUOP01 turns the rest into a hashing table and buffer slots. With the
// pool in place, ALOP03 or, on a restart, ALRE03 writes the allocation account into CD array 10,
// and MDHR00 writes the header records of the MD files. The steps share the control block and
// report failure through a negative IERR, so their order must be kept.
DhsControl& C() { return dhs(); }

// Lies far above the indexes of a main area of ordinary size, so the value of an index alone tells
// W() which area it belongs to.
constexpr I8 kExtendedBase = I8{1} << 40;      // first index of the extended area
// With 8-byte words this allows 2147483648 words.
constexpr I8 kExtendedMaxBytes = I8{1} << 34;  // 16 GiB cap of the extended area

// Replaces the whole area, so packets laid out earlier are lost: call it only while nothing has
// been placed. It also runs cio_close_all, so it has to come before the ISCR00 calls of the same
// opening.
bool ensure_area() {
    DhsControl& c = C();
    if (c.LENGT < 1) return false;
    cio_close_all();
    try {
        // One word more than LENGT, because indexes run from 1 to LENGT and word 0 is left unused.
        c.area.assign(static_cast<std::size_t>(c.LENGT + 1));
    } catch (const std::exception&) {  // no memory, or a length beyond any allocation
        c.area.clear();
        return false;
    }
    return true;
}

std::string field_text(std::span<char> s) {
    return std::string(support::TrimBlankRight(std::string_view(s.data(), s.size())));
}

// Prints 20 values to a line: 25 values give a line of 20 and one of 5. An empty array prints
// nothing, not even its title.
void array_lines(std::string_view title, std::span<const I8> values) {
    if (values.empty()) return;
    dhs_line(std::string(title));
    std::string line;
    for (std::size_t i = 0; i < values.size(); ++i) {
        line += fi(values[i], 6);
        if ((i + 1) % 20 == 0) {
            dhs_line(line);
            line.clear();
        }
    }
    if (!line.empty()) dhs_line(line);
}

void entry_trace(I8 NCDA, I8 NMDF, I8 NSF, I8 NWR, std::span<const I8> MNWSR, std::span<const I8> MNWS,
                 std::span<const I8> MCDFU, std::span<const I8> MMDFU, std::span<const I8> MSFU) {
    dhs_line("     ENTERING OPEN00 : NCDA=" + fi(NCDA, 4) + " NMDF=" + fi(NMDF, 4) + " NSF=" + fi(NSF, 4) +
             " NWR=" + fi(NWR, 5));
    array_lines(" MNWSR=", MNWSR);
    array_lines(" MNWS=", MNWS);
    array_lines(" MCDFU=", MCDFU.subspan(0, std::min<std::size_t>(2, MCDFU.size())));
    array_lines(" MMDFU=", MMDFU);
    array_lines(" MSFU=", MSFU);
}

// Stores into CD array 10, where the allocation account lives. A failure shows only in IERR, which
// the callers test after a run of writes.
void write_elements(I8 first, std::span<const I8> values) {
    I8 ip = first;
    NCDW01(10, ip, static_cast<I8>(values.size()), values);
}

}  // namespace

// Gives the first prime above 3 (n + nx), made odd first, so the table has more than three entries
// per buffer. Example: n = 10, nx = 0 starts at 31; 33 falls to 3, 35 falls to 5, and 37 is
// returned.
I8 hash_table_size(I8 n, I8 nx) {
    I8 h = 3 * (n + nx);
    if (h % 2 == 0) h += 1;
    for (;;) {
        h += 2;
        const I8 r = static_cast<I8>(std::lround(std::sqrt(static_cast<float>(h))));
        bool divisible = false;
        // Odd divisors suffice since h is odd. Going to r + 1 leaves room for rounding in the
        // single-precision root.
        for (I8 d = 3; d <= r + 1; d += 2) {
            if (h % d == 0) {
                divisible = true;
                break;
            }
        }
        if (!divisible) return h;
    }
}

// The 64-bit last_written is split into its low and then its high half: 2^32 + 5 becomes the words
// 5 and 1. Word 0 carries the length of the record.
std::array<std::int32_t, kIdentLength> ident_words(I8 width, I8 precision, I8 last_written) {
    return {kIdentLength,
            0,
            static_cast<std::int32_t>(width),
            static_cast<std::int32_t>(precision),
            static_cast<std::int32_t>(static_cast<std::uint32_t>(last_written)),
            static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(last_written) >> 32)),
            0};
}

// Word 0 is the length, 1 + 2 x 10 = 21. Element k goes to words 1 + 2k (low half) and 2 + 2k
// (high half); missing elements stay zero and those past the tenth are ignored.
std::array<std::int32_t, 21> allocate_words(std::span<const I8> elements) {
    std::array<std::int32_t, 21> w{};
    w[0] = 21;
    for (std::size_t k = 0; k < 10 && k < elements.size(); ++k) {
        const std::uint64_t u = static_cast<std::uint64_t>(elements[k]);
        w[1 + 2 * k] = static_cast<std::int32_t>(static_cast<std::uint32_t>(u));
        w[2 + 2 * k] = static_cast<std::int32_t>(static_cast<std::uint32_t>(u >> 32));
    }
    return w;
}

// Writes the name as words and then the data right behind it, both through the caller's IP, so
// successive calls with the same IP form a chain. The converted name must fit the 24 words of rec.
void write_header_record(I8 IFILE, I8& IP, std::string_view name, std::span<const std::int32_t> data) {
    std::string text(name);
    std::int32_t rec[24] = {};
    I8 nw = 0;
    TXCV73(text, static_cast<I8>(name.size()), rec, nw, 1);
    MAWS02(IFILE, IP, nw, std::span<const std::int32_t>(rec, static_cast<std::size_t>(nw)));
    MAWS02(IFILE, IP, static_cast<I8>(data.size()), data);
}

// Returns the block size of an MD file without its sign, or 0. A 0 with IERR unchanged means the
// number has only a reserved packet; a number outside 1 .. NMDF sets IERR to -1.
I8 NWSI02(I8 IFILE) {
    DhsControl& c = C();
    if (c.IERR < 0) return 0;
    if (IFILE < 1 || IFILE > c.NMDF) {
        c.IERR = -1;
        dhs_line(" *** ERROR RETURN FROM NWSI02 ***");
        dhs_line("     ERROR FLAG =" + fi(-1, 6) + " IFILE=" + fi(IFILE, 6));
        return 0;
    }
    // MD packets come first in the area, so the packet of file n ends at word 19 n: file 1 at 19,
    // file 2 at 38. MDOP00 must keep this layout.
    const I8 H = IFILE * kPacketLength;
    if (c.W(H - 4) == 0) return 0;
    return std::max<I8>(1, std::abs(c.W(H - 5)));
}

I8 MDPR02(I8 IFILE) {
    DhsControl& c = C();
    if (c.IERR < 0) return 0;
    if (IFILE < 1 || IFILE > c.NMDF) {
        c.IERR = -1;
        dhs_line(" *** ERROR RETURN FROM MDPR02 ***");
        dhs_line("     ERROR FLAG =" + fi(-1, 6));
        return 0;
    }
    // MDOP00 stores 2000 plus the precision for an opened file, so 2001 gives 1.
    return c.W(IFILE * kPacketLength - 6) % 1000;
}

void MDCI02(I8 IFILE, I8& IP, I8 NW, I8 I) {
    DhsControl& c = C();
    if (c.IERR < 0) return;
    if (c.IPSWMD >= 3)
        dhs_line("     ENTERING MDCI02 : IFILE=" + fi(IFILE, 6) + " IP=" + fi(IP, 12) + " NW=" + fi(NW, 10) +
                 " I =" + fi(I, 12));
    const I8 s = NWSI02(IFILE);
    // NWSI02 returns 0 without an error for a reserved packet, but filling a file that is not open
    // is an error, so the flag is set here.
    if (c.IERR < 0 || s <= 0) {
        if (c.IERR >= 0) c.IERR = -1;
        dhs_error_banner("MDCI02");
        return;
    }
    // A whole number of blocks, near 1024 words where the block is smaller: 300 gives 900, 2000
    // gives 2000. Transfers that start on a block boundary thus stay on one.
    const I8 chunk = s * std::max<I8>(1, 1024 / s);
    std::vector<I8> fill(static_cast<std::size_t>(chunk), I);
    I8 rem = NW;
    while (rem > 0 && c.IERR >= 0) {
        const I8 k = std::min(rem, chunk);
        MAWI02(IFILE, IP, k, std::span<const I8>(fill.data(), static_cast<std::size_t>(k)));
        rem -= k;
    }
    if (c.IERR < 0) {
        dhs_error_banner("MDCI02");
        return;
    }
    if (c.IPSWMD >= 3) dhs_line("     LEAVING MDCI02 : IP=" + fi(IP, 12));
}

// Places one packet per MD file, opened or only reserved, and returns the file lengths in LEN. NWR
// may come back changed when an existing file has another block size.
void MDOP00(I8 NMDF, I8& NWR, std::span<const I8> MNWS, std::span<const I8> MMDFU, std::span<I8> LEN) {
    DhsControl& c = C();
    auto fail = [&](I8 code) {
        c.IERR = code;
        dhs_error_banner("MDOP00");
    };
    if (!ensure_area()) return fail(-2);
    c.NWR = NWR;
    c.NMDF = NMDF;
    c.NEXT = 1;
    bool changed = false;
    for (I8 i = 1; i <= NMDF; ++i) {
        const std::size_t k = static_cast<std::size_t>(i - 1);
        const I8 first = c.NEXT;
        const I8 H = first + kPacketLength - 1;
        // Testing the last word is enough, since the packet is the 19 consecutive words ending at
        // H.
        if (!c.valid_index(H)) return fail(-2);
        // Unit 0 keeps the place of the file number without opening anything. Its length word
        // stays 0, which is what NWSI02 and MDHR00 test.
        if (MMDFU[k] == 0) {
            c.W(H - 8) = -1;
            c.W(H - 6) = c.NIPRL;
            c.W(H - 5) = MNWS[k];
            c.W(H - 4) = 0;
            c.W(H - 3) = 0;
            // Both links point at the packet itself, which is an empty chain; BUOP01 starts the
            // free chain the same way.
            c.W(H - 2) = H;
            c.W(H - 1) = H;
            c.W(H) = 0;
            LEN[k] = 0;
            if (c.IPSWMD >= 0) dhs_line("     MD-FILE" + fi(i, 3) + " RESERVED IO PACKET WITH INDEX" + fi(c.NEXT, 8));
        } else {
            if (MNWS[k] == 0) {
                dhs_line("     *** MNWS(I)=0 I=" + fi(i, 3) + " ILLEGAL FOR STANDARD VERSION ***");
                return fail(-6);
            }
            // An MNWS of 1 asks for the common block size, other values give their own magnitude.
            // With NWR = 1024: 1 gives 1024, 512 gives 512, -2048 gives 2048.
            const I8 wanted = MNWS[k] == 1 ? c.NWR : (MNWS[k] > 1 ? MNWS[k] : -MNWS[k]);
            I8 block = wanted;
            I8 unit = std::abs(MMDFU[k]);
            I8 length = 0;
            // Block and unit are passed by reference: ISCR00 may return another block size, and
            // the unit comes back as the index kept in the packet.
            const I8 st = ISCR00(unit, block, length);
            if (st < 0) {
                dhs_line("     *** FILE NOT ESTABLISHED. STATUS:" + fi(st, 10) + " WORDS ***");
                return fail(-1);
            }
            // The first file with a different block size changes the common size; a second
            // mismatch fails. A later file with MNWS = 1 is compared with the new size: after a
            // change from 1024 to 2048 it passes with 2048.
            if (block != wanted && block != MNWS[k] && block != -MNWS[k]) {
                if (changed) {
                    dhs_line("     **** ERROR **** BLOCKSIZE DIFFER FROM ONE MD-FILE TO ANOTHER");
                    return fail(-5);
                }
                changed = true;
                if (c.IPSWMD >= 0) dhs_line("     BLOCKSIZE CHANGED FROM " + fi(c.NWR, 6) + " TO " + fi(block, 6));
                c.NWR = block;
                NWR = block;
            }
            c.W(H - 8) = 0;
            // Two values in one word: MDHR00 takes the thousands as width and the remainder as
            // precision, so NIPRL = 1 gives 2001, width 2 and precision 1.
            c.W(H - 6) = 2000 + c.NIPRL % 1000;
            // The sign of MNWS survives here, because MDHR00 writes no header records to a file
            // whose word is negative.
            c.W(H - 5) = MNWS[k] == 1 ? 1 : (MNWS[k] > 1 ? block : -block);
            c.W(H - 4) = length;
            c.W(H - 3) = unit;
            c.W(H - 2) = H;
            c.W(H - 1) = H;
            c.W(H) = 0;
            LEN[k] = length;
            if (c.IPSWMD >= 0)
                dhs_line("     MD-FILE" + fi(i, 3) + " OPENED ON UNIT" + fi(std::abs(MMDFU[k]), 4) + " WITH INDEX" +
                         fi(unit, 8) + " MAX LENGTH=" + fi(length, 14) + " WORDS AND BLOCKSIZE=" + fi(block, 6));
            if (length == kSequentialFileLimit) {
                dhs_line("     *** ADDRESSABLE FILE ON MAGNETIC TAPE ILLEGAL FOR STANDARD VERSION ***");
                return fail(-3);
            }
        }
        c.NEXT += kPacketLength;
    }
    // A first estimate that catches a hopeless area early; BUOP01 counts again once the hashing
    // table is known. Example: LENGT = 1000000, one MD file, NWR = 1024 gives 999981 / 1029 = 971.
    c.NBUF = (c.LENGT - c.NEXT + 1) / (c.NWR + 5);
    if (c.NBUF <= 2) {
        dhs_line("     *** BUFFER AREA" + fi(c.LENGT - c.NEXT + 1, 10) + " WORDS TOO SMALL FOR BUFFER SIZE" +
                 fi(c.NWR + 5, 8) + " WORDS ***");
        return fail(-2);
    }
}

// Adds the save-file packets behind those of the MD files. NEXT = 0 means no MD files were opened,
// so the area has to be made here first.
void SAOP00(I8 NSF, std::span<I8> MNWSR, std::span<const I8> MSFU) {
    DhsControl& c = C();
    c.NSF = NSF;
    if (c.NEXT < 0) {
        c.IERR = -4;
        dhs_error_banner("SAOP00");
        return;
    }
    if (c.NEXT == 0) {
        if (!ensure_area()) {
            c.IERR = -4;
            dhs_error_banner("SAOP00");
            return;
        }
        c.NEXT = 1;
    }
    for (I8 i = 1; i <= NSF; ++i) {
        const std::size_t k = static_cast<std::size_t>(i - 1);
        const I8 H = c.NEXT + kPacketLength - 1;
        if (!c.valid_index(H)) {
            c.IERR = -4;
            dhs_error_banner("SAOP00");
            return;
        }
        if (MSFU[k] == 0) {
            c.W(H - 5) = MNWSR[k];
            c.W(H - 4) = 0;
            c.W(H - 3) = 0;
            if (c.IPSWSA >= 0) dhs_line("     SAVE-FILE" + fi(i, 3) + " RESERVED IO PACKET WITH INDEX" + fi(c.NEXT, 8));
        } else {
            I8 unit = MSFU[k];
            I8 length = 0;
            // The caller's own MNWSR element is passed, so a block size changed by ISCR00 reaches
            // both the packet and the caller.
            if (ISCR00(unit, MNWSR[k], length) < 0) {
                c.IERR = -1;
                dhs_error_banner("SAOP00");
                return;
            }
            c.W(H - 9) = -1;
            c.W(H - 5) = MNWSR[k];
            c.W(H - 4) = length;
            c.W(H - 3) = unit;
            ICLR00(unit);
            if (c.IPSWSA >= 0) {
                // A sequential file is accepted here, unlike for MD files and CD files.
                if (length == kSequentialFileLimit)
                    dhs_line("     SAVE-FILE" + fi(i, 3) + " OPENED ON UNIT" + fi(MSFU[k], 4) + " WITH INDEX" +
                             fi(unit, 8) + " ON MAGNETIC TAPE WITH BLOCKSIZE=" + fi(MNWSR[k], 6) + " WORDS");
                else
                    dhs_line("     SAVE-FILE" + fi(i, 3) + " OPENED ON UNIT" + fi(MSFU[k], 4) + " WITH INDEX" +
                             fi(unit, 8) + " MAX LENGTH=" + fi(length, 14) + " WORDS AND BLOCKSIZE=" + fi(MNWSR[k], 6) +
                             " WORDS");
            }
        }
        c.NEXT += kPacketLength;
    }
}

void CDOP00(I8& NCDA, I8& NWR, std::span<const I8> MCDFU) {
    DhsControl& c = C();
    // OPEN00 passes a negative count on a restart. The sign is dropped, so both kinds of opening
    // take the same path here.
    if (NCDA < 0) NCDA = -NCDA;
    c.NWR = NWR;
    c.direction = 2;
    auto fail = [&](I8 code) {
        c.IERR = code;
        dhs_error_banner("CDOP00");
        dhs_line("     MASTER-FILE AND CD-FILE OPENED ON UNITS" + fi(MCDFU[0], 4) + " AND" + fi(MCDFU[1], 4) + " FOR" +
                 fi(NCDA, 4) + " CD-ARRAYS WITH BLOCKSIZE " + fi(c.NWR, 6));
    };
    // Recomputed from the counts: two MD files and one save file give 19 x 3 + 1 = 58, where the
    // packet loops also end.
    c.NEXT = kPacketLength * (c.NMDF + c.NSF) + 1;
    // With packets already placed the area must not be made anew, as that would wipe them.
    if (c.NMDF + c.NSF == 0 && !ensure_area()) return fail(-2);
    // Without both units nothing is opened, yet NEXT still skips two packets and four words per
    // array.
    if (MCDFU[0] == 0 || MCDFU[1] == 0) {
        c.NCDF = 0;
        c.NEXT += 2 * kPacketLength + 4 * NCDA;
        cd_reset(NCDA, 0);
        return;
    }
    c.NCDF = 2;
    I8 units[2] = {MCDFU[0], MCDFU[1]};
    I8 lengths[2] = {0, 0};
    I8 heads[2] = {0, 0};
    // Master file first, CD file second; the array entries follow the packet of the CD file, so
    // this order matters for CDBASE.
    for (int f = 0; f < 2; ++f) {
        const I8 H = c.NEXT + kPacketLength - 1;
        if (!c.valid_index(H)) return fail(-2);
        I8 block = c.NWR;
        if (ISCR00(units[f], block, lengths[f]) < 0) return fail(-1);
        if (lengths[f] == kSequentialFileLimit) return fail(-4);
        c.W(H - 5) = block;
        c.W(H - 4) = lengths[f];
        c.W(H - 3) = units[f];
        c.W(H - 2) = H;
        c.W(H - 1) = H;
        c.W(H) = 0;
        heads[f] = H;
        c.NEXT += kPacketLength;
    }
    c.CDBASE = heads[1];
    c.CDSTEP = 4;
    // An entry has the form of the last four words of a packet: unit, two links to itself, and 0.
    // With no other files CDBASE is 38, so array 1 takes words 39 to 42.
    for (I8 ia = 1; ia <= NCDA; ++ia) {
        const I8 I = c.CDBASE + 4 * ia;
        if (!c.valid_index(I)) return fail(-2);
        c.W(I - 3) = units[1];
        c.W(I - 2) = I;
        c.W(I - 1) = I;
        c.W(I) = 0;
        if (c.IPSWCD > 0) dhs_line("     CD-ARRAY" + fi(ia, 4) + " INDX=" + fi(I, 8));
    }
    c.NEXT = c.CDBASE + 4 * NCDA + 1;
    // Each CD array needs at least one block: 10 arrays with NWR = 1024 need 10240 words.
    if (lengths[1] < c.NWR * NCDA) return fail(-3);
    cd_reset(NCDA, lengths[1]);
    c.NBUF = (c.LENGT - c.NEXT + 1) / (c.NWR + 5);
    if (c.NBUF <= 2) return fail(-2);
    if (c.IPSWCD >= 0)
        dhs_line("     MASTER-FILE AND CD-FILE OPENED ON UNITS" + fi(MCDFU[0], 4) + " AND" + fi(MCDFU[1], 4) + " FOR" +
                 fi(NCDA, 4) + " CD-ARRAYS WITH BLOCKSIZE " + fi(c.NWR, 6));
}

// Builds the pool in the words left from NEXT on: chain head, hashing table, then slots of NWR + 5
// words. It must follow all packet steps, since it moves NEXT to the first slot.
void BUOP01() {
    DhsControl& c = C();
    if (c.IPSWAL >= 2) dhs_line("     ENTERING BUOP01");
    if (c.area.size() != static_cast<std::size_t>(c.LENGT + 1) && !ensure_area()) {
        c.IERR = -5;
        dhs_line(" *** ERROR RETURN FROM BUOP01 *** ERROR FLAG =" + fi(c.IERR, 3));
        return;
    }
    // Done once per process. The flag is set before allocating, so a failed request is not
    // repeated and a later change of LENEXT does not resize the area.
    if (!c.extended_set_up) {
        c.extended_set_up = true;
        I8 s = memory_size_setting("DHSBUF  ");
        if (s == 0) {
            if (c.NBYIN > 0 && c.LENEXT > kExtendedMaxBytes / c.NBYIN) c.LENEXT = kExtendedMaxBytes / c.NBYIN;
            s = c.LENEXT * c.NBYIN;
        } else if (c.NBYIN > 0) {
            // The setting is in bytes and can only raise LENEXT, not lower it.
            c.LENEXT = std::max(c.LENEXT, s / c.NBYIN);
        }
        // Capping in words before the product below is formed keeps that product from overflowing.
        if (c.NBYIN > 0 && c.LENEXT > kExtendedMaxBytes / c.NBYIN) c.LENEXT = kExtendedMaxBytes / c.NBYIN;
        if (c.LENEXT > c.NWR && c.NBYIN > 0) {
            const I8 bytes = c.LENEXT * c.NBYIN;
            try {
                c.extended.assign(static_cast<std::size_t>(c.LENEXT), 0);
                c.extended_base = kExtendedBase;
                c.E0 = kExtendedBase + 3;
                c.E1 = kExtendedBase + c.LENEXT - 1;
            } catch (const std::bad_alloc&) {
                c.extended.clear();
                dhs_line("   * WARNING FROM BUOP01 * EXTENDED BUFFER AREA NOT ALLOCATED.");
                dhs_line("     REQUESTED BYTES:" + fi(bytes, 10) + "  GRANTED BYTES:" + fi(0, 10));
            }
        }
    }
    c.NX = 0;
    if (!c.extended.empty()) {
        // Example: LENEXT = 100000 and NWR = 1024 give (99999 - 3) / 1029 = 97 buffers.
        c.NX = (c.E1 - c.E0) / (c.NWR + 5);
        if (c.NX <= 0) {
            dhs_line("   * WARNING FROM BUOP01 * EXTENDED BUFFER AREA NOT ALLOCATED.");
            dhs_line("     REQUESTED BYTES:" + fi(c.LENEXT * c.NBYIN, 10) + "  GRANTED BYTES:" + fi(0, 10));
            c.NX = 0;
        }
        if (c.NX < 3) c.NX = 0;
    }
    c.IXHASH = c.NEXT + 2;
    // The head must link to itself before the first slot is linked in.
    c.W(c.IXHASH - 2) = c.IXHASH;
    c.W(c.IXHASH - 1) = c.IXHASH;
    // Each buffer is charged NWR + 5 words for its slot and 3 for hashing entries, and the
    // extended buffers 3 each, since one table serves both areas. Example: LENGT = 1000000, NEXT =
    // 20, NWR = 1024, NX = 0 give 999778 / 1032 = 968.
    const I8 n = (c.LENGT - (c.NEXT + 3) - 3 * c.NX - 199) / (c.NWR + 8);
    if (n < 3) {
        c.IERR = -5;
        dhs_line(" *** ERROR RETURN FROM BUOP01 *** ERROR FLAG =" + fi(c.IERR, 3));
        dhs_line("     Insufficient buffer area: LENGTH=" + fi(c.LENGT, 10) + " NEXT=" + fi(c.NEXT + 3, 10) +
                 " LNGTBF=" + fi(c.NWR + 5, 8));
        dhs_line("     BUFFER AREA= BUFFER SIZE= NUMBER OF BUFFERS=" + fi(n, 6));
        dhs_line("     LEAVING BUOP01");
        return;
    }
    const I8 nwhash = hash_table_size(n, c.NX);
    c.W(c.IXHASH) = c.NX > 0 ? c.E0 : 0;
    c.W(c.IXHASH + 1) = nwhash;
    c.W(c.IXHASH + 2) = 0;
    // Checks the last table word before the loop clears the table.
    if (!c.valid_index(c.IXHASH + 2 + nwhash)) {
        c.IERR = -5;
        dhs_line(" *** ERROR RETURN FROM BUOP01 *** ERROR FLAG =" + fi(c.IERR, 3));
        return;
    }
    for (I8 e = 0; e < nwhash; ++e) c.W(c.IXHASH + 3 + e) = 0;
    hash_forget_all();
    if (c.IPSWAL >= 0) dhs_line(" HASHING TABLE WITH " + fi(nwhash, 8) + " ENTRIES AT INDEX" + fi(c.IXHASH, 8));
    // Counted again with the real table size. In the example above the table has 2909 entries and
    // the count is 996867 / 1029 = 968.
    c.NBUF = (c.LENGT - (c.IXHASH + 3 + nwhash) - 199) / (c.NWR + 5);
    c.NEXT = c.IXHASH + 5 + nwhash;
    c.slots_main = c.NBUF;
    c.slots_ext = 0;
    const I8 stride = c.NWR + 5;
    // All slots start out cleared and on the free chain.
    for (I8 k = 0; k < c.NBUF; ++k) {
        const I8 b = c.NEXT + k * stride;
        c.W(b) = c.W(b + 1) = c.W(b + 2) = 0;
        chain_link_mru(c.IXHASH, b);
    }
    if (c.IPSWAL >= 0)
        dhs_line(" BUFFER AREA=" + fi(c.LENGT - c.NEXT, 10) + " BUFFER SIZE=" + fi(c.NWR, 6) +
                 " NUMBER OF BUFFERS=" + fi(c.NBUF, 6));
    // The extended slots join the same chain after the main ones, so NBUF becomes the total while
    // slots_main and slots_ext keep the parts.
    if (c.NX >= 3) {
        for (I8 k = 0; k < c.NX; ++k) {
            const I8 b = c.E0 + k * stride;
            c.W(b) = c.W(b + 1) = c.W(b + 2) = 0;
            chain_link_mru(c.IXHASH, b);
        }
        c.slots_ext = c.NX;
        c.NBUF += c.NX;
        if (c.IPSWAL >= 0)
            dhs_line(" EXTENDED BUFFER AREA=" + fi(c.E1 - c.E0, 10) + " BUFFER SIZE=" + fi(c.NWR, 6) +
                     " NUMBER OF BUFFERS=" + fi(c.NX, 6));
    }
    c.clock = 1;
    if (c.IPSWAL >= 2) dhs_line("     LEAVING BUOP01");
}

// Writes a new account: elements 1 to 10 are the header, 10 i + 1 to 10 i + 10 belong to MD file
// i, and from L on there is one element per CD array. Account blocks of B elements follow, one for
// each MD file with a unit.
void ALOP03(I8 NWR, std::span<const I8> MMDFU, std::span<const I8> LEN) {
    DhsControl& c = C();
    const I8 nmdf = c.NMDF;
    const I8 B = NWR - 3;
    const I8 L = 10 * nmdf + 11;
    std::vector<I8> header = {NWR, B, 0, 0, 0, 0, 0, 0, 0, L};
    write_elements(1, header);
    // K is the zero-based block holding the last table element, so the account blocks start in the
    // next one. Example: NWR = 1024, 2 files, 12 arrays: B = 1021, L = 31, K = 41 / 1021 = 0,
    // first account block at element 1022.
    const I8 K = (L + c.NCDA - 2) / B;
    I8 block = B * (K + 1) + 1;
    for (I8 i = 1; i <= nmdf; ++i) {
        const bool unit = MMDFU[static_cast<std::size_t>(i - 1)] != 0;
        std::vector<I8> rec(10, 0);
        rec[0] = unit ? 1 : 0;
        rec[4] = NWR + 1;
        // One past the last word of the file; a reserved file has length 0 and gets 1.
        rec[5] = LEN[static_cast<std::size_t>(i - 1)] + 1;
        rec[6] = NWR + 1;
        if (unit) {
            rec[7] = block;
            block += B;
        }
        write_elements(10 * i + 1, rec);
    }
    std::vector<I8> table(static_cast<std::size_t>(c.NCDA), 1);
    write_elements(L, table);
    // Cleared account blocks.
    const I8 blocks_start = B * (K + 1) + 1;
    // Clears the account blocks ten elements at a time, with a shorter last piece. With two files
    // in the example above this covers elements 1022 to 3063.
    for (I8 e = blocks_start; e < block && c.IERR >= 0; e += 10) {
        std::vector<I8> zeros(static_cast<std::size_t>(std::min<I8>(10, block - e)), 0);
        write_elements(e, zeros);
    }
    std::vector<I8> after = {block};
    // L + 9 is the table element of CD array 10 itself. It replaces the 1 written above with the
    // first element behind the account, 3064 in the example, so it must come after the table.
    write_elements(L + 9, after);
    if (c.IERR < 0) {
        c.IERR = -1;
        dhs_error_banner("ALOP03");
        return;
    }
    if (c.IPSWAL >= 0) {
        dhs_line("     ALLOCATION ACCOUNT OPENED FOR" + fi(c.NCDA, 4) + " CD-ARRAYS");
        for (I8 i = 1; i <= nmdf; ++i)
            if (MMDFU[static_cast<std::size_t>(i - 1)] != 0)
                dhs_line("     ALLOCATION ACCOUNT OPENED FOR MD-FILE NO." + fi(i, 3));
    }
}

// On a restart the account is kept, and only what depends on this opening is rewritten: the block
// capacity in element 2 and, at 10 i + 6, the length of each opened file plus one.
void ALRE03(I8 NWR, std::span<const I8> MMDFU, std::span<const I8> LEN) {
    DhsControl& c = C();
    if (c.NCDA < 10) return;
    std::vector<I8> b = {NWR - 3};
    write_elements(2, b);
    for (I8 i = 1; i <= c.NMDF; ++i) {
        const std::size_t k = static_cast<std::size_t>(i - 1);
        if (MMDFU[k] == 0 || LEN[k] == 0) continue;
        std::vector<I8> v = {LEN[k] + 1};
        write_elements(10 * i + 6, v);
        if (c.IPSWAL >= 0 && c.IERR >= 0) dhs_line("     ALLOCATION ACCOUNT MODIFIED FOR MD-FILE NO." + fi(i, 3));
    }
    if (c.IERR < 0) {
        c.IERR = -1;
        dhs_error_banner("ALRE03");
    }
}

// Writes a chain of SCRATCH, ALLOCATE and IEND records from word 1 of each MD file. Reserved
// packets and files with a negative block size word are skipped.
void MDHR00(I8 NWR, std::span<const I8> MMDFU, std::span<const I8> LEN) {
    DhsControl& c = C();
    (void)NWR;
    (void)LEN;
    for (I8 i = 1; i <= c.NMDF && c.IERR >= 0; ++i) {
        const I8 H = i * kPacketLength;
        if (c.W(H - 4) == 0 || c.W(H - 5) < 0) continue;
        const I8 before = c.W(H);
        I8 ip = 1;
        const auto ident = ident_words(c.W(H - 6) / 1000, c.W(H - 6) % 1000, c.W(H));
        write_header_record(i, ip, "SCRATCH ", ident);
        // The first element of the file's record is 1 when ALOP03 gave it an account, so ALLOCATE
        // is written only for those files.
        if (c.NCDA >= 10 && MMDFU[static_cast<std::size_t>(i - 1)] != 0 && ICDR00(10, 10 * i + 1) > 0) {
            std::vector<I8> rec(10);
            I8 p = 10 * i + 1;
            NCDR01(10, p, 10, rec);
            const auto words = allocate_words(rec);
            write_header_record(i, ip, "ALLOCATE", words);
        }
        const std::int32_t iend[5] = {5, 0, 0, 0, 0};
        write_header_record(i, ip, "IEND    ", iend);
        // The identification records of a work file are no data of its own: the
        // packet stays free for a file opened later under this number.
        c.W(H) = before;
    }
}

void OPEN00(I8 NCDA, I8 NMDF, I8 NSF, I8& NWR, std::span<I8> MNWSR, std::span<const I8> MNWS, std::span<const I8> MCDFU,
            std::span<const I8> MMDFU, std::span<const I8> MSFU) {
    DhsControl& c = C();
    // Must be cleared first: steps such as NWSI02 and MDCI02 return at once while an old error
    // stands.
    c.IERR = 0;
    {
        std::string name(7, ' '), purpose(100, ' '), version(7, ' '), t1(50, ' '), t2(100, ' '), date(11, ' ');
        Services().TIRMAXD(name, purpose, version, t1, t2, date);
        std::string v =
            "TIRMAX " + fa(version, 7) + "/" + fa(date, 11) + (field_text(name) == "TIRMAXS" ? "/SP" : "/DP");
        c.version_text = fa(v, 30);
    }
    // A negative NSF marks a restart. The sign has to go before the count is used as a size or
    // checked.
    const bool restart = NSF < 0;
    if (restart) NSF = -NSF;
    // Kept for the trace after an error, as NWR may be changed on the way.
    const I8 nwr_in = NWR;
    if (c.IPSWAL >= 0) {
        dhs_line("1    CONTROL INFORMATION FROM TIRMAX DATA HANDLING SYSTEM.");
        dhs_line("     " + std::string(53, '*'));
        dhs_line("");
        dhs_line("     Subroutine library version : " + c.version_text);
    }
    // Negative counts become 0 here so that the spans can be cut; the checks below still see and
    // reject the original values.
    const std::size_t nmdf = static_cast<std::size_t>(std::max<I8>(NMDF, 0));
    const std::size_t nsf = static_cast<std::size_t>(std::max<I8>(NSF, 0));
    auto arg = [](std::span<const I8> s, std::size_t n) { return s.subspan(0, std::min(n, s.size())); };
    auto trace_args = [&]() {
        entry_trace(NCDA, NMDF, NSF, nwr_in, arg(MNWSR, nsf), arg(MNWS, nmdf), arg(MCDFU, 2), arg(MMDFU, nmdf),
                    arg(MSFU, nsf));
    };
    if (c.IPSWAL >= 3) trace_args();
    auto fail = [&]() {
        if (c.IERR >= 0) c.IERR = -1;
        dhs_error_banner("OPEN00");
        trace_args();
    };
    // A failed step ends the opening with -1.
    auto fail_step = [&]() {
        // The code of the step is shown in that step's own banner; the caller of OPEN00 gets -1.
        c.IERR = -1;
        fail();
    };
    c.NCDA = NCDA;
    c.opened_ncda = NCDA;
    c.opened_nmdf = NMDF;
    c.opened_nsf = NSF;
    c.fourth_value = std::max<I8>(c.fourth_value, 3);
    // Zero tells SAOP00, and the branch without CD arrays, that no area has been laid out in this
    // opening.
    c.NEXT = 0;
    c.NMDF = 0;
    c.NSF = 0;
    c.NCDF = 0;
    c.slots_main = c.slots_ext = 0;
    c.IXHASH = 0;
    // An NWR of 1 or less takes the size from the control block; a larger one replaces it there.
    if (NWR <= 1)
        NWR = c.NWR;
    else
        c.NWR = NWR;
    const bool any_mnws =
        std::any_of(MNWS.begin(), MNWS.begin() + static_cast<std::ptrdiff_t>(std::min(nmdf, MNWS.size())),
                    [](I8 v) { return v > 0; });
    const bool any_unit =
        std::any_of(MMDFU.begin(), MMDFU.begin() + static_cast<std::ptrdiff_t>(std::min(nmdf, MMDFU.size())),
                    [](I8 v) { return v > 0; });
    if (NCDA < 0 || NCDA > 200) {
        c.IERR = -2;
    } else if (NMDF < 0 || NMDF > 25 || MNWS.size() < nmdf || MMDFU.size() < nmdf) {
        c.IERR = -3;
    } else if (NSF > 25 || MNWSR.size() < nsf || MSFU.size() < nsf) {
        // The size checks up to here must stay ahead of the next tests, which run over MNWSR up to
        // nsf elements.
        c.IERR = -4;
    } else if ((NCDA > 0 || any_mnws) && !(NWR > 0 && NWR < c.LENGT)) {
        c.IERR = -5;
    } else if (std::any_of(MNWSR.begin(), MNWSR.begin() + static_cast<std::ptrdiff_t>(nsf),
                           [&](I8 v) { return v <= 0 || 2 * v + 111 > c.NIWORK; })) {
        // With NIWORK = 1000000 the largest accepted block size is 499944, since 2 x 499944 + 111
        // = 999999.
        c.IERR = -6;
    } else if (NCDA > 0 && (MCDFU.size() < 2 || MCDFU[0] < 0 || MCDFU[1] < 0)) {
        c.IERR = -8;
    } else if (any_unit && NCDA < 10) {
        // An MD file on a unit needs CD array 10 for its allocation account.
        c.IERR = -2;
    } else if (NWR < 4) {
        // ALOP03 divides by NWR - 3, so 4 is the smallest usable size.
        c.IERR = -5;
    }
    if (c.IERR < 0) return fail();
    std::vector<I8> len(nmdf, 0);
    if (NMDF > 0) {
        // Comes first because the MD packets are found at 19 x IFILE.
        MDOP00(NMDF, NWR, MNWS, MMDFU, len);
        if (c.IERR < 0) return fail_step();
    }
    if (c.IPSWAL >= 0) dhs_line("");
    NWR = c.NWR;
    if (NSF > 0) {
        SAOP00(NSF, MNWSR, MSFU);
        if (c.IERR < 0) return fail_step();
        if (c.IPSWAL >= 0) dhs_line("");
    }
    if (NCDA > 0) {
        I8 n = restart ? -NCDA : NCDA;
        CDOP00(n, NWR, MCDFU);
        if (c.IERR < 0) return fail_step();
    } else {
        cd_reset(0, 0);
        if (c.NEXT == 0) {
            c.NEXT = 1;
            // An area of the right size from an earlier opening is used again.
            if (c.area.size() != static_cast<std::size_t>(c.LENGT + 1) && !ensure_area()) {
                c.IERR = -5;
                return fail_step();
            }
        }
    }
    // The pool must exist before the account and header records below are written.
    BUOP01();
    if (c.IERR < 0) return fail_step();
    // MCDFU is not checked when there are no CD arrays and may be empty, so this return must stay
    // ahead of the test that reads it.
    if (NCDA == 0) return;
    if (MCDFU[0] > 0 && MCDFU[1] > 0 && NCDA >= 10) {
        if (restart)
            ALRE03(c.NWR, MMDFU, len);
        else
            ALOP03(c.NWR, MMDFU, len);
        if (c.IERR < 0) return fail_step();
        if (c.IPSWAL >= 0) dhs_line("");
    }
    // A restart leaves the header records of the MD files as they are.
    if (!restart) {
        MDHR00(c.NWR, MMDFU, len);
        if (c.IERR < 0) return fail_step();
        if (c.IPSWAL >= 0) dhs_line("");
    }
    if (c.IPSWAL >= 3) dhs_line("     LEAVING OPEN00");
}

}  // namespace kalbro::files
