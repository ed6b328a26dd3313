// The kept words of MD files and the reads of them from their source files.
#include "files/source_words.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

#include "files/md_transfer.h"
#include "support/format_io.h"
#include "support/text_handling.h"

namespace kalbro::files {

namespace detail {
bool g_source_words_held = false;
std::vector<KeptBits> g_kept;
}  // namespace detail

namespace {

// Bytes read from the source at a time (a run of small records is one read) and the blocks held:
// 8 MiB, room for the places of the records that a check reads in turn.
constexpr std::size_t kSourceBlock = 64 * 1024;
constexpr std::size_t kSourceBlocks = 128;

struct SourceBlock {
    std::int64_t at = -1;  // its first byte in the source (-1: none)
    std::size_t length = 0;
    std::uint64_t used = 0;
    std::unique_ptr<char[]> bytes;
};

// A record's words: 16 bytes, as a file holds them by the million.
struct Extent {
    static constexpr int kCountBits = 20;  // words of a record: below 2^20
    static constexpr I8 kMostWords = (I8{1} << kCountBits) - 1;
    static constexpr std::int64_t kMostOffset = (std::int64_t{1} << (64 - kCountBits)) - 1;
    I8 ipt = 0;                // first 4-byte pointer
    std::uint64_t packed = 0;  // the byte of the source where its first group starts, then its words
    Extent() = default;
    Extent(I8 first, I8 words, std::int64_t at)
        : ipt(first), packed(static_cast<std::uint64_t>(at) << kCountBits | static_cast<std::uint64_t>(words)) {}
    I8 nw() const { return static_cast<I8>(packed & static_cast<std::uint64_t>(kMostWords)); }
    std::int64_t offset() const { return static_cast<std::int64_t>(packed >> kCountBits); }
    I8 last() const { return ipt + nw() - 1; }
};

// Extents kept one after another with rising pointers, from `next` to `end` not yet in the index:
// places of the arrivals, or, for a run of records of one length at even steps (a file's records
// come so by the million: each the next area of its chunk, its cards the next ones in the file),
// the numbers of the run's extents, extent k being its first one moved on k steps.
struct Run {
    std::size_t next = 0;
    std::size_t end = 0;
    bool stepped = false;
    Extent first{};
    I8 step = 0;                   // of the pointers
    std::int64_t offset_step = 0;  // of the places in the source
    Extent at(std::size_t k) const {
        const auto n = static_cast<I8>(k);
        return {first.ipt + n * step, first.nw(), first.offset() + n * offset_step};
    }
    // Whether E is the extent that follows the last one, at the run's steps.
    bool follows(const Extent& e) const {
        if (end == 1) return e.nw() == first.nw() && e.ipt > first.last() && e.offset() > first.offset();
        const Extent last = at(end - 1);
        return e.nw() == first.nw() && e.ipt == last.ipt + step && e.offset() == last.offset() + offset_step;
    }
};

struct Source {
    int fd = -1;
    std::string path;
    I8 group = 4;
    I8 stride = 16;
    bool cards = false;     // the words are the numbers of formatted cards (group 4, stride 73)
    std::int64_t size = 0;  // as at the attach
    timespec modified{};
    // The index of the extents, by pointer, none overlapping another. It holds every extent that
    // starts at or before `indexed_to`; the others wait in `arrivals`, in the order they were kept,
    // as runs of rising pointers, until a read reaches them (a transfer reads the few records of
    // the geometry, not the million of the results).
    std::vector<Extent> sorted;
    std::vector<Extent> arrivals;
    std::vector<Run> runs;  // the runs of arrivals with extents not yet in the index
    I8 indexed_to = std::numeric_limits<I8>::max();
    std::size_t cursor = 0;                                 // the extent of the index read last (reads come in turn)
    std::vector<std::uint64_t> kept;                        // one bit a 4-byte word: it is kept in the source
    std::vector<SourceBlock> blocks;                        // the blocks of the source held, at most kSourceBlocks
    std::unordered_map<std::int64_t, std::size_t> slot_of;  // block index to its place in blocks
    std::uint64_t clock = 0;                                // the last use of a block
    std::vector<char> wide;                                 // a run across blocks
    std::vector<std::int32_t> record;                       // the words HeldSourceWords gives
    Source() = default;
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;
    ~Source() {
        if (fd >= 0) ::close(fd);
    }
};

std::vector<std::unique_ptr<Source>>& sources() {
    static std::vector<std::unique_ptr<Source>> all;
    return all;
}

Source* source_of(I8 IFILE) {
    auto& all = sources();
    if (IFILE < 1 || IFILE >= static_cast<I8>(all.size())) return nullptr;
    return all[static_cast<std::size_t>(IFILE)].get();
}

void note_held() {
    bool any = false;
    for (const auto& s : sources()) any = any || s != nullptr;
    detail::g_source_words_held = any;
}

void mark_kept(I8 IFILE, Source& s, I8 first, I8 last, bool on) {
    const auto words = static_cast<std::size_t>((last - 1) / 64 + 1);
    if (on && s.kept.size() < words) {
        // Within the room reserved at the attach, only the new bits' words are cleared; past it, the
        // room doubles.
        const std::size_t room = s.kept.capacity();
        s.kept.resize(
            words <= room ? std::min(room, std::max(words, s.kept.size() + 4096)) : std::max(words, s.kept.size() * 2),
            0);
        detail::g_kept[static_cast<std::size_t>(IFILE)] = {s.kept.data(), static_cast<I8>(s.kept.size())};
    }
    if (!on) last = std::min<I8>(last, static_cast<I8>(s.kept.size()) * 64);
    for (I8 p = first; p <= last;) {
        const auto w = static_cast<std::size_t>((p - 1) / 64);
        const I8 bit = (p - 1) % 64;
        const I8 here = std::min<I8>(last - p + 1, 64 - bit);
        const std::uint64_t mask = (here == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << here) - 1)) << bit;
        if (on)
            s.kept[w] |= mask;
        else
            s.kept[w] &= ~mask;
        p += here;
    }
}

