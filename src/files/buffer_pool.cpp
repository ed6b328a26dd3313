// Buffer pool: hashed block buffers of the MD files and the CD storage.
#include "files/buffer_pool.h"
#include "files/md_transfer.h"

#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>
#include <vector>

#include "files/cio.h"
#include "files/dhs_services.h"
#include "files/flush_trace.h"

namespace kalbro::files {

namespace {

DhsControl& C() { return dhs(); }

// H must be a multiple of kPacketLength and its packet number at most NMDF + NSF, plus 2 when
// there is a CD file. With NMDF=3, NSF=1 and NCDF=2, the multiples 1 to 6 of kPacketLength pass; 0
// and negative values do not, so callers pass the absolute value of an owner word.
bool is_file_head(I8 H) {
    const DhsControl& c = C();
    const I8 files = c.NMDF + c.NSF + (c.NCDF > 0 ? 2 : 0);
    return H > 0 && H % kPacketLength == 0 && H / kPacketLength <= files;
}

// Word H - 3 of a packet holds the index that IINP00 and IOUT00 take for the file. The word at
// that index is read below as the end of the file's data in words, a negative value meaning that
// no end is checked.
I8 cio_of(I8 H) { return C().W(H - 3); }

// Prints the current IERR, so set_error has to run before it or the old flag appears in the
// report.
void pool_error(std::string_view routine, std::string_view detail) {
    dhs_line(" *** ERROR RETURN FROM " + std::string(routine) + " ***");
    dhs_line("     ERROR FLAG =" + fi(C().IERR, 3));
    if (!detail.empty()) dhs_line("     " + std::string(detail));
    Services().DHSHOOK();
}

// The first failure wins: a negative IERR stays until something outside this routine resets it. If
// write_back has stored -7, a later set_error(-12) leaves -7 in place.
void set_error(I8 code) {
    if (C().IERR >= 0) C().IERR = code;
}

// The slot of each block of an MD file that has been entered in the hash table, beside the table:
// a hash entry that marks a collision is resolved here instead of by a walk of the file's chain.
// A buffer comes to hold a block only through hash_insert, so a block that is not here is not in
// the pool; an entry that no longer describes its slot is looked for by the walk.
struct BlockKey {
    I8 file, block;
    bool operator==(const BlockKey&) const = default;
};
struct BlockKeyHash {
    // The arithmetic is unsigned, so large block addresses wrap without undefined behaviour. Two
    // keys with equal hashes are still told apart by operator==.
    std::size_t operator()(const BlockKey& k) const {
        return std::hash<std::uint64_t>()(static_cast<std::uint64_t>(k.block) * 1000003u +
                                          static_cast<std::uint64_t>(k.file));
    }
};
std::unordered_map<BlockKey, I8, BlockKeyHash>& block_slots() {
    // One table serves the whole process, so it outlives any single layout of the pool and has to
    // be cleared when the slots are reset.
    static std::unordered_map<BlockKey, I8, BlockKeyHash> slots;
    return slots;
}

// Limits the side table to MD files. Slots of other owners are not entered there, and their
// collisions are settled by walking the chain.
bool is_md_head(I8 H) {
    const DhsControl& c = C();
    return H > 0 && H % kPacketLength == 0 && H / kPacketLength <= c.NMDF;
}

// Erases the entry only while it still names this slot, so a late call for an old slot cannot drop
// the entry of another slot that has since taken the same block.
void forget_block(I8 H, I8 block, I8 lad) {
    auto& slots = block_slots();
    const auto it = slots.find(BlockKey{H, block});
    if (it != slots.end() && it->second == lad) slots.erase(it);
}

// Lookup without moving the slot.
I8 find_slot(I8 H, I8 block, I8 chain, bool& fault) {
    DhsControl& c = C();
    fault = false;
    const I8 e = hash_of(H, block);
    if (e < 0) return 0;
    const I8 entry = hash_entry(e);
    if (entry > 0) {
        // A positive entry means exactly one block is counted in this hash position. If the slot
        // holds a different block, the wanted one is not in the pool and no walk is needed.
        if (is_slot(entry) && c.W(entry) == block && std::abs(c.W(entry + 1)) == H) return entry;
        return 0;
    }
    if (entry == 0) return 0;
    // The side table is consulted only when the chain is the file's own. The slot must still carry
    // the block, the owner and two non-zero links, since chain_unlink zeroes the links; otherwise
    // the walk below decides.
    if (chain == H && is_md_head(H)) {
        const auto& slots = block_slots();
        const auto it = slots.find(BlockKey{H, block});
        if (it == slots.end()) return 0;
        const I8 lad = it->second;
        if (is_slot(lad) && c.W(lad) == block && std::abs(c.W(lad + 1)) == H && link_fwd(lad) > 0 && link_bwd(lad) > 0)
            return lad;
    }
    // The walk starts at the most recently used slot and follows backward links until it returns
    // to the head, so recently used blocks are found in few steps.
    I8 node = link_bwd(chain);
    I8 steps = 0;
    while (node != chain) {
        // Checked before the node's header is read, because a node that is no slot has no block or
        // owner words. The fault flag lets callers tell a damaged chain from a block that is
        // absent, as both return 0.
        if (!is_slot(node)) {
            dhs_line("     ERROR RETURN FROM IBTS02 ERROR FLAG:" + fi(-1, 4));
            dhs_line("     A buffer in front of control packet. INDX:" + fi(chain, 8) + " LAD:" + fi(node, 12));
            Services().DHSHOOK();
            set_error(-1);
            fault = true;
            return 0;
        }
        // No sound chain holds more than NBUF slots, so with NBUF = 10 the eleventh node proves a
        // loop and ends what would otherwise run for ever.
        if (++steps > c.NBUF) {
            dhs_line("     ERROR RETURN FROM IBTS02 ERROR FLAG:" + fi(-1, 4));
            dhs_line("     Chain of buffers is linked in loop. N:" + fi(steps, 8));
            Services().DHSHOOK();
            set_error(-1);
            fault = true;
            return 0;
        }
        if (c.W(node) == block && std::abs(c.W(node + 1)) == H) return node;
        node = link_bwd(node);
    }
    return 0;
}

std::map<I8, I8>& tallies() {
    static std::map<I8, I8> t;
    return t;
}

// Modified buffers of an MD file written back together with the one that must go: the blocks that
// follow it in the file, as long as each is in the pool and modified. A file written from its
// start on is then written back in long transfers instead of one block a call.
constexpr std::size_t kRunBlocks = 32;

// The slots of that run, `lad` first (only `lad` while the transfers are traced line by line or
// their words tallied: each block keeps its own traced transfer then).
std::size_t modified_run(I8 H, I8 lad, std::array<I8, kRunBlocks>& run) {
    DhsControl& c = C();
    run[0] = lad;
    std::size_t n = 1;
    if (std::abs(c.IPSWMD) > 1 || std::abs(c.IPSWCD) > 1 || !is_md_head(H)) return n;
    for (; n < kRunBlocks; ++n) {
        bool fault = false;
        // find_slot does not relink what it finds, so gathering the run leaves the order in which
        // buffers are taken unchanged.
        const I8 b = find_slot(H, c.W(lad) + static_cast<I8>(n) * c.NWR, H, fault);
        // The run must be contiguous in the file, so the first block that is absent or unchanged
        // (owner -H) ends it. With NWR = 512 and lad at block 1024, modified blocks 1536 and 2048
        // and an unchanged 2560 give a run of 3.
        if (b <= 0 || fault || c.W(b + 1) != H) break;
        run[n] = b;
    }
    return n;
}

// Writes a modified slot back to its file (with the modified run that follows it).  Status 0 or
// negative.
I8 write_back(I8 lad, std::string_view routine) {
    DhsControl& c = C();
    const I8 owner = c.W(lad + 1);
    // A free slot (0) or an unchanged one (negative owner) has nothing to save and counts as
    // success.
    if (owner <= 0) return 0;
    const I8 H = owner;
    if (!is_file_head(H)) return -255;
    std::array<I8, kRunBlocks> run{};
    const std::size_t blocks = modified_run(H, lad, run);
    const I8 words = static_cast<I8>(blocks) * c.NWR;
    std::span<I8> data = slot_data(lad);
    if (blocks > 1) {
        static std::vector<I8> joined;  // kept from run to run
        joined.resize(static_cast<std::size_t>(words));
        // Neighbouring blocks of the file can sit in slots far apart in memory, while the transfer
        // takes one contiguous span, so the data is gathered in block order.
        for (std::size_t i = 0; i < blocks; ++i) {
            const std::span<I8> part = slot_data(run[i]);
            std::copy(part.begin(), part.end(), joined.begin() + static_cast<std::ptrdiff_t>(i * part.size()));
        }
        data = joined;
    }
    TransferRecord& tr = transfer_record();
    tr.INDX = H;
    tr.IP = c.W(lad);
    // The record describes a single block even when the transfer covers several, because the loop
    // below calls IOTR02 once for each block.
    tr.N = c.NWR;
    tr.LAD = lad;
    if (c.IPSWMD != 0)
        for (std::size_t i = 0; i < blocks; ++i) IOTR02(2);  // each block's write-back counted
    const I8 st = IOUT00(cio_of(H), words, data, c.W(lad), H - 18);
    tr.IST = st;
    // A short transfer is a failure too. The return comes before any owner word is changed, so
    // every slot of the run stays modified and its data is not lost to a later reuse.
    if (st != words) {
        dhs_line(" *** ERROR FROM " + std::string(routine) + " ***");
        dhs_line(" ERROR WRITING BUFFER TO FILE" + fi(st, 10) + fi(cio_of(H), 10) + fi(lad, 10));
        if (st == -7) {
            c.IERR = -7;
            // The end of the block is rounded up to whole kilobytes and then divided by 1048576 to
            // give GB. An end at word 262144 with NBYIN = 8 is 2097152 bytes, 2048 KB, or about
            // 0.002 GB.
            const double kb = static_cast<double>(((c.W(lad) + c.NWR) * c.NBYIN + 1023) / 1024);
            dhs_line("     Error writing to file" + fi(H / kPacketLength, 2) + " at pointer" + fi(c.W(lad), 20) +
                     " length" + fi(c.NWR, 10) + " file size" + ff(kb * 9.5367431640625e-07, 8, 3) + "GB");
        }
        Services().DHSHOOK();
        // A short count such as 300 is turned into -1, since callers recognise failure by a
        // negative status alone.
        return st < 0 ? st : -1;
    }
    // Flipping the sign marks each written block unchanged. The slots keep their block, hash entry
    // and place in the chain, so they can still be found.
    for (std::size_t i = 0; i < blocks; ++i) c.W(run[i] + 1) = -H;
    return 0;
}

}  // namespace

// Joins the two neighbours to each other: in head, A, B, C, removing B makes C follow A and A
// precede C. The node's own links become 0 in every case, which is how IBGT02 and the lookups
// recognise a slot that is in no chain.
void chain_unlink(I8 node) {
    DhsControl& c = C();
    const I8 p = c.W(node - 1);
    const I8 n = c.W(node - 2);
    if (c.valid_index(p - 2) && c.valid_index(n - 1)) {
        c.W(p - 2) = n;
        c.W(n - 1) = p;
    }
    c.W(node - 2) = 0;
    c.W(node - 1) = 0;
}

// Inserts the node between the current tail and the head. An empty chain has a head linked to
// itself, so tail equals head and the same four stores work. The node must already be out of its
// old chain, because its links are overwritten without repairing the old neighbours.
void chain_link_mru(I8 head, I8 node) {
    DhsControl& c = C();
    const I8 tail = c.W(head - 1);
    c.W(tail - 2) = node;
    c.W(node - 1) = tail;
    c.W(node - 2) = head;
    c.W(head - 1) = node;
}

std::span<I8> slot_data(I8 b) {
    DhsControl& c = C();
    if (!is_slot(b)) return {};
    // Slot addresses run on from the main area into the extended one. Beyond the main array,
    // extended_base is subtracted: with a base of 10000, slot 10002 has its data at offset 5 of
    // the extended array.
    if (b < static_cast<I8>(c.area.size()))
        return std::span<I8>(c.area).subspan(static_cast<std::size_t>(b + 3), static_cast<std::size_t>(c.NWR));
    return std::span<I8>(c.extended)
        .subspan(static_cast<std::size_t>(b + 3 - c.extended_base), static_cast<std::size_t>(c.NWR));
}

void hash_insert(I8 H, I8 block, I8 LAD) {
    if (is_md_head(H)) block_slots()[BlockKey{H, block}] = LAD;
    I8& entry = hash_entry(hash_of(H, block));
    // An entry goes from 0 to a slot address, then to -2 for two blocks and -3 for three. Removal
    // in IBGT02 counts back up through -1 to 0, so a position that has collided returns to naming
    // a slot only after it has emptied.
    if (entry == 0)
        entry = LAD;
    else if (entry > 0)
        entry = -2;
    else
        entry -= 1;
}

// A missing tally starts at 0, so moving 100 from a new owner leaves it at -100 and the other at
// +100. The tallies together keep a sum of zero.
void IBOWN(I8 OLD, I8 NEW, I8 LEN) {
    tallies()[OLD] -= LEN;
    tallies()[NEW] += LEN;
}

// The slot comes from the caller, from the free chain, or from the least recently used slots of
// other chains, in that order. It is returned without an identity: the caller fills the data, sets
// the block, owner and stamp words and then calls hash_insert.
I8 IBGT02(I8 INDX, I8 IP, I8 LAD) {
    DhsControl& c = C();
    (void)IP;
    I8 lad = 0;
    if (LAD > 0) {
        if (!is_slot(LAD)) return -255;
        lad = LAD;
    } else if (c.IXHASH > 0 && link_fwd(c.IXHASH) != c.IXHASH && link_bwd(c.IXHASH) != c.IXHASH) {
        // Takes the slot linked last into the free chain. After pool_reset_slots that is the
        // highest extended slot, or the highest main slot when there is no extended area.
        lad = link_bwd(c.IXHASH);
        if (!is_slot(lad)) return -255;
        if (c.IPSWMD <= -4)
            dhs_line(" IBGT02 FREE BUFFER: I=" + fi(INDX, 6) + " K=" + fi(c.W(lad + 1), 6) + " LAD=" + fi(lad, 6) +
                     fi(link_bwd(lad), 6) + fi(link_fwd(lad), 6));
    } else {
        // Least recently used buffers of the files that may lose buffers; the
        // smallest stamp wins, ties keep the earlier candidate.
        I8 best = 0;
        // Each chain is ordered by use, so its first slot stands for the whole chain and one
        // comparison per chain is enough. A head that links to itself has no slot to offer.
        auto consider = [&](I8 head) {
            const I8 s = link_fwd(head);
            if (s == head || !is_slot(s)) return;
            if (best == 0 || c.W(s + 2) < c.W(best + 2)) best = s;
        };
        for (I8 i = 1; i <= c.NMDF; ++i) {
            const I8 H = i * kPacketLength;
            // A negative word H - 5 keeps this file's buffers from being taken for others.
            if (c.W(H - 5) >= 0) consider(H);
        }
        if (c.NCDF > 0) {
            // CD blocks may hang on the chain of the first CD packet or on one of the CD array
            // entries, so both kinds of head are tried. With NMDF=3 and NSF=1 that packet is
            // number 5.
            consider((c.NMDF + c.NSF + 1) * kPacketLength);
            for (I8 ia = 1; ia <= c.NCDA; ++ia) consider(c.CDBASE + c.CDSTEP * ia);
        }
        if (best == 0) {
            dhs_line(" *** ERROR FROM IBGT02 *** NO BUFFER CAN BE TAKEN");
            Services().DHSHOOK();
            return -255;
        }
        lad = best;
        if (c.IPSWMD <= -4)
            dhs_line(" IBGT02 STOLEN BUFFER: I=" + fi(INDX, 6) + " K=" + fi(c.W(lad + 1), 6) + " LAD=" + fi(lad, 6) +
                     fi(link_bwd(lad), 6) + fi(link_fwd(lad), 6));
    }
    const I8 owner = c.W(lad + 1);
    if (owner != 0) {
        const I8 H = std::abs(owner);
        if (!is_file_head(H)) return -255;
        // Writing back comes before the hash table and the chain are touched. If it fails, the
        // slot is still complete and findable, with its modified data in place.
        const I8 st = write_back(lad, "IBGT02");
        if (st < 0) return st;
        // The hash position is computed from the block word, so this must happen before the header
        // is cleared below.
        const I8 e = hash_of(H, c.W(lad));
        forget_block(H, c.W(lad), lad);
        I8& entry = hash_entry(e);
        if (entry == lad) {
            entry = 0;
        } else if (entry < 0) {
            // One block fewer is counted here: -3 becomes -2, and -1 becomes 0, which makes the
            // position empty again.
            entry += 1;
        } else {
            dhs_line(" IBGT02 Undetected error in hashing table." + fi(entry, 6) + fi(lad, 6) + fi(e, 6) +
                     fi(c.IXHASH, 6));
            Services().DHSHOOK();
            HCHK02();
            return -255;
        }
    }
    // A slot with both links 0 is in no chain and can be linked directly; any other must leave its
    // old chain first.
    if (link_fwd(lad) != 0 || link_bwd(lad) != 0) chain_unlink(lad);
    if (c.IPSWMD != 0 && owner != 0) IBOWN(owner, 0, c.NWR);
    c.W(lad) = 0;
    c.W(lad + 1) = 0;
    c.W(lad + 2) = 0;
    chain_link_mru(INDX, lad);
    return lad;
}

namespace {

// touch_slot with the slot's links (words found - 2 and found - 1) as read.
void touch_linked_slot(I8 chain, I8 found, I8 forward, I8 before) {
    DhsControl& c = C();
    // A slot that is already the most recently used one of a sound chain stays where it is
    // (the unlink and the link at the same end would write back the same links).
    const bool in_place = c.W(chain - 1) == found && forward == chain && c.valid_index(before - 2) &&
                          c.valid_index(chain - 1) && c.W(before - 2) == found;
    if (!in_place) {
        chain_unlink(found);
        chain_link_mru(chain, found);
    }
}

}  // namespace

void touch_slot(I8 chain, I8 found) {
    DhsControl& c = C();
    touch_linked_slot(chain, found, c.W(found - 2), c.W(found - 1));
}

namespace {

// The buffer that held_block_words found last. A block is held by one slot at most, so while the
// slot still holds the block it is the one the tables would name (reads of a file mostly stay in one
// block a while); its words are those of one array while the pool keeps the layout it had then.
struct FoundBlock {
    I8 H = 0, block = -1, lad = 0;
    I8* slot = nullptr;  // word lad - 2 (the slot's links, header and data follow)
    I8 NWR = 0, NEXT = 0, E0 = 0, slots_main = 0, slots_ext = 0, extended_base = 0;
    const I8* area = nullptr;
    const I8* extended = nullptr;
    std::size_t area_words = 0, extended_words = 0;
    // Compares the addresses and sizes of both arrays as well as the layout numbers, because the
    // remembered slot pointer is valid only while the storage it points into has not moved.
    bool same_layout(const DhsControl& d) const {
        return NWR == d.NWR && NEXT == d.NEXT && E0 == d.E0 && slots_main == d.slots_main && slots_ext == d.slots_ext &&
               extended_base == d.extended_base && area == d.area.data() && extended == d.extended.data() &&
               area_words == d.area.size() && extended_words == d.extended.size();
    }
};
FoundBlock& found_block() {
    static FoundBlock f;
    return f;
}

// Word lad - 2 of slot lad when the slot's words lad - 2 .. lad + 2 + NWR lie in one array.
I8* slot_words(I8 lad) {
    DhsControl& c = C();
    // A slot takes NWR + 5 words: two links, three header words and the data. For lad = 1000 and
    // NWR = 512 that is words 998 to 1514.
    const I8 from = lad - 2, to = lad + 2 + c.NWR;
    const I8 area = static_cast<I8>(c.area.size());
    if (from >= 1 && to < area) return c.area.data() + from;
    const I8 base = c.extended_base, words = static_cast<I8>(c.extended.size());
    if (from >= base && to - base < words) return c.extended.data() + (from - base);
    return nullptr;
}

// The slot holding block `block` of H (its words from lad - 2 in `found`), without a walk of the chain.
const FoundBlock* find_held_block(I8 H, I8 block) {
    DhsControl& c = C();
    FoundBlock& last = found_block();
    // Counted from the slot pointer, words 0 and 1 are the forward and backward links, 2 the
    // block, 3 the signed owner, 4 the stamp, and the data starts at 5.
    auto holds = [&](const I8* w) { return w[2] == block && std::abs(w[3]) == H && w[0] > 0 && w[1] > 0; };
    // The order of the tests matters: same_layout must succeed before holds reads through the
    // remembered pointer.
    if (last.slot != nullptr && last.H == H && last.block == block && last.same_layout(c) && holds(last.slot))
        return &last;
    const I8 e = hash_of(H, block);
    if (e < 0) return nullptr;
    const I8 entry = hash_entry(e);
    I8 lad = 0;
    if (entry > 0) {
        if (!is_slot(entry) || c.W(entry) != block || std::abs(c.W(entry + 1)) != H) return nullptr;
        lad = entry;
    } else {
        if (entry == 0) return nullptr;
        const auto& slots = block_slots();
        const auto it = slots.find(BlockKey{H, block});
        // Unlike find_slot, this gives up instead of walking the chain, so a null result means
        // "not found quickly" and the block may still be in the pool.
        if (it == slots.end() || !is_slot(it->second)) return nullptr;
        lad = it->second;
    }
    I8* w = slot_words(lad);
    if (w == nullptr || !holds(w)) return nullptr;
    last = FoundBlock{H,
                      block,
                      lad,
                      w,
                      c.NWR,
                      c.NEXT,
                      c.E0,
                      c.slots_main,
                      c.slots_ext,
                      c.extended_base,
                      c.area.data(),
                      c.extended.data(),
                      c.area.size(),
                      c.extended.size()};
    return &last;
}

}  // namespace

I8 held_block(I8 H, I8 pos, I8 n) {
    DhsControl& c = C();
    // With LASY set the shortcut stands aside, because the write-behind step sits at the end of
    // the general paths in IBRD02 and IBWT02.
    if (n <= 0 || pos < 0 || c.NWR <= 0 || c.IXHASH <= 0 || is_true(c.LASY) || !is_file_head(H)) return 0;
    const I8 off = pos % c.NWR;
    // The words must not cross a block border: with NWR = 512, pos = 1000 and n = 30, off is 488
    // and 518 exceeds 512, so the general path splits the request.
    if (off + n > c.NWR || hash_count() <= 0) return 0;
    const FoundBlock* found = find_held_block(H, pos - off);
    if (found == nullptr) return 0;
    // The slot is relinked here, but its access stamp is left to the caller, which sets it after
    // copying.
    touch_slot(H, found->lad);
    return found->lad;
}

bool HeldBlock::find(I8 file_head, I8 word) {
    DhsControl& c = C();
    // Cleared first so that after a failed find this object cannot serve as the starting point of
    // find_in.
    slot = nullptr;
    // The conditions under which IBTS02 reports a damaged pool are left to it.
    if (c.IXHASH <= 0 || hash_count() <= 0 || c.NWR <= 0 || word < 0 || !is_md_head(file_head)) return false;
    // The block of the word: that of the buffer found last when the word lies in it.
    const FoundBlock& last = found_block();
    // Reuses the last block's start when the word falls inside it, which saves the division. The
    // file need not match, since block starts are multiples of NWR in every file; find_held_block
    // checks the file.
    const I8 block = last.slot != nullptr && last.NWR == c.NWR && word >= last.block && word - last.block < c.NWR
                         ? last.block
                         : word - word % c.NWR;
    const FoundBlock* found = find_held_block(file_head, block);
    if (found == nullptr) return false;
    const I8 off = word - block;
    H = file_head;
    lad = found->lad;
    slot = found->slot;
    first = word;
    words = c.NWR - off;
    // The offset 5 skips the two links and three header words in front of the data.
    data = found->slot + 5 + off;
    return true;
}

bool HeldBlock::find_in(const HeldBlock& last, I8 word) {
    // Clearing before reading `last` means an object passed as its own `last` gets false, so
    // callers need two objects.
    slot = nullptr;
    if (last.slot == nullptr) return false;
    const I8 end = last.first + last.words;  // the word after the buffer's last
    // The whole block is accepted, including words before the one found earlier. With NWR = 512
    // and block 1024, a find at 1100 gives end = 1536; word 1030 then yields 506 words and a data
    // pointer 70 words further back.
    if (word < end - C().NWR || word >= end) return false;
    H = last.H;
    lad = last.lad;
    slot = last.slot;
    first = word;
    words = end - word;
    data = last.data + (word - last.first);
    return true;
}

void HeldBlock::take(I8 n) const {
    DhsControl& c = C();
    // The bookkeeping of IBRD02 for a block it finds in the pool.
    TransferRecord& tr = transfer_record();
    tr.operation = 2;
    tr.INDX = H;
    tr.N = n;
    tr.IP = first;
    if (c.IPSWMD != 0) IOTR02(0);
    // Valid only after a successful find, as slot is dereferenced. The links are read now and not
    // at find time, because takes of other buffers in between may have changed them.
    touch_linked_slot(H, lad, slot[0], slot[1]);
    slot[4] = c.clock++;
}

const I8* held_block_words(I8 H, I8 pos, I8 n) {
    HeldBlock held;
    // The length is tested before take, so a request that runs past the buffer's end leaves the
    // transfer record, chain and stamp as they were.
    if (n < 1 || !held.find(H, pos) || n > held.words) return nullptr;
    held.take(n);
    return held.data;
}

I8 IBTS02(I8 H, I8 IP, I8& N, I8 chain) {
    DhsControl& c = C();
    if (c.IXHASH <= 0 || hash_count() <= 0) {
        dhs_line(" *** ERROR Hashing table is corrupted. IXHASH:" + fi(c.IXHASH, 8) + " NWHASH:" + fi(hash_count(), 8));
        Services().DHSHOOK();
        set_error(-1);
        return 0;
    }
    if (c.NWR <= 0) {
        dhs_line(" *** ERROR NWR is wrong: " + fi(c.NWR, 8));
        Services().DHSHOOK();
        set_error(-1);
        return 0;
    }
    const I8 block = IP - IP % c.NWR;
    bool fault = false;
    const I8 found = find_slot(H, block, chain, fault);
    if (fault) return 0;
    if (found > 0) {
        touch_slot(chain, found);
        return found;
    }
    // Looks ahead so that a direct transfer stops before a block whose buffer may be newer than
    // the file. With NWR = 512, IP = 1024 and N = 2000, a buffer holding block 2048 cuts N to
    // 1024.
    for (I8 b = block + c.NWR; b < IP + N; b += c.NWR) {
        if (find_slot(H, b, chain, fault) > 0 || fault) {
            N = b - IP;
            break;
        }
    }
    return 0;
}

I8 read_block(I8 H, I8 block, std::span<I8> data) {
    DhsControl& c = C();
    const I8 F = cio_of(H);
    if (!c.valid_index(F) || !c.valid_index(F + 6)) return -1;
    const I8 eod = c.W(F);
    I8 got = 0;
    if (eod >= 0 && block + static_cast<I8>(data.size()) > eod)
        LastReadPastEnd() = {-1, 2 * (block + static_cast<I8>(data.size())), 2 * eod};
    // A block that starts at or after the written end is not read at all; got stays 0 and the
    // whole buffer becomes IZERO.
    if (!(eod >= 0 && block >= eod)) {
        const I8 st = IINP00(F, static_cast<I8>(data.size()), data, block, H - 18);
        // Status -3 is not treated as an error here: it counts as no words read, and the fill
        // below supplies the data.
        if (st < 0 && st != -3) return st;
        got = std::max<I8>(st, 0);
    }
    std::fill(data.begin() + got, data.end(), c.IZERO);
    return 0;
}

// A request inside one held block is copied at once. Otherwise the loop handles one piece at a
// time: a long aligned stretch goes straight into A, and the rest passes through pool buffers. A
// negative IERR from earlier work refuses the call before anything is touched.
I8 IBRD02(I8 INDX, I8 N, std::span<I8> A, I8 IP) {
    DhsControl& c = C();
    if (c.IERR < 0) return -1;
    TransferRecord& tr = transfer_record();
    tr.operation = 2;
    tr.INDX = INDX;
    tr.N = N;
    tr.IP = IP - 1;
    if (c.IPSWMD != 0) IOTR02(0);
    if (N < 0 || static_cast<I8>(A.size()) < N || IP < 1 || !is_file_head(INDX)) {
        set_error(-2);
        dhs_line("");
        dhs_line("");
        dhs_line("");
        dhs_line(" *** ERROR RETURN FROM IBRD02 ***");
        dhs_line("     INPUT ARGUMENTS : INDX=" + fi(INDX, 8) + " NW=" + fi(N, 8) + " IP=" + fi(IP, 12));
        Services().DHSHOOK();
        return -1;
    }
    if (const I8 lad = held_block(INDX, IP - 1, N); lad > 0) {
        const auto data = slot_data(lad).subspan(static_cast<std::size_t>((IP - 1) % c.NWR));
        std::copy_n(data.begin(), N, A.begin());
        c.W(lad + 2) = c.clock++;
        return N;
    }
    I8 pos = IP - 1, idx = 0, rem = N;
    while (rem > 0) {
        const I8 off = pos % c.NWR;
        const I8 block = pos - off;
        I8 run = rem;
        I8 lad = IBTS02(INDX, pos, run, INDX);
        if (c.IERR < 0) return -1;
        // A direct read needs a block start that is not in the pool and at least DIRTRA words and
        // one full block remaining. It leaves no copy in the buffers.
        if (lad == 0 && off == 0 && rem >= c.DIRTRA && rem >= c.NWR) {
            const I8 d = std::min(run, rem);
            const I8 F = cio_of(INDX);
            const I8 eod = c.W(F);
            // Limits the read to the written part. With eod = 3000, pos = 2048 and d = 2000, 952
            // words are read and the other 1048 are filled with IZERO.
            I8 readable = eod >= 0 ? std::clamp<I8>(eod - pos, 0, d) : d;
            if (readable < d) LastReadPastEnd() = {-1, 2 * (pos + d), 2 * eod};
            I8 got = 0;
            if (readable > 0) {
                tr.operation = 2;
                tr.N = readable;
                tr.IP = pos;
                if (c.IPSWMD != 0) IOTR02(1);
                got = IINP00(F, readable, A.subspan(static_cast<std::size_t>(idx)), pos, INDX - 18);
                if (got < 0 && got != -3) {
                    set_error(-12);
                    pool_error("IBRD02",
                               "INPUT ARGUMENTS : INDX=" + fi(INDX, 8) + " NW=" + fi(N, 8) + " IP=" + fi(IP, 12));
                    return -1;
                }
                got = std::max<I8>(got, 0);
            }
            std::fill(A.begin() + idx + got, A.begin() + idx + d, c.IZERO);
            pos += d;
            idx += d;
            rem -= d;
            continue;
        }
        if (lad == 0) {
            lad = IBGT02(INDX, block, 0);
            if (lad < 0) {
                set_error(lad == -7 ? -7 : -12);
                pool_error("IBRD02", "INPUT ARGUMENTS : INDX=" + fi(INDX, 8) + " NW=" + fi(N, 8) + " IP=" + fi(IP, 12));
                return -1;
            }
            tr.LAD = lad;
            if (c.IPSWMD != 0) IOTR02(3);
            // The slot has owner 0 and no hash entry during the read, so a failed read cannot
            // leave a buffer that lookups would take for the block.
            const I8 st = read_block(INDX, block, slot_data(lad));
            if (st < 0) {
                set_error(st == -7 ? -7 : -12);
                pool_error("IBRD02", "INPUT ARGUMENTS : INDX=" + fi(INDX, 8) + " NW=" + fi(N, 8) + " IP=" + fi(IP, 12));
                return -1;
            }
            c.W(lad) = block;
            c.W(lad + 1) = -INDX;
            hash_insert(INDX, block, lad);
        }
        // Cuts the piece at the block border. With NWR = 512, 600 words from position 1000 go
        // through buffers as 24, 512 and 64.
        const I8 k = std::min(c.NWR - off, rem);
        auto data = slot_data(lad);
        std::copy(data.begin() + off, data.begin() + off + k, A.begin() + idx);
        c.W(lad + 2) = c.clock++;
        pos += k;
        idx += k;
        rem -= k;
    }
    if (is_true(c.LASY)) {
        // Write-behind of the least recently used buffer; transfers complete at once.
        const I8 s = link_fwd(INDX);
        if (is_slot(s) && c.W(s + 1) > 0 && write_back(s, "IBRD02") < 0) {
            set_error(-12);
            return -1;
        }
    }
    return N;
}

// Mirrors IBRD02, but buffered words reach the file later, through write_back, when the slot is
// reused or written behind. Word W(INDX) holds the file's extent in words and grows when a write
// ends beyond it.
I8 IBWT02(I8 INDX, I8 N, std::span<const I8> A, I8 IP) {
    DhsControl& c = C();
    if (c.IERR < 0) return -1;
    TransferRecord& tr = transfer_record();
    tr.operation = 1;
    tr.INDX = INDX;
    tr.N = N;
    tr.IP = IP - 1;
    if (c.IPSWMD != 0) IOTR02(0);
    // Every failure returns -1; the reason is in IERR, where an earlier negative code is kept.
    auto fail = [&](I8 code, std::string_view detail) {
        set_error(code);
        dhs_line(" *** ERROR RETURN FROM IBWT02 ***");
        dhs_line("     ERROR FLAG =" + fi(c.IERR, 3));
        if (!detail.empty()) dhs_line("     " + std::string(detail));
        dhs_line("     Input arguments: INDX=" + fi(INDX, 12) + " NW=" + fi(N, 12) + " IP=" + fi(IP, 12));
        Services().DHSHOOK();
        return static_cast<I8>(-1);
    };
    if (N < 0 || static_cast<I8>(A.size()) < N || IP < 1 || !is_file_head(INDX)) return fail(-2, "");
    if (const I8 lad = held_block(INDX, IP - 1, N); lad > 0) {
        const auto data = slot_data(lad).subspan(static_cast<std::size_t>((IP - 1) % c.NWR));
        std::copy_n(A.begin(), N, data.begin());
        c.W(lad + 1) = INDX;
        c.W(lad + 2) = c.clock++;
        // Extends the file when needed and does not shrink it: 50 words written at IP = 1001 raise
        // an extent below 1050 to 1050.
        if (IP - 1 + N > c.W(INDX)) c.W(INDX) = IP - 1 + N;
        return N;
    }
    I8 pos = IP - 1, idx = 0, rem = N;
    while (rem > 0) {
        const I8 off = pos % c.NWR;
        const I8 block = pos - off;
        I8 run = rem;
        I8 lad = IBTS02(INDX, pos, run, INDX);
        if (c.IERR < 0) return -1;
        if (lad == 0 && off == 0 && rem >= c.DIRTRA && rem >= c.NWR) {
            // Rounded down to whole blocks, so no partly written block goes out directly. With NWR
            // = 512 and 1300 words left, 1024 are transferred and 276 go through a buffer.
            const I8 d = (std::min(run, rem) / c.NWR) * c.NWR;
            if (d >= c.NWR) {
                // A is a span of constant words, so the transfer works on a copy and the caller's
                // data stays as it is.
                std::vector<I8> copy(A.begin() + idx, A.begin() + idx + d);
                tr.N = d;
                tr.IP = pos;
                if (c.IPSWMD != 0) IOTR02(4);
                const I8 st = IOUT00(cio_of(INDX), d, copy, pos, INDX - 18);
                if (st != d)
                    return fail(st == -7 ? -7 : -6, "Error from direct transfer. IST=" + fi(st, 12) + " INDF=" +
                                                        fi(INDX, 12) + " IP=" + fi(pos, 12) + " NO=" + fi(d, 12));
                pos += d;
                idx += d;
                rem -= d;
                continue;
            }
        }
        const I8 k = std::min(c.NWR - off, rem);
        if (lad == 0) {
            lad = IBGT02(INDX, block, 0);
            if (lad < 0) return fail(lad == -7 ? -7 : -6, lad == -255 ? "Undetected error in hashing table." : "");
            tr.LAD = lad;
            auto data = slot_data(lad);
            // The old contents are needed only when the block starts inside the file and is not
            // fully overwritten. With an extent of 2000 and NWR = 512, 100 words into block 1536
            // need a read first, while block 2048 starts as IZERO.
            if (block < c.W(INDX) && !(off == 0 && k == c.NWR)) {
                if (c.IPSWMD != 0) IOTR02(3);
                const I8 st = read_block(INDX, block, data);
                if (st < 0)
                    return fail(st == -7 ? -7 : -6, "Error from direct transfer. IST=" + fi(st, 12) + " INDF=" +
                                                        fi(INDX, 12) + " IP=" + fi(block, 12) + " NO=" + fi(c.NWR, 12));
            } else {
                std::fill(data.begin(), data.end(), c.IZERO);
            }
            c.W(lad) = block;
            c.W(lad + 1) = -INDX;
            hash_insert(INDX, block, lad);
        }
        auto data = slot_data(lad);
        std::copy(A.begin() + idx, A.begin() + idx + k, data.begin() + off);
        // The positive owner marks the block modified. Without it write_back would skip the slot,
        // and reuse would discard the new words.
        c.W(lad + 1) = INDX;
        c.W(lad + 2) = c.clock++;
        pos += k;
        idx += k;
        rem -= k;
    }
    // Done after the loop, so a write that fails part way leaves the old extent, and the read test
    // above compares with the extent from before this call.
    if (IP - 1 + N > c.W(INDX)) c.W(INDX) = IP - 1 + N;
    if (is_true(c.LASY)) {
        const I8 s = link_fwd(INDX);
        if (is_slot(s) && c.W(s + 1) > 0 && write_back(s, "IBWT02") < 0) return fail(-6, "");
    }
    return N;
}

I8 IBFREE(I8 INDX) {
    DhsControl& c = C();
    if (c.IERR < 0 || !is_file_head(INDX) || c.slots_main <= 0) return 0;
    // With NEXT = 1000, 10 slots and NWR = 512, the stride is 517 and the last slot ends at word
    // 6167. Packets must start beyond that word.
    const I8 top = c.NEXT + c.slots_main * (c.NWR + 5) - 3;  // last word of the last main slot
    for (I8 first = c.LENGT - kPacketLength + 1; first > top; first -= kPacketLength) {
        const I8 H = first + kPacketLength - 1;
        // Positions are tried from the top down, and one counts as free when these three words are
        // 0. A packet placed here has links to itself, so it is not taken twice.
        if (c.W(H - 8) != 0 || c.W(H - 2) != 0 || c.W(H - 1) != 0) continue;
        for (I8 j = 0; j < kPacketLength; ++j) c.W(first + j) = c.W(INDX - kPacketLength + 1 + j);
        c.W(H - 8) = 0;
        // Must follow the copy, which also brought over the links of INDX; keeping those would tie
        // the new head to slots of the other chain.
        c.W(H - 2) = H;  // its own empty chain: the buffer chains hold slots only
        c.W(H - 1) = H;
        return H;
    }
    return 0;
}

void pool_reset_slots() {
    DhsControl& c = C();
    if (c.IXHASH <= 0) return;
    // The free chain has to be empty, with its head linked to itself, before the first slot is
    // added, because chain_link_mru reads the head's backward link.
    c.W(c.IXHASH - 2) = c.IXHASH;
    c.W(c.IXHASH - 1) = c.IXHASH;
    const I8 stride = c.NWR + 5;
    for (I8 k = 0; k < c.slots_main; ++k) {
        const I8 b = c.NEXT + k * stride;
        c.W(b) = c.W(b + 1) = c.W(b + 2) = 0;
        chain_link_mru(c.IXHASH, b);
    }
    for (I8 k = 0; k < c.slots_ext; ++k) {
        const I8 b = c.E0 + k * stride;
        c.W(b) = c.W(b + 1) = c.W(b + 2) = 0;
        chain_link_mru(c.IXHASH, b);
    }
    for (I8 e = 0; e < hash_count(); ++e) hash_entry(e) = 0;
    // Goes together with zeroing the hash entries: both tables describe the same slots, and none
    // of them holds a block any more.
    block_slots().clear();
    // Restarting at 1 fits the cleared slots, whose stamps are all 0, so any later use ranks as
    // more recent.
    c.clock = 1;
}

// Touches only the side table. The matching hash entry has to be adjusted by the caller, as IBGT02
// does when it takes a slot.
void hash_forget(I8 H, I8 block, I8 LAD) { forget_block(H, block, LAD); }

void hash_forget_all() { block_slots().clear(); }

}  // namespace kalbro::files
