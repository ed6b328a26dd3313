// Member segments, element axes and member names.
#include "frame/member_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <vector>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "environment/results_toolkit.h"
#include "numerics/matrix_library.h"
#include "support/messages/element_types.h"

namespace kalbro::frame {

using namespace kalbro::database;

namespace {

// Segment lengths of the member, the whole stored array.
std::vector<float> SegmentLengths(std::int32_t record) {
    std::vector<float> lengths;
    std::int32_t mem = 0;
    std::int32_t len = -1;
    if (!LookUpField("MEM.LEN", mem, len) || !DSRECQ(record, mem)) return lengths;
    try {
        // The first read offers room for 150 values. A stored count above that is taken as the
        // full size, so 200 stored lengths lead to a second read into a buffer of 200.
        lengths.assign(150, 0.0f);
        std::int32_t stored = 0;
        DSRAR1(JGET, mem, record, len, lengths, static_cast<std::int32_t>(lengths.size()), stored);
        if (stored > static_cast<std::int32_t>(lengths.size())) {
            lengths.assign(static_cast<std::size_t>(stored), 0.0f);
            DSRAR1(JGET, mem, record, len, lengths, stored, stored);
        }
        // The buffer is cut to the values really held: a count of 3 leaves 3 of the 150 slots, and
        // a negative count leaves none.
        lengths.resize(
            static_cast<std::size_t>(std::clamp<std::int32_t>(stored, 0, static_cast<std::int32_t>(lengths.size()))));
    } catch (const std::bad_alloc&) {
        // Running out of memory ends in an empty list, which GNMSEG treats like a member without
        // stored lengths.
        lengths.clear();
    }
    return lengths;
}

}  // namespace

// Turns each position into a distance along the summed lengths and walks the segments until the
// running sum reaches it. With lengths 2, 3 and 5, position 0.5 gives distance 5; the sums run 2,
// 5, so the answer is segment 2.
std::int32_t GNMSEG(std::int32_t record, std::int32_t count, std::span<const float> positions,
                    std::span<std::int32_t> segments) {
    const std::vector<float> lengths = SegmentLengths(record);
    const std::int32_t m = static_cast<std::int32_t>(lengths.size());
    float total = 0.0f;
    for (float l : lengths) total += std::fabs(l);
    // A negative count must become 0 before the cast, because as an unsigned size it would turn
    // into a huge number.
    const std::size_t n = std::min({static_cast<std::size_t>(std::max(count, 0)), positions.size(), segments.size()});
    for (std::size_t i = 0; i < n; ++i) {
        // The two ends are tested first, with a tolerance of 0.0001, so a position such as
        // -0.00005 still lands in segment 1 instead of counting as outside.
        const float v = positions[i];
        std::int32_t segment = 0;
        if (m == 0 || !std::isfinite(v)) {
            segment = 0;
        } else if (std::fabs(v) < 0.0001f) {
            segment = 1;
        } else if (std::fabs(v - 1.0f) < 0.0001f) {
            segment = m;
        } else if (v > 0.0f && v < 1.0f) {
            const float x = v * total;
            float sum = 0.0f;
            for (std::int32_t k = 0; k < m; ++k) {
                sum += std::fabs(lengths[static_cast<std::size_t>(k)]);
                // With >= a point on the border of two segments belongs to the earlier one.
                if (sum >= x) {
                    segment = k + 1;
                    break;
                }
            }
        }
        segments[i] = segment;
    }
    return m;
}

namespace {

constexpr int kRecordWords = 4096;

// A record of the current results file; false when it is missing or unreadable.
bool ReadRecord(std::string_view group, int key, std::vector<float>& buffer, int& words) {
    // GNELAX reads several records through one buffer. Refilling it keeps words of the previous
    // record from showing through, and it also means that values still needed must be copied out
    // before the next read.
    buffer.assign(kRecordWords, 0.0f);
    const std::array<int, 1> keys = {key};
    int st = 0;
    words = 0;
    environment::CallGres(group, words, keys, 1, buffer, kRecordWords, st);
    // A count above the room is refused, since the words past the buffer's end could not be looked
    // at.
    if (st != 0 || words < 1 || words > kRecordWords) return false;
    return true;
}

// A word used as a positive 32-bit number: rounded; false when not finite or out of range.
bool PositiveNumber(float word, std::int32_t& value) {
    // The range is checked in double before the cast, because converting a float that does not fit
    // into an integer is undefined. 0.4 rounds to 0 and is refused, 2.6 gives 3. On false the
    // value is left as it was.
    if (!std::isfinite(word)) return false;
    const double rounded = std::nearbyint(static_cast<double>(word));
    if (rounded < 1.0 || rounded > 2147483647.0) return false;
    value = static_cast<std::int32_t>(rounded);
    return true;
}

// The coordinates are words 2 to 4 counted from 0, hence the minimum of 5 words. On false the
// point may already be partly filled.
bool Coordinates(int node, std::array<float, 3>& point) {
    std::vector<float> buffer;
    int words = 0;
    if (!ReadRecord("GCOORD", node, buffer, words) || words < 5) return false;
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(buffer[static_cast<std::size_t>(2 + i)])) return false;
        point[static_cast<std::size_t>(i)] = buffer[static_cast<std::size_t>(2 + i)];
    }
    return true;
}

