/*
 * Copies drawing requests word by word into a caller's memory block, shortening coordinate
 * requests on the way. `RECDRV` passes requests to `Record` and set-ups to `SetUp`, and both work
 * on one static `Recorder`. `Record` chooses by request class what to keep and hands it to
 * `Store`, which gathers words in a small staging array that `Unstage` copies to the block. A
 * target area has to be set before anything is kept, and after status 1 a new area and a further
 * request call are needed to store the leftover words.
 */
#include "graphics/drivers/picture_recorder.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "files/byte_stream.h"
#include "graphics/drivers/driver_requests.h"
#include "graphics/kernel/request_dispatch.h"

namespace kalbro::graphics::drivers {

namespace {

constexpr std::size_t kStaging = 50;

// `current` is the next free position and already counts the staged words, so these belong at
// current - count up to current - 1. `limit` is one past the last usable position; the starting
// values leave no room at all.
struct Recorder {
    std::int32_t active = 0;
    std::int64_t block = 0;
    std::int64_t base = 1, limit = 1, current = 1;
    std::array<std::int32_t, kStaging> staged{};
    std::size_t count = 0;
    float lastX = 0.0f, lastY = 0.0f, lastZ = 0.0f;
    // The words of a request that did not fit, and whether it marks a picture boundary.
    std::vector<std::int32_t> rest;
    bool restBoundary = false;
};

Recorder& State() {
    static Recorder state;
    return state;
}

// Copies the staged words into the block at their positions.
void Unstage() {
    Recorder& r = State();
    if (r.count == 0) return;
    files::CioCopyWords(r.block, r.current - static_cast<std::int64_t>(r.count), std::span(r.staged.data(), r.count),
                        static_cast<std::int64_t>(r.count), 1);
    r.count = 0;
}

// Zeroing the remembered coordinates makes the shortening after a boundary independent of what
// came before it. A coordinate of 0.0 right after a boundary therefore counts as a repeat.
void Boundary() {
    Recorder& r = State();
    r.lastX = r.lastY = r.lastZ = 0.0f;
    Unstage();
}

// Stores the words; when the area is full the rest waits for the next area (status 1).
void Store(std::span<const std::int32_t> words, bool boundary) {
    Recorder& r = State();
    for (std::size_t i = 0; i < words.size(); ++i) {
        // Tested before a word is taken, so a request that ends exactly at the limit raises no
        // status. On a full area the staged words are flushed first, which leaves the old block
        // complete when status 1 is reported.
        const bool full = r.current >= r.limit;
        if (r.count == kStaging || full) Unstage();
        if (full) {
            kernel::Requests().status = 1;
            r.rest.assign(words.begin() + static_cast<std::ptrdiff_t>(i), words.end());
            r.restBoundary = boundary;
            return;
        }
        r.staged[r.count++] = words[i];
        ++r.current;
    }
    r.rest.clear();
    if (boundary) Boundary();
}

void Record(kernel::RequestArea& a) {
    Recorder& r = State();
    if (r.active == 0) return;
    if (!r.rest.empty()) {
        // The copy is needed because `Store` may assign to `r.rest` while still reading its
        // argument. This call stores leftovers and does not look at the request now in the area.
        const std::vector<std::int32_t> rest = r.rest;
        Store(rest, r.restBoundary);
        return;
    }
    const std::int32_t n = std::clamp<std::int32_t>(a.count, 1, static_cast<std::int32_t>(a.words.size()));
    const std::span<const std::int32_t> whole(a.words.data(), static_cast<std::size_t>(n));
    const std::int32_t word = a.Word(1);
    const std::int32_t cls = word & 15, function = (word >> 4) & 15;
    switch (cls) {
        case 1:
            Store(whole, true);
            break;
        case 2:
        case 3:
        case 4:
        case 7:
        case 12:
            Store(whole, false);
            break;
        case 8:
            if (function != 10) Store(whole, false);
            break;
        case 11:
            if (function == 0 || function == 2 || function == 3) Store(whole, false);
            break;
        case 10:
            Boundary();
            break;
        case 5: {
            // A word with bits above the low eight already set is kept whole, since the omission
            // flags added below would mix with them.
            if (static_cast<std::uint32_t>(word) >> 8 != 0 || function >= 12) {
                Store(whole, false);
                break;
            }
            std::array<std::int32_t, 4> shortened{};
            std::size_t k = 1;
            std::int32_t first = word;
            float* last[3] = {&r.lastX, &r.lastY, &r.lastZ};
            // With x and y unchanged and a new z, the first word gains 0x100 and 0x200, and two
            // words are stored instead of four: the flagged word and z.
            for (int i = 0; i < 3; ++i) {
                const float v = a.RealWord(2 + i);
                if (v == *last[i]) {
                    first |= 0x100 << i;
                } else {
                    shortened[k++] = a.Word(2 + i);
                    *last[i] = v;
                }
            }
            shortened[0] = first;
            Store(std::span<const std::int32_t>(shortened.data(), k), false);
            break;
        }
        default:
            break;
    }
}

void SetUp(kernel::RequestArea& a) {
    Recorder& r = State();
    switch (InquiryCode(a.command, 128)) {
        case 0x40:
            a.Exchange(4) = 1;
            a.Exchange(5) = 0;
            a.Exchange(6) = 1;
            r.active = 0;
            r.count = 0;
            r.rest.clear();
            break;
        case 0x41: {
            std::array<std::int32_t, 16> integers{};
            integers[7] = 1;
            integers[15] = 5;
            const float reals[6] = {1.0f, 1.0f, 10000.0f, 1.0f, 0.00001f, 1.0f};
            CopyDescription(a, integers, reals);
            break;
        }
        case 0x42:
            // Staged words belong to the old block, so they must go out before the target changes.
            // With base 1, room 100 and 40 words used, `limit` becomes 101 and `current` 41.
            // Leftover words are kept for the next request.
            Unstage();
            r.active = a.Exchange(4) & 7;
            r.block = a.Exchange(5);
            r.base = a.Exchange(6);
            r.limit = r.base + std::max(a.Exchange(2), 0);
            r.current = r.base + std::clamp(a.Exchange(3), 0, std::max(a.Exchange(2), 0));
            r.count = 0;
            break;
        case 0x45:
            // The length includes words that are still staged and not yet copied to the block.
            a.Exchange(1) = static_cast<std::int32_t>(r.current - r.base);
            break;
        default:
            break;
    }
}

}  // namespace

void RECDRV(std::int32_t& kind) {
    if (kind == kCallRequest)
        Record(kernel::Requests());
    else if (kind == kCallInquiry)
        SetUp(kernel::Requests());
}

}  // namespace kalbro::graphics::drivers