// Extents in the order of their pointers: a radix sort by 11 bits at a time from the lowest (the
// records of a file come by the million, out of order where chunks take them).
void sort_by_pointer(std::vector<Extent>& v) {
    auto by_pointer = [](const Extent& a, const Extent& b) { return a.ipt < b.ipt; };
    if (v.size() < 4096) {
        std::sort(v.begin(), v.end(), by_pointer);
        return;
    }
    I8 top = 0;
    for (const Extent& e : v) top = std::max(top, e.ipt);
    const int bits = std::bit_width(static_cast<std::uint64_t>(top));
    constexpr int kDigit = 11;
    constexpr std::size_t kValues = std::size_t{1} << kDigit;
    std::vector<Extent> other(v.size());
    for (int shift = 0; shift < bits; shift += kDigit) {
        std::array<std::size_t, kValues + 1> start{};
        for (const Extent& e : v) ++start[((static_cast<std::uint64_t>(e.ipt) >> shift) & (kValues - 1)) + 1];
        for (std::size_t d = 1; d <= kValues; ++d) start[d] += start[d - 1];
        for (const Extent& e : v) other[start[(static_cast<std::uint64_t>(e.ipt) >> shift) & (kValues - 1)]++] = e;
        v.swap(other);
    }
}

// Extents of the runs waiting taken into the index, so that it holds every extent that starts at or
// before LAST (and a little further, for the reads that follow in turn).
void index_up_to(Source& s, I8 last) {
    if (last <= s.indexed_to) return;
    constexpr I8 kAhead = I8{1} << 16;
    const I8 most = std::numeric_limits<I8>::max();
    const I8 upto = std::max(last, s.indexed_to > most - kAhead ? most : s.indexed_to + kAhead);
    auto after = [](I8 value, const Extent& e) { return value < e.ipt; };
    // Each run gives its extents from the next one that start at or before UPTO (they rise).
    std::vector<std::size_t> stops(s.runs.size());
    bool whole = true;       // every run gives all it has left ...
    bool from_start = true;  // ... and the runs are all of the arrivals, none taken from before
    std::size_t giving = 0, at = 0;
    I8 lowest = most;  // the lowest pointer given
    for (std::size_t k = 0; k < s.runs.size(); ++k) {
        const Run& r = s.runs[k];
        if (r.stepped) {
            // Extent j starts at first + j step: those up to UPTO are the first ones.
            const I8 lowest_here = r.at(r.next).ipt;
            stops[k] = lowest_here > upto ? r.next
                       : r.step > 0       ? std::min(r.end, static_cast<std::size_t>((upto - r.first.ipt) / r.step + 1))
                                          : r.end;
            if (stops[k] != r.next) lowest = std::min(lowest, lowest_here);
            from_start = false;
        } else {
            const auto from = s.arrivals.begin() + static_cast<std::ptrdiff_t>(r.next);
            const auto to = s.arrivals.begin() + static_cast<std::ptrdiff_t>(r.end);
            stops[k] = from->ipt > upto
                           ? r.next
                           : static_cast<std::size_t>(std::upper_bound(from, to, upto, after) - s.arrivals.begin());
            if (stops[k] != r.next) lowest = std::min(lowest, from->ipt);
            from_start = from_start && r.next == at;
            at = r.end;
        }
        whole = whole && stops[k] == r.end;
        giving += stops[k] != r.next;
    }
    from_start = from_start && at == s.arrivals.size();
    std::vector<Extent> batch;
    if (whole && from_start) {
        batch.swap(s.arrivals);
    } else {
        for (std::size_t k = 0; k < s.runs.size(); ++k) {
            Run& r = s.runs[k];
            if (r.stepped) {
                for (std::size_t j = r.next; j < stops[k]; ++j) batch.push_back(r.at(j));
            } else {
                batch.insert(batch.end(), s.arrivals.begin() + static_cast<std::ptrdiff_t>(r.next),
                             s.arrivals.begin() + static_cast<std::ptrdiff_t>(stops[k]));
            }
            r.next = stops[k];
        }
    }
    std::erase_if(s.runs, [&](const Run& r) { return whole || r.next == r.end; });
    if (s.runs.empty()) {
        s.arrivals = std::vector<Extent>();
        s.indexed_to = most;
    } else {
        s.indexed_to = upto;
    }
    if (batch.empty()) return;
    const bool follows = s.sorted.empty() || s.sorted.back().ipt < lowest;
    if (!follows && s.sorted.size() <= batch.size()) {
        // The index is the smaller part: sorted again with the batch, in the batch's room (all the
        // arrivals' room when the batch is all of them).
        batch.insert(batch.end(), s.sorted.begin(), s.sorted.end());
        s.sorted = std::vector<Extent>();
        giving = 2;
    }
    if (giving > 1) sort_by_pointer(batch);
    if (s.sorted.empty()) {
        s.sorted.swap(batch);
        return;
    }
    // After the index, or merged into it.
    const auto middle = static_cast<std::ptrdiff_t>(s.sorted.size());
    s.sorted.insert(s.sorted.end(), batch.begin(), batch.end());
    if (!follows)
        std::inplace_merge(s.sorted.begin(), s.sorted.begin() + middle, s.sorted.end(),
                           [](const Extent& x, const Extent& y) { return x.ipt < y.ipt; });
}