float Norm(const std::array<float, 3>& v) {
    const std::array<float, 3> zero = {0.0f, 0.0f, 0.0f};
    return numerics::MXDIST(3, v, zero);
}

}  // namespace

// Zero axes and status -1 are set first, so an early return on a bad record needs no clean-up. The
// status changes to 1 once only the geometry can fail, and to 0 after the axes are written.
void GNELAX(std::int32_t element, std::span<float, 12> axes, std::int32_t& status) {
    std::fill(axes.begin(), axes.end(), 0.0f);
    status = -1;
    std::vector<float> buffer;
    int words = 0;
    if (!ReadRecord("GELMNT1", element, buffer, words) || words < 4) return;
    std::int32_t type = 0, first = 0, second = 0;
    if (!PositiveNumber(buffer[3], type)) return;
    std::int32_t nodes = 0, st = 0;
    support::ELNNOD(type, nodes, st);
    if (st != 0) return;
    if (nodes < 2) {
        status = 1;
        return;
    }
    if (words < 7 || !PositiveNumber(buffer[5], first) || !PositiveNumber(buffer[6], second)) return;
    std::array<float, 3> a{}, b{};
    if (!Coordinates(first, a) || !Coordinates(second, b)) return;
    const float length = numerics::MXDIST(3, a, b);

    if (!ReadRecord("GELREF1", element, buffer, words) || words < 13) return;
    const float word = buffer[12];
    if (!std::isfinite(word)) return;
    const double r = std::nearbyint(static_cast<double>(word));
    std::int32_t reference = 0;
    if (r == 0.0) return;
    if (r > 0.0) {
        if (!PositiveNumber(word, reference)) return;
    } else {
        // One reference per node at the end of the record: the first positive one from the end,
        // among the last four words read.
        bool found = false;
        // Zero and negative words are stepped over, while a word that is not finite ends the whole
        // search. With the last four words 7, 0, 12, 0 the result is 12.
        for (int k = 0; k < 4 && words - 1 - k >= 0; ++k) {
            const float w = buffer[static_cast<std::size_t>(words - 1 - k)];
            if (!std::isfinite(w) || w > 2147483647.0f) return;
            if (PositiveNumber(w, reference)) {
                found = true;
                break;
            }
        }
        if (!found) return;
    }
    if (!ReadRecord("GUNIVEC", reference, buffer, words) || words < 5) return;
    std::array<float, 3> u{};
    for (int i = 0; i < 3; ++i) {
        u[static_cast<std::size_t>(i)] = buffer[static_cast<std::size_t>(2 + i)];
        if (!std::isfinite(u[static_cast<std::size_t>(i)])) return;
    }
    std::array<float, 3> q{};
    // The unit vector is scaled by the element length to place a third point q. Its offset from
    // the first node is then about as long as the element, so one tolerance suits both lengths.
    for (std::size_t i = 0; i < 3; ++i) q[i] = a[i] + length * u[i];

    // The tolerance shrinks with the element: length 5 gives 0.0001, length 0.01 gives 0.000001,
    // and anything below 0.0001 gets the fixed floor.
    const float tolerance = length >= 1.0f ? 0.0001f : (length >= 0.0001f ? 0.0001f * length : 0.00000001f);
    std::array<float, 3> e1{}, w{}, c{}, e3{}, e2{};
    for (std::size_t i = 0; i < 3; ++i) {
        e1[i] = b[i] - a[i];
        w[i] = q[i] - a[i];
    }
    const float n1 = Norm(e1), nw = Norm(w);
    status = 1;
    // Written as "not greater" so that a NaN length is refused as well.
    if (!(n1 > tolerance) || !(nw > tolerance)) return;
    for (std::size_t i = 0; i < 3; ++i) {
        e1[i] /= n1;
        w[i] /= nw;
    }
    numerics::MXCROS(e1, w, c);
    // Both vectors have unit length by now, so this is the sine of the angle between them. A value
    // near 0 means the reference direction runs along the element and fixes no plane.
    const float nc = Norm(c);
    if (!(nc > tolerance)) return;
    for (std::size_t i = 0; i < 3; ++i) e3[i] = c[i] / nc;
    numerics::MXCROS(e3, e1, e2);
    // With x = (1,0,0) and unit vector (0,0,1), e3 is (0,-1,0) and e2 is (0,0,1). The sign change
    // makes y = (0,1,0), which keeps the axes right-handed.
    for (std::size_t i = 0; i < 3; ++i) {
        axes[i] = e1[i];
        axes[3 + i] = -e3[i];
        axes[6 + i] = e2[i];
        axes[9 + i] = 0.0f;
    }
    status = 0;
}

