// Beam element loads and local axes.
#include "frame/element_loads.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "interface_file/record_read.h"
#include "interface_file/record_store.h"
#include "interface_file/status_codes.h"
#include "interface_file/toolkit.h"
#include "numerics/matrix_library.h"

namespace kalbro::frame {

namespace vq = kalbro::interface_file;

namespace {

// Buffer sizes in words. Read cuts the reported length to its buffer, so a longer record is seen
// only up to this room.
constexpr int kGeometryRoom = 50, kLoadRoom = 128;
// Below this size an intensity counts as zero and a lumped load position counts as the start of
// the element.
constexpr float kTiny = 1e-12f;

// Record words are numbered from 1 and hold integers as floats, hence the shift by one and the
// rounding. There is no range check here, so the caller compares w with the words read first.
int Word(std::span<const float> buffer, int w) {
    return static_cast<int>(vq::nint(buffer[static_cast<std::size_t>(w - 1)]));
}

// Success means status exactly 0. A record that has followers of the same identity gives another
// status and would count as unreadable, which is why FWELLD calls GRES73 itself for the load
// records.
bool Read(std::string_view name, std::span<const int> keys, std::span<float> buffer, int& words) {
    int st = 0;
    words = 0;
    vq::GRES73(name, words, keys, static_cast<int>(keys.size()), buffer, static_cast<int>(buffer.size()), st);
    words = std::clamp(words, 0, static_cast<int>(buffer.size()));
    return st == 0;
}

// The coordinates are words 3 to 5 of the node record. On failure p keeps its old value.
bool Point(int node, std::array<float, 3>& p) {
    std::array<float, kGeometryRoom> b{};
    int w = 0;
    const std::array<int, 1> key = {node};
    if (!Read("GCOORD", key, b, w) || w < 5) return false;
    p = {b[2], b[3], b[4]};
    return true;
}

float Distance(const std::array<float, 3>& a, const std::array<float, 3>& b) { return numerics::MXDIST(3, a, b); }

void Cross(const std::array<float, 3>& a, const std::array<float, 3>& b, std::array<float, 3>& c) {
    numerics::MXCROS(a, b, c);
}

// The negated test also turns away NaN. A vector of length zero is left unchanged and reported as
// false, so no division by zero takes place.
bool Normalise(std::array<float, 3>& v) {
    const float n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (!(n > 0.0f)) return false;
    for (float& x : v) x /= n;
    return true;
}

// Element components of a global vector: rows x, y, z of the axes.
void Turn(std::span<const float, 9> axes, const float* in, float* out) {
    // The axes are stored column by column, so row i sits at i, i + 3 and i + 6. The input and
    // output must not overlap, because out is written while in is still being read.
    for (int i = 0; i < 3; ++i)
        out[i] = axes[static_cast<std::size_t>(i)] * in[0] + axes[static_cast<std::size_t>(i + 3)] * in[1] +
                 axes[static_cast<std::size_t>(i + 6)] * in[2];
}

// A view on a caller's array: values[0] holds the number of entries as a float and the entries
// follow from index 1, width floats apiece. The count must be set to 0 before the first Add.
struct List {
    std::span<float> values;
    std::int32_t capacity;
    int width;
    std::int32_t largest = 0;
    float largestSize = -1.0f;
    bool Add(std::span<const float> entry, float size) {
        const std::int32_t count = static_cast<std::int32_t>(values[0]);
        // The capacity is in floats and includes the count word. With width 4 and two entries
        // present, end is 1 + 3 * 4 = 13, so a capacity of 13 just takes the third entry. A full
        // list is left untouched.
        const std::int64_t end = 1 + static_cast<std::int64_t>(count + 1) * width;
        if (end > capacity || end > static_cast<std::int64_t>(values.size())) return false;
        std::copy(entry.begin(), entry.end(), values.begin() + 1 + static_cast<std::ptrdiff_t>(count) * width);
        values[0] = static_cast<float>(count + 1);
        // The first of several equally large entries stays the largest. Starting from -1 lets a
        // first entry of size 0 count too, so the index is not 0 once such an entry is in.
        if (size > largestSize) {
            largestSize = size;
            largest = count + 1;
        }
        return true;
    }
};

float Largest(std::span<const float> v) {
    float m = 0.0f;
    for (float x : v) m = std::max(m, std::fabs(x));
    return m;
}

}  // namespace

// With p = 2, q = 6, a total of 4 and a covered part of 1, q becomes 2 + 4 * 1 / 4 = 3. A total of
// 0 leaves q as it is.
void FWLINT(float p, float& q, float total, float covered) {
    if (total != 0.0f) q = p + (q - p) * covered / total;
}

// The outputs are cleared first and then filled in two stages. Status -2 therefore still comes
// with valid ends, lengths and offsets but with axes of zero, while -1 means the geometry itself
// was not obtained.
void FWELAX(std::int32_t element, std::int32_t& type, std::span<float, 6> ends, float& nodeLength, float& endLength,
            float& startOffset, float& endOffset, std::span<float, 9> axes, std::int32_t& status) {
    status = -1;
    type = 0;
    std::fill(ends.begin(), ends.end(), 0.0f);
    std::fill(axes.begin(), axes.end(), 0.0f);
    nodeLength = endLength = startOffset = endOffset = 0.0f;
    std::array<float, kGeometryRoom> b{};
    int w = 0;
    const std::array<int, 1> key = {element};
    if (!Read("GELMNT1", key, b, w) || w < 4) return;
    type = Word(b, 4);
    if (type != 15 && type != 23) return;
    // Word 6 is the first node. The last node is word 7 for two nodes and word 8 for three; the
    // middle node in word 7 is not used for the geometry.
    const int lastWord = type == 15 ? 7 : 8;
    if (w < lastWord) return;
    std::array<float, 3> a{}, z{};
    if (!Point(Word(b, 6), a) || !Point(Word(b, lastWord), z)) return;
    nodeLength = endLength = Distance(a, z);
    std::array<float, 3> p = a, q = z;
    std::array<float, kGeometryRoom> r{};
    int rw = 0;
    int first = 0, last = 0;
    // A missing or short reference record is no error: the beam is then taken without
    // eccentricities.
    if (Read("GELREF1", key, r, rw) && rw >= 12) {
        const int nodes = type == 15 ? 2 : 3;
        const int ecc = Word(r, 12);
        // A positive number is one eccentricity shared by both ends. A negative one says that a
        // list with one number per node stands further on in the record.
        if (ecc > 0) {
            first = last = ecc;
        } else if (ecc < 0) {
            // Words 10 and 11, when negative, put a list of their own in front. For a three-node
            // beam with only word 10 negative, the list starts at word 14 + 3 = 17, so the ends
            // are words 17 and 19.
            int at = 14 + (Word(r, 10) < 0 ? nodes : 0) + (Word(r, 11) < 0 ? nodes : 0);
            if (at + nodes - 1 <= rw) {
                first = Word(r, at);
                last = Word(r, at + nodes - 1);
            }
        }
    }
    // On failure e stays zero, so adding it to the end point below does no harm; the result tells
    // whether an offset has to be worked out.
    auto eccentricity = [&](int number, std::array<float, 3>& e) {
        if (number <= 0) return false;
        std::array<float, kGeometryRoom> g{};
        int gw = 0;
        const std::array<int, 1> k = {number};
        if (!Read("GECCEN", k, g, gw) || gw < 5) return false;
        e = {g[2], g[3], g[4]};
        return true;
    };
    std::array<float, 3> e1{}, e2{};
    const bool hasFirst = eccentricity(first, e1), hasLast = eccentricity(last, e2);
    for (int i = 0; i < 3; ++i) {
        p[static_cast<std::size_t>(i)] += e1[static_cast<std::size_t>(i)];
        q[static_cast<std::size_t>(i)] += e2[static_cast<std::size_t>(i)];
    }
    // Each eccentric node is projected on the line from p to q, and the offset is the distance
    // from that foot to the beam end. It is positive when the foot lies outside the beam and
    // negative when it lies inside. A foot 0.5 before p gives +0.5, a foot 0.5 past p gives -0.5.
    if (hasFirst || hasLast) {
        std::array<float, 3> foot{};
        float dist = 0.0f, t = 0.0f;
        if (hasFirst) {
            numerics::MXLDST(a, p, q, 3, foot, dist, t);
            startOffset = Distance(foot, p);
            if (t > 0.0f) startOffset = -startOffset;
        }
        if (hasLast) {
            numerics::MXLDST(z, p, q, 3, foot, dist, t);
            endOffset = Distance(foot, q);
            if (t < 1.0f) endOffset = -endOffset;
        }
        endLength = Distance(p, q);
    }
    for (int i = 0; i < 3; ++i) {
        ends[static_cast<std::size_t>(i)] = p[static_cast<std::size_t>(i)];
        ends[static_cast<std::size_t>(3 + i)] = q[static_cast<std::size_t>(i)];
    }
    std::array<int, 4> values{};
    int n = 0, st = 0;
    vq::VQFGF1("TRANSNO", element, 4, n, values, st);
    // From here on the geometry is complete, so the early returns report the missing axes instead
    // of a bad element.
    status = -2;
    if ((st != 0 && st != 1) || n < 1 || values[0] <= 0) return;
    std::array<float, kGeometryRoom> u{};
    int uw = 0;
    const std::array<int, 1> k = {values[0]};
    if (!Read("GUNIVEC", k, u, uw) || uw < 5) return;
    std::array<float, 3> x = {q[0] - p[0], q[1] - p[1], q[2] - p[2]}, y{}, zz{};
    const std::array<float, 3> unit = {u[2], u[3], u[4]};
    if (!Normalise(x)) return;
    // y is unit x x, and z is x x y, which is the part of the unit vector at right angles to the
    // beam. A unit vector along the beam gives a y of length zero and ends with status -2.
    Cross(unit, x, y);
    if (!Normalise(y)) return;
    Cross(x, y, zz);
    if (!Normalise(zz)) return;
    // x, y and z become the rows of the matrix, at steps of three in storage, which is the order
    // Turn reads.
    for (int j = 0; j < 3; ++j) {
        axes[static_cast<std::size_t>(3 * j)] = x[static_cast<std::size_t>(j)];
        axes[static_cast<std::size_t>(3 * j + 1)] = y[static_cast<std::size_t>(j)];
        axes[static_cast<std::size_t>(3 * j + 2)] = zz[static_cast<std::size_t>(j)];
    }
    status = 0;
}

// Status stays -1 until the end, and the indexes are set only on success. After an early return
// the lists may already hold some entries.
void FWELLD(std::int32_t element, std::span<const float> combination, std::int32_t complexFlag, std::int32_t turn,
            std::int32_t lumpedCapacity, std::int32_t pieceCapacity, float& nodeLength, float& endLength,
            std::span<float, 9> axes, std::span<float> lumped, std::span<float> pieces,
            std::span<std::int32_t, 2> indexes, std::int32_t& status) {
    status = -1;
    indexes[0] = indexes[1] = 0;
    // The counts live in the first word of each list, so an empty span cannot even hold a count of
    // 0.
    if (lumped.empty() || pieces.empty()) return;
    lumped[0] = 0.0f;
    pieces[0] = 0.0f;
    const bool cplx = complexFlag == 1;
    List lumps{lumped, lumpedCapacity, cplx ? 7 : 4};
    List parts{pieces, pieceCapacity, cplx ? 14 : 8};
    const int words = static_cast<int>(combination.size());
    if (words < 4) return;
    const int count = Word(combination, 4);
    // After word 4 each basic case takes three words: its number, its factor and its phase. Two
    // cases therefore need 4 + 3 * 2 = 10 words.
    if (count < 0 || 4 + 3 * count > words) return;
    // The axes and lengths come first, so that a combination without basic cases still hands
    // the element's own lengths to the force carry-over.
    std::int32_t type = 0;
    std::array<float, 6> ends{};
    float startOffset = 0.0f, endOffset = 0.0f;
    std::int32_t axesStatus = 0;
    FWELAX(element, type, ends, nodeLength, endLength, startOffset, endOffset, axes, axesStatus);
    // Missing axes end the gathering here with -1, whichever status FWELAX gave.
    if (axesStatus != 0) return;
    std::array<float, kLoadRoom> b{};
    // Scales by the factor of the basic case, then turns to element axes when turn is 1; otherwise
    // the components stay as read. The scaled copy v keeps the input of Turn apart from its
    // output.
    auto turned = [&](const float* in, float g, float* out) {
        std::array<float, 3> v = {in[0] * g, in[1] * g, in[2] * g};
        if (turn == 1) {
            Turn(axes, v.data(), out);
        } else {
            std::copy(v.begin(), v.end(), out);
        }
    };
    for (int k = 0; k < count; ++k) {
        const int basic = Word(combination, 5 + 3 * k);
        // The factor is projected with the cosine of its phase in radians, so a phase of 0 gives
        // the full factor.
        const float g = combination[static_cast<std::size_t>(5 + 3 * k)] *
                        std::cos(combination[static_cast<std::size_t>(6 + 3 * k)]);
        std::string name = type == 23 ? "BELLO2" : "BELOAD1";
        const std::array<int, 2> keys = {basic, element};
        int w = 0, st = 0;
        vq::GRES73(name, w, keys, 2, b, kLoadRoom, st);
        // Any other status is taken as no load from this basic case on the element, and the walk
        // goes on with the next case.
        if (st != 0 && st != vq::kMoreRecordsSameIdentity && st != vq::kLastRecordSameIdentity) continue;
        for (;;) {
            w = std::clamp(w, 0, kLoadRoom);
            if (type == 23) {
                // The three-node record needs three intensity vectors, in words 11 to 19. The
                // division is an integer one, so 9, 10 and 11 in word 7 pass. Complex cases end
                // with -1 here.
                if (cplx || w < 19 || Word(b, 7) / 3 != 3) return;
                std::array<float, 8> piece{};
                // The intensities at the first, middle and last node make two linear pieces that
                // meet at half the node length and share the middle vector.
                const float half = nodeLength / 2.0f;
                piece[0] = 0.0f;
                piece[1] = half;
                turned(&b[10], g, &piece[2]);
                turned(&b[13], g, &piece[5]);
                if (!parts.Add(piece, Largest(std::span<const float>(piece).subspan(2)))) {
                    status = -2;
                    return;
                }
                piece[0] = half;
                piece[1] = nodeLength;
                turned(&b[13], g, &piece[2]);
                turned(&b[16], g, &piece[5]);
                if (!parts.Add(piece, Largest(std::span<const float>(piece).subspan(2)))) {
                    status = -2;
                    return;
                }
            } else if (w >= 9) {
                const int loadType = std::abs(Word(b, 3));
                const bool offsets = Word(b, 5) != 0;
                const int values = Word(b, 9);
                // The two intensity vectors end at word 16, and a complex case adds two more up to
                // word 22. Load types other than 1 and 2 skip this check and add nothing.
                if ((loadType == 1 || loadType == 2) && ((values != 6 && values != 7) || w < (cplx ? 22 : 16))) return;
                const float so = offsets ? startOffset : 0.0f, eo = offsets ? endOffset : 0.0f;
                if (loadType == 1) {
                    std::array<float, 14> piece{};
                    // The record gives the unloaded distances at both ends, and the offsets move
                    // them to the beam ends. With length 10, distances 1 and 2 and both offsets
                    // 0.5, the piece runs from 0.5 to 8.5. The start is kept from falling below 0.
                    piece[0] = std::max(0.0f, b[6] - so);
                    piece[1] = endLength - b[7] + eo;
                    turned(&b[10], g, &piece[2]);
                    turned(&b[13], g, &piece[5]);
                    if (cplx) {
                        turned(&b[16], g, &piece[8]);
                        turned(&b[19], g, &piece[11]);
                    }
                    const auto entry = std::span<const float>(piece).first(static_cast<std::size_t>(parts.width));
                    if (!parts.Add(entry, Largest(entry.subspan(2)))) {
                        status = -2;
                        return;
                    }
                } else if (loadType == 2) {
                    const float loaded = endLength - b[6] - b[7] + (offsets ? startOffset + endOffset : 0.0f);
                    std::array<float, 7> lump{};
                    std::array<float, 6> sum{};
                    // A load of type 2 is reduced to one resultant, the mean intensity times the
                    // loaded length. Intensities 2 and 4 over a length of 6 give (2 + 4) * 6 / 2 =
                    // 18.
                    for (int i = 0; i < 3; ++i)
                        sum[static_cast<std::size_t>(i)] =
                            (b[static_cast<std::size_t>(10 + i)] + b[static_cast<std::size_t>(13 + i)]) * loaded / 2.0f;
                    if (cplx)
                        for (int i = 0; i < 3; ++i)
                            sum[static_cast<std::size_t>(3 + i)] =
                                (b[static_cast<std::size_t>(16 + i)] + b[static_cast<std::size_t>(19 + i)]) * loaded /
                                2.0f;
                    lump[0] = b[6] - startOffset + loaded / 2.0f;
                    turned(&sum[0], g, &lump[1]);
                    if (cplx) turned(&sum[3], g, &lump[4]);
                    const auto entry = std::span<const float>(lump).first(static_cast<std::size_t>(lumps.width));
                    if (!lumps.Add(entry, Largest(entry.subspan(1)))) {
                        status = -2;
                        return;
                    }
                }
            }
            // One basic case can have several load records on the element. They are read in turn
            // as long as the status announces another one.
            if (st != vq::kMoreRecordsSameIdentity) break;
            int gst = 0;
            vq::GREC73(name, w, b, kLoadRoom, gst);
            // A follower was announced, so failing to read it is an error here, unlike a first
            // record that is not found.
            if (gst != 0 && gst != vq::kMoreRecordsSameIdentity && gst != vq::kLastRecordSameIdentity) {
                status = -3;
                return;
            }
            st = gst;
        }
    }
    indexes[0] = lumps.largest;
    indexes[1] = parts.largest;
    status = 0;
}

// Starts from the forces at the first result point, carries the shears to x and then adds the
// loads lying before x. A complex case runs twice, for the real and the imaginary part. Only the
// output span that fits the case is written.
void FWELFR(std::int32_t complexFlag, std::int32_t components, std::span<const std::int32_t, 6> places, float xi,
            float nodeLength, float endLength, std::span<const float> forces, std::span<const float> lumped,
            std::span<const float> pieces, std::span<float, 6> real, std::span<float, 12> complex,
            std::int32_t& status) {
    (void)nodeLength;
    (void)components;
    status = 0;
    const bool cplx = complexFlag == 1;
    const int parts = cplx ? 2 : 1;
    // xi from -1 to +1 becomes 0 to the end length: xi = 0.5 on a length of 8 gives x = 6.
    const float le = endLength, x = (xi + 1.0f) / 2.0f * le;
    const int lumpWidth = cplx ? 7 : 4, pieceWidth = cplx ? 14 : 8;
    for (int part = 0; part < parts; ++part) {
        std::array<float, 6> f{};
        for (int k = 0; k < 6; ++k) {
            const int p = places[static_cast<std::size_t>(k)];
            // A component without a place in the record stays 0.
            if (p <= 0) continue;
            // Components start at word 6. In a complex record the two parts alternate, so place 2
            // is word 8 for the real and word 9 for the imaginary part.
            const int w = cplx ? 4 + 2 * p + part : 5 + p;
            if (w <= static_cast<int>(forces.size()))
                f[static_cast<std::size_t>(k)] = forces[static_cast<std::size_t>(w - 1)];
        }
        float& n = f[0];
        float& vy = f[1];
        float& vz = f[2];
        float& my = f[4];
        float& mz = f[5];
        // This must come before the loads are added, because the shears change below and the loads
        // bring their own levers. f[3], the torsion moment, passes through unchanged.
        my -= vz * x;
        mz += vy * x;
        const int nl = lumped.empty() ? 0 : static_cast<int>(lumped[0]);
        for (int i = 0; i < nl; ++i) {
            const std::size_t at = 1 + static_cast<std::size_t>(i * lumpWidth);
            // The count is not trusted beyond the array: an entry that is not wholly inside ends
            // the loop.
            if (at + static_cast<std::size_t>(lumpWidth) > lumped.size()) break;
            const float c = lumped[at];
            if (!(c >= 0.0f && c < x)) continue;
            float scale = 1.0f, lever = x - c;
            // A load at the very start counts with half its value and a lever shortened by 1/200
            // of the length: for le = 10 and x = 10 the lever is 9.95.
            if (c < kTiny) {
                scale = 0.5f;
                lever = x - le / 200.0f;
            }
            const float px = scale * lumped[at + 1 + 3 * part], py = scale * lumped[at + 2 + 3 * part],
                        pz = scale * lumped[at + 3 + 3 * part];
            // Fx and Fz fall by the load and Fy grows by it; the line pieces below use the same
            // signs.
            n -= px;
            vy += py;
            vz -= pz;
            my += pz * lever;
            mz += py * lever;
        }
        const int np = pieces.empty() ? 0 : static_cast<int>(pieces[0]);
        for (int i = 0; i < np; ++i) {
            const std::size_t at = 1 + static_cast<std::size_t>(i * pieceWidth);
            if (at + static_cast<std::size_t>(pieceWidth) > pieces.size()) break;
            const float a = pieces[at], b = pieces[at + 1];
            if (!(a < x && b >= 0.0f)) continue;
            // e is the end of the loaded part before x, l its length and d the gap from e to x. A
            // piece from 2 to 8 gives l = 3, d = 0 at x = 5 and l = 6, d = 2 at x = 10.
            const float e = std::min(x, b), l = e - a, d = x - e;
            std::array<float, 3> resultant{}, moment{};
            for (int dir = 0; dir < 3; ++dir) {
                const float p = pieces[at + 2 + 6 * part + dir];
                float q = pieces[at + 5 + 6 * part + dir];
                // A piece cut by x needs its intensity at the cut. With 2 at the start, 8 at the
                // end and half the length covered, q becomes 5.
                if (b > x && std::fabs(p - q) > kTiny) FWLINT(p, q, b - a, l);
                float rp = 0.0f, rq = 0.0f, dp = 0.0f, dq = 0.0f;
                // With opposite signs the load is split where it crosses zero. For p = 3, q = -1
                // and l = 4 the first triangle is 3 long with resultant 4.5 at d + 3, the second 1
                // long with -0.5 at d + 1/3.
                if (std::fabs(p) > kTiny && std::fabs(q) > kTiny && (p > 0.0f) != (q > 0.0f)) {
                    const float r = std::fabs(p / q), l1 = l * r / (r + 1.0f), l2 = l - l1;
                    rp = p * l1 / 2.0f;
                    dp = d + l2 + 2.0f * l1 / 3.0f;
                    rq = q * l2 / 2.0f;
                    dq = d + l2 / 3.0f;
                } else {
                    // Otherwise the trapezium is two triangles over the full length, the one of p
                    // centred 2/3 l and the one of q 1/3 l before its end.
                    rp = p * l / 2.0f;
                    dp = d + 2.0f * l / 3.0f;
                    rq = q * l / 2.0f;
                    dq = d + l / 3.0f;
                }
                resultant[static_cast<std::size_t>(dir)] = rp + rq;
                moment[static_cast<std::size_t>(dir)] = rp * dp + rq * dq;
            }
            n -= resultant[0];
            vy += resultant[1];
            vz -= resultant[2];
            my += moment[2];
            mz += moment[1];
        }
        if (cplx) {
            std::copy(f.begin(), f.end(), complex.begin() + 6 * part);
        } else {
            std::copy(f.begin(), f.end(), real.begin());
        }
    }
}

}  // namespace kalbro::frame
