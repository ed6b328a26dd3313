// Factors between WAMIT's non-dimensional results, dimensional values and the non-dimensional
// form of the HYDREL program; matching of headings and frequencies to result references.
#include "response_statistics/wamit/scaling_and_matching.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "numerics/machine_constants.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::response_statistics::wamit {

namespace {

// State shared by the scaling functions: RWDIMI fills it, RWDIMF reads it and ScalingForget puts
// these defaults back. RWDIMF yields no usable factor while initialised is false, so RWDIMI has to
// run first.
struct ScalingConstants {
    bool initialised = false;
    float density = 0.0F;
    float charLength = 0.0F;
    float amplitude = 0.0F;
    float gravity = 0.0F;
    float volume = 0.0F;
    // RWDIMI does not touch this field, so it stays 1.0 and the ratio h in RWDIMF becomes 1 /
    // charLength.
    float lengthUnit = 1.0F;  // the length unit of the WAMIT output
    std::string lastKey;
    std::string lastQuantity;
};

ScalingConstants& Scaling() {
    static ScalingConstants s;
    return s;
}

// Copies a text into a 16-character blank-padded field (a longer text is cut).
std::string Field16(std::string_view text) {
    // The padding makes trailing blanks irrelevant when two fields are compared; a text longer
    // than 16 characters matches by its first 16.
    return support::PadBlank(text.substr(0, std::min<std::size_t>(text.size(), 16)), 16);
}

enum class Key { kWamitToDim, kWamitToHydrel, kDimToHydrel, kHydrelToDim, kUnknown };

// The key must already have passed through Field16: a bare "DIM-TO-HYDREL" of 13 characters equals
// none of the padded names and would give kUnknown.
Key KeyOf(const std::string& key) {
    if (key == Field16("WAMIT-TO-DIM")) return Key::kWamitToDim;
    if (key == Field16("WAMIT-TO-HYDREL")) return Key::kWamitToHydrel;
    if (key == Field16("DIM-TO-HYDREL")) return Key::kDimToHydrel;
    if (key == Field16("HYDREL-TO-DIM")) return Key::kHydrelToDim;
    return Key::kUnknown;
}

// One cell of the factor table: writes 1, 2 or 3 factors.
void Cell(std::array<float, 3>& f, float f1) { f[0] = f1; }
void Cell(std::array<float, 3>& f, float f1, float f2) {
    f[0] = f1;
    f[1] = f2;
}
void Cell(std::array<float, 3>& f, float f1, float f2, float f3) {
    f[0] = f1;
    f[1] = f2;
    f[2] = f3;
}

// Equal neighbours break neither direction, so constant lists, single values and empty lists count
// as monotonic. Rising and falling lists both qualify, because Bisect compares distances and not
// order.
bool Monotonic(std::span<const float> x) {
    bool up = true, down = true;
    for (std::size_t i = 1; i < x.size(); ++i) {
        if (x[i] < x[i - 1]) up = false;
        if (x[i] > x[i - 1]) down = false;
    }
    return up || down;
}

// Tolerant bisection on a monotonic list; 1-based index or 0.
int Bisect(float x, std::span<const float> X, float tol) {
    const int n = static_cast<int>(X.size());
    if (n < 1) return 0;
    int lo = 1, hi = n, mid = (lo + hi) / 2;
    auto at = [&](int i) { return X[static_cast<std::size_t>(i - 1)]; };
    while (lo <= hi) {
        // The distances from x to both ends of a segment add up to the segment's length when x
        // lies inside it, and to the length plus 2d when x lies d outside. This test works for
        // rising and falling lists alike.
        const float dL = std::fabs(x - at(lo)), dM = std::fabs(x - at(mid)), dH = std::fabs(x - at(hi));
        const float sL = std::fabs(at(mid) - at(lo)), sH = std::fabs(at(mid) - at(hi));
        // x is outside the lower segment, so lo moves past mid. For the list 0, 10, 20, 30 with x
        // = 20 and tolerance 0.1, mid is 2 and 20 + 10 exceeds 0.1 + 10; lo becomes 3, mid becomes
        // 3 and position 3 is returned.
        if (dL + dM > tol + sL) {
            lo = mid + 1;
        } else if (dM + dH > tol + sH) {
            hi = mid - 1;
        } else {
            // Here x fits both the lower and the upper segment, which leaves only the
            // neighbourhood of the middle value.
            return dM < tol ? mid : 0;
        }
        mid = (lo + hi) / 2;
    }
    return 0;
}

// The order is checked on every call, so a list whose headings or frequencies were met in mixed
// order still works. The linear pass then returns the first value within the tolerance, not the
// nearest one.
int Search(float x, std::span<const float> X, float tol) {
    if (Monotonic(X)) return Bisect(x, X, tol);
    for (std::size_t i = 0; i < X.size(); ++i)
        if (std::fabs(x - X[i]) <= tol) return static_cast<int>(i) + 1;
    return 0;
}

}  // namespace

