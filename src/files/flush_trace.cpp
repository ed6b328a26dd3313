// FLSH02, HCHK02, IOTR02, CLOS02 and the close of one MD file.
#include "files/flush_trace.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "files/allocation.h"
#include "files/buffer_pool.h"
#include "files/cio.h"
#include "files/dhs_open.h"
#include "files/dhs_services.h"
#include "files/md_open.h"
#include "files/md_transfer.h"
#include "files/source_words.h"

namespace kalbro::files {

namespace {

// Brings modified blocks of the buffer pool back to disk, releases the slots of one file or of the
// whole pool, and reports on transfers and on the hashing table. A slot's word +1 carries its
// owner's packet head: positive while the block is modified, negative once it is written, 0 when
// the slot is free. FLSH02 saves the header records into the pool first and then writes the chain;
// MDCL02 flushes, drops the file's slots, closes the unit and clears the packet, in that order.
// Failures go into the shared IERR, and the flush and close routines return at once when it is
// already negative.
DhsControl& C() { return dhs(); }

// Text for the trace column. An operation outside 0..9 gives four blanks, so the columns after it
// keep their place.
const char* op_name(I8 op) {
    static const char* const names[] = {"    ", "IBWT", "IBRD", "IERR", "MAWT", "MARD", "FLSH", "IAWT", "IARD", "ICHK"};
    return (op >= 0 && op <= 9) ? names[op] : "    ";
}

// Reports IERR as it stands, so the caller sets it first; an empty detail leaves out the last
// line. The hook runs after the text is printed.
void flush_error(std::string_view detail) {
    dhs_line("");
    dhs_line("");
    dhs_line("");
    dhs_line(" *** ERROR RETURN FROM FLSH02 ***");
    dhs_line("     ERROR FLAG =" + fi(C().IERR, 3));
    if (!detail.empty()) dhs_line("     " + std::string(detail));
    Services().DHSHOOK();
}

// Saves the written length and the account of file k in its header records.
void save_header(I8 k) {
    // Walks the records from word 1, advancing by rec.n name words plus rec.lc data words. The new
    // values go in through MAWS02, so the caller has to write the chain afterwards for them to
    // reach the file.
    DhsControl& c = C();
    const I8 H = packet_head(k);
    I8 pos = 1;
    // The bound of 1000 records ends the walk even if the file holds no IEND record.
    for (int count = 0; count < 1000 && c.IERR >= 0; ++count) {
        HeaderRecord rec;
        const I8 st = read_header_record(k, pos, rec);
        if (st != 0) return;  // no (further) header record: nothing to save
        if (count == 0 && rec.lc >= 6 &&
            (rec.name == "TIRMAX" || rec.name == "SCRATCH" || rec.name == "UNKNOWN" || rec.name == "EMPTY")) {
            // The last word written is stored as two 32-bit halves, low half first. With pos = 1
            // and 3 name words the length word is at 4, so p = 1 + 3 + 4 = 8 takes the low half
            // and word 9 the high one; the next record would start at 1 + 3 + 7 = 11.
            const I8 mrc = c.W(H);
            const std::int32_t w[2] = {
                static_cast<std::int32_t>(static_cast<std::uint32_t>(mrc)),
                static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(mrc) >> 32))};
            I8 p = pos + rec.n + 4;
            MAWS02(k, p, 2, w);
        }
        if (rec.name == "ALLOCATE" && c.NCDA >= 10 && c.NCDF > 0) {
            const AccountRecord a = read_account(k);
            // A flag of 0 or less means there is no account to save, and the record on the file
            // stays as it is.
            if (c.IERR < 0 || a.flag <= 0) return;
            const I8 e[10] = {a.flag, a.ISAV, a.IPSL1, a.IPSL2, a.IPL1, a.IPL2, a.IPLU, a.IPRFI, a.e9, a.e10};
            // Here an element takes one word, ten in all; otherwise it takes two, twenty in all.
            if (MDIP02(k) == 1) {
                std::int32_t w[10];
                for (int j = 0; j < 10; ++j) w[j] = static_cast<std::int32_t>(e[j]);
                I8 p = pos + rec.n + 1;
                MAWS02(k, p, 10, w);
            } else {
                // The leading 21 from allocate_words is the record's length word, which is already
                // on the file. Skipping it lets the body start one word after that, at pos + rec.n
                // + 1.
                const auto words = allocate_words(e);
                I8 p = pos + rec.n + 1;
                MAWS02(k, p, 20, std::span<const std::int32_t>(words.data() + 1, 20));
            }
            return;
        }
        if (rec.name == "IEND") return;
        pos += rec.n + rec.lc;
    }
}

