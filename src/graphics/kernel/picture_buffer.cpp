/*
 * Stores the picture code of kept segments in integer arrays that callers supply and keep. In each
 * array the records grow up from word 9, while a tree index grows down from the other end and maps
 * a key, made of device slot and segment number, to a record position; the free words lie between.
 * Buffers are named by handles into a registry and chained through their first word, newest first.
 * NITBUF registers and lays out a buffer, BufferOperation then opens, closes or deletes segments,
 * and RLSBUF takes the buffer out. Deleting leaves a hole that a later compaction closes.
 */
#include "graphics/kernel/picture_buffer.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

#include "graphics/kernel/devices.h"
#include "graphics/kernel/error_report.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/request_dispatch.h"
#include "graphics/kernel/routines.h"

namespace kalbro::graphics::kernel {

namespace {

// A node is previous and next offset, level, entry count, then 24 pairs from word 4 on; a
// descriptor holds root offset, height, entry count and node count.
constexpr std::int32_t kNodeWords = 53, kDescriptorWords = 10, kNodeEntries = 24;
constexpr std::int32_t kFirstRecord = 9;
// The key fills bits 0 to 29 of a record's header word: segment number in the low 28, device slot
// above. Bits 30 and 31 are flags, so they must be masked off before a header is used as a key; a
// header of 0 marks a deleted record.
constexpr std::uint32_t kVisible = 1u << 30, kDetectable = 1u << 31, kKeyBits = (1u << 30) - 1;

std::vector<std::span<std::int32_t>>& Registry() {
    static std::vector<std::span<std::int32_t>> buffers;
    return buffers;
}

// A registered buffer with checked word access.
class Buffer {
public:
    // The emptied slot of a released buffer has size 0 and fails the size test too, so its handle
    // cannot be used until the slot is filled again.
    explicit Buffer(std::int32_t handle) : handle_(handle), words_(BufferOf(handle)) {
        if (words_.size() < 500) Crash();
        n_ = static_cast<std::int32_t>(words_.size());
    }
    std::int32_t handle() const { return handle_; }
    std::int32_t size() const { return n_; }
    // Positions count from 1. The reference points into the caller's array, so a write takes
    // effect there at once.
    std::int32_t& W(std::int32_t position) {
        if (position < 1 || position > n_) Crash();
        return words_[static_cast<std::size_t>(position - 1)];
    }
    // The tree header sits at n - 4; blocks are named by their offset below it.
    std::int32_t Base() const { return n_ - 4; }
    // With 500 words the base is 496, so the descriptor at offset 10 starts at 486 and the first
    // node at offset 63 starts at 433.
    std::int32_t BlockPosition(std::int32_t offset) {
        const std::int32_t p = Base() - offset;
        if (offset < kDescriptorWords || p < kFirstRecord || p + kDescriptorWords - 1 > n_) Crash();
        return p;
    }
    std::int32_t NodePosition(std::int32_t offset) {
        const std::int32_t p = BlockPosition(offset);
        if (p + kNodeWords - 1 > Base() - 1) Crash();
        return p;
    }
    // First word of the tree's allocated blocks.
    std::int32_t TreeStart() {
        const std::int32_t lowest = W(Base() + 2);
        return NodePosition(lowest);
    }
    std::int32_t FreePosition() {
        // Word 2 must stay below the tree, which leaves at least one free word for the length of
        // the free block.
        const std::int32_t f = W(2);
        if (f < kFirstRecord || f >= TreeStart()) Crash();
        return f;
    }
    std::int32_t FreeLength() { return TreeStart() - FreePosition(); }
    void Check() {
        if (W(n_) != kCheckValue) GERROR(194, W(n_));
        if (W(3) != n_ || W(n_ - 1) != handle_) Crash();
    }
    [[noreturn]] static void Crash() {
        GERROR(274, 0);
        std::abort();  // severity 4 never returns
    }

private:
    std::int32_t handle_;
    std::span<std::int32_t> words_;
    std::int32_t n_ = 0;
};

using Entries = std::vector<std::pair<std::int32_t, std::int32_t>>;

struct Tree {
    Entries entries;                  // sorted by key
    std::vector<std::int32_t> nodes;  // offsets of the nodes of every level
    std::int32_t height = 1;
};

// Reads the tree level by level from the root, each level along its chain; the leaves (level 1)
// hold the keys with their record positions, the inner nodes the first key and offset of each
// child.
Tree LoadTree(Buffer& b) {
    Tree t;
    const std::int32_t d = b.BlockPosition(b.W(b.Base()));
    // No more nodes than this fit in the buffer, so the count also ends a walk along a damaged,
    // circular chain.
    const std::size_t maxNodes = static_cast<std::size_t>(b.size() / kNodeWords);
    std::int32_t first = b.W(d);
    t.height = b.W(d + 1);
    if (t.height < 1 || static_cast<std::size_t>(t.height) > maxNodes) Buffer::Crash();
    for (std::int32_t level = t.height; level >= 1; --level) {
        std::int32_t below = 0;
        for (std::int32_t node = first; node != 0;) {
            if (t.nodes.size() >= maxNodes) Buffer::Crash();
            const std::int32_t p = b.NodePosition(node);
            const std::int32_t count = b.W(p + 3);
            // An empty leaf is legal, as a buffer without segments has one; an empty inner node
            // would lead nowhere.
            if (b.W(p + 2) != level || count < 0 || count > kNodeEntries || (level > 1 && count == 0)) Buffer::Crash();
            if (level == 1) {
                for (std::int32_t i = 0; i < count; ++i) t.entries.emplace_back(b.W(p + 4 + 2 * i), b.W(p + 5 + 2 * i));
            } else if (node == first) {
                // The first child of the first node starts the chain of the level below, which is
                // then followed without the other child entries.
                below = b.W(p + 5);
            }
            t.nodes.push_back(node);
            node = b.W(p + 1);
        }
        if (level > 1 && below == 0) Buffer::Crash();
        first = below;
    }
    std::sort(t.entries.begin(), t.entries.end());
    return t;
}

std::int32_t FreeListLength(Buffer& b) {
    std::int32_t k = 0;
    for (std::int32_t o = b.W(b.Base() + 1); o != 0; o = b.W(b.NodePosition(o) + 1))
        if (++k > b.size() / kNodeWords) Buffer::Crash();
    return k;
}

// Writes the entries back as a tree of full nodes of 24 entries, taking blocks from the free
// list or below the lowest block and giving surplus blocks to the free list; returns by how many
// words the tree grew downward.
std::int32_t StoreTree(Buffer& b, Tree& t) {
    const std::size_t count = t.entries.size();
    // Counts nodes from the leaves up: 25 entries need 2 leaves and a root, 3 nodes; 600 need 25,
    // 2 and 1, so 28. No entries still take one empty leaf, since the descriptor must have a root.
    std::vector<std::size_t> perLevel{std::max<std::size_t>(1, (count + kNodeEntries - 1) / kNodeEntries)};
    while (perLevel.back() > 1) perLevel.push_back((perLevel.back() + kNodeEntries - 1) / kNodeEntries);
    std::size_t total = 0;
    for (const std::size_t n : perLevel) total += n;
    std::int32_t grown = 0;
    while (t.nodes.size() < total) {
        std::int32_t& freeList = b.W(b.Base() + 1);
        std::int32_t offset = freeList;
        if (offset != 0) {
            freeList = b.W(b.NodePosition(offset) + 1);
        } else {
            std::int32_t& lowest = b.W(b.Base() + 2);
            offset = lowest + kNodeWords;
            if (b.Base() - offset <= b.FreePosition()) GERROR(13, Segments().openId);
            lowest = offset;
            grown += kNodeWords;
        }
        t.nodes.push_back(offset);
    }
    while (t.nodes.size() > total) {
        // Surplus blocks are linked through their next word and stay part of the tree area, so the
        // tree start does not move up again.
        const std::int32_t offset = t.nodes.back();
        t.nodes.pop_back();
        std::int32_t& freeList = b.W(b.Base() + 1);
        b.W(b.NodePosition(offset) + 1) = freeList;
        freeList = offset;
    }
    // Builds bottom up: a finished level leaves its nodes' first keys and offsets in above, which
    // become the entries of the next. The nodes are handed out in that order, so the root is the
    // last of them.
    Entries below = t.entries;
    std::size_t next = 0;
    for (std::size_t level = 0; level < perLevel.size(); ++level) {
        Entries above;
        std::size_t at = 0;
        for (std::size_t i = 0; i < perLevel[level]; ++i) {
            const std::int32_t node = t.nodes[next + i];
            const std::int32_t p = b.NodePosition(node);
            b.W(p) = i == 0 ? 0 : t.nodes[next + i - 1];
            b.W(p + 1) = i + 1 < perLevel[level] ? t.nodes[next + i + 1] : 0;
            b.W(p + 2) = static_cast<std::int32_t>(level) + 1;
            const std::size_t inNode = std::min<std::size_t>(kNodeEntries, below.size() - at);
            b.W(p + 3) = static_cast<std::int32_t>(inNode);
            for (std::size_t j = 0; j < kNodeEntries; ++j) {
                const bool used = j < inNode;
                b.W(p + 4 + 2 * static_cast<std::int32_t>(j)) = used ? below[at + j].first : 0;
                b.W(p + 5 + 2 * static_cast<std::int32_t>(j)) = used ? below[at + j].second : 0;
            }
            above.emplace_back(inNode > 0 ? below[at].first : 0, node);
            at += inNode;
        }
        next += perLevel[level];
        below = std::move(above);
    }
    t.height = static_cast<std::int32_t>(perLevel.size());
    const std::int32_t d = b.BlockPosition(b.W(b.Base()));
    b.W(d) = t.nodes[total - 1];
    b.W(d + 1) = t.height;
    b.W(d + 2) = static_cast<std::int32_t>(count);
    b.W(d + 3) = static_cast<std::int32_t>(total);
    return grown;
}

// Needs the entries sorted. Pairing the key with the smallest position makes lower_bound stop at
// the first entry with that key, whatever its position.
Entries::iterator Find(Tree& t, std::uint32_t key) {
    const std::int32_t k = static_cast<std::int32_t>(key);
    auto it = std::lower_bound(t.entries.begin(), t.entries.end(),
                               std::make_pair(k, std::numeric_limits<std::int32_t>::min()));
    return it != t.entries.end() && it->first == k ? it : t.entries.end();
}

// Length of the record at a position of the record area, checked against the free position.
std::int32_t RecordLength(Buffer& b, std::int32_t position) {
    const std::int32_t length = b.W(position);
    // The minimum of 2 covers the length and header words and also keeps walks over the records
    // advancing.
    if (length < 2 || position + length > b.FreePosition()) Buffer::Crash();
    return length;
}

struct Switches {
    bool send, storeOnly, storeAndSend;
};
Switches SaveSwitches() {
    const SegmentState& s = Segments();
    return {s.send, s.storeOnly, s.storeAndSend};
}
void RestoreSwitches(const Switches& w) {
    SegmentState& s = Segments();
    s.send = w.send;
    s.storeOnly = w.storeOnly;
    s.storeAndSend = w.storeAndSend;
}
// The switches of a kept segment on the current device: the screen keeps its picture code in the
// store only, a kind-2 device with a background device stores and sends.
void SwitchesForKind() {
    SegmentState& s = Segments();
    const std::int32_t kind = CurrentRecord().kind;
    if (kind == 4) {
        s.storeOnly = true;
        s.send = false;
    } else if (kind == 2 && Devices().background >= 0) {
        s.storeAndSend = true;
    }
}

// Fills the exchange words before the command goes out. Mode 0 goes with a delete, 1 precedes a
// move and names the old position, 2 follows it with the new one.
void AnnounceRecord(std::int32_t mode, std::int32_t handle, std::int32_t position, std::int32_t length) {
    RequestArea& a = Requests();
    a.Exchange(1) = mode;
    a.Exchange(2) = handle;
    a.Exchange(3) = position;
    a.Exchange(4) = length;
    GDVCMD(4, 68);
}

// Announces the record to its device and tells the device to delete the segment.
void AnnounceDelete(Buffer& b, std::int32_t position, std::int32_t length, std::int32_t id) {
    // The delete goes out under the switches for the device's kind, which must not stay set for
    // the caller.
    const Switches saved = SaveSwitches();
    SwitchesForKind();
    AnnounceRecord(0, b.handle(), position, length);
    GEMIT1(9, id);
    RestoreSwitches(saved);
}

// Device entry (1 to 4) that owns a header word, 0 when that device is no longer open.
std::int32_t OwnerOf(std::uint32_t header) {
    const std::int32_t entry = static_cast<std::int32_t>((header >> 28) & 3u) + 1;
    return Devices().entries[static_cast<std::size_t>(entry - 1)] != 0 ? entry : 0;
}

// Slides the live records down over the deleted ones. With a deleted record of 10 words at 9 and a
// live one of 20 at 19, the live one moves to 9 and the free position drops from 39 to 29.
void Compact(Buffer& b) {
    const std::int32_t freePosition = b.FreePosition();
    const std::int32_t saved = Devices().currentEntry;
    Tree t = LoadTree(b);
    std::int32_t dest = kFirstRecord;
    for (std::int32_t pos = kFirstRecord; pos < freePosition;) {
        const std::int32_t length = RecordLength(b, pos);
        const std::uint32_t header = static_cast<std::uint32_t>(b.W(pos + 1));
        if (header != 0) {
            if (pos != dest) {
                const std::int32_t owner = OwnerOf(header);
                if (owner != 0) {
                    // The announcements must reach the device that owns the record, which need not
                    // be the current one.
                    SelectEntry(owner);
                    AnnounceRecord(1, b.handle(), pos, length);
                }
                // The ranges may overlap; dest is below pos, so copying from the lowest word up
                // reads each word before it is overwritten.
                for (std::int32_t i = 0; i < length; ++i) b.W(dest + i) = b.W(pos + i);
                if (owner != 0) AnnounceRecord(2, b.handle(), dest, length);
                const auto it = Find(t, header & kKeyBits);
                if (it == t.entries.end()) Buffer::Crash();
                it->second = dest;
                if (owner != 0) SelectEntry(saved);
            }
            dest += length;
        }
        pos += length;
    }
    StoreTree(b, t);
    b.W(2) = dest;
    b.W(5) = 0;
    b.W(dest) = b.TreeStart() - dest;
}

void Create() {
    SegmentState& s = Segments();
    const std::int32_t id = s.openId;
    const std::uint32_t key = SegmentKey(Devices().currentEntry, id);
    // Keys must be unique over the whole chain, so an older segment with this number is reported
    // and deleted first.
    for (std::int32_t h = s.chainHead; h != 0; h = Buffer(h).W(1)) {
        if (FindRecord(h, key) == 0) continue;
        Entry().argument = 1;
        GERROR(102, id);
        BufferOperation(3, id);
        break;
    }
    if (s.currentBuffer == 0) GERROR(53, id);
    Buffer b(s.currentBuffer);
    b.Check();
    // Compacts only when the deleted words outnumber the free ones.
    if (b.FreeLength() < b.W(5)) Compact(b);
    // Room the tree may still claim: a node per level and one more, less the free blocks.
    const std::int32_t k = FreeListLength(b);
    const std::int32_t h = LoadTree(b).height;
    // Height 1 with no free block reserves 2 nodes, 106 words; a new 500-word buffer with 424 free
    // words thus offers 318.
    const std::int32_t reserve = k > h ? 0 : (h + 1 - k) * kNodeWords;
    std::int32_t room = b.FreeLength() - reserve;
    if (room < 10) GERROR(13, id);
    // Word 2 is left at this position while the segment is open; Close moves it past the record.
    const std::int32_t pos = b.FreePosition();
    b.W(pos) = 2;
    b.W(pos + 1) = static_cast<std::int32_t>(key | kVisible);
    b.W(pos + 2) = CurrentRecord().window;
    for (std::int32_t i = 3; i <= 5; ++i) b.W(pos + i) = 0;
    Tree t = LoadTree(b);
    t.entries.emplace_back(static_cast<std::int32_t>(key), pos);
    // StoreTree keeps the order it is given, so a new key has to be sorted in first.
    std::sort(t.entries.begin(), t.entries.end());
    const std::int32_t grown = StoreTree(b, t);
    room -= grown;
    b.W(4) -= grown;
    s.openRecord = pos;
    s.openRoom = room;
    SwitchesForKind();
}

void Close() {
    SegmentState& s = Segments();
    if (s.openRecord == 0 || s.currentBuffer == 0) return;
    Buffer b(s.currentBuffer);
    const std::int32_t pos = s.openRecord;
    // The length is taken from the exchange area; 0 counts as a record of two words.
    std::int32_t length = Requests().Exchange(1);
    if (length == 0) length = 2;
    if (length < 2) Buffer::Crash();
    const std::int32_t free = b.TreeStart() - pos;
    // The record and the length word of the free block after it must fit.
    if (length > free - 1) GERROR(13, s.openId);
    // In a new 500-word buffer a record of 120 words at 9 puts the free position at 129 and leaves
    // 304 of 424 words.
    b.W(pos) = length;
    b.W(2) = pos + length;
    const std::int32_t remaining = free - length;
    b.W(pos + length) = remaining;
    b.W(4) = std::min(b.W(4), remaining);
    s.openRecord = 0;
    s.send = true;
    s.storeOnly = false;
    s.storeAndSend = false;
}

void DeleteOne(std::int32_t id) {
    const std::uint32_t key = SegmentKey(Devices().currentEntry, id);
    for (std::int32_t h = Segments().chainHead; h != 0; h = Buffer(h).W(1)) {
        Buffer b(h);
        b.Check();
        Tree t = LoadTree(b);
        const auto it = Find(t, key);
        if (it == t.entries.end()) continue;
        const std::int32_t pos = it->second;
        const std::int32_t length = RecordLength(b, pos);
        // Announced while the header and the tree entry are still in place.
        AnnounceDelete(b, pos, length, id);
        b.W(5) += length;
        // The length word stays, so walks can step over the hole; word 5 adds up the words a
        // compaction will regain.
        b.W(pos + 1) = 0;
        b.Check();
        t.entries.erase(it);
        StoreTree(b, t);
        return;
    }
}

// Drops the current device's records from each buffer without announcing them. With no current
// device the slot bits become a huge number that matches no key, so nothing is deleted.
void DeleteAllOfDevice() {
    const std::uint32_t slotBits = static_cast<std::uint32_t>(Devices().currentEntry - 1);
    for (std::int32_t h = Segments().chainHead; h != 0; h = Buffer(h).W(1)) {
        Buffer b(h);
        b.Check();
        Tree t = LoadTree(b);
        Entries kept;
        for (const auto& [key, pos] : t.entries) {
            if (((static_cast<std::uint32_t>(key) >> 28) & 3u) != slotBits) {
                kept.emplace_back(key, pos);
                continue;
            }
            b.W(5) += RecordLength(b, pos);
            b.W(pos + 1) = 0;
        }
        t.entries = std::move(kept);
        StoreTree(b, t);
    }
}

// Only the start address is compared, so the span passed for a release may differ in length from
// the registered one.
std::int32_t HandleOf(std::span<std::int32_t> buffer) {
    const auto& r = Registry();
    for (std::size_t i = 0; i < r.size(); ++i)
        if (!r[i].empty() && r[i].data() == buffer.data()) return static_cast<std::int32_t>(i) + 1;
    return 0;
}

}  // namespace

// Entry 3 with segment 5 gives 2 * 2^28 + 5 = 536870917. Entries below 1 share the slot of entry
// 1. The number must stay below 2^28 or it would run into the slot bits.
std::uint32_t SegmentKey(std::int32_t entry, std::int32_t id) {
    return (static_cast<std::uint32_t>(std::max(entry, 1) - 1) << 28) + static_cast<std::uint32_t>(id);
}

std::span<std::int32_t> BufferOf(std::int32_t handle) {
    const auto& r = Registry();
    if (handle < 1 || static_cast<std::size_t>(handle) > r.size()) Buffer::Crash();
    return r[static_cast<std::size_t>(handle - 1)];
}

std::vector<std::pair<std::int32_t, std::int32_t>> BufferRecords(std::int32_t handle) {
    Buffer b(handle);
    b.Check();
    return LoadTree(b).entries;
}

std::int32_t NextBuffer(std::int32_t handle) { return Buffer(handle).W(1); }

std::int32_t FindRecord(std::int32_t handle, std::uint32_t key) {
    Buffer b(handle);
    b.Check();
    Tree t = LoadTree(b);
    const auto it = Find(t, key);
    // 0 cannot be mistaken for a position, as records start at word 9.
    return it == t.entries.end() ? 0 : it->second;
}

// Drops the registry without touching the callers' arrays; handles from before are void and
// numbering starts again at 1.
void ForgetBuffers() {
    Registry().clear();
    SegmentState& s = Segments();
    s.chainHead = 0;
    s.currentBuffer = 0;
    s.storageMode = 0;
    s.openRecord = 0;
}

// Only code 3 uses id; opening takes the segment number from the segment state, and unknown codes
// do nothing.
void BufferOperation(std::int32_t code, std::int32_t id) {
    switch (code) {
        case 1:
            Create();
            break;
        case 2:
            Close();
            break;
        case 3:
            DeleteOne(id);
            break;
        case 4:
            DeleteAllOfDevice();
            break;
        default:
            break;
    }
}

void NITBUF(std::span<std::int32_t> buffer, std::int32_t size) {
    if (!GENTRY(6, 3)) return;
    Entry().argument = 2;
    const std::int32_t room =
        static_cast<std::int32_t>(std::min<std::size_t>(buffer.size(), std::numeric_limits<std::int32_t>::max()));
    const std::int32_t n = GCHKAR(size, 500, room);
    if (HandleOf(buffer) != 0) {
        GERROR(22, 0);
        return;
    }
    auto& r = Registry();
    const auto live = std::count_if(r.begin(), r.end(), [](const auto& s) { return !s.empty(); });
    if (live >= kMaxBuffers) {
        GERROR(212, live);
        return;
    }
    // Emptied slots are used again before the registry grows, so a handle can later name another
    // buffer.
    auto slot = std::find_if(r.begin(), r.end(), [](const auto& s) { return s.empty(); });
    if (slot == r.end()) slot = r.insert(r.end(), std::span<std::int32_t>{});
    *slot = buffer.first(static_cast<std::size_t>(n));
    const std::int32_t handle = static_cast<std::int32_t>(slot - r.begin()) + 1;
    SegmentState& s = Segments();
    // The zeros serve as the empty tree's links and entry counts, which are not written below.
    std::fill(slot->begin(), slot->end(), 0);
    // The slot must be filled first: Buffer looks the handle up in the registry.
    Buffer b(handle);
    b.W(1) = s.chainHead;
    b.W(2) = kFirstRecord;
    b.W(3) = n;
    b.W(n - 1) = handle;
    b.W(n) = kCheckValue;
    b.W(b.Base()) = kDescriptorWords;
    b.W(b.Base() + 1) = 0;
    b.W(b.Base() + 2) = kDescriptorWords + kNodeWords;
    const std::int32_t d = b.BlockPosition(kDescriptorWords);
    b.W(d) = kDescriptorWords + kNodeWords;
    b.W(d + 1) = 1;
    b.W(d + 3) = 1;
    const std::int32_t leaf = b.NodePosition(kDescriptorWords + kNodeWords);
    b.W(leaf + 2) = 1;
    const std::int32_t free = b.FreeLength();
    b.W(kFirstRecord) = free;
    b.W(4) = free;
    s.chainHead = handle;
    s.currentBuffer = handle;
    s.storageMode = 1;
}

void RLSBUF(std::span<std::int32_t> buffer) {
    if (!GENTRY(7, 3)) return;
    SegmentState& s = Segments();
    const std::int32_t handle = HandleOf(buffer);
    if (handle == 0 || s.chainHead == 0) {
        GERROR(22, 0);
        return;
    }
    Buffer b(handle);
    b.Check();
    if (s.chainHead == handle) {
        s.chainHead = b.W(1);
    } else {
        for (std::int32_t h = s.chainHead; h != 0;) {
            Buffer prev(h);
            if (prev.W(1) == handle) {
                prev.W(1) = b.W(1);
                break;
            }
            h = prev.W(1);
        }
    }
    const std::int32_t saved = Devices().currentEntry;
    const std::int32_t freePosition = b.FreePosition();
    for (std::int32_t pos = kFirstRecord; pos < freePosition;) {
        const std::int32_t length = RecordLength(b, pos);
        const std::uint32_t header = static_cast<std::uint32_t>(b.W(pos + 1));
        // A record whose device has been released is dropped without an announcement.
        if (header != 0 && OwnerOf(header) != 0) {
            SelectEntry(OwnerOf(header));
            // The low 28 bits are the segment number, without slot and flags.
            AnnounceDelete(b, pos, length, static_cast<std::int32_t>(header & ((1u << 28) - 1)));
        }
        pos += length;
    }
    SelectEntry(saved);
    if (s.currentBuffer == handle) {
        s.currentBuffer = 0;
        s.storageMode = 0;
    }
    // The slot is emptied, not erased, because handles are positions in the registry and the
    // others must keep theirs.
    Registry()[static_cast<std::size_t>(handle - 1)] = {};
}

void LPSPIC(std::int32_t id, std::int32_t detectable) {
    if (!GENTRY(66, 1)) return;
    EntryState& e = Entry();
    e.argument = 1;
    GCHKAR(id, 1, 268435455);
    e.argument = 2;
    GCHKAR(detectable, 0, 1);
    const std::uint32_t key = SegmentKey(Devices().currentEntry, id);
    for (std::int32_t h = Segments().chainHead; h != 0; h = Buffer(h).W(1)) {
        const std::int32_t pos = FindRecord(h, key);
        if (pos == 0) continue;
        Buffer b(h);
        std::uint32_t header = static_cast<std::uint32_t>(b.W(pos + 1));
        header = detectable == 1 ? header | kDetectable : header & ~kDetectable;
        b.W(pos + 1) = static_cast<std::int32_t>(header);
        RequestArea& a = Requests();
        a.Word(1) = ValueWord(14, id);
        a.Word(2) = 2 + 512 * detectable;
        a.count = 2;
        GEMIT();
        if (CurrentRecord().kind == 2) {
            const std::int32_t status = DeviceStatus();
            if (status != 0) GERROR(status, id);
        }
        return;
    }
    // The second check left the argument at 2, but it is the segment number that was not found.
    e.argument = 1;
    GERROR(92, id);
}

}  // namespace kalbro::graphics::kernel
