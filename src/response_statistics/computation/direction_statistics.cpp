/*
 * Computes the significant value and mean zero-crossing period of a response in one sea state,
 * from spectral moments summed over wave directions. RSSPRD first picks the contributing
 * directions and their weights; RSDIRS then takes that set, reads the sea state once and adds the
 * weighted m0 and m2 of each member. RSREDS asks RSSPDF which two Froude numbers enclose the
 * reduced speed and interpolates between two RSDIRS results. Angles are degrees between these
 * functions and radians inside the calculations, so each conversion has its fixed place.
 */
#include "response_statistics/computation/direction_statistics.h"

#include <algorithm>
#include <cmath>

#include "database/database_records.h"
#include "database/field_access.h"
#include "database/model_database.h"
#include "database/settings_store.h"
#include "environment/definitions/tables/table_accessors.h"
#include "fatigue/check/stored_value_checks.h"
#include "fatigue/spectral/spectra/grid_spectra.h"
#include "fatigue/spectral/spectra/wave_directions.h"
#include "fatigue/spectral/spectra/wave_function_tables.h"
#include "response_statistics/tables/command_frame.h"
#include "response_statistics/tables/function_records.h"
#include "response_statistics/computation/gamma_spectrum_moments.h"
#include "response_statistics/tables/name_lookups.h"
#include "response_statistics/computation/spectrum_helpers.h"
#include "response_statistics/tables/table_access.h"
#include "response_statistics/tables/transfer_function_access.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::response_statistics {

using namespace kalbro::database;

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;
constexpr std::size_t kUserSpectrumPoints = 201;
// The most curve-set names RSSPDF asks for; its buffer has 8 characters for each, 1600 in all.
constexpr std::int32_t kMostCurveSets = 200;

// The smallest angle between two directions (radians), 0 .. pi.
float Apart(float a, float b) {
    // The difference may run the long way round: 350 and 10 degrees differ by 340, and the shorter
    // way gives 20.
    const float d = std::fabs(NormalisedRadians(a - b));
    return std::min(d, kTwoPi - d);
}

// The moments of one direction's response: m0 and m2 in the sea state.
struct Moments {
    double m0 = 0.0, m2 = 0.0;
};

// A sea state read once for all directions.
struct SeaState {
    // Selects which members are filled: the four parameters for a General Gamma spectrum, grid and
    // density for any other.
    bool gamma = false;
    float hs = 0.0f, tz = 0.0f, power = 0.0f, exponent = 0.0f;
    std::vector<float> grid, density;
};

bool ReadSeaState(std::string_view spectrum, SeaState& sea) {
    FunctionControl control;
    if (ReadFunctionControl(spectrum, control) && control.type == "WAV-SPC-GAMMA") {
        sea.gamma = true;
        sea.hs = control.Parameter(1);
        sea.tz = control.Parameter(2);
        sea.power = control.Parameter(4);
        sea.exponent = control.Parameter(5);
        return true;
    }
    std::vector<float> x, y;
    // At least two points are needed to span a frequency range. On false the caller issues the
    // message.
    if (!ReadFunctionPoints(spectrum, x, y) || x.size() < 2) return false;
    if (control.type == "WAV-SPC-USER") {
        // A tabulated spectrum is taken on an even grid between its first and last frequency.
        sea.grid.assign(kUserSpectrumPoints, 0.0f);
        // 201 points make 200 equal steps: a table from 0.2 to 2.2 gets a step of 0.01.
        EQSPAC(x.front(), x.back(), sea.grid, static_cast<std::int32_t>(kUserSpectrumPoints));
        sea.density.assign(kUserSpectrumPoints, 0.0f);
        GRDINT(y, x, static_cast<std::int32_t>(x.size()), sea.grid, static_cast<std::int32_t>(kUserSpectrumPoints),
               sea.density);
    } else {
        // Any other spectrum is used on its own stored frequencies, without interpolation.
        sea.grid = std::move(x);
        sea.density = std::move(y);
    }
    return true;
}

void CannotFindSpectrum(std::string_view spectrum) {
    support::MSGPUT("Cannot find wavespectrum: " + std::string(support::TrimBlank(spectrum)));
    support::MSGUSE(1);
}