// Writes back the modified buffers of chain `head`; 0 or -2.
I8 write_chain(I8 H, I8 head) {
    // Follows the backward links from the head and writes the blocks whose owner word is positive.
    // The walk ends at the first failure, leaving that block marked as modified.
    DhsControl& c = C();
    TransferRecord& tr = transfer_record();
    // Both links 0 means a head that was not set up; an empty chain has links that point to the
    // head itself.
    if (link_bwd(head) == 0 && link_fwd(head) == 0) return 0;  // no chain at all
    I8 node = link_bwd(head);
    I8 steps = 0;
    while (node != head) {
        // A ring cannot hold more than NBUF slots, so a larger step count, or a node that is not a
        // slot, means broken links. Without this test the walk might not end.
        if (!is_slot(node) || ++steps > c.NBUF) {
            c.IERR = -2;
            dhs_line("     ERROR RETURN FROM FLSH02 ERROR FLAG:" + fi(c.IERR, 4));
            dhs_line("     CHAIN OF BUFFERS IS LINKED IN LOOP. N:" + fi(steps, 8));
            Services().DHSHOOK();
            return -2;
        }
        if (c.W(node + 1) > 0) {
            tr.IP = c.W(node);
            tr.N = c.NWR;
            tr.LAD = node;
            tr.INDX = H;
            if (c.IPSWMD > 0 || c.IPSWCD > 0) IOTR02(2);
            const I8 st = IOUT00(c.W(H - 3), c.NWR, slot_data(node), c.W(node), H - 18);
            tr.IST = st;
            // Anything but a full block of NWR words is a failure. -7 is kept apart as the case
            // where the file cannot grow; other results become -2.
            if (st != c.NWR) {
                c.IERR = st == -7 ? -7 : -2;
                if (st == -7) {
                    dhs_line("     Unable to extend file size.");
                    dhs_line("     Buffer index" + fi(node, 8) + " File address" + fi(c.W(node), 12) + " MRC" +
                             fi(c.W(H), 12));
                }
                return -2;
            }
            // The sign marks the block as written while it keeps its owner: 38 becomes -38.
            // Lookups hash the absolute value, so the hashing table needs no change.
            c.W(node + 1) = -H;
        }
        node = link_bwd(node);
    }
    return 0;
}

}  // namespace

// The larger of the two absolute switches sets the depth: 2 adds to the word tallies, 3 also
// prints a line, 4 also lists the file's chain. Operation 3, the error case, skips the tallies and
// prints both line and chain whatever the switches say.
void trace_transfer_point(I8 POINT) {
    DhsControl& c = C();
    TransferRecord& tr = transfer_record();
    const std::size_t pt = static_cast<std::size_t>(std::clamp<I8>(POINT, 0, 9));
    const bool error = tr.operation == 3;
    const I8 cd = std::abs(c.IPSWCD), md = std::abs(c.IPSWMD);
    if (!error) {
        if (tr.operation < 1 || tr.operation > 6) return;
        if (cd <= 1 && md <= 1) return;
        I8 words = tr.N;
        // Points 2, 3, 4 and 7 are counted as one whole block whatever N is.
        if (POINT == 2 || POINT == 3 || POINT == 4 || POINT == 7) words = c.NWR;
        if (POINT == 1 && c.NWR > 0) {
            // d is the distance from IP to the next multiple of NWR, and the remainder of N by d
            // is counted. With NWR = 512, IP = 500 and N = 20, d = 12 and 8 words are counted.
            const I8 d = c.NWR - (tr.IP % c.NWR);
            words = d > 0 ? tr.N % d : 0;
        }
        tr.words[pt] += words;
        if (cd <= 2 && md <= 2) return;
    }
    const I8 H = tr.INDX;
    // With an index outside the buffer area the packet columns print 0 instead of reading a wrong
    // word.
    const bool file_ok = c.valid_index(H) && c.valid_index(H - 18);
    // The heading comes before the first line and again after 25 lines; the chain lines below do
    // not count.
    if (tr.lines % 25 == 0)
        dhs_line(
            " TEXT OP UNIT INDX    N      IP   IA    LAD     IST       MRC     L       IRD    ISKR    IBUF NBUF"
            "   IACCL LADASY");
    std::string line = std::string(" ").append(op_name(tr.operation)) + fi(POINT, 3) + fi(file_ok ? c.W(H - 3) : 0, 5) +
                       fi(H, 5) + fi(tr.N, 5) + fi(tr.IP, 8) + fi(tr.IA, 5) + fi(tr.LAD, 7) + fi(tr.IST, 8) +
                       fi(file_ok ? c.W(H) : 0, 10) + std::string(8, ' ') + fi(file_ok ? c.W(H - 2) : 0, 8) +
                       fi(file_ok ? c.W(H - 1) : 0, 8) + std::string(21, ' ') + fi(file_ok ? c.W(H - 8) : 0, 8);
    dhs_line(line);
    if (file_ok && (error || cd > 3 || md > 3)) {
        I8 node = c.W(H - 1);
        I8 steps = 0;
        while (is_slot(node) && ++steps <= c.NBUF) {
            std::string l = std::string(61, ' ') + fi(node, 8) + fi(link_fwd(node), 8) + fi(link_bwd(node), 8) +
                            fi(c.W(node), 8) + fi(c.W(node + 1), 5) + fi(c.W(node + 2), 8);
            // Owners above the last MD file packet are not MD files; for those the first three
            // data words are shown too. With 4 MD files of 19 words the limit is 76.
            if (std::abs(c.W(node + 1)) > c.NMDF * kPacketLength) {
                auto d = slot_data(node);
                l += fi(d[0], 8) + fi(d[1], 8) + fi(d[2], 8);
            }
            dhs_line(l);
            node = link_bwd(node);
        }
    }
    tr.lines += 1;
}