// The values are stored unchecked. All five act as divisors for DIM-TO-HYDREL, so a zero among
// them gives infinite or undefined factors there.
void RWDIMI(float density, float charLength, float amplitude, float gravity, float volume) {
    ScalingConstants& s = Scaling();
    s.density = density;
    s.charLength = charLength;
    s.amplitude = amplitude;
    s.gravity = gravity;
    s.volume = volume;
    s.initialised = true;
}

void ScalingForget() { Scaling() = ScalingConstants{}; }

void RWDIMF(std::string_view keyText, std::string_view quantityText, float w, std::array<float, 3>& f) {
    ScalingConstants& s = Scaling();
    // Set before anything can fail: an early return, an unknown key and an unknown quantity all
    // leave this mark in f[0]. f[1] and f[2] keep what the caller had in them, so f[0] is the one
    // to test.
    f[0] = kNoFactor;
    if (!s.initialised) {
        support::MSGPUT("The HYDREL-WAMIT scaling sub-system");
        support::MSGPUT("has not been properly initialised.");
        support::MSGPUT("Include the entry RWDIMI prior to ");
        support::MSGPUT("this entry point (RWDIMF)");
        support::MSGUSE(2);
        return;
    }
    s.lastKey = Field16(keyText);
    s.lastQuantity = Field16(quantityText);
    const float r = s.density, g = s.gravity, z = s.amplitude, V = s.volume, Lc = s.charLength;
    const float L = s.lengthUnit;
    // Ratio of the two length scales. It turns a factor made with L into one made with Lc, once
    // for each power of length.
    const float h = L / Lc;
    const std::string& q = s.lastQuantity;
    auto is = [&](const char* name) { return q == Field16(name); };
    switch (KeyOf(s.lastKey)) {
        case Key::kWamitToDim:
            if (is("ADDED-MASS")) {
                // The three factors differ by one power of length each, for entries that couple
                // two translations, a translation with a rotation, and two rotations.
                Cell(f, r * L * L * L, r * L * L * L * L, r * L * L * L * L * L);
            } else if (is("ADDED-DAMP")) {
                // Damping carries the circular frequency as well, so the caller must pass the w of
                // the entry it scales; with w = 0 all three factors are 0.
                const float f1 = r * w * L * L * L;
                Cell(f, f1, f1 * L, f1 * L * L);
            } else if (is("RESTORING")) {
                const float f1 = r * g * L * L;
                Cell(f, f1, f1 * L, f1 * L * L);
            } else if (is("FORCE")) {
                const float f1 = r * g * z * L * L;
                Cell(f, f1, f1 * L);
            } else if (is("PRESSURE")) {
                Cell(f, r * g * z);
            } else if (is("MOTION")) {
                // A rotation is an amplitude per length, so its factor is divided by L where the
                // force factors are multiplied by it.
                Cell(f, z, z / L);
            } else if (is("VELOCITY")) {
                // w is a divisor here and in the WAMIT-TO-HYDREL case, so it must not be 0 for
                // VELOCITY.
                Cell(f, g * z / (w * L));
            } else if (is("DRIFT") || is("FORCE2")) {
                const float f1 = r * g * z * z * L;
                Cell(f, f1, f1 * L);
            } else if (is("MOTION2")) {
                Cell(f, z * z / L, z * z / (L * L));
            } else if (is("PRESS2")) {
                Cell(f, r * g * z * z / L);
            } else if (is("ELEV2")) {
                Cell(f, z * z / L);
            }
            break;
        case Key::kWamitToHydrel:
            if (is("ADDED-MASS")) {
                // Each entry of this case is the product of the WAMIT-TO-DIM and DIM-TO-HYDREL
                // entries with the density cancelled; a change in one of the three cases has to be
                // carried into the others.
                const float f1 = L * L * L / V;
                Cell(f, f1, f1 * h, f1 * h * h);
            } else if (is("ADDED-DAMP")) {
                const float f1 = w * std::sqrt(Lc / g) * L * L * L / V;
                Cell(f, f1, f1 * h, f1 * h * h);
            } else if (is("RESTORING")) {
                const float f1 = Lc * L * L / V;
                Cell(f, f1, f1 * h, f1 * h * h);
            } else if (is("FORCE")) {
                const float f1 = Lc * L * L / V;
                Cell(f, f1, f1 * h);
            } else if (is("PRESSURE")) {
                // Both non-dimensional forms divide the pressure by r * g * z, so nothing is left
                // to convert.
                Cell(f, 1.0F);
            } else if (is("MOTION")) {
                Cell(f, 1.0F, 1.0F / h);
            } else if (is("VELOCITY")) {
                Cell(f, std::sqrt(g * Lc) / (w * L));
            } else if (is("DRIFT") || is("FORCE2")) {
                // For L = 1 and Lc = 100, h is 0.01 and the factors are 0.01 for forces and 0.0001
                // for moments, the same as r * g * z * z times 1 / (r * g * z * z * 100) for the
                // force.
                Cell(f, h, h * h);
            } else if (is("MOTION2")) {
                Cell(f, 1.0F / h, 1.0F / (h * h));
            } else if (is("PRESS2") || is("ELEV2")) {
                Cell(f, 1.0F / h);
            }
            break;
        case Key::kDimToHydrel:
            if (is("ADDED-MASS")) {
                // The entries of this case are the reciprocals of those under HYDREL-TO-DIM,
                // factor by factor, so that a conversion there and back returns the starting
                // value.
                const float f1 = 1.0F / (r * V);
                Cell(f, f1, f1 / Lc, f1 / (Lc * Lc));
            } else if (is("ADDED-DAMP")) {
                const float f1 = 1.0F / (r * V * std::sqrt(g / Lc));
                Cell(f, f1, f1 / Lc, f1 / (Lc * Lc));
            } else if (is("RESTORING")) {
                const float f1 = Lc / (r * V * g);
                Cell(f, f1, f1 / Lc, f1 / (Lc * Lc));
            } else if (is("FORCE")) {
                const float f1 = Lc / (r * V * g * z);
                Cell(f, f1, f1 / Lc);
            } else if (is("PRESSURE")) {
                Cell(f, 1.0F / (r * g * z));
            } else if (is("MOTION")) {
                Cell(f, 1.0F / z, Lc / z);
            } else if (is("VELOCITY")) {
                Cell(f, 1.0F / (z * std::sqrt(g / Lc)));
            } else if (is("DRIFT") || is("FORCE2")) {
                const float f1 = 1.0F / (r * g * z * z * Lc);
                Cell(f, f1, f1 / Lc);
            } else if (is("MOTION2")) {
                Cell(f, Lc / (z * z), Lc * Lc / (z * z));
            } else if (is("PRESS2")) {
                Cell(f, Lc / (r * g * z * z));
            } else if (is("ELEV2")) {
                Cell(f, Lc / (z * z));
            }
            break;
        case Key::kHydrelToDim:
            if (is("ADDED-MASS")) {
                Cell(f, r * V, r * V * Lc, r * V * Lc * Lc);
            } else if (is("ADDED-DAMP")) {
                const float f1 = r * V * std::sqrt(g / Lc);
                Cell(f, f1, f1 * Lc, f1 * Lc * Lc);
            } else if (is("RESTORING")) {
                const float f1 = r * V * g / Lc;
                Cell(f, f1, f1 * Lc, f1 * Lc * Lc);
            } else if (is("FORCE")) {
                const float f1 = r * V * g * z / Lc;
                Cell(f, f1, f1 * Lc);
            } else if (is("PRESSURE")) {
                Cell(f, r * g * z);
            } else if (is("MOTION")) {
                Cell(f, z, z / Lc);
            } else if (is("VELOCITY")) {
                Cell(f, z * std::sqrt(g / Lc));
            } else if (is("DRIFT") || is("FORCE2")) {
                const float f1 = r * g * z * z * Lc;
                Cell(f, f1, f1 * Lc);
            } else if (is("MOTION2")) {
                Cell(f, z * z / Lc, z * z / (Lc * Lc));
            } else if (is("PRESS2")) {
                Cell(f, r * g * z * z / Lc);
            } else if (is("ELEV2")) {
                Cell(f, z * z / Lc);
            }
            break;
        case Key::kUnknown:
            break;
    }
}

