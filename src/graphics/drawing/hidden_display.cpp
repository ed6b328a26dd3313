// The hidden display and picking: the depth-keyed store that the primitives fill while either is
// on, its radix sort, its play-back in painter's order, its recording as a pick picture, and the
// pick request.
#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <string>

#include "graphics/drawing/depth_store.h"
#include "graphics/drawing/drawing.h"
#include "graphics/drawing/drawing_state.h"
#include "graphics/kernel/routines.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::graphics::drawing {

namespace {

namespace k = graphics::kernel;

constexpr std::int32_t kShades = 125;
constexpr std::int32_t kPickBufferWords = 200000;
constexpr std::int32_t kLineKind = 2;
// The edge word of a polygon record: width (tenths of the normal width) * kWidthBase + line code.
constexpr std::int32_t kWidthBase = 1000;
constexpr std::int32_t kPolygonKind = 1;
// How near a picked point a line must pass to be hit, in normalised device coordinates.
constexpr float kPickReach = 0.004F;

HiddenPick& Hidden() { return Module().hiddenPick; }

void Message(std::string_view first, std::string_view second, int level) {
    support::MSGPUT(first);
    support::MSGPUT(second);
    support::MSGUSE(level);
}

// The frame window of the selected display.
void ReadFrame() {
    const Display* d = SelectedDisplay();
    if (d != nullptr) Hidden().frame = d->frame;
}

bool AddRecord(std::int32_t key, std::span<const float> words) {
    DepthStore& s = Hidden().store;
    try {
        s.keys.push_back(key);
        s.addresses.push_back(static_cast<std::int32_t>(s.words.size()));
        s.words.insert(s.words.end(), words.begin(), words.end());
    } catch (const std::bad_alloc&) {
        s.keys.resize(static_cast<std::size_t>(s.count));
        s.addresses.resize(static_cast<std::size_t>(s.count));
        return false;
    }
    ++s.count;
    return true;
}

// Whether an identity can be a pick name of the kernel (1..4095); others are drawn unnamed.
bool PickName(float identity) { return identity >= 1.0F && identity <= 4095.0F; }

// Draws record `r` of the store; `named` wraps it in a pick name of its identity.
void PlayRecord(std::int32_t r, bool named) {
    const DepthStore& s = Hidden().store;
    const auto at = static_cast<std::size_t>(s.addresses[static_cast<std::size_t>(r)]);
    const float* w = s.words.data() + at;
    const auto head = static_cast<std::int32_t>(w[0]);
    named = named && PickName(head % 100 == kLineKind ? w[8] : w[3 + 4 * (head / 100)]);
    if (head % 100 == kLineKind) {
        if (named) k::BGNNAM(static_cast<std::int32_t>(w[8]));
        const auto width = static_cast<std::int32_t>(w[7]);
        k::COTIND(head / 10000);
        WidthFor(width);
        k::LINE3(w[1], w[2], w[3], 0);
        k::LINE3(w[4], w[5], w[6], std::max(1, (head / 100) % 100));
        WidthAfter(width);
    } else {
        const std::int32_t n = head / 100;
        const auto packed = static_cast<std::int32_t>(w[1]);
        const auto edgeCode = static_cast<std::int32_t>(w[2]) % kWidthBase;
        const auto width = static_cast<std::int32_t>(w[2]) / kWidthBase;
        static std::vector<std::int32_t> colours;
        static std::vector<float> x, y, z;
        const auto size = static_cast<std::size_t>(n);
        colours.resize(size);
        x.resize(size);
        y.resize(size);
        z.resize(size);
        for (std::int32_t i = 0; i < n; ++i) {
            const auto u = static_cast<std::size_t>(i);
            colours[u] = static_cast<std::int32_t>(w[3 + i]);
            x[u] = w[3 + n + 3 * i];
            y[u] = w[4 + n + 3 * i];
            z[u] = w[5 + n + 3 * i];
        }
        if (named) k::BGNNAM(static_cast<std::int32_t>(w[3 + 4 * n]));
        DrawPolygonNow(n, x, y, z, packed / kEdgeFlagBase - 1, packed % kEdgeFlagBase, edgeCode, width, colours);
    }
    if (named) k::ENDNAM();
}

// The warning that picking needs a drawing without the hidden display: once in a program run.
void PickRefused() {
    HiddenPick& h = Hidden();
    if (h.pickRefusalGiven) return;
    h.pickRefusalGiven = true;
    Message("Interactive picking in the graphics display", "cannot be used when hidden display is enabled.", 2);
}

// True when a pick of a drawn object cannot be answered because the picture was drawn with the
// hidden display (the warning is then given, once).
bool HiddenPicture() {
    const HiddenPick& h = Hidden();
    if (h.pickPicture || (h.hidden != 1 && !h.lastHidden)) return false;
    PickRefused();
    return true;
}

// The outline of record `r` of the store on the device, for the picks of the picture.
PickArea AreaOf(std::int32_t r) {
    const DepthStore& s = Hidden().store;
    const auto at = static_cast<std::size_t>(s.addresses[static_cast<std::size_t>(r)]);
    const float* w = s.words.data() + at;
    const auto head = static_cast<std::int32_t>(w[0]);
    PickArea area;
    area.line = head % 100 == kLineKind;
    const std::int32_t n = area.line ? 2 : head / 100;
    const float* xyz = area.line ? w + 1 : w + 3 + n;
    area.identity = static_cast<std::int32_t>(area.line ? w[8] : w[3 + 4 * n]);
    for (std::int32_t i = 0; i < n; ++i) {
        float wx = 0, wy = 0, wz = 0, nx = 0, ny = 0, nz = 0;
        k::USRWIN(xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2], wx, wy, wz);
        k::WINNDC(wx, wy, wz, nx, ny, nz);
        area.x.push_back(nx);
        area.y.push_back(ny);
    }
    return area;
}