// The name is blanked first, so a refusal at any later step simply returns.
void GNMNAM(std::int32_t record, char statusClass, std::span<char> name) {
    std::fill(name.begin(), name.end(), ' ');
    std::int32_t mem = 0;
    std::int32_t nam = -1;
    if (!LookUpField("MEM.NAM", mem, nam) || !DSRECQ(record, mem)) return;
    std::int32_t t2 = 0, key = -1;
    if (LookUpField("MEM.KEY", t2, key)) {
        std::int32_t value = 0;
        DSINT1(JGET, mem, record, key, value);
        // A negative key marks a deleted member. Without a MEM.KEY field the test is skipped and
        // the member counts as live.
        if (value < 0) return;
    }
    if (statusClass == 'B' || statusClass == 'C') {
        std::array<std::int32_t, 2> s = {0, 0};
        std::int32_t sta = -1;
        if (LookUpField("MEM.STA", t2, sta)) {
            std::int32_t stored = 0;
            DSIAR1(JGET, mem, record, sta, s, 2, stored);
        }
        // Value 1 counts for C only, 2 for B only, 3 and above for both. One matching value of the
        // pair is enough: (0, 2) passes B and fails C.
        const auto countsB = [](std::int32_t v) { return v >= 2; };
        const auto countsC = [](std::int32_t v) { return v == 1 || v >= 3; };
        const bool counts = statusClass == 'B' ? (countsB(s[0]) || countsB(s[1])) : (countsC(s[0]) || countsC(s[1]));
        if (!counts) return;
    }
    std::string text(8, ' ');
    std::int32_t len = 8;
    DSCHR1(JGET, mem, record, nam, text, len);
    // At most 8 characters are copied; a longer target keeps its trailing blanks.
    std::copy_n(text.begin(), std::min(name.size(), text.size()), name.begin());
}

}  // namespace kalbro::frame