float RWANGL(std::string_view key, float value) {
    const std::string_view k = support::TrimBlankRight(key);
    if (k == "R2D") return value * 57.295776F;
    if (k == "D2R") return value * 0.017453292F;
    return 0.0F;
}

float RWOMEG(float period) {
    // The negated comparison also sends a NaN period to 0. A negative period passes and gives a
    // negative frequency, which RWLOOK in mode 1 puts in its last slot.
    if (!(std::fabs(period) > numerics::RMCONS(3))) return 0.0F;
    return 6.2831855F / period;
}

int FirstOrderReferences::At(int j, int k) const {
    const int nf = FrequencyCount();
    if (j < 1 || j > HeadingCount() || k < 1 || k > nf) return 0;
    // Row by heading, column by frequency: with 5 frequencies, heading 2 and frequency 3 are at 1
    // * 5 + 2 = 7.
    const std::size_t at =
        static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(nf) + static_cast<std::size_t>(k - 1);
    // The table may be shorter than the two lists imply, for instance while it is being built;
    // such a pair reads as 0, meaning no reference.
    return at < table.size() ? table[at] : 0;
}

void FirstOrderReferences::Clear() {
    headings.clear();
    frequencies.clear();
    table.clear();
}

FirstOrderReferences& CurrentReferences() {
    static FirstOrderReferences references;
    return references;
}