void FLSH02(I8 IFILE) {
    DhsControl& c = C();
    if (c.IERR < 0) return;
    const bool trace = c.IPSWCD > 0 || c.IPSWMD > 0;
    if (trace) {
        dhs_line("");
        dhs_line("     ENTERING FLSH02");
    }
    transfer_record().operation = 6;
    // Drops whatever is added above bit 29: 2^30 + 3 gives file 3. A negative number stays
    // negative and is refused below.
    I8 k = IFILE % (I8{1} << 30);
    if (k < 1 || k > c.NMDF) {
        c.IERR = -1;
        return flush_error("");
    }
    // Flushes the file and then those linked to it. The hop limit ends the loop if the links form
    // a circle.
    for (I8 hops = 0; hops <= c.NMDF; ++hops) {
        const I8 H = packet_head(k);
        transfer_record().INDX = H;
        if (trace) IOTR02(0);
        if (c.W(H - 4) != 0) {
            if (c.W(H - 5) > 0 && c.W(H - 4) > 0) {
                // The header update touches the first block; the chain keeps its order.
                std::vector<I8> order;
                for (I8 n = link_fwd(H); n != H && is_slot(n) && static_cast<I8>(order.size()) <= c.NBUF;
                     n = link_fwd(n))
                    order.push_back(n);
                // Has to come before write_chain, since it modifies blocks in the pool that must
                // go out with the rest.
                save_header(k);
                std::vector<I8> now;
                for (I8 n = link_fwd(H); n != H && is_slot(n) && static_cast<I8>(now.size()) <= c.NBUF; n = link_fwd(n))
                    now.push_back(n);
                // The chain is emptied and rebuilt by linking at the most recently used end, in
                // the old order. Blocks that dropped out during the header update are passed over,
                // as their slots may have another owner; blocks that came in go last.
                for (I8 n : now) chain_unlink(n);
                for (I8 n : order)
                    if (std::find(now.begin(), now.end(), n) != now.end()) chain_link_mru(H, n);
                for (I8 n : now)
                    if (std::find(order.begin(), order.end(), n) == order.end()) chain_link_mru(H, n);
            }
            if (c.IERR < 0) return flush_error("");
            if (write_chain(H, H) < 0) return flush_error("");
            ICOM00(H - 18);
        }
        // The link is the head index of the next file's packet: 57 with 19-word packets is file 3.
        // Zero, a value that is no head of an MD file, or the file itself ends the run.
        const I8 link = c.W(H - 10);
        if (link <= 0 || link % kPacketLength != 0 || link / kPacketLength > c.NMDF || link == H) break;
        k = link / kPacketLength;
    }
    if (trace) dhs_line("     LEAVING FLSH02");
}

