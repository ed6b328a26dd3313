/*
 * Builds the transfer function of one point of a rigid body from the transfer functions of the
 * body's motions and stores it under a new name. RSPMOT reads the control data, the point and the
 * directions and Froude numbers, then fills one matrix of motions for each pair of them and hands
 * it to RSPKIN, which does the arithmetic and changes that matrix in place. The first motion in
 * the list sets the directions, Froude numbers, frequency count and water depth for the others.
 * The control record is written before the first values.
 */
#include "response_statistics/computation/point_motions.h"

#include <algorithm>
#include <cmath>

#include "database/settings_store.h"
#include "fatigue/spectral/spectra/wave_directions.h"
#include "numerics/matrix_library.h"
#include "response_statistics/tables/command_frame.h"
#include "response_statistics/tables/name_lookups.h"
#include "response_statistics/tables/table_access.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::response_statistics {

namespace {

constexpr float kTwoPi = 6.2831855f;

// The lever arms' origin: the "MRP" setting when it holds values, else the origin.
std::array<float, 3> ReferencePoint() {
    std::array<float, 3> mrp{};
    std::int32_t count = 3, st = 0;
    database::DAGERA("MRP", 3, 1, count, mrp, st);
    // A status of -1 or an empty setting gives arms measured from zero. A shorter setting keeps
    // what it has: with two values stored, only z is set to zero.
    if (st == -1 || count <= 0) return {};
    for (std::int32_t i = std::max(count, 0); i < 3; ++i) mrp[static_cast<std::size_t>(i)] = 0.0f;
    return mrp;
}

// Displacement is the fallback, so an unknown kind is stored as RES-VAR-DISP, in step with RSPKIN,
// which differentiates only for the velocity and acceleration kinds.
std::string_view KindType(std::int32_t kind) {
    if (kind == kPointAcceleration) return "RES-VAR-ACCEL";
    if (kind == kPointVelocity) return "RES-VAR-VELOCITY";
    return "RES-VAR-DISP";
}

}  // namespace

std::int32_t MotionDegreeOfFreedom(std::string_view name) {
    static constexpr std::array<std::string_view, 5> kNames = {"SURGE", "SWAY", "HEAVE", "ROLL", "PITCH"};
    // Trimming lets a blank-padded name match. The comparison is exact, so a lower-case name falls
    // through to 6.
    const std::string_view trimmed = support::TrimBlank(name);
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (trimmed == kNames[i]) return static_cast<std::int32_t>(i) + 1;
    return 6;
}

void RSPKIN(std::int32_t nf, const std::array<float, 3>& p, std::span<float> h, std::span<const float> frq, float g,
            float depth, float direction, float froude, std::int32_t kind, std::int32_t relabs, std::int32_t comp,
            std::vector<float>& outReal, std::vector<float>& outImaginary) {
    const std::size_t n = static_cast<std::size_t>(std::max(nf, 0));
    outReal.assign(n, 0.0f);
    outImaginary.assign(n, 0.0f);
    // The outputs are already sized and zeroed here, so an h or frq that is too short gives nf
    // zeros rather than an empty result.
    if (n == 0 || h.size() < 12 * n || frq.size() < n) return;
    const float beta = kTwoPi * direction / 360.0f;
    // With nf = 3, heave (dof 2) at the second frequency (j = 1) has its real part at h[8] and its
    // imaginary part at h[2 + 6 * 4] = h[26].
    auto re = [&](std::size_t dof, std::size_t j) -> float& { return h[dof + 6 * j]; };
    auto im = [&](std::size_t dof, std::size_t j) -> float& { return h[dof + 6 * (n + j)]; };
    // The wave is taken off before the differentiation below, so a relative velocity or
    // acceleration includes the wave's own derivative. In the reverse order an undifferentiated
    // elevation would be subtracted from a velocity.
    if (relabs == kRelativeMotion) {
        const float cb = std::cos(beta), sb = std::sin(beta);
        for (std::size_t j = 0; j < n; ++j) {
            const float w = frq[j];
            float k = 0.0f;
            if (depth <= 0.0f) {
                k = g != 0.0f ? w * w / g : 0.0f;
            } else {
                std::int32_t iterations = 0;
                fatigue::WVWNUM(w, k, g, depth, 1e-5f, iterations);
            }
            const float phase = k * (p[0] * cb + p[1] * sb);
            // Subtracts exp(-i * phase), hence the minus on the real part and the plus on the
            // imaginary one. At phase 0 heave just loses 1 from its real part.
            re(2, j) -= std::cos(phase);
            im(2, j) += std::sin(phase);
        }
    }
    if (kind == kPointVelocity || kind == kPointAcceleration) {
        std::vector<float> we(frq.begin(), frq.begin() + static_cast<std::ptrdiff_t>(n));
        // The derivative uses the frequencies as RSENCF leaves them, in a copy; the wave number
        // above is found from the unchanged frq.
        RSENCF(froude, beta, we);
        for (std::size_t j = 0; j < n; ++j) {
            for (std::size_t dof = 0; dof < 6; ++dof) {
                // Velocity multiplies by i * we and acceleration by its square, -we * we. Both old
                // parts are saved first, because for velocity each new part is made from the other
                // old one.
                const float r = re(dof, j), i = im(dof, j);
                if (kind == kPointVelocity) {
                    re(dof, j) = -i * we[j];
                    im(dof, j) = r * we[j];
                } else {
                    re(dof, j) = -r * we[j] * we[j];
                    im(dof, j) = -i * we[j] * we[j];
                }
            }
        }
    }
    const std::array<float, 3> mrp = ReferencePoint();
    // Small-rotation kinematics: the rows below add the rotations times these arms to the
    // translation. With arms (10, 2, 5), component 3 is heave + 2 * roll - 10 * pitch.
    const float x = p[0] - mrp[0], y = p[1] - mrp[1], z = p[2] - mrp[2];
    std::array<float, 6> row{};
    if (comp == 1)
        row = {1.0f, 0.0f, 0.0f, 0.0f, z, -y};
    else if (comp == 2)
        row = {0.0f, 1.0f, 0.0f, -z, 0.0f, x};
    else
        row = {0.0f, 0.0f, 1.0f, y, -x, 0.0f};
    // One row of six times the 6 by 2 nf matrix gives the nf real parts followed by the nf
    // imaginary parts, which the two copies separate.
    std::vector<float> out(2 * n, 0.0f);
    numerics::MXMULT(row, h.first(12 * n), out, 1, 6, static_cast<std::int32_t>(2 * n));
    std::copy(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(n), outReal.begin());
    std::copy(out.begin() + static_cast<std::ptrdiff_t>(n), out.end(), outImaginary.begin());
}

