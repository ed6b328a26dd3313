// Buffer pool of the data handling system.
//
// Layout in the buffer area (dhs().W):
// - every chain node X (IO packet last word H, CD array entry I, the free-chain
//   head IXHASH, or a slot header b) has its forward link at W(X-2) and its
//   backward link at W(X-1).  A chain runs from its least recently used member
//   (forward link of the head) to its most recently used (backward link).
// - slot header b: W(b) block address (a multiple of NWR), W(b+1) owner
//   (0 free, +H modified block of file H, -H unchanged block), W(b+2) access
//   stamp, data W(b+3 .. b+2+NWR).  Slots of the main area start at NEXT with a
//   stride of NWR+5; those of the extended area start at E0.
// - W(IXHASH) first word of the extended area, W(IXHASH+1) NWHASH, W(IXHASH+2)
//   unused, hash entries W(IXHASH+3 .. IXHASH+2+NWHASH): 0 none, a slot header,
//   or -k when k buffers hash there.
// A file is known to the pool by H, the last word of its IO packet.
#pragma once

#include <span>

#include "files/dhs_control.h"

namespace kalbro::files {

// ---- links and slots -------------------------------------------------------------
// (The small ones inline: every word the pool moves goes through them.)
inline I8 link_fwd(I8 node) { return dhs().W(node - 2); }
inline I8 link_bwd(I8 node) { return dhs().W(node - 1); }
void chain_unlink(I8 node);
void chain_link_mru(I8 head, I8 node);
// True for the header word of a buffer slot of the main or extended area.
inline bool is_slot(I8 b) {
    const DhsControl& c = dhs();
    const I8 stride = c.NWR + 5;
    if (stride <= 5) return false;
    if (c.slots_main > 0 && b >= c.NEXT && (b - c.NEXT) % stride == 0 && (b - c.NEXT) / stride < c.slots_main)
        return c.valid_index(b + 2 + c.NWR);
    if (c.slots_ext > 0 && b >= c.E0 && (b - c.E0) % stride == 0 && (b - c.E0) / stride < c.slots_ext)
        return c.valid_index(b + 2 + c.NWR);
    return false;
}
// The NWR data words of slot b (empty span for an invalid slot).
std::span<I8> slot_data(I8 b);
inline I8 hash_count() {
    DhsControl& c = dhs();
    return c.IXHASH > 0 ? c.W(c.IXHASH + 1) : 0;
}
// Entry number 0 .. NWHASH-1 (outside them a scratch word, the fault recorded).
inline I8& hash_entry(I8 e) {
    DhsControl& c = dhs();
    if (e < 0 || e >= hash_count()) {
        c.index_fault = true;
        c.trap_word = 0;
        return c.trap_word;
    }
    return c.W(c.IXHASH + 3 + e);
}
inline I8 hash_of(I8 owner, I8 block) {
    const I8 n = hash_count();
    if (n <= 0) return -1;
    const I8 v = (owner + block) % n;
    return v < 0 ? v + n : v;
}

// Gets a buffer for the block at word address IP of the chain INDX.  LAD > 0
// reuses that slot.  Returns the slot (written back, out of the hash table,
// owner/address/stamp 0, linked at the MRU end of INDX) or -255 / a negative
// status.
I8 IBGT02(I8 INDX, I8 IP, I8 LAD);
// Slot holding the block of word address IP (0-based) of file H, or 0.  A
// found slot moves to the MRU end of `chain` (the file's chain; for CD blocks
// the CD array's chain).  When not found, N (in: words to transfer) returns
// the words from IP up to the first later block in the pool.
I8 IBTS02(I8 H, I8 IP, I8& N, I8 chain);
inline I8 IBTS02(I8 H, I8 IP, I8& N) { return IBTS02(H, IP, N, H); }
// The slot holding the words pos .. pos + n - 1 (0-based) of file H when they lie in one block and
// the pool finds it without a walk of the chain (and no write-behind is asked for): the slot is
// then the most recently used of H's chain, as a hit of IBTS02 leaves it. 0 otherwise, nothing
// changed: the caller takes the general path. The words are slot_data(slot)[pos % NWR ...].
I8 held_block(I8 H, I8 pos, I8 n);
// The N data words from word address POS (0-based) of MD file H, when one buffer of the pool holds
// them all and the hash table, or the table beside it, names that buffer at once: IBRD02's
// bookkeeping of a block it finds is done (the transfer record and count, the buffer made the
// file's most recently used, its access stamp) and the first word is returned, to be copied before
// the pool is used again. nullptr, and nothing changed, otherwise, also where IBTS02 would walk the
// chain or report a damaged pool.
const I8* held_block_words(I8 H, I8 pos, I8 n);
// The same in two steps, for a reader that decides from the first words how many it takes: find
// looks the buffer up and changes nothing; take does the bookkeeping of a read of n of its words.
// The words are to be copied before the pool is used again.
struct HeldBlock {
    const I8* data = nullptr;  // the word asked for
    I8 words = 0;              // the words from it to the buffer's end
    bool find(I8 file_head, I8 word);
    // find for a word of the buffer `last` found, the pool used since by takes alone (a take
    // changes no slot's block and no layout): the same answer without the lookup. False, nothing
    // found, for a word outside that buffer.
    bool find_in(const HeldBlock& last, I8 word);
    void take(I8 n) const;

private:
    I8 H = 0, lad = 0, first = 0;
    I8* slot = nullptr;
};
// Makes slot `found` the most recently used of `chain`, as IBTS02 does with a slot it finds.
void touch_slot(I8 chain, I8 found);
// Reads / writes N words of file H from word pointer IP (1-based).
// Return the words moved, or a negative status (IERR set).
I8 IBRD02(I8 INDX, I8 N, std::span<I8> A, I8 IP);
I8 IBWT02(I8 INDX, I8 N, std::span<const I8> A, I8 IP);
// Enters slot LAD, holding block `block` of owner H, in the hash table.
void hash_insert(I8 H, I8 block, I8 LAD);
// Slot LAD leaves the hash table (hash_forget), or every slot does (hash_forget_all): the lookup
// beside the table that settles collisions without a walk of the chain forgets them too.
void hash_forget(I8 H, I8 block, I8 LAD);
void hash_forget_all();
// Reads the block at word address `block` of file H into `data`; words beyond
// the written end of the file read as IZERO.  Status 0 or negative.
I8 read_block(I8 H, I8 block, std::span<I8> data);
// Gives file INDX an extra control packet in the free words at the top of the
// buffer area (above the last buffer slot): a copy of its packet with the
// transfer-pending word cleared and an empty chain of its own (buffer chains
// hold slots only).  Returns the last word of the new packet, or 0 when no
// position is free.
I8 IBFREE(I8 INDX);
// Moves LEN from the tally of owner OLD to that of NEW.
void IBOWN(I8 OLD, I8 NEW, I8 LEN);
// Gives the pool back its opened state: every slot free and cleared, clock 1,
// hash table empty (no write-back).
void pool_reset_slots();

}  // namespace kalbro::files