// The moments of the response at one direction (degrees; heading for the encounter frequencies
// in radians) from its transfer function.
std::int32_t DirectionMoments(const TransferValues& values, const SeaState& sea, float froude, float heading,
                              Moments& moments) {
    if (sea.gamma) {
        // The limit is also written as 60 in the message text, so the two must be changed
        // together. The -1 returned here becomes the status of RSDIRS.
        if (values.frequency.size() > static_cast<std::size_t>(kGammaMostFrequencies)) {
            support::MSGPUT("A General Gamma sea state takes at most 60 transfer-function frequencies;");
            support::MSGPUT("the response has $$$$$$.");
            support::MSGIIN(static_cast<std::int32_t>(values.frequency.size()));
            support::MSGUSE(2);
            return -1;
        }
        PreparedTransfer prepared;
        RSTFSQ(values.frequency, values.real, values.imaginary, TransferForm::Squared, true, values.frequency,
               prepared);
        std::vector<float> omega(values.frequency);
        // A transfer function stored with falling frequencies, such as 1.5, 1.0, 0.5, is handed to
        // GAMMOM as 0.5, 1.0, 1.5.
        if (omega.size() > 1 && omega.back() < omega.front()) std::reverse(omega.begin(), omega.end());
        float m0 = 0.0f, m1 = 0.0f, m2 = 0.0f;
        std::int32_t st = 0;
        GAMMOM(static_cast<std::int32_t>(omega.size()), omega, prepared.values, sea.hs, sea.tz, sea.power, sea.exponent,
               m0, m1, m2, st);
        moments = {m0, m2};
        return 0;
    }
    PreparedTransfer prepared;
    // The squared transfer function is wanted on the spectrum's grid, so that the two can be
    // multiplied point by point.
    RSTFSQ(values.frequency, values.real, values.imaginary, TransferForm::Squared, false, sea.grid, prepared);
    const std::size_t n = sea.grid.size();
    std::vector<float> response(n, 0.0f);
    // Response spectrum at each frequency: a squared transfer value of 4 and a wave density of 0.5
    // give 2.
    for (std::size_t i = 0; i < n; ++i) response[i] = prepared.values[i] * sea.density[i];
    // A copy, because WVMOMS takes the wave frequencies and the encounter frequencies side by
    // side.
    std::vector<float> encounter(sea.grid);
    RSENCF(froude, heading, encounter);
    const fatigue::GridMoments g = fatigue::WVMOMS(static_cast<std::int32_t>(n), sea.grid, encounter, response);
    moments = {g.m0, g.m2};
    return 0;
}

}  // namespace