// The first extent that ends at or after pointer P (sorted.end() when none), the index made to hold
// every extent that starts at or before LAST.
std::vector<Extent>::iterator extent_from(Source& s, I8 p, I8 last) {
    index_up_to(s, last);
    const std::size_t n = s.sorted.size();
    // The reads of a transfer come in turn: the extent read last (its rest), or the next.
    for (std::size_t c = s.cursor; c < n && c <= s.cursor + 1; ++c)
        if (s.sorted[c].last() >= p && (c == 0 || s.sorted[c - 1].last() < p))
            return s.sorted.begin() + static_cast<std::ptrdiff_t>(c);
    auto it =
        std::upper_bound(s.sorted.begin(), s.sorted.end(), p, [](I8 value, const Extent& e) { return value < e.ipt; });
    if (it != s.sorted.begin() && std::prev(it)->last() >= p) --it;
    return it;
}

// Up to WANT bytes of the source from byte AT into OUT, the file checked to be as it was at the
// attach: the bytes got, or -1 with FAILURE set (the words after the file's name).
std::int64_t read_checked(Source& s, char* out, std::size_t want, std::int64_t at, std::string& failure) {
    std::size_t got = 0;
    while (got < want) {
        const ssize_t n = ::pread(s.fd, out + got, want - got, static_cast<off_t>(at) + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            failure = std::string("cannot be read again: ") + std::strerror(errno) + ".";
            return -1;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    // The file must be as it was when its records were read at the open: same size, not written.
    struct stat now {};
    if (::fstat(s.fd, &now) != 0) {
        failure = std::string("cannot be inquired again: ") + std::strerror(errno) + ".";
        return -1;
    }
    if (now.st_size != s.size) {
        failure = "has changed since it was opened: it had " + support::GroupedDigits(s.size) + " bytes, it has " +
                  support::GroupedDigits(now.st_size) + " now. Open it again.";
        return -1;
    }
    if (now.st_mtim.tv_sec != s.modified.tv_sec || now.st_mtim.tv_nsec != s.modified.tv_nsec) {
        failure = "has changed since it was opened: it was written to after the open. Open it again.";
        return -1;
    }
    return static_cast<std::int64_t>(got);
}

// Block INDEX of the source (bytes INDEX x kSourceBlock on), read when it is not held; the least
// recently used of kSourceBlocks blocks makes room. Nullptr with FAILURE set when the read failed.
const SourceBlock* held_block(Source& s, std::int64_t index, std::string& failure) {
    SourceBlock* b = nullptr;
    if (const auto it = s.slot_of.find(index); it != s.slot_of.end()) {
        b = &s.blocks[it->second];
    } else {
        std::size_t slot = s.blocks.size();
        if (slot < kSourceBlocks) {
            s.blocks.emplace_back();
        } else {
            slot = 0;
            for (std::size_t k = 1; k < s.blocks.size(); ++k)
                if (s.blocks[k].used < s.blocks[slot].used) slot = k;
            if (s.blocks[slot].at >= 0) s.slot_of.erase(s.blocks[slot].at / static_cast<std::int64_t>(kSourceBlock));
        }
        b = &s.blocks[slot];
        b->at = -1;
        if (!b->bytes) b->bytes = std::make_unique_for_overwrite<char[]>(kSourceBlock);
        const std::int64_t at = index * static_cast<std::int64_t>(kSourceBlock);
        const std::int64_t got = read_checked(s, b->bytes.get(), kSourceBlock, at, failure);
        if (got < 0) return nullptr;
        b->at = at;
        b->length = static_cast<std::size_t>(got);
        s.slot_of[index] = slot;
    }
    b->used = ++s.clock;
    return b;
}

std::string cut_short(std::int64_t ends, std::int64_t needs) {
    return "ends at byte " + support::GroupedDigits(ends) + "; its records need bytes to " +
           support::GroupedDigits(needs) + ": the file is truncated or damaged.";
}

// Bytes FROM ... FROM + COUNT - 1 of the source: within a block or across two, through the
// blocks held (the records of a check are read in turn from a hundred places of the file), a
// longer run read for itself. Nullptr with FAILURE set when the file no longer gives them as it
// was at the attach.
const char* source_bytes(Source& s, std::int64_t from, std::size_t count, std::string& failure) {
    const auto block = static_cast<std::int64_t>(kSourceBlock);
    const std::int64_t end = from + static_cast<std::int64_t>(count);
    const std::int64_t first = from / block, last = (end - 1) / block;
    if (last - first > 1) {
        s.wide.resize(count);
        const std::int64_t got = read_checked(s, s.wide.data(), count, from, failure);
        if (got < 0) return nullptr;
        if (got < static_cast<std::int64_t>(count)) {
            failure = cut_short(from + got, end);
            return nullptr;
        }
        return s.wide.data();
    }
    const SourceBlock* a = held_block(s, first, failure);
    if (a == nullptr) return nullptr;
    const auto in = static_cast<std::size_t>(from - a->at);
    if (first == last) {
        if (in + count > a->length) {
            failure = cut_short(a->at + static_cast<std::int64_t>(a->length), end);
            return nullptr;
        }
        return a->bytes.get() + in;
    }
    // Across two blocks: the first block's part copied out before the second may take its place.
    s.wide.resize(count);
    const std::size_t head = kSourceBlock - in;
    if (a->length < kSourceBlock) {
        failure = cut_short(a->at + static_cast<std::int64_t>(a->length), end);
        return nullptr;
    }
    std::memcpy(s.wide.data(), a->bytes.get() + in, head);
    const SourceBlock* b = held_block(s, last, failure);
    if (b == nullptr) return nullptr;
    if (count - head > b->length) {
        failure = cut_short(b->at + static_cast<std::int64_t>(b->length), end);
        return nullptr;
    }
    std::memcpy(s.wide.data() + head, b->bytes.get(), count - head);
    return s.wide.data();
}

// The numbers of the card whose fields start at CARD as 4-byte reals, as the card reader reads
// them (out.size() fields, 1 to 4); false when one no longer reads as a number the open took.
bool card_numbers(const char* card, std::span<float> out) {
    if (support::PlainCardFloats(card, out)) return true;
    std::array<double, 4> v{};
    if (support::ReadFixedReals(std::string_view(card, kCardField * out.size()), 0, kCardField,
                                std::span<double>(v.data(), out.size())) != 0)
        return false;
    for (std::size_t k = 0; k < out.size(); ++k) {
        if (!std::isfinite(v[k]) || std::fabs(v[k]) > std::numeric_limits<float>::max()) return false;
        out[k] = static_cast<float>(v[k]);
    }
    return true;
}

// Words J0 ... J0 + N - 1 (from 0) of extent E of a card source into OUT: the cards that hold them
// read and converted whole (the record's last card as far as its last word).
bool card_words(Source& s, const Extent& e, I8 j0, I8 n, std::int32_t* out, std::string& failure) {
    auto card = [&](I8 j) { return e.offset() + kCardLine * (j / 4); };
    // The fields of the card of word J that belong to the record.
    auto fields = [&](I8 j) { return static_cast<std::size_t>(std::min<I8>(4, e.nw() - j / 4 * 4)); };
    while (n > 0) {
        // At most a block's worth of cards at a time.
        const I8 per_block = static_cast<I8>(kSourceBlock) / kCardLine * 4;
        const I8 take = std::min(n, per_block - j0 % 4);
        const std::int64_t first = card(j0);
        const I8 last = j0 + take - 1;
        const std::int64_t end = card(last) + kCardField * static_cast<I8>(fields(last));
        const char* bytes = source_bytes(s, first, static_cast<std::size_t>(end - first), failure);
        if (bytes == nullptr) return false;
        // Card by card: the words of each that are asked for.
        std::array<float, 4> numbers{};
        for (I8 j = j0; j <= last; j = j / 4 * 4 + 4) {
            if (!card_numbers(bytes + (card(j) - first), std::span<float>(numbers.data(), fields(j)))) {
                failure = "has changed since it was opened: a number on its card at byte " +
                          support::GroupedDigits(card(j) - kCardName) + " no longer reads as it did. Open it again.";
                return false;
            }
            const I8 upto = std::min(last, j / 4 * 4 + 3);
            std::memcpy(out + (j - j0), numbers.data() + j % 4, static_cast<std::size_t>(upto - j + 1) * 4);
        }
        out += take;
        j0 += take;
        n -= take;
    }
    return true;
}

// Words J0 ... J0 + N - 1 (from 0) of extent E into OUT.
bool extent_words(Source& s, const Extent& e, I8 j0, I8 n, std::int32_t* out, std::string& failure) {
    if (s.cards) return card_words(s, e, j0, n, out, failure);
    const I8 g = s.group;
    auto place = [&](I8 j) { return e.offset() + s.stride * (j / g) + 4 * (j % g); };
    while (n > 0) {
        // At most a block's worth of groups at a time.
        const I8 per_block = std::max<I8>(1, static_cast<I8>(kSourceBlock) / s.stride) * g;
        const I8 take = std::min(n, per_block);
        const std::int64_t first = place(j0);
        const std::int64_t end = place(j0 + take - 1) + 4;
        const char* bytes = source_bytes(s, first, static_cast<std::size_t>(end - first), failure);
        if (bytes == nullptr) return false;
        I8 j = j0;
        for (I8 done = 0; done < take;) {
            const I8 in_group = std::min(take - done, g - j % g);
            std::memcpy(out + done, bytes + (place(j) - first), static_cast<std::size_t>(in_group) * 4);
            done += in_group;
            j += in_group;
        }
        out += take;
        j0 += take;
        n -= take;
    }
    return true;
}

// While the MD file's own words are read or written for the source's sake, the transfer
// routines see no source (their own test of SourceWordsHeld).
struct OwnTransfer {
    OwnTransfer() { detail::g_source_words_held = false; }
    ~OwnTransfer() { note_held(); }
    OwnTransfer(const OwnTransfer&) = delete;
    OwnTransfer& operator=(const OwnTransfer&) = delete;
};

void failed(I8 IFILE, I8 IPT, I8 NW, const Source& s, const std::string& text) {
    DhsControl& c = dhs();
    c.IERR = -6;
    LastSourceFailure() = text;
    dhs_line("     Results file " + s.path + " " + text);
    dhs_line("     *** ERROR RETURN FROM MARS02 ***");
    dhs_line("     ERROR FLAG =" + fi(c.IERR, 6));
    dhs_line("     ENTERING MARS02 : IFILE=" + fi(IFILE, 6) + " IPT=" + fi(IPT, 12) + " NW=" + fi(NW, 10));
}

}  // namespace

std::string& LastSourceFailure() {
    static std::string text;
    return text;
}

namespace {

bool attach_source(I8 IFILE, int FD, std::string PATH, int GROUP, int STRIDE, bool CARDS) {
    struct stat st {};
    DhsControl& c = dhs();
    const bool buffered = IFILE >= 1 && IFILE <= c.NMDF && c.W(packet_head(IFILE) - 5) > 0;
    const bool layout = CARDS || (GROUP >= 1 && STRIDE >= 4 * GROUP && STRIDE % 4 == 0);
    if (FD < 0 || !buffered || !layout || ::fstat(FD, &st) != 0) {
        if (FD >= 0) ::close(FD);
        return false;
    }
    if (HasWordSource(IFILE)) {
        ::close(FD);
        return false;
    }
    auto s = std::make_unique<Source>();
    s->fd = FD;
    s->path = std::move(PATH);
    s->group = GROUP;
    s->stride = STRIDE;
    s->cards = CARDS;
    s->size = st.st_size;
    s->modified = st.st_mtim;
    // Room for the records of a file of records some eight groups long, taken as it is filled.
    s->sorted.reserve(static_cast<std::size_t>(st.st_size / (8 * STRIDE)));
    s->arrivals.reserve(s->sorted.capacity());
    // Room for the bits of about as many 4-byte words as the file holds bytes in 4: reserved, not
    // touched, until the records kept reach them. Without it (no such room to be had) the bits
    // grow by doubling.
    try {
        s->kept.reserve(static_cast<std::size_t>(st.st_size / (4 * 64) + 1));
    } catch (const std::bad_alloc&) {
        // Left empty: the first bits make their room as they come.
    }
    auto& all = sources();
    if (static_cast<I8>(all.size()) <= IFILE) {
        all.resize(static_cast<std::size_t>(IFILE + 1));
        detail::g_kept.resize(all.size());
    }
    all[static_cast<std::size_t>(IFILE)] = std::move(s);
    detail::g_kept[static_cast<std::size_t>(IFILE)] = {};
    note_held();
    return true;
}

// Extent E put among those waiting for the index: the next of the last run when it follows it (at
// the run's steps, or after its last place), else the first of a run of its own. A run at steps
// that E rises after without following is taken apart into places while it is short, so that a
// file whose records rise unevenly makes few runs.
void wait_for_index(Source& s, const Extent& e) {
    constexpr std::size_t kShortRun = 8;
    if (!s.runs.empty()) {
        Run& r = s.runs.back();
        if (r.stepped && r.follows(e)) {
            if (r.end == 1) {
                r.step = e.ipt - r.first.ipt;
                r.offset_step = e.offset() - r.first.offset();
            }
            ++r.end;
            return;
        }
        if (r.stepped && r.next == 0 && r.end < kShortRun && r.at(r.end - 1).ipt < e.ipt) {
            const std::size_t from = s.arrivals.size();
            for (std::size_t j = 0; j < r.end; ++j) s.arrivals.push_back(r.at(j));
            r = Run{from, s.arrivals.size()};
        }
        if (!r.stepped && r.end == s.arrivals.size() && s.arrivals.back().ipt < e.ipt) {
            s.arrivals.push_back(e);
            ++r.end;
            return;
        }
    }
    Run fresh;
    fresh.end = 1;
    fresh.stepped = true;
    fresh.first = e;
    s.runs.push_back(fresh);
}

}  // namespace

bool AttachWordSource(I8 IFILE, int FD, std::string PATH, int GROUP, int STRIDE) {
    return attach_source(IFILE, FD, std::move(PATH), GROUP, STRIDE, false);
}

bool AttachCardSource(I8 IFILE, int FD, std::string PATH) {
    return attach_source(IFILE, FD, std::move(PATH), 4, static_cast<int>(kCardLine), true);
}

bool HasWordSource(I8 IFILE) { return source_of(IFILE) != nullptr; }

void DetachWordSource(I8 IFILE) {
    auto& all = sources();
    if (IFILE >= 1 && IFILE < static_cast<I8>(all.size())) {
        all[static_cast<std::size_t>(IFILE)].reset();
        detail::g_kept[static_cast<std::size_t>(IFILE)] = {};
    }
    note_held();
}

void DetachAllWordSources() {
    sources().clear();
    detail::g_kept.clear();
    note_held();
}

bool KeepWordsInSource(I8 IFILE, I8 IPT, I8 NW, std::int64_t OFFSET) {
    Source* s = source_of(IFILE);
    if (s == nullptr || IPT < 1 || NW < 1 || NW > Extent::kMostWords || OFFSET < 0 || OFFSET > Extent::kMostOffset)
        return false;
    const Extent e(IPT, NW, OFFSET);
    // A record whose bits lie in at most two words of the room already made (a file's records are
    // mostly so): its bits tested and set in place.
    const auto low = static_cast<std::size_t>((e.ipt - 1) / 64), high = static_cast<std::size_t>((e.last() - 1) / 64);
    const bool in_room = high < s->kept.size() && high - low <= 1;
    std::uint64_t low_mask = 0, high_mask = 0;
    if (in_room) {
        const auto from = static_cast<unsigned>((e.ipt - 1) % 64), to = static_cast<unsigned>((e.last() - 1) % 64);
        const std::uint64_t above_to = to == 63 ? ~std::uint64_t{0} : (std::uint64_t{2} << to) - 1;
        low_mask = ~std::uint64_t{0} << from;
        high_mask = above_to;
        if (low == high) {
            low_mask &= above_to;
            high_mask = 0;
        }
        if (((s->kept[low] & low_mask) | (s->kept[high] & high_mask)) != 0) return false;
    } else if (WordsInSource(IFILE, e.ipt, e.last())) {
        return false;
    }
    if (s->runs.empty() && (s->sorted.empty() || s->sorted.back().last() < e.ipt)) {
        s->sorted.push_back(e);  // after all the others: the index takes it as it is
    } else {
        wait_for_index(*s, e);
        s->indexed_to = std::min(s->indexed_to, e.ipt - 1);
    }
    if (in_room) {
        s->kept[low] |= low_mask;
        s->kept[high] |= high_mask;
    } else {
        mark_kept(IFILE, *s, e.ipt, e.last(), true);
    }
    return true;
}

bool detail::AnyKept(const KeptBits& kept, I8 first, I8 last) {
    for (I8 p = first; p <= last;) {
        const auto w = static_cast<std::size_t>((p - 1) / 64);
        const I8 bit = (p - 1) % 64;
        const I8 here = std::min<I8>(last - p + 1, 64 - bit);
        const std::uint64_t mask = (here == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << here) - 1)) << bit;
        if ((kept.bits[w] & mask) != 0) return true;
        p += here;
    }
    return false;
}