void HCHK02() {
    DhsControl& c = C();
    // A positive entry is the slot of a single block, a negative one counts blocks that share the
    // hash value, and 0 is unused. Entries 120, -1, -3 and 0 give 1 active, 1 previous, 3 in
    // collision and 1 unused; with NBUF = 10 that leaves 5 free buffers.
    const I8 n = hash_count();
    I8 active = 0, previous = 0, collisions = 0, unused = 0;
    for (I8 e = 0; e < n; ++e) {
        const I8 v = hash_entry(e);
        if (v > 0) {
            ++active;
            if (is_slot(v)) {
                // The slot's owner and address must hash back to the entry that names it. The
                // absolute value is used because a written block has a negative owner.
                const I8 ic = hash_of(std::abs(c.W(v + 1)), c.W(v));
                if (ic != e) {
                    dhs_line(" ERROR  HCHK02 Hash table entry is wrong.");
                    dhs_line("        IC =" + fi(ic, 6) + " is not equal to  IH =" + fi(e, 6));
                    dhs_line("        LAD=" + fi(v, 8) + " NRBUF=" + fi(c.W(v + 1), 8) + " IBUF=" + fi(c.W(v), 12));
                }
            }
        } else if (v == -1) {
            ++previous;
        } else if (v < -1) {
            collisions += -v;
        } else {
            ++unused;
        }
    }
    const I8 free_buffers = c.NBUF - (active + previous + collisions);
    dhs_line("     Hashing table size" + fi(n, 6));
    dhs_line("     Active entries    " + fi(active, 6));
    dhs_line("     Previous collision" + fi(previous, 6));
    dhs_line("     Collision entries " + fi(collisions, 6));
    dhs_line("     Unused entries    " + fi(unused, 6));
    dhs_line("     Free Buffers      " + fi(free_buffers, 6));
    if (active + previous + collisions > c.NBUF) dhs_line(" ERROR  HCHK02 Number of Entries exceed Buffers.");
    // The reverse check, from the chains to the table, runs only at this trace level.
    if (c.IPSWMD > 2) {
        dhs_line("     ENTERING HCHK02 : IFILE=" + fi(0, 6));
        I8 words = 0;
        auto check_chain = [&](I8 head) {
            I8 node = link_bwd(head);
            I8 steps = 0;
            while (node != head) {
                if (!is_slot(node) || ++steps > c.NBUF) {
                    dhs_line("     CHAIN OF BUFFERS IS LINKED IN LOOP. N:" + fi(steps, 8));
                    return;
                }
                const I8 owner = std::abs(c.W(node + 1));
                const I8 e = hash_of(owner, c.W(node));
                const I8 v = hash_entry(e);
                // A chained block must be named by its entry or fall under a collision count. Zero
                // or another slot means a lookup by hash would miss it.
                if (!(v == node || v < 0)) {
                    dhs_line(" HCHK02 Undetected error in hashing table.");
                    dhs_line("        Hash value        " + fi(e, 8));
                    dhs_line("        Hash table index  " + fi(c.IXHASH + 3 + e, 8));
                    dhs_line("        Hash table entry L" + fi(v, 8));
                    dhs_line("        Buffer index   LAD" + fi(node, 8));
                    dhs_line("        NRBUF             " + fi(c.W(node + 1), 8));
                    dhs_line("        Record Address" + fi(c.W(node), 12));
                    // Operation 3 makes the trace print regardless of the switches.
                    transfer_record().operation = 3;
                    IOTR02(9);
                    dhs_line("     Hashing table");
                    std::string l = "     ";
                    for (I8 k = 0; k < n; ++k) {
                        l += fi(hash_entry(k), 10);
                        if ((k + 1) % 10 == 0) {
                            dhs_line(l);
                            l = "     ";
                        }
                    }
                    if (l.size() > 5) dhs_line(l);
                }
                words += c.NWR;
                node = link_bwd(node);
            }
        };
        for (I8 i = 1; i <= c.NMDF; ++i) check_chain(packet_head(i));
        if (c.NCDF > 0) {
            check_chain((c.NMDF + c.NSF + 1) * kPacketLength);
            for (I8 ia = 1; ia <= c.NCDA; ++ia) check_chain(c.CDBASE + c.CDSTEP * ia);
        }
        dhs_line("     LEAVING HCHK02 : NW=" + fi(words, 8));
    }
}

// Writes the file's modified blocks, then moves its slots to the free chain and leaves an empty
// ring at H. On a write failure it returns -2 before any slot is released. Without a pool there is
// nothing to do.
I8 pool_drop_file(I8 H) {
    DhsControl& c = C();
    if (c.IXHASH <= 0) return 0;
    if (write_chain(H, H) < 0) {
        dhs_line(" *** ERROR RETURN FROM MDCL02 ***");
        dhs_line("     ERROR FLAG =" + fi(c.IERR, 6));
        Services().DHSHOOK();
        return -2;
    }
    I8 node = link_fwd(H);
    I8 steps = 0;
    while (node != H && is_slot(node) && ++steps <= c.NBUF) {
        // Taken before the slot moves to the free chain, where its links lead elsewhere.
        const I8 next = link_fwd(node);
        // Owner and address are needed to find the entry, so this comes before the slot's words
        // are cleared. An entry naming this slot becomes 0, and a collision count shrinks by one,
        // -3 to -2.
        hash_forget(H, c.W(node), node);
        I8& entry = hash_entry(hash_of(H, c.W(node)));
        if (entry == node)
            entry = 0;
        else if (entry < 0)
            entry += 1;
        chain_unlink(node);
        c.W(node) = c.W(node + 1) = c.W(node + 2) = 0;
        auto d = slot_data(node);
        std::fill(d.begin(), d.end(), 0);
        chain_link_mru(c.IXHASH, node);
        node = next;
    }
    c.W(H - 2) = H;
    c.W(H - 1) = H;
    return 0;
}