void RSSPDF(float direction, float hs, std::span<const float> froudeList, std::int32_t count, SpeedBracket& bracket) {
    bracket = SpeedBracket{};
    // Stays -1 unless a curve set holding the direction is found. The first such set decides, and
    // later ones are not looked at.
    bracket.flag = -1;
    const float tolerance = RealSetting("TOLER DIR DEG");
    std::vector<char> names(static_cast<std::size_t>(kMostCurveSets) * 8, ' ');
    std::int32_t sets = 0;
    {
        // The inner block limits the switch to the common directory to the reading of the names.
        DirectoryGuard guard;
        DirectoryGuard::Common();
        RSNAML("SPC.NAM", " ", kMostCurveSets, sets, names, 8);
    }
    const std::size_t listed =
        static_cast<std::size_t>(std::clamp<std::int32_t>(count, 0, static_cast<std::int32_t>(froudeList.size())));
    for (std::int32_t s = 0; s < sets; ++s) {
        // Names lie packed without separators, 8 characters each, so the third one starts at
        // character 16.
        const std::string_view name(names.data() + static_cast<std::size_t>(s) * 8, 8);
        SpeedCurveSet set;
        std::int32_t st = 0;
        RSSPCG(name, set, st);
        if (st != 0 || set.hs.empty()) continue;
        if (environment::EFFTOL(direction, set.directions, static_cast<std::int32_t>(set.directions.size()),
                                tolerance) < 0)
            continue;
        // The Froude number at the sea state's Hs on the curve.
        std::size_t k = 0;
        while (k < set.hs.size() && set.hs[k] < hs) ++k;
        // k is the first curve point whose Hs is not below hs. For a curve at Hs 2, 4 and 6, hs 5
        // stops at k 2, while hs 7 runs off the end and gives flag 1.
        if (k == set.hs.size()) {
            bracket.flag = 1;
            return;
        }
        // At or below the first point of the curve, its first Froude number holds. Otherwise it is
        // interpolated: 0.2 at Hs 4 and 0.1 at Hs 6 give 0.15 at Hs 5.
        float reduced = set.froude[k];
        if (k > 0 && set.hs[k] != set.hs[k - 1])
            reduced = set.froude[k - 1] +
                      (set.froude[k] - set.froude[k - 1]) * (hs - set.hs[k - 1]) / (set.hs[k] - set.hs[k - 1]);
        bracket.flag = 0;
        // With no Froude numbers listed the positions stay 0 although the flag is 0, which is why
        // RSREDS tests first as well.
        if (listed == 0) return;
        // The two Froude numbers of the data set around it; the nearest end outside them.
        bracket.first = bracket.second = 1;
        // A single Froude number is used for both positions with factor 0.
        if (listed == 1) return;
        for (std::size_t i = 0; i + 1 < listed; ++i) {
            const float a = froudeList[i], b = froudeList[i + 1];
            // The min and max let the list rise or fall. With 0.3, 0.2, 0.1 and a reduced value of
            // 0.15, the positions are 2 and 3 and the factor is (0.15 - 0.2) / (0.1 - 0.2) = 0.5.
            if (reduced >= std::min(a, b) && reduced <= std::max(a, b)) {
                bracket.first = static_cast<std::int32_t>(i) + 1;
                bracket.second = static_cast<std::int32_t>(i) + 2;
                bracket.factor = b != a ? (reduced - a) / (b - a) : 0.0f;
                return;
            }
        }
        const auto nearest =
            std::min_element(froudeList.begin(), froudeList.begin() + static_cast<std::ptrdiff_t>(listed),
                             [reduced](float a, float b) { return std::fabs(a - reduced) < std::fabs(b - reduced); });
        // Both positions are the same and factor keeps its 0, so there is no extrapolation: 0.35
        // against 0.1, 0.2, 0.3 gives position 3 twice.
        bracket.first = bracket.second = static_cast<std::int32_t>(nearest - froudeList.begin()) + 1;
        return;
    }
}

// ---- Contributing directions and their statistics -------------------------------------------

