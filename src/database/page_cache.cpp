// Page cache of the memory block: address translation with page-in, allocation of runs of
// contiguous page frames with eviction of the least recently used unpinned data, and the
// pin / changed / use-stamp bookkeeping of record accesses.
//
// The free-page search looks at every page: from RBPAG to the last page, then from page 0 on up to
// the runs that straddle RBPAG; a run never wraps from the last page to page 0. Pinned pages and
// administration pages split the candidate runs. A candidate for eviction is a run of usable pages
// whose first page in use starts a run of its own (free pages may lead); it is as old as that
// run, and the oldest candidate is taken, the first found on equal age. A translation whose page cannot be brought in reports the cause and
// stops the program through the internal-error path: no undefined position is ever handed out.
//
// The allocation of one frame, the page-in of nearly every translation that misses, makes the same
// choice without the scan: a minimum tree over the frames (FrameTree) gives the first free frame
// and the oldest candidate of the two parts of the scan in a few steps. Its keys order by stamp,
// which is the order by age while no stamp lies above the clock; after a wrap of the clock, and for
// runs of more than one frame, the scan decides.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "database/database_kernel.h"

namespace kalbro::database {

namespace {
std::int64_t PageStart(std::int32_t page) { return static_cast<std::int64_t>(page) * kPageWords + 1; }

void BumpCounter(std::int32_t position) {
    const auto value = static_cast<std::uint32_t>(Word(position)) + 1u;
    SetWord(position, static_cast<std::int32_t>(value & 0x7fffffffu));
}

std::int32_t NextClock() {
    const std::int32_t clock = Word(kTIMEC);
    const std::int32_t next = clock >= kMaxInt ? 1 : clock + 1;
    SetWord(kTIMEC, next);
    return next;
}

void ReleasePage(std::int32_t page) {
    if (PageVector(kALPAG, page) != 0) SetWord(kNOPAG, Word(kNOPAG) - 1);
    SetPageVector(kALPAG, page, 0);
    SetPageVector(kFXPAG, page, 0);
    SetPageVector(kCDPAG, page, 0);
    SetPageVector(kTMPAG, page, 0);
}

std::string FileNameOf(std::int32_t unit) {
    const auto it = Kernel().fileNames.find(unit);
    return it == Kernel().fileNames.end() ? std::string(" ") : it->second;
}

// Writes back (when changed) the area that starts the run at `page` and forgets its mapping.
// The owner directory is current. Returns the transfer status.
std::int32_t EvictRun(std::int32_t page) {
    const std::int32_t slot = PageVector(kALPAG, page);
    const std::int32_t mxpag = Word(kMXPAG);
    const std::int64_t start = PageStart(page);
    const std::int32_t head = Word(start);
    const std::int32_t length = Word(start + 4);
    const std::int32_t address = head == kUndefined || head == INT32_MIN ? -1 : std::abs(head);
    std::int32_t runPages = 1;
    while (page + runPages < mxpag && PageVector(kTMPAG, page + runPages) < 0 &&
           PageVector(kALPAG, page + runPages) == slot) {
        ++runPages;
    }
    const std::int32_t virtualPage = address >= 0 ? address / 32768 : -1;
    const std::int32_t needed = length >= 6 ? (length - 1) / kPageWords + 1 : 0;
    if (virtualPage < 0 || virtualPage >= CurrentPageCount() || Word(MemoryPositionPosition(virtualPage)) != start ||
        needed < 1 || needed > runPages) {
        const std::int32_t v[2] = {head, length};
        DSERRO(-3, "DSIPAL", v);
    }
    bool changed = false;
    for (std::int32_t i = 0; i < runPages; ++i) changed = changed || PageVector(kCDPAG, page + i) == -1;
    if (changed) {
        const std::int32_t unit = SlotWord(kUNDIR, slot);
        const std::int32_t record = Word(FileRecordPosition(virtualPage));
        if (record < 1 || record > SlotWord(kLSTRC, slot) - needed + 1) {
            const std::int32_t v[2] = {head, record};
            DSERRO(-3, "DSIPAL", v);
        }
        if (!GuardBeforeWrite(slot, record, needed)) {
            const std::int32_t v[1] = {-14};
            DSERRO(-14, "DSIPAL", v, FileNameOf(unit) + ".BIM");
            return -14;
        }
        std::int32_t status = 0;
        DSIWRP(unit, kPageWords, record, needed, start, status);
        if (status != 0) {
            const std::int32_t v[1] = {status};
            DSERRO(-14, "DSIPAL", v, FileNameOf(unit));
            return status;
        }
    }
    SetWord(MemoryPositionPosition(virtualPage), kUndefined);
    return 0;
}
}  // namespace

namespace {
constexpr std::uint64_t kOtherKey = 0xffffffffu;  // a frame that is neither free nor a candidate alone

std::uint64_t FrameLeaf(std::int32_t page) {
    const std::int32_t owner = PageVector(kALPAG, page);
    std::uint64_t key = kOtherKey;
    if (owner == 0) {
        key = 0;
    } else if (owner > 0 && PageVector(kFXPAG, page) == 0) {
        const std::int32_t stamp = PageVector(kTMPAG, page);
        if (stamp > 0) key = static_cast<std::uint64_t>(stamp);
    }
    return key << 32 | static_cast<std::uint32_t>(page);
}

void BuildFrameTree(std::int32_t mxpag) {
    FrameTree& tree = Kernel().frameTree;
    std::int32_t leaves = 1;
    while (leaves < mxpag) leaves *= 2;
    tree.nodes.assign(2 * static_cast<std::size_t>(leaves), ~std::uint64_t{0});
    tree.leaves = leaves;
    tree.frames = mxpag;
    tree.highStamp = 0;
    tree.changed.assign(static_cast<std::size_t>(mxpag), 0);
    tree.pending.clear();
    for (std::int32_t p = 0; p < mxpag; ++p) {
        const std::uint64_t leaf = FrameLeaf(p);
        const auto key = static_cast<std::uint32_t>(leaf >> 32);
        if (key != kOtherKey) tree.highStamp = std::max(tree.highStamp, static_cast<std::int32_t>(key));
        tree.nodes[static_cast<std::size_t>(leaves + p)] = leaf;
    }
    for (std::int32_t i = leaves - 1; i >= 1; --i) {
        tree.nodes[static_cast<std::size_t>(i)] =
            std::min(tree.nodes[2 * static_cast<std::size_t>(i)], tree.nodes[2 * static_cast<std::size_t>(i) + 1]);
    }
    tree.built = true;
}

// The smallest leaf of frames first .. last-1 (all ones for an empty range).
std::uint64_t FrameTreeMinimum(const FrameTree& tree, std::int32_t first, std::int32_t last) {
    std::uint64_t best = ~std::uint64_t{0};
    auto l = static_cast<std::size_t>(first + tree.leaves);
    auto r = static_cast<std::size_t>(last + tree.leaves);
    const std::uint64_t* nodes = tree.nodes.data();
    while (l < r) {
        if (l & 1) best = std::min(best, nodes[l++]);
        if (r & 1) best = std::min(best, nodes[--r]);
        l >>= 1;
        r >>= 1;
    }
    return best;
}

// Brings the leaf of frame `page` up to date with its page vectors.
void RefreshLeaf(FrameTree& tree, std::int32_t page) {
    const std::uint64_t leaf = FrameLeaf(page);
    const auto key = static_cast<std::uint32_t>(leaf >> 32);
    if (key != kOtherKey) tree.highStamp = std::max(tree.highStamp, static_cast<std::int32_t>(key));
    std::uint64_t* nodes = tree.nodes.data();
    auto i = static_cast<std::size_t>(tree.leaves + page);
    if (nodes[i] == leaf) return;
    nodes[i] = leaf;
    for (i >>= 1; i >= 1; i >>= 1) {
        const std::uint64_t value = std::min(nodes[2 * i], nodes[2 * i + 1]);
        if (nodes[i] == value) break;
        nodes[i] = value;
    }
}

// The one-frame choice from the tree: true when it decides (taken -1: no frame), false when the
// scan must (a stamp above the clock).
bool ChooseOneFrame(std::int32_t mxpag, std::int32_t rb, std::int32_t clock, std::int32_t& taken, bool& freeRun) {
    FrameTree& tree = Kernel().frameTree;
    if (!tree.built || tree.frames != mxpag || tree.pending.size() > static_cast<std::size_t>(mxpag) / 4) {
        BuildFrameTree(mxpag);
    } else {
        for (const std::int32_t page : tree.pending) {
            tree.changed[static_cast<std::size_t>(page)] = 0;
            RefreshLeaf(tree, page);
        }
        tree.pending.clear();
    }
    if (tree.highStamp > clock) {
        // Rebuilt, the highest stamp is that of the frames of today; still above the clock, the
        // ages wrap and only the scan orders them.
        BuildFrameTree(mxpag);
        if (tree.highStamp > clock) return false;
    }
    const std::uint64_t upper = FrameTreeMinimum(tree, rb, mxpag);
    const std::uint64_t lower = FrameTreeMinimum(tree, 0, rb);
    const std::uint64_t upperKey = upper >> 32;
    const std::uint64_t lowerKey = lower >> 32;
    taken = -1;
    freeRun = false;
    if (upperKey == 0 || (lowerKey == 0 && upperKey != 0)) {
        taken = static_cast<std::int32_t>((upperKey == 0 ? upper : lower) & 0xffffffffu);
        freeRun = true;
    } else if (upperKey < kOtherKey || lowerKey < kOtherKey) {
        taken = static_cast<std::int32_t>((upperKey <= lowerKey ? upper : lower) & 0xffffffffu);
    }
    return true;
}
}  // namespace

std::int32_t ChooseFrames(std::int32_t pages, bool scanOnly, bool& freeRun) {
    freeRun = false;
    const std::int32_t mxpag = Word(kMXPAG);
    std::int32_t rb = Word(kRBPAG);
    if (rb < 0 || rb >= mxpag) rb = 0;
    const std::int32_t clock = Word(kTIMEC);
    std::int32_t taken = -1;
    if (!scanOnly && pages == 1 && mxpag >= 1 && ChooseOneFrame(mxpag, rb, clock, taken, freeRun)) return taken;

    std::int32_t best = -1;
    std::int64_t bestAge = -1;
    if (pages >= 1 && pages <= mxpag) {
        // The second part of the scan goes on past RBPAG - 1 far enough to see the runs that
        // straddle the search start; only the join of the last page to page 0 is never made.
        const std::int32_t straddle = rb > 0 ? std::min(mxpag, rb + pages - 1) : 0;
        const std::int32_t segments[2][2] = {{rb, mxpag}, {0, straddle}};
        for (const auto& segment : segments) {
            std::int32_t freeCount = 0;
            std::int32_t usableCount = 0;
            std::int32_t firstUsed = -1;  // first page in use at or after the candidate's start
            for (std::int32_t p = segment[0]; p < segment[1]; ++p) {
                const std::int32_t pageOwner = PageVector(kALPAG, p);
                if (pageOwner == 0) {
                    ++freeCount;
                    ++usableCount;
                } else if (pageOwner > 0 && PageVector(kFXPAG, p) == 0) {
                    ++usableCount;
                    freeCount = 0;
                } else {
                    freeCount = 0;
                    usableCount = 0;
                    continue;
                }
                if (freeCount >= pages) {
                    taken = p - pages + 1;
                    freeRun = true;
                    break;
                }
                if (usableCount >= pages) {
                    // A candidate may begin on free pages; it is aged by the run it evicts first,
                    // which must start there (a continuation page is never taken from its run).
                    const std::int32_t first = p - pages + 1;
                    if (firstUsed < first) firstUsed = first;
                    while (firstUsed < p && PageVector(kALPAG, firstUsed) == 0) ++firstUsed;
                    const std::int32_t stamp = PageVector(kTMPAG, firstUsed);
                    if (stamp > 0) {
                        std::int64_t age = static_cast<std::int64_t>(clock) - stamp;
                        if (clock < stamp) age += kMaxInt;
                        if (age > bestAge) {
                            bestAge = age;
                            best = first;
                        }
                    }
                }
            }
            if (freeRun) break;
        }
    }
    return freeRun ? taken : best;
}

void DSIPAL(std::int32_t reportFlag, std::int32_t pages, std::int32_t owner, std::int32_t state,
            std::int32_t /*reserved*/, std::int64_t& position, std::int32_t& status) {
    status = 0;
    position = kUndefined;
    const std::int32_t mxpag = Word(kMXPAG);
    const std::int32_t clock = Word(kTIMEC);
    bool freeRun = false;
    const std::int32_t taken = ChooseFrames(pages, false, freeRun);
    if (taken < 0) {
        if (reportFlag != 0) DSDUMP(Word(kIDUNI), 0);
        const std::int64_t words = static_cast<std::int64_t>(pages) * kPageWords;
        const std::int32_t v[1] = {static_cast<std::int32_t>(words > kMaxInt ? kMaxInt : words)};
        DSERRO(-10, "DSIPAL", v);
        status = -10;
        return;
    }

    const std::int32_t previous = Word(kCCDIR);
    SetWord(kRBPAG, taken + pages);
    for (std::int32_t p = taken; p < taken + pages; ++p) {
        const std::int32_t pageOwner = PageVector(kALPAG, p);
        if (pageOwner == 0) continue;
        if (PageVector(kTMPAG, p) > 0) {
            DSICUR(pageOwner);
            status = EvictRun(p);
            if (status != 0) {
                // The pages already given up become free; page p and the rest stay as they were.
                for (std::int32_t q = taken; q < p; ++q) {
                    SetPageVector(kALPAG, q, 0);
                    SetPageVector(kFXPAG, q, 0);
                    SetPageVector(kCDPAG, q, 0);
                    SetPageVector(kTMPAG, q, 0);
                }
                DSICUR(previous);
                return;
            }
        }
        SetWord(kNOPAG, Word(kNOPAG) - 1);
    }
    for (std::int32_t p = taken; p < taken + pages; ++p) {
        SetPageVector(kALPAG, p, owner);
        SetPageVector(kFXPAG, p, 0);
        SetPageVector(kCDPAG, p, state);
        SetPageVector(kTMPAG, p, p == taken ? clock : -clock);
    }
    for (std::int32_t q = taken + pages; q < mxpag && PageVector(kTMPAG, q) < 0; ++q) ReleasePage(q);
    DSICUR(previous);
    SetWord(kNOPAG, Word(kNOPAG) + pages);
    position = PageStart(taken);
}

void DSIPFR(std::int32_t count, std::int32_t slot, std::int64_t position) {
    const std::int32_t mxpag = Word(kMXPAG);
    if (count > 0) {
        const auto first = static_cast<std::int32_t>((position - 1) / kPageWords);
        for (std::int32_t p = first; p < first + count && p < mxpag; ++p) {
            if (p >= 0) ReleasePage(p);
        }
        return;
    }
    const std::int32_t wanted = std::abs(slot);
    for (std::int32_t p = 0; p < mxpag; ++p) {
        if (std::abs(PageVector(kALPAG, p)) == wanted && PageVector(kALPAG, p) != 0) ReleasePage(p);
    }
}

namespace {
// Brings `pages` records of virtual page v into frames and maps the page.
std::int64_t PageIn(std::int32_t slot, std::int32_t virtualPage, std::int32_t pages, std::int32_t address) {
    const std::int32_t unit = SlotWord(kUNDIR, slot);
    const std::int32_t record = Word(FileRecordPosition(virtualPage));
    const std::int32_t fileRecords = FileRecordCount(unit);
    if (unit <= 0 || record < 1 || virtualPage + pages > CurrentPageCount() ||
        record > SlotWord(kLSTRC, slot) - pages + 1 || (fileRecords >= 0 && record > fileRecords - pages + 1)) {
        const std::int32_t v[2] = {address, record};
        DSERRO(-3, "DSIADR", v);
    }
    std::int64_t position = 0;
    std::int32_t status = 0;
    DSIPAL(1, pages, slot, 1, 0, position, status);
    if (status != 0) InternalStop();
    DSIRDP(unit, kPageWords, record, pages, position, status);
    if (status != 0) {
        const std::int32_t v[1] = {status == -3 ? -1 : status};
        DSERRO(-13, "DSIADR", v, FileNameOf(unit));
        InternalStop();
    }
    SetWord(MemoryPositionPosition(virtualPage), static_cast<std::int32_t>(position));
    return position;
}
}  // namespace

std::int64_t TranslateOrPageIn(std::int32_t& address, std::int32_t expectedLength, std::int32_t /*reserved*/) {
    const bool raw = address < 0;
    if (address == INT32_MIN) {
        const std::int32_t v[2] = {address, 0};
        DSERRO(-3, "DSIADR", v);
    }
    if (raw) address = -address;
    const std::int32_t slot = CurrentSlot();
    if (slot < 1) DSERRO(-71, "DSIADR", {});
    BumpCounter(kACPAG);
    const std::int32_t virtualPage = address / 32768;
    const std::int32_t within = (address / 8) % kPageWords;
    if (virtualPage >= CurrentPageCount()) {
        const std::int32_t v[2] = {address, virtualPage};
        DSERRO(-3, "DSIADR", v);
    }
    const std::int32_t mapped = Word(MemoryPositionPosition(virtualPage));
    if (mapped != kUndefined) return static_cast<std::int64_t>(mapped) + within;

    BumpCounter(kFLPAG);
    const std::int32_t pages = expectedLength < 1 ? 1 : (expectedLength - 1) / kPageWords + 1;
    std::int64_t position = PageIn(slot, virtualPage, pages, address);
    if (!raw) {
        const std::int32_t length = Word(position + within + 4);
        const std::int32_t record = Word(FileRecordPosition(virtualPage));
        const std::int32_t needed = length >= 6 ? (length - 1) / kPageWords + 1 : 0;
        if (length < 6 || length % 2 != 0 || (within > 0 && needed > 1) || virtualPage + needed > CurrentPageCount() ||
            record > SlotWord(kLSTRC, slot) - needed + 1) {
            const std::int32_t v[2] = {address, length};
            DSERRO(-3, "DSIADR", v);
        }
        if (needed < pages) {
            DSIPFR(pages - needed, slot, position + static_cast<std::int64_t>(needed) * kPageWords);
        } else if (needed > pages) {
            DSIPFR(pages, slot, position);
            SetWord(MemoryPositionPosition(virtualPage), kUndefined);
            position = PageIn(slot, virtualPage, needed, address);
        }
    }
    return position + within;
}

void DSPAGE(std::int32_t operation, std::int32_t address) {
    if (operation < JPF || operation > JPT) {
        const std::int32_t v[1] = {operation};
        DSERRO(-27, "DSPAGE", v);
    }
    const std::int32_t slot = CurrentSlot();
    if (slot < 1) DSERRO(-71, "DSPAGE", {});
    const std::int32_t virtualPage = address > 0 ? address / 32768 : -1;
    const std::int32_t mapped =
        virtualPage >= 0 && virtualPage < CurrentPageCount() ? Word(MemoryPositionPosition(virtualPage)) : kUndefined;
    if (mapped == kUndefined) {
        if (Word(kICHCK) >= 3) {
            const std::int32_t v[2] = {address, mapped / kPageWords};
            DSERRO(-40, "DSPAGE", v);
        }
        return;
    }
    const std::int64_t position = static_cast<std::int64_t>(mapped) + (address / 8) % kPageWords;
    const auto page = static_cast<std::int32_t>((position - 1) / kPageWords);
    if (operation == JPF) {
        SetPageVector(kFXPAG, page, PageVector(kFXPAG, page) + 1);
        return;
    }
    if (operation == JPRT || operation == JPRDT) {
        const std::int32_t pins = PageVector(kFXPAG, page);
        SetPageVector(kFXPAG, page, pins > 0 ? pins - 1 : 0);
    }
    if (operation == JPRDT || operation == JPDT) SetPageVector(kCDPAG, page, -1);
    const std::int64_t stamps = static_cast<std::int64_t>(Word(kALPAGBase + kTMPAG)) + 1;
    // A page whose run took the newest stamp, with no stamp written since, is the newest already:
    // a new stamp would leave the order of the stamps, which decides the eviction, as it is.
    DatabaseKernel& kernel = Kernel();
    const std::int32_t now = Word(kTIMEC);
    if (kernel.newestFrame == page && kernel.newestClock == now && std::abs(Word(stamps + page)) == now) return;
    // A pinned frame that is a run of its own is no candidate for eviction, whatever its stamp,
    // and its unpin stamps it as the newest: a use in between changes no eviction.
    if ((operation == JPT || operation == JPDT) && PageVector(kFXPAG, page) > 0 && Word(stamps + page) > 0 &&
        (page + 1 >= Word(kMXPAG) || Word(stamps + page + 1) >= 0))
        return;
    const std::int32_t clock = NextClock();
    // The stamps of the run that holds the page: its first frame the clock, the others -clock.
    std::int32_t first = page;
    while (first > 0 && Word(stamps + first) < 0) --first;
    auto stamp = [&](std::int32_t frame, std::int32_t value) {
        SetWord(stamps + frame, value);
        NoteFrameChanged(frame);
    };
    stamp(first, clock);
    const std::int32_t mxpag = Word(kMXPAG);
    for (std::int32_t q = first + 1; q < mxpag && Word(stamps + q) < 0; ++q) stamp(q, -clock);
    kernel.newestFrame = page;
    kernel.newestClock = clock;
}

void DSINWP(std::int32_t virtualPage, std::int32_t pages, std::int64_t& position, std::int32_t& status) {
    const std::int32_t slot = CurrentSlot();
    if (slot < 1) DSERRO(-71, "DSINWP", {});
    if (virtualPage < 0 || pages < 1 || virtualPage + pages > CurrentPageCount()) {
        const std::int32_t v[2] = {virtualPage, pages};
        DSERRO(-3, "DSINWP", v);
    }
    const std::int32_t unit = SlotWord(kUNDIR, slot);
    DSIPAL(1, pages, unit > 0 ? slot : -slot, -1, 0, position, status);
    if (status != 0) return;
    for (std::int32_t& w : WordSpan(position, static_cast<std::int64_t>(pages) * kPageWords)) w = kUndefined;
    std::int32_t record = kUndefined;
    if (unit > 0) {
        DSIFEX(unit, pages, -1, record, status);
        if (status != 0) {
            DSIPFR(pages, slot, position);
            position = kUndefined;
            return;
        }
    }
    SetWord(FileRecordPosition(virtualPage), record);
    SetWord(MemoryPositionPosition(virtualPage), static_cast<std::int32_t>(position));
}

}  // namespace kalbro::database