// Whether the point lies inside the polygon (even-odd rule), or for a line within `reach` of it.
bool Covers(const PickArea& a, float x, float y, float reach) {
    const std::size_t n = a.x.size();
    if (a.line) {
        if (n < 2) return false;
        const double dx = a.x[1] - a.x[0], dy = a.y[1] - a.y[0];
        const double length = dx * dx + dy * dy;
        const double t = length > 0.0 ? std::clamp(((x - a.x[0]) * dx + (y - a.y[0]) * dy) / length, 0.0, 1.0) : 0.0;
        const double ex = a.x[0] + t * dx - x, ey = a.y[0] + t * dy - y;
        return ex * ex + ey * ey <= static_cast<double>(reach) * reach;
    }
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        if ((a.y[i] > y) != (a.y[j] > y) && x < (a.x[j] - a.x[i]) * (y - a.y[i]) / (a.y[j] - a.y[i]) + a.x[i])
            inside = !inside;
    }
    return inside;
}

// The identity of the object of the pick picture at the point (x, y) of the device, in
// normalised device coordinates: the one drawn last (the nearest to the viewer) that covers it;
// 0 when none does.
std::int32_t HitAt(float x, float y) {
    const std::vector<PickArea>& areas = Hidden().pickAreas;
    for (auto a = areas.rbegin(); a != areas.rend(); ++a)
        if (a->identity != 0 && Covers(*a, x, y, kPickReach)) return a->identity;
    return 0;
}

}  // namespace

bool StoreActive() {
    const HiddenPick& h = Hidden();
    return h.hidden != 0 || h.pick != 0;
}

std::int32_t DepthKey(float x, float y, float z) {
    const HiddenPick& h = Hidden();
    if (h.pick == -1) return 0;
    if (h.hidden == -1) return kDepthRange;
    float wx = 0, wy = 0, wz = 0;
    k::USRWIN(x, y, z, wx, wy, wz);
    const float low = std::min(h.frame[4], h.frame[5]);
    const float range = std::fabs(h.frame[5] - h.frame[4]);
    if (!(range > 0.0F)) return 0;
    const double key = std::round((static_cast<double>(wz) - low) * kDepthRange / range);
    return static_cast<std::int32_t>(std::clamp(key, 0.0, static_cast<double>(kDepthRange)));
}

bool StoreLine(std::int32_t identity, std::int32_t colour, std::int32_t lineCode, std::int32_t widthTenths,
               std::span<const float, 2> x, std::span<const float, 2> y, std::span<const float, 2> z) {
    const std::int32_t code = std::clamp(lineCode, 1, 99);
    const std::array<float, 9> words{static_cast<float>(std::max(colour, 0) * 10000 + code * 100 + kLineKind),
                                     x[0],
                                     y[0],
                                     z[0],
                                     x[1],
                                     y[1],
                                     z[1],
                                     static_cast<float>(std::clamp(widthTenths, 0, 255)),
                                     static_cast<float>(identity)};
    const std::size_t n = Hidden().pick != 0 ? 9 : 8;
    return AddRecord(DepthKey(0.5F * (x[0] + x[1]), 0.5F * (y[0] + y[1]), 0.5F * (z[0] + z[1])),
                     std::span<const float>(words).first(n));
}