I8 UnkeptWords(I8 IFILE, I8 FIRST, I8 COUNT) {
    if (COUNT <= 0 || FIRST < 1 || IFILE < 1 || IFILE >= static_cast<I8>(detail::g_kept.size()))
        return std::max<I8>(COUNT, 0);
    const detail::KeptBits& kept = detail::g_kept[static_cast<std::size_t>(IFILE)];
    const I8 end = std::min(FIRST + COUNT - 1, 64 * kept.words);
    for (I8 p = FIRST; p <= end;) {
        const I8 bit = (p - 1) % 64;
        const std::uint64_t rest = kept.bits[static_cast<std::size_t>((p - 1) / 64)] >> bit;
        if (rest != 0) return std::min(p + std::countr_zero(rest), FIRST + COUNT) - FIRST;
        p += 64 - bit;
    }
    return COUNT;
}

bool ReadSourceWords(I8 IFILE, I8 IPT, I8 NW, std::span<std::int32_t> A, OwnWordsReader READ_OTHERS) {
    Source* s = source_of(IFILE);
    if (s == nullptr) return READ_OTHERS(IFILE, IPT, NW, A);
    std::string failure;
    I8 p = IPT;
    const I8 last = IPT + NW - 1;
    auto it = extent_from(*s, p, last);
    while (p <= last) {
        std::int32_t* out = A.data() + (p - IPT);
        if (it != s->sorted.end() && it->ipt <= p) {
            const I8 n = std::min(last, it->last()) - p + 1;
            if (!extent_words(*s, *it, p - it->ipt, n, out, failure)) {
                failed(IFILE, IPT, NW, *s, failure);
                return false;
            }
            p += n;
            s->cursor = static_cast<std::size_t>(it - s->sorted.begin());
            ++it;
            continue;
        }
        const I8 upto = it != s->sorted.end() ? std::min(last, it->ipt - 1) : last;
        const OwnTransfer own;
        if (!READ_OTHERS(IFILE, p, upto - p + 1, std::span<std::int32_t>(out, static_cast<std::size_t>(upto - p + 1))))
            return false;
        p = upto + 1;
    }
    return true;
}

