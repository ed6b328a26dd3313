/*
 * Turns wave directions around a main direction into energy weights, and solves the dispersion
 * relation for the wave number at finite depth. WVDIRM measures the angles from the main
 * direction, sorts them, takes weights from a table or from WVSPRW, and puts them back in the
 * caller's order. WVSPRW integrates a cosine power over the cell around each direction and
 * therefore needs ascending angles. WVWNUM stands apart and shares no data with the other two.
 */
#include "fatigue/spectral/spectra/wave_directions.h"

#include <array>
#include <cmath>

#include "environment/definitions/tables/definition_helpers.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::fatigue {
namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kDegrees = 57.295776f;

// Integral of cos^n from 0 to theta by the recurrence over the powers.
float cos_power_integral(int32_t n, float theta) {
    const float s = std::sin(theta), c = std::cos(theta);
    // Even powers start from the integral of 1, odd ones from that of the cosine, and each pass
    // raises the power by 2. For n = 2 and theta = pi/2 the result is half of 1.571, or 0.785.
    float value = (n % 2 == 0) ? theta : s;
    for (int32_t m = (n % 2 == 0) ? 2 : 3; m <= n; m += 2) {
        const float fm = static_cast<float>(m);
        value = ((fm - 1.0f) / fm) * value + std::pow(c, fm - 1.0f) * s / fm;
    }
    return value;
}

// Only fills the message buffer; the caller has to issue it. The values follow the order of the
// placeholders, and the angle arrives in radians.
void only_matches(int32_t matches, int32_t points, float main_direction) {
    support::MSGPUT("Only $$$$ of $$$$ matches for main direction $$$$$F$$$");
    support::MSGIIN(matches);
    support::MSGIIN(points);
    support::MSGIRE(main_direction * kDegrees);
}

}  // namespace

// Cells meet halfway between neighbouring angles and the outer two reach to +-pi/2, so the whole
// half circle is shared out. For angles of -45, 0 and 45 degrees and power 2 the weights are about
// 0.26, 0.48 and 0.26. rel is clamped in place, and sum returns the total before normalisation.
void WVSPRW(int32_t power, std::span<float> rel, int32_t count, std::span<float> weights, float& sum) {
    sum = 0.0f;
    if (count < 1) return;
    const std::size_t cnt = static_cast<std::size_t>(count);
    if (rel.size() < cnt || weights.size() < cnt) return;
    for (std::size_t j = 0; j < cnt; ++j) rel[j] = std::fmin(std::fmax(rel[j], -kHalfPi), kHalfPi);
    const int32_t n = power < 0 ? 0 : power;
    float lower = -kHalfPi;
    float i_lower = cos_power_integral(n, lower);
    for (std::size_t j = 0; j < cnt; ++j) {
        const float upper = (j + 1 < cnt) ? 0.5f * (rel[j] + rel[j + 1]) : kHalfPi;
        const float i_upper = cos_power_integral(n, upper);
        weights[j] = std::fabs(i_upper - i_lower);
        sum += weights[j];
        lower = upper;
        i_lower = i_upper;
    }
    if (!(sum > 0.0f)) {
        for (std::size_t j = 0; j < cnt; ++j) weights[j] = 0.0f;
        return;
    }
    for (std::size_t j = 0; j < cnt; ++j) weights[j] /= sum;
}