void RSSPRD(float mainDirection, std::int32_t n, std::span<const float> listed, std::string_view dataSet,
            std::string_view spreading, ContributingDirections& set, std::int32_t& status) {
    status = 0;
    set = ContributingDirections{};
    const std::size_t count =
        static_cast<std::size_t>(std::clamp<std::int32_t>(n, 0, static_cast<std::int32_t>(listed.size())));
    const float toleranceDegrees = RealSetting("TOLER DIR DEG");
    const float tolerance = toleranceDegrees * kPi / 180.0f;
    const float main = NormalisedRadians(mainDirection * kPi / 180.0f);
    FunctionControl control;
    if (!ReadFunctionControl(spreading, control)) {
        support::MSGPUT("Cannot find wave spreading function: " + std::string(support::TrimBlank(spreading)));
        support::MSGPUT("Spreading of data set " + std::string(support::TrimBlank(dataSet)) + " not formed");
        support::MSGUSE(2);
        status = -1;
        return;
    }
    set.setNumbers.assign(count, 0);
    // Keeps directions, listed and opposite equally long, with one entry per member. Position k
    // and the member number are stored counting from 1, so 0 in setNumbers means that a listed
    // direction has no member.
    auto add = [&](float radians, std::size_t k, bool opposite) {
        set.directions.push_back(NormalisedRadians(radians));
        set.listed.push_back(static_cast<std::int32_t>(k) + 1);
        set.opposite.push_back(opposite ? 1 : 0);
        set.setNumbers[k] = static_cast<std::int32_t>(set.directions.size());
    };
    const bool cosine = control.type == "WAV-SPR-COS";
    // Takes the span from the last minus the first entry, which relies on rising directions. A
    // list of 0 to 180 passes, one of 0 to 330 does not.
    const bool halfCircle = count > 0 && listed[count - 1] - listed[0] <= 180.0f + toleranceDegrees;
    if (cosine && halfCircle) {
        // Each listed direction, or else its opposite, inside the half circle around the main
        // direction; an opposite that is itself listed is not added twice. The window is taken
        // as the angular distance, so it also closes over 360 degrees for main directions
        // beyond 270.
        for (std::size_t k = 0; k < count; ++k) {
            const float theta = NormalisedRadians(listed[k] * kPi / 180.0f);
            // With 0, 30 .. 150 listed and main direction 270, direction 0 is exactly 90 degrees
            // away and is added itself. Direction 30 is 120 away, but its opposite 210 is only 60
            // away and is added in its place.
            if (Apart(theta, main) <= kHalfPi + tolerance) {
                add(theta, k, false);
                continue;
            }
            const float opposite = theta >= kPi ? theta - kPi : theta + kPi;
            bool isListed = false;
            // With 0 and 180 both listed and main direction 180, the opposite of 0 is left out
            // here because 180 enters as a member of its own; otherwise it would be weighted
            // twice.
            for (std::size_t j = 0; j < count && !isListed; ++j)
                isListed = Apart(NormalisedRadians(listed[j] * kPi / 180.0f), opposite) <= tolerance;
            if (!isListed && Apart(opposite, main) <= kHalfPi + tolerance) add(opposite, k, true);
        }
    } else {
        for (std::size_t k = 0; k < count; ++k) add(listed[k] * kPi / 180.0f, k, false);
    }
    const std::int32_t members = static_cast<std::int32_t>(set.directions.size());
    set.weights.assign(set.directions.size(), 0.0f);
    std::vector<float> angles, weights;
    std::int32_t points = 0;
    // A cosine function is described by its power alone, so points stays 0 for it; other types
    // bring a table of angles and weights.
    if (!cosine) {
        if (!ReadFunctionPoints(spreading, angles, weights)) {
            support::MSGPUT("Cannot find wave spreading function: " + std::string(support::TrimBlank(spreading)));
            support::MSGUSE(2);
            status = -1;
            return;
        }
        points = static_cast<std::int32_t>(angles.size());
    }
    // A spreading function stored before its values were checked may hold one outside their ranges.
    if (!fatigue::SpreadingFunctionInRange(spreading, cosine, control.Parameter(0), weights,
                                           "Spreading of the sea states not formed")) {
        status = -1;
        return;
    }
    // The power is stored as a real number and rounded to the nearest integer, so 3.9999 becomes 4
    // and not 3.
    const std::int32_t power = static_cast<std::int32_t>(std::lround(control.Parameter(0)));
    std::int32_t st = 0;
    fatigue::WVDIRM(points, power, angles, weights, members, set.directions, main, tolerance, set.weights, st);
    // Must follow WVDIRM, which gets the directions in the same unit as main and tolerance,
    // radians. Callers of RSSPRD receive degrees.
    for (float& d : set.directions) d *= 180.0f / kPi;
    if (st != 0) status = -1;
}

