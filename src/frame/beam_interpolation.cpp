// Beam element interpolation and external element numbers.
#include "frame/beam_interpolation.h"

#include <algorithm>
#include <array>
#include <vector>

#include "interface_file/record_read.h"
#include "interface_file/record_store.h"
#include "interface_file/status_codes.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::frame {

namespace vq = kalbro::interface_file;

namespace {

// y = T^T x (transposed) or T x for a triple.
void Times(std::span<const float, 9> t, bool transposed, const float* x, float* y) {
    // The matrix lies by columns, so row i, column j is t[i + 3 * j], and the transposed product
    // reads t[j + 3 * i]. y must not overlap x, because y[0] is stored before x[0] is read for the
    // next row.
    for (int i = 0; i < 3; ++i) {
        float sum = 0.0f;
        for (int j = 0; j < 3; ++j)
            sum +=
                (transposed ? t[static_cast<std::size_t>(j + 3 * i)] : t[static_cast<std::size_t>(i + 3 * j)]) * x[j];
        y[i] = sum;
    }
}

// The 12 end values turned into member axes.
std::array<float, 12> IntoMember(std::span<const float, 9> t, const std::array<float, 12>& global) {
    std::array<float, 12> local{};
    // The 12 values are four triples, the displacements and rotations of node 1 and then of node
    // 2, and each is turned on its own. The transposed matrix leads from global to member axes.
    for (int k = 0; k < 4; ++k) Times(t, true, global.data() + 3 * k, local.data() + 3 * k);
    return local;
}

// The plain matrix undoes the turn made by IntoMember. Displacements and rotations are separate
// triples, so each takes its own product.
void Deliver(std::span<const float, 9> t, bool global, const std::array<float, 6>& member, float* out) {
    if (!global) {
        std::copy(member.begin(), member.end(), out);
        return;
    }
    Times(t, false, member.data(), out);
    Times(t, false, member.data() + 3, out + 3);
}

}  // namespace

void FWSHPF(float xi, float length, std::string_view mode, std::span<float, 2> linear, std::span<float, 4> slope,
            std::span<float, 4> transverse) {
    const float s = (xi + 1.0f) / 2.0f, L = length;
    const std::string_view m = mode.substr(0, std::min<std::size_t>(3, mode.size()));
    linear[0] = 1.0f - s;
    linear[1] = s;
    // A rigid element moves along the straight line between its ends. The rotation weights are
    // zero, and the zero slopes make FWSHPA return no rotation about the two transverse axes; the
    // twist still follows the linear weights.
    if (m == "RIG") {
        transverse[0] = 1.0f - s;
        transverse[1] = 0.0f;
        transverse[2] = s;
        transverse[3] = 0.0f;
        std::fill(slope.begin(), slope.end(), 0.0f);
        return;
    }
    transverse[0] = 1.0f - 3.0f * s * s + 2.0f * s * s * s;
    transverse[1] = s * (1.0f - s) * (1.0f - s) * L;
    transverse[2] = 3.0f * s * s - 2.0f * s * s * s;
    transverse[3] = s * s * (s - 1.0f) * L;
    if (m == "REL") {
        // Relative mode takes the straight line between the ends out of the full shape, so this
        // must follow the cubic terms above. At s = 0.5 the displacement weights become 0.5 - 0.5
        // = 0 and only the end rotations contribute. Zero linear weights remove axial displacement
        // and twist.
        linear[0] = linear[1] = 0.0f;
        transverse[0] -= 1.0f - s;
        transverse[2] -= s;
        std::fill(slope.begin(), slope.end(), 0.0f);
        return;
    }
    // Only the two displacement slopes divide by the length, so only they need the guard for a
    // zero length. At s = 0.5 the four slopes are -1.5/L, -0.25, 1.5/L and -0.25.
    slope[0] = L != 0.0f ? -6.0f * (s - s * s) / L : 0.0f;
    slope[1] = 3.0f * s * s - 4.0f * s + 1.0f;
    slope[2] = L != 0.0f ? 6.0f * (s - s * s) / L : 0.0f;
    slope[3] = 3.0f * s * s - 2.0f * s;
}