void WVDIRM(int32_t points, int32_t power, std::span<const float> table_angles, std::span<const float> table_weights,
            int32_t ndir, std::span<const float> directions, float main_direction, float tol, std::span<float> weights,
            int32_t& status) {
    status = 0;
    const std::size_t nd = ndir > 0 ? static_cast<std::size_t>(ndir) : 0;
    if (ndir > kMaxWaveDirections) {
        support::MSGPUT("Too many wave directions: $$$$$$ (at most 360)");
        support::MSGIIN(ndir);
        support::MSGUSE(2);
        status = -1;
        return;
    }
    const std::size_t np = points > 0 ? static_cast<std::size_t>(points) : 0;
    if (directions.size() < nd || weights.size() < nd || table_angles.size() < np || table_weights.size() < np) {
        support::MSGPUT("Spreading table or wave directions shorter than their counts");
        support::MSGUSE(2);
        status = -1;
        return;
    }
    std::array<float, kMaxWaveDirections> rel{}, sorted_weights{};
    std::array<int32_t, kMaxWaveDirections> order{};
    int32_t forward = 0;
    for (std::size_t i = 0; i < nd; ++i) {
        float r = directions[i] - main_direction;
        // For differences within one turn, the two shifts put the half circle facing the main
        // direction at -pi/2 to pi/2 and the rest above it. A direction of 350 degrees with a main
        // direction of 10 gives 340, then -20. The tolerance keeps angles on the edge in front.
        if (r > 3.0f * kHalfPi - tol) r -= 2.0f * kPi;
        if (r < -kHalfPi - tol) r += 2.0f * kPi;
        rel[i] = r;
        if (r < kHalfPi + tol) ++forward;
    }
    if (points == 1) {
        int32_t matches = 0;
        for (std::size_t i = 0; i < nd; ++i) {
            const bool hit = std::fabs(rel[i]) < tol;
            weights[i] = hit ? 1.0f : 0.0f;
            if (hit) ++matches;
        }
        if (matches == 1) return;
        support::MSGPUT("Error in correspondence relative and main wave directions");
        support::MSGUSE(2);
        only_matches(matches, points, main_direction);  // issued with the caller's next message
        status = -1;
        return;
    }
    if (nd == 0) {
        if (points == 0) return;
    }
    environment::EFISRT(1, ndir, std::span<float>(rel).first(nd), std::span<int32_t>(order).first(nd));
    if (points <= 0) {
        float sum = 0.0f;
        // After an ascending sort the first forward entries are those within the front half
        // circle; the others keep their zero weight.
        WVSPRW(power, rel, forward, sorted_weights, sum);
    } else {
        int32_t matches = 0;
        for (std::size_t i = 0; i < nd; ++i)
            for (std::size_t j = 0; j < np; ++j)
                if (std::fabs(rel[i] - table_angles[j]) < tol) {
                    sorted_weights[i] = table_weights[j];
                    ++matches;
                }
        if (matches != points) {
            support::MSGPUT("Error in correspondence relative and main wave directions");
            only_matches(matches, points, main_direction);
            support::MSGUSE(2);
            status = -1;
        }
    }
    // order holds positions counted from 1 and leads each sorted weight back to its direction.
    for (std::size_t i = 0; i < nd; ++i) weights[static_cast<std::size_t>(order[i] - 1)] = sorted_weights[i];
}

void WVWNUM(float omega, float& k, float g, float depth, float tol, int32_t& iterations) {
    tol = std::fmax(tol, 1e-5f);
    if (omega == 0.0f || !(g > 0.0f)) {
        k = 0.0f;
        iterations = 1000;
        return;
    }
    const float k0 = omega * omega / g;
    // Deep water: from k0 * depth = 20 on, tanh is 1 in single precision, so k0 is already the
    // answer.
    if (depth <= 0.0f || k0 * depth >= 20.0f) {
        k = k0;
        iterations = 0;
        return;
    }
    k = k0;
    iterations = 0;
    for (int step_no = 1; step_no <= 200; ++step_no) {
        const float th = std::tanh(k * depth);
        // Newton step on k0 / k - tanh(k depth). This function falls and is convex, and k0 lies
        // below its root, so k climbs towards the root and stays positive. For k0 = 0.0255 and
        // depth 10 the first step is about 0.0154.
        const float step = (k0 / k - th) / ((1.0f - th * th) * depth + k0 / (k * k));
        k += step;
        iterations = step_no;
        if (std::fabs(step) / k <= tol) break;
    }
}

}  // namespace kalbro::fatigue