const std::int32_t* HeldSourceWords(I8 IFILE, I8 IPT, I8 MOST, I8& WORDS) {
    WORDS = 0;
    Source* s = source_of(IFILE);
    if (s == nullptr || IPT < 1 || MOST < 1) return nullptr;
    const auto it = extent_from(*s, IPT, IPT);
    if (it == s->sorted.end() || it->ipt > IPT) return nullptr;
    const I8 n = std::min(MOST, it->last() - IPT + 1);
    s->record.resize(static_cast<std::size_t>(n));
    std::string failure;
    if (!extent_words(*s, *it, IPT - it->ipt, n, s->record.data(), failure)) return nullptr;
    s->cursor = static_cast<std::size_t>(it - s->sorted.begin());
    WORDS = n;
    return s->record.data();
}

bool PutSourceWordsIntoFile(I8 IFILE, I8 FIRST, I8 LAST, OwnWordsWriter WRITE) {
    Source* s = source_of(IFILE);
    if (s == nullptr) return true;
    std::vector<std::int32_t> words;
    for (;;) {
        auto it = extent_from(*s, FIRST, LAST);
        if (it == s->sorted.end() || it->ipt > LAST) return true;
        const Extent e = *it;
        words.resize(static_cast<std::size_t>(e.nw()));
        std::string failure;
        if (!extent_words(*s, e, 0, e.nw(), words.data(), failure)) {
            failed(IFILE, e.ipt, e.nw(), *s, failure);
            return false;
        }
        {
            const OwnTransfer own;
            if (!WRITE(IFILE, e.ipt, e.nw(), words)) return false;
        }
        s->sorted.erase(extent_from(*s, e.ipt, e.ipt));
        mark_kept(IFILE, *s, e.ipt, e.last(), false);
    }
}

}  // namespace kalbro::files