void FWSHPA(std::span<const float, 12> d, std::span<const float, 2> n, std::span<const float, 4> r,
            std::span<const float, 4> h, std::span<float, 6> result) {
    // D1..D12 as d[0]..d[11].
    result[0] = n[0] * d[0] + n[1] * d[6];
    result[3] = n[0] * d[3] + n[1] * d[9];
    result[1] = h[0] * d[1] + h[1] * d[5] + h[2] * d[7] + h[3] * d[11];
    // A positive rotation about the second axis lowers the displacement along the third, so the
    // rotation terms change sign here compared with result[1]. For the same reason result[4] is
    // the negated slope of this displacement.
    result[2] = h[0] * d[2] - h[1] * d[4] + h[2] * d[8] - h[3] * d[10];
    result[4] = r[1] * d[4] - r[0] * d[2] - r[2] * d[8] + r[3] * d[10];
    result[5] = r[0] * d[1] + r[1] * d[5] + r[2] * d[7] + r[3] * d[11];
}

void FWEDIP(std::string_view system, std::string_view mode, float xi, float length, std::span<const float, 9> matrix,
            std::span<const float, 12> realEnds, std::span<const float, 24> complexEnds, std::int32_t complexFlag,
            std::span<float, 6> real, std::span<float, 12> complex) {
    // Both results are cleared first, so the one the flag does not select comes back as zeros.
    std::fill(real.begin(), real.end(), 0.0f);
    std::fill(complex.begin(), complex.end(), 0.0f);
    std::array<float, 2> n{};
    std::array<float, 4> r{}, h{};
    FWSHPF(xi, length, mode, n, r, h);
    const bool global = system.substr(0, std::min<std::size_t>(3, system.size())) == "GLO";
    // Shape functions hold only in member axes, so the end values are turned first, interpolated
    // there, and turned back only for global delivery.
    auto interpolate = [&](const std::array<float, 12>& ends, float* out) {
        const std::array<float, 12> local = IntoMember(matrix, ends);
        std::array<float, 6> member{};
        FWSHPA(local, n, r, h, member);
        Deliver(matrix, global, member, out);
    };
    if (complexFlag != 1) {
        std::array<float, 12> ends{};
        std::copy(realEnds.begin(), realEnds.end(), ends.begin());
        interpolate(ends, real.data());
    }
    if (complexFlag != 0) {
        std::array<float, 12> re{}, im{};
        for (int node = 0; node < 2; ++node) {
            for (int k = 0; k < 6; ++k) {
                // Each node holds 6 real parts and then 6 imaginary ones. For node 2 the real
                // parts start at index 12 and the imaginary parts at 18, and both land at index 6
                // of their own array.
                re[static_cast<std::size_t>(6 * node + k)] = complexEnds[static_cast<std::size_t>(12 * node + k)];
                im[static_cast<std::size_t>(6 * node + k)] = complexEnds[static_cast<std::size_t>(12 * node + 6 + k)];
            }
        }
        interpolate(re, complex.data());
        interpolate(im, complex.data() + 6);
    }
}

void GTEEXT(std::int32_t internal, std::int32_t& external, std::int32_t& status) {
    external = -1;
    int count = 0, references = 0, st = 0;
    std::array<int, 3> highest{};
    vq::GNRC73("GELMNT1", count, highest, references, st);
    if (st != 0) {
        status = st;
        return;
    }
    constexpr int kRoom = 2000;
    std::vector<float> buffer(kRoom, 0.0f);
    for (int key = 1; key <= highest[0]; ++key) {
        const std::array<int, 1> keys = {key};
        int words = 0;
        vq::GRES73("GELMNT1", words, keys, 1, buffer, kRoom, st);
        // Status 7306 skips just this key and the search goes on. Any other non-zero status ends
        // the loop and leads to the common error exit below.
        if (st == 7306) continue;
        if (st != 0) break;
        // The buffer is reused for every key, so a record of fewer than three words could leave an
        // earlier record's value in buffer[2].
        if (words < 3) continue;
        // Element numbers are stored as floats and are rounded to the nearest integer, both for
        // the comparison and for the result.
        if (vq::nint(buffer[2]) == internal) {
            external = static_cast<std::int32_t>(vq::nint(buffer[1]));
            status = 0;
            return;
        }
    }
    support::MSGPUT("GTEEXT: Error from VQFTOOL:");
    support::MSGUSE(1);
    status = -1;
}

}  // namespace kalbro::frame
