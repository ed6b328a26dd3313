// The playback of kept segments: the walk over a device's segments in the order of their
// priorities, the replay of one record's picture code to the driver, and the drawing and erasing
// of one kept segment.
#include <algorithm>
#include <cmath>
#include <vector>

#include "graphics/kernel/error_report.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/picture_buffer.h"
#include "graphics/kernel/request_dispatch.h"
#include "graphics/kernel/segment_store.h"
#include "graphics/kernel/workers.h"

namespace kalbro::graphics::kernel {

namespace {

// Bounds the walk along the buffer chain, so that a chain linked back on itself still ends.
constexpr std::int32_t kMostBuffers = 10;

// One segment found by the walk: where its record starts, its sort key and the window it belongs
// to. The key is the priority itself for drawing and its mirror image for a hit search.
struct Candidate {
    std::int32_t buffer, position, priority, window;
};

// The replay's conversion of stored coordinates back to the window.
struct ReadBack {
    // Filled by position in GPCPLA, so the field order matters: window size and centre for x and
    // y, the same for the viewport, then the record's origin.
    float wxs, wxc, wys, wyc, vxs, vxc, vys, vyc;
    std::int32_t x0, y0;
    // Adds the record's origin, then maps viewport to window. With a viewport centre of 0.5 and
    // size 0.5, and a window centre of 50 and size 100, a stored place of 0.75 gives 50 + 0.25 *
    // 100 / 0.5 = 100.
    float X(std::int32_t x) const { return wxc + (static_cast<float>(x + x0) / kUnits - vxc) * wxs / vxs; }
    float Y(std::int32_t y) const { return wyc + (static_cast<float>(y + y0) / kUnits - vyc) * wys / vys; }
};

void Undecodable(std::int32_t status) { GERROR(233, status); }

}  // namespace

// Goes straight to the driver, past GEMIT, so replayed code is not stored a second time. It
// overwrites the shared request area, and words beyond the area's size are dropped.
void SendToDevice(std::span<const std::int32_t> words) {
    RequestArea& a = Requests();
    const std::size_t n = std::min(words.size(), a.words.size());
    std::copy_n(words.begin(), n, a.words.begin());
    a.count = static_cast<std::int32_t>(n);
    a.status = 0;
    std::int32_t f = 2;
    GDRIVR(f);
}

void SendWord(std::int32_t word) { SendToDevice(std::span<const std::int32_t>(&word, 1)); }

// Gathers the visible segments of one device entry from the buffer chain, sorts them, and calls
// the action on each until one returns a negative value. A window of -1 takes the segments of
// every window.
void PriorityWalk(std::int32_t entry, WalkKind kind, std::int32_t window, const SegmentAction& action) {
    SegmentState& seg = Segments();
    StoreState& s = Store();
    if (seg.chainHead == 0 || entry < 1 || entry > 4) return;
    // The top bits of a key hold the device entry less one, the low 28 bits the segment id. Entry
    // 2 thus covers 268435456 to 536870911.
    const std::int32_t low = (entry - 1) << 28, high = (entry << 28) - 1;
    std::vector<Candidate> list;
    std::int32_t buffers = 0;
    for (std::int32_t h = seg.chainHead; h != 0 && buffers < kMostBuffers; h = NextBuffer(h), ++buffers) {
        const std::span<std::int32_t> words = BufferOf(h);
        const auto size = static_cast<std::int32_t>(words.size());
        for (const auto& [key, position] : BufferRecords(h)) {
            if (key < low || key > high) continue;
            // Positions count from 1, so words[position] below is the record's second word, not
            // its first. A record whose header would run past the buffer ends the whole walk
            // before anything is drawn.
            if (position < 1 || position + kHeaderWords - 1 > size) {
                GERROR(233, position);
                return;
            }
            const auto header = static_cast<std::uint32_t>(words[static_cast<std::size_t>(position)]);
            const std::int32_t segWindow = words[static_cast<std::size_t>(position + 1)];
            const std::int32_t priority = words[static_cast<std::size_t>(position + 2)];
            if ((header & kVisibleBit) == 0) continue;
            std::int32_t at = position;
            // The segment still being stored may also have an older record in the index under the
            // same id.
            const bool stored = s.storingId != 0 && static_cast<std::int32_t>(header & 0x0FFFFFFFu) == s.storingId;
            if (kind == WalkKind::kHit) {
                if ((header & kDetectableBit) == 0 || stored) continue;
            } else if (stored) {
                // The segment being stored takes part in a draw walk just when its pending draw is
                // 1, and then from the record being written, not from the indexed position.
                if (s.pendingDraw != 1) continue;
                at = s.start;
            }
            if (window != -1 && segWindow != window) continue;
            // Drawing goes from low to high priority, so later segments cover earlier ones; a hit
            // search goes the other way. Priorities 10 and 200 draw in that order, but become
            // 32757 and 32567 for a hit, which puts 200 first.
            const std::int32_t order = kind == WalkKind::kHit ? 32767 - priority : priority;
            list.push_back({stored ? s.record.buffer : h, at, order, segWindow});
        }
    }
    // The stable sort keeps segments of equal priority in the order in which the chain and the
    // index gave them.
    std::stable_sort(list.begin(), list.end(),
                     [](const Candidate& a, const Candidate& b) { return a.priority < b.priority; });
    std::size_t first = 0;
    // A resumed search begins with the candidate that stopped the last one. The list is built anew
    // each time, so the saved index fits as long as the segments have not changed in between.
    if (kind == WalkKind::kHit && s.resume && s.resumeEntry >= 0) first = static_cast<std::size_t>(s.resumeEntry);
    for (std::size_t i = first; i < list.size(); ++i) {
        const Candidate& c = list[i];
        // A walk over all windows selects a window when it differs from the last one selected. For
        // a single window the caller has to select it, as GPCDRW does.
        if (window == -1 && kind == WalkKind::kDraw && c.window != s.lastSelected) {
            SendWord(RequestWord(2, 3, c.window));
            s.lastSelected = c.window;
        }
        if (action(c.buffer, c.position) < 0) {
            s.resumeEntry = static_cast<std::int32_t>(i);
            return;
        }
    }
    s.resumeEntry = -1;
}

void GPCWLK(std::int32_t entry, std::int32_t window) {
    PriorityWalk(entry, WalkKind::kDraw, window, [](std::int32_t b, std::int32_t p) { return GPCPLA(b, p); });
}

// Replays one record: decodes its half words by class, widens them to full requests and sends each
// to the driver. It returns 1 even after a decoding error, so a faulty record does not stop the
// walk over the others.
std::int32_t GPCPLA(std::int32_t buffer, std::int32_t position) {
    const StoreState& s = Store();
    const TransformState& t = Transform();
    // For the record still being written, the reader is given the last position written so far as
    // its end.
    const bool open = s.storingId != 0 && buffer == s.record.buffer && position == s.start;
    CodeReader reader(buffer, position, open ? s.record.last : 0);
    if (!reader.Valid()) {
        Undecodable(-1);
        return 1;
    }
    // The viewport is sent when no picture is open; the window below is sent in either case.
    if (Segments().openId <= 0 && t.viewportAxes > 0) {
        const float v[6] = {t.viewportSize[0],   t.viewportCentre[0], t.viewportSize[1],
                            t.viewportCentre[1], t.viewportSize[2],   t.viewportCentre[2]};
        // The request word comes first, then the six floats as bit patterns: 4 + 16 * 9 + 256 * 6
        // = 1684.
        std::int32_t words[7] = {RequestWord(4, 9, 6)};
        for (int i = 0; i < 6; ++i) words[i + 1] = std::bit_cast<std::int32_t>(v[i]);
        SendToDevice(words);
    }
    if (t.windowDimension > 0) {
        const float w[6] = {t.windowSize[0],   t.windowCentre[0], t.windowSize[1],
                            t.windowCentre[1], t.windowSize[2],   t.windowCentre[2]};
        std::int32_t words[7] = {RequestWord(4, 11, 6)};
        for (int i = 0; i < 6; ++i) words[i + 1] = std::bit_cast<std::int32_t>(w[i]);
        SendToDevice(words);
    }
    SendWord(29);
    const ReadBack r{t.windowSize[0],     t.windowCentre[0], t.windowSize[1],     t.windowCentre[1], t.viewportSize[0],
                     t.viewportCentre[0], t.viewportSize[1], t.viewportCentre[1], reader.Header(5),  reader.Header(6)};
    bool pixels = false;
    std::int32_t px0 = 0, py0 = 0;
    std::vector<std::int32_t> request;
    std::int32_t half = 0;
    // Appends the next n half words to the request. If the code ends early it reports the error
    // and returns false, and the replay stops without sending the incomplete request.
    const auto more = [&](std::int32_t n) {
        for (std::int32_t i = 0; i < n; ++i) {
            std::int32_t v = 0;
            if (!reader.Next(v)) {
                Undecodable(1);
                return false;
            }
            request.push_back(v);
        }
        return true;
    };
    const auto real = [](float v) { return std::bit_cast<std::int32_t>(v); };
    while (reader.Next(half)) {
        // The same layout as RequestWord: class in bits 0 to 3, function in bits 4 to 7, parameter
        // or count from bit 8.
        const std::int32_t cls = half & 15, function = (half >> 4) & 15;
        request.assign(1, half);
        switch (cls) {
            // These words are passed over, so the names written by BGNNAM and ENDNAM with class 3
            // do not reach the driver in a replay.
            case 0:
            case 3:
                continue;
            case 4:
                if (function != 4 && function != 6 && function != 7) {
                    Undecodable(0);
                    return 1;
                }
                if (!more(function == 6 ? 1 : 2)) return 1;
                // The values are kept as scaled integers; the driver gets them as the bit patterns
                // of floats.
                for (std::size_t i = 1; i < request.size(); ++i)
                    request[i] = real(static_cast<float>(request[i]) / kUnits);
                break;
            case 5: {
                // The long form adds 1024 to the word and spends two half words on each
                // coordinate. For example 1077 is 1024 + 53, that is class 5 with function 3,
                // followed by four half words instead of two.
                const bool longForm = half > 1024;
                if ((longForm ? (half - 1024) >> 4 : function) > 9) {
                    Undecodable(0);
                    return 1;
                }
                if (!more(longForm ? 4 : 2)) return 1;
                const std::int32_t x = longForm ? LongCoordinate(request[1], request[2]) : request[1];
                const std::int32_t y = longForm ? LongCoordinate(request[3], request[4]) : request[2];
                // Rebuilds the request as the plain word with x, y and z in window coordinates.
                // Stored code has no z, so it is 0.
                request = {longForm ? half - 1024 : half, real(r.X(x)), real(r.Y(y)), real(0.0f)};
                break;
            }
            case 7:
                if (function != 1) {
                    Undecodable(0);
                    return 1;
                }
                // The count above bit 8 is packed two to a half word, rounded up: a count of 5
                // reads 3.
                if (!more(((half >> 8) + 1) / 2)) return 1;
                break;
            case 8:
            case 12:
                break;
            case 11: {
                if (!more(half >> 8)) return 1;
                if (function >= 4 && function <= 8 && request.size() >= 3) {
                    // The record's origin in pixels is worked out at the first request that needs
                    // it and reused for the rest of the replay.
                    if (!pixels) {
                        float width = 1.0f, height = 1.0f;
                        DevicePixelSize(width, height);
                        px0 = width > 0.0f ? static_cast<std::int32_t>(static_cast<float>(r.x0) / kUnits / width) : 0;
                        py0 = height > 0.0f ? static_cast<std::int32_t>(static_cast<float>(r.y0) / kUnits / height) : 0;
                        pixels = true;
                    }
                    request[1] += px0;
                    request[2] += py0;
                }
                break;
            }
            // The length of an unknown class is not known either, so there is no way to step over
            // it to the next request.
            default:
                Undecodable(0);
                return 1;
        }
        SendToDevice(request);
    }
    return 1;
}

// Mode 1 draws the target segment; other modes take it off the display, either by replaying it
// between words 317 and 61 or by a fresh drawing of its whole window.
void GPCDRW(std::int32_t id, std::int32_t mode) {
    StoreState& s = Store();
    if (s.targetBuffer == 0) return;
    // The caller may be in the middle of a request, and each word sent below overwrites the shared
    // area, so it is copied here and put back at the end.
    const RequestArea saved = Requests();
    std::int32_t& deferral = s.deferral[static_cast<std::size_t>(std::max(Devices().currentEntry, 1) - 1)];
    // Nothing is drawn while the entry's deferral is above the mode. Raising it to 3 makes later
    // calls with modes 0 to 2 return here too, until it is lowered elsewhere.
    if (deferral > mode) {
        deferral = 3;
        return;
    }
    // PriorityWalk reads this to decide whether the segment being stored belongs in a redraw, so
    // it must be set before GPCWLK runs.
    if (id == s.storingId) s.pendingDraw = mode;
    const std::int32_t open = Segments().openId;
    if (open > 0 && open != id) SendWord(301);
    const std::span<std::int32_t> words = BufferOf(s.targetBuffer);
    // Counted from 1, this is the record's third word, its window, the same word PriorityWalk
    // reads as words[position + 1].
    const std::int32_t at = s.targetPosition + 2;
    const std::int32_t w = at >= 1 && at <= static_cast<std::int32_t>(words.size())
                               ? words[static_cast<std::size_t>(at - 1)]
                               : CurrentRecord().window;
    const std::int32_t current = CurrentRecord().window;
    if (w != current) SendWord(RequestWord(2, 3, w));
    if (mode == 1) {
        GPCPLA(s.targetBuffer, s.targetPosition);
    } else if ((CurrentRecord().second & 32) != 0) {
        SendWord(317);
        GPCPLA(s.targetBuffer, s.targetPosition);
        SendWord(61);
    } else {
        SendWord(13 + 256 * w);
        if (s.storingId != 0) SendWord(301);
        GPCWLK(Devices().currentEntry, w);
        if (s.storingId != 0) SendWord(45);
    }
    // Returns the driver to the window that was selected before, since the device record itself
    // was not changed.
    if (w != current) SendWord(RequestWord(2, 3, current));
    if (open > 0 && open != id) SendWord(45);
    GDVCMD(0, 71);
    Requests() = saved;
}

}  // namespace kalbro::graphics::kernel