bool StorePolygon(std::int32_t identity, std::int32_t surface, std::int32_t edgeFlags, std::int32_t edgeLineCode,
                  std::int32_t widthTenths, std::span<const std::int32_t> edgeColours, std::span<const float> x,
                  std::span<const float> y, std::span<const float> z) {
    const auto n = static_cast<std::int32_t>(x.size());
    static std::vector<float> words;
    words.assign(static_cast<std::size_t>(4 + 4 * n), 0.0F);
    words[0] = static_cast<float>(n * 100 + kPolygonKind);
    words[1] = static_cast<float>((std::max(surface, -1) + 1) * kEdgeFlagBase + (edgeFlags % kEdgeFlagBase));
    words[2] = static_cast<float>(std::clamp(widthTenths, 0, 255) * kWidthBase + std::clamp(edgeLineCode, 0, 255));
    float mx = 0, my = 0, mz = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        const auto u = static_cast<std::size_t>(i);
        words[static_cast<std::size_t>(3 + i)] = static_cast<float>(edgeColours[u]);
        words[static_cast<std::size_t>(3 + n + 3 * i)] = x[u];
        words[static_cast<std::size_t>(4 + n + 3 * i)] = y[u];
        words[static_cast<std::size_t>(5 + n + 3 * i)] = z[u];
        mx += x[u];
        my += y[u];
        mz += z[u];
    }
    words[static_cast<std::size_t>(3 + 4 * n)] = static_cast<float>(identity);
    const auto size = static_cast<std::size_t>(3 + 4 * n + (Hidden().pick != 0 ? 1 : 0));
    const float f = 1.0F / static_cast<float>(n);
    return AddRecord(DepthKey(mx * f, my * f, mz * f), std::span<const float>(words).first(size));
}

void FreeStore() {
    DepthStore& s = Hidden().store;
    s = DepthStore{};
}

std::vector<std::int32_t> SortedOrder(std::span<const std::int32_t> keys) {
    const std::size_t n = keys.size();
    // The work array holds the order being built and the order of the pass before.
    std::vector<std::int32_t> work(2 * n);
    std::int32_t* from = work.data();
    std::int32_t* to = work.data() + n;
    for (std::size_t i = 0; i < n; ++i) from[i] = static_cast<std::int32_t>(i);
    std::int32_t largest = 0;
    for (const std::int32_t key : keys) largest = std::max(largest, key);
    for (std::int32_t shift = 0; shift < 32 && (largest >> shift) != 0; shift += 4) {
        std::array<std::size_t, 17> counters{};
        for (std::size_t i = 0; i < n; ++i) ++counters[static_cast<std::size_t>(((keys[i] >> shift) & 15) + 1)];
        for (std::size_t d = 1; d < counters.size(); ++d) counters[d] += counters[d - 1];
        for (std::size_t i = 0; i < n; ++i) {
            const std::int32_t r = from[i];
            to[counters[static_cast<std::size_t>((keys[static_cast<std::size_t>(r)] >> shift) & 15)]++] = r;
        }
        std::swap(from, to);
    }
    return std::vector<std::int32_t>(from, from + n);
}

void DWSHID(std::string_view option, float light, std::int32_t& status) {
    HiddenPick& h = Hidden();
    if (h.pick == 1) {
        status = 1;
        Message("Hidden display cannot be used when interactive", "picking in the graphics display is enabled.", 2);
        return;
    }
    status = 0;
    if (support::TrimBlankRight(option) == "ON") {
        if (h.reserve1.empty() || h.reserve2.empty()) {
            try {
                h.reserve1.assign(kReserveWords, 0.0F);
                h.reserve2.assign(kReserveWords, 0.0F);
            } catch (const std::bad_alloc&) {
                h.reserve1 = {};
                h.reserve2 = {};
                Message("Cannot allocate enough memory.", "Hidden display disabled.", 2);
                status = -1;
                return;
            }
        }
        h.lightRoot = std::sqrt(std::max(light, 1.0e-20F));
        ReadFrame();
        h.hidden = 1;
        DWSCTB("Mono-Grey", kShades, {}, {});
        DWWCTB();
        return;
    }
    if (h.hidden == 1) {
        DWSCTB("Default", 0, {}, {});
        DWWCTB();
        h.hidden = -1;
    } else {
        h.hidden = 0;
    }
}

void DWBHID() {
    HiddenPick& h = Hidden();
    if (h.hidden == 0) return;
    const std::int32_t count = h.store.count;
    support::MSGPUT("Hidden display created using $$$$$$ polygons");
    support::MSGIIN(count);
    support::MSGUSE(0);
    if (count > 0) {
        const std::vector<std::int32_t> order = SortedOrder(h.store.keys);
        for (const std::int32_t r : order) PlayRecord(r, false);
    }
    k::UPDAT(0);
    FreeStore();
    // The stored model is drawn and the hidden display ends with it, as switching it off ends it:
    // what the display draws after it (the legend box, the head band's rule) and the next display
    // are drawn at once, in the default colours.
    if (h.hidden == 1) {
        DWSCTB("Default", 0, {}, {});
        DWWCTB();
    }
    h.hidden = 0;
    h.lastHidden = true;
    // The labels come over the whole model, in their colours of the default table, which stand out
    // from the grey shades.
    DrawKeptLabels();
}

