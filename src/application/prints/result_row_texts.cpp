/*
 * Turns run values into short table texts: reals, sector angles, spectrum names and the
 * description of the worst sea state. Formatted writes a real with a Fortran-style format into a
 * fixed width, and FittingFixed, SectorAngleText and WorstSea build on it. Sea and sector values
 * that cannot be looked up come out as three dashes. WorstSea reads the shared run environment,
 * which must hold the wanted run before the call.
 */
#include "application/prints/result_row_texts.h"

#include <algorithm>
#include <string>
#include <utility>

#include "fatigue/results/run_environment.h"
#include "fatigue/results/run_state.h"
#include "support/real_format.h"
#include "support/text_handling.h"

namespace kalbro::application::prints {

std::string Formatted(float value, std::string_view justification, std::string_view format, std::int32_t width,
                      int digits) {
    std::string t(static_cast<std::size_t>(width), ' ');
    int used = 0;
    support::TXFMTR(value, justification, format, digits, t, width, used);
    return t;
}

// An asterisk in the fixed text marks a value that does not fit the format; it is then written
// with an exponent within `most` characters, or `width` when `most` is 0.
std::string FittingFixed(float value, std::string_view format, std::int32_t width, std::int32_t most) {
    const std::string fixed = Formatted(value, "Left", format, width);
    if (fixed.find('*') == std::string::npos) return fixed;
    // d.dddE+xx: six characters besides the decimals, a sign a seventh.
    const std::int32_t room = most > 0 ? most : width;
    // With room 10, 12345.6 gets 4 decimals, 1.2346E+04, and -12345.6 gets 3, -1.235E+04; one
    // decimal is the least.
    const std::int32_t decimals = std::max(1, room - (value < 0.0f ? 7 : 6));
    return Formatted(value, "Left", "(1PE" + std::to_string(room) + "." + std::to_string(decimals) + ")", room);
}

// 12.500 becomes 12.5 and 3.000 becomes 3.0; a text without a point or with an exponent keeps its
// zeros, which carry value there. The end is cut, not rounded: 123.456 at 6 gives 123.45.
std::string Significant(std::string_view text, std::size_t most) {
    std::string t(support::TrimBlank(text));
    if (t.find('.') != std::string::npos && t.find_first_of("eE") == std::string::npos) {
        while (!t.empty() && t.back() == '0') t.pop_back();
        if (!t.empty() && t.back() == '.') t.push_back('0');
    }
    return t.substr(0, most);
}

// 0.85 becomes .85; 0 and -0.5 stay as they are.
std::string WithoutLeadingZero(std::string t) {
    if (t.size() > 1 && t[0] == '0' && t[1] == '.') t.erase(0, 1);
    return t;
}

std::string SectorAngleText(const FieldRef& angle, std::int32_t line) {
    if (line <= 0) return "---";
    return Significant(Formatted(GetReal(angle, line), "Left", "(F7.3)", 11), 7);
}

std::string SpectrumName(std::string_view code) {
    // The code of the spectrum shape, followed by the number of the shape's combination.
    const std::string c(support::TrimBlank(code));
    static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
        {"PDPM", "PM"}, {"PDJO", "Jonswap"}, {"PDGM", "GenGamma"}, {"PDIS", "ISSC"}, {"PDOH", "OchiHubb"}};
    // rfind at position 0 tests the start alone, so PDJO2 gives Jonswap; an unlisted code is
    // returned trimmed.
    for (const auto& [shape, name] : kNames)
        if (c.rfind(shape, 0) == 0) return std::string(name);
    return c;
}

Sea WorstSea(std::int32_t seaState, bool narrow) {
    const fatigue::RunEnvironment& env = fatigue::TheRunEnvironment();
    Sea s;
    const std::size_t n = env.seaCombinations.size();
    // The four arrays are read at one index, so a number outside them or a shorter array gives
    // dashes throughout and returns before `known` is set.
    if (seaState < 1 || static_cast<std::size_t>(seaState) > n || env.seaPairs.size() < n ||
        env.seaDirections.size() < n || env.seaHeights.size() < n) {
        s.number = s.angle = s.height = s.period = s.statistics = s.spectrum = s.spreading = "---";
        return s;
    }
    const std::size_t i = static_cast<std::size_t>(seaState - 1);
    const std::int32_t combination = env.seaCombinations[i], pair = env.seaPairs[i], direction = env.seaDirections[i];
    std::string digits(6, ' ');
    int used = 0;
    support::TXFMTI(seaState, "Left", digits, 6, used);
    s.number = std::string(support::TrimBlank(digits));
    s.height = Significant(Formatted(env.seaHeights[i], "Left", "(F10.3)", 10), 6);
    // Combination, pair and direction count from 1; a 0 or a number past its table gives dashes
    // just for the texts that depend on it.
    const bool combinationKnown = combination >= 1 &&
                                  static_cast<std::size_t>(combination) <= env.spectrumNames.size() &&
                                  static_cast<std::size_t>(combination) <= env.periods.size();
    s.period =
        combinationKnown
            ? Significant(Formatted(env.periods[static_cast<std::size_t>(combination - 1)], "Left", "(F10.3)", 10), 6)
            : "---";
    s.spectrum = combinationKnown ? SpectrumName(env.spectrumNames[static_cast<std::size_t>(combination - 1)]) : "---";
    s.spreading = pair >= 1 && static_cast<std::size_t>(pair) <= env.pairNames.size()
                      ? std::string(support::TrimBlank(env.pairNames[static_cast<std::size_t>(pair - 1)]))
                      : "---";
    const bool directionKnown = direction >= 1 && static_cast<std::size_t>(direction) <= env.angles.size() &&
                                static_cast<std::size_t>(direction) <= env.statistics.size();
    s.statistics = directionKnown
                       ? std::string(support::TrimBlank(env.statistics[static_cast<std::size_t>(direction - 1)]))
                       : "---";
    // Angles are held in radians: 0.7853982 becomes 45.0000 and prints as 45.0.
    s.angle =
        directionKnown
            ? Significant(
                  Formatted(env.angles[static_cast<std::size_t>(direction - 1)] * 57.295776f, "Left", "(F10.4)", 10), 6)
            : "---";
    for (std::string* t : {&s.statistics, &s.spectrum, &s.spreading}) *t = t->substr(0, 9);
    if (narrow) {
        // The blank is added after the cut to nine, so a narrow text can reach ten characters.
        for (std::string* t : {&s.statistics, &s.spectrum, &s.spreading}) *t = " " + *t;
    }
    s.known = true;
    return s;
}

}  // namespace kalbro::application::prints