void MDCL02(I8 IFILE) {
    DhsControl& c = C();
    if (c.IERR < 0) return;
    const I8 i = IFILE % (I8{1} << 30);
    if (i < 1 || i > c.NMDF) {
        c.IERR = -201;
        dhs_error_banner("MDCL02");
        return;
    }
    const I8 H = packet_head(i);
    if (c.W(H - 4) != 0 && c.W(H - 5) > 0) FLSH02(i);
    if (c.IERR < 0) return;
    // Needs the unit number in the packet for its writes, so it runs before the close and the
    // clearing below.
    if (pool_drop_file(H) < 0) return;
    CIOCLS(H - 18);
    // Clears the unit and the last word written, among others, but also the two chain links. These
    // are set back to H so that the packet again heads an empty ring.
    for (I8 w = H - 6; w <= H; ++w) c.W(w) = 0;
    c.W(H - 2) = H;
    c.W(H - 1) = H;
    DetachWordSource(i);
}

// Empties the whole pool, going slot by slot rather than along the chains, so it also reaches
// slots that are in no chain. Units stay open, and header records are not updated here; FLSH02
// does that.
void CLOS02() {
    DhsControl& c = C();
    if (c.IERR < 0) return;
    const bool trace = c.IPSWCD > 0 || c.IPSWMD > 0;
    if (trace) dhs_line("     ENTERING CLOS02");
    transfer_record().operation = 6;
    if (c.IXHASH <= 0) return;
    auto visit = [&](I8 b) -> bool {
        const I8 owner = c.W(b + 1);
        if (owner != 0) {
            const I8 H = std::abs(owner);
            if (owner > 0) {
                if (c.IPSWMD != 0) {
                    transfer_record().INDX = H;
                    transfer_record().IP = c.W(b);
                    IOTR02(2);
                }
                const I8 st = IOUT00(c.W(H - 3), c.NWR, slot_data(b), c.W(b), H - 18);
                if (st != c.NWR) {
                    c.IERR = st == -7 ? -7 : -1;
                    if (st == -7) {
                        dhs_line("     Unable to extend file when writing.");
                        dhs_line("     Buffer index" + fi(b, 8) + " File address" + fi(c.W(b), 12) + " MRC" +
                                 fi(c.W(H), 12));
                    }
                    dhs_line(" *** ERROR RETURN FROM CLOS02 ***");
                    dhs_line("     ERROR FLAG =" + fi(c.IERR, 6));
                    Services().DHSHOOK();
                    return false;
                }
            }
        }
        // A slot with both links 0 is in no chain, so there is nothing to unlink.
        if (link_fwd(b) != 0 || link_bwd(b) != 0) chain_unlink(b);
        chain_link_mru(c.IXHASH, b);
        c.W(b) = c.W(b + 1) = c.W(b + 2) = 0;
        auto d = slot_data(b);
        std::fill(d.begin(), d.end(), 0);
        return true;
    };
    // Besides its NWR data words a slot takes five more, so with NWR = 512 the next one starts 517
    // words on.
    const I8 stride = c.NWR + 5;
    for (I8 k = 0; k < c.slots_main; ++k)
        if (!visit(c.NEXT + k * stride)) return;
    for (I8 k = 0; k < c.slots_ext; ++k)
        if (!visit(c.E0 + k * stride)) return;
    c.clock = 1;
    // No slot has an owner any more, so the table is cleared as a whole instead of entry by entry
    // as in pool_drop_file.
    for (I8 e = 0; e < hash_count(); ++e) hash_entry(e) = 0;
    hash_forget_all();
    for (I8 i = 1; i <= c.NMDF; ++i) {
        c.W(packet_head(i) - 2) = packet_head(i);
        c.W(packet_head(i) - 1) = packet_head(i);
    }
    if (trace) dhs_line("     LEAVING CLOS02");
}

}  // namespace kalbro::files