void DWSPCK(std::string_view option, std::int32_t& status) {
    HiddenPick& h = Hidden();
    status = 0;
    if (h.hidden == 1) {
        status = 1;
        PickRefused();
        return;
    }
    if (support::TrimBlankRight(option) == "ON") {
        ReadFrame();
        h.pick = 1;
        return;
    }
    h.pick = h.store.count > 0 ? -1 : 0;
}

void DWBPCK() {
    HiddenPick& h = Hidden();
    if (h.pick == 0) return;
    const std::vector<std::int32_t> order = SortedOrder(h.store.keys);
    if (h.pickPicture) {
        k::RLSBUF(h.pickBuffer);
        h.pickPicture = false;
    }
    try {
        h.pickBuffer.assign(kPickBufferWords, 0);
    } catch (const std::bad_alloc&) {
        Message("Cannot allocate enough memory.", "Pick in graphics window disabled.", 2);
        FreeStore();
        h.pick = 0;
        return;
    }
    k::ENDPIC();
    k::NITBUF(h.pickBuffer, kPickBufferWords);
    k::RETAIN(1);
    k::BGNPIC(2);
    for (const std::int32_t r : order) PlayRecord(r, true);
    k::ENDPIC();
    h.pickAreas.clear();
    for (const std::int32_t r : order) h.pickAreas.push_back(AreaOf(r));
    k::LPSPIC(2, 1);
    // Only the pick picture is kept. The display goes on in a picture that is not: a kept picture 1
    // would be deleted, and so erased from the screen, when the next picture 1 begins (the head
    // band at the end of the drawing), taking the legend and the axis cross with it.
    k::RETAIN(0);
    k::BGNPIC(1);
    h.pickPicture = true;
    h.lastHidden = false;
    FreeStore();
    // The labels over the model, outside the pick picture.
    DrawKeptLabels();
    // The pick picture is made: what is drawn after it (the legend box, the head band's rule) is
    // drawn at once, and the hidden display may be used again.
    h.pick = 0;
}

void DWGPCK(std::string_view objectType, std::int32_t& identity, float& x, float& y, std::int32_t& status) {
    identity = 0;
    const std::string_view type = support::TrimBlank(objectType);
    if (type.empty()) {
        support::MSGPUT("OBJECT type not specified.");
        support::MSGUSE(2);
        status = -2;
        return;
    }
    const int kind = support::TXABBR(type, {"NONE", "NODE", "ELEMENT"}, 3);
    if (kind <= 0) {
        support::MSGPUT("Error in DWGPCK : ");
        support::MSGPUT("Pick of");
        support::MSGADD(1, type);
        support::MSGADD(1, "not implemented.");
        support::MSGUSE(2);
        status = -2;
        return;
    }
    float px = 0, py = 0;
    k::REQLOC(201, px, py);
    if (!k::LocatorAnswered()) {
        status = -1;
        return;
    }
    x = px;
    y = py;
    status = 0;
    if (kind == 1) return;
    const std::int32_t hit = !HiddenPicture() && Hidden().pickPicture ? HitAt(px, py) : 0;
    if (hit == 0) {
        status = 1;
        return;
    }
    identity = hit;
    float wx = 0, wy = 0, wz = 0, ux = 0, uy = 0, uz = 0;
    k::NDCWIN(px, py, 0.5F, wx, wy, wz);
    k::WINUSR(1, wx, wy, wz, ux, uy, uz);
    const float arm = 0.01F * std::fabs(Module().currentWindow[1] - Module().currentWindow[0]);
    // The cross is kept in a picture of its own, so that the next pick's cross takes its place.
    k::ENDPIC();
    k::RETAIN(1);
    k::BGNPIC(3);
    k::LINE3(ux - arm, uy, uz, 0);
    k::LINE3(ux + arm, uy, uz, 1);
    k::LINE3(ux, uy - arm, uz, 0);
    k::LINE3(ux, uy + arm, uz, 1);
    k::ENDPIC();
    k::RETAIN(0);
    k::BGNPIC(1);
}

}  // namespace kalbro::graphics::drawing

namespace kalbro::graphics::drawing {

bool HiddenDisplayOn() { return Hidden().hidden == 1; }

void DWPKAT(float x, float y, std::int32_t flag, std::int32_t& count, std::int32_t& identity) {
    (void)flag;
    count = 0;
    identity = 0;
    // Only a drawing recorded for picking can answer.
    if (HiddenPicture() || !Hidden().pickPicture) return;
    identity = HitAt(x, y);
    count = identity != 0 ? 1 : 0;
}

}  // namespace kalbro::graphics::drawing
