// The picture-code store: writes the requests of an open segment into its record as picture
// code, and carries out the requests that act on kept segments (origin, deletion, visibility,
// priority, update mode, the redraw of a device window).
#include <cmath>

#include "graphics/kernel/error_report.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/picture_buffer.h"
#include "graphics/kernel/request_dispatch.h"
#include "graphics/kernel/segment_store.h"

namespace kalbro::graphics::kernel {

namespace {

// Device entries count from 1 and the deferral array from 0; with no current entry (0) the first
// slot is used.
std::int32_t EntryIndex() { return std::max(Devices().currentEntry, 1) - 1; }

std::int32_t& Deferral() { return Store().deferral[static_cast<std::size_t>(EntryIndex())]; }

// Maps the window centre to the viewport centre in stored units, with half a unit added so that
// the later floor rounds to nearest. A window of size 100 centred on 50 and a viewport of size 1
// centred on 0.5 give scale 81.92 and offset 0.5, so x = 100 is stored as 8192.
void StoreTransformation() {
    const TransformState& t = Transform();
    StoreState& s = Store();
    s.sx = kUnits * t.viewportSize[0] / t.windowSize[0];
    s.sy = kUnits * t.viewportSize[1] / t.windowSize[1];
    s.ox = kUnits * t.viewportCentre[0] + 0.5f - t.windowCentre[0] * s.sx;
    s.oy = kUnits * t.viewportCentre[1] + 0.5f - t.windowCentre[1] * s.sy;
}

// In mode 0 nothing is kept and no status is set. A full record sets status 1 for the caller, and
// the half-words that fitted stay in it.
void Append(std::span<const std::int32_t> values) {
    StoreState& s = Store();
    if (s.mode == 0) return;
    if (!s.record.Append(values)) Requests().status = 1;
}

// The count is clamped to the request area, so a count of 0 still stores the request word itself.
void AppendRequest() {
    const RequestArea& a = Requests();
    const std::int32_t n = std::clamp(a.count, 1, static_cast<std::int32_t>(a.words.size()));
    Append(std::span<const std::int32_t>(a.words.data(), static_cast<std::size_t>(n)));
}

// The six header words of the target record, as a view into the caller's array: a write through it
// changes the record at once. It is empty when no target is set or the header would not fit, so
// callers test it before indexing.
std::span<std::int32_t> TargetHeader() {
    const StoreState& s = Store();
    if (s.targetBuffer == 0) return {};
    std::span<std::int32_t> words = BufferOf(s.targetBuffer);
    if (s.targetPosition < 1 || s.targetPosition + kHeaderWords - 1 > static_cast<std::int32_t>(words.size()))
        return {};
    return words.subspan(static_cast<std::size_t>(s.targetPosition - 1), kHeaderWords);
}

bool EraseCapable() { return (CurrentRecord().second & 32) != 0; }

void Regenerate() {
    StoreState& s = Store();
    const std::int32_t current = CurrentRecord().window;
    SendWord(13);
    // Noted before the walk so that the comparison after it shows whether another device window
    // was left selected; only then is the old one selected again.
    s.lastSelected = current;
    if (s.storingId != 0) SendWord(301);
    GPCWLK(Devices().currentEntry, -1);
    if (s.storingId != 0) SendWord(45);
    if (s.lastSelected != current) SendWord(RequestWord(2, 3, current));
}

void BeginSegment(std::int32_t id) {
    StoreState& s = Store();
    StoreTransformation();
    if (Deferral() == -1) Deferral() = 0;
    // The minus sign marks the segment as untouched since it was opened; EndSegment draws only
    // while the value is still negative.
    s.pendingDraw = -s.mode;
    s.storingId = id;
    s.record.highHalf = false;
    if (s.mode == 0) return;
    const std::int32_t header[4] = {CurrentRecord().window, 0, 0, 0};
    std::span<std::int32_t> words = BufferOf(s.record.buffer);
    // Fills header words 3 to 6, following the two that already exist. With start 9 and last 10
    // they go to 11 to 14, and the code begins at 15, where CodeReader looks for it.
    for (int i = 0; i < 4; ++i) {
        const std::int32_t at = s.record.last + 1 + i;
        if (at >= 1 && at <= static_cast<std::int32_t>(words.size()) && at <= s.record.limit)
            words[static_cast<std::size_t>(at - 1)] = header[i];
    }
    s.record.last += 4;
}

// Turns the last written position into the record length (start 9, last 16 gives 8), which command
// 69 hands back. The closed record becomes the target, and the drawing call comes before storingId
// is cleared because it needs the identifier.
void EndSegment() {
    StoreState& s = Store();
    if (s.mode == 0) {
        s.lastLength = 0;
        return;
    }
    s.lastLength = s.record.last - s.start + 1;
    // Still minus the storing mode: neither drawn nor erased while it was open.
    if (s.pendingDraw < 0) {
        s.targetBuffer = s.record.buffer;
        s.targetPosition = s.start;
        if (!Segments().storeAndSend) GPCDRW(s.storingId, 1);
    }
    s.storingId = 0;
    s.pendingDraw = 0;
    s.start = 0;
    s.mode = 0;
}

// A visible segment is taken off at its old origin, then moved, then drawn at the new one; GPCDRW
// with 0 must therefore run before the origin words change. With storeAndSend set, only the record
// is altered.
void MoveOrigin() {
    RequestArea& a = Requests();
    std::span<std::int32_t> h = TargetHeader();
    if (h.empty() || h[0] < 4) return;
    const std::int32_t x0 = static_cast<std::int32_t>(std::trunc(kUnits * a.RealWord(3) + 0.5f));
    const std::int32_t y0 = static_cast<std::int32_t>(std::trunc(kUnits * a.RealWord(4) + 0.5f));
    const std::uint32_t header = static_cast<std::uint32_t>(h[1]);
    const bool visible = (header & kVisibleBit) != 0 && !Segments().storeAndSend;
    const std::int32_t id = static_cast<std::int32_t>(header & 0x0FFFFFFFu);
    if (visible) {
        // Without the erase capability the record reads as invisible during the first call; the
        // saved header word brings back both bits before the second.
        if (!EraseCapable()) h[1] = static_cast<std::int32_t>(header & ~(kVisibleBit | kDetectableBit));
        GPCDRW(id, 0);
    }
    h = TargetHeader();
    h[4] = x0;
    h[5] = y0;
    if (visible) {
        if (!EraseCapable()) h[1] = static_cast<std::int32_t>(header);
        GPCDRW(id, 1);
    }
}

// Redraws one device window: it is selected if it isn't current, only its number is passed to the
// walk, and the former window is selected again at the end. The number goes into the parameter
// field, from bit 8 up, so window 3 adds 768.
void RedrawWindow(std::int32_t w) {
    StoreState& s = Store();
    const std::int32_t current = CurrentRecord().window;
    SendWord(RequestWord(2, 2, 0) + 256 * w);
    if (w != current) SendWord(RequestWord(2, 3, w));
    if (s.storingId != 0) SendWord(301);
    GPCWLK(Devices().currentEntry, w);
    if (s.storingId != 0) SendWord(45);
    if (w != current) SendWord(RequestWord(2, 3, current));
}

void Command() {
    RequestArea& a = Requests();
    StoreState& s = Store();
    // Codes that differ by 128 are the same command here: 66 and 194 both open a record.
    switch ((a.command % 256) % 128) {
        case 66: {
            s.record.buffer = a.Exchange(5);
            s.start = a.Exchange(6);
            // The limit is the last usable position, not one past it: start 9 with 40 words gives
            // 48.
            s.record.limit = s.start + a.Exchange(2) - 1;
            // The record's first two words are written when the record is created.
            s.record.last = s.start + std::max(a.Exchange(3), 2) - 1;
            s.mode = a.Exchange(4) % 8;
            if (s.mode != 0) s.resume = false;
            break;
        }
        case 68:
            s.targetBuffer = a.Exchange(2);
            s.targetPosition = a.Exchange(3);
            s.resume = false;
            break;
        case 69:
            // The answer goes back through the exchange area; it is 0 when the last segment was
            // closed in mode 0.
            a.Exchange(1) = s.lastLength;
            break;
        default:
            break;
    }
}

}  // namespace

// One state for the whole store, built on the first call; the record set up by a command is the
// one later requests write to.
StoreState& Store() {
    static StoreState state;
    return state;
}

void GPCPUT() {
    RequestArea& a = Requests();
    StoreState& s = Store();
    const std::int32_t w = a.Word(1);
    // Class is bits 0 to 3, function bits 4 to 7, parameter the rest: 901 is class 5, function 8,
    // parameter 3.
    const std::int32_t cls = w & 15, function = (w >> 4) & 15, parameter = w >> 8;
    // Shifted unsigned, so it has 28 bits like the identifier in a record header. Word 122 opens
    // segment 7 (122 = 7 * 16 + 10); word 10 gives 0 and closes.
    const std::int32_t value = static_cast<std::int32_t>(static_cast<std::uint32_t>(w) >> 4);
    switch (cls) {
        case 3:
            Append(std::span<const std::int32_t>(&a.words[0], 1));
            break;
        case 4:
            if (function == 4 || function == 7) {
                const std::int32_t v[3] = {w, static_cast<std::int32_t>(std::trunc(kUnits * a.RealWord(2))),
                                           static_cast<std::int32_t>(std::trunc(kUnits * a.RealWord(3)))};
                Append(v);
            } else if (function == 6) {
                const std::int32_t v[2] = {w, static_cast<std::int32_t>(std::trunc(kUnits * a.RealWord(2)))};
                Append(v);
            } else if (function == 10 || function == 11) {
                // Nothing is stored: the new mapping holds for points that follow, while those
                // already in the record keep their old coordinates.
                StoreTransformation();
            }
            break;
        case 5:
            if (function <= 9) {
                // Truncation rounds the points of the square (the offsets carry the half unit);
                // points left of or below it are rounded down as well.
                const auto x = static_cast<std::int32_t>(std::floor(a.RealWord(2) * s.sx + s.ox));
                const auto y = static_cast<std::int32_t>(std::floor(a.RealWord(3) * s.sy + s.oy));
                Append(StoredPoint(w, x, y));
            }
            break;
        case 7:
            if (function == 1) AppendRequest();
            break;
        case 8:
            if (function != 10) {
                Append(std::span<const std::int32_t>(&a.words[0], 1));
            } else {
                // The old mode is tested before it is overwritten: going from 2 to 0 regenerates,
                // going from 1 to 0 doesn't.
                if (parameter == 0 && Deferral() > 1 && !Segments().storeAndSend) Regenerate();
                Deferral() = parameter;
            }
            break;
        case 11:
            if (function != 1) AppendRequest();
            break;
        case 12:
            if (function <= 3) AppendRequest();
            break;
        case 10:
            if (value != 0)
                BeginSegment(value);
            else
                EndSegment();
            break;
        case 2:
            if (function == 5) RedrawWindow(parameter);
            break;
        case 6:
            if (function <= 1) MoveOrigin();
            break;
        case 9: {
            std::span<std::int32_t> h = TargetHeader();
            if (h.empty()) break;
            const std::uint32_t header = static_cast<std::uint32_t>(h[1]);
            // An invisible segment is left alone, so it isn't taken off the picture twice.
            if ((header & kVisibleBit) == 0) break;
            h[1] = static_cast<std::int32_t>(header & ~(kVisibleBit | kDetectableBit));
            if (!Segments().storeAndSend) GPCDRW(static_cast<std::int32_t>(header & 0x0FFFFFFFu), 0);
            break;
        }
        case 14: {
            const std::int32_t data = a.Word(2);
            std::span<std::int32_t> h = TargetHeader();
            // Bit 0 of the data asks for action now and bit 8 picks the kind: 257 calls GPCDRW
            // with 1, 1 calls it with 0, and 256 does nothing. The header bits aren't changed
            // here.
            if ((data & 1) != 0 && !Segments().storeAndSend && !h.empty())
                GPCDRW(static_cast<std::int32_t>(static_cast<std::uint32_t>(h[1]) & 0x0FFFFFFFu), (data >> 8) & 1);
            break;
        }
        case 15: {
            std::span<std::int32_t> h = TargetHeader();
            // Only the priority word changes; no redraw is started from here.
            if (!h.empty()) h[3] = a.Word(2);
            break;
        }
        default:
            break;
    }
}

// Command 66 has to come before the request that opens a segment, since BeginSegment takes its
// buffer, start and mode from it. Other function codes are ignored.
void GPCSTO(std::int32_t& functionCode) {
    switch (functionCode) {
        case 2:
            GPCPUT();
            break;
        case 4:
            Command();
            break;
        case 5:
            HitSearch();
            break;
        default:
            break;
    }
}

}  // namespace kalbro::graphics::kernel