void RSPMOT(std::string_view name, std::string_view text, std::string_view point,
            const std::vector<std::string>& motions, std::int32_t kind, std::int32_t relabs, std::int32_t comp,
            bool xonly, float& zout, std::int32_t& status) {
    status = 0;
    if (motions.empty()) {
        status = -1;
        return;
    }
    float g = 0.0f;
    database::DAGERC("GRAVITY", g);
    std::vector<std::size_t> dof;
    for (const std::string& m : motions) dof.push_back(static_cast<std::size_t>(MotionDegreeOfFreedom(m) - 1));
    const std::string first = FixedText(motions.front(), 8);
    TransferControl source;
    std::int32_t st = 0;
    RSTRCC("GET", first, source, st);
    if (st != 0) {
        status = -1;
        return;
    }
    std::array<float, 3> xyz{};
    {
        DirectoryGuard guard;
        DirectoryGuard::Common();
        std::string pointText;
        RSSPPG(FixedText(point, 8), pointText, xyz, st);
    }
    if (st != 0) {
        status = -1;
        return;
    }
    if (xonly) {
        // The height is handed back before it is cleared; without xonly, zout is left as the
        // caller set it.
        zout = xyz[2];
        xyz[1] = 0.0f;
        xyz[2] = 0.0f;
    }
    std::vector<float> directions, froude;
    RSTRDF(first, directions, froude, st);
    if (st != 0) {
        status = -1;
        return;
    }
    TransferControl made;
    made.type = std::string(KindType(kind));
    made.text = {std::string(text), "Angular Frequency (rad/s)", "Amplitude"};
    made.complex = source.complex;
    made.depth = source.depth;
    RSTRCC("PUT", name, made, st);
    if (st != 0) {
        status = -1;
        return;
    }
    for (const float direction : directions) {
        for (const float fn : froude) {
            std::vector<float> h, frequencies;
            std::size_t nf = 0;
            for (std::size_t i = 0; i < motions.size(); ++i) {
                TransferValues v;
                RSTRDG(FixedText(motions[i], 8), direction, fn, v, st);
                if (st != 0) {
                    status = -1;
                    return;
                }
                if (i == 0) {
                    nf = v.frequency.size();
                    // Six motions, two parts and nf frequencies make 12 * nf values. Motions that
                    // are not in the list keep their zeros and add nothing to the point.
                    h.assign(12 * nf, 0.0f);
                } else if (v.frequency.size() != nf) {
                    support::MSGPUT("Illegal combination detected for wave direction: $$$$G$$");
                    support::MSGPUT("No. of frequencies for variable $$$$$$$$ : $$$$$$");
                    support::MSGPUT("and for corresponding variable  $$$$$$$$ : $$$$$$");
                    support::MSGPUT("does not correspond to variable: $$$$$$$$");
                    support::MSGIRE(direction);
                    support::MSGITX(first);
                    support::MSGIIN(static_cast<int>(nf));
                    support::MSGITX(FixedText(motions[i], 8));
                    support::MSGIIN(static_cast<int>(v.frequency.size()));
                    support::MSGUSE(2);
                    continue;
                }
                for (std::size_t j = 0; j < nf && j < v.real.size() && j < v.imaginary.size(); ++j) {
                    h[dof[i] + 6 * j] = v.real[j];
                    h[dof[i] + 6 * (nf + j)] = v.imaginary[j];
                }
                frequencies = v.frequency;
            }
            std::vector<float> re, im;
            RSPKIN(static_cast<std::int32_t>(nf), xyz, h, frequencies, g, source.depth, direction, fn, kind, relabs,
                   comp, re, im);
            std::int32_t count = static_cast<std::int32_t>(nf);
            RSTRDP(name, direction, fn, count, frequencies, re, im, st);
            if (st != 0) {
                status = -1;
                return;
            }
        }
    }
}

}  // namespace kalbro::response_statistics