void RSDIRS(std::string_view response, float mainDirection, float froude, std::span<const float> listed,
            std::string_view spreading, const ContributingDirections& set, std::string_view spectrum, std::int32_t mode,
            SeaStateResponse& result, std::int32_t& status) {
    status = 0;
    result = SeaStateResponse{};
    SeaState sea;
    if (!ReadSeaState(spectrum, sea)) {
        CannotFindSpectrum(spectrum);
        status = -1;
        return;
    }
    // tableDirection (degrees) finds the transfer function and heading (radians) gives the
    // encounter frequencies. They differ for an opposite: 210 degrees uses the table of 30 but
    // keeps its own heading.
    struct Member {
        float tableDirection, heading, weight;
    };
    std::vector<Member> members;
    // Long-crested sea: the main direction alone with weight 1, and the contributing set is not
    // looked at.
    if (support::TrimBlank(spreading) == "NONE") {
        members.push_back({mainDirection, mainDirection * kPi / 180.0f, 1.0f});
    } else {
        const std::size_t n = std::min({set.directions.size(), set.listed.size(), set.weights.size()});
        for (std::size_t j = 0; j < n; ++j) {
            const std::int32_t k = set.listed[j];
            // A member whose position lies outside the listed directions is passed over, which
            // keeps the index below in range.
            if (k < 1 || static_cast<std::size_t>(k) > listed.size()) continue;
            // An opposite direction uses the transfer function of its listed direction.
            members.push_back(
                {listed[static_cast<std::size_t>(k - 1)], set.directions[j] * kPi / 180.0f, set.weights[j]});
        }
    }
    // The moments of the directions, summed with their spreading weights.
    double m0 = 0.0, m2 = 0.0;
    for (const Member& m : members) {
        // Tested before the fetch, so a direction without weight costs no read and cannot make the
        // call fail.
        if (m.weight == 0.0f) continue;
        TransferValues values;
        RSTRDG(response, m.tableDirection, froude, values, status);
        if (status != 0) return;
        Moments moments;
        status = DirectionMoments(values, sea, froude, m.heading, moments);
        if (status != 0) return;
        // Moments add linearly, so they are weighted before any square root is taken: weights
        // 0.25, 0.5, 0.25 and m0 of 4, 8, 4 give 6.
        m0 += static_cast<double>(m.weight) * moments.m0;
        m2 += static_cast<double>(m.weight) * moments.m2;
    }
    // With both moments practically zero, a General Gamma sea state returns the zeros set at the
    // start, status 0.
    if (sea.gamma && std::fabs(m0) < 1e-15 && std::fabs(m2) < 1e-15) return;
    // For m0 = 9, mode 1 gives 18 and the other modes give 4 * 3 = 12.
    if (mode == 1)
        result.significant = static_cast<float>(2.0 * m0);
    else
        result.significant = m0 > 0.0 ? static_cast<float>(4.0 * std::sqrt(m0)) : 0.0f;
    // The test on m2 prevents a division by zero and gives period 0 instead. With m0 4 and m2 1
    // the period is 2 pi * 2, about 12.57.
    result.period = (m2 > 0.0 && m0 >= 0.0) ? static_cast<float>(kTwoPi * std::sqrt(m0 / m2)) : 0.0f;
}

void RSREDS(std::string_view response, float mainDirection, float hs, std::span<const float> froudeList,
            std::span<const float> listed, std::string_view spreading, const ContributingDirections& set,
            std::string_view spectrum, std::int32_t mode, SeaStateResponse& result, std::int32_t& status) {
    status = 0;
    result = SeaStateResponse{};
    SpeedBracket bracket;
    RSSPDF(mainDirection, hs, froudeList, static_cast<std::int32_t>(froudeList.size()), bracket);
    // Beyond the end of the curve the zeros in result are the answer, so status stays 0 and no
    // message is given.
    if (bracket.flag == 1) return;
    if (bracket.flag != 0 || bracket.first < 1) {
        support::MSGPUT("No speed-reduction curve holds the wave direction");
        support::MSGARE(1, mainDirection, "P", 0);
        support::MSGUSE(2);
        status = -1;
        return;
    }
    SeaStateResponse a, b;
    // Positions count from 1, hence the subtraction. The test on first above ensures that the
    // index is valid.
    RSDIRS(response, mainDirection, froudeList[static_cast<std::size_t>(bracket.first - 1)], listed, spreading, set,
           spectrum, mode, a, status);
    if (status != 0) return;
    RSDIRS(response, mainDirection, froudeList[static_cast<std::size_t>(bracket.second - 1)], listed, spreading, set,
           spectrum, mode, b, status);
    if (status != 0) return;
    // Reached only when both calls succeeded; after a failure result keeps its zeros. Significant
    // values 8 and 6 with factor 0.5 give 7, and two equal positions return the value of that one
    // Froude number.
    result.significant = a.significant + bracket.factor * (b.significant - a.significant);
    result.period = a.period + bracket.factor * (b.period - a.period);
}

}  // namespace kalbro::response_statistics