void RWLOOK(float value, std::span<const float> list, int count, float tolerance, int mode, int& index, int& status) {
    // A count beyond the list is cut to its size, and the two slot numbers below follow the cut
    // count.
    const int n = std::clamp(count, 0, static_cast<int>(list.size()));
    // This test comes before the search, so in mode 1 a listed value below the tolerance is not
    // found by its position. With 5 frequencies, 0.0 gives index 6 and -0.6 gives index 7, both
    // with status 0.
    if (mode == 1 && value < tolerance) {
        index = value >= 0.0F ? n + 1 : n + 2;
        status = 0;
        return;
    }
    index = Search(value, list.first(static_cast<std::size_t>(n)), tolerance);
    status = index > 0 ? 0 : -1;
}

void RWMTCH(int mode, float heading, float frequency, int& reference, float headingTolerance, float frequencyTolerance,
            int& status) {
    const FirstOrderReferences& refs = CurrentReferences();
    reference = 0;
    status = -1;
    const int nf = refs.FrequencyCount();
    // A coordinate that the mode leaves out stays at 1, so a search by heading alone takes the
    // reference at the first frequency, and one by frequency alone that at the first heading.
    int j = 1, k = 1;
    bool slot = false;
    if (mode == 0 || mode == 1) j = Search(heading, refs.headings, headingTolerance);
    // In mode 0 the frequency is looked up only after the heading has matched; without a heading
    // the outcome is a failure whatever the frequency.
    if (mode != 1 && (mode != 0 || j > 0)) {
        int st = 0;
        RWLOOK(frequency, refs.frequencies, nf, frequencyTolerance, 1, k, st);
        if (st != 0) k = 0;
        slot = k > nf;
    }
    const bool found = j > 0 && k > 0;
    if (found && slot) {
        // Zero and infinite frequency: no result reference exists for them.
        status = 1;
        return;
    }
    // A matched pair can still hold 0 in the table; it then falls through to the error messages
    // like a pair that was not found.
    if (found) reference = refs.At(j, k);
    if (reference > 0) {
        status = 0;
        return;
    }
    if (mode == 0) {
        support::MSGPUT("Error detected when matching directions and");
        support::MSGPUT("frequencies. No match found for direction:");
        support::MSGPUT("$$$$$$G$$$ and frequency: $$$$$$G$$$");
        support::MSGIRE(heading);
        support::MSGIRE(frequency);
    } else if (mode == 1) {
        support::MSGPUT("Error detected when matching wave directions");
        support::MSGPUT("No match found for direction: $$$$$$G$$$");
        support::MSGIRE(heading);
    } else {
        support::MSGPUT("Error detected when matching frequencies. No");
        support::MSGPUT("match found for wave frequency: $$$$$$G$$$");
        support::MSGIRE(frequency);
    }
    support::MSGUSE(2);
}

}  // namespace kalbro::response_statistics::wamit
